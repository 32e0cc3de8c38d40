// The warehouse task screen's frame: its controls, load and activation, the operator and
// his task priorities, the task list, the clearing of list and panel, the look-ups of
// the client and task-type boxes, Clear, Help and close.

#include "tasks/frmWhseTask.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QStyle>

using namespace controls;

namespace tasks {

// Keeps one entry per movement type: a known kind gets its description replaced in place, a new
// one goes to the end. Adding "P" twice therefore leaves one "P" with the second description, at
// its first position.
void TaskPriorities::add(const QString& kind, const QString& description)
{
    for (auto& entry : entries_) {
        if (entry.first == kind) {
            entry.second = description;
            return;
        }
    }
    entries_.append({kind, description});
}

// The kind is matched exactly, case included, by a walk from the front, so "p" does not find "P".
bool TaskPriorities::contains(const QString& kind) const
{
    for (const auto& entry : entries_)
        if (entry.first == kind)
            return true;
    return false;
}

// An unknown kind gives a null string rather than an error. Load_Task_List relies on that: the
// task type box then simply shows nothing after the dash.
QString TaskPriorities::value(const QString& kind) const
{
    for (const auto& entry : entries_)
        if (entry.first == kind)
            return entry.second;
    return QString();
}

// The kinds come out in the order in which they were first added, which for an operator is the row
// order of get_tasks_priorities.
QStringList TaskPriorities::kinds() const
{
    QStringList kinds;
    for (const auto& entry : entries_)
        kinds << entry.first;
    return kinds;
}

} // namespace tasks

namespace {

// Tag that an opener puts on txtOrderNo after filling in works order, client and order number.
// Form_Activate takes it as the request to assign at once and removes it.
const QString kAutoAssign = QStringLiteral("AUTO_ASSIGN");

// Configuration switches count as on only when they are exactly "Y".
bool configOn(const char* code)
{
    // The comparison is case-sensitive, so a "y" or "1" arriving here leaves the switch off, as
    // does an empty value.
    return Get_System_Config_Value(QString::fromLatin1(code), QString()).toString() == u"Y";
}

} // namespace

// The order of the calls matters. The pages name fraTextBoxes as their parent, so declarePanel
// comes before declarePages, and connectEvents uses the control pointers that the declaring
// methods set, so it has to follow them.
frmWhseTask::frmWhseTask() : Screen(QStringLiteral("frmWhseTask"), 15060, 9120)
{
    setCaption(QStringLiteral("Process -Warehouse Tasks"));
    declareControls(this, {{Kind::FlexGrid, "Grid", "", 120, 120, 10320, 3480}});
    Grid = ctl<FlexGrid>(this, "Grid");
    declarePanel();
    declarePages();
    declareWorksOrder();
    declareCommands();
    connectEvents();
    connectFieldRules();
}

frmWhseTask::~frmWhseTask() = default;

// ---- the controls ----------------------------------------------------------------------------

void frmWhseTask::declareWorksOrder()
{
    // The frame's name doubles as the parent entry of the rows below, whose positions count from
    // the frame's corner. The frame itself starts at 10560, 120 to the right of the grid's edge
    // (120 + 10320), and ends at 14940, 120 short of the form's width.
    const QString wo = QStringLiteral("fraWorkOrder");
    declareControls(this, {
        {Kind::Frame, wo, "Works Order", 10560, 60, 4380, 3540},
        {Kind::Label, "lblOperator", "Operator", 120, 330, 1320, 255, wo},
        {Kind::ComboBox, "cboOperator", "", 1500, 300, 2760, 315, wo, -1, 0, 2},
        {Kind::Label, "lblWoNo", "Works Order #", 120, 750, 1320, 255, wo},
        {Kind::ComboBox, "cboWoNo", "", 1500, 720, 2760, 315, wo},
        {Kind::Label, "lblStatus", "Status", 120, 1170, 1320, 255, wo},
        {Kind::TextBox, "txtStatus", "", 1500, 1140, 2760, 315, wo},
        {Kind::Label, "lblClient", "Client", 120, 1590, 1320, 255, wo},
        {Kind::ComboBox, "cboClient", "", 1500, 1560, 2760, 315, wo},
        {Kind::Label, "lblTaskType", "Task Type", 120, 2010, 1320, 255, wo},
        {Kind::ComboBox, "cboTaskType", "", 1500, 1980, 2760, 315, wo},
        {Kind::Label, "lblOrderNo", "Order No", 120, 2430, 1320, 255, wo},
        {Kind::TextBox, "txtOrderNo", "", 1500, 2400, 2760, 315, wo},
    });
    // Controls are fetched by the names given in the rows above, so a name changed there has to be
    // changed here too.
    cboOperator = ctl<ComboBox>(this, "cboOperator");
    cboOperator->setToolTipText(QStringLiteral("Operator ID"));
    cboWoNo = ctl<ComboBox>(this, "cboWoNo");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    txtStatus->setMaxLength(20);
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboClient->setToolTipText(QStringLiteral("Client Code"));
    cboTaskType = ctl<ComboBox>(this, "cboTaskType");
    txtOrderNo = ctl<TextBox>(this, "txtOrderNo");
    // This label is kept as a member because Load_Task_List changes its caption with the movement
    // type.
    lblOrderNo = ctl<Label>(this, "lblOrderNo");
}

