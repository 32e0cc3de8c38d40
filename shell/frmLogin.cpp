/*
 * Takes the user ID and password, signs on through the login object and prepares the session.
 * Typed keys and filled-in texts pass through the same upper-case rule, and Enter, the OK button
 * or an activation with both boxes filled leads to cmdOK_Click. A good sign-on unloads the page,
 * then runs the server's login check, loads the profile into globals and starts the idle timer. A
 * failed one lets the user try again until the login object has counted three attempts. Because
 * the page can vanish during a sign-on, code that follows one tests a guarded pointer before using
 * it.
 */
#include "shell/frmLogin.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/Cipher.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormScaling.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "shell/Login.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Used when the user has no profile, no language, or a language without labels.
const QString kBaseLanguage = QStringLiteral("TORVEKA");
// After a failed sign-on with this ID the boxes keep their text; for others they are emptied.
const QString kSupportUser = QStringLiteral("TORVEKA1");

QString c(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Whether the program has been ended by the login object (the tests' UI services let
// the call return; the product never comes back).
bool ended()
{
    return shell::login() && shell::login()->ended();
}

} // namespace

frmLogin::frmLogin(QWidget* parent) : framework::Dialog(QStringLiteral("frmLogin"), 5400, 3540, parent)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    declareControls(this, {
        {Kind::Image, "Image2", "", 120, 120, 960, 960},
        {Kind::Label, "lblProjectDescr", "", 1200, 120, 4080, 480, QString(), -1, WordWrap | Bold},
        {Kind::Label, "lblDB", "", 1200, 660, 4080, 255, QString(), -1, WordWrap},
        {Kind::Frame, "Frame1", "Login", 1200, 1020, 4080, 1200},
        {Kind::Label, "lblUser", "User ID", 120, 300, 1080, 255, "Frame1"},
        {Kind::TextBox, "txtUserID", "", 1320, 270, 2520, 315, "Frame1"},
        {Kind::Label, "lblPassword", "Password", 120, 720, 1080, 255, "Frame1"},
        {Kind::TextBox, "txtPassword", "", 1320, 690, 2520, 315, "Frame1", -1, Password},
        {Kind::CommandButton, "cmdOK", "OK", 2640, 2340, 1200, 375},
        {Kind::CommandButton, "cmdAbort", "Cancel", 4080, 2340, 1200, 375},
        {Kind::Label, "lblNotice", "", 120, 2820, 5160, 660, QString(), -1, WordWrap},
    });
    txtUserID_ = ctl<TextBox>(this, "txtUserID");
    txtPassword_ = ctl<TextBox>(this, "txtPassword");
    cmdOK_ = ctl<CommandButton>(this, "cmdOK");
    cmdAbort_ = ctl<CommandButton>(this, "cmdAbort");
    lblProjectDescr_ = ctl<Label>(this, "lblProjectDescr");
    lblDB_ = ctl<Label>(this, "lblDB");
    lblNotice_ = ctl<Label>(this, "lblNotice");

    txtUserID_->setMaxLength(16);
    txtPassword_->setMaxLength(16);
    cmdAbort_->setToolTip(QStringLiteral("Clear / Undo Entry"));
    // Enter belongs to the boxes' own handling, never to a default button.
    cmdOK_->setAutoDefault(false);
    cmdAbort_->setAutoDefault(false);

    connect(cmdOK_, &CommandButton::Click, this, &frmLogin::cmdOK_Click);
    connect(cmdAbort_, &CommandButton::Click, this, &frmLogin::cmdAbort_Click);
    for (TextBox* box : {txtUserID_, txtPassword_}) {
        // Selects the whole text on entry, so that typing replaces it. The box is also the context
        // object, so the connection ends with it.
        connect(box, &TextBox::GotFocus, box, [box] {
            box->setSelStart(0);
            box->setSelLength(box->Text().size());
        });
        // The key arrives by reference, so keyPress can change it or swallow it.
        connect(box, &TextBox::KeyPress, this, [this, box](int& keyAscii) { keyPress(box, keyAscii); });
    }
}

frmLogin::~frmLogin() = default;

int frmLogin::upperCaseKey(int keyAscii)
{
    return framework::upperCaseKey(keyAscii);
}

