// The transport order procedures on the demo installation: the read and the open-order
// list, the order save (create, number, amend, refuse), the transport-details save, the
// deletion of a line or an order, and the look-ups of orders and trucks.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include "server/Storage.h"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

// One row's columns by name, or the rows' first column, of a call.
struct Answer {
    // May be null, which the helpers below test for. A test that goes through rs directly must
    // know that a recordset came back.
    std::unique_ptr<platform::Recordset> rs;
    // The call runs as soon as an Answer is built, so the order of the declarations in a test is
    // the order in which the server sees the calls.
    explicit Answer(const QString& text) : rs(ExecuteSQL(text)) {}
    // True while the cursor stands on a row. After firstColumn() has run to the end it is false,
    // even if there were rows.
    bool any() const { return rs && !rs->Eof(); }
    // Reads the current row. Without a recordset the result is an empty string, so an expected ""
    // does not by itself prove that a row came back.
    QString operator[](const char* column) const { return rs ? rs->Text(QString::fromLatin1(column)) : QString(); }
    // -999 is neither the 0 nor the -1 the tests expect, so a missing recordset cannot pass for a
    // success or a refusal.
    int status() const { return rs ? StatusRow::read(*rs).sqlstatus : -999; }
    // Moves the cursor to the end, hence not const. It gives its list once; a second call on the
    // same Answer returns an empty one.
    QStringList firstColumn()
    {
        QStringList out;
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Fields(0).toString();
        return out;
    }
};

// An order save of DEMO with a pickup and a delivery point; `order` and `date` as
// literals (NULL, N'...', {d'...'}).
QString orderSave(const QString& order, const QString& type = QStringLiteral("N'DELIVERY'"),
                  const QString& date = QStringLiteral("NULL"), const QString& client = QStringLiteral("N'DEMO'"))
{
    // The client is the last parameter but fills %1, since the procedure takes it first.
    // orderSave("N'TO-NEW'") thus begins N'DEMO', N'TO-NEW', N'DELIVERY', NULL, N'WAITING'. The
    // values go in unquoted, so callers pass complete SQL literals.
    return QStringLiteral("tms_transport_order_update2 %1, %2, %3, %4, N'WAITING', "
                          "N'WH01', N'Main Warehouse', N'1 Harbour Road', NULL, NULL, N'Klang', N'Selangor', N'MY', "
                          "N'42000', N'+60 3 1111', N'Ali', "
                          "N'MISCELLANEOUS', N'Pasar Borong', N'Jalan 2', NULL, NULL, N'Selayang', NULL, N'MY', "
                          "N'68100', NULL, N'Siti', N'ADMIN'")
        .arg(client, order, type, date);
}

// Gives the suite a name of its own; the macro at the end of the file runs its tests on each
// engine.
class TransportServerTest : public testsupport::ServerTest {};

