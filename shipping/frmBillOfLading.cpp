// The bill of lading screen's frame: its layout, the three tabs, the header's Get, Save,
// Clear and Delete, closing and reopening, the look-ups that compose the shipper's and
// the consignee's addresses, and the print as original or copy.

#include "shipping/frmBillOfLading.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "shipping/ScreenHelpers.h"
#include "shipping/SqlArgs.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace shipping {

namespace {

// These strings are the tab keys: declareIdentification() gives them to the tab strip,
// tabPage_Click() copies the selected one into tab_, and the tool bar methods compare tab_ with
// them to choose what they act on.
const QString kHeader = QStringLiteral("HEADER");
const QString kDetail = QStringLiteral("DETAIL");
const QString kCharge = QStringLiteral("CHARGE");

// The header's text boxes: the control, the column of the bill's read, the argument of
// the save. Get, Save and Clear walk this table.
struct HeaderField {
    const char* control;
    const char* column;
    // Counted from 1, as the arguments of the save are; BillOfLading() subtracts 1 to get the list
    // index.
    int position;
};

// The positions skip 1, 2, 4, 18, 20 and 21: number, client, consignee, date of issue, sales order
// and user are not plain text boxes of the header, so BillOfLading() fills them by hand. Each
// control name must match a text box declared in declareHeader(), because box() finds it by that
// name.
const HeaderField kHeaderFields[] = {
    {"txtClientAddress", "client_address", 3},     {"txtConsigneeAddress", "consignee_address", 5},
    {"txtNotifyParty", "notify_party", 6},         {"txtPreCarriageBy", "pre_carriage", 7},
    {"txtPlaceReceipt", "place_receipt", 8},       {"txtVessel", "VESSEL", 9},
    {"txtPortLoading", "port_loading", 10},        {"txtPortDischarge", "port_discharge", 11},
    {"txtPlaceDelivery", "place_delivery", 12},    {"txtFreightPayable", "freight_payable", 13},
    {"txtNumBL", "no_of_bl", 14},                  {"txtDeliveryAgent", "delivery_agent_dest", 15},
    {"txtShippedOnBoard", "shipped_on_board", 16}, {"txtPlaceIssue", "place_of_issue", 17},
    {"txtOnBehalf", "on_behalf_carrier", 19},
};
// The 15 positions of the table plus the six that BillOfLading() sets itself. A new argument
// changes this number together with the table or with that method.
constexpr int kHeaderSaveArguments = 21;

} // namespace

// The declare methods create the controls and store the member pointers; connectEvents() uses
// those pointers and looks up boxes by name, so it has to come last.
frmBillOfLading::frmBillOfLading() : Screen(QStringLiteral("frmBillOfLading"), 12000, 8760)
{
    setupTakeCaption_ = false;
    declareIdentification();
    declareHeader();
    declareLines();
    connectEvents();
}

// Callers use the result without testing it, so the name has to be that of a declared text box.
controls::TextBox* frmBillOfLading::box(const char* name) const
{
    return controls::ctl<controls::TextBox>(this, QString::fromLatin1(name));
}

// ---- layout ---------------------------------------------------------------------------

