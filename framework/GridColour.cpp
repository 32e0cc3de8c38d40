/*
 * Restyles a grid that is already filled: it marks the picked row in bold, sets or clears row
 * ticks, finds rows by text, and colours cells by due date, percentage or order status. Fonts and
 * colours go through the grid's current cell, so the styling routines move the current row and
 * column as they work. Row 0 is the header, and the loops over rows start at 1. The choice of
 * colour sits in small functions that touch no grid; the grid routines read the cell, ask them and
 * apply the answer. Due-date and status colouring depend on the run-wide switch g_bColourCoding,
 * percentage colouring does not.
 */
#include "framework/GridColour.h"

#include "controls/FlexGrid.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace {

bool validColumn(const controls::FlexGrid& grid, long column)
{
    return column >= 0 && column < grid.Cols();
}

// Every cell of `row` restyled through the current cell, as the grid styles cells;
// the current cell ends in the row's last column. A row the grid does not have is
// left alone rather than restyling whatever row is current.
template <class Style>
void restyleRow(controls::FlexGrid& grid, long row, Style&& style)
{
    if (row < 0 || row >= grid.Rows())
        return;
    grid.setRow(int(row));
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCol(c);
        style();
    }
}

} // namespace

namespace framework {

bool percentColour(long value, controls::OleColor* colour)
{
    // 50 and 90 must leave here, because the chain below has no gap for them: 50 would fall
    // through to the orange branch and 90 to the magenta one. On false, *colour is not written.
    if (value < 0 || value == 50 || value == 90)
        return false;
    if (value == 0)
        *colour = kGridLightGreen;
    else if (value < 50)
        *colour = kGridLightYellow;
    else if (value < 90)
        *colour = kGridLightOrange;
    else if (value < 110)
        *colour = kGridLightMagenta;
    else
        *colour = kGridLightRed;
    return true;
}

bool orderStatusColour(const QString& status, controls::OleColor* colour)
{
    struct Entry { const char* status; controls::OleColor colour; };
    static const Entry table[] = {
        {"DATA ENTRY", kGridLightCyan}, {"ASN ENTRY", kGridLightCyan},
        {"WAITING", kGridLightGreen},   {"BACK ORDER", kGridLightRed},
        {"PICKING", kGridLightYellow},  {"CHECK IN", kGridLightYellow},
        {"PICKED", kGridLightBlue},     {"PUTAWAY", kGridLightBlue},
        {"CLOSED", kGridLightMagenta},  {"CANCELLED", kGridGrey},
    };
    // The status must match an entry exactly; an unlisted one leaves *colour unwritten, so the
    // caller has to test the answer before using it.
    for (const Entry& entry : table) {
        if (status == QLatin1String(entry.status)) {
            *colour = entry.colour;
            return true;
        }
    }
    return false;
}

controls::OleColor rowColourOfWord(const QString& word)
{
    if (word == QLatin1String("BLUE"))
        return kGridLightBlue;
    if (word == QLatin1String("GREEN") || word == QLatin1String("AVAIL") || word == QLatin1String("AVAILABLE"))
        return kGridLightGreen;
    // These words take the controls' grey-text colour, not the kGridGrey used as a background for
    // cancelled orders.
    if (word == QLatin1String("GREY") || word == QLatin1String("DISABLED") || word == QLatin1String("INACTIVE"))
        return controls::vbGrayText;
    if (word == QLatin1String("RED") || word == QLatin1String("BLOCKED"))
        return kGridLightRed;
    // An empty or unknown word also ends here, so a row coloured earlier can be set back to black
    // with one.
    return kGridBlack;
}

} // namespace framework

long Grid_Select_Row(long previousRow, controls::FlexGrid& grid)
{
    // Read before any restyling, which moves the current row away from the user's pick.
    const long picked = grid.RowSel();
    if (grid.Rows() < 1) {
        platform::ui().msgBox(QStringLiteral("Invalid Selection - Grid is Empty."),
                              platform::vbCritical | platform::vbOKOnly, g_sAppTitle);
        return 0;
    }
    if (previousRow > 0) {
        grid.setRedraw(false);
        // After a reload the old row may be gone: with previousRow 12 and 5 rows left, row 1 is
        // set to normal type instead. If only the header is left, restyleRow skips it.
        const long row = previousRow < grid.Rows() ? previousRow : 1;
        restyleRow(grid, row, [&] { grid.setCellFontBold(false); });
        grid.setRedraw(true);
    }
    grid.setRedraw(false);
    // Bold is set after the previous row was cleared, so picking the same row twice leaves it
    // bold.
    restyleRow(grid, picked, [&] { grid.setCellFontBold(true); });
    grid.fitColumnsToText(int(picked), int(picked));
    grid.setRedraw(true);
    grid.Refresh();
    return picked;
}

