#include "server/CallRunner.h"

#include "platform/Clock.h"
#include "server/BoundStatement.h"
#include "server/CallText.h"
#include "server/Sessions.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <mutex>
#include <utility>

Q_LOGGING_CATEGORY(lcRights, "torveka.server.rights")

namespace server {

namespace {

// A session's last call is written down at most this often.
constexpr qint64 kTouchSeconds = 60;

// The argument of a call whose text holds a NUL character, named (with its declared
// parameter name when the procedure has one); empty when none does. Refused before any
// SQL runs: SQLite would keep the character and PostgreSQL cut the text at it.
QString nulArgumentProblem(const QString& name, const Args& args, const RegisteredProcedure& entry)
{
    for (int i = 0; i < args.count(); ++i) {
        // A date or time was read from digits: only a text, number or word can hold one.
        if (args.isNull(i) || !args.raw(i).text.contains(QChar(0)))
            continue;
        const QString declared = i < entry.parameters.size() ? QStringLiteral(" (%1)").arg(entry.parameters.at(i).name)
                                                             : QString();
        return QStringLiteral("%1: argument %2%3 holds a NUL character (code 0), which cannot be stored; nothing "
                              "was changed.")
            .arg(name)
            .arg(i + 1)
            .arg(declared);
    }
    return QString();
}

// A statement that waited for another connection's lock past the limit: SQLite's busy
// file, PostgreSQL's lock_timeout.
bool isLockWaitOver(const StorageError& e)
{
    return e.kind() == StorageError::Kind::Busy
           && (e.code() == u"55P03" || e.code() == QString::number(5) || e.code() == QString::number(6));
}

// The PostgreSQL server ended the session whose transaction sat idle past the limit.
bool isIdleTransactionEnded(const StorageError& e)
{
    return e.code() == u"25P03" || e.message().contains(QLatin1String("idle-in-transaction timeout"));
}

QString secondsOf(int milliseconds)
{
    return QLocale::c().toString(milliseconds / 1000.0, 'g', 6);
}

std::mutex& hookMutex()
{
    static std::mutex m;
    return m;
}

CallRunner::AfterCommitHook& afterCommitHook()
{
    static CallRunner::AfterCommitHook hook;
    return hook;
}

RefusalLog& refusalLog()
{
    static RefusalLog log;
    return log;
}

QByteArray encodeAnswer(const platform::ResultTable& table)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << table.columns << table.rows;
    return bytes;
}

bool decodeAnswer(const QByteArray& bytes, platform::ResultTable* table)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    in >> table->columns >> table->rows;
    return in.status() == QDataStream::Ok;
}

QString callDigest(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The values of a bound statement as arguments, for its rights (bytes count as no text).
Args boundArguments(const QVariantList& values)
{
    QList<CallArgument> arguments;
    for (const QVariant& value : values) {
        CallArgument a;
        if (value.isNull() || value.typeId() == QMetaType::QByteArray) {
            a.kind = CallArgument::Kind::Null;
        } else {
            a.kind = CallArgument::Kind::Text;
            a.text = value.toString();
        }
        arguments.append(a);
    }
    return Args(arguments);
}

// A call the session check refused; the call is rolled back and answered with this.
struct CallRefused {
    int number = 0;
    QString message;
    QString reason;
    bool inSession = false; // the session is known (and named in the log)
};
// The session's group or level is not what the call was begun with: it runs again.
struct StandingChanged {};

const QString kSessionEnded = QStringLiteral(
    "Your session has ended (signed off, signed on again, or idle too long). Please sign on again.");

} // namespace

void setRefusalLog(RefusalLog log)
{
    std::lock_guard lock(hookMutex());
    refusalLog() = std::move(log);
}

void CallRunner::setAfterCommitHook(AfterCommitHook hook)
{
    std::lock_guard lock(hookMutex());
    afterCommitHook() = std::move(hook);
}

CallRunner::CallRunner(Db& db, QString account, QString source)
    : db_(db), account_(std::move(account)), source_(std::move(source))
{
}

void CallRunner::setQueryTimeout(int seconds)
{
    timeoutSeconds_ = std::max(0, seconds);
    db_.setQueryTimeout(timeoutSeconds_);
}

