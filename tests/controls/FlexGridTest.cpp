#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "tests/controls/EventCounter.h"
#include "tests/support/GridCellClick.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace controls;
using controlstest::EventLog;

namespace {

// A grid laid out as the grid loader leaves it: a title row, `cols` columns.
struct TitledGrid : ::testing::Test {
    FlexGrid grid;
    void layout(int cols)
    {
        grid.setCols(cols);
        grid.setRows(1);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(0, c, QStringLiteral("T%1").arg(c));
    }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        return cells;
    }
};

} // namespace

TEST_F(TitledGrid, StartsAsTheOriginalDoes)
{
    FlexGrid fresh;
    EXPECT_EQ(fresh.Rows(), 2);
    EXPECT_EQ(fresh.Cols(), 2);
    EXPECT_EQ(fresh.FixedRows(), 1);
    EXPECT_EQ(fresh.FixedCols(), 1);
    EXPECT_EQ(fresh.Row(), 1);
    EXPECT_EQ(fresh.Col(), 1);
}

TEST_F(TitledGrid, TextArrayIndexIsRowTimesColsPlusCol)
{
    layout(3);
    grid.setRows(3);
    grid.setTextArray(2 * 3 + 1, "r2c1");
    EXPECT_EQ(grid.TextMatrix(2, 1), "r2c1");
    grid.setTextMatrix(1, 2, "r1c2");
    EXPECT_EQ(grid.TextArray(1 * 3 + 2), "r1c2");
    EXPECT_EQ(grid.TextArray(0), "T0");
    // Beyond the last cell: nothing read, nothing stored.
    grid.setTextArray(9, "x");
    EXPECT_EQ(grid.TextArray(9), "");
    EXPECT_EQ(grid.TextArray(-1), "");
    grid.setRow(2);
    grid.setCol(1);
    EXPECT_EQ(grid.Text(), "r2c1");
}

TEST_F(TitledGrid, AddItemSplitsTabsAndInsertsAtIndex)
{
    layout(3);
    grid.AddItem("a\tb\tc\textra");
    grid.AddItem("");
    grid.AddItem("x\ty", 1);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(row(0), QStringList({"T0", "T1", "T2"}));
    EXPECT_EQ(row(1), QStringList({"x", "y", ""}));
    EXPECT_EQ(row(2), QStringList({"a", "b", "c"}));
    EXPECT_EQ(row(3), QStringList({"", "", ""}));
    grid.AddItem("no", 9);  // beyond Rows: nothing
    EXPECT_EQ(grid.Rows(), 4);
    grid.AddItem("end", 4);  // at Rows: appended
    EXPECT_EQ(grid.TextMatrix(4, 0), "end");
}

// The current cell leaves the title row for the first data row once there is one, in
// whichever way the rows came.
TEST_F(TitledGrid, FirstDataRowBecomesCurrent)
{
    layout(2);
    EXPECT_EQ(grid.Row(), 0);
    grid.AddItem("a\tb");
    EXPECT_EQ(grid.Row(), 1);

    layout(2);
    grid.setRows(1);
    grid.setRow(0);
    grid.loadRows({{"a", "b"}, {"c", "d"}});
    EXPECT_EQ(grid.Row(), 1);
    grid.setRow(0); // code may still stand on the title row
    EXPECT_EQ(grid.Row(), 0);
}

TEST_F(TitledGrid, RowsCutAndExtend)
{
    layout(2);
    grid.AddItem("1\tone");
    grid.AddItem("2\ttwo");
    grid.setRow(2);
    grid.setCol(1);
    grid.setCellFontBold(true);
    grid.setRows(2);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Row(), 1);  // the current row moved back within the grid
    grid.setRows(3);
    EXPECT_EQ(row(2), QStringList({"", ""}));  // empty again, no style left
    grid.setRow(2);
    EXPECT_FALSE(grid.CellFontBold());
    EXPECT_EQ(row(1), QStringList({"1", "one"}));
    grid.setRows(1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(row(0), QStringList({"T0", "T1"}));
    grid.setRows(0);
    EXPECT_EQ(grid.FixedRows(), 0);
    grid.setCellFontBold(true);  // no cell: nothing, and no harm
    EXPECT_FALSE(grid.CellFontBold());
    EXPECT_EQ(grid.Text(), "");
    grid.setFixedRows(1);  // more than there are rows: ignored
    EXPECT_EQ(grid.FixedRows(), 0);
}

