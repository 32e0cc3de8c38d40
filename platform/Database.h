#pragma once
// The database interface the whole program goes through: open a connection by an ODBC
// style connection string, run a call text as a pass-through query into a read-only
// snapshot (every row buffered) or as a command, with a query time-out, and errors that
// carry a number, a description and a source.
//
// Error numbers are those of the Windows data-access objects where the callers test
// them; statement errors reported by the server keep the server's own number.

#include <QHash>
#include <QList>
#include <QString>
#include <utility>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace platform {

enum DbErrorNumber : int {
    // A failed call that is worth sending again: the link dropped, a deadlock or a busy
    // database. The callers retry it.
    kErrOdbcCallFailed = 3146,
    // The connection could not be made (refused, unknown server, bad account).
    kErrOdbcConnectFailed = 3151,
    // The connection set-up was cancelled.
    kErrConnectCancelled = 3059,
    // The query time-out ran out.
    kErrQueryTimeout = 3234,
    // The connection does not offer the operation.
    kErrNotSupported = 3251,
    // The call needs a signed-on session, and the connection has none (or its session
    // ended: signed off, signed on again elsewhere, idle too long).
    kErrNotSignedOn = 18456,
    // The session's user may not make the call (acting as someone else, a level too low).
    kErrPermissionDenied = 229,
    // Statement errors reported by the server use the server's own numbers, e.g.
    kErrServerSyntax = 102,           // text the server cannot parse
    kErrServerNoProcedure = 2812,     // no stored procedure of that name
    kErrServerRaised = 50000,         // an error raised by a procedure
};

struct DbError {
    int number = 0;
    QString description;
    QString source;
    int osError = 0; // the operating system's last error code, for the error log
    // 3146 for a link lost on the way: the call may have run and been kept at the server
    // (its answer lost) or not. Sent again with the same call id it runs once, so the
    // program asks again until the server answers (framework/DatabaseAccess.cpp).
    bool outcomeUnknown = false;
    bool isError() const { return number != 0; }
};

// One result set, all rows buffered. Column names compare case-insensitively; a null
// value is a null QVariant (QVariant::isNull()).
struct ResultTable {
    QStringList columns;
    QList<QVariantList> rows;
};

// A read-only snapshot, read like a Windows data-access record set. RecordCount follows
// that convention: 0 exactly when empty; 1 right after opening a non-empty result; the full
// count once the cursor has been on the last row.
class Recordset {
public:
    explicit Recordset(ResultTable table);

    int FieldCount() const { return table_.columns.size(); }
    QString FieldName(int index) const { return table_.columns.value(index); }
    // Index of a column by name, case-insensitive; -1 when there is none.
    int FieldIndex(const QString& name) const;
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    // The current row's value; a null QVariant for a null, for a missing column and
    // when there is no current row.
    QVariant Fields(const QString& name) const;
    QVariant Fields(int index) const;
    // The value as text, a null as the empty text (as Basic's `value & ""` reads it).
    QString Text(const QString& name) const;

    int RecordCount() const;
    bool Eof() const { return closed_ || position_ >= table_.rows.size(); }
    bool Bof() const { return closed_ || position_ < 0 || table_.rows.isEmpty(); }
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int AbsolutePosition() const { return position_; }
    void Close();
    bool IsClosed() const { return closed_; }

    // Direct access for bulk readers such as the grid loader.
    const ResultTable& table() const { return table_; }
    // The rows handed over whole to a reader that consumes them (and may free each as it
    // goes); the recordset is closed afterwards.
    ResultTable takeTable()
    {
        closed_ = true;
        return std::exchange(table_, ResultTable());
    }

private:
    ResultTable table_;
    int position_ = 0;
    bool seenLast_ = false;
    bool closed_ = false;
};

// One parameter of a stored procedure as the server declares it: its name with its "@",
// the direction (1 input, 2 output, 3 input and output, 4 the return value) and the
// declared type ("varchar", "int", "numeric", "datetime" ...).
struct ProcedureParameter {
    QString name;
    int direction = 1;
    QString type;
    bool operator==(const ProcedureParameter&) const = default;
};

// The id of one call: 16 bytes from the system's cryptographic source.
QByteArray newCallId();

