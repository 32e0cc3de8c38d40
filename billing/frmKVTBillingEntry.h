#pragma once
// The billable-activity screen ("mnuBillableService"): a client's billable activities of
// a billing period under a billing reference. The Compute tab runs the server's checks and
// computes the ticked service types; the Maintenance tab corrects an activity or adds one
// by hand; the Debit Note tab ticks activities, closes and reopens the reference and
// generates its debit note. One activity grid, paged by the server, serves every tab.
//
// frmKVTBillingEntry.cpp holds the layout, the tabs, the header and the computation;
// frmKVTBillingEntry_Maintain.cpp the grid's pages, the line fields, save, deletions and
// printing; frmKVTBillingEntry_Debit.cpp the billing reference's close, reopen, debit-note
// generation and the drill-down into the debit note.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class PictureBox;
class TabStrip;
class TextBox;
} // namespace controls

namespace billing {

class frmKVTBillingEntry : public framework::Screen {
    Q_OBJECT
public:
    frmKVTBillingEntry();

    // The letters of the tab shown.
    QString toolBarLetters() const override;

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // The state the tabs share, for tests.
    QString tabKey() const { return m_sTabKey; }
    long tickedCount() const { return m_nTickedCount; }
    long pageSize() const { return m_nPageSize; }
    QString lineId() const { return m_sLineId; }

    // ---- the computation (frmKVTBillingEntry.cpp) -----------------------------------
    void chkServiceType_Click();
    bool ClientQuotationValidity(const QDate& date);
    bool OpenBillRef(const QString& client);
    bool OpenOrder();
    bool BillableComputed(const QString& serviceType);
    void cmdComputeBillable_Click();

    // ---- maintenance (frmKVTBillingEntry_Maintain.cpp) ------------------------------
    void GetBillabelService();
    void GridLineRefresh(long line);
    void BillCodeRate(const QString& client, const QString& group, const QString& code, controls::TextBox* rate,
                      controls::TextBox* description);
    void DeleteLine();
    void DeleteBillRef();
    void DeleteSelected();
    void SetLineFlag(const QString& flag, const QString& row);
    void PrintActivities(bool preview);
    void Grid_Click();
    void cmdDeSelectAll_Click();

    // ---- billing reference and debit note (frmKVTBillingEntry_Debit.cpp) ------------
    void cmdDebitNote_Click();
    void cmdBillRefClose_Click();
    void cmdBillRefReopen_Click();
    void cndDebitNote_Click();

protected:
    void loadScreen() override;

private:
    // ---- layout, tabs, header (frmKVTBillingEntry.cpp) -------------------------------
    void declareHeader();
    void declareCompute();
    void declareMaintain();
    void declareDebit();
    void declareGrid();
    void connectEvents();
    void connectMaintainEvents();
    void connectDebitEvents();
    void tabPage_Click();
    void cboClient_LostFocus();
    void cboBillRef_DropDown();
    QDate dateFrom() const;
    QDate dateTo() const;
    // Ends a computation: the frame's caption and panel 2 back, the normal pointer, the
    // header and the button enabled.
    void endComputation(const QString& caption);
    // Logs an answer that came back without its row, under the routine's label.
    void logMissingRow(const QString& label, const QString& command);

    // ---- maintenance (frmKVTBillingEntry_Maintain.cpp) ------------------------------
    void pageTo(const QString& page);
    void txtPage_KeyPress(int& keyAscii);
    void showAmount();
    void cboBillingGroup_LostFocus();
    void cboBillCode_LostFocus();
    void cboBillCode_DropDown();
    void cmdItemHelp_Click();
    void clearLineFields();
    // The data rows ticked "Y" on the grid.
    long tickedOnGrid() const;
    void removeGridRow(int row);
    // The grid's amounts in the currency's decimals and its quantities without a
    // double's rest.
    void formatGridNumbers();
    void formatGridRow(int row);
    // Close enabled for an open reference, reopen for any other status.
    void showReferenceButtons();

    // ---- state ----------------------------------------------------------------------
    QString m_sTabKey;
    long m_nTickedCount = 0;
    long m_nPageSize = 1;
    QString m_sLineId;
    QString m_sClientCurrency;
    bool m_bClientLookUp = false;
    // While a computation runs the header is disabled; the focus it loses changes nothing.
    bool m_bComputing = false;
    long m_nBoldRow = 0;

public:
    // ---- controls -------------------------------------------------------------------
    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboCurrency = nullptr;
    controls::ComboBox* cboBillRef = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::DTPicker* dtpBillDateFrom = nullptr;
    controls::DTPicker* dtpBillDateTo = nullptr;
    controls::TabStrip* tabPage = nullptr;

    controls::Frame* fraCompute = nullptr;
    QList<controls::CheckBox*> chkServiceType;
    controls::FlexGrid* grdCalculation = nullptr;
    controls::CommandButton* cmdComputeBillable = nullptr;

    controls::Frame* fraMaintain = nullptr;
    controls::ComboBox* cboRef = nullptr;
    controls::TextBox* txtLine = nullptr;
    controls::ComboBox* cboBillingGroup = nullptr;
    controls::ComboBox* cboBillCode = nullptr;
    controls::TextBox* txtDescription = nullptr;
    controls::ComboBox* cboBillUOM = nullptr;
    controls::TextBox* txtBillQuantity = nullptr;
    controls::TextBox* txtUnitRate = nullptr;
    controls::TextBox* txtAmount = nullptr;
    controls::TextBox* txtItem = nullptr;
    controls::CommandButton* cmdItemHelp = nullptr;
    controls::TextBox* txtItemDescription = nullptr;
    controls::ComboBox* cboItemUOM = nullptr;
    controls::TextBox* txtItemQty = nullptr;

    controls::Frame* fraDebit = nullptr;
    controls::CommandButton* cmdDebitNote = nullptr;
    controls::TextBox* txtInvoice = nullptr;
    controls::CommandButton* cndDebitNote = nullptr;
    controls::CommandButton* cmdBillRefClose = nullptr;
    controls::CommandButton* cmdBillRefReopen = nullptr;
    controls::CommandButton* cmdDeSelectAll = nullptr;

    controls::FlexGrid* Grid = nullptr;
    controls::PictureBox* picPaging = nullptr;
    controls::TextBox* txtPage = nullptr;
    controls::CommandButton* cmdPage1 = nullptr;
    controls::CommandButton* cmdLast = nullptr;
    controls::CommandButton* cmdNext = nullptr;
    controls::CommandButton* cmdPageLast = nullptr;
};

// The debit-note screen the generated note opens on, its menu key, and the report code of
// the activities' print.
inline constexpr const char* kDebitNoteForm = "frmKVTNoteDebit";
inline constexpr const char* kDebitNoteMenuKey = "mnuDebitNote";
inline constexpr const char* kActivityReport = "REPORT_TEMPLATE_ACC_BILLABLE_SERVICE";

void registerBillingEntryScreen();

} // namespace billing
