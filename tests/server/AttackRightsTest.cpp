// Who may do what on a site, as an insider would try it: a user of a low level naming
// himself after the support staff, changing the site's security and mail settings,
// sending mail in someone else's name, keeping his old level after a demotion, reading
// other users' failed sign-ons and profiles, sending what no screen of his offers him,
// running the administrators' corrections, granting rights to his own group, writing log
// lines that look like the system's. Rights come from the signed-on user's group as it
// stands when each call is checked; no user ID is special.

#include "platform/Database.h"
#include "platform/Mail.h"
#include "server/CallText.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingMail.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::DbError;

constexpr char kCipher[] = "0123456789ABCDEF0123456789ABCDEF";

class AttackRightsTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A level-10 group, and a level-20 group whose members keep the user profiles.
        for (const char* sql :
             {"INSERT INTO user_group (user_group, description, access_level) VALUES ('LOW10', 'Guests', 10)",
              "INSERT INTO user_group (user_group, description, access_level) VALUES ('MIDDLE', 'Keepers', 20)",
              "INSERT INTO user_group_menu (user_group, menu_key) VALUES ('MIDDLE', 'mnuAdminUsers')",
              "INSERT INTO app_user (user_id, user_name, user_group, language, email)"
              " VALUES ('LOW01', 'Low One', 'LOW10', 'TORVEKA', 'low01@site.example')",
              "INSERT INTO app_user (user_id, user_name, user_group, language)"
              " VALUES ('LOW02', 'Low Two', 'SYSADMIN', 'TORVEKA')",
              "INSERT INTO app_user (user_id, user_name, user_group, language)"
              " VALUES ('MID20', 'Middle', 'MIDDLE', 'TORVEKA')"})
            ASSERT_TRUE(installation_->exec(sql)) << sql;
    }

    // A workstation's main connection signed on as `user` in the group the installation
    // gives him.
    std::unique_ptr<platform::Connection> as(const QString& user)
    {
        const QVariantList row = installation_
                                     ->query("SELECT u.user_group, g.access_level FROM app_user u JOIN user_group g"
                                             " ON g.user_group = u.user_group WHERE u.user_id = ?1",
                                             {user})
                                     .rows.value(0);
        DbError error;
        auto db = platform::OpenDatabase(
            installation_->signedOnConnectString(user, row.value(0).toString(), row.value(1).toInt()), &error);
        EXPECT_TRUE(db) << error.description.toStdString();
        return db;
    }

    struct Answer {
        int error = 0; // the server's refusal, 0 when it answered
        QString message;
        int status = 0; // the status row's sqlstatus when it answered
        QString sqlmsg;
    };
    static Answer call(platform::Connection& db, const QString& text)
    {
        DbError error;
        auto rs = db.OpenRecordset(text, &error);
        if (!rs)
            return {error.number, error.description, 0, QString()};
        return {0, QString(), rs->Eof() ? 0 : rs->Fields(QStringLiteral("sqlstatus")).toInt(),
                rs->Eof() ? QString() : rs->Text(QStringLiteral("sqlmsg"))};
    }

    // update_user as the user profile screen sends it: `user` in `group`, made by `maker`.
    static QString profile(const QString& user, const QString& group, const QString& maker)
    {
        QStringList v(20, QStringLiteral("NULL"));
        v[0] = QStringLiteral("N'%1'").arg(user);
        v[1] = QStringLiteral("N'%1'").arg(user);
        v[2] = QStringLiteral("N'%1'").arg(QLatin1String(kCipher));
        v[4] = QStringLiteral("N'%1'").arg(group);
        v[5] = QStringLiteral("N'TORVEKA'");
        v[6] = v[7] = QStringLiteral("N'Y'");
        v[11] = QStringLiteral("10");
        v[12] = QStringLiteral("N'%1'").arg(maker);
        v[13] = QStringLiteral("N'FULL'");
        return QStringLiteral("update_user ") + v.join(QStringLiteral(", "));
    }

    QString groupOf(const QString& user) const
    {
        return installation_->scalar("SELECT user_group FROM app_user WHERE user_id = ?1", {user}).toString();
    }
    QString config(const QString& code) const
    {
        return installation_->scalar("SELECT coalesce(cfg_value, '') FROM system_config WHERE cfg_code = ?1", {code})
            .toString();
    }
};

