#pragma once
// The debit-note screen "AR - Debit Notes" ("mnuDebitNote"): an accounts-receivable bill
// of a billing company to a client, generated from a billing reference or keyed by hand.
// The Header tab loads, saves, deletes, posts and reverses a note, opens the bank payment
// pop-up for it and prints it or the billable activities behind it. The Details tab holds
// the note's lines (frmKVTNoteDebit_Lines.cpp): one line at a time is computed as it is
// typed, sent, and the note's totals reloaded from the server.
//
// The billing screen's drill-down writes a number into cboDebitNote, calls cmdGet and
// shows the screen.

#include "framework/Screen.h"

#include <QDateTime>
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

class frmKVTNoteDebit : public framework::Screen {
    Q_OBJECT
public:
    frmKVTNoteDebit();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    QString tabKey() const { return m_sTabKey; }
    double defaultGstRate() const { return m_dDefaultGSTRate; }

    void ClearNoteHeader();
    void ClearBillTo();
    void SaveNoteHeader();
    // Answers whether the print ran (a company, a number and a report to run).
    bool PrintDebitNote(bool preview);

    // The Details tab's lines.
    void ComputeLineAmounts();
    void LoadNoteLines();
    void LoadBillingGroups();
    void ClearNoteLine();
    void SaveNoteLine();
    void DeleteNoteLine();
    void Grid_Click();
    void cboBillCode_DropDown();
    void cboBillCode_LostFocus();
    void txtQty_LostFocus();

    void tabOption_Click();
    void cboClient_DropDown();
    void cboBillTo_DropDown();
    void cboDebitNote_DropDown();
    void cmdPost_Click();
    void cmdReverse_Click();
    void cmdPayment_Click();
    void cmdPrintBillable_Click();

protected:
    void loadScreen() override;

private:
    void declareHeader();
    void declareBillTo();
    void declareAmounts();
    void connectEvents();
    // Get step 6: the three note buttons by the status and the payment reference shown.
    void setNoteButtons();
    void setNumberInTabOrder(bool inOrder);
    void declareLine();
    void connectLineEvents();

    QString m_sTabKey;
    double m_dDefaultGSTRate = 0;
    bool m_bInLookup = false;
    long m_nBoldRow = 0;
    // The GST rate of the note on screen as it was loaded; the default for a new note.
    QString m_sLoadedGstRate;

public:
    controls::TabStrip* tabOption = nullptr;
    controls::Frame* fraCompany = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::Frame* fraBillTo = nullptr;
    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboDebitNote = nullptr;
    controls::DTPicker* dtpDNdate = nullptr;
    controls::TextBox* txtDocRef = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::CommandButton* cmdPrintBillable = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::TextBox* txtClientName = nullptr;
    controls::ComboBox* cboBillTo = nullptr;
    controls::TextBox* txtBillTo = nullptr;
    controls::TextBox* txtBill_Street = nullptr;
    controls::TextBox* txtBill_Bldg = nullptr;
    controls::TextBox* txtBill_Street3 = nullptr;
    controls::TextBox* txtBill_Town = nullptr;
    controls::ComboBox* cboBill_State = nullptr;
    controls::ComboBox* cboBill_Country = nullptr;
    controls::TextBox* txtBill_PostCode = nullptr;
    controls::TextBox* txtBill_Contact = nullptr;
    controls::ComboBox* cboCurrency = nullptr;
    controls::ComboBox* cboPaymentTerm = nullptr;
    controls::TextBox* txtDiscount = nullptr;
    controls::TextBox* txtDebitNoteAmount = nullptr;
    controls::TextBox* txtDiscountAmt = nullptr;
    controls::TextBox* txtDebitNoteNet = nullptr;
    controls::TextBox* txtGSTrate = nullptr;
    controls::TextBox* txtGSTamount = nullptr;
    controls::TextBox* txtDebitNoteTotal = nullptr;
    controls::TextBox* txtRemarks = nullptr;
    controls::TextBox* txtPaymentRef = nullptr;
    controls::TextBox* txtPaymentType = nullptr;
    controls::TextBox* txtAmountPaid = nullptr;
    controls::CommandButton* cmdPost = nullptr;
    controls::CommandButton* cmdPayment = nullptr;
    controls::CommandButton* cmdReverse = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::ComboBox* cboBillingGroup = nullptr;
    controls::ComboBox* cboBillCode = nullptr;
    controls::TextBox* txtBillDetail = nullptr;
    controls::TextBox* txtBillReference = nullptr;
    controls::ComboBox* cboBillUOM = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::TextBox* txtUnitPrice = nullptr;
    controls::TextBox* txtLineAmount = nullptr;
    controls::TextBox* txtLineGSTrate = nullptr;
    controls::TextBox* txtLineGSTAmount = nullptr;
    controls::TextBox* txtLineTotal = nullptr;
};

inline constexpr const char* kDebitNoteReport = "SYSRPT - DEBIT NOTE";
inline constexpr const char* kBillableActivityReport = "REPORT_TEMPLATE_ACC_BILLABLE_SERVICE";

void registerDebitNoteScreen();

} // namespace accounting
