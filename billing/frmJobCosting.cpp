// Job costing: layout, the mode by Tag, the lines or rates listed, the proposed quantity
// and rate, the amount-tax-total cascade, saves and deletes by mode, look-ups and the
// report.

#include "billing/frmJobCosting.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/MaskEdBox.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace billing {

namespace {

using namespace controls;

// The two modes of the screen. The texts are also the names under which Load_Grid_Title finds the
// grid's headings, so they are more than internal marks.
const QString kJobCost = QStringLiteral("JOBCOST");
const QString kJobRate = QStringLiteral("JOBRATE");
// The part after the semicolon is for negative numbers: -1234.5 shows as (1,234.500).
const QString kAmountFormat = QStringLiteral("#,##0.000;(#,##0.000)");

double boxNumber(const MaskEdBox* box)
{
    QString text = box->Text();
    return To_Double(text);
}

QString plain(double value)
{
    return vb::CStr(QVariant(value));
}

} // namespace

// The layout comes first because connectEvents uses the control pointers that declareLayout sets.
// Data waits for loadScreen.
frmJobCosting::frmJobCosting() : Screen(QStringLiteral("frmJobCosting"), 11160, 8040)
{
    setCaption(QStringLiteral("Job Costing Entry"));
    declareLayout();
    connectEvents();
}

