// The small code tables of the system configuration screen, one shared list and an
// entry frame each: task priorities ("TASKS_SETUP"), units of measure ("PRODUCT_UOM"),
// the device registry ("DEVICE_REGISTRY") and the report procedures ("PROCEDURE").

#include "config/CallText.h"
#include "config/frmSystemConfig.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// Maintains four small code tables through one shared list, grdProcedure, and one entry frame for
// each table. The value of selectedOption_ decides the branch in setup, row picking and clearing,
// so it must be set before these run. Setup shows the matching frame and loads the list, a click
// copies the chosen row into the entry boxes, and the save and delete methods send those boxes to
// the server. Tasks, units and devices are then loaded again, while a report procedure changes
// only its own row in the list.
const QString kDefaultDeviceType = QStringLiteral("RF_PDA");

// What each code-table option shows: its entry frame and its list's layout.
struct CodeTable {
    // Compared in full with selectedOption_, so the text must match the server's option code
    // exactly, including its case.
    const char* option;
    const char* frame;
    const char* layout;
};
// Each option stands here once, so setUpCodeTable shows at most one entry frame. A new table needs
// a row here as well as its own branches in the methods that test selectedOption_.
const CodeTable kCodeTables[] = {
    {"TASKS_SETUP", "fraTasks", "SYSCONFIGTASK"},
    {"PRODUCT_UOM", "fraProductUOM", "SYSCONFIGUOM"},
    {"DEVICE_REGISTRY", "fraDevice", "SYSCONFIGDEVICE"},
    {"PROCEDURE", "fraProcedureField", "SYSCONFIGPROC"},
};

} // namespace

