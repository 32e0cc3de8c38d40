// The top-level menus, the menus granted to the user, the caption dictionary and the
// support text on the menu pane.

#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/PictureBox.h"
#include "controls/Tag.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "platform/Clock.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ServerFixture.h"

#include <QAction>
#include <QMenuBar>
#include <optional>

using testsupport::Response;

namespace {

// Drives the main window's menus over a recording database: a test scripts the rows a procedure
// answers, calls the window's method, then checks both the SQL text that was sent and what the
// menu bar, tree, lists or label show afterwards. Sign-on and language are global state, so they
// are set before the method under test reads them. The last test asks a demo server for the same
// label dictionary, and for its clock.
class MenusTest : public shelltest::MainWindowTest {
protected:
    // Walks the names in bar order, so an expected list has to follow that order and not the order
    // in which the groups were granted.
    QStringList visibleMenus() const
    {
        QStringList shown;
        for (const QString& name : frmMain::topMenuNames())
            if (main->topMenu(name)->isVisible())
                shown << name;
        return shown;
    }

    QString supportText() const
    {
        return controls::ctl<controls::Label>(pane, QStringLiteral("lblCompany"))->Caption();
    }

    // Scripting the same procedure again replaces its earlier answer, which is how a test changes
    // what the next call gets.
    testsupport::RecordingDatabase db;
};

// Each inner list is one row with its single group code; an empty outer list is a call that
// succeeds and finds no groups.
Response groups(const QList<QVariantList>& rows)
{
    return Response::rows({"menu_group_code"}, rows);
}

} // namespace

TEST_F(MenusTest, FourteenMenusOnTheBarAndOnlySystemBeforeSignOn)
{
    QStringList onBar;
    for (QAction* action : main->menuBar()->actions())
        onBar << action->objectName();
    // Comparing whole lists checks the order on the bar as well as the names.
    EXPECT_EQ(onBar, frmMain::topMenuNames());
    EXPECT_EQ(onBar.size(), 14);
    EXPECT_EQ(main->topMenu(QStringLiteral("mnuInterfaces"))->text(), "Import / Export");
    EXPECT_EQ(visibleMenus(), QStringList{"mnuSystem"});
}

TEST_F(MenusTest, MenusFollowTheUsersMenuGroupsExactly)
{
    signOn();
    // The second code comes with blanks around it and still shows its menu, so codes are trimmed
    // before they are compared.
    db.on("menu_group_user_get", groups({{"mnuSystem"}, {" mnuReports "}}));
    main->Grant_User_Access();
    EXPECT_EQ(db.textsTo("menu_group_user_get"), QStringList{"exec menu_group_user_get  N'ADMIN' "});
    EXPECT_EQ(visibleMenus(), (QStringList{"mnuSystem", "mnuReports"}));
    EXPECT_EQ(main->lstUserAccess()->ListCount(), 2);

    // Another letter case is another code.
    db.on("menu_group_user_get", groups({{"MNUSYSTEM"}, {"mnuAdmin"}, {QVariant()}}));
    // Only mnuAdmin matches: the capitals match no menu and the null row is passed over. System is
    // hidden here, because the fallback to System is for a user without any groups, not for one
    // whose groups leave it out.
    main->Grant_User_Access();
    EXPECT_EQ(visibleMenus(), QStringList{"mnuAdmin"});
}

// Users signing on one after another: each sees the menus of their own groups and
// nothing of the user before; a user without groups sees System only, as before the
// first sign-on. A failed call leaves the bar as it was (it is in the error log).
TEST_F(MenusTest, EachUserSeesOnlyTheirOwnMenus)
{
    struct SignOn {
        const char* user;
        std::optional<QList<QVariantList>> groups; // none: the call fails
        QStringList shown;
    };
    // The order of the steps matters. The last one fails for ADMIN and expects System alone, which
    // is what NOBODY left on the bar just before; after ADMIN's first step the same failure would
    // leave three menus.
    const SignOn run[] = {
        {"ADMIN", QList<QVariantList>{{"mnuSystem"}, {"mnuInquiry"}, {"mnuAdmin"}}, {"mnuSystem", "mnuInquiry", "mnuAdmin"}},
        {"NOBODY", QList<QVariantList>{}, {"mnuSystem"}},
        {"CLERK", QList<QVariantList>{{"mnuInquiry"}}, {"mnuInquiry"}},
        {"NOBODY", QList<QVariantList>{}, {"mnuSystem"}},
        {"ADMIN", std::nullopt, {"mnuSystem"}},
    };
    for (const SignOn& step : run) {
        SCOPED_TRACE(step.user);
        signOn(QString::fromLatin1(step.user));
        // Stands for the tree of the user before. Each step adds it afresh, so the count of 0
        // below proves that the tree is emptied even when the call fails.
        pane->tvwMenu()->Nodes().Add(QString(), 0, QStringLiteral("X"), QStringLiteral("X"), 1);
        db.on("menu_group_user_get",
              step.groups ? groups(*step.groups) : Response::failure(50000, "Server gone"));
        main->Grant_User_Access();
        EXPECT_EQ(visibleMenus(), step.shown);
        EXPECT_EQ(treeNodes(), 0);
    }
}

