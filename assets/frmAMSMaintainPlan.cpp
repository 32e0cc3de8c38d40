/*
 * Maintains one maintenance plan at a time, with its tasks and the parts of each task, through
 * stored procedures called as SQL text. The company, plan, task and line boxes hold the current
 * key, and the calls are built from what they show, so a box must be set before the load that
 * depends on it. Choosing a plan runs Get_Plan, which goes on to Load_Tasks; clicking a task fills
 * its fields and runs Load_Parts. m_sPageKey, set by tabPage_Click, decides whether clear, save
 * and delete act on tasks or on parts. The remembered grid rows go back to 0 when their grid is
 * reloaded.
 */
#include "assets/frmAMSMaintainPlan.h"

#include "assets/ProcedureAMS.h"
#include "controls/Controls.h"
#include "controls/Declare.h"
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
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// The tabs are recognised by these keys and not by their captions; the two page tabs have no
// caption at all.
const QString kPlanListing = QStringLiteral("LIST");
const QString kPlanDetail = QStringLiteral("DETAIL");
const QString kTaskPage = QStringLiteral("TASK");
const QString kPartsPage = QStringLiteral("PARTS");

// The plan, task and part calls join their arguments into one statement, so each value goes
// through textValue or numberValue first. A new argument has to do the same.
QString textValue(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// Also called with an empty string, to hold the place of a task or line number that the caller
// does not give.
QString numberValue(const QString& text)
{
    return Sql_Value(text, QStringLiteral("N"));
}

// Typed letters in capitals, as the key fields take them.
void upperCase(int& key)
{
    // The key is changed through the reference. The range starts at "a" (97) and ends with
    // Latin-1: 97 becomes 65 and 228 becomes 196, while digits, capitals and control keys lie
    // below it and pass unchanged. The result can leave Latin-1, as 255 becomes 376.
    if (key >= 97 && key <= 255)
        key = QChar(key).toUpper().unicode();
}

} // namespace

// The order matters: declareTaskAndParts puts its frames inside the plan frame that declareHeader
// creates, and connectEvents uses the member pointers both have set. No data is read until
// loadScreen.
frmAMSMaintainPlan::frmAMSMaintainPlan() : Screen(QStringLiteral("frmAMSMaintainPlan"), 14520, 8760)
{
    setCaption(QStringLiteral("AMS Maintenance Plan"));
    declareHeader();
    declareTaskAndParts();
    connectEvents();
}

frmAMSMaintainPlan::~frmAMSMaintainPlan() = default;

// ---- the controls ----------------------------------------------------------------------

