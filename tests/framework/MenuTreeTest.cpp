/*
 * Checks how the rows answered by menu_tree_user_get become a tree of groups, types and options,
 * together with the lists filled beside it. The first fixture scripts those rows on a recording
 * database, builds into a MenuPane and compares the result as indented text through describe().
 * The second loads the demo menus of an embedded server instead, which is where rights and the
 * ranking of favourites are tested. A response has to be scripted before the build that should see
 * it. The menu printer source is shared state outside the fixtures, so both set it up before a
 * test and clear it afterwards.
 */
#include "controls/ImageList.h"
#include "controls/ListBox.h"
#include "controls/TreeView.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/MenuTree.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

// The values of each scripted row follow this order: group, type, option text, option key, image
// number.
const QStringList kColumns = {"tree_group", "tree_type", "Name", "key_id", "vb_image_index"};

QStringList items(const controls::ListBox& list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

// The tree as indented lines "text [key]" in display order, for whole-tree comparisons.
void describe(const QTreeWidgetItem* item, const controls::NodeCollection& nodes, int depth, QStringList& out)
{
    // An item without a key must still be printed. A missing node or an empty key both come out as
    // "[]", which the duplicate key test relies on.
    const controls::Node* node = nodes.nodeOf(item);
    out << QString(depth * 2, u' ') + item->text(0) + QStringLiteral(" [") + (node ? node->Key() : QString()) + u']';
    for (int i = 0; i < item->childCount(); ++i)
        describe(item->child(i), nodes, depth + 1, out);
}

QStringList describe(const controls::TreeView& tree)
{
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        describe(tree.topLevelItem(i), tree.Nodes(), 0, out);
    return out;
}

// The menu pane's tree and its three lists.
struct MenuPane {
    // The controls live as long as the pane, so a second build in one test starts from what the
    // first one left. This is how the tests see which parts a build clears.
    controls::TreeView tree;
    controls::ListBox nodeList;
    controls::ListBox groupList;
    controls::ListBox typeList;

    void build(const QString& text = QStringLiteral("menu_tree_user_get"))
    {
        Build_Menu_Tree(text, &tree, &nodeList, &groupList, &typeList);
    }
    void buildAms(const QString& text = QStringLiteral("menu_tree_user_get"))
    {
        Build_Menu_Tree_AMS(text, &tree, &nodeList, &groupList, &typeList);
    }
    controls::Node* node(const QString& key) const { return tree.Nodes().Item(key); }
};

class MenuTreeTest : public ::testing::Test {
protected:
    // The printer source is a lambda that reads the member when it is called. A test can therefore
    // change `printer` between two builds without setting the source again.
    void SetUp() override
    {
        platform::setUserFilesFolder(temp.path());
        framework::setMenuPrinterSource([this] { return printer; });
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
    }
    // The lambda holds a pointer to this fixture, so it has to go before the fixture is destroyed.
    void TearDown() override { framework::setMenuPrinterSource({}); }

    // The response stays scripted for later builds too, until clearScript() or another response
    // for the same name.
    void rows(const QList<QVariantList>& data) { db.on("menu_tree_user_get", Response::rows(kColumns, data)); }

    QString printer = QStringLiteral("Office Laser");
    QTemporaryDir temp;
    RecordingDatabase db;
    MenuPane pane;
};

TEST_F(MenuTreeTest, LoadSendsTheUserAndTheMenu)
{
    // No rows are scripted here; only the text of the call matters. The user comes from g_oLogin,
    // the menu from the first argument, and the argument between them is sent as NULL.
    Load_Menu_Tree("mnuAdmin", &pane.tree, &pane.nodeList, &pane.groupList, &pane.typeList);
    EXPECT_EQ(db.textsTo("menu_tree_user_get"), QStringList{"menu_tree_user_get  N'ADMIN', NULL,  N'mnuAdmin'"});

    // After a log-out nobody is signed on: nothing is recorded, nothing is sent.
    g_oLogin->setUser_ID(QString());
    Update_User_Favorites("mnuQryItems");
    EXPECT_TRUE(db.textsTo("user_login_favorites_update").isEmpty());
}

TEST_F(MenuTreeTest, GroupTypeAndOptionNodes)
{
    // Both rows share group and type, so they give one group node, one type node and two options.
    // A type's key is the group and type texts joined, here INQUIRY + STOCK = INQUIRYSTOCK, while
    // an option keeps the key of its row.
    rows({{"INQUIRY", "STOCK", "Item query", "x~mnuQryItems", 4},
          {"INQUIRY", "STOCK", "Pallet query", "x~mnuQryPallet", 9}});
    pane.build();

    EXPECT_EQ(describe(pane.tree), (QStringList{"INQUIRY [INQUIRY]", "  STOCK [INQUIRYSTOCK]",
                                                "    Item query [x~mnuQryItems]",
                                                "    Pallet query [x~mnuQryPallet]"}));
    controls::Node* group = pane.node("INQUIRY");
    controls::Node* type = pane.node("INQUIRYSTOCK");
    controls::Node* option = pane.node("x~mnuQryItems");
    ASSERT_TRUE(group && type && option);
    EXPECT_TRUE(group->Bold());
    EXPECT_TRUE(group->Expanded());
    EXPECT_EQ(group->Image(), framework::kMenuGroupImage);
    EXPECT_TRUE(type->Bold());
    EXPECT_TRUE(type->Expanded());
    // The second row carries image 9 for the same type, which must not replace the 4.
    EXPECT_EQ(type->Image(), 4); // the first row's image
    EXPECT_FALSE(option->Bold());
    EXPECT_EQ(option->Image(), framework::kMenuOptionImage);
    EXPECT_EQ(items(pane.typeList), QStringList{"INQUIRYSTOCK"});
    // nodeList gets one entry per type, the type's key followed by the text of its first option.
    // Pallet query comes second under the type and is not listed.
    EXPECT_EQ(items(pane.nodeList), QStringList{"INQUIRYSTOCKItem query"});
    // Any busy cursor set during the build must be restored, or the whole application would keep
    // showing it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MenuTreeTest, SecondLevelCollapsedWhenConfigured)
{
    // The value Y of this setting collapses the type nodes only; the group above them stays
    // expanded.
    db.on("get_system_config", Response::row({"cfg_value", "sqlstatus", "sqlmsg", "sqlmsg2"}, {"Y", 0, "", ""}));
    rows({{"INQUIRY", "STOCK", "Item query", "x~mnuQryItems", 4}});
    pane.build();
    EXPECT_TRUE(pane.node("INQUIRY")->Expanded());
    EXPECT_FALSE(pane.node("INQUIRYSTOCK")->Expanded());
    EXPECT_EQ(db.textsTo("get_system_config"), QStringList{"get_system_config  N'MENU2NDLVLEXPAND'"});
}

TEST_F(MenuTreeTest, ReportGroupsNeedAPrinter)
{
    // Two rows of one report type and one ordinary row, so the test can tell leaving out a group
    // from leaving out the tree.
    const QList<QVariantList> data = {{"INQUIRY", "STOCK", "Item query", "x~mnuQryItems", 4},
                                      {"REPORTS", "STANDARD", "Reports", "r~mnuRpt", 8},
                                      {"REPORTS", "STANDARD", "Report Setup", "r~mnuDefineRpt", 8}};
    rows(data);
    printer.clear();
    pane.build();
    // Without a printer every row of the group is left out, Report Setup's too.
    EXPECT_EQ(pane.node("REPORTS"), nullptr);
    EXPECT_EQ(pane.node("r~mnuDefineRpt"), nullptr);
    // The three nodes left are the group INQUIRY, its type STOCK and the option Item query.
    EXPECT_EQ(pane.tree.Nodes().Count(), 3);
    EXPECT_EQ(items(pane.typeList), QStringList{"INQUIRYSTOCK"});

    // The scripted rows are unchanged, so the printer alone brings the group back. Its type then
    // holds both report options.
    printer = QStringLiteral("Office Laser");
    pane.build();
    ASSERT_NE(pane.node("REPORTSSTANDARD"), nullptr);
    EXPECT_EQ(pane.node("REPORTSSTANDARD")->Children(), 2);
}

// A type whose key begins an earlier type's key of the same group is a type of its own.
TEST_F(MenuTreeTest, TypeWhoseKeyBeginsAnEarlierTypeKeepsItsOptions)
{
    // The joined keys are ABC, AB, ABC and Ab. AB is the beginning of ABC, so a search by prefix
    // would put Second under BC, and one ignoring case would put Fourth under B. Third comes after
    // another type and must still return to the first BC node.
    rows({{"A", "BC", "First", "k~mnuFirst", 2},
          {"A", "B", "Second", "k~mnuSecond", 3},
          {"A", "BC", "Third", "k~mnuThird", 2},
          {"A", "b", "Fourth", "k~mnuFourth", 5}});
    pane.build();
    EXPECT_EQ(describe(pane.tree), (QStringList{"A [A]", "  BC [ABC]", "    First [k~mnuFirst]",
                                                "    Third [k~mnuThird]", "  B [AB]", "    Second [k~mnuSecond]",
                                                "  b [Ab]", "    Fourth [k~mnuFourth]"}));
    // Types are listed in order of first appearance, and the returning BC adds no second entry to
    // either list.
    EXPECT_EQ(items(pane.typeList), (QStringList{"ABC", "AB", "Ab"}));
    EXPECT_EQ(items(pane.nodeList), (QStringList{"ABCFirst", "ABSecond", "AbFourth"}));
}

TEST_F(MenuTreeTest, ImageNumbers)
{
    // Null, empty, zero and text without a leading number fall back to image 1. Text that begins
    // with a number uses that number, so "7 pictures" gives 7, and the fraction 6.5 gives 6.
    const std::pair<QVariant, int> cases[] = {{QVariant(), 1}, {"", 1}, {"0", 1}, {"abc", 1},
                                              {"7", 7}, {"7 pictures", 7}, {6.5, 6}, {12, 12}};
    QList<QVariantList> data;
    // Each case gets a type of its own, T0, T1 and so on, because a type takes its image from its
    // first row only. The type keys are then GT0, GT1 and so on.
    for (int i = 0; i < int(std::size(cases)); ++i)
        data.append({"G", QStringLiteral("T%1").arg(i), "Option", QStringLiteral("k~mnu%1").arg(i), cases[i].first});
    rows(data);
    pane.build();
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(pane.node(QStringLiteral("GT%1").arg(i))->Image(), cases[i].second) << i;
}

TEST_F(MenuTreeTest, DuplicateOptionKeyShowsWithoutAKey)
{
    // The second row repeats a key, and node keys are unique, so its option is shown but cannot be
    // found by key. The third has no name and shows the part of its key after the tilde instead.
    rows({{"G", "T", "One", "k~mnuSame", 2}, {"G", "T", "Two", "k~mnuSame", 2}, {"G", "T", QVariant(), "k~mnuNoName", 2}});
    pane.build();
    EXPECT_EQ(describe(pane.tree),
              (QStringList{"G [G]", "  T [GT]", "    One [k~mnuSame]", "    Two []", "    mnuNoName [k~mnuNoName]"}));
}

TEST_F(MenuTreeTest, FontFollowsTheLanguageAndTheProfilesMenuSize)
{
    g_nCharSet = 134;
    db.on("get_user_profile", Response::row({"Resize_Form", "Resize_Grid", "Resize_Menu", "back_color"}, {"N", "N", "Y", ""}));
    // With Resize_Menu set to Y the font grows with the tree's height: 6975 gives 8 points, and
    // 10463, about one and a half times as high, gives 12. No menu rows are scripted, so the font
    // is set even for an empty tree.
    for (const auto& [height, points] : {std::pair{6975.0, 8.0}, std::pair{10463.0, 12.0}}) {
        pane.tree.setHeight(height);
        pane.build();
        EXPECT_DOUBLE_EQ(pane.tree.FontSize(), points);
    }
    EXPECT_EQ(pane.tree.property("FontCharSet").toInt(), 134);

    db.clearScript();
    db.on("get_user_profile", Response::row({"Resize_Menu"}, {"N"}));
    // This is twice 6975, which in the same proportion would give 16 points. The font staying at
    // 12 shows that height no longer counts once the profile says N.
    pane.tree.setHeight(13950);
    pane.build();
    EXPECT_DOUBLE_EQ(pane.tree.FontSize(), 12.0);
}

TEST_F(MenuTreeTest, NoRowsOrAFailedCallLeavesTheTreeEmpty)
{
    rows({{"G", "T", "One", "k~mnuOne", 2}});
    pane.build();
    ASSERT_EQ(pane.tree.Nodes().Count(), 3);
    // A marker to show that this build leaves groupList alone, unlike the asset build tested
    // further down.
    pane.groupList.AddItem("kept");

    // With the script gone the call answers no rows. The nodes and list entries of the first build
    // must disappear all the same.
    db.clearScript();
    pane.build();
    EXPECT_EQ(pane.tree.Nodes().Count(), 0);
    EXPECT_EQ(pane.typeList.ListCount(), 0);
    EXPECT_EQ(pane.nodeList.ListCount(), 0);
    EXPECT_EQ(items(pane.groupList), QStringList{"kept"});

    // Fills the tree again, so that the failing call below has something to clear.
    rows({{"G", "T", "One", "k~mnuOne", 2}});
    pane.build();
    db.on("menu_tree_user_get", Response::failure(50000, "raised"));
    // Prepares the answer No for a question raised by the failure, so that the test carries on.
    testsupport::scriptedUi().queueAnswer(platform::vbNo);
    pane.build();
    EXPECT_EQ(pane.tree.Nodes().Count(), 0);
    EXPECT_EQ(pane.typeList.ListCount(), 0);
}

TEST_F(MenuTreeTest, AssetTreeKeepsTheGroupOfEveryNewType)
{
    // The asset build clears this old entry before it fills the list.
    pane.groupList.AddItem("old");
    rows({{"PUMPS", "P1", "One", "a~1", 2}, {"PUMPS", "P2", "Two", "a~2", 2}, {"PUMPS", "P2", "Three", "a~3", 2},
          {"VALVES", "V1", "Four", "a~4", 2}});
    pane.buildAms();
    // The group is added once per new type, not once per group: P1 and P2 give PUMPS twice, V1
    // gives VALVES. The second row of P2 adds nothing.
    EXPECT_EQ(items(pane.groupList), (QStringList{"PUMPS", "PUMPS", "VALVES"}));
    // Two groups, three types and four options make nine nodes.
    EXPECT_EQ(pane.tree.Nodes().Count(), 9);
}

// The demo administrator's menus from the embedded server.
class MenuTreeOnServer : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        platform::setUserFilesFolder(temp.path());
        framework::setMenuPrinterSource([] { return QStringLiteral("Office Laser"); });
    }
    void TearDown() override { framework::setMenuPrinterSource({}); }

    // ASSERT_TRUE leaves only this helper when a statement fails. The test is marked as failed but
    // continues with its next line.
    void sql(const QByteArray& statement) { ASSERT_TRUE(installation_->exec(statement)); }

    void load(const QString& menu)
    {
        Load_Menu_Tree(menu, &pane.tree, &pane.nodeList, &pane.groupList, &pane.typeList);
    }

    QTemporaryDir temp;
    MenuPane pane;
};

