// The shipment loading screen: the client frame and Header tab (shipment header, the
// client's picked orders and their assignment, close, container list), the Details tab
// (picked pallets into containers and out again) and Print DO (the delivery order of the
// chosen order, its preview and the customer's delivery advice).

#include "packing/frmShipmentLoad.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "packing/ShipmentPacking.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QCoreApplication>
#include <QStyle>

#include <exception>

using namespace controls;

namespace shipment_load {

// The entry Load_Shipment_Containers puts near the top of the container list. cboContainer_Click
// sends it to the server as it stands, to list pallets; loadPallet and cmdDelivery_Click compare
// against it without regard to case and treat it as no container.
const QString kAllPallets = QStringLiteral("ALL PALLETS");

// True for Yes alone, so a box closed in another way counts as a refusal. With noByDefault the
// second button, No, has the focus, and a stray Enter changes nothing.
bool ask(const QString& question, bool noByDefault = false)
{
    int buttons = platform::vbYesNo | platform::vbQuestion;
    if (noByDefault)
        buttons |= platform::vbDefaultButton2;
    return platform::ui().msgBox(Translate(question), buttons, g_sAppTitle) == platform::vbYes;
}

// A picker's date as the header write and the delivery order send it; empty for none.
QString pickerDate(const DTPicker* picker)
{
    // The null test comes first because a picker with its tick box off holds no date. A picker
    // showing 5 March 2024 gives "2024-03-05"; the time of day is dropped.
    return picker->isNull() ? QString() : picker->Value().toDate().toString(Qt::ISODate);
}

// The reverse of pickerDate, for a database column. A null column is caught before the conversion,
// and both a null and an unreadable date end as a null value, which leaves the picker without a
// date.
void showPickerDate(DTPicker* picker, const QVariant& value)
{
    const QDateTime date = value.isNull() ? QDateTime() : vb::CDate(value);
    picker->setValue(date.isValid() ? QVariant(date) : QVariant());
}

// Row 0 holds the titles and the grids are emptied with setRows(1), so one row means an empty list
// and two rows mean one record.
bool hasDataRow(const FlexGrid* grid)
{
    return grid->Rows() > 1;
}

} // namespace shipment_load

namespace sl = shipment_load;

// The order matters: connectEvents uses the control pointers that the three declare methods fill
// in, so it has to come last.
frmShipmentLoad::frmShipmentLoad() : Screen(QStringLiteral("frmShipmentLoad"), 15120, 9240)
{
    setCaption(QStringLiteral("Shipment Loading"));
    declareTop();
    declareHeader();
    declareDetail();
    connectEvents();
}

frmShipmentLoad::~frmShipmentLoad() = default;

// ---- the controls ----------------------------------------------------------------------

void frmShipmentLoad::declareTop()
{
    // The frame's name, given as the last entry of a row, places that control inside the frame.
    // The tab strip, Print DO and Close Shipment leave it out, so they stay usable when
    // tabPage_Click disables the frame on the Details tab.
    const QString top = QStringLiteral("fraClient");
    declareControls(this, {
        {Kind::Frame, top, "", 120, 60, 14880, 780},
        {Kind::Label, "lblClient", "Client", 120, 150, 1200, 255, top},
        {Kind::ComboBox, "cboClient", "", 120, 390, 1800, 315, top},
        {Kind::Label, "lblCustomer", "Customer", 2100, 150, 1200, 255, top},
        {Kind::ComboBox, "cboCustomer", "", 2100, 390, 1800, 315, top},
        {Kind::Label, "lblShipmentNo", "Shipment Number", 4080, 150, 2000, 255, top},
        {Kind::ComboBox, "cboShipmentNo", "", 4080, 390, 2200, 315, top},
        {Kind::Label, "lblDate", "Loading Date", 6480, 150, 1600, 255, top},
        {Kind::DTPicker, "dtpDate", "", 6480, 390, 1700, 315, top, -1, 0, dtpShortDate},
        {Kind::Label, "lblStatusCaption", "Status", 8400, 150, 1600, 255, top},
        {Kind::Label, "lblStatus", "DATA ENTRY", 8400, 420, 2600, 255, top},
        {Kind::TabStrip, "tabPage", "", 120, 900, 8640, 375},
        {Kind::CommandButton, "cmdDelivery", "Print DO ", 8880, 900, 3480, 375},
        {Kind::CommandButton, "cmdClose", "Close Shipment", 12480, 900, 2520, 375},
    });
    // The pointers are looked up by the names declared above, so this has to follow
    // declareControls, and a renamed control must be renamed in both places.
    fraClient = ctl<Frame>(this, top);
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboClient->setToolTipText(QStringLiteral("Client Code"));
    cboCustomer = ctl<ComboBox>(this, "cboCustomer");
    cboCustomer->setToolTipText(QStringLiteral("Customer Code"));
    cboShipmentNo = ctl<ComboBox>(this, "cboShipmentNo");
    cboShipmentNo->setToolTipText(QStringLiteral("Shipment Reference"));
    dtpDate = ctl<DTPicker>(this, "dtpDate");
    dtpDate->setToolTipText(QStringLiteral("Order Date"));
    lblStatus = ctl<Label>(this, "lblStatus");
    lblStatus->setToolTipText(QStringLiteral("Order Status"));
    tabPage = ctl<TabStrip>(this, "tabPage");
    // tabPage_Click decides by the keys HEADER and DETAIL, not by the captions: a caption may
    // change freely, a key may not.
    tabPage->Tabs().Add(0, QStringLiteral("HEADER"), QStringLiteral("Header"));
    tabPage->Tabs().Add(0, QStringLiteral("DETAIL"), QStringLiteral("Details"));
    cmdDelivery = ctl<CommandButton>(this, "cmdDelivery");
    cmdClose = ctl<CommandButton>(this, "cmdClose");
}

