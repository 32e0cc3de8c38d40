/*
 * Runs the kit order screen: a header for one client and order above three pages that share the
 * same clear, save and delete commands. m_sPage routes those commands to the order, its components
 * or its completed kits. cmdGet is the centre of the flow: after a successful save, a process or
 * an undo it reloads the header, fills both grids and, through EnableByStatus, opens or shuts the
 * buttons. The status text and the rows of the kit grid are the shared state those rules read.
 * Changes go through stored procedures that answer a status row, read by kitCall.
 */
#include "tasks/frmKittingOrder.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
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
#include "framework/Products.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// Compared exactly in EnableByStatus, tabPage_Click and cboSetCode_DropDown: this status alone
// opens the header page for entry, and it keeps the Kit Update page shut.
const QString kKitDataEntry = QStringLiteral("DATA ENTRY");
// These keys serve twice, as the keys of the tabs and as the values of m_sPage, so the same text
// must be used in both places.
const QString kKitPageHeader = QStringLiteral("HEADER");
const QString kKitPageDetail = QStringLiteral("DETAIL");
const QString kKitPageSet = QStringLiteral("KITSET");

// Procedure_Call arguments pass through these three helpers, which pick the Sql_Value kind: C for
// text, N for numbers and DATE for dates.
QString kitText(const QString& value) { return Sql_Value(value, QStringLiteral("C")); }
QString kitNumber(const QString& value) { return Sql_Value(value, QStringLiteral("N")); }
QString kitDate(const QVariant& value) { return Sql_Value(value, QStringLiteral("DATE")); }

// The plain boxes of this screen: the text as written, title the application's.
int kitBox(const QString& text, int buttons)
{
    return platform::ui().msgBox(text, buttons, g_sAppTitle);
}

// Runs one call and answers its status row, or nothing when the call gave no row.
std::optional<StatusRow> kitCall(const QString& call, std::unique_ptr<platform::Recordset>* keep = nullptr)
{
    // With keep, the recordset is handed over still open, so the caller can read further columns
    // of the answer and then closes it. Without a row keep is left untouched, so callers must
    // return before using it.
    auto rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return std::nullopt;
    StatusRow row = StatusRow::read(*rs);
    if (keep)
        *keep = std::move(rs);
    return row;
}

