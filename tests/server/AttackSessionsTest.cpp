// Sign-on and sessions under attack, through the site service on PostgreSQL and through
// the embedded server: a user ID's pause is not stepped around by naming other
// workstations, nor a source's by trying other user IDs, and neither keeps a user out of
// a workstation where he has signed on before; every failed sign-on is logged with its ID
// cut to width; a station name a call gives ends nobody's session, and a user's programs
// of one workstation sign on side by side; a user disabled, deleted or given a new
// password by someone else is signed off at once, and signs on again only to change it;
// approvals name only those who may approve, and wrong ones count against the asking user
// and the authoriser alike.

#include "platform/Clock.h"
#include "platform/Database.h"
#include "server/procedures/SignOn.h"
#include "server/procedures/SignOnFailures.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <QMap>
#include <QMutex>
#include <gtest/gtest.h>
#include <map>

// A namespace of its own: the test program is built in unity batches.
namespace attacksessions {
namespace {

using platform::DbError;
using server::procedures::SignOnFailureEntry;

constexpr char kCipher[] = "0123456789ABCDEF0123456789ABCDEF";
constexpr char kWrong[] = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";
const QString kPaused = QStringLiteral("Too many failed sign-ons. Try again later.");

// Each case runs on the embedded server of either engine and through the site service
// (Service/...), whose peer address is what the service sees.
class AttackSessionsTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* user : {"ADMIN", "CLERK01", "SUPER01"})
            ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), QLatin1String(user),
                                                            QLatin1String(kCipher), nullptr));
        // The pauses run by the server's clock, held still here: a slow run sees the same.
        platform::setTestNow(QDateTime::currentDateTime());
        server::procedures::setSignOnFailureLog([this](const SignOnFailureEntry& e) {
            QMutexLocker lock(&logMutex_);
            logged_ << e;
        });
    }

    void TearDown() override
    {
        server::procedures::setSignOnFailureLog(nullptr);
        platform::setTestNow(std::nullopt);
    }

    static bool viaService() { return testsupport::throughService(); }

    // A connection as a workstation makes it: the check account's before sign-on, the
    // main account's with a session after (through the service no account at all).
    QString connectString(const QString& more, bool check) const
    {
        if (viaService())
            return installation_->serviceConnectString() + more;
        using Installation = testsupport::ServerInstallation;
        return (check ? installation_->connectString(QString::fromLatin1(Installation::kCheckUid),
                                                     QString::fromLatin1(Installation::kCheckPwd))
                      : installation_->connectString())
               + more;
    }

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
    // login_checks as the program sends it, from the workstation whose program keeps
    // `key`, naming `station` and the program `module`.
    SignOn signOn(const QString& user, const QString& cipher, const QString& station, const QString& key = {},
                  const QString& module = QStringLiteral("ZEV"))
    {
        std::unique_ptr<platform::Connection>& check = checks_[key];
        if (!check)
            check = open(connectString(key.isEmpty() ? QString() : QStringLiteral(";WORKSTATION=") + key, true));
        if (!check)
            return {};
        DbError error;
        auto rs = check->OpenRecordset(QStringLiteral("login_checks N'%1', N'%2', N'%3', N'FULL', N'%4', N'6.2'")
                                           .arg(user, cipher, module, station),
                                       &error);
        EXPECT_TRUE(rs) << error.description.toStdString();
        if (!rs)
            return {};
        return {rs->Fields(QStringLiteral("sqlstatus")).toInt(), rs->Text(QStringLiteral("sqlmsg")),
                rs->Text(QStringLiteral("session_token"))};
    }

    std::unique_ptr<platform::Connection> session(const QString& token)
    {
        return open(connectString(QStringLiteral(";SESSION=") + token, false));
    }

    // The error number a call answers in a session (0: answered); `message` gets the
    // first row's sqlmsg.
    int call(const QString& token, const QString& text, QString* message = nullptr)
    {
        auto db = session(token);
        if (!db)
            return -1;
        DbError error;
        auto rs = db->OpenRecordset(text, &error);
        if (rs && message)
            *message = rs->Text(QStringLiteral("sqlmsg"));
        return rs ? 0 : error.number;
    }
    int status(const QString& token, const QString& text)
    {
        auto db = session(token);
        DbError error;
        auto rs = db ? db->OpenRecordset(text, &error) : nullptr;
        EXPECT_TRUE(rs) << text.toStdString() << ": " << error.description.toStdString();
        return rs ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -999;
    }

    // The failed sign-ons logged, as "user ID" from source, workstation.
    QStringList failuresLogged()
    {
        QMutexLocker lock(&logMutex_);
        QStringList lines;
        for (const SignOnFailureEntry& e : std::as_const(logged_))
            if (e.kind == u"sign-on")
                lines << QStringLiteral("\"%1\" from %2, workstation \"%3\"").arg(e.user, e.source, e.station);
        return lines;
    }

    // The error a call in a session is refused with (number and words); 0 when answered.
    std::pair<int, QString> refusal(const QString& token, const QString& text)
    {
        auto db = session(token);
        DbError error;
        if (db && db->OpenRecordset(text, &error))
            return {0, QString()};
        return {db ? error.number : -1, error.description};
    }

    QStringList approvalsLogged()
    {
        QMutexLocker lock(&logMutex_);
        QStringList lines;
        for (const SignOnFailureEntry& e : std::as_const(logged_))
            if (e.kind == u"approval")
                lines << QStringLiteral("\"%1\" asked by %2").arg(e.user, e.asker);
        return lines;
    }

    // The check connections of the workstations, by their keys.
    std::map<QString, std::unique_ptr<platform::Connection>> checks_;
    QMutex logMutex_;
    QList<SignOnFailureEntry> logged_;
};

