// The carton item packing screen: the frame and Header tab (reference, picked orders,
// transport details, save, close and reopen, packing list), the pallets and cartons of
// the Details tab, and the packing of items into the current carton.

#include "packing/frmPackCtnItem.h"

#include "controls/CheckBox.h"
#include "controls/Colors.h"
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
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/Limits.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "packing/ShipmentPacking.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QDate>
#include <QStyle>

#include <cmath>

using namespace controls;

namespace {

// The status of a shipment that is still open. The code compares it with the caption of lblStatus
// to choose between closing and reopening, so that caption has to hold this exact text,
// untranslated; any other status is treated as closed.
const QString kDataEntry = QStringLiteral("DATA ENTRY");

// A number as the server sends it, leading digits and "." as the decimal point; 0 for
// anything else.
double answerNumber(const QString& text)
{
    return Text_To_Number(text);
}

// Rounds halves away from zero: 2.5 gives "3" and -2.5 gives "-3". Used for the totals the server
// sends back, not for line quantities, which keep their decimals through numberText.
QString wholeText(double value)
{
    return QString::number(std::llround(value));
}

// Fifteen significant digits hide the binary remainder of a sum: 0.1 + 0.2 shows as "0.3", and a
// whole quantity such as 12 shows without a decimal point.
QString numberText(double value)
{
    return QString::number(value, 'g', 15);
}

bool yes(const QString& question)
{
    return platform::ui().msgBox(Translate(question), platform::vbYesNo | platform::vbQuestion, g_sAppTitle)
           == platform::vbYes;
}

} // namespace

// The three declare steps fill the member pointers that connectEvents dereferences, so the
// connections must come last. The server is not asked for anything here; that starts in
// loadScreen.
frmPackCtnItem::frmPackCtnItem() : Screen(QStringLiteral("frmPackCtnItem"), 15120, 9240)
{
    setCaption(QStringLiteral("Packing Carton Items"));
    declareTop();
    declareHeader();
    declareDetail();
    connectEvents();
}

frmPackCtnItem::~frmPackCtnItem() = default;

// ---- the controls ----------------------------------------------------------------------

void frmPackCtnItem::declareTop()
{
    // Client, customer, reference, date and status sit in fraClient, so tabPage_Click can lock
    // them together by disabling the frame. The status button and the tab strip have no parent
    // frame and therefore stay usable on both tabs.
    const QString top = QStringLiteral("fraClient");
    declareControls(this, {
        {Kind::Frame, top, "", 120, 60, 14880, 780},
        {Kind::Label, "lblClient", "Client", 120, 150, 1200, 255, top},
        {Kind::ComboBox, "cboClient", "", 120, 390, 1800, 315, top},
        {Kind::Label, "lblCustomer", "Customer", 2100, 150, 1200, 255, top},
        {Kind::ComboBox, "cboCustomer", "", 2100, 390, 1800, 315, top},
        {Kind::Label, "lblShipmentNo", "Shipment No", 4080, 150, 1800, 255, top},
        {Kind::ComboBox, "cboShipmentNo", "", 4080, 390, 2200, 315, top},
        {Kind::Label, "lblDate", "Packing Date", 6480, 150, 1600, 255, top},
        {Kind::DTPicker, "dtpDate", "", 6480, 390, 1700, 315, top, -1, 0, dtpShortDate},
        {Kind::Label, "lblStatusCaption", "Status", 8400, 150, 1600, 255, top},
        {Kind::Label, "lblStatus", "DATA ENTRY", 8400, 420, 2200, 255, top},
        {Kind::CommandButton, "cmdStatusUpdate", "Close Selected Shipment", 11880, 900, 3120, 375},
        {Kind::TabStrip, "tabPage", "", 120, 900, 11640, 375},
    });
    fraClient = ctl<Frame>(this, "fraClient");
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
    cmdStatusUpdate = ctl<CommandButton>(this, "cmdStatusUpdate");
    tabPage = ctl<TabStrip>(this, "tabPage");
    // The keys are what the code tests: tabPage_Click turns the selected key into m_sTab, which
    // then steers Save and Clear. The captions can be changed freely, the keys cannot.
    tabPage->Tabs().Add(0, QStringLiteral("HEADER"), QStringLiteral("Header"));
    tabPage->Tabs().Add(0, QStringLiteral("DETAIL"), QStringLiteral("Details"));
}

void frmPackCtnItem::declareHeader()
{
    // fraHeader takes the same rectangle as fraDetail; tabPage_Click shows one of them at a time.
    // The three txtDate boxes and cmdDate buttons are told apart by the index after their parent's
    // name.
    const QString h = QStringLiteral("fraHeader");
    declareControls(this, {
        {Kind::Frame, h, "", 120, 1320, 14880, 7800},
        {Kind::Label, "lblShipMode", "Shipping Mode", 120, 270, 1800, 255, h},
        {Kind::ComboBox, "cboShipMode", "", 1980, 240, 1800, 315, h},
        {Kind::Label, "lblVessel", "Vessel / Airline", 120, 660, 1800, 255, h},
        {Kind::TextBox, "txtVessel", "", 1980, 630, 2600, 315, h},
        {Kind::Label, "lblVoyage", "Voyage / Flight No", 120, 1050, 1800, 255, h},
        {Kind::TextBox, "txtVoyage", "", 1980, 1020, 1800, 315, h},
        {Kind::Label, "lblAWB", "Airway Bill", 120, 1440, 1800, 255, h},
        {Kind::TextBox, "txtAWB", "", 1980, 1410, 2600, 315, h},
        {Kind::Label, "lblHAWB", "House Airway Bill", 120, 1830, 1800, 255, h},
        {Kind::TextBox, "txtHAWB", "", 1980, 1800, 2600, 315, h},
        {Kind::Label, "lblBL", "Bill of Lading", 120, 2220, 1800, 255, h},
        {Kind::TextBox, "txtBL", "", 1980, 2190, 2600, 315, h},
        {Kind::Label, "lblVehicle", "Vehicle Number", 4800, 270, 1700, 255, h},
        {Kind::ComboBox, "cboVehicle", "", 6540, 240, 2000, 315, h},
        {Kind::Label, "lblContainer", "Container Number", 4800, 660, 1700, 255, h},
        {Kind::ComboBox, "cboContainer", "", 6540, 630, 2000, 315, h},
        {Kind::Label, "lblRoute", "Route", 4800, 1050, 1700, 255, h},
        {Kind::ComboBox, "cboRoute", "", 6540, 1020, 2000, 315, h},
        {Kind::Label, "lblCarrier", "Carrier", 4800, 1440, 1700, 255, h},
        {Kind::ComboBox, "cboCarrier", "", 6540, 1410, 2000, 315, h},
        {Kind::Label, "lblDriver", "Driver", 4800, 1830, 1700, 255, h},
        {Kind::ComboBox, "cboDriver", "", 6540, 1800, 2000, 315, h},
        {Kind::Label, "lblDespatch", "Despatch Date", 8760, 270, 1500, 255, h},
        {Kind::TextBox, "txtDate", "", 10320, 240, 1500, 315, h, 0},
        {Kind::CommandButton, "cmdDate", "", 11850, 240, 360, 315, h, 0},
        {Kind::Label, "lblETD", "ETD", 8760, 660, 1500, 255, h},
        {Kind::TextBox, "txtDate", "", 10320, 630, 1500, 315, h, 1},
        {Kind::CommandButton, "cmdDate", "", 11850, 630, 360, 315, h, 1},
        {Kind::Label, "lblETA", "ETA", 8760, 1050, 1500, 255, h},
        {Kind::TextBox, "txtDate", "", 10320, 1020, 1500, 315, h, 2},
        {Kind::CommandButton, "cmdDate", "", 11850, 1020, 360, 315, h, 2},
        {Kind::Label, "lblRemark", "Remarks", 4800, 2220, 1700, 255, h},
        {Kind::TextBox, "txtRemark", "", 6540, 2190, 5670, 315, h},
        {Kind::Label, "lblInputMethod", "Input Method", 120, 2670, 1800, 255, h},
        {Kind::TabStrip, "tabInputMethod", "", 1980, 2580, 5400, 375, h},
        {Kind::FlexGrid, "grdSO", "", 120, 3060, 14640, 4620, h},
    });
    tabInputMethod = ctl<TabStrip>(this, "tabInputMethod");
    tabInputMethod->Tabs().Add(0, QStringLiteral("ITEM"), QStringLiteral("Product ID"));
    tabInputMethod->Tabs().Add(0, QStringLiteral("EAN"), QStringLiteral("GS1 Barcode"));
    tabInputMethod->Tabs().Add(0, QStringLiteral("QLD"), QStringLiteral("Qualified"));
    fraHeader = ctl<Frame>(this, h);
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
    txtRemark = ctl<TextBox>(this, "txtRemark");
    // Index 0 is the despatch date, 1 the ETD and 2 the ETA. Load_Packing_Reference and
    // Save_Packing_Header rely on the same order, so a change here would store one date as
    // another.
    for (int i = 0; i < 3; ++i) {
        txtDate[i] = ctl<TextBox>(this, QStringLiteral("txtDate(%1)").arg(i));
        auto* button = ctl<CommandButton>(this, QStringLiteral("cmdDate(%1)").arg(i));
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked. Each button opens the date popup for its own box and starts from the text
        // already there.
        connect(button, &CommandButton::Click, this, [this, i] { Popup_Date(txtDate[i]->Text(), txtDate[i]); });
    }
    grdSO = ctl<FlexGrid>(this, "grdSO");
}

