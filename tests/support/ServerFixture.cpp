/*
 * Gives each server test a database of its own by copying a demo template that is built once per
 * program build, day and scale. On SQLite the template is a file beside the program and the copy
 * lies in a temporary folder; on PostgreSQL both are databases of a running cluster, made and
 * dropped over one administrator's connection. ServerInstallation owns the copy, opens sessions in
 * it, hands out connect strings and can run the site service in front of it. ServerTest picks the
 * engine from the running test's name and puts the installation behind the program's globals.
 */
#include "tests/support/ServerFixture.h"

#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "platform/ServiceWire.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Postgres.h"
#include "server/Procedure.h"
#include "server/Sessions.h"
#include "server/tool/Service.h"
#include "tests/support/SiteCertificates.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QThread>

#ifndef TORVEKA_PG_STATE_DEFAULT
// The build can define this folder; TORVEKA_PG_STATE in the environment goes before it, as
// cluster() reads that first.
#define TORVEKA_PG_STATE_DEFAULT ""
#endif

namespace testsupport {

namespace {

// The role that owns the test databases; the test accounts are members of it.
const QString kOwnerRole = QStringLiteral("torveka_owner");
// Test programs building their templates at once wait for each other on this lock.
constexpr qlonglong kTemplateLockKey = 0x746f72766b74; // "torvkt"

server::InstallationOptions demoOptions()
{
    server::InstallationOptions options;
    options.databaseName = QString::fromLatin1(ServerInstallation::kDatabase);
    options.accounts = {{QString::fromLatin1(ServerInstallation::kCheckUid),
                         QString::fromLatin1(ServerInstallation::kCheckPwd)},
                        {QString::fromLatin1(ServerInstallation::kMainUid),
                         QString::fromLatin1(ServerInstallation::kMainPwd)}};
    options.passwordIterations = ServerInstallation::kPasswordRounds;
    return options;
}

// One template per build of a test program and day of the demo: its name, a digest of
// the program file and the day. The demo data is made on the clock of the test that
// builds the template (the system's, or the day the test has set before its set-up:
// slots, bookings and "today" of the demo are that day's, as for an installation made that
// day).
// The tests move their clock on by days: the sessions they sign on with stay alive
// meanwhile (a test of the idle time sets its own).
bool keepSessionsAlive(const QString& target, QString* error)
{
    // The value is in minutes: 52560000 / 1440 is 36500 days, about a hundred years.
    return server::onInstallation(target, error, [](server::Db& db) {
        db.exec("INSERT INTO installation (setting, value) VALUES ('session_idle_minutes', '52560000')");
    });
}

QString buildKey()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // The digest covers the program's path, size and modification time, not its content. A
    // relinked program therefore gets new templates, and so does the same program in another
    // folder.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(program.absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(program.size()));
    hash.addData(QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
    // Only characters that can stand in both a file name and a database name are kept:
    // "Server-Tests" becomes "server_tests". The digest follows the last underscore, which
    // sqliteTemplate() relies on to split the two again.
    QString name = program.baseName().toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return name.left(30) + u'_' + QString::fromLatin1(hash.result().toHex().left(12));
}

QString templateKey(int scale)
{
    // Scale 4 on 2 March 2026 gives a key such as "server_tests_0123456789ab_20260302_x4"; scale 1
    // has no suffix. The day comes from the platform clock, so a test that moves it before its
    // set-up gets another template.
    QString key = buildKey() + u'_' + platform::now().date().toString(QStringLiteral("yyyyMMdd"));
    if (scale > 1)
        key += QStringLiteral("_x%1").arg(scale);
    return key;
}

// The demo made at `target`, grown to `scale` times its documents, its sessions kept
// alive for as long as a test runs.
bool createDemo(server::Engine engine, const QString& target, int scale, QString* error)
{
    if (!server::createInstallation(target, demoOptions(), error) || !keepSessionsAlive(target, error))
        return false;
    const bool postgres = engine == server::Engine::Postgres;
    // A plain SQLite demo is finished here; the storage is opened again only to grow the demo or
    // to gather statistics.
    if (scale <= 1 && !postgres)
        return true;
    auto db = server::openStorage(target, false, 30000, error);
    if (!db)
        return false;
    try {
        if (scale > 1)
            growDemo(*db, scale, platform::now());
        // PostgreSQL plans from the statistics its autovacuum gathers within a minute on
        // a running site; every scale has them, so that the scales compare like with like.
        if (postgres)
            db->execScript("ANALYZE");
        return true;
    } catch (const server::StorageError& e) {
        *error = QStringLiteral("growing the demo: %1").arg(e.message());
        return false;
    }
}

// ---- SQLite ---------------------------------------------------------------------------

QString sqliteTemplate(int scale, QString* error)
{
    // Remembers the templates this process has already found or built, by key, since the day or
    // scale may differ between tests. Failures are not remembered, so the next test tries again.
    static QHash<QString, QString> ready;
    const QString key = templateKey(scale);
    if (ready.contains(key))
        return ready.value(key);
    const QDir dir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(".server-templates")));
    if (!QDir().mkpath(dir.path())) {
        *error = QStringLiteral("cannot create %1").arg(dir.path());
        return {};
    }
    const QString file = dir.filePath(key + QStringLiteral(".db"));
    // Held until the function returns. A second process waits here and then finds the finished
    // file, instead of building the same one.
    QLockFile lock(file + QStringLiteral(".lock"));
    // Two minutes, in milliseconds. QLockFile treats an older lock as stale, so building a
    // template has to take less than this.
    lock.setStaleLockTime(120000);
    if (!lock.lock()) {
        *error = QStringLiteral("cannot lock %1").arg(lock.fileName());
        return {};
    }
    if (!QFileInfo::exists(file)) {
        // Templates of earlier builds of this program go (those of this build stay: other
        // processes of it may be copying them).
        const QString build = buildKey();
        // Drops the digest: "server_tests_0123456789ab" becomes "server_tests", the part that
        // stays the same from build to build.
        const QString program = build.section(u'_', 0, -2);
        for (const QString& old : dir.entryList({program + QStringLiteral("_*.db")}, QDir::Files))
            if (!old.startsWith(build + u'_'))
                QFile::remove(dir.filePath(old));
        // Built under another name and renamed when complete, so a file with the final name is a
        // whole template even if an earlier build was interrupted. What such a build left behind,
        // with SQLite's two side files, is removed first.
        const QString building = file + QStringLiteral(".new");
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(building + suffix);
        if (!createDemo(server::Engine::Sqlite, building, scale, error))
            return {};
        // Only the main file is renamed here and copied by the constructor. Connections to it must
        // be closed by now, since content still in a "-wal" file would not come along.
        if (!QFile::rename(building, file)) {
            *error = QStringLiteral("cannot rename %1").arg(building);
            return {};
        }
    }
    ready.insert(key, file);
    return file;
}

