// The management console against the recording database: the mode from the server, the
// sales-order list, the row click with its counters and totals, Clear Selection, Start Job
// (discrete and batch) and Close Job with their result texts, and the questions that stop
// a job.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "delivery/frmManage.h"
#include "delivery/frmQueryDelivery.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScriptedLookupWindow.h"

namespace {

using delivery::frmManage;
using testsupport::Response;
using namespace controls;

// Fixture for the console tests. SetUp registers standing replies with db.on, which answer a
// procedure however often it is called, and registering the same key again replaces the earlier
// reply. db.queue adds one-time replies, used up in call order ahead of the standing ones. The
// mode is read while the screen opens, so a test changes replies first and calls openConsole
// afterwards.
class ManageScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the globals and replies below are laid over what it
        // prepares.
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        QList<QVariantList> layout;
        // Fourteen columns, as many as the order rows below have cells.
        for (int i = 0; i < 14; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 8, "L"});
        db.on(QStringLiteral("system_gridtitle_get"), Response::rows({"col_title", "col_width", "col_align"}, layout));
        db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGSO"}}));
        QList<QVariantList> rows;
        // Column 0 is the order, 2 the status, 4 the customer, 12 the volume and 13 the weight.
        // SO1 to SO3 carry volumes 1.5, 3 and 4.5 and weights 10, 20 and 30, so a wrong row in a
        // total shows up in the sum.
        for (int i = 1; i <= 3; ++i)
            rows.append({QStringLiteral("SO%1").arg(i), "", "WAITING", "", QStringLiteral("CUST0%1").arg(i), "", "", "",
                         "", "", "", 2.5, 1.5 * i, 10 * i});
        QStringList columns;
        for (int i = 0; i < 14; ++i)
            columns << QStringLiteral("C%1").arg(i);
        // A reload gets the same three rows again, so differences after it come from the screen
        // and not from the data.
        db.on(QStringLiteral("frmManage2_grid_get"), Response::rows(columns, rows));
        db.on(QStringLiteral("selected_so_items_count"), Response::rows({"item_count"}, {{4}}));
    }
    // Opens a console as the menu would. The tag has to be set before Show, because it goes to
    // get_parameters as the option name and the reply to that decides the mode. The screen is
    // remembered for TearDown before it is shown.
    frmManage* openConsole(const char* tag = "g_fManageSO")
    {
        auto* screen = new frmManage;
        screen->setTag(QString::fromLatin1(tag));
        screens_.append(screen);
        screen->Show();
        screen->activate();
        return screen;
    }
    // The mouse press gives the grid the focus before the click: the client box's leave
    // rule (a reload) runs then, not after the rows were marked.
    void click(frmManage* screen, int row)
    {
        c<FlexGrid>(screen, "Grid")->setFocus();
        // The click handler works on the grid's current row, so the row is set before the handler
        // is called.
        c<FlexGrid>(screen, "Grid")->setRow(row);
        screen->Grid_Click();
    }
    // The recorded call texts of one procedure, in the order sent, since the last db.clearCalls().
    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }
    // The prompt of the latest message, or an empty string when there was none, so that an
    // expectation fails instead of reading past the end of an empty list.
    QString lastDetail() const { return ui().messages().isEmpty() ? QString() : ui().messages().last().prompt; }
    void TearDown() override
    {
        // Several screens can be open in one test. A QPointer turns null when its widget has been
        // deleted, which is why it is tested before the form is unloaded. The forms go before the
        // base fixture is taken down.
        for (const QPointer<QWidget>& s : screens_)
            if (s)
                framework::asForm(s)->Unload();
        ScreenTest::TearDown();
    }
    QList<QPointer<QWidget>> screens_;
};

TEST_F(ManageScreenTest, AModeMissingOnTheServerSaysSo)
{
    // A result with the column but no row means the server has no value for this option: the
    // console then has neither a mode nor toolbar letters, and tells the user.
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {}));
    frmManage* screen = openConsole("g_fManagePO");
    EXPECT_TRUE(screen->mode().isEmpty());
    EXPECT_TRUE(screen->toolBarLetters().isEmpty());
    EXPECT_TRUE(lastDetail().contains("Selected option not activated."));
}

TEST_F(ManageScreenTest, TheSalesOrderListAndItsSelection)
{
    frmManage* screen = openConsole();
    EXPECT_EQ(screen->mode(), "MNGSO");
    EXPECT_EQ(screen->toolBarLetters(), "CGVP");
    // The screen's tag is the second argument, which ties the menu entry to its mode on the
    // server.
    EXPECT_EQ(sent("get_parameters"), QStringList{"get_parameters  N'OPTION_TYPE',  N'g_fManageSO'"});
    ASSERT_FALSE(sent("frmManage2_grid_get").isEmpty());
    // With no day option chosen the third argument is ALL. The NULLs after it begin with the route
    // and the carrier, and the user comes last.
    EXPECT_EQ(sent("frmManage2_grid_get").last(),
              "frmManage2_grid_get  N'MNGSOH',  N'DEMO',  N'ALL', NULL, NULL, NULL,  N'ADMIN'")
        << "no sort sequence is set up in this fixture";
    click(screen, 1);
    click(screen, 3);
    EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "2");
    // The orders are joined by quote, comma, quote, so that the text can be put between two quotes
    // to form a list.
    EXPECT_EQ(screen->selectedOrders(), "SO1', 'SO3");
    // Passed as one string argument, the inner quotes are doubled: SO1', 'SO3 becomes N'SO1'',
    // ''SO3'.
    EXPECT_EQ(sent("selected_so_items_count").last(), "selected_so_items_count  N'DEMO',  N'SO1'', ''SO3'");
    // SO1 and SO3 add up to 1.5 + 4.5 = 6 in volume and 10 + 30 = 40 in weight.
    EXPECT_EQ(c<TextBox>(screen, "txtTotalVolume")->Text(), "6");
    EXPECT_EQ(c<TextBox>(screen, "txtTotalWeight")->Text(), "40");
    // A second click on a marked row takes the mark away again.
    click(screen, 1);
    EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "1");
    screen->cmdSelectNone_Click();
    EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "0");
    // With nothing selected the total is blank, not 0, whereas the counter does show 0.
    EXPECT_TRUE(c<TextBox>(screen, "txtTotalVolume")->Text().isEmpty());
}

// Delivery Data opens the delivery pop-up of the order last clicked, to amend.
TEST_F(ManageScreenTest, DeliveryDataOpensTheClickedOrdersDeliveryData)
{
    // The dialog has to be registered before the button is pressed, as the console opens it
    // through that registration.
    delivery::registerQueryDeliveryDialog();
    frmManage* screen = openConsole();
    EXPECT_TRUE(c<CommandButton>(screen, "cmdDeliveryData")->isVisible());
    // Without a clicked row the button gives a message and opens no window.
    screen->cmdDeliveryData_Click();
    EXPECT_EQ(lastDetail(), "Please select sales order.");
    EXPECT_TRUE(ui().modalWindows().isEmpty());

    click(screen, 2);
    QStringList shown;
    // The callback runs while the dialog is up, so its boxes are read here; they cannot be read
    // after the modal call has returned. The third value is the tag of the client box, expected to
    // be MANAGE when the console is the caller.
    ui().queueModal([&shown](QWidget* dialog) {
        for (const char* name : {"txtClient", "txtSalesOrder"})
            shown << c<TextBox>(dialog, name)->Text();
        shown << controls::tag(c<TextBox>(dialog, "txtClient"));
        return 0;
    });
    screen->cmdDeliveryData_Click();
    EXPECT_EQ(shown, (QStringList{"DEMO", "SO2", "MANAGE"}));
}

