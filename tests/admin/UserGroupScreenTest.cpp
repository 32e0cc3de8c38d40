// The user group screen over the recording database: the call texts of Save, the copy
// and the grants, the level rules and the mends of grants and deletes.

#include "tests/admin/ScreenFixture.h"

#include <QTest>

namespace {

using namespace admintest;

// The order here is the order of the values in group(): the nine names pair by position with ID,
// name, level, status, warehouse, task limit, load limit, date format and printer group. A column
// added here needs a value there at the same place.
const QStringList kGroupColumns = {"User_Group", "Group_Name", "access_level", "status", "Warehouse",
                                   "max_task",   "max_task_load", "date_format", "printer_group"};

// Holds the answers and helpers that the tests below share. SetUp registers a working default for
// the calls, a test then overrides single answers, opens the screen, drives its handlers directly
// and compares the recorded call texts and prompts.
class UserGroupScreenTest : public AdminScreenTest {
protected:
    // These answers must be registered before open(), because showing the form already reads the
    // group list, the signed-on user's own group and its menu rights.
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        // The codes double as the tab keys: the tests select tabs by BRAND, TASK, CUSTOMER and
        // FIELD ACCESS, and MENU is the tab expected at the start.
        db.on(QStringLiteral("parameter_get"),
              Response::rows({"Param_Code", "Param_desc", "param_value"},
                             {{"MENU", "Menu", "Menu rights"}, {"TASK", "Task", "Task priorities"},
                              {"CUSTOMER", "Customer", "Customers"}, {"BRAND", "Brand", "Brands"},
                              {"FIELD ACCESS", "Fields", "Field access"}}));
        // Three groups make the group grid four rows high with its heading. The levels 50, 40 and
        // 20 are repeated in the group() calls below, and the two places must agree.
        db.on(QStringLiteral("user_group_authorised_get"),
              Response::rows({"User_Group", "Description", "Access_Level"},
                             {{"SYSADMIN", "System Administrators", 50},
                              {"SUPERVISOR", "Warehouse Supervisors", 40},
                              {"CLERK", "Warehouse Clerks", 20}}));
        // The text names no group, so each group loads the same three menu rows. Tests rely on the
        // flags by row: row 2 starts at N and is used for a grant, row 1 starts at Y and is used
        // for a withdrawal.
        db.on(QStringLiteral("exec get_group_access"),
              Response::rows({"grant_flag", "menu_key", "Name", "menu_caption", "tree_group"},
                             {{"Y", "mnuQryItems", "Item Query", "Inquiry", "INQUIRY"},
                              {"N", "mnuAdminUsers", "User Profiles", "Administration", "USERS"},
                              {"Y", "mnuEditSO", "Sales Orders", "Operations", "OUTBOUND"}}));
        group("SYSADMIN", "System Administrators", 50);
        group("SUPERVISOR", "Warehouse Supervisors", 40);
        group("CLERK", "Warehouse Clerks", 20);
        // Status 1 tells the screen that the typed ID exists, so it loads that group. A test that
        // needs the path for a new group registers status 0 instead.
        db.on(QStringLiteral("user_group_check"), Response::status(1, "User group exists."));
        for (const char* procedure : {"update_group_access", "ins_user_group", "delete_access_group",
                                      "user_group_access_control_copy"})
            db.on(QString::fromLatin1(procedure), Response::status(0, "Done."));
        // Save shows this message to the user, so the text turns up again in the expected prompts,
        // while the "Done." of the other procedures does not.
        db.on(QStringLiteral("user_group_members_update"), Response::status(0, "2 member(s) brought up to date."));
    }

    // Registers the full record of one group under its own call text, such as user_group_get
    // N'CLERK'. The two blanks before N belong to the text the screen sends and must be kept.
    void group(const char* id, const char* name, int level)
    {
        // Only ID, name and level vary. The fixed values come back in the Save texts: 12 as the
        // task limit, WH01, OFFICE, 250.5 and the date format.
        db.on(QStringLiteral("user_group_get  N'%1'").arg(QLatin1String(id)),
              Response::row(kGroupColumns, {id, name, level, "ACTIVE", "WH01", 12, 250.5, "yyyy-MM-dd", "OFFICE"}));
    }

