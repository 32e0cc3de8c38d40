// What the charter screen sends and shows on the recording database (clock 2 Mar 2026):
// the header read with the client's address block, the eighteen-argument save, close and
// re-open, the cancellation under approval, the tool-bar commands by tab, the captions of
// each tab, the port test, the lines by tab with the passenger look-up, the profile
// pop-up and the manifest.

#include "controls/CommandButton.h"
#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "shell/frmAuthorise.h"
#include "tests/support/GridCellClick.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScreenFixture.h"
#include "trips_yard/frmPsgrCharter.h"
#include "trips_yard/frmPsgrDataQuery.h"

#include <QTest>

namespace {

using testsupport::Response;

// Pairs by position with the seventeen values SetUp gives for trip_master_get, so a column added
// or moved here needs the same change there.
const QStringList kTripColumns = {"create_date", "Status", "trip_date", "trip_time", "origin", "Destination", "VESSEL",
                                  "voyage", "Remark", "Driver", "Client", "contact_person", "Phone", "complete_date",
                                  "complete_time", "trip_type2", "bill_unit"};
const QString kLayoutColumns = QStringLiteral("col_title");

// The whole text is compared, so the spacing counts: a quoted or date argument follows its comma
// after two spaces, a number or NULL after one. The date is the stored trip's 1 March, not the
// clock's 2 March, and the two NULLs after the phone stand where the trip has no completion date
// or time.
const QString kSavedTrip =
    "trip_master_update  N'ADMIN',  N'TR000001',  {d'2026-03-01'},  N'08:00',  N'PKL',  N'LGK',  N'MV-SENTOSA', 12, "
    " N'Crew change',  N'CHARTERED',  N'CAPT-LIM',  N'DEMO',  N'Ms Tan',  N'+60 3 1', NULL, NULL,  N'RETURN',  N'TRIP'";

class CharterTest : public testsupport::ScreenTest {
protected:
    // Scripts one successful answer for each procedure the tests commonly reach. An answer is
    // found by procedure name, and a later db.on for the same name takes its place, which is how a
    // test turns a save into a refusal halfway through.
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        // The profile pop-up and the approval dialog are opened from the charter screen, so both
        // have to be registered before a test presses View or deletes a trip under approval.
        trips_yard::registerPsgrDataQueryDialog();
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        QList<QVariantList> nine;
        // One layout serves every tab: nine columns titled "Col 0" to "Col 8", each 10 wide and
        // left-aligned. Nine matches the number of boxes that a click on a grid line fills.
        for (int i = 0; i < 9; ++i)
            nine.append({QStringLiteral("Col %1").arg(i), 10, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get"), Response::rows({"col_title", "col_width", "col_align", "form_width"}, nine));
        db.on(QStringLiteral("trip_master_get"),
              Response::row(kTripColumns, {QDate(2026, 3, 1), "OPEN", QDate(2026, 3, 1), "08:00", "PKL", "LGK",
                                           "MV-SENTOSA", 12, "Crew change", "CAPT-LIM", "DEMO", "Ms Tan", "+60 3 1",
                                           QVariant(), "", "RETURN", "TRIP"}));
        // The contact and phone differ from the trip's own (Mr Client against Ms Tan), so a test
        // can tell which of the two ended up in the box. Street3 is blank to show what an empty
        // address line does.
        db.on(QStringLiteral("get_client"),
              Response::row({"Street", "Building", "Street3", "Town", "State", "Country", "post_code", "contact_person",
                             "Phone", "client_name"},
                            {"1 Jalan Kargo", "Block B", "", "Shah Alam", "SGR", "MY", "40000", "Mr Client",
                             "+60 3 999", "Demo Client"}));
        // Eleven fields feed nine grid columns, because job_title and Qty share one column and
        // weight and place_of_work share another. Each pair holds the same text here.
        db.on(QStringLiteral("trip_detail_get"),
              Response::rows({"passenger_no", "item_description", "job_title", "Qty", "dimension", "weight",
                              "place_of_work", "Vehicle", "delivery_driver", "Remark", "dn_ref"},
                             {{"DEMO0001", "Ahmad Faizal", "ENGINEER", "ENGINEER", "DEMO", "PLATFORM-A", "PLATFORM-A",
                               "V1", "D1", "R1", "PAN-1"}}));
        // A different passenger from the one in the trip's line (DEMO0002, not DEMO0001), so
        // values from the look-up cannot be mistaken for values from the grid.
        db.on(QStringLiteral("passenger_data_get"),
              Response::row({"passenger_no", "passenger_name", "job_title", "place_of_work", "Client"},
                            {"DEMO0002", "Siti Hajar", "TECHNICIAN", "RIG-2", "DEMO"}));
        db.on(QStringLiteral("trip_master_update"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "trip_no"}, {0, "Trip TR000001 saved.", "", "TR000001"}));
        db.on(QStringLiteral("trip_detail_charter_update"), Response::status(0, QStringLiteral("Line saved.")));
        db.on(QStringLiteral("trip_detail_delete"), Response::status(0, QStringLiteral("Line deleted.")));
    }

