#pragma once
// Pallet dimensions: the height, depth, width, weight, packing type and pack count of
// each delivery pallet of one sales order. The despatch screen, the warehouse task screen
// and the truck loading screen open it for their order (client and sales order, and
// where they have them customer and delivery order); every Update goes to the server at
// once and the list is read anew, so the opener reads nothing back.

#include "framework/Screen.h"

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

class frmDespatchPallet : public framework::Dialog {
    Q_OBJECT
public:
    frmDespatchPallet();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void Load_Despatch_Pallets();
    void Grid_Click();
    void cmdUpdate_Click();
    void cmdExit_Click();

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtSalesOrder = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::TextBox* txtDeliveryOrder = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::TextBox* txtPallet = nullptr;
    controls::TextBox* txtHeight = nullptr;
    controls::TextBox* txtDepth = nullptr;
    controls::TextBox* TxtWidth = nullptr;
    controls::TextBox* txtWeight = nullptr;
    controls::ComboBox* cboPackingUnit = nullptr;
    controls::TextBox* txtPackCount = nullptr;
    controls::CommandButton* cmdUpdate = nullptr;
    controls::CommandButton* cmdExit = nullptr;

private:
    long m_lLastRow = 0;
};
