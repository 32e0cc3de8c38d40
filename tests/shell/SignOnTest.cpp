// The sign-on: the login object's check and main connection, and the login page that
// drives it.

#include "controls/CommandButton.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/Cipher.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "framework/MainWindowRef.h"
#include "platform/Clock.h"
#include "platform/PasswordCipher.h"
#include "shell/Login.h"
#include "shell/Startup.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "tests/shell/SignOnFixture.h"

#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <memory>
#include <ostream>

using shelltest::ProgramFolderTest;
using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

// The sign-on reply's columns, matched by position with the values in signOnAnswer. A column added
// here also needs a value there and in the rows built by hand in
// StatusOrAccessThatIsNoNumberEndsTheProgram.
const QStringList kSignOnColumns = {"sqlstatus", "sqlmsg", "sqlmsg2", "Today", "Cipher", "User_Group", "Access"};

// Builds a one-row reply to login_checks. The access level is a QVariant rather than an int so
// that a test can pass something that is no number, as the EmptyAccess case does.
Response signOnAnswer(int status, const QString& message = QString(), const QVariant& access = 50)
{
    // The date differs on purpose from the 01 Jun 2014 that SetUp gives for the server date, so a
    // test can tell which reply a date was taken from.
    return Response::row(kSignOnColumns, {status, message, QString(), "02 Jan 2025", "", "SYSADMIN", access});
}

// Common ground for the sign-on tests. A test calls start, registers its reply to login_checks and
// then signs on, either through signOn or, in the derived page tests, through Show_Page.
class SignOnCheckTest : public ProgramFolderTest {
protected:
    // Settings and standing replies are in place before a test creates a login object. The good
    // check_login reply is only a default: a test that needs another registers it under the same
    // key.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        writeSettings(shelltest::recordingSettings());
        db.on(QStringLiteral("select convert"), Response::row({"Server_Date"}, {"01 Jun 2014"}));
        db.on(QStringLiteral("check_login"), Response::status(0, QStringLiteral("Welcome")));
    }
    // Login object and main window go first, while the base fixture is still set up. Qt holds back
    // deleteLater deletions until an event loop runs, so they are delivered by hand; an object
    // deleted in one round may post further deletions, hence several rounds before the base is
    // torn down.
    void TearDown() override
    {
        login.reset();
        main.reset();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        ProgramFolderTest::TearDown();
    }

    // The login object after its check connection, with `rows` as configuration.
    shell::Login& start(const QList<QVariantList>& rows = {})
    {
        // Each row is code, description, value, for example "PASSWORD LENGTH", "", "6". The rows
        // are registered before the login object exists, so they are ready when it asks for its
        // configuration.
        db.on(QStringLiteral("exec about_system"), Response::rows({"Cfg_Code", "cfg_description", "cfg_value"}, rows));
        // A test may call start several times. Each call makes a fresh login object, so attempts
        // and user start anew, and the old one is destroyed once the new one is built.
        login = std::make_unique<shell::Login>();
        // The global only borrows the object; the fixture's unique_ptr owns it. It has to be set
        // again on each start because the previous object is gone.
        g_oLogin = login.get();
        EXPECT_TRUE(login->Established_Connection());
        // Forgets the calls made while connecting, so that a later count or value(0) sees only
        // what the sign-on itself sent. This is what lets loops expect exactly one call per pass.
        db.clearCalls();
        return *login;
    }
    // Kept apart from SetUp because the plain check tests run without a main window; the page
    // tests call it from their own SetUp, as they read its panels, title and timer.
    void withMainWindow()
    {
        main = std::make_unique<frmMain>();
        main->show();
    }
    // Signs on through the login object alone, past the page. Both values are set on every call,
    // since a refused check empties them.
    bool signOn(const QString& user, const QString& password)
    {
        login->setUser_ID(user);
        login->setUser_Pswd(password);
        return login->Sign_On();
    }

    // Declared ahead of the window and the login object, so it is destroyed after them and
    // outlasts whatever they still hold of it.
    RecordingDatabase db;
    std::unique_ptr<frmMain> main;
    std::unique_ptr<shell::Login> login;
};

// ---- statuses of the sign-on check ---------------------------------------------------

struct StatusCase {
    const char* name;
    // Goes into the sqlstatus column of the recorded reply.
    int status;
    bool answer;
    // The count expected afterwards, given that the test begins at 1 and not at 0.
    long attempts;
    bool changePassword;
    int messages;
};

// Readable in the test list and in failure messages.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// Joins the sign-on fixture with the parameter source, so each status runs on its own newly set up
// fixture.
class SignOnStatusTest : public SignOnCheckTest, public ::testing::WithParamInterface<StatusCase> {};

