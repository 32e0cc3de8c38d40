// The despatch packing screen: the frame and Header tab (order kind, the customer's
// orders, loading a reference, close, packing list) and the Details tab (order lines
// still to pack, pallet and carton with their dimensions, the carton's lines, Add and
// Remove).

#include "packing/frmPackDespatch.h"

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
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "packing/ShipmentPacking.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QStyle>

using namespace controls;

namespace {

// The same words as the caption declared for lblStatus. cmdClear puts them back; loading or saving
// a shipment replaces them with the status that the database returns.
const QString kDespatchDataEntry = QStringLiteral("DATA ENTRY");

// Calls that are joined by hand in this screen need each text value passed through here first.
// Calls built with framework::callText take the plain text instead.
QString despatchText(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// Handlers of waiting events run inside this call and may change the boxes, so a caller should not
// assume that the screen is the same before and after it.
void despatchEventsRun()
{
    QCoreApplication::processEvents();
}

} // namespace

// The declare methods create the controls and set the member pointers, which connectEvents then
// uses, so it has to come last. Both page frames end at 2640 + 12360 = 15000 across and 480 + 8640
// = 9120 down, inside the 15120 by 9240 given here.
frmPackDespatch::frmPackDespatch() : Screen(QStringLiteral("frmPackDespatch"), 15120, 9240)
{
    setCaption(QStringLiteral("Packing - Despatch"));
    declareTop();
    declareHeader();
    declareDetail();
    connectEvents();
}

frmPackDespatch::~frmPackDespatch() = default;

// ---- the controls ----------------------------------------------------------------------

void frmPackDespatch::declareTop()
{
    // Controls that name this frame as their parent are placed relative to it. The Close button
    // and the page strip name none and are placed on the screen itself: the frame ends at 60 +
    // 5100 = 5160, and the button starts below that at 5340.
    const QString top = QStringLiteral("fraTop");
    declareControls(this, {
        {Kind::Frame, top, "", 120, 60, 2400, 5100},
        {Kind::Label, "lblClient", "Client", 120, 150, 2160, 255, top},
        {Kind::ComboBox, "cboClient", "", 120, 390, 2160, 315, top},
        {Kind::Label, "lblPacking", "Shipment No", 120, 810, 2160, 255, top},
        {Kind::ComboBox, "cboPacking", "", 120, 1050, 2160, 315, top},
        {Kind::Label, "lblDate", "Shipment Date", 120, 1470, 2160, 255, top},
        {Kind::DTPicker, "dtpDate", "", 120, 1710, 2160, 315, top, -1, 0, dtpShortDate},
        {Kind::Label, "lblStatusCaption", "Status", 120, 2130, 2160, 255, top},
        {Kind::Label, "lblStatus", "DATA ENTRY", 120, 2370, 2160, 255, top},
        {Kind::Label, "lblCustomer", "Customer", 120, 2790, 2160, 255, top},
        {Kind::ComboBox, "cboCustomer", "", 120, 3030, 2160, 315, top},
        {Kind::Label, "lblOrderNo", "Delivery Note", 120, 3450, 2160, 255, top},
        {Kind::ComboBox, "cboOrderNo", "", 120, 3690, 2160, 315, top},
        {Kind::TabStrip, "tabOrderType", "", 120, 4260, 2160, 375, top},
        {Kind::CommandButton, "cmdClose", "Close Packing", 120, 5340, 2400, 420},
        {Kind::TabStrip, "tabPage", "", 2640, 60, 12360, 375},
    });
    // The pointers are fetched by name, so a control renamed in the table above must be renamed
    // here too.
    fraTop = ctl<Frame>(this, top);
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboPacking = ctl<ComboBox>(this, "cboPacking");
    dtpDate = ctl<DTPicker>(this, "dtpDate");
    lblStatus = ctl<Label>(this, "lblStatus");
    cboCustomer = ctl<ComboBox>(this, "cboCustomer");
    cboOrderNo = ctl<ComboBox>(this, "cboOrderNo");
    tabOrderType = ctl<TabStrip>(this, "tabOrderType");
    // The keys are more than captions: orderKind returns them, the saved line carries them, and
    // the order list, its titles and its customer column are chosen by them.
    for (const auto& [key, tip] : {std::pair{"SO", "Sales Orders"}, std::pair{"DO", "Delivery Order"}})
        tabOrderType->Tabs()
            .Add(0, QString::fromLatin1(key), QString::fromLatin1(key))
            ->setToolTipText(QString::fromLatin1(tip));
    tabPage = ctl<TabStrip>(this, "tabPage");
    // tabPage_Click compares these keys to decide which frame is shown.
    tabPage->Tabs().Add(0, QStringLiteral("HEADER"), QStringLiteral("Header"));
    tabPage->Tabs().Add(0, QStringLiteral("DETAIL"), QStringLiteral("Details"));
    cmdClose = ctl<CommandButton>(this, "cmdClose");
    cmdClose->setToolTipText(QStringLiteral("Close Shipment Packing"));
}

void frmPackDespatch::declareHeader()
{
    const QString h = QStringLiteral("fraHeader");
    // Rows are 390 apart, so row 0 lies at 240 and row 6 at 2580. Labels sit 30 lower than their
    // box to line up with its text. The grid starts at y(7) + 120 = 3090 and is 8640 - 2970 - 240
    // = 5430 high, which ends it at 8520, 120 above the bottom of the frame. A further row of
    // boxes moves the grid only if its row number is raised too.
    const auto y = [](int row) { return 240 + row * 390; };
    declareControls(this, {
        {Kind::Frame, h, "", 2640, 480, 12360, 8640},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, y(0) + 30, 1700, 255, h},
        {Kind::ComboBox, "cboWarehouse", "", 1860, y(0), 2160, 315, h},
        {Kind::Label, "lblDespatchDate", "Despatch Date", 120, y(1) + 30, 1700, 255, h},
        {Kind::TextBox, "txtDespatchDate", "", 1860, y(1), 2160, 315, h},
        {Kind::Label, "lblShipMode", "Shipping Mode", 120, y(2) + 30, 1700, 255, h},
        {Kind::ComboBox, "cboShipMode", "", 1860, y(2), 2160, 315, h},
        {Kind::Label, "lblVessel", "Vessel / Airline", 120, y(3) + 30, 1700, 255, h},
        {Kind::TextBox, "txtVessel", "", 1860, y(3), 2160, 315, h},
        {Kind::Label, "lblVoyage", "Voyage / Flight No", 120, y(4) + 30, 1700, 255, h},
        {Kind::TextBox, "txtVoyage", "", 1860, y(4), 2160, 315, h},
        {Kind::Label, "lblAWB", "Airway Bill", 120, y(5) + 30, 1700, 255, h},
        {Kind::TextBox, "txtAWB", "", 1860, y(5), 2160, 315, h},
        {Kind::Label, "lblHAWB", "House Airway Bill", 4200, y(0) + 30, 1700, 255, h},
        {Kind::TextBox, "txtHAWB", "", 5940, y(0), 2160, 315, h},
        {Kind::Label, "lblBL", "Bill of Lading", 4200, y(1) + 30, 1700, 255, h},
        {Kind::TextBox, "txtBL", "", 5940, y(1), 2160, 315, h},
        {Kind::Label, "lblVehicle", "Vehicle Number", 4200, y(2) + 30, 1700, 255, h},
        {Kind::ComboBox, "cboVehicle", "", 5940, y(2), 2160, 315, h},
        {Kind::Label, "lblContainer", "Container Number", 4200, y(3) + 30, 1700, 255, h},
        {Kind::ComboBox, "cboContainer", "", 5940, y(3), 2160, 315, h},
        {Kind::Label, "lblRoute", "Route", 4200, y(4) + 30, 1700, 255, h},
        {Kind::ComboBox, "cboRoute", "", 5940, y(4), 2160, 315, h},
        {Kind::Label, "lblCarrier", "Carrier", 4200, y(5) + 30, 1700, 255, h},
        {Kind::ComboBox, "cboCarrier", "", 5940, y(5), 2160, 315, h},
        {Kind::Label, "lblDriver", "Driver", 8280, y(0) + 30, 1800, 255, h},
        {Kind::ComboBox, "cboDriver", "", 10080, y(0), 2160, 315, h},
        {Kind::Label, "lblCustomPermit", "Customs Permit #", 8280, y(1) + 30, 1800, 255, h},
        {Kind::TextBox, "txtCustomPermit", "", 10080, y(1), 2160, 315, h},
        {Kind::Label, "lblCustomType", "Customs Type", 8280, y(2) + 30, 1800, 255, h},
        {Kind::ComboBox, "cboCustomType", "", 10080, y(2), 2160, 315, h},
        {Kind::Label, "lblDeliveryDate", "Delivery Date", 8280, y(3) + 30, 1800, 255, h},
        {Kind::ComboBox, "cboDeliveryDate", "", 10080, y(3), 2160, 315, h},
        {Kind::Label, "lblRemark", "Remark", 120, y(6) + 30, 1700, 255, h},
        {Kind::TextBox, "txtRemark", "", 1860, y(6), 10380, 315, h},
        {Kind::FlexGrid, "Grid", "", 120, y(7) + 120, 12120, 8640 - y(7) - 240, h},
    });
    fraHeader = ctl<Frame>(this, h);
    cboWarehouse = ctl<ComboBox>(this, "cboWarehouse");
    txtDespatchDate = ctl<TextBox>(this, "txtDespatchDate");
    cboShipMode = ctl<ComboBox>(this, "cboShipMode");
    txtVessel = ctl<TextBox>(this, "txtVessel");
    txtVoyage = ctl<TextBox>(this, "txtVoyage");
    txtAWB = ctl<TextBox>(this, "txtAWB");
    txtHAWB = ctl<TextBox>(this, "txtHAWB");
    txtBL = ctl<TextBox>(this, "txtBL");
    cboVehicle = ctl<ComboBox>(this, "cboVehicle");
    cboContainer = ctl<ComboBox>(this, "cboContainer");
    cboRoute = ctl<ComboBox>(this, "cboRoute");
    cboCarrier = ctl<ComboBox>(this, "cboCarrier");
    cboDriver = ctl<ComboBox>(this, "cboDriver");
    txtCustomPermit = ctl<TextBox>(this, "txtCustomPermit");
    txtCustomPermit->setToolTipText(QStringLiteral("Customs Declaration No"));
    cboCustomType = ctl<ComboBox>(this, "cboCustomType");
    cboCustomType->setToolTipText(QStringLiteral("Custom Declaration Type"));
    cboDeliveryDate = ctl<ComboBox>(this, "cboDeliveryDate");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    Grid = ctl<FlexGrid>(this, "Grid");
}

