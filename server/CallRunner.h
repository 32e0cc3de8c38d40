#pragma once
// The one door through which a workstation's calls reach the procedures: the embedded
// back-end runs every call through it in process, and a network service runs the calls
// it receives through the same door. A call goes through it in four steps, each once:
//   1. read: the call text (a procedure call, or one of the few plain statements) into a
//      procedure and its arguments; a text that cannot be read, a number beyond what the
//      server keeps or a NUL character ends it here;
//   2. admit: the session its token names, as it stands, and the procedure's declared
//      rights decide whether it may (Rights::refusal, the one place that decides). What
//      was read of a session is kept, on this connection and for the other connections of
//      one server (SessionTrust), while nothing it rests on has changed: the installation
//      raises a generation with every such change (server/Sessions.h), which the call's
//      first statement confirms (on SQLite only when the file's data version says that
//      anything was committed at all). A session not kept, past its idle limit, or one that
//      would be refused, is read first. A refused call has run nothing;
//   3. run: the procedure in one transaction, recording a write call's id with its answer
//      in that same transaction. When the confirmation finds the standing changed, the
//      call is rolled back before any of its statements ran and goes back to step 2, read
//      first;
//   4. answer: the procedure's rows, or for a write call whose id was recorded already the
//      recorded answer, or the failure in the words the workstation shows.

#include "platform/Database.h"
#include "server/Procedure.h"
#include "server/Sessions.h"
#include "server/Storage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>

namespace server {

struct CallRequest {
    QString text;
    // The session the call is made in (empty before sign-on).
    QString sessionToken;
    // The workstation's id of this call: 16 random bytes, the same again when the call is
    // sent again after its answer was lost. Empty: the call is not recorded.
    QByteArray callId;
    // Where the id comes from instead, when set: asked only for a call that is recorded
    // (a write in a session), so that a read draws no random bytes.
    platform::CallIds* ids = nullptr;
};

// How long a call waits for another connection's lock, and how long the PostgreSQL server
// lets a transaction sit idle, in milliseconds (the installation's settings,
// docs/server.md); they name the limit in the message of a call that ran into it.
struct WaitLimits {
    int lockWaitMs = 0;
    int idleTransactionMs = 0;
};

// A call the server refused before running it.
struct Refusal {
    QString procedure;
    QString user;        // the session's user; empty without a valid session
    QString workstation; // the session's workstation
    QString reason;
};
using RefusalLog = std::function<void(const Refusal&)>;
// Where refusals are logged (the category "torveka.server.rights" unless replaced);
// nullptr restores that.
void setRefusalLog(RefusalLog log);

// What the read procedures were seen to need: true when one statement answers one.
// The connections of one server share it, so that each learns from all.
class ReadShapes {
public:
    std::optional<bool> find(const RegisteredProcedure* procedure) const
    {
        std::shared_lock lock(mutex_);
        const auto it = shapes_.constFind(procedure);
        return it == shapes_.constEnd() ? std::nullopt : std::optional<bool>(it.value());
    }
    void note(const RegisteredProcedure* procedure, bool oneStatement)
    {
        std::unique_lock lock(mutex_);
        shapes_.insert(procedure, oneStatement);
    }

private:
    mutable std::shared_mutex mutex_;
    QHash<const RegisteredProcedure*, bool> shapes_;
};

// A session as a server met it: the digest of its token (worked out once), its standing
// as last read, the generation that reading rests on, and the session's idle limit.
struct KnownSession {
    QString token;
    QString digest;
    Standing standing;
    qint64 generation = 0;
    bool watched = false; // the installation raises the generation (else it is read at every call)
    qint64 lastSeenMs = 0;
    qint64 idleMs = 0;
    qint64 liveUntilMs() const { return lastSeenMs + idleMs; }
};

// The sessions the connections of one server have met, so that a workstation's call on
// another connection of the same server need not read its session again: each is kept
// with the generation it was read at, which every call confirms.
class SessionTrust {
public:
    std::optional<KnownSession> find(const QString& token) const;
    void keep(const KnownSession& session);
    void forget(const QString& token);

private:
    mutable std::mutex mutex_;
    QHash<QString, KnownSession> kept_;
};

class CallRunner {
public:
    // `account`: what the connection signed on to the database with; `source`: the error
    // source callers see (the driver name).
    CallRunner(Db& db, QString account, QString source);

