// The warehouse set-up screen against a recording database: the call texts of every tab
// exactly as they are sent, the dispatch of the tool-bar commands by the tab in front,
// the station limit, the zone save's refusals, the aisle-code length and the storage
// type's pallets, and the mended behaviours (a cleared warehouse inherits nothing, the
// aisle-code length without a list pick, an aisle stored longer than the length).

#include "framework/Globals.h"
#include "tests/config/ConfigTestSupport.h"

#include "framework/DatabaseAccess.h"
#include "framework/ListSearch.h"

#include <functional>

using namespace configtest;
using controls::CheckBox;
using controls::ComboBox;
using controls::FlexGrid;
using controls::TabStrip;
using testsupport::RecordingDatabase;

namespace {

// One warehouse as get_warehouse returns it. The save case sends most of these values back, so a
// changed value here changes that expected text too; warehouse_cfg YNY, for example, goes out as
// YYY once the automatic zone box is ticked.
Response warehouseRow(const QString& code)
{
    return Response::row({"Warehouse", "Status", "Description", "address", "Building", "Street3", "Town", "State",
                          "Country", "fax", "Phone", "post_code", "seq_group", "warehouse_cfg", "host_whse", "Remark",
                          "warehouse_area", "num_location", "num_pallet", "walk_seq", "Report_Printer", "gs1_country",
                          "gs1_company", "last_sscc"},
                         {code, "ACTIVE", "Overflow Warehouse", "7 Dock Lane", "Block B", "", "Port Klang", "SGR", "MY",
                          "", "+60 3 1", "42000", "DEFAULT", "YNY", "WH01", "", 500, 12, 3, 1, "Office LASER", "955",
                          "1234567", 42});
}

// Codes are numbered from 1, so count 2 with prefix CHK gives CHK1 and CHK2, and grid row n holds
// station n. The rows start unselected with N.
Response stationPickList(int count, const QString& prefix)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({"N", QStringLiteral("%1%2").arg(prefix).arg(i), "Bay", "AVAILABLE"});
    return Response::rows({"selected", "station", "Description", "Status"}, rows);
}

// The procedures a piece of work called, in order, leaving out the grid layouts and
// the screen log that every step may send.
QStringList proceduresCalled(const RecordingDatabase& db)
{
    // procedureName also strips a leading exec, so "exec get_warehouse" is listed as
    // get_warehouse. Repeated calls are kept, which lets a test see that a list was read twice.
    QStringList names;
    for (const QString& call : db.texts()) {
        const QString name = framework::procedureName(call);
        if (name != u"system_gridtitle_get" && name != u"user_login_history_update")
            names << name;
    }
    return names;
}

// SetUp gives standing answers for a warehouse with four tabs, and open() brings the wanted tab to
// the front with empty records. A test changes an answer by calling db.on again with the same
// text, before open() when the screen reads it while opening.
class WhseSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forms::resetRegistry();
        torveka_register_config();
        testsupport::scriptedLookups().install();
        signOn();
        db.on("system_gridtitle_get", layout());
        // The order of the keys is the order of the tabs, so WAREHOUSE is in front after opening.
        db.on("app_form_control_get", tabRows({"WAREHOUSE", "STATION", "ZONE", "LOC_SETUP"}));
        // open() looks for WH02 in this list, so the row must stay. It stands second, so a screen
        // that simply took the first row would read WH01.
        db.on("get_facility_type", Response::rows({"Warehouse", "Description", "facility_type"},
                                                  {{"WH01", "Main Warehouse", "WAREHOUSE"},
                                                   {"WH02", "Overflow Warehouse", "WAREHOUSE"}}));
        // The configuration value is the aisle-code length, here 2, which lets the aisle "10" used
        // by several cases pass uncut.
        db.on("get_system_config", configValue("2"));
        // The text starts with exec because the call itself is sent that way and answers are
        // matched from the start.
        db.on("exec get_warehouse", warehouseRow("WH02"));
        // The answer does not depend on the kind of station, so the check-in and the despatch grid
        // both show CHK1 and CHK2.
        db.on("tms_station_master_get2", stationPickList(2, "CHK"));
        db.on("get_zone", Response::rows({"Zone", "Description", "Zone_type"}, {{"A", "Overflow A", "STORAGE"}}));
        db.on("get_aisle_definition", Response::rows({"selected", "Aisle", "bay_fr", "bay_to", "level_fr", "level_to",
                                                      "slot_fr", "slot_to", "Zone", "storage_type", "pallet_unit",
                                                      "multi_sku", "Status", "locations", "setup_id"},
                                                     {{"N", "10", 1, 2, 1, 2, 1, 2, "B", "RACKS", 1, 0, "OPEN", 8, 7}}));
        // The definition list's row identifier stands in its last column.
        db.on("system_gridtitle_get  N'LCST1'", layout(15));
        // The zone save goes on to its stations after a zero status here; with a refusal it stops,
        // as the refusal test shows.
        db.on("zones_update", Response::status(0, "Zone saved."));
        db.on("zone_station_delete", Response::status(0));
    }

    void TearDown() override
    {
        closeScreen(screen);
        forms::resetRegistry();
    }

    // The set-up as "mnuWhseSetup" opens it, WH02 picked from the list, `key` in front.
    void open(const QString& key = QStringLiteral("WAREHOUSE"), const QString& tag = QStringLiteral("g_fWhseSetup"))
    {
        screen = openScreen<frmWhseSetup>("frmWhseSetup", tag);
        ASSERT_TRUE(screen);
        FlexGrid* list = grid(screen, "Grid");
        const int row = rowOf(list, QStringLiteral("WH02"));
        // Picking the row reads the warehouse and has to come before the tab is changed: without a
        // warehouse any tab but WAREHOUSE jumps back to the first.
        if (row > 0)
            clickRow(list, row);
        if (key != u"WAREHOUSE")
            chooseTab(tabs(), key);
        // Stops open() when the screen fell back to another tab. The assertion leaves this helper
        // alone, not the calling test.
        ASSERT_EQ(screen->currentKey(), key);
        ui().clear();
        // Messages and calls of the opening are dropped, so a test sees just its own work. Tests
        // that check the opening calls use openScreen directly.
        db.clearCalls();
    }

    TabStrip* tabs() { return child<TabStrip>(screen, "tabPage"); }

    RecordingDatabase db;
    QPointer<frmWhseSetup> screen;
};

} // namespace

