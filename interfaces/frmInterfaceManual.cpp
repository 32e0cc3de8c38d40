// The manual interface screen: modes, method list, file choice, working folders, run logs,
// Go and the import run. The parameter rows and the export runs are in
// frmInterfaceManual_Export.cpp.

#include "interfaces/frmInterfaceManual.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LookupDrivers.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QDir>

using namespace controls;

namespace {

// These two names are the values of mode_ and steer the whole screen. Form_Activate sets the mode
// once from the Tag. Choosing a method in the grid then fills the file name, structure list and
// parameter rows, and Go either stages and processes a file (import) or writes one (export). An
// empty mode_ stands for the untagged instance, so tests against kImport and kExport must leave a
// sensible third path.
const QString kImport = QStringLiteral("IMPORT");
const QString kExport = QStringLiteral("EXPORT");
// The order is a contract: these values index logs_ and logPaths_, match the suffix list in
// Create_Working_Folders, and agree with the literal 0, 1 and 2 in the header's log getters.
enum Log { kUploadLog, kSuccessLog, kErrorLog };

// The folder is cut off first, so a dot in a folder name cannot be taken for the start of an
// extension. Only the last dot counts: "a.b.csv" gives "a.b", and a name without a dot comes back
// unchanged.
QString nameWithoutExtension(const QString& path)
{
    QString name = interfaces::fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name;
}


} // namespace

