// The monitor's procedures on the demo installation: the nine counts and the two lists
// for every client and for one, the documents behind each count, the load summaries
// offered for printing until a delivery order of theirs is printed, the deliveries of a
// load summary, and the order alert e-mail of a client.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using Answer = testsupport::CallAnswer;

class RealTimeServerTest : public testsupport::ServerTest {
protected:
    QStringList counts(const QString& warehouse, const QString& client)
    {
        Answer a(QStringLiteral("realtime_order_check %1, %2").arg(warehouse, client));
        QStringList values;
        for (const char* column : {"receipt_asn", "receipt_receiving", "receipt_putaway", "so_waiting", "so_picking",
                                   "so_picked", "do_waiting", "do_despatching", "do_despatched"})
            values << a[column];
        return values;
    }
};

TEST_P(RealTimeServerTest, CountsByStatusForEveryClientOrOne)
{
    // The item enquiry's jacket adds an advance notice and an order waiting, one picking
    // and one picked; ACME adds its outlet's released order, its dealer's two despatched
    // delivery orders and the dealer's third order, picked and waiting on its delivery order.
    EXPECT_EQ(counts("N'WH01'", "N'ALL'"), (QStringList{"3", "1", "1", "5", "3", "10", "6", "1", "4"}));
    EXPECT_EQ(counts("NULL", "N'ALL'"), counts("N'WH01'", "N'all'"));
    EXPECT_EQ(counts("N'WH01'", "N'ACME'"), (QStringList{"0", "1", "0", "2", "1", "1", "1", "0", "3"}));
    EXPECT_EQ(counts("N'WH02'", "N'ALL'"), QStringList(9, "0"));
}

TEST_P(RealTimeServerTest, NewOrdersThenDueOrders)
{
    // New: entered within the day and still in entry status, oldest first; then due.
    Answer all("realtime_order_get N'WH01', N'ALL'");
    const QStringList types = all.column("ORDER_TYPE");
    Answer numbers("realtime_order_get N'WH01', N'ALL'");
    EXPECT_EQ(numbers.column("Order_No"),
              (QStringList{"SO00000101", "RC00000101", "SO00000102", "RC00000950", "SO00000103"}));
    EXPECT_EQ(types, (QStringList{"S", "R", "S", "R", "D"}));
    EXPECT_EQ(Answer("realtime_order_get N'WH01', N'ACME'").column("Order_No"), QStringList{"SO00000102"});

    // Three days on: nothing entered is new any more, and the orders due within three days
    // are due.
    platform::setTestNow(platform::now().addSecs(3 * 24 * 3600 + 60));
    EXPECT_EQ(Answer("realtime_order_get N'WH01', N'ALL'").column("ORDER_TYPE"), (QStringList{"D", "D", "D", "D"}));
    platform::setTestNow(std::nullopt);
}

TEST_P(RealTimeServerTest, TheDocumentsBehindEachCount)
{
    struct Case {
        int index;
        QStringList rows;
    };
    const Case cases[] = {
        {0, {"RC00000950", "RC00000101", "RC00000102"}},
        {1, {"RC00000103"}},
        {5, {"SO00000107", "SO00000108", "SO00000201", "SO00000202", "SO00000251", "SO00000252", "SO00000413",
             "SO00000531", "SO00000532", "SO00000952"}},
        {7, {"DO00000104"}},
        {8, {"DO00000411", "DO00000412", "DO00000105", "DO00000106"}},
        {9, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Answer(QStringLiteral("realtime_order_query_get N'ALL', N'WH01', %1").arg(c.index)).column("Order_No"),
                  c.rows);
    }
    // The client comes first here; the type tells the kind of document.
    Answer acme("realtime_order_query_get N'ACME', N'WH01', 8");
    EXPECT_EQ(acme["ORDER_TYPE"], "D");
    EXPECT_EQ(acme["Client"], "ACME");
    EXPECT_EQ(acme["Order_No"], "DO00000411");
    EXPECT_FALSE(Answer("realtime_order_query_get N'ALL', N'WH01', N'five'").any());
}

