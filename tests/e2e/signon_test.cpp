// The real program started the way a user starts it: a fresh demo installation made by
// the installation tool in a program folder of its own (in its SQLite file, or in a
// database of the PostgreSQL cluster), then `torveka-zev TORVEKAWMS ADMIN <password>`.
// The program signs on by itself, and its test hook writes the window title and the
// status-bar panels (and a screenshot) before it ends.

#include "platform/Database.h"
#include "platform/Settings.h"
#include "server/Storage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/SiteCertificates.h"
#include "tests/support/WaitLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("E2EPASS1");

bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

QMap<QString, QString> readState(const QString& path)
{
    QMap<QString, QString> state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return state;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const int eq = line.indexOf(u'=');
        if (eq > 0)
            state.insert(line.left(eq), line.mid(eq + 1));
    }
    return state;
}

class SignOnE2E : public ::testing::TestWithParam<server::Engine> {
protected:
    void TearDown() override
    {
        if (service_.state() != QProcess::NotRunning) {
            service_.terminate();
            testsupport::processFinishes(service_, 20000);
        }
        if (!database_.isEmpty())
            testsupport::dropPostgresDatabase(database_);
    }

    // A program folder of its own with the program and its run-time folders, and the
    // environment its runs get.
    void makeProgramFolder(const QString& folder)
    {
        const QDir bin(QStringLiteral(TORVEKA_BIN_DIR));
        ASSERT_TRUE(QFile::copy(bin.filePath(QStringLiteral("torveka-zev")), QDir(folder).filePath(QStringLiteral("torveka-zev"))));
        for (const char* runTime : {"RURidez", "Reports", "Wav", "Image", "Help"})
            ASSERT_TRUE(copyTree(bin.filePath(QLatin1String(runTime)), QDir(folder).filePath(QLatin1String(runTime))));
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("TORVEKA_REGISTRY_FILE"), QDir(folder).filePath(QStringLiteral("registry.ini")));
        // An error log of the run stays with it, not in the user's own log folder.
        env_.insert(QStringLiteral("XDG_STATE_HOME"), QDir(folder).filePath(QStringLiteral("state")));
    }

    // The demo installation made by the installation tool for `folder` (its settings file
    // there), in its SQLite file or in a database of the PostgreSQL cluster of its own.
    void makeDemo(const QString& folder)
    {
        QProcessEnvironment env = env_;
        env.insert(QStringLiteral("TORVEKA_ADMIN_PASSWORD"), kPassword);
        QStringList demo{QStringLiteral("demo"), folder, QStringLiteral("--password-rounds"), QStringLiteral("1000")};
        target_ = QDir(folder).filePath(QStringLiteral("Data/torveka.db"));
        database_ = QString();
        databaseName_ = QStringLiteral("torvekawms");
        if (GetParam() == server::Engine::Postgres) {
            // A database of its own, and accounts of its own: the cluster's roles are shared
            // with the tests running beside this one.
            const QString suffix = QString::number(QCoreApplication::applicationPid());
            databaseName_ = database_ = QStringLiteral("e2e_") + suffix;
            QString error;
            testsupport::dropPostgresDatabase(database_);
            ASSERT_TRUE(testsupport::createPostgresDatabase(database_, &error)) << error.toStdString();
            target_ = testsupport::postgresAdminConnectString(database_);
            demo << QStringLiteral("--connect") << target_ << QStringLiteral("--check-account")
                 << QStringLiteral("e2e_chk_") + suffix << QStringLiteral("--main-account")
                 << QStringLiteral("e2e_dbo_") + suffix;
        }
        QProcess init;
        init.setProcessEnvironment(env);
        init.start(QDir(QStringLiteral(TORVEKA_BIN_DIR)).filePath(QStringLiteral("torveka-server")), demo);
        ASSERT_TRUE(testsupport::processFinishes(init, 60000));
        ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
        ASSERT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("TORVEKAWMS.INI"))));
    }

    // Both: false after a fatal failure.
    bool makeDemoFolder(const QTemporaryDir& folder)
    {
        EXPECT_TRUE(folder.isValid());
        makeProgramFolder(folder.path());
        if (!HasFatalFailure())
            makeDemo(folder.path());
        return folder.isValid() && !HasFatalFailure();
    }

    // `torveka-zev TORVEKAWMS ADMIN <password>` in `folder`: what its test hook wrote.
    QMap<QString, QString> signOn(const QString& folder)
    {
        const QString stateFile = QDir(folder).filePath(QStringLiteral("state.txt"));
        QProcessEnvironment env = env_;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TORVEKA_PAUSE_SCALE"), QStringLiteral("0"));
        env.insert(QStringLiteral("TORVEKA_E2E_STATE"), stateFile);
        QProcess run;
        run.setProcessEnvironment(env);
        run.setWorkingDirectory(folder);
        run.start(QDir(folder).filePath(QStringLiteral("torveka-zev")),
                  {QStringLiteral("TORVEKAWMS"), QStringLiteral("ADMIN"), kPassword});
        EXPECT_TRUE(testsupport::processFinishes(run, 90000)) << "the program did not end";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        return readState(stateFile);
    }

    QProcessEnvironment env_;
    QString target_;
    QString database_;
    QString databaseName_;
    QProcess service_;
};