// The screen is built from a table of declarations, in which a child names its parent frame. The
// pointers and signal connections can only be made after declareControls has created the controls.
frmInterfaceManual::frmInterfaceManual() : Screen(QStringLiteral("frmInterfaceManual"), 12000, 7440)
{
    setCaption(QStringLiteral("Interface - Manual"));
    QList<ControlDecl> specs{
        {Kind::FlexGrid, "grdInterfaceMethod", "", 120, 120, 11760, 2040},
        {Kind::Frame, "fraUDFParameter", "Parameters", 120, 2280, 4800, 4380},
    };
    for (int i = 1; i <= kRows; ++i) {
        const QString row = QStringLiteral("fraParam(%1)").arg(i);
        // Row i sits at 300 + (i - 1) * 400, so row 1 starts at 300 and row 10 at 3900, ending at
        // 4275, just inside the 4380 high parameter frame. A larger kRows needs a taller frame.
        // The rows start hidden and are shown as a mode or method needs them.
        specs.append({Kind::Frame, QStringLiteral("fraParam"), QString(), 60, 300.0 + (i - 1) * 400, 4680, 375,
                      QStringLiteral("fraUDFParameter"), i, Hidden | NoBorder});
        specs.append({Kind::Label, QStringLiteral("lblParam"), QString(), 60, 60, 1560, 255, row, i});
        specs.append({Kind::TextBox, QStringLiteral("txtParam"), QString(), 1680, 30, 2520, 315, row, i});
        specs.append({Kind::CommandButton, QStringLiteral("cmdParam"), QStringLiteral("..."), 4260, 30, 360, 315, row, i,
                      NoTabStop});
    }
    specs += QList<ControlDecl>{
        {Kind::Frame, "fraInterface", "Data Structures", 5040, 2280, 6840, 4380},
        {Kind::Label, "lblDescription", "Description", 120, 330, 1200, 255, "fraInterface"},
        {Kind::Label, "lblUpload", "", 1380, 330, 5340, 255, "fraInterface"},
        {Kind::Label, "lblFileName", "File Location", 120, 690, 1200, 255, "fraInterface"},
        {Kind::ComboBox, "cboFileName", "", 1380, 630, 5340, 315, "fraInterface"},
        {Kind::Label, "lblFileType", "File Type", 120, 1050, 1200, 255, "fraInterface"},
        {Kind::ComboBox, "cboFileType", "", 1380, 990, 1800, 315, "fraInterface", -1, 0, 2},
        {Kind::FlexGrid, "grdStructure", "", 120, 1410, 6600, 2460, "fraInterface"},
        {Kind::Label, "lblRecords", "Processing Records...", 120, 3990, 6600, 255, "fraInterface"},
        {Kind::CommandButton, "cmdGo", "Go", 120, 6780, 1200, 420},
        {Kind::CommandButton, "cmdView", "View", 1440, 6780, 1200, 420},
    };
    declareControls(this, specs);

    grdInterfaceMethod = ctl<FlexGrid>(this, QStringLiteral("grdInterfaceMethod"));
    grdStructure = ctl<FlexGrid>(this, QStringLiteral("grdStructure"));
    fraUDFParameter = ctl<Frame>(this, QStringLiteral("fraUDFParameter"));
    fraUDFParameter->setToolTipText(QStringLiteral("Required Parameters"));
    fraInterface = ctl<Frame>(this, QStringLiteral("fraInterface"));
    cboFileName = ctl<ComboBox>(this, QStringLiteral("cboFileName"));
    cboFileType = ctl<ComboBox>(this, QStringLiteral("cboFileType"));
    lblUpload = ctl<Label>(this, QStringLiteral("lblUpload"));
    lblRecords = ctl<Label>(this, QStringLiteral("lblRecords"));
    cmdGo = ctl<CommandButton>(this, QStringLiteral("cmdGo"));
    cmdGo->setToolTipText(QStringLiteral("Start Uploading of Text File"));
    cmdView = ctl<CommandButton>(this, QStringLiteral("cmdView"));
    // Rows count from 1, as in the control indexes. The arrays have kRows + 1 slots and slot 0
    // stays null, so index 0 must not be passed to paramText or fieldCode.
    for (int i = 1; i <= kRows; ++i) {
        fraParam[i] = ctl<Frame>(this, QStringLiteral("fraParam"), i);
        lblParam[i] = ctl<Label>(this, QStringLiteral("lblParam"), i);
        txtParam[i] = ctl<TextBox>(this, QStringLiteral("txtParam"), i);
        cmdParam[i] = ctl<CommandButton>(this, QStringLiteral("cmdParam"), i);
        // The row number is captured by value, because the loop variable is gone by the time a
        // handler runs.
        connect(cmdParam[i], &CommandButton::Click, this, [this, i] { cmdParam_Click(i); });
        connect(txtParam[i], &TextBox::Change, this, [this, i] { txtParam_Change(i); });
        connect(txtParam[i], &TextBox::LostFocus, this, [this, i] { txtParam_LostFocus(i); });
    }

    connect(grdInterfaceMethod, &FlexGrid::Click, this, &frmInterfaceManual::grdInterfaceMethod_Click);
    connect(cboFileName, &ComboBox::DropDown, this, &frmInterfaceManual::cboFileName_DropDown);
    connect(cboFileType, &ComboBox::Click, this, &frmInterfaceManual::cboFileType_Click);
    connect(cmdGo, &CommandButton::Click, this, &frmInterfaceManual::cmdGo_Click);
    connect(cmdView, &CommandButton::Click, this, &frmInterfaceManual::cmdView_Click);
}

frmInterfaceManual::~frmInterfaceManual() = default;

// The method grid stays disabled until Form_Activate has run, because its contents depend on a
// mode that is not yet known here.
void frmInterfaceManual::loadScreen()
{
    firstActivation_ = true;
    grdInterfaceMethod->setEnabled(false);
    clientChanged_ = false;
}

QString frmInterfaceManual::fileText() const
{
    return cboFileName->Text();
}

QString frmInterfaceManual::paramText(int index) const
{
    return txtParam[index]->Text();
}

// The look-up button's Tag holds the field code of its row, such as "CLIENT" for row 1 of an
// import, so the code travels with the control and needs no separate table.
QString frmInterfaceManual::fieldCode(int index) const
{
    return cmdParam[index]->Tag();
}

