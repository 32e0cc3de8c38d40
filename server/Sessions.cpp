/*
 * Keeps sign-on sessions as database rows and works out, for a token's digest, what its user may
 * do at this moment. Opening, touching and ending a session find or write its row by the digest of
 * the token. readStanding joins that row with the user, the group and the group's rights, and adds
 * the counter held in `server_standing`. watchStandings builds the triggers that raise this
 * counter, so that an earlier reading can be checked against it with standingGenerationStatement.
 * Until watchStandings has run, readings come back as not watched. Apart from openSessionOn, the
 * functions start no transaction and work in the caller's.
 */
#include "server/Sessions.h"

#include "platform/Clock.h"
#include "server/Installation.h"
#include "server/Rights.h"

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
    // The range is counted in 32-bit words, so 32 bytes are 8 words. A length that is no multiple
    // of 4 would leave its last bytes uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    // 32 bytes become 43 characters once the padding is left off.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString sessionTokenDigest(const QString& token)
{
    // The hash takes no salt, so that the same token gives the same 64 hex digits and its row can
    // be found by equality.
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
    // Text such as "", "abc" or "1.5" fails to parse, while "0" and "-5" parse but are turned down
    // here; each of them gives 120. " 90 " gives 90, because the text is trimmed first.
    return ok && minutes > 0 ? minutes : kDefaultIdleMinutes;
}

QString workstationIdentity(const Caller& caller)
{
    // The line break keeps the two parts apart: host "ab" with key "c" would otherwise give the
    // same digest as host "a" with key "bc".
    return sessionTokenDigest(caller.host + u'\n' + caller.workstationKey);
}

QString openSession(Db& db, const Session& session, const QDateTime& now, const QString& workstation, bool endSame)
{
    // 60LL makes the product 64-bit, so a very large setting does not overflow an int. With 120
    // minutes the limit lies 7200 seconds before `now`, and a session last seen exactly then is
    // kept, as sessionElsewhere also counts it.
    const QDateTime idleSince = now.addSecs(-60LL * sessionIdleMinutes(db));
    db.exec("DELETE FROM server_session WHERE last_seen < ?1", {idleSince});
    const QDateTime recordedBefore = now.addSecs(-kCallRecordSeconds);
    db.exec("DELETE FROM server_call WHERE recorded_at < ?1", {recordedBefore});
    db.exec("DELETE FROM server_call_answer WHERE recorded_at < ?1", {recordedBefore});
    // This has to come before the insert, or the new session would match and be deleted too. Rows
    // whose workstation_key is NULL never satisfy the equality, so sessions opened without a
    // workstation stay.
    if (endSame)
        db.exec("DELETE FROM server_session WHERE user_id = ?1 AND module_code = ?2 AND workstation_key = ?3",
                {session.user, session.module, workstation});
    const QString token = newSessionToken();
    // ?7 is used twice, so that opened_at and last_seen start out equal. An empty workstation is
    // stored as NULL, which the `<>` in sessionElsewhere never matches.
    db.exec("INSERT INTO server_session (token_hash, user_id, user_group, access_level, station, module_code,"
            " opened_at, last_seen, workstation_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7, ?8)",
            {sessionTokenDigest(token), session.user, session.group, session.level, session.workstation,
             session.module, now, workstation.isEmpty() ? QVariant() : QVariant(workstation)});
    return token;
}

void touchSession(Db& db, const QString& token, const QDateTime& now)
{
    // A token without a row updates nothing, and the caller is not told. The triggers of
    // watchStandings leave last_seen out, so marking a session seen does not outdate readings of
    // its standing.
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
    // Idle rows stay in the table until the next openSession clears them, so the limit has to be
    // applied here as well.
    const QDateTime idleSince = now.addSecs(-60LL * sessionIdleMinutes(db));
    return db
               .scalar("SELECT count(*) FROM server_session WHERE user_id = ?1 AND workstation_key <> ?2"
                       " AND last_seen >= ?3",
                       {user, workstation, idleSince})
               .toLongLong()
           > 0;
}