void frmPackCtnItem::declareDetail()
{
    // The frames are nested: the pallet frame lies inside the pallet and carton frame, which lies
    // inside the tab's frame, and each control is placed relative to the frame it names. In the
    // list, a frame stands ahead of its children.
    const QString d = QStringLiteral("fraDetail");
    const QString pc = QStringLiteral("fraPalletCarton");
    const QString plt = QStringLiteral("fraPallet");
    const QString sum = QStringLiteral("fraPackedSum");
    declareControls(this, {
        {Kind::Frame, d, "", 120, 1320, 14880, 7800},
        {Kind::Frame, pc, "", 120, 60, 14640, 1500, d},
        {Kind::Label, "lblCarton", "Carton ID", 120, 210, 1200, 255, pc},
        {Kind::ComboBox, "cboCarton", "", 1320, 180, 1900, 315, pc},
        {Kind::CommandButton, "cmdNewCarton", "", 3240, 180, 360, 315, pc},
        {Kind::CommandButton, "cmdPrintCarton", "", 3630, 180, 360, 315, pc},
        {Kind::Label, "lblBoxHeight", "Height", 120, 600, 700, 255, pc},
        {Kind::TextBox, "txtBoxHeight", "", 840, 570, 800, 315, pc, -1, AlignRight},
        {Kind::Label, "lblBoxWidth", "Width", 1740, 600, 700, 255, pc},
        {Kind::TextBox, "txtBoxWidth", "", 2460, 570, 800, 315, pc, -1, AlignRight},
        {Kind::Label, "lblBoxDepth", "Depth", 3360, 600, 700, 255, pc},
        {Kind::TextBox, "txtBoxDepth", "", 4080, 570, 800, 315, pc, -1, AlignRight},
        {Kind::Label, "lblBoxWeight", "Weight", 4980, 600, 700, 255, pc},
        {Kind::TextBox, "txtBoxWeight", "", 5700, 570, 800, 315, pc, -1, AlignRight},
        {Kind::Label, "lblPackID", "Pack #", 120, 990, 700, 255, pc},
        {Kind::TextBox, "txtPackID", "1", 840, 960, 800, 315, pc, -1, AlignRight},
        {Kind::Label, "lblNumPack", "Packs", 1740, 990, 700, 255, pc},
        {Kind::TextBox, "txtNumPack", "1", 2460, 960, 800, 315, pc, -1, AlignRight},
        {Kind::Label, "lblShipPacking", "Carton Ship Packing", 3360, 990, 1900, 255, pc},
        {Kind::ComboBox, "cboShipPacking", "", 5280, 960, 1220, 315, pc},
        {Kind::Frame, plt, "Pallet", 6720, 60, 7800, 1380, pc},
        {Kind::Label, "lblPallet", "Pallet Number", 120, 300, 1500, 255, plt},
        {Kind::ComboBox, "cboPallet", "", 1680, 270, 2200, 315, plt},
        {Kind::CommandButton, "cmdNewPallet", "", 3900, 270, 360, 315, plt},
        {Kind::CommandButton, "cmdPrintPallet", "", 4290, 270, 360, 315, plt},
        {Kind::Label, "lblPltHeight", "Height", 120, 780, 700, 255, plt},
        {Kind::TextBox, "txtPltHeight", "", 840, 750, 900, 315, plt, -1, AlignRight},
        {Kind::Label, "lblPltWidth", "Width", 1860, 780, 700, 255, plt},
        {Kind::TextBox, "txtPltWidth", "", 2580, 750, 900, 315, plt, -1, AlignRight},
        {Kind::Label, "lblPltDepth", "Depth", 3600, 780, 700, 255, plt},
        {Kind::TextBox, "txtPltDepth", "", 4320, 750, 900, 315, plt, -1, AlignRight},
        {Kind::Label, "lblPltWeight", "Weight", 5340, 780, 700, 255, plt},
        {Kind::TextBox, "txtPltWeight", "", 6060, 750, 900, 315, plt, -1, AlignRight},
        {Kind::Label, "lblBarcode", "GS1 Barcode", 120, 1710, 1800, 255, d},
        {Kind::TextBox, "txtBarcode", "", 1950, 1680, 1590, 315, d},
        {Kind::CommandButton, "cmdPlusMinus", "+", 3570, 1680, 360, 315, d},
        {Kind::Label, "lblItem", "Product ID", 4080, 1710, 1000, 255, d},
        {Kind::TextBox, "txtItem", "", 5100, 1680, 1800, 315, d},
        {Kind::TextBox, "txtSize", "", 6930, 1680, 900, 315, d},
        {Kind::TextBox, "txtColor", "", 7860, 1680, 900, 315, d},
        {Kind::TextBox, "txtClass", "", 8790, 1680, 900, 315, d},
        {Kind::Label, "lblQty", "Quantity", 9840, 1710, 900, 255, d},
        {Kind::TextBox, "txtQty", "", 10740, 1680, 1000, 315, d, -1, AlignRight},
        {Kind::CommandButton, "cmdAdd", "Add", 11820, 1650, 900, 375, d},
        {Kind::CommandButton, "cmdRemove", "Remove", 12780, 1650, 900, 375, d},
        {Kind::Label, "lblOrderItem", "Item To Pack", 120, 2130, 3000, 255, d},
        {Kind::FlexGrid, "grdOrderItem", "", 120, 2400, 7260, 5280, d},
        {Kind::Label, "lblCartonItem", "Carton Item Packed", 7500, 2130, 3000, 255, d},
        {Kind::FlexGrid, "grdCarton", "", 7500, 2400, 7260, 4380, d},
        {Kind::Frame, sum, "", 7500, 6840, 7260, 840, d},
        {Kind::Label, "lblPackedTtl", "Packed", 120, 330, 800, 255, sum},
        {Kind::TextBox, "txtPackedTtl", "", 960, 300, 1100, 315, sum, -1, AlignRight},
        {Kind::Label, "lblToPackTtl", "To Pack", 2220, 330, 800, 255, sum},
        {Kind::TextBox, "txtToPackTtl", "", 3060, 300, 1100, 315, sum, -1, AlignRight},
        {Kind::CommandButton, "cmdSumPackQty", "Sum", 4260, 270, 900, 375, sum},
        {Kind::CheckBox, "chkSkipTotal", "Skip Total", 5340, 300, 1600, 315, sum},
    });
    fraDetail = ctl<Frame>(this, d);
    fraPackedSum = ctl<Frame>(this, sum);
    cboCarton = ctl<ComboBox>(this, "cboCarton");
    cboCarton->setToolTipText(QStringLiteral("Carton Number"));
    cboPallet = ctl<ComboBox>(this, "cboPallet");
    cboPallet->setToolTipText(QStringLiteral("Pallet Number"));
    cboShipPacking = ctl<ComboBox>(this, "cboShipPacking");
    cboShipPacking->setToolTipText(QStringLiteral("Shipping Packing Requirement"));
    txtBoxHeight = ctl<TextBox>(this, "txtBoxHeight");
    txtBoxWidth = ctl<TextBox>(this, "txtBoxWidth");
    txtBoxDepth = ctl<TextBox>(this, "txtBoxDepth");
    txtBoxWeight = ctl<TextBox>(this, "txtBoxWeight");
    txtPackID = ctl<TextBox>(this, "txtPackID");
    txtPackID->setToolTipText(QStringLiteral("Shipment Pack Number"));
    txtNumPack = ctl<TextBox>(this, "txtNumPack");
    txtNumPack->setToolTipText(QStringLiteral("Number of Packages"));
    txtPltHeight = ctl<TextBox>(this, "txtPltHeight");
    txtPltWidth = ctl<TextBox>(this, "txtPltWidth");
    txtPltDepth = ctl<TextBox>(this, "txtPltDepth");
    txtPltWeight = ctl<TextBox>(this, "txtPltWeight");
    cmdNewCarton = ctl<CommandButton>(this, "cmdNewCarton");
    cmdNewCarton->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cmdNewCarton->setToolTipText(QStringLiteral("Next Carton Number"));
    cmdNewPallet = ctl<CommandButton>(this, "cmdNewPallet");
    cmdNewPallet->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cmdNewPallet->setToolTipText(QStringLiteral("Next Pallet Number"));
    auto* printCarton = ctl<CommandButton>(this, "cmdPrintCarton");
    printCarton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    printCarton->setToolTipText(QStringLiteral("Print Carton Packing Label"));
    auto* printPallet = ctl<CommandButton>(this, "cmdPrintPallet");
    printPallet->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    printPallet->setToolTipText(QStringLiteral("Print Pallet Packing Label"));
    // Both print buttons lead to Print_Label, and the flag says whether the pallet's or the
    // carton's number is printed. They need no member pointers, since nothing else in these
    // methods touches them.
    connect(printCarton, &CommandButton::Click, this, [this] { Print_Label(false); });
    connect(printPallet, &CommandButton::Click, this, [this] { Print_Label(true); });
    grdOrderItem = ctl<FlexGrid>(this, "grdOrderItem");
    grdCarton = ctl<FlexGrid>(this, "grdCarton");
    txtBarcode = ctl<TextBox>(this, "txtBarcode");
    lblBarcode = ctl<Label>(this, "lblBarcode");
    txtItem = ctl<TextBox>(this, "txtItem");
    txtItem->setToolTipText(QStringLiteral("Item Code"));
    txtSize = ctl<TextBox>(this, "txtSize");
    txtSize->setToolTipText(QStringLiteral("Item Size"));
    txtColor = ctl<TextBox>(this, "txtColor");
    txtColor->setToolTipText(QStringLiteral("Item Color"));
    txtClass = ctl<TextBox>(this, "txtClass");
    txtClass->setToolTipText(QStringLiteral("Item Class"));
    txtQty = ctl<TextBox>(this, "txtQty");
    cmdAdd = ctl<CommandButton>(this, "cmdAdd");
    cmdAdd->setToolTipText(QStringLiteral("Add To Carton"));
    cmdRemove = ctl<CommandButton>(this, "cmdRemove");
    cmdRemove->setToolTipText(QStringLiteral("Remove from Carton"));
    cmdPlusMinus = ctl<CommandButton>(this, "cmdPlusMinus");
    cmdPlusMinus->setToolTipText(QStringLiteral("+ : Add to Carton / - : Remove from Carton"));
    txtPackedTtl = ctl<TextBox>(this, "txtPackedTtl");
    txtPackedTtl->setToolTipText(QStringLiteral("Carton Packed (Checksum) Quantity "));
    txtToPackTtl = ctl<TextBox>(this, "txtToPackTtl");
    txtToPackTtl->setToolTipText(QStringLiteral("(Checksum) Balance To Pack"));
    ctl<CommandButton>(this, "cmdSumPackQty")
        ->setToolTipText(QStringLiteral("Click to sum To Pack Balance and Carton Packed Total (Checksum)"));
    chkSkipTotal = ctl<CheckBox>(this, "chkSkipTotal");
    chkSkipTotal->setToolTipText(QStringLiteral("Skip Totalling of Packed Quantity"));
}

