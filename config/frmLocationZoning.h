#pragma once
// The standalone location map ("Location Zoning Maintenance"): the warehouse chosen in a
// list of its own, then the map of config::LocationMap with columns built from the
// warehouse's aisles. No menu option opens it; it offers no tool-bar command.

#include "framework/Screen.h"

namespace config {
class LocationMap;
}
namespace controls {
class FlexGrid;
}

class frmLocationZoning : public framework::Screen {
    Q_OBJECT
public:
    frmLocationZoning();
    ~frmLocationZoning() override;

    // The warehouse the map belongs to.
    QString warehouse() const { return warehouse_; }
    config::LocationMap* locationMap() const { return map_; }

    // Applies the layout of `gridKey` to `grid` and fills it from "frmPopupHelp_grid_get"
    // with the key and the user's group.
    Q_INVOKABLE void LoadGridSel(controls::FlexGrid* grid, const QString& gridKey);
    void Build_Map_Columns();
    void Show_Warehouse_Map();

    void Form_Resize() override;

protected:
    void loadScreen() override;

private:
    void grdWhse_Click();

    QString warehouse_;
    long warehouseRow_ = 0;
    controls::FlexGrid* grdWhse_ = nullptr;
    controls::FlexGrid* map_grid_ = nullptr;
    config::LocationMap* map_ = nullptr;
};
