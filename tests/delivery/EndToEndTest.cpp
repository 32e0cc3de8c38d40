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
#include "delivery/frmDeliveryManage.h"
#include "delivery/frmDeliveryOrder.h"
#include "delivery/frmManage.h"
#include "delivery/frmQueryDelivery.h"
#include "framework/Config.h"
#include "tests/support/SmtpSink.h"
#include "framework/Globals.h"
#include "framework/Screen.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportWindow.h"
#include "lookups/frmFileAttachment.h"
#include "lookups/frmPopupDate2.h"
#include "shell/frmPostIt.h"
#include "reports/ReportClass.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/ServerCalls.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>

// Both registration functions are declared here by hand, so a changed parameter list on their side
// shows up when the program is linked, not when this file is compiled.
void torveka_register_delivery();
void torveka_register_sales_orders();

namespace {

using namespace controls;
using testsupport::settle;

// Fixture for despatch tests that run against a demo installation. SetUp starts the program, sets
// the global client, warehouse and pallet suffix the screens work with, and points files and
// printing at a temporary folder and a made-up printer. The tests then drive real screens and read
// the outcome from the database through scalar, so a check doesn't depend on what a screen claims.
// TearDown undoes the process-wide printer list.
class DespatchE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        // A skip or a fatal assertion inside startProgram leaves only that helper, not SetUp.
        // Without this check the lines below would go on with a program that never started.
        if (IsSkipped() || HasFatalFailure())
            return;
        torveka_register_delivery();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        // The stored form of a pallet number is the shown number plus this suffix: the stock row
        // P2010000020 is pallet P201000002 followed by 0. The length has to match the suffix text,
        // and the repacking test appends the same global before it searches the order lines.
        g_sPalletSuffix = QStringLiteral("0");
        g_nPalletSuffixLen = 1;
        // The folder is checked before anything is pointed at it, as an invalid temporary folder
        // would send user files and data to a path that doesn't exist.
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
        // GoogleTest calls TearDown even after SetUp was skipped or failed, so the report object
        // may not exist yet and its window may not be a report window. Both are tested before the
        // window is destroyed.
        if (g_oReport && platform::report::isReportWindow(g_oReport->Report_Window()))
            platform::report::destroyReportWindow(g_oReport->Report_Window());
        // The base class is torn down while the report runner still exists; the runner goes only
        // afterwards. Resetting it is harmless when SetUp returned before creating it.
        DemoWalkTest::TearDown();
        runner.reset();
        // The printer list is not part of the fixture object, so it has to be withdrawn explicitly
        // or the made-up printer would stay in force for the next test.
        platform::report::setInstalledPrintersForTests(std::nullopt);
    }

    QString scalar(const char* sql, const QVariantList& binds = {})
    {
        return installation_->scalar(QByteArray(sql), binds).toString();
    }
    // Finds the first row whose cell matches the value exactly, starting at 1 because row 0 holds
    // the headings. A miss gives -1, so callers assert that the result is greater than 0 before
    // they click on it. A row number holds only until the grid reloads.
    int rowOf(FlexGrid* grid, int column, const QString& value)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, column) == value)
                return r;
        return -1;
    }
    // Sends a single click and then a double click to the first column that isn't fixed. The
    // cell's rectangle is in viewport coordinates, so the events go to the viewport and not to the
    // grid itself. Nothing is scrolled here: the row has to be in view already.
    void doubleClickRow(FlexGrid* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->FixedCols()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    // The despatch screen from its menu node, the client typed and left with Tab.
    delivery::frmDeliveryOrder* openDespatchForDemo()
    {
        // The cast gives null both when no screen opened and when a different one did, and the
        // null is passed on so that the calling test can stop with its own assertion.
        auto* despatch = qobject_cast<delivery::frmDeliveryOrder*>(openOption(
            QStringLiteral("mnuOperations"), QStringLiteral("mnuOutgoing"), QStringLiteral("frmDeliveryOrder")));
        if (!despatch)
            return nullptr;
        // The box is emptied first so that the typed text doesn't mix with a client already shown
        // there. The name goes in as lower-case demo while the records hold DEMO, so the orders
        // found later also show that the case of the entry doesn't matter.
        c<ComboBox>(despatch, "cboClient")->setText(QString());
        typeInto(despatch, "cboClient", QStringLiteral("demo"));
        press(despatch, Qt::Key_Tab);
        return despatch;
    }

    // Declared before the runner and therefore destroyed after it, since members go in reverse
    // order. The folder and all that was written to it are deleted at that point.
    QTemporaryDir work;
    // Owned by the fixture from SetUp to TearDown.
    std::unique_ptr<ReportClass> runner;
};

