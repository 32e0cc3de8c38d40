// The main window's start-up: the build identity, the command line, the run-time
// constants and the whole sequence up to the sign-on.

#include "controls/CommandButton.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/MainWindowRef.h"
#include "framework/VbRuntime.h"
#include "platform/Station.h"
#include "platform/UiServices.h"
#include "platform/VersionInfo.h"
#include "reports/ReportClass.h"
#include "shell/Login.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"
#include "tests/shell/SignOnFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <ostream>

// Checks the main window's start-up from its smallest parts to the whole run. The first tests call
// the caption, command-line and locale functions directly and read what they return or leave in
// the global variables. The StartUpTest cases then build a main window over a recording database
// and a settings file and run the sequence, which reads the version and command line set
// beforehand. Each failure is caused by one changed answer or a replaced connection opener, and
// judged by the messages and the exit code the user interface recorded. Shared state is global, so
// what a test needs must be set before runStartUp is called.
void torveka_register_lookups();

using shelltest::ProgramFolderTest;
using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

// The expected texts below are built from these fields: major, minor and comments make 5.399.039,
// and revision gives Build 821. The last word of the trademark text, in upper case, is the module
// code. The blanks around the product name are deliberate input, since the default profile is
// expected without them.
platform::VersionInfo thisBuild()
{
    platform::VersionInfo v;
    v.major = 5;
    v.minor = 399;
    v.revision = 821;
    v.comments = QStringLiteral("039");
    v.legalTrademarks = QStringLiteral("TORVEKA Solutions zev");
    v.productName = QStringLiteral(" TORVEKAWMS ");
    return v;
}

TEST(BuildIdentity, ModuleTitleReleaseCaption)
{
    const platform::VersionInfo v = thisBuild();
    EXPECT_EQ(shell::moduleCode(v.legalTrademarks), QStringLiteral("ZEV"));
    EXPECT_EQ(shell::releaseText(v), QStringLiteral("5.399.039 Build 821"));
    // Besides returning the caption, the call fills the global module code and computer name, so
    // the two global checks must come after it.
    const QString caption = shell::setBuildIdentity(v);
    EXPECT_EQ(caption, QStringLiteral("TORVEKA Warehouse Management System (5.399.039 Build 821)"));
    EXPECT_EQ(g_sAppModule, QStringLiteral("ZEV"));
    EXPECT_FALSE(g_sComputerName.isEmpty());

    // The last pair fixes what an unknown module code gives: an empty title, not an error.
    const char* titles[][2] = {{"KVT", "3PL Services Billing"},
                               {"CRM", "Warranty Services Management"},
                               {"AMI", "Asset Management System"},
                               {"XYZ", ""}};
    for (const auto& t : titles)
        EXPECT_EQ(shell::applicationTitle(QString::fromLatin1(t[0])), QString::fromLatin1(t[1])) << t[0];
    // With an empty title the blanks on both sides of it remain, hence two blanks before the
    // bracket.
    EXPECT_EQ(shell::mainCaption(QString(), QStringLiteral("1.2.3 Build 4")), QStringLiteral("TORVEKA  (1.2.3 Build 4)"));
}

TEST(CommandLine, WordsAtEverySingleBlank)
{
    EXPECT_TRUE(shell::commandWords(QString()).isEmpty());
    EXPECT_EQ(shell::commandWords(QStringLiteral("P")), QStringList{QStringLiteral("P")});
    // Two blanks in a row are not merged: the empty word between them keeps its place and pushes
    // ADMIN to third position. The sign-on words are read by position, so a change here would move
    // them.
    EXPECT_EQ(shell::commandWords(QStringLiteral("P  ADMIN X")),
              (QStringList{QStringLiteral("P"), QString(), QStringLiteral("ADMIN"), QStringLiteral("X")}));
    // The third word is masked by four stars although SECRET1 has seven characters, so the display
    // does not give away its length. With two words nothing is masked.
    EXPECT_EQ(shell::commandLineForDisplay(QStringLiteral("TORVEKAWMS ADMIN SECRET1")),
              QStringLiteral("TORVEKAWMS ADMIN ****"));
    EXPECT_EQ(shell::commandLineForDisplay(QStringLiteral("TORVEKAWMS ADMIN")), QStringLiteral("TORVEKAWMS ADMIN"));
}

struct CommandLineCase {
    const char* name;
    const char* line;
    const char* profile;
    const char* arg2;
    const char* arg3;
    // Compared with g_sMessageText, the global that holds the notice's text.
    const char* notice; // the message window's text, "" for none
};

// Readable in the test list and in failure messages.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ProfileAndSignOnWords)
{
    const CommandLineCase& c = GetParam();
    // The build is passed in because an empty line takes its profile from the product name, as the
    // None case shows. Results come back only through the globals checked below.
    shell::readCommandLine(QString::fromLatin1(c.line), thisBuild());
    EXPECT_EQ(g_sProfileName, QString::fromLatin1(c.profile));
    EXPECT_EQ(g_sCmdArg2, QString::fromLatin1(c.arg2));
    EXPECT_EQ(g_sCmdArg3, QString::fromLatin1(c.arg3));
    EXPECT_EQ(g_sMessageText, QString::fromLatin1(c.notice));
}

