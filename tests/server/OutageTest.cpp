// Outages: the site service restarts, or PostgreSQL refuses every connection, just after a
// save was committed and before its answer went back. The program asks again with the
// same call id, waiting longer each time, until the server answers: the save is made once
// and the answer is the one recorded. A user who gives up is told that the save may have
// been done, and at the next call after the server is back whether it was; no error box
// invites him to save a second time.

#include "framework/DatabaseAccess.h"
#include "framework/GlobalsStartUp.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "server/CallRunner.h"
#include "server/Storage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace outagetest {
namespace {

using testsupport::scriptedUi;

const QString kMayHaveBeenDone = QStringLiteral(
    "The server could not be reached; the last save may have been done \u2014 it will be checked when the server is "
    "back");

// A call whose outcome is unknown keeps its id, whatever calls go between, until it is
// sent again and answered; a 3146 the server answered itself keeps it only for the next try.
TEST(CallIds, ACallWhoseOutcomeIsUnknownKeepsItsIdUntilItIsAnswered)
{
    platform::CallIds ids;
    const QString save = QStringLiteral("get_next_seq N'', N'SHIPMENT SEA', N'ADMIN', NULL");
    const QString read = QStringLiteral("about_system");
    platform::DbError lost{platform::kErrOdbcCallFailed, QStringLiteral("ODBC--call failed."), QString(), 0, true};
    const QByteArray first = ids.forCall(save);
    ids.ended(lost);
    EXPECT_EQ(ids.unresolved(), save);
    ids.forCall(read);
    ids.ended(lost);
    ids.forCall(read);
    ids.ended({});
    EXPECT_EQ(ids.forCall(save), first) << "other calls went between";
    ids.ended({});
    EXPECT_TRUE(ids.unresolved().isEmpty()) << "answered";
    EXPECT_NE(ids.forCall(save), first) << "the same save made again is a new call";

    platform::DbError busy{platform::kErrOdbcCallFailed, QStringLiteral("locked"), QString(), 0, false};
    const QByteArray waited = ids.forCall(save);
    ids.ended(busy);
    EXPECT_TRUE(ids.unresolved().isEmpty());
    ids.forCall(read);
    ids.ended({});
    EXPECT_NE(ids.forCall(save), waited);
}

class OutageTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scale_ = platform::pauseScale();
        scriptedUi().clear();
    }
    void TearDown() override
    {
        server::CallRunner::setAfterCommitHook(nullptr);
        if (away_.joinable())
            away_.join();
        platform::setPauseScale(scale_);
    }

    // Right after the next draw commits, its answer is lost and the server goes away for
    // `downMs`: through the service, the service restarts on its port; on PostgreSQL
    // directly, the database refuses every connection and the connection's session ends.
    // SQLite in process has no server to go away: the answer alone is lost.
    void outageAfterNextDraw(int downMs)
    {
        server::CallRunner::setAfterCommitHook([this, downMs](server::Db&, const QString& name) {
            if (struck_ || name.compare(QLatin1String("get_next_seq"), Qt::CaseInsensitive) != 0)
                return false;
            struck_ = true;
            if (testsupport::throughService()) {
                away_ = std::thread([this, downMs] { installation_->restartService(downMs); });
            } else if (GetParam() == server::Engine::Postgres) {
                allowConnections(false);
                away_ = std::thread([this, downMs] {
                    QThread::msleep(static_cast<unsigned long>(downMs));
                    allowConnections(true);
                });
            }
            return true;
        });
    }

    void allowConnections(bool allowed)
    {
        QString problem;
        auto admin = server::openStorage(testsupport::postgresAdminConnectString(QStringLiteral("postgres"), &problem),
                                         false, 5000, &problem);
        ASSERT_TRUE(admin) << problem.toStdString();
        const QByteArray database = '"' + installation_->databaseName().toUtf8() + '"';
        admin->execScript("ALTER DATABASE " + database + (allowed ? " ALLOW_CONNECTIONS true" : " ALLOW_CONNECTIONS false"));
        if (!allowed)
            admin->query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ?1 AND pid <> "
                         "pg_backend_pid()",
                         {installation_->databaseName()});
    }

    // Until the server answers a fresh connection again (a restarted service is found by
    // the workstation's channel within its reconnect wait).
    void waitUntilBack()
    {
        if (away_.joinable())
            away_.join();
        QDeadlineTimer patience(20000);
        for (;;) {
            platform::DbError error;
            auto db = platform::OpenDatabase(g_sConnectString, &error);
            if (db && db->OpenRecordset(QStringLiteral("about_system"), &error))
                return;
            ASSERT_FALSE(patience.hasExpired()) << error.description.toStdString();
            QThread::msleep(100);
        }
    }

    qint64 lastNumber()
    {
        return installation_
            ->scalar("SELECT last_number FROM last_number_counter"
                     " WHERE seq_group = 'DEFAULT' AND doc_type = 'SHIPMENT SEA' AND order_type = ''")
            .toLongLong();
    }
    static QString draw() { return QStringLiteral("get_next_seq  N'',  N'SHIPMENT SEA',  N'ADMIN', NULL"); }

    double scale_ = 0;
    std::atomic<bool> struck_ = false;
    std::thread away_;
};

