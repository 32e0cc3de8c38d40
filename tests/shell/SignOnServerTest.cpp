// The embedded server's side of the start-up and the sign-on: the configuration rows,
// the sign-on check and its session, the post-login check, the caption dictionary and
// the default administrators of a first installation.

#include "platform/Clock.h"
#include "platform/Database.h"
#include "server/Installation.h"
#include "shell/Login.h"
#include "server/procedures/SignOn.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/WaitLimits.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <openssl/evp.h>

using testsupport::ServerInstallation;

namespace {

class SignOnServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        testsupport::ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db = installation_->open();
        ASSERT_TRUE(db);
    }

    std::unique_ptr<platform::Recordset> run(const QString& text)
    {
        platform::DbError error;
        auto rs = db->OpenRecordset(text, &error);
        EXPECT_TRUE(rs) << text.toStdString() << ": " << error.description.toStdString();
        return rs;
    }
    int status(const QString& text)
    {
        auto rs = run(text);
        return rs && rs->RecordCount() > 0 ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -9999;
    }
    static QString signOn(const QString& user, const QString& cipher,
                          const QString& station = QStringLiteral("STATION1"))
    {
        return QStringLiteral("login_checks  N'%1',  N'%2',  N'ZEV',  N'FULL',  N'%3',  N'6.2.Qt Build 1'")
            .arg(user, cipher, station);
    }
    // The main connection of a sign-on: the account of `connectString` acting in the
    // session the sign-on's answer opened.
    static std::unique_ptr<platform::Connection> sessionOf(platform::Recordset& signOnAnswer,
                                                           const QString& connectString)
    {
        platform::DbError error;
        auto connection = platform::OpenDatabase(
            connectString + QStringLiteral(";SESSION=") + signOnAnswer.Text(QStringLiteral("session_token")), &error);
        EXPECT_TRUE(connection) << error.description.toStdString();
        return connection;
    }
    static QString administrator(const QString& user, const QString& cipher, const QString& key)
    {
        return QStringLiteral("default_administrators   N'%1',  N'%2',  N'%3', 40, '{SYSTEM}' ").arg(user, cipher, key);
    }
    // Our own look at the installation, beside the server.
    QVariant scalar(const QByteArray& sql, const QVariantList& binds = {})
    {
        return installation_->scalar(sql, binds);
    }

    std::unique_ptr<platform::Connection> db;
};

