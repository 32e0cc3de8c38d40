#pragma once
// The bank payment pop-up "Bank Payment Update": one cheque paid into (DEPOSIT) or out of
// (WITHDRAWAL) a billing company's bank account against one document, saved and posted
// against that document. Its opener fills it by control name (company, payment reference,
// payer, kind in the Tag of cmdUpdate, cheque amount and currency, the document in txtRef
// and its total in the Tag of txtRef), shows it modally, unloads it and reloads its own
// document; nothing is read back from the pop-up.

#include "framework/Screen.h"

#include <QString>
#include <QVariant>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class TextBox;
} // namespace controls

namespace accounting {

class frmPayment : public framework::Dialog {
    Q_OBJECT
public:
    explicit frmPayment(QWidget* parent = nullptr);

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void cboBank_Click();
    void Show_Account_Balance();
    void cmdUpdate_Click();
    // Answers whether the save was accepted.
    bool Save_Bank_Payment();
    void Post_Bank_Payment();

    controls::TextBox* txtCompany = nullptr;
    controls::TextBox* txtPaymentRef = nullptr;
    controls::TextBox* txtPayCode = nullptr;
    controls::TextBox* txtPayName = nullptr;
    controls::TextBox* txtRef = nullptr;
    controls::ComboBox* cboBank = nullptr;
    controls::ComboBox* cboBankAccount = nullptr;
    controls::TextBox* txtAccBalance = nullptr;
    controls::ComboBox* cboPayBank = nullptr;
    controls::TextBox* txtPayBankName = nullptr;
    controls::TextBox* txtCheckAmount = nullptr;
    controls::ComboBox* cboCheckCurrency = nullptr;
    controls::DTPicker* dtpCheckDate = nullptr;
    controls::TextBox* txtCheckNumber = nullptr;
    controls::CommandButton* cmdUpdate = nullptr;

protected:
    void loadScreen() override;

private:
    // The company and the kind as the opener left them at activation.
    QString m_sCompany;
    QString m_sTrxType;
};

// What an opener fills in for one document: the kind (DEPOSIT or WITHDRAWAL) goes into
// the Tag of cmdUpdate, the document's total into txtRef's Tag; a cheque number and date
// only when given.
struct PaymentRequest {
    QString company;
    QString paymentRef;
    QString payCode;
    QString payName;
    QString kind;
    QString amount;
    QString currency;
    QString document;
    QString chequeNumber;
    QVariant chequeDate;
};

// Opens the pop-up "Payment Update" filled with `request`, shows it modally and unloads it.
void payDocument(const PaymentRequest& request);

void registerPaymentDialog();

} // namespace accounting
