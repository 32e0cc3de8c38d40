// torveka-server copy: the demo installation moves from its SQLite file into an empty
// PostgreSQL database with every table's rows equal, and goes on working there. (A copy
// goes from SQLite to PostgreSQL: this suite has its PostgreSQL case only.)

#include "platform/Database.h"
#include "server/Installation.h"
#include "server/Storage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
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
        EXPECT_TRUE(tool.waitForFinished(900000));
        *output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        return tool.exitCode();
    }

    // Copies `source` into a new, empty database of the cluster and checks that every
    // table of the file holds the same rows there, row for row. Answers the target.
    QString copyAndCompare(const ServerInstallation& source)
    {
        database_ = QStringLiteral("copy_%1").arg(QCoreApplication::applicationPid());
        QString error;
        EXPECT_TRUE(testsupport::createPostgresDatabase(database_, &error)) << error.toStdString();
        const QString target = testsupport::postgresAdminConnectString(database_);
        QString output;
        EXPECT_EQ(copy(source.path(), target, &output), 0) << output.toStdString();

        auto from = source.storage();
        auto to = server::openStorage(target, false, 5000, &error);
        EXPECT_TRUE(from && to) << error.toStdString();
        if (!from || !to)
            return target;
        const QStringList tables = from->tableNames();
        EXPECT_GT(tables.size(), 50);
        for (const QString& table : tables) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_FALSE(to->tableName(table).isEmpty());
            const QStringList columns = from->columnNames(table);
            EXPECT_EQ(to->columnNames(table), columns);
            EXPECT_EQ(to->scalar("SELECT count(*) FROM " + table.toUtf8()).toLongLong(),
                      from->scalar("SELECT count(*) FROM " + table.toUtf8()).toLongLong());
            EXPECT_EQ(server::tableFingerprint(*to, table, columns), server::tableFingerprint(*from, table, columns));
        }
        return target;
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

    // The check: every table of the file holds the same rows in the database.
    const QString target = copyAndCompare(source);
    ASSERT_FALSE(HasFailure());
    QString error;
    auto to = server::openStorage(target, false, 5000, &error);
    ASSERT_TRUE(to) << error.toStdString();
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
    QString output;
    EXPECT_NE(copy(source.path(), target, &output), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("not empty"))) << output.toStdString();
    EXPECT_EQ(to->scalar("SELECT count(*) FROM application_log WHERE log_kind = 'AFTER'").toInt(), 1);
}

// An installation of a working site: a sales order of 200 lines, 100,000 stock lines.
// Every table goes over in statements within the server's limit of bound values, row for
// row.
TEST_P(CopyTest, ALargeInstallationMovesWhole)
{
    if (testsupport::postgresDeclaredUnavailable())
        GTEST_SKIP() << "TORVEKA_NO_POSTGRES is set: no PostgreSQL here.";
    ServerInstallation source(server::Engine::Sqlite);
    ASSERT_TRUE(source.ok()) << source.error().toStdString();

    auto program = source.open();
    ASSERT_TRUE(program);
    platform::DbError dbError;
    auto created = program->OpenRecordset(testsupport::newDemoSalesOrderCall(),
                                          &dbError);
    ASSERT_TRUE(created && created->Fields(QStringLiteral("sqlstatus")).toInt() == 0) << dbError.description.toStdString();
    const QString order = created->Text(QStringLiteral("Order_No"));
    for (int line = 1; line <= 200; ++line) {
        QStringList v;
        for (int i = 0; i < 42; ++i)
            v << QStringLiteral("NULL");
        v[0] = QStringLiteral("N'DEMO'");
        v[1] = QStringLiteral("N'CUST01'");
        v[2] = QStringLiteral("N'%1'").arg(order);
        v[5] = QStringLiteral("N'ITEM00%1'").arg(line % 2 ? 1 : 2);
        v[8] = QStringLiteral("N'EA'");
        v[9] = QString::number(line);
        v[18] = QStringLiteral("N'A'");
        v[22] = QStringLiteral("N'WAITING'");
        v[23] = QStringLiteral("N'ADMIN'");
        v[24] = QStringLiteral("N'Y'");
        v[27] = QStringLiteral("N'0'");
        auto saved = program->OpenRecordset(QStringLiteral("upd_SO_line ") + v.join(QStringLiteral(", ")), &dbError);
        ASSERT_TRUE(saved && saved->Fields(QStringLiteral("sqlstatus")).toInt() == 0)
            << line << ": " << dbError.description.toStdString();
    }
    program.reset();
    {
        auto db = source.storage();
        ASSERT_TRUE(db);
        db->begin(server::Access::Write);
        for (int i = 0; i < 100000; ++i)
            db->exec("INSERT INTO stock (client, item, warehouse, location, pallet, qty, stock_status, lot_no,"
                     " expiry_date, received_at, remark) VALUES ('DEMO', ?1, 'WH01', ?2, ?3, ?4, 'AVAILABLE', ?5, ?6,"
                     " ?7, ?8)",
                     {QStringLiteral("ITEM00%1").arg(1 + i % 4), QStringLiteral("B-%1").arg(i % 977),
                      QStringLiteral("P%1").arg(i, 8, 10, QLatin1Char('0')), 1 + (i % 50) * 0.5,
                      i % 3 ? QVariant(QStringLiteral("LOT%1").arg(i % 31)) : QVariant(),
                      QDate(2027, 1, 1).addDays(i % 365), QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(i),
                      QStringLiteral("line %1 'quoted' é").arg(i)});
        db->commit();
    }
    ASSERT_EQ(source.scalar("SELECT count(*) FROM sales_order_line WHERE sales_order = ?1", {order}).toInt(), 200);

    const QString target = copyAndCompare(source);
    QString error;
    auto to = server::openStorage(target, false, 5000, &error);
    ASSERT_TRUE(to) << error.toStdString();
    EXPECT_EQ(to->scalar("SELECT count(*) FROM stock WHERE remark LIKE 'line %'").toLongLong(), 100000);
    EXPECT_EQ(to->scalar("SELECT count(*) FROM sales_order_line WHERE sales_order = ?1", {order}).toInt(), 200);
}

INSTANTIATE_TEST_SUITE_P(, CopyTest, ::testing::Values(server::Engine::Postgres), testsupport::engineName);

} // namespace
