// What the vessel loading screen sends and shows on the recording database: the call
// texts of read, save (18 arguments), scan, pallet list and process; the direction kept
// across scans; the pallet shown without its suffix; Process by the trip's status and its
// question; an empty completion date sent as NULL.

#include "controls/CommandButton.h"
#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "platform/UiServices.h"
#include "tests/support/ScreenFixture.h"
#include "trips_yard/frmNBDespatch.h"

#include <QTest>

namespace {

using testsupport::Response;

// Opens the screen on a recording database that answers by call name and keeps the text of each
// call. Registering an answer again under the same name replaces the earlier one, which is how the
// tests change a trip's status or turn a scan into a refusal halfway through.
class VesselLoadingTest : public testsupport::ScreenTest {
protected:
    // The answers are registered before the screen is opened in the last step, so whatever it asks
    // for while loading is already covered.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Five titles, in the order of the columns that trip_detail_get returns below: column 0 is
        // the pallet and column 4 the status.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Pallet", 10, "L", 0}, {"Dimension", 10, "L", 0}, {"Weight", 10, "R", 0},
                              {"Client", 10, "L", 0}, {"Status", 10, "C", 0}}));
        // An empty QVariant stands for a NULL completion date.
        trip("OPEN", QVariant());
        db.on(QStringLiteral("trip_detail_get"),
              Response::rows({"passenger_no", "dimension", "weight", "Client", "Status"},
                             {{"P000000130", "0.85 m3", "42.5", "DEMO", "LOADED"}}));
        db.on(QStringLiteral("trip_detail_scheduled_update"), Response::status(0, QStringLiteral("loaded")));
        db.on(QStringLiteral("trip_master_update"), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "trip_no"},
                                                                  {0, "Trip TR000003 created.", "", "TR000003"}));
        db.on(QStringLiteral("trip_scheduled_process"), Response::status(0, QStringLiteral("Trip TR000002 closed.")));
        s = open<trips_yard::frmNBDespatch>();
    }

    // Only replaces the database's answer. The screen goes on showing the old trip until the next
    // cmdGet.
    void trip(const char* status, const QVariant& completed)
    {
        db.on(QStringLiteral("trip_master_get"),
              Response::row({"create_date", "Status", "trip_date", "trip_time", "origin", "Destination", "VESSEL", "voyage",
                             "Remark", "Driver", "complete_date", "complete_time"},
                            {QDate(2026, 3, 1), status, QDate(2026, 3, 2), "14:00", "PKL", "LGK", "MV-SENTOSA", 13,
                             "Cargo", "CAPT-RAHMAN", completed, ""}));
    }

    controls::TextBox* box(const char* name) { return c<controls::TextBox>(s, name); }
    controls::ComboBox* combo(const char* name) { return c<controls::ComboBox>(s, name); }
    controls::CommandButton* button(const char* name) { return c<controls::CommandButton>(s, name); }
    controls::FlexGrid* grid() { return c<controls::FlexGrid>(s, "grdPallet"); }

    // Types through the editor as a scanner would, so the box's own key handling, such as
    // upper-casing, takes part; setText would not send keys. Return sends the scan, and the events
    // are flushed so that its effects are complete before the caller checks them.
    void scan(const QString& typed)
    {
        auto* pallet = box("txtPallet");
        pallet->setFocus();
        QTest::keyClicks(pallet->editor(), typed);
        QTest::keyClick(pallet->editor(), Qt::Key_Return);
        testsupport::flushEvents();
    }

    trips_yard::frmNBDespatch* s = nullptr;
};

