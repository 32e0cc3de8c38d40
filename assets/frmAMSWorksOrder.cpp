/*
 * Shows a company's asset works orders by status, opens one with its asset, tasks and parts, and
 * saves or deletes what is shown. A list row, or a number in the works order box, leads to
 * Get_Works_Order, which fills the header, empties the task and part boxes and loads the task
 * grid; a task row then fills its boxes and loads its parts. The company box, works order box,
 * txtTaskNo and txtLine are the shared keys: reads, saves and deletions take their arguments from
 * them, so they must be set before a load is called. The selected option tab and the Tasks/Parts
 * tab decide what Clear and Save act on.
 */
#include "assets/frmAMSWorksOrder.h"

#include "assets/ProcedureAMS.h"
#include "controls/Colors.h"
#include "controls/Controls.h"
#include "controls/Declare.h"
#include "controls/TextFit.h"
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
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

using namespace controls;

namespace {

// These keys are given to the tabs when they are made and compared again in the click handlers, so
// both ends must use the same constant. SAFETY and MANAGE are written out instead, once in
// declareHeader and once in tabOption_Click, and have to be changed in both places.
const QString kList = QStringLiteral("LIST");
const QString kWorksOrders = QStringLiteral("WORKSORDERS");
const QString kDetail = QStringLiteral("WORKSORDER");
const QString kTasks = QStringLiteral("TASKS");
const QString kParts = QStringLiteral("PARTS");

} // namespace

frmAMSWorksOrder::frmAMSWorksOrder() : Screen(QStringLiteral("frmAMSWorksOrder"), 12960, 8640)
{
    setCaption(QStringLiteral("Asset Works Orders"));
    // The header goes first because it makes fraWorksOrder, which the detail, safety and manage
    // frames name as their parent.
    declareHeader();
    declareDetail();
    declareSafetyAndManage();
    declareList();
    // The tree slides in over the left side of the screen, so it is made last.
    ams::declareAssetTree(this, 120, 900, ams::kTreeWidth, 7620);
    tvwAssets = ctl<TreeView>(this, "tvwAssets");
    tvwAssets->setToolTipText(QStringLiteral("Select to close listing"));
    // The tree slides open over the list and closed again.
    controls::markSlidingPanel(tvwAssets);
    // Must follow the declarations and the tree lookup: the signals are connected through member
    // pointers that those steps fill.
    connectEvents();
}

frmAMSWorksOrder::~frmAMSWorksOrder() = default;

// ---- the controls ----------------------------------------------------------------------