// The user ID of the support staff is only a name: a level-20 keeper of profiles may make
// a user of it in a group of his own level, and that user can then do what his group
// may, nothing more.
TEST_P(AttackRightsTest, AUserNamedAfterTheSupportStaffHasOnlyHisGroupsLevel)
{
    const QString adminHash =
        installation_->scalar("SELECT coalesce(password_hash, '') FROM app_user WHERE user_id = 'ADMIN'").toString();
    auto keeper = as(QStringLiteral("MID20"));
    // The demo's own support user stands in a Developer group: nobody below it may touch him.
    const Answer amend = call(*keeper, profile(QStringLiteral("TORVEKA1"), QStringLiteral("LOW10"), QStringLiteral("MID20")));
    EXPECT_EQ(amend.status, -1);
    EXPECT_EQ(groupOf(QStringLiteral("TORVEKA1")), QStringLiteral("DEVELOPER"));
    // A site without him: the name is free for anyone who keeps profiles.
    ASSERT_TRUE(installation_->exec("DELETE FROM app_user WHERE user_id = 'TORVEKA1'"));
    const Answer made = call(*keeper, profile(QStringLiteral("TORVEKA1"), QStringLiteral("LOW10"), QStringLiteral("MID20")));
    ASSERT_EQ(made.error, 0) << made.message.toStdString();
    EXPECT_EQ(made.status, 1) << made.sqlmsg.toStdString();
    // Nor can the keeper put anyone above his own level.
    const Answer higher = call(*keeper, profile(QStringLiteral("LOW01"), QStringLiteral("SYSADMIN"), QStringLiteral("MID20")));
    EXPECT_EQ(higher.status, -1);
    EXPECT_EQ(higher.sqlmsg, QStringLiteral("You are not allowed to give a user a group of higher access level."));

    auto support = as(QStringLiteral("TORVEKA1"));
    const Answer promote =
        call(*support, profile(QStringLiteral("LOW01"), QStringLiteral("SYSADMIN"), QStringLiteral("TORVEKA1")));
    EXPECT_EQ(promote.error, platform::kErrPermissionDenied);
    EXPECT_EQ(promote.message,
              QStringLiteral("You are not allowed to do this: update_user needs access level 20, and yours is 10."));
    const Answer reset = call(*support, QStringLiteral("change_password N'ADMIN', N'%1', NULL, N'Y', N'TORVEKA1'")
                                            .arg(QLatin1String(kCipher)));
    EXPECT_TRUE(reset.error == platform::kErrPermissionDenied || reset.status < 0) << reset.sqlmsg.toStdString();

    EXPECT_EQ(groupOf(QStringLiteral("LOW01")), QStringLiteral("LOW10"));
    EXPECT_EQ(installation_->scalar("SELECT coalesce(password_hash, '') FROM app_user WHERE user_id = 'ADMIN'").toString(),
              adminHash);
}

// The support staff's reach is their group's: the demo's TORVEKA1, in its Developer group,
// makes groups and users of any level, and an administrator below that level can neither
// move him nor reset his password.
TEST_P(AttackRightsTest, TheSupportUsersReachIsHisDevelopersGroup)
{
    auto support = as(QStringLiteral("TORVEKA1"));
    const Answer promote =
        call(*support, profile(QStringLiteral("LOW01"), QStringLiteral("DEVELOPER"), QStringLiteral("TORVEKA1")));
    ASSERT_EQ(promote.error, 0) << promote.message.toStdString();
    EXPECT_EQ(promote.sqlmsg, QStringLiteral("User profile LOW01 updated."));
    EXPECT_EQ(groupOf(QStringLiteral("LOW01")), QStringLiteral("DEVELOPER"));

    const QString supportHash =
        installation_->scalar("SELECT coalesce(password_hash, '') FROM app_user WHERE user_id = 'TORVEKA1'").toString();
    auto admin = as(QStringLiteral("ADMIN"));
    const Answer move = call(*admin, profile(QStringLiteral("TORVEKA1"), QStringLiteral("LOW10"), QStringLiteral("ADMIN")));
    EXPECT_EQ(move.status, -1);
    const Answer reset = call(*admin, QStringLiteral("change_password N'TORVEKA1', N'%1', NULL, N'Y', N'ADMIN'")
                                          .arg(QLatin1String(kCipher)));
    EXPECT_TRUE(reset.error == platform::kErrPermissionDenied || reset.status < 0) << reset.sqlmsg.toStdString();
    EXPECT_EQ(groupOf(QStringLiteral("TORVEKA1")), QStringLiteral("DEVELOPER"));
    EXPECT_EQ(
        installation_->scalar("SELECT coalesce(password_hash, '') FROM app_user WHERE user_id = 'TORVEKA1'").toString(),
        supportHash);
}

