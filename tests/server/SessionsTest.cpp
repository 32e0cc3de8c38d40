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

#include <QElapsedTimer>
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

// Every call reads its session again, whichever server it reaches: a Log Out on one
// connection ends the session for the other connections of its server and for another
// server on the same database at their next call.
TEST_P(SessionsTest, AnEndedSessionIsRefusedAtOnceByEveryServer)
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
    EXPECT_EQ(call(a, read), platform::kErrNotSignedOn) << "another connection of the same server";
    EXPECT_EQ(call(b, read), platform::kErrNotSignedOn);
    EXPECT_EQ(call(other, read), platform::kErrNotSignedOn) << "another server";
}

// A call of a session the server has met reads the session and its user's standing with
// its first statement: a read costs the round trips of its statements and no more, and a
// write whose statements need no answer (an insert) sends them with its recorded answer
// and the commit, one round trip in all. The embedded engine makes none.
TEST_P(SessionsTest, ASessionsNextCallCostsNoRoundTripOfItsOwn)
{
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    server::CallRunner runner(*db, QString::fromLatin1(testsupport::ServerInstallation::kMainUid),
                              QStringLiteral("TORVEKA Embedded"));
    const QString token = installation_->openSession(QStringLiteral("CLERK01"));
    // A read: one round trip per statement; the write: one.
    const auto tripsOf = [&](const QString& text, bool write) {
        platform::ResultTable answer;
        DbError error;
        const quint64 before = db->roundTrips();
        EXPECT_TRUE(runner.run({text, token, platform::newCallId()}, &answer, &error))
            << text.toStdString() << ": " << error.description.toStdString();
        const quint64 trips = db->roundTrips() - before;
        const quint64 expected = write ? 1 : quint64(db->statementsRun());
        EXPECT_EQ(trips, db->engine() == server::Engine::Postgres ? expected : 0)
            << text.toStdString() << " ran " << db->statementsRun() << " statement(s)";
    };
    const QString read = QStringLiteral("check_login N'CLERK01'");
    const QString write = QStringLiteral("ins_application_log N'ERR', 42, N'Grid', N'Row not found'");
    // The first calls prepare their statements on this connection.
    for (const QString& text : {read, write, read}) {
        platform::ResultTable answer;
        DbError error;
        ASSERT_TRUE(runner.run({text, token, platform::newCallId()}, &answer, &error))
            << error.description.toStdString();
    }
    tripsOf(read, false);
    tripsOf(read, false);
    tripsOf(write, true);
    tripsOf(read, false);
}

// On PostgreSQL the check of a session met before runs beside the call's first statement:
// a call refused there keeps nothing of what that statement did, and a user refused is
// told why, as when the check runs first.
TEST_P(SessionsTest, ARefusedCallKeepsNothingOfItsFirstStatement)
{
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    server::CallRunner runner(*db, QString::fromLatin1(testsupport::ServerInstallation::kMainUid),
                              QStringLiteral("TORVEKA Embedded"));
    const QString token = installation_->openSession(QStringLiteral("CLERK01"));
    const auto call = [&](const QString& text) {
        platform::ResultTable answer;
        DbError error;
        runner.run({text, token, platform::newCallId()}, &answer, &error);
        return error;
    };
    ASSERT_EQ(call(QStringLiteral("check_login N'CLERK01'")).number, 0);
    const auto loggedOut = [&](const char* user) {
        return installation_->scalar("SELECT count(*) FROM user_session WHERE user_id = ?1 AND module_code = 'ZEV'",
                                     {QString::fromLatin1(user)})
            .toInt();
    };
    const int adminBefore = loggedOut("ADMIN");
    const int clerkBefore = loggedOut("CLERK01");
    const QByteArray sessions = "SELECT count(*) FROM server_session WHERE user_id = 'CLERK01'";
    const int sessionsBefore = installation_->scalar(sessions).toInt();

    const DbError other = call(QStringLiteral("system_logout N'ADMIN', N'ZEV'"));
    EXPECT_EQ(other.number, platform::kErrPermissionDenied);
    EXPECT_EQ(other.description, QStringLiteral("You may only act as yourself."));
    EXPECT_EQ(loggedOut("ADMIN"), adminBefore);

    ASSERT_TRUE(installation_->exec("UPDATE app_user SET status = 'DISABLED' WHERE user_id = 'CLERK01'"));
    const DbError disabled = call(QStringLiteral("system_logout N'CLERK01', N'ZEV'"));
    EXPECT_EQ(disabled.number, platform::kErrNotSignedOn);
    EXPECT_EQ(disabled.description,
              QStringLiteral("User ID CLERK01 is not active. Please contact the system administrator."));
    EXPECT_EQ(loggedOut("CLERK01"), clerkBefore);
    EXPECT_EQ(installation_->scalar(sessions).toInt(), sessionsBefore) << "the refused Log Out ended no session";
}