void frmShipmentLoad::declareHeader()
{
    // This frame has the same position and size as fraDetail. The two lie on top of each other and
    // tabPage_Click shows one at a time, so a change to one rectangle belongs in the other too.
    const QString h = QStringLiteral("fraHeader");
    declareControls(this, {
        {Kind::Frame, h, "", 120, 1320, 14880, 7800},
        {Kind::Label, "lblCarrier", "Carrier", 120, 270, 1800, 255, h},
        {Kind::ComboBox, "cboCarrier", "", 1980, 240, 2200, 315, h},
        {Kind::Label, "lblVehicle", "Vehicle Number", 120, 660, 1800, 255, h},
        {Kind::ComboBox, "cboVehicle", "", 1980, 630, 2200, 315, h},
        {Kind::Label, "lblRoute", "Route", 120, 1050, 1800, 255, h},
        {Kind::ComboBox, "cboRoute", "", 1980, 1020, 2200, 315, h},
        {Kind::Label, "lblDriver", "Driver", 120, 1440, 1800, 255, h},
        {Kind::ComboBox, "cboDriver", "", 1980, 1410, 2200, 315, h},
        {Kind::Label, "lblShipMode", "Shipping Mode", 120, 1830, 1800, 255, h},
        {Kind::ComboBox, "cboShipMode", "", 1980, 1800, 2200, 315, h},
        {Kind::Label, "lblAWB", "Airway Bill", 4440, 270, 1900, 255, h},
        {Kind::TextBox, "txtAWB", "", 6360, 240, 2400, 315, h},
        {Kind::Label, "lblHAWB", "House Airway Bill", 4440, 660, 1900, 255, h},
        {Kind::TextBox, "txtHAWB", "", 6360, 630, 2400, 315, h},
        {Kind::Label, "lblBL", "Bill of Lading", 4440, 1050, 1900, 255, h},
        {Kind::TextBox, "txtBL", "", 6360, 1020, 2400, 315, h},
        {Kind::Label, "lblVessel", "Vessel / Airline", 4440, 1440, 1900, 255, h},
        {Kind::TextBox, "txtVessel", "", 6360, 1410, 2400, 315, h},
        {Kind::Label, "lblVoyage", "Voyage / Flight No", 4440, 1830, 1900, 255, h},
        {Kind::TextBox, "txtVoyage", "", 6360, 1800, 2400, 315, h},
        {Kind::Label, "lblDespatchDate", "Despatch Date", 9000, 270, 1500, 255, h},
        {Kind::DTPicker, "dtpDespatchDate", "", 10560, 240, 1900, 315, h, -1, 0, dtpShortDate},
        {Kind::Label, "lblETD", "ETD", 9000, 660, 1500, 255, h},
        {Kind::DTPicker, "dtpETD", "", 10560, 630, 1900, 315, h, -1, 0, dtpShortDate},
        {Kind::Label, "lblETA", "ETA", 9000, 1050, 1500, 255, h},
        {Kind::DTPicker, "dtpETA", "", 10560, 1020, 1900, 315, h, -1, 0, dtpShortDate},
        {Kind::Label, "lblRemark", "Remarks", 9000, 1440, 1500, 255, h},
        {Kind::TextBox, "txtRemark", "", 10560, 1410, 4200, 315, h},
        {Kind::FlexGrid, "grdSO", "", 120, 2280, 14640, 5400, h},
    });
    fraHeader = ctl<Frame>(this, h);
    cboCarrier = ctl<ComboBox>(this, "cboCarrier");
    cboVehicle = ctl<ComboBox>(this, "cboVehicle");
    cboRoute = ctl<ComboBox>(this, "cboRoute");
    cboDriver = ctl<ComboBox>(this, "cboDriver");
    cboShipMode = ctl<ComboBox>(this, "cboShipMode");
    cboShipMode->setToolTipText(QStringLiteral("Shipping Mode"));
    txtAWB = ctl<TextBox>(this, "txtAWB");
    txtHAWB = ctl<TextBox>(this, "txtHAWB");
    txtBL = ctl<TextBox>(this, "txtBL");
    txtVessel = ctl<TextBox>(this, "txtVessel");
    txtVoyage = ctl<TextBox>(this, "txtVoyage");
    dtpDespatchDate = ctl<DTPicker>(this, "dtpDespatchDate");
    dtpETD = ctl<DTPicker>(this, "dtpETD");
    dtpETA = ctl<DTPicker>(this, "dtpETA");
    // These three may hold no date: the tick box switches the date on.
    for (DTPicker* picker : {dtpDespatchDate, dtpETD, dtpETA})
        picker->setCheckBox(true);
    txtRemark = ctl<TextBox>(this, "txtRemark");
    grdSO = ctl<FlexGrid>(this, "grdSO");
}