void frmBillOfLading::declareIdentification()
{
    using namespace controls;
    // The last name in an entry is the frame that holds the control, and the frame is declared
    // before its children. The tab strip names no frame, and neither do the three page frames:
    // these lie over the strip at one position, and tabPage_Click() shows one of them at a time.
    declareControls(this, {
        {Kind::Frame, "fraIdent", "", 120, 60, 11760, 1020},
        {Kind::Label, "lblBillLading", "Bill of Lading", 120, 255, 1440, 255, "fraIdent"},
        {Kind::ComboBox, "cboBillLading", "", 1620, 210, 2100, 315, "fraIdent"},
        {Kind::Label, "lblClient", "Client (Shipper)", 3900, 255, 1440, 255, "fraIdent"},
        {Kind::ComboBox, "cboClient", "", 5400, 210, 1800, 315, "fraIdent"},
        {Kind::Label, "lblSalesOrder", "Sales Order #", 120, 615, 1440, 255, "fraIdent"},
        {Kind::ComboBox, "cboSalesOrder", "", 1620, 570, 2100, 315, "fraIdent"},
        {Kind::Label, "lblConsignee", "Consignee", 3900, 615, 1440, 255, "fraIdent"},
        {Kind::ComboBox, "cboConsignee", "", 5400, 570, 1800, 315, "fraIdent"},
        {Kind::Label, "lblStatus", "Status", 7440, 255, 900, 255, "fraIdent"},
        {Kind::TextBox, "txtStatus", "", 8400, 210, 1800, 315, "fraIdent", -1, NoTabStop},
        {Kind::TabStrip, "tabPage", "", 120, 1140, 11760, 7500},
    });
    fraIdent_ = ctl<Frame>(this, QStringLiteral("fraIdent"));
    cboBillLading_ = ctl<ComboBox>(this, QStringLiteral("cboBillLading"));
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboSalesOrder_ = ctl<ComboBox>(this, QStringLiteral("cboSalesOrder"));
    cboConsignee_ = ctl<ComboBox>(this, QStringLiteral("cboConsignee"));
    txtStatus_ = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    // The user cannot type a status: it is written by the clear, by the read of a bill and by
    // changeStatus(). For the same reason headerValues() leaves it out.
    Set_Control_Locked(txtStatus_, true, 0);
    tabPage_->Tabs().Add(1, kHeader, QStringLiteral("Header"));
    tabPage_->Tabs().Add(2, kDetail, QStringLiteral("Details"));
    tabPage_->Tabs().Add(3, kCharge, QStringLiteral("Charges"));
}

