#pragma once
// Sessions at the server. A good sign-on (login_checks) opens a session bound to the
// user: a random token the workstation sends with every later call, and a row of
// `server_session` holding who acts (user, group, level), from which workstation and
// when it was last seen. Sessions live in the database, so that every server process on
// the installation serves every workstation. Only a digest of the token is stored.
//
// A session is named by its token alone, never by a workstation's name. It ends with
// Log Out, with the next sign-on of the same user in the same program at the same
// workstation (as the server sees it) when the user may hold only one session, when an
// administrator resets the user's lock-out, disables or deletes the user or gives him a
// new password, and after `sessionIdleMinutes` without a call.

#include "server/Procedure.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace server {

// A new token: 32 bytes from the system's cryptographic source, as base64url text.
QString newSessionToken();
// What the database keeps of a token.
QString sessionTokenDigest(const QString& token);

// The idle minutes after which a session ends: the installation setting
// `session_idle_minutes`, 120 when it is not set or no whole number above 0.
int sessionIdleMinutes(Db& db);
// The same from the setting's stored text (read with other things in one statement).
int sessionIdleMinutesOf(const QString& setting);

// The workstation a call comes from as the server sees it: a digest of the caller's
// host (the peer's address; this machine in process) and the workstation key the
// program keeps in its user's private settings. Never a station name a call names.
QString workstationIdentity(const Caller& caller);

// Inside the caller's write transaction. Opens a session for `session` at the workstation
// `workstation` (workstationIdentity) and answers its token; expired sessions and call
// records of more than a day go. With `endSame`, the sessions of the same user in the
// same program at that workstation end (a user who may hold one session signing on
// again after a crash): nobody else's, and none of the user's other programs.
QString openSession(Db& db, const Session& session, const QDateTime& now, const QString& workstation = QString(),
                    bool endSame = false);

// Marks the session seen now (in a write transaction).
void touchSession(Db& db, const QString& token, const QDateTime& now);
void endSession(Db& db, const QString& token);
// Ends every session of `user` (an administrator's reset, a deleted user).
void endSessionsOfUser(Db& db, const QString& user);
// Whether `user` holds a live session a sign-on opened at another workstation than
// `workstation` (workstationIdentity). Sessions the tool opened name no workstation and
// are not counted.
bool sessionElsewhere(Db& db, const QString& user, const QString& workstation, const QDateTime& now);

// For the tool and the tests: opens a session on an installation in a transaction of its
// own and answers the token (empty with `error`).
QString openSessionOn(const QString& target, const Session& session, QString* error);

// The connection-string key that carries a session's token to the back-end.
inline constexpr char kSessionKey[] = "SESSION";
// The connection-string key that carries the program's workstation key to the sign-on;
// over the site service it travels as the call's metadata of that name.
inline constexpr char kWorkstationKey[] = "WORKSTATION";
inline constexpr char kWorkstationMetadata[] = "torveka-workstation";

} // namespace server
