#include "framework/Screen.h"

#include "framework/FormScaling.h"

#include "controls/Control.h"
#include "controls/Keys.h"
#include "controls/Tag.h"
#include "framework/Activation.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "framework/ScreenLife.h"
#include "framework/ToolBar.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

namespace framework {

namespace {

// Forms that were unloaded but not yet deleted stay out of the Forms collection.
using forms::kUnloadedProperty;

// The screen activated last: activation runs only when it changes, so a screen that
// gets the focus back after a modal dialog is not activated again.
QPointer<QWidget>& lastActivated()
{
    static QPointer<QWidget> screen;
    return screen;
}

QWidget* outer(const Form* form)
{
    return form->frameWidget();
}

// A form goes when nothing of it can still be running: not while an event loop runs
// inside another (a message box, a look-up) or a command waits in DoEvents, since the
// code that opened them may belong to the form and go on once they return. Its deletion
// waits for the program to be back in its main loop.
class SafeDeletion : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete
            || (QThread::currentThread()->loopLevel() <= 1 && !vb::InsideDoEvents()))
            return false;
        QPointer<QObject> later(watched);
        // Soon after the DoEvents; while a modal dialog waits, a little later.
        const int wait = QThread::currentThread()->loopLevel() > 1 ? 50 : 0;
        QTimer::singleShot(wait, this, [later] {
            if (later)
                later->deleteLater();
        });
        return true;
    }
};

void deleteOnlyWhenIdle(QObject* form)
{
    static QPointer<SafeDeletion> guard;
    if (!guard && qApp)
        guard = new SafeDeletion(qApp);
    if (guard && form)
        form->installEventFilter(guard);
}

// Key releases reach the form of the widget that had the focus. The same event object
// travels up the parent chain, so each one is handled once.
class FunctionKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyRelease || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // An event the focused widget did not take travels on to its parent: the same
        // event object one level up is not a new key.
        const bool travelling = key == lastEvent_ && key->timestamp() == lastTimestamp_
            && lastWidget_ && lastWidget_->parentWidget() == widget;
        lastEvent_ = key;
        lastTimestamp_ = key->timestamp();
        lastWidget_ = widget;
        if (travelling)
            return false;

        int code = controls::vbKeyCode(key->key(), key->modifiers());
        if (code == 0)
            return false;
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (Form* form = asForm(w)) {
                form->Form_KeyUp(code, controls::vbShift(key->modifiers()));
                // The command may have waited on the user (a message box) and seen his
                // keys meanwhile; this key, travelling on afterwards, is still this one.
                lastEvent_ = key;
                lastTimestamp_ = key->timestamp();
                lastWidget_ = widget;
                return false;
            }
        }
        if (mainWindowWidget() && widget->window() == mainWindowWidget())
            Handle_Function_Key(code);
        return false;
    }

private:
    const QKeyEvent* lastEvent_ = nullptr;
    quint64 lastTimestamp_ = 0;
    QPointer<QWidget> lastWidget_;
};

} // namespace

// ---- Form ----

Form::Form(QWidget* self, const QString& formName, double designWidth, double designHeight)
    : self_(self)
{
    self_->setObjectName(formName);
    controls::markForm(self_);
    deleteOnlyWhenIdle(self_);
    if (designWidth > 0 && designHeight > 0) {
        controls::setDesignSize(self_, designWidth, designHeight);
        self_->resize(controls::twipsToPixels(designWidth), controls::twipsToPixels(designHeight));
    }
}

Form::~Form() = default;

QString Form::Name() const
{
    return self_->objectName();
}

QString Form::Caption() const
{
    return self_->windowTitle();
}

void Form::setCaption(const QString& caption)
{
    self_->setWindowTitle(caption);
}

QString Form::Tag() const
{
    return controls::tag(self_);
}

void Form::setTag(const QString& tag)
{
    controls::setTag(self_, tag);
}

void Form::Load()
{
    if (loaded_ || loading_ || unloaded_)
        return;
    loading_ = true;
    forms::trackForm(self_);
    prepareLoad();
    loaded_ = true;
    Form_Load();
    loading_ = false;
}

