#pragma once
// A thin owner of one SQLite connection: our own SQL only, every value bound, prepared
// statements kept for reuse. Failures throw SqliteError inside the server library; the
// connection and tool catch them at their edge.

#include "platform/Database.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const QString& message)
        : std::runtime_error(message.toStdString()), code_(code), message_(message) {}
    int code() const { return code_; }            // the primary SQLite result code
    const QString& message() const { return message_; }

private:
    int code_;
    QString message_;
};

class SqliteDb {
public:
    // Opens `path` read-write; `create` allows a new file. nullptr with `error` set when
    // the file is missing or cannot be opened.
    static std::unique_ptr<SqliteDb> open(const QString& path, bool create, QString* error);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }

    // The pragmas every connection runs with: WAL, busy time-out, foreign keys.
    void configure(int busyTimeoutMs);

    // Runs one statement; answers the rows changed.
    qint64 exec(const QByteArray& sql, const QVariantList& binds = {});
    // Runs one statement and answers every row, column names as SQLite reports them.
    platform::ResultTable query(const QByteArray& sql, const QVariantList& binds = {});
    // The first column of the first row, or a null QVariant.
    QVariant scalar(const QByteArray& sql, const QVariantList& binds = {});
    // Runs a script of several statements (schema scripts) without binds.
    void execScript(const QByteArray& script);
    qint64 lastInsertId() const;
    bool tableExists(const QString& name);

    // Throws the connection's current error.
    [[noreturn]] void raise(int code) const;

private:
    explicit SqliteDb(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
    sqlite3_stmt* prepare(const QByteArray& sql);
    void bindAll(sqlite3_stmt* stmt, const QVariantList& binds);

    sqlite3* db_ = nullptr;
    QString path_;
    QHash<QByteArray, sqlite3_stmt*> cache_;
};

// Values as stored: a date as "yyyy-MM-dd", a date and time as "yyyy-MM-dd HH:mm:ss"
// (with ".zzz" when it has milliseconds), a time as "HH:mm:ss".
QString storedDate(const QDate& date);
QString storedDateTime(const QDateTime& dateTime);

} // namespace server