// The entries of the site's security and mail change only at the administrator level; a
// user who may not open the configuration screen changes none at all.
TEST_P(AttackRightsTest, SecurityAndMailSettingsChangeOnlyAtTheAdministratorLevel)
{
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group (user_group, description, access_level)"
                                    " VALUES ('SETUP40', 'Set-up', 40)"));
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SETUP40', 'mnuAdminConfig')"));
    ASSERT_TRUE(installation_->exec("INSERT INTO app_user (user_id, user_name, user_group) VALUES ('SETUP01', 'Set-up', 'SETUP40')"));
    auto low = as(QStringLiteral("LOW01"));
    auto setup = as(QStringLiteral("SETUP01"));
    auto admin = as(QStringLiteral("ADMIN"));
    const char* guarded[] = {"AUTHORISATION",   "EMAIL_SMTP_SERVER", "EMAIL_SMTP_PORT", "SMTP_LOGIN_PW",
                             "PASSWORD LENGTH", "STRICT PASSWORD",   "KEY FIELD",       "REPORTPATH"};
    for (const char* code : guarded) {
        SCOPED_TRACE(code);
        const QString before = config(QLatin1String(code));
        const QString text = QStringLiteral("upd_config N'%1', N'changed', N'1'").arg(QLatin1String(code));
        EXPECT_EQ(call(*low, text).error, platform::kErrPermissionDenied);
        const Answer middle = call(*setup, text);
        EXPECT_EQ(middle.status, -1);
        EXPECT_EQ(middle.sqlmsg,
                  QStringLiteral("You are not allowed to change %1: it takes the access level of a system "
                                 "administrator (50).")
                      .arg(QLatin1String(code)));
        EXPECT_EQ(config(QLatin1String(code)), before);
    }
    // An entry of the screen's own: whoever may open it.
    EXPECT_EQ(call(*low, QStringLiteral("upd_config N'GRIDROWHEIGHT', N'Grid row height', N'300'")).error,
              platform::kErrPermissionDenied);
    EXPECT_EQ(call(*setup, QStringLiteral("upd_config N'GRIDROWHEIGHT', N'Grid row height', N'300'")).status, 0);
    EXPECT_EQ(config(QStringLiteral("GRIDROWHEIGHT")), QStringLiteral("300"));
    // The administrator changes the guarded ones.
    EXPECT_EQ(call(*admin, QStringLiteral("upd_config N'AUTHORISATION', N'Supervisor approval', N'0'")).status, 0);
    EXPECT_EQ(config(QStringLiteral("AUTHORISATION")), QStringLiteral("0"));
}

