#pragma once
// A demo installation of the embedded server on either storage engine, connected as the
// shared database (`g_oDatabase`, `g_sConnectString`) with a signed-on user, for tests
// that run procedures, routines and screens end to end.
//
//   class MyTest : public testsupport::ServerTest {};
//   TEST_P(MyTest, Something) { auto rs = ExecuteSQL("get_client"); ... }
//   TORVEKA_ON_BOTH_ENGINES(MyTest);
//
// Every case then runs twice, as MyTest.Something/Sqlite and MyTest.Something/Postgres.
// A TEST_F of such a fixture runs on SQLite only; it says why next to it.
//
// The demo installation is built once per test program (and per day of the demo: the
// test's clock when it set one before its set-up) and copied for each test: the SQLite
// file is copied, a PostgreSQL database is created from a template database.
// PostgreSQL is the throwaway cluster of scripts/pg-cluster, which CTest starts before
// the first test that needs it (docs/server.md). With TORVEKA_NO_POSTGRES set, the
// PostgreSQL cases are skipped; without it, and without a cluster, they fail.

#include "platform/Database.h"
#include "server/Storage.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <ostream>

namespace server {
class Service;
// Readable parameter values in test output.
inline void PrintTo(Engine engine, std::ostream* out)
{
    *out << (engine == Engine::Postgres ? "Postgres" : "Sqlite");
}
} // namespace server

namespace testsupport {

// "Sqlite" or "Postgres": the names of a fixture's cases on each engine.
std::string engineName(const ::testing::TestParamInfo<server::Engine>& info);
// The engine of the running test: its parameter when it runs on both, else SQLite.
server::Engine currentEngine();

// True in the cases that run through the site service (named Service/...): the program's
// connections reach PostgreSQL through a service in the test's own process, as a site's
// workstations do.
bool throughService();

// Runs every TEST_P of `Suite` on both engines, and once more on PostgreSQL through the
// site service (Service/Suite.Case/Postgres).
#define TORVEKA_ON_BOTH_ENGINES(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::Values(server::Engine::Sqlite, server::Engine::Postgres), \
                             ::testsupport::engineName);                                                  \
    INSTANTIATE_TEST_SUITE_P(Service, Suite, ::testing::Values(server::Engine::Postgres),                  \
                             ::testsupport::engineName)

// The throwaway cluster the tests use: an administrator's connection string to one of
// its databases. Empty with `problem` set when there is no cluster.
QString postgresAdminConnectString(const QString& database, QString* problem = nullptr);
// The certificate the cluster's server presents on 127.0.0.1 (for TLS), and its port.
QString postgresRootCertificate();
QString postgresPort();
// True when the environment says PostgreSQL is not available (TORVEKA_NO_POSTGRES).
bool postgresDeclaredUnavailable();
// In a set-up or a test on `engine`: skips it where PostgreSQL is declared unavailable.
#define TORVEKA_SKIP_WITHOUT_POSTGRES(engine)                                                        \
    if ((engine) == server::Engine::Postgres && ::testsupport::postgresDeclaredUnavailable())        \
    GTEST_SKIP() << "TORVEKA_NO_POSTGRES is set: no PostgreSQL here."
// An empty database of the cluster an installation can go into (UTF-8, the C collation,
// owned by the role the test accounts are members of); dropped again with
// dropPostgresDatabase. False with `error`.
bool createPostgresDatabase(const QString& name, QString* error);
void dropPostgresDatabase(const QString& name);

// Grows the demo installation to `factor` times its documents: orders and their lines,
// purchase orders, receipts, stock lines, pallets, movements, tasks, locations, delivery
// orders and trips, counts, billing rows, shipments and transport orders, payables, bank
// rows and serial numbers, each copy under
// keys of its own (a suffix "-n" on document, pallet and location codes; stock and
// activity numbers a million on per copy), references between them kept. Tables the demo
// leaves empty (trips, delivery-order lines, receipt lines, movements, count lines,
// activities) first get rows from the documents it has; one order (SO00000101) holds
// `factor` times its lines. One write transaction; on
// PostgreSQL the statistics are gathered afterwards, as autovacuum does on a site.
void growDemo(server::Db& db, int factor, const QDateTime& now);
// The tables growDemo grows.
QStringList grownTables();