    // Replaces the screen pointer with a newly opened form and lets its pending events run before
    // the test looks at it. A second call in one test leaves the helpers working on the new form,
    // with its boxes back at their starting values.
    trips_yard::frmPsgrCharter* openScreen()
    {
        screen = open<trips_yard::frmPsgrCharter>();
        testsupport::flushEvents();
        return screen;
    }

    // The screen with trip TR000001 read on the header tab.
    void readTrip()
    {
        openScreen();
        // Get takes the number from this box, so it is filled first. Setting the text directly
        // runs no look-up.
        combo("cboTripNo")->setText(QStringLiteral("TR000001"));
        screen->cmdGet();
    }

    // Changes tab through the tab strip, so the screen's own handling of the change runs:
    // captions, grid layout and the reading of the lines.
    void tab(const char* key) { selectTab(c<controls::TabStrip>(screen, "tabPage"), key); }
    // These helpers find the control by name in the current screen at each call and keep nothing,
    // so they stay right after openScreen is called again.
    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(screen, name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(screen, name); }
    controls::Label* label(const char* name) const { return c<controls::Label>(screen, name); }
    controls::FlexGrid* grid() const { return c<controls::FlexGrid>(screen, "Grid"); }

    // Null until openScreen or readTrip has run; the helpers above need one of them first.
    trips_yard::frmPsgrCharter* screen = nullptr;
};

// Follows one trip through a full round: the defaults of a new screen, Get, a Save with nothing
// edited, then a refused Save. As nothing is edited between Get and the first Save, each argument
// sent must come back out of what Get put on the screen.
TEST_F(CharterTest, TheHeaderIsReadWithTheClientsAddressAndSavedWithEighteenArguments)
{
    openScreen();
    EXPECT_EQ(label("lblMoveType")->Tag(), "CHARTERED");
    EXPECT_EQ(label("lblMoveType")->Caption(), "CHARTERED");
    EXPECT_EQ(text("txtStatus")->Text(), "OPEN");
    EXPECT_EQ(text("txtDate")->Text(), "02/03/2026");
    EXPECT_TRUE(c<controls::Frame>(screen, "fraHeader")->isVisible());
    EXPECT_FALSE(c<controls::Frame>(screen, "fraDetail")->isVisible());

    // Drops the calls made while the screen opened, so the list checked below holds what Get sent
    // and nothing else.
    db.clearCalls();
    combo("cboTripNo")->setText(QStringLiteral("TR000001"));
    screen->cmdGet();
    EXPECT_EQ(db.textsTo("trip_master_get"), QStringList{"trip_master_get  N'TR000001'"});
    // Street, Building, Street3 and Town make one line each, and the blank Street3 keeps its empty
    // line. The replace lets the comparison hold whether the box breaks lines with CR LF or with
    // LF alone.
    EXPECT_EQ(text("txtAddress")->Text().replace("\r\n", "\n"), "1 Jalan Kargo\nBlock B\n\nShah Alam");
    EXPECT_EQ(text("txtPostCode")->Text(), "40000");
    EXPECT_EQ(text("txtContactPerson")->Text(), "Ms Tan") << "the trip's contact replaces the client's";
    EXPECT_EQ(text("txtPhone")->Text(), "+60 3 1");
    EXPECT_EQ(combo("cboVessel")->Text(), "MV-SENTOSA");
    EXPECT_EQ(text("txtPaxMax")->Text(), "") << "Get leaves Pax Max alone";
    // A trip not completed shows no completion date and a save sends none.
    EXPECT_TRUE(c<controls::DTPicker>(screen, "dtpDateCompleted")->Value().isNull());
    EXPECT_EQ(c<controls::CommandButton>(screen, "cmdClose")->Caption(), "CLOSE");

    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.textsTo("trip_master_update"), QStringList{kSavedTrip});
    EXPECT_EQ(ui().prompts(), QStringList{"Trip TR000001 saved."});

