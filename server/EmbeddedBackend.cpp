/*
 * Runs the database interface in process: a back-end picked by driver name opens an installation
 * and wraps it in a connection that passes its calls to a CallRunner. openInstallation chooses the
 * storage engine, refuses what is no installation or has a newer schema, migrates, checks the
 * account and reads the waits, in that order. The connection keeps the Db, the runner working on
 * it and the ids of its calls until Close. Failures come back as DbError values under the driver's
 * name, with busy kept apart from refused.
 */
#include "server/EmbeddedBackend.h"

#include "platform/Database.h"
#include "platform/ProgramPath.h"
#include "platform/TextTable.h"
#include "server/CallRunner.h"
#include "server/Installation.h"
#include "server/Postgres.h"
#include "server/Procedure.h"
#include "server/Sessions.h"
#include "server/Storage.h"

#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <chrono>
#include <mutex>

namespace server {

namespace {

constexpr int kErrObjectInvalid = 3420; // the data-access layer's "Object invalid or no longer set."

// Atomic, since one thread may set it while another opens a connection. Opening reads it and hands
// the value on, so a later change leaves open connections as they are.
std::atomic<int> g_busyTimeoutMs{5000};

void setError(platform::DbError* error, const QString& source, int number, const QString& description)
{
    // Callers may pass a null error when they don't want the reason.
    if (error)
        *error = {number, description, source, 0};
}

// The installation's waits, in milliseconds: its settings, else the defaults.
WaitLimits waitLimitsOf(Db& db)
{
    // Turns a setting in seconds into milliseconds: "2.5" gives 2500 and "0" stays 0. A missing or
    // unreadable text, a negative number, or a day and more ("86400") gives the default; the upper
    // limit also keeps the product within an int.
    auto setting = [&](const char* name, int defaultMs) {
        bool ok = false;
        const double seconds = installationSetting(db, QString::fromLatin1(name)).toDouble(&ok);
        return ok && seconds >= 0 && seconds < 86400 ? int(seconds * 1000) : defaultMs;
    };
    // Without its own setting the lock wait follows the process-wide busy time-out, and the idle
    // limit is 30 * 1000 = 30000 ms.
    return {setting(kLockWaitSetting, g_busyTimeoutMs),
            setting(kIdleTransactionSetting, kDefaultIdleTransactionSeconds * 1000)};
}

// A program that opens an installation made before names, from its settings file, the
// cipher filler the installation's stored hashes were made with (CIPHER_FILLER): the
// server keeps it once and reads those hashes with it (server::adoptLegacyCipherFiller).
// Best effort: an installation that cannot be written is read as it is.
void adoptNamedCipherFiller(Db& db, const platform::ConnectionParams& params)
{
    // A filler the installation already holds wins over the connection string's, so this writes at
    // most until one is stored.
    const QString filler = params.keys.value(QStringLiteral("CIPHER_FILLER"));
    if (filler.isEmpty() || !installationSetting(db, QStringLiteral("legacy_cipher_filler")).isEmpty())
        return;
    try {
        db.begin(Access::Write);
        adoptLegacyCipherFiller(db, filler);
        db.commit();
    } catch (const StorageError&) {
        // The failure ends here, so the sign-on goes on without the filler stored.
        db.rollback();
    }
}

// One open connection. The public methods first pass through open(), which answers for a closed
// connection, and then hand the work to the runner. Calls sent as text by run() and OpenTextRows
// are also tracked in callIds_; bound statements, typed queries and batches are not.
class EmbeddedConnection final : public platform::Connection, public platform::TextRowsConnection {
public:
    // The initialisers run in the order the members are declared: db_ must be filled before the
    // runner takes a reference to it, and the runner gets its source before the string is moved
    // into source_.
    EmbeddedConnection(std::unique_ptr<Db> db, QString login, QString source, QString sessionToken,
                       WaitLimits limits)
        : db_(std::move(db)), runner_(std::make_unique<CallRunner>(*db_, std::move(login), source)),
          source_(std::move(source)), sessionToken_(std::move(sessionToken))
    {
        runner_->setWaitLimits(limits);
    }
    ~EmbeddedConnection() override { Close(); }

    void setCaller(Caller caller) { runner_->setCaller(std::move(caller)); }

    // A call without rows still gives a recordset, so nullptr means failure alone.
    std::unique_ptr<platform::Recordset> OpenRecordset(const QString& text,
                                                       platform::DbError* error) override
    {
        platform::ResultTable table;
        if (!run(text, &table, error))
            return nullptr;
        return std::make_unique<platform::Recordset>(std::move(table));
    }

    // Follows the same steps as run(), but the runner writes the cells through `writer` straight
    // into `out` instead of building a ResultTable first.
    bool OpenTextRows(const QString& text, const platform::CellTextWriter& writer, platform::TextTable* out,
                      platform::DbError* error) override
    {
        if (!open(error))
            return false;
        callIds_.start(text);
        CallRequest request{text, sessionToken_, {}, &callIds_};
        platform::DbError failure;
        const bool ok = runner_->runText(request, writer, out, &failure);
        callIds_.ended(failure);
        if (error)
            *error = failure;
        return ok;
    }

