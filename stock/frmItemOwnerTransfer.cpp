// The stock ownership transfer screen's frame: layout, load, the page and attribute
// tabs, the FROM client, the order and its look-up, Clear, Get, the header save, the
// order load, Delete, Process and the order report.

#include "stock/frmItemOwnerTransfer.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/Config.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace stock {

using namespace controls;

namespace {

// These two texts are the keys of the page tabs as well as the values of m_sTab, so Clear, Save
// and Delete decide by comparing m_sTab with them whether they act on the order or on one line.
const QString kOwnerHeaderPage = QStringLiteral("HEADER");
const QString kOwnerDetailPage = QStringLiteral("DETAIL");
// Status texts as the user sees them in lblStatus. DATA ENTRY is what a fresh order starts with,
// and the header save sends the caption on to the server; CLOSED is compared as it stands with the
// caption before processing, so the spelling has to match the status the server returns.
const QString kOwnerDataEntry = QStringLiteral("DATA ENTRY");
const QString kOwnerClosed = QStringLiteral("CLOSED");

} // namespace

// Puts the application title on the screen's own messages and hands back the button pressed, which
// Delete_Order needs for its Yes/No question.
int frmItemOwnerTransfer::box(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

// The three declare steps create the controls and fill the member pointers. connectEvents uses
// those pointers, so it has to come last.
frmItemOwnerTransfer::frmItemOwnerTransfer() : Screen(QStringLiteral("frmItemOwnerTransfer"), 12000, 8400)
{
    setCaption(QStringLiteral("Manage - Stock Ownership Transfer"));
    declareClientFrame();
    declareHeader();
    declareDetail();
    connectEvents();
}

// ---- layout --------------------------------------------------------------------------------

void frmItemOwnerTransfer::declareClientFrame()
{
    // Each row gives kind, name, caption, left, top, width, height and, for a nested control, the
    // name of its container. Positions count from the container: cboOrder at 1620, 240 lies inside
    // fraClient, not at that point of the form. A container is listed before its children.
    declareControls(this, {
        {Kind::Frame, "fraClient", "", 120, 60, 11760, 720},
        {Kind::Label, "lblOrder", "Transfer Order #", 120, 285, 1500, 255, "fraClient"},
        {Kind::ComboBox, "cboOrder", "", 1620, 240, 1680, 315, "fraClient"},
        {Kind::Label, "lblClient", "FROM Client", 3420, 285, 1140, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 4560, 240, 1500, 315, "fraClient"},
        {Kind::Label, "lblDateCaption", "Date", 6240, 285, 600, 255, "fraClient"},
        {Kind::Label, "lblDateEntry", "", 6840, 240, 1500, 315, "fraClient", -1, Border},
        {Kind::Label, "lblStatusCaption", "Status", 8520, 285, 780, 255, "fraClient"},
        {Kind::Label, "lblStatus", "", 9300, 240, 2280, 315, "fraClient", -1, Border},
        {Kind::TabStrip, "tabPage", "", 120, 840, 11760, 7440},
    });
    // The pointers are found by name, so a control renamed in the table above must be renamed here
    // as well.
    fraClient = ctl<Frame>(this, QStringLiteral("fraClient"));
    cboOrder = ctl<ComboBox>(this, QStringLiteral("cboOrder"));
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    lblDateEntry = ctl<Label>(this, QStringLiteral("lblDateEntry"));
    lblStatus = ctl<Label>(this, QStringLiteral("lblStatus"));
    tabPage = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    // The keys are the constants tabPage_Click compares with; only the captions are free to
    // change.
    tabPage->Tabs().Add(1, kOwnerHeaderPage, QStringLiteral("Header"));
    tabPage->Tabs().Add(2, kOwnerDetailPage, QStringLiteral("Detail"));
    cboOrder->setToolTipText(QStringLiteral("Transfer Order Number - Blank for system generated."));
}

void frmItemOwnerTransfer::declareHeader()
{
    // fraHeader stands at the same left and top, 240 and 1260, as fraDetail in declareDetail. The
    // two share the area under the page tabs, and tabPage_Click shows one at a time.
    declareControls(this, {
        {Kind::Frame, "fraHeader", "Destination Information", 240, 1260, 11520, 2400},
        {Kind::Label, "lblNewClient", "TO Client", 120, 405, 1500, 255, "fraHeader"},
        {Kind::ComboBox, "cboNewClient", "", 1620, 360, 1500, 315, "fraHeader"},
        {Kind::TextBox, "txtNewClient", "", 3240, 360, 4200, 315, "fraHeader"},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 825, 1500, 255, "fraHeader"},
        {Kind::ComboBox, "cboWarehouse", "", 1620, 780, 1500, 315, "fraHeader", -1, 0, 2},
        {Kind::Label, "lblRemark", "Remarks", 120, 1245, 1500, 255, "fraHeader"},
        {Kind::TextBox, "txtRemark", "", 1620, 1200, 9720, 315, "fraHeader"},
        {Kind::CommandButton, "cmdProcess", "Process", 9840, 1740, 1500, 435, "fraHeader"},
    });
    fraHeader = ctl<Frame>(this, QStringLiteral("fraHeader"));
    cboNewClient = ctl<ComboBox>(this, QStringLiteral("cboNewClient"));
    txtNewClient = ctl<TextBox>(this, QStringLiteral("txtNewClient"));
    cboWarehouse = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    txtRemark = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    cmdProcess = ctl<CommandButton>(this, QStringLiteral("cmdProcess"));
    // In a Qt dialog, Enter can press an auto-default button. With this off, Enter in a header
    // field does not start processing the order.
    cmdProcess->setAutoDefault(false);
    txtRemark->setMaxLength(255);
    // The name is filled from the client code by loadScreen and Load_Order, so typing into it is
    // locked out; the code in cboNewClient is what gets saved.
    Set_Control_Locked(txtNewClient, true, 1);
}

