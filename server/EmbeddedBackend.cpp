#include "server/EmbeddedBackend.h"

#include "platform/Database.h"
#include "server/BoundStatement.h"
#include "server/CallText.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Postgres.h"
#include "server/Storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QFile>
#include <atomic>
#include <chrono>
#include <mutex>

namespace server {

namespace {

constexpr int kErrObjectInvalid = 3420; // the data-access layer's "Object invalid or no longer set."

std::atomic<int> g_busyTimeoutMs{5000};

void setError(platform::DbError* error, const QString& source, int number, const QString& description)
{
    if (error)
        *error = {number, description, source, 0};
}

class EmbeddedConnection final : public platform::Connection {
public:
    EmbeddedConnection(std::unique_ptr<Db> db, QString login, QString source)
        : db_(std::move(db)), login_(std::move(login)), source_(std::move(source)) {}
    ~EmbeddedConnection() override { Close(); }

    std::unique_ptr<platform::Recordset> OpenRecordset(const QString& text,
                                                       platform::DbError* error) override
    {
        platform::ResultTable table;
        if (!run(text, &table, error))
            return nullptr;
        return std::make_unique<platform::Recordset>(std::move(table));
    }

    bool Execute(const QString& text, platform::DbError* error) override
    {
        platform::ResultTable ignored;
        return run(text, &ignored, error);
    }

    bool ExecuteBound(const QString& statement, const QVariantList& values,
                      platform::DbError* error) override
    {
        if (error)
            *error = {};
        if (!db_) {
            setError(error, source_, kErrObjectInvalid, QStringLiteral("Object invalid or no longer set."));
            return false;
        }
        BoundStatement handler;
        if (!findBoundStatement(normaliseStatement(statement), &handler)) {
            setError(error, source_, platform::kErrServerSyntax,
                     QStringLiteral("The embedded server does not run this statement: %1").arg(statement.trimmed()));
            return false;
        }
        RegisteredProcedure entry;
        entry.procedure = [&](Context& ctx, const Args&) { handler(ctx, values); };
        entry.access = Access::Write;
        platform::ResultTable ignored;
        return runInTransaction(entry, statement.trimmed(), Args(), &ignored, error);
    }

    // The registry's declaration: only procedures declared for a row import describe
    // themselves, so that a file's rows reach no other procedure through this door.
    bool DescribeProcedure(const QString& procedure, QList<platform::ProcedureParameter>* parameters,
                           platform::DbError* error) override
    {
        if (error)
            *error = {};
        if (!db_) {
            setError(error, source_, kErrObjectInvalid, QStringLiteral("Object invalid or no longer set."));
            return false;
        }
        RegisteredProcedure found;
        if (!findProcedure(procedure.trimmed(), &found)) {
            setError(error, source_, platform::kErrServerNoProcedure,
                     QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()));
            return false;
        }
        if (!found.uses.contains(QStringLiteral("IMPORT"), Qt::CaseInsensitive)) {
            setError(error, source_, platform::kErrServerRaised,
                     QStringLiteral("The stored procedure '%1' does not take imported rows.").arg(procedure.trimmed()));
            return false;
        }
        *parameters = found.parameters;
        parameters->prepend({QStringLiteral("@RETURN_VALUE"), 4, QStringLiteral("int")});
        return true;
    }

    void SetQueryTimeout(int seconds) override
    {
        timeoutSeconds_ = std::max(0, seconds);
        if (db_)
            db_->setQueryTimeout(timeoutSeconds_);
    }

    int QueryTimeout() const override { return timeoutSeconds_; }

