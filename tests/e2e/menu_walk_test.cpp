// The menus walked end to end in one process: the main window over a demo installation
// with ADMIN signed on, every top-level menu opened and every option of every group
// clicked in the menu pane. Each option opens its screen or says it is not available
// in this version; nothing else may come up and nothing may crash. The main window with
// a menu tree open is kept as a screenshot (tests/e2e/artifacts/menu_tree.png in the
// build).

#include "tests/support/Widgets.h"
#include "controls/TreeView.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/MenuTree.h"
#include "framework/Screen.h"
#include "shell/MenuDispatch.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QAction>
#include <QTest>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

void torveka_register_shell();
void torveka_register_lookups();

namespace {

using testsupport::flushEvents;

// The option nodes of the tree, by group: a group's nodes are its types, theirs the
// options.
QList<QList<controls::Node*>> optionsByGroup(controls::TreeView* tree)
{
    QList<QList<controls::Node*>> groups;
    auto& nodes = tree->Nodes();
    for (int i = 1; i <= nodes.Count(); ++i) {
        controls::Node* node = nodes.Item(i);
        if (node->Parent())
            continue;
        QList<controls::Node*> options;
        for (int t = 1; t <= nodes.Count(); ++t) {
            controls::Node* type = nodes.Item(t);
            if (type->Parent() != node)
                continue;
            for (int o = 1; o <= nodes.Count(); ++o)
                if (nodes.Item(o)->Parent() == type)
                    options << nodes.Item(o);
        }
        groups << options;
    }
    return groups;
}

// Until the order query of its own subsystem is built, a plain screen stands in for it,
// so that the walk also goes through screens that open.
class OrderQueryStandIn : public framework::Screen {
public:
    OrderQueryStandIn() : Screen(QStringLiteral("frmQuery2"), 6000, 4000) {}
};

class MenuWalkE2E : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_lookups();
        if (!forms::isRegistered(QStringLiteral("frmQuery2")))
            forms::registerForm(QStringLiteral("frmQuery2"), [] { return new OrderQueryStandIn; });
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        // The report groups show only at a station with a printer.
        framework::setMenuPrinterSource([] { return QStringLiteral("Office Printer"); });
        main = std::make_unique<frmMain>();
        main->resize(1280, 860);
        main->show();
        pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        ASSERT_TRUE(pane);
        main->Grant_User_Access();
        flushEvents();
    }
    void TearDown() override
    {
        framework::setMenuPrinterSource({});
        main.reset();
        flushEvents();
        forms::resetRegistry();
    }

    std::unique_ptr<frmMain> main;
    frmMenuLogo* pane = nullptr;
};

} // namespace

