#pragma once
// Small helpers for tests that drive screens: letting posted events run, finding a
// control by name (a failure names it), and the rows and cells of a flex grid the way a
// user finds and clicks them. Header only.

#include "controls/Control.h"
#include "controls/FlexGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace testsupport {

// Lets posted events run, deferred deletes included.
inline void flushEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The control of a form by name (and index); a test failure names a missing one.
template <class T>
T* child(const QWidget* form, const char* name, int index = -1)
{
    T* found = controls::ctl<T>(form, QLatin1String(name), index);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The first data row whose cell in `column` reads `text`; -1 when none does.
inline int rowOf(const controls::FlexGrid* grid, int column, const QString& text)
{
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, column) == text)
            return row;
    return -1;
}

// Where a cell stands on the grid's viewport, scrolled into view first.
inline QPoint cellCentre(controls::FlexGrid* grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    return grid->visualRect(index).center();
}

// A mouse click at `pos` of `widget` as the window system delivers it: the press and
// the release reach the window as two events, each in its own turn of the event loop,
// so that a press handler which lets events run meets the release as it would for a
// user. The events then run.
inline void postClick(QWidget* widget, QPoint pos, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (!window) {
        ADD_FAILURE() << "the window of " << widget->objectName().toStdString() << " is not shown";
        return;
    }
    const QPointF local = widget->mapTo(top, pos);
    const QPointF global = widget->mapToGlobal(QPointF(pos));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        auto* event = new QMouseEvent(type, local, local, global, Qt::LeftButton, held, modifiers);
        QSpontaneKeyEvent::setSpontaneous(event);
        QCoreApplication::postEvent(window, event);
    }
    flushEvents();
}

// A mouse click on a cell, as the user clicks it.
inline void clickCell(controls::FlexGrid* grid, int row, int column)
{
    postClick(grid->viewport(), cellCentre(grid, row, column));
}

} // namespace testsupport