    // Has to run before the other helpers, since they look up their controls on the screen it
    // stores. Pending events are flushed so that checks see the form after it has settled.
    frmUserGroup* open()
    {
        screen = new frmUserGroup;
        screen->Show();
        flushEvents();
        return screen;
    }

    controls::FlexGrid* grid(const char* name) const { return child<controls::FlexGrid>(screen, name); }
    controls::TextBox* groupId() const { return child<controls::TextBox>(screen, "txtGroupID"); }
    // The index in this control array is the access level itself, 10 to 60 in steps of ten, not a
    // position counted from zero.
    controls::OptionButton* option(int level) const
    {
        return child<controls::OptionButton>(screen, "optAccess", level);
    }

    // Picks a group in the list as a click does.
    void pick(const QString& id)
    {
        // The search starts at row 1 because row 0 is the heading. An ID that is not in the list
        // leaves the current row as it was, and the click handler still runs for that row.
        controls::FlexGrid* list = grid("grdGroup");
        for (int row = 1; row < list->Rows(); ++row)
            if (list->TextMatrix(row, 0) == id)
                list->setRow(row);
        screen->grdGroup_Click();
    }
    // The handler works on the grid's current row, so the row is set first. Rows count from 1
    // below the heading.
    void doubleClickMenuRow(int row)
    {
        grid("grdMenu")->setRow(row);
        screen->grdMenu_DblClick();
    }
    // Types an ID key by key and leaves the box.
    void typeGroupId(const QString& typed)
    {
        // The box is emptied first so that the keys replace the old ID instead of adding to it.
        // Real key events go to the inner editor because setText would bypass the key handling
        // that turns "clerk" into "CLERK". The ID is looked up only when the box loses focus,
        // hence the direct call at the end.
        groupId()->setText(QString());
        QTest::keyClicks(groupId()->editor(), typed);
        screen->txtGroupID_LostFocus();
    }

    frmUserGroup* screen = nullptr;
};

TEST_F(UserGroupScreenTest, OpensOnTheUsersOwnGroupWithTheMenuTab)
{
    open();
    EXPECT_EQ(groupId()->Text(), QStringLiteral("SYSADMIN"));
    EXPECT_EQ(child<controls::TextBox>(screen, "txtGroupName")->Text(), QStringLiteral("System Administrators"));
    EXPECT_TRUE(option(50)->Value());
    EXPECT_EQ(screen->currentTabKey(), QStringLiteral("MENU"));
    EXPECT_TRUE(child<controls::Frame>(screen, "fraMenu")->isVisibleTo(screen));
    // The heading plus the three rows registered in SetUp give four, for the menu grid and the
    // group grid alike.
    EXPECT_EQ(grid("grdMenu")->Rows(), 4);
    EXPECT_EQ(grid("grdGroup")->Rows(), 4);
    EXPECT_EQ(child<controls::ComboBox>(screen, "cboWarehouse")->Text(), QStringLiteral("WH01"));
    EXPECT_EQ(child<controls::TextBox>(screen, "txtMaxTaskLoad")->Text(), QStringLiteral("250.5"));
    // The group shown at the start was not picked from the list, so there is no source group yet.
    // Picking one sets it, as the next test shows.
    EXPECT_TRUE(screen->sourceGroup().isEmpty());
    EXPECT_TRUE(db.textsTo(QStringLiteral("get_group_access"))
                    .contains(QStringLiteral("exec get_group_access  N'SYSADMIN',  N'ADMIN'")));

    // The other tabs show their frames; the group ID is open only on the menu tab.
    child<controls::TabStrip>(screen, "tabPage")->Tabs().Item(QStringLiteral("BRAND"))->setSelected(true);
    EXPECT_TRUE(child<controls::Frame>(screen, "fraCommon")->isVisibleTo(screen));
    EXPECT_EQ(child<controls::Label>(screen, "lblMsg")->Caption(),
              QStringLiteral("If no BRAND is assigned, members access items of all brands."));
    EXPECT_EQ(grid("Grid")->TextMatrix(0, 1), QStringLiteral("BRAND Code"));
    EXPECT_FALSE(child<controls::Frame>(screen, "fraGroupID")->isEnabled());
    child<controls::TabStrip>(screen, "tabPage")->Tabs().Item(QStringLiteral("TASK"))->setSelected(true);
    EXPECT_TRUE(child<controls::Frame>(screen, "fraTaskWorkArea")->isVisibleTo(screen));
}

