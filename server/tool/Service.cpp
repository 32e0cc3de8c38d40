#include "server/tool/Service.h"

#include "platform/ServiceWire.h"
#include "platform/UserFiles.h"
#include "server/CallRunner.h"
#include "server/EmbeddedBackend.h"
#include "server/Postgres.h"
#include "server/Sessions.h"
#include "server/Sqlite.h"
#include "server/Storage.h"

#include "torveka_service.grpc.pb.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <grpcpp/grpcpp.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(lcService, "torveka.server.service")

namespace server {

namespace {

using platform::fromUtf8;
using platform::utf8;

// A certificate or key: a small plain file, never a device or a pipe (platform::readSmallFile).
bool readWhole(const QString& path, std::string* out, QString* why)
{
    QByteArray bytes;
    if (!platform::readSmallFile(path, &bytes, why))
        return false;
    *out = bytes.toStdString();
    return true;
}

// One connection to the installation with its door. The service keeps as many as it has
// workers; a call takes the one its workstation used last when that one is free, so that
// a workstation's calls meet the same database session (its caches, its prepared
// statements, what the door learnt of the session) as they would through a connection of
// its own.
struct Link {
    std::unique_ptr<Db> db;
    std::unique_ptr<CallRunner> runner;
    int generation = 0;
    // The workstation it served last: gRPC's name of its peer (address and port: one
    // HTTP/2 connection, one workstation's program).
    std::string lastPeer;

    // Stopping the statement under way from another thread (the service's stop): set up
    // in the link's own thread before each call, fired from the stop's.
    void readyStop()
    {
        if (auto* sqlite = dynamic_cast<SqliteDb*>(db.get())) {
            sqliteHandle = sqlite->handle();
        } else if (auto* postgres = dynamic_cast<PostgresDb*>(db.get())) {
            // The cancel request names the server process of the session: a session
            // opened again after a lost link has another.
            const int backend = PQbackendPID(postgres->handle());
            if (backend != cancelBackend) {
                if (cancel)
                    PQfreeCancel(cancel);
                cancel = backend ? PQgetCancel(postgres->handle()) : nullptr;
                cancelBackend = backend;
            }
        }
    }
    void stopStatement()
    {
        if (sqliteHandle)
            sqlite3_interrupt(sqliteHandle);
        if (cancel) {
            char why[256];
            PQcancel(cancel, why, sizeof why);
        }
    }
    ~Link()
    {
        if (cancel)
            PQfreeCancel(cancel);
    }
    sqlite3* sqliteHandle = nullptr;
    PGcancel* cancel = nullptr;
    int cancelBackend = 0;
};

// The procedure a call text names, as written (after an optional "exec"); empty when the
// text names none.
QStringView calledName(QStringView text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    const auto word = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'@' || c == u'$'; };
    qsizetype at = 0;
    const auto next = [&] {
        while (at < text.size() && blank(text[at]))
            ++at;
        const qsizetype from = at;
        while (at < text.size() && word(text[at]))
            ++at;
        return text.mid(from, at - from);
    };
    QStringView name = next();
    if (name.compare(u"exec", Qt::CaseInsensitive) == 0 || name.compare(u"execute", Qt::CaseInsensitive) == 0)
        name = next();
    return name;
}

// The turns of the calls made before sign-on: from one address one at a time, each
// starting no sooner than `spacing` after the one before it, and from all addresses
// together at most `atOnce` at a time, the addresses taking turns. What a flood of sign-on
// tries from one place may cost the service is then one call at a time, at most one a
// spacing, however many it sends at once; signed-on users' calls never wait behind them.
// A call that finds its address's turn taken waits here, holding no worker and no
// database connection.
template <typename Call>
class SignOnTurns {
public:
    using Clock = std::chrono::steady_clock;
    // How many calls of one address, and of all, may wait: beyond them a call is refused
    // at once (a flood is not stored without end).
    static constexpr size_t kWaitingPerSource = 256;
    static constexpr size_t kWaitingAll = 4096;

    SignOnTurns(int atOnce, Clock::duration spacing) : atOnce_(std::max(1, atOnce)), spacing_(spacing) {}

    enum class Turn { Now, Later, Refused };
    // Now: the call runs, from `start` on.
    Turn ask(const QString& source, Call* call, Clock::time_point* start)
    {
        std::lock_guard lock(mutex_);
        const Clock::time_point now = Clock::now();
        *start = now;
        if (closed_)
            return Turn::Now;
        forgetIdle(now);
        Source& from = sources_[source];
        if (!from.running && running_ < atOnce_) {
            take(from, now, start);
            return Turn::Now;
        }
        if (from.waiting.size() >= kWaitingPerSource || waiting_ >= kWaitingAll)
            return Turn::Refused;
        from.waiting.push_back(call);
        ++waiting_;
        if (!from.running && !from.queued) {
            from.queued = true;
            queue_.push_back(source);
        }
        return Turn::Later;
    }

