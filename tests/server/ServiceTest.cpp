// The site service: `torveka-server serve` runs as a process of its own on the test's
// installation, with a certificate of a CA made for the test, and workstations reach it
// by "DRIVER={TORVEKA Server}" with no database account. Calls answer as they do in
// process; the sign-on, the session's rights and TLS are checked over the wire.

#include "platform/Database.h"
#include "platform/ServiceWire.h"
#include "server/procedures/SignOn.h"
#include "tests/support/ProcessCpu.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/SiteCertificates.h"

#include "server/CallRunner.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A namespace of its own: the test program is built in unity batches.
namespace servicetest {
namespace {

using platform::DbError;
using Certificates = testsupport::SiteCertificates;

constexpr char kCipher[] = "0123456789ABCDEF0123456789ABCDEF";

// A TCP relay between the workstation and the service that the test can cut: every
// connection under way is closed at once, as a link that breaks does; new connections
// are relayed again.
class Relay {
public:
    explicit Relay(int targetPort) : target_(targetPort)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(listener_, 16) != 0
            || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~Relay()
    {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (acceptor_.joinable())
            acceptor_.join();
        cut();
        for (std::thread& pump : pumps_)
            pump.join();
    }
    int port() const { return port_; }
    // A workstation that stops reading: nothing from the service passes until resumed.
    void stallAnswers(bool stalled) { stalled_ = stalled; }
    void cut()
    {
        std::lock_guard lock(mutex_);
        for (int fd : open_)
            ::shutdown(fd, SHUT_RDWR);
    }

private:
    void acceptLoop()
    {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                return;
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(uint16_t(target_));
            if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(client);
                ::close(server);
                continue;
            }
            std::lock_guard lock(mutex_);
            open_ << client << server;
            pumps_.emplace_back([this, client, server] { pump(client, server); });
        }
    }
    void pump(int a, int b)
    {
        pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
        char buffer[16384];
        for (;;) {
            const bool stalled = stalled_ && !stopping_;
            fds[1].events = stalled ? 0 : POLLIN;
            if (::poll(fds, 2, stalled ? 20 : 200) < 0)
                break;
            bool done = false;
            for (int i = 0; i < 2 && !done; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || (i == 1 && stalled))
                    continue;
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                done = n <= 0 || ::send(fds[1 - i].fd, buffer, size_t(n), MSG_NOSIGNAL) != n;
            }
            if (done)
                break;
        }
        std::lock_guard lock(mutex_);
        open_.removeOne(a);
        open_.removeOne(b);
        ::close(a);
        ::close(b);
    }

    int target_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> stalled_ = false;
    std::thread acceptor_;
    std::mutex mutex_;
    QList<int> open_;
    std::vector<std::thread> pumps_;
};

// Writes a configuration file with `text` (owner-only unless `permissions` say
// otherwise) and answers its path.
QString writeConfig(const QString& folder, const QByteArray& text,
                    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    const QString path = folder + QStringLiteral("/server.ini");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    file.setPermissions(permissions);
    return path;
}

QByteArray configText(const QString& connect, const QByteArray& listen = "127.0.0.1:0", int threads = 8,
                      int connections = 0)
{
    const Certificates& c = Certificates::get();
    return "# the test's service\n[service]\nlisten = " + listen + "\ncertificate = " + c.file("server.crt").toUtf8()
           + "\nkey = " + c.file("server.key").toUtf8() + "\nthreads = " + QByteArray::number(threads)
           + "\n\n[database]\n"
           + (connections > 0 ? "connections = " + QByteArray::number(connections) + "\n" : QByteArray())
           + "connect = " + connect.toUtf8() + "\n";
}

class ServiceTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(Certificates::get().ok());
        for (const char* user : {"ADMIN", "CLERK01"})
            ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), QLatin1String(user),
                                                            QLatin1String(kCipher), nullptr));
        startService(QStringLiteral("127.0.0.1:0"));
    }

    // Starts `torveka-server serve` listening on `listen` and learns its port from what
    // it says.
    void startService(const QString& listen, int threads = 8, int connections = 0,
                      const QString& connectString = QString())
    {
        startService(service_, &port_, listen, threads, connections, connectString);
    }
    void startService(QProcess& service, int* port, const QString& listen, int threads = 8, int connections = 0,
                      const QString& connectString = QString())
    {
        // Each service its own file: a second one must not rewrite the first one's.
        const QString folder = installation_->folder() + (&service == &service_ ? QString() : QStringLiteral("/second"));
        QDir().mkpath(folder);
        const QString config = writeConfig(
            folder, configText(connectString.isEmpty() ? installation_->connectString() : connectString,
                               listen.toUtf8(), threads, connections));
        service.setProcessChannelMode(QProcess::SeparateChannels);
        // What the service logs goes to a file: a pipe nobody reads while the test waits on
        // its calls fills up (a failed sign-on is a line) and holds the service up.
        const QString log = folder + QStringLiteral("/serve.log");
        service.setStandardErrorFile(log, QIODevice::Append);
        service.setProperty("log", log);
        service.start(QStringLiteral(TORVEKA_SERVER_TOOL), {QStringLiteral("serve"), QStringLiteral("--config"), config});
        ASSERT_TRUE(service.waitForStarted());
        const QRegularExpression serving(QStringLiteral("on port (\\d+)\\."));
        QString said;
        *port = 0;
        while (*port == 0 && service.waitForReadyRead(30000)) {
            said += QString::fromUtf8(service.readAllStandardOutput());
            const auto match = serving.match(said);
            if (match.hasMatch())
                *port = match.captured(1).toInt();
        }
        ASSERT_NE(*port, 0) << said.toStdString() << logged(service);
    }

    // What `service` logged.
    static std::string logged(const QProcess& service)
    {
        QFile log(service.property("log").toString());
        return log.open(QIODevice::ReadOnly) ? log.readAll().right(4000).toStdString() : std::string();
    }

    void TearDown() override
    {
        for (QProcess* service : {&service_, &second_})
            if (service->state() != QProcess::NotRunning) {
                service->terminate();
                EXPECT_TRUE(service->waitForFinished(20000));
                EXPECT_EQ(service->exitCode(), 0) << logged(*service);
            }
    }

    // A workstation's connection string for the service: no account, no password.
    QString serviceString(const QString& more = QString(), const char* ca = "ca.pem", int port = 0) const
    {
        return QStringLiteral("DRIVER={TORVEKA Server};SERVER=localhost:%1;CAFILE=%2%3")
            .arg(port ? port : port_)
            .arg(platform::quoteConnectValue(Certificates::get().file(ca)), more);
    }

    static std::unique_ptr<platform::Connection> open(const QString& connectString)
    {
        DbError error;
        auto db = platform::OpenDatabase(connectString, &error);
        EXPECT_TRUE(db) << error.description.toStdString();
        return db;
    }

    static platform::ResultTable table(platform::Connection& db, const QString& call, DbError* error = nullptr)
    {
        DbError failure;
        auto rs = db.OpenRecordset(call, &failure);
        if (error)
            *error = failure;
        else
            EXPECT_TRUE(rs) << call.toStdString() << ": " << failure.description.toStdString();
        return rs ? rs->takeTable() : platform::ResultTable();
    }

    // Sends `call` as the program does: a call that failed with 3146 goes again, up to
    // three times.
    static platform::ResultTable asTheProgramSends(platform::Connection& db, const QString& call, DbError* error)
    {
        platform::ResultTable answer;
        for (int retries = 0;; ++retries) {
            *error = {};
            answer = table(db, call, error);
            if (error->number != platform::kErrOdbcCallFailed || retries == 3)
                return answer;
        }
    }

    static constexpr char kCounter[] = "SELECT last_number FROM last_number_counter WHERE seq_group = 'DEFAULT'"
                                       " AND doc_type = 'SHIPMENT SEA' AND order_type = ''";
    static QString draw() { return QStringLiteral("get_next_seq N'', N'SHIPMENT SEA', N'ADMIN', NULL"); }
    qint64 lastNumber() const { return installation_->scalar(kCounter).toLongLong(); }

    // A draw from `db` in a thread of its own, made to wait on the series' row, which
    // `holder` locks; answers once the draw waits (the error number lands in `number`).
    std::thread drawWaitingOnALock(platform::Connection& db, server::Db& holder, std::atomic<int>& number)
    {
        holder.begin(server::Access::Write);
        holder.query(QByteArray(kCounter) + " FOR UPDATE");
        std::thread call([&db, &number] {
            DbError error;
            table(db, draw(), &error);
            number = error.number;
        });
        const QByteArray waiting = "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                   " AND wait_event_type = 'Lock'";
        QDeadlineTimer patience(20000);
        while (installation_->scalar(waiting).toInt() == 0 && !patience.hasExpired())
            QThread::msleep(50);
        EXPECT_FALSE(patience.hasExpired()) << "the draw never waited on the lock";
        return call;
    }

    QProcess service_;
    QProcess second_;
    int port_ = 0;
};