void frmPackDespatch::declareDetail()
{
    // This frame covers exactly the same rectangle as fraHeader, so only one of them may be
    // visible at a time; tabPage_Click sees to that. The two grids share the width with a gap of
    // 120: the first ends at 120 + 5940 = 6060 and the second starts at 6180.
    const QString d = QStringLiteral("fraDetail");
    declareControls(this, {
        {Kind::Frame, d, "", 2640, 480, 12360, 8640},
        {Kind::Label, "lblPallet", "Pallet Number", 120, 270, 1700, 255, d},
        {Kind::ComboBox, "cboPallet", "", 1860, 240, 2000, 315, d},
        {Kind::CommandButton, "cmdNewPallet", "", 3890, 240, 360, 315, d},
        {Kind::Label, "lblPltHeight", "Plt Height", 4380, 270, 1000, 255, d},
        {Kind::TextBox, "txtPltHeight", "", 5400, 240, 760, 315, d, -1, AlignRight},
        {Kind::Label, "lblPltWidth", "Plt Width", 6300, 270, 1000, 255, d},
        {Kind::TextBox, "txtPltWidth", "", 7320, 240, 760, 315, d, -1, AlignRight},
        {Kind::Label, "lblPltDepth", "Plt Depth", 8220, 270, 1000, 255, d},
        {Kind::TextBox, "txtPltDepth", "", 9240, 240, 760, 315, d, -1, AlignRight},
        {Kind::Label, "lblPltWeight", "Plt Weight", 10140, 270, 1100, 255, d},
        {Kind::TextBox, "txtPltWeight", "", 11280, 240, 760, 315, d, -1, AlignRight},
        {Kind::Label, "lblCarton", "Carton Number", 120, 660, 1700, 255, d},
        {Kind::ComboBox, "cboCarton", "", 1860, 630, 2000, 315, d},
        {Kind::TextBox, "txtNumPack", "1", 3890, 630, 450, 315, d, -1, AlignRight},
        {Kind::Label, "lblBoxHeight", "Ctn Height", 4380, 660, 1000, 255, d},
        {Kind::TextBox, "txtBoxHeight", "", 5400, 630, 760, 315, d, -1, AlignRight},
        {Kind::Label, "lblBoxWidth", "Ctn Width", 6300, 660, 1000, 255, d},
        {Kind::TextBox, "txtBoxWidth", "", 7320, 630, 760, 315, d, -1, AlignRight},
        {Kind::Label, "lblBoxDepth", "Ctn Depth", 8220, 660, 1000, 255, d},
        {Kind::TextBox, "txtBoxDepth", "", 9240, 630, 760, 315, d, -1, AlignRight},
        {Kind::Label, "lblBoxWeight", "Ctn Weight", 10140, 660, 1100, 255, d},
        {Kind::TextBox, "txtBoxWeight", "", 11280, 630, 760, 315, d, -1, AlignRight},
        {Kind::Label, "lblShipPack", "Shipping Packing", 120, 1050, 1700, 255, d},
        {Kind::ComboBox, "cboShipPack", "", 1860, 1020, 2000, 315, d},
        {Kind::Label, "lblItem", "Item Code", 120, 1500, 1700, 255, d},
        {Kind::TextBox, "txtItem", "", 1860, 1470, 2000, 315, d},
        {Kind::Label, "lblQty", "Quantity", 4020, 1500, 900, 255, d},
        {Kind::TextBox, "txtQty", "", 4980, 1470, 1000, 315, d, -1, AlignRight},
        {Kind::Label, "lblUOM", "UOM", 6120, 1500, 600, 255, d},
        {Kind::TextBox, "txtUOM", "", 6720, 1470, 900, 315, d},
        {Kind::CommandButton, "cmdAdd", "Add", 7800, 1440, 1000, 375, d},
        {Kind::CommandButton, "cmdRemove", "Remove", 8880, 1440, 1000, 375, d},
        {Kind::FlexGrid, "grdOrderItem", "", 120, 1980, 5940, 6540, d},
        {Kind::FlexGrid, "grdCarton", "", 6180, 1980, 6060, 6540, d},
    });
    fraDetail = ctl<Frame>(this, d);
    cboPallet = ctl<ComboBox>(this, "cboPallet");
    cmdNewPallet = ctl<CommandButton>(this, "cmdNewPallet");
    // The button has no caption, so the icon and the tool tip are all that tells the user its
    // purpose.
    cmdNewPallet->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cmdNewPallet->setToolTipText(QStringLiteral("Next Pallet Number"));
    txtPltHeight = ctl<TextBox>(this, "txtPltHeight");
    txtPltWidth = ctl<TextBox>(this, "txtPltWidth");
    txtPltDepth = ctl<TextBox>(this, "txtPltDepth");
    txtPltWeight = ctl<TextBox>(this, "txtPltWeight");
    cboCarton = ctl<ComboBox>(this, "cboCarton");
    txtBoxHeight = ctl<TextBox>(this, "txtBoxHeight");
    txtBoxWidth = ctl<TextBox>(this, "txtBoxWidth");
    txtBoxDepth = ctl<TextBox>(this, "txtBoxDepth");
    txtBoxWeight = ctl<TextBox>(this, "txtBoxWeight");
    txtNumPack = ctl<TextBox>(this, "txtNumPack");
    txtNumPack->setToolTipText(QStringLiteral("Number of Packages"));
    cboShipPack = ctl<ComboBox>(this, "cboShipPack");
    txtItem = ctl<TextBox>(this, "txtItem");
    txtQty = ctl<TextBox>(this, "txtQty");
    txtUOM = ctl<TextBox>(this, "txtUOM");
    cmdAdd = ctl<CommandButton>(this, "cmdAdd");
    cmdAdd->setToolTipText(QStringLiteral("Add To Carton"));
    cmdRemove = ctl<CommandButton>(this, "cmdRemove");
    cmdRemove->setToolTipText(QStringLiteral("Remove from Carton"));
    grdOrderItem = ctl<FlexGrid>(this, "grdOrderItem");
    grdCarton = ctl<FlexGrid>(this, "grdCarton");
}