void frmShipmentLoad::declareDetail()
{
    const QString d = QStringLiteral("fraDetail");
    // The two arrow buttons stand in the gap between the lists: the left grid ends at 120 + 7140 =
    // 7260, the buttons take 7320 to 7800, and the right grid starts at 7860. Widening a grid
    // means moving the buttons as well.
    declareControls(this, {
        {Kind::Frame, d, "", 120, 1320, 14880, 7800},
        {Kind::Label, "lblContainer", "Container Number", 120, 270, 1900, 255, d},
        {Kind::ComboBox, "cboContainer", "", 2040, 240, 2600, 315, d},
        {Kind::CommandButton, "cmdAdd", "", 7320, 2400, 480, 495, d},
        {Kind::CommandButton, "cmdRemove", "", 7320, 3060, 480, 495, d},
        {Kind::Label, "lblVolumeCaption", "Volume (m3)", 7860, 270, 1500, 255, d},
        {Kind::Label, "lblVolume", "", 9480, 270, 1500, 255, d},
        {Kind::Label, "lblWeightCaption", "Weight (Kgs)", 11160, 270, 1500, 255, d},
        {Kind::Label, "lblWeight", "", 12720, 270, 1800, 255, d},
        {Kind::Label, "lblPallets", "Pallets Not Loaded", 120, 720, 3000, 255, d},
        {Kind::FlexGrid, "grdPallet", "", 120, 1020, 7140, 6660, d},
        {Kind::Label, "lblContainerPallets", "Pallets In Container", 7860, 720, 3000, 255, d},
        {Kind::FlexGrid, "grdContainer", "", 7860, 1020, 6900, 6660, d},
    });
    fraDetail = ctl<Frame>(this, d);
    cboContainer = ctl<ComboBox>(this, "cboContainer");
    cmdAdd = ctl<CommandButton>(this, "cmdAdd");
    // The arrows follow the layout: right moves a pallet from the not-loaded list into the
    // container, left brings it back.
    cmdAdd->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdAdd->setToolTipText(QStringLiteral("Add To Carton"));
    cmdRemove = ctl<CommandButton>(this, "cmdRemove");
    cmdRemove->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdRemove->setToolTipText(QStringLiteral("Remove from Carton"));
    grdPallet = ctl<FlexGrid>(this, "grdPallet");
    grdContainer = ctl<FlexGrid>(this, "grdContainer");
    lblVolume = ctl<Label>(this, "lblVolume");
    lblVolume->setToolTipText(QStringLiteral("Load Volume (m3)"));
    lblWeight = ctl<Label>(this, "lblWeight");
    lblWeight->setToolTipText(QStringLiteral("Load Weight (Kgs)"));
}

void frmShipmentLoad::connectEvents()
{
    // Notes that the text came from a change in the box. The drop-down handler below uses it to
    // tell a search text from a client that is merely being shown.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    // The key is passed by reference, so assigning to it changes what is entered: 97 ("a") becomes
    // 65 ("A"). The range takes in the accented Latin letters up to 255; characters without an
    // upper case stay as they are.
    connect(cboClient, &ComboBox::KeyPress, this, [](int& key) {
        if (key >= 97 && key <= 255)
            key = QChar(key).toUpper().unicode();
    });
    // Text that was typed goes to the help as the search text; a client that was only displayed is
    // emptied first, so it does not narrow the search to itself. The flag is cleared after the
    // help has run, so that a Change raised while the box is being filled does not count as
    // typing.
    stock::lookUpOnDropDown(cboClient, [this] {
        if (!m_bClientTyped)
            cboClient->setText(QString());
        QString client = cboClient->Text();
        Client_Help(cboClient, client, QStringLiteral("CODE"));
        m_bClientTyped = false;
    });
    connect(cboClient, &ComboBox::LostFocus, this, &frmShipmentLoad::cboClient_LostFocus);
    // The orders are loaded again only when a customer stands in the box afterwards, since the
    // order call takes the customer as one of its arguments.
    stock::lookUpOnDropDown(cboCustomer, [this] {
        Customer_Help(cboCustomer, cboClient->Text(), cboCustomer->Text(), QStringLiteral("CODE"));
        if (!vb::Trim(cboCustomer->Text()).isEmpty())
            Load_Shipment_Orders();
    });
    // The shipment is read straight after the look-up. If the box is left blank,
    // Load_Shipment_Loading returns without touching the screen.
    stock::lookUpOnDropDown(cboShipmentNo, [this] {
        packing::ShipmentPacking::lookUp(cboShipmentNo, cboClient->Text(), cboShipmentNo->Text());
        Load_Shipment_Loading();
    });
    // Without a login object the user group is sent as an empty text instead of following a null
    // pointer; the vehicle look-up does the same.
    stock::lookUpOnDropDown(cboCarrier, [this] {
        Popup_Help_Ex(QStringLiteral("ENTITY"), cboCarrier,
                      {cboCarrier->Text(), QStringLiteral("CARRIER"), g_oLogin ? g_oLogin->User_Group() : QString()});
    });
    stock::lookUpOnDropDown(cboVehicle, [this] {
        Popup_Help_Ex(QStringLiteral("EQUIPMENT"), cboVehicle,
                      {QStringLiteral("TRUCK"), cboVehicle->Text(), g_oLogin ? g_oLogin->User_Group() : QString()});
    });
    stock::lookUpOnDropDown(cboRoute, [this] {
        Popup_Help_Ex(QStringLiteral("ROUTE"), cboRoute, {g_sClientWarehouse, cboRoute->Text()});
    });
    stock::lookUpOnDropDown(cboShipMode, [this] { Parameter_Help(QStringLiteral("SHIP MODE"), cboShipMode); });
    connect(tabPage, &TabStrip::Click, this, &frmShipmentLoad::tabPage_Click);
    connect(grdSO, &FlexGrid::Click, this, &frmShipmentLoad::grdSO_Click);
    connect(grdSO, &FlexGrid::DblClick, this, &frmShipmentLoad::grdSO_DblClick);
    connect(cmdClose, &CommandButton::Click, this, &frmShipmentLoad::cmdClose_Click);
    connect(cmdDelivery, &CommandButton::Click, this, &frmShipmentLoad::cmdDelivery_Click);
    connect(grdPallet, &FlexGrid::DblClick, this, &frmShipmentLoad::grdPallet_DblClick);
    connect(cmdAdd, &CommandButton::Click, this, &frmShipmentLoad::cmdAdd_Click);
    connect(grdContainer, &FlexGrid::Click, this, &frmShipmentLoad::grdContainer_Click);
    connect(cmdRemove, &CommandButton::Click, this, &frmShipmentLoad::cmdRemove_Click);
    connect(cboContainer, &ComboBox::Click, this, &frmShipmentLoad::cboContainer_Click);
    connect(cboContainer, &ComboBox::LostFocus, this, &frmShipmentLoad::cboContainer_LostFocus);
}

