// The trips' and passengers' procedures on the demo installation: a chartered trip saved
// by the charter screen's eighteen arguments and a movement trip by the eleven of the
// movement screens, close and re-open, cancellation, the lines by type with the goods
// numbered and the ambiguous delete refused, the vessel's passenger maximum; passengers
// numbered per client, listed by initial, read by number with the client's name.

#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using Answer = testsupport::CallAnswer;

// The charter screen's save with the trip number, vessel, ports and client given.
QString charterSave(const QString& trip, const QString& vessel = "N'MV-SENTOSA'", const QString& from = "N'PKL'",
                    const QString& to = "N'LGK'", const QString& client = "N'DEMO'")
{
    // The parameters come in another order than the places they fill: the call wants both ports
    // before the vessel, so vessel is %4 although it is the second parameter. Values are complete
    // literals, which lets a test send NULL for the trip to create one, or for the vessel or
    // client to provoke a refusal.
    return QStringLiteral("trip_master_update N'ADMIN', %1, {d'2026-03-02'}, N'08:00', %2, %3, %4, 7, N'Crew',"
                          " N'CHARTERED', N'CAPT-LIM', %5, N'Ms Tan', N'+60 3 1', NULL, NULL, N'RETURN', N'TRIP'")
        .arg(trip, from, to, vessel, client);
}

QString paxLine(const QString& trip, const QString& passenger)
{
    // Unlike the trip save, this adds the quotes itself, so both values are passed bare. The
    // description after the passenger number is NULL, which leaves the line's text to the server.
    return QStringLiteral("trip_detail_charter_update N'ADMIN', N'%1', N'PAX', N'%2', NULL, NULL, NULL, NULL, NULL,"
                          " NULL, NULL, NULL")
        .arg(trip, passenger);
}

QString goodsLine(const QString& trip, const QString& line, const QString& description)
{
    // The trip is passed bare, but line and description are literals: a NULL line asks the server
    // for a number, a NULL description is refused.
    return QStringLiteral("trip_detail_charter_update N'ADMIN', N'%1', N'GOODS', %2, %3, NULL, N'2', N'1 x 1 m',"
                          " N'50', NULL, NULL, N'CAN-1'")
        .arg(trip, line, description);
}

QString passengerSave(const QString& number, const QString& name)
{
    // Both values are literals. A NULL number creates a passenger, and a given one amends that
    // passenger.
    return QStringLiteral("passenger_master_update N'DEMO', %1, N'ACTIVE', %2, NULL, NULL, N'MY', N'P1', {d'1990-01-01'},"
                          " NULL, N'ENGINEER', N'RIG-2', {d'2026-09-01'}, NULL, N'ADMIN'")
        .arg(number, name);
}

class TripServerTest : public testsupport::ServerTest {
protected:
    // Saves a chartered trip with the default values and returns its number. The check is an
    // EXPECT because the ASSERT macros return without a value and so cannot stand in a function
    // that returns a QString.
    QString newCharter()
    {
        Answer saved(charterSave("NULL"));
        EXPECT_EQ(saved.status(), 0) << saved["sqlmsg"].toStdString();
        return saved["trip_no"];
    }
};

