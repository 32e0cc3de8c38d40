// The database utilities of the miscellaneous tools screen: a statement typed by the
// administrator run against the database, the server backs the installation up into a file, a system log is cleared up to a date, and a company's
// posted debit notes of one journal are exported for the outside accounting package.

#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "controls/Tag.h"
#include "framework/Authoriser.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Grid.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace {

// Gives an empty user when there is no login object, so the calls below need no test of their own.
QString utilityUser()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

QString utilityText(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The journal names the export file: one name in the export folder, whatever was typed.
QString journalFileName(QString journal)
{
    // Path separators, the drive colon and control characters become underscores, which keeps the
    // name from pointing to another folder. The parameter is a copy, so the journal sent to the
    // server stays as typed.
    for (QChar& c : journal)
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            c = u'_';
    // Leading dots go after the replacement: "..\AR/12" first becomes ".._AR_12" and then
    // "_AR_12".
    while (journal.startsWith(u'.'))
        journal.remove(0, 1);
    return journal;
}

} // namespace

// Fills three frames, one for each of the query, log and export tools. The backup has none here,
// as it works with the screen's file name box.
void frmMiscTool::Declare_Utility_Controls()
{
    using namespace controls;
    // The -1 in some entries stands in the place of the control index, used by lblParam and
    // txtParam in the customs tools, so that a style such as MultiLine can follow it.
    declareControls(this, {
        // The SQL query: the statement and one column of its answer.
        {Kind::TextBox, "txtSQL", "", 240, 360, 3900, 2295, "fraSQLQuery", -1, MultiLine},
        {Kind::ListBox, "lstResult", "", 240, 2775, 3900, 3780, "fraSQLQuery"},
        // The system logs: the kinds from the server, the end date, the action.
        {Kind::FlexGrid, "grdLogs", "", 240, 360, 3900, 3000, "fraLogMaint"},
        {Kind::Label, "lblEndDate", "End Date", 240, 3540, 1800, 255, "fraLogMaint"},
        {Kind::DTPicker, "txtEndDate", "", 240, 3810, 1800, 315, "fraLogMaint"},
        {Kind::Label, "lblAction", "Clear Selected Log till End Date", 240, 4290, 3900, 495, "fraLogMaint", -1,
         WordWrap},
        // The AR export.
        {Kind::Label, "lblJournalNo", "Journal Number", 240, 960, 2400, 255, "fraARDataExport"},
        {Kind::TextBox, "txtJournalNo", "", 240, 1230, 2400, 315, "fraARDataExport"},
        {Kind::Label, "lblDebitNoteFrom", "Debit Note From", 240, 1710, 2400, 255, "fraARDataExport"},
        {Kind::TextBox, "txtDebitNoteFrom", "", 240, 1980, 2400, 315, "fraARDataExport"},
        {Kind::Label, "lblDebitNoteTo", "Debit Note To", 240, 2460, 2400, 255, "fraARDataExport"},
        {Kind::TextBox, "txtDebitNoteTo", "", 240, 2730, 2400, 315, "fraARDataExport"},
    });
    connect(ctl<FlexGrid>(this, "grdLogs"), &FlexGrid::Click, this, &frmMiscTool::grdLogs_Click);
}

// Prepares the backup and the log tool when they are opened; the query and the export need nothing
// set.
void frmMiscTool::Setup_Utility_Tool()
{
    if (toolCode_ == u"DB_BACKUP") {
        controls::ctl<controls::Label>(this, "lblFileLocation")->setCaption(Translate(QStringLiteral("File Location")));
        auto* note = controls::ctl<controls::Label>(this, "lblProductData");
        note->setCaption(QStringLiteral("Function requires WRITE permission on destination disk.\n\n"
                                        "Full path and file name must be specified."));
        note->setVisible(true);
    } else if (toolCode_ == u"AUDIT TRAIL") {
        auto* action = controls::ctl<controls::Label>(this, "lblAction");
        action->setCaption(Translate(QStringLiteral("Clear Selected Log till End Date")));
        // The end date starts at today, so the user has to move it back to keep recent entries.
        controls::ctl<controls::DTPicker>(this, "txtEndDate")->setValue(platform::now().date());
        auto* logs = controls::ctl<controls::FlexGrid>(this, "grdLogs");
        // Fills the grid with the log kinds. grdLogs_Click expects the description in column 0 and
        // the kind's code in column 1.
        Load_Config_Param_Grid(*logs, QStringLiteral("AUDIT TRAIL"), 0);
    }
}

