// The truck loading screen: the selection fields and look-ups, the pending and loading
// grids, selecting and unselecting delivery orders (buttons, double-clicks, scanning),
// the truck's limits and the load's summary, the despatch data written for a clicked
// order, and the load's documents in counter order.

#include "packing/frmTruckLoading.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "controls/UpDown.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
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
#include "framework/Numbering.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "packing/ShipmentPacking.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QStyle>

#include <cmath>

using namespace controls;

namespace {

// These two values are the stage argument of get_loadref_do2: Load_Pending_Orders asks for WAITING
// rows and Load_Loading_Orders for LOADING rows. Load_Open_Load_Refs passes LOADING as well, so a
// changed spelling here affects both grids and the list of load references.
const QString kWaiting = QStringLiteral("WAITING");
const QString kLoading = QStringLiteral("LOADING");
const char* const kNoOrders = "There is no sales order selected for loading.";

// C and D turn screen text into SQL values for the calls whose argument list is joined by hand.
// Calls built with framework::callText get the bare text instead, so a value must not go through
// both.
QString C(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

QString D(const QString& text)
{
    return Sql_Value(text, QStringLiteral("DATE"));
}

// The status row of a call: -999 when none came back.
struct Status {
    // The starting value means that no row was read. A negative number from the server is a
    // refusal, and zero or more lets the caller go on.
    int status = -999;
    QString message, detail;
};

// Runs the call and copies the first row's three status columns before closing the recordset. With
// no recordset or no row the result keeps -999 and empty texts, which lets accepted() tell a
// missing answer from a refusal.
Status statusOf(const QString& call)
{
    Status s;
    auto rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return s;
    s.status = int(Text_To_Number(rs->Text(QStringLiteral("sqlstatus"))));
    s.message = rs->Text(QStringLiteral("sqlmsg"));
    s.detail = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    return s;
}

// A refusal is shown; true when the call went through.
bool accepted(const Status& s)
{
    if (s.status == -999)
        return false;
    if (s.status < 0) {
        Show_Message(s.message, s.detail, platform::vbCritical);
        return false;
    }
    return true;
}

} // namespace

// The controls must exist before the events are connected, because connectEvents uses the member
// pointers that declareControls_ fills. Default values, grid titles and counter tags are set
// later, in loadScreen.
frmTruckLoading::frmTruckLoading() : Screen(QStringLiteral("frmTruckLoading"), 15120, 9000)
{
    setCaption(QStringLiteral("Warehouse Operation: Truck Loading"));
    declareControls_();
    connectEvents();
}

frmTruckLoading::~frmTruckLoading() = default;

// Builds the controls from one table and then looks each one up by name, so a name in the table
// and the name in its ctl call must stay equal. Positions are relative to the named frame: the
// warehouse label stands at 120 inside fraSelectOption, while an entry without a frame is placed
// on the screen itself.
void frmTruckLoading::declareControls_()
{
    const QString sel = QStringLiteral("fraSelectOption");
    const QString ref = QStringLiteral("fraLoadRef");
    const QString sum = QStringLiteral("fraLoading");
    const QString prt = QStringLiteral("fraPrintOption");
    declareControls(this, {
        {Kind::Frame, sel, "Select Options", 120, 60, 4200, 2400},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 330, 1680, 255, sel},
        {Kind::ComboBox, "cboWarehouse", "", 1860, 300, 2220, 315, sel},
        {Kind::Label, "lblClient", "Client", 120, 750, 1680, 255, sel},
        {Kind::ComboBox, "cboClient", "", 1860, 720, 2220, 315, sel},
        {Kind::Label, "lblCustomer", "Customer", 120, 1170, 1680, 255, sel},
        {Kind::ComboBox, "cboCustomer", "", 1860, 1140, 2220, 315, sel},
        {Kind::Label, "lblDespatchGrid", "Despatch Station", 120, 1590, 1680, 255, sel},
        {Kind::ComboBox, "cboDespatchGrid", "", 1860, 1560, 2220, 315, sel, -1, 0, 2},
        {Kind::Label, "lblRouteID", "Route ID", 120, 2010, 1680, 255, sel},
        {Kind::ComboBox, "cboRouteID", "", 1860, 1980, 2220, 315, sel},
        {Kind::Frame, ref, "", 4440, 60, 6960, 2400},
        {Kind::Label, "lblLoadRef", "Load Reference", 120, 330, 1560, 255, ref},
        {Kind::ComboBox, "cboLoadRef", "", 1740, 300, 1680, 315, ref},
        {Kind::Label, "lblDespatchDate", "Despatch Date", 120, 750, 1560, 255, ref},
        {Kind::TextBox, "txtDespatchDate", "", 1740, 720, 1320, 315, ref},
        {Kind::CommandButton, "cmdDate", "", 3080, 720, 340, 315, ref},
        {Kind::Label, "lblDeliveryDate", "Delivery Date", 120, 1170, 1560, 255, ref},
        {Kind::ComboBox, "cboDeliveryDate", "", 1740, 1140, 1680, 315, ref},
        {Kind::Label, "lblVehicle", "Vehicle Number", 120, 1590, 1560, 255, ref},
        {Kind::ComboBox, "cboVehicle", "", 1740, 1560, 1680, 315, ref},
        {Kind::Label, "lblDriver", "Driver", 120, 2010, 1560, 255, ref},
        {Kind::ComboBox, "cboDriver", "", 1740, 1980, 1680, 315, ref},
        {Kind::Label, "lblCarrier", "Carrier", 3540, 330, 1800, 255, ref},
        {Kind::ComboBox, "cboCarrier", "", 5400, 300, 1440, 315, ref},
        {Kind::Label, "lblContainer", "Container Number", 3540, 750, 1800, 255, ref},
        {Kind::ComboBox, "cboContainer", "", 5400, 720, 1440, 315, ref},
        {Kind::Label, "lblShipMode", "Shipping Mode", 3540, 1170, 1800, 255, ref},
        {Kind::ComboBox, "cboShipMode", "", 5400, 1140, 1440, 315, ref},
        {Kind::Label, "lblVessel", "Vessel / Airline", 3540, 1590, 1800, 255, ref},
        {Kind::TextBox, "txtVessel", "", 5400, 1560, 1440, 315, ref},
        {Kind::Label, "lblVoyage", "Voyage / Flight No", 3540, 2010, 1800, 255, ref},
        {Kind::TextBox, "txtVoyage", "", 5400, 1980, 1440, 315, ref},
        {Kind::Label, "lblAWB", "Airway Bill", 11520, 150, 1800, 255},
        {Kind::TextBox, "txtAWB", "", 13380, 120, 1620, 315},
        {Kind::Label, "lblHAWB", "House Airway Bill", 11520, 540, 1800, 255},
        {Kind::TextBox, "txtHAWB", "", 13380, 510, 1620, 315},
        {Kind::Label, "lblBL", "Bill of Lading", 11520, 930, 1800, 255},
        {Kind::TextBox, "txtBL", "", 13380, 900, 1620, 315},
        {Kind::Label, "lblLoadWeight", "Load Weight Limit", 11520, 1320, 1800, 255},
        {Kind::TextBox, "txtTruckLoadWeight", "", 13380, 1290, 1620, 315, QString(), -1, AlignRight},
        {Kind::Label, "lblLoadVolume", "Load Volume Limit", 11520, 1710, 1800, 255},
        {Kind::TextBox, "txtTruckLoadVolume", "", 13380, 1680, 1620, 315, QString(), -1, AlignRight},
        {Kind::Label, "lblUnSelected", "Pending Delivery Orders", 120, 2580, 4000, 255},
        {Kind::FlexGrid, "grdUnSelected", "", 120, 2850, 6900, 3900},
        {Kind::CommandButton, "cmdSelect", ">", 7140, 3900, 600, 495},
        {Kind::CommandButton, "cmdUnSelect", "<", 7140, 4560, 600, 495},
        {Kind::Label, "lblSelected", "Loading Delivery Orders", 7860, 2580, 4000, 255},
        {Kind::FlexGrid, "grdSelected", "", 7860, 2850, 7140, 3900},
        {Kind::TabStrip, "tabScan", "", 120, 6900, 3000, 375},
        {Kind::TextBox, "txtScan", "", 3240, 6930, 3780, 315},
        {Kind::Frame, sum, "Loaded Summary", 120, 7380, 6900, 1500},
        {Kind::Label, "lblNumDO", "Number of DO", 120, 330, 1400, 255, sum},
        {Kind::TextBox, "txtNumDO", "", 1560, 300, 900, 315, sum, -1, AlignRight},
        {Kind::Label, "lblItemCountCaption", "Item Count", 2640, 330, 1100, 255, sum},
        {Kind::Label, "lblItemCount", "", 3780, 330, 900, 255, sum, -1, AlignRight},
        {Kind::Label, "lblItemQtyCaption", "Unit Count", 4860, 330, 1000, 255, sum},
        {Kind::Label, "lblItemQty", "", 5880, 330, 900, 255, sum, -1, AlignRight},
        {Kind::Label, "lblVolumeCaption", "Volume (m3)", 120, 810, 1400, 255, sum},
        {Kind::Label, "lblVolume", "", 1560, 810, 900, 255, sum, -1, AlignRight},
        {Kind::Label, "lblWeightCaption", "Weight (kg)", 2640, 810, 1100, 255, sum},
        {Kind::Label, "lblWeight", "", 3780, 810, 900, 255, sum, -1, AlignRight},
        {Kind::Frame, prt, "Print Option", 7860, 6900, 4200, 1980},
        {Kind::Label, "lblCopy", "Manifest", 120, 330, 1800, 255, prt, 0},
        {Kind::TextBox, "txtCopy", "0", 1980, 300, 500, 315, prt, 0, AlignRight},
        {Kind::UpDown, "udnCopy", "", 2480, 300, 255, 315, prt, 0},
        {Kind::Label, "lblCopy", "Carrier Order", 120, 720, 1800, 255, prt, 1},
        {Kind::TextBox, "txtCopy", "0", 1980, 690, 500, 315, prt, 1, AlignRight},
        {Kind::UpDown, "udnCopy", "", 2480, 690, 255, 315, prt, 1},
        {Kind::Label, "lblCopy", "Invoice", 120, 1110, 1800, 255, prt, 2},
        {Kind::TextBox, "txtCopy", "0", 1980, 1080, 500, 315, prt, 2, AlignRight},
        {Kind::UpDown, "udnCopy", "", 2480, 1080, 255, 315, prt, 2},
        {Kind::Label, "lblCopy", "Summary", 120, 1500, 1800, 255, prt, 3},
        {Kind::TextBox, "txtCopy", "0", 1980, 1470, 500, 315, prt, 3, AlignRight},
        {Kind::UpDown, "udnCopy", "", 2480, 1470, 255, 315, prt, 3},
        {Kind::CommandButton, "cmdPallet", "Pallet Dimensions", 12180, 6840, 2820, 735},
        {Kind::CommandButton, "cmdJobCost", "Job Cost Entry", 12180, 7560, 2820, 495},
        {Kind::CommandButton, "cmdConnote", "Connote", 12180, 8160, 2820, 495},
    });
    cboWarehouse = ctl<ComboBox>(this, "cboWarehouse");
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboCustomer = ctl<ComboBox>(this, "cboCustomer");
    cboDespatchGrid = ctl<ComboBox>(this, "cboDespatchGrid");
    cboRouteID = ctl<ComboBox>(this, "cboRouteID");
    cboLoadRef = ctl<ComboBox>(this, "cboLoadRef");
    txtDespatchDate = ctl<TextBox>(this, "txtDespatchDate");
    cboDeliveryDate = ctl<ComboBox>(this, "cboDeliveryDate");
    cboVehicle = ctl<ComboBox>(this, "cboVehicle");
    cboDriver = ctl<ComboBox>(this, "cboDriver");
    cboCarrier = ctl<ComboBox>(this, "cboCarrier");
    cboContainer = ctl<ComboBox>(this, "cboContainer");
    cboShipMode = ctl<ComboBox>(this, "cboShipMode");
    txtVessel = ctl<TextBox>(this, "txtVessel");
    txtVoyage = ctl<TextBox>(this, "txtVoyage");
    txtAWB = ctl<TextBox>(this, "txtAWB");
    txtHAWB = ctl<TextBox>(this, "txtHAWB");
    txtBL = ctl<TextBox>(this, "txtBL");
    txtTruckLoadWeight = ctl<TextBox>(this, "txtTruckLoadWeight");
    txtTruckLoadWeight->setToolTipText(QStringLiteral("Load Weight Capacity (kg)"));
    txtTruckLoadVolume = ctl<TextBox>(this, "txtTruckLoadVolume");
    txtTruckLoadVolume->setToolTipText(QStringLiteral("Load Volume Capacity (m3)"));
    grdUnSelected = ctl<FlexGrid>(this, "grdUnSelected");
    grdUnSelected->setToolTipText(QStringLiteral("Double Click on row to Select"));
    grdSelected = ctl<FlexGrid>(this, "grdSelected");
    grdSelected->setToolTipText(QStringLiteral("Double Click on row to De-select"));
    ctl<CommandButton>(this, "cmdSelect")->setToolTipText(QStringLiteral("Select Delivery Order"));
    ctl<CommandButton>(this, "cmdUnSelect")->setToolTipText(QStringLiteral("De-selected Delivery Order"));
    ctl<CommandButton>(this, "cmdDate")->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    tabScan = ctl<TabStrip>(this, "tabScan");
    // The first text is the key that txtScan_KeyPress compares to decide between loading and
    // unloading a scanned order, so it must stay SELECT or UNSELECT even if the visible caption
    // changes.
    tabScan->Tabs().Add(0, QStringLiteral("SELECT"), QStringLiteral("SELECT"))
        ->setToolTipText(QStringLiteral("Select Scanning"));
    tabScan->Tabs().Add(0, QStringLiteral("UNSELECT"), QStringLiteral("UNSELECT"))
        ->setToolTipText(QStringLiteral("UnSelect Scanning"));
    txtScan = ctl<TextBox>(this, "txtScan");
    txtScan->setToolTipText(QStringLiteral("Scan Delivery Order To DeSelect"));
    txtNumDO = ctl<TextBox>(this, "txtNumDO");
    lblItemCount = ctl<Label>(this, "lblItemCount");
    lblItemQty = ctl<Label>(this, "lblItemQty");
    lblVolume = ctl<Label>(this, "lblVolume");
    lblWeight = ctl<Label>(this, "lblWeight");
    // The four counters share one name and are told apart by the index given in the table, so
    // counter 2 is found as txtCopy(2). Their order here is the order in which loadScreen tags
    // them and Print_Load_Documents prints them.
    for (int i = 0; i < 4; ++i) {
        txtCopy[i] = ctl<TextBox>(this, QStringLiteral("txtCopy(%1)").arg(i));
        txtCopy[i]->setToolTipText(QStringLiteral("Number of copies - Max: 9"));
        udnCopy[i] = ctl<UpDown>(this, QStringLiteral("udnCopy(%1)").arg(i));
    }
    cmdPallet = ctl<CommandButton>(this, "cmdPallet");
    cmdPallet->setToolTipText(QStringLiteral("Update Despatch Pallet Dimensions / Weight"));
    cmdJobCost = ctl<CommandButton>(this, "cmdJobCost");
    cmdJobCost->setToolTipText(QStringLiteral("Update Job Costs"));
    cmdConnote = ctl<CommandButton>(this, "cmdConnote");
    cmdConnote->setToolTipText(QStringLiteral("Print Consignment Note"));
}

