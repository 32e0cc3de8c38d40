/*
 * Creates installations, checks them and brings their schema up to date. The schema comes from
 * numbered scripts compiled into the program, and schema_version records those applied, so migrate
 * runs just the missing ones, under a schema lock shared with other workstations.
 * createInstallation builds schema, settings, accounts and registered steps in one transaction,
 * and a file gets its final name only afterwards. The functions that work on an existing
 * installation open it through openInstallation, which checks but doesn't migrate. The process
 * shares two things: the script list, loaded once, and the list of creation steps, guarded by a
 * mutex.
 */
#include "server/Installation.h"

#include "platform/Clock.h"
#include "server/Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <mutex>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace server {

namespace {

// The schema scripts are compiled in as the resource folder :/server/schema.
QList<SchemaScript> loadSchemaScripts()
{
    // The digits before the first underscore are the script's version: "0012_orders.sql" is
    // version 12. Files named otherwise are left out.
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
    // The folder is listed by name, where "10_b.sql" comes before "9_a.sql"; scripts must run by
    // number, and latestSchemaVersion relies on the last one being the highest.
    std::sort(scripts.begin(), scripts.end(),
              [](const SchemaScript& a, const SchemaScript& b) { return a.version < b.version; });
    return scripts;
}

struct InitStepEntry {
    QString name;
    InitStep step;
};

// A static inside a function is built on first use, so a step can be registered even while other
// static objects are still being initialised.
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

QString now()
{
    return storedDateTime(platform::now());
}

// Answers the problem as text, empty when there is none. The name must be 1 to 63 of the listed
// characters: "shop.admin" passes, "shop admin" does not.
QString checkAccountFields(const Account& account)
{
    static const QRegularExpression uidPattern(QStringLiteral("^[A-Za-z0-9_.@-]{1,63}$"));
    if (!uidPattern.match(account.uid).hasMatch())
        return QStringLiteral("The account name '%1' is not valid (letters, digits, "
                              "'_', '.', '@', '-').")
            .arg(account.uid);
    if (account.password.isEmpty())
        return QStringLiteral("The account '%1' needs a password.").arg(account.uid);
    return QString();
}

void createVersionTable(Db& db)
{
    // IF NOT EXISTS lets this run again, or after another workstation has made the table. The
    // primary key keeps a version from being recorded twice.
    db.execScript("CREATE TABLE IF NOT EXISTS schema_version ("
                  " version INTEGER PRIMARY KEY,"
                  " name TEXT NOT NULL,"
                  " applied_at TIMESTAMP NOT NULL)");
}

QSet<int> appliedVersions(Db& db)
{
    QSet<int> versions;
    for (const QVariantList& row : db.query("SELECT version FROM schema_version").rows)
        versions.insert(row.value(0).toInt());
    return versions;
}

// Inside the caller's write transaction, after lockSchema: applies the script unless
// another workstation has meanwhile. True when it was applied here.
bool applyScript(Db& db, const SchemaScript& script)
{
    if (!db.scalar("SELECT 1 FROM schema_version WHERE version = ?1", {script.version}).isNull())
        return false;
    // Script and record belong to the same transaction, so after a failure neither remains and the
    // script is tried again next time.
    db.execScript(db.adaptScript(script.sql));
    db.exec("INSERT INTO schema_version (version, name, applied_at) VALUES (?1, ?2, ?3)",
            {script.version, script.name, now()});
    return true;
}

QString existsMessage(const QString& target)
{
    return QStringLiteral("'%1' exists already; an installation is never written over.").arg(target);
}

// Renames `from` to `to` unless `to` exists, in one step of the file system.
bool renameNoReplace(const QString& from, const QString& to, QString* why)
{
#ifdef Q_OS_WIN
    // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists.
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()), MOVEFILE_WRITE_THROUGH))
        return true;
    *why = QStringLiteral("error %1").arg(GetLastError());
    return false;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef Q_OS_LINUX
    // The kernel checks and renames in one step, so a file that appears at the last moment makes
    // this fail rather than be replaced.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL and ENOSYS mean that the file system or the kernel lacks this kind of rename, so the
    // link below is tried. Another error, such as EEXIST for a taken name, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    // A file system without that rename: a second name fails when `to` exists.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        // The file has gained its final name and lost the old one; its content was not copied.
        return true;
    }
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
#endif
}

// A PostgreSQL database keeps text in the order and the letter case SQLite does only
// with the C collation and UTF-8.
} // namespace

