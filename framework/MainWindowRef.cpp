#include "framework/MainWindowRef.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> g_mainWindow;
QPointer<QWidget> g_menuPane;
} // namespace

QWidget* mainWindowWidget()
{
    return g_mainWindow.data();
}

void setMainWindowWidget(QWidget* window)
{
    g_mainWindow = window;
}

QWidget* menuPaneWidget()
{
    return g_menuPane.data();
}

void setMenuPaneWidget(QWidget* pane)
{
    g_menuPane = pane;
}
