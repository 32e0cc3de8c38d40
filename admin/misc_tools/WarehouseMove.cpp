// The tools screen's warehouse move: the client's stock lines exported to a workbook,
// and the workbook, edited, imported back and applied as moves into a new warehouse.

#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/UiServices.h"
#include "reports/ReportClass.h"

namespace {

const QString kMoveFrame = QStringLiteral("fraWhseMove");
const QString kLocationReport = QStringLiteral("Item Location Status Export.rpt");

} // namespace

// The constructor calls this last, after the tool frames exist, because each control here names
// fraWhseMove as its parent. The other methods find these controls again by name through ctl, so a
// name changed here must change there too.
void frmMiscTool::Declare_Move_Tool()
{
    using controls::Kind;
    controls::declareControls(this, {
                                        {Kind::Label, "lblNewWhse", "New Warehouse", 240, 360, 2400, 255, kMoveFrame},
                                        {Kind::ComboBox, "cboNewWhse", "", 240, 630, 1500, 315, kMoveFrame},
                                        {Kind::Label, "lblRangeName", "Spreadsheet Range Name", 240, 1110, 3000, 255,
                                         kMoveFrame},
                                        {Kind::TextBox, "txtRangeName", "Item", 240, 1380, 2400, 315, kMoveFrame},
                                        {Kind::Label, "lblExcelFile", "Excel Filename", 240, 1860, 2400, 255, kMoveFrame},
                                        {Kind::TextBox, "txtExcelFile", "", 240, 2130, 3480, 315, kMoveFrame},
                                        {Kind::CommandButton, "cmdFileSelect", "...", 3780, 2130, 360, 315, kMoveFrame},
                                    });
    auto* warehouse = controls::ctl<controls::ComboBox>(this, "cboNewWhse");
    // The handler gets the key code by reference, so writing to it changes the character typed:
    // "a" (97) becomes "A" (65). Codes below 97, such as digits and capitals, pass as they are.
    connect(warehouse, &controls::ComboBox::KeyPress, this, [](int& keyAscii) {
        if (keyAscii >= 97 && keyAscii <= 255)
            keyAscii = QChar(keyAscii).toUpper().unicode();
    });
    connect(warehouse, &controls::ComboBox::DropDown, this, &frmMiscTool::cboNewWhse_DropDown);
    connect(controls::ctl<controls::CommandButton>(this, "cmdFileSelect"), &controls::CommandButton::Click, this,
            &frmMiscTool::cmdFileSelect_Click);
}

// The return value says whether the chosen tool is this one, not whether its work succeeded. The
// click handlers use it to decide whether to go on to Run_Stock_Tool, so a failed import still
// returns true.
bool frmMiscTool::Run_Move_Tool(bool second)
{
    if (toolCode_ != u"WAREHOUSE_MOVE")
        return false;
    // cmdUpdate2 writes the location file and cmdUpdate reads it back. The user runs them in that
    // order, with the edit of the file in between.
    if (second)
        Export_Location_File();
    else
        Update_Warehouse_Move();
    return true;
}

void frmMiscTool::cboNewWhse_DropDown()
{
    auto* warehouse = controls::ctl<controls::ComboBox>(this, "cboNewWhse");
    Popup_Help_List(QStringLiteral("WAREHOUSE"), warehouse, warehouse->Text(), QStringLiteral("%"), QString());
}

void frmMiscTool::cmdFileSelect_Click()
{
    auto* file = controls::ctl<controls::TextBox>(this, "txtExcelFile");
    platform::FileDialogRequest request;
    request.title = Translate(QStringLiteral("Excel Filename"));
    request.fileName = file->Text();
    request.filter = QStringLiteral("Comma Delimited File (*.csv);;Text (*.txt);;Excel Files(*.xls *.xlsx);;"
                                    "All Files (*)");
    const QString chosen = platform::ui().openFileName(request);
    // Cancel keeps the name there was.
    if (!chosen.isEmpty())
        file->setText(chosen);
}

void frmMiscTool::Update_Warehouse_Move()
{
    // The inputs are read before the import, so the warehouse given to the import and the one
    // given to the update are the same even if the box is edited while DoEvents runs.
    QString file = controls::ctl<controls::TextBox>(this, "txtExcelFile")->Text();
    const QString warehouse = controls::ctl<controls::ComboBox>(this, "cboNewWhse")->Text();
    framework::WaitCursor busy;
    // The update applies what the import staged: after a failed import it would apply
    // part of the workbook, so it is sent only when every row went.
    const bool imported =
        Import_Whse_Move_Excel(file, controls::ctl<controls::TextBox>(this, "txtRangeName")->Text(), warehouse);
    vb::DoEvents();
    if (!imported)
        return;
    // The arguments go by position: client, new warehouse, user. The blank after the procedure
    // name separates it from the first argument, and without a login object the user goes as an
    // empty text.
    Execute_Update(QStringLiteral("whse_move_update ") + Sql_Value(cboCode_->Text(), QStringLiteral("C"))
                   + QStringLiteral(", ") + Sql_Value(warehouse, QStringLiteral("C")) + QStringLiteral(", ")
                   + Sql_Value(g_oLogin ? g_oLogin->User_ID() : QString(), QStringLiteral("C")));
}

void frmMiscTool::Export_Location_File()
{
    // Without a report object there is nothing to export with, so the click ends with no message
    // and the file box unchanged.
    if (!g_oReport)
        return;
    auto* box = controls::ctl<controls::TextBox>(this, "txtExcelFile");
    g_oReport->setReportName(kLocationReport);
    g_oReport->Parm_List(1, cboCode_->Text());
    g_oReport->Parm_List(2, QStringLiteral("All Items"));
    // A variable of its own is passed so that the name can come back changed from the export.
    // After a failed run it is dropped and the box keeps what the user typed.
    QString file = box->Text();
    g_oReport->Export_Report(file);
    // The box names the file written (a workbook's name ends in ".xlsx"), so that the
    // edited file comes back with the import.
    if (!g_oReport->lastRunFailed())
        box->setText(file);
}
