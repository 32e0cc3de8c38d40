/*
 * Drives the ComboBox and ListBox controls through code calls and simulated keys, and checks the
 * chosen index, the shown text and the events raised. Tests build their control on the stack, fill
 * it, and mostly attach an EventLog where events matter, so that the setup before it stays out of
 * the record. The expected lists are compared whole, which catches an extra event as well as a
 * missing one or a wrong order. The ListBox tests add prefix lookup, ticks and sorted insertion.
 */
#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "tests/controls/EventCounter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;
using controlstest::EventLog;

namespace {

void fill(ComboBox& combo, const QStringList& items)
{
    for (const QString& item : items)
        combo.AddItem(item);
}

} // namespace

TEST(ComboBox, AddingItemsChoosesNothing)
{
    // Style 0 accepts free text and style 2 only the text of a listed item, so the two could
    // differ in what they show once items arrive.
    for (int style : {0, 2}) {
        ComboBox combo(nullptr, style);
        EventLog log;
        // Watched before the fill, because a Click raised by AddItem itself is what this looks
        // for.
        log.watch(&combo, &ComboBox::Click, "Click");
        fill(combo, {"EA", "CTN", "PALLET"});
        EXPECT_EQ(combo.ListIndex(), -1) << style;
        EXPECT_EQ(combo.Text(), "") << style;
        EXPECT_EQ(combo.ListCount(), 3);
        EXPECT_TRUE(log.events.isEmpty());
    }
}

TEST(ComboBox, ListIndexInCodeRunsClickOnceAndMinusOneEmptiesTheText)
{
    for (int style : {0, 1, 2}) {
        ComboBox combo(nullptr, style);
        fill(combo, {"EA", "CTN"});
        EventLog log;
        log.watch(&combo, &ComboBox::Click, "Click");
        // Change is watched although none is expected: choosing or emptying through ListIndex
        // alters the text, yet must leave only the single Click in the log.
        log.watch(&combo, &ComboBox::Change, "Change");
        QString seen;
        // Reads the text from inside the handler, which shows that the new item is already in
        // place when Click runs.
        QObject::connect(&combo, &ComboBox::Click, &combo, [&] { seen = combo.Text(); });
        combo.setListIndex(1);
        combo.setListIndex(1);
        EXPECT_EQ(seen, "CTN") << style;
        EXPECT_EQ(log.events, QStringList{"Click"}) << style;
        combo.setListIndex(-1);
        EXPECT_EQ(combo.Text(), "") << style;
        EXPECT_EQ(combo.ListIndex(), -1);
        EXPECT_EQ(log.events, QStringList{"Click"}) << style;
        combo.setListIndex(5);  // out of range: nothing
        EXPECT_EQ(combo.ListIndex(), -1);
    }
}

TEST(ComboBox, TextOfADropDownCombo)
{
    ComboBox combo(nullptr, 0);
    fill(combo, {"EA", "CTN"});
    EventLog log;
    log.watch(&combo, &ComboBox::Change, "Change");
    log.watch(&combo, &ComboBox::Click, "Click");
    combo.setText("free text");
    combo.setText("free text");
    EXPECT_EQ(log.events, QStringList{"Change"});
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.ListCount(), 2);  // typed text is no item
    combo.setListIndex(0);
    // The key lands after the chosen text, giving "EAX". That matches no item, so the index falls
    // back to -1.
    QTest::keyClicks(combo.lineEdit(), "X");  // typing over the chosen item
    EXPECT_EQ(combo.Text(), "EAX");
    EXPECT_EQ(combo.ListIndex(), -1);
    // The typing reset the index to -1, so choosing item 0 again is a real change and runs Click a
    // second time.
    combo.setListIndex(0);
    EXPECT_EQ(combo.Text(), "EA");
    EXPECT_EQ(log.events, QStringList({"Change", "Click", "Change", "Click"}));
}

TEST(ComboBox, EnterDoesNotAddOrChooseItems)
{
    ComboBox combo(nullptr, 0);
    fill(combo, {"EA"});
    combo.setText("NEW");
    // A stock editable QComboBox inserts the typed text as a new item on Return; the count of 1
    // shows that this one does not.
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo.ListCount(), 1);
    EXPECT_EQ(combo.Text(), "NEW");
}