bool Standing::holdsMenu(const QStringList& options) const
{
    // "*" grants the menu even when `options` is empty. Without it one matching option is enough,
    // an empty list gives false, and the comparison is case-sensitive.
    if (menus.contains(QStringLiteral("*")))
        return true;
    for (const QString& option : options)
        if (menus.contains(option))
            return true;
    return false;
}

namespace {

// Recorded once the watch stands (with the schema rules' fingerprint).
const QString kWatchedSetting = QStringLiteral("standings_watched");

// One row per menu option ('M') and granted tool ('T') of the group (one with neither
// when it holds none).
const QByteArray kStandingStatement =
    "SELECT s.user_id, s.user_group, s.access_level, s.station, s.module_code, s.last_seen,"
    " (SELECT i.value FROM installation i WHERE i.setting = 'session_idle_minutes') AS idle_minutes,"
    " u.user_id AS known_user, u.status AS user_status, u.user_group AS standing_group,"
    " g.access_level AS standing_level, g.status AS group_status,"
    " (SELECT w.generation FROM server_standing w WHERE w.id = 1) AS generation,"
    " (SELECT i.value FROM installation i WHERE i.setting = 'standings_watched') AS watched,"
    " h.item, h.kind, s.must_change"
    " FROM server_session s LEFT JOIN app_user u ON u.user_id = s.user_id"
    " LEFT JOIN user_group g ON g.user_group = CASE WHEN u.user_id IS NULL THEN s.user_group ELSE u.user_group END"
    " LEFT JOIN (SELECT m.user_group, m.menu_key AS item, 'M' AS kind FROM user_group_menu m"
    " UNION ALL SELECT t.user_group, t.param_code, 'T' FROM user_group_access_control t"
    " WHERE t.param_group = '" + QByteArray(kUtilityToolGroup) + "') h"
    " ON h.user_group = CASE WHEN u.user_id IS NULL THEN s.user_group ELSE u.user_group END"
    " WHERE s.token_hash = ?1";

} // namespace

StandingRead readStanding(Db& db, const QString& tokenDigest)
{
    // The columns are read by position below, so a change to the order of the SELECT list must be
    // carried into these numbers. Each row repeats the session, user and group columns and differs
    // only in item (14) and kind (15): a group with two menu options and one tool gives three
    // rows.
    const platform::ResultTable rows = db.query(kStandingStatement, {tokenDigest});
    StandingRead read;
    if (rows.rows.isEmpty())
        return read;
    const QVariantList& row = rows.rows.first();
    read.lastSeenMs = row.value(5).toDateTime().toMSecsSinceEpoch();
    // The limit is in milliseconds, to match lastSeenMs: 120 minutes are 7,200,000.
    read.idleMs = 60'000LL * sessionIdleMinutesOf(row.value(6).toString());
    read.generation = row.value(12).toLongLong();
    // A missing counter row reads as generation 0, which looks like a real value; the NULL test
    // tells them apart. The setting's value is not compared here, only its presence.
    read.watched = !row.value(12).isNull() && !row.value(13).isNull();
    Standing standing;
    standing.session = Session{row.value(0).toString(), row.value(1).toString(), row.value(2).toInt(),
                               row.value(3).toString(), row.value(4).toString(), QString()};
    // The rights are those of the user's group as it stands: a user moved to another
    // group, or disabled, acts with what he has now. A user the installation does not know
    // keeps the session's group, at that group's level.
    if (row.value(7).isNull()) {
        // When the group has no row either, the level recorded at the sign-on stays.
        if (!row.value(10).isNull())
            standing.session.level = groupLevel(standing.session.group, row.value(10));
    } else {
        // A user whose group has no row is inactive too, since the NULL status reads as empty
        // text. An inactive standing keeps the group and level of the sign-on, while the menus and
        // tools below come from the user's present group, so `active` has to be checked before any
        // of them is used.
        standing.active = row.value(8).toString() == u"ACTIVE" && row.value(11).toString() == u"ACTIVE";
        if (standing.active) {
            standing.session.group = row.value(9).toString();
            standing.session.level = groupLevel(standing.session.group, row.value(10));
        }
    }
    standing.session.mustChangePassword = row.value(16).toString() == u"Y";
    for (const QVariantList& held : rows.rows) {
        if (held.value(14).isNull())
            continue;
        // Tool codes are folded to upper case, so look them up in upper case; menu options keep
        // their stored spelling.
        if (held.value(15).toString() == u"T")
            standing.tools.insert(held.value(14).toString().toUpper());
        else
            standing.menus.insert(held.value(14).toString());
    }
    read.standing = std::move(standing);
    return read;
}