// When the group on screen is the one that was picked, Save sends only the menu rows marked as
// changed. One double-click marks row 2, so one of the three rows goes out.
TEST_F(UserGroupScreenTest, SaveOfAPickedGroupSendsTheMarkedRows)
{
    open();
    pick(QStringLiteral("CLERK"));
    EXPECT_EQ(screen->sourceGroup(), QStringLiteral("CLERK"));
    EXPECT_TRUE(option(20)->Value());
    // Row 2 starts at N, so the double-click grants it. The call is sent at once, before any Save,
    // and column 5 takes the mark "1" that Save looks for later.
    doubleClickMenuRow(2);
    EXPECT_EQ(sent(QStringLiteral("update_group_access")),
              QStringList{"update_group_access  N'CLERK',  N'mnuAdminUsers',  N'Y',  N'ADMIN'"});
    EXPECT_EQ(grid("grdMenu")->TextMatrix(2, 0), QStringLiteral("Y"));
    EXPECT_EQ(grid("grdMenu")->TextMatrix(2, 5), QStringLiteral("1"));

    // The double-click has already sent the same update_group_access text. Without clearing, the
    // checks below could not tell that call from the one Save makes.
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    // Text arguments carry an extra blank before N and numbers do not. The values trace back to
    // the loaded record: level 20, task limit 12 and load limit 250.5.
    EXPECT_EQ(sent(QStringLiteral("ins_user_group")),
              QStringList{"ins_user_group  N'CLERK',  N'Warehouse Clerks', 20,  N'ADMIN', 12,  N'WH01',  N'OFFICE', "
                          "250.5,  N'yyyy-MM-dd'"});
    EXPECT_EQ(sent(QStringLiteral("update_group_access")),
              QStringList{"update_group_access  N'CLERK',  N'mnuAdminUsers',  N'Y',  N'ADMIN'"});
    EXPECT_EQ(sent(QStringLiteral("user_group_members_update")),
              QStringList{"user_group_members_update  N'CLERK',  N'ADMIN'"});
    EXPECT_EQ(ui().prompts(), (QStringList{"Access Granted / Updated for User Group : CLERK",
                                           "2 member(s) brought up to date."}));
    EXPECT_EQ(sent(QStringLiteral("user_group_authorised_get")).size(), 1) << "the list is read again";
}

// Here the picked group and the group on screen differ: SUPERVISOR was picked, then CLERK was
// typed. No row is double-clicked, yet all three go out with their flags Y, N and Y, so in this
// case Save does not depend on the marks.
TEST_F(UserGroupScreenTest, SaveOfAGroupReachedByTypingItsIdSendsEveryRow)
{
    open();
    pick(QStringLiteral("SUPERVISOR"));
    typeGroupId(QStringLiteral("clerk"));
    EXPECT_EQ(groupId()->Text(), QStringLiteral("CLERK")) << "typed letters arrive in upper case";
    EXPECT_EQ(sent(QStringLiteral("user_group_check")), QStringList{"user_group_check  N'CLERK'"});
    EXPECT_TRUE(sent(QStringLiteral("user_group_access_control_copy")).isEmpty()) << "an existing group is loaded";
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(sent(QStringLiteral("update_group_access")),
              (QStringList{"update_group_access  N'CLERK',  N'mnuQryItems',  N'Y',  N'ADMIN'",
                           "update_group_access  N'CLERK',  N'mnuAdminUsers',  N'N',  N'ADMIN'",
                           "update_group_access  N'CLERK',  N'mnuEditSO',  N'Y',  N'ADMIN'"}));
}

