#pragma once
// The run-wide values of the screen: its size and the scales of form scaling, the
// signed-on user's font, the main window's colour and menu side, and the time of the last
// activity. Read by form scaling, the grids' layouts and the shell; the screens' own
// values are in Globals.h. resetGlobals() resets these too.

#include <QDateTime>
#include <QString>

// Activity and geometry.
extern QDateTime g_dtLastActivity;
extern long g_nMinutesInactive;     // "MINUTE INACTIVE": idle minutes before log-out
extern long g_nScreenWidth;
extern long g_nScreenHeight;
extern double g_dScaleX;
extern double g_dScaleY;
extern double g_dScale;
extern double g_dGridColScale;
extern double g_dGridRowScale;
extern long g_nBackColour;          // a colour number (0x00BBGGRR)
extern long g_nGridRowHeight;       // twips
extern bool g_bResizeForm;
extern bool g_bResizeGrid;
extern bool g_bColourCoding;
// The menu pane stands on the left (settings "MENUPOSITION"); false before the first
// sign-on.
extern bool g_bMenuLeft;

// The signed-on user's font.
extern QString g_sFontName;
extern int g_nFontSize;
extern int g_nCharSet;