void frmTruckLoading::connectEvents()
{
    // Remembers that the client text has changed since the last look-up. The drop-down uses it to
    // decide whether the present text is a search text or just the client chosen earlier.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    connect(cboClient, &ComboBox::KeyPress, this, [](int& key) {
        // Small letters are turned into capitals while they are typed, so key 97 (a) becomes 65
        // (A). Codes in the range that have no capital form, such as 123, pass through unchanged.
        if (key >= 97 && key <= 255)
            key = QChar(key).toUpper().unicode();
    });
    connect(cboClient, &ComboBox::LostFocus, this, &frmTruckLoading::cboClient_LostFocus);
    connect(cboWarehouse, &ComboBox::LostFocus, this, &frmTruckLoading::cboWarehouse_LostFocus);
    connect(cboVehicle, &ComboBox::LostFocus, this, [this] { Show_Truck_Limits(cboVehicle->Text()); });
    stock::lookUpOnDropDown(cboClient, [this] {
        // Text that was not typed since the last look-up is emptied first, so that the list opens
        // unfiltered. Typed text stays and is handed to the list as the search text.
        if (!m_bClientTyped)
            cboClient->setText(QString());
        Popup_Help_List(QStringLiteral("CLIENT"), cboClient, cboClient->Text(), cboWarehouse->Text(), QString(),
                        nullptr, QStringLiteral("WHSE_CLIENT"));
        // Reset after the look-up, so that a client filled in by the list does not count as typed
        // the next time the box is dropped down.
        m_bClientTyped = false;
    });
    stock::lookUpOnDropDown(cboLoadRef, [this] {
        Popup_Help_List(QStringLiteral("LOAD REFERENCE"), cboLoadRef, cboClient->Text(), cboLoadRef->Text(),
                        cboWarehouse->Text());
        // A chosen reference loads both grids at once. If the box is still blank after the list,
        // the screen is left as it was.
        if (!vb::Trim(cboLoadRef->Text()).isEmpty())
            cmdGet();
    });
    stock::lookUpOnDropDown(cboWarehouse, [this] {
        // Client, load reference and grid rows belong to the warehouse shown so far, so they are
        // emptied before another can be picked. cmdClear leaves the warehouse box alone, which is
        // why its text can still be passed to the look-up on the next line.
        cmdClear();
        Popup_Help_List(QStringLiteral("WAREHOUSE"), cboWarehouse, cboWarehouse->Text(), QString(), QString());
    });
    stock::lookUpOnDropDown(cboCustomer, [this] {
        Customer_Help(cboCustomer, cboClient->Text(), cboCustomer->Text(), QStringLiteral("CODE"));
    });
    packing::connectTransportLookUps({cboCarrier, cboVehicle, cboDriver, cboShipMode, cboRouteID, cboWarehouse});
    connect(ctl<CommandButton>(this, "cmdDate"), &CommandButton::Click, this,
            [this] { Popup_Date(txtDespatchDate->Text(), txtDespatchDate); });
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the handler runs long after the loop has ended.
        // The arrows keep the number between 0 and 9: at 8 an up click gives 9, and a further one
        // changes nothing.
        connect(udnCopy[i], &UpDown::UpClick, this, [this, i] {
            const long n = long(Text_To_Number(txtCopy[i]->Text()));
            if (n < 9)
                txtCopy[i]->setText(QString::number(n + 1));
        });
        connect(udnCopy[i], &UpDown::DownClick, this, [this, i] {
            const long n = long(Text_To_Number(txtCopy[i]->Text()));
            if (n > 0)
                txtCopy[i]->setText(QString::number(n - 1));
        });
    }
    connect(grdUnSelected, &FlexGrid::Click, this, &frmTruckLoading::grdUnSelected_Click);
    connect(grdSelected, &FlexGrid::Click, this, &frmTruckLoading::grdSelected_Click);
    // A grid with only its title row has one row, so a double-click there is ignored. Otherwise it
    // does the same as the button between the grids.
    connect(grdUnSelected, &FlexGrid::DblClick, this, [this] {
        if (grdUnSelected->Rows() > 1)
            cmdSelect_Click();
    });
    connect(grdSelected, &FlexGrid::DblClick, this, [this] {
        if (grdSelected->Rows() > 1)
            cmdUnSelect_Click();
    });
    connect(ctl<CommandButton>(this, "cmdSelect"), &CommandButton::Click, this, &frmTruckLoading::cmdSelect_Click);
    connect(ctl<CommandButton>(this, "cmdUnSelect"), &CommandButton::Click, this,
            &frmTruckLoading::cmdUnSelect_Click);
    connect(txtScan, &TextBox::KeyPress, this, &frmTruckLoading::txtScan_KeyPress);
    // Changing the scan direction moves the cursor back to the scan box, so the next scan lands
    // there without another click.
    connect(tabScan, &TabStrip::Click, this, [this] { Set_Focus(txtScan); });
    connect(cmdPallet, &CommandButton::Click, this, &frmTruckLoading::cmdPallet_Click);
    connect(cmdJobCost, &CommandButton::Click, this, &frmTruckLoading::cmdJobCost_Click);
    connect(cmdConnote, &CommandButton::Click, this, &frmTruckLoading::cmdConnote_Click);
}

