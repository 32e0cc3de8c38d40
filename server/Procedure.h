#pragma once
// Stored procedures of the embedded server: each one a C++ function that takes its
// arguments by position and a context, registered under its name (compared without
// regard to letter case). The server runs every call inside one transaction: committed
// when the function returns, rolled back when it raises, so a failed call leaves no
// partial write.
//
//   void get_thing(server::Context& ctx, const server::Args& args)
//   {
//       ctx.answer(ctx.readByKey("thing", {"thing_code"}, {args.text(0)}));
//   }
//   server::registerProcedure("get_thing", get_thing, server::Access::Read, server::signedOn());
//
// Every registration declares who may call the procedure (server/Rights.h): before
// sign-on or only signed on, which arguments name the acting user, the least level.

#include "platform/Database.h"
#include "server/CallText.h"
#include "server/Rights.h"
#include "server/Storage.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace server {

// The conversion errors: a text that is no number where a number goes, and one that is no
// date where a date goes (the messages name the procedure, the argument and the type).
inline constexpr int kErrConvertNumber = 8114;
// A number beyond what both engines keep (the 64-bit whole numbers' range).
inline constexpr int kErrNumberOverflow = 8115;
inline constexpr int kErrConvertDate = 241;

// An error a procedure raises: the caller receives `number` (50000 unless the
// procedure names another) and the message.
class ProcedureError : public std::runtime_error {
public:
    explicit ProcedureError(const QString& message, int number = platform::kErrServerRaised)
        : std::runtime_error(message.toStdString()), number_(number), message_(message) {}
    int number() const { return number_; }
    const QString& message() const { return message_; }

private:
    int number_;
    QString message_;
};

// The arguments of one call by position, counting from 0. A missing trailing argument
// reads like NULL, so each accessor's default serves for both.
class Args {
public:
    Args() = default;
    explicit Args(QList<CallArgument> arguments) : args_(std::move(arguments)) {}

    int count() const { return int(args_.size()); }
    bool isMissing(int i) const { return i < 0 || i >= args_.size(); }
    bool isNull(int i) const;

    // The value as text: a text as sent, a number or bare word as written, a date as
    // yyyy-MM-dd (a timestamp yyyy-MM-dd HH:mm:ss); `def` for NULL or missing.
    QString text(int i, const QString& def = QString()) const;
    // The value as a number; `def` for NULL, missing or a blank text. A text that is no
    // number raises error 8114, as a server converting it would.
    double number(int i, double def = 0) const;
    qint64 integer(int i, qint64 def = 0) const;
    // A date escape, or a text holding yyyy-mm-dd, yyyymmdd or dd Mmm yyyy; `def` for
    // NULL, missing or blank. Anything else raises error 241.
    QDate date(int i, const QDate& def = QDate()) const;
    QDateTime dateTime(int i, const QDateTime& def = QDateTime()) const;
    // "Y"/"N" style flags: true for Y, y, 1, T; `def` for NULL or missing.
    bool flag(int i, bool def = false) const;
    // The value typed for binding: null, text, number (integer when it has no
    // decimals), date or timestamp.
    QVariant value(int i) const;
    // Raises error 8115, naming the argument and its value, for the first number written
    // bare that lies beyond the 64-bit whole numbers (a procedure would take it as the
    // nearest it can hold, or store it as an approximate value); a bare id with leading
    // zeros is text. The door asks it of every call before anything runs.
    void refuseNumbersOutOfRange() const;

    const CallArgument& raw(int i) const { return args_.at(i); }

private:
    QList<CallArgument> args_;
};

// Result columns in order, for status rows and single-row answers.
using Columns = QList<std::pair<QString, QVariant>>;

// What a result column made by an expression over date, date-and-time or time columns
// holds (MIN, MAX, COALESCE, CASE, Context::dateOf): PostgreSQL types such a column
// itself, but an SQLite expression declares no type and would come back as its stored
// text. Context::query reads the columns named so as their kind on both engines.
enum class ValueKind { Date, DateTime, Time };
using ColumnKinds = QList<std::pair<QString, ValueKind>>;

// A signed-on user's session at the server: who acts in every call made with its token.
struct Session {
    QString user;
    QString group;
    int level = 0;
    QString workstation;
    QString module;
    // What the workstation sends to name the session (never stored, never logged).
    QString token;
    // Signed on with a password that must be changed (server_session.must_change): the
    // session may change it and sign off, and make the session's own reads on the way.
    bool mustChangePassword = false;