// ---- PostgreSQL -----------------------------------------------------------------------

struct Cluster {
    QString host;
    QString port;
    QString admin;
    QString rootCert;
    // When set, the other fields are empty and no connection can be made;
    // postgresAdminConnectString() passes this text on.
    QString problem;
};

const Cluster& cluster()
{
    // Read once per process, and a failure is kept as well: a cluster started later is not noticed
    // by a running test program.
    static const Cluster c = [] {
        Cluster out;
        QString state = qEnvironmentVariable("TORVEKA_PG_STATE");
        if (state.isEmpty())
            state = QString::fromUtf8(TORVEKA_PG_STATE_DEFAULT);
        QFile env(QDir(state).filePath(QStringLiteral("cluster.env")));
        if (state.isEmpty() || !env.open(QIODevice::ReadOnly | QIODevice::Text)) {
            out.problem = QStringLiteral("No PostgreSQL cluster runs (%1 is missing): run the tests through "
                                         "ctest, or start one with scripts/pg-cluster start <folder> and set "
                                         "TORVEKA_PG_STATE; TORVEKA_NO_POSTGRES=1 skips the PostgreSQL cases.")
                              .arg(env.fileName());
            return out;
        }
        QTextStream in(&env);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Split at the first "=" only, so a value may hold further ones: "PGHOST=/tmp/a=b"
            // gives "/tmp/a=b". Lines with other keys are passed over.
            const QString key = line.section(u'=', 0, 0);
            const QString value = line.section(u'=', 1);
            if (key == u"PGHOST")
                out.host = value;
            else if (key == u"PGPORT")
                out.port = value;
            else if (key == u"PGUSER")
                out.admin = value;
            else if (key == u"TORVEKA_PG_ROOTCERT")
                out.rootCert = value;
        }
        return out;
    }();
    return c;
}

