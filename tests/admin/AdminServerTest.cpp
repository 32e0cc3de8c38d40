// The server side of the user administration: groups and their menu rights as the menu
// tree serves them, the level rules, user profiles and passwords as the sign-on checks
// them, the account actions and the account rules, the staff contact data and the
// supervisor approval.

#include "platform/Clock.h"
#include "platform/Database.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using testsupport::ServerInstallation;

namespace {

// Cipher texts as the screens send them: 32 hexadecimal digits.
const QString kAdminCipher = QStringLiteral("A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0");
// The form the tests sign on with. The server may keep a hash of it, never the text itself.
const QString kFirstForm = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
// Sent along with the first form when a password is set or a user created. One test searches whole
// tables to show that it is not stored anywhere.
const QString kSecondForm = QStringLiteral("FEDCBA9876543210FEDCBA9876543210");
// A different password, used for resets, for sign-ons that must fail and for saves that must not
// change the password.
const QString kNewForm = QStringLiteral("11112222333344445555666677778888");

// Calls are written as the text the screens send and checked by the status or message in the first
// row. ADMIN works on one connection held for the whole test, any other user on a connection
// opened for the single call, because the server checks the user named in a call against the
// session it comes from.
class AdminServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        testsupport::ServerTest::SetUp();
        // The base set-up may have skipped or failed, which only ends that function; the
        // installation must not be used then.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Opened before the first call: status() goes through run(), which uses this connection
        // for ADMIN.
        db = installation_->open();
        ASSERT_TRUE(db);
        // ADMIN takes a password of his own, so the installation is no longer new.
        ASSERT_EQ(status(QStringLiteral("change_password  N'ADMIN',  N'%1',  N'%2',  N'N',  N'ADMIN'")
                             .arg(kAdminCipher, kSecondForm)),
                  0);
    }
    // Gives the real clock back after tests that moved it; otherwise the next test would start on
    // their date.
    void TearDown() override { platform::setTestNow(std::nullopt); }

    // The call made by `user` signed on at ST1, the workstation of signOn (ADMIN on the
    // fixture's connection).
    std::unique_ptr<platform::Recordset> run(const QString& text, const QString& user = QStringLiteral("ADMIN"))
    {
        // Owns the connection of a user other than ADMIN and closes it when run() returns. Callers
        // read the recordset after that, so they depend on it carrying its own rows.
        std::unique_ptr<platform::Connection> other;
        platform::Connection* on = db.get();
        if (user != u"ADMIN") {
            other = installation_->openAs(user, QStringLiteral("ST1"));
            on = other.get();
        }
        platform::DbError error;
        // A null recordset is reported as a failure but does not stop the test, so callers check
        // the pointer before they read from it.
        auto rs = on ? on->OpenRecordset(text, &error) : nullptr;
        EXPECT_TRUE(rs) << text.toStdString() << ": " << error.description.toStdString();
        return rs;
    }
    int status(const QString& text, const QString& user = QStringLiteral("ADMIN"))
    {
        auto rs = run(text, user);
        // -9999 is none of the statuses the tests expect (1, 0, -1 and -100), so a call without an
        // answer cannot be taken for a refusal by the procedure.
        return rs && rs->RecordCount() > 0 ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -9999;
    }
    QString message(const QString& text, const QString& user = QStringLiteral("ADMIN"))
    {
        // An empty string when the call failed or gave no row; run() has then already reported a
        // failed call.
        auto rs = run(text, user);
        return rs && rs->RecordCount() > 0 ? rs->Text(QStringLiteral("sqlmsg")) : QString();
    }
    // The server's refusal of the call made by `user`, before it runs: its error number.
    int refusedAs(const QString& text, const QString& user)
    {
        // Goes round run(), which would report the refusal as a failure. Here the call must not
        // get as far as a status row; what counts is the error number.
        auto other = installation_->openAs(user, QStringLiteral("ST1"));
        platform::DbError error;
        EXPECT_FALSE(other && other->OpenRecordset(text, &error)) << text.toStdString();
        return error.number;
    }
    // A real sign-on, with its effects: a wrong password counts towards the lock-out, a good one
    // leaves a session at ST1. The tests see 0 for signed on, 1 for signed on with a password to
    // be changed, -1 for refused and -100 for an account that is disabled or has run out.
    int signOn(const QString& user, const QString& cipher)
    {
        return status(QStringLiteral("login_checks  N'%1',  N'%2',  N'ZEV',  N'FULL',  N'ST1',  N'6.2'")
                          .arg(user, cipher));
    }
    // All values of one column in the order the server sends them, which many tests compare as
    // well. A failed call gives an empty list.
    QStringList column(const QString& text, const QString& name, const QString& user = QStringLiteral("ADMIN"))
    {
        QStringList values;
        auto rs = run(text, user);
        for (; rs && !rs->Eof(); rs->MoveNext())
            values << rs->Text(name);
        return values;
    }
    // Reads the tables directly, so a check does not depend on the procedures under test.
    QVariant scalar(const QByteArray& sql) { return installation_->scalar(sql); }
    // A failed ASSERT here ends only this helper; the test itself runs on with the failure
    // recorded.
    void sql(const QByteArray& statement) { ASSERT_TRUE(installation_->exec(statement)) << statement.constData(); }

    // A new user of `group` made by `maker` with the first form as password.
    // `days`: temporary access, password expiry, inactivity; `web`: web client, web
    // customer, back colour.
    QString newUser(const QString& user, const QString& group, const QString& maker = QStringLiteral("ADMIN"),
                    const QString& days = QStringLiteral("NULL, NULL, NULL"),
                    const QString& web = QStringLiteral("NULL, NULL, NULL"))
    {
        // Builds the text only. `days` and `web` each stand for three literals and go in as they
        // are, so the caller writes the quotes and the NULLs. The call answers 1 when the user is
        // created and 0 when an existing one is saved.
        return QStringLiteral("update_user  N'%1',  N'New User',  N'%2',  N'%3',  N'%4',  N'TORVEKA',  N'N',  N'Y', "
                              "%5, 50,  N'%6',  N'FULL',  N'N',  N'N',  N'N', %7")
            .arg(user, kFirstForm, kSecondForm, group, days, maker, web);
    }
    // The options below one menu as the named user himself is served them, on his own connection.
    QStringList menuKeys(const QString& user, const QString& menu)
    {
        QStringList keys;
        // The key follows a prefix that ends in '~'. Without a '~' indexOf gives -1, and mid(0)
        // keeps the whole text.
        for (const QString& key : column(QStringLiteral("menu_tree_user_get  N'%1', NULL,  N'%2'").arg(user, menu),
                                         QStringLiteral("key_id"), user))
            keys << key.mid(key.indexOf(u'~') + 1);
        return keys;
    }

    std::unique_ptr<platform::Connection> db;
};

// The administrators hold one '*' row in place of single options. Taking one option from a group
// that copied it means the '*' has to be replaced by rows for all the others, or the withdrawal
// would either do nothing or take everything.
TEST_P(AdminServerTest, RevokingOneOptionOfAGroupHoldingEveryOptionKeepsTheOthers)
{
    // A copy of the administrators, made and granted by the support staff (a group of level
    // 60: grants come only from above), with a member who can sign on.
    const QString support = QStringLiteral("TORVEKA1");
    // Status 0 means that no such group exists; after the copy the same call answers 1.
    ASSERT_EQ(status(QStringLiteral("user_group_check  N'PACKERS'")), 0);
    ASSERT_EQ(status(QStringLiteral("user_group_access_control_copy  N'SYSADMIN',  N'PACKERS',  N'Packers',  N'TORVEKA1'"),
                     support),
              0);
    EXPECT_EQ(status(QStringLiteral("user_group_check  N'PACKERS'")), 1);
    ASSERT_EQ(status(newUser(QStringLiteral("PACK1"), QStringLiteral("PACKERS"))), 1);
    // Kept as the measure for both later checks: less one key after the withdrawal, and exactly
    // the same after the grant.
    const QStringList before = menuKeys(QStringLiteral("PACK1"), QStringLiteral("mnuAdmin"));
    ASSERT_TRUE(before.contains(QStringLiteral("mnuAdminUsers")));
    ASSERT_TRUE(before.contains(QStringLiteral("mnuAdminGroup")));

    EXPECT_EQ(status(QStringLiteral("update_group_access  N'PACKERS',  N'mnuAdminUsers',  N'N',  N'TORVEKA1'"), support),
              0);
    // The expected list is the old one without the key, so the order of the remaining options is
    // checked too.
    QStringList after = before;
    after.removeAll(QStringLiteral("mnuAdminUsers"));
    EXPECT_EQ(menuKeys(QStringLiteral("PACK1"), QStringLiteral("mnuAdmin")), after);
    // A '*' row left behind would still open the withdrawn option.
    EXPECT_EQ(scalar("SELECT count(*) FROM user_group_menu WHERE user_group = 'PACKERS' AND menu_key = '*'").toInt(), 0);
    // What the group screen shows is what the tree serves.
    auto rs = run(QStringLiteral("exec get_group_access  N'PACKERS',  N'ADMIN'"));
    ASSERT_TRUE(rs);
    int granted = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("menu_key"));
        EXPECT_EQ(rs->Text(QStringLiteral("grant_flag")), key == u"mnuAdminUsers" ? u"N" : u"Y") << key.toStdString();
        granted += rs->Text(QStringLiteral("grant_flag")) == u"Y";
    }
    // The loop above would pass on an empty list as well; this makes sure that it compared a real
    // set of options.
    EXPECT_GT(granted, 20);
    // The source group is untouched, and a grant brings the option back.
    EXPECT_TRUE(menuKeys(QStringLiteral("ADMIN"), QStringLiteral("mnuAdmin")).contains(QStringLiteral("mnuAdminUsers")));
    EXPECT_EQ(status(QStringLiteral("update_group_access  N'PACKERS',  N'mnuAdminUsers',  N'Y',  N'TORVEKA1'"), support),
              0);
    // The option is back in its old place, and the group sees the same menu as before the
    // withdrawal.
    EXPECT_EQ(menuKeys(QStringLiteral("PACK1"), QStringLiteral("mnuAdmin")), before);
}

