// The despatch screen's frame: the layout, the three pages and what the tool bar does on
// each, the warehouse and client boxes with the client's options, the order filter, the
// lists behind the page grids, clearing for the next despatch, and closing.

#include "delivery/frmDeliveryOrder.h"

#include "delivery/CallText.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "controls/UpDown.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QTimer>

namespace delivery {

using namespace controls;

namespace {

// The look-up combos have no list of their own: their drop-down runs the look-up and the
// list closes again, holding the chosen code alone.
void onDropDown(ComboBox* combo, std::function<void()> action)
{
    // The connection has the combo as its context object, so it ends with the combo. The action is
    // moved into the handler, which keeps it for later drop-downs.
    QObject::connect(combo, &ComboBox::DropDown, combo, [combo, action = std::move(action)] {
        action();
        // Queued rather than called at once: the hide runs when control is back in the event loop,
        // after the look-up has returned and after whatever the combo still does for this
        // drop-down. A direct call here could come before the list is open.
        QTimer::singleShot(0, combo, [combo] { combo->hidePopup(); });
    });
}

} // namespace

// The order of the calls matters. declareLayout creates fraSOlist and fraReports, in which
// declareTripData and declareCopies then place their controls, and connectEvents uses the pointers
// which those three methods fill. A connection made earlier would work on a pointer not yet set.
frmDeliveryOrder::frmDeliveryOrder() : Screen(QStringLiteral("frmDeliveryOrder"), 15420, 8640)
{
    setCaption(QStringLiteral("Delivery Orders"));
    declareLayout();
    declareTripData();
    declareCopies();
    declareRepack();
    connectEvents();
    connectLookups();
    connectRepack();
}

// Follows the current page: on REPACK the letters P and V are left out, as cmdPrint and cmdPreview
// have no branch for that page. tabPage_Click passes the same two strings to Set_Tool_Bar itself,
// so a change to either set has to be made in both places.
QString frmDeliveryOrder::toolBarLetters() const
{
    return m_sCurrentPage == u"REPACK" ? QStringLiteral("CGSO") : QStringLiteral("CGPVSO");
}

QString frmDeliveryOrder::loadRef() const
{
    return txtLoadRef->Text();
}

// Gives the text as it stands in the box, spaces included. cboClient_LostFocus trims it before
// using it as a key, while the list queries pass it on untrimmed.
QString frmDeliveryOrder::client() const
{
    return cboClient->Text();
}

// ---- layout -------------------------------------------------------------------------------

void frmDeliveryOrder::declareLayout()
{
    // Positions inside a frame count from that frame. fraSOlist and fraRepack share one rectangle,
    // and so do grdSO and grdPallet within fraSOlist, because tabPage_Click shows one of each pair
    // at a time. Widths have to fit the screen: fraSOlist starts at 3600 and is 11700 wide, so it
    // ends at 15300 of 15420.
    declareControls(this, {
        {Kind::Frame, "fraWhse", "", 120, 60, 3360, 2160},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 255, 1100, 255, "fraWhse"},
        {Kind::ComboBox, "cboWarehouse", "", 1260, 210, 1980, 315, "fraWhse"},
        {Kind::Label, "lblClient", "Client", 120, 615, 1100, 255, "fraWhse"},
        {Kind::ComboBox, "cboClient", "", 1260, 570, 1980, 315, "fraWhse"},
        {Kind::Label, "lblOrderFilter", "Orders Filter Option", 120, 975, 1130, 435, "fraWhse", -1, WordWrap},
        {Kind::ComboBox, "cboOrderFilter", "", 1260, 1020, 1980, 315, "fraWhse", -1, 0, 2},
        {Kind::Label, "lblSelection", "Filter Value", 120, 1425, 1100, 255, "fraWhse"},
        {Kind::ComboBox, "cboSelection", "", 1260, 1380, 1980, 315, "fraWhse", -1, 0, 2},
        {Kind::Label, "lblSalesOrder", "Selected SO", 120, 1785, 1100, 255, "fraWhse"},
        {Kind::TextBox, "txtSalesOrder", "", 1260, 1740, 1980, 315, "fraWhse", -1, NoTabStop | Locked},
        {Kind::TabStrip, "tabPage", "", 3600, 60, 11700, 420},
        {Kind::CommandButton, "cmdPallet", "Pallet Dimensions", 120, 2280, 3360, 375},
        {Kind::CommandButton, "cmdCustomerReassign", "Reassign Customer", 120, 2700, 3360, 375},
        {Kind::CommandButton, "cmdDeliveryRedirect", "Redirect Delivery", 120, 3120, 3360, 375},
        {Kind::CommandButton, "cmdCancelSO", "Cancel Sales Order", 120, 3540, 3360, 375},
        {Kind::Frame, "fraSOlist", "", 3600, 540, 11700, 8000, QString(), -1, NoBorder},
        {Kind::Label, "lblNote", "When more than 1 order is selected, PREVIEW is deactivated.", 3960, 60, 7560, 255,
         "fraSOlist"},
        {Kind::FlexGrid, "grdSO", "", 3960, 360, 7620, 4800, "fraSOlist"},
        {Kind::FlexGrid, "grdPallet", "", 3960, 360, 7620, 4800, "fraSOlist", -1, Hidden},
        {Kind::FlexGrid, "grdDOlist", "", 3960, 6360, 7620, 1560, "fraSOlist"},
        {Kind::Frame, "fraRepack", "Repackaging Options", 3600, 540, 11700, 8000, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdSOPicked", "", 120, 720, 11100, 4680, "fraRepack"},
        {Kind::Frame, "fraReports", "Documents", 120, 4020, 3360, 2900},
    });
    // The controls are found by the names declared above, so renaming one means changing both
    // strings.
    cboWarehouse = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboOrderFilter = ctl<ComboBox>(this, QStringLiteral("cboOrderFilter"));
    cboSelection = ctl<ComboBox>(this, QStringLiteral("cboSelection"));
    txtSalesOrder = ctl<TextBox>(this, QStringLiteral("txtSalesOrder"));
    tabPage = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    fraSOlist = ctl<Frame>(this, QStringLiteral("fraSOlist"));
    fraRepack = ctl<Frame>(this, QStringLiteral("fraRepack"));
    fraReports = ctl<Frame>(this, QStringLiteral("fraReports"));
    lblNote = ctl<Label>(this, QStringLiteral("lblNote"));
    grdSO = ctl<FlexGrid>(this, QStringLiteral("grdSO"));
    grdPallet = ctl<FlexGrid>(this, QStringLiteral("grdPallet"));
    grdSOPicked = ctl<FlexGrid>(this, QStringLiteral("grdSOPicked"));
    grdDOlist = ctl<FlexGrid>(this, QStringLiteral("grdDOlist"));
    txtSalesOrder->setToolTipText(QStringLiteral("Current Selected Sales Order"));
    grdDOlist->setToolTipText(QStringLiteral("For holding of DO to be printed"));
    // The keys, not the captions, drive the screen: they are what m_sCurrentPage holds and what
    // cmdGet, cmdSave, cmdClear and tabPage_Click compare with.
    tabPage->Tabs().Add(1, QStringLiteral("SOLIST"), QStringLiteral("Sales Orders"));
    tabPage->Tabs().Add(2, QStringLiteral("PALLET"), QStringLiteral("Pallet-Item"));
    tabPage->Tabs().Add(3, QStringLiteral("REPACK"), QStringLiteral("Repacking"));
    // In a Qt dialog an auto-default button can be pressed by Enter from another field. It is
    // switched off for these four, as they start actions on an order, cancelling among them.
    for (const char* b : {"cmdCancelSO", "cmdPallet", "cmdCustomerReassign", "cmdDeliveryRedirect"})
        ctl<CommandButton>(this, QString::fromLatin1(b))->setAutoDefault(false);
}

void frmDeliveryOrder::declareTripData()
{
    // The rows of fraTripData are 330 apart, with each label 45 below the top of its box. The
    // seventeenth row, Remark, has its box at 240 + 16 * 330 = 5520 and ends at 5835, inside the
    // frame's 6000. fraLoading fills the gap between the order grid, which ends at 5160, and
    // grdDOlist, which starts at 6360.
    declareControls(this, {
        {Kind::Frame, "fraTripData", "Trip Data", 0, 360, 3900, 6000, "fraSOlist"},
        {Kind::Label, "lblLoadRef", "Load Ref", 120, 285, 1680, 255, "fraTripData"},
        {Kind::TextBox, "txtLoadRef", "", 1800, 240, 1980, 315, "fraTripData", -1, NoTabStop | Locked},
        {Kind::Label, "lblCarrier", "Carrier", 120, 615, 1680, 255, "fraTripData"},
        {Kind::ComboBox, "cboCarrier", "", 1800, 570, 1980, 315, "fraTripData"},
        {Kind::Label, "lblRoute", "Route", 120, 945, 1680, 255, "fraTripData"},
        {Kind::ComboBox, "cboRoute", "", 1800, 900, 1980, 315, "fraTripData"},
        {Kind::Label, "lblVehicle", "Vehicle Number", 120, 1275, 1680, 255, "fraTripData"},
        {Kind::ComboBox, "cboVehicle", "", 1800, 1230, 1980, 315, "fraTripData"},
        {Kind::Label, "lblDriver", "Driver", 120, 1605, 1680, 255, "fraTripData"},
        {Kind::ComboBox, "cboDriver", "", 1800, 1560, 1980, 315, "fraTripData"},
        {Kind::Label, "lblContainer", "Container Number", 120, 1935, 1680, 255, "fraTripData"},
        {Kind::ComboBox, "cboContainer", "", 1800, 1890, 1980, 315, "fraTripData"},
        {Kind::Label, "lblShipMode", "Shipping Mode", 120, 2265, 1680, 255, "fraTripData"},
        {Kind::ComboBox, "cboShipMode", "", 1800, 2220, 1980, 315, "fraTripData"},
        {Kind::Label, "lblVessel", "Vessel / Airline", 120, 2595, 1680, 255, "fraTripData"},
        {Kind::TextBox, "txtVessel", "", 1800, 2550, 1980, 315, "fraTripData"},
        {Kind::Label, "lblVoyage", "Voyage / Flight No", 120, 2925, 1680, 255, "fraTripData"},
        {Kind::TextBox, "txtVoyage", "", 1800, 2880, 1980, 315, "fraTripData"},
        {Kind::Label, "lblAWB", "Airway Bill", 120, 3255, 1680, 255, "fraTripData"},
        {Kind::TextBox, "txtAWB", "", 1800, 3210, 1980, 315, "fraTripData"},
        {Kind::Label, "lblHAWB", "House Airway Bill", 120, 3585, 1680, 255, "fraTripData"},
        {Kind::TextBox, "txtHAWB", "", 1800, 3540, 1980, 315, "fraTripData"},
        {Kind::Label, "lblBL", "Bill of Lading", 120, 3915, 1680, 255, "fraTripData"},
        {Kind::TextBox, "txtBL", "", 1800, 3870, 1980, 315, "fraTripData"},
        {Kind::Label, "lblCustomType", "Customs Type", 120, 4245, 1680, 255, "fraTripData"},
        {Kind::ComboBox, "cboCustomType", "", 1800, 4200, 1980, 315, "fraTripData"},
        {Kind::Label, "lblCustomPermit", "Customs Permit #", 120, 4575, 1680, 255, "fraTripData"},
        {Kind::TextBox, "txtCustomPermit", "", 1800, 4530, 1980, 315, "fraTripData"},
        {Kind::Label, "lblDeliveryDate", "Delivery Date", 120, 4905, 1680, 255, "fraTripData"},
        {Kind::ComboBox, "cboDeliveryDate", "", 1800, 4860, 1980, 315, "fraTripData"},
        {Kind::Label, "lblDespatchDate", "Despatch Date", 120, 5235, 1680, 255, "fraTripData"},
        {Kind::ComboBox, "cboDespatchDate", "", 1800, 5190, 1980, 315, "fraTripData"},
        {Kind::Label, "lblRemark", "Remark", 120, 5565, 1680, 255, "fraTripData"},
        {Kind::TextBox, "txtRemark", "", 1800, 5520, 1980, 315, "fraTripData"},
        {Kind::Frame, "fraLoading", "Load", 3960, 5220, 7620, 1080, "fraSOlist"},
        {Kind::Label, "lblNumSO", "SO Count", 120, 285, 900, 255, "fraLoading"},
        {Kind::TextBox, "txtNumSO", "", 1020, 240, 600, 315, "fraLoading", -1, NoTabStop | Locked | AlignRight},
        {Kind::Label, "lblItemCountT", "Item Count", 1700, 285, 1140, 255, "fraLoading"},
        {Kind::Label, "lblItemCount", "", 2840, 285, 560, 255, "fraLoading", -1, AlignRight},
        {Kind::Label, "lblItemQtyT", "Unit Count", 3460, 285, 1100, 255, "fraLoading"},
        {Kind::Label, "lblItemQty", "", 4560, 285, 620, 255, "fraLoading", -1, AlignRight},
        {Kind::Label, "lblVolumeT", "Volume (m3)", 120, 645, 1200, 255, "fraLoading"},
        {Kind::Label, "lblVolume", "", 1320, 645, 840, 255, "fraLoading", -1, AlignRight},
        {Kind::Label, "lblWeightT", "Weight (kg)", 2300, 645, 1100, 255, "fraLoading"},
        {Kind::Label, "lblWeight", "", 3400, 645, 900, 255, "fraLoading", -1, AlignRight},
        {Kind::Label, "lblTruckVolume", "Load Volume Limit", 5220, 285, 1700, 255, "fraLoading"},
        {Kind::TextBox, "txtTruckLoadVolume", "", 6920, 240, 640, 315, "fraLoading", -1, NoTabStop | Locked},
        {Kind::Label, "lblTruckWeight", "Load Weight Limit", 5220, 645, 1700, 255, "fraLoading"},
        {Kind::TextBox, "txtTruckLoadWeight", "", 6920, 600, 640, 315, "fraLoading", -1, NoTabStop | Locked},
    });
    txtLoadRef = ctl<TextBox>(this, QStringLiteral("txtLoadRef"));
    cboCarrier = ctl<ComboBox>(this, QStringLiteral("cboCarrier"));
    cboRoute = ctl<ComboBox>(this, QStringLiteral("cboRoute"));
    cboVehicle = ctl<ComboBox>(this, QStringLiteral("cboVehicle"));
    cboDriver = ctl<ComboBox>(this, QStringLiteral("cboDriver"));
    cboContainer = ctl<ComboBox>(this, QStringLiteral("cboContainer"));
    cboShipMode = ctl<ComboBox>(this, QStringLiteral("cboShipMode"));
    txtVessel = ctl<TextBox>(this, QStringLiteral("txtVessel"));
    txtVoyage = ctl<TextBox>(this, QStringLiteral("txtVoyage"));
    txtAWB = ctl<TextBox>(this, QStringLiteral("txtAWB"));
    txtHAWB = ctl<TextBox>(this, QStringLiteral("txtHAWB"));
    txtBL = ctl<TextBox>(this, QStringLiteral("txtBL"));
    cboCustomType = ctl<ComboBox>(this, QStringLiteral("cboCustomType"));
    txtCustomPermit = ctl<TextBox>(this, QStringLiteral("txtCustomPermit"));
    cboDeliveryDate = ctl<ComboBox>(this, QStringLiteral("cboDeliveryDate"));
    cboDespatchDate = ctl<ComboBox>(this, QStringLiteral("cboDespatchDate"));
    txtRemark = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    txtNumSO = ctl<TextBox>(this, QStringLiteral("txtNumSO"));
    lblItemCount = ctl<Label>(this, QStringLiteral("lblItemCount"));
    lblItemQty = ctl<Label>(this, QStringLiteral("lblItemQty"));
    lblVolume = ctl<Label>(this, QStringLiteral("lblVolume"));
    lblWeight = ctl<Label>(this, QStringLiteral("lblWeight"));
    txtTruckLoadVolume = ctl<TextBox>(this, QStringLiteral("txtTruckLoadVolume"));
    txtTruckLoadWeight = ctl<TextBox>(this, QStringLiteral("txtTruckLoadWeight"));
}

// Builds one row for each document: a label, a count box starting at 0 and its up-down buttons.
// The three controls of a row share the index i, and so do the two arrays below, so a new document
// needs an entry at the same place in both and a larger bound in each loop, here and in
// connectEvents.
void frmDeliveryOrder::declareCopies()
{
    static const char* const labels[7] = {"Despatch Label", "Packing List", "Delivery Order", "Load Manifest",
                                          "Carrier Order", "Invoice", "Load Summary"};
    // Index 2, the delivery order, is also used by number in Form_Activate, cboClient_DropDown and
    // cboClient_LostFocus. Reordering the codes would send the client's default count to another
    // document.
    static const char* const codes[7] = {"DLAB", "PLIST", "DO", "LMAN", "CO", "INV", "LSUM"};
    QList<ControlDecl> decls;
    for (int i = 0; i < 7; ++i) {
        // Rows are 360 apart: the first is at 300 and the last, i = 6, at 300 + 2160 = 2460. Its
        // box ends at 2775, within the frame's height of 2900.
        const double top = 300 + 360 * i;
        decls.append({Kind::Label, QStringLiteral("lblCopy"), QString::fromLatin1(labels[i]), 120, top + 45, 1800, 255,
                      QStringLiteral("fraReports"), i});
        decls.append({Kind::TextBox, QStringLiteral("txtCopy"), QStringLiteral("0"), 2040, top, 600, 315,
                      QStringLiteral("fraReports"), i, AlignRight});
        decls.append({Kind::UpDown, QStringLiteral("udnCopy"), QString(), 2640, top, 255, 315,
                      QStringLiteral("fraReports"), i});
    }
    declareControls(this, decls);
    for (int i = 0; i < 7; ++i) {
        // Members of a control array are looked up by name and index together, as in "txtCopy(2)".
        txtCopy[i] = ctl<TextBox>(this, QStringLiteral("txtCopy(%1)").arg(i));
        udnCopy[i] = ctl<UpDown>(this, QStringLiteral("udnCopy(%1)").arg(i));
        // The tag carries the document's code with its count box, so code holding the box can tell
        // which document it counts.
        txtCopy[i]->setTag(QString::fromLatin1(codes[i]));
    }
}

void frmDeliveryOrder::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, [this] { tabPage_Click(); });
    onDropDown(cboWarehouse, [this] { cboWarehouse_DropDown(); });
    onDropDown(cboClient, [this] { cboClient_DropDown(); });
    // Remembers that the client box was changed, so that the next drop-down keeps its text as the
    // start of the look-up instead of blanking it.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    // The key is changed through the reference before it reaches the box, so client codes are
    // entered in capitals: 97, "a", becomes 65, "A". The range up to 255 takes in accented Latin
    // letters too, and characters without a capital form stay as they are.
    connect(cboClient, &ComboBox::KeyPress, this, [](int& key) {
        if (key >= 97 && key <= 255)
            key = QChar(key).toUpper().unicode();
    });
    connect(cboClient, &ComboBox::LostFocus, this, [this] { cboClient_LostFocus(); });
    connect(cboOrderFilter, &ComboBox::Click, this, [this] { cboOrderFilter_Click(); });
    // Choosing a filter value reloads at once, but only when client and warehouse are both filled,
    // as the order query takes both. cboOrderFilter_Click blocks this signal while it refills the
    // list.
    connect(cboSelection, &ComboBox::Click, this, [this] {
        if (!client().isEmpty() && !cboWarehouse->Text().isEmpty())
            cmdGet();
    });
    connect(grdSO, &FlexGrid::Click, this, [this] { grdSO_Click(); });
    connect(grdSO, &FlexGrid::DblClick, this, [this] { grdSO_DblClick(); });
    for (int i = 0; i < 7; ++i) {
        connect(txtCopy[i], &TextBox::Change, this, [this, i] { txtCopy_Change(i); });
        connect(udnCopy[i], &UpDown::UpClick, this, [this, i] { udnCopy_UpClick(i); });
        connect(udnCopy[i], &UpDown::DownClick, this, [this, i] { udnCopy_DownClick(i); });
    }
    connect(ctl<CommandButton>(this, QStringLiteral("cmdPallet")), &CommandButton::Click, this,
            [this] { cmdPallet_Click(); });
    // Both address buttons share one handler: true stands for reassigning the customer, false for
    // redirecting the delivery.
    connect(ctl<CommandButton>(this, QStringLiteral("cmdCustomerReassign")), &CommandButton::Click, this,
            [this] { cmdAddress_Click(true); });
    connect(ctl<CommandButton>(this, QStringLiteral("cmdDeliveryRedirect")), &CommandButton::Click, this,
            [this] { cmdAddress_Click(false); });
}

