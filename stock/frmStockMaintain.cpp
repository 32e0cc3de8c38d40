// The stock maintenance screen's frame: its layout, load and activation, the mode set-up,
// the client and warehouse fields, Clear, Get with the loading of the pallet's stock
// lines, the field resets the other parts call, and printing.

#include "stock/frmStockMaintain.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QCoreApplication>

namespace stock {

using namespace controls;

QString locationPalletId(const QString& warehouse, const QString& location)
{
    if (location.size() > kLocationPalletMaxLocation)
        return QString();
    return vb::Trim(vb::Left(warehouse, kLocationPalletMaxLocation - int(location.size()))) + u'-' + location;
}

frmStockMaintain::frmStockMaintain() : Screen(QStringLiteral("frmStockMaintain"), 12000, 9000)
{
    setCaption(QStringLiteral("Manage - Stock Maintenance"));
    declareSource();
    declareDestination();
    declareAttributes();
    declareSerialFrame();
    declareLoc2Loc();
    connectEvents();
}

QString frmStockMaintain::toolBarLetters() const
{
    return Tag() == kTagLoc2Loc ? QStringLiteral("CVP") : QStringLiteral("CGVPS");
}

// ---- layout -----------------------------------------------------------------------------------
// Declared in the order Tab visits the fields.

void frmStockMaintain::declareSource()
{
    declareControls(this, {
        {Kind::Frame, "fraMain", "", 0, 0, 12000, 9000, QString(), -1, NoBorder},
        {Kind::Frame, "fClient", "", 120, 60, 11760, 1020, "fraMain"},
        {Kind::Label, "lblClient", "Client", 120, 285, 1260, 255, "fClient"},
        {Kind::ComboBox, "cboClient", "", 1380, 240, 1440, 315, "fClient"},
        {Kind::Label, "lblWarehouse", "Warehouse From", 2940, 285, 1620, 255, "fClient"},
        {Kind::ComboBox, "cboWarehouse", "", 4560, 240, 1080, 315, "fClient"},
        {Kind::Label, "lblLocation", "Location From", 5760, 285, 1500, 255, "fClient"},
        {Kind::ComboBox, "cboLocation", "", 7260, 240, 1620, 315, "fClient"},
        {Kind::Label, "lblPallet", "Pallet ID", 9000, 285, 960, 255, "fClient"},
        {Kind::ComboBox, "cboPallet", "", 9960, 240, 1680, 315, "fClient"},
        {Kind::Label, "lblDocRef", "Reference No", 120, 645, 1260, 255, "fClient"},
        {Kind::ComboBox, "cboDocRef", "", 1380, 600, 1440, 315, "fClient"},
        {Kind::Label, "lblItems", "Items On Pallet", 120, 1140, 2400, 255, "fraMain"},
        {Kind::FlexGrid, "grdItem", "", 120, 1400, 11760, 1900, "fraMain"},
    });
    fraMain = ctl<Frame>(this, QStringLiteral("fraMain"));
    fClient = ctl<Frame>(this, QStringLiteral("fClient"));
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboWarehouse = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    cboLocation = ctl<ComboBox>(this, QStringLiteral("cboLocation"));
    cboPallet = ctl<ComboBox>(this, QStringLiteral("cboPallet"));
    cboDocRef = ctl<ComboBox>(this, QStringLiteral("cboDocRef"));
    grdItem = ctl<FlexGrid>(this, QStringLiteral("grdItem"));
    cboClient->setToolTipText(QStringLiteral("Client "));
    cboWarehouse->setToolTipText(QStringLiteral("Warehouse"));
    cboLocation->setToolTipText(QStringLiteral("Location"));
    cboPallet->setToolTipText(QStringLiteral("Pallet Number"));
}

void frmStockMaintain::declareDestination()
{
    declareControls(this, {
        {Kind::Frame, "fraDestination", "Destination", 120, 3360, 11760, 5520, "fraMain"},
        {Kind::Label, "lblDestWhse", "Warehouse TO", 120, 345, 1320, 255, "fraDestination"},
        {Kind::ComboBox, "cboDestWhse", "", 1440, 300, 1140, 315, "fraDestination"},
        {Kind::Label, "lblDestLocation", "Location TO", 2700, 345, 1200, 255, "fraDestination"},
        {Kind::ComboBox, "cboDestLocation", "", 3900, 300, 1740, 315, "fraDestination"},
        {Kind::Label, "lblDestPallet", "PalletTO", 5760, 345, 900, 255, "fraDestination"},
        {Kind::ComboBox, "cboDestPallet", "", 6660, 300, 1740, 315, "fraDestination"},
        {Kind::CommandButton, "cmdPallet", "New", 8460, 300, 540, 315, "fraDestination"},
        {Kind::Label, "lblItem", "Product ID", 120, 735, 1320, 255, "fraDestination"},
        {Kind::ComboBox, "cboItem", "", 1440, 690, 2040, 315, "fraDestination"},
        {Kind::CommandButton, "cmdItemPallet", "...", 3540, 690, 360, 315, "fraDestination"},
        {Kind::CommandButton, "cmdEnableAddItem", "+", 3960, 690, 360, 315, "fraDestination"},
        {Kind::Label, "lblLooseQty", "Quantity", 4440, 735, 900, 255, "fraDestination"},
        {Kind::TextBox, "txtLooseQty", "", 5340, 690, 1200, 315, "fraDestination", -1, AlignRight},
        {Kind::Label, "lblLooseUOM", "UOM", 6660, 735, 540, 255, "fraDestination"},
        {Kind::ComboBox, "cboLooseUOM", "", 7200, 690, 1200, 315, "fraDestination", -1, 0, 2},
        {Kind::CommandButton, "cmdSerialSelect", "S", 8460, 690, 360, 315, "fraDestination"},
        {Kind::Label, "lblGrade", "Item Grade", 120, 1125, 1320, 255, "fraDestination"},
        {Kind::ComboBox, "cboGrade", "", 1440, 1080, 1140, 315, "fraDestination"},
        {Kind::Label, "lblReason", "Reason Code", 2700, 1125, 1200, 255, "fraDestination"},
        {Kind::ComboBox, "cboReason", "", 3900, 1080, 1740, 315, "fraDestination"},
        {Kind::Label, "lblRemark", "Remarks", 5760, 1125, 900, 255, "fraDestination"},
        {Kind::TextBox, "txtRemark", "", 6660, 1080, 4980, 315, "fraDestination"},
    });
    fraDestination = ctl<Frame>(this, QStringLiteral("fraDestination"));
    cboDestWhse = ctl<ComboBox>(this, QStringLiteral("cboDestWhse"));
    cboDestLocation = ctl<ComboBox>(this, QStringLiteral("cboDestLocation"));
    cboDestPallet = ctl<ComboBox>(this, QStringLiteral("cboDestPallet"));
    cmdPallet = ctl<CommandButton>(this, QStringLiteral("cmdPallet"));
    cboItem = ctl<ComboBox>(this, QStringLiteral("cboItem"));
    cmdItemPallet = ctl<CommandButton>(this, QStringLiteral("cmdItemPallet"));
    cmdEnableAddItem = ctl<CommandButton>(this, QStringLiteral("cmdEnableAddItem"));
    txtLooseQty = ctl<TextBox>(this, QStringLiteral("txtLooseQty"));
    cboLooseUOM = ctl<ComboBox>(this, QStringLiteral("cboLooseUOM"));
    cboGrade = ctl<ComboBox>(this, QStringLiteral("cboGrade"));
    cboReason = ctl<ComboBox>(this, QStringLiteral("cboReason"));
    txtRemark = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    cmdSerialSelect = ctl<CommandButton>(this, QStringLiteral("cmdSerialSelect"));
    cboDestWhse->setToolTipText(QStringLiteral("Warehouse"));
    cboDestLocation->setToolTipText(QStringLiteral("Location"));
    cboDestPallet->setToolTipText(QStringLiteral("Pallet Number"));
    cmdPallet->setToolTipText(QStringLiteral("Next Pallet Number"));
    cboItem->setToolTipText(QStringLiteral("Narrow listing by Product ID prefix"));
    cmdItemPallet->setToolTipText(QStringLiteral("List Pallet with Product ID"));
    cmdEnableAddItem->setToolTipText(QStringLiteral("Clear to add Product ID"));
    txtLooseQty->setToolTipText(QStringLiteral("Loose Quantity"));
    cboLooseUOM->setToolTipText(QStringLiteral("Loose UOM"));
    cboGrade->setToolTipText(QStringLiteral("Product Grade"));
    for (CommandButton* button : {cmdPallet, cmdItemPallet, cmdEnableAddItem, cmdSerialSelect})
        button->setAutoDefault(false);
}

void frmStockMaintain::declareAttributes()
{
    declareControls(this, {
        {Kind::Frame, "fraPG1", "General Attributes", 120, 1500, 8040, 2040, "fraDestination"},
        {Kind::Label, "lblLotNo", "Lot No", 120, 315, 1260, 255, "fraPG1"},
        {Kind::TextBox, "txtLotNo", "", 1380, 270, 1560, 315, "fraPG1"},
        {Kind::Label, "lblBatchNo", "Batch No", 120, 645, 1260, 255, "fraPG1"},
        {Kind::TextBox, "txtBatchNo", "", 1380, 600, 1560, 315, "fraPG1"},
        {Kind::Label, "lblExpiry", "Expiry Date", 120, 975, 1260, 255, "fraPG1"},
        {Kind::TextBox, "txtExpiry", "", 1380, 930, 1560, 315, "fraPG1"},
        {Kind::Label, "lblProdDate", "Prodn Date", 120, 1305, 1260, 255, "fraPG1"},
        {Kind::TextBox, "txtProdDate", "", 1380, 1260, 1560, 315, "fraPG1"},
        {Kind::Label, "lblReceiptDate", "Receipt Date", 120, 1635, 1260, 255, "fraPG1"},
        {Kind::ComboBox, "cboReceiptDate", "", 1380, 1590, 1560, 315, "fraPG1"},
        {Kind::Label, "lblSupplier", "Supplier", 3060, 315, 1080, 255, "fraPG1"},
        {Kind::ComboBox, "cboSupplier", "", 4140, 270, 1320, 315, "fraPG1", -1, 0, 2},
        {Kind::Label, "lblOwner", "Owner", 3060, 645, 1080, 255, "fraPG1"},
        {Kind::ComboBox, "cboOwner", "", 4140, 600, 1320, 315, "fraPG1", -1, 0, 2},
        {Kind::Label, "lblItemSize", "Item Size", 3060, 975, 1080, 255, "fraPG1"},
        {Kind::ComboBox, "cboItemSize", "", 4140, 930, 1320, 315, "fraPG1"},
        {Kind::Label, "lblItemColor", "Item Color", 3060, 1305, 1080, 255, "fraPG1"},
        {Kind::ComboBox, "cboItemColor", "", 4140, 1260, 1320, 315, "fraPG1"},
        {Kind::Label, "lblItemClass", "Item Class", 3060, 1635, 1080, 255, "fraPG1"},
        {Kind::ComboBox, "cboItemClass", "", 4140, 1590, 1320, 315, "fraPG1"},
        {Kind::Label, "lblCountry", "Country", 5580, 315, 1200, 255, "fraPG1"},
        {Kind::ComboBox, "cboCountry", "", 6780, 270, 1140, 315, "fraPG1"},
        {Kind::Label, "lblWeight", "Item Weight", 5580, 645, 1200, 255, "fraPG1"},
        {Kind::TextBox, "txtWeight", "", 6780, 600, 1140, 315, "fraPG1", -1, AlignRight},
        {Kind::Label, "lblHeight", "Item Height", 5580, 975, 1200, 255, "fraPG1"},
        {Kind::TextBox, "txtHeight", "", 6780, 930, 1140, 315, "fraPG1", -1, AlignRight},
        {Kind::Label, "lblWidth", "Item Width", 5580, 1305, 1200, 255, "fraPG1"},
        {Kind::TextBox, "txtWidth", "", 6780, 1260, 1140, 315, "fraPG1", -1, AlignRight},
        {Kind::Label, "lblDepth", "Item Depth", 5580, 1635, 1200, 255, "fraPG1"},
        {Kind::TextBox, "txtDepth", "", 6780, 1590, 1140, 315, "fraPG1", -1, AlignRight},
        {Kind::Frame, "fraPG2", "", 8280, 1500, 3360, 2040, "fraDestination"},
        {Kind::Label, "lblPPQpacking", "PPQ Packing", 120, 315, 1380, 255, "fraPG2"},
        {Kind::ComboBox, "cboPPQpacking", "", 1500, 270, 1740, 315, "fraPG2"},
        {Kind::Label, "lblPPQqty", "PPQ Qty", 120, 645, 1380, 255, "fraPG2"},
        {Kind::TextBox, "txtPPQqty", "", 1500, 600, 1740, 315, "fraPG2", -1, AlignRight},
        {Kind::Frame, "fraBonded", "", 0, 930, 3360, 1080, "fraPG2", -1, NoBorder},
        {Kind::Label, "lblCustomLot", "Customs Lot", 120, 45, 1380, 255, "fraBonded"},
        {Kind::TextBox, "txtCustomLot", "", 1500, 0, 1740, 315, "fraBonded"},
        {Kind::Label, "lblCustomPermit", "Permit Number", 120, 375, 1380, 255, "fraBonded"},
        {Kind::TextBox, "txtCustomPermit", "", 1500, 330, 1740, 315, "fraBonded"},
        {Kind::Label, "lblCustomType", "Customs Type", 120, 705, 1380, 255, "fraBonded"},
        {Kind::ComboBox, "cboCustomType", "", 1500, 660, 1740, 315, "fraBonded", -1, 0, 2},
    });
    fraPG1 = ctl<Frame>(this, QStringLiteral("fraPG1"));
    txtLotNo = ctl<TextBox>(this, QStringLiteral("txtLotNo"));
    txtBatchNo = ctl<TextBox>(this, QStringLiteral("txtBatchNo"));
    txtExpiry = ctl<TextBox>(this, QStringLiteral("txtExpiry"));
    txtProdDate = ctl<TextBox>(this, QStringLiteral("txtProdDate"));
    cboReceiptDate = ctl<ComboBox>(this, QStringLiteral("cboReceiptDate"));
    cboSupplier = ctl<ComboBox>(this, QStringLiteral("cboSupplier"));
    cboOwner = ctl<ComboBox>(this, QStringLiteral("cboOwner"));
    cboItemSize = ctl<ComboBox>(this, QStringLiteral("cboItemSize"));
    cboItemColor = ctl<ComboBox>(this, QStringLiteral("cboItemColor"));
    cboItemClass = ctl<ComboBox>(this, QStringLiteral("cboItemClass"));
    cboCountry = ctl<ComboBox>(this, QStringLiteral("cboCountry"));
    txtWeight = ctl<TextBox>(this, QStringLiteral("txtWeight"));
    txtHeight = ctl<TextBox>(this, QStringLiteral("txtHeight"));
    txtWidth = ctl<TextBox>(this, QStringLiteral("txtWidth"));
    txtDepth = ctl<TextBox>(this, QStringLiteral("txtDepth"));
    fraPG2 = ctl<Frame>(this, QStringLiteral("fraPG2"));
    cboPPQpacking = ctl<ComboBox>(this, QStringLiteral("cboPPQpacking"));
    txtPPQqty = ctl<TextBox>(this, QStringLiteral("txtPPQqty"));
    fraBonded = ctl<Frame>(this, QStringLiteral("fraBonded"));
    txtCustomLot = ctl<TextBox>(this, QStringLiteral("txtCustomLot"));
    txtCustomPermit = ctl<TextBox>(this, QStringLiteral("txtCustomPermit"));
    cboCustomType = ctl<ComboBox>(this, QStringLiteral("cboCustomType"));
    for (TextBox* box : {txtLotNo, txtBatchNo, txtExpiry, txtProdDate, txtPPQqty, txtCustomLot, txtHeight, txtWidth})
        box->setMaxLength(20);
    txtDepth->setMaxLength(10);
    txtWeight->setMaxLength(10);
    txtCustomPermit->setMaxLength(50);
}

void frmStockMaintain::declareSerialFrame()
{
    declareControls(this, {
        {Kind::Frame, "fraSerial", "Item Serial Numbers", 120, 3600, 11520, 1800, "fraDestination"},
        {Kind::Label, "lblSerialAvail", "Available ", 120, 240, 3000, 255, "fraSerial"},
        {Kind::FlexGrid, "grdSrc", "", 120, 480, 3000, 1200, "fraSerial"},
        {Kind::Label, "lblSerialSelect", "To Relocate", 3300, 240, 3000, 255, "fraSerial"},
        {Kind::FlexGrid, "grdDest", "", 3300, 480, 3000, 1200, "fraSerial"},
        {Kind::CommandButton, "cmdSelectAll", "Select ALL", 6480, 480, 1440, 375, "fraSerial"},
        {Kind::CommandButton, "cmdUnSelectAll", "UnSelect ALL", 6480, 900, 1440, 375, "fraSerial"},
        {Kind::TextBox, "txtSerialNo", "", 8100, 480, 2400, 315, "fraSerial"},
        {Kind::CommandButton, "cmdSerialAdd", "Add", 10560, 480, 840, 315, "fraSerial"},
    });
    fraSerial = ctl<Frame>(this, QStringLiteral("fraSerial"));
    lblSerialAvail = ctl<Label>(this, QStringLiteral("lblSerialAvail"));
    lblSerialSelect = ctl<Label>(this, QStringLiteral("lblSerialSelect"));
    grdSrc = ctl<FlexGrid>(this, QStringLiteral("grdSrc"));
    grdDest = ctl<FlexGrid>(this, QStringLiteral("grdDest"));
    cmdSelectAll = ctl<CommandButton>(this, QStringLiteral("cmdSelectAll"));
    cmdUnSelectAll = ctl<CommandButton>(this, QStringLiteral("cmdUnSelectAll"));
    txtSerialNo = ctl<TextBox>(this, QStringLiteral("txtSerialNo"));
    cmdSerialAdd = ctl<CommandButton>(this, QStringLiteral("cmdSerialAdd"));
    for (CommandButton* button : {cmdSelectAll, cmdUnSelectAll, cmdSerialAdd})
        button->setAutoDefault(false);
    fraSerial->setVisible(false);
}

void frmStockMaintain::declareLoc2Loc()
{
    declareControls(this, {
        {Kind::Frame, "fraLoc2Loc", "", 0, 0, 12000, 9000, QString(), -1, NoBorder | Hidden},
        {Kind::Label, "lblClientID", "Client", 120, 165, 1560, 255, "fraLoc2Loc"},
        {Kind::ComboBox, "cboClientID", "", 1680, 120, 1440, 315, "fraLoc2Loc"},
        {Kind::Label, "lblWhseFrom", "Warehouse From", 120, 525, 1560, 255, "fraLoc2Loc"},
        {Kind::ComboBox, "cboWhseFrom", "", 1680, 480, 1200, 315, "fraLoc2Loc"},
        {Kind::Label, "lblLocationFrom", "Location From", 3000, 525, 1440, 255, "fraLoc2Loc"},
        {Kind::ComboBox, "cboLocationFrom", "", 4440, 480, 1620, 315, "fraLoc2Loc"},
        {Kind::Label, "lblWhseTo", "Warehouse To", 6240, 525, 1440, 255, "fraLoc2Loc"},
        {Kind::ComboBox, "cboWhseTo", "", 7680, 480, 1200, 315, "fraLoc2Loc"},
        {Kind::Label, "lblLocationTo", "Location To", 9000, 525, 1080, 255, "fraLoc2Loc"},
        {Kind::ComboBox, "cboLocationTo", "", 10080, 480, 1620, 315, "fraLoc2Loc"},
        {Kind::Label, "lblDocRefLoc", "Reference", 120, 885, 1560, 255, "fraLoc2Loc"},
        {Kind::TextBox, "txtDocRef", "", 1680, 840, 1440, 315, "fraLoc2Loc"},
        {Kind::Label, "lblMoveQty", "Quantity to Move", 3300, 885, 1560, 255, "fraLoc2Loc"},
        {Kind::TextBox, "txtMoveQty", "", 4860, 840, 1200, 315, "fraLoc2Loc", -1, AlignRight},
        {Kind::Label, "lblFrom", "FROM Location", 120, 1260, 2400, 255, "fraLoc2Loc"},
        {Kind::FlexGrid, "grdFrom", "", 120, 1500, 11760, 3300, "fraLoc2Loc"},
        {Kind::Label, "lblTo", "TO Location", 120, 4920, 2400, 255, "fraLoc2Loc"},
        {Kind::FlexGrid, "grdTo", "", 120, 5160, 11760, 3300, "fraLoc2Loc"},
    });
    fraLoc2Loc = ctl<Frame>(this, QStringLiteral("fraLoc2Loc"));
    cboClientID = ctl<ComboBox>(this, QStringLiteral("cboClientID"));
    cboWhseFrom = ctl<ComboBox>(this, QStringLiteral("cboWhseFrom"));
    cboLocationFrom = ctl<ComboBox>(this, QStringLiteral("cboLocationFrom"));
    cboWhseTo = ctl<ComboBox>(this, QStringLiteral("cboWhseTo"));
    cboLocationTo = ctl<ComboBox>(this, QStringLiteral("cboLocationTo"));
    txtDocRef = ctl<TextBox>(this, QStringLiteral("txtDocRef"));
    txtMoveQty = ctl<TextBox>(this, QStringLiteral("txtMoveQty"));
    grdFrom = ctl<FlexGrid>(this, QStringLiteral("grdFrom"));
    grdTo = ctl<FlexGrid>(this, QStringLiteral("grdTo"));
}

void frmStockMaintain::connectEvents()
{
    upperCaseTyping({cboClient, cboWarehouse});
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientChanged = true; });
    lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    connect(cboClient, &ComboBox::LostFocus, this, &frmStockMaintain::cboClient_LostFocus);
    connect(cboWarehouse, &ComboBox::LostFocus, this, &frmStockMaintain::cboWarehouse_LostFocus);
    connect(cboClientID, &ComboBox::Change, this, [this] { m_bClientChanged = true; });
    connectAttributeEvents();
    connectPalletEvents();
    connectLineEvents();
    connectSerialEvents();
    connectLoc2LocEvents();
}

