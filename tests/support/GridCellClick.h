#pragma once
// A mouse click on a grid's cell where the user sees it, fixed cells included: the grid
// draws its fixed rows and columns on views of their own laid over its edges (the last
// one made lies on top), so the click goes to the view that shows the cell. The caller
// lets the events run afterwards.

#include "controls/FlexGrid.h"

#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {

inline void clickShownCell(controls::FlexGrid* grid, int row, int column)
{
    grid->scrollTo(grid->model()->index(row, column));
    QList<QTableView*> views = grid->findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
    std::reverse(views.begin(), views.end());
    views.append(grid);
    for (QTableView* view : views) {
        if (!view->isVisible() || view->isRowHidden(row) || view->isColumnHidden(column))
            continue;
        const QPoint centre = view->visualRect(view->model()->index(row, column)).center();
        if (view->viewport()->rect().contains(centre)) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
            return;
        }
    }
    ADD_FAILURE() << "cell " << row << "," << column << " is not shown";
}

} // namespace testsupport