void frmAMSWorksOrder::declareHeader()
{
    // Positions are relative to the parent named in each row. The option strip, for example,
    // starts at 2100 and is 5400 high, ending at 7500, inside the 7620 height of this frame. The
    // frame covers the same rectangle as fraList, so tabPage_Click has to hide one whenever it
    // shows the other.
    const QString wo = QStringLiteral("fraWorksOrder");
    declareControls(this, {
        {Kind::Label, "lblCompany", "Company", 120, 150, 1000, 255},
        {Kind::ComboBox, "cboCompany", "", 1140, 120, 2580, 315},
        {Kind::TabStrip, "tabPage", "", 120, 480, 12720, 8100},
        {Kind::Frame, wo, "", 180, 900, 12600, 7620, QString(), -1, NoBorder},
        {Kind::Label, "lblWorksOrder", "Works Order", 120, 270, 1260, 255, wo},
        {Kind::ComboBox, "cboWorksOrder", "", 1440, 240, 1500, 315, wo},
        {Kind::Label, "lblStatus", "Status", 3060, 270, 1380, 255, wo},
        {Kind::TextBox, "txtStatus", "", 4500, 240, 1320, 315, wo},
        {Kind::Label, "lblWOdate", "Works Order Date", 5880, 270, 1650, 255, wo},
        {Kind::TextBox, "txtWOdate", "", 7560, 240, 1260, 315, wo},
        {Kind::Label, "lblRefNo", "Reference No", 120, 630, 1260, 255, wo},
        {Kind::TextBox, "txtRefNo", "", 1440, 600, 1500, 315, wo},
        {Kind::Label, "lblRequestNo", "Request No", 3060, 630, 1380, 255, wo},
        {Kind::TextBox, "txtRequestNo", "", 4500, 600, 1320, 315, wo},
        {Kind::Label, "lblRequestBy", "Request By", 5940, 630, 1560, 255, wo},
        {Kind::TextBox, "txtRequestBy", "", 7560, 600, 1260, 315, wo},
        {Kind::Label, "lblPriority", "Priority", 120, 990, 1260, 255, wo},
        {Kind::ComboBox, "cboPriority", "", 1440, 960, 1500, 315, wo, -1, 0, 2},
        {Kind::Label, "lblAssetID", "Asset ID", 3060, 990, 1380, 255, wo},
        {Kind::ComboBox, "cboAssetID", "", 4500, 960, 1320, 315, wo, -1, 0, 2},
        {Kind::Label, "lblSerialNo", "Serial Number", 5940, 990, 1560, 255, wo},
        {Kind::TextBox, "txtSerialNo", "", 7560, 960, 1260, 315, wo},
        {Kind::Label, "lblAssetDescr", "Asset Name", 120, 1350, 1260, 255, wo},
        {Kind::TextBox, "txtAssetDescr", "", 1440, 1320, 4380, 315, wo},
        {Kind::Label, "lblManufacturer", "Manufacturer", 5940, 1350, 1560, 255, wo},
        {Kind::TextBox, "txtManufacturer", "", 7560, 1320, 1260, 315, wo},
        {Kind::Label, "lblModelNo", "Model No", 120, 1710, 1260, 255, wo},
        {Kind::TextBox, "txtModelNo", "", 1440, 1680, 1500, 315, wo},
        {Kind::Label, "lblWarrantyFrom", "Warranty From", 3060, 1710, 1380, 255, wo},
        {Kind::TextBox, "txtWarrantyFrom", "", 4500, 1680, 1320, 315, wo},
        {Kind::Label, "lblWarrantyTo", "Warranty To", 5940, 1710, 1560, 255, wo},
        {Kind::TextBox, "txtWarrantyTo", "", 7560, 1680, 1260, 315, wo},
        {Kind::Image, "imgPhoto", "", 9000, 240, 3240, 1755, wo},
        {Kind::TabStrip, "tabOption", "", 120, 2100, 12360, 5400, wo},
    });
    // The members are looked up by the names declared above; a control renamed in the table must
    // be renamed here and in each findControl call that uses it.
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    cboWorksOrder = ctl<ComboBox>(this, "cboWorksOrder");
    cboWorksOrder->setToolTipText(QStringLiteral("Leave BLANK for a new works order"));
    cboAssetID = ctl<ComboBox>(this, "cboAssetID");
    cboAssetID->setToolTipText(QStringLiteral("Open the list to pick the asset from the tree"));
    cboPriority = ctl<ComboBox>(this, "cboPriority");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    imgPhoto = ctl<Image>(this, "imgPhoto");
    imgPhoto->setStretch(true);
    imgPhoto->setBorderStyle(1);
    tabPage = ctl<TabStrip>(this, "tabPage");
    tabPage->Tabs().Add(0, kList, QStringLiteral("List"));
    tabPage->Tabs().Add(0, kWorksOrders, QStringLiteral("Works Orders"));
    tabOption = ctl<TabStrip>(this, "tabOption");
    tabOption->Tabs().Add(0, kDetail, QStringLiteral("WO Detail"));
    tabOption->Tabs().Add(0, QStringLiteral("SAFETY"), QStringLiteral("Safety"))
        ->setToolTipText(QStringLiteral("Safe Handling Data and others"));
    tabOption->Tabs().Add(0, QStringLiteral("MANAGE"), QStringLiteral("Manage"));
    tabOption->Tabs().Add(0, QStringLiteral("INVOICE"), QStringLiteral("Invoices"));
}

// Builds the task and parts frames side by side: tasks end at 120 + 5940 = 6060 and parts begin at
// 6180. Neither covers the other, so tabTaskParts_Click switches between them by enabling one and
// disabling the other, and never hides them.
void frmAMSWorksOrder::declareDetail()
{
    const QString detail = QStringLiteral("fraDetail");
    const QString task = QStringLiteral("fraTask");
    const QString parts = QStringLiteral("fraParts");
    declareControls(this, {
        {Kind::Frame, detail, "Details", 180, 2520, 12240, 4920, QStringLiteral("fraWorksOrder")},
        {Kind::Frame, task, "Tasks", 120, 240, 5940, 4140, detail},
        {Kind::Label, "lblTaskNo", "Task", 120, 330, 600, 255, task},
        {Kind::TextBox, "txtTaskNo", "", 780, 300, 600, 315, task, -1, AlignCenter},
        {Kind::Label, "lblTaskCode", "Task Code", 1560, 330, 1000, 255, task},
        {Kind::ComboBox, "cboTaskCode", "", 2580, 300, 1560, 315, task},
        {Kind::Label, "lblTaskPrice", "Task Price", 4320, 330, 1500, 255, task},
        {Kind::TextBox, "txtTaskPrice", "", 4320, 600, 1500, 315, task, -1, AlignRight},
        {Kind::Label, "lblTaskDescr", "Task Description", 120, 690, 1800, 255, task},
        {Kind::TextBox, "txtTaskDescr", "", 120, 960, 5700, 780, task, -1, MultiLine | ScrollVertical},
        {Kind::FlexGrid, "grdTask", "", 120, 1860, 5700, 2160, task},
        {Kind::Frame, parts, "Parts Requirement", 6180, 240, 5940, 4140, detail},
        {Kind::Label, "lblLine", "Line", 120, 330, 600, 255, parts},
        {Kind::TextBox, "txtLine", "", 780, 300, 600, 315, parts, -1, AlignCenter},
        {Kind::Label, "lblItemNo", "Parts Number", 1560, 330, 1320, 255, parts},
        {Kind::ComboBox, "cboItemNo", "", 2940, 300, 2880, 315, parts},
        {Kind::Label, "lblQty", "Unit Quantity", 120, 690, 1200, 255, parts},
        {Kind::TextBox, "txtQty", "", 1380, 660, 1080, 315, parts, -1, AlignRight},
        {Kind::Label, "lblUnitPrice", "Unit Price", 2940, 690, 1000, 255, parts},
        {Kind::TextBox, "txtUnitPrice", "", 4020, 660, 1800, 315, parts, -1, AlignRight},
        {Kind::FlexGrid, "grdParts", "", 120, 1080, 5700, 2940, parts},
        {Kind::TabStrip, "tabTaskParts", "", 120, 4440, 1800, 390, detail},
        {Kind::ImageList, "imgIcons", "", 0, 0, 480, 480},
    });
    txtTaskNo = ctl<TextBox>(this, "txtTaskNo");
    txtLine = ctl<TextBox>(this, "txtLine");
    cboTaskCode = ctl<ComboBox>(this, "cboTaskCode");
    cboItemNo = ctl<ComboBox>(this, "cboItemNo");
    grdTask = ctl<FlexGrid>(this, "grdTask");
    grdParts = ctl<FlexGrid>(this, "grdParts");
    tabTaskParts = ctl<TabStrip>(this, "tabTaskParts");
    tabTaskParts->Tabs().Add(0, kTasks, QString())->setToolTipText(QStringLiteral("Tasks"));
    tabTaskParts->Tabs().Add(0, kParts, QString())->setToolTipText(QStringLiteral("Parts Requirement"));
    auto* icons = ctl<ImageList>(this, "imgIcons");
    // Pictures are numbered from 1 and tab icons from 0, so picture 1 goes on tab 0 (Tasks) and
    // picture 2 on tab 1 (Parts). The tabs have no caption; the icon and the tool tip are all that
    // tell them apart.
    for (int i = 1; i <= 2; ++i)
        icons->Add(ams::taskPartsPicture(i));
    for (int i = 1; i <= 2; ++i)
        tabTaskParts->setTabIcon(i - 1, icons->icon(i));
}