// ---- load and activation -------------------------------------------------------------------------

void frmStockMaintain::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", the caption from the status bar) and
    // Translate_Form run around this in the screen base.
    Load_Grid_Title(QStringLiteral("STOCKMNT"), 0, *grdItem, nullptr, QString());
    Load_Grid_Title(QStringLiteral("STOCKMNTSERIAL"), 0, *grdSrc, nullptr, QString());
    Load_Grid_Title(QStringLiteral("STOCKMNTSERIAL"), 0, *grdDest, nullptr, QString());
    Load_Grid_Title(QStringLiteral("LOC2LOC"), 0, *grdFrom, nullptr, QString());
    Load_Grid_Title(QStringLiteral("LOC2LOC"), 0, *grdTo, nullptr, QString());
    Show_Current_Client(cboClient);
    // The Tab press that leaves the client field: the current client's lists and flags.
    cboClient_LostFocus();
    Load_Parameter_Combo(cboGrade, QStringLiteral("Grade"), true);
    m_sLocation = cboLocation->Text();
    cboReceiptDate->setText(vb::Format(platform::today(), g_sDateFormat));
    m_dtOpened = platform::now();
    m_bClientChanged = false;
    grdSrc->setToolTipText(Translate(QStringLiteral("Double click to select")));
    grdDest->setToolTipText(Translate(QStringLiteral("Double click to unselect")));
    cmdSerialSelect->setToolTipText(Translate(QStringLiteral("Click to toggle Serial Numbering Selection")));
    cmdSerialAdd->setToolTipText(Translate(QStringLiteral("Add New Serial Number")));
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    cboCustomType->AddItem(QString(), 0);
    cboCustomType->setListIndex(cboCustomType->ListCount() > 1 ? 1 : -1);
}

