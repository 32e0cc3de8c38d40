// The storage engines under one interface: the same SQL text, the same values and
// column names back, the same case rules, on SQLite and on PostgreSQL.

#include "server/EmbeddedBackend.h"
#include "server/Postgres.h"
#include "server/Procedure.h"
#include "server/Sqlite.h"
#include "server/Storage.h"
#include "platform/TextTable.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <QFile>
#include <QTemporaryFile>
#include <limits>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using server::Engine;

// What the PostgreSQL engine makes of our SQL, once per statement.
TEST(PostgresText, PlaceholdersLikeAndAliases)
{
    struct Case {
        const char* sql;
        const char* expected; // empty: refused
        int parameters;
    };
    const Case cases[] = {
        {"SELECT a FROM t WHERE b = ?1 AND c = ?12", "SELECT a FROM t WHERE b = $1 AND c = $12", 12},
        {"INSERT INTO t VALUES (?, ?, ?1)", "INSERT INTO t VALUES ($1, $2, $1)", 2},
        {"SELECT '?1 stays', \"odd?2\" FROM t -- ?3 too\n WHERE x = ?1",
         "SELECT '?1 stays', \"odd?2\" FROM t -- ?3 too\n WHERE x = $1", 1},
        {"SELECT 'it''s ?1' WHERE y = ?2", "SELECT 'it''s ?1' WHERE y = $2", 2},
        {"WHERE (?2 IS NULL OR item LIKE ?2)", "WHERE ($2 IS NULL OR item ILIKE $2::text COLLATE \"C\")", 2},
        {"WHERE location not like 'B-02-%' AND x = 1", "WHERE location not ILIKE 'B-02-%' COLLATE \"C\" AND x = 1", 0},
        {"WHERE unlikely = ?1 /* LIKE */", "WHERE unlikely = $1 /* LIKE */", 1},
        {"WHERE a LIKE upper(?1)", "", 1},
        {"WHERE a LIKE b", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const server::PostgresText text = server::translateForPostgres(c.sql);
        if (*c.expected) {
            EXPECT_TRUE(text.error.isEmpty()) << text.error.toStdString();
            EXPECT_EQ(text.sql, QByteArray(c.expected));
            EXPECT_EQ(text.parameters, c.parameters);
        } else {
            EXPECT_FALSE(text.error.isEmpty());
        }
    }
    const server::PostgresText aliased =
        server::translateForPostgres("SELECT a AS Param_Code, b AS \"Odd Name\", count(*) AS nCount FROM t");
    EXPECT_EQ(aliased.aliases.value(QStringLiteral("param_code")), QStringLiteral("Param_Code"));
    EXPECT_EQ(aliased.aliases.value(QStringLiteral("ncount")), QStringLiteral("nCount"));
    EXPECT_TRUE(aliased.aliases.contains(QStringLiteral("Odd Name")));
}

class StorageTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        testsupport::ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db_ = installation_->storage();
        ASSERT_TRUE(db_);
        db_->execScript("CREATE TABLE value_kinds (key_code TEXT PRIMARY KEY COLLATE NOCASE, plain TEXT,"
                        " whole INTEGER, big BIGINT, amount NUMERIC, day DATE, stamp TIMESTAMP, clock TIME,"
                        " bytes BYTEA)");
        const char* insert = "INSERT INTO value_kinds (key_code, plain, whole, big, amount, day, stamp, clock, bytes)"
                             " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
        db_->exec(insert, {QStringLiteral("abc-1"), QStringLiteral("Mixed Case"), 42, 6090000001LL, 12.5,
                           QDate(2024, 2, 29), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 125)),
                           QTime(7, 30, 0), QByteArray("\x00\x01\xff", 3)});
        db_->exec(insert, {QStringLiteral("ABD-2"), QStringLiteral("lower"), -3, 0, 7, QVariant(), QVariant(),
                           QVariant(), QVariant()});
    }

    std::unique_ptr<server::Db> db_;
};

