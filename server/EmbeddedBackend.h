#pragma once
// The embedded server as a back-end of the database interface: the driver name
// "TORVEKA Embedded" (any letter case) opens the installation file SERVER names,
// checks DATABASE against the installation and UID/PWD against its accounts, and runs
// every call in process.

#include <QString>

namespace server {

inline constexpr char kEmbeddedDriverName[] = "TORVEKA Embedded";

// Registers the back-end with platform::registerBackend (once; later calls do nothing).
void registerEmbeddedBackend();

// How long a call waits for another workstation's write before it fails with 3146
// (milliseconds, for connections opened afterwards). 5000 by default.
void setBusyTimeout(int milliseconds);
int busyTimeout();

// The file a SERVER value names: a relative path is taken from the program's folder.
QString resolveDatabasePath(const QString& server);

} // namespace server
