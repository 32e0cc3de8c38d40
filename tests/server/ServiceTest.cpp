// The site service: `torveka-server serve` runs as a process of its own on the test's
// installation, with a certificate of a CA made for the test, and workstations reach it
// by "DRIVER={TORVEKA Server}" with no database account. Calls answer as they do in
// process; the sign-on, the session's rights and TLS are checked over the wire.

#include "platform/Database.h"
#include "server/procedures/SignOn.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// A namespace of its own: the test program is built in unity batches.
namespace servicetest {
namespace {

using platform::DbError;

constexpr char kCipher[] = "0123456789ABCDEF0123456789ABCDEF";

bool run(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << ": "
                      << process.readAll().toStdString();
        return false;
    }
    return true;
}

// A CA and a certificate it issued for localhost and 127.0.0.1, and a second CA that
// issued nothing of the service's: made once per test program.
class Certificates {
public:
    static const Certificates& get()
    {
        static Certificates made;
        return made;
    }
    QString file(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    bool ok() const { return ok_; }

private:
    Certificates()
    {
        const QString folder = dir_.path();
        const QStringList key = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        QFile ext(file("server.ext"));
        ok_ = ext.open(QIODevice::WriteOnly)
              && ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n") > 0;
        ext.close();
        for (const char* ca : {"ca", "other-ca"})
            ok_ = ok_
                  && run(QStringLiteral("openssl"),
                         QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key
                             + QStringList{QStringLiteral("-keyout"), QStringLiteral("%1.key").arg(QLatin1String(ca)),
                                           QStringLiteral("-out"), QStringLiteral("%1.pem").arg(QLatin1String(ca)),
                                           QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                           QStringLiteral("/CN=Test site %1").arg(QLatin1String(ca))},
                         folder);
        ok_ = ok_
              && run(QStringLiteral("openssl"),
                     QStringList{QStringLiteral("req")} + key
                         + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                       QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
                     folder)
              && run(QStringLiteral("openssl"),
                     {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                      QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                      QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.crt"),
                      QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
                     folder);
    }
    QTemporaryDir dir_;
    bool ok_ = false;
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

QByteArray configText(const QString& connect, const QByteArray& listen = "127.0.0.1:0")
{
    const Certificates& c = Certificates::get();
    return "# the test's service\n[service]\nlisten = " + listen + "\ncertificate = " + c.file("server.crt").toUtf8()
           + "\nkey = " + c.file("server.key").toUtf8() + "\nthreads = 8\n\n[database]\nconnect = " + connect.toUtf8()
           + "\n";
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
    void startService(const QString& listen)
    {
        const QString config = writeConfig(installation_->folder(),
                                           configText(installation_->connectString(), listen.toUtf8()));
        service_.setProcessChannelMode(QProcess::SeparateChannels);
        service_.start(QStringLiteral(TORVEKA_SERVER_TOOL), {QStringLiteral("serve"), QStringLiteral("--config"), config});
        ASSERT_TRUE(service_.waitForStarted());
        const QRegularExpression serving(QStringLiteral("on port (\\d+)\\."));
        QString said;
        port_ = 0;
        while (port_ == 0 && service_.waitForReadyRead(30000)) {
            said += QString::fromUtf8(service_.readAllStandardOutput());
            const auto match = serving.match(said);
            if (match.hasMatch())
                port_ = match.captured(1).toInt();
        }
        ASSERT_NE(port_, 0) << said.toStdString() << service_.readAllStandardError().toStdString();
    }

    void TearDown() override
    {
        if (service_.state() != QProcess::NotRunning) {
            service_.terminate();
            EXPECT_TRUE(service_.waitForFinished(20000));
            EXPECT_EQ(service_.exitCode(), 0) << service_.readAllStandardError().toStdString();
        }
    }

    // A workstation's connection string for the service: no account, no password.
    QString serviceString(const QString& more = QString(), const char* ca = "ca.pem") const
    {
        return QStringLiteral("DRIVER={TORVEKA Server};SERVER=localhost:%1;CAFILE=%2%3")
            .arg(port_)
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

    QProcess service_;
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

TORVEKA_ON_BOTH_ENGINES(ServiceTest);

// TLS is checked by the workstation: a certificate of another CA, a name the certificate
// does not carry, no CA named: each refuses the connection with 3151 and a reason.
TEST_F(ServiceTest, TheWorkstationRefusesAServiceItCannotVerify)
{
    struct Case {
        const char* name;
        QString connect;
        const char* says;
    };
    const Case cases[] = {
        {"another CA", serviceString(QString(), "other-ca.pem"), "certificate"},
        {"another name", serviceString(QStringLiteral(";SERVERNAME=wms.elsewhere.lan")), "certificate"},
        {"no CA named", QStringLiteral("DRIVER={TORVEKA Server};SERVER=localhost:%1").arg(port_), "CAFILE"},
        {"no service named", QStringLiteral("DRIVER={TORVEKA Server};CAFILE=x.pem"), "SERVER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DbError error;
        EXPECT_FALSE(platform::OpenDatabase(c.connect + QStringLiteral(";CONNECT_TIMEOUT=3"), &error));
        EXPECT_EQ(error.number, platform::kErrOdbcConnectFailed);
        EXPECT_TRUE(error.description.contains(QLatin1String(c.says))) << error.description.toStdString();
        EXPECT_EQ(error.source, QStringLiteral("TORVEKA Server"));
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