// The sections build on one another in one database: despatching creates the delivery order that
// the confirmation section looks up by trip number. ASSERT guards what later steps need in order
// to run at all, such as a screen or a row; EXPECT records a wrong result and lets the walk go on.
TEST_P(DespatchE2E, ATripIsDespatchedConfirmedAndOrdersAreStarted)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // ---- despatch: two picked orders on one trip ----
    auto* despatch = openDespatchForDemo();
    ASSERT_TRUE(despatch);
    auto* orders = c<FlexGrid>(despatch, "grdSO");
    const int first = rowOf(orders, 2, QStringLiteral("SO00000201"));
    const int second = rowOf(orders, 2, QStringLiteral("SO00000202"));
    ASSERT_GT(first, 0) << ui().prompts().join(u'|').toStdString();
    ASSERT_GT(second, 0);
    doubleClickRow(orders, first);
    // Read after the first double click, which is what opens the trip. The same number is compared
    // again after the second order, as a second order that opened a trip of its own would still be
    // marked Y.
    const QString trip = despatch->loadRef();
    EXPECT_TRUE(trip.startsWith(QLatin1String("TR"))) << "a trip reads as one: " << trip.toStdString();
    doubleClickRow(orders, second);
    EXPECT_EQ(orders->TextMatrix(first, 0), "Y");
    EXPECT_EQ(orders->TextMatrix(second, 0), "Y");
    EXPECT_EQ(text(despatch, "txtNumSO"), "2");
    EXPECT_EQ(despatch->loadRef(), trip) << "one trip for both orders";

    // Prompts pile up until they are cleared. Clearing just before the key means that the check
    // below sees only what F8 caused.
    ui().clear();
    press(despatch, Qt::Key_F8);
    // The prompts are a list of strings, so this looks for a prompt that is exactly this text.
    // Where a test needs only part of a prompt, it joins the list first and searches the joined
    // text.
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
    // One row per sales order is expected on the trip, hence 2. Requiring an invoice number in the
    // same count shows that invoicing took place for both orders, not just the change of status.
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
    const QDir printouts(platform::report::printOutFolder());
    // Finds print-outs by the title at the start of the file name, for example Invoice_ followed
    // by anything and .pdf. It returns bare names, so readers have to add the folder with
    // filePath. With one copy per box, two orders on one load give 2 delivery orders, 2 invoices
    // and 1 of each of the three load documents: seven files under these titles.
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
    // The text of both delivery orders is joined because the goods and addresses are spread over
    // the two files, and no assumption is made about which file belongs to which order.
    for (const QString& file : printed("Delivery Order"))
        deliveryOrders += printoutText(printouts.filePath(file));
    EXPECT_TRUE(deliveryOrders.contains("ITEM003")) << deliveryOrders.toStdString();
    EXPECT_TRUE(deliveryOrders.contains("ITEM004")) << deliveryOrders.toStdString();
    // SO00000201 goes to the customer's own address, SO00000202 to the branch its order chose,
    // with the branch's contact and phone.
    for (const char* shown : {"3 Jalan Pasar", "18 Jalan Plumbum 7/102", "Shah Alam", "Farid", "+60 3 5511 2233"})
        EXPECT_TRUE(deliveryOrders.contains(QLatin1String(shown))) << shown;
    // The load's own documents say the same of where each goes.
    const QString manifest = printoutText(printouts.filePath(printed("Load Manifest").value(0)));
    for (const char* shown : {"3 Jalan Pasar", "18 Jalan Plumbum 7/102", "Shah Alam", "Farid", "+60 3 5511 2233"})
        EXPECT_TRUE(manifest.contains(QLatin1String(shown))) << shown << "\n" << manifest.toStdString();
    // value(0) gives an empty name when nothing was printed, where at(0) would stop the whole run.
    // The checks below then fail with their messages.
    const QString summary = printoutText(printouts.filePath(printed("Load Summary").value(0)));
    for (const char* shown : {"Kedai Runcit Maju Shah Alam", "Shah Alam"})
        EXPECT_TRUE(summary.contains(QLatin1String(shown))) << shown << "\n" << summary.toStdString();
    // The shared beginning of the item codes is enough here, as the first invoice in the folder
    // may belong to either order.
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
    // The delivery order's number was given out during the despatch run, so the test can't know it
    // beforehand. It was read back by trip and sales order, and is now looked up in the first
    // column of the list.
    const int row = rowOf(list, 0, delivery);
    ASSERT_GT(row, 0) << delivery.toStdString();
    clickRow(list, row);
    EXPECT_EQ(c<ComboBox>(confirm, "cboDO")->Text(), delivery);
    // The answer to a modal window has to be queued before the click that opens it, because that
    // click doesn't return until the window has closed. The handler picks no day itself; it
    // accepts the date the popup opens with.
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
    // Saving has to reach two tables: the status on the delivery order itself and the recipient in
    // the confirmation record, whose order_no holds the delivery order number here, not the sales
    // order's.
    EXPECT_EQ(scalar("SELECT status FROM delivery_order WHERE delivery_order = ?1", {delivery}), "DELIVERED")
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT recipient FROM delivery_confirmation WHERE order_no = ?1", {delivery}), "Siti")
        << ui().prompts().join(u'|').toStdString();

    // ---- the sales-order console: two released orders started ----
    auto* console = qobject_cast<delivery::frmManage*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuManageSO"), QStringLiteral("frmManage")));
    ASSERT_TRUE(console);
    // One form class serves several menu nodes, so the cast alone doesn't prove that the right
    // console opened. The mode does: MNGSO for sales orders, MNGWO for tasks and MNGINVP for
    // invoice payments.
    EXPECT_EQ(console->mode(), "MNGSO");
    auto* grid = c<FlexGrid>(console, "Grid");
    // The heading and two orders make three rows, the least this section can work with.
    ASSERT_GE(grid->Rows(), 3) << "the demo's released orders are listed";
    clickRow(grid, 1);
    clickRow(grid, 2);
    EXPECT_EQ(c<Label>(console, "lblOrderSelected")->Caption(), "2");
    // The order numbers are kept instead of the row numbers, because changing the priority reloads
    // the list and drops the marks.
    const QString one = grid->TextMatrix(1, 0);
    const QString two = grid->TextMatrix(2, 0);

    // The last clicked order's lines in place of the list, and the list back.
    clickButton(console, "cmdDetail");
    auto* lines = c<FlexGrid>(console, "grdDetail");
    ASSERT_GE(lines->Rows(), 2) << ui().prompts().join(u'|').toStdString();
    // The second order was clicked last, so the detail grid has to show its lines and not those of
    // the first.
    EXPECT_EQ(lines->TextMatrix(1, 2), two);
    clickButton(console, "cmdDetail");
    EXPECT_TRUE(grid->isVisible());

    // Only the two selected orders listed, then every order again.
    clickButton(console, "cmdListSelect");
    // Rows left out of the list stay in the grid with a height of 0, so Rows() would still count
    // them. Only rows with some height are counted as shown.
    int shown = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        shown += grid->RowHeight(r) > 0 ? 1 : 0;
    EXPECT_EQ(shown, 2);
    clickButton(console, "cmdListSelect");
    // The button switches between two states, and its caption is back to the starting text once
    // the full list has returned.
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
    // Starting a job changes the orders for good, so the test stops here unless exactly the two
    // intended orders are marked again.
    ASSERT_EQ(c<Label>(console, "lblOrderSelected")->Caption(), "2");
    ui().clear();
    ui().queueAnswer(platform::vbYes); // Start Job for Selected Orders?
    clickButton(console, "cmdStart");
    bool reported = false;
    // The results follow the heading inside the same prompt, so each prompt is searched for the
    // heading instead of being compared whole.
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
    // Opening the drop-down brings up a look-up window, for which the answer was prepared
    // beforehand. Preparing it afterwards would be too late, as the window is waited for inside
    // this call.
    dropDown(console, "cboDayOption");
    EXPECT_EQ(text(console, "cboDayOption"), "PICKING");
    QStringList picking;
    for (int r = 1; r < grid->Rows(); ++r)
        picking << grid->TextMatrix(r, 0);
    EXPECT_TRUE(picking.contains(one) && picking.contains(two)) << picking.join(u',').toStdString();
    EXPECT_FALSE(c<QWidget>(console, "cmdStart")->isEnabled());

    // ---- the task console: a put-away task sent to another free location ----
    framework::asForm(console)->Unload(); // the user closes the sales-order console first
    // Pending events are worked off before the same form is opened again in another mode. The
    // console and the pointers to its controls must not be used from here on.
    settle();
    auto* tasks = qobject_cast<delivery::frmManage*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuManageWO"), QStringLiteral("frmManage")));
    ASSERT_TRUE(tasks);
    EXPECT_EQ(tasks->mode(), "MNGWO");
    auto* taskGrid = c<FlexGrid>(tasks, "Grid");
    // The list shows a task as its work order number, a dash and the task number: WO00000002-1 is
    // the row with wo_no WO00000002 and task_no 1, as the query further down addresses it.
    const int putAway = rowOf(taskGrid, 0, QStringLiteral("WO00000002-1"));
    ASSERT_GT(putAway, 0) << "the demo's put-away task is listed";
    clickRow(taskGrid, putAway);
    EXPECT_EQ(c<Label>(tasks, "lblLocation")->Caption(), "WO00000002-1 Location To");
    // Picks a location that can take the goods: available, not a pick face, and without stock. A
    // stock row with quantity 0 doesn't make a location occupied. The sort order makes the choice
    // repeatable, as only the first value is used.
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
    // The row is searched for again because the update reloads the list, and the earlier row
    // number may no longer fit.
    const int listed = rowOf(taskGrid, 0, QStringLiteral("WO00000002-1"));
    ASSERT_GT(listed, 0);
    EXPECT_EQ(taskGrid->TextMatrix(listed, 6), free) << "the list reloads with the new location";
}