void CallRunner::fail(int number, const QString& description, platform::DbError* error) const
{
    if (error)
        *error = {number, description, source_, 0};
}

bool CallRunner::run(const CallRequest& request, platform::ResultTable* out, platform::DbError* error)
{
    if (error)
        *error = {};
    const QString& text = request.text;
    RegisteredProcedure statement;
    std::shared_ptr<const RegisteredProcedure> procedure;
    KnownProcedure* known = nullptr;
    const RegisteredProcedure* entry = &statement;
    Args args;
    QString name;
    // A screen that polls or reloads sends one text again and again: read once, it needs
    // no second reading (its procedure is still looked up, the registry may have changed).
    if (lastCall_ && lastCall_->text == text) {
        known = knownProcedure(QStringView(text).mid(lastCall_->nameAt, lastCall_->nameLength), &name);
        if (known) {
            procedure = known->entry;
            args = lastCall_->args;
            return execute(*procedure, name, args, request, out, error, known);
        }
    }
    // Only a text that starts with a word of SQL can be one of the few plain statements.
    const bool sql = startsWithSqlKeyword(text);
    // A text holding a bare "?" is no statement a client sends: a slot takes a value.
    const QString wording = sql ? normaliseStatement(text) : QString();
    if (sql && !wording.contains(u'?') && findStatement(wording, &statement)) {
        name = text.trimmed();
    } else if (sql && findValuesStatement(text, &statement, &args)) {
        name = text.trimmed();
    } else if (sql && findSlotStatement(text, &statement, &args)) {
        name = text.trimmed();
    } else {
        if (sql) {
            const QString trimmed = text.trimmed();
            qsizetype end = 0;
            while (end < trimmed.size() && trimmed[end].isLetter())
                ++end;
            fail(platform::kErrServerSyntax,
                 QStringLiteral("Incorrect syntax near '%1'. The embedded server runs stored procedures and a few "
                                "known statements only.")
                     .arg(trimmed.left(end)),
                 error);
            return false;
        }
        QStringView written;
        QList<CallArgument> arguments;
        CallTextError parseError;
        if (!parseCallText(text, &written, &arguments, &parseError)) {
            fail(parseError.number, parseError.message, error);
            return false;
        }
        known = knownProcedure(written, &name);
        if (!known) {
            fail(platform::kErrServerNoProcedure,
                 QStringLiteral("Could not find stored procedure '%1'.").arg(written), error);
            return false;
        }
        // Shared for the call: should the registry replace the entry meanwhile, this call
        // runs the one it found.
        procedure = known->entry;
        entry = procedure.get();
        args = Args(std::move(arguments));
        lastCall_ = LastCall{text, written.data() - text.constData(), written.size(), args};
    }
    return execute(*entry, name, args, request, out, error, known);
}

CallRunner::KnownProcedure* CallRunner::knownProcedure(QStringView written, QString* name)
{
    const quint64 generation = procedureRegistryGeneration();
    if (generation != knownGeneration_) {
        known_.clear();
        lastKnown_ = nullptr;
        knownGeneration_ = generation;
    }
    // A workstation often calls one procedure many times in a row (a line at a time).
    if (lastKnown_ && QStringView(lastKnown_->first) == written) {
        *name = lastKnown_->first;
        return &lastKnown_->second;
    }
    if (const auto it = known_.find(written); it != known_.end()) {
        lastKnown_ = &*it;
        *name = it->first;
        return &it->second;
    }
    QString key = written.toString();
    std::shared_ptr<const RegisteredProcedure> found = findProcedure(key);
    if (!found)
        return nullptr;
    // Bounded by the registry: only names that found a procedure are kept.
    const auto it = known_.emplace(std::move(key), KnownProcedure{std::move(found), std::nullopt}).first;
    lastKnown_ = &*it;
    *name = it->first;
    return &it->second;
}

bool CallRunner::runText(const CallRequest& request, const platform::CellTextWriter& writer, platform::TextTable* out,
                         platform::DbError* error)
{
    *out = platform::TextTable();
    textWriter_ = &writer;
    textOut_ = out;
    answeredAsText_ = false;
    struct Reset {
        CallRunner* runner;
        ~Reset()
        {
            runner->textWriter_ = nullptr;
            runner->textOut_ = nullptr;
        }
    } reset{this};
    platform::ResultTable typed;
    if (!run(request, &typed, error)) {
        *out = platform::TextTable();
        return false;
    }
    if (!answeredAsText_)
        *out = platform::textTableOf(std::move(typed), writer);
    return true;
}