void frmItemOwnerTransfer::declareDetail()
{
    // The frame starts hidden because the screen opens on the Header page. Containers nest here:
    // picPrice lies in picMain, which lies in fraDetail. The heights are tight: picMain, picSupple
    // and picStock share one rectangle from 1980 to 3540 (1980 + 1560) within tabAttribute, which
    // ends at 3600, and the grid runs from 3720 to 6840 in a frame 6900 high. Moving one block
    // means checking its neighbours.
    declareControls(this, {
        {Kind::Frame, "fraDetail", "", 240, 1260, 11520, 6900, QString(), -1, NoBorder | Hidden},
        {Kind::Label, "lblLineNo", "Line #", 0, 45, 720, 255, "fraDetail"},
        {Kind::TextBox, "txtLineNo", "", 720, 0, 600, 315, "fraDetail"},
        {Kind::Label, "lblItem", "Product ID", 1440, 45, 1020, 255, "fraDetail"},
        {Kind::ComboBox, "cboItem", "", 2460, 0, 1800, 315, "fraDetail"},
        {Kind::Label, "lblDescription", "Description", 4380, 45, 1140, 255, "fraDetail"},
        {Kind::TextBox, "txtItemDescription", "", 5520, 0, 3600, 315, "fraDetail"},
        {Kind::CommandButton, "cmdDescrSearch", "...", 9180, 0, 360, 315, "fraDetail"},
        {Kind::Label, "lblGrade", "Grade", 0, 435, 720, 255, "fraDetail"},
        {Kind::ComboBox, "cboGrade", "", 720, 390, 1080, 315, "fraDetail", -1, 0, 2},
        {Kind::Label, "lblQty", "Quantity", 1920, 435, 900, 255, "fraDetail"},
        {Kind::TextBox, "txtQty", "", 2820, 390, 1200, 315, "fraDetail", -1, AlignRight},
        {Kind::Label, "lblUOMCaption", "UOM", 4140, 435, 600, 255, "fraDetail"},
        {Kind::ComboBox, "cboUOM", "", 4740, 390, 1080, 315, "fraDetail"},
        {Kind::CommandButton, "cmdStockQuery", "Stock...", 5940, 360, 1080, 375, "fraDetail"},

        {Kind::Frame, "fraDestItem", "", 7200, 330, 4320, 1280, "fraDetail"},
        // The captions take their width ("Destinated Product ID"); the boxes follow.
        {Kind::Label, "lblNewCustomer", "Destinated Owner", 120, 285, 2040, 255, "fraDestItem"},
        {Kind::ComboBox, "cboNewCustomer", "", 2160, 240, 1500, 315, "fraDestItem"},
        {Kind::Label, "lblNewItem", "Destinated Product ID", 120, 675, 2040, 255, "fraDestItem"},
        {Kind::ComboBox, "cboNewItem", "", 2160, 630, 1500, 315, "fraDestItem"},
        {Kind::TextBox, "txtNewProduct", "", 120, 960, 3540, 285, "fraDestItem", -1, NoTabStop},

        {Kind::TabStrip, "tabAttribute", "", 0, 1620, 11520, 1980, "fraDetail"},
        {Kind::PictureBox, "picMain", "", 120, 1980, 11280, 1560, "fraDetail", -1, NoBorder},
        {Kind::Label, "lblLocation", "Source Location", 0, 45, 1500, 255, "picMain"},
        {Kind::ComboBox, "cboLocation", "", 1500, 0, 1500, 315, "picMain"},
        {Kind::Label, "lblLotNo", "Lot Number", 3120, 45, 1380, 255, "picMain"},
        {Kind::ComboBox, "cboLotNo", "", 4500, 0, 1500, 315, "picMain"},
        {Kind::Label, "lblBatchNo", "Batch Number", 6120, 45, 1380, 255, "picMain"},
        {Kind::ComboBox, "cboBatchNo", "", 7500, 0, 1500, 315, "picMain"},
        {Kind::Label, "lblExpiry", "Expiry Date", 0, 435, 1500, 255, "picMain"},
        {Kind::TextBox, "txtExpiry", "", 1500, 390, 1500, 315, "picMain"},
        {Kind::Label, "lblProdDate", "Production Date", 3030, 435, 1470, 255, "picMain"},
        {Kind::TextBox, "txtProdDate", "", 4500, 390, 1500, 315, "picMain"},
        {Kind::Label, "lblSupplier", "Supplier", 0, 825, 1500, 255, "picMain"},
        {Kind::ComboBox, "cboSupplier", "", 1500, 780, 1500, 315, "picMain"},
        {Kind::Label, "lblCustomer", "Original Owner", 3120, 825, 1380, 255, "picMain"},
        {Kind::ComboBox, "cboCustomer", "", 4500, 780, 1500, 315, "picMain"},
        // The lot button has no work of its own here (the lots come with the product's set-up
        // and the stock queries): it stands disabled rather than doing nothing when pressed.
        {Kind::CommandButton, "cmdLot", "Lot...", 6120, 360, 1080, 375, "picMain", -1, Disabled},
        {Kind::PictureBox, "picPrice", "", 0, 1170, 6000, 330, "picMain", -1, NoBorder},
        {Kind::Label, "lblCurrency", "Currency", 0, 45, 1500, 255, "picPrice"},
        {Kind::ComboBox, "cboCurrency", "", 1500, 0, 1500, 315, "picPrice"},
        {Kind::Label, "lblUnitPrice", "Price", 3120, 45, 1380, 255, "picPrice"},
        {Kind::TextBox, "mskUnitPrice", "", 4500, 0, 1500, 315, "picPrice", -1, AlignRight},
        {Kind::PictureBox, "picSupple", "", 120, 1980, 11280, 1560, "fraDetail", -1, NoBorder | Hidden},
        {Kind::Label, "lblReceipt", "Receipt Date", 0, 45, 1500, 255, "picSupple"},
        {Kind::TextBox, "txtReceipt", "", 1500, 0, 1500, 315, "picSupple"},
        {Kind::Label, "lblSize", "Item Size", 3120, 45, 1380, 255, "picSupple"},
        {Kind::TextBox, "txtSize", "", 4500, 0, 1500, 315, "picSupple"},
        {Kind::Label, "lblColor", "Item Color", 0, 435, 1500, 255, "picSupple"},
        {Kind::TextBox, "txtColor", "", 1500, 390, 1500, 315, "picSupple"},
        {Kind::Label, "lblClass", "Item Class", 3120, 435, 1380, 255, "picSupple"},
        {Kind::TextBox, "txtClass", "", 4500, 390, 1500, 315, "picSupple"},
        {Kind::PictureBox, "picStock", "", 120, 1980, 11280, 1560, "fraDetail", -1, NoBorder | Hidden},
        {Kind::Label, "lblQOH", "On Hand", 0, 45, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQOH", "", 1140, 0, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQtyAvail", "Available", 2460, 45, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQtyAvail", "", 3600, 0, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQtySales", "Sales", 4920, 45, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQtySales", "", 6060, 0, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQtyReserved", "Reserved", 7380, 45, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQtyReserved", "", 8520, 0, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQOO", "On Order", 0, 435, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQOO", "", 1140, 390, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQtyFree", "Free", 2460, 435, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQtyFree", "", 3600, 390, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQtyPicking", "Picking", 4920, 435, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQtyPicking", "", 6060, 390, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQtyPicked", "Picked", 7380, 435, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQtyPicked", "", 8520, 390, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQtyRecvg", "Receiving", 0, 825, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQtyRecvg", "", 1140, 780, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQtyNonPick", "Non-Pick", 2460, 825, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQtyNonPick", "", 3600, 780, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblQtyReplenish", "Replenish", 4920, 825, 1140, 255, "picStock"},
        {Kind::TextBox, "txtQtyReplenish", "", 6060, 780, 1200, 315, "picStock", -1, AlignRight},
        {Kind::Label, "lblUOM", "", 7380, 825, 1140, 255, "picStock"},

        {Kind::FlexGrid, "Grid", "", 0, 3720, 11520, 3120, "fraDetail"},
    });
    fraDetail = ctl<Frame>(this, QStringLiteral("fraDetail"));
    txtLineNo = ctl<TextBox>(this, QStringLiteral("txtLineNo"));
    cboItem = ctl<ComboBox>(this, QStringLiteral("cboItem"));
    txtItemDescription = ctl<TextBox>(this, QStringLiteral("txtItemDescription"));
    cmdDescrSearch = ctl<CommandButton>(this, QStringLiteral("cmdDescrSearch"));
    cboGrade = ctl<ComboBox>(this, QStringLiteral("cboGrade"));
    txtQty = ctl<TextBox>(this, QStringLiteral("txtQty"));
    cboUOM = ctl<ComboBox>(this, QStringLiteral("cboUOM"));
    cmdStockQuery = ctl<CommandButton>(this, QStringLiteral("cmdStockQuery"));
    fraDestItem = ctl<Frame>(this, QStringLiteral("fraDestItem"));
    cboNewCustomer = ctl<ComboBox>(this, QStringLiteral("cboNewCustomer"));
    cboNewItem = ctl<ComboBox>(this, QStringLiteral("cboNewItem"));
    txtNewProduct = ctl<TextBox>(this, QStringLiteral("txtNewProduct"));
    tabAttribute = ctl<TabStrip>(this, QStringLiteral("tabAttribute"));
    // tabAttribute_Click picks the picture box by these keys. The captions "1" and "2" are only
    // what the user reads.
    tabAttribute->Tabs().Add(1, QStringLiteral("MAIN"), QStringLiteral("1"));
    tabAttribute->Tabs().Add(2, QStringLiteral("SUPPLE"), QStringLiteral("2"));
    tabAttribute->Tabs().Add(3, QStringLiteral("STOCK"), QStringLiteral("Stock"));
    tabAttribute->Tabs().Item(3)->setToolTipText(QStringLiteral("Stock Status (in EA)"));
    picMain = ctl<PictureBox>(this, QStringLiteral("picMain"));
    picSupple = ctl<PictureBox>(this, QStringLiteral("picSupple"));
    picStock = ctl<PictureBox>(this, QStringLiteral("picStock"));
    cboLocation = ctl<ComboBox>(this, QStringLiteral("cboLocation"));
    cboLotNo = ctl<ComboBox>(this, QStringLiteral("cboLotNo"));
    cboBatchNo = ctl<ComboBox>(this, QStringLiteral("cboBatchNo"));
    txtExpiry = ctl<TextBox>(this, QStringLiteral("txtExpiry"));
    txtProdDate = ctl<TextBox>(this, QStringLiteral("txtProdDate"));
    cboSupplier = ctl<ComboBox>(this, QStringLiteral("cboSupplier"));
    cboCustomer = ctl<ComboBox>(this, QStringLiteral("cboCustomer"));
    cboCurrency = ctl<ComboBox>(this, QStringLiteral("cboCurrency"));
    mskUnitPrice = ctl<TextBox>(this, QStringLiteral("mskUnitPrice"));
    txtReceipt = ctl<TextBox>(this, QStringLiteral("txtReceipt"));
    txtSize = ctl<TextBox>(this, QStringLiteral("txtSize"));
    txtColor = ctl<TextBox>(this, QStringLiteral("txtColor"));
    txtClass = ctl<TextBox>(this, QStringLiteral("txtClass"));
    txtQtyAvail = ctl<TextBox>(this, QStringLiteral("txtQtyAvail"));
    lblUOM = ctl<Label>(this, QStringLiteral("lblUOM"));
    Grid = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    cmdLot = ctl<CommandButton>(this, QStringLiteral("cmdLot"));
    picPrice = ctl<PictureBox>(this, QStringLiteral("picPrice"));
    // As with cmdProcess, Enter in a line field must not set off one of these buttons.
    for (CommandButton* b : {cmdDescrSearch, cmdStockQuery, cmdLot})
        b->setAutoDefault(false);
    // The stock boxes are reached by name through a list shared with the framework, and most of
    // them have no member pointer here. A box renamed in the table must therefore keep step with
    // that list. They show computed figures, so they are locked against typing.
    for (const QString& name : framework::stockQuantityBoxes())
        Set_Control_Locked(findControl(this, name), true, 1);
    Set_Control_Locked(txtNewProduct, true, 1);
}

