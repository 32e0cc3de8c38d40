// The installation as a file and as a database someone else may have touched: how it is
// made (owner-only, atomically, also by two runs at once), what is left alone (a file
// that is not an installation), refused (a newer schema) or read only (a file nobody may
// write), and a lock met while a connection opens.

#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Storage.h"
#include "tests/support/ServerFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::DbError;
using server::Engine;
using testsupport::ServerInstallation;

constexpr const char* kUid = "filetester";
constexpr const char* kPwd = "file pass";

QString connectTo(const QString& file)
{
    return QStringLiteral("DRIVER={TORVEKA Embedded};SERVER=%1;DATABASE=filetest;UID=%2;PWD=%3")
        .arg(file, QString::fromLatin1(kUid), QString::fromLatin1(kPwd));
}

bool createAt(const QString& file, QString* error)
{
    server::InstallationOptions options;
    options.databaseName = QStringLiteral("filetest");
    options.accounts = {{QString::fromLatin1(kUid), QString::fromLatin1(kPwd)}};
    options.passwordIterations = ServerInstallation::kPasswordRounds;
    return server::createInstallation(file, options, error);
}

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QByteArray fingerprint(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class InstallationFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server::registerEmbeddedBackend(); }
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        server::setBusyTimeout(5000);
    }
    void TearDown() override { server::setBusyTimeout(5000); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Runs of the tool at once: exactly one says it created the installation, the others
    // that it exists.
    template <size_t N>
    static void expectOneCreated(QProcess (&runs)[N])
    {
        int created = 0;
        for (QProcess& run : runs) {
            ASSERT_TRUE(run.waitForFinished(300000));
            const QString output = QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
            if (run.exitCode() == 0) {
                ++created;
                EXPECT_TRUE(output.startsWith(QStringLiteral("Created"))) << output.toStdString();
            } else {
                EXPECT_TRUE(output.contains(QStringLiteral("exists already"))) << output.toStdString();
            }
        }
        EXPECT_EQ(created, 1);
    }

    QTemporaryDir dir_;
};

// Two runs of `torveka-server init` at once on one file: one creates it, the other says
// it exists; the file is a whole installation, owner-only, and nothing else is left.
TEST_F(InstallationFileTest, InitRunTwiceAtOnceCreatesOneOwnerOnlyFile)
{
    const QString target = path(QStringLiteral("twice.db"));
    const QString passwords = path(QStringLiteral("passwords.txt"));
    {
        QFile file(passwords);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("file pass\n");
    }
    QProcess runs[2];
    for (QProcess& run : runs)
        run.start(QStringLiteral(TORVEKA_SERVER_TOOL),
                  {QStringLiteral("init"), target, QStringLiteral("--database"), QStringLiteral("filetest"),
                   QStringLiteral("--account"), QString::fromLatin1(kUid), QStringLiteral("--password-file"), passwords});
    expectOneCreated(runs);
    EXPECT_EQ(modeOf(target), 0600);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{QStringLiteral("passwords.txt"),
                                                                      QStringLiteral("twice.db")}));
    DbError error;
    EXPECT_TRUE(platform::OpenDatabase(connectTo(target), &error)) << error.description.toStdString();
}

// Ten runs of `torveka-server demo` at once in one program folder: one creates the
// installation, the others say it exists, and its settings file is always left.
TEST_F(InstallationFileTest, DemoRunTenTimesAtOnceLeavesOneWholeInstallation)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TORVEKA_ADMIN_PASSWORD"), QStringLiteral("demo123"));
    QProcess runs[10];
    for (QProcess& run : runs) {
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral(TORVEKA_SERVER_TOOL),
                  {QStringLiteral("demo"), dir_.path(), QStringLiteral("--password-rounds"), QStringLiteral("1000")});
    }
    expectOneCreated(runs);
    const QString settings = path(QStringLiteral("TORVEKAWMS.INI"));
    ASSERT_TRUE(QFileInfo::exists(settings));
    EXPECT_EQ(modeOf(settings), 0600);
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("DATABASE_PSWD=")) << text.toStdString();
    EXPECT_FALSE(text.contains("CIPHER_FILLER")) << "the cipher's filler is the program's own";
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Data/torveka.db"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".TORVEKAWMS.demo.lock"))));
}