void frmJobCosting::declareLayout()
{
    // The two frame names serve three times: as the frame's own name, as the parent of its
    // controls and in the pointer look-up below.
    const QString c = QStringLiteral("fraJobCommon");
    const QString j = QStringLiteral("fraJobCost");
    declareControls(this, QList<ControlDecl>{
        {Kind::Label, "lblClient", "Client", 120, 195, 1140, 255},
        {Kind::ComboBox, "cboClient", "", 1320, 150, 1800, 315},
        {Kind::Label, "lblDate", "Job Date", 3360, 195, 1140, 255},
        {Kind::DTPicker, "dtpDate", "", 4560, 150, 1800, 315, QString(), -1, 0, dtpShortDate},
        {Kind::Frame, "fraJob", "", 120, 540, 10920, 660},
        {Kind::Label, "lblJobType", "Job Type", 120, 255, 1080, 255, "fraJob"},
        {Kind::ComboBox, "cboJobType", "", 1200, 210, 1800, 315, "fraJob"},
        {Kind::Label, "lblJobNo", "Job Reference", 3240, 255, 1320, 255, "fraJob"},
        {Kind::ComboBox, "cboJobNo", "", 4620, 210, 2400, 315, "fraJob"},
        {Kind::Frame, c, "", 120, 1260, 10920, 1140},
        {Kind::Label, "lblLineNo", "Line", 120, 255, 1080, 255, c},
        {Kind::TextBox, "txtLineNo", "", 1200, 210, 900, 315, c, -1, Locked | NoTabStop | AlignCenter},
        {Kind::Label, "lblServiceCode", "Service Code", 2280, 255, 1260, 255, c},
        {Kind::ComboBox, "cboServiceCode", "", 3600, 210, 1800, 315, c},
        {Kind::Label, "lblServiceProvider", "Service Provider", 5580, 255, 1500, 255, c},
        {Kind::ComboBox, "cboServiceProvider", "", 7140, 210, 1800, 315, c},
        {Kind::Label, "lblUOM", "UOM", 120, 675, 1080, 255, c},
        {Kind::ComboBox, "cboUOM", "", 1200, 630, 1500, 315, c, -1, 0, 2},
        {Kind::Label, "lblQty", "Quantity", 2880, 675, 1020, 255, c},
        {Kind::MaskEdBox, "mskQty", "", 3960, 630, 1440, 315, c, -1, AlignRight},
        {Kind::Label, "lblUnitRate", "Unit Rate", 5580, 675, 1500, 255, c},
        {Kind::MaskEdBox, "mskUnitRate", "", 7140, 630, 1440, 315, c, -1, AlignRight},
        {Kind::Frame, j, "", 120, 2460, 10920, 1140},
        {Kind::Label, "lblAmount", "Amount", 120, 255, 1080, 255, j},
        {Kind::MaskEdBox, "mskAmount", "", 1200, 210, 1440, 315, j, -1, AlignRight},
        {Kind::Label, "lblTaxRate", "Tax Rate", 2880, 255, 1020, 255, j},
        {Kind::MaskEdBox, "mskTaxRate", "", 3960, 210, 1440, 315, j, -1, AlignRight},
        {Kind::Label, "lblTax", "Tax Payable", 5580, 255, 1500, 255, j},
        {Kind::MaskEdBox, "mskTax", "", 7140, 210, 1440, 315, j, -1, AlignRight},
        {Kind::Label, "lblTotal", "Total", 8760, 255, 600, 255, j},
        {Kind::TextBox, "txtTotal", "", 9360, 210, 1440, 315, j, -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblInvoiceNo", "Invoice Reference", 120, 675, 1740, 255, j},
        {Kind::TextBox, "txtInvoiceNo", "", 1920, 630, 2400, 315, j},
        {Kind::Label, "lblInvoiceDate", "Invoice Date", 4560, 675, 1260, 255, j},
        {Kind::DTPicker, "dtpInvoiceDate", "", 5880, 630, 1800, 315, j, -1, CheckBoxStyle, dtpShortDate},
        {Kind::FlexGrid, "Grid", "", 120, 3720, 10920, 4200},
    });
    // Each pointer is found by the name declared above, so a renamed control must be changed in
    // both places.
    cboClient = ctl<ComboBox>(this, "cboClient");
    lblDate = ctl<Label>(this, "lblDate");
    dtpDate = ctl<DTPicker>(this, "dtpDate");
    fraJob = ctl<Frame>(this, "fraJob");
    cboJobType = ctl<ComboBox>(this, "cboJobType");
    cboJobNo = ctl<ComboBox>(this, "cboJobNo");
    fraJobCommon = ctl<Frame>(this, c);
    txtLineNo = ctl<TextBox>(this, "txtLineNo");
    cboServiceCode = ctl<ComboBox>(this, "cboServiceCode");
    cboServiceProvider = ctl<ComboBox>(this, "cboServiceProvider");
    cboUOM = ctl<ComboBox>(this, "cboUOM");
    lblQty = ctl<Label>(this, "lblQty");
    mskQty = ctl<MaskEdBox>(this, "mskQty");
    mskUnitRate = ctl<MaskEdBox>(this, "mskUnitRate");
    fraJobCost = ctl<Frame>(this, j);
    mskAmount = ctl<MaskEdBox>(this, "mskAmount");
    mskTaxRate = ctl<MaskEdBox>(this, "mskTaxRate");
    mskTax = ctl<MaskEdBox>(this, "mskTax");
    txtTotal = ctl<TextBox>(this, "txtTotal");
    txtInvoiceNo = ctl<TextBox>(this, "txtInvoiceNo");
    dtpInvoiceDate = ctl<DTPicker>(this, "dtpInvoiceDate");
    Grid = ctl<FlexGrid>(this, "Grid");
    dtpDate->setToolTipText(QStringLiteral("Job Date"));
    txtLineNo->setToolTipText(QStringLiteral("Clear field to add new line"));
    dtpInvoiceDate->setToolTipText(QStringLiteral("Date  will not be saved if no invoice reference is specified"));
    for (MaskEdBox* box : {mskQty, mskUnitRate, mskAmount, mskTaxRate, mskTax})
        box->setFormat(kAmountFormat);
    // The user cannot type a line number: it comes from a clicked row and is blanked by cmdClear.
    // The total is written by computeTotal alone.
    Set_Control_Locked(txtLineNo, true, 0);
    Set_Control_Locked(txtTotal, true, 0);
    txtInvoiceNo->setMaxLength(50);
}

// Wires the cascade: quantity or unit rate leads to the amount, amount and tax rate to the tax,
// amount and tax to the total. An amount typed by hand is wired to the total only, so the tax in
// its box stands until the tax rate, quantity or unit rate changes.
void frmJobCosting::connectEvents()
{
    connect(Grid, &FlexGrid::Click, this, &frmJobCosting::Grid_Click);
    connect(cboUOM, &ComboBox::Click, this, &frmJobCosting::cboUOM_Click);
    // A job reference belongs to one job type, so a new type drops the reference and the list
    // looked up for the old one.
    connect(cboJobType, &ComboBox::Click, this, [this] {
        cboJobNo->Clear();
        cboJobNo->setText(QString());
    });
    // The flag tells cboClient_DropDown whether the box holds a search text. The company is kept
    // in step because the service look-ups search by it, not by the client.
    connect(cboClient, &ComboBox::Change, this, [this] {
        m_bClientTyped = true;
        m_sClientCompany = Get_Client_Company(cboClient->Text());
    });
    upperCaseTyping(cboClient);
    lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    lookUpOnDropDown(cboJobNo, [this] { cboJobNo_DropDown(); });
    lookUpOnDropDown(cboServiceCode, [this] { cboServiceCode_DropDown(); });
    lookUpOnDropDown(cboServiceProvider, [this] { cboServiceProvider_DropDown(); });
    for (MaskEdBox* box : {mskQty, mskUnitRate})
        connect(box, &MaskEdBox::Change, this, &frmJobCosting::computeAmount);
    connect(mskTaxRate, &MaskEdBox::Change, this, &frmJobCosting::computeTax);
    for (MaskEdBox* box : {mskAmount, mskTax})
        connect(box, &MaskEdBox::Change, this, &frmJobCosting::computeTotal);
}

// Sets the starting values, but neither the mode nor the lines: those wait for the first
// activation, when the opener has had the chance to set the Tag and fill the boxes.
void frmJobCosting::loadScreen()
{
    m_bFirstActivate = true;
    dtpDate->setValue(QDateTime(platform::now().date(), QTime(0, 0)));
    // An empty value leaves the invoice date unset, so a line without an invoice sends no date.
    dtpInvoiceDate->setValue(QVariant());
    if (cboClient->Text().trimmed().isEmpty())
        Show_Current_Client(cboClient, nullptr);
    m_sClientCompany = Get_Client_Company(cboClient->Text());
    // Comes after the client box is filled, because that may raise Change and so set the flag.
    m_bClientTyped = false;
    Load_UOM_Combo(cboUOM);
    // Filled only while the list is empty, so a second load neither doubles the entries nor resets
    // the type chosen.
    if (cboJobType->ListCount() == 0) {
        cboJobType->AddItem(QStringLiteral("INBOUND"));
        cboJobType->AddItem(QStringLiteral("OUTBOUND"));
        cboJobType->setListIndex(0);
        cboJobNo->Clear();
    }
}

void frmJobCosting::Form_Activate()
{
    Screen::Form_Activate();
    if (m_bFirstActivate) {
        // ApplyMode ends by loading the lines, so this branch returns without the comparison
        // below.
        ApplyMode();
        m_bFirstActivate = false;
        return;
    }
    // An opener that fills a screen already open with another client or job gets that
    // job's lines, not the ones the list still shows.
    if (m_sMode == kJobCost
        && m_sShownJob != cboClient->Text() + u'\t' + cboJobType->Text() + u'\t' + cboJobNo->Text())
        LoadLines();
}

// Turns the one form into either of two screens by its Tag: job rates for "g_fJobRate", cost lines
// for anything else. The mode then decides which call lists, saves and deletes, and how Grid_Click
// reads the columns.
void frmJobCosting::ApplyMode()
{
    const bool rates = Tag() == u"g_fJobRate";
    m_sMode = rates ? kJobRate : kJobCost;
    // One date box serves both modes: the job's date for a cost line, the last valid day for a
    // rate.
    lblDate->setCaption(Translate(rates ? QStringLiteral("Valid Till") : QStringLiteral("Job Date")));
    // Hiding the two frames hides what is in them. The quantity has to be named by itself, since
    // its frame also holds the fields a rate needs.
    for (QWidget* w : std::initializer_list<QWidget*>{fraJob, fraJobCost, lblQty, mskQty})
        w->setVisible(!rates);
    Load_Grid_Title(m_sMode, 0, *Grid, nullptr, QString());
    LoadLines();
}

// Lists the rates of the client, or the cost lines of the job. Note the argument order:
// job_cost_detail_get takes the job reference before the job type, while the save and delete calls
// take the type first.
void frmJobCosting::LoadLines()
{
    // Only the heading row stays, so the former job's lines are gone even if the call brings
    // nothing.
    Grid->setRows(1);
    // Remembers whose lines are shown, for the comparison in Form_Activate. The tabs keep the
    // parts apart: without them client A with type BC would equal client AB with type C.
    m_sShownJob = cboClient->Text() + u'\t' + cboJobType->Text() + u'\t' + cboJobNo->Text();
    if (m_sMode == kJobRate)
        Load_Grid(*Grid, call(QStringLiteral("job_rate_detail_get"), {C(cboClient->Text())}));
    else
        Load_Grid(*Grid, call(QStringLiteral("job_cost_detail_get"),
                              {C(cboClient->Text()), C(cboJobNo->Text()), C(cboJobType->Text())}));
}

// Proposes a quantity from the order's volume or weight. A unit outside the list gives 0 without
// asking the server, and so does an order that has no answer row.
double frmJobCosting::QuantityFromOrder(const QString& unit)
{
    static const QStringList weighed{"CBM", "M3", "KG", "MTON", "RTON"};
    if (!weighed.contains(unit.toUpper()))
        return 0;
    std::unique_ptr<platform::Recordset> rs =
        firstRow(call(QStringLiteral("order_volume_weight_get"),
                      {C(cboClient->Text()), C(cboJobType->Text()), C(cboJobNo->Text())}));
    if (!rs)
        return 0;
    if (unit == u"M3" || unit == u"CBM")
        return rs->Fields(QStringLiteral("order_volume")).toDouble();
    // The weight of the order is scaled for KG only: 1.25 gives 1250 here and 1.25 for MTON.
    if (unit == u"KG")
        return rs->Fields(QStringLiteral("order_weight")).toDouble() * 1000;
    if (unit == u"MTON")
        return rs->Fields(QStringLiteral("order_weight")).toDouble();
    return 0;
}

// The agreed rate for this client, provider, service and unit. Without an answer row it is 0,
// which the callers write into the box over what stood there.
double frmJobCosting::GetJobRate(const QString& client, const QString& provider, const QString& code,
                                 const QString& unit)
{
    std::unique_ptr<platform::Recordset> rs =
        firstRow(call(QStringLiteral("job_rate_get"), {C(client), C(provider), C(code), C(unit)}));
    return rs ? rs->Fields(QStringLiteral("unit_rate")).toDouble() : 0;
}

// Choosing a unit replaces both quantity and unit rate, including values typed before. Each change
// runs computeAmount; the first one still uses the old rate, and the second sets the amount right.
void frmJobCosting::cboUOM_Click()
{
    mskQty->setText(plain(QuantityFromOrder(cboUOM->Text())));
    mskUnitRate->setText(
        plain(GetJobRate(cboClient->Text(), cboServiceProvider->Text(), cboServiceCode->Text(), cboUOM->Text())));
}

// With quantity 10 and unit rate 2.5 the amount becomes 25; at a tax rate of 7 computeTax then
// makes the tax 1.75, and the total is 26.75.
void frmJobCosting::computeAmount()
{
    mskAmount->setText(plain(boxNumber(mskQty) * boxNumber(mskUnitRate)));
    computeTax();
}

// The tax rate is a percentage, hence the division by 100.
void frmJobCosting::computeTax()
{
    mskTax->setText(plain(boxNumber(mskTaxRate) / 100 * boxNumber(mskAmount)));
}

void frmJobCosting::computeTotal()
{
    // A local copy, so that the formatting call cannot alter the program-wide currency format.
    QString format = g_sCurrencyFormat;
    txtTotal->setText(Format_Number_Text(plain(boxNumber(mskAmount) + boxNumber(mskTax)), format));
}

// Copies the clicked row into the boxes for a change or a delete. The two modes have different
// columns: the unit rate is column 5 in a rate row and column 6 in a cost row, where 5 is the
// quantity.
void frmJobCosting::Grid_Click()
{
    // Only the heading row is there, so there is nothing to pick.
    if (Grid->Rows() < 2)
        return;
    // Taken before Grid_Select_Row, so the cells come from the clicked row whatever that call does
    // to the current one.
    const int row = Grid->Row();
    m_nBoldRow = Grid_Select_Row(m_nBoldRow, *Grid);
    auto cell = [this, row](int col) { return Grid->TextMatrix(row, col); };
    txtLineNo->setText(cell(0));
    cboServiceCode->setText(cell(1));
    cboServiceProvider->setText(cell(2));
    if (m_sMode == kJobRate) {
        cboUOM->setText(cell(4));
        mskUnitRate->setText(cell(5));
        // A cell that is no date leaves the date box as it was, unlike the invoice date below,
        // which is then emptied.
        const QDate till = vb::CDate(cell(6)).date();
        if (till.isValid())
            dtpDate->setValue(QDateTime(till, QTime(0, 0)));
        return;
    }
    // The unit goes first, because selecting it may raise Click, whose handler proposes a quantity
    // and a rate. The stored figures set after it then win.
    Find_In_List(cell(4), cboUOM);
    mskUnitRate->setText(cell(6));
    mskQty->setText(cell(5));
    // Amount, tax rate and tax follow quantity and rate, and in this order, because each earlier
    // box can recompute the later ones. A line of 3 at 10 saved with an amount of 28 would
    // otherwise show 30, and a stored tax would give way to the computed one.
    mskAmount->setText(cell(7));
    mskTaxRate->setText(cell(8));
    mskTax->setText(cell(9));
    txtInvoiceNo->setText(cell(11));
    const QDate invoiced = vb::CDate(cell(12)).date();
    dtpInvoiceDate->setValue(invoiced.isValid() ? QVariant(QDateTime(invoiced, QTime(0, 0))) : QVariant());
}

// Judges the answer of a save or delete. Only a negative status is a refusal and shows the
// server's message; 0 and positive ones pass silently, whereas BillingGroupCheck passes 0 alone.
bool frmJobCosting::accepted(const QString& callText)
{
    std::unique_ptr<platform::Recordset> rs = firstRow(callText);
    if (!rs)
        return true;
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus >= 0)
        return true;
    Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    return false;
}

