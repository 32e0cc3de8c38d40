/*
 * Shows one level of a warehouse as a grid of bay and slot rows against aisle columns, coloured by
 * zone or by status, and sends a click on a location to the server at once. The selected tab sets
 * mode_, which decides what the zone list holds, which procedure fills the map and what a click
 * does. A tab click refills the list before it reloads the map, because the zoning map is painted
 * from zoneColours_, which the list load fills. loadMap notes in placed_ which cells hold a
 * location, and clickedLocation accepts no others.
 */
#include "config/LocationMap.h"

#include "config/CallText.h"
#include "controls/Controls.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

using namespace controls;

namespace config {

namespace {

// Map columns 0 to 2 hold bay, level and slot; the aisles follow, each named in the title row.
constexpr int kFirstAisleColumn = 3;

const QString kImpact = QStringLiteral("on putaway and storage. Administrator must be ")
                        + QStringLiteral("conversant with the implication.");

} // namespace

// The form is the QObject parent, so the map object is destroyed with it. The controls are looked
// up by name here and used unchecked afterwards, so the form must have built them first. Nothing
// is loaded yet.
LocationMap::LocationMap(QWidget* form, Host host, std::function<QString()> warehouse)
    : QObject(form), form_(form), host_(host), warehouse_(std::move(warehouse))
{
    tabOption_ = ctl<TabStrip>(form, QStringLiteral("tabOption"));
    grdZone_ = ctl<FlexGrid>(form, QStringLiteral("grdZone"));
    grdLevel_ = ctl<FlexGrid>(form, QStringLiteral("grdLevel"));
    map_ = ctl<FlexGrid>(form, QStringLiteral("grdWhseLayout"));
    lblWarning_ = ctl<Label>(form, QStringLiteral("lblWarning"));
    tabOption_->Tabs().Add(0, QStringLiteral("ZONE"), QStringLiteral("Zoning"));
    tabOption_->Tabs().Add(0, QStringLiteral("STATUS"), QStringLiteral("Status"));
    ctl<TextBox>(form, QStringLiteral("txtSelectedWhse"))->setToolTipText(QStringLiteral("Current Displayed Warehouse"));
    mode_ = QStringLiteral("ZONE");
    // Connected after the tabs are added, so that adding them cannot start a load through
    // tabOption_Click.
    connect(tabOption_, &TabStrip::Click, this, &LocationMap::tabOption_Click);
    connect(grdZone_, &FlexGrid::Click, this, &LocationMap::grdZone_Click);
    connect(grdLevel_, &FlexGrid::Click, this, &LocationMap::grdLevel_Click);
    connect(map_, &FlexGrid::Click, this, &LocationMap::grdWhseLayout_Click);
}

// ---- the rules ------------------------------------------------------------------------------

int LocationMap::zoneColourStep(int zones)
{
    // Spreads the zones over the 0 to 255 range: 3 zones give a step of 85. Without zones the step
    // is 0, which also avoids dividing by zero.
    return zones > 0 ? int(vb::Round(255.0 / zones)) : 0;
}

// Runs from yellow towards blue. With step 85, zone 1 is (255, 255, 0), zone 2 (170, 170, 85) and
// zone 3 (85, 85, 170).
OleColor LocationMap::zoneColour(int k, int step)
{
    const int v = (k - 1) * step;
    // Because the step is rounded, the last zones can pass 255 and must wrap round to stay valid
    // colour parts. With 100 zones the step is 3, so zone 100 has v = 297, red and green -42 + 255
    // = 213, and blue 297 - 255 = 42.
    int redGreen = 255 - v;
    if (redGreen < 0)
        redGreen += 255;
    const int blue = v > 255 ? v - 255 : v;
    return RGB(redGreen, redGreen, blue);
}

OleColor LocationMap::zoneTextColour(OleColor zoneColour)
{
    // Blue is the third byte of the colour value. It alone can decide, since red and green fall as
    // blue rises: blue 85 still gets black text, blue 170 gets white.
    const int blue = (quint32(zoneColour) >> 16) & 0xFF;
    return blue < 100 ? vbBlack : vbWhite;
}

QString LocationMap::usageLetter(double percentUsed)
{
    // A share below 0 falls in no class: no letter rather than the one before it.
    if (percentUsed <= 0)
        return QString();
    // Each upper bound belongs to its own class: 25 is A and 25.1 is B, 100 is D and 100.1 is E.
    // Exactly 0 has already left without a letter.
    if (percentUsed <= 25)
        return QStringLiteral("A");
    if (percentUsed <= 50)
        return QStringLiteral("B");
    if (percentUsed <= 75)
        return QStringLiteral("C");
    if (percentUsed <= 100)
        return QStringLiteral("D");
    return QStringLiteral("E");
}

QString LocationMap::locationCode(const QString& aisle, const QString& bay, const QString& level, const QString& slot,
                                  const QString& separator)
{
    // The aisle comes first here, although the map has it in the title row and the other three
    // parts in the row's own columns. Aisle A, bay 01, level 2 and slot 3 with separator "-" give
    // A-01-2-3.
    return aisle + separator + bay + separator + level + separator + slot;
}

// ---- the mode and the lists -------------------------------------------------------------------

QString LocationMap::warningSentence() const
{
    return (host_ == Host::SetupTab ? QStringLiteral("Re-zoned locations has immediate impact ")
                                    : QStringLiteral("Rezoning of locations has immediate impact "))
           + kImpact;
}

void LocationMap::tabOption_Click()
{
    Tab* selected = tabOption_->SelectedItem();
    // Set before anything is loaded, because grdLevel_Click picks the map by it. Without a
    // selected tab the zoning mode applies.
    mode_ = selected ? selected->Key() : QStringLiteral("ZONE");
    if (mode_ == u"ZONE") {
        map_->setToolTipText(Translate(QStringLiteral("Click location to redefine zone.")));
        lblWarning_->setCaption(Translate(warningSentence()) + u'\n'
                                + Translate(QStringLiteral("NOTE: To re-zone location - select target zone and click ")
                                            + QStringLiteral("on location to be re-zoned.")));
        Load_Map_Zones();
    } else {
        map_->setToolTipText(Translate(QStringLiteral("Click location to toggle status.")));
        lblWarning_->setCaption(Translate(QStringLiteral("Location status change has immediate impact ") + kImpact)
                                + u'\n' + Translate(QStringLiteral("NOTE: Click on location to toggle the status."))
                                + QString(10, u' ')
                                + QStringLiteral("Legend: A (<=25), B (<=50), C (<=75), D (<=100), E (>100)"));
        Load_Map_Status_Legend();
    }
    // Reloads the map for the current level in the new mode. It has to follow the list load, which
    // has just refilled or emptied zoneColours_.
    grdLevel_Click();
}

void LocationMap::readSeparator()
{
    // clickedLocation puts this separator into the codes sent to the server, so it must be read
    // before a location is clicked.
    separator_ = Get_System_Config_Value(QStringLiteral("LOC_SEPARATOR"), QString()).toString();
}

void LocationMap::setHostEnabled(bool enabled)
{
    // In the setup tab the form widget is switched as a whole, and Qt carries the disabled state
    // on to its children.
    if (host_ == Host::Standalone)
        Enable_Screen(form_, enabled);
    else
        form_->setEnabled(enabled);
}

void LocationMap::Load_Map_Zones()
{
    Load_Grid_Title(QStringLiteral("LOCZONE"), 0, *grdZone_, nullptr, warehouse_());
    // Keeps only the title row. A failed call therefore ends like an empty answer, with no zones,
    // no colours and no target.
    grdZone_->setRows(1);
    zoneRow_ = 0;
    zoneColours_.clear();
    if (std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(callText(QStringLiteral("get_zone "), {C(warehouse_())}))) {
        for (; !rs->Eof(); rs->MoveNext()) {
            grdZone_->AddItem(rs->Text(QStringLiteral("Zone")));
        }
        rs->Close();
    }
    const int zones = grdZone_->Rows() - 1;
    // The title row can be fixed only when a row stands below it, so this waits until the zones
    // have been added.
    grdZone_->setFixedRows(zones > 0 ? 1 : 0);
    if (zones == 0)
        return;
    setHostEnabled(false);
    const int step = zoneColourStep(zones);
    grdZone_->setRedraw(false);
    for (int k = 1; k <= zones; ++k) {
        const OleColor colour = zoneColour(k, step);
        // Columns 2 to 4 show the red, green and blue parts, red being the lowest byte of the
        // colour.
        grdZone_->setTextMatrix(k, 2, QString::number(colour & 0xFF));
        grdZone_->setTextMatrix(k, 3, QString::number((colour >> 8) & 0xFF));
        grdZone_->setTextMatrix(k, 4, QString::number((colour >> 16) & 0xFF));
        grdZone_->setRow(k);
        grdZone_->setCol(0);
        grdZone_->setCellBackColor(colour);
        grdZone_->setCellForeColor(zoneTextColour(colour));
        grdZone_->setCol(1);
        grdZone_->setCellBackColor(colour);
        // Keyed by the zone code in column 0, the same text by which loadMap looks up the zone of
        // each location.
        zoneColours_.insert(grdZone_->TextMatrix(k, 0), colour);
    }
    grdZone_->setRedraw(true);
    // Makes the first zone the target, so a click on the map has a zone to assign before the user
    // picks one.
    setTargetZoneRow(1);
    // Events that queued up during the load are handled while the host is still disabled.
    QCoreApplication::processEvents();
    setHostEnabled(true);
}

void LocationMap::Load_Map_Status_Legend()
{
    Load_Grid_Title(QStringLiteral("LOCZONESTATUS"), 0, *grdZone_, nullptr, warehouse_());
    grdZone_->setRows(1);
    zoneRow_ = 0;
    // The status map takes its colours from the status itself, so no zone colours are kept in this
    // mode.
    zoneColours_.clear();
    const std::pair<const char*, OleColor> legend[] = {{"AVAIL", RGB(0, 255, 0)}, {"BLOCKED", RGB(255, 0, 0)}};
    for (const auto& [word, colour] : legend) {
        grdZone_->AddItem(QString::fromLatin1(word));
        // The cell properties act on the current cell, so the row just added must be made current
        // before it is coloured.
        grdZone_->setRow(grdZone_->Rows() - 1);
        grdZone_->setCol(0);
        grdZone_->setCellBackColor(colour);
    }
    grdZone_->setFixedRows(grdZone_->Rows() > 1 ? 1 : 0);
}

void LocationMap::Load_Map_Levels()
{
    const QString warehouse = warehouse_();
    // The list is about to be refilled, so the row marked in the old one no longer counts.
    levelRow_ = 0;
    if (host_ == Host::SetupTab) {
        Load_Grid_Title(QStringLiteral("LOCZONELEVEL"), 0, *grdLevel_, nullptr, warehouse);
        if (vb::Trim(warehouse).isEmpty())
            return;
        Load_Grid(*grdLevel_, callText(QStringLiteral("location_part_get "), {C(warehouse), C(QStringLiteral("LEVEL"))}));
        return;
    }
    // The standalone screen fills the list itself with the level codes in column 0, which is where
    // grdLevel_Click reads the level.
    grdLevel_->setRows(1);
    if (vb::Trim(warehouse).isEmpty())
        return;
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
            callText(QStringLiteral("location_part_get "), {C(warehouse), C(QStringLiteral("LEVEL"))}))) {
        for (; !rs->Eof(); rs->MoveNext())
            grdLevel_->AddItem(rs->Text(QStringLiteral("location_part")));
        rs->Close();
    }
    grdLevel_->setFixedRows(grdLevel_->Rows() > 1 ? 1 : 0);
}

