// Sessions at the server: a good sign-on opens one and answers its token; the token
// makes a connection act as that user until Log Out, the same program's next sign-on of
// that user at that workstation, an administrator's reset or the idle time ends it. A
// user without "Allow Concurrent Login" holds sessions at one workstation only.

#include "platform/Clock.h"
#include "platform/Database.h"
#include "server/CallRunner.h"
#include "server/Sessions.h"
#include "server/procedures/SignOn.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::DbError;

constexpr char kCipher[] = "0123456789ABCDEF0123456789ABCDEF";

class SessionsTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* user : {"ADMIN", "CLERK01", "SUPER01"})
            ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), QLatin1String(user),
                                                            QLatin1String(kCipher), nullptr));
        check = open(installation_->connectString(QString::fromLatin1(testsupport::ServerInstallation::kCheckUid),
                                                  QString::fromLatin1(testsupport::ServerInstallation::kCheckPwd)));
    }

    void TearDown() override { platform::setTestNow(std::nullopt); }

    static std::unique_ptr<platform::Connection> open(const QString& connectString)
    {
        DbError error;
        auto db = platform::OpenDatabase(connectString, &error);
        EXPECT_TRUE(db) << error.description.toStdString();
        return db;
    }

    struct SignOn {
        int status = -999;
        QString message;
        QString token;
    };
    // login_checks on a check connection, as the sign-on sends it naming `station`, from
    // the workstation whose program keeps `key` (none: this machine without a key).
    SignOn signOn(const QString& user, const QString& station, const QString& key = QString())
    {
        auto keyed = key.isEmpty() ? nullptr
                                   : open(installation_->connectString(
                                              QString::fromLatin1(testsupport::ServerInstallation::kCheckUid),
                                              QString::fromLatin1(testsupport::ServerInstallation::kCheckPwd))
                                          + QStringLiteral(";WORKSTATION=") + key);
        platform::Connection& db = keyed ? *keyed : *check;
        DbError error;
        auto rs = db.OpenRecordset(
            QStringLiteral("login_checks N'%1', N'%2', N'ZEV', N'FULL', N'%3', N'6.2'").arg(user, kCipher, station),
            &error);
        EXPECT_TRUE(rs) << error.description.toStdString();
        if (!rs)
            return {};
        return {rs->Fields(QStringLiteral("sqlstatus")).toInt(), rs->Text(QStringLiteral("sqlmsg")),
                rs->Text(QStringLiteral("session_token"))};
    }

    // The main connection a sign-on's token gives.
    std::unique_ptr<platform::Connection> session(const QString& token)
    {
        return open(installation_->connectString() + QStringLiteral(";SESSION=") + token);
    }

    static int call(platform::Connection& db, const QString& text)
    {
        DbError error;
        return db.OpenRecordset(text, &error) ? 0 : error.number;
    }

    std::unique_ptr<platform::Connection> check;
};

