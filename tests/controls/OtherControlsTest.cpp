#include "controls/DTPicker.h"
#include "controls/MaskEdBox.h"
#include "controls/ProgressBar.h"
#include "controls/TextBox.h"
#include "controls/UpDown.h"
#include "tests/controls/EventCounter.h"

#include <QDateTimeEdit>
#include <gtest/gtest.h>

using namespace controls;
using controlstest::EventLog;

TEST(DTPicker, HoldsADateOrNothing)
{
    DTPicker picker;
    picker.setCheckBox(true);
    EventLog log;
    log.watch(&picker, &DTPicker::Change, "Change");
    picker.setValue(QDate(2024, 2, 29));
    EXPECT_EQ(picker.Value().toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    picker.setValue(QDate(2024, 2, 29));
    EXPECT_EQ(log.count("Change"), 1);
    picker.setValue(QVariant());
    EXPECT_TRUE(picker.isNull());
    EXPECT_FALSE(picker.Value().isValid());
    EXPECT_FALSE(picker.editor()->isEnabled());
    EXPECT_EQ(log.count("Change"), 2);
    picker.setValue(QVariant());
    EXPECT_EQ(log.count("Change"), 2);
    picker.setValue(QDateTime(QDate(2024, 3, 1), QTime(13, 5)));
    EXPECT_EQ(picker.date(), QDate(2024, 3, 1));
    EXPECT_EQ(log.count("Change"), 3);
}

TEST(DTPicker, CustomFormatInTheOriginalsNotation)
{
    EXPECT_EQ(qtDateTimeFormat("dd/MM/yyyy"), "dd/MM/yyyy");
    EXPECT_EQ(qtDateTimeFormat("hh:mm tt"), "hh:mm AP");
    EXPECT_EQ(qtDateTimeFormat("d-MMM-y"), "d-MMM-yy");
    EXPECT_EQ(qtDateTimeFormat("'at' HH"), "'at' HH");
}

TEST(MaskEdBox, MaskConversionAndClipText)
{
    EXPECT_EQ(qtInputMask("##/##/####"), "99/99/9999");
    EXPECT_EQ(qtInputMask(">AA-999"), ">NN-000");
    EXPECT_EQ(qtInputMask("\\#&N"), "\\#X\\N");
    MaskEdBox box;
    EXPECT_EQ(box.Text(), "");
    box.setMask("##/##/####");
    box.setText("12/05/2024");
    EXPECT_EQ(box.Text(), "12/05/2024");
    EXPECT_EQ(box.ClipText(), "12052024");
    box.setText("12");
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
    EXPECT_EQ(bar.value(), 500);
    bar.setValue(80);
    EXPECT_EQ(bar.Value(), 50);
    bar.setValue(-1);
    EXPECT_EQ(bar.Value(), 0);
}