    // The call of `source` that had its turn has ended: the next call whose turn it is
    // (`source` set to its address), to run from `start` on; or nullptr.
    Call* ended(QString* source, Clock::time_point* start)
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return nullptr;
        auto it = sources_.find(*source);
        if (it != sources_.end() && it->running) {
            it->running = false;
            --running_;
            if (!it->waiting.empty() && !it->queued) {
                it->queued = true;
                queue_.push_back(*source);
            }
        }
        while (!queue_.empty() && running_ < atOnce_) {
            const QString next = queue_.front();
            queue_.pop_front();
            auto found = sources_.find(next);
            if (found == sources_.end())
                continue;
            found->queued = false;
            if (found->running || found->waiting.empty())
                continue;
            Call* call = found->waiting.front();
            found->waiting.pop_front();
            --waiting_;
            take(*found, Clock::now(), start);
            *source = next;
            return call;
        }
        return nullptr;
    }

    // From now on every call has its turn at once; the calls waiting are handed back.
    std::vector<Call*> close()
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        std::vector<Call*> waiting;
        for (Source& from : sources_)
            waiting.insert(waiting.end(), from.waiting.begin(), from.waiting.end());
        sources_.clear();
        queue_.clear();
        waiting_ = 0;
        running_ = 0;
        return waiting;
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        closed_ = false;
    }

private:
    struct Source {
        bool running = false;
        bool queued = false; // in queue_: it has calls waiting and none running
        std::deque<Call*> waiting;
        Clock::time_point lastStart;
    };
    void take(Source& from, Clock::time_point now, Clock::time_point* start)
    {
        from.running = true;
        ++running_;
        *start = std::max(now, from.lastStart + spacing_);
        from.lastStart = *start;
    }
    // The addresses with nothing running or waiting whose spacing is over are forgotten,
    // when there are many.
    void forgetIdle(Clock::time_point now)
    {
        if (size_t(sources_.size()) < kWaitingAll)
            return;
        for (auto it = sources_.begin(); it != sources_.end();) {
            if (!it->running && it->waiting.empty() && it->lastStart + spacing_ <= now)
                it = sources_.erase(it);
            else
                ++it;
        }
    }

    std::mutex mutex_;
    const int atOnce_;
    const Clock::duration spacing_;
    int running_ = 0;
    size_t waiting_ = 0;
    bool closed_ = false;
    QHash<QString, Source> sources_;
    std::deque<QString> queue_;
};

} // namespace

bool readServiceConfig(const QString& path, ServiceConfig* config, QString* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *why = QStringLiteral("The configuration file '%1' cannot be read: %2").arg(path, file.errorString());
        return false;
    }
#ifdef Q_OS_UNIX
    const QFileDevice::Permissions open = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.permissions() & open) {
        *why = QStringLiteral("The configuration file '%1' holds the database password and may be read by others: "
                              "make it readable by the service's user only (chmod 600).")
                   .arg(path);
        return false;
    }
#endif
    ServiceConfig read;
    QString section;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) {
            *why = QStringLiteral("'%1', line %2: \"key = value\" expected.").arg(path).arg(lineNumber);
            return false;
        }
        const QString key = section + u'/' + line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == u"service/listen")
            read.listen = value;
        else if (key == u"service/certificate")
            read.certificateFile = value;
        else if (key == u"service/key")
            read.keyFile = value;
        else if (key == u"service/threads") {
            bool ok = false;
            read.threads = value.toInt(&ok);
            if (!ok || read.threads < 2) {
                *why = QStringLiteral("'%1', line %2: threads must be a number of at least 2.").arg(path).arg(lineNumber);
                return false;
            }
        } else if (key == u"database/connections") {
            bool ok = false;
            read.connections = value.toInt(&ok);
            if (!ok || read.connections < 1) {
                *why = QStringLiteral("'%1', line %2: connections must be a number of at least 1.")
                           .arg(path)
                           .arg(lineNumber);
                return false;
            }
        } else if (key == u"database/connect")
            read.connectString = value;
        else {
            *why = QStringLiteral("'%1', line %2: unknown setting '%3'.").arg(path).arg(lineNumber).arg(key);
            return false;
        }
    }
    if (read.certificateFile.isEmpty() || read.keyFile.isEmpty()) {
        *why = QStringLiteral("'%1': the service takes calls over TLS only; name its certificate and key "
                              "([service] certificate = ..., key = ...).")
                   .arg(path);
        return false;
    }
    if (read.connectString.isEmpty()) {
        *why = QStringLiteral("'%1': no database is named ([database] connect = ...).").arg(path);
        return false;
    }
    *config = read;
    return true;
}

