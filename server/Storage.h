#pragma once
// The storage engines under the embedded server: one connection to an installation's
// database, SQLite (one file) or PostgreSQL (a database of a PostgreSQL server). The
// procedure registry, the call-text parser, Context, Args, status rows and the
// migrations are one body of code over this interface; what the two engines do
// differently stays behind it (docs/server.md lists every such difference).
//
// SQL reaches an engine only from our own code, written once in the subset both run:
// placeholders ?1, ?2 ... with every client value bound; the PostgreSQL engine turns the
// placeholders into its own and runs LIKE as SQLite does (case-insensitive for ASCII).
// Failures throw StorageError inside the server library; the back-end and the tool catch
// them at their edge.

#include "platform/Database.h"
#include "platform/TextTable.h"

#include <QByteArray>
#include <functional>
#include <QDate>
#include <QHash>
#include <QDateTime>
#include <QTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace server {

enum class Engine {
    Sqlite,
    Postgres,
};

// How a call uses the database.
enum class Access {
    Read,  // reads only: other workstations' readers and writers go on
    Write, // may write: takes the write lock (SQLite) or row locks (PostgreSQL) it needs
};

class StorageError : public std::runtime_error {
public:
    enum class Kind {
        Busy,    // another workstation held a lock too long, a deadlock, a serialization
                 // failure: worth sending again (3146)
        Timeout, // the query time-out ran out (3234)
        Lost,    // the connection to the server broke
        Other,
    };
    StorageError(Kind kind, const QString& message, const QString& code = QString())
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message), code_(code) {}
    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }
    // The engine's own code: SQLite's primary result code as digits, PostgreSQL's
    // SQLSTATE.
    const QString& code() const { return code_; }

private:
    Kind kind_;
    QString message_;
    QString code_;
};

// A read call begun for one statement ran a second one: it must run again in a snapshot
// (Db::begin). Not an error: the caller catches it and runs the call once more.
struct SnapshotNeeded {};

// The row sent with Db::insertOnceWithNext stood already: the caller's transaction must
// not go on (it is rolled back).
struct NoRowChanged {};

// The shape of a statement that Context's helpers (readByKey, insert, upsert, remove)
// build from names of our own code: the helper, the table, the names, and which key
// values are NULL (a NULL key is written IS NULL). Its text is built, and its names
// checked, once per connection.
struct HelperShape {
    char helper = 0;
    QString table;
    QStringList names;   // the key columns, or the columns written
    QStringList columns; // the columns read, or the conflict key
    QString orderBy;
    quint64 nullKeys = 0;
};
// Names from literals of the same call site share their characters: those compare at once.
bool operator==(const HelperShape& a, const HelperShape& b);
size_t qHash(const HelperShape& shape, size_t seed = 0);

// Space figures of the installation, for the disk-space check. -1: not known.
struct StorageSpace {
    qint64 databaseBytes = -1;
    qint64 freeBytes = -1;
};

class Db {
public:
    virtual ~Db() = default;

    virtual Engine engine() const = 0;
    // What the connection reaches, for messages: the file, or database@host:port.
    virtual QString location() const = 0;

    // One statement of our own SQL, values bound to ?1, ?2 ...; answers the rows changed.
    // Statements are prepared once per connection and kept.
    virtual qint64 exec(const QByteArray& sql, const QVariantList& binds = {}) = 0;
    // Every row, the columns named as SQLite names them (the alias as written, else the
    // declared column name).
    virtual platform::ResultTable query(const QByteArray& sql, const QVariantList& binds = {}) = 0;
    // The rows of query() written as text straight from what the engine reads: a text
    // as it stands, a whole number in digits, a null empty, every other value through
    // `writer`. The columns named in `kinds` ('D' date, 'S' date and time, 'T' time) read
    // a stored text as that kind first, as Context::query's kinds do. For a result that
    // goes to a grid as it is.
    virtual void queryTexts(const QByteArray& sql, const QVariantList& binds, const platform::CellTextWriter& writer,
                            platform::TextTable* out, const QList<std::pair<QString, char>>& kinds = {});
    // The first column of the first row, or a null QVariant.
    QVariant scalar(const QByteArray& sql, const QVariantList& binds = {});
    // The first column of every row, as texts.
    QStringList texts(const QByteArray& sql, const QVariantList& binds = {});
    // A script of several statements without binds (the schema scripts).
    virtual void execScript(const QByteArray& script) = 0;

