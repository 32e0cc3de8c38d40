#pragma once
// The program as a test runs it inside its own process, in a program folder of its own
// (see DemoFolder.h): the registry file of that folder, the program folder, the version
// block of a ZEV build, no command line, the embedded server; and the user's keys on it.
// Header only: for the test programs that link the shell.

#include "controls/TextBox.h"
#include "controls/TreeView.h"
#include "framework/FormRegistry.h"
#include "platform/Paths.h"
#include "platform/VersionInfo.h"
#include "server/EmbeddedBackend.h"
#include "shell/Startup.h"
#include "tests/support/Widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTest>

namespace testsupport {

// Sets the run up; answers the registry setting it replaced, for endProgramRun.
inline QByteArray startProgramRun(const QString& folder)
{
    const QByteArray savedRegistry = qgetenv("TORVEKA_REGISTRY_FILE");
    qputenv("TORVEKA_REGISTRY_FILE", QDir(folder).filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    platform::setProgramFolder(folder);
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
    return savedRegistry;
}

// After the main window is gone: the session objects released, the rest put back.
inline void endProgramRun(const QByteArray& savedRegistry)
{
    shell::releaseSessionObjects();
    shell::resetCommandLine();
    forms::resetRegistry();
    if (savedRegistry.isEmpty())
        qunsetenv("TORVEKA_REGISTRY_FILE");
    else
        qputenv("TORVEKA_REGISTRY_FILE", savedRegistry);
}

// Types into a text box key by key and presses Enter there, as the user does.
inline void typeAndEnter(controls::TextBox* box, const QString& text)
{
    QTest::keyClicks(box->editor(), text);
    QTest::keyClick(box->editor(), Qt::Key_Return);
}

inline QString currentKey(controls::TreeView* tree)
{
    controls::Node* node = tree->SelectedItem();
    return node ? node->Key() : QString();
}

// Moves the tree's cursor with the arrow keys until it stands on `key`.
inline bool arrowTo(controls::TreeView* tree, const QString& key)
{
    for (int i = 0; i < 2 * tree->Nodes().Count() + 2 && currentKey(tree) != key; ++i)
        QTest::keyClick(tree, i < tree->Nodes().Count() + 1 ? Qt::Key_Down : Qt::Key_Up);
    return currentKey(tree) == key;
}

inline QStringList treeKeys(controls::TreeView* tree)
{
    QStringList keys;
    for (int i = 1; i <= tree->Nodes().Count(); ++i)
        keys << tree->Nodes().Item(i)->Key();
    return keys;
}

} // namespace testsupport