void Form::Form_Load()
{
    Setup_Screen(self_, setupPosition_, setupTakeCaption_);
    Translate_Form(self_);
    loadScreen();
    loadTime_ = platform::now();
}

void Form::Form_Resize()
{
    Resize_Form(self_, 0, 0);
}

QString Form::LoadTimeText() const
{
    return vb::Format(loadTime_, g_sDateTimeFormat);
}

bool Form::Unload()
{
    if (unloading_)
        return true;
    if (unloaded_) {
        // A dialog the user closed stays for its opener to read until this Unload.
        if (dynamic_cast<Dialog*>(this))
            self_->deleteLater();
        return true;
    }
    QWidget* window = frameWidget();
    if (window->isWindow() && !window->isVisible()) {
        // A hidden window gets no close event from Qt: unload it here.
        if (!runUnloadHooks(vbFormCode))
            return false;
        window->deleteLater();
        return true;
    }
    pendingUnloadMode_ = vbFormCode;
    const bool closed = window->close();
    pendingUnloadMode_ = vbFormControlMenu;
    return closed || unloaded_;
}

bool Form::runUnloadHooks(int mode)
{
    if (unloaded_ || unloading_)
        return true;
    if (!loaded_) {
        markUnloaded();
        return true;
    }
    unloading_ = true;
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (!cancel)
        Form_Unload(cancel);
    unloading_ = false;
    if (cancel)
        return false;
    markUnloaded();
    return true;
}

void Form::markUnloaded()
{
    unloaded_ = true;
    self_->setProperty(kUnloadedProperty, true);
    if (lastActivated() == self_)
        lastActivated() = nullptr;
    // Nothing of a closed form runs any more: its timers stop with it.
    for (QTimer* timer : self_->findChildren<QTimer*>())
        timer->stop();
}

QWidget* Form::frameWidget() const
{
    if (auto* screen = dynamic_cast<const Screen*>(this))
        if (QMdiSubWindow* sub = screen->subWindow())
            return sub;
    return self_;
}

double Form::Left() const { return controls::pixelsToTwips(outer(this)->x()); }
double Form::Top() const { return controls::pixelsToTwips(outer(this)->y()); }
double Form::Width() const { return controls::pixelsToTwips(outer(this)->width()); }
double Form::Height() const { return controls::pixelsToTwips(outer(this)->height()); }

void Form::setLeft(double twips) { Move(twips, Top()); }
void Form::setTop(double twips) { Move(Left(), twips); }

void Form::setWidth(double twips)
{
    QWidget* w = outer(this);
    w->resize(std::max(0, controls::twipsToPixels(twips)), w->height());
}

void Form::setHeight(double twips)
{
    QWidget* w = outer(this);
    w->resize(w->width(), std::max(0, controls::twipsToPixels(twips)));
}

void Form::Move(double left, double top)
{
    outer(this)->move(controls::twipsToPixels(left), controls::twipsToPixels(top));
}

void Form::Move(double left, double top, double width, double height)
{
    outer(this)->setGeometry(controls::twipsToPixels(left), controls::twipsToPixels(top),
                             std::max(0, controls::twipsToPixels(width)),
                             std::max(0, controls::twipsToPixels(height)));
}

double Form::ScaleWidth() const { return controls::pixelsToTwips(self_->width()); }
double Form::ScaleHeight() const { return controls::pixelsToTwips(self_->height()); }

int Form::WindowState() const
{
    const Qt::WindowStates state = outer(this)->windowState();
    if (state & Qt::WindowMinimized)
        return vbMinimized;
    if (state & Qt::WindowMaximized)
        return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(int state)
{
    QWidget* w = outer(this);
    if (!w->isVisible()) {
        Qt::WindowStates qt = Qt::WindowNoState;
        if (state == vbMinimized)
            qt = Qt::WindowMinimized;
        else if (state == vbMaximized)
            qt = Qt::WindowMaximized;
        w->QWidget::setWindowState(qt);
        return;
    }
    if (state == vbMinimized)
        w->showMinimized();
    else if (state == vbMaximized)
        w->showMaximized();
    else
        w->showNormal();
}

namespace {

QPointer<QMdiSubWindow>& pendingFront()
{
    static QPointer<QMdiSubWindow> sub;
    return sub;
}

} // namespace

void activatePendingFront()
{
    QPointer<QMdiSubWindow> sub = pendingFront();
    pendingFront() = nullptr;
    if (!sub || !sub->isVisible() || !sub->isEnabled())
        return;
    if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub) {
        DeliberateActivation deliberate;
        area->setActiveSubWindow(sub);
    }
}

