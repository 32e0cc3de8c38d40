#pragma once
// The bank voucher screen "Bank Account Maintenance": one instance per menu option, tagged
// by the menu ("g_fBankReceipt": deposits, money received from a debtor; "g_fBankPayment":
// withdrawals, money paid to a creditor), whose mode is fixed at the first activation. A
// voucher keeps the bank account, the payer or payee and the cheque; saved (the server
// numbers it), it is posted against the payer's outstanding documents, printed or
// deleted. Amounts, numbering and posting are the server's.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace controls

namespace accounting {

class frmKVTBankTrx : public framework::Screen {
    Q_OBJECT
public:
    frmKVTBankTrx();

    QString toolBarLetters() const override { return QStringLiteral("CDSPV"); }
    void Form_Activate() override;
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    QString mode() const { return m_sMode; }

    void Set_Mode_Layout();
    void cboCompany_DropDown();
    void cboCompany_LostFocus();
    void cboBank_Click();
    void cboPaymentRef_DropDown();
    void cboPayCode_DropDown();
    void cboCheckNumber_DropDown();
    void cboTrxCode_DropDown();
    void Grid_Click();
    void cmdAutoPosting_Click();
    void Show_Account_Balance();
    void Load_Voucher();
    void Load_Outstanding();
    void Save_Voucher();
    void Print_Voucher(bool preview);

protected:
    void loadScreen() override;

private:
    bool deposits() const { return m_sMode == QLatin1String("DEPOSIT"); }
    void clearVoucherFields();

    QString m_sMode;
    // The company whose banks are listed: leaving its box unchanged keeps the voucher.
    QString banksOf_;
    bool m_bFirstActivate = true;
    long m_nSelectedRow = 0;

public:
    controls::ComboBox* cboCompany = nullptr;
    controls::Label* lblReference = nullptr;
    controls::ComboBox* cboPaymentRef = nullptr;
    controls::ComboBox* cboBank = nullptr;
    controls::ComboBox* cboBankAccount = nullptr;
    controls::TextBox* txtAccBalance = nullptr;
    controls::Label* lblPayCode = nullptr;
    controls::ComboBox* cboPayCode = nullptr;
    controls::TextBox* txtPayName = nullptr;
    controls::ComboBox* cboCheckNumber = nullptr;
    controls::DTPicker* dtpCheckDate = nullptr;
    controls::ComboBox* cboCheckCurrency = nullptr;
    controls::TextBox* txtCheckAmount = nullptr;
    controls::TextBox* txtLocalAmount = nullptr;
    controls::TextBox* txtAmountToPost = nullptr;
    controls::ComboBox* cboPayBank = nullptr;
    controls::TextBox* txtPayBankName = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::TextBox* txtRef = nullptr;
    controls::TextBox* txtAmount = nullptr;
    controls::ComboBox* cboTrxCode = nullptr;
    controls::TextBox* txtTrxDetail = nullptr;
    controls::CommandButton* cmdAutoPosting = nullptr;
};

void registerBankTrxScreen();

} // namespace accounting