// Only the buttons that other code reaches through a member are fetched here. The pallet label,
// operator works order and item label buttons have no member; connectEvents finds them by name.
void frmWhseTask::declareCommands()
{
    const QString cmd = QStringLiteral("fraCommand");
    declareControls(this, {
        {Kind::Frame, cmd, "", 10560, 3660, 4380, 5340},
        {Kind::CommandButton, "cmdPrintLabel", "Pallet Label", 180, 240, 4020, 480, cmd},
        {Kind::CommandButton, "cmdPrtConsolWO", "Operator WOs", 180, 840, 4020, 480, cmd},
        {Kind::CommandButton, "cmdLabelUtility", "Item Labels", 180, 1440, 4020, 480, cmd},
        {Kind::CommandButton, "cmdPallet", "Plt Dimensions", 180, 2040, 4020, 480, cmd},
        {Kind::CommandButton, "cmdVAService", "VA Services", 180, 2640, 4020, 480, cmd},
        {Kind::CommandButton, "cmdAlternatePicks", "Alternate Picks", 180, 3240, 4020, 480, cmd},
        {Kind::CommandButton, "cmdConfirmTask", "Confirm Task", 180, 3960, 4020, 540, cmd},
        {Kind::CommandButton, "cmdConfirmALL", "Confirm ALL", 180, 4620, 4020, 540, cmd},
    });
    fraCommand = ctl<Frame>(this, "fraCommand");
    cmdConfirmTask = ctl<CommandButton>(this, "cmdConfirmTask");
    cmdConfirmALL = ctl<CommandButton>(this, "cmdConfirmALL");
    cmdAlternatePicks = ctl<CommandButton>(this, "cmdAlternatePicks");
    cmdVAService = ctl<CommandButton>(this, "cmdVAService");
    cmdPallet = ctl<CommandButton>(this, "cmdPallet");
}