TEST_P(StorageTest, ValuesReadBackAlikeOnBothEngines)
{
    const platform::ResultTable t = db_->query(
        "SELECT key_code AS Key_Code, plain, whole, big, amount, day, stamp, clock, bytes FROM value_kinds"
        " ORDER BY key_code");
    EXPECT_EQ(t.columns, (QStringList{"Key_Code", "plain", "whole", "big", "amount", "day", "stamp", "clock", "bytes"}));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0], (QVariantList{"abc-1", "Mixed Case", 42LL, 6090000001LL, 12.5, QDate(2024, 2, 29),
                                       QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 125)), QTime(7, 30, 0),
                                       QByteArray("\x00\x01\xff", 3)}));
    // A whole NUMERIC reads as an integer, as SQLite stores it.
    EXPECT_EQ(t.rows[1].value(4).typeId(), QMetaType::LongLong);
    EXPECT_TRUE(t.rows[1].value(5).isNull());
    // Decimals read as SQLite's NUMERIC columns give them back.
    const QVariantList amounts{-0.0625, 0.0001, 6090000001LL, 1234.5, -42LL, 0LL, 1e-9};
    for (const QVariant& amount : amounts) {
        db_->exec("UPDATE value_kinds SET amount = ?1 WHERE key_code = 'abd-2'", {amount});
        const QVariant back = db_->scalar("SELECT amount FROM value_kinds WHERE key_code = 'abd-2'");
        EXPECT_EQ(back, amount) << amount.toString().toStdString();
        EXPECT_EQ(back.typeId(), amount.typeId()) << amount.toString().toStdString();
    }
    // Comparisons answer 1 and 0.
    EXPECT_EQ(db_->scalar("SELECT whole > 0 FROM value_kinds WHERE key_code = 'abc-1'"), QVariant(1LL));
}

TEST_P(StorageTest, NocaseKeysAndLikeIgnoreTheCaseOfLetters)
{
    EXPECT_EQ(db_->scalar("SELECT plain FROM value_kinds WHERE key_code = ?1", {"ABC-1"}).toString(),
              QStringLiteral("Mixed Case"));
    EXPECT_ANY_THROW(db_->exec("INSERT INTO value_kinds (key_code) VALUES ('ABC-1')"));
    // LIKE ignores the case of ASCII letters on any column, NOCASE or not.
    EXPECT_EQ(db_->scalar("SELECT count(*) FROM value_kinds WHERE key_code LIKE ?1", {"ab%"}).toInt(), 2);
    EXPECT_EQ(db_->scalar("SELECT count(*) FROM value_kinds WHERE plain LIKE 'MIXED%'").toInt(), 1);
    EXPECT_EQ(db_->scalar("SELECT count(*) FROM value_kinds WHERE plain NOT LIKE 'mixed%'").toInt(), 1);
    // A filter that is not set: the parameter tested for NULL before it is compared.
    const QByteArray filtered = "SELECT count(*) FROM value_kinds WHERE (?1 IS NULL OR whole = ?1)";
    EXPECT_EQ(db_->scalar(filtered, {QVariant()}).toInt(), 2);
    EXPECT_EQ(db_->scalar(filtered, {42}).toInt(), 1);
    EXPECT_EQ(db_->scalar("SELECT count(*) FROM value_kinds WHERE day IS NOT DISTINCT FROM ?1", {QVariant()}).toInt(), 1);
}

TEST_P(StorageTest, AReadCallThatWritesFailsOnBothEngines)
{
    server::registerProcedure(QStringLiteral("test_read_that_writes"), [](server::Context& ctx, const server::Args&) {
        ctx.exec("UPDATE value_kinds SET whole = 0");
    }, server::Access::Read);
    platform::DbError error;
    auto connection = installation_->open();
    ASSERT_TRUE(connection);
    EXPECT_FALSE(connection->Execute(QStringLiteral("test_read_that_writes"), &error));
    EXPECT_EQ(error.number, platform::kErrServerRaised);
    EXPECT_EQ(db_->scalar("SELECT count(*) FROM value_kinds WHERE whole = 0").toInt(), 0);
}

// One statement at a time on both engines: SQLite would otherwise run the first and
// leave the rest unrun without a word.
TEST_P(StorageTest, OneStatementAtATime)
{
    EXPECT_THROW(db_->exec("UPDATE value_kinds SET whole = 1; UPDATE value_kinds SET whole = 2"), server::StorageError);
    EXPECT_EQ(db_->scalar("SELECT count(*) FROM value_kinds WHERE whole IN (1, 2)").toInt(), 0);
    EXPECT_EQ(db_->exec("UPDATE value_kinds SET whole = 1;"), 2) << "a closing semicolon is no second statement";
}

// Statements are prepared once per connection and used again.
TEST_P(StorageTest, StatementsArePreparedOncePerConnection)
{
    const QByteArray sql = "SELECT plain FROM value_kinds WHERE key_code = ?1";
    auto prepared = [&]() -> int {
        if (auto* sqlite = dynamic_cast<server::SqliteDb*>(db_.get())) {
            int count = 0;
            for (sqlite3_stmt* s = sqlite3_next_stmt(sqlite->handle(), nullptr); s; s = sqlite3_next_stmt(sqlite->handle(), s))
                ++count;
            return count;
        }
        return db_->scalar("SELECT count(*) FROM pg_prepared_statements").toInt();
    };
    db_->query(sql, {QStringLiteral("abc-1")});
    const int after = prepared();
    for (int i = 0; i < 3; ++i)
        db_->query(sql, {QStringLiteral("abc-%1").arg(i)});
    EXPECT_EQ(prepared(), after);
}