bool CallRunner::runAll(const QStringList& texts, const QString& sessionToken, platform::DbError* error,
                        int* failedAt)
{
    if (failedAt)
        *failedAt = -1;
    if (error)
        *error = {};
    try {
        db_.begin(Access::Write);
    } catch (const StorageError& e) {
        db_.rollback();
        mapStorageError(e, QStringLiteral("the calls"), error);
        return false;
    }
    inUnit_ = true;
    for (int i = 0; i < texts.size(); ++i) {
        platform::ResultTable ignored;
        if (!run(CallRequest{texts.at(i), sessionToken, {}}, &ignored, error)) {
            inUnit_ = false;
            db_.rollback();
            if (failedAt)
                *failedAt = i;
            return false;
        }
    }
    inUnit_ = false;
    try {
        if (abandoned_ && abandoned_())
            throw StorageError(StorageError::Kind::Lost,
                               QStringLiteral("The workstation went away before the calls ended; nothing of them was kept."));
        db_.commit();
    } catch (const StorageError& e) {
        db_.rollback();
        mapStorageError(e, QStringLiteral("the calls"), error);
        if (failedAt)
            *failedAt = int(texts.size());
        return false;
    }
    touchIfDue();
    return true;
}

bool CallRunner::runBound(const QString& statement, const QVariantList& values, const QString& sessionToken,
                          platform::ResultTable* out, platform::DbError* error)
{
    if (error)
        *error = {};
    BoundStatement found;
    if (!findBoundStatement(normaliseStatement(statement), &found)) {
        fail(platform::kErrServerSyntax,
             QStringLiteral("The embedded server does not run this statement: %1").arg(statement.trimmed()), error);
        return false;
    }
    RegisteredProcedure entry;
    entry.procedure = [&](Context& ctx, const Args&) { found.handler(ctx, values); };
    entry.access = found.access;
    entry.rights = found.rights;
    CallRequest request;
    request.sessionToken = sessionToken;
    return execute(entry, statement.trimmed(), boundArguments(values), request, out, error);
}

bool CallRunner::runTypedQuery(const QString& statement, const QString& sessionToken, platform::ResultTable* out,
                               platform::DbError* error)
{
    if (error)
        *error = {};
    TypedQueryHandler handler;
    RegisteredProcedure entry;
    if (!findTypedQuery(&handler, &entry.rights)) {
        fail(platform::kErrNotSupported, QStringLiteral("The server runs no typed statements."), error);
        return false;
    }
    entry.access = Access::Write;
    entry.procedure = [&handler, &statement](Context& ctx, const Args&) { handler(ctx, statement); };
    CallRequest request;
    request.sessionToken = sessionToken;
    return execute(entry, QStringLiteral("SQL query"), Args(), request, out, error);
}

bool CallRunner::describe(const QString& procedure, const QString& sessionToken,
                          QList<platform::ProcedureParameter>* parameters, platform::DbError* error)
{
    if (error)
        *error = {};
    RegisteredProcedure found;
    if (!findProcedure(procedure.trimmed(), &found)) {
        fail(platform::kErrServerNoProcedure,
             QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()), error);
        return false;
    }
    const Session* session = nullptr;
    try {
        if (!authorise(signedOn(), procedure.trimmed(), Args(), sessionToken, &session, error))
            return false;
    } catch (const StorageError& e) {
        mapStorageError(e, procedure.trimmed(), error);
        return false;
    }
    // Only procedures declared for a row import describe themselves, so that a file's rows
    // reach no other procedure through this door.
    if (!found.uses.contains(QStringLiteral("IMPORT"), Qt::CaseInsensitive)) {
        fail(platform::kErrServerRaised,
             QStringLiteral("The stored procedure '%1' does not take imported rows.").arg(procedure.trimmed()), error);
        return false;
    }
    *parameters = found.parameters;
    parameters->prepend({QStringLiteral("@RETURN_VALUE"), 4, QStringLiteral("int")});
    return true;
}