TEST_P(TransportServerTest, ReadsAnOrderAndListsTheClientsOpenOrders)
{
    EXPECT_EQ(Answer("tms_transport_order_get N'DEMO', 'OPEN'").firstColumn(),
              (QStringList{"TO00000001", "TO00000002"}));
    EXPECT_EQ(Answer("tms_transport_order_get N'ACME', 'OPEN'").firstColumn(), QStringList{"TO00000413"})
        << "ACME's order out for delivery, none of DEMO's";

    Answer order("tms_transport_order_get N'DEMO', NULL, N'TO00000001'");
    // Stops here if the order is not found, because the checks below read its row.
    ASSERT_TRUE(order.any());
    EXPECT_EQ(order["Order_Status"], "DATA ENTRY");
    EXPECT_EQ(order["ORDER_TYPE"], "DELIVERY");
    EXPECT_EQ(order["dest_name"], "Kedai Runcit Maju");
    EXPECT_EQ(order["Vehicle_no"], "WXY 1234");
    EXPECT_EQ(order["total_amount"], "250");
    EXPECT_EQ(order["gst_amount"], "15");
    // The type is checked and not just the text: SQLite has no date type of its own, yet the
    // column must arrive as a date on both engines.
    EXPECT_TRUE(order.rs->Fields(QStringLiteral("etd_date")).typeId() == QMetaType::QDate);

    // The status filter applies even when an order number is given. TO00000002 is WAITING, so it
    // is found under OPEN and WAITING but not under DATA ENTRY. OPEN covers several statuses, as
    // TO00000001 is listed under it while in DATA ENTRY.
    EXPECT_TRUE(Answer("tms_transport_order_get N'DEMO', N'OPEN', N'TO00000002'").any());
    EXPECT_TRUE(Answer("tms_transport_order_get N'DEMO', N'WAITING', N'TO00000002'").any());
    EXPECT_FALSE(Answer("tms_transport_order_get N'DEMO', N'DATA ENTRY', N'TO00000002'").any());
    // An order is found only under its own client, even when the number is right.
    EXPECT_FALSE(Answer("tms_transport_order_get N'ACME', NULL, N'TO00000001'").any());
}

TEST_P(TransportServerTest, OrderSaveCreatesNumbersAmendsAndRefuses)
{
    // A new order starts in DATA ENTRY, whatever status was sent, dated today.
    Answer created(orderSave("N'TO-NEW'"));
    EXPECT_EQ(created.status(), 0);
    EXPECT_EQ(created["Order_No"], "TO-NEW");
    Answer stored("tms_transport_order_get N'DEMO', NULL, N'TO-NEW'");
    EXPECT_EQ(stored["Order_Status"], "DATA ENTRY");
    EXPECT_EQ(stored.rs->Fields(QStringLiteral("order_date")).toDate(), platform::today());
    EXPECT_EQ(stored["src_town"], "Klang");
    EXPECT_EQ(stored["dest_contact"], "Siti");
    // An order without lines totals 0, not blank.
    EXPECT_EQ(stored["total_amount"], "0");

    // Without a number the series gives one.
    Answer numbered(orderSave("NULL"));
    EXPECT_EQ(numbered.status(), 0);
    const QString number = numbered["Order_No"];
    EXPECT_FALSE(number.isEmpty());
    EXPECT_TRUE(Answer("tms_transport_order_get N'DEMO', NULL, N'" + number + "'").any());
    // A further save without a number must get a different one, so the series has to move on with
    // each order it numbers.
    EXPECT_NE(Answer(orderSave("NULL"))["Order_No"], number);

    // An amendment keeps the status and takes the new date and points.
    Answer amended(orderSave("N'TO-NEW'", "N'COLLECTION'", "{d'2026-07-01'}"));
    EXPECT_EQ(amended.status(), 0);
    Answer again("tms_transport_order_get N'DEMO', NULL, N'TO-NEW'");
    EXPECT_EQ(again["ORDER_TYPE"], "COLLECTION");
    EXPECT_EQ(again.rs->Fields(QStringLiteral("order_date")).toDate(), QDate(2026, 7, 1));

    struct Refusal {
        const char* name;
        QString call;
    };
    // Each case spoils one thing in a save that would otherwise go through. The new ones share the
    // number TO-X, so one read afterwards shows whether a refused order was stored for DEMO.
    // URGENT is a type that sales orders know but transport orders must refuse.
    const Refusal refusals[] = {
        {"released order under DEMO's default mask", orderSave("N'TO00000002'")},
        {"unknown client", orderSave("N'TO-X'", "N'DELIVERY'", "NULL", "N'NOBODY'")},
        {"blank client", orderSave("N'TO-X'", "N'DELIVERY'", "NULL", "NULL")},
        {"blank order type", orderSave("N'TO-X'", "NULL")},
        {"order type of sales orders", orderSave("N'TO-X'", "N'URGENT'")},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Answer refused(r.call);
        EXPECT_EQ(refused.status(), -1);
        EXPECT_FALSE(refused["sqlmsg"].isEmpty());
    }
    EXPECT_FALSE(Answer("tms_transport_order_get N'DEMO', NULL, N'TO-X'").any());
    // The refused amendment left the released order as it was.
    EXPECT_EQ(Answer("tms_transport_order_get N'DEMO', NULL, N'TO00000002'")["dest_name"], "Pasar Borong Selayang");
}