// ---- load, tabs, clear -----------------------------------------------------------------

void frmShipmentLoad::loadScreen()
{
    // The client is shown first and the titles are set before the lists are used. tabPage_Click
    // has to run before cmdClear, which acts only when m_sTab is HEADER. The shown client is noted
    // last, so that the first LostFocus does not take it for a change of client.
    Show_Current_Client(cboClient);
    Set_Loading_Grid_Titles();
    tabPage_Click();
    cmdClear();
    m_sShownClient = vb::Trim(cboClient->Text());
    m_bClientTyped = false;
}

void frmShipmentLoad::Set_Loading_Grid_Titles()
{
    // Both pallet grids share the layout SHIPLOADPLT because Load_Picked_Pallets fills them with
    // the same six columns. A change to that layout therefore affects both lists.
    Load_Grid_Title(QStringLiteral("SHIPLOADSO"), 0, *grdSO, nullptr, QString());
    Load_Grid_Title(QStringLiteral("SHIPLOADPLT"), 1, *grdPallet, nullptr, QString());
    Load_Grid_Title(QStringLiteral("SHIPLOADPLT"), 1, *grdContainer, nullptr, QString());
}

void frmShipmentLoad::Form_Activate()
{
    // The base class goes first, so that the Save button's state for the current tab is the last
    // one set.
    Screen::Form_Activate();
    applyTabToolBar();
}

