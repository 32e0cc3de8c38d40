// The inter-warehouse transfer screen's frame: its layout, load, the two page tabs and
// the two attribute tabs, the client, order and warehouse fields, Clear, Get, Save with
// its checks and the header save, and the removal of a line.

#include "stock/frmInterWhseTransfer.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/PageFocus.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/Getters.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace stock {

using namespace controls;

namespace {

// These keys name the tabs and are also the values of m_sTab, which decides whether Clear, Save
// and Delete act on the order or on a line.
const QString kHeaderPage = QStringLiteral("HEADER");
const QString kDetailPage = QStringLiteral("DETAIL");


} // namespace

// Returns the button pressed. The text is shown as given, without translation.
int frmInterWhseTransfer::box(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

// The three declare steps create the controls and fetch their pointers, so connectEvents has to
// come last.
frmInterWhseTransfer::frmInterWhseTransfer() : Screen(QStringLiteral("frmInterWhseTransfer"), 12000, 8640)
{
    setCaption(QStringLiteral("Manage - Inter Warehouse Transfer"));
    declareClientFrame();
    declareHeader();
    declareDetail();
    connectEvents();
}

// ---- layout --------------------------------------------------------------------------------

void frmInterWhseTransfer::declareClientFrame()
{
    // The tab strip only draws the tabs. The two pages are frames of the screen itself, laid over
    // the strip in the same rectangle (240, 1260, 11520 by 7140), and tabPage_Click shows one and
    // hides the other.
    declareControls(this, {
        {Kind::Frame, "fraClient", "", 120, 60, 11760, 720},
        {Kind::Label, "lblClient", "Client", 120, 285, 900, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 1020, 240, 1500, 315, "fraClient"},
        {Kind::Label, "lblOrder", "Transfer Ref", 2640, 285, 1380, 255, "fraClient"},
        {Kind::ComboBox, "cboOrder", "", 4020, 240, 1800, 315, "fraClient"},
        {Kind::Label, "lblDateCaption", "Date", 6000, 285, 720, 255, "fraClient"},
        {Kind::Label, "lblDate", "", 6720, 240, 1500, 315, "fraClient", -1, Border},
        {Kind::Label, "lblStatusCaption", "Status", 8400, 285, 900, 255, "fraClient"},
        {Kind::Label, "lblStatus", "", 9300, 240, 2280, 315, "fraClient", -1, Border},
        {Kind::TabStrip, "tabPage", "", 120, 840, 11760, 7680},
    });
    fraClient = ctl<Frame>(this, QStringLiteral("fraClient"));
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboOrder = ctl<ComboBox>(this, QStringLiteral("cboOrder"));
    lblDate = ctl<Label>(this, QStringLiteral("lblDate"));
    lblStatus = ctl<Label>(this, QStringLiteral("lblStatus"));
    tabPage = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    // Tabs are numbered from 1. Header comes first, and its key is also the fallback when no tab
    // is selected.
    tabPage->Tabs().Add(1, kHeaderPage, QStringLiteral("Header"));
    tabPage->Tabs().Add(2, kDetailPage, QStringLiteral("Details"));
}

void frmInterWhseTransfer::declareHeader()
{
    // The address boxes exist twice under the same name and are told apart by the index at the end
    // of the row: 0 is the source warehouse, 1 the destination. Positions are relative to the
    // frame named in the row, which is why both halves use the same coordinates.
    declareControls(this, {
        {Kind::Frame, "fraHeader", "", 240, 1260, 11520, 7140, QString(), -1, NoBorder},
        {Kind::Frame, "fraSource", "Source Warehouse", 0, 0, 5640, 2700, "fraHeader"},
        {Kind::Label, "lblWhseSource", "Source Warehouse", 120, 285, 2100, 255, "fraSource"},
        {Kind::ComboBox, "cboWhseSource", "", 2220, 240, 1200, 315, "fraSource", -1, 0, 2},
        {Kind::TextBox, "txtWhseName", "", 3480, 240, 2040, 315, "fraSource", 0},
        {Kind::Label, "lblStreet0", "Street", 120, 615, 2100, 255, "fraSource"},
        {Kind::TextBox, "txtStreet", "", 2220, 570, 3300, 315, "fraSource", 0},
        {Kind::Label, "lblBuilding0", "Building", 120, 945, 2100, 255, "fraSource"},
        {Kind::TextBox, "txtBuilding", "", 2220, 900, 3300, 315, "fraSource", 0},
        {Kind::Label, "lblPostCode0", "Postal Code", 120, 1275, 2100, 255, "fraSource"},
        {Kind::TextBox, "txtPostCode", "", 2220, 1230, 1200, 315, "fraSource", 0},
        {Kind::Label, "lblCountry0", "Country", 3480, 1275, 840, 255, "fraSource"},
        {Kind::TextBox, "txtCountry", "", 4320, 1230, 1200, 315, "fraSource", 0},
        {Kind::Label, "lblDespatch", "Despatch Grid", 120, 1755, 2100, 255, "fraSource"},
        {Kind::ComboBox, "cboDespatch", "", 2220, 1710, 1200, 315, "fraSource", -1, 0, 2},

        {Kind::Frame, "fraDest", "Destination Warehouse", 5760, 0, 5640, 2700, "fraHeader"},
        {Kind::Label, "lblWhseDest", "Destination Warehouse", 120, 285, 2100, 255, "fraDest"},
        {Kind::ComboBox, "cboWhseDest", "", 2220, 240, 1200, 315, "fraDest", -1, 0, 2},
        {Kind::TextBox, "txtWhseName", "", 3480, 240, 2040, 315, "fraDest", 1},
        {Kind::Label, "lblStreet1", "Street", 120, 615, 2100, 255, "fraDest"},
        {Kind::TextBox, "txtStreet", "", 2220, 570, 3300, 315, "fraDest", 1},
        {Kind::Label, "lblBuilding1", "Building", 120, 945, 2100, 255, "fraDest"},
        {Kind::TextBox, "txtBuilding", "", 2220, 900, 3300, 315, "fraDest", 1},
        {Kind::Label, "lblPostCode1", "Postal Code", 120, 1275, 2100, 255, "fraDest"},
        {Kind::TextBox, "txtPostCode", "", 2220, 1230, 1200, 315, "fraDest", 1},
        {Kind::Label, "lblCountry1", "Country", 3480, 1275, 840, 255, "fraDest"},
        {Kind::TextBox, "txtCountry", "", 4320, 1230, 1200, 315, "fraDest", 1},
        {Kind::Label, "lblCheckIn", "Check In Station", 120, 1755, 2100, 255, "fraDest"},
        {Kind::ComboBox, "cboCheckIn", "", 2220, 1710, 1200, 315, "fraDest", -1, 0, 2},

        {Kind::Label, "lblRemark", "Remarks", 120, 2925, 1500, 255, "fraHeader"},
        {Kind::TextBox, "txtRemark", "", 1800, 2880, 9600, 315, "fraHeader"},
        {Kind::CommandButton, "cmdProcess", "Process", 9900, 3360, 1500, 435, "fraHeader"},
    });
    fraHeader = ctl<Frame>(this, QStringLiteral("fraHeader"));
    cboWhseSource = ctl<ComboBox>(this, QStringLiteral("cboWhseSource"));
    cboWhseDest = ctl<ComboBox>(this, QStringLiteral("cboWhseDest"));
    cboDespatch = ctl<ComboBox>(this, QStringLiteral("cboDespatch"));
    cboCheckIn = ctl<ComboBox>(this, QStringLiteral("cboCheckIn"));
    txtRemark = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    cmdProcess = ctl<CommandButton>(this, QStringLiteral("cmdProcess"));
    cmdProcess->setAutoDefault(false);
    txtRemark->setMaxLength(255);
    // The address boxes show what Show_Warehouse_Details reads and are not for typing. An indexed
    // control is found as name(index), for example txtStreet(1) for the destination street.
    for (const char *name : {"txtWhseName", "txtStreet", "txtBuilding", "txtPostCode", "txtCountry"})
        for (int i : {0, 1})
            Set_Control_Locked(findControl(this, QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i)), true,
                               1);
}

