// The location tabs of the warehouse set-up against a recording database: LOC_MAINT
// (the list by position, the record by names, the checks with their messages and focus,
// the columns each update writes, Filter, Select All/None and the Save gate, Save and
// Delete row by row) and LOC_LITE (list, record, volume, the load warning, the fixed
// values of its save and the question before they overwrite a location's own); each
// mended behaviour (nothing marked, no record, no answer).

#include "tests/config/ConfigTestSupport.h"

#include "framework/DatabaseAccess.h"
#include "framework/ListSearch.h"
#include "framework/ToolBar.h"

#include <functional>

using namespace configtest;
using testsupport::RecordingDatabase;
using controls::CheckBox;
using controls::ComboBox;
using controls::FlexGrid;
using controls::TabStrip;

namespace {

// The position in this list is the grid column used throughout the tests: 2 is the location, 4 the
// zone, 11 the usable width, 14 the weight, 15 the pallets and 18 the check digit. Moving a name
// means changing those numbers and the rows below.
const QStringList kListColumns{"selected", "Warehouse", "Location", "Aisle",  "Zone",     "storage",    "Bonded",
                               "phy_height", "phy_width", "phy_depth", "Height", "Width", "Depth",  "Volume",
                               "weight",   "pallet_unit", "multi_sku", "Status", "checkdigit"};

QVariantList listRow(const QString& location, const QString& zone = QStringLiteral("A"))
{
    // The volume matches the usable sizes: 1800 x 1100 x 900 mm is 1.782 cubic metres. The check
    // digit is the text "07", so a lost leading zero would be noticed.
    return {"N", "WH02", location, "11", zone, "RACKS", "N", 2000, 1200, 1000, 1800, 1100, 900, 1.782, 1000, 1, 0,
            "AVAIL", "07"};
}

Response aisleList()
{
    return Response::rows(kListColumns, {listRow("11-01-1-01"), listRow("11-01-1-02"), listRow("11-01-2-01")});
}

Response record()
{
    // Zone, storage, bonded, weight, pallets, SKUs, status and check digit differ on purpose from
    // the list's row for the same location. A box showing B or 42 must therefore have been filled
    // from this record and not from the grid.
    return Response::row(kListColumns, {"N", "WH02", "11-01-1-02", "11", "B", "FLOOR", "Y", 2000, 1200, 1000, 1800,
                                        1100, 900, 1.782, 750, 2, 3, "BLOCKED", "42"});
}

Response codes(const QStringList& values)
{
    QList<QVariantList> rows;
    for (const QString& v : values)
        rows.append({v, v});
    // Code and description are the same text, so a test can pick or compare an entry without
    // caring which of the two a box shows.
    return Response::rows({"Param_Code", "Param_desc"}, rows);
}

class LocationTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is emptied before the forms are registered, so nothing registered by an
        // earlier test is left when this one opens its screen.
        forms::resetRegistry();
        torveka_register_config();
        testsupport::scriptedLookups().install();
        signOn();
        g_sNumericFormat = QStringLiteral("Standard");
        db.on("system_gridtitle_get", layout(19));
        db.on("app_form_control_get", tabRows({"WAREHOUSE", "LOC_MAINT", "LOC_LITE"}));
        db.on("get_facility_type", Response::rows({"Warehouse", "Description"}, {{"WH01", "Main"}, {"WH02", "Overflow"}}));
        db.on("get_system_config", configValue("2"));
        db.on("get_aisle", Response::rows({"Aisle"}, {{"11"}, {"12"}}));
        db.on("get_whse_zone", Response::rows({"Zone"}, {{"A"}, {"B"}}));
        // The blanks belong to the match: quoted arguments follow two blanks in the sent text,
        // while numbers and NULL follow one.
        db.on("parameter_get  N'STORAGE'", codes({"RACKS", "FLOOR"}));
        db.on("parameter_get  N'WZL_STATUS'", codes({"AVAIL", "BLOCKED"}));
        db.on("get_warehouse_locations", aisleList());
        // The record of 11-01-1-02, whatever filters the boxes hold when it is asked for.
        for (const char* filters : {"NULL, NULL", " N'A',  N'RACKS'", " N'B',  N'FLOOR'"})
            db.on(QStringLiteral("exec get_warehouse_locations  N'LOCATIONS',  N'WH02',  N'11', %1,  N'11-01-1-02'")
                      .arg(QLatin1String(filters)),
                  record());
        // Saves and deletes succeed unless a test queues another answer, so a test has to script
        // only its refusals.
        db.on("redefine_locations", Response::status(0, "Saved."));
        db.on("delete_location", Response::status(0, "Deleted."));
    }

    void TearDown() override
    {
        // The screen goes before the registry it was opened through. Tests that loop over cases
        // have closed theirs already, and the QPointer turns null once the widget is deleted.
        closeScreen(screen);
        forms::resetRegistry();
    }

    // "mnuLocation" with WH02 picked and `key` in front.
    void open(const char* key)
    {
        screen = openScreen<frmWhseSetup>("frmWhseSetup", QStringLiteral("g_fLocation"));
        ASSERT_TRUE(screen);
        // The warehouse is picked before the tab is chosen, because the tab's own calls carry
        // WH02. At this point "Grid" lists the warehouses; on the location tabs the same grid
        // holds the locations.
        clickRow(grid(screen, "Grid"), rowOf(grid(screen, "Grid"), QStringLiteral("WH02")));
        chooseTab(child<TabStrip>(screen, "tabPage"), QString::fromLatin1(key));
        ASSERT_EQ(screen->currentKey(), QString::fromLatin1(key));
        // Whatever opening the screen asked or sent is forgotten here, so a test sees only the
        // prompts and calls of its own steps.
        ui().clear();
        db.clearCalls();
    }

    // LOC_MAINT with aisle 11 listed and its second location shown.
    void openAisle11()
    {
        open("LOC_MAINT");
        clickRow(grid(screen, "grdAisle"), 1);
        // Showing the second location also puts its zone B and storage FLOOR into the boxes that
        // serve as filters, so later calls from this state carry N'B' and N'FLOOR' instead of
        // NULL.
        clickRow(list(), 2);
        ui().clear();
        db.clearCalls();
    }

    // Row 0 is the heading, so locations start at row 1 and an empty list still has Rows() equal
    // to 1.
    FlexGrid* list() { return grid(screen, "Grid"); }

    RecordingDatabase db;
    QPointer<frmWhseSetup> screen;
};

} // namespace

