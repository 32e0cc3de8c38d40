/*
 * Turns colour numbers into Qt colours and back, and picks black or white text by contrast.
 * toQColor decides whether a number is a system index, a plain colour or neither. System indexes
 * are looked up in the application's palette at each call, so a QColor kept by a caller does not
 * follow a later palette change. readableTextOn goes through the same conversion before it
 * measures contrast.
 */
#include "controls/Colors.h"

#include <cmath>

#include <QGuiApplication>
#include <QPalette>

namespace controls {

// Clamping keeps a component from spilling into its neighbour's byte: RGB(300, -5, 16) gives
// 0x1000FF. The top byte stays zero, so the result is never negative.
OleColor RGB(int red, int green, int blue)
{
    auto clamp = [](int v) { return quint32(std::clamp(v, 0, 255)); };
    return OleColor(clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16));
}

OleColor QBColor(int number)
{
    // Entries are in 0x00BBGGRR order, red in the low byte: entry 12, 0x0000FF, equals vbRed.
    static constexpr quint32 table[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    if (number < 0 || number > 15)
        return vbBlack;
    return OleColor(table[number]);
}

namespace {

QColor systemQColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0: return palette.color(QPalette::Button);                 // scroll bars
    case 1: return palette.color(QPalette::Dark);                   // desktop
    case 2: return palette.color(QPalette::Active, QPalette::Highlight);
    case 3: return palette.color(QPalette::Inactive, QPalette::Highlight);
    case 4: return palette.color(QPalette::Window);                 // menu bar
    case 5: return palette.color(QPalette::Base);                   // window background
    case 6: return palette.color(QPalette::Shadow);                 // window frame
    case 7: return palette.color(QPalette::WindowText);             // menu text
    case 8: return palette.color(QPalette::Text);                   // window text
    case 9: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 10: return palette.color(QPalette::Mid);                   // active border
    case 11: return palette.color(QPalette::Midlight);              // inactive border
    case 12: return palette.color(QPalette::Dark);                  // MDI workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    // The button face is the face of forms and frames: Qt's window colour, so that a
    // form's controls and the form itself match.
    case 15: return palette.color(QPalette::Window);                // button face
    case 16: return palette.color(QPalette::Mid);                   // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Inactive, QPalette::WindowText);
    case 20: return palette.color(QPalette::Light);                 // 3-D highlight
    case 21: return palette.color(QPalette::Shadow);                // 3-D dark shadow
    case 22: return palette.color(QPalette::Midlight);              // 3-D light
    case 23: return palette.color(QPalette::ToolTipText);           // info text
    case 24: return palette.color(QPalette::ToolTipBase);           // info background
    default: return QColor(Qt::black);
    }
}

} // namespace

QColor toQColor(OleColor color)
{
    const quint32 value = quint32(color);
    // This test must come first: a system colour's top byte is 0x80, so the next test would turn
    // it black. 0x8000000F yields index 15, the button face.
    if (isSystemColor(color))
        return systemQColor(int(value & 0xFFFFu));
    if (value & 0xFF000000u)
        return QColor(Qt::black);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

OleColor fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Taking the larger over the smaller makes the arguments interchangeable. The 0.05 keeps the
    // divisor above zero: black and white give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

OleColor readableTextOn(OleColor back)
{
    const QColor colour = toQColor(back);
    // A tie goes to black. Pure blue has luminance 0.0722, so black scores about 2.4 and white
    // about 8.6, and white is chosen.
    return contrastRatio(colour, Qt::black) >= contrastRatio(colour, Qt::white) ? vbBlack : vbWhite;
}

} // namespace controls