void frmPackCtnItem::connectEvents()
{
    // Notes that the client text was edited since the last look-up. The drop-down then searches by
    // that text; otherwise it passes an empty one, so that opening the list again is not narrowed
    // to the client already shown.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    stock::lookUpOnDropDown(cboClient, [this] {
        QString client = m_bClientTyped ? cboClient->Text() : QString();
        Client_Help(cboClient, client, QStringLiteral("CODE"));
        // Cleared after the look-up, so that a change the look-up itself makes to the box does not
        // count as typing the next time.
        m_bClientTyped = false;
        Load_Scan_Identifiers(cboClient->Text());
    });
    stock::lookUpOnDropDown(cboCustomer, [this] {
        // While this flag is set, Load_Packing_Reference returns at once. The look-up can take the
        // focus away from the reference box, and the reference must not be read while a choice is
        // still being made.
        m_bLookupOpen = true;
        Customer_Help(cboCustomer, cboClient->Text(), cboCustomer->Text(), QStringLiteral("CODE"));
        m_bLookupOpen = false;
    });
    for (ComboBox* box : {cboClient, cboCustomer})
        connect(box, &ComboBox::KeyPress, this, [](int& key) {
            // Turns typed letters into capitals before they reach the box: "a" (97) becomes "A"
            // (65), and accented letters up to 255 are covered too. Characters in the range that
            // have no capital pass unchanged.
            if (key >= 97 && key <= 255)
                key = QChar(key).toUpper().unicode();
        });
    stock::lookUpOnDropDown(cboShipmentNo, [this] {
        m_bLookupOpen = true;
        // The listed orders belong to the former reference, so they go before another one is
        // chosen. Load_Packing_Reference fills the list again when the focus leaves the box.
        grdSO->setRows(1);
        packing::ShipmentPacking::lookUp(cboShipmentNo, cboClient->Text(), cboShipmentNo->Text());
        m_bLookupOpen = false;
    });
    // Reading waits until the focus leaves the box, so a typed reference and one picked from the
    // list take the same path, and the server is not asked at each keystroke.
    connect(cboShipmentNo, &ComboBox::LostFocus, this, &frmPackCtnItem::Load_Packing_Reference);
    packing::connectTransportLookUps({cboCarrier, cboVehicle, cboDriver, cboShipMode, cboRoute, nullptr});
    stock::lookUpOnDropDown(cboShipPacking,
                            [this] { Parameter_Help(QStringLiteral("SHIP_PACKING"), cboShipPacking); });
    connect(grdSO, &FlexGrid::Click, this, &frmPackCtnItem::grdSO_Click);
    connect(cmdStatusUpdate, &CommandButton::Click, this, &frmPackCtnItem::cmdStatusUpdate_Click);
    connect(tabPage, &TabStrip::Click, this, &frmPackCtnItem::tabPage_Click);
    connect(cmdNewPallet, &CommandButton::Click, this, &frmPackCtnItem::cmdNewPallet_Click);
    connect(cmdNewCarton, &CommandButton::Click, this, &frmPackCtnItem::cmdNewCarton_Click);
    connect(cboPallet, &ComboBox::LostFocus, this, &frmPackCtnItem::cboPallet_LostFocus);
    connect(cboCarton, &ComboBox::Click, this, &frmPackCtnItem::cboCarton_Click);
    // Both grids share chooseLine and later sendRow, so their columns must keep the same meaning:
    // item in 0, quantity in 2, grade in 3, size, colour and class in 4 to 6.
    for (FlexGrid* grid : {grdOrderItem, grdCarton})
        connect(grid, &FlexGrid::Click, this, [this, grid] { chooseLine(grid); });
    // A double click packs from the left grid and unpacks from the right one. Both work with the
    // quantity in txtQty and the limit in its tag, as chooseLine set them.
    connect(grdOrderItem, &FlexGrid::DblClick, this, &frmPackCtnItem::grdOrderItem_DblClick);
    connect(grdCarton, &FlexGrid::DblClick, this, &frmPackCtnItem::cmdRemove_Click);
    connect(cmdAdd, &CommandButton::Click, this, &frmPackCtnItem::cmdAdd_Click);
    connect(cmdRemove, &CommandButton::Click, this, &frmPackCtnItem::cmdRemove_Click);
    connect(txtQty, &TextBox::KeyPress, this, &frmPackCtnItem::txtQty_KeyPress);
    connect(cmdPlusMinus, &CommandButton::Click, this, &frmPackCtnItem::cmdPlusMinus_Click);
    connect(tabInputMethod, &TabStrip::Click, this, &frmPackCtnItem::tabInputMethod_Click);
    connect(txtBarcode, &TextBox::KeyPress, this, &frmPackCtnItem::txtBarcode_KeyPress);
    connect(lblBarcode, &Label::Click, this, &frmPackCtnItem::lblBarcode_Click);
    connect(ctl<CommandButton>(this, "cmdSumPackQty"), &CommandButton::Click, this,
            &frmPackCtnItem::cmdSumPackQty_Click);
    connect(chkSkipTotal, &CheckBox::Click, this, &frmPackCtnItem::chkSkipTotal_Click);
}

