// The ODBC back-end against a real driver: Debian's SQLite ODBC driver, registered in
// odbcinst.ini as "SQLite3", reached with DSN-less connection strings.

#include "platform/Database.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::DbError;
using platform::OpenDatabase;

// GoogleTest builds a new fixture for each test, so every test gets its own temporary folder and
// starts without a database file. Connections opened inside one test share that folder's odbc.db,
// which the locking test depends on.
class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // `busyMs`: how long the driver waits for a lock before it gives up.
    QString connectString(int busyMs = 2000) const
    {
        // The chained arg() calls fill %1 with the file path and %2 with the wait, so open(50)
        // ends in Timeout=50;PWD=hush.
        return QStringLiteral("DRIVER={SQLite3};Database=%1;Timeout=%2;PWD=hush")
            .arg(dir_.filePath(QStringLiteral("odbc.db")))
            .arg(busyMs);
    }

    // Uses EXPECT because the fatal ASSERT macros need a function returning void. On failure the
    // caller receives a null pointer, so each test asserts the result before using it.
    std::unique_ptr<platform::Connection> open(int busyMs = 2000)
    {
        DbError error;
        auto connection = OpenDatabase(connectString(busyMs), &error);
        EXPECT_TRUE(connection) << error.description.toStdString();
        return connection;
    }

    QTemporaryDir dir_;
};

TEST_F(OdbcTest, QueryBuffersEveryRowWithNullsAndText)
{
    auto db = open();
    ASSERT_TRUE(db);
    DbError error;
    ASSERT_TRUE(db->Execute(QStringLiteral("create table t (a integer, b text, c real)"), &error))
        << error.description.toStdString();
    // Doubled quotes are SQL escaping, so the stored text is Grüße 'x'. The third row holds a real
    // 0, which must stay distinct from the nulls of the second.
    ASSERT_TRUE(db->Execute(QStringLiteral("insert into t values (1, 'Grüße ''x''', 2.5), "
                                           "(2, null, null), (3, 'c', 0)"),
                            &error));
    EXPECT_EQ(error.number, 0);

    // The order by clause fixes which row comes first; the checks on the current row below depend
    // on it.
    auto rs = db->OpenRecordset(QStringLiteral("select a, b, c from t order by a"), &error);
    ASSERT_TRUE(rs) << error.description.toStdString();
    EXPECT_EQ(rs->table().columns, (QStringList{"a", "b", "c"}));
    // All three rows are counted before any MoveNext, which shows that the result is read whole
    // and not row by row.
    ASSERT_EQ(rs->table().rows.size(), 3);
    // The column is named a but asked for as A: field lookup ignores case.
    EXPECT_EQ(rs->Fields("A").toInt(), 1);
    EXPECT_EQ(rs->Text("b"), QStringLiteral("Grüße 'x'"));
    EXPECT_DOUBLE_EQ(rs->Fields("c").toDouble(), 2.5);
    rs->MoveNext();
    EXPECT_TRUE(rs->Fields("b").isNull());
    EXPECT_TRUE(rs->Fields("c").isNull());
    EXPECT_FALSE(rs->Fields("a").isNull());

    // A query without rows still yields a recordset, already at its end. A null result is kept for
    // failed statements.
    auto empty = db->OpenRecordset(QStringLiteral("select a from t where a > 99"), &error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_TRUE(empty->Eof());
}

TEST_F(OdbcTest, WriteAgainstAnExclusiveLockIsACallWorthRetrying)
{
    auto holder = open();
    ASSERT_TRUE(holder);
    DbError error;
    ASSERT_TRUE(holder->Execute(QStringLiteral("create table t (a integer)"), &error));
    // The 50 ms wait makes the blocked insert below give up quickly instead of after the default
    // two seconds.
    auto writer = open(50);
    ASSERT_TRUE(writer);
    // Reading first proves that the writer works before the lock exists. The recordset is dropped
    // at once; a read lock left over from it would keep the exclusive transaction below from
    // starting.
    ASSERT_TRUE(writer->OpenRecordset(QStringLiteral("select count(*) from t"), &error));
    ASSERT_TRUE(holder->Execute(QStringLiteral("begin exclusive"), &error));

    EXPECT_FALSE(writer->Execute(QStringLiteral("insert into t values (1)"), &error));
    // A lock that outlasts the wait is reported under the general call-failed number, with the
    // driver's own text kept in the description. Callers can thereby tell it from a faulty
    // statement.
    EXPECT_EQ(error.number, platform::kErrOdbcCallFailed);
    EXPECT_TRUE(error.description.startsWith(QStringLiteral("ODBC--call failed.")));
    EXPECT_TRUE(error.description.contains(QStringLiteral("locked"))) << error.description.toStdString();
    EXPECT_TRUE(error.source.startsWith(QStringLiteral("ODBC")));

    // Once the lock is gone the same call goes through.
    ASSERT_TRUE(holder->Execute(QStringLiteral("commit"), &error));
    EXPECT_TRUE(writer->Execute(QStringLiteral("insert into t values (1)"), &error))
        << error.description.toStdString();
}

TEST_F(OdbcTest, StatementErrorKeepsTheServersNumber)
{
    auto db = open();
    ASSERT_TRUE(db);
    DbError error;
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("selec 1"), &error));
    EXPECT_NE(error.number, 0);
    // A faulty statement must not carry the number used for lock failures, since repeating it
    // cannot help. The driver's exact number is left open here.
    EXPECT_NE(error.number, platform::kErrOdbcCallFailed);
    EXPECT_TRUE(error.description.contains(QStringLiteral("syntax"))) << error.description.toStdString();

    EXPECT_FALSE(db->Execute(QStringLiteral("insert into missing_table values (1)"), &error));
    EXPECT_NE(error.number, 0);
    EXPECT_NE(error.number, platform::kErrOdbcCallFailed);
}