TEST_P(SignOnE2E, CommandLineSignsOnAndShowsTheMainWindow)
{
    TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
    const bool postgres = GetParam() == server::Engine::Postgres;
    QTemporaryDir folder;
    if (!makeDemoFolder(folder))
        return;

    const QMap<QString, QString> state = signOn(folder.path());
    EXPECT_EQ(state.value(QStringLiteral("user")), QStringLiteral("ADMIN"));
    EXPECT_EQ(state.value(QStringLiteral("panel1")), QStringLiteral("Current: System Administrator"));
    EXPECT_EQ(state.value(QStringLiteral("panel5")), QStringLiteral("Database: ") + databaseName_);
    EXPECT_TRUE(state.value(QStringLiteral("title")).startsWith(QStringLiteral("TORVEKA Warehouse Management System (")));

    const QString screenshot = folder.filePath(QStringLiteral("state.png"));
    EXPECT_TRUE(QFile::exists(screenshot));
    QDir().mkpath(QStringLiteral(TORVEKA_E2E_ARTIFACTS));
    const QString kept = QDir(QStringLiteral(TORVEKA_E2E_ARTIFACTS))
                             .filePath(postgres ? QStringLiteral("signon_main_window_postgres.png")
                                                : QStringLiteral("signon_main_window.png"));
    QFile::remove(kept);
    QFile::copy(screenshot, kept);

    // The server recorded the sign-on.
    QString why;
    auto db = server::openStorage(target_, false, 5000, &why);
    ASSERT_TRUE(db) << why.toStdString();
    EXPECT_FALSE(db->scalar("SELECT last_login_at FROM app_user WHERE user_id = 'ADMIN'").isNull());
    EXPECT_FALSE(db->scalar("SELECT login_time FROM user_session WHERE user_id = 'ADMIN' AND module_code = 'ZEV'")
                     .isNull());
    EXPECT_EQ(db->scalar("SELECT failed_attempts FROM app_user WHERE user_id = 'ADMIN'").toInt(), 0);
}

