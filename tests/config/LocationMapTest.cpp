// The location map against a recording database, on both hosts: its rules (zone colours
// for 1 to n zones, usage letters, location codes with and without a separator), the
// call texts of its reads and clicks, how the zoning and status maps are painted and
// what a click changes, the differences between the set-up tab and the standalone
// screen, and the mended behaviours (the user's target zone kept across a load, clicks
// on fixed or empty cells, zones and aisles the lists lack, a negative usage).

#include "tests/config/ConfigTestSupport.h"

#include "config/LocationMap.h"
#include "config/frmLocationZoning.h"
#include "controls/Colors.h"
#include "tests/support/GridCellClick.h"

using namespace configtest;
using testsupport::RecordingDatabase;
using config::LocationMap;
using controls::FlexGrid;
using controls::OleColor;
using controls::RGB;
using controls::TabStrip;

namespace {

OleColor cellColour(FlexGrid* grid, int row, int col)
{
    grid->setRow(row);
    grid->setCol(col);
    return grid->CellBackColor();
}

OleColor textColour(FlexGrid* grid, int row, int col)
{
    grid->setRow(row);
    grid->setCol(col);
    return grid->CellForeColor();
}

// A map cell clicked where the user sees it.
void clickCell(FlexGrid* grid, int row, int col)
{
    testsupport::clickShownCell(grid, row, col);
    flushEvents();
}

Response mapLayout(const QStringList& aisles)
{
    QList<QVariantList> rows;
    for (const char* title : {"Bay", "Level", "Slot"})
        rows.append({QString::fromLatin1(title), 5, QStringLiteral("C"), 0});
    for (const QString& aisle : aisles)
        rows.append({aisle, 6, QStringLiteral("C"), 0});
    return Response::rows({"col_title", "col_width", "col_align", "form_width"}, rows);
}

Response zones(const QStringList& codes)
{
    QList<QVariantList> rows;
    for (const QString& code : codes)
        rows.append({code});
    return Response::rows({"Zone"}, rows);
}

// Two positions of level 1: bay 01 slot 01 in aisles 11 (zone A) and 12 (zone B), bay 01
// slot 02 in aisle 11 (zone B), a location of zone Q the list lacks (aisle 12) and one of
// an aisle the map has no column for.
Response zoningRows()
{
    return Response::rows({"bay", "sLot", "Level", "Aisle", "Zone"},
                          {{"01", "01", "1", "11", "A"},
                           {"01", "01", "1", "12", "B"},
                           {"01", "02", "1", "11", "B"},
                           {"01", "02", "1", "12", "Q"},
                           {"01", "02", "1", "99", "A"}});
}

Response statusRows()
{
    return Response::rows({"bay", "sLot", "Level", "Aisle", "Status", "used_flag", "percent_used"},
                          {{"01", "01", "1", "11", "AVAIL", "B", 30},
                           {"01", "01", "1", "12", "BLOCKED", "", 0},
                           {"01", "02", "1", "11", "avail", "E", 120},
                           {"01", "02", "1", "12", "AVAIL", "", -5}});
}

class LocationMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forms::resetRegistry();
        torveka_register_config();
        testsupport::scriptedLookups().install();
        signOn();
        db.on("system_gridtitle_get", layout(5));
        db.on("system_gridtitle_whse_aisle", mapLayout({"11", "12"}));
        db.on("app_form_control_get", tabRows({"WAREHOUSE", "LOC_ZONE"}));
        db.on("get_facility_type", Response::rows({"Warehouse", "Description"}, {{"WH02", "Overflow"}}));
        db.on("get_system_config", configValue("-"));
        db.on("get_zone", zones({"A", "B"}));
        db.on("location_part_get", Response::rows({"location_part", "part_length"}, {{"1", 1}, {"2", 1}}));
        db.on("location_usage_level_get", zoningRows());
        db.on("level_location_status_get", statusRows());
        db.on("location_zone_update", Response::status(0));
        db.on("location_status_update", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "loc_status"},
                                                      {0, "", "", "BLOCKED"}));
        db.on("frmPopupHelp_grid_get", Response::rows({"Warehouse", "Description"}, {{"WH01", "Main"}, {"WH02", "Overflow"}}));
        db.on("get_aisle", Response::rows({"Aisle"}, {{"11"}, {"12"}}));
    }

    void TearDown() override
    {
        closeScreen(setup);
        closeScreen(standalone);
        forms::resetRegistry();
    }

    // The set-up screen's map of WH02.
    void openSetUpMap()
    {
        setup = openScreen<frmWhseSetup>("frmWhseSetup", QStringLiteral("g_fLocation"));
        ASSERT_TRUE(setup);
        clickRow(grid(setup, "Grid"), 1);
        chooseTab(child<TabStrip>(setup, "tabPage"), QStringLiteral("LOC_ZONE"));
        form = setup;
        ui().clear();
    }

    // The standalone screen with WH02 chosen.
    void openStandaloneMap()
    {
        standalone = openScreen<frmLocationZoning>("frmLocationZoning");
        ASSERT_TRUE(standalone);
        standalone->resize(1200, 800);
        flushEvents();
        clickRow(grid(standalone, "grdWhse"), 2);
        form = standalone;
        ui().clear();
    }

    FlexGrid* map() { return grid(form, "grdWhseLayout"); }
    FlexGrid* zoneList() { return grid(form, "grdZone"); }
    void chooseMode(const char* key) { chooseTab(child<TabStrip>(form, "tabOption"), QString::fromLatin1(key)); }

    RecordingDatabase db;
    QPointer<frmWhseSetup> setup;
    QPointer<frmLocationZoning> standalone;
    QWidget* form = nullptr;
};

} // namespace