// Runs the text unit by unit through the rule used for typed keys, so a text filled in by code
// equals the same text typed by hand.
QString frmLogin::typedText(const QString& text)
{
    QString out = text;
    // Inside this loop the variable hides the helper function of the same name.
    for (QChar& c : out)
        c = QChar(char16_t(upperCaseKey(c.unicode())));
    return out;
}

// Only fills the boxes. The sign-on itself starts from Form_Activate, when it finds both of them
// filled.
void frmLogin::fillIn(const QString& userId, const QString& password)
{
    txtUserID_->setText(typedText(userId));
    txtPassword_->setText(typedText(password));
}

void frmLogin::keyPress(controls::TextBox* box, int& keyAscii)
{
    keyAscii = upperCaseKey(keyAscii);
    if (keyAscii != 13)
        return;
    // Key 13 is Enter; setting it to 0 swallows it, so the box does not handle it as well.
    keyAscii = 0;
    if (box == txtUserID_)
        Set_Focus(txtPassword_);
    else
        cmdOK_Click();
}

void frmLogin::Form_Load()
{
    // The page's own load only: it is no screen of the main window.
    lblProjectDescr_->setCaption(g_sAppTitle + QStringLiteral("\n") + QStringLiteral("Release ") + g_sRelease);
    lblNotice_->setCaption(QStringLiteral("Copyright (C) %1 TORVEKA Solutions. All rights reserved.\n"
                                          "Licensed under the GNU General Public License, version 3 or later.\n"
                                          "This program comes with ABSOLUTELY NO WARRANTY.")
                               .arg(platform::today().year()));
    // Without an application title a fixed text is shown in place of the command line.
    const QString database = vb::Trim(g_sAppTitle).isEmpty()
                                 ? QStringLiteral("TORVEKA ZEV")
                                 : shell::commandLineForDisplay(shell::commandLine());
    lblDB_->setCaption(Translate(QStringLiteral("Database:")) + u' ' + database);
    setWindowTitle(g_sAppTitle.isEmpty() ? QStringLiteral("TORVEKA") : g_sAppTitle);
    // Has to follow the caption of the notice, since the height is measured from its text.
    fitNotice();
}

void frmLogin::fitNotice()
{
    // The notice's lines wrap as the font and the translation make them: the page grows
    // by what the label needs beyond its designed height, so that no line is cut.
    lblNotice_->setWordWrap(true);
    const int needed = lblNotice_->heightForWidth(lblNotice_->width());
    // If the text needs 60 pixels and the label has 44, label and page both grow by 16. A shorter
    // text changes nothing.
    const int grow = needed - lblNotice_->height();
    if (grow <= 0)
        return;
    lblNotice_->resize(lblNotice_->width(), needed);
    // The notice is the lowest control of the page, so adding height at the bottom moves nothing
    // else.
    resize(width(), height() + grow);
}

void frmLogin::showEvent(QShowEvent* event)
{
    framework::Dialog::showEvent(event);
    // Activation follows the showing, once the page stands on the screen.
    if (!activationPending_) {
        // Several show events before the timer fires lead to a single activation.
        activationPending_ = true;
        // A zero delay runs the code once control is back in the event loop. The page may have
        // been hidden or unloaded by then, hence the test inside; with this as context, nothing
        // fires after the page is destroyed.
        QTimer::singleShot(0, this, [this] {
            activationPending_ = false;
            if (isVisible() && !Unloaded())
                Form_Activate();
        });
    }
}

// Puts the cursor where input is still missing and signs on by itself when both boxes are filled.
// If the page survives that, it is centred over the main window.
void frmLogin::Form_Activate()
{
    unsetCursor();
    if (!vb::Trim(txtUserID_->Text()).isEmpty()) {
        Set_Focus(txtPassword_);
        if (!vb::Trim(txtPassword_->Text()).isEmpty()) {
            // Lets the page paint before the sign-on keeps the thread busy.
            vb::DoEvents();
            // A good sign-on closes and releases the page.
            QPointer<frmLogin> self(this);
            cmdOK_Click();
            // The pointer is tested first, because Unloaded() may be asked only of a page that
            // still exists.
            if (!self || Unloaded() || ended())
                return;
        }
    }
    if (QWidget* main = mainWindowWidget()) {
        const QWidget* toolBar = mainWindowChild(QStringLiteral("tbrOptions"));
        const double mainWidth = controls::pixelsToTwips(main->width());
        const double toolBarWidth = toolBar ? controls::pixelsToTwips(toolBar->width()) : 0;
        // Centres in the width left beside the tool bar, in twips: a main window of 15000, a tool
        // bar of 1200 and a page of 5400 give 4200. The vertical position is kept.
        const double left = (mainWidth - toolBarWidth - Width()) / 2;
        move(main->x() + controls::twipsToPixels(left), y());
    }
}

