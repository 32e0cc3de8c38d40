/*
 * Drives the upload of waiting order files from a client's folder to the server, by button or by
 * timer. Choosing a client sets the data folder and runs Init_Folders, which derives the other
 * folders, fills the hidden FileListBox and decides whether Upload Orders is enabled.
 * Upload_All_Files then stages and processes each listed file, and only afterwards reads the
 * server's messages back, writes the logs, moves the files and sends the summary. The folder
 * members and FileListBox are shared by these steps, so the folder check must come before a run.
 * Both ways into a run set busy_.
 */
#include "interfaces/frmAutoUpload.h"

#include "controls/Controls.h"
#include "framework/ClientParameters.h"
#include "framework/Checks.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Email.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LookupDrivers.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Unattended.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/UserFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

using namespace controls;

namespace {

// Group under which this screen reads its client parameters: FTP_IMPORT, FILENAME_PATTERN,
// ORDER_UPLOAD and LINE_TERMINATOR.
const QString kInterfaceGroup = QStringLiteral("CLIENT_INTERFACE");
// Used both when a pick list is staged and when bi_upload_option processes it; the two calls have
// to pass the same text.
const QString kPickList = QStringLiteral("UPLOAD PICKLIST");
constexpr int kTimerInterval = 65535; // ms

// Pictures of the tree: 1 headings, 3 files and successes, 4 failures, 5 folder problems.
enum Picture { kHeading = 1, kFile = 3, kFailure = 4, kProblem = 5 };

// Reads the login object on each call, so g_oLogin must exist before anything here calls the
// server.
QString userId()
{
    return g_oLogin->User_ID();
}

// A colon counts as an ending too, so a bare drive such as "D:" gets no backslash added by
// Init_Folders.
bool endsInSeparator(const QString& folder)
{
    return folder.endsWith(u'\\') || folder.endsWith(u'/') || folder.endsWith(u':');
}

// A file-name pattern as the file list box takes it: Windows wildcards ("*" any run of
// characters, "?" one), several separated by ";", letter case ignored.
QList<QRegularExpression> patternsOf(const QString& pattern)
{
    // "PCK*.CSV;ORD?.TXT" gives two expressions, PCK.*\.CSV and ORD.\.TXT. Everything except the
    // two wildcards is escaped, so the dot before CSV matches a dot and nothing else.
    QList<QRegularExpression> patterns;
    for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
        QString expression;
        for (QChar c : part.trimmed()) {
            if (c == u'*')
                expression += QStringLiteral(".*");
            else if (c == u'?')
                expression += u'.';
            else
                expression += QRegularExpression::escape(QString(c));
        }
        // Anchoring makes the pattern cover the whole name: PCK*.CSV takes "pck01.csv" but neither
        // "XPCK01.CSV" nor "PCK01.CSV.BAK".
        patterns << QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                       QRegularExpression::CaseInsensitiveOption);
    }
    return patterns;
}

QPixmap standardPicture(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which).pixmap(16, 16);
}

// A name relative to the data folder that stays inside it: no drive, no root, no "..".
bool staysInside(const QString& relativeName)
{
    if (relativeName.isEmpty() || relativeName.contains(u':') || relativeName.startsWith(u'\\')
        || relativeName.startsWith(u'/'))
        return false;
    // Both slash kinds are unified before splitting, so "SUB\..\A.CSV" is refused whichever
    // separator it uses. Only a whole part equal to ".." counts: "A..B.CSV" passes.
    const QStringList parts = QString(relativeName).replace(u'\\', u'/').split(u'/');
    return !parts.contains(QStringLiteral(".."));
}

} // namespace