// Called once, from the constructor, when the pointers are set. A second call would connect the
// handlers again and run them twice, so that one click on Add would try to save twice.
void frmPackDespatch::connectEvents()
{
    // The flag tells the drop-down below whether the text was entered by the user or was already
    // there, which decides if it is used as the search text.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    connect(cboClient, &ComboBox::KeyPress, this, [this](int& key) {
        if (key >= 97 && key <= 255)
            key = QChar(key).toUpper().unicode();
        m_bClientTyped = true;
    });
    stock::lookUpOnDropDown(cboClient, [this] {
        // Text typed since the last look-up is handed over as the search text; otherwise the
        // search starts empty, so that the client already shown does not narrow the list to
        // itself.
        QString client = m_bClientTyped ? cboClient->Text() : QString();
        Client_Help(cboClient, client, QStringLiteral("CODE"));
        // Reset after the help and not before, because a choice written into the box can raise
        // Change and set the flag again.
        m_bClientTyped = false;
    });
    stock::lookUpOnDropDown(cboCustomer, [this] {
        // One or two characters count as the start of a search. Longer text is taken for a code
        // already in place and not used: AB is passed on, ABC becomes an empty search.
        const QString typed = cboCustomer->Text().size() > 2 ? QString() : cboCustomer->Text();
        // The look-up can take the focus from the box. While this flag is set, the LostFocus
        // handler below does not load orders for a customer who is still being chosen.
        m_bLookupOpen = true;
        Customer_Help(cboCustomer, cboClient->Text(), typed, QStringLiteral("CODE"));
        m_bLookupOpen = false;
    });
    connect(cboCustomer, &ComboBox::LostFocus, this, [this] {
        if (!m_bLookupOpen)
            Load_Despatch_Orders();
    });
    stock::lookUpOnDropDown(cboOrderNo, [this] {
        const bool deliveryOrders = orderKind() == u"DO";
        // The values go by position, and the position of the customer differs between the two
        // kinds. orderListCall builds the same two layouts with NULL in place of the order number,
        // so a change to one has to be made in the other.
        const QStringList values =
            deliveryOrders ? QStringList{cboClient->Text(), cboOrderNo->Text(), QStringLiteral("DO"), QString(),
                                         cboCustomer->Text()}
                           : QStringList{cboClient->Text(), cboOrderNo->Text(), cboCustomer->Text(), QString(),
                                         QString(), QStringLiteral("PICKED")};
        Popup_Help_Ex(deliveryOrders ? QStringLiteral("DELIVERY ORDER") : QStringLiteral("SALESORDER"), cboOrderNo,
                      values);
        // Runs after every look-up, also when nothing new was picked, and reads the order number
        // back from the box.
        Load_Despatch_Order_Lines();
    });
    stock::lookUpOnDropDown(cboPacking, [this] {
        // The reference typed so far serves as the search text. Load_Packing_Reference then takes
        // whatever the box holds and returns at once if it is blank.
        packing::ShipmentPacking::lookUp(cboPacking, cboClient->Text(), cboPacking->Text());
        Load_Packing_Reference();
    });
    // The boxes are handed over by position and all have the same type. A changed order would
    // compile and attach the look-ups to the wrong boxes.
    packing::connectTransportLookUps({cboCarrier, cboVehicle, cboDriver, cboShipMode, cboRoute, cboWarehouse});
    stock::lookUpOnDropDown(cboCustomType,
                            [this] { Parameter_Help(QStringLiteral("CUSTOM_DECLARE_TYPE"), cboCustomType); });
    stock::lookUpOnDropDown(cboShipPack, [this] { Parameter_Help(QStringLiteral("SHIP_PACKING"), cboShipPack); });
    connect(tabPage, &TabStrip::Click, this, &frmPackDespatch::tabPage_Click);
    connect(tabOrderType, &TabStrip::Click, this, &frmPackDespatch::tabOrderType_Click);
    connect(Grid, &FlexGrid::Click, this, &frmPackDespatch::Grid_Click);
    connect(cmdClose, &CommandButton::Click, this, &frmPackDespatch::cmdClose_Click);
    connect(cmdNewPallet, &CommandButton::Click, this, &frmPackDespatch::cmdNewPallet_Click);
    connect(cboPallet, &ComboBox::LostFocus, this, &frmPackDespatch::cboPallet_LostFocus);
    // The two events differ in reach: Click reads only the carton's package data, while LostFocus
    // also accepts a typed number and reads the carton's lines.
    connect(cboCarton, &ComboBox::Click, this, &frmPackDespatch::cboCarton_Click);
    connect(cboCarton, &ComboBox::LostFocus, this, &frmPackDespatch::cboCarton_LostFocus);
    connect(grdOrderItem, &FlexGrid::Click, this, &frmPackDespatch::grdOrderItem_Click);
    // A double click on an order line goes through the same checks as the Add button, and one on a
    // carton line through those of Remove.
    connect(grdOrderItem, &FlexGrid::DblClick, this, &frmPackDespatch::cmdAdd_Click);
    connect(grdCarton, &FlexGrid::Click, this, &frmPackDespatch::grdCarton_Click);
    connect(grdCarton, &FlexGrid::DblClick, this, &frmPackDespatch::cmdRemove_Click);
    connect(cmdAdd, &CommandButton::Click, this, &frmPackDespatch::cmdAdd_Click);
    connect(cmdRemove, &CommandButton::Click, this, &frmPackDespatch::cmdRemove_Click);
}