// ---- life -----------------------------------------------------------------------------------

void frmDeliveryOrder::loadScreen()
{
    // The warehouse is set first because the last call here, Clear4NextDespatch, selects the
    // SOLIST page and so may already query the orders with it.
    cboWarehouse->setText(g_sClientWarehouse);
    // The grids get their titles before anything empties them: emptying means cutting the rows
    // back to FixedRows, which keeps the heading rows in place.
    Load_Grid_Title(QStringLiteral("DELIVERYSO"), 3, *grdSO, nullptr, QString());
    Load_Grid_Title(QStringLiteral("DELIVERYPLT"), 4, *grdPallet, nullptr, QString());
    Load_Grid_Title(QStringLiteral("DELIVERYPICKED"), 6, *grdSOPicked, nullptr, QString());
    Load_Grid_Title(QStringLiteral("DELIVERYDOSO"), 0, *grdDOlist, nullptr, QString());
    // The list is hidden below access level 50, and also when there is no login object.
    grdDOlist->setVisible(g_oLogin && g_oLogin->AccessLvl() >= 50);
    Combo_Show_Value(cboDespatchDate, vb::Format(platform::today(), g_sDateFormat));
    // "All Orders" is put in at index 0 after the parameter values are loaded, and then selected.
    // cboOrderFilter_Click compares this text in capitals, so changing the wording here breaks the
    // test there.
    Load_Parameter_Combo(cboOrderFilter, QStringLiteral("SO_SELECT"), true);
    cboOrderFilter->AddItem(QStringLiteral("All Orders"), 0);
    cboOrderFilter->setListIndex(0);
    // Comes last, since it selects a page and runs cmdGet, which relies on the grids and the
    // filter set up above. While the client is still blank, LoadPendingOrders stops before it
    // queries.
    Clear4NextDespatch();
}