frmAutoUpload::frmAutoUpload() : Screen(QStringLiteral("frmAutoUpload"), 9720, 6900)
{
    setCaption(QStringLiteral("Auto Upload Picklist"));
    // The names in this table are the keys for the ctl lookups below, so a control renamed here
    // must be renamed there as well. FileListBox and cboInterfaceClient are hidden and serve as
    // working lists, not as input.
    declareControls(this, {
        {Kind::Label, "Label1", "Client", 120, 165, 900, 255, "", 1},
        {Kind::ComboBox, "cboClient", "", 1080, 120, 2100, 315},
        {Kind::Label, "lblDataDir", "Data Folder: ", 3360, 165, 6240, 255},
        {Kind::TreeView, "TreeView", "", 120, 540, 9480, 4500},
        {Kind::ImageList, "ImageList", "", 0, 0, 480, 480},
        {Kind::Label, "lblWarning", "WARNING:", 120, 5160, 1200, 255, "", -1, Bold},
        {Kind::Label, "lblWarningMsg", "", 1380, 5160, 8220, 255},
        {Kind::CommandButton, "cmdUpload", "Upload Orders", 120, 5580, 1700, 420},
        {Kind::CommandButton, "cmdView", "View", 1920, 5580, 3100, 420},
        {Kind::CommandButton, "cmdViewLog", "View Log", 5120, 5580, 1400, 420},
        {Kind::CommandButton, "cmdViewSuccess", "View Success", 6620, 5580, 1440, 420},
        {Kind::CommandButton, "cmdViewError", "View Errors", 8160, 5580, 1440, 420},
        {Kind::ComboBox, "cboInterfaceClient", "", 120, 6120, 1500, 315, "", -1, Hidden, 2},
        {Kind::ListBox, "FileListBox", "", 1800, 6120, 1500, 315, "", -1, Hidden},
        {Kind::StatusBar, "StatusBar", "", 0, 6510, 9720, 390},
    });
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboInterfaceClient = ctl<ComboBox>(this, QStringLiteral("cboInterfaceClient"));
    lblDataDir = ctl<Label>(this, QStringLiteral("lblDataDir"));
    lblWarning = ctl<Label>(this, QStringLiteral("lblWarning"));
    lblWarningMsg = ctl<Label>(this, QStringLiteral("lblWarningMsg"));
    TreeView = ctl<controls::TreeView>(this, QStringLiteral("TreeView"));
    cmdUpload = ctl<CommandButton>(this, QStringLiteral("cmdUpload"));
    cmdView = ctl<CommandButton>(this, QStringLiteral("cmdView"));
    cmdViewLog = ctl<CommandButton>(this, QStringLiteral("cmdViewLog"));
    cmdViewSuccess = ctl<CommandButton>(this, QStringLiteral("cmdViewSuccess"));
    cmdViewError = ctl<CommandButton>(this, QStringLiteral("cmdViewError"));
    FileListBox = ctl<ListBox>(this, QStringLiteral("FileListBox"));
    StatusBar = ctl<controls::StatusBar>(this, QStringLiteral("StatusBar"));
    // Panel 1 the progress of a run, 3 the stage of the file (its whole path) and the end.
    while (StatusBar->Panels().Count() < 3)
        StatusBar->Panels().Add();
    // Panels are counted from 1. The third takes the remaining width because it shows whole file
    // paths.
    StatusBar->Panels().Item(1)->setWidth(2200);
    StatusBar->Panels().Item(2)->setWidth(300);
    StatusBar->Panels().Item(3)->setAutoSize(sbrSpring);

    // The order of these Add calls is what the Picture values refer to: the third picture is the
    // file icon, the fourth the critical sign and the fifth the warning sign. Inserting a picture
    // in between would shift the icons of the tree.
    auto* images = ctl<ImageList>(this, QStringLiteral("ImageList"));
    images->Add(standardPicture(QStyle::SP_DirIcon));
    images->Add(standardPicture(QStyle::SP_DirOpenIcon));
    images->Add(standardPicture(QStyle::SP_FileIcon));
    images->Add(standardPicture(QStyle::SP_MessageBoxCritical));
    images->Add(standardPicture(QStyle::SP_MessageBoxWarning));
    TreeView->setImageList(images);
    TreeView->setHeaderHidden(true);

    // Created stopped; loadScreen starts it only when automatic upload is configured. The screen
    // is its parent and deletes it.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kTimerInterval);
    connect(timer_, &QTimer::timeout, this, &frmAutoUpload::Timer1_Timer);

    // The key is changed through the reference, so lower-case letters reach the box as capitals.
    // The range runs up to 255 to include accented letters as well.
    connect(cboClient, &ComboBox::KeyPress, this, [](int& key) {
        if (key >= 97 && key <= 255)
            key = vb::Asc(vb::UCase(vb::Chr(key)));
    });
    connect(cboClient, &ComboBox::Change, this, &frmAutoUpload::cboClient_Change);
    connect(cboClient, &ComboBox::DropDown, this, &frmAutoUpload::cboClient_DropDown);
    connect(cboClient, &ComboBox::Click, this, &frmAutoUpload::cboClient_Click);
    connect(cmdUpload, &CommandButton::Click, this, &frmAutoUpload::cmdUpload_Click);
    connect(cmdView, &CommandButton::Click, this, &frmAutoUpload::cmdView_Click);
    // The log buttons ask for the path at the moment of the click, since each read-back replaces
    // the three paths.
    connect(cmdViewLog, &CommandButton::Click, this, [this] { View_File_Notepad(uploadLog()); });
    connect(cmdViewSuccess, &CommandButton::Click, this, [this] { View_File_Notepad(successLog()); });
    connect(cmdViewError, &CommandButton::Click, this, [this] { View_File_Notepad(errorLog()); });
    connect(TreeView, &TreeView::NodeClick, this, &frmAutoUpload::TreeView_NodeClick);
    connect(TreeView, &TreeView::DblClick, this, &frmAutoUpload::TreeView_DblClick);
}

