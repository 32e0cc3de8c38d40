// The procedures of transport lines and bills of lading on the demo installation, on both
// engines: the points' full addresses, the line numbering under two workstations, the
// one-line read, the status rules of transport orders, the waiting containers, and a bill
// of lading from its save to its close and reopening by access level, with its goods and
// charges.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

class TransportLinesServerTest : public testsupport::ServerTest {
protected:
    // Runs the call and gives the sqlstatus of its first row, where the tests expect 0 for done
    // and -1 for refused. The default of -999 stands for an answer without a row or without that
    // column, so a call that failed outright cannot pass for either.
    int status(const QString& call) { return firstRow(call).value(QStringLiteral("sqlstatus"), -999).toInt(); }
};

// A new line of DEMO's order TO00000001 (line number NULL), as the order screen sends it.
QString newLine(const QString& qty = QStringLiteral("2"))
{
    // The arguments go by position, with the quantity put in unquoted as a number. The refusal
    // cases below edit this text by search and replace, so the spelling of N'TO00000001', NULL and
    // of N'TRANSPORT' has to stay as they look for it. The 0.04 agrees with the sizes: 500 × 400 ×
    // 200 divided by a thousand million.
    return QStringLiteral("tms_transport_detail_update N'DEMO', N'TO00000001', NULL, N'TRANSPORT', N'TRN001', "
                          "N'Local delivery trip', %1, 500, 400, 200, 0.04, 950, N'MSKU7001234', N'ADMIN', "
                          "N'PKN 5678', N'40GP', N'TRIP', 180, 6")
        .arg(qty);
}

// Column names are looked up in a QVariantMap, whose keys are case-sensitive. Town and point_name
// must therefore come back in exactly this spelling from both engines, or the value read is empty.
TEST_P(TransportLinesServerTest, PointsAnswerTheirTenColumnsAndContainersTheWaitingOnes)
{
    const QVariantMap point = firstRow(QStringLiteral("tms_load_unload_point_get N'DEMO', N'CUST02'"));
    EXPECT_EQ(point.value("point_name").toString(), "Pasaraya Sentosa");
    EXPECT_EQ(point.value("address3").toString(), "Level G");
    EXPECT_EQ(point.value("Town").toString(), "Petaling Jaya");
    EXPECT_EQ(point.value("State").toString(), "Selangor");
    EXPECT_EQ(point.value("Phone").toString(), "+60 12 333 4444");
    EXPECT_EQ(point.value("contact_person").toString(), "Siti");
    // An unknown point is answered with no row at all, neither an error nor a blank row. The order
    // screen relies on that to show its prompt for the name and address.
    EXPECT_EQ(rowCount(QStringLiteral("tms_load_unload_point_get N'DEMO', N'NOWHERE'")), 0);

    const QStringList waiting =
        columnValues(QStringLiteral("tms_station_history_container_get N'DEMO', 'WAITING' "), "Container_No");
    EXPECT_TRUE(waiting.contains(QStringLiteral("MSKU7001234"))) << waiting.join(u' ').toStdString();
    // A set drops repeated values, so equal sizes mean that no container is listed twice.
    EXPECT_EQ(waiting.size(), std::set<QString>(waiting.begin(), waiting.end()).size());
    // The same call for another client must not bring DEMO's containers, which are recognised by
    // their common beginning.
    EXPECT_TRUE(columnValues(QStringLiteral("tms_station_history_container_get N'ACME', 'WAITING' "), "Container_No")
                    .filter(QStringLiteral("MSKU700")).isEmpty());

    // The rate the service code brings: DEMO's quoted TRN001 on a date as DATE.
    EXPECT_EQ(firstRow(QStringLiteral("acc_bill_code_rate_get N'DEMO', N'TRANSPORT', N'TRN001', {d '%1'}, 2")
                           .arg(platform::today().toString(Qt::ISODate)))
                  .value("unit_rate").toDouble(),
              180.0);
}

