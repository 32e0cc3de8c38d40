// Despatch packing end to end on the demo installation, driven by keys and mouse: the
// screen opened from its menu node, the DO tab, customer CUST01 typed, the delivery order
// of the picked SO00000107 chosen from the list, on Details a new pallet and a typed
// carton, two lines added (the first makes the reference), one taken out again, the
// packing closed and its packing list printed (to PDF).

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "packing/frmPackDespatch.h"
#include "tests/packing/PackingWalk.h"
#include "tests/support/CupsServer.h"

#include <QDir>

namespace {

using namespace controls;
using testsupport::settle;

class DespatchPackingE2E : public packingtest::PackingWalkTest {
protected:
    double packed(const QString& shipment, const char* item)
    {
        return installation_->scalar("SELECT COALESCE(SUM(qty), 0) FROM shipment_packing_carton_line"
                                     " WHERE shipment_no = ?1 AND item_no = ?2",
                                     {shipment, QString::fromLatin1(item)})
            .toDouble();
    }

    static int rowOf(FlexGrid* grid, int column, const QString& text)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, column) == text)
                return row;
        return 0;
    }
};

TEST_P(DespatchPackingE2E, PackDeliveryOrderLinesRemoveOneCloseAndPrint)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    auto* screen = qobject_cast<frmPackDespatch*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuPacking"), QStringLiteral("frmPackDespatch")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cboClient->Text(), "DEMO");
    EXPECT_EQ(screen->lblStatus->Caption(), "DATA ENTRY");

    // ---- the customer's delivery orders ----
    clickTab(screen, "tabOrderType", "DO");
    typeInto(screen, "cboCustomer", QStringLiteral("CUST01"));
    typeInto(screen, "txtVessel", QStringLiteral("MV DESPATCH"));
    const int orderRow = rowOf(screen->Grid, 0, QStringLiteral("DO00000101"));
    ASSERT_GT(orderRow, 0) << "the delivery order of the picked order is listed";
    for (int row = 1; row < screen->Grid->Rows(); ++row)
        EXPECT_EQ(screen->Grid->TextMatrix(row, 3), "CUST01") << "only the customer's delivery orders";
    clickRow(screen->Grid, orderRow);
    EXPECT_EQ(screen->cboOrderNo->Text(), "DO00000101");
    ASSERT_EQ(screen->grdOrderItem->Rows(), 3); // ITEM003 10, ITEM004 12
    EXPECT_FALSE(screen->tabOrderType->isEnabled());

    // ---- Details: a new pallet, a typed carton ----
    clickTab(screen, "tabPage", "DETAIL");
    ASSERT_TRUE(screen->fraDetail->isVisible());
    clickButton(screen, "cmdNewPallet");
    const QString pallet = screen->cboPallet->Text();
    ASSERT_FALSE(pallet.isEmpty());
    typeInto(screen, "cboCarton", QStringLiteral("CTN-DSP-01"));
    typeInto(screen, "txtBoxWeight", QStringLiteral("4.5"));

    // ---- the first line makes the reference; part of the second follows ----
    ui().clear();
    clickRow(screen->grdOrderItem, rowOf(screen->grdOrderItem, 3, QStringLiteral("ITEM003")));
    EXPECT_EQ(screen->txtQty->Text(), "10");
    clickButton(screen, "cmdAdd");
    const QString shipment = screen->cboPacking->Text();
    ASSERT_FALSE(shipment.isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(packed(shipment, "ITEM003"), 10);
    clickRow(screen->grdOrderItem, rowOf(screen->grdOrderItem, 3, QStringLiteral("ITEM004")));
    typeOver(screen, "txtQty", QStringLiteral("5"));
    clickButton(screen, "cmdAdd");
    EXPECT_EQ(packed(shipment, "ITEM004"), 5) << ui().prompts().join(u'|').toStdString();
    ASSERT_EQ(screen->grdCarton->Rows(), 3);
    EXPECT_EQ(installation_->scalar("SELECT pallet_no FROM shipment_packing_package WHERE shipment_no = ?1"
                                    " AND package_no = 'CTN-DSP-01'",
                                    {shipment})
                  .toString(),
              pallet);
    EXPECT_EQ(installation_->scalar("SELECT vessel FROM shipment_packing WHERE shipment_no = ?1", {shipment}).toString(),
              "MV DESPATCH");
    // What is left: 7 of ITEM004, ITEM003 packed whole.
    ASSERT_EQ(screen->grdOrderItem->Rows(), 2);
    EXPECT_EQ(screen->grdOrderItem->TextMatrix(1, 5), "7");

    // ---- the ITEM004 line taken out again ----
    clickRow(screen->grdCarton, rowOf(screen->grdCarton, 4, QStringLiteral("ITEM004")));
    clickButton(screen, "cmdRemove");
    EXPECT_EQ(packed(shipment, "ITEM004"), 0);
    EXPECT_EQ(screen->grdCarton->Rows(), 2);
    EXPECT_EQ(screen->grdOrderItem->TextMatrix(rowOf(screen->grdOrderItem, 3, QStringLiteral("ITEM004")), 5), "12");

    // ---- closed, then the packing list printed ----
    ui().clear();
    ui().queueAnswer(platform::vbYes); // Close Shipment Packing?
    clickButton(screen, "cmdClose");
    EXPECT_EQ(screen->lblStatus->Caption(), "CLOSED") << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(installation_->scalar("SELECT status FROM shipment_packing WHERE shipment_no = ?1", {shipment}).toString(),
              "CLOSED");
    toolBar("cmdPrint");
    const QDir printouts(platform::localPath(platform::report::printOutFolder()));
    const QStringList files = printouts.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << ui().prompts().join(u'|').toStdString();
    EXPECT_GE(testsupport::pdfPageCount(printouts.filePath(files.first())), 1);
}

TORVEKA_ON_BOTH_ENGINES(DespatchPackingE2E);

} // namespace