void frmAMSMaintainPlan::declareHeader()
{
    const QString plan = QStringLiteral("fraMaintnPlan");
    // grdPlan and the plan frame take the same rectangle (3840, 120, 10560 by 8520), so only one
    // of them may be visible at a time; tabOption_Click sees to that. The controls that name the
    // frame are placed relative to it.
    declareControls(this, {
        {Kind::Label, "lblCompany", "Company", 120, 150, 1000, 255},
        {Kind::ComboBox, "cboCompany", "", 1140, 120, 2580, 315},
        {Kind::TabStrip, "tabOption", "", 120, 540, 3600, 390},
        {Kind::FlexGrid, "grdPlan", "", 3840, 120, 10560, 8520},
        {Kind::Frame, plan, "", 3840, 120, 10560, 8520},
        {Kind::Label, "lblPlanNo", "Plan Ref", 120, 270, 1100, 255, plan},
        {Kind::ComboBox, "cboPlanNo", "", 1260, 240, 1800, 315, plan},
        {Kind::Label, "lblStatus", "Status", 3240, 270, 900, 255, plan},
        {Kind::TextBox, "txtStatus", "", 4200, 240, 1500, 315, plan},
        {Kind::Label, "lblDate", "Date", 5880, 270, 700, 255, plan},
        {Kind::TextBox, "txtDate", "", 6600, 240, 1400, 315, plan},
        {Kind::Label, "lblDefinedBy", "Defined By", 8160, 270, 1080, 255, plan},
        {Kind::TextBox, "txtDefinedBy", "", 9300, 240, 1140, 315, plan},
        {Kind::Label, "lblPlanDescr", "Plan Name", 120, 630, 1100, 255, plan},
        {Kind::TextBox, "txtPlanDescr", "", 1260, 600, 6740, 315, plan},
        {Kind::Label, "lblPlanPrice", "Plan Price", 8160, 630, 1080, 255, plan},
        {Kind::TextBox, "txtPlanPrice", "", 9300, 600, 1140, 315, plan, -1, AlignRight},
        {Kind::Label, "lblRemark", "Description", 120, 990, 1100, 255, plan},
        {Kind::TextBox, "txtRemark", "", 1260, 960, 6740, 675, plan, -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblPlanCost", "Plan Cost", 8160, 990, 1080, 255, plan},
        {Kind::TextBox, "txtPlanCost", "", 9300, 960, 1140, 315, plan, -1, AlignRight},
        {Kind::Label, "lblPlanTime", "Plan Time", 8160, 1350, 1080, 255, plan},
        {Kind::TextBox, "txtPlanTime", "", 9300, 1320, 1140, 315, plan, -1, AlignRight},
        {Kind::Label, "lblManufacturer", "Manufacturer", 120, 1770, 1260, 255, plan},
        {Kind::ComboBox, "cboManufacturer", "", 1440, 1740, 2520, 315, plan},
        {Kind::Label, "lblModelNo", "Model", 4080, 1770, 800, 255, plan},
        {Kind::ComboBox, "cboModelNo", "", 4920, 1740, 3080, 315, plan},
    });
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    cboPlanNo = ctl<ComboBox>(this, "cboPlanNo");
    cboPlanNo->setToolTipText(QStringLiteral("Maintenance Plan ID"));
    cboManufacturer = ctl<ComboBox>(this, "cboManufacturer");
    cboModelNo = ctl<ComboBox>(this, "cboModelNo");
    grdPlan = ctl<FlexGrid>(this, "grdPlan");
    ctl<TextBox>(this, "txtPlanDescr")->setMaxLength(100);
    ctl<TextBox>(this, "txtRemark")->setMaxLength(512);
    tabOption = ctl<TabStrip>(this, "tabOption");
    tabOption->Tabs().Add(0, kPlanListing, QStringLiteral("Listing"))
        ->setToolTipText(QStringLiteral("Listing of Oreventive Maintenance"));
    tabOption->Tabs().Add(0, kPlanDetail, QStringLiteral("Details"))->setToolTipText(QStringLiteral("Maintenance Plan Details"));
}

void frmAMSMaintainPlan::declareTaskAndParts()
{
    const QString plan = QStringLiteral("fraMaintnPlan");
    const QString task = QStringLiteral("fraTask");
    const QString parts = QStringLiteral("fraParts");
    // Both frames lie inside the plan frame and are hidden with it. Across its 10560 twips the
    // task frame ends at 120 + 4980 = 5100, the tab strip runs from 5160 to 5640 and the parts
    // frame from 5700 to 10440, so widening one means moving the others.
    declareControls(this, {
        {Kind::Frame, task, "Tasks", 120, 2160, 4980, 6240, plan},
        {Kind::FlexGrid, "grdTask", "", 120, 270, 4740, 2760, task},
        {Kind::Label, "lblTaskNo", "Task", 120, 3180, 1200, 255, task},
        {Kind::TextBox, "txtTaskNo", "", 1380, 3150, 600, 315, task, -1, AlignCenter},
        {Kind::Label, "lblTaskCode", "Task Code", 2100, 3180, 1000, 255, task},
        {Kind::ComboBox, "cboTaskCode", "", 3120, 3150, 1740, 315, task},
        {Kind::Label, "lblTaskDescr", "Task Description", 120, 3540, 2000, 255, task},
        {Kind::TextBox, "txtTaskDescr", "", 120, 3810, 4740, 1200, task, -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblTaskTime", "Task Time", 120, 5160, 1200, 255, task},
        {Kind::TextBox, "txtTaskTime", "", 1380, 5130, 1000, 315, task, -1, AlignRight},
        {Kind::Label, "lblTaskCost", "Task Cost", 2520, 5160, 900, 255, task},
        {Kind::TextBox, "txtTaskCost", "", 3480, 5130, 1380, 315, task, -1, AlignRight},
        {Kind::TabStrip, "tabPage", "", 5160, 2160, 480, 1800, plan},
        {Kind::Frame, parts, "Parts Requirement", 5700, 2160, 4740, 6240, plan},
        {Kind::FlexGrid, "grdParts", "", 120, 270, 4500, 3600, parts},
        {Kind::Label, "lblLine", "Line", 120, 4020, 1260, 255, parts},
        {Kind::TextBox, "txtLine", "", 1440, 3990, 600, 315, parts, -1, AlignCenter},
        {Kind::Label, "lblItemNo", "Parts Number", 120, 4380, 1260, 255, parts},
        {Kind::ComboBox, "cboItemNo", "", 1440, 4350, 3180, 315, parts},
        {Kind::Label, "lblQty", "Unit Quantity", 120, 4740, 1260, 255, parts},
        {Kind::TextBox, "txtQty", "", 1440, 4710, 1140, 315, parts, -1, AlignRight},
        {Kind::Label, "lblUnitCost", "Unit Cost", 2700, 4740, 900, 255, parts},
        {Kind::TextBox, "txtUnitCost", "", 3600, 4710, 1020, 315, parts, -1, AlignRight},
        {Kind::ImageList, "imgArrow", "", 0, 0, 480, 480},
    });
    txtTaskNo = ctl<TextBox>(this, "txtTaskNo");
    txtLine = ctl<TextBox>(this, "txtLine");
    cboTaskCode = ctl<ComboBox>(this, "cboTaskCode");
    cboItemNo = ctl<ComboBox>(this, "cboItemNo");
    grdTask = ctl<FlexGrid>(this, "grdTask");
    grdParts = ctl<FlexGrid>(this, "grdParts");
    ctl<TextBox>(this, "txtTaskDescr")->setMaxLength(512);
    tabPage = ctl<TabStrip>(this, "tabPage");
    // Turns the strip upright, to fit the narrow space of 480 by 1800 twips between the two
    // frames.
    tabPage->setShape(QTabBar::RoundedWest);
    tabPage->Tabs().Add(0, kTaskPage, QString())->setToolTipText(QStringLiteral("Tasks"));
    tabPage->Tabs().Add(0, kPartsPage, QString())->setToolTipText(QStringLiteral("Parts Requirement"));
    auto* arrows = ctl<ImageList>(this, "imgArrow");
    for (int i = 1; i <= 2; ++i) {
        arrows->Add(ams::taskPartsPicture(i));
        // The image list counts from 1 and the tab icons from 0: picture 1 goes to tab 0 (Tasks)
        // and picture 2 to tab 1 (Parts).
        tabPage->setTabIcon(i - 1, arrows->icon(i));
    }
}

void frmAMSMaintainPlan::connectEvents()
{
    connect(tabOption, &TabStrip::Click, this, &frmAMSMaintainPlan::tabOption_Click);
    connect(tabPage, &TabStrip::Click, this, &frmAMSMaintainPlan::tabPage_Click);
    connect(grdPlan, &FlexGrid::Click, this, &frmAMSMaintainPlan::grdPlan_Click);
    connect(grdTask, &FlexGrid::Click, this, &frmAMSMaintainPlan::grdTask_Click);
    connect(grdParts, &FlexGrid::Click, this, &frmAMSMaintainPlan::grdParts_Click);
    connect(cboCompany, &ComboBox::DropDown, this, &frmAMSMaintainPlan::cboCompany_DropDown);
    connect(cboPlanNo, &ComboBox::DropDown, this, &frmAMSMaintainPlan::cboPlanNo_DropDown);
    connect(cboManufacturer, &ComboBox::DropDown, this, &frmAMSMaintainPlan::cboManufacturer_DropDown);
    connect(cboTaskCode, &ComboBox::DropDown, this, &frmAMSMaintainPlan::cboTaskCode_DropDown);
    connect(cboItemNo, &ComboBox::DropDown, this, &frmAMSMaintainPlan::cboItemNo_DropDown);
    // Manufacturer and model are not in this list, so their text keeps the case in which it is
    // typed.
    for (ComboBox* combo : {cboCompany, cboPlanNo, cboTaskCode, cboItemNo})
        connect(combo, &ComboBox::KeyPress, this, &upperCase);
    connect(ctl<TextBox>(this, "txtPlanDescr"), &TextBox::KeyPress, this, &upperCase);
}

// ---- load and tool bar ---------------------------------------------------------------------

void frmAMSMaintainPlan::loadScreen()
{
    // The titles are set before the tab handlers below run, since those can already load rows into
    // the grids.
    Load_Grid_Title(QStringLiteral("AMS_PLAN"), 2, *grdPlan, nullptr, QString());
    Load_Grid_Title(QStringLiteral("AMSMaintainTasks"), 2, *grdTask, nullptr, QString());
    Load_Grid_Title(QStringLiteral("AMSMaintainParts"), 2, *grdParts, nullptr, QString());
    // Has to come before tabOption_Click, because Load_Plan_List returns at once while the company
    // box is blank.
    Show_Current_Company(cboCompany);
    // Once a company is known, the Tab key passes the box by and a click is needed to change it.
    if (!vb::Trim(cboCompany->Text()).isEmpty())
        cboCompany->setFocusPolicy(Qt::ClickFocus);
    // Locked against typing, as their values are set by code. A task or line number can therefore
    // only come from a clicked row, and an empty one means that no row is chosen.
    for (const char* name : {"txtStatus", "txtDate", "txtDefinedBy", "txtPlanCost", "txtPlanTime", "txtTaskNo", "txtLine"})
        Set_Control_Locked(findControl(this, QString::fromLatin1(name)), true, 1);
    // The Listing tab applied loads the plan list.
    tabOption_Click();
    // Sets m_sPageKey; until this has run, clear and save would do nothing.
    tabPage_Click();
}

void frmAMSMaintainPlan::cmdClear()
{
    // Clearing goes in steps. On the Parts page only the line's fields go. On the Tasks page a
    // first call with a task shown clears just that task; a second call finds txtTaskNo empty and
    // clears the whole plan, ready for a new entry.
    if (m_sPageKey == kPartsPage) {
        Clear_Part_Fields();
        return;
    }
    if (m_sPageKey != kTaskPage)
        return;
    if (vb::Trim(txtTaskNo->Text()).isEmpty()) {
        for (ComboBox* combo : {cboPlanNo, cboManufacturer, cboModelNo})
            combo->Clear();
        for (const char* name : {"txtPlanDescr", "txtRemark", "txtPlanCost", "txtPlanPrice", "txtDefinedBy", "txtPlanTime"})
            setBox(name, QString());
        setBox("txtStatus", QStringLiteral("DATA ENTRY"));
        setBox("txtDate", vb::Format(platform::today(), QStringLiteral("Short Date")));
        // Row 0 is the heading, so one row means an empty grid that keeps its titles.
        grdTask->setRows(1);
        grdParts->setRows(1);
    }
    Clear_Task_Fields();
}

void frmAMSMaintainPlan::cmdGet()
{
    Get_Plan();
}

void frmAMSMaintainPlan::cmdSave()
{
    if (m_sPageKey == kTaskPage)
        Save_Plan_Task();
    else if (m_sPageKey == kPartsPage)
        Save_Part();
}

void frmAMSMaintainPlan::cmdDelete()
{
    if (vb::Trim(cboPlanNo->Text()).isEmpty())
        return;
    // What goes follows the page shown: on the Tasks page the task (a line number left
    // from an earlier parts click is not sent), or the whole plan when no task is shown;
    // on the Parts page the line.
    const bool partsPage = m_sPageKey == kPartsPage;
    const QString task = txtTaskNo->Text();
    const QString line = partsPage ? txtLine->Text() : QString();
    // Refused here because a blank line number sent with a filled task number would name the task
    // instead of one of its parts.
    if (partsPage && vb::Trim(line).isEmpty()) {
        Show_Message(QStringLiteral("Parts line not specified."), QStringLiteral("Deletion aborted."),
                     platform::vbCritical);
        return;
    }
    const bool wholePlan = vb::Trim(task).isEmpty() && vb::Trim(line).isEmpty();
    // Only the deletion of a whole plan is confirmed; a single task or line goes without a
    // question.
    if (wholePlan
        && platform::ui().msgBox(Translate(QStringLiteral("Delete Maintenance Plan (There is no recovery)?")),
                                 platform::vbYesNo, g_sAppTitle)
               != platform::vbYes)
        return;
    const bool deleted = Execute_Update(QStringLiteral("ams_maintain_plan_delete ")
                                        + QStringList{textValue(g_oLogin->User_ID()), textValue(company()), textValue(cboPlanNo->Text()),
                                                      numberValue(task), numberValue(line)}
                                              .join(QStringLiteral(", ")));
    if (wholePlan) {
        // A refused delete leaves the plan on screen.
        if (deleted) {
            // cmdClear on the Tasks page does not touch the part fields, so they are cleared here.
            // It empties the plan's own fields only while txtTaskNo is blank, which
            // Clear_Task_Fields ensures first.
            Clear_Part_Fields();
            Clear_Task_Fields();
            cmdClear();
        }
        return;
    }
    if (deleted) {
        if (partsPage) {
            // Load_Parts reads the task number, which stays filled when a line is deleted, so the
            // same task's remaining lines are shown.
            Load_Parts();
            Clear_Part_Fields();
        } else {
            Load_Tasks();
            Clear_Task_Fields();
        }
    }
    // Runs after a refused delete as well. It reads the plan again for its cost and time, and
    // reloads the task grid.
    Get_Plan();
}

void frmAMSMaintainPlan::cmdPrint()
{
    Print_Plan(false);
}

void frmAMSMaintainPlan::cmdPreview()
{
    Print_Plan(true);
}

void frmAMSMaintainPlan::Print_Plan(bool preview)
{
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(Get_System_Report_Template(QStringLiteral("SYSRPT - MAINTENANCE PLAN")));
    // The report takes its parameters by number: 1 is the company and 2 the plan.
    runner->Parm_List(1, cboCompany->Text());
    runner->Parm_List(2, cboPlanNo->Text());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

// ---- helpers -------------------------------------------------------------------------------

QString frmAMSMaintainPlan::company() const
{
    return cboCompany->Text();
}

QString frmAMSMaintainPlan::box(const char* name) const
{
    // Serves the boxes that have no member pointer. The name must match the one given to
    // declareControls, as the compiler cannot check it.
    return controls::text(findControl(this, QString::fromLatin1(name)));
}

void frmAMSMaintainPlan::setBox(const char* name, const QString& value)
{
    controls::setText(findControl(this, QString::fromLatin1(name)), value);
}

QString frmAMSMaintainPlan::planCall(const char* procedure, const QString& mode, const QStringList& tail) const
{
    // The arguments go by position: mode, company, plan, then the tail. grdParts_Click, for
    // example, adds the task and the line, which makes five. Changing the order here would shift
    // the values of every call built with it.
    return QString::fromLatin1(procedure) + u' '
           + (QStringList{textValue(mode), textValue(company()), textValue(cboPlanNo->Text())} + tail).join(QStringLiteral(", "));
}

// ---- tabs and lists ------------------------------------------------------------------------

void frmAMSMaintainPlan::tabOption_Click()
{
    Tab* tab = tabOption->SelectedItem();
    // Without a selected tab the key is empty, so both the list and the detail are hidden and
    // nothing is loaded.
    const QString key = tab ? tab->Key() : QString();
    findControl(this, QStringLiteral("fraMaintnPlan"))->setVisible(key == kPlanDetail);
    grdPlan->setVisible(key == kPlanListing);
    if (key == kPlanListing)
        Load_Plan_List();
}

void frmAMSMaintainPlan::tabPage_Click()
{
    Enable_Screen(this, false);
    tabPage->lower();
    Tab* tab = tabPage->SelectedItem();
    m_sPageKey = tab ? tab->Key() : QString();
    if (m_sPageKey == kTaskPage) {
        grdTask->setRows(1);
        Load_Tasks();
    } else if (m_sPageKey == kPartsPage) {
        grdParts->setRows(1);
        // Parts belong to one task, so this page needs a task number. Without one the Tasks tab is
        // selected instead; Item counts from 1.
        if (vb::Trim(txtTaskNo->Text()).isEmpty()) {
            Show_Message(QStringLiteral("Please Specify Task Number."), QString(), platform::vbCritical);
            tabPage->Tabs().Item(1)->setSelected(true);
            return;
        }
        Load_Parts();
    }
    // Both frames stay visible side by side. Enabling only the current page's frame keeps a click
    // in the task grid from changing the task while its parts are being edited.
    findControl(this, QStringLiteral("fraTask"))->setEnabled(m_sPageKey == kTaskPage);
    findControl(this, QStringLiteral("fraParts"))->setEnabled(m_sPageKey == kPartsPage);
    // Waiting events are handled while the screen is still disabled, so clicks made during the
    // load do not start another one.
    vb::DoEvents();
    Enable_Screen(this, true);
}

void frmAMSMaintainPlan::Load_Plan_List()
{
    // With no company the grid keeps the rows it had.
    if (vb::Trim(company()).isEmpty())
        return;
    Load_Grid(*grdPlan, framework::callText(QStringLiteral("frmPopupHelp_grid_get "),
                                            {QStringLiteral("AMS_PLAN"), company()}));
    // The remembered row belonged to the old contents. Left standing, it would make the next
    // Grid_Select_Row start from a row of the new list that was never chosen; 0 is the heading and
    // means none.
    m_nPlanRow = 0;
}

void frmAMSMaintainPlan::grdPlan_Click()
{
    // Fewer than two rows means that there is only the heading and no plan to choose.
    if (grdPlan->Rows() < 2)
        return;
    // Takes the row chosen last and returns the one chosen now, so the result has to be stored for
    // the next click.
    m_nPlanRow = Grid_Select_Row(m_nPlanRow, *grdPlan);
    // Column 0 holds the plan number. It goes into the box first, because Get_Plan reads the plan
    // named there. The detail frame is filled while hidden and is seen once the Details tab is
    // chosen.
    Combo_Show_Value(cboPlanNo, grdPlan->TextMatrix(grdPlan->Row(), 0));
    Get_Plan();
}

// ---- the plan, its tasks and parts -----------------------------------------------------------

void frmAMSMaintainPlan::Get_Plan()
{
    // Uses the same procedure and mode as Load_Tasks but without a task argument, and takes the
    // plan's own fields from the first row. Without a row the fields and the task grid stay as
    // they are.
    auto rs = ams::firstRow(planCall("ams_maintenance_plan_get", QStringLiteral("AMSMaintainTasks"), {}));
    if (!rs)
        return;
    // A column the answer lacks leaves its field as it was.
    auto show = [&](const char* column, auto&& put) {
        const QString name = QString::fromLatin1(column);
        if (rs->HasField(name))
            put(rs->Text(name));
    };
    show("plan_no", [&](const QString& v) { Combo_Show_Value(cboPlanNo, v); });
    show("manufacturer", [&](const QString& v) { Combo_Show_Value(cboManufacturer, v); });
    show("model_no", [&](const QString& v) { Combo_Show_Value(cboModelNo, v); });
    const std::pair<const char*, const char*> boxes[] = {
        {"plan_date", "txtDate"},     {"Status", "txtStatus"},         {"create_by", "txtDefinedBy"},
        {"plan_descr", "txtPlanDescr"}, {"Remark", "txtRemark"},       {"plan_price", "txtPlanPrice"},
        {"plan_cost", "txtPlanCost"}, {"plan_time", "txtPlanTime"}};
    for (const auto& [column, name] : boxes)
        show(column, [&, name = name](const QString& v) { setBox(name, v); });
    rs->Close();
    // Must follow the fields above: the call is built from cboPlanNo, which may just have been set
    // from the answer.
    Load_Tasks();
}

void frmAMSMaintainPlan::Load_Tasks()
{
    Load_Grid(*grdTask, planCall("ams_maintenance_plan_get", QStringLiteral("AMSMaintainTasks"), {numberValue(QString())}));
    // A plan without tasks answers one row without a task number.
    if (grdTask->Rows() == 2 && grdTask->TextMatrix(1, 0).isEmpty())
        grdTask->setRows(1);
    m_nTaskRow = 0;
}

void frmAMSMaintainPlan::grdTask_Click()
{
    if (grdTask->Rows() < 2)
        return;
    m_nTaskRow = Grid_Select_Row(m_nTaskRow, *grdTask);
    // Set before the read, which takes the task number from this box.
    txtTaskNo->setText(grdTask->TextMatrix(grdTask->Row(), 0));
    // This mode reads one task by its number, whereas Load_Tasks uses AMSMaintainTasks with a
    // blank number for the whole list.
    auto rs = ams::firstRow(planCall("ams_maintenance_plan_get", QStringLiteral("AMSMaintainPlan"), {numberValue(txtTaskNo->Text())}));
    if (!rs)
        return;
    txtTaskNo->setText(rs->Text(QStringLiteral("task_no")));
    Combo_Show_Value(cboTaskCode, rs->Text(QStringLiteral("task_code")));
    setBox("txtTaskDescr", rs->Text(QStringLiteral("task_descr")));
    setBox("txtTaskTime", rs->Text(QStringLiteral("task_time")));
    setBox("txtTaskCost", rs->Text(QStringLiteral("task_cost")));
    rs->Close();
    // Comes last, so that the parts grid follows the task number now in txtTaskNo.
    Load_Parts();
}

void frmAMSMaintainPlan::Load_Parts()
{
    // Returns before the grid is emptied, so without a task the old rows stay; Clear_Task_Fields
    // therefore empties the grid itself.
    if (txtTaskNo->Text().isEmpty())
        return;
    grdParts->setRows(1);
    // The blank last argument asks for all lines of the task; grdParts_Click sends the same call
    // with a line number to read just one.
    Load_Grid(*grdParts, planCall("ams_maintain_parts_get", QStringLiteral("AMSMaintainParts"),
                                  {numberValue(txtTaskNo->Text()), numberValue(QString())}));
    m_nPartsRow = 0;
}

void frmAMSMaintainPlan::grdParts_Click()
{
    if (grdParts->Rows() < 2)
        return;
    // Selecting the row comes before reading its line number from column 0, which then goes into
    // the call below as its last argument.
    m_nPartsRow = Grid_Select_Row(m_nPartsRow, *grdParts);
    txtLine->setText(grdParts->TextMatrix(grdParts->Row(), 0));
    auto rs = ams::firstRow(planCall("ams_maintain_parts_get", QStringLiteral("AMSMaintainParts"),
                                {numberValue(txtTaskNo->Text()), numberValue(txtLine->Text())}));
    if (!rs)
        return;
    txtLine->setText(rs->Text(QStringLiteral("Line_No")));
    Combo_Show_Value(cboItemNo, rs->Text(QStringLiteral("item_no")));
    setBox("txtQty", rs->Text(QStringLiteral("Qty")));
    setBox("txtUnitCost", rs->Text(QStringLiteral("unit_cost")));
    rs->Close();
}

void frmAMSMaintainPlan::Save_Plan_Task()
{
    // One call saves the plan and one task together, as fourteen values matched by position. Plan
    // cost and plan time are not among them; they are only shown from the server's answers.
    const QStringList values = {textValue(g_oLogin->User_ID()),   textValue(company()),          textValue(cboPlanNo->Text()),
                                textValue(box("txtPlanDescr")),   textValue(box("txtRemark")),   numberValue(box("txtPlanPrice")),
                                textValue(cboManufacturer->Text()), textValue(cboModelNo->Text()), textValue(box("txtStatus")),
                                numberValue(txtTaskNo->Text()),     textValue(cboTaskCode->Text()), textValue(box("txtTaskDescr")),
                                numberValue(box("txtTaskTime")),    numberValue(box("txtTaskCost"))};
    auto rs = ams::firstRow(QStringLiteral("ams_maintenance_plan_update ") + values.join(QStringLiteral(", ")));
    if (!rs)
        return;
    // The status is copied out before the recordset is closed, since the messages are needed only
    // after Get_Plan has run.
    const StatusRow status = StatusRow::read(*rs);
    // The number in the answer goes into the box before Get_Plan, which reads by it. This matters
    // when the plan was saved with the number still blank.
    Combo_Show_Value(cboPlanNo, rs->Text(QStringLiteral("plan_no")));
    rs->Close();
    Get_Plan();
    // 0 means saved without a message and clears the task fields for the next entry. Another
    // status shows its message, as information for 1 and as critical for -1, and leaves the task
    // fields as typed.
    if (status.sqlstatus != 0)
        Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus > 0 ? platform::vbInformation : platform::vbCritical);
    else
        Clear_Task_Fields();
}

void frmAMSMaintainPlan::Save_Part()
{
    // The line number is blank unless a row of the parts grid was clicked, and the task number
    // says which task the line belongs to.
    const QStringList values = {textValue(g_oLogin->User_ID()), textValue(company()),      textValue(cboPlanNo->Text()),
                                numberValue(txtTaskNo->Text()),   numberValue(txtLine->Text()), textValue(cboItemNo->Text()),
                                numberValue(box("txtQty")),       numberValue(box("txtUnitCost"))};
    auto rs = ams::firstRow(QStringLiteral("ams_maintain_parts_update ") + values.join(QStringLiteral(", ")));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    // The answer carries the plan's new totals, so they are shown without reading the plan again.
    // This happens before the status is tested, whatever its value.
    setBox("txtPlanCost", rs->Text(QStringLiteral("plan_cost")));
    setBox("txtPlanTime", rs->Text(QStringLiteral("plan_time")));
    rs->Close();
    // A status other than 0, a positive one included, stops here: the fields keep what was typed
    // and the grid is not reloaded.
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus > 0 ? platform::vbInformation : platform::vbCritical);
        return;
    }
    Load_Parts();
    Clear_Part_Fields();
}