TEST_P(TripServerTest, BothShapesOfTheTripSaveAndTheStatusWords)
{
    const QString trip = newCharter();
    // The exact number counts on the demo's four trips being the only ones there before the save.
    EXPECT_EQ(trip, "TR000005") << "the demo's trips are TR000001 (chartered), TR000002 (scheduled) and an embarkation and a disembarkation";
    Answer read(QStringLiteral("trip_master_get N'%1'").arg(trip));
    EXPECT_EQ(read["Status"], "OPEN");
    EXPECT_EQ(read["Client"], "DEMO");
    EXPECT_EQ(read["VESSEL"], "MV-SENTOSA");
    EXPECT_EQ(read["Destination"], "LGK");
    EXPECT_EQ(read["bill_unit"], "TRIP");
    EXPECT_EQ(read["complete_date"], "");

    // The movement screens' eleven arguments: a trip of their own type, no client.
    Answer moved("trip_master_update N'ADMIN', NULL, {d'2026-03-03'}, N'09:00', N'PKL', N'SGP', N'MV-LANGKAWI', NULL,"
                 " NULL, N'EMBARK', N'CAPT-RAHMAN'");
    EXPECT_EQ(moved.status(), 0) << moved["sqlmsg"].toStdString();
    const QString movement = moved["trip_no"];
    EXPECT_EQ(Answer(QStringLiteral("trip_master_get N'%1'").arg(movement))["Client"], "");
    // The trip type filters this list, so the movement trip stands alone under its type. Under
    // N'CHARTERED' on the next line the new trip comes before the demo's TR000001.
    EXPECT_EQ(Answer(QStringLiteral("frmPopupHelp_grid_get N'PSGR_TRIP', NULL, N'EMBARK'")).column(0), QStringList{movement});
    EXPECT_EQ(Answer("frmPopupHelp_grid_get N'PSGR_TRIP', NULL, N'CHARTERED'").column(0), (QStringList{trip, "TR000001"}));

    // Close, the second close refused, re-open, cancel; a cancelled trip stays so.
    const QString t = QStringLiteral("N'%1'").arg(trip);
    // Without a third argument the procedure closes the trip. While it is closed, the save, a
    // second close and the cancellation are all refused, as the next three checks show.
    EXPECT_EQ(Answer(QStringLiteral("trip_status_update %1, N'ADMIN'").arg(t))["Status"], "CLOSED");
    EXPECT_EQ(Answer(charterSave(t))["sqlmsg"], QStringLiteral("Trip %1 is closed.").arg(trip));
    EXPECT_EQ(Answer(QStringLiteral("trip_status_update %1, N'ADMIN'").arg(t)).status(), -1);
    EXPECT_EQ(Answer(QStringLiteral("trip_master_cancel N'ADMIN', %1").arg(t)).status(), -1);
    // Re-opening needs the word REOPEN as third argument, and the trip then carries that word as
    // its status, not OPEN. The save and the cancellation refused a moment ago now go through.
    EXPECT_EQ(Answer(QStringLiteral("trip_status_update %1, N'ADMIN', N'REOPEN'").arg(t))["Status"], "REOPEN");
    EXPECT_EQ(Answer(charterSave(t)).status(), 0);
    EXPECT_EQ(Answer(QStringLiteral("trip_master_cancel N'ADMIN', %1").arg(t))["Status"], "CANCELLED");
    EXPECT_EQ(Answer(QStringLiteral("trip_master_get %1").arg(t))["Status"], "CANCELLED");
    // Cancellation cannot be undone by the way that undoes a close.
    EXPECT_EQ(Answer(QStringLiteral("trip_status_update %1, N'ADMIN', N'REOPEN'").arg(t)).status(), -1);

    struct Case {
        QString call;
        const char* message;
    };
    // The save's default values are valid, so a row changes just what it wants refused. The last
    // two rows give a trip number: one that does not exist, and one that exists but belongs to a
    // movement trip.
    const Case refusals[] = {
        {charterSave("NULL", "NULL"), "Please specify the vessel."},
        {charterSave("NULL", "N'GEN-001'"), "GEN-001 is not a vessel of the asset register."},
        {charterSave("NULL", "N'MV-SENTOSA'", "N'PKL'", "N'PKL'"), "Port From and Port To cannot be the same"},
        {charterSave("NULL", "N'MV-SENTOSA'", "N'PKL'", "N'LGK'", "NULL"), "Please specify the client."},
        {charterSave("N'TR999999'"), "Trip TR999999 not found."},
        {charterSave(QStringLiteral("N'%1'").arg(movement)), "Trip %1 is a EMBARK trip."},
    };
    for (const Case& k : refusals) {
        SCOPED_TRACE(k.message);
        const QString message = QString::fromLatin1(k.message);
        // Some of the messages have a place for the trip number and some have none. arg() is
        // called only where there is a place to fill, as Qt logs a warning when it finds none.
        EXPECT_EQ(Answer(k.call)["sqlmsg"], message.contains(u'%') ? message.arg(movement) : message);
    }
}

