#pragma once
// The warehouse set-up screen: one screen for three menu entries, each instance with its
// own tabs (server data per entry). The tab in front decides what the tool-bar commands,
// the list refresh and the row pick do. The tabs: WAREHOUSE (the warehouse records),
// STATION (stations), ZONE (zones and the stations that serve them), LOC_SETUP (aisle
// definitions and location generation), LOC_MAINT (the generated locations, many at
// once), LOC_ZONE (the location map) and LOC_LITE (locations one at a time).
//
// The class is written in one file per tab: frmWhseSetup.cpp (the host: instances,
// tabs, dispatch), frmWhseSetup_Warehouse.cpp, frmWhseSetup_Station.cpp,
// frmWhseSetup_Zone.cpp, frmWhseSetup_Aisle.cpp, frmWhseSetup_LocMaint.cpp,
// frmWhseSetup_LocZone.cpp and frmWhseSetup_Lite.cpp.

#include "framework/Screen.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace config {
class LocationMap;
}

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
    void Create_Stations();
    void Update_Station();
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
    // The aisle definition on the tab (`AisleDefinition`), in the order of the arguments
    // of its save "update_location_setup2".
    QStringList AisleDefinition() const;
    void Delete_Aisle_Definition();
    void Clear_Aisle_Definition();
    void cmdGenerate_Click();

    // ---- LOC_MAINT ----
    void Load_Aisle_List();
    void Load_Location_List();
    void Show_Location();
    bool Check_Location_Fields();
    void Copy_Location_To_Row(int row);
    void Set_Location_Flags(const QString& flag);
    void Save_Locations();
    void Delete_Locations();
    void Clear_Location_Fields();
    void grdAisle_Click();
    void cmdUpdateCurrent_Click();
    void cmdUpdateSelected_Click();
    void cmdFilter_Click();

    // ---- LOC_ZONE ----
    config::LocationMap* locationMap() const { return map_; }

    // ---- LOC_LITE ----
    void Load_Lite_List();
    void Show_Lite_Location();
    void Clear_Lite_Fields();
    // False when the server did not answer (nothing changes on screen).
    bool Delete_Lite_Location();
    // False when the location was not saved.
    bool Save_Lite_Location();
    // Width, depth and height in millimetres as cubic metres, with the decimals the
    // numeric format shows.
    Q_INVOKABLE double Volume(double width, double depth, double height);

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
    void declareLocMaintTab();
    void declareLocZoneTab();
    void declareLiteTab();
    void connectWarehouseTab();
    void connectStationTab();
    void connectZoneTab();
    void connectAisleTab();
    void connectLocMaintTab();
    void connectLiteTab();
    void setUpLocMaintTab();
    void setUpLocZoneTab();
    void setUpLiteTab();
    void Show_Zone_Stations();
    void Save_Zone_Stations(controls::FlexGrid& grid, const QString& stationType);
    void stationGridClick(controls::FlexGrid& grid);
    bool stationCall(const QString& call);
    void cboArrivalDate_LostFocus();
    void cboStorage_DropDown();
    void cboAisle_Change();
    void setToolSave(bool on);
    QString locationListCall(const QString& location = QString()) const;
    void clearLocationDetail();
    void liteDimension_Change(controls::TextBox* box);
    void liteWeight_Change(controls::TextBox* box);
    QStringList liteOverwrites() const;

    QString currentKey_;
    QString whseConfig_;
    long aisleLength_ = 0;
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

    controls::FlexGrid* grdAisle_ = nullptr;
    long aisleRow_ = 0;
    config::LocationMap* map_ = nullptr;
    // The picked single location's stored values (the fields the tab does not show).
    QHash<QString, QVariant> liteStored_;
};
