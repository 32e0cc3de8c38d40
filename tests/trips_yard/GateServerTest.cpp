// The yard gate's and the visitor registry's procedures on the demo installation: the
// gate lists by status, one entry, the arrival that parks a container and makes its
// advice ARRIVED, the departure that frees the station, what the gate refuses, two gates
// racing for one station; the visits of a day, one visit, and the save that amends the
// visitor's open visit.

#include "platform/Clock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

using Answer = testsupport::CallAnswer;

// A gate save of DEMO's IMP0001 container with the station, times and status given.
QString gateSave(const QString& container, const QString& station, const QString& arrival, const QString& departure,
                 const QString& status)
{
    // The arguments go into the text as they are, so the caller writes the quotes: N'PK03' for a
    // value, a bare NULL for none. Client, type and shipment are fixed, so a save for another
    // shipment has to be written out in full.
    return QStringLiteral("tms_container_status_update N'DEMO', N'IMPORT', N'IMP0001', %1, N'40HC', NULL, N'WH01', %2,"
                          " %3, %4, N'HAULCO', N'WXY 9', NULL, NULL, NULL, %5, N'Seal intact', N'ADMIN'")
        .arg(container, station, arrival, departure, status);
}

// Carries its own quotes for gateSave(), so it cannot be compared with what a list returns; the
// checks spell the bare number instead.
const QString kMsku = QStringLiteral("N'MSKU1234565'");
const QString kArrived = QStringLiteral("N'02 Mar 2026 10:00'");

// Each test counts on the demo data as it stands at the start, such as MSKU1234565 still PENDING
// and PK03 free, and must not build on what another test saved.
class GateServerTest : public testsupport::ServerTest {
protected:
    // Container numbers in the order the server lists them. The checks compare whole lists, so the
    // order counts too.
    QStringList listed(const char* filter)
    {
        return Answer(QStringLiteral("tms_station_history_get N'WH01', N'%1', N'IMPORT'").arg(QLatin1String(filter)))
            .column(0);
    }

    QString stationOccupant(const char* station)
    {
        // Walks the stations until the name matches and returns column 6, the container standing
        // there. An empty string means the station is free, while "?" means it was not listed at
        // all, so a missing station cannot pass for a free one.
        Answer stations("tms_station_available_get N'WH01'");
        for (; stations.any(); stations.rs->MoveNext())
            if (stations.rs->Fields(0).toString() == QLatin1String(station))
                return stations.rs->Fields(6).toString();
        return QStringLiteral("?");
    }
};

TEST_P(GateServerTest, ListsByGateStatusAndReadsOneEntry)
{
    EXPECT_EQ(listed("PENDING"), (QStringList{"MSKU1234565", "TGHU7654320", "EGHU9104410"}));
    EXPECT_EQ(listed("IN YARD"), QStringList{"ACMU1000011"});
    EXPECT_EQ(listed("COMPLETED"), (QStringList{"CSQU3054383", "ACMU1000022"}));
    // Three pending, one in the yard and two completed make six.
    EXPECT_EQ(listed("ALL").size(), 6);
    EXPECT_TRUE(Answer("tms_station_history_get N'WH01', N'ALL', N'EXPORT'").column(0).contains("OOLU8811223"));

    Answer list("tms_station_history_get N'WH01', N'IN YARD', N'IMPORT'");
    // The entry number is the last column of the list. It is taken from there rather than written
    // down, and goes into the next call without quotes.
    const QString entryNo = list.rs->Fields(list.rs->FieldCount() - 1).toString();
    Answer one(QStringLiteral("tms_station_history_get N'WH01', NULL, N'IMPORT', N'ACMU1000011', %1").arg(entryNo));
    EXPECT_EQ(one["Client"], "ACME");
    EXPECT_EQ(one["station"], "PK01");
    EXPECT_EQ(one["Carrier"], "HAULCO");
    EXPECT_EQ(one["Status"], "WAITING");
    // The right container with an unknown entry number finds nothing, so the number has to match
    // as well.
    EXPECT_FALSE(Answer("tms_station_history_get N'WH01', NULL, N'IMPORT', N'ACMU1000011', 999999").any());

    // The gate's free stations and the yard's availability.
    const QStringList free = Answer("tms_station_master_get N'WH01', N'IMPORT', N'FREE'").column(0);
    // Occupancy is read in two ways that must agree: PK01 is absent from the free stations and has
    // an occupant in the availability list, and PK02 is the reverse.
    EXPECT_FALSE(free.contains("PK01"));
    EXPECT_TRUE(free.contains("PK02"));
    EXPECT_EQ(stationOccupant("PK01"), "ACMU1000011");
    EXPECT_EQ(stationOccupant("PK02"), "");
}

