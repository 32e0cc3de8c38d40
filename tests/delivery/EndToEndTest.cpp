// Despatch end to end on the demo installation, driven as a user drives it: two picked
// orders of DEMO gathered on a trip on the despatch screen (client typed, Tab, a click and
// a double click on each order), the pallets saved with F8, the delivery orders and
// invoices printed with F10 (print-outs become PDF files); then one delivery order
// confirmed delivered with its date and recipient on the confirmation screen; then two
// released orders marked on the sales-order console and started as a job.

#include "controls/Controls.h"
#include "delivery/frmDeliveryConfirm.h"
#include "delivery/frmDeliveryOrder.h"
#include "delivery/frmManage.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "tests/support/DemoWalk.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>

void torveka_register_delivery();

namespace {

using namespace controls;
using testsupport::settle;

class DespatchE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        if (IsSkipped() || HasFatalFailure())
            return;
        torveka_register_delivery();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        g_nPalletSuffixLen = 1;
        ASSERT_TRUE(work.isValid());
        platform::setTempFolder(work.path());
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_oLogin->m_dataPath = work.path();
        // A printer the system does not have: print-outs become PDF files.
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{{"Office Laser", "", ""}});
        runner = reports::createReportRunner();
        // The demo's two picked orders (SO00000201, SO00000202) wait for their trip.
        const QDateTime now = QDateTime::currentDateTime();
        // The demo's two released orders get a line each to pick.
        for (const char* order : {"SO00000103", "SO00000104"})
            ASSERT_TRUE(installation_->exec(
                "INSERT INTO sales_order_line (client, sales_order, line_no, item_no, input_uom, input_qty, grade,"
                " line_status, qty_base, unit_price, maker, created_at, last_update)"
                " VALUES ('DEMO', ?1, 1, 'ITEM003', 'EA', 1, 'A', 'WAITING', 1, 28, 'SYSTEM', ?2, ?2)",
                {QString::fromLatin1(order), now}));
        showMainWindow();
    }

    void TearDown() override
    {
        if (g_oReport && platform::report::isReportWindow(g_oReport->Report_Window()))
            platform::report::destroyReportWindow(g_oReport->Report_Window());
        DemoWalkTest::TearDown();
        runner.reset();
        platform::report::setInstalledPrintersForTests(std::nullopt);
    }

    QString scalar(const char* sql, const QVariantList& binds = {})
    {
        return installation_->scalar(QByteArray(sql), binds).toString();
    }
    int rowOf(FlexGrid* grid, int column, const QString& value)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, column) == value)
                return r;
        return -1;
    }
    void doubleClickRow(FlexGrid* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->FixedCols()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    QTemporaryDir work;
    std::unique_ptr<ReportClass> runner;
};