// A refused save leaves the boxes filled, so the user can correct them and save again. An accepted
// one keeps client and job, so LoadLines shows the new line among the others and the next can be
// entered.
void frmJobCosting::cmdSave()
{
    if (!(m_sMode == kJobRate ? SaveJobRate() : SaveJobCostLine()))
        return;
    cmdClear();
    LoadLines();
}

// Sends the amount and tax as they stand in their boxes, not computed afresh, so figures typed
// over the proposals are kept. The total is not sent. The literals are positional and must keep
// the procedure's order.
bool frmJobCosting::SaveJobCostLine()
{
    auto n = [](const MaskEdBox* box) { return N(boxNumber(box)); };
    return accepted(call(QStringLiteral("job_cost_detail_update"),
                         {C(cboClient->Text()), C(cboJobType->Text()), C(cboJobNo->Text()),
                          N(txtLineNo->Text().trimmed()), D(dtpDate->Value()), C(cboServiceCode->Text()),
                          C(cboServiceProvider->Text()), C(cboUOM->Text()), n(mskQty), n(mskUnitRate), n(mskAmount),
                          n(mskTaxRate), n(mskTax), C(txtInvoiceNo->Text()), D(dtpInvoiceDate->Value()),
                          C(g_oLogin->User_ID())}));
}

