/*
 * Stands in for a database server by answering calls from a script and keeping their texts. A call
 * on a connection goes to the state shared with the recorder, which notes the text, picks a
 * response and hands back its table or its error. Connections come either straight from the
 * recorder or, when code reopens by connection string, through a registered backend that looks up
 * the recorder installed last. The script has to be set before the code under test runs, since a
 * response is chosen at the moment of the call.
 */
#include "tests/support/RecordingDatabase.h"

#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/GlobalsStartUp.h"
#include "platform/Mail.h"

#include <QHash>

#include <deque>

namespace testsupport {

using platform::DbError;

Response Response::rows(const QStringList& columns, const QList<QVariantList>& rows)
{
    Response r;
    r.table.columns = columns;
    r.table.rows = rows;
    return r;
}

Response Response::row(const QStringList& columns, const QVariantList& values)
{
    return rows(columns, {values});
}

Response Response::status(const QVariant& sqlstatus, const QString& sqlmsg, const QString& sqlmsg2)
{
    return row({QStringLiteral("sqlstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2")},
               {sqlstatus, sqlmsg, sqlmsg2});
}

// Only the error is filled in. The connection looks at it before the table, so the caller gets a
// null recordset or false, and the error's details if it passed a place for them.
Response Response::failure(int number, const QString& description, const QString& source)
{
    Response r;
    r.error = DbError{number, description, source, 0};
    return r;
}

Response Response::callFailed()
{
    return failure(platform::kErrOdbcCallFailed, QStringLiteral("ODBC--call failed."),
                   QStringLiteral("DAO.Database"));
}

// Held by shared pointer from the recorder and from each of its connections, so a connection that
// outlives the recorder still has valid state to work on.
struct RecordingDatabase::State {
    std::deque<Response> queued;
    QList<QPair<QString, Response>> rules;
    Response fallback;
    QList<RecordedCall> calls;
    QHash<QString, QList<platform::ProcedureParameter>> procedures; // lower-case name
    int opens = 0;
    int timeout = 0;

    // Decides both which rule answers a call and what count() counts. With the key "get_client",
    // "exec get_client N'A'" matches by procedure name, while "get_client_list 1" matches as a
    // prefix; "exec get_client_list 1" matches neither way.
    static bool matches(const QString& text, const QString& key)
    {
        const QString trimmedKey = key.trimmed();
        // Every text starts with an empty prefix, so without this test a blank key would match all
        // calls.
        if (trimmedKey.isEmpty())
            return false;
        if (framework::procedureName(text).compare(trimmedKey, Qt::CaseInsensitive) == 0)
            return true;
        return QStringView(text).trimmed().startsWith(trimmedKey, Qt::CaseInsensitive);
    }

    Response answer(const QString& text, bool command)
    {
        // Recorded before an answer is chosen, so calls that are answered with an error are listed
        // too.
        calls.append({text, command});
        if (!queued.empty()) {
            Response r = std::move(queued.front());
            queued.pop_front();
            return r;
        }
        // Walked from the newest rule back, so a test can override an earlier rule by adding
        // another with the same key. Rules are copied out and stay in force, unlike queued
        // responses, which are moved out and gone.
        for (auto it = rules.crbegin(); it != rules.crend(); ++it)
            if (matches(text, it->first))
                return it->second;
        return fallback;
    }

    // What the rules answer `text`, without recording or using up a queued answer.
    Response peek(const QString& text) const
    {
        for (auto it = rules.crbegin(); it != rules.crend(); ++it)
            if (matches(text, it->first))
                return it->second;
        return fallback;
    }