// The administrator's connection to the cluster's own database, kept for the process
// (and never destroyed: installations still alive at exit drop their databases with it).
server::PostgresDb* admin(QString* error)
{
    static server::PostgresDb* connection = nullptr;
    if (connection && connection->connected())
        return connection;
    QString problem;
    const QString connect = postgresAdminConnectString(QStringLiteral("postgres"), &problem);
    if (connect.isEmpty()) {
        *error = problem;
        return nullptr;
    }
    // Reached on the first call and after the connection was lost. The static pointer takes over
    // ownership; a failed open leaves it null with `error` set, and the next call tries again.
    delete connection;
    connection = server::PostgresDb::open(platform::ConnectionParams::parse(connect), 30000, error).release();
    return connection;
}

QByteArray quoted(const QString& name)
{
    // Quotes inside the name are not doubled, so a name must not hold one. The quotes also keep
    // PostgreSQL from folding the name to lower case.
    return '"' + name.toUtf8() + '"';
}

// Each test's database is copied from its template file by file: the cluster keeps no
// durability (fsync off), so the checkpoint that costs is cheap, while the default copy
// (PostgreSQL 15) writes the whole template to the log again, several times slower when
// the tests run side by side. Older servers know only the file copy, and no STRATEGY.
QByteArray copiedAsFiles()
{
    // Asked once per process. The server reports version 15.4 as 150004. If the question fails the
    // clause stays empty, which still copies the database, by the server's default way.
    static const QByteArray clause = [] {
        QString error;
        server::PostgresDb* db = admin(&error);
        try {
            return db && db->scalar("SHOW server_version_num").toInt() >= 150000 ? QByteArray(" STRATEGY FILE_COPY")
                                                                               : QByteArray();
        } catch (const server::StorageError&) {
            return QByteArray();
        }
    }();
    return clause;
}

QString postgresTemplate(int scale, QString* error)
{
    static QSet<QString> ready;
    const QString name = QStringLiteral("tmpl_") + templateKey(scale);
    if (ready.contains(name))
        return name;
    server::PostgresDb* db = admin(error);
    if (!db)
        return {};
    try {
        // PostgreSQL keeps advisory locks per database, so the programs meet on this one because
        // each takes it on its connection to "postgres". It belongs to the session, which outlives
        // this function, and so has to be given back explicitly.
        db->exec("SELECT pg_advisory_lock(?1)", {kTemplateLockKey});
        struct Unlock {
            server::PostgresDb* db;
            ~Unlock()
            {
                // An exception leaving a destructor during unwinding would end the program. If the
                // connection is gone, the server has released the lock by itself.
                try {
                    db->exec("SELECT pg_advisory_unlock(?1)", {kTemplateLockKey});
                } catch (...) {
                }
            }
        } unlock{db};
        // Asked only once the lock is held: another program may have finished the template during
        // the wait.
        if (db->scalar("SELECT 1 FROM pg_database WHERE datname = ?1", {name}).isNull()) {
            // As with the SQLite file, the final name appears only on a complete template, and the
            // remains of an interrupted build are dropped first.
            const QString building = name + QStringLiteral("_new");
            dropPostgresDatabase(building);
            if (!createPostgresDatabase(building, error))
                return {};
            if (!createDemo(server::Engine::Postgres, postgresAdminConnectString(building), scale, error))
                return {};
            // PostgreSQL refuses to rename a database that has connections, so those createDemo()
            // opened must be closed by now.
            db->execScript("ALTER DATABASE " + quoted(building) + " RENAME TO " + quoted(name));
        }
    } catch (const server::StorageError& e) {
        *error = e.message();
        return {};
    }
    ready.insert(name);
    return name;
}

} // namespace

// ---- engines and the cluster ----------------------------------------------------------

std::string engineName(const ::testing::TestParamInfo<server::Engine>& info)
{
    // Becomes the end of a parameterized test's name, from which currentEngine() reads the engine
    // back. The two must change together.
    return info.param == server::Engine::Postgres ? "Postgres" : "Sqlite";
}