// Both frames take exactly the rectangle of fraDetail, so no more than one of the three may be
// visible at a time; tabOption_Click keeps that rule.
void frmAMSWorksOrder::declareSafetyAndManage()
{
    const QString safety = QStringLiteral("fraSafety");
    const QString manage = QStringLiteral("fraManage");
    const unsigned lines = MultiLine | ScrollVertical;
    declareControls(this, {
        {Kind::Frame, safety, "Safe Handling Info", 180, 2520, 12240, 4920, QStringLiteral("fraWorksOrder")},
        {Kind::Label, "lblRequestDescr", "Request Details", 120, 330, 1500, 255, safety},
        {Kind::TextBox, "txtRequestDescr", "", 1680, 300, 4200, 1020, safety, -1, lines},
        {Kind::Label, "lblResponse", "Response", 120, 1470, 1500, 255, safety},
        {Kind::TextBox, "txtResponse", "", 1680, 1440, 4200, 1020, safety, -1, lines},
        {Kind::Label, "lblSafetyNote", "Safe Handling", 120, 2610, 1500, 255, safety},
        {Kind::TextBox, "txtSafetyNote", "", 1680, 2580, 4200, 1020, safety, -1, lines},
        {Kind::FlexGrid, "grdStatus", "", 6000, 300, 6120, 4440, safety},
        {Kind::Frame, manage, "Manage", 180, 2520, 12240, 4920, QStringLiteral("fraWorksOrder")},
        {Kind::Label, "lblTechnician1", "Technician 1", 120, 330, 1500, 255, manage},
        {Kind::ComboBox, "cboTechnician1", "", 1680, 300, 2400, 315, manage},
        {Kind::Label, "lblTechnician2", "Technician 2", 120, 690, 1500, 255, manage},
        {Kind::ComboBox, "cboTechnician2", "", 1680, 660, 2400, 315, manage},
    });
    cboTechnician1 = ctl<ComboBox>(this, "cboTechnician1");
    cboTechnician2 = ctl<ComboBox>(this, "cboTechnician2");
    grdStatus = ctl<FlexGrid>(this, "grdStatus");
}

void frmAMSWorksOrder::declareList()
{
    const QString list = QStringLiteral("fraList");
    declareControls(this, {
        {Kind::Frame, list, "", 180, 900, 12600, 7620, QString(), -1, NoBorder},
        // The strip takes the list's whole width at load: it starts at the list's edge.
        {Kind::TabStrip, "tabStatus", "", 0, 120, 12360, 390, list},
        {Kind::FlexGrid, "grdList", "", 120, 540, 12360, 6960, list},
    });
    tabStatus = ctl<TabStrip>(this, "tabStatus");
    // The caption is what the user reads, the key is what tabStatus_Click sends as the status to
    // list. They differ on purpose: "Completed" sends CLOSED and "In Process" sends INPROCESS. A
    // caption can be reworded freely, a key cannot. "All" sends % through the same call, so the
    // handler needs no special case for it.
    struct StatusTab {
        const char* caption;
        const char* key;
    };
    for (const StatusTab& t : {StatusTab{"Data Entry", "DATA ENTRY"}, StatusTab{"Waiting", "WAITING"},
                               StatusTab{"Assigned", "ASSIGNED"}, StatusTab{"In Process", "INPROCESS"},
                               StatusTab{"Completed", "CLOSED"}, StatusTab{"Cancelled", "CANCELLED"},
                               StatusTab{"All", "%"}})
        tabStatus->Tabs().Add(0, QString::fromLatin1(t.key), QString::fromLatin1(t.caption));
    tabStatus->Tabs().Item(QStringLiteral("CANCELLED"))->setToolTipText(QStringLiteral("Cancelled"));
    grdList = ctl<FlexGrid>(this, "grdList");
}

