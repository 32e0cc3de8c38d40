/*
 * Exercises the tab strip, tree view, image list and status bar, mostly through their collections,
 * which count from one and in most cases also look items up by key. Failed lookups and refused
 * additions are expected to answer null, zero or false rather than change anything. The event
 * tests separate what code does silently from what counts as the user's action, using an EventLog
 * or a connected lambda. Sizes are given to the controls in twips, 15 to the pixel, while the
 * widget rectangles read back are in pixels.
 */
#include "controls/ImageList.h"
#include "controls/StatusBar.h"
#include "controls/TabStrip.h"
#include "controls/TreeView.h"
#include "tests/controls/EventCounter.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;
using controlstest::EventLog;

TEST(TabStrip, TabsCountFromOneAndAreFoundByKey)
{
    TabStrip strip;
    EXPECT_EQ(strip.Tabs().Count(), 0);
    ASSERT_TRUE(strip.Tabs().Add(1, "HEADER", "Header"));
    ASSERT_TRUE(strip.Tabs().Add(2, "DETAIL", "Detail"));
    // Inserting at 2 pushes DETAIL to 3. Index() is worked out from the present order, so it drops
    // back to 2 once COSTING is removed.
    ASSERT_TRUE(strip.Tabs().Add(2, "COSTING", "Costing"));  // in between
    EXPECT_EQ(strip.Tabs().Count(), 3);
    EXPECT_EQ(strip.Tabs()(2)->Key(), "COSTING");
    EXPECT_EQ(strip.Tabs()("DETAIL")->Index(), 3);
    // Qt's own tabText counts from zero, so 2 here is the third tab.
    EXPECT_EQ(strip.tabText(2), "Detail");
    EXPECT_EQ(strip.Tabs().Item(0), nullptr);
    EXPECT_EQ(strip.Tabs().Item(4), nullptr);
    EXPECT_EQ(strip.Tabs().Item("detail"), nullptr);  // keys are exact
    // A key another tab has, or a position beyond the end, adds nothing.
    EXPECT_EQ(strip.Tabs().Add(0, "DETAIL", "Again"), nullptr);
    EXPECT_EQ(strip.Tabs().Add(9, "X", "X"), nullptr);
    EXPECT_EQ(strip.Tabs().Count(), 3);
    Tab* tab = strip.Tabs()(1);
    tab->setToolTipText("tip");
    tab->setTag("t");
    tab->setCaption("Head");
    EXPECT_EQ(tab->ToolTipText(), "tip");
    EXPECT_EQ(tab->Tag(), "t");
    EXPECT_EQ(strip.tabText(0), "Head");
    EXPECT_TRUE(strip.Tabs().Remove("COSTING"));
    EXPECT_EQ(strip.Tabs()("DETAIL")->Index(), 2);
    // HEADER goes, leaving DETAIL alone, so position 5 has nothing to remove and answers false.
    EXPECT_TRUE(strip.Tabs().Remove(1));
    EXPECT_FALSE(strip.Tabs().Remove(5));
    EXPECT_EQ(strip.Tabs().Count(), 1);
    strip.Tabs().Clear();
    EXPECT_EQ(strip.Tabs().Count(), 0);
    EXPECT_EQ(strip.count(), 0);
}

TEST(TabStrip, ClickRunsWhenTheSelectedTabChanges)
{
    TabStrip strip;
    EventLog log;
    log.watch(&strip, &TabStrip::Click, "Click");
    strip.Tabs().Add(0, "A", "A");
    strip.Tabs().Add(0, "B", "B");
    EXPECT_TRUE(strip.Tabs()(1)->Selected());
    EXPECT_TRUE(log.events.isEmpty());  // adding selects by itself, silently
    // The handler reads SelectedItem while Click is running, which shows that the selection has
    // already moved by the time the event is raised.
    QString seen;
    QObject::connect(&strip, &TabStrip::Click, &strip,
                     [&] { seen = strip.SelectedItem()->Key(); });
    strip.Tabs()("B")->setSelected(true);
    // Selecting the tab that is already selected raises no second Click.
    strip.Tabs()("B")->setSelected(true);
    EXPECT_EQ(log.count("Click"), 1);
    EXPECT_EQ(seen, "B");
    strip.setCurrentIndex(0);  // as a user's click
    EXPECT_EQ(log.count("Click"), 2);
    EXPECT_EQ(seen, "A");
}