bool CallRunner::refuse(const QString& name, const Session* session, int number, const QString& message,
                        const QString& reason, platform::DbError* error)
{
    const Refusal refusal{name, session ? session->user : QString(), session ? session->workstation : QString(),
                          reason};
    RefusalLog log;
    {
        std::lock_guard lock(hookMutex());
        log = refusalLog();
    }
    if (log)
        log(refusal);
    else
        qCWarning(lcRights).noquote() << "Refused" << refusal.procedure << "for"
                                      << (refusal.user.isEmpty() ? QStringLiteral("nobody signed on") : refusal.user)
                                      << "at" << (refusal.workstation.isEmpty() ? QStringLiteral("?") : refusal.workstation)
                                      << "(" + account_ + "):" << refusal.reason;
    fail(number, message, error);
    return false;
}

std::optional<Session> SessionTrust::find(const QString& token) const
{
    std::lock_guard lock(mutex_);
    const auto it = kept_.constFind(token);
    if (it == kept_.constEnd())
        return std::nullopt;
    return *it;
}

void SessionTrust::keep(const Session& session)
{
    std::lock_guard lock(mutex_);
    // Bounded by the workstations of a site; sessions long ended go with the rest.
    if (kept_.size() >= 4096 && !kept_.contains(session.token))
        kept_.clear();
    kept_.insert(session.token, session);
}

void SessionTrust::forget(const QString& token)
{
    std::lock_guard lock(mutex_);
    kept_.remove(token);
}

Session* CallRunner::metSession(const QString& token)
{
    if (lastSession_ && lastSession_->token == token)
        return &*lastSession_;
    if (std::optional<Session> met = trust_->find(token)) {
        lastSession_ = std::move(met);
        return &*lastSession_;
    }
    return nullptr;
}

QByteArray CallRunner::checkStatement(const Rights& rights)
{
    // The session, the idle limit, and the user's standing: his group as his profile holds
    // it (the session's own for a user the installation does not know, the first
    // installation's administrator), its level and status, whether the session's password
    // must be changed first, and whether the group holds one of the procedure's menu
    // options and its tool.
    static const QByteArray group = "CASE WHEN u.user_id IS NULL THEN s.user_group ELSE u.user_group END";
    QByteArray sql =
        "SELECT s.user_id, s.user_group, s.access_level, s.station, s.module_code, s.last_seen,"
        " (SELECT i.value FROM installation i WHERE i.setting = 'session_idle_minutes') AS idle_minutes,"
        " u.user_id AS known_user, u.status AS user_status, u.user_group AS standing_group,"
        " g.access_level AS standing_level, g.status AS group_status, s.must_change";
    const QStringList& menus = rights.menuRights();
    if (!menus.isEmpty()) {
        sql += ", (SELECT count(*) FROM user_group_menu m WHERE m.user_group = " + group + " AND (m.menu_key = '*'";
        for (qsizetype i = 0; i < menus.size(); ++i)
            sql += " OR m.menu_key = ?" + QByteArray::number(i + 2);
        sql += ")) AS menu_held";
    }
    if (!rights.toolGrant().isEmpty())
        sql += ", " + Rights::toolHeldSql(group, int(menus.size()) + 2) + " AS tool_held";
    sql += " FROM server_session s LEFT JOIN app_user u ON u.user_id = s.user_id"
           " LEFT JOIN user_group g ON g.user_group = " + group + " WHERE s.token_hash = ?1";
    return sql;
}