// In TwoBlanks the line splits into P, an empty word, ADMIN and SECRET1. The second word is empty
// and the third is ADMIN, while SECRET1, now fourth, reaches neither argument. The lambda turns
// each case name into part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(CommandLineCase{"None", "", "TORVEKAWMS", "", "", ""},
                      CommandLineCase{"ProfileOnly", "P", "P", "", "", "Connecting to P"},
                      CommandLineCase{"Full", "P ADMIN SECRET1", "P", "ADMIN", "SECRET1", "Connecting to P"},
                      CommandLineCase{"TwoBlanks", "P  ADMIN SECRET1", "P", "", "ADMIN", "Connecting to P"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunTimeConstants, SeparatorsFromTheLocale)
{
    // The locale must be set before the constants are computed, because the separators are taken
    // from it at that moment. German swaps the English pair: comma for decimals, dot for
    // thousands.
    platform::setWorkstationLocale(QLocale(QLocale::German, QLocale::Germany));
    shell::setRunTimeConstants();
    EXPECT_EQ(g_sDQuote, QStringLiteral("\""));
    EXPECT_EQ(g_sQuote, QStringLiteral("'"));
    // The screen access log's times carry their seconds: 10:13:03 is not written 10:13:13.
    EXPECT_EQ(vb::Format(QDateTime(QDate(2026, 3, 2), QTime(10, 13, 3)), g_sDateTimeFormat),
              QStringLiteral("2026-03-02 10:13:03"));
    EXPECT_TRUE(g_bFieldAccess);
    EXPECT_EQ(g_nQueryTimeout, 1800);
    EXPECT_EQ(g_sDecimalSep, QStringLiteral(","));
    EXPECT_EQ(g_sThousandSep, QStringLiteral("."));
    // The dot stands twice in the expected text. The comparison is character for character, so
    // removing duplicates or changing the order would fail here.
    EXPECT_EQ(g_sNumericChars, QStringLiteral("1234567890-..,"));
}

// ---- the whole start-up ------------------------------------------------------------

class StartUpTest : public ProgramFolderTest {
protected:
    // The version, command line, report factory, settings and server date are all in place before
    // the window is built. The defaults describe a start that succeeds without a profile; a test
    // changes just the part it is about, before it calls runStartUp. The report factory hands out
    // a null pointer, so no real report object is made.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        platform::setVersionInfo(thisBuild());
        shell::setCommandLine(QString());
        shell::setReportFactory([] { return std::unique_ptr<ReportClass>(); });
        writeSettings(shelltest::recordingSettings());
        db.on(QStringLiteral("select convert"), Response::row({"Server_Date"}, {"01 Jun 2014"}));
        main = std::make_unique<frmMain>();
    }
    // Undoes SetUp from the inside out: session objects are released while the main window still
    // exists, and the window is destroyed before the base fixture is taken down. The factory and
    // command line are global and would otherwise carry over to the next test.
    void TearDown() override
    {
        shell::releaseSessionObjects();
        shell::setReportFactory(nullptr);
        shell::resetCommandLine();
        main.reset();
        ProgramFolderTest::TearDown();
    }

    // Declared before the window, so that by C++ destruction order the database also outlives it
    // when TearDown has not already destroyed the window.
    RecordingDatabase db;
    std::unique_ptr<frmMain> main;
};

TEST_F(StartUpTest, ShowsTheMainWindowReadyForTheSignOn)
{
    // ASSERT stops the test here, since the checks that follow make sense only after a completed
    // start.
    ASSERT_TRUE(shell::runStartUp(*main));
    ASSERT_TRUE(shell::login());
    EXPECT_EQ(g_oLogin, shell::login());
    EXPECT_EQ(g_sProfileName, QStringLiteral("TORVEKAWMS"));
    EXPECT_EQ(g_sIniFile, iniPath());
    EXPECT_EQ(mainPanelText(5), QStringLiteral("Database: TEST"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("TORVEKA Warehouse Management System (5.399.039 Build 821)"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->toolButton(QStringLiteral("cmdBack"))->isEnabled());
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_FALSE(ui().exitCode());
}

TEST_F(StartUpTest, NoServerDateEndsTheProgram)
{
    // Registered for the same statement as in SetUp, this later answer is the one that counts. An
    // empty result is treated like a lost connection: one critical message, program exit, no login
    // object and a window that was never shown.
    db.on(QStringLiteral("select convert"), Response::empty());
    EXPECT_FALSE(shell::runStartUp(*main));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, QStringLiteral("Error! Unable to establish connection to Database Server."));
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
    EXPECT_EQ(ui().messages()[0].title, QStringLiteral("Warehouse Management System"));
    EXPECT_TRUE(ui().exitCode());
    EXPECT_FALSE(shell::login());
    EXPECT_FALSE(main->isVisible());
}

TEST_F(StartUpTest, ConnectionErrorShowsOnlyItsOwnMessage)
{
    // The opener reports failure in two ways at once: a null connection and a filled error. The
    // single message expected below shows that the general connection message of the previous test
    // is not added on top of the specific one.
    shell::Login::setOpener([](const QString&, platform::DbError* error) -> std::unique_ptr<platform::Connection> {
        *error = {platform::kErrConnectCancelled, QStringLiteral("Cancelled"), QString(), 0};
        return nullptr;
    });
    EXPECT_FALSE(shell::runStartUp(*main));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].prompt.startsWith(QStringLiteral("Invalid Registry")));
}