TEST_P(AttackSessionsTest, NamingAnotherWorkstationDoesNotStepAroundTheLockOut)
{
    constexpr int kTries = 20;
    QList<SignOn> answers;
    for (int i = 0; i < kTries; ++i)
        answers << signOn(QStringLiteral("CLERK01"), QLatin1String(kWrong), QStringLiteral("PC-%1").arg(i));
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].status, -1);
        if (i < server::procedures::kFreeSignOnFailures)
            EXPECT_EQ(answers[i].message, QStringLiteral("Invalid User ID or Password."));
        else
            EXPECT_EQ(answers[i].message, kPaused);
    }
    // Even the right password, from yet another name, waits out the pause.
    const SignOn right = signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("CLERKS-OWN-PC"));
    EXPECT_EQ(right.status, -1);
    EXPECT_EQ(right.message, kPaused);
    EXPECT_TRUE(right.token.isEmpty());

    // Each try is logged with the user ID and where it came from.
    const QStringList lines = failuresLogged();
    EXPECT_EQ(lines.size(), kTries + 1);
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QLatin1String("\"CLERK01\""))) << line.toStdString();
    if (!lines.isEmpty())
        EXPECT_TRUE(lines.first().contains(viaService() ? QLatin1String("ipv4:127.0.0.1") : QLatin1String("local process")))
            << lines.first().toStdString();
}

TEST_P(AttackSessionsTest, TryingManyUserIdsFromOneSourcePausesThatSource)
{
    // Guesses spread over made-up user IDs, never three of one ID.
    for (int i = 0; i < 30; ++i)
        signOn(QStringLiteral("GUESS%1").arg(i), QLatin1String(kWrong), QStringLiteral("PC-%1").arg(i));
    const SignOn next = signOn(QStringLiteral("GUESS99"), QLatin1String(kWrong), QStringLiteral("PC-99"));
    EXPECT_EQ(next.status, -1);
    EXPECT_EQ(next.message, kPaused);
    // The pause holds the source back whoever signs on from it.
    const SignOn clerk = signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("PC-1"));
    EXPECT_EQ(clerk.message, kPaused);
}

TEST_P(AttackSessionsTest, CallerWrittenUserIdsAndStationsAreCutToTheirWidth)
{
    const QString longId = QString(100000, u'A');
    const QString longStation = QString(100000, u'W');
    const SignOn answer = signOn(longId, QLatin1String(kWrong), longStation);
    EXPECT_EQ(answer.status, -1);
    EXPECT_EQ(answer.message, QStringLiteral("Invalid User ID or Password."));
    // A user ID of 17 characters whose first 16 name a user is nobody's.
    ASSERT_TRUE(installation_->exec("INSERT INTO app_user (user_id, user_group, password_hash) SELECT"
                                    " 'SIXTEENCHARSLONG', user_group, password_hash FROM app_user WHERE user_id = 'CLERK01'"));
    EXPECT_EQ(signOn(QStringLiteral("SIXTEENCHARSLONGX"), QLatin1String(kCipher), QStringLiteral("PC")).status, -1);

    EXPECT_LE(installation_->scalar("SELECT max(length(subject)) FROM sign_on_pause").toInt(), 64);
    EXPECT_EQ(installation_->scalar("SELECT max(length(subject)) FROM sign_on_pause WHERE pause_kind = 'U'").toInt(), 16);
    EXPECT_LE(installation_->scalar("SELECT max(length(last_station)) FROM sign_on_pause").toInt(), 64);
    for (const QString& line : failuresLogged())
        EXPECT_LT(line.size(), 300) << line.left(300).toStdString();
}