// The service's workers: threads that run the calls, as many as the load asks, up to
// `threads`, with as many connections to the installation (Link) in a pool beside them.
// One worker at a time, the leader, waits on gRPC's completion queue; the others wait on
// the service's own signal, the one that went idle last first. The leader handles a
// call's later events itself (a block written, its end, the workstation gone). When it
// takes a call, it hands whatever else came at the same moment to idle workers, passes
// the lead to the next idle one and runs its call; a worker whose call is done leads
// again if nobody does, else waits. So a call wakes one thread besides the one that
// reads it, not one for each of its events, and an idle pool costs nothing: with every
// worker waiting on the queue, gRPC passed the polling on to the next of them at every
// event, waking each in turn. Calls that come while every worker is busy wait in the
// order they came. A workstation's calls take the database connection it used last when
// that is free. The connections are fewer than the workers (`connections`): a database
// gives the most calls a second with a few calls under way for each of its processors,
// and slows for all when every workstation's call is there at once; a call that finds
// them all in use waits for the next one freed, in the order the calls came.
struct Service::Impl {
    ServiceConfig config;
    platform::ConnectionParams params;
    torveka::service::Procedures::AsyncService async;
    std::unique_ptr<grpc::Server> server;
    std::unique_ptr<grpc::ServerCompletionQueue> queue;
    int port = 0;

    // One call, from the offer that takes it to gRPC's word that it is over. Its events
    // come back on the queue as the addresses of its tags.
    struct Call;
    struct Tag {
        enum Kind { Taken, Written, Finished, Done } kind;
        Call* call;
    };
    struct Call {
        grpc::ServerContext context;
        torveka::service::CallRequest request;
        grpc::ServerAsyncWriter<torveka::service::Block> writer{&context};
        Tag taken{Tag::Taken, this};
        Tag written{Tag::Written, this};
        Tag finished{Tag::Finished, this};
        Tag done{Tag::Done, this};
        platform::ResultTable table;
        torveka::service::Block block;
        qsizetype next = 0;
        // gRPC's two last words on a call, its end sent (or failed) and the call over
        // (ended or cancelled), each perhaps on another worker: the second frees it.
        std::atomic<int> lastWords{0};
        std::atomic<bool> cancelled{false};
        // Made before sign-on: it has its turn among the sign-on calls (SignOnTurns), and
        // runs from `start` on.
        bool signOn = false;
        std::chrono::steady_clock::time_point start;
    };

    // A thread of the pool, while it waits for work.
    struct Worker {
        std::condition_variable wake;
        Call* handed = nullptr; // a call given to it
        bool lead = false;      // told to lead
    };

    // The calls taken gRPC asks for at a time; each call taken asks for one more.
    static constexpr int kOffers = 4;

    std::mutex mutex; // guards what follows, to `links`
    std::vector<std::thread> threads;
    std::vector<std::unique_ptr<Worker>> workers;
    int opening = 0;       // workers started and still opening their connection
    bool leading = false;  // a worker leads (or has been told to)
    bool stopping = false; // no call is asked for any more
    bool stopped = false;  // the queue is shut: workers end once their call is done
    std::vector<Worker*> idle;  // the one that went idle last at the back
    std::deque<Call*> ready;    // taken, waiting for a worker
    std::vector<std::unique_ptr<Link>> links; // free, the one freed last at the back
    int linksOpen = 0; // free, in use, or being opened: at most linkLimit
    int linkLimit = 4;
    // A call waiting for a connection: handed one freed, or the right to open one.
    struct LinkWait {
        std::condition_variable wake;
        std::unique_ptr<Link> link;
        bool mayOpen = false;
    };
    std::deque<LinkWait*> linkWaits; // the one that came first at the front

