#pragma once
// The stock picker ("Query - Stock Attributes"): a modal dialog that shows one item's
// stock figures and its stock list and lets the user choose one line, one size-and-colour
// cell, or, for a sales order, several lines that it adds to the order itself. Screens
// open it only through Query_Stock_Popup (framework/DialogDrivers.h), which fills its
// controls by name, shows it and reads the answer from the Tag of `Grid` and the grid's
// current row.
//
// The mode (the Tag of txtQOH): "PALLET" the item's stock by pallet, "LOCATION" by
// location, "SIZE-COLOR" a matrix of sizes (columns) by grade, colour, class and unit
// (rows), anything else the stock by attributes.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace controls

namespace lookups {
class RowPick;
} // namespace lookups

namespace queries {

class frmQueryStock : public framework::Dialog {
    Q_OBJECT
public:
    frmQueryStock();

    QString mode() const { return mode_; }

    // The call texts of the lists and of one sales-order line (grid row `row`).
    QString listText() const;
    QString matrixText() const;
    QString salesLineText(int row) const;

    void Form_Activate() override;
    void Grid_Click();
    void chkMultiSelect_Click();
    void cmdSelect_Click();
    void cmdAbort_Click();

protected:
    void loadScreen() override;
    void showEvent(QShowEvent* event) override;

private:
    void declareControls();
    QString openerMode() const;
    bool multiSelect() const;
    void Load_Stock_Grid();
    void fillStockGrid();
    void Set_Stock_Grid_Layout();
    void Load_Size_Color_Matrix();
    void Generate_SO_Lines();

    QString mode_;
    lookups::RowPick* pick_ = nullptr;
    bool activated_ = false;

    controls::TextBox* txtClient_ = nullptr;
    controls::TextBox* txtItem_ = nullptr;
    controls::Label* lblWarehouse_ = nullptr;
    controls::TextBox* txtWarehouse_ = nullptr;
    controls::TextBox* txtLotNo_ = nullptr;
    controls::TextBox* txtCustomLot_ = nullptr;
    controls::Frame* fraSalesOrder_ = nullptr;
    controls::TextBox* txtCustomer_ = nullptr;
    controls::TextBox* txtSalesOrder_ = nullptr;
    controls::CheckBox* chkMultiSelect_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::CommandButton* cmdSelect_ = nullptr;
    controls::TextBox* txtQOH_ = nullptr;
};

void registerQueryStock();

} // namespace queries