TEST(TabStrip, TabSizes)
{
    TabStrip strip;
    strip.resize(600, 300);
    // 9000 twips are 600 pixels, so two tabs would need 1200 in a strip of 600. Each gets about
    // half, hence the lower bound of 290.
    strip.setTabMinWidth(9000);
    EXPECT_EQ(strip.TabMinWidth(), 9000);
    strip.Tabs().Add(0, "A", "A");
    strip.Tabs().Add(0, "B", "B");
    // A minimum wider than the strip shares the strip out instead.
    EXPECT_LE(strip.tabRect(0).width() + strip.tabRect(1).width(), 600);
    EXPECT_GE(strip.tabRect(0).width(), 290);
    // 600 twips make 40 pixels of height, and the 1500 set below make a width of 100, which
    // applies with width style 2.
    strip.setTabFixedHeight(600);
    EXPECT_EQ(strip.tabRect(0).height(), 40);
    strip.setTabWidthStyle(2);
    strip.setTabFixedWidth(1500);
    EXPECT_EQ(strip.tabRect(1).width(), 100);
}

// Ten views in a strip far narrower than their captions side by side: the tabs wrap
// into rows inside the strip, and a click on a tab of the second row chooses it.
TEST(TabStrip, TabsTooManyForOneRowWrapIntoRowsTheUserClicks)
{
    QWidget form;
    form.resize(400, 100);
    // The strip is declared after its parent form so that it is destroyed first; in the other
    // order the form would try to delete an object on the stack.
    TabStrip strip(&form);
    strip.setMultiRow(true);
    // 285 twips are 19 pixels, so the strip's height of 38 holds exactly two rows.
    strip.setTabFixedHeight(285);
    strip.setGeometry(3, 4, 355, 38);
    const char* const captions[] = {"Stock",  "Movements", "Serial #", "ASN Serial #",  "Receipt",
                                    "Sales Order", "Pallet", "Location", "Delivery Date", "All"};
    int key = 0;
    for (const char* caption : captions)
        strip.Tabs().Add(0, QString::number(++key), QString::fromLatin1(caption));
    EventLog log;
    log.watch(&strip, &TabStrip::Click, "Click");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    int rows = 0;
    for (int i = 0; i < strip.count(); ++i) {
        SCOPED_TRACE(captions[i]);
        const QRect area = strip.tabArea(i);
        EXPECT_TRUE(strip.rect().contains(area)) << area.x() << ',' << area.y() << ' ' << area.width();
        EXPECT_GE(area.width(), strip.fontMetrics().horizontalAdvance(QString::fromLatin1(captions[i])) + 8);
        // The row follows from the top edge: with tabs 19 pixels high, y = 0 gives row 1 and y =
        // 19 gives row 2.
        rows = std::max(rows, area.y() / area.height() + 1);
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(strip.tabArea(j).intersects(area)) << captions[j];
    }
    EXPECT_EQ(rows, 2);
    // The area is asked for again before each click, so the test does not depend on tabs keeping
    // their places after a selection.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabArea(9).center());
    EXPECT_EQ(strip.SelectedItem()->Caption(), "All");
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabArea(1).center());
    EXPECT_EQ(strip.SelectedItem()->Caption(), "Movements");
    EXPECT_EQ(log.count("Click"), 2);
}