// True when `expected` appears in `actual` in the same order (other lines may stand
// between), so the test holds as the demo menus grow.
bool inOrder(const QStringList& expected, const QStringList& actual)
{
    // `at` counts the expected lines found so far and moves on only at a match. For expected a, c
    // and actual a, b, c it goes 1, 1, 2, which equals the size and succeeds. The bound check
    // stops indexing once all are found.
    int at = 0;
    for (const QString& line : actual)
        if (at < expected.size() && line == expected[at])
            ++at;
    return at == expected.size();
}

TEST_P(MenuTreeOnServer, AdministratorsAdministrationMenu)
{
    load("mnuAdmin");
    const QStringList tree = describe(pane.tree);
    EXPECT_TRUE(inOrder(QStringList{
                                       "USERS [USERS]",
                                       "  USER ACCESS [USERSUSER ACCESS]",
                                       "    User Groups [ADM~mnuAdminGroup]",
                                       "  USER [USERSUSER]",
                                       "    User Profiles [ADM~mnuAdminUsers]",
                                       "SYSTEM SETUP [SYSTEM SETUP]",
                                       "  CONFIGURATION [SYSTEM SETUPCONFIGURATION]",
                                       "    System Configuration [ADM~mnuAdminConfig]",
                                       "    Grid Titles [ADM~mnuGridTitle]",
                                       "MASTER DATA [MASTER DATA]",
                                       "  PARTIES [MASTER DATAPARTIES]",
                                       "    Clients [ADM~mnuClients]",
                                       "    Customers [ADM~mnuCustomers]",
                                       "    Suppliers [ADM~mnuSupplier]",
                                   }, tree))
        << tree.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(inOrder(QStringList{"USERSUSER ACCESS", "USERSUSER", "SYSTEM SETUPCONFIGURATION", "MASTER DATAPARTIES"},
                        items(pane.typeList)));
    EXPECT_TRUE(pane.node("USERSUSER")->Bold());
    // An empty list of messages shows that the load raised no error box.
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());

    // Every menu of the demo installation has its options for the administrator.
    load("mnuBilling");
    EXPECT_GT(pane.tree.Nodes().Count(), 0);
}

