// The shipment advice procedures on the demo installation: the list by type and status,
// the one-shipment read other screens share, the save that creates or amends and what it
// refuses, the containers, the deletion and the closing.

#include "framework/DatabaseAccess.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using Answer = testsupport::CallAnswer;

// A save of DEMO with the given type, number, status, customer and figures (literals).
QString save(const QString& type, const QString& shipment, const QString& customer = QStringLiteral("NULL"),
             const QString& volume = QStringLiteral("12.5"), const QString& client = QStringLiteral("N'DEMO'"))
{
    // The literals come complete with N'...' quotes, so a test can pass NULL for a value.
    // Multi-argument arg() fills the places by argument order: customer goes to %4 and volume to
    // %5. The text sends N'ARRIVED' as the status and NULL as the house waybill, and the tests
    // look at what becomes of both.
    return QStringLiteral("tms_shipment_master_update %1, N'WH01', %2, %3, N'ARRIVED', N'BK-1', N'K1-1', N'AWB-9',"
                          " NULL, N'BL-9', N'REF-9', N'MAERSK', N'MV Test', N'V1', N'SHANGHAI', N'PORT KLANG',"
                          " {d'2026-03-20'}, {d'2026-03-05'}, N'08:00', N'SUP01', NULL, %4, NULL, N'Remark',"
                          " N'ADMIN', %5, 900")
        .arg(client, type, shipment, customer, volume);
}

class ShipmentServerTest : public testsupport::ServerTest {};

TEST_P(ShipmentServerTest, ListsByTypeAndStatusAndReadsOneShipment)
{
    struct Case {
        const char* type;
        const char* status;
        QStringList numbers;
    };
    // Lists are compared in row order, so the order of the numbers is checked too. IMP0002 shows
    // up under N'ALL' and under NULL but not under N'WAITING'; a NULL type lists shipments across
    // types.
    const Case cases[] = {
        {"N'IMPORT'", "N'WAITING'", {"IMP0001"}},
        {"N'IMPORT'", "N'ALL'", {"IMP0001", "IMP0002"}},
        {"N'IMPORT'", "NULL", {"IMP0001", "IMP0002"}},
        {"NULL", "N'WAITING'", {"EXP0001", "IMP0001", "SH-TO-0001"}},
        {"N'EXPORT'", "N'CLOSED'", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.type) + " " + k.status);
        // The number is the list's third column.
        EXPECT_EQ(Answer(QStringLiteral("tms_shipment_master_get N'DEMO', %1, NULL, %2").arg(k.type, k.status)).column(2),
                  k.numbers);
    }
    // With this filter IMP0001 is the one row answered, as the first case shows, so the count of 2
    // belongs to it.
    Answer list("tms_shipment_master_get N'DEMO', N'IMPORT', NULL, N'WAITING'");
    EXPECT_EQ(list["containers"], "2");

    Answer one("tms_shipment_master_get N'DEMO', N'IMPORT', N'IMP0001'");
    // ASSERT ends the test here, so the field checks below do not run on an empty answer.
    ASSERT_TRUE(one.any());
    EXPECT_EQ(one["Warehouse"], "WH01");
    EXPECT_EQ(one["Status"], "WAITING");
    EXPECT_EQ(one["vessel_flight"], "MV Straits Star");
    EXPECT_EQ(one["shipping_line"], "MAERSK");
    EXPECT_EQ(one["Supplier"], "SUP01");
    // The column must arrive as a date; the same day sent as text would fail here.
    EXPECT_TRUE(one.rs->Fields(QStringLiteral("eta")).typeId() == QMetaType::QDate);
    // The number alone does not find a shipment: IMP0001 exists, yet asking for it under another
    // client or another type answers no row.
    EXPECT_FALSE(Answer("tms_shipment_master_get N'ACME', N'IMPORT', N'IMP0001'").any());
    EXPECT_FALSE(Answer("tms_shipment_master_get N'DEMO', N'EXPORT', N'IMP0001'").any());
}