void frmItemOwnerTransfer::connectEvents()
{
    upperCaseTyping({cboClient, cboOrder});
    // The flag tells cboClient_DropDown whether the text was edited since the last pick. Setting
    // the client from code can raise Change too, which is why loadScreen and cboClient_DropDown
    // reset the flag after they have set the text.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientChanged = true; });
    lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    connect(cboClient, &ComboBox::LostFocus, this, &frmItemOwnerTransfer::cboClient_LostFocus);
    lookUpOnDropDown(cboOrder, [this] { cboOrder_DropDown(); });
    connect(cboOrder, &ComboBox::LostFocus, this, &frmItemOwnerTransfer::cboOrder_LostFocus);
    lookUpOnDropDown(cboCustomer, [this] { cboCustomer_DropDown(); });
    lookUpOnDropDown(cboCurrency, [this] { cboCurrency_DropDown(); });
    connect(tabPage, &TabStrip::Click, this, &frmItemOwnerTransfer::tabPage_Click);
    connect(tabAttribute, &TabStrip::Click, this, &frmItemOwnerTransfer::tabAttribute_Click);
    connect(cmdProcess, &CommandButton::Click, this, &frmItemOwnerTransfer::cmdProcess_Click);
    connectLineEvents();
}

// ---- load and pages ------------------------------------------------------------------------------