// `torveka-server limits` shows the waits an installation gives its workstations and
// changes them; a value that is no number of seconds is refused.
TEST_F(InstallationFileTest, LimitsAreShownAndSetByTheTool)
{
    const QString target = path(QStringLiteral("limits.db"));
    QString why;
    ASSERT_TRUE(createAt(target, &why)) << why.toStdString();
    auto tool = [&](const QStringList& options) {
        QProcess run;
        run.start(QStringLiteral(TORVEKA_SERVER_TOOL), QStringList{QStringLiteral("limits"), target} + options);
        run.waitForFinished(60000);
        return std::pair{run.exitCode(), QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError())};
    };
    EXPECT_EQ(tool({}), std::pair(0, QStringLiteral("Lock wait: 5 (default) s; idle transaction: 30 (default) s.\n")));
    EXPECT_EQ(tool({QStringLiteral("--lock-wait"), QStringLiteral("12"), QStringLiteral("--idle-transaction"),
                    QStringLiteral("90")}),
              std::pair(0, QStringLiteral("Lock wait: 12 s; idle transaction: 90 s.\n")));
    EXPECT_EQ(tool({QStringLiteral("--lock-wait"), QStringLiteral("soon")}).first, 2);
    EXPECT_EQ(tool({}).second, QStringLiteral("Lock wait: 12 s; idle transaction: 90 s.\n"));
}

// Whole lines from standard input: a long password stays one account's, and a line
// beyond what the tool takes is refused before anything is made.
TEST_F(InstallationFileTest, InitReadsWholePasswordLinesAndRefusesOverlongOnes)
{
    const QString longPassword(1500, u'p');
    const QString target = path(QStringLiteral("lines.db"));
    QProcess run;
    run.start(QStringLiteral(TORVEKA_SERVER_TOOL),
              {QStringLiteral("init"), target, QStringLiteral("--database"), QStringLiteral("filetest"),
               QStringLiteral("--account"), QStringLiteral("first"), QStringLiteral("--account"), QString::fromLatin1(kUid)});
    run.write(longPassword.toUtf8() + "\n" + kPwd + "\n");
    run.closeWriteChannel();
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    DbError error;
    EXPECT_TRUE(platform::OpenDatabase(connectTo(target), &error)) << error.description.toStdString();
    QString first = connectTo(target);
    first.replace(QStringLiteral("UID=filetester;PWD=file pass"), QStringLiteral("UID=first;PWD=") + longPassword);
    EXPECT_TRUE(platform::OpenDatabase(first, &error)) << error.description.toStdString();

    const QString refused = path(QStringLiteral("refused.db"));
    QProcess overlong;
    overlong.start(QStringLiteral(TORVEKA_SERVER_TOOL),
                   {QStringLiteral("init"), refused, QStringLiteral("--database"), QStringLiteral("filetest"),
                    QStringLiteral("--account"), QStringLiteral("first"), QStringLiteral("--account"),
                    QString::fromLatin1(kUid)});
    overlong.write(QByteArray(5000, 'x') + "\n" + kPwd + "\n");
    overlong.closeWriteChannel();
    ASSERT_TRUE(overlong.waitForFinished(120000));
    EXPECT_EQ(overlong.exitCode(), 1);
    EXPECT_TRUE(overlong.readAllStandardError().contains("longer than 4096 bytes"));
    EXPECT_FALSE(QFile::exists(refused));
}

// A file that is no installation of ours is refused as it stands: not a byte changed,
// no journal files made beside it.
TEST_F(InstallationFileTest, AFileThatIsNoInstallationIsLeftUnchanged)
{
    const QString empty = path(QStringLiteral("empty.db"));
    const QString foreign = path(QStringLiteral("foreign.db"));
    const QString junk = path(QStringLiteral("junk.db"));
    QFile(empty).open(QIODevice::WriteOnly);
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    {
        // Another program's database, in the journal mode it chose.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(foreign).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE stuff (x TEXT); INSERT INTO stuff VALUES ('keep');", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    for (const QString& file : {empty, foreign, junk}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray before = fingerprint(file);
        DbError dbError;
        EXPECT_FALSE(platform::OpenDatabase(connectTo(file), &dbError));
        EXPECT_EQ(dbError.number, platform::kErrOdbcConnectFailed);
        QString error;
        EXPECT_FALSE(server::openInstallation(file, &error));
        int applied = 0;
        EXPECT_FALSE(server::migrateInstallation(file, &applied, &error));
        EXPECT_EQ(fingerprint(file), before);
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-shm")));
    }
}

