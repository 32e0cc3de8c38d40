#pragma once
// The PostgreSQL engine: one libpq connection to the database of an installation. The
// same SQL as the SQLite engine runs here: the placeholders ?1, ?2 ... become $1, $2 ...
// and LIKE becomes ILIKE under the C collation (case-insensitive for ASCII, as SQLite's
// LIKE), once per statement when it is first prepared; result columns are named as
// SQLite names them. Statements are prepared once per connection and kept.
//
// A write call is one transaction: its BEGIN travels with its first statement, its COMMIT
// is waited for. A read call is one REPEATABLE READ READ ONLY transaction, its BEGIN sent
// with its first statement and its COMMIT not waited for, so that every statement sees
// the snapshot the first took; a read of one statement is the protocol's own implicit
// transaction (read-only by the session's default on a workstation's connection) and
// costs one round trip, as a bare prepared query does.

#include "platform/Database.h"
#include "server/Storage.h"
#include "server/StorageText.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace server {

inline constexpr char kPostgresDriverName[] = "TORVEKA PostgreSQL";
bool isPostgresDriver(const QString& driverName);

// A statement of our SQL as PostgreSQL runs it.
struct PostgresText {
    QByteArray sql;        // with $1, $2 ... and ILIKE
    int parameters = 0;    // the highest placeholder
    QHash<QString, QString> aliases; // lower-case alias -> as written after AS
    QString error;         // a construct this engine cannot run
};
PostgresText translateForPostgres(const QByteArray& sql);

class PostgresDb final : public Db {
public:
    // Connects with the connection string's keys (SERVER, PORT, DATABASE, UID, PWD and the
    // TLS keys). nullptr with `error` when the server refuses; the error never holds the
    // password.
    static std::unique_ptr<PostgresDb> open(const platform::ConnectionParams& params, int busyTimeoutMs,
                                            QString* error);
    ~PostgresDb() override;
    PostgresDb(const PostgresDb&) = delete;
    PostgresDb& operator=(const PostgresDb&) = delete;

    Engine engine() const override { return Engine::Postgres; }
    QString location() const override;
    qint64 exec(const QByteArray& sql, const QVariantList& binds = {}) override;
    platform::ResultTable query(const QByteArray& sql, const QVariantList& binds = {}) override;
    void queryTexts(const QByteArray& sql, const QVariantList& binds, const platform::CellTextWriter& writer,
                    platform::TextTable* out, const QList<std::pair<QString, char>>& kinds = {}) override;
    void execScript(const QByteArray& script) override;

    void begin(Access access, bool oneStatement = false) override;
    void commit() override;
    void insertOnceWithNext(const QByteArray& insert, const QVariantList& binds) override;
    void execLater(const QByteArray& sql, const QVariantList& binds) override;
    void sendWaiting() override;
    void checkWithNext(const QByteArray& sql, const QVariantList& binds, const CheckDecision& decide,
                       std::optional<quint64> unlessVersion = std::nullopt) override;
    void execAndCommit(const QByteArray& sql, const QVariantList& binds) override;
    void rollback() noexcept override;
    bool inTransaction() const override { return callActive_; }
    void setQueryTimeout(int seconds) override;
    void setWaitLimits(int lockWaitMs, int idleTransactionMs) override;

    QString tableName(const QString& name) override;
    QStringList columnNames(const QString& table) override;
    QStringList tableNames() override;
    QStringList writableColumns(const QString& table) override;
    QStringList referencedTables(const QString& table) override;

    QByteArray forUpdate() const override { return QByteArrayLiteral(" FOR UPDATE"); }
    void lockSchema() override;
    void prepareSchema() override;
    QByteArray adaptScript(const QByteArray& script) const override { return script; }
    void resetIdentity(const QString& table) override;
    StorageSpace space() override;

    platform::ResultTable runTypedStatement(const QString& sql, const TypedStatementLimits& limits) override;

    bool checkAccount(const QString& uid, const QString& password) override;
    QString accountSecret(const QString& uid, const QString& password, int iterations) override;
    void storeAccount(const QString& uid, const QString& secret) override;

