/*
 * Sends the rows of an XLS, XLSX, CSV or TXT file one by one to a stored procedure found through
 * the file name's prefix. Choosing a file prepares it: Prepare_Import binds command_ to the
 * procedure on the screen's own connection, settles the output folder and sets prepared_ last.
 * cmdSave runs only a prepared file and hands it to the loader for its extension. The loaders map
 * columns to parameters, pass their rows through runRow, which counts them and notes refusals, and
 * write the outcomes out when the file has result columns. Events are handled between rows, so
 * running_ and stop_ tie the run to the rest of the screen.
 */
#include "interfaces/frmWIImport.h"

#include "controls/Controls.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/Files.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LookupDrivers.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/Xls.h"
#include "platform/Xlsx.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

using namespace controls;
using interfaces::ColumnMap;
using interfaces::RowOutcome;

namespace {

// prepareFailed words this number as a folder problem instead of a database error. Prepare_Import
// raises it itself when the output folder's parent is missing.
constexpr int kErrPathNotFound = 76;
constexpr int kRefreshMs = 50; // caption and progress at most this often during a run
// The one worksheet whose rows are imported. When the workbook is written again, the other sheets
// are copied from what was read.
const QString kSheet = QStringLiteral("DATA");
const QString kImportTitle = QStringLiteral("Import");

QString upperExtension(const QString& path)
{
    // The folder is cut off first, so a dot in a folder name is not taken for the extension's. The
    // last dot counts: "AB_1.old.csv" gives CSV, and a name without a dot gives an empty string.
    const QString name = interfaces::fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toUpper();
}

// Callers test the result for null before they use the button.
QWidget* toolButton(const char* name)
{
    return mainWindowChild(QString::fromLatin1(name));
}

// A run's number of rows from the file's size and one line's length (no pass over the
// file is spent counting).
int estimate(qint64 bytes, qsizetype lineLength)
{
    // 1000 bytes in lines of 48 give 20.8, so 21 rows. An empty first line gives 0 and avoids a
    // division by zero. The result serves the progress display only and may differ from the rows
    // really read.
    return lineLength > 0 ? int(std::nearbyint(double(bytes) / double(lineLength))) : 0;
}

// The lines of a CSV or TXT file (ended by CR or CR LF, as the loaders read them) and its
// size; false when it cannot be opened (Open_Input_File has said why).
bool readLines(const QString& path, QStringList* lines, qint64* bytes)
{
    *bytes = QFileInfo(platform::localPath(path)).size();
    const int number = Open_Input_File(path);
    if (number < 0)
        return false;
    *lines = interfaces::splitLines(framework::readInputRest(number), false);
    // The whole text is in memory by now. The file is closed before the first row runs, so that
    // finishTextRun can later remove it.
    framework::closeInputFile(number);
    return true;
}

// True when no line after `index` holds anything: a run stopped there read the whole file.
bool onlyBlankAfter(const QStringList& lines, int index)
{
    // A stop on the last data row with two empty lines below it still counts as a full pass, so
    // its results may replace the file; one more filled line would make it a partial run.
    for (int i = index + 1; i < lines.size(); ++i)
        if (!vb::Trim(lines.at(i)).isEmpty())
            return false;
    return true;
}

} // namespace

frmWIImport::frmWIImport() : Screen(QStringLiteral("frmWIImport"), 11400, 7200)
{
    setCaption(QStringLiteral("WI Import"));
    declareControls(this, {
        {Kind::Label, "Label1", "File Name", 120, 180, 1100, 255, "", 0},
        {Kind::ComboBox, "cboFileName", "", 1260, 120, 8100, 315},
        {Kind::CommandButton, "cmdProcess", "Process", 9540, 90, 1740, 375},
        {Kind::Label, "Label1", "Excel Imports Available Options", 120, 660, 5400, 255, "", 1},
        {Kind::FlexGrid, "Grid", "", 120, 960, 6300, 5460},
        {Kind::FlexGrid, "grdField", "", 6540, 960, 4740, 5460},
        {Kind::ProgressBar, "ProgressBar1", "", 120, 6600, 11160, 300},
    });
    // ctl looks the controls up by name, so these lines must follow declareControls and the names
    // must match its table.
    cboFileName = ctl<ComboBox>(this, QStringLiteral("cboFileName"));
    cmdProcess = ctl<CommandButton>(this, QStringLiteral("cmdProcess"));
    Grid = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    grdField = ctl<FlexGrid>(this, QStringLiteral("grdField"));
    ProgressBar1 = ctl<ProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);

    connect(cboFileName, &ComboBox::DropDown, this, &frmWIImport::cboFileName_DropDown);
    // Leaving the box prepares a typed path at once. cmdSave calls takeTypedFile again for a path
    // not yet taken when the run is started.
    connect(cboFileName, &ComboBox::LostFocus, this, &frmWIImport::takeTypedFile);
    connect(cmdProcess, &CommandButton::Click, this, &frmWIImport::cmdProcess_Click);
    connect(Grid, &FlexGrid::Click, this, &frmWIImport::Grid_Click);
}

