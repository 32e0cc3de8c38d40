/*
 * Checks the grid helpers that mark rows bold, tick them, find keys and colour cells by
 * percentage, order status or due date. Each test fills a FlexGrid below one header row, calls a
 * helper and reads the cells back, so data row n of a table of cases sits in grid row n with the
 * header at 0. Reading a cell's style moves the grid's current cell, so a check of the current row
 * has to come before such a read. The status and due date colours also depend on the global
 * g_bColourCoding, which the percentage colours ignore.
 */
#include "controls/FlexGrid.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GridColour.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

using controls::FlexGrid;
using controls::OleColor;
namespace fw = framework;

namespace {

// A grid with a header row and the given data rows (tab-separated).
void fill(FlexGrid& grid, int cols, const QStringList& rows)
{
    // Shrinking to one row drops the old data rows, so the same grid can be filled again; AddItem
    // then appends from row 1 on.
    grid.setRows(1);
    grid.setCols(cols);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (const QString& row : rows)
        grid.AddItem(row);
}

// Whether every cell of a row is bold, and whether any is.
bool rowBold(FlexGrid& grid, int row, bool all)
{
    // The loop leaves the current cell at the last column of the row it examined. For a grid
    // without columns, "every" would stay true and "any" false.
    bool any = false;
    bool every = true;
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setRow(row);
        grid.setCol(c);
        any = any || grid.CellFontBold();
        every = every && grid.CellFontBold();
    }
    return all ? every : any;
}

// Cell colours are read through the current cell, so this moves the selection and does not put it
// back.
OleColor backOf(FlexGrid& grid, int row, int col)
{
    grid.setRow(row);
    grid.setCol(col);
    return grid.CellBackColor();
}

OleColor foreOf(FlexGrid& grid, int row, int col)
{
    grid.setRow(row);
    grid.setCol(col);
    return grid.CellForeColor();
}

QStringList column(const FlexGrid& grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

} // namespace

// Grid_Select_Row keeps no memory of its own here: it returns the row it made bold, and the caller
// hands that back as the previous row next time. Row 3 is picked first, then 5, and 3 becomes
// plain.
TEST(GridSelectRow, PickedRowBoldPreviousPlain)
{
    FlexGrid grid;
    fill(grid, 3, {"a", "b", "c", "d", "e", "f"});
    grid.setRow(3);
    long previous = Grid_Select_Row(0, grid);
    EXPECT_EQ(previous, 3);
    grid.setRow(5);
    previous = Grid_Select_Row(previous, grid);
    EXPECT_EQ(previous, 5);
    EXPECT_TRUE(rowBold(grid, 5, true));
    EXPECT_FALSE(rowBold(grid, 3, false));

    // Reloaded with two data rows: the previous row no longer exists, row 1 is cleared.
    fill(grid, 3, {"x", "y"});
    // The remembered row is 5 but the grid now ends at row 2. Row 1 gets a bold cell beforehand so
    // that its clearing can be seen.
    grid.setRow(1);
    grid.setCol(0);
    grid.setCellFontBold(true);
    grid.setRow(2);
    EXPECT_EQ(Grid_Select_Row(previous, grid), 2);
    EXPECT_FALSE(rowBold(grid, 1, false));
    EXPECT_TRUE(rowBold(grid, 2, true));
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// A grid with only its header returns 0 silently, while a grid with no rows at all returns 0 and
// shows the error message.
TEST(GridSelectRow, EmptyGrids)
{
    FlexGrid grid;
    fill(grid, 2, {});
    grid.setRow(0);
    EXPECT_EQ(Grid_Select_Row(0, grid), 0);
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty()) << "a header row is not empty";

    grid.setRows(0);
    EXPECT_EQ(Grid_Select_Row(2, grid), 0);
    ASSERT_EQ(testsupport::scriptedUi().prompts(), QStringList{"Invalid Selection - Grid is Empty."});
    EXPECT_EQ(testsupport::scriptedUi().messages().first().style, 16);
}

