// The warehouse-task procedures on the demo installation: priorities and the work pool,
// the three ways of assigning a works order, the task answers (pallets without the
// suffix), what each close does to the stock and what it refuses (leaving stock and task
// as they were), Confirm ALL all or nothing, the variance report, the RF check-in, the
// zone and location checks, the pre-check, the serial check and the documents' data.

#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <QStringList>

namespace {

using testsupport::columnOf;
using testsupport::statusOf;

// A literal of the call text.
QString lit(const QString& value)
{
    // Only a null string becomes NULL. An empty string that is not null becomes N'', which is a
    // different argument for the server.
    return value.isNull() ? QStringLiteral("NULL") : QStringLiteral("N'") + value + u'\'';
}

// The shared list of the count, pick and put-away closes, as the screen sends it.
struct SharedClose {
    // The defaults describe a pick close in full quantity: 12 EA of ITEM001 from P-01-01 onto
    // pallet P000000950. A test changes only the fields it is about. For a pick the location is
    // where the stock is taken from, for a put-away it is where the stock goes.
    QString procedure = QStringLiteral("exec close_pick_task");
    QString wo = QStringLiteral("WO00000001");
    // Task, activity and quantities are pasted into the call as they stand, without quotes. That
    // is why a test can put the literal N'1x' here to send a key that is no number.
    QString task = QStringLiteral("1");
    QString activity = QStringLiteral("1");
    QString client = QStringLiteral("DEMO");
    QString item = QStringLiteral("ITEM001");
    QString looseUom = QStringLiteral("EA");
    QString looseQty = QStringLiteral("12");
    QString pallet = QStringLiteral("P000000950");
    QString warehouse = QStringLiteral("WH01");
    QString location = QStringLiteral("P-01-01");
    // Holds the word NULL itself, because text() inserts damaged and lost unchanged. The three
    // fields after lost are different: they start empty, and text() turns empty into NULL.
    QString damaged = QStringLiteral("NULL");
    QString lost = QStringLiteral("NULL");
    QString reason;
    QString lot;
    QString expiry;

    QString text() const
    {
        // The arguments go by position, so the order of this list is the parameter order of the
        // procedures. Inserting or dropping an entry shifts everything behind it.
        QStringList a{lit(wo), task, activity, lit(client), lit(item), lit(looseUom), looseQty, lit(QString()),
                      QStringLiteral("0"), lit(pallet), lit(warehouse), lit(location), lit(QStringLiteral("R")),
                      lot.isEmpty() ? QStringLiteral("NULL") : lit(lot), QStringLiteral("NULL"),
                      expiry.isEmpty() ? QStringLiteral("NULL") : lit(expiry), QStringLiteral("NULL"),
                      QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                      lit(QStringLiteral("A")), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                      QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), damaged, lost,
                      reason.isEmpty() ? QStringLiteral("NULL") : lit(reason), QStringLiteral("NULL"),
                      lit(QStringLiteral("ADMIN")), lit(QStringLiteral("Y"))};
        // The pick close takes one argument more than the put-away and count closes, at the very
        // end.
        if (procedure.endsWith(QLatin1String("pick_task")))
            a << QStringLiteral("NULL");
        return procedure + u' ' + a.join(QStringLiteral(", "));
    }
};

