// The check-box list (list box Style 1): ticks as Selected, ItemCheck for every change
// of a tick by the user or in code, and nothing else.

#include "controls/Declare.h"
#include "controls/ListBox.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace controls;

TEST(CheckList, TicksRunItemCheckAndReadAsSelected)
{
    QWidget form;
    declareControls(&form, {{Kind::ListBox, "lstReason", "", 0, 0, 3000, 1500, QString(), -1, 0, 1}});
    auto* list = ctl<ListBox>(&form, QStringLiteral("lstReason"));
    ASSERT_EQ(list->Style(), 1);
    for (const char* code : {"DAMAGED", "COUNT", "EXPIRED"})
        list->AddItem(QLatin1String(code));
    QList<int> checks;
    int clicks = 0;
    QObject::connect(list, &ListBox::ItemCheck, list, [&](int item) { checks << item; });
    QObject::connect(list, &ListBox::Click, list, [&] { ++clicks; });

    list->setSelected(2, true);                 // in code
    list->setSelected(2, true);                 // no change, nothing runs
    list->setList(2, QStringLiteral("EXPIRY")); // a new text is no tick
    form.show();
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Space);       // the keyboard
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(checks, (QList<int>{2, 0, 0}));
    EXPECT_TRUE(list->Selected(2));
    EXPECT_FALSE(list->Selected(0));
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_EQ(list->ListIndex(), 0) << "the cursor moves; it ticks nothing";
    EXPECT_GE(clicks, 1);

    // The mouse on the item's box.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(list->item(1));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(list->Selected(1));
    EXPECT_EQ(checks.last(), 1);

    // Items added later and lists cleared keep the style.
    list->Clear();
    list->AddItem(QStringLiteral("NEW"));
    checks.clear();
    list->setSelected(0, true);
    EXPECT_EQ(checks, QList<int>{0});
}

TEST(CheckList, AStandardListKeepsItsSelection)
{
    ListBox list;
    list.AddItem(QStringLiteral("A"));
    list.AddItem(QStringLiteral("B"));
    int checks = 0;
    QObject::connect(&list, &ListBox::ItemCheck, &list, [&] { ++checks; });
    list.setSelected(1, true);
    EXPECT_TRUE(list.Selected(1));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(checks, 0);
}
