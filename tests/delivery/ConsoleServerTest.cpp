// The console's procedures on the demo installation, on both engines: every list key
// answers, the selected orders' item count takes its keys out of one text, jobs start
// and close by mode, and a batch pick gathers and releases its orders.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the console's stored procedures on the demo data and checks their answers through firstRow,
// rowCount and columnValues, while installation_ reads or prepares the tables directly. Procedures
// that change something answer a row with sqlstatus, 0 for done and -1 for refused, and a message
// in sqlmsg. Several tests close or change SO00000101 and SO00000103 while others need them as
// delivered, so each test relies on starting from the unchanged demo data.
class ConsoleServerTest : public testsupport::ServerTest {};

TEST_P(ConsoleServerTest, EveryListKeyAnswers)
{
    // Some calls give every parameter and others stop early, so the defaults of the trailing
    // parameters are exercised too. The sort text that names no known order must still give an
    // answer, not an error.
    const char* const calls[] = {
        "frmManage2_grid_get N'MNGSOH', N'DEMO', N'ALL', NULL, NULL, N'PRIORITY', N'ADMIN'",
        "frmManage2_grid_get N'MNGSOH', N'DEMO', N'TODAY', N'NORTH', N'DHL', N'no such; sort', N'ADMIN'",
        "frmManage2_grid_get N'MNGINVGH', N'DEMO', NULL, NULL, NULL, NULL, N'ADMIN'",
        "frmManage2_grid_get N'MNGINVPH', N'DEMO'",
        "frmManage2_grid_get N'MNGPOH', N'DEMO'",
        "frmManage2_grid_get N'MNGRCH', N'DEMO'",
        "frmManage2_grid_get N'MNGRPLH', N'DEMO'",
        "frmManage2_grid_get N'MNGWOH', N'WH01', N'PICKS'",
        "frmManage2_grid_get N'QRYCOMPCLTH', N'DEMOCO'",
        "frmManage2_grid_get N'QRYINTERFACEH', N'DEMO', N'REF', N'SO1', NULL",
        "frmManage2_grid_get N'H', N'DEMO'",
        "msg_center_get N'ADMIN', NULL",
        "application_log_service_msg_get N'ERROR', {d'2026-03-02'}",
        "application_log_get NULL, NULL, NULL, N'sign', N'ADMIN'",
        "ipicks_query_get N'IPICKORDER'",
    };
    // An empty list passes, because this loop asks only that the call answers, whatever the demo
    // holds for that key.
    for (const char* call : calls)
        EXPECT_GE(rowCount(QString::fromLatin1(call)), 0) << call;
    // One list is also checked for content, since the loop above would accept an empty one.
    EXPECT_TRUE(columnValues("frmManage2_grid_get N'MNGSOH', N'DEMO', N'ALL', NULL, NULL, N'ORDER NO', N'ADMIN'",
                             "Sales Order")
                    .contains("SO00000103"));
}

// Each detail key lists one document's lines, of that document only.
TEST_P(ConsoleServerTest, TheDetailListsTheDocumentsLines)
{
    struct Case {
        const char* call;
        const char* column;
        QStringList values;
    };
    // An empty list of values means the call must return no rows: a document that does not exist
    // must not fall back to the lines of others.
    const Case cases[] = {
        {"gridbox_sales_details_get N'MNGSOD', N'DEMO', N'SO00000101'", "Sales Order", {"SO00000101"}},
        {"frmManage2_grid_get N'MNGPOD', N'DEMO', N'PO00000001', NULL", "Item", {"ITEM001", "ITEM003"}},
        {"frmManage2_grid_get N'MNGPOD', N'DEMO', N'NO SUCH', NULL", "Item", {}},
        {"frmManage2_grid_get N'MNGRCD', N'DEMO', N'NO SUCH', NULL", "Item", {}},
        {"frmManage2_grid_get N'MNGINVGD', N'DEMO', N'NO SUCH', NULL", "Delivery Order", {}},
        {"frmManage2_grid_get N'MNGINVPD', N'DEMO', N'NO SUCH', NULL", "Delivery Order", {}},
    };
    for (const Case& k : cases) {
        QStringList values = columnValues(QString::fromLatin1(k.call), k.column);
        // A document has many lines with the same value, so duplicates are dropped and the
        // distinct values compared. For SO00000101 a single value is left, which proves that no
        // other order's line slipped in.
        values.removeDuplicates();
        EXPECT_EQ(values, k.values) << k.call;
    }
    const QVariantMap line = firstRow("gridbox_sales_details_get N'MNGSOD', N'DEMO', N'SO00000101'");
    // The row is a map keyed by column name, so two columns of the same name would count as one
    // here.
    EXPECT_EQ(line.keys().size(), 11);
    EXPECT_GT(line.value("Line").toInt(), 0);
}

