// The data clean-up tools and database utilities of the miscellaneous tools screen over
// the recording database: approvals, confirmations, call texts and what the user is told.

#include "admin/misc_tools/frmMiscTool.h"
#include "controls/DTPicker.h"
#include "controls/ListBox.h"
#include "controls/TextBox.h"
#include "controls/Tag.h"
#include "framework/LoginClass.h"
#include "shell/frmAuthorise.h"
#include "framework/ListSearch.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/admin/ScreenFixture.h"

#include <QTest>
#include <optional>

namespace {

using namespace admintest;

// Here the screen is not opened by SetUp: a test registers its further answers or sets globals
// first, then calls open(), picks a tool with choose(), fills the controls and clicks the update
// button. What counts is the exact call text and the message shown. Calls are often cleared just
// before the click, so that those made by opening or choosing do not mix in.
class DataToolsScreenTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        // The tool's place in this list is the row passed to choose(), so choose(6) is DB_BACKUP.
        // Inserting a row in the middle would shift the numbers used by the tests.
        db.on(QStringLiteral("parameter_get"),
              Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"},
                             {{1, "DELETE CLIENT", "Delete Client Data", ""},
                              {2, "DB_NEWSTART", "New Start", ""},
                              {3, "ZERO_BALANCE", "Zero Balance", ""},
                              {4, "DB_INITIATE", "Initialise", ""},
                              {5, "CLT_DATA_COPY", "Copy Client Data", ""},
                              {6, "DB_BACKUP", "Backup", ""},
                              {7, "AUDIT TRAIL", "Logs", ""},
                              {8, "AR_EXPORT_NAVISION_AX", "AR Export", ""},
                              {9, "LOT_BATCH_UPDATE", "Lot / Batch", ""},
                              {10, "DEBONDING_TEMP_GRADE", "Debond", ""},
                              {11, "SQL_QUERY", "SQL Query", ""}}));
        // The approval succeeds unless a test says otherwise; the resets still have to type an ID
        // and password to get this answer.
        db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved by SUPER01."));
    }
    void TearDown() override
    {
        g_sCurrentClient.clear();
        AdminScreenTest::TearDown();
    }

    // Kept apart from SetUp so that answers such as those to parameter_get2 can be registered
    // before the screen exists.
    void open()
    {
        screen = new frmMiscTool;
        screen->Show();
        screen->activate();
        flushEvents();
    }
    void choose(int row)
    {
        // The click handler takes no row, so the grid's current row is set before it is called.
        child<controls::FlexGrid>(screen, "grdMenu")->setRow(row);
        screen->grdMenu_Click();
    }
    template <class T>
    T* control(const char* name) const
    {
        return child<T>(screen, name);
    }
    // The approval dialog's next showing: SUPER01 approves, and records what it was asked.
    void approveAs(QStringList& asked)
    {
        // The list is captured by reference and written when the dialog opens, so it must outlive
        // the next click. Captions are appended, and a list used for several approvals collects
        // them all.
        ui().queueModal([&asked](QWidget* window) {
            auto* dialog = qobject_cast<frmAuthorise*>(window);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            asked << dialog->lblAction()->Caption();
            // SUPER01 is not the user ADMIN who asks, so the dialog's rule against approving one's
            // own action does not get in the way. Enter in the password box submits the try.
            QTest::keyClicks(dialog->txtAuthoriser()->editor(), QStringLiteral("SUPER01"));
            QTest::keyClick(dialog->txtAuthoriser()->editor(), Qt::Key_Return);
            QTest::keyClicks(dialog->txtPswd()->editor(), QStringLiteral("secret9"));
            QTest::keyClick(dialog->txtPswd()->editor(), Qt::Key_Return);
            return 0;
        });
    }

    // Null until open() runs, or until a test creates the screen itself.
    frmMiscTool* screen = nullptr;
};