// Message boxes are Qt's own, closed by a timer after `openFor` ms and recorded; every
// other service is the scripted one.
class RealMessageBoxes final : public platform::UiServices {
public:
    explicit RealMessageBoxes(int openFor) : openFor_(openFor) {}
    QStringList prompts;

    // The timer has to be started first, because the call to the real message box does not return
    // until the box is closed. The timer then fires inside the box's own event loop and looks up
    // the active modal widget at that moment, so the box must be the one in front.
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        prompts << prompt;
        QTimer::singleShot(openFor_, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(0);
        });
        return platform::qtUi().msgBox(prompt, style, title);
    }
    std::optional<QString> inputBox(const QString& p, const QString& t, const QString& d) override
    {
        return scripted().inputBox(p, t, d);
    }
    QString openFileName(const platform::FileDialogRequest& r) override { return scripted().openFileName(r); }
    QString saveFileName(const platform::FileDialogRequest& r) override { return scripted().saveFileName(r); }
    QString folderName(const QString& t, const QString& f) override { return scripted().folderName(t, f); }
    std::optional<QString> choosePrinter(const QString& p) override { return scripted().choosePrinter(p); }
    std::optional<QFont> chooseFont(const QFont& f) override { return scripted().chooseFont(f); }
    std::optional<QColor> chooseColor(const QColor& c) override { return scripted().chooseColor(c); }
    int showModal(QWidget* w) override { return scripted().showModal(w); }
    // Passed on to the scripted service, which records the code instead of ending the test
    // process. That is why ui().exitCode() can be read while this object is installed.
    void exitProgram(int code) override { scripted().exitProgram(code); }
    bool startProgram(const QString& p, const QStringList& a, bool w) override { return scripted().startProgram(p, a, w); }
    bool openUrl(const QUrl& u) override { return scripted().openUrl(u); }

private:
    static testsupport::ScriptedUi& scripted() { return testsupport::scriptedUi(); }
    int openFor_;
};

// The check connection fails after a start with a profile on the command line: the
// error box opens while the "Connecting to" notice stands, and the notice closes itself
// (and is deleted) while the box is still open. The box must not go with it: the error
// is shown, the program ends on its own terms.
TEST_F(StartUpTest, CheckConnectionFailureUnderTheConnectingNoticeIsShown)
{
    torveka_register_lookups();
    shell::setCommandLine(QStringLiteral("TORVEKAWMS"));
    // A QPointer turns null when its widget is deleted, which is exactly what the last check looks
    // for; a plain pointer would be left dangling.
    QPointer<QWidget> notice;
    shell::Login::setOpener([&notice](const QString&, platform::DbError* error) -> std::unique_ptr<platform::Connection> {
        // The notice is the window in front when the error comes.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmMessage") && w->isVisible())
                notice = w;
        // Makes the notice the application's active window just before the error is returned, so
        // the error box opens in the situation under test.
        if (notice)
            QApplication::setActiveWindow(notice);
        *error = {platform::kErrOdbcConnectFailed, QStringLiteral("Connection refused"), QStringLiteral("ODBC"), 0};
        return nullptr;
    });
    // The box stays open for 200 ms, which must be longer than the notice takes to close itself.
    RealMessageBoxes boxes(200);
    platform::setUi(&boxes);
    // Declared after the boxes object, so its destructor runs first and the global service pointer
    // never refers to a destroyed object, whichever way the test is left.
    struct Restore {
        ~Restore() { platform::setUi(&testsupport::scriptedUi()); }
    } restore;

    EXPECT_FALSE(shell::runStartUp(*main));

    // value(0) gives an empty string when no box was opened, so that case fails the check instead
    // of reading past the list.
    EXPECT_TRUE(boxes.prompts.value(0).startsWith(QStringLiteral("Error # 3151"))) << boxes.prompts.join(u'|').toStdString();
    EXPECT_TRUE(ui().exitCode());
    // processEvents does not deliver deferred deletions, so they are sent explicitly. Several
    // rounds are made because handling one event can post another.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(notice.isNull()) << "the notice closed itself while the box was open";
}

// The notice stands beside the start-up: the start-up goes on while it is shown.
TEST_F(StartUpTest, TheConnectingNoticeDoesNotHoldTheStartUp)
{
    torveka_register_lookups();
    shell::setCommandLine(QStringLiteral("TORVEKAWMS"));
    ASSERT_TRUE(shell::runStartUp(*main));
    // A notice shown through showModal would be listed here, and the start-up would have waited
    // for it.
    EXPECT_TRUE(ui().modalWindows().isEmpty()) << "no modal window waited";
    EXPECT_EQ(g_sMessageText, QStringLiteral("Connecting to TORVEKAWMS"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isMaximized());
}

} // namespace
