#pragma once
// The base classes of every form: `framework::Screen`, a screen shown inside the main
// window's MDI area, and `framework::Dialog`, a modal pop-up. Both carry the members
// the shared routines reach on any form (Caption, Tag, geometry in twips, WindowState,
// ZOrder, Load/Unload) and the life cycle as virtual hooks named after the events they
// stand for. The defaults follow the screen contract, so a screen declares its controls
// in its constructor, its tool-bar letters in toolBarLetters() and its own loading in
// loadScreen(); it overrides a hook only where it does something different.
//
//   class frmThing : public framework::Screen {
//       Q_OBJECT
//   public:
//       frmThing() : Screen("frmThing", 9000, 6000) { controls::declareControls(this, {...}); }
//       QString toolBarLetters() const override { return "CGS"; }
//       void cmdSave() override { ... }
//   protected:
//       void loadScreen() override { ... }
//   };
//
// Load happens once, on the first Show() (or an explicit Load()); controls exist from
// construction so that openers can fill them before showing. Every loaded form is
// tracked in the form registry; Unload() runs Form_QueryUnload and Form_Unload (either
// may cancel) and deletes the form once control returns to the event loop.

#include <QDateTime>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;

namespace framework {

// WindowState values, as the screens compare them (the VB constants).
enum FormWindowState : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// UnloadMode of Form_QueryUnload.
enum QueryUnloadMode : int {
    vbFormControlMenu = 0, // the user closed the window
    vbFormCode = 1,        // Unload in code (Home, Close_Screen, an opener)
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,     // the main window is closing
    vbFormOwner = 5,
};

// ZOrder positions.
enum ZOrderPosition : int { vbBringToFront = 0, vbSendToBack = 1 };

// What screens and dialogs share. Not a QObject: each concrete base below is the
// QWidget, and this part reaches it through widget().
class Form {
public:
    virtual ~Form();

    QWidget* widget() const { return self_; }
    // The form name (the object name), e.g. "frmReceipt".
    QString Name() const;

    QString Caption() const;
    void setCaption(const QString& caption);
    QString Tag() const;
    void setTag(const QString& tag);

    // Loads the form (runs Form_Load) unless it is loaded already.
    void Load();
    bool Loaded() const { return loaded_; }
    // True while Form_Load runs.
    bool Loading() const { return loading_; }
    // Unloads the form: Form_QueryUnload(Cancel, vbFormCode), Form_Unload(Cancel);
    // false when either cancelled. Calling it again while the form is unloading (from
    // its own Form_Unload, through Close_Screen) does nothing and answers true.
    bool Unload();
    bool Unloaded() const { return unloaded_; }

    // The moment the load finished; the screen log's open time.
    QDateTime LoadTime() const { return loadTime_; }
    void setLoadTime(const QDateTime& when) { loadTime_ = when; }
    // The load time formatted with g_sDateTimeFormat, as the screen log sends it.
    QString LoadTimeText() const;

    // The outer geometry in twips (for a screen, its MDI sub-window within the MDI
    // area), and the inner size.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    double ScaleWidth() const;
    double ScaleHeight() const;

    int WindowState() const;
    void setWindowState(int state);
    // vbBringToFront (also activates a screen) or vbSendToBack.
    void ZOrder(int position = vbBringToFront);

    // ---- the life cycle ----
    // Load: the contract's loading around loadScreen(); see the concrete bases.
    virtual void Form_Load();
    virtual void Form_Activate() {}
    // Resize: the shared form scaling (Resize_Form).
    virtual void Form_Resize();
    virtual void Form_QueryUnload(bool& Cancel, int UnloadMode) {}
    virtual void Form_Unload(bool& Cancel) {}
    // Key release anywhere on the form (a VB form's KeyPreview).
    virtual void Form_KeyUp(int& KeyCode, int Shift) {}

    // The window the form lives in: its MDI sub-window, or the form itself.
    QWidget* frameWidget() const;

protected:
    Form(QWidget* self, const QString& formName, double designWidth, double designHeight);

    // The screen's own loading, between the caption translation and the enabling.
    virtual void loadScreen() {}
    // Before Form_Load: a screen puts itself into the MDI area here.
    virtual void prepareLoad() {}

    // Setup_Screen's arguments of the default load: position ("CENTRE", "LEFT",
    // "CORNER", anything else leaves the form where it is) and whether the caption is
    // taken from status-bar panel 2.
    QString setupPosition_;
    bool setupTakeCaption_ = true;

    // The close event of the concrete base: runs the unload hooks unless the form is
    // already on its way out. False when they cancelled.
    bool runUnloadHooks(int mode);
    bool unloading() const { return unloading_; }
    void markUnloaded();