// One table of calls with the status each must give. SUPER01, at level 40, may make groups up to
// his own level, but may grant rights only to groups below it.
TEST_P(AdminServerTest, GroupChangesFollowTheMakersLevel)
{
    // SUPER01 (level 40) signs on and works on groups.
    ASSERT_EQ(status(QStringLiteral("change_password  N'SUPER01',  N'%1',  N'%2',  N'Y',  N'ADMIN'")
                         .arg(kFirstForm, kSecondForm)),
              0);
    struct Case {
        const char* call;
        int status;
    };
    // Each call made by the maker it names, signed on.
    auto maker = [](const char* call) {
        // Finds the maker by looking for his quoted name in the call, so that the session matches
        // the user the call names. With `N'SUPER01'` in the text the call goes out as SUPER01; a
        // call with neither name goes out as ADMIN.
        for (const char* user : {"SUPER01", "TORVEKA1"})
            if (QByteArray(call).contains(QByteArray("N'") + user + '\''))
                return QString::fromLatin1(user);
        return QStringLiteral("ADMIN");
    };
    // The rows run in order and build on each other. PICKERS is made at level 30 by the first row,
    // refused several bad changes, granted one option and deleted near the end; PEERS is made at
    // level 40 so that a grant on SUPER01's own level can be refused.
    const Case cases[] = {
        // A new group at or below his level, none above.
        {"ins_user_group  N'PICKERS',  N'Pickers', 30,  N'SUPER01', 20,  N'WH01', NULL, 1000,  N'yyyy-MM-dd'", 0},
        {"ins_user_group  N'PEERS',  N'Peers', 40,  N'SUPER01', 20,  N'WH01', NULL, 1000,  N'yyyy-MM-dd'", 0},
        {"ins_user_group  N'BOSSES',  N'Bosses', 50,  N'SUPER01', 20,  N'WH01', NULL, 1000,  N'yyyy-MM-dd'", -1},
        // Nor may he amend the administrators, grant them options or delete them.
        {"ins_user_group  N'SYSADMIN',  N'Admins', 40,  N'SUPER01', 20,  N'WH01', NULL, 1000, NULL", -1},
        {"update_group_access  N'SYSADMIN',  N'mnuAdminUsers',  N'N',  N'SUPER01'", -1},
        {"delete_access_group  N'SYSADMIN',  N'SUPER01'", -1},
        {"user_group_access_control_copy  N'SYSADMIN',  N'ADMINS2', NULL,  N'SUPER01'", -1},
        {"user_group_members_update  N'SYSADMIN',  N'SUPER01'", -1},
        // Bad input gets a clear refusal.
        {"ins_user_group  N'PICKERS',  N'Pickers', 35,  N'SUPER01', 20,  N'WH01', NULL, 1000, NULL", -1},
        {"ins_user_group  N'PICKERS',  N'Pickers', 20,  N'SUPER01', 20,  N'NOWHERE', NULL, 1000, NULL", -1},
        {"ins_user_group  N'PICKERS',  N'Pickers', 20,  N'SUPER01', -3,  N'WH01', NULL, 1000, NULL", -1},
        {"ins_user_group NULL,  N'Nobody', 20,  N'SUPER01', 20,  N'WH01', NULL, 1000, NULL", -1},
        {"update_group_access  N'PICKERS',  N'mnuNoSuchOption',  N'Y',  N'SUPER01'", -1},
        {"update_group_access  N'PICKERS',  N'mnuQryItems',  N'X',  N'SUPER01'", -1},
        {"update_group_access  N'PICKERS',  N'mnuQryItems',  N'Y',  N'SUPER01'", 0},
        // Rights come only from above: none for a group of his own level, nor for his own.
        {"update_group_access  N'PEERS',  N'mnuQryItems',  N'Y',  N'SUPER01'", -1},
        {"update_group_access  N'SUPERVISOR',  N'mnuAdjustments',  N'N',  N'SUPER01'", -1},
        // The administrators still have members; an empty group goes.
        {"delete_access_group  N'SYSADMIN',  N'ADMIN'", -1},
        {"delete_access_group  N'PICKERS',  N'SUPER01'", 0},
        // The support staff's group works on every level, and level 60 is theirs alone.
        {"ins_user_group  N'DEVS',  N'Developers', 60,  N'ADMIN', 20,  N'WH01', NULL, 1000, NULL", -1},
        {"ins_user_group  N'DEVS',  N'Developers', 60,  N'TORVEKA1', 20,  N'WH01', NULL, 1000, NULL", 0},
    };
    // The supervisor may open the user group screen; the support user is in a group of
    // level 60 (his ID alone reaches nothing).
    sql("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPERVISOR', 'mnuAdminGroup')");
    // The demo may already have this group or user, so the inserts allow for an existing row. The
    // user is moved into the group even when he exists, because his rights come from it.
    sql("INSERT INTO user_group (user_group, description, access_level) VALUES ('SUPPORT', 'Support', 60)"
        " ON CONFLICT (user_group) DO NOTHING");
    sql("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPPORT', '*') ON CONFLICT DO NOTHING");
    sql("INSERT INTO app_user (user_id, user_name, user_group) VALUES ('TORVEKA1', 'Support', 'SUPPORT')"
        " ON CONFLICT (user_id) DO UPDATE SET user_group = 'SUPPORT'");
    // The rights inserted above have to be there first, or these calls would be stopped before
    // their own checks answered.
    for (const Case& c : cases)
        EXPECT_EQ(status(QString::fromLatin1(c.call), maker(c.call)), c.status) << c.call;
    // The table compares only the status, so the wording of the refusal is checked once here.
    EXPECT_EQ(message(QStringLiteral("update_group_access  N'SYSADMIN',  N'mnuAdminUsers',  N'N',  N'SUPER01'"),
                      QStringLiteral("SUPER01")),
              QStringLiteral("You are not allowed to create or amend group of higher access level"));
    EXPECT_EQ(scalar("SELECT count(*) FROM user_group WHERE user_group = 'PICKERS'").toInt(), 0);
    // PICKERS had been granted one option, so this shows that deleting a group takes its rights
    // along.
    EXPECT_EQ(scalar("SELECT count(*) FROM user_group_menu WHERE user_group = 'PICKERS'").toInt(), 0);

    // A saved group reads back as the screen writes it; its members take its warehouse.
    ASSERT_EQ(status(QStringLiteral("ins_user_group  N'CLERK',  N'Clerks', 20,  N'ADMIN', 12,  N'WH01',  N'DOCK', "
                                    "250.5,  N'dd/MM/yyyy'")),
              0);
    auto group = run(QStringLiteral("user_group_get  N'CLERK'"));
    ASSERT_TRUE(group && group->RecordCount() == 1);
    EXPECT_EQ(group->Text(QStringLiteral("Group_Name")), QStringLiteral("Clerks"));
    EXPECT_EQ(group->Fields(QStringLiteral("access_level")).toInt(), 20);
    EXPECT_EQ(group->Text(QStringLiteral("Warehouse")), QStringLiteral("WH01"));
    EXPECT_EQ(group->Fields(QStringLiteral("max_task")).toInt(), 12);
    // The load limit keeps its fraction, unlike the task limit, which is a whole number.
    EXPECT_DOUBLE_EQ(group->Fields(QStringLiteral("max_task_load")).toDouble(), 250.5);
    EXPECT_EQ(group->Text(QStringLiteral("date_format")), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(group->Text(QStringLiteral("printer_group")), QStringLiteral("DOCK"));
    // Hands the group's settings to its members; the printer group DOCK, saved with the group
    // above, then shows on CLERK01's own row.
    EXPECT_EQ(status(QStringLiteral("user_group_members_update  N'CLERK',  N'ADMIN'")), 0);
    EXPECT_EQ(scalar("SELECT printer_group FROM app_user WHERE user_id = 'CLERK01'").toString(), QStringLiteral("DOCK"));
}

// Copying from no group at all must still make a usable group, but one that opens nothing.
TEST_P(AdminServerTest, ACopyWithoutSourceMayOpenNothing)
{
    ASSERT_EQ(status(QStringLiteral("user_group_access_control_copy NULL,  N'VISITORS', NULL,  N'ADMIN'")), 0);
    auto group = run(QStringLiteral("user_group_get  N'VISITORS'"));
    ASSERT_TRUE(group && group->RecordCount() == 1);
    // With no source to take a level from, the new group starts at 10. That is below CLERK01's
    // level of 20, which is why VISITORS turns up in his list at the end of the test.
    EXPECT_EQ(group->Fields(QStringLiteral("access_level")).toInt(), 10);
    EXPECT_EQ(column(QStringLiteral("exec get_group_access  N'VISITORS',  N'ADMIN'"), QStringLiteral("grant_flag"))
                  .count(QStringLiteral("Y")),
              0);
    EXPECT_EQ(status(QStringLiteral("user_group_access_control_copy NULL,  N'VISITORS', NULL,  N'ADMIN'")), -1)
        << "an existing group is not created again";
    // The list of groups a user may hand out stops at his own level.
    EXPECT_EQ(column(QStringLiteral("user_group_authorised_get  N'CLERK01'"), QStringLiteral("User_Group"),
                     QStringLiteral("CLERK01")),
              (QStringList{"CLERK", "VISITORS"}));
}

// A profile save carries a password pair for an existing user too. The server must use it only
// when it creates the user; otherwise each edit of a name or group would change the password.
TEST_P(AdminServerTest, ProfileSaveKeepsThePasswordOfAnExistingUser)
{
    EXPECT_EQ(status(newUser(QStringLiteral("NEWBIE"), QStringLiteral("CLERK"))), 1);
    // Only the hash of the first form is kept; the second form is nowhere.
    const QString hash = scalar("SELECT password_hash FROM app_user WHERE user_id = 'NEWBIE'").toString();
    // The prefix names the scheme of the stored value, so a plain or merely encoded password would
    // fail here.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$")));
    // Looks through every value of every row in these tables, the log among them.
    for (const char* table : {"app_user", "employee", "installation", "application_log"}) {
        const platform::ResultTable rows = installation_->query(QByteArray("SELECT * FROM ") + table);
        for (const QVariantList& row : rows.rows)
            for (const QVariant& value : row) {
                // Searches inside the value and not only for an equal one, so a password within a
                // longer log text is found too.
                EXPECT_FALSE(value.toString().contains(kSecondForm)) << table;
                EXPECT_FALSE(value.toString().contains(kFirstForm)) << table;
            }
    }
    EXPECT_EQ(signOn(QStringLiteral("NEWBIE"), kFirstForm), 1) << "a new user changes the given password";

    // Saved again with another pair: status 0, and the password stays.
    const QString again = newUser(QStringLiteral("NEWBIE"), QStringLiteral("CLERK")).replace(kFirstForm, kNewForm);
    // Status 0 says that an existing user was saved, against the 1 of the first save.
    EXPECT_EQ(status(again), 0);
    // The old password still signs on and the new one does not, so the pair sent with the second
    // save was ignored. This sign-on also leaves the session that the profile shows below as "C".
    EXPECT_EQ(signOn(QStringLiteral("NEWBIE"), kFirstForm), 1);
    EXPECT_EQ(signOn(QStringLiteral("NEWBIE"), kNewForm), -1);

    auto profile = run(QStringLiteral("get_user_profile  N'NEWBIE'"));
    ASSERT_TRUE(profile && profile->RecordCount() == 1);
    EXPECT_EQ(profile->Text(QStringLiteral("User_Group")), QStringLiteral("CLERK"));
    EXPECT_EQ(profile->Text(QStringLiteral("Group_Name")), QStringLiteral("Warehouse Clerks"));
    EXPECT_EQ(profile->Fields(QStringLiteral("access_lvl")).toInt(), 20);
    EXPECT_EQ(profile->Text(QStringLiteral("Warehouse")), QStringLiteral("WH01")) << "the group's warehouse";
    EXPECT_EQ(profile->Text(QStringLiteral("lockout_flag")), QStringLiteral("C")) << "signed on";
    EXPECT_EQ(profile->Text(QStringLiteral("disable_flag")), QStringLiteral("N"));
    // The user was made with NULL for all three day values, so there is no expiry to show.
    EXPECT_TRUE(profile->Fields(QStringLiteral("pwd_expiry")).isNull());
    EXPECT_FALSE(profile->Text(QStringLiteral("last_change")).isEmpty());
    // FieldIndex gives -1 for a column that is not there: the profile must not even carry these
    // names, whatever their value.
    for (const char* column : {"password_hash", "cipher_key"})
        EXPECT_EQ(profile->FieldIndex(QString::fromLatin1(column)), -1) << column;
}

// Each refused save must give its own message and leave nothing behind.
TEST_P(AdminServerTest, ProfileRefusalsSayWhatIsWrong)
{
    ASSERT_EQ(status(QStringLiteral("change_password  N'SUPER01',  N'%1',  N'%2',  N'Y',  N'ADMIN'")
                         .arg(kFirstForm, kSecondForm)),
              0);
    // The maker stands in the call as well as here, because the session that sends the call must
    // belong to the user it names.
    struct Case {
        QString call;
        const char* expected;
        QString maker = QStringLiteral("ADMIN");
    };
    // In the second row SUPER01 tries to move ADMIN down to CLERK. The new group is within his
    // reach, but ADMIN's present one is above him, so both groups count. The long user ID has 17
    // letters, one more than allowed, and 4.5 days fails for not being a whole number.
    const Case cases[] = {
        {newUser(QStringLiteral("BIGBOSS"), QStringLiteral("SYSADMIN"), QStringLiteral("SUPER01")),
         "You are not allowed to give a user a group of higher access level.", QStringLiteral("SUPER01")},
        {newUser(QStringLiteral("ADMIN"), QStringLiteral("CLERK"), QStringLiteral("SUPER01")),
         "You are not allowed to give a user a group of higher access level.", QStringLiteral("SUPER01")},
        {newUser(QStringLiteral("X1"), QStringLiteral("NOGROUP")), "User group NOGROUP does not exist."},
        {newUser(QStringLiteral("ABCDEFGHIJKLMNOPQ"), QStringLiteral("CLERK")),
         "A User ID may have at most 16 characters."},
        {newUser(QStringLiteral("X1"), QStringLiteral("CLERK"), QStringLiteral("ADMIN"), QStringLiteral("NULL, 4.5, NULL")),
         "Days must be whole numbers from 1 to 999."},
        {newUser(QStringLiteral("X1"), QStringLiteral("CLERK")).replace(kFirstForm, QStringLiteral("PLAINTEXT")),
         "The password of the new user could not be read."},
        {newUser(QStringLiteral("X1"), QStringLiteral("CLERK"), QStringLiteral("ADMIN"),
                 QStringLiteral("NULL, NULL, NULL"), QStringLiteral("N'DEMO',  N'NOBODY', NULL")),
         "Customer NOBODY is no customer of client DEMO."},
        {newUser(QStringLiteral("X1"), QStringLiteral("CLERK"), QStringLiteral("ADMIN"),
                 QStringLiteral("NULL, NULL, NULL"), QStringLiteral("NULL, NULL,  N'pink'")),
         "The back colour must be a colour number."},
    };
    for (const Case& c : cases) {
        auto rs = run(c.call, c.maker);
        ASSERT_TRUE(rs && rs->RecordCount() == 1) << c.call.toStdString();
        EXPECT_EQ(rs->Fields(QStringLiteral("sqlstatus")).toInt(), -1) << c.call.toStdString();
        EXPECT_EQ(rs->Text(QStringLiteral("sqlmsg")), QString::fromLatin1(c.expected)) << c.call.toStdString();
    }
    // None of the three new IDs was created, and the next check shows ADMIN still in his group.
    EXPECT_EQ(scalar("SELECT count(*) FROM app_user WHERE user_id IN ('BIGBOSS', 'X1', 'ABCDEFGHIJKLMNOPQ')").toInt(), 0);
    EXPECT_EQ(scalar("SELECT user_group FROM app_user WHERE user_id = 'ADMIN'").toString(), QStringLiteral("SYSADMIN"));
}

// Takes one account through reset, own change, lock-out, disabling and deletion, signing on after
// each step. The steps share OPS1 and his current password, so their order cannot be changed
// freely.
TEST_P(AdminServerTest, AccountActionsAreWhatTheSignOnHonours)
{
    ASSERT_EQ(status(newUser(QStringLiteral("OPS1"), QStringLiteral("CLERK"))), 1);
    ASSERT_EQ(signOn(QStringLiteral("OPS1"), kFirstForm), 1);

    // The administrator resets the password: the old one fails, the new one signs on and
    // must be changed; the user's own change clears that.
    EXPECT_EQ(status(QStringLiteral("change_password  N'OPS1',  N'%1',  N'%2',  N'Y',  N'ADMIN'").arg(kNewForm, kSecondForm)),
              0);
    EXPECT_EQ(signOn(QStringLiteral("OPS1"), kFirstForm), -1);
    // The flag 'Y' marks a reset by someone else, so the new password is good for signing on but
    // has to be changed: status 1.
    EXPECT_EQ(signOn(QStringLiteral("OPS1"), kNewForm), 1);
    // The user's own change sends 'N', names himself as the maker and comes from his own session.
    // The next sign-on then gives a plain 0.
    EXPECT_EQ(status(QStringLiteral("change_password  N'OPS1',  N'%1',  N'%2',  N'N',  N'OPS1'").arg(kFirstForm, kSecondForm),
                     QStringLiteral("OPS1")),
              0);
    EXPECT_EQ(signOn(QStringLiteral("OPS1"), kFirstForm), 0);
    // With 'N' the call claims to be the user's own change, which ADMIN may not make for OPS1. The
    // password stays at the first form, as the sign-ons below rely on.
    EXPECT_EQ(status(QStringLiteral("change_password  N'OPS1',  N'%1',  N'%2',  N'N',  N'ADMIN'").arg(kNewForm, kSecondForm)),
              -1)
        << "nobody changes another user's own password";

    // Repeated failures hold the user ID back: the profile shows the lock-out until it is reset.
    for (int i = 0; i < 3; ++i)
        signOn(QStringLiteral("OPS1"), kNewForm);
    // "L" shows the lock-out, "C" a session signed on, and an empty value neither.
    EXPECT_EQ(column(QStringLiteral("get_user_profile  N'OPS1'"), QStringLiteral("lockout_flag")),
              QStringList{"L"});
    // Even the right password is refused while the lock-out stands.
    EXPECT_EQ(signOn(QStringLiteral("OPS1"), kFirstForm), -1) << "held back";
    EXPECT_EQ(status(QStringLiteral("exec reset_lockout  N'OPS1',  N'ADMIN'")), 0);
    EXPECT_EQ(signOn(QStringLiteral("OPS1"), kFirstForm), 0);
    // The sign-on just before left a session open, so this second reset has no lock-out to lift
    // but still ends the session.
    EXPECT_EQ(status(QStringLiteral("exec reset_lockout  N'OPS1',  N'ADMIN'")), 0);
    EXPECT_EQ(column(QStringLiteral("get_user_profile  N'OPS1'"), QStringLiteral("lockout_flag")), QStringList{""})
        << "the session left signed on is ended too";

    // Disabled: refused without a count; enabled again: signs on.
    EXPECT_EQ(message(QStringLiteral("exec reset_user  N'OPS1',  N'ADMIN'")), QStringLiteral("User ID OPS1 disabled."));
    // The same call disables an enabled user and enables a disabled one, so the result depends on
    // the state before it; the call further down turns him on again.
    EXPECT_EQ(column(QStringLiteral("get_user_profile  N'OPS1'"), QStringLiteral("disable_flag")), QStringList{"Y"});
    // -100 tells a disabled account from a wrong password, which answers -1.
    EXPECT_EQ(signOn(QStringLiteral("OPS1"), kFirstForm), -100);
    {
        // A session he still holds acts no more: his next call is refused.
        auto disabled = installation_->openAs(QStringLiteral("OPS1"), QStringLiteral("ST1"));
        // The connection itself still opens; it is the first call on it that is refused. The rule
        // is therefore checked with each call and not just at the start of a session.
        ASSERT_TRUE(disabled);
        platform::DbError error;
        EXPECT_FALSE(disabled->OpenRecordset(QStringLiteral("menu_tree_user_get  N'OPS1', NULL,  N'mnuInquiry'"), &error));
        EXPECT_EQ(error.number, platform::kErrNotSignedOn);
        EXPECT_EQ(error.description, QStringLiteral("User ID OPS1 is not active. Please contact the system administrator."));
    }
    EXPECT_EQ(message(QStringLiteral("exec reset_user  N'OPS1',  N'ADMIN'")), QStringLiteral("User ID OPS1 enabled."));
    EXPECT_EQ(signOn(QStringLiteral("OPS1"), kFirstForm), 0);

    // Who may act: not on oneself for disabling and deleting, not from level 20, not on
    // a higher level.
    ASSERT_EQ(status(QStringLiteral("change_password  N'CLERK01',  N'%1',  N'%2',  N'Y',  N'ADMIN'").arg(kFirstForm, kSecondForm)),
              0);
    ASSERT_EQ(status(QStringLiteral("change_password  N'SUPER01',  N'%1',  N'%2',  N'Y',  N'ADMIN'").arg(kFirstForm, kSecondForm)),
              0);
    struct Refused {
        const char* call;
        const char* maker;
    };
    // These calls reach their procedures and are refused there with -1. SUPER01's tries at ADMIN
    // fail on the level, ADMIN's own on the rule that nobody disables or deletes himself, and the
    // last one on an unknown user.
    const Refused refused[] = {
        {"exec reset_user  N'ADMIN',  N'ADMIN'", "ADMIN"},
        {"delete_user  N'ADMIN',  N'ADMIN'", "ADMIN"},
        {"change_password  N'ADMIN',  N'11112222333344445555666677778888',  NULL,  N'Y',  N'SUPER01'", "SUPER01"},
        {"exec reset_user  N'ADMIN',  N'SUPER01'", "SUPER01"},
        {"delete_user  N'NOBODY',  N'ADMIN'", "ADMIN"},
    };
    for (const Refused& r : refused)
        EXPECT_EQ(status(QString::fromLatin1(r.call), QLatin1String(r.maker)), -1) << r.call;
    // The account actions need a level above 20: the clerk is refused before they run.
    for (const char* call : {"delete_user  N'OPS1',  N'CLERK01'", "exec reset_lockout  N'OPS1',  N'CLERK01'"})
        EXPECT_EQ(refusedAs(QString::fromLatin1(call), QStringLiteral("CLERK01")), platform::kErrPermissionDenied)
            << call;
    // ADMIN's password is still the one from SetUp, so SUPER01's attempt to set another changed
    // nothing.
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), kAdminCipher), 0);

    // Level 40 is enough to delete a clerk. It comes last because the checks above need OPS1 to
    // exist.
    EXPECT_EQ(status(QStringLiteral("delete_user  N'OPS1',  N'SUPER01'"), QStringLiteral("SUPER01")), 0);
    EXPECT_EQ(signOn(QStringLiteral("OPS1"), kFirstForm), -1);
    // The last sign-on of OPS1 left a session, so the deletion must take sessions along as well.
    EXPECT_EQ(scalar("SELECT count(*) FROM user_session WHERE user_id = 'OPS1'").toInt(), 0);
}