TEST_P(DespatchE2E, ATripIsDespatchedConfirmedAndOrdersAreStarted)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // ---- despatch: two picked orders on one trip ----
    auto* despatch = qobject_cast<delivery::frmDeliveryOrder*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuOutgoing"), QStringLiteral("frmDeliveryOrder")));
    ASSERT_TRUE(despatch);
    c<ComboBox>(despatch, "cboClient")->setText(QString());
    typeInto(despatch, "cboClient", QStringLiteral("demo"));
    press(despatch, Qt::Key_Tab);
    auto* orders = c<FlexGrid>(despatch, "grdSO");
    const int first = rowOf(orders, 2, QStringLiteral("SO00000201"));
    const int second = rowOf(orders, 2, QStringLiteral("SO00000202"));
    ASSERT_GT(first, 0) << ui().prompts().join(u'|').toStdString();
    ASSERT_GT(second, 0);
    doubleClickRow(orders, first);
    const QString trip = despatch->loadRef();
    EXPECT_FALSE(trip.isEmpty()) << trip.toStdString();
    doubleClickRow(orders, second);
    EXPECT_EQ(orders->TextMatrix(first, 0), "Y");
    EXPECT_EQ(orders->TextMatrix(second, 0), "Y");
    EXPECT_EQ(text(despatch, "txtNumSO"), "2");
    EXPECT_EQ(despatch->loadRef(), trip) << "one trip for both orders";

    ui().clear();
    press(despatch, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().contains("Pallets updated.")) << ui().prompts().join(u'|').toStdString();

    typeInto(despatch, "txtCopy(2)", QStringLiteral("1"));
    typeInto(despatch, "txtCopy(5)", QStringLiteral("1"));
    ui().clear();
    press(despatch, Qt::Key_F10);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM delivery_order WHERE load_ref = ?1 AND status = 'DESPATCHED'"
                     " AND invoice_no IS NOT NULL",
                     {trip})
                  .toInt(),
              2)
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sales_order WHERE sales_order IN ('SO00000201', 'SO00000202')"
                     " AND status = 'DESPATCHED'")
                  .toInt(),
              2);
    const QStringList pdfs =
        QDir(QDir(work.path()).filePath(QStringLiteral("Printouts"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_GE(pdfs.size(), 4) << "two delivery orders and two invoices";
    EXPECT_TRUE(despatch->loadRef().isEmpty()) << "the screen is cleared for the next trip";

    // ---- confirmation of one delivery order ----
    const QString delivery =
        scalar("SELECT delivery_order FROM delivery_order WHERE load_ref = ?1 AND sales_order = 'SO00000201'", {trip});
    auto* confirm = qobject_cast<delivery::frmDeliveryConfirm*>(openOption(
        QStringLiteral("mnuOperations"), QStringLiteral("mnuDlvyConfirmation"), QStringLiteral("frmDeliveryConfirm")));
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->mode(), "DO");
    auto* list = c<FlexGrid>(confirm, "grdOrder");
    const int row = rowOf(list, 0, delivery);
    ASSERT_GT(row, 0) << delivery.toStdString();
    clickRow(list, row);
    EXPECT_EQ(c<ComboBox>(confirm, "cboDO")->Text(), delivery);
    ui().queueModal([](QWidget* popup) {
        settle();
        QTest::mouseClick(popup->findChild<QWidget*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
        return 0;
    });
    clickButton(confirm, "cmdDate(0)");
    EXPECT_FALSE(text(confirm, "txtDeliveredDate").isEmpty());
    typeInto(confirm, "txtRecipient", QStringLiteral("Siti"));
    EXPECT_EQ(text(confirm, "txtRecipient"), "Siti");
    ui().clear();
    press(confirm, Qt::Key_F8);
    EXPECT_EQ(scalar("SELECT status FROM delivery_order WHERE delivery_order = ?1", {delivery}), "DELIVERED")
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT recipient FROM delivery_confirmation WHERE order_no = ?1", {delivery}), "Siti")
        << ui().prompts().join(u'|').toStdString();

    // ---- the sales-order console: two released orders started ----
    auto* console = qobject_cast<delivery::frmManage*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuManageSO"), QStringLiteral("frmManage")));
    ASSERT_TRUE(console);
    EXPECT_EQ(console->mode(), "MNGSO");
    auto* grid = c<FlexGrid>(console, "Grid");
    ASSERT_GE(grid->Rows(), 3) << "the demo's released orders are listed";
    clickRow(grid, 1);
    clickRow(grid, 2);
    EXPECT_EQ(c<Label>(console, "lblOrderSelected")->Caption(), "2");
    const QString one = grid->TextMatrix(1, 0);
    ui().clear();
    ui().queueAnswer(platform::vbYes); // Start Job for Selected Orders?
    clickButton(console, "cmdStart");
    bool reported = false;
    for (const QString& p : ui().prompts())
        reported = reported || p.contains("Orders processed with following results:");
    EXPECT_TRUE(reported) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE client = 'DEMO' AND sales_order = ?1", {one}), "PICKING")
        << ui().prompts().join(u'|').toStdString();
}

TORVEKA_ON_BOTH_ENGINES(DespatchE2E);

} // namespace
