/*
 * Exercises the text box in its one-line and multi-line forms, then the check box and the option
 * button. Text is set either in code or by simulated keys sent to the inner editor, because length
 * limits, locking and KeyPress act on typing while setText goes past the limit and the lock.
 * Events are counted with an EventLog or caught in a lambda, and must be connected before the
 * action they are to see.
 */
#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/OptionButton.h"
#include "controls/TextBox.h"
#include "tests/controls/EventCounter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace controls;
using controlstest::EventLog;

TEST(TextBox, ChangeRunsOnceForEachNewTextAndNeverForTheSame)
{
    // The two forms use different Qt editors, so both have to show that equal text raises no
    // Change and that emptying the box does.
    for (bool multiLine : {false, true}) {
        TextBox box(nullptr, multiLine);
        EventLog log;
        log.watch(&box, &TextBox::Change, "Change");
        box.setText("ABC");
        box.setText("ABC");
        EXPECT_EQ(log.count("Change"), 1) << multiLine;
        EXPECT_EQ(box.Text(), "ABC");
        box.setText("");
        EXPECT_EQ(log.count("Change"), 2) << multiLine;
    }
}

TEST(TextBox, HandlerSeesTheNewTextAtOnce)
{
    TextBox box;
    QString seen;
    // The handler reads the box instead of receiving the text, so Change has to run after the new
    // text is in place.
    QObject::connect(&box, &TextBox::Change, &box, [&] { seen = box.Text(); });
    box.setText("X1");
    EXPECT_EQ(seen, "X1");
}

TEST(TextBox, MaxLengthStopsTypingButKeepsTextSetInCode)
{
    TextBox box;
    box.setMaxLength(3);
    box.setText("ABCDEF");
    EXPECT_EQ(box.Text(), "ABCDEF");
    QTest::keyClick(box.editor(), Qt::Key_Backspace);  // shortening is always allowed
    EXPECT_EQ(box.Text(), "ABCDE");
    // Five characters already exceed the limit of 3, so the g is refused, yet the surplus set in
    // code is not cut.
    QTest::keyClicks(box.editor(), "g");
    EXPECT_EQ(box.Text(), "ABCDE");
    box.setText("");
    QTest::keyClicks(box.editor(), "abcdef");
    EXPECT_EQ(box.Text(), "abc");

    TextBox memo(nullptr, true);
    memo.setMaxLength(2);
    QTest::keyClicks(memo.editor(), "xyz");
    EXPECT_EQ(memo.Text(), "xy");
}

TEST(TextBox, KeyPressCanChangeOrSwallowTheTypedCharacter)
{
    TextBox box;
    // The handler gets the character code by reference: 'a' (97) less 32 is 'A' (65), 0 drops the
    // key, and the digit passes unchanged.
    QObject::connect(&box, &TextBox::KeyPress, &box, [](int& key) {
        if (key >= 'a' && key <= 'z')
            key -= 32;            // upper case
        else if (key == '#')
            key = 0;              // refused
    });
    QTest::keyClicks(box.editor(), "ab#1");
    EXPECT_EQ(box.Text(), "AB1");
}

TEST(TextBox, KeyDownGivesKeyCodeAndShift)
{
    TextBox box;
    int code = -1;
    int shift = -1;
    QObject::connect(&box, &TextBox::KeyDown, &box, [&](int& k, int s) {
        code = k;
        shift = s;
    });
    QTest::keyClick(box.editor(), Qt::Key_F2, Qt::ShiftModifier);
    // 113 is the Windows virtual key code of F2, not Qt's Key_F2 value, and 1 stands for Shift
    // alone.
    EXPECT_EQ(code, 113);
    EXPECT_EQ(shift, 1);
}