void Form::ZOrder(int position)
{
    QWidget* w = outer(this);
    if (position == vbSendToBack) {
        w->lower();
        return;
    }
    DeliberateActivation deliberate;
    w->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
        if (QMdiArea* area = sub->mdiArea(); area && sub->isVisible()) {
            area->setActiveSubWindow(sub);
            // A menu choice runs with the main window disabled, and a disabled sub-window
            // cannot become active: the keys would stay with the menu pane. The screen
            // takes the front when the main window is enabled again.
            pendingFront() = sub->isEnabled() ? nullptr : sub;
        }
    }
    if (auto* screen = dynamic_cast<Screen*>(this); screen && screen->isVisible())
        screen->activate();
}

// ---- Screen ----

namespace {

// A form goes with its controls: a box still holding the focus would report leaving it
// (its LostFocus) while the widgets are destroyed, to a form whose own part has already
// gone. The focus leaves now, without the leave rules: nothing runs for a form that has
// gone.
void dropFocusQuietly(QWidget* form)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form->isAncestorOf(focus))
        return;
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QWidget* w = focus; w && w != form; w = w->parentWidget())
        quiet.push_back(std::make_unique<QSignalBlocker>(w));
    focus->clearFocus();
}

} // namespace

Screen::Screen(const QString& formName, double designWidth, double designHeight, QWidget* parent)
    : QWidget(parent), Form(this, formName, designWidth, designHeight)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = true;
    installFunctionKeys();
    installActivationRule();
}

Screen::~Screen()
{
    dropFocusQuietly(this);
}

void Screen::prepareLoad()
{
    QMdiArea* area = mainMdiArea();
    if (!area || subWindow_)
        return;
    // A loaded screen stands in the MDI area, hidden until it is shown, so that its set-up
    // positions the window the user will see.
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWidget(this);
    area->addSubWindow(sub);
    sub->hide();
    const QSize inner = size();
    sub->resize(inner + (sub->size() - sub->contentsRect().size()));
    subWindow_ = sub;
    sub->installEventFilter(this);
    deleteOnlyWhenIdle(sub);
    // The activation rule runs the screen's activation when it lets one stand.
    watchActivations(area);
}

void Screen::Show()
{
    Load();
    if (Unloaded())
        return;
    DeliberateActivation deliberate;
    if (subWindow_) {
        // The sub-window's size follows the screen's design size once its frame is known.
        subWindow_->show();
        show();
        if (QMdiArea* area = subWindow_->mdiArea()) {
            area->setActiveSubWindow(subWindow_);
            // Opened from the menu, the main window is disabled until the choice ends.
            pendingFront() = subWindow_->isEnabled() ? nullptr : subWindow_;
        }
    } else {
        show();
        raise();
    }
    activate();
}

void Screen::activate()
{
    // Activation follows a finished load; the MDI area may activate the hidden window
    // while the screen is still loading.
    if (!Loaded() || Loading() || Unloaded() || lastActivated() == this)
        return;
    lastActivated() = this;
    Form_Activate();
}

void Screen::Form_Load()
{
    Enable_Screen(this, false);
    Setup_Screen(this, setupPosition_, setupTakeCaption_);
    Translate_Form(this);
    loadScreen();
    Enable_Screen(this, true);
    setLoadTime(platform::now());
}

void Screen::Form_Activate()
{
    QString letters = toolBarLetters();
    for (const QChar idle : toolBarIdleLetters())
        letters.remove(idle);
    Set_Tool_Bar(Name(), Caption(), letters);
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
}

void Screen::Form_Unload(bool& Cancel)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    Close_Screen(this);
}

void Screen::Form_KeyUp(int& KeyCode, int Shift)
{
    Handle_Function_Key(KeyCode);
}