bool throughService()
{
    // No test is current outside a running test, and a plain test has no parameter; both count as
    // direct. Suites instantiated with the prefix "Service" are named like "Service/OrderTest".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info && info->value_param() && QByteArray(info->test_suite_name()).startsWith("Service/");
}

server::Engine currentEngine()
{
    // Reads the engine from the test's name, so "Posts/Postgres" runs on PostgreSQL. A test
    // without a parameter runs on SQLite.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info && info->value_param() && QByteArray(info->name()).endsWith("/Postgres"))
        return server::Engine::Postgres;
    return server::Engine::Sqlite;
}

QString postgresRootCertificate()
{
    return cluster().rootCert;
}

QString postgresPort()
{
    return cluster().port;
}

bool postgresDeclaredUnavailable()
{
    // Any text that isn't empty counts, even "0".
    return !qEnvironmentVariableIsEmpty("TORVEKA_NO_POSTGRES");
}

QString postgresAdminConnectString(const QString& database, QString* problem)
{
    // An empty result means that no cluster is known, with the reason in `problem` if the caller
    // passed one. The string holds no password.
    const Cluster& c = cluster();
    if (!c.problem.isEmpty()) {
        if (problem)
            *problem = c.problem;
        return {};
    }
    return QStringLiteral("DRIVER={%1};SERVER=%2;PORT=%3;DATABASE=%4;UID=%5")
        .arg(QString::fromLatin1(server::kPostgresDriverName), c.host, c.port, database, c.admin);
}

bool createPostgresDatabase(const QString& name, QString* error)
{
    server::PostgresDb* db = admin(error);
    if (!db)
        return false;
    try {
        try {
            // Roles belong to the whole cluster, so test programs running side by side can both
            // find the role missing and both create it.
            if (db->scalar("SELECT 1 FROM pg_roles WHERE rolname = ?1", {kOwnerRole}).isNull())
                db->execScript("CREATE ROLE " + quoted(kOwnerRole) + " NOLOGIN");
        } catch (const server::StorageError& e) {
            // Another test program made it meanwhile.
            if (e.code() != u"42710" && e.code() != u"23505")
                throw;
        }
        // Encoding and locale can be chosen freely only when copying template0. Locale C sorts by
        // byte value, whatever the machine's own language settings.
        db->execScript("CREATE DATABASE " + quoted(name) + " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C' OWNER "
                       + quoted(kOwnerRole));
        return true;
    } catch (const server::StorageError& e) {
        *error = e.message();
        return false;
    }
}

void dropPostgresDatabase(const QString& name)
{
    QString error;
    // Clean-up that reports nothing: without a cluster or after an error the database just stays.
    // FORCE ends connections still open to it, which would otherwise make the drop fail.
    if (server::PostgresDb* db = admin(&error)) {
        try {
            db->execScript("DROP DATABASE IF EXISTS " + quoted(name) + " WITH (FORCE)");
        } catch (const server::StorageError&) {
        }
    }
}

// ---- the installation -----------------------------------------------------------------

ServerInstallation::ServerInstallation(server::Engine engine, int scale) : engine_(engine), scale_(scale)
{
    // The constructor reports a failure through ok() and error(), so a test has to check ok()
    // before it uses the installation.
    server::registerEmbeddedBackend();
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    if (engine_ == server::Engine::Sqlite) {
        const QString source = sqliteTemplate(scale_, &error_);
        if (source.isEmpty())
            return;
        path_ = dir_.filePath(QStringLiteral("wms.db"));
        ok_ = QFile::copy(source, path_);
        if (!ok_)
            error_ = QStringLiteral("cannot copy %1").arg(source);
        return;
    }
    const QString source = postgresTemplate(scale_, &error_);
    if (source.isEmpty())
        return;
    static int counter = 0;
    // The process number keeps test programs running at once apart, the counter the installations
    // within one: t4711_1, then t4711_2.
    database_ = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    try {
        admin(&error_)->execScript("CREATE DATABASE " + quoted(database_) + " TEMPLATE " + quoted(source)
                                   + copiedAsFiles() + " OWNER " + quoted(kOwnerRole));
        ok_ = true;
    } catch (const server::StorageError& e) {
        error_ = e.message();
        // An empty name tells the destructor that there is no database to drop.
        database_.clear();
    }
}

