#pragma once
// Warehouse usage: six views of one warehouse's locations, chosen by tab: used and free
// locations per aisle and per zone and the locations per band of fill (a chart beside a
// grid), the space needed by open orders and receipts (a grid with three totals), and
// two colour maps of every location's fill, by level and by aisle, from which a
// location opens in the pallet-location query (frmKPIWhseUsage_Map.cpp).
//
// It refreshes by hand, on a tab or a warehouse change; its timer stays off.

#include "framework/Screen.h"

class QTimer;

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class MSChart;
class TabStrip;
class TextBox;
} // namespace controls

namespace kpi {

class frmKPIWhseUsage : public framework::Screen {
    Q_OBJECT
public:
    frmKPIWhseUsage();

    void cmdHelp() override;

    // ---- the views (frmKPIWhseUsage.cpp) ------------------------------------------------
    void tabOption_Click();
    void cboWareHouse_Click();
    void Refresh_Usage();
    QString currentOption() const { return option_; }
    QString locationSeparator() const { return separator_; }
    QTimer* timer() const { return Timer1_; }

    // ---- the location maps (frmKPIWhseUsage_Map.cpp) --------------------------------------
    void Load_Location_Parts(const QString& partKind);
    void grdLocationPart_Click();
    void grdWhseLayout_Click();
    void tabVolWgt_Click();
    // Whether the screen was disabled while the last map was drawn.
    bool disabledWhileDrawing() const { return disabledWhileDrawing_; }

protected:
    void loadScreen() override;

private:
    void Load_Usage_Grid_Title();
    void Format_Usage_Chart();
    void Load_Aisle_Utilisation();
    void Load_Zone_Utilisation();
    void Load_Usage_Summary();
    // The three utilisation loads: one routine, three parameter sets.
    void Load_Utilisation(const QString& procedure, const QString& labelColumn, const QStringList& valueColumns,
                          int categories, bool total);
    void Load_Space_Projection();

    void Format_Level_Layout();
    void Load_Level_Layout(const QString& level);
    void Format_Aisle_Layout();
    void Load_Aisle_Layout(const QString& aisle);
    // A matrix of one header row (TAB-separated), its sizes and the legend's colours.
    void Build_Matrix(const QString& header, int fixedCols, double minRowHeight, double colWidth);
    // Writes a percentage into a cell of the current row and colours it by its band.
    void Write_Cell(int row, int col, const QVariant& percent);
    QString Warehouse() const;

    QString option_;
    QString separator_;
    long partRow_ = 0;
    bool disabledWhileDrawing_ = false;
    controls::ComboBox* cboWareHouse_ = nullptr;
    controls::TabStrip* tabOption_ = nullptr;
    controls::TextBox* txtTime_ = nullptr;
    controls::CheckBox* chkStacked_ = nullptr;
    controls::CheckBox* chkLegend_ = nullptr;
    controls::Frame* fraUtilisation_ = nullptr;
    controls::Frame* fraProjected_ = nullptr;
    controls::Frame* fraWhseLayout_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::MSChart* msChart_ = nullptr;
    controls::FlexGrid* grdProjected_ = nullptr;
    controls::TextBox* txtPalletLocation_ = nullptr;
    controls::TextBox* txtVolume_ = nullptr;
    controls::TextBox* txtMTon_ = nullptr;
    controls::FlexGrid* grdLocationPart_ = nullptr;
    controls::FlexGrid* grdWhseLayout_ = nullptr;
    controls::TabStrip* tabVolWgt_ = nullptr;
    controls::Label* lblColor_[6] = {};
    QTimer* Timer1_ = nullptr;
};

void registerKPIWhseUsageScreen();

} // namespace kpi