// Builds the shared list with the four entry frames below it, all inside fraProcedure. The list
// ends at 300 + 4200 = 4500 and every entry frame starts at 4620, in the same place, so only one
// of them may be visible at a time. All the frames start hidden.
void frmSystemConfig::declareCodeTableFrames()
{
    const QString p = QStringLiteral("fraProcedure");
    const QString t = QStringLiteral("fraTasks");
    const QString u = QStringLiteral("fraProductUOM");
    const QString d = QStringLiteral("fraDevice");
    const QString r = QStringLiteral("fraProcedureField");
    declareControls(this, {
        {Kind::Frame, "fraProcedure", "List of Procedures ", 3240, 60, 11040, 7920, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdProcedure", "", 120, 300, 10800, 4200, p},
        {Kind::Frame, "fraTasks", "Tasks Maintenance", 120, 4620, 10800, 3180, p, -1, Hidden},
        {Kind::Label, "lblTaskType", "Task Type", 120, 390, 1800, 255, t},
        {Kind::TextBox, "txtTaskType", "", 2040, 360, 2400, 315, t, -1, Locked | NoTabStop},
        {Kind::Label, "lblTaskDescription", "Task Description", 120, 765, 1800, 255, t},
        {Kind::TextBox, "txtTaskDescription", "", 2040, 735, 5000, 315, t, -1, Locked | NoTabStop},
        {Kind::Label, "lblTaskPriority", "Task Priority", 120, 1140, 1800, 255, t},
        {Kind::TextBox, "txtTaskPriority", "", 2040, 1110, 600, 315, t, -1, AlignRight},
        {Kind::Frame, "fraProductUOM", "Unit of Measurement", 120, 4620, 10800, 3180, p, -1, Hidden},
        {Kind::Label, "lblUOMCode", "UOM Code", 120, 390, 1800, 255, u},
        {Kind::TextBox, "txtUOMCode", "", 2040, 360, 1500, 315, u},
        {Kind::Label, "lblUOMDescription", "Description", 120, 765, 1800, 255, u},
        {Kind::TextBox, "txtUOMDescription", "", 2040, 735, 5000, 315, u},
        {Kind::CheckBox, "chkDecimal", "Decimal (3 places)", 2040, 1140, 2600, 255, u},
        {Kind::Frame, "fraDevice", "Device Registry Maintenance", 120, 4620, 10800, 3180, p, -1, Hidden},
        {Kind::Label, "lblDeviceID", "Device ID", 120, 390, 1800, 255, d},
        {Kind::TextBox, "txtDeviceID", "", 2040, 360, 2400, 315, d, -1, NoTabStop},
        {Kind::Label, "lblDeviceName", "Device Name", 120, 765, 1800, 255, d},
        {Kind::TextBox, "txtDeviceName", "", 2040, 735, 5000, 315, d, -1, NoTabStop},
        {Kind::Label, "lblDeviceType", "Device Type", 120, 1140, 1800, 255, d},
        {Kind::TextBox, "txtDeviceType", "RF_PDA", 2040, 1110, 2000, 315, d},
        {Kind::Frame, "fraProcedureField", "", 120, 4620, 10800, 3180, p, -1, Hidden},
        {Kind::Label, "lblRefCode", "Reference Code", 120, 390, 2400, 255, r},
        {Kind::TextBox, "txtRefCode", "", 2640, 360, 4000, 315, r, -1, Locked | NoTabStop},
        {Kind::Label, "lblSPname", "Stored Procedure Name", 120, 765, 2400, 255, r},
        {Kind::ComboBox, "cboSPname", "", 2640, 735, 4000, 315, r, -1, 0, 2},
        {Kind::Label, "lblWarning", "", 120, 1260, 10440, 510, r, -1, WordWrap | Bold},
    });
    ctl<TextBox>(this, QStringLiteral("txtTaskDescription"))->setMaxLength(40);
    // Two characters hold a priority up to 99.
    ctl<TextBox>(this, QStringLiteral("txtTaskPriority"))->setMaxLength(2);
    ctl<TextBox>(this, QStringLiteral("txtUOMDescription"))->setMaxLength(40);
    ctl<TextBox>(this, QStringLiteral("txtDeviceName"))->setMaxLength(40);
    ctl<TextBox>(this, QStringLiteral("txtDeviceType"))->setMaxLength(15);
    ctl<TextBox>(this, QStringLiteral("txtRefCode"))->setMaxLength(30);
    // These boxes are locked: they identify the chosen row and are filled from the list, and the
    // colour marks them as not open to typing.
    for (const char* box : {"txtTaskType", "txtTaskDescription", "txtRefCode"})
        controls::setBackColor(findControl(this, QString::fromLatin1(box)), vbInfoBackground);
    config::setToolTips(this, {
        {"txtUOMDescription", "Packing Description"},
        {"chkDecimal", "Enable Unit to accept decimal"},
    });
}

void frmSystemConfig::connectCodeTableEvents()
{
    connect(ctl<FlexGrid>(this, QStringLiteral("grdProcedure")), &FlexGrid::Click, this,
            &frmSystemConfig::grdProcedure_Click);
    // The handler receives the key by reference and can change it before the box takes it, so unit
    // codes are typed in capitals.
    connect(ctl<TextBox>(this, QStringLiteral("txtUOMCode")), &TextBox::KeyPress, this,
            [](int& key) { config::upperCaseKey(key); });
}

// Shows the frames of the selected option, puts the caption on the outer frame and loads the rows.
// The layout comes before the load because the rows are placed in its columns.
void frmSystemConfig::setUpCodeTable(const QString& caption)
{
    auto* list = ctl<FlexGrid>(this, QStringLiteral("grdProcedure"));
    for (const CodeTable& table : kCodeTables) {
        if (selectedOption_ != QLatin1String(table.option))
            continue;
        // The device registry takes its layout at every load.
        if (selectedOption_ != u"DEVICE_REGISTRY")
            Load_Grid_Title(QString::fromLatin1(table.layout), 1, *list, nullptr, QString());
        controls::setCaption(findControl(this, QStringLiteral("fraProcedure")), caption);
        controls::setVisible(findControl(this, QStringLiteral("fraProcedure")), true);
        controls::setVisible(findControl(this, QString::fromLatin1(table.frame)), true);
    }
    // The remembered row belonged to the table shown before and would point at an unrelated row in
    // the new list.
    procedureRow_ = 0;
    if (selectedOption_ == u"TASKS_SETUP") {
        Load_Task_Priorities();
    } else if (selectedOption_ == u"PRODUCT_UOM") {
        Load_Units();
    } else if (selectedOption_ == u"DEVICE_REGISTRY") {
        // The report procedures are reached as the remaining case, and their option code goes on
        // to the server as the argument of the load.
        Load_Devices();
    } else {
        // The label is declared empty and gets its text here, translated at the time the option is
        // opened.
        controls::setCaption(findControl(this, QStringLiteral("lblWarning")),
                             Translate(QStringLiteral("WARNING: When changing procedure call, ensure it is valid ELSE "
                                                      "the system will fail.")));
        Load_Report_Procedures(selectedOption_);
    }
}

// Copies the chosen row into the entry boxes of the current option. The column numbers follow the
// order in which each table's procedure returns its fields, so a change there must be matched
// here.
void frmSystemConfig::grdProcedure_Click()
{
    auto* list = ctl<FlexGrid>(this, QStringLiteral("grdProcedure"));
    // A list with fewer than two rows holds nothing but its title.
    if (list->Rows() < 2)
        return;
    // The helper takes the row chosen last and returns the one to remember for the next click.
    procedureRow_ = Grid_Select_Row(procedureRow_, *list);
    const int row = list->Row();
    auto cell = [&](int col) { return list->TextMatrix(row, col); };
    auto set = [this](const char* box, const QString& text) { config::setField(this, QString::fromLatin1(box), text); };
    if (selectedOption_ == u"TASKS_SETUP") {
        // The task type has two values: column 0 is kept unseen in the tag and column 1 is shown.
        // Save_Task_Priority sends both, so they must come from the same row.
        ctl<TextBox>(this, QStringLiteral("txtTaskType"))->setTag(cell(0));
        set("txtTaskType", cell(1));
        set("txtTaskDescription", cell(2));
        set("txtTaskPriority", cell(3));
    } else if (selectedOption_ == u"PRODUCT_UOM") {
        set("txtUOMCode", cell(0));
        set("txtUOMDescription", cell(1));
        // The flag counts as set for either Y or 1; other values leave the box unticked.
        ctl<CheckBox>(this, QStringLiteral("chkDecimal"))->setValue(Is_Y_Or_1(cell(2)) ? vbChecked : vbUnchecked);
    } else if (selectedOption_ == u"DEVICE_REGISTRY") {
        set("txtDeviceID", cell(0));
        set("txtDeviceName", cell(1));
        set("txtDeviceType", cell(2));
    } else if (selectedOption_ == u"PROCEDURE") {
        set("txtRefCode", cell(0));
        // The current procedure is looked up among the names already loaded in the combo box. If
        // it is not chosen there, Save_Report_Procedure refuses to save.
        Find_In_List(cell(1), findControl(this, QStringLiteral("cboSPname")));
    }
}

void frmSystemConfig::Load_Task_Priorities()
{
    auto* list = ctl<FlexGrid>(this, QStringLiteral("grdProcedure"));
    list->setRows(1);
    Load_Grid(*list, QStringLiteral("task_priority_get"));
}

// Loads the units again and tries to keep the user's place in the list. Both positions are read
// before the list is emptied.
void frmSystemConfig::Load_Units()
{
    auto* list = ctl<FlexGrid>(this, QStringLiteral("grdProcedure"));
    const int topRow = list->TopRow();
    // Emptying the list moves its current row: the rule reads the row chosen before.
    const int currentRow = list->Row();
    list->setRows(1);
    Load_Grid(*list, QStringLiteral("get_uom"));
    // A current row up to 12 brings the list back to its start. With row 12 current the top row
    // becomes 1; with row 13 current and row 5 at the top, 5 is handed to the helper.
    if (currentRow <= 12)
        list->setTopRow(1);
    else
        Grid_Set_Top_Row(*list, topRow);
}

// Setting the layout again takes the place of the row reset used by the other loads.
void frmSystemConfig::Load_Devices()
{
    auto* list = ctl<FlexGrid>(this, QStringLiteral("grdProcedure"));
    Load_Grid_Title(QStringLiteral("SYSCONFIGDEVICE"), 1, *list, nullptr, QString());
    Load_Grid(*list, QStringLiteral("device_registry_get"));
}

// Fills the list with the references of the option and then the combo box with the procedures to
// choose from. Refilling the combo box drops its earlier choice, so a row has to be picked again
// afterwards.
void frmSystemConfig::Load_Report_Procedures(const QString& option)
{
    framework::WaitCursor busy;
    auto* list = ctl<FlexGrid>(this, QStringLiteral("grdProcedure"));
    list->setRows(1);
    Load_Grid(*list, config::callText(QStringLiteral("get_report_procedure "), {config::C(option)}));
    Load_StoredProcedure(findControl(this, QStringLiteral("cboSPname")), QStringLiteral("P"), QStringLiteral("R"));
}

void frmSystemConfig::Load_StoredProcedure(QWidget* BocCtrl, const QString& sType, const QString& sOption)
{
    // The control is emptied before the query, so a failed query leaves it empty rather than
    // showing names from an earlier call.
    framework::lists::clear(BocCtrl);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        config::callText(QStringLiteral("stored_procedure_get "), {config::C(sType), config::C(sOption)}));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext())
        framework::lists::addItem(BocCtrl, rs->Text(QStringLiteral("Name")));
    rs->Close();
}