// A case opens the screen afresh on its tab, runs its work and compares the first call to the
// named procedure with the full expected text, down to blanks and quotes.
TEST_F(WhseSetupTest, CallTextsAreSentExactly)
{
    struct Case {
        const char* name;
        const char* key;
        std::function<void(frmWhseSetup&)> work;
        // The bare procedure name picks the calls; the expected text may still begin with exec.
        const char* procedure;
        QString expected;
    };
    const QList<Case> cases = {
        {"facility list", "WAREHOUSE", [](frmWhseSetup& s) { s.Refresh_Tab_List(); }, "get_facility_type",
         "get_facility_type  N'WAREHOUSE',  N'USER1'"},
        {"warehouse read", "WAREHOUSE", [](frmWhseSetup& s) { s.cmdGet(); }, "get_warehouse",
         "exec get_warehouse  N'WH02',  N'SUPERVISOR'"},
        {"warehouse save, 24 arguments, non-numbers null and blanks NULL", "WAREHOUSE",
         [](frmWhseSetup& s) {
             // A text that is no number is sent as lower-case null, while an emptied box is sent
             // as NULL. The expected text holds both, from the area and the last SSCC.
             type(&s, "txtArea", QStringLiteral("big"));
             // Single quotes are doubled inside the quoted argument, so O'Neil's goes out as
             // O''Neil''s.
             type(&s, "txtRemark", QStringLiteral("O'Neil's"));
             type(&s, "txtLastSSCC", QString());
             // The second flag of the configuration text belongs to this box: YNY as read becomes
             // YYY.
             child<CheckBox>(&s, "chkAutoZone")->setValue(controls::vbChecked);
             s.cmdSave();
         },
         "warehouses_update",
         "warehouses_update  N'USER1',  N'WH02',  N'WAREHOUSE',  N'Overflow Warehouse',  N'7 Dock Lane',  N'Block B', "
         " N'MY',  N'42000',  N'+60 3 1', NULL,  N'DEFAULT',  N'YYY',  N'ACTIVE',  N'WH01', NULL,  N'Port Klang', "
         " N'SGR',  N'O''Neil''s', null, 1,  N'Office LASER', 955, 1234567, NULL"},
        {"warehouse delete", "WAREHOUSE", [](frmWhseSetup& s) { ui().queueAnswer(platform::vbYes); s.cmdDelete(); },
         "warehouses_delete", "warehouses_delete  N'WH02',  N'USER1'"},
        {"station list", "STATION", [](frmWhseSetup& s) { s.Refresh_Tab_List(); }, "tms_station_master_get",
         "tms_station_master_get  N'WH02', NULL,  N'ALL'"},
        {"station read", "STATION",
         [](frmWhseSetup& s) {
             // The fixture scripts no station list, so the grid gets a row by hand: two rows are
             // the title and one station, with the code in column 0, where the click reads it.
             grid(&s, "Grid")->setRows(2);
             grid(&s, "Grid")->setTextMatrix(1, 0, QStringLiteral("CHK1"));
             clickRow(grid(&s, "Grid"), 1);
         },
         "tms_station_master_get2", "tms_station_master_get2  N'STATION',  N'WH02',  N'CHK1'"},
        {"station update: dimensions as numbers, the time as dd MMM yyyy hh:mm", "STATION",
         [](frmWhseSetup& s) {
             controls::setText(controls::findControl(&s, QStringLiteral("txtStation")), QStringLiteral("CHK1"));
             Combo_Show_Value(child<ComboBox>(&s, "cboStationTask"), QStringLiteral("CHECK-IN"));
             // Dimensions go out unquoted: the width as 2.5, the untouched ones beside it as 0
             // rather than NULL.
             type(&s, "txtWidth", QStringLiteral("2.5"));
             Find_In_List(QStringLiteral("AVAILABLE"), child<ComboBox>(&s, "cboStationStatus"));
             // The date is sent with the month as a word, 05 Mar 2026, so day and month cannot be
             // taken for each other.
             type(&s, "cboArrivalDate", QStringLiteral("2026-03-05 14:30"));
             s.cmdSave();
         },
         "tms_station_master_update",
         "tms_station_master_update  N'WH02',  N'CHK1',  N'CHECK-IN', NULL, 0, 2.5, 0, 1,  N'N',  N'AVAILABLE', NULL,"
         " NULL,  N'05 Mar 2026 14:30', NULL,  N'USER1'"},
        {"station creation: the boxes as typed", "STATION",
         [](frmWhseSetup& s) {
             // The STATION tab has tabs of its own. With SETUP in front the same cmdSave creates a
             // range of stations instead of updating one.
             chooseTab(child<TabStrip>(&s, "tabStation"), QStringLiteral("SETUP"));
             Combo_Show_Value(child<ComboBox>(&s, "cboStationTask"), QStringLiteral("DESPATCH"));
             // The prefix is raised to upper case, d to D. The end "x" is no number and goes out
             // as null, and the call is sent all the same.
             type(&s, "cboPrefix", QStringLiteral("d"));
             type(&s, "txtStart", QStringLiteral("1"));
             type(&s, "txtEnd", QStringLiteral("x"));
             s.cmdSave();
         },
         "tms_station_master_create",
         "tms_station_master_create  N'WH02',  N'DESPATCH', NULL,  N'D', 1, null, NULL, NULL, NULL, 1,  N'USER1'"},
        {"station delete", "STATION",
         [](frmWhseSetup& s) {
             controls::setText(controls::findControl(&s, QStringLiteral("txtStation")), QStringLiteral("CHK1"));
             s.cmdDelete();
         },
         "tms_station_master_delete", "tms_station_master_delete  N'WH02',  N'CHK1',  N'USER1'"},
        {"zone list", "ZONE", [](frmWhseSetup& s) { s.Refresh_Tab_List(); }, "get_zone",
         "get_zone  N'WH02', NULL,  N'ZONETYPE1'"},
        {"station pick lists", "ZONE", [](frmWhseSetup& s) { chooseTab(child<TabStrip>(&s, "tabPage"), "STATION");
                                                               // open() cleared the calls made when ZONE first came
                                                               // up, so the tab is left and entered again to have
                                                               // the pick lists read once more. The check-in list
                                                               // is the first of them.
                                                               chooseTab(child<TabStrip>(&s, "tabPage"), "ZONE"); },
         "tms_station_master_get2", "tms_station_master_get2  N'ZONETYPECHECK-IN',  N'WH02', NULL,  N'CHECK-IN', NULL"},
        {"zone read", "ZONE", [](frmWhseSetup& s) { clickRow(grid(&s, "Grid"), 1); }, "get_zone",
         "get_zone  N'WH02',  N'A'"},
        {"zone stations read", "ZONE", [](frmWhseSetup& s) { clickRow(grid(&s, "Grid"), 1); }, "zone_station_get",
         "zone_station_get  N'WH02',  N'A'"},
        {"zone save: record, stations per kind, access", "ZONE",
         [](frmWhseSetup& s) {
             // The zone code is raised to upper case: b is sent as B.
             type(&s, "txtZoneCode", QStringLiteral("b"));
             type(&s, "txtZoneName", QStringLiteral("Racking B"));
             type(&s, "txtPick", QStringLiteral("120"));
             // The key of the chosen period tab is itself an argument, N'W'.
             chooseTab(child<TabStrip>(&s, "tabPeriod"), QStringLiteral("W"));
             child<CheckBox>(&s, "chkDefaultZone")->setValue(controls::vbChecked);
             // The 2 and the 60 go out as numbers, and the blank boxes next to them as NULL.
             type(&s, "txtDegreeFrom", QStringLiteral("2"));
             type(&s, "txtHumidity", QStringLiteral("60"));
             // One station of either kind has to be selected, or the save is refused before
             // anything is sent.
             clickRow(grid(&s, "grdCheckIn"), 2);
             clickRow(grid(&s, "grdDespatch"), 1);
             s.cmdSave();
         },
         "zones_update",
         "zones_update  N'USER1',  N'WH02',  N'B',  N'Racking B',  N'STORAGE', 120,  N'W',  N'Y', 2, NULL, 60, NULL"},
        {"zone stations of a kind replaced: the name runs into the first argument", "ZONE",
         [](frmWhseSetup& s) {
             type(&s, "txtZoneCode", QStringLiteral("B"));
             clickRow(grid(&s, "grdCheckIn"), 2);
             clickRow(grid(&s, "grdDespatch"), 1);
             s.cmdSave();
         },
         "zone_station_delete", "zone_station_delete N'WH02',  N'B',  N'CHECK-IN',  N'USER1',  N'Y'"},
        {"zone station added", "ZONE",
         [](frmWhseSetup& s) {
             // Row 2 is CHK2, the station named in the expected text. The first
             // zone_station_update is a check-in one, since that kind is written before the
             // despatch kind.
             type(&s, "txtZoneCode", QStringLiteral("B"));
             clickRow(grid(&s, "grdCheckIn"), 2);
             clickRow(grid(&s, "grdDespatch"), 1);
             s.cmdSave();
         },
         "zone_station_update", "zone_station_update  N'WH02',  N'B',  N'CHECK-IN',  N'CHK2',  N'USER1',  N'N'"},
        {"access update", "ZONE",
         [](frmWhseSetup& s) {
             // The access update carries no arguments, so the expected text is the bare name.
             type(&s, "txtZoneCode", QStringLiteral("B"));
             clickRow(grid(&s, "grdCheckIn"), 1);
             clickRow(grid(&s, "grdDespatch"), 1);
             s.cmdSave();
         },
         "zone_checkin_despatch_update", "zone_checkin_despatch_update"},
        {"zone delete", "ZONE", [](frmWhseSetup& s) { type(&s, "txtZoneCode", QStringLiteral("B")); s.cmdDelete(); },
         "del_zone_details", "exec del_zone_details  N'WH02',  N'B',  N'USER1'"},
        {"definition list", "LOC_SETUP", [](frmWhseSetup& s) { s.Refresh_Tab_List(); }, "get_aisle_definition",
         "get_aisle_definition  N'WH02'"},
        {"definition read by aisle and first bay as text", "LOC_SETUP",
         [](frmWhseSetup& s) { clickRow(grid(&s, "Grid"), 1); }, "get_aisle_definition",
         "get_aisle_definition  N'WH02',  N'10',  N'1'"},
        {"definition save: argument 17 SKUs, 18 pallets", "LOC_SETUP",
         [](frmWhseSetup& s) {
             type(&s, "cboAisle", QStringLiteral("10"));
             // The element type is spelled out because C++ cannot deduce it from nested braces.
             // SKUs 5 and pallets 2 differ so that swapped arguments 17 and 18 would show.
             for (const auto& [box, value] :
                  std::initializer_list<std::pair<const char*, const char*>>{
                      {"txtBay_Start", "1"}, {"txtBay_End", "2"}, {"txtLevel_Start", "1"}, {"txtLevel_End", "2"},
                      {"txtSlot_Start", "1"}, {"txtSlot_End", "2"}, {"txtPhyHeight", "2000"}, {"txtPhyWidth", "1200"},
                      {"txtPhyDepth", "1000"}, {"txtUseHeight", "1800"}, {"txtUseWidth", "1100"},
                      {"txtUseDepth", "900"}, {"txtWeight", "1000"}, {"txtMaxSKU", "5"}, {"txtPalletUnit", "2"}})
                 type(&s, box, QString::fromLatin1(value));
             Combo_Show_Value(child<ComboBox>(&s, "cboZone"), QStringLiteral("B"));
             // Setting the storage type this way leaves the typed pallets alone: 2 is sent,
             // although choosing RACKS through the drop-down would set 1.
             Combo_Show_Value(child<ComboBox>(&s, "cboStorage"), QStringLiteral("RACKS"));
             // The ticked box is sent as N'D', the same letter that ticks it when a definition is
             // read with walk_seq D.
             child<CheckBox>(&s, "chkDescend")->setValue(controls::vbChecked);
             s.cmdSave();
         },
         "update_location_setup2",
         "update_location_setup2  N'USER1',  N'WH02',  N'10', 1, 2, 1, 2, 1, 2, 2000, 1200, 1000, 1800, 1100, 900, 1000,"
         " 5, 2,  N'B',  N'RACKS',  N'N',  N'D',  N'Y'"},
        {"definition delete", "LOC_SETUP",
         [](frmWhseSetup& s) {
             // The click supplies aisle 10 and first bay 1; the level and slot boxes are then
             // filled to complete the key that the delete sends.
             clickRow(grid(&s, "Grid"), 1);
             type(&s, "txtLevel_Start", QStringLiteral("1"));
             type(&s, "txtSlot_Start", QStringLiteral("1"));
             s.cmdDelete();
         },
         "delete_aisle_definition", "delete_aisle_definition  N'WH02',  N'10', 1, 1, 1,  N'USER1'"},
        {"mark by the row's identifier", "LOC_SETUP", [](frmWhseSetup& s) { doubleClickRow(grid(&s, "Grid"), 1); },
         "location_setup_row_id_update", "location_setup_row_id_update  N'WH02', 7,  N'Y'"},
        {"generate after the question", "LOC_SETUP",
         [](frmWhseSetup& s) {
             // The aisle has to be filled for the question to be asked at all, yet it is not part
             // of the call, which names warehouse and user.
             type(&s, "cboAisle", QStringLiteral("10"));
             // The answer is queued before the command, because the question is asked and answered
             // inside it.
             ui().queueAnswer(platform::vbYes);
             s.cmdGenerate_Click();
         },
         "generate_locations", "generate_locations  N'WH02',  N'USER1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(QString::fromLatin1(c.key));
        c.work(*screen);
        // The first matching call counts. Reads that follow in the same work, such as a list
        // refreshed after a save, do not disturb the case.
        EXPECT_EQ(db.textsTo(QString::fromLatin1(c.procedure)).value(0), c.expected);
        closeScreen(screen);
    }
}

TEST_F(WhseSetupTest, EachEntryLoadsItsOwnTabsAndStartsAsItsTableSays)
{
    // The Tag decides the key under which the tabs are asked for, whether the warehouse box can be
    // typed in, and whether the facility list call carries a third argument.
    struct Case {
        const char* tag;
        const char* listKey;
        bool warehouseTyped;
        QString facilityCall;
    };
    const Case cases[] = {
        {"g_fWhseSetup", "mnuWhseSetup", true, "get_facility_type  N'WAREHOUSE',  N'USER1'"},
        {"g_fLocation", "mnuLocation", false, "get_facility_type  N'WAREHOUSE',  N'USER1',  N'SUPERVISOR'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // openScreen is used directly since open() would pick a warehouse and clear the very calls
        // checked here.
        screen = openScreen<frmWhseSetup>("frmWhseSetup", QString::fromLatin1(c.tag));
        EXPECT_EQ(db.textsTo(QStringLiteral("app_form_control_get")).value(0),
                  QStringLiteral("app_form_control_get  N'USER1',  N'%1'").arg(QLatin1String(c.listKey)));
        EXPECT_EQ(db.textsTo(QStringLiteral("get_facility_type")).value(0), c.facilityCall);
        EXPECT_EQ(child<controls::TextBox>(screen, "txtWhse")->isEnabled(), c.warehouseTyped);
        EXPECT_FALSE(tabs()->isEnabled()) << "no warehouse yet";
        closeScreen(screen);
        // Makes value(0) in the next round belong to the next opening.
        db.clearCalls();
    }
}

TEST_F(WhseSetupTest, LiteEntryReadsTheUsersWarehouseAndItsAisleLengthWithoutAPick)
{
    // The global has to be set before the screen opens, because this entry takes its warehouse
    // from it instead of from a click in the list.
    g_sClientWarehouse = QStringLiteral("WH02");
    db.on("app_form_control_get", tabRows({"LOC_SETUP"}));
    // 4 differs from 2, the length used when nothing usable is read, so the check below proves
    // that the configuration was read.
    db.on("get_system_config", configValue("4"));
    screen = openScreen<frmWhseSetup>("frmWhseSetup", QStringLiteral("g_fLocationLite"));
    EXPECT_EQ(db.textsTo(QStringLiteral("app_form_control_get")).value(0),
              QStringLiteral("app_form_control_get  N'USER1',  N'mnuLocationLite'"));
    EXPECT_EQ(db.textsTo(QStringLiteral("get_warehouse")).size(), 1);
    EXPECT_EQ(screen->aisleCodeLength(), 4) << "without a pick the length is read at the first activation";
    EXPECT_EQ(db.textsTo(QStringLiteral("get_aisle_definition")).value(0), QStringLiteral("get_aisle_definition  N'WH02'"));
    EXPECT_FALSE(tabs()->isEnabled()) << "one tab only";
}

TEST_F(WhseSetupTest, ATabOtherThanWarehouseWithoutAWarehouseGoesBackToTheFirst)
{
    // No warehouse is picked here, which is what open() would have done.
    screen = openScreen<frmWhseSetup>("frmWhseSetup", QStringLiteral("g_fWhseSetup"));
    ui().clear();
    chooseTab(tabs(), QStringLiteral("ZONE"));
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Please specify Facility ID."));
    EXPECT_EQ(screen->currentKey(), QStringLiteral("WAREHOUSE"));
    // The frames are checked as well as the key: going back has to bring the warehouse fields into
    // view again and hide those of the zone.
    EXPECT_TRUE(controls::visible(controls::findControl(screen, QStringLiteral("fraWarehouse"))));
    EXPECT_FALSE(controls::visible(controls::findControl(screen, QStringLiteral("fraZone"))));
}

TEST_F(WhseSetupTest, CommandsGoToTheTabInFront)
{
    // The zero statuses let saves and deletes carry on to reading their lists again, and those
    // reads are part of the expected orders below.
    db.on("warehouses_update", Response::status(0));
    db.on("warehouses_delete", Response::status(0, "Deleted."));
    db.on("tms_station_master_update", Response::status(0, "Updated."));
    db.on("tms_station_master_delete", Response::status(0));
    db.on("del_zone_details", Response::status(0));
    db.on("update_location_setup2", Response::status(0));
    db.on("delete_aisle_definition", Response::status(0));
    struct Case {
        const char* key;
        const char* command;
        // Names in the order sent, repeats included: a station save is one update followed by two
        // list reads. An empty list means that the command sends nothing on that tab.
        QStringList procedures;
    };
    const QList<Case> cases = {
        {"WAREHOUSE", "cmdGet", {"get_warehouse", "get_system_config"}},
        {"WAREHOUSE", "cmdSave", {"warehouses_update", "get_facility_type"}},
        {"WAREHOUSE", "cmdDelete", {"warehouses_delete", "get_facility_type"}},
        {"WAREHOUSE", "cmdClear", {}},
        {"STATION", "cmdGet", {}},
        {"STATION", "cmdSave", {"tms_station_master_update", "tms_station_master_get", "tms_station_master_get"}},
        {"STATION", "cmdDelete", {"tms_station_master_delete", "tms_station_master_get", "tms_station_master_get"}},
        {"ZONE", "cmdGet", {}},
        {"ZONE", "cmdDelete", {"del_zone_details", "get_zone", "get_zone"}},
        {"LOC_SETUP", "cmdGet", {}},
        {"LOC_SETUP", "cmdSave", {"update_location_setup2", "get_aisle_definition"}},
        {"LOC_SETUP", "cmdDelete", {"delete_aisle_definition", "get_aisle_definition"}},
        {"LOC_SETUP", "cmdClear", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.command);
        open(QString::fromLatin1(c.key));
        // The zone commands work on the code in this box, and open() does not pick a zone.
        if (QLatin1String(c.key) == u"ZONE")
            type(screen, "txtZoneCode", QStringLiteral("A"));
        // The warehouse delete asks first; with no answer queued it would take its default, No,
        // and warehouses_delete would be absent from the order.
        ui().queueAnswer(platform::vbYes);
        // Calling by name lets the table hold the commands as text. Qt finds them through the
        // meta-object, so they have to stay slots or invokable methods.
        QMetaObject::invokeMethod(screen, c.command);
        EXPECT_EQ(proceduresCalled(db), c.procedures);
        closeScreen(screen);
    }
}

TEST_F(WhseSetupTest, DeleteWithoutAWarehouseDoesNothingAndTheWarehouseQuestionDefaultsToNo)
{
    open();
    // Just the box is emptied, while the rest of the record stays on the screen: the delete goes
    // by the box.
    controls::setText(controls::findControl(screen, QStringLiteral("txtWhse")), QString());
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());

    type(screen, "txtWhse", QStringLiteral("WH02"));
    // Drops whatever typing the code may have sent, so the counts below belong to the delete
    // alone.
    db.clearCalls();
    screen->cmdDelete(); // the question unanswered: its default, No
    ASSERT_EQ(ui().messages().size(), 1);
    // Button 2 of a Yes/No box is No, so pressing Enter by habit does not delete a warehouse.
    EXPECT_EQ(ui().messages()[0].style, platform::vbYesNo | platform::vbDefaultButton2);
    EXPECT_EQ(db.count(QStringLiteral("warehouses_delete")), 0);
    EXPECT_EQ(db.count(QStringLiteral("get_facility_type")), 1) << "the list is read again all the same";
    EXPECT_TRUE(text(screen, "txtWhse").isEmpty()) << "and the fields cleared";
}

TEST_F(WhseSetupTest, ClearLeavesNothingOfTheLastWarehouse)
{
    open();
    // The fields are first shown to be filled; without that, finding them empty after the clear
    // would prove nothing.
    EXPECT_EQ(text(screen, "txtHostWhse"), QStringLiteral("WH01"));
    EXPECT_EQ(child<CheckBox>(screen, "chkPalletMergePrompt")->Value(), controls::vbChecked);
    EXPECT_EQ(screen->warehouseConfig(), QStringLiteral("YNY"));
    screen->cmdClear();
    for (const char* box : {"txtWhse", "txtDescription", "txtHostWhse", "txtAddress", "txtArea", "cboCountry",
                            "cboSeqGroup", "cboPrinter"})
        EXPECT_TRUE(text(screen, box).isEmpty()) << box;
    for (const char* flag : {"chkCheckDigit", "chkAutoZone", "chkPalletMergePrompt"})
        EXPECT_EQ(child<CheckBox>(screen, flag)->Value(), controls::vbUnchecked) << flag;
    // The status goes back to its starting value ACTIVE and is not left blank.
    EXPECT_EQ(text(screen, "cboStatus"), QStringLiteral("ACTIVE"));
    // A cleared configuration is twenty blanks, not an empty text, so nothing of YNY can reach the
    // next warehouse saved.
    EXPECT_EQ(screen->warehouseConfig(), QString(20, u' '));
    EXPECT_FALSE(tabs()->isEnabled());
}

TEST_F(WhseSetupTest, AisleCodeLengthComesFromTheConfigurationWithTwoForAnythingUnusable)
{
    // Zero, a negative number, a blank and a word all give 2, while blanks around a number are
    // ignored, so " 5 " gives 5.
    const std::pair<const char*, long> cases[] = {{"3", 3}, {"0", 2}, {"-1", 2}, {"", 2}, {"two", 2}, {" 5 ", 5}};
    for (const auto& [value, length] : cases) {
        SCOPED_TRACE(value);
        // The length is read together with the warehouse that open() picks, so the answer has to
        // be replaced before that call.
        db.on("get_system_config", configValue(QString::fromLatin1(value)));
        open(QStringLiteral("LOC_SETUP"));
        EXPECT_EQ(screen->aisleCodeLength(), length);
        closeScreen(screen);
    }
}

TEST_F(WhseSetupTest, TypedAislesAreCutToTheLengthStoredOnesAreShownWhole)
{
    db.on("get_system_config", configValue("3"));
    open(QStringLiteral("LOC_SETUP"));
    // Typing "ab1" fits the length of three; the fourth key is over it, so the text is cut back to
    // AB1 with one message.
    type(screen, "cboAisle", QStringLiteral("ab12"));
    EXPECT_EQ(text(screen, "cboAisle"), QStringLiteral("AB1")) << "upper case, cut to three";
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt,
              QStringLiteral("Maximum number of characters should not exceed\r\r \u2022 3"));

    // A definition stored with a longer aisle is addressed whole by show, save, delete.
    ui().clear();
    FlexGrid* list = grid(screen, "Grid");
    // Column 1 of the list is the aisle. The cell is changed directly to stand for a stored
    // definition with four characters under a length of three.
    list->setTextMatrix(1, 1, QStringLiteral("LONG"));
    db.clearCalls();
    clickRow(list, 1);
    EXPECT_EQ(text(screen, "cboAisle"), QStringLiteral("LONG"));
    // Showing a stored aisle must not run the check made on typing. A cut to LON would address a
    // definition that does not exist.
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_EQ(db.textsTo(QStringLiteral("get_aisle_definition")).value(0),
              QStringLiteral("get_aisle_definition  N'WH02',  N'LONG',  N'1'"));
}