void frmDeliveryOrder::Form_Activate()
{
    Screen::Form_Activate();
    // A window can be activated many times, so the one-time steps are guarded by activated_.
    // Without it the grids below would shrink again at each return to the screen.
    if (!activated_) {
        activated_ = true;
        // The support user sees the delivery-order list under shorter order lists.
        if (g_oLogin && g_oLogin->User_ID().compare(QStringLiteral("TORVEKA1"), Qt::CaseInsensitive) == 0) {
            // Makes room by the height of the delivery-order list: with the declared sizes, 4800 -
            // 1560 = 3240.
            for (FlexGrid* g : {grdSO, grdPallet})
                g->setHeight(g->Height() - grdDOlist->Height());
        }
        // The count boxes got their first "0" before connectEvents attached the handlers, so no
        // Change was seen for it. This call lets the handler deal with the delivery order's
        // starting count.
        txtCopy_Change(2);
    }
}

void frmDeliveryOrder::Form_Unload(bool& Cancel)
{
    // The load still named in txtLoadRef is cleared on the server while the box can be read. With
    // a blank box nothing is sent.
    ClearIncompleteDespatch();
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

// ---- tool bar -------------------------------------------------------------------------------

void frmDeliveryOrder::cmdGet()
{
    if (m_sCurrentPage == u"PALLET") {
        LoadDespatchPallets();
    } else if (m_sCurrentPage == u"REPACK") {
        if (vb::Trim(txtSalesOrder->Text()).isEmpty()) {
            platform::ui().msgBox(QStringLiteral("Please Select Sales Orders."), platform::vbCritical, g_sAppTitle);
            // Goes back to the page where an order can be selected. When tabPage_Click made this
            // call, its handler now runs a second time inside the first, and tabPage_Click is
            // written to allow for that.
            selectPage(QStringLiteral("SOLIST"));
            return;
        }
        LoadPickedLines();
    } else {
        LoadPendingOrders();
    }
}

void frmDeliveryOrder::cmdSave()
{
    if (m_sCurrentPage == u"REPACK") {
        SaveRepack();
        return;
    }
    // The screen is disabled for the length of the update, so that the user can't change the trip
    // data or start a second save meanwhile. The REPACK branch has returned before this and leaves
    // that to SaveRepack.
    Enable_Screen(this, false);
    UpdateDespatchDelivery();
    Enable_Screen(this, true);
}

void frmDeliveryOrder::cmdPrint()
{
    Enable_Screen(this, false);
    // Printing and previewing share one routine; the argument is false for paper and true for the
    // preview in cmdPreview.
    PrintDespatchDocuments(false);
    Enable_Screen(this, true);
}

void frmDeliveryOrder::cmdPreview()
{
    Enable_Screen(this, false);
    PrintDespatchDocuments(true);
    Enable_Screen(this, true);
}

// On the REPACK page only the repacking data is cleared and the load stays. On the other pages the
// whole despatch is given up, and the screen ends on SOLIST.
void frmDeliveryOrder::cmdClear()
{
    if (m_sCurrentPage == u"REPACK") {
        ClearRepack();
        return;
    }
    Clear4NextDespatch();
}

void frmDeliveryOrder::cmdPostIt()
{
    // A note hangs on a sales order of the client, so without a selected order there is nothing to
    // attach it to.
    if (vb::Trim(txtSalesOrder->Text()).isEmpty())
        return;
    Show_PostIt(client(), QStringLiteral("SALESORDER"), txtSalesOrder->Text(), false);
}

void frmDeliveryOrder::cmdHelp()
{
    Show_Online_Help(QStringLiteral("DESPATCH MODULE"));
}

// ---- pages ----------------------------------------------------------------------------------

void frmDeliveryOrder::selectPage(const QString& key)
{
    tabPage->setSelectedItem(tabPage->Tabs().Item(key));
    tabPage_Click();
}

void frmDeliveryOrder::tabPage_Click()
{
    if (!tabPage->SelectedItem())
        return;
    // Has to be set before the branches below, because cmdGet reads it to choose its list.
    m_sCurrentPage = tabPage->SelectedItem()->Key();
    Set_Tool_Bar(Name(), Caption(), QStringLiteral("CGPVSO"));
    fraSOlist->setVisible(false);
    fraRepack->setVisible(false);
    fraReports->setVisible(m_sCurrentPage != u"REPACK");
    if (m_sCurrentPage == u"SOLIST") {
        fraSOlist->setVisible(true);
        // Coming back from PALLET keeps the load and the order list as they were, so the user can
        // look at the pallets and return to the same selection. Coming from REPACK, or choosing
        // SOLIST again, clears the load on the server and fetches the orders anew.
        if (m_sPreviousPage != u"PALLET") {
            ClearIncompleteDespatch();
            cmdGet();
        }
        grdSO->setVisible(true);
        // grdSO and grdPallet lie on the same spot, so the one shown is also raised to the top.
        grdSO->raise();
        grdPallet->setVisible(false);
    } else if (m_sCurrentPage == u"PALLET") {
        fraSOlist->setVisible(true);
        grdSO->setVisible(false);
        grdPallet->setVisible(true);
        grdPallet->raise();
    } else {
        // The frame is shown before cmdGet, not after. If no order is selected, cmdGet switches
        // back to SOLIST and hides this frame again; showing it afterwards would lay it over the
        // order list.
        fraRepack->setVisible(true);
        Set_Tool_Bar(Name(), Caption(), QStringLiteral("CGSO"));
        cmdGet();
    }
    // Copies the member, not the key this call began with. After a refused switch to REPACK,
    // m_sCurrentPage is SOLIST again, and that is what has to be remembered.
    m_sPreviousPage = m_sCurrentPage;
}

// ---- warehouse, client and filter -------------------------------------------------------------

void frmDeliveryOrder::cboWarehouse_DropDown()
{
    grdSO->setRows(grdSO->FixedRows());
    // The client is emptied before cmdClear on purpose: the clearing can reload the order list,
    // and with a blank client LoadPendingOrders leaves it empty instead of querying for the old
    // client.
    cboClient->Clear();
    cboClient->setText(QString());
    cmdClear();
    Popup_Help_List(QStringLiteral("WAREHOUSE"), cboWarehouse, cboWarehouse->Text(), QString(), QString());
}

void frmDeliveryOrder::cboClient_DropDown()
{
    grdSO->setRows(grdSO->FixedRows());
    cmdClear();
    // Text the user typed is kept and narrows the look-up; a code left from an earlier choice is
    // dropped, so the look-up starts without it.
    if (!m_bClientTyped)
        cboClient->setText(QString());
    // On the REPACK page cmdClear clears the repacking data alone. This call also gives up the
    // load there and returns to SOLIST before another client is chosen.
    Clear4NextDespatch();
    Popup_Help_List(QStringLiteral("CLIENT"), cboClient, cboClient->Text(), cboWarehouse->Text(), QString(), nullptr,
                    QStringLiteral("DESPATCH_CLIENT"));
    // A look-up that leaves the box blank falls back to the current client.
    if (vb::Trim(cboClient->Text()).isEmpty())
        cboClient->setText(g_sCurrentClient);
    // Reset only after the code above has written to the box, so that a Change raised by those
    // writes is not taken for typing at the next drop-down.
    m_bClientTyped = false;
    const double copies = vb::Val(Get_Client_Parameter(client(), QString(), QStringLiteral("CLT_REPORT_FLAG"),
                                                       QStringLiteral("DEFAULT_COPY_DO")));
    // Rounded down and held at zero or above: 3.5 gives 3 and -1 gives 0. Setting the text runs
    // txtCopy_Change(2) as typing would.
    txtCopy[2]->setText(QString::number(qint64(std::max(0.0, std::floor(copies)))));
}

// Loads what depends on the client once the box is left: the filter values with the order list,
// the export and one-order settings, the note above the grid and the default number of delivery
// orders.
void frmDeliveryOrder::cboClient_LostFocus()
{
    const QString clientCode = vb::Trim(client());
    // A code of fewer than three characters ends here, before any query is sent.
    if (clientCode.size() < 3)
        return;
    // Refills the filter values for this client and, if a warehouse is set, ends by fetching the
    // orders.
    cboOrderFilter_Click();
    m_bInterfaceExport = Generic_Get(clientCode, QStringLiteral("interface_export_outship"),
                                     QStringLiteral("client_master"), QStringLiteral("client"))
                         == u"D";
    // Only the value "Y" turns this on; a missing or different value leaves several orders
    // selectable. The note below tells the user which of the two applies.
    m_bOneOrderOnly = Get_Client_Parameter(clientCode, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                           QStringLiteral("DO_PRINT_1_SO"))
                      == u"Y";
    lblNote->setCaption(m_bOneOrderOnly
                            ? Translate(QStringLiteral("Only 1 sales order is selectable at a time."))
                            : Translate(QStringLiteral(
                                  "Sales Orders - When more than 1 order is selected, PREVIEW is deactivated.")));
    if (m_bInterfaceExport) {
        m_sDespatchOption = Get_Client_Parameter(clientCode, QString(), QStringLiteral("CLIENT_INTERFACE"),
                                                 QStringLiteral("DESPATCH_OPTION"));
        // A client that exports but has no option set is handled as INDIVIDUAL, so
        // m_sDespatchOption is not blank for such a client.
        if (m_sDespatchOption.isEmpty())
            m_sDespatchOption = QStringLiteral("INDIVIDUAL");
        m_sFilePrefix = Generic_Get(clientCode, QStringLiteral("file_prefix_outship"), QStringLiteral("client_master"),
                                    QStringLiteral("client"));
    }
    // A count the parameter does not hold as a number is no copy; 2.9 copies are 2.
    const QString copies = Get_Client_Parameter(clientCode, QString(), QStringLiteral("CLT_REPORT_FLAG"),
                                                QStringLiteral("DEFAULT_COPY_DO"));
    const double value = vb::IsNumeric(copies) ? vb::Val(copies) : 0;
    txtCopy[2]->setText(QString::number(qint64(std::max(0.0, std::floor(value)))));
}

void frmDeliveryOrder::cboOrderFilter_Click()
{
    // The filter values are fetched per client, so there is nothing to list while the client is
    // blank.
    if (vb::Trim(client()).isEmpty())
        return;
    // Kept disabled until after DoEvents below, which handles waiting events. A second click on
    // the filter could otherwise start this method again inside itself.
    cboOrderFilter->setEnabled(false);
    m_sOrderFilter = cboOrderFilter->Text().toUpper();
    cboSelection->Clear();
    cboSelection->setEnabled(true);
    {
        // Filling the list could raise Click, and each Click would run cmdGet. The block lasts to
        // the end of these braces, so the orders are fetched once, at the end.
        const QSignalBlocker quiet(cboSelection);
        if (m_sOrderFilter != u"ALL ORDERS") {
            std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
                QStringLiteral("delivery_os_so_filter_value_get ") + C(m_sOrderFilter) + QStringLiteral(", ")
                + C(client()));
            // The test of rs covers a query that returned no recordset; the list then holds just
            // the blank entry added below.
            for (; rs && !rs->Eof(); rs->MoveNext())
                cboSelection->AddItem(rs->Text(QStringLiteral("Filter")));
        } else {
            cboSelection->setEnabled(false);
        }
        // A blank first entry is added in both cases, so the user can go back to no particular
        // value, which LoadPendingOrders passes on as empty text.
        cboSelection->AddItem(QString(), 0);
    }
    vb::DoEvents();
    cboOrderFilter->setEnabled(true);
    // Client and warehouse are read after DoEvents, so a change made by the events it handled is
    // taken into account.
    if (!client().isEmpty() && !cboWarehouse->Text().isEmpty())
        cmdGet();
}

