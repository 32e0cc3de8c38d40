// A sales order end to end on the demo installation, driven as a user drives it: the
// entry screen opened from its menu node, customer CUST01 typed and confirmed with Tab,
// the header saved with F8 (the server draws the number), two lines entered (the second
// beyond free stock, answered Yes), released with its picks generated, "Sales Order
// Pick" opening the task screen on the works order, the picks confirmed there with
// Confirm ALL, and the delivery order previewed. Keys and clicks go to the real widgets; boxes are answered by
// the scripted UI services.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "sales_orders/frmSOEntry.h"
#include "tests/support/DemoWalk.h"

#include <QMdiArea>
#include <QPointer>
#include <QMdiSubWindow>
#include <QTemporaryDir>

void torveka_register_sales_orders();
void torveka_register_tasks();

namespace {

using namespace controls;
using sales_orders::frmSOEntry;
using testsupport::settle;

class SalesOrderE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_sales_orders();
        torveka_register_tasks();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        g_nPalletSuffixLen = 1;
        g_oLogin->m_productLength = 20;
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }

    QString scalar(const char* sql, const QVariantList& binds = {})
    {
        return installation_->scalar(QByteArray(sql), binds).toString();
    }

    QTemporaryDir work;
};

TEST_P(SalesOrderE2E, EnterReleasePickAndDeliver)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    auto* screen = qobject_cast<frmSOEntry*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuEditSO"), QStringLiteral("frmSOEntry")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cboClient->Text(), "DEMO");

    // ---- the header: the customer typed and confirmed, saved with F8 ----
    typeInto(screen, "cboCustomer", QStringLiteral("cust01"));
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(screen->cboCustomerName->Text(), "Kedai Runcit Maju");
    EXPECT_EQ(screen->txtDlvr_Town->Text(), "Kuala Lumpur");
    typeInto(screen, "txtReference", QStringLiteral("po-e2e"));
    ui().queueAnswer(platform::vbYes); // Create new Sales Order ?
    press(screen, Qt::Key_F8);
    const QString order = screen->cboOrder->Text();
    EXPECT_EQ(order, "SO00000002") << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->m_sOrderMode, "EXISTING");
    EXPECT_EQ(scalar("SELECT doc_ref FROM sales_order WHERE sales_order = ?1", {order}), "PO-E2E");

    // ---- two lines, the second beyond free stock ----
    clickTab(screen, "tabPage", "DETAIL");
    ASSERT_TRUE(screen->fraDetail->isVisible());
    typeInto(screen, "cboItemNo", QStringLiteral("item001"));
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(screen->cboItemName->Text(), "Instant Noodles Chicken 5x80g");
    typeInto(screen, "cboQty2", QStringLiteral("100"));
    press(screen, Qt::Key_F8);
    EXPECT_EQ(screen->grdSales->Rows(), 2) << ui().prompts().join(u'|').toStdString();

    const double free = installation_->scalar("SELECT SUM(qty - qty_reserved) FROM stock WHERE client = 'DEMO'"
                                              " AND item = 'ITEM003' AND stock_status = 'AVAILABLE'")
                            .toDouble();
    ASSERT_LT(free, 200);
    screen->cboItemNo->setText(QString());
    typeInto(screen, "cboItemNo", QStringLiteral("ITEM003"));
    press(screen, Qt::Key_Tab);
    typeInto(screen, "cboQty2", QStringLiteral("200"));
    ui().clear();
    ui().queueAnswer(platform::vbYes); // Required Quantity is greater than Free Stock ... Continue?
    press(screen, Qt::Key_F8);
    ASSERT_FALSE(ui().prompts().isEmpty());
    EXPECT_TRUE(ui().prompts()[0].contains(QStringLiteral("Required: 200  Free: ")))
        << ui().prompts()[0].toStdString();
    EXPECT_TRUE(ui().prompts()[0].endsWith(QStringLiteral(".   Continue?")));
    // The customer's orders take back orders: no warning that the line would close short.
    EXPECT_EQ(screen->chkBackOrder->Value(), vbChecked);
    EXPECT_EQ(ui().prompts().size(), 1);
    EXPECT_EQ(screen->grdSales->Rows(), 3);
    EXPECT_TRUE(screen->cmdRelease->isEnabled());

    // ---- release and picks ----
    ui().clear();
    ui().queueAnswer(platform::vbYes); // the stock check's "  Continue?"
    ui().queueAnswer(platform::vbOK);  // released
    ui().queueAnswer(platform::vbYes); // Generate Pick Tasks Now?
    clickButton(screen, "cmdRelease");
    EXPECT_EQ(screen->txtStatus->Text(), "PICKING") << ui().prompts().join(u'|').toStdString();
    const QString worksOrder = scalar("SELECT works_order FROM sales_order WHERE sales_order = ?1", {order});
    EXPECT_FALSE(worksOrder.isEmpty());
    EXPECT_EQ(scalar("SELECT qty_allocated FROM sales_order_line WHERE sales_order = ?1 AND line_no = 2", {order})
                  .toDouble(),
              free)
        << "the short line takes what there is";
    EXPECT_TRUE(screen->cmdPickAssign->isEnabled());

    // ---- Sales Order Pick: the task screen opens on the works order ----
    ui().queueAnswer(platform::vbYes); // Assign Picks Orders?
    clickButton(screen, "cmdPickAssign");
    QWidget* tasks = forms::findOpenForm(QStringLiteral("frmWhseTask"));
    ASSERT_TRUE(tasks);
    EXPECT_EQ(controls::text(controls::findControl(tasks, QStringLiteral("cboWoNo"))), worksOrder);
    EXPECT_EQ(controls::text(controls::findControl(tasks, QStringLiteral("txtOrderNo"))), order);
    EXPECT_EQ(framework::asForm(tasks)->Caption(), "Warehouse Tasks (SO)");
    EXPECT_EQ(scalar("SELECT operator FROM wo_stock_movement WHERE wo_no = ?1", {worksOrder}), "ADMIN");

    // Confirm ALL there: the picks are confirmed, the instance closes itself, the order is picked.
    QPointer<QWidget> alive = tasks;
    ui().clear();
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbNo);
    clickButton(tasks, "cmdConfirmALL");
    settle();
    EXPECT_TRUE(alive.isNull() || framework::asForm(tasks)->Unloaded()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = ?1", {order}), "PICKED");

    // ---- the delivery order: back on the entry screen, which reads the order again ----
    main->mdiArea()->setActiveSubWindow(screen->subWindow());
    settle();
    EXPECT_EQ(screen->txtStatus->Text(), "PICKED");
    ASSERT_TRUE(screen->cmdDO->isEnabled());
    clickButton(screen, "cmdDO");
    const QString delivery = scalar("SELECT do_no FROM sales_order WHERE sales_order = ?1", {order});
    EXPECT_TRUE(delivery.startsWith("DO")) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(controls::tag(screen->cmdInvoice), delivery);
    EXPECT_TRUE(screen->cmdInvoice->isVisibleTo(screen)) << "DO with Price follows the delivery order";
    ASSERT_TRUE(g_oReport);
    EXPECT_EQ(g_oReport->reportName(), "DeliveryOrder.rpt");
    EXPECT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window())) << "previewed, not printed";
    EXPECT_EQ(scalar("SELECT SUM(qty) FROM delivery_order_line WHERE delivery_order = ?1", {delivery}).toDouble(), 100 + free);
    EXPECT_EQ(screen->txtDeliveryOrder->Text(), delivery);
}

TORVEKA_ON_BOTH_ENGINES(SalesOrderE2E);

} // namespace