TEST_P(SessionsTest, ASignOnActsAsItsUserUntilLogOutOrItsProgramSignsOnAgain)
{
    const SignOn clerk = signOn(QStringLiteral("CLERK01"), QStringLiteral("WS1"));
    ASSERT_EQ(clerk.status, 0) << clerk.message.toStdString();
    ASSERT_GE(clerk.token.size(), 22) << "at least 128 random bits";
    // Only a digest of the token is kept.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM server_session WHERE token_hash = ?1", {clerk.token}).toInt(), 0);
    EXPECT_EQ(installation_->scalar("SELECT station FROM server_session WHERE user_id = 'CLERK01'").toString(),
              QStringLiteral("WS1"));

    auto db = session(clerk.token);
    EXPECT_EQ(call(*db, QStringLiteral("check_login N'CLERK01'")), 0);
    EXPECT_EQ(call(*db, QStringLiteral("check_login N'ADMIN'")), platform::kErrPermissionDenied);
    // The level of the session is the user's group's: the clerk (20) may not reset anyone.
    EXPECT_EQ(call(*db, QStringLiteral("reset_lockout N'SUPER01', N'CLERK01'")), platform::kErrPermissionDenied);

    // Log Out ends it at once.
    EXPECT_EQ(call(*db, QStringLiteral("system_logout N'CLERK01', N'ZEV'")), 0);
    EXPECT_EQ(call(*db, QStringLiteral("check_login N'CLERK01'")), platform::kErrNotSignedOn);

    // Another user's sign-on naming the same workstation ends nothing ...
    const SignOn first = signOn(QStringLiteral("CLERK01"), QStringLiteral("WS1"));
    ASSERT_EQ(first.status, 0);
    auto again = session(first.token);
    ASSERT_EQ(signOn(QStringLiteral("SUPER01"), QStringLiteral("WS1")).status, 0);
    // (A connection trusts the session it found for a few seconds.)
    platform::setTestNow(platform::now().addSecs(10));
    EXPECT_EQ(call(*again, QStringLiteral("check_login N'CLERK01'")), 0);
    // ... the same user's next sign-on of the same program there ends it.
    ASSERT_EQ(signOn(QStringLiteral("CLERK01"), QStringLiteral("ANY NAME")).status, 0);
    platform::setTestNow(platform::now().addSecs(10));
    EXPECT_EQ(call(*again, QStringLiteral("check_login N'CLERK01'")), platform::kErrNotSignedOn);

    // A refused sign-on opens nothing.
    ASSERT_TRUE(installation_->exec("UPDATE app_user SET status = 'INACTIVE' WHERE user_id = 'CLERK01'"));
    const SignOn inactive = signOn(QStringLiteral("CLERK01"), QStringLiteral("WS3"));
    EXPECT_EQ(inactive.status, -100);
    EXPECT_TRUE(inactive.token.isEmpty());
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM server_session WHERE station = 'WS3'").toInt(), 0);
}