void frmStockMaintain::Form_Activate()
{
    // Set_Tool_Bar with the letters of the Tag and the screen log, then, once, the mode.
    Screen::Form_Activate();
    if (m_bActivated)
        return;
    // The line fields stay closed until a line (or, in the adjustment, a new product)
    // opens them; then the mode's own fields.
    Reset_Attribute_Fields();
    cmdClear();
    Set_Focus(cboPallet);
    m_bActivated = true;
}

// ---- modes ---------------------------------------------------------------------------------------

void frmStockMaintain::Setup_Mode()
{
    const QString tag = Tag();
    fraMain->setVisible(tag != kTagLoc2Loc);
    fraLoc2Loc->setVisible(tag == kTagLoc2Loc);
    if (tag == kTagTransfer) {
        m_sMode = QStringLiteral("T");
        Set_Control_Enabled(cboReason, false, 0);
        // A relocation carries no remark either.
        Set_Control_Enabled(txtRemark, false, 0);
        Set_Control_Enabled(cboItem, false, 1);
        cmdItemPallet->setEnabled(false);
    } else if (tag == kTagItemTransfer) {
        m_sMode = QStringLiteral("U");
        Set_Control_Enabled(txtLooseQty, true);
        cmdPallet->setVisible(true);
        lblSerialAvail->setCaption(Translate(QStringLiteral("Available")));
        lblSerialSelect->setCaption(Translate(QStringLiteral("To Relocate")));
    } else if (tag == kTagAdjustments) {
        m_sMode = QStringLiteral("A");
        for (QWidget* field : std::initializer_list<QWidget*>{txtLooseQty, cboReceiptDate, cboGrade, cboLooseUOM})
            Set_Control_Enabled(field, true);
        cboSupplier->setEnabled(true);
        cboItem->setVisible(true);
        lblSerialAvail->setCaption(Translate(QStringLiteral("Original")));
        lblSerialSelect->setCaption(Translate(QStringLiteral("Revised")));
    } else if (tag == kTagRelabel) {
        m_sMode = QStringLiteral("L");
        Set_Control_Enabled(txtLooseQty, false, 1);
        Set_Control_Enabled(cboLooseUOM, false, 1);
        for (QWidget* field : std::initializer_list<QWidget*>{cboReceiptDate, cboSupplier, cboGrade})
            Set_Control_Enabled(field, true);
        cmdPallet->setVisible(true);
    } else if (tag == kTagLoc2Loc) {
        m_sMode = QStringLiteral("T");
        Combo_Show_Value(cboWhseFrom, g_sClientWarehouse);
        Combo_Show_Value(cboWhseTo, g_sClientWarehouse);
    }
}

