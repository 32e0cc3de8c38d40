/*
 * Checks the query functions that read user, group, language, parameter, version and disk-space
 * data, in two settings. The first suite scripts database replies through db, calls a query, then
 * inspects the returned value, the recorded call text, the messages shown and the globals changed.
 * The second suite runs the same functions against a real installation and alters its tables
 * between calls. The signed-on user in g_oLogin, the version info and the main window pointer are
 * shared state, so tests set them before calling a query.
 */
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/UserQueries.h"
#include "controls/PictureBox.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/VersionInfo.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

// Messages pile up here until clear() is called, so the size checks below count everything shown
// since the test began or since the last clear.
testsupport::ScriptedUi& ui() { return testsupport::scriptedUi(); }

// A call for which nothing is scripted gets an answer without a row. Several tests leave the
// script empty on purpose to reach that path.
class UserQueriesTest : public ::testing::Test {
protected:
    // ADMIN is the user every expected call text carries, and the title is compared with the
    // caption of the version message.
    void SetUp() override
    {
        platform::setUserFilesFolder(temp.path());
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_sAppTitle = QStringLiteral("Warehouse Management System");
    }
    // The version info outlives the fixture, so the values a test sets are put back to the
    // defaults for whatever runs next.
    void TearDown() override { platform::setVersionInfo({}); }

    // Names and values are paired by position, so a column added to one list needs its value at
    // the same place in the other.
    Response profile(const QVariant& resizeForm, const QVariant& resizeGrid, const QVariant& resizeMenu,
                     const QVariant& backColor)
    {
        return Response::row({"UserName", "Warehouse", "Resize_Form", "Resize_Grid", "Resize_Menu", "back_color"},
                             {"System Administrator", "WH01", resizeForm, resizeGrid, resizeMenu, backColor});
    }

    QTemporaryDir temp;
    // GoogleTest builds a new fixture for each test, so the list of recorded texts starts empty.
    // The queries take no database argument, yet their calls are recorded here.
    RecordingDatabase db;
};

// Text arguments are sent as N'...' with inner quotes doubled, so O'Brien becomes N'O''Brien', and
// the empty last argument of the authorise call becomes NULL. SOMEONE does not appear in any text:
// Get_User_Name asks for the signed-on user and uses its argument only as a fallback.
TEST_F(UserQueriesTest, QueriesSendTheirCallTexts)
{
    Get_Group_Access_Level("SYSADMIN");
    Get_Group_Name("O'Brien");
    Get_Language_Description("MALAY");
    Get_User_Name("SOMEONE");
    Get_User_Warehouse();
    Get_User_Parameter("LAST_CLIENT_ACCESSED");
    Get_Current_User_Count();
    Authorise_User_Access_Entity("CLIENT", "DEMO", "");
    Check_Database_Disk_Space();
    Get_User_Resize_Setting("RESIZE_MENU");

    // The whole list is compared, so the number and order of calls count, as do the double spaces
    // and the trailing space of the disk-space call.
    EXPECT_EQ(db.texts(), (QStringList{
                              "user_group_get  N'SYSADMIN'",
                              "user_group_get  N'O''Brien'",
                              "get_language  N'MALAY'",
                              "get_user_profile  N'ADMIN'",
                              "get_user_profile  N'ADMIN'",
                              "parameter_get  N'LAST_CLIENT_ACCESSED',  N'ADMIN'",
                              "user_login_count_get",
                              "authorise_user_access_entity  N'CLIENT',  N'ADMIN',  N'DEMO', NULL",
                              "sql_database_vs_diskspace_check ",
                              "get_user_profile  N'ADMIN'",
                          }));
}

// When row is false no reply is scripted and level plays no part.
struct LevelCase {
    const char* group;
    bool row;
    QVariant level;
    long expected;
};

TEST_F(UserQueriesTest, GroupAccessLevel)
{
    // A missing row gives 10. A level of zero becomes 50 for the exact name Default Admin and 10
    // for another group, including the lower-case spelling. Other levels pass through, even -5.
    // Text gives its leading number, and halves round to even: 35.5 and 36.5 both give 36.
    const LevelCase cases[] = {
        {"NOSUCH", false, QVariant(), 10},
        {"Default Admin", true, 0, 50},
        {"Default Admin", true, QVariant(), 50},
        {"Default Admin", true, " ", 50},
        {"default admin", true, 0, 10},
        {"CLERKS", true, 0, 10},
        {"CLERKS", true, 35, 35},
        {"CLERKS", true, "35 points", 35},
        {"CLERKS", true, 35.5, 36},
        {"CLERKS", true, 36.5, 36},
        {"CLERKS", true, -5, -5},
    };
    for (const LevelCase& c : cases) {
        // A reply set with on() keeps answering until the script is cleared, so the previous case
        // would otherwise leak into this one.
        db.clearScript();
        // The returned name is Clerks in every case, so the 50 for Default Admin can only come
        // from the argument.
        if (c.row)
            db.on("user_group_get", Response::row({"access_level", "Group_Name"}, {c.level, "Clerks"}));
        EXPECT_EQ(Get_Group_Access_Level(c.group), c.expected) << c.group << " " << c.level.toString().toStdString();
    }
}