// Here only status 0 counts as a success; a positive status shows the critical icon just as a
// negative one does.
void kitShowStatus(const StatusRow& reply)
{
    Show_Message(reply.sqlmsg, reply.sqlmsg2, reply.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

} // namespace

// The three page frames take the same place and size, and two of them start hidden; tabPage_Click
// decides which one is seen. Children are placed relative to their frame. The controls are
// declared first because the ctl look-ups find them by name, and the signal connections in turn
// need those pointers.
frmKittingOrder::frmKittingOrder() : Screen(QStringLiteral("frmKittingOrder"), 11520, 8160)
{
    setCaption(QStringLiteral("Kit Order Update"));
    setupPosition_ = QStringLiteral("CENTRE");
    const QString cl = QStringLiteral("fraClient");
    const QString set = QStringLiteral("fraSetcode");
    const QString comp = QStringLiteral("fraComponent");
    const QString kit = QStringLiteral("fraKitSet");
    declareControls(this, {
        {Kind::Frame, cl, "", 120, 60, 11280, 1260},
        {Kind::Label, "lblClient", "Client", 120, 270, 1500, 255, cl},
        {Kind::ComboBox, "cboClient", "", 1680, 240, 1500, 315, cl},
        {Kind::TextBox, "txtClient", "", 3240, 240, 2640, 315, cl, -1, Locked | NoTabStop},
        {Kind::Label, "lblKitOrder", "Kit Order", 6000, 270, 1300, 255, cl},
        {Kind::ComboBox, "cboKitOrder", "", 7380, 240, 1800, 315, cl},
        {Kind::Label, "lblStatus", "Status", 9300, 270, 600, 255, cl},
        {Kind::TextBox, "txtStatus", "", 9900, 240, 1260, 315, cl, -1, Locked | NoTabStop},
        {Kind::Label, "lblReqDate", "Kitting By Date", 120, 750, 1500, 255, cl},
        {Kind::DTPicker, "txtReqDate", "", 1680, 720, 1800, 315, cl},
        {Kind::Label, "lblOrderDate", "Order Date", 6000, 750, 1300, 255, cl},
        {Kind::DTPicker, "txtOrderDate", "", 7380, 720, 1800, 315, cl},
        {Kind::TabStrip, "tabPage", "", 120, 1380, 11280, 390},
        {Kind::Frame, set, "", 120, 1800, 11280, 5640},
        {Kind::Label, "lblSetcode", "Setcode", 120, 330, 1500, 255, set},
        {Kind::ComboBox, "cboSetCode", "", 1680, 300, 2000, 315, set},
        {Kind::Label, "lblDescription", "Description", 3960, 330, 1500, 255, set},
        {Kind::TextBox, "txtDescription", "", 5520, 300, 5580, 315, set, -1, Locked | NoTabStop},
        {Kind::Label, "lblQty", "Quantity", 120, 810, 1500, 255, set},
        {Kind::MaskEdBox, "mskQty", "", 1680, 780, 1200, 315, set, -1, AlignRight},
        {Kind::Label, "lblUOMHeader", "UOM ", 3960, 810, 1500, 255, set},
        {Kind::ComboBox, "cboUOM", "", 5520, 780, 1200, 315, set},
        {Kind::Label, "lblOwner", "Owner", 120, 1290, 1500, 255, set},
        {Kind::ComboBox, "cboOwner", "", 1680, 1260, 2000, 315, set},
        {Kind::Label, "lblWarehouse", "Warehouse", 3960, 1290, 1500, 255, set},
        {Kind::ComboBox, "cboWarehouse", "", 5520, 1260, 1800, 315, set, -1, 0, 2},
        {Kind::Label, "lblGrade", "Grade", 120, 1770, 1500, 255, set},
        {Kind::ComboBox, "cboGrade", "", 1680, 1740, 1200, 315, set},
        {Kind::Label, "lblKitStation", "Kitting Station", 3960, 1770, 1500, 255, set},
        {Kind::ComboBox, "cboKitStation", "", 5520, 1740, 1800, 315, set},
        {Kind::Label, "lblRemark", "Remarks", 120, 2250, 1500, 255, set},
        {Kind::TextBox, "txtRemark", "", 1680, 2220, 9420, 315, set},
        {Kind::Label, "lblQtyCompleted", "Quantity Kitted", 120, 2730, 1500, 255, set},
        {Kind::TextBox, "txtQtyCompleted", "", 1680, 2700, 1200, 315, set, -1, Locked | NoTabStop | AlignRight},
        {Kind::Frame, comp, "Components Requirement", 120, 1800, 11280, 5640, QString(), -1, Hidden},
        {Kind::FlexGrid, "Grid", "", 120, 300, 11040, 3600, comp},
        {Kind::Label, "lblItem", "Component", 120, 4080, 1100, 255, comp},
        {Kind::ComboBox, "cboItem", "", 1260, 4050, 1800, 315, comp},
        {Kind::TextBox, "txtItem", "", 3120, 4050, 4200, 315, comp, -1, Locked | NoTabStop},
        {Kind::Label, "lblItemUOM", "UOM ", 120, 4560, 1100, 255, comp},
        {Kind::ComboBox, "cboItemUOM", "", 1260, 4530, 1200, 315, comp},
        {Kind::Label, "lblItemQty", "Quantity", 2640, 4560, 900, 255, comp},
        {Kind::MaskEdBox, "mskItemQty", "", 3600, 4530, 1200, 315, comp, -1, AlignRight},
        {Kind::Label, "lblItemOwner", "Owner", 120, 5040, 1100, 255, comp},
        {Kind::ComboBox, "cboItemOwner", "", 1260, 5010, 1800, 315, comp},
        {Kind::Label, "lblItemGrade", "Grade", 3240, 5040, 700, 255, comp},
        {Kind::ComboBox, "cboItemGrade", "", 3960, 5010, 1200, 315, comp, -1, 0, 2},
        {Kind::Frame, kit, "Completed Kits Update", 120, 1800, 11280, 5640, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdKitSet", "", 120, 300, 11040, 2760, kit},
        {Kind::Label, "lblLineNo", "Line No", 120, 3240, 1680, 255, kit},
        {Kind::TextBox, "txtLineNo", "", 1860, 3210, 800, 315, kit, -1, Locked | NoTabStop},
        {Kind::Label, "lblPalletNo", "Pallet Number", 3000, 3240, 1380, 255, kit},
        {Kind::TextBox, "txtPalletNo", "", 4440, 3210, 1680, 315, kit},
        {Kind::CommandButton, "cmdPallet", "...", 6140, 3210, 360, 315, kit},
        {Kind::Label, "lblLocation", "Location", 6600, 3240, 1560, 255, kit},
        {Kind::ComboBox, "cboLocation", "", 8220, 3210, 1560, 315, kit},
        {Kind::Label, "lblUOM", "Quantity", 120, 3720, 1680, 255, kit},
        {Kind::MaskEdBox, "txtKitQty", "", 1860, 3690, 1080, 315, kit, -1, AlignRight},
        {Kind::Label, "lblBatchNo", "Batch Number", 3000, 3720, 1380, 255, kit},
        {Kind::TextBox, "txtBatchNo", "", 4440, 3690, 1680, 315, kit},
        {Kind::Label, "lblLotNo", "Lot Number", 6600, 3720, 1560, 255, kit},
        {Kind::TextBox, "txtLotNo", "", 8220, 3690, 1560, 315, kit},
        {Kind::Label, "lblCountry", "Country of Origin", 120, 4200, 1680, 255, kit},
        {Kind::TextBox, "txtCountry", "", 1860, 4170, 1080, 315, kit},
        {Kind::Label, "lblExpiryDate", "Expiry Date", 3000, 4200, 1380, 255, kit},
        {Kind::TextBox, "txtExpiryDate", "", 4440, 4170, 1680, 315, kit, -1, Locked | NoTabStop},
        {Kind::CommandButton, "cmdExpiryDate", "...", 6140, 4170, 360, 315, kit},
        {Kind::Label, "lblProdDate", "Production Date", 6600, 4200, 1560, 255, kit},
        {Kind::TextBox, "txtProdDate", "", 8220, 4170, 1560, 315, kit, -1, Locked | NoTabStop},
        {Kind::CommandButton, "cmdProdDate", "...", 9800, 4170, 360, 315, kit},
        {Kind::Label, "lblVoucherRef", "Voucher Ref", 120, 4680, 1680, 255, kit},
        {Kind::TextBox, "txtVoucherRef", "", 1860, 4650, 1080, 315, kit},
        {Kind::Label, "lblVoucherDate", "Voucher Date", 3000, 4680, 1380, 255, kit},
        {Kind::DTPicker, "dtpVoucherDate", "", 4440, 4650, 1800, 315, kit},
        {Kind::CommandButton, "cmdPost", "Post", 9600, 4560, 1440, 435, kit},
        {Kind::CommandButton, "cmdKitProcess", "Generate Transfer Requirement", 120, 7560, 3300, 435},
        {Kind::CommandButton, "cmdUndo", "Undo Transfer Requirement", 3540, 7560, 3000, 435},
    });
    tabPage = ctl<TabStrip>(this, "tabPage");
    fraClient = ctl<Frame>(this, "fraClient");
    fraSetcode = ctl<Frame>(this, "fraSetcode");
    fraComponent = ctl<Frame>(this, "fraComponent");
    fraKitSet = ctl<Frame>(this, "fraKitSet");
    cboClient = ctl<ComboBox>(this, "cboClient");
    txtClient = ctl<TextBox>(this, "txtClient");
    cboKitOrder = ctl<ComboBox>(this, "cboKitOrder");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    txtReqDate = ctl<DTPicker>(this, "txtReqDate");
    txtOrderDate = ctl<DTPicker>(this, "txtOrderDate");
    cboSetCode = ctl<ComboBox>(this, "cboSetCode");
    txtDescription = ctl<TextBox>(this, "txtDescription");
    mskQty = ctl<MaskEdBox>(this, "mskQty");
    cboUOM = ctl<ComboBox>(this, "cboUOM");
    cboOwner = ctl<ComboBox>(this, "cboOwner");
    cboWarehouse = ctl<ComboBox>(this, "cboWarehouse");
    cboGrade = ctl<ComboBox>(this, "cboGrade");
    cboKitStation = ctl<ComboBox>(this, "cboKitStation");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    txtQtyCompleted = ctl<TextBox>(this, "txtQtyCompleted");
    cmdKitProcess = ctl<CommandButton>(this, "cmdKitProcess");
    cmdUndo = ctl<CommandButton>(this, "cmdUndo");
    Grid = ctl<FlexGrid>(this, "Grid");
    cboItem = ctl<ComboBox>(this, "cboItem");
    txtItem = ctl<TextBox>(this, "txtItem");
    cboItemUOM = ctl<ComboBox>(this, "cboItemUOM");
    mskItemQty = ctl<MaskEdBox>(this, "mskItemQty");
    cboItemOwner = ctl<ComboBox>(this, "cboItemOwner");
    cboItemGrade = ctl<ComboBox>(this, "cboItemGrade");
    grdKitSet = ctl<FlexGrid>(this, "grdKitSet");
    txtLineNo = ctl<TextBox>(this, "txtLineNo");
    txtPalletNo = ctl<TextBox>(this, "txtPalletNo");
    cmdPallet = ctl<CommandButton>(this, "cmdPallet");
    cboLocation = ctl<ComboBox>(this, "cboLocation");
    lblUOM = ctl<Label>(this, "lblUOM");
    txtKitQty = ctl<MaskEdBox>(this, "txtKitQty");
    txtBatchNo = ctl<TextBox>(this, "txtBatchNo");
    txtLotNo = ctl<TextBox>(this, "txtLotNo");
    txtCountry = ctl<TextBox>(this, "txtCountry");
    txtExpiryDate = ctl<TextBox>(this, "txtExpiryDate");
    cmdExpiryDate = ctl<CommandButton>(this, "cmdExpiryDate");
    txtProdDate = ctl<TextBox>(this, "txtProdDate");
    cmdProdDate = ctl<CommandButton>(this, "cmdProdDate");
    txtVoucherRef = ctl<TextBox>(this, "txtVoucherRef");
    dtpVoucherDate = ctl<DTPicker>(this, "dtpVoucherDate");
    cmdPost = ctl<CommandButton>(this, "cmdPost");

    tabPage->Tabs().Add(0, kKitPageHeader, QStringLiteral("Setcode"));
    tabPage->Tabs().Add(0, kKitPageDetail, QStringLiteral("Components"));
    tabPage->Tabs().Add(0, kKitPageSet, QStringLiteral("Kit Update"))->setToolTipText(QStringLiteral("Posting of Completed Sets"));
    for (TextBox* box : {txtClient, txtStatus, txtDescription, txtQtyCompleted, txtItem, txtLineNo, txtExpiryDate, txtProdDate})
        Set_Control_Locked(box, true, 0);
    cboClient->setToolTip(QStringLiteral("Client Code"));
    txtClient->setToolTip(QStringLiteral("Client Name"));
    cboKitOrder->setToolTip(QStringLiteral("Kit Order Number"));
    mskQty->setToolTip(QStringLiteral("Quantity Required"));
    cboUOM->setToolTip(QStringLiteral("Unit of Measure (Loose)"));
    cboItemUOM->setToolTip(QStringLiteral("Unit of Measure (Loose)"));
    mskItemQty->setToolTip(QStringLiteral("Quantity Required"));
    cmdKitProcess->setToolTip(QStringLiteral("Generate Picks/Transfer Requirement"));
    cmdPallet->setToolTip(QStringLiteral("Next Pallet Number"));
    txtKitQty->setToolTip(QStringLiteral("Unit Quantity"));
    cmdPost->setToolTip(QStringLiteral("Update to Stock"));

    connect(tabPage, &TabStrip::Click, this, &frmKittingOrder::tabPage_Click);
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    connect(cboClient, &ComboBox::DropDown, this, &frmKittingOrder::cboClient_DropDown);
    connect(cboKitOrder, &ComboBox::DropDown, this, &frmKittingOrder::cboKitOrder_DropDown);
    // A number typed or picked is loaded when the box loses focus; the drop-down itself only
    // picks.
    connect(cboKitOrder, &ComboBox::LostFocus, this, &frmKittingOrder::cmdGet);
    connect(cboSetCode, &ComboBox::DropDown, this, &frmKittingOrder::cboSetCode_DropDown);
    connect(cboSetCode, &ComboBox::LostFocus, this, &frmKittingOrder::cboSetCode_LostFocus);
    connect(cboUOM, &ComboBox::DropDown, this, &frmKittingOrder::cboUOM_DropDown);
    connect(mskQty, &MaskEdBox::LostFocus, this, [this] { roundQuantity(mskQty, cboUOM); });
    connect(cboKitStation, &ComboBox::DropDown, this, &frmKittingOrder::cboKitStation_DropDown);
    connect(cboGrade, &ComboBox::DropDown, this, &frmKittingOrder::cboGrade_DropDown);
    connect(cmdKitProcess, &CommandButton::Click, this, &frmKittingOrder::cmdKitProcess_Click);
    connect(cmdUndo, &CommandButton::Click, this, &frmKittingOrder::cmdUndo_Click);
    connect(Grid, &FlexGrid::Click, this, &frmKittingOrder::Grid_Click);
    connect(cboItem, &ComboBox::DropDown, this, &frmKittingOrder::cboItem_DropDown);
    connect(cboItem, &ComboBox::LostFocus, this, &frmKittingOrder::cboItem_LostFocus);
    // Component codes are upper case as typed.
    connect(cboItem, &ComboBox::Change, this, [this] {
        // Writing only when the text differs ends the chain: ab1 becomes AB1, and a Change raised
        // by that write finds nothing left to alter.
        const QString upper = cboItem->Text().toUpper();
        if (upper != cboItem->Text())
            cboItem->setText(upper);
    });
    connect(mskItemQty, &MaskEdBox::LostFocus, this, [this] { roundQuantity(mskItemQty, cboItemUOM); });
    connect(grdKitSet, &FlexGrid::Click, this, &frmKittingOrder::grdKitSet_Click);
    connect(cmdPallet, &CommandButton::Click, this, &frmKittingOrder::cmdPallet_Click);
    connect(cmdPost, &CommandButton::Click, this, &frmKittingOrder::cmdPost_Click);
    connect(cboLocation, &ComboBox::DropDown, this, &frmKittingOrder::cboLocation_DropDown);
    connect(cmdExpiryDate, &CommandButton::Click, this, [this] { pickDate(txtExpiryDate); });
    connect(cmdProdDate, &CommandButton::Click, this, [this] { pickDate(txtProdDate); });
}

// The titles are loaded before anything fills or cuts the grids. tabPage_Click shows the starting
// page and sets m_sPage, which cmdClear uses to choose what to clear; on the header page cmdClear
// then puts the status to DATA ENTRY and runs EnableByStatus again.
void frmKittingOrder::loadScreen()
{
    Load_Grid_Title(QStringLiteral("KITORDERPARTS"), 1, *Grid, nullptr, QString());
    Load_Grid_Title(QStringLiteral("KITORDERSET"), 2, *grdKitSet, nullptr, QString());
    Show_Current_Client(cboClient, txtClient);
    Load_Client_Warehouse_Combo(cboWarehouse, cboClient->Text(), QString());
    Load_Parameter_Combo(cboItemGrade, QStringLiteral("GRADE"), true);
    fraComponent->setEnabled(false);
    m_dtOpened = platform::now();
    m_bClientTyped = false;
    tabPage_Click();
    cmdClear();
    vb::DoEvents();
}

// ---- pages -------------------------------------------------------------------------------

void frmKittingOrder::selectPage(const QString& key)
{
    tabPage->Tabs().Item(int(Get_Tab_Index(key, *tabPage)))->setSelected(true);
}

// Kit Update is refused while the order is still in DATA ENTRY, since kits are posted only against
// a processed order. The refusal goes back to m_sPrevPage, the last page that was let through.
void frmKittingOrder::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    m_sPage = selected ? selected->Key() : kKitPageHeader;
    // m_sPage already holds KITSET at this point; the nested click sets it back, so that save and
    // delete do not act on the page that was refused.
    if (m_sPage == kKitPageSet && txtStatus->Text() == kKitDataEntry) {
        // Selecting the previous tab runs this click again for it.
        selectPage(m_sPrevPage);
        Show_Message(QStringLiteral("Kit Update can only be activated after the order is processed"), QString(),
                     platform::vbInformation);
        return;
    }
    fraSetcode->setVisible(m_sPage == kKitPageHeader);
    fraComponent->setVisible(m_sPage == kKitPageDetail);
    fraKitSet->setVisible(m_sPage == kKitPageSet);
    EnableByStatus();
    // Written only on the accepted path, so a refused page is not remembered as the one to return
    // to.
    m_sPrevPage = m_sPage;
}

// Sets the header page and the three action buttons from the status, the order number and the kit
// grid. It reads the controls as they stand, so callers must update those first; cmdGet and
// KitOrderClear call it after changing the status. Example: a loaded order that is neither DATA
// ENTRY nor CLOSED shuts the set code page and opens Undo and Process, with Post open if it has
// kit lines.
void frmKittingOrder::EnableByStatus()
{
    const QString status = txtStatus->Text();
    const bool closed = status == QLatin1String("CLOSED");
    fraSetcode->setEnabled(status == kKitDataEntry);
    // A closed order is done: its transfers stay, and it has nothing more to post.
    cmdUndo->setEnabled(status != kKitDataEntry && !closed);
    // Row 0 holds the titles, so more than one row means at least one kit line. LoadKitSet repeats
    // this rule.
    cmdPost->setEnabled(grdKitSet->Rows() > 1 && !closed);
    // An order not yet saved has nothing to process: it has no number and no components.
    cmdKitProcess->setEnabled(!closed && !vb::Trim(cboKitOrder->Text()).isEmpty());
}

// The column is passed in because the procedures name it differently: Status for processing,
// Order_Status for posting.
void frmKittingOrder::showAnsweredStatus(platform::Recordset& rs, const QString& column)
{
    // A refusal about an order the server does not know answers no status: the box keeps
    // the one the screen shows, which the set code and page rules go by.
    const QString status = rs.Text(column);
    if (!vb::Trim(status).isEmpty())
        txtStatus->setText(status);
}

// DETAIL and KITSET have their own branches; any other value of m_sPage, an empty one included,
// falls to the order header. cmdSave and cmdDelete follow the same rule.
void frmKittingOrder::cmdClear()
{
    if (m_sPage == kKitPageDetail)
        ItemClear();
    else if (m_sPage == kKitPageSet)
        KitSetClear();
    else
        KitOrderClear();
}

void frmKittingOrder::cmdSave()
{
    if (m_sPage == kKitPageDetail)
        ItemUpdate();
    else if (m_sPage == kKitPageSet)
        KitSetUpdate();
    else
        KitOrderUpdate();
}

// Only the order delete asks the user first; the component and kit line deletes go straight to the
// server.
void frmKittingOrder::cmdDelete()
{
    if (m_sPage == kKitPageDetail)
        ItemDelete();
    else if (m_sPage == kKitPageSet)
        KitSetDelete();
    else
        KitOrderDelete();
}

// Resets the order but keeps the client. The status must be set before EnableByStatus, which
// reopens the set code page on DATA ENTRY. The component and kit fields are cleared too, so that
// no line of the former order stays in the boxes for the next one.
void frmKittingOrder::KitOrderClear()
{
    cboKitOrder->Clear();
    txtDescription->setText(QString());
    txtStatus->setText(kKitDataEntry);
    txtReqDate->setValue(platform::now().date());
    txtOrderDate->setValue(platform::now().date());
    cboSetCode->Clear();
    cboUOM->Clear();
    mskQty->setText(QString());
    cboOwner->Clear();
    Grid->setRows(1);
    ItemClear();
    KitSetClear();
    // Undoes the lock set by Grid_Click and cboItem_LostFocus; nothing else here reopens the
    // client frame. It also has to come before Set_Focus, as a control in a disabled frame cannot
    // take the focus.
    fraClient->setEnabled(true);
    EnableByStatus();
    cboKitStation->Clear();
    // The hidden box still holds a date, and KitOrderUpdate still sends it as the order date.
    txtOrderDate->setVisible(false);
    findControl(this, QStringLiteral("lblOrderDate"))->setVisible(false);
    txtRemark->setText(QString());
    Set_Focus(cboKitOrder);
    lblUOM->setCaption(Translate(QStringLiteral("Quantity")));
}

// The code, unit and owner lists belong to one component, so they are emptied; the grade list is
// loaded once by loadScreen, so only its selection is dropped.
void frmKittingOrder::ItemClear()
{
    cboItem->Clear();
    txtItem->setText(QString());
    cboItemUOM->Clear();
    cboItemOwner->Clear();
    mskItemQty->setText(QString());
    cboItemGrade->setListIndex(-1);
}

void frmKittingOrder::KitSetClear()
{
    txtLineNo->setText(QString());
    txtPalletNo->setText(QString());
    cboLocation->Clear();
    txtVoucherRef->setText(QString());
    dtpVoucherDate->setValue(platform::now().date());
    txtKitQty->setText(QString());
    // The grade box stands on the Setcode page but serves the kit line too: KitOrderUpdate and
    // KitSetUpdate both send it. 01 is the grade a cleared screen starts from.
    cboGrade->setText(QStringLiteral("01"));
    for (TextBox* box : {txtBatchNo, txtLotNo, txtExpiryDate, txtProdDate, txtCountry})
        box->setText(QString());
}

// ---- header ------------------------------------------------------------------------------

void frmKittingOrder::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient);
    if (!m_bClientTyped)
        cboClient->setText(QString());
    m_bClientTyped = false;
    QString typed = cboClient->Text();
    Client_Help(cboClient, typed, QStringLiteral("CODE"), txtClient, false);
    if (vb::Trim(cboClient->Text()).isEmpty())
        return;
    txtReqDate->setValue(platform::now().date());
    txtOrderDate->setValue(platform::now().date());
    // Runs once a client is chosen, as the check is made per client; its outcome does not stop the
    // warehouse list from being reloaded for that client.
    KittingModuleSetup();
    Load_Client_Warehouse_Combo(cboWarehouse, cboClient->Text(), QString());
}

