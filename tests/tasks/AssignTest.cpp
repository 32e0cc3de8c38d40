// Works orders on the task screen over the recording database: Get with an empty pool,
// the unfinished works order, the automatic assignment over the priorities in their
// order, the verification of a typed number with its reassignment, the manual
// assignment with the RF check-in question of a put-away, the "WHSETASKOS" drop-down,
// and the value-added-services lock.

#include "tests/tasks/TaskScreenFixture.h"

namespace {

using namespace taskstest;
using namespace controls;
using testsupport::scriptedLookups;

// Each test starts from an open screen whose scripted answers give a pool of three tasks and a
// filled list. A test that needs another case scripts the same call again before it acts, and that
// answer then takes the place of the one set here.
class Assignment : public TaskScreenTest {
protected:
    void SetUp() override
    {
        TaskScreenTest::SetUp();
        db.on("stock_movement_count_get", Response::row({"stkmvmt_count"}, {3}));
        db.on("outstanding_tasks_get", taskList(QStringLiteral("P")));
        // The two spaces before each argument belong to the call text as the screen builds it, so
        // a scripted text must carry them to match.
        db.on("outstanding_tasks_get  N'WO8',  N'OS'", taskRow());
        openScreen();
    }

    // A null `worksOrder` stands for a call that went well but found nothing to assign, which a
    // test must tell apart from a refusal by `status`.
    Response assigned(int status, const QVariant& worksOrder)
    {
        return Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "works_order"}, {status, "", "", worksOrder});
    }
};

TEST_F(Assignment, AnEmptyWorkPoolSaysSoAndAsksNothingMore)
{
    // Zero replaces the 3 from SetUp. Comparing the complete list of calls below proves that
    // neither the unfinished works order nor an assignment is asked for after it.
    db.on("stock_movement_count_get", Response::row({"stkmvmt_count"}, {0}));
    screen->cmdGet();
    EXPECT_EQ(db.texts(), QStringList{"stock_movement_count_get  N'ADMIN'"});
    EXPECT_EQ(ui().prompts(), QStringList{"There are no tasks in the work pool currently!"});
}

TEST_F(Assignment, TheOperatorsUnfinishedWorksOrderComesFirst)
{
    db.on("exec get_unfinished_works_order",
          Response::row({"works_order", "Status", "Movement"}, {"WO8", "ASSIGNED", "X"}));
    screen->cmdGet();
    // Only the first three calls are fixed, in their order; what the screen asks after loading the
    // list is left open here.
    EXPECT_EQ(db.texts().mid(0, 3), (QStringList{"stock_movement_count_get  N'ADMIN'",
                                                 "exec get_unfinished_works_order  N'ADMIN'",
                                                 "outstanding_tasks_get  N'WO8'"}));
    EXPECT_EQ(db.count("assign_works_order"), 0);
    EXPECT_EQ(text("cboWoNo"), "WO8");
    // Rows counts the heading row, so 3 means two tasks, and an emptied grid still has 1.
    EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), 3);
    EXPECT_TRUE(ui().prompts().isEmpty());
}

TEST_F(Assignment, AutomaticAssignmentTriesThePrioritiesInOrderUntilOneGivesAWorksOrder)
{
    // Status 0 without a works order moves on to the next kind; the loop stops at the
    // first works order.
    db.on("exec assign_works_order  N'ADMIN', NULL,  N'P'", assigned(0, QVariant()));
    // The scripted text stops after the kind, while the call sent goes on with the operator, so
    // the beginning of a call is enough to match. That lets P and S be answered differently.
    db.on("exec assign_works_order  N'ADMIN', NULL,  N'S'", assigned(0, "WO8"));
    screen->cmdGet();
    EXPECT_EQ(db.textsTo("assign_works_order"),
              (QStringList{"exec assign_works_order  N'ADMIN', NULL,  N'P',  N'ADMIN'",
                           "exec assign_works_order  N'ADMIN', NULL,  N'S',  N'ADMIN'"}));
    EXPECT_EQ(text("cboWoNo"), "WO8");
    EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), 3);
    EXPECT_TRUE(ui().prompts().isEmpty());

    // The first kind that answers ends the loop.
    screen->cmdClear();
    // Without this the two assignment calls of the first Get would still be counted, and the check
    // for a single call below would see 3.
    db.clearCalls();
    // The answer for S still gives WO8 from the first round, so only the call count shows that the
    // loop stopped at P.
    db.on("exec assign_works_order  N'ADMIN', NULL,  N'P'", assigned(0, "WO8"));
    screen->cmdGet();
    EXPECT_EQ(db.count("assign_works_order"), 1);
}