// Without a row each query gives an empty string, except Get_User_Name, which gives back its
// argument.
TEST_F(UserQueriesTest, RowlessAnswersAndNulls)
{
    EXPECT_EQ(Get_Group_Name("X"), "");
    EXPECT_EQ(Get_Language_Description("X"), "");
    EXPECT_EQ(Get_User_Name("fallback"), "fallback");
    EXPECT_EQ(Get_User_Warehouse(), "");
    EXPECT_EQ(Get_User_Parameter("LAST_CLIENT_ACCESSED"), "");

    // Here the row exists but its name is null. The fallback is for a missing row only, so the
    // result is empty and not OTHER.
    db.on("get_user_profile", Response::row({"UserName", "Warehouse"}, {QVariant(), "WH01"}));
    EXPECT_EQ(Get_User_Name("OTHER"), "");
    EXPECT_EQ(Get_User_Warehouse(), "WH01");
}

// No row, a null count and a count of 0 are all lifted to 1, while larger counts pass unchanged,
// also when they arrive as text.
TEST_F(UserQueriesTest, CurrentUserCountIsAtLeastOne)
{
    EXPECT_EQ(Get_Current_User_Count(), 1);
    for (const auto& [value, expected] : std::initializer_list<std::pair<QVariant, long>>{
             {QVariant(), 1}, {0, 1}, {1, 1}, {7, 7}, {"12", 12}}) {
        db.clearScript();
        db.on("user_login_count_get", Response::row({"User_Count"}, {value}));
        EXPECT_EQ(Get_Current_User_Count(), expected);
    }
}

TEST_F(UserQueriesTest, AuthoriseShowsTheRefusal)
{
    db.queue(Response::status(0));
    EXPECT_TRUE(Authorise_User_Access_Entity("CLIENT", "DEMO", "CUST01"));
    EXPECT_TRUE(ui().messages().isEmpty());

    // Only the second value reaches the user. The third is left out, as the exact comparison of
    // the prompt shows.
    db.queue(Response::status(-1, "User group CLERKS is not authorised for client ACME.", "ignored"));
    EXPECT_FALSE(Authorise_User_Access_Entity("CLIENT", "ACME", ""));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, "User group CLERKS is not authorised for client ACME.");
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);

    // Each queued reply serves one call and both are used up, so this call gets no row: access is
    // refused, but there is no text to show.
    ui().clear();
    EXPECT_FALSE(Authorise_User_Access_Entity("CLIENT", "ACME", ""));
    EXPECT_TRUE(ui().messages().isEmpty());

    // A row whose status is missing, null or no number grants nothing.
    for (const Response& reply : {Response::row({"sqlmsg"}, {"?"}), Response::row({"sqlstatus", "sqlmsg"}, {QVariant(), "?"}),
                                  Response::row({"sqlstatus", "sqlmsg"}, {"OK", "?"})}) {
        // The reply is queued twice because each of the two checks consumes one.
        db.queue(reply);
        EXPECT_FALSE(Authorise_User_Access_Entity("CLIENT", "ACME", ""));
        db.queue(reply);
        EXPECT_FALSE(Check_Program_Version());
    }
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(UserQueriesTest, DiskSpaceWarnsOnlyOnANegativeStatus)
{
    // A zero status, a positive status and a missing row all stay silent, even when the row
    // carries message texts.
    db.queue(Response::status(0, "Database disk space is sufficient.", "Free space: 9 MB"));
    Check_Database_Disk_Space();
    db.queue(Response::status(1, "odd", "odd"));
    Check_Database_Disk_Space();
    Check_Database_Disk_Space();
    EXPECT_TRUE(ui().messages().isEmpty());

    db.queue(Response::status(-1, "The database disk is running short of space.", "Free space: 9 MB"));
    Check_Database_Disk_Space();
    ASSERT_EQ(ui().messages().size(), 1);
    // Only the two ends are fixed: the first text opens the message and the second closes it,
    // whatever separates them.
    EXPECT_TRUE(ui().messages()[0].prompt.startsWith("The database disk is running short of space."));
    EXPECT_TRUE(ui().messages()[0].prompt.endsWith("Free space: 9 MB"));
}