TEST_P(TripServerTest, LinesByTypeGoodsNumberedAndTheAmbiguousDeleteRefused)
{
    const QString trip = newCharter();
    // The lines saved here are counted further down: one passenger and two goods lines, as the
    // unknown passenger and the goods without a description leave none.
    EXPECT_EQ(Answer(paxLine(trip, "DEMO0002")).status(), 0);
    EXPECT_EQ(Answer(paxLine(trip, "NOBODY"))["sqlmsg"], "Passenger NOBODY not found.");
    EXPECT_EQ(Answer(goodsLine(trip, "NULL", "N'Generator'")).status(), 0);
    EXPECT_EQ(Answer(goodsLine(trip, "NULL", "N'Pump'")).status(), 0);
    EXPECT_EQ(Answer(goodsLine(trip, "NULL", "NULL"))["sqlmsg"], "Please specify the description.");

    Answer pax(QStringLiteral("trip_detail_get N'%1', NULL, N'PAX'").arg(trip));
    EXPECT_EQ(pax["passenger_no"], "DEMO0002");
    EXPECT_EQ(pax["item_description"], "Siti Hajar") << "the passenger's name when none is given";
    Answer goods(QStringLiteral("trip_detail_get N'%1', NULL, N'GOODS'").arg(trip));
    EXPECT_EQ(goods["Qty"], "2");
    EXPECT_EQ(goods["weight"], "50");
    // The field passenger_no carries the line number of goods as well. Lines saved without a
    // number got 1 and 2, so the numbering is the goods' own and the passenger line does not count
    // in it.
    EXPECT_EQ(Answer(QStringLiteral("trip_detail_get N'%1', NULL, N'GOODS'").arg(trip)).column("passenger_no"),
              (QStringList{"1", "2"}));
    // A line type the trip has no lines of answers no rows, and does not fall back to the whole
    // trip.
    EXPECT_FALSE(Answer(QStringLiteral("trip_detail_get N'%1', NULL, N'HEADER'").arg(trip)).any());

    // A goods line numbered as the passenger line: the delete would name both.
    ExecuteSQL(QStringLiteral("trip_detail_charter_update N'ADMIN', N'%1', N'GOODS', N'DEMO0002', N'Crate', NULL, NULL,"
                              " NULL, NULL, NULL, NULL, NULL")
                   .arg(trip));
    // The delete names a line by its number without a type, so DEMO0002 now fits both the
    // passenger line and the crate.
    Answer ambiguous(QStringLiteral("trip_detail_delete N'ADMIN', N'%1', N'DEMO0002'").arg(trip));
    EXPECT_EQ(ambiguous.status(), -1);
    EXPECT_EQ(ambiguous["sqlmsg"], QStringLiteral("Line DEMO0002 names more than one line of trip %1.").arg(trip));
    // Four lines are the passenger, goods 1 and 2, and the crate numbered DEMO0002. Without a type
    // argument the read returns them together.
    EXPECT_EQ(Answer(QStringLiteral("trip_detail_get N'%1'").arg(trip)).column(0).size(), 4) << "nothing deleted";
    // Number 1 fits a single line, so this delete goes through, and repeating it reports that the
    // line is gone.
    EXPECT_EQ(Answer(QStringLiteral("trip_detail_delete N'ADMIN', N'%1', N'1'").arg(trip)).status(), 0);
    EXPECT_EQ(Answer(QStringLiteral("trip_detail_delete N'ADMIN', N'%1', N'1'").arg(trip))["sqlmsg"],
              QStringLiteral("Line 1 not found on trip %1.").arg(trip));

    // A closed trip takes no line.
    ExecuteSQL(QStringLiteral("trip_status_update N'%1', N'ADMIN'").arg(trip));
    EXPECT_EQ(Answer(goodsLine(trip, "NULL", "N'Late'"))["sqlmsg"], QStringLiteral("Trip %1 is closed.").arg(trip));
}

TEST_P(TripServerTest, TheVesselsPassengerMaximumHoldsNewPassengerLines)
{
    const QString trip = newCharter();
    // The maximum is written straight into the vessel's asset record, and the test stops if that
    // fails, since the refusal below depends on it.
    ASSERT_TRUE(installation_->exec("UPDATE asset SET load_unit = 1 WHERE asset_id = 'MV-SENTOSA'"));
    EXPECT_EQ(Answer(paxLine(trip, "DEMO0001")).status(), 0);
    // One passenger is aboard and the maximum is 1, so a second would make 2 and is refused. The
    // next save repeats DEMO0001, which adds no one, and must pass although the vessel is full.
    EXPECT_EQ(Answer(paxLine(trip, "DEMO0002"))["sqlmsg"], "The vessel carries at most 1 passengers.");
    EXPECT_EQ(Answer(paxLine(trip, "DEMO0001")).status(), 0) << "the passenger aboard is amended";
}