    // Set when the queue is about to shut: gRPC aborts on an operation started on a shut
    // queue, and a worker may still be at the database with a call gRPC has already let go
    // (the stop's grace spent). `starting` counts the workers starting one at this moment.
    std::atomic<bool> queueClosing{false};
    std::atomic<int> starting{0};
    // Raised when a worker finds its connection's link dead: most often all died with it
    // (the database restarted), so every connection is opened afresh before its next call
    // instead of each failing once.
    std::atomic<int> generation{0};
    // What one connection learns of the read procedures, every other one knows.
    std::shared_ptr<ReadShapes> readShapes = std::make_shared<ReadShapes>();
    // What one connection learns of the sessions, every other one trusts, and forgets.
    std::shared_ptr<SessionTrust> sessionTrust = std::make_shared<SessionTrust>();
    // The connections running a call now, for the stop to cancel their statements.
    std::mutex runningMutex;
    std::vector<Link*> running;
    // Set once the stop has begun stopping statements: what failed after it failed for the
    // stop, whatever the engine said of it.
    std::atomic<bool> statementsStopped{false};
    // Sign-on calls: a quarter of the machine's processors at most, and from one address
    // one at a time, at most one in kSignOnSpacing.
    static constexpr std::chrono::milliseconds kSignOnSpacing{25};
    SignOnTurns<Call> signOnTurns{int(std::thread::hardware_concurrency()) / 4, kSignOnSpacing};

    std::unique_ptr<Link> openLink(platform::DbError* error)
    {
        QString source;
        WaitLimits limits;
        auto db = openInstallation(params, &source, error, &limits);
        if (!db)
            return nullptr;
        auto link = std::make_unique<Link>();
        link->runner = std::make_unique<CallRunner>(*db, params.uid.trimmed(), source);
        link->runner->setWaitLimits(limits);
        link->runner->shareReadShapes(readShapes);
        link->runner->shareSessionTrust(sessionTrust);
        link->db = std::move(db);
        link->generation = generation.load();
        return link;
    }

    // A connection for a call: the free one `peer` used last, else the one freed last;
    // with none free, a new one while there is room, else the next one freed (waiting for
    // it). One opened before the database was last found gone is opened afresh in its
    // room. nullptr when none could be opened, with `error`.
    std::unique_ptr<Link> takeLink(const std::string& peer, platform::DbError* error)
    {
        std::unique_lock lock(mutex);
        std::unique_ptr<Link> link = takeFree(peer);
        if (!link) {
            if (linksOpen < linkLimit) {
                ++linksOpen;
            } else {
                LinkWait wait;
                linkWaits.push_back(&wait);
                wait.wake.wait(lock, [&] { return wait.link || wait.mayOpen; });
                link = std::move(wait.link);
            }
        }
        lock.unlock();
        if (link && link->generation == generation.load())
            return link;
        link = openLink(error);
        if (!link)
            dropLink();
        return link;
    }
    // Opens a connection before any call asks for one, when there is room; the worker
    // starting does so.
    void openAhead()
    {
        {
            std::lock_guard lock(mutex);
            if (linksOpen >= linkLimit)
                return;
            ++linksOpen;
        }
        platform::DbError ignored;
        if (std::unique_ptr<Link> link = openLink(&ignored))
            giveBack(std::move(link));
        else
            dropLink();
    }
    // The free connection `peer` used last, else the one freed last; nullptr when none is
    // free. The caller holds the lock.
    std::unique_ptr<Link> takeFree(const std::string& peer)
    {
        if (links.empty())
            return nullptr;
        auto chosen = links.end() - 1;
        for (auto it = links.end(); it != links.begin();) {
            --it;
            if ((*it)->lastPeer == peer) {
                chosen = it;
                break;
            }
        }
        std::unique_ptr<Link> link = std::move(*chosen);
        links.erase(chosen);
        return link;
    }
    // The call that has waited longest for a connection, taken off the waiting ones;
    // nullptr when none waits. The caller holds the lock, and wakes it once it has told it
    // what it gets.
    LinkWait* takeWaiting()
    {
        if (linkWaits.empty())
            return nullptr;
        LinkWait* wait = linkWaits.front();
        linkWaits.pop_front();
        return wait;
    }
    // A connection done with its call: to the call that has waited longest for one, else
    // to the free ones.
    void giveBack(std::unique_ptr<Link> link)
    {
        if (!link)
            return;
        std::lock_guard lock(mutex);
        if (LinkWait* wait = takeWaiting()) {
            wait->link = std::move(link);
            wait->wake.notify_one();
            return;
        }
        links.push_back(std::move(link));
    }
    // A connection gone (its link dead, or never opened): its room goes to the call that
    // has waited longest, which opens one.
    void dropLink()
    {
        std::lock_guard lock(mutex);
        if (LinkWait* wait = takeWaiting()) {
            wait->mayOpen = true;
            wait->wake.notify_one();
            return;
        }
        --linksOpen;
    }