frmAutoUpload::~frmAutoUpload() = default;

// On a fresh screen no data folder is set yet, so the first Init_Folders reports that and leaves
// Upload Orders disabled until a client is chosen. The interface clients must be loaded before the
// test below, because the timer starts only when there is at least one and the setting is exactly
// "Y".
void frmAutoUpload::loadScreen()
{
    // The check enables Upload Orders only when files wait; a problem disables it.
    Init_Folders();
    lblWarning->setCaption(Translate(QStringLiteral("WARNING:")));
    lblWarningMsg->setCaption(
        Translate(QStringLiteral("Ensure that no file is not being open by other program when running Batch Upload")));
    Show_Current_Client(cboClient);
    Load_Interface_Clients();
    if (cboInterfaceClient->ListCount() > 0 && Get_System_Config(QStringLiteral("AUTO_UPLOAD_ENABLED")) == u"Y")
        timer_->start();
}

void frmAutoUpload::Form_Activate()
{
    Screen::Form_Activate();
    lblWarningMsg->setWidth(TreeView->Width());
}

void frmAutoUpload::Form_QueryUnload(bool& Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    // A run works on this screen's tree, folders and buttons until its last file.
    if (busy_)
        Cancel = true;
}

void frmAutoUpload::cmdGet()
{
    Init_Folders();
}

void frmAutoUpload::cmdHelp()
{
    Show_Online_Help(Name());
}

// Trimmed, so that a client box holding only blanks is treated as empty by the checks that use it.
QString frmAutoUpload::clientText() const
{
    return vb::Trim(cboClient->Text());
}

// ---- the client ---------------------------------------------------------------------

void frmAutoUpload::cboClient_Change()
{
    typed_ = true;
}

void frmAutoUpload::cboClient_DropDown()
{
    // Text left from an earlier choice is cleared, so the lookup gets a starting value only if the
    // user typed since the last drop-down. The flag is reset after setText because a change of
    // text may itself set it through cboClient_Change.
    framework::lookup::closeListAfterLookUp(cboClient);
    if (!typed_)
        cboClient->setText(QString());
    typed_ = false;
    QString client = cboClient->Text();
    Client_Help(cboClient, client, QStringLiteral("CODE"), nullptr, false);
}

void frmAutoUpload::cboClient_Click()
{
    const QString client = clientText();
    if (client.isEmpty())
        return;
    // The client's own import folder wins; a missing or blank one falls back to the data path of
    // the login. The label shows the folder as configured, before Init_Folders appends a
    // backslash.
    m_sDataDir = Get_Client_Parameter(client, QString(), kInterfaceGroup, QStringLiteral("FTP_IMPORT"));
    if (vb::Trim(m_sDataDir).isEmpty())
        m_sDataDir = vb::Trim(g_oLogin->DataPath());
    lblDataDir->setCaption(Translate(QStringLiteral("Data Folder: ")) + m_sDataDir);
    Init_Folders();
}

// ---- the folder check -----------------------------------------------------------------

void frmAutoUpload::addRootNode(const QString& key, const QString& text, int picture, bool expanded)
{
    // The empty first argument makes this a top-level node. Add may yield no node, in which case
    // there is nothing to expand or scroll to.
    if (Node* node = TreeView->Nodes().Add(QString(), tvwLast, key, text, picture)) {
        node->setExpanded(expanded);
        TreeView->scrollToItem(node->item());
    }
}