void frmBillOfLading::declareHeader()
{
    using namespace controls;
    // The addresses on the left, each under its caption; the voyage's boxes on the right.
    declareControls(this, {
        {Kind::Frame, "fraHeader", "Bill of Lading Header", 180, 1530, 11640, 7020},
        {Kind::Label, "lblClientAddress", "Shipper", 120, 300, 5400, 255, "fraHeader"},
        {Kind::TextBox, "txtClientAddress", "", 120, 570, 5400, 900, "fraHeader", -1, MultiLine},
        {Kind::Label, "lblConsigneeAddress", "Consignee", 120, 1560, 5400, 255, "fraHeader"},
        {Kind::TextBox, "txtConsigneeAddress", "", 120, 1830, 5400, 900, "fraHeader", -1, MultiLine},
        {Kind::Label, "lblNotifyParty", "Notify Party", 120, 2820, 5400, 255, "fraHeader"},
        {Kind::TextBox, "txtNotifyParty", "", 120, 3090, 5400, 900, "fraHeader", -1, MultiLine},
        {Kind::Label, "lblDeliveryAgent", "Delivery Agent at Destination", 120, 4080, 5400, 255, "fraHeader"},
        {Kind::TextBox, "txtDeliveryAgent", "", 120, 4350, 5400, 900, "fraHeader", -1, MultiLine},
    });
    // Order here is order on the screen, from top to bottom. The caption's control name is made
    // from the box's by replacing its first three letters, so txtVessel gets lblVessel; a name
    // added here needs the same three-letter prefix.
    const std::pair<const char*, const char*> right[] = {
        {"txtPreCarriageBy", "Pre-Carriage by"},
        {"txtPlaceReceipt", "Place of Receipt"},
        {"txtVessel", "Vessel"},
        {"txtPortLoading", "Port of Loading"},
        {"txtPortDischarge", "Port of Discharge"},
        {"txtPlaceDelivery", "Place of Delivery/ Destination"},
        {"txtFreightPayable", "Freight Payable at"},
        {"txtNumBL", "No of Original Bills of Lading"},
        {"txtShippedOnBoard", "Shipped On Board"},
        {"txtPlaceIssue", "Place of Issue"},
    };
    // Rows are 390 apart and start at 300. After the ten boxes top is 4200, where the date of
    // issue goes, and the carrier's signature follows at 4590, so one more entry above moves both
    // down by a row.
    double top = 300;
    for (const auto& [name, caption] : right) {
        const QString control = QString::fromLatin1(name);
        declareControls(this, QList<ControlDecl>{
            {Kind::Label, QStringLiteral("lbl") + control.mid(3), QString::fromLatin1(caption), 5760, top + 45, 2820, 255,
             QStringLiteral("fraHeader")},
            {Kind::TextBox, control, "", 8640, top, 2880, 315, QStringLiteral("fraHeader")},
        });
        top += 390;
    }
    declareControls(this, QList<ControlDecl>{
        {Kind::Label, "lblDateIssue", "Date of Issue", 5760, top + 45, 2820, 255, "fraHeader"},
        {Kind::DTPicker, "dtpDateIssue", "", 8640, top, 1800, 315, "fraHeader", -1, 0, dtpShortDate},
        {Kind::Label, "lblOnBehalf", "Signed on Behalf of Carrier", 5760, top + 435, 2820, 255, "fraHeader"},
        {Kind::TextBox, "txtOnBehalf", "", 8640, top + 390, 2880, 315, "fraHeader"},
        {Kind::CommandButton, "cmdClose", "Close Bill of Lading", 5760, 6300, 2700, 495, "fraHeader"},
        {Kind::CommandButton, "cmdUnClose", "UnClose Bill of Lading", 8640, 6300, 2700, 495, "fraHeader"},
    });
    fraHeader_ = ctl<Frame>(this, QStringLiteral("fraHeader"));
    dtpDateIssue_ = ctl<DTPicker>(this, QStringLiteral("dtpDateIssue"));
    cmdClose_ = ctl<CommandButton>(this, QStringLiteral("cmdClose"));
    cmdUnClose_ = ctl<CommandButton>(this, QStringLiteral("cmdUnClose"));
    // Limits typing to 255 characters in each of the four address boxes.
    for (const char* name : {"txtClientAddress", "txtConsigneeAddress", "txtNotifyParty", "txtDeliveryAgent"})
        box(name)->setMaxLength(255);
    box("txtPlaceIssue")->setMaxLength(50);
    // In a Qt dialog the Enter key can press an auto-default button. With this off on both
    // buttons, Enter in a header box does not close or reopen the bill by accident.
    cmdClose_->setAutoDefault(false);
    cmdUnClose_->setAutoDefault(false);
}

// ---- tabs -----------------------------------------------------------------------------

void frmBillOfLading::loadScreen()
{
    // The titles and the unit list are set up before the first tab is shown. tabPage_Click() must
    // come before cmdClear(): it sets tab_, and cmdClear() does nothing while tab_ is empty.
    Load_Grid_Title(QStringLiteral("BILLLADGPACK"), 1, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("BILLLADGCHRG"), 1, *grdCharge_, nullptr, QString());
    Load_UOM_Combo(cboUOM_);
    tabPage_Click();
    cmdClear();
}

void frmBillOfLading::Form_Activate()
{
    Screen::Form_Activate();
    // Reopening a closed bill is offered from access level 40 upwards. The test is repeated at
    // each activation, so the button follows the level of the user logged in at that moment.
    cmdUnClose_->setVisible(g_oLogin->AccessLvl() >= 40);
}

void frmBillOfLading::Form_KeyUp(int& KeyCode, int Shift)
{
    Q_UNUSED(KeyCode)
    Q_UNUSED(Shift)
}