void frmItemOwnerTransfer::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", the caption from the status bar),
    // Translate_Form and the load time run around this in the screen base.
    Load_Grid_Title(QStringLiteral("ITEMOWNERTRF"), 3, *Grid, nullptr, QString());
    // Both sides of the transfer start from the current client; the user then changes the
    // destination. This comes before Load_Client_Lists, which reads cboClient to fill the supplier
    // and warehouse lists.
    Show_Current_Client(cboClient);
    Show_Current_Client(cboNewClient, txtNewClient);
    Load_Client_Lists();
    lblDateEntry->setCaption(vb::Format(platform::today(), g_sDateFormat));
    lblStatus->setCaption(kOwnerDataEntry);
    Load_Parameter_Combo(cboGrade, QStringLiteral("GRADE"), true);
    // Held as a member because headerSaveText sends it with the header save.
    m_sOrderType = QStringLiteral("ITEM-OWNER TRF");
    m_bNewOrder = true;
    cboOrder->setEnabled(true);
    // No tab has been clicked yet, so the handler is called by hand to bring the three picture
    // boxes in line with the selected tab.
    tabAttribute_Click();
    // Reset after the client was filled in above, so that the first drop-down does not take the
    // preset client for typed search text.
    m_bClientChanged = false;
    // Exactly "Y" turns on the report preview after a successful Process. Another value, such as
    // "N" or "y", or no setting at all, leaves it off.
    m_bPrintAfterProcess = Get_System_Config_Value(QStringLiteral("prtSOT"), QString()).toString() == u"Y";
    // Sets m_sTab for the first time and shows the matching frame. Clear, Save and Delete read
    // m_sTab, so it has to hold a page key before the user can reach them.
    tabPage_Click();
}