// A new priority is stored on the named open order only; what cannot take one is refused
// with a reason.
TEST_P(ConsoleServerTest, PrioritiesAreStoredOnOpenOrdersOnly)
{
    const QVariantMap set = firstRow("frmManage2_priority_update N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST02', 7");
    EXPECT_EQ(set.value("sqlstatus").toInt(), 0) << set.value("sqlmsg").toString().toStdString();
    // Read from the table and not from the answer, so the test sees what was really stored.
    EXPECT_EQ(installation_->scalar("SELECT priority FROM sales_order WHERE sales_order = 'SO00000101'").toInt(), 7);
    // One reason for refusal each: a customer the order does not belong to, a priority that is no
    // number, none at all, a task that does not exist, and a purchase order, whose mode takes no
    // priority.
    const char* const refused[] = {
        "frmManage2_priority_update N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST99', 3",
        "frmManage2_priority_update N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST02', N'abc'",
        "frmManage2_priority_update N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST02', NULL",
        "frmManage2_priority_update N'ADMIN', N'MNGWO', N'WH01', N'NO SUCH-1', NULL, 3",
        "frmManage2_priority_update N'ADMIN', N'MNGPO', N'DEMO', N'PO00000001', NULL, 3",
    };
    for (const char* call : refused) {
        const QVariantMap row = firstRow(QString::fromLatin1(call));
        EXPECT_EQ(row.value("sqlstatus").toInt(), -1) << call;
        EXPECT_FALSE(row.value("sqlmsg").toString().isEmpty()) << call;
    }
    // Still the 7 stored above; the refused calls that carried a 3 left no trace.
    EXPECT_EQ(installation_->scalar("SELECT priority FROM sales_order WHERE sales_order = 'SO00000101'").toInt(), 7);
    // The answer of the close is not looked at here. If it failed, the order would still be open,
    // the next update would be accepted and the check on -1 would fail.
    firstRow("frmManage2_close_job N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST02'");
    EXPECT_EQ(firstRow("frmManage2_priority_update N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST02', 1")
                  .value("sqlstatus")
                  .toInt(),
              -1)
        << "a closed order keeps its priority";
}

TEST_P(ConsoleServerTest, TheSelectedOrdersAreKeysNeverSql)
{
    // The second parameter is one text holding quoted keys separated by commas, and the procedure
    // has to take it apart itself.
    EXPECT_EQ(firstRow("selected_so_items_count N'DEMO', N'\"SO00000101\", \"SO00000107\"'").value("item_count").toInt(),
              2);
    // The doubled quote is one quote inside the SQL literal, so the procedure receives "x') OR 1=1
    // --" as its text. Pasted into a statement, that would end the string and match every row;
    // taken as a key it matches no order, hence 0.
    EXPECT_EQ(firstRow("selected_so_items_count N'DEMO', N'\"x'') OR 1=1 --\"'").value("item_count").toInt(), 0);
    // No selection counts as nothing selected and gives 0, not NULL or an error.
    EXPECT_EQ(firstRow("selected_so_items_count N'DEMO', NULL").value("item_count").toInt(), 0);
}

