/*
 * Keeps the registered main window and menu pane and finds the window's controls by object name.
 * The panel functions go through mainStatusBar and mainWindowChild, which search afresh on each
 * call, so without a registered window reading a panel gives an empty text and writing one does
 * nothing.
 */
#include "framework/MainWindowRef.h"

#include "controls/StatusBar.h"

#include <QMdiArea>
#include <QPointer>
#include <QQueue>
#include <QWidget>

namespace {
// A QPointer turns null when its widget is destroyed, so the getters then return nullptr. Neither
// pointer owns its widget.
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

QWidget* mainWindowChild(const QString& name)
{
    if (!g_mainWindow)
        return nullptr;
    // Breadth first over the main window's own widgets, leaving out the screens.
    QQueue<QWidget*> pending;
    pending.enqueue(g_mainWindow.data());
    while (!pending.isEmpty()) {
        QWidget* parent = pending.dequeue();
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // The test comes before the name check, so the MDI area itself is not returned even
            // when asked for by its own name.
            if (!widget || qobject_cast<QMdiArea*>(widget))
                continue;
            if (widget->objectName() == name)
                return widget;
            pending.enqueue(widget);
        }
    }
    return nullptr;
}

controls::StatusBar* mainStatusBar()
{
    return qobject_cast<controls::StatusBar*>(mainWindowChild(QStringLiteral("StatusBar")));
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
