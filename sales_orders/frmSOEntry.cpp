// The sales-order entry screen's frame: its layout, load and activation, the system and
// client options, the pages, Clear, Get, Save, Delete, printing and the enabling that
// follows the order's status.

#include "sales_orders/frmSOEntry.h"
#include "sales_orders/frmSOCarton.h"
#include "sales_orders/frmSOSetcode.h"

#include <QPointer>

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/Email.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QApplication>
#include <QLineEdit>

namespace sales_orders {

using namespace controls;

namespace {

// One label and its field, the label to the left.
struct Fields {
    // A reference to the caller's list: add() just appends to it, and no control exists until
    // declareControls gets the list. Several Fields with different parents can share one list,
    // which keeps the order of declaration across frames. The list must outlive the helper.
    QList<ControlDecl>& d;
    QString parent;
    // The label starts at x and the field 60 units after the label's end. lblClient at 120 with a
    // width of 1560 puts cboClient at 1740, where its 1800 end at 3540, short of the next label at
    // 3660. The label sits 45 lower than the field because it is 255 high against 315.
    void add(const char* label, const char* caption, Kind kind, const char* name, double x, double y,
             double boxWidth, double labelWidth, unsigned flags = 0, int style = 0)
    {
        if (label)
            d.append({Kind::Label, QString::fromLatin1(label), QString::fromLatin1(caption), x, y + 45, labelWidth,
                      255, parent});
        // Without a label the field starts at x itself and labelWidth is ignored. To line up with
        // labelled neighbours the caller passes their field position: txtDlvr_Street3 gets 1500,
        // which is 120 + 1320 + 60.
        d.append({kind, QString::fromLatin1(name), QString(), x + (label ? labelWidth + 60 : 0), y, boxWidth, 315,
                  parent, -1, flags, style});
    }
};

// Finds a control by its declared name, so it can be used just after declareControls has run for
// that name. Members of a control array carry their index in the name, such as txtParam(3), and
// are looked up with ctl directly.
template <typename T>
T* named(QWidget* form, const char* name)
{
    return ctl<T>(form, QString::fromLatin1(name));
}

void setTabStop(QWidget* w, bool on)
{
    // NoFocus refuses the focus by mouse click as well as by Tab.
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

} // namespace

// The order matters. declareHeaderPage makes fraHeader, which the option frames name as their
// parent, and connectEvents uses the member pointers that the four declare methods fill in.
frmSOEntry::frmSOEntry() : Screen(QStringLiteral("frmSOEntry"), 15120, 10080)
{
    setCaption(QStringLiteral("Sales Order Entry"));
    declareTop();
    declareHeaderPage();
    declareOptionFrames();
    declareDetailPage();
    connectEvents();
}

// ---- layout ------------------------------------------------------------------------------------
// Declared in the order Tab visits the fields.

void frmSOEntry::declareTop()
{
    QList<ControlDecl> d;
    // The position in this table decides the place on screen, six buttons to a row. Entry 7,
    // cmdFileAttachment, has column 1 and row 1, so it stands at 60 + 2505 = 2565 across and 60 +
    // 405 = 465 down. A width of 2445 leaves a gap of 60 between neighbours.
    const char* buttons[][2] = {
        {"cmdRelease", "Release To Whse"},      {"cmdPickAssign", "Sales Order Pick"},
        {"cmdDO", "Delivery Order"},            {"cmdInvoice", "DO with Price"},
        {"cmdDespatchLabel", "Despatch Label"}, {"cmdDeliveryData", "Delivery Data"},
        {"cmdDliveryASNFile", "Delivery ASN "}, {"cmdFileAttachment", "eFiles"},
        {"cmdSODuplicate", "Duplicate Orders"}, {"cmdSODetailCopy", "Copy SO Detail"},
        {"cmdCustomerReassign", "Customer Reassign"},
    };
    // Two rows: the order's road first, the documents and tools after.
    for (int i = 0; i < int(std::size(buttons)); ++i)
        d.append({Kind::CommandButton, QString::fromLatin1(buttons[i][0]), QString::fromLatin1(buttons[i][1]),
                  60.0 + (i % 6) * 2505, 60.0 + (i / 6) * 405, 2445, 375});
    d.append({Kind::TabStrip, "tabPage", "", 60, 900, 15000, 375});

    d.append({Kind::Frame, "fraSOheader", "", 60, 1290, 15000, 1800});
    Fields k{d, QStringLiteral("fraSOheader")};
    k.add("lblClient", "Client", Kind::ComboBox, "cboClient", 120, 180, 1800, 1560);
    k.add("lblOrder", "Sales Order #", Kind::ComboBox, "cboOrder", 3660, 180, 2100, 1440);
    k.add("lblOrderType", "Order Type", Kind::ComboBox, "cboOrderType", 7380, 180, 1740, 1260, 0, 2);
    k.add("lblStatus", "Order Status", Kind::TextBox, "txtStatus", 10560, 180, 2400, 1440, Locked);
    k.add("lblCustomer", "Customer Code", Kind::ComboBox, "cboCustomer", 120, 570, 1800, 1560);
    k.add("lblCustomerName", "Customer Name", Kind::ComboBox, "cboCustomerName", 3660, 570, 5340, 1440);
    k.add("lblDocumentRef", "Document Ref", Kind::TextBox, "txtReference", 10560, 570, 2400, 1440);
    k.add("lblDelivery", "Delivery Date", Kind::TextBox, "txtDelivery", 120, 960, 2040, 1560, Locked);
    // The button stands right against its box: txtDelivery starts at 120 + 1560 + 60 = 1740 and is
    // 2040 wide, which ends at 3780. The date box itself is locked.
    d.append({Kind::CommandButton, "cmdDelivery", "...", 3780, 960, 360, 315, "fraSOheader"});
    k.add("lblCustPO", "Customer PO No", Kind::TextBox, "txtCustPO", 3960 + 1200, 960, 1800, 1680);
    d.append({Kind::CheckBox, "chkBackOrder", "Back Order", 8940, 990, 1500, 255, "fraSOheader"});
    d.append({Kind::CheckBox, "chkFullPickFlag", "Full Pick Only", 10560, 990, 1800, 255, "fraSOheader"});
    k.add("lblDateEntry", "Order Create Date", Kind::TextBox, "txtDateEntry", 120, 1350, 1680, 1680, Locked);
    d.append({Kind::Label, "lblPickedBy", "", 3660, 1395, 3000, 255, "fraSOheader"});
    d.append({Kind::Label, "lblUpdate", "", 7380, 1395, 3000, 255, "fraSOheader"});
    d.append({Kind::Label, "lblUpdateBy", "", 10560, 1395, 3000, 255, "fraSOheader"});
    // The controls come into being here, so the look-ups must stay below this call.
    declareControls(this, d);

    cmdRelease = named<CommandButton>(this, "cmdRelease");
    cmdPickAssign = named<CommandButton>(this, "cmdPickAssign");
    cmdDO = named<CommandButton>(this, "cmdDO");
    cmdInvoice = named<CommandButton>(this, "cmdInvoice");
    cmdDespatchLabel = named<CommandButton>(this, "cmdDespatchLabel");
    cmdDliveryASNFile = named<CommandButton>(this, "cmdDliveryASNFile");
    cmdDeliveryData = named<CommandButton>(this, "cmdDeliveryData");
    cmdFileAttachment = named<CommandButton>(this, "cmdFileAttachment");
    cmdSODuplicate = named<CommandButton>(this, "cmdSODuplicate");
    cmdSODetailCopy = named<CommandButton>(this, "cmdSODetailCopy");
    cmdCustomerReassign = named<CommandButton>(this, "cmdCustomerReassign");
    tabPage = named<TabStrip>(this, "tabPage");
    // The keys are what counts: tabPage_Click copies the selected one to m_sPage, and Clear, Save
    // and Delete choose their work by it. HEADER has to be added first, because an attempt to open
    // the details without an order falls back to tab 1.
    tabPage->Tabs().Add(0, QStringLiteral("HEADER"), QStringLiteral("Order Header"));
    tabPage->Tabs().Add(0, QStringLiteral("DETAIL"), QStringLiteral("Order Details"));
    fraSOheader = named<Frame>(this, "fraSOheader");
    cboClient = named<ComboBox>(this, "cboClient");
    cboOrder = named<ComboBox>(this, "cboOrder");
    cboOrderType = named<ComboBox>(this, "cboOrderType");
    txtStatus = named<TextBox>(this, "txtStatus");
    txtDateEntry = named<TextBox>(this, "txtDateEntry");
    cboCustomer = named<ComboBox>(this, "cboCustomer");
    cboCustomerName = named<ComboBox>(this, "cboCustomerName");
    txtReference = named<TextBox>(this, "txtReference");
    lblDocumentRef = named<Label>(this, "lblDocumentRef");
    txtCustPO = named<TextBox>(this, "txtCustPO");
    txtDelivery = named<TextBox>(this, "txtDelivery");
    cmdDelivery = named<CommandButton>(this, "cmdDelivery");
    chkBackOrder = named<CheckBox>(this, "chkBackOrder");
    chkFullPickFlag = named<CheckBox>(this, "chkFullPickFlag");
    lblPickedBy = named<Label>(this, "lblPickedBy");
    lblUpdate = named<Label>(this, "lblUpdate");
    lblUpdateBy = named<Label>(this, "lblUpdateBy");
    cboOrder->setToolTipText(QStringLiteral("Sales Order Number - Blank for system generated."));
    chkBackOrder->setToolTipText(QStringLiteral("Auto Back order if insufficient qty"));
    chkFullPickFlag->setToolTipText(QStringLiteral("Full Pick Only - when all item and quantity can be fulfilled"));
    // Keeps Qt from choosing one of these as the button that Enter presses while the user is
    // typing in a field.
    for (CommandButton* b : {cmdRelease, cmdPickAssign, cmdDO, cmdInvoice, cmdDespatchLabel, cmdDliveryASNFile,
                             cmdDeliveryData, cmdFileAttachment, cmdSODuplicate, cmdSODetailCopy, cmdCustomerReassign,
                             cmdDelivery})
        b->setAutoDefault(false);
}

void frmSOEntry::declareHeaderPage()
{
    QList<ControlDecl> d;
    // This frame and fraDetail take the same rectangle, and tabPage_Click shows one and hides the
    // other. fraSOheader lies above both and stays visible on either page, though it can be used
    // on the header page alone.
    d.append({Kind::Frame, "fraHeader", "Sales Order Header", 60, 3150, 15000, 6840});
    Fields h{d, QStringLiteral("fraHeader")};
    h.add("lblWarehouse", "Warehouse", Kind::ComboBox, "cboWarehouse", 120, 300, 1500, 1320, 0, 2);
    h.add("lblDespatch", "Despatch Station", Kind::ComboBox, "cboDespatch", 3120, 300, 1620, 1680, 0, 2);
    h.add("lblPickDate", "Pick by Date", Kind::DTPicker, "dtpPickDate", 6600, 300, 1560, 1200);
    h.add("lblETA", "ETA Date", Kind::TextBox, "txtETA", 9540, 300, 1920, 960, Locked);
    d.append({Kind::CommandButton, "cmdETA", "...", 12540, 300, 360, 315, "fraHeader"});
    h.add("lblDeliveryTerm", "Term of Delivery", Kind::ComboBox, "cboDeliveryTerm", 120, 690, 1260, 1560);
    h.add("lblOperator", "Assigned Picker", Kind::ComboBox, "cboOperator", 3120, 690, 1620, 1680, 0, 2);
    // Shown only: neither the order's load nor its save carries the interface's time.
    h.add("lblInterfaceTime", "Interface Create", Kind::TextBox, "txtInterfaceTime", 6600, 690, 1920, 1680, Locked);

    // A frame within a frame: its own position counts from fraHeader, and the fields added below
    // count from this frame. It ends at 120 + 6300 = 6420, which leaves 120 before the option tabs
    // at 6540.
    d.append({Kind::Frame, "fraDlvryAddress", "Customer Delivery Address", 120, 1110, 6300, 3600, "fraHeader"});
    Fields a{d, QStringLiteral("fraDlvryAddress")};
    a.add("lblDlvr_Code", "Delivery Code", Kind::ComboBox, "cboDlvr_Code", 120, 270, 1800, 1320, 0, 2);
    d.append({Kind::CommandButton, "cmdMap", "Map", 3480, 270, 720, 315, "fraDlvryAddress"});
    a.add("lblDlvr_to", "Deliver To", Kind::TextBox, "txtDlvr_to", 120, 630, 4680, 1320);
    a.add("lblDlvr_Street", "Address", Kind::TextBox, "txtDlvr_Street", 120, 990, 4680, 1320);
    a.add("lblDlvr_Bldg", "Building", Kind::TextBox, "txtDlvr_Bldg", 120, 1350, 4680, 1320);
    a.add(nullptr, "", Kind::TextBox, "txtDlvr_Street3", 1500, 1710, 4680, 0);
    a.add("lblDlvr_Town", "Town", Kind::TextBox, "txtDlvr_Town", 120, 2070, 1800, 1320);
    a.add("lblDlvr_State", "State", Kind::TextBox, "txtDlvr_State", 3360, 2070, 1800, 960);
    a.add("lblDlvr_Country", "Country", Kind::TextBox, "txtDlvr_Country", 120, 2430, 1800, 1320);
    a.add("lblDlvr_PostCode", "Postal Code", Kind::TextBox, "txtDlvr_PostCode", 3360, 2430, 1680, 1080);
    a.add("lblContact", "Contact Person", Kind::TextBox, "txtContact", 120, 2790, 1680, 1440);
    a.add("lblPhone", "Telephone", Kind::TextBox, "txtPhone", 3360, 2790, 1800, 960);
    d.append({Kind::TabStrip, "tabOption", "", 6540, 1110, 8340, 375, "fraHeader"});
    declareControls(this, d);

    fraHeader = named<Frame>(this, "fraHeader");
    cboWarehouse = named<ComboBox>(this, "cboWarehouse");
    cboDespatch = named<ComboBox>(this, "cboDespatch");
    dtpPickDate = named<DTPicker>(this, "dtpPickDate");
    txtETA = named<TextBox>(this, "txtETA");
    cmdETA = named<CommandButton>(this, "cmdETA");
    cboDeliveryTerm = named<ComboBox>(this, "cboDeliveryTerm");
    cboOperator = named<ComboBox>(this, "cboOperator");
    fraDlvryAddress = named<Frame>(this, "fraDlvryAddress");
    cboDlvr_Code = named<ComboBox>(this, "cboDlvr_Code");
    cmdMap = named<CommandButton>(this, "cmdMap");
    txtDlvr_to = named<TextBox>(this, "txtDlvr_to");
    txtDlvr_Street = named<TextBox>(this, "txtDlvr_Street");
    txtDlvr_Bldg = named<TextBox>(this, "txtDlvr_Bldg");
    txtDlvr_Street3 = named<TextBox>(this, "txtDlvr_Street3");
    txtDlvr_Town = named<TextBox>(this, "txtDlvr_Town");
    txtDlvr_State = named<TextBox>(this, "txtDlvr_State");
    txtDlvr_Country = named<TextBox>(this, "txtDlvr_Country");
    txtDlvr_PostCode = named<TextBox>(this, "txtDlvr_PostCode");
    txtContact = named<TextBox>(this, "txtContact");
    txtPhone = named<TextBox>(this, "txtPhone");
    tabOption = named<TabStrip>(this, "tabOption");
    // Key, caption and tooltip. tabOption_Click finds the frame to show by the key, and Print and
    // Preview test it for TRANSPORT, so a caption can change freely but a key cannot. INSTRUCTION
    // stands first because cmdClear goes back to tab 1.
    const char* options[][3] = {{"INSTRUCTION", "Instructions", "Delivery Instructions"},
                                {"DELIVERY", "Delivery", "Other Delivery Information"},
                                {"TRANSPORT", "Transport", "Print Transport Order"},
                                {"CUSTOM", "Customs", "Customs Information"},
                                {"BILLING", "Billing", "Billing Address"}};
    // The tooltip is set just when Add gives back a tab, so a tab that was not made is passed
    // over.
    for (const auto& o : options)
        if (Tab* tab = tabOption->Tabs().Add(0, QString::fromLatin1(o[0]), QString::fromLatin1(o[1])))
            tab->setToolTipText(QString::fromLatin1(o[2]));
    dtpPickDate->setCustomFormat(QStringLiteral("dd MMM yyyy"));
    for (CommandButton* b : {cmdETA, cmdMap})
        b->setAutoDefault(false);
}

void frmSOEntry::declareOptionFrames()
{
    // The five option frames share this rectangle just below the tab strip. All but fraInstruction
    // are declared hidden, which matches the first tab; after that tabOption_Click decides which
    // one is seen. A new option needs its frame here, its key in declareHeaderPage and its line in
    // tabOption_Click.
    const double left = 6540, top = 1500, width = 8340, height = 5940;
    QList<ControlDecl> d;
    d.append({Kind::Frame, "fraInstruction", "Order Instructions", left, top, width, height, "fraHeader"});
    Fields i{d, QStringLiteral("fraInstruction")};
    // These boxes take several lines of text but are still one field high, since Fields::add gives
    // each field 315; the scroll bar reaches the rest.
    const unsigned memo = MultiLine | ScrollVertical;
    i.add("lblPickingInstr", "Picking Instruction", Kind::TextBox, "txtPickingInstr", 120, 300, 6000, 1980, memo);
    i.add("lblPackingInstr", "Packing Instructions", Kind::TextBox, "txtPackingInstr", 120, 720, 6000, 1980, memo);
    i.add("lblDeliveryInstr", "Delivery Instructions", Kind::TextBox, "txtDeliveryInstr", 120, 1140, 6000, 1980, memo);
    i.add("lblRemarks", "Remarks", Kind::TextBox, "txtRemarks", 120, 1560, 6000, 1980, memo);

    d.append({Kind::Frame, "fraDelivery", "Delivery Information", left, top, width, height, "fraHeader", -1, Hidden});
    Fields v{d, QStringLiteral("fraDelivery")};
    v.add("lblInvoice", "Invoice #", Kind::TextBox, "txtInvoice", 120, 270, 1620, 1440);
    v.add("lblHostInvoice", "Host Invoice #", Kind::TextBox, "txtHostInvoice", 3360, 270, 1500, 1440);
    v.add("lblConsignment", "Consignment", Kind::TextBox, "txtConsignment", 120, 630, 1620, 1440);
    v.add("lblShipment", "Shipment #", Kind::ComboBox, "cboShipment", 3360, 630, 1500, 1440, 0, 2);
    v.add("lblCarrier", "Carrier ", Kind::ComboBox, "cboCarrier", 120, 990, 1620, 1440);
    v.add("lblVehicle", "Vehicle Number", Kind::ComboBox, "cboVehicle", 3360, 990, 1500, 1440);
    v.add("lblRoute", "Route ID", Kind::ComboBox, "cboRoute", 120, 1350, 1620, 1440);
    v.add("lblStop", "Drop", Kind::TextBox, "txtStop", 3360, 1350, 1500, 1440, AlignRight);
    v.add("lblVessel", "Vessel / Flight", Kind::TextBox, "txtVessel", 120, 1710, 1620, 1440);
    v.add("lblVoyageNo", "Voyage Number", Kind::TextBox, "txtVoyageNo", 3360, 1710, 1500, 1440);
    v.add("lblETD", "ETD Date", Kind::TextBox, "txtETD", 120, 2070, 1260, 1440, Locked);
    d.append({Kind::CommandButton, "cmdDate", "...", 2880, 2070, 360, 315, "fraDelivery"});
    v.add("lblShipMode", "Shipping Mode", Kind::ComboBox, "cboShipMode", 3360, 2070, 1500, 1440);
    v.add("lblAWB", "Airway Bill (AWB)", Kind::TextBox, "txtAWB", 120, 2430, 1620, 1440);
    v.add("lblHAWB", "House Airway Bill", Kind::TextBox, "txtHAWB", 3360, 2430, 1500, 1440);
    v.add("lblBL", "Bill of Lading", Kind::TextBox, "txtBL", 120, 2790, 1620, 1440);
    v.add("lblContainer", "Container Number", Kind::ComboBox, "cboContainer", 3360, 2790, 1500, 1440, 0, 2);
    v.add("lblSealID", "Container Seal No", Kind::TextBox, "txtSealID", 120, 3150, 1620, 1440);
    v.add("lblNumTrip", "Estimated Trips", Kind::TextBox, "txtNumTrip", 3360, 3150, 1500, 1440, AlignRight);
    for (int n = 1; n <= 5; ++n) {
        d.append({Kind::Label, QStringLiteral("lblSoUDF(%1)").arg(n), QStringLiteral("SO - UDF%1").arg(n), 6420,
                  270.0 + (n - 1) * 360 + 45, 1000, 255, "fraDelivery"});
        d.append({Kind::TextBox, "txtSoUDF", "", 6420, 270.0 + (n - 1) * 360 + 270, 1800, 315, "fraDelivery", n});
    }
    v.add("lblDeliveryOrder", "Delivery Order", Kind::TextBox, "txtDeliveryOrder", 120, 3690, 1620, 1440, Locked);
    v.add("lblWorksOrder", "Last Works Order", Kind::TextBox, "txtWorksOrder", 3360, 3690, 1500, 1440, Locked);

    d.append({Kind::Frame, "fraTransport", "Transport Order", left, top, width, height, "fraHeader", -1, Hidden});
    Fields t{d, QStringLiteral("fraTransport")};
    t.add("lblTransportOrder", "Transport Order", Kind::TextBox, "txtTransportOrder", 120, 270, 1800, 1800, Locked);
    t.add("lblLoading", "Loading Date", Kind::TextBox, "txtLoading", 3960, 270, 1500, 1800);
    t.add("lblETDTime", "Loading Time", Kind::TextBox, "txtETDTime", 120, 630, 1800, 1800);
    t.add("lblETATime", "Time of Delivery", Kind::TextBox, "txtETATime", 3960, 630, 1500, 1800);
    t.add("lblLoadRef", "Loading Ref", Kind::TextBox, "txtLoadRef", 120, 990, 1800, 1800);
    t.add("lblUnloadRef", "Unloading Ref", Kind::TextBox, "txtUnloadRef", 3960, 990, 1500, 1800);
    t.add("lblGoodsDescr", "Goods Description", Kind::TextBox, "txtGoodsDescr", 120, 1350, 5400, 1800,
          MultiLine | ScrollVertical);
    t.add("lblPrice", "Transport Charges", Kind::TextBox, "txtPrice", 120, 1710, 1800, 1800, AlignRight);
    d.append({Kind::CommandButton, "cmdTOupdate", "Update Transport Order", 3960, 1680, 3360, 375, "fraTransport"});
    // The order's processing dates stand with its transport: a client without the
    // transport tab sees neither.
    d.append({Kind::Frame, "fraProcessDate", "Processing Dates", 120, 2430, 8100, 1500, "fraTransport"});
    Fields p{d, QStringLiteral("fraProcessDate")};
    p.add("lblDatePicked", "Picked", Kind::TextBox, "txtDatePicked", 120, 270, 1620, 1440, Locked);
    p.add("lblDatePacked", "Packed", Kind::TextBox, "txtDatePacked", 3360, 270, 1500, 1440, Locked);
    p.add("lblDateDOPrint", "DO Print", Kind::TextBox, "txtDateDOPrint", 120, 630, 1620, 1440, Locked);
    p.add("lblDateDespatched", "Despatched", Kind::TextBox, "txtDateDespatched", 3360, 630, 1500, 1440, Locked);
    p.add("lblDateClosed", "Closed", Kind::TextBox, "txtDateClosed", 120, 990, 1620, 1440, Locked);

    d.append({Kind::Frame, "fraCustom", "Customs Information", left, top, width, height, "fraHeader", -1, Hidden});
    Fields c{d, QStringLiteral("fraCustom")};
    c.add("lblCustomType", "Customs Type", Kind::ComboBox, "cboCustomType", 120, 270, 2400, 1620, 0, 2);
    c.add("lblCustomPermit", "Customs Permit No", Kind::TextBox, "txtCustomPermit", 120, 630, 2400, 1620);
    c.add("lblCustomText1", "Customs Text 1", Kind::TextBox, "txtCustomText1", 120, 990, 6000, 1620);
    c.add("lblCustomText2", "Customs Text 2", Kind::TextBox, "txtCustomText2", 120, 1350, 6000, 1620);
    c.add("lblCustomerVAT", "Customer VAT ID", Kind::TextBox, "txtCustomerVAT", 120, 1710, 2400, 1620);

    d.append({Kind::Frame, "fraBilling", "Billing Address", left, top, width, height, "fraHeader", -1, Hidden});
    Fields b{d, QStringLiteral("fraBilling")};
    b.add("lblBill_To", "Bill to ", Kind::TextBox, "txtBill_To", 120, 270, 5400, 1320);
    b.add("lblBill_Street", "Address", Kind::TextBox, "txtBill_Street", 120, 630, 5400, 1320);
    b.add(nullptr, "", Kind::TextBox, "txtBill_Bldg", 1500, 990, 5400, 0);
    b.add(nullptr, "", Kind::TextBox, "txtBill_Street3", 1500, 1350, 5400, 0);
    b.add("lblBill_Town", "Town", Kind::TextBox, "txtBill_Town", 120, 1710, 2100, 1320);
    b.add("lblBill_State", "State", Kind::TextBox, "txtBill_State", 3720, 1710, 2100, 1020);
    b.add("lblBill_Country", "Country", Kind::TextBox, "txtBill_Country", 120, 2070, 2100, 1320);
    b.add("lblBill_PostCode", "Postal code", Kind::TextBox, "txtBill_PostCode", 3720, 2070, 2100, 1020);
    b.add("lblPaymentTerm", "Payment Term", Kind::ComboBox, "cboPaymentTerm", 120, 2430, 2100, 1320);
    b.add("lblCurrency", "Currency", Kind::ComboBox, "cboCurrency", 3720, 2430, 2100, 1020);
    b.add("lblDebitNote", "Debit Note", Kind::TextBox, "txtDebitNote", 120, 2790, 2100, 1320, Locked);
    d.append({Kind::CommandButton, "cmdDebitNote", "Generate Billing", 3720, 2790, 1800, 375, "fraBilling"});
    d.append({Kind::CheckBox, "chkServiceNonBill", "Service Not Billable", 120, 3210, 2700, 255, "fraBilling"});
    declareControls(this, d);

    fraInstruction = named<Frame>(this, "fraInstruction");
    txtPickingInstr = named<TextBox>(this, "txtPickingInstr");
    txtPackingInstr = named<TextBox>(this, "txtPackingInstr");
    txtDeliveryInstr = named<TextBox>(this, "txtDeliveryInstr");
    txtRemarks = named<TextBox>(this, "txtRemarks");
    fraDelivery = named<Frame>(this, "fraDelivery");
    txtInvoice = named<TextBox>(this, "txtInvoice");
    txtHostInvoice = named<TextBox>(this, "txtHostInvoice");
    txtConsignment = named<TextBox>(this, "txtConsignment");
    cboShipment = named<ComboBox>(this, "cboShipment");
    cboCarrier = named<ComboBox>(this, "cboCarrier");
    cboVehicle = named<ComboBox>(this, "cboVehicle");
    cboRoute = named<ComboBox>(this, "cboRoute");
    txtStop = named<TextBox>(this, "txtStop");
    txtVessel = named<TextBox>(this, "txtVessel");
    txtVoyageNo = named<TextBox>(this, "txtVoyageNo");
    txtETD = named<TextBox>(this, "txtETD");
    cmdDate = named<CommandButton>(this, "cmdDate");
    cboShipMode = named<ComboBox>(this, "cboShipMode");
    txtAWB = named<TextBox>(this, "txtAWB");
    txtHAWB = named<TextBox>(this, "txtHAWB");
    txtBL = named<TextBox>(this, "txtBL");
    cboContainer = named<ComboBox>(this, "cboContainer");
    txtSealID = named<TextBox>(this, "txtSealID");
    txtNumTrip = named<TextBox>(this, "txtNumTrip");
    // A box declared as txtSoUDF with index n is found under the name txtSoUDF(n). The array is
    // used from 1 to 5, as in the screen's numbering, and element 0 is not set here.
    for (int n = 1; n <= 5; ++n)
        txtSoUDF[n] = ctl<TextBox>(this, QStringLiteral("txtSoUDF(%1)").arg(n));
    txtDeliveryOrder = named<TextBox>(this, "txtDeliveryOrder");
    txtWorksOrder = named<TextBox>(this, "txtWorksOrder");
    txtDatePicked = named<TextBox>(this, "txtDatePicked");
    txtDatePacked = named<TextBox>(this, "txtDatePacked");
    txtDateDOPrint = named<TextBox>(this, "txtDateDOPrint");
    txtDateDespatched = named<TextBox>(this, "txtDateDespatched");
    txtDateClosed = named<TextBox>(this, "txtDateClosed");
    fraTransport = named<Frame>(this, "fraTransport");
    txtTransportOrder = named<TextBox>(this, "txtTransportOrder");
    txtLoading = named<TextBox>(this, "txtLoading");
    txtETDTime = named<TextBox>(this, "txtETDTime");
    txtETATime = named<TextBox>(this, "txtETATime");
    txtLoadRef = named<TextBox>(this, "txtLoadRef");
    txtUnloadRef = named<TextBox>(this, "txtUnloadRef");
    txtGoodsDescr = named<TextBox>(this, "txtGoodsDescr");
    txtPrice = named<TextBox>(this, "txtPrice");
    cmdTOupdate = named<CommandButton>(this, "cmdTOupdate");
    cmdTOupdate->setToolTipText(QStringLiteral("Generate and Update Transport Order"));
    cmdDliveryASNFile->setToolTipText(QStringLiteral("Generate Delivery ASN File"));
    cmdTOupdate->setAutoDefault(false);
    // Limits what can be typed to 50 characters; the goods description below gets 100 and the four
    // instruction boxes 255.
    for (TextBox* box : {txtETDTime, txtLoadRef, txtUnloadRef, txtETATime, txtPrice, txtTransportOrder})
        box->setMaxLength(50);
    txtGoodsDescr->setMaxLength(100);
    fraCustom = named<Frame>(this, "fraCustom");
    cboCustomType = named<ComboBox>(this, "cboCustomType");
    txtCustomPermit = named<TextBox>(this, "txtCustomPermit");
    txtCustomText1 = named<TextBox>(this, "txtCustomText1");
    txtCustomText2 = named<TextBox>(this, "txtCustomText2");
    txtCustomerVAT = named<TextBox>(this, "txtCustomerVAT");
    fraBilling = named<Frame>(this, "fraBilling");
    txtBill_To = named<TextBox>(this, "txtBill_To");
    txtBill_Street = named<TextBox>(this, "txtBill_Street");
    txtBill_Bldg = named<TextBox>(this, "txtBill_Bldg");
    txtBill_Street3 = named<TextBox>(this, "txtBill_Street3");
    txtBill_Town = named<TextBox>(this, "txtBill_Town");
    txtBill_State = named<TextBox>(this, "txtBill_State");
    txtBill_Country = named<TextBox>(this, "txtBill_Country");
    txtBill_PostCode = named<TextBox>(this, "txtBill_PostCode");
    cboPaymentTerm = named<ComboBox>(this, "cboPaymentTerm");
    cboCurrency = named<ComboBox>(this, "cboCurrency");
    txtDebitNote = named<TextBox>(this, "txtDebitNote");
    cmdDebitNote = named<CommandButton>(this, "cmdDebitNote");
    chkServiceNonBill = named<CheckBox>(this, "chkServiceNonBill");
    for (TextBox* box : {txtPickingInstr, txtPackingInstr, txtDeliveryInstr, txtRemarks})
        box->setMaxLength(255);
    for (TextBox* box : {txtBill_To, txtBill_Street, txtBill_Bldg, txtBill_Street3, txtBill_Town, txtBill_State,
                         txtBill_Country})
        box->setMaxLength(50);
    txtBill_PostCode->setMaxLength(20);
    for (CommandButton* button : {cmdDate, cmdDebitNote})
        button->setAutoDefault(false);
}

// Builds the page for one order line: the entry fields at the top left, the grid of lines below
// them and the attribute panel to the right. The whole page starts hidden, because the screen
// opens on the header.
void frmSOEntry::declareDetailPage()
{
    QList<ControlDecl> d;
    d.append({Kind::Frame, "fraDetail", "", 60, 3150, 15000, 6840, QString(), -1, Hidden});
    Fields l{d, QStringLiteral("fraDetail")};
    l.add("lblLineNo", "Line #", Kind::TextBox, "txtLineNo", 120, 180, 600, 720, Locked | AlignRight);
    l.add("lblItemNo", "Item", Kind::ComboBox, "cboItemNo", 1620, 180, 1980, 600);
    l.add(nullptr, "", Kind::ComboBox, "cboItemName", 4320, 180, 4440, 0);
    l.add("lblWholeUOM", "UOM", Kind::ComboBox, "cboUOM", 120, 570, 1080, 720, Locked);
    l.add("lblQty", "Qty", Kind::TextBox, "txtQty", 2040, 570, 1020, 480, AlignRight);
    l.add("lblUOM2", "Input UOM", Kind::ComboBox, "cboUOM2", 3720, 570, 1080, 1020);
    l.add("lblQty2", "Input Qty", Kind::ComboBox, "cboQty2", 6000, 570, 1020, 900);
    l.add("lblGrade", "Grade", Kind::ComboBox, "cboGrade", 120, 960, 900, 720);
    d.append({Kind::FlexGrid, "grdSales", "", 120, 1380, 8640, 5340, "fraDetail"});

    // The line's attribute panel: its pages under one tab strip.
    const double pageTop = 600, pageWidth = 5880, pageHeight = 5880;
    d.append({Kind::Frame, "fraAttribute", "", 8880, 60, 6000, 6660, "fraDetail"});
    d.append({Kind::TabStrip, "tabAttribute", "", 60, 180, pageWidth, 375, "fraAttribute"});
    // The panel's pages take one and the same rectangle, and all but the first are declared hidden
    // so that they do not cover each other.
    for (int page = 1; page <= 2; ++page)
        d.append({Kind::Frame, "fraAttributes", "", 60, pageTop, pageWidth, pageHeight, "fraAttribute", page,
                  NoBorder | (page == 2 ? Hidden : 0u)});
    // Nine slots fill a page at steps of 600. Slot 9 stands at 240 + 8 x 600 = 5040 on page 1, and
    // slot 10 begins page 2 at 240 again. Label, box and button of a slot share its index and
    // start hidden. With more than 18 slots a third page would be needed, since the place is
    // counted modulo 9.
    for (int i = 1; i <= kAttributeSlots; ++i) {
        const QString frame = QStringLiteral("fraAttributes(%1)").arg(i <= 9 ? 1 : 2);
        const double y = 240.0 + ((i - 1) % 9) * 600;
        d.append({Kind::Label, "lblParam", "", 120, y + 45, 2100, 255, frame, i, Hidden});
        d.append({Kind::TextBox, "txtParam", "", 2280, y, 3000, 315, frame, i, Hidden});
        d.append({Kind::CommandButton, "cmdParam", "...", 5340, y, 360, 315, frame, i, Hidden | NoTabStop});
    }
    d.append({Kind::Frame, "fraRemark", "", 60, pageTop, pageWidth, pageHeight, "fraAttribute", -1, NoBorder | Hidden});
    Fields r{d, QStringLiteral("fraRemark")};
    r.add("lblSerialNo", "Serial #", Kind::ComboBox, "cboSerialNo", 120, 240, 2700, 1800);
    r.add("lblLineRemark", "Remark", Kind::TextBox, "txtLineRemark", 120, 640, 3780, 1800);
    r.add("lblCustomLot", "Customs Permits", Kind::ComboBox, "cboCustomLot", 120, 1040, 2700, 1800);
    d.append({Kind::CommandButton, "cmdCustomLot", "...", 4800, 1040, 360, 315, "fraRemark"});
    r.add("lblBarcode", "Qualified Barcode", Kind::TextBox, "txtBarcode", 120, 1440, 3780, 1800);
    r.add("lblLineStatus", "Line Status", Kind::TextBox, "txtLineStatus", 120, 1840, 1800, 1800, Locked);
    r.add("lblUserDefined", "User Defined", Kind::TextBox, "txtUserDefined", 120, 2240, 1800, 1800, Locked);
    d.append({Kind::Frame, "fraLineUDF", "", 60, pageTop, pageWidth, pageHeight, "fraAttribute", -1, NoBorder | Hidden});
    Fields u{d, QStringLiteral("fraLineUDF")};
    for (int n = 1; n <= 6; ++n) {
        // Fields::add takes plain character pointers. These named arrays keep the bytes alive
        // until the call is done; a pointer into a temporary would be dangling by then.
        const QByteArray label = QStringLiteral("lblUDF%1").arg(n).toLatin1();
        const QByteArray caption = QStringLiteral("UDF%1").arg(n).toLatin1();
        const QByteArray box = QStringLiteral("txtUDF%1").arg(n).toLatin1();
        u.add(label.constData(), caption.constData(), Kind::TextBox, box.constData(), 120, 240.0 + (n - 1) * 420, 4080,
              1000);
    }
    d.append({Kind::CommandButton, "cmdUDFUpdate", "Update UDFs", 120, 2880, 1800, 375, "fraLineUDF"});
    d.append({Kind::Frame, "fraStock", "", 60, pageTop, pageWidth, pageHeight, "fraAttribute", -1, NoBorder | Hidden});
    // Name and caption of each box, one row per entry at steps of 420. The boxes are not kept in
    // members here, and Clear_Stock_Qty_Fields is handed the whole form. The first row's label is
    // at 285, the height at which lblUOM stands beside it.
    const char* stock[][2] = {{"txtQOH", "On Hand"},         {"txtQtyAvail", "Available"},
                              {"txtQtyFree", "Free"},        {"txtQOO", "On Order"},
                              {"txtQtyPicking", "Picking"},  {"txtQtyPicked", "Picked"},
                              {"txtQtyRecvg", "Receiving"},  {"txtQtySales", "Sales"},
                              {"txtQtyReserved", "Reserved"}, {"txtQtyNonPick", "Non Pick"},
                              {"txtQtyReplenish", "Replenish"}};
    for (int n = 0; n < int(std::size(stock)); ++n) {
        d.append({Kind::Label, QStringLiteral("lblStock%1").arg(n), QString::fromLatin1(stock[n][1]), 120,
                  240.0 + n * 420 + 45, 1500, 255, "fraStock"});
        d.append({Kind::TextBox, QString::fromLatin1(stock[n][0]), "", 1680, 240.0 + n * 420, 1500, 315, "fraStock",
                  -1, Locked | AlignRight | NoTabStop});
    }
    d.append({Kind::Label, "lblUOM", "", 3360, 285, 2400, 255, "fraStock"});
    d.append({Kind::Frame, "fraAddOn", "Help and Extending Function", 60, pageTop, pageWidth, pageHeight,
              "fraAttribute", -1, Hidden});
    d.append({Kind::CommandButton, "cmdSubstitute", "Substitute Help", 120, 300, 2400, 375, "fraAddOn"});
    d.append({Kind::CommandButton, "cmdStockMatrix", "Size-Color Matrix ", 120, 780, 2400, 375, "fraAddOn"});
    d.append({Kind::CommandButton, "cmdAttribute", "Attributes Series", 120, 1260, 2400, 375, "fraAddOn"});
    d.append({Kind::CommandButton, "cmdPickLine", "Pick Selected Line", 120, 1740, 2400, 375, "fraAddOn"});
    d.append({Kind::CommandButton, "cmdSetcode", "SetCode Entry", 120, 2220, 2400, 375, "fraAddOn"});
    d.append({Kind::CommandButton, "cmdCarton", "Carton # Entry", 120, 2700, 2400, 375, "fraAddOn"});
    d.append({Kind::Image, "imgPhoto", "", 2760, 300, 2880, 2880, "fraAddOn"});
    declareControls(this, d);

    fraDetail = named<Frame>(this, "fraDetail");
    txtLineNo = named<TextBox>(this, "txtLineNo");
    cboItemNo = named<ComboBox>(this, "cboItemNo");
    cboItemName = named<ComboBox>(this, "cboItemName");
    txtLineStatus = named<TextBox>(this, "txtLineStatus");
    cboUOM = named<ComboBox>(this, "cboUOM");
    txtQty = named<TextBox>(this, "txtQty");
    cboUOM2 = named<ComboBox>(this, "cboUOM2");
    cboQty2 = named<ComboBox>(this, "cboQty2");
    cboGrade = named<ComboBox>(this, "cboGrade");
    lblCustomLot = named<Label>(this, "lblCustomLot");
    cboCustomLot = named<ComboBox>(this, "cboCustomLot");
    cmdCustomLot = named<CommandButton>(this, "cmdCustomLot");
    cboSerialNo = named<ComboBox>(this, "cboSerialNo");
    txtLineRemark = named<TextBox>(this, "txtLineRemark");
    txtUserDefined = named<TextBox>(this, "txtUserDefined");
    // These names have the number joined on, as in txtUDF3, while the order's own user fields are
    // a control array with names such as txtSoUDF(3). The two look-ups cannot be exchanged.
    for (int n = 1; n <= 6; ++n)
        txtUDF[n] = ctl<TextBox>(this, QStringLiteral("txtUDF%1").arg(n));
    cmdUDFUpdate = named<CommandButton>(this, "cmdUDFUpdate");
    cmdPickLine = named<CommandButton>(this, "cmdPickLine");
    cmdSetcode = named<CommandButton>(this, "cmdSetcode");
    cmdCarton = named<CommandButton>(this, "cmdCarton");
    cmdStockMatrix = named<CommandButton>(this, "cmdStockMatrix");
    cmdSubstitute = named<CommandButton>(this, "cmdSubstitute");
    cmdAttribute = named<CommandButton>(this, "cmdAttribute");
    imgPhoto = named<Image>(this, "imgPhoto");
    // A picture of any size is fitted to the square frame of 2880.
    imgPhoto->setStretch(true);
    imgPhoto->setBorderStyle(1);
    lblBarcode = named<Label>(this, "lblBarcode");
    txtBarcode = named<TextBox>(this, "txtBarcode");
    lblUOM = named<Label>(this, "lblUOM");
    grdSales = named<FlexGrid>(this, "grdSales");
    fraAttribute = named<Frame>(this, "fraAttribute");
    tabAttribute = named<TabStrip>(this, "tabAttribute");
    fraAttributes[1] = ctl<Frame>(this, QStringLiteral("fraAttributes(1)"));
    fraAttributes[2] = ctl<Frame>(this, QStringLiteral("fraAttributes(2)"));
    fraRemark = named<Frame>(this, "fraRemark");
    fraLineUDF = named<Frame>(this, "fraLineUDF");
    fraStock = named<Frame>(this, "fraStock");
    fraAddOn = named<Frame>(this, "fraAddOn");
    // Slots count from 1, so each of the three arrays needs kAttributeSlots + 1 elements. The
    // index is the one the controls were declared with, which keeps the label, box and button of a
    // slot together.
    for (int i = 1; i <= kAttributeSlots; ++i) {
        lblParam[i] = ctl<Label>(this, QStringLiteral("lblParam(%1)").arg(i));
        txtParam[i] = ctl<TextBox>(this, QStringLiteral("txtParam(%1)").arg(i));
        cmdParam[i] = ctl<CommandButton>(this, QStringLiteral("cmdParam(%1)").arg(i));
        cmdParam[i]->setAutoDefault(false);
    }
    cboCustomLot->setToolTipText(QStringLiteral("Customs Permit or Lot - as required"));
    cmdCustomLot->setToolTipText(QStringLiteral("Update Customs Permit Number"));
    cmdStockMatrix->setToolTipText(QStringLiteral("Item Size-Color Matrix Query"));
    cmdAttribute->setToolTipText(QStringLiteral("Entry by Attributes Series"));
    cboQty2->setToolTipText(QStringLiteral("Click DropDown for stock list"));
    txtUDF[1]->setToolTipText(QStringLiteral("User Defined Field  1"));
    for (int n = 2; n <= 6; ++n)
        txtUDF[n]->setToolTipText(QStringLiteral("User Defined Field %1").arg(n));
    for (CommandButton* b : {cmdPickLine, cmdStockMatrix, cmdCustomLot, cmdSubstitute, cmdAttribute, cmdUDFUpdate,
                             cmdSetcode, cmdCarton})
        b->setAutoDefault(false);
}

void frmSOEntry::connectEvents()
{
    stock::upperCaseTyping({cboClient, cboOrder});
    // Remembers that the client box has changed since the last look-up. cboClient_DropDown passes
    // the text on as a search text in that case and an empty text otherwise, so a client that is
    // merely displayed does not narrow the list.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    stock::lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    // Leaving the box is what loads the client's options and lists when the code was typed by
    // hand; after a look-up cboClient_DropDown does the same itself.
    connect(cboClient, &ComboBox::LostFocus, this, &frmSOEntry::Confirm_Client);
    connect(cboOrder, &ComboBox::Change, this, [this] { Validate_Key_Field(cboOrder, 50); });
    stock::lookUpOnDropDown(cboOrder, [this] { cboOrder_DropDown(); });
    connect(tabPage, &TabStrip::Click, this, &frmSOEntry::tabPage_Click);
    connect(tabOption, &TabStrip::Click, this, &frmSOEntry::tabOption_Click);
    // The buttons for delivery orders and picks follow the status text itself, so code that sets
    // txtStatus does not have to switch them.
    connect(txtStatus, &TextBox::Change, this, &frmSOEntry::txtStatus_Change);
    connect(cmdDeliveryData, &CommandButton::Click, this, &frmSOEntry::cmdDeliveryData_Click);
    connect(cmdFileAttachment, &CommandButton::Click, this, &frmSOEntry::cmdFileAttachment_Click);
    connect(cmdRelease, &CommandButton::Click, this, &frmSOEntry::cmdRelease_Click);
    connect(cmdPickAssign, &CommandButton::Click, this, &frmSOEntry::Assign_Picks);
    connect(cmdPickLine, &CommandButton::Click, this, &frmSOEntry::cmdPickLine_Click);
    connect(cmdSetcode, &CommandButton::Click, this, &frmSOEntry::cmdSetcode_Click);
    connect(cmdCarton, &CommandButton::Click, this, &frmSOEntry::cmdCarton_Click);
    connect(cmdDespatchLabel, &CommandButton::Click, this, &frmSOEntry::cmdDespatchLabel_Click);
    connect(cmdDebitNote, &CommandButton::Click, this, &frmSOEntry::cmdDebitNote_Click);
    connect(cmdDO, &CommandButton::Click, this, &frmSOEntry::cmdDO_Click);
    connect(cmdInvoice, &CommandButton::Click, this, &frmSOEntry::cmdInvoice_Click);
    connect(cmdCustomerReassign, &CommandButton::Click, this, &frmSOEntry::cmdCustomerReassign_Click);
    connect(cmdSODuplicate, &CommandButton::Click, this, &frmSOEntry::cmdSODuplicate_Click);
    connect(cmdSODetailCopy, &CommandButton::Click, this, &frmSOEntry::cmdSODetailCopy_Click);
    connect(cmdDliveryASNFile, &CommandButton::Click, this, &frmSOEntry::cmdDliveryASNFile_Click);
    connectHeaderEvents();
    connectLineEvents();
    connectAttributeEvents();
    connect(cmdTOupdate, &CommandButton::Click, this, &frmSOEntry::cmdTOupdate_Click);
    // Stays after the declare methods: watchEdits connects the fields it finds at that moment, and
    // a field added later would not mark the screen as edited.
    watchEdits();
}

// A user's typing in the header or a line marks the screen as holding edits; the
// screen's own fills do not.
void frmSOEntry::watchEdits()
{
    // m_bEdited has a direct effect: while it is set, Form_Activate leaves the order alone instead
    // of reading it again. A fill by the screen that counted as an edit would therefore stop the
    // status from being refreshed.
    auto edited = [this] {
        if (!m_nFilling)
            m_bEdited = true;
    };
    for (QWidget* w : {static_cast<QWidget*>(fraSOheader), static_cast<QWidget*>(fraHeader),
                       static_cast<QWidget*>(fraDetail)}) {
        // textEdited comes from typing and not from setText, unlike textChanged. The search goes
        // through all levels, so it reaches the fields in the option frames and the line edits
        // inside editable combo boxes.
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::textEdited, this, edited);
        for (CheckBox* box : w->findChildren<CheckBox*>())
            connect(box, &QCheckBox::clicked, this, edited);
        // activated is sent when the user picks an entry, even the one already chosen; a change of
        // index made by the code does not send it.
        for (ComboBox* combo : w->findChildren<ComboBox*>())
            connect(combo, &QComboBox::activated, this, edited);
    }
}

// ---- load, activation, close --------------------------------------------------------------------

void frmSOEntry::loadScreen()
{
    Filling filling(this);
    // Confirm_Client returns at once while this is off, so it has to be on before the current
    // client is confirmed below.
    m_bClientCheckOn = true;
    m_sUserName = Get_User_Name(g_oLogin->User_ID());
    m_sUserEmail = Get_Employee_Email(g_oLogin->User_ID());
    Load_Grid_Title(QStringLiteral("SOENT01"), 1, *grdSales, nullptr, QString());
    Load_Order_Type_Combo(cboOrderType, QStringLiteral("SALES"));
    Show_Current_Client(cboClient);
    // With no current client the client's lists and options wait until one is chosen or typed.
    if (!vb::Trim(cboClient->Text()).isEmpty())
        Confirm_Client();
    controls::setTag(cmdRelease, QStringLiteral("50"));
    m_sOrderMode = QStringLiteral("NEW");
    Load_SO_Config();
    m_dtOpened = platform::now();
    // This must run before cmdClear. It sets m_sPage, and cmdClear empties the header just when
    // that is HEADER. With no order on the screen the page comes out as HEADER, and mode NEW, set
    // above, keeps cmdClear from asking about lost changes.
    tabPage_Click();
    cmdClear();
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    // The blank entry is put on top of the loaded types. Two loaded types then make three entries
    // and index 2 selects the second type; with one type or none the blank at index 0 is selected.
    cboCustomType->AddItem(QString(), 0);
    cboCustomType->setListIndex(cboCustomType->ListCount() > 2 ? 2 : 0);
    cmdDeliveryData->setToolTipText(Translate(QStringLiteral("Update Delivery Order data.")));
    lblBarcode->setVisible(true);
    txtBarcode->setVisible(true);
    // Comes last, so that whatever the loading did does not count as the user's edit.
    m_bEdited = false;
}

void frmSOEntry::Form_Activate()
{
    vb::DoEvents();
    Screen::Form_Activate();
    // Reading the order again brings the server's status; edits not saved yet stay.
    if (WindowState() == framework::vbNormal && !m_bEdited)
        cmdGet();
}

void frmSOEntry::Form_Unload(bool& Cancel)
{
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

// ---- options -------------------------------------------------------------------------------------

void frmSOEntry::Load_SO_Config()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("get_system_config "));
    // An option the server does not send keeps the value it had, and a code not listed here is
    // passed over. The loop also copes with a call that gave no recordset.
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString code = rs->Text(QStringLiteral("Cfg_Code"));
        const QString value = rs->Text(QStringLiteral("cfg_value"));
        if (code == u"DEFAULT SOTYPE")
            m_sDefaultSOType = value;
        else if (code == u"SO INVENTORY")
            m_bSOInventory = value == u"Y";
        else if (code == u"BACKDATE DELIVERY")
            m_bNoBackdateDelivery = value == u"N";
        else if (code == u"CLEAR4ITEM")
            m_bClearForItem = value == u"Y";
        else if (code == u"METHODSTOCKQUERY")
            m_sStockQueryMethod = value;
        else if (code == u"BONDED PREFIX") {
            // The length is kept beside the prefix and must be changed with it.
            m_sBondedPrefix = value;
            m_nBondedPrefixLen = int(value.size());
        } else if (code == u"CUSTOM_LOT_AS_PERMIT_NO")
            m_bCustomLotAsPermit = value == u"Y";
        else if (code == u"USERSORELEASE")
            m_bUserSORelease = value == u"Y";
    }
    if (rs)
        rs->Close();
    // The caption changes when the option is on and is otherwise left as declared, while the
    // button is set either way. Both have to wait until the loop has seen all the rows, as the
    // rows may come in any order.
    if (m_bCustomLotAsPermit)
        lblCustomLot->setCaption(Translate(QStringLiteral("Customs Permit")));
    cmdCustomLot->setEnabled(m_bCustomLotAsPermit);
}