TEST_P(ShipmentServerTest, SaveCreatesWaitingThenAmendsKeepingTheStatus)
{
    // SI0000001 is not among the import shipments listed in the first test, so this save takes the
    // creating path.
    EXPECT_EQ(Answer(save("N'IMPORT'", "N'SI0000001'")).status(), 0);
    Answer created("tms_shipment_master_get N'DEMO', N'IMPORT', N'SI0000001'");
    EXPECT_EQ(created["Status"], "WAITING"); // the status sent is not taken
    EXPECT_EQ(created["vessel_flight"], "MV Test");
    EXPECT_EQ(created["shipment_vol"], "12.5");
    // The NULL sent for this field reads back as empty text.
    EXPECT_EQ(created["hawb_no"], "");

    // The same number now takes the amending path. The volume 0 has to replace 12.5, so zero
    // counts as a value and not as missing, and N'ARRIVED' is sent again without moving the status
    // from WAITING.
    EXPECT_EQ(Answer(save("N'IMPORT'", "N'SI0000001'", "N'CUST01'", "0")).status(), 0);
    Answer amended("tms_shipment_master_get N'DEMO', N'IMPORT', N'SI0000001'");
    EXPECT_EQ(amended["Customer"], "CUST01");
    EXPECT_EQ(amended["shipment_vol"], "0");
    EXPECT_EQ(amended["Status"], "WAITING");
}

