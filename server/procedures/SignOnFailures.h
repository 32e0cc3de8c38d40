#pragma once
// The pause after failed sign-ons, counted per user ID and workstation. Every user ID
// typed is counted, whether it exists or not, and a try during the pause is answered with
// the same words and the same work (one password hash) for both: neither the answer nor
// its time tells which user IDs exist. A stranger hammering ADMIN from his own
// workstation holds back only his own tries, not ADMIN's from ADMIN's workstation.

#include <QDateTime>
#include <QString>

namespace server {
class Context;
}

namespace server::procedures {

// The answer of a try made during the pause.
QString signOnPauseMessage();

// Locks and reads the failures of `user` at `station`; true while the pause after them
// runs (the try is then neither looked at nor counted).
bool signOnPaused(Context& ctx, const QString& user, const QString& station);

// Counts one failure of `user` at `station` (and, for an existing user, on the user's
// row, which the administrator's screens read).
void countSignOnFailure(Context& ctx, const QString& user, const QString& station);

// Forgets the failures of `user` at `station` (a good sign-on there).
void clearSignOnFailures(Context& ctx, const QString& user, const QString& station);
// Forgets the failures of `user` at every station (a reset, a new password).
void clearAllSignOnFailures(Context& ctx, const QString& user);

} // namespace server::procedures
