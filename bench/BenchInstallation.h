#pragma once
// The embedded installations the benchmarks run on: one account, `warehousedbo` with the
// password "bench", hashed with few rounds (the benchmarks time calls, not sign-ons), and
// the program's connection to one. A benchmark that cannot make or reach its installation
// has nothing to measure: it stops with the reason.

#include "platform/Database.h"
#include "server/Installation.h"
#include "server/Sessions.h"
#include "server/Sqlite.h"

#include <QRandomGenerator>

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace benchsupport {

inline void makeInstallation(const QString& path)
{
    server::InstallationOptions options;
    options.databaseName = QStringLiteral("torvekawms");
    options.accounts = {{QStringLiteral("warehousedbo"), QStringLiteral("bench")}};
    options.passwordIterations = 1000;
    QString error;
    if (!server::createInstallation(path, options, &error))
        qFatal("%s", qPrintable(error));
}

// ";SESSION=<token>": a session of ADMIN (level 50) on the installation, as a sign-on
// opens one; every call but the start-up needs one.
inline QString sessionKey(const QString& target)
{
    server::Session session;
    session.user = QStringLiteral("ADMIN");
    session.group = QStringLiteral("SYSADMIN");
    session.level = 50;
    session.workstation = QStringLiteral("BENCH-%1").arg(QRandomGenerator::global()->generate());
    QString error;
    const QString token = server::openSessionOn(target, session, &error);
    if (token.isEmpty())
        qFatal("%s", qPrintable(error));
    return QStringLiteral(";SESSION=") + token;
}

// The main account's connection string, acting in a session of ADMIN.
inline QString connectString(const QString& path)
{
    return QStringLiteral("DRIVER={TORVEKA Embedded};SERVER=%1;DATABASE=torvekawms;UID=warehousedbo;PWD=bench")
               .arg(path)
           + sessionKey(path);
}

// The program's connection to the installation at `path`, with room for long calls.
inline std::unique_ptr<platform::Connection> connect(const QString& path)
{
    platform::DbError dbError;
    auto connection = platform::OpenDatabase(connectString(path), &dbError);
    if (!connection)
        qFatal("%s", qPrintable(dbError.description));
    connection->SetQueryTimeout(1800);
    return connection;
}

// A demo installation in a folder of its own, seeded once by `seed` with the rows a
// benchmark needs (straight into the SQLite file), and the program's connection to it.
struct SeededInstallation {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<platform::Connection> connection;
};

inline SeededInstallation* seededInstallation(const std::function<void(server::SqliteDb&)>& seed)
{
    auto* inst = new SeededInstallation;
    inst->path = inst->dir.filePath(QStringLiteral("bench.db"));
    makeInstallation(inst->path);
    QString error;
    auto db = server::SqliteDb::open(inst->path, false, &error);
    if (!db)
        qFatal("%s", qPrintable(error));
    db->configure(5000);
    seed(*db);
    db.reset();
    inst->connection = connect(inst->path);
    return inst;
}

} // namespace benchsupport
