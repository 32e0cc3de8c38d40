// The menu pane's node click and on-line help.

#include "controls/TreeView.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/OnlineHelp.h"
#include "shell/MenuDispatch.h"
#include "shell/frmMenuLogo.h"
#include "tests/shell/MenuTestSupport.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using testsupport::Response;

namespace {

// Records whether the main window was enabled while it loaded.
class ProbeScreen : public menutest::StandInScreen {
public:
    // The name handed to the base is the one the tests register a factory for and later look the
    // open screen up by, so the three must match.
    ProbeScreen() : StandInScreen(QStringLiteral("frmQuery2")) {}
    // Static because the registered factory creates the screen during the click, when a test holds
    // no instance to ask. It keeps its value between tests, so a test that reads it sets it to
    // true first; a screen that never loads then leaves it true and fails the check.
    static inline bool mainEnabledAtLoad = true;

protected:
    void loadScreen() override
    {
        // The flag is sampled inside the load, since by the time the click returns the window is
        // enabled again. A main window must exist here, as its pointer is used without a check.
        StandInScreen::loadScreen();
        mainEnabledAtLoad = mainWindowWidget()->isEnabled();
    }
};

class MenuNodeClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forms::resetRegistry();
        g_sAppModule = QStringLiteral("ZEV");
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        db.on(QStringLiteral("menu_option_get"), Response::row({"Description"}, {"Sales Order Query"}));
        main = std::make_unique<menutest::MainWindowStandIn>();
        pane = new frmMenuLogo;
        pane->Show();
        auto& nodes = pane->tvwMenu()->Nodes();
        // The parent that leaf() hangs its nodes under, so it has to be added before any call to
        // leaf(). Its key has no "mnu" code, which also lets it serve as a group node that opens
        // nothing.
        nodes.Add(QString(), controls::tvwLast, QStringLiteral("INQUIRY"), QStringLiteral("INQUIRY"), 1);
    }
    void TearDown() override
    {
        // Drops the callbacks a log-out test installed, so that they don't run in a later test.
        shell::setSessionCommands({});
        // Unloads the pane and whatever screens the test opened. The main window is skipped
        // because the unique_ptr owns it, and loaded widgets that are not framework forms are
        // passed over.
        for (QWidget* form : framework::loadedForms())
            if (form != main.get())
                if (framework::Form* f = framework::asForm(form))
                    f->Unload();
        // Pending deletions are carried out while the main window still exists; the second flush
        // takes care of what its own destruction leaves queued.
        menutest::flushDeletes();
        main.reset();
        menutest::flushDeletes();
        forms::resetRegistry();
    }

    controls::Node* leaf(const QString& key, const QString& text)
    {
        return pane->tvwMenu()->Nodes().Add(QStringLiteral("INQUIRY"), controls::tvwChild, key, text, 19);
    }

    // Declared before `main`, so it is destroyed after it and can still take calls made while the
    // window goes down.
    testsupport::RecordingDatabase db;
    std::unique_ptr<menutest::MainWindowStandIn> main;
    // Not owned: the loop in TearDown unloads it along with the other forms.
    frmMenuLogo* pane = nullptr;
};

} // namespace

TEST_F(MenuNodeClickTest, ALeafOpensItsOptionWithTheWindowDisabledAndRecordsAFavourite)
{
    forms::registerForm(QStringLiteral("frmQuery2"), [] { return new ProbeScreen; });
    ProbeScreen::mainEnabledAtLoad = true;
    // Only the part after the tilde, "mnuQuerySO", counts as the option code; it opens frmQuery2
    // under the tag g_fQuerySO and is what the favourite stores.
    pane->tvwMenu_NodeClick(leaf(QStringLiteral("any text~mnuQuerySO"), QStringLiteral("Orders")));

    QWidget* screen = forms::findOpenForm(QStringLiteral("frmQuery2"), QStringLiteral("g_fQuerySO"), true);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(ProbeScreen::mainEnabledAtLoad);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(pane->isEnabled());
    // The whole statement is compared, including its double spaces, and the one-element list also
    // proves that it was sent just once.
    EXPECT_EQ(db.textsTo(QStringLiteral("user_login_favorites_update")),
              QStringList{"user_login_favorites_update  N'ADMIN',  N'mnuQuerySO'"});
}