void CallRunner::judgeCheck(const platform::ResultTable& rows, const QString& token, const Rights& rights,
                            const QString& name, const Args& args, Session* session, bool known)
{
    const QDateTime now = platform::now();
    const QVariantList row = rows.rows.value(0);
    const QDateTime seen = row.value(5).toDateTime();
    if (row.isEmpty() || seen.addSecs(60LL * sessionIdleMinutesOf(row.value(6).toString())) < now) {
        trust_->forget(token);
        if (lastSession_ && lastSession_->token == token)
            lastSession_.reset();
        throw CallRefused{platform::kErrNotSignedOn, kSessionEnded, QStringLiteral("no live session has this token"),
                          false};
    }
    if (!known)
        *session = Session{row.value(0).toString(), row.value(1).toString(), row.value(2).toInt(),
                           row.value(3).toString(), row.value(4).toString(), token};
    session->mustChangePassword = row.value(12).toString() == u"Y";
    if (seen.secsTo(now) >= kTouchSeconds)
        touchDue_ = token;
    // The rights are those of the user's group as it stands at this call: a user moved to
    // another group, or disabled, acts with what he has now from his next call on,
    // whichever server he calls. A sign-on made over it answers for itself (it tells an
    // inactive user so).
    QString group = session->group;
    int level = session->level;
    bool active = true;
    if (row.value(7).isNull()) {
        group = row.value(1).toString();
        level = row.value(10).isNull() ? row.value(2).toInt() : groupLevel(group, row.value(10));
    } else {
        active = row.value(8).toString() == u"ACTIVE" && row.value(11).toString() == u"ACTIVE";
        if (active) {
            group = row.value(9).toString();
            level = groupLevel(group, row.value(10));
        }
    }
    if (!active && !rights.isBeforeSignOn())
        throw CallRefused{platform::kErrNotSignedOn,
                          QStringLiteral("User ID %1 is not active. Please contact the system administrator.")
                              .arg(session->user),
                          QStringLiteral("the user or his group is not active"), true};
    const bool changed = group != session->group || level != session->level;
    session->group = group;
    session->level = level;
    if (changed || !known)
        trust_->keep(*session);
    if (changed && known)
        throw StandingChanged();
    const int menuColumn = 13;
    const int toolColumn = rights.menuRights().isEmpty() ? menuColumn : menuColumn + 1;
    const std::optional<Rights::Refused> refused = rights.refusal(
        name, *session, args,
        Rights::Held{row.value(menuColumn).toLongLong() > 0, row.value(toolColumn).toLongLong() > 0});
    if (refused)
        throw CallRefused{platform::kErrPermissionDenied, refused->message, refused->reason, true};
}

bool CallRunner::authorise(const Rights& rights, const QString& name, const Args& args, const QString& token,
                           const Session** session, platform::DbError* error, bool withNext)
{
    pendingCheck_.reset();
    if (!token.isEmpty()) {
        QVariantList binds{sessionTokenDigest(token)};
        for (const QString& option : rights.menuRights())
            binds.append(option);
        if (!rights.toolGrant().isEmpty())
            binds.append(rights.toolGrant());
        Session* met = metSession(token);
        // A session met before goes with the call's first statement: the procedure runs on
        // the standing read last, and the check throws before the statement's answer is
        // taken when it no longer holds.
        // (Inside a unit of calls the check comes first: a call run again there would run
        // outside the unit's transaction, which the first run rolled back.)
        if (met && withNext && !checkFirst_ && !inUnit_ && db_.engine() == Engine::Postgres) {
            pendingCheck_ = PendingCheck{
                checkStatement(rights), binds, [this, token, &rights, name, &args, met](const platform::ResultTable& rows) {
                    pendingCheck_.reset();
                    judgeCheck(rows, token, rights, name, args, met, true);
                }};
            *session = met;
            return true;
        }
        checkFirst_ = false;
        Session found;
        if (met)
            found = *met;
        try {
            judgeCheck(db_.query(checkStatement(rights), binds), token, rights, name, args, &found, false);
        } catch (const CallRefused& refused) {
            return refuse(name, refused.inSession ? &found : nullptr, refused.number, refused.message,
                          refused.reason, error);
        }
        lastSession_ = std::move(found);
        *session = &*lastSession_;
        return true;
    }
    if (!*session) {
        if (rights.isBeforeSignOn())
            return true;
        return refuse(name, nullptr, platform::kErrNotSignedOn,
                      QStringLiteral("Please sign on first: %1 answers signed-on users only.").arg(name),
                      QStringLiteral("not signed on"), error);
    }
    return true;
}

