#pragma once
// The main window the Load_Grid benchmarks fill: a status bar with its five panels and a
// laid-out grid of `columns` titled columns, shown, as the screens' grids are.

#include "controls/FlexGrid.h"
#include "controls/StatusBar.h"
#include "framework/MainWindowRef.h"

#include <QMainWindow>

struct GridWindow {
    QMainWindow window;
    controls::FlexGrid* grid = nullptr;

    explicit GridWindow(int columns)
    {
        auto* bar = new controls::StatusBar(&window);
        bar->setObjectName(QStringLiteral("StatusBar"));
        for (int i = 2; i <= 5; ++i)
            bar->Panels().Add();
        window.setStatusBar(bar);
        grid = new controls::FlexGrid(&window);
        window.setCentralWidget(grid);
        window.resize(1000, 700);
        window.show();
        setMainWindowWidget(&window);
        grid->setCols(columns);
        grid->setRows(1);
        grid->setFixedRows(1);
        for (int c = 0; c < columns; ++c) {
            grid->setTextMatrix(0, c, QStringLiteral("Column %1").arg(c));
            grid->setColWidth(c, 1100);
        }
    }
    ~GridWindow() { setMainWindowWidget(nullptr); }
};