// Checks the folders in order of dependence and stops at the first problem, because UPLOADED and
// ERROR are built from the data folder. The enabled state of cmdUpload is the lasting result:
// Auto_Upload_Clients reads it, not the return value, to decide whether a client has anything to
// run.
int frmAutoUpload::Init_Folders()
{
    // Returns 1 so that each check can show its node, block the upload and leave Init_Folders in
    // one statement.
    auto problem = [this](const char* key, const QString& text) {
        addRootNode(QString::fromLatin1(key), text, kProblem);
        cmdUpload->setEnabled(false);
        return 1;
    };
    TreeView->Nodes().Clear();
    if (m_sDataDir.isEmpty())
        return problem("INIT_DIR1", QStringLiteral("DATA path has not been set in the Windows Registry!"));
    // The closing separator is an invariant for the rest of the class: file names are appended
    // directly, and Load_Upload_Results cuts the folder off a path by its length. "D:\IN" becomes
    // "D:\IN\", so "A.CSV" gives "D:\IN\A.CSV".
    if (!endsInSeparator(m_sDataDir))
        m_sDataDir += u'\\';
    // A data folder that is missing is the client's to set up, never made here.
    if (!platform::folderExists(m_sDataDir))
        return problem("INIT_DIR2", m_sDataDir + QStringLiteral(" is not a valid directory!"));
    // UPLOADED and ERROR, unlike the data folder, are created here when needed, so that processed
    // files have somewhere to go before a run can start.
    m_sUploadedDir = m_sDataDir + QStringLiteral("UPLOADED\\");
    if (!interfaces::makeFolder(m_sUploadedDir))
        return problem("INIT_DIR3", m_sUploadedDir + QStringLiteral(" is not a valid directory!"));
    m_sErrorDir = m_sDataDir + QStringLiteral("ERROR\\");
    if (!interfaces::makeFolder(m_sErrorDir))
        return problem("INIT_DIR4", m_sErrorDir + QStringLiteral(" is not a valid directory!"));
    // The run logs go to the user's own folder, never the shared temporary folder; a
    // folder refused there (a link, another user's) is named.
    QString refused;
    m_sTempDir = platform::readyUserFolder(QString(), &refused);
    if (m_sTempDir.isEmpty())
        return problem("INIT_DIR5", refused);
    m_sTempDir += QDir::separator();

    Refresh_File_List();
    // The "PK-" prefix tells TreeView_NodeClick that the file still waits in the data folder.
    for (int i = 0; i < FileListBox->ListCount(); ++i)
        addRootNode(QStringLiteral("PK-") + FileListBox->List(i), FileListBox->List(i), kFile);
    TreeView->update();
    const bool files = FileListBox->ListCount() > 0;
    cmdUpload->setEnabled(files);
    cmdView->setEnabled(files);
    // The log buttons stay off until Load_Upload_Results has written logs for a run, so after a
    // change of client they do not offer those of the previous one.
    cmdViewLog->setEnabled(false);
    cmdViewSuccess->setEnabled(false);
    cmdViewError->setEnabled(false);
    return 0;
}

void frmAutoUpload::Refresh_File_List()
{
    // Rebuilds the list of waiting files from the client's pattern, or from PCK*.CSV when none is
    // set. Only the data folder itself is read, so files already moved to UPLOADED or ERROR below
    // it are not picked up again.
    QString pattern = vb::Trim(Get_Client_Parameter(clientText(), QString(), kInterfaceGroup,
                                                    QStringLiteral("FILENAME_PATTERN")));
    if (pattern.isEmpty())
        pattern = QStringLiteral("PCK*.CSV");
    const QList<QRegularExpression> patterns = patternsOf(pattern);
    FileListBox->Clear();
    // Without a usable local path the list stays empty, which callers treat as no files waiting.
    const QString folder = platform::localPath(m_sDataDir);
    if (folder.isEmpty())
        return;
    // Sorting by name without regard to case also fixes the order in which a run processes the
    // files.
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        for (const QRegularExpression& p : patterns) {
            if (p.match(name).hasMatch()) {
                FileListBox->AddItem(name);
                // Stops at the first match, so a name that fits two patterns is listed, and
                // uploaded, once.
                break;
            }
        }
    }
}

// ---- a run -----------------------------------------------------------------------------