    bool run(const CallRequest& request, platform::ResultTable* out, platform::DbError* error);
    // The same with the answer's rows as text (platform::TextRowsConnection): a read
    // procedure that answers a query as it is (Context::answerQuery) has the engine write
    // the cells as text; any other answer is written so afterwards.
    bool runText(const CallRequest& request, const platform::CellTextWriter& writer, platform::TextTable* out,
                 platform::DbError* error);
    // The calls as one unit: all kept or none. Stops at the first that fails, with
    // `failedAt` its position; their answers are not kept. The calls carry no call ids:
    // a unit that failed kept nothing, so it may simply be sent again.
    bool runAll(const QStringList& texts, const QString& sessionToken, platform::DbError* error, int* failedAt);
    // A registered statement with bound values (server/BoundStatement.h).
    bool runBound(const QString& statement, const QVariantList& values, const QString& sessionToken,
                  platform::ResultTable* out, platform::DbError* error);
    // A statement an administrator typed (the SQL query tool, server/BoundStatement.h): one
    // write transaction, never retried, never read as a call text.
    bool runTypedQuery(const QString& statement, const QString& sessionToken, platform::ResultTable* out,
                       platform::DbError* error);
    // The parameters of a procedure that takes imported rows.
    bool describe(const QString& procedure, const QString& sessionToken,
                  QList<platform::ProcedureParameter>* parameters, platform::DbError* error);

    // Asked just before each commit: true when the caller went away (a workstation of
    // the site service that vanished mid-call), so that nothing of the call is kept.
    // nullptr: the caller is always there.
    void setAbandoned(std::function<bool()> abandoned) { abandoned_ = std::move(abandoned); }

    void setQueryTimeout(int seconds);
    // Who is at the other end (the site service sets it for each call it runs).
    void setCaller(Caller caller) { caller_ = std::move(caller); }
    void setWaitLimits(WaitLimits limits) { limits_ = limits; }
    // Learns the read procedures' shapes with the other connections of one server.
    void shareReadShapes(std::shared_ptr<ReadShapes> shapes)
    {
        readShapes_ = std::move(shapes);
        known_.clear();
        lastKnown_ = nullptr;
    }
    // Knows the sessions the other connections of one server met.
    void shareSessionTrust(std::shared_ptr<SessionTrust> trust)
    {
        trust_ = std::move(trust);
        lastSession_.reset();
    }
    int queryTimeout() const { return timeoutSeconds_; }

    // Tests: called after a write call has committed and before its answer goes back;
    // answering true loses the answer (as a link that breaks at that moment does), so
    // that the caller sees 3146 and sends the call again. nullptr removes it.
    using AfterCommitHook = std::function<bool(Db&, const QString& procedure)>;
    static void setAfterCommitHook(AfterCommitHook hook);

private:
    // A procedure this connection has called, as the registry had it, and what it learnt
    // of its shape (ReadShapes) so far.
    struct KnownProcedure {
        std::shared_ptr<const RegisteredProcedure> entry;
        std::optional<bool> oneStatement;
    };
    struct ViewHash {
        using is_transparent = void;
        size_t operator()(QStringView name) const noexcept { return qHash(name); }
    };
    struct ViewEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    // A call as read (step 1): what runs and with what.
    struct Call;
    // How a run of an admitted call ended.
    enum class Ran { Answered, Failed, StandingChanged, InSnapshot };