// The set-up waits for the first activation because it depends on the Tag. The mode must be set
// before Create_Working_Folders, which uses it in the log names, and before Prepare_Mode, which
// picks the method list by it. Later activations skip all this, so the user's choices survive
// switching between screens.
void frmInterfaceManual::Form_Activate()
{
    Screen::Form_Activate();
    if (firstActivation_) {
        const QString tag = Tag();
        mode_ = tag == u"g_fImport" ? kImport : tag == u"g_fExport" ? kExport : QString();
        // An import takes the client as its parameter in row 1, so that row is set up here, once.
        // In export mode the rows belong to the chosen method and are dealt with at each click on
        // the grid.
        if (mode_ == kImport) {
            fraParam[1]->setVisible(true);
            lblParam[1]->setCaption(Translate(QStringLiteral("Client")));
            cmdParam[1]->setTag(QStringLiteral("CLIENT"));
            showLookupButton(1);
            Show_Current_Client(txtParam[1]);
        }
        cmdView->setVisible(mode_ == kImport);
        if (Create_Working_Folders() != 0)
            // A run-log folder refused (a link or another user's folder at its place) is
            // named, so that the user can see why no log is written.
            platform::ui().msgBox(QStringLiteral("Warning: Errors encountered when creating working directories.")
                                      + (logProblem_.isEmpty() ? QString() : u'\r' + logProblem_),
                                  platform::vbExclamation, g_sAppTitle);
        // The file and structure frame is usable from the start only if box 1 already holds a
        // client, which is why this follows Show_Current_Client.
        fraInterface->setEnabled(!vb::Trim(paramText(1)).isEmpty());
        Load_Grid_Title(QStringLiteral("INTERFACEMANUAL"), 0, *grdStructure, nullptr, QString());
        Prepare_Mode();
        firstActivation_ = false;
    }
    grdInterfaceMethod->setEnabled(true);
    vb::DoEvents();
}

void frmInterfaceManual::Form_Unload(bool& Cancel)
{
    if (!logPaths_[kUploadLog].isEmpty()) {
        // The closing line has to be written before the loop below closes the logs.
        if (logs_[kUploadLog].isOpen())
            logs_[kUploadLog].writeLine(QStringLiteral("Import Session ended at ") + logStamp(platform::now()));
        for (interfaces::ExportTextFile& log : logs_)
            log.close();
    }
    Screen::Form_Unload(Cancel);
}

// The method list is loaded first, then the file fields are emptied. Only an export lets the user
// pick the file type, with EXCEL preselected; in an import the type comes from the method's own
// record in GetUpldParm.
void frmInterfaceManual::Prepare_Mode()
{
    Load_grdInterfaceMethod();
    cmdClear();
    cboFileType->Clear();
    cboFileType->setEnabled(mode_ == kExport);
    if (mode_ == kImport) {
        lblRecords->setCaption(Translate(QStringLiteral("Select File to Import From")));
    } else if (mode_ == kExport) {
        lblRecords->setCaption(Translate(QStringLiteral("Select File to Export To")));
        cboFileType->AddItem(QStringLiteral("EXCEL"));
        cboFileType->AddItem(QStringLiteral("TEXT"));
        cboFileType->setListIndex(0);
    }
}

void frmInterfaceManual::Load_grdInterfaceMethod()
{
    // The untagged instance's list has a layout of its own: the structure grid's key
    // "INTERFACEMANUAL" would title the methods as fields.
    Load_Grid_Title(QStringLiteral("INTERFACEMANUAL") + (mode_.isEmpty() ? QStringLiteral("ALL") : mode_), 0,
                    *grdInterfaceMethod, nullptr, QString());
    // The mode adds two arguments, the parameter set and the kind of run. The untagged instance
    // adds none, so the procedure is called without a filter.
    QString call = QStringLiteral("EXEC upload_parameter_get ");
    if (mode_ == kImport)
        call += Sql_Value(QStringLiteral("INTERFACEMANUALIMPORT"), QStringLiteral("C")) + QStringLiteral(", ")
                + Sql_Value(QStringLiteral("UPLOAD"), QStringLiteral("C"));
    else if (mode_ == kExport)
        call += Sql_Value(QStringLiteral("INTERFACEMANUALEXPORT"), QStringLiteral("C")) + QStringLiteral(", ")
                + Sql_Value(QStringLiteral("EXPORT"), QStringLiteral("C"));
    Load_Grid(*grdInterfaceMethod, call);
}

