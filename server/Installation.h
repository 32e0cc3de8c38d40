#pragma once
// An installation: one SQLite file holding the schema (migrated from the versioned
// scripts in server/schema/), the database name the connection string must give, the
// accounts that may connect (salted hashes only) and, later, the demo data.

#include "server/Procedure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <limits>

namespace server {

class SqliteDb;

struct SchemaScript {
    int version = 0;   // the NNN of NNN_name.sql
    QString name;      // the file name
    QByteArray sql;
};

// The scripts compiled into the program, in version order.
const QList<SchemaScript>& schemaScripts();
int latestSchemaVersion();
// Applies every script the file lacks, each in its own transaction, and records it in
// `schema_version`; safe to run from several processes at once. Answers how many were
// applied. `upToVersion` stops earlier (tests make older files with it). Throws
// SqliteError.
int migrate(SqliteDb& db, int upToVersion = std::numeric_limits<int>::max());

struct Account {
    QString uid;
    QString password;
};

struct InstallationOptions {
    QString databaseName;
    QList<Account> accounts;
    int passwordIterations = kDefaultPasswordIterations;
};

// A step of `init` after the schema and the accounts: later subsystems add their demo
// data this way. Steps run in the order registered, in one transaction with the rest
// of the initialisation.
using InitStep = std::function<void(Context&, const InstallationOptions&)>;
void registerInitStep(const QString& name, InitStep step);

// Creates a new installation file (refused when `path` exists). False with `error`.
bool createInstallation(const QString& path, const InstallationOptions& options, QString* error);
// Brings an existing installation's schema up to date.
bool migrateInstallation(const QString& path, int* applied, QString* error);
// Adds an account or gives an existing one a new password.
bool setAccountPassword(const QString& path, const Account& account, int iterations,
                        QString* error);

// For an open file: whether it is an installation, and its recorded settings.
bool isInstallation(SqliteDb& db);
QString installationSetting(SqliteDb& db, const QString& setting);
// True when the account exists and the password matches its hash.
bool checkAccount(SqliteDb& db, const QString& uid, const QString& password);

} // namespace server