    // Starts the next worker; the caller holds the lock.
    void startWorker()
    {
        ++opening;
        workers.push_back(std::make_unique<Worker>());
        threads.emplace_back([this, worker = workers.back().get()] { work(*worker); });
    }
    // A worker more when none is idle or opening and the pool has room; the caller holds
    // the lock.
    void growIfBusy()
    {
        if (idle.empty() && opening == 0 && !stopping && int(threads.size()) < config.threads)
            startWorker();
    }

    // Runs `start`, which starts one operation on the queue, unless the queue is closing:
    // false then. Paired with stopWorkers, which marks the queue closing and waits for
    // the workers starting one before it shuts it.
    template <typename Start>
    bool startOnQueue(Start&& start)
    {
        starting.fetch_add(1);
        const bool open = !queueClosing.load();
        if (open)
            start();
        starting.fetch_sub(1);
        return open;
    }

    // One of gRPC's two last words on a call, or the place of one that will never come
    // (its end not sent, the queue closing): the second frees the call.
    static void lastWord(Call& call)
    {
        if (call.lastWords.fetch_add(1) == 1)
            delete &call;
    }

    // Asks gRPC for one more call.
    void offer()
    {
        auto* call = new Call;
        call->context.AsyncNotifyWhenDone(&call->done);
        if (!startOnQueue([&] {
                async.RequestCall(&call->context, &call->request, &call->writer, queue.get(), queue.get(),
                                  &call->taken);
            }))
            delete call; // never offered: gRPC knows nothing of it
    }

    void work(Worker& self)
    {
        // A connection is opened before the worker takes any call: opening one (TLS, the
        // sign-in, the schema's check) takes far longer than a call, and meanwhile the
        // workers already open take the calls. Should it fail, the first call that finds
        // no connection free tries again and answers why.
        openAhead();
        std::unique_lock lock(mutex);
        --opening;
        for (;;) {
            Call* call = nullptr;
            if (self.lead || (!leading && ready.empty() && !stopped)) {
                leading = true;
                self.lead = false;
                lock.unlock();
                call = lead();
                lock.lock();
                if (!call) {
                    leading = false; // the queue is shut
                    break;
                }
            } else if (!ready.empty()) {
                call = ready.front();
                ready.pop_front();
                if (!ready.empty())
                    growIfBusy();
            } else if (stopped) {
                break;
            } else {
                idle.push_back(&self);
                self.wake.wait(lock, [&] { return self.handed || self.lead || stopped; });
                if (!self.handed) {
                    // Told to lead (and taken off the idle list by the one that told it),
                    // or the service stops.
                    if (!self.lead)
                        idle.erase(std::remove(idle.begin(), idle.end(), &self), idle.end());
                    continue;
                }
                call = std::exchange(self.handed, nullptr);
            }
            lock.unlock();
            serve(*call);
            lock.lock();
        }
    }

    // Waits on the queue and handles what comes until a call is taken that this worker is
    // to run, which it answers (having passed the lead on); nullptr once the queue is shut.
    Call* lead()
    {
        void* got = nullptr;
        bool ok = false;
        while (queue->Next(&got, &ok)) {
            Call* call = event(*static_cast<Tag*>(got), ok);
            if (!call)
                continue;
            // What came at the same moment goes to idle workers now, not one wake-up at a
            // time as each new leader finds it.
            const gpr_timespec now = gpr_time_0(GPR_CLOCK_MONOTONIC);
            while (queue->AsyncNext(&got, &ok, now) == grpc::CompletionQueue::GOT_EVENT)
                if (Call* more = event(*static_cast<Tag*>(got), ok))
                    handOut(more);
            passLead();
            return call;
        }
        return nullptr;
    }

    // The worker that went idle last, taken off the idle list; nullptr when none is. The
    // caller holds the lock, and wakes it once it has told it what to do.
    Worker* takeIdle()
    {
        if (idle.empty())
            return nullptr;
        Worker* worker = idle.back();
        idle.pop_back();
        return worker;
    }

    // Gives a taken call to the idle worker that went idle last, or leaves it for the next
    // worker whose call is done.
    void handOut(Call* call)
    {
        std::lock_guard lock(mutex);
        if (Worker* worker = takeIdle()) {
            worker->handed = call;
            worker->wake.notify_one();
            return;
        }
        ready.push_back(call);
        growIfBusy();
    }

    void passLead()
    {
        std::lock_guard lock(mutex);
        if (Worker* worker = takeIdle()) {
            worker->lead = true;
            worker->wake.notify_one();
            return;
        }
        leading = false;
        growIfBusy();
    }

