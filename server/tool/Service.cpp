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

// How long a worker that has just answered stays awake for the next call.
constexpr std::chrono::microseconds kSpin{300};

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

// One call under way: gRPC hands it over on one of its own threads, which returns at
// once; a worker of the service's pool runs it on the worker's connection and starts the
// answer's first block; each further block leaves when gRPC says the one before it has.
// The reactor deletes itself when gRPC is done with the call.
class CallReactor final : public grpc::ServerWriteReactor<torveka::service::Block> {
public:
    CallReactor(grpc::CallbackServerContext* context, const torveka::service::CallRequest* request)
        : context_(context), request_(request)
    {
    }

    grpc::CallbackServerContext* context() const { return context_; }
    const torveka::service::CallRequest& request() const { return *request_; }

    // The call's outcome, from the worker that ran it: the first block goes.
    void answer(bool ok, platform::ResultTable table, QList<platform::ProcedureParameter> parameters,
                const platform::DbError& error)
    {
        if (!ok) {
            torveka::service::Block block;
            auto* e = block.mutable_error();
            e->set_number(error.number);
            e->set_outcome_unknown(error.outcomeUnknown);
            e->set_description(utf8(error.description));
            e->set_source(utf8(error.source));
            block_ = std::move(block);
            StartWriteAndFinish(&block_, grpc::WriteOptions(), grpc::Status::OK);
            return;
        }
        table_ = std::move(table);
        for (const QString& column : std::as_const(table_.columns))
            block_.add_columns(utf8(column));
        for (const auto& p : std::as_const(parameters)) {
            auto* out = block_.add_parameters();
            out->set_name(utf8(p.name));
            out->set_direction(p.direction);
            out->set_type(utf8(p.type));
        }
        writeNext();
    }

    void OnWriteDone(bool ok) override
    {
        if (!ok || context_->IsCancelled()) {
            Finish(grpc::Status(grpc::StatusCode::CANCELLED, "The workstation went away."));
            return;
        }
        block_.Clear();
        writeNext();
    }

    void OnDone() override { delete this; }

private:
    // The rows go in blocks, each freed once it is on its way, so a large answer is not
    // held twice over. The last block goes with the call's end in one write: a one-row
    // answer is one packet, not two.
    void writeNext()
    {
        const qsizetype rows = table_.rows.size();
        while (next_ < rows) {
            auto* row = block_.add_rows();
            for (const QVariant& value : std::as_const(table_.rows[next_]))
                platform::toWire(value, row->add_values());
            table_.rows[next_] = QVariantList();
            ++next_;
            if (block_.rows_size() == platform::kRowsPerBlock && next_ < rows) {
                StartWrite(&block_);
                return;
            }
        }
        StartWriteAndFinish(&block_, grpc::WriteOptions(), grpc::Status::OK);
    }

    grpc::CallbackServerContext* context_;
    const torveka::service::CallRequest* request_;
    platform::ResultTable table_;
    torveka::service::Block block_;
    qsizetype next_ = 0;
};

struct Service::Impl final : torveka::service::Procedures::CallbackService {
    ServiceConfig config;
    platform::ConnectionParams params;
    std::unique_ptr<grpc::Server> server;
    int port = 0;

    // The calls waiting for a worker, in the order they came: a busy site is slower,
    // never refused, unless a call's workstation goes away or its deadline passes first.
    std::mutex mutex;
    std::condition_variable queued;
    std::deque<CallReactor*> waiting;
    // The workers: started as the load asks for them, up to `threads`, each with its own
    // connection, and kept until the service stops, so that no call costs a thread.
    std::vector<std::thread> workers;
    int idleWorkers = 0;
    // A worker that has just answered stays awake a moment for the next call rather than
    // sleep at once: waking a sleeping thread on another CPU costs more than a read takes
    // at the database (on a virtual machine above all), and a workstation's next call
    // often follows within that moment. One worker at a time does so, for a bounded
    // time, so an idle service uses no CPU and a busy one spends none spinning.
    int spinningWorkers = 0;
    std::atomic<int> waitingCount{0};
    // Workers started and still opening their connection: each will take a waiting call
    // once it has one, so the calls waiting are not counted twice.
    int openingWorkers = 0;
    bool stopping = false;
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

