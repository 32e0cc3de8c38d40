#pragma once
// The customer screen: a client's ship-to customers with their address, billing data and
// warehouse settings, their delivery addresses and delivery instructions. One screen,
// one instance ("mnuCustomers"), six fixed tabs; Clear, Save and Delete act by the key
// of the tab shown.
//
// frmCustomer.cpp holds the frame (tabs, client choice, customer list, the tool-bar
// commands), frmCustomer_Record.cpp the customer record, frmCustomer_Delivery.cpp the
// delivery addresses, the instructions and the reports.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace parties {

class frmCustomer : public framework::Screen {
    Q_OBJECT
public:
    frmCustomer();

    QString toolBarLetters() const override { return QStringLiteral("CDGVS"); }

    void Form_Activate() override;

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // The key of the tab shown ("DETAIL", "BILLING" ...).
    QString currentTabKey() const { return tabKey_; }
    // The prefix chosen last in the prefix grid (empty until one is chosen).
    QString lastPrefix() const { return lastPrefix_; }
    bool clientBackorderDefault() const { return clientBackorder_; }

    // The tab keys, in the order of the tabs.
    static const QStringList& tabKeys();

protected:
    void loadScreen() override;

private:
    // ---- the frame --------------------------------------------------------------------
    void declareFrame();
    void tabOption_Click();
    void showTabFrames();
    void selectFirstTab();
    void cboClient_DropDown();
    void cboClient_Click();
    void clientChosen();
    void Load_Customer_List(const QString& prefix);
    void Set_Customer_Grid_Layouts();
    bool Get_Client_Backorder_Flag(const QString& client);
    void Open_Customer_Parameters();
    void grdCustomer_Click();
    QString client() const;
    QString customer() const;

    // ---- the customer record ----------------------------------------------------------
    void declareRecord();
    void connectRecord();
    bool Load_Customer();
    void Save_Customer_Master();
    void Delete_Customer();
    void Clear_Customer_Fields();
    void Clear_Billing_Fields();
    void cboCustName_DropDown();
    void numericOnLeave(controls::TextBox* box, const QString& message);

    // ---- delivery addresses, instructions and reports ---------------------------------
    void declareDelivery();
    void connectDelivery();
    void Load_Customer_Deliveries();
    void Load_Customer_Delivery();
    void Save_Customer_Delivery();
    void Copy_Customer_Address_To_Delivery();
    void Delete_Customer_Delivery();
    void Clear_Delivery_Fields();
    void Load_Delivery_Instructions();
    bool Save_Delivery_Instruction();
    void Delete_Delivery_Instruction();
    void Clear_Instruction_Fields();
    void grdDelivery_Click();
    void grdInstruction_Click();
    void grdPrefix_Click();
    void txtDlvr_PostCode_LostFocus();
    void cboMapFilename_DropDown();
    void cmdMapView_Click();

    // ---- state ------------------------------------------------------------------------
    QString tabKey_;
    bool clientTyped_ = false;
    bool clientBackorder_ = false;
    QString lastPrefix_;
    long customerRow_ = 0;
    long prefixRow_ = 0;
    long deliveryRow_ = 0;
    long instructionRow_ = 0;
    int clientChoices_ = 0;       // client choices run so far (the look-up may run one)
    QString postCodeOnEntry_;     // the delivery post code when the user entered the box

    // ---- controls ---------------------------------------------------------------------
    controls::Frame* fraClient_ = nullptr;
    controls::ComboBox* cboClient_ = nullptr;
    controls::TabStrip* tabOption_ = nullptr;
    controls::Frame* fraCustomer_ = nullptr;
    controls::Frame* fraDetail_ = nullptr;
    controls::Frame* fraBilling_ = nullptr;
    controls::Frame* fraConfig_ = nullptr;
    controls::Frame* fraInstruction_ = nullptr;
    controls::Frame* fraDelivery_ = nullptr;
    controls::FlexGrid* grdPrefix_ = nullptr;
    controls::FlexGrid* grdCustomer_ = nullptr;

