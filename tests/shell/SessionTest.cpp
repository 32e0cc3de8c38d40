// The session on the main window: log-out, Home, the idle time-out, the clock check and
// the sign-on sequence.

#include "controls/CommandButton.h"
#include "controls/Tag.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "framework/MainWindowRef.h"
#include "platform/Clock.h"
#include "shell/Login.h"
#include "shell/TimeSync.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QTimer>

using testsupport::Response;
using testsupport::scriptedUi;

namespace {

// Tests compare this statement as a whole string, so the user, the module and even the double
// spaces must come out exactly like this.
const QString kLogout = QStringLiteral("exec system_logout  N'ADMIN',  N'ZEV'");
const QString kSyncMessage = QStringLiteral("Workstation and Server Dates not synchronised.");

// Fixes the day, so that two times in one test differ only by the hour, minute and second given.
// The idle tests depend on counting the minute boundaries between such times.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 3, 5), QTime(hour, minute, second));
}

class SessionTest : public shelltest::MainWindowTest {
protected:
    testsupport::RecordingDatabase db;
};

} // namespace

TEST_F(SessionTest, HomeClosesEveryScreenButTheMainWindowAndTheMenuPane)
{
    int unloads = 0;
    openScreen(QStringLiteral("frmTestA"), &unloads);
    // Both screens add to the same counter, so 2 after Home means that the two of them were
    // unloaded.
    openScreen(QStringLiteral("frmTestB"), &unloads);
    ASSERT_EQ(shelltest::openScreens(), 2);

    // The clock is pinned before the button is pressed, so the activity time that the press
    // records can be checked exactly.
    platform::setTestNow(at(9, 0));
    main->toolButton(QStringLiteral("cmdBack"))->setValue(true);
    shelltest::flushEvents();

    EXPECT_EQ(unloads, 2);
    EXPECT_EQ(shelltest::openScreens(), 0);
    EXPECT_EQ(menuPaneWidget(), pane);
    EXPECT_EQ(mainWindowWidget(), main.get());
    EXPECT_EQ(g_dtLastActivity, at(9, 0));
    EXPECT_EQ(db.count("user_login_history_update"), 4); // each screen's opening and closing
}

TEST_F(SessionTest, LogOutClearsTheTreeClosesTheScreensAndTellsTheServer)
{
    signOn();
    // Gives the tree something to lose; without a node the later count of 0 would prove nothing.
    pane->tvwMenu()->Nodes().Add(QString(), 0, QStringLiteral("SYSTEM"), QStringLiteral("SYSTEM"), 1);
    openScreen(QStringLiteral("frmTestA"));
    main->toolButton(QStringLiteral("cmdBack"))->setValue(true); // the log-out presses Home first
    shelltest::flushEvents();
    // Drops what opening and closing the screen recorded, so the list compared below holds only
    // what the log-out sends.
    db.clearCalls();

    main->Reset_Lockout();

    EXPECT_EQ(shelltest::openScreens(), 0);
    EXPECT_EQ(treeNodes(), 0);
    EXPECT_EQ(db.texts(), QStringList{kLogout}); // nobody signed on: no menu groups asked
    EXPECT_TRUE(login.User_ID().isEmpty());
    EXPECT_TRUE(login.User_Pswd().isEmpty());
    EXPECT_EQ(mainPanelText(1), "No user logged on.");

    // Nobody left to log out, or no database: nothing is sent.
    main->Reset_Lockout();
    // The call just above ran with nobody signed on; the next one has a user but no database.
    // signOn() itself sends nothing, so a list that still holds the single kLogout shows that both
    // calls were silent.
    signOn();
    g_oDatabase.reset();
    main->Reset_Lockout();
    EXPECT_EQ(db.texts(), QStringList{kLogout});
    // Without a database the log-out leaves the user ID in place, whereas the first call above
    // emptied it.
    EXPECT_EQ(login.User_ID(), "ADMIN");
}

