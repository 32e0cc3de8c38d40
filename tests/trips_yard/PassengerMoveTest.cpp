// What the passenger movement screen sends and shows on the recording database: the two
// instances kept apart, the header's call texts, the scan with its capacity test and the
// label's colours, the spoken refusal, the key rules without a trip.

#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "tests/support/ScreenFixture.h"
#include "trips_yard/frmPsgrMove.h"

#include <QTest>

namespace {

using testsupport::Response;

// Drives the passenger movement screen against a database double that answers each call by its
// text and records what was sent. SetUp puts the replies in place before a screen opens, openAs
// creates a screen under a chosen tag and caption, and the tests then act through its methods, key
// presses or drop-down signals. What they compare is the recorded call texts, the prompts and the
// control contents. A test registers a reply again to change the server's answer midway. TearDown
// unloads the screens before the base fixture goes down.
class PassengerMoveTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Passenger", 10, "L", 0}, {"Name", 10, "L", 0}, {"Site", 10, "L", 0}, {"Client", 10, "L", 0}}));
        // These values come back in the save text of HeaderCallTexts, so changing one here means
        // changing the expected text there.
        db.on(QStringLiteral("trip_master_get"),
              Response::row({"trip_date", "Status", "origin", "Destination", "trip_time", "VESSEL", "voyage", "Driver", "Remark"},
                            {QDate(2026, 3, 2), "OPEN", "PKL", "LGK", "08:00", "MV-PUTERI", 4, "CAPT-LIM", "Crew"}));
        // The vessel's capacity, which the tests expect in txtPaxMax. It has its own reply because
        // the trip row carries no capacity.
        db.on(QStringLiteral("asset_data_get"), Response::row({"load_unit"}, {3}));
        db.on(QStringLiteral("trip_detail_get"), Response::rows({"passenger_no", "passenger_name", "place_of_work", "Client"}, {}));
        db.on(QStringLiteral("trip_detail_update"), Response::status(0, QStringLiteral("ok")));
        // Keyed by the call name alone, so whatever number is scanned gets Siti Hajar's data.
        db.on(QStringLiteral("passenger_data_get"),
              Response::row({"passenger_name", "job_title", "client_name", "place_of_work"},
                            {"Siti Hajar", "TECHNICIAN", "Demo Client", "RIG-2"}));
    }

    // One class serves both directions, and only the tag tells them apart, so tag and caption are
    // set before Show. The tag decides the movement type sent to the server, the caption only what
    // the label shows.
    trips_yard::frmPsgrMove* openAs(const char* tag, const char* caption)
    {
        auto* screen = new trips_yard::frmPsgrMove;
        screen->setTag(QString::fromLatin1(tag));
        screen->setCaption(QString::fromLatin1(caption));
        owned_ << screen;
        screen->Show();
        screen->activate();
        testsupport::flushEvents();
        return screen;
    }

    void TearDown() override
    {
        // The list holds QPointers, which turn null when a screen has already been deleted, so
        // such a screen is skipped rather than unloaded twice.
        for (const QPointer<trips_yard::frmPsgrMove>& s : owned_)
            if (s)
                s->Unload();
        ScreenTest::TearDown();
    }

    static controls::TextBox* text(QWidget* s, const char* name) { return c<controls::TextBox>(s, name); }
    static controls::ComboBox* combo(QWidget* s, const char* name) { return c<controls::ComboBox>(s, name); }

    static void listPassengers(QWidget* s, int count)
    {
        auto* grid = c<controls::FlexGrid>(s, "Grid");
        grid->setRows(1 + count);
    }

    QList<QPointer<trips_yard::frmPsgrMove>> owned_;
};

