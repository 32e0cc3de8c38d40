// What the container yard gate sends and shows on the recording database, on a set clock
// (2 Mar 2026 10:00): the first activation's lists, the read of one entry (a taken
// station and a stored carrier kept), "A" and "D" by status, the save's checks in their
// order and its 18 arguments, and the station availability's colours.

#include "controls/ComboBox.h"
#include "controls/Colors.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "tests/support/GridCellClick.h"
#include "tests/support/ScreenFixture.h"
#include "trips_yard/frmGateKeeper.h"

namespace {

using testsupport::Response;

// One gate entry as the server answers it.
Response entry(const QString& status, const QVariant& station = QStringLiteral("PK01"),
               const QVariant& carrier = QStringLiteral("DHL"))
{
    // Names and values pair up by position, so a column added to one list needs its value at the
    // same place in the other. The arrival is null only for PENDING: entry("WAITING") arrived on 1
    // Mar 2026 at 08:05, while entry("PENDING") has not come in yet. Passing QVariant() for the
    // station or carrier gives a null field.
    return Response::row({"Client", "shipment_type", "shipment_no", "container_no", "container_type", "booking_ref",
                          "station", "arrival_date", "depart_date", "Carrier", "truck_no", "trailer_no", "so_number",
                          "receipt_no", "Status", "Remarks", "maker", "Last_Update"},
                         {"DEMO", "IMPORT", "IMP0001", "MSKU1234565", "40HC", "BK-77", station,
                          status == "PENDING" ? QVariant() : QVariant(QDateTime(QDate(2026, 3, 1), QTime(8, 5))),
                          QVariant(), carrier, "WXY 1", "TR-9", "SO1", "RC1", status, "Seal intact", "CLERK1",
                          QDateTime(QDate(2026, 3, 1), QTime(8, 6))});
}

// A grid layout of these column titles.
Response layout(const QStringList& titles)
{
    // Each title becomes one row of the layout answer; width, alignment and form width are the
    // same for all of them, since the tests depend on the titles alone.
    QList<QVariantList> rows;
    for (const QString& title : titles)
        rows.append({title, 10, "L", 0});
    return Response::rows({"col_title", "col_width", "col_align", "form_width"}, rows);
}

// The tests share one set of canned answers, keyed by the opening text of a call. Registering an
// answer again under the same text replaces the earlier one, which is how a test swaps in its own
// entry or save result after SetUp.
class GateKeeperTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sClientWarehouse = QStringLiteral("WH01");
        // Level 50 lies above the limit of 30, so the date boxes accept typing unless a test
        // lowers the level before it opens the screen.
        g_oLogin->setAccessLvl(50);
        db.on(QStringLiteral("system_gridtitle_get"), layout({"Code", "Description"}));
        db.on(QStringLiteral("system_gridtitle_get  N'GATEKEEPCTNR'"),
              layout({"Container No", "Shipment No", "Status", "Entry #"}));
        db.on(QStringLiteral("system_gridtitle_get  N'GATEKEEPSTN'"),
              layout({"Station", "Description", "Task", "Type", "Status", "Shipment No", "Container No"}));
        db.on(QStringLiteral("get_facility_type"), Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
        db.on(QStringLiteral("exec get_group_clients"), Response::rows({"Client"}, {{"ACME"}, {"DEMO"}}));
        db.on(QStringLiteral("parameter_get  N'CONTAINER TYPE'"), Response::rows({"Param_Code"}, {{"20GP"}, {"40HC"}}));
        db.on(QStringLiteral("parameter_get2  N'PARAMETER',  N'CONTAINER STATUS'"),
              Response::rows({"Param_Code", "Param_desc"},
                             {{"PENDING", "Announced"}, {"WAITING", "In the yard"}, {"COMPLETED", "Departed"}}));
        db.on(QStringLiteral("parameter_get2  N'PARAMETER',  N'SHIP TYPE'"),
              Response::rows({"Param_Code", "Param_desc"}, {{"IMPORT", "Import"}, {"EXPORT", "Export"}}));
        // PK01 is missing on purpose: it is the default station of entry(), so a test can tell a
        // station kept from the entry from one picked out of the free list. In this list PK02 has
        // index 0 and PK03 index 1.
        db.on(QStringLiteral("tms_station_master_get"), Response::rows({"station"}, {{"PK02"}, {"PK03"}}));
        // The list and the single entry use the same procedure and differ in the second argument:
        // a quoted status after two spaces for the list, NULL after one space for the entry. The
        // spacing in these keys therefore has to match the sent text exactly, or the wrong answer,
        // or none, is found.
        db.on(QStringLiteral("tms_station_history_get  N'WH01',  N'"),
              Response::rows({"Container_No", "shipment_no", "Status", "entry_no"},
                             {{"MSKU1234565", "IMP0001", "PENDING", "2.5"}, {"TGHU7654320", "IMP0001", "PENDING", "3"}}));
        db.on(QStringLiteral("tms_station_history_get  N'WH01', NULL"), entry(QStringLiteral("PENDING"), QVariant()));
        // Both rows say AVAILABLE and differ in their shipment and container, so the colour test
        // can only pass if the screen goes by the occupant and not by the status word.
        db.on(QStringLiteral("tms_station_available_get"),
              Response::rows({"station", "Description", "task", "type", "Status", "shipment_no", "Container_No"},
                             {{"PK01", "Yard 1", "PARKING", "40HC", "AVAILABLE", "IMP0003", "ACMU1000011"},
                              {"PK02", "Yard 2", "PARKING", "40HC", "AVAILABLE", "", ""}}));
        db.on(QStringLiteral("tms_container_status_update"), Response::status(0, QStringLiteral("Container saved.")));
    }

