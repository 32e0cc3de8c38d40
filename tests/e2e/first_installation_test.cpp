// A new installation used the way its first user uses it, in one process through the
// scripted UI services, with keys typed on the real widgets: the installation tool makes
// a first installation (no passwords yet); the first sign-on opens the system
// configuration, which refuses a word where a number belongs, then makes its user an
// administrator; the user walks the menu tree with the arrow keys (nothing opens), logs
// out with Enter, signs on again from the same tree, mistypes the password once (the
// message, the cursor back in User ID) and signs on.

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
#include "server/Sqlite.h"
#include "shell/Startup.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "shell/frmSystemConfig.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

void torveka_register_shell();
void torveka_register_lookups();

namespace {

testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

void flushEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Types into a text box key by key and presses Enter there, as the user does.
void typeAndEnter(controls::TextBox* box, const QString& text)
{
    QTest::keyClicks(box->editor(), text);
    QTest::keyClick(box->editor(), Qt::Key_Return);
}

bool hasFocus(QWidget* window, controls::TextBox* box)
{
    QWidget* focus = window->focusWidget();
    return focus == box || focus == box->editor();
}

QString currentKey(controls::TreeView* tree)
{
    controls::Node* node = tree->SelectedItem();
    return node ? node->Key() : QString();
}

// Moves the tree's cursor with the arrow keys until it stands on `key`.
bool arrowTo(controls::TreeView* tree, const QString& key)
{
    for (int i = 0; i < 2 * tree->Nodes().Count() + 2 && currentKey(tree) != key; ++i)
        QTest::keyClick(tree, i < tree->Nodes().Count() + 1 ? Qt::Key_Down : Qt::Key_Up);
    return currentKey(tree) == key;
}

QStringList treeKeys(controls::TreeView* tree)
{
    QStringList keys;
    for (int i = 1; i <= tree->Nodes().Count(); ++i)
        keys << tree->Nodes().Item(i)->Key();
    return keys;
}

class FirstInstallationE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QDir bin(QStringLiteral(TORVEKA_BIN_DIR));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TORVEKA_ADMIN_PASSWORD"));
        QProcess init;
        init.setProcessEnvironment(env);
        init.start(bin.filePath(QStringLiteral("torveka-server")),
                   {QStringLiteral("demo"), folder.path(), QStringLiteral("--first-installation"),
                    QStringLiteral("--password-rounds"), QStringLiteral("1000")});
        ASSERT_TRUE(init.waitForFinished(60000));
        ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
        // The embedded server takes a relative installation file from the running
        // program's folder, which here is the test's: the settings name it whole.
        QFile settings(folder.filePath(QStringLiteral("TORVEKAWMS.INI")));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly | QIODevice::Text));
        QString text = QString::fromUtf8(settings.readAll());
        settings.close();
        text.replace(QRegularExpression(QStringLiteral("(?m)^SERVER=.*$")),
                     QStringLiteral("SERVER=") + folder.filePath(QStringLiteral("Data/torveka.db")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        settings.write(text.toUtf8());
        settings.close();
        // The program's version check is not what this walk is about.
        QString why;
        auto file = server::SqliteDb::open(folder.filePath(QStringLiteral("Data/torveka.db")), false, &why);
        ASSERT_TRUE(file) << why.toStdString();
        file->exec("DELETE FROM program_version");
        file.reset();

        savedRegistry = qgetenv("TORVEKA_REGISTRY_FILE");
        qputenv("TORVEKA_REGISTRY_FILE", folder.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        platform::setProgramFolder(folder.path());
        platform::VersionInfo version;
        version.major = 6;
        version.minor = 2;
        version.revision = 1;
        version.comments = QStringLiteral("001");
        version.legalTrademarks = QStringLiteral("TORVEKA Solutions ZEV");
        version.productName = QStringLiteral("TORVEKAWMS");
        platform::setVersionInfo(version);
        shell::setCommandLine(QString());
        server::registerEmbeddedBackend();
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_lookups();
    }
    void TearDown() override
    {
        if (main)
            main->close();
        main.reset();
        flushEvents();
        shell::releaseSessionObjects();
        shell::resetCommandLine();
        forms::resetRegistry();
        if (savedRegistry.isEmpty())
            qunsetenv("TORVEKA_REGISTRY_FILE");
        else
            qputenv("TORVEKA_REGISTRY_FILE", savedRegistry);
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

    QTemporaryDir folder;
    QByteArray savedRegistry;
    std::unique_ptr<frmMain> main;
};

} // namespace

TEST_F(FirstInstallationE2E, FirstSignOnTreeWalkLogOutAndSignOnAgain)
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
    ui().queueModal([&refused](QWidget* window) {
        auto* config = qobject_cast<frmSystemConfig*>(window);
        EXPECT_NE(config, nullptr);
        if (!config)
            return 0;
        EXPECT_TRUE(ui().prompts().isEmpty()) << "no message before the configuration: "
                                              << ui().prompts().join(u'|').toStdString();
        controls::FlexGrid* grid = config->grdConfig();
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, 0) == QLatin1String("PASSWORD LENGTH"))
                grid->setRow(row);
        EXPECT_EQ(config->txtValue()->Text(), QStringLiteral("6"));
        config->txtValue()->setText(QString());
        QTest::keyClicks(config->txtValue()->editor(), QStringLiteral("six"));
        controls::ctl<controls::CommandButton>(config, QStringLiteral("cmdSave"))->setValue(true);
        refused = ui().prompts().value(0);
        controls::ctl<controls::CommandButton>(config, QStringLiteral("cmdClose"))->setValue(true);
        return 0;
    });

    main = std::make_unique<frmMain>();
    main->Form_Load();
    flushEvents();

    ASSERT_FALSE(ui().exitCode().has_value()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(g_oLogin->User_ID(), QStringLiteral("BOSS"));
    EXPECT_TRUE(refused.startsWith(QStringLiteral("PASSWORD LENGTH must be a whole number."))) << refused.toStdString();
    for (const QString& prompt : ui().prompts())
        EXPECT_FALSE(prompt.contains(QStringLiteral("connection is lost"))) << prompt.toStdString();
    EXPECT_TRUE(ui().prompts().last().startsWith(QStringLiteral("Thank you for selecting Torveka ZEV.")));
    EXPECT_TRUE(main->isMaximized());
    {
        QString why;
        auto file = server::SqliteDb::open(folder.filePath(QStringLiteral("Data/torveka.db")), false, &why);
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
    QString why;
    auto file = server::SqliteDb::open(folder.filePath(QStringLiteral("Data/torveka.db")), false, &why);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->scalar("SELECT failed_attempts FROM app_user WHERE user_id = 'BOSS'").toInt(), 0)
        << "the good sign-on reset the count";
}