TEST_F(MenusTest, MenuClickFillsTheTreeAndMinimisesTheActiveScreen)
{
    signOn();
    // A screen has to be open and active before the click, or there would be nothing to minimise.
    shelltest::TestScreen* screen = openScreen(QStringLiteral("frmTestA"));
    ASSERT_EQ(main->ActiveForm(), screen);
    db.on("menu_tree_user_get", Response::rows({"tree_group", "tree_type", "Name", "key_id", "vb_image_index"},
                                               {{"USERS", "USER", "User Profiles", "ADM~mnuAdminUsers", 10}}));

    main->topMenu(QStringLiteral("mnuAdmin"))->trigger();

    EXPECT_EQ(db.textsTo("menu_tree_user_get"), QStringList{"menu_tree_user_get  N'ADMIN', NULL,  N'mnuAdmin'"});
    // The node is found under the full key_id, prefix and tilde included.
    EXPECT_TRUE(pane->tvwMenu()->Nodes().Item(QStringLiteral("ADM~mnuAdminUsers")));
    EXPECT_EQ(screen->WindowState(), framework::vbMinimized);
}

TEST_F(MenusTest, DictionaryIsCachedWithBarsAndTranslatesTheMenus)
{
    signOn();
    g_sLanguage = QStringLiteral("MALAY");
    // Put there so that the check after loading can tell that the panel's text survives it.
    setMainPanelText(2, QStringLiteral("Working"));
    // The null translation of the third row is there for the check on List(2) below.
    db.on("get_field_label", Response::rows({"org_name", "ud_name"},
                                            {{"Save & Close", "Simpan & Tutup"}, {"System", "Sistem"},
                                             {"Reports", QVariant()}}));

    main->Load_UD_MenuName();

    EXPECT_EQ(db.textsTo("get_field_label"), QStringList{"get_field_label  N'MALAY', NULL,  N'N'"});
    // An ampersand is kept as a bar in both lists, but only the original name is framed by tildes:
    // "Save & Close" becomes "~Save | Close~", its translation "Simpan | Tutup".
    EXPECT_EQ(main->lstFL_OrgName()->List(0), "~Save | Close~");
    EXPECT_EQ(main->lstFL_UdName()->List(0), "Simpan | Tutup");
    // A missing translation still takes its place as an empty entry, so that an index means the
    // same label in both lists.
    EXPECT_EQ(main->lstFL_UdName()->List(2), "");
    // The tag of the list of original names holds the language that is loaded.
    EXPECT_EQ(controls::tag(main->lstFL_OrgName()), "MALAY");
    EXPECT_EQ(main->topMenu(QStringLiteral("mnuSystem"))->text(), "Sistem");
    EXPECT_EQ(mainPanelText(2), "Working");

    // The same language again: the dictionary is not read again.
    main->Load_UD_MenuName();
    EXPECT_EQ(db.count("get_field_label"), 1);
}

TEST_F(MenusTest, BaseLanguageLoadsNoDictionaryExceptForTheSupportUser)
{
    // Scripted before either user signs on, so the count of 0 for the first user comes from the
    // call not being made and not from a lack of rows.
    db.on("get_field_label", Response::rows({"org_name", "ud_name"}, {{"System", "System"}}));
    signOn(QStringLiteral("CLERK1"));
    main->Load_UD_MenuName();
    EXPECT_EQ(db.count("get_field_label"), 0);

    signOn(QStringLiteral("TORVEKA1"));
    main->Load_UD_MenuName();
    EXPECT_EQ(db.textsTo("get_field_label"), QStringList{"get_field_label  N'TORVEKA', NULL,  N'N'"});
    EXPECT_EQ(main->lstFL_OrgName()->ListCount(), 1);
}

TEST_F(MenusTest, LanguageWithoutLabelsKeepsTheCache)
{
    signOn();
    g_sLanguage = QStringLiteral("MALAY");
    db.on("get_field_label", Response::rows({"org_name", "ud_name"}, {{"System", "Sistem"}}));
    main->Load_UD_MenuName();
    g_sLanguage = QStringLiteral("THAI");
    // A call that succeeds without rows must not empty the lists: the one MALAY entry and the
    // MALAY tag are both still there afterwards.
    db.on("get_field_label", Response::rows({"org_name", "ud_name"}, {}));
    main->Load_UD_MenuName();
    EXPECT_EQ(controls::tag(main->lstFL_OrgName()), "MALAY");
    EXPECT_EQ(main->lstFL_OrgName()->ListCount(), 1);
}