void frmSOEntry::Confirm_Client()
{
    // The switch is off while the client look-up is open, so leaving the box for the look-up does
    // not load the lists for a half-typed code.
    if (!m_bClientCheckOn || vb::Trim(cboClient->Text()).isEmpty())
        return;
    Filling filling(this);
    const QString client = cboClient->Text();
    Load_Shipment_Combo(cboShipment, QStringLiteral("EXPORT"), QStringLiteral("CLOSED"), client);
    Load_Client_Warehouse_Combo(cboWarehouse, client, QString());
    // The first warehouse is preselected; -1 leaves the box without a choice when the client has
    // none.
    cboWarehouse->setListIndex(cboWarehouse->ListCount() > 0 ? 0 : -1);
    // Reads one parameter of this client. The warehouse argument is not asked for here: the second
    // argument stays empty in each of these calls.
    auto parameter = [&client](const char* group, const char* code) {
        return Get_Client_Parameter(client, QString(), QString::fromLatin1(group), QString::fromLatin1(code));
    };
    m_bExportSalesOrder = parameter("CLIENT_INTERFACE", "EXPORT_SALESORDER") == u"Y";
    m_bPrintSalesOrder = parameter("CLIENT_PARAMETER", "PRINT_SALESORDER") == u"Y";
    // Unlike its neighbours this is no Y or N option: any text that is not blank turns it on.
    m_bPickInProgressAdvice = !vb::Trim(parameter("CLIENT_INTERFACE", "PICK_IN_PROGRESS")).isEmpty();
    m_bNoAdvanceSO = parameter("CLIENT_PARAMETER", "NO ADVANCE SO") == u"Y";
    // Either the system or the client can make the document reference mandatory, and a client
    // cannot lift the system's rule. The bold label shows the result to the user.
    m_bMandatoryDocRef =
        Get_System_Config_Value(QStringLiteral("MANDATORY SO DOCREF"), QString()).toString() == u"Y"
        || parameter("CLIENT_PARAMETER", "MANDATORY SO DOCREF") == u"Y";
    lblDocumentRef->setFontBold(m_bMandatoryDocRef);
    LoadScanIdentifiers(client);
    // The click handler is run by hand for the warehouse selected above, and is left out when
    // there is none to work on.
    if (cboWarehouse->ListCount() > 0)
        cboWarehouse_Click();
}