void frmBillOfLading::tabPage_Click()
{
    // Without a selected tab tab_ becomes empty: all three page frames are hidden, the
    // identification is disabled, and Clear, Get, Save and Delete do nothing.
    controls::Tab* selected = tabPage_->SelectedItem();
    tab_ = selected ? selected->Key() : QString();
    // The number and client can be changed on the header tab only. The goods and charge calls take
    // both from these boxes, so the lines shown keep belonging to the bill they were read for.
    fraIdent_->setEnabled(tab_ == kHeader);
    fraHeader_->setVisible(tab_ == kHeader);
    fraDetail_->setVisible(tab_ == kDetail);
    fraCharge_->setVisible(tab_ == kCharge);
    // tab_ is already set here, which the loads below rely on, since each of them calls cmdClear()
    // and that clears by tab_. The goods and charges are read anew whenever their tab is shown,
    // and text left in their inputs is cleared by it.
    if (tab_ == kHeader) {
        // Unsaved typing on the header stays; a header that shows the bill as read is read
        // again, so that it shows what the server now holds.
        if (shownHeader_.isEmpty() || headerValues() == shownHeader_)
            Load_Bill_Lading_Header();
    } else if (tab_ == kDetail) {
        Load_Bill_Lading_Detail();
    } else if (tab_ == kCharge) {
        Load_Bill_Lading_Charge();
    }
}

QString frmBillOfLading::number() const
{
    // The text comes back as typed. Callers trim it only to test for a blank number.
    return cboBillLading_->Text();
}

QString frmBillOfLading::client() const
{
    return cboClient_->Text();
}

// Every value the user can change in the identification and header boxes (the status
// comes from the server only).
QStringList frmBillOfLading::headerValues() const
{
    // The list is compared as a whole with shownHeader_. A box missing here would not count as
    // changed, and its unsaved typing would be lost on return to the header tab.
    QStringList values{number(), client(), cboSalesOrder_->Text(), cboConsignee_->Text(),
                       dtpDateIssue_->Value().toString()};
    for (const HeaderField& f : kHeaderFields)
        values << box(f.control)->Text();
    return values;
}

// ---- tool bar -------------------------------------------------------------------------

void frmBillOfLading::cmdClear()
{
    // Clearing the header also empties the goods inputs and grid, as they belong to the bill that
    // leaves the screen. On the other two tabs only the inputs of a line are cleared; the grid and
    // the bill stay, which is why the line loads can end with this call.
    if (tab_ == kHeader) {
        Clear_Bill_Lading_Header();
        Clear_Bill_Lading_Detail();
        cboBillLading_->Clear();
        // Taken after everything is empty, so a cleared header counts as untouched and not as
        // unsaved typing.
        shownHeader_ = headerValues();
    } else if (tab_ == kDetail) {
        Clear_Bill_Lading_Detail();
    } else if (tab_ == kCharge) {
        Clear_Bill_Lading_Charge();
    }
}

void frmBillOfLading::cmdGet()
{
    // On the header tab this starts with a clear, so what was typed there gives way to the bill as
    // the server holds it. The look-up on the bill number also ends here.
    if (tab_ == kHeader)
        Load_Bill_Lading_Header();
    else if (tab_ == kDetail)
        Load_Bill_Lading_Detail();
    else if (tab_ == kCharge)
        Load_Bill_Lading_Charge();
}

void frmBillOfLading::cmdSave()
{
    if (tab_ == kHeader)
        Save_Bill_Lading_Header();
    else if (tab_ == kDetail)
        Save_Bill_Lading_Detail();
    else if (tab_ == kCharge)
        Save_Bill_Lading_Charge();
}

void frmBillOfLading::cmdDelete()
{
    if (tab_ == kHeader)
        Delete_Bill_Lading_Header();
    else if (tab_ == kDetail)
        Delete_Bill_Lading_Detail();
    else if (tab_ == kCharge)
        Delete_Bill_Lading_Charge();
}

void frmBillOfLading::cmdPrint()
{
    Print_Bill_Lading(false);
}

void frmBillOfLading::cmdPreview()
{
    Print_Bill_Lading(true);
}

// ---- header ---------------------------------------------------------------------------

QString frmBillOfLading::headerReadText(const QString& number) const
{
    // The number is a parameter because Load_Bill_Lading_Header() has emptied its box by the time
    // it builds this text; the client is still read from its box.
    return QStringLiteral("bill_lading_master_get ") + C(number) + QStringLiteral(", ") + C(client());
}