// The cheque posting offers the banks the client's company keeps an account at, where the
// deposit is taken; the BANK list's other codes (the payers' banks) are not offered.
TEST_P(DespatchE2E, TheChequePostingOffersOnlyBanksTheCompanyHoldsAccountsAt)
{
    auto* invoices = qobject_cast<delivery::frmManage*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuManageInvoice"), QStringLiteral("frmManage")));
    ASSERT_TRUE(invoices);
    auto* banks = c<ComboBox>(invoices, "cboBank");
    QStringList offered;
    for (int i = 0; i < banks->ListCount(); ++i)
        offered << banks->itemText(i);
    // Sorting takes the order of the entries out of the comparison. The whole list is still
    // compared, so an extra or repeated bank fails as surely as one that is left out.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"CIMB", "MBB"}));
    EXPECT_EQ(text(invoices, "cboBank"), "") << "the clerk chooses the bank";
}

// The console's other modes on the demo: one cheque pays two of CUST01's invoices, marked
// messages are deleted and the message report printed, an archived order is found and
// resubmitted; on the confirmation screen an order's services are billed, a proof of
// delivery filed and a note added.
TEST_P(DespatchE2E, AChequeMessagesAnArchivedOrderAndAnOrdersServices)
{
    // ---- invoice payments: one cheque, two invoices ----
    auto* invoices = qobject_cast<delivery::frmManage*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuManageInvoice"), QStringLiteral("frmManage")));
    ASSERT_TRUE(invoices);
    EXPECT_EQ(invoices->mode(), "MNGINVP");
    auto* grid = c<FlexGrid>(invoices, "Grid");
    const int first = rowOf(grid, 0, QStringLiteral("INV9000001"));
    const int second = rowOf(grid, 0, QStringLiteral("INV9000002"));
    ASSERT_GT(first, 0) << ui().prompts().join(u'|').toStdString();
    ASSERT_GT(second, 0);
    // The cheque of 1500.50 typed below covers this 1000.25 and leaves 500.25 for the second
    // invoice.
    EXPECT_EQ(grid->TextMatrix(first, 11), "1000.25");
    // The payment first, as the cheque in hand says; then the invoices it pays.
    auto* banks = c<ComboBox>(invoices, "cboBank");
    banks->setFocus();
    // The bank is chosen as with the keyboard: typing C in the list moves to the entry that starts
    // with it, CIMB.
    QTest::keyClick(banks, Qt::Key_C);
    settle();
    ASSERT_EQ(text(invoices, "cboBank"), "CIMB") << "a bank the client's company keeps an account at";
    const QString bank = text(invoices, "cboBank");
    typeInto(invoices, "txtCheckNo", QStringLiteral("445566"));
    typeInto(invoices, "txtAmount", QStringLiteral("1500.50"));
    clickRow(grid, first);
    EXPECT_EQ(c<Label>(invoices, "lblOrderSelected")->Caption(), "1");
    clickRow(grid, second);
    EXPECT_EQ(c<Label>(invoices, "lblOrderSelected")->Caption(), "2");
    EXPECT_EQ(text(invoices, "txtCustomer"), "CUST01");
    ui().clear();
    clickButton(invoices, "cmdPostPayment");
    // The complete list of prompts is compared, so a second message, a failed invoice or a changed
    // order of the two numbers would each show up here.
    EXPECT_EQ(ui().prompts(), QStringList{"Invoices posted \n\nSucceeded:  INV9000001 INV9000002\n\n"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM invoice_payment WHERE invoice_no IN ('INV9000001', 'INV9000002')"
                     " AND status = 'PAID' AND cheque_no = '445566'"),
              "2");
    // The bank transaction is found by a reference made of the bank code and the cheque number,
    // here CIMB445566. It carries the amount of the whole cheque, not one amount per invoice.
    EXPECT_EQ(scalar("SELECT cheque_amount FROM acc_bank_transaction WHERE payment_ref = ?1", {bank + "445566"}).toDouble(),
              1500.5);
    framework::asForm(invoices)->Unload();
    settle();

    // ---- the message centre: two marked alerts deleted, the report printed ----
    // ADMIN's own alerts here, the demo's messages aside.
    ASSERT_TRUE(installation_->exec("DELETE FROM msg_center WHERE user_id = 'ADMIN'"));
    // Three alerts and one note: the note is there so that the row count on the ALERT tab also
    // proves that other message types are kept out.
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO msg_center (user_id, msg_type, msg_text, msg_date, read_flag) VALUES"
        " ('ADMIN', 'ALERT', 'Sales order SO00000201 is due today.', '2026-03-02 08:00:00', 'N'),"
        " ('ADMIN', 'ALERT', 'Stock of ITEM003 is below its reorder level.', '2026-03-02 08:30:00', 'N'),"
        " ('ADMIN', 'ALERT', 'Receipt RC00000002 waits for put-away.', '2026-03-02 09:00:00', 'N'),"
        " ('ADMIN', 'NOTE', 'Stock count of zone A on Friday.', '2026-03-02 09:10:00', 'Y')"));
    auto* messages = qobject_cast<delivery::frmManage*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuMsgCenter"), QStringLiteral("frmManage")));
    ASSERT_TRUE(messages);
    clickTab(messages, "tabService", "ALERT");
    auto* list = c<FlexGrid>(messages, "Grid");
    ASSERT_EQ(list->Rows(), 4) << "ADMIN's three alerts";
    // The middle row is remembered before rows 1 and 3 are deleted, and has to move up to row 1
    // afterwards. By time this is the 08:30 message about ITEM003 whether the list runs forwards
    // or backwards, which is why the printed report is searched for that item.
    const QString kept = list->TextMatrix(2, 1);
    clickRow(list, 1);
    clickRow(list, 3);
    ui().clear();
    press(messages, Qt::Key_F9);
    EXPECT_TRUE(ui().prompts().isEmpty()) << "marked messages go without a question";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM msg_center WHERE user_id = 'ADMIN' AND msg_type = 'ALERT'"), "1");
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, 1), kept);
    press(messages, Qt::Key_F10);
    const QDir printouts(platform::report::printOutFolder());
    const QStringList reports = printouts.entryList({QStringLiteral("Message Centre_*.pdf")}, QDir::Files);
    ASSERT_EQ(reports.size(), 1) << printouts.entryList(QDir::Files).join(u' ').toStdString()
                                 << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(printoutText(printouts.filePath(reports.first())).contains("Stock of ITEM003"));
    framework::asForm(messages)->Unload();
    settle();

    // ---- the interface archive: an order found by reference and resubmitted ----
    auto* archive = qobject_cast<delivery::frmManage*>(
        openOption(QStringLiteral("mnuInterfaces"), QStringLiteral("mnuQryIfArchive"), QStringLiteral("frmManage")));
    ASSERT_TRUE(archive);
    answerLookUp(QStringLiteral("SO00000108"));
    clickButton(archive, "cmdQuertMethod(0)");
    auto* records = c<FlexGrid>(archive, "Grid");
    // The heading and a single record, so the look-up narrowed the archive down to the one order.
    ASSERT_EQ(records->Rows(), 2) << ui().prompts().join(u'|').toStdString();
    ui().clear();
    clickButton(archive, "cmdResubmitOrder");
    EXPECT_TRUE(ui().prompts().join(u'|').contains("Order SO00000108 resubmitted")) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT status FROM interface_queue WHERE key1 = 'SO00000108'"), "PENDING");
    framework::asForm(archive)->Unload();
    settle();

    // ---- the confirmation screen: the order's services ----
    auto* confirm = qobject_cast<delivery::frmDeliveryConfirm*>(openOption(
        QStringLiteral("mnuOperations"), QStringLiteral("mnuDlvyConfirmation"), QStringLiteral("frmDeliveryConfirm")));
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(c<QWidget>(confirm, "cmdDebitNote")->isEnabled()) << "no header loaded yet";
    answerLookUp(QStringLiteral("DO00000101"));
    dropDown(confirm, "cboDO");
    // Choosing the delivery order fills in the sales order it was made for. Services, attachments
    // and notes are then all filed under that sales order number, as the queries below show.
    ASSERT_EQ(text(confirm, "cboSalesOrder"), "SO00000107") << ui().prompts().join(u'|').toStdString();
    ASSERT_TRUE(c<QWidget>(confirm, "cmdDebitNote")->isEnabled()) << ui().prompts().join(u'|').toStdString();
    ui().clear();
    clickButton(confirm, "cmdDebitNote");
    EXPECT_TRUE(ui().prompts().join(u'|').contains("Order SO00000107: 1 service(s) billed"))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT status FROM value_add_service WHERE reference = 'SO00000107'"), "BILLED");

    const QString proof = QDir(work.path()).filePath(QStringLiteral("SO00000107 signed POD.txt"));
    QFile file(proof);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Signed by Siti\n");
    // Closing the file writes out its contents before the attachment window gets to read it.
    file.close();
    // The name is queued for the file chooser that opens from within the attachment window, so it
    // has to be in place before that window's handler runs.
    ui().queueFileName(proof);
    ui().queueModal([this](QWidget* w) {
        auto* d = qobject_cast<lookups::frmFileAttachment*>(w);
        EXPECT_NE(d, nullptr);
        // The ASSERT macros return without a value and can't be used in a handler that returns
        // int. A failed check is followed by a plain return instead, so that the null pointer is
        // not used.
        if (!d)
            return 0;
        d->cboAttachmentFile()->showPopup();
        settle();
        QTest::mouseClick(d->txtRemark()->editor(), Qt::LeftButton);
        QTest::keyClicks(d->txtRemark()->editor(), QStringLiteral("Signed delivery order"));
        clickButton(d, "cmdUpdate");
        return 0;
    });
    clickButton(confirm, "cmdFileAttachment");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM file_attachment WHERE doc_type = 'SALESORDER-POD' AND doc_id = 'SO00000107'"),
              "1")
        << ui().prompts().join(u'|').toStdString();

    // Same pattern as for the attachment, with a reason ticked first: the space bar ticks the row
    // that has the focus, so the list needs the focus and a current row before the key is sent.
    ui().queueModal([this](QWidget* w) {
        auto* d = qobject_cast<frmPostIt*>(w);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        ListBox* reasons = d->lstReason();
        reasons->setFocus();
        reasons->setCurrentRow(0);
        QTest::keyClick(reasons, Qt::Key_Space);
        QTest::mouseClick(d->txtRemark()->editor(), Qt::LeftButton);
        QTest::keyClicks(d->txtRemark()->editor(), QStringLiteral("Left at the back door"));
        clickButton(d, "cmdOK");
        return 0;
    });
    press(confirm, Qt::Key_F5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM post_it WHERE record_no = 'SO00000107'"), "1")
        << ui().prompts().join(u'|').toStdString();
}