void frmInterWhseTransfer::declareDetail()
{
    // The page starts hidden until the Details tab is chosen. picList1 and picList2 share one
    // rectangle inside it, and the second starts hidden; tabAttribute_Click switches between them.
    declareControls(this, {
        {Kind::Frame, "fraDetail", "", 240, 1260, 11520, 7140, QString(), -1, NoBorder | Hidden},
        {Kind::Label, "lblLine", "Line", 0, 45, 600, 255, "fraDetail"},
        {Kind::TextBox, "txtLine", "", 600, 0, 600, 315, "fraDetail"},
        {Kind::Label, "lblItem", "Item Code", 1320, 45, 1020, 255, "fraDetail"},
        {Kind::ComboBox, "cboItem", "", 2340, 0, 1800, 315, "fraDetail"},
        {Kind::Label, "lblDescription", "Description", 4260, 45, 1260, 255, "fraDetail"},
        {Kind::ComboBox, "cboItemDescription", "", 5520, 0, 3720, 315, "fraDetail"},
        {Kind::Label, "lblUOM", "UOM", 0, 435, 600, 255, "fraDetail"},
        {Kind::TextBox, "txtUOM", "", 600, 390, 720, 315, "fraDetail"},
        {Kind::Label, "lblQty", "Quantity", 1440, 435, 900, 255, "fraDetail"},
        {Kind::TextBox, "txtQty", "", 2340, 390, 1200, 315, "fraDetail", -1, AlignRight},
        {Kind::Label, "lblGrade", "Grade", 3660, 435, 600, 255, "fraDetail"},
        {Kind::ComboBox, "cboGrade", "", 4260, 390, 1080, 315, "fraDetail", -1, 0, 2},
        {Kind::CommandButton, "cmdStockQuery", "Stock...", 5460, 360, 1080, 375, "fraDetail"},

        {Kind::TabStrip, "tabAttribute", "", 0, 840, 11520, 1800, "fraDetail"},
        {Kind::PictureBox, "picList1", "", 120, 1200, 11280, 1380, "fraDetail", -1, NoBorder},
        {Kind::Label, "lblSize", "Item Size", 0, 45, 1500, 255, "picList1"},
        {Kind::TextBox, "txtSize", "", 1500, 0, 1200, 315, "picList1"},
        {Kind::Label, "lblColor", "Item Color", 2820, 45, 1500, 255, "picList1"},
        {Kind::TextBox, "txtColor", "", 4320, 0, 1200, 315, "picList1"},
        {Kind::Label, "lblClass", "Item Class", 5640, 45, 1500, 255, "picList1"},
        {Kind::TextBox, "txtClass", "", 7140, 0, 1200, 315, "picList1"},
        {Kind::Label, "lblSupplier", "Supplier", 0, 435, 1500, 255, "picList1"},
        {Kind::ComboBox, "cboSupplier", "", 1500, 390, 1200, 315, "picList1"},
        {Kind::Label, "lblOwner", "Owner", 2820, 435, 1500, 255, "picList1"},
        {Kind::ComboBox, "cboOwner", "", 4320, 390, 1200, 315, "picList1"},
        {Kind::Label, "lblLotNo", "Lot Number", 0, 825, 1500, 255, "picList1"},
        {Kind::TextBox, "txtLotNo", "", 1500, 780, 1200, 315, "picList1"},
        {Kind::Label, "lblBatchNo", "Batch Number", 2820, 825, 1500, 255, "picList1"},
        {Kind::TextBox, "txtBatchNo", "", 4320, 780, 1200, 315, "picList1"},
        {Kind::Label, "lblProdDate", "Production Date", 5640, 825, 1500, 255, "picList1"},
        {Kind::TextBox, "txtProdDate", "", 7140, 780, 1200, 315, "picList1"},
        {Kind::Label, "lblExpiry", "Expiry Date", 8460, 825, 1500, 255, "picList1"},
        {Kind::TextBox, "txtExpiry", "", 9960, 780, 1200, 315, "picList1"},
        {Kind::PictureBox, "picList2", "", 120, 1200, 11280, 1380, "fraDetail", -1, NoBorder | Hidden},
        {Kind::Label, "lblQOH", "Qty On Hand", 0, 45, 1200, 255, "picList2"},
        {Kind::TextBox, "txtQOH", "", 1200, 0, 1500, 315, "picList2", -1, AlignRight},
        {Kind::Label, "lblQtyAvail", "Qty Available", 2820, 45, 1260, 255, "picList2"},
        {Kind::TextBox, "txtQtyAvail", "", 4080, 0, 1500, 315, "picList2", -1, AlignRight},
        {Kind::Label, "lblLineStatus", "Line Status", 5700, 45, 1140, 255, "picList2"},
        {Kind::TextBox, "txtLineStatus", "", 6840, 0, 1500, 315, "picList2"},

        {Kind::FlexGrid, "Grid", "", 0, 2760, 11520, 4320, "fraDetail"},
    });
    fraDetail = ctl<Frame>(this, QStringLiteral("fraDetail"));
    txtLine = ctl<TextBox>(this, QStringLiteral("txtLine"));
    cboItem = ctl<ComboBox>(this, QStringLiteral("cboItem"));
    cboItemDescription = ctl<ComboBox>(this, QStringLiteral("cboItemDescription"));
    txtUOM = ctl<TextBox>(this, QStringLiteral("txtUOM"));
    txtQty = ctl<TextBox>(this, QStringLiteral("txtQty"));
    cboGrade = ctl<ComboBox>(this, QStringLiteral("cboGrade"));
    cmdStockQuery = ctl<CommandButton>(this, QStringLiteral("cmdStockQuery"));
    cmdStockQuery->setAutoDefault(false);
    tabAttribute = ctl<TabStrip>(this, QStringLiteral("tabAttribute"));
    // tabAttribute_Click compares these keys as plain text, so a change here must be made there
    // too.
    tabAttribute->Tabs().Add(1, QStringLiteral("LIST1"), QStringLiteral("Attributes List 1"));
    tabAttribute->Tabs().Add(2, QStringLiteral("LIST2"), QStringLiteral("Attributes List 2"));
    picList1 = ctl<PictureBox>(this, QStringLiteral("picList1"));
    picList2 = ctl<PictureBox>(this, QStringLiteral("picList2"));
    txtSize = ctl<TextBox>(this, QStringLiteral("txtSize"));
    txtColor = ctl<TextBox>(this, QStringLiteral("txtColor"));
    txtClass = ctl<TextBox>(this, QStringLiteral("txtClass"));
    cboSupplier = ctl<ComboBox>(this, QStringLiteral("cboSupplier"));
    cboOwner = ctl<ComboBox>(this, QStringLiteral("cboOwner"));
    txtLotNo = ctl<TextBox>(this, QStringLiteral("txtLotNo"));
    txtBatchNo = ctl<TextBox>(this, QStringLiteral("txtBatchNo"));
    txtProdDate = ctl<TextBox>(this, QStringLiteral("txtProdDate"));
    txtExpiry = ctl<TextBox>(this, QStringLiteral("txtExpiry"));
    txtQOH = ctl<TextBox>(this, QStringLiteral("txtQOH"));
    txtQtyAvail = ctl<TextBox>(this, QStringLiteral("txtQtyAvail"));
    txtLineStatus = ctl<TextBox>(this, QStringLiteral("txtLineStatus"));
    Grid = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    // The cap of 20 covers the typed line fields, along with the unit and the line status. The two
    // stock quantities are not in the list; they are display only.
    for (TextBox* box : {txtUOM, txtQty, txtSize, txtColor, txtClass, txtLotNo, txtBatchNo, txtProdDate, txtExpiry,
                         txtLineStatus})
        box->setMaxLength(20);
    // These four show values and take no typing.
    for (TextBox* shown : {txtUOM, txtLineStatus, txtQOH, txtQtyAvail})
        Set_Control_Locked(shown, true, 1);
    txtQty->setToolTipText(QStringLiteral("Quantity (Loose)"));
    txtClass->setToolTipText(QStringLiteral("User Defined Classification"));
    cboSupplier->setToolTipText(QStringLiteral("Supplier Code"));
    cmdStockQuery->setToolTipText(QStringLiteral("Batch-Lot... Status"));
    for (PictureBox* panel : {picList1, picList2})
        panel->setToolTip(QStringLiteral("Leave fields blank unless specific attribute required"));
}

