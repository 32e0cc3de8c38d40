// The ODBC back-end: Qt SQL's ODBC driver opens the connection (each with its own
// connection name), and statements run on that connection's ODBC handle so that each
// one carries the query time-out and its errors keep their SQLSTATE and native number.
//
// Driver names: "SQL Server" (the name the settings file gives by default) is mapped to
// an installed SQL Server driver when no driver of that very name is registered: the
// one named by the environment variable TORVEKA_ODBC_SQLSERVER_DRIVER, else the first
// registered of "ODBC Driver 18 for SQL Server", "ODBC Driver 17 for SQL Server",
// "FreeTDS", "TDS", else any registered driver whose name contains "SQL Server". Every
// other driver name is passed on as it is.

#include "platform/Database.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <atomic>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

namespace platform {

namespace {

// The reinterpret casts between SQLWCHAR and char16_t below depend on this. With a driver manager
// built for 4-byte wide characters, the buffers and lengths would be misread, so the build stops
// instead.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC wide characters must be UTF-16");

constexpr int kErrObjectInvalid = 3420; // "Object invalid or no longer set."
constexpr SQLSMALLINT kSqlSsTime2 = -154; // SQL Server's time type

// Numbers the Qt connection names in openOdbc. It is atomic so that two threads opening at once
// cannot draw the same number.
std::atomic<int> g_connectionCounter{0};

// A negative `length` means the text ends at its first zero unit, which the loop then counts.
// Otherwise exactly `length` units are taken, so the caller must first clamp the length to the
// buffer.
QString fromWide(const SQLWCHAR* text, qsizetype length)
{
    if (length < 0) {
        length = 0;
        while (text[length])
            ++length;
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// One ODBC diagnostic record. `state` is the five-character SQLSTATE and `native` the data
// source's own number; failFromDiagnostics chooses the DbError from both.
struct DiagRecord {
    QString state;
    int native = 0;
    QString message;
};

// Must run before the next ODBC call on the same handle, because that call discards the records. A
// null handle gives an empty list.
QList<DiagRecord> diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    QList<DiagRecord> records;
    if (!handle)
        return records;
    // ODBC numbers diagnostic records from 1. The loop normally ends at SQL_NO_DATA; the limit of
    // 63 records ends it even with a driver that never reports the end.
    for (SQLSMALLINT i = 1; i < 64; ++i) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN r = SQLGetDiagRecW(handleType, handle, i, state, &native, message,
                                           SQL_MAX_MESSAGE_LENGTH, &length);
        if (!SQL_SUCCEEDED(r))
            break;
        // For a message cut to fit the buffer, ODBC reports the full length, so the length is
        // clamped before the text is read. A 700-character message gives its first
        // SQL_MAX_MESSAGE_LENGTH characters and no read past the array.
        records.append({fromWide(state, -1), int(native),
                        fromWide(message, std::min<qsizetype>(length, SQL_MAX_MESSAGE_LENGTH))});
    }
    return records;
}

// Asks the driver manager through a short-lived environment of its own, so no open connection is
// needed. An empty list means either that no driver is registered or that no environment could be
// had.
QStringList installedDrivers()
{
    QStringList drivers;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return drivers;
    // The version has to be declared before any other use of the environment; without it the
    // driver manager refuses SQLDriversW with a sequence error.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    SQLWCHAR name[512];
    SQLWCHAR attributes[2048];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT attributesLength = 0;
    // The attributes are fetched but not used. If they do not fit, the call returns success with
    // information, which still counts as success, so a long attribute list does not end the
    // enumeration.
    while (SQL_SUCCEEDED(SQLDriversW(env, direction, name, 511, &nameLength, attributes, 2047,
                                     &attributesLength))) {
        drivers << fromWide(name, std::min<qsizetype>(nameLength, 511));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return drivers;
}

// Returns its argument unchanged wherever no mapping applies. connectionStringFor relies on that:
// an equal name tells it to leave the connection string alone.
QString mapDriverName(const QString& driver)
{
    if (driver.trimmed().compare(QLatin1String("SQL Server"), Qt::CaseInsensitive) != 0)
        return driver;
    // The variable is read before the installed drivers are listed, so a value that is not blank
    // wins even over a driver registered as exactly "SQL Server". It is not checked against the
    // installed list.
    const QString chosen = qEnvironmentVariable("TORVEKA_ODBC_SQLSERVER_DRIVER").trimmed();
    if (!chosen.isEmpty())
        return chosen;
    const QStringList installed = installedDrivers();
    auto find = [&](const QString& name) {
        for (const QString& d : installed)
            if (d.compare(name, Qt::CaseInsensitive) == 0)
                return d;
        return QString();
    };
    if (!find(driver.trimmed()).isEmpty())
        return driver;
    // The candidates set the preference, not the order of registration: with FreeTDS registered
    // first and "ODBC Driver 17 for SQL Server" second, the latter is chosen.
    for (const char* candidate : {"ODBC Driver 18 for SQL Server", "ODBC Driver 17 for SQL Server",
                                  "FreeTDS", "TDS"}) {
        const QString found = find(QLatin1String(candidate));
        if (!found.isEmpty())
            return found;
    }
    for (const QString& d : installed)
        if (d.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive))
            return d;
    return driver;
}

// The connection string with its DRIVER value replaced by the driver to use.
QString connectionStringFor(const ConnectionParams& params, const QString& driver)
{
    // Only a changed driver name needs a rewritten string. A string without a driver, such as one
    // that names a DSN, goes through exactly as given.
    if (params.driver.isEmpty() || driver == params.driver)
        return params.raw;
    // The key counts only at the start or after a semicolon, so a longer key that ends in DRIVER
    // does not match. The braced alternative comes first so that a semicolon inside braces does
    // not end the value.
    static const QRegularExpression key(QStringLiteral("(^|;)(\\s*DRIVER\\s*=\\s*)(\\{[^}]*\\}|[^;]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString text = params.raw;
    const auto match = key.match(text);
    if (!match.hasMatch())
        return text;
    // Replaces group 3 alone, keeping the key's spelling and the rest of the string: "Driver=SQL
    // Server;Server=a" becomes "Driver={ODBC Driver 18 for SQL Server};Server=a".
    text.replace(match.capturedStart(3), match.capturedLength(3),
                 QLatin1Char('{') + driver + QLatin1Char('}'));
    return text;
}

// Complements the SQLSTATE test in failFromDiagnostics: a lock or deadlock reported under some
// other state is still recognised by its wording and classed as a call worth retrying.
bool isBusyText(const QString& message)
{
    static const char* const phrases[] = {"database is locked", "database table is locked",
                                          "database is busy", "deadlock",
                                          "lock request time out"};
    for (const char* phrase : phrases)
        if (message.contains(QLatin1String(phrase), Qt::CaseInsensitive))
            return true;
    return false;
}

// Takes over a Qt connection that openOdbc has already opened and registered under `name`, and
// removes it in Close. Statements bypass QSqlQuery and run on the raw ODBC handle. Qt ties a
// connection to the thread that created it, so an object of this class has to stay on that thread.
class OdbcConnection final : public Connection {
public:
    OdbcConnection(QString name, QString driver) : name_(std::move(name)), driver_(std::move(driver))
    {
        // The `false` keeps Qt from opening the connection here; openOdbc has done so and has
        // dealt with any failure.
        db_ = QSqlDatabase::database(name_, false);
    }
    ~OdbcConnection() override { Close(); }

    // The rows are buffered completely before the Recordset is built, so it outlives the statement
    // handle freed at the end of run. Text that yields no result set gives an empty Recordset; a
    // null pointer means failure only.
    std::unique_ptr<Recordset> OpenRecordset(const QString& text, DbError* error) override
    {
        ResultTable table;
        if (!run(text, true, &table, error))
            return nullptr;
        return std::make_unique<Recordset>(std::move(table));
    }

    // Asks for no rows, so result sets the text may produce are passed over unread while run looks
    // for errors in the rest of the batch.
    bool Execute(const QString& text, DbError* error) override
    {
        return run(text, false, nullptr, error);
    }

    // The driver's description of the procedure (SQLProcedureColumns): its parameters in
    // order, the return value first; result-set columns are not parameters.
    bool DescribeProcedure(const QString& procedure, QList<ProcedureParameter>* parameters,
                           DbError* error) override
    {
        Statement statement(*this, error);
        const SQLHSTMT stmt = statement.handle;
        if (!stmt)
            return false;
        // A local copy, because the ODBC call takes a pointer to non-const characters. The length
        // is passed along, so no terminator is relied on.
        std::u16string wide = procedure.trimmed().toStdU16String();
        const SQLRETURN r = SQLProcedureColumnsW(stmt, nullptr, 0, nullptr, 0, reinterpret_cast<SQLWCHAR*>(wide.data()),
                                                 static_cast<SQLSMALLINT>(wide.size()), nullptr, 0);
        ResultTable table;
        if (!SQL_SUCCEEDED(r)) {
            failFromDiagnostics(error, diagnostics(SQL_HANDLE_STMT, stmt));
            return false;
        }
        if (!readFirstResult(stmt, &table, error))
            return false;
        // Columns 4 COLUMN_NAME, 5 COLUMN_TYPE, 7 TYPE_NAME of the ODBC result.
        QList<ProcedureParameter> found;
        bool returnValue = false;
        for (const QVariantList& row : table.rows) {
            // The list index is one less than the ODBC column number: value(3) is column 4,
            // COLUMN_NAME. The direction starts at 0 and is set by the switch.
            ProcedureParameter p{row.value(3).toString(), 0, row.value(6).toString().toLower()};
            switch (row.value(4).toInt()) {
            case SQL_PARAM_INPUT: p.direction = 1; break;
            case SQL_PARAM_INPUT_OUTPUT: p.direction = 3; break;
            case SQL_PARAM_OUTPUT: p.direction = 2; break;
            case SQL_RETURN_VALUE: p.direction = 4; break;
            // This `continue` belongs to the for loop, not the switch, so the row never reaches
            // the code that adds it.
            default: continue; // a result column
            }
            // Prepending puts the return value first wherever the driver lists it, while the other
            // parameters keep the driver's order.
            if (p.direction == 4) {
                returnValue = true;
                found.prepend(p);
            } else {
                found.append(p);
            }
        }
        // The catalogue call succeeds with no rows for a name it does not know, so an empty list
        // has to be turned into an error here.
        if (found.isEmpty()) {
            fail(error, kErrServerNoProcedure,
                 QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()));
            return false;
        }
        // Not every driver lists the return value. An integer one is supplied so that callers find
        // it at index 0 either way.
        if (!returnValue)
            found.prepend({QStringLiteral("@RETURN_VALUE"), 4, QStringLiteral("int")});
        *parameters = found;
        return true;
    }

    // Takes effect from the next statement, since run reads the value each time. Negative values
    // become 0, for which run sets no time-out.
    void SetQueryTimeout(int seconds) override { timeout_ = std::max(0, seconds); }
    int QueryTimeout() const override { return timeout_; }

    // May be called repeatedly, and the destructor calls it too: an empty name_ marks the
    // connection as closed. Afterwards connectionHandle returns null, so later calls fail with
    // kErrObjectInvalid.
    void Close() override
    {
        if (name_.isEmpty())
            return;
        db_.close();
        // Drops this object's reference before the removal. Qt warns that the connection is still
        // in use if a QSqlDatabase for it remains when removeDatabase runs.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        name_.clear();
    }

private:
    // A statement handle of the connection for one call, freed with the object; a null
    // handle with `error` filled when there is none.
    struct Statement {
        Statement(const OdbcConnection& connection, DbError* error)
        {
            // Clears what an earlier call left, so after a successful call `error` is blank.
            if (error)
                *error = {};
            const SQLHDBC hdbc = connection.connectionHandle();
            if (!hdbc) {
                connection.fail(error, kErrObjectInvalid, QStringLiteral("Object invalid or no longer set."));
                return;
            }
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &handle))) {
                handle = SQL_NULL_HSTMT;
                // There is no statement to ask, so the reason is read from the connection handle.
                connection.failFromDiagnostics(error, diagnostics(SQL_HANDLE_DBC, hdbc));
            }
        }
        ~Statement()
        {
            if (handle)
                SQLFreeHandle(SQL_HANDLE_STMT, handle);
        }
        // A copy would free the same handle twice.
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        SQLHSTMT handle = SQL_NULL_HSTMT;
    };

