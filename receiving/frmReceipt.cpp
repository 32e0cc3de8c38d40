// The receipt screen's frame: its layout, load and activation, the modes and the
// configuration switches, the pages, the tool-bar commands with Clear, Get and Delete,
// the check-in buttons and printing.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace receiving {

using namespace controls;
using namespace platform;

const QStringList& lineAttributeTags()
{
    // The list is built on the first call and shared afterwards. The constructor gives each of the
    // twenty tags an empty entry in LineAttributes, so a tag added here gets its entry as well.
    static const QStringList tags = {
        "LOT_NO", "BATCH_NO", "EXPIRY_DATE", "PROD_DATE", "ITEM_SIZE", "ITEM_COLOR", "ITEM_CLASS",
        "ORIGIN_COUNTRY", "SUPPLIER", "OWNER", "WEIGHT", "HEIGHT", "DEPTH", "WIDTH", "PPQ_PACKING",
        "PPQ_QTY", "CATCH_WEIGHT", "CUSTOM_LOT", "CURRENCY", "UNIT_COST"};
    return tags;
}

long palletCount(double qty, double perPallet)
{
    // Written as a negated "greater than" so that zero, negative and NaN pallet sizes all end here
    // with 0 and never reach the division.
    if (!(perPallet > 0.5))
        return 0;
    // This counts the full pallets from the unrounded figures, and a remainder adds one more at
    // the end: 100 pieces at 40 a pallet give 2 full ones, 20 left over, so 3. With 80 pieces
    // nothing is left and the answer is 2.
    const double whole = std::floor(qty / perPallet);
    // Both roundings go half to even, as the run-time's Round does.
    const double q = std::nearbyint(qty);
    // Half to even means that 2.5 becomes 2 and 3.5 becomes 4. The remainder below is therefore
    // taken between whole numbers.
    const double e = std::nearbyint(perPallet);
    // A pallet count beyond the int range, or a quantity above the bound, answers 0 instead of
    // being forced into the integer conversion at the end.
    if (std::abs(whole) > double(std::numeric_limits<int>::max()) || std::abs(q) > 9.0e15)
        return 0;
    // A size above 0.5 rounds to at least 1, so the divisor is not zero by this point; the test
    // keeps fmod from giving NaN should the first guard be changed.
    const double remainder = e != 0 ? std::fmod(q, e) : 0;
    return long(whole) + (remainder != 0 ? 1 : 0);
}

QString checkInRoad(const QString& receiptType, const QString& locAssign)
{
    // The receipt type is tested first and wins over the assign method: an XDOCK-D receipt answers
    // XDOCK even when the method is MANUAL. A blank or unknown method falls through to SYSTEM.
    if (receiptType == u"XDOCK-D")
        return QStringLiteral("XDOCK");
    if (locAssign == u"MANUAL")
        return QStringLiteral("MANUAL");
    return QStringLiteral("SYSTEM");
}

frmReceipt::frmReceipt() : Screen(QStringLiteral("frmReceipt"), 12000, 8760)
{
    setCaption(QStringLiteral("Receipt Check In"));
    for (const QString& tag : lineAttributeTags())
        LineAttributes.insert(tag, QString());
    // The order of these calls is also the order in which Tab visits the fields.
    // declareDetailFrame creates the costing frame and its grid, so it has to run before
    // declareCostingPage.
    declareClientFrame();
    declareHeaderFrame();
    declareDetailFrame();
    declareCommandFrames();
    declareCostingPage();
    declareSalesOrderFrame();
    // Events are connected last, because the connections use the control pointers that the declare
    // methods fill in.
    connectEvents();
}

QString frmReceipt::toolBarLetters() const
{
    return QStringLiteral("CDGVPSO");
}

// ---- layout -----------------------------------------------------------------------------------
// Declared in the order Tab visits the fields.

void frmReceipt::declareClientFrame()
{
    declareControls(this, {
        {Kind::Frame, "fraClient", "Client", 120, 60, 11760, 1800},
        {Kind::Label, "lblClient", "Client", 120, 285, 1500, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 1620, 240, 2100, 315, "fraClient"},
        {Kind::Label, "lblReceipt", "Receipt Number", 3900, 285, 1920, 255, "fraClient"},
        {Kind::ComboBox, "cboReceiptNo", "", 5820, 240, 1980, 315, "fraClient"},
        {Kind::Label, "lblReceiptType", "Receipt Type", 7920, 285, 1560, 255, "fraClient"},
        {Kind::ComboBox, "cboReceiptType", "", 9480, 240, 2160, 315, "fraClient", -1, 0, 2},
        {Kind::Label, "lblDate", "Receipt Date", 120, 645, 1260, 255, "fraClient"},
        {Kind::TextBox, "txtDate", "", 1440, 600, 2100, 315, "fraClient", -1, Locked},
        {Kind::CommandButton, "cmdDate", "...", 3540, 600, 300, 315, "fraClient", -1, NoTabStop},
        {Kind::Label, "lblStatus", "Status", 3900, 645, 1920, 255, "fraClient"},
        {Kind::TextBox, "txtStatus", "", 5820, 600, 1980, 315, "fraClient", -1, Locked | NoTabStop},
        {Kind::Label, "lblLocAssign", "Location Assign", 7920, 645, 1560, 255, "fraClient"},
        {Kind::ComboBox, "cboLocAssign", "", 9480, 600, 2160, 315, "fraClient", -1, 0, 2},
        {Kind::Label, "lblPurchase", "Master PO", 120, 1005, 1500, 255, "fraClient"},
        {Kind::ComboBox, "cboPurchase", "", 1620, 960, 2100, 315, "fraClient"},
        {Kind::Label, "lblDocRef", "Document Reference", 3900, 1005, 1920, 255, "fraClient"},
        {Kind::ComboBox, "cboDocRef", "", 5820, 960, 1980, 315, "fraClient"},
        {Kind::Label, "lblRFCaption", "RF?", 7920, 1005, 600, 255, "fraClient"},
        {Kind::Label, "lblRF", "N", 8520, 1005, 360, 255, "fraClient"},
        {Kind::Label, "lblASNCaption", "ASN?", 9480, 1005, 600, 255, "fraClient"},
        {Kind::Label, "lblASN", "N", 10080, 1005, 360, 255, "fraClient"},
        {Kind::Label, "lblCustomType", "Customs Type", 120, 1365, 1500, 255, "fraClient"},
        {Kind::ComboBox, "cboCustomType", "", 1620, 1320, 2100, 315, "fraClient", -1, 0, 2},
        {Kind::Label, "lblCustomPermit", "Customs Permit No", 3900, 1365, 1920, 255, "fraClient"},
        {Kind::TextBox, "txtCustomPermit", "", 5820, 1320, 5820, 315, "fraClient"},
        {Kind::TabStrip, "tabPage", "", 120, 1920, 11760, 360},
    });
    // The pointers are looked up by name, so each name has to match its entry in the table above.
    // A control renamed in one place must be renamed in the other.
    fraClient = ctl<Frame>(this, QStringLiteral("fraClient"));
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboReceiptNo = ctl<ComboBox>(this, QStringLiteral("cboReceiptNo"));
    cboReceiptType = ctl<ComboBox>(this, QStringLiteral("cboReceiptType"));
    cboLocAssign = ctl<ComboBox>(this, QStringLiteral("cboLocAssign"));
    txtDate = ctl<TextBox>(this, QStringLiteral("txtDate"));
    txtStatus = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    cboDocRef = ctl<ComboBox>(this, QStringLiteral("cboDocRef"));
    lblRF = ctl<Label>(this, QStringLiteral("lblRF"));
    lblASN = ctl<Label>(this, QStringLiteral("lblASN"));
    lblReceipt = ctl<Label>(this, QStringLiteral("lblReceipt"));
    cboPurchase = ctl<ComboBox>(this, QStringLiteral("cboPurchase"));
    cboCustomType = ctl<ComboBox>(this, QStringLiteral("cboCustomType"));
    txtCustomPermit = ctl<TextBox>(this, QStringLiteral("txtCustomPermit"));
    tabPage = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    // The keys matter more than the captions: tabPage_Click chooses its work by key and
    // showPageFrame compares them in capitals. Setup_Receipt_Mode later replaces the second tab or
    // adds a third, depending on the form's Tag.
    tabPage->Tabs().Add(1, QStringLiteral("HEADER"), QStringLiteral("Receipt Header"));
    tabPage->Tabs().Add(2, QStringLiteral("DETAIL"), QStringLiteral("Receipt Details"));
    cboClient->setToolTipText(QStringLiteral("Client Code"));
    cboReceiptNo->setToolTipText(QStringLiteral("Receipt Number"));
    cboReceiptType->setToolTipText(QStringLiteral("Receipt Type"));
    cboLocAssign->setToolTipText(QStringLiteral("Location Assign Method"));
    txtDate->setToolTipText(QStringLiteral("Receipt Date"));
    txtStatus->setToolTipText(QStringLiteral("Receipt Status"));
    txtStatus->setMaxLength(20);
    cboDocRef->setToolTipText(QStringLiteral("Document Reference"));
    cboPurchase->setToolTipText(QStringLiteral("Select a Purchase Order (Leave BLANK for adhoc Receipt)"));
    cboCustomType->setToolTipText(QStringLiteral("Customs Declaration Document Type"));
    txtCustomPermit->setToolTipText(QStringLiteral("Custom Declaration / Permit Number"));
    txtCustomPermit->setMaxLength(50);
    lblRF->setToolTipText(QStringLiteral("RF Receipt"));
    lblASN->setToolTipText(QStringLiteral("Advanced Shipment Note"));
}