    // Makes a new screen at every call and points `screen` at it, so a control fetched before a
    // second call belongs to the earlier screen. Running the queued events lets the work started
    // by opening finish before the test looks at the lists.
    trips_yard::frmGateKeeper* openScreen()
    {
        screen = open<trips_yard::frmGateKeeper>();
        testsupport::flushEvents();
        return screen;
    }

    void clickRow(const char* name, int row)
    {
        // Row 0 holds the titles, so row 1 is the first entry. FixedCols() is the index of the
        // first column after the fixed ones, which makes the click land on a data cell.
        auto* list = grid(name);
        testsupport::clickShownCell(list, row, list->FixedCols());
        testsupport::flushEvents();
    }

    // Opens the screen and reads the first container, answered as `answer`.
    void readFirst(Response answer)
    {
        // The answer has to be in place before the click, because it is the click on row 1 that
        // asks for the entry. Calls and messages are wiped last, so what a test then counts comes
        // only from its own steps.
        db.on(QStringLiteral("tms_station_history_get  N'WH01', NULL"), std::move(answer));
        openScreen();
        clickRow("grdContainer", 1);
        db.clearCalls();
        ui().clear();
    }

    // Controls are looked up by name on the current screen at each use, so these helpers stay
    // right after the screen is opened again. They need openScreen() or readFirst() to have run
    // first.
    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(screen, name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(screen, name); }
    controls::FlexGrid* grid(const char* name) const { return c<controls::FlexGrid>(screen, name); }
    controls::CommandButton* button(const char* name) const { return c<controls::CommandButton>(screen, name); }

    // Null until openScreen() sets it.
    trips_yard::frmGateKeeper* screen = nullptr;
};

TEST_F(GateKeeperTest, OpensOnTheUsersWarehouseFirstTypeAndFirstStatus)
{
    openScreen();
    EXPECT_EQ(screen->toolBarLetters(), "CDGVPS");
    EXPECT_EQ(combo("cboWarehouse")->Text(), "WH01");
    EXPECT_EQ(screen->shipmentType(), "IMPORT");
    EXPECT_EQ(screen->statusFilter(), "PENDING");
    // Only the last list request is compared, so the test does not fix how many were sent while
    // the screen was opening.
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_station_history_get")).last(),
              "tms_station_history_get  N'WH01',  N'PENDING',  N'IMPORT'");
    // The server supplies three statuses; the screen itself adds "IN YARD" and "ALL" below them.
    // The loop starts at 1 to pass over the title row.
    auto* statuses = grid("grdContainerStatus");
    QStringList words;
    for (int r = 1; r < statuses->Rows(); ++r)
        words << statuses->TextMatrix(r, 0);
    EXPECT_EQ(words, (QStringList{"PENDING", "WAITING", "COMPLETED", "IN YARD", "ALL"}));
    // The type goes as NULL in this first request for free stations. value(0) gives an empty
    // string if nothing was sent, so the check fails instead of reading past the end of the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_station_master_get")).value(0),
              "tms_station_master_get  N'WH01', NULL,  N'FREE'");
    EXPECT_TRUE(text("txtArrivalDate")->isEnabled());

    // Choosing "IN YARD" sends the words as they stand.
    db.clearCalls();
    // Row 4 is "IN YARD": the three statuses from the server take rows 1 to 3.
    clickRow("grdContainerStatus", 4);
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_station_history_get")),
              QStringList{"tms_station_history_get  N'WH01',  N'IN YARD',  N'IMPORT'"});
}

TEST_F(GateKeeperTest, DateBoxesTakeTypingOnlyAboveLevelThirty)
{
    // 30 is the highest level that still locks the boxes. It is set before opening, since the
    // boxes are checked right after the screen has come up.
    g_oLogin->setAccessLvl(30);
    openScreen();
    EXPECT_FALSE(text("txtArrivalDate")->isEnabled());
    EXPECT_FALSE(text("txtDepartureDate")->isEnabled());
    // "A" still stamps.
    clickRow("grdContainer", 1);
    // The lock is against typing only: the button writes the time into the disabled box.
    button("cmdArrival")->click();
    EXPECT_EQ(text("txtArrivalDate")->Text(), "02 Mar 2026  10:00");
}