// ---- frame -------------------------------------------------------------------------------

void frmTruckLoading::loadScreen()
{
    // The job cost button starts hidden because no client is known yet. cboClient_LostFocus shows
    // it when the client's JOB_COSTING parameter is Y.
    cmdJobCost->setVisible(false);
    Combo_Show_Value(cboWarehouse, g_sClientWarehouse);
    Load_Grid_Title(QStringLiteral("TRUCKLOAD"), 2, *grdUnSelected, nullptr, QString());
    Load_Grid_Title(QStringLiteral("TRUCKLOAD"), 2, *grdSelected, nullptr, QString());
    cmdClear();
    // The tags must stand in the same order as the four captions in declareControls_: Manifest,
    // Carrier Order, Invoice, Summary. Print_Load_Documents chooses the document by tag, so a
    // swapped pair would print one document under the other's counter.
    const char* tags[] = {"MANIFEST", "CARRIER", "INVOICE", "SUMMARY"};
    for (int i = 0; i < 4; ++i)
        controls::setTag(txtCopy[i], QString::fromLatin1(tags[i]));
    // Set after cmdClear, which empties the client box, so that this clearing is not taken for
    // typing.
    m_bClientTyped = false;
    // Below level 40 the warehouse is fixed as soon as it holds one, the first one
    // included: it must not stay open until it first loses the focus.
    if (!vb::Trim(cboWarehouse->Text()).isEmpty() && g_oLogin->AccessLvl() < 40)
        cboWarehouse->setEnabled(false);
}