TEST_P(AttackSessionsTest, AStationNameEndsNobodysSession)
{
    const SignOn clerk = signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("WSA"),
                                QStringLiteral("clerks-workstation-key-0001"));
    ASSERT_EQ(clerk.status, 0) << clerk.message.toStdString();
    // Another user names the clerk's workstation, from his own program, and from the
    // clerk's machine without its key.
    ASSERT_EQ(signOn(QStringLiteral("SUPER01"), QLatin1String(kCipher), QStringLiteral("WSA"),
                     QStringLiteral("supers-workstation-key-0001"))
                  .status,
              0);
    ASSERT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("WSA")).status, 0);
    EXPECT_EQ(call(clerk.token, QStringLiteral("check_login N'CLERK01'")), 0);
}

TEST_P(AttackSessionsTest, TheProgramsOfOneWorkstationSignOnSideBySide)
{
    // SUPER01 may hold sessions at one workstation only.
    const QString key = QStringLiteral("supers-workstation-key-0001");
    QMap<QString, QString> tokens;
    for (const char* module : {"ZEV", "KVT", "CRM", "AMI"}) {
        const SignOn s = signOn(QStringLiteral("SUPER01"), QLatin1String(kCipher), QStringLiteral("WSA"), key,
                                QLatin1String(module));
        ASSERT_EQ(s.status, 0) << module << ": " << s.message.toStdString();
        tokens[QLatin1String(module)] = s.token;
    }
    for (const QString& token : std::as_const(tokens))
        EXPECT_EQ(call(token, QStringLiteral("check_login N'SUPER01'")), 0);

    // The warehouse program signs on again (after a crash): its old session ends, the
    // other programs' stay.
    const SignOn again = signOn(QStringLiteral("SUPER01"), QLatin1String(kCipher), QStringLiteral("WSA"), key);
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(call(tokens[QStringLiteral("ZEV")], QStringLiteral("check_login N'SUPER01'")), platform::kErrNotSignedOn);
    for (const char* module : {"KVT", "CRM", "AMI"})
        EXPECT_EQ(call(tokens[QLatin1String(module)], QStringLiteral("check_login N'SUPER01'")), 0) << module;

    // Another workstation is refused, in words that name no workstation; its try ends nothing.
    const SignOn elsewhere = signOn(QStringLiteral("SUPER01"), QLatin1String(kCipher), QStringLiteral("WSB"),
                                    QStringLiteral("another-workstation-key-01"));
    EXPECT_EQ(elsewhere.status, -100);
    EXPECT_FALSE(elsewhere.message.contains(QLatin1String("WSA"))) << elsewhere.message.toStdString();
    EXPECT_EQ(call(again.token, QStringLiteral("check_login N'SUPER01'")), 0);
}