void frmWhseTask::declarePanel()
{
    // Two levels of nesting: fraLocation is itself a child of fraTextBoxes, so its row has to
    // stand before the rows of the warehouse, location, area and check digit controls that name it
    // as parent.
    const QString panel = QStringLiteral("fraTextBoxes");
    const QString loc = QStringLiteral("fraLocation");
    declareControls(this, {
        {Kind::Frame, panel, "Task", 120, 3660, 10320, 5340},
        {Kind::Label, "lblTaskNo", "Task", 120, 330, 600, 255, panel},
        {Kind::TextBox, "txtTaskNo", "", 780, 300, 720, 315, panel, -1, AlignCenter},
        {Kind::Label, "lblActivity", "Activity", 1680, 330, 780, 255, panel},
        {Kind::TextBox, "txtActivity", "", 2520, 300, 720, 315, panel, -1, AlignCenter},
        {Kind::Label, "lblItemNo", "Item Code", 3420, 330, 1080, 255, panel},
        {Kind::ComboBox, "cboItemNo", "", 4560, 300, 2160, 315, panel},
        {Kind::Label, "lblGrade", "Item Grade", 6900, 330, 1080, 255, panel},
        {Kind::ComboBox, "cboGrade", "", 8040, 300, 1320, 315, panel},
        {Kind::Label, "lblItemName", "Item Description", 120, 720, 1560, 255, panel},
        {Kind::TextBox, "txtItemName", "", 1740, 690, 7620, 315, panel},
        {Kind::Label, "lblAssignedPallet", "Source Pallet", 120, 1110, 1560, 255, panel},
        {Kind::TextBox, "txtAssignedPallet", "", 1740, 1080, 1980, 315, panel},
        {Kind::Label, "lblPallet", "Destination Pallet", 3900, 1110, 1680, 255, panel},
        {Kind::TextBox, "txtPallet", "", 5640, 1080, 1980, 315, panel},
        {Kind::CommandButton, "cmdNewPallet", "", 7650, 1080, 360, 315, panel},
        {Kind::Label, "lblLooseQty", "Quantity (Loose)", 120, 1500, 1560, 255, panel},
        {Kind::TextBox, "txtLooseQty", "", 1740, 1470, 1320, 315, panel, -1, AlignRight},
        {Kind::Label, "lblLooseUnit", "UOM (Loose)", 3900, 1500, 1680, 255, panel},
        {Kind::TextBox, "txtLooseUnit", "", 5640, 1470, 1080, 315, panel},
        {Kind::Frame, loc, "", 120, 1860, 10080, 720, panel},
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 300, 1020, 255, loc},
        {Kind::TextBox, "txtWarehouse", "", 1200, 270, 1320, 315, loc},
        {Kind::Label, "lblLocation", "Location", 2700, 300, 900, 255, loc},
        {Kind::TextBox, "txtLocation", "", 3600, 270, 1680, 315, loc},
        {Kind::CommandButton, "cmdLocation", "", 5310, 270, 360, 315, loc},
        {Kind::Label, "lblArea", "Zone / Area", 5880, 300, 1140, 255, loc},
        {Kind::TextBox, "txtArea", "", 7080, 270, 900, 315, loc},
        {Kind::Label, "lblCheckDigit", "Check Digit", 8160, 300, 1080, 255, loc},
        {Kind::TextBox, "txtCheckDigit", "", 9300, 270, 600, 315, loc, -1, AlignCenter},
        {Kind::TabStrip, "tabAttribute", "", 120, 2700, 10080, 390, panel},
    });
    // The whole quantity and unit only carry the task's values to the close calls.
    declareControls(this, {
        {Kind::TextBox, "txtWholeQty", "", 120, 9000, 900, 315, QString(), -1, Hidden},
        {Kind::TextBox, "txtWholeUnit", "", 1080, 9000, 900, 315, QString(), -1, Hidden},
    });
    // The tool tip on the whole frame tells the user why the tasks may not be selectable while
    // value-added services are still open.
    fraTextBoxes = ctl<Frame>(this, "fraTextBoxes");
    fraTextBoxes->setToolTipText(QStringLiteral("Selection of tasks is enabled only after VA Services is updated"));
    txtTaskNo = ctl<TextBox>(this, "txtTaskNo");
    txtActivity = ctl<TextBox>(this, "txtActivity");
    cboItemNo = ctl<ComboBox>(this, "cboItemNo");
    cboGrade = ctl<ComboBox>(this, "cboGrade");
    txtItemName = ctl<TextBox>(this, "txtItemName");
    txtItemName->setMaxLength(80);
    txtAssignedPallet = ctl<TextBox>(this, "txtAssignedPallet");
    txtPallet = ctl<TextBox>(this, "txtPallet");
    txtPallet->setMaxLength(18);
    cmdNewPallet = ctl<CommandButton>(this, "cmdNewPallet");
    cmdNewPallet->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cmdNewPallet->setToolTipText(QStringLiteral("New Pallet"));
    txtLooseQty = ctl<TextBox>(this, "txtLooseQty");
    txtLooseQty->setMaxLength(15);
    txtLooseUnit = ctl<TextBox>(this, "txtLooseUnit");
    txtLooseUnit->setMaxLength(10);
    // Hidden, but full text boxes all the same: they hold a task's values between calls, and
    // Clear_Task_Panel has to empty them like the visible ones, or the last task's quantity would
    // stay behind.
    txtWholeQty = ctl<TextBox>(this, "txtWholeQty");
    txtWholeQty->setMaxLength(15);
    txtWholeUnit = ctl<TextBox>(this, "txtWholeUnit");
    txtWholeUnit->setMaxLength(10);
    txtWarehouse = ctl<TextBox>(this, "txtWarehouse");
    txtLocation = ctl<TextBox>(this, "txtLocation");
    txtArea = ctl<TextBox>(this, "txtArea");
    txtCheckDigit = ctl<TextBox>(this, "txtCheckDigit");
    for (TextBox* box : {txtWarehouse, txtLocation, txtArea})
        box->setMaxLength(20);
    txtCheckDigit->setMaxLength(2);
    cmdLocation = ctl<CommandButton>(this, "cmdLocation");
    cmdLocation->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdLocation->setToolTipText(QStringLiteral("Location Query"));
    // The tabs have no page of their own; they only stand for the frames that declarePages lays
    // below the strip. The order of adding counts, since setUpPanel selects the first tab by
    // position and leaves fraPage1 showing to match it.
    tabAttribute = ctl<TabStrip>(this, "tabAttribute");
    tabAttribute->Tabs().Add(0, QStringLiteral("PG1"), QStringLiteral("List1"))
        ->setToolTipText(QStringLiteral("Attributes Group 1"));
    tabAttribute->Tabs().Add(0, QStringLiteral("PG2"), QStringLiteral("List2"))
        ->setToolTipText(QStringLiteral("Attributes Group 2"));
    tabAttribute->Tabs().Add(0, QStringLiteral("REASON"), QStringLiteral("Reason"))
        ->setToolTipText(QStringLiteral("Reason Code and Remarks"));
    tabAttribute->Tabs().Add(0, QStringLiteral("PHOTO"), QStringLiteral("Photo"))
        ->setToolTipText(QStringLiteral("Photo of Product"));
}

