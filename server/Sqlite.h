#pragma once
// The SQLite engine: one connection to an installation file, our own SQL only, every
// value bound, prepared statements kept for reuse.

#include "server/Storage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <chrono>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteDb final : public Db {
public:
    // Opens `path` read-write; `create` allows a new file. nullptr with `error` set when
    // the file is missing or cannot be opened.
    static std::unique_ptr<SqliteDb> open(const QString& path, bool create, QString* error);
    ~SqliteDb() override;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }

    // The pragmas every connection runs with: WAL, busy time-out, foreign keys.
    void configure(int busyTimeoutMs);

    Engine engine() const override { return Engine::Sqlite; }
    QString location() const override { return path_; }
    qint64 exec(const QByteArray& sql, const QVariantList& binds = {}) override;
    platform::ResultTable query(const QByteArray& sql, const QVariantList& binds = {}) override;
    void execScript(const QByteArray& script) override;

    void begin(Access access) override;
    void commit() override;
    void rollback() noexcept override;
    bool inTransaction() const override;
    void setQueryTimeout(int seconds) override;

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

    bool checkAccount(const QString& uid, const QString& password) override;
    QString accountSecret(const QString& uid, const QString& password, int iterations) override;
    void storeAccount(const QString& uid, const QString& secret) override;

private:
    explicit SqliteDb(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
    sqlite3_stmt* prepare(const QByteArray& sql);
    void bindAll(sqlite3_stmt* stmt, const QVariantList& binds);
    [[noreturn]] void raise(int code) const;
    static int progress(void* self);

    sqlite3* db_ = nullptr;
    QString path_;
    QHash<QByteArray, sqlite3_stmt*> cache_;
    Access access_ = Access::Write; // outside a call nothing is refused
    int timeoutSeconds_ = 0;
    bool deadlineSet_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace server