ServerInstallation::~ServerInstallation()
{
    // Its connections go before the database does.
    service_.reset();
    helper_.reset();
    // On SQLite both the list and database_ are empty, and the files lie in dir_.
    for (const QString& database : std::as_const(freshDatabases_))
        dropPostgresDatabase(database);
    if (!database_.isEmpty())
        dropPostgresDatabase(database_);
}

QString ServerInstallation::target() const
{
    return engine_ == server::Engine::Postgres ? postgresAdminConnectString(database_) : path_;
}

QString ServerInstallation::freshTarget(const QString& name)
{
    // On SQLite this is only a path, and nothing is created yet. On PostgreSQL an empty database
    // is made at once, such as t4711_1_second for "second", and dropped with this installation; a
    // name can therefore be used once per installation.
    if (engine_ == server::Engine::Sqlite)
        return dir_.filePath(name + QStringLiteral(".db"));
    const QString database = database_ + u'_' + name;
    QString error;
    EXPECT_TRUE(createPostgresDatabase(database, &error)) << error.toStdString();
    freshDatabases_ << database;
    return postgresAdminConnectString(database);
}

QString ServerInstallation::connectStringTo(const QString& target, const QString& uid, const QString& password) const
{
    if (engine_ == server::Engine::Postgres) {
        const Cluster& c = cluster();
        // Only the database name is taken from the target, which carries the administrator's user;
        // the given user and password take that user's place.
        return QStringLiteral("DRIVER={%1};SERVER=%2;PORT=%3;DATABASE=%4;UID=%5;PWD=%6")
            .arg(QString::fromLatin1(server::kPostgresDriverName), c.host, c.port,
                 platform::ConnectionParams::parse(target).database, platform::quoteConnectValue(uid),
                 platform::quoteConnectValue(password));
    }
    // For the embedded driver the file's path stands as the server, and the database name is the
    // same constant for each file.
    return QStringLiteral("DRIVER={%1};SERVER=%2;DATABASE=%3;UID=%4;PWD=%5")
        .arg(QString::fromLatin1(server::kEmbeddedDriverName), platform::quoteConnectValue(target),
             QString::fromLatin1(kDatabase), platform::quoteConnectValue(uid), platform::quoteConnectValue(password));
}

QString ServerInstallation::connectString(const QString& uid, const QString& password) const
{
    return connectStringTo(target(), uid, password);
}

QString ServerInstallation::driverSetting() const
{
    return engine_ == server::Engine::Postgres ? QString::fromLatin1(server::kPostgresDriverName)
                                               : QString::fromLatin1(server::kEmbeddedDriverName);
}

QString ServerInstallation::serverSetting() const
{
    // The port travels inside the server setting as a further key: host "db1" and port 5433 give
    // "db1;PORT=5433", which reads correctly after "SERVER=".
    if (engine_ == server::Engine::Postgres)
        return cluster().host + QStringLiteral(";PORT=") + cluster().port;
    return path_;
}

QString ServerInstallation::databaseSetting() const
{
    return engine_ == server::Engine::Postgres ? database_ : QString::fromLatin1(kDatabase);
}

std::unique_ptr<platform::Connection> ServerInstallation::open() const
{
    // Each call signs on a new session. A failure is recorded against the test and null returned,
    // so the caller must still check.
    platform::DbError error;
    auto connection = platform::OpenDatabase(signedOnConnectString(), &error);
    EXPECT_TRUE(connection) << error.description.toStdString();
    return connection;
}

namespace {

server::Session sessionOf(const QString& userId, const QString& userGroup, long accessLevel,
                          const QString& workstation)
{
    server::Session session;
    session.user = userId;
    session.group = userGroup;
    session.level = int(accessLevel);
    static int sessions = 0;
    // Callers that name no workstation get one each, TEST-1, TEST-2 and so on, counted over the
    // whole process.
    session.workstation = workstation.isEmpty() ? QStringLiteral("TEST-%1").arg(++sessions) : workstation;
    session.module = g_sAppModule;
    return session;
}

QString openSessionAt(const QString& target, const QString& userId, const QString& userGroup, long accessLevel,
                      const QString& workstation)
{
    QString error;
    // Unlike openSession(), this works on any target, not just this installation's database. An
    // empty token follows a recorded failure.
    const QString token =
        server::openSessionOn(target, sessionOf(userId, userGroup, accessLevel, workstation), &error);
    EXPECT_FALSE(token.isEmpty()) << error.toStdString();
    return token;
}

} // namespace