    void Close() override { db_.reset(); }

private:
    bool run(const QString& text, platform::ResultTable* out, platform::DbError* error)
    {
        if (error)
            *error = {};
        if (!db_) {
            setError(error, source_, kErrObjectInvalid, QStringLiteral("Object invalid or no longer set."));
            return false;
        }

        RegisteredProcedure statement;
        std::shared_ptr<const RegisteredProcedure> procedure;
        const RegisteredProcedure* entry = &statement;
        Args args;
        QString name;
        // Only a text that starts with a word of SQL can be one of the few plain statements.
        const bool sql = startsWithSqlKeyword(text);
        if (sql && findStatement(normaliseStatement(text), &statement)) {
            name = text.trimmed();
        } else {
            if (sql) {
                const QString trimmed = text.trimmed();
                qsizetype end = 0;
                while (end < trimmed.size() && trimmed[end].isLetter())
                    ++end;
                const QString word = trimmed.left(end);
                setError(error, source_, platform::kErrServerSyntax,
                         QStringLiteral("Incorrect syntax near '%1'. The embedded server runs "
                                        "stored procedures and a few known statements only.")
                             .arg(word));
                return false;
            }
            ParsedCall call;
            CallTextError parseError;
            if (!parseCallText(text, &call, &parseError)) {
                setError(error, source_, parseError.number, parseError.message);
                return false;
            }
            procedure = findProcedure(call.name);
            if (!procedure) {
                setError(error, source_, platform::kErrServerNoProcedure,
                         QStringLiteral("Could not find stored procedure '%1'.").arg(call.name));
                return false;
            }
            entry = procedure.get();
            name = std::move(call.name);
            args = Args(std::move(call.arguments));
        }
        return runInTransaction(*entry, name, args, out, error, procedure.get());
    }

    // A read call runs in one snapshot. Most read procedures run one statement, which
    // needs none: a procedure seen to run one statement (`known`, by its registered
    // entry) runs without BEGIN and COMMIT from then on, and should it run a second one
    // after all, it runs again in a snapshot (a read call has no effect to repeat).
    bool runInTransaction(const RegisteredProcedure& entry, const QString& name, const Args& args,
                          platform::ResultTable* out, platform::DbError* error,
                          const RegisteredProcedure* known = nullptr)
    {
        const bool learn = known && entry.access == Access::Read;
        const auto shape = learn ? readShapes_.constFind(known) : readShapes_.constEnd();
        const bool seen = shape != readShapes_.constEnd();
        bool oneStatement = seen && shape.value();
        try {
            for (;;) {
                try {
                    db_->begin(entry.access, oneStatement);
                    Context context(*db_, login_, name);
                    entry.procedure(context, args);
                    db_->commit();
                    *out = context.takeResult();
                    break;
                } catch (const SnapshotNeeded&) {
                    db_->rollback();
                    if (!oneStatement)
                        throw std::logic_error("a snapshot call asked for a snapshot");
                    oneStatement = false;
                    readShapes_.insert(known, false);
                }
            }
            if (learn && !seen)
                readShapes_.insert(known, db_->statementsRun() <= 1);
            return true;
        } catch (const ProcedureError& e) {
            db_->rollback();
            setError(error, source_, e.number(), e.message());
        } catch (const StorageError& e) {
            db_->rollback();
            mapStorageError(e, name, error);
        } catch (const std::exception& e) {
            db_->rollback();
            setError(error, source_, platform::kErrServerRaised,
                     QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(e.what())));
        } catch (...) {
            db_->rollback();
            setError(error, source_, platform::kErrServerRaised,
                     QStringLiteral("%1: the procedure failed.").arg(name));
        }
        return false;
    }

    void mapStorageError(const StorageError& e, const QString& name, platform::DbError* error)
    {
        switch (e.kind()) {
        case StorageError::Kind::Busy:
        case StorageError::Kind::Lost:
            // Another workstation held the data past the busy time-out, a deadlock, or the
            // link to the server dropped: worth sending again.
            setError(error, source_, platform::kErrOdbcCallFailed,
                     QStringLiteral("ODBC--call failed. [%1] %2").arg(source_, e.message()));
            break;
        case StorageError::Kind::Timeout:
            setError(error, source_, platform::kErrQueryTimeout,
                     QStringLiteral("ODBC--call failed. [%1] Query timeout expired (%2 s).")
                         .arg(source_)
                         .arg(timeoutSeconds_));
            break;
        case StorageError::Kind::Other:
            setError(error, source_, platform::kErrServerRaised, QStringLiteral("%1: %2").arg(name, e.message()));
            break;
        }
    }

