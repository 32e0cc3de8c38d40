// The user profile screen and its account actions over the recording database: the call
// texts, the enciphered pair, the day boxes, the questions of Save, the approvals and the
// mends of refused saves, typed passwords, deletes and the enable/disable captions.

#include "framework/Cipher.h"
#include "framework/Globals.h"
#include "platform/Clock.h"
#include "shell/frmAuthorise.h"
#include "tests/admin/ScreenFixture.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using namespace admintest;

// The names pair by position with the thirty values of johnProfile(), so a column added, dropped
// or moved here must be matched there. Tests that vary a profile write straight into the value
// list by index: 4 is access_lvl, 11 disable_flag, 12 lockout_flag, and 17 to 19 are Acct_Expiry,
// acct_validity and pwd_expiry.
const QStringList kProfileColumns = {
    "User_ID",      "UserName",     "User_Group",  "Group_Name",  "access_lvl",  "Language",
    "Warehouse",    "printer_group", "email",      "User_Type",   "user_active", "disable_flag",
    "lockout_flag", "allow_concurrency", "Resize_Form", "Resize_Grid", "Resize_Menu", "Acct_Expiry",
    "acct_validity", "pwd_expiry",  "disable_date", "enable_date", "last_change", "Last_Update",
    "Last_Login",   "Last_Attempt", "web_client",  "web_customer", "back_color", "status"};

// Returns a fresh list on each call, so a test can copy it, change one index and hand the result
// to profile() without touching what other tests see.
QVariantList johnProfile()
{
    // A null QVariant is a database NULL and differs from a number: acct_validity is NULL, so
    // there is no temporary access, while pwd_expiry is 0, which the screen shows as a password
    // that never expires.
    return {"JOHN", "John Smith", "CLERK", "Warehouse Clerks", 20, "TORVEKA", "WH01", "OFFICE", "john@x.example",
            "FULL", "Y", "N", "", "N", "N", "Y", "N", 90, QVariant(), 0, QVariant(), QVariant(),
            "01 Mar 2024 08:00", "02 Mar 2024 09:00", "03 Mar 2024 10:00", QVariant(), QVariant(), QVariant(),
            "255", "ACTIVE"};
}