// Five frames share one rectangle (120, 3090, 10080 by 2130), directly below the tab strip, which
// ends at 2700 + 390 = 3090. Only one of them may be visible at a time, or they cover each other.
// fraPage3 starts out hidden by its flag; setUpPanel hides three others and leaves fraPage1.
void frmWhseTask::declarePages()
{
    const QString panel = QStringLiteral("fraTextBoxes");
    const QString p1 = QStringLiteral("fraPage1");
    const QString p2 = QStringLiteral("fraPage2");
    const QString reason = QStringLiteral("fraReason");
    const QString photo = QStringLiteral("fraPhoto");
    const QString p3 = QStringLiteral("fraPage3");
    declareControls(this, {
        {Kind::Frame, p1, "", 120, 3090, 10080, 2130, panel},
        {Kind::Label, "lblLot", "Lot Number", 120, 270, 1500, 255, p1},
        {Kind::TextBox, "txtLot", "", 1680, 240, 2400, 315, p1},
        {Kind::Label, "lblBatch", "Batch Number", 120, 690, 1500, 255, p1},
        {Kind::TextBox, "txtBatch", "", 1680, 660, 2400, 315, p1},
        {Kind::Label, "lblExpiry", "Expiry Date", 120, 1110, 1500, 255, p1},
        {Kind::TextBox, "txtExpiry", "", 1680, 1080, 2400, 315, p1},
        {Kind::Label, "lblProd", "Production Date", 120, 1530, 1500, 255, p1},
        {Kind::TextBox, "txtProd", "", 1680, 1500, 2400, 315, p1},
        {Kind::Label, "lblReceipt", "Receipt Date", 4560, 270, 1560, 255, p1},
        {Kind::TextBox, "txtReceipt", "", 6180, 240, 2400, 315, p1},
        {Kind::Label, "lblSupplier", "Supplier", 4560, 690, 1560, 255, p1},
        {Kind::ComboBox, "cboSupplier", "", 6180, 660, 2400, 315, p1},
        {Kind::Label, "lblOwner", "Customer Owner", 4560, 1110, 1560, 255, p1},
        {Kind::ComboBox, "cboOwner", "", 6180, 1080, 2400, 315, p1},
        {Kind::CommandButton, "cmdSerial", "Serial Numbers", 6180, 1500, 2400, 375, p1},
        {Kind::Frame, p2, "", 120, 3090, 10080, 2130, panel},
        {Kind::Label, "lblSize", "Item Size", 120, 270, 1500, 255, p2},
        {Kind::TextBox, "txtSize", "", 1680, 240, 2400, 315, p2},
        {Kind::Label, "lblColor", "Item Color", 120, 690, 1500, 255, p2},
        {Kind::TextBox, "txtColor", "", 1680, 660, 2400, 315, p2},
        {Kind::Label, "lblClass", "Item Class", 120, 1110, 1500, 255, p2},
        {Kind::TextBox, "txtClass", "", 1680, 1080, 2400, 315, p2},
        {Kind::Label, "lblCatchWeight", "Catch Weight", 120, 1530, 1500, 255, p2},
        {Kind::TextBox, "txtCatchWeight", "", 1680, 1500, 2400, 315, p2, -1, AlignRight},
        {Kind::Label, "lblWeight", "Item Weight", 4560, 270, 1560, 255, p2},
        {Kind::TextBox, "txtWeight", "", 6180, 240, 1500, 315, p2, -1, AlignRight},
        {Kind::Label, "lblHeight", "Item Height", 4560, 690, 1560, 255, p2},
        {Kind::TextBox, "txtHeight", "", 6180, 660, 1500, 315, p2, -1, AlignRight},
        {Kind::Label, "lblWidth", "Item Width", 4560, 1110, 1560, 255, p2},
        {Kind::TextBox, "txtWidth", "", 6180, 1080, 1500, 315, p2, -1, AlignRight},
        {Kind::Label, "lblDepth", "Item Depth", 4560, 1530, 1560, 255, p2},
        {Kind::TextBox, "txtDepth", "", 6180, 1500, 1500, 315, p2, -1, AlignRight},
        {Kind::Frame, reason, "", 120, 3090, 10080, 2130, panel},
        {Kind::Label, "lblReason", "Reason Code", 120, 270, 1500, 255, reason},
        {Kind::ComboBox, "cboReason", "", 1680, 240, 2400, 315, reason, -1, 0, 2},
        {Kind::Label, "lblRemark", "Remark", 120, 690, 1500, 255, reason},
        {Kind::TextBox, "txtRemark", "", 1680, 660, 8160, 315, reason},
        {Kind::Label, "lblDmgdQty", "Damaged", 4560, 270, 1000, 255, reason, -1, Hidden},
        {Kind::TextBox, "txtDmgdQty", "", 5640, 240, 1200, 315, reason, -1, Hidden | AlignRight},
        {Kind::Label, "lblLostQty", "Lost", 7020, 270, 800, 255, reason, -1, Hidden},
        {Kind::TextBox, "txtLostQty", "", 7860, 240, 1200, 315, reason, -1, Hidden | AlignRight},
        {Kind::Frame, photo, "Photo", 120, 3090, 10080, 2130, panel},
        {Kind::Image, "imgPhoto", "", 120, 270, 2640, 1740, photo},
        {Kind::Frame, p3, "", 120, 3090, 10080, 2130, panel, -1, Hidden},
        {Kind::Label, "lblPPQUom", "PrePack UOM", 120, 270, 1500, 255, p3},
        {Kind::ComboBox, "cboPPQUom", "", 1680, 240, 1500, 315, p3},
        {Kind::Label, "lblPPQty", "Package Quantity", 120, 690, 1500, 255, p3},
        {Kind::TextBox, "txtPPQty", "", 1680, 660, 1500, 315, p3},
    });
    // These boxes have no member pointers, so they are reached by name here and wherever else they
    // are needed. A misspelt name would not be caught by the compiler.
    for (const char* box : {"txtLot", "txtBatch", "txtExpiry", "txtProd", "txtSize", "txtColor", "txtClass"})
        ctl<TextBox>(this, QString::fromLatin1(box))->setMaxLength(20);
    for (const char* box : {"txtWeight", "txtHeight", "txtWidth"})
        ctl<TextBox>(this, QString::fromLatin1(box))->setMaxLength(10);
    for (const char* box : {"txtDepth", "txtCatchWeight", "txtReceipt"})
        ctl<TextBox>(this, QString::fromLatin1(box))->setMaxLength(20);
    cmdSerial = ctl<CommandButton>(this, "cmdSerial");
    cboSupplier = ctl<ComboBox>(this, "cboSupplier");
    cboOwner = ctl<ComboBox>(this, "cboOwner");
    cboReason = ctl<ComboBox>(this, "cboReason");
    cboPPQUom = ctl<ComboBox>(this, "cboPPQUom");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    // The damaged and lost quantities are declared hidden on the reason page, yet they are cleared
    // with the rest of the panel.
    txtDmgdQty = ctl<TextBox>(this, "txtDmgdQty");
    txtLostQty = ctl<TextBox>(this, "txtLostQty");
    txtCatchWeight = ctl<TextBox>(this, "txtCatchWeight");
    imgPhoto = ctl<Image>(this, "imgPhoto");
    // The picture is scaled to the fixed frame of 2640 by 1740, whatever the size of the photo.
    imgPhoto->setStretch(true);
    imgPhoto->setBorderStyle(1);
}