TEST_F(MenusTest, SupportTextNamesTheContactOrTheMaker)
{
    g_sRelease = QStringLiteral("5.399.039 Build 821");
    // Fixes the year that the text is expected to contain.
    platform::setTestNow(QDateTime(QDate(2031, 1, 2), QTime(9, 0)));
    auto config = [this](const char* contact, const char* number, const char* email, const char* debug) {
        // Drops the answers of the round before, so that each round sees only its own four
        // settings.
        db.clearScript();
        db.on("exec get_system_config  N'SUPPORT_CONTACT'", Response::row({"cfg_value"}, {contact}));
        db.on("exec get_system_config  N'SUPPORT_NUMBER'", Response::row({"cfg_value"}, {number}));
        db.on("exec get_system_config  N'SUPPORT_EMAIL'", Response::row({"cfg_value"}, {email}));
        db.on("exec get_system_config  N'DEBUG_MODE'", Response::row({"cfg_value"}, {debug}));
    };

    // The empty number leaves no line behind: the e-mail line follows the contact's name directly.
    config("Help Desk", "", "help@example.com", "DEBUG");
    main->Show_Support_Info();
    EXPECT_TRUE(supportText().startsWith("TORVEKA ZEV (Release 5.399.039 Build 821)\n"));
    EXPECT_TRUE(supportText().contains("2031"));
    EXPECT_TRUE(supportText().endsWith("\n\nFor support, please contact:\nHelp Desk\nEmail : help@example.com"))
        << supportText().toStdString();
    EXPECT_TRUE(g_bDebugMode);

    // A contact of blanks counts as none, and then the number and e-mail are left out too in
    // favour of the fallback line. The lower-case debug value is not accepted and clears the flag
    // that the first round had set.
    config(" ", "123", "x@example.com", "debug");
    main->Show_Support_Info();
    EXPECT_TRUE(supportText().endsWith("For support, please contact:\nsupport@torveka.example"));
    EXPECT_FALSE(g_bDebugMode);

    // The number is shown without a label, and an empty e-mail leaves out its line together with
    // the "Email : " label.
    config("Help Desk", "+60 3 555", "", "");
    main->Show_Support_Info();
    EXPECT_TRUE(supportText().endsWith("contact:\nHelp Desk\n+60 3 555"));
}

TEST_F(MenusTest, PushScreenKeepsNamesInSixteenCharacterSlots)
{
    main->Display_ToolBar(true);
    main->Push_Screen(QStringLiteral("frmReceipt"));
    // The name has 10 characters and is padded with 6 blanks to fill its slot of 16.
    EXPECT_EQ(controls::tag(main.get()), "frmReceipt      ");
    EXPECT_FALSE(main->tbrOptions()->isHidden());
    main->Push_Screen(QStringLiteral("frmAVeryLongFormNameIndeed"));
    // The second name is cut to its first 16 characters and appended, so the tag is now 32 long
    // and the second slot starts at offset 16.
    EXPECT_EQ(controls::tag(main.get()), "frmReceipt      frmAVeryLongForm");
}

class MenusServerTest : public testsupport::ServerTest {};

TEST_P(MenusServerTest, DemoDictionaryAndServerClock)
{
    auto rs = g_oDatabase->OpenRecordset(QStringLiteral("get_field_label N'MALAY', NULL, N'N'"), nullptr);
    ASSERT_TRUE(rs);
    QStringList orgNames;
    for (; !rs->Eof(); rs->MoveNext())
        orgNames << rs->Text(QStringLiteral("org_name"));
    EXPECT_TRUE(orgNames.contains("Import / Export"));
    EXPECT_TRUE(orgNames.contains("Administration"));

    // The procedure also answers when its last two arguments are left out.
    auto one = g_oDatabase->OpenRecordset(QStringLiteral("get_field_label N'MALAY'"), nullptr);
    ASSERT_TRUE(one);
    EXPECT_FALSE(one->Eof());
    // An unknown language gives an empty result, not a failed call.
    auto none = g_oDatabase->OpenRecordset(QStringLiteral("get_field_label N'KLINGON'"), nullptr);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Eof());

    // Noon UTC is converted to local time for the test clock, so the server's UTC answer must be
    // noon again whatever time zone the machine is in.
    platform::setTestNow(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC).toLocalTime());
    auto clock = g_oDatabase->OpenRecordset(QStringLiteral("get_server_datetime N'UTC'"), nullptr);
    ASSERT_TRUE(clock);
    const QDateTime value = clock->Fields(QStringLiteral("server_datetime")).toDateTime();
    EXPECT_EQ(value.date(), QDate(2024, 6, 1));
    EXPECT_EQ(value.time(), QTime(12, 0));
}

TORVEKA_ON_BOTH_ENGINES(MenusServerTest);