// Chosen again after the top menu minimised it, an open screen comes back as the active
// one: the keys go to the screen, not to the menu tree.
TEST_F(MenuNodeClickTest, AnOpenScreenChosenAgainAfterBeingMinimisedTakesTheKeys)
{
    forms::registerForm(QStringLiteral("frmQuery2"), [] { return new ProbeScreen; });
    controls::Node* node = leaf(QStringLiteral("any text~mnuQuerySO"), QStringLiteral("Orders"));
    pane->tvwMenu_NodeClick(node);
    QWidget* screen = forms::findOpenForm(QStringLiteral("frmQuery2"), QStringLiteral("g_fQuerySO"), true);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(framework::activeForm(), screen);

    // Recreates the state the top menu leaves behind. The assertion that the pane is active
    // matters: without it the final check could pass with the screen never having lost its place.
    framework::asForm(screen)->setWindowState(framework::vbMinimized);
    framework::asForm(pane)->ZOrder(framework::vbBringToFront);
    ASSERT_EQ(framework::activeForm(), pane);

    pane->tvwMenu_NodeClick(node);
    EXPECT_EQ(framework::asForm(screen)->WindowState(), framework::vbNormal);
    EXPECT_EQ(framework::activeForm(), screen);
    // Being the active form is not enough, as the tree that was clicked could still hold the
    // keyboard focus.
    EXPECT_FALSE(pane->tvwMenu()->hasFocus());
}

TEST_F(MenuNodeClickTest, OnlyKeysBeginningMnuAreDispatchedOrRecorded)
{
    // The handler takes the place of the normal dispatch and holds a reference to this local list.
    // It is static, so it must be cleared before the test returns or it would outlive the list.
    QStringList dispatched;
    frmMenuLogo::setMenuOptionHandler(
        [&dispatched](const QString& key, const QString& text) { dispatched << key + u'|' + text; });
    pane->tvwMenu_NodeClick(pane->tvwMenu()->Nodes().Item(QStringLiteral("INQUIRY")));
    // The match is case-sensitive, so "MNU" is refused. In the next key the code is not taken
    // after the last tilde, which would give "mnuX" and be dispatched. "mnuAbout" has no tilde and
    // is used whole.
    pane->tvwMenu_NodeClick(leaf(QStringLiteral("INQ~MNUQuerySO"), QStringLiteral("Upper")));
    pane->tvwMenu_NodeClick(leaf(QStringLiteral("A~B~mnuX"), QStringLiteral("Two tildes")));
    pane->tvwMenu_NodeClick(leaf(QStringLiteral("mnuAbout"), QStringLiteral("About")));
    frmMenuLogo::setMenuOptionHandler(nullptr);

    EXPECT_EQ(dispatched, QStringList{"mnuAbout|About"});
    EXPECT_EQ(db.textsTo(QStringLiteral("user_login_favorites_update")),
              QStringList{"user_login_favorites_update  N'ADMIN',  N'mnuAbout'"});
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(pane->isEnabled());
}

TEST_F(MenuNodeClickTest, AKeyLongerThanFiftyCharactersIsCutBeforeTheDispatch)
{
    // 10 characters plus 50 make 60, of which 50 remain: "mnuQuerySO" and 40 x's. The "INQ~"
    // prefix is removed before the cut and doesn't use up any of the 50. The shortened code
    // matches no option, hence the prompt, yet it is still recorded as a favourite.
    const QString longKey = QStringLiteral("mnuQuerySO") + QString(50, u'x');
    pane->tvwMenu_NodeClick(leaf(QStringLiteral("INQ~") + longKey, QStringLiteral("Long")));
    const QStringList prompts = testsupport::scriptedUi().prompts();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.first().startsWith(QLatin1String("There is no menu option for Long")));
    EXPECT_TRUE(prompts.first().endsWith(QLatin1String("giving the code - ") + longKey.left(50)));
    EXPECT_EQ(db.textsTo(QStringLiteral("user_login_favorites_update")),
              QStringList{"user_login_favorites_update  N'ADMIN',  N'" + longKey.left(50) + "'"});
}