    QString source() const { return QStringLiteral("ODBC ") + driver_; }

    // Fetched anew for each statement rather than stored, so a closed connection is noticed. The
    // handle belongs to Qt's driver and must not be freed here.
    SQLHDBC connectionHandle() const
    {
        if (name_.isEmpty() || !db_.isOpen() || !db_.driver())
            return SQL_NULL_HDBC;
        const QVariant handle = db_.driver()->handle();
        if (!handle.isValid() || !handle.constData())
            return SQL_NULL_HDBC;
        // The variant holds the ODBC handle itself, so constData points at the handle and has to
        // be dereferenced once.
        return *static_cast<const SQLHANDLE*>(handle.constData());
    }

    void fail(DbError* error, int number, const QString& description) const
    {
        if (error)
            *error = {number, description, source(), 0};
    }

    // The server's errors by what the caller should do with them: retry (3146), time-out
    // (3234), or report once with the server's own number.
    void failFromDiagnostics(DbError* error, const QList<DiagRecord>& records) const
    {
        QStringList messages;
        DiagRecord first;
        bool haveFirst = false;
        for (const DiagRecord& r : records) {
            messages << r.message;
            // States of class 01 are warnings, and drivers may list them ahead of the real error.
            // Records 01000 with number 5701 and then 42S02 with number 208 give the number 208,
            // while the text joins both messages.
            if (!haveFirst && !r.state.startsWith(QLatin1String("01"))) {
                first = r;
                haveFirst = true;
            }
        }
        // With warnings only, the first one has to supply the state and number.
        if (!haveFirst && !records.isEmpty())
            first = records.first();
        const QString text = messages.isEmpty() ? QStringLiteral("The driver gave no reason.")
                                                : messages.join(QLatin1Char(' '));
        const QString state = first.state.toUpper();
        // Tested before the busy check, so a time-out whose text also speaks of a lock is reported
        // as a time-out and not as a call to retry.
        if (state == u"HYT00" || state == u"HYT01" || state == u"S1T00") {
            fail(error, kErrQueryTimeout, QStringLiteral("ODBC--call failed: query timeout expired. ") + text);
            return;
        }
        // Class 08 covers connection failures, and 40001 is the state of a transaction rolled back
        // by a deadlock or serialization conflict.
        if (state.startsWith(QLatin1String("08")) || state == u"40001" || isBusyText(text)) {
            fail(error, kErrOdbcCallFailed, QStringLiteral("ODBC--call failed. ") + text);
            return;
        }
        // A native number such as 208 passes through unchanged. A native 0 becomes
        // kErrServerRaised, and so does a number equal to one of the layer's own codes; the text
        // is kept in each case.
        int number = first.native;
        // A statement error must never look like "no error" or like a call worth retrying.
        if (number == 0 || number == kErrOdbcCallFailed || number == kErrOdbcConnectFailed
            || number == kErrQueryTimeout || number == kErrConnectCancelled)
            number = kErrServerRaised;
        fail(error, number, text);
    }

