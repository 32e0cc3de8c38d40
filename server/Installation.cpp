#include "server/Installation.h"

#include "platform/Clock.h"
#include "server/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <mutex>
#include <sqlite3.h>

namespace server {

namespace {

constexpr int kInstallBusyTimeoutMs = 10000;

// The schema scripts are compiled in as the resource folder :/server/schema.
QList<SchemaScript> loadSchemaScripts()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)_[A-Za-z0-9_]+\\.sql$"));
    QList<SchemaScript> scripts;
    const QDir dir(QStringLiteral(":/server/schema"));
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        const auto match = pattern.match(file);
        if (!match.hasMatch())
            continue;
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        scripts.append({match.captured(1).toInt(), file, f.readAll()});
    }
    std::sort(scripts.begin(), scripts.end(),
              [](const SchemaScript& a, const SchemaScript& b) { return a.version < b.version; });
    return scripts;
}

struct InitStepEntry {
    QString name;
    InitStep step;
};

std::vector<InitStepEntry>& initSteps()
{
    static std::vector<InitStepEntry> steps;
    return steps;
}

std::mutex& initStepsMutex()
{
    static std::mutex m;
    return m;
}

void rollbackQuietly(SqliteDb& db)
{
    if (!sqlite3_get_autocommit(db.handle())) {
        try {
            db.exec("ROLLBACK");
        } catch (...) {
        }
    }
}

QString now()
{
    return storedDateTime(platform::now());
}

void storeAccount(SqliteDb& db, const Account& account, int iterations)
{
    const QString hash = hashPassword(account.password, iterations);
    const qint64 changed =
        db.exec("UPDATE server_account SET password_hash = ?2, changed_at = ?3 WHERE uid = ?1",
                {account.uid, hash, now()});
    if (changed == 0)
        db.exec("INSERT INTO server_account (uid, password_hash, created_at) VALUES (?1, ?2, ?3)",
                {account.uid, hash, now()});
}

QString checkAccountFields(const Account& account)
{
    static const QRegularExpression uidPattern(QStringLiteral("^[A-Za-z0-9_.@-]{1,128}$"));
    if (!uidPattern.match(account.uid).hasMatch())
        return QStringLiteral("The account name '%1' is not valid (letters, digits, "
                              "'_', '.', '@', '-').")
            .arg(account.uid);
    if (account.password.isEmpty())
        return QStringLiteral("The account '%1' needs a password.").arg(account.uid);
    return QString();
}

} // namespace

const QList<SchemaScript>& schemaScripts()
{
    static const QList<SchemaScript> scripts = loadSchemaScripts();
    return scripts;
}

int latestSchemaVersion()
{
    const auto& scripts = schemaScripts();
    return scripts.isEmpty() ? 0 : scripts.last().version;
}

int migrate(SqliteDb& db, int upToVersion)
{
    db.execScript("CREATE TABLE IF NOT EXISTS schema_version ("
                  " version INTEGER PRIMARY KEY,"
                  " name TEXT NOT NULL,"
                  " applied_at DATETIME NOT NULL)");
    const qint64 current = db.scalar("SELECT coalesce(max(version), 0) FROM schema_version").toLongLong();
    if (current >= std::min(latestSchemaVersion(), upToVersion))
        return 0;
    int applied = 0;
    for (const SchemaScript& script : schemaScripts()) {
        if (script.version > upToVersion)
            break;
        // Another workstation may be migrating the same file: take the write lock first,
        // then look again.
        db.exec("BEGIN IMMEDIATE");
        try {
            if (db.scalar("SELECT 1 FROM schema_version WHERE version = ?1", {script.version})
                    .isNull()) {
                db.execScript(script.sql);
                db.exec("INSERT INTO schema_version (version, name, applied_at) VALUES (?1, ?2, ?3)",
                        {script.version, script.name, now()});
                ++applied;
            }
            db.exec("COMMIT");
        } catch (...) {
            rollbackQuietly(db);
            throw;
        }
    }
    return applied;
}

void registerInitStep(const QString& name, InitStep step)
{
    std::lock_guard lock(initStepsMutex());
    auto& steps = initSteps();
    for (auto& entry : steps) {
        if (entry.name == name) {
            entry.step = std::move(step);
            return;
        }
    }
    steps.push_back({name, std::move(step)});
}