    // A refused save keeps the number the box had.
    db.on(QStringLiteral("trip_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "trip_no"}, {-1, "Please specify the vessel.", "", QVariant()}));
    screen->cmdSave();
    EXPECT_EQ(combo("cboTripNo")->Text(), "TR000001");
    // The messages were not cleared between the two saves, so the first save's message is still in
    // the list and the refusal is the last one.
    EXPECT_EQ(ui().messages().last().prompt, "Please specify the vessel.");

    // A blank voyage and a voyage that is no number both go as NULL.
    text("txtVoyage")->setText(QStringLiteral("abc"));
    // saveText gives the text without sending it. "abc" takes the place of the 12 read from the
    // trip, and the arguments on either side show that the NULL stands in the voyage's position.
    EXPECT_TRUE(screen->saveText().contains("N'MV-SENTOSA', NULL,  N'Crew change'")) << screen->saveText().toStdString();
}

// The parts build on each other on one screen: the trip is closed, refused deletion, re-opened,
// refused cancellation for want of approval, read again and then cancelled. Moving a part changes
// the status the next one starts from.
TEST_F(CharterTest, CloseReopensOnlyAfterTheQuestionAndDeleteNeedsApproval)
{
    readTrip();
    db.on(QStringLiteral("trip_status_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Trip TR000001 closed.", "", "CLOSED"}));
    c<controls::CommandButton>(screen, "cmdClose")->click();
    // Closing sends the trip and the user only; re-opening, further down, sends the same two and a
    // third argument.
    EXPECT_EQ(db.lastText(), "trip_status_update  N'TR000001',  N'ADMIN'");
    EXPECT_EQ(text("txtStatus")->Text(), "CLOSED");
    // The same button closes and re-opens, and its caption follows the status the server returned:
    // CLOSED gives RE-OPEN, while OPEN and REOPEN give CLOSE.
    EXPECT_EQ(c<controls::CommandButton>(screen, "cmdClose")->Caption(), "RE-OPEN");

    // Delete on a closed trip, on any tab: refused, nothing sent, nothing cleared.
    db.clearCalls();
    for (const char* key : {"HEADER", "PAX"}) {
        tab(key);
        // Cleared on each pass, so the exact list below proves one message per tab.
        ui().clear();
        screen->cmdDelete();
        EXPECT_EQ(ui().prompts(), QStringList{"Trip have been Closed"});
    }
    // Delete goes by the current tab: on a line tab it deletes a line, on the header it cancels
    // the trip. The rest of the test is about the trip, so it has to be back on HEADER.
    tab("HEADER");
    EXPECT_EQ(db.count("trip_master_cancel") + db.count("trip_detail_delete"), 0);
    EXPECT_EQ(combo("cboTripNo")->Text(), "TR000001");

    // Re-open: No sends nothing; Yes sends "REOPEN".
    db.clearCalls();
    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    ui().queueAnswer(platform::vbNo);
    c<controls::CommandButton>(screen, "cmdClose")->click();
    EXPECT_EQ(db.count("trip_status_update"), 0);
    db.on(QStringLiteral("trip_status_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Trip TR000001 re-opened.", "", "REOPEN"}));
    ui().queueAnswer(platform::vbYes);
    c<controls::CommandButton>(screen, "cmdClose")->click();
    EXPECT_EQ(db.lastText(), "trip_status_update  N'TR000001',  N'ADMIN',  N'REOPEN'");
    EXPECT_EQ(c<controls::CommandButton>(screen, "cmdClose")->Caption(), "CLOSE");

    // Approvals off: refused without a dialog, and the screen cleared all the same.
    g_oLogin->m_authorisationLevel = 0;
    ui().clear();
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Deletion not processed."});
    EXPECT_EQ(db.count("trip_master_cancel"), 0);
    EXPECT_EQ(combo("cboTripNo")->Text(), "");