// Expects the caller's open write transaction and doesn't commit, so the caller's rollback undoes
// the whole schema. The lock comes first, the version table before the scripts that are recorded
// in it, and the rules last, when the tables they follow exist.
void buildSchema(Db& db)
{
    db.lockSchema();
    db.prepareSchema();
    createVersionTable(db);
    for (const SchemaScript& script : schemaScripts())
        applyScript(db, script);
    applySchemaRules(db);
}

// Answers the problem as text, empty when the database suits. To be called on PostgreSQL only,
// since it reads that server's catalogue.
QString postgresDatabaseProblem(Db& db)
{
    const platform::ResultTable rows =
        db.query("SELECT datcollate::text, pg_encoding_to_char(encoding)::text FROM pg_database"
                 " WHERE datname = current_database()");
    if (rows.rows.isEmpty())
        return QString();
    const QString collate = rows.rows.first().value(0).toString();
    const QString encoding = rows.rows.first().value(1).toString();
    // POSIX is another name for the C collation. A database with en_US.UTF-8 is refused even
    // though its encoding is UTF8.
    if ((collate != u"C" && collate != u"POSIX") || encoding != u"UTF8")
        return QStringLiteral("The database has the collation %1 and the encoding %2; an installation needs "
                              "the C collation and UTF8 (CREATE DATABASE ... TEMPLATE template0 "
                              "ENCODING 'UTF8' LOCALE 'C').")
            .arg(collate, encoding);
    return QString();
}

const QList<SchemaScript>& schemaScripts()
{
    // Loaded on the first call and shared from then on; the language lets only one thread do the
    // loading.
    static const QList<SchemaScript> scripts = loadSchemaScripts();
    return scripts;
}

int latestSchemaVersion()
{
    const auto& scripts = schemaScripts();
    return scripts.isEmpty() ? 0 : scripts.last().version;
}

// Answers how many scripts this call applied. One transaction per script: if the third of five
// fails, the first two stay and the next run starts at the third. With scripts 1, 2 and 5 and
// records of 1 and 5, only 2 runs and the answer is 1.
int migrate(Db& db, const QList<SchemaScript>& scripts)
{
    if (!db.tableExists(QStringLiteral("schema_version"))) {
        // The table gets a transaction of its own because appliedVersions reads it next. If
        // another workstation creates it between the test and the lock, createVersionTable changes
        // nothing.
        db.begin(Access::Write);
        try {
            db.lockSchema();
            db.prepareSchema();
            createVersionTable(db);
            db.commit();
        } catch (...) {
            // Catches whatever was thrown so that no transaction stays open, then passes it on to
            // the caller.
            db.rollback();
            throw;
        }
    }
    // Every script not yet recorded, whatever its number: areas number their scripts in
    // ranges and land in any order, so a lower number may arrive after a higher one.
    const QSet<int> applied = appliedVersions(db);
    // Only a list of candidates, as it is drawn up without the lock; applyScript looks again under
    // it.
    QList<SchemaScript> missing;
    for (const SchemaScript& script : scripts)
        if (!applied.contains(script.version))
            missing.append(script);
    int count = 0;
    bool prepared = false;
    for (const SchemaScript& script : std::as_const(missing)) {
        // Another workstation may be migrating the same database: take the schema lock
        // first, then look again.
        db.begin(Access::Write);
        try {
            db.lockSchema();
            // Needed once per run and only when there is a script to apply, so it shares the first
            // script's transaction.
            if (!prepared) {
                db.prepareSchema();
                prepared = true;
            }
            // A script that another workstation applied meanwhile is not counted, and the commit
            // then only releases the lock.
            if (applyScript(db, script))
                ++count;
            db.commit();
        } catch (...) {
            db.rollback();
            throw;
        }
    }
    // The rules follow the schema. Best effort: an installation that cannot be written (a
    // read-only file) is still read as it is.
    if (db.tableExists(QStringLiteral("installation")) && !schemaRulesApplied(db)) {
        db.begin(Access::Write);
        try {
            db.lockSchema();
            // Asked again under the lock, since another workstation may have applied the rules
            // since the first look.
            if (!schemaRulesApplied(db))
                applySchemaRules(db);
            db.commit();
        } catch (const StorageError&) {
            db.rollback();
            // If scripts were applied just now, the database can be written and the failure is a
            // real one. With a count of 0 it may be a read-only installation, which stays usable.
            if (count > 0)
                throw;
        }
    }
    return count;
}

// The limit is included: with scripts 1, 2, 3 and 5, a limit of 3 leaves out 5 alone.
int migrate(Db& db, int upToVersion)
{
    QList<SchemaScript> scripts;
    for (const SchemaScript& script : schemaScripts())
        if (script.version <= upToVersion)
            scripts.append(script);
    return migrate(db, scripts);
}