TEST_P(ServiceTest, TheSignOnOpensASessionInWhichCallsActOnlyAsItsUser)
{
    auto check = open(serviceString());
    ASSERT_TRUE(check);
    EXPECT_FALSE(table(*check, QStringLiteral("about_system")).rows.isEmpty()) << "the start-up answers before sign-on";
    const platform::ResultTable signOn = table(
        *check, QStringLiteral("login_checks N'CLERK01', N'%1', N'ZEV', N'FULL', N'WS-SERVICE', N'6.2'").arg(kCipher));
    ASSERT_EQ(signOn.rows.size(), 1);
    const int token = signOn.columns.indexOf(QStringLiteral("session_token"));
    ASSERT_GE(token, 0);
    const QString session = signOn.rows[0][token].toString();
    ASSERT_FALSE(session.isEmpty());

    const QByteArray counter = "SELECT last_number FROM last_number_counter WHERE seq_group = 'DEFAULT'"
                               " AND doc_type = 'SHIPMENT SEA' AND order_type = ''";
    const qint64 before = installation_->scalar(counter).toLongLong();
    struct Case {
        const char* name;
        QString session;
        QString call;
        int number;    // 0: answered
        const char* says;
    };
    const QString forged = QString(session).replace(0, 4, QStringLiteral("AAAA"));
    const QString draw = QStringLiteral("get_next_seq N'', N'SHIPMENT SEA', N'%1', NULL");
    const Case cases[] = {
        {"anonymous", QString(), draw.arg(QLatin1String("CLERK01")), platform::kErrNotSignedOn, "sign on"},
        {"forged token", forged, draw.arg(QLatin1String("CLERK01")), platform::kErrNotSignedOn, "session"},
        {"acting as ADMIN", session, draw.arg(QLatin1String("ADMIN")), platform::kErrPermissionDenied,
         "You may only act as yourself."},
        {"as himself", session, draw.arg(QLatin1String("CLERK01")), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = open(serviceString(c.session.isEmpty() ? QString() : QStringLiteral(";SESSION=") + c.session));
        ASSERT_TRUE(db);
        DbError error;
        const platform::ResultTable answer = table(*db, c.call, &error);
        EXPECT_EQ(error.number, c.number) << error.description.toStdString();
        EXPECT_TRUE(error.description.contains(QLatin1String(c.says), Qt::CaseInsensitive))
            << error.description.toStdString();
        if (c.number == 0) {
            EXPECT_EQ(answer.rows.size(), 1);
            EXPECT_EQ(error.source, QString());
        } else {
            EXPECT_FALSE(error.source.isEmpty());
        }
    }
    EXPECT_EQ(installation_->scalar(counter).toLongLong(), before + 1) << "only the clerk's own draw ran";
}

// A row set larger than one block reads through the service exactly as in process: the
// same columns, values and types, in order.
TEST_P(ServiceTest, ALargeAnswerArrivesInBlocksAsItReadsInProcess)
{
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO station (warehouse, station, station_type, description, status)"
        " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2499)"
        " SELECT 'WH01', 'ST' || (10000 + i), 'CHECK-IN',"
        " CASE WHEN i % 7 = 0 THEN NULL ELSE 'Bay ’' || i || '’' END, 'ACTIVE' FROM n"));
    const QString call = QStringLiteral("tms_station_master_get N'WH01', NULL, N'ALL'");
    auto inProcess = installation_->open();
    auto remote = open(serviceString(QStringLiteral(";SESSION=") + installation_->openSession()));
    ASSERT_TRUE(inProcess && remote);
    const platform::ResultTable expected = table(*inProcess, call);
    const platform::ResultTable got = table(*remote, call);
    ASSERT_GT(expected.rows.size(), 2500);
    EXPECT_EQ(got.columns, expected.columns);
    ASSERT_EQ(got.rows.size(), expected.rows.size());
    for (qsizetype r = 0; r < got.rows.size(); ++r)
        for (qsizetype c = 0; c < got.columns.size(); ++c) {
            const QVariant& a = got.rows[r][c];
            const QVariant& b = expected.rows[r][c];
            ASSERT_TRUE(a.isNull() == b.isNull() && (a.isNull() || (a == b && a.typeId() == b.typeId())))
                << "row " << r << " column " << c << ": " << a.toString().toStdString();
        }
}

// The database restarts under the service (every session of it ended, as a restart ends
// them) while a draw waits on a lock: the draw keeps nothing, the program's sending it
// again draws it once, and the calls after it find fresh connections at once, none failing
// on one of the pool's that died with it.
TEST_P(ServiceTest, TheDatabaseRestartingUnderTheServiceLosesNoWrite)
{
    if (GetParam() != server::Engine::Postgres)
        GTEST_SKIP() << "a database server that restarts: PostgreSQL";
    const QString signedOn = serviceString(QStringLiteral(";SESSION=") + installation_->openSession());
    {
        // Several calls at once leave several connections in the service's pool.
        std::vector<std::thread> warm;
        for (int i = 0; i < 6; ++i)
            warm.emplace_back([&] {
                auto db = open(signedOn);
                if (db)
                    table(*db, QStringLiteral("tms_station_master_get N'WH01', NULL, N'ALL'"));
            });
        for (std::thread& t : warm)
            t.join();
    }
    const qint64 before = lastNumber();
    auto holder = installation_->storage();
    ASSERT_TRUE(holder);
    const QByteArray holderPid = holder->scalar("SELECT pg_backend_pid()").toString().toLatin1();
    auto db = open(signedOn);
    ASSERT_TRUE(db);
    std::atomic<int> failed = -1;
    std::thread call = drawWaitingOnALock(*db, *holder, failed);
    installation_->scalar("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = "
                          "current_database() AND pid NOT IN (pg_backend_pid(), "
                          + holderPid + ")");
    call.join();
    holder->rollback();
    EXPECT_EQ(failed, platform::kErrOdbcCallFailed) << "the draw in flight is refused, not answered";
    EXPECT_EQ(lastNumber(), before) << "nothing of it kept";

    DbError error;
    const platform::ResultTable again = asTheProgramSends(*db, draw(), &error);
    ASSERT_EQ(error.number, 0) << error.description.toStdString();
    ASSERT_EQ(again.rows.size(), 1);
    EXPECT_EQ(lastNumber(), before + 1);

    std::atomic<int> refused = 0;
    std::vector<std::thread> workstations;
    for (int i = 0; i < 6; ++i)
        workstations.emplace_back([&] {
            auto ws = open(signedOn);
            DbError e;
            if (!ws || (table(*ws, draw(), &e), e.number != 0))
                ++refused;
        });
    for (std::thread& t : workstations)
        t.join();
    EXPECT_EQ(refused, 0) << "a call failed on a connection that died with the restart";
    EXPECT_EQ(lastNumber(), before + 7);
}

