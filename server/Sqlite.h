#pragma once
// The SQLite engine: one connection to an installation file, our own SQL only, every
// value bound, prepared statements kept for reuse.

#include "server/Storage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// The width check the schema's triggers call (server/KeyWidths.cpp): every connection
// that may write has it.
void registerWidthFunction(sqlite3* db);

struct QByteArrayHash {
    size_t operator()(const QByteArray& bytes) const noexcept { return qHash(bytes); }
};

class SqliteDb final : public Db {
public:
    // Opens `path` read-write; `create` allows a new file. Without `create` the file is
    // first looked at read-only and refused, unchanged, unless it holds our schema. A file
    // the system lets nobody write opens read-only (readOnly()), and a write call is
    // refused. nullptr with `error` set when the file is missing or cannot be opened
    // (`busy` set when another connection held it past the busy time-out).
    static std::unique_ptr<SqliteDb> open(const QString& path, bool create, QString* error, bool* busy = nullptr);
    ~SqliteDb() override;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* handle() const { return db_; }
    bool readOnly() const { return readOnly_; }
    const QString& path() const { return path_; }

    // The pragmas every connection runs with: WAL, busy time-out, foreign keys.
    void configure(int busyTimeoutMs);

    Engine engine() const override { return Engine::Sqlite; }
    QString location() const override { return path_; }
    qint64 exec(const QByteArray& sql, const QVariantList& binds = {}) override;
    platform::ResultTable query(const QByteArray& sql, const QVariantList& binds = {}) override;
    void queryTexts(const QByteArray& sql, const QVariantList& binds, const platform::CellTextWriter& writer,
                    platform::TextTable* out, const QList<std::pair<QString, char>>& kinds = {}) override;
    void execScript(const QByteArray& script) override;

    void begin(Access access, bool oneStatement = false) override;
    void commit() override;
    void checkWithNext(const QByteArray& sql, const QVariantList& binds, const CheckDecision& decide,
                       std::optional<quint64> unlessVersion = std::nullopt) override;
    std::optional<quint64> dataVersion() override;
    void rollback() noexcept override;
    bool inTransaction() const override;
    void setQueryTimeout(int seconds) override;
    void setWaitLimits(int lockWaitMs, int idleTransactionMs) override;

    QString tableName(const QString& name) override;
    QStringList columnNames(const QString& table) override;
    QStringList tableNames() override;
    QStringList writableColumns(const QString& table) override;
    QStringList referencedTables(const QString& table) override;

    QByteArray forUpdate() const override { return {}; }
    void lockSchema() override {}
    void prepareSchema() override {}
    QByteArray adaptScript(const QByteArray& script) const override;
    void resetIdentity(const QString&) override {}
    StorageSpace space() override;

    platform::ResultTable runTypedStatement(const QString& sql, const TypedStatementLimits& limits) override;

    bool checkAccount(const QString& uid, const QString& password) override;
    QString accountSecret(const QString& uid, const QString& password, int iterations) override;
    void storeAccount(const QString& uid, const QString& secret) override;

private:
    // A statement prepared once per connection, with what its result's columns are: their
    // names, and how a text of each reads (a DATE, DATETIME/TIMESTAMP or TIME column gives
    // a date or time), found once rather than on every call.
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        qsizetype size = 0; // of its text
        bool readOnly = true;
        int described = -1; // SQLite's count of re-preparations when the columns were read
        QStringList columns;
        QByteArray kinds;   // per column: 0 text, 'D' date, 'S' date and time, 'T' time
    };
    struct StatementUse;

    explicit SqliteDb(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
    Prepared& prepare(const QByteArray& sql);
    // A read call's statement must not write.
    Prepared& checkAccess(Prepared& prepared, const QByteArray& sql) const;
    // Counts a statement of the call; the second of a one-statement read throws
    // SnapshotNeeded.
    void countStatement();
    // The rows of a prepared statement, bound and stepped; the call's pending check runs
    // after the first step, once the statement's read has begun.
    platform::ResultTable rowsOf(Prepared& prepared, const QVariantList& binds);
    // Runs the call's pending check (checkWithNext), unless nothing was committed to the
    // file since the version it names and the call's read has begun.
    void runCheck(bool midRead = false);
    // The columns of a statement's result, read again when SQLite has prepared it anew
    // (a schema change).
    void describe(Prepared& prepared);
    // BEGIN, COMMIT and ROLLBACK, without a look-up.
    void step(sqlite3_stmt*& stmt, const char* sql);
    void bindAll(sqlite3_stmt* stmt, const QVariantList& binds);
    [[noreturn]] void raise(int code) const;
    static int progress(void* self);

    sqlite3* db_ = nullptr;
    QString path_;
    std::unordered_map<QByteArray, std::unique_ptr<Prepared>, QByteArrayHash> cache_;
    // The same statements by the address of the text the cache keeps: a caller that hands
    // in that very text (a helper's, kept per connection) is served without hashing it.
    // The cache's own copy keeps the text alive, so no other text can have its address.
    std::unordered_map<const char*, Prepared*> byText_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* beginImmediate_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // The texts bound to the statement being run, one buffer per parameter, kept for the
    // next statement.
    std::vector<QByteArray> bound_;
    struct PendingCheck {
        QByteArray sql;
        QVariantList binds;
        CheckDecision decide;
        std::optional<quint64> unlessVersion;
    };
    std::optional<PendingCheck> check_;
    bool callActive_ = false;
    bool oneStatement_ = false; // a read call that runs one statement, outside a transaction
    bool readOnly_ = false;
    Access access_ = Access::Write; // outside a call nothing is refused
    int timeoutSeconds_ = 0;
    bool deadlineSet_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace server