void frmReceipt::declareHeaderFrame()
{
    // A child's position counts from its frame: the warehouse box at top 300 lies 300 below the
    // top of fraHeader, which itself starts at 2310 on the form. Moving the frame moves all of its
    // fields.
    declareControls(this, {
        {Kind::Frame, "fraHeader", "", 120, 2310, 11760, 5160},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 345, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboWarehouse", "", 1800, 300, 1920, 315, "fraHeader"},
        {Kind::Label, "lblCheckIn", "Check In Station", 3840, 345, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboCheckIn", "", 5520, 300, 1920, 315, "fraHeader"},
        {Kind::Label, "lblZone", "Storage Zone", 7560, 345, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboZone", "", 9240, 300, 2340, 315, "fraHeader"},
        {Kind::Label, "lblOperator", "Operator", 120, 735, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboOperator", "", 1800, 690, 1920, 315, "fraHeader"},
        {Kind::Label, "lblShipment", "Shipment #", 3840, 735, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboShipment", "", 5520, 690, 1920, 315, "fraHeader"},
        {Kind::Label, "lblShipMode", "Shipping Mode", 7560, 735, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboShipMode", "", 9240, 690, 2340, 315, "fraHeader"},
        {Kind::Label, "lblSupplier", "Default Supplier", 120, 1125, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboSupplier", "", 1800, 1080, 1920, 315, "fraHeader"},
        {Kind::Label, "lblSupplierName", "Supplier Name", 3840, 1125, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtSupplier", "", 5520, 1080, 6060, 315, "fraHeader", -1, Locked | NoTabStop},
        {Kind::Label, "lblCustomer", "Customer", 120, 1515, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboCustomer", "", 1800, 1470, 1920, 315, "fraHeader"},
        {Kind::Label, "lblCustomerName", "Customer Name", 3840, 1515, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtCustomer", "", 5520, 1470, 6060, 315, "fraHeader", -1, Locked | NoTabStop},
        {Kind::Label, "lblSalesOrder", "Sales Order", 120, 1905, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboSalesOrder", "", 1800, 1860, 1920, 315, "fraHeader"},
        {Kind::Label, "lblCarrier", "Carrier / Forwarder", 3840, 1905, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboCarrier", "", 5520, 1860, 1920, 315, "fraHeader"},
        {Kind::Label, "lblTrucker", "Trucker", 7560, 1905, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboTrucker", "", 9240, 1860, 2340, 315, "fraHeader"},
        {Kind::Label, "lblETA", "ETA Date", 120, 2295, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtETA", "", 1800, 2250, 1560, 315, "fraHeader", -1, Locked},
        {Kind::CommandButton, "cmdETA", "...", 3360, 2250, 300, 315, "fraHeader", -1, NoTabStop},
        {Kind::Label, "lblAWB", "Airway Bill (AWB)", 3840, 2295, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtAWB", "", 5520, 2250, 1920, 315, "fraHeader"},
        {Kind::Label, "lblHAWB", "House Airway Bill", 7560, 2295, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtHAWB", "", 9240, 2250, 2340, 315, "fraHeader"},
        {Kind::Label, "lblVessel", "Vessel / Flight", 120, 2685, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtVessel", "", 1800, 2640, 1920, 315, "fraHeader"},
        {Kind::Label, "lblVoyageNo", "Voyage Number", 3840, 2685, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtVoyageNo", "", 5520, 2640, 1920, 315, "fraHeader"},
        {Kind::Label, "lblBL", "Bill of Lading", 7560, 2685, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtBL", "", 9240, 2640, 2340, 315, "fraHeader"},
        {Kind::Label, "lblContainer", "Container Number", 120, 3075, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboContainer", "", 1800, 3030, 1920, 315, "fraHeader"},
        {Kind::Label, "lblSealID", "Container Seal No", 3840, 3075, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtSealID", "", 5520, 3030, 1920, 315, "fraHeader"},
        {Kind::Label, "lblVehicle", "Vehicle Number", 7560, 3075, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtVehicle", "", 9240, 3030, 2340, 315, "fraHeader"},
        {Kind::Label, "lblPalletType", "Pallet Type", 120, 3465, 1680, 255, "fraHeader"},
        {Kind::ComboBox, "cboPalletType", "", 1800, 3420, 1920, 315, "fraHeader"},
        {Kind::Label, "lblPalletQty", "Pallet Quantity", 3840, 3465, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtPalletQty", "", 5520, 3420, 1920, 315, "fraHeader", -1, AlignRight},
        {Kind::Label, "lblDebitNote", "Debit Note", 7560, 3465, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtDebitNote", "", 9240, 3420, 2340, 315, "fraHeader", -1, Locked | NoTabStop},
        {Kind::Label, "lblRemarks", "Remarks", 120, 3855, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtRemarks", "", 1800, 3810, 9780, 1140, "fraHeader", -1, MultiLine | ScrollVertical},
    });
    fraHeader = ctl<Frame>(this, QStringLiteral("fraHeader"));
    cboWarehouse = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    cboCheckIn = ctl<ComboBox>(this, QStringLiteral("cboCheckIn"));
    cboZone = ctl<ComboBox>(this, QStringLiteral("cboZone"));
    cboOperator = ctl<ComboBox>(this, QStringLiteral("cboOperator"));
    cboShipment = ctl<ComboBox>(this, QStringLiteral("cboShipment"));
    cboShipMode = ctl<ComboBox>(this, QStringLiteral("cboShipMode"));
    cboSupplier = ctl<ComboBox>(this, QStringLiteral("cboSupplier"));
    txtSupplier = ctl<TextBox>(this, QStringLiteral("txtSupplier"));
    cboCustomer = ctl<ComboBox>(this, QStringLiteral("cboCustomer"));
    txtCustomer = ctl<TextBox>(this, QStringLiteral("txtCustomer"));
    cboSalesOrder = ctl<ComboBox>(this, QStringLiteral("cboSalesOrder"));
    cboCarrier = ctl<ComboBox>(this, QStringLiteral("cboCarrier"));
    cboTrucker = ctl<ComboBox>(this, QStringLiteral("cboTrucker"));
    txtETA = ctl<TextBox>(this, QStringLiteral("txtETA"));
    txtAWB = ctl<TextBox>(this, QStringLiteral("txtAWB"));
    txtHAWB = ctl<TextBox>(this, QStringLiteral("txtHAWB"));
    txtVessel = ctl<TextBox>(this, QStringLiteral("txtVessel"));
    txtVoyageNo = ctl<TextBox>(this, QStringLiteral("txtVoyageNo"));
    txtBL = ctl<TextBox>(this, QStringLiteral("txtBL"));
    cboContainer = ctl<ComboBox>(this, QStringLiteral("cboContainer"));
    txtSealID = ctl<TextBox>(this, QStringLiteral("txtSealID"));
    txtVehicle = ctl<TextBox>(this, QStringLiteral("txtVehicle"));
    cboPalletType = ctl<ComboBox>(this, QStringLiteral("cboPalletType"));
    txtPalletQty = ctl<TextBox>(this, QStringLiteral("txtPalletQty"));
    txtDebitNote = ctl<TextBox>(this, QStringLiteral("txtDebitNote"));
    txtRemarks = ctl<TextBox>(this, QStringLiteral("txtRemarks"));
    // The table mixes combo boxes and text boxes, so it holds plain widget pointers and the loop
    // sets the tool tip through the common widget method.
    const std::pair<QWidget*, const char*> hints[] = {
        {cboWarehouse, "Receiving Warehouse"}, {cboCheckIn, "Receiving Station"},
        {cboZone, "Destination Storage Zone"}, {cboShipment, "Shipment Number"}, {cboShipMode, "Shipment Mode"},
        {cboCarrier, "Forwarder / Transporter"}, {cboSupplier, "Supplier Code"}, {txtSupplier, "Supplier Name"},
        {txtAWB, "Airway Bill"}, {txtHAWB, "House Airway Bill"}, {cboCustomer, "Customer Returned From"},
        {txtCustomer, "Customer Name"}, {txtVessel, "Vessel Name / Flight No."}, {cboContainer, "Container Numbers"},
        {cboSalesOrder, "Returned Sales Order Number"}, {cboTrucker, "Haulier / Trucker"},
        {txtVehicle, "Vehicle Number"}, {txtBL, "Bill of Lading"}, {txtRemarks, "Remarks"},
        {cboOperator, "Putaway Operator - mandatory for MANUAL Location Assign"},
        {cboPalletType, "Pallet Type received with Receipt"},
        {txtPalletQty, "Number of Pallet received with Receipt"}};
    for (const auto& [widget, hint] : hints)
        widget->setToolTip(QString::fromLatin1(hint));
    for (TextBox* box : {txtAWB, txtHAWB, txtVessel, txtVoyageNo, txtBL, txtSealID, txtVehicle, txtPalletQty})
        box->setMaxLength(50);
    txtRemarks->setMaxLength(240);
}

void frmReceipt::declareDetailFrame()
{
    // The header, detail, costing and notice frames take the same rectangle on the form, 120 by
    // 2310 with size 11760 by 5160. showPageFrame is what keeps them from covering one another, so
    // a new page needs a line there too.
    declareControls(this, {
        {Kind::Frame, "fraDetail", "", 120, 2310, 11760, 5160},
        {Kind::TabStrip, "tabInputMethod", "", 120, 180, 1800, 330, "fraDetail"},
        {Kind::Label, "lblLineNo", "Line #", 2040, 225, 600, 255, "fraDetail"},
        {Kind::TextBox, "txtLineNo", "", 2640, 180, 720, 315, "fraDetail", -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblItemNo", "Product ID", 120, 615, 1560, 255, "fraDetail"},
        {Kind::ComboBox, "cboItemNo", "", 1680, 570, 1680, 315, "fraDetail"},
        {Kind::Label, "lblItemDescr", "Item Description", 120, 1005, 1560, 255, "fraDetail"},
        {Kind::ComboBox, "cboItemDescr", "", 1680, 960, 4560, 315, "fraDetail", -1, NoTabStop},
        {Kind::Label, "lblUOM2", "UOM", 120, 1395, 1560, 255, "fraDetail"},
        {Kind::ComboBox, "cboUOM2", "", 1680, 1350, 870, 315, "fraDetail", -1, 0, 2},
        {Kind::Label, "lblQty2", "Quantity", 2580, 1395, 840, 255, "fraDetail"},
        {Kind::TextBox, "txtQty2", "", 3420, 1350, 960, 315, "fraDetail", -1, AlignRight},
        {Kind::Label, "lblGrade", "Item Grade", 4500, 1395, 1020, 255, "fraDetail"},
        {Kind::ComboBox, "cboGrade", "", 5520, 1350, 720, 315, "fraDetail"},
        {Kind::Label, "lblLocation", "Location", 120, 1785, 1560, 255, "fraDetail"},
        {Kind::ComboBox, "cboLocation", "", 1680, 1740, 1200, 315, "fraDetail"},
        {Kind::CommandButton, "cmdLocation", "...", 2880, 1740, 240, 315, "fraDetail", -1, NoTabStop},
        // The pallet box holds a whole pallet number ("P00000101") in its typing field beside
        // its drop-down arrow; New stands past the grade column, where the row is free, and
        // ends where the attribute frame, in front when shown, begins.
        {Kind::Label, "lblPallet", "Pallet Number", 3180, 1785, 1260, 255, "fraDetail"},
        {Kind::ComboBox, "cboPallet", "", 4440, 1740, 1470, 315, "fraDetail"},
        {Kind::CommandButton, "cmdPallet", "New", 5910, 1740, 450, 315, "fraDetail"},
        {Kind::Label, "lblLinePO", "Line PO", 120, 2175, 1560, 255, "fraDetail"},
        {Kind::ComboBox, "cboLinePO", "", 1680, 2130, 1560, 315, "fraDetail"},
        {Kind::CommandButton, "cmdQueryPO", "...", 3240, 2130, 240, 315, "fraDetail", -1, NoTabStop},
        {Kind::Label, "lblUOM", "UOM (W)", 3480, 2175, 900, 255, "fraDetail"},
        {Kind::ComboBox, "cboUOM", "", 4380, 2130, 900, 315, "fraDetail", -1, NoTabStop, 2},
        {Kind::Label, "lblQty", "Qty", 5340, 2175, 360, 255, "fraDetail"},
        {Kind::TextBox, "txtQty", "", 5700, 2130, 540, 315, "fraDetail", -1, NoTabStop | AlignRight},
        {Kind::FlexGrid, "Grid", "", 120, 2580, 11520, 2040, "fraDetail"},
        {Kind::CommandButton, "cmdScan", "Scan", 120, 4680, 1500, 360, "fraDetail", -1, NoTabStop},
        {Kind::CommandButton, "cmdSerial", "Serial No", 1740, 4680, 1500, 360, "fraDetail", -1, NoTabStop},
        {Kind::CommandButton, "cmdAttribute", "Attributes", 3360, 4680, 1500, 360, "fraDetail", -1, NoTabStop},
        {Kind::CommandButton, "cmdLineCheckIn", "Checkin Line", 4980, 4680, 1500, 360, "fraDetail", -1, NoTabStop},
        {Kind::CommandButton, "cmdQbarcode", "Qualified Barcode", 6600, 4680, 1800, 360, "fraDetail", -1, NoTabStop},
        {Kind::CommandButton, "cmdLabelUtility", "Item Labels", 8520, 4680, 1500, 360, "fraDetail", -1, NoTabStop},
        {Kind::Frame, "fraCosting", "", 120, 2310, 11760, 5160, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdCosting", "", 120, 240, 11520, 2880, "fraCosting"},
    });
    // The notice page and then the attribute panel are created after the detail frame. Qt stacks
    // later siblings in front, so the panel lies over the right-hand side of either page.
    declareNoticePage();
    declareAttributePanel();
    fraDetail = ctl<Frame>(this, QStringLiteral("fraDetail"));
    fraCosting = ctl<Frame>(this, QStringLiteral("fraCosting"));
    tabInputMethod = ctl<TabStrip>(this, QStringLiteral("tabInputMethod"));
    // Add returns the new tab, which lets the tool tip be set in the same statement. The positions
    // 1 and 2 are what tabInputMethod_Click reads as receiving by pallet and by item.
    tabInputMethod->Tabs().Add(1, QStringLiteral("PALLET"), QStringLiteral("Plt"))->setToolTipText(
        QStringLiteral("Receive by PALLET"));
    tabInputMethod->Tabs().Add(2, QStringLiteral("ITEM"), QStringLiteral("Item"))->setToolTipText(
        QStringLiteral("Receive by ITEM"));
    txtLineNo = ctl<TextBox>(this, QStringLiteral("txtLineNo"));
    cboItemNo = ctl<ComboBox>(this, QStringLiteral("cboItemNo"));
    cboItemDescr = ctl<ComboBox>(this, QStringLiteral("cboItemDescr"));
    cboUOM2 = ctl<ComboBox>(this, QStringLiteral("cboUOM2"));
    txtQty2 = ctl<TextBox>(this, QStringLiteral("txtQty2"));
    cboGrade = ctl<ComboBox>(this, QStringLiteral("cboGrade"));
    cboLocation = ctl<ComboBox>(this, QStringLiteral("cboLocation"));
    cboPallet = ctl<ComboBox>(this, QStringLiteral("cboPallet"));
    cmdPallet = ctl<CommandButton>(this, QStringLiteral("cmdPallet"));
    cboLinePO = ctl<ComboBox>(this, QStringLiteral("cboLinePO"));
    cboUOM = ctl<ComboBox>(this, QStringLiteral("cboUOM"));
    txtQty = ctl<TextBox>(this, QStringLiteral("txtQty"));
    cmdScan = ctl<CommandButton>(this, QStringLiteral("cmdScan"));
    cmdSerial = ctl<CommandButton>(this, QStringLiteral("cmdSerial"));
    cmdAttribute = ctl<CommandButton>(this, QStringLiteral("cmdAttribute"));
    cmdQbarcode = ctl<CommandButton>(this, QStringLiteral("cmdQbarcode"));
    cmdLabelUtility = ctl<CommandButton>(this, QStringLiteral("cmdLabelUtility"));
    cmdLocation = ctl<CommandButton>(this, QStringLiteral("cmdLocation"));
    cmdLocation->setToolTipText(QStringLiteral("Location Query"));
    cmdQueryPO = ctl<CommandButton>(this, QStringLiteral("cmdQueryPO"));
    cmdQueryPO->setToolTipText(QStringLiteral("Purchase Order Lines"));
    // The serial-number dialog reads its mode from this Tag.
    controls::setTag(cmdSerial, QStringLiteral("Receipt"));
    cmdLineCheckIn = ctl<CommandButton>(this, QStringLiteral("cmdLineCheckIn"));
    Grid = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    grdCosting = ctl<FlexGrid>(this, QStringLiteral("grdCosting"));
    cboPallet->setToolTipText(QStringLiteral("Pallet Number"));
    cmdPallet->setToolTipText(QStringLiteral("Next Pallet Number"));
    cboItemNo->setToolTipText(QStringLiteral("Product ID"));
    cboLocation->setToolTipText(QStringLiteral("Putaway Location"));
    txtQty2->setToolTipText(QStringLiteral("Quantity Received"));
}

void frmReceipt::declareNoticePage()
{
    // The notice page has line entry fields of its own. Their frame starts at the page's left
    // edge, 120 on the form, and is 6240 wide, so it ends at 6360, short of the shared attribute
    // panel, which starts at 6480.
    declareControls(this, {
        {Kind::Frame, "fraASN", "", 120, 2310, 11760, 5160, QString(), -1, Hidden},
        {Kind::Frame, "fraASNDetail", "", 0, 0, 6240, 2520, "fraASN", -1, NoBorder},
        {Kind::Label, "lblASNLine", "Line #", 120, 225, 1560, 255, "fraASNDetail"},
        {Kind::TextBox, "txtASNLine", "", 1680, 180, 720, 315, "fraASNDetail", -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblASNItemNo", "Product ID", 120, 615, 1560, 255, "fraASNDetail"},
        {Kind::ComboBox, "cboASNItemNo", "", 1680, 570, 1680, 315, "fraASNDetail"},
        {Kind::Label, "lblASNItemDescr", "Item Description", 120, 1005, 1560, 255, "fraASNDetail"},
        {Kind::ComboBox, "cboASNItemDescr", "", 1680, 960, 4560, 315, "fraASNDetail", -1, NoTabStop},
        {Kind::Label, "lblASNUOM", "UOM", 120, 1395, 1560, 255, "fraASNDetail"},
        {Kind::ComboBox, "cboASNUOM", "", 1680, 1350, 720, 315, "fraASNDetail", -1, 0, 2},
        {Kind::Label, "lblASNQty", "Quantity", 2520, 1395, 900, 255, "fraASNDetail"},
        {Kind::TextBox, "txtASNQty", "", 3420, 1350, 960, 315, "fraASNDetail", -1, AlignRight},
        {Kind::Label, "lblASNGrade", "Item Grade", 4500, 1395, 1020, 255, "fraASNDetail"},
        {Kind::ComboBox, "cboASNGrade", "", 5520, 1350, 720, 315, "fraASNDetail"},
        {Kind::Label, "lblASNPO", "Line PO", 120, 1785, 1560, 255, "fraASNDetail"},
        {Kind::ComboBox, "cboASNPO", "", 1680, 1740, 1680, 315, "fraASNDetail"},
        {Kind::FlexGrid, "grdASN", "", 120, 2580, 11520, 2460, "fraASN"},
    });
    fraASN = ctl<Frame>(this, QStringLiteral("fraASN"));
    txtASNLine = ctl<TextBox>(this, QStringLiteral("txtASNLine"));
    cboASNItemNo = ctl<ComboBox>(this, QStringLiteral("cboASNItemNo"));
    cboASNItemDescr = ctl<ComboBox>(this, QStringLiteral("cboASNItemDescr"));
    cboASNUOM = ctl<ComboBox>(this, QStringLiteral("cboASNUOM"));
    txtASNQty = ctl<TextBox>(this, QStringLiteral("txtASNQty"));
    cboASNGrade = ctl<ComboBox>(this, QStringLiteral("cboASNGrade"));
    cboASNPO = ctl<ComboBox>(this, QStringLiteral("cboASNPO"));
    grdASN = ctl<FlexGrid>(this, QStringLiteral("grdASN"));
}

// The attribute panel stands beside the line entry of both the details and the notice
// page: eighteen attribute boxes in two tabs of nine, the remark tab, the user-defined
// fields and the item's photo.
void frmReceipt::declareAttributePanel()
{
    // The two fraAttributes frames are one control array in the same place, the second hidden at
    // first. The first holds boxes 1 to 9 and the second the rest, and they are addressed as
    // fraAttributes(1) and fraAttributes(2).
    QList<ControlDecl> decls = {
        {Kind::Frame, "fraAttribute", "", 6480, 2430, 5280, 2400, QString(), -1, Hidden},
        {Kind::TabStrip, "tabAttribute", "", 120, 240, 5040, 330, "fraAttribute"},
        {Kind::Frame, "fraAttributes", "", 120, 600, 5040, 1740, "fraAttribute", 1, NoBorder},
        {Kind::Frame, "fraAttributes", "", 120, 600, 5040, 1740, "fraAttribute", 2, NoBorder | Hidden},
    };
    for (int i = 1; i <= kAttributeBoxes; ++i) {
        const QString frame = QStringLiteral("fraAttributes(%1)").arg(i <= 9 ? 1 : 2);
        // The slot is the box's place within its frame: slots 0 to 4 fill the left column and 5 to
        // 8 the right. Box 8 has slot 7, so it stands at x 2520 and y 60 + 2 * 345 = 750; box 10
        // starts again at slot 0 of the second frame.
        const int slot = (i - 1) % 9;
        const double x = slot < 5 ? 0 : 2520;
        const double y = 60 + (slot % 5) * 345;
        // The value's box takes what a whole date needs; the caption gives way (its tool
        // tip holds it whole).
        decls.append({Kind::Label, "lblParam", "", x, y + 45, 1020, 255, frame, i, Hidden});
        // Caption 1020, box 1260 and button 240 add up to 2520, exactly the step between the two
        // columns. Widening one of them means narrowing another, or the left column runs into the
        // right.
        decls.append({Kind::TextBox, "txtParam", "", x + 1020, y, 1260, 315, frame, i, Hidden});
        decls.append({Kind::CommandButton, "cmdParam", "...", x + 2280, y, 240, 315, frame, i, Hidden | NoTabStop});
    }
    decls.append({Kind::Frame, "fraRemark", "", 120, 600, 5040, 1740, "fraAttribute", -1, NoBorder | Hidden});
    decls.append({Kind::Label, "lblLineRemark", "Remarks", 0, 105, 1140, 255, "fraRemark"});
    decls.append({Kind::TextBox, "txtLineRemark", "", 1140, 60, 3900, 315, "fraRemark"});
    decls.append({Kind::Label, "lblLineStatus", "Line Status", 0, 495, 1140, 255, "fraRemark"});
    decls.append({Kind::TextBox, "txtLineStatus", "", 1140, 450, 1920, 315, "fraRemark", -1, Locked | NoTabStop});
    decls.append({Kind::Label, "lblCheckSumCaption", "Check Sum", 0, 885, 1140, 255, "fraRemark"});
    decls.append({Kind::Label, "lblCheckSum", "", 1140, 885, 1920, 255, "fraRemark"});
    decls.append({Kind::Frame, "fraUDF", "", 120, 600, 5040, 1740, "fraAttribute", -1, NoBorder | Hidden});
    for (int i = 1; i <= 5; ++i) {
        // Three fields go left and two right: field 5 stands at x 2520 and y 60 + 345 = 405. The
        // third place on the right, at y 750, is where the update button stands.
        const double x = i <= 3 ? 0 : 2520;
        const double y = 60 + ((i - 1) % 3) * 345;
        decls.append({Kind::Label, "lblUDF", QStringLiteral("UDF %1").arg(i), x, y + 45, 900, 255, "fraUDF", i});
        // These boxes carry the number in the name itself, "txtUDF1", and are not a control array
        // like "txtParam(1)". The look-up further down has to use the same form.
        decls.append({Kind::TextBox, QStringLiteral("txtUDF%1").arg(i), "", x + 900, y, 1500, 315, "fraUDF"});
    }
    decls.append({Kind::CommandButton, "cmdUpdateUDF", "Update UDFs", 2520, 750, 2400, 315, "fraUDF", -1, NoTabStop});
    decls.append({Kind::Frame, "fraPhoto", "Photo", 120, 600, 5040, 1740, "fraAttribute", -1, Hidden});
    decls.append({Kind::Image, "imgPhoto", "", 120, 240, 4800, 1440, "fraPhoto"});
    declareControls(this, decls);
    fraAttribute = ctl<Frame>(this, QStringLiteral("fraAttribute"));
    tabAttribute = ctl<TabStrip>(this, QStringLiteral("tabAttribute"));
    // The lists count from 0 while the controls count from 1, so txtParam[0] is box 1. The
    // controls are appended in order and once only; another order would pair captions, boxes and
    // buttons wrongly.
    for (int i = 1; i <= kAttributeBoxes; ++i) {
        lblParam.append(ctl<Label>(this, QStringLiteral("lblParam(%1)").arg(i)));
        txtParam.append(ctl<TextBox>(this, QStringLiteral("txtParam(%1)").arg(i)));
        cmdParam.append(ctl<CommandButton>(this, QStringLiteral("cmdParam(%1)").arg(i)));
    }
    txtLineStatus = ctl<TextBox>(this, QStringLiteral("txtLineStatus"));
    txtLineRemark = ctl<TextBox>(this, QStringLiteral("txtLineRemark"));
    lblCheckSum = ctl<Label>(this, QStringLiteral("lblCheckSum"));
    for (int i = 1; i <= 5; ++i)
        txtUDF.append(ctl<TextBox>(this, QStringLiteral("txtUDF%1").arg(i)));
    cmdUpdateUDF = ctl<CommandButton>(this, QStringLiteral("cmdUpdateUDF"));
    imgPhoto = findControl(this, QStringLiteral("imgPhoto"));
}

void frmReceipt::declareCommandFrames()
{
    // The three command frames share one strip at the bottom and all start hidden;
    // Setup_Receipt_Mode shows the one that belongs to the mode. The last four buttons have no
    // frame, so a change of mode does not hide them.
    declareControls(this, {
        {Kind::Frame, "fraReceiptCommand", "", 120, 7500, 11760, 660, QString(), -1, Hidden | NoBorder},
        {Kind::CommandButton, "cmdCheckIn", "Check In", 0, 120, 1560, 420, "fraReceiptCommand"},
        {Kind::CommandButton, "cmdLabel", "Pallet Label", 1680, 120, 1560, 420, "fraReceiptCommand"},
        {Kind::CommandButton, "cmdNullifyReceipt", "Nullify Receipt", 3360, 120, 1560, 420, "fraReceiptCommand"},
        {Kind::CommandButton, "cmdDebitNote", "Generate Billing", 5040, 120, 1560, 420, "fraReceiptCommand"},
        {Kind::CommandButton, "cmdJobCost", "Job Costing", 6720, 120, 1560, 420, "fraReceiptCommand"},
        {Kind::CommandButton, "cmdEmailGRN", "Email GRN", 8400, 120, 1560, 420, "fraReceiptCommand"},
        {Kind::CommandButton, "cmdExportReceiptData", "Export Data", 10080, 120, 1560, 420, "fraReceiptCommand"},
        {Kind::Frame, "fraASNCommand", "", 120, 7500, 11760, 660, QString(), -1, Hidden | NoBorder},
        {Kind::CommandButton, "cmdASNRelease", "Release to Whse", 0, 120, 1800, 420, "fraASNCommand"},
        {Kind::Frame, "fraCostingCommand", "", 120, 7500, 11760, 660, QString(), -1, Hidden | NoBorder},
        {Kind::CommandButton, "cmdProcess", "Post Costing", 0, 120, 1800, 420, "fraCostingCommand"},
        {Kind::CommandButton, "cmdBreakBulk", "BreakBulk", 120, 8220, 1560, 420, QString(), -1, Hidden},
        {Kind::CommandButton, "cmdReceiptCartonLabel", "Print Carton Label", 1800, 8220, 1800, 420},
        {Kind::CommandButton, "cmdVAService", "VA Services", 3720, 8220, 1560, 420},
        {Kind::CommandButton, "cmdFileAttachment", "eFiles", 5400, 8220, 1200, 420},
    });
    fraReceiptCommand = ctl<Frame>(this, QStringLiteral("fraReceiptCommand"));
    fraASNCommand = ctl<Frame>(this, QStringLiteral("fraASNCommand"));
    fraCostingCommand = ctl<Frame>(this, QStringLiteral("fraCostingCommand"));
    cmdCheckIn = ctl<CommandButton>(this, QStringLiteral("cmdCheckIn"));
    cmdLabel = ctl<CommandButton>(this, QStringLiteral("cmdLabel"));
    cmdNullifyReceipt = ctl<CommandButton>(this, QStringLiteral("cmdNullifyReceipt"));
    cmdDebitNote = ctl<CommandButton>(this, QStringLiteral("cmdDebitNote"));
    cmdJobCost = ctl<CommandButton>(this, QStringLiteral("cmdJobCost"));
    cmdEmailGRN = ctl<CommandButton>(this, QStringLiteral("cmdEmailGRN"));
    cmdExportReceiptData = ctl<CommandButton>(this, QStringLiteral("cmdExportReceiptData"));
    cmdASNRelease = ctl<CommandButton>(this, QStringLiteral("cmdASNRelease"));
    cmdProcess = ctl<CommandButton>(this, QStringLiteral("cmdProcess"));
    cmdBreakBulk = ctl<CommandButton>(this, QStringLiteral("cmdBreakBulk"));
    cmdReceiptCartonLabel = ctl<CommandButton>(this, QStringLiteral("cmdReceiptCartonLabel"));
    cmdVAService = ctl<CommandButton>(this, QStringLiteral("cmdVAService"));
    cmdFileAttachment = ctl<CommandButton>(this, QStringLiteral("cmdFileAttachment"));
}

void frmReceipt::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, &frmReceipt::tabPage_Click);
    connect(tabInputMethod, &TabStrip::Click, this, &frmReceipt::tabInputMethod_Click);
    connect(cmdCheckIn, &CommandButton::Click, this, &frmReceipt::cmdCheckIn_Click);
    connect(cmdLineCheckIn, &CommandButton::Click, this, &frmReceipt::cmdLineCheckIn_Click);
    connect(cmdPallet, &CommandButton::Click, this, &frmReceipt::cmdPallet_Click);
    connect(tabAttribute, &TabStrip::Click, this, &frmReceipt::tabAttribute_Click);
    for (int i = 0; i < kAttributeBoxes; ++i) {
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended. One is added because the handler takes the box number counted from 1.
        connect(cmdParam[i], &CommandButton::Click, this, [this, i] { cmdParam_Click(i + 1); });
        stock::upperCaseTyping({txtParam[i]});
    }
    connect(cmdASNRelease, &CommandButton::Click, this, &frmReceipt::cmdASNRelease_Click);
    connect(cmdLabel, &CommandButton::Click, this, &frmReceipt::cmdLabel_Click);
    connect(cmdAttribute, &CommandButton::Click, this, &frmReceipt::cmdAttribute_Click);
    connect(cmdQbarcode, &CommandButton::Click, this, &frmReceipt::cmdQbarcode_Click);
    connect(cmdScan, &CommandButton::Click, this, &frmReceipt::cmdScan_Click);
    connect(cmdSerial, &CommandButton::Click, this, &frmReceipt::cmdSerial_Click);
    connect(cmdQueryPO, &CommandButton::Click, this, &frmReceipt::cmdQueryPO_Click);
    connect(cmdVAService, &CommandButton::Click, this, &frmReceipt::cmdVAService_Click);
    connect(cmdNullifyReceipt, &CommandButton::Click, this, &frmReceipt::cmdNullifyReceipt_Click);
    connect(cmdEmailGRN, &CommandButton::Click, this, &frmReceipt::cmdEmailGRN_Click);
    connect(cmdJobCost, &CommandButton::Click, this, &frmReceipt::cmdJobCost_Click);
    connect(cmdExportReceiptData, &CommandButton::Click, this, &frmReceipt::cmdExportReceiptData_Click);
    connect(cmdReceiptCartonLabel, &CommandButton::Click, this, &frmReceipt::cmdReceiptCartonLabel_Click);
    connect(cmdFileAttachment, &CommandButton::Click, this, &frmReceipt::cmdFileAttachment_Click);
    connect(cmdLabelUtility, &CommandButton::Click, this, &frmReceipt::cmdLabelUtility_Click);
    connect(cmdLocation, &CommandButton::Click, this, &frmReceipt::cmdLocation_Click);
    connect(cmdUpdateUDF, &CommandButton::Click, this, &frmReceipt::cmdUpdateUDF_Click);
    connect(cmdProcess, &CommandButton::Click, this, &frmReceipt::cmdProcess_Click);
    connect(cmdDebitNote, &CommandButton::Click, this, &frmReceipt::cmdDebitNote_Click);
    connect(grdASN, &FlexGrid::Click, this, &frmReceipt::grdASN_Click);
    stock::upperCaseTyping({cboASNItemNo});
    stock::lookUpOnDropDown(cboASNItemNo, [this] { cboASNItemNo_DropDown(); });
    stock::lookUpOnDropDown(cboASNItemDescr, [this] { cboASNItemDescr_DropDown(); });
    stock::lookUpOnDropDown(cboASNGrade, [this] { Parameter_Help(QStringLiteral("GRADE"), cboASNGrade); });
    // The client and the typed value are read when the list is opened, not when the event is
    // connected, so the look-up works with what the screen shows at that moment.
    stock::lookUpOnDropDown(cboASNPO, [this] {
        QString client = cboClient->Text();
        QString value = cboASNPO->Text();
        Popup_Help_Array(cboASNPO, QStringLiteral("PURCHASE"), client, value, QStringLiteral("WAITING"));
    });
    connect(cboASNItemNo, &ComboBox::LostFocus, this, &frmReceipt::cboASNItemNo_LostFocus);
    // The events of the header, of the line entry and of break-bulk are connected in methods of
    // their own; this method covers the pages, the buttons and the notice page.
    connectHeaderEvents();
    connectLineEvents();
    connectBreakBulkEvents();
}

// ---- load and activation -------------------------------------------------------------------------

void frmReceipt::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", the caption from the status bar) and
    // Translate_Form run around this in the screen base.
    Load_Grid_Title(QStringLiteral("RCD2"), 3, *Grid, nullptr, QString());
    Load_Grid_Title(QStringLiteral("RECEIPTCOSTING"), 1, *grdCosting, nullptr, QString());
    Load_Grid_Title(QStringLiteral("RCASN01"), 2, *grdASN, nullptr, QString());
    // Both buttons start off; loading the screen does not turn them on.
    cmdJobCost->setEnabled(false);
    cmdExportReceiptData->setEnabled(false);
    Show_Current_Client(cboClient);
    // Putting a client into the box from code is not the same as leaving the box, so the work done
    // on leaving it is called here by hand.
    cboClient_LostFocus();
    cboLocAssign->Clear();
    // These words are compared as they stand, in checkInRoad and in the page and pallet rules, so
    // they are added without translation.
    cboLocAssign->AddItem(QStringLiteral("SYSTEM"));
    cboLocAssign->AddItem(QStringLiteral("MANUAL"));
    // Waiting events are worked through here, so handlers can run while the screen is only partly
    // loaded. What they need has to be set up above this line.
    vb::DoEvents();
    Load_Order_Type_Combo(cboReceiptType, QStringLiteral("RECEIPT"));
    Combo_Show_Value(cboGrade, QStringLiteral("01"));
    // Both handlers are called by hand to bring the screen into line with the tabs selected at the
    // start. The pallet rule reads the assign method, so cboLocAssign is filled before this point.
    tabPage_Click();
    tabInputMethod_Click();
    fraHeader->setCaption(Translate(QStringLiteral("WARNING: Do not mix manual and system putaway pallets in one receipt.")));
    // In Qt a disabled frame disables its children as well, so no header field can be edited until
    // fraHeader is enabled again.
    fraHeader->setEnabled(false);
    fraHeader->raise();
    dtOpened = platform::now();
    // This is set after the client has been filled in by code above, so the screen starts out with
    // the client counted as unchanged.
    bClientChanged = false;
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    // The blank entry goes in at the top, which moves the first real type to index 1, and that one
    // is selected. With two types loaded the count is 3 and index 1 is chosen; with only the blank
    // entry nothing is.
    cboCustomType->AddItem(QString(), 0);
    cboCustomType->setListIndex(cboCustomType->ListCount() > 1 ? 1 : -1);
    // The button is hidden, not just disabled, for users whose access level is below 50.
    cmdNullifyReceipt->setVisible(g_oLogin->AccessLvl() >= 50);
}

void frmReceipt::Form_Activate()
{
    // Set_Tool_Bar with "CDGVPSO" and the screen log; once, the mode and a clear screen.
    Screen::Form_Activate();
    if (!bActivated) {
        // The mode comes from the form's Tag, so the Tag must be set before the first activation.
        // bActivated keeps this to one run; a second one would try to add the costing tab again.
        Setup_Receipt_Mode();
        cmdClear();
        // cmdClear works by the current page and clears the header only on the header page. This
        // call makes the result the same on any page, and it shows the initial status that the
        // mode has just set.
        Clear_Receipt_Header();
        // A new receipt has no number yet: Check In stays off until one is saved.
        Set_Check_In_Buttons();
        bActivated = true;
    } else {
        // The put-away confirmed on Warehouse Tasks, the receipt closed elsewhere: what
        // the screen shows follows.
        Refresh_Statuses();
    }
    // The item look-up is armed only at the end of an activation, after the clearing and
    // refreshing above have written to the fields.
    bItemLookupArmed = true;
}

// ---- modes ---------------------------------------------------------------------------------------

void frmReceipt::Setup_Receipt_Mode()
{
    // The values of an ordinary receipt are set first and the notice mode overrides them.
    // sInitialStatus has to be right before Clear_Receipt_Header runs, which copies it into the
    // status box.
    sASNFlag = QStringLiteral("N");
    sInitialStatus = QStringLiteral("DATA ENTRY");
    fraReceiptCommand->setVisible(false);
    fraASNCommand->setVisible(false);
    fraCostingCommand->setVisible(false);
    lblReceipt->setCaption(Translate(QStringLiteral("Receipt Number")));
    const QString tag = Tag();
    if (tag == kTagASN) {
        lblReceipt->setCaption(Translate(QStringLiteral("Receipt ASN")));
        fraASNCommand->setVisible(true);
        sASNFlag = QStringLiteral("Y");
        sInitialStatus = QStringLiteral("ASN ENTRY");
        // The notice tab takes the place of the last tab. With the header and detail tabs present
        // n is 2: the detail tab is removed and the notice tab added at position 2. The costing
        // mode keeps both and adds a third.
        const int n = tabPage->Tabs().Count();
        tabPage->Tabs().Remove(n);
        tabPage->Tabs().Add(n, QStringLiteral("ASN"), QStringLiteral("ASN Details"))
            ->setToolTipText(Translate(QStringLiteral("Advanced Ship Notes")));
    } else if (tag == kTagReceiptCosting) {
        fraCostingCommand->setVisible(true);
        tabPage->Tabs().Add(3, QStringLiteral("COSTING"), QStringLiteral("Costing"))
            ->setToolTipText(Translate(QStringLiteral("Receipt Costing")));
    } else {
        fraReceiptCommand->setVisible(true);
    }
    // If the call fails the loop does not run. A switch changes only when its code comes back, and
    // any value other than "Y" turns it off; codes not listed here are passed over.
    auto rs = ExecuteSQL(QStringLiteral("get_system_config "));
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString code = rs->Text(QStringLiteral("Cfg_Code"));
        const bool on = rs->Text(QStringLiteral("cfg_value")) == u"Y";
        if (code == u"RcptCLEAR4ITEM")
            bRcptClear4Item = on;
        else if (code == u"RCVDDATECHANGE")
            bRcvdDateChange = on;
        else if (code == u"LOCATIONPALLET")
            bLocationPallet = on;
        else if (code == u"prtCHECKLIST")
            bPrtCheckList = on;
        else if (code == u"prtGRN") {
            bPrtGRN = on;
            // The row for printing the receipt note also resets the check-list mark, whatever its
            // value is.
            bCheckListDone = false;
        } else if (code == u"PRINTPREVIEW")
            bPrintPreview = on;
    }
}

// ---- pages -------------------------------------------------------------------------------------

void frmReceipt::showPageFrame()
{
    // Visibility follows sCurrentTab and not the tab strip, so sCurrentTab has to be set before
    // the call. The keys are compared in capitals, and a key not named here hides all the frames.
    fraHeader->setVisible(sCurrentTab == u"HEADER");
    fraDetail->setVisible(sCurrentTab == u"DETAIL");
    fraCosting->setVisible(sCurrentTab == u"COSTING");
    fraASN->setVisible(sCurrentTab == u"ASN");
    // The attribute panel belongs to two pages, the details and the notice, so it is a frame on
    // the form and not a part of either.
    fraAttribute->setVisible(sCurrentTab == u"DETAIL" || sCurrentTab == u"ASN");
}

void frmReceipt::selectPageQuietly(const QString& key)
{
    // Without the blocker, selecting the tab would raise Click and run tabPage_Click again in the
    // middle of a refusal. The signals come back when the method ends, and a key that is not found
    // leaves the selection alone.
    const QSignalBlocker quiet(tabPage);
    if (Tab* tab = tabPage->Tabs().Item(key))
        tabPage->setSelectedItem(tab);
}

void frmReceipt::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    const QString key = selected ? selected->Key().toUpper() : QStringLiteral("HEADER");
    // The old page has to be remembered before sCurrentTab is overwritten, because refuse goes
    // back to it. When there is none yet, the header page is taken.
    const QString previous = sCurrentTab.isEmpty() ? QStringLiteral("HEADER") : sCurrentTab;
    sCurrentTab = key;
    fraDetail->setToolTipText(QString());
    Close_SO_Requirements();
    // The mark goes off at every page change and comes on again only when the detail page has
    // passed all of its checks.
    bDetailEntered = false;
    // Delete is off for a closed receipt on every page but costing, where cmdDelete still accepts
    // the lines of a closed receipt. The button may be absent, hence the test.
    if (QWidget* button = mainWindowChild(QStringLiteral("cmdDelete")))
        Set_Tool_Button(button, txtStatus->Text() != u"CLOSED" || key == u"COSTING");
    // A refused page change selects the page the user came from; a message of its own
    // has been shown when `message` is empty.
    auto refuse = [&](const QString& message, const QString& detail) {
        if (!message.isEmpty())
            Show_Message(message, detail, vbCritical);
        // The page name, the selected tab and the visible frame are put back together. Fields
        // already enabled, disabled or emptied before the refusal are not restored.
        sCurrentTab = previous;
        selectPageQuietly(previous);
        showPageFrame();
    };
    const QString client = vb::Trim(cboClient->Text());
    const QString receipt = vb::Trim(cboReceiptNo->Text());
    if (key == u"HEADER") {
        // Back on the header the line entry is emptied, so a half-typed line does not wait on the
        // detail page.
        cboPallet->Clear();
        cboItemNo->Clear();
        Clear_Line_Entry();
        Set_Check_In_Buttons();
        Set_Header_Edit_State();
    } else if (key == u"DETAIL") {
        // The count screens open a "STOCKTAKE" activity of the client while a stock take
        // is counted: no goods come in meanwhile.
        if (Client_Stock_Status_Exists(client, QStringLiteral("STOCKTAKE")))
            return refuse(QStringLiteral("Stock Count in Progress."), QStringLiteral("Receipt Check in not allowed"));
        Set_Focus(cboItemNo);
        const bool dropShip = cboReceiptType->Text() == u"DROPSHIP";
        // On a DROPSHIP receipt the item, description, quantity and location boxes are closed; for
        // other types the same loop opens them again.
        for (QWidget* field : std::initializer_list<QWidget*>{cboItemNo, cboItemDescr, txtQty2, cboLocation})
            field->setEnabled(!dropShip);
        fraDetail->setToolTipText(Translate(QStringLiteral("Drop Shipment details are to be amended at Sales Order")));
        if (receipt.isEmpty())
            return refuse(QStringLiteral("Please specify Receipt Number."), QString());
        // The zone check is skipped for MANUAL, where the user names the location. The message box
        // has already been shown when refuse is called, so refuse is given an empty text and only
        // goes back.
        if (cboLocAssign->Text() != u"MANUAL" && Check_Zone_Locations(cboWarehouse->Text(), QString())) {
            platform::ui().msgBox(QStringLiteral("Receipt into specified warehouse not allowed"), vbCritical,
                                  g_sAppTitle);
            return refuse(QString(), QString());
        }
        // The New button is off only when both hold: the method is MANUAL and the location serves
        // as the pallet. tabInputMethod_Click applies the same rule, so the two have to change
        // together.
        cmdPallet->setEnabled(cboLocAssign->Text() != u"MANUAL" || !bLocationPallet);
        // The client, receipt number and assign method are frozen while lines are entered, since
        // the lines belong to them. Clear_Receipt_Header opens the frame again.
        fraClient->setEnabled(false);
        bDetailEntered = true;
        cboLinePO->Clear();
        const bool masterPO = !vb::Trim(cboPurchase->Text()).isEmpty();
        if (masterPO) {
            // A master purchase order becomes the single entry of the line's order list, selected
            // at once; without one the list stays empty and open for typing.
            cboLinePO->AddItem(cboPurchase->Text());
            cboLinePO->setListIndex(0);
        }
        // The lines of a receipt against a master purchase order are that order's.
        Set_Control_Enabled(cboLinePO, !masterPO, 0);
        // The grid is filled before cmdClear, which ends in Set_Check_In_Buttons: that method
        // counts the grid's rows, so Check In would otherwise be judged on the old lines. At this
        // point cmdClear empties only the line entry, because sCurrentTab is already the detail
        // page.
        Load_Receipt_Detail_Grid();
        showPageFrame();
        cmdClear();
    } else if (key == u"COSTING") {
        if (receipt.isEmpty())
            return refuse(QStringLiteral("Please specify Receipt Number."), QString());
        Enter_Costing_Page();
    } else if (key == u"ASN") {
        Load_ASN_Lines();
        // The lines are loaded first and the entry fields emptied after, so the page opens ready
        // for a new notice line.
        Clear_ASN_Entry();
    }
    showPageFrame();
}

void frmReceipt::tabInputMethod_Click()
{
    Tab* selected = tabInputMethod->SelectedItem();
    // With no tab selected the method is 1, receiving by pallet.
    nInputMethod = selected ? selected->Index() : 1;
    if (nInputMethod == 1) {
        // Under manual put-away with location pallets the location is the pallet.
        const bool palletTyped = cboLocAssign->Text() != u"MANUAL" || !bLocationPallet;
        Set_Control_Enabled(cboPallet, palletTyped, 0);
        cmdPallet->setEnabled(palletTyped);
    } else {
        // Receiving by item uses no pallet number, so the box is emptied as well as closed; a
        // number left from the pallet method would otherwise still stand in it. The line number is
        // emptied too.
        cboPallet->Clear();
        txtLineNo->setText(QString());
        Set_Control_Enabled(cboPallet, false, 0);
        cmdPallet->setEnabled(false);
    }
}

// ---- Clear, Get, Save, Delete ---------------------------------------------------------------------

void frmReceipt::cmdClear()
{
    // What Clear empties depends on the page: on the header everything goes and a new receipt
    // begins, while on the other pages only the entry of one line goes and the receipt stays.
    if (sCurrentTab == u"HEADER") {
        Clear_Receipt_Header();
        Clear_Line_Entry();
        Clear_ASN_Entry();
        Clear_Costing_Entry();
        Clear_Costing_Totals();
        cboPallet->Clear();
        cboItemNo->Clear();
        lblASN->setCaption(QStringLiteral("N"));
    } else if (sCurrentTab == u"DETAIL") {
        cboPallet->Clear();
        cboItemNo->Clear();
        Close_SO_Requirements();
        Clear_Line_Entry();
    } else if (sCurrentTab == u"ASN") {
        Clear_ASN_Entry();
        lblASN->setCaption(QStringLiteral("Y"));
    } else if (sCurrentTab == u"COSTING") {
        Clear_Costing_Entry();
    }
    // Without a master purchase order the item list and its Tag are dropped on every page. With
    // one, the Tag is left alone, and on the notice and costing pages the list is too.
    if (vb::Trim(cboPurchase->Text()).isEmpty()) {
        cboItemNo->Clear();
        controls::setTag(cboItemNo, QString());
    }
    // This runs last because it looks at the receipt number and the grid, which the header
    // clearing has just emptied.
    Set_Check_In_Buttons();
}

void frmReceipt::Clear_Receipt_Header()
{
    bNewReceipt = true;
    // A loaded receipt leaves only its own type in the list: a new one may take any.
    {
        // The list of types is filled again with its signals blocked, so the refill does not pass
        // for a type chosen by the user. The inner braces end the block before the rest of the
        // clearing.
        const QSignalBlocker quiet(cboReceiptType);
        Load_Order_Type_Combo(cboReceiptType, QStringLiteral("RECEIPT"));
    }
    Apply_Client_Receipt_Defaults();
    cboReceiptNo->setLocked(false);
    cboReceiptNo->setFocusPolicy(Qt::StrongFocus);
    cboShipment->setFocusPolicy(Qt::StrongFocus);
    bCheckListDone = false;
    cboWarehouse->setEnabled(true);
    cboCheckIn->setEnabled(true);
    cboPalletType->Clear();
    Load_Parameter_Combo(cboPalletType, QStringLiteral("PALLET_TYPE"), true);
    // The refill is followed by index -1 so that no pallet type is chosen for the user; the
    // shipping mode further down is treated the same way.
    cboPalletType->setListIndex(-1);
    txtPalletQty->setText(QString());
    txtVoyageNo->setText(QString());
    txtSealID->setText(QString());
    cboReceiptNo->Clear();
    const QDate today = platform::today();
    // The date is kept twice: the Tag holds it in ISO form for the code and the box shows it with
    // the month written out. vReceiptDate is taken from the Tag, so both must be set together when
    // the date changes.
    controls::setTag(txtDate, today.toString(Qt::ISODate));
    txtDate->setText(today.toString(QStringLiteral("dd MMMM yyyy")));
    vReceiptDate = controls::tag(txtDate);
    txtStatus->setText(sInitialStatus);
    cboPurchase->Clear();
    cboDocRef->Clear();
    cboSupplier->Clear();
    txtSupplier->setText(QString());
    txtETA->setText(QString());
    txtCustomPermit->setText(QString());
    cboShipment->setListIndex(-1);
    cboShipMode->Clear();
    Load_Parameter_Combo(cboShipMode, QStringLiteral("SHIP MODE"), true);
    cboShipMode->setListIndex(-1);
    for (TextBox* box : {txtAWB, txtHAWB, txtBL, txtVessel, txtCustomer, txtRemarks, txtVehicle})
        box->setText(QString());
    cboCustomer->setListIndex(-1);
    // Index -1 drops the choice from the list, and the empty text also removes a customer that was
    // typed and is not in the list.
    cboCustomer->setText(QString());
    if (bClearCheckIn)
        cboCheckIn->Clear();
    // The first zone is chosen when there is one; an empty list gets -1, as index 0 would not
    // exist.
    cboZone->setListIndex(cboZone->ListCount() > 0 ? 0 : -1);
    cboSalesOrder->setListIndex(-1);
    cboCarrier->Clear();
    cboTrucker->Clear();
    cboContainer->Clear();
    cboPallet->Clear();
    // Only the title row is left, which Set_Check_In_Buttons reads as a receipt without lines.
    Grid->setRows(1);
    cboClient->setEnabled(true);
    // The buttons get the general permission here. Both cmdClear and Form_Activate call
    // Set_Check_In_Buttons afterwards, which turns Check In off again while the receipt number is
    // blank.
    cmdCheckIn->setEnabled(bCheckInAllowed);
    cmdLineCheckIn->setEnabled(bCheckInAllowed);
    cboReceiptType->setLocked(false);
    fraClient->setEnabled(true);
    cmdDebitNote->setEnabled(false);
}

void frmReceipt::cmdGet()
{
    const QString receipt = vb::Trim(cboReceiptNo->Text());
    // A lone percent sign is taken for a search pattern and not a number: the box is emptied and
    // nothing is loaded or cleared besides.
    if (receipt == u"%") {
        cboReceiptNo->setText(QString());
        return;
    }
    // Get without a number acts as Clear, and the New pallet button is turned off because there is
    // no receipt to number pallets for.
    if (receipt.isEmpty()) {
        cmdClear();
        cmdPallet->setEnabled(false);
        return;
    }
    Load_Receipt_Header(cboClient->Text(), cboReceiptNo->Text(), QString());
    Load_Receipt_Detail_Grid();
    // Here the location-pallet switch alone decides about the pallet box and the New button.
    // Entering the detail page sets the button again, with the assign method taken into account.
    cmdPallet->setEnabled(!bLocationPallet);
    Set_Control_Enabled(cboPallet, !bLocationPallet, 0);
    // The number stays reachable by mouse but leaves the Tab order once a receipt is loaded;
    // Clear_Receipt_Header gives it back its normal focus.
    cboReceiptNo->setFocusPolicy(Qt::ClickFocus);
    bCheckListDone = true;
    // The client cannot be changed under a loaded receipt; Clear on the header page opens the box
    // again.
    cboClient->setEnabled(false);
    Set_Header_Edit_State();
    // The rule is the one tabPage_Click applies. It is repeated here because the status is known
    // only after the header has been loaded.
    if (QWidget* button = mainWindowChild(QStringLiteral("cmdDelete")))
        Set_Tool_Button(button, txtStatus->Text() != u"CLOSED" || sCurrentTab == u"COSTING");
    // This comes after both loads, since it needs the status from the header and the number of
    // rows in the grid.
    Set_Check_In_Buttons();
}

void frmReceipt::cmdSave()
{
    if (sCurrentTab == u"HEADER") {
        // The user's right to the client is checked before the header is saved. When it is refused
        // the client is emptied and takes the focus, and nothing is sent.
        if (!Authorise_User_Access_Entity(QStringLiteral("CLIENT"), cboClient->Text(), QString())) {
            cboClient->setText(QString());
            Set_Focus(cboClient);
            return;
        }
        Save_Receipt_Header();
    } else if (sCurrentTab == u"DETAIL") {
        // The attributes are collected from the panel before the line is saved. Both line pages
        // share that panel, so the notice branch does the same.
        Collect_Line_Attributes();
        Add_Receipt_Line();
    } else if (sCurrentTab == u"ASN") {
        Collect_Line_Attributes();
        Save_ASN_Line();
    } else if (sCurrentTab == u"COSTING") {
        Save_Costing_Line();
    }
}

void frmReceipt::cmdDelete()
{
    // A checked-in receipt is costed: its costing lines may go.
    if (sCurrentTab == u"COSTING") {
        // The costing page is dealt with before the status is looked at, so a closed receipt does
        // not stop the deletion of its costing lines.
        Delete_Receipt_Costing();
        return;
    }
    // A closed receipt's Delete is marked off on the tool bar, which stops F9 too; a
    // call by name is refused the same.
    if (txtStatus->Text() == u"CLOSED")
        return;
    if (sCurrentTab == u"HEADER")
        Delete_Receipt();
    else if (sCurrentTab == u"DETAIL")
        Delete_Receipt_Line();
    else if (sCurrentTab == u"ASN")
        Delete_ASN_Line();
}

void frmReceipt::Delete_Receipt()
{
    const QString client = cboClient->Text();
    const QString receipt = cboReceiptNo->Text();
    if (vb::Trim(receipt).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Receipt Number."), QString(), vbCritical);
        return;
    }
    // Only an explicit Yes goes on; closing the box in another way leaves the receipt as it is.
    if (platform::ui().msgBox(Translate(QStringLiteral("Delete Current Receipt/ASN?")), vbYesNo | vbQuestion,
                               g_sAppTitle)
        != vbYes)
        return;
    // The screen is cleared only when the server has accepted the deletion. After a failure the
    // receipt stays on view, so the user can see what was not deleted.
    if (Execute_Update(QStringLiteral("delete_receipt ") + Sql_Value(client, QStringLiteral("C")) + QStringLiteral(", ")
                       + Sql_Value(receipt, QStringLiteral("C")) + QStringLiteral(", ")
                       + Sql_Value(g_oLogin->User_ID(), QStringLiteral("C"))))
        cmdClear();
}

void frmReceipt::Delete_Receipt_Line()
{
    // The scroll position is taken before anything else, because loading the grid again loses it;
    // it is put back after the reload, so a user working far down a long receipt stays there.
    const int top = Grid->TopRow();
    if (vb::Trim(txtLineNo->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please select a line to delete."), QString(), vbCritical);
        return;
    }
    if (platform::ui().msgBox(Translate(QStringLiteral("Delete selected receipt line?")), vbYesNo | vbQuestion,
                               g_sAppTitle)
        != vbYes)
        return;
    // The answer is not tested here: the grid is read again in either case, so it shows the line
    // as gone only if the server no longer has it.
    Execute_Update(QStringLiteral("delete_receipt_line ") + Sql_Value(cboClient->Text(), QStringLiteral("C")) + QStringLiteral(", ")
                       + Sql_Value(cboReceiptNo->Text(), QStringLiteral("C")) + QStringLiteral(", ")
                       + Sql_Value(txtLineNo->Text(), QStringLiteral("N")) + QStringLiteral(", ")
                       + Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")),
                   true);
    Load_Receipt_Detail_Grid();
    Grid_Set_Top_Row(*Grid, top);
    // On the detail page this empties the entry, so the deleted line's number does not stay in
    // txtLineNo, where the next Delete would use it.
    cmdClear();
}

void frmReceipt::Set_Header_Edit_State()
{
    // The warehouse and the check-in station can be changed only in DATA ENTRY; any other status,
    // ASN ENTRY included, closes them. Clear_Receipt_Header opens them without asking this method.
    const bool open = txtStatus->Text() == u"DATA ENTRY";
    cboWarehouse->setEnabled(open);
    cboCheckIn->setEnabled(open);
}

void frmReceipt::Set_Check_In_Buttons()
{
    // A receipt without a number has not been saved, so there is nothing to check in and no note
    // to send.
    if (vb::Trim(cboReceiptNo->Text()).isEmpty()) {
        cmdCheckIn->setEnabled(false);
        cmdEmailGRN->setEnabled(false);
        return;
    }
    const QString status = txtStatus->Text();
    if (status == u"DATA ENTRY" || status == u"WAITING") {
        // The grid's first row is its title, so more than one row means at least one line: 1 row
        // is an empty receipt and keeps Check In off, 2 rows are one line. The permission in
        // bCheckInAllowed is needed as well.
        cmdCheckIn->setEnabled(Grid->Rows() > 1 && bCheckInAllowed);
        cmdEmailGRN->setEnabled(false);
    } else {
        // Every status other than DATA ENTRY and WAITING ends here, with Check In off and the mail
        // button on, so the two buttons are not on at the same time.
        cmdCheckIn->setEnabled(false);
        cmdEmailGRN->setEnabled(true);
    }
}

// ---- printing and the other tool-bar commands -------------------------------------------------

void frmReceipt::Print_Report(bool preview)
{
    const QString client = vb::Trim(cboClient->Text());
    const QString receipt = vb::Trim(cboReceiptNo->Text());
    if (receipt.isEmpty()) {
        Show_Message(QStringLiteral("Please specify Receipt Number."), QString(), vbCritical);
        return;
    }
    QString report;
    const QString status = txtStatus->Text();
    // The page is asked before the status, so printing from the costing page gives the costing
    // report whatever state the receipt is in.
    if (sCurrentTab == u"COSTING") {
        report = Get_System_Report_Template(QStringLiteral("SYSRPT - GOODS RECEIPT NOTE (COSTING)"));
    } else if (status == u"ASN ENTRY") {
        report = Get_System_Report_Template(QStringLiteral("SYSRPT - ASN ADVICE"));
    } else if (status == u"DATA ENTRY") {
        // Yes prints the check list, No the receipt note, and Cancel prints nothing. The question
        // comes only in DATA ENTRY; a later status goes straight to the receipt note.
        const int answer = platform::ui().msgBox(QStringLiteral("Print Check List? (Else GRN)"),
                                                  vbYesNoCancel | vbQuestion, g_sAppTitle);
        if (answer == vbCancel)
            return;
        report = Get_Report_Template(client,
                                     answer == vbYes ? QStringLiteral("REPORT_TEMPLATE_CHECKLIST")
                                                     : QStringLiteral("REPORT_TEMPLATE_GRN"),
                                     QString(), true);
    } else {
        report = Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_GRN"), QString(), true);
    }
    Run_Receipt_Report(report, client, receipt, preview);
}

void frmReceipt::Run_Receipt_Report(const QString& report, const QString& client, const QString& receipt, bool preview)
{
    framework::ReportRunner* runner = framework::reportRunner();
    // With no report runner or no template name nothing is printed and nothing is said, so a
    // caller that wants a message has to give it itself.
    if (!runner || report.isEmpty())
        return;
    runner->setReportName(report);
    // The report takes its parameters by number, client first and receipt second, and they are set
    // after the report's name. A preview uses the same two; only printing passes a number of
    // copies, which is 1.
    runner->Parm_List(1, client);
    runner->Parm_List(2, receipt);
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

void frmReceipt::cmdPrint()
{
    Print_Report(false);
}

void frmReceipt::cmdPreview()
{
    // Preview takes the same path as Print, including the check-list question, and differs only in
    // the last step of Run_Receipt_Report.
    Print_Report(true);
}

void frmReceipt::cmdPostIt()
{
    Show_PostIt(cboClient->Text(), QStringLiteral("RECEIPT"), cboReceiptNo->Text(), false);
}

void frmReceipt::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmReceipt"));
}

bool frmReceipt::readStatus(platform::Recordset* rs, long* status, QString* msg, QString* msg2)
{
    // On a missing or empty answer the three outputs are left untouched, so the caller has to test
    // the result before using them. The recordset stays the caller's to close, and its current row
    // is not moved.
    if (!rs || rs->Eof())
        return false;
    *status = long(vb::Val(rs->Text(QStringLiteral("sqlstatus"))));
    *msg = rs->Text(QStringLiteral("sqlmsg"));
    *msg2 = rs->Text(QStringLiteral("sqlmsg2"));
    return true;
}

void registerReceiptScreen()
{
    // The function given here builds a new form each time it is called, so registering at start
    // creates no window and reads nothing from the database.
    forms::registerForm(QStringLiteral("frmReceipt"), [] { return new frmReceipt; });
}

} // namespace receiving