TEST_F(VesselLoadingTest, CallTextsOfReadSaveScanLinesAndProcess)
{
    EXPECT_EQ(s->toolBarLetters(), "CGSPVD") << "Delete is offered though it does nothing";
    EXPECT_EQ(c<controls::Label>(s, "lblMoveType")->Tag(), "SCHEDULED");
    EXPECT_EQ(box("txtStatus")->Text(), "OPEN");
    combo("cboTripNo")->setText(QStringLiteral("TR000002"));
    // Forgets the calls made while opening, so the checks see only those of cmdGet.
    db.clearCalls();
    s->cmdGet();
    // The spacing is part of the comparison: quoted texts and dates follow two spaces, NULL and
    // plain numbers one.
    EXPECT_EQ(db.textsTo("trip_master_get"), QStringList{"trip_master_get  N'TR000002'"});
    EXPECT_EQ(db.textsTo("trip_detail_get"), QStringList{"trip_detail_get  N'TR000002', NULL,  N'SCHEDULED'"});
    EXPECT_EQ(db.count("asset_data_get"), 0) << "Get alone leaves Max Load";
    EXPECT_EQ(combo("cboVessel")->Text(), "MV-SENTOSA");
    // P000000130 from the database loses its last character in the grid.
    EXPECT_EQ(grid()->TextMatrix(1, 0), "P00000013") << "shown without the suffix";
    EXPECT_EQ(grid()->TextMatrix(1, 4), "LOADED");
    // The trip without a completion date: none shown, NULL sent (not today).
    EXPECT_TRUE(c<controls::DTPicker>(s, "dtpDateCompleted")->Value().isNull());
    // The voyage goes out as a bare number, 13, and the move type SCHEDULED appears twice among
    // the 18 arguments. The trip's status OPEN is shown on the screen but not sent.
    EXPECT_EQ(s->saveText(), "trip_master_update  N'ADMIN',  N'TR000002',  {d'2026-03-02'},  N'14:00',  N'PKL',  N'LGK', "
                             " N'MV-SENTOSA', 13,  N'Cargo',  N'SCHEDULED',  N'CAPT-RAHMAN', NULL, NULL, NULL, NULL, NULL, "
                             " N'SCHEDULED', NULL");
    // A scan sends the pallet number in full, with the last character that the grid leaves out.
    box("txtPallet")->setText(QStringLiteral("P000000130"));
    EXPECT_EQ(s->scanText(), "trip_detail_scheduled_update  N'ADMIN',  N'TR000002',  N'P000000130',  N'>'");
    EXPECT_EQ(s->processText(), "trip_scheduled_process  N'ADMIN',  N'TR000002'");

    // A completion date read is shown and sent.
    trip("OPEN", QDate(2026, 3, 4));
    // The new answer reaches the fields only through this read.
    s->cmdGet();
    EXPECT_TRUE(s->saveText().contains("{d'2026-03-04'}")) << s->saveText().toStdString();

    // A new trip's save shows the server's number and leaves the list alone.
    s->cmdClear();
    db.clearCalls();
    ui().clear();
    s->cmdSave();
    // Clear emptied the trip number, so NULL goes in its place and the server picks one. TR000003
    // comes from the trip_no column of the answer set in SetUp.
    EXPECT_TRUE(db.textsTo("trip_master_update").value(0).startsWith("trip_master_update  N'ADMIN', NULL,"));
    EXPECT_EQ(combo("cboTripNo")->Text(), "TR000003");
    EXPECT_EQ(ui().prompts(), QStringList{"Trip TR000003 created."});
    EXPECT_EQ(db.count("trip_detail_get"), 0);
}

TEST_F(VesselLoadingTest, TheDirectionIsKeptAcrossScansUntilSwitchedOrCleared)
{
    combo("cboTripNo")->setText(QStringLiteral("TR000002"));
    EXPECT_EQ(button("cmdAddMinus")->ToolTipText(), "Load on vessel");
    // The sent text is only the tail of the call, the pallet and the direction; the user and the
    // trip before it are the same for each step.
    struct Step {
        bool switchFirst;
        const char* typed;
        const char* sent;
    };
    // The steps share one screen, so their order counts. The direction starts as '>', turns to '<'
    // at the second step, stays so for the third and fourth, and turns back at the fifth.
    const Step steps[] = {
        {false, "p000000130", "N'P000000130',  N'>'"}, // typed letters go upper case, sent as scanned
        {true, "P000000140", "N'P000000140',  N'<'"},
        {false, "P000000150", "N'P000000150',  N'<'"}, // still unloading
        {false, "", "NULL,  N'<'"},                     // Enter in an empty box still sends
        {true, "P000000160", "N'P000000160',  N'>'"},
    };
    for (const Step& k : steps) {
        SCOPED_TRACE(k.typed);
        if (k.switchFirst)
            QTest::mouseClick(button("cmdAddMinus"), Qt::LeftButton);
        // Cleared after the switch and before the scan, so the count of one reload below belongs
        // to this scan alone.
        db.clearCalls();
        scan(QString::fromLatin1(k.typed));
        // value(0) gives an empty string when no call was made, so a missing call fails the check
        // instead of reading past the list.
        EXPECT_TRUE(db.textsTo("trip_detail_scheduled_update").value(0).endsWith(QString::fromLatin1(k.sent)))
            << db.textsTo("trip_detail_scheduled_update").value(0).toStdString();
        EXPECT_EQ(db.count("trip_detail_get"), 1) << "the list reloaded after every scan";
        EXPECT_EQ(box("txtPallet")->Text(), "");
    }
    // The fifth step left '>', so one more click gives '<'.
    QTest::mouseClick(button("cmdAddMinus"), Qt::LeftButton);
    EXPECT_EQ(button("cmdAddMinus")->Caption(), "<");
    EXPECT_EQ(button("cmdAddMinus")->ToolTipText(), "Unload from vessel");
    s->cmdGet();
    EXPECT_EQ(button("cmdAddMinus")->Caption(), "<") << "loading a trip keeps the direction";
    // Unlike Get, Clear resets the direction, and both the caption and the Tag must follow.
    s->cmdClear();
    EXPECT_EQ(button("cmdAddMinus")->Caption(), ">");
    EXPECT_EQ(button("cmdAddMinus")->Tag(), ">");

    // A refused scan shows the server's reason and empties the box all the same.
    db.on(QStringLiteral("trip_detail_scheduled_update"), Response::status(-1, QStringLiteral("Pallet X is not in stock.")));
    combo("cboTripNo")->setText(QStringLiteral("TR000002"));
    ui().clear();
    scan(QStringLiteral("X"));
    EXPECT_EQ(ui().prompts(), QStringList{"Pallet X is not in stock."});
    EXPECT_EQ(box("txtPallet")->Text(), "");
}

