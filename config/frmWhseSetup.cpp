// The host of the warehouse set-up screen: its instances and their tabs, the warehouse
// every tab works on, the shared list and the dispatch of the tool-bar commands, the
// list refresh and the row pick to the tab in front.

#include "config/frmWhseSetup.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/Config.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using namespace controls;
using config::clearFields;
using config::field;
using config::setField;
using config::upperCaseKey;

namespace {

// The frame each tab key shows.
const std::pair<const char*, const char*> kTabFrames[] = {
    {"WAREHOUSE", "fraWarehouse"}, {"STATION", "fraStation"},      {"ZONE", "fraZone"},
    {"LOC_SETUP", "fraLocSetup"},  {"LOC_MAINT", "fraLocMaint"},   {"LOC_ZONE", "fraLocationZone"},
    {"LOC_LITE", "fraLite"},
};

// The tab-list key the server keeps each instance's tabs under.
QString tabListKey(const QString& tag)
{
    // The same class serves several screens, told apart by the Tag of the instance. A tag not
    // named here, an empty one included, gets the tabs of the full set-up.
    if (tag == u"g_fLocation")
        return QStringLiteral("mnuLocation");
    if (tag == u"g_fLocationLite")
        return QStringLiteral("mnuLocationLite");
    return QStringLiteral("mnuWhseSetup");
}

} // namespace

frmWhseSetup::frmWhseSetup() : Screen(QStringLiteral("frmWhseSetup"), 12600, 8100)
{
    setCaption(QStringLiteral("System Admin - Warehouse Setup"));
    setupPosition_ = QStringLiteral("CENTRE");
    // All controls are declared before the first event is connected, since the connections need
    // the controls to exist. The pointers that declareHost fetches are used in the connections
    // below.
    declareHost();
    declareWarehouseTab();
    declareStationTab();
    declareZoneTab();
    declareAisleTab();
    declareLocMaintTab();
    declareLocZoneTab();
    declareLiteTab();
    declareControls(this, {
        {Kind::FlexGrid, "Grid", "", 120, 5580, 12360, 2400},
    });
    // One grid serves all tabs. tabPage_Click gives it the heading of the tab in front, and
    // Refresh_Tab_List its rows.
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));

    connect(tabPage_, &TabStrip::Click, this, &frmWhseSetup::tabPage_Click);
    connect(Grid_, &FlexGrid::Click, this, &frmWhseSetup::Grid_Click);
    connect(Grid_, &FlexGrid::DblClick, this, &frmWhseSetup::Grid_DblClick);
    connect(txtWhse_, &TextBox::KeyPress, this, &frmWhseSetup::txtWhse_KeyPress);
    connect(txtWhse_, &TextBox::Change, this, &frmWhseSetup::txtWhse_Change);
    connectWarehouseTab();
    connectStationTab();
    connectZoneTab();
    connectAisleTab();
    connectLocMaintTab();
    connectLiteTab();
}

frmWhseSetup::~frmWhseSetup() = default;

void frmWhseSetup::declareHost()
{
    declareControls(this, {
        {Kind::TabStrip, "tabPage", "", 120, 60, 12360, 375},
        {Kind::Frame, "fraFacility", "Warehouse ID", 120, 480, 12360, 660},
        {Kind::Label, "lblWhse", "Warehouse", 120, 300, 1000, 255, "fraFacility"},
        {Kind::TextBox, "txtWhse", "", 1140, 270, 1800, 315, "fraFacility"},
        {Kind::Label, "lblDescription", "Description", 3120, 300, 1000, 255, "fraFacility"},
        {Kind::TextBox, "txtDescription", "", 4140, 270, 6000, 315, "fraFacility"},
        {Kind::CommandButton, "cmdGenerate", "Generate Locations", 10440, 5160, 2040, 375, QString(), -1, Hidden},
    });
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    fraFacility_ = ctl<Frame>(this, QStringLiteral("fraFacility"));
    txtWhse_ = ctl<TextBox>(this, QStringLiteral("txtWhse"));
    txtDescription_ = ctl<TextBox>(this, QStringLiteral("txtDescription"));
    cmdGenerate_ = ctl<CommandButton>(this, QStringLiteral("cmdGenerate"));
}

