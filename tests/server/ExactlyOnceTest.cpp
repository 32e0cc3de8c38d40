// Write calls run once however often they are sent: the workstation gives each call an
// id and keeps it when it sends the call again after a lost answer; the server records
// the id with the answer in the call's own transaction and answers a repeated id from
// the record. The link is cut after the commit and before the answer (on PostgreSQL the
// server ends the connection's backend): no line twice, no number skipped.

#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "server/CallRunner.h"
#include "server/Sessions.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;

// The platform's ids: new for every call, the same for the call sent again after 3146.
TEST(CallIds, ANewIdPerCallAndTheSameForACallSentAgainAfterALostAnswer)
{
    platform::CallIds ids;
    const QString call = QStringLiteral("get_next_seq N'WH01', N'GOODS RECEIPT', N'ADMIN', NULL");
    const QByteArray first = ids.forCall(call);
    EXPECT_EQ(first.size(), 16);
    ids.ended({});
    const QByteArray second = ids.forCall(call);
    EXPECT_NE(second, first) << "the same call made again is a new call";
    ids.ended({platform::kErrOdbcCallFailed, QStringLiteral("ODBC--call failed."), QString(), 0});
    EXPECT_EQ(ids.forCall(call), second) << "sent again after a lost answer";
    ids.ended({platform::kErrOdbcCallFailed, QStringLiteral("ODBC--call failed."), QString(), 0});
    EXPECT_NE(ids.forCall(call + u' '), second) << "another call after a failure";
}

class ExactlyOnceTest : public testsupport::ServerTest {
protected:
    void TearDown() override { server::CallRunner::setAfterCommitHook(nullptr); }

    // The next committed call of `procedure` loses its answer, once: the workstation
    // sees the link break (3146) and sends the call again.
    void loseNextAnswerOf(const QString& procedure)
    {
        lost_ = 0;
        server::CallRunner::setAfterCommitHook([this, procedure](server::Db& db, const QString& name) {
            if (lost_ > 0 || name.compare(procedure, Qt::CaseInsensitive) != 0)
                return false;
            ++lost_;
            if (db.engine() == server::Engine::Postgres) {
                const QByteArray pid = db.scalar("SELECT pg_backend_pid()").toString().toLatin1();
                installation_->scalar("SELECT pg_terminate_backend(" + pid + ")");
            }
            return true;
        });
    }

    // The last number of the demo's sea-shipment series, and a draw from it.
    qint64 lastNumber()
    {
        return installation_
            ->scalar("SELECT last_number FROM last_number_counter"
                     " WHERE seq_group = 'DEFAULT' AND doc_type = 'SHIPMENT SEA' AND order_type = ''")
            .toLongLong();
    }
    static QString draw(const QString& user = QStringLiteral("ADMIN"))
    {
        return QStringLiteral("get_next_seq  N'',  N'SHIPMENT SEA',  N'%1', NULL").arg(user);
    }

    int lost_ = 0;
};

TEST_P(ExactlyOnceTest, ANumberDrawnWhoseAnswerWasLostIsNeitherDrawnTwiceNorSkipped)
{
    const qint64 before = lastNumber();
    const QString first = firstRow(draw()).value(QStringLiteral("next_seq")).toString();
    loseNextAnswerOf(QStringLiteral("get_next_seq"));
    const QString second = firstRow(draw()).value(QStringLiteral("next_seq")).toString();
    EXPECT_EQ(lost_, 1);
    const QString third = firstRow(draw()).value(QStringLiteral("next_seq")).toString();
    EXPECT_EQ(lastNumber(), before + 3);
    EXPECT_EQ(QStringList({first, second, third}).removeDuplicates(), 0);
    EXPECT_EQ(second.right(4).toInt(), first.right(4).toInt() + 1) << first.toStdString() << " " << second.toStdString();
    EXPECT_EQ(third.right(4).toInt(), second.right(4).toInt() + 1) << third.toStdString();
}

