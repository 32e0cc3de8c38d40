#include "framework/Activation.h"

#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "platform/UiServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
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

// The sub-window of the main window's area that holds `widget`; nullptr for widgets
// elsewhere (dialogs, the tool bar, other windows).
QMdiSubWindow* subWindowOf(QWidget* widget)
{
    QMdiArea* area = mainMdiArea();
    for (QWidget* w = widget; w && area; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->mdiArea() == area ? sub : nullptr;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

// The sub-window the user sees in front: the topmost shown one that is not minimised.
QMdiSubWindow* frontSubWindow()
{
    QMdiArea* area = mainMdiArea();
    if (!area)
        return nullptr;
    const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        if ((*it)->isVisible() && !(*it)->isMinimized())
            return *it;
    return nullptr;
}

// The pane covers the whole area: the title bars of minimised screens stand above it,
// so that the user still sees (and can restore) them.
void keepMinimisedInView()
{
    QMdiArea* area = mainMdiArea();
    if (!area)
        return;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && sub->isMinimized())
            sub->raise();
}

// Where a key the user types with the menu pane in front goes: the widget of the pane
// that holds its focus, else its tree.
QWidget* paneKeyTarget(QMdiSubWindow* pane)
{
    QWidget* target = pane->widget() ? pane->widget()->focusWidget() : nullptr;
    if (!target || !target->isVisible() || !target->isEnabled())
        target = pane->findChild<QAbstractItemView*>();
    return target && target->isVisible() && target->isEnabled() ? target : nullptr;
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
    // A choice in the menu pane has just brought a screen in front; the time of the
    // press on the pane that made it.
    bool choiceBroughtScreen = false;
    quint64 lastPanePress = 0;
    bool panePressSeen = false;
    // A minimised screen the user activated (its title bar clicked, the window list):
    // the pane stands in front of it, yet the keys are the screen's, as they are in any
    // active child window; once it changes state it is the user's choice no more.
    QPointer<QMdiSubWindow> chosenMinimised;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Seen at the window, before the press gives any widget the focus.
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                auto* mouse = static_cast<QMouseEvent*>(event);
                paneChosen = pressedOnPane(window, mouse->position().toPoint());
                if (paneChosen) {
                    // The second press of a double-click on the node that has just
                    // opened its screen belongs to that choice: it does not choose the
                    // pane over the screen (users double-click tree nodes).
                    const bool secondOfDouble = choiceBroughtScreen && panePressSeen
                        && mouse->timestamp() - lastPanePress <= quint64(QApplication::doubleClickInterval());
                    if (secondOfDouble)
                        paneChosen = false;
                    lastPanePress = mouse->timestamp();
                    panePressSeen = true;
                }
                choiceBroughtScreen = false;
            }
            break;
        case QEvent::ZOrderChange:
            if (watched == paneSubWindow())
                keepMinimisedInView();
            break;
        case QEvent::WindowStateChange:
            // Activation alone changes the state too (its active flag).
            if (chosenMinimised && watched == chosenMinimised.data()
                && !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & chosenMinimised->windowState()
                     & Qt::WindowMinimized))
                chosenMinimised = nullptr;
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                if (keyForPane(widget, static_cast<QKeyEvent*>(event)))
                    return true;
                if (closeKey(static_cast<QKeyEvent*>(event)) && closeActiveScreen(event))
                    return true;
            }
            if (event->type() == QEvent::KeyPress && switchKey(static_cast<QKeyEvent*>(event)))
                switching = true;
            break;
        case QEvent::MouseButtonRelease:
            if (paneChosen && qobject_cast<QWindow*>(watched))
                QTimer::singleShot(0, this, [this] { paneChosen = false; });
            break;
        case QEvent::KeyRelease:
            if (closing_ && closeKey(static_cast<QKeyEvent*>(event))) {
                // The release of the key that closed a screen is no function key.
                closing_ = false;
                return true;
            }
            if (switching && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
                QTimer::singleShot(0, this, [this] { switching = false; });
            break;
        default:
            break;
        }
        return false;
    }

    // The widget of each sub-window that held the focus last.
    QHash<QMdiSubWindow*, QPointer<QWidget>> lastFocus;

    void focusMoved(QWidget* now)
    {
        QMdiSubWindow* sub = now ? subWindowOf(now) : nullptr;
        if (!sub || sub == now)
            return;
        if (!lastFocus.contains(sub))
            QObject::connect(sub, &QObject::destroyed, this, [this, sub] { lastFocus.remove(sub); });
        lastFocus.insert(sub, now);
    }

    void remember(QMdiSubWindow* sub)
    {
        order.removeAll(sub);
        order.removeAll(nullptr);
        order.append(sub);
    }