// The letters change with the load shown. Code that changes m_sLetters also calls Set_Tool_Bar,
// since the new value alone does not redraw the bar.
QString frmTruckLoading::toolBarLetters() const
{
    return m_sLetters;
}

void frmTruckLoading::Form_Activate()
{
    Screen::Form_Activate();
    Set_Focus(txtScan);
}

void frmTruckLoading::Form_Unload(bool& Cancel)
{
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

void frmTruckLoading::cmdHelp()
{
    Show_Online_Help(QStringLiteral("DESPATCH MODULE"));
}

QString frmTruckLoading::LoadReference() const
{
    return cboLoadRef->Text();
}

QString frmTruckLoading::userId() const
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

// Empties the load and what was entered for its truck, and sets both dates to today. The warehouse
// stays, because the user normally goes on working in the same one and the warehouse look-up still
// needs its text after calling this.
void frmTruckLoading::cmdClear()
{
    cboClient->Clear();
    cboLoadRef->Clear();
    // One row is the title row, so this removes the orders and keeps the column headings.
    grdUnSelected->setRows(1);
    grdSelected->setRows(1);
    txtDespatchDate->setText(vb::Format(platform::today(), QStringLiteral("Short Date")));
    for (ComboBox* box : {cboCarrier, cboDriver, cboContainer, cboVehicle})
        box->Clear();
    Combo_Show_Value(cboDeliveryDate, vb::Format(platform::today(), QStringLiteral("Short Date")));
    Clear_Load_Summary();
    for (TextBox* box : {txtScan, txtTruckLoadWeight, txtTruckLoadVolume})
        box->setText(QString());
}

// Empties the totals without asking the server. It serves cmdClear and the end of
// Print_Load_Summary, where no load is left to sum up.
void frmTruckLoading::Clear_Load_Summary()
{
    txtNumDO->setText(QString());
    for (Label* label : {lblItemCount, lblItemQty, lblVolume, lblWeight})
        label->setCaption(QString());
}

// Refills the grids for the present selection. Both are emptied before the warehouse is checked,
// so a refused request leaves no rows from an earlier selection. Pending orders need only a
// warehouse, while the loading grid is filled only when a load reference is given.
void frmTruckLoading::cmdGet()
{
    grdUnSelected->setRows(1);
    grdSelected->setRows(1);
    if (vb::Trim(cboWarehouse->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify select options."), QStringLiteral("Minimum option: Warehouse"),
                     platform::vbCritical);
        return;
    }
    Load_Pending_Orders();
    if (!vb::Trim(cboLoadRef->Text()).isEmpty())
        Load_Loading_Orders();
}

// Asks for the waiting orders with all selection fields as filters. The arguments go by position:
// the empty fourth one is the place where Load_Loading_Orders passes the load reference, and
// customer, despatch station and route follow it.
void frmTruckLoading::Load_Pending_Orders()
{
    grdUnSelected->setRows(1);
    // The remembered row belongs to the old contents. After a reload it could point at another
    // order or past the end, so the next click starts with no previous row to restore.
    m_nPendingRow = 0;
    Load_Grid(*grdUnSelected,
              framework::callText(QStringLiteral("get_loadref_do2 "),
                                  {cboWarehouse->Text(), cboClient->Text(), kWaiting, QString(), cboCustomer->Text(),
                                   cboDespatchGrid->Text(), cboRouteID->Text()}));
}

// Loads the orders of the current load and brings everything that depends on them up to date:
// totals, tool bar and truck limits. Customer, station and route are not passed, so the grid is
// not narrowed by those fields and shows what the load reference gives.
void frmTruckLoading::Load_Loading_Orders()
{
    grdSelected->setRows(1);
    m_nLoadingRow = 0;
    Load_Grid(*grdSelected, framework::callText(QStringLiteral("get_loadref_do2 "),
                                                {cboWarehouse->Text(), cboClient->Text(), kLoading, cboLoadRef->Text()}));
    Show_Load_Summary();
    // Printing and previewing are offered only when the load has at least one order. With just the
    // title row the bar falls back to the single letter G.
    m_sLetters = grdSelected->Rows() > 1 ? QStringLiteral("CGPV") : QStringLiteral("G");
    Set_Tool_Bar(Name(), Caption(), m_sLetters);
    Show_Truck_Limits(cboVehicle->Text());
}

// Appends the client's open loads and selects the first, or nothing when there are none. It does
// not empty the list itself; the caller does that first, otherwise the entries would double.
void frmTruckLoading::Load_Open_Load_Refs()
{
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("open_load_ref_get "), {cboClient->Text(), kLoading}));
    for (; rs && !rs->Eof(); rs->MoveNext())
        cboLoadRef->AddItem(rs->Text(QStringLiteral("load_summary")));
    cboLoadRef->setListIndex(cboLoadRef->ListCount() > 0 ? 0 : -1);
}

