#include "framework/MainWindowRef.h"

#include "controls/StatusBar.h"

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

controls::StatusBar* mainStatusBar()
{
    if (!g_mainWindow)
        return nullptr;
    return g_mainWindow->findChild<controls::StatusBar*>(QStringLiteral("StatusBar"));
}

QString mainPanelText(int panel)
{
    controls::StatusBar* bar = mainStatusBar();
    controls::Panel* p = bar ? bar->Panels().Item(panel) : nullptr;
    return p ? p->Text() : QString();
}

void setMainPanelText(int panel, const QString& text)
{
    controls::StatusBar* bar = mainStatusBar();
    if (controls::Panel* p = bar ? bar->Panels().Item(panel) : nullptr)
        p->setText(text);
}
