#pragma once
// The embedded server as a back-end of the database interface, running every call in
// process over one of two storage engines:
// - "TORVEKA Embedded" (any letter case): the SQLite installation file SERVER names;
//   DATABASE must match the installation's name and UID/PWD one of its accounts;
// - "TORVEKA PostgreSQL": the PostgreSQL database DATABASE on the server SERVER (PORT,
//   TLS keys), where UID/PWD is a role the server itself authenticates.

#include "platform/Database.h"

#include <QString>
#include <memory>

namespace server {

class Db;
struct WaitLimits;

inline constexpr char kEmbeddedDriverName[] = "TORVEKA Embedded";

// Registers the back-end with platform::registerBackend (once; later calls do nothing).
void registerEmbeddedBackend();

// How long a call waits for another workstation's write (SQLite) or lock (PostgreSQL)
// before it fails with 3146 (milliseconds, for connections opened afterwards). 5000 by
// default; an installation's setting "lock_wait_seconds" comes first.
void setBusyTimeout(int milliseconds);
int busyTimeout();

// Opens the installation a connection string names (an SQLite file or a PostgreSQL
// database), brings its schema up to date and checks the account, as a workstation's
// connection does; the site service opens its connections so too. nullptr with `error`
// filled (3151 refused, 3146 busy); `source` gets the driver name errors carry, `limits`
// the installation's waits (already set on the connection; the call runner names them).
std::unique_ptr<Db> openInstallation(const platform::ConnectionParams& params, QString* source,
                                     platform::DbError* error, WaitLimits* limits = nullptr);
// The installation's settings of the waits (docs/server.md): seconds a call waits for
// another workstation's lock, and seconds the PostgreSQL server lets a workstation's
// transaction sit idle (a workstation stopped in the middle of a write) before it ends
// that session and frees its locks. 0 switches a limit off.
inline constexpr char kLockWaitSetting[] = "lock_wait_seconds";
inline constexpr char kIdleTransactionSetting[] = "idle_transaction_seconds";
inline constexpr int kDefaultIdleTransactionSeconds = 30;

// The file a SERVER value names: a relative path is taken from the program's folder.
QString resolveDatabasePath(const QString& server);

} // namespace server