// The order of steps matters: the old references go first, Load_Open_Load_Refs then selects the
// client's first open load, and cmdGet reads that selection to fill the loading grid. With a blank
// client only the references are cleared and the grids keep their rows.
void frmTruckLoading::cboClient_LostFocus()
{
    cboLoadRef->Clear();
    const QString client = vb::Trim(cboClient->Text());
    if (client.isEmpty())
        return;
    Load_Open_Load_Refs();
    cmdGet();
    cmdJobCost->setVisible(Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                                QStringLiteral("JOB_COSTING"))
                           == u"Y");
    Set_Focus(txtScan);
}

// Once a warehouse is set, users below access level 40 cannot change it again. The despatch
// stations depend on the warehouse, so their list is filled here and not in loadScreen.
void frmTruckLoading::cboWarehouse_LostFocus()
{
    if (vb::Trim(cboWarehouse->Text()).isEmpty())
        return;
    if (g_oLogin->AccessLvl() < 40)
        cboWarehouse->setEnabled(false);
    Load_WhseStation(cboDespatchGrid, cboWarehouse->Text(), QStringLiteral("DESPATCH"));
}

// ---- the grids ---------------------------------------------------------------------------

void frmTruckLoading::chooseRow(FlexGrid* grid, long& previous)
{
    if (grid->Rows() < 2)
        return;
    previous = Grid_Select_Row(previous, *grid);
    const int row = grid->Row();
    m_sClient = grid->TextMatrix(row, 0);
    m_sOrder = grid->TextMatrix(row, 1);
    m_sCustomer = grid->TextMatrix(row, 3);
    m_sSalesOrder = grid->TextMatrix(row, 4);
    // The order's number on a line of its own: with it the caption is wider than the button.
    cmdPallet->setCaption(m_sSalesOrder + u'\n' + Translate(QStringLiteral("Pallet Dimensions")));
}