TEST_F(LocationTabsTest, CallTextsAreSentExactly)
{
    // `work` runs after open() has emptied the log, and `expected` holds the complete list of
    // texts sent to `procedure`. An extra or repeated call fails a case just as a wrong text does.
    // An empty `expected` selects the separate branch in the loop, where `work` and `procedure`
    // are not used.
    struct Case {
        const char* name;
        const char* key;
        std::function<void(frmWhseSetup&)> work;
        const char* procedure;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"aisle list on entering", "LOC_MAINT", [](frmWhseSetup& s) { s.Load_Aisle_List(); }, "get_aisle",
         {"get_aisle  N'WH02'"}},
        {"the tab's lists", "LOC_MAINT",
         [](frmWhseSetup&) {}, "get_whse_zone", {}},
        {"location list: the filters as they stand, blanks NULL", "LOC_MAINT",
         [](frmWhseSetup& s) { clickRow(grid(&s, "grdAisle"), 1); }, "get_warehouse_locations",
         {"exec get_warehouse_locations  N'LOCATIONS',  N'WH02',  N'11', NULL, NULL"}},
        {"one location with the filters", "LOC_MAINT",
         [](frmWhseSetup& s) {
             // The record call still carries NULL for both filters, because the zone and storage
             // boxes are filled only by the answer to this very call.
             clickRow(grid(&s, "grdAisle"), 1);
             clickRow(grid(&s, "Grid"), 2);
         },
         "get_warehouse_locations",
         {"exec get_warehouse_locations  N'LOCATIONS',  N'WH02',  N'11', NULL, NULL",
          "exec get_warehouse_locations  N'LOCATIONS',  N'WH02',  N'11', NULL, NULL,  N'11-01-1-02'"}},
        {"Get lists by the shown location's zone and storage", "LOC_MAINT",
         [](frmWhseSetup& s) {
             clickRow(grid(&s, "grdAisle"), 1);
             clickRow(grid(&s, "Grid"), 2);
             // The record shown by the click left B and FLOOR in the boxes, so the third call
             // lists by them although nobody typed a filter.
             s.cmdGet();
         },
         "get_warehouse_locations",
         {"exec get_warehouse_locations  N'LOCATIONS',  N'WH02',  N'11', NULL, NULL",
          "exec get_warehouse_locations  N'LOCATIONS',  N'WH02',  N'11', NULL, NULL,  N'11-01-1-02'",
          "exec get_warehouse_locations  N'LOCATIONS',  N'WH02',  N'11',  N'B',  N'FLOOR'"}},
        {"redefine: the row's cells in the procedure's order, one call per marked row", "LOC_MAINT",
         [](frmWhseSetup& s) {
             clickRow(grid(&s, "grdAisle"), 1);
             // Row 3 is marked before row 1, yet row 1 is sent first: the order of the calls
             // follows the list and not the marking.
             doubleClickRow(grid(&s, "Grid"), 3);
             // Column 14 is the weight. A text that is no number is sent as null, while the other
             // cells of the row go out unchanged. The aisle and the volume are not among the
             // arguments at all.
             grid(&s, "Grid")->setTextMatrix(3, 14, QStringLiteral("heavy"));
             doubleClickRow(grid(&s, "Grid"), 1);
             s.cmdSave();
         },
         "redefine_locations",
         {"exec redefine_locations  N'WH02',  N'11-01-1-01', 07, 2000, 1200, 1000, 1800, 1100, 900, 1000, 1, 0,"
          "  N'N',  N'A',  N'RACKS',  N'AVAIL',  N'USER1'",
          "exec redefine_locations  N'WH02',  N'11-01-2-01', 07, 2000, 1200, 1000, 1800, 1100, 900, null, 1, 0,"
          "  N'N',  N'A',  N'RACKS',  N'AVAIL',  N'USER1'"}},
        {"delete: the marked rows from the last up", "LOC_MAINT",
         [](frmWhseSetup& s) {
             clickRow(grid(&s, "grdAisle"), 1);
             doubleClickRow(grid(&s, "Grid"), 1);
             doubleClickRow(grid(&s, "Grid"), 3);
             // The answer has to be queued before cmdDelete(), which puts its question while it
             // runs.
             ui().queueAnswer(platform::vbYes);
             s.cmdDelete();
         },
         "delete_location",
         {"delete_location  N'WH02',  N'11-01-2-01',  N'USER1'", "delete_location  N'WH02',  N'11-01-1-01',  N'USER1'"}},
        {"single locations: list", "LOC_LITE", [](frmWhseSetup& s) { s.Refresh_Tab_List(); }, "get_warehouse_locations",
         {"get_warehouse_locations  N'LOCATIONLITE',  N'WH02'"}},
        {"single locations: record, three blanks as NULL", "LOC_LITE",
         [](frmWhseSetup& s) { clickRow(grid(&s, "Grid"), 1); }, "get_warehouse_locations",
         {"get_warehouse_locations  N'LOCATIONLITE',  N'WH02', NULL, NULL, NULL,  N'N'"}},
        {"single locations: save with the tab's fixed values", "LOC_LITE",
         [](frmWhseSetup& s) {
             // Typed in lower case to show that the code is sent as L9. The three sizes typed
             // below go out twice, as physical and as usable ones, and the check digit 0, 5
             // pallets, RACKS and AVAIL come from the tab itself.
             type(&s, "txtLiteLocation", QStringLiteral("l9"));
             type(&s, "txtLiteHeight", QStringLiteral("100"));
             type(&s, "txtLiteWidth", QStringLiteral("200"));
             type(&s, "txtLiteDepth", QStringLiteral("300"));
             type(&s, "txtLiteWeight", QStringLiteral("50"));
             Find_In_List(QStringLiteral("B"), controls::findControl(&s, QStringLiteral("cboLiteZone")));
             s.cmdSave();
         },
         "redefine_locations",
         {"exec redefine_locations  N'WH02',  N'L9', 0, 100, 200, 300, 100, 200, 300, 50, 5, 0,  N'N',  N'B',"
          "  N'RACKS',  N'AVAIL',  N'USER1'"}},
        {"single locations: delete, no question", "LOC_LITE",
         [](frmWhseSetup& s) {
             // The code is only typed and no row is picked, so the delete works from the box and
             // not from the list.
             type(&s, "txtLiteLocation", QStringLiteral("L1"));
             s.cmdDelete();
         },
         "delete_location", {"delete_location  N'WH02',  N'L1',  N'USER1'"}},
        {"single locations: delete with an empty box sends NULL", "LOC_LITE", [](frmWhseSetup& s) { s.cmdDelete(); },
         "delete_location", {"delete_location  N'WH02', NULL,  N'USER1'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This branch does not use open(), because open() clears the log after choosing the tab
        // and the calls to be checked here are the ones made on entering it.
        if (c.expected.isEmpty()) {
            // Entering the tab fills its lists.
            screen = openScreen<frmWhseSetup>("frmWhseSetup", QStringLiteral("g_fLocation"));
            clickRow(grid(screen, "Grid"), rowOf(grid(screen, "Grid"), QStringLiteral("WH02")));
            // Cleared between picking the warehouse and choosing the tab, so the texts below come
            // from entering the tab alone.
            db.clearCalls();
            chooseTab(child<TabStrip>(screen, "tabPage"), QStringLiteral("LOC_MAINT"));
            EXPECT_EQ(db.textsTo(QStringLiteral("get_whse_zone")), QStringList{"get_whse_zone  N'WH02',  N'N'"});
            EXPECT_EQ(db.textsTo(QStringLiteral("parameter_get")),
                      (QStringList{"parameter_get  N'STORAGE', NULL,  N'Y',  N'SUPERVISOR'",
                                   "parameter_get  N'WZL_STATUS', NULL,  N'Y',  N'SUPERVISOR'"}));
            EXPECT_EQ(child<ComboBox>(screen, "cboLocStatus")->ListCount(), 2);
            EXPECT_EQ(text(screen, "cboLocStatus"), QString()) << "the first status shown, then cleared";
            closeScreen(screen);
            continue;
        }
        // The single location is called "N", which is why the record case expects its call to end
        // in N'N': the text comes from the first column of the clicked row.
        if (QLatin1String(c.key) == u"LOC_LITE")
            db.on("get_warehouse_locations  N'LOCATIONLITE',  N'WH02'",
                  Response::rows({"Location", "Zone"}, {{"N", "A"}}));
        open(c.key);
        c.work(*screen);
        EXPECT_EQ(db.textsTo(QString::fromLatin1(c.procedure)), c.expected);
        closeScreen(screen);
    }
}

TEST_F(LocationTabsTest, AShownLocationFillsTheRecordAndItsFilters)
{
    openAisle11();
    // The row is clicked a second time, now with B and FLOOR in the filter boxes, so the record
    // must also arrive under the changed call text.
    clickRow(list(), 2);
    // The physical volume is not in the record and is worked out from its sizes: 2000 x 1200 x
    // 1000 mm gives 2.400, shown with three decimals. The usable volume 1.782 is the record's own
    // value.
    const std::pair<const char*, const char*> shown[] = {
        {"txtLocation", "11-01-1-02"}, {"txtCheckDigit", "42"}, {"txtLocPHeight", "2000"}, {"txtLocUDepth", "900"},
        {"txtLocUVolume", "1.782"},    {"txtLocWeight", "750"},  {"txtLocMaxPallet", "2"},  {"txtLocMaxSKU", "3"},
        {"cboLocZone", "B"},           {"cboLocStorage", "FLOOR"}, {"cboLocStatus", "BLOCKED"},
        {"txtLocPVolume", "2.400"}};
    for (const auto& [box, value] : shown)
        EXPECT_EQ(text(screen, box), QString::fromLatin1(value)) << box;
    EXPECT_EQ(child<CheckBox>(screen, "chkLocBonded")->Value(), controls::vbChecked);
}

TEST_F(LocationTabsTest, ALocationWithoutARecordLeavesNoValuesOfThePreviousOne)
{
    openAisle11();
    clickRow(list(), 2);
    // Makes sure there is a previous value to lose; with an empty box the checks below would prove
    // nothing.
    ASSERT_EQ(text(screen, "txtLocMaxPallet"), QStringLiteral("2"));
    // The text must name B and FLOOR, the filters left behind by the location shown before. With
    // NULL filters it would not match, and the general answer would come back instead of the empty
    // one.
    db.on("exec get_warehouse_locations  N'LOCATIONS',  N'WH02',  N'11',  N'B',  N'FLOOR',  N'11-01-1-01'",
          Response::empty());
    clickRow(list(), 1);
    // The clicked code is still shown although no record came, so the user can see which location
    // the blank boxes belong to.
    EXPECT_EQ(text(screen, "txtLocation"), QStringLiteral("11-01-1-01"));
    for (const char* box : {"txtCheckDigit", "txtLocPHeight", "txtLocUHeight", "txtLocUVolume", "txtLocWeight",
                            "txtLocMaxPallet", "txtLocMaxSKU", "txtLocPVolume"})
        EXPECT_TRUE(text(screen, box).isEmpty()) << box;
    EXPECT_EQ(child<CheckBox>(screen, "chkLocBonded")->Value(), controls::vbUnchecked);
}

TEST_F(LocationTabsTest, ChecksStopAnUpdateWithTheirMessageAndFocus)
{
    struct Case {
        const char* zone;
        const char* storage;
        const char* usableWidth;
        const char* physicalWidth;
        const char* message;
        const char* focus;
    };
    // The limits are in the values: a zone is compared with its case, so "b" is invalid, and two
    // blanks count as an invalid zone and not as a missing one. A usable width of 1201 fails
    // against 1200 while 1200 passes, and an empty physical width is smaller than a usable width
    // of 1.
    const Case cases[] = {
        {"", "RACKS", "1100", "1200", "Error! Zone must be specified.", "cboLocZone"},
        {"b", "RACKS", "1100", "1200", "Error! Invalid Zone.", "cboLocZone"},
        {"  ", "RACKS", "1100", "1200", "Error! Invalid Zone.", "cboLocZone"},
        {"A", "", "1100", "1200", "Error! Storage Type must be specified.", "cboLocStorage"},
        {"A", "RACKS", "1201", "1200", "Physical Dimension cannot be smaller than Usable Dimension", nullptr},
        {"A", "RACKS", "1", "", "Physical Dimension cannot be smaller than Usable Dimension", nullptr},
        {"A", "RACKS", "1200", "1200", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "passes");
        openAisle11();
        // Qt reports a focus widget only for an active window, so without these two lines the
        // focus checks could not succeed.
        screen->show();
        screen->activateWindow();
        // The zone is set as plain text, since the cases need values that are not in its list. The
        // storage type is chosen from its list.
        controls::setText(controls::findControl(screen, QStringLiteral("cboLocZone")), QString::fromLatin1(c.zone));
        Find_In_List(QString::fromLatin1(c.storage), controls::findControl(screen, QStringLiteral("cboLocStorage")));
        type(screen, "txtLocUWidth", QString::fromLatin1(c.usableWidth));
        type(screen, "txtLocPWidth", QString::fromLatin1(c.physicalWidth));
        // Column 11 is the usable width, 1100 in the listed row. The refused width cases type
        // other values, so a write made before the check would show here.
        const QString before = list()->TextMatrix(2, 11);
        screen->cmdUpdateCurrent_Click();
        if (!c.message) {
            EXPECT_TRUE(ui().prompts().isEmpty());
            EXPECT_EQ(list()->TextMatrix(2, 11), QString::fromLatin1(c.usableWidth));
        } else {
            EXPECT_EQ(ui().prompts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
            EXPECT_EQ(list()->TextMatrix(2, 11), before) << "no row changed";
            EXPECT_EQ(list()->TextMatrix(2, 0), QStringLiteral("N"));
            if (c.focus) {
                // The focus may sit on a widget inside the combo box, such as its edit field, so a
                // descendant of the box is accepted as well.
                QWidget* focused = QApplication::focusWidget();
                QWidget* box = controls::findControl(screen, QString::fromLatin1(c.focus));
                EXPECT_TRUE(focused && (focused == box || box->isAncestorOf(focused))) << c.focus;
            }
        }
        closeScreen(screen);
    }
}

TEST_F(LocationTabsTest, EachUpdateWritesItsColumns)
{
    openAisle11();
    clickRow(list(), 2); // zone B, FLOOR, bonded, check digit 42, blocked
    type(screen, "txtLocUHeight", QStringLiteral("1500"));
    type(screen, "txtLocMaxPallet", QStringLiteral("4"));
    // The current row: marked, every detail column and its check digit.
    screen->cmdUpdateCurrent_Click();
    // The typed 1500 and 4 stand in columns 10 and 15, and the rest comes from the shown record,
    // which replaces the listed zone A, RACKS and 07. The first cell turns to "Y", so the row
    // counts as marked from here on.
    const QStringList current{"Y", "WH02", "11-01-1-02", "11", "B", "FLOOR", "Y", "2000", "1200", "1000", "1500",
                              "1100", "900", "1.782", "750", "4", "3", "BLOCKED", "42"};
    for (int c = 0; c < 19; ++c)
        EXPECT_EQ(list()->TextMatrix(2, c), current[c]) << "column " << c;
    // The marked rows: the same values, each keeping its own check digit.
    doubleClickRow(list(), 3);
    // Clicking row 2 again reads its record anew, which puts the pallets back from the typed 4 to
    // the stored 2. That is why both marked rows are expected to hold 2 below.
    clickRow(list(), 2);
    type(screen, "txtCheckDigit", QStringLiteral("99"));
    screen->cmdUpdateSelected_Click();
    for (int row : {2, 3}) {
        EXPECT_EQ(list()->TextMatrix(row, 4), QStringLiteral("B"));
        EXPECT_EQ(list()->TextMatrix(row, 15), QStringLiteral("2"));
    }
    // The 99 typed into the check digit box reaches neither row: a check digit belongs to one
    // location, so an update of several rows leaves column 18 alone.
    EXPECT_EQ(list()->TextMatrix(2, 18), QStringLiteral("42"));
    EXPECT_EQ(list()->TextMatrix(3, 18), QStringLiteral("07"));
    EXPECT_EQ(list()->TextMatrix(1, 4), QStringLiteral("A")) << "an unmarked row is left";
    EXPECT_TRUE(db.texts().filter(QStringLiteral("redefine")).isEmpty()) << "nothing sent before Save";
}

TEST_F(LocationTabsTest, FilterKeepsTheMarkedRows)
{
    struct Case {
        QList<int> marked;
        int rows;
        QStringList kept;
    };
    // With three rows and none marked the list ends up empty, but a list of one row keeps it even
    // unmarked. The last case covers that exception.
    const Case cases[] = {
        {{1, 3}, 3, {"11-01-1-01", "11-01-2-01"}},
        {{}, 3, {}},
        {{2}, 3, {"11-01-1-02"}},
        {{}, 1, {"11-01-1-01"}},
    };
    for (const Case& c : cases) {
        openAisle11();
        // setRows counts the heading, so one row more than the wanted number of locations is
        // needed.
        list()->setRows(c.rows + 1);
        for (int row : c.marked)
            doubleClickRow(list(), row);
        screen->cmdFilter_Click();
        EXPECT_EQ(column(list(), 2), c.kept);
        closeScreen(screen);
    }
}

TEST_F(LocationTabsTest, SelectNoneSwitchesSaveOffUntilSelectAllOrAnUpdate)
{
    // The tool bar must exist before Set_Tool_Bar is called, and the screen before its letters can
    // be read. From then on the bar is expected to follow the screen's buttons.
    ToolBarWindow toolBar;
    openAisle11();
    Set_Tool_Bar(QStringLiteral("frmWhseSetup"), screen->Caption(), screen->toolBarLetters());
    QTest::mouseClick(child<controls::CommandButton>(screen, "cmdSelectNone"), Qt::LeftButton);
    EXPECT_EQ(column(list(), 0), QStringList(3, "N"));
    EXPECT_FALSE(toolBar.letters().contains(u'S'));
    // The missing letter and the command gate are checked separately, because a save can also be
    // asked for without pressing the bar's button.
    EXPECT_FALSE(framework::toolCommandAllowed(QStringLiteral("cmdSave")));
    QTest::mouseClick(child<controls::CommandButton>(screen, "cmdSelectAll"), Qt::LeftButton);
    EXPECT_EQ(column(list(), 0), QStringList(3, "Y"));
    EXPECT_TRUE(toolBar.letters().contains(u'S'));
    QTest::mouseClick(child<controls::CommandButton>(screen, "cmdSelectNone"), Qt::LeftButton);
    clickRow(list(), 2);
    // After Select None a plain click on a row does not mark it. The update marks the row it
    // writes, so there is something to save again.
    QTest::mouseClick(child<controls::CommandButton>(screen, "cmdUpdateCurrent"), Qt::LeftButton);
    EXPECT_TRUE(toolBar.letters().contains(u'S')) << "an update switches it on";
}

TEST_F(LocationTabsTest, SaveAndDeleteWithNothingMarkedSayYesAndSendNothing)
{
    openAisle11();
    screen->cmdSave();
    screen->cmdDelete();
    // Two messages mean that Save and Delete have each given theirs. The second location is shown
    // at this point, which does not count as marked.
    EXPECT_EQ(ui().prompts().filter(QStringLiteral("No location is marked.")).size(), 2);
    EXPECT_EQ(db.count(QStringLiteral("redefine_locations")), 0);
    EXPECT_EQ(db.count(QStringLiteral("delete_location")), 0);
}

TEST_F(LocationTabsTest, RefusedRowsAreCollectedInTheOrderSentAndTheRestStayDone)
{
    openAisle11();
    // Queued answers are used up in the order of the calls, ahead of the standing ones. They are
    // queued before Select All, which must therefore send nothing, or the first refusal would go
    // to the wrong call.
    db.queue(Response::status(-1, "First refused."));
    db.queue(Response::status(0, "Saved."));
    db.queue(Response::status(-1, "Third refused."));
    QTest::mouseClick(child<controls::CommandButton>(screen, "cmdSelectAll"), Qt::LeftButton);
    screen->cmdSave();
    // Three calls went out although the first was refused: one refusal does not stop the rows
    // after it.
    EXPECT_EQ(db.count(QStringLiteral("redefine_locations")), 3);
    ASSERT_FALSE(ui().messages().isEmpty());
    // The refusals are gathered into one message, each ending in a carriage return, and the
    // "Saved." of the second row is left out.
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("First refused.\rThird refused.\r"));
    EXPECT_EQ(ui().messages().first().style, platform::vbCritical);

    // All well: the success text; a Delete declined sends nothing and clears all the same.
    ui().clear();
    // The queue is used up by now, so these saves get the standing answer of SetUp, status 0.
    QTest::mouseClick(child<controls::CommandButton>(screen, "cmdSelectAll"), Qt::LeftButton);
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Location modifications have been saved in the database."});
    QTest::mouseClick(child<controls::CommandButton>(screen, "cmdSelectAll"), Qt::LeftButton);
    // The log still holds the earlier steps, and the count of deletes below must start from
    // nothing.
    db.clearCalls();
    ui().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("delete_location")), 0);
    EXPECT_TRUE(text(screen, "txtAisle").isEmpty());
    // One row is the heading alone. With the aisle cleared there is no filter, and the locations
    // are not listed without one.
    EXPECT_EQ(list()->Rows(), 1) << "no filter left, no list";
}