// Each reset: approval always asked, then the two-line confirmation, then its call with
// the arguments in the tool's own order; a refusal keeps the client.
TEST_F(DataToolsScreenTest, ResetsAskApprovalAndConfirmationThenSendTheirCall)
{
    open();
    // The argument order differs between the tools: the first two send client then user, the stock
    // reset user then client, and the initialisation only the password typed.
    const struct {
        int row;
        const char* approval;
        const char* question;
        const char* call;
    } cases[] = {
        {1, "Delete ALL DATA of selected client?", "Delete all data including configuration related to DEMO?",
         "client_data_redundant_delete N'DEMO',  N'ADMIN'"},
        {2, "Clear all transaction data for selected client?",
         "Clear inventory balance and all transactions data related to DEMO",
         "client_new_start N'DEMO',  N'ADMIN'"},
        {3, "ZEROIZE Stock Balance for selected client?", "ZEROISE stock balance related to DEMO",
         "zero_balance_client_stock N'ADMIN',  N'DEMO'"},
        {4, "Initiate database?", "Initialise the database for new deployment?", "db_initiate N'Deploy#1'"},
    };
    // The resets are refused outright when approvals are off, so the level is set before the first
    // click.
    g_oLogin->m_authorisationLevel = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        choose(c.row);
        // The password is typed for each tool, yet only the call of db_initiate carries it.
        control<controls::TextBox>("txtPassword")->setText(QStringLiteral("Deploy#1"));
        auto* client = control<controls::ComboBox>("cboCode");
        // The round before ended with an empty client, so this also shows that choosing a tool
        // fills in the current client again.
        EXPECT_EQ(client->Text(), QStringLiteral("DEMO"));

        // Answered No: nothing is sent.
        QStringList asked;
        ui().clear();
        db.clearCalls();
        approveAs(asked);
        // The dialog and the answer are both queued before the click, because the click runs
        // through approval and confirmation without returning to the test.
        ui().queueAnswer(platform::vbNo);
        screen->cmdUpdate_Click();
        EXPECT_EQ(asked, QStringList{QLatin1String(c.approval)});
        // Ends the test if no box was shown, since last() needs an entry.
        ASSERT_FALSE(ui().messages().isEmpty());
        const auto confirmation = ui().messages().last();
        EXPECT_EQ(confirmation.prompt, QLatin1String(c.question) + QStringLiteral("\rARE YOU SURE?"));
        // The mask keeps the bits for the default button. In a Yes/No box the second button is No,
        // so pressing Enter at once does not confirm.
        EXPECT_EQ(confirmation.style & 0xF00, platform::vbDefaultButton2);
        // The part before the first blank is the procedure's name, for instance client_new_start.
        EXPECT_TRUE(db.textsTo(QString::fromLatin1(c.call).section(u' ', 0, 0)).isEmpty());

        // A refusal of the server: the error icon, the client kept.
        ui().clear();
        const QString procedure = QString::fromLatin1(c.call).section(u' ', 0, 0);
        db.on(procedure, Response::status(-1, "Refused by the server."));
        approveAs(asked);
        ui().queueAnswer(platform::vbYes);
        screen->cmdUpdate_Click();
        // The calls were last cleared before the round answered No, so a list of exactly one call
        // covers both rounds.
        EXPECT_EQ(db.textsTo(QString::fromLatin1(c.call).section(u' ', 0, 0)), QStringList{QLatin1String(c.call)});
        EXPECT_EQ(ui().messages().last().prompt, QStringLiteral("Refused by the server."));
        // The mask 0x70 keeps the icon bits of the box's style: 16 for vbCritical and 64 for
        // vbInformation.
        EXPECT_EQ(ui().messages().last().style & 0x70, platform::vbCritical);
        EXPECT_EQ(client->Text(), QStringLiteral("DEMO"));

        // Done: the information icon, the client cleared.
        ui().clear();
        // Registering the same procedure again takes the place of the refusal given above.
        db.on(procedure, Response::status(0, "Done."));
        approveAs(asked);
        ui().queueAnswer(platform::vbYes);
        screen->cmdUpdate_Click();
        EXPECT_EQ(ui().messages().last().prompt, QStringLiteral("Done."));
        EXPECT_EQ(ui().messages().last().style & 0x70, platform::vbInformation);
        EXPECT_TRUE(client->Text().isEmpty());

        // No client: nothing at all, not even for the initialisation.
        ui().clear();
        db.clearCalls();
        // Nothing is queued for this click: with an empty client the tool stops before the
        // approval, so neither a dialog nor a question may appear.
        screen->cmdUpdate_Click();
        EXPECT_TRUE(ui().messages().isEmpty());
        EXPECT_TRUE(db.texts().isEmpty());
    }
}

