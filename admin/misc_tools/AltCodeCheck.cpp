// The alternate code check of the tools screen: a product file from another system,
// seven comma-separated fields a line, staged on the server one line per call, then
// "Invalid Alternate Code.rpt" prints what in it does not match the client's products.
// The staging is the signed-on session's own, so checks at several workstations do not
// meet.

#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Files.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <exception>

namespace {

constexpr int kAltCodeFields = 7;

// The call of one line: the client, the seven fields (the sixth a number, the second in
// upper case) and the user.
QString altCodeLineCall(const QString& client, const QString& line, const QString& user)
{
    QString call = QStringLiteral("exec upload_temp_alternate ") + Sql_Value(client, QStringLiteral("C"));
    long position = 1;
    long endMark = 0;
    for (int field = 1; field <= kAltCodeFields; ++field) {
        QString value = misctools::Get_Next_Field(position, endMark, line);
        if (field == 2)
            value = value.toUpper();
        call += QStringLiteral(", ") + Sql_Value(value, field == 6 ? QStringLiteral("N") : QStringLiteral("C"));
    }
    return call + QStringLiteral(", ") + Sql_Value(user, QStringLiteral("C"));
}

} // namespace

void frmMiscTool::Declare_Alt_Code_Controls()
{
    using namespace controls;
    const QString f = QStringLiteral("fraAltCodeCheck");
    declareControls(this, {
                              {Kind::Label, "Label1", "File Location", 240, 360, 3900, 255, f, 21},
                              {Kind::TextBox, "txtProductFile", "", 240, 630, 3480, 315, f},
                              {Kind::CommandButton, "cmdProductBrowse", "...", 3780, 630, 360, 315, f},
                              {Kind::CheckBox, "chkPreview", "Preview", 240, 1110, 2400, 255, f},
                              {Kind::Label, "lblRecords", "Processing record", 240, 1590, 3900, 255, f},
                          });
    connect(ctl<CommandButton>(this, "cmdProductBrowse"), &CommandButton::Click, this,
            &frmMiscTool::cmdProductBrowse_Click);
}

void frmMiscTool::cmdProductBrowse_Click()
{
    platform::FileDialogRequest request;
    request.title = Translate(QStringLiteral("File Location"));
    request.folder = platform::localPath(workspace_.dataFolder());
    request.filter = QStringLiteral("Comma Delimited File (*.csv *.CSV);;Text (*.txt *.TXT);;Excel Files(*.xls *.XLS);;"
                                    "All Files (*)");
    const QString chosen = platform::ui().openFileName(request);
    // A cancelled dialog leaves the path as it was.
    if (!chosen.isEmpty())
        controls::ctl<controls::TextBox>(this, "txtProductFile")->setText(chosen);
}

void frmMiscTool::Check_Alternate_Codes()
{
    const QString path = controls::ctl<controls::TextBox>(this, "txtProductFile")->Text();
    if (vb::Trim(path).isEmpty()) {
        Show_Message(QStringLiteral("Select downloaded Product File for processing."), QString(),
                     platform::vbCritical);
        return;
    }
    framework::WaitCursor busy;
    const bool preview = controls::ctl<controls::CheckBox>(this, "chkPreview")->Value() == 1;
    // The file is opened first: one that cannot be read leaves the last check's lines
    // staged, so its report can still be printed.
    const int file = Open_Input_File(vb::Trim(path));
    if (file < 0) {
        workspace_.Write_Import_Log(QStringLiteral("UPLOAD"),
                         QStringLiteral("Error opening ") + path + QStringLiteral(". No Product Import started."));
        return;
    }
    Execute_Command(QStringLiteral("truncate table temp_alternate "));
    const QString client = cboCode_->Text();
    const QString user = g_oLogin ? g_oLogin->User_ID() : QString();
    auto* progress = controls::ctl<controls::Label>(this, "lblRecords");
    long count = 0;
    QString line;
    while (framework::readInputLine(file, &line)) {
        if (!vb::Trim(line).isEmpty()) {
            ++count;
            QString call;
            try {
                call = altCodeLineCall(client, line, user);
                // A line the server refuses shows its box; the check goes on.
                Execute_Command(call);
            } catch (const std::exception& e) {
                framework::closeInputFile(file);
                Log_Error(QStringLiteral("frmMiscTool.Upload_Products(") + path + u')', call, 0,
                          QString::fromLocal8Bit(e.what()));
                return;
            }
            progress->setCaption(Translate(QStringLiteral("Processing record  ")) + u' ' + QString::number(count)
                                 + QStringLiteral(" ..."));
        }
        vb::DoEvents();
    }
    framework::closeInputFile(file);
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(QStringLiteral("Invalid Alternate Code.rpt"));
    runner->Parm_List(1, client);
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}
