// The maintenance-plan screen over the recording database: the plan list, the header,
// task and parts reads, both saves, the deletes and the report as call texts; the page
// guard, Clear by page; and the mends (what Delete removes follows the page shown; a
// refused whole-plan delete leaves the plan on screen).

#include "assets/frmAMSMaintainPlan.h"
#include "platform/Clock.h"
#include "tests/assets/AssetScreenFixture.h"
#include "tests/support/RecordingReportRunner.h"

namespace {

using namespace amstest;
using controls::ComboBox;
using controls::FlexGrid;
using controls::TabStrip;

// Call texts are compared character by character, so spacing counts: two spaces stand before a
// quoted value and one before a number or NULL. The plan read goes out twice, once ending at the
// plan number and once with a further NULL. As the second text begins with the first, an answer
// registered for kPlanHeader serves both.
const QString kPlanHeader = QStringLiteral("ams_maintenance_plan_get  N'AMSMaintainTasks',  N'TORVEKA',  N'MP000001'");
const QString kPlanTasks = kPlanHeader + QStringLiteral(", NULL");
// %1 takes the task number, so arg(1) ends the text in "1, NULL", the list of the task's lines.
// The read of a single line has the line number where the NULL stands.
const QString kPlanParts =
    QStringLiteral("ams_maintain_parts_get  N'AMSMaintainParts',  N'TORVEKA',  N'MP000001', %1, NULL");

// Each row carries the plan's own fields beside the task's, because the same answer fills both the
// header boxes and the task grid. The plan fields must therefore be alike in both rows.
Response taskRows()
{
    return Response::rows({"task_no", "task_code", "task_descr", "task_time", "task_cost", "plan_no", "plan_date",
                           "Status", "create_by", "plan_descr", "Remark", "manufacturer", "model_no", "plan_price",
                           "plan_cost", "plan_time"},
                          {{1, "SERVICE", "General servicing", 2, 150, "MP000001", "01/03/2026", "DATA ENTRY", "SYSTEM",
                            "REACH TRUCK SERVICE", "Every 500 hours.", "Toyota", "RRE160", 650, 485, 3.5},
                           {2, "HYDRAUL", "Mast", 1.5, 120, "MP000001", "01/03/2026", "DATA ENTRY", "SYSTEM",
                            "REACH TRUCK SERVICE", "Every 500 hours.", "Toyota", "RRE160", 650, 485, 3.5}});
}

// Each test starts from an opened screen with two plans listed, none chosen, and empty call and
// message records. A test registers further answers before the click that needs them.
class MaintainPlan : public AssetScreenTest {
protected:
    void SetUp() override
    {
        AssetScreenTest::SetUp();
        db.on("frmPopupHelp_grid_get  N'AMS_PLAN'",
              Response::rows({"plan_no", "plan_descr"}, {{"MP000001", "REACH TRUCK"}, {"MP000002", "BOX TRUCK"}}));
        // Plan reads get no rows until a test registers a longer text, such as kPlanHeader, which
        // then answers in place of this one.
        db.on("ams_maintenance_plan_get", Response::empty());
        screen = open<frmAMSMaintainPlan>();
        tabOption = c<TabStrip>(screen, "tabOption");
        tabPage = c<TabStrip>(screen, "tabPage");
        // The calls made while opening are copied before the record is cleared, as the first test
        // still has to look at them.
        openedCalls = db.texts();
        db.clearCalls();
        ui().clear();
    }

    // MP000001 chosen in the list; task 1 and its parts line 2 read.
    void readPlan()
    {
        // The order of the clicks matters. The plan click fills the task grid, the task click
        // fills the task number, and without that number the PARTS page is refused.
        db.on(kPlanHeader, taskRows());
        db.on("ams_maintenance_plan_get  N'AMSMaintainPlan'",
              Response::row({"task_no", "task_code", "task_descr", "task_time", "task_cost"},
                            {1, "SERVICE", "General servicing", 2, 150}));
        db.on("ams_maintain_parts_get",
              Response::rows({"Line_No", "item_no", "Qty", "unit_cost"}, {{1, "OIL-15W40", 8, 22.5}, {2, "FILTER-OIL", 1, 35}}));
        clickRow(grid("grdPlan"), 1);
        clickRow(grid("grdTask"), 1);
        selectTab(tabPage, "PARTS");
        db.on("ams_maintain_parts_get  N'AMSMaintainParts',  N'TORVEKA',  N'MP000001', 1, 2",
              Response::row({"Line_No", "item_no", "Qty", "unit_cost"}, {2, "FILTER-OIL", 1, 35}));
        clickRow(grid("grdParts"), 2);
        db.clearCalls();
        ui().clear();
    }