// ---- load, tabs, clear -----------------------------------------------------------------

void frmPackDespatch::loadScreen()
{
    Set_Despatch_Grid_Titles();
    Show_Current_Client(cboClient);
    // Showing the current client can raise Change, which would make the first drop-down treat that
    // client as typed text.
    m_bClientTyped = false;
    cmdClear();
    tabPage_Click();
    // Comes last because it sets the titles of the order grid for the selected kind. The customer
    // was emptied by cmdClear, so no orders are read yet.
    tabOrderType_Click();
}

void frmPackDespatch::Form_Unload(bool& Cancel)
{
    // The report window is closed before the base class handles the unload, so it goes even if the
    // unload is then cancelled.
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

// Gives an empty user when nobody is logged in, so callers need no test of their own before they
// build a procedure call.
QString frmPackDespatch::userId() const
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

// Sales orders are the answer when no tab is selected, so callers get a usable kind at any time.
QString frmPackDespatch::orderKind() const
{
    const Tab* selected = tabOrderType->SelectedItem();
    return selected ? selected->Key() : QStringLiteral("SO");
}

void frmPackDespatch::tabPage_Click()
{
    const Tab* selected = tabPage->SelectedItem();
    // The header page is the fallback, so one page is shown even before a tab is selected.
    const QString key = selected ? selected->Key() : QStringLiteral("HEADER");
    fraHeader->setVisible(key == u"HEADER");
    fraDetail->setVisible(key == u"DETAIL");
    (key == u"DETAIL" ? fraDetail : fraHeader)->raise();
}

void frmPackDespatch::tabOrderType_Click()
{
    // The titles must follow the kind before the rows are read, since the two lists have different
    // columns: Grid_Click finds the customer in column 3 for delivery orders and in column 1 for
    // sales orders.
    Load_Grid_Title(orderKind() == u"DO" ? QStringLiteral("DELIVERY ORDER") : QStringLiteral("SALESORDER"), 0, *Grid,
                    nullptr, QString());
    Load_Despatch_Orders();
}

// Brings the screen back to a new shipment but leaves the client as it is, so the next shipment
// can be entered for the same client.
void frmPackDespatch::cmdClear()
{
    for (ComboBox* box : {cboCustomer, cboPacking, cboOrderNo, cboCarton, cboPallet, cboShipMode})
        box->Clear();
    // One row is the heading row alone. The same rule is used throughout this screen: fewer than
    // two rows means that there is no data.
    for (FlexGrid* grid : {Grid, grdOrderItem, grdCarton})
        grid->setRows(1);
    // The remembered rows belong to the content just removed. Left as they were, the next
    // Grid_Select_Row would be given a row that may no longer exist.
    m_lGridRow = m_lOrderItemRow = m_lCartonRow = 0;
    lblStatus->setCaption(kDespatchDataEntry);
    dtpDate->setValue(platform::today());
    for (TextBox* box : {txtVessel, txtVoyage, txtAWB, txtHAWB, txtBL, txtRemark, txtPltHeight, txtPltWidth,
                         txtPltDepth, txtPltWeight, txtBoxHeight, txtBoxWidth, txtBoxDepth, txtBoxWeight})
        box->setText(QString());
    // Only the choice and the text are emptied here. Unlike the boxes cleared above, the container
    // box keeps its list.
    cboContainer->setListIndex(-1);
    cboContainer->setText(QString());
    txtNumPack->setText(QStringLiteral("1"));
    // Loaded order lines lock the kind; with the lines gone, it may be chosen again.
    tabOrderType->setEnabled(true);
}

// ---- the customer's orders and the reference -------------------------------------------

QString frmPackDespatch::orderListCall() const
{
    // Positions without a value take the bare word NULL. Passed through despatchText it would be
    // sent as a text and not as a missing value.
    const QString nul = QStringLiteral("NULL");
    const QString customer = despatchText(cboCustomer->Text());
    const QString client = despatchText(cboClient->Text());
    // Counted with the list name in front, the customer is the sixth value for delivery orders and
    // the fourth for sales orders. Only the sales order list carries the PICKED condition, as its
    // seventh value.
    const QStringList values =
        orderKind() == u"DO"
            ? QStringList{despatchText(QStringLiteral("DELIVERY ORDER")), client, nul,
                          despatchText(QStringLiteral("DO")), nul, customer}
            : QStringList{despatchText(QStringLiteral("SALESORDER")), client, nul, customer, nul, nul,
                          despatchText(QStringLiteral("PICKED"))};
    return QStringLiteral("EXEC frmPopupHelp_grid_get ") + values.join(QStringLiteral(", "));
}

void frmPackDespatch::Load_Despatch_Orders()
{
    // The old list is removed before the customer is tested, so a blank customer shows an empty
    // list and not the orders of the previous one.
    Grid->setRows(1);
    m_lGridRow = 0;
    if (vb::Trim(cboCustomer->Text()).isEmpty())
        return;
    Load_Grid(*Grid, orderListCall());
}

void frmPackDespatch::Grid_Click()
{
    m_lGridRow = Grid_Select_Row(m_lGridRow, *Grid);
    // With only the heading row, or with the heading itself selected, there is no order to take
    // over.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    const int row = Grid->Row();
    // Both boxes are filled before the lines are read, because Load_Despatch_Order_Lines takes the
    // order number from its box and not from this grid.
    Combo_Show_Value(cboOrderNo, Grid->TextMatrix(row, 0));
    Combo_Show_Value(cboCustomer, Grid->TextMatrix(row, orderKind() == u"DO" ? 3 : 1));
    Load_Despatch_Order_Lines();
}

// Fills the header from the first record and gathers pallets and cartons from all of them. If
// nothing is found, the header boxes and lists keep what they held, and the order and carton lines
// are still read again for them.
void frmPackDespatch::Load_Packing_Reference()
{
    if (vb::Trim(cboPacking->Text()).isEmpty())
        return;
    despatchEventsRun();
    if (auto rs = ExecuteSQL(packing::ShipmentPacking::readCall(cboClient->Text(), cboPacking->Text()));
        rs && !rs->Eof()) {
        // Reads from the record on which rs stands at the moment of the call, so the same helper
        // serves the header here and, after each MoveNext, the loop below.
        const auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
        Combo_Show_Value(cboCarrier, text("Carrier"));
        Combo_Show_Value(cboContainer, text("Container"));
        // These are not taken from the reference, so they are emptied to keep the values of a
        // shipment shown earlier from being saved with this one.
        for (ComboBox* box : {cboVehicle, cboRoute, cboDriver})
            box->setText(QString());
        // The box gets the current day as year-month-day text, not a date from the stored
        // shipment.
        txtDespatchDate->setText(platform::today().toString(Qt::ISODate));
        txtAWB->setText(text("AWB"));
        txtHAWB->setText(text("hawb"));
        txtBL->setText(text("bill_of_lading"));
        txtVessel->setText(text("VESSEL"));
        txtVoyage->setText(text("voyage_no"));
        Combo_Show_Value(cboShipMode, text("ship_mode"));
        // Must be set before the order kind is switched further down: the strip's Click loads the
        // order list for whichever customer stands here.
        cboCustomer->setText(text("Customer"));
        const QDateTime shipDate = vb::CDate(rs->Fields(QStringLiteral("ship_date")));
        // A missing or unreadable ship date leaves the date control at its present value.
        if (shipDate.isValid())
            dtpDate->setValue(shipDate.date());
        lblStatus->setCaption(text("Status"));
        txtRemark->setText(text("Remark"));
        const QString order = text("Order_No");
        // Selecting another kind runs the strip's Click: the order list follows the kind.
        if (Tab* tab = tabOrderType->Tabs().Item(int(Get_Tab_Index(text("source_document"), *tabOrderType)));
            tab && !tab->Selected()) {
            // The strip may still be locked by lines loaded earlier. It is opened for the switch,
            // and Load_Despatch_Order_Lines locks it again when this order has lines.
            tabOrderType->setEnabled(true);
            tab->setSelected(true);
        }
        // The list is cut down to the order of this reference, which the step after the loop then
        // selects as entry 0.
        cboOrderNo->Clear();
        if (!vb::Trim(order).isEmpty())
            cboOrderNo->AddItem(order);
        cboCarton->Clear();
        cboPallet->Clear();
        // The recordset still stands on its first record, so that one is counted too. Pallets and
        // cartons repeat across records: a pallet P1 found on three of them is added once, and
        // blank numbers are left out.
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString pallet = vb::Trim(text("pallet_no"));
            const QString carton = vb::Trim(text("carton_no"));
            if (!pallet.isEmpty() && !Find_In_List(pallet, cboPallet))
                cboPallet->AddItem(pallet);
            if (!carton.isEmpty() && !Find_In_List(carton, cboCarton))
                cboCarton->AddItem(carton);
        }
        rs->Close();
    }
    // An empty list has no entry 0, so the selection is removed instead.
    cboOrderNo->setListIndex(cboOrderNo->ListCount() > 0 ? 0 : -1);
    Load_Despatch_Order_Lines();
    if (cboCarton->ListCount() > 0) {
        // Choosing the first carton runs its Click (its package row); choosing it again does not.
        if (cboCarton->ListIndex() == 0)
            cboCarton_Click();
        else
            cboCarton->setListIndex(0);
    } else {
        cboCarton->setListIndex(-1);
    }
    // Comes after a carton has been chosen, since the lines are read for the number in the box.
    // With no carton it only empties the grid.
    Load_Despatch_Carton_Lines();
}