TEST_P(SignOnServerTest, AboutSystemAnswersTheConfiguration)
{
    auto rs = run(QStringLiteral("exec about_system "));
    ASSERT_TRUE(rs);
    QStringList codes;
    for (; !rs->Eof(); rs->MoveNext())
        codes << rs->Text(QStringLiteral("Cfg_Code"));
    EXPECT_TRUE(codes.contains(QStringLiteral("COMPANY")));
    EXPECT_TRUE(codes.contains(QStringLiteral("SQL_QUERYTIMEOUT")));
    auto date = run(QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date "));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->Text(QStringLiteral("Server_Date")).size(), 11);
}

TEST_P(SignOnServerTest, FirstInstallationThenNormalSignOns)
{
    // The demo's users have no password yet: any sign-on finds a first installation, and
    // the administrators are made in the session it opens.
    auto first = run(signOn(QStringLiteral("BOSS"), QStringLiteral("C1")));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Fields(QStringLiteral("sqlstatus")).toInt(), 100);
    db = sessionOf(*first, installation_->connectString());
    // Only the user of that sign-on, with the same cipher, starts the administrators ...
    EXPECT_EQ(status(administrator(QStringLiteral("MALLORY"), QStringLiteral("C9"), QStringLiteral("K9"))), -1);
    EXPECT_EQ(status(administrator(QStringLiteral("BOSS"), QStringLiteral("C9"), QStringLiteral("K1"))), -1);
    EXPECT_EQ(status(administrator(QStringLiteral("BOSS"), QStringLiteral("C1"), QStringLiteral("K1"))), 0);
    // ... and the second one must carry the same key.
    EXPECT_EQ(status(administrator(QStringLiteral("CHECKER"), QStringLiteral("C2"), QStringLiteral("K9"))), -1);
    EXPECT_EQ(status(administrator(QStringLiteral("CHECKER"), QStringLiteral("C2"), QStringLiteral("K1"))), 0);
    // Then the installation is no longer new.
    EXPECT_EQ(status(administrator(QStringLiteral("EVE"), QStringLiteral("C3"), QStringLiteral("K1"))), -1);

    auto rs = run(signOn(QStringLiteral("BOSS"), QStringLiteral("C1")));
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("sqlstatus")).toInt(), 0);
    EXPECT_EQ(rs->Text(QStringLiteral("User_Group")), QStringLiteral("Default Admin"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Access")).toInt(), 50);
    EXPECT_FALSE(rs->Text(QStringLiteral("Today")).isEmpty());
    db = sessionOf(*rs, installation_->connectString());

    EXPECT_EQ(status(signOn(QStringLiteral("CHECKER"), QStringLiteral("C2"), QStringLiteral("STATION2"))), 0);
    EXPECT_EQ(status(signOn(QStringLiteral("BOSS"), QStringLiteral("WRONG"), QStringLiteral("STATION3"))), -1);
    EXPECT_EQ(status(signOn(QStringLiteral("NOBODY"), QStringLiteral("C1"), QStringLiteral("STATION3"))), -1);
    EXPECT_EQ(status(QStringLiteral("check_login  N'BOSS'")), 0);
    // Sessions the server counts.
    auto count = run(QStringLiteral("user_login_count_get"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->Fields(QStringLiteral("User_Count")).toInt(), 2);
    // Log Out ends the session: its connection acts for nobody any more.
    ASSERT_TRUE(db->Execute(QStringLiteral("exec system_logout  N'BOSS',  N'ZEV'"), nullptr));
    platform::DbError error;
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("check_login  N'BOSS'"), &error));
    EXPECT_EQ(error.number, platform::kErrNotSignedOn);
    EXPECT_EQ(installation_->scalar("SELECT status FROM user_session WHERE user_id = 'BOSS'").toString(),
              QStringLiteral("OUT"));
}

TEST_P(SignOnServerTest, StoredPasswordsAreSaltedHashesAndInactiveUsersAreRefused)
{
    ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), QStringLiteral("ADMIN"),
                                                    QStringLiteral("CIPHER0123"), nullptr));
    const QString stored = scalar("SELECT password_hash FROM app_user WHERE user_id = 'ADMIN'").toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("CIPHER0123")));

    EXPECT_EQ(status(signOn(QStringLiteral("ADMIN"), QStringLiteral("WRONG"))), -1);
    EXPECT_EQ(scalar("SELECT failed_attempts FROM app_user WHERE user_id = 'ADMIN'").toInt(), 1);
    EXPECT_EQ(status(signOn(QStringLiteral("ADMIN"), QStringLiteral("CIPHER0123"))), 0);
    EXPECT_EQ(scalar("SELECT failed_attempts FROM app_user WHERE user_id = 'ADMIN'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT station FROM user_session WHERE user_id = 'ADMIN' AND status = 'IN'").toString(),
              QStringLiteral("STATION1"));

    ASSERT_TRUE(installation_->exec("UPDATE app_user SET status = 'INACTIVE' WHERE user_id = 'ADMIN'"));
    // Only with the right password does the user learn that the ID is inactive.
    EXPECT_EQ(status(signOn(QStringLiteral("ADMIN"), QStringLiteral("CIPHER0123"))), -100);
    EXPECT_EQ(status(signOn(QStringLiteral("ADMIN"), QStringLiteral("WRONG"))), -1);
    // The session he signed on with acts no more.
    platform::DbError error;
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("check_login  N'ADMIN'"), &error));
    EXPECT_EQ(error.description, QStringLiteral("User ID ADMIN is not active. Please contact the system administrator."));
}