TEST_F(UserGroupScreenTest, ANewGroupIdCopiesTheLoadedGroupOrNothing)
{
    open();
    // Replaces the status 1 from SetUp: with 0 the typed ID counts as new, and leaving the box
    // starts a copy instead of a load.
    db.on(QStringLiteral("user_group_check"), Response::status(0, "User group is new."));
    // After Clear no group is loaded: the copy goes without a source and without a question.
    screen->cmdClear();
    typeGroupId(QStringLiteral("NEWGRP"));
    // The arguments are source group, new group, name of the source group and user. With no
    // source, the first and third are sent as a bare NULL, without quotes or the extra blank.
    EXPECT_EQ(sent(QStringLiteral("user_group_access_control_copy")),
              QStringList{"user_group_access_control_copy NULL,  N'NEWGRP', NULL,  N'ADMIN'"});
    EXPECT_TRUE(ui().prompts().isEmpty());

    // With a group loaded the user is asked; Yes copies from it.
    db.clearCalls();
    // The previous step left NEWGRP on the screen, so CLERK is picked again to be the group that
    // the copy starts from.
    pick(QStringLiteral("CLERK"));
    // The answer has to be queued before typing, because the question is asked inside the
    // lost-focus handler that typeGroupId calls.
    ui().queueAnswer(platform::vbYes);
    typeGroupId(QStringLiteral("PACKERS"));
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Copy authorised accesses from user group CLERK?"));
    EXPECT_EQ(sent(QStringLiteral("user_group_access_control_copy")),
              QStringList{"user_group_access_control_copy  N'CLERK',  N'PACKERS',  N'Warehouse Clerks',  N'ADMIN'"});

    // No clears the screen, the typed ID too, and copies nothing.
    db.clearCalls();
    // The prompts of the Yes step are dropped along with the recorded calls, so the No step starts
    // from empty records.
    ui().clear();
    pick(QStringLiteral("CLERK"));
    ui().queueAnswer(platform::vbNo);
    typeGroupId(QStringLiteral("OTHERS"));
    EXPECT_TRUE(sent(QStringLiteral("user_group_access_control_copy")).isEmpty());
    EXPECT_TRUE(groupId()->Text().isEmpty());
    EXPECT_TRUE(child<controls::TextBox>(screen, "txtGroupName")->Text().isEmpty());
}

// The levels the signed-on user may give and the support user's own level.
struct LevelCase {
    // Also becomes the suffix of the test name, so it must be unique among the cases and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* user;
    long level;
    // Matched by position with the levels array in the test, so it needs exactly five entries. The
    // first stands for level 10 and the last for 50.
    QList<bool> enabled; // options 10 to 50
    bool developerVisible;
};

// Joins the fixture with the parameter interface, so that a TEST_P can use open() and option() as
// well as GetParam().
class LevelOptions : public UserGroupScreenTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelOptions, FollowTheUsersLevel)
{
    const LevelCase& c = GetParam();
    // The sign-on comes before open(), so the options are set up for this user. The group is
    // SYSADMIN in each case, which leaves the user and the level as the only differences.
    signOn(QString::fromLatin1(c.user), QStringLiteral("SYSADMIN"), c.level);
    open();
    const int levels[] = {10, 20, 30, 40, 50};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(option(levels[i])->Enabled(), c.enabled[i]) << levels[i];
    EXPECT_EQ(option(60)->Visible(), c.developerVisible);
}

// A user may give levels up to his own: 40 enables 10 to 40 and locks 50, and 20 enables only 10
// and 20. Option 60 stays hidden even at level 50 and shows only in the last case.
INSTANTIATE_TEST_SUITE_P(Users, LevelOptions,
                         ::testing::Values(LevelCase{"ADMIN", 50, {true, true, true, true, true}, false},
                                           LevelCase{"SUPER01", 40, {true, true, true, true, false}, false},
                                           LevelCase{"CLERK01", 20, {true, true, false, false, false}, false},
                                           LevelCase{"TORVEKA1", 60, {true, true, true, true, true}, true}),
                         [](const auto& info) { return std::string(info.param.user); });

// A user of level 40 looks at a group of level 50. The group still loads, but its access frame is
// disabled and the three ways to change it end in the same refusal.
TEST_F(UserGroupScreenTest, AGroupAboveTheUserIsShownButNotChanged)
{
    signOn(QStringLiteral("SUPER01"), QStringLiteral("SUPERVISOR"), 40);
    open();
    pick(QStringLiteral("SYSADMIN"));
    EXPECT_FALSE(child<controls::Frame>(screen, "fAccess")->isEnabled());
    db.clearCalls();

    // A grant, Delete and Save are refused alike, and nothing is sent.
    doubleClickMenuRow(1);
    // Row 1 was loaded with Y, so an accepted double-click would have turned it to N.
    EXPECT_EQ(grid("grdMenu")->TextMatrix(1, 0), QStringLiteral("Y"));
    // Delete asks for confirmation before it checks the level, so it needs a Yes to reach the
    // refusal. This is why the question stands between the first and second refusal in the
    // expected prompts.
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    screen->cmdSave();
    const QString refusal = QStringLiteral("You are not allowed to create or amend group of higher access level");
    EXPECT_EQ(ui().prompts(), (QStringList{refusal, "Confirm Deletion of User Group?", refusal, refusal}));
    for (const char* procedure : {"update_group_access", "delete_access_group", "ins_user_group"})
        EXPECT_TRUE(sent(QString::fromLatin1(procedure)).isEmpty()) << procedure;
}

