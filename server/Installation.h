#pragma once
// An installation: one database (an SQLite file, or a PostgreSQL database) holding the
// schema (migrated from the versioned scripts in server/schema/), the database name the
// settings name it by, the accounts that may connect and, later, the demo data.
//
// Where a function takes a `target`, it is an SQLite file or a connection string with
// DRIVER={TORVEKA PostgreSQL} (docs/server.md).

#include "server/Procedure.h"
#include "server/Storage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <limits>

namespace server {

struct SchemaScript {
    int version = 0;   // the NNN of NNN_name.sql
    QString name;      // the file name
    QByteArray sql;
};

// The scripts compiled into the program, in version order.
const QList<SchemaScript>& schemaScripts();
int latestSchemaVersion();
// Applies every script the database has not recorded, whatever its number, in version
// order, each in its own transaction, and records it in `schema_version`; safe to run
// from several workstations at once. Answers how many were applied. `upToVersion`
// leaves later ones out (tests make older databases with it). Throws StorageError.
int migrate(Db& db, int upToVersion = std::numeric_limits<int>::max());
// The same over a list of scripts of the caller's (tests).
int migrate(Db& db, const QList<SchemaScript>& scripts);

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

// Creates a new installation: a new file (refused when it exists), or the schema in an
// empty PostgreSQL database (refused when it holds an installation). All of it happens in
// one transaction: a failure leaves nothing behind. False with `error`.
bool createInstallation(const QString& target, const InstallationOptions& options, QString* error);
// Inside the caller's write transaction on an empty database: the whole schema.
void buildSchema(Db& db);

// The rules the code lays over the schema as it stands, read from the schema itself:
// the widths of stored texts (server/KeyWidths.cpp) and the watch on what a session's
// standing rests on (watchStandings, server/Sessions.h).
//
// The texts a key covers (an index, a primary key, a unique constraint) hold at most
// kKeyTextBytes bytes (UTF-8) together; every other text column at most kTextChars
// characters, or the width kLongTexts names for it.
inline constexpr int kKeyTextBytes = 2600;
inline constexpr int kTextChars = 4000;
// Changes with the schema's scripts and with the rules themselves.
QString schemaRulesFingerprint(Db& db);
// Whether the rules stand for the schema as it is now.
bool schemaRulesApplied(Db& db);
// Puts the rules in place (SQLite: triggers per table; PostgreSQL: CHECK constraints
// and triggers), after cutting, once, the texts an earlier version let in too long. In
// the caller's write transaction, with the schema lock.
void applySchemaRules(Db& db);
// Why a PostgreSQL database cannot hold an installation (its collation or encoding);
// empty when it can.
QString postgresDatabaseProblem(Db& db);
// Copies an installation (an SQLite file) into an empty PostgreSQL database, in one
// transaction, then compares every table's rows on both sides. `report` gets a line per
// table. False with `error`; the target is then left as it was.
bool copyInstallation(const QString& source, const QString& target, QStringList* report, QString* error);
// The rows of `table` of both databases as sorted texts, equal when the tables hold the
// same rows (compared over the columns both have).
QStringList tableFingerprint(Db& db, const QString& table, const QStringList& columns);

// Brings an existing installation's schema up to date.
bool migrateInstallation(const QString& target, int* applied, QString* error);
// Adds an account or gives an existing one a new password.
bool setAccountPassword(const QString& target, const Account& account, int iterations, QString* error);
// Opens an existing installation for the tool and the set-up routines; nullptr with
// `error` when it cannot be opened or is no installation.
std::unique_ptr<Db> openInstallation(const QString& target, QString* error);
// Runs `work` in one write transaction of an existing installation. False with `error`
// when the installation cannot be opened or `work` throws.
bool onInstallation(const QString& target, QString* error, const std::function<void(Db&)>& work);

// For an open database: whether it is an installation, and its recorded settings.
bool isInstallation(Db& db);
// The message refusing an installation whose schema a newer program has moved past what
// this one knows (naming both versions); empty when this program knows its schema.
QString newerSchemaProblem(Db& db);
QString installationSetting(Db& db, const QString& setting);

// The busy time-out of the tool and the set-up routines (milliseconds).
inline constexpr int kInstallBusyTimeoutMs = 10000;

} // namespace server
