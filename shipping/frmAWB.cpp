// The air waybill screen's frame: its layout, the four tabs, the header's Get, Save,
// Delete and Clear, the look-ups that compose the parties' addresses, the country code
// rule, Close and the two documents.

#include "shipping/frmAWB.h"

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
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/OnlineHelp.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "shipping/ScreenHelpers.h"
#include "shipping/SqlArgs.h"

namespace shipping {

namespace {

// The tab keys: declareKeyRow gives them to the tabs, tabOption_Click copies the selected one into
// tab_, and the tool-bar methods branch on it. A tab's caption can change freely, but its key must
// stay one of these four.
const QString kHeader = QStringLiteral("HEADER");
const QString kDetail = QStringLiteral("DETAIL");
const QString kCharge = QStringLiteral("CHARGE");
const QString kOther = QStringLiteral("OTHER");

// What Clear leaves in a header field.
enum class Cleared { Blank, Today, Status, Kept };

// The header's fields after the key, in the order of the header save (rows 4 to 45 of
// the record; the key before them, the user after them): the control, the column of the
// read, and what Clear leaves. Get, Save and Clear walk this table.
struct HeaderField {
    // Looked up by name on the whole screen, so a field may sit outside the header frame, as
    // txtHAWB and txtStatus do in the key row.
    const char* control;
    // Used when reading the row that airwaybill_master_get answers with; the save goes by position
    // and ignores it.
    const char* column;
    // True for a date picker. The loops cast the control to DTPicker on this flag alone, so it
    // must be set for date pickers and for nothing else.
    bool date;
};

// The order of the rows is the order of the save's arguments, so a row moved or inserted shifts
// those after it. There are 42 rows: txtHAWB is argument 4, after the three keys, and txtExecuteBy
// is argument 45. The place of txtIATAcode matters too, since Clear_AWB_Header starts its loop
// there.
const HeaderField kFields[] = {
    {"txtHAWB", "hawb_no", false},
    {"txtStatus", "Status", false},
    {"txtAgentAddress", "agent_address", false},
    {"cboClient", "Client", false},
    {"txtClient", "client_name", false},
    {"txtClientAddress", "client_address", false},
    {"cboSalesOrder", "sales_order", false},
    {"cboConsignee", "consignee", false},
    {"txtConsignee", "consignee_name", false},
    {"txtConsigneeAddress", "consignee_address", false},
    {"txtAgentInfo", "agent_info", false},
    {"txtIATAcode", "agent_iata_code", false},
    {"txtAccountNo", "account_no", false},
    {"txtAirportDeparture", "airport_departure", false},
    {"txtAirportTo", "airport_to", false},
    {"txtCarrierVia", "carrier_via", false},
    {"txtAirportTo2", "airport_to_2", false},
    {"txtCarrierVia2", "carrier_via_2", false},
    {"txtAirportTo3", "airport_to_3", false},
    {"txtCarrierVia3", "carrier_via_3", false},
    {"txtAirportDestination", "airport_destination", false},
    {"txtRequestedFlight", "requested_flight", false},
    {"dtpRequestedDate", "requested_date", true},
    {"txtAccountInfo", "accounting_info", false},
    {"txtReferenceNo", "reference_no", false},
    {"txtShipmentInfo", "shipment_info", false},
    {"txtShipmentInfo2", "shipment_info_2", false},
    {"cboCurrency", "Currency", false},
    {"txtChargeCode", "charge_code", false},
    {"txtWtValPPD", "wt_val_ppd", false},
    {"txtWtValCOL", "wt_val_col", false},
    {"txtOtherPPD", "other_ppd", false},
    {"txtOtherCOL", "other_col", false},
    {"txtCarriageValue", "value_carriage", false},
    {"txtCustomValue", "value_custom", false},
    {"txtAmountInsured", "amount_insured", false},
    {"txtHandlingInformation", "handling_information", false},
    {"txtSCI", "sci", false},
    {"txtBehalfShipper", "behalf_shipper", false},
    {"dtpExecuteDate", "execute_date", true},
    {"txtExecuteAt", "execute_place", false},
    {"txtExecuteBy", "execute_by", false},
};

// A label and a box beside it, in the header frame.
QList<controls::ControlDecl> labelled(controls::Kind kind, const char* name, const char* caption, double left,
                                      double labelWidth, double top, double width, unsigned flags = 0)
{
    using controls::ControlDecl;
    using controls::Kind;
    // The label takes the box's name with the first three letters replaced, so txtSCI gets lblSCI;
    // a name passed in needs a three-letter prefix.
    const QString control = QString::fromLatin1(name);
    // The box starts 60 after the label ends. With left 120 and label width 1620 it starts at
    // 1800, and a width of 2040 ends it at 3840, flush with the 3720-wide boxes of the left
    // column. The short date format goes to date pickers; other kinds get 0.
    return {ControlDecl(Kind::Label, QStringLiteral("lbl") + control.mid(3), QString::fromLatin1(caption), left,
                        top + 45, labelWidth, 255, QStringLiteral("fraHeader")),
            ControlDecl(kind, control, QString(), left + labelWidth + 60, top, width, 315, QStringLiteral("fraHeader"),
                        -1, flags, kind == Kind::DTPicker ? controls::dtpShortDate : 0)};
}

// A caption above a multi-line box of 255 characters at most.
QList<controls::ControlDecl> above(const char* name, const char* caption, double left, double top, double width,
                                   double height = 660)
{
    using controls::ControlDecl;
    using controls::Kind;
    const QString control = QString::fromLatin1(name);
    // The box lies 270 below the top of its caption. The accounting box, declared at 3570 with
    // height 600, therefore ends at 4440, and the next caption stands at 4500. The 255-character
    // limit is not set here but by the list of names at the end of declareHeader, which a new box
    // of this kind must join.
    return {ControlDecl(Kind::Label, QStringLiteral("lbl") + control.mid(3), QString::fromLatin1(caption), left, top,
                        width, 255, QStringLiteral("fraHeader")),
            ControlDecl(Kind::TextBox, control, QString(), left, top + 270, width, height, QStringLiteral("fraHeader"),
                        -1, controls::MultiLine | controls::ScrollVertical)};
}

} // namespace

// The declare methods come first because they create the controls and set the member pointers that
// connectEvents uses; connecting earlier would work on pointers not yet set.
frmAWB::frmAWB() : Screen(QStringLiteral("frmAWB"), 12000, 8400)
{
    setupPosition_ = QStringLiteral("CENTRE");
    declareKeyRow();
    declareHeader();
    declareDetail();
    declareCharges();
    declareOthers();
    connectEvents();
    connectLineEvents();
}

// Searches by name at each call, so it works only once the declare methods have made the control.
// Callers use the result unchecked, so the name must match the declaration exactly.
controls::TextBox* frmAWB::box(const char* name) const
{
    return controls::ctl<controls::TextBox>(this, QString::fromLatin1(name));
}

// The counterpart of box for combo boxes; the ones used often are fetched once and kept in members
// such as cboClient_.
controls::ComboBox* frmAWB::combo(const char* name) const
{
    return controls::ctl<controls::ComboBox>(this, QString::fromLatin1(name));
}

// ---- layout ---------------------------------------------------------------------------

void frmAWB::declareKeyRow()
{
    using namespace controls;
    // The key row lies above the tab strip and tabOption_Click does not touch it, so the key stays
    // in view on all four tabs. The house waybill number and the status are header fields that
    // happen to stand here.
    declareControls(this, {
        {Kind::Frame, "fraAWB", "Bill of Airway", 120, 60, 11760, 690},
        {Kind::Label, "lblAirline", "Airline", 120, 285, 660, 255, "fraAWB"},
        {Kind::ComboBox, "cboAirline", "", 780, 240, 900, 315, "fraAWB"},
        {Kind::Label, "lblCountry", "Country", 1800, 285, 720, 255, "fraAWB"},
        {Kind::ComboBox, "cboCountry", "", 2520, 240, 900, 315, "fraAWB"},
        {Kind::Label, "lblAirWaybill", "Air Waybill", 3540, 285, 1020, 255, "fraAWB"},
        {Kind::ComboBox, "cboAirWaybill", "", 4560, 240, 1800, 315, "fraAWB"},
        {Kind::Label, "lblHAWB", "House Air Waybill", 6480, 285, 1560, 255, "fraAWB"},
        {Kind::TextBox, "txtHAWB", "", 8040, 240, 1620, 315, "fraAWB"},
        {Kind::Label, "lblStatus", "Status", 9780, 285, 600, 255, "fraAWB"},
        {Kind::TextBox, "txtStatus", "", 10380, 240, 1260, 315, "fraAWB", -1, NoTabStop | AlignCenter},
        {Kind::TabStrip, "tabOption", "", 120, 810, 11760, 7500},
    });
    cboAirline_ = combo("cboAirline");
    cboCountry_ = combo("cboCountry");
    cboAirWaybill_ = combo("cboAirWaybill");
    txtStatus_ = box("txtStatus");
    tabOption_ = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    // The user cannot type a status; on this screen it comes from the server's read or from
    // Clear_AWB_Header.
    Set_Control_Locked(txtStatus_, true, 1);
    // Tabs are numbered from 1, and the tooltip below picks its tab by number, so it must be
    // adjusted when a tab is inserted before the fourth.
    tabOption_->Tabs().Add(1, kHeader, QStringLiteral("Header"));
    tabOption_->Tabs().Add(2, kDetail, QStringLiteral("Details"));
    tabOption_->Tabs().Add(3, kCharge, QStringLiteral("Charges"));
    tabOption_->Tabs().Add(4, kOther, QStringLiteral("Other Charges"));
    tabOption_->Tabs().Item(4)->setToolTipText(QStringLiteral("Other Charges Due Agent / Carrier"));
}

void frmAWB::declareHeader()
{
    using namespace controls;
    // txtClient and txtConsignee lie at the same spot as their combo boxes and take no room of
    // their own. Both are rows of kFields, so Get and Save need them to exist even though they are
    // hidden.
    QList<ControlDecl> decls{
        {Kind::Frame, "fraHeader", "Agent Name and Address", 180, 1200, 11640, 7020},
        // The parties on the left; the name holders are not shown: they carry the names
        // read (or chosen) back with the save.
        {Kind::TextBox, "txtAgentAddress", "", 120, 300, 3720, 660, "fraHeader", -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblClient", "Client(Shipper)", 120, 1080, 1380, 255, "fraHeader"},
        {Kind::TextBox, "txtClient", "", 1560, 1035, 150, 315, "fraHeader", -1, NoTabStop | Hidden},
        {Kind::ComboBox, "cboClient", "", 1560, 1035, 2280, 315, "fraHeader"},
        {Kind::TextBox, "txtClientAddress", "", 120, 1410, 3720, 660, "fraHeader", -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblSalesOrder", "Sales Order #", 120, 2175, 1380, 255, "fraHeader"},
        {Kind::ComboBox, "cboSalesOrder", "", 1560, 2130, 2280, 315, "fraHeader"},
        {Kind::Label, "lblConsignee", "Consignee's Name and Address", 120, 2535, 3720, 255, "fraHeader"},
        {Kind::TextBox, "txtConsignee", "", 120, 2790, 150, 315, "fraHeader", -1, NoTabStop | Hidden},
        {Kind::ComboBox, "cboConsignee", "", 120, 2790, 3720, 315, "fraHeader"},
        {Kind::TextBox, "txtConsigneeAddress", "", 120, 3150, 3720, 600, "fraHeader", -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblAgentInfo", "Issuing Carrier's Agent Name and Address", 120, 3810, 3720, 435, "fraHeader",
         -1, WordWrap},
        {Kind::TextBox, "txtAgentInfo", "", 120, 4260, 3720, 540, "fraHeader", -1, MultiLine | ScrollVertical},
    };
    decls += labelled(Kind::TextBox, "txtIATAcode", "Agent's IATA Code", 120, 1620, 4890, 2040);
    decls += labelled(Kind::TextBox, "txtAccountNo", "Accounts No", 120, 1620, 5280, 2040);
    decls += labelled(Kind::TextBox, "txtSCI", "SCI", 120, 1620, 5670, 2040);
    decls += ControlDecl(Kind::CommandButton, "cmdClose", "Close Air Waybil", 120, 6180, 2400, 495, "fraHeader");

    // The routing in the middle.
    decls += ControlDecl(Kind::Label, "lblAirportDeparture",
                         "Airport of Departure (Addr of First Carrier) and Requested Routing", 3960, 300, 3780, 435,
                         "fraHeader", -1, WordWrap);
    decls += ControlDecl(Kind::TextBox, "txtAirportDeparture", "", 3960, 750, 3780, 315, "fraHeader");
    const char* const routes[3][2] = {{"txtAirportTo", "txtCarrierVia"},
                                      {"txtAirportTo2", "txtCarrierVia2"},
                                      {"txtAirportTo3", "txtCarrierVia3"}};
    // Three legs, 390 apart, give tops of 1140, 1530 and 1920. The last box ends at 2235, just
    // above the destination caption at 2280, so a fourth leg would need the rows below moved down.
    for (int i = 0; i < 3; ++i) {
        const double top = 1140 + i * 390;
        const QString to = QString::fromLatin1(routes[i][0]);
        const QString via = QString::fromLatin1(routes[i][1]);
        decls += ControlDecl(Kind::Label, QStringLiteral("lbl") + to.mid(3), QStringLiteral("To"), 3960, top + 45, 360,
                             255, QStringLiteral("fraHeader"));
        decls += ControlDecl(Kind::TextBox, to, QString(), 4320, top, 1020, 315, QStringLiteral("fraHeader"));
        decls += ControlDecl(Kind::Label, QStringLiteral("lbl") + via.mid(3),
                             i == 0 ? QStringLiteral("By First Carrier") : QStringLiteral("By"), 5460, top + 45, 1380,
                             255, QStringLiteral("fraHeader"));
        decls += ControlDecl(Kind::TextBox, via, QString(), 6840, top, 900, 315, QStringLiteral("fraHeader"));
    }
    decls += ControlDecl(Kind::Label, "lblAirportDestination", "Airport of Destination", 3960, 2280, 3780, 255,
                         "fraHeader");
    decls += ControlDecl(Kind::TextBox, "txtAirportDestination", "", 3960, 2535, 3780, 315, "fraHeader");
    decls += ControlDecl(Kind::Label, "lblRequestedFlight", "Requested Flight / Date", 3960, 2925, 3780, 255,
                         "fraHeader");
    decls += ControlDecl(Kind::TextBox, "txtRequestedFlight", "", 3960, 3180, 1860, 315, "fraHeader");
    decls += ControlDecl(Kind::DTPicker, "dtpRequestedDate", "", 5880, 3180, 1860, 315, "fraHeader", -1, 0,
                         dtpShortDate);
    decls += above("txtAccountInfo", "Accounting Information", 3960, 3570, 3780, 600);
    decls += above("txtHandlingInformation", "Handling Information", 3960, 4500, 3780, 600);
    decls += labelled(Kind::TextBox, "txtReferenceNo", "Reference Number", 3960, 1800, 5580, 1920);
    decls += ControlDecl(Kind::Label, "lblShipmentInfo", "Optional Shipment Information", 3960, 6015, 1800, 435,
                         "fraHeader", -1, WordWrap);
    decls += ControlDecl(Kind::TextBox, "txtShipmentInfo", "", 5820, 5970, 930, 315, "fraHeader");
    decls += ControlDecl(Kind::TextBox, "txtShipmentInfo2", "", 6810, 5970, 930, 315, "fraHeader");

    // The values on the right.
    decls += labelled(Kind::ComboBox, "cboCurrency", "Currency", 7920, 1500, 300, 2040);
    decls += labelled(Kind::TextBox, "txtChargeCode", "Chgs Code", 7920, 1500, 690, 2040);
    decls += ControlDecl(Kind::Label, "lblWtVal", "WT/VAL", 7920, 1125, 1500, 255, "fraHeader");
    // Two boxes share the width of one: 9480 to 10470 and 10530 to 11520 cover the same span as
    // the 2040-wide boxes that labelled makes in this column.
    decls += ControlDecl(Kind::TextBox, "txtWtValPPD", "", 9480, 1080, 990, 315, "fraHeader", -1, AlignCenter | NoTabStop);
    decls += ControlDecl(Kind::TextBox, "txtWtValCOL", "", 10530, 1080, 990, 315, "fraHeader", -1, AlignCenter | NoTabStop);
    decls += ControlDecl(Kind::Label, "lblOther", "Others", 7920, 1515, 1500, 255, "fraHeader");
    decls += ControlDecl(Kind::TextBox, "txtOtherPPD", "", 9480, 1470, 990, 315, "fraHeader", -1, AlignCenter | NoTabStop);
    decls += ControlDecl(Kind::TextBox, "txtOtherCOL", "", 10530, 1470, 990, 315, "fraHeader", -1, AlignCenter | NoTabStop);
    decls += labelled(Kind::TextBox, "txtCarriageValue", "Carriage Values", 7920, 1500, 1860, 2040);
    decls += labelled(Kind::TextBox, "txtCustomValue", "Customs Value", 7920, 1500, 2250, 2040);
    decls += labelled(Kind::TextBox, "txtAmountInsured", "Insurance", 7920, 1500, 2640, 2040);
    // Up to here the controls are only descriptions in a list. This call creates them, so the
    // pointers, locks, tooltips and limits below must come after it.
    declareControls(this, decls);

    fraHeader_ = ctl<Frame>(this, QStringLiteral("fraHeader"));
    cboClient_ = combo("cboClient");
    cboSalesOrder_ = combo("cboSalesOrder");
    cboConsignee_ = combo("cboConsignee");
    cboCurrency_ = combo("cboCurrency");
    dtpRequestedDate_ = ctl<DTPicker>(this, QStringLiteral("dtpRequestedDate"));
    // Locked against typing, yet still rows of kFields: what a Get puts in them goes back with the
    // next save.
    for (const char* name : {"txtWtValPPD", "txtWtValCOL", "txtOtherPPD", "txtOtherCOL"})
        Set_Control_Locked(box(name), true, 1);
    box("txtWtValPPD")->setToolTipText(QStringLiteral("PPD"));
    box("txtOtherPPD")->setToolTipText(QStringLiteral("PPD"));
    box("txtWtValCOL")->setToolTipText(QStringLiteral("COLL"));
    box("txtOtherCOL")->setToolTipText(QStringLiteral("COLL"));
    box("txtChargeCode")->setToolTipText(QStringLiteral("Charges Code"));
    // The names travel with the record but are not the user's to type.
    for (const char* name : {"txtClient", "txtConsignee"})
        Set_Control_Locked(box(name), true, 0);
    for (const char* name : {"txtAgentAddress", "txtClientAddress", "txtConsigneeAddress", "txtAgentInfo",
                             "txtAccountInfo", "txtHandlingInformation"})
        box(name)->setMaxLength(255);
    // In a Qt dialog an auto-default button can be pressed by Enter; switching that off keeps
    // Enter from starting the closing of a waybill.
    ctl<CommandButton>(this, QStringLiteral("cmdClose"))->setAutoDefault(false);
}

// ---- load and tabs --------------------------------------------------------------------

void frmAWB::loadScreen()
{
    // The grid titles are loaded before any tab is read. tabOption_Click must then run before
    // cmdClear, because it sets tab_, by which cmdClear decides what to empty. When the header is
    // the current tab, the screen opens on a new waybill in DATA ENTRY.
    Load_Grid_Title(QStringLiteral("AWBLINE"), 1, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("AWBETC"), 1, *grdOthers_, nullptr, QString());
    tabOption_Click();
    cmdClear();
}

// Runs on a click on the strip and once at load: it stores the tab's key in tab_, shows and stacks
// the frames, then reads the tab's data. Coming back to Header reads the header again, so entries
// not yet saved give way to the stored ones, or to cleared fields when the server does not know
// the key.
void frmAWB::tabOption_Click()
{
    controls::Tab* selected = tabOption_->SelectedItem();
    // With no tab selected the header counts as the current one, so the branches below have a key
    // to work with either way.
    tab_ = selected ? selected->Key() : kHeader;
    fraDetail_->setVisible(tab_ == kDetail);
    fraCharge_->setVisible(tab_ == kCharge || tab_ == kOther);
    // On Other Charges this frame stays in view but disabled, so its fields can be changed on the
    // Charges tab alone.
    fraCharge_->setEnabled(tab_ == kCharge);
    fraOthers_->setVisible(tab_ == kOther);
    // In this order, so that on "Other Charges" the list lies above the disabled charges.
    const std::pair<controls::Frame*, bool> frames[] = {{fraHeader_, tab_ == kHeader},
                                                        {fraDetail_, tab_ == kDetail},
                                                        {fraCharge_, tab_ == kCharge || tab_ == kOther},
                                                        {fraOthers_, tab_ == kOther}};
    // A raised frame goes above its siblings, so the last one raised ends on top. On Other Charges
    // fraCharge_ is raised first and fraOthers_ after it; with the two swapped in the list, the
    // charges would cover the other charges.
    for (const auto& [frame, front] : frames) {
        if (front)
            frame->raise();
        else
            frame->lower();
    }
    if (tab_ == kHeader) {
        Get_AWB_Header();
    } else if (tab_ == kDetail) {
        Load_AWB_Lines();
    } else if (tab_ == kCharge) {
        Get_AWB_Charges();
    } else {
        // The charges frame shows behind the list, so it is filled on this tab too.
        Get_AWB_Charges();
        Load_AWB_Other_Charges();
    }
}

// ---- tool bar -------------------------------------------------------------------------

void frmAWB::cmdClear()
{
    // Clearing the header also drops the waybill number, so the line and the charges entered under
    // it go as well. The other tabs clear their own entry and do not call Clear_AWB_Header.
    if (tab_ == kHeader) {
        Clear_AWB_Header();
        Clear_AWB_Line();
        Clear_AWB_Charges();
    } else if (tab_ == kDetail) {
        Clear_AWB_Line();
    } else if (tab_ == kCharge) {
        Clear_AWB_Charges();
    } else if (tab_ == kOther) {
        Clear_AWB_Other_Charge();
    }
}

void frmAWB::cmdGet()
{
    // Reads the header whichever tab is open; the lines and charges are read when their tab is
    // clicked.
    Get_AWB_Header();
}

void frmAWB::cmdSave()
{
    // Charges sends two saves, the header before the charges, and the header's answer is shown in
    // between. The other tabs send just their own record.
    if (tab_ == kHeader) {
        Save_AWB_Header();
    } else if (tab_ == kDetail) {
        Save_AWB_Line();
    } else if (tab_ == kCharge) {
        Save_AWB_Header();
        Save_AWB_Charges();
    } else if (tab_ == kOther) {
        Save_AWB_Other_Charge();
    }
}

void frmAWB::cmdDelete()
{
    // Charges has no branch here, so Delete does nothing on that tab.
    if (tab_ == kHeader)
        Delete_AWB_Header();
    else if (tab_ == kDetail)
        Delete_AWB_Line();
    else if (tab_ == kOther)
        Delete_AWB_Other_Charge();
}

void frmAWB::cmdPrint()
{
    Print_AWB(false);
}

void frmAWB::cmdPreview()
{
    Print_AWB(true);
}

void frmAWB::cmdHelp()
{
    Show_Online_Help(Name());
}

// ---- header ---------------------------------------------------------------------------

QString frmAWB::keyArguments() const
{
    // The get, save, delete and close calls all start with these three arguments in this order.
    // They are taken from the boxes at the moment of the call, so the key is what the key row
    // shows now, not necessarily the waybill last read.
    return C(cboAirline_->Text()) + QStringLiteral(", ") + C(cboCountry_->Text()) + QStringLiteral(", ")
           + C(cboAirWaybill_->Text());
}

// Sends one call and shows the row it answers with; header save, delete and close all end here.
// The record set is tested for null before Eof, and in either case a default StatusRow stands in
// for the answer. Status 0 brings an information box, any other value a critical one, and the
// status is handed back to the caller.
int frmAWB::sendAndShow(const QString& text)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    const StatusRow answer = rs && !rs->Eof() ? StatusRow::read(*rs) : StatusRow{};
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
    return answer.sqlstatus;
}

// The Get button, the waybill look-up, the Header tab and Close all come through here. A row found
// fills the fields of kFields from its columns; no row leads to a reset. Either way the fields end
// up matching the key in the key row.
void frmAWB::Get_AWB_Header()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("airwaybill_master_get ") + keyArguments());
    // A call that returns no record set is treated like an empty answer: both lead to the reset
    // below.
    if (!rs || rs->Eof()) {
        // A key the server does not know starts a new waybill: the other fields are
        // reset as Clear does, so that no earlier waybill's values are saved under it;
        // the key and the parties an opener gave stay.
        const QString number = cboAirWaybill_->Text();
        // The number, client and consignee must be copied before Clear_AWB_Header, which empties
        // their boxes. Airline and country need no copy, because Clear leaves them alone.
        const QString client = cboClient_->Text();
        const QString consignee = cboConsignee_->Text();
        Clear_AWB_Header();
        // The number goes back as plain text, so the save that follows carries the key the user
        // typed or was given.
        cboAirWaybill_->setText(number);
        cboClient_->setText(client);
        cboConsignee_->setText(consignee);
        if (!vb::Trim(client).isEmpty())
            box("txtClientAddress")->setText(Get_Address_Composite(QStringLiteral("CLIENT"), client, QString(), QString()));
        // A customer is looked up under its client, so this address needs both codes; a consignee
        // without a client leaves it blank. Both addresses are composed again because the reset
        // emptied them along with the codes.
        if (!vb::Trim(client).isEmpty() && !vb::Trim(consignee).isEmpty())
            box("txtConsigneeAddress")
                ->setText(Get_Address_Composite(QStringLiteral("CUSTOMER"), client, consignee, QString()));
        return;
    }
    for (const HeaderField& f : kFields) {
        QWidget* control = controls::findControl(this, QString::fromLatin1(f.control));
        const QString value = rs->Text(QLatin1String(f.column));
        if (f.date) {
            // A blank column leaves the date invalid, and the picker then gets today's date, as it
            // does after Clear. An invalid result from the conversion is handled the same way.
            const QDateTime when = vb::Trim(value).isEmpty() ? QDateTime()
                                                             : vb::CDate(rs->Fields(QLatin1String(f.column)));
            static_cast<controls::DTPicker*>(control)->setValue(when.isValid() ? QVariant(when)
                                                                               : QVariant(platform::today()));
        } else {
            controls::setText(control, value);
        }
    }
}