TEST_P(GateServerTest, ArrivalParksThenDepartureFreesTheStation)
{
    // One save has to change four things together: the gate list, the status of the shipment's
    // advice, the station's occupant and its allocated flag. The checks below take them in turn.
    Answer arrived(gateSave(kMsku, "N'PK03'", kArrived, "NULL", "N'WAITING'"));
    EXPECT_EQ(arrived.status(), 0) << arrived["sqlmsg"].toStdString();
    EXPECT_EQ(listed("IN YARD"), (QStringList{"MSKU1234565", "ACMU1000011"}));
    EXPECT_EQ(Answer("tms_shipment_master_get N'DEMO', N'IMPORT', N'IMP0001'")["Status"], "ARRIVED");
    EXPECT_EQ(stationOccupant("PK03"), "MSKU1234565");
    Answer station("tms_station_master_get2 N'STATION', N'WH01', N'PK03'");
    EXPECT_EQ(station["allocated"], "Y");
    EXPECT_EQ(station["shipment_no"], "IMP0001");
    // An allocated station cannot be deleted from the set-up.
    EXPECT_NE(Answer("tms_station_master_delete N'WH01', N'PK03', N'ADMIN'").status(), 0);

    // Moved to another station: the first one is freed.
    EXPECT_EQ(Answer(gateSave(kMsku, "N'PK04'", kArrived, "NULL", "N'WAITING'")).status(), 0);
    // The container is still WAITING, so the same save parks it elsewhere. Without the release of
    // PK03 it would hold two stations at once.
    EXPECT_EQ(stationOccupant("PK03"), "");
    EXPECT_EQ(stationOccupant("PK04"), "MSKU1234565");

    // The arrival is sent again with the departure, 15:30 against 10:00 on the same day, and the
    // station is named although the container is leaving it.
    EXPECT_EQ(Answer(gateSave(kMsku, "N'PK04'", kArrived, "N'02 Mar 2026 15:30'", "N'COMPLETED'")).status(), 0);
    EXPECT_EQ(stationOccupant("PK04"), "");
    EXPECT_EQ(Answer("tms_station_master_get2 N'STATION', N'WH01', N'PK04'")["allocated"], "N");
    EXPECT_TRUE(listed("COMPLETED").contains("MSKU1234565"));
    EXPECT_TRUE(Answer("tms_station_master_get N'WH01', N'IMPORT', N'FREE'").column(0).contains("PK04"));
}