frmWIImport::~frmWIImport() = default;

void frmWIImport::loadScreen()
{
    Load_Grid_Title(QStringLiteral("WI_IMPORT"), 1, *Grid, nullptr, QString());
    Load_Grid_Title(QStringLiteral("DBOBJFIELD"), 0, *grdField, nullptr, QString());
    // The import connection: the main connection's server, database and account. A
    // failure is kept for the first preparation to report; the connection text, which
    // holds the password, is never shown or logged.
    {
        framework::WaitCursor busy;
        // The connection lasts as long as the screen; for each file chosen, command_ is prepared
        // on it anew.
        connection_ = platform::OpenDatabase(g_sConnectString, &connectionError_);
    }
    prefixSeparator_ = QStringLiteral("_");
    setCaption(Translate(QStringLiteral("WI Import")));
    Load_Import_Options();
}

void frmWIImport::Form_Activate()
{
    Screen::Form_Activate();
}

void frmWIImport::Form_QueryUnload(bool& Cancel, int UnloadMode)
{
    // runRow handles events between rows, so a request to close can arrive in the middle of a run;
    // it is turned away and has to be repeated afterwards.
    Q_UNUSED(UnloadMode);
    // A run works on this screen's connection and bar until its last row.
    if (running_)
        Cancel = true;
}

void frmWIImport::Form_Unload(bool& Cancel)
{
    Close_Connection();
    Screen::Form_Unload(Cancel);
}

void frmWIImport::Close_Connection()
{
    // The command was prepared on this connection, so it is released before the connection closes.
    command_.reset();
    if (connection_)
        connection_->Close();
    connection_.reset();
}

void frmWIImport::cmdHelp()
{
    Show_Online_Help(Name());
}

void frmWIImport::Load_Import_Options()
{
    // Asked for under the same WI_IMPORT key with which Prepare_Import looks up the procedure for
    // a file's prefix.
    Load_Grid(*Grid, QStringLiteral("get_report_procedure ") + Sql_Value(QStringLiteral("WI_IMPORT"), QStringLiteral("C")));
}

void frmWIImport::Grid_Click()
{
    // One row is only the headings, so there is nothing to select.
    if (Grid->Rows() < 2)
        return;
    // Passing the former row in and keeping the returned one lets the selection move from row to
    // row. Column 2 of that row names the object whose fields fill the right-hand grid.
    selectedRow_ = Grid_Select_Row(selectedRow_, *Grid);
    const QString object = Grid->TextMatrix(int(selectedRow_), 2);
    Load_Grid(*grdField, QStringLiteral("db_objects_fields_get ") + Sql_Value(QStringLiteral("DBOBJFIELD"), QStringLiteral("C"))
                             + QStringLiteral(", ") + Sql_Value(object, QStringLiteral("C")));
}

// ---- choosing and preparing a file ---------------------------------------------------------

void frmWIImport::cboFileName_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboFileName);
    platform::FileDialogRequest request;
    request.title = Translate(QStringLiteral("File Name"));
    request.folder = rememberedFolder_.isEmpty() ? QString() : platform::localPath(rememberedFolder_);
    request.filter = QStringLiteral("Supported Files (*.xls *.xlsx *.csv *.txt *.XLS *.XLSX *.CSV *.TXT);;"
                                    "Excel Files (*.xls *.xlsx *.XLS *.XLSX);;CSV Files (*.csv *.CSV);;"
                                    "TXT Files (*.txt *.TXT);;All Files (*)");
    const QString chosen = platform::ui().openFileName(request);
    if (!chosen.isEmpty()) {
        chooseFile(chosen);
        return;
    }
    // Cancel prepares the file chosen before again.
    Prepare_Import();
}

void frmWIImport::chooseFile(const QString& path)
{
    // The box shows the bare name while its Tag keeps the full path. Files are opened through the
    // Tag; the name check and the import log get the text. The two must be set together, before
    // Prepare_Import reads them.
    cboFileName->Clear();
    cboFileName->setText(interfaces::fileNamePart(path));
    cboFileName->setTag(path);
    cboFileName->setToolTipText(path);
    // Kept before the preparation, so the next dialog opens in this folder even if the file turns
    // out to be unusable.
    rememberedFolder_ = interfaces::folderPart(path);
    Prepare_Import();
}