    // Whether the session's group is of the level that reaches every level (kEveryLevel):
    // the support staff's reach, granted with a group, never by a user ID.
    bool isSupportUser() const { return level >= kEveryLevel; }
    // Whether the session's level reaches `least`.
    bool reaches(int least) const { return least <= 0 || level >= least; }
};

// Who is at the other end of a connection, as the server sees it (never as a call's
// arguments say): the site service's peer address, or this machine for the embedded
// server; and the key the program keeps in its user's private settings to tell its
// workstation from others behind one address.
struct Caller {
    // Where failed sign-ons are counted: the peer's address, or the local process.
    QString source;
    // The machine: the peer's address without its port, "local" in process.
    QString host;
    QString workstationKey;
};

class Context {
public:
    Context(Db& db, QString login, QString procedure, const Session* session = nullptr)
        : db_(db), login_(std::move(login)), procedure_(std::move(procedure)), session_(session) {}

    Db& db() const { return db_; }
    // The account the connection signed on with (UID of the connection string).
    const QString& login() const { return login_; }
    // The signed-on session the call runs in; nullptr before sign-on (the start-up and
    // sign-on procedures) and for the installation's own steps.
    const Session* session() const { return session_; }
    // Who made the call (an empty Caller when the connection was told nothing).
    const Caller& caller() const { return caller_ ? *caller_ : noCaller_; }
    void setCaller(const Caller* caller) { caller_ = caller; }
    // The session's user, else the connection's account: who a change is recorded for.
    QString actingUser() const { return session_ ? session_->user : login_; }
    const QString& procedure() const { return procedure_; }
    // The server's clock.
    QDateTime now() const;

    // Our own SQL in the subset both engines run (docs/server.md), client values bound as
    // parameters ?1, ?2 ... Never client text as SQL.
    platform::ResultTable query(const QByteArray& sql, const QVariantList& binds = {});
    // The same, reading the columns named in `kinds` (by their names as answered, any
    // letter case) as dates, dates with times or times on both engines.
    platform::ResultTable query(const QByteArray& sql, const QVariantList& binds, const ColumnKinds& kinds);
    QVariant scalar(const QByteArray& sql, const QVariantList& binds = {});
    qint64 exec(const QByteArray& sql, const QVariantList& binds = {});
    // " FOR UPDATE" on PostgreSQL, nothing on SQLite: appended to a SELECT whose rows the
    // call goes on to change, so that two workstations never both read the old values.
    QByteArray forUpdate() const;
    // SQL of the date part of a date-and-time expression, the one way procedures take it:
    // CAST(... AS DATE) on PostgreSQL; on SQLite, whose CAST(... AS DATE) makes the number
    // 2026 of "2026-07-18 10:00:00", its first ten characters. Name its result column
    // ValueKind::Date in query().
    QByteArray dateOf(const QByteArray& expression) const;

    // Common shapes. Table and column names come from the code, never from the client.
    // The rows of `table` whose key columns equal `keys`; `columns` empty means all.
    platform::ResultTable readByKey(const QString& table, const QStringList& keyColumns,
                                    const QVariantList& keys, const QStringList& columns = {},
                                    const QString& orderBy = QString());
    // Every row of `table`, in `orderBy` order.
    platform::ResultTable list(const QString& table, const QStringList& columns = {},
                               const QString& orderBy = QString());
    // Updates the non-key columns given when a row with the key exists (its other columns
    // stay), else inserts the row (the key columns must be the table's key or a unique
    // index, so that two workstations never both insert it). Answers true when a new row
    // was inserted.
    bool upsert(const QString& table, const QStringList& keyColumns, const Columns& values);
    void insert(const QString& table, const Columns& values);
    // Deletes the rows whose key columns equal `keys`; answers how many went.
    qint64 remove(const QString& table, const QStringList& keyColumns, const QVariantList& keys);