void frmPackDespatch::cmdClose_Click()
{
    // Any answer other than Yes leaves the shipment as it is.
    if (platform::ui().msgBox(Translate(QStringLiteral("Close Shipment Packing?")), platform::vbYesNo, g_sAppTitle)
        != platform::vbYes)
        return;
    // The change is made first and its outcome is handed on together with the label, so that the
    // status on the screen follows from the result and not from the request.
    packing::ShipmentPacking::showStatusChange(
        packing::ShipmentPacking::changeStatus(true, cboClient->Text(), cboPacking->Text(), userId()), lblStatus);
}

void frmPackDespatch::Print_Despatch_Packing_List(bool preview)
{
    // When nothing could be printed, the focus goes to the box to look at first: the client if it
    // is blank, otherwise the shipment number.
    if (!packing::ShipmentPacking::printPackingList(cboClient->Text(), cboPacking->Text(), userId(), preview))
        Set_Focus(vb::Trim(cboClient->Text()).isEmpty() ? static_cast<QObject*>(cboClient) : cboPacking);
}

void frmPackDespatch::cmdPrint()
{
    Print_Despatch_Packing_List(false);
}

void frmPackDespatch::cmdPreview()
{
    Print_Despatch_Packing_List(true);
}

// ---- the Details tab -------------------------------------------------------------------