// A path typed into the box (or pasted) is the file chosen, as the file dialog's answer
// is; the box showing the chosen file's name is no new choice.
bool frmWIImport::takeTypedFile()
{
    const QString typed = vb::Trim(cboFileName->Text());
    const QString chosen = vb::Trim(cboFileName->Tag());
    // With AB_1.csv chosen from some folder, the box reading "AB_1.csv" or the full path is the
    // same choice, and anything else is a new one. During a run nothing is taken, since a new
    // preparation would reset the command in use. True means that a preparation was made, not that
    // it succeeded.
    if (typed.isEmpty() || running_ || typed == chosen || typed == interfaces::fileNamePart(chosen))
        return false;
    chooseFile(typed);
    return true;
}

void frmWIImport::prepareFailed(const platform::DbError& error)
{
    if (error.number == kErrPathNotFound) {
        Show_Message(QStringLiteral("Error in creating requied folder. Please check data path setup."), outputFolder_,
                     platform::vbCritical);
        return;
    }
    // The description passes through maskSecrets because database errors end up here, and the
    // connection text must not reach the screen.
    platform::ui().msgBox(framework::maskSecrets(error.description) + QStringLiteral(" (Error: ")
                              + QString::number(error.number) + u')',
                          platform::vbCritical + platform::vbOKOnly, g_sAppTitle);
}

// Returns 0 when the file is ready and a negative code for the step that failed. The callers on
// this screen ignore the code; what counts for a run is prepared_, which stays false unless every
// step has passed.
int frmWIImport::Prepare_Import()
{
    // The earlier preparation is dropped before anything is checked, so a file that fails cannot
    // run with the procedure or folder of the one before it.
    command_.reset();
    prepared_ = false;
    outputFolder_.clear();
    Set_Tool_Bar(Name(), Caption(), QString());

    const QString text = vb::Trim(cboFileName->Text());
    const QString path = vb::Trim(cboFileName->Tag());
    if (text.isEmpty() || path.isEmpty())
        return -21;
    if (!platform::fileExists(path)) {
        Show_Message(QStringLiteral("File does not exist."), QString(), platform::vbCritical);
        return -22;
    }
    const QString prefix = interfaces::importPrefix(path);
    if (prefix.isEmpty()) {
        Show_Message(QStringLiteral("File name is not valid - not prefix."), QString(), platform::vbCritical);
        return -23;
    }
    // The name tested here is the same text that cmdSave logs after a run in which rows went in,
    // which is how a file already imported is recognised.
    if (!Validate_WI_Import(cboFileName->Text()))
        return -24;
    // A procedure set up in the database for the prefix comes first; the built-in one is used only
    // when none is set up.
    QString procedure = vb::Trim(Get_Report_Procedure(QStringLiteral("WI_IMPORT"), prefix));
    if (procedure.isEmpty())
        procedure = interfaces::builtInImportProcedure(prefix);
    if (procedure.isEmpty()) {
        Show_Message(QStringLiteral("No stored procedure is defined for prefix."), QString(), platform::vbCritical);
        return -24;
    }
    // A name from data is sent only as a plain procedure name.
    if (!framework::isPlainProcedureName(procedure) || !Validate_Procedure(procedure)) {
        Show_Message(QStringLiteral("Specified stored procedure does not exist in database"), QString(),
                     platform::vbCritical);
        return -24;
    }
    importProcedure_ = procedure;
    // Starts from the error kept when the connection was opened. Without a connection prepare is
    // not called at all, so that error is what gets reported; if none was kept, the "not open"
    // text below takes its place.
    platform::DbError error = connectionError_;
    if (!connection_ || !command_.prepare(connection_.get(), procedure, &error)) {
        if (!error.isError())
            error = {interfaces::ImportCommand::kErrNotPrepared, QStringLiteral("The import connection is not open."),
                     QString(), 0};
        prepareFailed(error);
        return -28;
    }
    // runRow fills only parameters with an index above 0, so a procedure with fewer than two has
    // no place for a column's value.
    if (command_.parameters().size() < 2) {
        command_.reset();
        return -25;
    }
    // A TXT file has no heading line, so its columns must be defined in the database. They are
    // checked now, before a run, and Import_TXT reads them again for the run itself.
    if (upperExtension(path) == u"TXT") {
        bool ok = true;
        const QList<interfaces::TxtColumn> columns = TxtDataDefinition(prefix, &ok);
        if (!ok) {
            command_.reset();
            return -28;
        }
        if (columns.isEmpty()) {
            command_.reset();
            return -26;
        }
    }
    const QString data = vb::Trim(g_oLogin->DataPath());
    outputFolder_ = data + (data.endsWith(u'\\') || data.endsWith(u'/') ? QStringLiteral("EXPORT")
                                                                           : QStringLiteral("\\EXPORT"));
    if (!platform::folderExists(outputFolder_)) {
        const QString local = platform::localPath(outputFolder_);
        // Only the last level, EXPORT, is created, as mkdir makes a single folder. The data path
        // above it must already exist, otherwise the setup is reported as wrong.
        if (local.isEmpty() || !QFileInfo(QFileInfo(local).absolutePath()).isDir()) {
            prepareFailed({kErrPathNotFound, QStringLiteral("Path not found"), QString(), 0});
            command_.reset();
            return -27;
        }
        QDir().mkdir(local);
        // Looked up again rather than trusting mkdir, whose result is not used.
        if (!platform::folderExists(outputFolder_)) {
            command_.reset();
            return -27;
        }
    }
    // Set only after the last check. Import_TXT needs the prefix to read its column definition
    // again.
    importPrefix_ = prefix;
    prepared_ = true;
    if (QWidget* save = toolButton("cmdSave"))
        Set_Tool_Button(save, true, QStringLiteral("Process.gif"));
    return 0;
}