TEST_P(AttackSessionsTest, AUserDisabledDeletedOrGivenANewPasswordIsSignedOffAtOnce)
{
    const SignOn admin = signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("ADMIN-PC"),
                                QStringLiteral("admins-workstation-key-001"));
    ASSERT_EQ(admin.status, 0);
    auto clerkSignsOn = [&] {
        const SignOn clerk = signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("WSA"),
                                    QStringLiteral("clerks-workstation-key-0001"));
        EXPECT_EQ(clerk.status, 0) << clerk.message.toStdString();
        EXPECT_EQ(call(clerk.token, QStringLiteral("check_login N'CLERK01'")), 0);
        return clerk.token;
    };
    struct Case {
        const char* change;
        QString call;
        QString undo; // made afterwards, so that the clerk signs on again
    };
    const Case cases[] = {
        {"a new password", QStringLiteral("change_password N'CLERK01', N'%1', N'%1', N'Y', N'ADMIN'").arg(kCipher),
         QStringLiteral("UPDATE app_user SET change_password = 'N' WHERE user_id = 'CLERK01'")},
        {"disabled", QStringLiteral("reset_user N'CLERK01', N'ADMIN'"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const QString clerk = clerkSignsOn();
        ASSERT_GE(status(admin.token, c.call), 0);
        EXPECT_EQ(call(clerk, QStringLiteral("check_login N'CLERK01'")), platform::kErrNotSignedOn);
        if (!c.undo.isEmpty())
            ASSERT_TRUE(installation_->exec(c.undo.toUtf8()));
    }
    ASSERT_GE(status(admin.token, QStringLiteral("reset_user N'CLERK01', N'ADMIN'")), 0);
    const QString clerk = clerkSignsOn();
    ASSERT_GE(status(admin.token, QStringLiteral("delete_user N'CLERK01', N'ADMIN'")), 0);
    EXPECT_EQ(call(clerk, QStringLiteral("check_login N'CLERK01'")), platform::kErrNotSignedOn);
    // The administrator's own session goes on.
    EXPECT_EQ(call(admin.token, QStringLiteral("check_login N'ADMIN'")), 0);
}

TEST_P(AttackSessionsTest, AnotherUsersWrongApprovalsDoNotBlockASupervisorsApproval)
{
    // The supervisor works at his own workstation.
    const QString supersKey = QStringLiteral("supers-workstation-key-0001");
    ASSERT_EQ(signOn(QStringLiteral("SUPER01"), QLatin1String(kCipher), QStringLiteral("WSC"), supersKey).status, 0);
    const SignOn clerk = signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("WSA"),
                                QStringLiteral("clerks-workstation-key-0001"));
    const SignOn admin = signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("WSB"),
                                QStringLiteral("admins-workstation-key-001"));
    ASSERT_EQ(clerk.status, 0);
    ASSERT_EQ(admin.status, 0);
    const QString approve = QStringLiteral("authorisation_checks N'SUPER01', N'%1', N'Stock adjustment'");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(status(clerk.token, approve.arg(QLatin1String(kWrong))), -1);
    // The clerk's own approvals are slowed down ...
    QString message;
    ASSERT_EQ(call(clerk.token, approve.arg(QLatin1String(kCipher)), &message), 0);
    EXPECT_EQ(message, QStringLiteral("Too many failed tries. Try again later."));
    // ... the supervisor's approval in the administrator's session is not.
    ASSERT_EQ(call(admin.token, approve.arg(QLatin1String(kCipher)), &message), 0);
    EXPECT_EQ(message, QStringLiteral("Approved by SUPER01."));
    // Nor is the supervisor's own sign-on at his workstation; the wrong passwords count
    // against his user ID elsewhere, as wrong sign-ons would.
    EXPECT_EQ(signOn(QStringLiteral("SUPER01"), QLatin1String(kCipher), QStringLiteral("WSC"), supersKey).status, 0);
    EXPECT_EQ(signOn(QStringLiteral("SUPER01"), QLatin1String(kCipher), QStringLiteral("WSD"),
                     QStringLiteral("a-stranger-workstation-key"))
                  .message,
              kPaused);
}

// A user at a workstation where he has signed on before is held back only by that
// workstation's own failures and, for a minute at most, by his user ID's slow ceiling: a
// stranger's guesses elsewhere and a flood from one address keep nobody out.
TEST_P(AttackSessionsTest, AStrangerKeepsNobodyOutOfHisOwnWorkstation)
{
    const QString adminsKey = QStringLiteral("admins-workstation-key-001");
    const QString strangersKey = QStringLiteral("strangers-workstation-key");
    const QString invalid = QStringLiteral("Invalid User ID or Password.");
    // The clerk's own wrong tries at his workstation pause him there.
    const QString clerksKey = QStringLiteral("clerks-workstation-key-0001");
    ASSERT_EQ(signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("WSA"), clerksKey).status, 0);
    for (int i = 0; i < server::procedures::kFreeSignOnFailures; ++i)
        EXPECT_EQ(signOn(QStringLiteral("CLERK01"), QLatin1String(kWrong), QStringLiteral("WSA"), clerksKey).message,
                  invalid);
    EXPECT_EQ(signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("WSA"), clerksKey).message,
              kPaused);

    ASSERT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("ADMIN-PC"), adminsKey).status, 0);
    for (int i = 0; i < 5; ++i)
        signOn(QStringLiteral("ADMIN"), QLatin1String(kWrong), QStringLiteral("PC-X"), strangersKey);
    for (int i = 0; i < 25; ++i)
        signOn(QStringLiteral("GUESS%1").arg(i), QLatin1String(kWrong), QStringLiteral("PC-X"));
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("PC-X"), strangersKey).message,
              kPaused);
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("ADMIN-PC"), adminsKey).status, 0);

    // Guesses spread over hours reach the ceiling of the user ID: from its tenth failure
    // every try waits a minute after the last one, at his own workstation too.
    QDateTime now = platform::now();
    for (int failures = 3; failures < 10; ++failures) {
        now = now.addSecs(16 * 60);
        platform::setTestNow(now);
        EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kWrong), QStringLiteral("PC-X"), strangersKey).message,
                  invalid)
            << failures;
    }
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("ADMIN-PC"), adminsKey).message,
              kPaused);
    platform::setTestNow(now.addSecs(61));
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("ADMIN-PC"), adminsKey).status, 0);
}