TEST_F(UserGroupScreenTest, TheChosenLevelIsSavedForEveryUser)
{
    // "DEFAULT ADMIN" saves the level chosen, like everyone else.
    signOn(QStringLiteral("DEFAULT ADMIN"), QStringLiteral("SYSADMIN"), 50);
    open();
    pick(QStringLiteral("CLERK"));
    // CLERK was loaded with level 20, so a 40 in the call can only come from this choice.
    option(40)->setValue(true);
    screen->cmdSave();
    ASSERT_EQ(sent(QStringLiteral("ins_user_group")).size(), 1);
    // The comma after 40 is part of the check: it makes sure the number is the whole third
    // argument and not the start of a longer one.
    EXPECT_TRUE(sent(QStringLiteral("ins_user_group")).first().startsWith(
        QStringLiteral("ins_user_group  N'CLERK',  N'Warehouse Clerks', 40,")));

    // Only the support user may save a level above his own.
    db.clearCalls();
    // The level given is 50, below the 60 chosen next, so it is the user ID and not the level that
    // lets this Save through. The screen stays open, which shows that Save goes by the user signed
    // on at that moment.
    signOn(QStringLiteral("TORVEKA1"), QStringLiteral("SYSADMIN"), 50);
    option(60)->setValue(true);
    EXPECT_EQ(screen->chosenLevel(), 60);
    screen->cmdSave();
    ASSERT_EQ(sent(QStringLiteral("ins_user_group")).size(), 1);
    EXPECT_TRUE(sent(QStringLiteral("ins_user_group")).first().contains(QStringLiteral(", 60,")));
}

