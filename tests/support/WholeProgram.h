#pragma once
// The whole program walked as its user does on a demo installation of the test's own: the
// installation made with the administrator's password, the shipped report definitions
// beside it and print-outs going to PDF files, the sign-on through the login page, menu
// options reached with the arrow keys and the main window's tool buttons pressed.
// Header only: for the test programs that link the shell.

#include "controls/CommandButton.h"
#include "controls/TreeView.h"
#include "framework/FormRegistry.h"
#include "framework/MainWindowRef.h"
#include "platform/report/Printers.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/DemoFolder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScriptedUi.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace testsupport {

// Makes the demo installation of `folder` from the tools in `binFolder`, ADMIN's password
// `adminPassword` (few password rounds: the walk is not about their strength) and the
// other demo users' from `passwords` (the environment variables the demo command reads,
// TORVEKA_CLERK_PASSWORD ...); copies the report definitions of `reportsFolder` into its
// Reports folder, as an installation has them; print-outs become PDF files, on a printer
// the system does not have. False, with why, when the installation could not be made.
inline bool makeWalkInstallation(DemoFolder& folder, const QString& binFolder, const QString& reportsFolder,
                                 const QString& adminPassword, QString* why,
                                 const QList<std::pair<QString, QString>>& passwords = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEKA_ADMIN_PASSWORD"), adminPassword);
    for (const auto& [variable, password] : passwords)
        env.insert(variable, password);
    if (!folder.make(binFolder, {QStringLiteral("--password-rounds"), QStringLiteral("1000")}, env, why))
        return false;
    const QDir reports(reportsFolder);
    QDir(folder.path()).mkpath(QStringLiteral("Reports"));
    for (const QString& file : reports.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(reports.filePath(file), QDir(folder.path()).filePath(QStringLiteral("Reports/") + file));
    platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{{"Office Laser", "", ""}});
    return true;
}

// The next login page: ADMIN types his ID and `password` and presses Enter in each box.
inline void queueAdminSignOn(const QString& password)
{
    scriptedUi().queueModal([password](QWidget* window) {
        auto* page = qobject_cast<frmLogin*>(window);
        EXPECT_NE(page, nullptr);
        if (page) {
            typeAndEnter(page->txtUserID(), QStringLiteral("admin"));
            typeAndEnter(page->txtPassword(), password);
        }
        return 0;
    });
}

inline frmMenuLogo* menuPane()
{
    return qobject_cast<frmMenuLogo*>(menuPaneWidget());
}

// Opens the top-level menu `menu` and walks its tree with the arrow keys to `key`, then
// presses Enter; false (and a failure naming the keys the tree has) when it is not there.
inline bool chooseOption(frmMain& main, const QString& menu, const QString& key)
{
    QAction* action = main.topMenu(menu);
    EXPECT_NE(action, nullptr) << menu.toStdString();
    if (!action)
        return false;
    action->trigger();
    flushEvents();
    controls::TreeView* tree = menuPane()->tvwMenu();
    tree->setFocus();
    const bool found = arrowTo(tree, key);
    EXPECT_TRUE(found) << key.toStdString() << " in " << treeKeys(tree).join(u' ').toStdString();
    if (!found)
        return false;
    QTest::keyClick(tree, Qt::Key_Return);
    flushEvents();
    return true;
}

// The screen `formName` the option opens, nullptr (and a failure) when it did not.
template <class Screen>
Screen* openOption(frmMain& main, const QString& menu, const QString& key, const char* formName)
{
    chooseOption(main, menu, key);
    auto* screen = qobject_cast<Screen*>(forms::findOpenForm(QLatin1String(formName)));
    EXPECT_NE(screen, nullptr) << formName;
    return screen;
}

// Clicks a button of the main window's tool bar ("cmdSave", "cmdGet" ...).
inline void pressTool(frmMain& main, const char* button)
{
    controls::CommandButton* tool = main.toolButton(QLatin1String(button));
    EXPECT_NE(tool, nullptr) << button;
    if (!tool)
        return;
    QTest::mouseClick(tool, Qt::LeftButton);
    flushEvents();
}

} // namespace testsupport
