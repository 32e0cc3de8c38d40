#pragma once
// The credit-note screen "Credit Note Entry" ("mnuCreditNote"): a billing company's
// credit to a client against one posted debit note. The Header tab copies the header from
// the debit note and saves it (the server numbers a new credit note); the Details tab
// credits the debit note's lines one at a time, each at most the debited quantity and unit
// price (the limits held in the Tags of the quantity and price boxes). Update Receivable
// posts the credit note, Reverse AR Update takes a posting back behind a supervisor's
// approval, and the credit note prints through "SYSRPT - CREDIT NOTE".

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace accounting {

class frmKVTNoteCredit : public framework::Screen {
    Q_OBJECT
public:
    frmKVTNoteCredit();

    // Get is not offered: the look-ups and the number box read a credit note already.
    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }
    QString toolBarIdleLetters() const override { return QStringLiteral("G"); }
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    QString tabKey() const { return m_sTabKey; }

    void tabOption_Click();
    void cboCreditNote_DropDown();
    void cboDebitNote_DropDown();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboLineNo_Click();
    void Grid_Click();
    void cmdPost_Click();
    void cmdReverse_Click();

    void Load_Credit_Header();
    void Load_Credit_Lines();
    void Load_Debit_Header();
    void Load_Debit_Totals(const QString& company, const QString& debitNote);
    void Load_Debit_Lines(const QString& company, const QString& debitNote, const QString& line);
    void Compute_Credit_Line();
    // Leaving the quantity or the price: a value above the box's limit goes back to it.
    void CheckCreditLimit(controls::TextBox* box);
    void Save_Credit_Header();
    void Save_Credit_Line();
    void Delete_Credit_Line();
    void Clear_Line_Fields();
    // Answers whether the print ran (a company, a debit note and a report to run).
    bool Print_Credit_Note(bool preview);

protected:
    void loadScreen() override;

private:
    void declareHeader();
    void declareAmounts();
    void declareDetail();
    void connectEvents();

    QString m_sTabKey;
    long m_nSelectedRow = 0;

public:
    controls::TabStrip* tabOption = nullptr;
    controls::Frame* fraCompany = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboCreditNote = nullptr;
    controls::DTPicker* dtpCNdate = nullptr;
    controls::TextBox* txtDocRef = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::TextBox* txtClientName = nullptr;
    controls::ComboBox* cboDebitNote = nullptr;
    controls::TextBox* txtDNdate = nullptr;
    controls::TextBox* txtBillToCode = nullptr;
    controls::TextBox* txtBillToName = nullptr;
    controls::TextBox* txtStreet = nullptr;
    controls::TextBox* txtBuilding = nullptr;
    controls::TextBox* txtStreet3 = nullptr;
    controls::TextBox* txtCity = nullptr;
    controls::TextBox* txtState = nullptr;
    controls::TextBox* txtCountry = nullptr;
    controls::TextBox* txtPostCode = nullptr;
    controls::TextBox* txtContact = nullptr;
    controls::TextBox* txtPaymentTerm = nullptr;
    controls::TextBox* txtCurrency = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::TextBox* txtDebitNoteNet = nullptr;
    controls::TextBox* txtGSTrate = nullptr;
    controls::TextBox* txtGSTamount = nullptr;
    controls::TextBox* txtDebitNoteTotal = nullptr;
    controls::TextBox* txtCreditAmount = nullptr;
    controls::TextBox* txtCreditGSTamount = nullptr;
    controls::TextBox* txtCreditNoteTotal = nullptr;
    controls::CommandButton* cmdPost = nullptr;
    controls::CommandButton* cmdReverse = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::ComboBox* cboLineNo = nullptr;
    controls::TextBox* txtBillReference = nullptr;
    controls::TextBox* txtBillCode = nullptr;
    controls::TextBox* txtBillDetail = nullptr;
    controls::TextBox* txtBillUOM = nullptr;
    controls::TextBox* txtBillingGroup = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::TextBox* txtUnitPrice = nullptr;
    controls::TextBox* txtLineAmount = nullptr;
    controls::TextBox* txtLineGSTrate = nullptr;
    controls::TextBox* txtLineGSTAmount = nullptr;
    controls::TextBox* txtLineTotal = nullptr;
};

inline constexpr const char* kCreditNoteReport = "SYSRPT - CREDIT NOTE";

void registerCreditNoteScreen();

} // namespace accounting