TEST_P(RealTimeServerTest, LoadSummaryOfferedUntilItsDeliveryOrdersArePrinted)
{
    EXPECT_EQ(Answer("realtime_picked_so_select N'ALL', N'WH01', N'ADMIN'").column("load_summary"),
              QStringList{"LS00000001"});
    EXPECT_EQ(Answer("realtime_picked_so_select N'DEMO', NULL, N'ADMIN'")["load_summary"], "LS00000001");
    EXPECT_FALSE(Answer("realtime_picked_so_select N'ACME', N'WH01', N'ADMIN'").any());
    // Asking changes nothing: a refresh that prints nothing loses nothing.
    EXPECT_EQ(Answer("realtime_picked_so_select N'ALL', N'WH01', N'ADMIN'")["load_summary"], "LS00000001");

    EXPECT_EQ(Answer("delivery_load_summary_get N'WH01', N'LS00000001'").rows(),
              (QStringList{"DEMO CUST01 DO00000101 SO00000107 ", "DEMO CUST03 DO00000102 SO00000108 ",
                           "DEMO CUST03 DO00000103 SO00000108 "}));
    EXPECT_FALSE(Answer("delivery_load_summary_get N'WH02', N'LS00000001'").any());
    EXPECT_FALSE(Answer("delivery_load_summary_get N'WH01', NULL").any());

    // A preview or an export of the document is no print: the load is still offered.
    for (const char* output : {"PREVIEW", "EXPORT"})
        EXPECT_EQ(Answer(QStringLiteral("rpt_delivery_order N'DEMO', N'DO00000102', N'%1'").arg(QLatin1String(output)))
                      ["print_count"],
                  "0")
            << output;
    EXPECT_EQ(Answer("realtime_picked_so_select N'ALL', N'WH01', N'ADMIN'")["load_summary"], "LS00000001");
    // The delivery-order document counts its prints; a printed load is not offered again.
    Answer document("rpt_delivery_order N'DEMO', N'DO00000102', N'PRINT'");
    EXPECT_EQ(document["customer_name"], "Northern Distributors");
    EXPECT_EQ(document["print_count"], "1");
    EXPECT_EQ(Answer("rpt_delivery_order N'DEMO', N'DO00000102'")["print_count"], "2");
    EXPECT_FALSE(Answer("realtime_picked_so_select N'ALL', N'WH01', N'ADMIN'").any());
    // Committed: another workstation sees the count.
    auto other = installation_->open();
    ASSERT_TRUE(other);
    auto rs = other->OpenRecordset(QStringLiteral("rpt_delivery_order N'DEMO', N'DO00000102'"), nullptr);
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Text(QStringLiteral("print_count")), "3");
}

TEST_P(RealTimeServerTest, OrderAlertReportsTheOrdersEnteredSinceTheLastOne)
{
    EXPECT_EQ(Answer("order_alert_email_address_get").column("Client"), QStringList{"ACME"});

    Answer first("realtime_order_emailalert N'ACME'");
    EXPECT_EQ(first["sqlstatus"], "0");
    EXPECT_TRUE(first["sqlmsg"].startsWith("Incoming orders of Acme Consumer Goods (ACME)")) << first["sqlmsg"].toStdString();
    EXPECT_TRUE(first["sqlmsg2"].startsWith("Sales order SO00000102  SHOP01  WH01  entered "))
        << first["sqlmsg2"].toStdString();
    EXPECT_FALSE(first["sqlmsg2"].contains("SO00000105")); // entered two days ago
    // Asking moves nothing: an alert whose mail failed is reported again.
    EXPECT_EQ(Answer("realtime_order_emailalert N'ACME'")["sqlmsg2"], first["sqlmsg2"]);
    // The mail reported sent: the mark moves to what the alert covered, and the next alert
    // has nothing until another order comes.
    const QString covered = first["alert_upto"];
    ASSERT_FALSE(covered.isEmpty());
    EXPECT_EQ(Answer("realtime_order_emailalert N'ACME', N'SENT', N'" + covered + "'")["sqlstatus"], "0");
    EXPECT_EQ(Answer("realtime_order_emailalert N'ACME'")["sqlmsg2"], "");
    ASSERT_TRUE(installation_->exec("INSERT INTO sales_order (client, sales_order, warehouse, status, customer,"
                                    " created_at) VALUES ('ACME', 'SO-NEW-1', 'WH01', 'DATA ENTRY', 'SHOP02', ?1)",
                                    {platform::now().addSecs(1)}));
    platform::setTestNow(platform::now().addSecs(5));
    Answer later("realtime_order_emailalert N'ACME'");
    EXPECT_TRUE(later["sqlmsg2"].startsWith("Sales order SO-NEW-1  SHOP02")) << later["sqlmsg2"].toStdString();
    EXPECT_FALSE(later["sqlmsg2"].contains("SO00000102"));
    // An older alert confirmed late does not move the mark back.
    EXPECT_EQ(Answer("realtime_order_emailalert N'ACME', N'SENT', N'" + later["alert_upto"] + "'")["sqlstatus"], "0");
    EXPECT_EQ(Answer("realtime_order_emailalert N'ACME', N'SENT', N'" + covered + "'")["sqlstatus"], "0");
    EXPECT_EQ(Answer("realtime_order_emailalert N'ACME'")["sqlmsg2"], "");
    EXPECT_EQ(Answer("realtime_order_emailalert N'ACME', N'SENT', N'yesterday'")["sqlstatus"], "-1");
    platform::setTestNow(std::nullopt);

    EXPECT_EQ(Answer("realtime_order_emailalert N'NOSUCH'")["sqlstatus"], "-1");
}

TORVEKA_ON_BOTH_ENGINES(RealTimeServerTest);

} // namespace