TEST_P(TripServerTest, PassengersNumberedPerClientListedByInitialAndReadByNumber)
{
    Answer added(passengerSave("NULL", "N'Bakar Ismail'"));
    EXPECT_EQ(added.status(), 0) << added["sqlmsg"].toStdString();
    // The number is the client code and four digits. The full list below shows three passengers
    // besides those added here, so the next ones are 0004, 0005 and 0006.
    EXPECT_EQ(added["passenger_no"], "DEMO0004");
    // This name begins with a digit and the next with a small letter, for the index checks below.
    EXPECT_EQ(Answer(passengerSave("NULL", "N'9 Lives Crew'"))["passenger_no"], "DEMO0005");
    EXPECT_EQ(Answer(passengerSave("NULL", "N'siti kecil'"))["passenger_no"], "DEMO0006");

    // Returns the names, the list's second column, for one index value.
    auto listed = [](const char* index) {
        return Answer(QStringLiteral("passenger_master_get N'DEMO', NULL, N'%1'").arg(QLatin1String(index))).column(1);
    };
    // The name beginning with a digit sorts ahead of the letters, and both engines must give the
    // same order.
    EXPECT_EQ(listed("All"), (QStringList{"9 Lives Crew", "Ahmad Faizal", "Bakar Ismail", "Kumar Rajan", "Siti Hajar",
                                          "siti kecil"}));
    // The index ignores case: S finds the name written with a small s as well.
    EXPECT_EQ(listed("S"), (QStringList{"Siti Hajar", "siti kecil"}));
    EXPECT_EQ(listed("9"), QStringList{"9 Lives Crew"});
    EXPECT_TRUE(listed("Z").isEmpty());

    Answer one("passenger_master_get N'DEMO', N'DEMO0004', NULL");
    EXPECT_EQ(one["passenger_name"], "Bakar Ismail");
    EXPECT_EQ(one["job_title"], "ENGINEER");
    // This read takes no client and ignores the case of the number: demo0001 is asked for, and the
    // number comes back as stored.
    Answer data("passenger_data_get N'demo0001'");
    EXPECT_EQ(data["passenger_no"], "DEMO0001");
    EXPECT_EQ(data["Client"], "DEMO");
    EXPECT_FALSE(data["client_name"].isEmpty());

    // Amended by number; a number of no passenger of the client refused; delete.
    EXPECT_EQ(Answer(passengerSave("N'DEMO0004'", "N'Bakar bin Ismail'")).status(), 0);
    EXPECT_EQ(Answer("passenger_master_get N'DEMO', N'DEMO0004', NULL")["passenger_name"], "Bakar bin Ismail");
    // A given number has to exist already. An unknown one is refused and does not create a
    // passenger; creating needs NULL.
    EXPECT_EQ(Answer(passengerSave("N'X0001'", "N'Who'")).status(), -1);
    // A passenger who stands on a trip cannot be deleted. DEMO0004 was put on none in this test,
    // so the next deletion passes.
    EXPECT_EQ(Answer("passenger_master_delete N'DEMO', N'DEMO0001', N'ADMIN'")["sqlmsg"],
              "Passenger DEMO0001 is on trip TR000001.");
    EXPECT_EQ(Answer("passenger_master_delete N'DEMO', N'DEMO0004', N'ADMIN'").status(), 0);
    EXPECT_FALSE(Answer("passenger_data_get N'DEMO0004'").any());
    // The name is required when a passenger is created.
    EXPECT_EQ(Answer(passengerSave("NULL", "NULL"))["sqlmsg"], "Please specify the passenger name.");
}