void frmAutoUpload::cmdUpload_Click()
{
    if (clientText().isEmpty()) {
        Show_Message(QStringLiteral("Please specify client code."), QString(), platform::vbCritical);
        return;
    }
    if (platform::ui().msgBox(Translate(QStringLiteral("Commence Uploading?")), platform::vbYesNo + platform::vbQuestion,
                              g_sAppTitle)
        != platform::vbYes)
        return;
    // Set before the run because events are handled during it: a timer tick then returns at once
    // and the screen refuses to close. It is cleared last, after the button is back.
    busy_ = true;
    cmdUpload->setEnabled(false);
    Upload_All_Files();
    cmdUpload->setEnabled(true);
    busy_ = false;
}

// Runs one client's files from start to finish. The server gathers messages for the user while the
// files are processed, and one read-back after the last file turns them into nodes, logs and
// moves. Callers set busy_ and disable cmdUpload around it.
void frmAutoUpload::Upload_All_Files()
{
    if (FileListBox->ListCount() == 0) {
        platform::ui().msgBox(QStringLiteral("There are no files in the ") + m_sDataDir
                                  + QStringLiteral(" directory for processing."),
                              platform::vbInformation, g_sAppTitle);
        return;
    }
    cmdView->setEnabled(false);
    TreeView->Nodes().Clear();
    // The keys ALL, ERROR and SUCCESS are the parents under which Load_Upload_Results hangs its
    // nodes, so these three must exist before the read-back.
    addRootNode(QStringLiteral("ALL"), QStringLiteral("1. Files Processed"), kHeading, true);
    addRootNode(QStringLiteral("ERROR"), QStringLiteral("2. Error Files - See Import / Export Messages Query for details"),
                kHeading, true);
    addRootNode(QStringLiteral("SUCCESS"), QStringLiteral("3. Success Files"), kHeading, true);
    TreeView->update();

    // Read again because files may have arrived or gone since the folder check, and the user may
    // have waited at the question.
    Refresh_File_List();
    const int count = FileListBox->ListCount();
    // The names are copied out first, so that refilling FileListBox while events are handled
    // cannot change which files this run takes.
    const QStringList files = [this, count] {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << FileListBox->List(i);
        return names;
    }();
    {
        framework::WaitCursor busy;
        // Called once ahead of the loop and not per file, since the messages of all files in the
        // run are read together at the end.
        Execute_Command(framework::callText(QStringLiteral("interface_manual_workspace_msg_delete "), {userId()}));
        for (int i = 0; i < files.size(); ++i) {
            StatusBar->Panels().Item(1)->setText(QStringLiteral("File: ") + vb::Str(i + 1) + u'/' + vb::Str(count));
            // The parameter chooses the route: a client with an ORDER_UPLOAD procedure gets its
            // file staged and passed to that procedure, and a blank value sends the file through
            // bi_upload_option.
            const QString procedure = vb::Trim(
                Get_Client_Parameter(clientText(), QString(), kInterfaceGroup, QStringLiteral("ORDER_UPLOAD")));
            const QString path = m_sDataDir + files.at(i);
            if (!procedure.isEmpty())
                Upload_Order_File(path, procedure);
            else
                Upload_Picklist_File(path);
        }
        StatusBar->Panels().Item(1)->setText(QStringLiteral("File: ") + vb::Str(count) + QStringLiteral(" processed"));
    }
    setView(Translate(QStringLiteral("View Log")), uploadLog());
    cmdView->setEnabled(true);
    StatusBar->Panels().Item(3)->setText(QStringLiteral("Uploading Completed."));

    // The read-back must follow the last file and come before the mail, so that the logs are
    // written and the files moved by the time the summary goes out.
    Load_Upload_Results();
    TreeView->update();
    Email_Upload_Messages(cboClient->Text());
    vb::DoEvents();
}

void frmAutoUpload::Upload_Picklist_File(const QString& path)
{
    if (clientText().isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Invalid Client selected."), platform::vbCritical, g_sAppTitle);
        return;
    }
    // The file was listed at the start of the run and may have been removed by the time its turn
    // comes.
    if (!platform::fileExists(path)) {
        platform::ui().msgBox(QStringLiteral("Error! File not found."), platform::vbCritical, g_sAppTitle);
        return;
    }
    framework::WaitCursor busy;
    // The screen is switched off for the length of one file; the matching call at the end has to
    // be reached on both outcomes of the staging.
    Enable_Screen(this, false);
    // A file that could not be staged leaves the workspace as it was: processing it
    // again would take the previous file's lines for this one.
    if (Load_Upload_Workspace(clientText(), kPickList, path))
        Run_Upload_Option();
    Enable_Screen(this, true);
}

