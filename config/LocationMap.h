#pragma once
// The location map: one level of one warehouse as a grid, aisles across and bay-and-slot
// positions down, each cell one location. In zoning mode a cell shows its zone's colour
// and a click moves the location into the zone chosen in the zone list; in status mode
// it shows green (AVAIL) or red, with its usage letter, and a click toggles the location
// between AVAIL and BLOCKED. Every click writes at once.
//
// Two screens host it: the warehouse set-up's LOC_ZONE tab and the standalone
// frmLocationZoning. Each declares the map's controls (tabOption, grdZone, grdLevel,
// grdWhseLayout, lblWarning, txtSelectedWhse) where it wants them and hands them to one
// LocationMap, which fills, paints and acts on them. The hosts differ only where the
// Host value says.

#include "controls/Colors.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QWidget;

namespace controls {
class FlexGrid;
class Label;
class TabStrip;
} // namespace controls

namespace config {

class LocationMap : public QObject {
    Q_OBJECT
public:
    enum class Host {
        SetupTab,   // frmWhseSetup, tab LOC_ZONE
        Standalone, // frmLocationZoning
    };

    // The map over the controls of `form` (found by name); `warehouse` answers the
    // warehouse the map belongs to at each call.
    LocationMap(QWidget* form, Host host, std::function<QString()> warehouse);

    // "ZONE" or "STATUS": the key of the selected tab of tabOption.
    QString mode() const { return mode_; }
    QString separator() const { return separator_; }
    // The zone list's row that a click on the map moves locations into (0: none).
    int targetZoneRow() const;

    // The mode switch (the click of tabOption): the note, the zone list or legend, then
    // the level click.
    void tabOption_Click();
    // Reads the location separator ("LOC_SEPARATOR", empty by default).
    void readSeparator();
    void Load_Map_Zones();
    void Load_Map_Status_Legend();
    void Load_Map_Levels();
    // Loads the map for the level list's current row.
    void grdLevel_Click();
    void Load_Zone_Map(const QString& level);
    void Load_Status_Map(const QString& level);
    // Makes the zone list's row of `zone` current and highlighted; false (and nothing
    // moves) when the list has no such zone.
    bool Select_Map_Zone(const QString& zone);
    void Rezone_Location();
    void Toggle_Location_Status();

    // ---- the rules, for the screens and their tests ----
    // The colour step of a zone list of `zones` rows: 255 / zones rounded half to even.
    static int zoneColourStep(int zones);
    // The colour of data row `k` (from 1) at `step`.
    static controls::OleColor zoneColour(int k, int step);
    // The text colour on a zone colour: black while its blue part is below 100.
    static controls::OleColor zoneTextColour(controls::OleColor zoneColour);
    // The usage letter of a share of pallet places in use (none at 0 or below).
    static QString usageLetter(double percentUsed);
    // A location code: aisle, bay, level and slot joined by `separator`.
    static QString locationCode(const QString& aisle, const QString& bay, const QString& level,
                                const QString& slot, const QString& separator);

private:
    void grdZone_Click();
    void grdWhseLayout_Click();
    void setHostEnabled(bool enabled);
    void loadMap(const QString& level, bool statusMap);
    // The map cell a click acts on, when it is a location: false for a fixed cell, an
    // empty cell, or a click that landed elsewhere than the current cell.
    bool clickedLocation(QString* code) const;
    void paintCell(int row, int col, controls::OleColor colour);
    void setTargetZoneRow(int row);
    QString warningSentence() const;

    QWidget* form_;
    Host host_;
    std::function<QString()> warehouse_;
    QString mode_;
    QString separator_;
    controls::TabStrip* tabOption_ = nullptr;
    controls::FlexGrid* grdZone_ = nullptr;
    controls::FlexGrid* grdLevel_ = nullptr;
    controls::FlexGrid* map_ = nullptr;
    controls::Label* lblWarning_ = nullptr;
    long zoneRow_ = 0;
    long levelRow_ = 0;
    // The zone list's colours by zone code.
    QHash<QString, controls::OleColor> zoneColours_;
    // The map cells that stand for a location (row × Cols + column).
    QSet<int> placed_;
};

} // namespace config