// Keeps m_sTab and the visible frame in step with the selected page tab. With no tab selected it
// falls back to the Header page, and a request for the Detail page is turned back while the order
// number is blank or only spaces, since lines are read and deleted by that number.
void frmItemOwnerTransfer::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    m_sTab = selected ? selected->Key() : kOwnerHeaderPage;
    if (m_sTab == kOwnerDetailPage && vb::Trim(cboOrder->Text()).isEmpty()) {
        // The Detail page opens only for an order with a number.
        tabPage->Tabs().Item(int(Get_Tab_Index(kOwnerHeaderPage, *tabPage)))->setSelected(true);
        // Set here as well, so the two lines below show the Header frame whether or not selecting
        // the tab raised a Click of its own.
        m_sTab = kOwnerHeaderPage;
    }
    fraHeader->setVisible(m_sTab == kOwnerHeaderPage);
    fraDetail->setVisible(m_sTab == kOwnerDetailPage);
}

// Shows the one picture box that belongs to the selected tab, MAIN when none is selected. The
// stock figures are worked out on opening the STOCK tab, from the product, grade, lot, batch,
// size, colour, class, owner and supplier in the fields at that moment; the other two tabs cost no
// stock query here.
void frmItemOwnerTransfer::tabAttribute_Click()
{
    Tab* selected = tabAttribute->SelectedItem();
    const QString key = selected ? selected->Key() : QStringLiteral("MAIN");
    picMain->setVisible(key == u"MAIN");
    picSupple->setVisible(key == u"SUPPLE");
    picStock->setVisible(key == u"STOCK");
    if (key == u"STOCK") {
        Compute_Item_Stock(this, cboClient->Text(), cboItem->Text(), cboGrade->Text(), cboLotNo->Text(),
                           cboBatchNo->Text(), txtSize->Text(), txtColor->Text(), txtClass->Text(), cboCustomer->Text(),
                           cboSupplier->Text(), QString(), QString());
        lblUOM->setCaption(vb::Trim(Get_Whole_Loose_UOM(cboClient->Text(), cboItem->Text())));
    }
    // Puts the destination frame back on top of its siblings in fraDetail, so that a page just
    // shown cannot cover it.
    fraDestItem->raise();
}

// ---- the FROM client and the order -----------------------------------------------------------------

void frmItemOwnerTransfer::cboClient_DropDown()
{
    // Only text the user has edited is passed as the search. If the field still holds the client
    // from the last pick, an empty search goes in, so opening the list is not narrowed to the
    // client already chosen.
    QString typed = m_bClientChanged ? cboClient->Text() : QString();
    Client_Help(cboClient, typed, QStringLiteral("CODE"), nullptr, false);
    // Read after the help call, because the client in the field may be a different one by then.
    // The currency is kept in the member so that Clear_Line_Fields can put it back for the next
    // line.
    m_sDefaultCurrency = Get_Client_Field(cboClient->Text(), QStringLiteral("currency"));
    cboCurrency->setText(m_sDefaultCurrency);
    Load_Client_Lists();
    // Last, because the pick itself can raise Change and set the flag again.
    m_bClientChanged = false;
}

void frmItemOwnerTransfer::cboClient_LostFocus()
{
    if (!m_bClientChanged)
        Load_Client_Lists();
}

// Refills the lists that depend on the FROM client, the suppliers and the warehouses. Both read
// cboClient at the time of the call, so a caller that changes the client has to do so first.
void frmItemOwnerTransfer::Load_Client_Lists()
{
    // Out of the tab order from now on, as the look-up left it.
    cboClient->setFocusPolicy(Qt::ClickFocus);
    Load_Supplier_Combo(cboSupplier, cboClient->Text(), true);
    Load_Client_Warehouse_Combo(cboWarehouse, cboClient->Text(), QString());
}

void frmItemOwnerTransfer::cboOrder_DropDown()
{
    // The client goes along with the typed number, so the look-up has both the FROM client and
    // what the user has entered so far.
    Popup_Help_Ex(QStringLiteral("OWNER_TRF"), cboOrder, {cboClient->Text(), cboOrder->Text()});
}

// Leaving the number field loads the order through cmdGet. Once an order with lines is loaded,
// cmdGet disables the field, and this handler stays quiet until cmdClear on the Header page, or a
// Get that ends without lines, enables it again.
void frmItemOwnerTransfer::cboOrder_LostFocus()
{
    // Locking the number after a save takes the focus from the field: no load then.
    if (cboOrder->isEnabled() && !vb::Trim(cboOrder->Text()).isEmpty())
        cmdGet();
}