TEST_F(LocationTabsTest, SingleLocationVolumeWeightAndFields)
{
    db.on("get_warehouse_locations  N'LOCATIONLITE',  N'WH02'", Response::rows({"Location"}, {{"L1"}, {"L2"}}));
    open("LOC_LITE");
    struct Case {
        const char* height;
        const char* width;
        const char* depth;
        double volume;
    };
    // Sizes are in millimetres and the volume in cubic metres. 100 x 100 x 100 is 0.001, which the
    // box rounds to 0, while 2000 x 1200 x 1000 gives 2.4.
    const Case cases[] = {{"100", "100", "100", 0}, {"1000", "1000", "1000", 1}, {"2000", "1200", "1000", 2.4}};
    for (const Case& c : cases) {
        type(screen, "txtLiteHeight", QString::fromLatin1(c.height));
        type(screen, "txtLiteWidth", QString::fromLatin1(c.width));
        type(screen, "txtLiteDepth", QString::fromLatin1(c.depth));
        EXPECT_DOUBLE_EQ(text(screen, "txtLiteVolume").toDouble(), c.volume) << c.height;
    }
    EXPECT_DOUBLE_EQ(screen->Volume(1000, 1000, 1000), 1);
    // Text that is no number empties its own box. It does so without a message, as the prompt list
    // further down holds the weight warning alone.
    type(screen, "txtLiteHeight", QStringLiteral("x"));
    EXPECT_TRUE(text(screen, "txtLiteHeight").isEmpty());
    EXPECT_EQ(text(screen, "txtLiteWidth"), QStringLiteral("1200")) << "the other boxes keep theirs";
    type(screen, "txtLiteWeight", QStringLiteral("600000"));
    EXPECT_EQ(ui().prompts(), QStringList{"Maximum Load allowed is 500,000 Kg"});
    EXPECT_EQ(text(screen, "txtLiteWeight"), QStringLiteral("600000")) << "reported, not refused";

    // A record read: the stored values, an unknown zone leaves the list without a choice.
    db.on("get_warehouse_locations  N'LOCATIONLITE',  N'WH02', NULL, NULL, NULL,  N'L2'",
          Response::row({"Height", "Width", "Depth", "Volume", "weight", "Zone", "Status"},
                        {1800, 1100, 900, 1.782, 900000, "Q", "BLOCKED"}));
    ui().clear();
    clickRow(list(), 2);
    EXPECT_EQ(text(screen, "txtLiteLocation"), QStringLiteral("L2"));
    // The Tag keeps the grid row of the picked location, here 2. An empty Tag means that no row is
    // picked, as after cmdClear() below.
    EXPECT_EQ(child<controls::TextBox>(screen, "txtLiteLocation")->Tag(), QStringLiteral("2"));
    // The third decimal tells the two sources apart, because the tab's own calculation rounds more
    // coarsely, as the 0 for 0.001 above shows.
    EXPECT_EQ(text(screen, "txtLiteVolume"), QStringLiteral("1.782")) << "the stored volume";
    // Zone Q is not in the list of A and B, so the box ends up without a choice instead of keeping
    // an earlier one.
    EXPECT_EQ(text(screen, "cboLiteZone"), QString());
    EXPECT_EQ(text(screen, "cboLiteStatus"), QStringLiteral("BLOCKED"));
    // The stored 900000 brings up the same warning as a typed weight, so reading a record passes
    // through the load check too.
    EXPECT_EQ(ui().prompts(), QStringList{"Maximum Load allowed is 500,000 Kg"});
    screen->cmdClear();
    for (const char* box : {"txtLiteLocation", "txtLiteHeight", "txtLiteVolume", "txtLiteWeight"})
        EXPECT_TRUE(text(screen, box).isEmpty()) << box;
    EXPECT_TRUE(child<controls::TextBox>(screen, "txtLiteLocation")->Tag().isEmpty());
}

