#pragma once
// Row picking, ticks and colours on a loaded grid (Grid.h): the row the user picked is
// shown in bold; grids whose rows are ticked one by one hold "Y"/"N" in column 0 and the
// row's key in column 1; cells are coloured by due date, order status or percentage.
// Texts compare exactly (letter case and blanks count).

#include "controls/Colors.h"

#include <QString>

namespace controls { class FlexGrid; }

// Shows the grid's picked row (RowSel) in bold and the previous one (row 1 when the
// grid no longer has it) in normal type; answers the picked row, or 0 with a message
// for a grid without any row.
long Grid_Select_Row(long previousRow, controls::FlexGrid& grid);
// Every cell of `row` bold or not (nothing for a row of 0 or less); the current row
// stays where it was.
void Set_Grid_Row_Bold(controls::FlexGrid& grid, long row, bool bold);
// Text colour of every cell of `row` by colour word ("BLUE", "GREEN"/"AVAIL"/
// "AVAILABLE", "GREY"/"DISABLED"/"INACTIVE", "RED"/"BLOCKED"; any other word black).
void Set_Grid_Row_Colour(controls::FlexGrid& grid, long row, const QString& colourWord);

// The tick column: every data row "N"; the first row whose key (column 1) is `key`
// "Y".
void Grid_Unselect_All(controls::FlexGrid& grid);
void Grid_Select_Key(controls::FlexGrid& grid, const QString& key);
// Whether a data row holds `text` in `column`; the first such row (0 when none).
bool Grid_Column_Has(controls::FlexGrid& grid, const QString& text, long column);
long Grid_Find_Row(const QString& text, controls::FlexGrid& grid, long column);

// With colour coding on: the date cell of every open row by its due date (the date
// plus `days`) against today: due today light green, later light cyan, earlier light
// magenta. Cancelled and closed rows, and cells that are no date, keep their colour.
void Grid_Colour_Due_Dates(controls::FlexGrid& grid, long dateColumn, long statusColumn, short days);
// The cells of `column` by the whole number they start with: 0 light green, 1 to 49
// light yellow, 51 to 89 light orange, 91 to 109 light magenta, 110 and above light
// red; below 0, 50 and 90 unchanged. Regardless of colour coding.
void Grid_Colour_Percent_Column(controls::FlexGrid& grid, long column);
// With colour coding on: column 0 of every row by the order status in `statusColumn`.
void Grid_Colour_Order_Status(controls::FlexGrid& grid, double statusColumn);

namespace framework {

// The colours of the routines above (0x00BBGGRR).
constexpr controls::OleColor kGridGrey = 0x808080;          // 128, 128, 128
constexpr controls::OleColor kGridLightBlue = 0xFF0000;     // 0, 0, 255
constexpr controls::OleColor kGridLightGreen = 0x00FF00;    // 0, 255, 0
constexpr controls::OleColor kGridLightCyan = 0xFFFF00;     // 0, 255, 255
constexpr controls::OleColor kGridLightRed = 0x0000FF;      // 255, 0, 0
constexpr controls::OleColor kGridLightMagenta = 0xFF00FF;  // 255, 0, 255
constexpr controls::OleColor kGridLightYellow = 0x00FFFF;   // 255, 255, 0
constexpr controls::OleColor kGridLightOrange = 0x80C0FF;   // 255, 192, 128
constexpr controls::OleColor kGridBlack = 0x000000;

// The background of a percentage; false when the cell keeps its colour.
bool percentColour(long value, controls::OleColor* colour);
// The background of an order status; false when the status has none.
bool orderStatusColour(const QString& status, controls::OleColor* colour);
// The text colour of a colour word.
controls::OleColor rowColourOfWord(const QString& word);

} // namespace framework