void frmSOEntry::cboClient_DropDown()
{
    cmdClear();
    // Off during the look-up, because moving the focus there would run Confirm_Client through
    // LostFocus before a client has been chosen. It is turned on again before the direct call
    // below, which would otherwise return without doing anything.
    m_bClientCheckOn = false;
    QString typed = m_bClientTyped ? cboClient->Text() : QString();
    Client_Help(cboClient, typed, QStringLiteral("CODE"), nullptr, false);
    // Reset after the look-up and not before it, so that a change the look-up itself makes to the
    // box is not taken for typing.
    m_bClientTyped = false;
    m_bClientCheckOn = true;
    Confirm_Client();
    Setup_Transport_Tab();
}

// ---- pages ---------------------------------------------------------------------------------------

void frmSOEntry::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    // Tabs count from 1. Without an order number the details cannot be opened: the first tab is
    // selected again, and m_sPage and the frames stay as they were.
    if (selected && selected->Index() > 1 && vb::Trim(cboOrder->Text()).isEmpty()) {
        tabPage->setSelectedItem(tabPage->Tabs().Item(1));
        return;
    }
    // m_sPage is the switch for Clear, Save and Delete. It is set before cmdGet runs below, so the
    // order is read with the new page already in force.
    m_sPage = selected ? selected->Key().toUpper() : QStringLiteral("HEADER");
    fraHeader->setVisible(m_sPage == u"HEADER");
    fraDetail->setVisible(m_sPage == u"DETAIL");
    // On the detail page the client, customer and order number are out of reach, so a line cannot
    // end up under keys other than those of the order that was read.
    fraSOheader->setEnabled(m_sPage == u"HEADER");
    if (m_sPage == u"HEADER") {
        // Going back to the header drops the line being entered without asking.
        Clear_SO_Detail();
    } else {
        // The order is read afresh before its lines are worked on.
        cmdGet();
        Set_Focus(cboItemNo);
    }
    Set_Release_Button();
}