void frmBillOfLading::Load_Bill_Lading_Header()
{
    // Copied before cmdClear(), which empties the number box. Without the copy there would be
    // nothing left to ask the server for.
    const QString wanted = number();
    cmdClear();
    if (vb::Trim(wanted).isEmpty())
        return;
    // The client box is empty after the Clear: the bill is asked for by its number alone.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(headerReadText(wanted));
    // The typed number becomes part of shownHeader_, so it does not count as an unsaved change,
    // and the next return to the header tab asks the server for it again.
    if (!rs || rs->Eof()) {
        // A number the server does not know stays typed, ready for a new bill.
        cboBillLading_->setText(wanted);
        shownHeader_ = headerValues();
        return;
    }
    auto column = [&rs](const char* name) { return rs->Text(QLatin1String(name)); };
    // The number is shown as the server returns it, which replaces the spelling the user typed.
    cboBillLading_->setText(column("bl_no"));
    txtStatus_->setText(column("Status"));
    cboClient_->setText(column("Client"));
    cboSalesOrder_->setText(column("sales_order"));
    cboConsignee_->setText(column("consignee"));
    for (const HeaderField& f : kHeaderFields)
        box(f.control)->setText(column(f.column));
    // A bill without a date of issue shows today's, as a new bill does.
    const QDateTime issued = vb::Trim(column("date_of_issue")).isEmpty()
                                 ? QDateTime()
                                 : vb::CDate(rs->Fields(QStringLiteral("date_of_issue")));
    // A date that is blank or cannot be used leaves issued invalid, and today takes its place. The
    // date shown is the one a later Save sends, so saving such a bill stores that day as its date
    // of issue.
    dtpDateIssue_->setValue(issued.isValid() ? QVariant(issued) : QVariant(platform::today()));
    // Has to follow the last box that is filled. Taken earlier, the comparison in tabPage_Click()
    // would find a difference and treat the bill just read as edited.
    shownHeader_ = headerValues();
}

void frmBillOfLading::Clear_Bill_Lading_Header()
{
    // The text for a bill that has not been read from the server; a successful read replaces it.
    txtStatus_->setText(QStringLiteral("DATA ENTRY"));
    cboClient_->Clear();
    cboConsignee_->Clear();
    cboSalesOrder_->Clear();
    for (const HeaderField& f : kHeaderFields)
        box(f.control)->setText(QString());
    dtpDateIssue_->setValue(platform::today());
    // One row is the title row alone; Grid_Click() likewise takes fewer than two rows as a grid
    // without lines.
    Grid_->setRows(1);
}

QString frmBillOfLading::headerSaveText() const
{
    return QStringLiteral("bill_lading_master_update ") + BillOfLading().join(QStringLiteral(", "));
}

QStringList frmBillOfLading::BillOfLading() const
{
    // The list starts as 21 empty strings, and each is set by position, not appended. A position
    // nobody sets would go out as nothing between two commas. As an example, txtVessel has
    // position 9 and fills arguments[8].
    QStringList arguments(kHeaderSaveArguments);
    arguments[0] = C(number());
    arguments[1] = C(client());
    arguments[3] = C(cboConsignee_->Text());
    for (const HeaderField& f : kHeaderFields)
        arguments[f.position - 1] = C(box(f.control)->Text());
    // Index 17 is argument 18, one of the gaps in the table. The date is first formatted with the
    // application's date format and then turned into an SQL date value.
    arguments[17] = Sql_Value(vb::Format(dtpDateIssue_->Value(), g_sDateFormat), QStringLiteral("DATE"));
    arguments[19] = C(cboSalesOrder_->Text());
    arguments[20] = C(g_oLogin->User_ID());
    return arguments;
}