QList<interfaces::TxtColumn> frmWIImport::TxtDataDefinition(const QString& prefix, bool* ok)
{
    // ok turns false only when the definitions cannot be parsed, and the message has then been
    // shown. A failed query or an empty definition gives an empty list with ok still true, so
    // callers must test both.
    if (ok)
        *ok = true;
    QList<interfaces::TxtColumn> columns;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("wi_import_data_element_get ")
                                                         + Sql_Value(prefix, QStringLiteral("C")) + QStringLiteral(", ")
                                                         + Sql_Value(QStringLiteral("TXT_") + prefix, QStringLiteral("C")));
    if (!rs)
        return columns;
    QStringList refs;
    for (; !rs->Eof(); rs->MoveNext())
        refs << rs->Text(QStringLiteral("ref_name"));
    // The column references are all in refs by now, so the recordset is closed before a parse
    // error can open a message box.
    rs->Close();
    QString error;
    if (!interfaces::parseTxtColumns(refs, &columns, &error)) {
        if (ok)
            *ok = false;
        prepareFailed({13, QStringLiteral("Type mismatch: ") + error, QString(), 0});
    }
    return columns;
}

// ---- a run -----------------------------------------------------------------------------------

void frmWIImport::ErrorMsgBox(const QString& message, const QString& title)
{
    // Shows the normal pointer while the box waits for an answer, even if a wait cursor is in
    // force.
    framework::NormalCursor pointer;
    platform::ui().msgBox(message, platform::vbExclamation + platform::vbOKOnly, title);
}

void frmWIImport::cmdDelete()
{
    // Only asks for the stop. The loops look at the flag after each row, so the row under way is
    // finished and its outcome recorded.
    stop_ = true;
}

