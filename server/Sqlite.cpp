#include "server/Sqlite.h"

#include "platform/Clock.h"
#include "server/Procedure.h"
#include "server/StorageText.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTime>
#include <QUrl>
#include <QFile>
#include <algorithm>
#include <utility>
#include <sqlite3.h>

namespace server {

namespace {

// A column value; columns declared DATE, DATETIME/TIMESTAMP or TIME (`kind` 'D', 'S',
// 'T') come back as dates and times, as a server's typed columns would.
QVariant columnValue(sqlite3_stmt* stmt, int i, char kind, ColumnTexts* texts)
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
    const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    const int size = sqlite3_column_bytes(stmt, i);
    if (kind == 'D') {
        const QDate date = parseStoredDate(bytes, size);
        if (date.isValid())
            return date;
    } else if (kind == 'S') {
        const QDateTime value = parseStoredDateTime(bytes, size);
        if (value.isValid())
            return value;
    } else if (kind == 'T') {
        const QTime time = parseStoredTime(bytes, size);
        if (time.isValid())
            return time;
    }
    return texts ? texts->text(bytes, size) : QString::fromUtf8(bytes, size);
}

char columnKind(const char* declared)
{
    if (!declared)
        return 0;
    const QByteArray type = QByteArray(declared).toUpper();
    if (type == "DATE")
        return 'D';
    if (type == "DATETIME" || type == "TIMESTAMP")
        return 'S';
    if (type == "TIME")
        return 'T';
    return 0;
}

// Rows of a result before its repeated texts are worth sharing (ColumnTexts).
constexpr int kRowsBeforeSharing = 16;

} // namespace

namespace {

constexpr int kLookBusyTimeoutMs = 5000;

// The file read-only: through its WAL index when that can be had, else (a folder nobody
// may write to, a read-only disk) as a file that nothing changes while it is open.
sqlite3* openReadOnlyHandle(const QString& path, QString* why, bool* busy)
{
    for (const bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        const QByteArray name = immutable ? "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")
                                                + "?immutable=1"
                                          : QFile::encodeName(path);
        int rc = sqlite3_open_v2(name.constData(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0),
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kLookBusyTimeoutMs);
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK)
            return db;
        *why = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        if ((rc & 0xff) == SQLITE_BUSY && busy)
            *busy = true;
        // Without a WAL index it may make, SQLite answers "cannot open" or "read-only".
        if ((rc & 0xff) != SQLITE_CANTOPEN && (rc & 0xff) != SQLITE_READONLY)
            break;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<SqliteDb> SqliteDb::open(const QString& path, bool create, QString* error, bool* busy)
{
    auto fail = [&](const QString& message) -> std::unique_ptr<SqliteDb> {
        if (error)
            *error = message;
        return nullptr;
    };
    if (!create && !QFileInfo(path).isFile())
        return fail(QStringLiteral("The database file '%1' does not exist.").arg(path));
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return fail(QStringLiteral("The database file '%1' cannot be opened: %2").arg(path, why));
    }
    bool readOnly = false;
    if (sqlite3_db_readonly(db, "main") == 1) {
        // The system lets nobody write the file (a read-only disk or file): it is read as
        // it stands, and every write is refused with a message of our own.
        sqlite3_close_v2(db);
        QString why;
        db = openReadOnlyHandle(path, &why, busy);
        if (!db)
            return fail(QStringLiteral("The database file '%1' cannot be opened: %2").arg(path, why));
        readOnly = true;
    } else if (!create) {
        sqlite3_busy_timeout(db, kLookBusyTimeoutMs);
    }
    if (!create) {
        // Look before changing anything: opening writes nothing until a statement does, so
        // a file that is no database of ours (an empty file, another program's database)
        // is left exactly as it was. The look is the connection's own first statement: the
        // schema SQLite reads for it serves the connection from then on.
        sqlite3_stmt* stmt = nullptr;
        int looked = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'",
                                        -1, &stmt, nullptr);
        bool ours = false;
        if (looked == SQLITE_OK) {
            looked = sqlite3_step(stmt);
            ours = looked == SQLITE_ROW;
            if (looked == SQLITE_ROW || looked == SQLITE_DONE)
                looked = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (looked != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_close_v2(db);
            if ((looked & 0xff) == SQLITE_BUSY && busy)
                *busy = true;
            return fail(QStringLiteral("The database file '%1' cannot be opened: %2").arg(path, why));
        }
        if (!ours) {
            sqlite3_close_v2(db);
            return fail(QStringLiteral("'%1' is not an installation.").arg(path));
        }
    }
    sqlite3_extended_result_codes(db, 0);
    registerWidthFunction(db);
    auto opened = std::unique_ptr<SqliteDb>(new SqliteDb(db, path));
    opened->readOnly_ = readOnly;
    return opened;
}