// Asks the server for a count for this client; anything above 0 means the module is set up and the
// method ends. Otherwise the user may start the setup, with No as the default button, so a stray
// Enter starts nothing. A missing answer is logged, not shown.
void frmKittingOrder::KittingModuleSetup()
{
    QString call = Procedure_Call(QStringLiteral("kitting_code_check"), {kitText(cboClient->Text())});
    auto rs = ExecuteSQL(call);
    if (!rs || rs->Eof()) {
        Log_Error(Name() + QStringLiteral(".KittingModuleSetup"), call, 0, QStringLiteral("No answer"));
        return;
    }
    if (Text_To_Number(rs->Text(QStringLiteral("nCount"))) > 0)
        return;
    rs->Close();
    if (kitBox(QStringLiteral("KITTING Module not set up for specified client.\r\r") + QStringLiteral("Proceed with Setup?."),
                 platform::vbYesNo | platform::vbDefaultButton2)
        != platform::vbYes) {
        kitBox(QStringLiteral("Kitting will not function properly for ") + cboClient->Text(), platform::vbCritical);
        return;
    }
    vb::DoEvents();
    call = Procedure_Call(QStringLiteral("initialse_kitting_module"), {kitText(cboClient->Text()), kitText(g_oLogin->User_ID())});
    const std::optional<StatusRow> reply = kitCall(call);
    if (!reply) {
        Log_Error(Name() + QStringLiteral(".KittingModuleSetup"), call, 0, QStringLiteral("No answer"));
        return;
    }
    kitBox(reply->sqlmsg, platform::vbInformation);
}