    // An event of the queue: a call to run, or nullptr when there is none (handled here).
    Call* event(Tag& tag, bool ok)
    {
        Call* call = tag.call;
        switch (tag.kind) {
        case Tag::Taken: {
            if (!ok) {
                // Never started: gRPC says nothing more of it.
                delete call;
                return nullptr;
            }
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    // Started as the service stopped, and cancelled by now: its end is
                    // never sent, and gRPC's word that it is over frees it.
                    lastWord(*call);
                    return nullptr;
                }
            }
            offer();
            return admit(*call) ? call : nullptr;
        }
        case Tag::Written:
            if (!ok || call->cancelled) {
                if (!startOnQueue([&] {
                        call->writer.Finish(grpc::Status(grpc::StatusCode::CANCELLED, "The workstation went away."),
                                            &call->finished);
                    }))
                    lastWord(*call);
                return nullptr;
            }
            call->block.Clear();
            writeNext(*call);
            return nullptr;
        case Tag::Finished:
            break;
        case Tag::Done:
            call->cancelled = call->context.IsCancelled();
            break;
        }
        lastWord(*call);
        return nullptr;
    }

    // Whether a call taken runs now: a call made before sign-on (no session, or a sign-on
    // procedure) waits for its address's turn, or is refused when too many wait.
    bool admit(Call& call)
    {
        const QString token = fromUtf8(call.request.session_token());
        call.signOn = token.isEmpty();
        if (!call.signOn && call.request.kind() == torveka::service::CallRequest::TEXT) {
            const std::shared_ptr<const RegisteredProcedure> procedure =
                findProcedure(calledName(fromUtf8(call.request.text())).toString());
            call.signOn = procedure && procedure->rights.isBeforeSignOn();
        }
        if (!call.signOn)
            return true;
        switch (signOnTurns.ask(callerOf(call.context).source, &call, &call.start)) {
        case SignOnTurns<Call>::Turn::Now:
            return true;
        case SignOnTurns<Call>::Turn::Later:
            return false;
        case SignOnTurns<Call>::Turn::Refused:
            break;
        }
        call.signOn = false;
        answer(call, false, {}, {}, busy());
        return false;
    }

    static platform::DbError busy()
    {
        return {platform::kErrOdbcCallFailed, QStringLiteral("The site service is busy; the call was not run. Try again."),
                QString(), 0};
    }

    // A call whose statement the stop ended: the workstation sends it again later (a write
    // so stopped kept nothing), as it does a call gRPC let go.
    static platform::DbError stoppedByTheStop()
    {
        return {platform::kErrOdbcCallFailed,
                QStringLiteral("The site service stopped; the call was not finished. Try again."), QString(), 0};
    }

    // Runs a call and answers it; then, for a call made before sign-on, the next one whose
    // turn it is.
    void serve(Call& first)
    {
        Call* call = &first;
        while (call) {
            const bool signOn = call->signOn;
            QString source = signOn ? callerOf(call->context).source : QString();
            if (signOn)
                std::this_thread::sleep_until(call->start);
            // The call may be gone once answered (its last words come to the leader).
            run(*call);
            std::chrono::steady_clock::time_point start;
            call = signOn ? signOnTurns.ended(&source, &start) : nullptr;
            if (call)
                call->start = start;
        }
    }

    // The rows go in blocks, each freed once it is on its way, so a large answer is not
    // held twice over. The last block goes with the call's end in one write: a one-row
    // answer is one packet, not two.
    void writeNext(Call& call)
    {
        const qsizetype rows = call.table.rows.size();
        while (call.next < rows) {
            auto* row = call.block.add_rows();
            for (const QVariant& value : std::as_const(call.table.rows[call.next]))
                platform::toWire(value, row->add_values());
            call.table.rows[call.next] = QVariantList();
            ++call.next;
            if (call.block.rows_size() == platform::kRowsPerBlock && call.next < rows) {
                if (!startOnQueue([&] { call.writer.Write(call.block, &call.written); }))
                    lastWord(call);
                return;
            }
        }
        finishWith(call);
    }

    // The call's last block goes with its end.
    void finishWith(Call& call)
    {
        if (!startOnQueue([&] {
                call.writer.WriteAndFinish(call.block, grpc::WriteOptions(), grpc::Status::OK, &call.finished);
            }))
            lastWord(call);
    }

    void answer(Call& call, bool ok, platform::ResultTable table, const QList<platform::ProcedureParameter>& parameters,
                const platform::DbError& error)
    {
        if (!ok) {
            auto* e = call.block.mutable_error();
            e->set_number(error.number);
            e->set_outcome_unknown(error.outcomeUnknown);
            e->set_description(utf8(error.description));
            e->set_source(utf8(error.source));
            finishWith(call);
            return;
        }
        call.table = std::move(table);
        for (const QString& column : std::as_const(call.table.columns))
            call.block.add_columns(utf8(column));
        for (const auto& p : parameters) {
            auto* out = call.block.add_parameters();
            out->set_name(utf8(p.name));
            out->set_direction(p.direction);
            out->set_type(utf8(p.type));
        }
        writeNext(call);
    }

    // Who called, as this service sees it: the peer's address (its port changes with every
    // connection, so it is left off) and the workstation key the program sent.
    static Caller callerOf(const grpc::ServerContextBase& context)
    {
        QString peer = QString::fromStdString(context.peer());
        const qsizetype port = peer.lastIndexOf(u':');
        if (port > peer.indexOf(u':'))
            peer.truncate(port);
        QString key;
        const auto& metadata = context.client_metadata();
        const auto found = metadata.find(kWorkstationMetadata);
        if (found != metadata.end())
            key = QString::fromUtf8(found->second.data(), qsizetype(found->second.size())).left(64);
        return {peer, peer, key};
    }

    // A connection in use for a call, known to the stop while it is.
    struct Running {
        Impl& impl;
        Link* link;
        Running(Impl& i, Link* l) : impl(i), link(l)
        {
            link->readyStop();
            std::lock_guard lock(impl.runningMutex);
            impl.running.push_back(link);
        }
        ~Running()
        {
            std::lock_guard lock(impl.runningMutex);
            impl.running.erase(std::find(impl.running.begin(), impl.running.end(), link));
        }
    };
    // Stops every statement under way (the stop's grace is spent).
    void stopStatements()
    {
        statementsStopped = true;
        std::lock_guard lock(runningMutex);
        for (Link* link : running)
            link->stopStatement();
    }

    void run(Call& call)
    {
        grpc::ServerContext& context = call.context;
        platform::DbError error;
        // Its workstation gone or its deadline past (it may have waited for a worker, then
        // for a connection), or the stop's grace spent: it runs nothing, and is answered so.
        const auto answeredLate = [&] {
            const bool stopped = statementsStopped;
            if (!call.cancelled && context.deadline() >= std::chrono::system_clock::now() && !stopped)
                return false;
            answer(call, false, {}, {}, stopped ? stoppedByTheStop() : busy());
            return true;
        };
        if (answeredLate())
            return;
        const std::string peer = context.peer();
        std::unique_ptr<Link> link = takeLink(peer, &error);
        if (!link) {
            // The database cannot be reached now: the workstation sends the call again.
            if (error.number == platform::kErrOdbcConnectFailed)
                error.number = platform::kErrOdbcCallFailed;
            answer(call, false, {}, {}, error);
            return;
        }
        if (answeredLate()) {
            giveBack(std::move(link));
            return;
        }
        link->lastPeer = peer;
        const torveka::service::CallRequest& request = call.request;
        CallRunner& runner = *link->runner;
        runner.setQueryTimeout(std::max(0, request.query_timeout()));
        runner.setCaller(callerOf(context));
        const QString text = fromUtf8(request.text());
        const QString token = fromUtf8(request.session_token());
        // A write asks before it commits whether its workstation is still there (the
        // leader has heard so).
        const auto abandoned = [&call] { return call.cancelled.load(); };
        platform::ResultTable table;
        QList<platform::ProcedureParameter> parameters;
        bool ok = false;
        {
            const Running under(*this, link.get());
            switch (request.kind()) {
            case torveka::service::CallRequest::BOUND: {
                QVariantList values;
                values.reserve(request.values_size());
                for (const auto& value : request.values())
                    values.append(platform::fromWire(value));
                ok = runner.runBound(text, values, token, &table, &error);
                break;
            }
            case torveka::service::CallRequest::DESCRIBE:
                ok = runner.describe(text, token, &parameters, &error);
                break;
            case torveka::service::CallRequest::TYPED:
                runner.setAbandoned(abandoned);
                ok = runner.runTypedQuery(text, token, &table, &error);
                runner.setAbandoned(nullptr);
                break;
            default:
                runner.setAbandoned(abandoned);
                ok = runner.run({text, token, QByteArray(request.call_id().data(), qsizetype(request.call_id().size()))},
                                &table, &error);
                runner.setAbandoned(nullptr);
                break;
            }
        }
        if (!ok && statementsStopped)
            error = stoppedByTheStop();
        if (link->db->connected()) {
            giveBack(std::move(link));
        } else {
            ++generation;
            link.reset();
            dropLink();
        }
        answer(call, ok, std::move(table), parameters, error);
    }

    void stopWorkers()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (!queue)
            return;
        queueClosing = true;
        while (starting.load() != 0)
            std::this_thread::yield();
        queue->Shutdown();
        std::vector<std::thread> started;
        {
            std::lock_guard lock(mutex);
            stopped = true;
            for (Worker* worker : idle)
                worker->wake.notify_one();
            idle.clear();
            started.swap(threads);
        }
        for (std::thread& t : started)
            t.join();
        // What no worker took is drained here.
        for (Call* call : ready)
            lastWord(*call);
        ready.clear();
        void* got = nullptr;
        bool ok = false;
        while (queue->Next(&got, &ok))
            if (Call* call = event(*static_cast<Tag*>(got), ok))
                lastWord(*call);
        queue.reset();
        workers.clear();
        links.clear();
        linksOpen = 0;
        stopping = false;
        stopped = false;
        leading = false;
        queueClosing = false;
    }
};