    // Approved by a supervisor: the cancellation is sent and its status shown.
    combo("cboTripNo")->setText(QStringLiteral("TR000001"));
    // The refusal emptied the screen, so the trip is read again; the scripted row brings it back
    // with status OPEN.
    screen->cmdGet();
    g_oLogin->m_authorisationLevel = 1;
    db.on("authorisation_checks", Response::status(0, "Approved by SUPER."));
    db.on("trip_master_cancel",
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Trip TR000001 cancelled.", "", "CANCELLED"}));
    ui().clear();
    // The script runs while the approval dialog is up, inside cmdDelete, so it must be queued
    // beforehand. It fills in the name and password and presses OK by setting the button's value.
    ui().queueModal([](QWidget* dialog) {
        controls::setText(controls::findControl(dialog, QStringLiteral("txtAuthoriser")), "SUPER");
        controls::setText(controls::findControl(dialog, QStringLiteral("txtPswd")), "SECRET");
        controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdOk"))->setValue(true);
        return 0;
    });
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo("trip_master_cancel"), QStringList{"trip_master_cancel  N'ADMIN',  N'TR000001'"});
    // Looks for the message among the others, so any message belonging to the approval itself does
    // not matter.
    EXPECT_TRUE(ui().prompts().contains("Trip TR000001 cancelled."));
    // The login object is global and outlives this screen, so the level is put back to 0.
    g_oLogin->m_authorisationLevel = 0;
}

TEST_F(CharterTest, EachTabHasItsCaptionsAndItsCommands)
{
    readTrip();
    // What one line tab should show. The same boxes serve both tabs under different captions; view
    // tells whether the profile button is visible, and descriptionEnabled whether the description
    // can be typed.
    struct Case {
        const char* tab;
        const char* lineCaption;
        const char* weightCaption;
        const char* refCaption;
        bool view;
        bool descriptionEnabled;
    };
    const Case cases[] = {
        {"PAX", "PAX Number", "Site of Work", "PAN Reference", true, false},
        {"GOODS", "Cargo Number", "Weight (Kg)", "CAN Reference", false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tab);
        db.clearCalls();
        tab(k.tab);
        EXPECT_EQ(screen->currentTab(), k.tab);
        // The layout is asked for under the screen's name with the tab's key added, PSGRCHARTERPAX
        // for PAX. If no call was made, value(0) gives an empty text and the check fails instead
        // of reading past the list.
        EXPECT_TRUE(db.textsTo("system_gridtitle_get").value(0).contains(QStringLiteral("PSGRCHARTER") + k.tab));
        EXPECT_EQ(db.textsTo("trip_detail_get"),
                  QStringList{QStringLiteral("trip_detail_get  N'TR000001', NULL,  N'%1'").arg(QLatin1String(k.tab))});
        EXPECT_EQ(label("lblLine")->Caption(), k.lineCaption);
        EXPECT_EQ(label("lblWeight")->Caption(), k.weightCaption);
        EXPECT_EQ(label("lblDNRef")->Caption(), k.refCaption);
        EXPECT_EQ(label("lblVehicle")->Caption(), "Vehicle Number");
        EXPECT_EQ(c<controls::CommandButton>(screen, "cmdView")->isVisible(), k.view);
        // The box counts as open for typing only when it is both enabled and not locked, so either
        // way of closing it satisfies the PAX case.
        EXPECT_EQ(text("txtItemDescritption")->isEnabled() && !text("txtItemDescritption")->Locked(), k.descriptionEnabled);
        EXPECT_FALSE(c<controls::Frame>(screen, "fraClient")->isEnabled());
        // Get reads nothing on a line tab; Save sends the line.
        db.clearCalls();
        screen->cmdGet();
        EXPECT_EQ(db.calls().size(), 0);
        screen->cmdSave();
        EXPECT_EQ(db.count("trip_detail_charter_update"), 1);
        EXPECT_EQ(db.count("trip_master_update"), 0);
    }
    // The grid's cells 2 and 4 by tab: the designation and site of work on PAX.
    tab("PAX");
    EXPECT_EQ(grid()->TextMatrix(1, 2), "ENGINEER");
    EXPECT_EQ(grid()->TextMatrix(1, 4), "PLATFORM-A");
    // Row 0 holds the titles, so row 1 is the trip's first line. The click copies its nine cells
    // into the boxes checked below.
    testsupport::clickShownCell(grid(), 1, 1);
    const std::pair<const char*, const char*> filled[] = {
        {"txtLine", "DEMO0001"}, {"txtItemDescritption", "Ahmad Faizal"}, {"txtQty", "ENGINEER"}, {"txtDimension", "DEMO"},
        {"txtWeight", "PLATFORM-A"}, {"txtVehicle", "V1"}, {"txtDriver", "D1"}, {"txtRemark", "R1"}, {"txtDNRef", "PAN-1"}};
    for (const auto& [box, value] : filled)
        EXPECT_EQ(text(box)->Text(), value) << box;

    // The line save: twelve texts; a refusal keeps the boxes, a success clears them.
    db.clearCalls();
    db.on(QStringLiteral("trip_detail_charter_update"), Response::status(-1, QStringLiteral("Trip TR000001 is closed.")));
    screen->cmdSave();
    // The order is not that of the boxes: the vehicle goes right after the description, ahead of
    // the designation, client and site of work.
    EXPECT_EQ(db.textsTo("trip_detail_charter_update"),
              QStringList{"trip_detail_charter_update  N'ADMIN',  N'TR000001',  N'PAX',  N'DEMO0001',  N'Ahmad Faizal', "
                          " N'V1',  N'ENGINEER',  N'DEMO',  N'PLATFORM-A',  N'D1',  N'R1',  N'PAN-1'"});
    EXPECT_EQ(text("txtLine")->Text(), "DEMO0001");
    db.on(QStringLiteral("trip_detail_charter_update"), Response::status(0, QStringLiteral("Line saved.")));
    screen->cmdSave();
    EXPECT_EQ(text("txtLine")->Text(), "");

    // Delete names the trip and the number, reloads and clears.
    testsupport::clickShownCell(grid(), 1, 1);
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo("trip_detail_delete"), QStringList{"trip_detail_delete  N'ADMIN',  N'TR000001',  N'DEMO0001'"});
    EXPECT_EQ(text("txtLine")->Text(), "");
    EXPECT_EQ(db.count("trip_detail_get"), 1);
}