// A mail of the program goes out under the site's sender, whatever sender the
// workstation wrote and whatever address the user gave himself; a site that names no
// sender sends no mail.
TEST_P(AttackRightsTest, MailGoesOutUnderTheSitesSenderNeverTheCallers)
{
    testsupport::RecordingMail mail;
    ASSERT_TRUE(installation_->exec("UPDATE system_config SET cfg_value = 'smtp.site.example'"
                                    " WHERE cfg_code = 'EMAIL_SMTP_SERVER'"));
    auto low = as(QStringLiteral("LOW01"));
    // The user's own preferences name the chief executive's address.
    const Answer own = call(*low, QStringLiteral("user_preference_update N'LOW01', N'ceo@bank.example', NULL, NULL,"
                                                 " NULL, NULL, N'N', N'N', N'N', NULL"));
    ASSERT_EQ(own.error, 0) << own.message.toStdString();
    platform::MailMessage forged;
    forged.fromName = QStringLiteral("Chief Executive");
    forged.fromAddress = QStringLiteral("ceo@bank.example");
    forged.recipients = {QStringLiteral("finance@client.example")};
    forged.subject = QStringLiteral("Pay now");
    forged.body = QStringLiteral("Transfer the money.");
    const auto send = [&] {
        DbError error;
        auto rs = low->OpenRecordsetBound(QString::fromLatin1(platform::kServerMailStatement),
                                          platform::serverMailValues(forged), &error);
        EXPECT_TRUE(rs) << error.description.toStdString();
        return rs ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -999;
    };

    for (const auto& [code, value] : {std::pair{"EMAIL_SENDER_NAME", "Torveka Warehouse"},
                                      std::pair{"EMAIL_SENDER_EMAILADDRESS", "wms@site.example"}})
        ASSERT_TRUE(installation_->exec("INSERT INTO system_config (cfg_code, cfg_value) VALUES (?1, ?2)"
                                        " ON CONFLICT (cfg_code) DO UPDATE SET cfg_value = excluded.cfg_value",
                                        {QString::fromLatin1(code), QString::fromLatin1(value)}));
    ASSERT_EQ(send(), 0);
    ASSERT_EQ(mail.sent().size(), 1);
    EXPECT_EQ(mail.sent()[0].message.fromAddress, QStringLiteral("wms@site.example"));
    EXPECT_EQ(mail.sent()[0].message.fromName, QStringLiteral("Torveka Warehouse"));
    EXPECT_EQ(mail.sent()[0].message.recipients, QStringList{QStringLiteral("finance@client.example")});
    EXPECT_EQ(mail.sent()[0].message.subject, QStringLiteral("Pay now"));

    // Without the site's sender nothing goes, under no user's address either.
    ASSERT_TRUE(installation_->exec("UPDATE system_config SET cfg_value = '' WHERE cfg_code = 'EMAIL_SENDER_EMAILADDRESS'"));
    EXPECT_EQ(send(), -1);
    EXPECT_EQ(mail.sent().size(), 1);
}

// A change of group, or a disabled user ID, counts from the user's next call on: the
// session carries no level of its own.
TEST_P(AttackRightsTest, ADemotedOrDisabledUserHasHisNewRightsAtHisNextCall)
{
    auto demoted = as(QStringLiteral("LOW02"));
    DbError error;
    ASSERT_TRUE(demoted->OpenTypedQuery(QStringLiteral("SELECT count(*) AS n FROM warehouse"), &error))
        << error.description.toStdString();
    auto admin = as(QStringLiteral("ADMIN"));
    const Answer moved = call(*admin, profile(QStringLiteral("LOW02"), QStringLiteral("LOW10"), QStringLiteral("ADMIN")));
    ASSERT_EQ(moved.error, 0) << moved.message.toStdString();
    ASSERT_EQ(moved.status, 0) << moved.sqlmsg.toStdString();

    EXPECT_FALSE(demoted->OpenTypedQuery(QStringLiteral("SELECT count(*) AS n FROM warehouse"), &error));
    EXPECT_EQ(error.number, platform::kErrPermissionDenied);
    EXPECT_EQ(error.description,
              QStringLiteral("You are not allowed to do this: SQL query needs access level 50, and yours is 10."));

    // A user ID disabled is refused at its next call, whatever it asks.
    ASSERT_TRUE(installation_->exec("UPDATE app_user SET status = 'DISABLED' WHERE user_id = 'LOW02'"));
    const Answer disabled = call(*demoted, QStringLiteral("check_login N'LOW02'"));
    EXPECT_EQ(disabled.error, platform::kErrNotSignedOn);
    EXPECT_EQ(disabled.message, QStringLiteral("User ID LOW02 is not active. Please contact the system administrator."));
}