TEST_F(ManageScreenTest, StartJobReportsEveryRow)
{
    frmManage* screen = openConsole();
    // The empty selection is refused before the question is asked, so no answer is queued here.
    screen->cmdStart_Click();
    EXPECT_TRUE(lastDetail().contains("No order selected for processing"));
    for (int r = 1; r <= 3; ++r)
        click(screen, r);
    ui().queueAnswer(platform::vbNo);
    // Opening the screen has already loaded the list. Without clearing the record, the check that
    // No reloads nothing would see that first load.
    db.clearCalls();
    screen->cmdStart_Click();
    EXPECT_TRUE(sent("frmManage2_start_job").isEmpty()) << "No sends nothing";
    EXPECT_TRUE(sent("frmManage2_grid_get").isEmpty()) << "and reloads nothing";

    // Three replies for three start calls in row order: SO1 is accepted, SO2 is refused with -5
    // and a reason, SO3 gets no result at all. They are queued just before the run, since an extra
    // call ahead of the starts would take the first reply and shift the rest. The reload
    // afterwards falls back on the standing reply.
    db.queue(Response::status(0));
    db.queue(Response::status(-5, "Sales order SO2 has no waiting line to pick."));
    db.queue(Response::empty());
    ui().queueAnswer(platform::vbYes);
    screen->cmdStart_Click();
    const QStringList starts = sent("frmManage2_start_job");
    // A refused order and an unanswered one do not end the run, so three calls go out. The payment
    // run differs: it stops at an invoice that is not answered.
    ASSERT_EQ(starts.size(), 3);
    EXPECT_EQ(starts[0], "frmManage2_start_job  N'ADMIN',  N'MNGSO',  N'DEMO',  N'SO1',  N'CUST01',  N'2', NULL");
    // The loop checks a message only if it is the summary, so the flag is needed to fail the test
    // when no summary appears.
    bool found = false;
    for (const auto& m : ui().messages())
        if (m.prompt.contains("Orders processed with following results:")) {
            found = true;
            // The sections are separated by carriage returns. A finished order is followed by two
            // spaces, and a refused one by the status and text in brackets, with no space before
            // the bracket.
            EXPECT_TRUE(m.prompt.contains("DONE\rSO1  ")) << m.prompt.toStdString();
            // A refused row carries the server's reason.
            EXPECT_TRUE(m.prompt.contains("FAILED\rSO2(-5 - Sales order SO2 has no waiting line to pick.)\r"
                                          "SO3(no answer)\r"))
                << m.prompt.toStdString();
        }
    EXPECT_TRUE(found);
    EXPECT_FALSE(sent("frmManage2_grid_get").isEmpty()) << "the list reloads after the job";
}

// An order invoiced in part is done, and the delivery orders left are named with it.
TEST_F(ManageScreenTest, InvoicingInPartNamesWhatItLeft)
{
    // This replaces the MNGSO reply from SetUp, so the same three rows are opened in the invoicing
    // mode.
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGINVG"}}));
    frmManage* screen = openConsole("g_fManageDOInvoicing");
    click(screen, 1);
    // A status of 0 with a second message: the order counts as done, and that second message, not
    // the first, goes into the brackets after its number. The reply is queued after the click so
    // that a call made by the click cannot use it up.
    db.queue(Response::status(0, "Sales order SO1 invoiced: DO1 (INV0000001).",
                              "Not invoiced: DO2 (Delivery Order DO2 is WAITING.)"));
    ui().queueAnswer(platform::vbYes);
    screen->cmdStart_Click();
    ASSERT_EQ(sent("frmManage2_start_job").size(), 1);
    EXPECT_TRUE(ui().prompts().join(u'|').contains(
        "DONE\rSO1(Not invoiced: DO2 (Delivery Order DO2 is WAITING.))  "))
        << ui().prompts().join(u'|').toStdString();
}