    pg_conn* handle() const { return conn_; }
    bool connected() const override;
    // Workstation connections: a transaction is read-only unless a write call opens it,
    // so that a read call that writes fails as it does on SQLite.
    void refuseWritesOutsideWriteCalls();

private:
    struct Statement {
        QByteArray name;
        // Planned with its values at each run (plannedEachTime): its text and the types
        // of its parameters, sent whole each time.
        bool planEachTime = false;
        QByteArray text;
        std::vector<unsigned int> parameterTypes;
        int parameters = 0;
        QStringList columns;
        QList<unsigned int> types; // of the result columns
        bool binary = false;       // every column read in the binary form
    };
    struct Command;
    using Result = std::unique_ptr<pg_result, void (*)(pg_result*)>;
    // Where a query's rows go, one answer (or one row) at a time.
    struct Rows {
        platform::ResultTable table;
        const QList<unsigned int>* types = nullptr;
        std::vector<ColumnTexts> texts; // kept across the answers of one query
        // Set for queryTexts: the rows go to `textTable` as text instead, each value that
        // is neither a text nor a whole number through `writer`; `named` the kinds the
        // caller reads text columns as.
        platform::TextTable* textTable = nullptr;
        const platform::CellTextWriter* writer = nullptr;
        const QList<std::pair<QString, char>>* kinds = nullptr;
        QByteArray named; // per column, found from `kinds` with the first rows
        bool namedFound = false;
    };
    static void appendTextRows(const pg_result* res, Rows* out);
    static void appendRows(const pg_result* res, Rows* out);

    PostgresDb(pg_conn* conn, int busyTimeoutMs);
    const Statement& statement(const QByteArray& sql);
    // Prepares and describes a statement; answers the description.
    Result prepareNamed(const QByteArray& name, const QByteArray& text, const std::vector<unsigned int>& types);
    // Runs a statement; a query's rows go to `rows`.
    Result execute(const QByteArray& sql, const QVariantList& binds, Rows* rows = nullptr);
    // The Execute command of a prepared statement with its values.
    Command executeCommand(const Statement& st, const QVariantList& binds, const QByteArray& sql);
    // The commands queued by insertOnceWithNext and execLater, put into `commands` at `at`
    // (after a BEGIN in front): where they went, and which of them were sent once only.
    struct Queued {
        size_t at = 0;
        std::vector<bool> once;
    };
    Queued takeQueued(std::vector<Command>& commands, size_t at);
    // Checks the answers of the queued commands.
    void checkQueued(const std::vector<Result>& results, const Queued& queued) const;
    // The pending check (checkWithNext) goes to the end of `commands`: true when there was one.
    bool takeCheck(std::vector<Command>& commands);
    // Hands the check's rows (the answer at `at`) to its decision.
    void decideCheck(std::vector<Result>& results, size_t at);
    // Sends what waits for the call's next statement (its BEGIN, the check, the queued
    // statements) on its own, in one round trip.
    void flushPending();
    // The same with `tail` sent behind it in the same round trip: every command's result,
    // the tail's last; what went ahead decided first.
    std::vector<Result> runWithPending(std::vector<Command> tail);
    // Sends the commands and a sync, and answers one result per command. With `rows`, the
    // last command's rows go there as they arrive, one at a time, and its result answers
    // only the end of the query (its status and count).
    std::vector<Result> run(std::vector<Command> commands, Rows* rows = nullptr);
    // Sends a command and a sync without waiting for the answer.
    void send(const QByteArray& text);
    void startCall();
    // Runs a SELECT of set_config(...) outside a call, its values bound as texts.
    void setSessionValues(const QByteArray& select, const QList<QByteArray>& values);
    // The BEGIN of the call's transaction.
    QByteArray beginText() const;
    void drain();
    // One statement as written, in the call's transaction, by the extended protocol (which
    // takes one statement only): its rows.
    platform::ResultTable runAsWritten(const QByteArray& text);
    // A text outside the pipeline, in the call's transaction (begun first when pending):
    // its result, raised when it failed.
    Result runOutsidePipeline(const QByteArray& text, bool severalStatements);
    void reconnectIfLost();
    [[noreturn]] void raise(pg_result* result) const;
    [[noreturn]] void raiseLost() const;

    pg_conn* conn_ = nullptr;
    int busyTimeoutMs_;
    QHash<QByteArray, Statement> cache_;
    std::vector<Command> queued_; // insertOnceWithNext's and execLater's, sent with the call's next statement
    struct PendingCheck;
    std::unique_ptr<PendingCheck> check_; // checkWithNext's, sent ahead of the call's next statement
    int statementCounter_ = 0;
    int deferred_ = 0;           // syncs sent whose answers are not read yet
    bool callActive_ = false;    // between begin() and commit()/rollback()
    bool beginPending_ = false;  // BEGIN goes with the call's first statement
    bool blockOpen_ = false;     // the server is inside the call's BEGIN block
    bool oneStatement_ = false;  // a read call that runs one statement, without BEGIN
    Access access_ = Access::Write; // outside a call nothing is refused
    int timeoutMs_ = 0;          // wanted statement time-out
    int timeoutSentMs_ = 0;      // the one the session has
    bool readOnlyByDefault_ = false;
    bool waitLimitsSet_ = false;
    QElapsedTimer lastAnswer_;   // since the last answer of the server
    int lockWaitMs_ = 0;
    int idleTransactionMs_ = 0;
};

} // namespace server