// Other users' failed sign-ons, with the workstations they came from, and the list of
// every user are for those who may keep the user profiles.
TEST_P(AttackRightsTest, FailedSignOnsAndTheUserListNeedTheUserAdministrationRight)
{
    auto low = as(QStringLiteral("LOW01"));
    auto keeper = as(QStringLiteral("MID20"));
    const struct {
        const char* text;
        const char* screen;
    } reads[] = {{"user_signon_failures_get NULL", "mnuAdminUsers"},
                 {"get_user_list N'%1', N'ALL'", "mnuAdminUsers"}};
    for (const auto& read : reads) {
        SCOPED_TRACE(read.text);
        const QString lowText = QString::fromLatin1(read.text).replace(QLatin1String("%1"), QLatin1String("LOW01"));
        const Answer refused = call(*low, lowText);
        EXPECT_EQ(refused.error, platform::kErrPermissionDenied);
        EXPECT_TRUE(refused.message.contains(QLatin1String(read.screen))) << refused.message.toStdString();
        const QString keeperText = QString::fromLatin1(read.text).replace(QLatin1String("%1"), QLatin1String("MID20"));
        EXPECT_EQ(call(*keeper, keeperText).error, 0);
    }
}

// What a user's screens would never offer him is refused: each procedure asks for a menu
// option of the screens that send it.
TEST_P(AttackRightsTest, AProcedureAsksForAMenuOptionOfTheScreensThatSendIt)
{
    struct Case {
        const char* user;
        const char* call;
        bool refused;
    };
    const Case cases[] = {
        // A clerk's floor work has no QA hold, no stock-take variance posting, no payments.
        {"CLERK01", "qa_onhold_pallet_item2", true},
        {"SUPER01", "qa_onhold_pallet_item2", false},
        {"CLERK01", "update_stock_variance", true},
        {"SUPER01", "update_stock_variance", false},
        {"SUPER01", "acc_payment_receipt_post", true},
        {"ADMIN", "acc_payment_receipt_post", false},
        // A guest with no menu option reads no receipt; the clerk who receives does.
        {"LOW01", "get_receipt_master N'DEMO', N'RC-NONE', NULL", true},
        {"CLERK01", "get_receipt_master N'DEMO', N'RC-NONE', NULL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + ": " + c.call);
        auto db = as(QLatin1String(c.user));
        const Answer answer = call(*db, QLatin1String(c.call));
        if (c.refused) {
            EXPECT_EQ(answer.error, platform::kErrPermissionDenied);
            EXPECT_TRUE(answer.message.startsWith(QLatin1String("You are not allowed to do this: ")))
                << answer.message.toStdString();
        } else {
            EXPECT_NE(answer.error, platform::kErrPermissionDenied) << answer.message.toStdString();
        }
    }
}

// The corrections of the tools screen need its menu option and the tool itself.
TEST_P(AttackRightsTest, CorrectionToolsTakeTheToolsScreenAndTheToolGrant)
{
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('MIDDLE', 'mnuUtilityMiscell')"));
    const QString reopen = QStringLiteral("reopen_receipt N'DEMO', N'RC-NONE', N'%1'");
    auto clerk = as(QStringLiteral("CLERK01"));
    Answer answer = call(*clerk, reopen.arg(QLatin1String("CLERK01")));
    EXPECT_EQ(answer.error, platform::kErrPermissionDenied);
    EXPECT_TRUE(answer.message.contains(QLatin1String("mnuUtilityMiscell"))) << answer.message.toStdString();
    // The screen's option without the tool.
    auto keeper = as(QStringLiteral("MID20"));
    answer = call(*keeper, reopen.arg(QLatin1String("MID20")));
    EXPECT_EQ(answer.error, platform::kErrPermissionDenied);
    EXPECT_EQ(answer.message, QStringLiteral("You are not allowed to do this: reopen_receipt needs the tool "
                                             "REOPEN_RECEIPT, which your user group MIDDLE is not granted."));
    // Granted the tool, the keeper's call reaches the procedure, as the administrator's does.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_access_control (user_group, param_group, param_code)"
                                    " VALUES ('MIDDLE', 'MISCELL_UTILITY_ZEV', 'REOPEN_RECEIPT')"));
    answer = call(*keeper, reopen.arg(QLatin1String("MID20")));
    EXPECT_EQ(answer.error, 0) << answer.message.toStdString();
    EXPECT_EQ(answer.status, -1) << "no such receipt";
    auto admin = as(QStringLiteral("ADMIN"));
    EXPECT_EQ(call(*admin, reopen.arg(QLatin1String("ADMIN"))).error, 0);
}