TEST_F(ManageScreenTest, BatchPicksGatherTheSelectionAndNameTheRefused)
{
    // The number handed out here becomes the batch reference when the batch tab is chosen.
    db.on(QStringLiteral("get_next_seq"), Response::rows({"next_seq"}, {{"BP0001"}}));
    frmManage* screen = openConsole();
    auto* tabs = c<TabStrip>(screen, "tabPick");
    // Selecting the tab in code is followed by an explicit call of its click handler, which is
    // what puts the reference into the box.
    tabs->setSelectedItem(tabs->Tabs().Item(QStringLiteral("BATCH")));
    screen->tabPick_Click();
    EXPECT_EQ(c<TextBox>(screen, "txtBatchPickRef")->Text(), "BP0001");
    click(screen, 1);
    click(screen, 2);
    db.clearCalls();
    // The standing reply accepts an update, but the two queued replies are taken first: SO1 is
    // accepted and SO2 is refused with -1.
    db.on(QStringLiteral("update_selected_so"), Response::status(0));
    db.queue(Response::status(0));
    db.queue(Response::status(-1, "Not waiting."));
    db.on(QStringLiteral("release_consol_pick"), Response::status(0, "Batch pick BP0001: 1 order(s) released."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdStart_Click();
    // One call per marked order with its own customer, all under the same batch reference.
    EXPECT_EQ(sent("update_selected_so"),
              (QStringList{"update_selected_so  N'DEMO',  N'CUST01',  N'SO1',  N'BP0001', NULL, NULL, NULL, NULL, NULL, "
                           "NULL,  N'ADMIN'",
                           "update_selected_so  N'DEMO',  N'CUST02',  N'SO2',  N'BP0001', NULL, NULL, NULL, NULL, NULL, "
                           "NULL,  N'ADMIN'"}));
    // The batch is released once, after the updates, and the refusal of SO2 does not hold back the
    // release of SO1.
    EXPECT_EQ(sent("release_consol_pick"), QStringList{"release_consol_pick  N'DEMO',  N'BP0001',  N'ADMIN'"});
    EXPECT_TRUE(lastDetail().contains("SO2")) << lastDetail().toStdString();
    // The batch tab takes the place of the per-order start call; the two paths do not both run.
    EXPECT_TRUE(sent("frmManage2_start_job").isEmpty());

    // With the reference emptied, Start Job must stop before it attaches an order to a batch.
    c<TextBox>(screen, "txtBatchPickRef")->setText(QString());
    click(screen, 1);
    db.clearCalls();
    ui().queueAnswer(platform::vbYes);
    screen->cmdStart_Click();
    EXPECT_TRUE(sent("update_selected_so").isEmpty());
    // The message is searched for among all that were shown, so the test does not depend on
    // whether it comes before or after another one.
    bool said = false;
    for (const auto& m : ui().messages())
        said = said || m.prompt.contains("Batch Picks Reference not defined");
    EXPECT_TRUE(said);
}

TEST_F(ManageScreenTest, CloseJobReportsEveryRowWithItsMessage)
{
    frmManage* screen = openConsole();
    click(screen, 1);
    click(screen, 2);
    db.clearCalls();
    // One reply per marked row, in list order: SO1 closes and SO2 is refused.
    db.queue(Response::status(0));
    db.queue(Response::status(-1, "SO2 is CLOSED already."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdCloseJob_Click();
    // value(0) gives an empty string when nothing was sent, so the comparison fails cleanly
    // instead of indexing an empty list.
    EXPECT_EQ(sent("frmManage2_close_job").value(0),
              "frmManage2_close_job  N'ADMIN',  N'MNGSO',  N'DEMO',  N'SO1',  N'CUST01'");
    bool found = false;
    for (const auto& m : ui().messages())
        if (m.prompt.contains("Orders processed with following results:")) {
            found = true;
            // The DONE and FAILED sections are parted by an empty line, two carriage returns. Here
            // a space stands between the order and its bracket, unlike in the Start Job summary.
            EXPECT_TRUE(m.prompt.contains("DONE\rSO1  \r\rFAILED\rSO2 (-1 - SO2 is CLOSED already.)\r"))
                << m.prompt.toStdString();
        }
    EXPECT_TRUE(found);
}

} // namespace

namespace {

// The invoice-payment console: the bank and date boxes set up, one customer per payment
// (a row of another customer is refused and not marked), and Clear empties every filter
// box and puts the dates back to today.
TEST_F(ManageScreenTest, APaymentIsOneCustomersAndClearEmptiesEveryBox)
{
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGINVP"}}));
    // The key includes the first argument, so this reply answers the bank list and not other
    // parameter_get calls.
    db.on(QStringLiteral("parameter_get  N'BANK'"), Response::rows({"param_code"}, {{"MBB"}, {"CIMB"}, {"PBB"}}));
    // The client's company banks at two of the list's banks.
    db.on(QStringLiteral("client_master_field_get"), Response::rows({"data_string"}, {{"TORVEKA"}}));
    // The account list leaves out PBB. A bank is offered when it is in both lists, so two of the
    // three parameters remain in the box.
    db.on(QStringLiteral("acc_bank_account_get"), Response::rows({"bank_code"}, {{"CIMB"}, {"MBB"}}));
    db.on(QStringLiteral("frmManage2_grid_get"),
          Response::rows({"Invoice", "Invoice Date", "Status", "Customer", "Delivery Orders"},
                         {{"INV1", "", "DESPATCHED", "CUST01", 1}, {"INV2", "", "DESPATCHED", "CUST02", 1},
                          {"INV3", "", "DESPATCHED", "CUST01", 2}}));
    frmManage* screen = openConsole("g_fManageInvoice");
    EXPECT_TRUE(c<QWidget>(screen, "fraInvoice")->isVisibleTo(screen));
    EXPECT_FALSE(c<QWidget>(screen, "fraNonTransport")->isVisibleTo(screen));
    auto* bank = c<ComboBox>(screen, "cboBank");
    EXPECT_EQ(bank->ListCount(), 2);
    // No bank is preselected, so the user has to choose one before posting.
    EXPECT_EQ(bank->ListIndex(), -1);
    EXPECT_EQ(c<DTPicker>(screen, "dtpDate")->date(), QDate(2026, 3, 2));

    // The first marked invoice sets the customer of the payment, and rows clicked later are
    // compared with it.
    click(screen, 1);
    EXPECT_EQ(c<TextBox>(screen, "txtCustomer")->Text(), "CUST01");
    EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "1");
    // Drops the earlier prompts so that the next comparison sees what the second click alone
    // produced.
    ui().clear();
    click(screen, 2);
    EXPECT_EQ(ui().prompts(), QStringList{"Check update is by individual customer only"});
    EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "1") << "the other customer's row is not marked";

    // Each filter is given a value that differs from its cleared state, otherwise the checks after
    // cmdClear would pass without it doing anything.
    bank->setListIndex(0);
    c<TextBox>(screen, "txtCheckNo")->setText(QStringLiteral("CHQ 77"));
    c<TextBox>(screen, "txtAmount")->setText(QStringLiteral("689"));
    c<TextBox>(screen, "txtPriority")->setText(QStringLiteral("3"));
    c<DTPicker>(screen, "dtpDate")->setValue(QDate(2026, 1, 5));
    screen->cmdClear();
    for (const char* box : {"txtPriority", "txtCustomer", "txtCheckNo", "txtAmount", "txtOrder"})
        EXPECT_TRUE(c<TextBox>(screen, box)->Text().isEmpty()) << box;
    EXPECT_EQ(bank->ListIndex(), -1);
    EXPECT_EQ(c<DTPicker>(screen, "dtpDate")->date(), QDate(2026, 3, 2));
    // The text form of the date is day first: 2 March 2026 reads 02/03/2026.
    EXPECT_EQ(c<TextBox>(screen, "txtDateService")->Text(), "02/03/2026");
    ui().clear();
    // The list is loaded again before the click. With the customer box empty, the row of CUST02,
    // refused above, now sets the customer.
    screen->cmdGet();
    click(screen, 2);
    EXPECT_EQ(c<TextBox>(screen, "txtCustomer")->Text(), "CUST02") << "after Clear another customer may pay";
    EXPECT_TRUE(ui().prompts().isEmpty());
}

// A task row's click names its location: where a pick or replenishment takes from, where a
// put-away goes to.
TEST_F(ManageScreenTest, ATaskRowNamesItsLocation)
{
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGWO"}}));
    // A four-column layout replaces the fourteen columns of SetUp to match the task rows, whose
    // last column is the kind.
    db.on(QStringLiteral("system_gridtitle_get"),
          Response::rows({"col_title", "col_width", "col_align"},
                         {{"Task", 8, "L"}, {"Confirmed", 8, "L"}, {"Status", 8, "L"}, {"Kind", 4, "C"}}));
    db.on(QStringLiteral("frmManage2_grid_get"),
          Response::rows({"Task", "Confirmed", "Status", "Kind"},
                         {{"WO1-1", "", "OPEN", "P"}, {"WO2-1", "", "OPEN", "S"}, {"WO3-1", "", "OPEN", "X"}}));
    frmManage* screen = openConsole("g_fManageWO");
    screen->cmdGet();
    EXPECT_TRUE(c<QWidget>(screen, "fraLocation")->isVisibleTo(screen));
    auto* label = c<Label>(screen, "lblLocation");
    // Kind P names the place a task takes from, kind S the place it goes to. The label is built
    // from the task in column 0 of the clicked row.
    click(screen, 1);
    EXPECT_EQ(label->Caption(), "WO1-1 Location From");
    click(screen, 2);
    EXPECT_EQ(label->Caption(), "WO2-1 Location To");
    // Kind X is neither, so the text of the previous task stays on the label.
    click(screen, 3);
    EXPECT_EQ(label->Caption(), "WO2-1 Location To") << "another kind leaves the label";
}

// A task's location is looked up by the task's kind, with the task's client and item read
// first: where a pick takes from, where a put-away goes to; the change reloads the list only
// when the server takes it.
TEST_F(ManageScreenTest, ATaskLocationIsLookedUpByKindAndChanged)
{
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGWO"}}));
    db.on(QStringLiteral("frmManage2_grid_get"),
          Response::rows({"Task", "Confirmed", "Status", "Kind"},
                         {{"WO1-1", "", "OPEN", "P"}, {"WO2-1", "", "OPEN", "S"}, {"WO3-1", "", "OPEN", "X"}}));
    db.on(QStringLiteral("system_gridtitle_get"),
          Response::rows({"col_title", "col_width", "col_align"},
                         {{"Task", 8, "L"}, {"Confirmed", 8, "L"}, {"Status", 8, "L"}, {"Kind", 4, "C"}}));
    db.on(QStringLiteral("stock_movements_row_id_get"), Response::rows({"Client", "item_no"}, {{"DEMO", "ITEM001"}}));
    frmManage* screen = openConsole("g_fManageWO");
    c<ComboBox>(screen, "cboClient")->setText(QStringLiteral("WH01"));
    screen->cmdGet();
    auto* location = c<ComboBox>(screen, "cboLocation");
    auto& lookups = testsupport::scriptedLookups();
    // Each case holds the row to click, the look-up expected and its search values. Row 1, kind P,
    // searches by client, item and warehouse: DEMO, ITEM001, WH01. Row 2, kind S, leaves the first
    // three values blank and has the warehouse in fourth place.
    const struct {
        int row;
        const char* kind;
        QStringList values;
    } cases[] = {{1, "STKQRYLOC2", {"DEMO", "ITEM001", "WH01"}}, {2, "RECEIPT LOCATION", {"", "", "", "WH01"}}};
    for (const auto& k : cases) {
        click(screen, k.row);
        // Emptied so that the text checked below comes from this case's look-up and not from the
        // one before.
        location->Clear();
        db.clearCalls();
        // The first cell of the chosen row is what ends up in the box.
        lookups.queueRow({"A-02-03-1", ""});
        screen->cboLocation_DropDown();
        // The task's client and item are fetched by the task number of the clicked row, for
        // example WO1-1 for row 1.
        EXPECT_EQ(sent("stock_movements_row_id_get"),
                  QStringList{QStringLiteral("stock_movements_row_id_get  N'WO%1-1'").arg(k.row)});
        EXPECT_EQ(lookups.lastRequest().kind(), k.kind);
        // The comparison starts at entry 1 of the search options, leaving entry 0 out, and covers
        // as many values as the case lists.
        EXPECT_EQ(lookups.lastRequest().searchOption.mid(1, k.values.size()), k.values) << k.kind;
        EXPECT_EQ(location->Text(), "A-02-03-1");
    }
    click(screen, 3);
    // Removes the requests of the two cases above; otherwise the list of look-ups could not be
    // empty.
    lookups.clear();
    db.clearCalls();
    screen->cboLocation_DropDown();
    // The client and item are still read for kind X, because the kind is applied after that call.
    EXPECT_EQ(sent("stock_movements_row_id_get").size(), 1);
    EXPECT_TRUE(lookups.requests().isEmpty()) << "another kind has no look-up";
    EXPECT_EQ(location->Text(), "A-02-03-1");

    // Row 2 is made current again, while the box still holds A-02-03-1 from the look-up.
    click(screen, 2);
    db.clearCalls();
    ui().clear();
    // The refusal carries two texts, and both must reach the user. The list is left as it is,
    // since the server changed nothing.
    db.on(QStringLiteral("whse_task_location_change"),
          Response::status(-1, "Location A-02-03-1 is BLOCKED.", "Task WO2-1 keeps its location."));
    c<CommandButton>(screen, "cmdLocation")->click();
    EXPECT_EQ(sent("whse_task_location_change"),
              QStringList{"whse_task_location_change  N'ADMIN',  N'WO2-1',  N'A-02-03-1'"});
    EXPECT_TRUE(ui().prompts().join(u'|').contains("Location A-02-03-1 is BLOCKED.")) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().prompts().join(u'|').contains("Task WO2-1 keeps its location."));
    EXPECT_TRUE(sent("frmManage2_grid_get").isEmpty()) << "a refused change does not reload";
    // On success the reloaded list is the feedback, and the server's text is not shown as a
    // message.
    db.on(QStringLiteral("whse_task_location_change"), Response::status(0, "Task WO2-1 now puts away to A-02-03-1."));
    ui().clear();
    c<CommandButton>(screen, "cmdLocation")->click();
    EXPECT_EQ(sent("frmManage2_grid_get").size(), 1) << "the list reloads";
    EXPECT_TRUE(ui().prompts().isEmpty());
}

// The day option is chosen through its look-up and reloads the list; the day decides which
// job controls are offered. The carrier and route look-ups filter the list the same way.
TEST_F(ManageScreenTest, TheListOptionsFilterTheListAndSetTheJobControls)
{
    frmManage* screen = openConsole();
    auto* day = c<ComboBox>(screen, "cboDayOption");
    auto& lookups = testsupport::scriptedLookups();
    // The flags say whether Start is enabled and whether the selection frame, the pick-line button
    // and the priority frame are shown. PICKING, for example, turns Start off but keeps selection
    // and priority. TODAY stands last because the cancelled look-up after the loop expects to find
    // it in the box.
    const struct {
        const char* chosen;
        bool start, selection, pickLine, priority;
    } cases[] = {{"PICKING", false, true, false, true},   {"PICKED", false, true, false, false},
                 {"DESPATCH", false, true, false, false}, {"CLOSED", false, false, false, false},
                 {"TODAY", true, true, true, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.chosen);
        // Cleared per case, so the comparison below also proves that one choice causes exactly one
        // reload.
        db.clearCalls();
        lookups.queueRow({k.chosen, ""});
        screen->cboDayOption_DropDown();
        EXPECT_EQ(lookups.lastRequest().kind(), "PARAMETERSORTED");
        EXPECT_EQ(lookups.lastRequest().value(1), "SOMNGDAYOPTION");
        EXPECT_EQ(day->Text(), k.chosen);
        // The box holds just the chosen day; the choices of earlier cases do not pile up in it.
        EXPECT_EQ(day->ListCount(), 1);
        EXPECT_EQ(sent("frmManage2_grid_get"),
                  QStringList{QStringLiteral("frmManage2_grid_get  N'MNGSOH',  N'DEMO',  N'%1', NULL, NULL, NULL,  N'ADMIN'")
                                  .arg(k.chosen)});
        EXPECT_EQ(c<QWidget>(screen, "cmdStart")->isEnabled(), k.start);
        // isHidden tells whether the widget itself was hidden, so the result does not depend on
        // whether a parent is on show. The visibility checks in the other tests do take the
        // parents into account.
        EXPECT_EQ(!c<QWidget>(screen, "fraNonTransport")->isHidden(), k.selection);
        EXPECT_EQ(!c<QWidget>(screen, "cmdPickLine")->isHidden(), k.pickLine);
        EXPECT_EQ(!c<QWidget>(screen, "fraPriority")->isHidden(), k.priority);
    }
    db.clearCalls();
    // Cancelling is handled differently by the two look-ups: the day option reloads the list
    // anyway, the carrier does not.
    lookups.queueCancel();
    screen->cboDayOption_DropDown();
    EXPECT_EQ(day->Text(), "TODAY") << "a cancelled look-up keeps the day";
    EXPECT_EQ(sent("frmManage2_grid_get").size(), 1) << "and still reloads";

    db.clearCalls();
    lookups.queueCancel();
    screen->cboCarrier_DropDown();
    EXPECT_EQ(lookups.lastRequest().kind(), "ENTITY");
    // The entity look-up is narrowed to carriers by its second search value.
    EXPECT_EQ(lookups.lastRequest().searchOption.mid(1, 2), (QStringList{"", "CARRIER"}));
    EXPECT_TRUE(sent("frmManage2_grid_get").isEmpty()) << "no carrier, no reload";
    lookups.queueRow({"DHL", "DHL Express"});
    screen->cboCarrier_DropDown();
    lookups.queueRow({"R1", "Klang Valley"});
    screen->cboRoute_DropDown();
    EXPECT_EQ(lookups.lastRequest().kind(), "ROUTE");
    EXPECT_EQ(lookups.lastRequest().searchOption.mid(1, 2), (QStringList{"WH01", ""}));
    // The filters add up. The first reload carries DHL with no route, the second carries both R1
    // and DHL, and the day stays TODAY. The cancelled carrier look-up has added no call.
    EXPECT_EQ(sent("frmManage2_grid_get"),
              (QStringList{"frmManage2_grid_get  N'MNGSOH',  N'DEMO',  N'TODAY', NULL,  N'DHL', NULL,  N'ADMIN'",
                           "frmManage2_grid_get  N'MNGSOH',  N'DEMO',  N'TODAY',  N'R1',  N'DHL', NULL,  N'ADMIN'"}));
}

// The application log asks for at least one filter, then sends the dates, activity, message
// and user; the other service tabs send their key and the query date.
TEST_F(ManageScreenTest, TheApplicationLogTabFiltersTheLog)
{
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"QRYSERVICE"}}));
    db.on(QStringLiteral("parameter_get  N'SERVICE_QRY'"),
          Response::rows({"param_code", "param_desc"}, {{"ERROR", "Errors"}, {"APP_LOG", "Application log"}}));
    db.on(QStringLiteral("generic_sp_get"), Response::rows({"UserID"}, {{"ADMIN"}, {"CLERK01"}}));
    frmManage* screen = openConsole("g_fQueryService");
    // The first service tab is queried on opening, with its key and the query date as a date
    // literal.
    EXPECT_EQ(sent("application_log_service_msg_get").value(0),
              "application_log_service_msg_get  N'ERROR',  {d'2026-03-02'}");
    EXPECT_FALSE(c<QWidget>(screen, "fraapplicationlog")->isVisibleTo(screen));

    db.clearCalls();
    // Selecting the tab changes the state; the handler called next swaps the frames and decides
    // whether to query.
    c<TabStrip>(screen, "tabService")->Tabs().Item(QStringLiteral("APP_LOG"))->setSelected(true);
    screen->tabService_Click();
    EXPECT_TRUE(c<QWidget>(screen, "fraapplicationlog")->isVisibleTo(screen));
    EXPECT_TRUE(sent("application_log_get").isEmpty()) << "no filter given";
    EXPECT_EQ(c<Label>(screen, "lblNote")->Caption(), "Please specify at least 1 parameters below.");
    auto* users = c<ComboBox>(screen, "cboUserID");
    // The two users of the reply and a blank entry, which lets the user filter be left out.
    EXPECT_EQ(users->ListCount(), 3) << "every user and an empty entry";
    // This mode has no print or preview letters.
    EXPECT_EQ(screen->toolBarLetters(), "CG");

    // Picks the user in the box by text, as a user would from the list.
    Find_In_List(QStringLiteral("CLERK01"), users);
    c<TextBox>(screen, "txtMsg")->setText(QStringLiteral("%sign%"));
    screen->cmdGet();
    // Today is sent as both ends of the date range, the activity left empty goes as NULL, and the
    // percent signs of the message filter are passed on unchanged.
    EXPECT_EQ(sent("application_log_get").value(0),
              "application_log_get  {d'2026-03-02'},  {d'2026-03-02'}, NULL,  N'%sign%',  N'CLERK01'");
}