// The one date box fills two arguments, the second and the eighth.
bool frmJobCosting::SaveJobRate()
{
    return accepted(call(QStringLiteral("job_rate_detail_update"),
                         {C(cboClient->Text()), D(dtpDate->Value()), N(txtLineNo->Text().trimmed()),
                          C(cboServiceCode->Text()), C(cboServiceProvider->Text()), C(cboUOM->Text()),
                          N(boxNumber(mskUnitRate)), D(dtpDate->Value()), C(g_oLogin->User_ID())}));
}

void frmJobCosting::cmdDelete()
{
    // A refused rate stays as it is; a cost line's list is read again whatever the answer.
    if (m_sMode == kJobRate) {
        if (!DeleteJobRate())
            return;
    } else {
        DeleteJobCostLine();
    }
    LoadLines();
    cmdClear();
}

// A cost line is named by client, job type, job reference and line number together.
bool frmJobCosting::DeleteJobCostLine()
{
    return accepted(call(QStringLiteral("job_cost_detail_delete"),
                         {C(cboClient->Text()), C(cboJobType->Text()), C(cboJobNo->Text()),
                          N(txtLineNo->Text().trimmed()), C(g_oLogin->User_ID())}));
}

// A rate belongs to a client and not to a job, so client and line number are enough to name it.
bool frmJobCosting::DeleteJobRate()
{
    return accepted(call(QStringLiteral("job_rate_detail_delete"),
                         {C(cboClient->Text()), N(txtLineNo->Text().trimmed()), C(g_oLogin->User_ID())}));
}