    // One transaction per call. Write: the call may write and holds its locks until it
    // ends. Read: the call only reads (a write fails on either engine), and all its
    // statements see one snapshot of the data: what was committed when the first began.
    // `oneStatement` (a read call its caller expects to run one statement): that statement
    // runs on its own, with no BEGIN or COMMIT; a second statement throws SnapshotNeeded
    // before it runs, and the caller runs the call again without it.
    virtual void begin(Access access, bool oneStatement = false) = 0;
    virtual void commit() = 0;
    // Inside a write transaction: `insert`, an INSERT of one row written without ON
    // CONFLICT, goes to the server with the transaction's next statement (or its commit),
    // not in a round trip of its own; when a row of its key stood already, that statement
    // throws NoRowChanged and nothing sent behind it is kept. The embedded engine runs it
    // at once, skipping the row on a conflict.
    virtual void insertOnceWithNext(const QByteArray& insert, const QVariantList& binds)
    {
        if (exec(insert + " ON CONFLICT DO NOTHING", binds) == 0)
            throw NoRowChanged();
    }
    // A statement whose answer nobody reads (Context::insert's): inside a write
    // transaction it goes with the transaction's next statement or its commit where the
    // engine can send them together, and what it raises, that statement raises (nothing
    // behind it is kept). Elsewhere, and on the embedded engine, it runs at once.
    virtual void execLater(const QByteArray& sql, const QVariantList& binds) { exec(sql, binds); }
    // What waits for the transaction's next statement goes now, in a round trip of its own,
    // and what it raises is raised here: a unit of calls asks so at the end of each call, so
    // that a failure is its own call's and not the next one's.
    virtual void sendWaiting() {}
    // Asked just before a call's begin(): a query whose answer decides whether the call
    // may go on at all (whether the session's standing still holds). It runs before any
    // statement of the call can take a lock or write: PostgreSQL sends it after the BEGIN
    // and ahead of the call's first statement in the same round trip, where a check that
    // raises an error keeps every statement behind it from running; SQLite runs it before
    // a write call's BEGIN IMMEDIATE (its lock of the file), and in a read call once the
    // first statement's read has begun, before its rows are taken. `decide` gets its rows,
    // or no columns at all when the check was left out, and throws to end the call, which
    // the caller then rolls back. `unlessVersion`: SQLite leaves a read call's check out
    // when the file's data version (dataVersion) at the call's read is still this one,
    // nothing having been committed since. An engine with neither runs it at once.
    using CheckDecision = std::function<void(const platform::ResultTable&)>;
    virtual void checkWithNext(const QByteArray& sql, const QVariantList& binds, const CheckDecision& decide,
                               std::optional<quint64> unlessVersion = std::nullopt)
    {
        Q_UNUSED(unlessVersion);
        decide(query(sql, binds));
    }
    // SQLite: the file's data version as this connection's latest read found it, which
    // changes with every commit to the file, this connection's own and any other's
    // (SQLITE_FCNTL_DATA_VERSION); nullopt for an engine that has none.
    virtual std::optional<quint64> dataVersion() { return std::nullopt; }
    // Runs `sql` and commits the transaction, in one round trip where the engine can.
    virtual void execAndCommit(const QByteArray& sql, const QVariantList& binds)
    {
        exec(sql, binds);
        commit();
    }
    // Never throws; does nothing outside a transaction.
    virtual void rollback() noexcept = 0;
    virtual bool inTransaction() const = 0;
    // False once the link to the database server is known to be gone (a restart ended the
    // session): the connection reopens itself at its next call.
    virtual bool connected() const { return true; }
    // The statements the call has run so far (since begin).
    int statementsRun() const { return statements_; }
    // The statements this connection has run since it was opened, its own checks included
    // (for tests and benchmarks).
    quint64 statementsEver() const { return statementsEver_; }
    // The times this connection has waited for the database server's answer: 0 for the
    // embedded engine (for tests and benchmarks).
    quint64 roundTrips() const { return roundTrips_; }

    // The query time-out of the calls that begin afterwards; 0: none.
    virtual void setQueryTimeout(int seconds) = 0;
    // How long a statement waits for a lock another connection holds before it fails
    // (Busy), and how long the server lets a transaction of this connection sit idle,
    // waiting for its workstation, before it ends the session and frees its locks
    // (PostgreSQL; an SQLite file has no server to do so). Milliseconds; 0: no limit.
    virtual void setWaitLimits(int lockWaitMs, int idleTransactionMs) = 0;

    // The catalogue: the name of a table or of a column as stored, found without regard to
    // letter case; empty when there is none.
    virtual QString tableName(const QString& name) = 0;
    virtual QStringList columnNames(const QString& table) = 0;
    // The tables of the installation, and of a table the columns a row is written with
    // (generated columns left out), for the copy between engines.
    virtual QStringList tableNames() = 0;
    virtual QStringList writableColumns(const QString& table) = 0;
    // The tables a table's foreign keys refer to.
    virtual QStringList referencedTables(const QString& table) = 0;
    bool tableExists(const QString& name) { return !tableName(name).isEmpty(); }