    // The answer of the call (its first and only result set).
    void answer(platform::ResultTable table)
    {
        result_ = std::move(table);
        answered_ = true;
        answeredAsText_ = false;
    }
    // The rows of `sql` as the answer, unchanged: ctx.answer(ctx.query(sql, binds)), except
    // that a caller reading the answer as text (a grid load) has the engine write its
    // cells as text at once.
    void answerQuery(const QByteArray& sql, const QVariantList& binds = {});
    void answerQuery(const QByteArray& sql, const QVariantList& binds, const ColumnKinds& kinds);
    // The caller reads the answer as text, values other than texts and whole numbers
    // written by `writer` (the call runner sets it for a grid load's read call).
    void setTextAnswer(const platform::CellTextWriter* writer) { textWriter_ = writer; }
    // Whether answerQuery gave the answer as text (then takeTextResult holds its rows and
    // takeResult its columns alone).
    bool answeredAsText() const { return answeredAsText_; }
    platform::TextTable takeTextResult() { return std::move(textResult_); }
    // One row.
    void answerRow(const Columns& columns);
    // The status row: sqlstatus, sqlmsg, sqlmsg2, then `extra` columns.
    void answerStatus(int status, const QString& message = QString(),
                      const QString& message2 = QString(), const Columns& extra = {});
    [[noreturn]] void raise(const QString& message, int number = platform::kErrServerRaised) const;

    // Work that can run only once the call's transaction has ended (an SQLite checkpoint):
    // run right after the commit, on the call's connection; it may change the answer, and
    // what it raises reaches the caller as the call's error.
    using AfterCommit = std::function<void(Db&, platform::ResultTable&)>;
    void afterCommit(AfterCommit work) { afterCommit_ = std::move(work); }
    const AfterCommit& afterCommitWork() const { return afterCommit_; }

    // A check of the call's whole change, run once the procedure is done and before
    // anything is kept (CallRunner): what it raises refuses the call, whatever the
    // procedure answered, and nothing of it is kept. A check is added once per `key`.
    using Check = std::function<void(Context&)>;
    void checkBeforeCommit(const QString& key, Check check)
    {
        if (!checkKeys_.contains(key)) {
            checkKeys_.insert(key);
            checks_.push_back(std::move(check));
        }
    }
    void runChecks()
    {
        for (const Check& check : checks_)
            check(*this);
    }

    bool answered() const { return answered_; }
    platform::ResultTable takeResult() { return std::move(result_); }

private:
    Db& db_;
    QString login_;
    QString procedure_;
    const Session* session_ = nullptr;
    const Caller* caller_ = nullptr;
    static inline const Caller noCaller_{};
    platform::ResultTable result_;
    bool answered_ = false;
    AfterCommit afterCommit_;
    std::vector<Check> checks_;
    QSet<QString> checkKeys_;
    const platform::CellTextWriter* textWriter_ = nullptr;
    platform::TextTable textResult_;
    bool answeredAsText_ = false;
};

using Procedure = std::function<void(Context&, const Args&)>;

// Registers (or replaces) a procedure; names compare without regard to letter case.
// `rights` declares who may call it (server/Rights.h); every built-in procedure declares
// them.
void registerProcedure(const QString& name, Procedure procedure, Access access = Access::Write,
                       Rights rights = Rights());
void unregisterProcedure(const QString& name);

// Registers a plain SQL statement the client sends as text, by its exact wording
// (blanks and letter case outside quotes do not matter, see normaliseStatement). A "?"
// in the wording is a value slot: there the client writes a literal (a text, N'...' or
// '...', a number or NULL), which reaches the handler as its argument, in order, bound
// to the handler's own SQL; the text is never run as SQL.
void registerStatement(const QString& statement, Procedure handler, Access access = Access::Read,
                       Rights rights = Rights());

// Registers a plain statement the client sends with its values written in, such as
// "insert into t (a, b) values (N'x', 2)": by its wording up to and including the word
// "values" (compared as registerStatement compares) and the number of values. The values
// (text, number and NULL literals, as in a call text) reach the handler as its arguments,
// bound to its own SQL; the text is never run as SQL.
void registerValuesStatement(const QString& statementHead, int valueCount, Procedure handler,
                             Access access = Access::Write, Rights rights = Rights());

struct RegisteredProcedure {
    Procedure procedure;
    Access access = Access::Write;
    Rights rights = {};
    // What a procedure that data may name declares of itself (declareProcedure): its
    // parameters in order and the uses it serves ("IMPORT" a row import may call it,
    // "EXPORT" an export method may run it). Empty for every other procedure.
    QList<platform::ProcedureParameter> parameters = {};
    QStringList uses = {};
};
// Declares the parameters (names with their "@", in order; the return value is not
// listed) and the uses of a registered procedure, so that a connection can describe it
// and the procedures that run procedures named by data can check it. False when no
// procedure of that name is registered.
bool declareProcedure(const QString& name, const QList<platform::ProcedureParameter>& parameters,
                      const QStringList& uses);