// An empty relative adds a node at the top level; otherwise the relationship places it around the
// node whose key is given.
TEST(TreeView, NodesByKeyAndRelationship)
{
    TreeView tree;
    NodeCollection& nodes = tree.Nodes();
    ASSERT_TRUE(nodes.Add("", tvwLast, "G1", "Group 1", 1));
    ASSERT_TRUE(nodes.Add("G1", tvwChild, "O1", "Option 1"));
    // O0 goes in before O1 as its sibling, so G1 now has two children and O0 is the first of them.
    ASSERT_TRUE(nodes.Add("O1", tvwPrevious, "O0", "Option 0"));
    ASSERT_TRUE(nodes.Add("", tvwFirst, "G0", "Group 0"));
    // A key in use and an unknown relative both answer null, and the count stays at 4.
    EXPECT_EQ(nodes.Add("", tvwLast, "G1", "dup"), nullptr);
    EXPECT_EQ(nodes.Add("nope", tvwChild, "X", "x"), nullptr);
    EXPECT_EQ(nodes.Count(), 4);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Group 0");
    Node* g1 = nodes("G1");
    EXPECT_EQ(g1->Children(), 2);
    EXPECT_EQ(g1->Child()->Key(), "O0");
    EXPECT_EQ(nodes("O1")->Parent(), g1);
    EXPECT_EQ(g1->Parent(), nullptr);
    // The numbers follow G1, O1, O0, G0, whatever the order on screen, where G0 stands first.
    EXPECT_EQ(nodes(2)->Key(), "O1");  // numbered in the order of adding
    g1->setBold(true);
    g1->setExpanded(true);
    EXPECT_TRUE(g1->Bold());
    EXPECT_TRUE(g1->Expanded());
    // O1 and O0 go with their parent, which leaves only G0.
    EXPECT_TRUE(nodes.Remove("G1"));  // with everything under it
    EXPECT_EQ(nodes.Count(), 1);
    EXPECT_EQ(nodes("O1"), nullptr);
    nodes.Clear();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

// Selecting through the Node moves the selection without raising NodeClick, while a change of the
// widget's current item does raise it.
TEST(TreeView, NodeClickForTheUserNotForCode)
{
    TreeView tree;
    tree.Nodes().Add("", tvwLast, "A", "A");
    tree.Nodes().Add("", tvwLast, "B", "B");
    QStringList clicked;
    QObject::connect(&tree, &TreeView::NodeClick, &tree,
                     [&](Node* node) { clicked << node->Key(); });
    tree.Nodes()("B")->setSelected(true);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(tree.SelectedItem()->Key(), "B");
    tree.setCurrentItem(tree.topLevelItem(0));  // as the keyboard does
    EXPECT_EQ(clicked, QStringList{"A"});
}

// The user moves through a tree with the arrow keys without choosing anything; a click
// or Enter chooses the node.
TEST(TreeView, ArrowKeysMoveWhileAClickOrEnterChooses)
{
    TreeView tree;
    tree.Nodes().Add("", tvwLast, "G", "Group");
    tree.Nodes().Add("G", tvwChild, "A", "A");
    tree.Nodes().Add("G", tvwChild, "B", "B");
    tree.Nodes()("G")->setExpanded(true);
    tree.resize(200, 200);
    tree.show();
    tree.setFocus();
    QStringList chosen;
    QObject::connect(&tree, &TreeView::NodeChosen, &tree, [&](Node* node) { chosen << node->Key(); });

    // One key press, with the node that must then be current and the full list of keys chosen up
    // to that point.
    struct Step {
        Qt::Key key;
        const char* current;
        QStringList chosenSoFar;
    };
    // The walk starts on the group, which was expanded above; Down could not reach A and B in a
    // collapsed one.
    tree.setCurrentItem(tree.Nodes()("G")->item());
    const Step steps[] = {
        {Qt::Key_Down, "A", {}},
        {Qt::Key_Down, "B", {}},
        {Qt::Key_Up, "A", {}},
        {Qt::Key_Return, "A", {"A"}},
        {Qt::Key_Down, "B", {"A"}},
        {Qt::Key_Enter, "B", {"A", "B"}},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&tree, step.key);
        EXPECT_EQ(tree.SelectedItem()->Key(), step.current) << step.key;
        EXPECT_EQ(chosen, step.chosenSoFar) << step.key;
    }
    chosen.clear();
    const QRect a = tree.visualItemRect(tree.Nodes()("A")->item());
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the tree itself.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, a.center());
    // A click on the node that is already current must choose it again, so choosing cannot hang on
    // a change of current item alone.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, a.center()); // the current node again
    EXPECT_EQ(chosen, (QStringList{"A", "A"}));
}

TEST(ImageList, PicturesByNumberOrKey)
{
    ImageList images;
    QPixmap red(4, 4);
    red.fill(Qt::red);
    // Add answers the new picture's number, counted from one, and 0 when the key is already taken.
    // The second picture has no key and is reached by number only.
    EXPECT_EQ(images.Add(red, "red"), 1);
    EXPECT_EQ(images.Add(QPixmap(2, 2)), 2);
    EXPECT_EQ(images.Add(red, "red"), 0);
    EXPECT_EQ(images.IndexOf("red"), 1);
    EXPECT_EQ(images.Picture("red").size(), QSize(4, 4));
    EXPECT_TRUE(images.Picture(3).isNull());
    EXPECT_FALSE(images.icon(1).isNull());
    EXPECT_FALSE(images.icon(QStringLiteral("red")).isNull());
    // An invalid variant, meaning no picture was named, gives a null icon.
    EXPECT_TRUE(images.icon(QVariant()).isNull());
}

TEST(StatusBar, PanelsCountFromOne)
{
    StatusBar bar;
    // A new bar already has one panel, so the loop starts at 2 and adds four to make five.
    EXPECT_EQ(bar.Panels().Count(), 1);
    for (int i = 2; i <= 5; ++i)
        bar.Panels().Add();
    bar.Panels()(2)->setText("Loading");
    bar.Panels()(2)->setWidth(3000);
    EXPECT_EQ(bar.Panels()(2)->Text(), "Loading");
    EXPECT_EQ(bar.Panels()(2)->Width(), 3000);
    // 3000 twips are 200 pixels on the label that draws the panel.
    EXPECT_EQ(bar.Panels()(2)->label()->width(), 200);
    // Asking for a panel past the end answers null and does not create one, as the count below
    // confirms.
    EXPECT_EQ(bar.Panels()(6), nullptr);
    EXPECT_EQ(bar.Panels().Count(), 5);
}