TEST_F(UserQueriesTest, ProgramVersionMismatchAsksOnce)
{
    // The version text is major, minor and comments joined by dots, so these values give
    // 5.399.039. The zero in 039 survives because comments is text.
    platform::VersionInfo version;
    version.major = 5;
    version.minor = 399;
    version.comments = QStringLiteral("039");
    platform::setVersionInfo(version);

    db.queue(Response::status(0));
    EXPECT_TRUE(Check_Program_Version());
    EXPECT_EQ(db.lastText(), "exe_version_check  N'5.399.039',  N'ADMIN'");
    EXPECT_TRUE(ui().messages().isEmpty());

    // No row: false without a word.
    EXPECT_FALSE(Check_Program_Version());
    EXPECT_TRUE(ui().messages().isEmpty());

    // The question is built from the program's own version and the third value of the reply. The
    // second value is not used.
    db.queue(Response::status(-1, "not shown", "5.400.001"));
    // The answer has to be waiting before the call, because the check asks and returns within it.
    ui().queueAnswer(platform::vbOK);
    EXPECT_TRUE(Check_Program_Version());
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt,
              "Version of TORVEKA ZEV program does not match database.\r\rProgram : 5.399.039\r"
              "Database: 5.400.001\r\rRunning mis-match version may result in data error.\r\r"
              "Click OK to continue, else CANCEL to exit");
    EXPECT_EQ(ui().messages()[0].style, platform::vbOKCancel);
    EXPECT_EQ(ui().messages()[0].title, "Warehouse Management System");

    // A positive status asks as well, unlike in the disk-space check, and Cancel turns the result
    // into false. The earlier message was not cleared, so the count is now 2.
    db.queue(Response::status(2, "not shown", "5.400.001"));
    ui().queueAnswer(platform::vbCancel);
    EXPECT_FALSE(Check_Program_Version());
    EXPECT_EQ(ui().messages().size(), 2);
}

TEST_F(UserQueriesTest, ResizeSettingAnswersTheKindAndOnlySwitchesScalingOn)
{
    // One scripted profile answers all four calls. The setting name is matched by exact case, so
    // resize_menu gives an empty answer.
    db.on("get_user_profile", profile("Y", "N", "Y", QVariant()));
    EXPECT_EQ(Get_User_Resize_Setting("RESIZE_FORM"), "Y");
    EXPECT_EQ(Get_User_Resize_Setting("RESIZE_GRID"), "N");
    EXPECT_EQ(Get_User_Resize_Setting("RESIZE_MENU"), "Y");
    EXPECT_EQ(Get_User_Resize_Setting("resize_menu"), "");
    EXPECT_TRUE(g_bResizeForm);
    EXPECT_FALSE(g_bResizeGrid);

    db.clearScript();
    // This profile says N throughout, yet both flags stay true below: a Y switches scaling on, but
    // an N does not switch it off.
    db.on("get_user_profile", profile("N", "N", "N", QVariant()));
    g_bResizeGrid = true;
    g_dScaleX = 1.25;
    g_dScaleY = 0.8;
    // An unknown setting name gives an empty answer but still applies the profile. With the grid
    // flag on, the grid scales take over the form scales, 1.25 and 0.8.
    EXPECT_EQ(Get_User_Resize_Setting("OTHER"), "");
    EXPECT_TRUE(g_bResizeForm);
    EXPECT_TRUE(g_bResizeGrid);
    EXPECT_DOUBLE_EQ(g_dGridColScale, 1.25);
    EXPECT_DOUBLE_EQ(g_dGridRowScale, 0.8);
}