// Two services on one database (a site running a second for its other building): the
// draws of both, made at once, take every number once.
TEST_P(ServiceTest, TwoServicesOnOneDatabaseDrawEachNumberOnce)
{
    int secondPort = 0;
    startService(second_, &secondPort, QStringLiteral("127.0.0.1:0"));
    const QString session = QStringLiteral(";SESSION=") + installation_->openSession();
    const qint64 before = lastNumber();
    std::mutex mutex;
    QStringList drawn;
    std::atomic<int> refused = 0;
    std::vector<std::thread> workstations;
    for (int i = 0; i < 6; ++i)
        workstations.emplace_back([&, i] {
            auto db = open(serviceString(session, "ca.pem", i % 2 ? secondPort : port_));
            for (int n = 0; db && n < 8; ++n) {
                DbError error;
                const platform::ResultTable answer = asTheProgramSends(*db, draw(), &error);
                if (error.number != 0 || answer.rows.size() != 1) {
                    ++refused;
                    continue;
                }
                std::lock_guard lock(mutex);
                drawn << answer.rows[0][answer.columns.indexOf(QStringLiteral("next_seq"))].toString();
            }
        });
    for (std::thread& t : workstations)
        t.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(drawn.size(), 48);
    EXPECT_EQ(QSet<QString>(drawn.cbegin(), drawn.cend()).size(), drawn.size()) << "a number drawn twice";
    EXPECT_EQ(lastNumber(), before + 48) << "a number skipped";
}

// Workstations that stop reading a large answer hold no database connection while they
// dawdle: with two connections allowed, a further workstation is answered at once, and
// the slow ones get their whole answers when they read again.
TEST_P(ServiceTest, WorkstationsReadingSlowlyHoldUpNoOne)
{
    service_.terminate();
    ASSERT_TRUE(service_.waitForFinished(20000));
    startService(QStringLiteral("127.0.0.1:%1").arg(port_), 2);
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO station (warehouse, station, station_type, description, status)"
        " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)"
        " SELECT 'WH01', 'SL' || (100000 + i), 'CHECK-IN', 'A bay described at some length, ' || i, 'ACTIVE' FROM n"));
    const QString large = QStringLiteral("tms_station_master_get N'WH01', NULL, N'ALL'");
    const QString session = QStringLiteral(";SESSION=") + installation_->openSession();
    Relay relay(port_);
    ASSERT_NE(relay.port(), 0);
    std::vector<std::unique_ptr<platform::Connection>> readers;
    for (int i = 0; i < 3; ++i) {
        readers.push_back(open(serviceString(session, "ca.pem", relay.port())));
        ASSERT_TRUE(readers.back());
        table(*readers.back(), draw()); // the link is up before the reader stops reading
    }
    relay.stallAnswers(true);
    std::atomic<int> whole = 0;
    std::vector<std::thread> slow;
    for (auto& reader : readers)
        slow.emplace_back([&, db = reader.get()] {
            if (table(*db, large).rows.size() > 20000)
                ++whole;
        });
    QThread::msleep(1500);
    auto other = open(serviceString(session));
    ASSERT_TRUE(other);
    QElapsedTimer answered;
    answered.start();
    DbError error;
    table(*other, draw(), &error);
    EXPECT_EQ(error.number, 0) << error.description.toStdString();
    EXPECT_LT(answered.elapsed(), 5000) << "the draw waited behind the slow readers";
    relay.stallAnswers(false);
    for (std::thread& t : slow)
        t.join();
    EXPECT_EQ(whole, 3);
}

