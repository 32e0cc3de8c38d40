// The files the server writes and reads on its host, as an attacker signed on as a user
// would try them: the backup goes only into the installation's backup folder, new,
// never through a link, readable by the server's user alone; a certificate named by a
// workstation's or the service's settings is read only when it is a small plain file.

#include "platform/Database.h"
#include "server/Storage.h"
#include "server/tool/Service.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/SiteCertificates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostfilestest {
namespace {

class HostFilesTest : public testsupport::ServerTest {
protected:
    // The backup as the tools screen sends it: the status and the second message line.
    std::pair<int, QString> backup(const QString& typed)
    {
        const QVariantMap row = firstRow(
            QStringLiteral("sql_database_backup N'ADMIN',  N'TORVEKAWMS',  N'%1'").arg(QString(typed).replace(u'\'', QLatin1String("''"))));
        return {row.value(QStringLiteral("sqlstatus")).toInt(), row.value(QStringLiteral("sqlmsg2")).toString()};
    }
    QString backupFolder() const
    {
        return QFileInfo(installation_->path()).absoluteDir().filePath(QStringLiteral("backup"));
    }
    static int modeOf(const QString& path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
};

// SQLite only: PostgreSQL's installations are backed up by pg_dump on their own server
// (DataToolsServerTest holds that refusal).
TEST_F(HostFilesTest, TheBackupIsWrittenOnlyInTheBackupFolderNewAndNeverThroughALink)
{
    const mode_t umask = ::umask(022);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString folder = backupFolder();

    // A path names only the copy: whatever folder it names, the copy goes to the backup
    // folder, and nothing is made where the path pointed.
    struct Placed {
        QString typed;
        const char* name;
    };
    const Placed placed[] = {
        {elsewhere.filePath(QStringLiteral("copy.db")), "copy.db"},
        {QStringLiteral("..\\..\\up.db"), "up.db"},
        {QStringLiteral("../") + elsewhere.filePath(QStringLiteral("deep.db")), "deep.db"},
        {QStringLiteral("plain.db"), "plain.db"},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.typed.toStdString());
        const auto [status, where] = backup(p.typed);
        const QString made = folder + u'/' + QLatin1String(p.name);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(where.contains(made)) << where.toStdString();
        EXPECT_TRUE(QFileInfo(made).isFile());
        EXPECT_EQ(modeOf(made), 0600) << "the copy holds every password hash";
        QString error;
        auto copy = server::openStorage(made, false, 5000, &error);
        ASSERT_TRUE(copy) << error.toStdString();
        EXPECT_EQ(copy->scalar("SELECT count(*) FROM app_user").toLongLong(),
                  installation_->scalar("SELECT count(*) FROM app_user").toLongLong());
    }
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(installation_->path()).absoluteDir().filePath(QStringLiteral("../up.db"))));

    // A link planted at the name, dangling or at a file of the victim's: refused, nothing
    // written through it.
    const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("planted.db")), folder + QStringLiteral("/dangling.db")));
    ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("/victim.db")));
    for (const char* name : {"dangling.db", "victim.db", "copy.db"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(backup(QLatin1String(name)).first, -1);
    }
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("planted.db"))));
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));

    // The folder itself replaced by a link to another folder: refused.
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".old")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    const auto [status, why] = backup(QStringLiteral("through.db"));
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(why.contains(QLatin1String("link"))) << why.toStdString();
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("through.db"))));
    ::umask(umask);
}

// A certificate or key named in the settings is read only when it is a plain file under
// 1 MB: /dev/zero grew the program without end, a pipe would hold it forever.
TEST(CertificateFiles, OnlyASmallPlainFileIsRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString large = folder.filePath(QStringLiteral("large.pem"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2 * 1024 * 1024, 'A'));
    }
    const QString pipe = folder.filePath(QStringLiteral("pipe.pem"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const testsupport::SiteCertificates& certificates = testsupport::SiteCertificates::get();
    ASSERT_TRUE(certificates.ok());

    struct Case {
        const char* name;
        QString path;
        const char* says;
    };
    const Case cases[] = {
        {"a device", QStringLiteral("/dev/zero"), "not a plain file"},
        {"a pipe", pipe, "not a plain file"},
        {"a folder", folder.path(), "not a plain file"},
        {"a file of 2 MB", large, "1048576 bytes or larger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DbError error;
        EXPECT_FALSE(platform::OpenDatabase(
            QStringLiteral("DRIVER={TORVEKA Server};SERVER=localhost:9;CONNECT_TIMEOUT=1;CAFILE=%1")
                .arg(platform::quoteConnectValue(c.path)),
            &error));
        EXPECT_EQ(error.number, platform::kErrOdbcConnectFailed);
        EXPECT_TRUE(error.description.contains(QLatin1String(c.says))) << error.description.toStdString();

        for (bool certificate : {true, false}) {
            server::ServiceConfig config;
            config.listen = QStringLiteral("127.0.0.1:0");
            config.certificateFile = certificate ? c.path : certificates.file("server.crt");
            config.keyFile = certificate ? certificates.file("server.key") : c.path;
            config.connectString = QStringLiteral("DRIVER={TORVEKA Embedded};SERVER=/nonexistent/x.db");
            server::Service service(config);
            QString why;
            EXPECT_FALSE(service.start(&why));
            EXPECT_TRUE(why.contains(QLatin1String(c.says))) << why.toStdString();
        }
    }
}

} // namespace
} // namespace hostfilestest
