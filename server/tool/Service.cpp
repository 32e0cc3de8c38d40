#include "server/tool/Service.h"

#include "platform/ServiceWire.h"
#include "platform/UserFiles.h"
#include "server/CallRunner.h"
#include "server/EmbeddedBackend.h"
#include "server/Sessions.h"
#include "server/Storage.h"

#include "torveka_service.grpc.pb.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <grpcpp/grpcpp.h>
#include <atomic>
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

// One connection to the installation with its door: each worker of the service's pool
// keeps one.
struct Worker {
    std::unique_ptr<Db> db;
    std::unique_ptr<CallRunner> runner;
    int generation = 0;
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

// The service's workers, threads each with its own connection, all waiting on one
// completion queue of gRPC's asynchronous API: each offers to take one call at a time,
// and the thread that reads a call from the wire is most often the one that takes it,
// runs it at the database and sends its answer, with no hand-over between threads on
// the way. Workers start as the load asks, up to `threads`: when a worker takes a call
// and no other one is offering, the next one starts (it opens its connection first, and
// offers once it has one). A worker busy with a call offers nothing; calls that come
// while every worker is busy wait at gRPC, in the order they came. The later events of
// a call (a block written, its end, the workstation gone) are handled by whichever
// worker is waiting.
struct Service::Impl {
    ServiceConfig config;
    platform::ConnectionParams params;
    torveka::service::Procedures::AsyncService async;
    std::unique_ptr<grpc::Server> server;
    std::unique_ptr<grpc::ServerCompletionQueue> queue;
    int port = 0;

    std::mutex mutex;
    std::vector<std::thread> threads;
    // Workers offering to take a call, and those started and still opening their
    // connection (each will offer once it has one).
    int offering = 0;
    int opening = 0;
    bool stopping = false;
    // Set when the queue is about to shut: gRPC aborts on an operation started on a shut
    // queue, and a worker may still be at the database with a call gRPC has already let go
    // (the stop's grace spent). `starting` counts the workers starting one at this moment.
    std::atomic<bool> queueClosing{false};
    std::atomic<int> starting{0};
    // A connection opened to check the database at start, for the first worker.
    std::unique_ptr<Worker> spare;
    // Raised when a worker finds its connection's link dead: most often all died with it
    // (the database restarted), so every worker opens a fresh one before its next call
    // instead of each failing once.
    std::atomic<int> generation{0};
    // What one connection learns of the read procedures, every other one knows.
    std::shared_ptr<ReadShapes> readShapes = std::make_shared<ReadShapes>();
    // What one connection learns of the sessions, every other one trusts, and forgets.
    std::shared_ptr<SessionTrust> sessionTrust = std::make_shared<SessionTrust>();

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
    };

    std::unique_ptr<Worker> openWorker(platform::DbError* error)
    {
        QString source;
        WaitLimits limits;
        auto db = openInstallation(params, &source, error, &limits);
        if (!db)
            return nullptr;
        auto worker = std::make_unique<Worker>();
        worker->runner = std::make_unique<CallRunner>(*db, params.uid.trimmed(), source);
        worker->runner->setWaitLimits(limits);
        worker->runner->shareReadShapes(readShapes);
        worker->runner->shareSessionTrust(sessionTrust);
        worker->db = std::move(db);
        worker->generation = generation.load();
        return worker;
    }

