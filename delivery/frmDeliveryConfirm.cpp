// The confirmation screen: its two modes, the order list by status, the four roads to an
// order's header, the detail pages, and the single and batch confirmations.

#include "delivery/frmDeliveryConfirm.h"

#include "delivery/CallText.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ScreenLife.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QTimer>

namespace delivery {

using namespace controls;

namespace {

// Runs the action when the combo drops down, then closes the combo's own popup, so a help window
// takes the place of the built-in list. The combo is both sender and context, so the connection
// and the queued close end with it.
void afterDropDown(ComboBox* combo, std::function<void()> action)
{
    QObject::connect(combo, &ComboBox::DropDown, combo, [combo, action = std::move(action)] {
        action();
        // The zero timer fires once control is back in the event loop, so it also closes a popup
        // that opens after the DropDown handlers have returned. A direct hidePopup here could come
        // too early.
        QTimer::singleShot(0, combo, [combo] { combo->hidePopup(); });
    });
}

// Gives an empty string when nobody is logged in, so the server calls still carry their user value
// in its place.
QString userId()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

} // namespace

// The layout must come before the events: connectEvents uses the control pointers that
// declareLayout fills in. Data and client flags wait for loadScreen, the mode for the first
// activation.
frmDeliveryConfirm::frmDeliveryConfirm() : Screen(QStringLiteral("frmDeliveryConfirm"), 12600, 7800)
{
    setCaption(QStringLiteral("Manage - Delivery Confirmation"));
    declareLayout();
    connectEvents();
}

// Save is offered only when loadScreen found the log service setting at N. tabOption_Click passes
// these letters to the tool bar at every page change, so a change of saveOn_ shows from the next
// click.
QString frmDeliveryConfirm::toolBarLetters() const
{
    return saveOn_ ? QStringLiteral("CGOS") : QStringLiteral("CGO");
}

// The text comes as it stands in the box, untrimmed; callers that test for a blank client or read
// its parameters trim it themselves.
QString frmDeliveryConfirm::client() const
{
    return cboClient->Text();
}

void frmDeliveryConfirm::declareLayout()
{
    // In this table a frame stands before the controls that name it as parent, and positions count
    // from that parent. fraDetail has the same rectangle as fraSalesOrder and starts hidden,
    // because the detail pages are laid over the header page. The three cmdDate buttons share one
    // name and are told apart by their index.
    declareControls(this, {
        {Kind::Frame, "fraClient", "", 120, 60, 12360, 600},
        {Kind::Label, "lblClient", "Client", 120, 225, 700, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 840, 180, 1800, 315, "fraClient"},
        {Kind::Label, "lblStatus2", "Order Status", 2700, 225, 1260, 255, "fraClient"},
        {Kind::ComboBox, "cboStatus", "", 4000, 180, 2000, 315, "fraClient", -1, 0, 2},
        {Kind::Label, "lblPage", "Page Option", 6240, 225, 1100, 255, "fraClient"},
        {Kind::TabStrip, "tabOption", "", 7320, 120, 5000, 420, "fraClient"},
        {Kind::Frame, "fraSalesOrder", "", 120, 720, 12360, 6960, QString(), -1, NoBorder},
        {Kind::FlexGrid, "grdOrder", "", 0, 0, 12360, 2640, "fraSalesOrder"},
        {Kind::Frame, "fraOrder", "", 0, 2700, 12360, 4200, "fraSalesOrder"},
        {Kind::Label, "lblDO", "Delivery Order #", 120, 285, 1500, 255, "fraOrder"},
        {Kind::ComboBox, "cboDO", "", 1680, 240, 2100, 315, "fraOrder"},
        {Kind::Label, "lblOrder", "Sales Order #", 120, 615, 1500, 255, "fraOrder"},
        {Kind::ComboBox, "cboSalesOrder", "", 1680, 570, 2100, 315, "fraOrder"},
        {Kind::Label, "lblCustomer", "Customer", 120, 945, 1500, 255, "fraOrder"},
        {Kind::ComboBox, "cboCustomer", "", 1680, 900, 2100, 315, "fraOrder"},
        {Kind::Label, "lblName", "Name", 120, 1275, 1500, 255, "fraOrder"},
        {Kind::TextBox, "txtCustomer", "", 1680, 1230, 4200, 315, "fraOrder", -1, NoTabStop | Locked},
        {Kind::Label, "lblStatus", "Status", 3960, 285, 900, 255, "fraOrder"},
        {Kind::TextBox, "txtStatus", "", 4920, 240, 1800, 315, "fraOrder", -1, NoTabStop | Locked},
        {Kind::Label, "lblCarrier", "Carrier", 3960, 615, 900, 255, "fraOrder"},
        {Kind::TextBox, "txtCarrier", "", 4920, 570, 1800, 315, "fraOrder", -1, NoTabStop | Locked},
        {Kind::Label, "lblShipper", "Shipper", 120, 1605, 1500, 255, "fraOrder"},
        {Kind::ComboBox, "cboShipper", "", 1680, 1560, 1500, 315, "fraOrder", -1, 0, 2},
        {Kind::TextBox, "txtShipperName", "", 3240, 1560, 2640, 315, "fraOrder", -1, NoTabStop | Locked},
        {Kind::Label, "lblBilling", "Billing Party", 120, 1935, 1500, 255, "fraOrder"},
        {Kind::ComboBox, "cboBillingParty", "", 1680, 1890, 1500, 315, "fraOrder", -1, 0, 2},
        {Kind::TextBox, "txtBillingName", "", 3240, 1890, 2640, 315, "fraOrder", -1, NoTabStop | Locked},
        {Kind::Label, "lblPickup", "Pickup Point", 120, 2265, 1500, 255, "fraOrder"},
        {Kind::ComboBox, "cboPickup", "", 1680, 2220, 1500, 315, "fraOrder", -1, 0, 2},
        {Kind::TextBox, "txtPickupName", "", 3240, 2220, 2640, 315, "fraOrder", -1, NoTabStop | Locked},
        {Kind::Label, "lblRemarks", "Remarks", 120, 2595, 1500, 255, "fraOrder"},
        {Kind::TextBox, "txtRemark", "", 1680, 2550, 4200, 900, "fraOrder", -1, NoTabStop | Locked | MultiLine},
        {Kind::Label, "lblDespatchDate", "Despatch Date", 6960, 285, 1700, 255, "fraOrder"},
        {Kind::TextBox, "txtDespatchDate", "", 8700, 240, 1500, 315, "fraOrder", -1, NoTabStop | Locked},
        {Kind::CommandButton, "cmdDate", "...", 10230, 240, 330, 315, "fraOrder", 1},
        {Kind::Label, "lblDeliveryDate", "Delivery Date", 6960, 615, 1700, 255, "fraOrder"},
        {Kind::TextBox, "txtDeliveryDate", "", 8700, 570, 1500, 315, "fraOrder", -1, NoTabStop | Locked},
        {Kind::Label, "lblDeliveredDate", "Delivered Date", 6960, 945, 1700, 255, "fraOrder"},
        {Kind::TextBox, "txtDeliveredDate", "", 8700, 900, 1500, 315, "fraOrder", -1, Locked},
        {Kind::CommandButton, "cmdDate", "...", 10230, 900, 330, 315, "fraOrder", 0},
        {Kind::Label, "lblDeliveredTime", "Delivered Time", 6960, 1275, 1700, 255, "fraOrder"},
        {Kind::ComboBox, "cboDeliveredTime", "", 8700, 1230, 1500, 315, "fraOrder", -1, 0, 2},
        {Kind::Label, "lblInvoice", "Invoice #", 6960, 1605, 1700, 255, "fraOrder"},
        {Kind::TextBox, "txtInvoice", "", 8700, 1560, 1860, 315, "fraOrder"},
        {Kind::Label, "lblInvoiceDate", "Invoice Date", 6960, 1935, 1700, 255, "fraOrder"},
        {Kind::TextBox, "txtInvoiceDate", "", 8700, 1890, 1500, 315, "fraOrder", -1, Locked},
        {Kind::CommandButton, "cmdDate", "...", 10230, 1890, 330, 315, "fraOrder", 2},
        {Kind::Label, "lblAck", "Acknowledged by", 6960, 2265, 1700, 255, "fraOrder"},
        {Kind::TextBox, "txtRecipient", "", 8700, 2220, 1860, 315, "fraOrder"},
        {Kind::TextBox, "txtRecipientID", "", 10620, 2220, 1560, 315, "fraOrder"},
        {Kind::Label, "lblPalletQty", "Pallet Quantity", 6960, 2595, 1700, 255, "fraOrder"},
        {Kind::TextBox, "txtPalletQty", "", 8700, 2550, 1500, 315, "fraOrder"},
        {Kind::Label, "lblPalletType", "Pallet Type", 6960, 2925, 1700, 255, "fraOrder"},
        {Kind::ComboBox, "cboPalletType", "", 8700, 2880, 1500, 315, "fraOrder"},
        {Kind::CheckBox, "chkServiceNonBillable", "Service NonBillable", 6960, 3300, 2400, 315, "fraOrder"},
        {Kind::CommandButton, "cmdVAService", "VA Services", 1680, 3600, 1400, 420, "fraOrder"},
        {Kind::CommandButton, "cmdDebitNote", "Job Billing", 3180, 3600, 1400, 420, "fraOrder"},
        {Kind::CommandButton, "cmdFileAttachment", "eFiles", 4680, 3600, 1200, 420, "fraOrder"},
        {Kind::Frame, "fraDetail", "Sales Order Details", 120, 720, 12360, 6960, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdSales", "", 120, 300, 12120, 6540, "fraDetail"},
    });
    // Controls are found by the names given in the table above, so renaming one there means
    // renaming it here too. The pointers are used without a null test from here on.
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboStatus = ctl<ComboBox>(this, QStringLiteral("cboStatus"));
    tabOption = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    fraSalesOrder = ctl<Frame>(this, QStringLiteral("fraSalesOrder"));
    fraOrder = ctl<Frame>(this, QStringLiteral("fraOrder"));
    fraDetail = ctl<Frame>(this, QStringLiteral("fraDetail"));
    grdOrder = ctl<FlexGrid>(this, QStringLiteral("grdOrder"));
    grdSales = ctl<FlexGrid>(this, QStringLiteral("grdSales"));
    cboDO = ctl<ComboBox>(this, QStringLiteral("cboDO"));
    cboSalesOrder = ctl<ComboBox>(this, QStringLiteral("cboSalesOrder"));
    lblOrder = ctl<Label>(this, QStringLiteral("lblOrder"));
    lblDespatchDate = ctl<Label>(this, QStringLiteral("lblDespatchDate"));
    lblDeliveryDate = ctl<Label>(this, QStringLiteral("lblDeliveryDate"));
    cboCustomer = ctl<ComboBox>(this, QStringLiteral("cboCustomer"));
    txtCustomer = ctl<TextBox>(this, QStringLiteral("txtCustomer"));
    txtStatus = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    txtCarrier = ctl<TextBox>(this, QStringLiteral("txtCarrier"));
    cboShipper = ctl<ComboBox>(this, QStringLiteral("cboShipper"));
    cboBillingParty = ctl<ComboBox>(this, QStringLiteral("cboBillingParty"));
    cboPickup = ctl<ComboBox>(this, QStringLiteral("cboPickup"));
    txtShipperName = ctl<TextBox>(this, QStringLiteral("txtShipperName"));
    txtBillingName = ctl<TextBox>(this, QStringLiteral("txtBillingName"));
    txtPickupName = ctl<TextBox>(this, QStringLiteral("txtPickupName"));
    txtDespatchDate = ctl<TextBox>(this, QStringLiteral("txtDespatchDate"));
    txtDeliveryDate = ctl<TextBox>(this, QStringLiteral("txtDeliveryDate"));
    txtDeliveredDate = ctl<TextBox>(this, QStringLiteral("txtDeliveredDate"));
    cboDeliveredTime = ctl<ComboBox>(this, QStringLiteral("cboDeliveredTime"));
    txtInvoice = ctl<TextBox>(this, QStringLiteral("txtInvoice"));
    txtInvoiceDate = ctl<TextBox>(this, QStringLiteral("txtInvoiceDate"));
    txtRecipient = ctl<TextBox>(this, QStringLiteral("txtRecipient"));
    txtRecipientID = ctl<TextBox>(this, QStringLiteral("txtRecipientID"));
    txtRemark = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    chkServiceNonBillable = ctl<CheckBox>(this, QStringLiteral("chkServiceNonBillable"));
    txtPalletQty = ctl<TextBox>(this, QStringLiteral("txtPalletQty"));
    cboPalletType = ctl<ComboBox>(this, QStringLiteral("cboPalletType"));
    cmdVAService = ctl<CommandButton>(this, QStringLiteral("cmdVAService"));
    cmdDebitNote = ctl<CommandButton>(this, QStringLiteral("cmdDebitNote"));

    cboClient->setToolTipText(QStringLiteral("Client Code"));
    cboStatus->setToolTipText(QStringLiteral("Please specify required order status"));
    txtDeliveredDate->setToolTipText(QStringLiteral("Click DropDown button to select"));
    txtInvoiceDate->setToolTipText(QStringLiteral("Click DropDown button to select"));
    txtRecipient->setToolTipText(QStringLiteral("Recipient Name"));
    txtRecipientID->setToolTipText(QStringLiteral("Recipient Identification"));
    txtPalletQty->setToolTipText(QStringLiteral("Number od Pallet issued"));
    cboPalletType->setToolTipText(QStringLiteral("Pallet Type issed with Delivery Order"));
    txtInvoice->setMaxLength(20);
    txtRecipient->setMaxLength(50);
    txtRecipientID->setMaxLength(20);
    txtPalletQty->setMaxLength(50);
    txtRemark->setMaxLength(255);
    // Locked fields are filled by the program: from the loaded order, from a name lookup or, for
    // the dates, by the date buttons. The user cannot type a badly formed date into them.
    for (TextBox* t : {txtStatus, txtCarrier, txtCustomer, txtShipperName, txtBillingName, txtPickupName,
                       txtDespatchDate, txtDeliveryDate, txtDeliveredDate, txtInvoiceDate, txtRemark})
        Set_Control_Locked(t, true, 0);
    Set_Control_Locked(cboCustomer, true, 0);
    // Just the header tab is common to both modes. The detail tabs depend on the mode, which is
    // not known yet, so SetupConfirmMode adds them.
    tabOption->Tabs().Add(1, QStringLiteral("HEADER"), QStringLiteral("Delivery Status"));
    // Enter in the order boxes means cmdGet. In a Qt dialog an auto-default button may answer the
    // same key, which would open a service window instead.
    for (const char* b : {"cmdVAService", "cmdDebitNote", "cmdFileAttachment"})
        ctl<CommandButton>(this, QString::fromLatin1(b))->setAutoDefault(false);
}

void frmDeliveryConfirm::connectEvents()
{
    // Connections are made once, from the constructor; calling connectEvents again would run the
    // handlers twice for one event.
    connect(tabOption, &TabStrip::Click, this, [this] { tabOption_Click(); });
    connect(grdOrder, &FlexGrid::Click, this, [this] { grdOrder_Click(); });
    // Remembers that the client text changed since the last lookup; the drop-down below uses it to
    // decide whether to keep that text.
    connect(cboClient, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    // Changes the key in place before the box takes it. Codes 97 to 255 are raised, so 97 (a)
    // becomes 65 (A) and 233 (é) becomes 201 (É), while control keys such as 13 pass through
    // untouched.
    auto upper = [](int& key) {
        if (key >= 97 && key <= 255)
            key = QChar(key).toUpper().unicode();
    };
    connect(cboClient, &ComboBox::KeyPress, this, upper);
    afterDropDown(cboClient, [this] {
        // The listed orders belong to the client being replaced, so the list is emptied down to
        // its heading rows before another client can be chosen.
        grdOrder->setRows(grdOrder->FixedRows());
        // Text typed since the last lookup is kept as the starting point of the help; a client
        // left from an earlier lookup is emptied first.
        if (!clientTyped_)
            cboClient->setText(QString());
        QString code = cboClient->Text();
        Client_Help(cboClient, code, QStringLiteral("CODE"));
        // Reset after the help, so that a Change raised by setText or by the lookup itself does
        // not count as typing at the next drop-down.
        clientTyped_ = false;
        clientLookedUp_ = true;
        readClientFlags();
    });
    connect(cboClient, &ComboBox::LostFocus, this, [this] {
        // Customers and flags are reloaded here only if the client help has been opened. The flag
        // stays set after a reload, so later focus losses reload again until the drop-down of
        // cboDO clears it.
        if (!clientLookedUp_)
            return;
        Load_Customer_Combo(cboCustomer, vb::Trim(client()));
        readClientFlags();
    });
    connect(cboCustomer, &ComboBox::Click, this,
            [this] { txtCustomer->setText(Get_Customer_Name(client(), cboCustomer->Text())); });
    afterDropDown(cboStatus, [this] {
        // The order on show belongs to the old status list, so it is cleared before another status
        // is picked and the list is read again.
        cmdClear();
        Popup_Help_Ex(QStringLiteral("PARAMETER"), cboStatus, {QStringLiteral("DELIVERY_SO_STATUS")});
        LoadOrderList();
    });
    afterDropDown(cboDO, [this] {
        Popup_Help_Ex(QStringLiteral("DELIVERY ORDER"), cboDO, {client(), cboDO->Text(), QStringLiteral("DO")});
        // A blank box after the help means there is nothing to load, and the fields on show are
        // left alone.
        if (!vb::Trim(cboDO->Text()).isEmpty())
            LoadOrderHeader(cboDO->Text());
        clientLookedUp_ = false;
    });
    afterDropDown(cboSalesOrder, [this] {
        // The box serves both modes: it asks for open transport orders in TO mode and for sales
        // orders in DO mode. The text already in the box goes along to the help.
        if (mode_ == u"TO")
            Popup_Help_Ex(QStringLiteral("TRANSPORT"), cboSalesOrder,
                          {client(), cboSalesOrder->Text(), QStringLiteral("OPEN")});
        else
            Popup_Help_Ex(QStringLiteral("DELIVERY ORDER"), cboSalesOrder,
                          {client(), cboSalesOrder->Text(), QStringLiteral("SO")});
        if (!vb::Trim(cboSalesOrder->Text()).isEmpty())
            LoadOrderHeader(cboSalesOrder->Text());
    });
    for (ComboBox* box : {cboDO, cboSalesOrder}) {
        connect(box, &ComboBox::KeyPress, this, [this, upper](int& key) {
            upper(key);
            // Enter fetches the order through cmdGet, which in DO mode takes its key from cboDO
            // even when the key was pressed in cboSalesOrder. With cboDO empty and S1 typed as
            // sales order, LoadOrderHeader sends S1 together with an empty key.
            if (key == 13)
                cmdGet();
        });
    }
    afterDropDown(cboDeliveredTime, [this] {
        Popup_Help_List(QStringLiteral("TIME_INTERVAL"), cboDeliveredTime, cboDeliveredTime->Text(),
                        QStringLiteral("%"), QString());
    });
    afterDropDown(cboPalletType, [this] { Parameter_Help(QStringLiteral("PALLET_TYPE"), cboPalletType); });
    // The order of this array follows the cmdDate indexes in the layout table: 0 delivered, 1
    // despatch, 2 invoice. Changing one without the other would put the picked date in the wrong
    // box.
    TextBox* dates[3] = {txtDeliveredDate, txtDespatchDate, txtInvoiceDate};
    for (int i = 0; i < 3; ++i) {
        TextBox* box = dates[i];
        connect(ctl<CommandButton>(this, QStringLiteral("cmdDate(%1)").arg(i)), &CommandButton::Click, this,
                [this, box] {
                    // The box's position counts from its frame, so the offsets of both enclosing
                    // frames are added. For txtDeliveredDate the declared values give 120 + 0 +
                    // 8700 = 8820 across and 720 + 2700 + 900 = 4320 down.
                    Popup_Date(box->Text(), box,
                               {fraSalesOrder->Left() + fraOrder->Left() + box->Left(),
                                fraSalesOrder->Top() + fraOrder->Top() + box->Top()});
                });
    }
    connect(cmdVAService, &CommandButton::Click, this, &frmDeliveryConfirm::cmdVAService_Click);
    connect(cmdDebitNote, &CommandButton::Click, this, &frmDeliveryConfirm::cmdDebitNote_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdFileAttachment")), &CommandButton::Click, this,
            &frmDeliveryConfirm::cmdFileAttachment_Click);
}

// ---- life ---------------------------------------------------------------------------------------

void frmDeliveryConfirm::loadScreen()
{
    LoadPageLayout(QStringLiteral("HEADER"));
    firstActivation_ = true;
    // The status list starts with one chosen entry, because LoadOrderList reads nothing while the
    // status is blank. Other statuses come through the drop-down help.
    cboStatus->Clear();
    cboStatus->AddItem(QStringLiteral("DO PRINT"));
    cboStatus->setListIndex(0);
    txtDeliveredDate->setText(QString());
    txtInvoiceDate->setText(QString());
    cboDeliveredTime->Clear();
    // A client already in the box is kept; the current client is a default for an empty box.
    if (cboClient->Text().isEmpty())
        Show_Current_Client(cboClient);
    // A missing setting reads as an empty string, which is not N, so Save is then left off the
    // tool bar.
    saveOn_ = Get_System_Config_Value(QStringLiteral("DELIVERY LOGSERVICE"), QString()).toString() == u"N";
    readClientFlags();
    // Both services need an order and stay off until LoadOrderHeader has found one.
    cmdVAService->setEnabled(false);
    cmdDebitNote->setEnabled(false);
    // Comes last, so that a Change raised while the default client was being set is not taken for
    // typing.
    clientTyped_ = false;
}

// Refreshes what depends on the client: whether orders are confirmed in batches and whether
// value-added services apply. It must run after a client change, since grdOrder_Click,
// ConfirmDelivery and LoadOrderHeader rely on the stored flags.
void frmDeliveryConfirm::readClientFlags()
{
    const QString code = vb::Trim(client());
    // Anything but Y, a missing parameter included, means orders are confirmed one at a time.
    batch_ = Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("DO_BATCH_CONFIRM"))
             == u"Y";
    valueAdded_ = Check_Value_Add_Activity(code);
}

void frmDeliveryConfirm::Form_Activate()
{
    Screen::Form_Activate();
    // The mode is settled once, at the first activation, so the Tag must be set before the screen
    // is first shown. Later activations skip the setup, which would otherwise add the detail tabs
    // again and clear an order being worked on.
    if (firstActivation_) {
        // Every tag other than the transport one, an empty one included, gives delivery order
        // mode.
        mode_ = Tag() == u"g_fTOConfirm" ? QStringLiteral("TO") : QStringLiteral("DO");
        SetupConfirmMode();
        tabOption_Click();
    }
    firstActivation_ = false;
}

void frmDeliveryConfirm::SetupConfirmMode()
{
    // Fits one screen to its mode: captions, enabled boxes, detail tabs and the first list. The
    // tabs are added without removing earlier ones, so it may run once per screen.
    cmdClear();
    for (ComboBox* c : {cboShipper, cboBillingParty, cboPickup})
        Set_Control_Enabled(c, false, 0);
    const bool to = mode_ == u"TO";
    tabOption->Tabs().Item(1)->setCaption(to ? QStringLiteral("Order Status") : QStringLiteral("Delivery Status"));
    // The two date boxes change meaning with the mode. For a transport order txtDeliveryDate holds
    // the pick-up date and txtDespatchDate the delivery date, which is why LoadOrderHeader puts
    // etd_date in the first and eta_date in the second.
    lblDeliveryDate->setCaption(to ? QStringLiteral("Pick Up Date") : QStringLiteral("Delivery Date"));
    lblDespatchDate->setCaption(to ? QStringLiteral("Delivery Date") : QStringLiteral("Despatch Date"));
    lblOrder->setCaption(to ? QStringLiteral("Transport Order") : QStringLiteral("Sales Order"));
    Set_Control_Enabled(cboDO, !to, 0);
    if (to) {
        // The party boxes stay disabled but get the clients of the user's group as entries, from
        // which LoadOrderHeader selects by code.
        for (ComboBox* c : {cboShipper, cboBillingParty, cboPickup}) {
            Set_Control_Enabled(c, false, 1);
            Load_Client_Combo(c, g_oLogin ? g_oLogin->User_Group() : QString());
        }
        tabOption->Tabs().Add(2, QStringLiteral("TODETAIL"), QStringLiteral("Transport Details"))
            ->setToolTipText(Translate(QStringLiteral("Transport Order Details")));
    } else {
        for (ComboBox* c : {cboShipper, cboBillingParty, cboPickup})
            c->Clear();
        tabOption->Tabs().Add(2, QStringLiteral("SODETAIL"), QStringLiteral("SO Details"))
            ->setToolTipText(Translate(QStringLiteral("Sales Order Details")));
        tabOption->Tabs().Add(3, QStringLiteral("DODETAIL"), QStringLiteral("DO Details"))
            ->setToolTipText(Translate(QStringLiteral("Delivery Order Details")));
    }
    // Page 1 is the header in both modes. Form_Activate calls tabOption_Click after this setup, so
    // the tool bar and the frames match the selected page.
    tabOption->setSelectedItem(tabOption->Tabs().Item(1));
    LoadOrderList();
}

// ---- tool bar -----------------------------------------------------------------------------------

void frmDeliveryConfirm::cmdGet()
{
    // The order's number sits in cboSalesOrder for transport and in cboDO for deliveries. It is
    // read before LoadOrderHeader empties cboDO.
    LoadOrderHeader(mode_ == u"TO" ? cboSalesOrder->Text() : cboDO->Text());
}

void frmDeliveryConfirm::cmdSave()
{
    if (mode_ == u"TO")
        ConfirmTransportOrder();
    else
        ConfirmDelivery();
}

void frmDeliveryConfirm::cmdClear()
{
    // The sales order box is emptied here and not in ClearOrderFields, because LoadOrderHeader
    // also calls that one and the number in this box has to outlive a lookup that finds nothing.
    cboSalesOrder->Clear();
    cboSalesOrder->setText(QString());
    ClearOrderFields();
}

void frmDeliveryConfirm::cmdHelp()
{
    Show_Online_Help(QStringLiteral("DESPATCH MODULE"));
}

// ---- the order's services ------------------------------------------------------------------------
// Each takes the order from cboSalesOrder: the transport instance files services, notes and
// files under the transport order's number, as the records kept so far are.

void frmDeliveryConfirm::cmdPostIt()
{
    Show_PostIt(client(), QStringLiteral("SALESORDER"), cboSalesOrder->Text(), false);
}

void frmDeliveryConfirm::cmdVAService_Click()
{
    const bool to = mode_ == u"TO";
    // A transport order has no delivery order number, so that place goes out empty, and the type
    // is M instead of P.
    Show_VA_Service({client(), to ? QString() : cboDO->Text(), cboSalesOrder->Text(),
                     to ? QStringLiteral("M") : QStringLiteral("P"), cboCustomer->Text()});
    // The Save button belongs to the main window and may not be there, hence the test.
    if (QWidget* save = mainWindowChild(QStringLiteral("cmdSave")))
        Set_Tool_Button(save, true);
}

// The server's answer is shown as it comes; a refusal with the error icon, so it is not
// taken for a bill.
void frmDeliveryConfirm::cmdDebitNote_Click()
{
    if (cboSalesOrder->Text().isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call(
        QStringLiteral("billable_activity_sales_order_compute"), {C(userId()), C(client()), C(cboSalesOrder->Text())}));
    // Without a reply row there is no answer to show, so the method ends silently.
    if (!rs || rs->Eof())
        return;
    // The row is copied into reply before the recordset is closed; the message below works from
    // the copy.
    const StatusRow reply = StatusRow::read(*rs);
    rs->Close();
    Show_Message(reply.sqlmsg, reply.sqlmsg2, reply.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

void frmDeliveryConfirm::cmdFileAttachment_Click()
{
    Show_File_Attachment(QStringLiteral("SALESORDER-POD"), client(), cboSalesOrder->Text());
}

// Empties the order's fields but leaves the number in cboSalesOrder and the text of txtStatus; a
// confirmation empties the latter through ClearConfirmedStatus.
void frmDeliveryConfirm::ClearOrderFields()
{
    cboCustomer->Clear();
    cboCustomer->setText(QString());
    for (TextBox* t : {txtCustomer, txtInvoice, txtDeliveryDate, txtDespatchDate, txtDeliveredDate, txtInvoiceDate,
                       txtRecipient, txtRecipientID, txtRemark, txtShipperName, txtBillingName, txtPickupName,
                       txtPalletQty})
        t->setText(QString());
    for (ComboBox* c : {cboDeliveredTime, cboDO, cboPalletType}) {
        c->Clear();
        c->setText(QString());
    }
    // Only the selection is dropped. In transport mode the entries were loaded once by
    // SetupConfirmMode, and clearing them here would leave the boxes without their clients.
    for (ComboBox* c : {cboShipper, cboBillingParty, cboPickup})
        c->setListIndex(-1);
    chkServiceNonBillable->setValue(0);
    // With the fields empty there is no order to serve; LoadOrderHeader turns the buttons on again
    // when it finds one.
    cmdVAService->setEnabled(false);
    cmdDebitNote->setEnabled(false);
}

// ---- pages --------------------------------------------------------------------------------------

void frmDeliveryConfirm::LoadPageLayout(const QString& page)
{
    // Picks the column layout by tab key. The two sales and delivery pages build the layout's name
    // from the key, so SODETAIL gives DELIVERYCFMSODETAIL, the same name LoadSalesOrderDetail
    // sends with its query. An unknown key changes nothing.
    if (page == u"HEADER")
        Load_Grid_Title(QStringLiteral("DELIVERYCFMHEADER"), 0, *grdOrder, nullptr, QString());
    else if (page == u"SODETAIL" || page == u"DODETAIL")
        Load_Grid_Title(QStringLiteral("DELIVERYCFM") + page, 3, *grdSales, nullptr, QString());
    else if (page == u"TODETAIL")
        Load_Grid_Title(QStringLiteral("DELIVERYCFMTODETAIL"), 2, *grdSales, nullptr, QString());
}

void frmDeliveryConfirm::LoadSalesOrderDetail()
{
    // The values go by position, so the empty strings must stay: they keep the order number and
    // the layout name in their places.
    Load_Grid(*grdSales, call(QStringLiteral("exec get_sales_details"),
                              {C(client()), C(QString()), C(cboSalesOrder->Text()), C(QString()),
                               C(QStringLiteral("DELIVERYCFMSODETAIL"))}));
}

void frmDeliveryConfirm::LoadDeliveryDetail()
{
    // The delivery order number alone selects the lines here; the sales order place is sent empty
    // with the other unused one.
    Load_Grid(*grdSales, call(QStringLiteral("delivery_detail_get"),
                              {C(client()), C(QString()), C(QString()), C(cboDO->Text())}));
}

void frmDeliveryConfirm::LoadTransportDetail()
{
    Load_Grid(*grdSales, call(QStringLiteral("tms_transport_detail_get"),
                              {C(client()), C(cboSalesOrder->Text()), C(QString()),
                               C(QStringLiteral("DELIVERYCFMTODETAIL"))}));
}

// Starts from the header page, then lays the detail frame over it if the chosen page has an order
// to show. Layout comes before data, because the three detail pages share grdSales with different
// columns.
void frmDeliveryConfirm::tabOption_Click()
{
    Set_Tool_Bar(Name(), Caption(), toolBarLetters());
    fraSalesOrder->setVisible(true);
    fraDetail->setVisible(false);
    // Rows of the page shown before must not stay in the shared grid while another page is
    // prepared or refused.
    grdSales->setRows(grdSales->FixedRows());
    // With no tab selected the key is empty, which ends in the last branch just as the header page
    // does.
    const QString page = tabOption->SelectedItem() ? tabOption->SelectedItem()->Key() : QString();
    QString refusal;
    if (page == u"SODETAIL" || page == u"TODETAIL") {
        if (vb::Trim(cboSalesOrder->Text()).isEmpty()) {
            refusal = QStringLiteral("Please specify order number ");
        } else if (page == u"SODETAIL") {
            fraDetail->setCaption(Translate(QStringLiteral("Sales Order Details")));
            LoadPageLayout(page);
            LoadSalesOrderDetail();
        } else {
            fraDetail->setCaption(Translate(QStringLiteral("Transport Order Details")));
            LoadPageLayout(page);
            LoadTransportDetail();
        }
    } else if (page == u"DODETAIL") {
        if (vb::Trim(cboDO->Text()).isEmpty()) {
            refusal = QStringLiteral("Please select order ");
        } else {
            fraDetail->setCaption(Translate(QStringLiteral("Delivery Order Details")));
            LoadPageLayout(page);
            LoadDeliveryDetail();
        }
    } else {
        // For the header page the frames are already right, so nothing more is loaded.
        return;
    }
    if (!refusal.isEmpty()) {
        platform::ui().msgBox(refusal, platform::vbCritical, g_sAppTitle);
        // A refused page goes back to the header tab. The method then calls itself once to bring
        // the tool bar and frames in line; that call ends in the header branch and cannot refuse
        // again.
        tabOption->setSelectedItem(tabOption->Tabs().Item(1));
        tabOption_Click();
        return;
    }
    fraDetail->setVisible(true);
    // fraSalesOrder stays visible beneath and fills the same rectangle, so the detail frame has to
    // be brought to the front.
    fraDetail->raise();
}

// ---- the list and the header ------------------------------------------------------------------------

void frmDeliveryConfirm::LoadOrderList()
{
    const QString status = cboStatus->Text();
    // The list is emptied before the test, so a blank client or status leaves an empty list rather
    // than the previous one. Batch marks are kept in the grid's rows and go with them.
    grdOrder->setRows(grdOrder->FixedRows());
    if (vb::Trim(client()).isEmpty() || vb::Trim(status).isEmpty())
        return;
    framework::WaitCursor hourglass;
    // Lets waiting events, such as repainting the emptied grid, run before the server call holds
    // up the screen.
    vb::DoEvents();
    Load_Grid(*grdOrder, call(QStringLiteral("orderlist_get"), {C(client()), C(mode_), C(status)}));
}

// Transport orders are confirmed one at a time, so their list marks no batch.
void frmDeliveryConfirm::grdOrder_Click()
{
    // Fewer than two rows means there is no order below the heading.
    if (grdOrder->Rows() < 2)
        return;
    // A click on the heading counts as one on the first order: with one fixed row, row 0 becomes
    // row 1.
    const int row = std::max(grdOrder->Row(), grdOrder->FixedRows());
    if (batch_ && mode_ == u"DO") {
        grdOrder->setRow(row);
        // The bold font of column 0 is the batch mark itself; no separate list is kept.
        // ConfirmDelivery reads the same cell, so changing the look of a marked row here means
        // changing the test there.
        grdOrder->setCol(0);
        const bool bold = !grdOrder->CellFontBold();
        Set_Grid_Row_Bold(*grdOrder, row, bold);
        if (!bold)
            cmdClear();
    } else {
        grdOrder->setRow(row);
        // The earlier selected row is handed in and the new one kept, so that the next click can
        // undo the highlight of this one.
        selectedRow_ = Grid_Select_Row(selectedRow_, *grdOrder);
    }
    // Column 0 holds the order's number, a delivery order or a transport order by mode. The header
    // is loaded after unmarking too, so the clicked order is the one on show.
    LoadOrderHeader(grdOrder->TextMatrix(row, 0));
}

void frmDeliveryConfirm::LoadOrderHeader(const QString& key)
{
    if (QWidget* save = mainWindowChild(QStringLiteral("cmdSave")))
        Set_Tool_Button(save, true);
    const QString typedOrder = cboSalesOrder->Text();
    // Empties cboDO among others, so from here on key, and not the box, names the order.
    ClearOrderFields();
    const bool to = mode_ == u"TO";
    // A transport order is looked up by its number among the open ones. A delivery is looked up by
    // the sales order in the box together with the key.
    std::unique_ptr<platform::Recordset> rs =
        to ? ExecuteSQL(call(QStringLiteral("tms_transport_order_get"), {C(client()), C(QStringLiteral("OPEN")), C(key)}))
           : ExecuteSQL(call(QStringLiteral("get_do2"), {C(client()), C(typedOrder), C(key)}));
    // Nothing found: the fields stay empty and both service buttons stay off.
    if (!rs || rs->Eof())
        return;
    // Several rows: the last one fills the fields.
    rs->MoveLast();
    // The procedures do not have to return the same columns. Each field is filled only when its
    // column is there, and otherwise keeps the state ClearOrderFields left.
    auto has = [&rs](const char* column) { return rs->HasField(QString::fromLatin1(column)); };
    auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
    auto date = [&rs](const char* column) {
        const QVariant v = rs->Fields(QString::fromLatin1(column));
        // A null date becomes an empty text instead of being passed to the formatter.
        return v.isNull() ? QString() : vb::Format(v, g_sDateFormat);
    };
    // Selects the code in the box's list, the last match if it occurs twice. A code not listed is
    // put at the top: with A and B listed, C gives C, A, B and index 0. The added entry stays in
    // the party boxes, so the next order with that code finds it.
    auto choose = [](ComboBox* box, const QString& code) {
        int at = -1;
        for (int i = 0; i < box->ListCount(); ++i)
            if (box->List(i) == code)
                at = i;
        if (at < 0) {
            box->AddItem(code, 0);
            at = 0;
        }
        box->setListIndex(at);
    };
    if (!to) {
        if (has("delivery")) Combo_Show_Value(cboDO, text("delivery"));
        if (has("Status")) txtStatus->setText(text("Status"));
        if (has("sales_order")) Combo_Show_Value(cboSalesOrder, text("sales_order"));
        if (has("Customer")) cboCustomer->setText(text("Customer"));
        // Written after the customer code, so the name that came with the order stands over one
        // looked up by a Click on cboCustomer.
        if (has("customer_name")) txtCustomer->setText(text("customer_name"));
        if (has("despatch_date")) txtDespatchDate->setText(date("despatch_date"));
        if (has("delivery_date")) txtDeliveryDate->setText(date("delivery_date"));
        if (has("Remark")) txtRemark->setText(text("Remark"));
        if (has("service_nonbillable")) chkServiceNonBillable->setValue(text("service_nonbillable") == u"Y" ? 1 : 0);
    } else {
        // The number comes from the key and not from the row, so cboSalesOrder shows the order
        // asked for, whichever road led here.
        Combo_Show_Value(cboSalesOrder, key);
        if (has("shipper_code")) choose(cboShipper, text("shipper_code"));
        if (has("bill_code")) choose(cboBillingParty, text("bill_code"));
        if (has("src_code")) choose(cboPickup, text("src_code"));
        if (has("dest_code")) choose(cboCustomer, text("dest_code"));
        if (has("Order_Status")) txtStatus->setText(text("Order_Status"));
        if (has("shipper_name")) txtShipperName->setText(text("shipper_name"));
        if (has("bill_name")) txtBillingName->setText(text("bill_name"));
        if (has("src_name")) txtPickupName->setText(text("src_name"));
        if (has("dest_name")) txtCustomer->setText(text("dest_name"));
        if (has("ship_instruction")) txtRemark->setText(text("ship_instruction"));
        if (has("Carrier")) txtCarrier->setText(text("Carrier"));
    }
    // One column feeds two boxes: a value at 14:30 puts its day in the date box and 14:30 in the
    // time box. When it is null both stay empty, which marks an order not yet delivered.
    if (has("delivered_date") && !rs->Fields(QStringLiteral("delivered_date")).isNull()) {
        txtDeliveredDate->setText(date("delivered_date"));
        Combo_Show_Value(cboDeliveredTime, rs->Fields(QStringLiteral("delivered_date")).toDateTime().toString(
                                               QStringLiteral("HH:mm")));
    }
    // These two columns come after the mode's own, so where a row has them they replace the
    // delivery and despatch dates set above.
    if (has("etd_date")) txtDeliveryDate->setText(date("etd_date"));
    if (has("eta_date")) txtDespatchDate->setText(date("eta_date"));
    if (has("invoice_no")) txtInvoice->setText(text("invoice_no"));
    if (has("invoice_date")) txtInvoiceDate->setText(text("invoice_date"));
    if (has("Recipient")) txtRecipient->setText(text("Recipient"));
    if (has("recipientid")) txtRecipientID->setText(text("recipientid"));
    rs->Close();
    // The services are filed under the number in cboSalesOrder, so that box decides, not cboDO.
    // Value-added services also need the client's flag.
    const bool haveOrder = !vb::Trim(cboSalesOrder->Text()).isEmpty();
    cmdVAService->setEnabled(valueAdded_ && haveOrder);
    cmdDebitNote->setEnabled(haveOrder);
}

// ---- confirmation -------------------------------------------------------------------------------

QString frmDeliveryConfirm::timeText() const
{
    // Brings the time to two-digit hours: 9:05 becomes 09:05. Text that is no valid time, such as
    // 25:00, goes to the server as typed, and an empty box gives an empty string.
    const QString text = vb::Trim(cboDeliveredTime->Text());
    if (text.isEmpty())
        return QString();
    const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : text;
}

// A refused confirmation keeps what was entered for the user to mend; only a confirmed
// order clears the fields and leaves the list.
void frmDeliveryConfirm::ConfirmDelivery()
{
    // Without batch confirmation the order in the boxes is confirmed. With it the marked rows of
    // the list count, and the order in the boxes is not sent unless its row is marked.
    if (!batch_) {
        if (ConfirmDeliveryOrder(cboDO->Text(), cboSalesOrder->Text())) {
            LoadOrderList();
            cmdClear();
            ClearConfirmedStatus();
        }
        return;
    }
    // Forgets the order that carried the pallets in the previous run; otherwise the new batch
    // would send none.
    batchPalletOrder_.clear();
    int confirmed = 0;
    for (int r = 0; r < grdOrder->Rows(); ++r) {
        // CellFontBold speaks of the current cell, so row and column must be set before it is
        // read.
        grdOrder->setRow(r);
        grdOrder->setCol(0);
        if (!grdOrder->CellFontBold())
            continue;
        // The list gives just the delivery order, so the sales order goes out empty. Each order
        // has its own server call: a refusal ends the run, but nothing here takes back the orders
        // sent before it.
        if (!ConfirmDeliveryOrder(grdOrder->TextMatrix(r, 0), QString())) {
            Show_Message(QStringLiteral("Error confirming Selected Delivery Order"), QString(), platform::vbInformation);
            return;
        }
        ++confirmed;
    }
    // No row was marked, so nothing was sent; the user gets the same message as for a failure and
    // the fields are kept.
    if (confirmed == 0) {
        Show_Message(QStringLiteral("Error confirming Selected Delivery Order"), QString(), platform::vbInformation);
        return;
    }
    // One message covers the whole batch, because ConfirmDeliveryOrder reports success only
    // outside batch mode.
    Show_Message(QStringLiteral("Selected Delivery Order Confirmed"), QString(), platform::vbInformation);
    // The list is read again so that it shows the orders as the server now has them, and the marks
    // disappear with the old rows.
    LoadOrderList();
    cmdClear();
    ClearConfirmedStatus();
}

// The confirmation changed the status the box showed, and no order is shown any more: the
// box must not go on saying what the order was before.
void frmDeliveryConfirm::ClearConfirmedStatus()
{
    txtStatus->setText(QString());
}

// Sends one confirmation and tells whether the server accepted it. The values come from the boxes,
// so the orders of a batch share the same dates, invoice, recipient and remarks.
bool frmDeliveryConfirm::ConfirmDeliveryOrder(const QString& deliveryOrder, const QString& salesOrder)
{
    // An empty time is set to 00:01 in the box itself, so the user sees what was sent and the
    // later orders of a batch get the same time.
    if (vb::Trim(cboDeliveredTime->Text()).isEmpty())
        Combo_Show_Value(cboDeliveredTime, QStringLiteral("00:01"));
    framework::WaitCursor hourglass;
    const QString D = QStringLiteral("DATE");
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call(
        QStringLiteral("update_delivery_confirmation"),
        {C(userId()), C(QStringLiteral("Y")), C(client()), C(salesOrder), C(deliveryOrder),
         Sql_Value(txtDespatchDate->Text(), D), Sql_Value(txtDeliveredDate->Text(), D), C(timeText()),
         C(txtInvoice->Text()), Sql_Value(txtInvoiceDate->Text(), D), C(txtRecipient->Text()),
         C(txtRecipientID->Text()), C(txtRemark->Text()),
         C(chkServiceNonBillable->Value() == 1 ? QStringLiteral("Y") : QStringLiteral("N"))}));
    // No reply counts as not confirmed, and no message is shown for it here.
    if (!rs || rs->Eof())
        return false;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // A negative status is a refusal; zero and above are taken as confirmed.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return false;
    }
    // The pallets handed over go out once: with the order confirmed alone, or with the
    // first order of a batch.
    if (!batch_) {
        UpdatePalletExchange(deliveryOrder);
    } else if (batchPalletOrder_.isEmpty()) {
        // The number is kept after the server accepted the order, so a filled batchPalletOrder_
        // tells the following orders that the pallets have gone out.
        batchPalletOrder_ = deliveryOrder;
        UpdatePalletExchange(deliveryOrder);
    }
    if (!batch_)
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
    return true;
}

// Sent only when there is a pallet issue to record.
void frmDeliveryConfirm::UpdatePalletExchange(const QString& deliveryOrder)
{
    // Either value alone is enough to send the movement; it is skipped only when both type and
    // quantity are blank.
    if (vb::Trim(cboPalletType->Text()).isEmpty() && vb::Trim(txtPalletQty->Text()).isEmpty())
        return;
    Execute_Command(call(QStringLiteral("pallet_stock_movements_update"),
                         {C(userId()), C(client()), C(deliveryOrder), C(cboPalletType->Text()), C(QStringLiteral("OUT")),
                          Sql_Value(txtPalletQty->Text(), QStringLiteral("N"))}));
}

void frmDeliveryConfirm::ConfirmTransportOrder()
{
    {
        // The inner braces end the hourglass before the order is fetched again below.
        framework::WaitCursor hourglass;
        const QString D = QStringLiteral("DATE");
        Execute_Update(call(QStringLiteral("tms_transport_delivery_confirm"),
                            {C(client()), C(cboSalesOrder->Text()), Sql_Value(txtDeliveredDate->Text(), D),
                             C(timeText()), C(txtInvoice->Text()), Sql_Value(txtInvoiceDate->Text(), D),
                             C(txtRecipient->Text()), C(txtRecipientID->Text()), C(txtRemark->Text()), C(userId())}));
    }
    // The order is read again by the number still in cboSalesOrder, so the screen shows what the
    // server holds. If it is no longer returned as open, the fields stay empty.
    cmdGet();
}

void registerDeliveryConfirmScreen()
{
    // The factory makes a new screen at each call and hands the pointer to its caller. The name is
    // the same one the constructor gives to Screen.
    forms::registerForm(QStringLiteral("frmDeliveryConfirm"), [] { return new frmDeliveryConfirm; });
}

} // namespace delivery