void frmInterfaceManual::cmdClear()
{
    // One row is kept because row 0 carries the column titles. The chosen method, its run kind and
    // the parameter rows are left alone here.
    grdStructure->setRows(1);
    cboFileName->Clear();
    cboFileName->setText(QString());
    lblUpload->setCaption(QString());
}

void frmInterfaceManual::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmInterfaceManual"));
}

// ---- choosing a method --------------------------------------------------------------------

void frmInterfaceManual::grdInterfaceMethod_Click()
{
    // The order matters. The old file fields go first, then the method code and run kind are read
    // from the row, and GetUpldParm puts in the method's file. cboFileType_Click comes last
    // because it builds the final name from the folder, file type and client that the earlier
    // steps have set.
    cmdClear();
    // With fewer than two rows there is only the title row and nothing to choose.
    if (grdInterfaceMethod->Rows() < 2)
        return;
    // An import keeps its row 1, the client, across methods, so rows are hidden only for an
    // export.
    if (mode_ == kExport)
        Hide_Parameter_Rows();
    chosenRow_ = Grid_Select_Row(chosenRow_, *grdInterfaceMethod);
    const int row = int(chosenRow_);
    methodCode_ = grdInterfaceMethod->TextMatrix(row, 0);
    lblUpload->setCaption(grdInterfaceMethod->TextMatrix(row, 2));
    // The last column holds the run kind, "STD" or "UDF", which cmdGo_Click uses to choose the
    // kind of run. A changed grid layout must keep it last.
    runKind_ = grdInterfaceMethod->TextMatrix(row, grdInterfaceMethod->Cols() - 1);
    GetUpldParm(methodCode_);
    Load_Structure_Help();
    Load_Export_Selections(methodCode_);
    cboFileType_Click();
}

// Reads the method's stored settings and proposes its file. If the server returns no row, the
// description taken from the grid stays and the file name remains empty.
void frmInterfaceManual::GetUpldParm(const QString& method)
{
    if (vb::Trim(method).isEmpty())
        return;
    // The untagged instance asks for the method in any set.
    const QString set = mode_ == kImport   ? QStringLiteral("INTERFACEMANUALIMPORT")
                        : mode_ == kExport ? QStringLiteral("INTERFACEMANUALEXPORT")
                                           : QString();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("EXEC upload_parameter_get ") + Sql_Value(set, QStringLiteral("C"))
                   + QStringLiteral(", ") + Sql_Value(method, QStringLiteral("C")));
    if (!rs || rs->Eof())
        return;
    if (mode_ == kImport)
        Combo_Show_Value(cboFileType, rs->Text(QStringLiteral("file_type")));
    lblUpload->setCaption(rs->Text(QStringLiteral("upload_desc")));
    const QString file = rs->Text(QStringLiteral("upload_file"));
    Combo_Show_Value(cboFileName, file);
    rs->Close();
    // Only the file name of the stored path is used; its folder is replaced by the login's data
    // path. A stored "stock.csv" in some other folder is thus proposed as "stock.csv" in the data
    // folder.
    cboFileName->setText(platform::joinPath(g_oLogin->DataPath(), interfaces::fileNamePart(file)));
}

// Rebuilds the file name to suit the type while keeping the folder already shown. An export gets a
// new name of client plus date and time, so client C01 with type EXCEL gives C01, fourteen digits
// and ".XLS". An import keeps its base name, so "stock.txt" with type TEXT becomes "stock.CSV".
void frmInterfaceManual::cboFileType_Click()
{
    const QString current = fileText();
    const QString base = mode_ == kExport
                             ? paramText(1) + vb::Format(platform::now(), QStringLiteral("yyyymmddhhnnss"))
                             : current;
    const QString type = cboFileType->Text();
    const QString extension = type == u"EXCEL" ? QStringLiteral(".XLS")
                              : type == u"TEXT" ? QStringLiteral(".CSV")
                                                : QString();
    const QString name = nameWithoutExtension(base) + extension;
    const QString folder = interfaces::folderPart(current);
    cboFileName->setText(folder.isEmpty() ? name : platform::joinPath(folder, name));
    // The proposal is remembered as it reads in the box, so that renameExportForClient can tell it
    // from a name the user typed or picked.
    if (mode_ == kExport)
        defaultExportName_ = fileText();
}