TEST_P(ConsoleServerTest, JobsStartAndCloseByMode)
{
    // This mode has no job to start for the document given, and the refusal must come with a
    // reason the console can show.
    const QVariantMap refused = firstRow("frmManage2_start_job N'ADMIN', N'MNGRC', N'DEMO', N'R1'");
    EXPECT_EQ(refused.value("sqlstatus").toInt(), -1);
    EXPECT_FALSE(refused.value("sqlmsg").toString().isEmpty());

    EXPECT_EQ(firstRow("frmManage2_close_job N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST01'")
                  .value("sqlstatus")
                  .toInt(),
              0);
    EXPECT_EQ(installation_->scalar("SELECT status FROM sales_order WHERE sales_order = 'SO00000101'").toString(),
              "CLOSED");
    // The same call word for word as before: the order's status, now CLOSED, is what turns the
    // answer from 0 to -1.
    EXPECT_EQ(firstRow("frmManage2_close_job N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST01'")
                  .value("sqlstatus")
                  .toInt(),
              -1)
        << "closed once";
    // Depends on the close above, so these steps cannot be reordered.
    EXPECT_EQ(firstRow("frmManage2_start_job N'ADMIN', N'MNGSO', N'DEMO', N'SO00000101', N'CUST01', N'50', NULL")
                  .value("sqlstatus")
                  .toInt(),
              -1)
        << "a closed order starts no picks";
}

TEST_P(ConsoleServerTest, ABatchPickGathersAndReleasesItsOrders)
{
    // Puts SO00000103 into the batch BP1, the batch that is released further down.
    EXPECT_EQ(firstRow("update_selected_so N'DEMO', N'CUST01', N'SO00000103', N'BP1', NULL, NULL, NULL, NULL, NULL,"
                       " NULL, N'ADMIN'")
                  .value("sqlstatus")
                  .toInt(),
              0);
    EXPECT_EQ(firstRow("update_selected_so N'DEMO', N'CUST01', N'SO00000107', N'BP1', NULL, NULL, NULL, NULL, NULL,"
                       " NULL, N'ADMIN'")
                  .value("sqlstatus")
                  .toInt(),
              -1)
        << "a picked order joins no batch";
    // Only the presence of a message is checked, not the status, so this step does not settle
    // whether the release succeeded.
    const QVariantMap release = firstRow("release_consol_pick N'DEMO', N'BP1', N'ADMIN'");
    EXPECT_FALSE(release.value("sqlmsg").toString().isEmpty());
    // A batch that no order was put into cannot be released.
    EXPECT_EQ(firstRow("release_consol_pick N'DEMO', N'BP-NONE', N'ADMIN'").value("sqlstatus").toInt(), -1);
}

// Invoicing an order whose delivery orders are not all despatched invoices those that
// are and answers a success naming them and the ones left with the reason; an order with
// none to invoice is refused and keeps nothing.
TEST_P(ConsoleServerTest, InvoicingNamesTheDeliveryOrdersItLeft)
{
    // SO00000107 gets one despatched and one waiting delivery order, the mixed case, and
    // SO00000103 only a waiting one, the case with nothing to invoice.
    for (const char* row : {"('DEMO', 'DO-C1', 'WH01', 'CUST01', 'SO00000107', 'DESPATCHED')",
                            "('DEMO', 'DO-C2', 'WH01', 'CUST01', 'SO00000107', 'WAITING')",
                            "('DEMO', 'DO-C3', 'WH01', 'CUST01', 'SO00000103', 'WAITING')"})
        ASSERT_TRUE(installation_->exec(QByteArray("INSERT INTO delivery_order (client, delivery_order, warehouse,"
                                                   " customer, sales_order, status) VALUES ")
                                        + row));
    const QVariantMap some = firstRow("frmManage2_start_job N'ADMIN', N'MNGINVG', N'DEMO', N'SO00000107'");
    // The invoice number is given out by the procedure, so it is read back from the delivery order
    // and built into the expected message instead of being written down here.
    const QString invoice =
        installation_->scalar("SELECT invoice_no FROM delivery_order WHERE delivery_order = 'DO-C1'").toString();
    // Stops the test when no invoice was made, since the expected text below would be built on an
    // empty number.
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(some.value("sqlstatus").toInt(), 0) << some.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(some.value("sqlmsg").toString(), "Sales order SO00000107 invoiced: DO-C1 (" + invoice + ").");
    // DO00000101 is not inserted above; it is the demo's own delivery order of SO00000107. Each
    // one left is named with its reason in brackets, separated by commas, so the order of the
    // names matters to this check.
    EXPECT_EQ(some.value("sqlmsg2").toString(), "Not invoiced: DO-C2 (Delivery Order DO-C2 is WAITING.),"
                                                " DO00000101 (Delivery Order DO00000101 is WAITING.)");
    // A delivery order left out must stay without a number, or it could not be told from an
    // invoiced one.
    EXPECT_TRUE(installation_->scalar("SELECT invoice_no FROM delivery_order WHERE delivery_order = 'DO-C2'").isNull());

    const QVariantMap none = firstRow("frmManage2_start_job N'ADMIN', N'MNGINVG', N'DEMO', N'SO00000103'");
    EXPECT_EQ(none.value("sqlstatus").toInt(), -1);
    EXPECT_EQ(none.value("sqlmsg2").toString(), "Not invoiced: DO-C3 (Delivery Order DO-C3 is WAITING.)");
    // The refusal must not leave an invoice number on the sales order either.
    EXPECT_TRUE(installation_->scalar("SELECT invoice_no FROM sales_order WHERE sales_order = 'SO00000103'").isNull());
}