    // The four steps.
    bool read(const QString& text, Call* call, platform::DbError* error);
    bool perform(Call& call, const CallRequest& request, platform::ResultTable* out, platform::DbError* error);
    bool admit(const Call& call, const QString& token, bool readFirst, const Session** session,
               std::optional<qint64>* confirm, platform::DbError* error);
    Ran runAdmitted(Call& call, const CallRequest& request, const Session* session, std::optional<qint64> confirm,
                    platform::ResultTable* out, platform::DbError* error);

    // The procedure a call names (as written), from what this connection found before
    // while the registry stays as it was, else from the registry; nullptr when there is
    // none. `name` gets the name as a text of its own.
    KnownProcedure* knownProcedure(QStringView written, QString* name);
    // The session `token` names as kept, while its reading may still hold; nullptr when
    // it must be read.
    KnownSession* keptSession(const QString& token);
    // The session `token` names as it stands now, read and kept; nullptr when no live
    // session has it. Throws StorageError.
    KnownSession* readSession(const QString& token);
    void forgetSession(const QString& token);
    // Has the call's first statement confirm that the generation is still `expected`.
    void confirmWithNext(qint64 expected);
    // After a call that failed before its confirmation ran: whether the generation moved
    // from `expected` (the call then runs again, admitted on what stands).
    bool standingMoved(qint64 expected);
    // The answer recorded for a call sent again, when the call id is the same user's and
    // the same text's; a refusal otherwise.
    bool answerRecorded(const QString& name, const QString& callId, const QString& user, const QString& digest,
                        platform::ResultTable* out, platform::DbError* error);
    // Marks the session seen, at most once a minute, after the call.
    void touchIfDue();
    bool refuse(const QString& name, const Session* session, const Rights::Refused& refused,
                platform::DbError* error);
    void fail(int number, const QString& description, platform::DbError* error) const;
    void mapStorageError(const StorageError& e, const QString& name, platform::DbError* error) const;
    bool mapTypeError(const StorageError& e, const QString& name, const Args& args, platform::DbError* error) const;

    Db& db_;
    QString account_;
    QString source_;
    int timeoutSeconds_ = 0;
    std::function<bool()> abandoned_;
    WaitLimits limits_;
    Caller caller_;
    // The sessions the server met, and the one this connection met last (a workstation's
    // connection has one).
    std::shared_ptr<SessionTrust> trust_ = std::make_shared<SessionTrust>();
    std::optional<KnownSession> lastSession_;
    // The generation this connection last read and the file's data version when it did
    // (SQLite): while the data version stands, so does the generation.
    struct Mark {
        std::optional<quint64> dataVersion;
        qint64 generation = -1;
    } mark_;
    // Whether the running call's confirmation has been decided.
    bool confirmed_ = true;
    // The session to mark seen after the call.
    QString touchDue_;
    std::shared_ptr<ReadShapes> readShapes_ = std::make_shared<ReadShapes>();
    // The procedures called so far by the names they were called with, for as long as the
    // registry has not changed (procedureRegistryGeneration).
    std::unordered_map<QString, KnownProcedure, ViewHash, ViewEqual> known_;
    // The procedure call read last: its text, where the name stands in it, its arguments.
    struct LastCall {
        QString text;
        qsizetype nameAt = 0;
        qsizetype nameLength = 0;
        Args args;
    };
    std::optional<LastCall> lastCall_;
    std::pair<const QString, KnownProcedure>* lastKnown_ = nullptr; // the one called last
    quint64 knownGeneration_ = 0;
    // Inside runAll: the calls run in its transaction, neither beginning nor ending one.
    bool inUnit_ = false;
    // Inside runText: where a read call's text answer goes, and whether it went there.
    const platform::CellTextWriter* textWriter_ = nullptr;
    platform::TextTable* textOut_ = nullptr;
    bool answeredAsText_ = false;
};

} // namespace server