void frmShipmentLoad::Form_Unload(bool& Cancel)
{
    // The report window is closed before the base class handles the unload, so it goes even if the
    // unload is then cancelled.
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

void frmShipmentLoad::cmdHelp()
{
    Show_Online_Help(QStringLiteral("DESPATCH MODULE"));
}

QString frmShipmentLoad::userId() const
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

void frmShipmentLoad::applyTabToolBar()
{
    // The Save button belongs to the main window, not to this screen, and the search for it may
    // find nothing. It is enabled on the Header tab only, because the pallet moves on Details are
    // sent to the server one at a time and need no save.
    if (QWidget* save = mainWindowChild(QStringLiteral("cmdSave")))
        Set_Tool_Button(save, m_sTab == u"HEADER");
}

void frmShipmentLoad::tabPage_Click()
{
    // Sets m_sTab, on which Clear and the Save button depend. With no tab selected the screen
    // falls back to the Header tab.
    Tab* selected = tabPage->SelectedItem();
    m_sTab = selected ? selected->Key().toUpper() : QStringLiteral("HEADER");
    // On Details the client, customer and shipment number are locked: the pallet calls read them
    // from these boxes, and changing them there would part the lists from the shipment they were
    // loaded for.
    fraClient->setEnabled(m_sTab == u"HEADER");
    fraHeader->setVisible(m_sTab == u"HEADER");
    fraDetail->setVisible(m_sTab == u"DETAIL");
    applyTabToolBar();
    if (m_sTab != u"DETAIL")
        return;
    // An empty container asks for the pallets not loaded yet.
    Load_Picked_Pallets(grdPallet, QString());
    // In a list built by Load_Shipment_Containers entry 0 is blank and entry 1 is "ALL PALLETS",
    // so the tab opens on all loaded pallets. With no entry, or just one, nothing is selected.
    cboContainer->setListIndex(cboContainer->ListCount() > 1 ? 1 : -1);
}

void frmShipmentLoad::cmdClear()
{
    // Clear has no effect on the Details tab, where the shipment boxes are locked.
    if (m_sTab == u"HEADER")
        Clear_Shipment_Loading();
}

// Empties the shipment but keeps the client, so that another shipment of the same client can
// follow. The stored shipment is not touched.
void frmShipmentLoad::Clear_Shipment_Loading()
{
    cboCustomer->Clear();
    cboShipmentNo->Clear();
    dtpDate->setValue(platform::today());
    lblStatus->setCaption(QStringLiteral("DATA ENTRY"));
    for (DTPicker* picker : {dtpDespatchDate, dtpETD, dtpETA}) {
        // Today goes in before the null, so that the last date given to the picker is not one of
        // the previous shipment. The null decides the result: pickerDate returns an empty text
        // until a date is switched on.
        picker->setValue(platform::today());
        picker->setValue(QVariant());
    }
    for (ComboBox* box : {cboCarrier, cboDriver, cboRoute, cboShipMode})
        box->Clear();
    cboVehicle->setListIndex(-1);
    cboVehicle->setText(QString());
    for (TextBox* box : {txtAWB, txtHAWB, txtBL, txtVessel, txtVoyage, txtRemark})
        box->setText(QString());
    // One row is kept in each grid because it holds the titles.
    grdSO->setRows(1);
    grdPallet->setRows(1);
    grdContainer->setRows(1);
    // The chosen row and the button's tag are reset together: cmdDelivery_Click takes the order
    // from the tag, but its customer and delivery order number from the row.
    m_nOrderRow = 0;
    controls::setTag(cmdDelivery, QString());
    cmdDelivery->setCaption(Translate(QStringLiteral("Print DO")));
    cboContainer->Clear();
}

// ---- the shipment and its orders -------------------------------------------------------

void frmShipmentLoad::cmdGet()
{
    Load_Shipment_Loading();
}

// The comparison ignores case and outer blanks, so "abc" after "ABC" is no change. The order list
// is loaded again in either case, as long as a client is given.
void frmShipmentLoad::cboClient_LostFocus()
{
    const QString client = vb::Trim(cboClient->Text());
    // Moving through the box without changing the client keeps the shipment shown.
    if (client.compare(m_sShownClient, Qt::CaseInsensitive) != 0)
        cboShipmentNo->Clear();
    // Noted before the load, because loading can raise LostFocus again; the nested call then finds
    // the client unchanged and leaves the shipment number alone.
    m_sShownClient = client;
    if (!client.isEmpty())
        Load_Shipment_Orders();
}

// Shows the stored shipment; the look-up, Get, a save and Print DO all end up here. With a blank
// number, no answer or no record it returns before changing a control, so what the user entered
// stays.
void frmShipmentLoad::Load_Shipment_Loading()
{
    if (vb::Trim(cboShipmentNo->Text()).isEmpty())
        return;
    auto rs = ExecuteSQL(packing::ShipmentPacking::readCall(cboClient->Text(), cboShipmentNo->Text()));
    if (!rs || rs->Eof())
        return;
    // Reads from the open record set through a reference, so it may be used only until rs->Close()
    // below.
    const auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
    Combo_Show_Value(cboCarrier, text("Carrier"));
    // The stored vehicle, route and driver are not read back: the user gives them again.
    for (ComboBox* box : {cboVehicle, cboRoute, cboDriver})
        box->setText(QString());
    txtAWB->setText(text("AWB"));
    txtHAWB->setText(text("hawb"));
    txtBL->setText(text("bill_of_lading"));
    txtVessel->setText(text("VESSEL"));
    txtVoyage->setText(text("voyage_no"));
    Combo_Show_Value(cboShipMode, text("ship_mode"));
    sl::showPickerDate(dtpDespatchDate, rs->Fields(QStringLiteral("despatch_date")));
    sl::showPickerDate(dtpETD, rs->Fields(QStringLiteral("ETD")));
    sl::showPickerDate(dtpETA, rs->Fields(QStringLiteral("eta")));
    // The customer has to be in its box before the loads at the end, since the order, container
    // and pallet calls all send it.
    Combo_Show_Value(cboCustomer, text("Customer"));
    // The loading date is replaced only by a valid stored date; otherwise the date already shown
    // remains.
    const QDateTime shipDate = vb::CDate(rs->Fields(QStringLiteral("ship_date")));
    if (shipDate.isValid())
        dtpDate->setValue(shipDate.date());
    lblStatus->setCaption(text("Status"));
    txtRemark->setText(text("Remark"));
    // The record set is finished with before the three loads below send calls of their own.
    rs->Close();
    Load_Shipment_Orders();
    Load_Shipment_Containers();
    Load_Picked_Pallets(grdPallet, QString());
}

void frmShipmentLoad::Load_Shipment_Orders()
{
    // Loading disables the screen, which takes the focus from the client box and runs its
    // LostFocus once more: a second load inside this one would add the rows twice.
    if (m_bLoadingOrders)
        return;
    // Set before the grid is touched and taken back at the end. A std::exception from the load is
    // caught below so that the code still reaches that reset; a flag left on would block later
    // loads.
    m_bLoadingOrders = true;
    grdSO->setRows(1);
    try {
        Load_Grid(*grdSO, framework::callText(QStringLiteral("shipment_load_delivery_order_get "),
                                              {cboClient->Text(), cboCustomer->Text(), cboShipmentNo->Text()}));
        // "Y" in column 0 marks an order that belongs to this shipment. Row 0, the titles, is
        // skipped.
        for (int row = 1; row < grdSO->Rows(); ++row)
            if (grdSO->TextMatrix(row, 0) == u"Y")
                Set_Grid_Row_Bold(*grdSO, row, true);
    } catch (const std::exception&) {
        // The list is a view: what did load stays, the user may Get again.
    }
    // The chosen row is kept by its number, which may no longer exist: row 5 in a list that now
    // has 3 rows becomes 0, meaning no row. A row number that still fits is kept.
    if (m_nOrderRow >= grdSO->Rows())
        m_nOrderRow = 0;
    m_bLoadingOrders = false;
}

void frmShipmentLoad::cmdSave()
{
    saveHeader();
}

// Sends the header as shown and returns true only if the server answered with status 0. After any
// answer, a refusal included, the shipment is read again, so the screen shows what is stored; that
// reading also empties the vehicle, route and driver.
bool frmShipmentLoad::saveHeader()
{
    packing::PackingHeader h;
    h.user = userId();
    h.client = cboClient->Text();
    h.shipment = cboShipmentNo->Text();
    h.customer = cboCustomer->Text();
    h.packingDate = sl::pickerDate(dtpDate);
    h.carrier = cboCarrier->Text();
    h.vehicle = cboVehicle->Text();
    h.driver = cboDriver->Text();
    h.route = cboRoute->Text();
    h.despatchDate = sl::pickerDate(dtpDespatchDate);
    h.etd = sl::pickerDate(dtpETD);
    h.eta = sl::pickerDate(dtpETA);
    h.shipMode = cboShipMode->Text();
    h.awb = txtAWB->Text();
    h.hawb = txtHAWB->Text();
    h.billOfLading = txtBL->Text();
    h.vessel = txtVessel->Text();
    h.voyage = txtVoyage->Text();
    // The loading screen keeps no header container: each pallet has its own.
    h.remarks = txtRemark->Text();
    const packing::PackingAnswer answer = packing::ShipmentPacking::writeHeader(h);
    // Without an answer nothing is reloaded, so the user's entries stay on the screen.
    if (!answer.answered)
        return false;
    Show_Message(answer.message, answer.detail, answer.status == 0 ? platform::vbInformation : platform::vbCritical);
    // The number must be shown before the reload, which reads it from this box. A header sent with
    // a blank number thus goes on under the number the server answered.
    Combo_Show_Value(cboShipmentNo, answer.shipment);
    Load_Shipment_Loading();
    return answer.status == 0;
}

void frmShipmentLoad::grdSO_Click()
{
    if (!sl::hasDataRow(grdSO))
        return;
    // The old row is kept because the next line overwrites it, and it is needed to give that row
    // its bold back.
    const int previous = m_nOrderRow;
    m_nOrderRow = int(Grid_Select_Row(m_nOrderRow, *grdSO));
    // The click marks its row bold and takes the bold from the row clicked before: an
    // order of the shipment keeps it.
    if (previous > 0 && previous < grdSO->Rows() && previous != m_nOrderRow && grdSO->TextMatrix(previous, 0) == u"Y")
        Set_Grid_Row_Bold(*grdSO, previous, true);
    if (m_nOrderRow < 1)
        return;
    // Column 1 is the order number, beside the flag in 0, the customer in 2 and the delivery order
    // in 3. The tag is what cmdDelivery_Click works with; the caption merely shows it to the user.
    const QString order = grdSO->TextMatrix(m_nOrderRow, 1);
    controls::setTag(cmdDelivery, order);
    cmdDelivery->setCaption(Translate(QStringLiteral("Print DO")) + QStringLiteral(" : ") + order);
}

// Puts the order of the current row into the shipment or takes it out again. Without a shipment
// number it first offers to create one, because the assignment needs a number to refer to.
void frmShipmentLoad::grdSO_DblClick()
{
    cmdDelivery->setCaption(Translate(QStringLiteral("Print DO")));
    if (!sl::hasDataRow(grdSO))
        return;
    if (vb::Trim(cboShipmentNo->Text()).isEmpty()) {
        // Read before the question and the save: saveHeader loads the order list again, and the
        // grid's own current row cannot be relied on after that.
        const int row = grdSO->Row();
        if (!sl::ask(QStringLiteral("New Shipment Number?")))
            return;
        // Shown before saveHeader is called, because that reads the number from the box and writes
        // the header under it.
        Combo_Show_Value(cboShipmentNo, packing::ShipmentPacking::newNumber());
        saveHeader();
        // The reloaded list may be shorter than the one that was clicked. If the row is gone
        // nothing is assigned; otherwise it is made current again for the steps below.
        if (row < 1 || row >= grdSO->Rows())
            return;
        grdSO->setRow(row);
    }
    const int row = grdSO->Row();
    if (row < 1)
        return;
    // Anything but "Y", a blank included, counts as not assigned: "N" or blank becomes "Y", and
    // "Y" becomes "N".
    const bool assign = grdSO->TextMatrix(row, 0) != u"Y";
    grdSO->setTextMatrix(row, 0, assign ? QStringLiteral("Y") : QStringLiteral("N"));
    // An order taken out leaves an empty tag, on which cmdDelivery_Click returns at once.
    controls::setTag(cmdDelivery, assign ? grdSO->TextMatrix(row, 1) : QString());
    Set_Grid_Row_Bold(*grdSO, row, assign);
    // The customer (column 2) goes before the order number (column 1), unlike their order in the
    // grid.
    const packing::PackingAnswer answer = packing::ShipmentPacking::assign(
        userId(), cboClient->Text(), grdSO->TextMatrix(row, 2), grdSO->TextMatrix(row, 1), grdSO->TextMatrix(row, 3),
        cboShipmentNo->Text(), assign);
    if (!answer.answered)
        return;
    if (answer.status != 0) {
        // The flags shown must be the server's, not the refused toggle.
        Load_Shipment_Orders();
        Show_Message(answer.message, answer.detail, platform::vbCritical);
    }
    // The pallets on offer depend on the shipment's orders, so the list of pallets not loaded is
    // fetched again after the assignment.
    Load_Picked_Pallets(grdPallet, QString());
    cmdDelivery->setCaption(Translate(QStringLiteral("Print DO")) + QStringLiteral(" : ") + controls::tag(cmdDelivery));
}

// Also called from cmdAdd_Click, which asks a question of its own first; on that path the user has
// to say Yes twice before the shipment is closed.
void frmShipmentLoad::cmdClose_Click()
{
    if (!sl::ask(QStringLiteral("Close Shipment Packing?")))
        return;
    packing::ShipmentPacking::showStatusChange(
        packing::ShipmentPacking::changeStatus(true, cboClient->Text(), cboShipmentNo->Text(), userId()), lblStatus);
}

void frmShipmentLoad::Print_Container_List(bool preview)
{
    // Lives until the method ends, so the early return without a report runner also gives the
    // normal cursor back.
    framework::WaitCursor wait;
    const QString name =
        Get_Report_Template(cboClient->Text(), QStringLiteral("REPORT_TEMPLATE_SHIPMENT_CONTAINER"), QString(), true);
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(name);
    // The report takes its values by position: client, an empty second value, shipment number. The
    // second has to be set although it is empty, so that the number stays third.
    runner->Parm_List(1, vb::Trim(cboClient->Text()));
    runner->Parm_List(2, QString());
    runner->Parm_List(3, vb::Trim(cboShipmentNo->Text()));
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

// ---- containers and pallets ------------------------------------------------------------

void frmShipmentLoad::Load_Shipment_Containers()
{
    // With no containers on the server the list stays wholly empty, without the two fixed entries,
    // and tabPage_Click then selects nothing.
    cboContainer->Clear();
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("shipment_container_get "),
                                             {cboClient->Text(), cboCustomer->Text(), cboShipmentNo->Text()}));
    if (!rs || rs->Eof())
        return;
    for (; !rs->Eof(); rs->MoveNext())
        cboContainer->AddItem(rs->Text(QStringLiteral("Container")));
    rs->Close();
    // Both entries go in at position 0, so the one added last comes first. With containers C1 and
    // C2 the list becomes blank, "ALL PALLETS", C1, C2, and index 1 below selects "ALL PALLETS".
    cboContainer->AddItem(sl::kAllPallets, 0);
    cboContainer->AddItem(QString(), 0);
    cboContainer->setListIndex(1);
}