class ServerInstallation {
public:
    // Creates the installation (schema, accounts, every init step's demo data), grown to
    // `scale` times the demo's documents (growDemo). Each scale is built once per test
    // program and copied.
    explicit ServerInstallation(server::Engine engine = currentEngine(), int scale = 1);
    ~ServerInstallation();
    ServerInstallation(const ServerInstallation&) = delete;
    ServerInstallation& operator=(const ServerInstallation&) = delete;

    bool ok() const { return ok_; }
    QString error() const { return error_; }
    server::Engine engine() const { return engine_; }
    int scale() const { return scale_; }
    // The SQLite file (empty on PostgreSQL).
    QString path() const { return path_; }
    // What the installation routines take (server::createInstallation ...): the file, or
    // an administrator's connection string to the database (it may create roles).
    QString target() const;
    // The PostgreSQL database's name (empty on SQLite).
    QString databaseName() const { return database_; }
    QString folder() const { return dir_.path(); }
    // The connection string of an account; the main account by default. It acts in no
    // session: only the start-up and sign-on procedures answer it.
    QString connectString(const QString& uid = QString::fromLatin1(kMainUid),
                          const QString& password = QString::fromLatin1(kMainPwd)) const;
    // A connection of the main account in a session of ADMIN (signedOnConnectString).
    std::unique_ptr<platform::Connection> open() const;
    // The same in a session of `userId`, with his group and level as the installation
    // holds them (a test failure for an unknown user), at `workstation` (one of its own
    // when not given; a later sign-on from that workstation ends the session).
    std::unique_ptr<platform::Connection> openAs(const QString& userId, const QString& workstation = QString()) const;
    // A new, empty place for another installation on the same engine: a file in this
    // installation's folder, or a database of the cluster (dropped with this installation).
    // What server::openStorage and the installation routines take.
    QString freshTarget(const QString& name);
    // The connection string of an account to an installation made in a freshTarget.
    QString connectStringTo(const QString& target, const QString& uid = QString::fromLatin1(kMainUid),
                            const QString& password = QString::fromLatin1(kMainPwd)) const;
    // What a settings file names the installation by: DRIVER, SERVER (on PostgreSQL the
    // host with its further keys, ";PORT=..."), APPLICATION_DB.
    QString driverSetting() const;
    QString serverSetting() const;
    QString databaseSetting() const;
    // Opens a session of `userId` at the server, as a good sign-on at `workstation` does
    // (ending that workstation's other sessions), and answers its token (a test failure
    // when it cannot). Without a workstation, one of its own ("TEST-n").
    QString openSession(const QString& userId = QStringLiteral("ADMIN"),
                        const QString& userGroup = QStringLiteral("SYSADMIN"), long accessLevel = 50,
                        const QString& workstation = QString()) const;
    // ";SESSION=<token>" of a new session of `userId` (level 50) on the installation in
    // `target` (one made in a freshTarget), for its connection strings.
    static QString sessionKeyOn(const QString& target, const QString& userId = QStringLiteral("ADMIN"));
    // The main account's connection string acting in a new session of `userId` (through
    // the site service when the test runs through it: throughService()).
    QString signedOnConnectString(const QString& userId = QStringLiteral("ADMIN"),
                                  const QString& userGroup = QStringLiteral("SYSADMIN"), long accessLevel = 50,
                                  const QString& workstation = QString()) const;
    // The workstation the program under test signs on from: g_sComputerName, else
    // "TESTSTATION" (the shared database's session is opened there, so that a sign-on of
    // the program ends it).
    static QString programWorkstation();
    // Makes this installation the shared database and signs `userId` on (group, level):
    // the program's login object and a session at the server from programWorkstation().
    void installAsSharedDatabase(const QString& userId = QStringLiteral("ADMIN"),
                                 const QString& userGroup = QStringLiteral("SYSADMIN"),
                                 long accessLevel = 50) const;