    // The common path of OpenRecordset and Execute. `out` may be null only when `wantRows` is
    // false, because readFirstResult writes to it unchecked.
    bool run(const QString& text, bool wantRows, ResultTable* out, DbError* error)
    {
        Statement statement(*this, error);
        const SQLHSTMT stmt = statement.handle;
        if (!stmt)
            return false;

        // The rows are read once, front to back, so no scrollable cursor is needed. Statement
        // attributes such as this and the time-out have to be set before execution.
        SQLSetStmtAttr(stmt, SQL_ATTR_CURSOR_TYPE,
                       reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
        if (timeout_ > 0)
            SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeout_)), 0);

        std::u16string wide = text.toStdU16String();
        SQLRETURN r = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(wide.data()),
                                     static_cast<SQLINTEGER>(wide.size()));
        if (r == SQL_ERROR || r == SQL_INVALID_HANDLE) {
            failFromDiagnostics(error, diagnostics(SQL_HANDLE_STMT, stmt));
            return false;
        }
        // ODBC 3 answers this way when a searched update or delete touches no row, which is a
        // success and not an error.
        if (r == SQL_NO_DATA) {
            if (out)
                *out = ResultTable();
            return true;
        }
        if (wantRows && !readFirstResult(stmt, out, error))
            return false;
        // The rest of the batch still runs on the server; an error it raises is the
        // call's error.
        for (;;) {
            // An error found here fails the call even if rows were already buffered; OpenRecordset
            // then drops its table and returns null.
            r = SQLMoreResults(stmt);
            if (r == SQL_NO_DATA || r == SQL_INVALID_HANDLE)
                break;
            if (r == SQL_ERROR) {
                failFromDiagnostics(error, diagnostics(SQL_HANDLE_STMT, stmt));
                return false;
            }
        }
        return true;
    }

    // Skips row counts to the first result that has columns and buffers all its rows.
    bool readFirstResult(SQLHSTMT stmt, ResultTable* out, DbError* error)
    {
        SQLSMALLINT columnCount = 0;
        for (;;) {
            if (!SQL_SUCCEEDED(SQLNumResultCols(stmt, &columnCount))) {
                failFromDiagnostics(error, diagnostics(SQL_HANDLE_STMT, stmt));
                return false;
            }
            // A result without columns is a row count. For an update followed by a select, the
            // first pass sees 0 columns and moves on, and the second stops at the select.
            if (columnCount > 0)
                break;
            const SQLRETURN r = SQLMoreResults(stmt);
            // A batch made only of row counts succeeds with an empty table.
            if (r == SQL_NO_DATA) {
                *out = ResultTable();
                return true;
            }
            if (!SQL_SUCCEEDED(r)) {
                failFromDiagnostics(error, diagnostics(SQL_HANDLE_STMT, stmt));
                return false;
            }
        }

        // What SQLDescribeColW says of a column, kept because readValue needs it again for each
        // row to choose the C type.
        struct Column {
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            SQLSMALLINT scale = 0;
        };
        QList<Column> columns;
        // Filled locally and moved to `*out` only after the last row, so a failure midway leaves
        // `*out` untouched.
        ResultTable table;
        for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columnCount); ++i) {
            SQLWCHAR name[256] = {};
            SQLSMALLINT nameLength = 0;
            Column c;
            SQLSMALLINT nullable = 0;
            if (!SQL_SUCCEEDED(SQLDescribeColW(stmt, i, name, 255, &nameLength, &c.type, &c.size,
                                               &c.scale, &nullable))) {
                failFromDiagnostics(error, diagnostics(SQL_HANDLE_STMT, stmt));
                return false;
            }
            table.columns << fromWide(name, std::min<qsizetype>(nameLength, 255));
            columns << c;
        }

        for (;;) {
            const SQLRETURN r = SQLFetch(stmt);
            if (r == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(r)) {
                failFromDiagnostics(error, diagnostics(SQL_HANDLE_STMT, stmt));
                return false;
            }
            QVariantList row;
            row.reserve(columnCount);
            // The index is 0-based for the list and 1-based for ODBC, hence the i + 1 below.
            // Columns are read from left to right because many drivers let SQLGetData go forward
            // only.
            for (SQLUSMALLINT i = 0; i < SQLUSMALLINT(columnCount); ++i) {
                QVariant value;
                if (!readValue(stmt, i + 1, columns[i].type, columns[i].size, columns[i].scale,
                               &value)) {
                    failFromDiagnostics(error, diagnostics(SQL_HANDLE_STMT, stmt));
                    return false;
                }
                row << value;
            }
            table.rows << row;
        }
        *out = std::move(table);
        return true;
    }

    // Reads one column of the current row in the C type nearest its SQL type. A database NULL
    // becomes an invalid QVariant, which keeps it distinct from 0 or an empty text. False means
    // that SQLGetData failed and that its diagnostics are still on the statement.
    static bool readValue(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT type, SQLULEN size,
                          SQLSMALLINT scale, QVariant* value)
    {
        SQLLEN indicator = 0;
        switch (type) {
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER: {
            SQLINTEGER v = 0;
            if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_SLONG, &v, 0, &indicator)))
                return false;
            *value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(int(v));
            return true;
        }
        case SQL_BIGINT: {
            SQLBIGINT v = 0;
            if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_SBIGINT, &v, 0, &indicator)))
                return false;
            *value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(qlonglong(v));
            return true;
        }
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            // Up to 18 digits fit in 64 bits: the largest, 999999999999999999, is below
            // 9223372036854775807. So a DECIMAL(10,0) arrives as a qlonglong, while a
            // DECIMAL(10,2) falls through and becomes a double.
            if (scale == 0 && size > 0 && size <= 18) {
                SQLBIGINT v = 0;
                if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_SBIGINT, &v, 0, &indicator)))
                    return false;
                *value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(qlonglong(v));
                return true;
            }
            [[fallthrough]];
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE: {
            double v = 0;
            if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_DOUBLE, &v, 0, &indicator)))
                return false;
            *value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(v);
            return true;
        }
        case SQL_TYPE_DATE:
        case SQL_DATE: {
            SQL_DATE_STRUCT d{};
            if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_TYPE_DATE, &d, sizeof d, &indicator)))
                return false;
            *value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(QDate(d.year, d.month, d.day));
            return true;
        }
        case SQL_TYPE_TIME:
        case SQL_TIME: {
            SQL_TIME_STRUCT t{};
            if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_TYPE_TIME, &t, sizeof t, &indicator)))
                return false;
            *value = indicator == SQL_NULL_DATA ? QVariant()
                                                : QVariant(QTime(t.hour, t.minute, t.second));
            return true;
        }
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP: {
            // ODBC counts `fraction` in billionths of a second and QTime takes milliseconds:
            // 123000000 / 1000000 = 123. Finer digits are cut off, not rounded.
            SQL_TIMESTAMP_STRUCT ts{};
            if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts,
                                          &indicator)))
                return false;
            *value = indicator == SQL_NULL_DATA
                         ? QVariant()
                         : QVariant(QDateTime(QDate(ts.year, ts.month, ts.day),
                                              QTime(ts.hour, ts.minute, ts.second,
                                                    int(ts.fraction / 1000000))));
            return true;
        }
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return readLong(stmt, column, SQL_C_BINARY, value);
        default:
            // Character types and types without a case of their own are fetched as text, leaving
            // the conversion to the driver.
            if (!readLong(stmt, column, SQL_C_WCHAR, value))
                return false;
            // This type arrives as text with up to seven decimals. Twelve characters keep the
            // milliseconds: "12:34:56.1234567" is cut to "12:34:56.123" before parsing.
            if (type == kSqlSsTime2 && !value->isNull())
                *value = QTime::fromString(value->toString().left(12), Qt::ISODateWithMs);
            return true;
        }
    }

    // Text and binary values of any length, read in pieces.
    static bool readLong(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT cType, QVariant* value)
    {
        constexpr SQLLEN kChunk = 8192;
        QByteArray bytes;
        // ODBC ends each wide piece with a zero character. The extra room holds it, so a full
        // piece still carries kChunk bytes of text.
        char buffer[kChunk + sizeof(SQLWCHAR)];
        const SQLLEN terminator = cType == SQL_C_WCHAR ? SQLLEN(sizeof(SQLWCHAR)) : 0;
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN r = SQLGetData(stmt, column, cType, buffer, kChunk + terminator, &indicator);
            if (r == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(r))
                return false;
            if (indicator == SQL_NULL_DATA) {
                *value = QVariant();
                return true;
            }
            // The indicator tells how many bytes were left before this call, not how many were
            // delivered. A value of 20000 bytes reports 20000, 11808 and 3616 and adds 8192, 8192
            // and 3616. A driver that cannot tell the total reports SQL_NO_TOTAL, which is taken
            // as a full piece.
            const SQLLEN available = (indicator == SQL_NO_TOTAL || indicator > kChunk) ? kChunk : indicator;
            // A wide piece ends on a whole character.
            bytes.append(buffer, available - (cType == SQL_C_WCHAR ? available % 2 : 0));
            // Plain success marks the last piece; while more remains, the driver answers with
            // success and information.
            if (r == SQL_SUCCESS)
                break;
        }
        if (cType == SQL_C_WCHAR)
            *value = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                        bytes.size() / 2);
        else
            *value = bytes;
        return true;
    }

    // The key in Qt's connection registry; empty once closed.
    QString name_;
    QString driver_;
    QSqlDatabase db_;
    // In seconds; 0 leaves the driver's default in force.
    int timeout_ = 0;
};

} // namespace