void frmWIImport::cmdSave()
{
    // runRow lets events through, so this can be called again during a run; running_ keeps a
    // second run from sharing the command and the counters.
    if (vb::Trim(cboFileName->Text()).isEmpty() || running_)
        return;
    // A path typed but not yet taken is prepared first. If that fails, the run ends here without
    // the "not ready" message below.
    if (takeTypedFile() && !prepared_)
        return;
    const QString path = vb::Trim(cboFileName->Tag());
    const QString extension = upperExtension(path);
    static const QStringList kinds{QStringLiteral("XLS"), QStringLiteral("XLSX"), QStringLiteral("CSV"),
                                   QStringLiteral("TXT")};
    // Only a prepared file of a kind the import reads runs: anything else would end in
    // "Upload Done" with nothing done.
    if (!kinds.contains(extension)) {
        Show_Message(QStringLiteral("Only XLS, XLSX, CSV and TXT files can be imported."), interfaces::fileNamePart(path),
                     platform::vbInformation);
        return;
    }
    if (!prepared_) {
        Show_Message(QStringLiteral("The file is not ready for import."),
                     QStringLiteral("Please choose the file again and correct what its preparation reported."),
                     platform::vbInformation);
        return;
    }
    // The file may have been moved or deleted since it was prepared.
    if (!platform::fileExists(path)) {
        Show_Message(QStringLiteral("File does not exist."), QString(), platform::vbCritical);
        return;
    }

    ProgressBar1->setMin(0);
    ProgressBar1->setMax(100);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // A stop_ left over from the last run would end this one after its first row, and old counts,
    // notes and refusals would be mixed into the new closing message.
    stop_ = false;
    rowsProcessed_ = 0;
    rowsFailed_ = 0;
    resultNote_.clear();
    refusedRows_.clear();
    if (QWidget* stop = toolButton("cmdDelete"))
        Set_Tool_Button(stop, true, QStringLiteral("Stop.gif"));
    if (QWidget* save = toolButton("cmdSave"))
        Set_Tool_Button(save, true, QStringLiteral("Process.gif"));

    // Set only around the loader: while it is true the screen cannot be closed, no other file is
    // taken and no second run starts. The message below is built from the counters and notes, not
    // from the loader's return value.
    running_ = true;
    if (extension == u"XLS" || extension == u"XLSX")
        Import_EXCEL(path);
    else if (extension == u"CSV")
        Import_CSV(path);
    else
        Import_TXT(path);
    running_ = false;
    // A file whose rows went in is imported: the server refuses it from now on, so that a
    // second run cannot bring its rows in twice. A run where every row failed may be
    // repeated once the file is corrected.
    if (rowsProcessed_ > rowsFailed_) {
        Execute_Update(QStringLiteral("wi_import_file_log_update ") + Sql_Value(cboFileName->Text(), QStringLiteral("C"))
                           + QStringLiteral(", ") + Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")),
                       true);
        // With 10 rows processed and 9 failed, the file is logged and has to be chosen and checked
        // again before another run. With all 10 failed it stays prepared.
        prepared_ = false;
    }

    QString message = stop_ ? QStringLiteral("Aborted by user!")
                            : QStringLiteral("Upload Done. Please check spreadsheet for upload status.");
    message += QStringLiteral("\r\n\r\n%1 rows processed, %2 failed.").arg(rowsProcessed_).arg(rowsFailed_);
    if (!resultNote_.isEmpty())
        message += QStringLiteral("\r\n") + resultNote_;
    // The rows refused, and why, on the screen too: a file without result columns keeps
    // no record of them.
    constexpr int kRefusedShown = 15;
    if (!refusedRows_.isEmpty()) {
        message += QStringLiteral("\r\n\r\nRows refused (the first row under the headings is row 1):\r\n") + refusedRows_.mid(0, kRefusedShown).join(QStringLiteral("\r\n"));
        // With 20 refusals the first 15 are listed and the line added reads "... and 5 more."
        if (refusedRows_.size() > kRefusedShown)
            message += QStringLiteral("\r\n... and %1 more.").arg(refusedRows_.size() - kRefusedShown);
    }
    {
        framework::NormalCursor pointer;
        platform::ui().msgBox(message, platform::vbOKOnly, QStringLiteral("Import File"));
    }
    if (QWidget* save = toolButton("cmdSave"))
        Set_Tool_Button(save, true, QStringLiteral("Process.gif"));
}

void frmWIImport::startProgress(int total)
{
    ProgressBar1->setMin(0);
    // The total may be an estimate of 0, so the range is kept at 1 or more.
    ProgressBar1->setMax(std::max(total, 1));
    ProgressBar1->setValue(0);
    // An invalid timer makes runRow repaint on the first row without waiting for the interval.
    shown_.invalidate();
}

void frmWIImport::endRun()
{
    // Takes the row counter that runRow put into the caption away again.
    setCaption(g_sAppTitle);
}

QString frmWIImport::resultMessage(bool ok, const QString& message) const
{
    const QDateTime now = platform::now();
    // Used for Excel and CSV results. A success is always written as OK here; what the procedure
    // said about it goes to the separate OK column.
    return vb::Format(now, QStringLiteral("Short Date")) + u' ' + vb::Format(now, QStringLiteral("Long Time"))
           + QStringLiteral(" : ") + (ok ? QStringLiteral("OK") : message);
}