TEST_F(UserQueriesTest, ResizeSettingTakesANumericBackColour)
{
    QWidget main;
    // The pane belongs to main and is deleted with it. The query is never handed the pane, so it
    // must reach it through the main window set below.
    auto* pane = new controls::PictureBox(&main);
    pane->setObjectName(QStringLiteral("tbrOptions"));
    setMainWindowWidget(&main);
    const long before = g_nBackColour;

    // Null, a word and an empty text are not numbers, so the current colour has to survive each of
    // them.
    for (const QVariant& notAColour : {QVariant(), QVariant("RED"), QVariant("")}) {
        db.clearScript();
        db.on("get_user_profile", profile("N", "N", "N", notAColour));
        Get_User_Resize_Setting("RESIZE_FORM");
        EXPECT_EQ(g_nBackColour, before);
    }

    db.clearScript();
    // The half rounds to the even neighbour 12632256; rounding half up would give 12632257.
    db.on("get_user_profile", profile("N", "N", "N", 12632256.5));
    Get_User_Resize_Setting("RESIZE_FORM");
    EXPECT_EQ(g_nBackColour, 12632256);
    EXPECT_EQ(pane->BackColor(), 12632256);

    // Without a profile nothing changes.
    db.clearScript();
    // These values would show any change: had the profile step run with the grid flag on, the
    // column scale would be 2 and not 1.0.
    g_nBackColour = 255;
    g_bResizeGrid = true;
    g_dScaleX = 2;
    EXPECT_EQ(Get_User_Resize_Setting("RESIZE_FORM"), "");
    EXPECT_EQ(g_nBackColour, 255);
    EXPECT_DOUBLE_EQ(g_dGridColScale, 1.0);
    // The window lives on this function's stack, so the shared pointer must be reset before main
    // is destroyed.
    setMainWindowWidget(nullptr);
}

// The Y tests are exact, with no trimming and no change of case. Check_To_YN accepts 1 alone, so
// -1, the value of True in VB, gives N. Not_Blank treats text made only of spaces as blank.
TEST(FlagConverters, Table)
{
    EXPECT_EQ(Is_Y("Y"), 1);
    EXPECT_EQ(Is_Y("y"), 0);
    EXPECT_EQ(Is_Y("Y "), 0);
    EXPECT_EQ(Is_Y("1"), 0);
    EXPECT_EQ(Is_Y_Or_1("Y"), 1);
    EXPECT_EQ(Is_Y_Or_1("1"), 1);
    EXPECT_EQ(Is_Y_Or_1(" 1"), 0);
    EXPECT_EQ(Is_Y_Or_1("N"), 0);
    EXPECT_EQ(Check_To_YN(1), "Y");
    EXPECT_EQ(Check_To_YN(0), "N");
    EXPECT_EQ(Check_To_YN(2), "N");
    EXPECT_EQ(Check_To_YN(-1), "N");
    EXPECT_TRUE(Not_Blank(" x "));
    EXPECT_FALSE(Not_Blank("   "));
    EXPECT_FALSE(Not_Blank(""));
}

// The same routines against the demo installation's procedures.
class UserQueriesOnServer : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        platform::setUserFilesFolder(temp.path());
    }
    void TearDown() override { platform::setVersionInfo({}); }

    void sql(const QByteArray& statement, const QVariantList& binds = {})
    {
        // ASSERT_TRUE leaves only this helper. A failed statement marks the test as failed, but
        // the calling test carries on.
        ASSERT_TRUE(installation_->exec(statement, binds));
    }

    QTemporaryDir temp;
};

