// The delivery-order information pop-up: layout, the mode set by the opener, the three
// tabs with their lists, a delivery order's data, the look-ups and the approved update.

#include "delivery/frmQueryDelivery.h"

#include "delivery/CallText.h"

#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "framework/SqlText.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QTimer>

namespace delivery {

using namespace controls;

namespace {

// The boxes filled from get_do2, by column. Dates are shown as short dates.
struct Field {
    // Object name of the text box as declared in the constructor; it is looked up by this string
    // at run time, so renaming a control means changing the tables too.
    const char* box;
    // Column of the procedure's result that supplies the text; it often differs from the box name,
    // as with txtShipmentID, which is filled from shipment_no.
    const char* column;
    // Only LoadDeliveryData reads this flag. A time such as delivered_time stays false, because
    // the date format would replace the text the server gave.
    bool date;
};
// The client, sales order and delivery order boxes are absent because they are the keys the query
// is made with. The delivery code is absent too: it goes to a combo, which LoadDeliveryData fills
// separately.
constexpr Field kFields[] = {
    {"txtCustomer", "Customer", false},         {"txtStatus", "Status", false},
    {"txtDeliveryDate", "delivery_date", true}, {"txtDespatchDate", "despatch_date", true},
    {"txtDeliveredDate", "delivered_date", true}, {"txtDeliveredTime", "delivered_time", false},
    {"txtInvoice", "invoice_no", false},        {"txtInvoiceDate", "invoice_date", true},
    {"txtLoadSummary", "load_summary", false},  {"txtShipmentID", "shipment_no", false},
    {"txtVessel", "VESSEL", false},             {"txtContainer", "Container", false},
    {"txtShipMode", "ship_mode", false},        {"txtBL", "bl_no", false},
    {"txtVehicle", "Vehicle", false},           {"txtCarrier", "Carrier", false},
    {"txtAWB", "awb_no", false},                {"txtDriver", "Driver", false},
    {"txtRecipientID", "recipientid", false},   {"txtRecipient", "Recipient", false},
    {"txtRemark", "Remark", false},             {"txtDlvrTo", "dlvr_to", false},
    {"txtDlvrStreet", "dlvr_street", false},    {"txtDlvrBldg", "dlvr_bldg", false},
    {"txtDlvrStreet3", "dlvr_street3", false},  {"txtDlvrTown", "dlvr_town", false},
    {"txtDlvrState", "dlvr_state", false},      {"txtDlvrCountry", "dlvr_country", false},
    {"txtDlvrPostCode", "dlvr_postcode", false}, {"txtDlvrPhone", "dlvr_phone", false},
};

// The address boxes a delivery code refills, with the columns of get_customer_delivery.
constexpr Field kAddress[] = {
    {"txtDlvrTo", "DELIVER_TO", false},          {"txtDlvrStreet", "deliver_street", false},
    {"txtDlvrBldg", "deliver_building", false},  {"txtDlvrStreet3", "deliver_street3", false},
    {"txtDlvrTown", "deliver_town", false},      {"txtDlvrState", "deliver_state", false},
    {"txtDlvrCountry", "deliver_country", false}, {"txtDlvrPostCode", "deliver_postcode", false},
};

// The 22 boxes delivery_data_update sends after the five keys; the delivery code comes
// from the combo, in its place.
constexpr const char* kUpdateBoxes[] = {
    "txtShipmentID", "txtShipMode",   "txtVessel",   "txtCarrier",   "txtAWB",       "txtBL",
    "txtContainer",  "txtVehicle",    "txtDriver",   "txtRecipient", "txtRecipientID", "txtRemark",
    "cboDlvrCode",   "txtDlvrTo",     "txtDlvrStreet", "txtDlvrBldg", "txtDlvrStreet3", "txtDlvrTown",
    "txtDlvrState",  "txtDlvrCountry", "txtDlvrPostCode", "txtDlvrPhone"};

// Separates the arguments of a stored procedure call, so each value joined with it takes the next
// position in the procedure's parameter list.
const QString kSep = QStringLiteral(", ");

} // namespace

// Builds and wires the controls but queries nothing. The keys and the mode are read from the
// controls at the first activation, so an opener has to set them between construction and showing.
frmQueryDelivery::frmQueryDelivery() : Dialog(QStringLiteral("frmQueryDelivery"), 10320, 7260)
{
    // Qt's own question mark in the title bar would start its "What's This" mode, which is
    // separate from the help that cmdHelp opens.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Delivery Order Information"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    // For the header boxes, which stay read-only in either mode and are skipped by the Tab key.
    // The boxes in the two inner frames do not carry it, since SetScreenMode locks or unlocks
    // them.
    constexpr unsigned ro = Locked | NoTabStop;
    // Each frame is listed before the controls that name it as their parent. fraDepatchInfo and
    // fraDeliveryAddress have the same position and size, so only one may be visible at a time;
    // the address frame therefore starts hidden.
    declareControls(this, {
        {Kind::Frame, "fraDeliveryStatus", "Delivery Status ", 120, 60, 10080, 6540},
        {Kind::Label, "lblClient", "Client", 120, 300, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtClient", "", 1620, 255, 1620, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblCustomer", "Customer", 3360, 300, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtCustomer", "", 4860, 255, 1620, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblSalesOrder", "Sales Order #", 6600, 300, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtSalesOrder", "", 8100, 255, 1740, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblDeliveryOrder", "Delivery Order #", 120, 660, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtDeliveryOrder", "", 1620, 615, 1620, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblStatus", "Delivery Status", 3360, 660, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtStatus", "", 4860, 615, 1620, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblDeliveryDate", "Delivery Date", 6600, 660, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtDeliveryDate", "", 8100, 615, 1740, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblDespatchDate", "Despatch Date", 120, 1020, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtDespatchDate", "", 1620, 975, 1620, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblDeliveredDate", "Delivered Date", 3360, 1020, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtDeliveredDate", "", 4860, 975, 1620, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblDeliveredTime", "Delivered Time", 6600, 1020, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtDeliveredTime", "", 8100, 975, 1740, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblInvoice", "Invoice #", 120, 1380, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtInvoice", "", 1620, 1335, 1620, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblInvoiceDate", "Invoice Date", 3360, 1380, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtInvoiceDate", "", 4860, 1335, 1620, 315, "fraDeliveryStatus", -1, ro},
        {Kind::Label, "lblLoadSummary", "Load Summary", 6600, 1380, 1500, 255, "fraDeliveryStatus"},
        {Kind::TextBox, "txtLoadSummary", "", 8100, 1335, 1740, 315, "fraDeliveryStatus", -1, ro},
        {Kind::TabStrip, "tabPage", "", 120, 1800, 9840, 360, "fraDeliveryStatus"},
        {Kind::FlexGrid, "Grid", "", 120, 2220, 2700, 4200, "fraDeliveryStatus"},
        {Kind::Frame, "fraDepatchInfo", "", 2880, 2160, 7080, 4260, "fraDeliveryStatus"},
        {Kind::Label, "lblShipmentID", "Shipment ID", 120, 240, 1980, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtShipmentID", "", 120, 480, 1680, 315, "fraDepatchInfo"},
        {Kind::Label, "lblVessel", "Vessel / Flight", 120, 900, 1980, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtVessel", "", 120, 1140, 1680, 315, "fraDepatchInfo"},
        {Kind::Label, "lblContainer", "Container #", 120, 1560, 1980, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtContainer", "", 120, 1800, 1680, 315, "fraDepatchInfo"},
        {Kind::Label, "lblShipMode", "Shipping Mode", 2160, 240, 1980, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtShipMode", "", 2160, 480, 1680, 315, "fraDepatchInfo"},
        {Kind::CommandButton, "cmdParamHelp", "...", 3840, 480, 300, 315, "fraDepatchInfo", 1},
        {Kind::Label, "lblBL", "Bill of Lading", 2160, 900, 1980, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtBL", "", 2160, 1140, 1680, 315, "fraDepatchInfo"},
        {Kind::Label, "lblVehicle", "Vehicle #", 2160, 1560, 1980, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtVehicle", "", 2160, 1800, 1680, 315, "fraDepatchInfo"},
        {Kind::CommandButton, "cmdParamHelp", "...", 3840, 1800, 300, 315, "fraDepatchInfo", 2},
        {Kind::Label, "lblCarrier", "Carrier", 4200, 240, 1980, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtCarrier", "", 4200, 480, 1680, 315, "fraDepatchInfo"},
        {Kind::CommandButton, "cmdParamHelp", "...", 5880, 480, 300, 315, "fraDepatchInfo", 0},
        {Kind::Label, "lblAWB", "Airway Bill", 4200, 900, 1980, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtAWB", "", 4200, 1140, 1680, 315, "fraDepatchInfo"},
        {Kind::Label, "lblDriver", "Driver", 4200, 1560, 1980, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtDriver", "", 4200, 1800, 1680, 315, "fraDepatchInfo"},
        {Kind::CommandButton, "cmdParamHelp", "...", 5880, 1800, 300, 315, "fraDepatchInfo", 3},
        {Kind::Label, "lblRecipient", "Acknowledged by", 120, 2400, 1740, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtRecipientID", "", 1920, 2355, 1500, 315, "fraDepatchInfo"},
        {Kind::TextBox, "txtRecipient", "", 3480, 2355, 3300, 315, "fraDepatchInfo"},
        {Kind::Label, "lblRemark", "Remarks", 120, 2880, 1740, 255, "fraDepatchInfo"},
        {Kind::TextBox, "txtRemark", "", 1920, 2835, 4860, 915, "fraDepatchInfo", -1, MultiLine},
        {Kind::Frame, "fraDeliveryAddress", "", 2880, 2160, 7080, 4260, "fraDeliveryStatus", -1, Hidden},
        {Kind::Label, "lblDlvrCode", "Delivery Code", 120, 285, 1500, 255, "fraDeliveryAddress"},
        {Kind::ComboBox, "cboDlvrCode", "", 1680, 240, 2040, 315, "fraDeliveryAddress"},
        {Kind::Label, "lblDlvrTo", "Deliver To", 120, 645, 1500, 255, "fraDeliveryAddress"},
        {Kind::TextBox, "txtDlvrTo", "", 1680, 600, 4500, 315, "fraDeliveryAddress"},
        {Kind::Label, "lblDlvrStreet", "Street", 120, 1005, 1500, 255, "fraDeliveryAddress"},
        {Kind::TextBox, "txtDlvrStreet", "", 1680, 960, 4500, 315, "fraDeliveryAddress"},
        {Kind::TextBox, "txtDlvrBldg", "", 1680, 1320, 4500, 315, "fraDeliveryAddress"},
        {Kind::TextBox, "txtDlvrStreet3", "", 1680, 1680, 4500, 315, "fraDeliveryAddress"},
        {Kind::TextBox, "txtDlvrTown", "", 1680, 2040, 4500, 315, "fraDeliveryAddress"},
        {Kind::Label, "lblDlvrState", "State", 120, 2445, 1500, 255, "fraDeliveryAddress"},
        {Kind::TextBox, "txtDlvrState", "", 1680, 2400, 1500, 315, "fraDeliveryAddress"},
        {Kind::Label, "lblDlvrCountry", "Country", 3250, 2445, 1370, 255, "fraDeliveryAddress"},
        {Kind::TextBox, "txtDlvrCountry", "", 4650, 2400, 1530, 315, "fraDeliveryAddress"},
        {Kind::Label, "lblDlvrPostCode", "Postal code", 120, 2805, 1500, 255, "fraDeliveryAddress"},
        {Kind::TextBox, "txtDlvrPostCode", "", 1680, 2760, 1500, 315, "fraDeliveryAddress"},
        {Kind::Label, "lblDlvrPhone", "Phone Number", 3250, 2805, 1370, 255, "fraDeliveryAddress"},
        {Kind::TextBox, "txtDlvrPhone", "", 4650, 2760, 1530, 315, "fraDeliveryAddress"},
        {Kind::CommandButton, "cmdUpdate", "Update Delivery Data", 7560, 6720, 2640, 420},
    });
    fraDeliveryStatus = ctl<Frame>(this, QStringLiteral("fraDeliveryStatus"));
    fraDepatchInfo = ctl<Frame>(this, QStringLiteral("fraDepatchInfo"));
    fraDeliveryAddress = ctl<Frame>(this, QStringLiteral("fraDeliveryAddress"));
    tabPage = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    Grid = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    txtClient = ctl<TextBox>(this, QStringLiteral("txtClient"));
    txtCustomer = ctl<TextBox>(this, QStringLiteral("txtCustomer"));
    txtSalesOrder = ctl<TextBox>(this, QStringLiteral("txtSalesOrder"));
    txtDeliveryOrder = ctl<TextBox>(this, QStringLiteral("txtDeliveryOrder"));
    cboDlvrCode = ctl<ComboBox>(this, QStringLiteral("cboDlvrCode"));
    cmdUpdate = ctl<CommandButton>(this, QStringLiteral("cmdUpdate"));
    // In a Qt dialog an auto-default button can be pressed by Enter from another control. Turning
    // this off here and on the look-up buttons keeps Enter in a text box from starting an update
    // or opening a look-up.
    cmdUpdate->setAutoDefault(false);
    // The search goes through nested frames as well, so every text box gets the read-only colour
    // first. SetScreenMode later repaints those in the two inner frames; the header boxes keep
    // this colour.
    for (QWidget* box : fraDeliveryStatus->findChildren<TextBox*>())
        setBackColor(box, vbInfoBackground);
    ctl<TextBox>(this, QStringLiteral("txtDlvrStreet"))->setToolTipText(QStringLiteral("Address 1 - House # / Street"));
    ctl<TextBox>(this, QStringLiteral("txtDlvrBldg"))->setToolTipText(QStringLiteral("Address 2 - Building / Unit #"));
    ctl<TextBox>(this, QStringLiteral("txtDlvrStreet3"))->setToolTipText(QStringLiteral("Address 3"));
    ctl<TextBox>(this, QStringLiteral("txtDlvrTown"))->setToolTipText(QStringLiteral("Address 4 - Town / City"));
    ctl<TextBox>(this, QStringLiteral("txtDlvrState"))->setToolTipText(QStringLiteral("State / Province"));
    ctl<TextBox>(this, QStringLiteral("txtDlvrPostCode"))->setToolTipText(QStringLiteral("Post / Zip Code"));
    // The keys, not the captions, decide what tabPage_Click and Grid_Click do. A caption can
    // change freely, but a changed key must be changed in those methods too.
    tabPage->Tabs().Add(1, QStringLiteral("SHIP"), QStringLiteral("Shipment Data"));
    tabPage->Tabs().Add(2, QStringLiteral("ADDRESS"), QStringLiteral("Delivery Address"));
    tabPage->Tabs().Add(3, QStringLiteral("SERIAL"), QStringLiteral("Serial Numbers"))
        ->setToolTipText(QStringLiteral("List Serial Numbers"));

    connect(tabPage, &TabStrip::Click, this, [this] { tabPage_Click(); });
    connect(Grid, &FlexGrid::Click, this, [this] { Grid_Click(); });
    connect(cmdUpdate, &CommandButton::Click, this, [this] { cmdUpdate_Click(); });
    // The four look-up buttons share one name and differ by index, for example "cmdParamHelp(2)"
    // for the vehicle. The lambda copies the index, so each button passes its own number after the
    // loop has ended.
    for (int index = 0; index < 4; ++index) {
        auto* button = ctl<CommandButton>(this, QStringLiteral("cmdParamHelp(%1)").arg(index));
        button->setAutoDefault(false);
        connect(button, &CommandButton::Click, this, [this, index] { cmdParamHelp_Click(index); });
    }
    // The code combo has no list of its own: its drop-down is the look-up.
    connect(cboDlvrCode, &ComboBox::DropDown, this, [this] {
        cboDlvrCode_DropDown();
        // Closing the combo's own empty list is put off to the next turn of the event loop, when
        // the current drop-down handling has returned. With the combo as context object, the timer
        // does nothing if the combo is destroyed first.
        QTimer::singleShot(0, cboDlvrCode, [this] { cboDlvrCode->hidePopup(); });
    });
    connect(cboDlvrCode, &ComboBox::LostFocus, this, [this] { cboDlvrCode_LostFocus(); });
}

void frmQueryDelivery::loadScreen()
{
    // Tab positions count from 1, so this is "SHIP". A tab has to be selected before Form_Activate
    // calls tabPage_Click, because that method works from the selected tab's key.
    tabPage->setSelectedItem(tabPage->Tabs().Item(1));
}

void frmQueryDelivery::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmQueryDelivery"));
}

// The list and the first delivery order load when the pop-up is first shown; later
// activations (after its own look-up or approval windows) keep what the user typed.
void frmQueryDelivery::Form_Activate()
{
    if (activated_)
        return;
    activated_ = true;
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    // The normal width must be kept before the first tabPage_Click, which already sets the grid to
    // it. Taken later, it could be the widened width of the serial tab.
    m_nGridWidth = Grid->Width();
    // The opener passes the mode in the Tag of the client box. It is read once, so changing the
    // Tag after the first activation has no effect.
    m_sMode = controls::tag(txtClient);
    SetScreenMode();
    // Called directly so that the first list loads without a click. It comes after SetScreenMode,
    // so the boxes already have their mode's colours and locks when the data arrives.
    tabPage_Click();
}

// Writes the closing time to the access log, where Form_Activate passed an empty one. The flag
// keeps it to one closing entry if unloading is run again, and the unnamed argument is never set,
// so this method does not cancel the closing.
void frmQueryDelivery::Form_Unload(bool&)
{
    if (closingLogged_)
        return;
    closingLogged_ = true;
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

// Only "MANAGE" amends: any other mode, an unknown one too, shows.
void frmQueryDelivery::SetScreenMode()
{
    // The comparison is case-sensitive: "manage" counts as another mode and leaves the screen
    // read-only.
    const bool manage = m_sMode == u"MANAGE";
    cmdUpdate->setVisible(manage);
    for (Frame* frame : {fraDepatchInfo, fraDeliveryAddress}) {
        // All children are visited and sorted out by type, so a text box or button added to either
        // frame follows the mode without a change here. Labels match neither cast and are left
        // alone.
        for (QWidget* child : frame->findChildren<QWidget*>()) {
            if (auto* box = qobject_cast<TextBox*>(child)) {
                box->setBackColor(manage ? vbWindowBackground : vbInfoBackground);
                box->setLocked(!manage);
            } else if (auto* button = qobject_cast<CommandButton*>(child)) {
                // A look-up button writes its choice into a box, so it is hidden where the box is
                // locked.
                button->setVisible(manage);
            }
        }
    }
}

QString frmQueryDelivery::tabKey() const
{
    // With no tab selected the key is empty. tabPage_Click then hides both frames and still loads
    // the delivery orders, since an empty key is not "SERIAL".
    return tabPage->SelectedItem() ? tabPage->SelectedItem()->Key() : QString();
}

// Shows the frame of the chosen tab and reloads the grid. The one grid serves two lists, delivery
// orders beside a frame and serial numbers across the full width, so its width, titles and rows
// are set again at each change.
void frmQueryDelivery::tabPage_Click()
{
    const QString key = tabKey();
    fraDepatchInfo->setVisible(key == u"SHIP");
    fraDeliveryAddress->setVisible(key == u"ADDRESS");
    if (key != u"SERIAL") {
        Grid->setWidth(m_nGridWidth);
        LoadDeliveryOrders();
    } else {
        // Widened across the frame, inside its borders.
        Grid->setWidth(fraDeliveryStatus->Width() - 2 * Grid->Left());
        // The widened grid reaches over the area of the two inner frames, so it is brought in
        // front of its siblings.
        Grid->raise();
        LoadOrderSerials();
    }
}

void frmQueryDelivery::LoadDeliveryOrders()
{
    // The titles are set first, because the grid may still have the columns of the serial list.
    Load_Grid_Title(QStringLiteral("QUERYDELIVERY"), 0, *Grid, nullptr, QString());
    Load_Grid(*Grid, Call_Text(QStringLiteral("delivery_order_number_get"), C(txtClient->Text())) + kSep
                         + C(txtSalesOrder->Text()));
    // The rows are new, so the row remembered from the previous list no longer means anything; 0
    // stands for no marked row.
    m_nGridRow = 0;
    // Runs the click handler on the grid's current row, so that an order's data shows at once.
    // With an empty list the handler returns without loading.
    Grid_Click();
}

void frmQueryDelivery::LoadOrderSerials()
{
    Load_Grid_Title(QStringLiteral("QUERYDOSERIAL"), 2, *Grid, nullptr, QString());
    Load_Grid(*Grid, Call_Text(QStringLiteral("product_serial_sales_order_get"), C(txtClient->Text())) + kSep
                         + C(txtSalesOrder->Text()));
    // Unlike LoadDeliveryOrders, no click follows: the serial list starts without a marked row,
    // and the header keeps showing the delivery order chosen before.
    m_nGridRow = 0;
}

void frmQueryDelivery::Grid_Click()
{
    // Only title rows are left, for example one row of which one is fixed. Without this test a
    // title would be read as a delivery order number.
    if (Grid->Rows() <= Grid->FixedRows())
        return;
    // Passes the row marked before and keeps the returned one for the next click, which is why
    // both loaders reset it.
    m_nGridRow = Grid_Select_Row(m_nGridRow, *Grid);
    // A serial row is marked only: its last column is no delivery order to load.
    if (tabKey() == u"SERIAL")
        return;
    // The order number is taken from the last column, whatever its title. A changed column layout
    // for "QUERYDELIVERY" must keep it there.
    txtDeliveryOrder->setText(Grid->TextMatrix(Grid->Row(), Grid->Cols() - 1));
    if (!vb::Trim(txtDeliveryOrder->Text()).isEmpty())
        LoadDeliveryData();
}

// Fills the header, shipment and address boxes in one go, whichever tab is showing, from the first
// row returned for the client, sales order and delivery order. Both frames therefore already hold
// the order's data when the user changes tabs.
void frmQueryDelivery::LoadDeliveryData()
{
    auto rs = ExecuteSQL(QStringLiteral("get_do2 ") + C(txtClient->Text()) + QStringLiteral(" , ")
                         + C(txtSalesOrder->Text()) + QStringLiteral(" , ") + C(txtDeliveryOrder->Text()));
    if (!rs)
        return;
    if (!rs->Eof()) {
        for (const Field& f : kFields) {
            const QVariant value = rs->Fields(QLatin1String(f.column));
            // A null column gives an empty box instead of keeping the text of the order shown
            // before; a null delivered_date, for example, clears txtDeliveredDate.
            QString text = value.isNull() ? QString() : rs->Text(QLatin1String(f.column));
            // Dates are formatted from the value itself, not from the server's text, so they
            // follow the program's date format. Nulls are kept out, as there is nothing to format.
            if (f.date && !value.isNull())
                text = vb::Format(value, g_sDateFormat);
            ctl<TextBox>(this, QLatin1String(f.box))->setText(text);
        }
        Combo_Show_Value(cboDlvrCode, rs->Text(QStringLiteral("Dlvr_code")));
    }
    rs->Close();
}

void frmQueryDelivery::cboDlvrCode_DropDown()
{
    // The client and customer narrow the look-up, and the code now in the combo goes along as the
    // third value. The address boxes are not touched here; they follow when the combo loses focus.
    Popup_Help_Ex(QStringLiteral("DELIVER_TO"), cboDlvrCode,
                  {txtClient->Text(), txtCustomer->Text(), cboDlvrCode->Text()});
}

// Whether or not the code changed, the stored address of the code replaces the boxes;
// the phone number stays as it is.
void frmQueryDelivery::cboDlvrCode_LostFocus()
{
    // A code belongs to a customer of a client, so all three values are sent. If no row comes
    // back, the address boxes keep their text and the user can type an address that is not stored.
    auto rs = ExecuteSQL(QStringLiteral("get_customer_delivery ") + C(txtClient->Text()) + kSep
                         + C(txtCustomer->Text()) + kSep + C(cboDlvrCode->Text()));
    if (!rs)
        return;
    if (!rs->Eof()) {
        for (const Field& f : kAddress)
            ctl<TextBox>(this, QLatin1String(f.box))->setText(rs->Text(QLatin1String(f.column)));
    }
    rs->Close();
}

// The indexes are those given in the control declarations, not the order on the screen: 0 carrier,
// 1 shipping mode, 2 vehicle, 3 driver. Both places must change together; another index does
// nothing.
void frmQueryDelivery::cmdParamHelp_Click(int index)
{
    switch (index) {
    case 0:
        // The carrier look-up also receives the user's group, or an empty text when there is no
        // login object.
        Popup_Help_Ex(QStringLiteral("ENTITY"), ctl<TextBox>(this, QStringLiteral("txtCarrier")),
                      {QString(), QStringLiteral("CARRIER"), g_oLogin ? g_oLogin->User_Group() : QString()});
        break;
    case 1:
        Parameter_Help(QStringLiteral("SHIP MODE"), ctl<TextBox>(this, QStringLiteral("txtShipMode")));
        break;
    // The braces are needed: without them the jump to a later case would pass over the
    // initialisation of the local variable, which C++ does not allow.
    case 2: {
        auto* vehicle = ctl<TextBox>(this, QStringLiteral("txtVehicle"));
        Popup_Help_Ex(QStringLiteral("EQUIPMENT"), vehicle, {QStringLiteral("TRUCK"), vehicle->Text()});
        break;
    }
    case 3:
        Parameter_Help(QStringLiteral("DRIVER"), ctl<TextBox>(this, QStringLiteral("txtDriver")));
        break;
    default:
        break;
    }
}

// Sent only after another person approves; the boxes keep what was typed either way.
void frmQueryDelivery::cmdUpdate_Click()
{
    AuthoriserClass authoriser;
    // Approval is asked before any value is collected, so a refusal ends here with a message and
    // nothing is sent.
    if (!authoriser.Authorised(QStringLiteral("Update delivery data / destination?"), QStringLiteral("Y"),
                               QString())) {
        Show_Message(QStringLiteral("Update aborted"), QString(), platform::vbCritical);
        return;
    }
    // The five keys come first, in this order: user, client, customer, sales order, delivery
    // order. The last four are read from locked header boxes, so they name the order that was
    // loaded, not something typed.
    QStringList values{C(g_oLogin ? g_oLogin->User_ID() : QString()), C(txtClient->Text()), C(txtCustomer->Text()),
                       C(txtSalesOrder->Text()), C(txtDeliveryOrder->Text())};
    // Arguments go by position: 5 keys and 22 boxes make 27, with txtShipmentID as the sixth and
    // cboDlvrCode as the eighteenth. Reordering the table would put values into the wrong
    // parameters. The controls are fetched as plain widgets because the list mixes text boxes with
    // one combo.
    for (const char* name : kUpdateBoxes)
        values << C(controls::text(ctl<QWidget>(this, QLatin1String(name))));
    Execute_Update(QStringLiteral("delivery_data_update ") + values.join(kSep));
}

void registerQueryDeliveryDialog()
{
    // Openers get the pop-up by this name, so registration has to run before the first request.
    // The factory creates a new dialog at each call, which gives each one its own first-activation
    // and closing flags.
    forms::registerForm(QStringLiteral("frmQueryDelivery"), [] { return new frmQueryDelivery; });
}

} // namespace delivery