QString frmWhseSetup::warehouse() const
{
    // The text as typed, with its blanks; callers that must refuse a blank code trim it
    // themselves.
    return txtWhse_->Text();
}

void frmWhseSetup::loadScreen()
{
    // Loading the screen anew makes the next activation run the whole tab set-up again.
    firstActivation_ = true;
    Set_Screen_Notes();
    whseConfig_ = QString(20, u' ');
}

void frmWhseSetup::Set_Screen_Notes()
{
    controls::setCaption(
        findControl(this, QStringLiteral("lblZoneNote")),
        Translate(QStringLiteral("MAKE CHANGE ONLY WHEN OPERATION IS HALTED")) + u'\n'
            + Translate(QStringLiteral("Zone's Stations change are AUTO updated to User Group access")) + u'\n'
            + Translate(QStringLiteral("Select stations closest to Zone (Maximum of 8 stations per station type.)")));
    controls::setCaption(findControl(this, QStringLiteral("lblLocNote")),
                         Translate(QStringLiteral("No check is made on created locations. "))
                             + Translate(QStringLiteral("Users have to ensure no location overlapping range ")
                                         + QStringLiteral("else overwriting of attributes will occurs.")));
    auto* status = ctl<ComboBox>(this, QStringLiteral("cboStationStatus"));
    // Emptied first, so that a second load does not list the two states twice.
    status->Clear();
    status->AddItem(QStringLiteral("AVAILABLE"));
    status->AddItem(QStringLiteral("BLOCKED"));
}

void frmWhseSetup::Form_Activate()
{
    Screen::Form_Activate();
    if (!firstActivation_)
        return;
    // Off at once: a message of the tab set-up must not start this again.
    firstActivation_ = false;
    const QString tag = Tag();
    // This instance works on the warehouse it is given: its code cannot be typed here.
    if (tag == u"g_fLocation")
        Set_Control_Enabled(txtWhse_, false, 1);
    QString failure;
    // A message appears only when there is a reason to show. The set-up goes on in either case
    // with the tabs that are there.
    if (!Load_Form_Tabs(*tabPage_, tabListKey(tag), &failure) && !failure.isEmpty())
        Show_Message(QStringLiteral("The tabs of this screen cannot be read."), failure, platform::vbCritical);
    // This instance takes the client's own warehouse. It has to be filled in before tabPage_Click
    // below, which answers a blank warehouse with an error on every tab but WAREHOUSE.
    if (tag == u"g_fLocationLite") {
        txtWhse_->setText(g_sClientWarehouse);
        Read_Warehouse();
    }
    // A warehouse set without a pick from the list has its aisle-code length too.
    readAisleCodeLength();
    tabPage_Click();
    enableTabsForWarehouse();
    setField(this, QStringLiteral("txtSelectedWhse"), warehouse());
}

void frmWhseSetup::enableTabsForWarehouse()
{
    // The strip opens only when there is a warehouse to work on and more than one tab to choose
    // from.
    tabPage_->setEnabled(!warehouse().isEmpty() && tabPage_->Tabs().Count() > 1);
}

void frmWhseSetup::readAisleCodeLength()
{
    // A blank or non-numeric entry reads as 0, which gives 2, like a value below 1.
    const QString text = Get_System_Config_Value(QStringLiteral("LOC_AISLE_DIGIT"), QString()).toString().trimmed();
    // Decimals are cut off: "3" and "3.7" both give 3, while "0.5" gives 0 and so ends up as 2
    // below.
    long length = vb::IsNumeric(text) ? long(vb::Val(text)) : 0;
    aisleLength_ = length <= 0 ? 2 : length;
}

// ---- the list ---------------------------------------------------------------------------

