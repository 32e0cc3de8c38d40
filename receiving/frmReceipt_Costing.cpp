// The costing page of the receipt screen ("mnuReceiptCosting"): the receipt's cost lines
// (product lines the server makes from the receipt's lines, service charges added here)
// with the totals the server computes, the line entry with its look-ups, save, delete and
// Post Costing.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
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
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace receiving {

using namespace controls;

namespace {

// The kind of a cost line travels in the tag of cbotxtCostID and is sent with the save. This is
// the kind of lines entered by hand; lines loaded from the server bring their own code_type.
const QString kServiceKind = QStringLiteral("SERVICE");

// Prepares one argument for the costing calls. The type defaults to "C" for characters; numbers
// such as line, quantity and unit price have to ask for "N".
QString costArg(const QString& text, const char* type = "C")
{
    return Sql_Value(text, QString::fromLatin1(type));
}

} // namespace

void frmReceipt::declareCostingPage()
{
    // The controls name their parent by this text, so it must match the object name of the costing
    // frame.
    const QString page = QStringLiteral("fraCosting");
    declareControls(this, {
        {Kind::Label, "lblCostLine", "Line #", 120, 3225, 780, 255, page},
        {Kind::TextBox, "txtLine", "", 900, 3180, 600, 315, page, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblCostID", "Product ID", 1620, 3225, 1080, 255, page},
        {Kind::ComboBox, "cbotxtCostID", "", 2700, 3180, 1800, 315, page},
        {Kind::Label, "lblCostItemDesc", "Description", 4620, 3225, 1080, 255, page},
        {Kind::TextBox, "txtCostItemDesc", "", 5700, 3180, 5820, 315, page, -1, Locked | NoTabStop},
        {Kind::Label, "lblCostGrade", "Grade", 120, 3645, 780, 255, page},
        {Kind::TextBox, "txtCostGrade", "", 900, 3600, 600, 315, page},
        {Kind::Label, "lblCostUOM", "UOM", 1620, 3645, 1080, 255, page},
        {Kind::TextBox, "txtCostUOM", "", 2700, 3600, 720, 315, page},
        {Kind::Label, "lblCostQty", "Quantity", 3540, 3645, 960, 255, page},
        {Kind::TextBox, "txtCostQty", "", 4500, 3600, 1080, 315, page, -1, AlignRight},
        {Kind::Label, "lblInvoiceCurrency", "Invoice Currency", 5700, 3645, 1500, 255, page},
        {Kind::ComboBox, "cboInvoiceCurrency", "", 7200, 3600, 900, 315, page},
        {Kind::Label, "lblUnitCost", "Unit Price", 8280, 3645, 1080, 255, page},
        {Kind::TextBox, "txtUnitCost", "", 9360, 3600, 1320, 315, page, -1, AlignRight},
        {Kind::Label, "lblInvoiceTotal", "Invoice Total", 120, 4245, 1500, 255, page},
        {Kind::TextBox, "txtInvoiceTotal", "", 1620, 4200, 1380, 315, page, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblServiceTotal", "Services Charges", 3180, 4245, 1800, 255, page},
        {Kind::TextBox, "txtServiceTotal", "", 4980, 4200, 1320, 315, page, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblLCF", "Landed Cost Factor", 6480, 4245, 2040, 255, page},
        {Kind::TextBox, "txtLCF", "", 8520, 4200, 960, 315, page, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblLocalCurrency", "Local Currency", 120, 4665, 1500, 255, page},
        {Kind::ComboBox, "cboLocalCurrency", "", 1620, 4620, 1020, 315, page},
        {Kind::Label, "lblExchangeRate", "Exchange Rate", 3180, 4665, 1800, 255, page},
        {Kind::TextBox, "txtExchangeRate", "", 4980, 4620, 1320, 315, page, -1, AlignRight},
    });
    // The members point at nothing usable until this point: ctl finds controls by name, so the
    // declaration above has to come first, and a renamed control must be changed in both places.
    txtLine = ctl<TextBox>(this, QStringLiteral("txtLine"));
    cbotxtCostID = ctl<ComboBox>(this, QStringLiteral("cbotxtCostID"));
    txtCostItemDesc = ctl<TextBox>(this, QStringLiteral("txtCostItemDesc"));
    txtCostGrade = ctl<TextBox>(this, QStringLiteral("txtCostGrade"));
    txtCostUOM = ctl<TextBox>(this, QStringLiteral("txtCostUOM"));
    txtCostQty = ctl<TextBox>(this, QStringLiteral("txtCostQty"));
    cboInvoiceCurrency = ctl<ComboBox>(this, QStringLiteral("cboInvoiceCurrency"));
    txtUnitCost = ctl<TextBox>(this, QStringLiteral("txtUnitCost"));
    txtInvoiceTotal = ctl<TextBox>(this, QStringLiteral("txtInvoiceTotal"));
    txtServiceTotal = ctl<TextBox>(this, QStringLiteral("txtServiceTotal"));
    txtLCF = ctl<TextBox>(this, QStringLiteral("txtLCF"));
    cboLocalCurrency = ctl<ComboBox>(this, QStringLiteral("cboLocalCurrency"));
    txtExchangeRate = ctl<TextBox>(this, QStringLiteral("txtExchangeRate"));
    // An entry nobody has loaded a line into is a service charge, so the tag is set before the
    // first save can read it.
    controls::setTag(cbotxtCostID, kServiceKind);
    // The grid is not among the controls declared above; it has to exist before this method runs.
    connect(grdCosting, &FlexGrid::Click, this, &frmReceipt::grdCosting_Click);
    stock::lookUpOnDropDown(cbotxtCostID, [this] { cbotxtCostID_DropDown(); });
    // Both currency boxes share one handler, because a change to either one alters the exchange
    // rate.
    stock::lookUpOnDropDown(cboInvoiceCurrency, [this] { Costing_Currency_DropDown(cboInvoiceCurrency); });
    stock::lookUpOnDropDown(cboLocalCurrency, [this] { Costing_Currency_DropDown(cboLocalCurrency); });
}

// Entering the page loads the costing; a receipt without cost lines has them created.
void frmReceipt::Enter_Costing_Page()
{
    // The count is only meaningful after loading. Row 0 is the heading, so one row means there are
    // no cost lines yet, and two rows mean there is one.
    Load_Receipt_Costing();
    if (grdCosting->Rows() <= 1)
        Create_Receipt_Costing();
}

void frmReceipt::Create_Receipt_Costing()
{
    // Without a receipt number there is nothing to create lines from, so the server is not called.
    if (vb::Trim(cboReceiptNo->Text()).isEmpty())
        return;
    Execute_Update(QStringLiteral("receipt_costing_detail_create ") + costArg(cboClient->Text()) + QStringLiteral(", ")
                       + costArg(cboReceiptNo->Text()) + QStringLiteral(", ") + costArg(g_oLogin->User_ID()),
                   true);
    // Loads directly instead of going back through Enter_Costing_Page, so a receipt for which the
    // server creates no lines is tried once and does not loop.
    Load_Receipt_Costing();
}

void frmReceipt::Load_Receipt_Costing()
{
    // Only the heading row is kept, and the remembered row is reset with it because it would
    // otherwise point into rows that are gone.
    grdCosting->setRows(1);
    m_nCostingRow = 0;
    // The same call runs twice: first to read the totals, which are taken from the first row of
    // the answer, then through Load_Grid to fill the grid.
    const QString call = QStringLiteral("receipt_costing_get ") + costArg(cboClient->Text()) + QStringLiteral(", ")
                         + costArg(cboReceiptNo->Text());
    auto rs = ExecuteSQL(call);
    if (rs && !rs->Eof()) {
        txtInvoiceTotal->setText(rs->Text(QStringLiteral("invoice_total")));
        txtServiceTotal->setText(rs->Text(QStringLiteral("service_total")));
        txtLCF->setText(rs->Text(QStringLiteral("lcf")));
        const QString local = rs->Text(QStringLiteral("local_currency"));
        // A blank currency from the server leaves the box alone, so a currency the user has
        // already chosen is kept.
        if (!vb::Trim(local).isEmpty())
            cboLocalCurrency->setText(local);
        // Closed before Load_Grid sends the call again.
        rs->Close();
    }
    Load_Grid(*grdCosting, call);
}

void frmReceipt::grdCosting_Click()
{
    // A click on the heading, or on a grid without lines, selects nothing.
    if (grdCosting->Rows() <= 1 || grdCosting->Row() < 1)
        return;
    m_nCostingRow = Grid_Select_Row(m_nCostingRow, *grdCosting);
    // The grid's text is reduced to a whole number before it is sent: "3.00" becomes "3".
    const QString line = QString::number(long(vb::Val(grdCosting->TextMatrix(grdCosting->Row(), 0))));
    // With the line number as third argument the same procedure answers for that one line, so the
    // entry is filled from the server and not from the grid's cells.
    auto rs = ExecuteSQL(QStringLiteral("receipt_costing_get ") + costArg(cboClient->Text()) + QStringLiteral(", ")
                         + costArg(cboReceiptNo->Text()) + QStringLiteral(", ") + costArg(line, "N"));
    if (!rs || rs->Eof())
        return;
    txtLine->setText(rs->Text(QStringLiteral("Line_No")));
    Combo_Show_Value(cbotxtCostID, rs->Text(QStringLiteral("item_no")));
    // Must be set before the description is fetched below, which reads this tag to choose between
    // the product master and the service charges. It is also what a later save sends as the line's
    // kind.
    controls::setTag(cbotxtCostID, rs->Text(QStringLiteral("code_type")));
    txtCostGrade->setText(rs->Text(QStringLiteral("Grade")));
    txtCostUOM->setText(rs->Text(QStringLiteral("UOM")));
    txtCostQty->setText(rs->Text(QStringLiteral("Qty")));
    cboInvoiceCurrency->setText(rs->Text(QStringLiteral("invoice_Currency")));
    txtUnitCost->setText(rs->Text(QStringLiteral("unit_cost")));
    rs->Close();
    txtCostItemDesc->setText(controls::tag(cbotxtCostID) == u"PRODUCT"
                                 ? Get_Product_Description(cboClient->Text(), cbotxtCostID->Text())
                                 : Get_Parameter_Description(QStringLiteral("SERVICE_CHARGE"), cbotxtCostID->Text()));
    // The ID of a stored line cannot be changed, only its other values. Clear_Costing_Entry opens
    // the field again.
    Set_Control_Enabled(cbotxtCostID, false, 1);
}

void frmReceipt::cbotxtCostID_DropDown()
{
    // Opening the list makes the entry a service charge, whatever kind it had before, because only
    // service charges are offered.
    controls::setTag(cbotxtCostID, kServiceKind);
    Parameter_Help(QStringLiteral("SERVICE_CHARGE"), cbotxtCostID, txtCostItemDesc);
    // These defaults are written each time the list has been opened, without looking at what was
    // chosen, so they replace a unit, grade or quantity typed earlier.
    txtCostUOM->setText(QStringLiteral("EA"));
    txtCostGrade->setText(QStringLiteral("01"));
    txtCostQty->setText(QStringLiteral("1"));
}

void frmReceipt::Costing_Currency_DropDown(ComboBox* combo)
{
    Parameter_Help(QStringLiteral("CURRENCY"), combo);
    // Asked for after the look-up, so the rate belongs to the currency just chosen. Both boxes are
    // read whichever one was opened.
    const double rate = Get_Exchange_Rate(cboClient->Text(), cboInvoiceCurrency->Text(), cboLocalCurrency->Text());
    // Only a positive rate is taken over: 1.25 is written to the box, while 0 leaves the earlier
    // text, including a rate typed by hand.
    if (rate > 0)
        txtExchangeRate->setText(vb::CStr(rate));
}

QString frmReceipt::costingUpdateCall() const
{
    // Fourteen arguments without names, so their order has to stay as the procedure expects. A
    // line picked from the grid sends its number, and a new one sends the blank txtLine. Local
    // currency, document reference and exchange rate belong to the receipt's screen but go along
    // with each line.
    return QStringLiteral("receipt_costing_update ")
           + QStringList{costArg(cboClient->Text()),          costArg(cboReceiptNo->Text()),
                         costArg(txtLine->Text(), "N"),       costArg(controls::tag(cbotxtCostID)),
                         costArg(cbotxtCostID->Text()),       costArg(txtCostGrade->Text()),
                         costArg(txtCostUOM->Text()),         costArg(txtCostQty->Text(), "N"),
                         costArg(cboInvoiceCurrency->Text()), costArg(txtUnitCost->Text(), "N"),
                         costArg(cboLocalCurrency->Text()),   costArg(cboDocRef->Text()),
                         costArg(txtExchangeRate->Text()),    costArg(g_oLogin->User_ID())}
                 .join(QStringLiteral(", "));
}

void frmReceipt::Save_Costing_Line()
{
    // The outcome is kept because the reload follows in either case: lines and totals are computed
    // by the server, and reloading does not touch the boxes of the line entry.
    const bool saved = Execute_Update(costingUpdateCall(), true);
    Load_Receipt_Costing();
    // A refused line stays in the entry for the user to mend.
    if (saved)
        Clear_Costing_Entry();
}

void frmReceipt::Clear_Costing_Entry()
{
    txtLine->setText(QString());
    cbotxtCostID->Clear();
    // Without this the next new charge would be sent with the kind of the line shown last, for
    // example PRODUCT.
    controls::setTag(cbotxtCostID, kServiceKind);
    for (TextBox* box : {txtCostGrade, txtCostUOM, txtCostQty, txtUnitCost, txtCostItemDesc})
        box->setText(QString());
    cboInvoiceCurrency->setText(QString());
    // Undoes the lock grdCosting_Click puts on the ID, so a new line can be entered.
    Set_Control_Enabled(cbotxtCostID, true, 1);
}

void frmReceipt::Clear_Costing_Totals()
{
    // The exchange rate is emptied here and not in Clear_Costing_Entry, so it stays in place from
    // one saved line to the next.
    for (TextBox* box : {txtInvoiceTotal, txtServiceTotal, txtLCF, txtExchangeRate})
        box->setText(QString());
    cboLocalCurrency->Clear();
    grdCosting->setRows(1);
}

void frmReceipt::Delete_Receipt_Costing()
{
    // The line number in the entry decides the extent: "3" deletes that line, a blank one deletes
    // the whole costing of the receipt. The question is worded from the same test, so the user is
    // told which of the two will happen.
    const bool whole = vb::Trim(txtLine->Text()).isEmpty();
    if (platform::ui().msgBox(Translate(whole ? QStringLiteral("Delete costing for receipt?")
                                              : QStringLiteral("Delete selected line?")),
                              platform::vbYesNo + platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    // The blank number is passed on as it is; there is no separate call for deleting everything.
    Execute_Update(QStringLiteral("receipt_costing_delete ") + costArg(cboClient->Text()) + QStringLiteral(", ")
                       + costArg(cboReceiptNo->Text()) + QStringLiteral(", ") + costArg(txtLine->Text(), "N")
                       + QStringLiteral(", ") + costArg(g_oLogin->User_ID()),
                   true);
    Load_Receipt_Costing();
}

void frmReceipt::cmdProcess_Click()
{
    // Anything other than Yes stops here, and No is the default button, so posting needs a
    // deliberate choice.
    if (platform::ui().msgBox(Translate(QStringLiteral("Receipt costing entry completed?")),
                              platform::vbYesNo + platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    Execute_Update(QStringLiteral("receipt_costing_post ") + costArg(cboClient->Text()) + QStringLiteral(", ")
                       + costArg(cboReceiptNo->Text()) + QStringLiteral(", ") + costArg(g_oLogin->User_ID()),
                   false);
    // Loaded again without regard to the result, so the page shows the costing as the server holds
    // it after the posting attempt.
    Load_Receipt_Costing();
}

} // namespace receiving