// Registers a standing answer for each call the screen makes on its ordinary paths. A test then
// overrides only the answer it is about, opens the screen, loads JOHN if it needs him, and checks
// the recorded call texts and the prompts.
class UserProfileScreenTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        db.on(QStringLiteral("parameter_get"),
              Response::rows({"Param_Code"}, {{"FULL"}, {"RF"}, {"WEB"}, {"SCAN"}}));
        db.on(QStringLiteral("exec get_validation_code"), Response::rows({"Code"}, {{"TORVEKA"}, {"MALAY"}}));
        db.on(QStringLiteral("get_language"), Response::row({"Description"}, {"Base language"}));
        // JOHN comes first because pickJohn() selects grid row 1, the first row below the
        // headings.
        db.on(QStringLiteral("get_user_list"),
              Response::rows({"User_ID", "UserName"}, {{"JOHN", "John Smith"}, {"MARY", "Mary Lee"}}));
        profile(johnProfile());
        // NEWUSER has no profile, and this is what makes Save treat the ID as a new user. The two
        // blanks before N' belong to the text the screen sends, so these keys have to keep them.
        db.on(QStringLiteral("get_user_profile  N'NEWUSER'"), Response::empty());
        // The group's level of 20 equals the access_lvl in johnProfile(), so saving JOHN unchanged
        // is no downgrade. The downgrade test raises the profile's level, not this one.
        db.on(QStringLiteral("user_group_get"),
              Response::row({"User_Group", "Group_Name", "access_level"}, {"CLERK", "Warehouse Clerks", 20}));
        db.on(QStringLiteral("employee_master_field_get"),
              Response::row({"phone_office", "phone_mobile", "fax", "department", "job_title", "email"},
                            {"0311", "0122", "", "Outbound", "Picker", "john@x.example"}));
        db.on(QStringLiteral("update_user"), Response::status(0, "User profile JOHN updated."));
        // Creating answers with status 1 and updating with status 0. Both count as success, and
        // the screen shows the message text either way.
        db.on(QStringLiteral("update_user  N'NEWUSER'"), Response::status(1, "User ID NEWUSER created."));
        db.on(QStringLiteral("change_password"), Response::status(0, "Password of User ID JOHN has been reset."));
        for (const char* procedure : {"exec reset_lockout", "exec reset_user", "delete_user"})
            db.on(QString::fromLatin1(procedure), Response::status(0, "Done."));
        // With N the password reset needs no approval, so tests about other matters meet no
        // dialog. The approval test sets the entry anew for each of its cases.
        config("PASSWORD RESET", "N");
    }

    // Replaces the standing answer for later reads only. A screen already open goes on showing the
    // old profile until it reads again, for instance through pickJohn().
    void profile(QVariantList values) { db.on(QStringLiteral("get_user_profile"), Response::row(kProfileColumns, values)); }
    void config(const char* code, const char* value)
    {
        // The code goes into the key quoted as in the call text, so one entry can be answered
        // without affecting the others.
        db.on(QStringLiteral("get_system_config  N'%1'").arg(QLatin1String(code)),
              Response::row({"cfg_value"}, {QString::fromLatin1(value)}));
    }

    // Must run before box(), check() or pickJohn(), which all search inside `screen`. Settings the
    // screen reads while it opens, such as the signed-on level, have to be in place before this
    // call.
    frmUserProfile* open()
    {
        screen = new frmUserProfile;
        screen->Show();
        flushEvents();
        return screen;
    }
    // Loads JOHN as a click on his row does.
    void pickJohn()
    {
        // The handler works on the grid's current row, so the row is set first and the click
        // handler is then called directly.
        child<controls::FlexGrid>(screen, "grdUser")->setRow(1);
        screen->grdUser_Click();
    }
    controls::TextBox* box(const char* name) const { return child<controls::TextBox>(screen, name); }
    controls::CheckBox* check(const char* name) const { return child<controls::CheckBox>(screen, name); }
    // The value goes through the control, so the screen's own reaction runs as well: unticking
    // chkNoExpiry, for example, ticks chkPswdExpiry and fills its day box.
    void tick(const char* name, bool on) { check(name)->setValue(on ? controls::vbChecked : controls::vbUnchecked); }
    // Makes the next reset or save use this password instead of a generated one. An empty text
    // falls back to a generated password, which the last case of the password rules test relies
    // on.
    void typePassword(const QString& password)
    {
        tick("chkSystem", false);
        box("txtDefault")->setText(password);
    }

    frmUserProfile* screen = nullptr;
};

// The pair a password travels in, from the program's filler (U+0001 "Torveka-Filler#")
// and the database password "wmsdemo4821", worked out from the cipher's rule outside this
// code.
struct PairCase {
    // Both results are upper-case hexadecimal texts of 32 digits, which is 16 bytes each, whatever
    // the length of the password.
    const char* user;
    const char* password;
    const char* first;
    const char* second;
};

// The last two rows differ only in the characters after P, the sixteenth, and expect the same
// pair. The two CLERK01 rows differ in the blanks around the password and expect different pairs.
const PairCase kPairs[] = {
    {"NEWUSER", "SECRET9", "63243C3025373D55555626333728247E", "5A4FED53DC1A2BF010D11DD59EAC9CC5"},
    // Blanks around the user ID are no part of the cipher; blanks around the password are
    // part of the password.
    {" CLERK01 ", "PASS9X", "056124392E46436E006E2A4F3638207D", "3140120F001B1D5B6C33691973736170"},
    {"CLERK01", "  PASS9X  ", "263A373D1F3111210C562125243B410D", "121B010B316C4F14600B627361700000"},
    // Only the first 16 characters of a password count.
    {"JOHN", "ABCDEFGHIJKLMNOPQRST", "1A0006034D1F253B3E222D2469052B2D", "27223D292926257D7075776564636261"},
    {"JOHN", "ABCDEFGHIJKLMNOP", "1A0006034D1F253B3E222D2469052B2D", "27223D292926257D7075776564636261"},
};