// A single click here already writes to the server: the despatch fields on the screen are saved
// for the clicked order, and a transport order is generated if a load reference is set. The fields
// should therefore be filled in before the row is clicked.
void frmTruckLoading::grdUnSelected_Click()
{
    // chooseRow has the same test but cannot stop its caller. Without this one, a click on an
    // empty grid would go on with the order kept from an earlier click and write its despatch data
    // again.
    if (grdUnSelected->Rows() < 2)
        return;
    chooseRow(grdUnSelected, m_nPendingRow);
    Combo_Show_Value(cboClient, m_sClient);
    Update_Order_Despatch_Data(m_sClient, m_sSalesOrder);
}

// Choosing an order already on the load only updates the kept values, the button caption and the
// client box. Unlike a click in the pending grid, it sends nothing to the server.
void frmTruckLoading::grdSelected_Click()
{
    if (grdSelected->Rows() < 2)
        return;
    chooseRow(grdSelected, m_nLoadingRow);
    cboClient->setText(m_sClient);
}

// Draws the next trip reference of the warehouse into the load reference box, so the warehouse
// must be filled before this is called.
bool frmTruckLoading::numberNewLoadRef()
{
    return Fill_Next_Seq(cboLoadRef, cboWarehouse->Text(), QStringLiteral("TRIP REFERENCE"), QString());
}

// Puts the current pending order on the load. Without a load reference the user is asked first,
// because a yes uses up a new number; any other answer sends nothing and moves the cursor to the
// reference box.
void frmTruckLoading::cmdSelect_Click()
{
    const int row = grdUnSelected->Row();
    // Row 0 is the title row, so a lower bound of 1 keeps its headings from being sent as an
    // order.
    if (row < 1 || grdUnSelected->Rows() < 2)
        return;
    if (vb::Trim(cboLoadRef->Text()).isEmpty()) {
        if (platform::ui().msgBox(Translate(QStringLiteral("Create New Load Reference?")),
                                  platform::vbYesNo | platform::vbQuestion, g_sAppTitle)
            != platform::vbYes) {
            Set_Focus(cboLoadRef);
            return;
        }
        numberNewLoadRef();
    }
    Select_Load_Order(grdUnSelected->TextMatrix(row, 0), grdUnSelected->TextMatrix(row, 3),
                      grdUnSelected->TextMatrix(row, 1));
}

// The counterpart of cmdSelect_Click. It asks no question, since rows in this grid were loaded for
// a load reference that already exists.
void frmTruckLoading::cmdUnSelect_Click()
{
    const int row = grdSelected->Row();
    if (row < 1 || grdSelected->Rows() < 2)
        return;
    Unselect_Load_Order(grdSelected->TextMatrix(row, 0), grdSelected->TextMatrix(row, 3),
                        grdSelected->TextMatrix(row, 1));
}

// Used by the button, the double-click and the scan. Along with the order it sends the container,
// carrier, vehicle, driver and route now on the screen. The customer may be blank, as it is for a
// scan.
bool frmTruckLoading::Select_Load_Order(const QString& client, const QString& customer, const QString& order)
{
    // The server's answer says whether the order went on the load; a refusal is shown.
    const bool done = accepted(statusOf(framework::callText(
        QStringLiteral("truckload_do_select "),
        {cboLoadRef->Text(), client, customer, order, cboContainer->Text(), cboCarrier->Text(), cboVehicle->Text(),
         cboDriver->Text(), cboRouteID->Text(), userId()})));
    // Both grids are read again after a refusal too, so they show what the server holds and not
    // what the user tried. The order moves from one grid to the other only through these reloads.
    Load_Pending_Orders();
    Load_Loading_Orders();
    return done;
}

// Needs only the load reference, the order's keys and the user, because the truck data does not
// matter when an order is taken off. As with selecting, both grids are reloaded whatever the
// answer.
bool frmTruckLoading::Unselect_Load_Order(const QString& client, const QString& customer, const QString& order)
{
    const bool done = accepted(statusOf(framework::callText(QStringLiteral("truckload_do_unselect "),
                                                            {cboLoadRef->Text(), client, customer, order, userId()})));
    Load_Pending_Orders();
    Load_Loading_Orders();
    return done;
}

// Runs at every key but acts only on Tab (9) or Enter (13), which end a scan; until then it
// returns and the text keeps growing. A client must be set, because the scanned text gives only
// the order number. The chosen tab decides whether the order goes on or off the load.
void frmTruckLoading::txtScan_KeyPress(int& KeyAscii)
{
    const QString scanned = vb::Trim(txtScan->Text());
    if (scanned.isEmpty())
        return;
    Tab* tab = tabScan->SelectedItem();
    const QString direction = tab ? tab->Key() : QStringLiteral("SELECT");
    if (vb::Trim(cboClient->Text()).isEmpty())
        return;
    if (KeyAscii != 9 && KeyAscii != 13)
        return;
    // Zero swallows the key, so that the Enter or Tab ending the scan is not handled a second time
    // by the text box.
    KeyAscii = 0;
    // A new load reference is numbered only for a complete scan, not at its first keys.
    if (vb::Trim(cboLoadRef->Text()).isEmpty() && direction != u"UNSELECT")
        numberNewLoadRef();
    if (direction == u"UNSELECT")
        Unselect_Load_Order(cboClient->Text(), QString(), scanned);
    else
        Select_Load_Order(cboClient->Text(), QString(), scanned);
    // The box is emptied after a refusal as well, so the next scan is not appended to the refused
    // number.
    txtScan->setText(QString());
    Set_Focus(txtScan);
}

// ---- truck data and summary --------------------------------------------------------------

