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
#include <QSet>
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

// A signed-on session as it stands at a call: who it names, his group and its level as
// the installation holds them now, whether he and his group are active, whether the
// session's password must be changed first, and the menu options and tools his group
// holds. Everything a refusal rests on is here, so that the door may keep it for later
// calls while nothing it was read from changes.
struct Standing {
    Session session;  // group, level and must-change as they stand, not as at the sign-on
    bool active = true;
    QSet<QString> menus; // the group's menu options as stored ("*": every one)
    QSet<QString> tools; // the tools granted to the group (kUtilityToolGroup)

    bool holdsMenu(const QStringList& options) const;
};

// A session and its user's standing as read at one moment (readStanding), with what tells
// how long the reading holds.
struct StandingRead {
    std::optional<Standing> standing; // nullopt: no session has the token
    qint64 lastSeenMs = 0;            // when the session was last marked seen
    qint64 idleMs = 0;                // the idle limit (session_idle_minutes)
    // The generation of the standings when it was read (standingGeneration), and whether
    // the installation raises it on every change a standing rests on (watchStandings);
    // without the watch a reading holds for no later call.
    qint64 generation = 0;
    bool watched = false;
};
// Reads the session `tokenDigest` names (sessionTokenDigest), his group as his profile
// holds it (the session's own for a user the installation does not know: the first
// installation's administrator), its level and status and the group's menu options, in
// one statement. A session idle past the limit still reads: the caller decides.
StandingRead readStanding(Db& db, const QString& tokenDigest);

// The generation of the standings: a number the installation raises, in the changing
// transaction itself, whenever anything a standing rests on changes (a user's group or
// status, a group's level or status, a group's menu options, a session ended or changed
// other than being marked seen, the idle limit). The statement reads it; on PostgreSQL it
// raises kStandingChangedState instead when it is not `?1`, so that no statement sent
// behind it in the same round trip runs.
QByteArray standingGenerationStatement(Engine engine);
inline constexpr char kStandingChangedState[] = "TVK01";
// Puts the watch in place for the schema as it stands (triggers that raise the
// generation; PostgreSQL's run at commit, so that the counter's row is the last lock a
// change takes). In the caller's write transaction, with the schema lock.
void watchStandings(Db& db);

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