QString ServerInstallation::openSession(const QString& userId, const QString& userGroup, long accessLevel,
                                        const QString& workstation) const
{
    // Through the kept connection: on PostgreSQL a connection of its own for every
    // sign-on cost a backend's start each time.
    const server::Session session = sessionOf(userId, userGroup, accessLevel, workstation);
    QString token;
    try {
        onHelper([&](server::Db& db) {
            // onHelper() may run this whole block a second time after a lost connection, so the
            // session is made in one transaction and the token assigned afresh.
            db.begin(server::Access::Write);
            try {
                token = server::openSession(db, session, platform::now());
                db.commit();
            } catch (...) {
                // On PostgreSQL the connection is kept for later calls and must not stay inside a
                // failed transaction. The exception goes on to onHelper(), which decides about
                // another attempt.
                db.rollback();
                throw;
            }
        });
    } catch (const server::StorageError& e) {
        ADD_FAILURE() << "no session for " << userId.toStdString() << ": " << e.message().toStdString();
    } catch (const server::ProcedureError& e) {
        ADD_FAILURE() << "no session for " << userId.toStdString() << ": " << e.what();
    }
    return token;
}

// The result starts with a semicolon, ready to be appended to a connect string for the same
// target.
QString ServerInstallation::sessionKeyOn(const QString& target, const QString& userId)
{
    // The administrators' group every installation has from the start, whatever else it holds.
    return QStringLiteral(";SESSION=") + openSessionAt(target, userId, QStringLiteral("Default Admin"), 50, QString());
}

QString ServerInstallation::signedOnConnectString(const QString& userId, const QString& userGroup,
                                                  long accessLevel, const QString& workstation) const
{
    // Only PostgreSQL tests of a "Service/" suite go through the service. Their session is still
    // opened directly in the database; the token is what the service's connection presents.
    const QString base = throughService() && engine_ == server::Engine::Postgres ? serviceConnectString()
                                                                                 : connectString();
    return base + QStringLiteral(";SESSION=") + openSession(userId, userGroup, accessLevel, workstation);
}

void ServerInstallation::stopService() const
{
    service_.reset();
    servicePort_ = 0;
}

void ServerInstallation::restartService(int downMilliseconds) const
{
    // Saved before stopService() sets it to 0. Starting on the same port lets connect strings
    // handed out earlier reach the new service.
    const int port = servicePort_;
    stopService();
    QThread::msleep(static_cast<unsigned long>(downMilliseconds));
    startService(port);
}

void ServerInstallation::startService(int port) const
{
    const SiteCertificates& certificates = SiteCertificates::get();
    // Does nothing while a service runs, even if another port is asked for. Port 0 lets the system
    // pick a free one, which is read back after the start.
    if (!service_) {
        EXPECT_TRUE(certificates.ok());
        server::ServiceConfig config;
        config.listen = QStringLiteral("127.0.0.1:%1").arg(port);
        config.certificateFile = certificates.file("server.crt");
        config.keyFile = certificates.file("server.key");
        config.connectString = connectString();
        config.threads = 8;
        auto service = std::make_unique<server::Service>(config);
        QString why;
        // The service is kept only once it has started, so service_ stays null after a failure and
        // serviceConnectString() can tell.
        if (!service->start(&why)) {
            ADD_FAILURE() << "the site service does not start: " << why.toStdString();
            return;
        }
        servicePort_ = service->port();
        service_ = std::move(service);
    }
}

QString ServerInstallation::serviceConnectString() const
{
    const SiteCertificates& certificates = SiteCertificates::get();
    startService(0);
    // The failed start is already recorded against the test; the direct string lets the caller go
    // on.
    if (!service_)
        return connectString();
    return QStringLiteral("DRIVER={%1};SERVER=localhost:%2;CAFILE=%3")
        .arg(QLatin1String(platform::kServiceDriverName))
        .arg(servicePort_)
        .arg(platform::quoteConnectValue(certificates.file("ca.pem")));
}

QString ServerInstallation::programWorkstation()
{
    return g_sComputerName.isEmpty() ? QStringLiteral("TESTSTATION") : g_sComputerName;
}

