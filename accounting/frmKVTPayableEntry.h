#pragma once
// The account payable screen "Account Payable Entry" ("mnuAccountPayable"): what a billing
// company owes one of its creditors under a document. The Header tab keeps the payable
// (the server numbers a new one), posts it (release: WAITING), reverses a release (from
// level 40) and pays a released payable through the bank payment pop-up (a withdrawal);
// the Details tab keeps its lines, whose amounts and the payable's totals the server
// computes.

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

class frmKVTPayableEntry : public framework::Screen {
    Q_OBJECT
public:
    frmKVTPayableEntry();

    // Print and Preview are not offered: a payable has no print-out.
    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }
    QString toolBarIdleLetters() const override { return QStringLiteral("VP"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    QString tabKey() const { return m_sTabKey; }

    void tabOption_Click();
    void cboAPreference_DropDown();
    void cboCreditor_DropDown();
    void cboChargeCode_DropDown();
    void grdDetail_Click();
    void cmdPost_Click();
    void cmdReverse_Click();
    void cmdPayment_Click();

    void Load_Payable();
    void Load_Payable_Lines();
    void Set_Payable_Buttons();
    void Save_Payable_Header();
    void Save_Payable_Line();
    void Delete_Payable();
    void Delete_Payable_Line();
    void Compute_Payable_Line();
    void Clear_Payable_Line();

protected:
    void loadScreen() override;

private:
    void declareHeader();
    void declareTotals();
    void declareDetail();
    void connectEvents();
    void clearHeader();

    QString m_sTabKey;
    long m_nSelectedRow = 0;

public:
    controls::TabStrip* tabOption = nullptr;
    controls::Frame* fraCompany = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboAPreference = nullptr;
    controls::DTPicker* dtpAPdate = nullptr;
    controls::TextBox* txtDocRef = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::ComboBox* cboCreditor = nullptr;
    controls::TextBox* txtCreditorName = nullptr;
    controls::TextBox* txtStreet = nullptr;
    controls::TextBox* txtBuilding = nullptr;
    controls::TextBox* txtStreet3 = nullptr;
    controls::TextBox* txtTown = nullptr;
    controls::ComboBox* cboState = nullptr;
    controls::ComboBox* cboCountry = nullptr;
    controls::TextBox* txtPostCode = nullptr;
    controls::TextBox* txtPhone = nullptr;
    controls::TextBox* txtFax = nullptr;
    controls::TextBox* txtContact = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::ComboBox* cboCurrency = nullptr;
    controls::ComboBox* cboPaymentTerm = nullptr;
    controls::TextBox* txtPaymentType = nullptr;
    controls::TextBox* txtAmountPayable = nullptr;
    controls::TextBox* txtPayableTotal = nullptr;
    controls::TextBox* txtGSTamount = nullptr;
    controls::TextBox* txtAmountPaid = nullptr;
    controls::TextBox* txtPaymentReference = nullptr;
    controls::CommandButton* cmdPost = nullptr;
    controls::CommandButton* cmdReverse = nullptr;
    controls::CommandButton* cmdPayment = nullptr;
    controls::FlexGrid* grdDetail = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::ComboBox* cboChargeCode = nullptr;
    controls::TextBox* txtChargeDesc = nullptr;
    controls::ComboBox* cboBillUOM = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::TextBox* txtUnitPrice = nullptr;
    controls::TextBox* txtLineAmount = nullptr;
    controls::TextBox* txtLineGSTAmount = nullptr;
    controls::TextBox* txtLineTotal = nullptr;
    controls::TextBox* txtGrandTotal = nullptr;
};

void registerPayableScreen();

} // namespace accounting