// The threads of a process, by their IDs.
QSet<QString> threadsOf(qint64 pid)
{
    const QStringList ids = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

TEST_P(ServiceTest, SixtyFourWorkstationsAtOnceCostNoThreadPerCall)
{
    const QString session = QStringLiteral(";SESSION=") + installation_->openSession();
    constexpr int kClients = 64;
    constexpr int kCalls = 25;
    std::vector<std::unique_ptr<platform::Connection>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(open(serviceString(session)));
        ASSERT_TRUE(clients.back());
    }
    const QString read = QStringLiteral("tms_station_master_get N'WH01', NULL, N'ALL'");
    // A first round brings the service to the threads its load needs.
    auto round = [&](int calls, std::atomic<int>* failed) {
        std::vector<std::thread> threads;
        for (auto& client : clients)
            threads.emplace_back([&, db = client.get()] {
                for (int c = 0; c < calls; ++c) {
                    DbError error;
                    table(*db, read, &error);
                    if (error.number != 0)
                        ++*failed;
                }
            });
        for (std::thread& t : threads)
            t.join();
    };
    std::atomic<int> failed = 0;
    round(2, &failed);
    const QSet<QString> before = threadsOf(service_.processId());
    std::atomic<bool> running = true;
    QSet<QString> seen = before;
    qsizetype most = before.size();
    std::thread watcher([&] {
        while (running) {
            const QSet<QString> now = threadsOf(service_.processId());
            seen.unite(now);
            most = std::max(most, now.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    round(kCalls, &failed);
    running = false;
    watcher.join();
    EXPECT_EQ(failed, 0);
    // The service was given 8 workers; gRPC's own pools settle at a few threads of their
    // own whatever the load. A thread per call would be hundreds.
    EXPECT_LE(seen.size() - before.size(), 32) << kClients * kCalls << " calls started threads";
    EXPECT_LE(most, before.size() + 24) << "threads at once";
}

// Sixteen workstations at once against a service allowed two connections to the
// installation: every call is answered, each draw gets a number of its own, and no more
// than two of the service's sessions are at the database at any moment.
TEST_P(ServiceTest, CallsBeyondTheConnectionsWaitTheirTurn)
{
    service_.terminate();
    ASSERT_TRUE(service_.waitForFinished(20000));
    const bool postgres = GetParam() == server::Engine::Postgres;
    startService(QStringLiteral("127.0.0.1:%1").arg(port_), 8, 2,
                 installation_->connectString()
                     + (postgres ? QStringLiteral(";APPLICATION_NAME=limited service") : QString()));
    const QString session = QStringLiteral(";SESSION=") + installation_->openSession();
    constexpr int kClients = 16;
    constexpr int kCalls = 15;
    std::vector<std::unique_ptr<platform::Connection>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(open(serviceString(session)));
        ASSERT_TRUE(clients.back());
    }
    const qint64 first = lastNumber();
    std::atomic<bool> running = true;
    int most = 0;
    std::thread watcher([&] {
        while (running && postgres) {
            most = std::max(most, installation_
                                      ->scalar("SELECT count(*) FROM pg_stat_activity"
                                               " WHERE application_name = 'limited service'"
                                               " AND datname = current_database()")
                                      .toInt());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::mutex mutex;
    QSet<QString> drawn;
    std::atomic<int> failed = 0;
    std::vector<std::thread> threads;
    for (auto& client : clients)
        threads.emplace_back([&, db = client.get()] {
            for (int c = 0; c < kCalls; ++c) {
                DbError error;
                const platform::ResultTable answer =
                    table(*db, c % 3 == 0 ? draw() : QStringLiteral("get_client N'DEMO'"), &error);
                if (error.number != 0 || answer.rows.isEmpty()) {
                    ++failed;
                } else if (c % 3 == 0) {
                    std::lock_guard lock(mutex);
                    drawn.insert(answer.rows.first().value(answer.columns.indexOf(u"next_seq")).toString());
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    running = false;
    watcher.join();
    EXPECT_EQ(failed, 0);
    constexpr int kDraws = kClients * ((kCalls + 2) / 3);
    EXPECT_EQ(drawn.size(), kDraws) << "numbers drawn twice";
    EXPECT_EQ(lastNumber() - first, kDraws);
    if (postgres) {
        EXPECT_GE(most, 1) << "the service's sessions were never seen";
        EXPECT_LE(most, 2) << "sessions of the service at the database at once";
    }
}

TEST_P(ServiceTest, AServiceWithNothingToDoSpendsNoProcessorTime)
{
    const QString session = QStringLiteral(";SESSION=") + installation_->openSession();
    auto db = open(serviceString(session));
    ASSERT_TRUE(db);
    // Calls one after another, as a workstation makes them: once they stop, no worker may
    // keep polling for the next one.
    for (int c = 0; c < 50; ++c) {
        DbError error;
        table(*db, QStringLiteral("get_client N'DEMO'"), &error);
        ASSERT_EQ(error.number, 0) << error.description.toStdString();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const qint64 before = testsupport::processCpuTicks(service_.processId());
    ASSERT_GE(before, 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const qint64 ticks = testsupport::processCpuTicks(service_.processId()) - before;
    // A tick is 10 ms: a worker spinning on would spend the whole second.
    EXPECT_LE(ticks, 10) << "ticks of processor time in a second of no calls";
}

// Waits for `ready` to hold, asking every 50 ms for at most `ms`: false when it never did.
bool eventually(const std::function<bool()>& ready, int ms = 30000)
{
    QDeadlineTimer patience(ms);
    while (!ready()) {
        if (patience.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The service stopped (SIGTERM, as systemd stops it) under a statement that would run for
// many minutes, an administrator's typed query counting without end: calls under way
// have the grace, ten seconds, then the statement is cancelled at the database (a
// PostgreSQL cancel request, an SQLite interrupt), the workstation is told the call
// failed, and the process is gone within the grace and a second, cleanly.
TEST_P(ServiceTest, AStopCancelsALongStatementWhenItsGraceIsSpent)
{
    auto db = open(serviceString(QStringLiteral(";SESSION=") + installation_->openSession()));
    ASSERT_TRUE(db);
    DbError callError;
    std::thread caller([&] {
        db->OpenTypedQuery(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c)"
                                          " SELECT count(*) AS n FROM c"),
                           &callError);
    });
    // The statement is at work: PostgreSQL runs it; on SQLite the service's process spends
    // its processor on it.
    const bool working = eventually([&] {
        if (GetParam() == server::Engine::Postgres)
            return installation_->scalar("SELECT count(*) FROM pg_stat_activity WHERE state = 'active'"
                                         " AND query LIKE '%RECURSIVE c(x)%' AND pid <> pg_backend_pid()")
                       .toInt()
                   > 0;
        const qint64 before = testsupport::processCpuTicks(service_.processId());
        QThread::msleep(500);
        return testsupport::processCpuTicks(service_.processId()) - before >= 30;
    });
    EXPECT_TRUE(working) << "the statement never ran: " << callError.description.toStdString();
    QElapsedTimer stopping;
    stopping.start();
    service_.terminate();
    EXPECT_TRUE(service_.waitForFinished(60000));
    const qint64 took = stopping.elapsed();
    caller.join();
    constexpr int kGraceMs = 10000;
    EXPECT_GE(took, kGraceMs - 500) << "the grace was not given";
    EXPECT_LE(took, kGraceMs + 1000) << "ms from SIGTERM to the process's end";
    EXPECT_EQ(service_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service_.exitCode(), 0) << logged(service_);
    EXPECT_EQ(callError.number, platform::kErrOdbcCallFailed) << callError.description.toStdString();
    if (GetParam() == server::Engine::Postgres)
        EXPECT_EQ(installation_->scalar("SELECT count(*) FROM pg_stat_activity WHERE state = 'active'"
                                        " AND query LIKE '%RECURSIVE c(x)%' AND pid <> pg_backend_pid()")
                      .toInt(),
                  0)
            << "the statement runs on at the database";
}

// Sign-on tries sent sixteen at a time from one address (a program guessing passwords)
// wait their turns, one at a time: meanwhile a signed-on user's reads keep their speed,
// at most twice as long as without the flood. Each workstation on a link of its own, as
// two machines are.
TEST_P(ServiceTest, AFloodOfSignOnTriesLeavesSignedOnUsersTheirSpeed)
{
    platform::setServiceLinkPerConnection(true);
    struct SharedAgain {
        ~SharedAgain() { platform::setServiceLinkPerConnection(false); }
    } sharedAgain;
    auto user = open(serviceString(QStringLiteral(";SESSION=") + installation_->openSession()));
    ASSERT_TRUE(user);
    const QString read = QStringLiteral("get_client N'DEMO'");
    const auto readMs = [&] {
        std::vector<double> ms;
        for (int i = 0; i < 25; ++i) {
            QElapsedTimer timer;
            timer.start();
            DbError error;
            table(*user, read, &error);
            EXPECT_EQ(error.number, 0) << error.description.toStdString();
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    readMs();
    std::atomic<bool> flooding = false;
    std::atomic<bool> done = false;
    std::atomic<int> tries = 0;
    std::vector<std::thread> flood;
    for (int i = 0; i < 16; ++i)
        flood.emplace_back([&, i] {
            auto stranger = open(serviceString());
            for (int n = 0; stranger && !done; ++n) {
                if (!flooding) {
                    QThread::msleep(5);
                    continue;
                }
                DbError error;
                table(*stranger,
                      QStringLiteral("login_checks N'%1', N'%2', N'ZEV', N'FULL', N'WS-%3', N'6.2'")
                          .arg(n % 2 ? QStringLiteral("ADMIN") : QStringLiteral("GUESS%1").arg(n))
                          .arg(QStringLiteral("%1").arg(n, 32, 16, QLatin1Char('0')))
                          .arg(i),
                      &error);
                ++tries;
            }
        });
    // By turns, so that the machine's load falls on both alike.
    std::vector<double> quiet, flooded;
    for (int round = 0; round < 5; ++round) {
        quiet.push_back(readMs());
        flooding = true;
        QThread::msleep(200);
        flooded.push_back(readMs());
        flooding = false;
        QThread::msleep(200);
    }
    done = true;
    for (std::thread& t : flood)
        t.join();
    std::sort(quiet.begin(), quiet.end());
    std::sort(flooded.begin(), flooded.end());
    EXPECT_GT(tries, 16);
    EXPECT_LE(flooded[2], 2 * quiet[2]) << "median read " << quiet[2] << " ms alone, " << flooded[2]
                                        << " ms under the flood (" << tries << " tries)";
}

// The service itself is what these cases test: no second run through one.
INSTANTIATE_TEST_SUITE_P(, ServiceTest, ::testing::Values(server::Engine::Sqlite, server::Engine::Postgres),
                         ::testsupport::engineName);

// The program's connection through a relay the test can cut, to the site service that
// runs in the test's own process (so that the test sees into the server's calls).
class BrokenLinkTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        direct_ = installation_->serviceConnectString();
        const QString server = platform::ConnectionParams::parse(direct_).server;
        relay_ = std::make_unique<Relay>(server.section(u':', 1).toInt());
        ASSERT_NE(relay_->port(), 0);
        relayed_ = QString(direct_).replace(server, QStringLiteral("localhost:%1").arg(relay_->port()))
                   + QStringLiteral(";SESSION=") + installation_->openSession();
    }
    void TearDown() override
    {
        server::CallRunner::setAfterCommitHook(nullptr);
        relay_.reset();
        ServiceTest::TearDown();
    }

    QString direct_;
    QString relayed_;
    std::unique_ptr<Relay> relay_;
};

// The link breaks after the draw committed and before its answer arrived: the program
// sends the call again (the same text keeps its call id) and is told the number drawn,
// which is neither drawn twice nor skipped.
TEST_P(BrokenLinkTest, AWriteWhoseAnswerWasCutOffIsAnsweredOnceWhenSentAgain)
{
    auto db = open(relayed_);
    ASSERT_TRUE(db);
    const qint64 before = lastNumber();
    std::atomic<int> cuts = 0;
    server::CallRunner::setAfterCommitHook([&](server::Db&, const QString& name) {
        if (name.compare(QLatin1String("get_next_seq"), Qt::CaseInsensitive) == 0 && cuts++ == 0)
            relay_->cut();
        return false;
    });
    DbError error;
    table(*db, draw(), &error);
    ASSERT_EQ(cuts, 1);
    EXPECT_EQ(error.number, platform::kErrOdbcCallFailed) << error.description.toStdString();
    EXPECT_EQ(lastNumber(), before + 1) << "the draw was committed";

    platform::ResultTable again;
    QDeadlineTimer patience(20000);
    for (;;) {
        again = table(*db, draw(), &error);
        if (error.number != platform::kErrOdbcCallFailed || patience.hasExpired())
            break;
        QThread::msleep(100);
    }
    ASSERT_EQ(error.number, 0) << error.description.toStdString();
    ASSERT_EQ(again.rows.size(), 1);
    const QString drawn = again.rows[0][again.columns.indexOf(QStringLiteral("next_seq"))].toString();
    EXPECT_EQ(drawn.right(4).toLongLong(), (before + 1) % 10000) << drawn.toStdString();
    EXPECT_EQ(lastNumber(), before + 1) << "answered from the record, not drawn again";
    EXPECT_EQ(cuts, 1);
}

// A workstation that vanishes while its call waits on a lock: the service rolls the call
// back once it may go on, and the lock it would have taken is free for the next caller.
TEST_P(BrokenLinkTest, AWorkstationGoneMidCallKeepsNothingAndHoldsNoLock)
{
    if (GetParam() != server::Engine::Postgres)
        GTEST_SKIP() << "row locks that make a call wait: PostgreSQL";
    auto db = open(relayed_);
    ASSERT_TRUE(db);
    const qint64 before = lastNumber();
    auto holder = installation_->storage();
    ASSERT_TRUE(holder);
    std::atomic<int> gone = -1;
    std::thread call = drawWaitingOnALock(*db, *holder, gone);
    relay_->cut();
    QThread::msleep(500);
    holder->rollback();
    call.join();
    EXPECT_EQ(gone, platform::kErrOdbcCallFailed);

    // The next caller waits for nothing the vanished call held, and finds nothing of it.
    auto next = open(direct_ + QStringLiteral(";SESSION=") + installation_->openSession());
    ASSERT_TRUE(next);
    next->SetQueryTimeout(20);
    DbError error;
    table(*next, draw(), &error);
    EXPECT_EQ(error.number, 0) << error.description.toStdString();
    EXPECT_EQ(lastNumber(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(, BrokenLinkTest, ::testing::Values(server::Engine::Sqlite, server::Engine::Postgres),
                         ::testsupport::engineName);

// TLS is checked by the workstation: a certificate of another CA, a name the certificate
// does not carry, no CA named: each refuses the connection with 3151 and a reason. A CA
// file that is no certificate (a key named by mistake, a copy cut short, any other file)
// is reported as that, not as a service that cannot be reached.
TEST_F(ServiceTest, TheWorkstationRefusesAServiceItCannotVerify)
{
    QTemporaryDir folder;
    const auto file = [&](const char* name, const QByteArray& text) {
        QFile f(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    QFile ca(Certificates::get().file("ca.pem"));
    ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
    const QByteArray pem = ca.readAll();
    QByteArray damaged = pem;
    damaged.replace(pem.size() / 2, 40, QByteArray(40, '*'));
    QFile key(Certificates::get().file("server.key"));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    const auto withCa = [&](const QString& path) {
        return QStringLiteral("DRIVER={TORVEKA Server};SERVER=localhost:%1;CAFILE=%2")
            .arg(port_)
            .arg(platform::quoteConnectValue(path));
    };
    struct Case {
        const char* name;
        QString connect;
        const char* says;
        bool fileFault = false; // the CA file is no certificate: said so, not "cannot be reached"
    };
    const Case cases[] = {
        {"another CA", serviceString(QString(), "other-ca.pem"), "certificate"},
        {"another name", serviceString(QStringLiteral(";SERVERNAME=wms.elsewhere.lan")), "certificate"},
        {"no CA named", QStringLiteral("DRIVER={TORVEKA Server};SERVER=localhost:%1").arg(port_), "CAFILE"},
        {"no service named", QStringLiteral("DRIVER={TORVEKA Server};CAFILE=x.pem"), "SERVER"},
        {"a CA file of text", withCa(file("notes.pem", "The site's CA: ask the IT department.\n")),
         "holds no certificate", true},
        {"an empty CA file", withCa(file("empty.pem", QByteArray())), "holds no certificate", true},
        {"the service's key as CA", withCa(file("key.pem", key.readAll())), "holds no certificate", true},
        {"a damaged CA certificate", withCa(file("damaged.pem", damaged)), "damaged certificate", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DbError error;
        EXPECT_FALSE(platform::OpenDatabase(c.connect + QStringLiteral(";CONNECT_TIMEOUT=3"), &error));
        EXPECT_EQ(error.number, platform::kErrOdbcConnectFailed);
        EXPECT_TRUE(error.description.contains(QLatin1String(c.says))) << error.description.toStdString();
        EXPECT_EQ(error.source, QStringLiteral("TORVEKA Server"));
        if (c.fileFault) {
            EXPECT_TRUE(error.description.contains(QLatin1String("CAFILE"))) << error.description.toStdString();
            EXPECT_FALSE(error.description.contains(QLatin1String("cannot be reached")))
                << error.description.toStdString();
        }
    }
}

// A service that restarts is found again by the workstation's open connections: the call
// made while it is away fails with 3146 (which the program sends again), the next one
// after it is back answers.
TEST_F(ServiceTest, AConnectionCarriesOnAfterTheServiceRestarts)
{
    auto db = open(serviceString(QStringLiteral(";SESSION=") + installation_->openSession()));
    ASSERT_TRUE(db);
    const QString call = QStringLiteral("tms_station_master_get N'WH01', NULL, N'ALL'");
    const int rows = table(*db, call).rows.size();
    ASSERT_GT(rows, 0);
    service_.terminate();
    ASSERT_TRUE(service_.waitForFinished(20000));
    EXPECT_EQ(service_.exitCode(), 0) << "stopped cleanly on SIGTERM";
    DbError error;
    table(*db, call, &error);
    EXPECT_EQ(error.number, platform::kErrOdbcCallFailed) << error.description.toStdString();
    EXPECT_EQ(error.source, QStringLiteral("TORVEKA Server"));
    const int port = port_;
    startService(QStringLiteral("127.0.0.1:%1").arg(port));
    ASSERT_EQ(port_, port);
    QDeadlineTimer patience(20000);
    do {
        error = {};
        const platform::ResultTable again = table(*db, call, &error);
        if (error.number == 0) {
            EXPECT_EQ(again.rows.size(), rows);
            break;
        }
        EXPECT_EQ(error.number, platform::kErrOdbcCallFailed) << error.description.toStdString();
        QThread::msleep(200);
    } while (!patience.hasExpired());
    EXPECT_EQ(error.number, 0) << error.description.toStdString();
}

// The service does not start on a configuration that would leak the database password
// or serve without TLS; it says why.
TEST_F(ServiceTest, TheServiceRefusesAConfigurationItMustNotServe)
{
    const QByteArray good = configText(installation_->connectString());
    struct Case {
        const char* name;
        QByteArray text;
        QFileDevice::Permissions permissions;
        const char* says;
    };
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const Case cases[] = {
        {"readable by the group", good, owner | QFileDevice::ReadGroup, "chmod 600"},
        {"no certificate", QByteArray(good).replace("certificate =", "# certificate ="), owner, "TLS"},
        {"unknown setting", good + "passwd = x\n", owner, "unknown setting 'database/passwd'"},
        {"no connections", good + "connections = 0\n", owner, "connections must be a number of at least 1"},
        {"wrong account password",
         configText(installation_->connectString(QString::fromLatin1(testsupport::ServerInstallation::kMainUid),
                                                 QStringLiteral("wrong"))),
         owner, "cannot be opened"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess tool;
        tool.start(QStringLiteral(TORVEKA_SERVER_TOOL),
                   {QStringLiteral("serve"), QStringLiteral("--config"), writeConfig(folder.path(), c.text, c.permissions)});
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 1);
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_TRUE(said.contains(QLatin1String(c.says))) << said.toStdString();
        EXPECT_FALSE(said.contains(QLatin1String("wrong"))) << "no password in what it says";
    }
}

} // namespace
} // namespace servicetest
