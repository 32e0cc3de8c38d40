// Walks in real windows over the packing screens, each opened from its menu node on the
// demo installation and driven by keys and mouse, a screenshot kept at each step and the
// screen looked at as the screen check looks (text cut, controls over one another, raw
// dates and numbers, buttons that do nothing) with its records loaded:
// - shipment loading: CUST02's two picked orders double-clicked under a new shipment
//   number (the real question answered Yes), a pallet loaded into a typed container;
// - truck loading: an order clicked, Pallet Dimensions in front with the order's pallet,
//   its height updated; a load reference numbered, then Connote and Job Cost Entry
//   opened beside the screen;
// - carton item packing: CUST01's picked order under a new reference, a pallet and a
//   carton, and a qualified reading of the lot-tracked item packed in two scans;
// - despatch packing: the DO tab's delivery order of CUST01 and its lines to pack.

#include "tests/walks/ProgramWalk.h"
#include "tests/walks/ScreenCheck.h"

#include "controls/Controls.h"
#include "shell/frmMain.h"

#include <QApplication>

namespace packing_screens_walk {

using walks::control;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

// These constants are the object names of the screens. The same string opens a screen through
// openOption, finds its controls and is looked up by forms::findOpenForm, so a renamed form has to
// be changed here too.
constexpr const char* kLoad = "frmShipmentLoad";
constexpr const char* kTruck = "frmTruckLoading";
constexpr const char* kCarton = "frmPackCtnItem";
constexpr const char* kDespatch = "frmPackDespatch";

// Helpers shared by the walks below. Each walk starts the program for itself with startAsAdmin and
// opens its own screen, so none relies on what another has left on display.
class PackingScreensWalk : public walks::ProgramWalk {
protected:
    // What the screen check finds on `widget` (a screen or a dialog), each with `where`.
    static void expectLooksRight(Walker& w, const std::function<QWidget*()>& widget, const char* where)
    {
        // The widget is fetched and checked within one gui call, so no pointer to it is held
        // between steps. A null widget becomes the finding "not shown", which fails the
        // expectation instead of being passed to checkScreen.
        const QStringList findings = w.gui([&] {
            QWidget* shown = widget();
            return shown ? walks::checkScreen(shown) : QStringList{QStringLiteral("not shown")};
        });
        // EXPECT rather than ASSERT: a flaw in the looks is reported, one finding to a line after
        // `where`, and the walk carries on to its later steps.
        EXPECT_TRUE(findings.isEmpty()) << where << ": " << findings.join(u'\n').toStdString();
    }
    void toolBar(Walker& w, const char* name)
    {
        // The return type is written out so that the lambda yields a plain QWidget* whatever
        // button type toolButton returns. `name` is captured as a pointer, so it must outlive the
        // click; string literals do.
        w.click([this, name]() -> QWidget* { return main->toolButton(QString::fromLatin1(name)); });
    }
    static QWidget* modalNamed(const char* name)
    {
        // Null means either that no modal window is up or that another one is, such as a message
        // box. A wait on this function therefore goes on until the named dialog itself is the
        // active modal.
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->objectName() == QLatin1String(name) ? modal : nullptr;
    }
};

TEST_F(PackingScreensWalk, ShipmentLoadingAssignsTwoOrdersAndLoadsAPallet)
{
    // A failed ASSERT returns from this lambda only, which skips the remaining steps of the walk.
    // Each step builds on the one before, so the waits are ASSERTs and the side checks mostly
    // EXPECTs.
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuShipmentLoad", kLoad));
        typeOver(w, kLoad, "cboClient", QStringLiteral("DEMO"));
        w.key("Tab");
        // SO00000107 is awaited first because it must be gone again once CUST02 is chosen. Having
        // been seen here, its absence in the next wait shows that the list was narrowed and not
        // merely still empty.
        ASSERT_TRUE(w.waitFor([] { return walks::rowOf(kLoad, "grdSO", 1, "SO00000107") > 0; }, "the client's picked orders"));
        typeOver(w, kLoad, "cboCustomer", QStringLiteral("CUST02"));
        lookUp(w, kLoad, "cboCustomer");
        // rowOf gives a row above 0 for an order in the list and a negative number for one that is
        // not there. The text streamed after an ASSERT is evaluated only when it fails, so
        // acknowledge closes and reports pending messages just in that case.
        ASSERT_TRUE(w.waitFor(
            [] { return walks::rowOf(kLoad, "grdSO", 1, "SO00000252") > 0 && walks::rowOf(kLoad, "grdSO", 1, "SO00000107") < 0; },
            "CUST02's picked orders"))
            << acknowledge(w).join(u'|').toStdString();

        const int first = w.gui([] { return walks::rowOf(kLoad, "grdSO", 1, "SO00000251"); });
        w.doubleClickRow([] { return control<controls::FlexGrid>(kLoad, "grdSO"); }, first, 1);
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"));
        EXPECT_EQ(w.messageText(), "New Shipment Number?");
        ASSERT_TRUE(w.answer("&Yes"));
        ASSERT_TRUE(w.waitFor([] { return !textOf(kLoad, "cboShipmentNo").isEmpty(); }, "the new shipment number"));
        // Any message left open would stand in front of the grid and take the next double click,
        // so it is closed here; its text is not checked.
        acknowledge(w); // the header saved
        // The row is looked up again instead of being counted on from `first`, so the walk does
        // not depend on the list keeping its order after the first assignment.
        const int second = w.gui([] { return walks::rowOf(kLoad, "grdSO", 1, "SO00000252"); });
        w.doubleClickRow([] { return control<controls::FlexGrid>(kLoad, "grdSO"); }, second, 1);
        // No question is answered this time, as the shipment number is already filled. The
        // assignment is read from column 0 of the order's row, which must turn to Y.
        ASSERT_TRUE(w.waitFor(
            [] {
                return control<controls::FlexGrid>(kLoad, "grdSO")
                           ->TextMatrix(walks::rowOf(kLoad, "grdSO", 1, "SO00000252"), 0)
                       == u"Y";
            },
            "the second order under the shipment"))
            << acknowledge(w).join(u'|').toStdString();
        // A single click goes back to the first order. The button's caption must then name
        // SO00000251, although SO00000252 was the last one double-clicked, so it follows the
        // chosen row.
        w.clickRow([] { return control<controls::FlexGrid>(kLoad, "grdSO"); },
                   w.gui([] { return walks::rowOf(kLoad, "grdSO", 1, "SO00000251"); }), 1);
        ASSERT_TRUE(w.waitFor([] { return control<controls::CommandButton>(kLoad, "cmdDelivery")->Caption() == u"Print DO : SO00000251"; }, "Print DO's order"));
        // Bold is checked on SO00000252, which is not the row just clicked, so the highlight
        // cannot come from the selection.
        EXPECT_TRUE(w.gui([] {
            return control<controls::FlexGrid>(kLoad, "grdSO")->CellFontBold(walks::rowOf(kLoad, "grdSO", 1, "SO00000252"), 1);
        })) << "the shipment's orders stand out";
        w.screenshot(QStringLiteral("shipment_load_header"));
        expectLooksRight(w, [] { return forms::findOpenForm(kLoad); }, "shipment loading, header");

        clickTab(w, kLoad, "tabPage", "DETAIL");
        // Row counts include the heading: 5 rows are four pallets. After one is loaded, grdPallet
        // must drop to 4 and grdContainer show 2, its heading and that pallet.
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kLoad, "grdPallet") == 5; }, "the four pallets of the shipment"));
        typeOver(w, kLoad, "cboContainer", QStringLiteral("CONT-W1"));
        // Focus leaves the container box before the pallet is double-clicked, so the typed number
        // has been entered by the time the pallet is loaded.
        w.key("Tab");
        w.doubleClickRow([] { return control<controls::FlexGrid>(kLoad, "grdPallet"); }, 1, 1);
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kLoad, "grdContainer") == 2; }, "the pallet in the container"))
            << acknowledge(w).join(u'|').toStdString();
        EXPECT_EQ(w.gui([] { return rowsOf(kLoad, "grdPallet"); }), 4);
        w.screenshot(QStringLiteral("shipment_load_details"));
        expectLooksRight(w, [] { return forms::findOpenForm(kLoad); }, "shipment loading, details");
    });
}

