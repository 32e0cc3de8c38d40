#include "server/Sqlite.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTime>
#include <sqlite3.h>

namespace server {

namespace {

// RAII reset so a cached statement is ready again whatever happens while stepping.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

QDateTime parseStoredDateTime(const QString& text)
{
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss",
                                          "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss.zzz",
                                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"};
    for (const char* format : formats) {
        const QDateTime value = QDateTime::fromString(text, QLatin1String(format));
        if (value.isValid())
            return value;
    }
    return {};
}

// A column value; columns declared DATE, DATETIME or TIME come back as dates and times,
// as a server's typed columns would.
QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, i)));
    }
    default:
        break;
    }
    const QString text = QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i));
    if (const char* declared = sqlite3_column_decltype(stmt, i)) {
        const QByteArray type = QByteArray(declared).toUpper();
        if (type == "DATE") {
            const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
            if (date.isValid())
                return date;
        } else if (type == "DATETIME" || type == "TIMESTAMP") {
            const QDateTime value = parseStoredDateTime(text);
            if (value.isValid())
                return value;
        } else if (type == "TIME") {
            const QTime time = QTime::fromString(text, Qt::ISODateWithMs);
            if (time.isValid())
                return time;
        }
    }
    return text;
}

} // namespace

QString storedDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString storedDateTime(const QDateTime& dateTime)
{
    return dateTime.toString(dateTime.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                    : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::unique_ptr<SqliteDb> SqliteDb::open(const QString& path, bool create, QString* error)
{
    if (!create && !QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("The database file '%1' does not exist.").arg(path);
        return nullptr;
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX
                      | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QStringLiteral("The database file '%1' cannot be opened: %2")
                         .arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 0);
    return std::unique_ptr<SqliteDb>(new SqliteDb(db, path));
}

SqliteDb::~SqliteDb()
{
    for (sqlite3_stmt* stmt : std::as_const(cache_))
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

void SqliteDb::configure(int busyTimeoutMs)
{
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // journal_mode answers a row; query() reads it. WAL lets readers of other
    // workstations go on while one writes.
    query("PRAGMA journal_mode=WAL");
    execScript("PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;");
}

void SqliteDb::raise(int code) const
{
    throw SqliteError(code & 0xff, QString::fromUtf8(sqlite3_errmsg(db_)));
}

sqlite3_stmt* SqliteDb::prepare(const QByteArray& sql)
{
    auto it = cache_.constFind(sql);
    if (it != cache_.constEnd())
        return it.value();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        raise(rc);
    cache_.insert(sql, stmt);
    return stmt;
}

void SqliteDb::bindAll(sqlite3_stmt* stmt, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds[i];
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::ULongLong:
            case QMetaType::ULong:
                rc = sqlite3_bind_int64(stmt, index, qint64(v.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), bytes.size(),
                                         SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: {
                const QByteArray text = storedDate(v.toDate()).toUtf8();
                rc = sqlite3_bind_text64(stmt, index, text.constData(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            case QMetaType::QDateTime: {
                const QByteArray text = storedDateTime(v.toDateTime()).toUtf8();
                rc = sqlite3_bind_text64(stmt, index, text.constData(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            case QMetaType::QTime: {
                const QByteArray text = v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
                rc = sqlite3_bind_text64(stmt, index, text.constData(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text64(stmt, index, text.constData(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            raise(rc);
    }
}

qint64 SqliteDb::exec(const QByteArray& sql, const QVariantList& binds)
{
    sqlite3_stmt* stmt = prepare(sql);
    StatementUse use{stmt};
    bindAll(stmt, binds);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        raise(rc);
    return sqlite3_changes64(db_);
}

platform::ResultTable SqliteDb::query(const QByteArray& sql, const QVariantList& binds)
{
    sqlite3_stmt* stmt = prepare(sql);
    StatementUse use{stmt};
    bindAll(stmt, binds);
    platform::ResultTable table;
    const int columns = sqlite3_column_count(stmt);
    table.columns.reserve(columns);
    for (int i = 0; i < columns; ++i)
        table.columns.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(columnValue(stmt, i));
        table.rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        raise(rc);
    return table;
}

QVariant SqliteDb::scalar(const QByteArray& sql, const QVariantList& binds)
{
    const platform::ResultTable table = query(sql, binds);
    if (table.rows.isEmpty() || table.rows.first().isEmpty())
        return QVariant();
    return table.rows.first().first();
}

void SqliteDb::execScript(const QByteArray& script)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, script.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw SqliteError(rc & 0xff, text);
    }
}

qint64 SqliteDb::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

bool SqliteDb::tableExists(const QString& name)
{
    return scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1",
                  {name})
               .toLongLong()
           > 0;
}

} // namespace server
