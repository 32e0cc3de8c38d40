// What the visitor registry sends and shows on the recording database, on a set clock
// (2 Mar 2026): the load's history of today, the option and the date pop-up, a visit
// chosen from the history, read by Enter, the 21-argument save (blank fields NULL), the
// company look-up with its details, the visit code's description, and the tab widths.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "lookups/frmPopupDate2.h"
#include "tests/support/GridCellClick.h"
#include "tests/support/ScreenFixture.h"
#include "trips_yard/frmVisitorRegistry.h"

#include <QTest>

namespace {

using testsupport::Response;

// The complete text of the default history read: no row id, the set clock's date and the option
// PENDING. The tests compare it whole, so it has to match down to the spacing.
const QString kTodaysPending = "visitor_registry_get  N'VISITORREGISTRY', NULL, NULL, NULL,  {d'2026-03-02'},  N'PENDING'";

// Here the answers are keyed by the leading part of the call text and not just by the procedure
// name, because one procedure serves both the history and a single visit. The tests open the
// screen themselves through openScreen.
class VisitorRegistryTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sClientWarehouse = QStringLiteral("WH01");
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Row", 5, "R", 0}, {"Visitor ID", 12, "L", 0}, {"Visitor Name", 16, "L", 0}}));
        // NULL as row id asks for the history; 7, the id of its single row, asks for that visit in
        // full. The two keys must stay distinct or a click would be answered with the list.
        db.on(QStringLiteral("visitor_registry_get  N'VISITORREGISTRY', NULL"),
              Response::rows({"row_id", "visitor_id", "visitor_name"}, {{7, "S1234567A", "Tan Wei Ming"}}));
        db.on(QStringLiteral("visitor_registry_get  N'VISITORREGISTRY', 7"),
              Response::row({"row_id", "visitor_id", "visitor_name", "gender", "company_id", "company_name",
                             "arrival_date", "visit_code", "Remark", "mobile"},
                            {7, "S1234567A", "Tan Wei Ming", "Male", "DHL", "DHL Express", QDate(2026, 3, 2),
                             "DELIVERY", "Collect", "+60 12"}));
        db.on(QStringLiteral("visitor_registry_update"), Response::status(0, QStringLiteral("Visit saved.")));
        // Has a phone and a fax but no mobile column, which the look-up test relies on.
        db.on(QStringLiteral("entity_master_get"),
              Response::row({"entity_name", "Street", "Building", "Street3", "Town", "State", "Country", "post_code",
                             "Phone", "fax"},
                            {"GLS Logistics", "1 Jalan Kargo", "Block B", "", "Shah Alam", "SGR", "MY", "40000",
                             "+60 3 555", "+60 3 556"}));
    }

    // Must run before text, combo or grid is used, since they search the screen held here. The
    // flush lets the work queued by the load finish before a test looks at the calls.
    trips_yard::frmVisitorRegistry* openScreen()
    {
        screen = open<trips_yard::frmVisitorRegistry>();
        testsupport::flushEvents();
        return screen;
    }

    // Has to be called before the click that opens the pop-up. A valid date is picked as if
    // clicked in the calendar; an invalid one, QDate(), cancels. The cast is unchecked, so the
    // next modal window must be the date pop-up.
    void answerDate(const QDate& date)
    {
        ui().queueModal([date](QWidget* w) {
            auto* popup = static_cast<lookups::frmPopupDate2*>(w);
            if (date.isValid())
                popup->MonthView1_DateClick(date);
            else
                popup->cmdAbort_Click();
            return 0;
        });
    }

    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(screen, name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(screen, name); }
    controls::FlexGrid* grid() const { return c<controls::FlexGrid>(screen, "Grid"); }

    trips_yard::frmVisitorRegistry* screen = nullptr;
};

