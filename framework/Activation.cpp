#include "framework/Activation.h"

#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace framework {

namespace {

int g_deliberate = 0;

const char* const kWatchedProperty = "torvekaActivationsWatched";

QMdiSubWindow* paneSubWindow()
{
    QWidget* pane = menuPaneWidget();
    return pane ? qobject_cast<QMdiSubWindow*>(pane->parentWidget()) : nullptr;
}

// Watches the user's hands for the choices that may bring the menu pane forward, and
// keeps the order in which sub-windows were activated.
class ActivationWatch : public QObject {
public:
    using QObject::QObject;

    // A press on the menu pane (its tree, its frame, its title bar) is on its way.
    bool paneChosen = false;
    // Control is held: the keys that switch between the area's windows.
    bool switching = false;
    QList<QPointer<QMdiSubWindow>> order;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Seen at the window, before the press gives any widget the focus.
            if (auto* window = qobject_cast<QWindow*>(watched))
                paneChosen = pressedOnPane(window, static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonRelease:
            if (paneChosen && qobject_cast<QWindow*>(watched))
                QTimer::singleShot(0, this, [this] { paneChosen = false; });
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
                switching = true;
            break;
        case QEvent::KeyRelease:
            if (switching && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
                QTimer::singleShot(0, this, [this] { switching = false; });
            break;
        default:
            break;
        }
        return false;
    }

    void remember(QMdiSubWindow* sub)
    {
        order.removeAll(sub);
        order.removeAll(nullptr);
        order.append(sub);
    }

private:
    static bool pressedOnPane(QWindow* window, QPoint at)
    {
        QMdiSubWindow* pane = paneSubWindow();
        QWidget* main = mainWindowWidget();
        if (!pane || !main || main->windowHandle() != window)
            return false;
        QWidget* hit = main->childAt(at);
        return hit && (hit == pane || pane->isAncestorOf(hit));
    }
};

ActivationWatch* watch()
{
    static QPointer<ActivationWatch> instance;
    if (!instance && qApp) {
        instance = new ActivationWatch(qApp);
        qApp->installEventFilter(instance);
    }
    return instance;
}

bool standsOpen(QMdiSubWindow* sub)
{
    if (!sub || !sub->isVisible() || sub->isMinimized())
        return false;
    auto* screen = qobject_cast<Screen*>(sub->widget());
    return !screen || !screen->Unloaded();
}

QMdiSubWindow* workingSubWindow(QMdiArea* area)
{
    ActivationWatch* w = watch();
    if (!w || !area)
        return nullptr;
    const QList<QMdiSubWindow*> open = area->subWindowList();
    QMdiSubWindow* pane = paneSubWindow();
    for (auto it = w->order.crbegin(); it != w->order.crend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (sub && sub != pane && open.contains(sub) && standsOpen(sub))
            return sub;
    }
    return nullptr;
}

void activated(QMdiArea* area, QMdiSubWindow* sub)
{
    ActivationWatch* w = watch();
    if (!sub || !w)
        return;
    if (sub == paneSubWindow() && g_deliberate == 0 && !w->paneChosen && !w->switching) {
        // The focus fell to the menu pane by itself (the window system gave the main
        // window the focus back, a box closed): the working screen keeps the front. The
        // pane's activation does not run.
        if (QPointer<QMdiSubWindow> working = workingSubWindow(area)) {
            QTimer::singleShot(0, area, [area, working] {
                if (working && standsOpen(working) && area->activeSubWindow() != working) {
                    DeliberateActivation deliberate;
                    area->setActiveSubWindow(working);
                }
            });
            return;
        }
    }
    w->remember(sub);
    if (auto* screen = qobject_cast<Screen*>(sub->widget()); screen && !screen->Unloaded())
        screen->activate();
}

// After a modal window: its opener in front again, with the focus where it was unless
// the opener's code has moved it since.
void restoreOpener(const QPointer<QWidget>& opener, const QPointer<QWidget>& focus,
                   const QPointer<QMdiSubWindow>& sub)
{
    QWidget* main = mainWindowWidget();
    if (opener && opener != main) {
        if (opener->isVisible())
            opener->activateWindow();
        return;
    }
    QMdiArea* area = mainMdiArea();
    if (!main || !area || !standsOpen(sub))
        return;
    {
        DeliberateActivation deliberate;
        if (area->currentSubWindow() != sub)
            area->setActiveSubWindow(sub);
        sub->raise();
    }
    QWidget* now = main->focusWidget();
    if (!now || !sub->isAncestorOf(now)) {
        if (focus && sub->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
        else if (QWidget* screen = sub->widget())
            screen->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (main->isVisible() && !main->isActiveWindow() && !QApplication::activeModalWidget())
        main->activateWindow();
}

std::function<void()> guardModal()
{
    QPointer<QWidget> opener = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    QPointer<QMdiSubWindow> sub;
    if (QMdiArea* area = mainMdiArea(); area && (!opener || opener == mainWindowWidget()))
        sub = area->currentSubWindow();
    return [opener, focus, sub] { restoreOpener(opener, focus, sub); };
}

} // namespace

void installActivationRule()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    watch();
    platform::setModalGuard(guardModal);
}

void watchActivations(QMdiArea* area)
{
    installActivationRule();
    if (!area || area->property(kWatchedProperty).toBool())
        return;
    area->setProperty(kWatchedProperty, true);
    QObject::connect(area, &QMdiArea::subWindowActivated, area,
                     [area](QMdiSubWindow* sub) { activated(area, sub); });
}

DeliberateActivation::DeliberateActivation()
{
    ++g_deliberate;
}

DeliberateActivation::~DeliberateActivation()
{
    --g_deliberate;
}

QWidget* workingScreen()
{
    QMdiSubWindow* sub = workingSubWindow(mainMdiArea());
    return sub ? sub->widget() : nullptr;
}

} // namespace framework