void LocationMap::grdLevel_Click()
{
    if (grdLevel_->Rows() < 2)
        return;
    setHostEnabled(false);
    // The level is the current row's; a click on the title row keeps the first level.
    if (grdLevel_->Row() < 1)
        grdLevel_->setRow(1);
    const QString level = grdLevel_->TextMatrix(grdLevel_->Row(), 0);
    grdLevel_->setRowSel(grdLevel_->Row());
    // The row marked before goes in, and the result is kept as the marked row for the next call.
    levelRow_ = Grid_Select_Row(levelRow_, *grdLevel_);
    if (mode_ == u"STATUS")
        Load_Status_Map(level);
    else
        Load_Zone_Map(level);
    QCoreApplication::processEvents();
    setHostEnabled(true);
}

void LocationMap::grdZone_Click()
{
    if (grdZone_->Rows() < 2 || grdZone_->Row() < 1)
        return;
    zoneRow_ = Grid_Select_Row(zoneRow_, *grdZone_);
}

int LocationMap::targetZoneRow() const
{
    // Row 0 is the title, so 0 can stand for no target.
    return grdZone_->Rows() > 1 && grdZone_->Row() >= 1 ? grdZone_->Row() : 0;
}

void LocationMap::setTargetZoneRow(int row)
{
    if (row < 1 || row >= grdZone_->Rows())
        return;
    grdZone_->setRow(row);
    grdZone_->setCol(0);
    grdZone_->setRowSel(row);
    zoneRow_ = Grid_Select_Row(zoneRow_, *grdZone_);
}