// Turns the clicked log into the pending action: lblAction shows its description and carries its
// code as a tag. Clear_System_Log takes both from the label, not from the grid.
void frmMiscTool::grdLogs_Click()
{
    auto* logs = controls::ctl<controls::FlexGrid>(this, "grdLogs");
    if (logs->Rows() < 2)
        return;
    // Row 0 is the heading, so a current row below 1 is read as the first log.
    const int row = logs->Row() >= 1 ? logs->Row() : 1;
    auto* action = controls::ctl<controls::Label>(this, "lblAction");
    action->setCaption(Translate(QStringLiteral("Clear ") + logs->TextMatrix(row, 0) + QStringLiteral("Till End Date.")));
    controls::setTag(action, logs->TextMatrix(row, 1));
}

// Runs the typed statement as it is and lists its answer.
void frmMiscTool::Run_SQL_Query()
{
    const QString statement = controls::ctl<controls::TextBox>(this, "txtSQL")->Text();
    if (vb::Trim(statement).isEmpty())
        return;
    auto* result = controls::ctl<controls::ListBox>(this, "lstResult");
    // The old list goes before the statement runs, so a failed or empty query does not leave
    // earlier results standing under it.
    result->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteTypedSQL(statement);
    if (!rs || rs->RecordCount() == 0)
        return;
    // One column is listed, the one named "result"; a statement without it lists nothing.
    const int column = rs->FieldIndex(QStringLiteral("result"));
    // FieldIndex gives a negative number when the column is missing; the test stands in the loop
    // condition so that the recordset is still closed below.
    for (rs->MoveFirst(); column >= 0 && !rs->Eof(); rs->MoveNext())
        result->AddItem(rs->Text(QStringLiteral("result")));
    rs->Close();
}

// Asks the server to back up the database of the current login. The path is used by the server, so
// it must be one that the server can write to.
void frmMiscTool::Backup_Database()
{
    const QString path = cboFileName_->Text();
    if (vb::Trim(path).isEmpty())
        return;
    // Declared outside the block so the answer outlives it, while the wait cursor ends with the
    // block, before the message is shown.
    std::unique_ptr<platform::Recordset> rs;
    {
        framework::WaitCursor busy;
        rs = ExecuteSQL(Call_Text(QStringLiteral("sql_database_backup"), utilityText(utilityUser()))
                        + QStringLiteral(", ") + utilityText(g_oLogin ? g_oLogin->Database_Name() : QString())
                        + QStringLiteral(", ") + utilityText(path));
    }
    if (!rs || rs->RecordCount() == 0)
        return;
    // Only a negative status counts as failure; zero and above are shown as information. The three
    // values are read before the recordset is closed.
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    Show_Message(message, detail, status < 0 ? platform::vbCritical : platform::vbInformation);
}

