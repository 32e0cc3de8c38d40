#pragma once
// The embedded installations the benchmarks run on: one account, `warehousedbo` with the
// password "bench", hashed with few rounds (the benchmarks time calls, not sign-ons), and
// the program's connection to one. A benchmark that cannot make or reach its installation
// has nothing to measure: it stops with the reason.

#include "platform/Database.h"
#include "server/Installation.h"
#include "server/Sessions.h"

#include <QRandomGenerator>

#include <QString>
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

} // namespace benchsupport
