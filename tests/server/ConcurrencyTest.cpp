// Workstations at once, each a process of its own (client/ServerClient.cpp): number
// series under load, a workstation that dies in the middle of a call, and workstations
// that start together on an installation a newer program must migrate.

#include "server/Installation.h"
#include "server/Storage.h"
#include "tests/support/ServerFixture.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using server::Engine;

class ConcurrencyTest : public testsupport::ServerTest {
protected:
    // A workstation's connection string: the main account, signed on as TESTER (each
    // workstation in a session of its own).
    QString workstation() const { return installation_->signedOnConnectString(QStringLiteral("TESTER")); }

    std::unique_ptr<QProcess> client(const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(TORVEKA_SERVER_CLIENT), arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    qint64 nextNumber()
    {
        return installation_
            ->scalar("SELECT last_number + 1 FROM last_number_counter"
                     " WHERE seq_group = 'DEFAULT' AND doc_type = 'SHIPMENT SEA' AND order_type = ''")
            .toLongLong();
    }
};

TEST_P(ConcurrencyTest, EightWorkstationsDrawDistinctNumbersAndLoseNone)
{
    constexpr int kClients = 8;
    constexpr int kDraws = 500;
    const qint64 before = nextNumber();
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(client({QStringLiteral("draw"), workstation(), QString::number(kDraws)}));
    QStringList numbers;
    for (auto& c : clients) {
        ASSERT_TRUE(c->waitForFinished(180000)) << "a workstation did not finish";
        ASSERT_EQ(c->exitCode(), 0) << c->readAllStandardError().toStdString();
        numbers += QString::fromUtf8(c->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(numbers.size(), kClients * kDraws);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), kClients * kDraws) << "a number was drawn twice";
    EXPECT_EQ(nextNumber(), before + kClients * kDraws) << "a number was lost";
}

// The series the areas draw their record numbers from (customer service's consumers,
// warranties and jobs, works orders) lock their row as get_next_seq does.
TEST_P(ConcurrencyTest, WorkstationsMakingRecordsAtOnceGetDistinctNumbers)
{
    constexpr int kClients = 4;
    constexpr int kRecords = 50;
    const qint64 before = installation_->scalar("SELECT count(*) FROM crm_customer").toLongLong();
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(client({QStringLiteral("draw"), workstation(), QString::number(kRecords),
                                  QStringLiteral("crm_customer_master_update NULL, NULL, N'Walk-in %1'").arg(i),
                                  QStringLiteral("cust_no")}));
    QStringList numbers;
    for (auto& c : clients) {
        ASSERT_TRUE(c->waitForFinished(180000)) << "a workstation did not finish";
        ASSERT_EQ(c->exitCode(), 0) << c->readAllStandardError().toStdString();
        numbers += QString::fromUtf8(c->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(numbers.size(), kClients * kRecords);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), kClients * kRecords) << "a number was given twice";
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM crm_customer").toLongLong(), before + kClients * kRecords);
}

TEST_P(ConcurrencyTest, AWorkstationKilledInTheMiddleOfACallLeavesNothingWritten)
{
    if (testsupport::throughService())
        GTEST_SKIP() << "the killed workstation runs the call itself here; a workstation gone in the middle of a "
                        "call through the service: BrokenLinkTest";
    const qint64 before = nextNumber();
    auto hanging = client({QStringLiteral("hang"), workstation()});
    QByteArray said;
    while (!said.contains("WRITTEN") && hanging->waitForReadyRead(30000))
        said += hanging->readAllStandardOutput();
    ASSERT_TRUE(said.contains("WRITTEN")) << hanging->readAllStandardError().toStdString();
    hanging->kill();
    ASSERT_TRUE(hanging->waitForFinished(10000));

    EXPECT_EQ(nextNumber(), before);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM application_log WHERE log_kind = 'HALF'").toInt(), 0);
    // Nothing stays locked either: the next workstation draws the number the dead one had.
    auto next = client({QStringLiteral("draw"), workstation(), QStringLiteral("1")});
    ASSERT_TRUE(next->waitForFinished(60000));
    EXPECT_EQ(next->exitCode(), 0) << next->readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(next->readAllStandardOutput()).trimmed(),
              QStringLiteral("SEA%1").arg(before, 6, 10, QLatin1Char('0')));
}

TEST_P(ConcurrencyTest, WorkstationsMigratingTogetherApplyEachScriptOnce)
{
    // An installation a program of long ago made: only its first script.
    const QString target = installation_->freshTarget(QStringLiteral("older"));
    // The workstations sign on with the main account, as the program does (on SQLite the
    // tool's migration of the file itself).
    const QString workstation =
        installation_->engine() == Engine::Postgres ? installation_->connectStringTo(target) : target;
    const QList<server::SchemaScript>& scripts = server::schemaScripts();
    {
        QString error;
        auto db = server::openStorage(target, true, 5000, &error);
        ASSERT_TRUE(db) << error.toStdString();
        ASSERT_EQ(server::migrate(*db, scripts.first().version), 1);
    }

    constexpr int kClients = 4;
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(client({QStringLiteral("migrate"), workstation}));
    int applied = 0;
    for (auto& c : clients) {
        ASSERT_TRUE(c->waitForFinished(120000));
        ASSERT_EQ(c->exitCode(), 0) << c->readAllStandardError().toStdString();
        applied += QString::fromUtf8(c->readAllStandardOutput()).trimmed().toInt();
    }
    EXPECT_EQ(applied, scripts.size() - 1) << "a script was applied twice, or not at all";
    QString error;
    auto db = server::openStorage(target, false, 5000, &error);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_EQ(db->scalar("SELECT count(*) FROM schema_version").toInt(), scripts.size());
}

TORVEKA_ON_BOTH_ENGINES(ConcurrencyTest);

} // namespace