// ---- lists --------------------------------------------------------------------------------------

void frmDeliveryOrder::LoadPendingOrders()
{
    // Emptied before the client test, so that a blank client leaves an empty list and not the
    // orders of the one before.
    grdSO->setRows(grdSO->FixedRows());
    if (vb::Trim(client()).isEmpty())
        return;
    {
        // The hourglass lasts for this block and is gone before the rows are marked.
        framework::WaitCursor hourglass;
        Load_Grid(*grdSO, QStringLiteral("so_pending_delivery_get ") + C(cboWarehouse->Text()) + QStringLiteral(", ")
                              + C(client()) + QStringLiteral(", ") + C(m_sOrderFilter) + QStringLiteral(", ")
                              + C(cboSelection->Text()));
    }
    // The reload has lost the user's marks. With a load open, the rows whose last column holds its
    // reference are set to "Y" in column 0 and made bold again. In a grid of 12 columns the
    // reference is read from column 11, so it has to stay the last column of the layout.
    const QString load = txtLoadRef->Text();
    if (load.isEmpty())
        return;
    const int last = grdSO->Cols() - 1;
    for (int r = grdSO->FixedRows(); r < grdSO->Rows(); ++r) {
        if (grdSO->TextMatrix(r, last) == load) {
            grdSO->setTextMatrix(r, 0, QStringLiteral("Y"));
            Set_Grid_Row_Bold(*grdSO, r, true);
        }
    }
}

