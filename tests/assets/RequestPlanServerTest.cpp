// Maintenance requests and plans on the embedded server, on a fresh demo installation:
// a request through release and approval into a works order whose later statuses reach
// it, with its history; a plan's numbers, cost and time after every save and delete.

#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// Each helper writes one procedure call as text and hands back the first row or one column of its
// answer. Arguments that may be absent are passed as finished literals, so a caller writes NULL or
// N'...' itself; a key the procedure always gets is passed bare and quoted by the helper. Mixing
// the two up gives doubled quotes or the word NULL as a key.
class RequestPlanServer : public testsupport::ServerTest {
protected:
    // A request save: number (NULL: new), asset, priority, action, reason.
    QVariantMap saveRequest(const QString& number, const QString& asset = "N'PKN 5678'",
                            const QString& priority = "N'URGENT'", const QString& action = "NULL",
                            const QString& reason = "NULL")
    {
        // The placeholders do not stand in argument order: the reason, %5, comes before the
        // priority, %3, and the action, %4. The single arg call fills all five in one pass, so a
        // percent sign inside a value is not taken for a placeholder.
        return firstRow(QStringLiteral("ams_maintain_request_update N'ADMIN', N'Y', NULL, N'TORVEKA', %1, N'Ali',"
                                       " N'REF-7', %2, N'Brake lights out.', N'Check the fuses.', %5, NULL, NULL,"
                                       " %3, %4, NULL")
                            .arg(number, asset, priority, action, reason));
    }
    QVariantMap release(const QString& number)
    {
        // The number comes bare here and gets its quotes in the text, unlike in saveRequest.
        return firstRow(QStringLiteral("ams_maintain_request_release N'ADMIN', N'TORVEKA', N'%1'").arg(number));
    }
    QVariantMap request(const QString& number)
    {
        return firstRow(QStringLiteral("ams_maintain_request_get N'AMS_REQUEST', N'TORVEKA', N'%1'").arg(number));
    }
    QStringList history(const QString& number)
    {
        // The tests compare this list as a whole, so the order of the history rows counts as well
        // as their content.
        return columnValues(
            QStringLiteral("ams_maintain_request_status_get N'REQ_STATUS', N'TORVEKA', N'%1'").arg(number), "Status");
    }
    QVariantMap savePlan(const QString& plan, const QString& task, const QString& code, const QString& time,
                         const QString& cost, const QString& name = "N'Stacker service'")
    {
        // The name is %6 but stands right after the plan number, because it is the argument with a
        // default. A NULL plan asks for a new plan and a NULL task for a new task; a number in
        // either place changes the one that exists.
        return firstRow(QStringLiteral("ams_maintenance_plan_update N'ADMIN', N'TORVEKA', %1, %6, N'Yearly.', 800,"
                                       " N'Jungheinrich', N'EJC 110', N'DATA ENTRY', %2, %3, N'Job', %4, %5")
                            .arg(plan, task, code, time, cost, name));
    }
    QVariantMap savePart(const QString& plan, const QString& task, const QString& line, const QString& qty,
                         const QString& cost)
    {
        // The item is sent in small letters on purpose of the later read, which expects FILTER.
        // Only the plan number is quoted here; task and line are literals, and a NULL line adds a
        // line.
        return firstRow(QStringLiteral("ams_maintain_parts_update N'ADMIN', N'TORVEKA', N'%1', %2, %3, N'filter', %4, %5")
                            .arg(plan, task, line, qty, cost));
    }
    QVariantMap dropPlan(const QString& plan, const QString& task, const QString& line)
    {
        // The keys narrow what is deleted: with a line number only that line, with a NULL line the
        // whole task, with both NULL the whole plan.
        return firstRow(
            QStringLiteral("ams_maintain_plan_delete N'ADMIN', N'TORVEKA', N'%1', %2, %3").arg(plan, task, line));
    }
    // The plan's cost and time as its header read answers them.
    std::pair<double, double> totals(const QString& plan)
    {
        // The NULL task number asks for all tasks. The plan's figures are taken from the first
        // row, which is there even when the plan has no tasks.
        const QVariantMap header = firstRow(
            QStringLiteral("ams_maintenance_plan_get N'AMSMaintainTasks', N'TORVEKA', N'%1', NULL").arg(plan));
        // A plan that is not found gives no columns, and both figures then read as 0.
        return {header.value("plan_cost").toDouble(), header.value("plan_time").toDouble()};
    }
    // A row without the column also reads as 0, the value of success, so a check for 0 needs a
    // message or a stored value checked beside it.
    static int status(const QVariantMap& row) { return row.value("sqlstatus").toInt(); }
    static QString message(const QVariantMap& row) { return row.value("sqlmsg").toString(); }
};

