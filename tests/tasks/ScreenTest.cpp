// The warehouse task screen's frame over the recording database: the switches read at
// load, the first activation (reason codes, operators, the signed-on user's priorities)
// and the later ones, the operator without priorities, the priorities' order, the task
// list by task kind, the clearing, and the "(SO)" opener's values kept for its
// assignment.

#include "framework/ListSearch.h"
#include "framework/MainWindowRef.h"
#include "tests/tasks/TaskScreenFixture.h"

namespace {

using namespace taskstest;
using namespace controls;

// The shared fixture plus a setter for the switches. Answers are scripted with db.on and the calls
// that were sent are read back from db. An answer has to be registered before the step that asks
// for it, so the switches must be set before the screen is opened.
class TaskScreen : public TaskScreenTest {
protected:
    // The key ends with the quote after the code and holds the two spaces the call text has after
    // the procedure name. A different spacing would leave the call without this answer.
    void setConfig(const char* code, const QString& value)
    {
        db.on(QStringLiteral("get_system_config  N'") + QString::fromLatin1(code) + u'\'',
              Response::row({"sqlstatus", "cfg_value"}, {0, value}));
    }
};

TEST_F(TaskScreen, SwitchesAreOnOnlyForExactlyY)
{
    struct Case {
        const char* value;
        bool on;
    };
    // Only the single capital Y counts. Lower case, a longer word, a leading blank and an empty
    // value all leave the switch off, so the values are neither trimmed nor folded.
    for (const Case& k : {Case{"Y", true}, Case{"y", false}, Case{"YES", false}, Case{" Y", false}, Case{"", false}}) {
        for (const char* code : {"AUTOPRINT WO", "PRINTPREVIEW", "WO_SELF_ASSIGN", "WORK_ORDER_SYSTEM"})
            setConfig(code, QString::fromLatin1(k.value));
        db.on("stock_movement_count_get", Response::row({"stkmvmt_count"}, {0}));
        // The recorder runs on through the loop. Without this the call made in the "Y" turn would
        // still be counted in the "y" turn, which expects 0.
        db.clearCalls();
        ui().clear();
        auto* s = open<frmWhseTask>();
        EXPECT_EQ(s->autoPrintWO(), k.on) << k.value;
        EXPECT_EQ(s->printPreview(), k.on) << k.value;
        EXPECT_EQ(s->selfAssign(), k.on) << k.value;
        // WORK_ORDER_SYSTEM runs Get at load, before the operator list is filled.
        EXPECT_EQ(db.count("stock_movement_count_get"), k.on ? 1 : 0) << k.value;
        // Compares positions in the call log. A text that is not found has position -1, so the
        // check for at least 0 is needed: a missing Get would otherwise pass as coming before the
        // operators.
        if (k.on) {
            const int get = int(db.texts().indexOf(QStringLiteral("stock_movement_count_get  N'ADMIN'")));
            const int operators = int(db.texts().indexOf(db.textsTo(QStringLiteral("get_task_operator")).value(0)));
            EXPECT_GE(get, 0);
            EXPECT_LT(get, operators);
        }
        // The screen is closed and its pending events are run before the next turn opens another
        // one.
        s->Unload();
        testsupport::flushEvents();
    }
}

TEST_F(TaskScreen, FirstActivationLoadsReasonsOperatorsAndTheUsersPriorities)
{
    auto* s = open<frmWhseTask>();
    // The look-ups below name only the control, so the fixture's screen is set before the first of
    // them.
    screen = s;
    const QStringList texts = db.texts();
    EXPECT_TRUE(texts.contains("parameter_get  N'REASONCODE', NULL,  N'Y',  N'SYSADMIN'")) << texts.join('\n').toStdString();
    // Compares the whole list of calls, so reading the priorities twice during the activation
    // would fail as well.
    EXPECT_EQ(db.textsTo("get_tasks_priorities"), QStringList{"get_tasks_priorities  N'ADMIN'"});
    auto* reasons = w<ComboBox>("cboReason");
    ASSERT_EQ(reasons->ListCount(), 2);
    // No reason is preselected, whereas the operator list already stands on the signed-on user.
    EXPECT_EQ(reasons->ListIndex(), -1);
    auto* operators = w<ComboBox>("cboOperator");
    ASSERT_EQ(operators->ListCount(), 2);
    EXPECT_EQ(operators->Text(), "ADMIN");
    EXPECT_EQ(s->taskPriorities().kinds(), (QStringList{"P", "S"}));
    EXPECT_FALSE(s->firstActivationPending());
    EXPECT_TRUE(ui().messages().isEmpty());

    // Coming back to the screen renews the tool bar and the access record only.
    db.clearCalls();
    reactivate(s);
    EXPECT_EQ(db.count("get_task_operator"), 0);
    EXPECT_EQ(db.count("get_tasks_priorities"), 0);
    EXPECT_EQ(db.count("parameter_get"), 0);
    EXPECT_EQ(db.count("user_login_history_update"), 2); // the other screen's and this one's
}

TEST_F(TaskScreen, AnOperatorWithoutPrioritiesIsRefusedAndTheWorksOrderStays)
{
    openScreen();
    loadWorksOrder(QStringLiteral("P"));
    // Registered after the screen is open, and for OP2 alone, so ADMIN's own priorities were
    // loaded normally. The answer has its columns but no rows.
    db.on("get_tasks_priorities  N'OP2'", Response::rows({"Movement", "Task"}, {}));
    w<ComboBox>("cboOperator")->setListIndex(1);
    EXPECT_EQ(db.textsTo("get_tasks_priorities"), QStringList{"get_tasks_priorities  N'OP2'"});
    // Must stop the test on failure, because first() below needs a message to be there.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt,
              "OP2 is not allowed to perform any warehouse operations!\r\nAccess denied");
    EXPECT_EQ(ui().messages().first().style, platform::vbCritical);
    EXPECT_EQ(text("cboWoNo"), "WO1");
    // The refusal empties the task list and the client but not the works order number. The
    // priorities of the previous operator go too, so they cannot stay in force under OP2.
    EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), 1);
    EXPECT_EQ(text("cboClient"), "");
    EXPECT_TRUE(screen->taskPriorities().isEmpty());
}

