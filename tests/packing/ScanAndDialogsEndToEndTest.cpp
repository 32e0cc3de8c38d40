// Packing by scanned barcodes and the two packing dialogs end to end on the demo
// installation, driven as a packer drives them: on the carton packing screen a qualified
// reading packs an item with its lot into the chosen carton and an EAN reading a typed
// quantity; from the despatch screen Pallet Dimensions updates a pallet of the order, and
// on its Repacking page two cartons are sorted onto the other pallet and processed.

#include "controls/Controls.h"
#include "delivery/frmDeliveryOrder.h"
#include "packing/frmCartonPacking.h"
#include "packing/frmDespatchPallet.h"
#include "packing/frmPackCtnItem.h"
#include "tests/packing/PackingWalk.h"
#include "tests/support/GridCellClick.h"

void torveka_register_delivery();

namespace {

using namespace controls;
using testsupport::settle;

class ScanAndDialogsE2E : public packingtest::PackingWalkTest {
protected:
    void SetUp() override
    {
        PackingWalkTest::SetUp();
        torveka_register_delivery();
    }
    QVariant scalar(const char* sql, const QVariantList& binds = {}) { return installation_->scalar(sql, binds); }
    static int rowOf(FlexGrid* grid, int col, const QString& value)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == value)
                return r;
        return -1;
    }
    void scan(QWidget* screen, const QString& reading)
    {
        typeInto(screen, "txtBarcode", reading);
        press(screen, Qt::Key_Return);
    }
};

TEST_P(ScanAndDialogsE2E, QualifiedAndEanReadingsPackIntoTheChosenCarton)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    auto* screen = qobject_cast<frmPackCtnItem*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuCartonItemPack"), QStringLiteral("frmPackCtnItem")));
    ASSERT_TRUE(screen);
    typeInto(screen, "cboCustomer", QStringLiteral("CUST01"));
    toolBar("cmdGet");
    const int order = rowOf(screen->grdSO, 1, QStringLiteral("SO00000107"));
    ASSERT_GT(order, 0);
    ui().queueAnswer(platform::vbYes); // New Packing Reference?
    clickRow(screen->grdSO, order);
    const QString shipment = screen->cboShipmentNo->Text();
    ASSERT_FALSE(shipment.isEmpty());
    clickTab(screen, "tabInputMethod", "QLD");
    EXPECT_FALSE(screen->txtItem->isEnabled());

    clickTab(screen, "tabPage", "DETAIL");
    clickButton(screen, "cmdNewPallet");
    clickButton(screen, "cmdNewCarton");
    const QString carton = screen->cboCarton->Text();
    ASSERT_FALSE(carton.isEmpty());

    // Two readings of the lot-tracked ITEM004, picked from lot SAR2603: the item and its
    // quantity, then lot, expiry, pallet and carton.
    ui().clear();
    scan(screen, QStringLiteral("[01]item004[30]4"));
    EXPECT_EQ(screen->txtItem->Text(), "ITEM004");
    EXPECT_EQ(screen->txtBarcode->Text(), "") << "the box is ready for the next reading";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM shipment_packing_carton_line WHERE shipment_no = ?1", {shipment}).toInt(), 0)
        << "a lot-tracked item waits for its lot and expiry";
    scan(screen, QStringLiteral("[10]SAR2603[17]2028-03-01[00]PLT1[02]CTN1"));
    EXPECT_EQ(scalar("SELECT SUM(qty) FROM shipment_packing_carton_line WHERE shipment_no = ?1 AND carton_no = ?2"
                     " AND item_no = 'ITEM004' AND lot_no = 'SAR2603'",
                     {shipment, carton})
                  .toDouble(),
              4)
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->txtItem->Text(), "");

    // The EAN of ITEM003 with 3 typed: into the carton chosen again.
    clickTab(screen, "tabPage", "HEADER");
    clickTab(screen, "tabInputMethod", "EAN");
    clickTab(screen, "tabPage", "DETAIL");
    typeInto(screen, "cboCarton", carton);
    typeInto(screen, "txtQty", QStringLiteral("3"));
    scan(screen, QStringLiteral("9555000003007"));
    EXPECT_EQ(scalar("SELECT SUM(qty) FROM shipment_packing_carton_line WHERE shipment_no = ?1 AND item_no = 'ITEM003'",
                     {shipment})
                  .toDouble(),
              3)
        << ui().prompts().join(u'|').toStdString();
}