// Both screens stay open at once with different trip numbers, so a movement type or trip shared
// between them would show up as a wrong argument in one of the two scan texts.
TEST_F(PassengerMoveTest, TheTwoInstancesKeepTheirOwnMovementTypeAndTrip)
{
    auto* embark = openAs("g_fPsgrEmbark", "Passenger Embarkation");
    // The caption deliberately differs from the movement type: the label must read NAIK KAPAL
    // while the scan text still sends PASSENGER DISEMBARKATION.
    auto* disembark = openAs("g_fPsgrDisembark", "Naik Kapal");
    EXPECT_EQ(embark->toolBarLetters(), "CDGPVS") << "Delete is offered though it does nothing";
    EXPECT_EQ(c<controls::Label>(embark, "lblMoveType")->Caption(), "PASSENGER EMBARKATION");
    EXPECT_EQ(c<controls::Label>(disembark, "lblMoveType")->Caption(), "NAIK KAPAL") << "the caption shows the translation";
    combo(embark, "cboTripNo")->setText(QStringLiteral("TR000002"));
    combo(disembark, "cboTripNo")->setText(QStringLiteral("TR000003"));
    EXPECT_EQ(embark->scanText("DEMO0001", "ADD"),
              "trip_detail_update  N'ADMIN',  N'TR000002',  N'PASSENGER EMBARKATION',  N'ADD',  N'DEMO0001', NULL");
    EXPECT_EQ(disembark->scanText("DEMO0001", "DEL"),
              "trip_detail_update  N'ADMIN',  N'TR000003',  N'PASSENGER DISEMBARKATION',  N'DEL',  N'DEMO0001', NULL")
        << "what is sent is the server's text, whatever the caption";
}

TEST_F(PassengerMoveTest, HeaderCallTexts)
{
    auto* s = openAs("g_fPsgrEmbark", "Passenger Embarkation");
    // The defaults of a screen without a trip. After cmdGet the save text carries 08:00 from the
    // reply instead of 10:00.
    EXPECT_EQ(text(s, "txtDepartureTime")->Text(), "10:00");
    EXPECT_EQ(text(s, "txtStatus")->Text(), "OPEN");
    combo(s, "cboTripNo")->setText(QStringLiteral("TR000002"));
    // Drops the calls made while opening, so the lists compared below hold only what cmdGet sent.
    db.clearCalls();
    s->cmdGet();
    EXPECT_EQ(db.textsTo("trip_master_get"), QStringList{"trip_master_get  N'TR000002'"});
    EXPECT_EQ(text(s, "txtPaxMax")->Text(), "3");
    EXPECT_EQ(db.textsTo("trip_detail_get"), QStringList{"trip_detail_get  N'TR000002'"});
    // Compared character by character, double blanks included. Text goes as N'...', the date as a
    // {d'...'} literal and the voyage as the bare number 4.
    EXPECT_EQ(s->saveText(), "trip_master_update  N'ADMIN',  N'TR000002',  {d'2026-03-02'},  N'08:00',  N'PKL',  N'LGK', "
                             " N'MV-PUTERI', 4,  N'Crew',  N'PASSENGER EMBARKATION',  N'CAPT-LIM'");
    // The flag adds a third argument: false leaves the plain status call, true appends REOPEN.
    EXPECT_EQ(s->statusText(false), "trip_status_update  N'TR000002',  N'ADMIN'");
    EXPECT_EQ(s->statusText(true), "trip_status_update  N'TR000002',  N'ADMIN',  N'REOPEN'");
    EXPECT_EQ(s->voyageText(), "trip_vessel_voyage_next  N'MV-PUTERI'");
}

// An ADD goes to the server only while fewer passengers are listed than the capacity allows. Each
// row sets both numbers, runs one action and checks either the prompt or the label's colour.
TEST_F(PassengerMoveTest, CapacityAndColour)
{
    struct Case {
        const char* capacity;
        int listed;
        const char* action;
        bool sent;
        // Read only for rows that are sent; a refused row is checked by its prompt and its colour
        // is not looked at.
        bool full;
    };
    const Case cases[] = {
        {"", 0, "ADD", false, true},    // a blank capacity box reads as 0
        {"0", 0, "ADD", false, true},   // no capacity
        {"3", 1, "ADD", true, false},   // below
        {"3", 3, "ADD", false, true},   // at
        {"3", 4, "ADD", false, true},   // above: refused too
        {"3", 3, "DEL", true, true},    // DEL is never refused on the screen
    };
    auto* s = openAs("g_fPsgrEmbark", "Passenger Embarkation");
    combo(s, "cboTripNo")->setText(QStringLiteral("TR000002"));
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.capacity) + " " + std::to_string(k.listed) + " " + k.action);
        // The reload answers as many passengers as were listed.
        QList<QVariantList> rows;
        for (int i = 0; i < k.listed; ++i)
            rows.append({QStringLiteral("P%1").arg(i), "Name", "RIG-2", "DEMO"});
        // The reply is fixed for the whole case, so an update does not change the count. With
        // capacity 3, one listed passenger stays one after ADD and the label keeps its normal
        // colour; three stay three after DEL and it shows full.
        db.on(QStringLiteral("trip_detail_get"), Response::rows({"passenger_no", "passenger_name", "place_of_work", "Client"}, rows));
        s->Load_Trip_Passengers();
        text(s, "txtPaxMax")->setText(QString::fromLatin1(k.capacity));
        // Loading the list above also makes calls and may leave prompts, so both records are
        // emptied to count this one action alone.
        db.clearCalls();
        ui().clear();
        s->Update_Trip_Passenger(QStringLiteral("DEMO0002"), QString::fromLatin1(k.action));
        EXPECT_EQ(db.count("trip_detail_update"), k.sent ? 1 : 0);
        if (!k.sent)
            EXPECT_TRUE(ui().prompts().value(0).startsWith("PAX capacity reached")) << ui().prompts().join("|").toStdString();
        else
            EXPECT_EQ(c<controls::Label>(s, "lblMoveType")->BackColor(),
                      k.full ? controls::RGB(192, 192, 0) : controls::vbInfoBackground);
    }
}