void frmPackDespatch::Set_Despatch_Grid_Titles()
{
    // DELVRYPACKITEM is also the first value of the call that reads the order lines, so titles and
    // rows have to be kept to the same columns. The rows of grdCarton are put together in
    // Load_Despatch_Carton_Lines and must fit the titles set here.
    Load_Grid_Title(QStringLiteral("DELVRYPACKITEM"), 4, *grdOrderItem, nullptr, QString());
    Load_Grid_Title(QStringLiteral("DELVRYPACKCTN"), 4, *grdCarton, nullptr, QString());
}

// Empties the list and the entry boxes first, then reads the chosen order, if there is one. The
// same call runs twice: once to take customer and warehouse from its first record, and once more
// to fill the grid.
void frmPackDespatch::Load_Despatch_Order_Lines()
{
    grdOrderItem->setRows(1);
    m_lOrderItemRow = 0;
    // The line chosen from the list read before goes with it: Add would otherwise pack what
    // an earlier order's (or an earlier reading's) row held.
    controls::setTag(txtItem, QString());
    // txtItem's tag holds the order line and txtUOM's tag a number that goes with it. lineReady
    // refuses an empty item tag, so nothing can be packed until a line is clicked again.
    controls::setTag(txtUOM, QString());
    for (TextBox* box : {txtItem, txtUOM, txtQty})
        box->setText(QString());
    const QString order = vb::Trim(cboOrderNo->Text());
    if (order.isEmpty())
        return;
    // The text is built before waiting events are run, so both reads below use the same client and
    // order even if a handler changes the boxes in between.
    const QString call = framework::callText(QStringLiteral("shipment_packing_salesorder_get "),
                                             {QStringLiteral("DELVRYPACKITEM"), cboClient->Text(), cboOrderNo->Text()});
    despatchEventsRun();
    auto rs = ExecuteSQL(call);
    // An order without lines returns here, so customer, warehouse and the state of the kind strip
    // stay as they were.
    if (!rs || rs->Eof())
        return;
    Combo_Show_Value(cboCustomer, rs->Text(QStringLiteral("Customer")));
    Combo_Show_Value(cboWarehouse, rs->Text(QStringLiteral("Warehouse")));
    // Closed before the grid runs the same call again, so the two reads do not overlap.
    rs->Close();
    despatchEventsRun();
    Load_Grid(*grdOrderItem, call);
    // The saved line carries the kind from the strip, so the kind must not change while lines are
    // listed. With one line the grid has 2 rows and the strip is locked; with none it has 1 and
    // stays open.
    tabOrderType->setEnabled(grdOrderItem->Rows() < 2);
}

