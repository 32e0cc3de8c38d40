#pragma once
// The client profile screen ("mnuClients", one instance): the clients listed by prefix
// with the access flag of the user's group, the client record (address, billing,
// configuration), the client's stock owners, its billing schedule and logo, and the
// order-amendment masks edited through frmOrderStatus. Save and Delete act on the stock
// owner while the Stock Owners page is shown, on the client otherwise.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Image;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace parties {

class frmClient : public framework::Screen {
    Q_OBJECT
public:
    frmClient();

    QString toolBarLetters() const override { return QStringLiteral("CGSD"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    // Opens frmOrderStatus with `mask`; a mask answered by OK replaces the control's
    // value (a combo box gets it as its only item) and `mask`. Cancel changes nothing.
    void HelpGenControlString(QWidget* control, QString& mask);

    QString currentPrefix() const { return prefix_; }
    QString currentPage() const { return pageKey_; }

    void Form_Activate() override;
    void Form_Resize() override;

protected:
    void loadScreen() override;

private:
    void declareHeader();
    void declareAddress();
    void declareBilling();
    void declareConfig();
    void declareStockOwner();
    void connectEvents();

    // the list and the pages (frmClient.cpp)
    void Load_Client_List(const QString& prefix);
    void grdPrefix_Click();
    void Grid_Click();
    void Show_Selected_Client();
    void tabPage_Click();
    void selectFirstPage();
    void Default_Billing_Address();
    void Delete_Client();
    void cboClientName_DropDown();
    void showAccess(const QString& status);
    // Below level 40 nothing of a client the user's group may not change is sent.
    bool refusedChange();

    // the record (frmClient_Record.cpp)
    bool Load_Client();
    void Save_Client();
    void numericOnLeave(controls::TextBox* box, const QString& message, bool refocus);

    // stock owners, billing, logo, control parameters (frmClient_Record.cpp)
    void Load_Stock_Owner_Grid();
    void Save_Stock_Owner();
    void Delete_Stock_Owner();
    void Clear_Stock_Owner_Fields();
    void grdStockOwner_Click();
    void cmdCustomer_Click();
    void Show_Client_Control_Parameters();
    void Load_Billing_Info_Grid();
    void Save_Company_Client_Link(const QString& client, const QString& company);
    // The billing months as twelve letters Y or N, and back onto the check boxes.
    QString billingMonths() const;
    void showBillingMonths(const QString& months);
    void Save_Billing_Months(const QString& client);
    void Fill_Period_Options();
    void cboPeriodOption_Click();
    void chkAutoBillable_Click();
    void cboNextBillable_DropDown();
    bool Choose_Logo_File(controls::ComboBox* control);
    void cboLogo_DropDown();
    void cmdSaveLogo_Click();
    QString logoPath() const;

    QString clientCode() const;
    controls::TextBox* textBox(const char* name);
    controls::ComboBox* comboBox(const char* name);

    QString prefix_;
    QString pageKey_;
    QString reportFolder_;
    bool firstActivation_ = true;
    long gridRow_ = 0;
    long prefixRow_ = 0;
    long ownerRow_ = 0;

    controls::FlexGrid* grdPrefix_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraAddress_ = nullptr;
    controls::Frame* fraBilling_ = nullptr;
    controls::Frame* fraConfig_ = nullptr;
    controls::Frame* fraStockOwner_ = nullptr;
    controls::Frame* fraBillSchedule_ = nullptr;
    controls::Frame* fraLogo_ = nullptr;
    controls::Frame* fraAutoBillable_ = nullptr;
    controls::Label* lblNote_ = nullptr;
    controls::Image* imgLogo_ = nullptr;

    controls::TextBox* txtClientCode_ = nullptr;
    controls::ComboBox* cboClientName_ = nullptr;
    controls::ComboBox* cboStatus_ = nullptr;
    controls::TextBox* txtCountryCode_ = nullptr;
    controls::TextBox* txtEAN_ = nullptr;

    controls::TextBox* txtStreet_ = nullptr;
    controls::TextBox* txtBuilding_ = nullptr;
    controls::TextBox* txtStreet3_ = nullptr;
    controls::TextBox* txtCity_ = nullptr;
    controls::ComboBox* cboState_ = nullptr;
    controls::ComboBox* cboCountry_ = nullptr;
    controls::TextBox* txtPostCode_ = nullptr;
    controls::TextBox* txtPhone_ = nullptr;
    controls::TextBox* txtFax_ = nullptr;
    controls::TextBox* txtEmail_ = nullptr;
    controls::TextBox* txtContact_ = nullptr;
    controls::ComboBox* cboLogo_ = nullptr;

    controls::TextBox* txtBill_To_ = nullptr;
    controls::TextBox* txtBillStreet_ = nullptr;
    controls::TextBox* txtBillBuilding_ = nullptr;
    controls::TextBox* txtBillStreet3_ = nullptr;
    controls::TextBox* txtBillTown_ = nullptr;
    controls::ComboBox* cboBillState_ = nullptr;
    controls::ComboBox* cboBillCountry_ = nullptr;
    controls::TextBox* txtBillPostCode_ = nullptr;
    controls::ComboBox* cboPaymentTerm_ = nullptr;
    controls::ComboBox* cboCurrency_ = nullptr;
    controls::ComboBox* cboBankCode_ = nullptr;
    controls::TextBox* txtAcctNo_ = nullptr;
    controls::ComboBox* cboCompany_ = nullptr;
    controls::ComboBox* cboCreditStatus_ = nullptr;
    controls::CheckBox* chkAutoBillable_ = nullptr;
    QList<controls::CheckBox*> chkMonth_;  // chkMonth(1) ... chkMonth(12), January first
    controls::ComboBox* cboPeriodOption_ = nullptr;
    controls::ComboBox* cboDayBillable_ = nullptr;
    controls::ComboBox* cboNextBillable_ = nullptr;
    controls::TextBox* txtLastBillableRef_ = nullptr;
    controls::TextBox* txtLastBillableDate_ = nullptr;

    controls::ComboBox* cboPickMethod_ = nullptr;
    controls::ComboBox* cboPutawayMethod_ = nullptr;
    controls::ComboBox* cboPickSeqMethod_ = nullptr;
    controls::ComboBox* cboPickBy_ = nullptr;
    controls::ComboBox* cboSeqGroup_ = nullptr;
    controls::TextBox* txtPalletLength_ = nullptr;
    controls::TextBox* txtPalletAlpha_ = nullptr;
    controls::TextBox* txtPalletSeq_ = nullptr;
    controls::ComboBox* cboRCHchangeCS_ = nullptr;
    controls::ComboBox* cboSOHchangeCS_ = nullptr;
    controls::TabStrip* tabPricing_ = nullptr;
    controls::TabStrip* tabPickPackFirst_ = nullptr;
    controls::TabStrip* tabIncoming_ = nullptr;
    controls::TabStrip* tabOutgoing_ = nullptr;
    controls::TextBox* txtPrefixInship_ = nullptr;
    controls::TextBox* txtPrefixOutship_ = nullptr;
    controls::CheckBox* chkReference_ = nullptr;
    controls::CheckBox* chkBackOrderFlag_ = nullptr;
    controls::CheckBox* chkCustOwner_ = nullptr;
    controls::CheckBox* chkDlvryConfirmation_ = nullptr;
    controls::CheckBox* chkTruckLoading_ = nullptr;

    controls::FlexGrid* grdStockOwner_ = nullptr;
    controls::TextBox* txtStockOwner_ = nullptr;
    controls::TextBox* txtStockOwnerName_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
    controls::FlexGrid* grdBilling_ = nullptr;
};

void registerClientScreen();

} // namespace parties