TEST_P(TripServerTest, PassengerScansHoldTheLaunchsCapacityAndTheNextVoyage)
{
    const QString move = QStringLiteral("PASSENGER EMBARKATION");
    // The eleven-argument form, with the movement type taken from move so that the scans below
    // name exactly the same type.
    Answer saved(QStringLiteral("trip_master_update N'ADMIN', NULL, {d'2026-03-02'}, N'08:00', N'PKL', N'LGK',"
                                " N'MV-PUTERI', 1, N'Crew', N'%1', N'CAPT-LIM'").arg(move));
    ASSERT_EQ(saved.status(), 0) << saved["sqlmsg"].toStdString();
    const QString trip = saved["trip_no"];
    // The trip above was saved as voyage 1 of this vessel, so the next one offered is 2.
    EXPECT_EQ(Answer("trip_vessel_voyage_next N'MV-PUTERI'")["voyage"], "2");
    // Scans one passenger on or off the trip. The procedure wants the movement before the action
    // and the passenger, another order than the lambda's own parameters.
    auto scan = [&](const char* action, const QString& passenger, const QString& movement) {
        return Answer(QStringLiteral("trip_detail_update N'ADMIN', N'%1', N'%2', N'%3', N'%4', NULL")
                          .arg(trip, movement, QLatin1String(action), passenger));
    };
    // Made inactive for the fourth case below, and active again before the capacity is tried.
    ASSERT_TRUE(installation_->exec("UPDATE passenger SET status = 'INACTIVE' WHERE passenger_no = 'DEMO0003'"));
    struct Case {
        const char* action;
        const char* passenger;
        const char* movement;
        int status;
        const char* message;
    };
    // The rows run in order and build on one another: the second is refused because the first put
    // DEMO0001 aboard. DEMO0002 fails twice, under the wrong movement and when taken off without
    // being aboard, and is then put on by the last row. Two passengers are aboard at the end.
    const Case cases[] = {
        {"ADD", "DEMO0001", "PASSENGER EMBARKATION", 0, "Passenger DEMO0001 put on trip %1."},
        {"ADD", "DEMO0001", "PASSENGER EMBARKATION", -1, "Passenger DEMO0001 is on trip %1 already."},
        {"ADD", "NOBODY", "PASSENGER EMBARKATION", -1, "Passenger NOBODY not found."},
        {"ADD", "DEMO0003", "PASSENGER EMBARKATION", -1, "Passenger DEMO0003 is not active."},
        {"ADD", "DEMO0002", "PASSENGER DISEMBARKATION", -1, "Trip %1 is a PASSENGER EMBARKATION trip."},
        {"DEL", "DEMO0002", "PASSENGER EMBARKATION", -1, "Passenger DEMO0002 is not on trip %1."},
        {"ADD", "DEMO0002", "PASSENGER EMBARKATION", 0, "Passenger DEMO0002 put on trip %1."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.action) + " " + k.passenger);
        Answer a = scan(k.action, QString::fromLatin1(k.passenger), QString::fromLatin1(k.movement));
        EXPECT_EQ(a.status(), k.status);
        EXPECT_EQ(a["sqlmsg"], QString::fromLatin1(k.message).arg(trip));
    }
    // Capacity 2: the third is refused; one off, then there is room again.
    ASSERT_TRUE(installation_->exec("UPDATE asset SET load_unit = 2 WHERE asset_id = 'MV-PUTERI'"));
    // An inactive passenger would be refused for that reason, and the capacity would not be
    // tested.
    ASSERT_TRUE(installation_->exec("UPDATE passenger SET status = 'ACTIVE' WHERE passenger_no = 'DEMO0003'"));
    // DEMO0001 and DEMO0002 are aboard and the capacity is 2, so DEMO0003 would be the third.
    // Taking DEMO0001 off leaves one aboard, and the same scan then passes.
    EXPECT_EQ(scan("ADD", "DEMO0003", move)["sqlmsg"], "PAX capacity reached");
    EXPECT_EQ(scan("DEL", "DEMO0001", move).status(), 0);
    EXPECT_EQ(scan("ADD", "DEMO0003", move).status(), 0);
    const QString listed = QStringLiteral("trip_detail_get N'%1'").arg(trip);
    // The three columns are compared in the same row order, so RIG-2 belongs to DEMO0002 and
    // PLATFORM-A to DEMO0003.
    EXPECT_EQ(Answer(listed).column("passenger_no"), (QStringList{"DEMO0002", "DEMO0003"}));
    EXPECT_EQ(Answer(listed).column("Client"), (QStringList{"DEMO", "DEMO"}));
    EXPECT_EQ(Answer(listed).column("place_of_work"), (QStringList{"RIG-2", "PLATFORM-A"}));
    EXPECT_EQ(Answer(QStringLiteral("trip_status_update N'%1', N'ADMIN'").arg(trip)).status(), 0);
    // Closing the trip also stops passengers from being taken off, not just from being added.
    EXPECT_EQ(scan("DEL", "DEMO0002", move)["sqlmsg"], QStringLiteral("Trip %1 is closed.").arg(trip));
}