// One hash per sign-on whatever the user ID: an unknown ID takes as long as a wrong
// password. And a password stored by an earlier version (the same PBKDF2-SHA-256, then
// computed by another library) still signs on.
TEST_P(SignOnServerTest, EverySignOnCostsOneHashAndEarlierHashesStillMatch)
{
    ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), QStringLiteral("ADMIN"),
                                                    QStringLiteral("CIPHER0123"), nullptr));
    struct Case {
        const char* user;
        const char* cipher;
        int status;
    };
    for (const Case& c : {Case{"ADMIN", "WRONG", -1}, Case{"NO_SUCH_USER", "WRONG", -1}, Case{"ADMIN", "CIPHER0123", 0}}) {
        SCOPED_TRACE(c.user);
        const quint64 before = server::passwordDerivations();
        EXPECT_EQ(status(signOn(QString::fromLatin1(c.user), QString::fromLatin1(c.cipher))), c.status);
        EXPECT_EQ(server::passwordDerivations() - before, 1u);
    }

    // Made by the version before OpenSSL hashed passwords, for this cipher text.
    const QString earlier =
        QStringLiteral("pbkdf2-sha256$1000$c2FsdHNhbHRzYWx0c2FsdA==$hue9oW9wxTVlPWgBOIwXPk+HRIn1/s2iqv89lyk6Pdc=");
    ASSERT_TRUE(installation_->exec("UPDATE app_user SET password_hash = ?1 WHERE user_id = 'ADMIN'", {earlier}));
    EXPECT_EQ(status(signOn(QStringLiteral("ADMIN"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"))), 0);
    EXPECT_EQ(status(signOn(QStringLiteral("ADMIN"), QStringLiteral("0123456789ABCDEF0123456789ABCDEE"))), -1);
}

// The stored hash is PBKDF2-HMAC-SHA-256 whichever code computes it: a hash OpenSSL's
// PBKDF2 made matches, and only for its own password, for passwords shorter than, as
// long as and longer than the HMAC's block (the key is then hashed first), non-ASCII
// text, salts shorter and longer than a block, and the first rounds.
TEST(PasswordHashTest, MatchesOpenSslPbkdf2)
{
    struct Case {
        QString password;
        QByteArray salt;
        int rounds;
    };
    const Case cases[] = {
        {QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), QByteArray(16, 's'), 1},
        {QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), QByteArray(16, 's'), 2},
        {QStringLiteral("secret"), QByteArray("\x01\x02\x03", 3), 1000},
        {QString(), QByteArray(16, '\0'), 3},
        {QString(64, u'k'), QByteArray(16, 'z'), 17},
        {QString(65, u'k'), QByteArray(16, 'z'), 17},
        {QString(200, u'p'), QByteArray(70, 'l'), 5},
        {QString::fromUtf8("P\xc3\xa4ssw\xc3\xb6rd \xe2\x82\xac"), QByteArray(64, '\xff'), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.size());
        const QByteArray bytes = c.password.toUtf8();
        QByteArray expected(32, Qt::Uninitialized);
        ASSERT_EQ(PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()),
                                    reinterpret_cast<const unsigned char*>(c.salt.constData()), int(c.salt.size()),
                                    c.rounds, EVP_sha256(), 32, reinterpret_cast<unsigned char*>(expected.data())),
                  1);
        const QString stored = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                                   .arg(c.rounds)
                                   .arg(QString::fromLatin1(c.salt.toBase64()), QString::fromLatin1(expected.toBase64()));
        EXPECT_TRUE(server::verifyPassword(c.password, stored));
        EXPECT_FALSE(server::verifyPassword(c.password + u'x', stored));
        EXPECT_TRUE(server::verifyAccountPassword(c.password, stored));
    }
    // The default strength, made and checked.
    const QString made = server::hashPassword(QStringLiteral("CIPHER0123"));
    EXPECT_EQ(server::passwordHashIterations(made), server::kDefaultPasswordIterations);
    EXPECT_TRUE(server::verifyPassword(QStringLiteral("CIPHER0123"), made));
    EXPECT_FALSE(server::verifyPassword(QStringLiteral("CIPHER0124"), made));
}