// Two threads add five lines each to the same order at the same time. Numbering that read the
// highest number and added one without a lock could give both the same number, and the set below
// would then hold fewer than ten.
TEST_P(TransportLinesServerTest, LinesAreNumberedOnceUnderTwoWorkstationsAndReadOneByOne)
{
    constexpr int kEach = 5;
    // Each thread appends to its own list, so the lists need no lock, and they are read only after
    // both threads have been joined.
    QStringList made[2];
    auto workstation = [&](QStringList* lines) {
        // Every thread opens its own connection, since two workstations are two sessions to the
        // server. If opening fails the list stays empty, and the count after the join reports it.
        auto connection = installation_->open();
        if (!connection)
            return;
        for (int i = 0; i < kEach; ++i) {
            platform::DbError error;
            auto rs = connection->OpenRecordset(newLine(), &error);
            // Only an accepted line gives its number to the list. A failed or refused call leaves
            // the total short of ten, which the assertion after the join catches.
            if (rs && !rs->Eof() && rs->Fields("sqlstatus").toInt() == 0)
                lines->append(rs->Text("line_no"));
        }
        connection->Close();
    };
    std::thread first(workstation, &made[0]);
    std::thread second(workstation, &made[1]);
    first.join();
    second.join();
    // This stops the test when a line is missing, because the checks after it reckon with all ten.
    ASSERT_EQ(made[0].size() + made[1].size(), 2 * kEach);
    std::set<QString> all(made[0].begin(), made[0].end());
    all.insert(made[1].begin(), made[1].end());
    EXPECT_EQ(all.size(), size_t(2 * kEach)) << "each line its own number";
    // The demo order begins with one line, so ten more make 11. The NULL line number asks for the
    // whole list; a number in its place, as in the next read, asks for one line.
    EXPECT_EQ(rowCount(QStringLiteral("tms_transport_detail_get N'DEMO', N'TO00000001', NULL, N'TRANSPORTORDER'")),
              1 + 2 * kEach);

    const QVariantMap line = firstRow(QStringLiteral("tms_transport_detail_get N'DEMO', N'TO00000001', 2"));
    EXPECT_EQ(line.value("bill_code").toString(), "TRN001");
    EXPECT_EQ(line.value("Container_No").toString(), "MSKU7001234");
    EXPECT_EQ(line.value("Vehicle_no").toString(), "PKN 5678");
    EXPECT_EQ(line.value("line_status").toString(), "WAITING");
    EXPECT_EQ(line.value("Height").toDouble(), 500.0);
    // The order's totals follow its lines: 250 + 10 × 2 × 180.
    EXPECT_EQ(firstRow(QStringLiteral("tms_transport_order_get N'DEMO', NULL, N'TO00000001'")).value("total_amount").toDouble(),
              3850.0);

    // An amendment, and the refusals.
    EXPECT_EQ(status(QStringLiteral("tms_transport_detail_update N'DEMO', N'TO00000001', N'2', N'TRANSPORT', N'TRN001', "
                                    "NULL, 7, NULL, NULL, NULL, NULL, NULL, NULL, N'ADMIN', NULL, NULL, N'TRIP', 180, 6")),
              0);
    // The amendment is read back, because a status of 0 alone would not show that the quantity
    // went from 2 to 7.
    EXPECT_EQ(firstRow(QStringLiteral("tms_transport_detail_get N'DEMO', N'TO00000001', 2")).value("Qty").toDouble(), 7.0);
    // Each call is a good newLine() with one thing changed, so that the change alone can be the
    // reason for the refusal. If a replacement no longer found its text, the call would stay
    // valid, answer 0 and fail the check.
    struct Refusal {
        const char* name;
        QString call;
    } refusals[] = {
        {"unknown line", QString(newLine()).replace(QLatin1String("N'TO00000001', NULL"), QLatin1String("N'TO00000001', N'99'"))},
        {"no billing group", QString(newLine()).replace(QLatin1String("N'TRANSPORT'"), QLatin1String("NULL"))},
        {"released order", QString(newLine()).replace(QLatin1String("TO00000001"), QLatin1String("TO00000002"))},
        {"unknown order", QString(newLine()).replace(QLatin1String("TO00000001"), QLatin1String("NOSUCH"))},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(status(r.call), -1) << r.name;
}

// The status may move forward from DATA ENTRY to WAITING to IN PROGRESS but not back, and DATA
// ENTRY cannot jump to CLOSED.
TEST_P(TransportLinesServerTest, StatusChangesFollowTheOrdersRules)
{
    auto change = [](const char* order, const char* to) {
        return QStringLiteral("tms_transport_order_status_update N'DEMO', N'%1', N'%2', N'ADMIN'")
            .arg(QLatin1String(order), QLatin1String(to));
    };
    // The steps build on one another and cannot be reordered: each starts from the status the
    // previous one left on that order. IN PROGRESS sent twice is accepted, which a second printing
    // of the same order needs. The last step names an order that does not exist, so its read gives
    // no status and the expected text is empty.
    struct Step {
        const char* order;
        const char* to;
        int status;
        const char* stored;
    } steps[] = {
        {"TO00000001", "CLOSED", -1, "DATA ENTRY"},      {"TO00000001", "WAITING", 0, "WAITING"},
        {"TO00000001", "DATA ENTRY", -1, "WAITING"},     {"TO00000001", "IN PROGRESS", 0, "IN PROGRESS"},
        {"TO00000001", "WAITING", -1, "IN PROGRESS"},    {"TO00000001", "IN PROGRESS", 0, "IN PROGRESS"},
        {"TO00000002", "IN PROGRESS", 0, "IN PROGRESS"}, {"NOSUCH", "WAITING", -1, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.order) + " to " + s.to);
        // The answer and the stored status are checked separately, so a refusal that changed the
        // order all the same would be caught.
        EXPECT_EQ(status(change(s.order, s.to)), s.status);
        EXPECT_EQ(firstRow(QStringLiteral("tms_transport_order_get N'DEMO', NULL, N'%1'").arg(QLatin1String(s.order)))
                      .value("Order_Status").toString(),
                  s.stored);
    }
    // The document's data of the printed order.
    EXPECT_EQ(firstRow(QStringLiteral("rpt_transport_order N'DEMO', N'', N'TO00000001', N'N'")).value("bill_code").toString(),
              "TRN001");
}

