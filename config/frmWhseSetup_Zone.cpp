// The ZONE tab: the warehouse's zones, one zone's record and the check-in and despatch
// stations that serve it (at most eight of each kind chosen on screen).

#include "config/CallText.h"
#include "config/frmWhseSetup.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/UserQueries.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <array>

using namespace controls;

namespace {

// The limit holds for each grid separately, so a zone can have eight check-in and eight despatch
// stations. The message in stationGridClick spells out the 8 itself and has to be changed along
// with this.
constexpr int kMostStations = 8;

// The boxes of the zone record and the columns a read fills them from.
const std::pair<const char*, const char*> kZoneBoxes[] = {
    {"txtDegreeFrom", "degree_from"}, {"txtDegreeTo", "degree_to"}, {"txtHumidity", "humidity"},
    {"txtZoneArea", "zone_area"},     {"txtZonePallet", "num_pallet"}, {"txtZoneLocation", "num_location"},
};

} // namespace

// Builds the tab and keeps pointers to the period strip and the two station grids, which the other
// zone methods use without looking them up again.
void frmWhseSetup::declareZoneTab()
{
    // The four parents: the tab's frame and three frames inside it. A child's position counts from
    // the corner of its own frame.
    const QString f = QStringLiteral("fraZone");
    const QString pick = QStringLiteral("fraAutoZone");
    const QString ambiance = QStringLiteral("fraAmbiance");
    const QString stations = QStringLiteral("fraZoneStations");
    declareControls(this, {
        {Kind::Frame, "fraZone", "Zone Configuration", 120, 1200, 12360, 3900, QString(), -1, Hidden},
        {Kind::Label, "lblZoneCode", "Zone Code", 120, 330, 1400, 255, f},
        {Kind::TextBox, "txtZoneCode", "", 1560, 300, 1200, 315, f},
        {Kind::Label, "lblZoneName", "Description", 120, 675, 1400, 255, f},
        {Kind::TextBox, "txtZoneName", "", 1560, 645, 4200, 315, f},
        {Kind::Label, "lblZoneType", "Zone Type", 120, 1020, 1400, 255, f},
        {Kind::ComboBox, "cboZoneType", "", 1560, 990, 1800, 315, f, -1, 0, 2},
        {Kind::CheckBox, "chkDefaultZone", "Default", 3600, 1020, 1500, 255, f},
        {Kind::Frame, "fraAutoZone", "Auto-Zoning (Picks per Period)", 120, 1440, 2880, 1080, f},
        {Kind::Label, "lblPick", "Picks Count", 120, 330, 1200, 255, pick},
        {Kind::TextBox, "txtPick", "", 1380, 300, 1320, 315, pick, -1, AlignRight},
        {Kind::TabStrip, "tabPeriod", "", 120, 660, 2640, 330, pick},
        {Kind::Frame, "fraAmbiance", "Ambiance", 3120, 1440, 2760, 1080, f},
        {Kind::Label, "lblDegreeFrom", QStringLiteral("\u00B0 From"), 120, 330, 700, 255, ambiance},
        {Kind::TextBox, "txtDegreeFrom", "", 840, 300, 600, 315, ambiance, -1, AlignRight},
        {Kind::Label, "lblDegreeTo", QStringLiteral("\u00B0 To"), 1500, 330, 500, 255, ambiance},
        {Kind::TextBox, "txtDegreeTo", "", 2040, 300, 600, 315, ambiance, -1, AlignRight},
        {Kind::Label, "lblHumidity", "Humidity (%)", 120, 690, 1200, 255, ambiance},
        {Kind::TextBox, "txtHumidity", "", 1380, 660, 700, 315, ambiance, -1, AlignRight},
        {Kind::Label, "lblZoneArea", "Zone Area (SQM)", 120, 2700, 1600, 255, f},
        {Kind::TextBox, "txtZoneArea", "", 1800, 2670, 1000, 315, f, -1, AlignRight},
        {Kind::Label, "lblZonePallet", "Pallets", 120, 3045, 1600, 255, f},
        {Kind::TextBox, "txtZonePallet", "", 1800, 3015, 1000, 315, f, -1, AlignRight | Locked},
        {Kind::Label, "lblZoneLocation", "Locations", 3000, 3045, 1000, 255, f},
        {Kind::TextBox, "txtZoneLocation", "", 4080, 3015, 1000, 315, f, -1, AlignRight | Locked},
        {Kind::Frame, "fraZoneStations", "", 6000, 180, 6240, 3600, f},
        // The note's three sentences take four lines at this width.
        {Kind::Label, "lblZoneNote", "", 120, 180, 6000, 960, stations, -1, WordWrap},
        {Kind::FlexGrid, "grdCheckIn", "", 120, 1170, 2950, 2310, stations},
        {Kind::FlexGrid, "grdDespatch", "", 3170, 1170, 2950, 2310, stations},
    });
    tabPeriod_ = ctl<TabStrip>(this, QStringLiteral("tabPeriod"));
    grdCheckIn_ = ctl<FlexGrid>(this, QStringLiteral("grdCheckIn"));
    grdDespatch_ = ctl<FlexGrid>(this, QStringLiteral("grdDespatch"));
    // Each row gives the key, the caption and the tool tip. The key is what matters outside the
    // screen: Save_Zone sends it as the period, and Show_Zone finds the tab again by it, as with
    // "W" for Week. Show_Zone and Clear_Zone also fall back on the tab at position 1, so the order
    // of the rows matters.
    const std::array<std::array<const char*, 3>, 3> periods{
        {{"", "NA", "Not Applicable"}, {"W", "Week", "Week"}, {"M", "Month", "Month"}}};
    for (const auto& [key, caption, tip] : periods)
        tabPeriod_->Tabs().Add(0, QString::fromLatin1(key), QString::fromLatin1(caption))
            ->setToolTipText(QString::fromLatin1(tip));
    ctl<TextBox>(this, QStringLiteral("txtZoneName"))->setMaxLength(40);
    ctl<TextBox>(this, QStringLiteral("txtPick"))->setMaxLength(40);
    config::setToolTips(this, {
        {"txtZoneName", "Zone Description"},
        {"chkDefaultZone", "Storage zone to be set for newly imported products."},
        {"txtPick", "Number of Pick transactions per period"},
        {"txtZoneArea", "Assigned Area (SQM) - Used in Warehouse Costing"},
        {"txtZonePallet", "Number  of Pallets"},
        {"txtZoneLocation", "Number of Locations"},
        {"grdDespatch", "Despatch Station - Click to select or deselect station"},
    });
    // These two totals are locked: they are filled from the zone's record and are not among the
    // arguments of zones_update.
    for (const char* name : {"txtZonePallet", "txtZoneLocation"})
        controls::setBackColor(findControl(this, QString::fromLatin1(name)), vbInfoBackground);
}