// Moves the clock forward and signs on at chosen days. A sign-on that succeeds also restarts the
// inactivity count, so each result depends on the days before it.
TEST_P(AdminServerTest, AccountRulesOfTheProfileAreAppliedAtSignOn)
{
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0, 0));
    // Set before the user is created, so that his rules count from 1 March 2024.
    platform::setTestNow(start);
    // Inactivity 30 days, temporary access 60 days, password change every 10 days.
    ASSERT_EQ(status(newUser(QStringLiteral("TEMP1"), QStringLiteral("CLERK"), QStringLiteral("ADMIN"),
                             QStringLiteral("60, 10, 30"))),
              1);
    // The user's own change clears the duty to change a given password; without it the first step
    // would answer 1 and not 0.
    ASSERT_EQ(status(QStringLiteral("change_password  N'TEMP1',  N'%1',  N'%2',  N'N',  N'TEMP1'").arg(kFirstForm, kSecondForm),
                     QStringLiteral("TEMP1")),
              0);
    struct Step {
        int day;
        int status;
    };
    // Day 16: the password is 16 days old, over the 10 allowed, but the user still gets in with
    // status 1. Day 45: 45 - 16 = 29 days without a sign-on, just within 30. Day 76 is past the 60
    // days of temporary access, and also 31 days after day 45.
    const Step steps[] = {
        {5, 0},    // all rules kept
        {16, 1},   // the password is older than 10 days
        {45, 1},   // 29 days after the last sign-on
        {76, -100} // more than 60 days of temporary access
    };
    for (const Step& step : steps) {
        // Counted from the start and not from the step before, so the numbers in the table are
        // days since the user was created.
        platform::setTestNow(start.addDays(step.day));
        EXPECT_EQ(signOn(QStringLiteral("TEMP1"), kFirstForm), step.status) << step.day;
    }
    // Running out is not only an answer at sign-on: the account is now disabled and stays so until
    // it is enabled again.
    EXPECT_EQ(column(QStringLiteral("get_user_profile  N'TEMP1'"), QStringLiteral("disable_flag")), QStringList{"Y"});

    // Enabled again, the inactivity rule counts from the enabling.
    ASSERT_EQ(status(newUser(QStringLiteral("TEMP1"), QStringLiteral("CLERK"))), 0) << "rules lifted";
    // Runs with the clock still at day 76, which becomes the new starting point for the inactivity
    // rule.
    ASSERT_EQ(status(QStringLiteral("exec reset_user  N'TEMP1',  N'ADMIN'")), 0);
    ASSERT_EQ(status(newUser(QStringLiteral("TEMP1"), QStringLiteral("CLERK"), QStringLiteral("ADMIN"),
                             QStringLiteral("NULL, NULL, 30"))),
              0);
    // 100 - 76 = 24 days since the enabling, within the 30. Counted from the last sign-on on day
    // 45 it would be 55 days and the user would be refused.
    platform::setTestNow(start.addDays(100));
    EXPECT_EQ(signOn(QStringLiteral("TEMP1"), kFirstForm), 0) << "24 days after the enabling";
    // The sign-on on day 100 started the count again, and 131 - 100 = 31 is one day too many.
    platform::setTestNow(start.addDays(131));
    EXPECT_EQ(signOn(QStringLiteral("TEMP1"), kFirstForm), -100) << "31 days after the last sign-on";
}

