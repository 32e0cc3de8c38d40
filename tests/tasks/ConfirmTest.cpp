// Confirm Task over the recording database: its steps as a table of cases (the sums,
// the reason, the pallet warning, the location, the task closed elsewhere), the five
// close calls with their argument lists, the status handling of each, the zone and
// location checks, the end of a works order on the menu and the "(SO)" instance, the
// movement export by kind; and the mends (task keys sent bare only as numbers, a failed
// count close shown, the command frame usable again after a failure).

#include "framework/Globals.h"
#include "tests/tasks/TaskScreenFixture.h"

#include <QTemporaryDir>

namespace {

using namespace taskstest;
using namespace controls;

// %1 takes the confirmed quantity and %2 the location. The damaged quantity has no place in this
// call, so a case with 10 good and 2 damaged pieces still expects N'10'.
const QString kPreCheck = QStringLiteral(
    "pre_confirmation_task_check  N'WO1',  N'P0099',  N'1',  N'1',  N'EA',  N'%1',  N'%2'");
// Task and activity go quoted here, while the close calls carry the same two values bare.
const QString kOpenCheck = QStringLiteral("task_already_confirmed_check  N'WO1',  N'1',  N'1'");

class Confirmation : public TaskScreenTest {
protected:
    void SetUp() override
    {
        TaskScreenTest::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // a folder to write into.
        ASSERT_TRUE(data.isValid());
        // Export files go to the temporary folder instead of a real data folder.
        g_oLogin->m_dataPath = data.path();
        // A RecCount of 1 lets the close go on; a test that plays a task confirmed at another
        // station answers 0 instead.
        db.on("task_already_confirmed_check", Response::row({"RecCount"}, {1}));
        db.on("pre_confirmation_task_check", Response::status(0));
        db.on("get_menu_report", Response::row({"template_name"}, {"ConfirmVariance.rpt"}));
        // The first three closes are sent with "exec" and the last two without, so the keys are
        // spelled the same way.
        for (const char* close : {"exec close_count_task", "exec close_pick_task", "exec close_putaway_task",
                                  "close_replenish_task", "close_transfer_task"})
            db.on(QString::fromLatin1(close), Response::status(0, "Confirmed."));
        // The screen opens after the answers are registered, so a call made while it opens already
        // finds them.
        openScreen();
    }
    void TearDown() override
    {
        TaskScreenTest::TearDown();
        // g_oLogin is global and the folder is deleted together with the fixture object, so a path
        // left here would point the next test at a folder that is gone.
        g_oLogin->m_dataPath.clear();
    }

    // Adds up the calls to all five closes, so a case that expects 1 also proves that no close of
    // another kind went out beside the right one. The names stand without "exec", which the count
    // matches with or without that prefix.
    int closes() const
    {
        int n = 0;
        for (const char* close : {"close_count_task", "close_pick_task", "close_putaway_task", "close_replenish_task",
                                  "close_transfer_task"})
            n += db.count(QString::fromLatin1(close));
        return n;
    }

    // Presses the button through its value, so the whole click path runs: pre-check, questions,
    // open check, close and reload. Tests that need one close alone call its method on the screen
    // instead.
    void confirm() { w<CommandButton>("cmdConfirmTask")->setValue(true); }

    // Looks for the part anywhere in a call, for texts such as ORDER_CONFIRM_MOVE that are an
    // argument and not the name of the procedure.
    int sentContaining(const QString& part) const
    {
        int n = 0;
        for (const QString& t : db.texts())
            n += t.contains(part) ? 1 : 0;
        return n;
    }

