// The pause after failed sign-ons, per user ID, per source and per approval (SignOnFailures.h).

#include "server/Procedure.h"
#include "server/Sessions.h"
#include "server/procedures/SignOn.h"
#include "server/procedures/SignOnFailures.h"

#include <QLoggingCategory>
#include <algorithm>
#include <mutex>

namespace server::procedures {

namespace {

Q_LOGGING_CATEGORY(signOnLog, "torveka.server.signon")

constexpr qint64 kFirstPauseSeconds = 5;
constexpr qint64 kLongestPauseSeconds = 15 * 60;
// Failures of a user ID are forgotten a day after the last one: the rows of IDs typed by
// mistake do not pile up.
constexpr qint64 kForgetAfterSeconds = 24 * 60 * 60;
// A source may be a whole office behind one address: it passes more failures before its
// pause, and they are forgotten a quarter of an hour after the last one.
constexpr int kFreeSourceFailures = 20;
constexpr qint64 kForgetSourceAfterSeconds = 15 * 60;
// The slow ceiling of a user ID across sources: from this many failures in a row, every
// try naming it waits a minute after the last failure, whichever workstation it comes
// from.
constexpr int kCeilingFailures = 10;
constexpr qint64 kCeilingPauseSeconds = 60;
constexpr int kStationWidth = 64;

// The kinds of subject a pause is kept for (sign_on_pause.pause_kind).
const QString kUserKind = QStringLiteral("U");
const QString kWorkstationKind = QStringLiteral("W");
const QString kSourceKind = QStringLiteral("S");
const QString kAskerKind = QStringLiteral("A");

std::mutex logMutex;
std::function<void(const SignOnFailureEntry&)> failureLog;

// A text as it may stand in a log line: no line breaks or other control characters.
QString loggable(const QString& text, int width)
{
    QString out = text.left(width);
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    return out;
}

struct Key {
    QString kind;
    QString subject;
};

// How a count pauses: the failures that pass free, then a pause from the last failure
// that starts at `first` seconds and doubles with each further failure up to `longest`.
struct Rule {
    int freeFailures;
    qint64 first;
    qint64 longest;
};
constexpr Rule kUserRule{kFreeSignOnFailures, kFirstPauseSeconds, kLongestPauseSeconds};
constexpr Rule kSourceRule{kFreeSourceFailures, kFirstPauseSeconds, kLongestPauseSeconds};
constexpr Rule kCeilingRule{kCeilingFailures, kCeilingPauseSeconds, kCeilingPauseSeconds};

QDateTime nextTryAt(qint64 failures, const QDateTime& last, const Rule& rule)
{
    if (failures < rule.freeFailures || !last.isValid())
        return QDateTime();
    qint64 pause = rule.first;
    for (qint64 i = rule.freeFailures; i < failures && pause < rule.longest; ++i)
        pause *= 2;
    return last.addSecs(std::min(pause, rule.longest));
}

// What a failure counts against.
QList<Key> countedKeys(const SignOnSubjects& s)
{
    QList<Key> keys;
    if (!s.user.isEmpty())
        keys.append({kUserKind, s.user});
    if (!s.workstation.isEmpty())
        keys.append({kWorkstationKind, s.workstation});
    if (!s.source.isEmpty())
        keys.append({kSourceKind, s.source});
    if (!s.asker.isEmpty())
        keys.append({kAskerKind, s.asker});
    return keys;
}

// What may pause a try, by which rule.
QList<std::pair<Key, Rule>> pausingKeys(const SignOnSubjects& s)
{
    QList<std::pair<Key, Rule>> keys;
    if (!s.asker.isEmpty()) {
        keys.append({{kAskerKind, s.asker}, kUserRule});
        keys.append({{kUserKind, s.user}, kCeilingRule});
        return keys;
    }
    if (s.knownWorkstation) {
        keys.append({{kWorkstationKind, s.workstation}, kUserRule});
        keys.append({{kUserKind, s.user}, kCeilingRule});
        return keys;
    }
    if (!s.user.isEmpty())
        keys.append({{kUserKind, s.user}, kUserRule});
    if (!s.source.isEmpty())
        keys.append({{kSourceKind, s.source}, kSourceRule});
    return keys;
}

} // namespace

// From the third failure in a row the next try waits a pause that doubles with each
// further failure (5 s, 10 s, 20 s ... at most 15 minutes).
QDateTime nextSignOnTryAt(qint64 failures, const QDateTime& last)
{
    return nextTryAt(failures, last, kUserRule);
}

QString signOnUserId(const QString& typed)
{
    return typed.trimmed().left(kUserIdWidth);
}

QString signOnStation(const QString& typed)
{
    return typed.trimmed().left(kStationWidth);
}

SignOnSubjects signOnSubjects(Context& ctx, const QString& user, const QString& station)
{
    SignOnSubjects subjects{signOnUserId(user), ctx.caller().source.left(kStationWidth), QString(), false, QString(),
                            signOnStation(station)};
    // Only a workstation that sends its key is told apart from the others at its address.
    if (!ctx.caller().workstationKey.isEmpty() && !subjects.user.isEmpty()) {
        const QString workstation = workstationIdentity(ctx.caller());
        // By user and workstation; the user's part first, so that a reset finds his rows.
        subjects.workstation = subjects.user + u'@' + workstation.left(40);
        subjects.knownWorkstation =
            ctx.scalar("SELECT count(*) FROM sign_on_workstation WHERE user_id = ?1 AND workstation = ?2",
                       {subjects.user, workstation})
                .toLongLong()
            > 0;
    }
    return subjects;
}

SignOnSubjects approvalSubjects(Context& ctx, const QString& authoriser)
{
    // The asking user, across his sessions and programs; an approval asked outside a
    // session counts under the connection's account.
    const Session* session = ctx.session();
    const QString asking = session ? signOnUserId(session->user) : QStringLiteral("account ") + ctx.login();
    return {signOnUserId(authoriser), QString(), QString(), false, asking.left(kStationWidth),
            session ? session->workstation : QString()};
}

QString signOnPauseMessage()
{
    return QStringLiteral("Too many failed sign-ons. Try again later.");
}

bool signOnPaused(Context& ctx, const SignOnSubjects& subjects, bool lock)
{
    for (const auto& [key, rule] : pausingKeys(subjects)) {
        if (key.subject.isEmpty())
            continue;
        const platform::ResultTable rows =
            ctx.query("SELECT failures, last_failed_at FROM sign_on_pause WHERE pause_kind = ?1 AND subject = ?2"
                          + (lock ? ctx.forUpdate() : QByteArray()),
                      {key.kind, key.subject});
        if (rows.rows.isEmpty())
            continue;
        const QDateTime next =
            nextTryAt(rows.rows.first().value(0).toLongLong(), rows.rows.first().value(1).toDateTime(), rule);
        if (next.isValid() && ctx.now() < next)
            return true;
    }
    return false;
}

void countSignOnFailure(Context& ctx, const SignOnSubjects& subjects)
{
    const QDateTime now = ctx.now();
    // Forgotten rows go by the index on the time: a few rows at most, never a scan.
    ctx.exec("DELETE FROM sign_on_pause WHERE last_failed_at < ?1", {now.addSecs(-kForgetAfterSeconds)});
    ctx.exec("DELETE FROM sign_on_pause WHERE last_failed_at < ?1 AND pause_kind = 'S'",
             {now.addSecs(-kForgetSourceAfterSeconds)});
    for (const Key& key : countedKeys(subjects))
        ctx.exec("INSERT INTO sign_on_pause (pause_kind, subject, failures, last_failed_at, last_station)"
                 " VALUES (?1, ?2, 1, ?3, ?4) ON CONFLICT (pause_kind, subject) DO UPDATE SET"
                 " failures = sign_on_pause.failures + 1, last_failed_at = excluded.last_failed_at,"
                 " last_station = excluded.last_station",
                 {key.kind, key.subject, now, subjects.station});
    // The same statement whether the user exists or not; an approval's failure too, for
    // the administrator to see.
    ctx.exec("UPDATE app_user SET failed_attempts = failed_attempts + 1, last_failed_at = ?2 WHERE user_id = ?1",
             {subjects.user, now});
}

void clearSignOnFailures(Context& ctx, const SignOnSubjects& subjects)
{
    // A workstation where the user signs on again forgets its own failures only: the user
    // ID's count stays, so that a stranger's guesses elsewhere keep their pause and the slow
    // ceiling. Anywhere else the user has shown his password where his ID was paused.
    if (!subjects.knownWorkstation) {
        ctx.exec("DELETE FROM sign_on_pause WHERE pause_kind = 'U' AND subject = ?1", {subjects.user});
        ctx.exec("UPDATE app_user SET failed_attempts = 0, last_failed_at = NULL WHERE user_id = ?1", {subjects.user});
    }
    if (subjects.workstation.isEmpty())
        return;
    ctx.exec("DELETE FROM sign_on_pause WHERE pause_kind = 'W' AND subject = ?1", {subjects.workstation});
    ctx.exec("INSERT INTO sign_on_workstation (user_id, workstation, signed_on_at) VALUES (?1, ?2, ?3)"
             " ON CONFLICT (user_id, workstation) DO UPDATE SET signed_on_at = excluded.signed_on_at",
             {subjects.user, workstationIdentity(ctx.caller()), ctx.now()});
}

void clearAllSignOnFailures(Context& ctx, const QString& user)
{
    ctx.exec("DELETE FROM sign_on_pause WHERE pause_kind = 'U' AND subject = ?1", {user});
    ctx.exec("DELETE FROM sign_on_pause WHERE pause_kind = 'A' AND subject = ?1", {user});
    // His workstations' counts: the subjects that begin with his user ID and "@" (compared
    // as text, so that no character of an ID acts as a wildcard).
    const QString prefix = user + u'@';
    ctx.exec("DELETE FROM sign_on_pause WHERE pause_kind = 'W' AND substr(subject, 1, ?2) = ?1",
             {prefix, int(prefix.size())});
    ctx.exec("UPDATE app_user SET failed_attempts = 0, last_failed_at = NULL WHERE user_id = ?1", {user});
}

void setSignOnFailureLog(std::function<void(const SignOnFailureEntry&)> log)
{
    std::lock_guard lock(logMutex);
    failureLog = std::move(log);
}

void logSignOnFailure(const SignOnFailureEntry& entry)
{
    SignOnFailureEntry shown = entry;
    shown.user = loggable(signOnUserId(entry.user), kUserIdWidth);
    shown.source = loggable(entry.source, kStationWidth);
    shown.station = loggable(signOnStation(entry.station), kStationWidth);
    shown.asker = loggable(entry.asker, kStationWidth);
    {
        std::lock_guard lock(logMutex);
        if (failureLog) {
            failureLog(shown);
            return;
        }
    }
    qCWarning(signOnLog).noquote() << QStringLiteral("failed %1: user ID \"%2\"%3 from %4, workstation \"%5\"%6")
                                          .arg(shown.kind, shown.user,
                                               shown.asker.isEmpty() ? QString()
                                                                     : QStringLiteral(" asked by \"%1\"").arg(shown.asker),
                                               shown.source, shown.station,
                                               shown.paused ? QStringLiteral(", during the pause") : QString());
}

} // namespace server::procedures