// The steps build on each other: every later call uses the number given to the first save, and the
// expected numbers hold only on the fresh demo data.
TEST_P(RequestPlanServer, ARequestIsReleasedApprovedIntoAWorksOrderAndFollowsIt)
{
    QVariantMap answer = saveRequest("NULL");
    ASSERT_EQ(status(answer), 0) << message(answer).toStdString();
    const QString mr = answer.value("request_no").toString();
    EXPECT_EQ(mr, "MR000006"); // after the demo's five
    EXPECT_EQ(answer.value("Status").toString(), "DATA ENTRY");
    // The save sends no date, so the stored one is set by the server.
    EXPECT_EQ(request(mr).value("request_date").toDate(), QDate::currentDate());

    // Decided only once it waits, and released once.
    EXPECT_EQ(message(saveRequest("N'" + mr + "'", "N'PKN 5678'", "N'URGENT'", "N'APPROVED'")),
              "Please submit the request before it is approved, rejected or cancelled.");
    // The approval refused just before left the request in DATA ENTRY, which is why this release
    // still goes through.
    EXPECT_EQ(message(release(mr)), "Request " + mr + " submitted for approval.");
    // The request is now WAITING, so the same call is refused the second time.
    EXPECT_EQ(status(release(mr)), -1);
    EXPECT_TRUE(columnValues("frmPopupHelp_grid_get N'AMS_REQUEST', N'TORVEKA', NULL, N'WAITING'", "request_no")
                    .contains(mr));

    // The approval raises one works order; each carries the other's number.
    answer = saveRequest("N'" + mr + "'", "N'PKN 5678'", "N'URGENT'", "N'APPROVED'");
    // The rest of the test reads the works order raised here, so a failed approval ends the test
    // at once.
    ASSERT_EQ(status(answer), 0) << message(answer).toStdString();
    EXPECT_EQ(message(answer), "Request " + mr + " approved: works order WO000007 raised.");
    EXPECT_EQ(answer.value("Status").toString(), "WORKSORDER");
    EXPECT_EQ(request(mr).value("works_order").toString(), "WO000007");
    const QVariantMap wo = firstRow("frmPopupHelp_grid_get N'AMS_WO', N'TORVEKA', N'WO000007'");
    EXPECT_EQ(wo.value("request_no").toString(), mr);
    EXPECT_EQ(wo.value("request_desc").toString(), "Brake lights out.");
    EXPECT_EQ(wo.value("Priority").toString(), "URGENT");
    // The demo's six works orders and the new one: a second order raised by the approval would
    // make eight.
    EXPECT_EQ(rowCount("frmPopupHelp_grid_get N'AMS_WO', N'TORVEKA', NULL, N'%'"), 7);
    // One entry for each status reached. The early approval and the second release were refused
    // and left no entry.
    EXPECT_EQ(history(mr), (QStringList{"DATA ENTRY", "WAITING", "WORKSORDER"}));
    EXPECT_EQ(message(saveRequest("N'" + mr + "'")), "Request " + mr + " is WORKSORDER and cannot be changed.");

    // The works order's later statuses reach the request.
    firstRow("ams_works_master_update N'ADMIN', N'Y', NULL, N'TORVEKA', N'WO000007', N'PKN 5678', N'" + mr
             + "', NULL, NULL, NULL, NULL, NULL, NULL, N'Ravi', NULL");
    // Naming the technician Ravi moved the works order to ASSIGNED. The update's own answer is not
    // looked at, because the request's status shows that it worked.
    EXPECT_EQ(request(mr).value("Status").toString(), "ASSIGNED");
    firstRow("ams_works_order_delete N'ADMIN', N'TORVEKA', N'WO000007', NULL, NULL");
    // With neither task nor line given, the delete cancels the whole works order, and its request
    // goes with it.
    EXPECT_EQ(request(mr).value("Status").toString(), "CANCELLED");
    EXPECT_EQ(history(mr), (QStringList{"DATA ENTRY", "WAITING", "WORKSORDER", "ASSIGNED", "CANCELLED"}));
    EXPECT_TRUE(columnValues("frmPopupHelp_grid_get N'AMS_REQUEST', N'TORVEKA', NULL, N'CANCELLED'", "request_no")
                    .contains(mr));
}

