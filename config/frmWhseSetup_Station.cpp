// The STATION tab: the warehouse's stations, one station amended on "Maintenance", a
// numbered range of stations made on "Setup".

#include "config/CallText.h"
#include "config/frmWhseSetup.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "platform/UiServices.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/UserQueries.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"

#include <QLocale>

using namespace controls;

namespace {

// The boxes only the "Maintenance" sub-tab uses, and those only "Setup" uses.
const char* const kMaintenanceBoxes[] = {"txtShipmentNo", "txtContainerNo", "cboArrivalDate", "cboDepartDate"};
// tabStation_Click switches this list and the one above in opposite directions, so a box put in
// the wrong list would be open on the wrong sub-tab. Boxes in neither list, such as the task, the
// type and the three dimensions, are left alone by that switch, because both kinds of save send
// them.
const char* const kSetupBoxes[] = {"cboPrefix", "txtStart", "txtEnd"};

// A date and time as the station update sends it: "dd MMM yyyy hh:mm", the month's
// English abbreviation so that the server reads it whatever the workstation's language;
// a text that is no date goes unchanged.
QString stationTime(const QString& text)
{
    const QDateTime when = vb::CDate(text);
    if (!when.isValid())
        return text;
    // The C locale supplies the English month name. In the pattern, capital MMM is the month and
    // small mm the minutes. With no AM/PM part in it, hh counts to 23, so half past two in the
    // afternoon goes out as 14:30.
    return QLocale::c().toString(when, QStringLiteral("dd MMM yyyy hh:mm"));
}

} // namespace