// Resets a cached statement whatever happens while stepping, so that it is ready again.
struct SqliteDb::StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() { sqlite3_reset(stmt); }
};

SqliteDb::~SqliteDb()
{
    for (const auto& entry : cache_)
        sqlite3_finalize(entry.second->stmt);
    for (sqlite3_stmt* stmt : {begin_, beginImmediate_, commit_, rollback_})
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

void SqliteDb::configure(int busyTimeoutMs)
{
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    if (readOnly_)
        return; // it keeps the journal it has; foreign keys matter only to writes
    // journal_mode answers a row; query() reads it. WAL lets readers of other
    // workstations go on while one writes.
    query("PRAGMA journal_mode=WAL");
    execScript("PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;");
}

void SqliteDb::setWaitLimits(int lockWaitMs, int)
{
    // A writer stopped inside its transaction keeps the file locked until it goes on or
    // ends: no server stands between the workstations to end it.
    sqlite3_busy_timeout(db_, std::max(0, lockWaitMs));
}

void SqliteDb::raise(int code) const
{
    const int primary = code & 0xff;
    const StorageError::Kind kind = primary == SQLITE_BUSY || primary == SQLITE_LOCKED
                                        ? StorageError::Kind::Busy
                                    : primary == SQLITE_INTERRUPT ? StorageError::Kind::Timeout
                                                                  : StorageError::Kind::Other;
    throw StorageError(kind, QString::fromUtf8(sqlite3_errmsg(db_)), QString::number(primary));
}

SqliteDb::Prepared& SqliteDb::prepare(const QByteArray& sql)
{
    if (const auto known = byText_.find(sql.constData()); known != byText_.end() && known->second->size == sql.size())
        return checkAccess(*known->second, sql);
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
        if (rc != SQLITE_OK)
            raise(rc);
        // One statement at a time, as PostgreSQL prepares them: SQLite would leave the
        // statements after the first unrun without a word.
        const QByteArray rest = tail ? QByteArray(tail, int(sql.constData() + sql.size() - tail)).trimmed()
                                     : QByteArray();
        if (!rest.isEmpty() && rest != ";") {
            sqlite3_finalize(stmt);
            throw StorageError(StorageError::Kind::Other,
                               QStringLiteral("One statement at a time: %1").arg(QString::fromUtf8(rest.left(60))));
        }
        auto prepared = std::make_unique<Prepared>();
        prepared->stmt = stmt;
        prepared->readOnly = sqlite3_stmt_readonly(stmt) != 0;
        prepared->size = sql.size();
        // The text the cache keeps: shared with the caller's when that owns its bytes, a
        // copy of one that only points at bytes it does not own.
        QByteArray key = sql.capacity() > 0 ? sql : QByteArray(sql.constData(), sql.size());
        const char* address = key.constData();
        it = cache_.emplace(std::move(key), std::move(prepared)).first;
        byText_.emplace(address, it->second.get());
    }
    return checkAccess(*it->second, sql);
}

SqliteDb::Prepared& SqliteDb::checkAccess(Prepared& prepared, const QByteArray& sql) const
{
    // PostgreSQL runs a read call in a read-only transaction; the same rule here keeps a
    // procedure that writes under the wrong access from passing on one engine only.
    if (access_ == Access::Read && !prepared.readOnly)
        throw StorageError(StorageError::Kind::Other,
                           QStringLiteral("A read call cannot write (%1).")
                               .arg(QString::fromUtf8(sql.left(60))));
    return prepared;
}