// Makes the first zone with exactly this code the target. When no row matches, the present target
// stays and the result is false.
bool LocationMap::Select_Map_Zone(const QString& zone)
{
    if (grdZone_->Rows() < 2)
        return false;
    for (int r = 1; r < grdZone_->Rows(); ++r) {
        if (grdZone_->TextMatrix(r, 0) == zone) {
            setTargetZoneRow(r);
            return true;
        }
    }
    return false;
}

// ---- the map ------------------------------------------------------------------------------

void LocationMap::Load_Zone_Map(const QString& level)
{
    loadMap(level, false);
}

void LocationMap::Load_Status_Map(const QString& level)
{
    loadMap(level, true);
}

// Moves the map's current cell, because the back colour applies to that cell. Callers that still
// need the clicked position must read it before painting.
void LocationMap::paintCell(int row, int col, OleColor colour)
{
    map_->setRow(row);
    map_->setCol(col);
    map_->setCellBackColor(colour);
}

void LocationMap::loadMap(const QString& level, bool statusMap)
{
    // Old rows and their placed_ entries go together, so that after a failed or empty load no
    // click can match a location of the former level.
    map_->setRows(1);
    placed_.clear();
    if (!statusMap && host_ == Host::SetupTab && vb::Trim(level).isEmpty())
        return;
    const QString call = callText(statusMap ? QStringLiteral("level_location_status_get ")
                                            : QStringLiteral("location_usage_level_get "),
                                  {C(warehouse_()), C(level)});
    std::unique_ptr<framework::WaitCursor> busy;
    if (statusMap)
        busy = std::make_unique<framework::WaitCursor>();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    if (!busy)
        busy = std::make_unique<framework::WaitCursor>();
    // The zoning map paints each location without moving the zone list; the user's
    // target zone stays the one chosen before the load.
    const int target = targetZoneRow();
    QHash<QString, int> aisleColumns;
    // Goes from right to left so that, if a title occurs twice, the leftmost column is inserted
    // last and wins.
    for (int c = map_->Cols() - 1; c >= kFirstAisleColumn; --c)
        aisleColumns.insert(map_->TextMatrix(0, c), c);
    const bool letters = host_ == Host::Standalone;
    const OleColor available = RGB(0, 255, 0);
    const OleColor blocked = RGB(255, 0, 0);
    map_->setRedraw(false);
    QString position;
    int row = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString bay = rs->Text(QStringLiteral("bay"));
        const QString slot = rs->Text(QStringLiteral("sLot"));
        const QString here = bay + u' ' + slot;
        // Records of one bay and slot share a row, one cell per aisle, and must arrive one after
        // another: aisles A and B of bay 01 slot 1 fill one row, and slot 2 opens the next. A
        // position that came back later would get a second row.
        if (row == 0 || here != position) {
            position = here;
            map_->AddItem(QString());
            row = map_->Rows() - 1;
            map_->setTextMatrix(row, 0, bay);
            map_->setTextMatrix(row, 1, rs->Text(QStringLiteral("Level")));
            map_->setTextMatrix(row, 2, slot);
            map_->setFixedRows(1);
        }
        // An aisle without a column has no cell: the record is left out.
        const int col = aisleColumns.value(rs->Text(QStringLiteral("Aisle")), -1);
        if (col < 0)
            continue;
        // Packs row and column into one number: with 10 columns, row 2 column 5 is 25.
        // clickedLocation repeats the sum, so the column count must not change between load and
        // click.
        placed_.insert(row * map_->Cols() + col);
        if (statusMap) {
            paintCell(row, col, rs->Text(QStringLiteral("Status")) == u"AVAIL" ? available : blocked);
            QString text;
            // The standalone screen derives the letter from the percentage, while the setup tab
            // shows the flag as the server sends it.
            if (letters) {
                QString percent = rs->Text(QStringLiteral("percent_used"));
                text = usageLetter(To_Double(percent));
            } else {
                text = rs->Text(QStringLiteral("used_flag"));
            }
            map_->setTextMatrix(row, col, text);
        } else {
            // A zone missing from the list has no colour of its own: the cell stays
            // unpainted rather than taking another zone's.
            const auto colour = zoneColours_.constFind(rs->Text(QStringLiteral("Zone")));
            if (colour != zoneColours_.constEnd())
                paintCell(row, col, *colour);
        }
    }
    rs->Close();
    map_->setRedraw(true);
    if (!statusMap && target > 0)
        setTargetZoneRow(target);
}