    FlexGrid* grid(const char* name) const { return c<FlexGrid>(screen, name); }
    ComboBox* combo(const char* name) const { return c<ComboBox>(screen, name); }
    // isHidden tells whether the control itself was hidden, whatever its parents' state, so it
    // gives an answer even where isVisible would be false because of a parent.
    bool shown(const char* name) const { return !c(screen, name)->isHidden(); }
    // Qt counts a control as disabled when a parent is, so true here also means that the frames
    // around it are enabled.
    bool enabled(const char* name) const { return c(screen, name)->isEnabled(); }

    frmAMSMaintainPlan* screen = nullptr;
    TabStrip* tabOption = nullptr;
    TabStrip* tabPage = nullptr;
    QStringList openedCalls;
};

TEST_F(MaintainPlan, OpensOnTheCompanysPlansWithTheTasksPageApplied)
{
    // The other calls made on opening are filtered out. Equality with a one-entry list also shows
    // that the plans were read once.
    EXPECT_EQ(openedCalls.filter("frmPopupHelp_grid_get"), QStringList{"frmPopupHelp_grid_get  N'AMS_PLAN',  N'TORVEKA'"});
    // Two plans and the heading row make three.
    EXPECT_EQ(grid("grdPlan")->Rows(), 3);
    EXPECT_TRUE(shown("grdPlan"));
    EXPECT_FALSE(shown("fraMaintnPlan"));
    EXPECT_EQ(screen->pageKey(), "TASK");
    EXPECT_TRUE(enabled("fraTask"));
    EXPECT_FALSE(enabled("fraParts"));
    EXPECT_EQ(text(screen, "txtStatus"), "");

    // Without a company the list keeps its rows.
    combo("cboCompany")->Clear();
    db.clearCalls();
    screen->Load_Plan_List();
    // A fresh read would bring the same three rows again, so the row count alone proves nothing.
    // The empty call list shows that the rows were kept and not reloaded.
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(grid("grdPlan")->Rows(), 3);
}

TEST_F(MaintainPlan, APlanTaskAndPartsLineAreReadFromTheirGrids)
{
    db.on(kPlanHeader, taskRows());
    clickRow(grid("grdPlan"), 1);
    // One click sends two reads, the header first and then the tasks. The whole list is compared,
    // so an extra call or a changed order fails too.
    EXPECT_EQ(db.texts(), (QStringList{kPlanHeader, kPlanTasks}));
    EXPECT_TRUE(shown("grdPlan")); // the Listing tab stays in front
    const std::pair<const char*, const char*> boxes[] = {
        {"cboPlanNo", "MP000001"},    {"txtPlanDescr", "REACH TRUCK SERVICE"}, {"cboManufacturer", "Toyota"},
        {"cboModelNo", "RRE160"},     {"txtStatus", "DATA ENTRY"},             {"txtDefinedBy", "SYSTEM"},
        {"txtPlanPrice", "650"},      {"txtPlanCost", "485"},                  {"txtPlanTime", "3.5"}};
    for (const auto& [box, value] : boxes)
        EXPECT_EQ(text(screen, box), QString::fromLatin1(value)) << box;
    EXPECT_EQ(grid("grdTask")->Rows(), 3);

    readPlan();
    EXPECT_EQ(text(screen, "txtTaskNo"), "1");
    EXPECT_EQ(text(screen, "cboTaskCode"), "SERVICE");
    EXPECT_EQ(text(screen, "txtTaskTime"), "2");
    EXPECT_EQ(text(screen, "txtLine"), "2");
    EXPECT_EQ(text(screen, "cboItemNo"), "FILTER-OIL");
    EXPECT_EQ(text(screen, "txtUnitCost"), "35");
    // The registered answer is still task 1's, so the check is on the call text, which must carry
    // the number from the clicked row.
    clickRow(grid("grdTask"), 2);
    EXPECT_EQ(db.texts().value(0),
              "ams_maintenance_plan_get  N'AMSMaintainPlan',  N'TORVEKA',  N'MP000001', 2");

    // A plan without tasks: the lone empty row goes, the header is still shown.
    db.on(kPlanHeader, Response::row({"task_no", "plan_no", "Status", "plan_cost"}, {QVariant(), "MP000002", "DATA ENTRY", 0}));
    screen->Get_Plan();
    // The answer is one row whose task number is null. It must not show as an empty task, so the
    // heading row alone remains.
    EXPECT_EQ(grid("grdTask")->Rows(), 1);
    // A cost of zero is shown as 0, not as a blank box.
    EXPECT_EQ(text(screen, "txtPlanCost"), "0");
}

TEST_F(MaintainPlan, ThePartsPageNeedsATaskAndClearWorksByPage)
{
    selectTab(tabPage, "PARTS");
    EXPECT_EQ(ui().prompts(), QStringList{"Please Specify Task Number."});
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
    // The refused page change is undone: key and frame are those of the Tasks page again, and the
    // screen is not left disabled.
    EXPECT_EQ(screen->pageKey(), "TASK");
    EXPECT_TRUE(enabled("fraTask"));
    EXPECT_TRUE(screen->isEnabled());

    readPlan();
    // Parts page: the part fields only.
    screen->cmdClear();
    EXPECT_EQ(text(screen, "txtLine"), "");
    EXPECT_EQ(text(screen, "txtTaskNo"), "1");
    // Tasks page with a task shown: the task and the parts grid; then the plan too.
    selectTab(tabPage, "TASK");
    screen->cmdClear();
    // The first Clear finds a task number and stops at the task. It empties that box, so the same
    // button pressed again reaches the plan.
    EXPECT_EQ(text(screen, "txtTaskNo"), "");
    EXPECT_EQ(text(screen, "cboPlanNo"), "MP000001");
    EXPECT_EQ(grid("grdParts")->Rows(), 1);
    screen->cmdClear();
    EXPECT_EQ(text(screen, "cboPlanNo"), "");
    EXPECT_EQ(text(screen, "txtPlanDescr"), "");
    // A cleared plan gets the starting values of a new one, the status DATA ENTRY and today's
    // date, and not blanks.
    EXPECT_EQ(text(screen, "txtStatus"), "DATA ENTRY");
    EXPECT_EQ(text(screen, "txtDate"), vb::Format(platform::today(), QStringLiteral("Short Date")));
    EXPECT_EQ(grid("grdTask")->Rows(), 1);
    // The company and the plan list are no part of the plan and outlast both Clears.
    EXPECT_EQ(text(screen, "cboCompany"), "TORVEKA");
    EXPECT_EQ(grid("grdPlan")->Rows(), 3);
}

TEST_F(MaintainPlan, SavesSendTheHeaderWithTheTaskOrOnePartsLine)
{
    readPlan();
    selectTab(tabPage, "TASK");
    db.clearCalls();
    db.on("ams_maintenance_plan_update", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "plan_no"},
                                                       {0, "Maintenance plan MP000001 updated.", "Task 1 updated.",
                                                        "MP000001"}));
    screen->cmdSave();
    // The plan's fields come first, up to the status, then the task's from its number to its cost.
    // The price of 650 is sent, but the plan cost of 485 and the time of 3.5 are not.
    EXPECT_EQ(db.texts().value(0),
              "ams_maintenance_plan_update  N'ADMIN',  N'TORVEKA',  N'MP000001',  N'REACH TRUCK SERVICE',"
              "  N'Every 500 hours.', 650,  N'Toyota',  N'RRE160',  N'DATA ENTRY', 1,  N'SERVICE',"
              "  N'General servicing', 2, 150");
    EXPECT_EQ(db.texts().value(1), kPlanHeader);
    // A save that succeeds shows no message, though the answer carries two. The emptied task
    // number is what the user sees.
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_EQ(text(screen, "txtTaskNo"), "");

    // A refusal is shown; the header is read back under the answered number first and
    // the task fields keep what was typed.
    type(screen, "txtTaskTime", "-1");
    db.clearCalls();
    db.on("ams_maintenance_plan_update",
          Response::row({"sqlstatus", "sqlmsg", "plan_no"}, {-1, "The task time cannot be negative.", "MP000001"}));
    screen->cmdSave();
    // The read-back happens after a refusal too, so it must leave the task boxes alone or the
    // typed -1 would be lost.
    EXPECT_EQ(db.texts().value(1), kPlanHeader);
    EXPECT_EQ(ui().prompts(), QStringList{"The task time cannot be negative."});
    EXPECT_EQ(text(screen, "txtTaskTime"), "-1");

    // The parts line read before: the plan's figures from the answer, refused or not.
    clickRow(grid("grdTask"), 1);
    selectTab(tabPage, "PARTS");
    type(screen, "cboItemNo", "SEAL");
    type(screen, "txtQty", "2");
    type(screen, "txtUnitCost", "12.5");
    db.clearCalls();
    ui().clear();
    db.on("ams_maintain_parts_update",
          Response::row({"sqlstatus", "sqlmsg", "plan_cost", "plan_time"}, {0, "Parts line 2 of task 1 updated.", 510, 3.5}));
    screen->cmdSave();
    // The 1 is the task clicked again just above. The 2 is the line still held from readPlan,
    // which neither the task saves nor that click has emptied.
    EXPECT_EQ(db.texts().value(0),
              "ams_maintain_parts_update  N'ADMIN',  N'TORVEKA',  N'MP000001', 1, 2,  N'SEAL', 2, 12.5");
    EXPECT_EQ(db.texts().value(1), kPlanParts.arg(1));
    // The header showed 485 until now. The 510 comes from the save's own answer, with no new read
    // of the plan.
    EXPECT_EQ(text(screen, "txtPlanCost"), "510");
    EXPECT_EQ(text(screen, "cboItemNo"), "");
    EXPECT_TRUE(ui().messages().isEmpty());
    type(screen, "txtQty", "0");
    db.on("ams_maintain_parts_update", Response::row({"sqlstatus", "sqlmsg", "plan_cost", "plan_time"},
                                                     {-1, "The unit quantity must be above 0.", 511, 3.5}));
    screen->cmdSave();
    // The refusal answers 511 and not 510 again, so the check can tell a box that was updated from
    // one left as it was.
    EXPECT_EQ(text(screen, "txtPlanCost"), "511");
    EXPECT_EQ(text(screen, "txtQty"), "0");
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
}

