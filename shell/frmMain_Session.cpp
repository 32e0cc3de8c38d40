// The user's session on the main window: the load, the sign-on sequence, log-out, the
// idle time-out and closing the main window.

#include "shell/frmMain.h"

#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/FormScaling.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "shell/Login.h"
#include "shell/Startup.h"
#include "shell/TimeSync.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Ends the program after a refused sign-on: the main window's close logs out and
// releases the session first.
void endProgram(frmMain& main)
{
    main.close();
    platform::ui().exitProgram(0);
}

} // namespace

void frmMain::Form_Load()
{
    if (!shell::runStartUp(*this))
        return;
    UserLogin();
}

void frmMain::UserLogin()
{
    // Every screen of the user signed on so far closes before anyone signs on again,
    // whatever Home's Tag holds (a form's set-up may have left a window handle there):
    // the next user must not work in the previous user's screens. The screens record
    // their closing while that user is still signed on. One that refuses to close
    // keeps the session as it is.
    if (!framework::unloadScreens())
        return;

    Reset_Lockout();
    setMainPanelText(2, QStringLiteral("System Login"));

    // The start-up is over: the splash gives way to the one login page.
    shell::closeSplash();
    g_oLogin->Show_Page();
    if (!g_oLogin->Connected()) {
        endProgram(*this);
        return;
    }

    shell::closeSplash();
    Load_Language_Font();
    Load_UD_MenuName();
    Show_Support_Info();
    Scale_Shell_Fonts();

    if (!Check_Time_Sync()) {
        endProgram(*this);
        return;
    }
    if (!Check_Program_Version()) {
        endProgram(*this);
        return;
    }
    if (!Require_Password_Change()) {
        // Nobody works on with a password someone else has known: back to the login.
        UserLogin();
        return;
    }

    Grant_User_Access();
    topMenu_Click(QStringLiteral("mnuSystem"));
    Set_Tool_Bar(QStringLiteral("frmMain"), Caption(), QString());
    Check_Message_Center();
    g_dtLastActivity = platform::now();
}

bool frmMain::Require_Password_Change()
{
    if (!g_oLogin->Change_Password())
        return true;
    const QString signOnPassword = g_oLogin->User_Pswd();
    platform::ui().msgBox(QStringLiteral("Your password must be changed before you go on."), platform::vbInformation,
                          g_sAppTitle);
    auto* dialog = qobject_cast<framework::Dialog*>(forms::createForm(QStringLiteral("frmUserChoice")));
    if (!dialog) {
        Reset_Lockout();
        return false;
    }
    QPointer<framework::Dialog> guard(dialog);
    dialog->setCaption(QStringLiteral("Change Password"));
    setMainPanelText(2, dialog->Caption());
    dialog->ShowModal();
    if (guard)
        guard->Unload();
    // The dialog keeps the session's password in step with a change it made.
    const bool changed = !g_oLogin->User_ID().isEmpty() && g_oLogin->User_Pswd() != signOnPassword;
    if (!changed)
        Reset_Lockout();
    return changed;
}

void frmMain::Reset_Lockout()
{
    if (!g_oDatabase || g_oLogin->User_ID().isEmpty())
        return;
    const QString c = QStringLiteral("C");
    // A failure is shown by Execute_Command; the local log-out goes on.
    Execute_Command(QStringLiteral("exec system_logout ") + Sql_Value(g_oLogin->User_ID(), c)
                    + QStringLiteral(", ") + Sql_Value(g_sAppModule, c));
    g_oLogin->setUser_ID(QString());
    g_oLogin->setUser_Pswd(QString());
    Grant_User_Access();
    setMainPanelText(1, QStringLiteral("No user logged on."));
}

void frmMain::tmrActive_Timer()
{
    if (g_nMinutesInactive <= 0 || !g_dtLastActivity.isValid())
        return;
    // Minute boundaries of the universal time, so that a change of daylight-saving time
    // neither ends a session early nor stretches it by an hour.
    const long long idle =
        vb::DateDiff(QStringLiteral("n"), g_dtLastActivity.toUTC(), platform::now().toUTC());
    if (idle > g_nMinutesInactive)
        System_Logout();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (closed_) {
        event->accept();
        return;
    }
    // The screens close first, recording their closing while the user is still signed
    // on; one that refuses keeps the program running.
    for (QWidget* form : framework::loadedForms()) {
        if (form == this)
            continue;
        if (framework::Form* f = framework::asForm(form)) {
            if (!f->Unload()) {
                event->ignore();
                return;
            }
        } else {
            form->close();
        }
    }

    closed_ = true;
    tmrActive_->stop();
    Reset_Lockout();
    if (g_oDatabase) {
        g_oDatabase->Close();
        g_oDatabase.reset();
    }
    shell::releaseSessionObjects();
    event->accept();
}