TEST_F(UserProfileScreenTest, ThePairFromTheProgramsFillerAndTheDatabasePassword)
{
    for (const PairCase& c : kPairs) {
        // Only the user ID and the password are passed in. The filler and the database password
        // come from elsewhere, so these expectations hold only while both have the values they
        // were worked out from.
        const framework::PasswordPair pair =
            framework::passwordPair(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        EXPECT_EQ(pair.first, QLatin1String(c.first)) << c.user << " / " << c.password;
        EXPECT_EQ(pair.second, QLatin1String(c.second)) << c.user << " / " << c.password;
    }
}

TEST_F(UserProfileScreenTest, ANewUserWithATypedPasswordAndNoDayRules)
{
    open();
    screen->cmdClear();
    // The ID is typed with real key events in small letters, yet the calls below carry NEWUSER.
    // The capitals therefore come from the screen and not from the test.
    QTest::keyClicks(box("txtUserID")->editor(), QStringLiteral("newuser"));
    box("txtUser")->setText(QStringLiteral("New User"));
    // The look-up takes its answer from this queue, so the row must be queued before the drop-down
    // is opened. Its three cells are the group, its name and the level, and 20 gives the caption
    // checked below.
    testsupport::scriptedLookups().queueRow({"CLERK", "Warehouse Clerks", "20"});
    screen->cboGroup_DropDown();
    EXPECT_EQ(child<controls::Label>(screen, "lblAccessLevel")->Caption(), QStringLiteral("Personal (Inquiry and Print)"));
    EXPECT_EQ(box("txtGroup")->Text(), QStringLiteral("Warehouse Clerks"));
    EXPECT_TRUE(check("chkConcurrent")->Value()) << "an administrator's pick allows concurrent sign-ons";
    // Index 0 is the first code answered for get_validation_code, and that is the language
    // expected in the update_user text.
    child<controls::ComboBox>(screen, "cboLanguage")->setListIndex(0);
    tick("chkAccount", false);
    // The two expiry boxes are a pair, so unticking this one ticks chkNoExpiry. Both can never be
    // off together.
    tick("chkPswdExpiry", false);
    EXPECT_TRUE(check("chkNoExpiry")->Value());
    // The temporary-access box keeps its number when unticked; an unticked rule sends none.
    box("txtTempAccess")->setText(QStringLiteral("10"));
    typePassword(QStringLiteral("SECRET9"));
    box("txtDID")->setText(QStringLiteral("0311"));
    box("txtMobile")->setText(QStringLiteral("0122"));
    box("txtEmail")->setText(QStringLiteral("new@x.example"));
    box("txtJobTitle")->setText(QStringLiteral("Picker"));
    box("txtDepartment")->setText(QStringLiteral("Outbound"));
    // The look-ups made while filling in the screen are recorded too. They are dropped here so
    // that the checks below see only what Save sends.
    db.clearCalls();

    screen->cmdSave();
    // Comparing with a list of one text checks two things at once: the call went out exactly once,
    // and every argument stands in its place. Texts are quoted, the level 20 is a bare number and
    // a missing value is a bare NULL. The enciphered pair is the one of the first row of kPairs.
    EXPECT_EQ(sent(QStringLiteral("update_user")),
              QStringList{"update_user  N'NEWUSER',  N'New User',  N'63243C3025373D55555626333728247E',  "
                          "N'5A4FED53DC1A2BF010D11DD59EAC9CC5',  N'CLERK',  N'TORVEKA',  N'Y',  N'N', NULL, NULL, "
                          "NULL, 20,  N'ADMIN',  N'FULL',  N'N',  N'N',  N'N', NULL, NULL, NULL"});
    // Boxes left blank go as NULL and not as empty texts. The telephone numbers stay quoted, which
    // keeps their leading zeros.
    EXPECT_EQ(sent(QStringLiteral("employee_master_update")),
              QStringList{"employee_master_update  N'ADMIN', NULL,  N'NEWUSER', NULL,  N'New User', NULL, NULL, NULL, "
                          "NULL, NULL, NULL, NULL, NULL,  N'0311',  N'0122', NULL, NULL, NULL, NULL,  N'new@x.example'"});
    EXPECT_EQ(sent(QStringLiteral("employee_master_job_update")),
              QStringList{"employee_master_job_update NULL,  N'NEWUSER', NULL,  N'Picker', NULL,  N'Outbound', NULL, "
                          "NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'ADMIN'"});
    EXPECT_EQ(sent(QStringLiteral("user_access_fr_group_update")),
              QStringList{"user_access_fr_group_update  N'NEWUSER',  N'CLERK',  N'ADMIN'"});
    // An ASSERT and not an EXPECT, because first() on an empty list is undefined and the test must
    // stop here instead.
    ASSERT_FALSE(ui().prompts().isEmpty());
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("User ID NEWUSER created.")));
    EXPECT_TRUE(ui().prompts().first().endsWith(QStringLiteral("Default Password : SECRET9")));
    // Joining the prompts lets one search cover the whole list, wherever in the order the question
    // might have come.
    EXPECT_FALSE(ui().prompts().join(u'|').contains(QStringLiteral("Update user profile?"))) << "a new user: no question";
}