void frmSOEntry::tabOption_Click()
{
    // With no tab selected the key is empty and all five frames are hidden.
    const QString key = tabOption->SelectedItem() ? tabOption->SelectedItem()->Key() : QString();
    fraDelivery->setVisible(key == u"DELIVERY");
    fraBilling->setVisible(key == u"BILLING");
    fraInstruction->setVisible(key == u"INSTRUCTION");
    fraTransport->setVisible(key == u"TRANSPORT");
    fraCustom->setVisible(key == u"CUSTOM");
    // The transport order is asked for each time this tab is chosen.
    if (key == u"TRANSPORT")
        GetSOTransportOrder();
    // Keeps the tab strip above the frames that have just been shown.
    tabOption->raise();
}

// ---- status ------------------------------------------------------------------------------------------

void frmSOEntry::txtStatus_Change()
{
    // The comparison is exact, so any other text, even in small letters, turns both buttons off.
    // PICKING allows the assigning of picks and PICKED the delivery order, so the two are not on
    // together.
    cmdDO->setEnabled(txtStatus->Text() == u"PICKED");
    cmdPickAssign->setEnabled(txtStatus->Text() == u"PICKING");
}

void frmSOEntry::Set_Release_Button()
{
    const QString status = txtStatus->Text();
    // An order can be released in one of these five statuses and with at least one line, as row 0
    // of the grid is the title. DATA ENTRY with one row leaves the button off, and PICKING leaves
    // it off with any number of lines. Call this after a change of the status or of the lines,
    // since txtStatus_Change does not do it.
    bool releasable = false;
    for (const char* s : {"DATA ENTRY", "WAITING", "BACKORDER", "BACK ORDER", "SCHEDULED"})
        releasable = releasable || status == QLatin1String(s);
    cmdRelease->setEnabled(releasable && grdSales->Rows() > 1);
}