void frmAMSMaintainPlan::Clear_Task_Fields()
{
    txtTaskNo->setText(QString());
    for (const char* name : {"txtTaskDescr", "txtTaskTime", "txtTaskCost"})
        setBox(name, QString());
    cboTaskCode->Clear();
    // The parts shown belonged to the task just cleared, so they go with its number.
    grdParts->setRows(1);
}

void frmAMSMaintainPlan::Clear_Part_Fields()
{
    // The task number is left alone, so the next line entered is saved to the same task.
    txtLine->setText(QString());
    for (const char* name : {"txtQty", "txtUnitCost"})
        setBox(name, QString());
    cboItemNo->Clear();
}

// ---- look-ups ------------------------------------------------------------------------------

void frmAMSMaintainPlan::cboCompany_DropDown()
{
    ams::chooseCompany(cboCompany);
    // Reads the company from the box, so it has to follow the look-up to list the plans of the
    // company chosen.
    Load_Plan_List();
}

void frmAMSMaintainPlan::cboPlanNo_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboPlanNo);
    Popup_Help_Ex(QStringLiteral("AMS_PLAN"), cboPlanNo, {company(), cboPlanNo->Text()});
    // The plan is read even when the look-up was cancelled, as its number then stands.
    Get_Plan();
}

void frmAMSMaintainPlan::cboManufacturer_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboManufacturer);
    // The look-up is the general ENTITY one, narrowed to suppliers by its second argument.
    Popup_Help_Ex(QStringLiteral("ENTITY"), cboManufacturer, {cboManufacturer->Text(), QStringLiteral("SUPPLIER")});
}

void frmAMSMaintainPlan::cboTaskCode_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboTaskCode);
    // The description box is handed over together with the code box, so that the look-up can fill
    // both.
    Parameter_Help(QStringLiteral("TASK_CODE"), cboTaskCode, findControl(this, QStringLiteral("txtTaskDescr")),
                   QString());
}

void frmAMSMaintainPlan::cboItemNo_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboItemNo);
    // The look-up is given this copy, and nothing reads it afterwards; the chosen item reaches the
    // screen through cboItemNo.
    QString item = cboItemNo->Text();
    Item_Help(cboItemNo, company(), item, QStringLiteral("ALL"), QStringLiteral("ACTIVE"), nullptr, QString());
}