void frmAMSWorksOrder::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, &frmAMSWorksOrder::tabPage_Click);
    connect(tabStatus, &TabStrip::Click, this, &frmAMSWorksOrder::tabStatus_Click);
    connect(tabOption, &TabStrip::Click, this, &frmAMSWorksOrder::tabOption_Click);
    connect(tabTaskParts, &TabStrip::Click, this, &frmAMSWorksOrder::tabTaskParts_Click);
    connect(grdList, &FlexGrid::Click, this, &frmAMSWorksOrder::grdList_Click);
    connect(grdTask, &FlexGrid::Click, this, &frmAMSWorksOrder::grdTask_Click);
    connect(grdParts, &FlexGrid::Click, this, &frmAMSWorksOrder::grdParts_Click);
    connect(cboWorksOrder, &ComboBox::DropDown, this, &frmAMSWorksOrder::cboWorksOrder_DropDown);
    connect(cboAssetID, &ComboBox::DropDown, this, &frmAMSWorksOrder::cboAssetID_DropDown);
    connect(cboCompany, &ComboBox::DropDown, this, &frmAMSWorksOrder::cboCompany_DropDown);
    connect(cboTaskCode, &ComboBox::DropDown, this, &frmAMSWorksOrder::cboTaskCode_DropDown);
    connect(cboItemNo, &ComboBox::DropDown, this, &frmAMSWorksOrder::cboItemNo_DropDown);
    // The key arrives by reference, so writing to it changes the character that is entered.
    // Lower-case letters become capitals, for example a (97) becomes A (65) and é (233) becomes É
    // (201). Codes below 97, such as digits, capitals and Backspace, are left as they are.
    connect(cboItemNo, &ComboBox::KeyPress, this, [](int& key) {
        if (key >= 97 && key <= 255)
            key = QChar(key).toUpper().unicode();
    });
    connect(tvwAssets, &TreeView::NodeClick, this, &frmAMSWorksOrder::tvwAssets_NodeClick);
}

// ---- load, activation, tool bar -----------------------------------------------------------

void frmAMSWorksOrder::loadScreen()
{
    // The company comes first because the list loaded further down takes it from this box through
    // helpCall.
    Show_Current_Company(cboCompany);
    // With a company already shown, the Tab key passes over the box; a mouse click still reaches
    // it.
    if (!vb::Trim(cboCompany->Text()).isEmpty())
        cboCompany->setFocusPolicy(Qt::ClickFocus);
    // The titles are set before any rows are loaded. The click handlers rely on this heading row
    // and treat a grid with fewer than two rows as empty.
    Load_Grid_Title(QStringLiteral("AMS_WO"), 1, *grdList, nullptr, QString());
    Load_Grid_Title(QStringLiteral("AMS_WO_TASKS"), 2, *grdTask, nullptr, QString());
    Load_Grid_Title(QStringLiteral("AMS_WO_PARTS"), 2, *grdParts, nullptr, QString());
    Load_Grid_Title(QStringLiteral("REQ_STATUS"), 0, *grdStatus, nullptr, QString());
    // The blank first entry lets the box stand for a works order with no priority.
    for (const QString& priority : {QString(), QStringLiteral("NORMAL"), QStringLiteral("URGENT")})
        cboPriority->AddItem(priority);
    // What the user only reads, on the information background.
    for (const char* name : {"txtStatus", "txtRequestNo", "txtSerialNo", "txtAssetDescr", "txtManufacturer",
                             "txtModelNo", "txtWarrantyFrom", "txtWarrantyTo", "txtRequestDescr", "txtSafetyNote",
                             "txtTaskNo", "txtLine"})
        Set_Control_Locked(findControl(this, QString::fromLatin1(name)), true, 0);
    for (ComboBox* list : {cboAssetID, cboPriority})
        list->setBackColor(vbInfoBackground);
    cmdClear();
    // The three handlers are run by hand so that the frames agree with the selected tabs from the
    // start. tabPage_Click also loads the list when its page is selected, tabOption_Click sets the
    // key that Clear and Save test, and tabTaskParts_Click enables the matching side.
    tabPage_Click();
    tabOption_Click();
    tabTaskParts_Click();
}

// Everything after the base call happens at the first activation only. The width handed back when
// the tree is loaded and closed is kept, because toggleTree and showAssetData are given it later.
// The status tabs are fitted to the list frame's width at the same time.
void frmAMSWorksOrder::Form_Activate()
{
    Screen::Form_Activate();
    if (!firstActivation_)
        return;
    m_dTreeWidth = ams::loadAndCloseTree(this);
    ams::fitStatusTabs(tabStatus, asControl(findControl(this, QStringLiteral("fraList")))->Width());
    firstActivation_ = false;
}