void frmSOEntry::Enable_SO_Keys(bool enabled)
{
    // Client and customer are disabled, the order number is merely locked so that its text can
    // still be read and selected, and the order type just loses the focus. cmdClear opens them all
    // again.
    cboClient->setEnabled(enabled);
    cboCustomer->setEnabled(enabled);
    cboCustomerName->setEnabled(enabled);
    setTabStop(cboOrderType, enabled);
    cboOrder->setLocked(!enabled);
}

// The gate for the tools that work on a stored order. A typed number is not enough: the mode must
// be EXISTING, which cmdGet sets once the order has been loaded.
bool frmSOEntry::orderReady()
{
    if (vb::Trim(cboOrder->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Sales Order."), QString(), platform::vbCritical);
        return false;
    }
    if (m_sOrderMode != u"EXISTING") {
        Show_Message(QStringLiteral("Please create/retrieve Sales order header."), QString(), platform::vbInformation);
        return false;
    }
    return true;
}

// ---- Clear ----------------------------------------------------------------------------------------------

void frmSOEntry::cmdClear()
{
    // On the detail page Clear empties the line fields and goes no further; the order, its mode
    // and the list of lines stay.
    if (m_sPage != u"HEADER") {
        Clear_SO_Detail();
        return;
    }
    // The question is asked just for a stored order still in DATA ENTRY. A new order, and one in
    // any later status, is cleared without it.
    if (txtStatus->Text() == u"DATA ENTRY" && m_sOrderMode == u"EXISTING"
        && platform::ui().msgBox(QStringLiteral("Changes may be lost when cleared. Proceed?"), platform::vbYesNo,
                                 g_sAppTitle)
               != platform::vbYes)
        return;
    Clear_SO_Header();
    // Opens the keys that belong to a stored order, so that another client or order can be
    // entered.
    Enable_SO_Keys(true);
    if (Tab* first = tabOption->Tabs().Item(1))
        tabOption->setSelectedItem(first);
    tabOption_Click();
    m_sOrderMode = QStringLiteral("NEW");
    m_sCustDefaultGrade.clear();
    cboOrder->setLocked(!cboOrder->Text().isEmpty());
    setTabStop(cboOrder, true);
}

void frmSOEntry::Clear_SO_Header()
{
    // Keeps the handlers set off by these fills from marking the screen as edited.
    Filling filling(this);
    cboClient->setEnabled(true);
    for (ComboBox* c : {cboCustomer, cboCustomerName})
        c->Clear();
    controls::setTag(cboCustomer, QString());
    // The default type comes from the system options, so Load_SO_Config has to run before the
    // first clear, as loadScreen does. The click handler is then called directly for the type that
    // was selected.
    Find_In_List(m_sDefaultSOType, cboOrderType);
    cboOrderType_Click();
    cboOrder->Clear();
    cboOrder->setLocked(false);
    cboPaymentTerm->setText(QString());
    for (CheckBox* c : {chkBackOrder, chkFullPickFlag, chkServiceNonBill})
        c->setValue(vbUnchecked);
    for (TextBox* t : {txtReference, txtCustomPermit, txtInvoice, txtConsignment, txtRemarks})
        t->setText(QString());
    const QDate today = platform::today();
    // The date is held twice: in the program's format in the tag and with the month written out in
    // the box. Whatever sets one has to set the other.
    controls::setTag(txtDelivery, vb::Format(today, g_sDateFormat));
    txtDelivery->setText(vb::Format(today, QStringLiteral("dd MMMM yyyy")));
    txtDelivery_Change();
    txtDateEntry->setText(vb::Format(today, g_sDateFormat));
    Clear_SO_Detail();
    for (Label* l : {lblPickedBy, lblUpdate, lblUpdateBy})
        l->setCaption(QString());
    txtStatus->setText(QStringLiteral("DATA ENTRY"));
    // Called directly, so that the buttons are right even when the box already said DATA ENTRY and
    // the same text raised no change.
    txtStatus_Change();
    for (TextBox* t : {txtBill_To, txtBill_Street, txtBill_Bldg, txtBill_Street3, txtBill_Town, txtBill_State,
                       txtBill_Country, txtBill_PostCode, txtDlvr_to, txtDlvr_Street, txtDlvr_Bldg, txtDlvr_Street3,
                       txtDlvr_Town, txtDlvr_State, txtDlvr_Country, txtDlvr_PostCode})
        t->setText(QString());
    cboDlvr_Code->setListIndex(-1);
    cboContainer->setListIndex(-1);
    // Row 0 stays as the title. This has to happen before Set_Release_Button at the end, which
    // counts the rows.
    grdSales->setRows(1);
    cboCarrier->setText(QString());
    cboShipMode->setText(QString());
    for (ComboBox* c : {cboVehicle, cboRoute, cboDeliveryTerm, cboCurrency})
        c->Clear();
    for (TextBox* t : {txtSealID, txtStop, txtContact, txtPhone, txtVessel, txtVoyageNo, txtETD, txtAWB, txtHAWB,
                       txtBL})
        t->setText(QString());
    // The fax read with the last customer goes with it.
    controls::setTag(txtPhone, QString());
    cboShipment->setText(QString());
    cboShipment->setListIndex(-1);
    controls::setTag(cmdRelease, QStringLiteral("50"));
    cboDespatch->setListIndex(cboDespatch->ListCount() > 0 ? 0 : -1);
    fraSOheader->setEnabled(true);
    cboGrade->setText(QStringLiteral("01"));
    controls::setTag(cmdMap, QString());
    txtLoading->setText(vb::Format(today, g_sDateFormat));
    for (TextBox* t : {txtETDTime, txtLoadRef, txtGoodsDescr, txtUnloadRef, txtETATime, txtPrice, txtTransportOrder,
                       txtPickingInstr, txtPackingInstr, txtDeliveryInstr, txtCustomText1, txtCustomText2, txtCustPO,
                       txtCustomerVAT, txtHostInvoice})
        t->setText(QString());
    // Found by its key, and the result is tested before it is used, so the tab may stand at
    // another place in the strip.
    if (Tab* instruction = tabOption->Tabs().Item(int(Get_Tab_Index(QStringLiteral("INSTRUCTION"), *tabOption))))
        tabOption->setSelectedItem(instruction);
    cmdUDFUpdate->setEnabled(false);
    cmdDespatchLabel->setEnabled(false);
    cmdDebitNote->setEnabled(false);
    // This button is hidden, while its neighbours above are merely disabled.
    cmdDeliveryData->setVisible(false);
    controls::setTag(txtETA, QString());
    txtETA->setText(QString());
    for (TextBox* t : {txtNumTrip, txtDatePicked, txtDatePacked, txtDateDOPrint, txtDateDespatched, txtDateClosed,
                       txtDeliveryOrder, txtWorksOrder})
        t->setText(QString());
    for (int n = 1; n <= 5; ++n)
        txtSoUDF[n]->setText(QString());
    // The status is DATA ENTRY and the grid has no lines by now, so the button goes off.
    Set_Release_Button();
    // An empty screen holds no edits. Left set, the mark would keep Form_Activate from reading the
    // next order again.
    m_bEdited = false;
}

void frmSOEntry::Clear_SO_Detail()
{
    // Runs on its own from the detail page and from within Clear_SO_Header, so it guards its own
    // fills.
    Filling filling(this);
    txtLineNo->setText(QString());
    cboItemNo->Clear();
    setTabStop(cboItemNo, true);
    cboItemName->Clear();
    // The tags go with the texts: a unit or quantity remembered from the last line must not be
    // applied to the next one.
    for (ComboBox* c : {cboUOM, cboUOM2}) {
        c->Clear();
        controls::setTag(c, QString());
    }
    txtQty->setText(QString());
    controls::setTag(txtQty, QString());
    cboQty2->Clear();
    controls::setTag(cboQty2, QString());
    cboQty2->setEnabled(true);
    // The line starts with the fixed grade 01 and, below, with the status WAITING, as the defaults
    // of a new line.
    cboGrade->setText(QStringLiteral("01"));
    cboCustomLot->Clear();
    txtLineStatus->setText(QStringLiteral("WAITING"));
    Clear_Stock_Qty_Fields(this);
    cmdPickLine->setEnabled(false);
    txtUserDefined->setText(QString());
    for (int n = 1; n <= 6; ++n)
        txtUDF[n]->setText(QString());
    txtLineRemark->setText(QString());
    cboSerialNo->Clear();
    imgPhoto->setPicture(QPixmap());
    // The button for the priced delivery order is hidden along with its tag, so nothing from the
    // former line stays behind on it.
    controls::setTag(cmdInvoice, QString());
    cmdInvoice->setVisible(false);
    AttributeClear();
}

// ---- Get, Save, Delete ------------------------------------------------------------------------------

bool frmSOEntry::clientAllowed()
{
    // The one access test of this screen. Get, Save, Delete and both kinds of printing go through
    // it, so a new way to reach an order's data has to call it as well. The customer is passed
    // too, and may still be blank.
    return Authorise_User_Access_Entity(QStringLiteral("CLIENT"), cboClient->Text(), cboCustomer->Text());
}

void frmSOEntry::cmdGet()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Invalid Client."), platform::vbCritical, g_sAppTitle);
        Set_Focus(cboClient);
        return;
    }
    // Any one of order number, document reference and invoice number is enough to look for an
    // order. With all three blank there is nothing to find and the method ends quietly, which the
    // callers that run it as a refresh rely on.
    if (vb::Trim(cboOrder->Text()).isEmpty() && vb::Trim(txtReference->Text()).isEmpty()
        && vb::Trim(txtInvoice->Text()).isEmpty())
        return;
    // Orders of a client the user may not see are not shown, by whichever road they come.
    if (!clientAllowed())
        return;
    // The inner block ends the wait cursor as soon as the server has answered.
    bool loaded = false;
    {
        framework::WaitCursor hourglass;
        loaded = GetSOInfo(true);
    }
    // The step from NEW to EXISTING, which orderReady and the question in cmdClear depend on. When
    // nothing was loaded the mode stays as it was.
    if (loaded)
        m_sOrderMode = QStringLiteral("EXISTING");
}