TEST_P(ExactlyOnceTest, AnOrderLineWhoseAnswerWasLostIsWrittenOnce)
{
    CallAnswer created(testsupport::newDemoSalesOrderCall());
    ASSERT_EQ(created.status(), 0);
    const QString order = created["Order_No"];
    auto line = [&](const char* item) {
        QStringList v;
        for (int i = 0; i < 42; ++i)
            v << QStringLiteral("NULL");
        v[0] = QStringLiteral("N'DEMO'");
        v[1] = QStringLiteral("N'CUST01'");
        v[2] = QStringLiteral("N'%1'").arg(order);
        v[5] = QStringLiteral("N'%1'").arg(QLatin1String(item));
        v[8] = QStringLiteral("N'EA'");
        v[9] = QStringLiteral("5");
        v[18] = QStringLiteral("N'A'");
        v[22] = QStringLiteral("N'WAITING'");
        v[23] = QStringLiteral("N'ADMIN'");
        v[24] = QStringLiteral("N'Y'");
        v[27] = QStringLiteral("N'0'");
        return QStringLiteral("upd_SO_line ") + v.join(QStringLiteral(", "));
    };
    loseNextAnswerOf(QStringLiteral("upd_SO_line"));
    CallAnswer first(line("ITEM001"));
    EXPECT_EQ(lost_, 1);
    EXPECT_EQ(first.status(), 0);
    // The same line entered again by the user is a new call: a second line.
    CallAnswer second(line("ITEM001"));
    EXPECT_EQ(second.status(), 0);
    const platform::ResultTable lines = installation_->query(
        "SELECT line_no FROM sales_order_line WHERE client = 'DEMO' AND sales_order = ?1 ORDER BY line_no", {order});
    ASSERT_EQ(lines.rows.size(), 2);
    EXPECT_EQ(lines.rows[0].value(0).toInt(), 1);
    EXPECT_EQ(lines.rows[1].value(0).toInt(), 2);
}

// A write whose statements need no answer (a log line) goes to PostgreSQL with its call's
// record and its commit in one round trip: sent again after a lost answer it is still
// written once, and refused at its insert it keeps neither the line nor the record.
TEST_P(ExactlyOnceTest, AWriteSentWithItsCommitIsWrittenOnceAndRefusedWhole)
{
    const auto lines = [&](const QString& text) {
        return installation_->scalar("SELECT count(*) FROM application_log WHERE log_text1 = ?1", {text}).toInt();
    };
    loseNextAnswerOf(QStringLiteral("ins_application_log"));
    CallAnswer written(QStringLiteral("ins_application_log N'DEBUG', 7, N'Written once', N'x'"));
    EXPECT_EQ(lost_, 1);
    EXPECT_EQ(lines(QStringLiteral("Written once")), 1);

    const qint64 recorded = installation_->scalar("SELECT count(*) FROM server_call").toLongLong();
    platform::DbError error;
    g_oDatabase->OpenRecordset(
        QStringLiteral("ins_application_log N'DEBUG', 7, N'Refused whole', N'%1'").arg(QString(4001, u'x')), &error);
    EXPECT_NE(error.number, 0) << "a text beyond its 4000 characters";
    EXPECT_EQ(lines(QStringLiteral("Refused whole")), 0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM server_call").toLongLong(), recorded);
}

// At the server's door: a repeated id answers the record, another call cannot reuse an
// id, a read call is not recorded, and records go after a day.
TEST_P(ExactlyOnceTest, TheServerAnswersARecordedIdFromItsRecord)
{
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    server::CallRunner runner(*db, QStringLiteral("warehousedbo"), QStringLiteral("TORVEKA Embedded"));
    const QString token = installation_->openSession();
    const QByteArray id = platform::newCallId();
    const qint64 before = lastNumber();
    platform::ResultTable first;
    platform::ResultTable again;
    platform::DbError error;
    ASSERT_TRUE(runner.run({draw(), token, id}, &first, &error)) << error.description.toStdString();
    ASSERT_TRUE(runner.run({draw(), token, id}, &again, &error)) << error.description.toStdString();
    EXPECT_EQ(again.columns, first.columns);
    EXPECT_EQ(again.rows, first.rows);
    EXPECT_EQ(lastNumber(), before + 1);
    // A record written before the answers had a table of their own keeps its answer beside it.
    const QString hex = QString::fromLatin1(id.toHex());
    ASSERT_TRUE(installation_->exec("UPDATE server_call SET answer = (SELECT a.answer FROM server_call_answer a"
                                    " WHERE a.call_id = server_call.call_id) WHERE call_id = ?1",
                                    {hex}));
    ASSERT_TRUE(installation_->exec("DELETE FROM server_call_answer WHERE call_id = ?1", {hex}));
    ASSERT_TRUE(runner.run({draw(), token, id}, &again, &error)) << error.description.toStdString();
    EXPECT_EQ(again.rows, first.rows);
    EXPECT_EQ(lastNumber(), before + 1);

    EXPECT_FALSE(runner.run({draw() + u' ', token, id}, &again, &error)) << "another call with the same id";
    EXPECT_EQ(error.number, platform::kErrServerRaised);
    // Another user's session cannot read the answer either.
    const QString other = installation_->openSession(QStringLiteral("SUPER01"), QStringLiteral("SUPERVISOR"), 40);
    EXPECT_FALSE(runner.run({draw(QStringLiteral("SUPER01")), other, id}, &again, &error));
    EXPECT_EQ(lastNumber(), before + 1);

    const QByteArray readId = platform::newCallId();
    ASSERT_TRUE(runner.run({QStringLiteral("get_user_profile N'ADMIN'"), token, readId}, &again, &error));
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM server_call WHERE call_id = ?1",
                                    {QString::fromLatin1(readId.toHex())})
                  .toInt(),
              0);

    ASSERT_TRUE(runner.run({draw(), token, platform::newCallId()}, &again, &error)) << error.description.toStdString();
    EXPECT_GT(installation_->scalar("SELECT count(*) FROM server_call_answer").toInt(), 0);
    for (const char* table : {"server_call", "server_call_answer"})
        ASSERT_TRUE(installation_->exec(QByteArray("UPDATE ") + table + " SET recorded_at = ?1",
                                        {platform::now().addSecs(-25 * 60 * 60)}));
    installation_->openSession();
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM server_call").toInt(), 0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM server_call_answer").toInt(), 0);
}