    bool Execute(const QString& text, platform::DbError* error) override
    {
        // The runner needs somewhere to put rows; they are dropped here.
        platform::ResultTable ignored;
        return run(text, &ignored, error);
    }

    bool ExecuteAll(const QStringList& texts, platform::DbError* error, int* failedAt) override
    {
        // Set before the connection is checked, so a closed connection reports -1: no single text
        // was at fault.
        if (failedAt)
            *failedAt = -1;
        if (!open(error))
            return false;
        // The texts go over as one list, so the runner sees the batch as a whole and can name the
        // failing text in failedAt.
        return runner_->runAll(texts, sessionToken_, error, failedAt);
    }

    // The values travel beside the statement as variants, so they need no quoting into its text.
    bool ExecuteBound(const QString& statement, const QVariantList& values,
                      platform::DbError* error) override
    {
        platform::ResultTable ignored;
        return runBound(statement, values, &ignored, error);
    }

    std::unique_ptr<platform::Recordset> OpenRecordsetBound(const QString& statement, const QVariantList& values,
                                                            platform::DbError* error) override
    {
        platform::ResultTable table;
        if (!runBound(statement, values, &table, error))
            return nullptr;
        return std::make_unique<platform::Recordset>(std::move(table));
    }

    std::unique_ptr<platform::Recordset> OpenTypedQuery(const QString& text, platform::DbError* error) override
    {
        if (!open(error))
            return nullptr;
        platform::ResultTable table;
        if (!runner_->runTypedQuery(text, sessionToken_, &table, error))
            return nullptr;
        return std::make_unique<platform::Recordset>(std::move(table));
    }

    bool DescribeProcedure(const QString& procedure, QList<platform::ProcedureParameter>* parameters,
                           platform::DbError* error) override
    {
        if (!open(error))
            return false;
        return runner_->describe(procedure, sessionToken_, parameters, error);
    }

    void SetQueryTimeout(int seconds) override
    {
        // A negative time-out becomes 0. The value is kept here as well as in the runner, so
        // QueryTimeout still answers after Close.
        timeoutSeconds_ = std::max(0, seconds);
        if (runner_)
            runner_->setQueryTimeout(timeoutSeconds_);
    }

    int QueryTimeout() const override { return timeoutSeconds_; }
    // Still answers after Close, which leaves callIds_ alone.
    QString UnresolvedCall() const override { return callIds_.unresolved(); }

    void Close() override
    {
        // The runner refers to *db_, so it has to go first. A second Close finds both pointers
        // empty and does nothing.
        runner_.reset();
        db_.reset();
    }

private:
    // The gate for calls: clears what an earlier call left in `error`, then takes an empty db_ as
    // the sign of a closed connection and answers 3420.
    bool open(platform::DbError* error)
    {
        if (error)
            *error = {};
        if (db_)
            return true;
        setError(error, source_, kErrObjectInvalid, QStringLiteral("Object invalid or no longer set."));
        return false;
    }

    bool run(const QString& text, platform::ResultTable* out, platform::DbError* error)
    {
        if (!open(error))
            return false;
        // The id is started before the request is built, because the request carries a pointer to
        // callIds_ for the runner to use.
        callIds_.start(text);
        CallRequest request{text, sessionToken_, {}, &callIds_};
        // Kept locally because callIds_ must learn how the call ended even when the caller passes
        // no error.
        platform::DbError failure;
        const bool ok = runner_->run(request, out, &failure);
        callIds_.ended(failure);
        if (error)
            *error = failure;
        return ok;
    }

    bool runBound(const QString& statement, const QVariantList& values, platform::ResultTable* out,
                  platform::DbError* error)
    {
        if (!open(error))
            return false;
        return runner_->runBound(statement, values, sessionToken_, out, error);
    }

    // Declared before runner_, which refers to it: members are destroyed in reverse order, so the
    // runner never outlives its storage.
    std::unique_ptr<Db> db_;
    std::unique_ptr<CallRunner> runner_;
    QString source_;
    QString sessionToken_;
    platform::CallIds callIds_;
    int timeoutSeconds_ = 0;
};

// Makes connections for both driver names; which engine is used is settled in openInstallation.
class EmbeddedBackend final : public platform::Backend {
public:
    bool accepts(const QString& driverName) const override
    {
        // Blanks around the name and its letter case don't matter: " torveka embedded " is
        // accepted.
        return driverName.trimmed().compare(QLatin1String(kEmbeddedDriverName), Qt::CaseInsensitive) == 0
               || isPostgresDriver(driverName);
    }