TEST_F(Assignment, NothingToAssignGivesBothMessagesInTurn)
{
    // Naming no kind makes this the answer for both P and S. The count of 2 below shows that a
    // refusal, like an empty answer, does not end the loop.
    db.on("exec assign_works_order", assigned(-1, QVariant()));
    db.on("outstanding_tasks_get", Response::rows(kListColumns, {}));
    screen->cmdGet();
    EXPECT_EQ(db.count("assign_works_order"), 2);
    EXPECT_EQ(ui().prompts(), (QStringList{"No tasks in the work pool can be assigned to operator ADMIN.",
                                           "No task pending or suitable for specified operator."}));
}

TEST_F(Assignment, ATypedWorksOrderIsVerifiedAndReassignedOnRequest)
{
    // `assigned` says that the call was sent, not that it succeeded: the "refused" case sends it,
    // gets -1 and loads nothing.
    struct Case {
        const char* name;
        QVariantList wo2;       // Status, assigned_to; empty: no row
        int answer;             // to the reassignment question (0: none asked)
        int assignStatus;
        QStringList prompts;
        bool loaded;
        bool assigned;          // "assign_wo_manual" sent
    };
    // The holder's name appears as the server returned it. With "admin" against the operator ADMIN
    // the question is asked, so the comparison heeds letter case.
    const QString question = QStringLiteral("Work Order WO5 is already assigned to %1.\r\n\r\nDo you want to reassign "
                                            "the work order to ADMIN?");
    // The closed works order belongs to ADMIN himself, which shows that the status is judged
    // before the holder. An order already his is loaded without a new assignment.
    const Case cases[] = {
        {"unknown", {}, 0, 0, {"Error! Work Order WO5 does not exist!"}, false, false},
        {"closed", {"CLOSED", "ADMIN"}, 0, 0, {"Error! Work Order WO5 has already been CLOSED!"}, false, false},
        {"his own", {"ASSIGNED", "ADMIN"}, 0, 0, {}, true, false},
        {"letter case differs", {"ASSIGNED", "admin"}, platform::vbYes, 0, {question.arg("admin")}, true, true},
        // In the pool: nobody to name, so nothing to ask; it is assigned to the operator.
        {"nobody's", {"UNASSIGNED", QVariant()}, 0, 0, {}, true, true},
        {"nobody's, blank", {"UNASSIGNED", " "}, 0, 0, {}, true, true},
        {"declined", {"ASSIGNED", "OP2"}, platform::vbNo, 0, {question.arg("OP2")}, false, false},
        {"refused", {"ASSIGNED", "OP2"}, platform::vbYes, -1, {question.arg("OP2"), "OP2 may not."}, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        screen->cmdClear();
        db.clearCalls();
        ui().clear();
        db.on("get_wo2", k.wo2.isEmpty() ? Response::rows({"Status", "assigned_to"}, {})
                                         : Response::row({"Status", "assigned_to"}, k.wo2));
        db.on("assign_wo_manual", Response::status(k.assignStatus, k.assignStatus ? "OP2 may not." : ""));
        if (k.answer)
            ui().queueAnswer(k.answer);
        // The blanks around the number check that it is trimmed: the call must carry N'WO5', and
        // the box ends up holding the bare number.
        setText("cboWoNo", QStringLiteral("  WO5 "));
        screen->cmdGet();
        EXPECT_EQ(db.texts().value(0), "get_wo2  N'WO5'");
        EXPECT_EQ(ui().prompts(), k.prompts);
        EXPECT_EQ(db.textsTo("assign_wo_manual"),
                  k.assigned ? QStringList{"assign_wo_manual  N'WO5',  N'ADMIN',  N'CHECK',  N'ADMIN'"} : QStringList{});
        // A number that is unknown, closed, declined or refused is also taken out of the box, so
        // the screen never names a works order it has not loaded.
        EXPECT_EQ(text("cboWoNo"), k.loaded ? "WO5" : "");
        EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), k.loaded ? 3 : 1);
    }
}