void frmTruckLoading::Show_Truck_Limits(const QString& vehicle)
{
    if (vb::Trim(vehicle).isEmpty())
        return;
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("asset_data_get "),
                                             {QString(), QString(), vehicle, QStringLiteral("TRUCK")}));
    if (!rs || rs->Eof())
        return;
    // Each measure is divided by 1000 to get metres before multiplying, as the limit is shown in
    // cubic metres. A hold of 2400 by 2400 by 6000 becomes 2.4 x 2.4 x 6 = 34.56.
    const double volume = Text_To_Number(rs->Text(QStringLiteral("load_height"))) / 1000
                          * Text_To_Number(rs->Text(QStringLiteral("load_width"))) / 1000
                          * Text_To_Number(rs->Text(QStringLiteral("load_depth"))) / 1000;
    // Fifteen significant digits hide the rounding noise of binary fractions, so the product above
    // is shown as 34.56 and not with a long tail.
    txtTruckLoadVolume->setText(QString::number(volume, 'g', 15));
    txtTruckLoadWeight->setText(QString::number(Text_To_Number(rs->Text(QStringLiteral("load_weight"))), 'g', 15));
    Combo_Show_Value(cboDriver, rs->Text(QStringLiteral("Driver")));
    rs->Close();
}

// The number of orders is counted from the grid, while items, units, volume and weight come from
// the server's summary of the load. It must therefore run after the grid has been loaded, as
// Load_Loading_Orders does.
void frmTruckLoading::Show_Load_Summary()
{
    // Emptied first because the method can return early: without a load reference or a summary
    // row, the totals of the load shown before would otherwise remain.
    for (Label* label : {lblItemCount, lblItemQty, lblVolume, lblWeight})
        label->setCaption(QString());
    // The title row is not an order, so a grid of 4 rows counts 3. The lower bound keeps a grid
    // without any rows from showing -1.
    const QString rows = QString::number(std::max(0, grdSelected->Rows() - 1));
    txtNumDO->setText(rows);
    if (vb::Trim(LoadReference()).isEmpty())
        return;
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("load_summary_summary_get "), {LoadReference()}));
    if (!rs || rs->Eof())
        return;
    lblItemCount->setCaption(rs->Text(QStringLiteral("item_count")));
    const auto formatted = [&rs](const char* column) {
        // Each call works on its own copy of the format, so the shared global is never the string
        // handed over.
        QString format = g_sNumericFormat;
        return Format_Number_Text(rs->Fields(QString::fromLatin1(column)), format);
    };
    lblItemQty->setCaption(formatted("Qty"));
    lblVolume->setCaption(formatted("est_vol"));
    lblWeight->setCaption(formatted("est_weight"));
    txtNumDO->setText(rows);
    rs->Close();
}

// Stores the truck, driver and despatch date under the load reference. The values go by position,
// so their order must match the procedure's parameters. The mode says for which document the data
// is saved: SUMMARY from Print_Load_Summary, MANIFEST from both the manifest and the carrier
// order.
void frmTruckLoading::Save_Load_Truck_Data(const QString& mode)
{
    const QStringList values{C(cboWarehouse->Text()), C(cboLoadRef->Text()), C(cboCarrier->Text()),
                             C(cboContainer->Text()), C(cboRouteID->Text()), C(cboVehicle->Text()),
                             C(cboDriver->Text()),    C(mode),               C(userId()),
                             D(txtDespatchDate->Text())};
    accepted(statusOf(QStringLiteral("truck_load_update ") + values.join(QStringLiteral(", "))));
}

// Writes the transport fields of the screen to one sales order and then generates the load's
// transport order. The sixteen values go by position; adding or moving one shifts the meaning of
// those after it. A blank sales order number ends the method before anything is sent.
void frmTruckLoading::Update_Order_Despatch_Data(const QString& client, const QString& salesOrder)
{
    if (vb::Trim(salesOrder).isEmpty())
        return;
    const QStringList values{C(client),
                             C(salesOrder),
                             D(txtDespatchDate->Text()),
                             D(cboDeliveryDate->Text()),
                             C(cboCarrier->Text()),
                             C(cboShipMode->Text()),
                             C(txtVessel->Text()),
                             C(txtVoyage->Text()),
                             C(cboContainer->Text()),
                             C(txtBL->Text()),
                             C(txtAWB->Text()),
                             C(txtHAWB->Text()),
                             C(cboVehicle->Text()),
                             C(cboRouteID->Text()),
                             C(cboDriver->Text()),
                             C(userId())};
    // A refused despatch data write stops here: no transport order for an order the
    // server would not despatch.
    if (!accepted(statusOf(QStringLiteral("sales_order_despatch_data_update ") + values.join(QStringLiteral(", ")))))
        return;
    Generate_Load_Transport_Order(client);
}

// The load's transport order under the load reference, for the order's client.
void frmTruckLoading::Generate_Load_Transport_Order(const QString& client)
{
    const QString load = cboLoadRef->Text();
    // The transport order is filed under the load reference, so there is nothing to generate for
    // an order clicked before a load was chosen. Its despatch data has been saved by then all the
    // same.
    if (vb::Trim(load).isEmpty())
        return;
    // Thirteen values by position, with the load reference standing in three of them. The empty
    // entries hold the place of arguments this screen has no value for; leaving one out would move
    // the following values to the wrong parameters.
    const QStringList order{C(client),
                            C(load),
                            D(txtDespatchDate->Text()),
                            C(QStringLiteral("10:00")),
                            C(load),
                            C(QString()),
                            C(QString()),
                            C(QStringLiteral("15:00")),
                            C(QString()),
                            Sql_Value(QVariant(), QStringLiteral("N")),
                            C(load),
                            C(cboCarrier->Text()),
                            C(userId())};
    accepted(statusOf(QStringLiteral("sales_order_transport_order_generate ") + order.join(QStringLiteral(", "))));
}

// ---- documents ---------------------------------------------------------------------------

void frmTruckLoading::cmdPrint()
{
    Print_Load_Documents(false);
}

void frmTruckLoading::cmdPreview()
{
    Print_Load_Documents(true);
}