// The helpers' statements are built once per connection and shape: a NULL key (written
// IS NULL) and a given one take different texts, and a later call of either shape binds
// its own values, never the ones an earlier call left.
TEST_P(StorageTest, HelperStatementsKeptPerConnectionBindEachCallsValues)
{
    db_->begin(server::Access::Write);
    server::Context ctx(*db_, QStringLiteral("tester"), QStringLiteral("helpers"));
    const QString table = QStringLiteral("value_kinds");
    const QStringList key{QStringLiteral("plain")};
    const QStringList read{QStringLiteral("key_code")};
    auto codes = [&](const QVariant& plain) {
        return ctx.readByKey(table, key, {plain}, read, QStringLiteral("key_code")).rows;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(codes(QStringLiteral("lower")), (QList<QVariantList>{{QStringLiteral("ABD-2")}}));
        EXPECT_TRUE(codes(QVariant()).isEmpty());
        EXPECT_EQ(codes(QStringLiteral("Mixed Case")), (QList<QVariantList>{{QStringLiteral("abc-1")}}));
    }
    ctx.insert(table, {{QStringLiteral("key_code"), QStringLiteral("n-1")}, {QStringLiteral("plain"), QVariant()}});
    ctx.insert(table, {{QStringLiteral("key_code"), QStringLiteral("n-2")}, {QStringLiteral("plain"), QStringLiteral("two")}});
    EXPECT_EQ(codes(QVariant()), (QList<QVariantList>{{QStringLiteral("n-1")}}));
    EXPECT_EQ(codes(QStringLiteral("two")), (QList<QVariantList>{{QStringLiteral("n-2")}}));
    // An upsert of each shape changes only its own row; a remove by a NULL key only those.
    EXPECT_FALSE(ctx.upsert(table, {QStringLiteral("key_code")},
                            {{QStringLiteral("key_code"), QStringLiteral("n-2")}, {QStringLiteral("whole"), 2}}));
    EXPECT_TRUE(ctx.upsert(table, {QStringLiteral("key_code")},
                           {{QStringLiteral("key_code"), QStringLiteral("n-3")}, {QStringLiteral("whole"), 3}}));
    EXPECT_EQ(ctx.remove(table, key, {QVariant()}), 2) << "n-1 and n-3 have no plain text";
    EXPECT_EQ(ctx.remove(table, key, {QStringLiteral("two")}), 1);
    db_->commit();
    EXPECT_EQ(db_->scalar("SELECT count(*) FROM value_kinds").toInt(), 2);
}

// A query that fails after its first rows have come (PostgreSQL hands rows over as it
// makes them): the error is the answer, no part of the rows, and the connection answers
// the next statement, inside a write call and outside one.
TEST_P(StorageTest, AQueryFailingPartWayAnswersTheErrorAndTheConnectionGoesOn)
{
    db_->exec("INSERT INTO value_kinds (key_code, big) VALUES (?1, ?2)",
              {QStringLiteral("zzz-3"), std::numeric_limits<qlonglong>::min()});
    const QByteArray failing = "SELECT key_code, abs(big) FROM value_kinds";
    const QByteArray next = "SELECT count(*) FROM value_kinds WHERE big IS NOT NULL";
    for (const bool inCall : {false, true}) {
        SCOPED_TRACE(inCall ? "in a write call" : "outside a call");
        if (inCall)
            db_->begin(server::Access::Write);
        EXPECT_THROW(db_->query(failing), server::StorageError);
        if (inCall)
            db_->rollback();
        EXPECT_EQ(db_->scalar(next).toInt(), 3);
    }

    // The same through a call, on the program's connection: the second value fails once
    // the first row has gone.
    static const QByteArray kTwoValues = "SELECT abs(x) AS v FROM (SELECT CAST(?1 AS BIGINT) AS x"
                                         " UNION ALL SELECT CAST(?2 AS BIGINT) AS x) AS two";
    server::registerProcedure(QStringLiteral("test_rows_failing_part_way"), [](server::Context& ctx, const server::Args&) {
        ctx.answer(ctx.query(kTwoValues, {-1, std::numeric_limits<qlonglong>::min()}));
    }, server::Access::Read);
    server::registerProcedure(QStringLiteral("test_rows_after_failure"), [](server::Context& ctx, const server::Args&) {
        ctx.answer(ctx.query(kTwoValues, {-2, 3}));
    }, server::Access::Read);
    auto connection = installation_->open();
    ASSERT_TRUE(connection);
    platform::DbError error;
    EXPECT_EQ(connection->OpenRecordset(QStringLiteral("test_rows_failing_part_way"), &error), nullptr);
    EXPECT_TRUE(error.isError());
    error = {};
    auto after = connection->OpenRecordset(QStringLiteral("test_rows_after_failure"), &error);
    ASSERT_TRUE(after) << error.description.toStdString();
    ASSERT_EQ(after->table().rows, (QList<QVariantList>{{2}, {3}}))
        << "the next call's own answer, nothing left from the failed one";
}