TEST_F(TitledGrid, BoldCellsAndTheRepeatFill)
{
    layout(3);
    for (int i = 0; i < 4; ++i)
        grid.AddItem(QStringLiteral("%1\tx\ty").arg(i));
    grid.setRow(2);
    for (int c = 0; c < 3; ++c) {
        grid.setCol(c);
        grid.setCellFontBold(true);
    }
    grid.setCol(0);
    EXPECT_TRUE(grid.CellFontBold());
    grid.setRow(1);
    EXPECT_FALSE(grid.CellFontBold());
    // Repeat fill: the whole selected range at once.
    grid.setFillStyle(flexFillRepeat);
    grid.setRow(3);
    grid.setCol(0);
    grid.setRowSel(4);
    grid.setColSel(2);
    grid.setCellBackColor(vbYellow);
    grid.setFillStyle(flexFillSingle);
    grid.setRow(4);
    grid.setCol(2);
    EXPECT_EQ(grid.CellBackColor(), vbYellow);
    grid.setRow(2);
    EXPECT_NE(grid.CellBackColor(), vbYellow);
    // Styles move with their rows and go with them.
    grid.RemoveItem(1);
    grid.setRow(1);
    grid.setCol(1);
    EXPECT_TRUE(grid.CellFontBold());
    grid.setRow(3);
    EXPECT_EQ(grid.CellBackColor(), vbYellow);
    grid.Clear();
    EXPECT_EQ(grid.CellBackColor(), grid.BackColor());
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
    EXPECT_EQ(grid.Rows(), 4);
}

TEST_F(TitledGrid, CurrentCellEventsRunOnceInOrderAndNotForTheSameCell)
{
    layout(3);
    grid.AddItem("a");
    grid.AddItem("b");
    EventLog log;
    log.watch(&grid, &FlexGrid::LeaveCell, "LeaveCell");
    log.watch(&grid, &FlexGrid::EnterCell, "EnterCell");
    log.watch(&grid, &FlexGrid::RowColChange, "RowColChange");
    log.watch(&grid, &FlexGrid::SelChange, "SelChange");
    grid.setRow(0);
    grid.setCol(0);
    log.clear();
    grid.setRow(2);
    EXPECT_EQ(log.events,
              QStringList({"LeaveCell", "EnterCell", "RowColChange", "SelChange"}));
    log.clear();
    grid.setRow(2);
    EXPECT_TRUE(log.events.isEmpty());
    grid.setRowSel(1);
    EXPECT_EQ(log.events, QStringList{"SelChange"});
    EXPECT_EQ(grid.RowSel(), 1);
    log.clear();
    grid.setCol(2);  // a new current cell makes the range that cell alone
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.ColSel(), 2);
    grid.setRow(7);  // no such row
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(TitledGrid, ClickOnACellMovesTheCurrentCellThenRunsClick)
{
    layout(2);
    grid.setColWidth(0, 1500);
    grid.setColWidth(1, 1500);
    for (int i = 0; i < 5; ++i)
        grid.AddItem(QStringLiteral("%1\tv").arg(i));
    grid.resize(300, 200);
    grid.show();
    QStringList seen;
    QObject::connect(&grid, &FlexGrid::Click, &grid,
                     [&] { seen << QStringLiteral("%1,%2").arg(grid.Row()).arg(grid.Col()); });
    const QRect cell = grid.visualRect(grid.model()->index(3, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(seen, QStringList{"3,1"});
    EXPECT_EQ(grid.MouseRow(), 3);
    EXPECT_EQ(grid.RowSel(), 3);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 4);
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 1);  // never into the title row
}

TEST_F(TitledGrid, ColumnWidthsInTwips)
{
    layout(3);
    grid.setColWidth(1, 1100);
    grid.setColWidth(2, 0);
    EXPECT_EQ(grid.ColWidth(1), 1100);
    EXPECT_EQ(grid.ColWidth(2), 0);
    EXPECT_EQ(grid.columnWidth(1), 73);  // 73.3 pixels, rounded
    EXPECT_TRUE(grid.isColumnHidden(2));
    grid.setColWidth(2, -1);
    EXPECT_GT(grid.ColWidth(2), 0);
    EXPECT_FALSE(grid.isColumnHidden(2));
    grid.setColAlignment(0, flexAlignRightCenter);
    EXPECT_EQ(grid.ColAlignmentFixed(0), flexAlignRightCenter);  // follows until set
    grid.setColAlignmentFixed(0, flexAlignCenterCenter);
    EXPECT_EQ(grid.ColAlignment(0), flexAlignRightCenter);
    EXPECT_EQ(grid.ColAlignmentFixed(0), flexAlignCenterCenter);
    grid.setRowHeight(0, 435);
    EXPECT_EQ(grid.RowHeight(0), 435);
}

