#include "lookups/RowPick.h"

#include "controls/FlexGrid.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"

#include <QApplication>
#include <utility>

namespace lookups {

RowPick::RowPick(controls::FlexGrid& grid) : QObject(&grid), grid_(grid)
{
    grid_.setSelectionMode(controls::flexSelectionByRow);
    connect(&grid_, &controls::FlexGrid::RowColChange, this, &RowPick::rowColChange);
}

void RowPick::restart()
{
    marked_ = 0;
}

void RowPick::openOnFirstRow()
{
    restart();
    if (grid_.Rows() < 2)
        return;
    quietly([this] {
        grid_.setCol(0);
        grid_.setRow(1);
        grid_.setTopRow(1);
    });
}

int RowPick::mark()
{
    if (grid_.Rows() < 2)
        return 0;
    const int topRow = grid_.TopRow();
    quietly([this, topRow] {
        // The list takes one row, and marks and answers that same one.
        if (grid_.RowSel() != grid_.Row())
            grid_.setRow(grid_.RowSel());
        marked_ = Grid_Select_Row(marked_, grid_);
        Grid_Set_Top_Row(grid_, topRow);
    });
    const int row = grid_.Row();
    if (onMarked)
        onMarked(row);
    return row;
}

void RowPick::markIfMoved()
{
    if (grid_.Row() >= 1 && !currentMarked())
        mark();
}

bool RowPick::currentMarked() const
{
    return marked_ >= 1 && marked_ == grid_.Row();
}

void RowPick::quietly(const std::function<void()>& moves)
{
    const bool was = std::exchange(ownMove_, true);
    moves();
    ownMove_ = was;
}

void RowPick::rowColChange()
{
    // Only a row reached with the keys: the window's own moves are none, and a press of
    // the mouse marks its row with the click that follows.
    if (ownMove_ || grid_.Rows() < 2 || grid_.Row() < 1 || !grid_.hasFocus()
        || QApplication::mouseButtons() != Qt::NoButton || currentMarked())
        return;
    if (onKeyMove)
        onKeyMove();
    else
        mark();
}

} // namespace lookups