// Blanks what belongs to one line. Client, date, job, unit and the list stay, so the calls that
// follow still address the same job.
void frmJobCosting::cmdClear()
{
    txtLineNo->setText(QString());
    for (MaskEdBox* box : {mskQty, mskUnitRate, mskAmount, mskTaxRate, mskTax})
        box->setText(QString());
    txtInvoiceNo->setText(QString());
    // Clear drops the entries a look-up left in the list; the text is blanked separately.
    for (ComboBox* list : {cboServiceCode, cboServiceProvider}) {
        list->Clear();
        list->setText(QString());
    }
    dtpInvoiceDate->setValue(QVariant());
    // Called outright, since boxes that were already blank may raise no Change to bring the total
    // up to date.
    computeTotal();
}

// Searches by the box's text only if it was typed. With DEMO filled in by the program the search
// text is empty; after typing DE it is DE.
void frmJobCosting::cboClient_DropDown()
{
    QString client = m_bClientTyped ? cboClient->Text() : QString();
    Client_Help(cboClient, client, QStringLiteral("CODE"), nullptr);
    // Reset after the look-up, because writing the chosen client into the box may have set it
    // again.
    m_bClientTyped = false;
    m_sClientCompany = Get_Client_Company(cboClient->Text());
}

void frmJobCosting::cboJobNo_DropDown()
{
    // Kept before the box is emptied, as it is the search text of the look-up.
    const QString typed = cboJobNo->Text();
    cboJobNo->Clear();
    cboJobNo->setText(QString());
    // The lines shown belong to the former reference. If the user picks none, the list stays
    // empty.
    Grid->setRows(1);
    const QString type = cboJobType->Text();
    if (type == u"INBOUND")
        Popup_Help_Ex(QStringLiteral("RECEIPT"), cboJobNo, {cboClient->Text(), typed, QString()});
    else if (type == u"OUTBOUND")
        Popup_Help_List(QStringLiteral("LOAD REFERENCE"), cboJobNo, cboClient->Text(), typed, QString());
    else
        Show_Message(type.trimmed().isEmpty() ? QStringLiteral("Please specify Job Type.")
                                              : QStringLiteral("Invalid Job Type."),
                     QString(), platform::vbInformation);
    if (!cboJobNo->Text().trimmed().isEmpty())
        LoadLines();
}

