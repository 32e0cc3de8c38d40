#include "server/Sessions.h"

#include "platform/Clock.h"
#include "server/Installation.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace server {

namespace {

constexpr int kDefaultIdleMinutes = 120;
// Recorded call ids are kept this long (docs/server.md).
constexpr qint64 kCallRecordSeconds = 24 * 60 * 60;

} // namespace

QString newSessionToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString sessionTokenDigest(const QString& token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

int sessionIdleMinutes(Db& db)
{
    return sessionIdleMinutesOf(installationSetting(db, QStringLiteral("session_idle_minutes")));
}

int sessionIdleMinutesOf(const QString& setting)
{
    bool ok = false;
    const int minutes = setting.trimmed().toInt(&ok);
    return ok && minutes > 0 ? minutes : kDefaultIdleMinutes;
}

QString workstationIdentity(const Caller& caller)
{
    return sessionTokenDigest(caller.host + u'\n' + caller.workstationKey);
}

QString openSession(Db& db, const Session& session, const QDateTime& now, const QString& workstation, bool endSame)
{
    const QDateTime idleSince = now.addSecs(-60LL * sessionIdleMinutes(db));
    db.exec("DELETE FROM server_session WHERE last_seen < ?1", {idleSince});
    db.exec("DELETE FROM server_call WHERE recorded_at < ?1", {now.addSecs(-kCallRecordSeconds)});
    if (endSame)
        db.exec("DELETE FROM server_session WHERE user_id = ?1 AND module_code = ?2 AND workstation_key = ?3",
                {session.user, session.module, workstation});
    const QString token = newSessionToken();
    db.exec("INSERT INTO server_session (token_hash, user_id, user_group, access_level, station, module_code,"
            " opened_at, last_seen, workstation_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7, ?8)",
            {sessionTokenDigest(token), session.user, session.group, session.level, session.workstation,
             session.module, now, workstation.isEmpty() ? QVariant() : QVariant(workstation)});
    return token;
}

void touchSession(Db& db, const QString& token, const QDateTime& now)
{
    db.exec("UPDATE server_session SET last_seen = ?2 WHERE token_hash = ?1", {sessionTokenDigest(token), now});
}

void endSession(Db& db, const QString& token)
{
    db.exec("DELETE FROM server_session WHERE token_hash = ?1", {sessionTokenDigest(token)});
}

void endSessionsOfUser(Db& db, const QString& user)
{
    db.exec("DELETE FROM server_session WHERE user_id = ?1", {user});
}

bool sessionElsewhere(Db& db, const QString& user, const QString& workstation, const QDateTime& now)
{
    const QDateTime idleSince = now.addSecs(-60LL * sessionIdleMinutes(db));
    return db
               .scalar("SELECT count(*) FROM server_session WHERE user_id = ?1 AND workstation_key <> ?2"
                       " AND last_seen >= ?3",
                       {user, workstation, idleSince})
               .toLongLong()
           > 0;
}

QString openSessionOn(const QString& target, const Session& session, QString* error)
{
    QString token;
    if (!onInstallation(target, error, [&](Db& db) { token = openSession(db, session, platform::now()); }))
        return QString();
    return token;
}

} // namespace server