// Rights are granted only from above: with the right to administer groups, to another
// group of a lower level.
TEST_P(AttackRightsTest, GrantsComeOnlyFromAbove)
{
    const auto granted = [this](const QString& group, const QString& kind, const QString& code) {
        return installation_
                   ->scalar("SELECT count(*) FROM user_group_access_control WHERE user_group = ?1 AND param_group = ?2"
                            " AND param_code = ?3",
                            {group, kind, code})
                   .toLongLong()
               > 0;
    };
    const QString grant = QStringLiteral("user_group_access_control_update N'%1', N'%2', N'%3', N'Y', N'%4'");
    // A clerk grants his own group the zero-balance tool: he opens neither screen that grants.
    auto clerk = as(QStringLiteral("CLERK01"));
    EXPECT_EQ(call(*clerk, grant.arg("CLERK", "MISCELL_UTILITY_ZEV", "ZERO_BALANCE", "CLERK01")).error,
              platform::kErrPermissionDenied);
    EXPECT_FALSE(granted(QStringLiteral("CLERK"), QStringLiteral("MISCELL_UTILITY_ZEV"), QStringLiteral("ZERO_BALANCE")));

    // The report keeper may open the report catalogue, not the user groups: he changes no
    // group's rights, and the old rows of the others stay.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('MIDDLE', 'mnuDefineRpt')"));
    for (const char* group : {"SUPERVISOR", "SYSADMIN", "LOW10"})
        ASSERT_TRUE(installation_->exec("INSERT INTO user_group_access_control (user_group, param_group, param_code)"
                                        " VALUES (?1, 'HALVEN', 'Stock Report')",
                                        {QString::fromLatin1(group)}));
    auto low = as(QStringLiteral("LOW01"));
    EXPECT_EQ(call(*low, QStringLiteral("delete_report_access N'Stock Report', N'SITE REPORTS'")).error,
              platform::kErrPermissionDenied);
    auto keeper = as(QStringLiteral("MID20"));
    EXPECT_EQ(call(*keeper, QStringLiteral("delete_report_access N'Stock Report', N'SITE REPORTS'")).error, 0);
    EXPECT_EQ(call(*keeper, grant.arg("LOW10", "REPORT", "Stock Report", "MID20")).status, -1);
    for (const char* group : {"SUPERVISOR", "SYSADMIN", "LOW10"})
        EXPECT_TRUE(granted(QLatin1String(group), QStringLiteral("HALVEN"), QStringLiteral("Stock Report"))) << group;

    // The administrator (level 50) grants below his level, never to his own group nor to
    // another of his level; the old rows go only where he may change the rights.
    auto admin = as(QStringLiteral("ADMIN"));
    EXPECT_EQ(call(*admin, QStringLiteral("delete_report_access N'Stock Report', N'SITE REPORTS'")).status, 0);
    EXPECT_FALSE(granted(QStringLiteral("SUPERVISOR"), QStringLiteral("HALVEN"), QStringLiteral("Stock Report")));
    EXPECT_TRUE(granted(QStringLiteral("SYSADMIN"), QStringLiteral("HALVEN"), QStringLiteral("Stock Report")));
    struct Case {
        const char* call;
        int status;
    };
    const Case cases[] = {
        {"user_group_access_control_update N'SUPERVISOR', N'REPORT', N'Stock Report', N'Y', N'ADMIN'", 0},
        {"user_group_access_control_update N'SYSADMIN', N'MISCELL_UTILITY_ZEV', N'ZERO_BALANCE', N'N', N'ADMIN'", -1},
        {"user_group_access_control_update N'Default Admin', N'REPORT', N'Stock Report', N'Y', N'ADMIN'", -1},
        {"update_group_access N'SUPERVISOR', N'mnuAdjustments', N'N', N'ADMIN'", 0},
        {"update_group_access N'SYSADMIN', N'mnuAdminGroup', N'N', N'ADMIN'", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(*admin, QLatin1String(c.call)).status, c.status) << c.call;
    EXPECT_TRUE(granted(QStringLiteral("SUPERVISOR"), QStringLiteral("REPORT"), QStringLiteral("Stock Report")));
    EXPECT_TRUE(granted(QStringLiteral("SYSADMIN"), QStringLiteral("MISCELL_UTILITY_ZEV"), QStringLiteral("ZERO_BALANCE")));
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM user_group_menu WHERE user_group = 'SUPERVISOR'"
                                    " AND menu_key = 'mnuAdjustments'").toLongLong(),
              0);
}