// Offers the AR codes of the client's company, while the provider look-up below asks for AP. The
// two calls take the typed text in different places.
void frmJobCosting::cboServiceCode_DropDown()
{
    Popup_Help_List(QStringLiteral("TRX_CODE"), cboServiceCode, m_sClientCompany, QStringLiteral("AR"),
                    cboServiceCode->Text());
}

void frmJobCosting::cboServiceProvider_DropDown()
{
    Popup_Help_Ex(QStringLiteral("COMPANYTRADE"), cboServiceProvider,
                  {m_sClientCompany, cboServiceProvider->Text(), QStringLiteral("AP")});
    // The rate depends on the provider, so it is proposed again; the quantity does not and is left
    // alone.
    mskUnitRate->setText(
        plain(GetJobRate(cboClient->Text(), cboServiceProvider->Text(), cboServiceCode->Text(), cboUOM->Text())));
}

// Does nothing when no report runner is set. Parameters go by number, and the job reference fills
// both 3 and 4.
void frmJobCosting::print(bool preview)
{
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(Get_System_Report_Template(QStringLiteral("SYSRPT - JOB_COSTING")));
    runner->Parm_List(1, cboClient->Text());
    runner->Parm_List(2, cboJobType->Text());
    runner->Parm_List(3, cboJobNo->Text());
    runner->Parm_List(4, cboJobNo->Text());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

void frmJobCosting::cmdPrint()
{
    print(false);
}

void frmJobCosting::cmdPreview()
{
    print(true);
}

// Registers a maker and not a screen: the form is built when the maker is run, and whoever runs it
// receives the new object.
void registerJobCostingScreen()
{
    forms::registerForm(QStringLiteral("frmJobCosting"), [] { return new frmJobCosting; });
}

} // namespace billing