void SqliteDb::describe(Prepared& prepared)
{
    const int reprepared = sqlite3_stmt_status(prepared.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (prepared.described == reprepared)
        return;
    const int columns = sqlite3_column_count(prepared.stmt);
    prepared.columns.clear();
    prepared.columns.reserve(columns);
    prepared.kinds.resize(columns);
    for (int i = 0; i < columns; ++i) {
        prepared.columns.append(QString::fromUtf8(sqlite3_column_name(prepared.stmt, i)));
        prepared.kinds[i] = columnKind(sqlite3_column_decltype(prepared.stmt, i));
    }
    prepared.readOnly = sqlite3_stmt_readonly(prepared.stmt) != 0;
    prepared.described = reprepared;
}

void SqliteDb::step(sqlite3_stmt*& stmt, const char* sql)
{
    if (!stmt) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK)
            raise(rc);
    }
    StatementUse use{stmt};
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        raise(rc);
}

void SqliteDb::bindAll(sqlite3_stmt* stmt, const QVariantList& binds)
{
    // A parameter given no value is NULL, whatever an earlier call bound to it.
    if (binds.size() < sqlite3_bind_parameter_count(stmt))
        sqlite3_clear_bindings(stmt);
    if (bound_.size() < size_t(binds.size()))
        bound_.resize(size_t(binds.size()));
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
                refuseNonFiniteNumber(v);
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), bytes.size(),
                                         SQLITE_TRANSIENT);
                break;
            }
            default: {
                // The bytes stay in the connection's buffer until the statement is bound
                // again, so SQLite need not copy them.
                QByteArray& text = bound_[size_t(i)];
                boundTextInto(v, &text);
                refuseNulCharacter(text);
                rc = sqlite3_bind_text64(stmt, index, text.constData(), text.size(), SQLITE_STATIC,
                                         SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            raise(rc);
    }
}

void SqliteDb::countStatement()
{
    ++statementsEver_;
    if (++statements_ > 1 && oneStatement_)
        throw SnapshotNeeded();
}