// ---- load, tabs, clear -----------------------------------------------------------------

void frmPackCtnItem::loadScreen()
{
    // The order of the steps matters. The client is shown before its scan identifiers are read,
    // and tabPage_Click sets m_sTab before cmdClear uses it to decide how much to empty. Clearing
    // leaves cboClient alone, so the client shown here survives.
    Load_Grid_Title(QStringLiteral("CARTONITEMPACK1"), 0, *grdSO, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CARTONITEMPACK2"), 3, *grdOrderItem, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CARTONITEMPACKED"), 3, *grdCarton, nullptr, QString());
    Show_Current_Client(cboClient);
    Load_Scan_Identifiers(cboClient->Text());
    tabInputMethod->Tabs().Item(QStringLiteral("EAN"))->setSelected(true);
    // Called directly so that the input method is set up for the tab just selected without
    // depending on the selection to raise a Click.
    tabInputMethod_Click();
    cmdStatusUpdate->setCaption(Translate(QStringLiteral("Close Selected Shipment")));
    tabPage_Click();
    cmdClear();
    // The totals are the support user's check of the server's figures.
    fraPackedSum->raise();
    // The Skip Total box lies in this frame, so other users cannot change it, yet its value still
    // goes to the server with each carton update.
    fraPackedSum->setVisible(userId() == u"TORVEKA1");
}