    // ---- the few texts that differ between the engines --------------------------------
    // Appended to a SELECT whose rows the call goes on to change: PostgreSQL locks them
    // until the call ends; SQLite's write transaction holds the whole file already.
    virtual QByteArray forUpdate() const = 0;
    // Taken inside the migration's write transaction before it looks at schema_version,
    // so that workstations starting together apply each script once.
    virtual void lockSchema() = 0;
    // The objects the schema scripts rely on that the engine lacks (PostgreSQL: the NOCASE
    // collation and the few functions of the helper list); run once, before the first
    // script, in the migration's transaction.
    virtual void prepareSchema() = 0;
    // A schema script as this engine runs it (SQLite: the standard identity clause as its
    // AUTOINCREMENT key).
    virtual QByteArray adaptScript(const QByteArray& script) const = 0;
    // After rows were written with explicit identity values (the copy): the identity
    // continues after the highest.
    virtual void resetIdentity(const QString& table) = 0;
    virtual StorageSpace space() = 0;

    // ---- the accounts that may connect ------------------------------------------------
    // SQLite: rows of server_account with salted hashes. PostgreSQL: roles of the server,
    // which authenticates them itself; every account is a member of the role that owns the
    // database, so that it may run every procedure and apply migrations.
    // True when `uid` may use the installation with `password` (PostgreSQL: it signed on).
    virtual bool checkAccount(const QString& uid, const QString& password) = 0;
    // The stored form of a password: SQLite a PBKDF2 hash, PostgreSQL a SCRAM verifier
    // made on this side, so that the password itself never reaches the server.
    virtual QString accountSecret(const QString& uid, const QString& password, int iterations) = 0;
    // Adds the account or gives it the new secret (made by accountSecret).
    virtual void storeAccount(const QString& uid, const QString& secret) = 0;

    // ---- a statement an administrator typed (the SQL query tool) ----------------------
    // Runs `sql`, one statement of the engine's own dialect, in the open write transaction
    // and answers its rows. It may read and change rows of the tables and columns `limits`
    // allow and nothing else: no attached file, pragma, extension, schema change or
    // transaction control. Anything beyond raises StorageError naming what was refused,
    // before the statement has run.
    struct TypedStatementLimits {
        std::function<bool(const QString& table)> tableAllowed;
        std::function<bool(const QString& column)> columnAllowed;
    };
    virtual platform::ResultTable runTypedStatement(const QString& sql, const TypedStatementLimits& limits);

    // The texts of Context's helpers by their shape, beside the engine's prepared
    // statements of the same connection.
    QHash<HelperShape, QByteArray>& helperTexts() { return helperTexts_; }

protected:
    int statements_ = 0; // counted by the engines, from begin
    quint64 statementsEver_ = 0;
    quint64 roundTrips_ = 0;

private:
    QHash<HelperShape, QByteArray> helperTexts_;
};

// Tables that grow from nearly empty to thousands of rows within minutes (the day's
// recorded calls and their answers, pruned at each sign-on): PostgreSQL plans a statement
// on them with its values each time, never from a generic plan made once while the table
// was nearly empty, which scans it whole as it grows (until the next ANALYZE). An INSERT
// of values reads no table and is prepared as any other statement.
inline constexpr const char* kTablesPlannedEachTime[] = {"server_call", "server_call_answer"};
bool plannedEachTime(const QByteArray& sql);

// Values as stored and bound: a date as "yyyy-MM-dd", a date and time as
// "yyyy-MM-dd HH:mm:ss" (with ".zzz" when it has milliseconds), a time as "HH:mm:ss".
QString storedDate(const QDate& date);
QString storedDateTime(const QDateTime& dateTime);
QString storedTime(const QTime& time);

// Opens an installation's database: `target` is an SQLite file, or a connection string
// with DRIVER={TORVEKA PostgreSQL} (docs/server.md). `create` allows a new SQLite file.
// nullptr with `error` set when it cannot be opened; the error never holds a password.
// `busy` is set when the reason was another connection's lock held past the time-out
// (worth trying again). An existing SQLite file that holds no schema of ours is refused
// unchanged; one that nobody may write opens read-only (docs/server.md).
std::unique_ptr<Db> openStorage(const QString& target, bool create, int busyTimeoutMs, QString* error,
                                bool* busy = nullptr);
// True when `target` is a connection string rather than a file.
bool isConnectString(const QString& target);

} // namespace server