TEST(TextBox, LockedRefusesTypingOnly)
{
    TextBox box;
    box.setText("KEEP");
    box.setLocked(true);
    QTest::keyClicks(box.editor(), "zz");
    EXPECT_EQ(box.Text(), "KEEP");
    // A locked box can still take the focus, unlike a disabled one.
    EXPECT_NE(box.editor()->focusPolicy(), Qt::NoFocus);
    box.setText("CODE");
    EXPECT_EQ(box.Text(), "CODE");
}

// A disabled box keeps its back colour; its grey text must still stand apart from it,
// also on the button-shadow grey of a disabled field.
TEST(TextBox, DisabledTextStaysReadableOnItsBackColour)
{
    for (OleColor back : {vbWindowBackground, vbButtonShadow, vbInfoBackground}) {
        TextBox box;
        box.setText("LOT1");
        box.setBackColor(back);
        box.setEnabled(false);
        const QPalette palette = box.editor()->palette();
        // Lightness runs from 0 to 255, and a gap of at least 40 is asked for in either direction,
        // so the text may be darker or lighter than its background.
        const int text = palette.color(QPalette::Disabled, QPalette::Text).lightness();
        const int base = palette.color(QPalette::Disabled, QPalette::Base).lightness();
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Base), toQColor(back)) << back;
        EXPECT_GE(std::abs(text - base), 40) << back;
    }
}

TEST(TextBox, Selection)
{
    TextBox box;
    box.setText("ABCDEF");
    box.setSelStart(1);
    box.setSelLength(3);
    EXPECT_EQ(box.SelText(), "BCD");
    // The selection starts at offset 1, counted from zero, and covers BCD. Replacing it with x
    // leaves four characters, so a start of 99 is pulled back to 4, the end of the text.
    box.setSelText("x");
    EXPECT_EQ(box.Text(), "AxEF");
    box.setSelStart(99);
    EXPECT_EQ(box.SelStart(), 4);
}

TEST(TextBox, MultiLineKeepsLineBreaks)
{
    TextBox box(nullptr, true);
    box.setText("one\r\ntwo");
    // A carriage return and line feed pair is read back as a single line feed.
    EXPECT_EQ(box.Text(), "one\ntwo");
    EXPECT_TRUE(box.plainTextEdit());
    // Switching the mode replaces the editor, so a pointer to the earlier one must not be kept
    // across this call.
    box.setMultiLine(false);
    EXPECT_TRUE(box.lineEdit());
}

TEST(CheckBox, ClickRunsOnEveryChangeOfValue)
{
    CheckBox check;
    EventLog log;
    log.watch(&check, &CheckBox::Click, "Click");
    check.setValue(1);
    check.setValue(1);
    check.setValue(2);
    check.setValue(0);
    // Of the four assignments the repeated 1 is no change, which leaves three Clicks: to 1, to 2
    // and to 0.
    EXPECT_EQ(log.count("Click"), 3);
    EXPECT_EQ(check.Value(), 0);
    check.click();  // the user: checked, never grayed
    EXPECT_EQ(check.Value(), 1);
    check.setValue(2);
    // From grayed (2) a click goes to checked, not to unchecked.
    check.click();
    EXPECT_EQ(check.Value(), 1);
}

TEST(OptionButton, ExcludesOthersInItsContainerOnly)
{
    QWidget form;
    QWidget frame(&form);
    // a and b share the form while c sits alone in the frame, so choosing b clears a but leaves c
    // set. Being declared after their parents, the buttons are destroyed before them.
    OptionButton a(&form), b(&form), c(&frame);
    EventLog log;
    log.watch(&a, &OptionButton::Click, "a");
    log.watch(&b, &OptionButton::Click, "b");
    a.setValue(true);
    c.setValue(true);
    b.setValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(c.Value());
    // Clearing a as a result of choosing b raises no Click for a.
    EXPECT_EQ(log.events, QStringList({"a", "b"}));
    b.setValue(false);  // leaves none chosen, and runs nothing
    EXPECT_FALSE(b.Value());
    EXPECT_FALSE(a.Value());
    EXPECT_EQ(log.events.size(), 2);
}
