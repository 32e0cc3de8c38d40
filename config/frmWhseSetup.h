#pragma once
// The warehouse set-up screen: one screen for three menu entries, each instance with its
// own tabs (server data per entry). The tab in front decides what the tool-bar commands,
// the list refresh and the row pick do. The tabs built here: WAREHOUSE (the warehouse
// records), STATION (stations), ZONE (zones and the stations that serve them) and
// LOC_SETUP (aisle definitions and location generation); LOC_MAINT, LOC_ZONE and
// LOC_LITE have their frames and their places in the dispatch, and do nothing yet.
//
// The class is written in one file per tab: frmWhseSetup.cpp (the host: instances,
// tabs, dispatch), frmWhseSetup_Warehouse.cpp, frmWhseSetup_Station.cpp,
// frmWhseSetup_Zone.cpp and frmWhseSetup_Aisle.cpp.

#include "framework/Screen.h"

#include <QHash>
#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

class frmWhseSetup : public framework::Screen {
    Q_OBJECT
public:
    frmWhseSetup();
    ~frmWhseSetup() override;

    QString toolBarLetters() const override { return QStringLiteral("CDGS"); }

    void cmdGet() override;
    void cmdClear() override;
    void cmdDelete() override;
    void cmdSave() override;
    void cmdHelp() override;

    void Form_Activate() override;

    // The host's routines the tabs call.
    void Refresh_Tab_List();
    // The key of the tab in front.
    QString currentKey() const { return currentKey_; }
    // The aisle-code length of the LOC_SETUP tab.
    long aisleCodeLength() const { return aisleLength_; }

    // ---- WAREHOUSE ----
    bool Read_Warehouse();
    void Save_Warehouse();
    void Delete_Warehouse();
    void Clear_Warehouse_Fields();
    void Load_Facility_List();
    QString warehouseConfig() const { return whseConfig_; }

    // ---- STATION ----
    void Load_Station_List();
    void Show_Station();
    void Save_Station();
    void Delete_Station();
    void Clear_Station();
    void tabStation_Click();

    // ---- ZONE ----
    void Load_Zone_List();
    void Show_Zone();
    void Save_Zone();
    void Delete_Zone();
    void Clear_Zone();
    void Load_Zone_Station_Grid(controls::FlexGrid& grid, const QString& warehouse, const QString& stationType);
    static int Count_Selected_Stations(const controls::FlexGrid& grid);

    // ---- LOC_SETUP ----
    void Load_Aisle_Definitions();
    void Show_Aisle_Definition();
    void Save_Aisle_Definition();
    void Delete_Aisle_Definition();
    void Clear_Aisle_Definition();
    void cmdGenerate_Click();

protected:
    void loadScreen() override;

private:
    // The host.
    void declareHost();
    void Set_Screen_Notes();
    void tabPage_Click();
    void Grid_Click();
    void Grid_DblClick();
    void enableTabsForWarehouse();
    void readAisleCodeLength();
    QString warehouse() const;
    void txtWhse_KeyPress(int& keyAscii);
    void txtWhse_Change();

    // The tabs' frames and events.
    void declareWarehouseTab();
    void declareStationTab();
    void declareZoneTab();
    void declareAisleTab();
    void connectWarehouseTab();
    void connectStationTab();
    void connectZoneTab();
    void connectAisleTab();
    void Show_Zone_Stations();
    void Save_Zone_Stations(controls::FlexGrid& grid, const QString& stationType);
    void stationGridClick(controls::FlexGrid& grid);
    bool stationCall(const QString& call);
    void cboArrivalDate_LostFocus();
    void cboStorage_DropDown();
    void cboAisle_Change();

    QString currentKey_;
    QString whseConfig_;
    long aisleLength_ = 0;
    QString locSeparator_;
    bool firstActivation_ = true;
    bool aisleChanging_ = false;
    QHash<QString, long> pickedRow_;

    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraFacility_ = nullptr;
    controls::TextBox* txtWhse_ = nullptr;
    controls::TextBox* txtDescription_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::CommandButton* cmdGenerate_ = nullptr;

    controls::TabStrip* tabStation_ = nullptr;
    controls::TabStrip* tabPeriod_ = nullptr;
    controls::FlexGrid* grdCheckIn_ = nullptr;
    controls::FlexGrid* grdDespatch_ = nullptr;
    controls::ComboBox* cboAisle_ = nullptr;
};