TEST_P(MenuTreeOnServer, RightsDecideWhatAGroupSees)
{
    sql("INSERT INTO user_group (user_group, description, access_level) VALUES ('CLERKS', 'Clerks', 20)");
    sql("INSERT INTO app_user (user_id, user_name, user_group) VALUES ('CLERK1', 'Clerk One', 'CLERKS')");
    // Of the two rights only mnuClients belongs to the administration menu, so the tree below
    // shrinks to that option with its type and group. The other groups vanish with their options.
    sql("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('CLERKS', 'mnuClients'), ('CLERKS', 'mnuQryItems')");
    signOnAs(QStringLiteral("CLERK1"));

    load("mnuAdmin");
    EXPECT_EQ(describe(pane.tree),
              (QStringList{"MASTER DATA [MASTER DATA]", "  PARTIES [MASTER DATAPARTIES]", "    Clients [ADM~mnuClients]"}));

    auto rs = ExecuteSQL("exec menu_group_user_get  N'CLERK1' ");
    ASSERT_TRUE(rs);
    QStringList menus;
    // The menu groups offered follow the rights as well. mnuFavorites is among them although no
    // right was given for it here.
    for (; !rs->Eof(); rs->MoveNext())
        menus << rs->Text("menu_group_code");
    EXPECT_EQ(menus, (QStringList{"mnuFavorites", "mnuInquiry", "mnuAdmin"}));

    // A group without rights sees nothing.
    sql("INSERT INTO user_group (user_group, description, access_level) VALUES ('NONE', 'No rights', 10)");
    sql("INSERT INTO app_user (user_id, user_name, user_group) VALUES ('NOBODY', 'Nobody', 'NONE')");
    signOnAs(QStringLiteral("NOBODY"));
    load("mnuAdmin");
    EXPECT_EQ(pane.tree.Nodes().Count(), 0);
}