RowOutcome frmWIImport::runRow(const QVariantList& values, const ColumnMap& map, int row, int total)
{
    // Values of the row before must not remain in parameters that this row does not fill.
    command_.clearInputs();
    // values and parameterOf share the file's column order. An entry that is not above 0 is a
    // column without a parameter and is passed over; a row shorter than its headings gives an
    // empty value instead of reading past the end.
    for (int c = 0; c < map.parameterOf.size(); ++c)
        if (map.parameterOf.at(c) > 0)
            command_.setValue(map.parameterOf.at(c), values.value(c));
    // Set after the file's columns, so the logged-in user replaces whatever a column of that name
    // held.
    const int maker = command_.indexOf(QStringLiteral("@maker"));
    if (maker > 0)
        command_.setValue(maker, g_oLogin->User_ID());
    // The caption and the bar follow the rows; repainting for every one of thousands of
    // rows would cost more than the rows themselves.
    if (!shown_.isValid() || shown_.elapsed() >= kRefreshMs || row == total) {
        setCaption(g_sAppTitle + QStringLiteral(" (Processing : ") + QString::number(row) + u'/'
                   + QString::number(total) + u')');
        // With an estimated total the rows can outnumber the bar: if 20 were expected, row 23
        // still shows in the caption while the bar keeps its last position.
        if (row <= ProgressBar1->Max())
            ProgressBar1->setValue(row);
        shown_.start();
    }
    const RowOutcome outcome = command_.execute();
    ++rowsProcessed_;
    // A refusal is counted and listed, but the run goes on with the next row. If the procedure
    // gave no message, its status number is listed instead.
    if (!outcome.ok()) {
        ++rowsFailed_;
        const QString why = vb::Trim(outcome.message);
        refusedRows_ << QStringLiteral("Row %1: %2").arg(row).arg(
            why.isEmpty() ? QStringLiteral("status %1").arg(outcome.status) : why);
    }
    // Lets a click on Stop get through between rows. Any other event can come in here as well,
    // which is why running_ is tested elsewhere on this screen.
    vb::DoEvents();
    return outcome;
}

int frmWIImport::Import_EXCEL(const QString& path)
{
    platform::xlsx::Workbook book;
    QString error;
    // A workbook that cannot be read at all (damaged, beyond the limits, or one whose
    // reader crashed or hung: "The file could not be read: <name>") says why in place of
    // the sheet's name.
    const bool read = platform::xls::readAnyWorkbook(path, &book, &error);
    const platform::xlsx::Sheet* sheet = read ? book.sheet(kSheet) : nullptr;
    if (!sheet) {
        Show_Message(QStringLiteral("Error opening required worksheet."), read ? kSheet : error, platform::vbCritical);
        return -12;
    }
    // Results are entered into this copy; book keeps the sheets as they were read for the writing
    // further down.
    platform::xlsx::Sheet data = *sheet;
    const QVariantList headingCells = data.rows.isEmpty() ? QVariantList() : data.rows.at(0);
    if (headingCells.isEmpty()) {
        ErrorMsgBox(QStringLiteral("There are no column headers in the '") + kSheet
                        + QStringLiteral("' worksheet in the ") + path + QStringLiteral(" file."),
                    kImportTitle);
        return -13;
    }
    QStringList headings;
    for (const QVariant& cell : headingCells)
        headings << interfaces::valueText(cell);
    const ColumnMap map = interfaces::mapColumns(headings, command_.parameters(), true);
    // Row 0 holds the headings, so a sheet of 5 rows has 4 to import, numbered 1 to 4, and r is
    // both the row's index and the number shown.
    const int total = std::max(0, int(data.rows.size()) - 1);
    if (total == 0) {
        ErrorMsgBox(QStringLiteral("No records in spreadsheet to process."), kImportTitle);
        endRun();
        return 0;
    }
    startProgress(total);
    {
        framework::WaitCursor busy;
        for (int r = 1; r <= total; ++r) {
            const QVariantList cells = data.rows.at(r);
            const QVariant first = cells.value(0);
            // The first row with an empty first cell ends the import, even if filled rows follow.
            // Text files differ: forEachLine skips a blank line and goes on.
            if (first.isNull() || vb::Trim(interfaces::valueText(first)).isEmpty())
                break;
            const RowOutcome outcome = runRow(cells, map, r, total);
            // A negative index means that the sheet has no such result column. The cells are
            // filled before stop_ is tested, so the last row sent also carries its outcome.
            if (map.status >= 0)
                data.rows.set(r, map.status, double(outcome.status));
            if (map.message >= 0)
                data.rows.set(r, map.message, resultMessage(outcome.ok(), outcome.message));
            if (map.ok >= 0)
                data.rows.set(r, map.ok, outcome.ok() ? outcome.message : QString());
            if (stop_)
                break;
        }
    }
    endRun();
    // Without result columns, or with no row sent, there is nothing to record and the workbook is
    // not touched.
    if (!map.hasResults() || rowsProcessed_ == 0)
        return 0;

    // The workbook is written again whole with the results: an .xlsx in place (through
    // a file beside it, so that a failed write leaves the file as it was), an .xls, which
    // cannot be written here, as an .xlsx beside it.
    const QString target = path.endsWith(u'x', Qt::CaseInsensitive) ? path : path + u'x';
    const QString local = platform::localPath(target);
    const QString temporary = local + QStringLiteral(".writing");
    platform::xlsx::Writer writer;
    bool written = writer.open(temporary);
    for (const platform::xlsx::Sheet& s : book.sheets) {
        if (!written)
            break;
        writer.addSheet(s.name);
        // The imported sheet is taken from the copy with the results, the others from the workbook
        // as read. The name is compared without regard to case.
        const platform::xlsx::Rows& rows = s.name.compare(kSheet, Qt::CaseInsensitive) == 0 ? data.rows : s.rows;
        for (const platform::xlsx::Rows::Cell& cell : rows.cells())
            writer.write(cell.row, cell.column, cell.value);
    }
    // The file counts as written only once close has succeeded too; until then the workbook at the
    // target is untouched.
    written = written && writer.close();
    if (written) {
        // QFile::rename does not overwrite an existing file, so the old one has to go first. This
        // point is reached only with the new file complete.
        QFile::remove(local);
        written = QFile::rename(temporary, local);
    }
    if (!written) {
        QFile::remove(temporary);
        resultNote_ = QStringLiteral("The results could not be written to ") + target + QStringLiteral(": ")
                      + writer.errorString();
    } else if (target != path) {
        // Reached for an .xls only: AB_1.xls has its results in AB_1.xlsx beside it, and the user
        // has to be told of the new name.
        resultNote_ = QStringLiteral("The results are in ") + target + u'.';
    }
    return 0;
}