// Runs the four account actions one after another on the same loaded profile. Delete has to come
// last, since its success clears the detail the other three work on.
TEST_F(UserProfileScreenTest, AccountActionCallTexts)
{
    profile([] {
        QVariantList values = johnProfile();
        // Index 12 is lockout_flag. Without it the reset button would find nothing to unlock and
        // would send no reset_lockout.
        values[12] = "L";
        return values;
    }());
    open();
    pickJohn();
    db.clearCalls();
    typePassword(QStringLiteral("SECRET9"));
    screen->cmdPassword_Click();
    ui().queueAnswer(platform::vbYes);
    screen->cmdReset_Click();
    screen->cmdDisable_Click();
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // SECRET9 was also used for NEWUSER: the second text is the same here and only the first
    // differs, so the user ID enters the first text alone.
    EXPECT_EQ(sent(QStringLiteral("change_password")),
              QStringList{"change_password  N'JOHN',  N'672E232B77260026775C3F247F052C3F',  "
                          "N'5A4FED53DC1A2BF010D11DD59EAC9CC5',  N'Y',  N'ADMIN'"});
    EXPECT_EQ(sent(QStringLiteral("reset_lockout")), QStringList{"exec reset_lockout  N'JOHN',  N'ADMIN'"});
    // This call comes from the disable button. The reset button sends reset_lockout, so the two
    // procedures must not be swapped when editing.
    EXPECT_EQ(sent(QStringLiteral("reset_user")), QStringList{"exec reset_user  N'JOHN',  N'ADMIN'"});
    EXPECT_EQ(sent(QStringLiteral("delete_user")), QStringList{"delete_user  N'JOHN',  N'ADMIN'"});
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Password of User ID JOHN has been reset.")));
    EXPECT_TRUE(ui().prompts().value(0).endsWith(QStringLiteral("Password reinitialised to SECRET9")));
    EXPECT_TRUE(box("txtUserID")->Text().isEmpty()) << "a deletion answered with status 0 clears the detail";
}

TEST_F(UserProfileScreenTest, ARefusedProfileSendsNothingElseAndIsReadBack)
{
    open();
    pickJohn();
    box("txtUser")->setText(QStringLiteral("Changed Name"));
    // Queued answers are used once and in order, ahead of the standing ones. Save must read the
    // profile once and then send update_user; another database call in between would take the
    // refusal. The read-back after it finds the queue empty and gets the standing profile with the
    // old name.
    db.queue(Response::row(kProfileColumns, johnProfile())); // User_Exists
    db.queue(Response::status(-1, "You are not allowed to give a user a group of higher access level."));
    // Clears the recorded calls only. The two answers queued above have to survive it, or Save
    // would be accepted.
    db.clearCalls();
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    EXPECT_EQ(sent(QStringLiteral("update_user")).size(), 1);
    for (const char* procedure : {"employee_master_update", "employee_master_job_update", "user_access_fr_group_update"})
        EXPECT_TRUE(sent(QString::fromLatin1(procedure)).isEmpty()) << procedure;
    // "Changed Name" was typed but never stored, so showing it any longer would mislead the user
    // about what the server holds.
    EXPECT_EQ(box("txtUser")->Text(), QStringLiteral("John Smith")) << "the server's profile is shown again";
    // Prompt 0 is the question whether to update, so the refusal is prompt 1.
    EXPECT_TRUE(ui().prompts().value(1).startsWith(QStringLiteral("You are not allowed")));
}