// The TASK tab: priorities remembered across ticks, the zone question, and Save sending
// the two deletes and the granted rows, with one message naming what was refused.
TEST_F(UserGroupScreenTest, WorkAreasLoadTickAndSaveAsTheServerReadsThem)
{
    // The names come with a trailing blank and in lower case on purpose. They must still find
    // their boxes: "PICKING " fills index 1 with 7, and "put away" fills index 0, where the blank
    // priority becomes 50.
    db.on(QStringLiteral("exec user_group_tasks_priority_get  N'CLERK'"),
          Response::rows({"Task", "Priority"}, {{"PICKING ", 7}, {"put away", ""}}));
    db.on(QStringLiteral("exec user_group_zone_access_get  N'CLERK'"),
          Response::rows({"Access", "Warehouse", "Zone", "Description", "Mark"},
                         {{"Y", "WH01", "BULK", "Bulk", ""}, {"N", "WH02", "PICK", "Pick", ""},
                          {"N", "WH02", "COLD", "Cold", ""}}));
    db.on(QStringLiteral("user_group_access_update"), Response::status(0));
    // This longer text singles out one zone from the general answer above, so COLD is refused
    // while the other zones are accepted.
    db.on(QStringLiteral("user_group_access_update  N'CLERK',  N'WH02',  N'COLD'"),
          Response::status(-1, "Zone COLD of warehouse WH02 does not exist."));
    db.on(QStringLiteral("user_group_tasks_priority_update"), Response::status(0));
    open();
    pick(QStringLiteral("CLERK"));
    auto task = [this](int i) { return child<controls::TextBox>(screen, "txtTask", i); };
    auto check = [this](int i) { return child<controls::CheckBox>(screen, "chkTask", i); };
    EXPECT_EQ(check(1)->Value(), 1);
    EXPECT_EQ(task(1)->Text(), QStringLiteral("7"));
    EXPECT_EQ(check(0)->Value(), 1) << "a blank priority loads ticked";
    EXPECT_EQ(task(0)->Text(), QStringLiteral("50"));
    // Unticked and ticked again: the priority comes back; a typed priority of an
    // unticked task is saved all the same.
    check(1)->setValue(0);
    EXPECT_TRUE(task(1)->Text().isEmpty());
    check(1)->setValue(1);
    EXPECT_EQ(task(1)->Text(), QStringLiteral("7"));
    // Task 5 was never ticked, yet its 3 is saved, as the Despatch row below shows. Task 0 gets a
    // 0 and has no row in the expected calls, although it was loaded ticked.
    task(5)->setText(QStringLiteral("3"));
    task(0)->setText(QStringLiteral("0"));

    // Zones: another warehouse asks while none of it is granted; No leaves the row.
    controls::FlexGrid* zones = grid("grdStorage");
    ui().queueAnswer(platform::vbNo);
    zones->setRow(2);
    screen->grdStorage_DblClick();
    EXPECT_EQ(zones->TextMatrix(2, 0), QStringLiteral("N"));
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_EQ(ui().prompts().first(),
              QStringLiteral("Selected Zone (WH02,PICK) is not in group's default warehouse (WH01). Continue?"));
    // The No left nothing granted in WH02, so the same row asks again. This time Yes turns the
    // flag to Y and sets the mark in column 4.
    ui().queueAnswer(platform::vbYes);
    screen->grdStorage_DblClick();
    EXPECT_EQ(zones->TextMatrix(2, 0), QStringLiteral("Y"));
    EXPECT_EQ(zones->TextMatrix(2, 4), QStringLiteral("1"));
    // COLD lies in WH02 as well, where PICK is now granted, so there is no question. Row 1 then
    // goes from Y to N, which is a withdrawal and asks nothing either. The prompt count stays at
    // two.
    zones->setRow(3);
    screen->grdStorage_DblClick();
    zones->setRow(1);
    screen->grdStorage_DblClick();
    EXPECT_EQ(ui().prompts().size(), 2) << "a granted zone of that warehouse, or a withdrawal, asks nothing";
    EXPECT_EQ(zones->TextMatrix(1, 0), QStringLiteral("N"));

    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    // The texts are gathered across several procedures in the order sent, because the order
    // matters: each delete has to come before the rows that refill its table, or it would remove
    // them again.
    QStringList workAreas;
    for (const QString& text : db.texts())
        if (text.startsWith(QLatin1String("delete")) || text.startsWith(QLatin1String("user_group_access_update"))
            || text.startsWith(QLatin1String("user_group_tasks")))
            workAreas << text;
    // BULK was withdrawn, so after the delete it is simply not sent again. COLD is in the list
    // because the call was made, even though its answer is a refusal.
    EXPECT_EQ(workAreas,
              (QStringList{"delete user_group_access where groupid =  N'CLERK'",
                           "user_group_access_update  N'CLERK',  N'WH02',  N'PICK',  N'S',  N'ADMIN'",
                           "user_group_access_update  N'CLERK',  N'WH02',  N'COLD',  N'S',  N'ADMIN'",
                           "delete user_group_tasks_priority where groupid =  N'CLERK'",
                           "user_group_tasks_priority_update  N'CLERK',  N'Picking',  N'P', 7,  N'ADMIN'",
                           "user_group_tasks_priority_update  N'CLERK',  N'Despatch',  N'D', 3,  N'ADMIN'"}));
    // The refused zone is named once; the grid keeps its flags and loses its marks.
    EXPECT_TRUE(ui().prompts().contains(
        QStringLiteral("Not saved:\r\nWH02/COLD: Zone COLD of warehouse WH02 does not exist.")))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(zones->TextMatrix(3, 0), QStringLiteral("Y"));
    EXPECT_TRUE(zones->TextMatrix(2, 4).isEmpty());
}