TEST_F(DataToolsScreenTest, WithApprovalsOffTheResetsAreRefused)
{
    open();
    // Level 2 is approvals switched off. No dialog is queued, and none must be asked for.
    g_oLogin->m_authorisationLevel = 2;
    for (int row : {1, 2, 3, 4}) {
        choose(row);
        ui().clear();
        db.clearCalls();
        screen->cmdUpdate_Click();
        // Exactly one box means that the refusal comes instead of the confirmation and not after
        // it.
        ASSERT_EQ(ui().messages().size(), 1) << row;
        EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Invalid Authorisation, process cancelled!"));
        EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);
        EXPECT_TRUE(db.texts().isEmpty());
    }
}

TEST_F(DataToolsScreenTest, ClientCopySendsTheDestinationAndTheIdsOnlyFlag)
{
    open();
    choose(5);
    EXPECT_EQ(control<controls::Label>("lblFileLocation")->Caption(), QStringLiteral("Destination Client"));
    auto* idsOnly = control<controls::CheckBox>("chkHeader");
    EXPECT_TRUE(idsOnly->isVisibleTo(screen));
    EXPECT_EQ(idsOnly->Caption(), QStringLiteral("Copy Product IDs Only"));
    control<controls::ComboBox>("cboFileName")->setText(QStringLiteral("DEMO2"));
    // The destination is typed once before the loop, so the second call also shows that a refused
    // copy keeps it. Ticked gives Y and unticked gives N as the last argument.
    for (int ticked : {1, 0}) {
        idsOnly->setValue(ticked);
        db.clearCalls();
        ui().clear();
        db.on(QStringLiteral("sql_client_data_copy"),
              Response::status(-1, "Client DEMO2 already has products: nothing copied."));
        screen->cmdUpdate_Click();
        EXPECT_EQ(db.textsTo(QStringLiteral("sql_client_data_copy")),
                  QStringList{QStringLiteral("sql_client_data_copy N'ADMIN',  N'DEMO',  N'DEMO2',  N'%1'")
                                  .arg(ticked ? QStringLiteral("Y") : QStringLiteral("N"))});
        ASSERT_FALSE(ui().messages().isEmpty());
        EXPECT_EQ(ui().messages().last().style & 0x70, platform::vbCritical);
    }
}

TEST_F(DataToolsScreenTest, BackupLogClearingAndExportCalls)
{
    // Two kinds of log, registered before the screen opens. The second column is the code sent to
    // the server, the first the description shown.
    db.on(QStringLiteral("parameter_get2"),
          Response::rows({"Param_desc", "Param_Code", "param_value"},
                         {{"Application Log ", "APPLICATION", ""}, {"Screen Access Log ", "SCREEN", ""}}));
    open();

    // Backup: nothing without a path; the path as typed; an error status with the error icon.
    choose(6);
    // The backup is not made for one client, so the client frame is hidden.
    EXPECT_FALSE(control<controls::Frame>("fraCode")->isVisibleTo(screen));
    db.clearCalls();
    screen->cmdUpdate_Click();
    EXPECT_TRUE(db.texts().isEmpty());
    control<controls::ComboBox>("cboFileName")->setText(QStringLiteral("/backups/wms 1.db"));
    // Unlike on(), which ties an answer to a procedure, queue() gives it to the next call,
    // whichever that is, so it stands directly before the click.
    db.queue(Response::status(-1, "File /backups/wms 1.db already exists: the backup writes a new file only."));
    ui().clear();
    screen->cmdUpdate_Click();
    ASSERT_EQ(db.textsTo(QStringLiteral("sql_database_backup")).size(), 1);
    // Only the end of the call is compared, which leaves the arguments before the path open. The
    // path contains a blank and must arrive in one piece.
    EXPECT_TRUE(db.textsTo(QStringLiteral("sql_database_backup"))
                    .first()
                    .endsWith(QStringLiteral(",  N'/backups/wms 1.db'")));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);

    // The logs: the kind chosen in the list travels with the end date.
    choose(7);
    auto* logs = control<controls::FlexGrid>("grdLogs");
    // The heading takes one row and the two logs the others, so row 2 is the screen access log.
    ASSERT_EQ(logs->Rows(), 3);
    logs->setRow(2);
    screen->grdLogs_Click();
    EXPECT_EQ(control<controls::Label>("lblAction")->Caption(), QStringLiteral("Clear Screen Access Log Till End Date."));
    // The picked day reaches the call as a date literal, {d'2026-11-30'}, whatever format the
    // picker displays.
    control<controls::DTPicker>("txtEndDate")->setValue(QDate(2026, 11, 30));
    db.clearCalls();
    db.queue(Response::status(0, "Screen Access Log cleared till 30/11/2026."));
    screen->cmdUpdate_Click();
    // The code SCREEN is sent, not the description the list and the caption show.
    EXPECT_EQ(db.textsTo(QStringLiteral("clear_log_manual")),
              QStringList{"clear_log_manual N'SCREEN',  {d'2026-11-30'},  N'ADMIN'"});

    // The export: a journal is required.
    choose(8);
    db.clearCalls();
    ui().clear();
    // No journal has been entered, so the click ends with the prompt and without a call.
    screen->cmdUpdate_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify Journal Number."});
    EXPECT_TRUE(db.texts().isEmpty());
}