// Must come after declareZoneTab, because the grid pointers used here are set there.
void frmWhseSetup::connectZoneTab()
{
    // Both grids share one handler, which is told the grid that was clicked, so the limit and the
    // marking work alike for the two kinds of station.
    connect(grdCheckIn_, &FlexGrid::Click, this, [this] { stationGridClick(*grdCheckIn_); });
    connect(grdDespatch_, &FlexGrid::Click, this, [this] { stationGridClick(*grdDespatch_); });
    auto* zoneType = ctl<ComboBox>(this, QStringLiteral("cboZoneType"));
    connect(zoneType, &ComboBox::DropDown, this, [zoneType] {
        Parameter_Help(QStringLiteral("ZONE_TYPE"), zoneType);
        config::closeListAfterLookup(zoneType);
    });
    // The zone code is the key for reading, saving and deleting, so it is put into capitals as it
    // is typed.
    connect(ctl<TextBox>(this, QStringLiteral("txtZoneCode")), &TextBox::KeyPress, this,
            [](int& key) { config::upperCaseKey(key); });
}

// Fills the main list with the zones of the current warehouse. Show_Zone calls the same procedure
// with a zone code to get a single record.
void frmWhseSetup::Load_Zone_List()
{
    Load_Grid(*Grid_, config::callText(QStringLiteral("get_zone "),
                                       {config::C(warehouse()), config::C(QString()), config::C(QStringLiteral("ZONETYPE1"))}));
}