TEST_F(UserProfileScreenTest, SaveAsksBeforeUpdatingAndBeforeADowngrade)
{
    // JOHN was saved at level 40; his group now has level 20.
    profile([] {
        QVariantList values = johnProfile();
        // Index 4 is access_lvl. The group still answers 20, so 40 to 20 is a downgrade.
        values[4] = 40;
        return values;
    }());
    open();
    pickJohn();
    // `answers` are given to the questions in order, `questions` are the prompts expected first,
    // and `saved` tells whether update_user may go out.
    struct Case {
        QList<int> answers;
        QStringList questions;
        bool saved;
    };
    // The case that saves stands last, so both refusals run on the profile as it was loaded.
    const Case cases[] = {
        {{platform::vbNo}, {"Update user profile?"}, false},
        // No answer to the downgrade question takes its default button: No.
        {{platform::vbYes}, {"Update user profile?", "User Access Level is being downgraded. Proceed?"}, false},
        {{platform::vbYes, platform::vbYes},
         {"Update user profile?", "User Access Level is being downgraded. Proceed?", "User profile JOHN updated."},
         true},
    };
    for (const Case& c : cases) {
        ui().clear();
        db.clearCalls();
        for (int answer : c.answers)
            ui().queueAnswer(answer);
        screen->cmdSave();
        // Only the first prompts are compared, as many as the case lists. Prompts after them are
        // allowed, so this check does not show that nothing more was asked.
        EXPECT_EQ(ui().prompts().mid(0, c.questions.size()), c.questions);
        EXPECT_EQ(!sent(QStringLiteral("update_user")).isEmpty(), c.saved);
        if (!c.saved) {
            EXPECT_TRUE(sent(QStringLiteral("employee_master_update")).isEmpty());
        }
    }
    // The messages are those of the last case, because ui() is cleared at the start of each.
    // Message 1 is the downgrade question, and its second button, No, must be the default so that
    // a stray Return does not lower a level.
    EXPECT_EQ(ui().messages().value(1).style & platform::vbDefaultButton2, platform::vbDefaultButton2);

    // A group of the same level asks nothing about a downgrade.
    profile(johnProfile());
    pickJohn();
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    screen->cmdSave();
    EXPECT_FALSE(ui().prompts().join(u'|').contains(QStringLiteral("downgraded")));
}

TEST_F(UserProfileScreenTest, DayBoxesShowTheRulesAndFallBackToTheirDefaults)
{
    open();
    pickJohn();
    // JOHN: inactivity 90, no temporary access, password never expires.
    EXPECT_TRUE(check("chkAccount")->Value());
    // The 90 comes from Acct_Expiry, and a number there is what ticks the box.
    EXPECT_EQ(box("txtValid")->Text(), QStringLiteral("90"));
    EXPECT_FALSE(check("chkTempAccess")->Value());
    EXPECT_FALSE(box("txtTempAccess")->isEnabled());
    EXPECT_TRUE(check("chkNoExpiry")->Value());
    EXPECT_FALSE(check("chkPswdExpiry")->Value());
    EXPECT_TRUE(box("txtPswdExpiry")->Text().isEmpty());
    EXPECT_FALSE(box("txtPswdExpiry")->isEnabled());

    // The expiry pair: exactly one is ticked; a tick brings its default.
    tick("chkNoExpiry", false);
    EXPECT_TRUE(check("chkPswdExpiry")->Value());
    EXPECT_EQ(box("txtPswdExpiry")->Text(), QStringLiteral("30"));
    tick("chkAccount", false);
    EXPECT_TRUE(box("txtValid")->Text().isEmpty());
    tick("chkAccount", true);
    // The 90 loaded earlier does not come back. Unticking emptied the box, and ticking again
    // brings the default of 60.
    EXPECT_EQ(box("txtValid")->Text(), QStringLiteral("60"));

    // Leaving a box: what is no number above 0 becomes the default; the rest its plain form.
    tick("chkTempAccess", true);
    struct Leave {
        const char* box;
        const char* typed;
        const char* shown;
    };
    // Each box has its own default: 60 for inactivity, 10 for temporary access and 30 for the
    // password. "045" turns into 45 because the number is written back without its leading zero,
    // and 120 shows that a number above the default is kept.
    const Leave leaves[] = {
        {"txtValid", "", "60"},       {"txtValid", "0", "60"},         {"txtValid", "-5", "60"},
        {"txtValid", "abc", "60"},    {"txtValid", "045", "45"},       {"txtTempAccess", "0", "10"},
        {"txtTempAccess", "7", "7"},  {"txtPswdExpiry", "xyz", "30"},  {"txtPswdExpiry", "120", "120"},
    };
    for (const Leave& l : leaves) {
        box(l.box)->setText(QString::fromLatin1(l.typed));
        // One handler serves all three boxes, so it is told which one was left.
        screen->dayBox_LostFocus(box(l.box));
        EXPECT_EQ(box(l.box)->Text(), QString::fromLatin1(l.shown)) << l.box << " " << l.typed;
    }

    // Another profile with the rules the other way round: no default stands over a number.
    profile([] {
        QVariantList values = johnProfile();
        // The indexes are Acct_Expiry, acct_validity and pwd_expiry. Loading ticks boxes as a user
        // does, and a tick brings a default, so the 14 and 45 expected below show that the stored
        // numbers win over 10 and 30.
        values[17] = QVariant();
        values[18] = 14;
        values[19] = 45;
        return values;
    }());
    pickJohn();
    EXPECT_FALSE(check("chkAccount")->Value());
    EXPECT_TRUE(box("txtValid")->Text().isEmpty());
    EXPECT_TRUE(check("chkTempAccess")->Value());
    EXPECT_EQ(box("txtTempAccess")->Text(), QStringLiteral("14"));
    EXPECT_TRUE(check("chkPswdExpiry")->Value());
    EXPECT_EQ(box("txtPswdExpiry")->Text(), QStringLiteral("45"));
}