private:
    bool closing_ = false;

    // A key typed while the menu pane stands in front of the screen that still holds the
    // focus (the window system handed it back, a screen was minimised) belongs to the
    // pane: Enter in the tree must never press a button of a screen behind it.
    bool keyForPane(QWidget* widget, QKeyEvent* key) const
    {
        if (g_deliberate > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return false;
        QMdiSubWindow* pane = paneSubWindow();
        QMdiSubWindow* sub = subWindowOf(widget);
        if (!pane || !sub || sub == pane || frontSubWindow() != pane || !pane->isEnabled())
            return false;
        if (sub == chosenMinimised && sub->isMinimized() && sub->mdiArea()->activeSubWindow() == sub)
            return false;
        QWidget* target = paneKeyTarget(pane);
        if (!target)
            return false;
        {
            DeliberateActivation deliberate;
            if (QMdiArea* area = pane->mdiArea(); area && area->activeSubWindow() != pane)
                area->setActiveSubWindow(pane);
        }
        target->setFocus(Qt::OtherFocusReason);
        if (key->type() == QEvent::ShortcutOverride) {
            // No shortcut of the screen behind: the key goes on as a key press, to the
            // widget that now holds the focus.
            key->accept();
            return true;
        }
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()));
        QCoreApplication::sendEvent(target, &copy);
        return true;
    }

    // Control pressed, or Ctrl+Tab while it is held: the user may be switching between
    // the area's windows.
    static bool switchKey(const QKeyEvent* key)
    {
        return key->key() == Qt::Key_Control
            || ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab));
    }

    // Ctrl+F4: the close key of a child window.
    static bool closeKey(const QKeyEvent* key)
    {
        return key->key() == Qt::Key_F4
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    }

    // Closes the screen standing active in the main window, as its close box does. The
    // menu pane is no child window the user closes.
    bool closeActiveScreen(QEvent* event)
    {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return false;
        QWidget* main = mainWindowWidget();
        QMdiArea* area = mainMdiArea();
        if (!main || !area || QApplication::activeWindow() != main)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Taken as a key press here, not as a shortcut of the screen.
            event->accept();
            return true;
        }
        QMdiSubWindow* sub = area->activeSubWindow();
        closing_ = true;
        // The Control held for this key closes a screen and switches to no window: the
        // menu pane that the area activates next gives the front back to the working
        // screen, as after the close box.
        switching = false;
        if (sub && sub != paneSubWindow() && sub->isVisible())
            QTimer::singleShot(0, sub, [sub = QPointer<QMdiSubWindow>(sub)] {
                if (sub)
                    sub->close();
            });
        return true;
    }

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
        QObject::connect(qApp, &QApplication::focusChanged, instance,
                         [w = instance.data()](QWidget*, QWidget* now) { w->focusMoved(now); });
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

// The widget of `sub` that held the focus last.
QPointer<QWidget> lastFocusIn(QMdiSubWindow* sub)
{
    ActivationWatch* w = watch();
    return w ? w->lastFocus.value(sub) : nullptr;
}

bool takesFocusBack(const QWidget* widget, const QMdiSubWindow* sub)
{
    return widget && sub && sub->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled();
}

// Makes `sub` the area's active sub-window with the focus where it stood in it last: Qt's
// own activation would hand it to the widget the sub-window remembered when it was first
// deactivated, which may be long gone from the user's mind (the tool list clicked before
// the field the user was in).
void activateKeepingFocus(QMdiArea* area, QMdiSubWindow* sub)
{
    const QPointer<QWidget> kept = lastFocusIn(sub);
    DeliberateActivation deliberate;
    if (area->activeSubWindow() != sub)
        area->setActiveSubWindow(sub);
    if (takesFocusBack(kept, sub) && QApplication::focusWidget() != kept)
        kept->setFocus(Qt::ActiveWindowFocusReason);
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
            QPointer<QMdiSubWindow> pane(sub);
            QTimer::singleShot(0, area, [area, working, pane] {
                // The screen's focus stays where the user (or its code) left it: an
                // activation would otherwise hand it to another of its controls.
                if (working && standsOpen(working) && area->activeSubWindow() != working)
                    activateKeepingFocus(area, working);
                // Activating the pane raised it over every screen; nobody chose it, so
                // it goes back behind all of them, not only behind the working one.
                if (pane && working && area->activeSubWindow() == working)
                    pane->lower();
            });
            return;
        }
    }
    w->remember(sub);
    w->chosenMinimised = sub != paneSubWindow() && sub->isMinimized() ? sub : nullptr;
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
    // Where the focus goes back to: where the opener's code put it meanwhile, else where
    // it stood last in the screen.
    QWidget* before = main->focusWidget();
    QPointer<QWidget> target = before && sub->isAncestorOf(before) ? QPointer<QWidget>(before) : lastFocusIn(sub);
    if (!takesFocusBack(target, sub))
        target = focus;
    {
        DeliberateActivation deliberate;
        if (area->currentSubWindow() != sub)
            area->setActiveSubWindow(sub);
        sub->raise();
    }
    QWidget* now = main->focusWidget();
    if (takesFocusBack(target, sub)) {
        if (now != target)
            target->setFocus(Qt::ActiveWindowFocusReason);
    } else if (!now || !sub->isAncestorOf(now)) {
        if (QWidget* screen = sub->widget())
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

void menuChoiceEnded()
{
    QMdiSubWindow* pane = paneSubWindow();
    QMdiArea* area = mainMdiArea();
    if (ActivationWatch* w = watch(); w && pane && area)
        w->choiceBroughtScreen = area->activeSubWindow() && area->activeSubWindow() != pane;
}

DeliberateActivation::DeliberateActivation()
{
    ++g_deliberate;
}

DeliberateActivation::~DeliberateActivation()
{
    --g_deliberate;
}

namespace {

// Waits for the release of the held button, then lets the click it ends be delivered
// before the work runs.
class ClickEndWatch : public QObject {
public:
    ClickEndWatch(QObject* context, std::function<void()> work) : context_(context), work_(std::move(work))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && QApplication::mouseButtons() == Qt::NoButton && !done_) {
            done_ = true;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                if (context_)
                    work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QObject> context_;
    std::function<void()> work_;
    bool done_ = false;
};

} // namespace

void afterTheClick(QObject* context, std::function<void()> work)
{
    if (QApplication::mouseButtons() == Qt::NoButton) {
        work();
        return;
    }
    new ClickEndWatch(context, std::move(work));
}

QWidget* workingScreen()
{
    QMdiSubWindow* sub = workingSubWindow(mainMdiArea());
    return sub ? sub->widget() : nullptr;
}

} // namespace framework