void frmAutoUpload::Run_Upload_Option()
{
    // Pending events are handled first, so the screen can repaint before the server call holds it
    // up.
    vb::DoEvents();
    Execute_Command(framework::callText(QStringLiteral("bi_upload_option "), {cboClient->Text(), kPickList, userId()}));
}

// Two stages: the file is loaded into the workspace, then the client's procedure processes it. The
// full path identifies the staged file, being passed both to the loader and to the procedure, so
// the two must stay identical.
void frmAutoUpload::Upload_Order_File(const QString& path, const QString& procedure)
{
    if (clientText().isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Invalid Client selected."), platform::vbCritical, g_sAppTitle);
        return;
    }
    if (!platform::fileExists(path)) {
        platform::ui().msgBox(QStringLiteral("Error! File not found."), platform::vbCritical, g_sAppTitle);
        return;
    }
    Enable_Screen(this, false);
    StatusBar->Panels().Item(3)->setText(path + QStringLiteral(" - Stage 1: Loading..."));
    const QString client = clientText();
    // Only the exact value "LF" selects the line-feed loader; a missing or different value uses
    // the ordinary one. Both report whether staging worked, and nothing is processed without it.
    const bool staged =
        Get_Client_Parameter(client, QString(), kInterfaceGroup, QStringLiteral("LINE_TERMINATOR")) == u"LF"
            ? Load_Upload_Workspace_LF(client, path, path)
            : Load_Upload_Workspace(client, path, path);
    StatusBar->Panels().Item(3)->setText(path + QStringLiteral(" - Stage 2: Updating..."));
    if (staged) {
        // The procedure name comes from a client parameter and becomes part of the SQL text, so it
        // goes through the check first. An empty result means no call is made.
        const QString checked = interfaces::checkedProcedure(procedure);
        if (!checked.isEmpty())
            Execute_Command(framework::callText(checked, {path, userId(), QStringLiteral("N")}));
    }
    Enable_Screen(this, true);
}

// ---- results -------------------------------------------------------------------------

bool frmAutoUpload::Move_To_Folder(const QString& source, const QString& destination)
{
    return interfaces::moveKeepingEarlier(source, destination, QStringLiteral("_bkp"));
}

void frmAutoUpload::Move_Processed_File(const QString& relativeName, const QString& folder)
{
    // The name comes from the server: it may move a file only within the data folder.
    if (!staysInside(relativeName))
        return;
    // A second test on the resolved paths: the source must still begin with the data folder,
    // compared without regard to case. An unresolvable data folder stops the move.
    const QString data = platform::localPath(m_sDataDir);
    const QString source = platform::localPath(m_sDataDir + relativeName);
    if (data.isEmpty() || !source.startsWith(data, Qt::CaseInsensitive))
        return;
    // The relative name is kept below the target: "A.CSV" in "D:\IN\" goes to
    // "D:\IN\UPLOADED\A.CSV" when the target is the uploaded folder.
    Move_To_Folder(m_sDataDir + relativeName, folder + relativeName);
}