TEST(ComboBox, TextOfADropDownListChoosesTheItem)
{
    ComboBox combo(nullptr, 2);
    fill(combo, {"EA", "CTN"});
    combo.setText("CTN");
    EXPECT_EQ(combo.ListIndex(), 1);
    combo.setText("ctn");  // no such item: nothing changes
    EXPECT_EQ(combo.ListIndex(), 1);
}

TEST(ComboBox, ItemsByPosition)
{
    ComboBox combo(nullptr, 2);
    fill(combo, {"A", "C"});
    combo.AddItem("B", 1);
    EXPECT_EQ(combo.NewIndex(), 1);
    combo.AddItem("Z", 9);  // beyond the end: nothing
    EXPECT_EQ(combo.ListCount(), 3);
    EXPECT_EQ(combo.List(1), "B");
    combo.setItemData(1, 42);
    EXPECT_EQ(combo.ItemData(1), 42);
    EXPECT_EQ(combo.ItemData(7), 0);
    // The list is now A, B, C with C chosen. Removing A shifts C from 2 to 1 with its text kept;
    // removing C then leaves only B, which setList replaces.
    combo.setListIndex(2);
    combo.RemoveItem(0);  // before the chosen one: it stays chosen
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.Text(), "C");
    combo.RemoveItem(1);  // the chosen one: none is chosen
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    combo.setList(0, "AA");
    EXPECT_EQ(combo.List(0), "AA");
}