// Feeds one status through the whole check and compares everything it may change: the answer, the
// attempts, the password flag, the connection, the user and the messages shown.
TEST_P(SignOnStatusTest, AnswerAttemptsAndUser)
{
    const StatusCase& c = GetParam();
    start();
    db.on(QStringLiteral("login_checks"), signOnAnswer(c.status, QStringLiteral("Refused for a reason")));
    // Starting at 1 separates three outcomes: a count left alone stays 1, a counted refusal gives
    // 2, and a reset would show as 0.
    login->setAttempts(1);
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")), c.answer);
    EXPECT_EQ(login->Attempts(), c.attempts);
    EXPECT_EQ(login->Change_Password(), c.changePassword);
    EXPECT_EQ(login->Connected(), c.answer);
    EXPECT_EQ(ui().messages().size(), c.messages);
    if (c.answer) {
        EXPECT_EQ(login->User_ID(), QStringLiteral("ADMIN"));
        // The date comes from the login_checks row; the earlier server date reply said 01 Jun
        // 2014.
        EXPECT_EQ(login->Server_Date(), QStringLiteral("02 Jan 2025"));
    } else {
        // A refused check leaves no user behind.
        EXPECT_TRUE(login->User_ID().isEmpty());
        EXPECT_TRUE(login->User_Pswd().isEmpty());
        EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("Refused for a reason"));
        EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
    }
    // Status 100 is accepted too, but it takes the first-installation path, for which this test
    // makes no claim about group and access level.
    if (c.answer && c.status != 100) {
        EXPECT_EQ(login->User_Group(), QStringLiteral("SYSADMIN"));
        EXPECT_EQ(login->AccessLvl(), 50);
    }
    // None of the five statuses ends the program, not even a counted refusal: closing after too
    // many tries is covered by the page tests.
    EXPECT_FALSE(ui().exitCode());
}

// Zero and the positive statuses are accepted, the negative ones refused. Of the refusals, -1
// raises the count from 1 to 2 while -100 leaves it at 1. The last argument names each case;
// GoogleTest needs these names unique and free of blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Statuses, SignOnStatusTest,
                         ::testing::Values(StatusCase{"FirstInstallation", 100, true, 1, false, 1},
                                           StatusCase{"ChangePassword", 1, true, 1, true, 0},
                                           StatusCase{"Good", 0, true, 1, false, 0},
                                           StatusCase{"RefusedNotCounted", -100, false, 1, false, 1},
                                           StatusCase{"RefusedCounted", -1, false, 2, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignOnCheckTest, CallTextAndMainConnection)
{
    start();
    db.on(QStringLiteral("login_checks"), signOnAnswer(0));
    ASSERT_TRUE(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")));
    // The cipher is made from user ID and password together, so the same password gives a
    // different expected text for another user.
    const QString cipher = Cipher_Text(QStringLiteral("ADMIN"), QStringLiteral("SECRET1"));
    ASSERT_FALSE(cipher.isEmpty());
    // value(0) yields an empty string if no call was made, so a missing call fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("login_checks")).value(0),
              QStringLiteral("login_checks  N'ADMIN',  N'%1',  N'ZEV',  N'FULL',  N'STATION1',  N'5.399.039 Build 821'")
                  .arg(cipher));
    EXPECT_EQ(login->Cipher(), cipher);
    // The installation's database password, from its settings.
    EXPECT_EQ(g_sConnectString,
              QStringLiteral("DRIVER={Torveka Recording};SERVER=localhost;DATABASE=TEST;UID=mainuser;PWD=%1")
                  .arg(QLatin1String(shelltest::kMainPassword)));
    EXPECT_TRUE(g_oDatabase);
    EXPECT_EQ(login->Database_UID(), QStringLiteral("mainuser"));
    EXPECT_EQ(login->Server_Name(), QStringLiteral("ZEV_USER"));
    EXPECT_TRUE(g_bMenuLeft);
    EXPECT_EQ(login->Executables(), dir.path());
    EXPECT_EQ(login->DataPath(), QStringLiteral(".\\Data"));
    EXPECT_EQ(login->ReportPath(), QStringLiteral(".\\Reports"));
    // What reaches a log or a message never shows the cipher.
    EXPECT_FALSE(login->lastCallText().contains(cipher));
}

TEST_F(SignOnCheckTest, FirstInstallationConfiguresThenCreatesAdministrators)
{
    start();
    db.on(QStringLiteral("login_checks"), signOnAnswer(100));
    // One registered reply serves both calls that the first installation makes to
    // default_administrators.
    db.on(QStringLiteral("default_administrators"), Response::status(0));
    // The configuration screen belongs to its own subsystem: a stand-in under its name.
    forms::registerForm(QStringLiteral("frmSystemConfig"), [] {
        // Created without a parent, so it must be deleted by whoever shows it; the queued handler
        // below does that.
        auto* screen = new QWidget;
        screen->setObjectName(QStringLiteral("frmSystemConfig"));
        return screen;
    });
    bool configured = false;
    // The handler takes the place of the user in the next modal window. It only records what it
    // sees, and the test checks the flag after the sign-on; a handler that is never reached leaves
    // the flag false and fails the test too.
    ui().queueModal([&](QWidget* window) {
        // Before the main connection exists, as a modal window of its own.
        configured = window && window->objectName() == u"frmSystemConfig" && g_sConnectString.isEmpty()
                     && window->windowModality() == Qt::ApplicationModal;
        delete window;
        return 0;
    });
    // The connect string is a global that may hold text from before. Emptied here, it can only be
    // filled inside the handler if the main connection was made too early.
    g_sConnectString.clear();
    ASSERT_TRUE(signOn(QStringLiteral("BOSS"), QStringLiteral("SECRET1")));
    EXPECT_TRUE(configured);
    // The main connection then takes the check account's password.
    EXPECT_TRUE(g_sConnectString.endsWith(QStringLiteral("UID=mainuser;PWD=") + QLatin1String(shelltest::kCheckPassword)));
    // The second cipher of the call puts the check account's password, followed by sixteen blanks,
    // where the user ID normally goes, and the typed password in its usual place. Leaving out the
    // blanks would give a different text to compare with.
    const QString key = Cipher_Text(QLatin1String(shelltest::kCheckPassword) + QString(16, u' '), QStringLiteral("SECRET1"));
    const QStringList calls = db.textsTo(QStringLiteral("default_administrators"));
    // Both entries are read by index below, so the test has to stop here if a call is missing.
    ASSERT_EQ(calls.size(), 2);
    // Compared as std::string because GoogleTest prints that as readable text when the check
    // fails.
    EXPECT_EQ(calls[0].toStdString(),
              QStringLiteral("default_administrators   N'BOSS',  N'%1',  N'%2', 40, '{SYSTEM}' ")
                  .arg(Cipher_Text(QStringLiteral("BOSS"), QStringLiteral("SECRET1")), key)
                  .toStdString());
    // The second administrator, CHECKER, gets the same typed password as BOSS, but a cipher of its
    // own because the user ID differs. Only the start of this call is pinned down.
    EXPECT_TRUE(calls[1].startsWith(QStringLiteral("default_administrators   N'CHECKER',  N'%1'")
                                        .arg(Cipher_Text(QStringLiteral("CHECKER"), QStringLiteral("SECRET1")))));
    // Masking replaces both ciphers and leaves the user ID and the remaining arguments readable.
    EXPECT_EQ(framework::maskSecrets(calls[0]).toStdString(),
              "default_administrators   N'BOSS',  ****,  ****, 40, '{SYSTEM}' ");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].prompt.startsWith(QStringLiteral("Thank you for selecting Torveka ZEV. \r\n\r\n")));
    EXPECT_EQ(ui().messages()[0].style, platform::vbInformation);
}