// Empties only the entry boxes of the side in use; the header and the grids stay. On the other
// option pages it does nothing. Clearing a task also empties txtTaskNo, and clearing a part
// empties txtLine, so the next Save carries no task or line number.
void frmAMSWorksOrder::cmdClear()
{
    if (m_sOptionKey != kDetail)
        return;
    if (taskPartsKey() == kTasks)
        clearTask();
    else
        clearPart();
}

// Acts only while the detail page is shown, then saves either the works order with its current
// task or a single part, depending on the Tasks/Parts tab.
void frmAMSWorksOrder::cmdSave()
{
    if (m_sOptionKey != kDetail)
        return;
    if (taskPartsKey() == kTasks)
        Save_Works_Order();
    else
        Save_Part();
}

// Deletes at one of three levels, decided by which numbers are filled in: a parts line, a task, or
// the whole works order. A works order number is needed in every case.
void frmAMSWorksOrder::cmdDelete()
{
    if (vb::Trim(cboWorksOrder->Text()).isEmpty())
        return;
    // On the parts side a line must have been picked. Without this check a blank line would be
    // sent with the task number, which is the form used to delete the task itself.
    const bool partsPage = taskPartsKey() == kParts;
    if (partsPage && vb::Trim(txtLine->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Parts line not specified."), QStringLiteral("Deletion aborted."),
                     platform::vbCritical);
        return;
    }
    // What goes follows the page shown: on the task page a parts line read earlier is
    // not sent with the task.
    const QString task = txtTaskNo->Text();
    const QString line = partsPage ? txtLine->Text() : QString();
    // Only cancelling the whole works order is confirmed first. With task 2 and no line, the
    // joined text is "2" and the call goes out without a question; with both blank the user must
    // answer Yes. On the parts side the check above means the text is not blank here.
    if (vb::Trim(task + line).isEmpty()
        && platform::ui().msgBox(Translate(QStringLiteral("Cancel Works Order?")), platform::vbYesNo, g_sAppTitle)
               != platform::vbYes)
        return;
    const QString call = QStringLiteral("ams_works_order_delete ")
                         + QStringList{Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")),
                                       Sql_Value(company(), QStringLiteral("C")),
                                       Sql_Value(cboWorksOrder->Text(), QStringLiteral("C")),
                                       Sql_Value(task, QStringLiteral("N")), Sql_Value(line, QStringLiteral("N"))}
                               .join(QStringLiteral(", "));
    // When the update fails nothing is reloaded or cleared, so the entries stay on the screen.
    if (!Execute_Update(call))
        return;
    // Reloads only what the deletion touched, from the narrowest level up: the parts grid, the
    // task grid, or the whole works order so that its header is read again. The local copies of
    // the numbers pick the branch, and the boxes are emptied only after the reload.
    if (!vb::Trim(line).isEmpty())
        Load_Parts();
    else if (!vb::Trim(task).isEmpty())
        Load_Tasks();
    else
        Get_Works_Order();
    cmdClear();
}

// ---- pages -------------------------------------------------------------------------------

QString frmAMSWorksOrder::company() const
{
    return cboCompany->Text();
}

// Answers an empty text when no tab is selected. cmdClear and cmdSave test for kTasks alone, so
// anything else counts as the parts side there.
QString frmAMSWorksOrder::taskPartsKey() const
{
    Tab* tab = tabTaskParts->SelectedItem();
    return tab ? tab->Key() : QString();
}

// Builds the call behind the grids and single-record reads. The kind and the company always come
// first, then the values in the order given. The list sends AMS_WO, the company, a blank works
// order and a status such as WAITING; Get_Works_Order sends the same kind with a works order
// number and no status.
QString frmAMSWorksOrder::helpCall(const char* kind, const QStringList& values) const
{
    return framework::callText(QStringLiteral("frmPopupHelp_grid_get "),
                               QStringList{QString::fromLatin1(kind), company()} + values);
}

void frmAMSWorksOrder::tabPage_Click()
{
    // The screen is disabled while the pages change and the list loads. There must be no return
    // between here and the enabling at the end, or the screen would stay disabled.
    Enable_Screen(this, false);
    tabPage->setEnabled(false);
    Tab* tab = tabPage->SelectedItem();
    const QString key = tab ? tab->Key() : QString();
    findControl(this, QStringLiteral("fraList"))->setVisible(key == kList);
    findControl(this, QStringLiteral("fraWorksOrder"))->setVisible(key == kWorksOrders);
    tabOption->setVisible(key == kWorksOrders);
    if (key == kList)
        tabStatus_Click();
    // Waiting events are handled while the controls are still disabled, so clicks made during the
    // load do not start another page change. Enabling first would let them through.
    vb::DoEvents();
    tabPage->setEnabled(true);
    Enable_Screen(this, true);
}