// Steps run in the order they were first registered. Registering a name again replaces the step
// but keeps its place, so a repeated registration doesn't run it twice.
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

bool isInstallation(Db& db)
{
    // The table is tested first because reading the setting fails without it. A table without a
    // database name doesn't count as an installation.
    return db.tableExists(QStringLiteral("installation"))
           && !installationSetting(db, QStringLiteral("database_name")).isEmpty();
}

QString newerSchemaProblem(Db& db)
{
    if (!db.tableExists(QStringLiteral("schema_version")))
        return QString();
    // An empty table gives NULL, which becomes 0 and so is no problem. With 12 recorded and 10
    // known, the message names both.
    const int recorded = db.scalar("SELECT max(version) FROM schema_version").toInt();
    const int known = latestSchemaVersion();
    if (recorded <= known)
        return QString();
    return QStringLiteral("'%1' has schema version %2, and this program knows versions up to %3 only: a newer "
                          "program has changed it. Use a program of that release or later.")
        .arg(db.location())
        .arg(recorded)
        .arg(known);
}

// A setting that isn't there reads as an empty text, so callers can't tell it from one stored
// empty.
QString installationSetting(Db& db, const QString& setting)
{
    return db.scalar("SELECT value FROM installation WHERE setting = ?1", {setting}).toString();
}