// Access lists, field access and customers: each double-click one call; a refused or
// failed grant goes back; a field before a screen is chosen sends nothing.
TEST_F(UserGroupScreenTest, AccessListFieldAndCustomerGrantsGoBackWhenRefused)
{
    db.on(QStringLiteral("user_group_access_control_get"),
          Response::rows({"Access", "Param_Code", "Param_desc"}, {{"N", "SONY", "Sony"}, {"Y", "LG", "LG"}}));
    db.on(QStringLiteral("user_group_field_control_get"), Response::rows({"vb_form"}, {{"frmUserProfile"}}));
    db.on(QStringLiteral("user_group_field_access_control_get"),
          Response::rows({"enable", "vb_control", "vb_caption"}, {{"Y", "txtUserName", "User Name"}}));
    db.on(QStringLiteral("client_customer_access_count_get"),
          Response::rows({"Client", "cust_count"}, {{"DEMO", 0}, {"ACME", 1}}));
    // The X in the second row is neither Y nor N. It lets the test check what happens to a flag
    // the screen does not know.
    db.on(QStringLiteral("exec user_group_client_customer_get"),
          Response::rows({"Access", "Client", "Customer", "Customer_Name", "Mark"},
                         {{"N", "DEMO", "CUST01", "First", ""}, {"X", "DEMO", "CUST02", "Odd", ""}}));
    open();
    pick(QStringLiteral("CLERK"));
    auto tabs = child<controls::TabStrip>(screen, "tabPage");
    // The three grids have handlers of their own, so the handler is passed as a member pointer.
    // The row is set first because the handlers act on the current row.
    auto doubleClick = [this](const char* name, int row, void (frmUserGroup::*handler)()) {
        grid(name)->setRow(row);
        (screen->*handler)();
    };

    tabs->Tabs().Item(QStringLiteral("BRAND"))->setSelected(true);
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 1), QStringLiteral("SONY"));
    db.clearCalls();
    // A queued answer is used up by the next call and goes before the registered ones, so each
    // must be queued right before its double-click. SONY goes from N to Y and stays. LG is refused
    // and returns to Y. The second SONY click gets an empty answer, which counts as a failure, and
    // returns to Y too.
    db.queue(Response::status(0));
    doubleClick("Grid", 1, &frmUserGroup::Grid_DblClick);
    db.queue(Response::status(-1, "Refused."));
    doubleClick("Grid", 2, &frmUserGroup::Grid_DblClick);
    db.queue(Response::empty());
    doubleClick("Grid", 1, &frmUserGroup::Grid_DblClick);
    EXPECT_EQ(sent(QStringLiteral("user_group_access_control_update")),
              (QStringList{"user_group_access_control_update  N'CLERK',  N'BRAND',  N'SONY',  N'Y',  N'ADMIN'",
                           "user_group_access_control_update  N'CLERK',  N'BRAND',  N'LG',  N'N',  N'ADMIN'",
                           "user_group_access_control_update  N'CLERK',  N'BRAND',  N'SONY',  N'N',  N'ADMIN'"}));
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 0), QStringLiteral("Y")) << "granted, then a failed withdrawal goes back";
    EXPECT_EQ(grid("Grid")->TextMatrix(2, 0), QStringLiteral("Y")) << "a refused withdrawal goes back";

    // Field access: nothing before a screen is chosen, then the screen's fields.
    tabs->Tabs().Item(QStringLiteral("FIELD ACCESS"))->setSelected(true);
    db.clearCalls();
    doubleClick("Grid", 1, &frmUserGroup::Grid_DblClick);
    EXPECT_TRUE(sent(QStringLiteral("user_group_field_access_control_update")).isEmpty());
    auto* forms = child<controls::ComboBox>(screen, "cboVBForm");
    ASSERT_EQ(forms->ListCount(), 1);
    // Choosing the form is what loads its fields into the grid. The double-click that follows can
    // then name both form and control.
    forms->setListIndex(0);
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 2), QStringLiteral("User Name"));
    db.queue(Response::status(0));
    doubleClick("Grid", 1, &frmUserGroup::Grid_DblClick);
    // The user comes first in this call and the group second, unlike the other grant calls, where
    // the group leads and the user is last.
    EXPECT_EQ(sent(QStringLiteral("user_group_field_access_control_update")),
              QStringList{"user_group_field_access_control_update  N'ADMIN',  N'CLERK',  N'frmUserProfile',  "
                          "N'txtUserName',  N'N'"});

    // Customers: the first client's customers at once; the count from the answer.
    tabs->Tabs().Item(QStringLiteral("CUSTOMER"))->setSelected(true);
    EXPECT_TRUE(db.texts().contains(QStringLiteral("exec user_group_client_customer_get  N'CLERK',  N'DEMO'")));
    db.clearCalls();
    // The answer carries the client's new customer count, and the screen takes it from there: DEMO
    // was loaded with 0 and shows 1 afterwards.
    db.queue(Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "cust_count"}, {0, "", "", 1}));
    doubleClick("grdClientCustomer", 1, &frmUserGroup::grdClientCustomer_DblClick);
    db.queue(Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "cust_count"}, {-1, "The grant flag must be Y or N.", "", 1}));
    doubleClick("grdClientCustomer", 2, &frmUserGroup::grdClientCustomer_DblClick);
    // The unknown flag is sent as X rather than turned into Y or N, so the server decides. It
    // refuses, and the grid keeps the X.
    EXPECT_EQ(sent(QStringLiteral("user_group_client_customer_update")),
              (QStringList{"user_group_client_customer_update  N'CLERK',  N'Y',  N'DEMO',  N'CUST01',  N'ADMIN'",
                           "user_group_client_customer_update  N'CLERK',  N'X',  N'DEMO',  N'CUST02',  N'ADMIN'"}));
    EXPECT_EQ(grid("grdClient")->TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(grid("grdClientCustomer")->TextMatrix(1, 0), QStringLiteral("Y"));
    EXPECT_EQ(grid("grdClientCustomer")->TextMatrix(2, 0), QStringLiteral("X"));
}