TEST_F(Assignment, TheValueAddedServicesLockFollowsTheClientParameter)
{
    struct Case {
        const char* enforce;
        bool valueAdded;
        bool open;
    };
    db.on("get_wo2", Response::row({"Status", "assigned_to"}, {"ASSIGNED", "ADMIN"}));
    // Only Y together with value-added work locks the screen. That case stands last because the
    // checks after the loop need the lock still in place.
    for (const Case& k : {Case{"Y", false, true}, Case{"N", true, true}, Case{"", true, true}, Case{"Y", true, false}}) {
        SCOPED_TRACE(std::string(k.enforce) + (k.valueAdded ? " value added" : ""));
        // Status 0 means that the works order has value-added work, -1 that it has none.
        db.on("value_add_activity_get", Response::status(k.valueAdded ? 0 : -1));
        db.on("client_parameter_tbl_get", Response::row({"param_value"}, {QString::fromLatin1(k.enforce)}));
        setText("cboWoNo", QStringLiteral("WO5"));
        screen->cmdGet();
        for (const char* name : {"cmdConfirmALL", "cmdConfirmTask", "cmdAlternatePicks", "Grid"})
            EXPECT_EQ(w(name)->isEnabled(), k.open) << name;
        // isVisibleTo asks whether the button would show if the screen did, so the check does not
        // depend on the window being on display. The lock disables buttons but hides none.
        EXPECT_EQ(w("cmdVAService")->isVisibleTo(screen), k.valueAdded);
        EXPECT_TRUE(w("cmdPallet")->isVisibleTo(screen));
        EXPECT_TRUE(w("cmdAlternatePicks")->isVisibleTo(screen));
    }
    // Without the value-added-services pop-up in the program nothing is recorded: the
    // button says so and the lock stays.
    ui().clear();
    w<CommandButton>("cmdVAService")->setValue(true);
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith("This dialog is not available."));
    EXPECT_FALSE(w("cmdConfirmTask")->isEnabled());
}

TEST_F(Assignment, AManualPutawayAssignmentAsksTheRfCheckFirst)
{
    // The resend after a Yes is this same text with ", 1" added, so the two can be scripted apart
    // although one begins with the other.
    const QString check = QStringLiteral("open_rf_checkin_pallet_check  N'DEMO',  N'RC1',  N'ADMIN',  N'ADMIN'");
    const QString assign = QStringLiteral("assign_whse_task_manual  N'ADMIN',  N'S',  N'DEMO',  N'RC1',  N'ADMIN'");
    struct Case {
        const char* name;
        const char* confirm;
        int answer;
        int resendStatus;
        bool assigned;
        int icon; // of the resend's message, 0 when none
    };
    // The check's `sqlconfirm` decides: N goes straight to the assignment, Y asks first. After a
    // Yes the resend's own status counts, and -1 there stops the assignment.
    const Case cases[] = {
        {"nothing open", "N", 0, 0, true, 0},
        {"declined", "Y", platform::vbNo, 0, false, 0},
        {"closed at RF check-in", "Y", platform::vbYes, 0, true, platform::vbInformation},
        {"refused on the resend", "Y", platform::vbYes, -1, false, platform::vbCritical},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        screen->cmdClear();
        db.clearCalls();
        ui().clear();
        // The task type is read from the tag; its S is what reaches the server as the second
        // argument of the assignment.
        controls::setTag(w("cboTaskType"), QStringLiteral("S"));
        Combo_Show_Value(w<ComboBox>("cboClient"), QStringLiteral("DEMO"));
        setText("txtOrderNo", QStringLiteral("RC1"));
        // The first answer's status never stops the assignment.
        db.on("open_rf_checkin_pallet_check",
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "sqlconfirm"}, {-5, "Close the RF check-in?", "", k.confirm}));
        db.on(check + QStringLiteral(", 1"), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "sqlconfirm"},
                                                            {k.resendStatus, "Checked.", "", "N"}));
        db.on("assign_whse_task_manual", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "wo_number"}, {0, "", "", "WO8"}));
        // WO8 is already ADMIN's here, so loading it after the assignment brings no reassignment
        // question that would upset the message counts below.
        db.on("get_wo2", Response::row({"Status", "assigned_to"}, {"ASSIGNED", "ADMIN"}));
        if (k.answer)
            ui().queueAnswer(k.answer);
        screen->Assign_Task_Manual();
        if (!k.assigned)
            EXPECT_EQ(w<Label>("lblOrderNo")->Caption(), "Receipt #");
        EXPECT_EQ(db.texts().value(0), check);
        EXPECT_EQ(db.textsTo("assign_whse_task_manual"), k.assigned ? QStringList{assign} : QStringList{});
        if (k.answer) {
            // At least one, not exactly one, because a Yes adds the resend's message after the
            // question.
            ASSERT_GE(ui().messages().size(), 1);
            EXPECT_EQ(ui().messages().first().prompt, "Close the RF check-in?");
            EXPECT_EQ(ui().messages().first().style, platform::vbYesNo);
        }
        if (k.icon) {
            ASSERT_EQ(ui().messages().size(), 2);
            // The mask keeps just the icon bits of the style, so the buttons do not matter:
            // vbInformation is 64 and vbCritical 16, and both lie within 0x70.
            EXPECT_EQ(ui().messages().at(1).style & 0x70, k.icon);
        }
        EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), k.assigned ? 3 : 1);
    }
}