// The SQL query lists the column named "result" of what the typed statement answers; a
// failure leaves the list empty.
TEST_F(DataToolsScreenTest, SqlQueryListsTheResultColumn)
{
    open();
    choose(11);
    auto* sql = control<controls::TextBox>("txtSQL");
    auto* list = control<controls::ListBox>("lstResult");
    // The list is read anew at each call, so the same helper serves all cases.
    const auto items = [&] {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->List(i);
        return out;
    };
    // A blank statement is not sent and leaves the list alone, so "left" stays. The column is
    // found although the answer spells it RESULT, and its null value is listed as an empty entry.
    // An answer without that column, or a failure, gives an empty list.
    const struct {
        const char* typed;
        std::optional<Response> answer;
        QStringList listed;
    } cases[] = {
        {"   ", std::nullopt, {"left"}},
        {"select client_name as result from client where client like 'D%'",
         Response::rows({"RESULT", "client"}, {{"Demo Trading", "DEMO"}, {QVariant(), "DEMO2"}}), {"Demo Trading", ""}},
        {"select client_name from client", Response::rows({"client_name"}, {{"Demo Trading"}}), {}},
        {"select nothing from nowhere", Response::failure(50000, "SQL query: no such table: nowhere"), {}},
    };
    for (const auto& c : cases) {
        list->Clear();
        // This entry marks whether the list was emptied: it survives only when nothing was run.
        list->AddItem(QStringLiteral("left"));
        sql->setText(QLatin1String(c.typed));
        db.clearCalls();
        ui().clear();
        // For the blank statement no answer is queued; an unused one would be handed to the next
        // case.
        if (c.answer)
            db.queue(*c.answer);
        if (c.answer && c.answer->error)
            ui().queueAnswer(platform::vbNo); // the error log's question: go on
        screen->cmdUpdate_Click();
        // The statement must arrive exactly as typed, with nothing put around it.
        EXPECT_EQ(db.texts(), c.answer ? QStringList{QLatin1String(c.typed)} : QStringList{}) << c.typed;
        EXPECT_EQ(items(), c.listed) << c.typed;
    }
}