// The order of the connections does not matter, but all the controls must exist by now. Choosing a
// warehouse or a tab goes through Click, while text edits in the client box go through Change.
void frmInterWhseTransfer::connectEvents()
{
    upperCaseTyping({cboClient, cboOrder});
    // The flag tells the next drop-down whether the client text was entered since the last one.
    // Change does not tell typing from a text set by code, so code that fills the box resets the
    // flag itself.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientChanged = true; });
    lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    // A client typed by hand never passes through the drop-down, so its quantity setting is read
    // when the box is left.
    connect(cboClient, &ComboBox::LostFocus, this, &frmInterWhseTransfer::cboClient_LostFocus);
    lookUpOnDropDown(cboOrder, [this] { cboOrder_DropDown(); });
    connect(cboWhseSource, &ComboBox::Click, this, &frmInterWhseTransfer::cboWhseSource_Click);
    connect(cboWhseDest, &ComboBox::Click, this, &frmInterWhseTransfer::cboWhseDest_Click);
    connect(tabPage, &TabStrip::Click, this, &frmInterWhseTransfer::tabPage_Click);
    connect(tabAttribute, &TabStrip::Click, this, &frmInterWhseTransfer::tabAttribute_Click);
    connectLineEvents();
}

// ---- load and pages ------------------------------------------------------------------------------