// Builds the whole header save: three keys, the 42 rows of kFields in table order, and the user,
// 46 arguments in all. Get fills the same controls from the same table, so a value that was read
// and not changed goes back from the control it was put in.
QString frmAWB::headerSaveText() const
{
    QStringList arguments{keyArguments()};
    for (const HeaderField& f : kFields) {
        QWidget* control = controls::findControl(this, QString::fromLatin1(f.control));
        // Dates are first written out in g_sDateFormat and then passed as DATE. The rest go as
        // text, including values such as txtAmountInsured.
        if (f.date)
            arguments << Sql_Value(vb::Format(static_cast<controls::DTPicker*>(control)->Value(), g_sDateFormat),
                                   QStringLiteral("DATE"));
        else
            arguments << C(controls::text(control));
    }
    // The user comes last, as argument 46; no control holds it, so it is not a row of kFields.
    arguments << C(g_oLogin->User_ID());
    return QStringLiteral("airwaybill_master_update ") + arguments.join(QStringLiteral(", "));
}

void frmAWB::Save_AWB_Header()
{
    // The header is not read again after a save, so the fields keep what the user entered whatever
    // the answer was.
    sendAndShow(headerSaveText());
}

// The waybill goes only once the user confirms.
void frmAWB::Delete_AWB_Header()
{
    // No is the default button, so a stray Enter deletes nothing, and any answer other than Yes
    // ends here.
    if (platform::ui().msgBox(Translate(QStringLiteral("Delete Air Waybill?")),
                              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    // The waybill is named by its key alone. The fields are not emptied afterwards, so the deleted
    // waybill's values stay on the screen for now.
    sendAndShow(QStringLiteral("airwaybill_master_delete ") + keyArguments() + QStringLiteral(", ")
                + C(g_oLogin->User_ID()));
}

// Prepares the header for a new waybill: airline and country stay, number and parties are emptied,
// the agent boxes are composed afresh, dates become today. Get_AWB_Header relies on this for an
// unknown key, so a field forgotten here would carry an earlier waybill's value into the new one.
void frmAWB::Clear_AWB_Header()
{
    // This call passes the client still in the box, so it has to stand before the line that
    // empties cboClient_.
    box("txtAgentAddress")->setText(Get_Address_Composite(QStringLiteral("COMPANY"), cboClient_->Text(), QString(), QString()));
    cboAirWaybill_->Clear();
    box("txtHAWB")->setText(QString());
    cboClient_->setText(QString());
    box("txtClient")->setText(QString());
    cboSalesOrder_->Clear();
    for (const char* name : {"txtClientAddress", "txtConsignee", "txtConsigneeAddress"})
        box(name)->setText(QString());
    cboConsignee_->setText(QString());
    box("txtAgentInfo")->setText(
        Get_Address_Composite(QStringLiteral("WAREHOUSE"), cboClient_->Text(), g_sClientWarehouse, QString()));
    // Rows 15 to 45 of the record, from the IATA code on.
    bool from = false;
    // The first 11 rows of the table are dealt with by hand in this method. The flag turns true at
    // txtIATAcode, row 15 of the record, and stays true, so the remaining 31 rows are reset here.
    // A field added to the table before txtIATAcode is skipped by this loop and needs a line of
    // its own above.
    for (const HeaderField& f : kFields) {
        from = from || qstrcmp(f.control, "txtIATAcode") == 0;
        if (!from)
            continue;
        QWidget* control = controls::findControl(this, QString::fromLatin1(f.control));
        if (f.date)
            static_cast<controls::DTPicker*>(control)->setValue(platform::today());
        else
            controls::setText(control, QString());
    }
    // The status stands before txtIATAcode in the table, so the loop has not touched it.
    txtStatus_->setText(QStringLiteral("DATA ENTRY"));
}

void frmAWB::cmdClose_Click()
{
    // Closing works on the stored waybill: the call below carries the key and the user but no
    // fields, so entries not saved beforehand are not part of it.
    if (platform::ui().msgBox(Translate(QStringLiteral("Close Air Waybill?")),
                              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    sendAndShow(QStringLiteral("airwaybill_close ") + keyArguments() + QStringLiteral(", ") + C(g_oLogin->User_ID()));
    // Reading again brings in whatever the server changed by closing, such as the status. It also
    // runs when the close was refused, and then shows the stored values.
    Get_AWB_Header();
}

void frmAWB::Print_AWB(bool preview)
{
    // Both templates are chosen by the client now in the header, so an opener or a Get must have
    // filled that box for a client's own template to be found.
    const QString first =
        Get_Report_Template(cboClient_->Text(), QStringLiteral("REPORT_TEMPLATE_AIRWAYBILL_1"), QString(), true);
    const QString second =
        Get_Report_Template(cboClient_->Text(), QStringLiteral("REPORT_TEMPLATE_AIRWAYBILL_2"), QString(), true);
    // The reports receive the key alone, which runReport passes as parameters 1 to 3 in this
    // order. They are given none of the header's other fields, so unsaved entries are not handed
    // to them.
    const QStringList key{cboAirline_->Text(), cboCountry_->Text(), cboAirWaybill_->Text()};
    // Preview opens the first document only; printing runs the first and then the second.
    runReport(first, key, preview);
    if (!preview)
        runReport(second, key, false);
}

// ---- look-ups and the country rule ----------------------------------------------------

void frmAWB::cboCountry_KeyPress(int& KeyAscii)
{
    // KeyAscii is a reference, so changing it changes the character that goes in: 97 for "a"
    // becomes 65 for "A". Digits and control keys such as Backspace lie below 97 and pass
    // unchanged.
    if (KeyAscii >= 97 && KeyAscii <= 255)
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
    if (cboCountry_->Text().size() > 5) {
        Show_Message(QStringLiteral("Maximum characters = 5"), QString(), platform::vbInformation);
        // Keeps the first five characters and trims them, so "ABCDEF" becomes "ABCDE".
        cboCountry_->setText(vb::Trim(cboCountry_->Text().left(5)));
    }
}

void frmAWB::connectEvents()
{
    // Each connection made here has the screen as its receiver or context, so Qt drops it when the
    // screen is destroyed and the lambdas cannot run on a dead `this`.
    connect(tabOption_, &controls::TabStrip::Click, this, &frmAWB::tabOption_Click);
    lookUpFromList(this, cboAirline_, [this] { Parameter_Help(QStringLiteral("AIRLINE"), cboAirline_); });
    lookUpFromList(this, cboCountry_, [this] {
        // The box is emptied first, so the look-up starts without the old code, and one that fills
        // in nothing leaves the country blank.
        cboCountry_->setText(QString());
        Parameter_Help(QStringLiteral("COUNTRY"), cboCountry_, nullptr, QStringLiteral("CODE"));
        // The code must be read before the Clear that follows, which removes the text together
        // with the entries. Putting back at most five trimmed characters keeps the look-up within
        // the limit that cboCountry_KeyPress applies to typing.
        const QString code = vb::Trim(cboCountry_->Text().left(5));
        cboCountry_->Clear();
        cboCountry_->setText(code);
    });
    lookUpFromList(this, cboCurrency_, [this] { Parameter_Help(QStringLiteral("CURRENCY"), cboCurrency_); });
    lookUpFromList(this, cboAirWaybill_, [this] {
        // Airline and country go along with the number, so the look-up is given all three parts of
        // the key.
        Popup_Help_Ex(QStringLiteral("AIRWAYBILL"), cboAirWaybill_,
                      {cboAirline_->Text(), cboCountry_->Text(), cboAirWaybill_->Text()});
        // Without a number there is nothing to read, and a Get on a key the server does not know
        // would reset the header.
        if (!vb::Trim(cboAirWaybill_->Text()).isEmpty())
            cmdGet();
    });
    lookUpFromList(this, cboClient_, [this] {
        // The hidden txtClient is passed along to take the client's name, which the header save
        // sends together with the code.
        Popup_Help_List(QStringLiteral("CLIENT"), cboClient_, cboClient_->Text(), QString(), QString(), box("txtClient"));
        box("txtClientAddress")
            ->setText(Get_Address_Composite(QStringLiteral("CLIENT"), cboClient_->Text(), QString(), QString()));
    });
    lookUpFromList(this, cboSalesOrder_, [this] {
        Popup_Help_Ex(QStringLiteral("SALESORDER"), cboSalesOrder_,
                      {cboClient_->Text(), cboSalesOrder_->Text(), QString(), QString(), QString(), QStringLiteral("ALL")});
    });
    lookUpFromList(this, cboConsignee_, [this] {
        // The customer look-up and the address both need the client's code. This return leaves
        // only the inner lambda, so lookUpFromList still closes the drop-down list afterwards.
        if (vb::Trim(cboClient_->Text()).isEmpty()) {
            Show_Message(QStringLiteral("Please specify client"), QString(), platform::vbInformation);
            return;
        }
        Popup_Help_Ex(QStringLiteral("CUSTOMER"), cboConsignee_, {cboClient_->Text(), cboConsignee_->Text()});
        // Composed from the codes now in the two boxes, so it must follow the look-up that may
        // have changed the consignee.
        box("txtConsigneeAddress")
            ->setText(Get_Address_Composite(QStringLiteral("CUSTOMER"), cboClient_->Text(), cboConsignee_->Text(),
                                            QString()));
    });
    connect(cboCountry_, &controls::ComboBox::KeyPress, this, &frmAWB::cboCountry_KeyPress);
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdClose")), &controls::CommandButton::Click,
            this, &frmAWB::cmdClose_Click);
}

void registerAirWaybillScreen()
{
    // Only the factory is handed over here; a screen is built when the factory is called, a new
    // one each time. It is created without a parent, so the code that calls the factory has to
    // take charge of it.
    forms::registerForm(QStringLiteral("frmAWB"), [] { return new frmAWB; });
}

} // namespace shipping