// The interface queue is looked up by reference or date and filtered by status; the
// archive resubmits an order.
TEST_F(ManageScreenTest, InterfaceRecordsByReferenceStatusAndResubmitted)
{
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"QRYINTERFACE"}}));
    frmManage* screen = openConsole("g_fQueryInterface");
    EXPECT_TRUE(c<QWidget>(screen, "fraInterface")->isVisibleTo(screen));
    EXPECT_TRUE(c<QWidget>(screen, "tabStatus")->isVisibleTo(screen));
    EXPECT_FALSE(c<QWidget>(screen, "cmdResubmitOrder")->isVisibleTo(screen));
    db.clearCalls();
    // A change of status needs a reference or a date to go with it, so at this point the tab sends
    // no query.
    c<TabStrip>(screen, "tabStatus")->Tabs().Item(2)->setSelected(true);
    EXPECT_TRUE(sent("frmManage2_grid_get").isEmpty()) << "nothing to query yet";

    testsupport::scriptedLookups().queueRow({"SO00000107", ""});
    // Index 0 is the search by reference: it opens the look-up with REFERENCE and the client,
    // changes the label to match and queries with the chosen number.
    screen->cmdQuertMethod_Click(0);
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "QRYINTERFACE");
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(1, 2),
              (QStringList{"REFERENCE", "DEMO"}));
    EXPECT_EQ(c<Label>(screen, "lblRef")->Caption(), "Order Reference");
    EXPECT_EQ(sent("frmManage2_grid_get").value(0),
              "frmManage2_grid_get  N'QRYINTERFACEH',  N'DEMO',  N'REFERENCE',  N'SO00000107',  N'SUCCESS'");

    // The archive console is opened beside the first one, which stays open until TearDown.
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"QRYIFARCHIVE"}}));
    frmManage* archive = openConsole("g_fQueryIfArchive");
    EXPECT_TRUE(c<QWidget>(archive, "cmdResubmitOrder")->isVisibleTo(archive));
    EXPECT_FALSE(c<QWidget>(archive, "tabStatus")->isVisibleTo(archive));
    // With the order box blank the button must not send a resubmission.
    archive->cmdResubmitOrder_Click();
    EXPECT_TRUE(sent("interface_import_resubmit").isEmpty()) << "no reference, nothing sent";
    db.on(QStringLiteral("interface_import_resubmit"), Response::status(0, "Order SO00000107 resubmitted."));
    c<TextBox>(archive, "txtOrder")->setText(QStringLiteral("SO00000107"));
    archive->cmdResubmitOrder_Click();
    EXPECT_EQ(sent("interface_import_resubmit"),
              QStringList{"interface_import_resubmit  N'DEMO',  N'SO00000107',  N'ADMIN'"});
}