TEST_F(VisitorRegistryTest, OpensOnTodaysPendingVisitsAndReloadsByOptionAndDate)
{
    openScreen();
    // Loading reads the history twice, first without an option and then with PENDING; the check
    // fixes both the number of reads and their order.
    EXPECT_EQ(db.textsTo(QStringLiteral("visitor_registry_get")),
              (QStringList{"visitor_registry_get  N'VISITORREGISTRY', NULL, NULL, NULL,  {d'2026-03-02'}, NULL",
                           kTodaysPending}));
    EXPECT_EQ(combo("cboGender")->ListIndex(), 0);

    db.clearCalls();
    // Choosing an option is enough to read again; no button is pressed.
    combo("cboOption")->setListIndex(2);
    EXPECT_EQ(db.lastText(), "visitor_registry_get  N'VISITORREGISTRY', NULL, NULL, NULL,  {d'2026-03-02'},  N'ALL'");

    // A chosen date; a cancelled pop-up goes back to today.
    db.clearCalls();
    answerDate(QDate(2026, 2, 27));
    c<controls::CommandButton>(screen, "cmdDate")->click();
    // The date changes while the option ALL, chosen before, is kept.
    EXPECT_EQ(db.lastText(), "visitor_registry_get  N'VISITORREGISTRY', NULL, NULL, NULL,  {d'2026-02-27'},  N'ALL'");
    // The date held is 27 February at this point, so a return to 2 March shows that cancelling
    // resets it and does not just keep the last choice.
    answerDate(QDate());
    c<controls::CommandButton>(screen, "cmdDate")->click();
    EXPECT_EQ(db.lastText(), "visitor_registry_get  N'VISITORREGISTRY', NULL, NULL, NULL,  {d'2026-03-02'},  N'ALL'");
}

TEST_F(VisitorRegistryTest, AVisitChosenFromTheHistoryIsReadWithItsDateAndSaved)
{
    openScreen();
    db.clearCalls();
    // Row 1 is the first visit under the titles; its row id 7 becomes the second argument of the
    // read.
    testsupport::clickShownCell(grid(), 1, 0);
    testsupport::flushEvents();
    // One visit is read with the date but without the option at the end, which the history reads
    // do carry.
    EXPECT_EQ(db.textsTo(QStringLiteral("visitor_registry_get")),
              QStringList{"visitor_registry_get  N'VISITORREGISTRY', 7, NULL, NULL,  {d'2026-03-02'}"});
    EXPECT_EQ(text("txtVisitorID")->Text(), "S1234567A");
    EXPECT_EQ(combo("cboGender")->Text(), "Male");
    EXPECT_EQ(combo("cboEntityID")->Text(), "DHL");
    // Shown day first, so 02/03/2026 is 2 March; the save below sends it back as {d'2026-03-02'}.
    EXPECT_EQ(text("txtArrival")->Text(), "02/03/2026");

    db.clearCalls();
    screen->cmdSave();
    // All 21 arguments in order. The visit's answer had no address, phone or fax, and fields left
    // blank go out as NULL, not as empty strings.
    EXPECT_EQ(db.textsTo(QStringLiteral("visitor_registry_update")),
              QStringList{"visitor_registry_update  N'ADMIN',  N'S1234567A',  N'Tan Wei Ming',  N'Male',  N'DHL', "
                          " N'DHL Express', NULL, NULL, NULL, NULL, NULL, NULL,  N'+60 12', NULL, NULL, NULL,"
                          "  {d'2026-03-02'}, NULL, NULL,  N'DELIVERY',  N'Collect'"});
    // The history is read again, the fields stay, and a good answer shows nothing.
    EXPECT_EQ(db.lastText(), kTodaysPending);
    EXPECT_EQ(text("txtVisitorName")->Text(), "Tan Wei Ming");
    EXPECT_TRUE(ui().prompts().isEmpty());

    // Enter in the visitor ID box reads with the row id held and no date.
    db.clearCalls();
    // The save kept the fields and the row id, so the 7 is still sent, now along with the ID and
    // the name. The date is NULL here, unlike in the read from the history.
    QTest::keyClick(text("txtVisitorID")->editor(), Qt::Key_Return);
    EXPECT_EQ(db.textsTo(QStringLiteral("visitor_registry_get")),
              QStringList{"visitor_registry_get  N'VISITORREGISTRY', 7,  N'S1234567A',  N'Tan Wei Ming', NULL"});
}