void frmInterWhseTransfer::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", the caption from the status bar) and
    // Translate_Form run around this in the screen base, which takes the load time too.
    Load_Grid_Title(QStringLiteral("WHSETRANSFER"), 1, *Grid, nullptr, QString());
    // The client must be shown before readQtyHelpDefault, which reads the setting of the client in
    // the box.
    Show_Current_Client(cboClient);
    readQtyHelpDefault();
    Load_Parameter_Combo(cboGrade, QStringLiteral("GRADE"), true);
    // Both lists hold the same facilities, but only the source starts on the client's warehouse.
    // The destination stays unselected, so that the user has to choose it before a save is
    // accepted.
    for (ComboBox* list : {cboWhseSource, cboWhseDest}) {
        Load_Facility_Combo(list, QString());
        if (list == cboWhseSource)
            Find_In_List(g_sClientWarehouse, list);
    }
    // This sets m_sTab, and must run before cmdClear, which resets the order fields only when
    // m_sTab is the header page.
    tabPage_Click();
    tabAttribute_Click();
    cmdClear();
    // Showing the current client above may have raised Change. Without this reset, the first
    // drop-down would take that text for the user's own.
    m_bClientChanged = false;
}

void frmInterWhseTransfer::readQtyHelpDefault()
{
    // Only an exact Y turns the setting on; a blank, a lower-case y or any other text leaves it
    // off. It belongs to the client, so it is read again whenever the client may have changed.
    m_bQtyHelpDefault = Get_Client_Parameter(cboClient->Text(), QString(), QStringLiteral("CLIENT_PARAMETER"),
                                             QStringLiteral("QTY_HELP_DEFAULT_IWT"))
                     == u"Y";
}