// Wrong passwords for one user ID at one workstation, one after another: from the third
// the next try waits a pause that doubles with each failure; during the pause even the
// right password is not looked at; a good sign-on resets the count. The administrator
// sees the count.
TEST_P(SignOnServerTest, RepeatedFailuresOfOneUserAreSlowedDown)
{
    ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), QStringLiteral("ADMIN"),
                                                    QStringLiteral("GOOD"), nullptr));
    const QDateTime start(QDate(2024, 6, 1), QTime(9, 0, 0));
    struct Try {
        int second; // after the start
        const char* cipher;
        int status;
        bool paused;  // answered with the pause
        int failures; // counted afterwards
    };
    const Try tries[] = {
        {0, "WRONG", -1, false, 1},
        {1, "WRONG", -1, false, 2},
        {2, "WRONG", -1, false, 3},
        {3, "GOOD", -1, true, 3},   // 5 s after the third failure
        {6, "WRONG", -1, true, 3},  // not counted: the pause still runs
        {7, "WRONG", -1, false, 4}, // the pause is over: looked at and counted
        {16, "GOOD", -1, true, 4},  // now 10 s
        {17, "WRONG", -1, false, 5},
        {37, "GOOD", 0, false, 0},  // 20 s later: signed on, count reset
        {38, "WRONG", -1, false, 1},
        {39, "GOOD", 0, false, 0},
    };
    for (const Try& t : tries) {
        SCOPED_TRACE(t.second);
        platform::setTestNow(start.addSecs(t.second));
        auto rs = run(signOn(QStringLiteral("ADMIN"), QString::fromLatin1(t.cipher)));
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        EXPECT_EQ(rs->Fields(QStringLiteral("sqlstatus")).toInt(), t.status);
        const QString message = rs->Text(QStringLiteral("sqlmsg"));
        if (t.paused)
            EXPECT_EQ(message, QStringLiteral("Too many failed sign-ons. Try again later."));
        else
            EXPECT_FALSE(message.contains(QStringLiteral("Too many"))) << message.toStdString();
        EXPECT_EQ(scalar("SELECT failed_attempts FROM app_user WHERE user_id = 'ADMIN'").toInt(), t.failures);
    }

    // What the administrator sees: the user, the count, when the next try may come, and
    // the workstation the tries came from.
    platform::setTestNow(start.addSecs(100));
    for (int i = 0; i < 4; ++i)
        run(signOn(QStringLiteral("ADMIN"), QStringLiteral("WRONG")));
    auto failures = run(QStringLiteral("user_signon_failures_get NULL"));
    ASSERT_TRUE(failures && failures->RecordCount() == 1);
    EXPECT_EQ(failures->Text(QStringLiteral("user_id")), QStringLiteral("ADMIN"));
    EXPECT_EQ(failures->Fields(QStringLiteral("failed_attempts")).toInt(), 3) << "the fourth came during the pause";
    EXPECT_EQ(failures->Fields(QStringLiteral("next_try_at")).toDateTime(), start.addSecs(105));
    EXPECT_EQ(failures->Text(QStringLiteral("station")), QStringLiteral("STATION1"));
    auto one = run(QStringLiteral("user_signon_failures_get  N'admin'"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->RecordCount(), 1);
    platform::setTestNow(std::nullopt);
}

// The pause holds back one user ID whatever workstation the call names: a stranger who
// names another workstation at each try gains no tries. An administrator's reset frees it.
TEST_P(SignOnServerTest, LockOutIsCountedPerUserWhateverWorkstationIsNamed)
{
    ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), QStringLiteral("ADMIN"),
                                                    QStringLiteral("GOOD"), nullptr));
    platform::setTestNow(QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0)));
    auto at = [](const QString& station, const QString& cipher) {
        return QStringLiteral("login_checks  N'ADMIN',  N'%1',  N'ZEV',  N'FULL',  N'%2',  N'6.2'").arg(cipher, station);
    };
    for (int i = 0; i < 5; ++i)
        status(at(QStringLiteral("INTRUDER%1").arg(i), QStringLiteral("GUESS%1").arg(i)));
    auto held = run(at(QStringLiteral("ADMIN-PC"), QStringLiteral("GOOD")));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Fields(QStringLiteral("sqlstatus")).toInt(), -1);
    EXPECT_EQ(held->Text(QStringLiteral("sqlmsg")), QStringLiteral("Too many failed sign-ons. Try again later."));
    // An administrator's reset frees the user ID. It also ends ADMIN's session, which
    // this connection holds: the workstation signs on again on a connection of its own.
    ASSERT_EQ(status(QStringLiteral("exec reset_lockout  N'ADMIN',  N'ADMIN'")), 0);
    db = installation_->open();
    ASSERT_TRUE(db);
    EXPECT_EQ(status(at(QStringLiteral("ADMIN-PC"), QStringLiteral("GOOD"))), 0);
    platform::setTestNow(std::nullopt);
}