TEST(GridRowStyle, BoldAndColourKeepTheCurrentRow)
{
    FlexGrid grid;
    fill(grid, 2, {"a", "b", "c"});
    grid.setRow(1);
    Set_Grid_Row_Bold(grid, 3, true);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(rowBold(grid, 3, true));
    // Row 0 is the header, and a request to make it bold changes nothing.
    Set_Grid_Row_Bold(grid, 0, true);
    EXPECT_FALSE(rowBold(grid, 0, false));

    struct Case { const char* word; OleColor colour; };
    const Case cases[] = {
        {"BLUE", fw::kGridLightBlue}, {"GREEN", fw::kGridLightGreen}, {"AVAIL", fw::kGridLightGreen},
        {"AVAILABLE", fw::kGridLightGreen}, {"GREY", controls::vbGrayText},
        {"DISABLED", controls::vbGrayText}, {"INACTIVE", controls::vbGrayText},
        {"RED", fw::kGridLightRed}, {"BLOCKED", fw::kGridLightRed}, {"BLACK", fw::kGridBlack},
        {"", fw::kGridBlack}, {"red", fw::kGridBlack},
    };
    for (const Case& c : cases) {
        // foreOf leaves the grid on row 2, so the current row is set again for each word;
        // otherwise the check that it stays at 1 would fail from the second word on.
        grid.setRow(1);
        // Words are matched with their case: "red" falls back to black, as does an empty word.
        Set_Grid_Row_Colour(grid, 2, QString::fromLatin1(c.word));
        EXPECT_EQ(grid.Row(), 1) << c.word;
        EXPECT_EQ(foreOf(grid, 2, 0), c.colour) << c.word;
        EXPECT_EQ(foreOf(grid, 2, 1), c.colour) << c.word;
    }
}

TEST(GridTicks, UnselectSelectFind)
{
    FlexGrid grid;
    fill(grid, 3, {"Y\tK1\tone", "Y\tK2\ttwo", "N\tK2\tthree", "Y\tk3\tfour"});
    Grid_Unselect_All(grid);
    EXPECT_EQ(column(grid, 0), (QStringList{"N", "N", "N", "N"}));
    // Unticking walks through the rows and leaves the current cell on the last one, in column 0.
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 0);

    // K2 stands in rows 2 and 3, but only the first match is ticked. K3 ticks nothing because the
    // grid holds "k3" and case counts.
    Grid_Select_Key(grid, QStringLiteral("K2"));
    Grid_Select_Key(grid, QStringLiteral("K3"));
    EXPECT_EQ(column(grid, 0), (QStringList{"N", "Y", "N", "N"}));

    // The result is a row number, with 0 for no match; that is the header row, so it cannot be
    // mistaken for data.
    EXPECT_EQ(Grid_Find_Row(QStringLiteral("K2"), grid, 1), 2);
    EXPECT_EQ(Grid_Find_Row(QStringLiteral("k2"), grid, 1), 0);
    EXPECT_TRUE(Grid_Column_Has(grid, QStringLiteral("four"), 2));
    EXPECT_FALSE(Grid_Column_Has(grid, QStringLiteral("four "), 2));

    fill(grid, 3, {});
    // An empty key in a grid without data finds nothing, so the header is not searched.
    EXPECT_EQ(Grid_Find_Row(QString(), grid, 0), 0);
    EXPECT_FALSE(Grid_Column_Has(grid, QString(), 0));
}

// The colours form bands with gaps: 50 and 90 stay plain between their neighbours, and so do -5
// and 49.5. Text is read by its leading number, so "  75 %" counts as 75, while "" and "n/a" count
// as 0 and turn green.
TEST(GridColours, PercentColumn)
{
    struct Case { const char* text; bool coloured; OleColor colour; };
    const Case cases[] = {
        {"0", true, fw::kGridLightGreen},   {"49", true, fw::kGridLightYellow},
        {"50", false, 0},                   {"51", true, fw::kGridLightOrange},
        {"89", true, fw::kGridLightOrange}, {"90", false, 0},
        {"91", true, fw::kGridLightMagenta}, {"109", true, fw::kGridLightMagenta},
        {"110", true, fw::kGridLightRed},   {"-5", false, 0},
        {"", true, fw::kGridLightGreen},    {"49.5", false, 0},
        {"  75 %", true, fw::kGridLightOrange}, {"n/a", true, fw::kGridLightGreen},
    };
    FlexGrid grid;
    QStringList rows;
    for (const Case& c : cases)
        rows << QStringLiteral("L\t") + QString::fromLatin1(c.text);
    fill(grid, 2, rows);
    // The plain colour is taken before any colouring, as the reference for cells that must stay
    // untouched.
    const OleColor plain = backOf(grid, 1, 1);
    g_bColourCoding = false; // the percentage colouring does not ask
    Grid_Colour_Percent_Column(grid, 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(backOf(grid, i + 1, 1), c.coloured ? c.colour : plain) << "'" << c.text << "'";
        EXPECT_EQ(backOf(grid, i + 1, 0), plain);
    }
}