TEST_F(UserProfileScreenTest, ATypedPasswordMeetsThePasswordRules)
{
    // The sign-on object holds the rules that apply: at least 8 characters, and the strict checks
    // switched on.
    g_oLogin->m_pswdLen = 8;
    g_oLogin->m_strictPassword = QStringLiteral("Y");
    open();
    pickJohn();
    struct Case {
        const char* password;
        const char* refusal; // nullptr: sent
    };
    // Some passwords break two rules, which fixes the order of the checks. ABCDEFGH has no digit
    // and is also a sequence, and the combination rule answers. AAAB1234 repeats a letter and
    // holds 1234, and the repeat rule answers. " K7M2P " is 7 characters with its blanks and too
    // short, while "  K7M2P9  " is 10 and passes. The euro sign's literal is split because
    // "\xac1357" would be read as one long hexadecimal escape.
    const Case cases[] = {
        {"SHORT12", "New Password cannot be less than 8 characters"},
        // Blanks are characters of the password like any other: they count, and stay.
        {" K7M2P ", "New Password cannot be less than 8 characters"},
        {"  K7M2P9  ", nullptr},
        {"ABCDEFGH", "New Password must be a combination of \ralphanumeric characters. Password Not Changed !"},
        {"AAAB1234", "New Password have 3 or more consecutive characters.\rPassword Not Changed !"},
        {"ABCX1357", "New Password Characters in sequence.\rPassword Not Changed !"},
        {"PASS\xe2\x82\xac" "1357", "User IDs and passwords may hold only the letters, digits and signs of Western "
                                 "European keyboards; \"\xe2\x82\xac\" cannot be used."},
        {"K7M2P9Q4", nullptr},
        {"", nullptr}, // a generated one
    };
    for (const Case& c : cases) {
        // Cleared before each case and not after it, so the prompt of the last case, the generated
        // password, is still there for the check below the loop.
        ui().clear();
        db.clearCalls();
        // The cases are UTF-8 bytes. Reading them as Latin-1 would turn the euro sign into three
        // other characters.
        typePassword(QString::fromUtf8(c.password));
        screen->cmdPassword_Click();
        if (c.refusal) {
            // The whole list is compared, so a refusal shows exactly one message and no second
            // rule adds its own.
            EXPECT_EQ(ui().prompts(), QStringList{QString::fromUtf8(c.refusal)}) << c.password;
            EXPECT_TRUE(sent(QStringLiteral("change_password")).isEmpty()) << c.password;
        } else {
            EXPECT_EQ(sent(QStringLiteral("change_password")).size(), 1) << c.password;
        }
    }
    // A generated password is shown as it is: six capitals and two digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Password reinitialised to [A-Z]{6}[0-9]{2}$"))
                    .match(ui().prompts().value(0))
                    .hasMatch())
        << ui().prompts().value(0).toStdString();
}