TEST_F(PackingScreensWalk, TruckLoadingOpensItsThreePopUps)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuTruckLoading", kTruck));
        typeOver(w, kTruck, "cboClient", QStringLiteral("DEMO"));
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([] { return walks::rowOf(kTruck, "grdUnSelected", 1, "DO00000101") > 0; },
                              "the pending delivery orders"));
        const int order = w.gui([] { return walks::rowOf(kTruck, "grdUnSelected", 1, "DO00000101"); });
        w.clickRow([] { return control<controls::FlexGrid>(kTruck, "grdUnSelected"); }, order, 1);
        // The row clicked is delivery order DO00000101, but the button names the sales order
        // behind it, SO00000107. The pallet dialog must open for that same sales order.
        ASSERT_TRUE(w.waitFor([] { return control<controls::CommandButton>(kTruck, "cmdPallet")->Caption().contains(u"SO00000107"); }, "the order chosen"));
        w.screenshot(QStringLiteral("truck_loading"));
        expectLooksRight(w, [] { return forms::findOpenForm(kTruck); }, "truck loading");

        // ---- Pallet Dimensions: modal, in front, the order's boxes filled ----
        w.click([] { return control(kTruck, "cmdPallet"); });
        // This wait settles only that the dialog is in front and its grid exists, since a heading
        // alone satisfies one row or more. The exact contents are checked after settle.
        ASSERT_TRUE(w.waitFor(
            [this] {
                QWidget* dialog = modalNamed("frmDespatchPallet");
                return dialog && dialog->isActiveWindow() && rowsOf(dialog->objectName(), "Grid") >= 1;
            },
            "the pallet dialog in front"));
        w.settle();
        EXPECT_EQ(w.gui([] { return controls::ctl<controls::TextBox>(QApplication::activeModalWidget(), "txtSalesOrder")
                                        ->Text(); }),
                  "SO00000107");
        // The grid is found anew on every call, so no pointer outlives the dialog. The result can
        // be null while another window is in front, which is why the wait for the new height tests
        // it first.
        const auto grid = [this] { return controls::ctl<controls::FlexGrid>(modalNamed("frmDespatchPallet"), "Grid"); };
        ASSERT_EQ(w.gui([&] { return grid()->Rows(); }), 2) << "the order's pallet";
        w.clickRow(grid, 1, 0);
        ASSERT_TRUE(w.waitFor([this] { return controls::text(controls::findControl(modalNamed("frmDespatchPallet"),
                                                                                     "txtPallet")) == u"P107000001"; },
                              "the pallet in the editor"));
        // Ctrl+A selects the old height so that typing replaces it. Without it the digits would be
        // inserted into the old text: 1100 could become 11001250.
        w.click([this] { return controls::findControl(modalNamed("frmDespatchPallet"), "txtHeight"); });
        w.key("a", Qt::ControlModifier);
        w.type(QStringLiteral("1250"));
        w.click([this] { return controls::findControl(modalNamed("frmDespatchPallet"), "cmdUpdate"); });
        // The height is read from column 1 of the list, not from the box it was typed in, so it
        // shows that Update reached the list.
        ASSERT_TRUE(w.waitFor([&] { return grid() && grid()->TextMatrix(1, 1) == u"1250"; }, "the height read back"))
            << acknowledge(w).join(u'|').toStdString();
        w.screenshot(QStringLiteral("truck_loading_pallets"));
        expectLooksRight(w, [this] { return modalNamed("frmDespatchPallet"); }, "pallet dimensions");
        w.click([] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), "cmdExit"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the dialog closed"));
        EXPECT_TRUE(screenInFront(w, kTruck));

        // ---- a load reference, then Connote and Job Cost Entry beside the screen ----
        w.click([] { return control(kTruck, "cmdConnote"); });
        // This has to come before a load reference exists. Comparing the whole list demands
        // exactly this one message, with no second one behind it.
        EXPECT_EQ(acknowledge(w), QStringList{"Please specify Load Reference."});
        w.click([] { return control(kTruck, "cmdSelect"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"));
        EXPECT_EQ(w.messageText(), "Create New Load Reference?");
        ASSERT_TRUE(w.answer("&Yes"));
        ASSERT_TRUE(w.waitFor([] { return !textOf(kTruck, "cboLoadRef").isEmpty(); }, "the load reference"))
            << acknowledge(w).join(u'|').toStdString();
        // The same button that was refused above must now open its screen, the load reference
        // being the only thing that has changed.
        w.click([] { return control(kTruck, "cmdConnote"); });
        ASSERT_TRUE(w.waitFor([] { return activeScreen() == u"frmConnote"; }, "the consignment note"))
            << acknowledge(w).join(u'|').toStdString();
        w.screenshot(QStringLiteral("truck_loading_connote"));
        expectLooksRight(w, [] { return forms::findOpenForm("frmConnote"); }, "consignment note");
        // The consignment note is closed first so that the truck screen can take the click on
        // cmdJobCost.
        closeScreen(w, "frmConnote");
        ASSERT_TRUE(w.gui([] { return control(kTruck, "cmdJobCost")->isVisible(); })) << "DEMO costs its jobs";
        w.click([] { return control(kTruck, "cmdJobCost"); });
        ASSERT_TRUE(w.waitFor([] { return activeScreen() == u"frmJobCosting"; }, "the job costing screen"))
            << acknowledge(w).join(u'|').toStdString();
        // The load reference is numbered during the walk, so no fixed value can be expected; the
        // two boxes are compared with each other instead.
        EXPECT_EQ(w.gui([] { return textOf("frmJobCosting", "cboJobNo"); }), w.gui([] { return textOf(kTruck, "cboLoadRef"); }));
        w.screenshot(QStringLiteral("truck_loading_job_cost"));
        expectLooksRight(w, [] { return forms::findOpenForm("frmJobCosting"); }, "job costing");
    });
}