// Adding S a second time replaces its description but not its place: the kinds stay S, P and the
// size stays 2. A kind that is unknown, or written in the other case, gives an empty text.
TEST(TaskPriorities, KeepTheOrderTheyCameInAndCompareExactly)
{
    tasks::TaskPriorities map;
    map.add(QStringLiteral("S"), QStringLiteral("Put Away"));
    map.add(QStringLiteral("P"), QStringLiteral("Picking"));
    map.add(QStringLiteral("S"), QStringLiteral("Putaway"));
    EXPECT_EQ(map.kinds(), (QStringList{"S", "P"}));
    EXPECT_EQ(map.value(QStringLiteral("S")), "Putaway");
    EXPECT_EQ(map.value(QStringLiteral("p")), "");
    EXPECT_EQ(map.value(QStringLiteral("X")), "");
    EXPECT_EQ(map.size(), 2);
}

TEST_F(TaskScreen, TheTaskListSetsTheHeaderByTaskKind)
{
    struct Case {
        const char* kind;
        const char* caption;
        const char* order;
        const char* orderRef;
        bool locationLocked;
        bool newPallet;
        const char* taskType;
    };
    const Case cases[] = {
        {"S", "Receipt #", "RC1", "RC1", false, false, "S - Put Away"},
        {"P", "Sales Order #", "SO1", "SO1", true, true, "P - Picking"},
        {"R", "Order No", "KEEP", "SO1", true, false, "R - "},
        {"T", "Order No", "SO1", "SO1", false, false, "T - "},
        {"I", "Order No", "KEEP", "SO1", false, false, "I - "},
    };
    openScreen();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        // Each kind starts from a cleared screen, so nothing set by the previous one can satisfy
        // the checks.
        screen->cmdClear();
        setText("txtOrderNo", QStringLiteral("KEEP"));
        db.on("outstanding_tasks_get", taskList(QString::fromLatin1(k.kind)));
        // The longer key answers the call for the single task in the panel, the shorter one above
        // the calls for the whole list.
        db.on("outstanding_tasks_get  N'WO1',  N'OS'", taskRow());
        setText("cboWoNo", QStringLiteral("WO1"));
        db.clearCalls();
        screen->Load_Task_List();
        // The first two calls are the same. value() gives an empty text when there are fewer
        // calls, so a missing one fails the comparison and does not crash.
        EXPECT_EQ(db.textsTo("outstanding_tasks_get").value(0), "outstanding_tasks_get  N'WO1'");
        EXPECT_EQ(db.textsTo("outstanding_tasks_get").value(1), "outstanding_tasks_get  N'WO1'");
        EXPECT_EQ(w<Label>("lblOrderNo")->Caption(), k.caption);
        EXPECT_EQ(text("txtStatus"), "ASSIGNED");
        EXPECT_EQ(text("cboClient"), "DEMO");
        EXPECT_EQ(controls::tag(w("cboTaskType")), k.kind);
        EXPECT_EQ(text("cboTaskType"), k.taskType);
        EXPECT_EQ(screen->orderRef(), k.orderRef);
        EXPECT_EQ(w<TextBox>("txtLocation")->Locked(), k.locationLocked);
        // The location button follows the box: it is enabled exactly when the location may be
        // typed.
        EXPECT_EQ(w<CommandButton>("cmdLocation")->isEnabled(), !k.locationLocked);
        EXPECT_EQ(w<CommandButton>("cmdNewPallet")->isEnabled(), k.newPallet);
        EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), 3);
        // The first task is in the panel (a pick shows its own order over the list's).
        EXPECT_EQ(text("txtTaskNo"), "1");
        if (QLatin1String(k.kind) != QLatin1String("P"))
            EXPECT_EQ(text("txtOrderNo"), k.order);
    }
}