void frmInterfaceManual::renameExportForClient()
{
    // Equality with the last proposal means that the user has not touched the name. Rebuilding it
    // also takes a new time stamp and records the new proposal, so the next change of client is
    // followed as well.
    if (mode_ == kExport && !defaultExportName_.isEmpty() && fileText() == defaultExportName_)
        cboFileType_Click();
}

void frmInterfaceManual::cboFileName_DropDown()
{
    // The combo box serves as a button for the file dialog, so its own list is closed again.
    framework::lookup::closeListAfterLookUp(cboFileName);
    platform::FileDialogRequest request;
    request.title = lblRecords->Caption();
    request.fileName = platform::localPath(fileText());
    request.filter = QStringLiteral("Comma Delimited File (*.csv *.CSV);;Text (*.txt *.TXT);;"
                                    "Excel Files(*.xls *.xlsx *.XLS *.XLSX);;All Files (*)");
    // An import reads an existing file; an export names the file it writes.
    const QString chosen = mode_ == kImport ? platform::ui().openFileName(request)
                                            : platform::ui().saveFileName(request);
    // An empty result means the dialog was cancelled, and the present name stays.
    if (!chosen.isEmpty())
        Combo_Show_Value(cboFileName, chosen);
}

void frmInterfaceManual::Load_Structure_Help()
{
    // Cuts the grid back to its title row, so a method without help lines, or a failed query, does
    // not leave the previous method's fields on show.
    grdStructure->setRows(1);
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("interface_structure_help_get ") + Sql_Value(methodCode_, QStringLiteral("C")));
    if (rs) {
        // The tabs separate the cells of a row, so the order of the fields here must match the
        // columns laid out by Load_Grid_Title.
        for (; !rs->Eof(); rs->MoveNext())
            grdStructure->AddItem(rs->Text(QStringLiteral("seq_no")) + u'\t' + rs->Text(QStringLiteral("Field_Name"))
                                  + u'\t' + rs->Text(QStringLiteral("field_type")) + u'\t'
                                  + rs->Text(QStringLiteral("field_size")) + u'\t' + rs->Text(QStringLiteral("Remark")));
        rs->Close();
    }
    // A grid needs at least one row that is not fixed, so the title row is fixed only when data
    // rows follow it.
    grdStructure->setFixedRows(grdStructure->Rows() > 1 ? 1 : 0);
}

// ---- Go -----------------------------------------------------------------------------------

void frmInterfaceManual::cmdGo_Click()
{
    // Any other run kind, including the empty one before a method is chosen, makes Go do nothing.
    if (runKind_ == u"STD")
        Run_Interface();
    else if (runKind_ == u"UDF")
        Run_UDF_Export();
}