void frmLogin::cmdOK_Click()
{
    // Message boxes and DoEvents let further clicks in while this method runs; the flag turns them
    // away. The paths that leave the page in use must clear it again.
    if (busy_)
        return;
    busy_ = true;
    // A good sign-on unloads the page, which may be gone before the click ends.
    QPointer<frmLogin> self(this);
    // Characters the cipher cannot keep are refused before anything is sent; the try is
    // not counted.
    for (controls::TextBox* box : {txtUserID_, txtPassword_}) {
        const QString problem = framework::unsupportedCharacterProblem(box->Text());
        if (problem.isEmpty())
            continue;
        platform::ui().msgBox(problem, platform::vbCritical, g_sAppTitle);
        // The message box runs its own event loop, so the page is tested again before its boxes
        // are touched.
        if (self) {
            Set_Focus(box);
            box->setSelStart(0);
            box->setSelLength(box->Text().size());
            busy_ = false;
        }
        return;
    }
    // Sign_On takes no arguments and works from the login object, so ID and password are stored
    // there first. Only the ID is trimmed.
    g_oLogin->setUser_ID(vb::Trim(txtUserID_->Text()));
    g_oLogin->setUser_Pswd(txtPassword_->Text());

    if (g_oLogin->Sign_On()) {
        // The page is taken down and pending events run before the slower queries, so it does not
        // linger on the screen.
        Unload();
        vb::DoEvents();
        if (!Post_Login_Checks())
            g_oLogin->setUser_ID(QString());
        // The language must be settled at this point, before the font is loaded for it and its
        // name goes to the main window's panel.
        if (!Load_User_Profile())
            g_sLanguage = kBaseLanguage;
        Load_Language_Font();
        setMainPanelText(1, Translate(QStringLiteral("Current:")) + u' ' + Get_User_Name(g_oLogin->User_ID()));
        setMainPanelText(3, g_sLanguage);
        // Stamped before the timer starts, so that idle time counts from the sign-on.
        g_dtLastActivity = platform::now();
        if (g_nMinutesInactive > 0) {
            if (QWidget* main = mainWindowWidget()) {
                if (auto* timer = main->findChild<QTimer*>(QStringLiteral("tmrActive"))) {
                    // The interval is in milliseconds, so the timer fires every 64 seconds; it
                    // runs only when an inactivity limit above zero is set.
                    timer->setInterval(64000);
                    timer->start();
                }
            }
        }
        // The disk space check is made only for users with access level 50 or higher.
        if (g_oLogin->AccessLvl() >= 50)
            Check_Database_Disk_Space();
    } else {
        // Sign_On can itself end the program; then there is no message and no further try.
        if (ended()) {
            busy_ = false;
            return;
        }
        // Decided before the boxes are emptied, from the exact text in the box.
        const bool keepBoxes = txtUserID_->Text() == kSupportUser;
        if (!keepBoxes) {
            txtPassword_->setText(QString());
            txtUserID_->setText(QString());
        }
        // The login object keeps the count, not this page, so a new page does not start again from
        // zero.
        if (g_oLogin->Attempts() >= 3) {
            // Cleared here because this path returns before the reset at the end of the method.
            busy_ = false;
            // The program does not end without a word.
            platform::ui().msgBox(QStringLiteral("The sign-on has failed three times. The program will now close."),
                                  platform::vbCritical, g_sAppTitle);
            System_Logout();
            return;
        }
        setMainPanelText(1, QStringLiteral("No user logged on."));
        // The next try starts from the user ID (the support user's boxes stay filled: the
        // password is typed again).
        if (keepBoxes) {
            Set_Focus(txtPassword_);
            txtPassword_->setSelStart(0);
            txtPassword_->setSelLength(txtPassword_->Text().size());
        } else {
            Set_Focus(txtUserID_);
        }
    }
    // Reached after a good sign-on and after a failed one that allows another try, so the caption
    // is refreshed in both cases.
    if (QWidget* main = mainWindowWidget())
        main->setWindowTitle(shell::mainCaption(g_sAppTitle, g_sRelease));
    if (self)
        self->busy_ = false;
}