// What a grid load reads: the answer's cells as text. Texts and whole numbers come as they
// are, a null as the empty text, and every other value goes to the caller's writer as the
// same value the ordinary answer holds, so that a grid shows exactly what it showed when
// it wrote the values itself. A call answered otherwise (a write, a status row) reads the
// same through the text door.
TEST_P(StorageTest, AGridLoadReadsTheAnswerAsTextWrittenFromTheSameValues)
{
    // Marks each value it writes with its kind, so that a value written as the wrong kind
    // (a date left as its stored text, a decimal as an integer) shows.
    struct TaggingWriter final : platform::CellTextWriter {
        QString operator()(const QVariant& v) const override
        {
            if (v.isNull())
                return {};
            switch (v.typeId()) {
            case QMetaType::QString:
                return v.toString();
            case QMetaType::QDate:
                return QStringLiteral("<date ") + v.toDate().toString(Qt::ISODate) + u'>';
            case QMetaType::QDateTime:
                return QStringLiteral("<stamp ") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + u'>';
            case QMetaType::QTime:
                return QStringLiteral("<time ") + v.toTime().toString(QStringLiteral("HH:mm:ss")) + u'>';
            case QMetaType::QByteArray:
                return QStringLiteral("<bytes ") + QString::fromLatin1(v.toByteArray().toHex()) + u'>';
            case QMetaType::Double:
                return QStringLiteral("<decimal ") + QString::number(v.toDouble()) + u'>';
            default:
                return QStringLiteral("<%1 %2>").arg(QString::fromLatin1(v.typeName()), v.toString());
            }
        }
    } writer;
    // The rows in a table of the database's owner, which the program's account may read.
    db_->begin(server::Access::Write);
    db_->lockSchema();
    db_->execScript("CREATE TABLE text_kinds (key_code TEXT PRIMARY KEY COLLATE NOCASE, plain TEXT,"
                    " whole INTEGER, big BIGINT, amount NUMERIC, day DATE, stamp TIMESTAMP, clock TIME,"
                    " bytes BYTEA)");
    db_->commit();
    db_->exec("INSERT INTO text_kinds SELECT * FROM value_kinds");
    static const QByteArray kRows =
        "SELECT key_code, plain, whole, big, amount, day, stamp, clock, bytes, '' AS blank, NULL AS missing,"
        " CASE WHEN day IS NULL THEN NULL ELSE '2024-03-01' END AS named_day,"
        " CASE WHEN day IS NULL THEN 'no day' ELSE '2024-03-01 08:15:00' END AS named_stamp"
        " FROM text_kinds ORDER BY key_code";
    const server::ColumnKinds kinds{{QStringLiteral("NAMED_DAY"), server::ValueKind::Date},
                                    {QStringLiteral("named_stamp"), server::ValueKind::DateTime}};
    server::registerProcedure(QStringLiteral("test_text_rows"), [kinds](server::Context& ctx, const server::Args& args) {
        // A first statement on some calls only: a read learnt as one statement then runs
        // again in a snapshot, and the text answer must come from that second run alone.
        if (args.integer(0, 0) == 2)
            ctx.scalar("SELECT count(*) FROM text_kinds");
        ctx.answerQuery(kRows, {}, kinds);
    }, server::Access::Read);
    server::registerProcedure(QStringLiteral("test_text_rows_as_values"), [kinds](server::Context& ctx, const server::Args&) {
        ctx.answer(ctx.query(kRows, {}, kinds));
    }, server::Access::Read);
    server::registerProcedure(QStringLiteral("test_text_rows_write"), [kinds](server::Context& ctx, const server::Args&) {
        ctx.exec("UPDATE text_kinds SET plain = plain WHERE key_code = 'abc-1'");
        ctx.answerQuery(kRows, {}, kinds);
    }, server::Access::Write);

    const QStringList columns{"key_code", "plain", "whole", "big", "amount", "day", "stamp", "clock", "bytes",
                              "blank", "missing", "named_day", "named_stamp"};
    const QList<QStringList> expected{
        {"abc-1", "Mixed Case", "42", "6090000001", "<decimal 12.5>", "<date 2024-02-29>",
         "<stamp 2024-02-29 23:59:58.125>", "<time 07:30:00>", "<bytes 0001ff>", "", "", "<date 2024-03-01>",
         "<stamp 2024-03-01 08:15:00.000>"},
        {"ABD-2", "lower", "-3", "0", "7", "", "", "", "", "", "", "", "no day"},
    };
    auto connection = installation_->open();
    ASSERT_TRUE(connection);
    auto* texts = dynamic_cast<platform::TextRowsConnection*>(connection.get());
    ASSERT_NE(texts, nullptr) << "the program's connection answers rows as text";
    for (const char* call : {"test_text_rows 1", "test_text_rows 2", "test_text_rows 1", "test_text_rows_as_values",
                             "test_text_rows_write"}) {
        SCOPED_TRACE(call);
        platform::TextTable table;
        platform::DbError error;
        ASSERT_TRUE(texts->OpenTextRows(QString::fromLatin1(call), writer, &table, &error))
            << error.description.toStdString();
        EXPECT_EQ(table.columns, columns);
        EXPECT_EQ(table.rows, expected);
        // The ordinary answer, written as text, is the same.
        auto rs = connection->OpenRecordset(QString::fromLatin1(call), &error);
        ASSERT_TRUE(rs) << error.description.toStdString();
        EXPECT_EQ(platform::textTableOf(rs->takeTable(), writer).rows, expected);
    }

    // A failed call answers its error and no rows, and the connection goes on.
    platform::TextTable table;
    platform::DbError error;
    EXPECT_FALSE(texts->OpenTextRows(QStringLiteral("test_no_such_procedure"), writer, &table, &error));
    EXPECT_EQ(error.number, platform::kErrServerNoProcedure);
    EXPECT_TRUE(table.rows.isEmpty() && table.columns.isEmpty());
    EXPECT_TRUE(texts->OpenTextRows(QStringLiteral("test_text_rows 1"), writer, &table, &error));
    EXPECT_EQ(table.rows.size(), 2);
}

