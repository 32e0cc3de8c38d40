// A new installation used the way its first user uses it, in one process through the
// scripted UI services, with keys typed on the real widgets: the installation tool makes
// a first installation (no passwords yet); the first sign-on opens the system
// configuration (the full screen, as a modal window of its own: the first option, the
// configuration entries, picked at once), which refuses a word where a number belongs and
// says so, then makes its user an
// administrator; the user walks the menu tree with the arrow keys (nothing opens), logs
// out with Enter, signs on again from the same tree, mistypes the password once (the
// message, the cursor back in User ID) and signs on.

#include "config/frmSystemConfig.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "controls/TreeView.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "platform/Paths.h"
#include "platform/VersionInfo.h"
#include "server/EmbeddedBackend.h"
#include "shell/Startup.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/DemoFolder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_config();

namespace {

testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

bool hasFocus(QWidget* window, controls::TextBox* box)
{
    QWidget* focus = window->focusWidget();
    return focus == box || focus == box->editor();
}

using testsupport::arrowTo;
using testsupport::currentKey;
using testsupport::flushEvents;
using testsupport::treeKeys;
using testsupport::typeAndEnter;

class FirstInstallationE2E : public ::testing::TestWithParam<server::Engine> {
protected:
    void SetUp() override
    {
        TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
        ASSERT_TRUE(folder.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TORVEKA_ADMIN_PASSWORD"));
        QString why;
        ASSERT_TRUE(folder.make(QStringLiteral(TORVEKA_BIN_DIR),
                                {QStringLiteral("--first-installation"), QStringLiteral("--password-rounds"),
                                 QStringLiteral("1000")},
                                env, &why))
            << why.toStdString();

        savedRegistry = testsupport::startProgramRun(folder.path());
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_config();
    }
    void TearDown() override
    {
        if (main)
            main->close();
        main.reset();
        flushEvents();
        testsupport::endProgramRun(savedRegistry);
    }

    // The login page's next showing: `user` and `password` typed, Enter after each.
    void onLoginPage(std::function<void(frmLogin&)> steps)
    {
        ui().queueModal([steps = std::move(steps)](QWidget* window) {
            auto* page = qobject_cast<frmLogin*>(window);
            EXPECT_NE(page, nullptr);
            if (page)
                steps(*page);
            return 0;
        });
    }

    testsupport::DemoFolder folder{GetParam()};
    QByteArray savedRegistry;
    std::unique_ptr<frmMain> main;
};

} // namespace

TEST_P(FirstInstallationE2E, FirstSignOnTreeWalkLogOutAndSignOnAgain)
{
    // The first sign-on: any user ID and password find the installation new.
    onLoginPage([](frmLogin& page) {
        EXPECT_EQ(shell::splash(), nullptr) << "one login page at a time";
        EXPECT_TRUE(hasFocus(&page, page.txtUserID()));
        typeAndEnter(page.txtUserID(), QStringLiteral("boss"));
        EXPECT_TRUE(hasFocus(&page, page.txtPassword()));
        typeAndEnter(page.txtPassword(), QStringLiteral("secret1"));
    });
    // The system configuration comes next, before the main connection exists.
    QString refused;
    QString optionShown;
    ui().queueModal([&refused, &optionShown](QWidget* window) {
        auto* config = qobject_cast<frmSystemConfig*>(window);
        EXPECT_NE(config, nullptr);
        if (!config)
            return 0;
        EXPECT_TRUE(config->standsAlone());
        config->activate();
        optionShown = config->SelectedOption();
        EXPECT_TRUE(ui().prompts().isEmpty()) << "no message before the configuration: "
                                              << ui().prompts().join(u'|').toStdString();
        // The entry clicked in the list of every entry, as the user does.
        auto* grid = controls::ctl<controls::FlexGrid>(config, QStringLiteral("Grid"));
        for (int row = 1; row < grid->Rows(); ++row) {
            if (grid->TextMatrix(row, 1) != QLatin1String("PASSWORD LENGTH"))
                continue;
            grid->scrollTo(grid->model()->index(row, 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, 2)).center());
        }
        auto* value = controls::ctl<controls::ComboBox>(config, QStringLiteral("cboValue"));
        EXPECT_EQ(value->Text(), QStringLiteral("6"));
        value->lineEdit()->selectAll();
        QTest::keyClicks(value->lineEdit(), QStringLiteral("six"));
        QTest::keyClick(value->lineEdit(), Qt::Key_F8);
        refused = ui().prompts().value(0);
        EXPECT_EQ(value->Text(), QStringLiteral("six")) << "what was typed stays for a correction";
        controls::ctl<controls::CommandButton>(config, QStringLiteral("cmdClose"))->setValue(true);
        return 0;
    });

    main = std::make_unique<frmMain>();
    main->Form_Load();
    flushEvents();