void frmPackCtnItem::Form_Unload(bool& Cancel)
{
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

QString frmPackCtnItem::userId() const
{
    // Without a login the ID is empty. The server calls then carry an empty user, and the
    // comparisons with a fixed ID fail, which leaves the ordinary path.
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

void frmPackCtnItem::tabPage_Click()
{
    // With no tab selected the screen falls back to the header. The top frame is enabled on the
    // header tab alone, so client, customer and reference cannot change under the cartons being
    // packed on the Details tab.
    Tab* selected = tabPage->SelectedItem();
    m_sTab = selected ? selected->Key().toUpper() : QStringLiteral("HEADER");
    fraClient->setEnabled(m_sTab == u"HEADER");
    fraHeader->setVisible(m_sTab == u"HEADER");
    fraDetail->setVisible(m_sTab == u"DETAIL");
}

void frmPackCtnItem::cmdClear()
{
    // On the header tab the whole shipment is emptied as well. On the Details tab just the entry
    // line goes, and the reference, the carton and both lists stay, so packing can continue.
    if (m_sTab == u"HEADER")
        Clear_Packing_Header();
    for (TextBox* box : {txtBarcode, txtItem, txtSize, txtColor, txtClass, txtQty})
        box->setText(QString());
    // The tag holds the chosen row's limit and chosenGrid_ the grid it came from, so the two are
    // reset together. An empty tag tells txtQty_KeyPress that the entry was typed by hand.
    controls::setTag(txtQty, QString());
    chosenGrid_ = nullptr;
}

void frmPackCtnItem::Clear_Packing_Header()
{
    for (ComboBox* box : {cboCustomer, cboShipmentNo, cboCarrier, cboDriver, cboRoute, cboShipMode})
        box->Clear();
    // These two keep their lists and lose just the choice and the text, while the boxes above are
    // emptied altogether.
    for (ComboBox* box : {cboVehicle, cboContainer}) {
        box->setListIndex(-1);
        box->setText(QString());
    }
    dtpDate->setValue(platform::today());
    lblStatus->setCaption(kDataEntry);
    for (TextBox* box : {txtDate[0], txtDate[1], txtDate[2], txtAWB, txtHAWB, txtBL, txtVessel, txtVoyage, txtRemark})
        box->setText(QString());
    // One row is the heading; setting the count to 1 drops the data rows and keeps the titles that
    // loadScreen put there.
    grdSO->setRows(1);
    grdOrderItem->setRows(1);
    grdCarton->setRows(1);
    Clear_Packing_Detail();
    // Undoes the lock that Load_Packing_Reference puts on the client, since no reference ties the
    // screen to it any more.
    Set_Control_Enabled(cboClient, true, 1);
}

void frmPackCtnItem::Clear_Packing_Detail()
{
    // Clear_Packing_Header comes through here, but Clear on the Details tab does not, so the
    // package measures stay in place there.
    for (ComboBox* box : {cboCarton, cboShipPacking, cboPallet})
        box->Clear();
    for (TextBox* box : {txtBoxHeight, txtBoxWidth, txtBoxDepth, txtBoxWeight, txtPackID, txtNumPack, txtPltHeight,
                         txtPltWidth, txtPltDepth, txtPltWeight, txtPackedTtl, txtToPackTtl})
        box->setText(QString());
}

// ---- picked orders and the reference ---------------------------------------------------

void frmPackCtnItem::cmdGet()
{
    // The picked orders are read by customer, so a blank one is refused before the screen is
    // disabled. An early return placed after the disabling would leave the user locked out.
    if (vb::Trim(cboCustomer->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Customer."), QString(), platform::vbCritical);
        return;
    }
    Enable_Screen(this, false);
    Load_Picked_Orders();
    Enable_Screen(this, true);
}

void frmPackCtnItem::Load_Picked_Orders()
{
    grdSO->setRows(1);
    Load_Grid(*grdSO, framework::callText(QStringLiteral("sales_order_picked_get "),
                                          {cboClient->Text(), cboCustomer->Text(), cboShipmentNo->Text()}));
    // Marks the orders that already belong to the shown reference: column 3 holds a row's
    // reference, column 0 the flag. A blank reference must stop here, because it would equal the
    // empty column 3 of orders without a reference and flag them as well.
    const QString ref = cboShipmentNo->Text();
    if (vb::Trim(ref).isEmpty())
        return;
    for (int row = 1; row < grdSO->Rows(); ++row)
        if (grdSO->TextMatrix(row, 3) == ref)
            grdSO->setTextMatrix(row, 0, QStringLiteral("Y"));
}

void frmPackCtnItem::colourQtyCell(int row)
{
    // Green (10) means there is still something to pack, yellow (14) that the line is exactly
    // done, and red (12) that the quantity is below zero. So 5 shows green, 0 yellow and -2 red.
    const double qty = Text_To_Number(grdOrderItem->TextMatrix(row, 2));
    // The colour applies to the current cell, so this moves the grid's current row and column.
    // Code that needs the user's row afterwards has to check it again, as keepChosenRow does.
    grdOrderItem->setRow(row);
    grdOrderItem->setCol(2);
    grdOrderItem->setCellBackColor(QBColor(qty > 0 ? 10 : qty == 0 ? 14 : 12));
}

void frmPackCtnItem::Load_Items_To_Pack()
{
    // Reads the full list for the reference. Refresh_Item_To_Pack_Row uses the same procedure with
    // the item's details added to get a single line.
    grdOrderItem->setRows(1);
    Load_Grid(*grdOrderItem, framework::callText(QStringLiteral("so_picked_shipment_no_get "),
                                                 {cboClient->Text(), cboCustomer->Text(), cboShipmentNo->Text()}));
    for (int row = 1; row < grdOrderItem->Rows(); ++row)
        colourQtyCell(row);
}

void frmPackCtnItem::showStatusButton()
{
    // Names the action the button will take, which is the opposite of the state shown. It must
    // therefore run after each change of lblStatus, or the button would offer the wrong step.
    cmdStatusUpdate->setCaption(Translate(lblStatus->Caption() == kDataEntry ? QStringLiteral("Close Shipment Packing")
                                                                             : QStringLiteral("Reopen Shipment Packing")));
}

void frmPackCtnItem::Load_Packing_Reference()
{
    // A blank reference is no request to clear the screen: leaving the empty box changes nothing,
    // and Clear is the way to start again.
    if (m_bLookupOpen || vb::Trim(cboShipmentNo->Text()).isEmpty())
        return;
    // The answer repeats the header on each record and differs by carton and pallet. The header is
    // taken from the first record, then the loop walks the records for the two lists. An unknown
    // reference leaves the header boxes as typed, but the lists below are still read.
    if (auto rs = ExecuteSQL(packing::ShipmentPacking::readCall(cboClient->Text(), cboShipmentNo->Text()));
        rs && !rs->Eof()) {
        const auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
        Combo_Show_Value(cboCarrier, text("Carrier"));
        cboContainer->setText(text("Container"));
        for (ComboBox* box : {cboVehicle, cboRoute, cboDriver})
            box->setText(QString());
        txtAWB->setText(text("AWB"));
        txtHAWB->setText(text("hawb"));
        txtBL->setText(text("bill_of_lading"));
        txtVessel->setText(text("VESSEL"));
        txtVoyage->setText(text("voyage_no"));
        Combo_Show_Value(cboShipMode, text("ship_mode"));
        txtDate[0]->setText(stock::fieldText(*rs, QStringLiteral("despatch_date")));
        txtDate[1]->setText(stock::fieldText(*rs, QStringLiteral("ETD")));
        txtDate[2]->setText(stock::fieldText(*rs, QStringLiteral("eta")));
        Combo_Show_Value(cboCustomer, text("Customer"));
        const QDateTime shipDate = vb::CDate(rs->Fields(QStringLiteral("ship_date")));
        // A missing or unreadable shipping date leaves the picker at the date it already shows.
        if (shipDate.isValid())
            dtpDate->setValue(shipDate.date());
        lblStatus->setCaption(text("Status"));
        txtRemark->setText(text("Remark"));
        cboCarton->Clear();
        cboPallet->Clear();
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString carton = vb::Trim(text("carton_no"));
            const QString pallet = vb::Trim(text("pallet_no"));
            // The same carton or pallet can come up on several records, so each is added once.
            // Records C1/P1 and C2/P1 give cartons C1 and C2 but a single pallet P1; blank numbers
            // are skipped.
            if (!carton.isEmpty() && !Find_In_List(carton, cboCarton))
                cboCarton->AddItem(carton);
            if (!pallet.isEmpty() && !Find_In_List(pallet, cboPallet))
                cboPallet->AddItem(pallet);
        }
        rs->Close();
        showStatusButton();
    }
    // Both reads use the customer box, which the block above may just have replaced, so they must
    // follow it.
    Load_Picked_Orders();
    Load_Items_To_Pack();
    if (cboCarton->ListCount() > 0) {
        cboCarton->setListIndex(0);
        // Called directly so that the measures and lines of the first carton are shown whether or
        // not setting the index raises a Click.
        cboCarton_Click();
    } else {
        cboCarton->setListIndex(-1);
    }
    Load_Carton_Items();
    cboPallet->setListIndex(cboPallet->ListCount() > 0 ? 0 : -1);
    // The server knows a shipment by client and reference together. The client is locked while a
    // reference stands, so a later save cannot go to another client's shipment.
    Set_Control_Enabled(cboClient, vb::Trim(cboShipmentNo->Text()).isEmpty(), 1);
}

void frmPackCtnItem::grdSO_Click()
{
    // Toggles whether the clicked order belongs to the shipment. If there is no reference yet, it
    // first obtains a new number, saves the header under it and then goes on to assign the row
    // that was clicked.
    if (grdSO->Rows() < 2)
        return;
    if (vb::Trim(cboShipmentNo->Text()).isEmpty()) {
        if (!yes(QStringLiteral("New Packing Reference?")))
            return;
        // Kept because saving the header reads the reference back and with it rebuilds this grid,
        // which loses the current row.
        const int row = grdSO->Row();
        Combo_Show_Value(cboShipmentNo, packing::ShipmentPacking::newNumber());
        Save_Packing_Header();
        // The rebuilt list may be shorter. If row 5 was clicked and the grid now has 4 rows
        // including the heading, there is no such order left, so nothing is assigned.
        if (row >= grdSO->Rows())
            return;
        grdSO->setRow(row);
    }
    const int row = grdSO->Row();
    if (row < 1)
        return;
    // Anything other than "Y", including an empty cell, counts as not assigned, so the first click
    // assigns and the next one releases.
    const bool assign = grdSO->TextMatrix(row, 0) != u"Y";
    grdSO->setTextMatrix(row, 0, assign ? QStringLiteral("Y") : QStringLiteral("N"));
    const packing::PackingAnswer answer = packing::ShipmentPacking::assign(
        userId(), cboClient->Text(), cboCustomer->Text(), grdSO->TextMatrix(row, 1), grdSO->TextMatrix(row, 2),
        cboShipmentNo->Text(), assign);
    if (!answer.answered)
        return;
    if (answer.status != 0) {
        Show_Message(answer.message, answer.detail, platform::vbCritical);
        // The flag shown must be the server's, not the refused toggle.
        Load_Picked_Orders();
    }
    // Assigning or releasing an order changes what there is to pack, so the list on the Details
    // tab is read again for the reference.
    Load_Items_To_Pack();
}

void frmPackCtnItem::cmdSave()
{
    // The tab decides what is saved: the shipment's header, or the current pallet and carton with
    // their measures. Items are not part of either; Update_Carton_Item sends them one at a time.
    if (m_sTab == u"HEADER")
        Save_Packing_Header();
    else
        Save_Packing_Data(true);
}

void frmPackCtnItem::Save_Packing_Header()
{
    // Sends the complete header, including boxes the user did not touch, so a box that is empty on
    // the screen is sent as empty.
    packing::PackingHeader h;
    h.user = userId();
    h.client = cboClient->Text();
    h.shipment = cboShipmentNo->Text();
    h.customer = cboCustomer->Text();
    // The picker's date goes out as year-month-day, which does not depend on the workstation's
    // regional format. The other three dates are sent as the text in their boxes.
    h.packingDate = dtpDate->Value().toDate().toString(Qt::ISODate);
    h.carrier = cboCarrier->Text();
    h.vehicle = cboVehicle->Text();
    h.driver = cboDriver->Text();
    h.route = cboRoute->Text();
    h.despatchDate = txtDate[0]->Text();
    h.etd = txtDate[1]->Text();
    h.eta = txtDate[2]->Text();
    h.shipMode = cboShipMode->Text();
    h.awb = txtAWB->Text();
    h.hawb = txtHAWB->Text();
    h.billOfLading = txtBL->Text();
    h.vessel = txtVessel->Text();
    h.voyage = txtVoyage->Text();
    h.container = cboContainer->Text();
    h.remarks = txtRemark->Text();
    const packing::PackingAnswer answer = packing::ShipmentPacking::writeHeader(h);
    if (!answer.answered)
        return;
    // A refusal answering no reference leaves the reference the user typed.
    if (!vb::Trim(answer.shipment).isEmpty())
        Combo_Show_Value(cboShipmentNo, answer.shipment);
    Show_Message(answer.message, answer.detail, answer.status == 0 ? platform::vbInformation : platform::vbCritical);
    // Reads under the number placed in the box just above, so the two steps cannot be swapped. It
    // also follows a refusal: for a reference the server knows, the stored values then replace the
    // typed ones.
    Load_Packing_Reference();
}

bool frmPackCtnItem::Save_Packing_Data(bool showMessages)
{
    // The arguments go by position, with height, depth, width and weight in that order for the
    // pallet and again for the carton. The screen shows width before depth, so the boxes cannot
    // simply be listed as they appear.
    const bool saved = Execute_Update(
        framework::callText(QStringLiteral("shipment_packing_data_update "),
                            {userId(), cboClient->Text(), cboShipmentNo->Text(), cboPallet->Text(),
                             txtPltHeight->Text(), txtPltDepth->Text(), txtPltWidth->Text(), txtPltWeight->Text(),
                             cboCarton->Text(), txtBoxHeight->Text(), txtBoxDepth->Text(), txtBoxWidth->Text(),
                             txtBoxWeight->Text(), txtPackID->Text(), cboShipPacking->Text()}),
        !showMessages);
    // A successful save shows the carton as the server now holds it, measures and lines alike.
    // After a failure the boxes keep what was typed, so the user can correct it.
    if (saved)
        cboCarton_Click();
    return saved;
}

void frmPackCtnItem::cmdStatusUpdate_Click()
{
    // The direction is taken from the status shown and fixed before the question, so the question
    // and the action agree.
    const bool close = lblStatus->Caption() == kDataEntry;
    if (!yes(close ? QStringLiteral("Close Shipment Packing?") : QStringLiteral("Reopen Shipment Packing?")))
        return;
    // The result goes into lblStatus first, because showStatusButton reads the new caption from
    // there.
    packing::ShipmentPacking::showStatusChange(
        packing::ShipmentPacking::changeStatus(close, cboClient->Text(), cboShipmentNo->Text(), userId()), lblStatus);
    showStatusButton();
}

void frmPackCtnItem::Print_Packing_List(bool preview)
{
    // When the list could not be printed, the focus goes to the client if that is blank and
    // otherwise to the reference. The cast gives both choices a common type.
    if (!packing::ShipmentPacking::printPackingList(cboClient->Text(), cboShipmentNo->Text(), userId(), preview)) {
        Set_Focus(vb::Trim(cboClient->Text()).isEmpty() ? static_cast<QObject*>(cboClient) : cboShipmentNo);
        return;
    }
    // Offered after a preview as well as a print, and just for a shipment that is still open. The
    // closing itself goes through cmdStatusUpdate_Click, with its own confirmation.
    if (lblStatus->Caption() == kDataEntry && yes(QStringLiteral("Closing Shipment?")))
        cmdStatusUpdate_Click();
}

void frmPackCtnItem::cmdPreview()
{
    Print_Packing_List(true);
}

void frmPackCtnItem::cmdPrint()
{
    Print_Packing_List(false);
}

// ---- pallets and cartons ---------------------------------------------------------------

void frmPackCtnItem::cmdNewPallet_Click()
{
    // Adds a fresh pallet number to the list and selects it. An empty answer adds nothing. The
    // number is not written to the shipment here; it goes to the server with the next
    // Save_Packing_Data.
    if (vb::Trim(cboClient->Text()).isEmpty())
        return;
    QString pallet = vb::Trim(Get_Next_Pallet_No(cboClient->Text(), cboCustomer->Text()));
    if (pallet.isEmpty())
        return;
    // The stored form carries the pallet suffix: as many characters as it is long are cut
    // from the end, whatever the number ends with.
    pallet = framework::shownPalletId(pallet);
    cboPallet->AddItem(pallet);
    Find_In_List(pallet, cboPallet);
}

void frmPackCtnItem::cmdNewCarton_Click()
{
    if (vb::Trim(cboClient->Text()).isEmpty())
        return;
    // The carton number comes from the warehouse's own sequence, not from one per client and
    // customer as for pallets, and it is shown as received because no suffix has to be cut. It too
    // reaches the shipment with the next package save.
    const QString carton = vb::Trim(Get_Next_Seq(g_sClientWarehouse, QStringLiteral("CARTON NO"), QString()));
    if (carton.isEmpty())
        return;
    cboCarton->AddItem(carton);
    Find_In_List(carton, cboCarton);
}

packing::PackageBoxes frmPackCtnItem::packageBoxes() const
{
    // Hands the controls themselves to the shared packing helpers, in the order of the structure's
    // fields: height, depth, width, weight, first for the pallet and then for the carton. Swapping
    // two boxes would compile and show one measure in place of another.
    return {cboPallet, txtPltHeight, txtPltDepth, txtPltWidth, txtPltWeight, txtBoxHeight, txtBoxDepth,
            txtBoxWidth, txtBoxWeight, txtNumPack, cboShipPacking, txtPackID};
}

void frmPackCtnItem::cboPallet_LostFocus()
{
    packing::palletLeft(packageBoxes(), cboClient->Text(), cboShipmentNo->Text());
}

void frmPackCtnItem::cboCarton_Click()
{
    // Measures and lines both depend on the carton number, so they are renewed together. Apart
    // from the user's choice, loading a reference and a successful package save call this too.
    Load_Package_Info(QStringLiteral("BOX"), cboCarton->Text());
    Load_Carton_Items();
}

void frmPackCtnItem::Load_Package_Info(const QString& kind, const QString& number)
{
    packing::loadPackage(packageBoxes(), cboClient->Text(), cboShipmentNo->Text(), kind, number);
}

void frmPackCtnItem::Print_Label(bool pallet)
{
    const QString client = vb::Trim(cboClient->Text());
    const QString ref = vb::Trim(cboShipmentNo->Text());
    const QString number = (pallet ? cboPallet : cboCarton)->Text();
    // A label needs client, reference and package number; if one of them is blank, the click does
    // nothing and shows no message.
    if (client.isEmpty() || ref.isEmpty() || vb::Trim(number).isEmpty())
        return;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(Get_Report_Template(cboClient->Text(),
                                              pallet ? QStringLiteral("LABEL_SHIP_PACK_PALLET")
                                                     : QStringLiteral("LABEL_SHIP_PACK_CARTON"),
                                              QString(), true));
    // Both templates take the same three parameters by position: client, reference, then the
    // pallet or carton number. A changed order would print the wrong value in each place.
    runner->Parm_List(1, client);
    runner->Parm_List(2, ref);
    runner->Parm_List(3, number);
    // The support user gets the label on the screen; other users have it printed directly.
    if (userId() == u"TORVEKA1") {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

// ---- items into cartons ----------------------------------------------------------------

void frmPackCtnItem::chooseLine(FlexGrid* grid)
{
    // With the heading as its sole row the grid has no line to choose. Otherwise the line is
    // copied into the entry boxes, from which Update_Carton_Item later takes item, size and
    // colour.
    if (grid->Rows() < 2)
        return;
    const int row = grid->Row();
    txtItem->setText(grid->TextMatrix(row, 0));
    txtSize->setText(grid->TextMatrix(row, 4));
    txtColor->setText(grid->TextMatrix(row, 5));
    txtClass->setText(grid->TextMatrix(row, 6));
    txtQty->setText(grid->TextMatrix(row, 2));
    // The tag keeps the row's quantity as the limit while the box itself may be edited. For a row
    // of 12 both start at 12; typing 5 passes the later check, typing 15 is refused.
    controls::setTag(txtQty, grid->TextMatrix(row, 2));
    chosenGrid_ = grid;
}

bool frmPackCtnItem::sendRow(FlexGrid* grid, double quantity)
{
    // Grade, class, batch, lot and dates come from the grid's current row, while item, size and
    // colour are taken from the entry boxes, so both must describe the same line. Grade and class
    // are local copies because Update_Carton_Item writes the server's values into them.
    const int row = grid->Row();
    QString grade = grid->TextMatrix(row, 3);
    QString itemClass = grid->TextMatrix(row, 6);
    return Update_Carton_Item(quantity, grade, itemClass, grid->TextMatrix(row, 7), grid->TextMatrix(row, 8),
                              grid->TextMatrix(row, 9), grid->TextMatrix(row, 10), grid->TextMatrix(row, 11),
                              grid->TextMatrix(row, 12));
}

void frmPackCtnItem::cmdAdd_Click()
{
    double wanted = 0;
    // The quantity check comes before anything is sent, and it fills wanted on the way. With a
    // limit of 12 and 5 typed, 5 is sent for the current row; with 15 typed, the message appears
    // and the carton is left alone.
    if (grdOrderItem->Rows() < 2 || !withinChosenRow("Quantity to pack cannot be greater than available.", &wanted))
        return;
    // A refused Add has said why; the package save after it would only say it again.
    if (!sendRow(grdOrderItem, wanted))
        return;
    // A successful save renews the carton through its Click.
    Save_Packing_Data(false);
}

void frmPackCtnItem::cmdRemove_Click()
{
    double wanted = 0;
    if (grdCarton->Rows() < 2 || !withinChosenRow("Quanity to pack cannot be greater than available.", &wanted))
        return;
    // Removing is the same server call with a negative quantity: 5 typed sends -5.
    // Update_Carton_Item then brings both grids up to date, and no package save follows.
    sendRow(grdCarton, -wanted);
}

bool frmPackCtnItem::withinChosenRow(const char* refusal, double* wanted)
{
    // Compares with the tag and not with the grid cell, so the limit is the one last stored by
    // chooseLine or keepChosenRow. The typed value is returned through wanted in either case;
    // callers use it after a true result.
    QString tag = controls::tag(txtQty);
    QString typed = txtQty->Text();
    const double available = To_Double(tag);
    *wanted = To_Double(typed);
    if (!framework::Exceeds(*wanted, available))
        return true;
    Show_Message(QString::fromLatin1(refusal), QString(), platform::vbCritical);
    return false;
}

void frmPackCtnItem::grdOrderItem_DblClick()
{
    if (vb::Trim(cboCarton->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Carton Number"), QString(), platform::vbCritical);
        return;
    }
    // An empty carton may not be known to the server yet, so its package data are saved before the
    // first item. From the Details tab cmdSave does this and shows the server's messages.
    if (grdCarton->Rows() < 2)
        cmdSave();
    cmdAdd_Click();
}

void frmPackCtnItem::txtQty_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // Setting the key to 0 swallows the Enter, so it is not handled again as ordinary input in the
    // box.
    KeyAscii = 0;
    // With a row chosen Enter is Add: the row's limit and attributes hold.
    if (!controls::tag(txtQty).isEmpty() && grdOrderItem->Rows() >= 2) {
        cmdAdd_Click();
        return;
    }
    // Reached when no row was chosen: the item was typed by hand. There is no row limit to check,
    // grade "01" is assumed, and batch, lot and dates stay empty. The empty class makes
    // Update_Carton_Item use the one in txtClass.
    QString typed = txtQty->Text();
    QString grade = QStringLiteral("01");
    QString itemClass;
    Update_Carton_Item(To_Double(typed), grade, itemClass, QString(), QString(), QString(), QString(), QString(),
                       QString());
}

void frmPackCtnItem::cmdPlusMinus_Click()
{
    // The caption is the state itself. Update_Carton_Item sends it along with the barcode, so its
    // text must stay "+" or "-" and must not be translated. The focus returns to the barcode box
    // for the next scan.
    cmdPlusMinus->setCaption(cmdPlusMinus->Caption() == u"+" ? QStringLiteral("-") : QStringLiteral("+"));
    Set_Focus(txtBarcode);
}

bool frmPackCtnItem::Update_Carton_Item(double quantity, QString& grade, QString& itemClass, const QString& batch,
                                        const QString& lot, const QString& attribute9, const QString& expiry,
                                        const QString& production, const QString& attribute12)
{
    // Each change of a carton's contents in these handlers goes through here: it sends one item
    // quantity, then fits the answer into the carton grid, the totals and the list to pack. It
    // returns false, with a message where the server or the carton check gives one, when nothing
    // was accepted.
    if (vb::Trim(cboCarton->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Carton Number."), QString(), platform::vbCritical);
        return false;
    }
    // The package has to exist before a line can go into it. The save is repeated while the carton
    // shows no lines, and the update is sent whatever the save returned.
    if (grdCarton->Rows() < 2)
        Save_Packing_Data(false);
    // The row's own class wins; the box is used when the row has none, as with a quantity typed by
    // hand.
    const QString sentClass = vb::Trim(itemClass).isEmpty() ? txtClass->Text() : itemClass;
    const auto C = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
    // The procedure takes its values by position, so this order is fixed. Quantity goes as a
    // number, negative for a removal, and the expiry and production dates go through the DATE
    // form, unlike the neighbouring text attributes.
    const QStringList values{C(userId()),
                             C(cboClient->Text()),
                             C(cboShipmentNo->Text()),
                             C(cboCarton->Text()),
                             C(txtItem->Text()),
                             Sql_Value(quantity, QStringLiteral("N")),
                             C(grade),
                             C(txtSize->Text()),
                             C(txtColor->Text()),
                             C(sentClass),
                             C(batch),
                             C(lot),
                             C(attribute9),
                             Sql_Value(expiry, QStringLiteral("DATE")),
                             Sql_Value(production, QStringLiteral("DATE")),
                             C(attribute12),
                             C(txtBarcode->Text()),
                             C(cmdPlusMinus->Caption()),
                             C(Check_To_YN(chkSkipTotal->Value()))};
    auto rs = ExecuteSQL(QStringLiteral("shipment_packing_detail_carton_update ") + values.join(QStringLiteral(", ")));
    if (!rs || rs->Eof())
        return false;
    const auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
    // The whole answer is copied into locals before the record set is closed, because the messages
    // and the further queries below come after that.
    const double lineQty = answerNumber(text("line_qty"));
    const int lineNo = int(std::llround(answerNumber(text("Line_No"))));
    const QString item = text("item_no");
    const QString uom = text("UOM");
    const QString size = text("Item_Size");
    const QString color = text("Item_Color");
    const double cartonTotal = answerNumber(text("carton_ttl"));
    const double balance = answerNumber(text("bal_to_pack"));
    const int status = int(answerNumber(text("sqlstatus")));
    const QString message = text("sqlmsg");
    const QString detail = text("sqlmsg2");
    // Written back through the caller's references before the status is checked, so they can
    // change on a refusal too. sendRow and txtQty_KeyPress pass local copies and drop them
    // afterwards.
    grade = text("Grade");
    itemClass = text("Item_Class");
    rs->Close();
    // Just a negative status is a refusal; zero and positive values go on to update the grids.
    if (status < 0) {
        Show_Message(message, detail, platform::vbCritical);
        return false;
    }
    if (lineNo < 1) {
        Refresh_Carton_Item_Row();
    } else if (lineNo > grdCarton->Rows()) {
        // A line beyond the next row means the grid is behind the carton: show it anew.
        Load_Carton_Items();
    } else {
        if (lineNo == grdCarton->Rows()) {
            grdCarton->setRows(grdCarton->Rows() + 1);
            // The answer names the line by item and grade only: a new line shows the
            // batch, lot and dates it was packed with, so two lots of one item differ.
            const QString attributes[] = {batch, lot, attribute9, expiry, production, attribute12};
            // Fills columns 7 to 12, batch in 7 through attribute12 in 12, the same places sendRow
            // reads them from when the line is later removed.
            for (int i = 0; i < 6; ++i)
                grdCarton->setTextMatrix(lineNo, 7 + i, vb::Trim(attributes[i]));
        }
        grdCarton->setTextMatrix(lineNo, 0, item);
        grdCarton->setTextMatrix(lineNo, 1, uom);
        grdCarton->setTextMatrix(lineNo, 3, grade);
        grdCarton->setTextMatrix(lineNo, 4, size);
        grdCarton->setTextMatrix(lineNo, 5, color);
        grdCarton->setTextMatrix(lineNo, 6, itemClass);
        grdCarton->setTextMatrix(lineNo, 13, QString::number(lineNo));
        // The answer gives the line's new total, not the change, so it replaces the cell: a line
        // of 5 with 3 more packed shows 8.
        grdCarton->setTextMatrix(lineNo, 2, numberText(lineQty));
    }
    txtToPackTtl->setText(wholeText(balance));
    txtPackedTtl->setText(wholeText(cartonTotal));
    // The order matters. The list to pack is refreshed first, because keepChosenRow takes the new
    // limit from it. The quantity box is emptied while the tag and the item stay, so the next part
    // of the same line can be typed straight away.
    Refresh_Item_To_Pack_Row();
    txtQty->setText(QString());
    keepChosenRow();
    return true;
}

// After an update the row it came from stays chosen, its limit what the row holds now,
// so that the rest of a line can be typed and packed; a list read anew (the row may now
// be another item's) leaves no row chosen.
void frmPackCtnItem::keepChosenRow()
{
    FlexGrid* grid = chosenGrid_;
    const int row = grid ? grid->Row() : 0;
    // The row is given up if no grid or limit is set, if the current row is the heading or past
    // the end, or if it shows another item than the entry box. A limit from the wrong line would
    // let too much be packed.
    if (!grid || controls::tag(txtQty).isEmpty() || row < 1 || row >= grid->Rows()
        || grid->TextMatrix(row, 0) != txtItem->Text()) {
        controls::setTag(txtQty, QString());
        chosenGrid_ = nullptr;
        return;
    }
    // The new limit is what the cell shows after the refresh. If a row of 12 reads 7 after 5 were
    // packed, the next entry may be up to 7, and 8 is refused.
    controls::setTag(txtQty, grid->TextMatrix(row, 2));
}

void frmPackCtnItem::Refresh_Item_To_Pack_Row()
{
    // Asks for the one line matching the entry boxes and barcode, so an update does not reload and
    // recolour the whole list. Without a matching record the grid stays as it is.
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("so_picked_shipment_no_get "),
                                             {cboClient->Text(), cboCustomer->Text(), cboShipmentNo->Text(),
                                              txtItem->Text(), txtSize->Text(), txtColor->Text(), txtClass->Text(),
                                              txtBarcode->Text()}));
    if (!rs || rs->Eof())
        return;
    const double qty = Text_To_Number(rs->Text(QStringLiteral("Qty")));
    // The server's row_id is used as the grid row: 1 is the first line under the heading. Anything
    // lower points to no line and is ignored.
    const int row = int(std::llround(Text_To_Number(rs->Text(QStringLiteral("row_id")))));
    rs->Close();
    if (row < 1)
        return;
    if (row >= grdOrderItem->Rows()) {
        // The list has grown since it was loaded: show it whole rather than a wrong row.
        Load_Items_To_Pack();
        return;
    }
    grdOrderItem->setTextMatrix(row, 2, numberText(qty));
    colourQtyCell(row);
}

void frmPackCtnItem::Load_Carton_Items()
{
    // Emptied before the carton is checked, so that with a blank carton number the lines of the
    // former carton do not stay on the screen.
    grdCarton->setRows(1);
    if (vb::Trim(cboCarton->Text()).isEmpty())
        return;
    Load_Grid(*grdCarton, framework::callText(QStringLiteral("shipment_packing_detail_carton_get "),
                                              {cboClient->Text(), cboShipmentNo->Text(), cboCarton->Text()}));
}

void frmPackCtnItem::Refresh_Carton_Item_Row()
{
    // Brings a single carton line up to date when the server's answer named none. Whenever the
    // line cannot be placed with certainty, the whole carton is read again instead.
    if (vb::Trim(cboCarton->Text()).isEmpty()) {
        Load_Carton_Items();
        return;
    }
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("shipment_packing_detail_carton_get "),
                                             {cboClient->Text(), cboShipmentNo->Text(), cboCarton->Text(),
                                              txtItem->Text(), txtSize->Text(), txtColor->Text(), txtClass->Text(),
                                              txtBarcode->Text()}));
    // No record can mean that the line has gone from the carton, as after its full quantity was
    // removed, so the grid is reloaded to drop it.
    if (!rs || rs->Eof()) {
        Load_Carton_Items();
        return;
    }
    // Item, size, colour and class joined together identify the line; the comparison below joins
    // columns 0, 4, 5 and 6 in the same order.
    const QString key = rs->Text(QStringLiteral("item_no")) + rs->Text(QStringLiteral("Item_Size"))
                        + rs->Text(QStringLiteral("Item_Color")) + rs->Text(QStringLiteral("Item_Class"));
    const double qty = Text_To_Number(rs->Text(QStringLiteral("Qty")));
    const int row = int(std::llround(Text_To_Number(rs->Text(QStringLiteral("row_id")))));
    rs->Close();
    if (row >= 1 && row >= grdCarton->Rows()) {
        Load_Carton_Items();
        return;
    }
    // Lines can move up when another one disappears, so the row number alone is not enough. If the
    // row now shows a different item, size, colour or class, the quantity would land on the wrong
    // line, and the carton is reloaded.
    if (row >= 1
        && grdCarton->TextMatrix(row, 0) + grdCarton->TextMatrix(row, 4) + grdCarton->TextMatrix(row, 5)
                   + grdCarton->TextMatrix(row, 6)
               != key) {
        Load_Carton_Items();
        return;
    }
    if (row >= 1)
        grdCarton->setTextMatrix(row, 2, numberText(qty));
}

void frmPackCtnItem::cmdSumPackQty_Click()
{
    // Summed exactly: rounding each step would drift from the server's totals.
    double packed = 0;
    double toPack = 0;
    // Counts from row 1 because row 0 is the heading. Two lines of 2.5 give 5, where rounding each
    // one first would give 6.
    for (int row = 1; row < grdCarton->Rows(); ++row)
        packed += Text_To_Number(grdCarton->TextMatrix(row, 2));
    for (int row = 1; row < grdOrderItem->Rows(); ++row)
        toPack += Text_To_Number(grdOrderItem->TextMatrix(row, 2));
    // Replaces the totals that the last update put into these boxes with sums over the rows on the
    // screen, so the two can be compared.
    txtPackedTtl->setText(numberText(packed));
    txtToPackTtl->setText(numberText(toPack));
}

void frmPackCtnItem::chkSkipTotal_Click()
{
    // The caption shows the box's state, "Total Off" when ticked. The server gets the value of the
    // box and not the caption, with the next carton update.
    chkSkipTotal->setCaption(chkSkipTotal->Value() == 1 ? QStringLiteral("Total Off") : QStringLiteral("Skip Total"));
}