TEST_F(OdbcTest, RefusedConnectionsAnswer3151WithoutThePassword)
{
    // Three ways to fail: a file in a folder that does not exist, a driver that is not registered,
    // and a string naming no driver at all. All must give the same error number.
    const QString cases[] = {
        QStringLiteral("DRIVER={SQLite3};Database=%1/no/such/folder/x.db;NoCreat=1;PWD=hush")
            .arg(dir_.path()),
        QStringLiteral("DRIVER={No Such Driver 9};SERVER=x;DATABASE=y;UID=u;PWD=hush"),
        QStringLiteral("SERVER=x;DATABASE=y"),
    };
    for (const QString& text : cases) {
        DbError error;
        EXPECT_FALSE(OpenDatabase(text, &error)) << text.toStdString();
        EXPECT_EQ(error.number, platform::kErrOdbcConnectFailed) << text.toStdString();
        EXPECT_FALSE(error.description.contains(QStringLiteral("hush")));
    }
    // A refused connection leaves no Qt connection behind.
    for (const QString& name : QSqlDatabase::connectionNames())
        EXPECT_FALSE(QSqlDatabase::database(name, false).isOpen()) << name.toStdString();
}

TEST_F(OdbcTest, SqlServerDriverNameMapsToTheConfiguredDriver)
{
    // The variable names the driver to load when a connection string asks for {SQL Server}. It
    // must be set before OpenDatabase is called.
    qputenv("TORVEKA_ODBC_SQLSERVER_DRIVER", "SQLite3");
    DbError error;
    auto db = OpenDatabase(QStringLiteral("DRIVER={SQL Server};Database=%1;PWD=x")
                               .arg(dir_.filePath(QStringLiteral("mapped.db"))),
                           &error);
    // Removed before the assertion, because a failed ASSERT returns at once and would leave the
    // variable set for later tests.
    qunsetenv("TORVEKA_ODBC_SQLSERVER_DRIVER");
    ASSERT_TRUE(db) << error.description.toStdString();
    auto rs = db->OpenRecordset(QStringLiteral("select 7 as seven"), &error);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("seven").toInt(), 7);
}

TEST_F(OdbcTest, CloseReleasesTheConnectionName)
{
    // Qt's list of connection names is shared by the whole process, so the checks compare against
    // the count at the start and not against fixed numbers.
    const int before = QSqlDatabase::connectionNames().size();
    auto db = open();
    ASSERT_TRUE(db);
    auto other = open();
    ASSERT_TRUE(other);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before + 2);
    // The name goes when Close is called, although the db object lives on. Later statements on
    // that object must fail with an error number.
    db->Close();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before + 1);

    DbError error;
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("select 1"), &error));
    EXPECT_NE(error.number, 0);
    // The other connection is untouched.
    EXPECT_TRUE(other->OpenRecordset(QStringLiteral("select 1"), &error));
    // Setting a timeout on the closed connection must do no harm; only the open one is read back.
    db->SetQueryTimeout(30);
    other->SetQueryTimeout(30);
    EXPECT_EQ(other->QueryTimeout(), 30);
}

} // namespace
