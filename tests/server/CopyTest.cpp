// torveka-server copy: the demo installation moves from its SQLite file into an empty
// PostgreSQL database with every table's rows equal, and goes on working there. (A copy
// goes from SQLite to PostgreSQL: this suite has its PostgreSQL case only.)

#include "platform/Database.h"
#include "server/Installation.h"
#include "server/Storage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using testsupport::ServerInstallation;

class CopyTest : public ::testing::TestWithParam<server::Engine> {
protected:
    void TearDown() override
    {
        if (!database_.isEmpty())
            testsupport::dropPostgresDatabase(database_);
    }

    int copy(const QString& file, const QString& target, QString* output)
    {
        QProcess tool;
        tool.start(QStringLiteral(TORVEKA_SERVER_TOOL), {QStringLiteral("copy"), file, target});
        EXPECT_TRUE(tool.waitForFinished(120000));
        *output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        return tool.exitCode();
    }

    QString database_;
};

TEST_P(CopyTest, TheDemoInstallationMovesWithEveryRow)
{
    if (testsupport::postgresDeclaredUnavailable())
        GTEST_SKIP() << "TORVEKA_NO_POSTGRES is set: no PostgreSQL here.";
    ServerInstallation source(server::Engine::Sqlite);
    ASSERT_TRUE(source.ok()) << source.error().toStdString();
    // Values that are easy to lose on the way: quotes, other scripts, NULLs, bytes,
    // fractions, times with milliseconds.
    ASSERT_TRUE(source.exec("INSERT INTO application_log (log_kind, log_number, log_text1, log_text2, login, log_time)"
                            " VALUES ('COPY', 12.625, 'O''Brien; \"quoted\"', 'Gudang \u00e9\u4ed3\u5e93', NULL,"
                            " '2024-02-29 23:59:58.125')"));
    ASSERT_TRUE(source.exec("UPDATE company SET logo = ?1", {QByteArray("\x00\x01\xff'\\", 5)}));

    database_ = QStringLiteral("copy_%1").arg(QCoreApplication::applicationPid());
    QString error;
    ASSERT_TRUE(testsupport::createPostgresDatabase(database_, &error)) << error.toStdString();
    const QString target = testsupport::postgresAdminConnectString(database_);
    QString output;
    ASSERT_EQ(copy(source.path(), target, &output), 0) << output.toStdString();

    // The check: every table of the file holds the same rows in the database.
    auto from = source.storage();
    auto to = server::openStorage(target, false, 5000, &error);
    ASSERT_TRUE(from && to) << error.toStdString();
    const QStringList tables = from->tableNames();
    ASSERT_GT(tables.size(), 50);
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        ASSERT_FALSE(to->tableName(table).isEmpty());
        const QStringList columns = from->columnNames(table);
        EXPECT_EQ(to->columnNames(table), columns);
        EXPECT_EQ(to->scalar("SELECT count(*) FROM " + table.toUtf8()).toLongLong(),
                  from->scalar("SELECT count(*) FROM " + table.toUtf8()).toLongLong());
        EXPECT_EQ(server::tableFingerprint(*to, table, columns), server::tableFingerprint(*from, table, columns));
    }
    EXPECT_EQ(to->scalar("SELECT log_text2 FROM application_log WHERE log_kind = 'COPY'").toString(),
              QStringLiteral("Gudang \u00e9\u4ed3\u5e93"));

    // The copy is an installation the program works with: identities go on after the
    // copied rows.
    platform::DbError dbError;
    const QString main = QStringLiteral("DRIVER={TORVEKA PostgreSQL};%1;UID=%2;PWD={%3}")
                             .arg(target.section(u';', 1, 3), QString::fromLatin1(ServerInstallation::kMainUid),
                                  QString::fromLatin1(ServerInstallation::kMainPwd));
    auto db = platform::OpenDatabase(main + ServerInstallation::sessionKeyOn(target), &dbError);
    ASSERT_TRUE(db) << dbError.description.toStdString();
    EXPECT_TRUE(db->Execute(QStringLiteral("ins_application_log  N'AFTER', 1,  N'a',  N'b'"), &dbError))
        << dbError.description.toStdString();

    // A database that is not empty is never copied into.
    EXPECT_NE(copy(source.path(), target, &output), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("not empty"))) << output.toStdString();
    EXPECT_EQ(to->scalar("SELECT count(*) FROM application_log WHERE log_kind = 'AFTER'").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(, CopyTest, ::testing::Values(server::Engine::Postgres), testsupport::engineName);

} // namespace
