// The purchase order screen's frame: its layout, the two pages, Get with the creation of
// a new order number, the header load and save with the shipment information, the
// order delete, Clear, the supplier address fill, the look-ups of the header and the
// release for receipt.

#include "inbound/frmPOEntry.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace inbound {

namespace {

// Keys of the two tabs on tabPage. tabPage_Click copies the selected tab's key into page_, and
// Save, Delete and Clear choose header or line work by comparing page_ with these constants, so
// both sides must keep using them.
const QString kHeaderPage = QStringLiteral("HEADER");
const QString kDetailPage = QStringLiteral("DETAIL");
// Stands between the arguments of each server call. The calls pass their arguments by position, so
// an argument may be blank but its place must stay.
const QString kSeparator = QStringLiteral(", ");

// Shows the text under the application's title and returns the button pressed. Questions compare
// the result with vbYes, so an answer other than Yes counts as a refusal.
int box(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

// Gives the "C" literal for a value, the same type letter that the text rows of kHeaderFields hand
// to Sql_Value, so single arguments and table fields take the same form in a call.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// How a header field is loaded and where it goes in the two saves: its control, the
// column of "get_purchase_order", its place in "upd_purchase_order" and in
// "po_ship_info_update" (0: not sent), the literal type and whether it is trimmed.
enum class Shown { Text, Trimmed, ListEntry, ComboValue, Picker };
// One row serves the load and one of the two saves. The places count from 1 while the argument
// lists count from 0: cboOrderType has save 3 and lands in a[2], right after the client and the
// order number.
struct HeaderField {
    // Found by name at run time, so renaming a control in declareClientFrame or declareHeader
    // compiles without complaint but breaks the link here.
    const char* control;
    const char* column;
    // Place in the header save; 0 makes headerSaveText pass over the row. No row of the table has
    // both this and the shipment place set, so each field travels in one call only.
    int save;
    int ship;
    const char* type;
    // Decides how a loaded value is put into the control. For the saves it matters only as Picker,
    // where shipInfoText takes the picker's value instead of a text.
    Shown shown;
};
// The header save gets places 3 to 19, 21 and 22 from here, and the shipment call places 3 to 16;
// the remaining places (client, order, user, flag) are set by the two text builders. A place used
// twice would let the later row overwrite the earlier, and a place left out would send nothing
// between two separators.
const HeaderField kHeaderFields[] = {
    {"cboOrderType", "ORDER_TYPE", 3, 0, "C", Shown::ListEntry},
    {"lblStatus", "Status", 4, 0, "C", Shown::Trimmed},
    {"txtReference", "reference_no", 5, 0, "C", Shown::Trimmed},
    {"cboSupplier", "Supplier", 6, 0, "C", Shown::Trimmed},
    {"cboPaymentTerm", "payment_term", 7, 0, "C", Shown::Trimmed},
    {"txtSupplier", "supplier_name", 8, 0, "C", Shown::Text},
    {"txtStreet", "Street", 9, 0, "C", Shown::Text},
    {"txtBldg", "bldg", 10, 0, "C", Shown::Text},
    {"txtTown", "Town", 11, 0, "C", Shown::Text},
    {"txtCountry", "Country", 12, 0, "C", Shown::Text},
    {"txtPostalCode", "PostCode", 13, 0, "C", Shown::Text},
    {"txtContact", "Contact", 14, 0, "C", Shown::Text},
    {"txtPhone", "Phone", 15, 0, "C", Shown::Text},
    {"txtFax", "fax", 16, 0, "C", Shown::Text},
    {"cboShipMode", "transport_mode", 17, 0, "C", Shown::Text},
    {"cboCarrier", "Carrier", 18, 0, "C", Shown::Text},
    {"txtShipInstruction", "ship_instruction", 19, 0, "C", Shown::Text},
    {"txtStreet3", "Street3", 21, 0, "C", Shown::Text},
    {"txtState", "State", 22, 0, "C", Shown::Text},
    {"txtRequestBy", "request_by", 0, 3, "C", Shown::Text},
    {"cboBank", "bank_code", 0, 4, "C", Shown::Text},
    {"dtpLCreqdDate", "lc_reqd_date", 0, 5, "DATE", Shown::Picker},
    {"cboLCno", "letter_of_credit", 0, 6, "C", Shown::ComboValue},
    {"dtpLCissueDate", "lc_issue_date", 0, 7, "DATE", Shown::Picker},
    {"dtpLCexpiry", "lc_expiry", 0, 8, "DATE", Shown::Picker},
    {"txtVessel", "VESSEL", 0, 9, "C", Shown::Text},
    {"txtNumContainer", "num_container", 0, 10, "N", Shown::Text},
    {"cboShipFrom", "ship_from", 0, 11, "C", Shown::Text},
    {"cboShipTo", "ship_to", 0, 12, "C", Shown::Text},
    {"dtpETD", "ETD", 0, 13, "DATE", Shown::Picker},
    {"dtpETA", "eta", 0, 14, "DATE", Shown::Picker},
    {"txtRemark", "Remarks", 0, 15, "C", Shown::Text},
    {"txtRemark2", "remarks2", 0, 16, "C", Shown::Text},
};

// The labels that only show what the server keeps.
const std::pair<const char*, const char*> kShownOnly[] = {
    {"lblCreatedBy", "maker"},      {"lblReceived", "last_receipt"}, {"lblReceipt", "received_by"},
    {"lblUpdated", "Last_Update"}, {"lblUpdatedBy", "updated_by"},
};

// The platform's date in the user's display format. Load_PO_Header formats the stored creation
// date the same way, so the PO Date label looks alike for a new and a loaded order.
QString today()
{
    return vb::Format(platform::today(), g_sDateFormat);
}

} // namespace

// The controls must exist before connectEvents runs, since it looks them up by name and connects
// to their signals. The line fields come with declareDetail.
frmPOEntry::frmPOEntry() : Screen(QStringLiteral("frmPOEntry"), 12000, 8760)
{
    declareClientFrame();
    declareHeader();
    declareDetail();
    connectEvents();
}

// ---- layout --------------------------------------------------------------------------------
// Declared in the order Tab visits the fields; read-only labels are left out of it.

void frmPOEntry::declareClientFrame()
{
    using namespace controls;
    // Fields name their frame as parent, so their positions count from that frame. The Release
    // button and the tab strip stand outside fraClient, so disabling the frame on the detail page
    // leaves them alone; the button's state is handled by updateReleaseButton.
    declareControls(this, {
        {Kind::Frame, "fraClient", "", 120, 60, 10260, 1020},
        {Kind::Label, "lblClient", "Client", 120, 285, 1140, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 1320, 240, 1800, 315, "fraClient"},
        {Kind::Label, "lblOrder", "P O Number", 3300, 285, 1260, 255, "fraClient"},
        {Kind::ComboBox, "cboOrder", "", 4620, 240, 2160, 315, "fraClient"},
        {Kind::Label, "lblOrderType", "Order Type", 120, 615, 1140, 255, "fraClient"},
        {Kind::ComboBox, "cboOrderType", "", 1320, 570, 1800, 315, "fraClient", -1, 0, 2},
        {Kind::Label, "lblReference", "Document Ref", 3300, 615, 1260, 255, "fraClient"},
        {Kind::TextBox, "txtReference", "", 4620, 570, 2160, 315, "fraClient"},
        {Kind::Label, "lblStatusCaption", "Status", 6960, 285, 960, 255, "fraClient"},
        {Kind::Label, "lblStatus", "", 7980, 240, 2160, 315, "fraClient", -1, Border},
        {Kind::Label, "lblCreatedCaption", "PO Date", 6960, 615, 960, 255, "fraClient"},
        {Kind::Label, "lblCreated", "", 7980, 570, 2160, 315, "fraClient", -1, Border},
        {Kind::CommandButton, "cmdRelease", "Release ", 10500, 150, 1380, 495},
        {Kind::TabStrip, "tabPage", "", 120, 1140, 11760, 7560},
    });
    // The members are looked up by the names just declared, so these lines must follow
    // declareControls and change with it.
    fraClient_ = ctl<Frame>(this, QStringLiteral("fraClient"));
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboOrder_ = ctl<ComboBox>(this, QStringLiteral("cboOrder"));
    cboOrderType_ = ctl<ComboBox>(this, QStringLiteral("cboOrderType"));
    txtReference_ = ctl<TextBox>(this, QStringLiteral("txtReference"));
    lblStatus_ = ctl<Label>(this, QStringLiteral("lblStatus"));
    lblCreated_ = ctl<Label>(this, QStringLiteral("lblCreated"));
    cmdRelease_ = ctl<CommandButton>(this, QStringLiteral("cmdRelease"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    // In a Qt dialog an auto-default button can be pressed by Enter from another field; switching
    // this off keeps Enter in a field from starting a release.
    cmdRelease_->setAutoDefault(false);
    // The key, not the caption, identifies a page: tabPage_Click reads it and Get_Tab_Index
    // searches by it. The captions can change without touching the logic.
    tabPage_->Tabs().Add(1, kHeaderPage, QStringLiteral("Order Header"));
    tabPage_->Tabs().Add(2, kDetailPage, QStringLiteral("Order Detail"));
    txtReference_->setMaxLength(50);
}

void frmPOEntry::declareHeader()
{
    using namespace controls;
    // fraShipInstr and fraShipInfo both start at 5280, 420 under tabShip, so only one may be
    // visible at a time; tabShip_Click sees to that. fraHeader likewise shares its rectangle with
    // fraDetail, and tabPage_Click switches between them. The control names are the ones
    // kHeaderFields and the supplier fill look for.
    declareControls(this, {
        {Kind::Frame, "fraHeader", "", 180, 1530, 11640, 7080, QString(), -1, NoBorder},
        {Kind::Frame, "fraSupplier", "Supplier", 0, 0, 5160, 4020, "fraHeader"},
        {Kind::Label, "lblSupplierID", "Supplier ID", 120, 285, 1320, 255, "fraSupplier"},
        {Kind::ComboBox, "cboSupplier", "", 1500, 240, 1800, 315, "fraSupplier"},
        {Kind::Label, "lblSupplierName", "Supplier Name", 120, 615, 1320, 255, "fraSupplier"},
        {Kind::TextBox, "txtSupplier", "", 1500, 570, 3540, 315, "fraSupplier"},
        {Kind::Label, "lblAddress", "Address", 120, 945, 1320, 255, "fraSupplier"},
        {Kind::TextBox, "txtStreet", "", 1500, 900, 3540, 315, "fraSupplier"},
        {Kind::TextBox, "txtBldg", "", 1500, 1230, 3540, 315, "fraSupplier"},
        {Kind::TextBox, "txtStreet3", "", 1500, 1560, 3540, 315, "fraSupplier"},
        {Kind::Label, "lblTown", "Town / City", 120, 1935, 1320, 255, "fraSupplier"},
        {Kind::TextBox, "txtTown", "", 1500, 1890, 1260, 315, "fraSupplier"},
        {Kind::Label, "lblState", "State", 2820, 1935, 1080, 255, "fraSupplier"},
        {Kind::TextBox, "txtState", "", 3900, 1890, 1140, 315, "fraSupplier"},
        {Kind::Label, "lblCountry", "Country", 120, 2265, 1320, 255, "fraSupplier"},
        {Kind::TextBox, "txtCountry", "", 1500, 2220, 1260, 315, "fraSupplier"},
        {Kind::Label, "lblPostalCode", "Postal code", 2820, 2265, 1080, 255, "fraSupplier"},
        {Kind::TextBox, "txtPostalCode", "", 3900, 2220, 1140, 315, "fraSupplier"},
        {Kind::Label, "lblContact", "Attention of", 120, 2595, 1320, 255, "fraSupplier"},
        {Kind::TextBox, "txtContact", "", 1500, 2550, 3540, 315, "fraSupplier"},
        {Kind::Label, "lblPhone", "Phone", 120, 2925, 1320, 255, "fraSupplier"},
        {Kind::TextBox, "txtPhone", "", 1500, 2880, 3540, 315, "fraSupplier"},
        {Kind::Label, "lblFax", "Fax", 120, 3255, 1320, 255, "fraSupplier"},
        {Kind::TextBox, "txtFax", "", 1500, 3210, 3540, 315, "fraSupplier"},
        {Kind::Label, "lblPaymentTerm", "Payment Term", 120, 3585, 1320, 255, "fraSupplier"},
        {Kind::ComboBox, "cboPaymentTerm", "", 1500, 3540, 1800, 315, "fraSupplier"},

        {Kind::Frame, "fraAudit", "", 0, 4080, 5160, 1380, "fraHeader"},
        {Kind::Label, "lblCreatedByCaption", "Entered By", 120, 255, 1320, 255, "fraAudit"},
        {Kind::Label, "lblCreatedBy", "", 1500, 210, 1200, 315, "fraAudit", -1, Border},
        {Kind::Label, "lblUpdatedByCaption", "Updated By", 120, 585, 1320, 255, "fraAudit"},
        {Kind::Label, "lblUpdatedBy", "", 1500, 540, 1200, 315, "fraAudit", -1, Border},
        {Kind::Label, "lblUpdatedCaption", "Last Updated", 120, 915, 1320, 255, "fraAudit"},
        {Kind::Label, "lblUpdated", "", 1500, 870, 2400, 315, "fraAudit", -1, Border},
        {Kind::Label, "lblReceivedCaption", "Last Receipt", 2820, 255, 1140, 255, "fraAudit"},
        {Kind::Label, "lblReceived", "", 3960, 210, 1080, 315, "fraAudit", -1, Border},
        {Kind::Label, "lblReceiptCaption", "Received By", 2820, 585, 1140, 255, "fraAudit"},
        {Kind::Label, "lblReceipt", "", 3960, 540, 1080, 315, "fraAudit", -1, Border},

        {Kind::TabStrip, "tabShip", "", 5280, 0, 6360, 375, "fraHeader"},
        {Kind::Frame, "fraShipInstr", "Shipping Instruction", 5280, 420, 6360, 3060, "fraHeader"},
        {Kind::Label, "lblShipMode", "Shipping Mode", 120, 285, 1860, 255, "fraShipInstr"},
        {Kind::ComboBox, "cboShipMode", "", 1980, 240, 1800, 315, "fraShipInstr"},
        {Kind::Label, "lblCarrier", "Carrier", 3900, 285, 900, 255, "fraShipInstr"},
        {Kind::ComboBox, "cboCarrier", "", 4800, 240, 1440, 315, "fraShipInstr"},
        {Kind::Label, "lblShipInstruction", "Shipping Instruction", 120, 615, 1860, 255, "fraShipInstr"},
        {Kind::TextBox, "txtShipInstruction", "", 1980, 570, 4260, 315, "fraShipInstr"},
        {Kind::Label, "lblRequestBy", "Initiated By", 120, 945, 1860, 255, "fraShipInstr"},
        {Kind::TextBox, "txtRequestBy", "", 1980, 900, 1800, 315, "fraShipInstr"},
        {Kind::Label, "lblShipFrom", "Ship From", 120, 1275, 1860, 255, "fraShipInstr"},
        {Kind::ComboBox, "cboShipFrom", "", 1980, 1230, 1800, 315, "fraShipInstr"},
        {Kind::Label, "lblShipTo", "Ship To", 3900, 1275, 900, 255, "fraShipInstr"},
        {Kind::ComboBox, "cboShipTo", "", 4800, 1230, 1440, 315, "fraShipInstr"},
        {Kind::Label, "lblRemark2", "Remarks", 120, 1605, 1860, 255, "fraShipInstr"},
        {Kind::TextBox, "txtRemark2", "", 1980, 1560, 4260, 600, "fraShipInstr", -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblApprovalLevel", "Approval Level", 120, 2325, 1860, 255, "fraShipInstr"},
        {Kind::TextBox, "txtApprovalLevel", "", 1980, 2280, 600, 315, "fraShipInstr", -1, NoTabStop},
        {Kind::Label, "lblApprovalFlag", "Approved", 2700, 2325, 900, 255, "fraShipInstr"},
        {Kind::TextBox, "txtApprovalFlag", "N", 3600, 2280, 480, 315, "fraShipInstr", -1, NoTabStop},
        {Kind::CommandButton, "cmdApprovalCheck", "Approval Check", 4320, 2235, 1920, 405, "fraShipInstr"},

        {Kind::Frame, "fraShipInfo", "Shipment Information", 5280, 420, 6360, 3840, "fraHeader"},
        {Kind::Label, "lblLCno", "Letter of Credit", 120, 285, 1860, 255, "fraShipInfo"},
        {Kind::ComboBox, "cboLCno", "", 1980, 240, 1800, 315, "fraShipInfo"},
        {Kind::Label, "lblBank", "Bank", 3900, 285, 900, 255, "fraShipInfo"},
        {Kind::ComboBox, "cboBank", "", 4800, 240, 1440, 315, "fraShipInfo"},
        {Kind::Label, "lblLCreqdDate", "LC Required Date", 120, 615, 1860, 255, "fraShipInfo"},
        {Kind::DTPicker, "dtpLCreqdDate", "", 1980, 570, 1800, 315, "fraShipInfo", -1, CheckBoxStyle, dtpShortDate},
        {Kind::Label, "lblVessel", "Vessel", 3900, 615, 900, 255, "fraShipInfo"},
        {Kind::TextBox, "txtVessel", "", 4800, 570, 1440, 315, "fraShipInfo"},
        {Kind::Label, "lblLCissueDate", "LC Issue Date", 120, 945, 1860, 255, "fraShipInfo"},
        {Kind::DTPicker, "dtpLCissueDate", "", 1980, 900, 1800, 315, "fraShipInfo", -1, CheckBoxStyle, dtpShortDate},
        {Kind::Label, "lblLCexpiry", "LC Expiry Date", 120, 1275, 1860, 255, "fraShipInfo"},
        {Kind::DTPicker, "dtpLCexpiry", "", 1980, 1230, 1800, 315, "fraShipInfo", -1, CheckBoxStyle, dtpShortDate},
        {Kind::Label, "lblNumContainer", "Containers", 120, 1605, 1860, 255, "fraShipInfo"},
        {Kind::TextBox, "txtNumContainer", "", 1980, 1560, 800, 315, "fraShipInfo", -1, AlignRight},
        {Kind::Label, "lblETD", "Latest Ship Date", 120, 1935, 1860, 255, "fraShipInfo"},
        {Kind::DTPicker, "dtpETD", "", 1980, 1890, 1800, 315, "fraShipInfo", -1, CheckBoxStyle, dtpShortDate},
        {Kind::Label, "lblETA", "ETA", 120, 2265, 1860, 255, "fraShipInfo"},
        {Kind::DTPicker, "dtpETA", "", 1980, 2220, 1800, 315, "fraShipInfo", -1, CheckBoxStyle, dtpShortDate},
        {Kind::Label, "lblRemark", "Remarks", 120, 2595, 1860, 255, "fraShipInfo"},
        {Kind::TextBox, "txtRemark", "", 1980, 2550, 4260, 600, "fraShipInfo", -1, MultiLine | ScrollVertical},
        {Kind::CommandButton, "cmdShipInfo", "Update Information", 4320, 3240, 1920, 405, "fraShipInfo"},
    });
    fraHeader_ = ctl<Frame>(this, QStringLiteral("fraHeader"));
    cboSupplier_ = ctl<ComboBox>(this, QStringLiteral("cboSupplier"));
    // Level and flag are results, not input: cmdApprovalCheck_Click writes them from the server's
    // answer, so the user must not type in them.
    for (const char* name : {"txtApprovalLevel", "txtApprovalFlag"})
        Set_Control_Locked(ctl<TextBox>(this, QString::fromLatin1(name)), true, 0);
    // As with Release, Enter in a field must not press these buttons, since both of them call the
    // server.
    for (const char* name : {"cmdApprovalCheck", "cmdShipInfo"})
        ctl<CommandButton>(this, QString::fromLatin1(name))->setAutoDefault(false);
    for (const char* name : {"txtSupplier", "txtStreet", "txtBldg", "txtStreet3", "txtTown", "txtState", "txtCountry",
                             "txtPostalCode", "txtContact", "txtPhone", "txtFax", "txtShipInstruction",
                             "txtRequestBy", "txtVessel"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(50);
    // The container count is sent as a number ("N"), unlike the texts around it.
    ctl<TextBox>(this, QStringLiteral("txtNumContainer"))->setMaxLength(5);
    for (const char* name : {"txtRemark", "txtRemark2"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(255);
}

void frmPOEntry::declareDetail()
{
    using namespace controls;
    // The frame takes the same rectangle as fraHeader (180, 1530, 11640 by 7080), so the two pages
    // lie on top of each other and one must be hidden.
    declareControls(this, {
        {Kind::Frame, "fraDetail", "", 180, 1530, 11640, 7080, QString(), -1, NoBorder},
        {Kind::FlexGrid, "grdOrder", "", 0, 0, 11580, 3120, "fraDetail"},
    });
    fraDetail_ = ctl<Frame>(this, QStringLiteral("fraDetail"));
    grdOrder_ = ctl<FlexGrid>(this, QStringLiteral("grdOrder"));
    declareLineFields();
    // Hidden until tabPage_Click finds the detail page selected; otherwise it would cover the
    // header at the start.
    fraDetail_->setVisible(false);
}

// Wires the controls once, at construction. Look-ups run when a list drops down, loads and address
// fills when the focus leaves a box, and buttons and tabs on their click.
void frmPOEntry::connectEvents()
{
    using controls::ComboBox;
    auto combo = [this](const char* name) { return controls::ctl<ComboBox>(this, QString::fromLatin1(name)); };

    stock::upperCaseTyping({cboClient_, cboOrder_, txtReference_});
    // Remembers that the text in the client box was changed since the last look-up.
    // cboClient_DropDown uses it to tell a search text from the client that was already showing.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    stock::lookUpOnDropDown(cboClient_, [this] { cboClient_DropDown(); });
    connect(cboClient_, &ComboBox::LostFocus, this, &frmPOEntry::cboClient_LostFocus);
    connect(cboOrder_, &ComboBox::Change, this, [this] { Validate_Key_Field(cboOrder_, 50); });
    // The typed text is read before the search opens, because the same box receives the choice.
    // After cmdGet, loadedOrder_ equals the box's order, so the later loss of focus does not load
    // it a second time.
    stock::lookUpOnDropDown(cboOrder_, [this] {
        QString clientCode = client();
        QString typed = cboOrder_->Text();
        Popup_Help_Array(cboOrder_, QStringLiteral("PURCHASE"), clientCode, typed, QStringLiteral("DATA ENTRY"));
        // The chosen order shows at once, whether or not the focus leaves the box.
        if (!order().isEmpty())
            cmdGet();
    });
    connect(cboOrder_, &ComboBox::LostFocus, this, &frmPOEntry::cboOrder_LostFocus);
    connect(cboSupplier_, &ComboBox::LostFocus, this, &frmPOEntry::cboSupplier_LostFocus);
    // Offers approved suppliers of the current client and passes the name box along with the code
    // box. The rest of the address comes from cboSupplier_LostFocus.
    stock::lookUpOnDropDown(cboSupplier_, [this] {
        Supplier_Help(cboSupplier_, client(), cboSupplier_->Text(), QStringLiteral("APPROVED"),
                      controls::ctl<controls::TextBox>(this, QStringLiteral("txtSupplier")));
    });
    // Each box is paired with the parameter group its list comes from; Ship From and Ship To share
    // COUNTRY. A further box with a parameter list needs only another pair here.
    for (auto [name, group] : {std::pair{"cboPaymentTerm", "PAY-TERM"}, std::pair{"cboShipMode", "SHIP MODE"},
                               std::pair{"cboBank", "BANK"}, std::pair{"cboShipFrom", "COUNTRY"},
                               std::pair{"cboShipTo", "COUNTRY"}}) {
        ComboBox* b = combo(name);
        // The box and the group are captured by value: the loop variables are gone by the time a
        // list drops down, so references to them would dangle.
        stock::lookUpOnDropDown(b, [b, group = QString::fromLatin1(group)] { Parameter_Help(group, b); });
    }
    ComboBox* carrier = combo("cboCarrier");
    // Carriers are looked up as entities of type CARRIER, with the text typed so far and the
    // user's group. The group is read at each drop-down, not when the screen is built.
    stock::lookUpOnDropDown(carrier, [carrier] {
        Popup_Help_Ex(QStringLiteral("ENTITY"), carrier,
                      {carrier->Text(), QStringLiteral("CARRIER"), g_oLogin->User_Group()});
    });
    connect(tabPage_, &controls::TabStrip::Click, this, &frmPOEntry::tabPage_Click);
    connect(cmdRelease_, &controls::CommandButton::Click, this, &frmPOEntry::cmdRelease_Click);
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdApprovalCheck")),
            &controls::CommandButton::Click, this, &frmPOEntry::cmdApprovalCheck_Click);
    // The button passes "Y", which makes Update_Ship_Info show the server's answer. The same call
    // made within a header save passes "N" and stays quiet.
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdShipInfo")),
            &controls::CommandButton::Click, this, [this] { Update_Ship_Info(QStringLiteral("Y")); });
    // The tabs are added before Click is connected, so filling the strip does not run
    // tabShip_Click; loadScreen calls it once to set the first view. The INFORMATION key is the
    // one that method tests.
    auto* ship = controls::ctl<controls::TabStrip>(this, QStringLiteral("tabShip"));
    ship->Tabs().Add(1, QStringLiteral("INSTRUCTION"), QStringLiteral("Shipping Instruction"));
    ship->Tabs().Add(2, QStringLiteral("INFORMATION"), QStringLiteral("Shipment Information"));
    connect(ship, &controls::TabStrip::Click, this, &frmPOEntry::tabShip_Click);
    // The letter-of-credit search finds the order and shows it.
    ComboBox* letterOfCredit = combo("cboLCno");
    // The search text comes from the letter-of-credit box, but the result goes into the order box,
    // since an order is what cmdGet can load. With neither an order nor a reference on the screen,
    // cmdGet returns at once.
    stock::lookUpOnDropDown(letterOfCredit, [this, letterOfCredit] {
        QString clientCode = client();
        QString typed = letterOfCredit->Text();
        Popup_Help_Array(cboOrder_, QStringLiteral("PO_LC"), clientCode, typed, QString(), QString(), QString(),
                         QString());
        cmdGet();
    });
    connectLineEvents();
}

// ---- load and pages ----------------------------------------------------------------------

void frmPOEntry::loadScreen()
{
    // Enable_Screen, Setup_Screen and Translate_Form run around this in the screen base,
    // which also takes the load time once it returns.
    Load_Grid_Title(QStringLiteral("POENTRY"), 3, *grdOrder_, nullptr, QString());
    // The client comes first because the authorisation rule below is read for it. With no client
    // yet, the rule waits until one is chosen or typed.
    Show_Current_Client(cboClient_);
    if (!client().isEmpty())
        readPoAuthorisation();
    // The list must be filled before Find_In_List can select the default type in it. The default
    // stays in defaultOrderType_, so that Clear_PO_Header can select it again without asking the
    // configuration.
    Load_Order_Type_Combo(cboOrderType_, QStringLiteral("PURCHASE"));
    defaultOrderType_ = Get_System_Config_Value(QStringLiteral("DEFAULT POTYPE"), QString()).toString();
    Find_In_List(defaultOrderType_, cboOrderType_);
    lblCreated_->setCaption(today());
    lblStatus_->setCaption(QStringLiteral("DATA ENTRY"));
    // The header part of cmdClear depends on page_, which tabPage_Click takes from the tab strip
    // only near the end of this method. The settings before and after this call do not depend on
    // it.
    cmdClear();
    // The shipment dates start empty, so that a new order keeps no date nobody gave.
    for (const char* name : {"dtpLCexpiry", "dtpETD", "dtpETA", "dtpLCreqdDate", "dtpLCissueDate"})
        controls::ctl<controls::DTPicker>(this, QString::fromLatin1(name))->setValue(QVariant());
    // A new line's required date starts at the present moment, while expiry and production date
    // start empty, so neither is given by accident.
    txtRequiredDate_->setValue(platform::now());
    txtExpiry_->setValue(QVariant());
    txtProdDate_->setValue(QVariant());
    // Both handlers are called directly to bring the frames in line with the selected tabs, since
    // no click has happened yet.
    tabShip_Click();
    tabPage_Click();
    // Must come last: setting the client box from code above may raise Change too, and the first
    // drop-down would then take the shown client for a typed search text.
    clientTyped_ = false;
}

// The trimmed code, so a box holding only spaces counts as no client in the isEmpty tests.
QString frmPOEntry::client() const
{
    return vb::Trim(cboClient_->Text());
}

// The trimmed number. loadedOrder_ is taken from here as well, so comparing the two is not upset
// by spaces around a typed number.
QString frmPOEntry::order() const
{
    return vb::Trim(cboOrder_->Text());
}

// Makes the selected tab the current page. page_ set here steers Save, Delete and Clear, so it is
// updated before anything else looks at it; with no tab selected it is empty and those commands do
// no page work.
void frmPOEntry::tabPage_Click()
{
    // Release goes off first and comes back only through updateReleaseButton at the end, so the
    // early return below does not switch it on.
    cmdRelease_->setEnabled(false);
    controls::Tab* selected = tabPage_->SelectedItem();
    page_ = selected ? selected->Key() : QString();
    if (page_ == kDetailPage) {
        // Lines belong to an order, so without an order number the header tab is selected again
        // and the user is told why. The return skips the switch of the frames further down.
        if (order().isEmpty()) {
            tabPage_->Tabs().Item(int(Get_Tab_Index(kHeaderPage, *tabPage_)))->setSelected(true);
            Show_Message(QStringLiteral("Please specify Purchase Order"), QString(), platform::vbCritical);
            return;
        }
        tabAttribute_Click();
    }
    fraHeader_->setVisible(page_ == kHeaderPage);
    fraDetail_->setVisible(page_ == kDetailPage);
    // A disabled Qt widget disables its children too, so client and order cannot be changed while
    // the lines of that order are being worked on.
    fraClient_->setEnabled(page_ == kHeaderPage);
    updateReleaseButton();
}

// The grid's title row counts in Rows: a cleared grid has 1 row and keeps Release off, while an
// order with one line has 2 and can be released, though only from the header page. Call it after
// each change of the page or the loaded lines.
void frmPOEntry::updateReleaseButton()
{
    cmdRelease_->setEnabled(grdOrder_->Rows() > 1 && page_ == kHeaderPage);
}

// Save and Delete sit in the main window, not on this screen, so they are looked up there and
// passed over when not found. cmdGet turns them off for a closed or cancelled order, and
// Clear_PO_Header turns them on again.
void frmPOEntry::setToolButtons(bool on)
{
    for (const char* name : {"cmdSave", "cmdDelete"}) {
        if (QWidget* button = mainWindowChild(QString::fromLatin1(name)))
            Set_Tool_Button(button, on);
    }
}

// ---- client, order and supplier ------------------------------------------------------------

void frmPOEntry::readPoAuthorisation()
{
    // The client is stored along with its rule, so later code can tell whether poAuthorisation_
    // still fits the client in the box. Only the value "Y" asks for an authoriser; a blank or any
    // other value means the release needs none.
    authorisationClient_ = client();
    poAuthorisation_ = Get_Client_Parameter(authorisationClient_, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                            QStringLiteral("PO_AUTHORISATION"))
                       == u"Y";
}

void frmPOEntry::cboClient_DropDown()
{
    // Text that was not typed is the client shown before. Left in place it would be taken as the
    // search text; emptied, the search starts without one.
    if (!clientTyped_)
        cboClient_->setText(QString());
    clientTyped_ = false;
    // Read after the emptying above, so the code is either what the user typed or blank.
    QString code = cboClient_->Text();
    Client_Help(cboClient_, code, QStringLiteral("CODE"), nullptr, false);
    if (!client().isEmpty()) {
        Show_By_Client_Costing(controls::findControl(this, QStringLiteral("picPrice")), client(),
                               QStringLiteral("COSTING"));
        // With ClickFocus, Qt leaves the box out of the Tab order but still lets a mouse click
        // enter it, so once a client is set Tab goes on to the order fields.
        cboClient_->setFocusPolicy(Qt::ClickFocus);
        readPoAuthorisation();
    }
    // Runs even when no client was chosen, because the order on the screen may belong to the
    // client that was there before.
    cmdClear();
}

// A client typed rather than chosen takes its own approval rule too, not the rule of
// the client chosen before.
void frmPOEntry::cboClient_LostFocus()
{
    // The comparison spares a call to the server each time the focus merely passes through the
    // box.
    if (client() != authorisationClient_)
        readPoAuthorisation();
}

// Looked up without clearing: a number typed for a new order must stay in the box.
void frmPOEntry::cboOrder_LostFocus()
{
    // Reloading the order already on the screen would overwrite header changes not yet saved, so
    // passing through the box with the same number does nothing.
    if (order().isEmpty() || order() == loadedOrder_)
        return;
    // Only a number found in the list is loaded here. Any other stays as typed, and the question
    // whether to create it waits for an explicit Get.
    if (Find_List_Index(cboOrder_->Text(), cboOrder_, true) >= 0)
        cmdGet();
}

// Copies the supplier's stored address into the order's own fields, where it can still be edited.
// This happens each time the focus leaves the box with a supplier in it, so address changes made
// by hand are replaced when the user passes through again.
void frmPOEntry::cboSupplier_LostFocus()
{
    const QString supplier = vb::Trim(cboSupplier_->Text());
    if (supplier.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("exec get_supplier ") + C(client()) + kSeparator + C(supplier));
    // An unknown supplier leaves the address as it stands instead of blanking it.
    if (!rs || rs->Eof())
        return;
    // The column names are those of get_supplier and differ in places from get_purchase_order:
    // Building for bldg, post_code for PostCode, contact_person for Contact. The two tables cannot
    // share their names.
    const std::pair<const char*, const char*> fill[] = {
        {"txtSupplier", "supplier_name"}, {"txtStreet", "Street"},    {"txtBldg", "Building"},
        {"txtStreet3", "Street3"},        {"txtTown", "Town"},        {"txtState", "State"},
        {"txtCountry", "Country"},        {"txtPostalCode", "post_code"}, {"txtPhone", "Phone"},
        {"txtFax", "fax"},                {"txtContact", "contact_person"}};
    for (const auto& [control, column] : fill) {
        // A column absent from the answer leaves its field alone, whereas a column that is present
        // but blank empties it.
        if (rs->HasField(QString::fromLatin1(column)))
            controls::setText(controls::findControl(this, QString::fromLatin1(control)),
                              rs->Text(QString::fromLatin1(column)));
    }
}

// ---- Get ------------------------------------------------------------------------------------

void frmPOEntry::cmdGet()
{
    // A client is needed, and with it either an order number or a document reference, since the
    // read call can find an order by the reference alone.
    if (client().isEmpty())
        return;
    if (order().isEmpty() && vb::Trim(txtReference_->Text()).isEmpty())
        return;
    // Load_PO_Header clears the line fields itself, so the lines are loaded after it. The status
    // it has just put in the label then decides whether the order may still be changed.
    if (Load_PO_Header()) {
        Load_PO_Lines();
        const QString status = vb::Trim(lblStatus_->Caption());
        editable_ = status != u"CLOSED" && status != u"CANCELLED";
    } else {
        // The Get that ends the save of a new order must not ask again when the server
        // refused to create it: the user would be asked the same question without end.
        if (creatingOrder_)
            return;
        // Anything but Yes ends the Get with an error and puts the focus back on the order box,
        // with the fields still as typed.
        if (box(QStringLiteral("Create Specified Purchase Order Number?"), platform::vbYesNo) != platform::vbYes) {
            box(QStringLiteral("Error! Invalid Purchase Order."), platform::vbCritical);
            Set_Focus(cboOrder_);
            return;
        }
        // Save_PO_Header ends by calling cmdGet. For a new number the path is: Get finds nothing,
        // the user says Yes, the save runs, the inner Get loads the order or, if it was refused,
        // returns through the test above. The flag must surround the whole save and be cleared
        // right after it.
        creatingOrder_ = true;
        Save_PO_Header();
        creatingOrder_ = false;
        // Reads the header once more to learn whether the order now exists. If it does not, the
        // tool buttons and editable_ keep their earlier state.
        if (!Load_PO_Header())
            return;
        editable_ = true;
    }
    setToolButtons(editable_);
    updateReleaseButton();
}

// Sends both order number and reference, either of which may be blank; cmdGet has checked that
// they are not both empty.
QString frmPOEntry::headerReadText() const
{
    return QStringLiteral("get_purchase_order ") + C(client()) + kSeparator + C(cboOrder_->Text()) + kSeparator
           + C(txtReference_->Text());
}

// Returns whether the server knows the order. When it does not, the header fields keep what the
// user typed, and that is exactly what cmdGet then saves as the new order.
bool frmPOEntry::Load_PO_Header()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(headerReadText());
    const bool found = rs && !rs->Eof();
    // Cleared before the result is looked at, so after a failed read no order counts as loaded and
    // cboOrder_LostFocus will not skip a later try.
    loadedOrder_.clear();
    if (found) {
        const QString orderNo = rs->Text(QStringLiteral("Order_No"));
        if (!Find_In_List(orderNo, cboOrder_) && !vb::Trim(orderNo).isEmpty()) {
            // An order found by its reference alone joins the list, so the box shows it.
            cboOrder_->AddItem(vb::Trim(orderNo));
            cboOrder_->setListIndex(cboOrder_->NewIndex());
        }
        for (const HeaderField& f : kHeaderFields) {
            const QString column = QString::fromLatin1(f.column);
            QWidget* w = controls::findControl(this, QString::fromLatin1(f.control));
            // A column missing from the answer is passed over, so its control keeps its former
            // content. A new row in kHeaderFields needs its column in the server's answer to show
            // anything.
            if (!w || !rs->HasField(column))
                continue;
            const QString value = rs->Text(column);
            switch (f.shown) {
            case Shown::Text:
                controls::setText(w, value);
                break;
            case Shown::Trimmed:
                // The status is shown in a label, which takes a caption; the other trimmed fields
                // are text or combo boxes.
                if (auto* label = qobject_cast<controls::Label*>(w))
                    label->setCaption(vb::Trim(value));
                else
                    controls::setText(w, vb::Trim(value));
                break;
            case Shown::ListEntry:
                Find_In_List(value, w);
                break;
            case Shown::ComboValue:
                Combo_Show_Value(qobject_cast<controls::ComboBox*>(w), value);
                break;
            case Shown::Picker: {
                const QVariant when = rs->Fields(column);
                // A blank date becomes an invalid QVariant, which leaves the picker without a
                // date. Otherwise the field's own value is used, not its text, so no date has to
                // be parsed from a display format.
                qobject_cast<controls::DTPicker*>(w)->setValue(vb::Trim(value).isEmpty() ? QVariant() : when);
                break;
            }
            }
        }
        // Taken from the box after the server's number was put there, so an order found by its
        // reference is remembered by its number.
        loadedOrder_ = order();
        lblCreated_->setCaption(vb::Format(rs->Fields(QStringLiteral("create_date")), g_sDateFormat));
        for (const auto& [label, column] : kShownOnly) {
            const QString name = QString::fromLatin1(column);
            QString value = vb::Trim(rs->Text(name));
            // The last update is shown with its time of day, unlike the dates that use the general
            // format. The test for blank keeps an order never updated from going through the date
            // formatting.
            if (name == u"Last_Update" && !value.isEmpty())
                value = vb::Format(rs->Fields(name), QStringLiteral("dd mmm yyyy  hh:mm"));
            controls::ctl<controls::Label>(this, QString::fromLatin1(label))->setCaption(value);
        }
    }
    // Runs whether or not the order was found, as the line fields would otherwise still show a
    // line of the order before.
    Clear_PO_Line();
    return found;
}

// ---- Save --------------------------------------------------------------------------------------

QString frmPOEntry::headerSaveText() const
{
    QStringList a(22);
    a[0] = C(client());
    a[1] = C(cboOrder_->Text());
    a[19] = C(g_oLogin->User_ID());
    for (const HeaderField& f : kHeaderFields) {
        if (f.save == 0)
            continue;
        QWidget* w = controls::findControl(this, QString::fromLatin1(f.control));
        // A label's text is its caption, so lblStatus is read differently from the input boxes;
        // the status goes back to the server as shown.
        const QString value = qobject_cast<controls::Label*>(w) ? qobject_cast<controls::Label*>(w)->Caption()
                                                                 : controls::text(w);
        a[f.save - 1] = Sql_Value(value, QString::fromLatin1(f.type));
    }
    return QStringLiteral("upd_purchase_order ") + a.join(kSeparator);
}

// Builds the 18 arguments: client and order, then places 3 to 16 from the table, the user in 17
// and the flag in 18. For example, dtpETD has ship 13 and goes to a[12].
QString frmPOEntry::shipInfoText(const QString& flag) const
{
    QStringList a(18);
    a[0] = C(client());
    a[1] = C(cboOrder_->Text());
    a[16] = C(g_oLogin->User_ID());
    a[17] = C(flag);
    for (const HeaderField& f : kHeaderFields) {
        if (f.ship == 0)
            continue;
        QWidget* w = controls::findControl(this, QString::fromLatin1(f.control));
        // A picker is read as a value, so a date that is not set reaches Sql_Value as an empty
        // QVariant with type DATE and not as some display text.
        const QVariant value = f.shown == Shown::Picker ? qobject_cast<controls::DTPicker*>(w)->Value()
                                                          : QVariant(controls::text(w));
        a[f.ship - 1] = Sql_Value(value, QString::fromLatin1(f.type));
    }
    return QStringLiteral("po_ship_info_update ") + a.join(kSeparator);
}

// Saves the header, then the shipment information, reports once and reads the order back. The
// steps depend on their order: the second call needs the order number the first one returned.
void frmPOEntry::Save_PO_Header()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(headerSaveText());
    // Without an answer there is no status to report, so the method stops here and leaves the
    // screen as it is.
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    lastHeaderStatus_ = short(status.sqlstatus);
    // The number the server answers with replaces the typed one. It must be in the box before
    // Update_Ship_Info, because shipInfoText and the closing cmdGet both read the order from
    // there.
    const QString orderNo = vb::Trim(rs->Text(QStringLiteral("Order_No")));
    if (!orderNo.isEmpty())
        cboOrder_->setText(orderNo);
    if (rs->HasField(QStringLiteral("Status")) && !vb::Trim(rs->Text(QStringLiteral("Status"))).isEmpty())
        lblStatus_->setCaption(vb::Trim(rs->Text(QStringLiteral("Status"))));
    // Everything needed has been copied out by now, so the result is given up before further calls
    // go to the server.
    rs.reset();
    // Any refusal is an error: the shipment information of an order the server did not
    // take must not follow, and the user must not read success.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    } else {
        // "N" keeps the shipment call quiet, so the user sees one message for the save, the
        // header's own.
        Update_Ship_Info(QStringLiteral("N"));
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
    }
    // Runs after a refusal as well: when the order exists, the fields go back to what the server
    // holds.
    cmdGet();
}

// A refusal shows as an error, never as information.
void frmPOEntry::Update_Ship_Info(const QString& flag)
{
    // The shipment fields are sent with either flag; "N" only means the answer is not looked at.
    // An empty answer is passed over without a message.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(shipInfoText(flag));
    if (flag == u"N" || !rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

void frmPOEntry::tabShip_Click()
{
    controls::Tab* tab = controls::ctl<controls::TabStrip>(this, QStringLiteral("tabShip"))->SelectedItem();
    // With no tab selected the instruction frame is shown, so one of the two frames is visible in
    // every case.
    const bool information = tab && tab->Key() == u"INFORMATION";
    controls::findControl(this, QStringLiteral("fraShipInfo"))->setVisible(information);
    controls::findControl(this, QStringLiteral("fraShipInstr"))->setVisible(!information);
}

void frmPOEntry::cmdSave()
{
    // Saves the page in front only: header changes are not sent from the detail page, nor a line
    // from the header page. The page test matches the one in cmdDelete.
    if (page_ == kHeaderPage)
        Save_PO_Header();
    else if (page_ == kDetailPage)
        Save_PO_Line();
}

// ---- Delete ----------------------------------------------------------------------------------

void frmPOEntry::cmdDelete()
{
    // On the header page this deletes the whole order after a question, on the detail page it goes
    // to the line deletion; page_ alone makes the difference.
    if (page_ == kHeaderPage)
        Delete_Purchase_Order();
    else if (page_ == kDetailPage)
        Delete_PO_Line();
}

void frmPOEntry::Delete_Purchase_Order()
{
    if (box(QStringLiteral("Confirm deletion of selected Purchase Order?"), platform::vbYesNo) != platform::vbYes)
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("del_purchase_order ") + C(client())
                                                         + kSeparator + C(cboOrder_->Text()) + kSeparator
                                                         + C(g_oLogin->User_ID()));
    if (rs && !rs->Eof()) {
        const StatusRow status = StatusRow::read(*rs);
        // Any status other than 0 shows as an error here, while the header save treats only
        // negative ones that way.
        box(status.sqlmsg, status.sqlstatus != 0 ? platform::vbCritical : platform::vbInformation);
    }
    rs.reset();
    // The list is read again so that a deleted order can no longer be chosen from it, and the
    // screen is cleared after that. Both happen whatever the server answered, so after a refusal
    // the order has to be fetched again.
    Load_Purchase_Order_Combo(cboOrder_, client(), QStringLiteral("Data Entry"), QStringLiteral("Order_No"));
    cmdClear();
}

// ---- Clear -----------------------------------------------------------------------------------

void frmPOEntry::cmdClear()
{
    // On the detail page the header and its order number stay, and only the line fields are
    // emptied, ready for another line of the same order.
    if (page_ == kHeaderPage)
        Clear_PO_Header();
    cboItem_->Clear();
    Clear_PO_Line();
}

void frmPOEntry::Clear_PO_Header()
{
    Find_In_List(defaultOrderType_, cboOrderType_);
    // With no order marked as loaded, typing the same number again loads it instead of being taken
    // as already shown.
    loadedOrder_.clear();
    // Deselecting the entry and emptying the text are two steps, as the box can hold typed text
    // that matches no entry.
    cboOrder_->setListIndex(-1);
    cboOrder_->setText(QString());
    cboUnit_->setText(QString());
    cboUnit2_->setText(QString());
    txtQty2_->setText(QString());
    txtQty_->setText(QString());
    cboSupplier_->Clear();
    controls::ctl<controls::ComboBox>(this, QStringLiteral("cboCarrier"))->Clear();
    // Holds line fields such as txtLotNo and txtWeight along with the header's. A control added to
    // the layout must be added here too, or its old value would remain and could be saved with the
    // next order.
    for (const char* name : {"txtSupplier", "txtStreet", "txtBldg", "txtStreet3", "txtTown", "txtState", "txtCountry",
                             "txtPostalCode", "txtPhone", "txtFax", "txtContact", "txtReference",
                             "txtShipInstruction", "txtRequestBy", "txtVessel", "txtNumContainer", "txtRemark",
                             "txtRemark2", "cboShipFrom", "cboShipTo", "txtApprovalLevel", "cboPaymentTerm",
                             "txtLotNo", "txtBatchNo", "txtSize", "txtColor", "txtClass", "txtWidth", "txtDepth",
                             "txtHeight", "txtWeight"})
        controls::setText(controls::findControl(this, QString::fromLatin1(name)), QString());
    // The shipping mode starts as "NA" and the approval flag as "N", not blank, so a new order is
    // saved with "NA" unless the user picks another mode.
    controls::ctl<controls::ComboBox>(this, QStringLiteral("cboShipMode"))->setText(QStringLiteral("NA"));
    controls::ctl<controls::TextBox>(this, QStringLiteral("txtApprovalFlag"))->setText(QStringLiteral("N"));
    for (const char* name : {"lblReceipt", "lblReceived", "lblUpdated", "lblUpdatedBy", "lblCreatedBy"})
        controls::ctl<controls::Label>(this, QString::fromLatin1(name))->setCaption(QString());
    lblCreated_->setCaption(today());
    txtExpiry_->setValue(QVariant());
    txtProdDate_->setValue(QVariant());
    // One row is the title row alone. updateReleaseButton reads this as an order without lines.
    grdOrder_->setRows(1);
    for (const char* name : {"cboLCno", "cboBank"})
        controls::ctl<controls::ComboBox>(this, QString::fromLatin1(name))->Clear();
    // Empty pickers make shipInfoText send no date, so the dates of the order shown before do not
    // pass to a new one.
    for (const char* name : {"dtpLCexpiry", "dtpETD", "dtpETA", "dtpLCreqdDate", "dtpLCissueDate"})
        controls::ctl<controls::DTPicker>(this, QString::fromLatin1(name))->setValue(QVariant());
    // The order shown before may have been closed and have switched Save and Delete off; a blank
    // screen must accept a new order again.
    setToolButtons(true);
    editable_ = true;
    cmdRelease_->setEnabled(false);
}

// ---- release and approval ----------------------------------------------------------------

void frmPOEntry::cmdRelease_Click()
{
    if (box(QStringLiteral("Release Purchase Order (For Receipt)?"), platform::vbYesNo) != platform::vbYes)
        return;
    // A client may have been typed without the box losing the focus in between, so the rule is
    // checked against the current client just before it decides.
    if (client() != authorisationClient_)
        readPoAuthorisation();
    // When the client asks for it, an authoriser must approve before the server is called; a
    // refusal returns here and the order stays unreleased. Without the rule, the Yes above is
    // enough.
    if (poAuthorisation_) {
        AuthoriserClass authoriser;
        if (!authoriser.Authorised(Translate(QStringLiteral("Approve Purchase Order - ")) + cboOrder_->Text(),
                                   QStringLiteral("Y"), QString())) {
            Show_Message(QStringLiteral("Purchase Order Not Authorised"), QString(), platform::vbInformation);
            return;
        }
        Show_Message(QStringLiteral("Purchase Order Authorised"), QString(), platform::vbInformation);
    }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("po_release_update ") + C(client())
                                                         + kSeparator + C(cboOrder_->Text()) + kSeparator
                                                         + C(g_oLogin->User_ID()));
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    // Any status but 0 counts as a refusal and shows the server's messages. On success the status
    // label takes the server's new status, and no message appears.
    if (status.sqlstatus != 0)
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    else
        lblStatus_->setCaption(vb::Trim(rs->Text(QStringLiteral("Status"))));
}

// Asks the server for the order's approval state and shows it in the two locked boxes. It changes
// nothing else on the screen.
void frmPOEntry::cmdApprovalCheck_Click()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("po_approval_check ") + C(client())
                                                         + kSeparator + C(cboOrder_->Text()) + kSeparator
                                                         + C(g_oLogin->User_ID()));
    if (!rs || rs->Eof())
        return;
    // Level and flag are shown before the status is examined, so they appear even when the same
    // answer also carries an error.
    controls::ctl<controls::TextBox>(this, QStringLiteral("txtApprovalLevel"))
        ->setText(rs->Text(QStringLiteral("approval_level")));
    controls::ctl<controls::TextBox>(this, QStringLiteral("txtApprovalFlag"))
        ->setText(rs->Text(QStringLiteral("approval_flag")));
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus < 0)
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
}