TEST_F(SessionTest, LogOutKeepsTheTopLevelMenus)
{
    signOn();
    // The scripted rows stand for the groups granted to the user; Grant_User_Access() turns them
    // into visible top-level menus, which the log-out must then leave alone.
    db.on("menu_group_user_get", Response::rows({"menu_group_code"}, {{"mnuSystem"}, {"mnuReports"}}));
    main->Grant_User_Access();
    ASSERT_TRUE(main->topMenu(QStringLiteral("mnuReports"))->isVisible());
    main->Reset_Lockout();
    EXPECT_TRUE(main->topMenu(QStringLiteral("mnuReports"))->isVisible());
}

TEST_F(SessionTest, ClosingTheMainWindowClosesScreensLogsOutAndClosesTheDatabase)
{
    signOn();
    shelltest::TestScreen* screen = openScreen(QStringLiteral("frmTestA"));
    // The first close must stop at this screen. Screens are asked before the log-out is sent, so a
    // refusal leaves the user signed on and the window open.
    screen->refuseToClose = true;
    main->close();
    EXPECT_TRUE(main->isVisible()); // a screen that refuses keeps the program running
    EXPECT_EQ(db.count("system_logout"), 0);

    screen->refuseToClose = false;
    // Forgets the refused attempt, so the two statements counted below belong to the second close
    // alone.
    db.clearCalls();
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(shelltest::openScreens(), 0);
    // The screen records its closing while the user is still signed on, then the log-out.
    ASSERT_EQ(db.texts().size(), 2);
    EXPECT_TRUE(db.texts().value(0).startsWith("user_login_history_update  N'ADMIN'"));
    EXPECT_EQ(db.texts().value(1), kLogout);
    // The connection goes last, because both the screen's closing record and the log-out still
    // have to be sent through it.
    EXPECT_FALSE(g_oDatabase);
}

TEST_F(SessionTest, IdleStationEndsOnceTheMinuteHasMovedOnTwice)
{
    signOn();
    g_nMinutesInactive = 1;
    // Idle time counts in minute boundaries, not elapsed seconds. From 10:00:30 to 10:01:59 is 89
    // seconds but crosses only 10:01, which does not exceed the 1 minute allowed; at 10:02:00 a
    // second boundary is crossed and the program ends.
    g_dtLastActivity = at(10, 0, 30);

    platform::setTestNow(at(10, 1, 59));
    main->tmrActive_Timer();
    EXPECT_FALSE(scriptedUi().exitCode());

    platform::setTestNow(at(10, 2, 0));
    main->tmrActive_Timer();
    // The exit code is empty until an exit is requested, so the earlier EXPECT_FALSE means "no
    // exit yet", while 0 here means a requested, normal exit.
    EXPECT_EQ(scriptedUi().exitCode(), 0);
    EXPECT_EQ(db.textsTo("system_logout"), QStringList{kLogout});
    EXPECT_FALSE(main->isVisible());
}

TEST_F(SessionTest, TypingAndTheToolBarPostponeTheIdleEnd)
{
    signOn();
    g_nMinutesInactive = 1;
    g_dtLastActivity = at(10, 0, 30);

    platform::setTestNow(at(10, 1, 40));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The key goes to the tree rather than to the main window, so this also shows that typing in a
    // child control counts as activity.
    QCoreApplication::sendEvent(pane->tvwMenu(), &press);
    EXPECT_EQ(g_dtLastActivity, at(10, 1, 40));
    platform::setTestNow(at(10, 2, 59)); // two boundaries after 10:00:30, one after the typing
    main->tmrActive_Timer();
    EXPECT_FALSE(scriptedUi().exitCode());

    platform::setTestNow(at(10, 4, 10));
    // The button press moves the activity time to 10:04:10, so at 10:05:50 only the 10:05 boundary
    // has passed. Counted from the typing at 10:01:40 there would be four, and the program would
    // end.
    main->toolButton(QStringLiteral("cmdClear"))->setValue(true);
    platform::setTestNow(at(10, 5, 50));
    main->tmrActive_Timer();
    EXPECT_FALSE(scriptedUi().exitCode());
    EXPECT_EQ(db.count("system_logout"), 0);
}