// The status is read from the column passed in, but the colour goes to column 0. Matching is
// exact, so "waiting" and "WAITING " with a trailing blank stay plain.
TEST(GridColours, OrderStatus)
{
    struct Case { const char* status; bool coloured; OleColor colour; };
    const Case cases[] = {
        {"DATA ENTRY", true, fw::kGridLightCyan}, {"ASN ENTRY", true, fw::kGridLightCyan},
        {"WAITING", true, fw::kGridLightGreen},   {"BACK ORDER", true, fw::kGridLightRed},
        {"PICKING", true, fw::kGridLightYellow},  {"CHECK IN", true, fw::kGridLightYellow},
        {"PICKED", true, fw::kGridLightBlue},     {"PUTAWAY", true, fw::kGridLightBlue},
        {"CLOSED", true, fw::kGridLightMagenta},  {"CANCELLED", true, fw::kGridGrey},
        {"waiting", false, 0},                    {"WAITING ", false, 0},
        {"SHIPPED", false, 0},
    };
    FlexGrid grid;
    QStringList rows;
    for (const Case& c : cases)
        rows << QStringLiteral("ORD\tx\t") + QString::fromLatin1(c.status);
    fill(grid, 3, rows);
    const OleColor plain = backOf(grid, 1, 0);

    // This first pass needs the flag to be off and has to come first, since colours set by the
    // other pass would hide whether it did nothing.
    Grid_Colour_Order_Status(grid, 2.0);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(backOf(grid, i + 1, 0), plain) << "colour coding is off";

    g_bColourCoding = true;
    Grid_Colour_Order_Status(grid, 2.0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(backOf(grid, i + 1, 0), c.coloured ? c.colour : plain) << c.status;
        EXPECT_EQ(backOf(grid, i + 1, 2), plain);
    }
}

TEST(GridColours, DueDates)
{
    // The clock is pinned because the colours depend on today's date.
    const QDate today(2024, 6, 14);
    platform::setTestNow(QDateTime(today, QTime(10, 30)));
    struct Case { QString date; const char* status; short days; bool coloured; OleColor colour; };
    // The days are added to the due date before it is compared with today: two days ago plus 2 is
    // today and green, plus 1 is yesterday and magenta. Today at 9:00 counts as later than today,
    // although the clock says 10:30, because the comparison is with the start of the day. CLOSED
    // and CANCELLED orders stay plain, but "closed" does not match.
    const Case cases[] = {
        {vb::CStr(today), "OPEN", 0, true, fw::kGridLightGreen},
        {vb::CStr(today.addDays(1)), "OPEN", 0, true, fw::kGridLightCyan},
        {vb::CStr(today.addDays(-1)), "OPEN", 0, true, fw::kGridLightMagenta},
        {vb::CStr(today.addDays(-2)), "OPEN", 2, true, fw::kGridLightGreen},
        {vb::CStr(today.addDays(-2)), "OPEN", 1, true, fw::kGridLightMagenta},
        {vb::CStr(QDateTime(today, QTime(9, 0))), "OPEN", 0, true, fw::kGridLightCyan},
        {vb::CStr(today.addDays(-1)), "CLOSED", 0, false, 0},
        {vb::CStr(today.addDays(-1)), "CANCELLED", 0, false, 0},
        {vb::CStr(today.addDays(-1)), "closed", 0, true, fw::kGridLightMagenta},
        {QStringLiteral("not a date"), "OPEN", 0, false, 0},
        {QString(), "OPEN", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toStdString() + " " + c.status + " +" + std::to_string(c.days));
        // A new grid for each case keeps colours from carrying over, so the plain colour read
        // below is the untouched one.
        FlexGrid grid;
        fill(grid, 3, {QStringLiteral("ORD\t%1\t%2").arg(c.date, QString::fromLatin1(c.status))});
        const OleColor plain = backOf(grid, 1, 1);
        g_bColourCoding = false;
        Grid_Colour_Due_Dates(grid, 1, 2, c.days);
        EXPECT_EQ(backOf(grid, 1, 1), plain);
        g_bColourCoding = true;
        Grid_Colour_Due_Dates(grid, 1, 2, c.days);
        EXPECT_EQ(backOf(grid, 1, 1), c.coloured ? c.colour : plain);
        EXPECT_EQ(backOf(grid, 1, 0), plain);
    }
}
