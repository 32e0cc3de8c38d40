// The real program started the way a user starts it: a fresh demo installation made by
// the installation tool in a program folder of its own (in its SQLite file, or in a
// database of the PostgreSQL cluster), then `torveka-zev TORVEKAWMS ADMIN <password>`.
// The program signs on by itself, and its test hook writes the window title and the
// status-bar panels (and a screenshot) before it ends.

#include "server/Storage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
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
        if (!database_.isEmpty())
            testsupport::dropPostgresDatabase(database_);
    }
    QString database_;
};

TEST_P(SignOnE2E, CommandLineSignsOnAndShowsTheMainWindow)
{
    TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
    const bool postgres = GetParam() == server::Engine::Postgres;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir bin(QStringLiteral(TORVEKA_BIN_DIR));
    const QString program = folder.filePath(QStringLiteral("torveka-zev"));
    ASSERT_TRUE(QFile::copy(bin.filePath(QStringLiteral("torveka-zev")), program));
    for (const char* runTime : {"RURidez", "Reports", "Wav", "Image", "Help"})
        ASSERT_TRUE(copyTree(bin.filePath(QLatin1String(runTime)), folder.filePath(QLatin1String(runTime))));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEKA_REGISTRY_FILE"), folder.filePath(QStringLiteral("registry.ini")));
    // An error log of the run stays with it, not in the user's own log folder.
    env.insert(QStringLiteral("XDG_STATE_HOME"), folder.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("TORVEKA_ADMIN_PASSWORD"), kPassword);

    QStringList demo{QStringLiteral("demo"), folder.path(), QStringLiteral("--password-rounds"), QStringLiteral("1000")};
    QString target = folder.filePath(QStringLiteral("Data/torveka.db"));
    QString database = QStringLiteral("torvekawms");
    if (postgres) {
        // A database of its own, and accounts of its own: the cluster's roles are shared
        // with the tests running beside this one.
        const QString suffix = QString::number(QCoreApplication::applicationPid());
        database = database_ = QStringLiteral("e2e_") + suffix;
        QString error;
        ASSERT_TRUE(testsupport::createPostgresDatabase(database_, &error)) << error.toStdString();
        target = testsupport::postgresAdminConnectString(database_);
        demo << QStringLiteral("--connect") << target << QStringLiteral("--check-account")
             << QStringLiteral("e2e_chk_") + suffix << QStringLiteral("--main-account") << QStringLiteral("e2e_dbo_") + suffix;
    }
    QProcess init;
    init.setProcessEnvironment(env);
    init.start(bin.filePath(QStringLiteral("torveka-server")), demo);
    ASSERT_TRUE(init.waitForFinished(60000));
    ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("TORVEKAWMS.INI"))));

    const QString stateFile = folder.filePath(QStringLiteral("state.txt"));
    env.remove(QStringLiteral("TORVEKA_ADMIN_PASSWORD"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TORVEKA_PAUSE_SCALE"), QStringLiteral("0"));
    env.insert(QStringLiteral("TORVEKA_E2E_STATE"), stateFile);
    QProcess run;
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(folder.path());
    run.start(program, {QStringLiteral("TORVEKAWMS"), QStringLiteral("ADMIN"), kPassword});
    ASSERT_TRUE(run.waitForFinished(90000)) << "the program did not end";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    const QMap<QString, QString> state = readState(stateFile);
    EXPECT_EQ(state.value(QStringLiteral("user")), QStringLiteral("ADMIN"));
    EXPECT_EQ(state.value(QStringLiteral("panel1")), QStringLiteral("Current: System Administrator"));
    EXPECT_EQ(state.value(QStringLiteral("panel5")), QStringLiteral("Database: ") + database);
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
    auto db = server::openStorage(target, false, 5000, &why);
    ASSERT_TRUE(db) << why.toStdString();
    EXPECT_FALSE(db->scalar("SELECT last_login_at FROM app_user WHERE user_id = 'ADMIN'").isNull());
    EXPECT_FALSE(db->scalar("SELECT login_time FROM user_session WHERE user_id = 'ADMIN' AND module_code = 'ZEV'")
                     .isNull());
    EXPECT_EQ(db->scalar("SELECT failed_attempts FROM app_user WHERE user_id = 'ADMIN'").toInt(), 0);
}

TORVEKA_ON_BOTH_ENGINES(SignOnE2E);

} // namespace