bool CallRunner::settleCheck(const QString& name, platform::DbError* error, bool* again)
{
    // A link found dead answers for itself: the connection is left as it is, for its
    // owner to see (a site service then opens fresh ones for every worker).
    if (!pendingCheck_ || !db_.connected()) {
        pendingCheck_.reset();
        return false;
    }
    const PendingCheck check = std::move(*pendingCheck_);
    pendingCheck_.reset();
    try {
        check.judge(db_.query(check.sql, check.binds));
    } catch (const CallRefused& refused) {
        refuse(name, refused.inSession ? &*lastSession_ : nullptr, refused.number, refused.message, refused.reason,
               error);
        return true;
    } catch (const StandingChanged&) {
        *again = true;
        return true;
    } catch (const StorageError&) {
        // The link or the database failed: the call's own failure says so.
    }
    return false;
}

void CallRunner::touchIfDue()
{
    if (touchDue_.isEmpty() || inUnit_ || db_.inTransaction())
        return;
    const QString token = std::exchange(touchDue_, QString());
    // Best effort: an installation that cannot be written (a read-only file) still
    // answers its reads.
    try {
        db_.begin(Access::Write);
        touchSession(db_, token, platform::now());
        db_.commit();
    } catch (const StorageError& e) {
        db_.rollback();
    }
}

// A read call runs in one snapshot. Most read procedures run one statement, which needs
// none: a procedure seen to run one statement (`known`, by its registered entry) runs
// without BEGIN and COMMIT from then on, and should it run a second one after all, it runs
// again in a snapshot (a read call has no effect to repeat).
bool CallRunner::answerRecorded(const QString& name, const QString& callId, const QString& user,
                                const QString& digest, platform::ResultTable* out, platform::DbError* error)
{
    platform::ResultTable rows;
    try {
        rows = db_.query("SELECT user_id, call_digest, answer FROM server_call WHERE call_id = ?1", {callId});
    } catch (const StorageError& e) {
        mapStorageError(e, name, error);
        return false;
    }
    const QVariantList row = rows.rows.value(0);
    if (row.isEmpty() || row.value(0).toString().compare(user, Qt::CaseInsensitive) != 0
        || row.value(1).toString() != digest || !decodeAnswer(row.value(2).toByteArray(), out)) {
        fail(platform::kErrServerRaised,
             QStringLiteral("%1: the call's id was given to another call before; it is not run.").arg(name), error);
        return false;
    }
    return true;
}