void Set_Grid_Row_Bold(controls::FlexGrid& grid, long row, bool bold)
{
    if (row <= 0)
        return;
    // The row is put back from this at the end; the current column is not, and stays on the last
    // one.
    const int kept = grid.RowSel();
    grid.setRedraw(false);
    restyleRow(grid, row, [&] { grid.setCellFontBold(bold); });
    if (bold)
        grid.fitColumnsToText(int(row), int(row));
    grid.setRow(kept);
    grid.setRedraw(true);
    grid.Refresh();
}

void Set_Grid_Row_Colour(controls::FlexGrid& grid, long row, const QString& colourWord)
{
    const controls::OleColor colour = framework::rowColourOfWord(colourWord);
    if (row <= 0)
        return;
    const int kept = grid.RowSel();
    grid.setRedraw(false);
    restyleRow(grid, row, [&] { grid.setCellForeColor(colour); });
    grid.setRow(kept);
    grid.setRedraw(true);
    grid.Refresh();
}

void Grid_Unselect_All(controls::FlexGrid& grid)
{
    grid.setCol(0);
    const int rows = grid.Rows();
    for (int r = 1; r < rows; ++r)
        grid.setTextMatrix(r, 0, QStringLiteral("N"));
    // Leaves the current cell in the tick column of the last data row.
    if (rows >= 2)
        grid.setRow(rows - 1);
}

// Ticks are added, not moved: rows already at "Y" stay so, and Grid_Unselect_All has to run first
// where one tick is wanted. An unknown key changes nothing.
void Grid_Select_Key(controls::FlexGrid& grid, const QString& key)
{
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 1) == key) {
            grid.setTextMatrix(r, 0, QStringLiteral("Y"));
            return;
        }
    }
}

bool Grid_Column_Has(controls::FlexGrid& grid, const QString& text, long column)
{
    return Grid_Find_Row(text, grid, column) > 0;
}

long Grid_Find_Row(const QString& text, controls::FlexGrid& grid, long column)
{
    if (!validColumn(grid, column))
        return 0;
    // Starting below the header keeps a column title from matching and leaves 0 free to mean "not
    // found".
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, int(column)) == text)
            return r;
    return 0;
}

void Grid_Colour_Due_Dates(controls::FlexGrid& grid, long dateColumn, long statusColumn, short days)
{
    if (!g_bColourCoding || !validColumn(grid, dateColumn))
        return;
    const QDateTime today(platform::today(), QTime(0, 0));
    grid.setCol(int(dateColumn));
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.setRow(r);
        const QString text = grid.TextMatrix(r, int(dateColumn));
        if (!vb::IsDate(text))
            continue;
        // A date of three days ago falls due today with days = 3 (green), is overdue with days = 2
        // (magenta) and still to come with days = 5 (cyan).
        const QDateTime due = vb::CDate(text).addDays(days);
        const QString status = grid.TextMatrix(r, int(statusColumn));
        if (status == QLatin1String("CANCELLED") || status == QLatin1String("CLOSED"))
            continue;
        if (due == today)
            grid.setCellBackColor(framework::kGridLightGreen);
        else if (due > today)
            grid.setCellBackColor(framework::kGridLightCyan);
        else
            grid.setCellBackColor(framework::kGridLightMagenta);
    }
}

void Grid_Colour_Percent_Column(controls::FlexGrid& grid, long column)
{
    if (grid.Rows() < 2 || !validColumn(grid, column))
        return;
    grid.setCol(int(column));
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.setRow(r);
        // Far beyond 110 it is all the same colour; keep the number within range.
        const double number = std::clamp(vb::Round(vb::Val(grid.TextMatrix(r, int(column)))), -1.0, 1e9);
        // The lower bound turns any negative into -1, which percentColour leaves uncoloured, and
        // both bounds fit a 32-bit long. Rounding comes first, so "49.6" becomes 50 and keeps its
        // colour.
        const long value = long(number);
        controls::OleColor colour = 0;
        if (framework::percentColour(value, &colour))
            grid.setCellBackColor(colour);
    }
}

void Grid_Colour_Order_Status(controls::FlexGrid& grid, double statusColumn)
{
    if (!g_bColourCoding || grid.Cols() < 1)
        return;
    const int column = int(vb::CLng(statusColumn));
    // The colour goes to column 0 while the status is read from its own column; a status without a
    // colour leaves the cell as it was.
    grid.setCol(0);
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.setRow(r);
        controls::OleColor colour = 0;
        if (framework::orderStatusColour(grid.TextMatrix(r, column), &colour))
            grid.setCellBackColor(colour);
    }
}