void frmKittingOrder::cboKitOrder_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboKitOrder);
    Popup_Help_Ex(QStringLiteral("KITTING"), cboKitOrder,
                  {cboClient->Text(), cboKitOrder->Text(), txtStatus->Text(), QString(), QStringLiteral("KITTING")});
}

// Loads one order by client, number and the status now shown. A blank number or an order not found
// leaves the screen as it is. The order of steps matters: the set code comes first, because its
// handler rebuilds the unit and owner lists in which the saved values are then looked up.
void frmKittingOrder::cmdGet()
{
    if (vb::Trim(cboKitOrder->Text()).isEmpty())
        return;
    auto rs = ExecuteSQL(Procedure_Call(QStringLiteral("get_kit_order"),
                                        {kitText(cboClient->Text()), kitText(txtStatus->Text()), kitText(cboKitOrder->Text())}));
    if (!rs || rs->Eof())
        return;
    txtStatus->setText(rs->Text(QStringLiteral("Status")));
    txtReqDate->setValue(rs->Fields(QStringLiteral("req_date")));
    txtOrderDate->setValue(rs->Fields(QStringLiteral("order_date")));
    Combo_Show_Value(cboSetCode, rs->Text(QStringLiteral("setcode")));
    // Fills the lists and picks defaults, the loose unit and the first owner; the saved unit and
    // owner below then replace them. Run later, it would overwrite the saved choices with those
    // defaults.
    cboSetCode_LostFocus();
    Find_In_List(rs->Text(QStringLiteral("UOM")), cboUOM);
    mskQty->setText(rs->Text(QStringLiteral("req_qty")));
    Find_In_List(rs->Text(QStringLiteral("Owner")), cboOwner);
    cboKitStation->setText(rs->Text(QStringLiteral("pack_station")));
    txtRemark->setText(rs->Text(QStringLiteral("Remark")));
    txtQtyCompleted->setText(rs->Text(QStringLiteral("qty_completed")));
    rs->Close();
    Load__Grid();
    LoadKitSet();
    // Comes last because it reads the status and the row count of the kit grid, which the lines
    // above have just set.
    EnableByStatus();
}

