#pragma once
// The site service (`torveka-server serve`): workstations call the procedures over gRPC
// with TLS; the service runs each call through the same CallRunner as a workstation's
// embedded server, on connections of its own to the site's installation (a PostgreSQL
// database or an SQLite file), whose account only its configuration file holds.
//
// The configuration file (/etc/torveka/server.ini by default) is plain "key = value"
// lines under [sections]; lines starting with "#" or ";" are comments, and a value is
// the rest of its line as it stands (a connection string keeps its ";" and braces):
//
//   [service]
//   listen = 0.0.0.0:7443
//   certificate = /etc/torveka/server.crt
//   key = /etc/torveka/server.key
//   threads = 64          (calls under way at once; more wait their turn)
//   [database]
//   connect = DRIVER={TORVEKA PostgreSQL};SERVER=db1.site.lan;DATABASE=torvekawms;UID=warehousedbo;PWD=...
//
// The file holds a database password: it is refused unless only its owner may read it.

#include <QString>
#include <algorithm>
#include <memory>
#include <thread>

namespace server {

inline constexpr char kServiceConfigPath[] = "/etc/torveka/server.ini";

struct ServiceConfig {
    QString listen = QStringLiteral("0.0.0.0:7443");
    QString certificateFile;
    QString keyFile;
    QString connectString;
    int threads = 64;
    // The most connections to the installation, so the most calls at the database at once;
    // 0: this machine's processors, at least 4 (connectionLimit).
    int connections = 0;

    int connectionLimit() const
    {
        return connections > 0 ? connections : std::max(4, int(std::thread::hardware_concurrency()));
    }
};

// Reads and checks the configuration file; false with `why` (naming the file and the
// fault) when it cannot serve.
bool readServiceConfig(const QString& path, ServiceConfig* config, QString* why);

class Service {
public:
    explicit Service(ServiceConfig config);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Opens the first database connection (so that a wrong account is told at once) and
    // starts listening; false with `why`.
    bool start(QString* why);
    // The port it listens on (useful when `listen` asked for port 0).
    int port() const;
    // Stops taking calls, lets calls under way finish for up to `graceSeconds`, and
    // returns when the service has stopped.
    void stop(int graceSeconds = 10);
    void wait();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace server