TEST_F(Assignment, AManualAssignmentRefusedShowsTheServersMessage)
{
    controls::setTag(w("cboTaskType"), QStringLiteral("P"));
    Combo_Show_Value(w<ComboBox>("cboClient"), QStringLiteral("DEMO"));
    setText("txtOrderNo", QStringLiteral("SO1"));
    // The refusal still names a works order. The screen puts WO9 in the box but does not load it,
    // hence no get_wo2 call at the end.
    db.on("assign_whse_task_manual",
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "wo_number"}, {-1, "Assigned to OP2.", "Ask OP2.", "WO9"}));
    screen->Assign_Task_Manual();
    EXPECT_EQ(db.textsTo("assign_whse_task_manual"),
              QStringList{"assign_whse_task_manual  N'ADMIN',  N'P',  N'DEMO',  N'SO1',  N'ADMIN'"});
    // A pick, unlike a put-away, has no RF check-in to ask about.
    EXPECT_EQ(db.count("open_rf_checkin_pallet_check"), 0);
    EXPECT_EQ(w<Label>("lblOrderNo")->Caption(), "Sales Order #");
    EXPECT_EQ(text("cboWoNo"), "WO9");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages().first().prompt.startsWith("Assigned to OP2."));
    EXPECT_EQ(db.count("get_wo2"), 0);
}

TEST_F(Assignment, TheWorksOrderDropDownFillsTheHeaderAndGets)
{
    db.on("get_wo2", Response::row({"Status", "assigned_to"}, {"ASSIGNED", "ADMIN"}));
    db.on("outstanding_tasks_get  N'WO7',  N'OS'", taskRow());
    // The row must be queued before the signal, since the handler opens the lookup and takes its
    // answer while `emit` is still running.
    scriptedLookups().queueRow({"WO7", "ITEM003", "ASSIGNED", "S", "Put Away", "DEMO", "SO7", "60", "RC7"});
    emit w<ComboBox>("cboWoNo")->DropDown();
    const testsupport::LookupRequest request = scriptedLookups().lastRequest();
    EXPECT_EQ(request.kind(), "WHSETASKOS");
    EXPECT_EQ(request.value(1), "ADMIN");
    EXPECT_EQ(text("cboWoNo"), "WO7");
    // The chosen number goes through the same verification as a typed one, and once only, so
    // filling the box does not start a second Get.
    EXPECT_EQ(db.textsTo("get_wo2"), QStringList{"get_wo2  N'WO7'"});
    // The list then shows the works order as the server has it.
    EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), 3);
}

} // namespace