void frmDeliveryOrder::LoadDespatchPallets()
{
    // Pallets belong to a load; with no reference the grid is left as it is and no query is sent.
    if (vb::Trim(txtLoadRef->Text()).isEmpty())
        return;
    {
        framework::WaitCursor hourglass;
        grdPallet->setRows(grdPallet->FixedRows());
        Load_Grid(*grdPallet, QStringLiteral("exec despatch_sodetail_get ") + C(client()) + QStringLiteral(", ")
                                  + C(txtLoadRef->Text()) + QStringLiteral(", 'N' "));
    }
    vb::DoEvents();
}

void frmDeliveryOrder::LoadPickedLines()
{
    // There is no test of the order here: cmdGet has already turned away a blank txtSalesOrder
    // before calling this.
    grdSOPicked->setRows(grdSOPicked->FixedRows());
    Load_Grid(*grdSOPicked,
              QStringLiteral("despatch_so_get ") + C(client()) + QStringLiteral(", ") + C(txtSalesOrder->Text()));
}

// Sent only with a load reference: without one there is no despatch to clear, and the
// server would be asked to clear nothing.
void frmDeliveryOrder::ClearIncompleteDespatch()
{
    // The pallet rows go even when there is no load reference, so the grid can't keep pallets of
    // an earlier load.
    grdPallet->setRows(grdPallet->FixedRows());
    if (vb::Trim(txtLoadRef->Text()).isEmpty())
        return;
    Execute_Command(QStringLiteral("clear_incompleted_despatch ") + C(txtLoadRef->Text()));
}