// Ends the session the same way as a third failed sign-on, not just the current entry.
void frmLogin::cmdAbort_Click()
{
    System_Logout();
}

// Fills the session globals from the server. The result tells only whether a profile row was
// found, so the caller can fall back to the base language.
bool frmLogin::Load_User_Profile()
{
    framework::WaitCursor hourglass;
    bool found = false;
    if (auto rs = ExecuteSQL(QStringLiteral("get_user_profile ") + c(g_oLogin->User_ID()))) {
        if (rs->RecordCount() > 0) {
            g_sLanguage = rs->Text(QStringLiteral("Language"));
            g_sClientWarehouse = rs->Text(QStringLiteral("Warehouse"));
            g_sPrinterGroup = rs->Text(QStringLiteral("printer_group"));
            // Language_Has_Labels looks at g_sLanguage, so the profile's language must be stored
            // first; without labels it is replaced.
            if (!Language_Has_Labels())
                g_sLanguage = kBaseLanguage;
            found = true;
        }
        rs->Close();
    }
    // This rate and the last client and company are read even when there is no profile.
    Load_GST_Percent();
    g_sCurrentClient = Get_User_Parameter(QStringLiteral("LAST_CLIENT_ACCESSED"));
    g_sCurrentCompany = Get_User_Parameter(QStringLiteral("LAST_COMPANY_ACCESSED"));
    return found;
}

// Besides answering, it changes a blank g_sLanguage to the base language before asking, so the
// query always names a language.
bool frmLogin::Language_Has_Labels()
{
    framework::WaitCursor hourglass;
    if (vb::Trim(g_sLanguage).isEmpty())
        g_sLanguage = kBaseLanguage;
    auto rs = ExecuteSQL(QStringLiteral("get_field_label ") + c(g_sLanguage));
    // No answer counts as no labels, which sends the caller to the base language.
    const bool labels = rs && rs->RecordCount() > 0;
    if (rs)
        rs->Close();
    return labels;
}

void frmLogin::Load_GST_Percent()
{
    auto rs = ExecuteSQL(QStringLiteral("get_system_config ") + c(QStringLiteral("GST PERCENT")));
    // Without an answer the rate already held stays in force.
    if (!rs)
        return;
    // A rate that is no number leaves the rate as it was: the sign-on goes on.
    if (rs->RecordCount() > 0) {
        const QString value = rs->Text(QStringLiteral("cfg_value"));
        if (vb::IsNumeric(value))
            g_dGSTPercent = vb::CDbl(value);
    }
    rs->Close();
}

// Asks the server whether this user may go on, after the password has been accepted. False means a
// refusal or no answer; only a refusal shows the server's messages here.
bool frmLogin::Post_Login_Checks()
{
    const bool welcome = Get_System_Config_Value(QStringLiteral("WELCOME MESSAGE"), QString()).toString() == u"Y";
    auto rs = ExecuteSQL(QStringLiteral("check_login ") + c(g_oLogin->User_ID()));
    // Without its answer the check has not passed.
    if (!rs || rs->RecordCount() == 0)
        return false;
    // Holds the status and both messages, which are still needed after the record set is closed.
    const StatusRow row = StatusRow::read(*rs);
    // Only a status of 0 lets the session go on: one that is no number refuses it too.
    const bool passed = vb::IsNumeric(rs->Fields(QStringLiteral("sqlstatus"))) && row.sqlstatus == 0;
    rs->Close();
    if (!passed) {
        Show_Message(row.sqlmsg, row.sqlmsg2, platform::vbCritical);
        return false;
    }
    // The greeting reuses the messages of the passed check and has no effect on the result.
    if (welcome) {
        Show_Message(row.sqlmsg + QStringLiteral("\r\n") + QStringLiteral("TORVEKAWMS"), row.sqlmsg2, 0);
        Speak_Text(QStringLiteral("Welcome to TORVEKA ") + g_sAppTitle, false);
    }
    return true;
}
