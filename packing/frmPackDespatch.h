#pragma once
// Despatch packing: the picked lines of one sales order or delivery order of a customer
// are packed line by line into cartons on pallets under a shipment packing reference.
// There is no header save: the header travels with every packed line, and the first
// line under a blank reference makes the server number and create the packing.

#include "framework/Screen.h"
#include "packing/ShipmentPacking.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

class frmPackDespatch : public framework::Screen {
    Q_OBJECT
public:
    frmPackDespatch();
    ~frmPackDespatch() override;

    QString toolBarLetters() const override { return QStringLiteral("CPVS"); }
    void cmdClear() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void Form_Unload(bool& Cancel) override;

    // The frame and the Header tab.
    void tabPage_Click();
    void tabOrderType_Click();
    void Load_Despatch_Orders();
    void Grid_Click();
    void Load_Packing_Reference();
    void cmdClose_Click();
    void Print_Despatch_Packing_List(bool preview);
    // "SO" or "DO": the kind of every order look-up and the packing's source document.
    QString orderKind() const;
    // The order-list call of the selected kind for the customer shown.
    QString orderListCall() const;

    // The Details tab.
    void Set_Despatch_Grid_Titles();
    void Load_Despatch_Order_Lines();
    void Load_Despatch_Carton_Lines();
    void Load_Despatch_Package(const QString& kind, const QString& identifier);
    packing::PackageBoxes packageBoxes() const;
    // Sends the chosen line; false when the server refused or did not answer.
    bool Save_Despatch_Packing_Line();
    void grdOrderItem_Click();
    void cmdNewPallet_Click();
    void cboPallet_LostFocus();
    void cboCarton_Click();
    void cboCarton_LostFocus();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void grdCarton_Click();

protected:
    void loadScreen() override;

private:
    void declareTop();
    void declareHeader();
    void declareDetail();
    void connectEvents();
    // Add's checks: a quantity, a chosen order line, a pallet and a carton. False (with
    // the message, where there is one) when the line cannot be sent.
    bool lineReady();
    QString userId() const;

public:
    controls::Frame* fraTop = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboPacking = nullptr;
    controls::DTPicker* dtpDate = nullptr;
    controls::Label* lblStatus = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::ComboBox* cboOrderNo = nullptr;
    controls::TabStrip* tabOrderType = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::CommandButton* cmdClose = nullptr;

    controls::ComboBox* cboWarehouse = nullptr;
    controls::TextBox* txtDespatchDate = nullptr;
    controls::ComboBox* cboShipMode = nullptr;
    controls::TextBox* txtVessel = nullptr;
    controls::TextBox* txtVoyage = nullptr;
    controls::TextBox* txtAWB = nullptr;
    controls::TextBox* txtHAWB = nullptr;
    controls::TextBox* txtBL = nullptr;
    controls::ComboBox* cboVehicle = nullptr;
    controls::ComboBox* cboContainer = nullptr;
    controls::ComboBox* cboRoute = nullptr;
    controls::ComboBox* cboCarrier = nullptr;
    controls::ComboBox* cboDriver = nullptr;
    controls::TextBox* txtCustomPermit = nullptr;
    controls::ComboBox* cboCustomType = nullptr;
    controls::ComboBox* cboDeliveryDate = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::FlexGrid* Grid = nullptr;

    controls::ComboBox* cboPallet = nullptr;
    controls::CommandButton* cmdNewPallet = nullptr;
    controls::TextBox* txtPltHeight = nullptr;
    controls::TextBox* txtPltWidth = nullptr;
    controls::TextBox* txtPltDepth = nullptr;
    controls::TextBox* txtPltWeight = nullptr;
    controls::ComboBox* cboCarton = nullptr;
    controls::TextBox* txtBoxHeight = nullptr;
    controls::TextBox* txtBoxWidth = nullptr;
    controls::TextBox* txtBoxDepth = nullptr;
    controls::TextBox* txtBoxWeight = nullptr;
    controls::TextBox* txtNumPack = nullptr;
    controls::ComboBox* cboShipPack = nullptr;
    controls::TextBox* txtItem = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::TextBox* txtUOM = nullptr;
    controls::CommandButton* cmdAdd = nullptr;
    controls::CommandButton* cmdRemove = nullptr;
    controls::FlexGrid* grdOrderItem = nullptr;
    controls::FlexGrid* grdCarton = nullptr;

private:
    bool m_bClientTyped = false;
    bool m_bLookupOpen = false;
    long m_lGridRow = 0;
    long m_lOrderItemRow = 0;
    long m_lCartonRow = 0;
};