// Fills one grid with the stations of a given type that may be chosen for a zone. Column 0 has to
// be the Y or N mark and column 1 the station, as the click handler and the saving rely on that.
// The parameter hides the method warehouse(), so the caller decides which warehouse is used.
void frmWhseSetup::Load_Zone_Station_Grid(FlexGrid& grid, const QString& warehouse, const QString& stationType)
{
    // The rows of the last load go first, and their marks with them.
    grid.setRows(1);
    // The first argument is joined from a fixed part and the type: for DESPATCH it reads
    // "ZONETYPEDESPATCH". The type is then sent again by itself as the fourth argument.
    Load_Grid(grid, config::callText(QStringLiteral("tms_station_master_get2 "),
                                     {config::C(QStringLiteral("ZONETYPE") + stationType), config::C(warehouse),
                                      config::C(QString()), config::C(stationType), config::C(QString())}));
}

// Counts the rows marked "Y" in column 0. The click handler uses it for the upper limit and
// Save_Zone for the lower one.
int frmWhseSetup::Count_Selected_Stations(const FlexGrid& grid)
{
    int count = 0;
    // Starts at 1 to pass over the heading, so a grid without stations gives 0.
    for (int row = 1; row < grid.Rows(); ++row)
        if (grid.TextMatrix(row, 0) == u"Y")
            ++count;
    return count;
}

// Turns the mark of the clicked station over, on screen only; nothing is stored until Save_Zone
// runs.
void frmWhseSetup::stationGridClick(FlexGrid& grid)
{
    // Nothing to mark when the grid has just its heading, or when no station row is current.
    if (grid.Rows() < 2 || grid.Row() < 1)
        return;
    grid.setCol(0);
    const int row = grid.Row();
    // An "N" becomes "Y" and any other content becomes "N", so a row with an unexpected mark ends
    // up unselected.
    grid.setTextMatrix(row, 0, grid.TextMatrix(row, 0) == u"N" ? QStringLiteral("Y") : QStringLiteral("N"));
    // The mark is set first and counted afterwards. With eight stations chosen, a click on another
    // gives 9, which is over 8, so the user is told and that row is put back to "N". The eighth
    // itself passes, as 8 is not over 8.
    if (Count_Selected_Stations(grid) > kMostStations) {
        Show_Message(QStringLiteral("Maximum allowed is 8 Stations per Storage Zone"), QString(), platform::vbInformation);
        grid.setTextMatrix(row, 0, QStringLiteral("N"));
    }
}

// Shows the zone whose code is in the box, first its record and then the stations that serve it.
void frmWhseSetup::Show_Zone()
{
    const QString zone = vb::Trim(config::field(this, QStringLiteral("txtZoneCode")));
    if (zone.isEmpty())
        return;
    // Clearing comes before the query, so a code that is not found leaves the defaults and not the
    // figures of the last zone. The station marks must go as well, because Show_Zone_Stations adds
    // marks and removes none. The code itself survives, as Clear_Zone does not touch it.
    Clear_Zone();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        config::callText(QStringLiteral("get_zone "), {config::C(vb::Trim(warehouse())), config::C(zone)}));
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    config::setField(this, QStringLiteral("txtZoneName"), rs->Text(QStringLiteral("Description")));
    Combo_Show_Value(ctl<ComboBox>(this, QStringLiteral("cboZoneType")), rs->Text(QStringLiteral("Zone_type")));
    ctl<CheckBox>(this, QStringLiteral("chkDefaultZone"))
        ->setValue(vb::Trim(rs->Text(QStringLiteral("default_zone"))) == u"Y" ? vbChecked : vbUnchecked);
    config::setField(this, QStringLiteral("txtPick"), rs->Text(QStringLiteral("pick_rate")));
    const QString period = rs->Text(QStringLiteral("Period"));
    // A record without a period selects the tab at position 1; otherwise the tab is found by its
    // key, so "M" selects Month.
    tabPeriod_->setSelectedItem(tabPeriod_->Tabs().Item(period.isEmpty() ? 1 : int(Get_Tab_Index(period, *tabPeriod_))));
    // Clear_Zone empties its boxes from this same table, so a column added there is handled by
    // both. Save_Zone has its own list of arguments.
    for (const auto& [box, column] : kZoneBoxes)
        config::setField(this, QString::fromLatin1(box), rs->Text(QString::fromLatin1(column)));
    rs->Close();
    // Run after the first recordset is closed, as it opens one of its own.
    Show_Zone_Stations();
}