// Nobody is signed on after the log-out: there is nobody to record a favourite for (and
// no session the server would answer in).
TEST_F(MenuNodeClickTest, AfterLogOutNoFavouriteIsRecorded)
{
    // The second callback runs on log-out and clears the user in the middle of the click. ADMIN
    // was signed on when the click began, so the user has to be looked at after the dispatch, not
    // before.
    shell::setSessionCommands({{}, [] { g_oLogin->setUser_ID(QString()); }});
    pane->tvwMenu_NodeClick(leaf(QStringLiteral("SYS~mnuLogout"), QStringLiteral("Log Out")));
    EXPECT_TRUE(db.textsTo(QStringLiteral("user_login_favorites_update")).isEmpty());
    EXPECT_EQ(menutest::nodeKeys(pane->tvwMenu()), menutest::kSessionOptions);
    EXPECT_TRUE(main->isEnabled());
}

// ---- on-line help ----

class OnlineHelpTest : public MenuNodeClickTest {
protected:
    // Sets the page found for whichever subject is asked next; tests call it again to replace the
    // earlier answer.
    void page(const QString& file) { db.on(QStringLiteral("help_online_get"), Response::row({"help_file"}, {file})); }
    // The code is part of the matched text, so HELP_ONLINE and WEB_BROWSER can have separate
    // answers in one test.
    void config(const QString& code, const QString& value)
    {
        db.on(QStringLiteral("exec get_system_config  N'") + code + u'\'',
              Response::row({"cfg_value"}, {value}));
    }
};

TEST_F(OnlineHelpTest, ThePanesHelpOpensItsPageOnTheHelpSite)
{
    // The trailing backslash is deliberate: it must become a single forward slash before the page
    // name, giving "wms/MenuOptions.htm".
    g_oLogin->m_helpPath = QStringLiteral("https://help.example/wms\\");
    page(QStringLiteral("MenuOptions.htm"));
    config(QStringLiteral("HELP_ONLINE"), QStringLiteral("http://elsewhere/help"));
    pane->cmdHelp();
    EXPECT_EQ(db.textsTo(QStringLiteral("help_online_get")), QStringList{"help_online_get  N'frmMenuLogo'"});
    // A web location is never replaced by HELP_ONLINE.
    EXPECT_EQ(testsupport::scriptedUi().openedUrls(),
              QList<QUrl>{QUrl(QStringLiteral("https://help.example/wms/MenuOptions.htm"))});
}

