#pragma once
// Warehouse operations costing ("mnuWhseCosts"): per warehouse, the yearly cost lines of a
// year (page WAREHOUSE) and the operation cost lines of a zone (page COSTING), kept on the
// server; and on the costing page the storage and handling calculator, which turns the
// zone's lines and the warehouse facts every load brings into unit costs for a period and
// a cost per full-time equivalent, from which the server prices each handling service.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace billing {

class frmWhseCosts : public framework::Screen {
    Q_OBJECT
public:
    frmWhseCosts();

    QString toolBarLetters() const override { return QStringLiteral("CDGS"); }
    void Form_Activate() override;
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // The key of the selected page: "WAREHOUSE" or "COSTING".
    QString pageKey() const;
    void tabPage_Click();
    void tabCosting_Click();
    void Load_Cost_Lines(controls::FlexGrid* grid);
    void Copy_Year_Costs();
    void Print_Costing(bool preview);
    void Grid_Click();
    void grdCosts_Click();
    void cboYearZone_DropDown();
    void cboYearZone_Change();
    void cboWarehouse_DropDown();
    void cmdUndoSimulation_Click();
    // The storage and handling calculation over grdCosts and the input boxes.
    void Calculate();
    void Load_Handling_Costs();

    controls::ComboBox* cboWarehouse = nullptr;
    controls::TextBox* txtWarehouse = nullptr;
    controls::Label* lblYear = nullptr;
    controls::ComboBox* cboYearZone = nullptr;
    controls::TextBox* txtTotal = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::Frame* fraWarehouse = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::TextBox* txtWhseCostCode = nullptr;
    controls::TextBox* txtWhseCostName = nullptr;
    controls::ComboBox* cboWhseCostGroup0 = nullptr;
    controls::TextBox* txtAmount = nullptr;
    controls::TextBox* txtSimulation = nullptr;
    controls::CommandButton* cmdUndoSimulation = nullptr;
    controls::Frame* fraCalculator = nullptr;
    controls::TextBox* txtWhseArea = nullptr;
    controls::TextBox* txtUsagePercent = nullptr;
    controls::TextBox* txtPalletNum = nullptr;
    controls::TextBox* txtHeight = nullptr;
    controls::TextBox* txtDepth = nullptr;
    controls::TextBox* txtWidth = nullptr;
    controls::TextBox* txtWorkDay = nullptr;
    controls::TextBox* txtStorageTotal = nullptr;
    controls::TextBox* txtHandlingTotal = nullptr;
    controls::CommandButton* cmdStotageCalculate = nullptr;
    controls::Frame* fraStorage = nullptr;
    controls::TabStrip* tabPeriod = nullptr;
    controls::TextBox* txtStorageSqM = nullptr;
    controls::TextBox* txtStorageSqFt = nullptr;
    controls::TextBox* txtStoragePallet = nullptr;
    controls::TextBox* txtStorageCbM = nullptr;
    controls::TabStrip* tabCosting = nullptr;
    controls::Frame* fraOperation = nullptr;
    controls::FlexGrid* grdCosts = nullptr;
    controls::TextBox* txtCostDescription = nullptr;
    controls::ComboBox* cboWhseCostGroup1 = nullptr;
    controls::TextBox* txtOpsAmount = nullptr;
    controls::Frame* fraHandling = nullptr;
    controls::TextBox* txtOperatorNum = nullptr;
    controls::TextBox* txtCostFTE = nullptr;
    controls::TextBox* txtCostFTEhr = nullptr;
    controls::FlexGrid* grdHandling = nullptr;

protected:
    void loadScreen() override;

private:
    void declareLayout();
    void connectEvents();
    void Set_Grid_Titles();
    void reloadShownGrid();

    long m_nGridRow = 0;
    long m_nCostsRow = 0;
    // True while the screen itself empties the year box, whose change would reload.
    bool m_bQuietYear = false;
};

void registerWhseCostsScreen();

} // namespace billing