// Fills either pallet grid; the container decides what is listed, and an empty one gives the
// pallets not loaded. The grid is cut to its title row first, so a repeated call does not add rows
// twice.
void frmShipmentLoad::Load_Picked_Pallets(FlexGrid* grid, const QString& container)
{
    grid->setRows(1);
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("sales_order_picked_pallet_get "),
                                             {cboClient->Text(), cboCustomer->Text(), cboShipmentNo->Text(), container}));
    if (!rs || rs->Eof()) {
        // With just the title row left no row is fixed; a later load that brings pallets fixes it
        // again at the end.
        grid->setFixedRows(0);
        return;
    }
    // The load totals come with the pallet records and are taken from the first one, before the
    // loop moves on. They describe the container side, so loading the other grid leaves them
    // alone.
    if (grid == grdContainer) {
        lblVolume->setCaption(rs->Text(QStringLiteral("load_volume")));
        lblWeight->setCaption(rs->Text(QStringLiteral("load_weight")));
    }
    // The order of these names is the order of the grid's columns. Update_Pallet_Container reads
    // the pallet, order and customer from columns 0, 1 and 2, so the two must change together.
    static const char* const columns[] = {"pallet_no", "sales_order", "Customer", "pallet_volume", "pallet_weight",
                                          "Container"};
    for (; !rs->Eof(); rs->MoveNext()) {
        // The old row count is the index of the new row: with only the titles present it is 1, and
        // the first pallet goes into row 1.
        const int row = grid->Rows();
        grid->setRows(row + 1);
        for (int col = 0; col < 6; ++col)
            grid->setTextMatrix(row, col, rs->Text(QString::fromLatin1(columns[col])));
    }
    rs->Close();
    grid->setFixedRows(sl::hasDataRow(grid) ? 1 : 0);
}