std::optional<quint64> SqliteDb::dataVersion()
{
    unsigned int version = 0;
    if (sqlite3_file_control(db_, nullptr, SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return std::nullopt;
    return version;
}

void SqliteDb::checkWithNext(const QByteArray& sql, const QVariantList& binds, const CheckDecision& decide,
                             std::optional<quint64> unlessVersion)
{
    check_.emplace(PendingCheck{sql, binds, decide, unlessVersion});
    // Inside a transaction already: at once.
    if (callActive_ && sqlite3_txn_state(db_, "main") != SQLITE_TXN_NONE)
        runCheck();
}

void SqliteDb::runCheck(bool midRead)
{
    if (!check_)
        return;
    const std::optional<PendingCheck> check = std::exchange(check_, std::nullopt);
    // The data version is the file's as of the read under way: anything another
    // connection committed before it began shows. A statement that has a row in hand
    // holds its read open (asking would cost as much as the rest of the check).
    if (check->unlessVersion && (midRead || sqlite3_txn_state(db_, "main") != SQLITE_TXN_NONE)
        && dataVersion() == check->unlessVersion) {
        check->decide(platform::ResultTable());
        return;
    }
    ++statementsEver_;
    check->decide(rowsOf(prepare(check->sql), check->binds));
}

qint64 SqliteDb::exec(const QByteArray& sql, const QVariantList& binds)
{
    countStatement();
    sqlite3_stmt* stmt = prepare(sql).stmt;
    StatementUse use{stmt};
    bindAll(stmt, binds);
    int rc = sqlite3_step(stmt);
    if (check_)
        runCheck(rc == SQLITE_ROW);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        raise(rc);
    return sqlite3_changes64(db_);
}

platform::ResultTable SqliteDb::query(const QByteArray& sql, const QVariantList& binds)
{
    countStatement();
    return rowsOf(prepare(sql), binds);
}

platform::ResultTable SqliteDb::rowsOf(Prepared& prepared, const QVariantList& binds)
{
    sqlite3_stmt* stmt = prepared.stmt;
    StatementUse use{stmt};
    bindAll(stmt, binds);
    platform::ResultTable table;
    int rc = sqlite3_step(stmt);
    if (check_)
        runCheck(rc == SQLITE_ROW);
    // Read after the first step: a schema change makes SQLite prepare the statement anew.
    describe(prepared);
    table.columns = prepared.columns;
    const int columns = int(prepared.columns.size());
    const char* kinds = prepared.kinds.constData();
    std::vector<ColumnTexts> texts;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        if (table.rows.isEmpty())
            table.rows.reserve(1); // most answers are one row: sized at once, grown only beyond
        if (table.rows.size() == kRowsBeforeSharing)
            texts.resize(size_t(columns));
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(columnValue(stmt, i, kinds[i], texts.empty() ? nullptr : &texts[size_t(i)]));
        table.rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        raise(rc);
    return table;
}

void SqliteDb::queryTexts(const QByteArray& sql, const QVariantList& binds, const platform::CellTextWriter& writer,
                          platform::TextTable* out, const QList<std::pair<QString, char>>& kinds)
{
    countStatement();
    Prepared& prepared = prepare(sql);
    sqlite3_stmt* stmt = prepared.stmt;
    StatementUse use{stmt};
    bindAll(stmt, binds);
    *out = platform::TextTable();
    int rc = sqlite3_step(stmt);
    if (check_)
        runCheck(rc == SQLITE_ROW);
    describe(prepared);
    out->columns = prepared.columns;
    const int columns = int(prepared.columns.size());
    // Per column: the kind its declared type gives, then the kind the caller names it
    // with, tried when the first does not read (as query() and then Context's kinds do).
    QByteArray declared = prepared.kinds;
    QByteArray named(columns, 0);
    for (const auto& [name, kind] : kinds) {
        for (int c = columns - 1; c >= 0; --c) {
            if (prepared.columns.at(c).compare(name, Qt::CaseInsensitive) == 0) {
                named[c] = kind;
                break;
            }
        }
    }
    // Per column, the texts it repeats: its stored texts (as they are, or as the kind
    // reads them), and its numbers as written (keyed by SQLite's own text of each, which
    // for a whole number is its digits and for a decimal always holds a point or an
    // exponent, so that the two never meet).
    std::vector<ColumnTexts> texts;
    std::vector<ColumnTexts> numbers;
    QList<QStringList>& rows = out->rows;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        if (rows.isEmpty())
            rows.reserve(1);
        if (rows.size() == kRowsBeforeSharing) {
            texts.resize(size_t(columns));
            numbers.resize(size_t(columns));
        }
        const bool sharing = !texts.empty();
        QStringList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            const int type = sqlite3_column_type(stmt, i);
            if (type == SQLITE_NULL) {
                row.append(QString());
                continue;
            }
            if (type == SQLITE_BLOB) {
                const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
                row.append(writer(QVariant(QByteArray(data, sqlite3_column_bytes(stmt, i)))));
                continue;
            }
            // The value's text (SQLite writes a number's on asking; its type stays).
            const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            const int size = sqlite3_column_bytes(stmt, i);
            if (type == SQLITE_INTEGER) {
                row.append(sharing ? numbers[size_t(i)].text(bytes, size) : QString::fromLatin1(bytes, size));
                continue;
            }
            if (type == SQLITE_FLOAT) {
                const auto decimal = [&] { return writer(QVariant(sqlite3_column_double(stmt, i))); };
                row.append(sharing ? numbers[size_t(i)].written(bytes, size, decimal) : decimal());
                continue;
            }
            if (!declared[i] && !named[i]) {
                row.append(sharing ? texts[size_t(i)].text(bytes, size) : QString::fromUtf8(bytes, size));
                continue;
            }
            const auto kinded = [&] {
                QVariant typed = storedKindValue(bytes, size, declared[i]);
                if (!typed.isValid())
                    typed = storedKindValue(bytes, size, named[i]);
                return typed.isValid() ? writer(typed) : QString::fromUtf8(bytes, size);
            };
            row.append(sharing ? texts[size_t(i)].written(bytes, size, kinded) : kinded());
        }
        rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        raise(rc);
}

void SqliteDb::execScript(const QByteArray& script)
{
    countStatement();
    runCheck();
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, script.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw StorageError(StorageError::Kind::Other, text, QString::number(rc & 0xff));
    }
}

int SqliteDb::progress(void* self)
{
    auto* db = static_cast<SqliteDb*>(self);
    return db->deadlineSet_ && std::chrono::steady_clock::now() > db->deadline_ ? 1 : 0;
}

