#pragma once
// The interfaces end to end: a demo installation as the shared database with ADMIN signed
// on, the program's folder with its Data folder (the demo's sample files in it), the
// main window with its menu pane, an SMTP server on the loopback as the installation's
// mail server, and the menu options opened as a user opens them.

#include "controls/Controls.h"
#include "framework/Config.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Station.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/Widgets.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_interfaces();

namespace ifce2e {

inline void settle()
{
    testsupport::flushEvents();
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class InterfacesE2E : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)));
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_interfaces();
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sCurrentClient = QStringLiteral("DEMO");

        // The program's folder with its Data folder and the demo's sample files.
        platform::setProgramFolder(program.path());
        platform::setTempFolder(program.path() + QStringLiteral("/tmp"));
        QDir().mkpath(program.path() + QStringLiteral("/tmp"));
        const QString samples = QStringLiteral(TORVEKA_SOURCE_DIR "/resources/Data");
        for (QDirIterator it(samples, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString from = it.next();
            const QString to = program.path() + QStringLiteral("/Data/") + QDir(samples).relativeFilePath(from);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
        importFolder = program.path() + QStringLiteral("/Data/IMPORT/DEMO/");
        g_oLogin->m_dataPath = QStringLiteral(".\\Data");

        ASSERT_TRUE(sink.started()) << sink.error().toStdString();
        Update_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QStringLiteral("SMTP server"), QStringLiteral("127.0.0.1"));
        Update_Config(QStringLiteral("EMAIL_SMTP_PORT"), QStringLiteral("SMTP port"), QString::number(sink.port()));

        main = std::make_unique<frmMain>();
        main->resize(1500, 1000);
        main->show();
        pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        ASSERT_TRUE(pane);
        main->Grant_User_Access();
        settle();
    }

    void TearDown() override
    {
        main.reset();
        settle();
        forms::resetRegistry();
        platform::resetWorkstationLocale();
    }

    platform::ResultTable query(const QByteArray& sql) { return installation_->query(sql); }

    QString data(const QString& name) const { return program.path() + QStringLiteral("/Data/") + name; }

    // Clicks the option of `menuKey` in the Interfaces menu; the form it brought to the
    // front.
    QWidget* openOption(const QString& menuKey)
    {
        main->topMenu(QStringLiteral("mnuInterfaces"))->trigger();
        settle();
        controls::TreeView* tree = pane->tvwMenu();
        for (int i = 1; i <= tree->Nodes().Count(); ++i) {
            controls::Node* node = tree->Nodes().Item(i);
            if (node->Key().endsWith(u'~' + menuKey)) {
                tree->scrollToItem(node->item());
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node->item()).center());
                settle();
                return framework::activeForm();
            }
        }
        return nullptr;
    }

    QTemporaryDir program;
    QString importFolder;
    testsupport::SmtpSink sink;
    std::unique_ptr<frmMain> main;
    frmMenuLogo* pane = nullptr;
};

} // namespace ifce2e