// Builds the tab from one table: kind, name, caption, then left, top, width and height, then the
// parent and the flags. The other methods find these controls by name, so a name changed here must
// be changed in their strings too; the compiler will not notice a mismatch.
void frmWhseSetup::declareStationTab()
{
    const QString f = QStringLiteral("fraStation");
    // The station box is locked because Show_Station fills it from the list and Update_Station
    // sends it as the station to amend. The stack factor is locked at its starting "1"; neither
    // Show_Station nor Clear_Station touches it, and both saves send it.
    declareControls(this, {
        {Kind::Frame, "fraStation", "Stations Maintenance", 120, 1200, 12360, 3900, QString(), -1, Hidden},
        {Kind::TabStrip, "tabStation", "", 120, 240, 4000, 360, f},
        {Kind::Label, "lblStation", "Station", 120, 750, 1500, 255, f},
        {Kind::TextBox, "txtStation", "", 1680, 720, 2400, 315, f, -1, Locked},
        {Kind::Label, "lblStationTask", "Station Task", 120, 1095, 1500, 255, f},
        {Kind::ComboBox, "cboStationTask", "", 1680, 1065, 2400, 315, f, -1, 0, 2},
        {Kind::Label, "lblStationType", "Station Type", 120, 1440, 1500, 255, f},
        {Kind::ComboBox, "cboStationType", "", 1680, 1410, 2400, 315, f, -1, 0, 2},
        {Kind::Label, "lblStationStatus", "Station Status", 120, 1785, 1500, 255, f},
        {Kind::ComboBox, "cboStationStatus", "", 1680, 1755, 2400, 315, f, -1, 0, 2},
        {Kind::CheckBox, "chkAllocated", "Assigned", 120, 2160, 1800, 255, f},
        {Kind::Label, "lblLength", "Length", 4320, 750, 1500, 255, f},
        {Kind::TextBox, "txtLength", "", 5880, 720, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblWidth", "Width", 4320, 1095, 1500, 255, f},
        {Kind::TextBox, "txtWidth", "", 5880, 1065, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblHeight", "Height", 4320, 1440, 1500, 255, f},
        {Kind::TextBox, "txtHeight", "", 5880, 1410, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblStackFactor", "Stack Factor", 4320, 1785, 1500, 255, f},
        {Kind::TextBox, "txtStackFactor", "1", 5880, 1755, 1200, 315, f, -1, AlignRight | Locked},
        {Kind::Label, "lblShipmentNo", "Shipment Number", 7320, 750, 1700, 255, f},
        {Kind::TextBox, "txtShipmentNo", "", 9060, 720, 3000, 315, f},
        {Kind::Label, "lblContainerNo", "Container / Vehicle", 7320, 1095, 1700, 255, f},
        {Kind::TextBox, "txtContainerNo", "", 9060, 1065, 3000, 315, f},
        {Kind::Label, "lblArrivalDate", "Arrival", 7320, 1440, 1700, 255, f},
        {Kind::ComboBox, "cboArrivalDate", "", 9060, 1410, 3000, 315, f},
        {Kind::Label, "lblDepartDate", "Departure", 7320, 1785, 1700, 255, f},
        {Kind::ComboBox, "cboDepartDate", "", 9060, 1755, 3000, 315, f},
        {Kind::Label, "lblPrefix", "Prefix", 120, 2790, 1500, 255, f},
        {Kind::ComboBox, "cboPrefix", "", 1680, 2760, 1200, 315, f},
        {Kind::Label, "lblStart", "From", 3060, 2790, 600, 255, f},
        {Kind::TextBox, "txtStart", "", 3660, 2760, 900, 315, f, -1, AlignRight},
        {Kind::Label, "lblEnd", "To", 4740, 2790, 400, 255, f},
        {Kind::TextBox, "txtEnd", "", 5160, 2760, 900, 315, f, -1, AlignRight},
    });
    tabStation_ = ctl<TabStrip>(this, QStringLiteral("tabStation"));
    // The first text is the key, the second the caption the user sees. tabStation_Click and
    // Save_Station compare the key "SETUP", so the caption may be reworded freely but the key may
    // not.
    tabStation_->Tabs().Add(0, QStringLiteral("MAINTENANCE"), QStringLiteral("Maintenance"));
    tabStation_->Tabs().Add(0, QStringLiteral("SETUP"), QStringLiteral("Setup"));
    // The info colour marks the two boxes declared Locked, so the user can see that they take no
    // typing.
    for (const char* name : {"txtStation", "txtStackFactor"})
        controls::setBackColor(findControl(this, QString::fromLatin1(name)), vbInfoBackground);
    config::setToolTips(this, {{"txtStart", "Starting Number - only numeric value is accepted"},
                               {"txtEnd", "Ending Number - only numeric value is accepted"}});
}

// Must run after declareStationTab, which sets tabStation_ and creates the controls looked up by
// name here.
void frmWhseSetup::connectStationTab()
{
    connect(tabStation_, &TabStrip::Click, this, &frmWhseSetup::tabStation_Click);
    auto* task = ctl<ComboBox>(this, QStringLiteral("cboStationTask"));
    // The choices are fetched when the list is opened, not when the form is built. The lambda
    // holds a copy of the pointer, as the local variable is gone by the time the signal arrives.
    connect(task, &ComboBox::DropDown, this, [task] {
        Parameter_Help(QStringLiteral("STATION_TASK"), task);
        config::closeListAfterLookup(task);
    });
    auto* type = ctl<ComboBox>(this, QStringLiteral("cboStationType"));
    connect(type, &ComboBox::DropDown, this, [type] {
        // The station types are looked up under the parameter "CONTAINER TYPE", a name that does
        // not match the box.
        Parameter_Help(QStringLiteral("CONTAINER TYPE"), type);
        config::closeListAfterLookup(type);
    });
    auto* arrival = ctl<ComboBox>(this, QStringLiteral("cboArrivalDate"));
    connect(arrival, &ComboBox::DropDown, this, [this, arrival] {
        // The box's own position counts from the corner of its frame, while the date popup is
        // given a position that includes the frame's offset. With the declared figures, left is
        // 120 + 9060 = 9180 and top is 1200 + 1410 = 2610.
        const double left = controls::left(findControl(this, QStringLiteral("fraStation"))) + arrival->Left();
        const double top = controls::top(findControl(this, QStringLiteral("fraStation"))) + arrival->Top();
        Popup_Date(arrival->Text(), arrival, {left, top});
        config::closeListAfterLookup(arrival);
    });
    // A date can also be typed without the popup, so the text is checked when the box is left.
    connect(arrival, &ComboBox::LostFocus, this, &frmWhseSetup::cboArrivalDate_LostFocus);
    // One of the two is a text box and the other a combo box, each with its own KeyPress signal,
    // hence the casts. The key arrives by reference, so the handler can change the character
    // before the control takes it.
    for (const char* name : {"txtStation", "cboPrefix"}) {
        QWidget* box = findControl(this, QString::fromLatin1(name));
        if (auto* text = qobject_cast<TextBox*>(box))
            connect(text, &TextBox::KeyPress, this, [](int& key) { config::upperCaseKey(key); });
        else if (auto* combo = qobject_cast<ComboBox*>(box))
            connect(combo, &ComboBox::KeyPress, this, [](int& key) { config::upperCaseKey(key); });
    }
}

// Opens the boxes of the chosen sub-tab and closes those of the other, then brings the record and
// the list into line with it.
void frmWhseSetup::tabStation_Click()
{
    Tab* selected = tabStation_->SelectedItem();
    // With no tab selected the form counts as being on Maintenance. Save_Station makes the same
    // choice, and the two must agree, or a save would not match the boxes that are open.
    const bool maintenance = !selected || selected->Key() != u"SETUP";
    for (const char* name : kMaintenanceBoxes)
        Set_Control_Enabled(findControl(this, QString::fromLatin1(name)), maintenance, 0);
    // The check box is not in kMaintenanceBoxes and is enabled directly, but it follows the same
    // rule.
    ctl<CheckBox>(this, QStringLiteral("chkAllocated"))->setEnabled(maintenance);
    for (const char* name : kSetupBoxes)
        Set_Control_Enabled(findControl(this, QString::fromLatin1(name)), !maintenance, 0);
    // A range of stations is made without reference to an existing one, so the record shown is
    // emptied and the grid cut back to its heading row. Show_Station ignores the heading, so no
    // station can be brought back while Setup is open.
    if (!maintenance) {
        Clear_Station();
        Grid_->setRows(1);
        return;
    }
    // Back on Maintenance, the range typed for Setup is dropped and the list that Setup emptied is
    // loaded again.
    ctl<ComboBox>(this, QStringLiteral("cboPrefix"))->setListIndex(-1);
    config::clearFields(this, {QStringLiteral("txtStart"), QStringLiteral("txtEnd")});
    Refresh_Tab_List();
}

// Fills the grid with the stations of the current warehouse. Show_Station takes the station's name
// from column 0, so the procedure's first column has to stay the station.
void frmWhseSetup::Load_Station_List()
{
    Load_Grid(*Grid_, config::callText(QStringLiteral("tms_station_master_get "),
                                       {config::C(warehouse()), config::C(QString()), config::C(QStringLiteral("ALL"))}));
}

// Shows the station of the grid's current row. The name comes from the grid, the rest from a
// second query that returns the full record.
void frmWhseSetup::Show_Station()
{
    // Row 0 is the heading, so a row below 1 means that no station is picked.
    if (Grid_->Row() < 1)
        return;
    const QString station = Grid_->TextMatrix(Grid_->Row(), 0);
    config::setField(this, QStringLiteral("txtStation"), station);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(config::callText(
        QStringLiteral("tms_station_master_get2 "),
        {config::C(QStringLiteral("STATION")), config::C(warehouse()), config::C(station)}));
    if (!rs)
        return;
    if (!rs->Eof()) {
        auto combo = [this](const char* name) { return ctl<ComboBox>(this, QString::fromLatin1(name)); };
        // The status is looked for among entries the list already holds, which is why
        // Clear_Station deselects in this list but does not empty it. The task, type and date
        // lists are emptied there, so their values are put in with Combo_Show_Value.
        Find_In_List(rs->Text(QStringLiteral("Status")), combo("cboStationStatus"));
        Combo_Show_Value(combo("cboStationTask"), rs->Text(QStringLiteral("station_task")));
        Combo_Show_Value(combo("cboStationType"), rs->Text(QStringLiteral("station_type")));
        Combo_Show_Value(combo("cboArrivalDate"), rs->Text(QStringLiteral("arrival_date")));
        Combo_Show_Value(combo("cboDepartDate"), rs->Text(QStringLiteral("depart_date")));
        // Just an exact "Y" ticks the box; a blank or any other text leaves it unticked.
        ctl<CheckBox>(this, QStringLiteral("chkAllocated"))
            ->setValue(rs->Text(QStringLiteral("allocated")) == u"Y" ? vbChecked : vbUnchecked);
        // Each pair is a box and the column it shows. A box added here is displayed but not saved
        // until Update_Station sends it as well.
        const std::pair<const char*, const char*> boxes[] = {{"txtLength", "Length"},
                                                             {"txtWidth", "Width"},
                                                             {"txtHeight", "Height"},
                                                             {"txtShipmentNo", "shipment_no"},
                                                             {"txtContainerNo", "Container_No"}};
        for (const auto& [box, column] : boxes)
            config::setField(this, QString::fromLatin1(box), rs->Text(QString::fromLatin1(column)));
    }
    // Reached with or without a record, so an empty answer is closed too.
    rs->Close();
}

// The sub-tab decides what a save means: on Setup it creates a range, otherwise it amends the one
// station shown.
void frmWhseSetup::Save_Station()
{
    Tab* selected = tabStation_->SelectedItem();
    if (selected && selected->Key() == u"SETUP")
        Create_Stations();
    else
        Update_Station();
}

// Sends the whole range in one call and leaves the making of the single stations to the server.
// With the prefix D, From 1 and To 5, one call carries D, 1 and 5, and all the stations share the
// same task, type and dimensions.
void frmWhseSetup::Create_Stations()
{
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    using config::C;
    using config::N;
    // The arguments go by position, so their order is part of the agreement with the procedure. A
    // new one cannot be slipped in between without a matching change there.
    stationCall(config::callText(
        QStringLiteral("tms_station_master_create "),
        {C(warehouse()), C(text("cboStationTask")), C(text("cboStationType")), C(text("cboPrefix")),
         N(text("txtStart")), N(text("txtEnd")), N(text("txtLength")), N(text("txtWidth")), N(text("txtHeight")),
         N(text("txtStackFactor")), C(g_oLogin->User_ID())}));
}

// Amends the station named in the locked box, sending the full record and not just the changed
// boxes. A box left empty on screen therefore goes to the server as empty.
void frmWhseSetup::Update_Station()
{
    auto text = [this](const char* name) { return config::field(this, QString::fromLatin1(name)); };
    using config::C;
    // The update sends the dimensions as numbers: an empty box is 0.
    auto number = [&](const char* name) {
        // The text is turned into a number before N receives it, unlike in Create_Stations, which
        // hands N the text of the box as it stands.
        QString value = text(name);
        return config::N(To_Double(value));
    };
    // Fifteen arguments by position, the user last. Arrival and departure pass through
    // stationTime, so that the server does not depend on the workstation's date format.
    stationCall(config::callText(
        QStringLiteral("tms_station_master_update "),
        {C(warehouse()), C(text("txtStation")), C(text("cboStationTask")), C(text("cboStationType")),
         number("txtLength"), number("txtWidth"), number("txtHeight"), number("txtStackFactor"),
         C(Check_To_YN(ctl<CheckBox>(this, QStringLiteral("chkAllocated"))->Value())), C(text("cboStationStatus")),
         C(text("txtShipmentNo")), C(text("txtContainerNo")), C(stationTime(text("cboArrivalDate"))),
         C(stationTime(text("cboDepartDate"))), C(g_oLogin->User_ID())}));
}

// Runs a station update or creation: a refusal is shown as an error, anything else
// reloads the list and is shown as information; no answer shows nothing.
bool frmWhseSetup::stationCall(const QString& call)
{
    StatusRow status;
    // False here means there is no status row to judge, so neither the list nor the screen is
    // touched.
    if (!config::runForStatus(call, &status))
        return false;
    // Below zero is a refusal: -1 gives the error box, while 0 or 1 counts as done and goes on to
    // the reload.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return false;
    }
    // The reload comes before the message, so the list behind the box already shows the result
    // while the user reads it.
    Refresh_Tab_List();
    Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
    return true;
}

// Deletes the station named in the box, not the grid's current row.
void frmWhseSetup::Delete_Station()
{
    Execute_Update(config::callText(QStringLiteral("tms_station_master_delete "),
                                    {config::C(warehouse()), config::C(config::field(this, QStringLiteral("txtStation"))),
                                     config::C(g_oLogin->User_ID())}),
                   false);
    // The box is emptied after the call because the call takes the station's name from it.
    Clear_Station();
    Refresh_Tab_List();
}

// Empties the record of one station. The prefix and the range are not included; tabStation_Click
// clears those when Maintenance is chosen.
void frmWhseSetup::Clear_Station()
{
    config::clearFields(this, {QStringLiteral("txtStation"), QStringLiteral("txtLength"), QStringLiteral("txtWidth"),
                               QStringLiteral("txtHeight"), QStringLiteral("txtShipmentNo"),
                               QStringLiteral("txtContainerNo")});
    // These lists are filled again when they are opened or a station is shown, so their entries
    // can go. The status list below keeps its entries and merely loses its selection, because
    // Show_Station has to find the next status among them.
    for (const char* list : {"cboStationTask", "cboStationType", "cboArrivalDate", "cboDepartDate"})
        ctl<ComboBox>(this, QString::fromLatin1(list))->Clear();
    ctl<ComboBox>(this, QStringLiteral("cboStationStatus"))->setListIndex(-1);
    ctl<CheckBox>(this, QStringLiteral("chkAllocated"))->setValue(vbUnchecked);
}

// Checks the arrival when the user leaves the box. It matters because stationTime passes a text
// that is no date on to the server unchanged.
void frmWhseSetup::cboArrivalDate_LostFocus()
{
    auto* arrival = ctl<ComboBox>(this, QStringLiteral("cboArrivalDate"));
    const QString text = vb::Trim(arrival->Text());
    // An empty box is allowed: a station need not have an arrival.
    if (text.isEmpty() || vb::IsDate(text))
        return;
    Show_Message(QStringLiteral("Specified Date invalid."), QString(), platform::vbCritical);
    // The bad text is removed after the message, so a save that follows cannot send it.
    arrival->Clear();
}