// Marks the zone's stations in the two grids. It picks out rows already there, so the grids need
// to be loaded for the warehouse before this is called.
void frmWhseSetup::Show_Zone_Stations()
{
    const QString zone = vb::Trim(config::field(this, QStringLiteral("txtZoneCode")));
    if (zone.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(config::callText(QStringLiteral("zone_station_get "), {config::C(warehouse()), config::C(zone)}));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString type = rs->Text(QStringLiteral("station_type"));
        // The type of the row decides the grid. A station of any other type gets no grid and is
        // passed over without a message.
        FlexGrid* grid = type == u"CHECK-IN" ? grdCheckIn_ : type == u"DESPATCH" ? grdDespatch_ : nullptr;
        if (grid)
            Grid_Select_Key(*grid, rs->Text(QStringLiteral("station")));
    }
    rs->Close();
}

// Saves the zone in a fixed order: the checks, the zone's record, the stations of both kinds, the
// follow-up procedure, and last the list and the screen. A blank code ends it without a message.
void frmWhseSetup::Save_Zone()
{
    const QString zone = vb::Trim(config::field(this, QStringLiteral("txtZoneCode")));
    if (zone.isEmpty())
        return;
    // Both station checks come before the first write, so a zone lacking a station of either kind
    // is turned away with nothing stored.
    if (Count_Selected_Stations(*grdCheckIn_) < 1) {
        platform::ui().msgBox(QStringLiteral("There is no work station selected for Receiving"), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    if (Count_Selected_Stations(*grdDespatch_) < 1) {
        platform::ui().msgBox(QStringLiteral("There is no work station selected for Despatch"), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    using config::C;
    using config::N;
    // The period is the key of the selected tab, not its caption. The pointer is tested because no
    // tab may be selected, and then an empty period is sent.
    Tab* period = tabPeriod_->SelectedItem();
    StatusRow status;
    if (!config::runForStatus(config::callText(
        QStringLiteral("zones_update "),
        {C(g_oLogin->User_ID()), C(vb::Trim(warehouse())), C(zone), C(vb::Trim(text("txtZoneName"))),
         C(vb::Trim(text("cboZoneType"))), N(text("txtPick")), C(period ? period->Key() : QString()),
         C(ctl<CheckBox>(this, QStringLiteral("chkDefaultZone"))->Value() == vbChecked ? QStringLiteral("Y")
                                                                                      : QStringLiteral("N")),
         N(text("txtDegreeFrom")), N(text("txtDegreeTo")), N(text("txtHumidity")), N(text("txtZoneArea"))}),
                                &status))
        return;
    // Below zero means the record was refused. Stopping here leaves the stations stored for the
    // zone as they were.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
    // Comes after the record has been accepted and before the boxes are cleared, because
    // Save_Zone_Stations reads the zone code from its box again.
    Save_Zone_Stations(*grdCheckIn_, QStringLiteral("CHECK-IN"));
    Save_Zone_Stations(*grdDespatch_, QStringLiteral("DESPATCH"));
    vb::DoEvents();
    // Run once, after the stations of both kinds have been written, so that it works on the new
    // choice.
    Execute_Command(QStringLiteral("zone_checkin_despatch_update"));
    Refresh_Tab_List();
    // Clear_Zone leaves the code and the description alone, since Show_Zone calls it while the
    // code is still needed. After a save these two are therefore emptied here.
    config::clearFields(this, {QStringLiteral("txtZoneName"), QStringLiteral("txtZoneCode")});
    Clear_Zone();
}

// Replaces the zone's stations of one type: the stored ones are deleted, then the marked ones are
// added again. That way a station whose mark was taken away disappears without being compared with
// what was stored.
void frmWhseSetup::Save_Zone_Stations(FlexGrid& grid, const QString& stationType)
{
    using config::C;
    const QString whse = warehouse();
    const QString zone = config::field(this, QStringLiteral("txtZoneCode"));
    // The name runs straight into the first argument, whose text begins with a blank.
    StatusRow status;
    config::runForStatus(config::callText(QStringLiteral("zone_station_delete"),
                                          {C(whse), C(zone), C(stationType), C(g_oLogin->User_ID()), C(QStringLiteral("Y"))}),
                         &status);
    // When the deletion is refused nothing is added, so the new choice is not mixed with the old
    // one.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    for (int row = 1; row < grid.Rows(); ++row) {
        // Rows without an exact "Y" are skipped. Three marked stations give three calls, one for
        // each.
        if (grid.TextMatrix(row, 0) != u"Y")
            continue;
        vb::DoEvents();
        // Column 1 holds the station, next to the mark in column 0. The station type sent is the
        // one the deletion used, so the two calls deal with the same set.
        Execute_Command(config::callText(QStringLiteral("zone_station_update "),
                                         {C(whse), C(zone), C(stationType), C(grid.TextMatrix(row, 1)),
                                          C(g_oLogin->User_ID()), C(QStringLiteral("N"))}));
    }
}

// Deletes the zone whose code is in the box. Unlike Save_Zone, it tells the user when the code is
// blank.
void frmWhseSetup::Delete_Zone()
{
    const QString zone = vb::Trim(config::field(this, QStringLiteral("txtZoneCode")));
    if (zone.isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Invalid Zone Provided"), platform::vbCritical, g_sAppTitle);
        return;
    }
    StatusRow status;
    if (!config::runForStatus(config::callText(QStringLiteral("exec del_zone_details "),
                                               {config::C(vb::Trim(warehouse())), config::C(zone),
                                                config::C(g_oLogin->User_ID())}),
                              &status))
        return;
    // After a refusal the zone stays on screen, so the user can see what the message is about.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // The screen is cleared and the list reloaded after the deletion has gone through, so neither
    // still shows the deleted zone.
    cmdClear();
    Refresh_Tab_List();
}

// Puts the zone's record back to its defaults. It serves both Show_Zone, before a read, and
// Save_Zone, after a save, and so it must leave the zone code alone.
void frmWhseSetup::Clear_Zone()
{
    // A new zone starts with the type STORAGE instead of an empty one.
    Combo_Show_Value(ctl<ComboBox>(this, QStringLiteral("cboZoneType")), QStringLiteral("STORAGE"));
    config::setField(this, QStringLiteral("txtPick"), QString());
    tabPeriod_->setSelectedItem(tabPeriod_->Tabs().Item(1));
    ctl<CheckBox>(this, QStringLiteral("chkDefaultZone"))->setValue(vbUnchecked);
    // The marks are taken away but the rows stay: the stations on offer belong to the warehouse
    // and not to the zone, and Show_Zone_Stations needs them there to mark the next choice.
    Grid_Unselect_All(*grdCheckIn_);
    Grid_Unselect_All(*grdDespatch_);
    for (const auto& [box, column] : kZoneBoxes)
        config::setField(this, QString::fromLatin1(box), QString());
}
