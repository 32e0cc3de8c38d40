#pragma once
// The one door through which a workstation's calls reach the procedures: the embedded
// back-end runs every call through it in process, and a network service runs the calls
// it receives through the same door. For each call it
//   1. reads the call text (a procedure call, or one of the few plain statements),
//   2. finds the session the call's token names, reads its user's group and level as they
//      stand (server/Rights.h, readStanding) and asks the procedure's declared rights
//      whether it may (Rights::refusal): before sign-on only the start-up and sign-on
//      procedures answer; an actor argument must name the session's user; the group's
//      level must reach the procedure's and the group hold its menu right. A refusal is
//      logged and answered before any of the procedure's SQL runs;
//   3. answers a write call whose call id was recorded already from the record, without
//      running the procedure again;
//   4. runs the procedure in one transaction, recording the call id with its answer in
//      that same transaction.

#include "platform/Database.h"
#include "server/Procedure.h"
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

// The sessions the connections of one server found lately, each trusted for a few
// seconds without asking the database again. A write call on any of the connections
// forgets them all at once (it may have ended one: Log Out, a sign-on, a reset), so on
// one server an ended session answers no more from the next call on; another server on
// the same database notices within those seconds.
class SessionTrust {
public:
    using Clock = std::chrono::steady_clock;
    // A session and until when it is trusted: by the steady clock, and by the program's
    // clock (platform::nowMSecs, which tests move on).
    struct Kept {
        Session session;
        Clock::time_point until;
        qint64 clockUntilMSecs = 0;
        bool trustedAt(Clock::time_point now, qint64 clockMSecs) const
        {
            return now < until && clockMSecs < clockUntilMSecs;
        }
    };
    std::optional<Kept> find(const QString& token, Clock::time_point now, qint64 clockMSecs) const;
    // What `forget` has been called so far: a session looked up before a forgetting is
    // not kept after it. Read without a lock, so that a connection may ask it on every
    // call whether what it keeps itself still holds.
    quint64 epoch() const { return epoch_.load(std::memory_order_acquire); }
    void keep(quint64 epochAtLookUp, const Kept& kept);
    void forget();

private:
    mutable std::mutex mutex_;
    QHash<QString, Kept> kept_;
    std::atomic<quint64> epoch_{0};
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
    // Trusts the sessions the other connections of one server found, and forgets with them.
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
    // The procedure a call names (as written), from what this connection found before
    // while the registry stays as it was, else from the registry; nullptr when there is
    // none. `name` gets the name as a text of its own.
    KnownProcedure* knownProcedure(QStringView written, QString* name);

    // The answer recorded for a call sent again, when the call id is the same user's and
    // the same text's; a refusal otherwise.
    bool answerRecorded(const QString& name, const QString& callId, const QString& user, const QString& digest,
                        platform::ResultTable* out, platform::DbError* error);
    bool execute(const RegisteredProcedure& entry, const QString& name, const Args& args,
                 const CallRequest& request, platform::ResultTable* out, platform::DbError* error,
                 KnownProcedure* known = nullptr);
    bool authorise(const Rights& rights, const QString& name, const Args& args, const QString& token,
                   const Session** session, platform::DbError* error);
    // The live session `token` names, kept by this runner until its next look-up (a
    // call's session stays while the call runs); nullptr when there is none. Its group
    // and level are as they were last read (authorise reads them again for each call).
    Session* sessionOf(const QString& token);
    void dropLease() { trust_->forget(); }
    bool refuse(const QString& name, const Session* session, int number, const QString& message,
                const QString& reason, platform::DbError* error);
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
    // The sessions found lately, trusted for a few seconds without asking the database.
    std::shared_ptr<SessionTrust> trust_ = std::make_shared<SessionTrust>();
    // The session this connection found last (a workstation's connection has one), asked
    // again while the shared trust has forgotten nothing since and its lease runs.
    struct LastSession {
        QString token;
        quint64 epoch = 0;
        SessionTrust::Kept kept;
    };
    std::optional<LastSession> lastSession_;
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