void frmInterWhseTransfer::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    // m_sTab is set before the check on the order and holds the page asked for, even if that page
    // is then refused.
    m_sTab = selected ? selected->Key() : kHeaderPage;
    // Lines belong to an order, so the Details page opens only when the order box holds a number.
    // Otherwise the user is told and sent back to the header.
    if (m_sTab == kDetailPage && vb::Trim(cboOrder->Text()).isEmpty()) {
        box(QStringLiteral("Please select or create order"), platform::vbInformation);
        // Selecting the header tab may run this same method through Click, which leaves m_sTab at
        // the header page. The test below tells whether that happened.
        tabPage->Tabs().Item(int(Get_Tab_Index(kHeaderPage, *tabPage)))->setSelected(true);
        if (m_sTab != kHeaderPage) {
            // The tab strip ran no handler for a selection it already held.
            m_sTab = kHeaderPage;
            // The repeat ends after one round, because m_sTab is taken from the header tab that is
            // now selected and the check above no longer applies.
            tabPage_Click();
        }
        return;
    }
    fraHeader->setVisible(m_sTab == kHeaderPage);
    // The client and order boxes are closed while lines are shown, so the order can't be changed
    // underneath them. It also means that the client and order look-ups run with the header page
    // showing.
    fraClient->setEnabled(m_sTab == kHeaderPage);
    fraDetail->setVisible(m_sTab == kDetailPage);
    // Has to follow the change of m_sTab, as the Process button depends on the page.
    evaluateProcess();
    Keep_Focus_On_Page(this, m_sTab == kDetailPage ? static_cast<QObject*>(cboItem) : cboOrder);
}

void frmInterWhseTransfer::evaluateProcess()
{
    // Process needs three things at once: at least one line, a status of data entry or released,
    // and the header page. Row 0 is the title, so a grid of 2 rows has one line and passes, while
    // a grid of 1 row does not. The status is compared as the exact caption text.
    const QString status = lblStatus->Caption();
    cmdProcess->setEnabled(Grid->Rows() > 1 && (status == kTransferDataEntry || status == kTransferReleased)
                           && m_sTab == kHeaderPage);
}

void frmInterWhseTransfer::tabAttribute_Click()
{
    Tab* selected = tabAttribute->SelectedItem();
    // With no tab selected the first list is taken, so one of the two panels is still shown.
    const QString key = selected ? selected->Key() : QStringLiteral("LIST1");
    picList1->setVisible(key == u"LIST1");
    picList2->setVisible(key == u"LIST2");
}