TEST_P(ShipmentServerTest, SaveRefusesWhatItCannotKeep)
{
    struct Case {
        QString call;
        const char* message;
    };
    // Each row spoils one thing and expects the exact text of its refusal. Volume -1 is refused
    // where 0 was accepted in the test before. IMP0001 and EXP0002 are asked for under the wrong
    // type, while IMP0002 has the right type but is closed.
    const Case cases[] = {
        {save("N'IMPORT'", "N'X1'", "NULL", "12.5", "N'NOSUCH'"), "Invalid Client Code."},
        {save("N'FCL'", "N'X1'"), "Invalid Shipment Type."},
        {save("N'IMPORT'", "NULL"), "Please specify shipment."},
        {save("N'IMPORT'", "N'X1'", "N'NOSUCH'"), "Invalid Customer Code"},
        {save("N'IMPORT'", "N'X1'", "NULL", "-1"), "The gross volume and weight must not be negative."},
        {save("N'EXPORT'", "N'IMP0001'"), "Shipment IMP0001 is not a EXPORT shipment of client DEMO."},
        {save("N'IMPORT'", "N'EXP0002'", "NULL", "1", "N'DEMO'"), "Shipment EXP0002 is not a IMPORT shipment of client DEMO."},
        {save("N'IMPORT'", "N'IMP0002'"), "Shipment IMP0002 is closed: it can no longer be changed."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        Answer refused(k.call);
        EXPECT_EQ(refused.status(), -1);
        EXPECT_EQ(refused["sqlmsg"], QString::fromLatin1(k.message));
    }
    // X1 was sent in several refused saves. Reading with a NULL type would find it under whichever
    // type it had been stored, so no row means that the refused saves for DEMO left nothing
    // behind.
    EXPECT_FALSE(Answer("tms_shipment_master_get N'DEMO', NULL, N'X1'").any());
}

TEST_P(ShipmentServerTest, ContainersAreAddedAmendedListedAndRemoved)
{
    // The places are container number, type and seal, passed as literals so that NULL can be sent
    // for a missing one.
    const QString add = QStringLiteral("tms_station_history_update N'DEMO', N'WH01', N'IMPORT', N'IMP0001', %1, %2,"
                                       " N'BK-77', %3, N'ADMIN'");
    // The container number decides between adding and amending: the first call answers "added",
    // the second with the same number answers "saved" and replaces both type and seal.
    EXPECT_EQ(Answer(add.arg("N'ABCU1000001'", "N'20GP'", "N'S1'"))["sqlmsg"], "Container ABCU1000001 added.");
    EXPECT_EQ(Answer(add.arg("N'ABCU1000001'", "N'40HC'", "NULL"))["sqlmsg"], "Container ABCU1000001 saved.");
    // A type outside the known ones and a missing number are both refused, and the list below
    // shows that ABCU1000002 was not stored.
    EXPECT_EQ(Answer(add.arg("N'ABCU1000002'", "N'BOX'", "NULL")).status(), -1);
    EXPECT_EQ(Answer(add.arg("NULL", "N'20GP'", "NULL")).status(), -1);

    // Number, type and seal first.
    Answer list("tms_shipment_container_get N'DEMO', N'IMPORT', N'IMP0001'");
    ASSERT_TRUE(list.any());
    // Nothing follows the last bar because the second save sent NULL as the seal and so cleared
    // S1.
    EXPECT_EQ(list.rs->Fields(0).toString() + "|" + list.rs->Fields(1).toString() + "|" + list.rs->Fields(2).toString(),
              "ABCU1000001|40HC|");
    // The container added last comes first, so the rows follow the container number and not the
    // order of entry.
    EXPECT_EQ(list.column(0), (QStringList{"ABCU1000001", "MSKU1234565", "TGHU7654320"}));

    const QString remove = QStringLiteral("tms_station_history_delete N'DEMO', N'IMPORT', N'IMP0001', %1, N'ADMIN'");
    EXPECT_EQ(Answer(remove.arg("N'ABCU1000001'")).status(), 0);
    // The second removal finds nothing to remove and must say so instead of reporting success.
    EXPECT_EQ(Answer(remove.arg("N'ABCU1000001'")).status(), -1);
    // A closed shipment's containers stay as they are.
    EXPECT_EQ(Answer("tms_station_history_delete N'DEMO', N'IMPORT', N'IMP0002', N'CSQU3054383', N'ADMIN'").status(), -1);
}

TEST_P(ShipmentServerTest, CloseThenNeitherChangeNorDelete)
{
    // Another client cannot close the shipment. The close that follows succeeds, which shows that
    // this attempt left it open.
    EXPECT_EQ(Answer("tms_shipment_master_close N'ACME', N'IMP0001', N'ADMIN'").status(), -1);
    Answer closed("tms_shipment_master_close N'DEMO', N'IMP0001', N'ADMIN'");
    EXPECT_EQ(closed.status(), 0);
    EXPECT_EQ(closed["sqlmsg"], "Shipment IMP0001 closed.");
    EXPECT_EQ(closed["sqlmsg2"], "2 container(s).");
    EXPECT_EQ(Answer("tms_shipment_master_get N'DEMO', N'IMPORT', N'IMP0001'")["Status"], "CLOSED");
    // Closing is final: a second close and a deletion are both refused, and the read at the end
    // shows the record still in place.
    EXPECT_EQ(Answer("tms_shipment_master_close N'DEMO', N'IMP0001', N'ADMIN'").status(), -1);
    EXPECT_EQ(Answer("tms_shipment_master_delete N'DEMO', N'IMPORT', N'IMP0001', N'ADMIN'").status(), -1);
    EXPECT_TRUE(Answer("tms_shipment_master_get N'DEMO', N'IMPORT', N'IMP0001'").any());
}

TEST_P(ShipmentServerTest, DeleteTakesTheContainersAlong)
{
    // The type has to match for a deletion. The next call still finds the shipment, so this
    // refusal removed nothing.
    EXPECT_EQ(Answer("tms_shipment_master_delete N'DEMO', N'EXPORT', N'IMP0001', N'ADMIN'").status(), -1);
    Answer deleted("tms_shipment_master_delete N'DEMO', N'IMPORT', N'IMP0001', N'ADMIN'");
    EXPECT_EQ(deleted.status(), 0);
    EXPECT_EQ(deleted["sqlmsg"], "Shipment IMP0001 deleted.");
    EXPECT_FALSE(Answer("tms_shipment_master_get N'DEMO', N'IMPORT', N'IMP0001'").any());
    // The containers are asked for separately, because the header's absence alone would not show
    // what became of the two listed under IMP0001.
    EXPECT_FALSE(Answer("tms_shipment_container_get N'DEMO', N'IMPORT', N'IMP0001'").any());
}

// Tests written with TEST_P run only for the parameters that an instantiation supplies, so the
// suite has to be named here.
TORVEKA_ON_BOTH_ENGINES(ShipmentServerTest);

} // namespace