void frmKittingOrder::cboSetCode_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboSetCode);
    if (txtStatus->Text() != kKitDataEntry) {
        Show_Message(QStringLiteral("Order already processed"), QString(), platform::vbInformation);
        return;
    }
    QString item = cboSetCode->Text();
    Item_Help(cboSetCode, cboClient->Text(), item, QStringLiteral("SET"), QStringLiteral("ACTIVE"));
    txtDescription->setText(Get_Product_Description(cboClient->Text(), cboSetCode->Text()));
}

// Rebuilds what depends on the set: the description, the unit list with its default, the owner
// list and the kit line fields. cmdGet calls it directly as well, so it must not rely on the user
// having been in the box.
void frmKittingOrder::cboSetCode_LostFocus()
{
    const QString client = vb::Trim(cboClient->Text());
    const QString set = vb::Trim(cboSetCode->Text());
    txtDescription->setText(Get_Product_Description(client, set));
    Load_Product_UOM_Combo(cboUOM, client, set);
    // PALLET is taken out before the default loose unit is picked from what remains.
    List_Remove_Text(QStringLiteral("PALLET"), cboUOM);
    Find_In_List(Get_Whole_Loose_UOM(client, set), cboUOM);
    const ProductConfig config = Get_Product_Config(client, set);
    Set_Control_Enabled(cboOwner, config.bOwner, 0);
    if (cboOwner->isEnabled()) {
        Load_Product_Owner_Combo(cboOwner, client, set);
        // The first owner is the default; with an empty list, -1 selects nothing rather than an
        // entry that does not exist.
        cboOwner->setListIndex(cboOwner->ListCount() > 0 ? 0 : -1);
    } else {
        cboOwner->Clear();
    }
    EnableKitSetAttributes();
    lblUOM->setCaption(cboUOM->Text());
}

// Opens or shuts the lot, batch, country and date entries of the Kit Update page by the product
// settings of the set itself, not of its components. A blank set code leaves them as they were.
void frmKittingOrder::EnableKitSetAttributes()
{
    const QString set = vb::Trim(cboSetCode->Text());
    if (set.isEmpty())
        return;
    const ProductConfig config = Get_Product_Config(cboClient->Text(), set);
    Set_Control_Enabled(txtLotNo, config.bLot, 0);
    Set_Control_Enabled(txtBatchNo, config.bBatch, 0);
    cmdExpiryDate->setEnabled(config.bExpiry);
    cmdProdDate->setEnabled(config.bProduction);
    Set_Control_Enabled(txtCountry, config.bCountryOrigin, 0);
}

