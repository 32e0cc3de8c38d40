/*
 * Lets the user pick a warehouse from a list and then shows its locations as a map. The screen
 * declares the controls and builds the map's columns from the warehouse's aisles, while
 * config::LocationMap fills and paints the cells and handles clicks on them. A pick in the
 * warehouse list stores the code in warehouse_, which the map reads back through a callback, then
 * rebuilds columns, levels and cells in that order. The screen is disabled while a list or a map
 * loads.
 */
#include "config/frmLocationZoning.h"

#include "config/CallText.h"
#include "config/LocationMap.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"

#include <QCoreApplication>

using namespace controls;

namespace {

constexpr double kMapCell = 440; // twips: the header row's height, every column's width

} // namespace

frmLocationZoning::frmLocationZoning() : Screen(QStringLiteral("frmLocationZoning"), 12000, 7800)
{
    setCaption(QStringLiteral("Location Zoning Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    // No menu option opens it: the status bar holds another screen's caption.
    setupTakeCaption_ = false;
    declareControls(this, {
        {Kind::TabStrip, "tabOption", "", 120, 120, 2400, 360},
        {Kind::Label, "lblSelectedWhse", "Warehouse", 120, 630, 1000, 255},
        {Kind::TextBox, "txtSelectedWhse", "", 1140, 600, 1380, 315, QString(), -1, Locked},
        {Kind::Label, "lblWarning", "", 2640, 60, 9240, 900, QString(), -1, WordWrap},
        {Kind::FlexGrid, "grdWhse", "", 120, 1080, 2400, 1800},
        {Kind::FlexGrid, "grdZone", "", 120, 3000, 2400, 2200},
        {Kind::FlexGrid, "grdLevel", "", 120, 5320, 2400, 2360},
        {Kind::FlexGrid, "grdWhseLayout", "", 2640, 1080, 9240, 6600},
    });
    controls::setBackColor(findControl(this, QStringLiteral("txtSelectedWhse")), vbInfoBackground);
    grdWhse_ = ctl<FlexGrid>(this, QStringLiteral("grdWhse"));
    map_grid_ = ctl<FlexGrid>(this, QStringLiteral("grdWhseLayout"));
    // The controls must already be declared, because LocationMap finds them by name on this form.
    // The lambda reads warehouse_ at each call, so a later pick reaches the map without being
    // passed on.
    map_ = new config::LocationMap(this, config::LocationMap::Host::Standalone, [this] { return warehouse_; });
    connect(grdWhse_, &FlexGrid::Click, this, &frmLocationZoning::grdWhse_Click);
}

frmLocationZoning::~frmLocationZoning() = default;

void frmLocationZoning::loadScreen()
{
    Load_Grid_Title(QStringLiteral("LOCZONELEVEL"), 0, *ctl<FlexGrid>(this, QStringLiteral("grdLevel")), nullptr,
                    QString());
    // Location codes are joined with this separator, so it is read before a warehouse can be
    // picked and a map loaded.
    map_->readSeparator();
    LoadGridSel(grdWhse_, QStringLiteral("GRIDSEL_WHSE"));
}

void frmLocationZoning::Form_Resize()
{
    Screen::Form_Resize();
    // A resize runs the whole mode switch again, which ends in the level click and so reloads the
    // map for the current level.
    map_->tabOption_Click();
}

void frmLocationZoning::LoadGridSel(FlexGrid* grid, const QString& gridKey)
{
    Load_Grid_Title(gridKey, 0, *grid, nullptr, QString());
    setEnabled(false);
    Load_Grid(*grid, config::callText(QStringLiteral("frmPopupHelp_grid_get "),
                                      {config::C(gridKey), config::C(g_oLogin->User_Group())}));
    // Events that queued up during the load are handled while the screen is still disabled, so
    // impatient clicks are dropped instead of starting a second load.
    QCoreApplication::processEvents();
    setEnabled(true);
}

void frmLocationZoning::grdWhse_Click()
{
    // A list with only its header row, or a click that leaves the header current, picks nothing.
    if (grdWhse_->Rows() < 2 || grdWhse_->Row() < 1)
        return;
    warehouseRow_ = Grid_Select_Row(warehouseRow_, *grdWhse_);
    // The warehouse is the code in the row's first column, however many columns the
    // selection list's layout shows.
    warehouse_ = grdWhse_->TextMatrix(grdWhse_->Row(), 0);
    config::setField(this, QStringLiteral("txtSelectedWhse"), warehouse_);
    setEnabled(false);
    // A blank code still goes into the text box, but the map on display stays as it is.
    if (!vb::Trim(warehouse_).isEmpty())
        Show_Warehouse_Map();
    QCoreApplication::processEvents();
    setEnabled(true);
}

void frmLocationZoning::Show_Warehouse_Map()
{
    map_grid_->setEnabled(false);
    Build_Map_Columns();
    // Levels come before the mode switch, because that ends by loading the map for the level
    // list's current row.
    map_->Load_Map_Levels();
    map_->tabOption_Click();
    map_grid_->setEnabled(true);
}

void frmLocationZoning::Build_Map_Columns()
{
    if (vb::Trim(warehouse_).isEmpty())
        return;
    QStringList header{QStringLiteral("Bay"), QStringLiteral("Lvl"), QStringLiteral("Slot")};
    if (std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(config::callText(QStringLiteral("get_aisle "), {config::C(warehouse_)}))) {
        for (; !rs->Eof(); rs->MoveNext())
            header << rs->Text(QStringLiteral("Aisle"));
        rs->Close();
    }
    // A warehouse without aisles keeps the map of the one before.
    if (header.size() == 3)
        return;
    // One empty column closes the header. Aisles A and B give Bay, Lvl, Slot, A, B and a blank, so
    // six columns.
    header << QString();
    // Cutting the grid back to its header row drops the previous warehouse's cells before the
    // columns change.
    map_grid_->setRows(1);
    map_grid_->setCols(int(header.size()));
    map_grid_->setFixedRows(1);
    map_grid_->setFixedCols(map_grid_->Cols() > 3 ? 3 : 0);
    map_grid_->setRowHeight(0, kMapCell);
    for (int c = 0; c < header.size(); ++c) {
        map_grid_->setTextMatrix(0, c, header[c]);
        map_grid_->setColWidth(c, kMapCell);
        map_grid_->setColAlignment(c, flexAlignCenterCenter);
        map_grid_->setColAlignmentFixed(c, flexAlignCenterCenter);
    }
}