// A bill's master call with `number`, `client` and the user.
QString billSave(const char* number, const char* client = "DEMO", const char* consignee = "CUST01")
{
    // Only the number, client and consignee vary; the rest is fixed, including the sales order
    // SO00000001. The {d '...'} form is the ODBC date escape, so the same text can serve both
    // engines.
    return QStringLiteral("bill_lading_master_update N'%1', N'%2', N'Demo Trading Co', N'%3', N'Kedai Runcit Maju', "
                          "N'Notify', N'Truck', N'Shah Alam', N'MV Star', N'Port Klang', N'Singapore', N'Jurong', "
                          "N'Port Klang', N'3', N'Agent', N'On board', N'Klang', {d '2026-04-01'}, N'Lines', "
                          "N'SO00000001', N'ADMIN'")
        .arg(QLatin1String(number), QLatin1String(client), QLatin1String(consignee));
}

// One bill is followed through its whole life, each part starting from the state the one before it
// left, so the order of the calls matters throughout.
TEST_P(TransportLinesServerTest, ABillIsSavedLinedClosedAndReopenedByLevel)
{
    // The number is new, so this save creates the bill, which starts in DATA ENTRY.
    EXPECT_EQ(status(billSave("BL-T1")), 0);
    QVariantMap bill = firstRow(QStringLiteral("bill_lading_master_get N'BL-T1', NULL"));
    EXPECT_EQ(bill.value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(bill.value("VESSEL").toString(), "MV Star");
    EXPECT_EQ(bill.value("port_discharge").toString(), "Singapore");
    EXPECT_EQ(bill.value("date_of_issue").toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(firstRow(QStringLiteral("sales_order_info_get N'DEMO', N'SO00000001'")).value("Customer").toString(),
              "CUST01");
    // The client and consignee cases use BL-T2, a number not yet taken, so that only the fault
    // they name can refuse them. The last case takes BL-T1, which belongs to DEMO, and drops the
    // sales order from the call so that the number remains the one thing wrong.
    struct Refusal {
        const char* name;
        QString call;
    } refusals[] = {
        {"no number", billSave("")},
        {"unknown client", billSave("BL-T2", "NOSUCH")},
        {"another client's consignee", billSave("BL-T2", "DEMO", "SHOP01")},
        {"another client's number", billSave("BL-T1", "ACME", "SHOP01").replace(QLatin1String("N'SO00000001'"), QLatin1String("NULL"))},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(status(r.call), -1) << r.name;

    // Goods and charges: new lines numbered, the amount in its pay mode's column.
    EXPECT_EQ(status(QStringLiteral("bill_lading_detail_update N'BL-T1', NULL, N'MARKS', N'20 pallets', 8200, 28.5, N'ADMIN'")), 0);
    // 28.5 at 40 makes 1140. Pay mode P should put it in the prepaid column and leave collect
    // empty; the next charge, with C, does the reverse.
    EXPECT_EQ(status(QStringLiteral("bill_lading_charge_update N'BL-T1', N'DEMO', NULL, N'Ocean freight', 28.5, 40, "
                                    "N'M3', 1140, N'P', N'ADMIN'")),
              0);
    EXPECT_EQ(status(QStringLiteral("bill_lading_charge_update N'BL-T1', N'DEMO', NULL, N'THC', 1, 150, N'EA', 150, "
                                    "N'C', N'ADMIN'")),
              0);
    // A pay mode other than the two used above is refused and must store nothing: the lists below
    // have two entries each, not three.
    EXPECT_EQ(status(QStringLiteral("bill_lading_charge_update N'BL-T1', N'DEMO', NULL, N'X', 1, 1, N'EA', 1, N'Q', "
                                    "N'ADMIN'")),
              -1);
    EXPECT_EQ(columnValues(QStringLiteral("bill_lading_detail_get N'BL-T1'"), "marks"), QStringList{"MARKS"});
    // Both lists have one entry per charge in line order, so position 0 is the freight and
    // position 1 the THC. An empty text marks the column that was not used.
    EXPECT_EQ(columnValues(QStringLiteral("bill_lading_charge_get N'BL-T1', N'DEMO'"), "prepaid"), (QStringList{"1140", ""}));
    EXPECT_EQ(columnValues(QStringLiteral("bill_lading_charge_get N'BL-T1', N'DEMO'"), "collect"), (QStringList{"", "150"}));
    // Unlike an update, where NULL means a new line, a deletion has to name its line.
    EXPECT_EQ(status(QStringLiteral("bill_lading_charge_delete N'BL-T1', NULL, N'ADMIN'")), -1);
    EXPECT_EQ(status(QStringLiteral("bill_lading_charge_delete N'BL-T1', N'2', N'ADMIN'")), 0);

    // Closed, the bill keeps its header and lines.
    QVariantMap closed = firstRow(QStringLiteral("bill_lading_master_close N'BL-T1', N'ADMIN'"));
    EXPECT_EQ(closed.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(closed.value("bl_status").toString(), "CLOSED");
    // Saving, removing a line, deleting the bill and closing it a second time are all refused once
    // it is closed.
    EXPECT_EQ(status(billSave("BL-T1")), -1);
    EXPECT_EQ(status(QStringLiteral("bill_lading_detail_delete N'BL-T1', N'1', N'ADMIN'")), -1);
    EXPECT_EQ(status(QStringLiteral("bill_lading_master_delete N'BL-T1', N'ADMIN'")), -1);
    EXPECT_EQ(status(QStringLiteral("bill_lading_master_close N'BL-T1', N'ADMIN'")), -1);

    // Reopening takes level 40: a clerk (20) is refused by the server, whatever he sends.
    {
        // The clerk works on a connection of his own, opened under his own user, so the refusal
        // depends on who is connected and not on the user name written in the call.
        platform::DbError error;
        auto connection = installation_->openAs(QStringLiteral("CLERK01"));
        ASSERT_TRUE(connection);
        auto rs = connection->OpenRecordset(QStringLiteral("bill_lading_master_unclose N'BL-T1', N'CLERK01'"), &error);
        EXPECT_TRUE(!rs || error.number == 229) << error.number;
        connection->Close();
    }
    // The status is read again through the first connection, to be sure that the clerk's attempt
    // changed nothing.
    EXPECT_EQ(firstRow(QStringLiteral("bill_lading_master_get N'BL-T1', NULL")).value("Status").toString(), "CLOSED");
    QVariantMap reopened = firstRow(QStringLiteral("bill_lading_master_unclose N'BL-T1', N'ADMIN'"));
    EXPECT_EQ(reopened.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(reopened.value("bl_status").toString(), "DATA ENTRY");
    // This is the very call that was refused while the bill was closed, and it succeeds now that
    // the bill is back in DATA ENTRY.
    EXPECT_EQ(status(QStringLiteral("bill_lading_master_delete N'BL-T1', N'ADMIN'")), 0);
    // The goods line was still there, since its own deletion had been refused, so the empty list
    // shows that deleting the bill takes its lines along.
    EXPECT_EQ(rowCount(QStringLiteral("bill_lading_detail_get N'BL-T1'")), 0);
}

TEST_P(TransportLinesServerTest, ABillIsSeenOnlyByAGroupWorkingForItsClient)
{
    // The bill is first seen by the user the test starts with. Without these two checks, the zeros
    // further down could just as well mean that the bill does not exist.
    EXPECT_EQ(rowCount(QStringLiteral("bill_lading_master_get N'BL00000001', NULL")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("frmPopupHelp_grid_get N'BILLLADING', N'BL', NULL")), 1);
    // A supervisor who may open the screen, of a group that no longer works for DEMO, sees nothing of it.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPERVISOR', 'mnuBillOfLading')"));
    // Both changes are asserted, because the zeros below prove the client rule only if the menu
    // right was given and the client really taken away.
    ASSERT_TRUE(installation_->exec("DELETE FROM user_group_client WHERE user_group = 'SUPERVISOR' AND client = 'DEMO'"));
    // From here on the calls run as SUPER01. The header, the charges and the look-up list are
    // three ways to the same bill, and each has to apply the rule by itself.
    ActingAs supervisor(*this, QStringLiteral("SUPER01"));
    EXPECT_EQ(rowCount(QStringLiteral("bill_lading_master_get N'BL00000001', NULL")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("bill_lading_charge_get N'BL00000001', NULL")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("frmPopupHelp_grid_get N'BILLLADING', N'BL', NULL")), 0);
}

// TEST_P only describes the tests; they run once this line has instantiated them for the engines.
TORVEKA_ON_BOTH_ENGINES(TransportLinesServerTest);

} // namespace