// Takes the selected row over into the entry boxes. Besides a user's click, cmdAdd_Click calls it
// to fill the boxes again from the list read after saving.
void frmPackDespatch::grdOrderItem_Click()
{
    if (grdOrderItem->Rows() < 2)
        return;
    m_lOrderItemRow = Grid_Select_Row(m_lOrderItemRow, *grdOrderItem);
    const int row = grdOrderItem->Row();
    if (row < 1)
        return;
    // Column 0 identifies the order line and column 2 goes with the unit. Neither has a box of its
    // own, so both travel in tags and are sent as numbers by Save_Despatch_Packing_Line.
    controls::setTag(txtItem, grdOrderItem->TextMatrix(row, 0));
    txtItem->setText(grdOrderItem->TextMatrix(row, 3));
    txtUOM->setText(grdOrderItem->TextMatrix(row, 4));
    controls::setTag(txtUOM, grdOrderItem->TextMatrix(row, 2));
    // The line's quantity is only a proposal: what stands in the box when Add is pressed is what
    // gets sent.
    txtQty->setText(grdOrderItem->TextMatrix(row, 5));
}

void frmPackDespatch::cmdNewPallet_Click()
{
    if (vb::Trim(cboClient->Text()).isEmpty())
        return;
    const QString stored = vb::Trim(Get_Next_Pallet_No(cboClient->Text(), QString()));
    // Without a number from the numbering routine the pallet box stays unchanged.
    if (stored.isEmpty())
        return;
    // Shown and sent without the pallet suffix, as the packing procedures keep pallets.
    const QString pallet = framework::shownPalletId(stored);
    cboPallet->AddItem(pallet);
    // The result is not used. The call is made for its effect on the box, and the number has to be
    // in the list before it can be found.
    Find_In_List(pallet, cboPallet);
}

packing::PackageBoxes frmPackDespatch::packageBoxes() const
{
    // The order is height, depth, width, weight, while the screen shows width before depth. The
    // boxes have the same type, so a swap would go unnoticed by the compiler and exchange the
    // measures.
    return {cboPallet, txtPltHeight, txtPltDepth, txtPltWidth, txtPltWeight, txtBoxHeight, txtBoxDepth,
            txtBoxWidth, txtBoxWeight, txtNumPack, cboShipPack};
}

void frmPackDespatch::cboPallet_LostFocus()
{
    // The client and shipment are passed along because a pallet number alone does not say which
    // shipment it belongs to.
    packing::palletLeft(packageBoxes(), cboClient->Text(), cboPacking->Text());
}

// Reads the package data only. The lines of a carton picked from the list follow when the box
// loses the focus.
void frmPackDespatch::cboCarton_Click()
{
    Load_Despatch_Package(QStringLiteral("BOX"), cboCarton->Text());
}

void frmPackDespatch::cboCarton_LostFocus()
{
    // The measures of the previous carton go first, so that a new carton does not show them and
    // have them saved as its own. For a blank carton number this is all that happens.
    for (TextBox* box : {txtBoxHeight, txtBoxWidth, txtBoxDepth, txtBoxWeight})
        box->setText(QString());
    grdCarton->setRows(1);
    m_lCartonRow = 0;
    const QString carton = vb::Trim(cboCarton->Text());
    if (carton.isEmpty())
        return;
    // A number typed for a new carton is added to the list once and then looked up again, which
    // ends in the same state as a number that was already there.
    if (!Find_In_List(carton, cboCarton)) {
        cboCarton->AddItem(carton);
        Find_In_List(carton, cboCarton);
    }
    Load_Despatch_Package(QStringLiteral("BOX"), carton);
    Load_Despatch_Carton_Lines();
}

void frmPackDespatch::Load_Despatch_Package(const QString& kind, const QString& identifier)
{
    packing::loadPackage(packageBoxes(), cboClient->Text(), cboPacking->Text(), kind, identifier);
}

void frmPackDespatch::Load_Despatch_Carton_Lines()
{
    // The grid is emptied before the tests, so a blank carton or a failed read leaves no lines of
    // another carton on display.
    grdCarton->setRows(1);
    m_lCartonRow = 0;
    if (vb::Trim(cboCarton->Text()).isEmpty())
        return;
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("shipment_packing_detail_get "),
                                             {cboClient->Text(), cboPacking->Text(), cboCarton->Text()}));
    if (!rs)
        return;
    // The order has to match the grid's titles. Line_No must remain first, because cmdRemove_Click
    // sends column 0 as the line to delete.
    static const char* const kColumns[] = {"Line_No", "Order_No",   "order_line", "Rec_Num",    "item_no",
                                           "UOM",     "Qty",        "Grade",      "batch",      "lot",
                                           "Expiry",  "Prod_Date",  "Item_Size",  "Item_Color", "Item_Class",
                                           "Supplier", "custom_lot"};
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList values;
        for (const char* column : kColumns)
            values.append(rs->Text(QString::fromLatin1(column)));
        // One tab-separated text becomes one grid row with a cell for each value, so the 17
        // columns give 16 tabs; an empty value keeps its place.
        grdCarton->AddItem(values.join(QLatin1Char('\t')));
    }
    rs->Close();
}