// A file on a read-only disk (or that nobody may write): the workstation reads it, and
// every write is refused with a message that says why; the file stays as it was. As root
// the system lets any file be written, so the workstation then runs as "nobody".
TEST_F(InstallationFileTest, AReadOnlyInstallationIsReadAndRefusesWrites)
{
    const QString folder = path(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/ro.db");
    QString error;
    ASSERT_TRUE(createAt(file, &error)) << error.toStdString();
    // Signed on while the file could still be written.
    const QString connect = connectTo(file) + testsupport::ServerInstallation::sessionKeyOn(file);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    const QByteArray before = fingerprint(file);

    QProcess client;
    if (::geteuid() == 0)
        client.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        });
    client.start(QStringLiteral(TORVEKA_SERVER_CLIENT),
                 {QStringLiteral("call"), connect, QStringLiteral("test_count_log"),
                  QStringLiteral("ins_application_log N'X', 1, N'a', N'b'")});
    ASSERT_TRUE(client.waitForFinished(60000));
    ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(client.readAllStandardOutput()).trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("OK 1"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ERROR ")) && lines[1].contains(QStringLiteral("read-only")))
        << lines[1].toStdString();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(fingerprint(file), before);
}

// Another workstation holds the write lock while this one opens and must bring the schema
// up to date: that is busy (3146, sent again), not a refused connection; once the lock
// is gone the connection opens.
TEST_F(InstallationFileTest, ALockWhileAConnectionOpensAnswersBusy)
{
    const QString file = path(QStringLiteral("older.db"));
    {
        QString error;
        auto db = server::openStorage(file, true, 5000, &error);
        ASSERT_TRUE(db) << error.toStdString();
        server::migrate(*db, server::latestSchemaVersion() - 1);
        db->exec("INSERT INTO installation (setting, value) VALUES ('database_name', 'filetest')");
        db->storeAccount(QString::fromLatin1(kUid),
                         db->accountSecret(QString::fromLatin1(kUid), QString::fromLatin1(kPwd), 1000));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    server::setBusyTimeout(100);
    DbError error;
    EXPECT_FALSE(platform::OpenDatabase(connectTo(file), &error));
    EXPECT_EQ(error.number, platform::kErrOdbcCallFailed) << error.description.toStdString();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(platform::OpenDatabase(connectTo(file), &error)) << error.description.toStdString();
}

// An installation a newer program has moved on: refused, naming both versions, on either
// engine, by the workstation and by the tool; nothing is applied to it.
class NewerSchemaTest : public testsupport::ServerTest {};

TEST_P(NewerSchemaTest, ANewerSchemaIsRefusedNamingBothVersions)
{
    const int latest = server::latestSchemaVersion();
    const int newer = latest + 7;
    ASSERT_TRUE(installation_->exec("INSERT INTO schema_version (version, name, applied_at) VALUES (?1, ?2, ?3)",
                                    {newer, QStringLiteral("future.sql"), QStringLiteral("2030-01-01 00:00:00")}));
    DbError dbError;
    EXPECT_FALSE(platform::OpenDatabase(installation_->connectString(), &dbError));
    EXPECT_EQ(dbError.number, platform::kErrOdbcConnectFailed);
    QString error;
    int applied = 0;
    EXPECT_FALSE(server::migrateInstallation(installation_->target(), &applied, &error));
    for (const QString& message : {dbError.description, error}) {
        EXPECT_TRUE(message.contains(QString::number(newer)) && message.contains(QString::number(latest)))
            << message.toStdString();
    }
}

TORVEKA_ON_BOTH_ENGINES(NewerSchemaTest);

} // namespace