// Stores the priority of the task picked in the list, then loads the list again to show what the
// server holds.
void frmSystemConfig::Save_Task_Priority()
{
    auto* type = ctl<TextBox>(this, QStringLiteral("txtTaskType"));
    // The type box is locked and filled by a click in the list, so an empty one means that no task
    // has been picked.
    if (vb::Trim(type->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Invalid Task Type."), platform::vbCritical, g_sAppTitle);
        return;
    }
    using config::C;
    // The shown type and its tag go together as the first two arguments; the order must stay as
    // the procedure expects it.
    Execute_Update(config::callText(QStringLiteral("upd_priority "),
                                    {C(type->Text()), C(type->Tag()),
                                     config::N(config::field(this, QStringLiteral("txtTaskPriority"))),
                                     C(config::field(this, QStringLiteral("txtTaskDescription"))),
                                     C(g_oLogin->User_ID())}),
                   true);
    Load_Task_Priorities();
}

// Adds or changes the unit named in txtUOMCode, as the server decides; no row of the list needs to
// be chosen.
void frmSystemConfig::Save_Unit()
{
    using config::C;
    Execute_Update(config::callText(QStringLiteral("upd_uom "),
                                    {C(config::field(this, QStringLiteral("txtUOMCode"))),
                                     C(config::field(this, QStringLiteral("txtUOMDescription"))),
                                     C(Check_To_YN(ctl<CheckBox>(this, QStringLiteral("chkDecimal"))->Value())),
                                     C(QStringLiteral("N")), C(g_oLogin->User_ID())}),
                   false);
    // The boxes are emptied only after the call has been built and run, since its arguments are
    // read from them.
    Clear_Code_Table();
    Load_Units();
}

// Works on the code in the box, which may have been typed rather than picked from the list. The
// boxes are cleared after the call for the same reason as in Save_Unit.
void frmSystemConfig::Delete_Unit()
{
    using config::C;
    Execute_Update(config::callText(QStringLiteral("del_uom "), {C(config::field(this, QStringLiteral("txtUOMCode"))),
                                                                  C(g_oLogin->User_ID())}),
                   false);
    Clear_Code_Table();
    Load_Units();
}

// Sends the user's ID first, unlike the unit and task calls, which put it last. The entry boxes
// keep their contents after the list is loaded again.
void frmSystemConfig::Save_Device()
{
    using config::C;
    Execute_Update(config::callText(QStringLiteral("device_registry_update "),
                                    {C(g_oLogin->User_ID()), C(config::field(this, QStringLiteral("txtDeviceID"))),
                                     C(config::field(this, QStringLiteral("txtDeviceName"))),
                                     C(config::field(this, QStringLiteral("txtDeviceType")))}),
                   true);
    Load_Devices();
}

// The device is identified by its ID box alone; the name and type boxes play no part in the call.
void frmSystemConfig::Delete_Device()
{
    using config::C;
    Execute_Update(config::callText(QStringLiteral("device_registry_delete "),
                                    {C(g_oLogin->User_ID()), C(config::field(this, QStringLiteral("txtDeviceID")))}),
                   true);
    Load_Devices();
}

// Ties the chosen procedure to the reference shown in txtRefCode, under the current option. It
// returns without touching the list when no name is chosen or when the update reports failure.
void frmSystemConfig::Save_Report_Procedure()
{
    auto* names = ctl<ComboBox>(this, QStringLiteral("cboSPname"));
    // A reference without a chosen procedure would lose the one it runs.
    if (names->ListIndex() < 0 || vb::Trim(names->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please choose the stored procedure."),
                     QStringLiteral("The reference keeps the procedure it runs."), platform::vbCritical);
        return;
    }
    using config::C;
    // The name is taken once, so the text sent to the server and the text put into the list are
    // the same.
    const QString name = names->Text();
    if (!Execute_Update(config::callText(QStringLiteral("update_report_procedure "),
                                         {C(selectedOption_), C(config::field(this, QStringLiteral("txtRefCode"))),
                                          C(name), C(g_oLogin->User_ID())}),
                        false))
        return;
    // Only a stored change shows in the list.
    auto* list = ctl<FlexGrid>(this, QStringLiteral("grdProcedure"));
    // Row 0 is the title row. Column 1 is the one grdProcedure_Click reads the procedure name
    // from, so a later click finds the new name.
    if (list->Row() >= 1)
        list->setTextMatrix(list->Row(), 1, name);
}

// Empties the entry boxes of the current option and leaves the list alone. The report procedures
// have no branch, so their boxes keep the chosen reference.
void frmSystemConfig::Clear_Code_Table()
{
    if (selectedOption_ == u"TASKS_SETUP") {
        // The tag of the task type is not cleared, but the emptied text is enough to stop a save
        // until another task is picked.
        config::clearFields(this, {QStringLiteral("txtTaskType"), QStringLiteral("txtTaskDescription"),
                                   QStringLiteral("txtTaskPriority")});
    } else if (selectedOption_ == u"PRODUCT_UOM") {
        config::clearFields(this, {QStringLiteral("txtUOMCode"), QStringLiteral("txtUOMDescription")});
        ctl<CheckBox>(this, QStringLiteral("chkDecimal"))->setValue(vbUnchecked);
    } else if (selectedOption_ == u"DEVICE_REGISTRY") {
        config::clearFields(this, {QStringLiteral("txtDeviceID"), QStringLiteral("txtDeviceName")});
        // The type returns to its default instead of becoming empty, so a new device starts with
        // the same type as when the screen was built.
        config::setField(this, QStringLiteral("txtDeviceType"), kDefaultDeviceType);
    }
}