TEST_P(MenuTreeOnServer, FavouritesShowTheMostChosenOptions)
{
    // One choice of Clients against two of User Profiles, so the later but more frequent option
    // must come first in the tree.
    Update_User_Favorites("mnuClients");
    Update_User_Favorites("mnuAdminUsers");
    Update_User_Favorites("mnuAdminUsers");
    Update_User_Favorites("mnuLogout");   // a command, no favourite
    Update_User_Favorites("mnuUnknown");  // no such option
    g_oLogin->setUser_ID(QString());
    Update_User_Favorites("mnuClients");  // after a log-out nothing is recorded
    // The user has to be signed on again, because the favourites are loaded for the user held in
    // g_oLogin.
    g_oLogin->setUser_ID(QStringLiteral("ADMIN"));

    load("mnuFavorites");
    EXPECT_EQ(describe(pane.tree), (QStringList{"FAVORITES [FAVORITES]", "  MOST USED [FAVORITESMOST USED]",
                                                "    User Profiles [FAV~mnuAdminUsers]",
                                                "    Clients [FAV~mnuClients]"}));
    EXPECT_EQ(pane.node("FAVORITESMOST USED")->Image(), 10);
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

TORVEKA_ON_BOTH_ENGINES(MenuTreeOnServer);

} // namespace