// NULL does not mean the same for every field. For one the profile does not show it means "leave
// it", for one the profile shows empty it means "clear it".
TEST_P(AdminServerTest, StaffContactDataKeepsWhatTheProfileDoesNotShow)
{
    // ADMIN's staff record (E0001) is found by his user ID; the profile's save sends NULL
    // wherever it has no field: the company stays, the office phone it shows empty goes.
    const QString nulls8 = QStringLiteral("NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
    ASSERT_EQ(status(QStringLiteral("employee_master_update  N'ADMIN', NULL,  N'ADMIN', NULL,  N'System Administrator', "
                                    "%1, NULL,  N'0199', NULL, NULL, NULL, NULL,  N'admin@y.example'")
                         .arg(nulls8)),
              0);
    auto rs = run(QStringLiteral("employee_master_field_get NULL,  N'ADMIN'"));
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    // The call gave no employee code, so the record was found by the user ID alone.
    EXPECT_EQ(rs->Text(QStringLiteral("employee_code")), QStringLiteral("E0001"));
    // The company was sent as NULL and stays, while the office phone, also sent as NULL, is
    // emptied in the next check.
    EXPECT_EQ(rs->Text(QStringLiteral("company")), QStringLiteral("TORVEKA"));
    EXPECT_TRUE(rs->Text(QStringLiteral("phone_office")).isEmpty());
    EXPECT_EQ(rs->Text(QStringLiteral("phone_mobile")), QStringLiteral("0199"));
    EXPECT_EQ(rs->Text(QStringLiteral("email")), QStringLiteral("admin@y.example"));
    // The address is kept in two places, the staff record and the user's own row, and one save has
    // to change both.
    EXPECT_EQ(scalar("SELECT email FROM app_user WHERE user_id = 'ADMIN'").toString(), QStringLiteral("admin@y.example"));

    // A user without a staff record gets one, linked to his user ID.
    ASSERT_EQ(status(QStringLiteral("employee_master_job_update NULL,  N'CLERK01', NULL,  N'Picker', NULL,  N'Outbound', "
                                    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'ADMIN'")),
              0);
    auto clerk = run(QStringLiteral("employee_master_field_get NULL,  N'CLERK01'"));
    ASSERT_TRUE(clerk && clerk->RecordCount() == 1);
    EXPECT_EQ(clerk->Text(QStringLiteral("user_id")), QStringLiteral("CLERK01"));
    EXPECT_EQ(clerk->Text(QStringLiteral("job_title")), QStringLiteral("Picker"));
    EXPECT_EQ(clerk->Text(QStringLiteral("department")), QStringLiteral("Outbound"));
    // One record each: ADMIN's was amended and not doubled, and CLERK01's was created.
    EXPECT_EQ(scalar("SELECT count(*) FROM employee WHERE user_id IN ('ADMIN', 'CLERK01')").toInt(), 2);
}

// An approval asks for user and password without signing on, and needs both a high enough level
// and the right password.
TEST_P(AdminServerTest, ApprovalNeedsASupervisorsOwnPassword)
{
    ASSERT_EQ(status(QStringLiteral("change_password  N'SUPER01',  N'%1',  N'%2',  N'Y',  N'ADMIN'").arg(kFirstForm, kSecondForm)),
              0);
    ASSERT_EQ(status(QStringLiteral("change_password  N'CLERK01',  N'%1',  N'%2',  N'Y',  N'ADMIN'").arg(kFirstForm, kSecondForm)),
              0);
    const QString check = QStringLiteral("authorisation_checks  N'%1',  N'%2',  N'Delete User - OPS1'");
    EXPECT_EQ(status(check.arg(QStringLiteral("SUPER01"), kFirstForm)), 0);
    // The clerk's password is right, so it is his level that is refused.
    EXPECT_EQ(status(check.arg(QStringLiteral("CLERK01"), kFirstForm)), -1) << "level 20 approves nothing";
    EXPECT_EQ(status(check.arg(QStringLiteral("NOBODY"), kFirstForm)), -1);
    EXPECT_EQ(status(check.arg(QStringLiteral("SUPER01"), kNewForm)), -1);
    // Exactly one: the approval that succeeded and the two refusals under other names do not count
    // against SUPER01.
    EXPECT_EQ(scalar("SELECT failed_attempts FROM app_user WHERE user_id = 'SUPER01'").toInt(), 1)
        << "a wrong approval password counts like a failed sign-on";
}

// Zones and task priorities are saved the way the screen does it: a plain delete of the group's
// rows, then one call for each row to grant. The delete is accepted only in its registered
// wordings and only for groups the maker may change.
TEST_P(AdminServerTest, GroupWorkAreasAreWhatTheWorkPoolAndTheScreenReadBack)
{
    const QString zones = QStringLiteral("exec user_group_zone_access_get  N'SUPERVISOR'");
    const QStringList allZones = column(zones, QStringLiteral("Zone"));
    // With at least two zones, the single grant further down shows that the others stay without
    // access.
    ASSERT_GE(allZones.size(), 2);
    EXPECT_EQ(column(zones, QStringLiteral("Access")).count(QStringLiteral("Y")), 0);
    // Both are taken from the first row, so the zone really belongs to this warehouse.
    const QString warehouse = column(zones, QStringLiteral("Warehouse")).first();
    const QString zone = allZones.first();

    // Save: both deletes as plain statements with the group as a value, then the grants.
    platform::DbError error;
    EXPECT_TRUE(db->Execute(QStringLiteral("delete user_group_access where groupid =  N'SUPERVISOR'"), &error))
        << error.description.toStdString();
    EXPECT_EQ(status(QStringLiteral("user_group_access_update  N'SUPERVISOR',  N'%1',  N'%2',  N'S',  N'ADMIN'")
                         .arg(warehouse, zone)),
              0);
    EXPECT_EQ(status(QStringLiteral("user_group_access_update  N'SUPERVISOR',  N'%1',  N'NOSUCHZONE',  N'S',  N'ADMIN'")
                         .arg(warehouse)),
              -1);
    // Clears the group's old priorities, so that the read below shows only the rows granted here.
    EXPECT_TRUE(db->Execute(QStringLiteral("delete user_group_tasks_priority where groupid =  N'SUPERVISOR'"), &error));
    // Task rows: a good one, a priority out of range, an unknown task.
    const struct {
        const char* name;
        const char* code;
        const char* priority;
        int status;
    } tasks[] = {{"Picking", "P", "5", 0}, {"Put Away", "S", "12", 0}, {"Despatch", "D", "100", -1},
                 {"Packing", "K", "1", -1}, {"Transfers", "T", "0", -1}};
    // Only the rows answered with 0 may be read back below; the other three must leave nothing.
    for (const auto& task : tasks)
        EXPECT_EQ(status(QStringLiteral("user_group_tasks_priority_update  N'SUPERVISOR',  N'%1',  N'%2', %3,  N'ADMIN'")
                             .arg(QLatin1String(task.name), QLatin1String(task.code), QLatin1String(task.priority))),
                  task.status)
            << task.name;

    // One zone was granted, and the refused NOSUCHZONE added none.
    EXPECT_EQ(column(zones, QStringLiteral("Access")).count(QStringLiteral("Y")), 1);
    EXPECT_EQ(column(QStringLiteral("exec user_group_tasks_priority_get  N'SUPERVISOR'"), QStringLiteral("Task")),
              (QStringList{"Picking", "Put Away"}));
    // A member without priorities of his own takes the group's, first priority first.
    EXPECT_EQ(column(QStringLiteral("get_tasks_priorities  N'SUPER01'"), QStringLiteral("Movement")),
              (QStringList{"P", "S"}));

    // A group above the maker's level: the plain delete is refused and nothing goes (for a
    // supervisor who may open the user group screen).
    sql("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPERVISOR', 'mnuAdminGroup')");
    // Despite its name this is the connection of SUPER01, whose level of 40 is below the
    // administrators'.
    auto clerkDb = installation_->openAs(QStringLiteral("SUPER01"), QStringLiteral("ST1"));
    ASSERT_TRUE(clerkDb);
    EXPECT_FALSE(clerkDb->Execute(QStringLiteral("delete user_group_tasks_priority where groupid = N'SYSADMIN'"), &error));
    // A plain statement has no status row, so the reason arrives as the text of the error.
    EXPECT_TRUE(error.description.contains(QStringLiteral("higher access level"))) << error.description.toStdString();
    // A value holding a quote is a value: it names no group and removes nothing else.
    EXPECT_FALSE(db->Execute(QStringLiteral("delete user_group_tasks_priority where groupid = N'X'' OR ''1''=''1'"),
                             &error));
    // Both task rows of SUPERVISOR are still there. Read as part of the statement, the quoted text
    // would have matched every row.
    EXPECT_EQ(scalar("SELECT count(*) FROM user_group_task_priority WHERE user_group = 'SUPERVISOR'").toInt(), 2);
    // A wording not registered answers 102.
    EXPECT_FALSE(db->Execute(QStringLiteral("delete user_group_tasks_priority where user_group = N'SUPERVISOR'"), &error));
    EXPECT_EQ(error.number, 102);
    // A marker in place of a quoted value is another unregistered wording and gets the same error.
    EXPECT_FALSE(db->Execute(QStringLiteral("delete user_group_tasks_priority where groupid = ?"), &error));
    EXPECT_EQ(error.number, 102);

    // The copy of a group takes its work areas; the delete of the tasks empties them.
    ASSERT_EQ(status(QStringLiteral("user_group_access_control_copy  N'SUPERVISOR',  N'LEADS',  N'Leads',  N'ADMIN'")), 0);
    // The priorities came over with the copy, so the delete for SUPERVISOR below must leave those
    // of LEADS alone.
    EXPECT_EQ(column(QStringLiteral("exec user_group_tasks_priority_get  N'LEADS'"), QStringLiteral("Priority")),
              (QStringList{"5", "12"}));
    EXPECT_TRUE(db->Execute(QStringLiteral("delete user_group_tasks_priority where groupid =  N'SUPERVISOR'"), &error));
    // SUPER01 has no priorities of his own; with the group's gone there is nothing to fall back
    // on.
    EXPECT_TRUE(column(QStringLiteral("get_tasks_priorities  N'SUPER01'"), QStringLiteral("Movement")).isEmpty());
}

// The list of tools depends on the group of the user who is signed on, whatever group the call
// names.
TEST_P(AdminServerTest, ToolListHoldsTheToolsGrantedToTheCallersGroup)
{
    const QString list = QStringLiteral("parameter_get  N'MISCELL_UTILITY_ZEV', NULL,  N'DESC',  N'%1'");
    // By description; numbered in that order. (The demo grants every tool this version
    // runs: the document tools keep their order among the others.)
    const QStringList documentTools{"DATE_CHANGE",           "CLR_DESPATCH",   "EXPORT_INTERFACE",
                                    "EMAIL_DO_ASN",          "PRODUCT_DATA_SYN", "UNDO_CLOSED_NOPICK_SO",
                                    "REOPEN_RECEIPT",        "UNDO_RECEIPT_CHECKIN", "UNDO_SO_RELEASE",
                                    "SO_CONNOTE"};
    const QStringList codes = column(list.arg(QStringLiteral("SYSADMIN")), QStringLiteral("Param_Code"));
    // Picks the document tools out of the full list without changing their order, so the
    // comparison below checks both that all are there and how they follow each other.
    QStringList documentsListed;
    for (const QString& code : codes)
        if (documentTools.contains(code))
            documentsListed << code;
    EXPECT_EQ(documentsListed, documentTools);
    EXPECT_TRUE(codes.contains(QStringLiteral("WALK SEQ")));
    const QStringList descriptions = column(list.arg(QStringLiteral("SYSADMIN")), QStringLiteral("Param_desc"));
    // Compared without regard to case, as the order expected here is alphabetical and not by
    // character code.
    EXPECT_TRUE(std::is_sorted(descriptions.begin(), descriptions.end(),
                               [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
    // The numbers must run from 1 to the number of tools without a gap, in the order the rows
    // arrive.
    QStringList numbers;
    for (int i = 1; i <= codes.size(); ++i)
        numbers << QString::number(i);
    EXPECT_EQ(column(list.arg(QStringLiteral("SYSADMIN")), QStringLiteral("Seq")), numbers);
    // No grant, no tool: naming another group changes nothing.
    const QString super = QStringLiteral("SUPER01");
    EXPECT_TRUE(column(list.arg(QStringLiteral("SUPERVISOR")), QStringLiteral("Param_Code"), super).isEmpty());
    // SUPER01 names a group that holds every tool and still gets none.
    EXPECT_TRUE(column(list.arg(QStringLiteral("SYSADMIN")), QStringLiteral("Param_Code"), super).isEmpty());
    // Grants one tool to SUPERVISOR; the list then holds exactly that one for its member.
    EXPECT_EQ(status(QStringLiteral("user_group_access_control_update  N'SUPERVISOR',  N'MISCELL_UTILITY_ZEV', "
                                    " N'SO_CONNOTE',  N'Y',  N'ADMIN'")),
              0);
    EXPECT_EQ(column(list.arg(QStringLiteral("SUPERVISOR")), QStringLiteral("Param_Code"), super),
              QStringList{"SO_CONNOTE"});
    // Other parameter groups list as before, whatever the group.
    EXPECT_FALSE(column(QStringLiteral("parameter_get  N'PRINTGRP', NULL,  N'Y',  N'SUPERVISOR'"),
                        QStringLiteral("Param_Code"), super)
                     .isEmpty());
}

TEST_P(AdminServerTest, ConsignmentNumberIsSetLoggedAndRefusedWhereItCannotBe)
{
    // The consignment number goes in without quotes of its own, so that the cases can send either
    // a quoted text or a bare NULL.
    const QString update = QStringLiteral("sales_order_consignment_no_update  N'DEMO',  N'%1', %2,  N'ADMIN'");
    const struct {
        const char* order;
        const char* consignment;
        int status;
    } cases[] = {{"SO00000201", " N'CN-0001'", 0}, {"SO00000201", "NULL", -1}, {"NOSUCHORDER", " N'CN-0002'", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(status(update.arg(QLatin1String(c.order), QLatin1String(c.consignment))), c.status) << c.order;
    // The later cases were refused and have not replaced the number set by the first.
    EXPECT_EQ(scalar("SELECT consignment_no FROM sales_order WHERE client = 'DEMO' AND sales_order = 'SO00000201'").toString(),
              QStringLiteral("CN-0001"));
    // One entry for three calls: only the change that was made is logged.
    EXPECT_EQ(scalar("SELECT count(*) FROM application_log WHERE log_kind = 'CORRECTION' AND login = 'ADMIN'"
                     " AND log_text1 LIKE '%SO00000201'")
                  .toInt(),
              1);
    // Both calls come from SUPER01's session and name ADMIN. The test fixes no error number; it
    // asks that the two refusals give the same one, so this procedure is covered by the same check
    // as the other.
    EXPECT_EQ(refusedAs(update.arg(QStringLiteral("SO00000201"), QStringLiteral(" N'CN-0003'")),
                        QStringLiteral("SUPER01")),
              refusedAs(QStringLiteral("update_group_access  N'CLERK',  N'mnuAdminUsers',  N'Y',  N'ADMIN'"),
                        QStringLiteral("SUPER01")))
        << "the user named must be the session's";
}

// Three kinds of grants are each written through the update and read back through what the screens
// use.
TEST_P(AdminServerTest, GrantsOfCodesFieldsAndCustomersAreWhatReadersGet)
{
    const QString codes = QStringLiteral("user_group_access_control_get  N'SUPERVISOR',  N'PRINTGRP'");
    const QStringList all = column(codes, QStringLiteral("Param_Code"));
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(column(codes, QStringLiteral("Access")).count(QStringLiteral("Y")), 0);
    EXPECT_EQ(status(QStringLiteral("user_group_access_control_update  N'SUPERVISOR',  N'PRINTGRP',  N'%1',  N'Y',  N'ADMIN'")
                         .arg(all.first())),
              0);
    // The first code in the list was granted, so the first flag must be the only "Y"; codes and
    // flags come in the same order.
    const QStringList flags = column(codes, QStringLiteral("Access"));
    EXPECT_EQ(flags.count(QStringLiteral("Y")), 1);
    EXPECT_EQ(flags.first(), QStringLiteral("Y"));

    // A field withdrawn is what the screen set-up of the group's members reads.
    const QString fields = QStringLiteral("user_group_field_access_control_get  N'SUPERVISOR',  N'frmUserProfile'");
    EXPECT_TRUE(column(QStringLiteral("user_group_field_control_get"), QStringLiteral("vb_form"))
                    .contains(QStringLiteral("frmUserProfile")));
    // This procedure takes the maker as its first value, where the others take him last. 'N'
    // withdraws the field.
    EXPECT_EQ(status(QStringLiteral("user_group_field_access_control_update  N'ADMIN',  N'SUPERVISOR',  "
                                    "N'frmUserProfile',  N'txtUserName',  N'N'")),
              0);
    // Without a form the field cannot be placed, so the call is refused.
    EXPECT_EQ(status(QStringLiteral("user_group_field_access_control_update  N'ADMIN',  N'SUPERVISOR', NULL,  "
                                    "N'txtUserName',  N'N'")),
              -1);
    // Read as a member of the group, the way the set-up of a screen does it. Fields nobody
    // withdrew come back as "Y", so only the one above is collected.
    auto rs = run(fields, QStringLiteral("SUPER01"));
    ASSERT_TRUE(rs);
    QStringList disabled;
    for (; !rs->Eof(); rs->MoveNext())
        if (rs->Text(QStringLiteral("enable")) != u"Y")
            disabled << rs->Text(QStringLiteral("vb_control"));
    EXPECT_EQ(disabled, QStringList{"txtUserName"});

    // Customers: the count follows each grant; an unknown customer is refused.
    const QString update = QStringLiteral("user_group_client_customer_update  N'SUPERVISOR',  N'%1',  N'DEMO',  N'%2',  N'ADMIN'");
    const QStringList customers =
        column(QStringLiteral("exec user_group_client_customer_get  N'SUPERVISOR',  N'DEMO'"), QStringLiteral("Customer"));
    // The cases use two different customers.
    ASSERT_GE(customers.size(), 2);
    // `count` is what the group holds after the call. Granting the second customer twice leaves 2,
    // withdrawing the first gives 1, and the unknown customer is refused but still answered with
    // the present count of 1.
    const struct {
        const char* flag;
        QString customer;
        int status;
        int count;
    } cases[] = {{"Y", customers[0], 0, 1}, {"Y", customers[1], 0, 2}, {"Y", customers[1], 0, 2},
                 {"N", customers[0], 0, 1}, {"Y", QStringLiteral("NOBODY"), -1, 1}};
    for (const auto& c : cases) {
        auto answer = run(update.arg(QLatin1String(c.flag), c.customer));
        ASSERT_TRUE(answer && answer->RecordCount() > 0);
        EXPECT_EQ(answer->Fields(QStringLiteral("sqlstatus")).toInt(), c.status) << c.flag << c.customer.toStdString();
        EXPECT_EQ(answer->Fields(QStringLiteral("cust_count")).toInt(), c.count) << c.flag << c.customer.toStdString();
    }
    const QString counts = QStringLiteral("client_customer_access_count_get  N'SUPERVISOR'");
    const QStringList clients = column(counts, QStringLiteral("Client"));
    // The count is found by DEMO's place in the list of clients. If DEMO were missing, indexOf
    // would give -1 and value() an empty text, which fails the comparison.
    EXPECT_EQ(column(counts, QStringLiteral("cust_count")).value(clients.indexOf(QStringLiteral("DEMO"))),
              QStringLiteral("1"));
}

// Undoing a release must give back all that it took: the reserved stock, the movements and the
// quantities on the lines. Orders that have gone further are refused.
TEST_P(AdminServerTest, SalesOrderCorrectionsFreeStockAndRefuseWhatHasMovedOn)
{
    // sum() over no rows is NULL, so COALESCE turns it into 0. The query is run several times to
    // follow the reservation.
    const QByteArray reserved = "SELECT COALESCE(sum(qty_reserved), 0) FROM stock WHERE client = 'DEMO' AND item = 'ITEM003'";
    const double before = scalar(reserved).toDouble();
    // SO00000103 waits released; its picks hold stock.
    ASSERT_EQ(status(QStringLiteral("manual_pick_sales_order  N'DEMO',  N'DEMO',  N'SO00000103', NULL,  N'DESP1',  N'ADMIN'")),
              0);
    // Makes sure that the picks did reserve stock; otherwise the return to the old value below
    // would prove nothing.
    ASSERT_GT(scalar(reserved).toDouble(), before);

    const QString undo = QStringLiteral("undo_sales_order_pick_release  N'DEMO',  N'%1',  N'ADMIN'");
    EXPECT_EQ(status(undo.arg(QStringLiteral("SO00000103"))), 0);
    // The reservation is back at its starting value and not simply at 0, as other orders may hold
    // stock of the same item.
    EXPECT_DOUBLE_EQ(scalar(reserved).toDouble(), before);
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE client = 'DEMO' AND sales_order = 'SO00000103'").toString(),
              QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(scalar("SELECT count(*) FROM wo_stock_movement WHERE client = 'DEMO' AND order_no = 'SO00000103'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT qty_allocated FROM sales_order_line WHERE client = 'DEMO' AND sales_order = 'SO00000103'")
                  .toDouble(),
              0);
    // Released again, it picks again.
    EXPECT_EQ(status(QStringLiteral("release_sales_order  N'DEMO',  N'DEMO',  N'SO00000103', 10,  N'ADMIN'")), 0);

    // What has moved on, or does not exist, is refused and left as it was.
    for (const char* order : {"SO00000107", "SO00000101", "NOSUCHORDER"})
        EXPECT_EQ(status(undo.arg(QLatin1String(order))), -1) << order;
    // A refused order keeps its status.
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE client = 'DEMO' AND sales_order = 'SO00000107'").toString(),
              QStringLiteral("PICKED"));

    // A closed order comes back only when nothing of it was picked.
    sql("UPDATE sales_order SET status = 'CLOSED' WHERE client = 'DEMO' AND sales_order IN ('SO00000101', 'SO00000107')");
    sql("UPDATE sales_order_line SET line_status = 'CLOSED' WHERE client = 'DEMO' AND sales_order = 'SO00000101'");
    // Both orders were set to CLOSED directly in the tables, so their status is the same and only
    // what was picked tells them apart.
    const QString reactivate = QStringLiteral("sales_order_close_no_pick_reactivate  N'DEMO',  N'%1',  N'ADMIN'");
    EXPECT_EQ(status(reactivate.arg(QStringLiteral("SO00000101"))), 0);
    EXPECT_EQ(status(reactivate.arg(QStringLiteral("SO00000107"))), -1) << "picked";
    EXPECT_EQ(status(reactivate.arg(QStringLiteral("SO00000101"))), -1) << "no longer closed";
    // Counts the lines that are not WAITING. None may be left, so the lines have followed the
    // order back.
    EXPECT_EQ(scalar("SELECT count(*) FROM sales_order_line WHERE client = 'DEMO' AND sales_order = 'SO00000101'"
                     " AND line_status <> 'WAITING'")
                  .toInt(),
              0);
    // The undone release of SO00000103 and the order brought back, SO00000101. The refused calls
    // and the new release add no entry of this kind.
    EXPECT_EQ(scalar("SELECT count(*) FROM application_log WHERE log_kind = 'CORRECTION' AND login = 'ADMIN'").toInt(), 2);
}

// A check-in creates pallets and put-away tasks, and undoing it must remove both. That is possible
// only as long as no pallet has been put away.
TEST_P(AdminServerTest, RevertedCheckInTakesItsPalletsOutAndRefusesAPutAwayBegun)
{
    const QString checkIn = QStringLiteral("receipt_checkin  N'DEMO',  N'RC00000201',  N'ADMIN'");
    const QString undo = QStringLiteral("undo_receipt_checkin  N'DEMO',  N'RC00000201',  N'ADMIN'");
    const QByteArray pallets = "SELECT count(*) FROM stock WHERE client = 'DEMO' AND receipt_no = 'RC00000201'";
    EXPECT_EQ(status(undo), -1) << "not checked in";
    ASSERT_EQ(status(checkIn), 0);
    // There must be pallets first, or finding none after the undo would say nothing.
    ASSERT_GT(scalar(pallets).toInt(), 0);
    EXPECT_EQ(status(undo), 0);
    EXPECT_EQ(scalar(pallets).toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM wo_stock_movement WHERE receipt_no = 'RC00000201'").toInt(), 0);
    // The receipt itself stays and may be edited again, which is why the second check-in below
    // succeeds.
    EXPECT_EQ(scalar("SELECT status FROM receipt_header WHERE client = 'DEMO' AND receipt_no = 'RC00000201'").toString(),
              QStringLiteral("DATA ENTRY"));
    // Checked in again; once a put-away task is confirmed, the check-in stays.
    ASSERT_EQ(status(checkIn), 0);
    // Stands in for a worker confirming the first task: its status is set directly, and the rest
    // of the put-away is still open.
    sql("UPDATE wo_task SET status = 'CLOSED' WHERE wo_no IN (SELECT wo_no FROM wo_stock_movement"
        " WHERE receipt_no = 'RC00000201') AND task_no = 1");
    EXPECT_EQ(status(undo), -1);
    // The refusal removed nothing; the pallets are still in stock.
    EXPECT_GT(scalar(pallets).toInt(), 0);
}

// Re-opening and the date changes take what they may, log it, and refuse by status.
TEST_P(AdminServerTest, ReceiptReopeningAndDocumentDatesRefuseByStatus)
{
    const QString reopen = QStringLiteral("reopen_receipt N'DEMO',  N'%1',  N'ADMIN'");
    const QByteArray receiptStatus = "SELECT status FROM receipt_header WHERE client = 'DEMO' AND receipt_no = 'RC00000201'";
    const QString before = scalar(receiptStatus).toString();
    EXPECT_EQ(status(reopen.arg(QStringLiteral("RC00000201"))), -1) << "not closed";
    EXPECT_EQ(scalar(receiptStatus).toString(), before);
    EXPECT_EQ(status(reopen.arg(QStringLiteral("NOSUCH"))), -1);
    EXPECT_EQ(status(QStringLiteral("reopen_receipt N'DEMO', NULL,  N'ADMIN'")), -1);
    // Closed directly in the table, since the test needs only the status and not a finished
    // receipt.
    sql("UPDATE receipt_header SET status = 'CLOSED' WHERE client = 'DEMO' AND receipt_no = 'RC00000201'");
    EXPECT_EQ(status(reopen.arg(QStringLiteral("RC00000201"))), 0);
    // A re-opened receipt goes to WAITING, so a second call finds it open and is refused.
    EXPECT_EQ(scalar(receiptStatus).toString(), QStringLiteral("WAITING"));
    EXPECT_EQ(status(reopen.arg(QStringLiteral("RC00000201"))), -1) << "already open";

    // The date goes in without quotes, so that either an ODBC date literal such as {d'2026-11-30'}
    // or NULL can be sent.
    const QString receiptDate = QStringLiteral("date_change_receipt N'DEMO',  N'RC00000201', %1,  N'ADMIN'");
    EXPECT_EQ(status(receiptDate.arg(QStringLiteral("{d'2026-11-30'}"))), 0);
    EXPECT_EQ(scalar("SELECT receipt_date FROM receipt_header WHERE client = 'DEMO' AND receipt_no = 'RC00000201'")
                  .toDate(),
              QDate(2026, 11, 30));
    EXPECT_EQ(status(receiptDate.arg(QStringLiteral("NULL"))), -1);
    // A cancelled receipt accepts no new date, even a valid one.
    sql("UPDATE receipt_header SET status = 'CANCELLED' WHERE client = 'DEMO' AND receipt_no = 'RC00000201'");
    EXPECT_EQ(status(receiptDate.arg(QStringLiteral("{d'2026-12-01'}"))), -1);

    // Takes whichever delivery order comes first, so the test does not depend on its number.
    const QString delivery =
        scalar("SELECT min(delivery_order) FROM delivery_order WHERE client = 'DEMO'").toString();
    ASSERT_FALSE(delivery.isEmpty());
    const QString deliveryDate = QStringLiteral("delivery_date_change  N'DEMO',  N'%1', {d'2026-12-24'},  N'ADMIN'");
    EXPECT_EQ(status(deliveryDate.arg(delivery)), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_date FROM delivery_order WHERE client = 'DEMO' AND delivery_order = '%1'")
                         .arg(delivery)
                         .toUtf8())
                  .toDate(),
              QDate(2026, 12, 24));
    EXPECT_EQ(status(deliveryDate.arg(QStringLiteral("NOSUCH"))), -1);
    // One entry for each change made: the re-opening, the receipt date and the delivery date. The
    // refused calls are not logged.
    EXPECT_EQ(scalar("SELECT count(*) FROM application_log WHERE log_kind = 'CORRECTION' AND login = 'ADMIN'").toInt(), 3);
}

// The despatch clear takes the client's orders due by the date off trips that never made
// their delivery orders; a one-order load and a later order stay.
TEST_P(AdminServerTest, DespatchClearTakesStaleTripsOnly)
{
    // The two dates lie on either side of the 31 December 2026 used below: SO00000101 is due
    // before it, SO00000103 after it.
    sql("UPDATE sales_order SET delivery_date = '2026-12-01' WHERE client = 'DEMO' AND sales_order = 'SO00000101'");
    sql("UPDATE sales_order SET delivery_date = '2027-01-15' WHERE client = 'DEMO' AND sales_order = 'SO00000103'");
    // Two kinds of load: a trip shared by both orders, and a load whose reference is the order's
    // own number. Only the shared trip may lose a row.
    sql("INSERT INTO load_summary (load_ref, client, sales_order) VALUES ('LRTEST1', 'DEMO', 'SO00000101'),"
        " ('LRTEST1', 'DEMO', 'SO00000103'), ('SO00000101', 'DEMO', 'SO00000101')");
    // The lines carry the trip as well, so the clear has to change two tables.
    sql("UPDATE sales_order_line SET despatch_load = 'LRTEST1' WHERE client = 'DEMO'"
        " AND sales_order IN ('SO00000101', 'SO00000103')");
    const QString clear = QStringLiteral("force_clear_despatch  N'DEMO', %1,  N'ADMIN'");
    // Without a date there is no limit to the clearing, so the call is refused.
    EXPECT_EQ(status(clear.arg(QStringLiteral("NULL"))), -1);
    // One order, although two rows of loads name it and a second order is on the same trip.
    EXPECT_EQ(message(clear.arg(QStringLiteral("{d'2026-12-31'}"))),
              QStringLiteral("1 order(s) of DEMO cleared from the despatch up to 2026-12-31."));
    EXPECT_EQ(scalar("SELECT count(*) FROM load_summary WHERE client = 'DEMO' AND sales_order = 'SO00000101'").toInt(), 1)
        << "the order's own load stays";
    // SO00000103 is due later and keeps its place on the trip.
    EXPECT_EQ(scalar("SELECT count(*) FROM load_summary WHERE load_ref = 'LRTEST1'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM sales_order_line WHERE client = 'DEMO' AND sales_order = 'SO00000101'"
                     " AND despatch_load IS NOT NULL")
                  .toInt(),
              0);
    // The lines of the later order still point to the trip, so only the cleared order's lines were
    // emptied.
    EXPECT_GT(scalar("SELECT count(*) FROM sales_order_line WHERE despatch_load = 'LRTEST1'").toInt(), 0);
}

// The product import changes existing products only, all of a line or nothing; the
// demo export gives the 23 columns the import reads.
TEST_P(AdminServerTest, ProductImportUpdatesExistingProductsWhole)
{
    auto rs = run(QStringLiteral("demo_export_product_attributes  N'DEMO'"));
    ASSERT_TRUE(rs && rs->RecordCount() > 0);
    // Must agree with the number of fields the import call below is built with.
    EXPECT_EQ(rs->FieldCount(), 23);
    const QString item = rs->Text(QStringLiteral("item"));
    const QString uom = rs->Text(QStringLiteral("base_uom"));
    rs.reset();
    // item, description, unit, flags at 6 and 17, price at 16 and weight at 19; NULL keeps.
    auto line = [](const QString& item, const QString& description, const QString& flag, const QString& price) {
        // All 23 fields start as NULL, so a call names only what it changes. The indexes count
        // from 0: fields[5] is the sixth field and fields[15] the sixteenth.
        QStringList fields(23, QStringLiteral("NULL"));
        fields[0] = QStringLiteral(" N'%1'").arg(item);
        fields[1] = description;
        fields[5] = flag;
        fields[15] = price;
        return QStringLiteral("exec upload_update_product  N'DEMO', %1,  N'ADMIN'").arg(fields.join(QStringLiteral(", ")));
    };
    // Joins the three values the import may change into one text, so a single comparison shows
    // whether any of them moved.
    const QByteArray read =
        QStringLiteral("SELECT description || '/' || lot_flag || '/' || CAST(unit_price AS TEXT) FROM product"
                       " WHERE client = 'DEMO' AND item = '%1'")
            .arg(item)
            .toUtf8();
    const QString before = scalar(read).toString();
    EXPECT_EQ(status(line(item, QStringLiteral(" N'Imported'"), QStringLiteral(" N'y'"), QStringLiteral("7.5"))), 0);
    const QString after = scalar(read).toString();
    // The flag was sent as a small "y" and is stored as "Y". Only the start is compared, which
    // leaves room for a price written with further zeros, such as 7.5000.
    EXPECT_TRUE(after.startsWith(QStringLiteral("Imported/Y/7.5"))) << after.toStdString();
    // The unit was sent as NULL and must still be the one exported above.
    EXPECT_EQ(scalar(QStringLiteral("SELECT base_uom FROM product WHERE client = 'DEMO' AND item = '%1'").arg(item).toUtf8())
                  .toString(),
              uom);
    // The last two rows carry a valid new description beside a bad price. If the line were not
    // taken as a whole, "Other" would be stored.
    const struct {
        QString call;
        const char* why;
    } refused[] = {
        {line(QStringLiteral("NEWITEM"), QStringLiteral(" N'New'"), QStringLiteral("NULL"), QStringLiteral("NULL")),
         "no new products"},
        {line(item, QStringLiteral(" N'Other'"), QStringLiteral("NULL"), QStringLiteral(" N'cheap'")), "no number"},
        {line(item, QStringLiteral(" N'Other'"), QStringLiteral("NULL"), QStringLiteral("-1")), "negative"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(status(r.call), -1) << r.why;
    EXPECT_EQ(scalar(read).toString(), after) << "a refused line writes nothing";
    EXPECT_EQ(scalar("SELECT count(*) FROM product WHERE client = 'DEMO' AND item = 'NEWITEM'").toInt(), 0);
    // The export is found by its registered name, so the screen and the procedure run above stay
    // together.
    EXPECT_EQ(column(QStringLiteral("get_report_procedure  N'PROCEDURE',  N'EXPORT PRODUCT ATTRIBUTES'"),
                     QStringLiteral("ref_name")),
              QStringList{"demo_export_product_attributes"});
}

// The demo's groups work for the demo's clients: each user's client look-up lists DEMO
// and ACME, and the client check of a save lets them through. A client withdrawn from a
// group on its access list "CLIENT" is refused to its members, saying where it is given,
// and granted again it is theirs again.
TEST_P(AdminServerTest, EveryDemoGroupWorksForTheDemoClientsAndAClientGrantIsWhatTheChecksRead)
{
    const struct {
        const char* user;
        const char* group;
    } users[] = {{"SUPER01", "SUPERVISOR"}, {"CLERK01", "CLERK"}, {"TORVEKA1", "DEVELOPER"}};
    // The check a save makes before it touches a client's data, sent by the user it asks about.
    const auto check = [this](const char* user, const char* client) {
        return run(QStringLiteral("authorise_user_access_entity  N'CLIENT',  N'%1',  N'%2', NULL")
                       .arg(QLatin1String(user), QLatin1String(client)),
                   QString::fromLatin1(user));
    };
    for (const auto& u : users) {
        // Each user asks on his own connection and names his own group, so a grant missing in any
        // one group shows up under that user's name.
        const QStringList offered =
            column(QStringLiteral("EXEC client_help_get  N'CODE',  N'%1', NULL,  N'GROUP'").arg(QLatin1String(u.group)),
                   QStringLiteral("Client"), QString::fromLatin1(u.user));
        EXPECT_TRUE(offered.contains(QStringLiteral("DEMO")) && offered.contains(QStringLiteral("ACME")))
            << u.user << ": " << offered.join(u' ').toStdString();
        for (const char* client : {"DEMO", "ACME"}) {
            auto rs = check(u.user, client);
            ASSERT_TRUE(rs && rs->RecordCount() > 0);
            EXPECT_EQ(rs->Fields(QStringLiteral("sqlstatus")).toInt(), 0) << u.user << " " << client;
        }
    }

    const QString grants = QStringLiteral("user_group_access_control_get  N'SUPERVISOR',  N'CLIENT'");
    const QStringList clients = column(grants, QStringLiteral("Param_Code"));
    // Codes and flags are read by two calls and matched by position, which relies on the server
    // listing the clients in the same order both times.
    const QStringList flags = column(grants, QStringLiteral("Access"));
    ASSERT_TRUE(clients.contains(QStringLiteral("ACME")));
    EXPECT_EQ(flags.value(clients.indexOf(QStringLiteral("ACME"))), QStringLiteral("Y"));

    const QString update =
        QStringLiteral("user_group_access_control_update  N'SUPERVISOR',  N'CLIENT',  N'%1',  N'%2',  N'ADMIN'");
    // Withdraws a single client. The readers below, the client check and the look-up, must both
    // follow this one flag.
    EXPECT_EQ(status(update.arg(QStringLiteral("ACME"), QStringLiteral("N"))), 0);
    EXPECT_EQ(column(grants, QStringLiteral("Access")).value(clients.indexOf(QStringLiteral("ACME"))), QStringLiteral("N"));
    auto refused = check("SUPER01", "ACME");
    ASSERT_TRUE(refused && refused->RecordCount() > 0);
    EXPECT_EQ(refused->Fields(QStringLiteral("sqlstatus")).toInt(), -1);
    // The whole text is compared because it is what tells the user where the right is given.
    EXPECT_EQ(refused->Text(QStringLiteral("sqlmsg")),
              QStringLiteral("User group SUPERVISOR is not authorised for client ACME. An administrator gives a group "
                             "its clients on the Client tab of User Group Access Setup."));
    // A client that would be refused on saving must not be offered for choosing either.
    EXPECT_FALSE(column(QStringLiteral("EXEC client_help_get  N'CODE',  N'SUPERVISOR', NULL,  N'GROUP'"),
                        QStringLiteral("Client"), QStringLiteral("SUPER01"))
                     .contains(QStringLiteral("ACME")));

    EXPECT_EQ(status(update.arg(QStringLiteral("ACME"), QStringLiteral("Y"))), 0);
    auto granted = check("SUPER01", "ACME");
    ASSERT_TRUE(granted && granted->RecordCount() > 0);
    EXPECT_EQ(granted->Fields(QStringLiteral("sqlstatus")).toInt(), 0);
    // A grant for an unknown client is refused, so the list cannot hold a client that nobody has.
    EXPECT_EQ(status(update.arg(QStringLiteral("NOSUCH"), QStringLiteral("Y"))), -1) << "a client that does not exist";
}

// Instantiates the suite; the TEST_P bodies above would not run without it.
TORVEKA_ON_BOTH_ENGINES(AdminServerTest);

} // namespace