TEST(ComboBox, ClearEmptiesListAndText)
{
    ComboBox combo(nullptr, 0);
    fill(combo, {"A"});
    combo.setText("typed");
    combo.Clear();
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST(ComboBox, LockedTakesNoChoiceFromTheKeyboard)
{
    ComboBox combo(nullptr, 2);
    fill(combo, {"A", "B"});
    combo.setListIndex(0);
    combo.setLocked(true);
    // Item 0 is chosen, so both Down and the letter B would have another item to move to if the
    // lock did not hold.
    QTest::keyClick(&combo, Qt::Key_Down);
    QTest::keyClick(&combo, Qt::Key_B);
    EXPECT_EQ(combo.ListIndex(), 0);
    combo.setListIndex(1);  // code still may
    EXPECT_EQ(combo.ListIndex(), 1);
}

TEST(ListBox, FindPrefixIsCaseInsensitiveFirstInListOrder)
{
    ListBox list;
    for (const char* item : {"~Zone~", "~client~", "~Client Code~", "~CLIENT~", "apple", "Ápfel"})
        list.AddItem(item);
    struct Case {
        const char* text;
        int expected;
    };
    // "~client~" fits items 1 and 3 and the earlier wins; "~client c" passes over item 1, which
    // has "~" where the text has a space. Empty text fits the first item, and text longer than an
    // item does not match it.
    const Case cases[] = {
        {"~client~", 1},  {"~CLIENT~", 1}, {"~Client", 1}, {"~client c", 2}, {"~z", 0},
        {"~", 0},         {"", 0},         {"APP", 4},     {"áp", 5},        {"b", -1},
        {"~Zone~x", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.findPrefix(c.text), c.expected) << c.text;
}

TEST(ListBox, FindPrefixFollowsEveryChange)
{
    // Each lookup follows a different kind of change, so a result or order remembered from an
    // earlier lookup would show. The list goes from beta to alpha, beta, then gamma, beta, then
    // beta, then nothing, where even empty text finds no item.
    ListBox list;
    list.AddItem("beta");
    EXPECT_EQ(list.findPrefix("al"), -1);
    list.AddItem("alpha", 0);
    EXPECT_EQ(list.findPrefix("al"), 0);
    list.setList(0, "gamma");
    EXPECT_EQ(list.findPrefix("al"), -1);
    EXPECT_EQ(list.findPrefix("g"), 0);
    list.RemoveItem(0);
    EXPECT_EQ(list.findPrefix("b"), 0);
    list.Clear();
    EXPECT_EQ(list.findPrefix(""), -1);
}

TEST(ListBox, FindPrefixOnALongList)
{
    ListBox list;
    // Numbers run downwards: position i holds label 19999 - i, so label 10000 stands at 9999. List
    // order is thus the reverse of numeric order.
    for (int i = 0; i < 20000; ++i)
        list.AddItem(QStringLiteral("~label %1~").arg(19999 - i));
    EXPECT_EQ(list.findPrefix("~LABEL 19999~"), 0);
    EXPECT_EQ(list.findPrefix("~label 0~"), 19999);
    EXPECT_EQ(list.findPrefix("~label 1"), 0);     // "~label 19999~" comes first
    EXPECT_EQ(list.findPrefix("~label 10000~"), 9999);
    EXPECT_EQ(list.findPrefix("~label 20000~"), -1);
}

TEST(ListBox, ListIndexAndClick)
{
    ListBox list;
    for (const char* item : {"A", "B", "C"})
        list.AddItem(item);
    EventLog log;
    log.watch(&list, &ListBox::Click, "Click");
    EXPECT_EQ(list.ListIndex(), -1);
    list.setListIndex(2);
    list.setListIndex(2);
    EXPECT_EQ(list.Text(), "C");
    EXPECT_TRUE(list.Selected(2));
    list.setListIndex(-1);
    // One Click for three calls: the repeated index and the move to -1 add none.
    EXPECT_EQ(log.count("Click"), 1);
    EXPECT_FALSE(list.Selected(2));
    list.setSelected(1, true);  // one selectable item: selecting chooses it
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST(ListBox, MultiSelectTicks)
{
    ListBox list;
    list.setMultiSelect(1);
    for (const char* item : {"A", "B", "C"})
        list.AddItem(item);
    list.setSelected(0, true);
    list.setSelected(2, true);
    EXPECT_EQ(list.SelCount(), 2);
    // In multi-select the index and the ticks are separate: moving to B neither ticks it nor
    // unticks A and C.
    list.setListIndex(1);  // moving the focus leaves the ticks
    EXPECT_EQ(list.SelCount(), 2);
    list.setListIndex(0);
    list.setListIndex(-1); // and so does taking it away from a ticked item
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_EQ(list.ListIndex(), -1);
    list.setSelected(0, false);
    EXPECT_FALSE(list.Selected(0));
    EXPECT_TRUE(list.Selected(2));
}

TEST(ListBox, SortedIgnoresLetterCase)
{
    ListBox list;
    list.setSorted(true);
    // Position 0 is passed every time, but sorting overrides it. Bravo, added last, goes between
    // Alpha and charlie, hence NewIndex 1.
    for (const char* item : {"delta", "Alpha", "charlie", "Bravo"})
        list.AddItem(item, 0);
    QStringList order;
    for (int i = 0; i < list.ListCount(); ++i)
        order << list.List(i);
    EXPECT_EQ(order, QStringList({"Alpha", "Bravo", "charlie", "delta"}));
    EXPECT_EQ(list.NewIndex(), 1);
}

TEST(ComboBox, KeyAndFocusEventsOfAnEditableCombo)
{
    QWidget form;
    auto* combo = new ComboBox(&form, 0);
    auto* other = new ComboBox(&form, 2);
    // The key arrives by reference, so the handler's change decides what is typed: 'a' is 97, less
    // 32 gives 65, 'A'.
    QObject::connect(combo, &ComboBox::KeyPress, combo, [](int& key) {
        if (key >= 'a' && key <= 'z')
            key -= 32;
    });
    EventLog log;
    log.watch(combo, &ComboBox::GotFocus, "GotFocus");
    log.watch(combo, &ComboBox::LostFocus, "LostFocus");
    log.watch(combo, &ComboBox::Change, "Change");
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus moves only reach widgets in an active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Puts the focus elsewhere first and then clears the log, so that entering the combo is a real
    // change and earlier focus events don't count.
    other->setFocus(Qt::TabFocusReason);
    log.clear();
    combo->setFocus(Qt::TabFocusReason);
    // Sent to whichever widget holds the focus, as that may be the combo's line edit rather than
    // the combo.
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    EXPECT_EQ(combo->Text(), "AB");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(log.events, QStringList({"GotFocus", "Change", "Change", "LostFocus"}));
}