// The call records grow from none to a day's calls within minutes. Every statement a call
// runs on them finds its row by the key whatever their number, though the connection met
// them nearly empty: none reads the table whole.
TEST_P(ExactlyOnceTest, TheRecordsOfCallsAreReadByTheirKeyWhateverTheirNumber)
{
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    if (db->engine() != server::Engine::Postgres)
        GTEST_SKIP() << "a plan made while a table was small and kept for a connection's life: PostgreSQL's "
                        "prepared statements (SQLite finds a key's row by the key at any size)";
    server::CallRunner runner(*db, QStringLiteral("warehousedbo"), QStringLiteral("TORVEKA Embedded"));
    const QString token = installation_->openSession();
    const QString write = QStringLiteral("ins_application_log N'ERR', 42, N'Grid', N'Row not found'");
    const auto call = [&](const QByteArray& id) {
        platform::ResultTable answer;
        platform::DbError error;
        EXPECT_TRUE(runner.run({write, token, id}, &answer, &error)) << error.description.toStdString();
    };
    for (const char* table : {"server_call", "server_call_answer"}) {
        ASSERT_TRUE(installation_->exec(QByteArray("DELETE FROM ") + table));
        ASSERT_TRUE(installation_->exec(QByteArray("ANALYZE ") + table));
    }
    for (int i = 0; i < 12; ++i)
        call(platform::newCallId());
    // The other workstations' calls of the day.
    ASSERT_TRUE(installation_->exec("INSERT INTO server_call (call_id, user_id, call_digest, recorded_at)"
                                    " SELECT md5(g::text), 'ADMIN', md5(g::text), now()"
                                    " FROM generate_series(1, 20000) g"));
    ASSERT_TRUE(installation_->exec("INSERT INTO server_call_answer (call_id, answer, recorded_at)"
                                    " SELECT md5(g::text), NULL, now() FROM generate_series(1, 20000) g"));
    // Each backend hands its counts over when it goes idle, at most once a second unless
    // told to: both connections that read server_call here are told, so that what the set-up
    // read is counted before, never after.
    const auto scans = [&] {
        db->scalar("SELECT pg_stat_force_next_flush()");
        installation_->scalar("SELECT pg_stat_force_next_flush()");
        return installation_
            ->scalar("SELECT sum(seq_scan) FROM pg_stat_user_tables"
                     " WHERE relname IN ('server_call', 'server_call_answer')")
            .toLongLong();
    };
    const qint64 before = scans();
    const QByteArray id = platform::newCallId();
    call(id);
    call(id); // sent again: answered from its record
    EXPECT_EQ(scans(), before) << "a statement on the calls' records read a table whole";
}

TORVEKA_ON_BOTH_ENGINES(ExactlyOnceTest);

} // namespace