    // header
    controls::TextBox* txtCustomer_ = nullptr;
    controls::ComboBox* cboCustName_ = nullptr;
    controls::TextBox* txtShortName_ = nullptr;
    controls::TextBox* txtEAN_ = nullptr;
    controls::TextBox* txtEANCountry_ = nullptr;
    controls::ComboBox* cboStatus_ = nullptr;
    // Customer Info
    controls::TextBox* txtStreet_ = nullptr;
    controls::TextBox* txtBuilding_ = nullptr;
    controls::TextBox* txtStreet3_ = nullptr;
    controls::TextBox* txtCity_ = nullptr;
    controls::ComboBox* cboState_ = nullptr;
    controls::ComboBox* cboCountry_ = nullptr;
    controls::TextBox* txtPostCode_ = nullptr;
    controls::TextBox* txtContact_ = nullptr;
    controls::TextBox* txtPhone_ = nullptr;
    controls::TextBox* txtFax_ = nullptr;
    controls::TextBox* txtEmail_ = nullptr;
    // Billing Address
    controls::TextBox* txtBill_To_ = nullptr;
    controls::TextBox* txtBill_Street_ = nullptr;
    controls::TextBox* txtBill_Building_ = nullptr;
    controls::TextBox* txtBillStreet3_ = nullptr;
    controls::TextBox* txtBill_Town_ = nullptr;
    controls::ComboBox* cboBillState_ = nullptr;
    controls::ComboBox* cboBillCountry_ = nullptr;
    controls::TextBox* txtBill_PostCode_ = nullptr;
    controls::ComboBox* cboPaymentTerm_ = nullptr;
    controls::ComboBox* cboCurrency_ = nullptr;
    controls::ComboBox* cboPriceType_ = nullptr;
    // Configuration
    controls::ComboBox* cboPickBy_ = nullptr;
    controls::TextBox* txtDeliveryWindow_ = nullptr;
    controls::TextBox* txtPickWindow_ = nullptr;
    controls::ComboBox* cboSeqGroup_ = nullptr;
    controls::TextBox* txtPalletLength_ = nullptr;
    controls::TextBox* txtPalletAlpha_ = nullptr;
    controls::TextBox* txtPalletSeq_ = nullptr;
    controls::ComboBox* cboDespatch_ = nullptr;
    controls::ComboBox* cboCustomerGroup_ = nullptr;
    controls::ComboBox* cboStockOwner_ = nullptr;
    controls::ComboBox* cboProductGroup_ = nullptr;
    controls::CheckBox* chkBackOrder_ = nullptr;
    controls::CheckBox* chkFullPickFlag_ = nullptr;
    // Customer Instructions
    controls::FlexGrid* grdInstruction_ = nullptr;
    controls::TextBox* txtReference_ = nullptr;
    controls::DTPicker* txtRefDate_ = nullptr;
    controls::ComboBox* cboTaskType_ = nullptr;
    controls::TextBox* txtSpecialInstruction_ = nullptr;
    controls::Label* lblInstructionNote_ = nullptr;
    // Delivery Address
    controls::FlexGrid* grdDelivery_ = nullptr;
    controls::TextBox* txtDlvr_Code_ = nullptr;
    controls::TextBox* txtDlvr_To_ = nullptr;
    controls::TextBox* txtDlvr_Street_ = nullptr;
    controls::TextBox* txtDlvr_Building_ = nullptr;
    controls::TextBox* txtDlvrStreet3_ = nullptr;
    controls::TextBox* txtDlvr_Town_ = nullptr;
    controls::ComboBox* cboDlvr_State_ = nullptr;
    controls::ComboBox* cboDlvr_Country_ = nullptr;
    controls::TextBox* txtDlvr_PostCode_ = nullptr;
    controls::TextBox* txtDlvr_Phone_ = nullptr;
    controls::TextBox* txtDlvr_Fax_ = nullptr;
    controls::TextBox* txtDlvr_Contact_ = nullptr;
    controls::TextBox* txtDlvr_Email_ = nullptr;
    controls::TextBox* txtDlvr_Email2_ = nullptr;
    controls::TextBox* txtInstruction_ = nullptr;
    controls::ComboBox* cboMapFilename_ = nullptr;
    controls::CommandButton* cmdMapView_ = nullptr;
    controls::ComboBox* cboRoute_ = nullptr;
    controls::TextBox* txtDrop_ = nullptr;
};

// Registers the screen under its form name.
void registerCustomerScreen();

} // namespace parties