void SqliteDb::setQueryTimeout(int seconds)
{
    timeoutSeconds_ = std::max(0, seconds);
    // Checked every few thousand steps of the SQLite engine.
    if (timeoutSeconds_ > 0)
        sqlite3_progress_handler(db_, 4000, &SqliteDb::progress, this);
    else
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

void SqliteDb::begin(Access access, bool oneStatement)
{
    deadlineSet_ = timeoutSeconds_ > 0;
    if (deadlineSet_)
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds_);
    if (access == Access::Write && readOnly_)
        throw StorageError(StorageError::Kind::Other,
                           QStringLiteral("The installation file '%1' is read-only (a read-only disk or file): it "
                                          "can be read, but nothing can be saved in it.")
                               .arg(path_));
    // A write call's check runs before its lock is taken (a read's with its first step).
    if (access == Access::Write)
        runCheck();
    callActive_ = true;
    statements_ = 0;
    oneStatement_ = false;
    access_ = Access::Write;
    // A write call takes the write lock at once, so it never fails half-way on a busy
    // file. A read call is one read transaction (WAL: it holds nobody up), so that all
    // its statements see the file as it was when the first began; a read of one
    // statement is that statement's own, without BEGIN or COMMIT.
    if (access == Access::Write)
        step(beginImmediate_, "BEGIN IMMEDIATE");
    else if (oneStatement)
        oneStatement_ = true;
    else
        step(begin_, "BEGIN");
    access_ = access;
}

void SqliteDb::commit()
{
    // A call that ran no statement: its check runs now, before anything is kept.
    runCheck();
    oneStatement_ = false;
    access_ = Access::Write;
    deadlineSet_ = false;
    callActive_ = false;
    if (!sqlite3_get_autocommit(db_))
        step(commit_, "COMMIT");
}

void SqliteDb::rollback() noexcept
{
    check_.reset();
    oneStatement_ = false;
    access_ = Access::Write;
    deadlineSet_ = false;
    callActive_ = false;
    if (!sqlite3_get_autocommit(db_)) {
        try {
            step(rollback_, "ROLLBACK");
        } catch (...) {
        }
    }
}

bool SqliteDb::inTransaction() const
{
    return callActive_ || !sqlite3_get_autocommit(db_);
}

namespace {

// What SQLite's authoriser saw of a typed statement: the first thing refused, in words.
struct TypedStatementCheck {
    const Db::TypedStatementLimits* limits;
    QString refused;
};

int authoriseTypedStatement(void* data, int action, const char* first, const char* second, const char*, const char*)
{
    auto* check = static_cast<TypedStatementCheck*>(data);
    const QString a = QString::fromUtf8(first ? first : "");
    const QString b = QString::fromUtf8(second ? second : "");
    QString refused;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        if (!check->limits->tableAllowed(a))
            refused = QStringLiteral("the table %1").arg(a);
        else if (!b.isEmpty() && !check->limits->columnAllowed(b))
            refused = QStringLiteral("the column %1.%2").arg(a, b);
        break;
    case SQLITE_FUNCTION: {
        static const QStringList kRefusedFunctions = {QStringLiteral("load_extension"), QStringLiteral("readfile"),
                                                      QStringLiteral("writefile"), QStringLiteral("edit"),
                                                      QStringLiteral("fts3_tokenizer")};
        if (kRefusedFunctions.contains(b, Qt::CaseInsensitive))
            refused = QStringLiteral("the function %1").arg(b);
        break;
    }
    case SQLITE_PRAGMA:
        refused = QStringLiteral("PRAGMA %1").arg(a);
        break;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        refused = QStringLiteral("ATTACH and DETACH");
        break;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        refused = QStringLiteral("transaction control (the tool runs each statement in a transaction of its own)");
        break;
    default:
        refused = QStringLiteral("changes to the database's schema");
        break;
    }
    if (refused.isEmpty())
        return SQLITE_OK;
    if (check->refused.isEmpty())
        check->refused = refused;
    return SQLITE_DENY;
}

} // namespace