// Sends the current pallet of either grid to the given container; an empty container takes it out.
// A refusal is shown here but not returned, so callers fetch the grids again to show where the
// pallet really is.
void frmShipmentLoad::Update_Pallet_Container(FlexGrid* grid, const QString& container)
{
    const int row = grid->Row();
    // Row 0 is the title row, so without a current pallet nothing is sent.
    if (row < 1 || row >= grid->Rows())
        return;
    auto rs = ExecuteSQL(framework::callText(
        QStringLiteral("sales_order_picked_pallet_container_update "),
        {userId(), cboClient->Text(), grid->TextMatrix(row, 2), grid->TextMatrix(row, 1), grid->TextMatrix(row, 0),
         cboShipmentNo->Text(), container}));
    if (!rs || rs->Eof())
        return;
    const int status = int(Text_To_Number(rs->Text(QStringLiteral("sqlstatus"))));
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    if (status != 0)
        Show_Message(message, detail, platform::vbCritical);
}

// A move changes both sides, so both lists are read from the server instead of shifting a row
// between the grids. This also corrects the view after a refused move.
void frmShipmentLoad::reloadPalletGrids()
{
    Load_Picked_Pallets(grdPallet, QString());
    Load_Picked_Pallets(grdContainer, cboContainer->Text());
}

// False means there was no pallet in the list or no real container chosen. True means that the
// checks were passed, not that the server accepted the move; a refusal has been shown by
// Update_Pallet_Container.
bool frmShipmentLoad::loadPallet()
{
    if (!sl::hasDataRow(grdPallet))
        return false;
    const QString container = vb::Trim(cboContainer->Text());
    // "ALL PALLETS" lists every loaded pallet; a pallet cannot go into it.
    if (container.isEmpty() || container.compare(sl::kAllPallets, Qt::CaseInsensitive) == 0) {
        Show_Message(QStringLiteral("Please specify container number bing loaded"), QString(), platform::vbCritical);
        return false;
    }
    Update_Pallet_Container(grdPallet, cboContainer->Text());
    reloadPalletGrids();
    return true;
}

// Loads a pallet as the Add button does, but does not offer to close the shipment after the last
// one.
void frmShipmentLoad::grdPallet_DblClick()
{
    loadPallet();
}

void frmShipmentLoad::cmdAdd_Click()
{
    // Remembered before the move, since loadPallet also returns false for an empty list. With
    // nothing left to load, the button goes straight to the closing question.
    const bool hadPallet = sl::hasDataRow(grdPallet);
    if (hadPallet && !loadPallet())
        return;
    // Checked again after the reload. With one pallet the grid has 2 rows before the move and 1
    // after it, so the closing question follows; with pallets remaining the method ends here.
    if (sl::hasDataRow(grdPallet))
        return;
    if (sl::ask(QStringLiteral("Close Shipment?"), true))
        cmdClose_Click();
}

void frmShipmentLoad::takeOutPallet()
{
    if (!sl::hasDataRow(grdContainer))
        return;
    // The empty container is what takes the pallet out; it then appears in the list of pallets not
    // loaded.
    Update_Pallet_Container(grdContainer, QString());
    reloadPalletGrids();
}

void frmShipmentLoad::grdContainer_Click()
{
    // A click while the title row is current, or in an empty list, asks nothing.
    if (!sl::hasDataRow(grdContainer) || grdContainer->Row() < 1)
        return;
    // A click in the list is easily a slip: it asks before the pallet comes out.
    const QString pallet = grdContainer->TextMatrix(grdContainer->Row(), 0);
    if (!sl::ask(QStringLiteral("Remove pallet %1 from the container?").arg(pallet), true))
        return;
    takeOutPallet();
}