// ---- client, order, warehouses -------------------------------------------------------------------

void frmInterWhseTransfer::cboClient_DropDown()
{
    // A client that was merely shown is blanked first, so the look-up does not start from it; a
    // text entered by the user is kept as the starting point.
    if (!m_bClientChanged)
        cboClient->setText(QString());
    // This stands after the blanking because emptying the box can itself raise Change and set the
    // flag again.
    m_bClientChanged = false;
    QString typed = cboClient->Text();
    Client_Help(cboClient, typed, QStringLiteral("CODE"), nullptr, false);
    // What follows depends on the client: the quantity setting, the supplier list and the order on
    // the screen. All three are renewed after each look-up, even if the same client comes back, so
    // an order being entered is cleared.
    readQtyHelpDefault();
    Load_Supplier_Combo(cboSupplier, cboClient->Text(), true);
    cmdClear();
}

void frmInterWhseTransfer::cboClient_LostFocus()
{
    readQtyHelpDefault();
}

void frmInterWhseTransfer::cboOrder_DropDown()
{
    // The status shown goes along as the third value, after the client and the order text. Any
    // number in the box afterwards is read at once.
    Popup_Help_Ex(QStringLiteral("IW_TRANSFER"), cboOrder, {cboClient->Text(), cboOrder->Text(), lblStatus->Caption()});
    if (!vb::Trim(cboOrder->Text()).isEmpty())
        cmdGet();
}

void frmInterWhseTransfer::cboWhseSource_Click()
{
    // Index 0 addresses the source boxes. The despatch list is filled for this warehouse, so a
    // station chosen earlier has to be chosen again.
    Show_Warehouse_Details(cboWhseSource->Text(), 0);
    Load_WhseStation(cboDespatch, cboWhseSource->Text(), QStringLiteral("DESPATCH"));
}

void frmInterWhseTransfer::cboWhseDest_Click()
{
    // The same for the destination: index 1, with check-in stations in place of despatch ones.
    Show_Warehouse_Details(cboWhseDest->Text(), 1);
    Load_WhseStation(cboCheckIn, cboWhseDest->Text(), QStringLiteral("CHECK-IN"));
}

void frmInterWhseTransfer::Show_Warehouse_Details(const QString& warehouse, int index)
{
    // The user's group is sent with the warehouse code. A failed call or an empty result leaves
    // the address boxes as they were.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(framework::callText(
        QStringLiteral("get_warehouse "), {warehouse, g_oLogin->User_Group(), QStringLiteral("WAREHOUSE")}));
    if (!rs || rs->Eof())
        return;
    // Each pair joins a box name to the result column that fills it. With index 1 the first pair
    // writes Description into txtWhseName(1). A new address field needs a pair here, a box in both
    // halves of the header and an entry in the lists that lock and clear them.
    const std::pair<const char*, const char*> boxes[] = {{"txtWhseName", "Description"}, {"txtStreet", "address"},
                                                          {"txtBuilding", "Building"},   {"txtPostCode", "post_code"},
                                                          {"txtCountry", "Country"}};
    for (const auto& [name, column] : boxes)
        ctl<TextBox>(this, QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index))
            ->setText(rs->Text(QString::fromLatin1(column)));
}

// ---- Clear, Get, Save, Delete ----------------------------------------------------------------------

void frmInterWhseTransfer::cmdClear()
{
    // On the header page everything of the order goes, lines included. On the Details page only
    // the line fields are blanked, so the user can start another line of the same order.
    if (m_sTab == kHeaderPage) {
        cboOrder->Clear();
        // The labels are set for a new transfer: data entry status and today's date. Both are sent
        // by the header save, so they are more than display.
        lblStatus->setCaption(kTransferDataEntry);
        lblDate->setCaption(vb::Format(platform::today(), g_sDateFormat));
        // Index -1 means no selection. The source warehouse, its address and its despatch station
        // are kept for the next order, so only the boxes with index 1 are emptied below.
        cboWhseDest->setListIndex(-1);
        for (const char* name : {"txtWhseName", "txtStreet", "txtBuilding", "txtCountry", "txtPostCode"})
            ctl<TextBox>(this, QStringLiteral("%1(1)").arg(QString::fromLatin1(name)))->setText(QString());
        txtRemark->setText(QString());
        // The whole list is emptied, not just the choice, as its stations belong to the
        // destination that was deselected above. Choosing a destination fills it again.
        cboCheckIn->Clear();
        Grid->setRows(1);
    }
    Clear_Line_Fields();
}

