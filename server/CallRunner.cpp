#include "server/CallRunner.h"

#include "platform/Clock.h"
#include "server/BoundStatement.h"
#include "server/CallText.h"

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
constexpr qint64 kTouchMs = 60'000;

// A recorded call's answer, with the call's commit.
constexpr const char* kRecordAnswer =
    "INSERT INTO server_call_answer (call_id, answer, recorded_at) VALUES (?1, ?2, ?3)";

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

// The generation moved since the session was read: the call runs again, let in on what
// stands now.
struct StandingChanged {};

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

std::optional<KnownSession> SessionTrust::find(const QString& token) const
{
    std::lock_guard lock(mutex_);
    const auto it = kept_.constFind(token);
    if (it == kept_.constEnd())
        return std::nullopt;
    return *it;
}

void SessionTrust::keep(const KnownSession& session)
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

struct CallRunner::Call {
    QString name;
    Args args;
    // What runs: a registered procedure (`held`, kept for the call should the registry
    // replace it meanwhile), or a statement's entry of the call's own (`own`).
    const RegisteredProcedure* entry = nullptr;
    std::shared_ptr<const RegisteredProcedure> held;
    RegisteredProcedure own;
    KnownProcedure* known = nullptr;

    Call() = default;
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    void runOwn() { entry = &own; }
};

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
    Call call;
    return read(request.text, &call, error) && perform(call, request, out, error);
}

// ---- 1. read --------------------------------------------------------------------------