void ServerInstallation::installAsSharedDatabase(const QString& userId, const QString& userGroup,
                                                 long accessLevel) const
{
    // The session in the connect string and the user, group and level in g_oLogin must describe
    // the same person, so they are set together here. The fixed workstation keeps the session's
    // station the one the program itself reports.
    g_sConnectString = signedOnConnectString(userId, userGroup, accessLevel, programWorkstation());
    platform::DbError error;
    g_oDatabase = platform::OpenDatabase(g_sConnectString, &error);
    EXPECT_TRUE(g_oDatabase) << error.description.toStdString();
    g_oLogin->setUser_ID(userId);
    g_oLogin->setUser_Group(userGroup);
    g_oLogin->setAccessLvl(accessLevel);
    g_oLogin->m_databaseName = QString::fromLatin1(kDatabase);
}

std::unique_ptr<server::Db> ServerInstallation::storage() const
{
    // A direct way into the database, without a user session. The caller owns the connection and
    // gets null, with a recorded failure, when it cannot be opened.
    QString error;
    auto db = server::openStorage(target(), false, 5000, &error);
    EXPECT_TRUE(db) << error.toStdString();
    return db;
}

template <typename Work>
auto ServerInstallation::onHelper(Work work) const -> decltype(work(std::declval<server::Db&>()))
{
    // SQLite opens and closes its storage for each piece of work, so no kept connection stands
    // beside those of the code under test.
    if (engine_ != server::Engine::Postgres) {
        auto db = storage();
        if (!db)
            throw server::StorageError(server::StorageError::Kind::Lost, QStringLiteral("no connection"));
        return work(*db);
    }
    // Held while the work runs, so threads take turns on the one connection.
    std::lock_guard lock(helperMutex_);
    // A connection a test ended (a backend terminated, the database restarted) is opened
    // again once.
    for (int attempt = 0;; ++attempt) {
        if (!helper_ || !helper_->connected())
            helper_ = storage();
        if (!helper_)
            throw server::StorageError(server::StorageError::Kind::Lost, QStringLiteral("no connection"));
        try {
            return work(*helper_);
        } catch (const server::StorageError& e) {
            // Other errors go straight to the caller. A lost connection is dropped and the work
            // run again on a new one; a second loss is passed on. Work given to onHelper() must
            // therefore bear being started twice.
            if (e.kind() != server::StorageError::Kind::Lost || attempt > 0)
                throw;
            helper_.reset();
        }
    }
}

bool ServerInstallation::exec(const QByteArray& sql, const QVariantList& binds) const
{
    try {
        onHelper([&](server::Db& db) { db.exec(sql, binds); });
        return true;
    } catch (const server::StorageError& e) {
        ADD_FAILURE() << e.message().toStdString() << "\n" << sql.toStdString();
        return false;
    }
}

platform::ResultTable ServerInstallation::query(const QByteArray& sql, const QVariantList& binds) const
{
    try {
        return onHelper([&](server::Db& db) { return db.query(sql, binds); });
    } catch (const server::StorageError& e) {
        // The empty table returned here looks like a query without rows; only the recorded failure
        // tells them apart.
        ADD_FAILURE() << e.message().toStdString() << "\n" << sql.toStdString();
        return {};
    }
}

QVariant ServerInstallation::scalar(const QByteArray& sql, const QVariantList& binds) const
{
    const platform::ResultTable table = query(sql, binds);
    // A null value means no row, a NULL in the first column or a failed query.
    return table.rows.isEmpty() ? QVariant() : table.rows.first().value(0);
}

namespace {

// The group and level of a user of the installation; false (a test failure) for none.
bool groupOf(const ServerInstallation& installation, const QString& userId, QString* group, int* level)
{
    // The left join keeps a user whose group has no row of its own; the level is then NULL and
    // read as 0.
    const platform::ResultTable found =
        installation.query("SELECT u.user_group, g.access_level FROM app_user u"
                           " LEFT JOIN user_group g ON g.user_group = u.user_group WHERE u.user_id = ?1",
                           {userId});
    EXPECT_FALSE(found.rows.isEmpty()) << userId.toStdString() << " is no user of the installation";
    if (found.rows.isEmpty())
        return false;
    *group = found.rows.first().value(0).toString();
    *level = found.rows.first().value(1).toInt();
    return true;
}

} // namespace