// Known and unknown user IDs are answered alike: the same words before and during the
// pause, and the same time (one password hash each; the hash made dear here so that it
// is what the time measures, as in a real installation).
TEST_P(SignOnServerTest, LockOutTellsNothingOfWhichUserIdsExist)
{
    ASSERT_TRUE(installation_->exec("UPDATE installation SET value = '40000' WHERE setting = 'password_rounds'"));
    ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), QStringLiteral("ADMIN"),
                                                    QStringLiteral("GOOD"), nullptr));
    platform::setTestNow(QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0)));
    const QStringList users{QStringLiteral("ADMIN"), QStringLiteral("NO_SUCH_USER")};
    // One try of each, by turns (who goes first alternates); the statements are prepared
    // by a try that is not timed.
    constexpr int kRounds = 40;
    QList<QStringList> messages(2);
    auto round = [&](int r, QList<double>* times, bool keep) {
        for (int k = 0; k < 2; ++k) {
            const int u = (r + k) % 2;
            QElapsedTimer timer;
            timer.start();
            auto rs = run(signOn(users[u], QStringLiteral("WRONG")));
            const double ms = timer.nsecsElapsed() / 1e6;
            ASSERT_TRUE(rs);
            EXPECT_EQ(rs->Fields(QStringLiteral("sqlstatus")).toInt(), -1);
            if (keep) {
                messages[u] << rs->Text(QStringLiteral("sqlmsg"));
                times[u] << ms;
            }
        }
    };
    QList<double> free[2], paused[2];
    round(0, free, false);
    for (int r = 0; r < kRounds; ++r) {
        // Each round's tries are looked at: the counts start again.
        ASSERT_TRUE(installation_->exec("DELETE FROM sign_on_pause"));
        round(r, free, true);
    }
    for (int i = 0; i < server::procedures::kFreeSignOnFailures; ++i)
        round(i, free, false);
    for (int r = 0; r < kRounds; ++r)
        round(r, paused, true);
    EXPECT_EQ(messages[0], messages[1]);
    EXPECT_EQ(messages[0].last(), QStringLiteral("Too many failed sign-ons. Try again later."));
    // The tries of one round ran side by side, so a busy machine slowed both alike: the
    // middle of the rounds' differences is what the user ID itself costs, and a pass over
    // a hash (the whole of a try's time) cannot hide in it, while a few rounds that the
    // machine disturbed can.
    auto middle = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (const auto& [name, times] : {std::pair{"before the pause", free}, std::pair{"in the pause", paused}}) {
        QList<double> differences;
        for (qsizetype r = 0; r < times[0].size(); ++r)
            differences << times[0][r] - times[1][r];
        const double difference = middle(differences);
        const double known = middle(times[0]);
        const double unknown = middle(times[1]);
        // A sanitizer's build and a loaded machine stretch every call, a few milliseconds
        // of noise with them: the floor stretches alike.
        EXPECT_LT(std::abs(difference), std::max(3.0 * testsupport::waitScale(), 0.3 * std::max(known, unknown)))
            << name << ": known " << known << " ms, unknown " << unknown << " ms, apart by " << difference << " ms";
    }
    platform::setTestNow(std::nullopt);
}