// The ids a connection gives its calls, so that a write call runs once however often it
// is sent: each call gets a new id, and a call sent again right after it failed with 3146
// (the link broke, perhaps after the server committed it) keeps the id it had; the
// server then answers it from its record of that id instead of running it again.
class CallIds {
public:
    QByteArray forCall(const QString& text) { return start(text), id(); }
    // The same in two steps: the call begins, and its id is made only when asked (a read
    // is never recorded, and draws none).
    void start(const QString& text);
    const QByteArray& id();
    // What the call's attempt ended with.
    void ended(const DbError& error);
    // The oldest call whose outcome is unknown (a link lost after it went): each such
    // call keeps its id, whatever other calls go between, until it is sent again and
    // answered. Empty when there is none.
    QString unresolved() const { return unresolved_.isEmpty() ? QString() : unresolved_.first().first; }

private:
    QString text_;
    QByteArray id_;
    bool keep_ = false;
    QList<std::pair<QString, QByteArray>> unresolved_;
};

class Connection {
public:
    virtual ~Connection() = default;
    // Runs `text` as a pass-through query: the snapshot of its first result set, or
    // nullptr with `error` filled.
    virtual std::unique_ptr<Recordset> OpenRecordset(const QString& text, DbError* error) = 0;
    // Runs `text` as a pass-through command; false with `error` filled on failure.
    virtual bool Execute(const QString& text, DbError* error) = 0;
    // Runs the commands in order as one unit where the server can (the embedded server:
    // all kept or none), otherwise one after another; either way it stops at the first
    // that fails, `failedAt` its position. For many small writes, such as the lines of a
    // file, that would otherwise each end a transaction of their own.
    virtual bool ExecuteAll(const QStringList& texts, DbError* error, int* failedAt = nullptr);
    // Runs a plain statement whose "?" markers take `values` in order, each bound as a
    // value and never written into the text: for data a call text cannot carry, such as
    // the bytes of a picture (a QByteArray binds as binary). False with `error` filled;
    // a connection that runs no such statement answers 3251.
    virtual bool ExecuteBound(const QString& statement, const QVariantList& values, DbError* error);
    // The same for a statement that answers rows (a status row): nullptr with `error`;
    // a connection that runs no such statement answers 3251.
    virtual std::unique_ptr<Recordset> OpenRecordsetBound(const QString& statement, const QVariantList& values,
                                                          DbError* error);
    // The parameters of a stored procedure as the server describes them: item 0 the
    // return value, then every parameter in the procedure's order. False with `error`
    // when the server has no such procedure or does not describe it; a connection that
    // cannot ask answers 3251.
    virtual bool DescribeProcedure(const QString& procedure, QList<ProcedureParameter>* parameters,
                                   DbError* error);
    // Runs a statement an administrator typed (the SQL query tool): the snapshot of its
    // rows, or nullptr with `error`. A server that takes plain SQL (ODBC) runs it as
    // OpenRecordset does, as far as the database login allows; the embedded server runs it
    // through a door of its own, limited to the application's tables.
    virtual std::unique_ptr<Recordset> OpenTypedQuery(const QString& text, DbError* error)
    {
        return OpenRecordset(text, error);
    }
    virtual void SetQueryTimeout(int seconds) = 0;
    virtual int QueryTimeout() const = 0;
    virtual void Close() = 0;
    // The call text whose outcome this connection does not know (CallIds::unresolved):
    // sent again, it is answered once with its call id. Empty when there is none, and on
    // connections without call ids.
    virtual QString UnresolvedCall() const { return QString(); }
};

// The parts of a connection string ("DRIVER={x};SERVER=...;DATABASE=...;UID=...;PWD=...",
// keys in any letter case).
struct ConnectionParams {
    QString driver;
    QString server;
    QString database;
    QString uid;
    QString pwd;
    QString dsn;
    QString raw;
    QHash<QString, QString> keys; // every key in upper case, with its value
    // Values in braces follow the ODBC rules: "}}" inside stands for one "}".
    static ConnectionParams parse(const QString& connectString);
};

// A connection-string value written by the ODBC rules: wrapped in braces, each "}"
// doubled, when it holds ";", "{", "}" or blanks at either end; as it is otherwise.
// ConnectionParams::parse reads it back unchanged.
QString quoteConnectValue(const QString& value);

// A back-end that serves some driver names. The embedded server registers one; every
// other driver name goes to ODBC.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool accepts(const QString& driverName) const = 0;
    virtual std::unique_ptr<Connection> open(const ConnectionParams& params, DbError* error) = 0;
};

void registerBackend(std::shared_ptr<Backend> backend);

// Opens a connection; nullptr with `error` filled (3151 when it is refused).
std::unique_ptr<Connection> OpenDatabase(const QString& connectString, DbError* error);

// The connection string with its password value masked, for logs and messages.
QString maskConnectString(const QString& connectString);

} // namespace platform