TEST_F(GateKeeperTest, ReadingAnEntryKeepsItsTakenStationAndStoredCarrier)
{
    db.on(QStringLiteral("tms_station_history_get  N'WH01', NULL"), entry(QStringLiteral("WAITING")));
    // Entry "2.5" of the list goes as 2: halves round to the even number.
    openScreen();
    // Drops the list request sent by opening, so the comparison below sees the entry's request
    // alone.
    db.clearCalls();
    clickRow("grdContainer", 1);
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_station_history_get")),
              QStringList{"tms_station_history_get  N'WH01', NULL,  N'IMPORT',  N'MSKU1234565', 2"});
    // PK01 is not among the free stations PK02 and PK03, so it can only show here because reading
    // the entry put it there.
    EXPECT_EQ(combo("cboStation")->Text(), "PK01");
    EXPECT_EQ(combo("cboCarrier")->Text(), "DHL");
    EXPECT_EQ(text("txtArrivalDate")->Text(), "01 Mar 2026  08:05");
    EXPECT_EQ(text("txtMaker")->Text(), "CLERK1");
}

TEST_F(GateKeeperTest, ArrivalAndDepartureFollowTheStatus)
{
    struct Case {
        const char* status;
        bool arrival;
        bool departure;
    };
    // "ON HOLD" is not one of the statuses the server lists, yet it acts like WAITING: the
    // container can depart but not arrive. COMPLETED offers neither button.
    const Case cases[] = {{"PENDING", true, false}, {"WAITING", false, true}, {"ON HOLD", false, true},
                          {"COMPLETED", false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.status);
        readFirst(entry(QString::fromLatin1(k.status)));
        EXPECT_EQ(button("cmdArrival")->isEnabled(), k.arrival);
        EXPECT_EQ(button("cmdDeparture")->isEnabled(), k.departure);
    }
}

TEST_F(GateKeeperTest, StampsAreSetOnlyWhereTheStatusAllows)
{
    readFirst(entry(QStringLiteral("PENDING"), QVariant()));
    // Leftover text in the departure box, to show that stamping an arrival empties it.
    text("txtDepartureDate")->setText(QStringLiteral("x"));
    button("cmdArrival")->click();
    EXPECT_EQ(text("txtArrivalDate")->Text(), "02 Mar 2026  10:00");
    EXPECT_EQ(text("txtContainerStatus")->Text(), "WAITING");
    EXPECT_EQ(text("txtDepartureDate")->Text(), "");
    // Again from WAITING: a new arrival time.
    platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 7)));
    // An entry read as WAITING has this button disabled, but after a stamp made on the screen it
    // still answers, so a wrong time can be stamped anew before saving. The clock was moved on
    // seven minutes to tell the second stamp from the first.
    button("cmdArrival")->click();
    EXPECT_EQ(text("txtArrivalDate")->Text(), "02 Mar 2026  10:07");
    EXPECT_TRUE(ui().prompts().isEmpty());

    // The status is changed behind the button's back, so the refusal comes from the check made at
    // the press. The arrival keeps its 10:07.
    text("txtContainerStatus")->setText(QStringLiteral("COMPLETED"));
    button("cmdArrival")->click();
    EXPECT_EQ(ui().prompts(), QStringList{"Container already in process."});
    EXPECT_EQ(text("txtArrivalDate")->Text(), "02 Mar 2026  10:07");

    ui().clear();
    screen->cmdClear();
    // With the form cleared there is no container number, and that is reported instead of anything
    // about the status.
    button("cmdArrival")->click();
    EXPECT_EQ(ui().prompts(), QStringList{"Please Specify Container No."});
}