    std::unique_ptr<platform::Connection> open(const platform::ConnectionParams& params,
                                               platform::DbError* error) override
    {
        QString source;
        WaitLimits limits;
        // Returns storage that is migrated and signed on, or nullptr with `error` already filled.
        // The limits it read are passed on to the runner below, so both work with the same waits.
        std::unique_ptr<Db> db = openInstallation(params, &source, error, &limits);
        if (!db)
            return nullptr;
        // The session the sign-on opened, when the connection string names one.
        auto connection = std::make_unique<EmbeddedConnection>(
            std::move(db), params.uid.trimmed(), source, params.keys.value(QString::fromLatin1(kSessionKey)).trimmed(),
            limits);
        // In process the caller is this process on this machine; the workstation key
        // still tells the program's user apart from another user of the machine.
        connection->setCaller({QStringLiteral("local process %1").arg(QCoreApplication::applicationPid()),
                               QStringLiteral("local"),
                               params.keys.value(QString::fromLatin1(kWorkstationKey)).trimmed()});
        return connection;
    }
};

} // namespace

std::unique_ptr<Db> openInstallation(const platform::ConnectionParams& params, QString* sourceOut,
                                     platform::DbError* error, WaitLimits* limitsOut)
{
    if (error)
        *error = {};
    // Errors carry the fixed driver name rather than the spelling in the connection string.
    const bool postgres = isPostgresDriver(params.driver);
    const QString source = QString::fromLatin1(postgres ? kPostgresDriverName : kEmbeddedDriverName);
    // Fills the error and returns an empty pointer, so a check can refuse in a single return; the
    // storage opened so far closes as `db` goes out of scope.
    auto refuse = [&](const QString& why) -> std::unique_ptr<Db> {
        setError(error, source, platform::kErrOdbcConnectFailed,
                 QStringLiteral("ODBC--connection to '%1' failed. %2").arg(params.server.trimmed(), why));
        return nullptr;
    };

    // Another workstation's lock held past the busy time-out while this one opens is
    // no refusal: it answers busy, which the client sends again.
    auto busy = [&](const QString& why) -> std::unique_ptr<Db> {
        setError(error, source, platform::kErrOdbcCallFailed,
                 QStringLiteral("ODBC--call failed. [%1] %2").arg(source, why));
        return nullptr;
    };

    std::unique_ptr<Db> db;
    QString why;
    // Set only by the SQLite opening, to tell a locked file from one that can't be opened; a
    // failed PostgreSQL opening is a refusal.
    bool locked = false;
    if (postgres) {
        db = PostgresDb::open(params, busyTimeout(), &why);
    } else {
        if (params.server.trimmed().isEmpty())
            return refuse(QStringLiteral("No database file is named (SERVER)."));
        db = openStorage(resolveDatabasePath(params.server), false, busyTimeout(), &why, &locked);
    }
    if (!db)
        return locked ? busy(why) : refuse(why);
    try {
        if (!isInstallation(*db))
            return refuse(QStringLiteral("'%1' is not an installation.").arg(db->location()));
        // Checked before migrate, so a database that a newer program has changed is refused before
        // anything is written to it.
        const QString newer = newerSchemaProblem(*db);
        if (!newer.isEmpty())
            return refuse(newer);
        // Runs before the account check, which then works on the current schema.
        migrate(*db);
        if (!db->checkAccount(params.uid, params.pwd))
            return refuse(QStringLiteral("Login failed for user '%1'.").arg(params.uid.trimmed()));
        // The file's recorded name must match; a PostgreSQL database is the one named.
        const QString database = installationSetting(*db, QStringLiteral("database_name"));
        // An empty DATABASE skips the comparison; otherwise "Plant" matches "plant".
        if (!postgres && !params.database.trimmed().isEmpty()
            && params.database.trimmed().compare(database, Qt::CaseInsensitive) != 0)
            return refuse(QStringLiteral("Cannot open database \"%1\" requested by the "
                                         "login. The login failed.")
                              .arg(params.database.trimmed()));
        adoptNamedCipherFiller(*db, params);
        // Comes after migrate and the filler's adoption, which write while opening. The cast holds
        // because PostgresDb::open made the storage whenever `postgres` is true.
        if (postgres)
            static_cast<PostgresDb*>(db.get())->refuseWritesOutsideWriteCalls();
        // Read after migrate and set on the storage here; the caller gets a copy for its runner.
        const WaitLimits limits = waitLimitsOf(*db);
        db->setWaitLimits(limits.lockWaitMs, limits.idleTransactionMs);
        if (limitsOut)
            *limitsOut = limits;
    } catch (const StorageError& e) {
        // A lock met in any of the steps above is reported as busy, which the client may send
        // again; other storage errors are final.
        if (e.kind() == StorageError::Kind::Busy)
            return busy(e.message());
        return refuse(QStringLiteral("'%1' cannot be read: %2").arg(db->location(), e.message()));
    }
    registerBuiltinProcedures();
    // Filled only on success; a failed opening has already put the name into `error`.
    if (sourceOut)
        *sourceOut = source;
    return db;
}

void setBusyTimeout(int milliseconds)
{
    // A negative time-out counts as 0.
    g_busyTimeoutMs = std::max(0, milliseconds);
}

int busyTimeout()
{
    return g_busyTimeoutMs;
}

QString resolveDatabasePath(const QString& server)
{
    return platform::programRelativePath(server);
}

void registerEmbeddedBackend()
{
    // The flag makes repeated or simultaneous calls register a single back-end.
    static std::once_flag once;
    std::call_once(once, [] { platform::registerBackend(std::make_shared<EmbeddedBackend>()); });
}

} // namespace server