// Two workstations save the same typed number at once. On PostgreSQL both read first: the
// one that comes second is told the order exists, in words, instead of failing on the key.
// On SQLite the file lock makes the second wait for the first and then amend its order.
TEST_P(TransportServerTest, TheSecondOfTwoSavesOfOneTypedNumberNeverFailsOnTheKey)
{
    // The first workstation's save: its row written, its transaction not yet committed.
    std::unique_ptr<server::Db> first = installation_->storage();
    first->begin(server::Access::Write);
    // CLERK01 differs from the ADMIN that orderSave() sends, which lets the last check tell whose
    // order was kept.
    first->exec("INSERT INTO tms_transport_order (client, order_no, order_type, order_status, created_by)"
                " VALUES ('DEMO', 'TO-RACE', 'DELIVERY', 'DATA ENTRY', 'CLERK01')");
    // The commit needs its own thread because the second save holds up this one until the first
    // transaction ends. The 300 ms give that save time to start and meet the open transaction. The
    // lambda holds first by reference, so the thread must be joined while first still exists.
    std::thread commitLater([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        first->commit();
    });
    Answer second(orderSave("N'TO-RACE'"));
    commitLater.join();
    if (installation_->engine() == server::Engine::Postgres) {
        EXPECT_EQ(second.status(), -1);
        EXPECT_EQ(second["sqlmsg"], "Transport order TO-RACE already exists.");
    } else {
        EXPECT_EQ(second.status(), 0) << second["sqlmsg"].toStdString();
        EXPECT_EQ(second["sqlmsg"], "Transport order TO-RACE saved.");
    }
    // This holds on both engines. On SQLite the second save succeeds as an amendment, and even
    // then the creator must not change to ADMIN.
    EXPECT_EQ(installation_->scalar("SELECT created_by FROM tms_transport_order WHERE order_no = 'TO-RACE'").toString(),
              "CLERK01")
        << "the first one's order stays the first one's";
}

TEST_P(TransportServerTest, TransportDetailsAreSavedWithBlankDatesAsNone)
{
    // The departure date is NULL and the arrival date is given, while of the two times the first
    // is given and the second is NULL. Mixing them up would show in the checks below.
    Answer saved("tms_transport_order_instruction_update N'DEMO', N'TO00000001', N'PO-1', N'SEA', N'PKN 5678', "
                 "N'GLS', N'MV Star', N'V9', N'BL-9', N'USD', N'23412345678', N'HAWB-9', NULL, {d'2026-08-02'}, "
                 "N'08:00', NULL, N'Fragile', N'LR-9', N'UR-9', N'EXPRESS', N'URGENT', N'Y'");
    EXPECT_EQ(saved.status(), 0);
    Answer order("tms_transport_order_get N'DEMO', NULL, N'TO00000001'");
    EXPECT_EQ(order["ship_mode"], "SEA");
    EXPECT_EQ(order["Carrier"], "GLS");
    EXPECT_EQ(order["AWB"], "23412345678");
    // Asks the field itself whether it is null, since as text a null date and an empty string
    // would look the same.
    EXPECT_TRUE(order.rs->Fields(QStringLiteral("etd_date")).isNull());
    EXPECT_EQ(order.rs->Fields(QStringLiteral("eta_date")).toDate(), QDate(2026, 8, 2));
    EXPECT_EQ(order["eta_time"], "");
    EXPECT_EQ(order["delivery_priority"], "URGENT");
    EXPECT_EQ(order["labor_flag"], "Y");
    EXPECT_EQ(order["src_name"], "Main Warehouse"); // the points are the order save's

    // The arguments after the third are left out here. The first call is refused for an unknown
    // order, the second because TO00000002 is no longer in DATA ENTRY.
    EXPECT_EQ(Answer("tms_transport_order_instruction_update N'DEMO', N'NOSUCH', NULL").status(), -1);
    EXPECT_EQ(Answer("tms_transport_order_instruction_update N'DEMO', N'TO00000002', N'PO-1'").status(), -1);
}

