// The debit-note screen's Details tab: one line at a time. The line's amount, GST and
// total follow every change of quantity, price or rate on the texts the boxes show; the
// server numbers new lines, stores them and recomputes the note's totals, which the
// header then reloads.

#include "accounting/frmKVTNoteDebit.h"

#include "accounting/AccountingShared.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace accounting {

namespace {

using namespace controls;
using billing::C;
using billing::call;
using billing::firstRow;
using billing::message;
using billing::N;

} // namespace

// Builds the line-entry controls and keeps one editable line in step with the server's copy.
// declareLine must run before connectLineEvents, which uses the pointers it fills. A change of
// quantity, price or GST rate recomputes the amounts on screen, while leaving the bill code or
// quantity box asks the server for a price. Saving and deleting both go through LoadNoteLines,
// which refills the grid and the header's total boxes from one query text. Company and note number
// are read from the header's boxes at the moment of each call, so a line goes to the note shown
// there.
void frmKVTNoteDebit::declareLine()
{
    const QString f = QStringLiteral("fraDetail");
    declareControls(this, QList<ControlDecl>{
        {Kind::Label, "lblLineNo", "Line #", 150, 315, 1440, 255, f},
        {Kind::TextBox, "txtLineNo", "", 1680, 270, 900, 315, f, -1, AlignCenter},
        {Kind::Label, "lblBillingGroup", "Billing Group", 2760, 315, 1260, 255, f},
        {Kind::ComboBox, "cboBillingGroup", "", 4080, 270, 2040, 315, f, -1, 0, 2},
        {Kind::Label, "lblBillCode", "Bill Code", 6300, 315, 960, 255, f},
        {Kind::ComboBox, "cboBillCode", "", 7320, 270, 1920, 315, f, -1, 0, 2},
        {Kind::Label, "lblBillReference", "Reference", 9360, 315, 1020, 255, f},
        {Kind::TextBox, "txtBillReference", "", 10440, 270, 1500, 315, f},
        {Kind::Label, "lblBillDetail", "Description", 150, 675, 1440, 255, f},
        {Kind::TextBox, "txtBillDetail", "", 1680, 630, 10260, 600, f, -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblBillUOM", "Unit of Measure", 150, 1395, 1500, 255, f},
        {Kind::ComboBox, "cboBillUOM", "", 1680, 1350, 1500, 315, f, -1, 0, 2},
        {Kind::Label, "lblQty", "Quantity", 3360, 1395, 1140, 255, f},
        {Kind::TextBox, "txtQty", "", 4560, 1350, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblUnitPrice", "Unit Price", 5940, 1395, 1140, 255, f},
        {Kind::TextBox, "txtUnitPrice", "", 7140, 1350, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLineAmount", "Line Amount", 8520, 1395, 1260, 255, f},
        {Kind::TextBox, "txtLineAmount", "", 9840, 1350, 1500, 315, f, -1, NoTabStop | AlignRight},
        {Kind::Label, "lblLineGSTrate", "GST Rate (%)", 150, 1755, 1500, 255, f},
        {Kind::TextBox, "txtLineGSTrate", "", 1680, 1710, 1500, 315, f, -1, AlignRight},
        {Kind::Label, "lblLineGSTAmount", "GST Amount", 3360, 1755, 1140, 255, f},
        {Kind::TextBox, "txtLineGSTAmount", "", 4560, 1710, 1200, 315, f, -1, AlignRight},
        {Kind::Label, "lblLineTotal", "Line Total", 5940, 1755, 1140, 255, f},
        {Kind::TextBox, "txtLineTotal", "", 7140, 1710, 1200, 315, f, -1, NoTabStop | AlignRight},
        {Kind::FlexGrid, "Grid", "", 150, 2160, 11820, 5280, f},
    });
    txtLineNo = ctl<TextBox>(this, "txtLineNo");
    cboBillingGroup = ctl<ComboBox>(this, "cboBillingGroup");
    cboBillCode = ctl<ComboBox>(this, "cboBillCode");
    txtBillReference = ctl<TextBox>(this, "txtBillReference");
    txtBillDetail = ctl<TextBox>(this, "txtBillDetail");
    cboBillUOM = ctl<ComboBox>(this, "cboBillUOM");
    txtQty = ctl<TextBox>(this, "txtQty");
    txtUnitPrice = ctl<TextBox>(this, "txtUnitPrice");
    txtLineAmount = ctl<TextBox>(this, "txtLineAmount");
    txtLineGSTrate = ctl<TextBox>(this, "txtLineGSTrate");
    txtLineGSTAmount = ctl<TextBox>(this, "txtLineGSTAmount");
    txtLineTotal = ctl<TextBox>(this, "txtLineTotal");
    Grid = ctl<FlexGrid>(this, "Grid");
    txtLineNo->setToolTipText(QStringLiteral("Leave BLANK for next line"));
    for (TextBox* box : {txtLineNo, txtBillReference, txtQty, txtUnitPrice, txtLineAmount, txtLineGSTrate,
                         txtLineGSTAmount, txtLineTotal})
        box->setMaxLength(50);
    txtBillDetail->setMaxLength(512);
    for (TextBox* box : {txtLineAmount, txtLineTotal})
        Set_Control_Locked(box, true, 0);
}

// Change is raised by text set from code as well as by typing, so the loads and look-ups in this
// class also set off ComputeLineAmounts. The amount, GST and total boxes are not connected,
// because ComputeLineAmounts writes them itself.
void frmKVTNoteDebit::connectLineEvents()
{
    for (TextBox* box : {txtQty, txtUnitPrice, txtLineGSTrate})
        connect(box, &TextBox::Change, this, &frmKVTNoteDebit::ComputeLineAmounts);
    connect(txtQty, &TextBox::LostFocus, this, &frmKVTNoteDebit::txtQty_LostFocus);
    connect(Grid, &FlexGrid::Click, this, &frmKVTNoteDebit::Grid_Click);
    billing::lookUpOnDropDown(cboBillCode, [this] { cboBillCode_DropDown(); });
    connect(cboBillCode, &ComboBox::LostFocus, this, &frmKVTNoteDebit::cboBillCode_LostFocus);
}

// Each step reads what the step before it showed, so the display's rounding carries on.
void frmKVTNoteDebit::ComputeLineAmounts()
{
    // A quantity of 3 at a price of 10 gives an amount of 30. With a GST rate of 7 and a note
    // discount of 10, the GST is 30 * 7 / 100 * 90 / 100 = 1.89 and the total 31.89.
    txtLineAmount->setText(shownNumber(Text_To_Number(txtQty->Text()) * Text_To_Number(txtUnitPrice->Text())));
    // The discount is the note's percentage from the Header tab. It lowers only the base on which
    // GST is charged; the line amount itself stays undiscounted.
    const double gst = Text_To_Number(txtLineAmount->Text()) * Text_To_Number(txtLineGSTrate->Text()) / 100.0
                       * (100.0 - Text_To_Number(txtDiscount->Text())) / 100.0;
    txtLineGSTAmount->setText(shownNumber(gst));
    txtLineTotal->setText(
        shownNumber(Text_To_Number(txtLineAmount->Text()) + Text_To_Number(txtLineGSTAmount->Text())));
}

// The same query text is run twice: firstRow reads the note's totals, which come along with the
// first line, and Load_Grid then fills the grid. When no row comes back the method stops with the
// grid emptied.
void frmKVTNoteDebit::LoadNoteLines()
{
    // The row has to be read before the grid is cut down to its title rows, since the old position
    // is gone after that.
    const int remembered = Grid->Row();
    Grid->setRows(Grid->FixedRows());
    const QString text = call(QStringLiteral("acc_debit_note_detail_get"), {C(cboCompany->Text()), C(cboDebitNote->Text())});
    {
        std::unique_ptr<platform::Recordset> rs = firstRow(text);
        if (!rs)
            return;
        txtDebitNoteAmount->setText(currencyText(rs->Fields(QStringLiteral("dn_amount"))));
        txtDiscountAmt->setText(currencyText(rs->Fields(QStringLiteral("discount_amount"))));
        txtDebitNoteNet->setText(currencyText(rs->Fields(QStringLiteral("dn_net"))));
        txtGSTamount->setText(currencyText(rs->Fields(QStringLiteral("gst_amount"))));
        txtDebitNoteTotal->setText(currencyText(rs->Fields(QStringLiteral("dn_total"))));
    }
    Load_Grid(*Grid, text);
    // The old position is restored only if that row still exists. With row 8 remembered and 8 rows
    // left, numbered 0 to 7, the grid is not scrolled.
    if (remembered < Grid->Rows())
        Grid_Set_Top_Row(*Grid, remembered);
}

// Only the line number is taken from the grid; the other fields are read afresh from the server by
// that number, so the boxes show the stored line and not the formatted cells.
void frmKVTNoteDebit::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    const int row = Grid->Row();
    m_nBoldRow = Grid_Select_Row(m_nBoldRow, *Grid);
    txtLineNo->setText(Grid->TextMatrix(row, 0));
    std::unique_ptr<platform::Recordset> rs = firstRow(call(
        QStringLiteral("acc_debit_note_detail_get"), {C(cboCompany->Text()), C(cboDebitNote->Text()), C(txtLineNo->Text())}));
    if (!rs)
        return;
    const QString group = rs->Text(QStringLiteral("billing_group"));
    // A stored group that is missing from the client's current list is added to it, so that an
    // older line can still be shown and saved with its own group. A blank group leaves the
    // selection alone.
    if (!group.trimmed().isEmpty()) {
        if (!Find_In_List(group, cboBillingGroup)) {
            cboBillingGroup->AddItem(group);
            Find_In_List(group, cboBillingGroup);
        }
    }
    // The list is emptied first so that index 0 is certain to be this line's code.
    cboBillCode->Clear();
    cboBillCode->AddItem(rs->Text(QStringLiteral("bill_code")));
    cboBillCode->setListIndex(0);
    txtBillDetail->setText(rs->Text(QStringLiteral("bill_detail")));
    txtBillReference->setText(rs->Text(QStringLiteral("bill_ref")));
    if (!Find_In_List(rs->Text(QStringLiteral("bill_uom")), cboBillUOM))
        cboBillUOM->setListIndex(-1);
    // Price, quantity and rate each set off ComputeLineAmounts, which overwrites the GST box. All
    // three must therefore be set before the stored GST is written.
    txtUnitPrice->setText(rs->Text(QStringLiteral("unit_price")));
    txtQty->setText(rs->Text(QStringLiteral("Qty")));
    txtLineGSTrate->setText(rs->Text(QStringLiteral("line_gst_rate")));
    // The stored GST is shown over the recomputed one; amount and total stay computed.
    txtLineGSTAmount->setText(currencyText(rs->Fields(QStringLiteral("line_gst_amount"))));
}

void frmKVTNoteDebit::cboBillCode_DropDown()
{
    // The flag makes cboBillCode_LostFocus return at once while the pop-up is open, so a focus
    // change caused by the pop-up does not price a code that is not chosen yet.
    m_bInLookup = true;
    Popup_Help_List(QStringLiteral("TRX_CODE"), cboBillCode, cboCompany->Text(), QStringLiteral("AR"), cboBillCode->Text(),
                    txtBillDetail, cboClient->Text());
    // The rate is set here as well because cboBillCode_LostFocus stops before its own rate step
    // when the client is blank or the server has no row for the code.
    txtLineGSTrate->setText(
        billing::plainNumberText(Get_Tax_Rate(cboCompany->Text(), dtpDNdate->Value(), cboBillCode->Text())));
    m_bInLookup = false;
    // The handler was held back during the look-up, so it is run by hand once the flag is down, to
    // fetch unit and price for the chosen code.
    cboBillCode_LostFocus();
}

// Fills unit, price and GST rate from the bill code. The price is asked for by client, billing
// group, code and quantity together, so without a client there is nothing to ask.
void frmKVTNoteDebit::cboBillCode_LostFocus()
{
    if (m_bInLookup)
        return;
    const QString code = cboBillCode->Text();
    if (code.trimmed().isEmpty() || cboClient->Text().trimmed().isEmpty())
        return;
    {
        std::unique_ptr<platform::Recordset> rs =
            firstRow(call(QStringLiteral("acc_billing_code_get"),
                          {C(cboClient->Text()), C(cboBillingGroup->Text()), C(code), N(txtQty->Text())}));
        if (!rs)
            return;
        const QString unit = rs->Text(QStringLiteral("billing_uom"));
        if (!Find_In_List(unit, cboBillUOM)) {
            cboBillUOM->AddItem(unit);
            Find_In_List(unit, cboBillUOM);
        }
        // Without a quantity the price is left for txtQty_LostFocus to fetch. With one, the
        // server's rate replaces whatever price is shown.
        if (!txtQty->Text().trimmed().isEmpty())
            txtUnitPrice->setText(currencyText(rs->Fields(QStringLiteral("unit_rate"))));
    }
    txtLineGSTrate->setText(billing::plainNumberText(Get_Tax_Rate(cboCompany->Text(), dtpDNdate->Value(), code)));
}

// Fetches a price only when the price box is blank, so a price typed by hand survives. It also
// means that changing the quantity from 5 to 50 keeps the price already shown.
void frmKVTNoteDebit::txtQty_LostFocus()
{
    if (!txtUnitPrice->Text().trimmed().isEmpty())
        return;
    QString qty = txtQty->Text();
    if (cboBillCode->Text().trimmed().isEmpty() || To_Double(qty) == 0)
        return;
    std::unique_ptr<platform::Recordset> rs =
        firstRow(call(QStringLiteral("acc_billing_code_get"),
                      {C(cboClient->Text()), C(cboBillingGroup->Text()), C(cboBillCode->Text()), N(txtQty->Text())}));
    if (rs)
        txtUnitPrice->setText(rs->Text(QStringLiteral("unit_rate")));
}

// Stores the line on screen. A blank line number asks the server for a new line, a filled one
// changes that line; the price, quantity, rate and GST go out as the numbers their boxes show.
void frmKVTNoteDebit::SaveNoteLine()
{
    QString qty = txtQty->Text();
    if (cboBillCode->Text().trimmed().isEmpty() || To_Double(qty) == 0) {
        message(QStringLiteral("Invalid Line entry."), platform::vbCritical);
        return;
    }
    if (cboBillUOM->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Please specify billing UOM."), platform::vbInformation);
        return;
    }
    // Users below level 50 cannot touch a closed note; from level 50 the request goes on to the
    // server, which has the last word.
    if (g_oLogin->AccessLvl() < 50 && txtStatus->Text() == QLatin1String("CLOSED")) {
        message(QStringLiteral("Debit Note already closed."), platform::vbCritical);
        return;
    }
    // The row count is taken before the reload to find the end of the list. With 25 rows next is
    // 26 and the grid is later scrolled to row 16; with 6 rows it is 7 and the grid starts at row
    // 1. A changed line gives 0, which keeps the position LoadNoteLines restored.
    const int next = txtLineNo->Text().trimmed().isEmpty() ? Grid->Rows() + 1 : 0;
    auto number = [](TextBox* box) { return N(Text_To_Number(box->Text())); };
    StatusRow status;
    {
        std::unique_ptr<platform::Recordset> rs = firstRow(call(
            QStringLiteral("acc_debit_note_detail_update"),
            {C(cboCompany->Text()), C(cboDebitNote->Text()), C(txtLineNo->Text()), C(cboBillingGroup->Text()),
             C(cboBillCode->Text()), C(txtBillDetail->Text()), C(txtBillReference->Text()), C(cboBillUOM->Text()),
             number(txtUnitPrice), number(txtQty), number(txtLineGSTrate), number(txtLineGSTAmount),
             C(g_oLogin->User_ID())}));
        if (rs)
            status = StatusRow::read(*rs);
    }
    // A refused line keeps what was typed, so that it can be mended and sent again.
    if (status.sqlstatus != 0)
        message(status.sqlmsg, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    LoadNoteLines();
    if (next > 0)
        Grid_Set_Top_Row(*Grid, next > 10 ? next - 10 : 1);
    // Zero and positive answers count as accepted, so a positive one shows its message and still
    // clears the fields.
    if (status.sqlstatus >= 0)
        ClearNoteLine();
}

void frmKVTNoteDebit::DeleteNoteLine()
{
    // A blank number stops here, so the delete call never goes out without naming a line.
    const QString line = txtLineNo->Text().trimmed();
    if (line.isEmpty())
        return;
    // Deleting is stricter than saving: it needs the status DATA ENTRY, whatever the user's level.
    if (txtStatus->Text() != QLatin1String("DATA ENTRY")) {
        message(QStringLiteral("Debit Note already processed. Deletion not permitted."), platform::vbInformation);
        return;
    }
    if (message(QStringLiteral("Delete Line ") + line, platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes)
        return;
    StatusRow status;
    {
        std::unique_ptr<platform::Recordset> rs =
            firstRow(call(QStringLiteral("acc_debit_note_delete"),
                          {C(cboCompany->Text()), C(cboDebitNote->Text()), N(line), C(g_oLogin->User_ID())}));
        if (rs)
            status = StatusRow::read(*rs);
    }
    LoadNoteLines();
    // A deleted line leaves the fields, so that a second save cannot send its number again.
    if (status.sqlstatus >= 0)
        ClearNoteLine();
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

// Called with the client alone, acc_billing_code_get supplies the client's billing groups; the
// pricing handlers call the same procedure with group, code and quantity added. The first group is
// preselected, as it takes part in the price look-up.
void frmKVTNoteDebit::LoadBillingGroups()
{
    if (cboClient->Text().trimmed().isEmpty())
        return;
    cboBillingGroup->Clear();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("acc_billing_code_get"), {C(cboClient->Text())}));
    for (; rs && !rs->Eof(); rs->MoveNext())
        cboBillingGroup->AddItem(rs->Text(QStringLiteral("billing_group")));
    if (cboBillingGroup->ListCount() > 0)
        cboBillingGroup->setListIndex(0);
}

void frmKVTNoteDebit::ClearNoteLine()
{
    // The blank number is what turns the next save into a new line. Groups and units only lose
    // their selection and keep their lists, while the bill code list is emptied.
    txtLineNo->setText(QString());
    cboBillingGroup->setListIndex(-1);
    cboBillCode->Clear();
    txtBillDetail->setText(QString());
    txtBillReference->setText(QString());
    cboBillUOM->setListIndex(-1);
    for (TextBox* box : {txtQty, txtUnitPrice, txtLineAmount, txtLineTotal, txtLineGSTrate, txtLineGSTAmount})
        box->setText(QString());
}

} // namespace accounting