void frmDeliveryOrder::Clear4NextDespatch()
{
    // Must come before the next line, because it reads the reference from txtLoadRef to tell the
    // server which load to clear.
    ClearIncompleteDespatch();
    txtLoadRef->setText(QString());
    Combo_Show_Value(cboDespatchDate, vb::Format(platform::today(), g_sDateFormat));
    for (FlexGrid* g : {grdPallet, grdSO, grdSOPicked, grdDOlist})
        g->setRows(g->FixedRows());
    cboWarehouse->setEnabled(true);
    txtSalesOrder->setText(QString());
    // Deselected before the page is selected below, since the reload passes the text of this box
    // to the query.
    cboSelection->setListIndex(-1);
    // The reference is blank by now, so the clearing that tabPage_Click does sends nothing, and a
    // reload marks no rows.
    selectPage(QStringLiteral("SOLIST"));
    // Both the list and the text are emptied, so no carrier, vehicle or driver of the last trip is
    // left to be chosen for the next one.
    for (ComboBox* c : {cboCarrier, cboContainer, cboVehicle, cboDriver, cboShipMode, cboRoute}) {
        c->Clear();
        c->setText(QString());
    }
    for (TextBox* t : {txtAWB, txtHAWB, txtBL, txtVessel})
        t->setText(QString());
    // Comes after the loop above, which empties cboContainer as well; the other way round the new
    // list would be lost.
    Load_Container_Combo(cboContainer, client(), QStringLiteral("EXPORT"), QString());
    // The first container is proposed when there is one; with an empty list the box stays blank.
    if (cboContainer->ListCount() > 0)
        cboContainer->setListIndex(0);
}

void registerDeliveryOrderScreen()
{
    // Only a factory is registered under the name. The screen itself is built when the factory is
    // called, and the caller receives the new object.
    forms::registerForm(QStringLiteral("frmDeliveryOrder"), [] { return new frmDeliveryOrder; });
}

} // namespace delivery
