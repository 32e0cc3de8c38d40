#pragma once
// Colour numbers as the screens and the server use them: 0x00BBGGRR for a plain colour,
// 0x80000000 + index for a system colour (which follows the desktop's palette). Held in
// a signed 32-bit number, so a system colour is negative, as the shared back colour
// tests expect ("a plain colour is greater than 0").

#include <QColor>
#include <QtGlobal>

namespace controls {

using OleColor = qint32;

constexpr OleColor systemColor(int index) { return OleColor(0x80000000u + quint32(index)); }

// The system colours the screens name.
constexpr OleColor vbScrollBars = systemColor(0);
constexpr OleColor vbDesktop = systemColor(1);
constexpr OleColor vbActiveTitleBar = systemColor(2);
constexpr OleColor vbInactiveTitleBar = systemColor(3);
constexpr OleColor vbMenuBar = systemColor(4);
constexpr OleColor vbWindowBackground = systemColor(5);
constexpr OleColor vbWindowFrame = systemColor(6);
constexpr OleColor vbMenuText = systemColor(7);
constexpr OleColor vbWindowText = systemColor(8);
constexpr OleColor vbTitleBarText = systemColor(9);
constexpr OleColor vbActiveBorder = systemColor(10);
constexpr OleColor vbInactiveBorder = systemColor(11);
constexpr OleColor vbApplicationWorkspace = systemColor(12);
constexpr OleColor vbHighlight = systemColor(13);
constexpr OleColor vbHighlightText = systemColor(14);
constexpr OleColor vbButtonFace = systemColor(15);
constexpr OleColor vbButtonShadow = systemColor(16);
constexpr OleColor vbGrayText = systemColor(17);
constexpr OleColor vbButtonText = systemColor(18);
constexpr OleColor vbInactiveCaptionText = systemColor(19);
constexpr OleColor vb3DHighlight = systemColor(20);
constexpr OleColor vb3DDKShadow = systemColor(21);
constexpr OleColor vb3DLight = systemColor(22);
constexpr OleColor vbInfoText = systemColor(23);
constexpr OleColor vbInfoBackground = systemColor(24);

// Plain colours of the run-time library.
constexpr OleColor vbBlack = 0x000000;
constexpr OleColor vbRed = 0x0000FF;
constexpr OleColor vbGreen = 0x00FF00;
constexpr OleColor vbYellow = 0x00FFFF;
constexpr OleColor vbBlue = 0xFF0000;
constexpr OleColor vbMagenta = 0xFF00FF;
constexpr OleColor vbCyan = 0xFFFF00;
constexpr OleColor vbWhite = 0xFFFFFF;

constexpr bool isSystemColor(OleColor color)
{
    return (quint32(color) & 0xFF000000u) == 0x80000000u;
}

// RGB(r, g, b): components 0 to 255 each (out-of-range values are clamped).
OleColor RGB(int red, int green, int blue);
// The sixteen colours of QBColor(0..15); any other number answers black.
OleColor QBColor(int number);

// The colour a number stands for now (system colours from the application's palette).
// A number that is neither a plain nor a known system colour answers black.
QColor toQColor(OleColor color);
// The plain colour number of a QColor (alpha is dropped).
OleColor fromQColor(const QColor& color);
// The contrast of two colours as the accessibility guidelines count it (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);
// Black or white, whichever reads better on `back`: text on a coloured band.
OleColor readableTextOn(OleColor back);

} // namespace controls
