#pragma once
// A mouse click on a grid's cell where the user sees it, fixed cells included: the grid
// draws its fixed rows and columns on views of their own laid over its edges (the last
// one made lies on top), so the click goes to the view that shows the cell. The caller
// lets the events run afterwards.

#include "controls/FlexGrid.h"
#include "tests/support/Widgets.h"

#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {

// The view showing a cell of the grid, and the cell's centre on its viewport; scrolled
// into view first. nullptr when the cell is not shown.
inline QTableView* shownCellView(controls::FlexGrid* grid, int row, int column, QPoint* centre)
{
    grid->scrollTo(grid->model()->index(row, column));
    QList<QTableView*> views = grid->findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
    std::reverse(views.begin(), views.end());
    views.append(grid);
    for (QTableView* view : views) {
        if (!view->isVisible() || view->isRowHidden(row) || view->isColumnHidden(column))
            continue;
        // A cell wider than the view is clicked on the part the user sees of it.
        const QRect shown = view->visualRect(view->model()->index(row, column)) & view->viewport()->rect();
        if (!shown.isEmpty()) {
            *centre = shown.center();
            return view;
        }
    }
    return nullptr;
}

inline void clickShownCell(controls::FlexGrid* grid, int row, int column)
{
    QPoint centre;
    if (QTableView* view = shownCellView(grid, row, column, &centre))
        postClick(view->viewport(), centre);
    else
        ADD_FAILURE() << "cell " << row << "," << column << " is not shown";
}

} // namespace testsupport