void frmSOEntry::cmdSave()
{
    // The refused client is taken out of the box, so the next Save has to start with another one.
    if (!clientAllowed()) {
        cboClient->Clear();
        Set_Focus(cboClient);
        return;
    }
    // A typed number might already belong to an order, so it is looked up first, and a mode that
    // is no longer NEW afterwards stops the save. A blank number skips the look-up: the server
    // gives the number then.
    if (m_sOrderMode == u"NEW" && !cboOrder->Text().isEmpty()) {
        GetSOInfo(false);
        if (m_sOrderMode != u"NEW") {
            Show_Message(QStringLiteral("Sales Order existing. New sales order create aborted."), QString(),
                         platform::vbCritical);
            return;
        }
    }
    if (vb::Trim(cboCustomer->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Invalid Customer."), platform::vbCritical, g_sAppTitle);
        return;
    }
    // The page decides what is saved: the header as a whole, or the one line in the entry fields.
    // The checks above hold for both.
    if (m_sPage == u"HEADER") {
        Update_Sales_Order();
        Set_Focus(tabPage);
    } else {
        Save_SO_Line();
    }
}

void frmSOEntry::cmdDelete()
{
    // On the header page Delete means the whole order, on the detail page the line.
    if (m_sPage == u"HEADER")
        DeleteSalesOrder();
    else
        SOLineRemove();
}

void frmSOEntry::DeleteSalesOrder()
{
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return;
    // No is the default button, so a careless Enter does not delete the order.
    if (platform::ui().msgBox(QStringLiteral("All data for Sales Order will be discarded! Proceed?"),
                              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    if (!clientAllowed())
        return;
    m_sOrderMode = QStringLiteral("DELETE");
    const QString call = QStringLiteral("del_sales_order ")
                       + QStringList{Sql_Value(cboClient->Text(), QStringLiteral("C")),
                                     Sql_Value(cboCustomer->Text(), QStringLiteral("C")),
                                     Sql_Value(cboOrder->Text(), QStringLiteral("C")),
                                     Sql_Value(g_oLogin->User_ID(), QStringLiteral("C"))}
                             .join(QStringLiteral(", "));
    // The answer is copied out of the recordset, so it can be closed and the wait cursor ended
    // before any message is shown. answered tells a missing answer from a status of 0.
    StatusRow status;
    bool answered = false;
    {
        framework::WaitCursor hourglass;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
        if (rs && !rs->Eof()) {
            status = StatusRow::read(*rs);
            answered = true;
        }
        if (rs)
            rs->Close();
    }
    if (!answered) {
        // An answer without a row is logged with the call itself, under 3021, the number ADO uses
        // for no current record.
        Log_Error(Name() + QStringLiteral(".DeleteSalesOrder"), call, 3021, QStringLiteral("No current record."));
        return;
    }
    if (status.sqlstatus != 0) {
        platform::ui().msgBox(status.sqlmsg, platform::vbCritical, g_sAppTitle);
        return;
    }
    // The alert reads client and order from the boxes, so it has to come before cmdClear empties
    // them.
    Print_System_Alert(cboClient->Text(), cboOrder->Text(), QString::fromLatin1(framework::kCancelledAlert));
    platform::ui().msgBox(status.sqlmsg, platform::vbInformation, g_sAppTitle);
    // The mode is DELETE at this point, not EXISTING, so cmdClear does not ask whether changes may
    // be lost.
    cmdClear();
}

// ---- printing -----------------------------------------------------------------------------------------

void frmSOEntry::cmdPrint()
{
    // The option tab in view decides what is printed: the transport order on its own tab, the
    // sales order on any other and also when no tab is selected. cmdPreview follows the same rule.
    const QString key = tabOption->SelectedItem() ? tabOption->SelectedItem()->Key() : QString();
    if (key == u"TRANSPORT")
        Print_Transport_Order(false);
    else
        Print_SO(false);
}

void frmSOEntry::cmdPreview()
{
    const QString key = tabOption->SelectedItem() ? tabOption->SelectedItem()->Key() : QString();
    if (key == u"TRANSPORT")
        Print_Transport_Order(true);
    else
        Print_SO(true);
}

namespace {

// Hands a report and its parameters to the shared runner, for the screen or for one printed copy.
// Without a runner nothing happens. The report name must be set first, then the parameters, then
// the run.
void runReport(const QString& name, const QStringList& parameters, bool preview)
{
    framework::WaitCursor hourglass;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(name);
    // The runner counts its parameters from 1, the list from 0: the client, first in the list,
    // becomes parameter 1.
    for (int i = 0; i < parameters.size(); ++i)
        runner->Parm_List(short(i + 1), parameters[i]);
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

} // namespace

void frmSOEntry::Print_SO(bool preview)
{
    // Checked in this order, so the first blank field is reported and gets the focus, and the rest
    // wait for the next attempt. The loop could be extended by a further pair.
    const std::pair<ComboBox*, const char*> required[] = {{cboClient, "Error! Client must be specified."},
                                                          {cboCustomer, "Error! Customer must be specified."},
                                                          {cboOrder, "Error! Order No must be specified."}};
    for (const auto& [field, message] : required) {
        if (vb::Trim(field->Text()).isEmpty()) {
            platform::ui().msgBox(QString::fromLatin1(message), platform::vbCritical, g_sAppTitle);
            Set_Focus(field);
            return;
        }
    }
    if (!clientAllowed())
        return;
    const QString name = Get_Report_Template(cboClient->Text(), QStringLiteral("REPORT_TEMPLATE_SO"), QString(), true);
    // The template is looked up for the client. Running it is a method of its own, so that another
    // report name can be used with the same parameters.
    Run_SO_Report(name, preview);
}

void frmSOEntry::Run_SO_Report(const QString& reportName, bool preview)
{
    // The order goes in the second place and the third stays empty. Print_Transport_Order does the
    // reverse, with the order left empty and the transport order third, so the places must not be
    // closed up.
    runReport(reportName, {vb::Trim(cboClient->Text()), vb::Trim(cboOrder->Text()), QString()}, preview);
}

void frmSOEntry::Print_Transport_Order(bool preview)
{
    // No transport order on the screen means nothing to print, and the method ends without a
    // message.
    if (vb::Trim(txtTransportOrder->Text()).isEmpty())
        return;
    if (!clientAllowed())
        return;
    const QString name = Get_Report_Template(cboClient->Text(), QStringLiteral("REPORT_TEMPLATE_TO"), QString(), true);
    runReport(name, {vb::Trim(cboClient->Text()), QString(), vb::Trim(txtTransportOrder->Text()), QStringLiteral("N")},
              preview);
}

void frmSOEntry::cmdPostIt()
{
    Show_PostIt(cboClient->Text(), QStringLiteral("SALESORDER"), cboOrder->Text(), false);
}

void frmSOEntry::cmdHelp()
{
    Show_Online_Help(QStringLiteral("SALESORDER"));
}

// ---- the order look-up and the buttons of other areas ---------------------------------------------

void frmSOEntry::cboOrder_DropDown()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Client"), QString(), platform::vbInformation);
        return;
    }
    // Taken before the box is cleared, because it is passed on as a search value.
    const QString typed = cboOrder->Text();
    cboOrder->Clear();
    // The five search values are client, order number, customer, document reference and invoice
    // number, followed by ten empty ones: 15 in all. The look-up gets them by position, so none
    // may be left out.
    QStringList values{cboClient->Text(), typed, cboCustomer->Text(), txtReference->Text(), txtInvoice->Text()};
    for (int i = 0; i < 10; ++i)
        values << QString();
    Popup_Help_Ex(QStringLiteral("SALESORDER"), cboOrder, values);
    // If the box is still empty after the look-up, cmdGet returns without reading, unless a
    // document reference or an invoice number is filled in.
    cmdGet();
}

void frmSOEntry::cmdDeliveryData_Click()
{
    if (vb::Trim(cboOrder->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please select sales order."), QString(), platform::vbCritical);
        return;
    }
    Show_Delivery_Data(QStringLiteral("MANAGE"), cboClient->Text(), cboCustomer->Text(), cboOrder->Text(),
                       cmdDeliveryData->Caption());
}

// The order copied to customers of a group: only an order on the screen with lines.
void frmSOEntry::cmdSODuplicate_Click()
{
    if (!orderReady())
        return;
    // One row is just the title, so the order has no lines to copy.
    if (grdSales->Rows() <= 1) {
        Show_Message(QStringLiteral("There is not detail line in source order"), QString(), platform::vbCritical);
        return;
    }
    runOrderTool(QStringLiteral("frmSODuplicate"), cmdSODuplicate->Caption());
}

// The lines of another order of the client copied into this one; the order is read again
// however the dialog closed.
void frmSOEntry::cmdSODetailCopy_Click()
{
    if (!orderReady())
        return;
    runOrderTool(QStringLiteral("frmSOCopy"), cmdSODetailCopy->Caption());
    // The tool writes into the order shown here, so what is on the screen may be out of date even
    // if the user broke off. After cmdSODuplicate_Click no such reading follows, as that tool
    // makes new orders.
    cmdGet();
}

// A set code exploded into the order: offered with a client and while no item is typed in
// the line; the lines are read again however the pop-up closed.
void frmSOEntry::cmdSetcode_Click()
{
    if (vb::Trim(cboClient->Text()).isEmpty() || !vb::Trim(cboItemNo->Text()).isEmpty())
        return;
    // A QPointer turns null when the object is deleted. The pop-up may be gone by the time
    // ShowModal returns, and Unload is then not called on it.
    const QPointer<frmSOSetcode> popup = new frmSOSetcode;
    popup->frmCaller = this;
    popup->ShowModal();
    if (popup)
        popup->Unload();
    LoadSODetail();
}

// The cartons chosen for the order, in the one carton pop-up the program keeps; its effect
// is on the server, so the lines are read again however it closed.
void frmSOEntry::cmdCarton_Click()
{
    // The cast gives null when the registered form is missing or of another class, and the button
    // then does nothing.
    auto* popup = qobject_cast<frmSOCarton*>(forms::defaultInstance(QStringLiteral("frmSOCarton")));
    if (!popup)
        return;
    popup->setCaption(Translate(QStringLiteral("Please input required carton number")));
    // The instance is shared between openings and may still hold the keys of an earlier order, so
    // all three are written each time before it is shown.
    popup->txtClient->setText(cboClient->Text());
    popup->txtOrderNo->setText(cboOrder->Text());
    popup->txtCustomer->setText(cboCustomer->Text());
    const QPointer<frmSOCarton> alive(popup);
    popup->ShowModal();
    if (alive)
        alive->Unload();
    LoadSODetail();
}

// A tool of the order shown: a new instance given the client, order and customer, shown
// modally and released.
void frmSOEntry::runOrderTool(const QString& form, const QString& function)
{
    // The tool is made by its registered name, so this screen needs to know neither frmSODuplicate
    // nor frmSOCopy as a class. A name that gives no dialog ends the call.
    QWidget* dialog = framework::newDialog(form, function);
    if (!dialog)
        return;
    // The inputs are found by name, so a tool has to call them txtClient, txtOrderNo and
    // txtCustomer; one it lacks is passed over. They are filled before ShowModal, as the tool
    // reads its client when it is activated.
    for (const auto& [name, box] : {std::pair{"txtClient", cboClient}, std::pair{"txtOrderNo", cboOrder},
                                    std::pair{"txtCustomer", cboCustomer}})
        if (QObject* input = controls::findControl(dialog, QString::fromLatin1(name)))
            controls::setText(input, box->Text());
    // The dialog may unload itself (Done, Process): it is then gone or going.
    const QPointer<QWidget> alive(dialog);
    if (auto* modal = qobject_cast<framework::Dialog*>(dialog))
        modal->ShowModal();
    // Without the test, a dialog that had closed itself would be unloaded a second time through a
    // dead pointer.
    if (alive)
        framework::asForm(alive)->Unload();
}

void frmSOEntry::cmdFileAttachment_Click()
{
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return;
    Show_File_Attachment(QStringLiteral("SALES ORDER"), cboClient->Text(), cboOrder->Text());
}

void registerSOEntryScreen()
{
    // The screen is made when the function stored here is called, not at registration, and each
    // call gives a new one.
    forms::registerForm(QStringLiteral("frmSOEntry"), [] { return new frmSOEntry; });
}

} // namespace sales_orders