// Decides for both Add and Save whether a line may be sent. The tests stop at the first failure,
// so at most one message appears; an empty quantity is refused without any.
bool frmPackDespatch::lineReady()
{
    if (vb::Trim(txtQty->Text()).isEmpty())
        return false;
    if (vb::Trim(cboPallet->Text()).isEmpty() || vb::Trim(cboCarton->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please assign pallet and cartin numbers."), QString(), platform::vbCritical);
        return false;
    }
    // The tag is tested and not the text, since an item code typed by hand does not say which
    // order line is being packed.
    if (vb::Trim(controls::tag(txtItem)).isEmpty()) {
        Show_Message(QStringLiteral("Please select an order line to pack."), QString(), platform::vbCritical);
        return false;
    }
    // Both 0 and -3 are refused here. An empty box has already been sorted out above.
    if (Text_To_Number(txtQty->Text()) <= 0) {
        Show_Message(QStringLiteral("Please specify a quantity above 0."), QString(), platform::vbCritical);
        return false;
    }
    return true;
}

void frmPackDespatch::cmdAdd_Click()
{
    if (!lineReady())
        return;
    Save_Despatch_Packing_Line();
    // Saving has read the order lines again and emptied the entry boxes, so the row on which the
    // grid now stands fills them for the next packing. If no line is left, the call returns
    // without doing anything.
    grdOrderItem_Click();
}

// Unlike Add, this does not fill the boxes again afterwards. After a successful save the quantity
// is blank, so pressing Save once more sends nothing.
void frmPackDespatch::cmdSave()
{
    // The tool bar's Save sends only what Add would send.
    if (lineReady())
        Save_Despatch_Packing_Line();
}

// Sends the whole header together with one packed line and takes the shipment number and status
// from the answer. Returns true only when the procedure reports status 0. It makes no checks of
// its own, so lineReady has to be called first.
bool frmPackDespatch::Save_Despatch_Packing_Line()
{
    // N and D choose the number and date forms of Sql_Value. The pallet and carton measures below
    // are sent as text and do not use N.
    const auto N = [](const QString& text) { return Sql_Value(text, QStringLiteral("N")); };
    const auto D = [](const QVariant& value) { return Sql_Value(value, QStringLiteral("DATE")); };
    // The procedure gets its 37 values by position and without names. A value left out or moved
    // would shift the ones after it, so the order may change only together with the procedure. As
    // in packageBoxes, depth comes before width.
    const QStringList values{despatchText(cboClient->Text()),
                             despatchText(cboPacking->Text()),
                             despatchText(cboCustomer->Text()),
                             Sql_Value(0, QStringLiteral("N")),
                             D(dtpDate->Value().toDate()),
                             despatchText(orderKind()),
                             despatchText(cboOrderNo->Text()),
                             N(controls::tag(txtItem)),
                             despatchText(cboCarrier->Text()),
                             despatchText(cboRoute->Text()),
                             despatchText(cboVehicle->Text()),
                             despatchText(cboDriver->Text()),
                             D(txtDespatchDate->Text()),
                             despatchText(cboShipMode->Text()),
                             despatchText(txtAWB->Text()),
                             despatchText(txtHAWB->Text()),
                             despatchText(txtBL->Text()),
                             despatchText(txtVessel->Text()),
                             despatchText(txtVoyage->Text()),
                             despatchText(cboContainer->Text()),
                             despatchText(cboPallet->Text()),
                             despatchText(txtPltHeight->Text()),
                             despatchText(txtPltDepth->Text()),
                             despatchText(txtPltWidth->Text()),
                             despatchText(txtPltWeight->Text()),
                             despatchText(cboCarton->Text()),
                             despatchText(txtNumPack->Text()),
                             despatchText(txtBoxHeight->Text()),
                             despatchText(txtBoxDepth->Text()),
                             despatchText(txtBoxWidth->Text()),
                             despatchText(txtBoxWeight->Text()),
                             despatchText(cboShipPack->Text()),
                             despatchText(txtItem->Text()),
                             N(controls::tag(txtUOM)),
                             N(txtQty->Text()),
                             despatchText(txtRemark->Text()),
                             despatchText(userId())};
    auto rs = ExecuteSQL(QStringLiteral("shipment_packing_update ") + values.join(QStringLiteral(", ")));
    // Without an answer the screen is left as it was and the caller just gets false.
    if (!rs || rs->Eof())
        return false;
    const auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
    // The whole answer is copied out while the recordset is open; text cannot be used after the
    // Close below.
    const int status = int(Text_To_Number(text("sqlstatus")));
    const QString shipment = text("shipment_no");
    const QString packingStatus = text("Status");
    const QString message = text("sqlmsg");
    const QString detail = text("sqlmsg2");
    rs->Close();
    // Any status other than 0 is a refusal. The procedure's own message is shown, and the shipment
    // number, status and lists are not touched.
    if (status != 0) {
        Show_Message(message, detail, platform::vbCritical);
        return false;
    }
    // The number returned has to be in the box before the lists are read, because
    // Load_Despatch_Carton_Lines asks for the lines of the shipment named there.
    cboPacking->setText(shipment);
    lblStatus->setCaption(packingStatus);
    // Packing changes both sides: what is left of the order and what lies in the carton. This call
    // also empties the entry boxes and their tags.
    Load_Despatch_Order_Lines();
    Load_Despatch_Carton_Lines();
    return true;
}

// Deletes the selected line of the carton shown. The row is taken from the grid itself and not
// from m_lCartonRow.
void frmPackDespatch::cmdRemove_Click()
{
    // Without a packed line chosen there is nothing to take out.
    if (grdCarton->Rows() < 2 || grdCarton->Row() < 1)
        return;
    const QString line = grdCarton->TextMatrix(grdCarton->Row(), 0);
    if (vb::Trim(line).isEmpty())
        return;
    // The line number is sent with the client, shipment and carton from the boxes, so the grid
    // must show the lines of the carton named in cboCarton. cboCarton_LostFocus keeps the two
    // together.
    const QString call = QStringLiteral("shipment_packing_detail_delete ")
                         + QStringList{despatchText(cboClient->Text()), despatchText(cboPacking->Text()),
                                       despatchText(cboCarton->Text()), Sql_Value(line, QStringLiteral("N")),
                                       despatchText(userId())}
                               .join(QStringLiteral(", "));
    // If the deletion fails, both lists stay as they are, with the line still in the carton.
    if (!Execute_Update(call, true))
        return;
    // The order lines are read again as well, since what was taken out of the carton can be open
    // for packing again.
    Load_Despatch_Order_Lines();
    Load_Despatch_Carton_Lines();
}

void frmPackDespatch::grdCarton_Click()
{
    if (grdCarton->Rows() < 2)
        return;
    // The row returned is kept so that the next click can hand it back as the previously selected
    // one.
    m_lCartonRow = Grid_Select_Row(m_lCartonRow, *grdCarton);
}