// The demo's requests are used as they stand, so each one's starting status decides which refusal
// it gets.
TEST_P(RequestPlanServer, ARejectionNeedsItsReasonAndBadRequestsAreRefusedByName)
{
    // The demo's waiting request: rejected with its reason, it ends cancelled.
    EXPECT_EQ(message(saveRequest("N'MR000005'", "N'PKN 5678'", "N'URGENT'", "N'REJECTED'")),
              "Please give the reason for the cancellation or rejection.");
    // The refusal above changed nothing, so the request is still waiting and the same action
    // passes once a reason is sent.
    const QVariantMap rejected =
        saveRequest("N'MR000005'", "N'PKN 5678'", "N'URGENT'", "N'REJECTED'", "N'Horn replaced last week.'");
    EXPECT_EQ(message(rejected), "Request MR000005 rejected.");
    EXPECT_EQ(rejected.value("Status").toString(), "CANCELLED");
    EXPECT_EQ(request("MR000005").value("Remark").toString(), "Horn replaced last week.");
    // The status alone cannot tell a rejection from a cancellation, since both end in CANCELLED;
    // the stored action does.
    EXPECT_EQ(request("MR000005").value("Action").toString(), "REJECTED");
    EXPECT_EQ(history("MR000005"), (QStringList{"DATA ENTRY", "WAITING", "CANCELLED"}));

    // All the calls run, in the order written, while the array is filled, and the loop only checks
    // the answers. A call wrongly accepted would therefore already have changed what the later
    // ones meet.
    const std::pair<QVariantMap, const char*> refused[] = {
        {saveRequest("NULL", "NULL"), "Please choose the asset of the request."},
        {saveRequest("NULL", "N'NOPE'"), "Asset NOPE is not registered under company TORVEKA."},
        {saveRequest("NULL", "N'PKN 5678'", "N'SOON'"), "Priority SOON is not a priority."},
        {saveRequest("N'MR000004'", "N'PKN 5678'", "NULL", "N'MAYBE'"), "Action MAYBE is not an action."},
        {saveRequest("N'MR999999'"), "Request MR999999 does not exist."},
        {saveRequest("N'MR000001'"), "Request MR000001 is INPROCESS and cannot be changed."},
        {release("MR000003"), "Request MR000003 is WORKSORDER and cannot be submitted."},
    };
    for (const auto& [row, why] : refused) {
        // The expected message doubles as the label of a failure, since the loop gives no other
        // hint of the row.
        EXPECT_EQ(status(row), -1) << why;
        EXPECT_EQ(message(row), QString::fromLatin1(why));
    }
    // A refusal answers the request as sent with its stored status.
    const QVariantMap kept = saveRequest("N'MR000001'");
    EXPECT_EQ(kept.value("request_no").toString(), "MR000001");
    EXPECT_EQ(kept.value("Status").toString(), "INPROCESS");

    // The demo's requests follow their works orders; the list filters by number and status.
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'AMS_REQUEST', N'TORVEKA', NULL, N'%'", "request_no"),
              (QStringList{"MR000005", "MR000004", "MR000003", "MR000002", "MR000001"}));
    // The number filter matches from the start: MR00000 finds MR000001 to MR000005. Five also
    // shows that the refused new requests used up no row.
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'AMS_REQUEST', N'TORVEKA', N'MR00000', NULL", "request_no").size(), 5);
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'AMS_REQUEST', N'TORVEKA', NULL, N'INPROCESS'", "works_order"),
              QStringList{"WO000004"});
    // An unknown number answers no row at all, not a row with a refusal.
    EXPECT_EQ(rowCount("ams_maintain_request_get N'AMS_REQUEST', N'TORVEKA', N'NOPE'"), 0);
}