// ---- commands that come with their own work ----------------------------------------------

void frmPOEntry::cmdPrint()
{
    Print_Purchase_Order(false);
}

void frmPOEntry::cmdPreview()
{
    Print_Purchase_Order(true);
}

// Printing and preview share the checks, the template and the parameters and differ only in the
// last call, so both show the same report.
void frmPOEntry::Print_Purchase_Order(bool preview)
{
    // A missing client or order is reported and the focus goes to the box to be filled, before any
    // template is looked up.
    if (client().isEmpty()) {
        box(QStringLiteral("Invalid Client!"), platform::vbCritical);
        Set_Focus(controls::findControl(this, QStringLiteral("cboClient")));
        return;
    }
    if (order().isEmpty()) {
        box(QStringLiteral("Invalid Purchase Order!"), platform::vbCritical);
        Set_Focus(cboOrder_);
        return;
    }
    // The template belongs to the client. With no template or no report runner, the method ends
    // without a message.
    const QString report = Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_PO"), QString(), true);
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner || report.isEmpty())
        return;
    // Lives until the method returns, so it covers the whole report run on either path.
    framework::WaitCursor wait;
    runner->setReportName(report);
    // Parameters go by number: 1 client, 2 order, 3 user. The report template must expect them in
    // this order.
    runner->Parm_List(1, client());
    runner->Parm_List(2, order());
    runner->Parm_List(3, g_oLogin->User_ID());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

void frmPOEntry::cmdPostIt()
{
    // The note is filed under client, the type PURCHASE_ORDER and the order number, so it belongs
    // to the order in the box at that moment.
    Show_PostIt(client(), QStringLiteral("PURCHASE_ORDER"), order(), false);
}

void frmPOEntry::cmdHelp()
{
    Show_Online_Help(QStringLiteral("PURCHASE_ORDER"));
}

// Registers a factory, not a screen: each call of the lambda builds a new frmPOEntry and hands the
// pointer to its caller. It must run before the screen is first asked for by this name.
void registerPOEntryScreen()
{
    forms::registerForm(QStringLiteral("frmPOEntry"), [] { return new frmPOEntry; });
}

} // namespace inbound
