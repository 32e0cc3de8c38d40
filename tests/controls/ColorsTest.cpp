/*
 * Checks that colour numbers holding red in the low byte convert to and from QColor, that QBColor
 * maps its indexes, and that system colours resolve through the application's palette.
 */
#include "controls/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace controls;

TEST(Colors, PlainNumbersAreBlueGreenRed)
{
    EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(toQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(toQColor(RGB(255, 192, 128)), QColor(255, 192, 128));
    // 255, 192, 128 is FF, C0, 80 in hex; with red lowest, the number reads 0x80C0FF.
    EXPECT_EQ(fromQColor(QColor(255, 192, 128)), 0x80C0FF);
}

TEST(Colors, QBColorTable)
{
    EXPECT_EQ(QBColor(0), 0x000000);
    EXPECT_EQ(QBColor(4), 0x000080);
    EXPECT_EQ(QBColor(7), 0xC0C0C0);
    EXPECT_EQ(QBColor(12), 0x0000FF);
    EXPECT_EQ(QBColor(15), 0xFFFFFF);
    // Just past either end of 0 to 15, the result is black.
    EXPECT_EQ(QBColor(16), vbBlack);
    EXPECT_EQ(QBColor(-1), vbBlack);
}

TEST(Colors, SystemColoursAreNegativeAndFollowThePalette)
{
    EXPECT_LT(vbButtonFace, 0);
    EXPECT_TRUE(isSystemColor(vbInfoBackground));
    EXPECT_FALSE(isSystemColor(vbWhite));
    // Expected values come from the running palette, so no theme's colours are fixed here.
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(toQColor(vbWindowBackground), palette.color(QPalette::Base));
    EXPECT_EQ(toQColor(vbButtonFace), palette.color(QPalette::Window));
    EXPECT_EQ(toQColor(vbInfoBackground), palette.color(QPalette::ToolTipBase));
    // The set top bit makes the signed number negative; the cast compares the raw bits.
    EXPECT_EQ(quint32(vbButtonShadow), 0x80000010u);
}