TEST_F(PackingScreensWalk, CartonItemPackingPacksAQualifiedReading)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuCartonItemPack", kCarton));
        typeOver(w, kCarton, "cboCustomer", QStringLiteral("CUST01"));
        // On this screen the walk asks for the orders with the tool bar button, where the other
        // screens are given a Tab out of the typed box.
        toolBar(w, "cmdGet");
        ASSERT_TRUE(w.waitFor([] { return walks::rowOf(kCarton, "grdSO", 1, "SO00000107") > 0; }, "the picked orders"));
        const int order = w.gui([] { return walks::rowOf(kCarton, "grdSO", 1, "SO00000107"); });
        w.clickRow([] { return control<controls::FlexGrid>(kCarton, "grdSO"); }, order, 1);
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"));
        EXPECT_EQ(w.messageText(), "New Packing Reference?");
        ASSERT_TRUE(w.answer("&Yes"));
        ASSERT_TRUE(w.waitFor([] { return !textOf(kCarton, "cboShipmentNo").isEmpty(); }, "the new reference"));
        acknowledge(w); // the header saved
        clickTab(w, kCarton, "tabInputMethod", "QLD");
        w.screenshot(QStringLiteral("carton_packing_header"));
        expectLooksRight(w, [] { return forms::findOpenForm(kCarton); }, "carton packing, header");

        clickTab(w, kCarton, "tabPage", "DETAIL");
        w.click([] { return control(kCarton, "cmdNewPallet"); });
        w.click([] { return control(kCarton, "cmdNewCarton"); });
        ASSERT_TRUE(w.waitFor([] { return !textOf(kCarton, "cboCarton").isEmpty(); }, "a new carton"));
        // The click puts the focus in the barcode box once. The second reading is typed without
        // another click, so it relies on the focus being there again after Return.
        w.click([] { return control(kCarton, "txtBarcode"); });
        w.type(QStringLiteral("[01]item004[30]2"));
        w.key("Return");
        // The item is typed as item004 and must come back as ITEM004. Waiting for it keeps the
        // second reading from being typed before the first has been taken in.
        ASSERT_TRUE(w.waitFor([] { return textOf(kCarton, "txtItem") == u"ITEM004"; }, "the item read"))
            << acknowledge(w).join(u'|').toStdString();
        w.type(QStringLiteral("[10]SAR2603[17]2028-03-01[00]PLT1[02]CTN1"));
        w.key("Return");
        // The line appears only after both readings: 2 rows are the heading and one packed line.
        // Column 8 must then hold SAR2603, the value typed after [10].
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kCarton, "grdCarton") == 2; }, "the line in the carton"))
            << acknowledge(w).join(u'|').toStdString();
        EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>(kCarton, "grdCarton")->TextMatrix(1, 8); }), "SAR2603");
        w.screenshot(QStringLiteral("carton_packing_details"));
        expectLooksRight(w, [] { return forms::findOpenForm(kCarton); }, "carton packing, details");
    });
}