void frmInterWhseTransfer::Clear_Line_Fields()
{
    // A blank line number means that no line is chosen; Delete_Order_Line refuses to run without
    // one.
    txtLine->setText(QString());
    cboItem->Clear();
    // Emptied together with the item code, so that nothing held for the former item is applied to
    // the next one.
    itemSetUp_.clear();
    cboItemDescription->Clear();
    for (TextBox* field : {txtUOM, txtQty, txtBatchNo, txtLotNo, txtExpiry, txtProdDate, txtClass, txtColor, txtSize,
                           txtLineStatus})
        field->setText(QString());
    cboOwner->Clear();
    // A new line starts with grade 01, not with a blank grade.
    Find_In_List(QStringLiteral("01"), cboGrade);
    // Only the choice is undone here. The supplier list belongs to the client and is loaded in
    // cboClient_DropDown, so emptying it would leave nothing to choose from for the next line.
    cboSupplier->setListIndex(-1);
}

QString frmInterWhseTransfer::headerReadText() const
{
    return framework::callText(QStringLiteral("inter_whse_transfer_order_get "), {cboClient->Text(), cboOrder->Text()});
}

void frmInterWhseTransfer::cmdGet()
{
    // The header goes first, then the lines. The last step gets the line number still in txtLine,
    // so the line being worked on can be shown again; its two callbacks fill the line fields from
    // the grid or blank them.
    Load_Order_Header();
    Load_Order_Lines();
    Reshow_Grid_Line(*Grid, 0, txtLine->Text(), [this] { Show_Grid_Line(); }, [this] { Clear_Line_Fields(); });
}

void frmInterWhseTransfer::Load_Order_Header()
{
    // A blank number or an order that is not found leaves the header as it is, without a message.
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(headerReadText());
    if (!rs || rs->Eof())
        return;
    lblStatus->setCaption(rs->Text(QStringLiteral("Status")));
    // The date is taken as a value, not as text, so that a null can be told apart and shown as
    // blank, and a real date takes the program's date format.
    const QVariant created = rs->Fields(QStringLiteral("create_date"));
    lblDate->setCaption(created.isNull() ? QString() : vb::Format(created, g_sDateFormat));
    // The warehouses first: choosing one reloads its station list.
    Find_In_List(rs->Text(QStringLiteral("whse_source")), cboWhseSource);
    Find_In_List(rs->Text(QStringLiteral("whse_dest")), cboWhseDest);
    // The stations are looked up in lists that depend on the warehouses selected just above. Moved
    // up, these two lines would search the former warehouses' stations.
    Find_In_List(rs->Text(QStringLiteral("despatch")), cboDespatch);
    Find_In_List(rs->Text(QStringLiteral("checkin_dest")), cboCheckIn);
    txtRemark->setText(rs->Text(QStringLiteral("Remarks")));
}

// The shared check before work on an order's lines. It tells the user which of the two is missing,
// the client first, and returns false so that the caller stops.
bool frmInterWhseTransfer::Check_Client_Order()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        box(QStringLiteral("Please select client"), platform::vbInformation);
        return false;
    }
    if (vb::Trim(cboOrder->Text()).isEmpty()) {
        box(QStringLiteral("Please select / create order"), platform::vbInformation);
        return false;
    }
    return true;
}

void frmInterWhseTransfer::cmdSave()
{
    // The checks run for both pages and stop at the first failure, so a line can't be saved either
    // until both warehouses are chosen. A blank order number is let through here, because
    // Save_Order_Header takes the number from the server's answer.
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        box(QStringLiteral("Please specify client."), platform::vbCritical);
        return;
    }
    if (vb::Trim(cboWhseSource->Text()).isEmpty()) {
        box(QStringLiteral("Please select Source Warehouse."), platform::vbCritical);
        return;
    }
    if (vb::Trim(cboWhseDest->Text()).isEmpty()) {
        box(QStringLiteral("Please select Destination Warehouse."), platform::vbCritical);
        return;
    }
    // The codes are compared as exact text. Both come from lists filled by the same call, so the
    // same facility has the same spelling in each.
    if (cboWhseSource->Text() == cboWhseDest->Text()) {
        box(QStringLiteral("Source and Destination warehouse cannot be the same."), platform::vbCritical);
        return;
    }
    if (m_sTab == kHeaderPage)
        Save_Order_Header();
    else
        Save_Order_Line();
}