// Serves both the order and the component quantity. The unit decides the rounding, and it is read
// when the quantity box is left, so changing the unit afterwards does not round again by itself.
// Format 'g' with 15 digits drops trailing zeros: a result of 2.50 shows as 2.5.
void frmKittingOrder::roundQuantity(QWidget* box, ComboBox* unit)
{
    QString typed = controls::text(box);
    const double qty = Round_By_UOM(unit->Text(), To_Double(typed));
    controls::setText(box, QString::number(qty, 'g', 15));
}

void frmKittingOrder::cboUOM_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboUOM);
    Popup_Help_List(QStringLiteral("ITEM_UOM"), cboUOM, cboClient->Text(), cboSetCode->Text(), QString());
}

// Saves the header, then offers to generate the components. A new order gets its number from the
// answer, and that number must be in cboKitOrder before cmdGet, which loads by it. Any status
// other than 0 ends the method with the typed values still on screen.
void frmKittingOrder::KitOrderUpdate()
{
    const QString call = Procedure_Call(
        QStringLiteral("update_kit_order"),
        {kitText(g_oLogin->User_ID()), kitText(cboClient->Text()), kitText(cboKitOrder->Text()), kitDate(txtOrderDate->Value()),
         kitDate(txtReqDate->Value()), kitText(cboSetCode->Text()), kitText(cboWarehouse->Text()), kitText(cboKitStation->Text()),
         kitText(cboUOM->Text()), kitNumber(mskQty->Text()), kitText(cboGrade->Text()), kitText(cboOwner->Text()), kitText(txtRemark->Text())});
    std::unique_ptr<platform::Recordset> rs;
    const std::optional<StatusRow> reply = kitCall(call, &rs);
    if (!reply)
        return;
    // A refused save of a new order answers no number: the box keeps what it shows.
    const QString number = rs->Text(QStringLiteral("kit_order"));
    rs->Close();
    if (!vb::Trim(number).isEmpty())
        Combo_Show_Value(cboKitOrder, number);
    kitShowStatus(*reply);
    if (reply->sqlstatus != 0)
        return;
    cmdGet();
    QString question = QStringLiteral("Generate Components Requirement?");
    // True when cmdGet has just loaded at least one component, since row 0 is the titles; only
    // then is there anything to override.
    if (Grid->Rows() > 1)
        question += QStringLiteral("\r\rWARNING - Existing Componenets Requirement will be override");
    if (kitBox(question, platform::vbYesNo) != platform::vbYes)
        return;
    vb::DoEvents();
    const std::optional<StatusRow> generated = kitCall(Procedure_Call(
        QStringLiteral("generate_kit_detail"), {kitText(cboClient->Text()), kitText(cboKitOrder->Text()), kitText(g_oLogin->User_ID())}));
    if (!generated)
        return;
    kitShowStatus(*generated);
    // Runs whatever status came back, so the grid shows what the server holds after a refusal as
    // well.
    Load__Grid();
}

void frmKittingOrder::KitOrderDelete()
{
    // The whole order goes with its components: asked first, No the default.
    if (vb::Trim(cboKitOrder->Text()).isEmpty()
        || kitBox(QStringLiteral("Delete kit order %1 with its components?").arg(vb::Trim(cboKitOrder->Text())),
                    platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
               != platform::vbYes)
        return;
    const std::optional<StatusRow> reply = kitCall(Procedure_Call(
        QStringLiteral("kit_order_delete"), {kitText(g_oLogin->User_ID()), kitText(cboClient->Text()), kitText(cboKitOrder->Text())}));
    if (!reply)
        return;
    // The kit grid is emptied before KitOrderClear because the EnableByStatus inside it counts
    // that grid's rows and would otherwise leave Post open. A refusal leaves the order on screen.
    if (reply->sqlstatus == 0) {
        Grid->setRows(1);
        grdKitSet->setRows(1);
        KitOrderClear();
    }
    kitShowStatus(*reply);
}

void frmKittingOrder::cmdKitProcess_Click()
{
    std::unique_ptr<platform::Recordset> rs;
    const std::optional<StatusRow> reply = kitCall(
        Procedure_Call(QStringLiteral("kit_order_process"), {kitText(g_oLogin->User_ID()), kitText(cboClient->Text()),
                                                             kitText(cboKitOrder->Text()), kitText(cboWarehouse->Text()),
                                                             kitText(cboKitStation->Text())}),
        &rs);
    if (!reply)
        return;
    // Put on screen before cmdGet, because cmdGet sends the shown status to get_kit_order along
    // with the number.
    showAnsweredStatus(*rs, QStringLiteral("Status"));
    rs->Close();
    cmdGet();
    kitShowStatus(*reply);
}

void frmKittingOrder::cmdUndo_Click()
{
    const std::optional<StatusRow> reply = kitCall(Procedure_Call(
        QStringLiteral("kit_order_process_undo"), {kitText(g_oLogin->User_ID()), kitText(cboClient->Text()), kitText(cboKitOrder->Text())}));
    if (!reply)
        return;
    // The undo's answer is not searched for a status; this reload is what brings the header and
    // grids up to date.
    cmdGet();
    kitShowStatus(*reply);
}

void frmKittingOrder::KitOrderPrint(bool preview)
{
    const QString client = vb::Trim(cboClient->Text());
    const QString order = vb::Trim(cboKitOrder->Text());
    if (client.isEmpty()) {
        kitBox(QStringLiteral("Invalid Client!"), platform::vbCritical);
        Set_Focus(cboClient);
        return;
    }
    if (order.isEmpty()) {
        kitBox(QStringLiteral("Invalid Purchase Order!"), platform::vbCritical);
        Set_Focus(cboKitOrder);
        return;
    }
    Print_Report_Template(QStringLiteral("SYSRPT - KIT_ORDER"), client, QString(), order, preview, 1);
}

void frmKittingOrder::cboKitStation_DropDown()
{
    lookUpLocation(cboKitStation, QStringLiteral("ZONE_LOCATION"), {cboWarehouse->Text(), QStringLiteral("WIP")});
}

void frmKittingOrder::cboGrade_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboGrade);
    Parameter_Help(QStringLiteral("GRADE"), cboGrade, nullptr, QString());
}

// ---- components --------------------------------------------------------------------------

void frmKittingOrder::Load__Grid()
{
    Grid->setRows(1);
    if (vb::Trim(cboKitOrder->Text()).isEmpty())
        return;
    Load_Grid(*Grid, Procedure_Call(QStringLiteral("get_kit_detail"), {kitText(cboClient->Text()), kitText(cboKitOrder->Text()),
                                                                       kitText(QStringLiteral("KITORDERPARTS"))}));
    // An order without components keeps this frame shut, its entry boxes included; generating the
    // components is what opens it.
    fraComponent->setEnabled(Grid->Rows() > 1);
}