bool CallRunner::execute(const RegisteredProcedure& entry, const QString& name, const Args& args,
                         const CallRequest& request, platform::ResultTable* out, platform::DbError* error,
                         KnownProcedure* known)
{
    // Kept by this runner until its next call: the session the call runs in.
    const Session* session = nullptr;
    try {
        if (!authorise(entry.rights, name, args, request.sessionToken, &session, error, true))
            return false;
    } catch (const StorageError& e) {
        db_.rollback();
        mapStorageError(e, name, error);
        return false;
    }
    // Whatever way the call ends, no check of it is left waiting.
    struct Settled {
        CallRunner* runner;
        ~Settled() { runner->pendingCheck_.reset(); }
    } settled{this};
    const QString nul = nulArgumentProblem(name, args, entry);
    if (!nul.isEmpty()) {
        bool again = false;
        if (!settleCheck(name, error, &again)) {
            fail(platform::kErrServerRaised, nul, error);
            return false;
        }
        if (!again)
            return false;
        checkFirst_ = true;
        return execute(entry, name, args, request, out, error, known);
    }
    const bool write = entry.access == Access::Write;
    // Calls made before sign-on are not recorded: the sign-on's answer carries the new
    // session's token, which the database never keeps.
    const bool recorded = write && session && (request.ids || !request.callId.isEmpty());
    const QString callId =
        recorded ? QString::fromLatin1((request.ids ? request.ids->id() : request.callId).toHex()) : QString();
    const bool learn = known && !write;
    const RegisteredProcedure* shapeKey = known ? known->entry.get() : nullptr;
    // What this connection learnt of the shape is asked first; another connection's
    // later lesson that the procedure needs a snapshot reaches it through SnapshotNeeded.
    if (learn && !known->oneStatement)
        known->oneStatement = readShapes_->find(shapeKey);
    const std::optional<bool> shape = learn ? known->oneStatement : std::nullopt;
    const bool seen = shape.has_value();
    const bool oneStatement = seen && *shape;
    try {
        if (!inUnit_)
            db_.begin(entry.access, oneStatement);
        if (pendingCheck_)
            db_.checkWithNext(pendingCheck_->sql, pendingCheck_->binds, pendingCheck_->judge);
        // The call's id goes with its first statement, not in a round trip of its own: a
        // call sent again learns so there (NoRowChanged) and nothing it did is kept.
        if (recorded)
            db_.execWithNext("INSERT INTO server_call (call_id, user_id, call_digest, recorded_at) VALUES (?1, ?2, ?3, ?4)"
                             " ON CONFLICT (call_id) DO NOTHING",
                             {callId, session->user, callDigest(request.text), platform::now()});
        Context context(db_, account_, name, session);
        context.setCaller(&caller_);
        if (textOut_ && !write && !inUnit_)
            context.setTextAnswer(textWriter_);
        entry.procedure(context, args);
        platform::ResultTable result = context.takeResult();
        if (context.answeredAsText()) {
            *textOut_ = context.takeTextResult();
            answeredAsText_ = true;
        }
        // A read keeps nothing whether its caller is still there or not: only a write asks.
        if (write && abandoned_ && abandoned_())
            throw StorageError(StorageError::Kind::Lost,
                               QStringLiteral("The workstation went away before the call ended; nothing of it was kept."));
        if (inUnit_) {
            if (recorded)
                db_.exec("UPDATE server_call SET answer = ?2 WHERE call_id = ?1", {callId, encodeAnswer(result)});
            *out = std::move(result);
            return true;
        }
        // The recorded answer and the commit travel together.
        if (recorded)
            db_.execAndCommit("UPDATE server_call SET answer = ?2 WHERE call_id = ?1", {callId, encodeAnswer(result)});
        else
            db_.commit();
        if (context.afterCommitWork())
            context.afterCommitWork()(db_, result);
        if (write) {
            AfterCommitHook hook;
            {
                std::lock_guard lock(hookMutex());
                hook = afterCommitHook();
            }
            if (hook && hook(db_, name))
                throw StorageError(StorageError::Kind::Lost,
                                   QStringLiteral("The link to the server broke before the answer arrived."));
        }
        if (learn && !seen) {
            known->oneStatement = db_.statementsRun() <= 1;
            readShapes_->note(shapeKey, *known->oneStatement);
        }
        *out = std::move(result);
        touchIfDue();
        return true;
    } catch (const CallRefused& refused) {
        db_.rollback();
        return refuse(name, refused.inSession ? session : nullptr, refused.number, refused.message, refused.reason,
                      error);
    } catch (const StandingChanged&) {
        // The procedure began on a standing that no longer holds: again, on what stands.
        db_.rollback();
        checkFirst_ = true;
        return execute(entry, name, args, request, out, error, known);
    } catch (const NoRowChanged&) {
        // Sent again: the answer of the time it ran.
        db_.rollback();
        touchIfDue();
        return answerRecorded(name, callId, session->user, callDigest(request.text), out, error);
    } catch (const SnapshotNeeded&) {
        // A read noted as one statement ran a second one: again, in a snapshot.
        db_.rollback();
        known->oneStatement = false;
        readShapes_->note(shapeKey, false);
        return execute(entry, name, args, request, out, error, known);
    } catch (const ProcedureError& e) {
        db_.rollback();
        // A value of the wrong type names the procedure, as the argument and the type the
        // message names already.
        const bool typeError =
            e.number() == kErrConvertNumber || e.number() == kErrNumberOverflow || e.number() == kErrConvertDate;
        fail(e.number(), typeError ? QStringLiteral("%1: %2").arg(name, e.message()) : e.message(), error);
    } catch (const StorageError& e) {
        db_.rollback();
        if (!mapTypeError(e, name, args, error))
            mapStorageError(e, name, error);
    } catch (const std::exception& e) {
        db_.rollback();
        fail(platform::kErrServerRaised, QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(e.what())), error);
    } catch (...) {
        db_.rollback();
        fail(platform::kErrServerRaised, QStringLiteral("%1: the procedure failed.").arg(name), error);
    }
    // A call that failed before its session check was decided answers the check's
    // refusal instead: it never tells a caller without the right what the procedure found.
    platform::DbError own = error ? *error : platform::DbError();
    bool again = false;
    if (settleCheck(name, error, &again)) {
        if (!again)
            return false;
        checkFirst_ = true;
        return execute(entry, name, args, request, out, error, known);
    }
    if (error)
        *error = own;
    touchIfDue();
    return false;
}