TEST_F(GateKeeperTest, SaveSendsEighteenArgumentsAsTheSignedOnUser)
{
    // Null station and carrier: the station is chosen below, while the carrier is left alone and
    // so goes out as NULL, the eleventh argument.
    readFirst(entry(QStringLiteral("PENDING"), QVariant(), QVariant()));
    button("cmdArrival")->click();
    // Index 1 of the free stations is PK03.
    combo("cboStation")->setListIndex(1);
    text("txtTruck")->setText(QStringLiteral("WXY 2"));
    screen->cmdSave();
    // The box shows two spaces between date and time, but the argument carries one. The last
    // argument is ADMIN, the signed-on user, although the entry that was read names CLERK1 as its
    // maker.
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_container_status_update")),
              QStringList{"tms_container_status_update  N'DEMO',  N'IMPORT',  N'IMP0001',  N'MSKU1234565',  N'40HC', "
                          " N'BK-77',  N'WH01',  N'PK03',  N'02 Mar 2026 10:00', NULL, NULL,  N'WXY 2',  N'TR-9', "
                          " N'SO1',  N'RC1',  N'WAITING',  N'Seal intact',  N'ADMIN'"});
    // An assertion, so the test ends here if the save showed no message or more than one.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().value(0).prompt, "Container saved.");
    EXPECT_EQ(ui().messages().value(0).style, platform::vbInformation);
    EXPECT_EQ(ui().messages().value(0).title, "Warehouse Management System");
    // The list is read again and the details emptied.
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_station_history_get")).size(), 1);
    EXPECT_EQ(text("txtContainerNo")->Text(), "");

    // A refusal, even with a positive status, shows the error icon.
    readFirst(entry(QStringLiteral("PENDING")));
    // Status 0 gave the information icon above; here 1 gives the critical one, so a positive
    // number must not be taken for success.
    db.on(QStringLiteral("tms_container_status_update"), Response::status(1, QStringLiteral("Station PK01 is taken.")));
    screen->cmdSave();
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
}

TEST_F(GateKeeperTest, SaveChecksInOrder)
{
    struct Case {
        // Empties one field of the screen it is handed. It takes the screen as an argument because
        // each case opens a new one.
        std::function<void(trips_yard::frmGateKeeper*)> blank;
        const char* message;
    };
    // The returned function keeps only the pointer to the name, which is sound because the names
    // passed in are string literals.
    auto box = [](const char* name) {
        return [name](trips_yard::frmGateKeeper* s) { c<controls::TextBox>(s, name)->setText(QString()); };
    };
    auto list = [](const char* name) {
        return [name](trips_yard::frmGateKeeper* s) {
            auto* l = c<controls::ComboBox>(s, name);
            // Both steps are used so that neither a chosen row nor leftover text can still supply
            // a value.
            l->setListIndex(-1);
            l->setText(QString());
        };
    };
    const Case cases[] = {
        {list("cboClient"), "Please Specify Client."},
        {box("txtShipmentNo"), "Please select required shipment."},
        {box("txtContainerNo"), "Please Specify Container No."},
        {list("cboContainerType"), "Please Specify Container Type."},
        {list("cboStation"), "Please Specify parking station."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        // Every case starts from a complete WAITING entry with a single field emptied, so just one
        // check can fire. For example, without a station the save gets past client, shipment,
        // container and type before it stops.
        readFirst(entry(QStringLiteral("WAITING")));
        k.blank(screen);
        screen->cmdSave();
        EXPECT_EQ(ui().prompts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
        EXPECT_TRUE(db.textsTo(QStringLiteral("tms_container_status_update")).isEmpty());
    }
    // With client and type, an empty form stops on the shipment.
    readFirst(entry(QStringLiteral("WAITING")));
    // Here the container number is empty as well, yet the message is about the shipment, which
    // shows that the shipment is checked first.
    screen->cmdClear();
    combo("cboClient")->setListIndex(0);
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Please select required shipment."});
}

TEST_F(GateKeeperTest, StationTabColoursFreeAndTakenStationsAndChoosesOne)
{
    openScreen();
    selectTab(c<controls::TabStrip>(screen, "tabPage"), "STATION");
    testsupport::flushEvents();
    EXPECT_EQ(c<controls::Frame>(screen, "fraStation")->Caption(), "WH01 Stations Status");
    EXPECT_FALSE(c<controls::Frame>(screen, "fraWarehouse")->isEnabled());
    EXPECT_FALSE(c<controls::Frame>(screen, "fraContainer")->isVisible());
    auto* stations = grid("grdStation");
    // The title row and two stations. This is an assertion because the rows are addressed by
    // number below.
    ASSERT_EQ(stations->Rows(), 3);
    // CellBackColor() answers for the current cell, so the row and column have to be set first;
    // asking for a colour therefore moves the grid's current cell.
    auto colourOf = [stations](int row) {
        stations->setRow(row);
        stations->setCol(0);
        return stations->CellBackColor();
    };
    // PK01 holds ACMU1000011 and shows colour 12; PK02 has no container and shows colour 10.
    EXPECT_EQ(colourOf(1), controls::QBColor(12));
    EXPECT_EQ(colourOf(2), controls::QBColor(10));
    clickRow("grdStation", 2);
    EXPECT_EQ(combo("cboStation")->Text(), "PK02");
    // A taken station is not among the free ones.
    clickRow("grdStation", 1);
    // PK01 is missing from the free list, so clicking it leaves the list without a choice and
    // drops the PK02 chosen before.
    EXPECT_EQ(combo("cboStation")->ListIndex(), -1);
}

} // namespace