// Working on a component locks the client frame, so that the client and order cannot change under
// a half-edited line. KitOrderClear opens it again.
void frmKittingOrder::Grid_Click()
{
    fraClient->setEnabled(false);
    EnableByStatus();
    Grid->setCol(0);
    m_nItemRow = Grid_Select_Row(m_nItemRow, *Grid);
    ShowItemRow();
}

// Copies the selected row into the entry boxes. Columns 0 to 4 are code, description, owner, unit
// and quantity, and column 7 is the grade; other columns are not copied.
void frmKittingOrder::ShowItemRow()
{
    if (Grid->Rows() <= 1)
        return;
    const int r = Grid->Row();
    cboItem->setText(Grid->TextMatrix(r, 0));
    // Must run before the owner and unit are set: it loads the lists for this component and picks
    // defaults, which the row's own values then replace.
    cboItem_LostFocus();
    txtItem->setText(Grid->TextMatrix(r, 1));
    // If the row's owner is not in the list, nothing is selected, so the default does not pass for
    // the saved value. Unit and grade follow the same rule.
    if (!Find_In_List(Grid->TextMatrix(r, 2), cboItemOwner))
        cboItemOwner->setListIndex(-1);
    if (!Find_In_List(Grid->TextMatrix(r, 3), cboItemUOM))
        cboItemUOM->setListIndex(-1);
    mskItemQty->setText(QString::number(Text_To_Number(Grid->TextMatrix(r, 4)), 'g', 15));
    if (!Find_In_List(Grid->TextMatrix(r, 7), cboItemGrade))
        cboItemGrade->setListIndex(-1);
}

void frmKittingOrder::cboItem_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboItem);
    QString item = cboItem->Text();
    Item_Help(cboItem, cboClient->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItem);
    if (!vb::Trim(cboItem->Text()).isEmpty())
        cboItem_LostFocus();
}

// Prepares the entry boxes for one component code. The lock on the client frame comes first and
// holds even for a blank or unknown code; such a code returns before any list is touched.
void frmKittingOrder::cboItem_LostFocus()
{
    const QString client = vb::Trim(cboClient->Text());
    const QString item = vb::Trim(cboItem->Text());
    fraClient->setEnabled(false);
    EnableByStatus();
    if (item.isEmpty() || !Matching_Product_Exists(cboClient->Text(), item))
        return;
    txtItem->setText(Get_Product_Description(cboClient->Text(), item));
    Load_Product_UOM_Combo(cboItemUOM, client, item);
    List_Remove_Text(QStringLiteral("PALLET"), cboItemUOM);
    Find_In_List(Get_Whole_Loose_UOM(cboClient->Text(), item), cboItemUOM);
    const ProductConfig config = Get_Product_Config(client, item);
    Set_Control_Enabled(cboItemOwner, config.bOwner, 0);
    if (cboItemOwner->isEnabled()) {
        Load_Product_Owner_Combo(cboItemOwner, client, item);
        cboItemOwner->setListIndex(cboItemOwner->ListCount() > 0 ? 0 : -1);
    } else {
        cboItemOwner->Clear();
    }
    // 01 is filled in only when no grade is shown; a grade picked earlier stays.
    if (vb::Trim(cboItemGrade->Text()).isEmpty())
        Find_In_List(QStringLiteral("01"), cboItemGrade);
}

// The checks run in order and the first that fails gives the message: known component, quantity
// above 0, unit in the list loaded for that component. A quantity of 0 or -2 is therefore refused
// here, before any call to the server.
void frmKittingOrder::ItemUpdate()
{
    QString message;
    QString qty = mskItemQty->Text();
    if (!Matching_Product_Exists(cboClient->Text(), cboItem->Text()))
        message = QStringLiteral("Invalid component code.");
    else if (To_Double(qty) <= 0)
        message = QStringLiteral("Quanity cannot be zero or negative.");
    else if (!Find_In_List(cboItemUOM->Text(), cboItemUOM))
        message = QStringLiteral("Invalid item UOM.");
    if (!message.isEmpty()) {
        kitBox(message, platform::vbCritical);
        return;
    }
    if (cboItem->Text().isEmpty())
        return;
    const std::optional<StatusRow> reply = kitCall(Procedure_Call(
        QStringLiteral("update_kit_detail"),
        {kitText(cboClient->Text()), kitText(cboKitOrder->Text()), kitText(cboSetCode->Text()), kitText(cboItem->Text()),
         kitText(cboItemOwner->Text()), kitText(cboItemGrade->Text()), kitText(cboItemUOM->Text()), kitNumber(mskItemQty->Text()),
         kitText(g_oLogin->User_ID())}));
    if (!reply) {
        Log_Error(Name() + QStringLiteral(".ItemUpdate"), QString(), 0, QStringLiteral("No answer"));
        return;
    }
    // A refused line keeps what the user typed, to be corrected.
    if (reply->sqlstatus != 0)
        kitBox(reply->sqlmsg, platform::vbCritical);
    else
        ItemClear();
    Load__Grid();
}

// The line is named by client, order, set code and component; owner, grade and unit are not sent.
// The entry boxes keep their text afterwards.
void frmKittingOrder::ItemDelete()
{
    if (cboItem->Text().isEmpty())
        return;
    const std::optional<StatusRow> reply = kitCall(
        Procedure_Call(QStringLiteral("delete_kit_detail"), {kitText(cboClient->Text()), kitText(cboKitOrder->Text()),
                                                             kitText(cboSetCode->Text()), kitText(cboItem->Text()),
                                                             kitText(g_oLogin->User_ID())}));
    if (!reply) {
        Log_Error(Name() + QStringLiteral(".ItemDelete"), QString(), 0, QStringLiteral("No answer"));
        return;
    }
    if (reply->sqlstatus != 0)
        kitBox(reply->sqlmsg, platform::vbCritical);
    Load__Grid();
}

// ---- completed kits ----------------------------------------------------------------------

void frmKittingOrder::LoadKitSet()
{
    grdKitSet->setRows(1);
    if (vb::Trim(cboClient->Text()).isEmpty() || vb::Trim(cboKitOrder->Text()).isEmpty())
        return;
    Load_Grid(*grdKitSet,
              Procedure_Call(QStringLiteral("kit_order_set_get"), {kitText(cboClient->Text()), kitText(cboKitOrder->Text())}));
    // Set here as well as in EnableByStatus, because saving or deleting a kit line reloads the
    // grid without calling that method. For example, deleting the last line brings the row count
    // to 1 and shuts Post.
    cmdPost->setEnabled(grdKitSet->Rows() > 1 && txtStatus->Text() != QLatin1String("CLOSED"));
}