TORVEKA_ON_BOTH_ENGINES(StorageTest);

// The TLS keys of a PostgreSQL connection string reach libpq as they stand: the server's
// certificate is checked against the root certificate given, over TCP. (TLS is
// PostgreSQL's: this suite has its PostgreSQL case only.)
class PostgresTls : public testsupport::ServerTest {};

TEST_P(PostgresTls, VerifiedConnectionsAndARefusedStranger)
{
    QString connect = installation_->signedOnConnectString();
    const QString socket = platform::ConnectionParams::parse(connect).server;
    connect.replace(QStringLiteral("SERVER=") + socket, QStringLiteral("SERVER=localhost"));
    const QString verified = connect + QStringLiteral(";SSLMODE=verify-full;SSLROOTCERT=")
                             + testsupport::postgresRootCertificate();
    platform::DbError error;
    auto db = platform::OpenDatabase(verified, &error);
    ASSERT_TRUE(db) << error.description.toStdString();
    server::registerProcedure(QStringLiteral("test_connection_tls"), [](server::Context& ctx, const server::Args&) {
        ctx.answer(ctx.query("SELECT ssl AS tls FROM pg_stat_ssl WHERE pid = pg_backend_pid()"));
    }, server::Access::Read);
    auto rs = db->OpenRecordset(QStringLiteral("test_connection_tls"), &error);
    ASSERT_TRUE(rs) << error.description.toStdString();
    EXPECT_EQ(rs->Fields(QStringLiteral("tls")).toInt(), 1);

    // A root certificate that is not the one the server's was signed with: refused.
    QTemporaryFile stranger;
    ASSERT_TRUE(stranger.open());
    QFile own(testsupport::postgresRootCertificate());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    QByteArray pem = own.readAll();
    pem[pem.indexOf("\n") + 20] = pem[pem.indexOf("\n") + 20] == 'A' ? 'B' : 'A';
    stranger.write(pem);
    stranger.flush();
    EXPECT_FALSE(platform::OpenDatabase(connect + QStringLiteral(";SSLMODE=verify-full;SSLROOTCERT=")
                                            + stranger.fileName(),
                                        &error));
    EXPECT_EQ(error.number, platform::kErrOdbcConnectFailed);
}

INSTANTIATE_TEST_SUITE_P(, PostgresTls, ::testing::Values(Engine::Postgres), testsupport::engineName);

} // namespace