    // The server's mail statement, as the server answers it: the mail goes through the
    // installed transport with the SMTP settings the script's configuration rows give.
    Response serverMail(const QVariantList& values) const
    {
        // A setting comes out empty when its rule gives no rows, no cfg_value column or an error.
        // Going through peek keeps these lookups out of the recorded calls and leaves the queue
        // for the code under test.
        auto config = [&](const char* code) {
            const Response r = peek(framework::callText(QStringLiteral("get_system_config "), {QLatin1String(code)}));
            const int column = r.table.columns.indexOf(QStringLiteral("cfg_value"));
            return r.table.rows.isEmpty() || column < 0 ? QString() : r.table.rows.first().value(column).toString();
        };
        platform::MailMessage message;
        if (!platform::serverMailMessage(values, &message))
            return Response::failure(platform::kErrServerRaised, QStringLiteral("The mail's values cannot be read."));
        const platform::MailResult result = platform::sendConfiguredSmtp(
            {config("EMAIL_SMTP_SERVER"), config("EMAIL_SMTP_PORT"), config("SMTP_LOGIN_ID"), config("SMTP_LOGIN_PW")},
            message);
        return Response::row({QStringLiteral("sqlstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"),
                              QStringLiteral("mail_code")},
                             {result.sent ? 0 : -1, result.reason, QString(), result.code});
    }
};

namespace {

class RecordingConnection final : public platform::Connection {
public:
    explicit RecordingConnection(std::shared_ptr<RecordingDatabase::State> state)
        : state_(std::move(state))
    {
    }

    std::unique_ptr<platform::Recordset> OpenRecordset(const QString& text, DbError* error) override
    {
        Response r = state_->answer(text, false);
        // The time-out reaches the shared state when a call is made, not when it is set, so
        // setting it on a connection that is then left unused does not show in lastQueryTimeout().
        state_->timeout = timeout_;
        if (r.error) {
            if (error)
                *error = *r.error;
            return nullptr;
        }
        return std::make_unique<platform::Recordset>(std::move(r.table));
    }

    bool Execute(const QString& text, DbError* error) override
    {
        Response r = state_->answer(text, true);
        state_->timeout = timeout_;
        if (r.error) {
            if (error)
                *error = *r.error;
            return false;
        }
        return true;
    }

    // A statement with bound values is recorded as its text; the server's mail statement
    // is answered as the server does, any other from the script.
    std::unique_ptr<platform::Recordset> OpenRecordsetBound(const QString& statement, const QVariantList& values,
                                                            DbError* error) override
    {
        // Asked for the mail statement as well, because this is what records it. The scripted
        // answer is then replaced by the mail's own result, so a queued response is used up by
        // that statement without being seen.
        Response r = state_->answer(statement, false);
        if (QString::compare(statement.simplified(), QLatin1String(platform::kServerMailStatement), Qt::CaseInsensitive)
            == 0)
            r = state_->serverMail(values);
        if (r.error) {
            if (error)
                *error = *r.error;
            return nullptr;
        }
        return std::make_unique<platform::Recordset>(std::move(r.table));
    }

    bool DescribeProcedure(const QString& procedure, QList<platform::ProcedureParameter>* parameters,
                           DbError* error) override
    {
        // Looked up by trimmed, lower-case name, the form describe() stores. The request is not
        // added to the recorded calls and uses no queued response.
        const auto it = state_->procedures.constFind(procedure.trimmed().toLower());
        if (it == state_->procedures.constEnd()) {
            if (error)
                *error = {platform::kErrServerNoProcedure,
                          QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()),
                          QStringLiteral("Microsoft OLE DB Provider for ODBC Drivers"), 0};
            return false;
        }
        *parameters = it.value();
        return true;
    }