// Copies the clicked line into the entry boxes, columns 0 to 12 in order. The line number from
// column 0 is what save, delete and post send, so it ties those calls to the clicked line.
void frmKittingOrder::grdKitSet_Click()
{
    if (grdKitSet->Rows() <= 1)
        return;
    m_nKitSetRow = Grid_Select_Row(m_nKitSetRow, *grdKitSet);
    const int r = grdKitSet->Row();
    txtLineNo->setText(grdKitSet->TextMatrix(r, 0));
    txtPalletNo->setText(grdKitSet->TextMatrix(r, 1));
    Combo_Show_Value(cboLocation, grdKitSet->TextMatrix(r, 2));
    lblUOM->setCaption(grdKitSet->TextMatrix(r, 3));
    txtKitQty->setText(grdKitSet->TextMatrix(r, 4));
    cboGrade->setText(grdKitSet->TextMatrix(r, 5));
    txtBatchNo->setText(grdKitSet->TextMatrix(r, 6));
    txtLotNo->setText(grdKitSet->TextMatrix(r, 7));
    txtCountry->setText(grdKitSet->TextMatrix(r, 8));
    txtExpiryDate->setText(grdKitSet->TextMatrix(r, 9));
    txtProdDate->setText(grdKitSet->TextMatrix(r, 10));
    txtVoucherRef->setText(grdKitSet->TextMatrix(r, 11));
    // Text that gives no valid date, such as a blank cell, puts an empty QVariant in the picker
    // instead of a date.
    const QDateTime voucher = vb::CDate(grdKitSet->TextMatrix(r, 12));
    dtpVoucherDate->setValue(voucher.isValid() ? QVariant(voucher.date()) : QVariant());
}

void frmKittingOrder::cmdPallet_Click()
{
    const QString drawn = vb::Trim(Get_Next_Pallet_No(cboClient->Text(), QString()));
    if (drawn.isEmpty())
        return;
    // The number is shown without its suffix and KitSetUpdate appends the suffix again, so the
    // length and the suffix must agree. With a length of 3, a ten-character number shows its first
    // 7 characters. The max keeps a number shorter than the suffix at length 0, since left() with
    // a negative length returns the whole string.
    txtPalletNo->setText(drawn.left(std::max<qsizetype>(0, drawn.size() - g_nPalletSuffixLen)));
}

void frmKittingOrder::pickDate(TextBox* box)
{
    const QString shown = vb::Trim(box->Text());
    // A blank box opens the calendar on today, written in the application's date format. Box
    // coordinates are relative to the Kit Update frame, so the frame's own are added; a box from
    // another frame would be placed wrongly.
    Popup_Date(shown.isEmpty() ? vb::Format(platform::now().date(), g_sDateFormat) : shown, box,
               {double(fraKitSet->x() + box->x()), double(fraKitSet->y() + box->y())});
}

// Shared by the station and location look-ups. The list is read by position: value 0 goes before
// the box text, values 1 to 3 after it. QStringList::value answers an empty string past the end,
// so the station look-up can give two values where the location one gives four.
void frmKittingOrder::lookUpLocation(ComboBox* box, const QString& kind, const QStringList& values)
{
    framework::lookup::closeListAfterLookUp(box);
    Popup_Help_List(kind, box, values.value(0), box->Text(), values.value(1), nullptr, values.value(2),
                    values.value(3), QString());
}

void frmKittingOrder::cboLocation_DropDown()
{
    lookUpLocation(cboLocation, QStringLiteral("RECEIPT LOCATION"),
                   {cboClient->Text(), cboSetCode->Text(), cboWarehouse->Text(), cboGrade->Text()});
}

void frmKittingOrder::KitSetUpdate()
{
    // Pallets are stored with the suffix the task screen appends; the grid shows them without.
    const QString pallet = vb::Trim(txtPalletNo->Text());
    // A blank pallet goes out blank, not as a bare suffix. A box showing P123 with a suffix of X
    // is sent as P123X, the reverse of the cut in cmdPallet_Click.
    const std::optional<StatusRow> reply = kitCall(Procedure_Call(
        QStringLiteral("kit_order_set_update"),
        {kitText(g_oLogin->User_ID()), kitText(cboClient->Text()), kitText(cboKitOrder->Text()), kitNumber(txtLineNo->Text()),
         kitText(txtVoucherRef->Text()), kitDate(dtpVoucherDate->Value()), kitText(pallet.isEmpty() ? pallet : pallet + g_sPalletSuffix),
         kitText(cboLocation->Text()), kitText(cboUOM->Text()), kitNumber(txtKitQty->Text()), kitText(cboGrade->Text()),
         kitDate(txtExpiryDate->Text()), kitDate(txtProdDate->Text()), kitText(txtBatchNo->Text()), kitText(txtLotNo->Text()),
         kitText(txtCountry->Text())}));
    if (!reply)
        return;
    // Only a refusal shows a message; after a success the reloaded grid is the sign. The typed
    // values stay in both cases.
    if (reply->sqlstatus != 0)
        Show_Message(reply->sqlmsg, reply->sqlmsg2, platform::vbCritical);
    LoadKitSet();
}

void frmKittingOrder::KitSetDelete()
{
    const std::optional<StatusRow> reply = kitCall(
        Procedure_Call(QStringLiteral("kit_order_set_delete"), {kitText(g_oLogin->User_ID()), kitText(cboClient->Text()),
                                                                kitText(cboKitOrder->Text()), kitText(txtLineNo->Text())}));
    if (!reply)
        return;
    if (reply->sqlstatus != 0)
        Show_Message(reply->sqlmsg, reply->sqlmsg2, platform::vbCritical);
    LoadKitSet();
    // Clearing the boxes drops the line number, so a later save or post does not name the line
    // just deleted. It happens after a refusal as well.
    KitSetClear();
}

// Posts one kit line by its number. The answered status goes on screen before EnableByStatus,
// which shuts the buttons if the order has become CLOSED; the reload comes last and sets Post
// again from the new lines.
void frmKittingOrder::cmdPost_Click()
{
    std::unique_ptr<platform::Recordset> rs;
    const std::optional<StatusRow> reply = kitCall(
        Procedure_Call(QStringLiteral("kit_order_set_process"), {kitText(g_oLogin->User_ID()), kitText(cboClient->Text()),
                                                                 kitText(cboKitOrder->Text()), kitNumber(txtLineNo->Text())}),
        &rs);
    if (!reply)
        return;
    showAnsweredStatus(*rs, QStringLiteral("Order_Status"));
    rs->Close();
    // The post that completes the order closes it: nothing is left to generate.
    EnableByStatus();
    kitShowStatus(*reply);
    LoadKitSet();
}
