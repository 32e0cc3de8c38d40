#pragma once
// The pause after failed sign-ons. Failures are counted per user ID, whatever workstation
// names itself in the call (a station name is the caller's word), and per source, the
// address the try comes from as the server sees it (the site service's peer; in process,
// the local process), whatever user IDs it tries: both are paused, so neither naming
// other workstations nor trying other user IDs gets round the pause. Approvals are
// counted per authoriser within the session that asks them, so one user's wrong tries
// never block another's approvals.
//
// Every user ID typed is counted, whether it exists or not, and a try during the pause is
// answered with the same words and the same work for both: neither the answer nor its
// time tells which user IDs exist. A try made during a pause reads one row per subject by
// its key, writes nothing and works out no password hash: a flood of tries costs the
// server little and holds up nobody else's calls.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace server {
class Context;
}

namespace server::procedures {

// A user ID as it is counted, looked up and logged: trimmed and cut to the width of the
// user ID (16 characters, the sign-on's limit).
QString signOnUserId(const QString& typed);
inline constexpr int kUserIdWidth = 16;
// A workstation's name as it is recorded: trimmed, cut to 64 characters.
QString signOnStation(const QString& typed);

// What one try is counted against.
struct SignOnSubjects {
    QString user;    // the user ID (signOnUserId), or the authoriser
    QString source;  // where the try comes from; empty: not counted by source
    QString session; // for an approval: the asking session's token; else empty
    QString station; // the workstation the call names, recorded for the administrator
};
SignOnSubjects signOnSubjects(Context& ctx, const QString& user, const QString& station);
SignOnSubjects approvalSubjects(Context& ctx, const QString& authoriser);

// The answer of a try made during the pause.
QString signOnPauseMessage();

// True while a pause after failures of any of the subjects runs (the try is then neither
// looked at nor counted). Reads without locking; `lock` reads again with the subjects'
// rows locked until the call ends, so that two tries at once neither slip past the
// other's pause nor lose a count (asked once more before a password is looked at).
bool signOnPaused(Context& ctx, const SignOnSubjects& subjects, bool lock = false);

// Counts one failure against each subject (and, for an existing user, on the user's row,
// which the administrator's screens read).
void countSignOnFailure(Context& ctx, const SignOnSubjects& subjects);

// Forgets the failures of the subjects' user ID (a good sign-on, a good approval within
// its session). A source's count is not forgotten: one good sign-on among many guesses
// does not clear the way for more.
void clearSignOnFailures(Context& ctx, const SignOnSubjects& subjects);
// Forgets the failures of `user` everywhere (a reset, a new password).
void clearAllSignOnFailures(Context& ctx, const QString& user);

// The log of failed sign-ons (the category "torveka.server.signon" unless replaced):
// what was tried, the user ID cut to its width, the source, the station named, and
// whether the pause answered it. nullptr restores the category.
struct SignOnFailureEntry {
    QString kind; // "sign-on" or "approval"
    QString user;
    QString source;
    QString station;
    bool paused = false;
};
void setSignOnFailureLog(std::function<void(const SignOnFailureEntry&)> log);
void logSignOnFailure(const SignOnFailureEntry& entry);

} // namespace server::procedures