// The vessel loading screen's save: eighteen arguments, no client, "SCHEDULED" twice.
QString scheduledSave(const QString& trip, const QString& completed = "NULL")
{
    // The client, twelfth argument, is NULL. The completion date is the fifteenth and is passed as
    // a literal, so the default is a real NULL and not a text.
    return QStringLiteral("trip_master_update N'ADMIN', %1, {d'2026-03-02'}, N'14:00', N'PKL', N'LGK', N'MV-SENTOSA', 14,"
                          " N'Cargo', N'SCHEDULED', N'CAPT-RAHMAN', NULL, NULL, NULL, %2, NULL, N'SCHEDULED', NULL")
        .arg(trip, completed);
}

QString palletScan(const QString& trip, const QString& pallet, const QString& direction)
{
    // Values are passed bare and quoted here, so an empty pallet reaches the server as an empty
    // text and not as NULL.
    return QStringLiteral("trip_detail_scheduled_update N'ADMIN', N'%1', N'%2', N'%3'").arg(trip, pallet, direction);
}

TEST_P(TripServerTest, PalletsAreLoadedUnloadedAndDespatchedByTheProcess)
{
    Answer saved(scheduledSave("NULL"));
    ASSERT_EQ(saved.status(), 0) << saved["sqlmsg"].toStdString();
    const QString trip = saved["trip_no"];
    Answer header(QStringLiteral("trip_master_get N'%1'").arg(trip));
    EXPECT_EQ(header["Client"], "") << "a scheduled trip belongs to no client";
    EXPECT_EQ(header["trip_type2"], "SCHEDULED");
    EXPECT_EQ(header["complete_date"], "");
    // The trip starts on 2 March, so a completion on 1 March is refused. The list on the next line
    // shows that this save created no trip.
    EXPECT_EQ(Answer(scheduledSave("NULL", "{d'2026-03-01'}"))["sqlmsg"], "The completion date is before the start date.");
    EXPECT_EQ(Answer("frmPopupHelp_grid_get N'PSGR_TRIP', NULL, N'SCHEDULED'").column(0), (QStringList{trip, "TR000002"}))
        << "the demo's scheduled trip";

    // The T-shirts' measures: 0.2 kg and 1 litre each (P000000130 holds 35 + 50).
    ASSERT_TRUE(installation_->exec("UPDATE product SET weight = 0.2, volume = 0.001 WHERE client = 'DEMO' AND item = 'TSHIRT-01'"));
    // The demo's open scheduled trip TR000002 carries P000000140.
    ASSERT_EQ(Answer(palletScan("TR000002", "P000000140", ">")).status(), 0);
    struct Case {
        const char* trip; // empty: the new trip
        const char* pallet;
        const char* direction;
        int status;
        const char* message;
    };
    // The order of the rows matters. P000000130 is loaded first and refused when scanned again;
    // P000000120 is loaded and later unloaded, so it is on no trip when the last two rows try it
    // on a chartered and on an unknown trip. P000000130 is the one pallet left on the new trip.
    const Case cases[] = {
        {"", "P000000130", ">", 0, "Pallet P000000130 loaded on trip %1."},
        {"", "p000000120", ">", 0, "Pallet P000000120 loaded on trip %1."}, // matched as stock stores it
        {"", "P000000130", ">", -1, "Pallet P000000130 is on trip %1 already."},
        {"", "P00000013", ">", -1, "Pallet P00000013 is not in stock."},       // the shown id, without suffix
        {"", "", ">", -1, "Please scan the pallet number."},
        {"", "P000000140", ">", -1, "Pallet P000000140 is on trip TR000002."}, // another open trip
        {"", "P000000140", "<", -1, "Pallet P000000140 is not on trip %1."},
        {"", "P000000130", "+", -1, "The direction must be > (load) or < (unload)."},
        {"", "P000000120", "<", 0, "Pallet P000000120 unloaded from trip %1."},
        {"TR000001", "P000000120", ">", -1, "Trip TR000001 is a CHARTERED trip."},
        {"TR999999", "P000000120", ">", -1, "Trip TR999999 not found."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.pallet) + " " + k.direction);
        // An empty text begins with its closing zero, so *k.trip is false and the new trip is
        // used; "TR000001" is taken as it stands.
        const QString on = *k.trip ? QString::fromLatin1(k.trip) : trip;
        Answer a(palletScan(on, QString::fromLatin1(k.pallet), QString::fromLatin1(k.direction)));
        EXPECT_EQ(a.status(), k.status);
        EXPECT_EQ(a["sqlmsg"], QString::fromLatin1(k.message).arg(trip));
    }
    const QString lines = QStringLiteral("trip_detail_get N'%1', NULL, N'SCHEDULED'").arg(trip);
    EXPECT_EQ(Answer(lines).column("passenger_no"), QStringList{"P000000130"});
    Answer line(lines);
    EXPECT_EQ(line["Client"], "DEMO");
    EXPECT_EQ(line["Status"], "LOADED");
    // The pallet holds 35 + 50 = 85 pieces: 85 x 0.001 gives 0.085 m3, and 85 x 0.2 kg gives the
    // weight of 17 below.
    EXPECT_EQ(line["dimension"], "0.085 m3");
    EXPECT_EQ(line["weight"], "17");

    // A pallet that left stock or was reserved since it was loaded stops the process.
    ASSERT_TRUE(installation_->exec("UPDATE stock SET qty_reserved = 1 WHERE pallet = 'P000000140'"));
    // One reserved piece is enough to stop the trip. The second message tells the user what to do,
    // and the status read afterwards shows that the trip stayed open.
    Answer held(QStringLiteral("trip_scheduled_process N'ADMIN', N'TR000002'"));
    EXPECT_EQ(held["sqlmsg"], "Pallet P000000140 is reserved for an order.");
    EXPECT_EQ(held["sqlmsg2"], "Unload it with < before processing.");
    EXPECT_EQ(Answer("trip_master_get N'TR000002'")["Status"], "OPEN");

    // Taken before the process runs, because its stock rows are gone afterwards and the history
    // has to add up to this quantity.
    const double before = installation_->scalar("SELECT SUM(qty) FROM stock WHERE pallet = 'P000000130'").toDouble();
    // A sum over no rows would come out as 0 here, and the comparison with the history would then
    // prove nothing.
    ASSERT_GT(before, 0);
    Answer processed(QStringLiteral("trip_scheduled_process N'ADMIN', N'%1'").arg(trip));
    EXPECT_EQ(processed.status(), 0);
    EXPECT_EQ(processed["sqlmsg"], QStringLiteral("Trip %1 closed.").arg(trip));
    EXPECT_EQ(processed["sqlmsg2"], "1 pallet(s) despatched.");
    EXPECT_EQ(Answer(QStringLiteral("trip_master_get N'%1'").arg(trip))["Status"], "CLOSED");
    EXPECT_EQ(Answer(lines).column("Status"), QStringList{"DESPATCHED"});
    // The stock rows must be removed, not left behind with a quantity of 0.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM stock WHERE pallet = 'P000000130'").toInt(), 0);
    // Each stock line's history row, under the trip's number.
    EXPECT_EQ(installation_
                  ->scalar("SELECT SUM(qty_moved) FROM stock_movement WHERE movement_type = 'DESPATCH' AND reference = ?1"
                           " AND from_pallet = 'P000000130' AND qty_after = 0",
                           {trip})
                  .toDouble(),
              before);
    // A closed trip takes no scan and no second process.
    EXPECT_EQ(Answer(palletScan(trip, "P000000120", ">"))["sqlmsg"], QStringLiteral("Trip %1 is closed.").arg(trip));
    EXPECT_EQ(Answer(QStringLiteral("trip_scheduled_process N'ADMIN', N'%1'").arg(trip))["sqlmsg"],
              QStringLiteral("Trip %1 is closed.").arg(trip));
    // TR000002 is still open, so it is not the trip's status that refuses the scan: the despatched
    // pallet is no longer in stock.
    EXPECT_EQ(Answer(palletScan("TR000002", "P000000130", ">"))["sqlmsg"], "Pallet P000000130 is not in stock.");
}