QByteArray standingGenerationStatement(Engine engine)
{
    // Only the PostgreSQL text takes a parameter. SQLite's has no ?1, so binding a value to it
    // fails, and the caller compares the returned number itself.
    return engine == Engine::Postgres ? QByteArrayLiteral("SELECT torveka_standing_holds(?1) AS generation")
                                      : QByteArrayLiteral("SELECT generation FROM server_standing WHERE id = 1");
}

namespace {

// What a standing rests on: per table, the columns whose change raises the generation
// (every column when none are named, every column but those in `except`), and a
// condition on the row when only some rows count.
struct Watched {
    const char* table;
    QStringList columns;
    QStringList except;
    QByteArray rows; // a condition on the row ("%1": OLD or NEW), or empty
    bool inserts = true;
};

QList<Watched> watchedTables()
{
    // Whatever kStandingStatement reads to decide a standing needs its entry here. A table or
    // column added there alone could change while a kept reading still passes as current.
    return {
        {"app_user", {QStringLiteral("user_id"), QStringLiteral("user_group"), QStringLiteral("status")}, {}, {}},
        {"user_group", {QStringLiteral("user_group"), QStringLiteral("access_level"), QStringLiteral("status")}, {},
         {}},
        {"user_group_menu", {}, {}, {}},
        {"user_group_access_control", {}, {}, "%1.param_group = '" + QByteArray(kUtilityToolGroup) + "'"},
        // A new session is nobody's yet; one marked seen changes nothing a call is let in on.
        {"server_session", {}, {QStringLiteral("last_seen")}, {}, false},
        {"installation", {QStringLiteral("value")}, {}, "%1.setting = 'session_idle_minutes'"},
    };
}

QByteArray quotedName(const QString& name)
{
    // A quote inside the name is doubled: a"b becomes "a""b".
    return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}

} // namespace