TEST_F(SessionTest, IdleCheckIsOffWithoutAllowedMinutes)
{
    signOn();
    // Zero switches the check off rather than allowing no idle time: four hours without activity,
    // from 8:00 to 12:00, end nothing.
    g_nMinutesInactive = 0;
    g_dtLastActivity = at(8, 0);
    platform::setTestNow(at(12, 0));
    main->tmrActive_Timer();
    EXPECT_FALSE(scriptedUi().exitCode());
    // As loaded the timer waits for the sign-on to switch it on.
    EXPECT_FALSE(main->tmrActive()->isActive());
    // The interval is in milliseconds, so the check runs every 64 seconds and an idle station may
    // end up to that much after its limit has passed.
    EXPECT_EQ(main->tmrActive()->interval(), 64000);
}

TEST_F(SessionTest, ClockCheckAllowsTheConfiguredDifference)
{
    // A positive stationAheadMinutes puts the workstation ahead of the server, a negative one
    // behind. The limit is inclusive and applies both ways. An empty, zero or non-numeric setting
    // falls back to 30 minutes, and "4.6" counts as 5, so a difference of 5 still agrees.
    struct Case {
        const char* timeDiff;
        int stationAheadMinutes;
        bool agree;
    };
    const Case cases[] = {
        {"", 29, true}, {"", -31, false}, {"0", 30, true}, {"abc", -30, true},
        {"5", 5, true}, {"5", -5, true}, {"5", 6, false}, {"4.6", 5, true},
    };
    const QDateTime server = QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
    for (const Case& c : cases) {
        // Messages and scripted answers are cleared for each case, so the message count and the
        // configured limit belong to this case alone. The recorded calls are kept for the check
        // after the loop.
        scriptedUi().clear();
        db.clearScript();
        db.on("get_server_datetime",
              Response::row({"server_datetime"}, {QDateTime(server.date(), server.time())}));
        db.on("get_system_config", Response::row({"cfg_value"}, {QString::fromLatin1(c.timeDiff)}));
        // The station's time is built in UTC and then converted to local time, while the server's
        // answer carries the UTC wall time without a zone. The result therefore does not depend on
        // the time zone of the machine running the test.
        platform::setTestNow(server.addSecs(c.stationAheadMinutes * 60).toLocalTime());

        EXPECT_EQ(Check_Time_Sync(), c.agree) << c.timeDiff << " " << c.stationAheadMinutes;
        EXPECT_EQ(scriptedUi().messages().size(), c.agree ? 0 : 1);
    }
    EXPECT_EQ(db.textsTo("get_server_datetime").value(0), "get_server_datetime  N'UTC'");
}

TEST_F(SessionTest, ClockCheckMessageShowsBothTimesInGmt)
{
    // No get_system_config answer is scripted here, so the default limit of 30 applies. The
    // difference is station minus server: 07:15 less 08:00 gives the -45 expected in the message.
    db.on("get_server_datetime", Response::row({"server_datetime"}, {QDateTime(QDate(2024, 6, 1), QTime(8, 0))}));
    platform::setTestNow(QDateTime(QDate(2024, 6, 1), QTime(7, 15), Qt::UTC).toLocalTime());
    ASSERT_FALSE(Check_Time_Sync());
    const QString prompt = scriptedUi().messages().value(0).prompt;
    EXPECT_TRUE(prompt.startsWith(kSyncMessage + "\r\n\r\nServer Time (GMT): ")) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("Time Difference (min): -45\r\n\r\nDifference Allowed: 30\r\n\r\n"
                                "Contact System Administrator for assistance."));
    // Looks for the times alone, which leaves the date format around them open.
    EXPECT_TRUE(prompt.contains("08:00")) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("07:15")) << prompt.toStdString();

    // No answer from the server: the zero date, which never agrees.
    scriptedUi().clear();
    db.clearScript();
    // With the script cleared the query yields no row. The fallback date lies more than a century
    // before the station's clock, so a missing answer fails the check instead of passing it.
    EXPECT_EQ(Get_Server_GMT(), QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC));
    EXPECT_FALSE(Check_Time_Sync());
}