TEST_F(PackingScreensWalk, DespatchPackingListsTheDeliveryOrdersLines)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuPacking", kDespatch));
        // The order type is chosen before the customer, so that the list filled on leaving the
        // customer box holds delivery orders, with their numbers in column 0.
        clickTab(w, kDespatch, "tabOrderType", "DO");
        typeOver(w, kDespatch, "cboCustomer", QStringLiteral("CUST01"));
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([] { return walks::rowOf(kDespatch, "Grid", 0, "DO00000101") > 0; }, "CUST01's orders"))
            << acknowledge(w).join(u'|').toStdString();
        const int order = w.gui([] { return walks::rowOf(kDespatch, "Grid", 0, "DO00000101"); });
        w.clickRow([] { return control<controls::FlexGrid>(kDespatch, "Grid"); }, order, 0);
        // Three rows are the heading and the order's two lines.
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kDespatch, "grdOrderItem") == 3; }, "the order's two lines"))
            << acknowledge(w).join(u'|').toStdString();
        w.screenshot(QStringLiteral("despatch_packing_header"));
        expectLooksRight(w, [] { return forms::findOpenForm(kDespatch); }, "despatch packing, header");
        clickTab(w, kDespatch, "tabPage", "DETAIL");
        w.click([] { return control(kDespatch, "cmdNewPallet"); });
        // The new pallet's number is not known beforehand, so any text in the box will do. The
        // walk ends with an empty pallet; no line is packed onto it.
        ASSERT_TRUE(w.waitFor([] { return !textOf(kDespatch, "cboPallet").isEmpty(); }, "a new pallet"));
        w.screenshot(QStringLiteral("despatch_packing_details"));
        expectLooksRight(w, [] { return forms::findOpenForm(kDespatch); }, "despatch packing, details");
    });
}

} // namespace packing_screens_walk