TEST_P(MenuWalkE2E, EveryOptionOfEveryMenuOpensItsScreenOrSaysItIsNotAvailable)
{
    auto& ui = testsupport::scriptedUi();
    int clicked = 0, opened = 0, notAvailable = 0;
    QStringList menusShown;
    for (const QString& menu : frmMain::topMenuNames()) {
        QAction* action = main->topMenu(menu);
        ASSERT_NE(action, nullptr) << menu.toStdString();
        if (!action->isVisible() || menu == QLatin1String("mnuFavorites"))
            continue;
        menusShown << menu;
        action->trigger();
        flushEvents();
        const QList<QList<controls::Node*>> groups = optionsByGroup(pane->tvwMenu());
        EXPECT_FALSE(groups.isEmpty()) << menu.toStdString();

        for (const QList<controls::Node*>& options : groups) {
            EXPECT_FALSE(options.isEmpty()) << menu.toStdString();
            QStringList keys;
            for (controls::Node* option : options)
                keys << frmMenuLogo::menuKeyOf(option->Key());
            for (const QString& key : keys) {
                // The session's own commands are walked by the log-out below.
                if (key == QLatin1String("mnuLogin") || key == QLatin1String("mnuLogout")
                    || key == QLatin1String("mnuExit"))
                    continue;
                const shell::MenuEntry* entry = shell::findMenuEntry(key);
                ASSERT_NE(entry, nullptr) << key.toStdString();
                // Nodes are looked up afresh: each click may have rebuilt nothing, but
                // a screen's activation must not have taken the tree away either.
                controls::Node* node = nullptr;
                for (int i = 1; i <= pane->tvwMenu()->Nodes().Count(); ++i)
                    if (frmMenuLogo::menuKeyOf(pane->tvwMenu()->Nodes().Item(i)->Key()) == key)
                        node = pane->tvwMenu()->Nodes().Item(i);
                ASSERT_NE(node, nullptr) << key.toStdString();

                ui.clear();
                pane->tvwMenu_NodeClick(node);
                flushEvents();
                ++clicked;
                EXPECT_TRUE(main->isEnabled()) << key.toStdString();
                EXPECT_FALSE(ui.exitCode().has_value()) << key.toStdString();
                const QString form = QString::fromLatin1(entry->form);
                const bool screenOpen =
                    !form.isEmpty()
                    && (entry->action == shell::MenuAction::Tagged
                            ? forms::findOpenForm(form, QString::fromLatin1(entry->tag), true) != nullptr
                            : forms::findOpenForm(form) != nullptr);
                if (screenOpen) {
                    ++opened;
                    EXPECT_TRUE(ui.prompts().isEmpty()) << key.toStdString();
                } else if (key == QLatin1String("mnuHelpManual")) {
                    // The demo has the page name; the desktop's browser would show it.
                    EXPECT_EQ(ui.openedUrls().size(), 1) << key.toStdString();
                } else {
                    ++notAvailable;
                    ASSERT_EQ(ui.prompts().size(), 1) << key.toStdString();
                    EXPECT_TRUE(ui.prompts().first().startsWith(
                        QLatin1String("This menu option is not available in this version.")))
                        << ui.prompts().first().toStdString();
                    EXPECT_TRUE(ui.prompts().first().contains(key)) << key.toStdString();
                }
            }
        }
    }
    std::cout << "Menus walked: " << menusShown.join(u' ').toStdString() << "; options clicked: " << clicked
              << ", screens opened: " << opened << ", not yet available: " << notAvailable << std::endl;
    EXPECT_GE(menusShown.size(), 12);
    EXPECT_EQ(clicked, 148); // every key but sign-on, log-out and exit
    EXPECT_GE(opened, 13);   // at least the order query's keys

    // Each option was recorded as a favourite of ADMIN: the Favorites menu lists them.
    main->topMenu(QStringLiteral("mnuFavorites"))->trigger();
    flushEvents();
    EXPECT_GT(pane->tvwMenu()->Nodes().Count(), 1);

    // Log-out from the System menu: screens closed, the user's tree gone, user logged out.
    main->topMenu(QStringLiteral("mnuSystem"))->trigger();
    flushEvents();
    controls::Node* logout = nullptr;
    for (int i = 1; i <= pane->tvwMenu()->Nodes().Count(); ++i)
        if (pane->tvwMenu()->Nodes().Item(i)->Key().endsWith(QLatin1String("~mnuLogout")))
            logout = pane->tvwMenu()->Nodes().Item(i);
    ASSERT_NE(logout, nullptr);
    ui.clear();
    // A real click: the tree is emptied while it handles the click on one of its nodes.
    controls::TreeView* tree = pane->tvwMenu();
    tree->scrollToItem(logout->item());
    const QRect cell = tree->visualItemRect(logout->item());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cell.center());
    flushEvents();
    EXPECT_TRUE(g_oLogin->User_ID().isEmpty());
    // Of the tree only the way to sign on again or to leave is left.
    QStringList left;
    for (int i = 1; i <= pane->tvwMenu()->Nodes().Count(); ++i)
        left << pane->tvwMenu()->Nodes().Item(i)->Key();
    EXPECT_EQ(left, (QStringList{"SYSTEM", "SYSTEMSESSION", "SYS~mnuLogin", "SYS~mnuExit"}));
    for (QWidget* form : framework::loadedForms())
        EXPECT_TRUE(form == main.get() || form == pane) << form->objectName().toStdString();
}

TEST_P(MenuWalkE2E, TheMainWindowWithAMenuTreeOpenIsKeptAsAScreenshot)
{
    QAction* operations = main->topMenu(QStringLiteral("mnuOperations"));
    ASSERT_NE(operations, nullptr);
    operations->trigger();
    flushEvents();
    ASSERT_GT(pane->tvwMenu()->Nodes().Count(), 10);
    pane->tvwMenu()->expandAll();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(pane->tvwMenu()->isVisible());

    const QImage shot = main->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString folder = QStringLiteral(TORVEKA_E2E_ARTIFACTS);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("menu_tree.png"));
    ASSERT_TRUE(shot.save(file));
    std::cout << "Menu tree screenshot: " << file.toStdString() << std::endl;
}

TORVEKA_ON_BOTH_ENGINES(MenuWalkE2E);