TEST_F(VesselLoadingTest, ProcessFollowsTheStatusAndAsksFirst)
{
    struct Case {
        const char* status;
        bool enabled;
    };
    // Of the three statuses only CLOSED disables the button; a re-opened trip can be processed
    // like an open one.
    for (const Case& k : {Case{"OPEN", true}, Case{"CLOSED", false}, Case{"REOPEN", true}}) {
        SCOPED_TRACE(k.status);
        trip(k.status, QVariant());
        combo("cboTripNo")->setText(QStringLiteral("TR000002"));
        s->cmdGet();
        EXPECT_EQ(button("cmdProcess")->isEnabled(), k.enabled);
    }
    s->cmdClear();
    EXPECT_TRUE(button("cmdProcess")->isEnabled()) << "Clear enables Process again";

    // No trip: nothing asked or sent; No: nothing sent; Yes: sent and answered.
    db.clearCalls();
    ui().clear();
    // The trip number is still empty from cmdClear, so this click must stop before the question.
    QTest::mouseClick(button("cmdProcess"), Qt::LeftButton);
    EXPECT_TRUE(ui().prompts().isEmpty());
    combo("cboTripNo")->setText(QStringLiteral("TR000002"));
    // The answer is queued before the click, since the question is asked while the click is being
    // handled.
    ui().queueAnswer(platform::vbNo);
    QTest::mouseClick(button("cmdProcess"), Qt::LeftButton);
    EXPECT_EQ(ui().prompts(), QStringList{"Process and Close Loading?"});
    EXPECT_EQ(db.count("trip_scheduled_process"), 0);
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    QTest::mouseClick(button("cmdProcess"), Qt::LeftButton);
    EXPECT_EQ(db.textsTo("trip_scheduled_process"), QStringList{"trip_scheduled_process  N'ADMIN',  N'TR000002'"});
    // The question comes first, then the server's message. The extra parentheses keep the macro
    // from splitting the list at its comma.
    EXPECT_EQ(ui().prompts(), (QStringList{"Process and Close Loading?", "Trip TR000002 closed."}));

    // Get of a trip the server does not know changes nothing, the list included.
    trip("OPEN", QVariant());
    // Fills the header and one pallet line first, so that there is something for the failed read
    // to leave untouched.
    s->cmdGet();
    // A result with a column but no rows is how an unknown trip looks to the screen.
    db.on(QStringLiteral("trip_master_get"), Response::rows({"Status"}, {}));
    combo("cboTripNo")->setText(QStringLiteral("TR999999"));
    s->cmdGet();
    EXPECT_EQ(combo("cboVessel")->Text(), "MV-SENTOSA");
    // Still the title row and the one pallet read before.
    EXPECT_EQ(grid()->Rows(), 2);
}

TEST_F(VesselLoadingTest, PortsMustDifferAndTheVesselAndCaptainLookUpsFillTheHeader)
{
    // Each drop-down takes one queued row, so the row goes in first. Port To is picked before Port
    // From, which makes Port From the box that is refused.
    testsupport::scriptedLookups().queueRow({"PKL", "Port Klang"});
    emit combo("cboPortTo")->DropDown();
    testsupport::scriptedLookups().queueRow({"PKL", "Port Klang"});
    emit combo("cboPortFrom")->DropDown();
    // One prompt for two picks: the first raised none, as there was no equal port yet.
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().value(0).startsWith("Port From and Port To cannot be the same"));
    EXPECT_EQ(combo("cboPortFrom")->Text(), "") << "the box just picked is emptied";
    EXPECT_EQ(combo("cboPortTo")->Text(), "PKL");

    // Picking a vessel looks up its load, and load_unit 85 becomes the figure in the box. Get, as
    // the first test shows, does not make this call.
    db.on(QStringLiteral("asset_data_get"), Response::row({"load_unit"}, {85}));
    testsupport::scriptedLookups().queueRow({"MV-LANGKAWI", "MV Langkawi"});
    emit combo("cboVessel")->DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "EQUIPMENT");
    EXPECT_EQ(box("txtPaxMax")->Text(), "85");
    testsupport::scriptedLookups().queueRow({"CAPT-RAHMAN", "Captain Rahman"});
    emit combo("cboDriver")->DropDown();
    EXPECT_EQ(combo("cboDriver")->Text(), "CAPT-RAHMAN");
}

} // namespace