// Checks the options first, then prepares a file to build in if the target is one, fills it in one
// transaction, closes it and renames it. A PostgreSQL target is done at the commit.
bool createInstallation(const QString& target, const InstallationOptions& options, QString* error)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // The options are checked before the target is touched, so bad ones leave no file behind.
    if (options.databaseName.trimmed().isEmpty())
        return fail(QStringLiteral("The installation needs a database name."));
    if (options.accounts.isEmpty())
        return fail(QStringLiteral("The installation needs at least one account."));
    for (const Account& account : options.accounts) {
        const QString problem = checkAccountFields(account);
        if (!problem.isEmpty())
            return fail(problem);
    }
    const bool file = !isConnectString(target);
    // A new file is built under a name of its own beside the target, created owner-only,
    // and takes the target's name only when it is complete and no other file has taken
    // that name meanwhile: two runs at once never delete or overwrite each other's file.
    QString building;
    if (file) {
        // Only an early answer that saves the work; the rename at the end is what decides.
        if (QFileInfo::exists(target))
            return fail(existsMessage(target));
        const QFileInfo info(target);
        if (!info.absoluteDir().exists())
            return fail(QStringLiteral("The folder '%1' does not exist.").arg(info.absolutePath()));
        // Qt replaces the XXXXXX, so "shop.db" is built as something like "shop.db.aB3xYz.new".
        // Lying in the same folder, it can take the final name without being copied to another
        // file system.
        QTemporaryFile temporary(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX.new")));
        // The object ends with this block, but the file must stay for openStorage to fill.
        temporary.setAutoRemove(false);
        if (!temporary.open())
            return fail(QStringLiteral("The installation could not be created in '%1': %2")
                            .arg(info.absolutePath(), temporary.errorString()));
        building = temporary.fileName();
        // Owner-only whatever the umask, as the settings file; SQLite gives its journal
        // files the same mode.
        temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Covers the journal files SQLite may leave beside the database; removing one that isn't there
    // does no harm.
    auto removeBuilding = [&] {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(building + suffix);
    };

    registerBuiltinProcedures();
    QString why;
    auto db = openStorage(file ? building : target, true, kInstallBusyTimeoutMs, &why);
    if (!db) {
        if (file)
            removeBuilding();
        return fail(why);
    }
    bool ok = false;
    try {
        // Both refusals return before the transaction begins and concern a database rather than a
        // file, so there is nothing to undo or remove.
        if (db->engine() == Engine::Postgres) {
            if (db->tableExists(QStringLiteral("installation")))
                return fail(QStringLiteral("The database %1 holds an installation already; an installation is "
                                           "never written over.")
                                .arg(db->location()));
            const QString problem = postgresDatabaseProblem(*db);
            if (!problem.isEmpty())
                return fail(problem);
        }
        // Schema, settings, accounts and demo data in one transaction: a failure leaves
        // nothing half made (both engines change their schema transactionally).
        db->begin(Access::Write);
        // Must come first: the scripts create the tables that the settings and accounts go into.
        buildSchema(*db);
        db->exec("INSERT INTO installation (setting, value) VALUES ('database_name', ?1)",
                 {options.databaseName.trimmed()});
        db->exec("INSERT INTO installation (setting, value) VALUES ('created_at', ?1)", {now()});
        for (const Account& account : options.accounts)
            db->storeAccount(account.uid, db->accountSecret(account.uid, account.password, options.passwordIterations));
        std::vector<InitStepEntry> steps;
        {
            // The list is copied under the lock and run without it, so a step that calls
            // registerInitStep doesn't wait for a mutex its own thread holds.
            std::lock_guard lock(initStepsMutex());
            steps = initSteps();
        }
        for (const auto& entry : steps) {
            // Steps act as the first account, under their own name and in the same transaction, so
            // one that throws undoes the schema and accounts too.
            Context context(*db, options.accounts.first().uid, entry.name);
            entry.step(context, options);
        }
        db->commit();
        // Reached only after the commit; an exception caught below leaves it false and leads to
        // the clean-up.
        ok = true;
    } catch (const StorageError& e) {
        why = e.message();
    } catch (const ProcedureError& e) {
        why = e.message();
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    }
    if (!ok) {
        // Roll back, close, then delete: Windows doesn't delete a file that is still open.
        db->rollback();
        db.reset();
        if (file)
            removeBuilding();
        return fail(QStringLiteral("The installation could not be created: %1").arg(why));
    }
    if (!file)
        return true;
    // Closing the last connection folds the journal into the file.
    db.reset();
    QString renameProblem;
    if (!renameNoReplace(building, target, &renameProblem)) {
        removeBuilding();
        // A target that exists now was made by someone else during the build, which explains the
        // failure better than the system's error; otherwise that error is given.
        return fail(QFileInfo::exists(target) ? existsMessage(target)
                                              : QStringLiteral("The installation could not be created: %1")
                                                    .arg(renameProblem));
    }
    return true;
}

// Makes sure the target is an installation this program knows, and changes nothing in its schema.
// Callers that need the current schema run migrate themselves.
std::unique_ptr<Db> openInstallation(const QString& target, QString* error)
{
    auto db = openStorage(target, false, kInstallBusyTimeoutMs, error);
    if (!db)
        return nullptr;
    try {
        if (!isInstallation(*db)) {
            if (error)
                *error = QStringLiteral("'%1' is not an installation.").arg(db->location());
            return nullptr;
        }
        const QString newer = newerSchemaProblem(*db);
        if (!newer.isEmpty()) {
            if (error)
                *error = newer;
            return nullptr;
        }
    } catch (const StorageError& e) {
        if (error)
            *error = QStringLiteral("'%1' cannot be read: %2").arg(db->location(), e.message());
        return nullptr;
    }
    return db;
}

// Runs `work` in one write transaction. `work` must not commit; it gives up by throwing
// StorageError or ProcedureError, whose message goes into `error` while its changes are rolled
// back.
bool onInstallation(const QString& target, QString* error, const std::function<void(Db&)>& work)
{
    auto db = openInstallation(target, error);
    if (!db)
        return false;
    try {
        db->begin(Access::Write);
        work(*db);
        db->commit();
        return true;
    } catch (const StorageError& e) {
        if (error)
            *error = e.message();
    } catch (const ProcedureError& e) {
        if (error)
            *error = e.message();
    }
    // Reached only from the two handlers above, as success has already returned.
    db->rollback();
    return false;
}

bool migrateInstallation(const QString& target, int* applied, QString* error)
{
    auto db = openInstallation(target, error);
    if (!db)
        return false;
    try {
        const int n = migrate(*db);
        // 0 when the schema was up to date already; `applied` may be null and is left untouched on
        // failure.
        if (applied)
            *applied = n;
        return true;
    } catch (const StorageError& e) {
        if (error)
            *error = QStringLiteral("The migration failed: %1").arg(e.message());
        return false;
    }
}

bool setAccountPassword(const QString& target, const Account& account, int iterations, QString* error)
{
    // The same rules as at creation, checked before the installation is opened.
    const QString problem = checkAccountFields(account);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    auto db = openInstallation(target, error);
    if (!db)
        return false;
    try {
        // Brings the schema up to date before the account is written. Its transactions are
        // separate, so the migration stays even if storing the password fails.
        migrate(*db);
    } catch (const StorageError& e) {
        if (error)
            *error = QStringLiteral("The migration failed: %1").arg(e.message());
        return false;
    }
    // Closes this connection before onInstallation opens its own, so the two never compete for the
    // write lock.
    db.reset();
    return onInstallation(target, error, [&](Db& installation) {
        // The password goes into accountSecret with the iteration count, and storeAccount gets
        // only the result.
        installation.storeAccount(account.uid, installation.accountSecret(account.uid, account.password, iterations));
    });
}

} // namespace server