void frmItemOwnerTransfer::cboCustomer_DropDown()
{
    // The owner look-up works with a % wildcard. Typed "AB" becomes "AB%", an empty field becomes
    // "%", and text that already has a % somewhere, such as "A%B", is passed as typed.
    QString typed = cboCustomer->Text();
    if (!typed.contains(u'%'))
        typed += u'%';
    Popup_Help_List(QStringLiteral("STOCK_OWNER"), cboCustomer, cboClient->Text(), typed, cboItem->Text());
}

void frmItemOwnerTransfer::cboCurrency_DropDown()
{
    Parameter_Help(QStringLiteral("CURRENCY"), cboCurrency);
}

// ---- Clear, Get, Save ------------------------------------------------------------------------------

void frmItemOwnerTransfer::cmdClear()
{
    // On the Header page the whole order is dropped and the screen is ready for a new one; on the
    // Detail page only the line fields are emptied, and the order and its grid stay.
    if (m_sTab == kOwnerHeaderPage) {
        // Enabled before the Set_Focus below, since Qt does not give the focus to a disabled
        // control.
        cboClient->setEnabled(true);
        cboNewClient->setEnabled(true);
        txtRemark->setText(QString());
        lblDateEntry->setCaption(vb::Format(platform::today(), g_sDateFormat));
        lblStatus->setCaption(kOwnerDataEntry);
        cboOrder->Clear();
        // One row is the title row alone. cmdGet and cmdProcess_Click take a row count of 1 or
        // less as an order without lines.
        Grid->setRows(1);
        m_bNewOrder = true;
        cboOrder->setEnabled(true);
        Set_Focus(cboClient);
    }
    Clear_Line_Fields();
}

// Empties the entry fields of one line; used by cmdClear and by both callbacks in cmdGet. cboGrade
// is left out, as its list comes from loadScreen and is not tied to the line.
void frmItemOwnerTransfer::Clear_Line_Fields()
{
    for (ComboBox* list : {cboCustomer, cboNewCustomer, cboItem, cboNewItem, cboLotNo, cboBatchNo, cboSupplier,
                           cboLocation})
        list->Clear();
    for (TextBox* field : {txtItemDescription, txtNewProduct, txtLineNo, txtQty, mskUnitPrice, txtClass, txtSize,
                           txtColor, txtExpiry, txtProdDate, txtReceipt})
        field->setText(QString());
    // The currency returns to the default of the FROM client rather than to blank, ready for the
    // next line.
    cboCurrency->setText(m_sDefaultCurrency);
}

void frmItemOwnerTransfer::cmdGet()
{
    // The grid is rebuilt first, then the line the user was on is looked for by the number still
    // in txtLineNo. That number is read before either callback runs, which matters because both
    // begin by clearing the field. One callback then refills the fields through Grid_Click; the
    // other leaves them empty.
    Load_Order();
    Reshow_Grid_Line(*Grid, 0, txtLineNo->Text(), [this] { Clear_Line_Fields(); Grid_Click(); },
                     [this] { Clear_Line_Fields(); });
    m_bNewOrder = Grid->Rows() > 1;
    // The number is locked while lines are on show, so they cannot end up under another order
    // number. Three lines make 4 rows with the title and lock the field; no lines leave 1 row and
    // keep it open.
    cboOrder->setEnabled(Grid->Rows() <= 1);
}

// One Save key serves both pages: the Header page stores the order itself, the Detail page the
// line being edited.
void frmItemOwnerTransfer::cmdSave()
{
    if (m_sTab == kOwnerHeaderPage)
        Save_Order_Header();
    else
        Save_Order_Line();
}

// Builds the call only, without running it. The arguments go by position, so their order must
// match the procedure. The date and status come from the captions, that is, from what the user
// sees, and a blank order number asks the system to assign one.
QString frmItemOwnerTransfer::headerSaveText() const
{
    const QString C = QStringLiteral("C");
    return Procedure_Call(QStringLiteral("update_owner_trf_master"),
                          {Sql_Value(cboOrder->Text(), C), Sql_Value(m_sOrderType, C),
                           Sql_Value(lblDateEntry->Caption(), QStringLiteral("DATE")), Sql_Value(lblStatus->Caption(), C),
                           Sql_Value(cboClient->Text(), C), Sql_Value(cboNewClient->Text(), C),
                           Sql_Value(cboWarehouse->Text(), C), Sql_Value(txtRemark->Text(), C),
                           Sql_Value(g_oLogin->User_ID(), C)});
}