    grpc::ServerWriteReactor<torveka::service::Block>* Call(grpc::CallbackServerContext* context,
                                                           const torveka::service::CallRequest* request) override
    {
        auto* reactor = new CallReactor(context, request);
        bool wake = true;
        {
            std::lock_guard lock(mutex);
            waiting.push_back(reactor);
            waitingCount.store(int(waiting.size()), std::memory_order_release);
            if (qsizetype(waiting.size()) > idleWorkers + spinningWorkers + openingWorkers
                && int(workers.size()) < config.threads) {
                ++openingWorkers;
                workers.emplace_back([this] { work(); });
            }
            // A spinning worker takes the call without being woken.
            wake = qsizetype(waiting.size()) > spinningWorkers;
        }
        if (wake)
            queued.notify_one();
        return reactor;
    }

    void work()
    {
        std::unique_ptr<Worker> worker;
        std::unique_lock lock(mutex);
        if (spare)
            worker = std::move(spare);
        // A connection is opened before the worker takes a call: opening one (TLS, the
        // sign-in, the schema's check) takes far longer than a call, and meanwhile the
        // workers already open take the waiting calls. Should it fail, the first call the
        // worker takes tries again and answers why.
        if (!worker) {
            lock.unlock();
            platform::DbError ignored;
            worker = openWorker(&ignored);
            lock.lock();
        }
        --openingWorkers;
        for (;;) {
            if (waiting.empty() && !stopping && spinningWorkers == 0) {
                ++spinningWorkers;
                lock.unlock();
                const auto until = std::chrono::steady_clock::now() + kSpin;
                while (waitingCount.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < until)
                    std::this_thread::yield();
                lock.lock();
                --spinningWorkers;
            }
            ++idleWorkers;
            queued.wait(lock, [this] { return stopping || !waiting.empty(); });
            --idleWorkers;
            if (waiting.empty())
                return;
            CallReactor* call = waiting.front();
            waiting.pop_front();
            waitingCount.store(int(waiting.size()), std::memory_order_release);
            lock.unlock();
            run(call, worker);
            lock.lock();
        }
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

    void run(CallReactor* call, std::unique_ptr<Worker>& worker)
    {
        grpc::CallbackServerContext* context = call->context();
        platform::DbError error;
        if (context->IsCancelled() || context->deadline() < std::chrono::system_clock::now()) {
            error = {platform::kErrOdbcCallFailed, QStringLiteral("The site service is busy; the call was not run. Try again."),
                     QString(), 0};
            call->answer(false, {}, {}, error);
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
            call->answer(false, {}, {}, error);
            return;
        }
        const torveka::service::CallRequest* request = &call->request();
        worker->runner->setQueryTimeout(std::max(0, request->query_timeout()));
        worker->runner->setCaller(callerOf(*context));
        const QString text = fromUtf8(request->text());
        const QString token = fromUtf8(request->session_token());
        platform::ResultTable table;
        QList<platform::ProcedureParameter> parameters;
        bool ok = false;
        switch (request->kind()) {
        case torveka::service::CallRequest::BOUND: {
            QVariantList values;
            values.reserve(request->values_size());
            for (const auto& value : request->values())
                values.append(platform::fromWire(value));
            ok = worker->runner->runBound(text, values, token, &table, &error);
            break;
        }
        case torveka::service::CallRequest::DESCRIBE:
            ok = worker->runner->describe(text, token, &parameters, &error);
            break;
        case torveka::service::CallRequest::TYPED:
            worker->runner->setAbandoned([context] { return context->IsCancelled(); });
            ok = worker->runner->runTypedQuery(text, token, &table, &error);
            worker->runner->setAbandoned(nullptr);
            break;
        default:
            worker->runner->setAbandoned([context] { return context->IsCancelled(); });
            ok = worker->runner->run(
                {text, token, QByteArray(request->call_id().data(), qsizetype(request->call_id().size()))}, &table,
                &error);
            worker->runner->setAbandoned(nullptr);
            break;
        }
        if (!worker->db->connected()) {
            ++generation;
            worker.reset();
        }
        call->answer(ok, std::move(table), std::move(parameters), error);
    }

    void stopWorkers()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        queued.notify_all();
        for (std::thread& t : workers)
            t.join();
        workers.clear();
        stopping = false;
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
    builder.RegisterService(impl_.get());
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
        return false;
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