void frmStockMaintain::Reset_Attribute_Fields()
{
    for (QWidget* field : std::initializer_list<QWidget*>{
             cboLooseUOM, txtLooseQty, cboReceiptDate, txtLotNo, txtBatchNo, txtExpiry, txtProdDate, cboItemSize,
             cboItemColor, cboItemClass, txtWeight, txtHeight, txtWidth, txtDepth, cboSupplier, cboOwner, cboGrade,
             cboCountry, cboPPQpacking, txtPPQqty, txtSerialNo})
        Set_Control_Enabled(field, false, 0);
    cmdSerialSelect->setEnabled(false);
    cmdSerialAdd->setEnabled(false);
    Setup_Mode();
}

void frmStockMaintain::Clear_Item_Fields()
{
    cboGrade->setText(QString());
    controls::setTag(cboGrade, QString());
    controls::setTag(cboLooseUOM, QString());
    cboLooseUOM->Clear();
    controls::setTag(txtLooseQty, QString());
    txtLooseQty->setText(QString());
    for (ComboBox* list : {cboItemSize, cboItemColor, cboItemClass, cboPPQpacking}) {
        list->Clear();
        controls::setTag(list, QString());
    }
    for (TextBox* box : {txtWeight, txtHeight, txtWidth, txtDepth, txtLotNo, txtBatchNo, txtExpiry, txtProdDate}) {
        box->setText(QString());
        controls::setTag(box, QString());
    }
    txtPPQqty->setText(QString());
    for (ComboBox* list : {cboSupplier, cboOwner}) {
        list->setListIndex(-1);
        list->setText(QString());
        controls::setTag(list, QString());
    }
    controls::setTag(cboReceiptDate, QString());
    cboReason->Clear();
    txtRemark->setText(QString());
    cboReceiptDate->setText(vb::Format(platform::today(), g_sDateFormat));
    Set_Focus(cboDocRef);
}