// Guards the manifest, carrier order and summary, which make no sense for an empty load. It shows
// the given text itself, so callers simply return on false.
bool frmTruckLoading::hasLoadingRows(const char* refusal)
{
    if (grdSelected->Rows() > 1)
        return true;
    Show_Message(QString::fromLatin1(refusal), QString(), platform::vbCritical);
    return false;
}

// Common path of the three load reports. The template is looked up for the client by its code, and
// the load reference is the only parameter, so whatever else the report shows must already be on
// the server. A preview ignores the number of copies.
void frmTruckLoading::printLoadReport(const char* code, bool preview, long copies)
{
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    // The wait cursor lasts as long as this object, so it covers the template look-up and the
    // report run and ends on return.
    framework::WaitCursor wait;
    runner->setReportName(Get_Report_Template(cboClient->Text(), QString::fromLatin1(code), QString(), true));
    runner->Parm_List(1, vb::Trim(cboLoadRef->Text()));
    if (preview)
        runner->Preview_Report();
    else
        runner->Print_Report(copies);
}

void frmTruckLoading::Print_Load_Manifest(bool preview, long copies)
{
    if (!hasLoadingRows(kNoOrders))
        return;
    // Saved before the report runs: the report receives only the load reference, so truck data
    // just typed on the screen can reach it only through the server.
    Save_Load_Truck_Data(QStringLiteral("MANIFEST"));
    printLoadReport("REPORT_TEMPLATE_LM", preview, copies);
}

void frmTruckLoading::Print_Carrier_Order(bool preview, long copies)
{
    if (!hasLoadingRows(kNoOrders))
        return;
    Save_Load_Truck_Data(QStringLiteral("MANIFEST"));
    printLoadReport("REPORT_TEMPLATE_CARRIER_ORDER", preview, copies);
}

// Prints the closing document of the load and then removes the load from the screen. The reference
// and the rows must survive until printLoadReport has run, because the report takes its parameter
// from the reference box.
void frmTruckLoading::Print_Load_Summary(bool preview, long copies)
{
    if (!hasLoadingRows(kNoOrders))
        return;
    m_sLetters = QStringLiteral("G");
    Set_Tool_Bar(Name(), Caption(), m_sLetters);
    Save_Load_Truck_Data(QStringLiteral("SUMMARY"));
    printLoadReport("REPORT_TEMPLATE_LS", preview, copies);
    // The load has left: nothing of it stays on the screen, its totals neither.
    grdSelected->setRows(1);
    cboLoadRef->Clear();
    Clear_Load_Summary();
}

// Takes client and invoice number as its two parameters, in that order, unlike the load reports,
// which take the load reference. It is called once per invoice from Generate_Load_Invoices.
void frmTruckLoading::Print_Load_Invoice(const QString& client, const QString& invoice, bool preview, long copies)
{
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_INV"), QString(), true));
    runner->Parm_List(1, vb::Trim(client));
    runner->Parm_List(2, vb::Trim(invoice));
    if (preview)
        runner->Preview_Report();
    else
        runner->Print_Report(copies);
}

// Goes through the load order by order and asks the server for an invoice. Status 0 prints the new
// invoice in the requested copies, an order that already has one gets a reprint, and the rest are
// gathered into one message at the end. With an empty grid the loop does not run and nothing is
// shown.
void frmTruckLoading::Generate_Load_Invoices(bool preview, long copies)
{
    QStringList done;
    QStringList failed;
    for (int row = 1; row < grdSelected->Rows(); ++row) {
        const QString order = grdSelected->TextMatrix(row, 1);
        const QString salesOrder = grdSelected->TextMatrix(row, 4);
        auto rs = ExecuteSQL(framework::callText(QStringLiteral("generate_invoice "),
                                                 {cboClient->Text(), salesOrder, order, QString(), userId()}));
        // An order without an answer row is passed over and is listed neither as done nor as
        // failed.
        if (!rs || rs->Eof())
            continue;
        const int status = int(Text_To_Number(rs->Text(QStringLiteral("sqlstatus"))));
        const QString invoice = rs->Text(QStringLiteral("invoice_no"));
        rs->Close();
        if (status == 0) {
            // With 2 copies asked for, an order answered with status 0 prints its new invoice
            // twice; one answered with -1 whose column 5 holds a number prints that invoice once;
            // one answered with -1 and an empty column 5 goes on the failed list.
            done << order;
            Print_Load_Invoice(cboClient->Text(), invoice, preview, copies);
        } else if (!grdSelected->TextMatrix(row, 5).isEmpty()) {
            // Invoiced before: that invoice once more, one copy.
            Print_Load_Invoice(cboClient->Text(), grdSelected->TextMatrix(row, 5), preview, 1);
        } else {
            failed << order;
        }
    }
    // The reload waits until the loop is over, because it replaces the rows the loop is counting
    // through. It is needed only when new invoices were made, so that the grid is read again with
    // them.
    if (!done.isEmpty())
        Load_Loading_Orders();
    if (!failed.isEmpty()) {
        QString text = QStringLiteral("Failed: \n\n");
        for (const QString& order : failed)
            text += u' ' + order;
        Show_Message(text, QString(), platform::vbInformation);
    }
}

// Walks the four counters from top to bottom and skips those at zero. Counters of 1, 0, 2 and 1
// give one manifest, no carrier order, two copies of each new invoice and one summary.
void frmTruckLoading::Print_Load_Documents(bool preview)
{
    for (int i = 0; i < 4; ++i) {
        const long copies = long(Text_To_Number(txtCopy[i]->Text()));
        if (copies <= 0)
            continue;
        const QString tag = controls::tag(txtCopy[i]);
        if (tag == u"MANIFEST")
            Print_Load_Manifest(preview, copies);
        else if (tag == u"CARRIER")
            Print_Carrier_Order(preview, copies);
        else if (tag == u"INVOICE")
            Generate_Load_Invoices(preview, copies);
        else if (tag == u"SUMMARY")
            Print_Load_Summary(preview, copies);
    }
}