void frmBillOfLading::Save_Bill_Lading_Header()
{
    // The call carries every header box, changed or not, so the row saved is the header exactly as
    // shown.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(headerSaveText());
    if (!rs || rs->Eof()) {
        Show_Message(QStringLiteral("The server gave no answer: the bill of lading was not saved."),
                     QStringLiteral("Please try again."), platform::vbCritical);
        return;
    }
    const StatusRow answer = StatusRow::read(*rs);
    // After a successful save the bill is read again before the message, so the user sees the
    // server's version behind it. After a refusal nothing is read, and the boxes keep what was
    // typed for correction. The answer is copied out of the recordset first, so the new read does
    // not touch it.
    if (answer.sqlstatus == 0)
        Load_Bill_Lading_Header();
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

// A bill goes only after the user confirms; once it is gone the screen no longer shows it.
void frmBillOfLading::Delete_Bill_Lading_Header()
{
    if (vb::Trim(number()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify the Bill of Lading to delete."), QString(), platform::vbInformation);
        return;
    }
    // The second button, No, is the default, so pressing Enter without reading does not delete.
    // Every answer except Yes leaves the bill alone.
    if (platform::ui().msgBox(QStringLiteral("Delete Bill of Lading %1 with its goods and charges?").arg(vb::Trim(number())),
                              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("bill_lading_master_delete ") + C(number())
                                                         + QStringLiteral(", ") + C(g_oLogin->User_ID()));
    if (!rs || rs->Eof())
        return;
    const StatusRow answer = StatusRow::read(*rs);
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
    // The header tab is the one shown here, so cmdClear() empties the whole bill, including its
    // number. A refused deletion leaves the screen as it was.
    if (answer.sqlstatus == 0)
        cmdClear();
}

// Shared by the close and reopen buttons, which differ only in the procedure name they pass. The
// header is not read again, so unsaved typing in its boxes survives.
void frmBillOfLading::changeStatus(const char* procedure)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QLatin1String(procedure) + QStringLiteral(" ") + C(number())
                                                         + QStringLiteral(", ") + C(g_oLogin->User_ID()));
    if (!rs || rs->Eof())
        return;
    const StatusRow answer = StatusRow::read(*rs);
    // The status box changes only when the answer has the column and it is not blank; otherwise
    // the status shown stays. This does not make the header look edited, since headerValues() does
    // not hold the status.
    if (rs->HasField(QStringLiteral("bl_status")) && !vb::Trim(rs->Text(QStringLiteral("bl_status"))).isEmpty())
        txtStatus_->setText(rs->Text(QStringLiteral("bl_status")));
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

QString frmBillOfLading::originalFlag(int answer)
{
    // Cancel, like any answer other than Yes or No, gives the empty string, which
    // Print_Bill_Lading() takes as the order to stop.
    if (answer == platform::vbYes)
        return QStringLiteral("Y");
    if (answer == platform::vbNo)
        return QStringLiteral("N");
    return QString();
}

void frmBillOfLading::Print_Bill_Lading(bool preview)
{
    if (vb::Trim(number()).isEmpty())
        return;
    // The question comes before the template is looked up and the report is run, so Cancel ends
    // without either. It is asked for a preview as well as for a print.
    const QString flag = originalFlag(platform::ui().msgBox(
        Translate(QStringLiteral("Print Original Billing of Lading?")) + QStringLiteral("\r\r")
            + Translate(QStringLiteral("Yes = Original   No = Copy   Cancel = Abort")),
        platform::vbYesNoCancel, g_sAppTitle));
    if (flag.isEmpty())
        return;
    // The client selects the template. The report receives only the number and the flag, in this
    // order, and none of the header's texts, so changes not yet saved are not handed to it.
    runReport(Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_BILLLADING"), QString(), true),
              {number(), flag}, preview);
}

// ---- look-ups -------------------------------------------------------------------------

void frmBillOfLading::cboClient_DropDown()
{
    // The address is composed from what the client box holds after the list was called, and it
    // replaces the text in the shipper's box.
    Popup_Help_List(QStringLiteral("CLIENT"), cboClient_, cboClient_->Text(), QString(), QString());
    box("txtClientAddress")->setText(Get_Address_Composite(QStringLiteral("CLIENT"), client(), QString(), QString()));
}

void frmBillOfLading::cboSalesOrder_DropDown()
{
    // Orders are looked up within a client, whose code is the first argument of the list, so a
    // blank client stops here.
    if (vb::Trim(client()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Client"), QString(), platform::vbInformation);
        return;
    }
    Popup_Help_Ex(QStringLiteral("SALESORDER"), cboSalesOrder_,
                  {client(), cboSalesOrder_->Text(), QString(), QString(), QString(), QStringLiteral("ALL")});
    // The consignee has to be filled first, because composeConsignee() builds the address from
    // that box. If it is still blank, the consignee's address and the notify party keep their
    // text.
    Fill_Consignee_From_Sales_Order();
    if (!vb::Trim(cboConsignee_->Text()).isEmpty())
        composeConsignee();
}

// The sales order's customer as the consignee, when client and order are both given.
void frmBillOfLading::Fill_Consignee_From_Sales_Order()
{
    if (vb::Trim(client()).isEmpty() || vb::Trim(cboSalesOrder_->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("sales_order_info_get ") + C(client())
                                                         + QStringLiteral(", ") + C(cboSalesOrder_->Text()));
    // An order the server does not find leaves the consignee already entered as it is.
    if (rs && !rs->Eof())
        cboConsignee_->setText(rs->Text(QStringLiteral("Customer")));
}

void frmBillOfLading::cboConsignee_DropDown()
{
    // The customer list and the address both take the client as well as the customer, so neither
    // is tried without one.
    if (vb::Trim(client()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify client"), QString(), platform::vbInformation);
        return;
    }
    Popup_Help_Ex(QStringLiteral("CUSTOMER"), cboConsignee_, {client(), cboConsignee_->Text()});
    composeConsignee();
}

// The consignee's address, and the notify party as a copy of it.
void frmBillOfLading::composeConsignee()
{
    // The address is built from client and consignee together, so both boxes must be filled in
    // before this is called. Text typed into the notify party is replaced too.
    box("txtConsigneeAddress")
        ->setText(Get_Address_Composite(QStringLiteral("CUSTOMER"), client(), cboConsignee_->Text(), QString()));
    box("txtNotifyParty")->setText(box("txtConsigneeAddress")->Text());
}

void frmBillOfLading::connectEvents()
{
    connect(tabPage_, &controls::TabStrip::Click, this, &frmBillOfLading::tabPage_Click);
    // The list can narrow by the number and client already entered. The bill is then read through
    // cmdGet(), which means the header here, as the identification is enabled on that tab only.
    lookUpFromList(this, cboBillLading_, [this] {
        Popup_Help_Ex(QStringLiteral("BILLLADING"), cboBillLading_, {number(), client()});
        cmdGet();
    });
    lookUpFromList(this, cboClient_, [this] { cboClient_DropDown(); });
    lookUpFromList(this, cboSalesOrder_, [this] { cboSalesOrder_DropDown(); });
    lookUpFromList(this, cboConsignee_, [this] { cboConsignee_DropDown(); });
    connect(cmdClose_, &controls::CommandButton::Click, this, [this] { changeStatus("bill_lading_master_close"); });
    connect(cmdUnClose_, &controls::CommandButton::Click, this, [this] { changeStatus("bill_lading_master_unclose"); });
    connect(Grid_, &controls::FlexGrid::Click, this, &frmBillOfLading::Grid_Click);
    connect(grdCharge_, &controls::FlexGrid::Click, this, &frmBillOfLading::grdCharge_Click);
    // A change in either factor writes their product into the amount box. The amount has no
    // handler, so a different amount can be typed afterwards and stays until tons or rate change.
    for (const char* name : {"txtRTon", "txtRate"})
        connect(box(name), &controls::TextBox::Change, this, &frmBillOfLading::recomputeAmount);
}

void registerBillOfLadingScreen()
{
    // Only the recipe is stored here; a screen is created each time the function is called.
    forms::registerForm(QStringLiteral("frmBillOfLading"), [] { return new frmBillOfLading; });
}

} // namespace shipping