TEST_F(CharterTest, ThePassengerNumberLooksThePassengerUpAndViewsTheProfile)
{
    openScreen();
    tab("PAX");
    // Without a trip every key brings the message, and the key is still typed.
    QTest::keyClicks(text("txtLine")->editor(), "d2");
    EXPECT_EQ(ui().prompts(), (QStringList{"Please specify / update trip number", "Please specify / update trip number"}));
    EXPECT_EQ(text("txtLine")->Text(), "d2");

    // Opens a new screen, so the "d2" typed above is gone and the tab has to be chosen again.
    readTrip();
    tab("PAX");
    ui().clear();
    db.clearCalls();
    QTest::keyClicks(text("txtLine")->editor(), "demo0002");
    EXPECT_EQ(text("txtLine")->Text(), "DEMO0002");
    QTest::keyClick(text("txtLine")->editor(), Qt::Key_Return);
    // The calls were cleared before typing, so this single entry shows that the eight keys sent
    // nothing and that Return started the look-up.
    EXPECT_EQ(db.textsTo("passenger_data_get"), QStringList{"passenger_data_get  N'DEMO0002'"});
    EXPECT_EQ(text("txtItemDescritption")->Text(), "Siti Hajar");
    EXPECT_EQ(text("txtQty")->Text(), "TECHNICIAN");
    EXPECT_EQ(text("txtWeight")->Text(), "RIG-2");
    EXPECT_EQ(text("txtDimension")->Text(), "DEMO");
    EXPECT_TRUE(ui().prompts().isEmpty());

    // The profile pop-up gets the number and reads the passenger when shown.
    db.on(QStringLiteral("passenger_data_get"),
          Response::row({"passenger_no", "passenger_name", "Client", "client_name", "date_of_birth"},
                        {"DEMO0002", "Siti Hajar", "DEMO", "Demo Client", QDate(1990, 9, 3)}));
    QString shown;
    // Runs while the pop-up is open, during the click on View. If the pop-up never appears, shown
    // stays empty and the comparison fails.
    ui().queueModal([&shown](QWidget* dialog) {
        shown = controls::text(controls::findControl(dialog, QStringLiteral("txtPsgrName"))) + u'|'
                + controls::text(controls::findControl(dialog, QStringLiteral("txtClientName"))) + u'|'
                + controls::text(controls::findControl(dialog, QStringLiteral("txtDateOfBirth")));
        return 0;
    });
    c<controls::CommandButton>(screen, "cmdView")->click();
    EXPECT_EQ(shown, "Siti Hajar|Demo Client|03/09/1990");

    text("txtLine")->setText(QString());
    ui().clear();
    c<controls::CommandButton>(screen, "cmdView")->click();
    EXPECT_EQ(ui().prompts(), QStringList{"No Passenger selected"});
}