// What a session is let in on is read once and kept while nothing it rests on changes: the
// next call runs the procedure's statements and no more (on PostgreSQL one more, the
// confirmation, travelling with them). A change made on another connection to anything a
// refusal rests on counts at the very next call all the same.
TEST_P(SessionsTest, AKeptStandingCostsNoStatementAndAnyChangeItRestsOnCountsAtTheNextCall)
{
    const QString ended = QStringLiteral(
        "Your session has ended (signed off, signed on again, or idle too long). Please sign on again.");
    const QString inactive = QStringLiteral("User ID SUPER01 is not active. Please contact the system administrator.");
    struct Case {
        const char* name;
        const char* change;
        const char* undo;
        const char* call;
        int number;
        QString says;
    };
    const char* const list = "get_user_list N'SUPER01', N'ALL'";
    const Case cases[] = {
        {"a menu option taken from his group",
         "DELETE FROM user_group_menu WHERE user_group = 'SUPERVISOR' AND menu_key = 'mnuAdminUsers'",
         "INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPERVISOR', 'mnuAdminUsers')", list,
         platform::kErrPermissionDenied,
         QStringLiteral("You are not allowed to do this: get_user_list needs the right to open mnuAdminUsers, which "
                        "your user group SUPERVISOR does not hold.")},
        {"his group's level lowered", "UPDATE user_group SET access_level = 20 WHERE user_group = 'SUPERVISOR'",
         "UPDATE user_group SET access_level = 40 WHERE user_group = 'SUPERVISOR'",
         "reset_lockout N'CLERK01', N'SUPER01'", platform::kErrPermissionDenied,
         QStringLiteral("You are not allowed to do this: reset_lockout needs access level 30, and yours is 20.")},
        {"moved to another group", "UPDATE app_user SET user_group = 'CLERK' WHERE user_id = 'SUPER01'",
         "UPDATE app_user SET user_group = 'SUPERVISOR' WHERE user_id = 'SUPER01'", list,
         platform::kErrPermissionDenied,
         QStringLiteral("You are not allowed to do this: get_user_list needs the right to open mnuAdminUsers, which "
                        "your user group CLERK does not hold.")},
        {"disabled", "UPDATE app_user SET status = 'DISABLED' WHERE user_id = 'SUPER01'",
         "UPDATE app_user SET status = 'ACTIVE' WHERE user_id = 'SUPER01'", list, platform::kErrNotSignedOn, inactive},
        {"his group disabled", "UPDATE user_group SET status = 'INACTIVE' WHERE user_group = 'SUPERVISOR'",
         "UPDATE user_group SET status = 'ACTIVE' WHERE user_group = 'SUPERVISOR'", list, platform::kErrNotSignedOn,
         inactive},
        {"his session ended elsewhere", "DELETE FROM server_session WHERE user_id = 'SUPER01'", nullptr, list,
         platform::kErrNotSignedOn, ended},
        {"the idle limit shortened below his idle time",
         "UPDATE installation SET value = '1' WHERE setting = 'session_idle_minutes'",
         "UPDATE installation SET value = '120' WHERE setting = 'session_idle_minutes'", list,
         platform::kErrNotSignedOn, ended},
        {"a tool taken from his group",
         "DELETE FROM user_group_access_control WHERE user_group = 'SUPERVISOR'"
         " AND param_group = 'MISCELL_UTILITY_ZEV' AND param_code = 'REOPEN_RECEIPT'",
         "INSERT INTO user_group_access_control (user_group, param_group, param_code)"
         " VALUES ('SUPERVISOR', 'MISCELL_UTILITY_ZEV', 'REOPEN_RECEIPT')",
         "reopen_receipt N'DEMO', N'NONE', N'SUPER01'", platform::kErrPermissionDenied,
         QStringLiteral("You are not allowed to do this: reopen_receipt needs the tool REOPEN_RECEIPT, which your "
                        "user group SUPERVISOR is not granted.")},
        {"his session to change its password first", "UPDATE server_session SET must_change = 'Y' WHERE user_id = 'SUPER01'",
         nullptr, list, platform::kErrPermissionDenied,
         QStringLiteral("Your password must be changed before you go on: get_user_list is refused until you change "
                        "it.")},
    };
    // The tools screen and one of its tools, held while the standing is kept.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPERVISOR', "
                                    "'mnuUtilityMiscell') ON CONFLICT DO NOTHING"));
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_access_control (user_group, param_group, param_code)"
                                    " VALUES ('SUPERVISOR', 'MISCELL_UTILITY_ZEV', 'REOPEN_RECEIPT') ON CONFLICT DO NOTHING"));
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    server::CallRunner runner(*db, QString::fromLatin1(testsupport::ServerInstallation::kMainUid),
                              QStringLiteral("TORVEKA Embedded"));
    const auto call = [&](const QString& token, const QString& text) {
        platform::ResultTable answer;
        DbError error;
        runner.run({text, token, platform::newCallId()}, &answer, &error);
        return error;
    };
    const bool postgres = db->engine() == server::Engine::Postgres;
    const QDateTime start = QDateTime::currentDateTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setTestNow(start);
        const QString token = installation_->openSession(QStringLiteral("SUPER01"), QStringLiteral("SUPERVISOR"), 40);
        ASSERT_EQ(call(token, QLatin1String(list)).number, 0);
        const quint64 before = db->statementsEver();
        ASSERT_EQ(call(token, QLatin1String(list)).number, 0);
        EXPECT_EQ(db->statementsEver() - before, quint64(db->statementsRun() + (postgres ? 1 : 0)))
            << "the kept standing was read again";

        ASSERT_TRUE(installation_->exec(c.change));
        // Two idle minutes: within the limit as it stood, past the one set.
        platform::setTestNow(start.addSecs(120));
        const DbError refused = call(token, QLatin1String(c.call));
        EXPECT_EQ(refused.number, c.number) << refused.description.toStdString();
        EXPECT_EQ(refused.description, c.says);
        if (c.undo)
            ASSERT_TRUE(installation_->exec(c.undo));
    }
}