void Screen::closeEvent(QCloseEvent* event)
{
    if (!runUnloadHooks(pendingUnloadMode_)) {
        subWindowClosing_ = false;
        event->ignore();
        return;
    }
    event->accept();
    // The sub-window goes with the screen. Closes through the sub-window (the user's,
    // Unload's) reach the screen from there; a close that started on the screen itself
    // closes the sub-window once it has finished.
    if (subWindow_ && !subWindowClosing_)
        QMetaObject::invokeMethod(subWindow_, &QWidget::close, Qt::QueuedConnection);
}

bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == subWindow_ && event->type() == QEvent::Close)
        subWindowClosing_ = true;
    return QWidget::eventFilter(watched, event);
}

void Screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (Loaded() && !Unloaded())
        Form_Resize();
}

bool Screen::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !subWindow_ && isWindow())
        activate();
    return QWidget::event(event);
}

// ---- Dialog ----

Dialog::Dialog(const QString& formName, double designWidth, double designHeight, QWidget* parent)
    : QDialog(parent ? parent : mainWindowWidget()), Form(this, formName, designWidth, designHeight)
{
    // Dialogs keep their size; the opener reads them after they close and unloads them.
    setupPosition_.clear();
    setupTakeCaption_ = false;
    installFunctionKeys();
}

Dialog::~Dialog()
{
    dropFocusQuietly(this);
}

int Dialog::ShowModal()
{
    Load();
    if (Unloaded())
        return 0;
    // A dialog is a window of the main window, which a menu click disables while the
    // option opens; the dialog itself must still take input.
    setEnabled(true);
    return platform::ui().showModal(this);
}

void Dialog::Show()
{
    Load();
    if (Unloaded())
        return;
    show();
    raise();
}

void Dialog::Form_Load()
{
    Form::Form_Load();
}

void Dialog::closeEvent(QCloseEvent* event)
{
    // Accept and Reject only hide the dialog: it stays loaded for its opener. The
    // user's close and Unload() run the unload hooks.
    if (!event->spontaneous() && pendingUnloadMode_ != vbFormCode) {
        QDialog::closeEvent(event);
        return;
    }
    if (!runUnloadHooks(pendingUnloadMode_)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    if (pendingUnloadMode_ == vbFormCode)
        deleteLater();
}

void Dialog::showEvent(QShowEvent* event)
{
    Load();
    QDialog::showEvent(event);
    if (activateOnShow_ && !event->spontaneous() && Loaded() && !Unloaded())
        Form_Activate();
}

void Dialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (Loaded() && !Unloaded())
        Form_Resize();
}

// ---- free functions ----

Form* asForm(QObject* object)
{
    if (auto* screen = qobject_cast<Screen*>(object))
        return screen;
    if (auto* dialog = qobject_cast<Dialog*>(object))
        return dialog;
    return dynamic_cast<Form*>(object);
}

QList<QWidget*> loadedForms()
{
    return forms::openForms();
}

QMdiArea* mainMdiArea()
{
    QWidget* main = mainWindowWidget();
    return main ? main->findChild<QMdiArea*>(QStringLiteral("mdiArea")) : nullptr;
}

QWidget* activeForm()
{
    if (QWidget* main = mainWindowWidget()) {
        if (QMdiArea* area = mainMdiArea())
            if (QMdiSubWindow* sub = area->currentSubWindow())
                if (QWidget* w = sub->widget(); w && !w->property(kUnloadedProperty).toBool())
                    return w;
        return main;
    }
    return lastActivated().data();
}

QSizeF mainClientSize()
{
    if (QMdiArea* area = mainMdiArea()) {
        const QSize s = area->viewport() ? area->viewport()->size() : area->size();
        return {controls::pixelsToTwips(s.width()), controls::pixelsToTwips(s.height())};
    }
    if (QWidget* main = mainWindowWidget())
        return {controls::pixelsToTwips(main->width()), controls::pixelsToTwips(main->height())};
    return {};
}


void installFunctionKeys()
{
    static QPointer<FunctionKeyFilter> filter;
    if (filter || !qApp)
        return;
    filter = new FunctionKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace framework