// Maps the driver name, opens a Qt connection under a fresh name and hands it to an
// OdbcConnection, which from then on removes it. On failure the name is unregistered again,
// `error` says why and the result is null.
std::unique_ptr<Connection> openOdbc(const ConnectionParams& params, DbError* error)
{
    if (error)
        *error = {};
    const QString driver = mapDriverName(params.driver);
    const QString source = QStringLiteral("ODBC ") + driver;
    auto refuse = [&](const QString& why) -> std::unique_ptr<Connection> {
        QString text = why;
        // Driver messages may repeat parts of the connection string, so the password is masked in
        // them. The check for an empty one is needed because QString::replace with an empty search
        // text would insert the stars around every character.
        if (!params.pwd.isEmpty())
            text.replace(params.pwd, QStringLiteral("****"));
        if (error)
            *error = {kErrOdbcConnectFailed,
                      QStringLiteral("ODBC--connection to '%1' failed. %2")
                          .arg(params.dsn.isEmpty() ? driver : params.dsn, text),
                      source, 0};
        return nullptr;
    };
    if (params.driver.trimmed().isEmpty() && params.dsn.trimmed().isEmpty())
        return refuse(QStringLiteral("The connection string names no driver."));

    // Yields "torveka-odbc-1", "torveka-odbc-2" and so on. The names must differ, since
    // addDatabase with a name in use would replace that connection.
    const QString name = QStringLiteral("torveka-odbc-%1").arg(++g_connectionCounter);
    QString why;
    bool opened = false;
    {
        // `db` lives in a block of its own so that it is gone before removeDatabase is called
        // below. After a successful open, the registry keeps the connection until OdbcConnection
        // fetches it by name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        if (!db.isValid()) {
            why = QStringLiteral("Qt's ODBC driver (QODBC) is not installed.");
        } else {
            db.setDatabaseName(connectionStringFor(params, driver));
            opened = db.open();
            if (!opened)
                why = db.lastError().text().trimmed();
        }
    }
    if (!opened) {
        QSqlDatabase::removeDatabase(name);
        return refuse(why.isEmpty() ? QStringLiteral("The driver gave no reason.") : why);
    }
    return std::make_unique<OdbcConnection>(name, driver);
}

} // namespace platform