TEST_F(UserProfileScreenTest, ApprovalFollowsTheActionsConfigurationEntry)
{
    // Makes the approval form available under its name, so that the screen opens the real dialog
    // and the test can type into its boxes.
    forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
    open();
    pickJohn();
    // `entry` is the configured value and `authorisation` the level of the signed-on user.
    // `dialog` tells whether the approval window must open, `approve` whether it is filled in or
    // aborted, and `sent` whether the password change may go out.
    struct Case {
        const char* entry;
        long authorisation;
        bool dialog;
        bool approve;
        bool sent;
    };
    // An entry of N or a blank one sends at once. With Y, level 0 stops the action without a
    // dialog, and level 1 opens the dialog, whose outcome decides.
    const Case cases[] = {
        {"N", 1, false, false, true},
        {"", 1, false, false, true},
        {"Y", 0, false, false, false},
        {"Y", 1, true, false, false},
        {"Y", 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.authorisation));
        // The screen stays open for all the cases, so the entry and the level have to be read at
        // each click and not once when the screen opens.
        config("PASSWORD RESET", c.entry);
        g_oLogin->m_authorisationLevel = c.authorisation;
        ui().clear();
        db.clearCalls();
        QString action;
        if (c.dialog) {
            // The function runs while the dialog is open. It copies the caption into `action`,
            // which outlives the window, so the text can be checked after the click has returned.
            ui().queueModal([&action, approve = c.approve](QWidget* window) {
                action = child<controls::Label>(window, "lblAction")->Caption();
                if (approve) {
                    QTest::keyClicks(child<controls::TextBox>(window, "txtAuthoriser")->editor(), QStringLiteral("super01"));
                    // Return moves on from the user ID, and Return in the password box below
                    // completes the approval. No button is pressed on this path.
                    QTest::keyClick(child<controls::TextBox>(window, "txtAuthoriser")->editor(), Qt::Key_Return);
                    QTest::keyClicks(child<controls::TextBox>(window, "txtPswd")->editor(), QStringLiteral("pass1234"));
                    QTest::keyClick(child<controls::TextBox>(window, "txtPswd")->editor(), Qt::Key_Return);
                } else {
                    // Setting the value of a command button to true presses it.
                    child<controls::CommandButton>(window, "cmdAbort")->setValue(true);
                }
                return 0;
            });
            db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved by SUPER01."));
        }
        screen->cmdPassword_Click();
        EXPECT_EQ(ui().modalWindows().size(), c.dialog ? 1 : 0);
        if (c.dialog) {
            EXPECT_EQ(action, QStringLiteral("Reset Password for User JOHN"));
        }
        EXPECT_EQ(sent(QStringLiteral("change_password")).size(), c.sent ? 1 : 0);
        if (c.approve) {
            // Stops the test here if the call is missing, since first() below needs an entry.
            ASSERT_EQ(sent(QStringLiteral("authorisation_checks")).size(), 1);
            // Only the beginning and the end of the call are compared. The approver is expected in
            // capitals though typed in small letters, and the text ends with the action shown in
            // the dialog.
            EXPECT_TRUE(sent(QStringLiteral("authorisation_checks")).first().startsWith(
                QStringLiteral("authorisation_checks  N'SUPER01',  N'")));
            EXPECT_TRUE(sent(QStringLiteral("authorisation_checks")).first().endsWith(
                QStringLiteral("N'Reset Password for User JOHN'")));
        }
        if (!c.sent) {
            // When the action is stopped the screen adds no message of its own, neither after an
            // abort nor at level 0.
            EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
        }
    }
}

TEST_F(UserProfileScreenTest, AccountActionsNeedALevelAbove20)
{
    // Level 20 is the highest that is still refused. Signing on comes before open() because the
    // buttons are already disabled when the screen appears.
    signOn(QStringLiteral("CLERK01"), QStringLiteral("CLERK"), 20);
    open();
    EXPECT_EQ(screen->toolBarLetters(), QStringLiteral("CGS"));
    for (const char* button : {"cmdPassword", "cmdDisable", "cmdReset"})
        EXPECT_FALSE(child<controls::CommandButton>(screen, button)->isEnabled()) << button;
    EXPECT_FALSE(box("txtUser")->isEnabled());
    pickJohn();
    // Calling the method directly shows that it checks the level itself and does not depend on a
    // disabled button.
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts(), QStringList{"You are not allowed to delete users."});
    EXPECT_TRUE(sent(QStringLiteral("delete_user")).isEmpty());
}