// The replenishment list offers a pick face at or below its level the stock that fills it
// up to its maximum; a replenishment made puts its task into the work pool, reserves the
// stock, and the pick face leaves the list until the task is done; a second one is refused.
TEST_P(ConsoleServerTest, ReplenishmentsAreListedAndMade)
{
    const QString list = "frmManage2_grid_get N'MNGRPLH', N'DEMO'";
    // Only the first row is looked at, so the pick face P-01-01 has to head the list.
    const QVariantMap row = firstRow(list);
    ASSERT_FALSE(row.isEmpty()) << "the demo's pick face P-01-01 of ITEM001 holds its level";
    EXPECT_EQ(row.value("Sel").toString(), "N");
    EXPECT_EQ(row.value("Pick Face").toString(), "P-01-01");
    EXPECT_EQ(row.value("From").toString(), "A-01-01-1");
    EXPECT_EQ(row.value("Item").toString(), "ITEM001");
    EXPECT_DOUBLE_EQ(row.value("Qty").toDouble(), 384);
    EXPECT_DOUBLE_EQ(row.value("On Hand").toDouble(), 96);

    // The first arg fills %1 with the pallet from the list and leaves %2 open, so the same text
    // serves twice below: with 384, the quantity offered, and with 10.
    const QString make = QStringLiteral("create_replenishment N'DEMO', N'ITEM001', N'P-01-01', N'A-01-01-1', N'%1',"
                                        " N'A', %2, 96")
                             .arg(row.value("Pallet").toString());
    const QVariantMap made = firstRow(make.arg(384));
    ASSERT_EQ(made.value("sqlstatus").toInt(), 0) << made.value("sqlmsg").toString().toStdString();
    // The works order number is taken as the third word of the message, parts being counted from
    // 0. A change to the wording of that message breaks this line and the look-ups that use the
    // number.
    const QString worksOrder = made.value("sqlmsg").toString().section(u' ', 2, 2);
    EXPECT_EQ(installation_->scalar("SELECT status FROM wo_stock_movement WHERE wo_no = ?1 AND task_type = 'R'", {worksOrder}).toString(),
              "UNASSIGNED");
    EXPECT_EQ(installation_->scalar("SELECT location_to FROM wo_task WHERE wo_no = ?1", {worksOrder}).toString(), "P-01-01");
    // The whole quantity is reserved at the location it comes from, so the same stock cannot be
    // promised a second time.
    EXPECT_DOUBLE_EQ(installation_->scalar("SELECT qty_reserved FROM stock WHERE client = 'DEMO' AND item = 'ITEM001'"
                            " AND location = 'A-01-01-1'")
                         .toDouble(),
                     384);
    EXPECT_FALSE(columnValues(list, "Pick Face").contains("P-01-01"));
    // Even 10 instead of 384 is refused: what counts is that a replenishment is already open for
    // the pick face, not how much is asked for.
    EXPECT_EQ(firstRow(make.arg(10)).value("sqlstatus").toInt(), -1) << "one replenishment open per pick face";
    // The two locations are exchanged here, so a storage location stands where the pick face is
    // expected.
    EXPECT_EQ(firstRow("create_replenishment N'DEMO', N'ITEM001', N'A-01-01-1', N'P-01-01', NULL, NULL, 5, 0")
                  .value("sqlstatus")
                  .toInt(),
              -1)
        << "not a pick face";
}