// Clears the log kind held by lblAction after an approval. Most kinds go to one server procedure
// with the end date; DATABASE means the transaction log, which is handled by a statement of its
// own and ignores the date.
void frmMiscTool::Clear_System_Log()
{
    auto* action = controls::ctl<controls::Label>(this, "lblAction");
    const QString kind = controls::tag(action);
    AuthoriserClass authoriser;
    // The label's caption tells the approver what is to be cleared. Whether an approval is needed
    // comes from the CLEAR LOGS setting, while the client resets pass a fixed Y.
    if (!authoriser.Authorised(action->Caption(),
                               Get_System_Config_Value(QStringLiteral("CLEAR LOGS"), QString()).toString(), QString()))
        return;
    if (kind != u"DATABASE") {
        Execute_Update(Call_Text(QStringLiteral("clear_log_manual"), utilityText(kind)) + QStringLiteral(", ")
                           + Sql_Value(controls::ctl<controls::DTPicker>(this, "txtEndDate")->Value(),
                                       QStringLiteral("DATE"))
                           + QStringLiteral(", ") + utilityText(utilityUser()),
                       false);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("sql_server_version_get"));
    if (!rs || rs->RecordCount() == 0)
        return;
    // Val reads the leading number and stops at a second point, so "9.00.5000" gives 9 and
    // "10.50.1600" gives 10.5.
    const double major = vb::Val(rs->Text(QStringLiteral("sqlmsg2")));
    rs->Close();
    // Version 9 is SQL Server 2005 and 10 is 2008, which dropped the no_log option. With 9 the
    // statement below runs; with 10.5 the user is told to use the SIMPLE recovery model.
    if (major > 9) {
        Show_Message(QStringLiteral("Function is not supported by SQL Server 2008 or later."),
                     QStringLiteral("Please set SQL Server Recovery to SIMPLE"), platform::vbInformation);
        return;
    }
    // The database name goes as a value, never as words of the statement.
    const QString statement = QStringLiteral("dump tran ")
        + utilityText(g_oLogin ? g_oLogin->Database_Name() : QString()) + QStringLiteral(" with no_log");
    // Execute_Command puts the error number here, and it goes into the log entry with the
    // statement.
    long failure = 0;
    if (!Execute_Command(statement, &failure)) {
        // The entry is filed under frmMain.mnuAdminDBLog_Click(), not under this method's name;
        // search the log for that text when tracing a failure.
        Log_Error(QStringLiteral("frmMain.mnuAdminDBLog_Click()"), statement, failure,
                  QStringLiteral("The transaction log was not initialised."), QStringLiteral("Execute_Command"),
                  QStringLiteral("0"));
        return;
    }
    platform::ui().msgBox(QStringLiteral("Database Transactions Logs Initialised"), platform::vbInformation,
                          g_sAppTitle);
}

// Exports a journal's debit notes to a file named after the journal. The journal is required; the
// two debit note limits go to the server as typed, even when blank.
void frmMiscTool::Export_AR_Debit_Notes()
{
    const QString journal = controls::ctl<controls::TextBox>(this, "txtJournalNo")->Text();
    if (vb::Trim(journal).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify Journal Number."), platform::vbCritical, g_sAppTitle);
        return;
    }
    // Kept outside the block so the wait cursor is gone before the result is announced.
    bool done = false;
    {
        framework::WaitCursor busy;
        const QString call = Call_Text(QStringLiteral("navision_ax_debit_note_export"), utilityText(utilityUser()))
            + QStringLiteral(", ") + utilityText(cboCode_->Text()) + QStringLiteral(", ") + utilityText(journal)
            + QStringLiteral(", ") + utilityText(controls::ctl<controls::TextBox>(this, "txtDebitNoteFrom")->Text())
            + QStringLiteral(", ") + utilityText(controls::ctl<controls::TextBox>(this, "txtDebitNoteTo")->Text());
        QString fileName = journalFileName(journal);
        // chkHeader is passed to the export as a yes or no option; in the client copy the same box
        // means product IDs only.
        done = ExportGeneric(call, fileName, controls::ctl<controls::CheckBox>(this, "chkHeader")->Value() == 1,
                             QString(), QString(), QStringLiteral("frmMiscTool_2"));
    }
    if (done)
        platform::ui().msgBox(QStringLiteral("Data Export Completed."), platform::vbInformation, g_sAppTitle);
    else
        platform::ui().msgBox(QStringLiteral("Unable to complete Data Export"), platform::vbCritical, g_sAppTitle);
}