TEST_F(UserProfileScreenTest, RefusedActionsLeaveTheDetailAndTheCaptions)
{
    open();
    pickJohn();
    // Replaces the success answer of SetUp(). With status 0 the same steps would empty txtUserID.
    db.on(QStringLiteral("delete_user"), Response::status(-1, "You cannot delete your own User ID."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(box("txtUserID")->Text(), QStringLiteral("JOHN"));

    db.on(QStringLiteral("exec reset_user"), Response::status(-1, "You are not allowed to change user accounts."));
    screen->cmdDisable_Click();
    EXPECT_EQ(child<controls::CommandButton>(screen, "cmdDisable")->Caption(), QStringLiteral("Disable User ID"));
    EXPECT_TRUE(child<controls::Label>(screen, "lblDisabled")->Caption().isEmpty());

    // A change the server made: the captions follow the profile read back.
    profile([] {
        QVariantList values = johnProfile();
        // Index 11 is disable_flag. The answer is changed before the click, so the read that
        // follows the action finds the account disabled.
        values[11] = "Y";
        return values;
    }());
    // The clock is fixed so that the labels can be foretold. The profile's disable_date is NULL
    // and its Last_Update is in March, so 06/05/2024 can only come from this day. Day and month
    // differ, which would show up a swapped format.
    platform::setTestNow(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    g_sDateFormat = QStringLiteral("dd/MM/yyyy");
    db.on(QStringLiteral("exec reset_user"), Response::status(0, "User ID JOHN disabled."));
    screen->cmdDisable_Click();
    EXPECT_EQ(child<controls::CommandButton>(screen, "cmdDisable")->Caption(), QStringLiteral("Enable User ID"));
    EXPECT_EQ(child<controls::Label>(screen, "lblDisabled")->Caption(), QStringLiteral("06/05/2024"));
    EXPECT_EQ(child<controls::Label>(screen, "lblUpdate")->Caption(), QStringLiteral("06/05/2024"));
    EXPECT_TRUE(check("chkDisabled")->Value());

    // Reset of an account neither signed on nor locked out sends nothing.
    ui().clear();
    db.clearCalls();
    // The account is disabled by now but its lockout_flag is blank, and being disabled does not
    // count as being locked out.
    screen->cmdReset_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"This account is not locked out."});
    EXPECT_TRUE(sent(QStringLiteral("reset_lockout")).isEmpty());
}

TEST_F(UserProfileScreenTest, TheBackColourIsTheColourNumberOfTheDialog)
{
    open();
    pickJohn();
    auto* colour = child<controls::ComboBox>(screen, "cboBackColor");
    EXPECT_EQ(colour->Text(), QStringLiteral("255"));
    EXPECT_EQ(colour->BackColor(), 255) << "a stored colour shows as a swatch";
    // The colour number puts blue in the high byte: 255 * 65536 + 128 * 256 + 0 = 16744448, which
    // is 0xFF8000. Red and blue swapped would give 0x0080FF, so this colour tells the two orders
    // apart.
    ui().queueColor(QColor(0, 128, 255));
    screen->cboBackColor_DropDown();
    EXPECT_EQ(colour->Text(), QString::number(0xFF8000)) << "blue 255, green 128, red 0";
    EXPECT_EQ(colour->BackColor(), 0xFF8000);
    // Text and background have the same colour, so the number disappears into the swatch.
    EXPECT_EQ(colour->ForeColor(), 0xFF8000);
    // Black counts as no colour; Cancel keeps the colour there was.
    ui().queueColor(QColor(0, 0, 0));
    screen->cboBackColor_DropDown();
    EXPECT_EQ(colour->Text(), QStringLiteral("0"));
    // The number 0 is kept as text, but painting it would give a black box, so the background
    // returns to the window's own colour.
    EXPECT_EQ(colour->BackColor(), controls::vbWindowBackground);
    // An empty optional is the dialog being cancelled.
    ui().queueColor(std::nullopt);
    screen->cboBackColor_DropDown();
    EXPECT_EQ(colour->Text(), QStringLiteral("0"));
}

} // namespace