TEST_F(WhseSetupTest, StorageTypeSetsThePalletsEvenWhenTheLookUpIsCancelled)
{
    open(QStringLiteral("LOC_SETUP"));
    auto* storage = child<ComboBox>(screen, "cboStorage");
    // RACKS sets one pallet and DDRACKS two; FLOOR has no fixed number and leaves the box empty.
    const std::pair<const char*, const char*> cases[] = {{"RACKS", "1"}, {"DDRACKS", "2"}, {"FLOOR", ""}};
    for (const auto& [type, pallets] : cases) {
        SCOPED_TRACE(type);
        // The loop variable named type hides the helper of that name, so the helper is called with
        // its namespace. The 9 matches none of the expected results, so a box left untouched would
        // be noticed.
        configtest::type(screen, "txtPalletUnit", QStringLiteral("9"));
        testsupport::scriptedLookups().queueRow({QString::fromLatin1(type), QStringLiteral("Storage")});
        emit storage->DropDown();
        EXPECT_EQ(text(screen, "cboStorage"), QString::fromLatin1(type));
        EXPECT_EQ(text(screen, "txtPalletUnit"), QString::fromLatin1(pallets));
    }
    // The type is already in the box when the look-up is cancelled, and the pallets are still
    // worked out from it: 9 goes back to 2.
    Combo_Show_Value(storage, QStringLiteral("DDRACKS"));
    configtest::type(screen, "txtPalletUnit", QStringLiteral("9"));
    testsupport::scriptedLookups().queueCancel();
    emit storage->DropDown();
    EXPECT_EQ(text(screen, "txtPalletUnit"), QStringLiteral("2"));
    // The first two search options are compared; what follows them is left open.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 2),
              (QStringList{"PARAMETER", "STORAGE"}));
}

