#pragma once
// The interfaces end to end: the demo walk's main window and menu pane (ADMIN signed on,
// tests/support/DemoWalk.h) with the interface screens registered, the program's folder
// with its Data folder and the demo's sample files, the clock at 10:15:30 on the demo's
// Monday, and an SMTP server on the loopback as the installation's mail server.

#include "framework/Config.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/SmtpSink.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

void torveka_register_interfaces();

namespace ifce2e {

using testsupport::settle;

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class InterfacesE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        if (IsSkipped() || HasFatalFailure())
            return;
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)));
        torveka_register_interfaces();
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sCurrentClient = QStringLiteral("DEMO");

        // The program's folder with its Data folder and the demo's sample files.
        platform::setProgramFolder(program.path());
        platform::setUserFilesFolder(program.path() + QStringLiteral("/tmp"));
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
        showMainWindow();
    }

    platform::ResultTable query(const QByteArray& sql) { return installation_->query(sql); }

    QString data(const QString& name) const { return program.path() + QStringLiteral("/Data/") + name; }

    // An option of the Interfaces menu opened as the user opens it; the form `formName`.
    QWidget* openOption(const QString& menuKey, const QString& formName = QStringLiteral("frmAutoUpload"))
    {
        return DemoWalkTest::openOption(QStringLiteral("mnuInterfaces"), menuKey, formName);
    }

    QTemporaryDir program;
    QString importFolder;
    testsupport::SmtpSink sink;
};

} // namespace ifce2e