void frmItemOwnerTransfer::Save_Order_Header()
{
    // Without a reply row the screen is left as it was, and the order does not count as saved.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(headerSaveText());
    if (!rs || rs->Eof())
        return;
    const StatusRow reply = StatusRow::read(*rs);
    if (reply.sqlstatus != 0) {
        // A refused save leaves the number, status and date the user sees.
        Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbCritical);
        rs->Close();
        return;
    }
    // The server may have assigned the number, so the one in the reply replaces the one on the
    // screen. Each field is taken only if the reply has that column; otherwise the shown value
    // stays.
    if (rs->HasField(QStringLiteral("owner_trf_ref")))
        cboOrder->setText(rs->Text(QStringLiteral("owner_trf_ref")));
    if (rs->HasField(QStringLiteral("Status")))
        lblStatus->setCaption(rs->Text(QStringLiteral("Status")));
    if (rs->HasField(QStringLiteral("order_date"))) {
        const QVariant date = rs->Fields(QStringLiteral("order_date"));
        // A null date leaves the present caption, unlike Load_Order, which blanks it.
        if (!date.isNull())
            lblDateEntry->setCaption(vb::Format(date, g_sDateFormat));
    }
    m_bNewOrder = false;
    // The order now exists under this number. Locking the field makes later saves go to the same
    // order instead of one typed over it.
    cboOrder->setEnabled(false);
    rs->Close();
}

// ---- the order --------------------------------------------------------------------------------------

QString frmItemOwnerTransfer::orderReadText(const QString& line) const
{
    const QString C = QStringLiteral("C");
    QStringList args{Sql_Value(cboClient->Text(), C), Sql_Value(cboOrder->Text(), C)};
    // The test is for null, not for empty: a null line leaves the third argument out and asks for
    // the whole order, while an empty but non-null string would still be added.
    if (!line.isNull())
        args << Sql_Value(line, QStringLiteral("N"));
    return Procedure_Call(QStringLiteral("get_owner_trf"), args);
}

// Reads the order into the header fields and the grid. The early returns leave the grid as it
// stands; a blank number returns without a message, since that is the normal state of a new order.
void frmItemOwnerTransfer::Load_Order()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        box(QStringLiteral("Please specify Client to transfer FROM."), platform::vbCritical);
        return;
    }
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return;
    // The fixed title row is released before the grid is cut to one row, because a FlexGrid needs
    // more rows than fixed rows. The end of the method fixes it again once there is a line below
    // it.
    Grid->setFixedRows(0);
    Grid->setRows(1);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(orderReadText());
    // The status is read from the first row, and only 0 lets the data in. The header fields come
    // from that same row, and the loop below starts on it too, so it also counts as the first
    // line.
    if (rs && !rs->Eof() && StatusRow::read(*rs).sqlstatus == 0) {
        const QString dest = vb::Trim(rs->Text(QStringLiteral("dest_client")));
        // A destination client missing from the list is put in at the top and selected, and its
        // name is fetched, so the order can be shown even when the list does not offer that
        // client.
        if (!Find_In_List(dest, cboNewClient)) {
            cboNewClient->AddItem(dest, 0);
            cboNewClient->setListIndex(0);
            txtNewClient->setText(Get_Client_Field(dest, QStringLiteral("client_name")));
        }
        lblStatus->setCaption(rs->Text(QStringLiteral("Status")));
        const QVariant date = rs->Fields(QStringLiteral("order_date"));
        lblDateEntry->setCaption(date.isNull() ? QString() : vb::Format(date, g_sDateFormat));
        cboWarehouse->setText(rs->Text(QStringLiteral("Warehouse")));
        txtRemark->setText(rs->Text(QStringLiteral("Remark")));
        // The order of the names is the order of the grid's cells, with Line_No leftmost. It has
        // to agree with the grid titles and with code that reads the grid by column.
        static const char* const columns[] = {"Line_No",  "orig_client", "orig_item_no", "UOM",
                                              "Qty",      "Grade",       "orig_owner",   "dest_client",
                                              "dest_item_no", "dest_owner", "line_status"};
        for (; !rs->Eof(); rs->MoveNext()) {
            // A row without a source item has served the header fields and is not a line. An order
            // that returns only such a row keeps the grid at 1 row, and cmdProcess_Click then
            // refuses it.
            if (rs->Text(QStringLiteral("orig_item_no")).isEmpty())
                continue;
            QStringList cells;
            for (const char* column : columns)
                cells << fieldText(*rs, QString::fromLatin1(column));
            // AddItem splits the text at the tabs, so the eleven values land in eleven cells; an
            // empty value still takes its place and keeps the later ones in their columns.
            Grid->AddItem(cells.join(u'\t'));
        }
    }
    // With 2 rows or more the title row is fixed. With the title alone nothing is fixed, as a
    // fixed row needs a normal one beneath it.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    if (rs)
        rs->Close();
}

// The line number decides the extent of the delete: on the Detail page it names one line, on the
// Header page it goes out blank and the order goes with all its lines.
QString frmItemOwnerTransfer::deleteText() const
{
    const QString C = QStringLiteral("C");
    return Procedure_Call(QStringLiteral("delete_owner_trf"),
                          {Sql_Value(cboClient->Text(), C), Sql_Value(cboOrder->Text(), C),
                           Sql_Value(m_sTab == kOwnerDetailPage ? txtLineNo->Text() : QString(), C),
                           Sql_Value(g_oLogin->User_ID(), C)});
}

void frmItemOwnerTransfer::cmdDelete()
{
    Delete_Order();
}