TEST(LocationMapRules, ZoneColoursForOneToManyZones)
{
    struct Case {
        int zones;
        int step;
        QList<std::array<int, 3>> colours; // first rows
        int lastBlue;
    };
    const Case cases[] = {
        {1, 255, {{255, 255, 0}}, 0},
        {2, 128, {{255, 255, 0}, {127, 127, 128}}, 128},
        {4, 64, {{255, 255, 0}, {191, 191, 64}, {127, 127, 128}, {63, 63, 192}}, 192},
        {6, 42, {{255, 255, 0}, {213, 213, 42}}, 210},
        {10, 26, {{255, 255, 0}}, 234},
        {300, 1, {{255, 255, 0}}, 44},
        {510, 0, {{255, 255, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zones);
        EXPECT_EQ(LocationMap::zoneColourStep(c.zones), c.step);
        for (int k = 1; k <= c.colours.size(); ++k) {
            const auto& [r, g, b] = c.colours[k - 1];
            EXPECT_EQ(LocationMap::zoneColour(k, c.step), RGB(r, g, b)) << "row " << k;
        }
        EXPECT_EQ((LocationMap::zoneColour(c.zones, c.step) >> 16) & 0xFF, c.lastBlue);
    }
    EXPECT_EQ(LocationMap::zoneColour(10, 26), RGB(21, 21, 234));
    // Black text while the blue part is below 100; 100 gives white.
    EXPECT_EQ(LocationMap::zoneTextColour(RGB(191, 191, 99)), controls::vbBlack);
    EXPECT_EQ(LocationMap::zoneTextColour(RGB(191, 191, 100)), controls::vbWhite);
}

TEST(LocationMapRules, UsageLettersAndLocationCodes)
{
    const std::pair<double, const char*> letters[] = {{0, ""},   {-5, ""},   {0.5, "A"}, {25, "A"},  {25.01, "B"},
                                                      {50, "B"}, {75, "C"},  {75.5, "D"}, {100, "D"}, {100.5, "E"}};
    for (const auto& [percent, letter] : letters)
        EXPECT_EQ(LocationMap::usageLetter(percent), QString::fromLatin1(letter)) << percent;
    EXPECT_EQ(LocationMap::locationCode("A", "01", "2", "03", "-"), QStringLiteral("A-01-2-03"));
    EXPECT_EQ(LocationMap::locationCode("A", "01", "2", "03", QString()), QStringLiteral("A01203"));
}

TEST_F(LocationMapTest, TheSetUpTabLoadsItsLayoutZonesLevelsAndMap)
{
    openSetUpMap();
    const QStringList calls = db.texts();
    for (const char* expected : {"system_gridtitle_whse_aisle  N'WH02'", "get_zone  N'WH02'",
                                 "location_part_get  N'WH02',  N'LEVEL'", "location_usage_level_get  N'WH02',  N'1'"})
        EXPECT_TRUE(calls.contains(QString::fromLatin1(expected))) << expected;
    // The zone list: the colours, their parts as text, black or white code text.
    EXPECT_EQ(column(zoneList(), 0), (QStringList{"A", "B"}));
    EXPECT_EQ(zoneList()->TextMatrix(2, 2) + u' ' + zoneList()->TextMatrix(2, 3) + u' ' + zoneList()->TextMatrix(2, 4),
              QStringLiteral("127 127 128"));
    EXPECT_EQ(cellColour(zoneList(), 2, 1), RGB(127, 127, 128));
    EXPECT_EQ(textColour(zoneList(), 2, 0), controls::vbWhite);
    EXPECT_EQ(textColour(zoneList(), 1, 0), controls::vbBlack);
    // The map: one row per bay and slot; a zone the list lacks and an aisle without a
    // column leave their cells alone.
    ASSERT_EQ(map()->Rows(), 3);
    EXPECT_EQ(map()->TextMatrix(2, 0) + map()->TextMatrix(2, 1) + map()->TextMatrix(2, 2), QStringLiteral("01102"));
    EXPECT_EQ(cellColour(map(), 1, 3), RGB(255, 255, 0));
    EXPECT_EQ(cellColour(map(), 1, 4), RGB(127, 127, 128));
    EXPECT_EQ(cellColour(map(), 2, 3), RGB(127, 127, 128));
    EXPECT_NE(cellColour(map(), 2, 4), RGB(127, 127, 128)) << "zone Q has no colour of its own";
    EXPECT_NE(cellColour(map(), 2, 4), RGB(255, 255, 0));
    // The user's target stays the first zone, not the zone of the last location placed.
    EXPECT_EQ(setup->locationMap()->targetZoneRow(), 1);
    EXPECT_EQ(setup->locationMap()->separator(), QStringLiteral("-"));
}

TEST_F(LocationMapTest, ZoningClicksMoveALocationIntoTheChosenZone)
{
    openSetUpMap();
    clickRow(zoneList(), 2); // target B
    db.clearCalls();
    clickCell(map(), 1, 3);
    EXPECT_EQ(db.textsTo(QStringLiteral("location_zone_update")),
              QStringList{"location_zone_update N'WH02',  N'11-01-1-01',  N'B',  N'USER1'"});
    EXPECT_EQ(cellColour(map(), 1, 3), RGB(127, 127, 128));
    EXPECT_TRUE(ui().prompts().isEmpty());

    // A refusal: the message, the cell as it was; a positive status paints silently.
    db.queue(Response::status(-1, "Zone B is full.", "Try another."));
    clickRow(zoneList(), 1);
    clickCell(map(), 1, 4);
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Zone B is full.")));
    EXPECT_EQ(cellColour(map(), 1, 4), RGB(127, 127, 128));
    ui().clear();
    db.queue(Response::status(1, "Moved with a note."));
    clickCell(map(), 1, 4);
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_EQ(cellColour(map(), 1, 4), RGB(255, 255, 0));

    // Fixed cells and cells without a location act on nothing.
    db.clearCalls();
    for (const std::pair<int, int>& cell : {std::pair{0, 3}, {1, 0}, {1, 2}})
        clickCell(map(), cell.first, cell.second);
    map()->setRows(map()->Rows() + 1); // an empty position
    clickCell(map(), map()->Rows() - 1, 3);
    EXPECT_TRUE(db.textsTo(QStringLiteral("location_zone_update")).isEmpty());
}

TEST_F(LocationMapTest, TheStatusMapPaintsAndTogglesByStatus)
{
    openSetUpMap();
    db.clearCalls();
    chooseMode("STATUS");
    EXPECT_EQ(db.textsTo(QStringLiteral("level_location_status_get")),
              QStringList{"level_location_status_get  N'WH02',  N'1'"});
    EXPECT_EQ(column(zoneList(), 0), (QStringList{"AVAIL", "BLOCKED"}));
    EXPECT_EQ(cellColour(zoneList(), 2, 0), RGB(255, 0, 0));
    // Green for AVAIL exactly, red for anything else; the set-up shows used_flag.
    EXPECT_EQ(cellColour(map(), 1, 3), RGB(0, 255, 0));
    EXPECT_EQ(cellColour(map(), 1, 4), RGB(255, 0, 0));
    EXPECT_EQ(cellColour(map(), 2, 3), RGB(255, 0, 0)) << "\"avail\" is not AVAIL";
    EXPECT_EQ(map()->TextMatrix(1, 3), QStringLiteral("B"));
    EXPECT_EQ(map()->TextMatrix(2, 3), QStringLiteral("E"));
    EXPECT_TRUE(child<controls::Label>(setup, "lblWarning")->Caption().startsWith(
        QStringLiteral("Location status change has immediate impact on putaway and storage.")));

    // A toggle: the procedure decides; the cell follows its answer, its letter stays.
    struct Case {
        const char* answer;
        OleColor colour;
    };
    const Case cases[] = {{"AVAIL", controls::QBColor(10)}, {"BLOCKED", controls::QBColor(12)},
                          {"avail", controls::QBColor(12)}};
    for (const Case& c : cases) {
        db.clearCalls();
        db.queue(Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "loc_status"}, {0, "", "", c.answer}));
        clickCell(map(), 1, 3);
        EXPECT_EQ(db.textsTo(QStringLiteral("location_status_update")),
                  QStringList{"location_status_update N'WH02',  N'11-01-1-01',  N'USER1'"});
        EXPECT_EQ(cellColour(map(), 1, 3), c.colour) << c.answer;
        EXPECT_EQ(map()->TextMatrix(1, 3), QStringLiteral("B"));
    }
    db.queue(Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "loc_status"}, {-1, "Location is locked.", "", ""}));
    clickCell(map(), 1, 3);
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Location is locked.")));
    EXPECT_EQ(cellColour(map(), 1, 3), controls::QBColor(12));
}