// A value PostgreSQL could not take as the type a statement needs (SQLSTATE class 22: text
// where a number or a date goes, an impossible date, a number too large) answers the
// conversion errors procedures raise themselves, naming the procedure, the argument that
// holds the value (when one does) and the type, never a bare 50000.
bool CallRunner::mapTypeError(const StorageError& e, const QString& name, const Args& args,
                              platform::DbError* error) const
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    static const QRegularExpression typeName(QStringLiteral("type ([a-z ]+?)(?::|$)"));
    const QString& state = e.code();
    if (state.size() != 5 || !state.startsWith(u"22"))
        return false;
    const QString pgType = typeName.match(e.message()).captured(1);
    const bool dateLike = state == u"22007" || state == u"22008" || pgType.contains(QLatin1String("date"))
                          || pgType.contains(QLatin1String("time"));
    QString type = dateLike ? QStringLiteral("date") : QStringLiteral("number");
    if (pgType.startsWith(QLatin1String("timestamp")))
        type = QStringLiteral("date and time");
    else if (pgType.startsWith(QLatin1String("time")))
        type = QStringLiteral("time");
    else if (pgType == u"integer" || pgType == u"bigint" || pgType == u"smallint")
        type = QStringLiteral("whole number");
    else if (pgType == u"boolean")
        type = QStringLiteral("yes or no");
    const QString value = quoted.match(e.message()).captured(1);
    QString argument;
    for (int i = 0; i < args.count() && argument.isEmpty(); ++i)
        if (!args.isNull(i) && !value.isEmpty() && args.text(i).trimmed() == value.trimmed())
            argument = QStringLiteral("argument %1 ('%2')").arg(i + 1).arg(args.text(i));
    if (argument.isEmpty())
        argument = value.isEmpty() ? QStringLiteral("a value") : QStringLiteral("the value '%1'").arg(value);
    fail(dateLike ? kErrConvertDate : kErrConvertNumber,
         QStringLiteral("%1: %2 is not a %3 (%4).").arg(name, argument, type, e.message()), error);
    return true;
}

void CallRunner::mapStorageError(const StorageError& e, const QString& name, platform::DbError* error) const
{
    // The waits that ran out say so in words the waiting user understands; the client
    // sends the call again as for any 3146.
    if (isLockWaitOver(e)) {
        fail(platform::kErrOdbcCallFailed,
             QStringLiteral("ODBC--call failed. [%1] Another workstation has kept the data of %2 locked for more "
                            "than %3 s; nothing was changed. Try again in a moment.")
                 .arg(source_, name, secondsOf(limits_.lockWaitMs)),
             error);
        return;
    }
    if (isIdleTransactionEnded(e)) {
        fail(platform::kErrOdbcCallFailed,
             QStringLiteral("ODBC--call failed. [%1] The server ended this workstation's unfinished call after it "
                            "waited more than %2 s for it; nothing of it was saved. Try again.")
                 .arg(source_, secondsOf(limits_.idleTransactionMs)),
             error);
        return;
    }
    switch (e.kind()) {
    case StorageError::Kind::Busy:
    case StorageError::Kind::Lost:
        // Another workstation held the data past the busy time-out, a deadlock, or the link
        // to the server dropped: worth sending again.
        fail(platform::kErrOdbcCallFailed, QStringLiteral("ODBC--call failed. [%1] %2").arg(source_, e.message()),
             error);
        // A lost link may have taken a committed call's answer with it.
        if (error && e.kind() == StorageError::Kind::Lost)
            error->outcomeUnknown = true;
        break;
    case StorageError::Kind::Timeout:
        fail(platform::kErrQueryTimeout,
             QStringLiteral("ODBC--call failed. [%1] Query timeout expired (%2 s).").arg(source_).arg(timeoutSeconds_),
             error);
        break;
    case StorageError::Kind::Other:
        fail(platform::kErrServerRaised, QStringLiteral("%1: %2").arg(name, e.message()), error);
        break;
    }
}

} // namespace server