TEST_P(ScanAndDialogsE2E, PalletDimensionsAndCartonSortingFromTheDespatchScreen)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    auto* despatch = qobject_cast<delivery::frmDeliveryOrder*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuOutgoing"), QStringLiteral("frmDeliveryOrder")));
    ASSERT_TRUE(despatch);
    c<ComboBox>(despatch, "cboClient")->setText(QString());
    typeInto(despatch, "cboClient", QStringLiteral("demo"));
    press(despatch, Qt::Key_Tab);
    auto* orders = c<FlexGrid>(despatch, "grdSO");
    const int first = rowOf(orders, 2, QStringLiteral("SO00000201"));
    ASSERT_GT(first, 0);
    clickRow(orders, first);

    // ---- Pallet Dimensions: the second pallet gets its measures and type ----
    ui().queueModal([this](QWidget* window) {
        auto* dialog = qobject_cast<frmDespatchPallet*>(window);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return 0;
        EXPECT_EQ(dialog->txtCustomer->Text(), "CUST01");
        // Shown without the suffix, stored with it.
        const int row = rowOf(dialog->Grid, 0, QStringLiteral("P201000002"));
        EXPECT_GT(row, 0);
        clickRow(dialog->Grid, row);
        EXPECT_EQ(dialog->txtPallet->Text(), "P201000002");
        typeOver(dialog, "txtHeight", QStringLiteral("1150"));
        typeOver(dialog, "txtWeight", QStringLiteral("88.5"));
        typeOver(dialog, "txtPackCount", QStringLiteral("2"));
        clickButton(dialog, "cmdUpdate");
        clickButton(dialog, "cmdExit");
        return 0;
    });
    clickButton(despatch, "cmdPallet");
    EXPECT_EQ(scalar("SELECT height FROM despatch_pallet WHERE sales_order = 'SO00000201' AND pallet = 'P2010000020'")
                  .toDouble(),
              1150)
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT weight FROM despatch_pallet WHERE sales_order = 'SO00000201' AND pallet = 'P2010000020'")
                  .toDouble(),
              88.5);

    // ---- Repacking: the two cartons of ITEM003 sorted onto the second pallet ----
    clickTab(despatch, "tabPage", "REPACK");
    auto* lines = c<FlexGrid>(despatch, "grdSOPicked");
    const int item3 = rowOf(lines, 5, QStringLiteral("ITEM003"));
    ASSERT_GT(item3, 0);
    clickRow(lines, item3);
    // Typed as the despatch screen shows pallets: without the suffix.
    typeInto(despatch, "txtDestPallet", QStringLiteral("P201000002"));
    typeInto(despatch, "txtHeight", QStringLiteral("1200.5"));
    typeInto(despatch, "txtWeight", QStringLiteral("95.25"));
    ui().queueModal([this](QWidget* window) {
        auto* dialog = qobject_cast<frmCartonPacking*>(window);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return 0;
        EXPECT_EQ(dialog->grdSource->Rows(), 3);
        EXPECT_EQ(dialog->height(), 1200);
        clickRow(dialog->grdSource, 1);
        clickRow(dialog->grdSource, 1);
        EXPECT_EQ(dialog->grdDestination->Rows(), 4);
        clickButton(dialog, "cmdProcess");
        return 0;
    });
    dropDown(despatch, "cboRepackQty");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM product_serial WHERE sales_order = 'SO00000201' AND pallet = 'P2010000020'")
                  .toInt(),
              6)
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT SUM(qty_picked) FROM sales_order_line WHERE sales_order = 'SO00000201'"
                     " AND pallet = 'P2010000020'")
                  .toDouble(),
              11);
    EXPECT_EQ(scalar("SELECT height FROM despatch_pallet WHERE sales_order = 'SO00000201' AND pallet = 'P2010000020'")
                  .toDouble(),
              1200);
    EXPECT_EQ(lines->Rows(), 4) << "the picked lines are read again: the moved part is a line of its own";
}

TORVEKA_ON_BOTH_ENGINES(ScanAndDialogsE2E);

} // namespace