// True when `name` is registered and declared for `use`.
bool procedureServes(const QString& name, const QString& use);

// Look-ups; false when there is none. The built-in procedures are registered first.
bool findProcedure(const QString& name, RegisteredProcedure* out);
// The same, sharing the registered entry (nullptr when there is none): what every call
// looks up.
std::shared_ptr<const RegisteredProcedure> findProcedure(const QString& name);
// Counts the changes of the registry's procedures (registered, replaced, removed,
// declared), the built-in ones registered first: what a connection found for a name
// holds while this stays the same.
quint64 procedureRegistryGeneration();
// A statement by its normalised wording, one with value slots by its wording with "?".
bool findStatement(const QString& normalisedStatement, RegisteredProcedure* out);
// The statement registered with value slots that `text` is, with the literals it holds
// in their places; false when it is none.
bool findSlotStatement(const QString& text, RegisteredProcedure* out, Args* args);
// `text` with each literal replaced by "?" (then normalised), and the literals as they
// stand, in order. False when a quotation is not closed.
bool statementSlots(QStringView text, QString* wording, QStringList* literals);
// The statement registered with registerValuesStatement that `text` is, with its values;
// false when it is none, or its values are not a list of literals of the right length.
bool findValuesStatement(const QString& text, RegisteredProcedure* out, Args* args);

// The names of every registered procedure (lower case).
QStringList registeredProcedureNames();
// Every registered statement (normalised).
QStringList registeredStatements();
// Every registered statement whose values the client writes in, by its head (normalised,
// up to and including "values"), and the entry of one (for the rights and their tests).
QStringList registeredValuesStatements();
bool findValuesStatementHead(const QString& normalisedHead, RegisteredProcedure* out);

// Registers every built-in procedure and statement once (idempotent).
void registerBuiltinProcedures();

// The procedure names and statements that more than one built-in registration claimed:
// the one registered last would answer every call, whatever the other's callers expect.
// Empty when each has one implementation.
QStringList builtinsRegisteredTwice();

namespace detail {
// registerBuiltinProcedures marks its registrations, so that builtinsRegisteredTwice
// tells them from what tests and tools register on top.
void loadingBuiltins(bool on);
} // namespace detail

// A salted hash of a password or cipher text, for storage: PBKDF2-SHA256 with a random
// salt, written as "pbkdf2-sha256$<iterations>$<salt>$<hash>" (base64).
constexpr int kDefaultPasswordIterations = 120000;
QString hashPassword(const QString& password, int iterations = kDefaultPasswordIterations);
// True when `password` matches a hash made by hashPassword (by this or any earlier
// version: the form has not changed).
bool verifyPassword(const QString& password, const QString& storedHash);
// verifyPassword for the accounts a connection opens with: a workstation opens several
// connections with one account, and only the first pays for the hash; later ones compare
// a keyed digest of the password with the one the first match left in memory.
bool verifyAccountPassword(const QString& password, const QString& storedHash);
// The work of one verifyPassword at `iterations`, for a user ID or account that does not
// exist: a refusal then takes as long as a wrong password, and tells nothing.
void spendPasswordWork(const QString& password, int iterations);
// How many hashes this process has computed (made, checked or spent): what a sign-on
// costs, counted.
quint64 passwordDerivations();
// The iterations a stored hash was made with; 0 when it is none of ours.
int passwordHashIterations(const QString& storedHash);

// A user's password as a workstation sends it (its cipher text, made with the program's
// filler, platform/PasswordCipher.h) checked against the user's stored hash. A hash made
// while the installation's workstations kept a filler of their own is marked "legacy$"
// (adoptLegacyCipherFiller): it is checked against the cipher made again with that filler,
// and on a match replaced by the hash of the cipher as sent, at its own rounds. One hash
// worked out either way, and a second for the replacement.
bool verifyUserCipher(Context& ctx, const QString& userId, const QString& cipher, const QString& storedHash);

// The filler an installation's workstations kept in their settings files (16 characters):
// recorded once in the installation (`legacy_cipher_filler`), and every user's hash then
// marked as made with it. The same filler again changes nothing; another one is refused
// (false with `why`). Runs in the caller's write transaction.
bool adoptLegacyCipherFiller(Db& db, const QString& filler, QString* why = nullptr);

} // namespace server