TEST_F(TaskScreen, AWorksOrderWithoutOpenTasksKeepsTheHeader)
{
    openScreen();
    loadWorksOrder(QStringLiteral("P"));
    // Takes the place of the list the works order was loaded with. It is a successful answer
    // without rows, so the grid shrinks to one row while the header keeps the values of the
    // earlier load.
    db.on("outstanding_tasks_get", Response::rows(kListColumns, {}));
    screen->Load_Task_List();
    EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), 1);
    EXPECT_EQ(text("txtStatus"), "ASSIGNED");
    EXPECT_EQ(text("cboClient"), "DEMO");
    EXPECT_EQ(text("cboTaskType"), "P - Picking");
}

TEST_F(TaskScreen, ClearingEmptiesTheListAndPanelButKeepsWhatItShould)
{
    openScreen();
    loadWorksOrder(QStringLiteral("P"));
    // Disabled by hand so that the check further down shows that the clearing itself enables the
    // box again.
    w<ComboBox>("cboClient")->setEnabled(false);
    screen->Clear_Task_Panel();
    EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), 1);
    for (const char* box : {"txtStatus", "cboClient", "cboTaskType", "txtOrderNo", "txtTaskNo", "txtActivity",
                            "cboItemNo", "txtItemName", "txtAssignedPallet", "txtPallet", "txtLooseQty",
                            "txtLooseUnit", "txtReceipt", "txtWarehouse", "txtLocation", "txtArea"})
        EXPECT_EQ(text(box), "") << box;
    // Tags are state of their own beside the texts. The one of cboTaskType holds the task kind, so
    // emptying the text alone would leave the old kind behind.
    EXPECT_EQ(controls::tag(w("txtLocation")), "");
    EXPECT_EQ(controls::tag(w("txtLooseQty")), "");
    EXPECT_EQ(controls::tag(w("cboTaskType")), "");
    EXPECT_TRUE(w<ComboBox>("cboClient")->isEnabled());
    // Left as they were.
    EXPECT_EQ(text("cboWoNo"), "WO1");
    EXPECT_EQ(text("cboOperator"), "ADMIN");
    EXPECT_EQ(text("txtLot"), "LOT1");
    EXPECT_EQ(w<Label>("lblOrderNo")->Caption(), "Sales Order #");
    EXPECT_EQ(w<TextBox>("txtOrderNo")->ToolTipText(), "WAVE1");
    EXPECT_EQ(controls::tag(w("cmdSerial")), "Picking");

    // Goes one step further than Clear_Task_Panel and empties the works order number as well.
    screen->cmdClear();
    EXPECT_EQ(text("cboWoNo"), "");
}

// Sales-order entry opens an instance of its own and fills it before its first
// activation; the operator selection of that activation must not take the works order,
// client and order number away from the assignment.
TEST_F(TaskScreen, TheSalesOrderOpenersValuesReachItsAssignment)
{
    // Both switches are read while the screen loads, so they are answered before Load() below.
    db.on("get_system_config  N'AUTOPRINT WO'", Response::row({"sqlstatus", "cfg_value"}, {0, "Y"}));
    db.on("get_system_config  N'PRINTPREVIEW'", Response::row({"sqlstatus", "cfg_value"}, {0, "Y"}));
    db.on("get_wo2", Response::row({"Status", "assigned_to"}, {"ASSIGNED", "ADMIN"}));
    db.on("outstanding_tasks_get", taskList(QStringLiteral("P")));
    db.on("outstanding_tasks_get  N'WO5',  N'OS'", taskRow());
    auto* s = new frmWhseTask;
    screen = s;
    s->Load();
    Combo_Show_Value(w<ComboBox>("cboWoNo"), QStringLiteral("WO5"));
    Combo_Show_Value(w<ComboBox>("cboClient"), QStringLiteral("DEMO"));
    // The mark that asks for the assignment. The activation uses it up: it is empty afterwards,
    // and a second activation sends no get_wo2.
    controls::setTag(w("txtOrderNo"), QStringLiteral("AUTO_ASSIGN"));
    setText("txtOrderNo", QStringLiteral("SO1"));
    s->setCaption(QStringLiteral("Warehouse Tasks (SO)"));
    s->setTag(QStringLiteral("(SO)"));
    // From here on the log holds only what showing and activating the screen sends.
    db.clearCalls();
    s->Show();
    s->activate();
    const QStringList texts = db.texts();
    EXPECT_TRUE(texts.contains("get_wo2  N'WO5'")) << texts.join('\n').toStdString();
    // With a works order number given, the assignment goes by that number and not by client and
    // order.
    EXPECT_EQ(db.count("assign_whse_task_manual"), 0);
    EXPECT_EQ(text("cboWoNo"), "WO5");
    EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), 3);
    EXPECT_EQ(controls::tag(w("txtOrderNo")), "");
    EXPECT_EQ(s->Caption(), "Warehouse Tasks (SO)");
    // The document of the assignment is previewed (no report runner here: nothing runs).
    EXPECT_GE(db.count("report_template_get"), 1);

    // The tag acts once.
    db.clearCalls();
    reactivate(s);
    EXPECT_EQ(db.count("get_wo2"), 0);
    s->Unload();
    testsupport::flushEvents();
}

} // namespace