TEST_F(SessionTest, ClocksOutOfStepEndTheSignOn)
{
    login.signOnAs = QStringLiteral("ADMIN");
    db.on("get_server_datetime", Response::row({"server_datetime"}, {QDateTime(QDate(2024, 6, 1), QTime(8, 0))}));
    // The station is 60 minutes ahead, beyond the default 30. The user has already signed on when
    // the clocks are compared, which is why a log-out is still sent, but the sequence stops before
    // the menu groups are asked for.
    platform::setTestNow(QDateTime(QDate(2024, 6, 1), QTime(9, 0), Qt::UTC).toLocalTime());

    main->UserLogin();

    EXPECT_EQ(scriptedUi().exitCode(), 0);
    EXPECT_TRUE(scriptedUi().prompts().join("|").contains(kSyncMessage));
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(db.count("menu_group_user_get"), 0);
    EXPECT_EQ(db.textsTo("system_logout"), QStringList{kLogout}); // the close logs out
}

TEST_F(SessionTest, NoSignOnEndsTheProgram)
{
    // login.signOnAs is left unset, so the page comes up once and returns without a user. The
    // window then closes with nobody to log out.
    main->UserLogin();
    EXPECT_EQ(login.pages, 1);
    EXPECT_EQ(scriptedUi().exitCode(), 0);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(db.count("system_logout"), 0);
}

TEST_F(SessionTest, SignOnFromTheMenuClosesTheScreensAndLogsOutFirst)
{
    signOn();
    openScreen(QStringLiteral("frmTestA")); // its activation put its name in Home's Tag
    ASSERT_EQ(controls::tag(main->toolButton(QStringLiteral("cmdBack"))), "frmTestA");
    db.clearCalls();

    // Chosen from the menu: the pane and the main window are disabled while it runs.
    controls::Node* option = pane->tvwMenu()->Nodes().Add(QString(), controls::tvwLast,
                                                          QStringLiteral("SYS~mnuLogin"), QStringLiteral("Sign On"), 19);
    pane->tvwMenu_NodeClick(option); // the page is cancelled: nobody signs on

    // The fake login notes how many screens were open and who was signed on when its page
    // appeared, which proves the order: screens closed and user logged out before the page.
    EXPECT_EQ(login.screensAtPage, 0);
    EXPECT_EQ(db.textsTo("system_logout"), QStringList{kLogout});
    EXPECT_TRUE(login.userAtPage.isEmpty());
    EXPECT_EQ(scriptedUi().exitCode(), 0);
}

// Whatever Home's Tag holds when the sign-on starts, the screens of the user signed on
// so far close (recording it under that user) before the next user can sign on.
TEST_F(SessionTest, SignOnClosesEveryScreenWhateverHomesTagHolds)
{
    // The tag varies between nothing, the name of an open screen, digits only, a name no open
    // screen has and the main window's own name. The outcome must be the same for all of them.
    const char* tags[] = {"", "frmTestA", "4718592", "frm2Test", "frmMain"};
    for (const char* homeTag : tags) {
        SCOPED_TRACE(homeTag);
        // The page is cancelled, which ends the program: each case on a main window of its own.
        main = std::make_unique<frmMain>();
        main->show();
        // The old pane went with the old window, so the pointer has to be fetched again before
        // signOn() and the screens use the new one.
        pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        signOn();
        int unloads = 0;
        openScreen(QStringLiteral("frmTestA"), &unloads);
        openScreen(QStringLiteral("frmTestB"), &unloads);
        // Set after the screens are opened, because a screen's activation writes its own name into
        // this tag and would overwrite the value under test.
        controls::setTag(main->toolButton(QStringLiteral("cmdBack")), QString::fromLatin1(homeTag));
        db.clearCalls();
        main->UserLogin();
        EXPECT_EQ(unloads, 2);
        EXPECT_EQ(login.screensAtPage, 0);
        EXPECT_TRUE(login.userAtPage.isEmpty());
        const QStringList sent = db.texts();
        // Stops the case here if too little was sent, since the lines below index the list.
        // Further statements may follow the first three.
        ASSERT_GE(sent.size(), 3);
        EXPECT_TRUE(sent[0].startsWith("user_login_history_update  N'ADMIN'")) << sent[0].toStdString();
        EXPECT_TRUE(sent[1].startsWith("user_login_history_update  N'ADMIN'")) << sent[1].toStdString();
        EXPECT_EQ(sent[2], kLogout);
    }
}