    // Our own SQL straight on the installation, beside the program's connections (for
    // data no procedure writes yet, and for looking at what procedures wrote). Failures
    // are test failures.
    std::unique_ptr<server::Db> storage() const;
    bool exec(const QByteArray& sql, const QVariantList& binds = {}) const;
    platform::ResultTable query(const QByteArray& sql, const QVariantList& binds = {}) const;
    QVariant scalar(const QByteArray& sql, const QVariantList& binds = {}) const;

    // A workstation's connection string (no account, no session) to a site service that
    // serves this installation, started in this process on first use and stopped with
    // the installation.
    QString serviceConnectString() const;
    // Stops the site service started for this installation, if any, so that the next
    // serviceConnectString starts a new one: the service reads the installation's waits
    // when it starts, as a site's does when restarted after `torveka-server limits`.
    void stopService() const;
    // Stops the site service, waits, and starts it again on the same port, as a site's
    // service restarts: workstations' connections find it again by themselves.
    void restartService(int downMilliseconds) const;

    static constexpr const char* kDatabase = "torvekawms";
    static constexpr const char* kCheckUid = "warehousechk";
    static constexpr const char* kCheckPwd = "check pass";
    static constexpr const char* kMainUid = "warehousedbo";
    static constexpr const char* kMainPwd = "main;pass"; // a ';' the connection string braces
    static constexpr int kPasswordRounds = 1000;         // fast enough to open a connection per test

private:
    server::Engine engine_;
    int scale_ = 1;
    QTemporaryDir dir_;
    QString path_;
    QString database_;
    bool ok_ = false;
    QString error_;
    QStringList freshDatabases_;
    void startService(int port) const;
    // What exec and query run on PostgreSQL: one connection kept for the installation's
    // life, since a new one (a new backend, its authentication, its catalogue read
    // afresh) costs more than most of the statements the tests send.
    template <typename Work>
    auto onHelper(Work work) const -> decltype(work(std::declval<server::Db&>()));
    mutable std::mutex helperMutex_;
    mutable std::unique_ptr<server::Db> helper_;
    mutable std::unique_ptr<server::Service> service_;
    mutable int servicePort_ = 0;
};

// A test whose every case runs against a fresh demo installation installed as the
// shared database with ADMIN signed on; on both engines when the suite is instantiated
// with TORVEKA_ON_BOTH_ENGINES.
class ServerTest : public ::testing::TestWithParam<server::Engine> {
protected:
    void SetUp() override;

    // The shared database acts for `userId` from now on: a new session at the server and
    // the login object's user, group and level (its group and level as the installation
    // holds them).
    void signOnAs(const QString& userId);
    // Runs `call` through ExecuteSQL signed on as the user its actor arguments name (its
    // maker), then as the user before: for tests of a procedure's own rules on who makes
    // a change. A maker who is no user of the installation keeps the session (and the
    // server refuses the call).
    std::unique_ptr<platform::Recordset> executeAsMaker(const QString& call);
    // The shared database acts for `userId` while the object lives, then for the user
    // before.
    class ActingAs {
    public:
        ActingAs(ServerTest& test, const QString& userId);
        ~ActingAs();
        ActingAs(const ActingAs&) = delete;
        ActingAs& operator=(const ActingAs&) = delete;

    private:
        ServerTest& test_;
        QString before_;
    };

    // Calls through the program's own database access: the first row as column → value
    // (empty without a row), every row's value of one column, and the number of rows.
    QVariantMap firstRow(const QString& call);
    QStringList columnValues(const QString& call, const QString& name);
    int rowCount(const QString& call);

    std::unique_ptr<ServerInstallation> installation_;
};

} // namespace testsupport