// A call let in on what was kept, whose standing changed since, is refused before any of
// its statements runs: it takes no lock, so it neither waits for another workstation's
// lock nor holds one up.
TEST_P(SessionsTest, ACallRefusedOnAChangedStandingTakesNoLockFirst)
{
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    server::CallRunner runner(*db, QString::fromLatin1(testsupport::ServerInstallation::kMainUid),
                              QStringLiteral("TORVEKA Embedded"));
    // Longer than any call of a test waits for anything else.
    constexpr int kLockWaitMs = 60000;
    db->setWaitLimits(kLockWaitMs, 0);
    const QString token = installation_->openSession(QStringLiteral("CLERK01"), QStringLiteral("CLERK"), 20);
    const QString write = QStringLiteral("ins_application_log N'ERR', 42, N'Grid', N'Row not found'");
    const auto call = [&] {
        platform::ResultTable answer;
        DbError error;
        runner.run({write, token, platform::newCallId()}, &answer, &error);
        return error;
    };
    ASSERT_EQ(call().number, 0);
    ASSERT_TRUE(installation_->exec("UPDATE app_user SET status = 'DISABLED' WHERE user_id = 'CLERK01'"));
    const QVariant logged = installation_->scalar("SELECT count(*) FROM application_log");

    // Another workstation holds what the call would write.
    auto holder = installation_->storage();
    ASSERT_TRUE(holder);
    holder->begin(server::Access::Write);
    if (holder->engine() == server::Engine::Postgres)
        holder->execScript("LOCK TABLE application_log IN SHARE MODE");
    QElapsedTimer clock;
    clock.start();
    const DbError refused = call();
    const qint64 waited = clock.elapsed();
    holder->rollback();

    EXPECT_EQ(refused.number, platform::kErrNotSignedOn) << refused.description.toStdString();
    EXPECT_EQ(refused.description,
              QStringLiteral("User ID CLERK01 is not active. Please contact the system administrator."));
    EXPECT_LT(waited, kLockWaitMs / 2) << "the refused call waited for the other workstation's lock";
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM application_log"), logged);
}

TORVEKA_ON_BOTH_ENGINES(SessionsTest);

} // namespace