TEST_F(WhseSetupTest, AtMostEightStationsOfAKind)
{
    // Nine stations are one more than the limit, so the last row can be the refused one.
    db.on("tms_station_master_get2", stationPickList(9, "D"));
    open(QStringLiteral("ZONE"));
    FlexGrid* despatch = grid(screen, "grdDespatch");
    for (int row = 1; row <= 8; ++row)
        clickRow(despatch, row);
    // The count is static and takes the grid, so one function serves both kinds of station.
    EXPECT_EQ(frmWhseSetup::Count_Selected_Stations(*despatch), 8);
    EXPECT_TRUE(ui().prompts().isEmpty());
    // The ninth click gives the message and the row keeps its N. Eight stay selected, and the next
    // click, on row 3, brings that down to 7.
    clickRow(despatch, 9);
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Maximum allowed is 8 Stations per Storage Zone"));
    EXPECT_EQ(despatch->TextMatrix(9, 0), QStringLiteral("N"));
    clickRow(despatch, 3); // a selected row unselects
    EXPECT_EQ(frmWhseSetup::Count_Selected_Stations(*despatch), 7);
}

TEST_F(WhseSetupTest, ZoneSaveRefusalsNameTheMissingSideAndSendNothing)
{
    struct Case {
        const char* name;
        bool checkIn;
        bool despatch;
        const char* message;
    };
    // Receiving is looked at first, so with neither kind chosen that one message appears and the
    // despatch side is not mentioned.
    const Case cases[] = {
        {"neither", false, false, "There is no work station selected for Receiving"},
        {"despatch only", false, true, "There is no work station selected for Receiving"},
        {"check-in only", true, false, "There is no work station selected for Despatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(QStringLiteral("ZONE"));
        type(screen, "txtZoneCode", QStringLiteral("B"));
        if (c.checkIn)
            clickRow(grid(screen, "grdCheckIn"), 1);
        if (c.despatch)
            clickRow(grid(screen, "grdDespatch"), 1);
        // Cleared after the clicks, so the empty call list below speaks for the save alone.
        db.clearCalls();
        screen->Save_Zone();
        // The whole list is compared, which also rules out a second message.
        EXPECT_EQ(ui().prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(db.texts().isEmpty());
        closeScreen(screen);
    }
    // A refused zone record: its message, and no station written.
    open(QStringLiteral("ZONE"));
    // Replaces the success scripted in SetUp. With both kinds selected the save passes its own
    // checks and reaches the database before it is refused.
    db.on("zones_update", Response::status(-1, "Zone type X is not a code of ZONE_TYPE."));
    type(screen, "txtZoneCode", QStringLiteral("B"));
    clickRow(grid(screen, "grdCheckIn"), 1);
    clickRow(grid(screen, "grdDespatch"), 1);
    screen->Save_Zone();
    // Just the start is compared, since more text may follow the server's message.
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Zone type X is not a code of ZONE_TYPE.")));
    // The old stations are deleted before the new ones are written, so stopping ahead of the
    // delete leaves the stored zone as it was.
    EXPECT_EQ(db.count(QStringLiteral("zone_station_delete")), 0);
    EXPECT_EQ(db.count(QStringLiteral("zone_checkin_despatch_update")), 0);
    EXPECT_EQ(text(screen, "txtZoneCode"), QStringLiteral("B")) << "nothing typed is lost";
}

TEST_F(WhseSetupTest, ZonePickWithoutStationsSaysSoForEachKind)
{
    // Headings without rows: the call succeeds but finds no station. It is scripted before open()
    // because the pick lists are read when the ZONE tab comes up.
    db.on("tms_station_master_get2", Response::rows({"selected", "station"}, {}));
    open(QStringLiteral("ZONE"));
    clickRow(grid(screen, "Grid"), 1);
    // Both messages appear, check-in first; the first empty list does not stop the look at the
    // second.
    EXPECT_EQ(ui().prompts(), (QStringList{"Please define Check In stations for Warehouse WH02",
                                           "Please define Despatch Grids for Warehouse WH02"}));
    EXPECT_EQ(text(screen, "txtZoneName"), QStringLiteral("Overflow A")) << "the zone is shown all the same";
}

TEST_F(WhseSetupTest, GenerateNeedsAnAisleAndAYes)
{
    open(QStringLiteral("LOC_SETUP"));
    // The aisle box is still blank after opening, so the command stops at its first check and the
    // question is not asked.
    screen->cmdGenerate_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Select Required Aisle to create."});
    type(screen, "cboAisle", QStringLiteral("10"));
    ui().clear();
    ui().queueAnswer(platform::vbNo);
    screen->cmdGenerate_Click();
    // The question alone is expected: answering No adds no further message, and nothing is sent.
    EXPECT_EQ(ui().prompts(), QStringList{"Commence creation of Location Matrix?"});
    EXPECT_EQ(db.count(QStringLiteral("generate_locations")), 0);
}

TEST_F(WhseSetupTest, ADefinitionShowsItsVolumesAndWarnsWhenGenerated)
{
    // The comma at the end keeps this answer to the read of one definition. The list call ends
    // after the warehouse and still gets the row from SetUp, which the click below needs.
    db.on("get_aisle_definition  N'WH02',", Response::row({"bay_to", "level_fr", "level_to", "slot_fr", "slot_to",
                                                           "phy_height", "phy_width", "phy_depth", "Height", "Width",
                                                           "Depth", "Volume", "max_weight", "pallet_unit", "multi_sku",
                                                           "storage_type", "Zone", "Bonded", "walk_seq", "Status"},
                                                          {2, 1, 2, 1, 2, 2000, 1200, 1000, 1800, 1100, 900, 1.782,
                                                           1000, 1, 0, "RACKS", "B", "Y", "D", "GENERATED"}));
    // Standard is the number format with two decimals, which gives the physical volume its 2.40.
    g_sNumericFormat = QStringLiteral("Standard");
    open(QStringLiteral("LOC_SETUP"));
    clickRow(grid(screen, "Grid"), 1);
    // The answer has no physical volume, so it is worked out: 2000 x 1200 x 1000 divided by a
    // thousand million is 2.4. The usable volume is shown as it was read, 1.782, not rounded to
    // two decimals.
    EXPECT_EQ(child<controls::Label>(screen, "lblPhyVolume")->Caption(), QStringLiteral("2.40"));
    EXPECT_EQ(child<controls::Label>(screen, "lblUseVolume")->Caption(), QStringLiteral("1.782"));
    EXPECT_EQ(text(screen, "txtPhyWidth"), QStringLiteral("1200"));
    EXPECT_EQ(text(screen, "cboZone"), QStringLiteral("B"));
    EXPECT_EQ(child<CheckBox>(screen, "chkBonded")->Value(), controls::vbChecked);
    EXPECT_EQ(child<CheckBox>(screen, "chkDescend")->Value(), controls::vbChecked);
    // The status GENERATED brings the message, after the fields have been filled.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt,
              QStringLiteral("Location Matrix for selected row already created.\r\rAmendment not allowed."));
    EXPECT_TRUE(child<controls::TextBox>(screen, "txtPhyWidth")->isEnabled()) << "a warning only";
}

TEST_F(WhseSetupTest, TheRecordsListsOpenTheirLookUpsAndThePrinterDialog)
{
    open();
    auto& lookups = testsupport::scriptedLookups();
    struct Case {
        const char* combo;
        // The leading search options expected; options after these are not compared.
        QStringList request;
        const char* chosen;
    };
    // The order matters: the country case puts SG in its box, and the state look-up then asks for
    // the states of SG, not of MY as read with the warehouse. Several requests also pass the
    // current value, such as SGR or DEFAULT.
    const Case cases[] = {
        {"cboCountry", {"PARAMETER", "COUNTRY", "MY", "SUPERVISOR"}, "SG"},
        {"cboState", {"COUNTRY_STATE", "SG", "SGR"}, "CEN"},
        {"cboSeqGroup", {"PARAMETER", "SEQ_GROUP", "DEFAULT", "SUPERVISOR"}, "WH01"},
        {"cboWalkSeq", {"PARAMETER", "PICK SEQUENCE", ""}, "2"},
        {"cboStatus", {"APP_STATUS", "ENTITY", ""}, "INACTIVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        // The code in the first column is what ends up in the box; the name beside it is not used.
        lookups.queueRow({QString::fromLatin1(c.chosen), QStringLiteral("Name")});
        emit child<ComboBox>(screen, c.combo)->DropDown();
        EXPECT_EQ(lookups.lastRequest().searchOption.mid(0, c.request.size()), c.request);
        EXPECT_EQ(text(screen, c.combo), QString::fromLatin1(c.chosen));
    }
    lookups.queueCancel();
    emit child<ComboBox>(screen, "cboCountry")->DropDown();
    EXPECT_EQ(text(screen, "cboCountry"), QStringLiteral("SG")) << "a cancelled look-up changes nothing";

    ui().queuePrinter(QStringLiteral("Dock LASER"));
    emit child<ComboBox>(screen, "cboPrinter")->DropDown();
    EXPECT_EQ(text(screen, "cboPrinter"), QStringLiteral("Dock LASER"));
    // The second opening is cancelled, so the printer chosen just before has to remain.
    ui().queuePrinter(std::nullopt);
    emit child<ComboBox>(screen, "cboPrinter")->DropDown();
    EXPECT_EQ(text(screen, "cboPrinter"), QStringLiteral("Dock LASER"));
}
