/*
 * Makes a demo installation with the torveka-server tool and readies it for a program running
 * inside the test's process. A successful make() has to come first: it sets target_, which
 * storage() then opens. The destructor drops the PostgreSQL database if one was created.
 */
#include "tests/support/DemoFolder.h"

#include "tests/support/ServerFixture.h"
#include "tests/support/WaitLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

DemoFolder::DemoFolder(server::Engine engine) : engine_(engine) {}

DemoFolder::~DemoFolder()
{
    if (!database_.isEmpty())
        dropPostgresDatabase(database_);
}

// The error pointer is written without a test, so it must not be null.
bool DemoFolder::make(const QString& binFolder, const QStringList& arguments, const QProcessEnvironment& environment,
                      QString* error)
{
    if (!folder_.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    QStringList demo{QStringLiteral("demo"), folder_.path()};
    if (engine_ == server::Engine::Postgres) {
        // The process number keeps tests running side by side apart: process 4321 gets demo_4321,
        // demo_chk_4321 and demo_dbo_4321. A database left by an earlier process with the same
        // number is dropped first.
        const QString suffix = QString::number(QCoreApplication::applicationPid());
        database_ = QStringLiteral("demo_") + suffix;
        dropPostgresDatabase(database_);
        if (!createPostgresDatabase(database_, error)) {
            // Cleared so that the destructor does not drop a database that was not made.
            database_.clear();
            return false;
        }
        target_ = postgresAdminConnectString(database_);
        demo << QStringLiteral("--connect") << target_ << QStringLiteral("--check-account")
             << QStringLiteral("demo_chk_") + suffix << QStringLiteral("--main-account")
             << QStringLiteral("demo_dbo_") + suffix;
    } else {
        target_ = folder_.filePath(QStringLiteral("Data/torveka.db"));
    }
    QProcess init;
    init.setProcessEnvironment(environment);
    init.start(QDir(binFolder).filePath(QStringLiteral("torveka-server")), demo + arguments);
    if (!processFinishes(init, 60000) || init.exitCode() != 0) {
        *error = QStringLiteral("the installation tool failed: ") + QString::fromLocal8Bit(init.readAllStandardError());
        return false;
    }
    if (engine_ == server::Engine::Sqlite) {
        QFile settings(folder_.filePath(QStringLiteral("TORVEKAWMS.INI")));
        if (!settings.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *error = QStringLiteral("no settings file");
            return false;
        }
        QString text = QString::fromUtf8(settings.readAll());
        settings.close();
        // The (?m) makes ^ and $ hold for each line, so only the text behind SERVER= changes and
        // the other settings stay.
        text.replace(QRegularExpression(QStringLiteral("(?m)^SERVER=.*$")), QStringLiteral("SERVER=") + target_);
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            *error = QStringLiteral("the settings file cannot be written");
            return false;
        }
        settings.write(text.toUtf8());
        settings.close();
    }
    auto db = server::openStorage(target_, false, 5000, error);
    if (!db)
        return false;
    try {
        db->exec("DELETE FROM program_version");
    } catch (const server::StorageError& e) {
        *error = e.message();
        return false;
    }
    return true;
}

std::unique_ptr<server::Db> DemoFolder::storage() const
{
    QString error;
    // On failure the expectation is recorded but the null pointer is still returned, so callers
    // must test it before use.
    auto db = server::openStorage(target_, false, 5000, &error);
    EXPECT_TRUE(db) << error.toStdString();
    return db;
}

} // namespace testsupport