// A replenishment marked by its flag is made without a question, from the row's pick face,
// location, pallet, grade and quantities, and reported by its item.
TEST_F(ManageScreenTest, MarkedReplenishmentsAreMade)
{
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGRPL"}}));
    db.on(QStringLiteral("frmManage2_grid_get"),
          Response::rows({"Sel", "Pick Face", "From", "Warehouse", "Item", "Grade", "Pallet", "Description", "Qty",
                          "On Hand"},
                         {{"N", "P-01-01", "A-01-01-1", "WH01", "ITEM001", "A", "P000000010", "Noodles", 384, 96}}));
    frmManage* screen = openConsole("g_fManageReplenish");
    // There is no job to close in this mode, so Close Job is disabled.
    EXPECT_FALSE(c<QWidget>(screen, "cmdCloseJob")->isEnabled());
    click(screen, 1);
    // Here the selection is the flag in column 0, which the click turns from N to Y.
    EXPECT_EQ(c<FlexGrid>(screen, "Grid")->TextMatrix(1, 0), "Y");
    db.on(QStringLiteral("create_replenishment"), Response::status(0, "Works order WO00000009 replenishes."));
    ui().clear();
    // No answer is queued, because this job starts without asking.
    screen->cmdStart_Click();
    // The arguments do not follow the column order: item, pick face, source location, pallet and
    // grade, then the two quantities as plain numbers. The warehouse and description columns are
    // not sent.
    EXPECT_EQ(sent("create_replenishment"),
              QStringList{"create_replenishment  N'DEMO',  N'ITEM001',  N'P-01-01',  N'A-01-01-1',  N'P000000010',"
                          "  N'A', 384, 96"});
    // The summary names the item, not column 0 as for orders, since column 0 holds the flag.
    EXPECT_TRUE(lastDetail().contains("DONE\rITEM001  ")) << lastDetail().toStdString();
}

} // namespace

// The detail view lists the last clicked order's lines from the mode's own call and gives
// the list back, marks and all, on the second press.
TEST_F(ManageScreenTest, TheOrderDetailTogglesWithTheList)
{
    struct Case {
        const char* mode;
        const char* procedure;
        const char* call;
    };
    const Case cases[] = {
        {"MNGSO", "gridbox_sales_details_get", "gridbox_sales_details_get  N'MNGSOD',  N'DEMO',  N'SO2'"},
        {"MNGPO", "frmManage2_grid_get", "frmManage2_grid_get  N'MNGPOD',  N'DEMO',  N'SO2', NULL"},
    };
    // Both cases open the console under the same tag; the mode comes from the get_parameters reply
    // registered at the top of the loop.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{k.mode}}));
        db.on(QStringLiteral("gridbox_sales_details_get"),
              Response::rows({"Item", "Line", "Sales Order", "Status"}, {{"ITEM001", 1, "SO2", "WAITING"}}));
        frmManage* screen = openConsole();
        auto* detail = c<CommandButton>(screen, "cmdDetail");
        EXPECT_FALSE(detail->isEnabled()) << "no row clicked yet";
        click(screen, 2);
        ASSERT_TRUE(detail->isEnabled());
        detail->click();
        // Compared with the very last call of any procedure, so the test fails if something else
        // is sent after the detail query.
        EXPECT_EQ(db.texts().last(), k.call);
        EXPECT_EQ(detail->Caption(), "List Orders");
        EXPECT_FALSE(c<QWidget>(screen, "Grid")->isVisibleTo(screen));
        EXPECT_TRUE(c<QWidget>(screen, "fraDetail")->isVisibleTo(screen));
        // The selection controls are disabled while the lines are shown and enabled again with the
        // list.
        EXPECT_FALSE(c<QWidget>(screen, "fraNonTransport")->isEnabled());
        detail->click();
        EXPECT_EQ(detail->Caption(), "List Order Detail");
        EXPECT_EQ(detail->ToolTipText(), "Display Last Clicked Order");
        EXPECT_TRUE(c<QWidget>(screen, "Grid")->isVisibleTo(screen));
        EXPECT_TRUE(c<QWidget>(screen, "fraNonTransport")->isEnabled());
        EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "1") << "the mark stays";
        // k.mode is a plain character pointer; comparing it directly would compare addresses, not
        // text.
        if (std::string_view(k.mode) == "MNGSO") {
            detail->click();
            auto* lines = c<FlexGrid>(screen, "grdDetail");
            // One header row and one order line.
            ASSERT_EQ(lines->Rows(), 2);
            // The row and the end of the selection are both set, so that exactly one line is
            // selected when the handler runs.
            lines->setRow(1);
            lines->setRowSel(1);
            screen->grdDetail_Click();
            // The bold flag is read from the current cell, so the column has to be chosen first.
            lines->setCol(0);
            EXPECT_TRUE(lines->CellFontBold()) << "the clicked line is shown in bold";
            c<CommandButton>(screen, "cmdPickLine")->click();
            EXPECT_EQ(sent("pick_order_line_selected"),
                      QStringList{"pick_order_line_selected  N'DEMO',  N'CUST02',  N'SO2',  N'1',  N'ADMIN'"});
        } else {
            EXPECT_FALSE(c<QWidget>(screen, "cmdPickLine")->isVisibleTo(screen)) << "lines are picked of sales orders";
        }
    }
}