    void SetQueryTimeout(int seconds) override { timeout_ = seconds; }
    int QueryTimeout() const override { return timeout_; }
    void Close() override {}

private:
    std::shared_ptr<RecordingDatabase::State> state_;
    int timeout_ = 0;
};

const QLatin1String kDriver("Torveka Recording");

// The recorder that a reopen of the main connection reaches: the last one installed.
std::weak_ptr<RecordingDatabase::State>& current()
{
    static std::weak_ptr<RecordingDatabase::State> state;
    return state;
}

class RecordingBackend final : public platform::Backend {
public:
    bool accepts(const QString& driverName) const override
    {
        return driverName.compare(kDriver, Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<platform::Connection> open(const platform::ConnectionParams&, DbError* error) override
    {
        // Fails when no recorder is installed any more; otherwise the new connection shares the
        // installed recorder's script and call list, so a reopen carries on where the dropped
        // connection stopped.
        auto state = current().lock();
        if (!state) {
            if (error)
                *error = {platform::kErrOdbcConnectFailed,
                          QStringLiteral("The recording database is gone."),
                          QStringLiteral("RecordingDatabase"), 0};
            return nullptr;
        }
        ++state->opens;
        return std::make_unique<RecordingConnection>(state);
    }
};

void registerOnce()
{
    // The static's initialiser runs once per process, so many recorders made one after another
    // still register a single backend.
    static const bool registered = [] {
        platform::registerBackend(std::make_shared<RecordingBackend>());
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

QString RecordingDatabase::connectString()
{
    // The driver name must be the one RecordingBackend accepts, or a reopen with this string would
    // not reach the recorder.
    return QStringLiteral("DRIVER={%1};SERVER=localhost;DATABASE=TEST;UID=tester;PWD=secret")
        .arg(kDriver);
}

RecordingDatabase::RecordingDatabase(bool installNow) : state_(std::make_shared<State>())
{
    registerOnce();
    if (installNow)
        install();
}

RecordingDatabase::~RecordingDatabase()
{
    // A connection left in g_oDatabase can still hold the state, so the weak pointer need not
    // expire by itself. It is cleared only if it points to this recorder: with A installed and
    // then B, destroying A leaves B reachable.
    if (current().lock() == state_)
        current().reset();
}

void RecordingDatabase::install()
{
    // Makes this recorder the target of later reopens, taking over from one installed before. The
    // first connection is made directly, not through the backend, and counts as one in opens().
    current() = state_;
    g_sConnectString = connectString();
    g_oDatabase = connect();
}

std::unique_ptr<platform::Connection> RecordingDatabase::connect()
{
    ++state_->opens;
    return std::make_unique<RecordingConnection>(state_);
}

void RecordingDatabase::queue(Response response)
{
    state_->queued.push_back(std::move(response));
}

void RecordingDatabase::on(const QString& procedureOrPrefix, Response response)
{
    state_->rules.append({procedureOrPrefix, std::move(response)});
}

void RecordingDatabase::setDefault(Response response)
{
    state_->fallback = std::move(response);
}

void RecordingDatabase::describe(const QString& procedure, const QList<platform::ProcedureParameter>& parameters)
{
    state_->procedures.insert(procedure.trimmed().toLower(), parameters);
}

// Drops queued responses, rules and the default, but keeps the procedure descriptions and the
// calls recorded so far.
void RecordingDatabase::clearScript()
{
    state_->queued.clear();
    state_->rules.clear();
    state_->fallback = Response();
}

// Refers to the live list: later calls appear in it and clearCalls() empties it, so copy it to
// compare before and after.
const QList<RecordedCall>& RecordingDatabase::calls() const
{
    return state_->calls;
}

QStringList RecordingDatabase::texts() const
{
    QStringList out;
    for (const RecordedCall& call : state_->calls)
        out << call.text;
    return out;
}

// Compares the procedure name alone, so unlike count() it does not accept a prefix of the text.
QStringList RecordingDatabase::textsTo(const QString& procedure) const
{
    QStringList out;
    for (const RecordedCall& call : state_->calls)
        if (framework::procedureName(call.text).compare(procedure.trimmed(), Qt::CaseInsensitive) == 0)
            out << call.text;
    return out;
}

int RecordingDatabase::count(const QString& procedureOrPrefix) const
{
    int n = 0;
    for (const RecordedCall& call : state_->calls)
        if (State::matches(call.text, procedureOrPrefix))
            ++n;
    return n;
}

QString RecordingDatabase::lastText() const
{
    return state_->calls.isEmpty() ? QString() : state_->calls.last().text;
}

// Forgets the calls only; the script, the number of opens and the last time-out stay, so a test
// can set up, clear and then check just what follows.
void RecordingDatabase::clearCalls()
{
    state_->calls.clear();
}

int RecordingDatabase::opens() const
{
    return state_->opens;
}

int RecordingDatabase::lastQueryTimeout() const
{
    return state_->timeout;
}

} // namespace testsupport
