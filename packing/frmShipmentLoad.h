#pragma once
// Shipment loading: the user picks a client's shipment (a shipment packing reference),
// keeps its transport header, assigns the client's picked orders to it (Header tab),
// loads the orders' picked pallets into containers (Details tab), prints the container
// list, generates and prints the delivery order of one order and closes the shipment.
// Every change goes to the server at once; the screen keeps no copy of the shipment.

#include "framework/Screen.h"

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

class frmShipmentLoad : public framework::Screen {
    Q_OBJECT
public:
    frmShipmentLoad();
    ~frmShipmentLoad() override;

    QString toolBarLetters() const override { return QStringLiteral("CGPSV"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override {}
    void cmdPrint() override { Print_Container_List(false); }
    void cmdPreview() override { Print_Container_List(true); }
    void cmdHelp() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    // The Header tab.
    void Load_Shipment_Loading();
    void Clear_Shipment_Loading();
    void Load_Shipment_Orders();
    void Print_Container_List(bool preview);
    void tabPage_Click();
    void cboClient_LostFocus();
    void grdSO_Click();
    void grdSO_DblClick();
    void cmdClose_Click();

    // The Details tab: containers and pallets.
    void Load_Shipment_Containers();
    void Load_Picked_Pallets(controls::FlexGrid* grid, const QString& container);
    void Update_Pallet_Container(controls::FlexGrid* grid, const QString& container);
    void grdPallet_DblClick();
    void cmdAdd_Click();
    void grdContainer_Click();
    void cmdRemove_Click();
    void cboContainer_Click();
    void cboContainer_LostFocus();

    // The delivery order of the chosen order.
    void cmdDelivery_Click();

    QString currentTab() const { return m_sTab; }
    int selectedOrderRow() const { return m_nOrderRow; }

protected:
    void loadScreen() override;

private:
    void declareTop();
    void declareHeader();
    void declareDetail();
    void connectEvents();
    void applyTabToolBar();
    // Loads the current pallet of grdPallet into the chosen container; false when there
    // was no pallet or no container to load into.
    bool loadPallet();
    // Takes the current pallet of grdContainer out of its container.
    void takeOutPallet();
    void reloadPalletGrids();
    void Set_Loading_Grid_Titles();
    bool saveHeader();
    QString userId() const;

public:
    controls::Frame* fraClient = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::CommandButton* cmdClose = nullptr;
    controls::CommandButton* cmdDelivery = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::ComboBox* cboShipmentNo = nullptr;
    controls::DTPicker* dtpDate = nullptr;
    controls::Label* lblStatus = nullptr;
    controls::ComboBox* cboCarrier = nullptr;
    controls::ComboBox* cboVehicle = nullptr;
    controls::ComboBox* cboRoute = nullptr;
    controls::ComboBox* cboDriver = nullptr;
    controls::ComboBox* cboShipMode = nullptr;
    controls::TextBox* txtAWB = nullptr;
    controls::TextBox* txtHAWB = nullptr;
    controls::TextBox* txtBL = nullptr;
    controls::TextBox* txtVessel = nullptr;
    controls::TextBox* txtVoyage = nullptr;
    controls::DTPicker* dtpDespatchDate = nullptr;
    controls::DTPicker* dtpETD = nullptr;
    controls::DTPicker* dtpETA = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::FlexGrid* grdSO = nullptr;
    controls::ComboBox* cboContainer = nullptr;
    controls::CommandButton* cmdAdd = nullptr;
    controls::CommandButton* cmdRemove = nullptr;
    controls::FlexGrid* grdPallet = nullptr;
    controls::FlexGrid* grdContainer = nullptr;
    controls::Label* lblVolume = nullptr;
    controls::Label* lblWeight = nullptr;

private:
    QString m_sTab = QStringLiteral("HEADER");
    int m_nOrderRow = 0;
    bool m_bClientTyped = false;
    bool m_bLoadingOrders = false;
    // The client the order list was last loaded for: leaving the client box empties the
    // shipment number only when the client changed.
    QString m_sShownClient;
};