TEST_F(ManageScreenTest, TheDetailOfNoOrderSaysSo)
{
    db.on(QStringLiteral("frmManage2_grid_get"), Response::rows({"C0"}, {}));
    frmManage* screen = openConsole();
    // The button is disabled until a row has been clicked, so the handler is called directly.
    screen->cmdDetail_Click();
    ASSERT_FALSE(ui().messages().isEmpty());
    EXPECT_EQ(lastDetail(), "No Order Selected.");
    EXPECT_TRUE(db.textsTo(QStringLiteral("gridbox_sales_details_get")).isEmpty());
}

// The selected-only view hides the rows not in bold, shows every row again on the next
// press, and a reload in between shows its rows at the layout's height.
TEST_F(ManageScreenTest, ListSelectedHidesTheRowsNotSelected)
{
    frmManage* screen = openConsole();
    auto* button = c<CommandButton>(screen, "cmdListSelect");
    auto* grid = c<FlexGrid>(screen, "Grid");
    EXPECT_EQ(button->Caption(), "List Selected");
    // With nothing marked the view does not change, and the caption keeps offering List Selected.
    button->click();
    EXPECT_EQ(lastDetail(), "No order selected for processing");
    EXPECT_EQ(button->Caption(), "List Selected");

    // Hidden rows are recognised by height 0, so the normal height must be above 0 for the checks
    // below to mean anything.
    const double normal = grid->RowHeight(1);
    ASSERT_GT(normal, 0);
    click(screen, 1);
    click(screen, 3);
    button->click();
    EXPECT_EQ(button->Caption(), "List All");
    EXPECT_FALSE(screen->listingAll());
    EXPECT_EQ(grid->RowHeight(1), normal);
    // The row is hidden by its height and stays in the grid, so SO3 is still row 3.
    EXPECT_EQ(grid->RowHeight(2), 0);
    EXPECT_EQ(grid->RowHeight(3), normal);

    screen->cmdGet();
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->RowHeight(r), normal) << "a reload shows every row, row " << r;
    EXPECT_EQ(button->Caption(), "List All") << "a reload leaves the view's flag";
    // The view's flag was left on by the reload, so the next press goes back to the full list,
    // even with a row newly marked.
    click(screen, 2);
    button->click();
    EXPECT_EQ(button->Caption(), "List Selected");
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->RowHeight(r), normal) << "row " << r;
}

// The bold rows take the new priority, one call each, and one summary names them; a
// priority that is not a number is refused in the box and nothing is sent.
TEST_F(ManageScreenTest, PrioritiesGoToTheBoldRowsOnly)
{
    frmManage* screen = openConsole();
    auto* box = c<TextBox>(screen, "txtPriority");
    click(screen, 1);
    click(screen, 3);
    db.clearCalls();
    // Pressing the button with letters or with nothing in the box gives the same message and
    // leaves the box empty.
    for (const char* typed : {"abc", ""}) {
        box->setText(QString::fromLatin1(typed));
        screen->cmdPriority_Click();
        EXPECT_TRUE(box->Text().isEmpty()) << typed;
        EXPECT_EQ(lastDetail(), "Re-Priorite level is not defined!") << typed;
    }
    box->setText(QStringLiteral("abc"));
    // Leaving the box checks the entry as well, with a message of its own.
    screen->txtPriority_LostFocus();
    EXPECT_TRUE(box->Text().isEmpty());
    EXPECT_TRUE(ui().prompts().join(u'|').contains("The priority must be a number."));
    EXPECT_TRUE(sent("frmManage2_priority_update").isEmpty());

    // Blanks and the leading zero are dropped: " 05 " is shown as 5 and sent as the number 5.
    box->setText(QStringLiteral(" 05 "));
    db.queue(Response::status(0));
    db.queue(Response::status(-1, "Sales order SO3 is CLOSED."));
    screen->cmdPriority_Click();
    EXPECT_EQ(box->Text(), "5");
    // SO2 was not marked and gets no call. The refusal of SO3 is reported without undoing SO1.
    EXPECT_EQ(sent("frmManage2_priority_update"),
              (QStringList{"exec frmManage2_priority_update  N'ADMIN',  N'MNGSO',  N'DEMO',  N'SO1',  N'CUST01', 5",
                           "exec frmManage2_priority_update  N'ADMIN',  N'MNGSO',  N'DEMO',  N'SO3',  N'CUST03', 5"}));
    EXPECT_TRUE(ui().prompts().join(u'|').contains("Sales Orders Re-Prioritise completed."));
    EXPECT_TRUE(ui().prompts().join(u'|').contains("DONE\rSO1\r\rFAILED\rSO3"));
    EXPECT_FALSE(sent("frmManage2_grid_get").isEmpty()) << "the list reloads";
}

// ---- the invoice payment ----------------------------------------------------------------------

class ConsolePaymentTest : public ManageScreenTest {
protected:
    // Adds the payment mode to the base set-up and opens the console itself, so a test of this
    // class starts with bank and cheque number filled in, no amount and no invoice marked. Replies
    // that matter on opening must therefore be registered here.
    void SetUp() override
    {
        ManageScreenTest::SetUp();
        // The format used for the amount in the mismatch message, as in 1,500.50.
        g_sCurrencyFormat = QStringLiteral("#,##0.00");
        db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGINVP"}}));
        db.on(QStringLiteral("parameter_get  N'BANK'"), Response::rows({"param_code"}, {{"MBB"}, {"CIMB"}, {"PBB"}}));
    // The client's company banks at two of the list's banks.
    db.on(QStringLiteral("client_master_field_get"), Response::rows({"data_string"}, {{"TORVEKA"}}));
    db.on(QStringLiteral("acc_bank_account_get"), Response::rows({"bank_code"}, {{"CIMB"}, {"MBB"}}));
        QStringList columns;
        for (int i = 0; i < 12; ++i)
            columns << QStringLiteral("C%1").arg(i);
        // Builds one invoice row. The first four cells are given, blanks fill it up to eleven, and
        // the amount then lands in column 11, the last of the twelve.
        const auto row = [](const char* invoice, const char* customer, const char* amount) {
            QVariantList r{invoice, "", "DELIVERED", customer};
            while (r.size() < 11)
                r << "";
            r << amount;
            return r;
        };
        // The amounts are chosen for the sums: INV1, INV2 and INV5 make 1509.50, while 0.1 and 0.2
        // cannot be added exactly in binary.
        db.on(QStringLiteral("frmManage2_grid_get"),
              Response::rows(columns, {row("INV1", "CUST01", "1000.25"), row("INV2", "CUST01", "500.25"),
                                       row("INV3", "CUST01", "0.1"), row("INV4", "CUST01", "0.2"),
                                       row("INV5", "CUST01", "9")}));
        screen = openConsole("g_fManageInvoice");
        // Entry 0 is MBB, as invoiceCall expects: the box follows the order of the parameter list,
        // not that of the accounts, where CIMB comes first.
        c<ComboBox>(screen, "cboBank")->setListIndex(0);
        c<TextBox>(screen, "txtCheckNo")->setText(QStringLiteral("100200"));
    }
    // Enters the amount and posts. Messages and recorded calls are cleared just before, so that
    // the checks afterwards see this run alone. Queued replies survive db.clearCalls(), which is
    // why the tests can queue them before calling post.
    void post(const char* amount)
    {
        c<TextBox>(screen, "txtAmount")->setText(QString::fromLatin1(amount));
        ui().clear();
        db.clearCalls();
        screen->cmdPostPayment_Click();
    }
    // The text expected for one paid invoice. The amount is written without quotes, so it must be
    // given with two decimals, as in 9.00.
    QString invoiceCall(const char* invoice, const char* amount) const
    {
        return QStringLiteral("invoice_paid_update  N'DEMO',  N'CUST01',  N'MBB',  N'100200',  N'%1', %2,  N'ADMIN'")
            .arg(QLatin1String(invoice), QLatin1String(amount));
    }
    // Set in SetUp by openConsole and unloaded by the inherited TearDown.
    frmManage* screen = nullptr;
};