    int pendingUnloadMode_ = vbFormControlMenu;

private:
    QWidget* self_;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    bool unloaded_ = false;
    QDateTime loadTime_;
};

// A screen: a child window of the main window, shown in its MDI area (as a window of
// its own when there is no main window, as in tests). Deleted when closed.
class Screen : public QWidget, public Form {
    Q_OBJECT
public:
    // `designWidth` x `designHeight`: the inner size in twips the controls were placed
    // for (0 x 0 leaves the size alone).
    explicit Screen(const QString& formName, double designWidth = 0, double designHeight = 0,
                    QWidget* parent = nullptr);
    ~Screen() override;

    using Form::setWindowState;

    // Loads the screen when needed and shows it, modeless.
    void Show();

    // The tool-bar letters the screen declares at activation (C D G V P S E H O).
    virtual QString toolBarLetters() const { return QString(); }
    // Of those letters, the ones the screen offers only as a picture: listed for its
    // users as the screen's tool bar has them, they do nothing here and stand disabled.
    virtual QString toolBarIdleLetters() const { return QString(); }

    // Runs Form_Activate when this screen was not the one activated last (the MDI
    // area and window activation call it; tests may too).
    void activate();

    // The MDI sub-window holding the screen; nullptr outside a main window.
    QMdiSubWindow* subWindow() const { return subWindow_; }

    // Load: Enable_Screen(false), Setup_Screen(this, position, take caption),
    // Translate_Form, loadScreen(), Enable_Screen(true), the load time kept.
    void Form_Load() override;
    // Activation: Set_Tool_Bar(name, caption, toolBarLetters()), then
    // Log_Screen_Access(caption, load time, "").
    void Form_Activate() override;
    // Unload: Log_Screen_Access(caption, load time, now), then Close_Screen.
    void Form_Unload(bool& Cancel) override;
    // Key release: Handle_Function_Key.
    void Form_KeyUp(int& KeyCode, int Shift) override;

public:
    // The tool-bar members, called by name from the main window's buttons and the
    // function keys; a screen offers a command by overriding its member (and declaring
    // its letter).
    Q_INVOKABLE virtual void cmdClear() {}
    Q_INVOKABLE virtual void cmdGet() {}
    Q_INVOKABLE virtual void cmdSave() {}
    Q_INVOKABLE virtual void cmdDelete() {}
    Q_INVOKABLE virtual void cmdPrint() {}
    Q_INVOKABLE virtual void cmdPreview() {}
    Q_INVOKABLE virtual void cmdEmail() {}
    Q_INVOKABLE virtual void cmdHelp() {}
    Q_INVOKABLE virtual void cmdPostIt() {}

protected:
    void prepareLoad() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMdiSubWindow> subWindow_;
    bool subWindowClosing_ = false;
};

// A modal pop-up. Callers create a new instance, fill its controls and members, show it
// with ShowModal(), read it and Unload() it. Its default load leaves out the tool bar
// and the screen log: Setup_Screen without a position or caption (it still stamps Home
// and applies field access), Translate_Form, loadScreen().
class Dialog : public QDialog, public Form {
    Q_OBJECT
public:
    explicit Dialog(const QString& formName, double designWidth = 0, double designHeight = 0,
                    QWidget* parent = nullptr);
    ~Dialog() override;

    using Form::setWindowState;

    // Loads when needed and shows modally through the UI services; answers the
    // dialog's result code.
    int ShowModal();
    // Loads when needed and shows modeless.
    void Show();

    void Form_Load() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // A dialog with an activation of its own sets this: Form_Activate then runs when the
    // dialog is shown, inside the modal show.
    bool activateOnShow_ = false;
};

// The Form part of any widget (nullptr for widgets that are no form of ours).
Form* asForm(QObject* object);

// Loaded forms in load order, without those already unloaded and waiting to be deleted
// (the Forms collection of a VB program).
QList<QWidget*> loadedForms();

// The main window's active screen: the widget of the MDI area's current sub-window,
// else the main window itself. Without a main window: the screen activated last, or
// nullptr.
QWidget* activeForm();
// A screen brought to the front while the main window was disabled (a menu choice running)
// becomes the active one now; Enable_Screen calls this when it enables again.
void activatePendingFront();

// The main window's MDI area (object name "mdiArea"), nullptr when there is none.
QMdiArea* mainMdiArea();

// The size in twips of the main window's inner area, where screens stand (the MDI
// area); 0 x 0 without a main window.
QSizeF mainClientSize();

// Routes key releases to the forms: a key released on a screen runs its Form_KeyUp;
// one released elsewhere on the main window goes to Handle_Function_Key. Installed
// once (screens and the main window call it).
void installFunctionKeys();

} // namespace framework
