// Despatch end to end on the demo installation, driven as a user drives it: two picked
// orders of DEMO gathered on a trip on the despatch screen (client typed, Tab, a click and
// a double click on each order), the pallets saved with F8, one copy of every document of
// the load typed into its box and printed with F10 (print-outs become PDF files, counted
// and read by document); then one delivery order confirmed delivered with its date and
// recipient on the confirmation screen; then the demo's two released orders marked on the
// sales-order console and started as a job, found again by their day option; then a
// put-away task sent to another location on the task console.

#include "controls/Controls.h"
#include "delivery/frmDeliveryConfirm.h"
#include "delivery/frmDeliveryOrder.h"
#include "delivery/frmManage.h"
#include "framework/Globals.h"
#include "framework/Screen.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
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
        platform::setUserFilesFolder(work.path());
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_oLogin->m_dataPath = work.path();
        // A printer the system does not have: print-outs become PDF files.
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{{"Office Laser", "", ""}});
        runner = reports::createReportRunner();
        // The demo's two picked orders (SO00000201, SO00000202) wait for their trip; its two
        // released orders (SO00000103, SO00000104) wait for their picks.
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
    EXPECT_TRUE(trip.startsWith(QLatin1String("TR"))) << "a trip reads as one: " << trip.toStdString();
    doubleClickRow(orders, second);
    EXPECT_EQ(orders->TextMatrix(first, 0), "Y");
    EXPECT_EQ(orders->TextMatrix(second, 0), "Y");
    EXPECT_EQ(text(despatch, "txtNumSO"), "2");
    EXPECT_EQ(despatch->loadRef(), trip) << "one trip for both orders";

    ui().clear();
    press(despatch, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().contains("Pallets updated.")) << ui().prompts().join(u'|').toStdString();

    // One copy of each document of the load, typed over what the boxes hold (the client's
    // default of two delivery orders among them).
    EXPECT_EQ(text(despatch, "txtCopy(2)"), "2");
    for (const char* box : {"txtCopy(2)", "txtCopy(3)", "txtCopy(4)", "txtCopy(5)", "txtCopy(6)"}) {
        typeOver(despatch, box, QStringLiteral("1"));
        EXPECT_EQ(text(despatch, box), "1") << box;
    }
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
    // What went to the printer, by document: one of each per delivery order, one per load.
    const QDir printouts(QDir(work.path()).filePath(QStringLiteral("Printouts")));
    const auto printed = [&printouts](const char* title) {
        return printouts.entryList({QString::fromLatin1(title) + QStringLiteral("_*.pdf")}, QDir::Files);
    };
    const QString all = printouts.entryList(QDir::Files).join(u' ');
    EXPECT_EQ(printed("Delivery Order").size(), 2) << all.toStdString();
    EXPECT_EQ(printed("Invoice").size(), 2) << all.toStdString() << ui().prompts().join(u'|').toStdString();
    for (const char* load : {"Load Manifest", "Carrier Order", "Load Summary"})
        EXPECT_EQ(printed(load).size(), 1) << load << " " << all.toStdString();
    EXPECT_FALSE(ui().prompts().join(u'|').contains("Crystal")) << ui().prompts().join(u'|').toStdString();
    // A delivery order shows the goods it carries and where they go.
    QString deliveryOrders;
    for (const QString& file : printed("Delivery Order"))
        deliveryOrders += printoutText(printouts.filePath(file));
    EXPECT_TRUE(deliveryOrders.contains("ITEM003")) << deliveryOrders.toStdString();
    EXPECT_TRUE(deliveryOrders.contains("ITEM004")) << deliveryOrders.toStdString();
    // SO00000201 goes to the customer's own address, SO00000202 to the branch its order chose,
    // with the branch's contact and phone.
    for (const char* shown : {"3 Jalan Pasar", "18 Jalan Plumbum 7/102", "Shah Alam", "Farid", "+60 3 5511 2233"})
        EXPECT_TRUE(deliveryOrders.contains(QLatin1String(shown))) << shown;
    EXPECT_TRUE(printoutText(printouts.filePath(printed("Invoice").value(0))).contains("ITEM00"));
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
    const QString two = grid->TextMatrix(2, 0);

    // The last clicked order's lines in place of the list, and the list back.
    clickButton(console, "cmdDetail");
    auto* lines = c<FlexGrid>(console, "grdDetail");
    ASSERT_GE(lines->Rows(), 2) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(lines->TextMatrix(1, 2), two);
    clickButton(console, "cmdDetail");
    EXPECT_TRUE(grid->isVisible());

    // Only the two selected orders listed, then every order again.
    clickButton(console, "cmdListSelect");
    int shown = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        shown += grid->RowHeight(r) > 0 ? 1 : 0;
    EXPECT_EQ(shown, 2);
    clickButton(console, "cmdListSelect");
    EXPECT_EQ(c<CommandButton>(console, "cmdListSelect")->Caption(), "List Selected");

    // Both re-prioritised; the list reloads, so the two are marked again.
    typeInto(console, "txtPriority", QStringLiteral("3"));
    clickButton(console, "cmdPriority");
    for (const QString& order : {one, two})
        EXPECT_EQ(scalar("SELECT priority FROM sales_order WHERE client = 'DEMO' AND sales_order = ?1", {order}), "3")
            << ui().prompts().join(u'|').toStdString();
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == one || grid->TextMatrix(r, 0) == two)
            clickRow(grid, r);
    ASSERT_EQ(c<Label>(console, "lblOrderSelected")->Caption(), "2");
    ui().clear();
    ui().queueAnswer(platform::vbYes); // Start Job for Selected Orders?
    clickButton(console, "cmdStart");
    bool reported = false;
    for (const QString& p : ui().prompts())
        reported = reported || p.contains("Orders processed with following results:");
    EXPECT_TRUE(reported) << ui().prompts().join(u'|').toStdString();
    for (const QString& order : {one, two})
        EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE client = 'DEMO' AND sales_order = ?1", {order}),
                  "PICKING")
            << order.toStdString() << " " << ui().prompts().join(u'|').toStdString();
    EXPECT_FALSE(ui().prompts().join(u'|').contains("FAILED")) << ui().prompts().join(u'|').toStdString();

    // The orders being picked, by their day option: no job to start on them any more.
    answerLookUp(QStringLiteral("PICKING"));
    dropDown(console, "cboDayOption");
    EXPECT_EQ(text(console, "cboDayOption"), "PICKING");
    QStringList picking;
    for (int r = 1; r < grid->Rows(); ++r)
        picking << grid->TextMatrix(r, 0);
    EXPECT_TRUE(picking.contains(one) && picking.contains(two)) << picking.join(u',').toStdString();
    EXPECT_FALSE(c<QWidget>(console, "cmdStart")->isEnabled());

    // ---- the task console: a put-away task sent to another free location ----
    framework::asForm(console)->Unload(); // the user closes the sales-order console first
    settle();
    auto* tasks = qobject_cast<delivery::frmManage*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuManageWO"), QStringLiteral("frmManage")));
    ASSERT_TRUE(tasks);
    EXPECT_EQ(tasks->mode(), "MNGWO");
    auto* taskGrid = c<FlexGrid>(tasks, "Grid");
    const int putAway = rowOf(taskGrid, 0, QStringLiteral("WO00000002-1"));
    ASSERT_GT(putAway, 0) << "the demo's put-away task is listed";
    clickRow(taskGrid, putAway);
    EXPECT_EQ(c<Label>(tasks, "lblLocation")->Caption(), "WO00000002-1 Location To");
    const QString free = scalar("SELECT l.location FROM location l WHERE l.warehouse = 'WH01' AND l.status = 'AVAIL'"
                                " AND l.pick_face <> 'Y' AND l.location LIKE 'B-%' AND NOT EXISTS (SELECT 1 FROM stock s"
                                " WHERE s.warehouse = l.warehouse AND s.location = l.location AND s.qty > 0)"
                                " ORDER BY l.location");
    ASSERT_FALSE(free.isEmpty());
    answerLookUp(free);
    dropDown(tasks, "cboLocation");
    EXPECT_EQ(text(tasks, "cboLocation"), free);
    clickButton(tasks, "cmdLocation");
    EXPECT_EQ(scalar("SELECT location_to FROM wo_task WHERE wo_no = 'WO00000002' AND task_no = 1"), free)
        << ui().prompts().join(u'|').toStdString();
    const int listed = rowOf(taskGrid, 0, QStringLiteral("WO00000002-1"));
    ASSERT_GT(listed, 0);
    EXPECT_EQ(taskGrid->TextMatrix(listed, 6), free) << "the list reloads with the new location";
}

TORVEKA_ON_BOTH_ENGINES(DespatchE2E);

} // namespace