    std::unique_ptr<Db> db_;
    QString login_;
    QString source_;
    int timeoutSeconds_ = 0;
    // Read procedures by their registered entry: true when one statement answers them.
    QHash<const RegisteredProcedure*, bool> readShapes_;
};

class EmbeddedBackend final : public platform::Backend {
public:
    bool accepts(const QString& driverName) const override
    {
        return driverName.trimmed().compare(QLatin1String(kEmbeddedDriverName), Qt::CaseInsensitive) == 0
               || isPostgresDriver(driverName);
    }

    std::unique_ptr<platform::Connection> open(const platform::ConnectionParams& params,
                                               platform::DbError* error) override
    {
        if (error)
            *error = {};
        const bool postgres = isPostgresDriver(params.driver);
        const QString source = QString::fromLatin1(postgres ? kPostgresDriverName : kEmbeddedDriverName);
        auto refuse = [&](const QString& why) -> std::unique_ptr<platform::Connection> {
            setError(error, source, platform::kErrOdbcConnectFailed,
                     QStringLiteral("ODBC--connection to '%1' failed. %2").arg(params.server.trimmed(), why));
            return nullptr;
        };

        // Another workstation's lock held past the busy time-out while this one opens is
        // no refusal: it answers busy, which the client sends again.
        auto busy = [&](const QString& why) -> std::unique_ptr<platform::Connection> {
            setError(error, source, platform::kErrOdbcCallFailed,
                     QStringLiteral("ODBC--call failed. [%1] %2").arg(source, why));
            return nullptr;
        };

        std::unique_ptr<Db> db;
        QString why;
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
            const QString newer = newerSchemaProblem(*db);
            if (!newer.isEmpty())
                return refuse(newer);
            migrate(*db);
            if (!db->checkAccount(params.uid, params.pwd))
                return refuse(QStringLiteral("Login failed for user '%1'.").arg(params.uid.trimmed()));
            // The file's recorded name must match; a PostgreSQL database is the one named.
            const QString database = installationSetting(*db, QStringLiteral("database_name"));
            if (!postgres && !params.database.trimmed().isEmpty()
                && params.database.trimmed().compare(database, Qt::CaseInsensitive) != 0)
                return refuse(QStringLiteral("Cannot open database \"%1\" requested by the "
                                             "login. The login failed.")
                                  .arg(params.database.trimmed()));
            if (postgres)
                static_cast<PostgresDb*>(db.get())->refuseWritesOutsideWriteCalls();
        } catch (const StorageError& e) {
            if (e.kind() == StorageError::Kind::Busy)
                return busy(e.message());
            return refuse(QStringLiteral("'%1' cannot be read: %2").arg(db->location(), e.message()));
        }
        registerBuiltinProcedures();
        return std::make_unique<EmbeddedConnection>(std::move(db), params.uid.trimmed(), source);
    }
};

} // namespace

void setBusyTimeout(int milliseconds)
{
    g_busyTimeoutMs = std::max(0, milliseconds);
}

int busyTimeout()
{
    return g_busyTimeoutMs;
}

QString resolveDatabasePath(const QString& server)
{
    QString path = server.trimmed();
#ifndef Q_OS_WIN
    // Settings files written on Windows name folders with backslashes.
    path.replace(u'\\', u'/');
#endif
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    const QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : QDir::currentPath();
    return QDir::cleanPath(QDir(base).filePath(path));
}

void registerEmbeddedBackend()
{
    static std::once_flag once;
    std::call_once(once, [] { platform::registerBackend(std::make_shared<EmbeddedBackend>()); });
}

} // namespace server
