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
constexpr int kStationWidth = 64;

// The kinds of subject a pause is kept for (sign_on_pause.pause_kind).
const QString kUserKind = QStringLiteral("U");
const QString kSourceKind = QStringLiteral("S");
const QString kApprovalKind = QStringLiteral("A");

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
    int freeFailures;
};

QList<Key> keysOf(const SignOnSubjects& s)
{
    QList<Key> keys;
    if (!s.session.isEmpty())
        keys.append({kApprovalKind, s.user + u'@' + s.session, kFreeSignOnFailures});
    else if (!s.user.isEmpty())
        keys.append({kUserKind, s.user, kFreeSignOnFailures});
    if (!s.source.isEmpty())
        keys.append({kSourceKind, s.source, kFreeSourceFailures});
    return keys;
}

} // namespace

// From the third failure in a row the next try waits a pause that doubles with each
// further failure (5 s, 10 s, 20 s ... at most 15 minutes).
QDateTime nextSignOnTryAt(qint64 failures, const QDateTime& last)
{
    if (failures < kFreeSignOnFailures || !last.isValid())
        return QDateTime();
    qint64 pause = kFirstPauseSeconds;
    for (qint64 i = kFreeSignOnFailures; i < failures && pause < kLongestPauseSeconds; ++i)
        pause *= 2;
    return last.addSecs(std::min(pause, kLongestPauseSeconds));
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
    return {signOnUserId(user), ctx.caller().source.left(kStationWidth), QString(), signOnStation(station)};
}

SignOnSubjects approvalSubjects(Context& ctx, const QString& authoriser)
{
    // The asking session by its token's digest (the token itself is never stored); an
    // approval asked outside a session counts under the connection's account.
    const Session* session = ctx.session();
    const QString asking = session ? sessionTokenDigest(session->token).left(32) : QStringLiteral("account ") + ctx.login();
    return {signOnUserId(authoriser), QString(), asking, session ? session->workstation : QString()};
}

QString signOnPauseMessage()
{
    return QStringLiteral("Too many failed sign-ons. Try again later.");
}

bool signOnPaused(Context& ctx, const SignOnSubjects& subjects, bool lock)
{
    for (const Key& key : keysOf(subjects)) {
        const platform::ResultTable rows =
            ctx.query("SELECT failures, last_failed_at FROM sign_on_pause WHERE pause_kind = ?1 AND subject = ?2"
                          + (lock ? ctx.forUpdate() : QByteArray()),
                      {key.kind, key.subject});
        if (rows.rows.isEmpty())
            continue;
        // A source's pause starts later: its count is shifted so that its first pause
        // follows its own free failures.
        const qint64 failures = rows.rows.first().value(0).toLongLong() - (key.freeFailures - kFreeSignOnFailures);
        const QDateTime next = nextSignOnTryAt(failures, rows.rows.first().value(1).toDateTime());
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
    for (const Key& key : keysOf(subjects))
        ctx.exec("INSERT INTO sign_on_pause (pause_kind, subject, failures, last_failed_at, last_station)"
                 " VALUES (?1, ?2, 1, ?3, ?4) ON CONFLICT (pause_kind, subject) DO UPDATE SET"
                 " failures = sign_on_pause.failures + 1, last_failed_at = excluded.last_failed_at,"
                 " last_station = excluded.last_station",
                 {key.kind, key.subject, now, subjects.station});
    // The same statement whether the user exists or not; an approval's failure too, for
    // the administrator to see (it holds back no sign-on: the pauses above decide).
    ctx.exec("UPDATE app_user SET failed_attempts = failed_attempts + 1, last_failed_at = ?2 WHERE user_id = ?1",
             {subjects.user, now});
}

void clearSignOnFailures(Context& ctx, const SignOnSubjects& subjects)
{
    if (!subjects.session.isEmpty()) {
        ctx.exec("DELETE FROM sign_on_pause WHERE pause_kind = ?1 AND subject = ?2",
                 {kApprovalKind, subjects.user + u'@' + subjects.session});
        return;
    }
    clearAllSignOnFailures(ctx, subjects.user);
}

void clearAllSignOnFailures(Context& ctx, const QString& user)
{
    ctx.exec("DELETE FROM sign_on_pause WHERE pause_kind = 'U' AND subject = ?1", {user});
    // Its approvals' pauses in every session too (a blank or wildcard in a user ID frees
    // at most another's approval pause early).
    ctx.exec("DELETE FROM sign_on_pause WHERE pause_kind = 'A' AND subject LIKE ?1", {user + QStringLiteral("@%")});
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
    {
        std::lock_guard lock(logMutex);
        if (failureLog) {
            failureLog(shown);
            return;
        }
    }
    qCWarning(signOnLog).noquote() << QStringLiteral("failed %1: user ID \"%2\" from %3, workstation \"%4\"%5")
                                          .arg(shown.kind, shown.user, shown.source, shown.station,
                                               shown.paused ? QStringLiteral(", during the pause") : QString());
}

} // namespace server::procedures