// Each blank box stops the run with its own message, before anything is sent; so do no
// bold invoice and a cheque that does not match the bold invoices to the cent.
TEST_F(ConsolePaymentTest, ChecksStopBeforeAnythingIsSent)
{
    post("1");
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify customer."});
    // The first click fills in the customer and marks the row; the second removes the mark while
    // the customer stays. That leaves a customer with no invoice marked, which the checks below
    // need.
    click(screen, 1);
    click(screen, 1);
    ASSERT_EQ(c<TextBox>(screen, "txtCustomer")->Text(), "CUST01");
    struct Case {
        const char* box;
        const char* message;
    };
    for (const Case& k : {Case{"txtCheckNo", "Please specify Check Number."}, Case{"txtAmount", "Please specify check amount."}}) {
        // The box is blanked and then put back, so that the next case fails on its own box alone.
        // The handler is called directly because post would overwrite the amount.
        const QString kept = c<TextBox>(screen, k.box)->Text();
        c<TextBox>(screen, k.box)->setText(QString());
        ui().clear();
        db.clearCalls();
        screen->cmdPostPayment_Click();
        EXPECT_EQ(ui().prompts(), QStringList{QString::fromLatin1(k.message)}) << k.box;
        c<TextBox>(screen, k.box)->setText(kept);
    }
    c<ComboBox>(screen, "cboBank")->setListIndex(-1);
    post("1");
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify Bank Code."});
    c<ComboBox>(screen, "cboBank")->setListIndex(0);

    // All boxes are filled now, so the run gets as far as the missing invoices.
    post("1");
    EXPECT_EQ(ui().prompts(), QStringList{"No invoice amount to post against. Posting Failed."});
    click(screen, 1);
    click(screen, 2);
    // 1000.25 + 500.25 = 1500.50, one cent more than the cheque.
    post("1500.49");
    EXPECT_EQ(ui().prompts(), QStringList{"Selected Invoices Amount (1,500.50) not equal to check amount."});
    // An amount that is not a number gets the same message as one that does not match.
    post("letters");
    EXPECT_EQ(ui().prompts(), QStringList{"Selected Invoices Amount (1,500.50) not equal to check amount."});
    EXPECT_TRUE(db.calls().isEmpty());
}

// The cheque is deposited once, then each bold invoice is paid in list order; the summary
// names the paid and the refused. Amounts compare in cents: 0.1 and 0.2 make 0.30.
TEST_F(ConsolePaymentTest, OneChequePaysTheBoldInvoices)
{
    click(screen, 1);
    click(screen, 2);
    click(screen, 5);
    // Four replies in call order: the deposit, then INV1, INV2 and INV5. INV2 is refused with a
    // positive status, which counts as a failure just as a negative one does, and INV5 is still
    // paid.
    db.queue(Response::status(0, "Cheque 100200 deposited."));
    db.queue(Response::status(0));
    db.queue(Response::status(5, "paid already"));
    db.queue(Response::status(0));
    // The thousands separator is accepted on entry and left out of the amount sent, 1509.50.
    post("1,509.50");
    ASSERT_EQ(db.texts().size(), 4);
    // The deposit's reference is the bank code followed by the cheque number, MBB100200.
    EXPECT_EQ(db.texts().at(0), "acc_bank_master_update  N'DEMO',  N'MBB100200',  N'MBB', NULL,  N'DEPOSIT',  N'100200',"
                                "  {d'2026-03-02'}, 1509.50,  N'CUST01',  N'MBB', NULL,  N'ADMIN'");
    EXPECT_EQ(db.texts().mid(1), (QStringList{invoiceCall("INV1", "1000.25"), invoiceCall("INV2", "500.25"),
                                              invoiceCall("INV5", "9.00")}));
    EXPECT_EQ(ui().prompts(), QStringList{"Invoices posted \n\nSucceeded:  INV1 INV5\n\nFailed:  INV2"});
    EXPECT_EQ(ui().messages().last().style, platform::vbInformation);
    EXPECT_TRUE(c<FlexGrid>(screen, "Grid")->isEnabled()) << "the list takes clicks again";

    // The marks are cleared first, otherwise the earlier invoices would count towards the next
    // cheque.
    screen->cmdSelectNone_Click();
    click(screen, 3);
    click(screen, 4);
    db.queue(Response::status(0));
    db.queue(Response::status(0));
    db.queue(Response::status(0));
    // In floating point 0.1 + 0.2 is slightly more than 0.3, so a direct comparison would reject
    // this cheque; 10 + 20 = 30 cents matches.
    post("0.3");
    // With no refused invoice the Failed part is left out.
    EXPECT_EQ(ui().prompts(), QStringList{"Invoices posted \n\nSucceeded:  INV3 INV4\n\n"});
}

// A refused deposit stops before any invoice; -99999 and an unanswered invoice end the
// run and name the invoices the cheque paid before.
TEST_F(ConsolePaymentTest, EarlyEndsNameWhatWasPosted)
{
    click(screen, 1);
    click(screen, 2);
    click(screen, 5);
    // One reply is enough, as nothing may follow a refused deposit. The marks remain, so the two
    // runs below post the same three invoices without new clicks.
    db.queue(Response::status(-1, "Cheque 100200 of bank MBB is deposited already."));
    post("1509.5");
    EXPECT_EQ(db.texts().size(), 1);
    EXPECT_EQ(ui().prompts(), QStringList{"Cheque 100200 of bank MBB is deposited already."});

    // The deposit and INV1 succeed and INV2 returns -99999, which makes three calls. Unlike an
    // ordinary refusal, this status ends the run, so INV5 is not sent and the usual summary gives
    // way to a list of what was posted.
    db.queue(Response::status(0));
    db.queue(Response::status(0));
    db.queue(Response::status(-99999, "Database locked", "try later"));
    post("1509.5");
    EXPECT_EQ(db.texts().size(), 3) << "the third invoice is not sent";
    ASSERT_FALSE(ui().messages().isEmpty());
    EXPECT_TRUE(ui().prompts().join(u'|').contains("Database locked"));
    EXPECT_TRUE(ui().prompts().join(u'|').contains("Posted before the stop: INV1"));
    EXPECT_FALSE(ui().prompts().join(u'|').contains("Invoices posted"));

    db.queue(Response::status(0));
    // The deposit is accepted but INV1 gets no result. The run stops there, since its outcome is
    // unknown, and two calls have been sent.
    db.queue(Response::empty());
    post("1509.5");
    EXPECT_EQ(db.texts().size(), 2);
    EXPECT_TRUE(ui().prompts().join(u'|').contains("Invoice INV1 was not answered. Posting stopped."));
}

// ---- printing, the message centre, the counters ---------------------------------------------