void frmWhseSetup::Refresh_Tab_List()
{
    // Only the list of warehouses makes sense without a warehouse; the other lists belong to one.
    if (currentKey_ != u"WAREHOUSE" && vb::Trim(warehouse()).isEmpty())
        return;
    // Taken before the rows are dropped and restored at the end, so that a refresh after a save or
    // delete does not jump to the top.
    const int topRow = Grid_->TopRow();
    Grid_->setRows(1);
    if (currentKey_ == u"WAREHOUSE")
        Load_Facility_List();
    else if (currentKey_ == u"STATION")
        Load_Station_List();
    else if (currentKey_ == u"ZONE")
        Load_Zone_List();
    else if (currentKey_ == u"LOC_SETUP")
        Load_Aisle_Definitions();
    else if (currentKey_ == u"LOC_MAINT")
        Load_Location_List();
    else if (currentKey_ == u"LOC_LITE")
        Load_Lite_List();
    Grid_Set_Top_Row(*Grid_, topRow);
}

// ---- the tab set-up ---------------------------------------------------------------------

void frmWhseSetup::tabPage_Click()
{
    // currentKey_ is what the list refresh, the row pick and the tool-bar commands go by, so it is
    // set before anything else.
    Tab* selected = tabPage_->SelectedItem();
    currentKey_ = selected ? selected->Key() : QString();
    // The screen takes no input until the tab is complete. It is enabled again in the last line,
    // so a return added in between would leave it locked.
    setEnabled(false);
    if (currentKey_ != u"WAREHOUSE" && vb::Trim(warehouse()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Facility ID."), QString(), platform::vbCritical);
        // Choosing the first tab runs its set-up at once; this one goes on with its key.
        if (Tab* first = tabPage_->Tabs().Item(1))
            tabPage_->setSelectedItem(first);
    }
    // Shows the frame that goes with the key and hides the others; a key without an entry in the
    // table hides them all.
    for (const auto& [key, frame] : kTabFrames)
        controls::setVisible(findControl(this, QString::fromLatin1(frame)), currentKey_ == QLatin1String(key));
    // The warehouse can be changed on its own tab only, so the other tabs keep working on the one
    // that was chosen there.
    fraFacility_->setEnabled(currentKey_ == u"WAREHOUSE");
    fraFacility_->raise();
    cmdGenerate_->setVisible(currentKey_ == u"LOC_SETUP");

    const QString whse = warehouse();
    if (currentKey_ == u"WAREHOUSE") {
        Load_Grid_Title(QStringLiteral("WHSESETUP"), 1, *Grid_, nullptr, whse);
    } else if (currentKey_ == u"STATION") {
        Load_Grid_Title(QStringLiteral("STATION"), 1, *Grid_, nullptr, whse);
        tabStation_Click();
    } else if (currentKey_ == u"ZONE") {
        Load_Grid_Title(QStringLiteral("ZONETYPE1"), 1, *Grid_, nullptr, whse);
        Load_Grid_Title(QStringLiteral("ZONETYPECHECK-IN"), 1, *grdCheckIn_, nullptr, whse);
        Load_Grid_Title(QStringLiteral("ZONETYPEDESPATCH"), 1, *grdDespatch_, nullptr, whse);
        // Filled here and not at the row pick: Grid_Click counts the rows of these two grids to
        // see whether the warehouse has stations for a zone.
        Load_Zone_Station_Grid(*grdCheckIn_, whse, QStringLiteral("CHECK-IN"));
        Load_Zone_Station_Grid(*grdDespatch_, whse, QStringLiteral("DESPATCH"));
        clearFields(this, {QStringLiteral("txtZoneName"), QStringLiteral("txtZoneCode")});
    } else if (currentKey_ == u"LOC_SETUP") {
        Load_Grid_Title(QStringLiteral("LCST1"), 8, *Grid_, nullptr, whse);
    } else if (currentKey_ == u"LOC_MAINT") {
        setUpLocMaintTab();
    } else if (currentKey_ == u"LOC_LITE") {
        setUpLiteTab();
    } else if (currentKey_ == u"LOC_ZONE") {
        setUpLocZoneTab();
    }
    // The STATION branch has run tabStation_Click instead.
    if (currentKey_ != u"STATION")
        Refresh_Tab_List();
    // Works by currentKey_ and so empties the entry fields that belong to the tab just set up.
    cmdClear();
    setEnabled(true);
}

// ---- the row pick -----------------------------------------------------------------------

namespace {

// The main window's Save is marked unavailable until the screen's next activation
// declares the tool bar again.
void markSaveUnavailable()
{
    Set_Tool_Button(mainWindowChild(QStringLiteral("cmdSave")), false);
}

} // namespace

void frmWhseSetup::Grid_Click()
{
    // With the heading alone there is no row to pick.
    if (Grid_->Rows() < 2)
        return;
    // TextArray numbers the cells row after row. In a grid of 6 columns row 2 starts at 2 * 6 =
    // 12, so cell(1) is element 13.
    const int first = Grid_->Row() * Grid_->Cols();
    auto cell = [&](int c) { return Grid_->TextArray(first + c); };
    // The tabs share the grid, so the marked row is remembered per tab key; otherwise a pick on
    // one tab would be taken for the marked row of another.
    auto pick = [&] { pickedRow_[currentKey_] = Grid_Select_Row(pickedRow_.value(currentKey_), *Grid_); };
    if (currentKey_ == u"WAREHOUSE") {
        pick();
        // The code goes into the box first, because Read_Warehouse is given no code. The
        // aisle-code length and the tabs follow once the new warehouse is in place.
        txtWhse_->setText(cell(0));
        setField(this, QStringLiteral("txtSelectedWhse"), warehouse());
        Read_Warehouse();
        readAisleCodeLength();
        enableTabsForWarehouse();
    } else if (currentKey_ == u"STATION") {
        pick();
        setField(this, QStringLiteral("txtStation"), cell(0));
        Show_Station();
    } else if (currentKey_ == u"ZONE") {
        pick();
        setField(this, QStringLiteral("txtZoneCode"), cell(0));
        const QString whse = warehouse();
        // A grid with its heading alone has no stations. The user is told and Save goes off, but
        // the zone is still shown at the end. Both grids are checked, so two messages can follow
        // one click.
        if (grdCheckIn_->Rows() < 2) {
            platform::ui().msgBox(QStringLiteral("Please define Check In stations for Warehouse ") + whse,
                                  platform::vbInformation, g_sAppTitle);
            markSaveUnavailable();
        }
        if (grdDespatch_->Rows() < 2) {
            platform::ui().msgBox(QStringLiteral("Please define Despatch Grids for Warehouse ") + whse,
                                  platform::vbInformation, g_sAppTitle);
            markSaveUnavailable();
        }
        Show_Zone();
    } else if (currentKey_ == u"LOC_SETUP") {
        pick();
        // The stored aisle as it is, even when longer than the current length: show,
        // save and delete must address this definition.
        aisleChanging_ = true;
        cboAisle_->setText(cell(1));
        aisleChanging_ = false;
        // Aisle and bay start together name the definition, so both boxes are filled before it is
        // shown.
        setField(this, QStringLiteral("txtBay_Start"), cell(2));
        Show_Aisle_Definition();
    } else if (currentKey_ == u"LOC_MAINT") {
        pick();
        // The location code stands in the third column here, but in the first column of the
        // LOC_LITE list.
        setField(this, QStringLiteral("txtLocation"), cell(2));
        Show_Location();
    } else if (currentKey_ == u"LOC_LITE") {
        pick();
        setField(this, QStringLiteral("txtLiteLocation"), cell(0));
        Show_Lite_Location();
    }
}

// ---- the tool bar -----------------------------------------------------------------------

void frmWhseSetup::cmdGet()
{
    // Read_Warehouse runs inside the test and only on the WAREHOUSE tab. When it succeeds, the
    // next branch is taken with the warehouse already read.
    if (currentKey_ == u"WAREHOUSE" && !Read_Warehouse()) {
        Show_Message(QStringLiteral("Error! Invalid Warehouse."), QString(), platform::vbCritical);
        cmdClear();
    } else if (currentKey_ == u"WAREHOUSE") {
        // Got by its typed code, the warehouse opens its tabs as a pick in the list does.
        setField(this, QStringLiteral("txtSelectedWhse"), warehouse());
        readAisleCodeLength();
        enableTabsForWarehouse();
    } else if (currentKey_ == u"LOC_MAINT") {
        Load_Location_List();
    }
}

void frmWhseSetup::cmdClear()
{
    if (currentKey_ == u"WAREHOUSE") {
        // Station and aisle entries belong to the warehouse being cleared, so they go with it
        // although their tabs are not in front.
        Clear_Aisle_Definition();
        Clear_Station();
        Clear_Warehouse_Fields();
        // Checked again because the warehouse code may be gone now, which closes the tab strip.
        enableTabsForWarehouse();
    } else if (currentKey_ == u"STATION") {
        Clear_Station();
    } else if (currentKey_ == u"ZONE") {
        clearFields(this, {QStringLiteral("txtZoneCode"), QStringLiteral("txtZoneName")});
        Clear_Zone();
    } else if (currentKey_ == u"LOC_SETUP") {
        Clear_Aisle_Definition();
    } else if (currentKey_ == u"LOC_MAINT") {
        setField(this, QStringLiteral("txtAisle"), QString());
        Clear_Location_Fields();
    } else if (currentKey_ == u"LOC_LITE") {
        Clear_Lite_Fields();
    }
}

void frmWhseSetup::cmdDelete()
{
    // Holds for every tab: without a warehouse nothing is deleted, cleared or refreshed.
    if (!Not_Blank(warehouse()))
        return;
    if (currentKey_ == u"WAREHOUSE")
        Delete_Warehouse();
    else if (currentKey_ == u"STATION")
        Delete_Station();
    else if (currentKey_ == u"ZONE")
        Delete_Zone();
    else if (currentKey_ == u"LOC_SETUP")
        Delete_Aisle_Definition();
    else if (currentKey_ == u"LOC_MAINT")
        Delete_Locations();
    // A delete the server did not answer changes nothing on screen.
    else if (currentKey_ == u"LOC_LITE" && !Delete_Lite_Location())
        return;
    // The entry fields still describe the deleted record, so they are emptied before the list is
    // read again.
    cmdClear();
    Refresh_Tab_List();
}

void frmWhseSetup::cmdSave()
{
    if (currentKey_ == u"WAREHOUSE")
        Save_Warehouse();
    else if (currentKey_ == u"STATION")
        Save_Station();
    else if (currentKey_ == u"ZONE")
        Save_Zone();
    else if (currentKey_ == u"LOC_SETUP")
        Save_Aisle_Definition();
    else if (currentKey_ == u"LOC_MAINT")
        Save_Locations();
    // The list reload empties the single-location fields: after a refused save they stay
    // for correction.
    else if (currentKey_ == u"LOC_LITE" && !Save_Lite_Location())
        return;
    // No cmdClear here, unlike after a delete: this method itself leaves the entry fields alone.
    Refresh_Tab_List();
}

void frmWhseSetup::cmdHelp()
{
    Show_Online_Help(QStringLiteral("WHSE_SETUP"));
}

// ---- the warehouse code box -------------------------------------------------------------

void frmWhseSetup::txtWhse_KeyPress(int& keyAscii)
{
    // The key code comes by reference, so the capital letter takes the place of the typed one.
    upperCaseKey(keyAscii);
}

void frmWhseSetup::txtWhse_Change()
{
    // Change also covers text that did not come through a key press, such as a pasted code.
    Validate_Key_Field(txtWhse_, 50);
}
