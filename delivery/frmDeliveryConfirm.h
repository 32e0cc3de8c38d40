#pragma once
// The confirmation screen: proof of delivery of delivery orders ("mnuDlvyConfirmation",
// Tag "g_fDOConfirm") or of transport orders ("mnuTransportConfirm", Tag "g_fTOConfirm").
// The user lists a client's orders in a status, opens one (from the list, a look-up or by
// its number), enters when it was delivered, the invoice and who acknowledged it, and
// saves. A client confirming in batches ("DO_BATCH_CONFIRM") marks several delivery orders
// in the list and confirms them with one set of values. The open order's value-added
// services, job billing, proof-of-delivery files and notes are reached from here too.

#include "framework/Screen.h"

#include <QString>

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

namespace delivery {

class frmDeliveryConfirm : public framework::Screen {
    Q_OBJECT
public:
    frmDeliveryConfirm();

    QString toolBarLetters() const override;

    void cmdGet() override;
    void cmdSave() override;
    void cmdClear() override;
    void cmdDelete() override {}
    void cmdHelp() override;
    void cmdPostIt() override;

    // "DO" or "TO" once the screen was first activated.
    QString mode() const { return mode_; }
    bool batch() const { return batch_; }

    void LoadOrderList();
    void LoadOrderHeader(const QString& key);
    void grdOrder_Click();
    void tabOption_Click();
    void cmdVAService_Click();
    void cmdDebitNote_Click();
    void cmdFileAttachment_Click();
    // The client box after a look-up: the batch and value-added flags read again.
    void readClientFlags();

protected:
    void loadScreen() override;
    void Form_Activate() override;

private:
    void declareLayout();
    void connectEvents();
    void SetupConfirmMode();
    void ClearOrderFields();
    void ConfirmDelivery();
    void ClearConfirmedStatus();
    bool ConfirmDeliveryOrder(const QString& deliveryOrder, const QString& salesOrder);
    void UpdatePalletExchange(const QString& deliveryOrder);
    void ConfirmTransportOrder();
    void LoadSalesOrderDetail();
    void LoadDeliveryDetail();
    void LoadTransportDetail();
    void LoadPageLayout(const QString& page);
    QString client() const;
    QString timeText() const;

    QString mode_;
    bool batch_ = false;
    bool valueAdded_ = false;
    bool saveOn_ = false;
    bool clientTyped_ = false;
    bool clientLookedUp_ = false;
    bool firstActivation_ = true;
    long selectedRow_ = 0;
    // The delivery order a batch's pallet issue names: the first one confirmed.
    QString batchPalletOrder_;

    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboStatus = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::Frame* fraSalesOrder = nullptr;
    controls::Frame* fraOrder = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::FlexGrid* grdOrder = nullptr;
    controls::FlexGrid* grdSales = nullptr;
    controls::ComboBox* cboDO = nullptr;
    controls::ComboBox* cboSalesOrder = nullptr;
    controls::Label* lblOrder = nullptr;
    controls::Label* lblDespatchDate = nullptr;
    controls::Label* lblDeliveryDate = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::TextBox* txtCarrier = nullptr;
    controls::ComboBox* cboShipper = nullptr;
    controls::ComboBox* cboBillingParty = nullptr;
    controls::ComboBox* cboPickup = nullptr;
    controls::TextBox* txtShipperName = nullptr;
    controls::TextBox* txtBillingName = nullptr;
    controls::TextBox* txtPickupName = nullptr;
    controls::TextBox* txtDespatchDate = nullptr;
    controls::TextBox* txtDeliveryDate = nullptr;
    controls::TextBox* txtDeliveredDate = nullptr;
    controls::ComboBox* cboDeliveredTime = nullptr;
    controls::TextBox* txtInvoice = nullptr;
    controls::TextBox* txtInvoiceDate = nullptr;
    controls::TextBox* txtRecipient = nullptr;
    controls::TextBox* txtRecipientID = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::CheckBox* chkServiceNonBillable = nullptr;
    controls::TextBox* txtPalletQty = nullptr;
    controls::ComboBox* cboPalletType = nullptr;
    controls::CommandButton* cmdVAService = nullptr;
    controls::CommandButton* cmdDebitNote = nullptr;
};

void registerDeliveryConfirmScreen();

} // namespace delivery