TEST_P(GateServerTest, RefusesWhatTheGateCannotDo)
{
    struct Case {
        QString call;
        const char* message;
    };
    // Each call is meant to break one rule. A departure on 1 March at 09:00 comes before the
    // arrival on 2 March at 10:00, and 31 February is well formed but no real date. The last call
    // is spelled out because gateSave() only writes for IMP0001.
    const Case cases[] = {
        {gateSave(kMsku, "N'PK01'", kArrived, "NULL", "N'WAITING'"), "Station PK01 is taken by container ACMU1000011."},
        {gateSave(kMsku, "N'PK03'", kArrived, "N'01 Mar 2026 09:00'", "N'COMPLETED'"),
         "The departure is before the arrival."},
        {gateSave(kMsku, "N'PK03'", "NULL", "NULL", "N'WAITING'"), "Please stamp the arrival (A) first."},
        {gateSave(kMsku, "N'PK03'", "N'31 Feb 2026 10:00'", "NULL", "N'WAITING'"),
         "The arrival or departure is not a date and time."},
        {gateSave(kMsku, "N'NOPE'", kArrived, "NULL", "N'WAITING'"), "Station NOPE does not exist in warehouse WH01."},
        {gateSave(kMsku, "N'PK03'", kArrived, "NULL", "N'PARKED'"), "The gate status must be PENDING, WAITING or COMPLETED."},
        {gateSave("N'NOSUCH1'", "N'PK03'", kArrived, "NULL", "N'WAITING'"), "Shipment IMP0001 has no container NOSUCH1."},
        {QStringLiteral("tms_container_status_update N'DEMO', N'IMPORT', N'IMP0002', N'CSQU3054383', N'20GP', NULL,"
                        " N'WH01', N'PK03', N'02 Mar 2026 10:00', NULL, NULL, NULL, NULL, NULL, NULL, N'WAITING', NULL,"
                        " N'ADMIN'"),
         "Shipment IMP0002 is closed: it can no longer be changed."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        Answer refused(k.call);
        EXPECT_EQ(refused.status(), -1);
        EXPECT_EQ(refused["sqlmsg"], QString::fromLatin1(k.message));
    }
    // After all the refusals the pending list and PK03 are as they were, so a refused save leaves
    // nothing half done.
    EXPECT_EQ(listed("PENDING"), (QStringList{"MSKU1234565", "TGHU7654320", "EGHU9104410"}));
    EXPECT_EQ(stationOccupant("PK03"), "");
    // A departed container does not come back.
    EXPECT_EQ(Answer(gateSave(kMsku, "N'PK03'", kArrived, "N'02 Mar 2026 12:00'", "N'COMPLETED'")).status(), 0);
    EXPECT_EQ(Answer(gateSave(kMsku, "N'PK03'", kArrived, "NULL", "N'WAITING'"))["sqlmsg"],
              "Container MSKU1234565 is COMPLETED: it cannot go back to WAITING.");
}

TEST_P(GateServerTest, OfTwoGatesParkingOnOneStationOneWins)
{
    int parked = 0;
    std::mutex mutex;
    // Each thread opens a connection of its own, so the two saves meet in the database and not on
    // a shared connection. A missing or empty answer, or a status other than 0, does not count as
    // parked.
    auto gate = [&](const QString& container) {
        auto connection = installation_->open();
        if (!connection)
            return;
        platform::DbError error;
        auto rs = connection->OpenRecordset(gateSave(container, "N'PK05'", kArrived, "NULL", "N'WAITING'"), &error);
        if (rs && !rs->Eof() && rs->Fields("sqlstatus").toInt() == 0) {
            // Both threads may add to the count, so it is changed only under the lock.
            std::lock_guard lock(mutex);
            ++parked;
        }
        connection->Close();
    };
    std::thread first(gate, kMsku);
    std::thread second(gate, QStringLiteral("N'TGHU7654320'"));
    // Both threads must have ended before the count is read below without the lock.
    first.join();
    second.join();
    EXPECT_EQ(parked, 1);
    // ACMU1000011 was in the yard already, so two means that exactly one of the racing containers
    // came in.
    EXPECT_EQ(listed("IN YARD").size(), 2);
    const QString occupant = stationOccupant("PK05");
    // Which one wins depends on timing, so either is accepted.
    EXPECT_TRUE(occupant == "MSKU1234565" || occupant == "TGHU7654320") << occupant.toStdString();
}

// ---- visits ---------------------------------------------------------------------------------

QString visitSave(const QString& visitor, const QString& arrival, const QString& departure,
                  const QString& remark = QStringLiteral("NULL"))
{
    // As in gateSave(), the caller supplies quotes or NULL; dates go in as {d'yyyy-mm-dd'}. The
    // visitor's name, company and visit code stay the same, so saves differ only in ID, dates and
    // remark.
    return QStringLiteral("visitor_registry_update N'ADMIN', %1, N'Lim Ah Kow', N'Male', N'DHL', N'DHL Express',"
                          " NULL, NULL, N'MY', NULL, NULL, NULL, NULL, NULL, NULL, N'VP-09', %2, %3, N'Stores', N'AUDIT',"
                          " %4")
        .arg(visitor, arrival, departure, remark);
}

TEST_P(GateServerTest, VisitsAreListedByDayAndOptionAndAmendedWhileOpen)
{
    // The day comes from the program's clock and is used both for saving and for listing, so the
    // new visits fall on the day that is asked for.
    const QString today = platform::today().toString(Qt::ISODate);
    auto history = [&](const char* option) {
        // Column 1 holds the visitor ID.
        return Answer(QStringLiteral("visitor_registry_get N'VISITORREGISTRY', NULL, NULL, NULL, {d'%1'}, N'%2'")
                          .arg(today, QLatin1String(option)))
            .column(1);
    };
    EXPECT_EQ(history("PENDING"), QStringList{"S1234567A"});
    EXPECT_EQ(history("CLOSED"), QStringList{"880101-10-5566"});
    EXPECT_EQ(history("ALL").size(), 2);

    // With an arrival and no departure the visit is open, so it is listed as PENDING.
    EXPECT_EQ(Answer(visitSave("N'V100'", QStringLiteral("{d'%1'}").arg(today), "NULL")).status(), 0);
    EXPECT_EQ(history("PENDING"), (QStringList{"S1234567A", "V100"}));
    // The open visit is amended, not doubled: it now departs.
    EXPECT_EQ(Answer(visitSave("N'V100'", QStringLiteral("{d'%1'}").arg(today), QStringLiteral("{d'%1'}").arg(today),
                               "N'Left by the gate'"))
                  .status(),
              0);
    // V100 has moved from one list to the other. Leaving on the day of arrival is accepted, since
    // only an earlier departure is refused.
    EXPECT_EQ(history("PENDING"), QStringList{"S1234567A"});
    EXPECT_EQ(history("CLOSED"), (QStringList{"880101-10-5566", "V100"}));
    // One visit by visitor ID, then by its row id.
    Answer one("visitor_registry_get N'VISITORREGISTRY', NULL, N'V100', NULL, NULL");
    EXPECT_EQ(one["Remark"], "Left by the gate");
    EXPECT_EQ(one["company_name"], "DHL Express");
    // The row id comes from the answer just read, and the visitor ID is left NULL, so the row id
    // alone has to find the visit.
    Answer byRow(QStringLiteral("visitor_registry_get N'VISITORREGISTRY', %1, NULL, NULL, {d'%2'}").arg(one["row_id"], today));
    EXPECT_EQ(byRow["visitor_id"], "V100");
    // A new save after the departure is a new visit.
    EXPECT_EQ(Answer(visitSave("N'V100'", QStringLiteral("{d'%1'}").arg(today), "NULL"))["sqlmsg"],
              "Visit of V100 registered.");
    // The two visits of the demo data, V100's closed visit and its new open one.
    EXPECT_EQ(history("ALL").size(), 4);

    struct Case {
        QString call;
        const char* message;
    };
    // The first call lacks the dates as well, yet the message is about the ID. In the second, the
    // departure on 4 March is one day before the arrival on the 5th.
    const Case refusals[] = {
        {visitSave("NULL", "NULL", "NULL"), "Please specify the visitor ID."},
        {visitSave("N'V200'", "{d'2026-03-05'}", "{d'2026-03-04'}"), "The departure is before the arrival."},
    };
    for (const Case& k : refusals) {
        SCOPED_TRACE(k.message);
        EXPECT_EQ(Answer(k.call)["sqlmsg"], QString::fromLatin1(k.message));
    }
}

// A TEST_P body runs only for the parameters an instantiation supplies, so the tests above depend
// on this line to run at all.
TORVEKA_ON_BOTH_ENGINES(GateServerTest);

} // namespace