// The DATABASE kind asks the engine's version: 10 or above is refused with the advice,
// below it the transaction-log statement goes with the database name as a value.
TEST_F(DataToolsScreenTest, DatabaseLogKindFollowsTheServerVersion)
{
    // The name is expected as a quoted value in the transaction-log statement.
    g_oLogin->m_databaseName = QStringLiteral("torvekawms");
    db.on(QStringLiteral("parameter_get2"),
          Response::rows({"Param_desc", "Param_Code", "param_value"}, {{"Database Transaction Log", "DATABASE", ""}}));
    open();
    choose(7);
    control<controls::FlexGrid>("grdLogs")->setRow(1);
    screen->grdLogs_Click();
    // The pair also fixes that the version is compared as a number: as text "3" sorts after "10",
    // and the older engine would be refused.
    const struct {
        const char* major;
        QStringList sent;
        const char* told;
    } cases[] = {
        {"10", {}, "Function is not supported by SQL Server 2008 or later."},
        {"3", {"dump tran  N'torvekawms' with no_log"}, "Database Transactions Logs Initialised"},
    };
    for (const auto& c : cases) {
        db.clearCalls();
        ui().clear();
        // The third value of the status row carries the major version that the screen decides on.
        db.on(QStringLiteral("sql_server_version_get"), Response::status(0, "Engine", QLatin1String(c.major)));
        screen->cmdUpdate_Click();
        // This kind of log does not go through the procedure used for the others, whatever the
        // version.
        EXPECT_TRUE(db.textsTo(QStringLiteral("clear_log_manual")).isEmpty());
        EXPECT_EQ(db.textsTo(QStringLiteral("dump")), c.sent) << c.major;
        ASSERT_FALSE(ui().messages().isEmpty()) << c.major;
        EXPECT_TRUE(ui().messages().first().prompt.startsWith(QLatin1String(c.told))) << c.major;
        EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbInformation);
    }
}

