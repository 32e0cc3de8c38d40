// The smallest service on the site service's wire: the same proto, TLS certificate and
// server settings as `torveka-server serve`, answering every call at once from gRPC's own
// thread with a row like a point read's, no database behind it. bench_ratios starts it in
// a process of its own as the anchor of the service's point read.
//
//   bench_ratios_echo <certificate> <key>     prints "port N" once it listens; stops on
//                                            end of input

#include "platform/ServiceWire.h"
#include "torveka_service.grpc.pb.h"

#include <QFile>
#include <QVariant>
#include <cstdio>
#include <grpcpp/grpcpp.h>
#include <iostream>
#include <string>

namespace {

class Echo final : public torveka::service::Procedures::CallbackService {
    grpc::ServerWriteReactor<torveka::service::Block>* Call(grpc::CallbackServerContext*,
                                                           const torveka::service::CallRequest* request) override
    {
        class Reactor final : public grpc::ServerWriteReactor<torveka::service::Block> {
        public:
            explicit Reactor(const torveka::service::CallRequest& request)
            {
                block_.add_columns("item_code");
                block_.add_columns("description");
                block_.add_columns("qty");
                auto* row = block_.add_rows();
                platform::toWire(QVariant(QString::fromStdString(request.text()).right(9)), row->add_values());
                platform::toWire(QVariant(QStringLiteral("Echoed item")), row->add_values());
                platform::toWire(QVariant(42), row->add_values());
                StartWriteAndFinish(&block_, grpc::WriteOptions(), grpc::Status::OK);
            }
            void OnDone() override { delete this; }

        private:
            torveka::service::Block block_;
        };
        return new Reactor(*request);
    }
};

std::string readWhole(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_ratios_echo <certificate> <key>\n");
        return 2;
    }
    platform::prepareRpcRuntime();
    grpc::SslServerCredentialsOptions tls;
    tls.pem_key_cert_pairs.push_back({readWhole(argv[2]), readWhole(argv[1])});
    Echo echo;
    int port = 0;
    // As the site service builds its server (server/tool/Service.cpp).
    grpc::ServerBuilder builder;
    builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(tls), &port);
    builder.RegisterService(&echo);
    builder.SetMaxSendMessageSize(-1);
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIME_MS, 30000);
    builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, 10000);
    builder.AddChannelArgument(GRPC_ARG_HTTP2_MIN_RECV_PING_INTERVAL_WITHOUT_DATA_MS, 10000);
    builder.AddChannelArgument(GRPC_ARG_HTTP2_MAX_PING_STRIKES, 0);
    std::unique_ptr<grpc::Server> server = builder.BuildAndStart();
    if (!server || port == 0) {
        std::fprintf(stderr, "bench_ratios_echo: cannot listen\n");
        return 1;
    }
    std::printf("port %d\n", port);
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    server->Shutdown();
    return 0;
}