    ASSERT_FALSE(ui().exitCode().has_value()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(g_oLogin->User_ID(), QStringLiteral("BOSS"));
    EXPECT_EQ(optionShown, QStringLiteral("CONFIGURATION"));
    EXPECT_TRUE(refused.startsWith(QStringLiteral("PASSWORD LENGTH must be a whole number."))) << refused.toStdString();
    for (const QString& prompt : ui().prompts())
        EXPECT_FALSE(prompt.contains(QStringLiteral("connection is lost"))) << prompt.toStdString();
    EXPECT_TRUE(ui().prompts().last().startsWith(QStringLiteral("Thank you for selecting Torveka ZEV.")));
    EXPECT_TRUE(main->isMaximized());
    {
        auto file = folder.storage();
        ASSERT_TRUE(file);
        EXPECT_EQ(file->scalar("SELECT cfg_value FROM system_config WHERE cfg_code = 'PASSWORD LENGTH'").toString(),
                  QStringLiteral("6"))
            << "the word was not stored";
    }

    // The tree walked with the arrow keys: the cursor passes every option, Exit too, and
    // nothing opens.
    auto* pane = qobject_cast<frmMenuLogo*>(menuPaneWidget());
    ASSERT_NE(pane, nullptr);
    controls::TreeView* tree = pane->tvwMenu();
    const QStringList systemTree = treeKeys(tree);
    ASSERT_TRUE(systemTree.contains(QStringLiteral("SYS~mnuExit")));
    ASSERT_TRUE(systemTree.contains(QStringLiteral("SYS~mnuLogout")));
    ui().clear();
    tree->setFocus();
    QStringList passed;
    for (int i = 0; i < tree->Nodes().Count() + 2; ++i) {
        QTest::keyClick(tree, Qt::Key_Down);
        passed << currentKey(tree);
        flushEvents();
    }
    EXPECT_TRUE(passed.contains(QStringLiteral("SYS~mnuExit"))) << passed.join(u' ').toStdString();
    EXPECT_FALSE(ui().exitCode().has_value()) << "a step onto Exit ended the program";
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().modalWindows().isEmpty());
    EXPECT_EQ(g_oLogin->User_ID(), QStringLiteral("BOSS"));
    EXPECT_EQ(treeKeys(tree), systemTree);
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget() : tree->window()->focusWidget(), tree);

    // Log Out: the cursor onto it, Enter.
    ASSERT_TRUE(arrowTo(tree, QStringLiteral("SYS~mnuLogout")));
    QTest::keyClick(tree, Qt::Key_Return);
    flushEvents();
    EXPECT_TRUE(g_oLogin->User_ID().isEmpty());
    EXPECT_EQ(mainPanelText(1), QStringLiteral("No user logged on."));
    EXPECT_EQ(treeKeys(tree),
              (QStringList{"SYSTEM", "SYSTEMSESSION", "SYS~mnuLogin", "SYS~mnuExit"}))
        << "signing on again and leaving stay in the System menu";
    EXPECT_FALSE(ui().exitCode().has_value());

    // Sign On from the same tree; the password mistyped once.
    QString afterFailure;
    onLoginPage([&afterFailure](frmLogin& page) {
        typeAndEnter(page.txtUserID(), QStringLiteral("boss"));
        typeAndEnter(page.txtPassword(), QStringLiteral("wrong12"));
        afterFailure = ui().prompts().value(0);
        EXPECT_TRUE(page.txtUserID()->Text().isEmpty());
        EXPECT_TRUE(page.txtPassword()->Text().isEmpty());
        EXPECT_TRUE(hasFocus(&page, page.txtUserID())) << "the next try starts from User ID";
        EXPECT_EQ(mainPanelText(1), QStringLiteral("No user logged on."));
        typeAndEnter(page.txtUserID(), QStringLiteral("boss"));
        typeAndEnter(page.txtPassword(), QStringLiteral("secret1"));
    });
    ASSERT_TRUE(arrowTo(tree, QStringLiteral("SYS~mnuLogin")));
    QTest::keyClick(tree, Qt::Key_Return);
    flushEvents();

    EXPECT_EQ(afterFailure, QStringLiteral("Invalid User ID or Password."));
    EXPECT_FALSE(ui().exitCode().has_value()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(g_oLogin->User_ID(), QStringLiteral("BOSS"));
    EXPECT_EQ(mainPanelText(1), QStringLiteral("Current: BOSS"));
    EXPECT_TRUE(treeKeys(tree).contains(QStringLiteral("SYS~mnuLogout")));
    auto file = folder.storage();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->scalar("SELECT failed_attempts FROM app_user WHERE user_id = 'BOSS'").toInt(), 0)
        << "the good sign-on reset the count";
}

TORVEKA_ON_BOTH_ENGINES(FirstInstallationE2E);
