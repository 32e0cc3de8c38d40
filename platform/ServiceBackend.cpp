// The workstation's back-end for a site service ("DRIVER={TORVEKA Server}"): every call
// goes over gRPC with TLS to `torveka-server serve`, which runs it; the workstation holds
// no database account. Keys of the connection string:
//   SERVER      host:port of the service (a name the certificate carries)
//   CAFILE      the site's CA certificate (PEM) the service's certificate must chain to;
//               a relative path is taken from the program's folder
//   SERVERNAME  the name to verify instead of SERVER's host (a balancer's address)
//   CONNECT_TIMEOUT  seconds to wait for the service (15)
//   SESSION     the signed-on session's token
//   WORKSTATION the program's workstation key (its user's private settings), for the sign-on
// UID, PWD and DATABASE are not sent: the service signs on to the database itself.

#include "platform/Database.h"
#include "platform/ProgramPath.h"
#include "platform/ServiceWire.h"
#include "platform/TextTable.h"
#include "platform/UserFiles.h"

#include "torveka_service.grpc.pb.h"

#include <QFile>
#include <QRegularExpression>
#include <grpcpp/grpcpp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <atomic>
#include <map>
#include <mutex>

namespace platform {

namespace {

constexpr int kErrObjectInvalid = 3420;
constexpr int kDefaultConnectSeconds = 15;

QString source()
{
    return QString::fromLatin1(kServiceDriverName);
}

void setError(DbError* error, int number, const QString& description)
{
    if (error)
        *error = {number, description, source(), 0};
}



std::atomic<bool> g_linkPerConnection{false};

// One channel (one HTTP/2 connection) per service, CA and name: every connection of the
// workstation shares it (unless each is to have its own, setServiceLinkPerConnection).
std::shared_ptr<grpc::Channel> channelFor(const QString& target, const QByteArray& caPem, const QString& serverName)
{
    prepareRpcRuntime();
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<grpc::Channel>> channels;
    const std::string key = utf8(target) + '\n' + utf8(serverName) + '\n' + caPem.toStdString();
    const bool own = g_linkPerConnection.load();
    std::lock_guard lock(mutex);
    auto found = channels.find(key);
    if (!own && found != channels.end())
        return found->second;
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = caPem.toStdString();
    grpc::ChannelArguments arguments;
    if (!serverName.isEmpty())
        arguments.SetSslTargetNameOverride(utf8(serverName));
    // A link that dies unseen (a pulled cable, a balancer's idle cut) is noticed by
    // pings, and a large answer is not refused for its size.
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIME_MS, 30000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10000);
    arguments.SetInt(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
    arguments.SetMaxReceiveMessageSize(-1);
    // A service that restarts is found again within seconds, not after gRPC's default
    // back-off of minutes.
    arguments.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, 500);
    arguments.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, 5000);
    // After a failed connection the channel looks the service's name up again before it
    // tries anew, and by default not sooner than 30 s after the last look-up: a
    // workstation stayed refused for half a minute after a restarted service was back.
    arguments.SetInt(GRPC_ARG_DNS_MIN_TIME_BETWEEN_RESOLUTIONS_MS, 1000);
    // gRPC shares one link among channels of the same target and settings unless a
    // channel keeps its links to itself.
    if (own)
        arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    auto channel = grpc::CreateCustomChannel(utf8(target), grpc::SslCredentials(tls), arguments);
    if (!own)
        channels.emplace(key, channel);
    return channel;
}

// What is wrong with `pem` as the site's CA certificates (PEM, one or more): empty when
// every block in it is a certificate and there is at least one.
QString caCertificateFault(const QByteArray& pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    if (!bio)
        return QStringLiteral("cannot be read");
    ERR_clear_error();
    int certificates = 0;
    while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        X509_free(certificate);
        ++certificates;
    }
    // Reading stops at the end of the file ("no start line") or at a block that is no
    // certificate or is damaged.
    const unsigned long last = ERR_peek_last_error();
    const bool cleanEnd = last == 0 || (ERR_GET_LIB(last) == ERR_LIB_PEM && ERR_GET_REASON(last) == PEM_R_NO_START_LINE);
    ERR_clear_error();
    if (!cleanEnd)
        return QStringLiteral("holds a damaged certificate");
    if (certificates == 0)
        return QStringLiteral("holds no certificate");
    return QString();
}

class ServiceConnection final : public Connection, public TextRowsConnection {
public:
    ServiceConnection(std::shared_ptr<grpc::Channel> channel, QString session)
        : channel_(std::move(channel)), stub_(torveka::service::Procedures::NewStub(channel_)),
          session_(utf8(session))
    {
    }

    // Only a key of letters, digits and dashes goes: metadata carries no other text.
    void setWorkstationKey(const QString& key)
    {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
        workstationKey_ = plain.match(key).hasMatch() ? key.toStdString() : std::string();
    }