// Runs a standard method in two stages. The checks come first, each returning with the screen
// still enabled; only then is the screen locked and the import or export run between a Start and
// an End line in the upload log or, for an export, followed by the End line.
void frmInterfaceManual::Run_Interface()
{
    // The guard gives the normal pointer while the box is open and ends with the call, so each
    // message can be answered even if a wait pointer is showing.
    auto box = [](const QString& text, int style, const QString& title = g_sAppTitle) {
        framework::NormalCursor pointer;
        return platform::ui().msgBox(text, style, title);
    };
    if (vb::Trim(methodCode_).isEmpty()) {
        box(QStringLiteral("Please select Interfacing Requirement."), platform::vbCritical);
        return;
    }
    if (vb::Trim(paramText(1)).isEmpty()) {
        box(QStringLiteral("Error! Invalid Client selected."), platform::vbCritical);
        Set_Focus(txtParam[1]);
        return;
    }
    const QString file = vb::Trim(fileText());
    // Only the last four characters are compared, without regard to case: "book.xls" passes, while
    // "book.xlsx" yields "XLSX" and is refused.
    if (cboFileType->Text() == u"EXCEL" && vb::UCase(vb::Right(file, 4)) != u".XLS") {
        box(QStringLiteral("Please specify Excel file to upload!"), platform::vbOKOnly, QString());
        return;
    }
    if (mode_ == kImport) {
        if (!platform::fileExists(file)) {
            box(QStringLiteral("Error! File not found."), platform::vbCritical);
            Set_Focus(cboFileName);
            return;
        }
        lblRecords->setCaption(Translate(QStringLiteral("Initiating Upload / Import process ...")));
    } else if (mode_ == kExport) {
        // Anything but Yes, so both No and Cancel, leaves the existing file untouched and ends the
        // run.
        if (platform::fileExists(file)
            && box(QStringLiteral("Warning: File already exists. Overwrite existing file?"),
                   platform::vbYesNoCancel + platform::vbCritical)
                   != platform::vbYes)
            return;
        lblRecords->setCaption(Translate(QStringLiteral("Initiating Export process ...")));
    } else {
        box(QStringLiteral("Invalid Import / Export Option"), platform::vbInformation);
        return;
    }

    // From here on there is no early return, so the matching Enable_Screen below is reached on
    // each normal path. A return added in between would leave the screen locked.
    Enable_Screen(this, false);
    if (mode_ == kExport) {
        Export_Stockcount(methodCode_, file);
    } else {
        // A file that could not be staged is not processed: the workspace would still
        // hold the previous file's lines (the loader has said why).
        const bool staged = Load_Upload_Workspace(paramText(1), methodCode_, file);
        Write_Run_Log(QStringLiteral("UPLOAD"), QStringLiteral("Start ") + methodCode_ + QStringLiteral(" - ") + file);
        if (staged)
            Process_Upload(methodCode_, file);
    }
    Write_Run_Log(QStringLiteral("UPLOAD"), QStringLiteral("End ") + methodCode_ + QStringLiteral(" - ") + file);
    Enable_Screen(this, true);
    lblRecords->setCaption(Translate(QStringLiteral("Select File to Import / Upload")));
}

void frmInterfaceManual::Process_Upload(const QString& method, const QString& file)
{
    if (vb::Trim(file).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify source filename"), platform::vbInformation, g_sAppTitle);
        return;
    }
    // Failure is the starting assumption: success needs a returned row with sqlstatus 0. If the
    // query gives no recordset or no row, the file is treated as an error with an empty message.
    bool success = false;
    QString message;
    {
        // The inner block ends the wait pointer and releases the recordset before the file is
        // moved and the message box opens.
        framework::WaitCursor busy;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("bi_upload_option ")
                                                             + Sql_Value(paramText(1), QStringLiteral("C")) + QStringLiteral(", ")
                                                             + Sql_Value(method, QStringLiteral("C")) + QStringLiteral(", ")
                                                             + Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")));
        if (rs && !rs->Eof()) {
            const StatusRow row = StatusRow::read(*rs);
            success = row.sqlstatus == 0;
            message = row.sqlmsg;
            rs->Close();
        }
    }
    const QString kind = success ? QStringLiteral("SUCCESS") : QStringLiteral("ERROR");
    Write_Run_Log(kind, message + QStringLiteral(" - ") + file);
    // The file is archived before the box appears, so the move does not wait for the user's
    // answer.
    Move_Processed_File(kind, file);
    framework::NormalCursor pointer;
    platform::ui().msgBox(message, success ? platform::vbInformation : platform::vbExclamation, g_sAppTitle);
}

void frmInterfaceManual::Move_Processed_File(const QString& kind, const QString& file)
{
    // Any kind other than "SUCCESS" goes to the error folder. An empty folder name means that
    // Create_Working_Folders could not make it, and the file then stays where it is.
    const QString folder = kind == u"SUCCESS" ? uploadedDir_ : errorDir_;
    if (folder.isEmpty())
        return;
    interfaces::moveKeepingEarlier(file, platform::joinPath(folder, interfaces::fileNamePart(file)), QStringLiteral("_backup"));
}

