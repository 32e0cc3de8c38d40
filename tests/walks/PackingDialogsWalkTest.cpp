// Walks in real windows: from the despatch screen the clerk opens Pallet Dimensions for
// the order chosen, and the dialog stands in front as a real modal window; a click on the
// second pallet shows it in the editor, its height typed and Update read back in the
// list; Close returns to the despatch screen. On the Repacking page the repack quantity's
// arrow opens Carton Sorting: one carton clicked across, one sent with ">", processed, the picked lines
// read again.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"

#include <QApplication>

namespace {

using walks::control;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

constexpr const char* kDespatch = "frmDeliveryOrder";
constexpr const char* kPallets = "frmDespatchPallet";
constexpr const char* kSorting = "frmCartonPacking";

class PackingDialogsWalk : public walks::ProgramWalk {
protected:
    // The despatch screen with DEMO's picked order SO00000201 chosen.
    void chooseOrder(Walker& w)
    {
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuOutgoing", kDespatch));
        typeOver(w, kDespatch, "cboClient", QStringLiteral("DEMO"));
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([] { return walks::rowOf(kDespatch, "grdSO", 2, "SO00000201") > 0; }, "the picked orders"));
        const int order = w.gui([] { return walks::rowOf(kDespatch, "grdSO", 2, "SO00000201"); });
        w.clickRow([] { return control<controls::FlexGrid>(kDespatch, "grdSO"); }, order);
        ASSERT_TRUE(w.waitFor([] { return textOf(kDespatch, "txtSalesOrder") == u"SO00000201"; }, "the order chosen"));
    }
};

TEST_F(PackingDialogsWalk, PalletDimensionsFromTheDespatchScreen)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        chooseOrder(w);
        if (HasFatalFailure())
            return;
        w.click([] { return control(kDespatch, "cmdPallet"); });
        ASSERT_TRUE(w.waitFor(
            [] {
                QWidget* modal = QApplication::activeModalWidget();
                return modal && modal->objectName() == QLatin1String(kPallets) && modal->isActiveWindow()
                       && rowsOf(kPallets, "Grid") == 3;
            },
            "the order's two pallets in front"));
        EXPECT_EQ(w.gui([] { return textOf(kPallets, "txtCustomer"); }), "CUST01");
        const int second = w.gui([] { return walks::rowOf(kPallets, "Grid", 0, "P201000002"); });
        ASSERT_GT(second, 0);
        w.clickRow([] { return control<controls::FlexGrid>(kPallets, "Grid"); }, second);
        ASSERT_TRUE(w.waitFor([] { return textOf(kPallets, "txtPallet") == u"P201000002"; }, "the pallet in the editor"));
        typeOver(w, kPallets, "txtHeight", QStringLiteral("1150"));
        w.click([] { return control(kPallets, "cmdUpdate"); });
        ASSERT_TRUE(w.waitFor(
            [] {
                const int row = walks::rowOf(kPallets, "Grid", 0, "P201000002");
                return row > 0 && control<controls::FlexGrid>(kPallets, "Grid")->TextMatrix(row, 1) == u"1150";
            },
            "the height read back"));
        w.screenshot(QStringLiteral("pallet_dimensions"));
        w.click([] { return control(kPallets, "cmdExit"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the dialog closed"));
        EXPECT_TRUE(screenInFront(w, kDespatch));
    });
}

TEST_F(PackingDialogsWalk, CartonSortingFromTheRepackingPage)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        chooseOrder(w);
        if (HasFatalFailure())
            return;
        clickTab(w, kDespatch, "tabPage", "REPACK");
        ASSERT_TRUE(w.waitFor([] { return walks::rowOf(kDespatch, "grdSOPicked", 5, "ITEM003") > 0; }, "the picked lines"));
        const int item3 = w.gui([] { return walks::rowOf(kDespatch, "grdSOPicked", 5, "ITEM003"); });
        w.clickRow([] { return control<controls::FlexGrid>(kDespatch, "grdSOPicked"); }, item3);
        ASSERT_TRUE(w.waitFor([] { return textOf(kDespatch, "txtSourcePallet") == u"P201000001"; }, "the source"));
        typeOver(w, kDespatch, "txtDestPallet", QStringLiteral("P201000002"));
        typeOver(w, kDespatch, "txtHeight", QStringLiteral("1200.5"));
        openArrow(w, kDespatch, "cboRepackQty");
        ASSERT_TRUE(w.waitFor(
            [] {
                QWidget* modal = QApplication::activeModalWidget();
                return modal && modal->objectName() == QLatin1String(kSorting) && modal->isActiveWindow()
                       && rowsOf(kSorting, "grdSource") == 3;
            },
            "the two cartons of the source pallet in front"));
        w.clickRow([] { return control<controls::FlexGrid>(kSorting, "grdSource"); }, 1);
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kSorting, "grdDestination") == 3; }, "the first carton across"));
        // A second click at once on the same place is a double click, which moves nothing
        // more: the next carton goes with the ">" button.
        w.click([] { return control(kSorting, "cmdSelect"); });
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kSorting, "grdDestination") == 4; }, "the second carton across"));
        w.screenshot(QStringLiteral("carton_sorting"));
        w.click([] { return control(kSorting, "cmdProcess"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the dialog closed"))
            << w.messageText().toStdString();
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kDespatch, "grdSOPicked") == 4; }, "the repacked part as a line"));
        // The despatch screen has the focus back, not only the front place.
        EXPECT_TRUE(screenInFront(w, kDespatch));
    });
}

} // namespace