// The texts stay with their cells whatever changes the grid's shape, and a grid's cells
// and the rows it was loaded from never write through to each other.
TEST_F(TitledGrid, CellsKeepTheirPlaceThroughShapeChangesAndCopies)
{
    layout(3);
    QList<QStringList> source{{"a", "b", "c"}, {"d", "e", "f"}};
    grid.loadRows(source);
    grid.setRows(5); // two empty rows after them
    grid.setTextMatrix(4, 1, "w");
    grid.setTextMatrix(1, 0, "A");
    source[1][2] = "changed";
    EXPECT_EQ(source[0][0], "a");
    EXPECT_EQ(row(1), QStringList({"A", "b", "c"}));
    EXPECT_EQ(row(2), QStringList({"d", "e", "f"}));
    EXPECT_EQ(row(3), QStringList({"", "", ""}));
    EXPECT_EQ(row(4), QStringList({"", "w", ""}));

    struct Step {
        const char* what;
        std::function<void()> change;
        QList<QStringList> rows;
    };
    const std::vector<Step> steps{
        {"a column cut", [&] { grid.setCols(2); },
         {{"T0", "T1"}, {"A", "b"}, {"d", "e"}, {"", ""}, {"", "w"}}},
        {"a column added, empty", [&] { grid.setCols(4); },
         {{"T0", "T1", "", ""}, {"A", "b", "", ""}, {"d", "e", "", ""}, {"", "", "", ""}, {"", "w", "", ""}}},
        {"a row removed", [&] { grid.RemoveItem(2); },
         {{"T0", "T1", "", ""}, {"A", "b", "", ""}, {"", "", "", ""}, {"", "w", "", ""}}},
        {"a row inserted", [&] { grid.AddItem("i\tj", 1); },
         {{"T0", "T1", "", ""}, {"i", "j", "", ""}, {"A", "b", "", ""}, {"", "", "", ""}, {"", "w", "", ""}}},
        {"by linear index", [&] { grid.setTextArray(3 * 4 + 3, "z"); },
         {{"T0", "T1", "", ""}, {"i", "j", "", ""}, {"A", "b", "", ""}, {"", "", "", "z"}, {"", "w", "", ""}}},
        {"everything cleared", [&] { grid.Clear(); },
         {{"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}}},
        {"a cell written after the clear", [&] { grid.setTextMatrix(2, 2, "after"); },
         {{"", "", "", ""}, {"", "", "", ""}, {"", "", "after", ""}, {"", "", "", ""}, {"", "", "", ""}}},
    };
    for (const Step& step : steps) {
        step.change();
        QList<QStringList> rows;
        for (int r = 0; r < grid.Rows(); ++r)
            rows << row(r);
        EXPECT_EQ(rows, step.rows) << step.what;
    }
    EXPECT_EQ(source, (QList<QStringList>{{"a", "b", "c"}, {"d", "e", "changed"}}));
}

TEST_F(TitledGrid, BulkLoadWithoutRedrawShowsEverythingAfterwards)
{
    layout(3);
    grid.setRedraw(false);
    for (int r = 1; r <= 1000; ++r) {
        grid.AddItem("");
        for (int c = 0; c < 3; ++c)
            grid.setTextArray((grid.Rows() - 1) * grid.Cols() + c, QString::number(r * 10 + c));
    }
    grid.loadRows({{"x", "y", "z", "dropped"}, {"only"}});
    EXPECT_EQ(grid.Rows(), 1003);
    EXPECT_EQ(grid.model()->rowCount(), 1);  // the view waits for Redraw
    grid.setRedraw(true);
    EXPECT_EQ(grid.model()->rowCount(), 1003);
    EXPECT_EQ(grid.model()->index(1000, 2).data().toString(), "10002");
    EXPECT_EQ(row(1001), QStringList({"x", "y", "z"}));
    EXPECT_EQ(row(1002), QStringList({"only", "", ""}));
    EXPECT_TRUE(grid.isRowHidden(0));  // the title row stands above the scrolled rows
    grid.resize(300, 200);
    grid.show();
    grid.setTopRow(500);
    EXPECT_EQ(grid.TopRow(), 500);
}

// Heights set with drawing off (the console's selected-only view) are laid out when
// drawing resumes, both ways.
TEST_F(TitledGrid, RowsHiddenOrShownByHeightWithoutRedrawFollowWhenDrawingResumes)
{
    layout(2);
    for (int r = 1; r <= 6; ++r)
        grid.AddItem(QString::number(r));
    grid.setRowHeight(2, 0);
    grid.setRowHeight(4, 0);
    EXPECT_TRUE(grid.isRowHidden(2));
    grid.setRedraw(false);
    for (int r = 1; r <= 6; ++r)
        grid.setRowHeight(r, r % 2 ? 0 : -1);
    EXPECT_EQ(grid.RowHeight(3), 0);
    grid.setRedraw(true);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(grid.isRowHidden(r), r % 2 == 1) << "row " << r;
    EXPECT_GT(grid.rowHeight(2), 0);
    EXPECT_EQ(grid.rowHeight(2), grid.rowHeight(6));
}

namespace {

// A grid beside a box whose leave rule lets the events waiting run (as a routine that
// yields to events would): the user's release is handled while his press is on its way.
struct GridAfterABox : ::testing::Test {
    QWidget form;
    FlexGrid* grid = new FlexGrid(&form);
    controls::TextBox* box = new controls::TextBox(&form);
    QStringList clicks;
    std::optional<std::pair<QWidget*, QPoint>> pressedAt;
    void SetUp() override
    {
        grid->setCols(3);
        grid->setRows(1);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        for (int c = 0; c < 3; ++c) {
            grid->setTextMatrix(0, c, QStringLiteral("T%1").arg(c));
            grid->setColWidth(c, 1200);
        }
        for (int i = 1; i <= 4; ++i)
            grid->AddItem(QStringLiteral("L%1\tv%1\tw%1").arg(i));
        grid->setGeometry(0, 40, 320, 200);
        box->setGeometry(0, 0, 120, 24);
        form.resize(340, 260);
        form.show();
        QObject::connect(grid, &FlexGrid::Click, grid,
                         [this] { clicks << QStringLiteral("%1,%2").arg(grid->Row()).arg(grid->MouseRow()); });
        QObject::connect(box, &controls::TextBox::LostFocus, box, [this] {
            if (pressedAt)
                QTest::mouseRelease(pressedAt->first, Qt::LeftButton, {}, pressedAt->second);
        });
        QApplication::setActiveWindow(&form);
        box->setFocus();
        testsupport::flushEvents();
    }
    // A click on the cell's view: the fixed columns have a view of their own.
    void clickCell(int row, int col) { testsupport::clickShownCell(grid, row, col); }
    // The press on a cell; its release comes in while the box is left.
    void pressCell(int row, int col)
    {
        const QPoint at = testsupport::cellCentre(grid, row, col);
        pressedAt = std::pair{grid->viewport(), at};
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
        testsupport::flushEvents();
    }
};

} // namespace

TEST_F(GridAfterABox, PressAndReleaseAreOneClickOnThePressedCellWhateverTheLeaveRuleDoes)
{
    pressCell(3, 1);
    EXPECT_EQ(clicks, QStringList{"3,3"});
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(GridAfterABox, AClickOnARowsFixedCellChoosesThatRow)
{
    grid->setRow(1);
    clickCell(4, 0);
    EXPECT_EQ(clicks, QStringList{"4,4"});
    EXPECT_EQ(grid->Row(), 4);
    // A title cell chooses nothing.
    clickCell(0, 1);
    EXPECT_EQ(grid->Row(), 4);
}

// The general alignment: numbers right, everything else left.
TEST_F(TitledGrid, GeneralAlignmentPutsNumbersRight)
{
    layout(1);
    const std::pair<const char*, bool> cases[] = {
        {"12", true}, {"-12.50", true}, {" 42 ", true}, {"1e5", true}, {"0.5", true},
        {"", false}, {"Pallet A", false}, {"2026-12-16", false}, {"12abc", false}, {"-", false},
        {".", false}, {"12.", true}, {"e5", false}, {"LOC-01", false},
    };
    for (const auto& [text, right] : cases) {
        grid.setTextMatrix(0, 0, QString::fromUtf8(text));
        const auto alignment = grid.model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(bool(alignment & Qt::AlignRight), right) << text;
        EXPECT_TRUE(alignment & Qt::AlignVCenter) << text;
    }
}

namespace {

// The grid's pixels as its own cell painter leaves them and as Qt's stock delegate
// draws the same cells; where they differ, both images are kept for a look.
void expectPaintedAsStock(FlexGrid& grid, const char* what)
{
    testsupport::flushEvents();
    const QImage mine = grid.grab().toImage();
    QList<QTableView*> views = grid.findChildren<QTableView*>();
    views << &grid;
    QList<QAbstractItemDelegate*> own;
    for (QTableView* view : views) {
        own << view->itemDelegate();
        view->setItemDelegate(new QStyledItemDelegate(view));
    }
    testsupport::flushEvents();
    const QImage stock = grid.grab().toImage();
    for (qsizetype i = 0; i < views.size(); ++i)
        views[i]->setItemDelegate(own[i]);
    ASSERT_EQ(mine.size(), stock.size()) << what;
    int differing = 0;
    QPoint first;
    for (int y = 0; y < mine.height(); ++y)
        for (int x = 0; x < mine.width(); ++x)
            if (mine.pixel(x, y) != stock.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    if (differing > 0) {
        const QString stem = QDir::temp().filePath(QStringLiteral("flexgrid-paint-%1").arg(QLatin1String(what)));
        mine.save(stem + QStringLiteral("-mine.png"));
        stock.save(stem + QStringLiteral("-stock.png"));
        ADD_FAILURE() << what << ": " << differing << " pixels differ, the first at " << first.x() << "," << first.y()
                      << " (images in " << qPrintable(stem) << "-*.png)";
    }
}

} // namespace

// Every kind of cell a screen shows: titles, fixed columns, numbers and words under
// each alignment, bold, own colours, the selection's highlight, text too wide or too tall
// for its cell, other scripts, several lines, the current cell with the focus, and the
// grid disabled.
TEST_F(TitledGrid, CellsPaintPixelForPixelAsQtsStockDelegate)
{
    layout(7);
    grid.setFixedCols(1);
    grid.resize(760, 300);
    const QStringList rows = {
        "1\t1,234.50\tPallet A\t-12\t\tright\t0.5",
        "2\tA description far too wide for its column to hold\t  spaced  \t2026-12-16\tLOC-01\tx\t12",
        QStringLiteral("3\t\u0645\u0631\u062d\u0628\u0627 world\tstra\u00dfe \u00e9t\u00e9\tAV Ty Wo\t\u4e2d\u6587\tfi ffl\t%"),
        "4\tsecond line\tbold\tfore\tback\tboth\t7",
        "5\tselected\tcells\there\tand\tthere\t8",
        "6\tshort row\ttext\t99\tq\tg\ty",
    };
    for (const QString& row : rows)
        grid.AddItem(row);
    grid.setTextMatrix(4, 1, QStringLiteral("two\nlines"));
    grid.setColAlignment(2, flexAlignCenterCenter);
    grid.setColAlignment(3, flexAlignRightBottom);
    grid.setColAlignment(4, flexAlignLeftTop);
    grid.setColAlignment(5, flexAlignCenterBottom);
    grid.setColAlignmentFixed(5, flexAlignRightTop);
    grid.setRowHeight(6, 120); // shorter than the font
    grid.setRowHeight(2, 600);
    grid.setRow(4);
    grid.setCol(2);
    grid.setCellFontBold(true);
    grid.setCol(3);
    grid.setCellForeColor(vbRed);
    grid.setCol(4);
    grid.setCellBackColor(vbYellow);
    grid.setCol(5);
    grid.setCellFontBold(true);
    grid.setCellForeColor(vbBlue);
    grid.setCellBackColor(vbGreen);
    grid.setRow(0);
    grid.setCol(6);
    grid.setCellFontBold(true);
    expectPaintedAsStock(grid, "plain");

    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    grid.setRow(5);
    grid.setCol(1);
    grid.setRowSel(5);
    grid.setColSel(4);
    QTest::mouseMove(grid.viewport(), testsupport::cellCentre(&grid, 3, 2));
    expectPaintedAsStock(grid, "focused");

    QFont larger(QStringLiteral("DejaVu Serif"));
    larger.setPointSizeF(12.5);
    grid.setFont(larger);
    expectPaintedAsStock(grid, "font");

    grid.setEnabled(false);
    expectPaintedAsStock(grid, "disabled");
}