std::unique_ptr<platform::Connection> ServerInstallation::openAs(const QString& userId,
                                                                 const QString& workstation) const
{
    QString group;
    int level = 0;
    // Opens a second connection beside the program's: g_oDatabase and g_oLogin keep their user,
    // unlike with signOnAs().
    if (!groupOf(*this, userId, &group, &level))
        return nullptr;
    platform::DbError error;
    auto connection = platform::OpenDatabase(signedOnConnectString(userId, group, level, workstation), &error);
    EXPECT_TRUE(connection) << error.description.toStdString();
    return connection;
}

void ServerTest::signOnAs(const QString& userId)
{
    QString group;
    int level = 0;
    // An unknown user is a test failure and leaves the present sign-on in place.
    if (groupOf(*installation_, userId, &group, &level))
        installation_->installAsSharedDatabase(userId, group, level);
}

ServerTest::ActingAs::ActingAs(ServerTest& test, const QString& userId) : test_(test)
{
    // before_ stays empty when the user is already signed on, and the destructor then has nothing
    // to undo.
    if (userId.compare(g_oLogin->User_ID(), Qt::CaseInsensitive) == 0)
        return;
    before_ = g_oLogin->User_ID();
    test_.signOnAs(userId);
}

ServerTest::ActingAs::~ActingAs()
{
    // Signs the earlier user on anew, with a new session and the group and level the tables hold
    // now, rather than bringing back the old session.
    if (!before_.isEmpty())
        test_.signOnAs(before_);
}

std::unique_ptr<platform::Recordset> ServerTest::executeAsMaker(const QString& call)
{
    server::ParsedCall parsed;
    server::CallTextError error;
    QString maker;
    server::RegisteredProcedure entry;
    // Looks for the argument in which the call names its user. Text that does not parse or names
    // no registered procedure leaves `maker` empty and is still executed below.
    if (server::parseCallText(call, &parsed, &error) && server::findProcedure(parsed.name, &entry)) {
        const server::Args args(parsed.arguments);
        // The positions count from 1 and the arguments from 0, so position 5 is argument 4. The
        // first that isn't NULL is taken.
        for (int position : entry.rights.actorPositions(args.count()))
            if (!args.isNull(position - 1)) {
                maker = args.text(position - 1).trimmed();
                break;
            }
    }
    const bool known =
        !maker.isEmpty() && !installation_->query("SELECT 1 FROM app_user WHERE user_id = ?1", {maker}).rows.isEmpty();
    // With no known maker this names the present user, which makes ActingAs do nothing. Otherwise
    // the earlier user is signed on again as the function returns, before the caller reads the
    // rows.
    ActingAs as(*this, known ? maker : g_oLogin->User_ID());
    return ExecuteSQL(call);
}

void ServerTest::SetUp()
{
    const server::Engine engine = currentEngine();
    // Has to come before the installation is made, which would already need the cluster.
    TORVEKA_SKIP_WITHOUT_POSTGRES(engine);
    installation_ = std::make_unique<ServerInstallation>(engine);
    ASSERT_TRUE(installation_->ok()) << installation_->error().toStdString();
    installation_->installAsSharedDatabase();
    ASSERT_TRUE(g_oDatabase);
}

QVariantMap ServerTest::firstRow(const QString& call)
{
    auto rs = ExecuteSQL(call);
    EXPECT_TRUE(rs) << call.toStdString();
    QVariantMap row;
    // Without a row the map is empty. Of two columns with the same name the later one wins.
    if (rs && !rs->Eof())
        for (int i = 0; i < rs->FieldCount(); ++i)
            row.insert(rs->FieldName(i), rs->Fields(i));
    return row;
}

QStringList ServerTest::columnValues(const QString& call, const QString& name)
{
    auto rs = ExecuteSQL(call);
    EXPECT_TRUE(rs) << call.toStdString();
    QStringList values;
    for (; rs && !rs->Eof(); rs->MoveNext())
        values << rs->Text(name);
    return values;
}

int ServerTest::rowCount(const QString& call)
{
    auto rs = ExecuteSQL(call);
    EXPECT_TRUE(rs) << call.toStdString();
    // -1 marks a call that failed, as 0 is a valid count.
    return rs ? int(rs->table().rows.size()) : -1;
}

} // namespace testsupport