bool CallRunner::read(const QString& text, Call* call, platform::DbError* error)
{
    // A screen that polls or reloads sends one text again and again: read once, it needs
    // no second reading (its procedure is still looked up, the registry may have changed).
    if (lastCall_ && lastCall_->text == text) {
        call->known = knownProcedure(QStringView(text).mid(lastCall_->nameAt, lastCall_->nameLength), &call->name);
        if (call->known) {
            call->held = call->known->entry;
            call->entry = call->held.get();
            call->args = lastCall_->args;
            return true;
        }
    }
    // Only a text that starts with a word of SQL can be one of the few plain statements.
    const bool sql = startsWithSqlKeyword(text);
    // A text holding a bare "?" is no statement a client sends: a slot takes a value.
    const QString wording = sql ? normaliseStatement(text) : QString();
    std::optional<LastCall> readNow;
    if (sql && !wording.contains(u'?') && findStatement(wording, &call->own)) {
        call->name = text.trimmed();
        call->runOwn();
    } else if (sql && (findValuesStatement(text, &call->own, &call->args)
                       || findSlotStatement(text, &call->own, &call->args))) {
        call->name = text.trimmed();
        call->runOwn();
    } else if (sql) {
        const QString trimmed = text.trimmed();
        qsizetype end = 0;
        while (end < trimmed.size() && trimmed[end].isLetter())
            ++end;
        fail(platform::kErrServerSyntax,
             QStringLiteral("Incorrect syntax near '%1'. The embedded server runs stored procedures and a few known "
                            "statements only.")
                 .arg(trimmed.left(end)),
             error);
        return false;
    } else {
        QStringView written;
        QList<CallArgument> arguments;
        CallTextError parseError;
        if (!parseCallText(text, &written, &arguments, &parseError)) {
            fail(parseError.number, parseError.message, error);
            return false;
        }
        call->known = knownProcedure(written, &call->name);
        if (!call->known) {
            fail(platform::kErrServerNoProcedure, QStringLiteral("Could not find stored procedure '%1'.").arg(written),
                 error);
            return false;
        }
        call->held = call->known->entry;
        call->entry = call->held.get();
        call->args = Args(std::move(arguments));
        readNow = LastCall{text, written.data() - text.constData(), written.size(), call->args};
    }
    // Values no procedure could take are refused before anything runs.
    const QString nul = nulArgumentProblem(call->name, call->args, *call->entry);
    if (!nul.isEmpty()) {
        fail(platform::kErrServerRaised, nul, error);
        return false;
    }
    try {
        call->args.refuseNumbersOutOfRange();
    } catch (const ProcedureError& e) {
        fail(e.number(), QStringLiteral("%1: %2").arg(call->name, e.message()), error);
        return false;
    }
    if (readNow)
        lastCall_ = std::move(readNow);
    return true;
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

// ---- 2. admit --------------------------------------------------------------------------

KnownSession* CallRunner::keptSession(const QString& token)
{
    if (!lastSession_ || lastSession_->token != token) {
        std::optional<KnownSession> kept = trust_->find(token);
        if (!kept)
            return nullptr;
        lastSession_ = std::move(kept);
    }
    // Without the installation's watch, or past the idle limit as last read, it is read.
    if (!lastSession_->watched || platform::nowMSecs() > lastSession_->liveUntilMs())
        return nullptr;
    return &*lastSession_;
}

void CallRunner::forgetSession(const QString& token)
{
    trust_->forget(token);
    if (lastSession_ && lastSession_->token == token)
        lastSession_.reset();
}

KnownSession* CallRunner::readSession(const QString& token)
{
    // The token's digest is worked out once per session.
    QString digest;
    if (lastSession_ && lastSession_->token == token)
        digest = lastSession_->digest;
    else if (std::optional<KnownSession> kept = trust_->find(token))
        digest = kept->digest;
    else
        digest = sessionTokenDigest(token);
    StandingRead read = readStanding(db_, digest);
    const qint64 now = platform::nowMSecs();
    if (!read.standing || read.lastSeenMs + read.idleMs < now) {
        forgetSession(token);
        return nullptr;
    }
    read.standing->session.token = token;
    lastSession_ = KnownSession{token, digest, std::move(*read.standing), read.generation, read.watched,
                                read.lastSeenMs, read.idleMs};
    mark_ = {db_.dataVersion(), read.generation};
    trust_->keep(*lastSession_);
    return &*lastSession_;
}

bool CallRunner::admit(const Call& call, const QString& token, bool readFirst, const Session** session,
                       std::optional<qint64>* confirm, platform::DbError* error)
{
    const Rights& rights = call.entry->rights;
    *session = nullptr;
    confirm->reset();
    // Only a call let in marks its session seen.
    touchDue_.clear();
    if (token.isEmpty()) {
        if (const std::optional<Rights::Refused> refused = rights.refusal(call.name, nullptr, call.args, false))
            return refuse(call.name, nullptr, *refused, error);
        return true;
    }
    try {
        // Inside a unit of calls the session is read for each: a call run again there would
        // run outside the unit's transaction, which the first run rolled back.
        KnownSession* known = readFirst || inUnit_ ? nullptr : keptSession(token);
        bool fresh = !known;
        if (fresh)
            known = readSession(token);
        std::optional<Rights::Refused> refused =
            rights.refusal(call.name, known ? &known->standing : nullptr, call.args, true);
        // A refusal rests on what stands now, never on what was kept.
        if (refused && !fresh) {
            known = readSession(token);
            fresh = true;
            refused = rights.refusal(call.name, known ? &known->standing : nullptr, call.args, true);
        }
        if (refused)
            return refuse(call.name, refused->inSession && known ? &known->standing.session : nullptr, *refused,
                          error);
        *session = &known->standing.session;
        if (!fresh)
            *confirm = known->generation;
        if (platform::nowMSecs() - known->lastSeenMs >= kTouchMs)
            touchDue_ = token;
        return true;
    } catch (const StorageError& e) {
        db_.rollback();
        mapStorageError(e, call.name, error);
        return false;
    }
}

void CallRunner::confirmWithNext(qint64 expected)
{
    confirmed_ = false;
    const Engine engine = db_.engine();
    // On SQLite nothing is read while nothing was committed to the file since this
    // connection last read the generation.
    const std::optional<quint64> unless = mark_.generation == expected ? mark_.dataVersion : std::nullopt;
    db_.checkWithNext(
        standingGenerationStatement(engine), engine == Engine::Postgres ? QVariantList{expected} : QVariantList{},
        [this, expected](const platform::ResultTable& rows) {
            confirmed_ = true;
            if (rows.columns.isEmpty())
                return; // left out: nothing was committed
            const QVariant generation = rows.rows.value(0).value(0);
            if (!generation.isNull())
                mark_ = {db_.dataVersion(), generation.toLongLong()};
            if (generation.isNull() || generation.toLongLong() != expected)
                throw StandingChanged();
        },
        unless);
}

bool CallRunner::standingMoved(qint64 expected)
{
    // A link found dead answers for itself: the connection is left as it is, for its
    // owner to see (a site service then opens fresh ones for every worker).
    if (!db_.connected())
        return false;
    try {
        const Engine engine = db_.engine();
        const platform::ResultTable rows = db_.query(standingGenerationStatement(engine),
                                                     engine == Engine::Postgres ? QVariantList{expected} : QVariantList{});
        return rows.rows.value(0).value(0).toLongLong() != expected;
    } catch (const StorageError& e) {
        // PostgreSQL says so with its own state; any other failure the call's own tells.
        return e.code() == QLatin1String(kStandingChangedState);
    }
}

// ---- 3. run and 4. answer ----------------------------------------------------------------

bool CallRunner::perform(Call& call, const CallRequest& request, platform::ResultTable* out, platform::DbError* error)
{
    // Runs again (at most once each) when the generation moved after the call was let in
    // on what was kept, and when a read learnt that it needs a snapshot.
    bool readFirst = false;
    for (;;) {
        // Kept by this runner until its next call: the session the call runs in.
        const Session* session = nullptr;
        std::optional<qint64> confirm;
        if (!admit(call, request.sessionToken, readFirst, &session, &confirm, error))
            return false;
        switch (runAdmitted(call, request, session, confirm, out, error)) {
        case Ran::Answered:
            return true;
        case Ran::Failed:
            return false;
        case Ran::StandingChanged:
            readFirst = true;
            break;
        case Ran::InSnapshot:
            break;
        }
        if (error)
            *error = {};
    }
}

// A read call runs in one snapshot. Most read procedures run one statement, which needs
// none: a procedure seen to run one statement (`known`, by its registered entry) runs
// without BEGIN and COMMIT from then on, and should it run a second one after all, it runs
// again in a snapshot (a read call has no effect to repeat).
CallRunner::Ran CallRunner::runAdmitted(Call& call, const CallRequest& request, const Session* session,
                                        std::optional<qint64> confirm, platform::ResultTable* out,
                                        platform::DbError* error)
{
    const RegisteredProcedure& entry = *call.entry;
    const QString& name = call.name;
    const bool write = entry.access == Access::Write;
    // Calls made before sign-on are not recorded: the sign-on's answer carries the new
    // session's token, which the database never keeps.
    const bool recorded = write && session && (request.ids || !request.callId.isEmpty());
    const QString callId =
        recorded ? QString::fromLatin1((request.ids ? request.ids->id() : request.callId).toHex()) : QString();
    KnownProcedure* known = call.known;
    const bool learn = known && !write;
    const RegisteredProcedure* shapeKey = known ? known->entry.get() : nullptr;
    // What this connection learnt of the shape is asked first; another connection's
    // later lesson that the procedure needs a snapshot reaches it through SnapshotNeeded.
    if (learn && !known->oneStatement)
        known->oneStatement = readShapes_->find(shapeKey);
    const std::optional<bool> shape = learn ? known->oneStatement : std::nullopt;
    const bool seen = shape.has_value();
    const bool oneStatement = seen && *shape;
    confirmed_ = true;
    try {
        // The confirmation goes first (before anything of the call can take a lock), then
        // the call's id, then the procedure's statements.
        if (confirm)
            confirmWithNext(*confirm);
        if (!inUnit_)
            db_.begin(entry.access, oneStatement);
        if (recorded)
            db_.insertOnceWithNext("INSERT INTO server_call (call_id, user_id, call_digest, recorded_at)"
                                   " VALUES (?1, ?2, ?3, ?4)",
                                   {callId, session->user, callDigest(request.text), platform::now()});
        Context context(db_, account_, name, session);
        context.setCaller(&caller_);
        if (textOut_ && !write && !inUnit_)
            context.setTextAnswer(textWriter_);
        entry.procedure(context, call.args);
        context.runChecks();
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
                db_.exec(kRecordAnswer, {callId, encodeAnswer(result), platform::now()});
            // Judged as this call's: the unit names the call that failed.
            db_.sendWaiting();
            *out = std::move(result);
            return Ran::Answered;
        }
        // The recorded answer and the commit travel together, with whatever of the call
        // still waits to be sent (on PostgreSQL a write that read nothing is one round trip).
        if (recorded)
            db_.execAndCommit(kRecordAnswer, {callId, encodeAnswer(result), platform::now()});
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
        return Ran::Answered;
    } catch (const StandingChanged&) {
        db_.rollback();
        return Ran::StandingChanged;
    } catch (const NoRowChanged&) {
        // Sent again: the answer of the time it ran.
        db_.rollback();
        touchIfDue();
        return answerRecorded(name, callId, session->user, callDigest(request.text), out, error) ? Ran::Answered
                                                                                                 : Ran::Failed;
    } catch (const SnapshotNeeded&) {
        // A read noted as one statement ran a second one: again, in a snapshot.
        db_.rollback();
        known->oneStatement = false;
        readShapes_->note(shapeKey, false);
        return Ran::InSnapshot;
    } catch (const ProcedureError& e) {
        db_.rollback();
        // A value of the wrong type names the procedure, as the argument and the type the
        // message names already.
        const bool typeError =
            e.number() == kErrConvertNumber || e.number() == kErrNumberOverflow || e.number() == kErrConvertDate;
        fail(e.number(), typeError ? QStringLiteral("%1: %2").arg(name, e.message()) : e.message(), error);
    } catch (const StorageError& e) {
        db_.rollback();
        if (e.code() == QLatin1String(kStandingChangedState))
            return Ran::StandingChanged;
        if (!mapTypeError(e, name, call.args, error))
            mapStorageError(e, name, error);
    } catch (const std::exception& e) {
        db_.rollback();
        fail(platform::kErrServerRaised, QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(e.what())), error);
    } catch (...) {
        db_.rollback();
        fail(platform::kErrServerRaised, QStringLiteral("%1: the procedure failed.").arg(name), error);
    }
    // A call that failed before its confirmation was decided is let in again on what
    // stands when the generation moved: it never tells a caller who lost the right what
    // the procedure found.
    if (confirm && !confirmed_ && !inUnit_ && standingMoved(*confirm))
        return Ran::StandingChanged;
    touchIfDue();
    return Ran::Failed;
}