// Gives the code of the clicked location, and writes it only when the result is true. Both update
// methods start with this check.
bool LocationMap::clickedLocation(QString* code) const
{
    if (vb::Trim(warehouse_()).isEmpty() || map_->Rows() < 2)
        return false;
    const int row = map_->Row();
    const int col = map_->Col();
    // A click on a fixed cell leaves the current cell where it was: it is no click on it.
    if (map_->MouseRow() >= 0 && (map_->MouseRow() != row || map_->MouseCol() != col))
        return false;
    // Turns away the bay, level and slot columns and the cells for which no record came.
    if (!placed_.contains(row * map_->Cols() + col))
        return false;
    *code = locationCode(map_->TextMatrix(0, col), map_->TextMatrix(row, 0), map_->TextMatrix(row, 1),
                         map_->TextMatrix(row, 2), separator_);
    return true;
}

void LocationMap::grdWhseLayout_Click()
{
    QCoreApplication::processEvents();
    if (mode_ == u"STATUS")
        Toggle_Location_Status();
    else
        Rezone_Location();
}

void LocationMap::Rezone_Location()
{
    QString location;
    const int target = targetZoneRow();
    if (!clickedLocation(&location) || target < 1)
        return;
    // Taken before the call, so that the cell painted at the end is the one whose code was sent.
    const int row = map_->Row();
    const int col = map_->Col();
    const QString zone = grdZone_->TextMatrix(target, 0);
    // The procedure's name runs straight on into its first argument.
    StatusRow status;
    if (!runForStatus(callText(QStringLiteral("location_zone_update"),
                               {C(warehouse_()), C(location), C(zone), C(g_oLogin->User_ID())}),
                      &status))
        return;
    // A negative status means the server refused the change; the message is shown and the cell
    // keeps its old colour.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // In zoning mode each row of the list has its entry in zoneColours_, so the target's colour is
    // found.
    paintCell(row, col, zoneColours_.value(zone));
}

void LocationMap::Toggle_Location_Status()
{
    QString location;
    if (!clickedLocation(&location))
        return;
    const int row = map_->Row();
    const int col = map_->Col();
    // Not run through runForStatus, which closes the recordset after the status row: the new
    // status stands in that same row and is needed too.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(
        QStringLiteral("location_status_update"), {C(warehouse_()), C(location), C(g_oLogin->User_ID())}));
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    const StatusRow status = StatusRow::read(*rs);
    const QString newStatus = rs->Text(QStringLiteral("loc_status"));
    rs->Close();
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // The server decides the new status, and the cell follows its answer: light green for AVAIL,
    // light red for anything else. The usage text in the cell stays.
    paintCell(row, col, QBColor(newStatus == u"AVAIL" ? 10 : 12));
}

} // namespace config