void watchStandings(Db& db)
{
    const bool sqlite = db.engine() == Engine::Sqlite;
    // One script: the old triggers go, the new ones come.
    QByteArray script;
    if (!sqlite) {
        // Raised in the changing transaction at its commit, so that the counter's row is the
        // last lock a change takes and two changes never wait for each other's.
        script += "CREATE OR REPLACE FUNCTION torveka_standing_changed() RETURNS trigger LANGUAGE plpgsql AS $$"
                  " BEGIN UPDATE server_standing SET generation = generation + 1 WHERE id = 1; RETURN NULL; END $$;\n"
                  "CREATE OR REPLACE FUNCTION torveka_standing_holds(expected bigint) RETURNS bigint"
                  " LANGUAGE plpgsql STABLE AS $$ DECLARE current bigint; BEGIN"
                  " SELECT generation INTO current FROM server_standing WHERE id = 1;"
                  " IF current IS DISTINCT FROM expected THEN RAISE EXCEPTION USING MESSAGE ="
                  " 'The standing of the session changed.', ERRCODE = '"
                  + QByteArray(kStandingChangedState) + "'; END IF; RETURN current; END $$;\n";
        // The old triggers are found by their name prefix in the catalogue, not through
        // watchedTables(), so those of a table no longer listed go as well. Any other trigger in
        // the schema whose name starts with `standing_` would go with them.
        for (const QVariantList& row :
             db.query("SELECT t.relname::text, g.tgname::text FROM pg_trigger g JOIN pg_class t ON t.oid = g.tgrelid"
                      " JOIN pg_namespace n ON n.oid = t.relnamespace"
                      " WHERE n.nspname = current_schema() AND g.tgname LIKE 'standing\\_%'")
                 .rows)
            script += "DROP TRIGGER " + quotedName(row.value(1).toString()) + " ON " + quotedName(row.value(0).toString())
                      + ";\n";
    } else {
        // SQLite's LIKE has no escape character unless one is named. Unescaped, `_` stands for any
        // character, and a trigger called "standingsx" would be dropped too.
        for (const QString& trigger : db.texts("SELECT name FROM sqlite_master WHERE type = 'trigger'"
                                               " AND name LIKE 'standing\\_%' ESCAPE '\\'"))
            script += "DROP TRIGGER IF EXISTS " + quotedName(trigger) + ";\n";
    }
    const QByteArray bump = sqlite ? "BEGIN UPDATE server_standing SET generation = generation + 1 WHERE id = 1; END"
                                   : "EXECUTE FUNCTION torveka_standing_changed()";
    for (const Watched& watched : watchedTables()) {
        const QString table = db.tableName(QLatin1String(watched.table));
        // A table the schema does not have is passed over, so that it does not fail the whole
        // script.
        if (table.isEmpty())
            continue;
        QStringList columns = watched.columns;
        // The columns are listed as they are now; one added to the table later is compared only
        // after this has run again.
        if (columns.isEmpty())
            for (const QString& column : db.columnNames(table))
                if (!watched.except.contains(column, Qt::CaseInsensitive))
                    columns << column;
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            if (!watched.inserts && qstrcmp(event, "INSERT") == 0)
                continue;
            // For example standing_app_user_update. The prefix is what the next run searches for
            // when it drops the old triggers.
            const QByteArray name = quotedName(QStringLiteral("standing_%1_%2").arg(table, QLatin1String(event)).toLower());
            QByteArrayList conditions;
            // A row that moves out of the rows that count counts too.
            if (!watched.rows.isEmpty()) {
                const QByteArray before = "(" + QByteArray(watched.rows).replace("%1", "OLD") + ")";
                const QByteArray after = "(" + QByteArray(watched.rows).replace("%1", "NEW") + ")";
                // A deleted row has only OLD and an inserted one only NEW, so each event may name
                // just the side it has.
                conditions << (qstrcmp(event, "DELETE") == 0   ? before
                               : qstrcmp(event, "INSERT") == 0 ? after
                                                               : "(" + before + " OR " + after + ")");
            }
            if (qstrcmp(event, "UPDATE") == 0) {
                // Both operators treat NULL as a comparable value. With `<>`, a change from NULL
                // to a value would give NULL and the trigger would not fire. An update that writes
                // the same values back leaves the generation alone.
                QByteArrayList changed;
                for (const QString& column : columns)
                    changed << "OLD." + quotedName(column) + (sqlite ? " IS NOT NEW." : " IS DISTINCT FROM NEW.")
                                   + quotedName(column);
                conditions << "(" + changed.join(" OR ") + ")";
            }
            // PostgreSQL demands parentheses around the WHEN condition. An insert or delete on a
            // table without a row condition gets no WHEN and fires for every row.
            const QByteArray when = conditions.isEmpty() ? QByteArray()
                                    : sqlite             ? " WHEN " + conditions.join(" AND ")
                                                         : " WHEN (" + conditions.join(" AND ") + ")";
            script += sqlite ? "CREATE TRIGGER " + name + " AFTER " + event + " ON " + quotedName(table) + when + " "
                                   + bump + ";\n"
                             : "CREATE CONSTRAINT TRIGGER " + name + " AFTER " + event + " ON " + quotedName(table)
                                   + " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW" + when + " " + bump + ";\n";
        }
    }
    db.execScript(script);
    // Written after the script, so that the setting is there only once the triggers are. Its name
    // must stay the same as the literal 'standings_watched' in kStandingStatement, or readStanding
    // would never report a watch.
    db.exec("INSERT INTO installation (setting, value) VALUES (?1, ?2)"
            " ON CONFLICT (setting) DO UPDATE SET value = excluded.value",
            {kWatchedSetting, schemaRulesFingerprint(db)});
}

QString openSessionOn(const QString& target, const Session& session, QString* error)
{
    QString token;
    // The token is already set when the work succeeds but the transaction then fails, so the
    // failure path returns an empty string and not `token`, whose row was not kept. No workstation
    // is passed, so workstation_key is NULL and no live session of the user is ended.
    if (!onInstallation(target, error, [&](Db& db) { token = openSession(db, session, platform::now()); }))
        return QString();
    return token;
}

} // namespace server
