#pragma once
// The pause after failed sign-ons and approvals. Failures are counted per user ID,
// whatever workstation names itself in the call (a station name is the caller's word); per
// user ID at each workstation the server tells by its key (a workstation where the user has
// signed on before); per source, the address the try comes from as the server sees it (the
// site service's peer; in process, the local process), whatever user IDs it tries; and, for
// approvals, per asking user across his sessions and programs.
//
// Who is paused:
// - a sign-on at a workstation where the user has signed on before: by that workstation's
//   own failures (3 free, then 5 s doubling to 15 minutes), and by the user ID's slow
//   ceiling (from 10 failures anywhere, a minute after the last): a stranger elsewhere
//   keeps nobody out for longer than a minute, and guesses from everywhere together stay
//   below one a minute;
// - a sign-on anywhere else: by the user ID's failures (3 free, then 5 s doubling to 15
//   minutes) and by the source's (20 free, then the same);
// - an approval: by the asking user's failed approvals (3 free, then the same doubling)
//   and by the authoriser's slow ceiling; a wrong password counts against the authoriser's
//   user ID too, as a failed sign-on would.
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
    QString user;        // the user ID (signOnUserId), or the authoriser
    QString source;      // where the try comes from; empty: not counted by source
    QString workstation; // the user at the workstation the server tells by its key; empty without a key
    bool knownWorkstation = false; // the user has signed on at that workstation before
    QString asker;       // for an approval: the asking user; else empty
    QString station;     // the workstation the call names, recorded for the administrator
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

// A good sign-on: forgets the failures of its workstation, and records the workstation (by
// its key) as one where the user has signed on; at a workstation where he had not signed on
// before, the failures of the user ID too. A source's count is not forgotten: one good
// sign-on among many guesses does not clear the way for more.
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
    QString asker; // who asked an approval
};
void setSignOnFailureLog(std::function<void(const SignOnFailureEntry&)> log);
void logSignOnFailure(const SignOnFailureEntry& entry);

} // namespace server::procedures