// Ties the controls to their handlers. It runs once, from the constructor; a second call would
// connect the same slots again and make a single click run its handler twice.
void frmWhseTask::connectEvents()
{
    // Choosing an operator does more than change a box: the handler empties the task list and
    // panel and reloads his priorities. Code that selects an operator has to expect this, as
    // Form_Activate does.
    connect(cboOperator, &ComboBox::Click, this, &frmWhseTask::cboOperator_Click);
    connect(cboWoNo, &ComboBox::DropDown, this, &frmWhseTask::cboWoNo_DropDown);
    // The look-ups hang on DropDown, so opening the list brings up the help window instead of a
    // list loaded beforehand.
    connect(cboClient, &ComboBox::DropDown, this, &frmWhseTask::lookUpClient);
    connect(cboTaskType, &ComboBox::DropDown, this, &frmWhseTask::lookUpTaskType);
    connect(cboGrade, &ComboBox::DropDown, this, &frmWhseTask::lookUpGrade);
    connect(Grid, &FlexGrid::Click, this, &frmWhseTask::Grid_Click);
    connect(tabAttribute, &TabStrip::Click, this, &frmWhseTask::tabAttribute_Click);
    connect(cmdConfirmTask, &CommandButton::Click, this, &frmWhseTask::cmdConfirmTask_Click);
    connect(cmdConfirmALL, &CommandButton::Click, this, &frmWhseTask::cmdConfirmALL_Click);
    connect(ctl<CommandButton>(this, "cmdPrintLabel"), &CommandButton::Click, this,
            &frmWhseTask::cmdPrintLabel_Click);
    connect(ctl<CommandButton>(this, "cmdPrtConsolWO"), &CommandButton::Click, this,
            &frmWhseTask::cmdPrtConsolWO_Click);
    // The customer code is looked up together with the client in the box at the moment of the
    // click. A later change of client does not run this handler, so the tool tip is renewed only
    // by the next choice. The supplier box below works the same way.
    connect(cboOwner, &ComboBox::Click, this, [this] {
        cboOwner->setToolTipText(Get_Customer_Name(cboClient->Text(), cboOwner->Text()));
    });
    connect(cboSupplier, &ComboBox::Click, this, [this] {
        cboSupplier->setToolTipText(Get_Supplier_Name(cboClient->Text(), cboSupplier->Text()));
    });
    connect(cmdNewPallet, &CommandButton::Click, this, &frmWhseTask::cmdNewPallet_Click);
    connect(cmdSerial, &CommandButton::Click, this, &frmWhseTask::cmdSerial_Click);
    connect(cmdLocation, &CommandButton::Click, this, &frmWhseTask::cmdLocation_Click);
    connect(cmdVAService, &CommandButton::Click, this, &frmWhseTask::cmdVAService_Click);
    connect(ctl<CommandButton>(this, "cmdLabelUtility"), &CommandButton::Click, this,
            &frmWhseTask::cmdLabelUtility_Click);
    connect(cmdPallet, &CommandButton::Click, this, &frmWhseTask::cmdPallet_Click);
    connect(cmdAlternatePicks, &CommandButton::Click, this, &frmWhseTask::cmdAlternatePicks_Click);
}

// ---- load, activation, close --------------------------------------------------------------