    // The framework builds a new fixture object for each test, so each test has its own empty
    // folder, deleted when the object goes.
    QTemporaryDir data;
};

// Each row runs one confirmation from a freshly loaded works order and checks which questions
// came, in which order, and whether the close was reached. The rows share one screen, so the calls
// and messages are cleared at the end of each pass.
TEST_F(Confirmation, TheStepsBeforeTheCloseCall)
{
    struct Case {
        const char* name;
        const char* confirmed;
        const char* damaged;
        const char* reason;
        const char* location;
        // Negative refuses the confirmation; zero and positive values let it go on.
        int preCheckStatus;
        double pallets;          // Get_Equivalent_Qty's answer
        QList<int> answers;      // to the questions, in order
        QStringList prompts;
        bool closed;
    };
    const QString differ = QStringLiteral("Confirming quantity differ from original quantity. Continue?");
    const QString reason = QStringLiteral("Please specify reason for variance.");
    // The task is planned at 12. The question compares good plus damaged with the plan, while the
    // reason hangs on the good quantity: 10 + 2 = 12 asks nothing but needs a reason, and 12 + 2 =
    // 14 asks but needs none. The pallet warning needs more than one pallet: at 1 it stays away,
    // at 1.01 it comes and names 13 / 1.01 = 12.8712871287129 EA as the maximum.
    const Case cases[] = {
        {"as planned", "12", "", "", "P-01-01", 0, 0, {}, {}, true},
        {"a warning from the pre-check goes on", "12", "", "", "P-01-01", 3, 0, {}, {}, true},
        {"refused by the pre-check", "12", "", "", "P-01-01", -1, 0, {}, {"Pallet in use."}, false},
        {"sums match, yet a reason is required", "10", "2", "", "P-01-01", 0, 0, {}, {reason}, false},
        {"damaged on top: asked, no reason", "12", "2", "", "P-01-01", 0, 0, {platform::vbYes}, {differ}, true},
        {"the difference declined", "11", "", "SHORT", "P-01-01", 0, 0, {platform::vbNo}, {differ}, false},
        {"short with a reason", "10", "", "SHORT", "P-01-01", 0, 0, {platform::vbYes}, {differ}, true},
        {"over, exactly one pallet", "13", "", "SHORT", "P-01-01", 0, 1, {platform::vbYes}, {differ}, true},
        {"over one pallet, declined", "13", "", "SHORT", "P-01-01", 0, 1.01, {platform::vbYes, platform::vbNo},
         {differ, "Warning! Qty specified (13 EA) exceeds Maximum Pallet Qty (12.8712871287129 EA)!\r\n\r\nContinue ?"},
         false},
        {"no location", "12", "", "", "", 0, 0, {}, {"Error! Warehouse/Location must be specified!"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        loadWorksOrder(QStringLiteral("P"));
        setText("txtLooseQty", QString::fromLatin1(k.confirmed));
        setText("txtDmgdQty", QString::fromLatin1(k.damaged));
        // -1 leaves the list without a selection. A reason that is not empty picks the second
        // entry, since the index counts from 0; the text in the table is not looked up.
        w<ComboBox>("cboReason")->setListIndex(QLatin1String(k.reason).isEmpty() ? -1 : 1);
        // The location of a pick is the source, locked; a missing one stands for any.
        w<TextBox>("txtLocation")->setText(QString::fromLatin1(k.location));
        // The tag is set together with the text so that the two agree.
        controls::setTag(w("txtLocation"), QString::fromLatin1(k.location));
        // The message is registered for each status, yet the table expects it on the screen for -1
        // alone, so a status of 3 must pass without showing it.
        db.on("pre_confirmation_task_check", Response::status(k.preCheckStatus, "Pallet in use."));
        db.on("get_equivalent_qty", Response::row({"equivalent_qty"}, {k.pallets}));
        // The answers are queued before the button is pressed, in the order in which the questions
        // will come.
        for (int answer : k.answers)
            ui().queueAnswer(answer);
        confirm();
        const QString location = QString::fromLatin1(k.location);
        // The pre-check must be the first call even in the rows that stop later. An empty location
        // travels as NULL: the replacement takes one of the two blanks with it, so ",  N''"
        // becomes ", NULL".
        EXPECT_EQ(db.texts().value(0), kPreCheck.arg(QString::fromLatin1(k.confirmed), location)
                                           .replace(QStringLiteral(" N''"), QStringLiteral("NULL")));
        // Works on a copy and cuts each text at its first double line feed. The pallet warning
        // keeps its full text, because its "\r\n\r\n" has a carriage return between the two line
        // feeds and so holds no "\n\n".
        QStringList prompts = ui().prompts();
        for (QString& p : prompts)
            p = p.section(QStringLiteral("\n\n"), 0, 0); // Show_Message's detail dropped
        EXPECT_EQ(prompts, k.prompts);
        EXPECT_EQ(closes(), k.closed ? 1 : 0);
        // The open check belongs to the last step before the close, so a row stopped by a
        // question, a missing reason or a missing location must not have sent it.
        EXPECT_EQ(db.count("task_already_confirmed_check"), k.closed ? 1 : 0);
        // The frame must be enabled again on each way out, refused or closed; otherwise the
        // operator could not press another button.
        EXPECT_TRUE(w("fraCommand")->isEnabled());
        // When the reason is missing, the screen also brings the tab with the reason to the front.
        if (QLatin1String(k.name).startsWith(QLatin1String("sums match")))
            EXPECT_EQ(w<TabStrip>("tabAttribute")->SelectedItem()->Key(), "REASON");
        // The conversion to pallets is given the good quantity, 13 EA, and asked for once.
        if (QLatin1String(k.name) == QLatin1String("over, exactly one pallet"))
            EXPECT_EQ(db.textsTo("get_equivalent_qty"),
                      QStringList{"get_equivalent_qty  N'DEMO',  N'ITEM001',  N'CTN', 0,  N'EA', 13,  N'PALLET'"});
        // Without this the next pass would find this row's calls at position 0 and its messages in
        // front of its own.
        db.clearCalls();
        ui().clear();
    }
}

TEST_F(Confirmation, ATaskConfirmedElsewhereIsNotClosedAndTheListReloads)
{
    loadWorksOrder(QStringLiteral("P"));
    // Replaces the answer of 1 from SetUp, so this test alone sees the task as gone.
    db.on("task_already_confirmed_check", Response::row({"RecCount"}, {0}));
    confirm();
    // Position 0 is the pre-check and position 1 the open check: with location and zone unchanged,
    // nothing is sent between the two. value() gives an empty text when the call is missing, so
    // the test fails instead of reading past the end.
    EXPECT_EQ(db.texts().value(1), kOpenCheck);
    EXPECT_EQ(ui().prompts(), QStringList{"Error! Selected task has been confirmed from another station!"});
    EXPECT_EQ(closes(), 0);
    EXPECT_EQ(db.textsTo("outstanding_tasks_get").value(0), "outstanding_tasks_get  N'WO1'");
    EXPECT_TRUE(w("fraCommand")->isEnabled());
}

// The close calls, argument by argument: task and activity bare, quantities and
// dimensions as numbers (blank: NULL), the receipt date as a date, the other dates as
// typed, the destination pallet with its suffix, the catch weight last on a pick only.
TEST_F(Confirmation, TheCloseCallTextsOfEveryKind)
{
    // Pick, putaway and count share this list; %1 is the warehouse and %2 the location. The pallet
    // sent as P0099 in the pre-check appears here as P00990, with its suffix.
    const QString shared = QStringLiteral(
        " N'WO1', 1, 1,  N'DEMO',  N'ITEM001',  N'EA', 12,  N'CTN', 0,  N'P00990',  N'%1',  N'%2',  N'R',  N'LOT1',"
        " NULL,  N'30/06/2027', NULL,  {d'2026-03-01'}, NULL, NULL, NULL,  N'A',  N'SUP01',  N'CUST01', 1.5, NULL,"
        " NULL, NULL, NULL, NULL, NULL, NULL,  N'ADMIN',  N'Y'");
    struct Case {
        const char* kind;
        QString text;
    };
    // A pick sends its source place, WH09 and P-01-01, the others the destination, WH01 and
    // DESP-01. Replenishment and transfer have a shorter list of their own with the pallet ahead
    // of the quantities: replenishment puts cartons before pieces, and transfer sends no cartons.
    const Case cases[] = {
        {"P", "exec close_pick_task " + shared.arg("WH09", "P-01-01") + ", 2.25"},
        {"S", "exec close_putaway_task " + shared.arg("WH01", "DESP-01")},
        {"I", "exec close_count_task " + shared.arg("WH01", "DESP-01")},
        {"R", "close_replenish_task  N'WO1', 1, 1,  N'DEMO',  N'ITEM001',  N'P00990',  N'CTN', 0,  N'EA', 12,"
              "  N'WH01',  N'DESP-01',  N'R', NULL, NULL, NULL, NULL,  N'ADMIN'"},
        {"T", "close_transfer_task  N'WO1', 1, 1,  N'DEMO',  N'ITEM001',  N'P00990',  N'EA', 12,  N'WH01',"
              "  N'DESP-01',  N'R', NULL, NULL, NULL, NULL,  N'ADMIN'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        loadWorksOrder(QString::fromLatin1(k.kind));
        // The catch weight is filled in for each kind, so its absence from the other four texts
        // shows that they leave it out, not that it was blank.
        setText("txtCatchWeight", QStringLiteral("2.25"));
        confirm();
        QString sent;
        // Keeps the last call with "close_" in it. If none was sent the text stays empty and the
        // comparison fails.
        for (const QString& t : db.texts())
            if (t.contains(QLatin1String("close_")))
                sent = t;
        EXPECT_EQ(sent, k.text);
        // The list is reloaded by the close and again by the confirmation, each time read
        // for its header and then loaded into the grid.
        EXPECT_EQ(db.count("outstanding_tasks_get  N'WO1'") - db.count("outstanding_tasks_get  N'WO1',  N'OS'"), 4);
        db.clearCalls();
    }
}

TEST_F(Confirmation, EachCloseHandlesItsStatusAsItsKindDoes)
{
    struct Case {
        const char* kind;
        int status;
        bool shown;
        bool answer;
    };
    // Pick, putaway and count show a negative status yet answer true, and let a positive one pass
    // in silence. Replenishment and transfer show the message and answer false for a status other
    // than 0, be it 5 or -2.
    const Case cases[] = {
        {"P", -1, true, true}, {"S", -1, true, true}, {"I", -1, true, true}, // the count's refusal shown too
        {"P", 5, false, true}, {"I", 0, false, true},                          //
        {"R", 5, true, false}, {"R", 0, false, true},  {"T", -2, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(k.status));
        loadWorksOrder(QString::fromLatin1(k.kind));
        // All five closes get the same status, so the outcome depends on the method called and not
        // on which answer was changed.
        for (const char* close : {"exec close_count_task", "exec close_pick_task", "exec close_putaway_task",
                                  "close_replenish_task", "close_transfer_task"})
            db.on(QString::fromLatin1(close), Response::status(k.status, "Stock short.", "Task 1/1"));
        bool answer = false;
        // The methods are called directly, without the button, so the pre-check and the questions
        // add no messages or calls of their own.
        switch (k.kind[0]) {
        case 'P': answer = screen->Close_Pick_Task(); break;
        case 'S': answer = screen->Close_Putaway_Task(); break;
        case 'I': answer = screen->Close_Count_Task(); break;
        case 'R': answer = screen->Close_Replenish_Task(); break;
        default: answer = screen->Close_Transfer_Task(); break;
        }
        EXPECT_EQ(answer, k.answer);
        // Stops the test before first() is called on an empty list.
        ASSERT_EQ(ui().messages().size(), k.shown ? 1 : 0);
        if (k.shown) {
            EXPECT_TRUE(ui().messages().first().prompt.startsWith("Stock short."));
            // The mask keeps the icon bits of the message box style and drops the buttons, so the
            // check holds whatever buttons are shown.
            EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);
        }
        // Closes that answer true reload the list themselves.
        EXPECT_EQ(db.count("outstanding_tasks_get") > 0, k.answer);
        ui().clear();
        db.clearCalls();
    }
}

TEST_F(Confirmation, ATaskKeyThatIsNoPlainNumberIsNeverSentBare)
{
    loadWorksOrder(QStringLiteral("P"));
    // One close from each family is tried with each key. Both answer false and send nothing, which
    // differs from a pick refused by the database, where the answer is true.
    for (const char* key : {"1, 1); drop", "1.5", "", "-1"}) {
        setText("txtTaskNo", QString::fromLatin1(key));
        EXPECT_FALSE(screen->Close_Pick_Task()) << key;
        EXPECT_FALSE(screen->Close_Replenish_Task()) << key;
        EXPECT_EQ(closes(), 0) << key;
        // Two messages, one for each of the two closes tried.
        ASSERT_EQ(ui().prompts().size(), 2);
        EXPECT_EQ(ui().prompts().first(), "Error! Task number and activity must be numbers. The task was not confirmed.");
        ui().clear();
    }
    // Through the button the panel stays as it was and the buttons are usable again.
    setText("txtTaskNo", QStringLiteral("1A"));
    // A conversion that stops at the first letter would read 1A as 1 and close the wrong task, so
    // the whole text has to be a number.
    confirm();
    EXPECT_EQ(closes(), 0);
    EXPECT_EQ(text("txtTaskNo"), "1"); // the reloaded list's first task
    EXPECT_TRUE(w("fraCommand")->isEnabled());
}

TEST_F(Confirmation, AFailedCallAfterTheFrameIsLockedLeavesTheButtonsUsable)
{
    loadWorksOrder(QStringLiteral("P"));
    // The first press fails at the open check and never reaches the close; the failure registered
    // for the close waits for the second press.
    db.on("task_already_confirmed_check", Response::failure(50000, "Deadlock."));
    db.on("exec close_pick_task", Response::failure(50000, "Deadlock."));
    confirm();
    EXPECT_TRUE(w("fraCommand")->isEnabled());
    EXPECT_EQ(closes(), 0);
    db.on("task_already_confirmed_check", Response::row({"RecCount"}, {1}));
    ui().clear();
    // The order is not loaded again: the second press works on what the first one left. The close
    // counts as 1 because it was sent, although it fails.
    confirm();
    EXPECT_EQ(closes(), 1);
    EXPECT_TRUE(w("fraCommand")->isEnabled());
}

// The zone and location the operator changed are checked against the task as loaded:
// an unchanged place sends neither check.
TEST_F(Confirmation, TheZoneAndLocationChecksRunAgainstTheLoadedTask)
{
    const QString check = QStringLiteral("exec check_location  N'DEMO',  N'ITEM001',  N'WH01',  N'A-01-01-1',  N'42',"
                                         "  N'S',  N'WO1',  N'1',  N'1'");
    // An answer of 0 means that no question is expected and none is queued. The location status
    // accepts with 0, refuses with -1 and asks the operator with 1.
    struct Case {
        const char* name;
        const char* location;
        const char* zone;
        int areaStatus;
        int locationStatus;
        int answer;
        bool closed;
        const char* zoneAfter;
    };
    const Case cases[] = {
        {"unchanged", "DESP-01", "R", 0, 0, 0, true, "R"},
        {"another location, accepted", "A-01-01-1", "R", 0, 0, 0, true, "A"},
        {"another location, refused", "A-01-01-1", "R", 0, -1, 0, false, "R"},
        {"not the planned one, confirmed", "A-01-01-1", "R", 0, 1, platform::vbYes, true, "A"},
        {"not the planned one, declined", "A-01-01-1", "R", 0, 1, platform::vbNo, false, "R"},
        {"a zone the operator may not enter", "A-01-01-1", "Z9", -1, 0, 0, false, "Z9"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        loadWorksOrder(QStringLiteral("S"));
        db.on("exec user_accessible_area", Response::status(k.areaStatus, "No."));
        // The reply carries the zone of the new location, A, which differs from the loaded zone R
        // so that its arrival in the close call can be seen.
        db.on("exec check_location", Response::row({"sqlstatus", "sqlmsg", "Area"},
                                                   {k.locationStatus, "Location A-01-01-1 is not planned.", "A"}));
        setText("txtLocation", QString::fromLatin1(k.location));
        setText("txtArea", QString::fromLatin1(k.zone));
        setText("txtCheckDigit", QStringLiteral("42"));
        if (k.answer)
            ui().queueAnswer(k.answer);
        confirm();
        const bool unchanged = QLatin1String(k.name) == QLatin1String("unchanged");
        // The zone check depends on the zone alone: a new location with the zone left at R does
        // not send it, Z9 does.
        EXPECT_EQ(db.textsTo("user_accessible_area"),
                  QLatin1String(k.zone) == QLatin1String("Z9")
                      ? QStringList{"exec user_accessible_area  N'ADMIN',  N'Z9'"}
                      : QStringList{});
        // The zone is checked first, and a refusal there ends the confirmation before the location
        // is looked at.
        EXPECT_EQ(db.textsTo("check_location"), unchanged || k.areaStatus ? QStringList{} : QStringList{check});
        EXPECT_EQ(closes(), k.closed ? 1 : 0);
        if (k.areaStatus)
            EXPECT_EQ(ui().prompts(), QStringList{"Error! ADMIN is not authorised to access the Z9 zone."});
        if (k.locationStatus == -1)
            EXPECT_EQ(ui().prompts(), QStringList{"Location A-01-01-1 is not planned."});
        if (k.locationStatus == 1)
            EXPECT_EQ(ui().prompts(), QStringList{"Location A-01-01-1 is not planned.\r\rConfirm Tranfer into Location "
                                                  "(WH01,A-01-01-1) ?"});
        // The close must carry the zone from the location check, A, and not the R still typed on
        // the screen when the button was pressed.
        if (k.closed && !unchanged)
            EXPECT_NE(db.textsTo("close_putaway_task").value(0).indexOf(QLatin1String("N'A-01-01-1',  N'A',")), -1);
        EXPECT_TRUE(w("fraCommand")->isEnabled());
        db.clearCalls();
        ui().clear();
    }
}

TEST_F(Confirmation, TheLastTaskFinishesTheWorksOrderOnTheMenuInstance)
{
    db.on("generic_sp_get  N'client_master',  N'interface_export_outship'",
          Response::row({"interface_export_outship"}, {"P"}));
    db.on("generic_sp_get  N'client_master',  N'file_prefix_outship'", Response::row({"file_prefix_outship"}, {"PCK"}));
    db.on("stock_movement_count_get", Response::row({"stkmvmt_count"}, {0}));
    // The client's movement export writes its file into the data folder.
    db.on("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_INTERFACE',  N'ORDER_CONFIRM_MOVE'",
          Response::row({"param_value"}, {"demo_move"}));
    db.on("validate_procedure", Response::status(0));
    db.on("demo_move", Response::rows({"record_type", "wo_no"}, {{"MV", "WO1"}}));
    // Both answers run the same export and variance report; they differ only in whether the next
    // works order is looked for.
    for (int answer : {platform::vbNo, platform::vbYes}) {
        SCOPED_TRACE(answer);
        loadWorksOrder(QStringLiteral("P"), 1);
        // Set after the order is loaded: the load must still find a task, and the reload after the
        // close must find none, which is what ends the works order.
        db.on("outstanding_tasks_get", Response::rows(kListColumns, {}));
        ui().queueAnswer(answer);
        confirm();
        const QStringList texts = db.texts();
        EXPECT_TRUE(texts.contains("generic_sp_get  N'client_master',  N'file_prefix_outship',  N'client',  N'DEMO'"))
            << texts.join('\n').toStdString();
        EXPECT_EQ(sentContaining(QStringLiteral("ORDER_CONFIRM_MOVE")), 1);
        EXPECT_EQ(db.count("demo_move"), 1);
        EXPECT_EQ(db.textsTo("rpt_confirm_variance"), QStringList{"rpt_confirm_variance  N'DEMO',  N'WO1'"});
        ASSERT_GE(ui().messages().size(), 1);
        // After Yes the search for the next order adds a message of its own, so the question is
        // the last but one; after No it is the last.
        const testsupport::RecordedMessage question = ui().messages().at(ui().messages().size() - (answer == platform::vbYes ? 2 : 1));
        EXPECT_EQ(question.prompt, "Work Order WO1 completed. \r\n\r\nContinue with next Work Order? ");
        // The second button is the default, so pressing Enter means No.
        EXPECT_EQ(question.style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        EXPECT_EQ(db.count("stock_movement_count_get"), answer == platform::vbYes ? 1 : 0);
        EXPECT_EQ(text("cboWoNo"), "");
        EXPECT_FALSE(w("cmdConfirmALL")->isEnabled());
        EXPECT_FALSE(screen->Unloaded());
        // Puts a filled list back so that the second pass does not begin with the empty one.
        db.on("outstanding_tasks_get", taskList(QStringLiteral("P")));
        db.clearCalls();
        ui().clear();
    }
}

TEST_F(Confirmation, TheLastTaskClosesTheSalesOrderInstanceWithoutAQuestion)
{
    // The tag marks the instance that closes itself when the order is done; the variance report is
    // still made, but no question is put.
    screen->setTag(QStringLiteral("(SO)"));
    loadWorksOrder(QStringLiteral("P"), 1);
    db.on("outstanding_tasks_get", Response::rows(kListColumns, {}));
    confirm();
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_EQ(db.count("rpt_confirm_variance"), 1);
    EXPECT_TRUE(screen->Unloaded());
}

TEST_F(Confirmation, TheMovementExportFollowsTheKindAndTheClientsSwitch)
{
    // Both switches are on, so silence for the remaining kinds comes from the kind and not from a
    // switch.
    db.on("generic_sp_get  N'client_master',  N'interface_export_outship'",
          Response::row({"interface_export_outship"}, {"P"}));
    db.on("generic_sp_get  N'client_master',  N'interface_export_inship'",
          Response::row({"interface_export_inship"}, {"P"}));
    struct Case {
        const char* kind;
        const char* prefixField;
    };
    for (const Case& k : {Case{"P", "file_prefix_outship"}, Case{"S", "file_prefix_inship"}, Case{"R", ""},
                          Case{"T", ""}, Case{"I", ""}}) {
        SCOPED_TRACE(k.kind);
        loadWorksOrder(QString::fromLatin1(k.kind));
        // Calls the export alone. The expected calls hold the prefix query and no query of the
        // switch, so the switch is not read at this point.
        screen->Export_Task_Movement(QStringLiteral("WO1"), QStringLiteral("DEMO"), QString::fromLatin1(k.kind));
        const QString field = QString::fromLatin1(k.prefixField);
        EXPECT_EQ(db.textsTo("generic_sp_get"),
                  field.isEmpty() ? QStringList{}
                                  : QStringList{"generic_sp_get  N'client_master',  N'" + field + "',  N'client',  N'DEMO'"});
        EXPECT_EQ(sentContaining(QStringLiteral("ORDER_CONFIRM_MOVE")), field.isEmpty() ? 0 : 1);
        db.clearCalls();
        ui().clear();
    }
}

} // namespace
