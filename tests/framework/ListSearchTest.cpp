// Finding, selecting, removing and showing list items by their text.

#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "platform/UiServices.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using controls::ComboBox;
using controls::ListBox;

void fillList(QWidget* list, const QStringList& items)
{
    for (const QString& item : items)
        framework::lists::addItem(list, item);
}

QStringList itemsOf(const QWidget* list)
{
    QStringList out;
    for (int i = 0; i < framework::lists::count(list); ++i)
        out << framework::lists::item(list, i);
    return out;
}

struct FindCase {
    const char* name;
    QStringList items;
    QString text;
    bool found;
    // The selection expected after the search, with -1 for none; it is not the return value, which
    // is `found`.
    int index;
};

// Readable in the test list and in failure messages.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindInListTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindInListTest, SelectsTheFirstTrimmedExactMatchOrNothing)
{
    const FindCase& c = GetParam();
    // Both kinds of list behave alike; each starts with an item selected, so that a
    // failed search shows that it cleared the selection.
    ComboBox combo(nullptr, 2);
    ListBox listBox;
    for (QWidget* list : {static_cast<QWidget*>(&combo), static_cast<QWidget*>(&listBox)}) {
        fillList(list, c.items);
        // An empty list has no row 0 to select. No case expects index 0, so a selection that
        // merely stayed where it was cannot pass for a match.
        framework::lists::setListIndex(list, c.items.isEmpty() ? -1 : 0);
        EXPECT_EQ(Find_In_List(c.text, list), c.found) << c.name;
        EXPECT_EQ(framework::lists::listIndex(list), c.index) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindInListTest,
    ::testing::Values(
        FindCase{"exact", {"EA", "CTN", "PALLET"}, "CTN", true, 1},
        FindCase{"blanks around the text", {"EA", "CTN"}, "  CTN ", true, 1},
        FindCase{"blanks around the item", {"EA", " CTN  "}, "CTN", true, 1},
        FindCase{"letter case differs", {"EA", "CTN"}, "ctn", false, -1},
        FindCase{"empty text", {"EA", "CTN"}, "", false, -1},
        FindCase{"blank text", {"EA", "CTN"}, "   ", false, -1},
        FindCase{"empty list", {}, "EA", false, -1},
        FindCase{"two equal items", {"BOX", "EA", "EA"}, "EA", true, 1}),
    [](const auto& info) {
        // Google Test allows only letters, digits and underscores in such a name, so "empty text"
        // becomes "empty_text"; the names must also differ from one another.
        QString n = QString::fromLatin1(info.param.name);
        n.replace(u' ', u'_');
        return n.toStdString();
    });

TEST(FindListIndexTest, NeverClearsTheSelection)
{
    ListBox list;
    // With the items trimmed, rows 2 and 3 both read "C"; the answer 2 shows that the padded row
    // counts and that the first match wins.
    fillList(&list, {"A", "B", " C ", "C"});
    list.setListIndex(0);

    EXPECT_EQ(Find_List_Index("C", &list, false), 2);
    EXPECT_EQ(list.ListIndex(), 0);
    // The last argument asks for the match to be selected. A failed search still leaves row 0
    // selected, where Find_In_List would end at -1.
    EXPECT_EQ(Find_List_Index("Z", &list, true), -1);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(Find_List_Index(" ", &list, true), -1);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(Find_List_Index("C ", &list, true), 2);
    EXPECT_EQ(list.ListIndex(), 2);
}

TEST(ListRemoveTextTest, RemovesTheFirstMatchOnly)
{
    ComboBox units(nullptr, 2);
    // "PALLET" stands at rows 1 and 3. Removing row 1 moves the later one up to row 2, where it
    // must still be.
    fillList(&units, {"EA", "PALLET", "CTN", "PALLET"});
    List_Remove_Text("PALLET", &units);
    EXPECT_EQ(itemsOf(&units), (QStringList{"EA", "CTN", "PALLET"}));
}

TEST(ListRemoveTextTest, WithoutAMatchRemovesNothingAndLeavesNoSelection)
{
    ComboBox units(nullptr, 2);
    fillList(&units, {"EA", "CTN"});
    // Selecting a row first gives the -1 below its meaning: a removal that finds nothing clears
    // the selection, just as a failed Find_In_List does.
    units.setListIndex(1);
    List_Remove_Text("PALLET", &units);
    EXPECT_EQ(itemsOf(&units), (QStringList{"EA", "CTN"}));
    EXPECT_EQ(units.ListIndex(), -1);
}

TEST(ListSelectTextTest, TicksTheFirstMatchOfTheUntrimmedText)
{
    ListBox list;
    list.setMultiSelect(1);
    // Row 1 is compared as "B", without its blanks, while the searched text is taken as it is: "
    // B" equals no trimmed item, and "B" finds row 1 before the exact row 2.
    fillList(&list, {"A", " B ", "B", "C"});
    list.setSelected(3, true);

    List_Select_Text(&list, " B");
    EXPECT_EQ(list.SelCount(), 1) << "a text with a blank before it matches nothing";

    List_Select_Text(&list, "B");
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(list.Selected(2));
    EXPECT_TRUE(list.Selected(3)) << "other ticks stay";

    List_Unselect_All(&list);
    EXPECT_EQ(list.SelCount(), 0);
}

TEST(ComboShowValueTest, ShowsTheValueByStyle)
{
    // Style 2 can show only a listed item, so the value becomes the whole list and is selected; an
    // empty value leaves list and text empty.
    ComboBox dropDownList(nullptr, 2);
    fillList(&dropDownList, {"X", "Y"});
    Combo_Show_Value(&dropDownList, "01");
    EXPECT_EQ(itemsOf(&dropDownList), QStringList{"01"});
    EXPECT_EQ(dropDownList.ListIndex(), 0);
    EXPECT_EQ(dropDownList.Text(), "01");

    Combo_Show_Value(&dropDownList, "");
    EXPECT_EQ(dropDownList.ListCount(), 0);
    EXPECT_EQ(dropDownList.Text(), "");

    // Style 0 has a text of its own: the list is emptied and the value written as the text, with
    // its leading blank kept.
    ComboBox dropDown(nullptr, 0);
    fillList(&dropDown, {"X"});
    Combo_Show_Value(&dropDown, " 01");
    EXPECT_EQ(dropDown.ListCount(), 0);
    EXPECT_EQ(dropDown.Text(), " 01");

    // Style 1 gets neither: the list and the typed text are both emptied, and "01" is not shown.
    ComboBox simple(nullptr, 1);
    fillList(&simple, {"X"});
    simple.setText("typed");
    Combo_Show_Value(&simple, "01");
    EXPECT_EQ(simple.ListCount(), 0);
    EXPECT_EQ(simple.Text(), "");
}

class ValidateUomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        form.resize(300, 100);
        // The form owns both children and deletes them. `other` takes the focus at the end of the
        // set-up, so that a later move to the combo box can be seen.
        other = new QWidget(&form);
        other->setFocusPolicy(Qt::StrongFocus);
        combo = new ComboBox(&form, 0);
        fillList(combo, {"EA", "CTN"});
        form.show();
        QApplication::setActiveWindow(&form);
        other->setFocus();
    }

    QWidget form;
    QWidget* other = nullptr;
    ComboBox* combo = nullptr;
};