// Four sections, of which the first two share order SO00000201. Repacking splits its ITEM003 line
// and takes ITEM004 off again, so what is then despatched alone is ITEM003 on two pallets. The
// last two use other orders: a delivery order's carrier is amended from sales-order entry, and an
// order is moved to another day on the planning screen.
TEST_P(DespatchE2E, RepackedPicksACopiedOneOrderLoadAmendedDeliveryDataAndPlanning)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // ---- repacking: part of a line onto a new pallet, another line unpicked ----
    auto* despatch = openDespatchForDemo();
    ASSERT_TRUE(despatch);
    auto* orders = c<FlexGrid>(despatch, "grdSO");
    const int first = rowOf(orders, 2, QStringLiteral("SO00000201"));
    ASSERT_GT(first, 0);
    // A single click only selects the order for the repacking tab. Putting it on a trip takes the
    // double click used further down, which has to wait until the repacking is done.
    clickRow(orders, first);
    EXPECT_EQ(text(despatch, "txtSalesOrder"), "SO00000201");
    clickTab(despatch, "tabPage", "REPACK");
    auto* lines = c<FlexGrid>(despatch, "grdSOPicked");
    ASSERT_EQ(lines->Rows(), 3) << ui().prompts().join(u'|').toStdString();
    const int item3 = rowOf(lines, 5, QStringLiteral("ITEM003"));
    ASSERT_GT(item3, 0);
    clickRow(lines, item3);
    EXPECT_EQ(text(despatch, "txtSourcePallet"), "P201000001") << "the pallet as the user sees it";
    clickButton(despatch, "cmdNewPallet");
    // The new pallet's number is read in its shown form, so the stored suffix is added before it
    // is looked up in the order lines.
    const QString pallet = text(despatch, "txtDestPallet");
    EXPECT_FALSE(pallet.isEmpty());
    typeInto(despatch, "cboRepackQty", QStringLiteral("5"));
    ui().clear();
    press(despatch, Qt::Key_F8);
    // Kept in the stored form, as the demo's picks keep theirs.
    EXPECT_EQ(scalar("SELECT qty_picked FROM sales_order_line WHERE sales_order = 'SO00000201' AND pallet = ?1",
                     {pallet + g_sPalletSuffix})
                  .toDouble(),
              5)
        << ui().prompts().join(u'|').toStdString();
    // The heading, what is left of ITEM003, the 5 moved pieces and ITEM004 make four rows.
    EXPECT_EQ(lines->Rows(), 4) << "the moved part is a line of its own";
    // What F8 does depends on the chosen option. With LINE it unpicks the selected line, where a
    // moment ago it moved a quantity to the new pallet.
    clickTab(despatch, "tabPickedOption", "LINE");
    const int item4 = rowOf(lines, 5, QStringLiteral("ITEM004"));
    ASSERT_GT(item4, 0);
    clickRow(lines, item4);
    press(despatch, Qt::Key_F8);
    EXPECT_EQ(scalar("SELECT qty_picked FROM sales_order_line WHERE sales_order = 'SO00000201' AND item_no = 'ITEM004'")
                  .toDouble(),
              0);
    EXPECT_EQ(scalar("SELECT SUM(qty) FROM stock WHERE client = 'DEMO' AND pallet = 'P2010000020'").toDouble(), 6)
        << "the unpicked goods are back in stock on their pallet";
    // The ITEM004 line has left the list, leaving the heading and the two ITEM003 lines.
    EXPECT_EQ(lines->Rows(), 3);

    // ---- a one-order load printed with its copies: filed, recorded and mailed ----
    testsupport::SmtpSink sink;
    // The sink receives the mail on this machine. It has to be running before its port is written
    // to the configuration, and to stay alive until the mails have been read.
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    Update_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QStringLiteral("SMTP server"), QStringLiteral("127.0.0.1"));
    Update_Config(QStringLiteral("EMAIL_SMTP_PORT"), QStringLiteral("SMTP port"), QString::number(sink.port()));
    installation_->exec("UPDATE client_parameter SET param_value = 'Y' WHERE client = 'DEMO'"
                        " AND param_group = 'EMAIL_PARAMETER' AND param_code = 'EMAIL_ENABLED'");
    installation_->exec("UPDATE customer SET email = 'buyer@example.com' WHERE client = 'DEMO' AND customer = 'CUST01'");
    clickTab(despatch, "tabPage", "SOLIST");
    const int again = rowOf(orders, 2, QStringLiteral("SO00000201"));
    ASSERT_GT(again, 0);
    doubleClickRow(orders, again);
    EXPECT_EQ(text(despatch, "txtNumSO"), "1");
    // Only the first two boxes ask for a copy and the rest are set to 0, so exactly a PL and a DO
    // file are expected for the one order.
    for (const char* box : {"txtCopy(1)", "txtCopy(2)"})
        typeOver(despatch, box, QStringLiteral("1"));
    for (const char* box : {"txtCopy(3)", "txtCopy(4)", "txtCopy(5)", "txtCopy(6)"})
        typeOver(despatch, box, QStringLiteral("0"));
    ui().clear();
    press(despatch, Qt::Key_F10);
    const QString pdfFolder = QDir(work.path()).filePath(QStringLiteral("PDF"));
    // Sorting by name puts DO before PL whatever order they were made in. The mail keeps its own
    // order, PL first, so the two expected lists differ on purpose.
    const QStringList copies = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    EXPECT_EQ(copies, (QStringList{"SO00000201_DO.pdf", "SO00000201_PL.pdf"})) << ui().prompts().join(u'|').toStdString();
    const QString recorded = scalar("SELECT ext_doc_attach FROM sales_order WHERE sales_order = 'SO00000201'");
    // The paths are stored in one field with semicolons between them. Two files give two parts; a
    // trailing semicolon would give a third, empty one and fail.
    EXPECT_EQ(recorded.split(u';').size(), 2) << recorded.toStdString();
    EXPECT_TRUE(recorded.startsWith(pdfFolder)) << recorded.toStdString();
    EXPECT_TRUE(printoutText(QDir(pdfFolder).filePath(QStringLiteral("SO00000201_PL.pdf"))).contains("ITEM003"));
    // The delivery run's own advice goes first, without files; the copies' advice last.
    const QList<testsupport::ReceivedMail> mails = sink.mails();
    // Stops the test on any other number, as the lines below read both mails by position.
    ASSERT_EQ(mails.size(), 2) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(mails.at(0).attachments.isEmpty());
    EXPECT_EQ(mails.at(1).recipients, QStringList{"buyer@example.com"});
    QStringList attached;
    for (const auto& a : mails.at(1).attachments)
        attached << a.fileName;
    EXPECT_EQ(attached, (QStringList{"SO00000201_PL.pdf", "SO00000201_DO.pdf"}));

    // ---- Delivery Data from sales-order entry: the carrier amended after approval ----
    addSupervisor(work.path());
    // SetUp registers only the delivery screens, and this is the one test that opens sales-order
    // entry as well.
    torveka_register_sales_orders();
    QWidget* entry = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuEditSO"), QStringLiteral("frmSOEntry"));
    ASSERT_TRUE(entry);
    typeInto(entry, "cboOrder", QStringLiteral("SO00000211"));
    press(entry, Qt::Key_F7);
    ASSERT_TRUE(c<QWidget>(entry, "cmdDeliveryData")->isVisible()) << "a closed order's delivery data";
    // The window opens on the first delivery order, A. Row 2 is B, the one to change. The
    // supervisor's approval is prepared before the update button is clicked, since it is asked for
    // during that click.
    ui().queueModal([this](QWidget* window) {
        settle();
        EXPECT_EQ(text(window, "txtDeliveryOrder"), "DO00000211A");
        EXPECT_EQ(text(window, "txtCarrier"), "DHL");
        auto* grid = c<FlexGrid>(window, "Grid");
        clickRow(grid, 2);
        EXPECT_EQ(text(window, "txtDeliveryOrder"), "DO00000211B");
        typeOver(window, "txtCarrier", QStringLiteral("FEDEX"));
        approveBySupervisor();
        clickButton(window, "cmdUpdate");
        EXPECT_EQ(text(window, "txtCarrier"), "FEDEX");
        return 0;
    });
    clickButton(entry, "cmdDeliveryData");
    EXPECT_EQ(scalar("SELECT carrier FROM delivery_order WHERE delivery_order = 'DO00000211B'"), "FEDEX")
        << ui().prompts().join(u'|').toStdString();
    // The window showed DHL for A although A's own carrier field is blank. Updating B must not
    // write that displayed value into A. COALESCE makes null and an empty text read alike.
    EXPECT_EQ(scalar("SELECT COALESCE(carrier, '') FROM delivery_order WHERE delivery_order = 'DO00000211A'"), "");

    // ---- planning: an order moved to another date, two weeks charted ----
    auto* plan = qobject_cast<delivery::frmDeliveryManage*>(openOption(
        QStringLiteral("mnuOperations"), QStringLiteral("mnuDeliveryManage"), QStringLiteral("frmDeliveryManage")));
    ASSERT_TRUE(plan);
    press(plan, Qt::Key_F7);
    auto* dates = c<FlexGrid>(plan, "Grid");
    ASSERT_GE(dates->Rows(), 6) << ui().prompts().join(u'|').toStdString();
    // The date is written in the program's own date format, because the grid is searched by the
    // text it displays.
    const int day4 = rowOf(dates, 0, vb::Format(QDate(2026, 3, 6), g_sDateFormat));
    ASSERT_GT(day4, 0);
    // The clicks are sent by hand because they have to land in column 1, while doubleClickRow uses
    // the first column that isn't fixed.
    const QRect cell = dates->visualRect(dates->model()->index(day4, 1));
    QTest::mouseClick(dates->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(dates->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
    auto* dayOrders = c<FlexGrid>(plan, "grdSO");
    // The heading and three orders. Moving one away leaves three rows, which is checked after the
    // date has changed.
    ASSERT_EQ(dayOrders->Rows(), 4);
    const QString moved = dayOrders->TextMatrix(1, 1);
    clickRow(dayOrders, 1);
    EXPECT_EQ(text(plan, "txtSalesOrder"), moved);
    ui().queueModal([](QWidget* popup) {
        settle();
        // The day is handed straight to the calendar's click handler, which spares the test from
        // finding 12 March on screen. The cast isn't checked, so this handler must only be queued
        // for the date popup.
        static_cast<lookups::frmPopupDate2*>(popup)->MonthView1_DateClick(QDate(2026, 3, 12));
        return 0;
    });
    clickButton(plan, "cmdDate(2)");
    // Only the first ten characters are compared, so that a time after the date makes no
    // difference: 2026-03-12 00:00:00 is cut to 2026-03-12.
    EXPECT_EQ(scalar("SELECT delivery_date FROM sales_order WHERE client = 'DEMO' AND sales_order = ?1", {moved})
                  .left(10),
              "2026-03-12")
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(dayOrders->Rows(), 3) << "the moved order leaves the date's list";
    clickButton(plan, "cmdChart");
    auto* chart = c<controls::MSChart>(plan, "msChart");
    EXPECT_TRUE(chart->isVisible());
    // Two weeks at one row per day.
    EXPECT_EQ(chart->RowCount(), 14);
    EXPECT_GT(chart->Data(1, 1) + chart->Data(2, 1), 0);
}

// The second client's road: an ACME order entered, released, picked on the task screen
// and packed is put on a trip on the despatch screen (client typed, Tab, a double click),
// its picked line listed on the Pallet-Item tab, and printed with its delivery order and
// invoice.
TEST_P(DespatchE2E, AnOrderOfTheSecondClientGoesOnATripToItsInvoice)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    QString problem;
    const QString order = testsupport::pickedSalesOrder("ACME", "SHOP01", "FAN-16", 2, &problem);
    // An empty order number means that the preparation failed, and the reason is then in the
    // problem text.
    ASSERT_FALSE(order.isEmpty()) << problem.toStdString();
    // Packed on a pallet of a despatch packing, as the road goes, and the packing closed.
    testsupport::CallAnswer packed(testsupport::packOnPalletCall("ACME", "SHOP01", order, "FAN-16", 2));
    // The shipment number is taken from this answer for the next call, so a packing that failed
    // must stop the test here.
    ASSERT_EQ(packed.status(), 0) << packed["sqlmsg"].toStdString();
    testsupport::CallAnswer closed("shipment_packing_close N'ACME', N'" + packed["shipment_no"] + "', N'ADMIN'");
    ASSERT_EQ(closed.status(), 0) << closed["sqlmsg"].toStdString();
    // The steps of openDespatchForDemo are repeated here because that helper types the demo
    // client.
    auto* despatch = qobject_cast<delivery::frmDeliveryOrder*>(openOption(
        QStringLiteral("mnuOperations"), QStringLiteral("mnuOutgoing"), QStringLiteral("frmDeliveryOrder")));
    ASSERT_TRUE(despatch);
    c<ComboBox>(despatch, "cboClient")->setText(QString());
    typeInto(despatch, "cboClient", QStringLiteral("acme"));
    press(despatch, Qt::Key_Tab);
    auto* orders = c<FlexGrid>(despatch, "grdSO");
    const int row = rowOf(orders, 2, order);
    ASSERT_GT(row, 0) << ui().prompts().join(u'|').toStdString();
    doubleClickRow(orders, row);
    const QString trip = despatch->loadRef();
    EXPECT_EQ(orders->TextMatrix(row, 0), "Y") << ui().prompts().join(u'|').toStdString();
    auto* pallets = c<FlexGrid>(despatch, "grdPallet");
    ASSERT_EQ(pallets->Rows(), 2) << "the order's picked line is on the Pallet-Item tab";
    EXPECT_EQ(pallets->TextMatrix(1, 2), "FAN-16");
    for (const char* box : {"txtCopy(2)", "txtCopy(3)", "txtCopy(4)", "txtCopy(5)", "txtCopy(6)"})
        typeOver(despatch, box, QStringLiteral("1"));
    ui().clear();
    press(despatch, Qt::Key_F10);
    // A despatch that finds nothing selected only reports it in a prompt, so this message is ruled
    // out first; it explains a zero count in the next check.
    EXPECT_FALSE(ui().prompts().contains("There is no order selected for despatch"))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM delivery_order WHERE client = 'ACME' AND load_ref = ?1"
                     " AND status = 'DESPATCHED' AND invoice_no IS NOT NULL",
                     {trip})
                  .toInt(),
              1)
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE client = 'ACME' AND sales_order = ?1", {order}), "DESPATCHED");
}

// Tests written with TEST_P don't run until their fixture is instantiated. Since every test here
// is run on both database engines, a query added to one of them has to be understood by both.
TORVEKA_ON_BOTH_ENGINES(DespatchE2E);

} // namespace