// The prompts are not cleared between the steps, so each Save adds one and value(1) and value(2)
// pick the second and third. The last check covers all three attempts: none of them reached the
// database.
TEST_F(UserGroupScreenTest, SaveChecksTheWarehouseBeforeTheGroupId)
{
    open();
    screen->cmdClear();
    // Both warehouse and group ID are empty at this point. Only the warehouse message appears,
    // which proves that it is checked first and that Save stops there.
    child<controls::ComboBox>(screen, "cboWarehouse")->setText(QString());
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Please select a valid warehouse"});
    child<controls::ComboBox>(screen, "cboWarehouse")->setText(QStringLiteral("WH01"));
    screen->cmdSave();
    EXPECT_EQ(ui().prompts().value(1), QStringLiteral("User Group not specified."));
    // A limit that is no number is refused on the screen, not sent as none.
    groupId()->setText(QStringLiteral("CLERK"));
    child<controls::TextBox>(screen, "txtMaxTask")->setText(QStringLiteral("ten"));
    screen->cmdSave();
    EXPECT_EQ(ui().prompts().value(2), QStringLiteral("Maximum Tasks must be a number."));
    EXPECT_TRUE(sent(QStringLiteral("ins_user_group")).isEmpty());
}

TEST_F(UserGroupScreenTest, ARefusedGrantGoesBackOnTheGrid)
{
    open();
    pick(QStringLiteral("CLERK"));
    // Queued after pick(), because loading the group makes calls of its own that would use up the
    // answer meant for the grant.
    db.queue(Response::status(-1, "Menu option mnuAdminUsers does not exist."));
    doubleClickMenuRow(2);
    EXPECT_EQ(grid("grdMenu")->TextMatrix(2, 0), QStringLiteral("N"));
    // The mark has to go back together with the flag. If it stayed, a later Save would send the
    // refused row again.
    EXPECT_TRUE(grid("grdMenu")->TextMatrix(2, 5).isEmpty());
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Menu option mnuAdminUsers does not exist.")));
    // A grant without any answer goes back too.
    db.queue(Response::empty());
    // Row 1 starts at Y, so this is a withdrawal: the flag would turn to N and returns to Y when
    // no answer comes.
    doubleClickMenuRow(1);
    EXPECT_EQ(grid("grdMenu")->TextMatrix(1, 0), QStringLiteral("Y"));
}

TEST_F(UserGroupScreenTest, ADeletedGroupLeavesTheScreen)
{
    open();
    pick(QStringLiteral("CLERK"));
    // Refused: the group stays on screen.
    db.queue(Response::status(-1, "User group CLERK still has 1 user(s)."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(groupId()->Text(), QStringLiteral("CLERK"));
    // Deleted: the screen is cleared, so a Save cannot make the group again.
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(sent(QStringLiteral("delete_access_group")).last(), QStringLiteral("delete_access_group  N'CLERK',  N'ADMIN'"));
    EXPECT_TRUE(groupId()->Text().isEmpty());
    // No answer to the question: nothing is sent.
    db.clearCalls();
    pick(QStringLiteral("CLERK"));
    // No answer is queued for the confirmation this time, and the screen must not take that for a
    // Yes.
    screen->cmdDelete();
    EXPECT_TRUE(sent(QStringLiteral("delete_access_group")).isEmpty());
}

} // namespace