TEST_F(VisitorRegistryTest, AnEmptySaveSendsTheUserAndNullsAndShowsARefusal)
{
    openScreen();
    db.on(QStringLiteral("visitor_registry_update"),
          Response::status(-1, QStringLiteral("Please specify the visitor ID.")));
    screen->cmdSave();
    // With the user in front this makes the 21 arguments. The arrival date is among the NULLs: an
    // untouched form does not send today's date.
    QStringList nulls(20, QStringLiteral("NULL"));
    EXPECT_EQ(db.textsTo(QStringLiteral("visitor_registry_update")),
              QStringList{"visitor_registry_update  N'ADMIN', " + nulls.join(QStringLiteral(", "))});
    ASSERT_FALSE(ui().messages().isEmpty());
    EXPECT_TRUE(ui().messages().value(0).prompt.contains("Please specify the visitor ID."));
    // Clicking an empty history empties the fields and reads nothing.
    db.on(QStringLiteral("visitor_registry_get  N'VISITORREGISTRY', NULL"), Response::empty());
    // The new answer alone does not change the grid; switching the option reads again and empties
    // it.
    combo("cboOption")->setListIndex(1);
    // Puts something in the box, so that finding it empty after the click proves the click cleared
    // it.
    text("txtVisitorName")->setText(QStringLiteral("x"));
    db.clearCalls();
    // The signal is emitted directly, since the empty history has no visit row to click.
    emit grid()->Click();
    EXPECT_EQ(text("txtVisitorName")->Text(), "");
    EXPECT_TRUE(db.textsTo(QStringLiteral("visitor_registry_get")).isEmpty());
}

TEST_F(VisitorRegistryTest, LookUpsFillTheCompanyAndTheVisitCodesDescription)
{
    openScreen();
    // Typed before the company is picked, to show at the end that the look-up leaves the visitor's
    // own mobile alone.
    text("txtMobile")->setText(QStringLiteral("+60 19"));
    testsupport::scriptedLookups().queueRow({"GLS", "GLS Logistics"});
    emit combo("cboEntityID")->DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "ENTITY");
    EXPECT_EQ(combo("cboEntityID")->Text(), "GLS");
    EXPECT_EQ(text("txtEntityName")->Text(), "GLS Logistics");
    // The look-up itself gives only the code and the name. The address comes from
    // entity_master_get, whose parts are joined in one box: the street leads and the town follows
    // further on.
    EXPECT_TRUE(text("txtAddress")->Text().startsWith("1 Jalan Kargo")) << text("txtAddress")->Text().toStdString();
    EXPECT_TRUE(text("txtAddress")->Text().contains("Shah Alam"));
    EXPECT_EQ(combo("cboCountry")->Text(), "MY");
    EXPECT_EQ(text("txtFax")->Text(), "+60 3 556");
    EXPECT_EQ(text("txtMobile")->Text(), "+60 19");

    // The visit code's description replaces whatever was typed, so the box must not be empty
    // beforehand.
    text("txtRemark")->setText(QStringLiteral("typed"));
    db.on(QStringLiteral("get_parameters"), Response::row({"Param_desc"}, {"Audit or inspection"}));
    testsupport::scriptedLookups().queueRow({"AUDIT", "Audit or inspection"});
    emit combo("cboVisitCode")->DropDown();
    EXPECT_EQ(combo("cboVisitCode")->Text(), "AUDIT");
    EXPECT_EQ(text("txtRemark")->Text(), "Audit or inspection");
}

TEST_F(VisitorRegistryTest, HistoryTabWidensTheGridAndHidesTheVisit)
{
    openScreen();
    auto* history = c<controls::Frame>(screen, "fraHistory");
    // On the registry tab the grid's right edge lies near the middle of the frame; 30 is the
    // tolerance for that edge.
    const double half = controls::width(history) / 2;
    EXPECT_NEAR(controls::left(grid()) + controls::width(grid()), half, 30);
    selectTab(c<controls::TabStrip>(screen, "tabPage"), "HISTORY");
    EXPECT_FALSE(c<controls::Frame>(screen, "fraRegistry")->isVisible());
    // The widened grid keeps the same margin on both sides: with a left of 10 in a frame 1000
    // wide, about 980.
    EXPECT_NEAR(controls::width(grid()), controls::width(history) - 2 * controls::left(grid()), 30);
    selectTab(c<controls::TabStrip>(screen, "tabPage"), "REGISTRY");
    EXPECT_TRUE(c<controls::Frame>(screen, "fraRegistry")->isVisible());
    // Going back must undo the widening as well as show the visit again.
    EXPECT_NEAR(controls::left(grid()) + controls::width(grid()), half, 30);
}

} // namespace