    std::unique_ptr<Recordset> OpenRecordset(const QString& text, DbError* error) override
    {
        ResultTable table;
        if (!runText(text, &table, error))
            return nullptr;
        return std::make_unique<Recordset>(std::move(table));
    }

    bool OpenTextRows(const QString& text, const CellTextWriter& writer, TextTable* out, DbError* error) override
    {
        ResultTable head;
        TextRows rows{out, &writer};
        return runText(text, &head, error, &rows);
    }

    bool Execute(const QString& text, DbError* error) override
    {
        ResultTable ignored;
        return runText(text, &ignored, error);
    }

    bool ExecuteBound(const QString& statement, const QVariantList& values, DbError* error) override
    {
        ResultTable ignored;
        return runBound(statement, values, &ignored, error);
    }

    std::unique_ptr<Recordset> OpenRecordsetBound(const QString& statement, const QVariantList& values,
                                                  DbError* error) override
    {
        ResultTable table;
        if (!runBound(statement, values, &table, error))
            return nullptr;
        return std::make_unique<Recordset>(std::move(table));
    }

    std::unique_ptr<Recordset> OpenTypedQuery(const QString& text, DbError* error) override
    {
        torveka::service::CallRequest request;
        request.set_kind(torveka::service::CallRequest::TYPED);
        request.set_text(utf8(text));
        ResultTable table;
        if (!call(request, &table, nullptr, error))
            return nullptr;
        return std::make_unique<Recordset>(std::move(table));
    }

    bool DescribeProcedure(const QString& procedure, QList<ProcedureParameter>* parameters, DbError* error) override
    {
        torveka::service::CallRequest request;
        request.set_kind(torveka::service::CallRequest::DESCRIBE);
        request.set_text(utf8(procedure));
        ResultTable ignored;
        return call(request, &ignored, parameters, error);
    }

    QString UnresolvedCall() const override { return callIds_.unresolved(); }
    void SetQueryTimeout(int seconds) override { timeoutSeconds_ = std::max(0, seconds); }
    int QueryTimeout() const override { return timeoutSeconds_; }
    void Close() override
    {
        stub_.reset();
        channel_.reset();
    }

private:
    // Where a call's rows go as text, and who writes the values that are not texts.
    struct TextRows {
        TextTable* table = nullptr;
        const CellTextWriter* writer = nullptr;
    };

    bool runText(const QString& text, ResultTable* out, DbError* error, TextRows* textRows = nullptr)
    {
        torveka::service::CallRequest request;
        request.set_kind(torveka::service::CallRequest::TEXT);
        request.set_text(utf8(text));
        const QByteArray id = callIds_.forCall(text);
        request.set_call_id(std::string(id.constData(), size_t(id.size())));
        DbError failure;
        const bool ok = call(request, out, nullptr, &failure, textRows);
        callIds_.ended(failure);
        if (error)
            *error = failure;
        return ok;
    }

    bool runBound(const QString& statement, const QVariantList& values, ResultTable* out, DbError* error)
    {
        torveka::service::CallRequest request;
        request.set_kind(torveka::service::CallRequest::BOUND);
        request.set_text(utf8(statement));
        for (const QVariant& value : values)
            toWire(value, request.add_values());
        return call(request, out, nullptr, error);
    }

