// The transport order screen's frame: its layout, the two tabs, the choice of client
// and order, the look-ups of the header fields, and the tool-bar commands dispatched by
// the key of the tab shown.

#include "shipping/frmTransportOrder.h"

#include "controls/CheckBox.h"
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
#include "framework/DrillDown.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QTimer>
#include <functional>

namespace shipping {

namespace {

// The drop-down of `combo` runs `lookUp` first. The combo's own list then closes again,
// holding at most the code the look-up chose; with `offerList` a list of several entries
// (the order box's open orders, when the look-up was cancelled) stays open to choose from,
// as the Windows combo box drops its list down after the event.
void lookUpOnDropDown(controls::ComboBox* combo, std::function<void()> lookUp, bool offerList = false)
{
    // The combo is both sender and context object, so Qt drops the connection when the combo is
    // destroyed. The look-up is moved into the handler, which then owns it for as long as the
    // connection lives; it must therefore capture pointers or values, not references to locals of
    // the function that made it.
    QObject::connect(combo, &controls::ComboBox::DropDown, combo, [combo, offerList, lookUp = std::move(lookUp)] {
        lookUp();
        // With offerList set, two or more entries keep the list open; none or one falls through to
        // the closing below, as there is nothing to choose between.
        if (offerList && combo->ListCount() > 1)
            return;
        // A zero-delay timer runs once control is back in the event loop, so the list is hidden
        // after the drop-down in progress has finished rather than in the middle of it. Passing
        // the combo as context cancels the call if the combo is gone by then.
        QTimer::singleShot(0, combo, [combo] { combo->hidePopup(); });
    });
}

} // namespace

// Returns the code of the button pressed, which cmdRelease_Click compares with vbYes; the callers
// that only inform the user ignore it.
int frmTransportOrder::message(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

// The order of the four calls matters. declareDetail looks up txtDate, which declareClientFrame
// creates, and connectEvents uses the pointers the three declare methods store. No data is read
// here; that waits for loadScreen.
frmTransportOrder::frmTransportOrder() : Screen(QStringLiteral("frmTransportOrder"), 12000, 8040)
{
    declareClientFrame();
    declareHeader();
    declareDetail();
    connectEvents();
}

// ---- layout ---------------------------------------------------------------------------
// Declared in the order Tab visits the fields; read-only boxes are left out of it.

void frmTransportOrder::declareClientFrame()
{
    using namespace controls;
    // After the parent's name a row gives the index, the flags and the style, in that order.
    // tabPage is not the parent of the two page frames: they are declared separately at 180, 1800,
    // inside the area the strip covers, and tabPage_Click shows one or the other.
    declareControls(this, {
        {Kind::Frame, "fraClient", "", 120, 60, 10380, 1290},
        {Kind::Label, "lblClient", "Client", 120, 255, 1560, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 1740, 210, 1740, 315, "fraClient"},
        {Kind::Label, "lblOrder", "Transport Order ", 120, 585, 1560, 255, "fraClient"},
        {Kind::ComboBox, "cboOrder", "", 1740, 540, 1740, 315, "fraClient"},
        {Kind::Label, "lblOrderType", "Order Type", 3600, 585, 1020, 255, "fraClient"},
        {Kind::ComboBox, "cboOrderType", "", 4680, 540, 2100, 315, "fraClient", -1, 0, 2},
        {Kind::Label, "lblClientRef", "Client Reference", 120, 915, 1560, 255, "fraClient"},
        {Kind::TextBox, "txtClientRef", "", 1740, 870, 5040, 315, "fraClient"},
        {Kind::TextBox, "txtClientName", "", 3540, 210, 3240, 315, "fraClient", -1, NoTabStop},
        {Kind::Label, "lblDate", "Entry Date", 7080, 255, 1080, 255, "fraClient"},
        {Kind::TextBox, "txtDate", "", 8220, 210, 1440, 315, "fraClient", -1, NoTabStop},
        {Kind::Label, "lblStatus", "Status", 7080, 585, 1080, 255, "fraClient"},
        {Kind::TextBox, "txtStatus", "", 8220, 540, 1440, 315, "fraClient", -1, NoTabStop},
        {Kind::CommandButton, "cmdRelease", "Order Release", 10560, 150, 1380, 495},
        {Kind::TabStrip, "tabPage", "", 120, 1410, 11760, 6570},
    });
    // The controls are found by name, so these look-ups must follow the declaration above, and a
    // control renamed there must be renamed here too.
    fraClient_ = ctl<Frame>(this, QStringLiteral("fraClient"));
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    txtClientName_ = ctl<TextBox>(this, QStringLiteral("txtClientName"));
    cboOrder_ = ctl<ComboBox>(this, QStringLiteral("cboOrder"));
    cboOrderType_ = ctl<ComboBox>(this, QStringLiteral("cboOrderType"));
    txtStatus_ = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    cmdRelease_ = ctl<CommandButton>(this, QStringLiteral("cmdRelease"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));

    cboClient_->setToolTipText(QStringLiteral("Client Code"));
    cboOrder_->setToolTipText(QStringLiteral("Manual Order Reference - input relevant reference"));
    // In a Qt dialog, Enter pressed in another field can trigger an auto-default button. With this
    // off, a release takes a deliberate press of the button.
    cmdRelease_->setAutoDefault(false);
    // The keys given here are what tabPage_Click copies into tab_, and the tool-bar commands
    // branch on them. The header must stay at position 1, because tabPage_Click returns to Item(1)
    // when it refuses the detail tab.
    tabPage_->Tabs().Add(1, kHeaderTab, QStringLiteral("Order Header"));
    tabPage_->Tabs().Add(2, kDetailTab, QStringLiteral("Order Detail"));

    for (const char* name : {"txtClientName", "txtDate", "txtStatus"})
        Set_Control_Locked(ctl<TextBox>(this, QString::fromLatin1(name)), true, 0);
    ctl<TextBox>(this, QStringLiteral("txtDate"))->setMaxLength(20);
    // Offer_Release and cmdRelease_Click compare the text of this box with a whole status word, so
    // the limit must leave room for one: DATA ENTRY takes 10 of the 20 characters and IN PROGRESS
    // 11.
    txtStatus_->setMaxLength(20);
    ctl<TextBox>(this, QStringLiteral("txtClientRef"))->setMaxLength(50);
}

// Builds the header page from the top down inside fraHeader: the two points end at 3330, Frame1
// runs from 3390 to 5040, the delivery boxes start at 5100 and the instruction ends at 5460 + 600
// = 6060, within the frame's height of 6120. A taller block means moving those below it.
void frmTransportOrder::declareHeader()
{
    using namespace controls;
    // The two points share one layout; only the names and captions differ.
    auto point = [this](const QString& prefix, const QString& frame, const QString& caption, double left,
                        const QString& codeCaption, const QString& reference, const QString& dateCaption,
                        const QString& picker, const QString& time) {
        // Puts the prefix between the kind and the rest of a name: n("cbo", "Code") with the
        // prefix Src gives cboSrcCode. Other methods find the controls by these built names, so a
        // search for the full name will not lead here.
        auto n = [&prefix](const char* kind, const char* rest) {
            return QLatin1String(kind) + prefix + QLatin1String(rest);
        };
        // The frame, the reference box, the date picker and the time box take their names whole
        // from the caller, because they do not follow the prefix pattern: the pickup date is
        // txtETD and the delivery date txtETA.
        declareControls(this, QList<ControlDecl>{
            {Kind::Frame, frame, caption, left, 0, 5760, 3330, "fraHeader"},
            {Kind::Label, n("lbl", "Code"), codeCaption, 120, 255, 1380, 255, frame},
            {Kind::ComboBox, n("cbo", "Code"), "", 1560, 210, 2100, 315, frame},
            {Kind::Label, n("lbl", "Reference"), "Reference", 3720, 255, 900, 255, frame},
            {Kind::TextBox, reference, "", 4680, 210, 960, 315, frame},
            {Kind::Label, n("lbl", "Name"), "Name", 120, 585, 1380, 255, frame},
            {Kind::TextBox, n("txt", "Name"), "", 1560, 540, 4080, 315, frame},
            {Kind::Label, n("lbl", "Address"), "Address", 120, 915, 1380, 255, frame},
            {Kind::TextBox, n("txt", "Address1"), "", 1560, 870, 4080, 315, frame},
            {Kind::TextBox, n("txt", "Address2"), "", 1560, 1200, 4080, 315, frame},
            {Kind::TextBox, n("txt", "Address3"), "", 1560, 1530, 4080, 315, frame},
            {Kind::Label, n("lbl", "Town"), "Town", 120, 1905, 1380, 255, frame},
            {Kind::TextBox, n("txt", "Town"), "", 1560, 1860, 2100, 315, frame},
            {Kind::Label, n("lbl", "PostCode"), "Post Code", 3720, 1905, 900, 255, frame},
            {Kind::TextBox, n("txt", "PostCode"), "", 4680, 1860, 960, 315, frame},
            {Kind::Label, n("lbl", "State"), "State", 120, 2235, 1380, 255, frame},
            {Kind::ComboBox, n("cbo", "State"), "", 1560, 2190, 2100, 315, frame},
            {Kind::Label, n("lbl", "Country"), "Country", 3720, 2235, 900, 255, frame},
            {Kind::ComboBox, n("cbo", "Country"), "", 4680, 2190, 960, 315, frame},
            {Kind::Label, n("lbl", "Phone"), "Phone", 120, 2565, 1380, 255, frame},
            {Kind::TextBox, n("txt", "Phone"), "", 1560, 2520, 2100, 315, frame},
            {Kind::Label, n("lbl", "Contact"), "Contact", 3720, 2565, 900, 255, frame},
            {Kind::TextBox, n("txt", "Contact"), "", 4680, 2520, 960, 315, frame},
            {Kind::Label, n("lbl", "DateTime"), dateCaption, 60, 2895, 1900, 255, frame},
            {Kind::DTPicker, picker, "", 1980, 2850, 2040, 315, frame, -1, CheckBoxStyle, dtpShortDate},
            {Kind::ComboBox, time, "", 4680, 2850, 960, 315, frame, -1, 0, 2},
        });
    };

    // Declared ahead of the two points and Frame1, which name it as their parent. It has no
    // border, so it serves only to show, hide and place the page as one.
    declareControls(this, {
        {Kind::Frame, "fraHeader", "", 180, 1800, 11640, 6120, QString(), -1, NoBorder},
    });
    // The pickup frame starts at 0 and is 5760 wide; the delivery frame starts at 5850, which
    // leaves a gap of 90 and ends at 5850 + 5760 = 11610, level with the right edge of Frame1.
    point(QStringLiteral("Src"), QStringLiteral("fraSource"), QStringLiteral("Pickup Data"), 0,
          QStringLiteral("Pickup Point"), QStringLiteral("txtLoadingReference"), QStringLiteral("Pickup Date / Time"),
          QStringLiteral("txtETD"), QStringLiteral("cboETDTime"));
    point(QStringLiteral("Dest"), QStringLiteral("fraDestination"), QStringLiteral("Delivery Data"), 5850,
          QStringLiteral("Delivery Point"), QStringLiteral("txtUnloadingReference"),
          QStringLiteral("Delivery Date / Time"), QStringLiteral("txtETA"), QStringLiteral("cboETATime"));

    declareControls(this, {
        {Kind::Frame, "Frame1", "Transport Details", 0, 3390, 11610, 1650, "fraHeader"},
        {Kind::Label, "lblTruck", "Truck No", 120, 285, 1440, 255, "Frame1"},
        {Kind::ComboBox, "cboTruck", "", 1620, 240, 2220, 315, "Frame1"},
        {Kind::Label, "lblCarrier", "Carrier", 3960, 285, 1440, 255, "Frame1"},
        {Kind::ComboBox, "cboCarrier", "", 5460, 240, 2220, 315, "Frame1"},
        {Kind::Label, "lblShipMode", "Shipping Mode", 7800, 285, 1440, 255, "Frame1"},
        {Kind::ComboBox, "cboShipMode", "", 9300, 240, 2220, 315, "Frame1"},
        {Kind::Label, "lblVessel", "Vessel / Flight", 120, 615, 1440, 255, "Frame1"},
        {Kind::TextBox, "txtVessel", "", 1620, 570, 2220, 315, "Frame1"},
        {Kind::Label, "lblVoyageNo", "Voyage No", 3960, 615, 1440, 255, "Frame1"},
        {Kind::TextBox, "txtVoyageNo", "", 5460, 570, 2220, 315, "Frame1"},
        {Kind::Label, "lblBL", "Bill of Lading", 7800, 615, 1440, 255, "Frame1"},
        {Kind::TextBox, "txtBL", "", 9300, 570, 2220, 315, "Frame1"},
        {Kind::Label, "lblAWB", "Air Waybill", 120, 945, 1440, 255, "Frame1"},
        {Kind::TextBox, "txtAWB", "", 1620, 900, 1860, 315, "Frame1"},
        {Kind::CommandButton, "cmdAWB", "...", 3510, 900, 330, 315, "Frame1"},
        {Kind::Label, "lblHAWB", "House AWB", 3960, 945, 1440, 255, "Frame1"},
        {Kind::TextBox, "txtHAWB", "", 5460, 900, 2220, 315, "Frame1"},
        {Kind::Label, "lblCurrency", "Currency", 7800, 945, 1440, 255, "Frame1"},
        {Kind::ComboBox, "cboCurrency", "", 9300, 900, 2220, 315, "Frame1"},
        {Kind::Label, "lblTotalAmount", "Total Amount", 120, 1275, 1440, 255, "Frame1"},
        {Kind::TextBox, "txtTotalAmount", "", 1620, 1230, 2220, 315, "Frame1", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblGSTAmount", "GST Amount", 3960, 1275, 1440, 255, "Frame1"},
        {Kind::TextBox, "txtGSTAmount", "", 5460, 1230, 2220, 315, "Frame1", -1, NoTabStop | AlignRight},
        {Kind::CheckBox, "chkLaborFlag", "Labor Charges", 7800, 1230, 2220, 315, "Frame1"},
        {Kind::Label, "lblTypeOfDelivery", "Type of Delivery", 120, 5145, 1560, 255, "fraHeader"},
        {Kind::ComboBox, "cboDeliveryType", "", 1740, 5100, 1500, 315, "fraHeader", -1, 0, 2},
        {Kind::Label, "lblDeliveryType", "", 3300, 5145, 2400, 255, "fraHeader"},
        {Kind::Label, "lblPriority", "Delivery Priority", 5880, 5145, 1560, 255, "fraHeader"},
        {Kind::ComboBox, "cboDeliveryPriority", "", 7500, 5100, 1500, 315, "fraHeader", -1, 0, 2},
        {Kind::Label, "lblDeliveryPriority", "", 9060, 5145, 2520, 255, "fraHeader"},
        {Kind::Label, "lblInstruction", "Instruction", 120, 5505, 1560, 255, "fraHeader"},
        {Kind::TextBox, "txtInstruction", "", 1740, 5460, 9840, 600, "fraHeader", -1, MultiLine | ScrollVertical},
    });

    // Only the controls that other methods use repeatedly get a member; the remaining ones are
    // looked up by name where they are needed.
    fraHeader_ = ctl<Frame>(this, QStringLiteral("fraHeader"));
    cboSrcCode_ = ctl<ComboBox>(this, QStringLiteral("cboSrcCode"));
    cboDestCode_ = ctl<ComboBox>(this, QStringLiteral("cboDestCode"));
    cboDeliveryType_ = ctl<ComboBox>(this, QStringLiteral("cboDeliveryType"));
    cboDeliveryPriority_ = ctl<ComboBox>(this, QStringLiteral("cboDeliveryPriority"));
    // These two labels are declared without a caption. They are handed to Parameter_Help together
    // with their combo in connectEvents, so they show the description of a code and not a fixed
    // text.
    lblDeliveryType_ = ctl<Label>(this, QStringLiteral("lblDeliveryType"));
    lblDeliveryPriority_ = ctl<Label>(this, QStringLiteral("lblDeliveryPriority"));
    txtAWB_ = ctl<TextBox>(this, QStringLiteral("txtAWB"));

    ctl<CommandButton>(this, QStringLiteral("cmdAWB"))->setToolTipText(QStringLiteral("Open Air Waybill Form"));
    ctl<CommandButton>(this, QStringLiteral("cmdAWB"))->setAutoDefault(false);
    for (const char* name : {"txtTotalAmount", "txtGSTAmount"})
        Set_Control_Locked(ctl<TextBox>(this, QString::fromLatin1(name)), true, 0);
    // Names, addresses, references and the transport numbers keep to the server's 50
    // characters; the air waybill, cut into its parts when it is opened, has no limit.
    for (const QString& side : {QStringLiteral("Src"), QStringLiteral("Dest")})
        for (const char* rest : {"Name", "Address1", "Address2", "Address3", "Town", "PostCode", "Phone", "Contact"})
            ctl<TextBox>(this, QStringLiteral("txt") + side + QLatin1String(rest))->setMaxLength(50);
    for (const char* name : {"txtLoadingReference", "txtUnloadingReference", "txtHAWB", "txtBL", "txtVoyageNo",
                             "txtVessel"})
        ctl<TextBox>(this, QString::fromLatin1(name))->setMaxLength(50);
    // The instruction has its own limit of 255, so it is kept out of the 50-character loops above.
    ctl<TextBox>(this, QStringLiteral("txtInstruction"))->setMaxLength(255);
}

void frmTransportOrder::declareDetail()
{
    using namespace controls;
    // The grid over the line editor; the editor's boxes in three columns, in the order Tab
    // visits them, the computed ones read-only.
    auto at = [](int column) { return 120.0 + column * 3800; };
    // Row r starts 360 below the one before: row 2 is at 3060 + 2 * 360 = 3780. Row 0 clears the
    // grid, which ends at 300 + 2640 = 2940, and the last row, 6, starts at 5220 and ends at 5535,
    // inside the frame's 6120.
    auto row = [](int r) { return 3060.0 + r * 360; };
    // A label sits 45 lower than the box beside it so that the two texts line up, and its width of
    // 1660 stops 40 short of the box, which starts 1700 into the column.
    auto label = [&](const char* name, const char* caption, int column, int r) {
        return ControlDecl{Kind::Label, name, caption, at(column), row(r) + 45, 1660, 255, "fraDetail"};
    };
    // A box covers 1700 to 3700 of a column that is 3800 wide, leaving 100 before the next label.
    // In the third column it ends at 120 + 7600 + 3700 = 11420, inside the frame's 11640.
    auto field = [&](Kind kind, const char* name, int column, int r, unsigned flags = 0, int style = 0) {
        return ControlDecl{kind, name, "", at(column) + 1700, row(r), 2000, 315, "fraDetail", -1, flags, style};
    };
    // The description is written out instead of using field() because it spans two columns: it
    // starts at 1820 and is 5800 wide, so it ends at 7620, where the boxes of the second column
    // end too. The order of the rows is the Tab order, so inserting a row changes how the keyboard
    // moves.
    declareControls(this, {
        {Kind::Frame, "fraDetail", "Transport Requirement Detail", 180, 1800, 11640, 6120},
        {Kind::FlexGrid, "grdDetail", "", 120, 300, 11400, 2640, "fraDetail"},
        label("lblLineNo", "Line #", 0, 0),               field(Kind::TextBox, "txtLineNo", 0, 0),
        label("lblBillingGroup", "Billing Group", 1, 0),  field(Kind::ComboBox, "cboBillingGroup", 1, 0, 0, 2),
        label("lblServiceCode", "Service Code", 2, 0),    field(Kind::ComboBox, "cboServiceCode", 2, 0),
        label("lblServiceDetail", "Description", 0, 1),
        {Kind::TextBox, "txtServiceDetail", "", at(0) + 1700, row(1), 3800 + 2000, 315, "fraDetail"},
        label("lblLineStatus", "Line Status", 2, 1),      field(Kind::TextBox, "txtLineStatus", 2, 1, NoTabStop),
        label("lblQty", "Quantity", 0, 2),                field(Kind::TextBox, "txtQty", 0, 2, AlignRight),
        label("lblUOM", "UOM", 1, 2),                     field(Kind::ComboBox, "cboUOM", 1, 2, 0, 2),
        label("lblUnitPrice", "Unit Price", 2, 2),        field(Kind::TextBox, "txtUnitPrice", 2, 2, AlignRight),
        label("lblLineGSTRate", "GST Rate", 0, 3),        field(Kind::TextBox, "txtLineGSTRate", 0, 3, AlignRight),
        label("lblAmount", "Line Amount", 1, 3),          field(Kind::TextBox, "txtAmount", 1, 3, NoTabStop | AlignRight),
        label("lblLineGST", "GST Amount", 2, 3),          field(Kind::TextBox, "txtLineGST", 2, 3, NoTabStop | AlignRight),
        label("lblHeight", "Height (mm)", 0, 4),          field(Kind::TextBox, "txtHeight", 0, 4, AlignRight),
        label("lblDepth", "Depth (mm)", 1, 4),            field(Kind::TextBox, "txtDepth", 1, 4, AlignRight),
        label("lblWidth", "Width (mm)", 2, 4),            field(Kind::TextBox, "txtWidth", 2, 4, AlignRight),
        label("lblVolume", "Volume (m3)", 0, 5),          field(Kind::TextBox, "txtVolume", 0, 5, NoTabStop | AlignRight),
        label("lblWeight", "Weight (kg)", 1, 5),          field(Kind::TextBox, "txtWeight", 1, 5, AlignRight),
        label("lblPrimeMover", "Prime Mover #", 2, 5),    field(Kind::TextBox, "txtPrimeMover", 2, 5),
        label("lblContainer", "Container Number", 0, 6),  field(Kind::ComboBox, "cboContainer", 0, 6),
        label("lblContainerType", "Container Type", 1, 6), field(Kind::ComboBox, "cboContainerType", 1, 6),
    });
    fraDetail_ = ctl<Frame>(this, QStringLiteral("fraDetail"));
    grdDetail_ = ctl<FlexGrid>(this, QStringLiteral("grdDetail"));
    txtLineNo_ = ctl<TextBox>(this, QStringLiteral("txtLineNo"));
    cboBillingGroup_ = ctl<ComboBox>(this, QStringLiteral("cboBillingGroup"));
    cboUOM_ = ctl<ComboBox>(this, QStringLiteral("cboUOM"));
    cboServiceCode_ = ctl<ComboBox>(this, QStringLiteral("cboServiceCode"));
    cboContainer_ = ctl<ComboBox>(this, QStringLiteral("cboContainer"));
    cboContainerType_ = ctl<ComboBox>(this, QStringLiteral("cboContainerType"));
    // This box belongs to the client frame, so the look-up relies on declareClientFrame having run
    // before this method.
    txtDate_ = ctl<TextBox>(this, QStringLiteral("txtDate"));
    for (const char* name : {"txtVolume", "txtAmount", "txtLineGST", "txtLineStatus"})
        Set_Control_Locked(ctl<TextBox>(this, QString::fromLatin1(name)), true, 0);
    // The detail and header frames share the same position and size. Hiding this one keeps it from
    // covering the header until tabPage_Click decides which of them is visible.
    fraDetail_->setVisible(false);
}

// Wires the controls to their handlers and must run once, after the controls exist: a second run
// would connect the handlers again and a single click would then act twice.
void frmTransportOrder::connectEvents()
{
    using controls::ComboBox;
    auto combo = [this](const char* name) { return controls::ctl<ComboBox>(this, QString::fromLatin1(name)); };

    // Any change of the text sets the flag, whether typed or written by code. That is why
    // cboClient_DropDown resets it as its last step, after the look-up has written the chosen
    // client.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    lookUpOnDropDown(cboClient_, [this] { cboClient_DropDown(); });
    // The one box that passes true: its list holds the client's open orders, filled by
    // Load_Open_Transport_Orders, and can be picked from directly, which raises Click and loads
    // the order.
    lookUpOnDropDown(cboOrder_, [this] { cboOrder_DropDown(); }, true);
    connect(cboOrder_, &ComboBox::Click, this, &frmTransportOrder::cboOrder_Click);
    connect(tabPage_, &controls::TabStrip::Click, this, &frmTransportOrder::tabPage_Click);
    connect(cmdRelease_, &controls::CommandButton::Click, this, &frmTransportOrder::cmdRelease_Click);
    // Code that writes a new status need not touch the release button, since the change of text
    // brings Offer_Release in by itself. Update_Transport_Status relies on this.
    connect(txtStatus_, &controls::TextBox::Change, this, &frmTransportOrder::Offer_Release);
    connect(controls::ctl<controls::CommandButton>(this, QStringLiteral("cmdAWB")), &controls::CommandButton::Click,
            this, &frmTransportOrder::cmdAWB_Click);

    ComboBox* carrier = combo("cboCarrier");
    // The handler captures the pointer and reads the box's text and the user's group when the list
    // is dropped, so the look-up gets the values of that moment and not those at the time of
    // connecting.
    lookUpOnDropDown(carrier, [carrier] {
        Popup_Help_Ex(QStringLiteral("ENTITY"), carrier,
                      {carrier->Text(), QStringLiteral("CARRIER"), g_oLogin->User_Group()});
    });
    ComboBox* truck = combo("cboTruck");
    // The look-up arguments are positional and differ by look-up: here the fixed type comes first
    // and the typed text second, the reverse of the carrier look-up above.
    lookUpOnDropDown(truck, [truck] {
        Popup_Help_Ex(QStringLiteral("EQUIPMENT"), truck, {QStringLiteral("TRUCK"), truck->Text()});
    });
    for (auto [name, group] : {std::pair{"cboShipMode", "SHIP MODE"}, std::pair{"cboCurrency", "CURRENCY"}}) {
        ComboBox* box = combo(name);
        // The group name is copied into a QString owned by the handler and the box is captured as
        // a pointer, so neither depends on the loop variables, which are gone when the handler
        // runs.
        lookUpOnDropDown(box, [box, group = QString::fromLatin1(group)] { Parameter_Help(group, box); });
    }
    // The description beside the box follows whatever code the look-up leaves in it.
    lookUpOnDropDown(cboDeliveryType_, [this] {
        Parameter_Help(QStringLiteral("DELIVERYTYPE"), cboDeliveryType_, lblDeliveryType_);
    });
    lookUpOnDropDown(cboDeliveryPriority_, [this] {
        Parameter_Help(QStringLiteral("DELIVERYPRIORITY"), cboDeliveryPriority_, lblDeliveryPriority_);
    });
    for (const char* name : {"cboETDTime", "cboETATime"}) {
        ComboBox* box = combo(name);
        lookUpOnDropDown(box, [box] {
            Popup_Help_List(QStringLiteral("TIME_INTERVAL"), box, box->Text(), QString(), QString());
        });
    }
    connectLineEvents();
    for (ComboBox* box : {cboSrcCode_, cboDestCode_}) {
        // Both points share this handler. Load_Transport_Point is called with whatever code the
        // box holds after the look-up, so it also runs when nothing new was chosen.
        lookUpOnDropDown(box, [this, box] {
            Popup_Help_List(QStringLiteral("LOAD_UNLOAD"), box, cboClient_->Text(), box->Text(), QString());
            Load_Transport_Point(box, box->Text());
        });
    }
}

// ---- loading and tabs -------------------------------------------------------------------

void frmTransportOrder::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", the caption from the status bar) and
    // Translate_Form run around this in the screen base, which also takes the opening
    // time once it returns.
    Load_Grid_Title(QStringLiteral("TRANSPORTORDER"), 2, *grdDetail_, nullptr, QString());
    // Must come before Load_Client_Transport_Defaults, which takes the client from this box and
    // does nothing while it is blank.
    Show_Current_Client(cboClient_, txtClientName_);
    Load_Order_Type_Combo(cboOrderType_, QStringLiteral("TRANSPORT"));
    // The first order type is preselected only if the list has entries, as an empty list has no
    // index 0 to select.
    if (cboOrderType_->ListCount() > 0)
        cboOrderType_->setListIndex(0);
    Load_UOM_Combo(cboUOM_);
    // A new order opens as a cleared header (status DATA ENTRY, today's dates), so it can
    // be saved at once; the client's pickup and delivery points are put back after it.
    Clear_Transport_Header();
    Load_Client_Transport_Defaults();
    // Called directly, without a click, to read tab_ from the strip and to set which frame is
    // visible. Until tab_ holds a key, Clear and Save match neither of their branches.
    tabPage_Click();
}

// Release is offered on the header tab while an order shown is in data entry, however it
// came there (Get, a save, a release, Clear): a Get that finds its order in the status the
// box already showed changes no text, so the rule runs after every load too. A cleared
// screen has no order to release.
void frmTransportOrder::Offer_Release()
{
    // The comparison is exact, so a status in other letter case or with extra spaces does not
    // enable the button. On the detail tab the first condition alone keeps it disabled, whatever
    // the status.
    cmdRelease_->setEnabled(tab_ == kHeaderTab && !order().isEmpty()
                            && txtStatus_->Text() == QLatin1String("DATA ENTRY"));
}

// Trimming makes a box holding only spaces count as empty in the checks. The look-ups, the load
// and the status update take the raw text of the box instead.
QString frmTransportOrder::client() const
{
    return vb::Trim(cboClient_->Text());
}

QString frmTransportOrder::order() const
{
    return vb::Trim(cboOrder_->Text());
}

// Runs on a click of the strip, at the end of loadScreen and after an order is picked. It sets
// tab_ first, because Offer_Release and the commands read it, then loads what the tab shows, and
// last switches the frames.
void frmTransportOrder::tabPage_Click()
{
    controls::Tab* selected = tabPage_->SelectedItem();
    // With no tab selected the key is empty: neither branch runs, both page frames are hidden and
    // the client frame is disabled.
    tab_ = selected ? selected->Key() : QString();
    if (tab_ == kHeaderTab) {
        // Coming back to the header reads the order again, so the page shows what the load returns
        // and not what was left in the boxes.
        if (!order().isEmpty())
            cmdGet();
        // cmdGet ends with the same call, but it is skipped when there is no order; this one then
        // disables the button.
        Offer_Release();
    } else if (tab_ == kDetailTab) {
        // Lines belong to one order of one client, so both must be given before the detail tab is
        // opened.
        if (client().isEmpty() || order().isEmpty()) {
            message(QStringLiteral("Please specified Client and Order Number"), platform::vbInformation);
            // Tabs count from 1 and the first is the header. The return skips the three lines at
            // the end, so this call does not bring the detail frame into view.
            tabPage_->Tabs().Item(1)->setSelected(true);
            return;
        }
        Load_Transport_Lines();
        // Disabled directly, since a release is offered on the header tab alone. The button lies
        // outside fraClient, so disabling that frame below would not reach it.
        cmdRelease_->setEnabled(false);
    }
    fraHeader_->setVisible(tab_ == kHeaderTab);
    fraDetail_->setVisible(tab_ == kDetailTab);
    // Disabling a frame disables the controls in it, so the client and order cannot be changed
    // while the lines of that order are being edited.
    fraClient_->setEnabled(tab_ == kHeaderTab);
}

// ---- client and order ---------------------------------------------------------------------

void frmTransportOrder::cboClient_DropDown()
{
    // Emptied before the look-up, so that the name of the previous client does not remain beside
    // the box if no client is chosen.
    txtClientName_->setText(QString());
    // The client box can be opened only while its frame is enabled, which is on the header tab, so
    // this clears the header. It has to precede the defaults loaded below, or it could wipe them.
    cmdClear();
    // Only text changed since the last look-up serves as the search; a client that is merely still
    // showing is not used to narrow the choice.
    QString search = clientTyped_ ? cboClient_->Text() : QString();
    Client_Help(cboClient_, search, QStringLiteral("CODE"), txtClientName_, false);
    Load_Client_Transport_Defaults();
    clientTyped_ = false;
}

void frmTransportOrder::Load_Client_Transport_Defaults()
{
    const QString chosen = client();
    // Without a client nothing is touched: the order list, the billing groups and changeMask_ keep
    // what they held for the client before.
    if (chosen.isEmpty())
        return;
    // The pickup point is the client's warehouse, and its details are loaded in the next step
    // because setting the code alone does not call for them. The destination gets a fixed code and
    // no such load.
    cboSrcCode_->setText(Get_Client_Warehouse(chosen));
    Load_Transport_Point(cboSrcCode_, cboSrcCode_->Text());
    cboDestCode_->setText(QStringLiteral("MISCELLANEOUS"));
    Load_Open_Transport_Orders(cboOrder_, chosen);
    Load_Waiting_Containers(chosen);
    Load_Bill_Group_Combo(cboBillingGroup_, chosen);
    // Fetched once per choice of client and kept in the member, so it must be refreshed here
    // whenever the client changes.
    changeMask_ = Get_Client_Change_Flags(chosen, QStringLiteral("TO"));
}

// Builds the statement without running it. The client passes through Sql_Value because it comes
// from a box the user can type in, while the state is a fixed literal, the same one
// cboOrder_DropDown gives its look-up.
QString frmTransportOrder::openOrdersText(const QString& client)
{
    return QStringLiteral("tms_transport_order_get ") + Sql_Value(client, QStringLiteral("C"))
           + QStringLiteral(", 'OPEN'");
}

void frmTransportOrder::Load_Open_Transport_Orders(controls::ComboBox* list, const QString& client)
{
    if (vb::Trim(client).isEmpty())
        return;
    // The old entries go before the query runs, so a failed query leaves an empty list rather than
    // the orders of another client. A blank client returns earlier and leaves the list alone.
    list->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(openOrdersText(client));
    if (!rs)
        return;
    // A client with no open orders gives a recordset already at its end, so the loop adds nothing.
    // MoveNext is what ends the loop; the recordset is freed when the unique_ptr goes out of
    // scope.
    for (; !rs->Eof(); rs->MoveNext())
        list->AddItem(rs->Text(QStringLiteral("Order_No")));
}

void frmTransportOrder::cboOrder_DropDown()
{
    Popup_Help_Ex(QStringLiteral("TRANSPORT"), cboOrder_,
                  {cboClient_->Text(), cboOrder_->Text(), QStringLiteral("OPEN")});
    // The test is on the text left in the box, so an order number typed by hand is loaded even
    // when the look-up chose nothing.
    if (!order().isEmpty())
        cmdGet();
}

// Handles a pick from the open list, as opposed to a choice in the look-up window. tabPage_Click
// then settles the frames and the button for the current tab; on the header tab it reads the order
// again.
void frmTransportOrder::cboOrder_Click()
{
    cmdGet();
    tabPage_Click();
}

// ---- buttons and tool-bar commands ---------------------------------------------------------

void frmTransportOrder::cmdRelease_Click()
{
    if (client().isEmpty() || order().isEmpty()) {
        message(QStringLiteral("Please specify client and/or order"), platform::vbInformation);
        return;
    }
    // Only an order in data entry is released; the button follows the status shown.
    if (txtStatus_->Text() != QLatin1String("DATA ENTRY"))
        return;
    // Any answer other than Yes, including closing the box, ends here before anything is sent.
    if (message(QStringLiteral("No amendment is allowed once order is released. Continue?"),
                platform::vbYesNo | platform::vbQuestion)
        != platform::vbYes)
        return;
    // The result is not needed: a refusal has already been reported and leaves the status as it
    // was. On success the status box changes to WAITING, which raises Change, and Offer_Release
    // disables the button.
    Update_Transport_Status(cboClient_->Text(), cboOrder_->Text(), QStringLiteral("WAITING"));
}

// The four arguments are positional: client, order, new status and the user making the change. The
// user is taken from the login when the text is built, not from the caller.
QString frmTransportOrder::statusUpdateText(const QString& client, const QString& order, const QString& status)
{
    const QString c = QStringLiteral("C");
    return QStringLiteral("tms_transport_order_status_update ") + Sql_Value(client, c) + QStringLiteral(", ")
           + Sql_Value(order, c) + QStringLiteral(", ") + Sql_Value(status, c) + QStringLiteral(", ")
           + Sql_Value(g_oLogin->User_ID(), c);
}

// The server may refuse a change (a finished order, an unknown one): its answer is read,
// and the status box shows the new status only once the server took it.
bool frmTransportOrder::Update_Transport_Status(const QString& client, const QString& order, const QString& status)
{
    // Checked before anything is sent, for releases and for printed orders alike; a failed check
    // returns false and leaves the status box untouched.
    if (!Validate_Transport_Header())
        return false;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(statusUpdateText(client, order, status));
    // No recordset and a recordset without a row are treated the same, since neither confirms the
    // change. The null test comes first because Eof may not be called on a null pointer.
    if (!rs || rs->Eof()) {
        message(QStringLiteral("The server gave no answer: the status was not changed. Please try again."),
                platform::vbCritical);
        return false;
    }
    const StatusRow answer = StatusRow::read(*rs);
    // Zero means the change was taken; any other value is a refusal, shown in the server's own
    // words.
    if (answer.sqlstatus != 0) {
        message(answer.sqlmsg, platform::vbCritical);
        return false;
    }
    // Reached only after the server's zero. Writing the box also raises its Change event, so the
    // release button follows without a call here.
    txtStatus_->setText(status);
    return true;
}

// True when the document was made; a missing template or an engine error has been
// reported by the runner.
bool frmTransportOrder::Print_Transport_Order(const QString& reportTemplate, bool preview)
{
    if (!Validate_Transport_Header())
        return false;
    // A plain pointer that is not deleted here. Without a runner the result is false, so cmdPrint
    // leaves the order's status alone.
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return false;
    // The wait cursor lasts as long as this object, so it is restored on return, after the
    // document is made.
    framework::WaitCursor wait;
    runner->setReportName(reportTemplate);
    // Parameters are set by number, starting at 1, and must match what the report template
    // expects; the second is passed empty so that its position is still filled. The values must be
    // set before the preview or print call.
    runner->Parm_List(1, client());
    runner->Parm_List(2, QString());
    runner->Parm_List(3, order());
    runner->Parm_List(4, QStringLiteral("N"));
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
    // Asked after the run, so it reports on this document. cmdPrint relies on it to decide whether
    // the order moves on.
    return !runner->lastRunFailed();
}

// The result is ignored: looking at the document does not change the order's status.
void frmTransportOrder::cmdPreview()
{
    Print_Transport_Order(Get_Report_Template(cboClient_->Text(), QStringLiteral("REPORT_TEMPLATE_TO"), QString(), true),
                          true);
}

// A printed order is in progress; an order whose document did not print stays as it was.
void frmTransportOrder::cmdPrint()
{
    // The status changes only when the document was made. Update_Transport_Status checks the
    // header again and reports a refusal itself, so a document can be printed while the status
    // stays as it was.
    if (Print_Transport_Order(
            Get_Report_Template(cboClient_->Text(), QStringLiteral("REPORT_TEMPLATE_TO"), QString(), true), false))
        Update_Transport_Status(cboClient_->Text(), cboOrder_->Text(), QStringLiteral("IN PROGRESS"));
}

// Cuts by position into parts of exactly 3, 3 and 8 characters: 123SIN45678901 gives 123, SIN and
// 45678901. Missing characters become spaces, so 12 gives 12 plus one space, then three and eight
// spaces; characters after the fourteenth are dropped. A separator counts as a character. The list
// always has three entries, so cmdAWB_Click may index it without a check.
QStringList frmTransportOrder::splitAirWaybill(const QString& awb)
{
    auto part = [&awb](int from, int length) { return awb.mid(from, length).leftJustified(length, u' ', true); };
    return {part(0, 3), part(3, 3), part(6, 8)};
}

// The air waybill screen reads the order's waybill with its own Get, filled as the
// order names it.
void frmTransportOrder::cmdAWB_Click()
{
    if (vb::Trim(txtAWB_->Text()).isEmpty())
        return;
    // Gives the form to fill, or null when there is none to open, in which case the click has no
    // further effect.
    framework::Form* awb = framework::drillDownTarget(QStringLiteral("frmAWB"), QStringLiteral("Air Waybill Entry"), true);
    if (!awb)
        return;
    const QStringList parts = splitAirWaybill(txtAWB_->Text());
    // The screen's own controls: its MDI sub-window is a frame that the control search does
    // not look into.
    QWidget* form = awb->widget();
    // The target's controls are found by name, so these names must match those declared on that
    // screen. The three parts go in the order in which splitAirWaybill returns them.
    controls::setText(controls::findControl(form, QStringLiteral("cboAirline")), parts[0]);
    controls::setText(controls::findControl(form, QStringLiteral("cboCountry")), parts[1]);
    controls::setText(controls::findControl(form, QStringLiteral("cboAirWaybill")), parts[2]);
    controls::setText(controls::findControl(form, QStringLiteral("cboClient")), cboClient_->Text());
    controls::setText(controls::findControl(form, QStringLiteral("cboConsignee")), cboDestCode_->Text());
    // Comes last because the boxes filled above supply the key for the Get.
    framework::runDrillDown(awb);
}

void frmTransportOrder::cmdHelp()
{
    Show_Online_Help(Name());
}

// Does not look at the tab: it loads the order header wherever it is called from. On the detail
// tab the release button still stays disabled, because Offer_Release checks tab_.
void frmTransportOrder::cmdGet()
{
    Load_Transport_Order(cboClient_->Text(), cboOrder_->Text());
    Offer_Release();
}

// Clears only the page shown: on the detail tab the line editor is emptied and the order header
// stays. Offer_Release follows because clearing the header can leave no order to release.
void frmTransportOrder::cmdClear()
{
    if (tab_ == kHeaderTab)
        Clear_Transport_Header();
    else if (tab_ == kDetailTab)
        Clear_Transport_Line();
    Offer_Release();
}

void frmTransportOrder::cmdSave()
{
    if (tab_ == kHeaderTab) {
        // The header is not read back afterwards, unlike a saved line.
        Save_Transport_Header();
    } else if (tab_ == kDetailTab) {
        // A refused line stays in the editor as typed; a saved one is read back and the
        // editor made ready for the next.
        if (Save_Transport_Line())
            Load_Transport_Lines();
    }
}

void registerTransportOrderScreen()
{
    // Registers a factory under the same name the constructor gives the screen. Each call of it
    // makes a new instance, and the registration must have happened before the screen is asked for
    // by name.
    forms::registerForm(QStringLiteral("frmTransportOrder"), [] { return new frmTransportOrder; });
}

} // namespace shipping