void frmWhseTask::loadScreen()
{
    // The grid gets its headings before the configuration is read and before cmdGet may run, so
    // that tasks loaded from there find their columns in place.
    Load_Grid_Title(QStringLiteral("MVWTSK1"), 3, *Grid, nullptr, QString());
    // Until an operator is chosen nobody's priorities apply; the first activation selects one and
    // fills them through cboOperator_Click.
    m_oTaskPriorities.clear();
    // The three switches are read once per load and kept in members. A change in the configuration
    // takes effect when the screen is loaded again.
    m_bAutoPrintWO = configOn("AUTOPRINT WO");
    m_bPrintPreview = configOn("PRINTPREVIEW");
    m_bSelfAssign = configOn("WO_SELF_ASSIGN");
    setUpPanel();
    cmdAlternatePicks->setVisible(true);
    Grid->setEnabled(true);
    fraTextBoxes->setEnabled(true);
    // Comes last because cmdGet is to run on a screen whose switches, locks and pages are already
    // set. With the switch off, the screen opens without this call.
    if (configOn("WORK_ORDER_SYSTEM"))
        cmdGet();
}

// Puts the panel in its starting state: read-only boxes locked and out of the Tab order, Confirm
// ALL off, and the first attribute page in front. txtLocation is missing from the locked boxes on
// purpose of the flow: Load_Task_List locks or opens it by movement type.
void frmWhseTask::setUpPanel()
{
    // What the user only reads, on the information background.
    for (TextBox* box : {txtStatus, txtOrderNo, txtTaskNo, txtActivity, txtItemName, txtAssignedPallet,
                         txtLooseUnit, txtWarehouse, txtArea, ctl<TextBox>(this, "txtReceipt")})
        Set_Control_Locked(box, true, 0);
    // With ClickFocus the Tab key passes over these boxes, while a mouse click still enters them,
    // for instance to copy text. Where a control hands its focus to an inner widget, the policy
    // has to go on that widget. The casts give the braced list one element type, since findControl
    // returns a plain QWidget.
    for (QWidget* box : {static_cast<QWidget*>(txtStatus), static_cast<QWidget*>(txtOrderNo),
                         static_cast<QWidget*>(txtTaskNo), static_cast<QWidget*>(txtActivity),
                         static_cast<QWidget*>(txtItemName), static_cast<QWidget*>(txtAssignedPallet),
                         static_cast<QWidget*>(txtLooseUnit), static_cast<QWidget*>(txtWarehouse),
                         static_cast<QWidget*>(txtArea), findControl(this, QStringLiteral("txtReceipt"))})
        (box->focusProxy() ? box->focusProxy() : box)->setFocusPolicy(Qt::ClickFocus);
    // Starts disabled; nothing in the set-up turns it on, so it stays off until other code enables
    // it.
    cmdConfirmALL->setEnabled(false);
    // The selected tab and the one page left visible have to agree: tab 1 is "PG1", and the loop
    // below hides the other pages but not fraPage1.
    tabAttribute->Tabs().Item(1)->setSelected(true);
    for (const char* page : {"fraPage2", "fraReason", "fraPhoto"})
        findControl(this, QString::fromLatin1(page))->setVisible(false);
}

void frmWhseTask::Form_Activate()
{
    // Activation happens again whenever the user comes back to the window, so the method has two
    // parts: a set-up that runs on the first activation only, and the opener's assignment, which
    // is checked on each one.
    Screen::Form_Activate();
    if (m_bFirstActivate) {
        // The reasons are loaded only here. That is why Clear_Task_Panel merely deselects in this
        // box instead of emptying it.
        Load_Parameter_Combo(cboReason, QStringLiteral("REASONCODE"), true);
        // The works order, client and order number an opener placed for its assignment
        // outlive the operator selection below, which clears them.
        const bool opened = controls::tag(txtOrderNo) == kAutoAssign;
        // The values are copied before the operator list is touched, because selecting an operator
        // runs Clear_Task_Panel and empties the works order box.
        const QString openerWo = cboWoNo->Text();
        const QString openerClient = cboClient->Text();
        const QString openerOrder = txtOrderNo->Text();
        Load_Task_Operator_Combo(cboOperator, g_sClientWarehouse, QString(), QString(), QStringLiteral("Y"));
        // Falls back on the first operator only when loading the list has selected none. An empty
        // list leaves the box without a selection, and index 0 is not tried.
        if (cboOperator->ListIndex() < 0 && cboOperator->ListCount() > 0)
            cboOperator->setListIndex(0);
        // Only an opener that set the tag gets its values back. Without the tag the screen starts
        // with the boxes as the operator selection left them.
        if (opened) {
            cboWoNo->setText(openerWo);
            Combo_Show_Value(cboClient, openerClient);
            txtOrderNo->setText(openerOrder);
        }
        m_sStatusText = mainPanelText(2);
        // Depends on the client, so it has to come after the opener's client has been put back;
        // before that the box would be empty.
        Set_VA_Service_Controls(cboClient->Text());
        // Called directly, since no one has clicked a tab yet, to bring the page area in line with
        // the selected tab.
        tabAttribute_Click();
        m_bFirstActivate = false;
    }
    // Stands outside the first-activation block so that an opener can also hand work to a screen
    // that is already open. On that later path no operator is selected, so the values it placed
    // are not cleared and need no restoring.
    if (controls::tag(txtOrderNo) == kAutoAssign) {
        // The tag goes before the assignment starts. If a message box or another window during
        // Assign_Task_Manual made the screen active again, a tag still in place would start the
        // same assignment a second time.
        controls::setTag(txtOrderNo, QString());
        Assign_Task_Manual();
        // Printing follows only an assignment requested by an opener, and only with "AUTOPRINT WO"
        // on. "PRINTPREVIEW" then decides between preview and printer; alone it has no effect
        // here.
        if (m_bAutoPrintWO) {
            if (m_bPrintPreview)
                cmdPreview();
            else
                cmdPrint();
        }
    }
}