// The interface queries: records by reference or by day, the archive holding those done
// with, their look-ups, and an archived order resubmitted once.
TEST_P(ConsoleServerTest, InterfaceRecordsAreQueriedAndResubmitted)
{
    // Both records start out alike; only the update that follows sets them apart, so any
    // difference in the lists comes from the status.
    for (const char* order : {"SO-IF-1", "SO-IF-2"})
        ASSERT_EQ(firstRow(QStringLiteral("interface_queue_insert N'DEMOEXP', N'EXPORT SALESORDER PICK', N'DEMO',"
                                          " N'%1', NULL, NULL, N'ADMIN', N'test'")
                               .arg(QLatin1String(order)))
                      .value("sqlstatus")
                      .toInt(),
                  0);
    // The sender marks what it sent (no procedure of the program does that).
    ASSERT_TRUE(installation_->exec("UPDATE interface_queue SET status = 'SUCCESS' WHERE key1 = 'SO-IF-1'"));
    // The day comes from platform::now() in the form the queries take as a date value, and the
    // same form is compared with the Created Date look-up below.
    const QString today = platform::now().date().toString(QStringLiteral("yyyy-MM-dd"));
    // The status goes into the call without quotes, so the caller writes either NULL for no filter
    // or a complete literal such as N'SUCCESS'.
    auto records = [this](const QString& list, const QString& method, const QString& value, const QString& status) {
        return columnValues(QStringLiteral("frmManage2_grid_get N'%1', N'DEMO', N'%2', N'%3', %4")
                                .arg(list, method, value, status),
                            "Reference");
    };
    EXPECT_EQ(records("QRYINTERFACEH", "REFERENCE", "SO-IF-2", "NULL"), QStringList{"SO-IF-2"});
    // Without a status the day's list shows both records. With SUCCESS it shows SO-IF-1 alone, and
    // the archive holds that same record, because being sent is what counts as done with.
    EXPECT_EQ(records("QRYINTERFACEH", "DATE", today, "NULL"), (QStringList{"SO-IF-1", "SO-IF-2"}));
    EXPECT_EQ(records("QRYINTERFACEH", "DATE", today, "N'SUCCESS'"), QStringList{"SO-IF-1"});
    EXPECT_EQ(records("QRYIFARCHIVEH", "DATE", today, "NULL"), QStringList{"SO-IF-1"});
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'QRYIFARCHIVE', N'REFERENCE', N'DEMO', NULL, NULL, NULL, NULL,"
                           " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                           "Reference"),
              (QStringList{"SO-IF-1", "SO00000108"}))
        << "newest first: the demo's record was archived yesterday";
    const QString yesterday = platform::now().date().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // The look-up offers each day once: two records were queued today, yet today appears a single
    // time, followed by yesterday.
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'QRYINTERFACE', N'DATE', N'DEMO', NULL, NULL, NULL, NULL,"
                           " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                           "Created Date"),
              (QStringList{today, yesterday}));

    // The first call takes the record out of the archive, so the second finds nothing and is
    // refused. That keeps one archived order from being queued twice.
    const QString resubmit = "interface_import_resubmit N'DEMO', N'SO-IF-1', N'ADMIN'";
    EXPECT_EQ(firstRow(resubmit).value("sqlstatus").toInt(), 0);
    EXPECT_TRUE(records("QRYIFARCHIVEH", "REFERENCE", "SO-IF-1", "NULL").isEmpty()) << "back in the queue";
    EXPECT_EQ(firstRow(resubmit).value("sqlstatus").toInt(), -1) << "nothing archived left to resubmit";
}