void frmItemOwnerTransfer::Delete_Order()
{
    // This check has to stay ahead of the call. A blank line number is what the Header page sends
    // to delete the whole order, so the Detail page must not send one.
    if (m_sTab == kOwnerDetailPage && vb::Trim(txtLineNo->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please select line to delete"), QString(), platform::vbCritical);
        return;
    }
    // The whole order goes with one key press on the Header page: ask first, No the default.
    if (m_sTab == kOwnerHeaderPage
        && box(QStringLiteral("Delete transfer order %1 with all its lines?").arg(vb::Trim(cboOrder->Text())),
               platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
               != platform::vbYes)
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(deleteText());
    // Stays at -1 when no reply comes back, so a delete without an answer is not taken for success
    // and the Header page is not cleared.
    int status = -1;
    if (rs && !rs->Eof()) {
        const StatusRow reply = StatusRow::read(*rs);
        rs->Close();
        status = reply.sqlstatus;
        Show_Message(reply.sqlmsg, reply.sqlmsg2, status == 0 ? platform::vbInformation : platform::vbCritical);
    }
    // On the Detail page the grid is read again whatever the outcome, so it shows what the server
    // holds. On the Header page the screen is cleared only after a confirmed delete; a refused one
    // leaves the order in view.
    if (m_sTab == kOwnerDetailPage)
        Load_Order();
    else if (status == 0)
        cmdClear();
}

// ---- Process and the report ---------------------------------------------------------------------------

QString frmItemOwnerTransfer::processText() const
{
    const QString C = QStringLiteral("C");
    return Procedure_Call(QStringLiteral("process_transfer_order"),
                          {Sql_Value(cboClient->Text(), C), Sql_Value(cboOrder->Text(), C),
                           Sql_Value(g_oLogin->User_ID(), C)});
}

// The checks run from client to number, status and lines, and the first that fails gives its
// message and ends the attempt. Status and lines are judged by what the screen holds from the last
// load or save, not by a fresh read; the server gives the final answer in its reply.
void frmItemOwnerTransfer::cmdProcess_Click()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        box(QStringLiteral("Please specify Client to transfer FROM."), platform::vbCritical);
        return;
    }
    if (vb::Trim(cboOrder->Text()).isEmpty()) {
        box(QStringLiteral("No order has been selected."), platform::vbCritical);
        return;
    }
    if (lblStatus->Caption() == kOwnerClosed) {
        box(QStringLiteral("Transfer Order has been processed."), platform::vbCritical);
        return;
    }
    if (Grid->Rows() <= 1) {
        box(QStringLiteral("There is not detail line to process."), platform::vbCritical);
        return;
    }
    // Declared outside the block below because the preview depends on it. It stays false when the
    // server sends no reply.
    bool processed = false;
    {
        // The block limits the life of the wait cursor: it ends with the closing brace, before the
        // preview and the reload.
        framework::WaitCursor hourglass;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(processText());
        if (rs && !rs->Eof()) {
            const StatusRow reply = StatusRow::read(*rs);
            rs->Close();
            processed = reply.sqlstatus == 0;
            Show_Message(reply.sqlmsg, reply.sqlmsg2, processed ? platform::vbInformation : platform::vbCritical);
        }
    }
    // The document of an order the server refused would show stock that never moved.
    if (processed && m_bPrintAfterProcess)
        cmdPreview();
    // Reloads after success and refusal alike, so status and lines come from the server again. If
    // the order now comes back as CLOSED, a second press of Process stops at the status check.
    cmdGet();
}

void frmItemOwnerTransfer::cmdPrint()
{
    Print_Order(false);
}

void frmItemOwnerTransfer::cmdPreview()
{
    Print_Order(true);
}

// Common path for Print and Preview. Client and order number are both required, and a missing one
// puts the focus on its field. The report runs from these two keys, so it shows the stored order
// and not unsaved entries.
void frmItemOwnerTransfer::Print_Order(bool preview)
{
    const QString report = Get_System_Report_Template(QString::fromLatin1(kOwnerTransferReport));
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        box(QStringLiteral("Error! Please specify client code."), platform::vbCritical);
        Set_Focus(cboClient);
        return;
    }
    if (cboOrder->Text().isEmpty()) {
        box(QStringLiteral("Error! Please specify order number."), platform::vbCritical);
        Set_Focus(cboOrder);
        return;
    }
    framework::ReportRunner* runner = framework::reportRunner();
    // With no report runner available the request ends quietly, before a report name or parameter
    // is set.
    if (!runner)
        return;
    runner->setReportName(report);
    // Parameters go by number and must match the template: 1 is the client, 2 the order number, 3
    // is passed blank.
    runner->Parm_List(1, vb::Trim(cboClient->Text()));
    runner->Parm_List(2, cboOrder->Text());
    runner->Parm_List(3, QString());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

void frmItemOwnerTransfer::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmItemOwnerTransfer"));
}

// Makes the screen available under its form name. The factory builds a new frmItemOwnerTransfer on
// each call, so nothing is created at registration. The name is the same one the constructor gives
// to Screen and cmdHelp uses for the help page.
void registerItemOwnerTransferScreen()
{
    forms::registerForm(QStringLiteral("frmItemOwnerTransfer"), [] { return new frmItemOwnerTransfer; });
}

} // namespace stock
