// The pause after failed sign-ons, per user ID and workstation (SignOnFailures.h).

#include "server/Procedure.h"
#include "server/procedures/SignOn.h"
#include "server/procedures/SignOnFailures.h"

#include <algorithm>

namespace server::procedures {

namespace {

constexpr qint64 kFirstPauseSeconds = 5;
constexpr qint64 kLongestPauseSeconds = 15 * 60;
// Failures of a user ID at a station are forgotten a day after the last one: the rows
// of IDs typed by mistake do not pile up.
constexpr qint64 kForgetAfterSeconds = 24 * 60 * 60;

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

QString signOnPauseMessage()
{
    return QStringLiteral("Too many failed sign-ons. Try again later.");
}

bool signOnPaused(Context& ctx, const QString& user, const QString& station)
{
    // Locked until the call ends: two tries at once both count, and neither slips past
    // the other's pause.
    const platform::ResultTable rows =
        ctx.query("SELECT failures, last_failed_at FROM sign_on_failure WHERE user_id = ?1 AND station = ?2"
                      + ctx.forUpdate(),
                  {user, station});
    if (rows.rows.isEmpty())
        return false;
    const QDateTime next = nextSignOnTryAt(rows.rows.first().value(0).toLongLong(), rows.rows.first().value(1).toDateTime());
    return next.isValid() && ctx.now() < next;
}

void countSignOnFailure(Context& ctx, const QString& user, const QString& station)
{
    const QDateTime now = ctx.now();
    ctx.exec("DELETE FROM sign_on_failure WHERE last_failed_at < ?1", {now.addSecs(-kForgetAfterSeconds)});
    ctx.exec("INSERT INTO sign_on_failure (user_id, station, failures, last_failed_at) VALUES (?1, ?2, 1, ?3)"
             " ON CONFLICT (user_id, station) DO UPDATE SET failures = sign_on_failure.failures + 1,"
             " last_failed_at = excluded.last_failed_at",
             {user, station, now});
    // The same statement whether the user exists or not.
    ctx.exec("UPDATE app_user SET failed_attempts = failed_attempts + 1, last_failed_at = ?2 WHERE user_id = ?1",
             {user, now});
}

void clearSignOnFailures(Context& ctx, const QString& user, const QString& station)
{
    ctx.exec("DELETE FROM sign_on_failure WHERE user_id = ?1 AND station = ?2", {user, station});
    ctx.exec("UPDATE app_user SET failed_attempts = 0, last_failed_at = NULL WHERE user_id = ?1", {user});
}

void clearAllSignOnFailures(Context& ctx, const QString& user)
{
    ctx.exec("DELETE FROM sign_on_failure WHERE user_id = ?1", {user});
    ctx.exec("UPDATE app_user SET failed_attempts = 0, last_failed_at = NULL WHERE user_id = ?1", {user});
}

} // namespace server::procedures