// Lists the company's works orders with the selected tab's status. The remembered row goes back to
// 0, the heading row, because the old row number means nothing in the reloaded grid.
void frmAMSWorksOrder::tabStatus_Click()
{
    Tab* tab = tabStatus->SelectedItem();
    Load_Grid(*grdList, helpCall("AMS_WO", {QString(), tab ? tab->Key() : QString()}));
    m_nListRow = 0;
}

// Remembers the chosen key, which cmdClear and cmdSave test, and shows the frame that belongs to
// it. The frames overlap, so each one is set on every call, the unselected ones to hidden.
void frmAMSWorksOrder::tabOption_Click()
{
    Tab* tab = tabOption->SelectedItem();
    m_sOptionKey = tab ? tab->Key() : QString();
    findControl(this, QStringLiteral("fraDetail"))->setVisible(m_sOptionKey == kDetail);
    findControl(this, QStringLiteral("fraSafety"))->setVisible(m_sOptionKey == u"SAFETY");
    findControl(this, QStringLiteral("fraManage"))->setVisible(m_sOptionKey == u"MANAGE");
}

void frmAMSWorksOrder::tabTaskParts_Click()
{
    const QString key = taskPartsKey();
    // Parts belong to a task, so the parts side cannot be entered until a task number is shown.
    // The selection goes back to Tasks and the handler leaves before it loads parts or changes
    // which frame is enabled.
    if (key == kParts && vb::Trim(txtTaskNo->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please select Task to update parts for."), QString(), platform::vbCritical);
        tabTaskParts->Tabs().Item(kTasks)->setSelected(true);
        return;
    }
    if (key == kParts)
        Load_Parts();
    findControl(this, QStringLiteral("fraTask"))->setEnabled(key == kTasks);
    findControl(this, QStringLiteral("fraParts"))->setEnabled(key == kParts);
}

// ---- the list and the works order ---------------------------------------------------------

void frmAMSWorksOrder::grdList_Click()
{
    // One row means headings only, so there is nothing to pick.
    if (grdList->Rows() < 2)
        return;
    m_nListRow = Grid_Select_Row(m_nListRow, *grdList);
    // Column 0 holds the works order number. It is put in the box first because Get_Works_Order
    // takes its key from there.
    Combo_Show_Value(cboWorksOrder, grdList->TextMatrix(grdList->Row(), 0));
    Get_Works_Order();
}

void frmAMSWorksOrder::cboWorksOrder_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboWorksOrder);
    if (cboWorksOrder->Text().isEmpty()) {
        tabPage->Tabs().Item(1)->setSelected(true);
    } else {
        Popup_Help_Ex(QStringLiteral("AMS_WO"), cboWorksOrder,
                      {company(), cboWorksOrder->Text(), QStringLiteral("DATA ENTRY")});
    }
    // Returns at once when the box is still blank; otherwise the works order is read again, even
    // if the lookup left the number unchanged.
    Get_Works_Order();
}

// Reads the works order named in the box and shows it in full: header, then asset, then tasks. If
// the box is blank or no row comes back, it leaves before touching any control, so the works order
// shown earlier stays complete.
void frmAMSWorksOrder::Get_Works_Order()
{
    if (vb::Trim(cboWorksOrder->Text()).isEmpty())
        return;
    auto rs = ams::firstRow(helpCall("AMS_WO", {cboWorksOrder->Text()}));
    if (!rs)
        return;
    // Reads from the open record set, so it may be used only before the Close below.
    auto text = [&](const char* column) { return rs->Text(QString::fromLatin1(column)); };
    Combo_Show_Value(cboWorksOrder, text("works_order"));
    Combo_Show_Value(cboPriority, text("Priority"));
    Combo_Show_Value(cboTechnician1, text("technician1"));
    Combo_Show_Value(cboTechnician2, text("technician2"));
    Combo_Show_Value(cboAssetID, text("asset_id"));
    txtStatus->setText(text("Status"));
    const std::pair<const char*, const char*> boxes[] = {{"txtWOdate", "wo_date"},
                                                         {"txtRefNo", "ref_no"},
                                                         {"txtRequestNo", "request_no"},
                                                         {"txtRequestBy", "request_by"},
                                                         {"txtRequestDescr", "request_desc"}};
    for (const auto& [box, column] : boxes)
        controls::setText(findControl(this, QString::fromLatin1(box)), vb::CStr(rs->Fields(QString::fromLatin1(column))));
    rs->Close();
    // The task and parts of the works order shown before are not this one's: a Save
    // would otherwise send them with it.
    clearTask();
    clearPart();
    // Keeps the heading row and drops the parts of the earlier works order. Load_Parts cannot do
    // this here, since it returns early while no task number is shown.
    grdParts->setRows(1);
    m_nPartsRow = 0;
    // Back to Tasks, because the task number has just been emptied and the parts side needs one.
    tabTaskParts->Tabs().Item(kTasks)->setSelected(true);
    // The asset box was filled from the row above, so this looks up the asset of the new works
    // order and not of the one before.
    Get_Asset_Data(cboAssetID->Text());
    Load_Tasks();
}