Service::Service(ServiceConfig config) : impl_(std::make_unique<Impl>())
{
    impl_->config = std::move(config);
    impl_->params = platform::ConnectionParams::parse(impl_->config.connectString);
    impl_->linkLimit = impl_->config.connectionLimit();
}

Service::~Service()
{
    stop(0);
}

bool Service::start(QString* why)
{
    std::string certificate;
    std::string key;
    if (!readWhole(impl_->config.certificateFile, &certificate, why) || !readWhole(impl_->config.keyFile, &key, why))
        return false;
    platform::DbError error;
    std::unique_ptr<Link> first = impl_->openLink(&error);
    if (!first) {
        *why = QStringLiteral("The database cannot be opened: %1").arg(error.description);
        return false;
    }
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->linksOpen;
    }
    impl_->giveBack(std::move(first));
    impl_->signOnTurns.open();

    platform::prepareRpcRuntime();
    grpc::SslServerCredentialsOptions tls;
    tls.pem_key_cert_pairs.push_back({key, certificate});
    grpc::ServerBuilder builder;
    builder.AddListeningPort(utf8(impl_->config.listen), grpc::SslServerCredentials(tls), &impl_->port);
    builder.RegisterService(&impl_->async);
    impl_->queue = builder.AddCompletionQueue();
    builder.SetMaxSendMessageSize(-1);
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIME_MS, 30000);
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10000);
    builder.AddChannelArgument(GRPC_ARG_HTTP2_MIN_RECV_PING_INTERVAL_WITHOUT_DATA_MS, 10000);
    builder.AddChannelArgument(GRPC_ARG_HTTP2_MAX_PING_STRIKES, 0);
    impl_->server = builder.BuildAndStart();
    if (!impl_->server || impl_->port == 0) {
        *why = QStringLiteral("The service cannot listen on '%1' (in use, or the certificate and key do not match).")
                   .arg(impl_->config.listen);
        impl_->server.reset();
        impl_->stopWorkers();
        return false;
    }
    for (int i = 0; i < Impl::kOffers; ++i)
        impl_->offer();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->startWorker();
    }
    qCInfo(lcService, "listening on %s (port %d)", qPrintable(impl_->config.listen), impl_->port);
    return true;
}