TEST_F(CharterTest, PortsMustDifferAndTheVesselLookUpGivesPaxMax)
{
    openScreen();
    // The row that the next look-up will return as the user's choice; it has to be queued before
    // DropDown is emitted, since that starts the look-up.
    testsupport::scriptedLookups().queueRow({"PKL", "Port Klang"});
    emit combo("cboPortFrom")->DropDown();
    EXPECT_EQ(combo("cboPortFrom")->Text(), "PKL");
    testsupport::scriptedLookups().queueRow({"PKL", "Port Klang"});
    emit combo("cboPortTo")->DropDown();
    // Nothing was cleared since the screen opened, so a count of one also shows that choosing Port
    // From alone brought no message.
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().value(0).startsWith("Port From and Port To cannot be the same"));
    EXPECT_TRUE(ui().prompts().value(0).endsWith("Please correct"));
    // The port just chosen is the one emptied; the earlier choice stays.
    EXPECT_EQ(combo("cboPortTo")->Text(), "");
    EXPECT_EQ(combo("cboPortFrom")->Text(), "PKL");

    // The vessel's load_unit is what the screen shows as Pax Max, so 120 here gives "120" in the
    // box.
    db.on(QStringLiteral("asset_data_get"), Response::row({"load_unit"}, {120}));
    testsupport::scriptedLookups().queueRow({"MV-SENTOSA", "MV Sentosa"});
    emit combo("cboVessel")->DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "EQUIPMENT");
    EXPECT_EQ(combo("cboVessel")->Text(), "MV-SENTOSA");
    EXPECT_EQ(text("txtPaxMax")->Text(), "120");
}

TEST_F(CharterTest, TheTripLookUpReadsTheTripAndItsPaxMaxAndTheClientsTheTypedText)
{
    openScreen();
    // Get by itself leaves Pax Max alone, but choosing the trip in the look-up fills it from the
    // vessel, so the vessel's answer is needed here too.
    db.on(QStringLiteral("asset_data_get"), Response::row({"load_unit"}, {120}));
    combo("cboTripNo")->setText(QStringLiteral("TR0"));
    testsupport::scriptedLookups().queueRow({"TR000001", "15 Dec 2026"});
    db.clearCalls();
    emit combo("cboTripNo")->DropDown();
    const auto trip = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(trip.kind(), "PSGR_TRIP");
    // The part of the number already typed goes along as the search text, and the screen's move
    // type as the next value.
    EXPECT_EQ(trip.value(1), "TR0");
    EXPECT_EQ(trip.value(2), "CHARTERED");
    EXPECT_EQ(db.textsTo("trip_master_get"), QStringList{"trip_master_get  N'TR000001'"});
    EXPECT_EQ(text("txtPaxMax")->Text(), "120");
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");

    // The client look-up searches with what was typed since the last look-up, else with
    // nothing, and then fills the address block.
    struct Case {
        bool typed;
        const char* search;
    };
    // The order matters: the second pass relies on the first having just done a look-up, with
    // nothing typed since, although the box then holds DEMO.
    for (const Case& k : {Case{true, "DE"}, Case{false, ""}}) {
        SCOPED_TRACE(k.search);
        if (k.typed) {
            // The trip left DEMO in the box, so it is emptied first. Real key presses follow,
            // because the search depends on what was typed and not on what the box holds.
            combo("cboClient")->setText(QString());
            QTest::keyClicks(combo("cboClient"), "DE");
        }
        testsupport::scriptedLookups().queueRow({"DEMO", "Demo Client"});
        db.clearCalls();
        emit combo("cboClient")->DropDown();
        EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "CLIENT");
        EXPECT_TRUE(testsupport::scriptedLookups().lastRequest().value(1).startsWith(QLatin1String(k.search)));
        EXPECT_TRUE(db.textsTo("get_client").contains("get_client  N'DEMO'"));
        EXPECT_EQ(text("txtState")->Text(), "SGR");
    }
}

TEST_F(CharterTest, TheManifestRunsOnEveryTabWithTheTripNumber)
{
    // The report's template name comes from the database; the runner's entries below show it
    // reaching both Preview and Print.
    db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"Trip Manifest.rpt"}));
    readTrip();
    // Takes the place of real printing and notes each run as mode, template and trip number. It
    // has to exist before the first command and last until the final check.
    testsupport::RecordingReportRunner runner;
    screen->cmdPreview();
    tab("GOODS");
    screen->cmdPrint();
    EXPECT_EQ(runner.runs, (QStringList{"preview Trip Manifest.rpt|TR000001", "print Trip Manifest.rpt|TR000001"}));
}

} // namespace