platform::ResultTable SqliteDb::runTypedStatement(const QString& sql, const TypedStatementLimits& limits)
{
    countStatement();
    runCheck();
    TypedStatementCheck check{&limits, {}};
    sqlite3_set_authorizer(db_, &authoriseTypedStatement, &check);
    struct Restore {
        sqlite3* db;
        sqlite3_stmt* stmt = nullptr;
        ~Restore()
        {
            sqlite3_finalize(stmt);
            sqlite3_set_authorizer(db, nullptr, nullptr);
        }
    } restore{db_};
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &restore.stmt, &tail);
    if (rc != SQLITE_OK || !restore.stmt) {
        if (!check.refused.isEmpty())
            throw StorageError(StorageError::Kind::Other,
                               QStringLiteral("The SQL query tool may not use %1.").arg(check.refused));
        if (rc != SQLITE_OK)
            raise(rc);
        throw StorageError(StorageError::Kind::Other, QStringLiteral("The statement is empty."));
    }
    const QByteArray rest = tail ? QByteArray(tail, int(text.constData() + text.size() - tail)).trimmed() : QByteArray();
    if (!rest.isEmpty() && rest != ";")
        throw StorageError(StorageError::Kind::Other,
                           QStringLiteral("One statement at a time: %1").arg(QString::fromUtf8(rest.left(60))));
    sqlite3_stmt* stmt = restore.stmt;
    platform::ResultTable table;
    const int columns = sqlite3_column_count(stmt);
    QByteArray kinds(columns, 0);
    for (int i = 0; i < columns; ++i) {
        table.columns.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
        kinds[i] = columnKind(sqlite3_column_decltype(stmt, i));
    }
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(columnValue(stmt, i, kinds[i], nullptr));
        table.rows.append(std::move(row));
    }
    if (step != SQLITE_DONE) {
        if (!check.refused.isEmpty())
            throw StorageError(StorageError::Kind::Other,
                               QStringLiteral("The SQL query tool may not use %1.").arg(check.refused));
        raise(step);
    }
    return table;
}

QString SqliteDb::tableName(const QString& name)
{
    return scalar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                  {name})
        .toString();
}

QStringList SqliteDb::columnNames(const QString& table)
{
    // table_xinfo: generated columns too (hidden 2 and 3).
    return texts("SELECT name FROM pragma_table_xinfo(?1) WHERE hidden <> 1 ORDER BY cid", {table});
}

QStringList SqliteDb::tableNames()
{
    return texts("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
}

QStringList SqliteDb::writableColumns(const QString& table)
{
    // hidden 2 and 3: generated columns.
    return texts("SELECT name FROM pragma_table_xinfo(?1) WHERE hidden = 0 ORDER BY cid", {table});
}

QStringList SqliteDb::referencedTables(const QString& table)
{
    return texts("SELECT DISTINCT \"table\" FROM pragma_foreign_key_list(?1)", {table});
}

QByteArray SqliteDb::adaptScript(const QByteArray& script) const
{
    // The standard identity key is SQLite's rowid key; AUTOINCREMENT keeps it from
    // handing out a number twice, as an identity never does.
    static const QRegularExpression identity(
        QStringLiteral("\\bINTEGER\\s+PRIMARY\\s+KEY\\s+GENERATED\\s+BY\\s+DEFAULT\\s+AS\\s+IDENTITY\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(script);
    text.replace(identity, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
    return text.toUtf8();
}

StorageSpace SqliteDb::space()
{
    const QFileInfo file(path_);
    const QFileInfo wal(path_ + QStringLiteral("-wal"));
    StorageSpace space;
    space.databaseBytes = file.size() + (wal.exists() ? wal.size() : 0);
    const QStorageInfo storage(file.absolutePath());
    if (storage.isValid() && storage.isReady())
        space.freeBytes = storage.bytesAvailable();
    return space;
}

bool SqliteDb::checkAccount(const QString& uid, const QString& password)
{
    const QVariant hash = scalar("SELECT password_hash FROM server_account WHERE uid = ?1", {uid.trimmed()});
    if (hash.isNull()) {
        // An unknown account costs what a wrong password costs.
        const int iterations =
            passwordHashIterations(scalar("SELECT min(password_hash) FROM server_account").toString());
        spendPasswordWork(password, iterations > 0 ? iterations : kDefaultPasswordIterations);
        return false;
    }
    return verifyAccountPassword(password, hash.toString());
}

QString SqliteDb::accountSecret(const QString&, const QString& password, int iterations)
{
    return hashPassword(password, iterations);
}

void SqliteDb::storeAccount(const QString& uid, const QString& secret)
{
    const QString now = storedDateTime(platform::now());
    exec("INSERT INTO server_account (uid, password_hash, created_at) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (uid) DO UPDATE SET password_hash = excluded.password_hash, changed_at = ?3",
         {uid, secret, now});
}

} // namespace server