void frmAutoUpload::Load_Upload_Results()
{
    // Each read-back's logs are new files of the user's own, replacing the earlier ones.
    interfaces::ExportTextFile uploaded;
    interfaces::ExportTextFile succeeded;
    interfaces::ExportTextFile failed;
    uploaded.openUserFile(QStringLiteral("UPLOAD"), QStringLiteral(".TXT"), true);
    succeeded.openUserFile(QStringLiteral("SUCCESS"), QStringLiteral(".TXT"), true);
    failed.openUserFile(QStringLiteral("ERROR"), QStringLiteral(".TXT"), true);
    // The names are known only once the files are opened, so they are taken here for the View
    // buttons and the tree.
    m_sUploadLog = uploaded.fileName();
    m_sSuccessLog = succeeded.fileName();
    m_sErrorLog = failed.fileName();

    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(framework::callText(QStringLiteral("interface_manual_workspace_msg_get "), {userId()}));
    // With no messages the loop is skipped, but the logs are still closed and the buttons enabled
    // below.
    if (rs && rs->RecordCount() > 0) {
        NodeCollection& nodes = TreeView->Nodes();
        QString previous;
        bool first = true;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // The sign decides everything that follows: a negative status is a failure, zero or
            // above a success.
            const int status = StatusRow::toStatus(rs->Fields(QStringLiteral("sqlstatus")));
            const QString message = rs->Text(QStringLiteral("sqlmsg"));
            const QString message2 = rs->Text(QStringLiteral("sqlmsg2"));
            const QString fileName = rs->Text(QStringLiteral("file_name"));
            const QString line = fileName + QStringLiteral(" : ") + message + QStringLiteral(" - ") + message2;
            // Cuts the folder off by length: with "D:\IN\" (6 characters), "D:\IN\PCK1.CSV" leaves
            // "PCK1.CSV". A name no longer than the folder is kept whole, and Move_Processed_File
            // then applies its own checks to it.
            const QString relative =
                fileName.size() > m_sDataDir.size() ? fileName.mid(m_sDataDir.size()) : fileName;
            // A file can have several messages, but it is moved and entered in the upload log
            // once, at the first row of its group. This relies on the rows of one file being
            // adjacent, and that first row's status picks the folder. The first flag covers an
            // opening row with an empty name, which would otherwise equal the empty previous.
            if (first || fileName != previous) {
                nodes.Add(QStringLiteral("ALL"), tvwChild, QStringLiteral("AS-") + relative,
                          fileName + QStringLiteral(" Processed"), kFile);
                uploaded.writeLine(line);
                Move_Processed_File(relative, status < 0 ? m_sErrorDir : m_sUploadedDir);
            }
            if (status < 0) {
                nodes.Add(QStringLiteral("ERROR"), tvwChild, QStringLiteral("AE-") + relative,
                          fileName + QStringLiteral(" - ") + message + QStringLiteral(" (Error code: ")
                              + QString::number(status) + u')',
                          kFailure);
                failed.writeLine(line);
            } else {
                nodes.Add(QStringLiteral("SUCCESS"), tvwChild, QStringLiteral("SS-") + relative,
                          fileName + QStringLiteral(" - ") + message, kFile);
                succeeded.writeLine(line);
            }
            previous = fileName;
            first = false;
        }
        rs->Close();
    }
    // Closed before the buttons are enabled, so that a viewer opens complete files.
    uploaded.close();
    succeeded.close();
    failed.close();
    cmdViewLog->setEnabled(true);
    cmdViewSuccess->setEnabled(true);
    cmdViewError->setEnabled(true);
}

void frmAutoUpload::Email_Upload_Messages(const QString& client)
{
    const QString cr = QStringLiteral("\r");
    const QString senderName = Get_User_Name(userId());
    const QString senderAddress = Get_Employee_Email(userId());
    // A client without an UPLOAD_MSG address gets no mail, and the message query is then not run.
    QString recipient = vb::Trim(Get_Email_Address(client, QString(), QStringLiteral("UPLOAD_MSG")));
    if (recipient.isEmpty())
        return;
    const QString subject = QStringLiteral("Interface Upload Messages ") + client;
    // The last argument is the length of the data folder, not its text.
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("email_interface_upload_msg_get ") + Sql_Value(userId(), QStringLiteral("C"))
                   + QStringLiteral(", ") + Sql_Value(client, QStringLiteral("C")) + QStringLiteral(", ")
                   + Sql_Value(m_sDataDir.size(), QStringLiteral("N")));
    if (!rs || rs->RecordCount() <= 0)
        return;
    rs->MoveFirst();
    // The opening line and the header are taken from the first row only. The loop then starts on
    // that same row, so its detail line is included too.
    const QString line1 = rs->Text(QStringLiteral("email_line1"));
    const QString header = rs->Text(QStringLiteral("header1"));
    QString details;
    for (; !rs->Eof(); rs->MoveNext())
        details += rs->Text(QStringLiteral("detail1")) + QStringLiteral("\r\n");
    rs->Close();
    const QString body = line1 + cr + cr + header + cr + details + cr + cr + cr
                         + QStringLiteral("Immediate attention is required for negative Msg Code.") + cr + cr
                         + senderName + cr + Get_Warehouse_Description(Get_Client_Warehouse(client)) + cr + cr + cr
                         + QStringLiteral("(This email is generated by TORVEKA ZEV.)") + cr + cr;
    // The Outlook route takes no sender from here; other settings go by SMTP with the user's own
    // name and address.
    if (g_sEmailMethod == u"MAPI") {
        // The mail is its message: it goes without an attachment.
        framework::sendOutlookMessage(subject, body, recipient);
        return;
    }
    Send_SMTP_Email(Get_System_Config_Value(QStringLiteral("EMAIL_SMTP_SERVER"), QString()).toString(), senderName,
                    senderAddress, recipient, recipient, subject, body, QString());
}