void frmStockMaintain::Clear_Grids()
{
    for (FlexGrid* grid : {grdItem, grdSrc, grdDest, grdFrom, grdTo})
        grid->setRows(1);
}

// ---- client and warehouse -------------------------------------------------------------------

void frmStockMaintain::cboClient_DropDown()
{
    if (!m_bClientChanged)
        cboClient->setText(QString());
    QString typed = cboClient->Text();
    Client_Help(cboClient, typed, QStringLiteral("CODE"), nullptr, false);
    m_bClientChanged = false;
}

void frmStockMaintain::cboClient_LostFocus()
{
    const QString client = vb::Trim(cboClient->Text());
    if (client.isEmpty())
        return;
    framework::WaitCursor hourglass;
    Load_Client_Warehouse_Combo(cboDestWhse, cboClient->Text(), QString());
    Load_Client_Warehouse_Combo(cboWarehouse, cboClient->Text(), QString());
    cboWarehouse->setListIndex(cboWarehouse->ListCount() > 0 ? 0 : -1);
    m_sWarehouse = cboWarehouse->Text();
    Load_Customer_Combo(cboOwner, cboClient->Text(), false);
    Load_Supplier_Combo(cboSupplier, cboClient->Text(), true);
    const QString text = cboClient->Text();
    m_bAllowQARelabel = Get_Client_Parameter(text, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                             QStringLiteral("ALLOW_QA_RELABEL"))
                     == u"Y";
    m_bLocationPallet = Get_System_Config_Value(QStringLiteral("LOCATIONPALLET"), QString()).toString() == u"Y";
    m_bStkAdjAuthorisation = Get_Client_Parameter(text, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                                  QStringLiteral("STK_ADJ_AUTHORISATION"))
                          == u"Y";
}