    bool call(torveka::service::CallRequest& request, ResultTable* out, QList<ProcedureParameter>* parameters,
              DbError* error, TextRows* textRows = nullptr)
    {
        if (error)
            *error = {};
        if (!stub_) {
            setError(error, kErrObjectInvalid, QStringLiteral("Object invalid or no longer set."));
            return false;
        }
        request.set_session_token(session_);
        request.set_query_timeout(timeoutSeconds_);
        grpc::ClientContext context;
        if (!workstationKey_.empty())
            context.AddMetadata("torveka-workstation", workstationKey_);
        // The service ends a call past its query time-out itself; the deadline only
        // catches a service that no longer answers at all.
        if (timeoutSeconds_ > 0)
            context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(timeoutSeconds_ + 30));
        auto reader = stub_->Call(&context, request);
        torveka::service::Block block;
        ResultTable table;
        TextTable texts;
        bool first = true;
        while (reader->Read(&block)) {
            if (block.has_error() && block.error().number() != 0) {
                if (error)
                    *error = {block.error().number(), fromUtf8(block.error().description()),
                              fromUtf8(block.error().source()), 0, block.error().outcome_unknown()};
                context.TryCancel();
                reader->Finish();
                return false;
            }
            if (first) {
                for (const std::string& column : block.columns())
                    table.columns.append(fromUtf8(column));
                first = false;
            }
            if (textRows) {
                texts.rows.reserve(texts.rows.size() + block.rows_size());
                for (const auto& row : block.rows())
                    texts.rows.append(rowTexts(row, *textRows->writer));
            } else {
                table.rows.reserve(table.rows.size() + block.rows_size());
                for (const auto& row : block.rows()) {
                    QVariantList values;
                    values.reserve(row.values_size());
                    for (const auto& value : row.values())
                        values.append(fromWire(value));
                    table.rows.append(std::move(values));
                }
            }
            if (parameters)
                for (const auto& p : block.parameters())
                    parameters->append({fromUtf8(p.name()), p.direction(), fromUtf8(p.type())});
        }
        const grpc::Status status = reader->Finish();
        if (!status.ok()) {
            // The link broke or the service could not be reached: worth sending again
            // (with the same call id, so a write that was committed is answered once).
            const int number = status.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED ? kErrQueryTimeout
                                                                                          : kErrOdbcCallFailed;
            setError(error, number,
                     QStringLiteral("ODBC--call failed. [%1] %2").arg(source(), fromUtf8(status.error_message())));
            // The call may have reached the service and been kept there.
            if (error && number == kErrOdbcCallFailed)
                error->outcomeUnknown = true;
            return false;
        }
        if (textRows) {
            texts.columns = table.columns;
            *textRows->table = std::move(texts);
        }
        *out = std::move(table);
        return true;
    }

    // A row's values as the grid shows them: texts and whole numbers as they come, a
    // null empty, the rest through `writer`.
    static QStringList rowTexts(const torveka::service::Row& row, const CellTextWriter& writer)
    {
        using V = torveka::service::Value;
        QStringList cells;
        cells.reserve(row.values_size());
        for (const V& value : row.values()) {
            switch (value.kind_case()) {
            case V::kText:
                cells.append(fromUtf8(value.text()));
                break;
            case V::kInteger:
                cells.append(QString::number(qlonglong(value.integer())));
                break;
            case V::kNull:
            case V::KIND_NOT_SET:
                cells.append(QString());
                break;
            default:
                cells.append(writer(fromWire(value)));
                break;
            }
        }
        return cells;
    }

    std::shared_ptr<grpc::Channel> channel_;
    std::unique_ptr<torveka::service::Procedures::Stub> stub_;
    std::string session_; // as the wire carries it
    // Sent with each call as its metadata: the sign-on tells this workstation's sessions
    // by it (with the address the service sees).
    std::string workstationKey_;
    CallIds callIds_;
    int timeoutSeconds_ = 0;
};

} // namespace

void setServiceLinkPerConnection(bool own)
{
    g_linkPerConnection = own;
}

std::unique_ptr<Connection> openService(const ConnectionParams& params, DbError* error)
{
    if (error)
        *error = {};
    const QString target = params.server.trimmed();
    auto refuse = [&](const QString& why) -> std::unique_ptr<Connection> {
        setError(error, kErrOdbcConnectFailed, QStringLiteral("ODBC--connection to '%1' failed. %2").arg(target, why));
        return nullptr;
    };
    if (target.isEmpty())
        return refuse(QStringLiteral("No service is named (SERVER=host:port)."));
    const QString caFile = programRelativePath(params.keys.value(QStringLiteral("CAFILE")));
    if (params.keys.value(QStringLiteral("CAFILE")).trimmed().isEmpty())
        return refuse(QStringLiteral("No CA certificate is named (CAFILE): the service's certificate cannot be checked."));
    // A certificate is a small plain file: a device or a huge file named here is refused
    // before it is read.
    QByteArray caPem;
    QString unreadable;
    if (!readSmallFile(caFile, &caPem, &unreadable))
        return refuse(QStringLiteral("The CA certificate cannot be used: %1").arg(unreadable));
    // A file that holds no certificate (a key, another file named by mistake, a copy cut
    // short) would make every handshake fail, which the channel reports only as a
    // service it cannot reach.
    if (const QString fault = caCertificateFault(caPem); !fault.isEmpty())
        return refuse(QStringLiteral("The CA certificate file '%1' (CAFILE) %2: name the site's CA certificate, a PEM "
                                     "file.")
                          .arg(caFile, fault));
    bool numberOk = false;
    int connectSeconds = params.keys.value(QStringLiteral("CONNECT_TIMEOUT")).toInt(&numberOk);
    if (!numberOk || connectSeconds <= 0)
        connectSeconds = kDefaultConnectSeconds;
    auto channel = channelFor(target, caPem, params.keys.value(QStringLiteral("SERVERNAME")).trimmed());
    // The TLS handshake happens here: a wrong certificate or name refuses the connection.
    if (!channel->WaitForConnected(std::chrono::system_clock::now() + std::chrono::seconds(connectSeconds)))
        return refuse(QStringLiteral("The service cannot be reached, or its certificate is not one the site's CA "
                                     "issued for that name."));
    auto connection =
        std::make_unique<ServiceConnection>(std::move(channel), params.keys.value(QStringLiteral("SESSION")).trimmed());
    connection->setWorkstationKey(params.keys.value(QStringLiteral("WORKSTATION")).trimmed());
    return connection;
}

} // namespace platform
