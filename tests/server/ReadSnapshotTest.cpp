// A read call sees one snapshot: a workstation that commits between the statements of
// another's read call changes none of that call's answers. A read of one statement runs
// on its own, without BEGIN or COMMIT.

#include "server/Postgres.h"
#include "server/Procedure.h"
#include "server/Sqlite.h"
#include "server/Storage.h"
#include "tests/support/ServerFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Runs between the two statements of test_two_counts.
std::function<void()> g_between;
int g_passes = 0;

// test_two_counts (both 'Y'/'N'): the sales orders counted once, and with 'Y' counted
// again after whatever g_between does; answers both counts.
void twoCounts(server::Context& ctx, const server::Args& args)
{
    ++g_passes;
    const QVariant first = ctx.scalar("SELECT count(*) FROM sales_order");
    QVariant second = first;
    if (args.flag(0)) {
        if (g_between)
            g_between();
        second = ctx.scalar("SELECT count(*) FROM sales_order");
    }
    ctx.answerRow({{QStringLiteral("first"), first}, {QStringLiteral("second"), second}});
}

class ReadSnapshot : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        testsupport::ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server::registerProcedure(QStringLiteral("test_two_counts"), twoCounts, server::Access::Read);
        writer_ = installation_->storage();
        ASSERT_TRUE(writer_);
        g_passes = 0;
        g_between = [this] {
            // Another workstation's order, committed at once.
            writer_->begin(server::Access::Write);
            writer_->exec("INSERT INTO sales_order (client, sales_order, customer) VALUES ('DEMO', ?1, 'CUST01')",
                          {QStringLiteral("SNAP%1").arg(++written_)});
            writer_->commit();
        };
    }
    void TearDown() override { g_between = nullptr; }

    // The two counts one call answers.
    std::pair<qlonglong, qlonglong> counts(platform::Connection& connection, bool twice)
    {
        platform::DbError error;
        auto rs = connection.OpenRecordset(QStringLiteral("test_two_counts  N'%1'").arg(twice ? 'Y' : 'N'), &error);
        EXPECT_TRUE(rs) << error.description.toStdString();
        if (!rs)
            return {-1, -2};
        return {rs->Fields(QStringLiteral("first")).toLongLong(), rs->Fields(QStringLiteral("second")).toLongLong()};
    }

    std::unique_ptr<server::Db> writer_;
    int written_ = 0;
};

TEST_P(ReadSnapshot, AWriterCommittingBetweenTheStatementsOfAReadChangesNoneOfItsAnswers)
{
    const qlonglong before = installation_->scalar("SELECT count(*) FROM sales_order").toLongLong();

    // A connection that has never run the procedure: the call begins in a snapshot.
    {
        auto connection = installation_->open();
        ASSERT_TRUE(connection);
        const auto [first, second] = counts(*connection, true);
        EXPECT_EQ(first, before);
        EXPECT_EQ(second, before) << "the second statement saw the other workstation's order";
        EXPECT_EQ(g_passes, 1);
    }

    // Through the site service every database connection of its pool knows what one
    // learnt: another workstation's call of the procedure begins in a snapshot at once,
    // on whichever connection takes it.
    if (testsupport::throughService()) {
        auto other = installation_->open();
        ASSERT_TRUE(other);
        for (const bool twice : {false, true, true}) {
            g_passes = 0;
            const auto [first, second] = counts(*other, twice);
            EXPECT_EQ(first, second);
            EXPECT_EQ(g_passes, 1);
        }
        return;
    }

    // A connection that learnt the procedure as one statement: the second statement of a
    // later call runs the call again, in a snapshot, and both answers agree.
    auto connection = installation_->open();
    ASSERT_TRUE(connection);
    EXPECT_EQ(counts(*connection, false), std::make_pair(before + 1, before + 1));
    g_passes = 0;
    const auto [first, second] = counts(*connection, true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_passes, 2) << "the call ran again in a snapshot";
    EXPECT_GE(first, before + 2); // the order the first pass let in
    // From then on the procedure begins in a snapshot at once.
    g_passes = 0;
    const auto [third, fourth] = counts(*connection, true);
    EXPECT_EQ(third, fourth);
    EXPECT_EQ(g_passes, 1);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM sales_order").toLongLong(), before + written_);
}

// What transaction a statement runs in: on SQLite the statements the engine sends, on
// PostgreSQL the isolation of the transaction the statement finds itself in.
TEST_P(ReadSnapshot, AReadOfOneStatementRunsWithoutBeginOrCommit)
{
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    if (auto* sqlite = dynamic_cast<server::SqliteDb*>(db.get())) {
        static QStringList sent;
        sent.clear();
        sqlite3_trace_v2(
            sqlite->handle(), SQLITE_TRACE_STMT,
            [](unsigned, void*, void* stmt, void*) {
                sent << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))).section(u' ', 0, 0);
                return 0;
            },
            nullptr);
        db->begin(server::Access::Read, true);
        db->scalar("SELECT count(*) FROM sales_order");
        db->commit();
        EXPECT_EQ(sent, QStringList{"SELECT"});
        sent.clear();
        db->begin(server::Access::Read);
        db->scalar("SELECT count(*) FROM sales_order");
        db->scalar("SELECT count(*) FROM sales_order_line");
        db->commit();
        EXPECT_EQ(sent, (QStringList{"BEGIN", "SELECT", "SELECT", "COMMIT"}));
        sqlite3_trace_v2(sqlite->handle(), 0, nullptr, nullptr);
    } else {
        const QByteArray isolation = "SELECT current_setting('transaction_isolation')";
        db->begin(server::Access::Read, true);
        EXPECT_EQ(db->scalar(isolation).toString(), QStringLiteral("read committed"));
        db->commit();
        db->begin(server::Access::Read);
        EXPECT_EQ(db->scalar(isolation).toString(), QStringLiteral("repeatable read"));
        db->commit();
    }
    // A second statement of a read begun for one is refused before it runs.
    db->begin(server::Access::Read, true);
    db->scalar("SELECT count(*) FROM sales_order");
    EXPECT_THROW(db->scalar("SELECT count(*) FROM sales_order_line"), server::SnapshotNeeded);
    db->rollback();
    EXPECT_NO_THROW(db->scalar("SELECT count(*) FROM sales_order_line"));
}

TORVEKA_ON_BOTH_ENGINES(ReadSnapshot);

} // namespace