TEST_P(SessionsTest, AUserWithoutConcurrentSignOnHoldsOneSession)
{
    const QString one = QStringLiteral("first-workstation-key-0001");
    const QString two = QStringLiteral("second-workstation-key-001");
    const SignOn first = signOn(QStringLiteral("SUPER01"), QStringLiteral("WS1"), one);
    ASSERT_EQ(first.status, 0);
    const SignOn second = signOn(QStringLiteral("SUPER01"), QStringLiteral("WS2"), two);
    EXPECT_EQ(second.status, -100);
    // The answer names no workstation.
    EXPECT_TRUE(second.message.startsWith(QLatin1String("User ID SUPER01 is signed on at another workstation and may "
                                                        "not sign on twice. Log out there first, or wait until that "
                                                        "session ends (after ")))
        << second.message.toStdString();
    EXPECT_FALSE(second.message.contains(QLatin1String("WS1")));
    EXPECT_TRUE(second.token.isEmpty());
    // Not a failed sign-on: nothing is counted against the user.
    EXPECT_EQ(installation_->scalar("SELECT failed_attempts FROM app_user WHERE user_id = 'SUPER01'").toInt(), 0);
    // The same workstation signs on again (after a crash, say), whatever name it gives.
    const SignOn again = signOn(QStringLiteral("SUPER01"), QStringLiteral("WS2"), one);
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(call(*session(first.token), QStringLiteral("check_login N'SUPER01'")), platform::kErrNotSignedOn);

    // Once that session ends, another workstation may sign on.
    EXPECT_EQ(call(*session(again.token), QStringLiteral("system_logout N'SUPER01', N'ZEV'")), 0);
    EXPECT_EQ(signOn(QStringLiteral("SUPER01"), QStringLiteral("WS2"), two).status, 0);

    // A user whose profile allows it holds several.
    ASSERT_TRUE(installation_->exec("UPDATE app_user SET allow_concurrency = 'Y' WHERE user_id = 'SUPER01'"));
    EXPECT_EQ(signOn(QStringLiteral("SUPER01"), QStringLiteral("WS4"), QStringLiteral("fourth-workstation-key-01")).status, 0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM server_session WHERE user_id = 'SUPER01'").toInt(), 2);

    // An administrator's reset of the lock-out ends them all.
    auto admin = session(signOn(QStringLiteral("ADMIN"), QStringLiteral("WS9")).token);
    EXPECT_EQ(call(*admin, QStringLiteral("reset_lockout N'SUPER01', N'ADMIN'")), 0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM server_session WHERE user_id = 'SUPER01'").toInt(), 0);
}

TEST_P(SessionsTest, AnIdleSessionExpires)
{
    ASSERT_TRUE(installation_->exec("UPDATE installation SET value = '30' WHERE setting = 'session_idle_minutes'"));
    const QDateTime start = QDateTime::currentDateTime();
    platform::setTestNow(start);
    const SignOn first = signOn(QStringLiteral("SUPER01"), QStringLiteral("WS1"));
    ASSERT_EQ(first.status, 0);
    auto db = session(first.token);
    // Calls keep it alive ...
    platform::setTestNow(start.addSecs(25 * 60));
    EXPECT_EQ(call(*db, QStringLiteral("check_login N'SUPER01'")), 0);
    platform::setTestNow(start.addSecs(50 * 60));
    EXPECT_EQ(call(*db, QStringLiteral("check_login N'SUPER01'")), 0);
    // ... and 30 idle minutes end it: its workstation is free, the user may sign on elsewhere.
    platform::setTestNow(start.addSecs(81 * 60));
    EXPECT_EQ(call(*db, QStringLiteral("check_login N'SUPER01'")), platform::kErrNotSignedOn);
    EXPECT_EQ(signOn(QStringLiteral("SUPER01"), QStringLiteral("WS2"), QStringLiteral("second-workstation-key-001")).status, 0);
}

// The connections of one server (a site service's pool) trust the sessions they found for
// a few seconds, together: a Log Out on one of them ends the session for all of them at
// the next call. A second server on the same database stops honouring it within those
// seconds.
TEST_P(SessionsTest, AnEndedSessionIsRefusedAtOnceByItsServerAndWithinSecondsByAnother)
{
    auto first = installation_->storage();
    auto second = installation_->storage();
    auto elsewhere = installation_->storage();
    ASSERT_TRUE(first && second && elsewhere);
    const QString source = QStringLiteral("TORVEKA Embedded");
    const QString account = QString::fromLatin1(testsupport::ServerInstallation::kMainUid);
    server::CallRunner a(*first, account, source);
    server::CallRunner b(*second, account, source);
    server::CallRunner other(*elsewhere, account, source);
    const auto trust = std::make_shared<server::SessionTrust>();
    a.shareSessionTrust(trust);
    b.shareSessionTrust(trust);
    const QString token = installation_->openSession(QStringLiteral("CLERK01"));
    const auto call = [&](server::CallRunner& runner, const QString& text) {
        platform::ResultTable answer;
        DbError error;
        return runner.run({text, token, platform::newCallId()}, &answer, &error) ? 0 : error.number;
    };
    const QString read = QStringLiteral("check_login N'CLERK01'");
    for (server::CallRunner* runner : {&a, &b, &other})
        ASSERT_EQ(call(*runner, read), 0);

    ASSERT_EQ(call(b, QStringLiteral("system_logout N'CLERK01', N'ZEV'")), 0);
    EXPECT_EQ(call(a, read), platform::kErrNotSignedOn) << "the same server forgets it at once";
    EXPECT_EQ(call(b, read), platform::kErrNotSignedOn);
    EXPECT_EQ(call(other, read), 0) << "another server trusts it a few seconds more";
    platform::setTestNow(platform::now().addSecs(6));
    EXPECT_EQ(call(other, read), platform::kErrNotSignedOn) << "and no longer";
}

TORVEKA_ON_BOTH_ENGINES(SessionsTest);

} // namespace