TEST_F(LocationTabsTest, SingleLocationSaveAsksBeforeOverwritingWhatTheMatrixSet)
{
    db.on("get_warehouse_locations  N'LOCATIONLITE',  N'WH02'", Response::rows({"Location"}, {{"L1"}, {"L2"}}));
    // Pallets, usable sizes and check digit differ here from what the tab would send, and these
    // three are what the question lists. RACKS, 0 SKUs, not bonded and AVAIL agree with the fixed
    // values and are not mentioned.
    db.on("get_warehouse_locations  N'LOCATIONLITE',  N'WH02', NULL, NULL, NULL,  N'L2'",
          Response::row({"Height", "Width", "Depth", "Volume", "weight", "Zone", "Status", "phy_height", "phy_width",
                         "phy_depth", "pallet_unit", "multi_sku", "Bonded", "storage", "checkdigit"},
                        {1800, 1100, 900, 1.782, 900, "A", "AVAIL", 2000, 1200, 1000, 1, 0, "N", "RACKS", "07"}));
    open("LOC_LITE");
    clickRow(list(), 2);
    ui().clear();
    ui().queueAnswer(platform::vbNo);
    screen->cmdSave();
    // Asserted, because first() on an empty list is not allowed.
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_EQ(ui().prompts().first(),
              QStringLiteral("Saving location L2 here also sets: maximum pallets 5 (now 1); usable sizes equal to the"
                             " physical ones (now 1800 x 1100 x 900 of 2000 x 1200 x 1000); check digit 0 (now 07)."
                             "\r\rSave it?"));
    EXPECT_EQ(db.count(QStringLiteral("redefine_locations")), 0) << "declined: nothing sent";
    EXPECT_EQ(text(screen, "txtLiteLocation"), QStringLiteral("L2")) << "and nothing cleared";

    // Answered Yes: sent as the tab gives it; a location typed anew asks nothing.
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("redefine_locations")), 1);
    EXPECT_TRUE(text(screen, "txtLiteLocation").isEmpty()) << "a good save clears";
    ui().clear();
    // L9 was typed after the good save had cleared the fields, so no record stands behind it and
    // there are no stored values to warn about.
    type(screen, "txtLiteLocation", QStringLiteral("L9"));
    screen->cmdSave();
    EXPECT_TRUE(ui().prompts().isEmpty());
    // The log was not cleared in between, so the two are the confirmed save of L2 and the save of
    // L9.
    EXPECT_EQ(db.count(QStringLiteral("redefine_locations")), 2);
}