// Only a user whose group may approve can be named as authoriser; wrong passwords count
// against the asking user in all his sessions and programs, and against the authoriser's
// user ID as wrong sign-ons do; the log names who asked.
TEST_P(AttackSessionsTest, ApprovalsNameOnlyApproversAndCountAgainstBothUsers)
{
    const QString adminsKey = QStringLiteral("admins-workstation-key-001");
    const QString clerksKey = QStringLiteral("clerks-workstation-key-0001");
    ASSERT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("ADMIN-PC"), adminsKey).status, 0);
    const QString approve = QStringLiteral("authorisation_checks N'%1', N'%2', N'Stock adjustment'");
    const SignOn super = signOn(QStringLiteral("SUPER01"), QLatin1String(kCipher), QStringLiteral("WSC"),
                                QStringLiteral("supers-workstation-key-0001"));
    ASSERT_EQ(super.status, 0);
    QString message;
    ASSERT_EQ(call(super.token, approve.arg(QStringLiteral("CLERK01"), QLatin1String(kCipher)), &message), 0);
    EXPECT_EQ(message, QStringLiteral("Invalid Authoriser ID or Password.")) << "a clerk approves nothing";

    const SignOn first = signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("WSA"), clerksKey);
    ASSERT_EQ(first.status, 0);
    for (int i = 0; i < server::procedures::kFreeSignOnFailures; ++i)
        EXPECT_EQ(status(first.token, approve.arg(QStringLiteral("ADMIN"), QLatin1String(kWrong))), -1);
    const SignOn second = signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("WSA"), clerksKey,
                                 QStringLiteral("KVT"));
    ASSERT_EQ(second.status, 0);
    ASSERT_EQ(call(second.token, approve.arg(QStringLiteral("ADMIN"), QLatin1String(kCipher)), &message), 0);
    EXPECT_EQ(message, QStringLiteral("Too many failed tries. Try again later."));

    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("PC-X"),
                     QStringLiteral("strangers-workstation-key"))
                  .message,
              kPaused);
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("ADMIN-PC"), adminsKey).status, 0);
    const QStringList logged = approvalsLogged();
    EXPECT_TRUE(logged.contains(QStringLiteral("\"ADMIN\" asked by CLERK01"))) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("\"CLERK01\" asked by SUPER01"))) << logged.join(u'\n').toStdString();
}

// A user whose password someone else set signs on to change it: his session changes the
// password and signs off, and makes the program's own reads on the way; nothing else.
TEST_P(AttackSessionsTest, ASignOnWhosePasswordMustChangeMayOnlyChangeIt)
{
    const SignOn admin = signOn(QStringLiteral("ADMIN"), QLatin1String(kCipher), QStringLiteral("ADMIN-PC"),
                                QStringLiteral("admins-workstation-key-001"));
    ASSERT_EQ(admin.status, 0);
    ASSERT_GE(status(admin.token, QStringLiteral("change_password N'CLERK01', N'%1', N'%1', N'Y', N'ADMIN'").arg(kCipher)),
              0);
    const SignOn clerk = signOn(QStringLiteral("CLERK01"), QLatin1String(kCipher), QStringLiteral("WSA"),
                                QStringLiteral("clerks-workstation-key-0001"));
    ASSERT_EQ(clerk.status, 1);
    EXPECT_EQ(clerk.message, QStringLiteral("Your password must be changed."));
    EXPECT_EQ(call(clerk.token, QStringLiteral("check_login N'CLERK01'")), 0);
    EXPECT_EQ(call(clerk.token, QStringLiteral("get_user_profile N'CLERK01'")), 0);
    const QString receipt = QStringLiteral("get_receipt_master N'DEMO', N'RC-NONE', NULL");
    for (const QString& text : {receipt, QStringLiteral("ins_application_log N'DEBUG', -1, N'a', N'b'"),
                                QStringLiteral("user_login_favorites_update N'CLERK01', N'mnuIncoming'")}) {
        const auto [number, words] = refusal(clerk.token, text);
        EXPECT_EQ(number, platform::kErrPermissionDenied) << text.toStdString();
        EXPECT_TRUE(words.startsWith(QLatin1String("Your password must be changed before you go on"))) << words.toStdString();
    }
    const QString renewed = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(status(clerk.token, QStringLiteral("change_password N'CLERK01', N'%1', N'%1', N'N', N'CLERK01'").arg(renewed)),
              0);
    EXPECT_EQ(call(clerk.token, receipt), 0);
}

TORVEKA_ON_BOTH_ENGINES(AttackSessionsTest);

} // namespace
} // namespace attacksessions