void frmWhseTask::Form_Unload(bool& Cancel)
{
    // The report window goes first, before the base class handles the close and can set Cancel.
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

void frmWhseTask::cmdHelp()
{
    // The form's name serves as the key of the help topic, so renaming the screen also changes
    // which topic is asked for.
    Show_Online_Help(Name());
}

// ---- the operator ---------------------------------------------------------------------------

void frmWhseTask::cboOperator_Click()
{
    // Clearing comes before the test for a blank operator, so that the previous operator's tasks
    // disappear even when the box has been emptied.
    Clear_Task_Panel();
    const QString operatorId = vb::Trim(cboOperator->Text());
    if (operatorId.isEmpty())
        return;
    // Emptied before the query, so nothing is left of the previous operator's rights. A query that
    // fails then ends like one without rows: no priorities, and the refusal below.
    m_oTaskPriorities.clear();
    if (auto rs = ExecuteSQL(framework::callText(QStringLiteral("get_tasks_priorities "), {cboOperator->Text()}))) {
        // Movement is the key and Task the description. Should a movement come twice, add keeps
        // one entry with the later description.
        for (; !rs->Eof(); rs->MoveNext())
            m_oTaskPriorities.add(rs->Text(QStringLiteral("Movement")), rs->Text(QStringLiteral("Task")));
        rs->Close();
    }
    // One priority is enough to let the operator work. The works order box is emptied because its
    // list and choice belong to the previous operator; the user, or Form_Activate for an opener,
    // then fills it.
    if (!m_oTaskPriorities.isEmpty()) {
        cboWoNo->Clear();
        return;
    }
    platform::ui().msgBox(cboOperator->Text()
                              + QStringLiteral(" is not allowed to perform any warehouse operations!\r\nAccess denied"),
                          platform::vbCritical, g_sAppTitle);
}

// ---- the task list ----------------------------------------------------------------------------

void frmWhseTask::Load_Task_List()
{
    // One row remains, the heading. It is set before the query, so a works order without tasks
    // shows an empty list, not the tasks of the one before.
    Grid->setRows(1);
    // The call text is used twice: here for the header values in the first row, and at the end to
    // fill the grid. Both therefore ask for the same works order, even if the box were changed in
    // between.
    const QString call = framework::callText(QStringLiteral("outstanding_tasks_get "), {cboWoNo->Text()});
    auto rs = ExecuteSQL(call);
    // No result and no rows are treated alike: the method ends with the list empty and the header
    // boxes, locks and captions as they were.
    if (!rs || rs->Eof())
        return;
    // The first row speaks for the whole works order: movement type, order numbers, status and
    // client are taken from it and not compared with later rows.
    const QString kind = rs->Text(QStringLiteral("Movement_Type"));
    const QString salesOrder = rs->Text(QStringLiteral("sales_order"));
    const QString orderNo = rs->Text(QStringLiteral("Order_No"));
    // The tag holds the bare kind, such as "P", while the box shows kind and description. Code
    // that needs the kind can read the tag without taking the text apart.
    controls::setTag(cboTaskType, kind);
    // Kinds "P" and "T" show the sales order, "S" the order number. Other kinds, "R" among them,
    // leave the box untouched.
    if (kind == u"P" || kind == u"T")
        txtOrderNo->setText(salesOrder);
    else if (kind == u"S")
        txtOrderNo->setText(orderNo);
    txtStatus->setText(rs->Text(QStringLiteral("Status")));
    Combo_Show_Value(cboClient, rs->Text(QStringLiteral("Client")));
    // The reference can differ from the order number shown. For kind "T" with sales order "SO1",
    // no order number and reference "R7", the box shows "SO1" but m_sOrderRef becomes "R7". The
    // reference is read from the open row, so this has to stay ahead of Close.
    if (kind == u"P")
        m_sOrderRef = salesOrder;
    else
        m_sOrderRef = orderNo.isEmpty() ? rs->Text(QStringLiteral("reference_no")) : orderNo;
    rs->Close();

    // The location is unlocked first, so that a lock set for an earlier works order does not carry
    // over. Kinds "P" and "R" lock it again below; "S" and the rest leave it open for the user.
    Set_Control_Locked(txtLocation, false, 0);
    cmdLocation->setEnabled(true);
    if (kind == u"S") {
        lblOrderNo->setCaption(QStringLiteral("Receipt #"));
    } else if (kind == u"P") {
        lblOrderNo->setCaption(QStringLiteral("Sales Order #"));
        Set_Control_Locked(txtLocation, true, 0);
    } else if (kind == u"R") {
        lblOrderNo->setCaption(QStringLiteral("Order No"));
        Set_Control_Locked(txtLocation, true, 0);
    } else {
        lblOrderNo->setCaption(QStringLiteral("Order No"));
    }
    // The query button follows the lock of the box: with "P" or "R" the location cannot be typed,
    // so it must not be chosen through the look-up either.
    cmdLocation->setEnabled(!txtLocation->Locked());
    // The description comes from the priorities of the chosen operator. If this kind is not among
    // them it is empty, and the box shows "P - " with nothing behind it.
    const QString description = m_oTaskPriorities.value(kind);
    Combo_Show_Value(cboTaskType, kind + QStringLiteral(" - ") + description);
    // The serial number button carries the description along in its tag, next to the kind on the
    // task type box.
    controls::setTag(cmdSerial, description);
    // A new destination pallet can be opened for kind "P" only, the same kind whose location is
    // fixed.
    cmdNewPallet->setEnabled(kind == u"P");

    Load_Grid(*Grid, call);
    // Row 0 is the heading, so more than one row means at least one task. The first is selected
    // and Grid_Click called directly, as if the user had clicked it.
    if (Grid->Rows() > 1) {
        Grid->setRow(1);
        Grid_Click();
    }
}

// Empties the list and the panel but leaves the operator and the works order box alone. Its
// callers decide about the latter: cmdClear empties it outright, cboOperator_Click only once the
// new operator turns out to have priorities.
void frmWhseTask::Clear_Task_Panel()
{
    Grid->setRows(1);
    txtStatus->setText(QString());
    cboClient->Clear();
    cboClient->setEnabled(true);
    cboTaskType->Clear();
    // Tags are not visible on the screen but outlive a cleared text, so they are reset with it;
    // otherwise the old movement type would still be found here. The same goes for the tags of
    // loose quantity and location below.
    controls::setTag(cboTaskType, QString());
    for (TextBox* box : {txtOrderNo, txtTaskNo, txtActivity})
        box->setText(QString());
    cboItemNo->Clear();
    txtItemName->setText(QString());
    cboGrade->Clear();
    for (TextBox* box : {txtAssignedPallet, txtPallet, txtWholeQty, txtWholeUnit, txtLooseQty})
        box->setText(QString());
    controls::setTag(txtLooseQty, QString());
    txtLooseUnit->setText(QString());
    ctl<TextBox>(this, "txtReceipt")->setText(QString());
    // Deselecting keeps the loaded entries, whereas Clear, used for client, task type, item and
    // grade, throws the list away as well.
    cboSupplier->setListIndex(-1);
    cboOwner->setListIndex(-1);
    for (const char* box : {"txtHeight", "txtWidth", "txtDepth", "txtWeight"})
        ctl<TextBox>(this, QString::fromLatin1(box))->setText(QString());
    cboPPQUom->setListIndex(-1);
    ctl<TextBox>(this, "txtPPQty")->setText(QString());
    // Clear would be wrong here: the reasons are loaded only at the first activation and would be
    // missing until the screen is opened again.
    cboReason->setListIndex(-1);
    for (TextBox* box : {txtRemark, txtDmgdQty, txtLostQty, txtWarehouse})
        box->setText(QString());
    controls::setTag(txtLocation, QString());
    txtLocation->setText(QString());
    for (TextBox* box : {txtArea, txtCheckDigit, txtCatchWeight})
        box->setText(QString());
    // The planned warehouse and zone belong to the task just removed and have no box of their own,
    // so they are easily forgotten when this method is changed.
    m_sPlannedWarehouse.clear();
    m_sPlannedZone.clear();
    // A null pixmap takes the last product's photo off the page.
    imgPhoto->setPicture(QPixmap());
}

// The operator and his priorities stay, so the user can go straight on to another works order
// without choosing himself again.
void frmWhseTask::cmdClear()
{
    Clear_Task_Panel();
    cboWoNo->Clear();
}

// ---- look-ups of the works-order frame -------------------------------------------------------

void frmWhseTask::lookUpClient()
{
    // This call precedes the help window in each of the three look-ups here; keep that order when
    // adding another.
    framework::lookup::closeListAfterLookUp(cboClient);
    // The driver makes the warehouse a pattern ("%" appended unless it holds one).
    Popup_Help_List(QStringLiteral("CLIENT"), cboClient, cboClient->Text(), g_sClientWarehouse, QString(), nullptr,
                    QStringLiteral("WHSETASK"));
}

void frmWhseTask::lookUpTaskType()
{
    framework::lookup::closeListAfterLookUp(cboTaskType);
    // The whole text of the box is passed, so after a task list was loaded the help receives kind
    // and description together, not the bare kind from the tag.
    Popup_Help_Ex(QStringLiteral("MOVEMENT"), cboTaskType, {cboTaskType->Text()});
}

void frmWhseTask::lookUpGrade()
{
    framework::lookup::closeListAfterLookUp(cboGrade);
    // Unlike the two look-ups above, this one does not pass on what is typed in the box.
    Parameter_Help(QStringLiteral("GRADE"), cboGrade, nullptr, QString());
}

// ---- shared ---------------------------------------------------------------------------------

QString frmWhseTask::userId() const
{
    // Requires a login: g_oLogin is used without a test for null, so this may only be called once
    // the login object exists.
    return g_oLogin->User_ID();
}