TEST_F(ValidateUomTest, EmptyEntryIsAcceptedWithoutMessage)
{
    EXPECT_TRUE(Validate_UOM_Combo(combo));
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

TEST_F(ValidateUomTest, KnownUnitTypedWithBlanksIsSelected)
{
    combo->setText(" EA");
    EXPECT_TRUE(Validate_UOM_Combo(combo));
    EXPECT_EQ(combo->ListIndex(), 0);
    EXPECT_EQ(combo->Text(), "EA");
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

TEST_F(ValidateUomTest, UnknownUnitIsRefusedEmptiedAndFocused)
{
    combo->setText("ea");
    EXPECT_FALSE(Validate_UOM_Combo(combo));
    EXPECT_EQ(combo->Text(), "");
    ASSERT_EQ(testsupport::scriptedUi().messages().size(), 1);
    const auto& box = testsupport::scriptedUi().messages().first();
    EXPECT_EQ(box.prompt, "Error! Invalid Unit of Measure.");
    EXPECT_EQ(box.style, platform::vbCritical | platform::vbOKOnly);
    EXPECT_EQ(box.title, "Warehouse Management System");
    // An editable combo box may hand the focus to its inner line editor, so a focused child counts
    // as well.
    EXPECT_TRUE(combo->isAncestorOf(form.focusWidget()) || form.focusWidget() == combo);
}

} // namespace