void frmInterfaceManual::cmdView_Click()
{
    const QString file = vb::Trim(fileText());
    if (!file.isEmpty())
        View_File_Notepad(file);
}

// ---- folders and run logs -------------------------------------------------------------------

QString frmInterfaceManual::logStamp(const QDateTime& when)
{
    const int hour = when.time().hour();
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return vb::Format(when, QStringLiteral("dd mmm yyyy")) + u' ' + QStringLiteral("%1").arg(twelve, 2, 10, QLatin1Char('0'))
           + vb::Format(when, QStringLiteral(":nn:ss")) + (hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// The result is a set of bits, 0 meaning that all went well: 1 for the data folder, 2 for
// UPLOADED, 4 for ERROR and 8 for the run logs. A result of 6 means that both archive folders
// failed but the data folder and logs are usable. Without a data folder the archive folders are
// not tried, yet the logs still are.
int frmInterfaceManual::Create_Working_Folders()
{
    int failures = 0;
    const auto endsInSeparator = [](const QString& folder) {
        return folder.endsWith(u'\\') || folder.endsWith(u'/') || folder.endsWith(u':');
    };
    dataDir_ = vb::Trim(g_oLogin->DataPath());
    logProblem_.clear();
    uploadedDir_.clear();
    errorDir_.clear();
    if (!dataDir_.isEmpty() && !endsInSeparator(dataDir_))
        dataDir_ += u'\\';
    if (dataDir_.isEmpty() || !interfaces::makeFolder(dataDir_)) {
        failures |= 1;
    } else {
        uploadedDir_ = dataDir_ + QStringLiteral("UPLOADED\\");
        if (!interfaces::makeFolder(uploadedDir_)) {
            failures |= 2;
            // The emptied name is the signal to Move_Processed_File that there is nowhere to
            // archive to; the same holds for the error folder below.
            uploadedDir_.clear();
        }
        errorDir_ = dataDir_ + QStringLiteral("ERROR\\");
        if (!interfaces::makeFolder(errorDir_)) {
            failures |= 4;
            errorDir_.clear();
        }
    }
    // The run logs are the user's own: made new in the user's folder, never at a name
    // another user could foretell in the shared temporary folder (platform/UserFiles.h).
    // Each session's logs replace the earlier ones of the mode.
    const QStringList names{QStringLiteral("_UPLOAD"), QStringLiteral("_SUCCESS"), QStringLiteral("_ERROR")};
    for (int i = 0; i < 3; ++i) {
        logPaths_[i].clear();
        if (!logs_[i].openUserFile(mode_ + names.at(i), QStringLiteral(".TXT"), true)) {
            // The logs work as a set: one failure clears all three paths, even those of logs
            // already opened, and Write_Run_Log then writes nothing. The reason is kept for the
            // warning in Form_Activate.
            logProblem_ = logs_[i].errorString();
            for (QString& path : logPaths_)
                path.clear();
            return failures | 8;
        }
        logPaths_[i] = logs_[i].fileName();
    }
    logs_[kUploadLog].writeLine(QStringLiteral("Import Session started at ") + logStamp(platform::now()));
    // Flushed at once so that the start line can be read in the file before the first run.
    logs_[kUploadLog].flush();
    return failures;
}

void frmInterfaceManual::Write_Run_Log(const QString& kind, const QString& text)
{
    // An unknown kind maps to -1 and is dropped without a message, as is a line for a log that
    // could not be made. Logging therefore never stops a run on these grounds.
    const int which = kind == u"UPLOAD" ? kUploadLog : kind == u"SUCCESS" ? kSuccessLog : kind == u"ERROR" ? kErrorLog : -1;
    if (which < 0 || logPaths_[which].isEmpty() || !logs_[which].isOpen())
        return;
    logs_[which].writeLine(logStamp(platform::now()) + QStringLiteral(" : ") + text);
    // Each line reaches the disk at once: the logs are read while the screen is open.
    logs_[which].flush();
}
