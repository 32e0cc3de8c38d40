/*
 * Runs a private X display with its window manager, sends synthetic pointer and key input to it,
 * and counts marks as the program's event loop takes them. The display server comes up first,
 * because its output gives the name that the window manager and the hands connect to. The hands
 * use an X connection of their own, apart from the program's, so waiting for the server, for the
 * window manager and for the program are three separate waits. The mark atom and the mark counter
 * are the state shared between the hands and the event filter, which has to be installed before
 * marks count.
 */
#include "tests/walks/RealDesktop.h"

#include "tests/support/WaitLimits.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QThread>
#include <atomic>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xproto.h>

namespace testsupport {

namespace {

// Whether a window manager has announced itself on the display's root window.
bool windowManagerRunning(Display* display)
{
    // False creates the atom when nobody has named it yet, so the query below works on a display
    // where no window manager has run.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asks for one item at most. A missing property still returns Success, with type None and no
    // items, so the type and the count decide the answer.
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &data);
    if (data)
        XFree(data);
    return status == Success && type == XA_WINDOW && items == 1;
}

// The property the hands change on the root window as a mark, and the marks the
// program's event loop has taken.
std::atomic<unsigned long> g_markAtom{0};
// Atomic like the mark atom, since the hands may work on another thread than the event loop that
// counts.
std::atomic<quint64> g_marksSeen{0};

class MarkWatcher final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of the response type only tells that a client sent the event; masking it off
        // compares the plain event code.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            // Zero means that no mark was ever made, so no property change counts until the first
            // one.
            const unsigned long atom = g_markAtom.load();
            if (atom != 0 && change->atom == atom)
                ++g_marksSeen;
        }
        // False lets Qt handle the event as usual, a mark included; the filter only looks.
        return false;
    }
};

// Asks politely first and kills only when the process outlasts the first wait. A process that
// never started counts as not running, so this may be called after any failed step and again
// later.
void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!processFinishes(process, 3000)) {
        process.kill();
        processFinishes(process, 3000);
    }
}

} // namespace

VirtualDesktop::~VirtualDesktop()
{
    stop();
}

// Works in steps, each needing the one before: server, display name, window manager, proof that it
// manages. A failure once the server runs goes through stop(), and `why` is written without a
// check, so it must not be null.
bool VirtualDesktop::start(int width, int height, QString* why)
{
    // The display server picks a free display number and writes it to its output.
    xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!processStarts(xvfb_, 10000)) {
        *why = QStringLiteral("Xvfb does not start: ") + xvfb_.errorString();
        return false;
    }
    QByteArray number;
    WaitDeadline deadline(15000);
    // The number can arrive in pieces, so only the newline proves it whole: "12" and then "3\n"
    // give ":123", not ":12". The loop also ends when the server exits, instead of waiting out the
    // deadline.
    while (!number.contains('\n') && !deadline.hasExpired() && xvfb_.state() == QProcess::Running) {
        xvfb_.waitForReadyRead(100);
        number += xvfb_.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        *why = QStringLiteral("Xvfb names no display: ") + QString::fromLocal8Bit(xvfb_.readAllStandardError());
        stop();
        return false;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    // The window manager with a home of its own, so that no user's settings change it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These settings go to the window manager's process alone; the test program's own environment
    // keeps its DISPLAY.
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    windowManager_.setProcessEnvironment(env);
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!processStarts(windowManager_, 10000)) {
        *why = QStringLiteral("openbox does not start: ") + windowManager_.errorString();
        stop();
        return false;
    }
    Display* x = XOpenDisplay(display_.toLocal8Bit().constData());
    if (!x) {
        *why = QStringLiteral("The display %1 cannot be opened.").arg(display_);
        stop();
        return false;
    }
    bool managed = false;
    WaitDeadline wmDeadline(15000);
    // A started process does not manage the display yet, so the root window is polled. The poll
    // comes before the deadline check, so an announcement found on the last look still counts.
    while (!(managed = windowManagerRunning(x)) && !wmDeadline.hasExpired()
           && windowManager_.state() == QProcess::Running)
        QThread::msleep(50);
    // Closed before the result is judged, so success and failure both give the connection back.
    XCloseDisplay(x);
    if (!managed) {
        *why = QStringLiteral("openbox does not manage the display: ")
               + QString::fromLocal8Bit(windowManager_.readAllStandardError());
        stop();
        return false;
    }
    return true;
}

void VirtualDesktop::stop()
{
    // The window manager is a client of the display, so it ends first, while its server is still
    // there.
    endProcess(windowManager_);
    endProcess(xvfb_);
}

// ---- the hands ----