int Service::port() const
{
    return impl_->port;
}

void Service::stop(int graceSeconds)
{
    if (!impl_->server)
        return;
    // The sign-on calls waiting for their turn are calls under way: they run in the grace
    // like the rest (answered at once if gRPC has let them go).
    for (Impl::Call* call : impl_->signOnTurns.close()) {
        call->signOn = false;
        impl_->handOut(call);
    }
    // When the grace is spent, gRPC lets the calls go, and what is still at the database is
    // stopped there (a PostgreSQL cancel request, an SQLite interrupt), again every tenth
    // of a second for what the calls run next (a rollback, a call sent again), until every
    // call has ended: the service is gone within the grace and a moment, not when its
    // longest statement ends.
    const auto deadline = std::chrono::system_clock::now() + std::chrono::seconds(std::max(0, graceSeconds));
    std::mutex mutex;
    std::condition_variable ended;
    bool over = false;
    std::thread canceller([&] {
        std::unique_lock lock(mutex);
        if (ended.wait_until(lock, deadline, [&] { return over; }))
            return;
        do
            impl_->stopStatements();
        while (!ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return over; }));
    });
    impl_->server->Shutdown(deadline);
    impl_->server->Wait();
    impl_->stopWorkers();
    {
        std::lock_guard lock(mutex);
        over = true;
    }
    ended.notify_one();
    canceller.join();
    impl_->server.reset();
}

void Service::wait()
{
    if (impl_->server)
        impl_->server->Wait();
}

} // namespace server