// Fills the asset's boxes from the named columns, each pair being a box and its column. Both a
// works order being read and a click in the tree come through here, so a new asset box needs only
// one more pair.
void frmAMSWorksOrder::Get_Asset_Data(const QString& assetId)
{
    ams::showAssetData(this, company(), assetId,
                       {{"txtSerialNo", "Serial_No"},
                        {"txtAssetDescr", "asset_descr"},
                        {"txtManufacturer", "manufacturer"},
                        {"txtModelNo", "model"},
                        {"txtWarrantyFrom", "warranty_from"},
                        {"txtWarrantyTo", "warranty_to"},
                        {"txtSafetyNote", "safety_note"}},
                       m_dTreeWidth);
}

// The box does not offer a list of its own: opening it slides the tree open or closed, using the
// width kept at the first activation. Events are then run so that the change is seen at once.
void frmAMSWorksOrder::cboAssetID_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboAssetID);
    ams::toggleTree(tvwAssets, m_dTreeWidth);
    vb::DoEvents();
}

void frmAMSWorksOrder::tvwAssets_NodeClick(Node* node)
{
    if (!node)
        return;
    Enable_Screen(this, false);
    // A node that does not stand for an asset gives an empty id, and the asset shown is then left
    // alone. Both outcomes reach the line that enables the screen again.
    const QString assetId = ams::assetIdOfNode(node->Key());
    if (!assetId.isEmpty())
        Get_Asset_Data(assetId);
    Enable_Screen(this, true);
}

void frmAMSWorksOrder::cboCompany_DropDown()
{
    ams::chooseCompany(cboCompany);
    // The tree and the list follow the company chosen.
    ams::loadCompanyTree(this);
    // In Qt, isHidden tells whether the frame itself was hidden, which is what tabPage_Click sets,
    // whatever the state of the window around it. A hidden list needs no reload now: tabPage_Click
    // loads it for the new company when its page is next chosen.
    if (!findControl(this, QStringLiteral("fraList"))->isHidden())
        tabStatus_Click();
}

// ---- tasks and parts ------------------------------------------------------------------------

void frmAMSWorksOrder::Load_Tasks()
{
    // Without a works order number the grid is left as it is. After a load the remembered row
    // starts again from the headings.
    if (vb::Trim(cboWorksOrder->Text()).isEmpty())
        return;
    Load_Grid(*grdTask, helpCall("AMS_WO_TASKS", {cboWorksOrder->Text()}));
    m_nTaskRow = 0;
}

// Needs both the works order and the task number, since a part is listed under one task of one
// works order. If either is blank the grid is not touched, so a caller that wants it emptied must
// do that itself, as Get_Works_Order does.
void frmAMSWorksOrder::Load_Parts()
{
    if (vb::Trim(cboWorksOrder->Text()).isEmpty() || vb::Trim(txtTaskNo->Text()).isEmpty())
        return;
    Load_Grid(*grdParts, helpCall("AMS_WO_PARTS", {cboWorksOrder->Text(), txtTaskNo->Text()}));
    m_nPartsRow = 0;
}

void frmAMSWorksOrder::grdTask_Click()
{
    if (grdTask->Rows() < 2)
        return;
    m_nTaskRow = Grid_Select_Row(m_nTaskRow, *grdTask);
    // The task number goes into its box before anything is read: the query below and Load_Parts
    // both take it from there.
    txtTaskNo->setText(grdTask->TextMatrix(grdTask->Row(), 0));
    auto rs = ams::firstRow(helpCall("AMS_WO_TASKS", {cboWorksOrder->Text(), txtTaskNo->Text()}));
    if (!rs)
        return;
    Combo_Show_Value(cboTaskCode, rs->Text(QStringLiteral("task_code")));
    controls::setText(findControl(this, QStringLiteral("txtTaskPrice")), vb::CStr(rs->Fields(QStringLiteral("task_price"))));
    controls::setText(findControl(this, QStringLiteral("txtTaskDescr")), rs->Text(QStringLiteral("task_descr")));
    rs->Close();
    // The parts are loaded whichever side is selected, so the parts grid beside the tasks follows
    // the task picked.
    Load_Parts();
}

void frmAMSWorksOrder::grdParts_Click()
{
    if (grdParts->Rows() < 2)
        return;
    m_nPartsRow = Grid_Select_Row(m_nPartsRow, *grdParts);
    txtLine->setText(grdParts->TextMatrix(grdParts->Row(), 0));
    // Five values pick out one part: kind, company, works order, task and line. The task and line
    // are passed as N and the others as C, matching how Save_Part sends the same numbers.
    const QString call = QStringLiteral("frmPopupHelp_grid_get ")
                         + QStringList{Sql_Value(QStringLiteral("AMS_WO_PARTS"), QStringLiteral("C")),
                                       Sql_Value(company(), QStringLiteral("C")),
                                       Sql_Value(cboWorksOrder->Text(), QStringLiteral("C")),
                                       Sql_Value(txtTaskNo->Text(), QStringLiteral("N")),
                                       Sql_Value(txtLine->Text(), QStringLiteral("N"))}
                               .join(QStringLiteral(", "));
    auto rs = ams::firstRow(call);
    if (!rs)
        return;
    // The line number is shown as the server returns it, since Save_Part and cmdDelete send this
    // box back as the part's key.
    txtLine->setText(rs->Text(QStringLiteral("Line_No")));
    Combo_Show_Value(cboItemNo, rs->Text(QStringLiteral("item_no")));
    controls::setText(findControl(this, QStringLiteral("txtQty")), vb::CStr(rs->Fields(QStringLiteral("Qty"))));
    controls::setText(findControl(this, QStringLiteral("txtUnitPrice")),
                      vb::CStr(rs->Fields(QStringLiteral("unit_price"))));
    rs->Close();
}