TEST_F(SignOnCheckTest, LengthChecksCountNothing)
{
    // The configured minimum applies to the password only; the two characters for a user ID hold
    // without a configuration row here.
    start({{"PASSWORD LENGTH", "", "6"}});
    // "A" has 1 character, under the minimum of 2, while its password of 7 would pass. In the next
    // try "ADMIN" passes and "ABC", with 3 characters, is under 6. Each try therefore yields
    // exactly one message.
    EXPECT_FALSE(signOn(QStringLiteral("A"), QStringLiteral("SECRET1")));
    EXPECT_FALSE(signOn(QStringLiteral("ADMIN"), QStringLiteral("ABC")));
    EXPECT_EQ(ui().prompts(), (QStringList{QStringLiteral("User ID cannot be less than 2 characters"),
                                           QStringLiteral("Password cannot be less than 6 characters")}));
    EXPECT_EQ(login->Attempts(), 0);
    // Refusal on length happens before the server is asked, which is why neither try counts.
    EXPECT_EQ(db.count(QStringLiteral("login_checks")), 0);
}

TEST_F(SignOnCheckTest, ConnectionFailureRepeatedTwiceThenEnds)
{
    start();
    db.on(QStringLiteral("login_checks"), signOnAnswer(0));
    // Shared between the test and the copy of the opener that the login class keeps, so the count
    // can be set again later without installing a new opener.
    auto failures = std::make_shared<int>(2);
    // Fails as long as the count is above zero, lowering it each time and filling in the error,
    // then hands out connections to the recording database.
    auto opener = [this, failures](const QString&, platform::DbError* error) -> std::unique_ptr<platform::Connection> {
        if (*failures > 0) {
            --*failures;
            *error = {platform::kErrOdbcConnectFailed, QStringLiteral("Link down"), QString(), 0};
            return nullptr;
        }
        return db.connect();
    };
    shell::Login::setOpener(opener);
    // With the count at 2, the first two openings fail and the third works. The sign-on succeeds
    // and the user sees nothing of the failures.
    EXPECT_TRUE(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")));
    EXPECT_TRUE(ui().messages().isEmpty());

    *failures = 3;
    // With the count at 3, the first opening and both repeats fail. Only then is a message shown,
    // a single one for all three, and the program ends.
    EXPECT_FALSE(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("Error # 3151\r\nLink down\r\nInvalid ODBC Connectivity"));
    EXPECT_EQ(ui().messages()[0].title, QStringLiteral("Warehouse Management System - Login Error"));
    EXPECT_TRUE(ui().exitCode());
}

TEST_F(SignOnCheckTest, OtherErrorsShowTheCallOnlyToTheSupportUserAndMasked)
{
    start();
    // A failure of the call itself, not a refusing status. It takes the error path, which reports
    // the error number and the place where it happened.
    db.on(QStringLiteral("login_checks"), Response::failure(50000, QStringLiteral("Server fault")));
    EXPECT_FALSE(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")));
    ASSERT_EQ(ui().messages().size(), 1);
    // For an ordinary user the text stops at the name of the place; nothing of the call follows
    // it.
    EXPECT_TRUE(ui().messages()[0].prompt.endsWith(QStringLiteral("LoginClass.Valid_User")));
    EXPECT_TRUE(ui().messages()[0].prompt.startsWith(
        QStringLiteral("Error Logging In. Please contact administrator. Program aborting...\r\n\r\nError # 50000\r\nServer fault")));

    // Drops the first user's message so that index 0 below belongs to the support user's try.
    ui().clear();
    EXPECT_FALSE(signOn(QStringLiteral("TORVEKA1"), QStringLiteral("SECRET1")));
    ASSERT_EQ(ui().messages().size(), 1);
    const QString prompt = ui().messages()[0].prompt;
    // The support user also gets the call in brackets, with the cipher argument already replaced
    // by asterisks. The prompt is streamed out on failure because the interesting part lies in its
    // middle.
    EXPECT_TRUE(prompt.contains(QStringLiteral("LoginClass.Valid_User (login_checks  N'TORVEKA1',  ****,  N'ZEV'")))
        << prompt.toStdString();
    EXPECT_FALSE(prompt.contains(Cipher_Text(QStringLiteral("TORVEKA1"), QStringLiteral("SECRET1"))));
}

TEST_F(SignOnCheckTest, StatusOrAccessThatIsNoNumberEndsTheProgram)
{
    start();
    // A status that is no number is never taken for a good sign-on.
    const std::pair<const char*, Response> cases[] = {
        {"EmptyAccess", signOnAnswer(0, QString(), QString())},
        {"NullStatus", Response::row(kSignOnColumns, {QVariant(), "", "", "02 Jan 2025", "", "SYSADMIN", 50})},
        {"TextStatus", Response::row(kSignOnColumns, {"OK", "", "", "02 Jan 2025", "", "SYSADMIN", 50})},
    };
    // The same login object serves all cases, and each reply replaces the one before under the
    // same key. In the first case the status is a good 0, so it is the access level alone that
    // stops the sign-on.
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        ui().clear();
        db.on(QStringLiteral("login_checks"), answer);
        EXPECT_FALSE(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")));
        ASSERT_EQ(ui().messages().size(), 1);
        EXPECT_TRUE(ui().messages()[0].prompt.contains(QStringLiteral("Error # 13")));
        EXPECT_TRUE(ui().exitCode());
        EXPECT_FALSE(login->Connected());
    }
}

// The cipher's filler is the program's own: a settings file without one signs on, and a
// filler an earlier installation's file still names changes nothing the workstation sends.
TEST_F(SignOnCheckTest, TheCipherNeedsNoFillerInTheSettings)
{
    // Calculated directly with the program's own filler, apart from the settings, so the
    // comparison below shows that the settings file has no influence on it.
    const QString program = platform::cipherText(QStringLiteral("ADMIN"), QStringLiteral("SECRET1"),
                                                 platform::programCipherFiller());
    for (const QString& settings :
         {QStringLiteral("[DATABASE]\nDRIVER=Torveka Recording\nSERVER=localhost\nAPPLICATION_DB=TEST\n"
                         "DATABASE_UID=mainuser\nDATABASE_PSWD=wmsmain1234\n"),
          shelltest::recordingSettings()}) {
        SCOPED_TRACE(settings.toStdString());
        writeSettings(settings);
        // Comes after the file is written, so that the new login object works with these settings.
        start();
        ui().clear();
        db.on(QStringLiteral("login_checks"), signOnAnswer(0));
        EXPECT_TRUE(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")));
        EXPECT_TRUE(db.textsTo(QStringLiteral("login_checks")).value(0).contains(program));
        EXPECT_FALSE(g_sConnectString.contains(QLatin1String("CIPHER_FILLER"))) << "only the embedded server learns it";
        login.reset();
    }
    // Without the main password a program that signs on to its database itself is told.
    writeSettings(QStringLiteral("[DATABASE]\nDRIVER=Torveka Recording\nSERVER=localhost\n"));
    // Here the driver is one with which the program signs on to the database itself, so the
    // missing key is reported by name.
    EXPECT_TRUE(framework::cipherSettingsProblem().contains(QLatin1String("DATABASE_PSWD")));
    // The password is missing in this file as well, yet no problem is reported: the driver named
    // here decides that none is needed.
    writeSettings(QStringLiteral("[DATABASE]\nDRIVER=TORVEKA Server\nSERVER=localhost:7443\n"));
    EXPECT_EQ(framework::cipherSettingsProblem(), QString()) << "a site's workstation holds no password";
}

// ---- the login page ------------------------------------------------------------------

class LoginPageTest : public SignOnCheckTest {
protected:
    // The page tests need a main window, since signing on writes the user and language to its
    // panels, and replies for the profile and the labels that are fetched along the way.
    void SetUp() override
    {
        SignOnCheckTest::SetUp();
        withMainWindow();
        db.on(QStringLiteral("get_user_profile"),
              Response::row({"User_ID", "UserName", "Language", "Warehouse", "printer_group"},
                            {"ADMIN", "System Administrator", "MALAY", "WH01", "PG1"}));
        db.on(QStringLiteral("get_field_label"), Response::row({"org_name", "ud_name"}, {"Current:", "Semasa:"}));
    }
    // Types into a box and presses OK, as the user would.
    static void typeAndPress(frmLogin* page, const QString& user, const QString& password)
    {
        // Sets the text directly instead of sending keys, so the conversion to capitals on typing
        // plays no part; tests that use this helper pass capitals themselves.
        page->txtUserID()->setText(user);
        page->txtPassword()->setText(password);
        // Setting the button's value presses it, and the whole sign-on has run by the time this
        // returns.
        page->cmdOK()->setValue(true);
    }
};

TEST_F(LoginPageTest, CommandLineSignsOnWithoutAKey)
{
    // User ID and password stand in the command-line globals before the page is shown. No modal
    // handler is queued, because nobody has to type anything.
    g_sCmdArg2 = QStringLiteral("ADMIN");
    g_sCmdArg3 = QStringLiteral("SECRET1");
    start({{"MINUTE INACTIVE", "", "10"}});
    db.on(QStringLiteral("login_checks"), signOnAnswer(0));
    login->Show_Page();

    EXPECT_TRUE(login->Connected());
    EXPECT_EQ(db.count(QStringLiteral("login_checks")), 1);
    // Put together from two replies: "Current:" from get_field_label and the user's name from
    // get_user_profile.
    EXPECT_EQ(mainPanelText(1), QStringLiteral("Current: System Administrator"));
    EXPECT_EQ(mainPanelText(3), QStringLiteral("MALAY"));
    EXPECT_EQ(g_sClientWarehouse, QStringLiteral("WH01"));
    EXPECT_EQ(g_sPrinterGroup, QStringLiteral("PG1"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("TORVEKA Warehouse Management System (5.399.039 Build 821)"));
    EXPECT_TRUE(main->tmrActive()->isActive());
    // Ten minutes would be 600000 milliseconds, so the interval is not the configured limit
    // itself; the timer fires far more often than that.
    EXPECT_EQ(main->tmrActive()->interval(), 64000);
    EXPECT_TRUE(g_dtLastActivity.isValid());
    EXPECT_TRUE(ui().messages().isEmpty());
}

// Blanks at either end of a password are part of it: what is typed is what the cipher
// is made of, and the session keeps it as typed for the password change.
TEST_F(LoginPageTest, BlanksAroundThePasswordArePartOfIt)
{
    start();
    db.on(QStringLiteral("login_checks"), signOnAnswer(0));
    login->Show_Page();
    typeAndPress(login->page(), QStringLiteral("ADMIN"), QStringLiteral(" SECRET1 "));
    ASSERT_TRUE(login->Connected());
    const QString cipher = Cipher_Text(QStringLiteral("ADMIN"), QStringLiteral(" SECRET1 "));
    // Makes sure the blanks change the cipher at all. If both ciphers were equal, finding one in
    // the call would prove nothing.
    ASSERT_NE(cipher, Cipher_Text(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")));
    EXPECT_TRUE(db.textsTo(QStringLiteral("login_checks")).value(0).contains(cipher));
    EXPECT_EQ(login->User_Pswd(), QStringLiteral(" SECRET1 "));
}

TEST_F(LoginPageTest, WrongPasswordLeavesThePageWithEmptyBoxes)
{
    g_sCmdArg2 = QStringLiteral("ADMIN");
    g_sCmdArg3 = QStringLiteral("WRONG1");
    start();
    db.on(QStringLiteral("login_checks"), signOnAnswer(-1, QStringLiteral("Invalid User ID or Password.")));
    frmLogin* page = login->page();
    // The try with the command-line values fails first, and the page then stays open for the user.
    // Pending events are run before looking, so that work the page has posted is done.
    ui().queueModal([&](QWidget*) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->txtUserID()->Text().isEmpty());
        EXPECT_TRUE(page->txtPassword()->Text().isEmpty());
        EXPECT_EQ(mainPanelText(1), QStringLiteral("No user logged on."));
        return 0;
    });
    login->Show_Page();
    EXPECT_FALSE(login->Connected());
    EXPECT_EQ(login->Attempts(), 1);
    EXPECT_FALSE(ui().exitCode());
    // Without a signed-on user the timer stays stopped; CommandLineSignsOnWithoutAKey shows it
    // running.
    EXPECT_FALSE(main->tmrActive()->isActive());
}

TEST_F(LoginPageTest, ThirdCountedFailureSaysWhyAndEndsTheProgram)
{
    start();
    db.on(QStringLiteral("login_checks"), signOnAnswer(-1, QStringLiteral("Invalid User ID or Password.")));
    // All three tries are made in one showing of the page, so the count goes from 0 to 3 on the
    // same login object.
    ui().queueModal([&](QWidget* window) {
        auto* page = qobject_cast<frmLogin*>(window);
        for (int i = 0; i < 3; ++i) {
            // Checked before each try: the program must still be running after the first and the
            // second failure.
            EXPECT_FALSE(ui().exitCode()) << i;
            typeAndPress(page, QStringLiteral("ADMIN"), QStringLiteral("WRONG1"));
        }
        return 0;
    });
    login->Show_Page();
    EXPECT_EQ(login->Attempts(), 3);
    EXPECT_EQ(ui().exitCode(), 0);
    const QStringList prompts = ui().prompts();
    // Three refusals, each with its own message, and then the closing one. The size is asserted
    // first because last() needs a non-empty list.
    ASSERT_EQ(prompts.size(), 4);
    EXPECT_EQ(prompts.last(), QStringLiteral("The sign-on has failed three times. The program will now close."));
}

// What the page does after each kind of refused try: the boxes, where the cursor goes,
// whether the try counts, and what is sent.
TEST_F(LoginPageTest, AfterARefusedTryTheCursorIsWhereTheUserGoesOn)
{
    struct Case {
        const char* name;
        QString user;
        QString password;
        bool sent;               // login_checks was asked
        const char* message;     // the start of the one message shown
        bool boxesEmptied;
        bool cursorInUserId;     // else in the password box
        long attempts;
    };
    // The first two cases get the same refusal and differ only in the user: the support user keeps
    // the texts and goes on in the password box. The last two stop before sending, so they count
    // nothing, and the cursor goes to the box with the unusable character. U+0100 is 256, the
    // first code past the limit.
    const Case cases[] = {
        {"wrong password", QStringLiteral("ADMIN"), QStringLiteral("WRONG1"), true, "Invalid User ID or Password.",
         true, true, 1},
        {"support user", QStringLiteral("TORVEKA1"), QStringLiteral("WRONG1"), true, "Invalid User ID or Password.",
         false, false, 1},
        // Characters beyond the cipher's reach are refused before anything is sent.
        {"password beyond code 255", QStringLiteral("ADMIN"), QStringLiteral("SECRET4\u0100"), false,
         "User IDs and passwords may hold only", false, false, 0},
        {"user ID beyond code 255", QStringLiteral("ADM\u4E2DIN"), QStringLiteral("SECRET1"), false,
         "User IDs and passwords may hold only", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new login object for each case, so the attempts begin at 0 and the expected counts
        // don't add up from case to case.
        start();
        ui().clear();
        db.on(QStringLiteral("login_checks"), signOnAnswer(-1, QStringLiteral("Invalid User ID or Password.")));
        ui().queueModal([&](QWidget* window) {
            auto* page = qobject_cast<frmLogin*>(window);
            typeAndPress(page, c.user, c.password);
            EXPECT_EQ(page->txtUserID()->Text().isEmpty(), c.boxesEmptied);
            EXPECT_EQ(page->txtPassword()->Text().isEmpty(), c.boxesEmptied);
            controls::TextBox* expected = c.cursorInUserId ? page->txtUserID() : page->txtPassword();
            // The focus may rest on the text box or on the editor inside it; both mean that the
            // user can type there.
            EXPECT_TRUE(page->focusWidget() == expected || page->focusWidget() == expected->editor())
                << (page->focusWidget() ? page->focusWidget()->objectName().toStdString() : "no focus");
            return 0;
        });
        login->Show_Page();
        EXPECT_EQ(db.count(QStringLiteral("login_checks")), c.sent ? 1 : 0);
        ASSERT_EQ(ui().prompts().size(), 1);
        EXPECT_TRUE(ui().prompts().first().startsWith(QString::fromUtf8(c.message))) << ui().prompts().first().toStdString();
        EXPECT_EQ(login->Attempts(), c.attempts);
        EXPECT_FALSE(ui().exitCode());
    }
}

// A user ID and password from the command line or the settings are taken as the page
// would have typed them: in capitals.
TEST_F(LoginPageTest, ValuesGivenBeforehandAreTypedAsThePageTypesThem)
{
    struct Case {
        const char* user;
        const char* password;
        const char* sentUser;
        const char* cipheredPassword;
    };
    // In the third case é (0xE9) becomes É (0xC9), which is still within the 255 codes the cipher
    // accepts.
    const Case cases[] = {
        {"admin", "secret1", "ADMIN", "SECRET1"},
        {"Admin", "Secret1", "ADMIN", "SECRET1"},
        {"ADMIN", "s\u00e9cret", "ADMIN", "S\u00c9CRET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        g_sCmdArg2 = QString::fromUtf8(c.user);
        g_sCmdArg3 = QString::fromUtf8(c.password);
        start();
        db.on(QStringLiteral("login_checks"), signOnAnswer(0));
        login->Show_Page();
        const QStringList sent = db.textsTo(QStringLiteral("login_checks"));
        ASSERT_EQ(sent.size(), 1);
        const QString cipher = Cipher_Text(QString::fromUtf8(c.sentUser), QString::fromUtf8(c.cipheredPassword));
        ASSERT_FALSE(cipher.isEmpty());
        EXPECT_TRUE(sent.first().startsWith(QStringLiteral("login_checks  N'%1',  N'%2'").arg(QString::fromUtf8(c.sentUser), cipher)))
            << sent.first().toStdString();
        EXPECT_TRUE(login->Connected());
    }
    // These are globals and outlast the test; left filled, they would make a page shown afterwards
    // sign on by itself.
    g_sCmdArg2.clear();
    g_sCmdArg3.clear();
}

TEST_F(LoginPageTest, SupportUserKeepsTheBoxes)
{
    start();
    db.on(QStringLiteral("login_checks"), signOnAnswer(-1, QStringLiteral("Invalid User ID or Password.")));
    frmLogin* page = login->page();
    ui().queueModal([&](QWidget*) {
        typeAndPress(page, QStringLiteral("TORVEKA1"), QStringLiteral("WRONG1"));
        EXPECT_EQ(page->txtUserID()->Text(), QStringLiteral("TORVEKA1"));
        EXPECT_EQ(page->txtPassword()->Text(), QStringLiteral("WRONG1"));
        return 0;
    });
    login->Show_Page();
}

TEST_F(LoginPageTest, FailedPostLoginCheckLeavesNoUser)
{
    // A refused check, and one whose status is no number.
    const Response answers[] = {
        Response::status(-1, QStringLiteral("Not allowed now"), QStringLiteral("Detail")),
        Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {QVariant(), "Not allowed now", "Detail"}),
    };
    for (const Response& answer : answers) {
        ui().clear();
        start();
        // The first check accepts the user, and the refusal comes only from check_login
        // afterwards. The sign-on has to be taken back at that point, which is why Connected is
        // expected to be false.
        db.on(QStringLiteral("login_checks"), signOnAnswer(0));
        db.on(QStringLiteral("check_login"), answer);
        db.on(QStringLiteral("get_field_label"), Response::empty());
        ui().queueModal([&](QWidget* window) {
            typeAndPress(qobject_cast<frmLogin*>(window), QStringLiteral("ADMIN"), QStringLiteral("SECRET1"));
            return 0;
        });
        login->Show_Page();
        EXPECT_FALSE(login->Connected());
        ASSERT_FALSE(ui().messages().isEmpty());
        EXPECT_TRUE(ui().messages()[0].prompt.contains(QStringLiteral("Not allowed now")));
        EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
        // A language without labels leaves the user in the base language.
        EXPECT_EQ(mainPanelText(3), QStringLiteral("TORVEKA"));
    }
}

TEST_F(LoginPageTest, WelcomeMessageOnlyForExactlyY)
{
    // The value is compared with regard to case: a small y counts as no.
    const std::pair<const char*, int> cases[] = {{"Y", 1}, {"y", 0}, {"N", 0}};
    for (const auto& [value, boxes] : cases) {
        SCOPED_TRACE(value);
        ui().clear();
        start();
        db.on(QStringLiteral("login_checks"), signOnAnswer(0));
        // The key includes the argument, so this reply answers the request for this one setting
        // and not other configuration requests.
        db.on(QStringLiteral("get_system_config  N'WELCOME MESSAGE'"),
              Response::row({"cfg_value", "sqlstatus", "sqlmsg", "sqlmsg2"}, {value, 0, "", ""}));
        db.on(QStringLiteral("check_login"), Response::status(0, QStringLiteral("Welcome"), QStringLiteral("Since today")));
        ui().queueModal([&](QWidget* window) {
            typeAndPress(qobject_cast<frmLogin*>(window), QStringLiteral("ADMIN"), QStringLiteral("SECRET1"));
            return 0;
        });
        login->Show_Page();
        EXPECT_TRUE(login->Connected());
        // Asserted before the message is read, so index 0 is used only when a box was really
        // shown.
        ASSERT_EQ(ui().messages().size(), boxes);
        if (boxes) {
            EXPECT_TRUE(ui().messages()[0].prompt.startsWith(QStringLiteral("Welcome\r\nTORVEKAWMS")));
            EXPECT_TRUE(ui().messages()[0].prompt.contains(QStringLiteral("Since today")));
        }
    }
}

TEST_F(LoginPageTest, LoadShowsTitleReleaseDatabaseAndNotice)
{
    start();
    shell::setCommandLine(QStringLiteral("TORVEKAWMS ADMIN SECRET1"));
    // Resets the command line when the test function is left, including an early return from the
    // ASSERT further down.
    struct Restore {
        ~Restore() { shell::resetCommandLine(); }
    } restore;
    frmLogin* page = login->page();
    page->Load();
    EXPECT_EQ(page->lblProjectDescr()->Caption(), QStringLiteral("Warehouse Management System\nRelease 5.399.039 Build 821"));
    // The third word of the command line is the password, and the label shows asterisks in its
    // place.
    EXPECT_EQ(page->lblDB()->Caption(), QStringLiteral("Database: TORVEKAWMS ADMIN ****"));
    const QString notice = controls::ctl<controls::Label>(page, QStringLiteral("lblNotice"))->Caption();
    const QStringList lines = notice.split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QString::number(platform::today().year())));

    // The splash loads before the build's identity is known.
    g_sAppTitle.clear();
    g_sRelease.clear();
    // A second page on the stack, independent of the one that belongs to the login object.
    frmLogin splash;
    splash.Load();
    EXPECT_EQ(splash.lblProjectDescr()->Caption(), QStringLiteral("\nRelease "));
    // The command line is still set here, since it is reset only at the end of the test, yet the
    // label shows the fixed name and none of its words.
    EXPECT_EQ(splash.lblDB()->Caption(), QStringLiteral("Database: TORVEKA ZEV"));
}

TEST_F(LoginPageTest, CancelEndsTheProgram)
{
    start();
    ui().queueModal([](QWidget* window) {
        qobject_cast<frmLogin*>(window)->cmdAbort()->setValue(true);
        return 0;
    });
    login->Show_Page();
    EXPECT_EQ(ui().exitCode(), 0);
    EXPECT_EQ(db.count(QStringLiteral("login_checks")), 0);
}

TEST_F(LoginPageTest, TypedLettersBecomeUpperCaseAndEnterSignsOn)
{
    start();
    db.on(QStringLiteral("login_checks"), signOnAnswer(0));
    frmLogin* page = login->page();
    // Shown without a modal loop, so the test goes on at once and can send the keys itself.
    page->Show();
    // The keys go to the inner editor, which is what receives them when a user types. The hyphen
    // and the digit must pass unchanged.
    QTest::keyClicks(page->txtUserID()->editor(), QStringLiteral("admin-1"));
    QTest::keyClicks(page->txtPassword()->editor(), QStringLiteral("s"));
    // The accented letter is sent as an event built by hand that carries its text, between the
    // plain letters before and after it.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    QCoreApplication::sendEvent(page->txtPassword()->editor(), &accented);
    QTest::keyClicks(page->txtPassword()->editor(), QStringLiteral("cret"));
    EXPECT_EQ(page->txtUserID()->Text(), QStringLiteral("ADMIN-1"));
    EXPECT_EQ(page->txtPassword()->Text(), QStringLiteral("S\u00c9CRET"));
    // Return in the password box does the work of the OK button, and the count of 1 below shows
    // that it signs on just once.
    QTest::keyClick(page->txtPassword()->editor(), Qt::Key_Return);
    EXPECT_EQ(db.count(QStringLiteral("login_checks")), 1);
    EXPECT_TRUE(login->Connected());
}

// Needs no fixture, as the conversion is a static function of the key code alone.
TEST(LoginPageKeys, UpperCaseRange)
{
    // Pairs of key code and expected result. 96 lies just below 'a' (97) and stays, 0xE9 drops by
    // 0x20 to 0xC9, and 0xF7, the division sign, stays although letters surround it. 0xB5 stays
    // too. 0xFF becomes 0x178, the one result here that leaves the 255 range, and 256 is returned
    // as it came.
    const int cases[][2] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {'-', '-'}, {96, 96},
                            {0xE9, 0xC9}, {0xF7, 0xF7}, {0xB5, 0xB5}, {0xFF, 0x178}, {256, 256}};
    for (const auto& c : cases)
        EXPECT_EQ(frmLogin::upperCaseKey(c[0]), c[1]) << c[0];
}

} // namespace