void frmStockMaintain::cboWarehouse_LostFocus()
{
    m_sWarehouse = cboWarehouse->Text();
    Find_In_List(cboWarehouse->Text(), cboDestWhse);
    fClient->setEnabled(grdItem->Rows() < 2);
}

// ---- Clear and Get -----------------------------------------------------------------------------

void frmStockMaintain::cmdClear()
{
    if (Tag() == kTagLoc2Loc) {
        cboLocationTo->Clear();
        cboLocationFrom->Clear();
        cboClientID->Clear();
        grdFrom->setRows(1);
        grdTo->setRows(1);
        return;
    }
    QWidget* getButton = mainWindowChild(QStringLiteral("cmdGet"));
    if (getButton && controls::tag(getButton) == u"NO")
        Set_Tool_Button(getButton, true);
    // Fields Get closed are opened again with their normal colour.
    cboPallet->Clear();
    Set_Control_Enabled(cboWarehouse, true);
    Set_Control_Enabled(cboDestWhse, m_sMode == u"T", 1);
    cboDestPallet->Clear();
    Set_Control_Enabled(cboPallet, true);
    Set_Control_Enabled(cboDestPallet, true);
    cmdPallet->setEnabled(true);
    // The text only: the client's warehouse lists stay.
    cboWarehouse->setText(m_sWarehouse);
    cboDestWhse->setText(m_sWarehouse);
    cboLocation->Clear();
    cboDestLocation->Clear();
    Set_Control_Enabled(cboLocation, true);
    Set_Control_Enabled(cboDestLocation, true);
    cboItem->Clear();
    // Pallet relocation moves whole pallets: no product is chosen. Keyed on the menu
    // tag, which a translated caption cannot change.
    if (Tag() == kTagTransfer)
        Set_Control_Enabled(cboItem, false, 1);
    else
        Set_Control_Enabled(cboItem, true);
    m_sRecNum.clear();
    controls::setTag(cboItem, QString());
    grdItem->setRows(1);
    Clear_Item_Fields();
    Set_Control_Enabled(cboClient, true);
    cboReason->Clear();
    txtRemark->setText(QString());
    grdSrc->setRows(1);
    grdDest->setRows(1);
    fraSerial->setVisible(false);
    txtSerialNo->setText(QString());
    cmdSerialSelect->setEnabled(false);
    Set_Control_Enabled(txtLooseQty, true);
    cboItem->setLocked(false);
    fClient->setEnabled(true);
}

