// Carton item packing end to end on the demo installation, driven as a packer drives it:
// the screen opened from its menu node, customer CUST01 typed, Get on the tool bar, a
// click on a picked order answered Yes to a new reference, on Details a new pallet and a
// new carton, one item row packed whole and part of another, a quantity above the row's
// refused, the rest typed and packed with the row still chosen, the packing list printed
// (to PDF) and previewed, and the packing closed from the offer that follows.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "packing/frmPackCtnItem.h"
#include "tests/packing/PackingWalk.h"
#include "tests/support/CupsServer.h"

#include <QDir>
#include <QTableView>

namespace {

using namespace controls;
using testsupport::settle;

class PackingE2E : public packingtest::PackingWalkTest {
protected:
    double packed(const QString& shipment, const char* item)
    {
        return installation_->scalar("SELECT COALESCE(SUM(qty), 0) FROM shipment_packing_carton_line"
                                     " WHERE shipment_no = ?1 AND item_no = ?2",
                                     {shipment, QString::fromLatin1(item)})
            .toDouble();
    }
};

TEST_P(PackingE2E, PackOrderIntoCartonPrintAndClose)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    auto* screen = qobject_cast<frmPackCtnItem*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuCartonItemPack"), QStringLiteral("frmPackCtnItem")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cboClient->Text(), "DEMO");
    EXPECT_EQ(screen->lblStatus->Caption(), "DATA ENTRY");

    // ---- Get with a blank customer, then with CUST01 ----
    toolBar("cmdGet");
    EXPECT_EQ(ui().prompts().value(0), "Please specify Customer.");
    typeInto(screen, "cboCustomer", QStringLiteral("cust01"));
    EXPECT_EQ(screen->cboCustomer->Text(), "CUST01") << "typed in upper case";
    toolBar("cmdGet");
    // SO00000107, the two picked orders waiting for despatch, the courier order, the jacket's order
    ASSERT_EQ(screen->grdSO->Rows(), 6);
    int orderRow = 0;
    for (int row = 1; row < screen->grdSO->Rows(); ++row)
        if (screen->grdSO->TextMatrix(row, 1) == u"SO00000107")
            orderRow = row;
    ASSERT_GT(orderRow, 0);

    // ---- a click on the order: a new reference, the order under it ----
    ui().clear();
    ui().queueAnswer(platform::vbYes); // New Packing Reference?
    clickRow(screen->grdSO, orderRow);
    const QString shipment = screen->cboShipmentNo->Text();
    ASSERT_FALSE(shipment.isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(installation_->scalar("SELECT shipment_no FROM sales_order WHERE sales_order = 'SO00000107'").toString(),
              shipment);
    EXPECT_EQ(screen->grdSO->TextMatrix(orderRow, 0), "Y");
    EXPECT_FALSE(screen->cboClient->isEnabled()) << "the client is fixed under a reference";
    EXPECT_EQ(screen->grdOrderItem->Rows(), 3); // ITEM003 10, ITEM004 12

    // ---- Details: a pallet, a carton ----
    clickTab(screen, "tabPage", "DETAIL");
    ASSERT_TRUE(screen->fraDetail->isVisible());
    clickButton(screen, "cmdNewPallet");
    const QString pallet = screen->cboPallet->Text();
    EXPECT_FALSE(pallet.isEmpty());
    clickButton(screen, "cmdNewCarton");
    const QString carton = screen->cboCarton->Text();
    EXPECT_FALSE(carton.isEmpty());

    // ---- one row whole, part of another ----
    // The packer clicks the item code, a fixed column.
    ui().clear();
    QTableView* fixed = nullptr;
    for (QTableView* overlay : screen->grdOrderItem->findChildren<QTableView*>())
        if (overlay->isVisible() && !overlay->isColumnHidden(0) && overlay->columnWidth(0) > 0)
            fixed = overlay;
    ASSERT_TRUE(fixed);
    const QRect code = fixed->visualRect(fixed->model()->index(1, 0));
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, code.center());
    settle();
    EXPECT_EQ(screen->txtItem->Text(), "ITEM003");
    EXPECT_EQ(screen->txtQty->Text(), "10");
    clickButton(screen, "cmdAdd");
    EXPECT_EQ(packed(shipment, "ITEM003"), 10) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->grdOrderItem->TextMatrix(1, 2), "0");
    clickRow(screen->grdOrderItem, 2);
    screen->txtQty->setText(QString());
    typeInto(screen, "txtQty", QStringLiteral("5"));
    clickButton(screen, "cmdAdd");
    EXPECT_EQ(packed(shipment, "ITEM004"), 5);
    EXPECT_EQ(screen->grdOrderItem->TextMatrix(2, 2), "7");
    EXPECT_EQ(screen->grdCarton->Rows(), 3);
    EXPECT_EQ(installation_->scalar("SELECT pallet_no FROM shipment_packing_package WHERE package_no = ?1", {carton})
                  .toString(),
              pallet);

    // ---- more than the row holds: refused, nothing sent ----
    ui().clear();
    clickRow(screen->grdOrderItem, 2);
    screen->txtQty->setText(QString());
    typeInto(screen, "txtQty", QStringLiteral("8"));
    clickButton(screen, "cmdAdd");
    EXPECT_EQ(ui().prompts().value(0), "Quantity to pack cannot be greater than available.");
    EXPECT_EQ(packed(shipment, "ITEM004"), 5);
    // ---- exactly what the row still chosen holds, typed: packed ----
    ui().clear();
    clickRow(screen->grdOrderItem, 2);
    screen->txtQty->setText(QString());
    typeInto(screen, "txtQty", QStringLiteral("3"));
    clickButton(screen, "cmdAdd");
    EXPECT_EQ(packed(shipment, "ITEM004"), 8) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->grdOrderItem->TextMatrix(2, 2), "4");
    typeInto(screen, "txtQty", QStringLiteral("4"));
    clickButton(screen, "cmdAdd");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(packed(shipment, "ITEM004"), 12);

    // ---- the packing list printed (to PDF: no printer here), the offer to close declined ----
    ui().clear();
    ui().queueAnswer(platform::vbNo); // Closing Shipment?
    toolBar("cmdPrint");
    const QDir printouts(platform::localPath(platform::report::printOutFolder()));
    const QStringList files = printouts.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << ui().prompts().join(u'|').toStdString();
    EXPECT_GE(testsupport::pdfPageCount(printouts.filePath(files.first())), 1);
    EXPECT_EQ(screen->lblStatus->Caption(), "DATA ENTRY");

    // ---- previewed, then closed from the offer ----
    ui().clear();
    ui().queueAnswer(platform::vbYes); // Closing Shipment?
    ui().queueAnswer(platform::vbYes); // Close Shipment Packing?
    toolBar("cmdPreview");
    ASSERT_TRUE(g_oReport);
    EXPECT_EQ(g_oReport->reportName(), "Packing List.rpt");
    EXPECT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()));
    EXPECT_EQ(screen->lblStatus->Caption(), "CLOSED") << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->cmdStatusUpdate->Caption(), "Reopen Shipment Packing");
    EXPECT_EQ(installation_->scalar("SELECT status FROM shipment_packing WHERE shipment_no = ?1", {shipment}).toString(),
              "CLOSED");
}

TORVEKA_ON_BOTH_ENGINES(PackingE2E);

} // namespace