// The save is committed, the server goes away for a second and a half: the program waits
// and asks again (real waits), and is answered the number drawn, which was drawn once.
TEST_P(OutageTest, ASaveCommittedAsTheServerWentAwayIsMadeOnceAndAnsweredWhenItIsBack)
{
    platform::setPauseScale(1);
    const qint64 before = lastNumber();
    outageAfterNextDraw(1500);
    const QVariantMap drawn = firstRow(draw());
    ASSERT_TRUE(struck_);
    EXPECT_EQ(lastNumber(), before + 1) << "one save";
    EXPECT_EQ(drawn.value(QStringLiteral("next_seq")).toString().right(4).toLongLong(), (before + 1) % 10000)
        << "the answer recorded for the save";
    EXPECT_TRUE(scriptedUi().messages().isEmpty()) << scriptedUi().prompts().join(u'\n').toStdString();
    // The program goes on as before.
    EXPECT_EQ(firstRow(draw()).value(QStringLiteral("next_seq")).toString().right(4).toLongLong(),
              (before + 2) % 10000);
}

// The server stays away past the waits: the user is asked, gives up, and is told that the
// save may have been done, not that it failed. Once the server is back, the next call
// checks it: the save was kept, and is not made again.
TEST_P(OutageTest, AUserWhoGivesUpIsToldTheSaveMayHaveBeenDoneAndLaterThatItWas)
{
    if (GetParam() == server::Engine::Sqlite && !testsupport::throughService())
        GTEST_SKIP() << "a server that goes away: SQLite runs in the program's own process";
    platform::setPauseScale(0); // the waits pass at once: the question comes
    const qint64 before = lastNumber();
    outageAfterNextDraw(3000);
    scriptedUi().queueAnswer(platform::vbCancel);
    EXPECT_FALSE(ExecuteSQL(draw()));
    ASSERT_TRUE(struck_);
    ASSERT_EQ(scriptedUi().messages().size(), 1) << scriptedUi().prompts().join(u'\n').toStdString();
    EXPECT_EQ(scriptedUi().messages().first().prompt, kMayHaveBeenDone);
    EXPECT_EQ(scriptedUi().messages().first().style & 0x0F, platform::vbRetryCancel);

    waitUntilBack();
    EXPECT_EQ(lastNumber(), before + 1) << "the save was kept";
    scriptedUi().clear();
    EXPECT_GT(rowCount(QStringLiteral("about_system")), 0);
    ASSERT_EQ(scriptedUi().messages().size(), 1) << scriptedUi().prompts().join(u'\n').toStdString();
    EXPECT_TRUE(scriptedUi().messages().first().prompt.contains(QLatin1String("the last save, which could not be "
                                                                              "confirmed, is done")))
        << scriptedUi().messages().first().prompt.toStdString();
    EXPECT_EQ(lastNumber(), before + 1) << "checked, not made again";
    scriptedUi().clear();
    EXPECT_GT(rowCount(QStringLiteral("about_system")), 0);
    EXPECT_TRUE(scriptedUi().messages().isEmpty()) << "told once";
}

TORVEKA_ON_BOTH_ENGINES(OutageTest);

} // namespace
} // namespace outagetest