void frmStockMaintain::cmdGet()
{
    if (vb::Trim(cboPallet->Text()).isEmpty()) {
        if (cboPallet->isEnabled()) {
            Show_Message(QStringLiteral("Pallet ID must be specified."), QString(), platform::vbCritical);
            Set_Focus(cboPallet);
        }
        return;
    }
    if (vb::Trim(cboWarehouse->Text()).isEmpty()) {
        if (cboWarehouse->isEnabled()) {
            Show_Message(QStringLiteral("Error! Warehouse must be specified."), QString(), platform::vbCritical);
            Set_Focus(cboWarehouse);
        }
        return;
    }
    for (ComboBox* field : {cboPallet, cboWarehouse, cboLocation})
        Set_Control_Enabled(field, false, 1);
    Load_Pallet_Items(cboWarehouse->Text(), cboLocation->Text(), cboPallet->Text() + g_sPalletSuffix,
                      cboClient->Text());
    if (m_sMode == u"T") {
        Combo_Show_Value(cboDestPallet, cboPallet->Text());
        Set_Control_Enabled(cboDestPallet, false, 1);
        cmdPallet->setEnabled(false);
        if (QWidget* getButton = mainWindowChild(QStringLiteral("cmdGet")))
            Set_Tool_Button(getButton, false);
        // A location's own pallet stays where it is: Save puts the source pallet back.
        if (cboPallet->Text().contains(cboLocation->Text()))
            cboDestPallet->Clear();
    } else if (m_sMode == u"A") {
        Combo_Show_Value(cboDestPallet, cboPallet->Text());
        Combo_Show_Value(cboDestLocation, cboLocation->Text());
        for (ComboBox* field : {cboDestPallet, cboDestWhse, cboDestLocation})
            Set_Control_Enabled(field, false, 1);
        cmdPallet->setEnabled(false);
        cboItem->setEnabled(true);
    } else if (m_sMode == u"L") {
        Combo_Show_Value(cboDestPallet, cboPallet->Text());
        Combo_Show_Value(cboDestLocation, cboLocation->Text());
        Set_Control_Enabled(cboItem, false, 1);
    }
    if (grdItem->Rows() > 1) {
        grdItem->setRow(1);
        grdItem_Click();
    }
    vb::DoEvents();
}