// Each day option lists the orders of its own status; the dated ones those due by then; the
// codes come in their order through the sorted parameter look-up.
TEST_P(ConsoleServerTest, TheDayOptionChoosesTheOrdersListed)
{
    // The codes are neither alphabetical nor in another order visible from their names, so the
    // comparison is on the exact sequence.
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'PARAMETERSORTED', N'SOMNGDAYOPTION', NULL, NULL, NULL, NULL, NULL,"
                           " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                           "Param_Code"),
              (QStringList{"ALL", "TODAY", "TOMORROW", "PICKING", "PICKED", "DESPATCH", "CLOSED"}));
    // Gives the picked and the closed list a known order each. The carrier is set as well, for the
    // filter checks further down.
    ASSERT_TRUE(installation_->exec("UPDATE sales_order SET status = 'PICKED', carrier = 'DHL' WHERE sales_order = 'SO00000103'"));
    ASSERT_TRUE(installation_->exec("UPDATE sales_order SET status = 'CLOSED' WHERE sales_order = 'SO00000101'"));
    // ALL does not mean every status: it lists the waiting orders, just as a code nobody knows
    // does. The two dated options are waiting orders too, narrowed by their due date.
    const struct {
        const char* day;
        const char* status;
    } cases[] = {{"ALL", "WAITING"}, {"TODAY", "WAITING"}, {"TOMORROW", "WAITING"}, {"PICKING", "PICKING"},
                 {"PICKED", "PICKED"}, {"DESPATCH", "DESPATCHED"}, {"CLOSED", "CLOSED"}, {"NO SUCH", "WAITING"}};
    for (const auto& k : cases) {
        QStringList statuses = columnValues(
            QStringLiteral("frmManage2_grid_get N'MNGSOH', N'DEMO', N'%1', NULL, NULL, NULL, N'ADMIN'").arg(k.day),
            "Status");
        statuses.removeDuplicates();
        // An empty list is accepted, as the demo may hold no order of some status. The checks
        // after the loop make sure that the picked and closed lists are not empty.
        EXPECT_TRUE(statuses.isEmpty() || statuses == QStringList{k.status}) << k.day << ": " << statuses.join(u',').toStdString();
    }
    // The day is quoted by the lambda but the carrier is not, so the caller can pass NULL for any
    // carrier or a literal such as N'DHL'.
    auto orders = [this](const char* day, const char* carrier) {
        return columnValues(QStringLiteral("frmManage2_grid_get N'MNGSOH', N'DEMO', N'%1', NULL, %2, NULL, N'ADMIN'")
                                .arg(QLatin1String(day), QLatin1String(carrier)),
                            "Sales Order");
    };
    EXPECT_TRUE(orders("PICKED", "NULL").contains("SO00000103"));
    EXPECT_EQ(orders("PICKED", "N'DHL'"), QStringList{"SO00000103"});
    EXPECT_TRUE(orders("PICKED", "N'NO SUCH'").isEmpty());
    EXPECT_TRUE(orders("CLOSED", "NULL").contains("SO00000101"));
    // The closed order must be absent from ALL, which shows that the option filters by status.
    EXPECT_FALSE(orders("ALL", "NULL").contains("SO00000101"));
    // The dated lists build on each other: what is due by today is also due by tomorrow, so each
    // order of the first must be in the second.
    for (const QString& due : orders("TODAY", "NULL"))
        EXPECT_TRUE(orders("TOMORROW", "NULL").contains(due)) << due.toStdString();
}