void frmAMSWorksOrder::cboTaskCode_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboTaskCode);
    Parameter_Help(QStringLiteral("TASK_CODE"), cboTaskCode, findControl(this, QStringLiteral("txtTaskDescr")),
                   QString());
}

void frmAMSWorksOrder::cboItemNo_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboItemNo);
    QString item = cboItemNo->Text();
    Item_Help(cboItemNo, company(), item, QStringLiteral("ALL"), QStringLiteral("ACTIVE"), nullptr, QString());
}

// Emptying txtTaskNo matters most: until another task is picked, the parts side is refused and
// Load_Parts does nothing. The task grid keeps its rows.
void frmAMSWorksOrder::clearTask()
{
    txtTaskNo->setText(QString());
    cboTaskCode->Clear();
    for (const char* box : {"txtTaskDescr", "txtTaskPrice"})
        controls::setText(findControl(this, QString::fromLatin1(box)), QString());
}

// Leaves txtTaskNo alone, so further parts can be entered for the same task.
void frmAMSWorksOrder::clearPart()
{
    txtLine->setText(QString());
    cboItemNo->Clear();
    for (const char* box : {"txtQty", "txtUnitPrice"})
        controls::setText(findControl(this, QString::fromLatin1(box)), QString());
}

// ---- saving ----------------------------------------------------------------------------------

void frmAMSWorksOrder::Save_Works_Order()
{
    auto c = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
    auto box = [this](const char* name) { return controls::text(findControl(this, QString::fromLatin1(name))); };
    // The values are passed by position, so their order must match the procedure's parameters; one
    // added or moved here shifts the meaning of those after it. They come from all the option
    // pages, so the response and both technicians travel with each save of a task. Only the task
    // number is sent as N; the price goes as C. A new works order is sent with its number blank.
    const QStringList values = {c(g_oLogin->User_ID()),        c(QStringLiteral("Y")),
                                c(QString()),                  c(company()),
                                c(cboWorksOrder->Text()),      c(cboAssetID->Text()),
                                c(box("txtRequestNo")),        c(box("txtRefNo")),
                                c(box("txtResponse")),         Sql_Value(txtTaskNo->Text(), QStringLiteral("N")),
                                c(cboTaskCode->Text()),        c(box("txtTaskDescr")),
                                c(box("txtTaskPrice")),        c(cboTechnician1->Text()),
                                c(cboTechnician2->Text())};
    auto rs = ams::firstRow(QStringLiteral("ams_works_master_update ") + values.join(QStringLiteral(", ")));
    if (!rs)
        return;
    // Shows the number that came back, which for a new works order replaces the blank one.
    // Load_Tasks below needs it in the box.
    Combo_Show_Value(cboWorksOrder, rs->Text(QStringLiteral("works_order")));
    // A refusal about a works order the server does not know answers no status: the box
    // keeps the one shown, which the screen's rules go by.
    if (const QString answered = rs->Text(QStringLiteral("Status")); !vb::Trim(answered).isEmpty())
        txtStatus->setText(answered);
    // Read before the record set is closed; the message below uses this copy.
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // The message is shown for success as well as refusal: a status of -1 appears as critical, 0
    // or 1 as information. The task grid is reloaded either way and the task boxes keep what was
    // typed.
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    Load_Tasks();
}

void frmAMSWorksOrder::Save_Part()
{
    auto c = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
    auto n = [](const QString& text) { return Sql_Value(text, QStringLiteral("N")); };
    auto box = [this](const char* name) { return controls::text(findControl(this, QString::fromLatin1(name))); };
    // Passed by position, like the works order's values. Here the quantity and unit price go as N,
    // together with the task and line numbers. The line is blank when the part boxes were cleared
    // and no parts row was picked since.
    const QStringList values = {c(g_oLogin->User_ID()), c(company()),      c(cboWorksOrder->Text()),
                                n(txtTaskNo->Text()),   n(txtLine->Text()), c(cboItemNo->Text()),
                                n(box("txtQty")),       n(box("txtUnitPrice"))};
    auto rs = ams::firstRow(QStringLiteral("ams_works_parts_update ") + values.join(QStringLiteral(", ")));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // Only a status of exactly 0 goes through without a message. A positive one is shown as
    // information and a negative one as critical; both stop here, leaving the entries in the boxes
    // to be corrected and saved again.
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus > 0 ? platform::vbInformation : platform::vbCritical);
        return;
    }
    // The grid is reloaded to show the saved part, then the part boxes are emptied. The task
    // number stays, so the next part can be typed straight away.
    Load_Parts();
    cmdClear();
}