QString frmInterWhseTransfer::headerSaveText() const
{
    // Ten arguments by position; each warehouse is followed by its own station, source first. Date
    // and status come from the labels, so they are what Clear or the last read put there. The date
    // is passed with its own kind, unlike the text values around it.
    return QStringLiteral("iwt_order_update ")
        + QStringList{textLiteral(cboClient->Text()),
                      textLiteral(cboOrder->Text()),
                      Sql_Value(lblDate->Caption(), QStringLiteral("DATE")),
                      textLiteral(lblStatus->Caption()),
                      textLiteral(cboWhseSource->Text()),
                      textLiteral(cboDespatch->Text()),
                      textLiteral(cboWhseDest->Text()),
                      textLiteral(cboCheckIn->Text()),
                      textLiteral(txtRemark->Text()),
                      textLiteral(g_oLogin->User_ID())}
              .join(QStringLiteral(", "));
}

void frmInterWhseTransfer::Save_Order_Header()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(headerSaveText());
    // No answer row means no message and no change to the order box.
    if (!rs || rs->Eof())
        return;
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    // The status is read from text, and a blank counts as 0. Only 0 is shown as information; any
    // other value, above or below zero, is shown as an error.
    const long status = long(vb::Val(rs->Text(QStringLiteral("sqlstatus"))));
    const QString orderNo = vb::Trim(rs->Text(QStringLiteral("Order_No")));
    // All three values are copied out first, so the result can be released before the message box
    // waits for the user.
    rs.reset();
    box(message, status == 0 ? platform::vbInformation : platform::vbCritical);
    // A refusal that names no order keeps the number the user sees.
    if (orderNo.isEmpty())
        return;
    // A number already in the list is just selected. A new one is put at the front and selected:
    // after Clear the list is empty, so the order created gets index 0. From then on the Details
    // page opens, since the order box is no longer blank.
    if (!Find_In_List(orderNo, cboOrder)) {
        cboOrder->AddItem(orderNo, 0);
        cboOrder->setListIndex(0);
    }
}

void frmInterWhseTransfer::cmdDelete()
{
    // Delete works on lines only; on the header page the button does nothing.
    if (m_sTab == kDetailPage)
        Delete_Order_Line();
}

QString frmInterWhseTransfer::lineDeleteText() const
{
    // The line is named by the number in txtLine, together with client and order; the user is sent
    // as the last value.
    return framework::callText(QStringLiteral("iwt_detail_delete "),
                               {cboClient->Text(), cboOrder->Text(), txtLine->Text(), g_oLogin->User_ID()});
}

void frmInterWhseTransfer::Delete_Order_Line()
{
    // The order is checked before the line, so the message names the first thing missing. Nothing
    // is sent to the server until client, order and line number are all there.
    if (!Check_Client_Order())
        return;
    if (vb::Trim(txtLine->Text()).isEmpty()) {
        box(QStringLiteral("Please specify line to deleted"), platform::vbInformation);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(lineDeleteText());
    if (rs && !rs->Eof()) {
        const QString message = rs->Text(QStringLiteral("sqlmsg"));
        const long status = long(vb::Val(rs->Text(QStringLiteral("sqlstatus"))));
        rs.reset();
        // Here a status above zero also counts as success, unlike in the header save: 1 gives
        // information, -1 an error.
        box(message, status >= 0 ? platform::vbInformation : platform::vbCritical);
    }
    // The lines are read again even when the server refused or gave no answer, so the grid shows
    // what is stored. The line fields are blanked last, so a second Delete has no line number to
    // send.
    Load_Order_Lines();
    Clear_Line_Fields();
}

// Print and Preview share one routine and differ only in the flag, so a change to the report's
// values reaches both.
void frmInterWhseTransfer::cmdPrint()
{
    Print_Transfer_Order(false);
}

void frmInterWhseTransfer::cmdPreview()
{
    Print_Transfer_Order(true);
}

void frmInterWhseTransfer::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmInterWhseTransfer"));
}

// The name is the key the screen is registered under. The screen itself is built only when the
// stored function is called.
void registerInterWhseTransferScreen()
{
    forms::registerForm(QStringLiteral("frmInterWhseTransfer"), [] { return new frmInterWhseTransfer; });
}

} // namespace stock
