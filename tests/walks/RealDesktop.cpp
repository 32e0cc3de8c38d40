#include "tests/walks/RealDesktop.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testsupport {

namespace {

// Whether a window manager has announced itself on the display's root window.
bool windowManagerRunning(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &data);
    if (data)
        XFree(data);
    return status == Success && type == XA_WINDOW && items == 1;
}

void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

VirtualDesktop::~VirtualDesktop()
{
    stop();
}

bool VirtualDesktop::start(int width, int height, QString* why)
{
    // The display server picks a free display number and writes it to its output.
    xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xvfb_.waitForStarted(10000)) {
        *why = QStringLiteral("Xvfb does not start: ") + xvfb_.errorString();
        return false;
    }
    QByteArray number;
    const QDeadlineTimer deadline(15000);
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
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    windowManager_.setProcessEnvironment(env);
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(10000)) {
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
    const QDeadlineTimer wmDeadline(15000);
    while (!(managed = windowManagerRunning(x)) && !wmDeadline.hasExpired()
           && windowManager_.state() == QProcess::Running)
        QThread::msleep(50);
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
    if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

Hands::~Hands()
{
    if (display_)
        XCloseDisplay(display_);
}

void Hands::moveTo(QPoint global)
{
    if (!display_)
        return;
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
    click(global);
    press();
    release();
}

void Hands::modifiers(Qt::KeyboardModifiers held, bool down)
{
    const std::pair<Qt::KeyboardModifier, KeySym> keys[] = {
        {Qt::ShiftModifier, XK_Shift_L}, {Qt::ControlModifier, XK_Control_L}, {Qt::AltModifier, XK_Alt_L}};
    for (const auto& [modifier, keysym] : keys)
        if (held & modifier)
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), down ? True : False, CurrentTime);
}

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
    XSync(display_, False);
    QThread::msleep(5);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    modifiers(held, false);
    sync();
}

void Hands::key(const char* name, Qt::KeyboardModifiers held)
{
    if (display_)
        sendKeysym(XStringToKeysym(name), held);
}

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
    if (display_)
        XSync(display_, False);
}

} // namespace testsupport