// Pressing the button is a deliberate act, so unlike a click in the list it takes the current
// pallet out without asking.
void frmShipmentLoad::cmdRemove_Click()
{
    takeOutPallet();
}

void frmShipmentLoad::cboContainer_Click()
{
    // Emptied before the test, so that choosing the blank entry shows no pallets instead of those
    // of the previous container.
    grdContainer->setRows(1);
    const QString container = vb::Trim(cboContainer->Text());
    if (container.isEmpty())
        return;
    Load_Picked_Pallets(grdContainer, cboContainer->Text());
}

// Lets the user type a container the shipment does not have yet. It is added to the list and
// selected, but nothing is sent: the server first gets the name with a pallet that is loaded into
// it.
void frmShipmentLoad::cboContainer_LostFocus()
{
    const QString container = vb::Trim(cboContainer->Text());
    if (container.isEmpty())
        return;
    if (Find_In_List(container, cboContainer))
        return;
    cboContainer->AddItem(container);
    cboContainer->setListIndex(cboContainer->NewIndex());
}

// ---- the delivery order of the chosen order --------------------------------------------

void frmShipmentLoad::cmdDelivery_Click()
{
    // An order that already has a delivery order is just printed and its advice mailed. Otherwise
    // the load summary is updated and the delivery order generated first. The tag is empty until
    // an order has been clicked or assigned.
    const QString order = vb::Trim(controls::tag(cmdDelivery));
    if (order.isEmpty())
        return;
    // A copy of the chosen row, because processEvents below can let another click in and change
    // m_nOrderRow. The number must go back to the row this run began with.
    const int row = m_nOrderRow;
    QString deliveryOrder = row >= 1 && row < grdSO->Rows() ? vb::Trim(grdSO->TextMatrix(row, 3)) : QString();
    // The advice goes to the order's customer; the generation answers it for a new one.
    QString customer = row >= 1 && row < grdSO->Rows() ? grdSO->TextMatrix(row, 2) : QString();
    // "ALL PALLETS" is no container: the load and the delivery order get none.
    QString container = cboContainer->Text();
    if (vb::Trim(container).compare(sl::kAllPallets, Qt::CaseInsensitive) == 0)
        container.clear();
    // Declared outside the try block so that the handler can log the last call that was built.
    QString text;
    framework::WaitCursor wait;
    try {
        // A number in column 3 means the order has its delivery order, so a further click prints
        // it again without generating a second one.
        if (deliveryOrder.isEmpty()) {
            text = framework::callText(QStringLiteral("update_load_summary "),
                                       {cboClient->Text(), order, order, QString(), userId(), cboCarrier->Text(),
                                        container, cboVehicle->Text(), cboRoute->Text(), cboDriver->Text()});
            // The load summary must have been written before the delivery order is generated; if
            // it fails, nothing is generated, printed or mailed.
            if (!Execute_Update(text, true)) {
                return;
            }
            QCoreApplication::processEvents();
            const auto C = [](const QString& v) { return Sql_Value(v, QStringLiteral("C")); };
            const QString etd = Sql_Value(sl::pickerDate(dtpETD), QStringLiteral("DATE"));
            const QString null = QStringLiteral("NULL");
            // The values go by position, so the NULLs hold places and must not be left out. The
            // ETD is sent twice, as the fourth and the seventh value.
            text = QStringLiteral("generate_do ")
                   + QStringList{C(order),           null,           C(userId()),        etd,
                                 C(QStringLiteral("Y")), null,       etd,                C(container),
                                 C(cboCarrier->Text()), C(cboShipMode->Text()), C(txtVessel->Text()),
                                 C(txtVoyage->Text()), null,         C(cboRoute->Text()), C(txtAWB->Text()),
                                 C(txtHAWB->Text()), C(txtBL->Text()), null,               null}
                         .join(QStringLiteral(", "));
            auto rs = ExecuteSQL(text);
            if (!rs || rs->Eof()) {
                return;
            }
            const int status = int(Text_To_Number(rs->Text(QStringLiteral("sqlstatus"))));
            // Only a negative status stops here; zero and positive values go on. That differs from
            // the pallet update and the order assignment, where any status but 0 is a refusal.
            if (status < 0) {
                const QString message = rs->Text(QStringLiteral("sqlmsg"));
                const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
                rs->Close();
                Show_Message(message, detail, platform::vbCritical);
                return;
            }
            // Both values are read before the record set is closed, and the customer answered here
            // replaces the one taken from the grid.
            deliveryOrder = rs->Text(QStringLiteral("delivery_order_no"));
            customer = rs->Text(QStringLiteral("Customer"));
            rs->Close();
            // The range is tested again because the list may have been reloaded since the row was
            // copied.
            if (row >= 1 && row < grdSO->Rows())
                grdSO->setTextMatrix(row, 3, deliveryOrder);
        }
        Print_Report_Template(QStringLiteral("REPORT_TEMPLATE_DO"), cboClient->Text(), cboCustomer->Text(),
                              deliveryOrder, true, 1);
        EmailDeliveryAdvice(cboClient->Text(), customer, order, deliveryOrder);
        QCoreApplication::processEvents();
        // Reads the shipment again so that the lists show the state after the delivery order; with
        // a blank shipment number this does nothing.
        cmdGet();
    } catch (const std::exception& e) {
        // Logged under the name cmdDO_Click, not under this method's own name, so that is the text
        // to look for in the log. The user gets no message from here.
        Log_Error(Name() + QStringLiteral(".cmdDO_Click"), text, -1, QString::fromUtf8(e.what()));
    }
}