QString frmStockMaintain::palletItemsText(const QString& warehouse, const QString& location,
                                          const QString& storedPallet, const QString& client) const
{
    return framework::callText(QStringLiteral("exec location_pallet_items "),
                               {warehouse, location, storedPallet, client});
}

void frmStockMaintain::Load_Pallet_Items(const QString& warehouse, const QString& location,
                                         const QString& storedPallet, const QString& client)
{
    framework::WaitCursor hourglass;
    Clear_Item_Fields();
    m_nItemRow = 0;
    Clear_Grids();
    Load_Grid(*grdItem, palletItemsText(warehouse, location, storedPallet, client));
}

// ---- printing and help ------------------------------------------------------------------------

// Under the location-to-location tag the frame shown holds the client and the reference.
QString frmStockMaintain::printedClient() const
{
    return Tag() == kTagLoc2Loc ? cboClientID->Text() : cboClient->Text();
}

QString frmStockMaintain::printedReference() const
{
    return Tag() == kTagLoc2Loc ? txtDocRef->Text() : cboDocRef->Text();
}

void frmStockMaintain::Print_Maintenance_Report(bool preview)
{
    const QString templateName = Get_System_Report_Template(QString::fromLatin1(kStockMaintenanceReport));
    const bool loc2loc = Tag() == kTagLoc2Loc;
    if (vb::Trim(printedClient()).isEmpty()) {
        Show_Message(QStringLiteral("Error! Please specify client code."), QString(), platform::vbCritical);
        Set_Focus(loc2loc ? static_cast<QWidget*>(cboClientID) : cboClient);
        return;
    }
    if (printedReference().isEmpty()) {
        Show_Message(QStringLiteral("Error! Please specify document reference."), QString(), platform::vbCritical);
        Set_Focus(loc2loc ? static_cast<QWidget*>(txtDocRef) : cboDocRef);
        return;
    }
    framework::ReportRunner* report = framework::reportRunner();
    if (!report)
        return;
    report->setReportName(templateName);
    report->Parm_List(1, printedClient());
    report->Parm_List(2, printedReference());
    report->Parm_List(3, m_sMode);
    if (preview) {
        report->Preview_Report();
    } else {
        long copies = 0;
        report->Print_Report(copies);
    }
}

void frmStockMaintain::cmdPrint()
{
    Print_Maintenance_Report(false);
}

void frmStockMaintain::cmdPreview()
{
    Print_Maintenance_Report(true);
}

void frmStockMaintain::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmStockMaintain"));
}

void registerStockMaintainScreen()
{
    forms::registerForm(QStringLiteral("frmStockMaintain"), [] { return new frmStockMaintain; });
}

} // namespace stock