TEST_F(OnlineHelpTest, ALocalFolderServesItsPagesElseTheConfiguredHelpSiteDoes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty file will do, since only its presence decides whether the local page is used.
    QFile file(folder.filePath(QStringLiteral("Manual_ZEV.htm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    g_oLogin->m_helpPath = folder.path() + u'/';
    config(QStringLiteral("HELP_ONLINE"), QStringLiteral("http://elsewhere/help"));

    // Three lookups in turn: the first page exists in the folder and opens as a local file, the
    // second does not and goes to HELP_ONLINE with a slash put in between.
    page(QStringLiteral("Manual_ZEV.htm"));
    Show_Online_Help(QStringLiteral("MANUAL ZEV"));
    page(QStringLiteral("Missing.htm"));
    Show_Online_Help(QStringLiteral("frmClient"));
    // A stored page name cannot climb out of the help location.
    page(QStringLiteral("../../etc/passwd"));
    Show_Online_Help(QStringLiteral("frmOther"));

    const QList<QUrl> urls = testsupport::scriptedUi().openedUrls();
    ASSERT_EQ(urls.size(), 3);
    EXPECT_EQ(urls.at(0), QUrl::fromLocalFile(folder.filePath(QStringLiteral("Manual_ZEV.htm"))));
    EXPECT_EQ(urls.at(1), QUrl(QStringLiteral("http://elsewhere/help/Missing.htm")));
    // The exact rewritten name is left open; what counts is that no "../" remains and the address
    // stays under the configured site.
    EXPECT_FALSE(urls.at(2).toString().contains(QLatin1String("../")));
    EXPECT_TRUE(urls.at(2).toString().startsWith(QLatin1String("http://elsewhere/help/")));
}

// A workstation without the manual: User Manual, Help and F1 say where the page was
// looked for instead of doing nothing.
TEST_F(OnlineHelpTest, APageThatIsNowhereIsReported)
{
    // Both folders exist but are empty, so the page is missing from each place that is searched.
    QTemporaryDir help;
    QTemporaryDir online;
    ASSERT_TRUE(help.isValid() && online.isValid());
    g_oLogin->m_helpPath = help.path();
    page(QStringLiteral("Manual_ZEV.htm"));
    struct Case {
        QString helpOnline;
        QStringList named; // what the message names
    };
    // With no HELP_ONLINE the message names the help folder; with one set it must name both
    // places.
    const Case cases[] = {
        {QString(), {QStringLiteral("\"Manual_ZEV.htm\" is not installed"), help.path()}},
        {online.path(), {help.path(), QStringLiteral(" and in ") + online.path()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helpOnline.toStdString());
        // Forgets the previous pass, as each one expects exactly one message.
        testsupport::scriptedUi().clear();
        config(QStringLiteral("HELP_ONLINE"), c.helpOnline);
        Show_Online_Help(QStringLiteral("MANUAL ZEV"));
        ASSERT_EQ(testsupport::scriptedUi().messages().size(), 1);
        for (const QString& text : c.named)
            EXPECT_TRUE(testsupport::scriptedUi().messages().first().prompt.contains(text))
                << testsupport::scriptedUi().messages().first().prompt.toStdString();
        EXPECT_TRUE(testsupport::scriptedUi().openedUrls().isEmpty());
    }
}

TEST_F(OnlineHelpTest, AConfiguredBrowserIsStartedWithThePageAsItsOneArgument)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty file stands in for the browser: the start is only recorded, with its program and
    // arguments.
    const QString browser = folder.filePath(QStringLiteral("browser"));
    QFile file(browser);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // No trailing slash this time, so one has to be added before the page name.
    g_oLogin->m_helpPath = QStringLiteral("http://help.example");
    page(QStringLiteral("MenuOptions.htm"));
    config(QStringLiteral("WEB_BROWSER"), browser);
    pane->cmdHelp();
    const auto& started = testsupport::scriptedUi().startedPrograms();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.first().program, browser);
    EXPECT_EQ(started.first().arguments, QStringList{"http://help.example/MenuOptions.htm"});
    // The configured browser replaces the usual way of opening an address; the page must not open
    // twice.
    EXPECT_TRUE(testsupport::scriptedUi().openedUrls().isEmpty());
}

TEST_F(OnlineHelpTest, AKeyWithoutAPageIsReportedWithItsReference)
{
    // Set to a value of its own to show that the box takes its title from this global. No page
    // answer is set up, which is what makes the subject unavailable.
    g_sAppTitle = QStringLiteral("Torveka WMS");
    Show_Online_Help(QStringLiteral("frmClient"));
    ASSERT_EQ(testsupport::scriptedUi().messages().size(), 1);
    const testsupport::RecordedMessage& box = testsupport::scriptedUi().messages().first();
    EXPECT_EQ(box.prompt, "Requested Help Subject is not available.\r\rPlease contact implementation consultant, or\r"
                          "TORVEKA Solutions Pte Ltd for availability status.\r\rQuoting Reference: 'HELP - frmClient'");
    EXPECT_EQ(box.style, platform::vbInformation);
    EXPECT_EQ(box.title, "Torveka WMS");
    EXPECT_TRUE(testsupport::scriptedUi().openedUrls().isEmpty());
}