TEST_F(LocationTabsTest, SingleLocationRefusalsAndSilenceKeepTheFields)
{
    db.on("get_warehouse_locations  N'LOCATIONLITE',  N'WH02'", Response::rows({"Location"}, {{"L1"}, {"L2"}}));
    open("LOC_LITE");
    type(screen, "txtLiteLocation", QStringLiteral("L9"));
    type(screen, "txtLiteHeight", QStringLiteral("100"));
    struct Case {
        Response answer;
        const char* prompt;
    };
    // A refusal by status and no answer at all must end the same way for the user, with the fields
    // kept. An empty response is not taken for success.
    const Case cases[] = {
        {Response::status(-1, "Location L9: please choose its zone."), "Location L9: please choose its zone."},
        {Response::empty(), "The server did not answer the save."},
    };
    // Both passes use the same screen, and nothing is typed again: the second save works with the
    // fields that the first refusal had to leave in place.
    for (const Case& c : cases) {
        ui().clear();
        db.clearCalls();
        db.queue(c.answer);
        screen->cmdSave();
        // Only the beginning is compared, since the message may go on after the part named in the
        // case.
        EXPECT_TRUE(ui().prompts().value(0).startsWith(QLatin1String(c.prompt))) << ui().prompts().value(0).toStdString();
        EXPECT_EQ(text(screen, "txtLiteLocation"), QStringLiteral("L9"));
        EXPECT_EQ(text(screen, "txtLiteHeight"), QStringLiteral("100"));
        EXPECT_EQ(db.count(QStringLiteral("get_warehouse_locations")), 0) << "the list is not reloaded";
    }
    // A delete the server does not answer changes nothing; an answered one takes the
    // picked row away, even before the list is read again.
    ui().clear();
    // The empty answer serves the next call alone; the later delete gets the standing "Deleted."
    // of SetUp.
    db.queue(Response::empty());
    screen->cmdDelete();
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QLatin1String("The server did not answer the delete.")));
    EXPECT_EQ(text(screen, "txtLiteLocation"), QStringLiteral("L9"));
    // Picking L1 replaces the typed L9, so the next delete concerns a location that has a row in
    // the list.
    clickRow(list(), 1);
    // From here the server lists L2 alone, so a list read again after the delete agrees with the
    // row having been taken away.
    db.on("get_warehouse_locations  N'LOCATIONLITE',  N'WH02'", Response::rows({"Location"}, {{"L2"}}));
    ui().clear();
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"Deleted."});
    EXPECT_EQ(column(list(), 0), QStringList{"L2"});
}