// The settings file docs/installation.md gives a site's workstation (Tier 3), taken from
// the page word for word but for the service's address: the real program signs on through
// a real site service (`torveka-server serve`) on the demo installation. The file holds
// no account, no password and no cipher filler, and needs none.
TEST_P(SignOnE2E, ASiteWorkstationStartsWithTheDocumentedSettingsFile)
{
    TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
    QFile page(QString::fromUtf8(TORVEKA_SOURCE_DIR "/docs/installation.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype tier = text.indexOf(QLatin1String("### Tier 3: workstations"));
    ASSERT_GE(tier, 0);
    const qsizetype open = text.indexOf(QLatin1String("```ini\n"), tier);
    const qsizetype close = text.indexOf(QLatin1String("```"), open + 7);
    ASSERT_TRUE(open > 0 && close > open);
    const QString documented = text.mid(open + 7, close - open - 7);
    for (const char* secret : {"PSWD", "PWD", "CIPHER_FILLER", "UID"})
        EXPECT_FALSE(documented.contains(QLatin1String(secret))) << secret;
    ASSERT_TRUE(documented.contains(QLatin1String("wms.site.lan:7443")));

    // The site: the demo installation and its service, with the test's certificates.
    QTemporaryDir site;
    if (!makeDemoFolder(site))
        return;
    const QString settings = QDir(site.path()).filePath(QStringLiteral("TORVEKAWMS.INI"));
    const auto setting = [&](const char* key) {
        return Read_INI_Setting(settings, QStringLiteral("DATABASE"), QLatin1String(key), QString());
    };
    const QString connect = QStringLiteral("DRIVER={%1};SERVER=%2;DATABASE=%3;UID=%4;PWD=%5")
                                .arg(setting("DRIVER"), GetParam() == server::Engine::Postgres
                                                            ? setting("SERVER")
                                                            : QDir(site.path()).filePath(QStringLiteral("Data/torveka.db")),
                                     setting("APPLICATION_DB"), setting("DATABASE_UID"),
                                     platform::quoteConnectValue(setting("DATABASE_PSWD")));
    const testsupport::SiteCertificates& certificates = testsupport::SiteCertificates::get();
    ASSERT_TRUE(certificates.ok());
    const QString config = QDir(site.path()).filePath(QStringLiteral("server.ini"));
    {
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(("[service]\nlisten = 127.0.0.1:0\ncertificate = " + certificates.file("server.crt") + "\nkey = "
                    + certificates.file("server.key") + "\nthreads = 4\n[database]\nconnect = " + connect + "\n")
                       .toUtf8());
    }
    service_.start(QDir(QStringLiteral(TORVEKA_BIN_DIR)).filePath(QStringLiteral("torveka-server")),
                   {QStringLiteral("serve"), QStringLiteral("--config"), config});
    ASSERT_TRUE(testsupport::processStarts(service_, 30000));
    const QRegularExpression serving(QStringLiteral("on port (\\d+)\\."));
    QString said;
    int port = 0;
    for (testsupport::WaitDeadline serves(30000); port == 0 && !serves.hasExpired();) {
        service_.waitForReadyRead(static_cast<int>(std::clamp<qint64>(serves.remaining(), 1, 1000)));
        said += QString::fromUtf8(service_.readAllStandardOutput());
        const auto match = serving.match(said);
        if (match.hasMatch())
            port = match.captured(1).toInt();
        if (service_.state() == QProcess::NotRunning)
            break;
    }
    ASSERT_NE(port, 0) << said.toStdString() << service_.readAllStandardError().toStdString();

    // The workstation: the program, the site's CA certificate where the file names it,
    // and the file.
    QTemporaryDir workstation;
    ASSERT_TRUE(workstation.isValid());
    makeProgramFolder(workstation.path());
    ASSERT_TRUE(QDir(workstation.path()).mkpath(QStringLiteral("Data")));
    ASSERT_TRUE(QFile::copy(certificates.file("ca.pem"), QDir(workstation.path()).filePath(QStringLiteral("Data/site-ca.pem"))));
    {
        QFile file(QDir(workstation.path()).filePath(QStringLiteral("TORVEKAWMS.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString(documented).replace(QLatin1String("wms.site.lan:7443"), QStringLiteral("localhost:%1").arg(port)).toUtf8());
    }
    const QMap<QString, QString> state = signOn(workstation.path());
    EXPECT_EQ(state.value(QStringLiteral("user")), QStringLiteral("ADMIN"));
    EXPECT_EQ(state.value(QStringLiteral("panel1")), QStringLiteral("Current: System Administrator"));
    EXPECT_FALSE(QFileInfo::exists(QDir(workstation.path()).filePath(QStringLiteral("Data/torveka.db"))))
        << "the workstation holds no installation";
}

TORVEKA_ON_BOTH_ENGINES(SignOnE2E);

} // namespace