// A main account whose password holds the characters that end or wrap a connection-string
// value, or blanks at either end, still connects through the connection string the sign-on
// builds: nothing of it is trimmed on the way.
TEST_P(SignOnServerTest, PasswordsWithSeparatorsConnect)
{
    // An account of this test's own: on PostgreSQL accounts are the cluster's roles, which
    // other tests sign on with at the same time.
    const QString uid = QStringLiteral("sep_%1").arg(QCoreApplication::applicationPid());
    for (const char* password : {"semi;colon", "{brace}}", "x};UID=sa;PWD={y", " lead", "trail  "}) {
        SCOPED_TRACE(password);
        QString why;
        ASSERT_TRUE(server::setAccountPassword(installation_->target(), {uid, QString::fromLatin1(password)},
                                               ServerInstallation::kPasswordRounds, &why))
            << why.toStdString();
        const QString text = shell::checkConnectString({installation_->driverSetting(), installation_->serverSetting(),
                                                        installation_->databaseSetting(), uid,
                                                        QString::fromLatin1(password)});
        platform::DbError error;
        auto connection = platform::OpenDatabase(text, &error);
        EXPECT_TRUE(connection) << error.description.toStdString();
        // ... and the password without its blanks is another password.
        const QString trimmed = QString::fromLatin1(password).trimmed();
        if (trimmed != QLatin1String(password)) {
            EXPECT_FALSE(platform::OpenDatabase(
                shell::checkConnectString({installation_->driverSetting(), installation_->serverSetting(),
                                           installation_->databaseSetting(), uid, trimmed}),
                &error));
        }
    }
}

TEST_P(SignOnServerTest, CaptionDictionary)
{
    auto rs = run(QStringLiteral("get_field_label  N'MALAY'"));
    ASSERT_TRUE(rs);
    EXPECT_GT(rs->table().rows.size(), 20);
    auto none = run(QStringLiteral("get_field_label  N'TORVEKA'"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->RecordCount(), 0);
    auto one = run(QStringLiteral("get_field_label  N'MALAY',  N'Current:', N'N'"));
    ASSERT_TRUE(one && one->RecordCount() == 1);
    EXPECT_EQ(one->Text(QStringLiteral("ud_name")), QStringLiteral("Semasa:"));
    auto all = run(QStringLiteral("get_field_label  N'MALAY', NULL,  N'N'"));
    ASSERT_TRUE(all);
    EXPECT_GT(all->table().rows.size(), 20);
}

TEST_P(SignOnServerTest, FirstInstallationGivesTheMainAccountItsPassword)
{
    // A main account of this test's own: on PostgreSQL accounts are the cluster's roles,
    // which other tests sign on with at the same time.
    const QString mainUid = QStringLiteral("main_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(server::setAccountPassword(installation_->target(), {mainUid, QStringLiteral("check9876")},
                                           ServerInstallation::kPasswordRounds, nullptr));
    ASSERT_TRUE(server::procedures::setFirstInstallation(installation_->target(), mainUid,
                                                         QStringLiteral("newmain1234"), nullptr));
    const QString withOld = installation_->connectString(mainUid, QStringLiteral("check9876"));
    const QString withNew = installation_->connectString(mainUid, QStringLiteral("newmain1234"));
    platform::DbError error;
    db = platform::OpenDatabase(withOld, &error);
    ASSERT_TRUE(db) << error.description.toStdString();
    EXPECT_FALSE(platform::OpenDatabase(withNew, &error));
    auto first = run(signOn(QStringLiteral("BOSS"), QStringLiteral("C1")));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Fields(QStringLiteral("sqlstatus")).toInt(), 100);
    db = sessionOf(*first, withOld);
    EXPECT_EQ(status(administrator(QStringLiteral("BOSS"), QStringLiteral("C1"), QStringLiteral("K1"))), 0);
    EXPECT_TRUE(platform::OpenDatabase(withNew, &error)) << error.description.toStdString();
    EXPECT_FALSE(platform::OpenDatabase(withOld, &error));
}

TORVEKA_ON_BOTH_ENGINES(SignOnServerTest);

} // namespace