TEST_F(LocationMapTest, TheStandaloneScreenDiffersFromTheTabAsTheHostsDo)
{
    openStandaloneMap();
    EXPECT_EQ(db.textsTo(QStringLiteral("frmPopupHelp_grid_get")),
              QStringList{"frmPopupHelp_grid_get  N'GRIDSEL_WHSE',  N'SUPERVISOR'"});
    // The warehouse is the code column of the clicked row, not another cell of a wide
    // selection list.
    EXPECT_EQ(standalone->warehouse(), QStringLiteral("WH02"));
    EXPECT_EQ(text(standalone, "txtSelectedWhse"), QStringLiteral("WH02"));
    // Columns from the aisles, one empty column after them, all 440 twips.
    const QStringList header{"Bay", "Lvl", "Slot", "11", "12", ""};
    ASSERT_EQ(map()->Cols(), 6);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(map()->TextMatrix(0, c), header[c]);
    EXPECT_EQ(map()->FixedCols(), 3);
    EXPECT_DOUBLE_EQ(map()->ColWidth(4), 440);
    EXPECT_TRUE(child<controls::Label>(standalone, "lblWarning")->Caption().startsWith(
        QStringLiteral("Rezoning of locations has immediate impact")));

    // Status: letters from percent_used, none for a negative share.
    chooseMode("STATUS");
    EXPECT_EQ(map()->TextMatrix(1, 3), QStringLiteral("B"));
    EXPECT_EQ(map()->TextMatrix(1, 4), QString());
    EXPECT_EQ(map()->TextMatrix(2, 3), QStringLiteral("E"));
    EXPECT_EQ(map()->TextMatrix(2, 4), QString()) << "a negative share has no letter";

    // A blank level is asked for here (the set-up tab asks nothing); a warehouse without
    // aisles keeps the map's columns; a resize reloads zone list and map.
    db.on("location_part_get", Response::rows({"location_part"}, {{""}}));
    db.on("get_aisle", Response::rows({"Aisle"}, {}));
    chooseMode("ZONE");
    db.clearCalls();
    clickRow(grid(standalone, "grdWhse"), 1);
    EXPECT_EQ(db.textsTo(QStringLiteral("location_usage_level_get")),
              QStringList{"location_usage_level_get  N'WH01', NULL"});
    EXPECT_EQ(map()->Cols(), 6);
    db.clearCalls();
    standalone->resize(1300, 850);
    flushEvents();
    EXPECT_EQ(db.count(QStringLiteral("get_zone")), 1);
    EXPECT_EQ(db.count(QStringLiteral("location_usage_level_get")), 1);
    // No tool-bar command on this screen.
    EXPECT_TRUE(standalone->toolBarLetters().isEmpty());
}

TEST_F(LocationMapTest, TheSetUpTabAsksNothingForABlankLevelAndItsCommandsLeaveTheMap)
{
    db.on("location_part_get", Response::rows({"location_part"}, {{""}}));
    openSetUpMap();
    EXPECT_EQ(db.count(QStringLiteral("location_usage_level_get")), 0);
    db.clearCalls();
    for (const char* command : {"cmdGet", "cmdClear", "cmdSave"})
        QMetaObject::invokeMethod(setup, command);
    EXPECT_TRUE(db.textsTo(QStringLiteral("location_zone_update")).isEmpty());
    EXPECT_EQ(setup->locationMap()->mode(), QStringLiteral("ZONE"));
    EXPECT_TRUE(ui().prompts().isEmpty());
}