TEST_F(MaintainPlan, DeleteFollowsThePageShown)
{
    readPlan();
    db.on("ams_maintain_plan_delete", Response::status(0, "Deleted."));
    // Parts page: the line of the task, no question.
    screen->cmdDelete();
    // The parts list is read again after the delete, then the header and the tasks, since losing a
    // line can change the plan's figures.
    EXPECT_EQ(db.texts(), (QStringList{"ams_maintain_plan_delete  N'ADMIN',  N'TORVEKA',  N'MP000001', 1, 2",
                                       kPlanParts.arg(1), kPlanHeader, kPlanTasks}));
    EXPECT_EQ(text(screen, "txtLine"), "");

    // Tasks page: the task alone, though a line read earlier is still in its box.
    clickRow(grid("grdParts"), 1);
    selectTab(tabPage, "TASK");
    db.clearCalls();
    ui().clear();
    screen->cmdDelete();
    // The NULL in the line's place is the point: a 1 there, from the line just clicked, would name
    // a parts line in place of the task.
    EXPECT_EQ(db.texts().value(0), "ams_maintain_plan_delete  N'ADMIN',  N'TORVEKA',  N'MP000001', 1, NULL");
    EXPECT_EQ(text(screen, "txtTaskNo"), "");
    EXPECT_EQ(ui().prompts(), QStringList{"Deleted."});

    // No task shown: the whole plan after the question; No sends nothing.
    db.clearCalls();
    ui().clear();
    // The answer must be queued before cmdDelete, because the question is asked within that call.
    // The task box is empty after the delete above, which makes this a whole-plan delete.
    ui().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Delete Maintenance Plan (There is no recovery)?"});
    EXPECT_TRUE(db.texts().isEmpty());
    // Refused: the plan stays on screen.
    db.on("ams_maintain_plan_delete", Response::status(-1, "Maintenance plan MP000001 does not exist."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // The list holds this one call, so a refused delete reads nothing again.
    EXPECT_EQ(db.texts(), QStringList{"ams_maintain_plan_delete  N'ADMIN',  N'TORVEKA',  N'MP000001', NULL, NULL"});
    EXPECT_EQ(text(screen, "cboPlanNo"), "MP000001");
    // Done: the screen is cleared.
    db.on("ams_maintain_plan_delete", Response::status(0, "Maintenance plan MP000001 deleted."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(text(screen, "cboPlanNo"), "");
    EXPECT_EQ(grid("grdTask")->Rows(), 1);
}

TEST_F(MaintainPlan, PrintAndPreviewRunThePlansReportAndTheLookUpsReadThePlan)
{
    testsupport::RecordingReportRunner runner;
    db.on("get_menu_report", Response::row({"template_name"}, {"MaintenancePlan.rpt"}));
    // The number is put in the box without reading the plan. The report goes by what the box
    // holds.
    combo("cboPlanNo")->setText("MP000002");
    screen->cmdPrint();
    screen->cmdPreview();
    // Both runs take the template name from the get_menu_report answer and pass company and plan,
    // in that order.
    EXPECT_EQ(runner.runs, (QStringList{"print MaintenancePlan.rpt|TORVEKA|MP000002",
                                         "preview MaintenancePlan.rpt|TORVEKA|MP000002"}));
    EXPECT_TRUE(db.textsTo("get_menu_report").first().contains("N'SYSRPT - MAINTENANCE PLAN'"));

    // The plan look-up reads the plan even when cancelled.
    db.clearCalls();
    // The scripted row is MP000001 but the look-up is cancelled, so the read that follows carries
    // the typed MP and not the row's number.
    testsupport::scriptedLookups().queueCancel({{"MP000001"}});
    combo("cboPlanNo")->setText("MP");
    screen->cboPlanNo_DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "AMS_PLAN");
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(2), "MP");
    EXPECT_EQ(db.textsTo("ams_maintenance_plan_get"),
              QStringList{"ams_maintenance_plan_get  N'AMSMaintainTasks',  N'TORVEKA',  N'MP'"});
}

} // namespace