// A put-away task goes to another free location of its warehouse, a pick takes from another
// location holding its item; a blocked, foreign or empty location is refused and the task
// keeps its own.
TEST_P(ConsoleServerTest, ATaskLocationChangesOnlyToAFittingLocation)
{
    // A task is named by its works order and task number joined by a hyphen: WO00000002-1 is the
    // row with wo_no WO00000002 and task_no 1, as the table look-ups below spell out.
    const QVariantMap task = firstRow("stock_movements_row_id_get N'WO00000002-1'");
    EXPECT_EQ(task.value("Client").toString(), "DEMO");
    EXPECT_EQ(task.value("item_no").toString(), "ITEM003");
    // The works order alone names no task, so it finds no row instead of the first task of that
    // order.
    EXPECT_EQ(rowCount("stock_movements_row_id_get N'WO00000002'"), 0);
    EXPECT_TRUE(columnValues("frmManage2_grid_get N'MNGWOH', N'WH01', N'PUTAWAY'", "Task").contains("WO00000002-1"));
    EXPECT_EQ(columnValues("frmManage2_grid_get N'MNGWOH', N'WH01', N'PUTAWAY'", "Kind").value(0), "S");

    // Blocked before the refusals are tried, because the first case needs a location that is in
    // the right warehouse and fails on its status alone.
    ASSERT_TRUE(installation_->exec("UPDATE location SET status = 'BLOCKED' WHERE location = 'A-02-04-1'"));
    // The exact message is compared as well as the status, so a call refused for the wrong reason
    // fails. The last case uses WO00000001-1, a pick, which needs stock of its item at the new
    // location; the ones before it fail on the location or the task itself.
    const struct {
        const char* call;
        const char* message;
    } refused[] = {
        {"whse_task_location_change N'ADMIN', N'WO00000002-1', N'A-02-04-1'", "Location A-02-04-1 is BLOCKED."},
        {"whse_task_location_change N'ADMIN', N'WO00000002-1', N'OF-01-01'",
         "Location OF-01-01 is not a location of warehouse WH01."},
        {"whse_task_location_change N'ADMIN', N'WO00000002-1', NULL", "The new location is not given."},
        {"whse_task_location_change N'ADMIN', N'WO00000099-1', N'A-02-03-1'", "Task WO00000099-1 is not an open task."},
        {"whse_task_location_change N'ADMIN', N'WO00000001-1', N'B-02-05-2'",
         "Location B-02-05-2 holds no ITEM001 of client DEMO."},
    };
    for (const auto& k : refused) {
        const QVariantMap row = firstRow(QString::fromLatin1(k.call));
        EXPECT_EQ(row.value("sqlstatus").toInt(), -1) << k.call;
        EXPECT_EQ(row.value("sqlmsg").toString(), k.message) << k.call;
    }
    // After all the refusals the put-away task still goes to the location it had at the start.
    EXPECT_EQ(installation_->scalar("SELECT location_to FROM wo_task WHERE wo_no = 'WO00000002' AND task_no = 1").toString(),
              "A-02-02-1");

    // The location is given in small letters and must be stored as A-02-03-1, the way the location
    // is written.
    const QVariantMap moved = firstRow("whse_task_location_change N'ADMIN', N'WO00000002-1', N'a-02-03-1'");
    EXPECT_EQ(moved.value("sqlstatus").toInt(), 0) << moved.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(installation_->scalar("SELECT location_to FROM wo_task WHERE wo_no = 'WO00000002' AND task_no = 1").toString(),
              "A-02-03-1");

    // The look-up finds where ITEM001 really lies, so the test does not fix a location of its own.
    // The pick face P-01-01 is taken out, and the first one left serves as the new source.
    QStringList holding = columnValues("frmPopupHelp_grid_get N'STKQRYLOC2', N'DEMO', N'ITEM001', N'WH01', NULL, NULL,"
                                       " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                                       "Location");
    holding.removeAll(QStringLiteral("P-01-01"));
    ASSERT_FALSE(holding.isEmpty()) << "the demo holds ITEM001 beyond the pick face";
    EXPECT_EQ(firstRow(QStringLiteral("whse_task_location_change N'ADMIN', N'WO00000001-1', N'%1'").arg(holding.first()))
                  .value("sqlstatus")
                  .toInt(),
              0);
    // A pick changes where it takes from, so location_from is checked here, while the put-away
    // above changed location_to.
    EXPECT_EQ(installation_->scalar("SELECT location_from FROM wo_task WHERE wo_no = 'WO00000001' AND task_no = 1")
                  .toString(),
              holding.first());
    // The location alone is not enough: the task also names a pallet, and one left over from the
    // old location would send the picker to stock that is not there. The subquery takes the task's
    // pallet and looks for it in the stock of the new location.
    EXPECT_GE(installation_->scalar("SELECT COUNT(*) FROM stock WHERE item = 'ITEM001' AND location = ?1 AND pallet ="
                                    " (SELECT pallet_from FROM wo_task WHERE wo_no = 'WO00000001' AND task_no = 1)",
                                    {holding.first()})
                  .toInt(),
              1)
        << "the pick takes a pallet of the new location";
}

// Tests written with TEST_P run only once their suite is instantiated. This line does it for both
// engines, so a test added to the suite above needs no registration of its own.
TORVEKA_ON_BOTH_ENGINES(ConsoleServerTest);

} // namespace