TEST_F(SessionTest, AScreenThatRefusesToCloseKeepsTheSession)
{
    signOn();
    shelltest::TestScreen* screen = openScreen(QStringLiteral("frmTestA"));
    screen->refuseToClose = true;
    controls::setTag(main->toolButton(QStringLiteral("cmdBack")), QStringLiteral("4718592"));
    main->UserLogin();
    // The refusal stops the sequence before the page is shown, so the user keeps both the session
    // and the screen.
    EXPECT_EQ(login.pages, 0);
    EXPECT_EQ(login.User_ID(), "ADMIN");
    EXPECT_EQ(db.count("system_logout"), 0);
    // Takes the refusal back, so the screen can be closed when the test ends.
    screen->refuseToClose = false;
}

// Runs the sign-on sequence against a server with a fake login page, where SessionTest uses
// scripted answers.
class SignOnTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // gtest carries on in this function after the base SetUp() has skipped or failed, so it
        // has to return before touching a login and a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Starts with nobody signed on. The database name is copied over before the global pointer
        // moves to the fake, because afterwards the original is no longer reachable through it.
        g_oLogin->setUser_ID(QString());
        login.m_databaseName = g_oLogin->Database_Name();
        g_oLogin = &login;
        g_sAppModule = QStringLiteral("ZEV");
        g_sLanguage = QStringLiteral("TORVEKA");
        main = std::make_unique<frmMain>();
        main->setCaption(QStringLiteral("TORVEKA Warehouse Management System (5.399.039 Build 821)"));
        main->show();
        pane = qobject_cast<frmMenuLogo*>(main->menuPane());
    }
    void TearDown() override
    {
        main.reset();
        // Runs the deletions the window left pending while the fixture's members still exist.
        shelltest::flushEvents();
    }

    shelltest::FakeLogin login;
    std::unique_ptr<frmMain> main;
    frmMenuLogo* pane = nullptr;
};

TEST_P(SignOnTest, GoodSignOnSetsTheUsersWorkUp)
{
    login.signOnAs = QStringLiteral("ADMIN");
    platform::setTestNow(QDateTime(QDate(2024, 6, 1), QTime(8, 0, 20)));

    main->UserLogin();

    ASSERT_FALSE(scriptedUi().exitCode()) << scriptedUi().prompts().join("|").toStdString();
    QStringList granted;
    // Asks the server for the groups itself, so the expected menus come from its data instead of a
    // list fixed in the test.
    auto rs = g_oDatabase->OpenRecordset(QStringLiteral("menu_group_user_get 'ADMIN'"), nullptr);
    ASSERT_TRUE(rs);
    for (; !rs->Eof(); rs->MoveNext())
        granted << rs->Text(QStringLiteral("menu_group_code"));
    // Guards the loop below: with an empty answer it would pass just because each menu was hidden.
    ASSERT_TRUE(granted.contains("mnuAdmin"));
    for (const QString& name : frmMain::topMenuNames())
        EXPECT_EQ(main->topMenu(name)->isVisible(), granted.contains(name)) << name.toStdString();
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->tvwMenu()->Nodes().Item(QStringLiteral("SYS~mnuLogout"))); // the System tree
    EXPECT_EQ(controls::tag(main->toolButton(QStringLiteral("cmdBack"))), "frmMain");
    EXPECT_EQ(controls::tag(main->toolButton(QStringLiteral("cmdSave"))), "NO");
    EXPECT_EQ(mainPanelText(2), main->Caption());
    EXPECT_EQ(g_dtLastActivity, platform::now());
}

// Instantiates the TEST_P above; without this line it would have no parameter to run with.
TORVEKA_ON_BOTH_ENGINES(SignOnTest);