TEST_P(TransportServerTest, DeletesALineOrAnOrderOnlyInDataEntry)
{
    struct Case {
        const char* name;
        const char* call;
        int status;
    };
    const Case cases[] = {
        {"line of a released order", "tms_transport_order_delete N'DEMO', N'TO00000002', N'ADMIN', N'1'", -1},
        {"released order", "tms_transport_order_delete N'DEMO', N'TO00000002', N'ADMIN'", -1},
        {"unknown order", "tms_transport_order_delete N'DEMO', N'NOSUCH', N'ADMIN'", -1},
        {"unknown line", "tms_transport_order_delete N'DEMO', N'TO00000001', N'ADMIN', N'9'", -1},
        {"line that is no number", "tms_transport_order_delete N'DEMO', N'TO00000001', N'ADMIN', N'A'", -1},
        {"line", "tms_transport_order_delete N'DEMO', N'TO00000001', N'ADMIN', N'1'", 0},
        {"order", "tms_transport_order_delete N'DEMO', N'TO00000001', N'ADMIN'", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Answer(QString::fromLatin1(k.call)).status(), k.status);
    }
    EXPECT_EQ(Answer("tms_transport_order_get N'DEMO', 'OPEN'").firstColumn(), QStringList{"TO00000002"});
    EXPECT_EQ(Answer("tms_transport_order_get N'DEMO', NULL, N'TO00000002'")["total_amount"], "500");
}

TEST_P(TransportServerTest, LooksUpTheClientsOrdersAndTrucks)
{
    // Returns the list by value, so the Answer it was read from can go at once.
    auto lookup = [](const QString& values) {
        return Answer(QStringLiteral("frmPopupHelp_grid_get ") + values).firstColumn();
    };
    // The third value is matched against the start of the number: TO finds both orders and the
    // full number one. NULL sets no such limit, and the fourth value filters by status.
    EXPECT_EQ(lookup("N'TRANSPORT', N'DEMO', N'TO', N'OPEN'"), (QStringList{"TO00000001", "TO00000002"}));
    EXPECT_EQ(lookup("N'TRANSPORT', N'DEMO', N'TO00000002', N'OPEN'"), QStringList{"TO00000002"});
    EXPECT_EQ(lookup("N'TRANSPORT', N'DEMO', NULL, N'WAITING'"), QStringList{"TO00000002"});
    EXPECT_EQ(lookup("N'TRANSPORT', N'ACME', NULL, N'OPEN'"), QStringList{"TO00000413"});
    // The lists are compared in sequence, so the rows must come sorted: PKN 5678 before WXY 1234.
    EXPECT_EQ(lookup("N'EQUIPMENT', N'TRUCK', NULL"), (QStringList{"PKN 5678", "WXY 1234"}));
    EXPECT_EQ(lookup("N'EQUIPMENT', N'TRUCK', N'WX'"), QStringList{"WXY 1234"});
    // Trucks and vessels come from the same look-up, and the second value must keep them apart.
    EXPECT_EQ(lookup("N'EQUIPMENT', N'VESSEL', NULL"), (QStringList{"MV-LANGKAWI", "MV-PUTERI", "MV-SENTOSA"}));
}

// Tests written with TEST_P need an instantiation to run; this one supplies the engines as their
// parameter.
TORVEKA_ON_BOTH_ENGINES(TransportServerTest);

} // namespace
