#pragma once
// Truck loading: the delivery orders of a warehouse and client waiting for despatch are
// put onto a load reference (one trip of one truck) by button, double-click or scanning;
// the truck's data is typed beside them, and the load's documents are printed: manifest,
// carrier order, one invoice per delivery order and the load summary, which completes the
// load. The server keeps the load and every order's status.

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
class UpDown;
} // namespace controls

class frmTruckLoading : public framework::Screen {
    Q_OBJECT
public:
    frmTruckLoading();
    ~frmTruckLoading() override;

    QString toolBarLetters() const override;
    void cmdClear() override;
    void cmdGet() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    // Selection of orders.
    void Load_Pending_Orders();
    void Load_Loading_Orders();
    void Load_Open_Load_Refs();
    void cboClient_LostFocus();
    void cboWarehouse_LostFocus();
    void grdUnSelected_Click();
    void grdSelected_Click();
    void cmdSelect_Click();
    void cmdUnSelect_Click();
    bool Select_Load_Order(const QString& client, const QString& customer, const QString& order);
    bool Unselect_Load_Order(const QString& client, const QString& customer, const QString& order);
    void txtScan_KeyPress(int& KeyAscii);

    // Truck data and summary.
    void Show_Truck_Limits(const QString& vehicle);
    void Show_Load_Summary();
    void Clear_Load_Summary();
    void Save_Load_Truck_Data(const QString& mode);
    void Update_Order_Despatch_Data(const QString& client, const QString& salesOrder);
    void Generate_Load_Transport_Order(const QString& client);

    // Documents.
    void Print_Load_Documents(bool preview);
    void Print_Load_Manifest(bool preview, long copies);
    void Print_Carrier_Order(bool preview, long copies);
    void Print_Load_Summary(bool preview, long copies);

    // The pop-ups of the chosen order and the load reference.
    void cmdJobCost_Click();
    void cmdConnote_Click();
    void cmdPallet_Click();

    QString chosenSalesOrder() const { return m_sSalesOrder; }
    // The load reference the screen works on (`LoadReference`): its number is the only key
    // the screen sends; the trip's orders live on the server.
    QString LoadReference() const;

protected:
    void loadScreen() override;

private:
    void declareControls_();
    void connectEvents();
    void chooseRow(controls::FlexGrid* grid, long& previous);
    bool numberNewLoadRef();
    void printLoadReport(const char* code, bool preview, long copies);
    void Generate_Load_Invoices(bool preview, long copies);
    void Print_Load_Invoice(const QString& client, const QString& invoice, bool preview, long copies);
    bool hasLoadingRows(const char* refusal);
    // True when a grid row was clicked; otherwise says "Please select one of the order.".
    bool orderChosen() const;
    QString userId() const;

public:
    controls::ComboBox* cboWarehouse = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::ComboBox* cboDespatchGrid = nullptr;
    controls::ComboBox* cboRouteID = nullptr;
    controls::ComboBox* cboLoadRef = nullptr;
    controls::TextBox* txtDespatchDate = nullptr;
    controls::ComboBox* cboDeliveryDate = nullptr;
    controls::ComboBox* cboVehicle = nullptr;
    controls::ComboBox* cboDriver = nullptr;
    controls::ComboBox* cboCarrier = nullptr;
    controls::ComboBox* cboContainer = nullptr;
    controls::ComboBox* cboShipMode = nullptr;
    controls::TextBox* txtVessel = nullptr;
    controls::TextBox* txtVoyage = nullptr;
    controls::TextBox* txtAWB = nullptr;
    controls::TextBox* txtHAWB = nullptr;
    controls::TextBox* txtBL = nullptr;
    controls::TextBox* txtTruckLoadWeight = nullptr;
    controls::TextBox* txtTruckLoadVolume = nullptr;
    controls::FlexGrid* grdUnSelected = nullptr;
    controls::FlexGrid* grdSelected = nullptr;
    controls::TabStrip* tabScan = nullptr;
    controls::TextBox* txtScan = nullptr;
    controls::TextBox* txtNumDO = nullptr;
    controls::Label* lblItemCount = nullptr;
    controls::Label* lblItemQty = nullptr;
    controls::Label* lblVolume = nullptr;
    controls::Label* lblWeight = nullptr;
    controls::TextBox* txtCopy[4] = {};
    controls::UpDown* udnCopy[4] = {};
    controls::CommandButton* cmdPallet = nullptr;
    controls::CommandButton* cmdJobCost = nullptr;
    controls::CommandButton* cmdConnote = nullptr;

private:
    QString m_sLetters = QStringLiteral("G");
    bool m_bClientTyped = false;
    long m_nPendingRow = 0;
    long m_nLoadingRow = 0;
    QString m_sClient, m_sOrder, m_sCustomer, m_sSalesOrder;
};