// Several workstations put passengers on one launch at once: the trip's row lock lets
// exactly its capacity through, whoever comes first.
TEST_P(TripServerTest, ConcurrentScansNeverPassTheCapacity)
{
    Answer saved("trip_master_update N'ADMIN', NULL, {d'2026-03-02'}, N'08:00', N'PKL', N'LGK', N'MV-PUTERI', 1,"
                 " NULL, N'PASSENGER EMBARKATION', N'CAPT-LIM'");
    ASSERT_EQ(saved.status(), 0) << saved["sqlmsg"].toStdString();
    const QString trip = saved["trip_no"];
    // Six different passengers, three of the demo and three created here, so that no scan is
    // refused because the passenger is aboard already.
    QStringList passengers{"DEMO0001", "DEMO0002", "DEMO0003"};
    for (const char* name : {"Ali Hassan", "Ben Tan", "Chen Wei"}) {
        Answer added(QStringLiteral("passenger_master_update N'DEMO', NULL, N'ACTIVE', N'%1', NULL, NULL, N'MY', NULL, NULL,"
                                    " NULL, NULL, NULL, NULL, NULL, N'ADMIN'")
                         .arg(QLatin1String(name)));
        ASSERT_EQ(added.status(), 0) << added["sqlmsg"].toStdString();
        passengers << added["passenger_no"];
    }
    // One slot for each thread, so the threads write to separate elements and need no lock. The
    // slots are read after the joins.
    QStringList answers[6];
    // Plays one workstation with a connection of its own, so that the scans meet in the server and
    // do not queue on a shared connection. A connection that cannot be opened leaves the slot
    // empty, which counts as neither put nor refused and makes the totals below fail.
    auto workstation = [&](int i) {
        auto connection = installation_->open();
        if (!connection)
            return;
        platform::DbError error;
        auto rs = connection->OpenRecordset(
            QStringLiteral("trip_detail_update N'ADMIN', N'%1', N'PASSENGER EMBARKATION', N'ADD', N'%2', NULL")
                .arg(trip, passengers[i]),
            &error);
        // Keeps the error text in place of an answer, so a failed call is not mistaken for a
        // refusal.
        answers[i] << (rs && !rs->Eof() ? rs->Text("sqlmsg") : QStringLiteral("no answer: ") + error.description);
        connection->Close();
    };
    std::vector<std::thread> threads;
    // The index is copied into the thread, so the loop can go on counting. The other variables are
    // held by reference, which is sound because the threads are joined before they go out of
    // scope.
    for (int i = 0; i < 6; ++i)
        threads.emplace_back(workstation, i);
    for (std::thread& t : threads)
        t.join();
    int put = 0;
    int refused = 0;
    // value(0) gives an empty text for an empty slot, where indexing the list would be out of
    // range.
    for (const QStringList& a : answers) {
        put += a.value(0).startsWith(u"Passenger ") && a.value(0).contains(u"put on trip") ? 1 : 0;
        refused += a.value(0) == u"PAX capacity reached" ? 1 : 0;
    }
    // The test does not set the launch's load_unit, so the 3 rests on the demo's asset record.
    // Three put and three refused account for the six threads, whichever came first.
    EXPECT_EQ(put, 3) << answers[0].join(u'|').toStdString();
    EXPECT_EQ(refused, 3);
    // The answers are compared with what was stored: three lines, not just three messages.
    EXPECT_EQ(Answer(QStringLiteral("trip_detail_get N'%1'").arg(trip)).column("passenger_no").size(), 3);

    // Two workstations loading one pallet onto two open trips: one of them gets it.
    Answer second(scheduledSave("NULL"));
    ASSERT_EQ(second.status(), 0);
    // Both trips are scheduled and open, so either may take the pallet, and what decides is which
    // scan gets there first.
    const QString trips[2] = {QStringLiteral("TR000002"), second["trip_no"]};
    QString loaded[2];
    // Works like the lambda above, with one connection and one result slot for each thread.
    auto loader = [&](int i) {
        auto connection = installation_->open();
        if (!connection)
            return;
        platform::DbError error;
        auto rs = connection->OpenRecordset(palletScan(trips[i], "P000000130", ">"), &error);
        loaded[i] = rs && !rs->Eof() ? rs->Text("sqlmsg") : QStringLiteral("no answer: ") + error.description;
        connection->Close();
    };
    std::thread a(loader, 0);
    std::thread b(loader, 1);
    a.join();
    b.join();
    // Each bool counts as 0 or 1, so a sum of 1 means that one scan succeeded; 2 would put the
    // pallet on both trips and 0 on neither.
    EXPECT_EQ(int(loaded[0].contains(u"loaded on trip")) + int(loaded[1].contains(u"loaded on trip")), 1)
        << loaded[0].toStdString() << " | " << loaded[1].toStdString();
    // Counts the pallet's lines over the whole table and not for one trip, as the winner is not
    // known beforehand.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM trip_detail WHERE line_no = 'P000000130'").toInt(), 1);
}

// Supplies the parameters the TEST_P tests above need in order to run.
TORVEKA_ON_BOTH_ENGINES(TripServerTest);

} // namespace