bool CallRunner::answerRecorded(const QString& name, const QString& callId, const QString& user,
                                const QString& digest, platform::ResultTable* out, platform::DbError* error)
{
    platform::ResultTable rows;
    try {
        // Records of before the answers had a table of their own hold it beside the call.
        rows = db_.query("SELECT c.user_id, c.call_digest, COALESCE(a.answer, c.answer) FROM server_call c"
                         " LEFT JOIN server_call_answer a ON a.call_id = c.call_id WHERE c.call_id = ?1",
                         {callId});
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
        if (lastSession_ && lastSession_->token == token) {
            lastSession_->lastSeenMs = platform::nowMSecs();
            trust_->keep(*lastSession_);
        }
    } catch (const StorageError&) {
        db_.rollback();
    }
}

bool CallRunner::refuse(const QString& name, const Session* session, const Rights::Refused& refused,
                        platform::DbError* error)
{
    const Refusal refusal{name, session ? session->user : QString(), session ? session->workstation : QString(),
                          refused.reason};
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
    fail(refused.number, refused.message, error);
    return false;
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
    Call call;
    call.name = statement.trimmed();
    call.args = boundArguments(values);
    call.own.procedure = [&](Context& ctx, const Args&) { found.handler(ctx, values); };
    call.own.access = found.access;
    call.own.rights = found.rights;
    call.runOwn();
    CallRequest request;
    request.sessionToken = sessionToken;
    return perform(call, request, out, error);
}

bool CallRunner::runTypedQuery(const QString& statement, const QString& sessionToken, platform::ResultTable* out,
                               platform::DbError* error)
{
    if (error)
        *error = {};
    TypedQueryHandler handler;
    Call call;
    if (!findTypedQuery(&handler, &call.own.rights)) {
        fail(platform::kErrNotSupported, QStringLiteral("The server runs no typed statements."), error);
        return false;
    }
    call.name = QStringLiteral("SQL query");
    call.own.access = Access::Write;
    call.own.procedure = [&handler, &statement](Context& ctx, const Args&) { handler(ctx, statement); };
    call.runOwn();
    CallRequest request;
    request.sessionToken = sessionToken;
    return perform(call, request, out, error);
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
    // Runs no statement to confirm a session kept: the session is read.
    Call call;
    call.name = procedure.trimmed();
    call.own.rights = signedOn();
    call.runOwn();
    const Session* session = nullptr;
    std::optional<qint64> confirm;
    if (!admit(call, sessionToken, true, &session, &confirm, error))
        return false;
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