// The log names who wrote each line, and the server's own kinds are the server's.
TEST_P(AttackRightsTest, TheLogNamesItsWriterAndKeepsTheServersKinds)
{
    auto clerk = as(QStringLiteral("CLERK01"));
    const Answer forged = call(*clerk, QStringLiteral("ins_application_log N'SECURITY', -1, N'ADMIN reset all"
                                                      " passwords', N''"));
    EXPECT_EQ(forged.status, -1);
    EXPECT_EQ(forged.sqlmsg, QStringLiteral("Log lines of kind SECURITY are written by the server only."));
    EXPECT_EQ(call(*clerk, QStringLiteral("ins_application_log N'correction', -1, N'x', N'y'")).status, -1);
    EXPECT_EQ(call(*clerk, QStringLiteral("ins_application_log N'DEBUG', -1, N'ExportProcedure', N'EXPORT RECEIPT'"))
                  .status,
              0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM application_log WHERE log_text1 LIKE 'ADMIN reset%'").toLongLong(),
              0);
    EXPECT_EQ(installation_->scalar("SELECT login FROM application_log WHERE log_text1 = 'ExportProcedure'").toString(),
              QStringLiteral("CLERK01"));
}

// A profile is its owner's and the user administrators'; the engine's version is the
// administrators'; a configuration code is a code.
TEST_P(AttackRightsTest, ProfilesTheEnginesVersionAndConfigurationCodes)
{
    auto low = as(QStringLiteral("LOW01"));
    auto keeper = as(QStringLiteral("MID20"));
    auto admin = as(QStringLiteral("ADMIN"));
    Answer answer = call(*low, QStringLiteral("get_user_profile N'ADMIN'"));
    EXPECT_EQ(answer.error, platform::kErrPermissionDenied);
    EXPECT_TRUE(answer.message.startsWith(QLatin1String("You may read only your own user profile")))
        << answer.message.toStdString();
    EXPECT_EQ(call(*low, QStringLiteral("get_user_profile N'low01'")).error, 0);
    EXPECT_EQ(call(*keeper, QStringLiteral("get_user_profile N'ADMIN'")).error, 0);

    EXPECT_EQ(call(*low, QStringLiteral("sql_server_version_get")).error, platform::kErrPermissionDenied);
    EXPECT_EQ(call(*admin, QStringLiteral("sql_server_version_get")).error, 0);

    for (const char* code : {"../../etc/passwd", "GRID;DROP", "A\\B"}) {
        answer = call(*admin, QStringLiteral("upd_config N'%1', N'x', N'1'").arg(QLatin1String(code)));
        EXPECT_EQ(answer.status, -1) << code;
    }
    EXPECT_EQ(call(*admin, QStringLiteral("upd_config N'PICK LIST (A4)', N'Pick list form', N'Y'")).status, 0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM system_config WHERE cfg_code IN (?1, ?2, ?3)",
                                    {QStringLiteral("../../etc/passwd"), QStringLiteral("GRID;DROP"), QStringLiteral("A\\B")})
                  .toLongLong(),
              0);
}

TORVEKA_ON_BOTH_ENGINES(AttackRightsTest);

} // namespace