// The sums are compared exactly as doubles. That holds because the costs and times used are whole
// numbers, halves or multiples of 12.5, which binary fractions store without rounding.
TEST_P(RequestPlanServer, APlansCostAndTimeFollowEverySaveAndDelete)
{
    QVariantMap answer = savePlan("NULL", "NULL", "N'service'", "2", "150");
    ASSERT_EQ(status(answer), 0) << message(answer).toStdString();
    const QString mp = answer.value("plan_no").toString();
    EXPECT_EQ(mp, "MP000003"); // after the demo's two
    EXPECT_EQ(answer.value("sqlmsg2").toString(), "Task 1 added.");
    EXPECT_EQ(totals(mp), std::make_pair(150.0, 2.0));
    EXPECT_EQ(savePlan("N'" + mp + "'", "NULL", "N'BRAKE'", "1.5", "80").value("sqlmsg2").toString(), "Task 2 added.");
    // 150 + 80 = 230 for the cost and 2 + 1.5 = 3.5 for the time.
    EXPECT_EQ(totals(mp), std::make_pair(230.0, 3.5));

    // Parts: quantity times unit cost, answered with the plan's new figures.
    answer = savePart(mp, "1", "NULL", "4", "12.5");
    EXPECT_EQ(message(answer), "Parts line 1 of task 1 added.");
    // 4 at 12.5 make 50, so 230 becomes 280. The time stays, as parts carry none.
    EXPECT_EQ(answer.value("plan_cost").toDouble(), 280.0);
    EXPECT_EQ(answer.value("plan_time").toDouble(), 3.5);
    EXPECT_EQ(savePart(mp, "1", "NULL", "1", "20").value("plan_cost").toDouble(), 300.0);
    EXPECT_EQ(savePart(mp, "1", "1", "2", "12.5").value("plan_cost").toDouble(), 275.0);
    EXPECT_EQ(columnValues("ams_maintain_parts_get N'AMSMaintainParts', N'TORVEKA', N'" + mp + "', 1, NULL", "item_no"),
              (QStringList{"FILTER", "FILTER"}));
    EXPECT_EQ(firstRow("ams_maintain_parts_get N'AMSMaintainParts', N'TORVEKA', N'" + mp + "', 1, 2").value("Qty").toInt(),
              1);
    // A task changed in place.
    savePlan("N'" + mp + "'", "2", "N'BRAKE'", "2", "100");
    // Task 2 goes from 80 to 100 and from 1.5 to 2 hours' worth of the time figure, so 275 + 20 =
    // 295 and 3.5 + 0.5 = 4.
    EXPECT_EQ(totals(mp), std::make_pair(295.0, 4.0));
    const QVariantMap task = firstRow("ams_maintenance_plan_get N'AMSMaintainPlan', N'TORVEKA', N'" + mp + "', 2");
    EXPECT_EQ(task.value("task_code").toString(), "BRAKE");
    // The name was sent as Stacker service and is stored in capitals, like the item number.
    EXPECT_EQ(task.value("plan_descr").toString(), "STACKER SERVICE");

    // These calls also run before the loop. As none may be kept, the cost must still be 295
    // afterwards.
    const std::pair<QVariantMap, const char*> refused[] = {
        {savePlan("N'" + mp + "'", "NULL", "N'NOPE'", "1", "1"), "Task code NOPE is not a task code."},
        {savePlan("N'" + mp + "'", "9", "N'BRAKE'", "1", "1"), "Task 9 is not a task of this plan."},
        {savePlan("N'" + mp + "'", "NULL", "N'BRAKE'", "-1", "1"), "The task time cannot be negative."},
        {savePlan("NULL", "NULL", "NULL", "NULL", "NULL", "NULL"), "Please give the plan a name."},
        {savePlan("N'MP999999'", "NULL", "NULL", "NULL", "NULL"), "Maintenance plan MP999999 does not exist."},
        {savePart(mp, "1", "NULL", "0", "1"), "The unit quantity must be above 0."},
        {savePart(mp, "NULL", "NULL", "1", "1"), "Please Specify Task Number."},
        {savePart(mp, "7", "NULL", "1", "1"), "Task 7 is not a task of plan MP000003."},
        {dropPlan(mp, "1", "9"), "Task 1 has no parts line 9."},
    };
    for (const auto& [row, why] : refused) {
        EXPECT_EQ(status(row), -1) << why;
        EXPECT_EQ(message(row), QString::fromLatin1(why));
    }
    // A refused part still answers the plan's figures.
    EXPECT_EQ(savePart(mp, "1", "NULL", "0", "1").value("plan_cost").toDouble(), 295.0);

    // A line, then a task with its lines, then the whole plan.
    EXPECT_EQ(message(dropPlan(mp, "1", "2")), "Parts line 2 of task 1 deleted.");
    EXPECT_EQ(totals(mp), std::make_pair(275.0, 4.0));
    EXPECT_EQ(message(dropPlan(mp, "1", "NULL")), "Task 1 deleted.");
    // Task 1 takes its own 150 and its remaining parts line of 25 with it: 275 - 175 = 100, and 4
    // - 2 = 2.
    EXPECT_EQ(totals(mp), std::make_pair(100.0, 2.0));
    EXPECT_EQ(rowCount("ams_maintain_parts_get N'AMSMaintainParts', N'TORVEKA', N'" + mp + "', 1, NULL"), 0);
    EXPECT_EQ(message(dropPlan(mp, "2", "NULL")), "Task 2 deleted.");
    // A plan without tasks reads as one row without a task number.
    const QStringList tasks =
        columnValues("ams_maintenance_plan_get N'AMSMaintainTasks', N'TORVEKA', N'" + mp + "', NULL", "task_no");
    // The empty string is the task number of that one row. It keeps a plan without tasks apart
    // from a deleted plan, which answers no rows below.
    EXPECT_EQ(tasks, QStringList{""});
    EXPECT_EQ(message(dropPlan(mp, "NULL", "NULL")), "Maintenance plan " + mp + " deleted.");
    EXPECT_EQ(rowCount("ams_maintenance_plan_get N'AMSMaintainTasks', N'TORVEKA', N'" + mp + "', NULL"), 0);
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'AMS_PLAN', N'TORVEKA'", "plan_no"),
              (QStringList{"MP000001", "MP000002"}));
}

TEST_P(RequestPlanServer, TheDemoPlansCarryTheirFiguresAndPrint)
{
    EXPECT_EQ(totals("MP000001"), std::make_pair(485.0, 3.5));
    EXPECT_EQ(totals("MP000002"), std::make_pair(605.0, 2.5));
    // The last row of the report has no item number, and the report still lists it.
    EXPECT_EQ(columnValues("rpt_ams_maintenance_plan N'TORVEKA', N'MP000001'", "item_no"),
              (QStringList{"OIL-15W40", "FILTER-OIL", ""}));
    EXPECT_EQ(firstRow("get_menu_report N'SYSTEM REPORTS', N'SYSRPT - MAINTENANCE PLAN'").value("template_name").toString(),
              "MaintenancePlan.rpt");
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, so this
// line must stay after the fixture.
TORVEKA_ON_BOTH_ENGINES(RequestPlanServer);

} // namespace