bool frmWIImport::openResultFile(interfaces::ExportTextFile& result, const QString& input, QString* path)
{
    *path = interfaces::resultFileName(input, outputFolder_, platform::now());
    // A result file that cannot be opened does not stop the import: the rows still run, and this
    // note tells the user that their results were not kept.
    if (result.open(*path))
        return true;
    resultNote_ = QStringLiteral("The result file ") + *path + QStringLiteral(" could not be written: ")
                  + result.errorString();
    return false;
}

void frmWIImport::finishTextRun(const QString& input, interfaces::ExportTextFile& result, const QString& resultFile,
                                bool written, bool complete)
{
    // Without result columns there is no result file and the input stays as it is. If opening
    // failed, the note left by openResultFile is kept.
    if (resultFile.isEmpty() || !result.isOpen())
        return;
    // close comes first in the condition, so the file is closed even when a line could not be
    // written. After either failure the input is kept.
    if (!result.close() || !written) {
        resultNote_ = QStringLiteral("The result file ") + resultFile + QStringLiteral(" could not be written: ")
                      + result.errorString() + QStringLiteral(". The file was not replaced.");
        return;
    }
    // A stopped run's result file lacks the lines not reached, so putting it in place of the input
    // would lose them.
    if (!complete) {
        resultNote_ = QStringLiteral("The file was not replaced: the results of the rows processed are in ")
                      + resultFile + u'.';
        return;
    }
    const QString localInput = platform::localPath(input);
    const QString localResult = platform::localPath(resultFile);
    // A read-only file is the owner's to keep: it is left, and the user told where the
    // results are.
    const QFileInfo info(localInput);
    if (!(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable()) {
        resultNote_ = QStringLiteral("The file is read-only and was not replaced: the results are in ") + resultFile
                      + u'.';
        return;
    }
    // From here on the result file is the complete record, with every line read and its outcome,
    // so the input may go.
    if (!QFile::remove(localInput)) {
        resultNote_ = QStringLiteral("The file could not be replaced: the results are in ") + resultFile + u'.';
        return;
    }
    if (outputFolder_.isEmpty()) {
        if (QFile::copy(localResult, localInput))
            QFile::remove(localResult);
        else
            resultNote_ = QStringLiteral("The results are in ") + resultFile + u'.';
    } else {
        resultNote_ = QStringLiteral("The results are in ") + resultFile + u'.';
    }
}

bool frmWIImport::forEachLine(const QStringList& lines, int first,
                              const std::function<void(const QString&, int)>& row)
{
    framework::WaitCursor busy;
    // Counts filled lines only: with a blank line between two records they are still rows 1 and 2,
    // so a row number in the messages can be lower than the line's place in the file.
    int number = 0;
    for (int i = first; i < lines.size(); ++i) {
        if (vb::Trim(lines.at(i)).isEmpty())
            continue;
        row(lines.at(i), ++number);
        // Tested after the row has been handled. The answer tells finishTextRun whether the
        // results cover the whole file, which can be true even after a stop.
        if (stop_)
            return onlyBlankAfter(lines, i);
    }
    return true;
}

int frmWIImport::Import_CSV(const QString& path)
{
    qint64 bytes = 0;
    QStringList lines;
    if (!readLines(path, &lines, &bytes)) {
        endRun();
        return 0;
    }
    const QString headingLine = lines.value(0);
    QStringList headings;
    // position counts from 1 and Next_CSV_Field moves it on past each field, so the loop ends once
    // it has passed the end of the heading line.
    for (int position = 1; position <= headingLine.size();)
        headings << Next_CSV_Field(headingLine, position).toUpper();
    const ColumnMap map = interfaces::mapColumns(headings, command_.parameters());
    // Each line is taken to be as long as the headings: 5000 bytes under a 50-character heading
    // line count as 100 rows, however many there are.
    const int total = estimate(bytes, headingLine.size());
    startProgress(total);

    QString resultPath;
    interfaces::ExportTextFile result;
    bool writing = false;
    if (map.hasResults()) {
        // The heading line is copied first, so the result file has the same layout as the input.
        // If it cannot be written, the rows run without results.
        writing = openResultFile(result, path, &resultPath) && result.writeLine(headingLine);
    }
    const bool complete = forEachLine(lines, 1, [&](const QString& line, int row) {
        QVariantList fields;
        int position = 1;
        // Reads exactly as many fields as there are headings, so the result columns can be set by
        // index below even on a short line; fields beyond the headings are dropped.
        for (int c = 0; c < headings.size(); ++c)
            fields << Next_CSV_Field(line, position);
        const RowOutcome outcome = runRow(fields, map, row, total);
        // The row has already gone to the database; a lost result file only ends the recording,
        // not the import.
        if (!writing)
            return;
        if (map.status >= 0)
            fields[map.status] = QString::number(outcome.status);
        if (map.message >= 0)
            fields[map.message] = resultMessage(outcome.ok(), outcome.message);
        if (map.ok >= 0)
            fields[map.ok] = outcome.ok() ? outcome.message : QString();
        QStringList encoded;
        for (const QVariant& f : fields)
            encoded << interfaces::csvResultField(f.toString());
        // The first failed write turns writing off for the rows that follow, and finishTextRun
        // then leaves the input in place.
        writing = result.writeLine(encoded.join(u','));
    });
    endRun();
    finishTextRun(path, result, resultPath, writing, complete);
    return 0;
}

int frmWIImport::Import_TXT(const QString& path)
{
    bool ok = true;
    const QList<interfaces::TxtColumn> columns = TxtDataDefinition(importPrefix_, &ok);
    QStringList names;
    // The names keep the order of the definition, so an index in map is also an index in columns.
    for (const interfaces::TxtColumn& c : columns)
        names << c.name;
    const ColumnMap map = interfaces::mapColumns(names, command_.parameters());

    qint64 bytes = 0;
    QStringList lines;
    if (!readLines(path, &lines, &bytes)) {
        endRun();
        return 0;
    }
    const QString first = lines.value(0);
    // The 2 stands for CR LF at the end of the line: 10000 bytes with a first line of 98
    // characters give 100 rows.
    const int total = estimate(bytes, first.size() + 2);
    startProgress(total);

    QString resultPath;
    interfaces::ExportTextFile result;
    bool writing = false;
    int recordLength = int(first.size());
    if (map.hasResults()) {
        // Result columns may lie beyond the data: with a first line of 80 characters and a message
        // column of start 80 and length 40, the record grows to 120. Absent columns have a
        // negative index and are skipped.
        for (int c : {map.status, map.message, map.ok})
            if (c >= 0)
                recordLength = std::max(recordLength, columns.at(c).start + columns.at(c).length);
        writing = openResultFile(result, path, &resultPath);
    }
    const bool complete = forEachLine(lines, 0, [&](const QString& line, int row) {
        QVariantList values;
        for (const interfaces::TxtColumn& c : columns)
            values << interfaces::txtValue(line, c);
        const RowOutcome outcome = runRow(values, map, row, total);
        if (!writing)
            return;
        QList<interfaces::TxtField> fields;
        if (map.status >= 0)
            fields.append({columns.at(map.status), QString::number(outcome.status)});
        // Unlike the Excel and CSV results, the message carries no date and time here.
        if (map.message >= 0)
            fields.append({columns.at(map.message), outcome.ok() ? QStringLiteral("OK") : outcome.message});
        // A failed row's OK field is cleared: the text it held told of an earlier success.
        if (map.ok >= 0)
            fields.append({columns.at(map.ok), outcome.ok() ? outcome.message : QString(), !outcome.ok()});
        // The record is built from the line as read and the result fields alone, so the other
        // columns need not be put together again from their values.
        writing = result.writeLine(interfaces::txtRecord(line, recordLength, fields));
    });
    endRun();
    finishTextRun(path, result, resultPath, writing, complete);
    return 0;
}