    // Starts the next worker; the caller holds the lock.
    void startWorker()
    {
        ++opening;
        threads.emplace_back([this] { work(); });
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

    void work()
    {
        std::unique_ptr<Worker> worker;
        {
            std::unique_lock lock(mutex);
            worker = std::move(spare);
        }
        // A connection is opened before the worker offers: opening one (TLS, the sign-in,
        // the schema's check) takes far longer than a call, and meanwhile the workers
        // already open take the calls. Should it fail, the first call the worker takes
        // tries again and answers why.
        if (!worker) {
            platform::DbError ignored;
            worker = openWorker(&ignored);
        }
        {
            std::lock_guard lock(mutex);
            --opening;
            if (!stopping) {
                ++offering;
                offer();
            }
        }
        void* got = nullptr;
        bool ok = false;
        while (queue->Next(&got, &ok))
            event(*static_cast<Tag*>(got), ok, worker);
    }

    void event(Tag& tag, bool ok, std::unique_ptr<Worker>& worker)
    {
        Call* call = tag.call;
        switch (tag.kind) {
        case Tag::Taken: {
            bool offerAgain = false;
            {
                std::lock_guard lock(mutex);
                --offering;
                if (!ok) {
                    // Never started: gRPC says nothing more of it.
                    delete call;
                    return;
                }
                if (stopping) {
                    // Started as the service stopped, and cancelled by now: its end is
                    // never sent, and gRPC's word that it is over frees it.
                    lastWord(*call);
                    return;
                }
                if (offering == 0 && opening == 0 && int(threads.size()) < config.threads)
                    startWorker();
            }
            run(*call, worker);
            {
                std::lock_guard lock(mutex);
                if (!stopping) {
                    ++offering;
                    offerAgain = true;
                }
            }
            if (offerAgain)
                offer();
            return;
        }
        case Tag::Written:
            if (!ok || call->cancelled) {
                if (!startOnQueue([&] {
                        call->writer.Finish(grpc::Status(grpc::StatusCode::CANCELLED, "The workstation went away."),
                                            &call->finished);
                    }))
                    lastWord(*call);
                return;
            }
            call->block.Clear();
            writeNext(*call);
            return;
        case Tag::Finished:
            break;
        case Tag::Done:
            call->cancelled = call->context.IsCancelled();
            break;
        }
        lastWord(*call);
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

    void answer(Call& call, bool ok, platform::ResultTable table,
                       const QList<platform::ProcedureParameter>& parameters, const platform::DbError& error)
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

    void run(Call& call, std::unique_ptr<Worker>& worker)
    {
        grpc::ServerContext& context = call.context;
        platform::DbError error;
        if (call.cancelled || context.deadline() < std::chrono::system_clock::now()) {
            error = {platform::kErrOdbcCallFailed, QStringLiteral("The site service is busy; the call was not run. Try again."),
                     QString(), 0};
            answer(call, false, {}, {}, error);
            return;
        }
        if (worker && worker->generation != generation.load())
            worker.reset();
        if (!worker)
            worker = openWorker(&error);
        if (!worker) {
            // The database cannot be reached now: the workstation sends the call again.
            if (error.number == platform::kErrOdbcConnectFailed)
                error.number = platform::kErrOdbcCallFailed;
            answer(call, false, {}, {}, error);
            return;
        }
        const torveka::service::CallRequest& request = call.request;
        CallRunner& runner = *worker->runner;
        runner.setQueryTimeout(std::max(0, request.query_timeout()));
        runner.setCaller(callerOf(context));
        const QString text = fromUtf8(request.text());
        const QString token = fromUtf8(request.session_token());
        // A write asks before it commits whether its workstation is still there (a
        // waiting worker has heard so).
        const auto abandoned = [&call] { return call.cancelled.load(); };
        platform::ResultTable table;
        QList<platform::ProcedureParameter> parameters;
        bool ok = false;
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
        if (!worker->db->connected()) {
            ++generation;
            worker.reset();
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
            started.swap(threads);
        }
        for (std::thread& t : started)
            t.join();
        // A queue no worker ever took is drained here.
        std::unique_ptr<Worker> none;
        void* got = nullptr;
        bool ok = false;
        while (queue->Next(&got, &ok))
            event(*static_cast<Tag*>(got), ok, none);
        queue.reset();
        stopping = false;
        queueClosing = false;
    }
};

Service::Service(ServiceConfig config) : impl_(std::make_unique<Impl>())
{
    impl_->config = std::move(config);
    impl_->params = platform::ConnectionParams::parse(impl_->config.connectString);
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
    impl_->spare = impl_->openWorker(&error);
    if (!impl_->spare) {
        *why = QStringLiteral("The database cannot be opened: %1").arg(error.description);
        return false;
    }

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
    impl_->server->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(graceSeconds));
    impl_->server->Wait();
    impl_->stopWorkers();
    impl_->server.reset();
}

void Service::wait()
{
    if (impl_->server)
        impl_->server->Wait();
}

} // namespace server
