#pragma once
// A desktop of the test program's own for walks in real windows, and the user's hands on
// it. The desktop is a virtual X display (Xvfb) with a window manager (openbox), started
// for one test program and ended with it, so test programs running side by side never
// share a pointer or a focus. The hands send the mouse and the keys through the X
// server's test extension: the program receives them exactly as it receives a person's,
// each press and each release a separate event through its event loop, and the window
// manager moves the focus between windows as it does for a person.

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

struct _XDisplay;

namespace testsupport {

class VirtualDesktop {
public:
    VirtualDesktop() = default;
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    // Starts a display of `width` x `height` on a free display number and the window
    // manager on it; false, with why, when either cannot start.
    bool start(int width, int height, QString* why);
    // Ends the window manager and the display.
    void stop();
    // The display's name (":123"), empty before start.
    QString display() const { return display_; }

private:
    QProcess xvfb_;
    QProcess windowManager_;
    QTemporaryDir home_;
    QString display_;
};

// The mouse and keyboard of `display`. One object belongs to one thread.
class Hands {
public:
    explicit Hands(const QString& display);
    ~Hands();
    Hands(const Hands&) = delete;
    Hands& operator=(const Hands&) = delete;

    bool isValid() const { return display_ != nullptr; }

    // Moves the pointer to a point of the screen.
    void moveTo(QPoint global);
    // Presses or releases mouse button 1 (left), 2 or 3 where the pointer stands.
    void press(int button = 1);
    void release(int button = 1);
    // Moves there, presses and releases: two events, as a person's click.
    void click(QPoint global);
    void doubleClick(QPoint global);
    // Presses and releases a key by its X name ("Return", "Tab", "F8", "Escape", "Down"),
    // holding the modifiers meanwhile.
    void key(const char* name, Qt::KeyboardModifiers held = {});
    // Types the text key by key (Latin-1 characters; capitals with Shift).
    void type(const QString& text);
    // Returns when the X server has taken everything sent so far.
    void sync();
    // Returns when the window manager has handled every event the display sent it so far
    // (a click that moves the focus or raises a window, one it hands on to the program):
    // it answers a request sent after them. False when no answer came within the base
    // `milliseconds` under the wait policy (tests/support/WaitLimits.h).
    bool windowManagerTurn(int milliseconds);
    // Sets a mark on the desktop that reaches the program after every event the display
    // sent it before; desktopMarksSeen() counts the marks the program has taken.
    void mark();

private:
    void sendKeysym(unsigned long keysym, Qt::KeyboardModifiers held);
    void modifiers(Qt::KeyboardModifiers held, bool down);

    _XDisplay* display_ = nullptr;
    // A window of the hands' own, never shown, that the window manager's answers name.
    unsigned long asker_ = 0;
};

// Makes the program count the marks of Hands::mark as its event loop takes them. Called
// on the program's thread, once the program runs on the display.
void watchDesktopMarks();
// The marks the program has taken so far; from any thread.
quint64 desktopMarksSeen();

} // namespace testsupport