// The lot and batch update and the debonding: their values reset by each set-up, their
// calls with the receipt chosen.
TEST_F(DataToolsScreenTest, LotBatchAndDebondingCalls)
{
    open();
    // Both tools share the same two labels and boxes. The lot update starts with empty boxes,
    // which become NULL in its call; the debonding starts with T01 and 01 and also shows the grade
    // buttons.
    const struct {
        int row;
        const char* labels[2];
        const char* values[2];
        bool gradeButtons;
        const char* call;
    } cases[] = {
        {9, {"Lot Number", "Batch Number"}, {"", ""}, false,
         "receipt_lot_batch_update N'DEMO',  N'RCBOND001', NULL, NULL,  N'ADMIN'"},
        {10, {"Grade CURRENT", "Grade NEW"}, {"T01", "01"}, true,
         "receipt_temp_grade_debond N'DEMO',  N'RCBOND001',  N'T01',  N'01',  N'ADMIN'"},
    };
    // Typed before a tool is chosen, to show below that a tool's set-up keeps the receipt while
    // resetting the other values.
    control<controls::ComboBox>("cboReceiptNo")->setText(QStringLiteral("RCBOND001"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Text is put into both boxes first; without it the empty start values of the lot update
        // would prove nothing.
        for (int i : {0, 1})
            child<controls::TextBox>(screen, "txtParam", i)->setText(QStringLiteral("typed"));
        choose(c.row);
        for (int i : {0, 1}) {
            EXPECT_EQ(child<controls::Label>(screen, "lblParam", i)->Caption(), QLatin1String(c.labels[i]));
            EXPECT_EQ(child<controls::TextBox>(screen, "txtParam", i)->Text(), QLatin1String(c.values[i]));
            EXPECT_EQ(child<controls::CommandButton>(screen, "cmdGrade", i)->isVisibleTo(screen), c.gradeButtons);
        }
        EXPECT_EQ(control<controls::ComboBox>("cboReceiptNo")->Text(), QStringLiteral("RCBOND001"));
        // Cleared after choosing, so that the comparison with the full list of calls sees only
        // what the click sent.
        db.clearCalls();
        db.queue(Response::status(0, "Done."));
        screen->cmdUpdate_Click();
        EXPECT_EQ(db.texts(), QStringList{QLatin1String(c.call)});
    }
    // Without a client the call still names its procedure: the first argument is NULL.
    control<controls::ComboBox>("cboCode")->setText(QString());
    // The debonding is still chosen from the last round of the loop, with its receipt and grades,
    // so only the first argument changes.
    db.clearCalls();
    db.queue(Response::status(-1, "Client is required."));
    screen->cmdUpdate_Click();
    EXPECT_EQ(db.texts(), QStringList{"receipt_temp_grade_debond NULL,  N'RCBOND001',  N'T01',  N'01',  N'ADMIN'"});
}

// The customs lots registry: the list, the look-up on leaving the lot box, a reassignment
// that writes into the row it came from, and the allocation report's seven parameters.
TEST_F(DataToolsScreenTest, CustomsLotsRegistryCallsAndReport)
{
    // Set before the screen is created, because the first box is expected to show this warehouse
    // as soon as the screen is up.
    g_sClientWarehouse = QStringLiteral("WH01");
    // Lives until the end of the test, so that it catches the report runs at the bottom.
    testsupport::RecordingReportRunner reports;
    db.on(QStringLiteral("system_gridtitle_get"),
          Response::rows({"col_title", "col_width", "col_align", "form_width"},
                         {{"Lot", 10, "L", 0}, {"Client", 5, "L", 0}, {"Ref", 5, "L", 0}, {"Whse", 5, "L", 0},
                          {"Group", 5, "L", 0}, {"Allocated", 5, "L", 0}, {"Remarks", 10, "L", 0}}));
    // Not opened through open(): the tag has to be on the screen before Show, as it selects the
    // customs lots registry instead of the tools menu.
    screen = new frmMiscTool;
    screen->setTag(QStringLiteral("g_fCustomLot"));
    screen->Show();
    screen->activate();
    flushEvents();
    EXPECT_EQ(screen->toolBarLetters(), QStringLiteral("CGSPV"));
    EXPECT_EQ(control<controls::ComboBox>("cboCode")->Text(), QStringLiteral("WH01"));
    // The order matters further down, where the client is read from grid column 1 and the remarks
    // from column 6, counted from 0.
    const QStringList lotColumns = {"custom_lot", "Client", "ref_no", "Warehouse", "Product_Group", "Allocated",
                                    "Remarks"};
    db.on(QStringLiteral("warehouse_custom_lot_get"),
          Response::rows(lotColumns, {{"WH01-GENERAL-000001", "DEMO", "K1", "WH01", "GENERAL", "", "Old"},
                                      {"WH01-GENERAL-000002", "DEMO", "K1", "WH01", "GENERAL", "", ""}}));
    control<controls::ComboBox>("cboProductType")->setText(QStringLiteral("GENERAL"));
    db.clearCalls();
    screen->cmdGet();
    // The box that holds a client for other tools holds the warehouse here, so WH01 is the first
    // argument.
    EXPECT_EQ(db.texts(), QStringList{"warehouse_custom_lot_get N'WH01',  N'GENERAL'"});
    control<controls::ComboBox>("cboCode")->setText(QString());
    db.clearCalls();
    screen->cmdGet();
    // An empty warehouse is sent as NULL and keeps its place, so the group stays the second
    // argument.
    EXPECT_EQ(db.texts(), QStringList{"warehouse_custom_lot_get NULL,  N'GENERAL'"});
    // The warehouse is put back and the list loaded again, so that the steps below start from the
    // usual state.
    control<controls::ComboBox>("cboCode")->setText(QStringLiteral("WH01"));
    db.clearCalls();
    screen->cmdGet();
    auto* grid = control<controls::FlexGrid>("grdLotCustoms");
    ASSERT_EQ(grid->Rows(), 3);
    // Row 0 is the heading, so row 2 is the lot ending in 000002; the later save has to write back
    // into this row.
    grid->setRow(2);
    screen->grdLotCustoms_Click();
    EXPECT_EQ(control<controls::TextBox>("txtLotNo")->Text(), QStringLiteral("WH01-GENERAL-000002"));

    // Leaving the lot box looks the typed lot up, narrowed by the client shown.
    control<controls::TextBox>("txtLotNo")->setText(QStringLiteral("wh01-general-000001"));
    db.clearCalls();
    screen->txtLotNo_LostFocus();
    // DEMO comes from the row clicked before. The lot is sent as typed, in small letters, and the
    // box then takes the spelling of the answer, whose first row is that lot.
    EXPECT_EQ(db.texts(), QStringList{"warehouse_custom_lot_get N'WH01',  N'GENERAL',  N'DEMO',  N'wh01-general-000001'"});
    EXPECT_EQ(control<controls::TextBox>("txtLotNo")->Text(), QStringLiteral("WH01-GENERAL-000001"));

    // A refusal keeps the fields; a success writes the client and remarks into the row.
    control<controls::TextBox>("txtLotNo")->setText(QStringLiteral("WH01-GENERAL-000002"));
    // The look-up left the first lot in the box, so the second was typed again before the new
    // client and remarks are set for the save.
    Combo_Show_Value(control<controls::ComboBox>("cboAssigned"), QStringLiteral("ACME"));
    control<controls::TextBox>("txtRemark")->setText(QStringLiteral("Moved"));
    db.clearCalls();
    ui().clear();
    db.queue(Response::status(-1, "Client ACME does not exist."));
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Client ACME does not exist."});
    EXPECT_EQ(control<controls::TextBox>("txtLotNo")->Text(), QStringLiteral("WH01-GENERAL-000002"));
    ui().clear();
    db.queue(Response::status(0, "Customs lot WH01-GENERAL-000002 assigned to ACME."));
    // The fields were kept after the refusal, so the same save is repeated without typing anything
    // again.
    screen->cmdSave();
    // The refused attempt is in the record as well, hence the last call.
    EXPECT_EQ(db.texts().last(),
              QStringLiteral("warehouse_custom_lot_reasign N'ADMIN',  N'WH01-GENERAL-000002',  N'ACME',  N'Moved'"));
    EXPECT_TRUE(ui().prompts().isEmpty()) << "a successful save shows no message";
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("ACME"));
    EXPECT_EQ(grid->TextMatrix(2, 6), QStringLiteral("Moved"));
    // The lot box is emptied after a success, so a second save cannot repeat the reassignment by
    // accident.
    EXPECT_TRUE(control<controls::TextBox>("txtLotNo")->Text().isEmpty());

    // Clear keeps the warehouse, the group and the list.
    control<controls::TextBox>("txtCustomRef")->setText(QStringLiteral("K1"));
    screen->cmdClear();
    EXPECT_TRUE(control<controls::TextBox>("txtCustomRef")->Text().isEmpty());
    EXPECT_EQ(control<controls::ComboBox>("cboProductType")->Text(), QStringLiteral("GENERAL"));
    EXPECT_EQ(grid->Rows(), 3);

    // The count is cut to a whole number: 3.9 prints 3, while 0.7 becomes 0 and is refused like an
    // empty box or "abc". A count of 0 does pass when a customs reference is given, as K1 is in
    // the last case. The seven report parameters are user, warehouse, client, group, count,
    // reference and remarks, with an empty reference leaving two bars together.
    const struct {
        const char* count;
        const char* reference;
        bool preview;
        const char* run; // empty: refused
    } prints[] = {
        {"", "", false, ""},
        {"abc", "", true, ""},
        {"0.7", "", false, ""},
        {"3.9", "", false, "print Customs Lot Numbers Allocation.rpt|ADMIN|WH01|ACME|GENERAL|3||R"},
        {"0", "K1", true, "preview Customs Lot Numbers Allocation.rpt|ADMIN|WH01|ACME|GENERAL|0|K1|R"},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.count);
        reports.runs.clear();
        ui().clear();
        // The inputs are set in each round, so no case depends on what the round before left in
        // the boxes.
        control<controls::TextBox>("txtNoLot")->setText(QLatin1String(p.count));
        control<controls::TextBox>("txtCustomRef")->setText(QLatin1String(p.reference));
        Combo_Show_Value(control<controls::ComboBox>("cboAssigned"), QStringLiteral("ACME"));
        control<controls::TextBox>("txtRemark")->setText(QStringLiteral("R"));
        // Print and preview share the same check and parameters; the recorded run differs only in
        // its first word.
        p.preview ? screen->cmdPreview() : screen->cmdPrint();
        // An empty expected text means a refusal: then no report may run and exactly the one
        // prompt must appear. Otherwise it is the other way round.
        EXPECT_EQ(reports.runs, *p.run ? QStringList{QLatin1String(p.run)} : QStringList{});
        EXPECT_EQ(ui().prompts(), *p.run ? QStringList{}
                                         : QStringList{"Please specify quantity of Lot Number to be allocated."});
    }
    // TearDown resets only the current client, so the global warehouse is cleared here for the
    // tests that follow.
    g_sClientWarehouse.clear();
}

} // namespace