bool isInstallation(SqliteDb& db)
{
    return db.tableExists(QStringLiteral("installation"))
           && !installationSetting(db, QStringLiteral("database_name")).isEmpty();
}

QString installationSetting(SqliteDb& db, const QString& setting)
{
    return db.scalar("SELECT value FROM installation WHERE setting = ?1", {setting}).toString();
}

bool checkAccount(SqliteDb& db, const QString& uid, const QString& password)
{
    const QVariant hash =
        db.scalar("SELECT password_hash FROM server_account WHERE uid = ?1", {uid.trimmed()});
    return !hash.isNull() && verifyPassword(password, hash.toString());
}

bool createInstallation(const QString& path, const InstallationOptions& options, QString* error)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (options.databaseName.trimmed().isEmpty())
        return fail(QStringLiteral("The installation needs a database name."));
    if (options.accounts.isEmpty())
        return fail(QStringLiteral("The installation needs at least one account."));
    for (const Account& account : options.accounts) {
        const QString problem = checkAccountFields(account);
        if (!problem.isEmpty())
            return fail(problem);
    }
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("'%1' exists already; an installation is never written "
                                   "over.")
                        .arg(path));
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return fail(QStringLiteral("The folder '%1' does not exist.").arg(info.absolutePath()));

    registerBuiltinProcedures();
    QString why;
    auto db = SqliteDb::open(path, true, &why);
    if (!db)
        return fail(why);
    bool ok = false;
    try {
        db->configure(kInstallBusyTimeoutMs);
        migrate(*db);
        db->exec("BEGIN IMMEDIATE");
        db->exec("INSERT INTO installation (setting, value) VALUES ('database_name', ?1)",
                 {options.databaseName.trimmed()});
        db->exec("INSERT INTO installation (setting, value) VALUES ('created_at', ?1)", {now()});
        for (const Account& account : options.accounts)
            storeAccount(*db, account, options.passwordIterations);
        std::vector<InitStepEntry> steps;
        {
            std::lock_guard lock(initStepsMutex());
            steps = initSteps();
        }
        for (const auto& entry : steps) {
            Context context(*db, options.accounts.first().uid, entry.name);
            entry.step(context, options);
        }
        db->exec("COMMIT");
        ok = true;
    } catch (const SqliteError& e) {
        why = e.message();
    } catch (const ProcedureError& e) {
        why = e.message();
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    }
    if (!ok) {
        rollbackQuietly(*db);
        db.reset();
        // Leave nothing half made behind.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        return fail(QStringLiteral("The installation could not be created: %1").arg(why));
    }
    return true;
}

namespace {

std::unique_ptr<SqliteDb> openInstallation(const QString& path, QString* error)
{
    auto db = SqliteDb::open(path, false, error);
    if (!db)
        return nullptr;
    try {
        db->configure(kInstallBusyTimeoutMs);
        if (!isInstallation(*db)) {
            if (error)
                *error = QStringLiteral("'%1' is not an installation file.").arg(path);
            return nullptr;
        }
    } catch (const SqliteError& e) {
        if (error)
            *error = QStringLiteral("'%1' cannot be read: %2").arg(path, e.message());
        return nullptr;
    }
    return db;
}

} // namespace

bool migrateInstallation(const QString& path, int* applied, QString* error)
{
    auto db = openInstallation(path, error);
    if (!db)
        return false;
    try {
        const int n = migrate(*db);
        if (applied)
            *applied = n;
        return true;
    } catch (const SqliteError& e) {
        if (error)
            *error = QStringLiteral("The migration failed: %1").arg(e.message());
        return false;
    }
}

bool setAccountPassword(const QString& path, const Account& account, int iterations,
                        QString* error)
{
    const QString problem = checkAccountFields(account);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    auto db = openInstallation(path, error);
    if (!db)
        return false;
    try {
        migrate(*db);
        db->exec("BEGIN IMMEDIATE");
        storeAccount(*db, account, iterations);
        db->exec("COMMIT");
        return true;
    } catch (const SqliteError& e) {
        rollbackQuietly(*db);
        if (error)
            *error = e.message();
        return false;
    }
}

} // namespace server