TEST_P(UserQueriesOnServer, ProfileGroupLanguageAndParameters)
{
    EXPECT_EQ(Get_User_Name("ANYONE"), "System Administrator");
    EXPECT_EQ(Get_User_Warehouse(), "WH01");
    // The 50 is the level stored for this group, since the built-in 50 applies only to the name
    // Default Admin.
    EXPECT_EQ(Get_Group_Access_Level("SYSADMIN"), 50);
    // The lower-case name finds the group, so this lookup ignores case on the server.
    EXPECT_EQ(Get_Group_Name("sysadmin"), "System Administrators");
    EXPECT_EQ(Get_Group_Access_Level("NOSUCH"), 10);
    EXPECT_EQ(Get_Language_Description("TORVEKA"), "Base language");
    EXPECT_EQ(Get_User_Parameter("LAST_CLIENT_ACCESSED"), "DEMO");
    EXPECT_EQ(Get_User_Parameter("LAST_COMPANY_ACCESSED"), "TORVEKA");
    EXPECT_EQ(Get_User_Parameter("NOSUCH"), "");
    EXPECT_EQ(Get_User_Resize_Setting("RESIZE_MENU"), "N");

    // The colour is stored as text and must come back as the number 65535.
    sql("UPDATE app_user SET resize_grid = 'Y', back_color = '65535' WHERE user_id = 'ADMIN'");
    EXPECT_EQ(Get_User_Resize_Setting("RESIZE_GRID"), "Y");
    EXPECT_TRUE(g_bResizeGrid);
    EXPECT_EQ(g_nBackColour, 65535);

    // This user has no profile, so the name falls back to the argument and no message appears.
    g_oLogin->setUser_ID(QStringLiteral("NOBODY"));
    EXPECT_EQ(Get_User_Name("NOBODY"), "NOBODY");
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_P(UserQueriesOnServer, CountsTheUsersSignedOn)
{
    EXPECT_EQ(Get_Current_User_Count(), 1);
    // ADMIN is signed on in two modules but counts once, CLERK1 counts, and CLERK2 is OUT and does
    // not, which makes 2.
    sql("INSERT INTO user_session (user_id, module_code, status) VALUES"
        " ('ADMIN', 'ZEV', 'IN'), ('ADMIN', 'KVT', 'IN'), ('CLERK1', 'ZEV', 'IN'), ('CLERK2', 'ZEV', 'OUT')");
    EXPECT_EQ(Get_Current_User_Count(), 2);
}

TEST_P(UserQueriesOnServer, ClientAccessFollowsTheGroupsClients)
{
    EXPECT_TRUE(Authorise_User_Access_Entity("CLIENT", "ACME", ""));
    EXPECT_TRUE(Authorise_User_Access_Entity("CLIENT", "demo", "CUST01"));
    // An entity of type CUSTOMER is granted here although its name is made up, while the CLIENT
    // checks below depend on the group's client rows.
    EXPECT_TRUE(Authorise_User_Access_Entity("CUSTOMER", "ANYTHING", ""));
    EXPECT_TRUE(ui().messages().isEmpty());

    sql("DELETE FROM user_group_client WHERE user_group = 'SYSADMIN' AND client = 'ACME'");
    EXPECT_FALSE(Authorise_User_Access_Entity("CLIENT", "ACME", ""));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, "User group SYSADMIN is not authorised for client ACME. An administrator gives "
                                         "a group its clients on the Client tab of User Group Access Setup.");

    // An unknown user is refused even for DEMO, which ADMIN was granted above.
    g_oLogin->setUser_ID(QStringLiteral("NOBODY"));
    EXPECT_FALSE(Authorise_User_Access_Entity("CLIENT", "DEMO", ""));
}

TEST_P(UserQueriesOnServer, VersionCheckAgainstTheRecordedVersions)
{
    platform::VersionInfo version;
    version.major = 6;
    version.minor = 2;
    version.comments = QStringLiteral("Qt");
    platform::setVersionInfo(version);

    EXPECT_TRUE(Check_Program_Version()); // nothing recorded: every version goes
    sql("INSERT INTO program_version (version_text, recorded_at) VALUES ('6.2.Qt', '2024-01-01 00:00:00')");
    EXPECT_TRUE(Check_Program_Version());
    EXPECT_TRUE(ui().messages().isEmpty());

    sql("INSERT INTO program_version (version_text, recorded_at) VALUES ('6.3.Qt', '2025-01-01 00:00:00')");
    // With 6.2.Qt retired, the running program no longer matches, and the message names the
    // recorded 6.3.Qt as the database version.
    sql("UPDATE program_version SET status = 'RETIRED' WHERE version_text = '6.2.Qt'");
    ui().queueAnswer(platform::vbCancel);
    EXPECT_FALSE(Check_Program_Version());
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].prompt.contains("Program : 6.2.Qt\rDatabase: 6.3.Qt\r"));
}

TEST_P(UserQueriesOnServer, DiskSpaceWarningFollowsTheConfiguredMinimum)
{
    Check_Database_Disk_Space();
    EXPECT_TRUE(ui().messages().isEmpty());
    // A PostgreSQL server does not tell its clients how full its disks are: the check has
    // nothing to warn about there, whatever the minimum.
    if (installation_->engine() == server::Engine::Postgres) {
        sql("INSERT INTO system_config (cfg_code, cfg_value) VALUES ('DB_DISKSPACE_MIN_MB', '1000000000000')");
        Check_Database_Disk_Space();
        EXPECT_TRUE(ui().messages().isEmpty());
        return;
    }

    // A minimum of a million million megabytes is more than any disk has free, so the warning
    // appears whatever machine runs the test.
    sql("INSERT INTO system_config (cfg_code, cfg_value) VALUES ('DB_DISKSPACE_MIN_MB', '1000000000000')");
    Check_Database_Disk_Space();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].prompt.startsWith("The database disk is running short of space."));
    EXPECT_TRUE(ui().messages()[0].prompt.contains("Free space: "));
}

// TEST_P bodies run only for a suite that is instantiated with parameters, which this line
// supplies.
TORVEKA_ON_BOTH_ENGINES(UserQueriesOnServer);

} // namespace
