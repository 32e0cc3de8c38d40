/*
 * Exercises a date picker, a masked edit box, an up-down control and a progress bar, each through
 * the setters and getters a program would call. The picker tests count Change events with an
 * EventLog, which has to be watching before the first value is set. One picker test also drives
 * real mouse and key input through an active window, and the up-down test follows values passing
 * both ways between the control and the text box it is tied to.
 */
#include "controls/DTPicker.h"
#include "controls/MaskEdBox.h"
#include "controls/ProgressBar.h"
#include "controls/TextBox.h"
#include "controls/UpDown.h"
#include "tests/controls/EventCounter.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;
using controlstest::EventLog;

TEST(DTPicker, HoldsADateOrNothing)
{
    // The steps share one picker and one running Change count, so inserting or reordering a
    // setValue shifts the later expected totals.
    DTPicker picker;
    picker.setCheckBox(true);
    EventLog log;
    log.watch(&picker, &DTPicker::Change, "Change");
    picker.setValue(QDate(2024, 2, 29));
    // A bare QDate is read back as a date and time at midnight.
    EXPECT_EQ(picker.Value().toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    picker.setValue(QDate(2024, 2, 29));
    EXPECT_EQ(log.count("Change"), 1);
    picker.setValue(QVariant());
    EXPECT_TRUE(picker.isNull());
    EXPECT_FALSE(picker.Value().isValid());
    EXPECT_FALSE(picker.editor()->isEnabled());
    EXPECT_EQ(log.count("Change"), 2);
    // Null set over null is no change, so the count stays at 2.
    picker.setValue(QVariant());
    EXPECT_EQ(log.count("Change"), 2);
    picker.setValue(QDateTime(QDate(2024, 3, 1), QTime(13, 5)));
    EXPECT_EQ(picker.date(), QDate(2024, 3, 1));
    EXPECT_EQ(log.count("Change"), 3);
}

// Typing over a part of the date, as a user clicks it: what the box shows is what it
// holds, when the box is left, when a function key (Save) is pressed in it, and when the
// value is read.
TEST(DTPicker, KeepsTheDateTypedIntoIt)
{
    // Each case starts from 17 December 2026 and replaces one part only. The two-digit year 27
    // must land in 2027, not 1927.
    const struct {
        const char* clicked; // the part clicked: "year", "day"
        const char* typed;
        const char* then;    // "read", "leave", "F8"
        QDate kept;
    } cases[] = {
        {"year", "2027", "read", QDate(2027, 12, 17)},
        {"year", "2027", "leave", QDate(2027, 12, 17)},
        {"year", "27", "F8", QDate(2027, 12, 17)},
        {"year", "27", "leave", QDate(2027, 12, 17)},
        {"day", "5", "leave", QDate(2026, 12, 5)},
    };
    for (const auto& c : cases) {
        // The window owns both fields and is rebuilt for each case, so no half-typed text carries
        // over. The extra line edit gives the focus somewhere to go in the "leave" cases.
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* picker = new DTPicker(&window);
        picker->setCustomFormat(QStringLiteral("d MMM yyyy"));
        picker->setFormat(dtpCustom);
        picker->setGeometry(0, 40, 160, 24);
        picker->setValue(QDate(2026, 12, 17));
        window.show();
        QApplication::setActiveWindow(&window);
        // Keys are sent to the focus widget, which exists only while a window of the application
        // is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* line = picker->editor()->findChild<QLineEdit*>();
        ASSERT_TRUE(line);
        const QString shown = line->text();
        const bool year = QLatin1String(c.clicked) == QLatin1String("year");
        // The click is aimed by measuring the shown text. With "17 Dec 2026" the year spans from
        // the width of the first seven characters to the full width, and the day spans from 0 to
        // the width of "17".
        const int from = line->fontMetrics().horizontalAdvance(year ? shown.left(shown.size() - 4) : QString());
        const int to = line->fontMetrics().horizontalAdvance(year ? shown : shown.left(2));
        const QPoint at(2 + (from + to) / 2 + line->textMargins().left(), line->height() / 2);
        QTest::mouseClick(line, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        if (QLatin1String(c.then) == QLatin1String("leave"))
            other->setFocus(Qt::TabFocusReason);
        else if (QLatin1String(c.then) == QLatin1String("F8"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCoreApplication::processEvents();
        EXPECT_EQ(picker->date(), c.kept) << c.clicked << " " << c.typed << " " << c.then << ": " << line->text().toStdString();
    }
}

TEST(DTPicker, CustomFormatInTheOriginalsNotation)
{
    EXPECT_EQ(qtDateTimeFormat("dd/MM/yyyy"), "dd/MM/yyyy");
    EXPECT_EQ(qtDateTimeFormat("hh:mm tt"), "hh:mm AP");
    // A lone y is widened to yy, while tt becomes Qt's AP and quoted text passes through
    // untouched.
    EXPECT_EQ(qtDateTimeFormat("d-MMM-y"), "d-MMM-yy");
    EXPECT_EQ(qtDateTimeFormat("'at' HH"), "'at' HH");
}

TEST(MaskEdBox, MaskConversionAndClipText)
{
    EXPECT_EQ(qtInputMask("##/##/####"), "99/99/9999");
    EXPECT_EQ(qtInputMask(">AA-999"), ">NN-000");
    // An escaped # stays a literal, & becomes X, and a plain N gains a backslash because N has a
    // meaning of its own in a Qt mask.
    EXPECT_EQ(qtInputMask("\\#&N"), "\\#X\\N");
    MaskEdBox box;
    EXPECT_EQ(box.Text(), "");
    box.setMask("##/##/####");
    box.setText("12/05/2024");
    EXPECT_EQ(box.Text(), "12/05/2024");
    EXPECT_EQ(box.ClipText(), "12052024");
    box.setText("12");
    // Unfilled places show as underscores in Text, while ClipText leaves out both them and the
    // slashes.
    EXPECT_EQ(box.Text(), "12/__/____");
    EXPECT_EQ(box.ClipText(), "12");
}

TEST(UpDown, StepsWithinRangeAndWritesTheBuddy)
{
    TextBox copies;
    copies.setText("0");
    UpDown updown;
    updown.setMin(0);
    updown.setMax(9);
    updown.setBuddyControl(&copies);
    int changes = 0;
    QObject::connect(&copies, &TextBox::Change, &copies, [&] { ++changes; });
    updown.stepUp();
    EXPECT_EQ(copies.Text(), "1");
    EXPECT_EQ(changes, 1);
    // The step starts from the buddy's text, not from the last value stepped to: counting on from
    // 1 would give 2 here, but 9 is already the maximum and stays.
    copies.setText("9");  // typed in the box
    updown.stepUp();
    EXPECT_EQ(copies.Text(), "9");
    EXPECT_EQ(updown.Value(), 9);
    copies.setText("0");
    updown.stepDown();
    EXPECT_EQ(copies.Text(), "0");
    EXPECT_EQ(updown.Value(), 0);
    updown.setEnabled(false);
    updown.stepUp();
    EXPECT_EQ(copies.Text(), "0");
}

TEST(ProgressBar, ValueStaysWithinTheRange)
{
    ProgressBar bar;
    bar.setMax(50);
    bar.setValue(25);
    EXPECT_EQ(bar.Value(), 25);
    // Value() is in the program's units and value() is on the bar's own scale, where 25 out of 50,
    // half the range, reads 500.
    EXPECT_EQ(bar.value(), 500);
    bar.setValue(80);
    EXPECT_EQ(bar.Value(), 50);
    bar.setValue(-1);
    EXPECT_EQ(bar.Value(), 0);
}