Hands::Hands(const QString& display)
{
    display_ = XOpenDisplay(display.toLocal8Bit().constData());
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Without the test extension no input can be sent; the null pointer makes isValid() false and
    // turns the other calls into no-ops.
    if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

Hands::~Hands()
{
    if (display_) {
        if (asker_)
            XDestroyWindow(display_, asker_);
        XCloseDisplay(display_);
    }
}

void Hands::moveTo(QPoint global)
{
    if (!display_)
        return;
    // Screen -1 means the screen the pointer is on; the coordinates are absolute on it.
    XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
    sync();
}

void Hands::press(int button)
{
    if (!display_)
        return;
    XTestFakeButtonEvent(display_, unsigned(button), True, CurrentTime);
    sync();
}

void Hands::release(int button)
{
    if (!display_)
        return;
    XTestFakeButtonEvent(display_, unsigned(button), False, CurrentTime);
    sync();
}

void Hands::click(QPoint global)
{
    // A hand's click takes a moment between press and release, and the hand leaves the
    // point only after it: the display server is left no doubt where the release was.
    moveTo(global);
    press();
    QThread::msleep(15);
    release();
    QThread::msleep(15);
}

void Hands::doubleClick(QPoint global)
{
    // The first click ends with a 15 ms pause, and the second press follows at the same point
    // without another move.
    click(global);
    press();
    release();
}

// Handles Shift, Control and Alt and ignores other modifiers. It neither checks the display nor
// syncs: sendKeysym does both around it.
void Hands::modifiers(Qt::KeyboardModifiers held, bool down)
{
    const std::pair<Qt::KeyboardModifier, KeySym> keys[] = {
        {Qt::ShiftModifier, XK_Shift_L}, {Qt::ControlModifier, XK_Control_L}, {Qt::AltModifier, XK_Alt_L}};
    for (const auto& [modifier, keysym] : keys)
        if (held & modifier)
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), down ? True : False, CurrentTime);
}

// Turns a symbol into a key of the current keyboard map; one that no key carries is dropped
// silently. Where "a" and "A" share a key, 0x41 is found on the second level, so Shift joins
// `held`, while 0x61 goes out bare.
void Hands::sendKeysym(unsigned long keysym, Qt::KeyboardModifiers held)
{
    if (!display_)
        return;
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0)
        return;
    // A character on the key's second level needs Shift.
    if (XkbKeycodeToKeysym(display_, code, 0, 0) != keysym && XkbKeycodeToKeysym(display_, code, 0, 1) == keysym)
        held |= Qt::ShiftModifier;
    modifiers(held, true);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    // The server has taken the press before the pause starts, so press and release stay at least 5
    // ms apart.
    XSync(display_, False);
    QThread::msleep(5);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    // Let go after the key, so that its release still happens under the modifiers.
    modifiers(held, false);
    sync();
}

void Hands::key(const char* name, Qt::KeyboardModifiers held)
{
    if (display_)
        sendKeysym(XStringToKeysym(name), held);
}

// Characters other than a newline and 0x20 to 0xff are skipped: a tab or the euro sign (0x20ac)
// sends nothing.
void Hands::type(const QString& text)
{
    for (QChar c : text) {
        // Latin-1 characters have key symbols of their own code.
        if (c == u'\n')
            key("Return");
        else if (c.unicode() >= 0x20 && c.unicode() <= 0xff)
            sendKeysym(c.unicode(), {});
    }
}

void Hands::sync()
{
    // Waits for the server only, not for the window manager or the program. False keeps events
    // already queued on this connection.
    if (display_)
        XSync(display_, False);
}

bool Hands::windowManagerTurn(int milliseconds)
{
    if (!display_)
        return false;
    const Window root = DefaultRootWindow(display_);
    const Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    // Created once and reused by later calls. Property changes are selected before the request
    // goes out, so the answer cannot slip by unseen.
    if (!asker_) {
        asker_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display_, asker_, PropertyChangeMask);
    }
    // The window manager handles its events in order: when it sets the frame extents
    // that this request asks of it, it has handled everything the display sent it first.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = asker_;
    request.xclient.message_type = XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // Sent to the root window with the substructure masks, which is how a window manager receives
    // client requests.
    XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(display_, False);
    WaitDeadline deadline(milliseconds);
    for (;;) {
        XEvent answer;
        // The queue is emptied before the deadline is checked, so an answer already there wins
        // over an expired wait. Changes of other properties are thrown away.
        while (XCheckTypedWindowEvent(display_, asker_, PropertyNotify, &answer))
            if (answer.xproperty.atom == extents)
                return true;
        if (deadline.hasExpired())
            return false;
        QThread::usleep(500);
    }
}

void Hands::mark()
{
    if (!display_)
        return;
    const Atom atom = XInternAtom(display_, "_TORVEKA_WALK_MARK", False);
    // Published before the property changes, so the filter already knows the atom when the event
    // arrives.
    g_markAtom = atom;
    static std::atomic<long> count{0};
    // Xlib takes format 32 data as an array of long, even where long has 64 bits, hence the type.
    const long value = ++count;
    XChangeProperty(display_, DefaultRootWindow(display_), atom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(display_, False);
}

void watchDesktopMarks()
{
    // Static, so the filter outlives this call. Before the application object exists nothing is
    // installed, and a later call can still do it.
    static MarkWatcher watcher;
    static bool installed = false;
    if (!installed && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(&watcher);
        installed = true;
    }
}

quint64 desktopMarksSeen()
{
    // The count is never reset, so compare it with a value read before the mark: from 4, one mark
    // taken gives 5.
    return g_marksSeen.load();
}

} // namespace testsupport