// ---- the timer ---------------------------------------------------------------------------

void frmAutoUpload::Load_Interface_Clients()
{
    // Fills the hidden list that Auto_Upload_Clients walks through. It is read when the screen
    // loads, so a client added on the server later is not seen by the timer until the screen is
    // opened again.
    cboInterfaceClient->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("client_interface_get"));
    if (rs && rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            cboInterfaceClient->AddItem(rs->Text(QStringLiteral("Client")));
        rs->Close();
    }
    if (cboInterfaceClient->ListCount() > 0)
        cboInterfaceClient->setListIndex(0);
}

void frmAutoUpload::Timer1_Timer()
{
    // A tick that finds a run in progress is dropped, not queued; the next one comes a full
    // interval later.
    if (cboInterfaceClient->ListCount() == 0 || busy_)
        return;
    busy_ = true;
    {
        // The timer's run has nobody watching: a failing file says so in the logs and
        // the status bar, never in a box the next run would wait behind.
        QPointer<frmAutoUpload> self(this);
        // The handler holds a guarded pointer, which turns null when the screen is destroyed, so a
        // late message cannot touch a dead status bar. The inner block ends the unattended mode
        // before busy_ is cleared.
        framework::Unattended unattended(QStringLiteral("Automatic upload"), [self](const QString& message) {
            if (self)
                self->StatusBar->Panels().Item(3)->setText(message);
        });
        Auto_Upload_Clients();
    }
    busy_ = false;
}

// Puts each interface client in turn into cboClient, so a timer run takes the same path as a
// choice by hand. The last client stays selected afterwards.
void frmAutoUpload::Auto_Upload_Clients()
{
    for (int i = 0; i < cboInterfaceClient->ListCount(); ++i) {
        cboInterfaceClient->setListIndex(i);
        cboClient->Clear();
        cboClient->AddItem(cboInterfaceClient->List(i));
        cboClient->setListIndex(0); // chosen: the client choice runs
        // Enabled at this point means that the folder check just run for this client found usable
        // folders and at least one file. Other clients are passed over without a message.
        if (cmdUpload->isEnabled()) {
            cmdUpload->setEnabled(false);
            Upload_All_Files();
            cmdUpload->setEnabled(true);
        }
    }
}

// ---- the tree and View --------------------------------------------------------------------

void frmAutoUpload::setView(const QString& caption, const QString& path)
{
    // Caption and path are set together, so the button always names what its tag will open.
    cmdView->setCaption(caption);
    controls::setTag(cmdView, path);
}

void frmAutoUpload::TreeView_NodeClick(controls::Node* node)
{
    if (!node)
        return;
    const QString key = node->Key();
    // File nodes have keys made of two letters, a dash and the name: "PK-PCK1.CSV" splits into
    // "PK" and "PCK1.CSV". The headings ALL, ERROR and SUCCESS have no dash in third place and
    // open logs instead.
    if (key.mid(2, 1) == u"-") {
        const QString prefix = key.left(2);
        const QString name = key.mid(3);
        const QString folder = prefix == u"PK" ? m_sDataDir : prefix == u"AE" ? m_sErrorDir : m_sUploadedDir;
        setView(Translate(QStringLiteral("View ")) + name, folder + name);
    } else if (key == u"ALL") {
        setView(Translate(QStringLiteral("View Log")), uploadLog());
    } else if (key == u"ERROR") {
        setView(Translate(QStringLiteral("View Error Log")), errorLog());
    } else {
        setView(Translate(QStringLiteral("View Success Log")), successLog());
    }
}

void frmAutoUpload::TreeView_DblClick()
{
    // Opens whatever the last setView left in the tag, under the same condition as the button
    // itself.
    if (cmdView->isEnabled() && !controls::tag(cmdView).isEmpty())
        cmdView_Click();
}

void frmAutoUpload::cmdView_Click()
{
    const QString path = controls::tag(cmdView);
    if (!path.isEmpty())
        View_File_Notepad(path);
}