TEST_F(PassengerMoveTest, ScanKeysWithoutATripWarnAndARefusalShowsRed)
{
    auto* s = openAs("g_fPsgrEmbark", "Passenger Embarkation");
    auto* box = text(s, "txtPassengerNo");
    ui().clear();
    // keyClicks sends one key at a time and each key warns, hence two equal prompts for two
    // letters.
    QTest::keyClicks(box->editor(), QStringLiteral("ab"));
    EXPECT_EQ(ui().prompts(), (QStringList{"Please specify / update trip number", "Please specify / update trip number"}));
    EXPECT_EQ(box->Text(), "ab") << "the characters still go in";

    combo(s, "cboTripNo")->setText(QStringLiteral("TR000002"));
    text(s, "txtPaxMax")->setText(QStringLiteral("3"));
    // Replaces the accepting reply from SetUp; the status -1 makes the server refuse the next
    // scan.
    db.on(QStringLiteral("trip_detail_update"), Response::status(-1, QStringLiteral("Passenger XX9 not found.")));
    ui().clear();
    box->setText(QStringLiteral("demo0002"));
    QTest::keyClick(box->editor(), Qt::Key_Return);
    // The scan sends the number in upper case, while the profile look-up checked below sends it as
    // typed, demo0002.
    EXPECT_EQ(db.textsTo("trip_detail_update").value(0),
              "trip_detail_update  N'ADMIN',  N'TR000002',  N'PASSENGER EMBARKATION',  N'ADD',  N'DEMO0002', NULL");
    EXPECT_EQ(ui().prompts(), QStringList{"Passenger XX9 not found."});
    // The box empties even after a refusal, ready for the next scan, and the scanned passenger's
    // profile is still shown.
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(c<controls::Frame>(s, "fraPassenger")->Caption(), "DEMO0002");
    EXPECT_EQ(text(s, "txtPsgrName")->Text(), "Siti Hajar");
    EXPECT_EQ(db.textsTo("passenger_data_get"), QStringList{"passenger_data_get  N'demo0002'"});
}

TEST_F(PassengerMoveTest, PortsMustDifferAndTheVesselLookUpGivesTheCapacity)
{
    auto* screen = openAs("g_fPsgrEmbark", "Passenger Embarkation");
    // The row must be queued before the signal is emitted, because the look-up that DropDown opens
    // takes its answer from the queue.
    testsupport::scriptedLookups().queueRow({"LGK", "Langkawi"});
    emit combo(screen, "cboOrigin")->DropDown();
    testsupport::scriptedLookups().queueRow({"LGK", "Langkawi"});
    emit combo(screen, "cboDestination")->DropDown();
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().value(0).startsWith("Port From and Port To cannot be the same"));
    // Only the port chosen last is emptied; the origin picked before it stays.
    EXPECT_EQ(combo(screen, "cboDestination")->Text(), "");
    EXPECT_EQ(combo(screen, "cboOrigin")->Text(), "LGK");

    testsupport::scriptedLookups().queueRow({"MV-PUTERI", "MV Puteri"});
    emit combo(screen, "cboVessel")->DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "EQUIPMENT");
    // No trip has been loaded here, so the 3 can only come from the vessel look-up.
    EXPECT_EQ(text(screen, "txtPaxMax")->Text(), "3");
}

} // namespace