// Print and Preview choose the mode's report and parameters for the clicked document; the
// message centre prints the user's messages without a click; a mode without a report
// prints nothing.
TEST_F(ManageScreenTest, PrintChoosesTheReportByMode)
{
    // Records the report runs as text in place of printing, and is created before a screen can ask
    // for one.
    testsupport::RecordingReportRunner runner;
    // The two sources return different template names, so the recorded run shows which of them the
    // mode used.
    db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"Client Template.rpt"}));
    db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"System Template.rpt"}));
    db.on(QStringLiteral("parameter_get  N'MSG_TYPE'"), Response::rows({"param_code", "param_desc"}, {{"ALERT", "Alerts"}}));
    struct Case {
        const char* mode;
        const char* tag;
        bool clickRow;
        const char* run;
    };
    // The expected run is the template followed by its parameters, divided by bars. An empty text
    // means that nothing may run: in one case because no row was clicked, in the other because the
    // mode has no report.
    const Case cases[] = {
        {"MNGSO", "g_fManageSO", true, "Client Template.rpt|DEMO|SO2|"},
        {"MNGPO", "g_fManagePO", true, "System Template.rpt|DEMO|SO2|ALL"},
        {"MNGINVG", "g_fManageDOInvoicing", true, "Client Template.rpt|DEMO|SO2"},
        {"QRYMSGCENTER", "g_fQueryMsgCenter", false, "msg_center_report.rpt|ADMIN"},
        {"MNGSO", "g_fManageSO", false, ""},
        {"MNGRPL", "g_fManageReplenish", true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{k.mode}}));
        frmManage* screen = openConsole(k.tag);
        if (k.clickRow)
            click(screen, 2);
        // Print and Preview must choose the same report and parameters; the two runs differ just
        // in the leading word.
        for (bool preview : {false, true}) {
            runner.runs.clear();
            ui().clear();
            preview ? screen->cmdPreview() : screen->cmdPrint();
            const QString run = QString::fromLatin1(k.run);
            // An expected report that did not run is reported separately; in the other cases the
            // recorded text is compared, with an empty text standing for no run.
            if (run.isEmpty() || !runner.runs.isEmpty())
                EXPECT_EQ(runner.runs.join(u'#'), run.isEmpty() ? QString() : (preview ? "preview " : "print ") + run);
            else
                ADD_FAILURE() << "nothing printed";
        }
        // The message centre needs no selected row, so the missing click draws the message in the
        // order console but not there.
        if (!k.clickRow && QLatin1String(k.mode) != QLatin1String("QRYMSGCENTER"))
            EXPECT_TRUE(ui().prompts().contains("No order is selected."));
    }
}

// A works order prints by its movement: put-aways ask whether labels or the list are
// wanted; an unknown one says so.
TEST_F(ManageScreenTest, AWorksOrderPrintsByItsMovement)
{
    testsupport::RecordingReportRunner runner;
    db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"Client Template.rpt"}));
    db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"System Template.rpt"}));
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGWO"}}));
    frmManage* screen = openConsole("g_fManageWO");
    // The box holds a task number; the part after the dash is dropped, so that WO7-2 is looked up
    // and printed as WO7.
    c<TextBox>(screen, "txtOrder")->setText(QStringLiteral("WO7-2"));
    struct Case {
        const char* movement;
        int answer;
        const char* run;
    };
    // Movement S asks first: Cancel prints nothing, Yes takes the system template and No the
    // client's. Movement p takes the system template without a question, and its small letter
    // shows that case does not matter.
    for (const Case& k : {Case{"S", platform::vbCancel, ""}, Case{"S", platform::vbYes, "print System Template.rpt|WO7"},
                          Case{"S", platform::vbNo, "print Client Template.rpt|WO7"},
                          Case{"p", 0, "print System Template.rpt|WO7"}}) {
        db.on(QStringLiteral("generic_sp_get"), Response::row({"Movement"}, {k.movement}));
        runner.runs.clear();
        ui().clear();
        db.clearCalls();
        // An answer of 0 marks a case without a question, so nothing is queued that could be left
        // over for a later one.
        if (k.answer)
            ui().queueAnswer(k.answer);
        screen->cmdPrint();
        EXPECT_EQ(runner.runs.join(u'#'), QString::fromLatin1(k.run)) << k.movement << k.answer;
        EXPECT_EQ(sent("generic_sp_get"),
                  QStringList{"generic_sp_get  N'works_orders',  N'movement',  N'works_order',  N'WO7'"});
    }
    // No result for the works order means it is unknown: no report runs, and the message names the
    // number without its suffix.
    db.on(QStringLiteral("generic_sp_get"), Response::empty());
    runner.runs.clear();
    ui().clear();
    screen->cmdPreview();
    EXPECT_TRUE(runner.runs.isEmpty());
    EXPECT_TRUE(ui().prompts().join(u'|').startsWith("Invalid Work Order.")) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().prompts().join(u'|').contains("WO7"));
}

// Delete removes the marked messages without a question, or, with none marked, all of
// the tab's after the question; other modes delete nothing.
TEST_F(ManageScreenTest, TheMessageCentreDeletesMarkedOrAllMessages)
{
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"QRYMSGCENTER"}}));
    db.on(QStringLiteral("parameter_get  N'MSG_TYPE'"),
          Response::rows({"param_code", "param_desc"}, {{"ALERT", "Alerts"}, {"NOTE", "Notes"}}));
    db.on(QStringLiteral("msg_center_get"),
          Response::rows({"Flag", "No", "Date", "Read", "Type", "Message"},
                         {{"N", "11", "", "N", "ALERT", "a"}, {"N", "12", "", "N", "ALERT", "b"},
                          {"N", "13", "", "N", "ALERT", "c"}}));
    frmManage* screen = openConsole("g_fQueryMsgCenter");
    EXPECT_EQ(screen->toolBarLetters(), "CDGPV");
    db.clearCalls();
    // Nothing is marked, so Delete refers to the whole tab and asks; No must leave the messages
    // alone.
    ui().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Delete ALL messages?"});
    EXPECT_TRUE(sent("msg_center_delete").isEmpty());

    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // Without a message number the call covers the current tab's type, ALERT.
    EXPECT_EQ(sent("msg_center_delete"), QStringList{"msg_center_delete  N'ADMIN',  N'ALERT'"});
    EXPECT_EQ(sent("msg_center_get").size(), 1) << "the list reloads";

    click(screen, 1);
    click(screen, 3);
    ui().clear();
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_TRUE(ui().prompts().isEmpty());
    // Marked messages are deleted by one call each, with their number as a third argument; message
    // 12 stays.
    EXPECT_EQ(sent("msg_center_delete"), (QStringList{"msg_center_delete  N'ADMIN',  N'ALERT', 11",
                                                       "msg_center_delete  N'ADMIN',  N'ALERT', 13"}));
    db.clearCalls();
    // After the deletion nothing counts as marked any more, so the next Delete asks about the
    // whole tab again.
    ui().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Delete ALL messages?"}) << "the count went back to 0";

    // A console in another mode: Delete neither sends a call nor asks a question there.
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGSO"}}));
    frmManage* orders = openConsole();
    db.clearCalls();
    ui().clear();
    orders->cmdDelete();
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_TRUE(ui().prompts().isEmpty());
}

// A reload that clears the bold rows sets the Selected counter back to 0.
TEST_F(ManageScreenTest, AReloadSetsTheSelectedCounterBackToZero)
{
    frmManage* screen = openConsole();
    click(screen, 1);
    click(screen, 2);
    ASSERT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "2");
    screen->cmdGet();
    EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "0");
    EXPECT_TRUE(screen->selectedOrders().isEmpty());
    db.clearCalls();
    // Start Job is tried as well, to show that the selection itself is gone and not just the
    // number on the label.
    screen->cmdStart_Click();
    EXPECT_EQ(lastDetail(), "No order selected for processing");
}

// The procedure list fills a combo box with the server's names, in its order.
TEST_F(ManageScreenTest, TheProcedureListFillsAComboBox)
{
    db.on(QStringLiteral("stored_procedure_get"), Response::rows({"Name"}, {{"b_proc"}, {"a_proc"}}));
    frmManage* screen = openConsole();
    ComboBox box;
    // The old entry must disappear: the box is emptied before it is filled.
    box.AddItem(QStringLiteral("old"));
    screen->Load_StoredProcedure(&box, QStringLiteral("P"), QString());
    // The second argument is left blank and goes out as NULL.
    EXPECT_EQ(sent("stored_procedure_get"), QStringList{"stored_procedure_get  N'P', NULL"});
    ASSERT_EQ(box.ListCount(), 2);
    // b_proc stays ahead of a_proc, so the box must not sort the names.
    EXPECT_EQ(box.List(0), "b_proc");
    EXPECT_EQ(box.List(1), "a_proc");
}