// Runs the procedures against the demo installation and judges them by what other procedures then
// report. States the demo data does not offer are written straight into the tables through
// installation_. The expected figures, such as the 96 on pallet P00000002, hold only when a test
// starts from untouched demo data, because several tests change the same stock and works orders.
class TaskProcedures : public testsupport::ServerTest {
protected:
    // The quantity of one of DEMO's items at a place in a status (the pallet as the report shows it).
    double sumOf(const QString& item, const QString& location, const QString& pallet, const QString& status)
    {
        // Adds up all matching rows, since the report may list a place more than once. The pallet
        // has to be given in the report's form, so stored P000000030 is asked for as P00000003.
        // The result is also 0 when no row matches or the call gives no record set, so an expected
        // 0 says little unless another sum is checked beside it.
        double total = 0;
        auto rs = ExecuteSQL(QStringLiteral("rpt_stock_status N'DEMO', N'WH01', NULL"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            if (rs->Text(QStringLiteral("item")) == item && rs->Text(QStringLiteral("location")) == location
                && rs->Text(QStringLiteral("pallet")) == pallet
                && rs->Text(QStringLiteral("stock_status")) == status)
                total += rs->Fields(QStringLiteral("qty")).toDouble();
        return total;
    }
    QString taskStatus(const QString& wo, int task)
    {
        // Asks for activity 1 of the task. A count above zero means it is still open. A missing
        // row reads as 0 and therefore as CLOSED.
        return firstRow(QStringLiteral("task_already_confirmed_check N'%1', N'%2', N'1'").arg(wo).arg(task))
                       .value(QStringLiteral("RecCount"))
                       .toInt()
                   ? QStringLiteral("OPEN")
                   : QStringLiteral("CLOSED");
    }
};

TEST_P(TaskProcedures, PrioritiesAndTheWorkPool)
{
    // The administrator takes every kind of task, the clerk the floor's; the supervisor
    // none.
    EXPECT_EQ(columnOf("get_tasks_priorities N'ADMIN'", "Movement"), (QStringList{"P", "S", "R", "T", "I", "D"}));
    EXPECT_EQ(columnOf("get_tasks_priorities N'ADMIN'", "Task"),
              (QStringList{"Picking", "Put Away", "Replenishment", "Transfer", "Count", "Despatch"}));
    EXPECT_EQ(columnOf("get_tasks_priorities N'CLERK01'", "Movement"), (QStringList{"P", "S", "R", "T", "I"}));
    EXPECT_EQ(rowCount("get_tasks_priorities N'SUPER01'"), 0);
    // The pool's two, the three the clerk holds for the jacket and the seven the
    // indicator screens' operators OPER01-03 hold.
    EXPECT_EQ(firstRow("stock_movement_count_get N'ADMIN'").value("stkmvmt_count").toInt(), 12);
    // Nothing is assigned to ADMIN yet. The next test asks the same after an assignment and gets
    // the works order.
    EXPECT_EQ(rowCount("exec get_unfinished_works_order N'ADMIN'"), 0);
    const QVariantMap wo = firstRow("get_wo2 N'WO00000001'");
    EXPECT_EQ(wo.value("Status").toString(), "UNASSIGNED");
    // An unassigned works order has a null operator, not an empty one.
    EXPECT_TRUE(wo.value("assigned_to").isNull());
    EXPECT_EQ(firstRow("get_wo2 N'WO00000003'").value("Status").toString(), "CLOSED");
}

TEST_P(TaskProcedures, AutomaticAssignmentTakesTheKindAskedForUntilThePoolIsEmpty)
{
    const QVariantMap pick = firstRow("exec assign_works_order N'ADMIN', NULL, N'P', N'ADMIN'");
    EXPECT_EQ(pick.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(pick.value("works_order").toString(), "WO00000001");
    // The pool holds no second pick. Status 1 says that nothing was found, as opposed to -1 for a
    // refusal, and the works order ADMIN already holds is not handed out again.
    const QVariantMap again = firstRow("exec assign_works_order N'ADMIN', NULL, N'P', N'ADMIN'");
    EXPECT_EQ(again.value("sqlstatus").toInt(), 1);
    EXPECT_TRUE(again.value("works_order").isNull());
    // The first name is the operator whose rights count. SUPER01 has no priorities and NOBODY is
    // no operator, so both are refused although ADMIN is named last.
    EXPECT_EQ(statusOf("exec assign_works_order N'SUPER01', NULL, N'R', N'ADMIN'").status, -1);
    EXPECT_EQ(statusOf("exec assign_works_order N'NOBODY', NULL, N'P', N'ADMIN'").status, -1);

    const QVariantMap unfinished = firstRow("exec get_unfinished_works_order N'ADMIN'");
    EXPECT_EQ(unfinished.value("works_order").toString(), "WO00000001");
    EXPECT_EQ(unfinished.value("Movement").toString(), "P");
    EXPECT_EQ(firstRow("get_wo2 N'WO00000001'").value("assigned_to").toString(), "ADMIN");
    // The look-up reads the same works orders: the assigned one is ADMIN's alone now.
    EXPECT_EQ(columnOf("get_wo_stock_movements N'ADMIN', N'DEMO', N'P - Picking', NULL", "Status"),
              QStringList{"ASSIGNED"});
    EXPECT_EQ(rowCount("get_wo_stock_movements N'SUPER01', N'DEMO', N'P', NULL"), 0);
}

TEST_P(TaskProcedures, ManualAssignmentByNumberAndByOrder)
{
    EXPECT_EQ(statusOf("assign_wo_manual N'WO00000009', N'ADMIN', N'CHECK', N'ADMIN'").status, -1);
    // WO00000003 is already closed in the demo data.
    EXPECT_EQ(statusOf("assign_wo_manual N'WO00000003', N'ADMIN', N'CHECK', N'ADMIN'").status, -1);
    // CHECK: the operator must take the task kind.
    const auto refused = statusOf("assign_wo_manual N'WO00000001', N'SUPER01', N'CHECK', N'ADMIN'");
    EXPECT_EQ(refused.status, -1);
    EXPECT_EQ(refused.message, "SUPER01 has not been authorised to perform Picking tasks.");
    // This assignment also sets the scene for the next step, where ADMIN asks for the order whose
    // works order CLERK01 now holds.
    EXPECT_EQ(statusOf("assign_wo_manual N'WO00000001', N'CLERK01', NULL, N'ADMIN'").status, 0);
    EXPECT_EQ(firstRow("get_wo2 N'WO00000001'").value("assigned_to").toString(), "CLERK01");

    // By order: another operator's works order is named but not taken.
    QVariantMap r = firstRow("assign_whse_task_manual N'ADMIN', N'P', N'DEMO', N'SO00000001', N'ADMIN'");
    // A refusal that still names the works order lets the caller tell "held by somebody else" from
    // "no such order". The latter, checked at the end with RC99, comes back with a null number.
    EXPECT_EQ(r.value("sqlstatus").toInt(), -1);
    EXPECT_EQ(r.value("wo_number").toString(), "WO00000001");
    // For a put-away the order is the receipt number.
    r = firstRow("assign_whse_task_manual N'ADMIN', N'S', N'DEMO', N'RC00000001', N'ADMIN'");
    EXPECT_EQ(r.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(r.value("wo_number").toString(), "WO00000002");
    // Asked again, the works order he holds is answered as it is.
    r = firstRow("assign_whse_task_manual N'ADMIN', N'S', N'DEMO', N'RC00000001', N'ADMIN'");
    EXPECT_EQ(r.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(r.value("wo_number").toString(), "WO00000002");
    r = firstRow("assign_whse_task_manual N'ADMIN', N'S', N'DEMO', N'RC99', N'ADMIN'");
    EXPECT_EQ(r.value("sqlstatus").toInt(), -1);
    EXPECT_TRUE(r.value("wo_number").isNull());
}

TEST_P(TaskProcedures, TaskAnswersGivePalletsWithoutTheSuffix)
{
    auto rs = ExecuteSQL("outstanding_tasks_get N'WO00000001'");
    ASSERT_TRUE(rs);
    // The first two columns are checked by position, so they have to stay in front when columns
    // are added to the answer.
    EXPECT_EQ(rs->FieldName(0), "task_no");
    EXPECT_EQ(rs->FieldName(1), "activity");
    EXPECT_EQ(rs->Text("pallet_from"), "P00000002");
    EXPECT_EQ(rs->Text("Movement_Type"), "P");
    EXPECT_EQ(rs->Text("sales_order"), "SO00000001");
    EXPECT_EQ(rs->Text("Status"), "UNASSIGNED");
    EXPECT_EQ(rowCount("outstanding_tasks_get N'WO00000001'"), 3);
    // Narrows the answer to task 2, activity 1 of the put-away. The same call with a task key of
    // x, further down, finds no row.
    const QVariantMap task = firstRow("outstanding_tasks_get N'WO00000002', N'OS', NULL, N'2', N'1'");
    EXPECT_EQ(task.value("pallet_from").toString(), "P00000010");
    EXPECT_EQ(task.value("pallet_to").toString(), "P00000010");
    EXPECT_EQ(task.value("location_to").toString(), "B-01-03-1");
    EXPECT_EQ(task.value("Client").toString(), "DEMO");
    EXPECT_EQ(rowCount("outstanding_tasks_get N'WO00000002', N'OS', NULL, N'x', N'1'"), 0);
}

TEST_P(TaskProcedures, APickCloseMovesTheStockAndKeepsTheVariance)
{
    EXPECT_DOUBLE_EQ(sumOf("ITEM001", "P-01-01", "P00000002", "AVAILABLE"), 96);
    SharedClose close;
    // Two fewer than the 12 ordered. A short pick is accepted only with a valid reason, hence
    // SHORT on the next line.
    close.looseQty = QStringLiteral("10");
    close.reason = QStringLiteral("SHORT");
    EXPECT_EQ(statusOf(close.text()).status, 0);
    // The 10 leave the pick face, 96 - 10 = 86, and turn up as PICKED in DESP-01 on the target
    // pallet: P000000950, shown as P00000095.
    EXPECT_DOUBLE_EQ(sumOf("ITEM001", "P-01-01", "P00000002", "AVAILABLE"), 86);
    EXPECT_DOUBLE_EQ(sumOf("ITEM001", "DESP-01", "P00000095", "PICKED"), 10);
    EXPECT_EQ(taskStatus("WO00000001", 1), "CLOSED");
    // Three tasks were open and the closed one drops out of the answer.
    EXPECT_EQ(rowCount("outstanding_tasks_get N'WO00000001'"), 2);
    const QVariantMap variance = firstRow("rpt_confirm_variance N'DEMO', N'WO00000001'");
    EXPECT_EQ(variance.value("item").toString(), "ITEM001");
    EXPECT_DOUBLE_EQ(variance.value("qty_ordered").toDouble(), 12);
    EXPECT_DOUBLE_EQ(variance.value("qty_confirmed").toDouble(), 10);
    // Confirmed minus ordered, 10 - 12 = -2, so a shortage is negative.
    EXPECT_DOUBLE_EQ(variance.value("qty_variance").toDouble(), -2);
    EXPECT_EQ(variance.value("reason_code").toString(), "SHORT");
    // Closed once; a second close is refused.
    EXPECT_EQ(statusOf(close.text()).status, -1);
}

TEST_P(TaskProcedures, ARefusedCloseLeavesStockAndTaskAsTheyWere)
{
    struct Case {
        const char* name;
        SharedClose close;
        const char* message;
    };
    // Applies one change to a fresh default close, so that the refusal can be traced to that
    // change.
    auto with = [](auto change) {
        SharedClose c;
        change(c);
        return c;
    };
    // The first case asks for one more than the 96 on the pallet and gives a reason, so that the
    // missing reason cannot be what refuses it. The messages are fragments, looked for anywhere in
    // the answer.
    const Case cases[] = {
        {"more than the pallet holds", with([](SharedClose& c) { c.looseQty = "97"; c.reason = "SHORT"; }), "holds only 96"},
        {"a variance without a reason", with([](SharedClose& c) { c.looseQty = "10"; }), "reason for variance"},
        {"an unknown reason", with([](SharedClose& c) { c.looseQty = "10"; c.reason = "NOPE"; }), "not valid"},
        {"an unknown location", with([](SharedClose& c) { c.location = "Z-99"; }), "does not exist"},
        {"a unit the item lacks", with([](SharedClose& c) { c.looseUom = "KG"; }), "not a unit"},
        {"a negative quantity", with([](SharedClose& c) { c.damaged = "-1"; }), "negative"},
        {"a task key that is no number", with([](SharedClose& c) { c.task = "N'1x'"; }), "whole numbers"},
        {"another kind's close", with([](SharedClose& c) { c.procedure = "exec close_putaway_task"; }), "not a Put Away"},
        {"another client's item", with([](SharedClose& c) { c.item = "ITEM002"; }), "those of the task"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto answer = statusOf(k.close.text());
        EXPECT_EQ(answer.status, -1);
        EXPECT_TRUE(answer.message.contains(QLatin1String(k.message))) << answer.message.toStdString();
        // The stock and the task are checked after each case. This also protects the cases that
        // follow, since all of them start from the same 96 and the same open task.
        EXPECT_DOUBLE_EQ(sumOf("ITEM001", "P-01-01", "P00000002", "AVAILABLE"), 96);
        EXPECT_EQ(taskStatus("WO00000001", 1), "OPEN");
    }
    // No refused close may leave a variance record behind either, not even those that came with a
    // reason.
    EXPECT_EQ(rowCount("rpt_confirm_variance N'DEMO', N'WO00000001'"), 0);
}

TEST_P(TaskProcedures, APutawayGoesToTheLocationTheOperatorConfirmsAndDamagedStockStays)
{
    SharedClose close;
    close.procedure = QStringLiteral("exec close_putaway_task");
    close.wo = QStringLiteral("WO00000002");
    close.item = QStringLiteral("ITEM003");
    // 58 sound and 2 damaged pieces are reported together, and the reason accounts for the damaged
    // ones.
    close.looseQty = QStringLiteral("58");
    close.damaged = QStringLiteral("2");
    close.reason = QStringLiteral("DAMAGED");
    close.pallet = QStringLiteral("P000000090");
    // Not one of the locations planned for this works order, which are A-02-02-1, B-01-03-1 and
    // B-01-04-1. The stock has to follow the location that was confirmed.
    close.location = QStringLiteral("A-02-03-1");
    EXPECT_EQ(statusOf(close.text()).status, 0);
    // The pallet keeps the damaged part (and the oil received on it) in the bay: what is put
    // away goes on the location's own pallet, so that the pallet stands in one place.
    EXPECT_DOUBLE_EQ(sumOf("ITEM003", "A-02-03-1", "WH01-A-02-03-1", "AVAILABLE"), 58);
    // Nothing may remain as RECEIVING. The 2 damaged pieces change their status but not their
    // place, so 58 + 0 + 2 accounts for everything that was closed.
    EXPECT_DOUBLE_EQ(sumOf("ITEM003", "RECV-01", "P00000009", "RECEIVING"), 0);
    EXPECT_DOUBLE_EQ(sumOf("ITEM003", "RECV-01", "P00000009", "DAMAGED"), 2);
}

TEST_P(TaskProcedures, ConfirmAllIsAllOrNothing)
{
    // Task 3 of the pick lacks stock: nothing is confirmed.
    ASSERT_TRUE(installation_->exec("UPDATE stock SET qty = 30 WHERE pallet = 'P000000050'"));
    const auto refused = statusOf("confirm_works_order N'WO00000001', N'ADMIN', N'Y'");
    EXPECT_EQ(refused.status, -1);
    EXPECT_TRUE(refused.message.contains(QLatin1String("holds only 30"))) << refused.message.toStdString();
    // All three tasks are still open and the first pallet still holds 96, so whatever was done for
    // the other tasks before the failure is undone.
    EXPECT_EQ(rowCount("outstanding_tasks_get N'WO00000001'"), 3);
    EXPECT_DOUBLE_EQ(sumOf("ITEM001", "P-01-01", "P00000002", "AVAILABLE"), 96);

    // Only the stock is changed. The same call then succeeds, which shows that the refusal left
    // the works order in a state that can still be confirmed.
    ASSERT_TRUE(installation_->exec("UPDATE stock SET qty = 600 WHERE pallet = 'P000000050'"));
    EXPECT_EQ(statusOf("confirm_works_order N'WO00000001', N'ADMIN', N'Y'").status, 0);
    EXPECT_EQ(rowCount("outstanding_tasks_get N'WO00000001'"), 0);
    EXPECT_EQ(firstRow("get_wo2 N'WO00000001'").value("Status").toString(), "CLOSED");
    EXPECT_DOUBLE_EQ(sumOf("ITEM004", "DESP-01", "P00000095", "PICKED"), 36);
    // Confirm ALL takes the ordered quantities, so there is no difference to report. A second
    // confirmation finds the works order closed and is refused.
    EXPECT_EQ(rowCount("rpt_confirm_variance N'DEMO', N'WO00000001'"), 0);
    EXPECT_EQ(statusOf("confirm_works_order N'WO00000001', N'ADMIN', N'Y'").status, -1);
}

TEST_P(TaskProcedures, CountReplenishmentAndTransferCloses)
{
    // One works order for each of the kinds I, R and T, already assigned to ADMIN so that the
    // closes can run without an assignment first.
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO wo_stock_movement (wo_no, client, warehouse, task_type, status, operator) VALUES"
        " ('WO90', 'DEMO', 'WH01', 'I', 'ASSIGNED', 'ADMIN'), ('WO91', 'DEMO', 'WH01', 'R', 'ASSIGNED', 'ADMIN'),"
        " ('WO92', 'DEMO', 'WH01', 'T', 'ASSIGNED', 'ADMIN')"));
    // In the tables the pallets carry their suffix: P000000010 here is the P00000001 of the stock
    // report. The replenishment and the transfer draw on this same pallet, so the order of the
    // closes decides the quantities expected below.
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO wo_task (wo_no, task_no, activity, client, item_no, loose_uom, loose_qty, pallet_from, pallet_to,"
        " warehouse_from, location_from, warehouse_to, location_to) VALUES"
        " ('WO90', 1, 1, 'DEMO', 'ITEM002', 'EA', 240, 'P000000030', 'P000000030', 'WH01', 'A-01-02-1', 'WH01', 'A-01-02-1'),"
        " ('WO91', 1, 1, 'DEMO', 'ITEM001', 'EA', 100, 'P000000010', 'P000000010', 'WH01', 'A-01-01-1', 'WH01', 'P-01-02'),"
        " ('WO92', 1, 1, 'DEMO', 'ITEM001', 'EA', 50, 'P000000010', 'P000000970', 'WH01', 'A-01-01-1', 'WH01', 'B-02-05-2')"));
    // A count finds 236.
    SharedClose count;
    count.procedure = QStringLiteral("exec close_count_task");
    count.wo = QStringLiteral("WO90");
    count.item = QStringLiteral("ITEM002");
    // Four fewer than the 240 of the task, so a reason is needed. A count corrects the quantity
    // where it stands: the pallet then shows 236 and nothing moves.
    count.looseQty = QStringLiteral("236");
    count.reason = QStringLiteral("COUNT");
    count.pallet = QStringLiteral("P000000030");
    count.location = QStringLiteral("A-01-02-1");
    EXPECT_EQ(statusOf(count.text()).status, 0);
    EXPECT_DOUBLE_EQ(sumOf("ITEM002", "A-01-02-1", "P00000003", "AVAILABLE"), 236);
    // A replenishment: whole units before the loose ones.
    EXPECT_EQ(statusOf("close_replenish_task N'WO91', 1, 1, N'DEMO', N'ITEM001', N'P000000010', N'CTN', 1, N'EA', 76,"
                       " N'WH01', N'P-01-02', N'P', NULL, NULL, NULL, NULL, N'ADMIN'")
                  .status,
              0);
    // Part of the pallet: onto the pick face's own pallet; the pallet stays where it stands.
    EXPECT_DOUBLE_EQ(sumOf("ITEM001", "P-01-02", "WH01-P-01-02", "AVAILABLE"), 100);
    // What is left after the 100 were taken. The transfer that follows has to make do with these
    // 380.
    EXPECT_DOUBLE_EQ(sumOf("ITEM001", "A-01-01-1", "P00000001", "AVAILABLE"), 380);
    // A transfer onto a new pallet, and one refused for want of stock.
    EXPECT_EQ(statusOf("close_transfer_task N'WO92', 1, 1, N'DEMO', N'ITEM001', N'P000000970', N'EA', 500, N'WH01',"
                       " N'B-02-05-2', N'B', NULL, NULL, N'SHORT', NULL, N'ADMIN'")
                  .status,
              -1);
    EXPECT_EQ(statusOf("close_transfer_task N'WO92', 1, 1, N'DEMO', N'ITEM001', N'P000000970', N'EA', 50, N'WH01',"
                       " N'B-02-05-2', N'B', NULL, NULL, NULL, NULL, N'ADMIN'")
                  .status,
              0);
    EXPECT_DOUBLE_EQ(sumOf("ITEM001", "B-02-05-2", "P00000097", "AVAILABLE"), 50);
    // The works order had a single task, so closing it closes the works order too.
    EXPECT_EQ(firstRow("get_wo2 N'WO92'").value("Status").toString(), "CLOSED");
}

TEST_P(TaskProcedures, TheRfCheckInQuestionAndItsConfirmation)
{
    const QString check = QStringLiteral("open_rf_checkin_pallet_check N'DEMO', N'RC00000001', N'ADMIN', N'ADMIN'");
    // Without the fifth argument the procedure only asks: Y means that a confirmation is wanted,
    // and the message gives the number of pallets.
    QVariantMap r = firstRow(check);
    EXPECT_EQ(r.value("sqlconfirm").toString(), "Y");
    EXPECT_TRUE(r.value("sqlmsg").toString().contains(QLatin1String("2 pallet(s)")));
    // The added 1 is the answer to the question and carries out the check-in. Afterwards the
    // question comes back as N, and confirming once more is refused.
    r = firstRow(check + QStringLiteral(", 1"));
    EXPECT_EQ(r.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow(check).value("sqlconfirm").toString(), "N");
    EXPECT_EQ(firstRow(check + QStringLiteral(", 1")).value("sqlstatus").toInt(), -1);
    EXPECT_EQ(firstRow("open_rf_checkin_pallet_check NULL, N'RC00000001', N'ADMIN', N'ADMIN'").value("sqlstatus").toInt(),
              -1);
}

TEST_P(TaskProcedures, ZoneLocationAndPreChecks)
{
    // Zones: a group without zone rows enters every zone.
    EXPECT_EQ(statusOf("exec user_accessible_area N'ADMIN', N'B'").status, 0);
    // A single zone row turns the rule round. Until now ADMIN's group could enter every zone; from
    // here on only the zones listed for it, so A is allowed and B, accepted above, is refused.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_access_control (user_group, param_group, param_code)"
                                    " VALUES ('SYSADMIN', 'ZONE', 'A')"));
    EXPECT_EQ(statusOf("exec user_accessible_area N'ADMIN', N'A'").status, 0);
    EXPECT_EQ(statusOf("exec user_accessible_area N'ADMIN', N'B'").status, -1);

    // WH01 checks the check digits of the demo installation; first without them.
    ASSERT_TRUE(installation_->exec("UPDATE warehouse SET warehouse_cfg = 'NNN' WHERE warehouse = 'WH01'"));
    // %1 is the location and %2 the check digit as typed.
    const QString location = QStringLiteral("exec check_location N'DEMO', N'ITEM003', N'WH01', N'%1', N'%2', N'S',"
                                            " N'WO00000002', N'1', N'1'");
    EXPECT_EQ(statusOf(location.arg("Z-99", "")).status, -1);
    QVariantMap r = firstRow(location.arg("A-02-02-1", ""));
    EXPECT_EQ(r.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(r.value("Area").toString(), "A");
    r = firstRow(location.arg("B-01-05-1", ""));
    // Status 1 is neither plain acceptance nor the -1 of an unknown location, and the row still
    // names the area.
    EXPECT_EQ(r.value("sqlstatus").toInt(), 1);
    EXPECT_EQ(r.value("Area").toString(), "B");
    // With check digits on, the typed digit must be the location's.
    ASSERT_TRUE(installation_->exec("UPDATE warehouse SET warehouse_cfg = 'YNN' WHERE warehouse = 'WH01'"));
    // With check digits on, leaving the digit out brings a request for it and not a mismatch.
    const QString digit = firstRow("exec check_location N'DEMO', N'ITEM003', N'WH01', N'A-02-02-1', NULL, N'S', NULL,"
                                   " NULL, NULL")
                              .value("sqlmsg")
                              .toString();
    EXPECT_EQ(digit, "Please type the check digit of location A-02-02-1.");
    // The digits 2, 2 and 1 of A-02-02-1 are weighted 7, 3 and 1: 14 + 6 + 1 = 21, and the
    // remainder by 100 is still 21. Adding a 9 gives 219, which has to be refused, so the typed
    // text must match as a whole and not only at its start.
    const QString checksum = QString::number((2 * 7 + 2 * 3 + 1) % 100);
    EXPECT_EQ(firstRow(location.arg("A-02-02-1", checksum + "9")).value("sqlmsg").toString(),
              "Check digit " + checksum + "9 does not match location A-02-02-1.");
    EXPECT_EQ(statusOf(location.arg("A-02-02-1", checksum)).status, 0);

    // The places are pallet, unit, quantity and location. The pallet is given without its suffix,
    // as the task answers show it.
    const QString pre = QStringLiteral("pre_confirmation_task_check N'WO00000002', N'%1', N'1', N'1', N'%2', N'%3', N'%4'");
    EXPECT_EQ(statusOf(pre.arg("P00000009", "EA", "60", "A-02-02-1")).status, 0);
    EXPECT_EQ(statusOf(pre.arg("P00000009", "KG", "60", "A-02-02-1")).status, -1);
    EXPECT_EQ(statusOf(pre.arg("P00000009", "EA", "-1", "A-02-02-1")).status, -1);
    // The second character is the letter O, so the quantity is not a number.
    EXPECT_EQ(statusOf(pre.arg("P00000009", "EA", "6O", "A-02-02-1")).status, -1);
    EXPECT_EQ(statusOf(pre.arg("P00000009", "EA", "60", "Z-99")).status, -1);
    EXPECT_EQ(statusOf(pre.arg("P00000007", "EA", "60", "A-02-02-1")).message,
              "Pallet P00000007 holds stock of client ACME.");
}

TEST_P(TaskProcedures, TheSerialCheckCountsTheRecordedSerialsOfTrackedItems)
{
    // None of the works order's own tasks needs serials, so nothing is missing.
    EXPECT_EQ(statusOf("check_serial_recording N'DEMO', N'WO00000001'").status, 0);
    EXPECT_EQ(statusOf("check_serial_recording N'ACME', N'WO00000001'").status, -1);
    // Adds a task for 2 pieces of ITEM006, whose serials are tracked. The check fails until two
    // serials, K1 and K2, are recorded for the same works order, task and activity.
    ASSERT_TRUE(installation_->exec("INSERT INTO wo_task (wo_no, task_no, activity, client, item_no, loose_uom, loose_qty)"
                                    " VALUES ('WO00000001', 4, 1, 'DEMO', 'ITEM006', 'EA', 2)"));
    EXPECT_EQ(statusOf("check_serial_recording N'DEMO', N'WO00000001'").status, -1);
    ASSERT_TRUE(installation_->exec("INSERT INTO product_serial (client, item_no, serial_no, works_order, task_no, activity)"
                                    " VALUES ('DEMO', 'ITEM006', 'K1', 'WO00000001', '4', '1'),"
                                    " ('DEMO', 'ITEM006', 'K2', 'WO00000001', '4', '1')"));
    EXPECT_EQ(statusOf("check_serial_recording N'DEMO', N'WO00000001'").status, 0);
}

TEST_P(TaskProcedures, TheDocumentsData)
{
    // The pick list comes in the order of its source locations, the put-away list below in the
    // order of its target locations.
    EXPECT_EQ(columnOf("rpt_works_order N'WO00000001', N'PICK'", "location_from"),
              (QStringList{"A-01-02-1", "B-01-01-1", "P-01-01"}));
    EXPECT_EQ(columnOf("rpt_works_order N'WO00000002', N'PUTAWAY'", "location_to"),
              (QStringList{"A-02-02-1", "B-01-03-1", "B-01-04-1"}));
    EXPECT_EQ(columnOf("rpt_putaway_label N'WO00000002'", "pallet_to"),
              (QStringList{"P00000009", "P00000010", "P00000017"}));
    EXPECT_EQ(rowCount("rpt_pick_label N'DEMO', N'SO00000001', NULL"), 3);
    EXPECT_EQ(rowCount("rpt_pick_order_sorting N'WO00000001'"), 3);
    // ADMIN holds no works order yet, so the consolidated document is empty. After the put-away is
    // assigned to him it lists its three tasks.
    EXPECT_EQ(rowCount("rpt_consol_works_order N'ADMIN'"), 0);
    statusOf("exec assign_works_order N'ADMIN', NULL, N'S', N'ADMIN'");
    EXPECT_EQ(rowCount("rpt_consol_works_order N'ADMIN'"), 3);
}

// Supplies the engines as the test parameter. Without an instantiation the TEST_P cases above
// would not run at all.
TORVEKA_ON_BOTH_ENGINES(TaskProcedures);

} // namespace
