#include "tests/walks/Walk.h"

#include "framework/VbRuntime.h"
#include "tests/support/GridCellClick.h"
#include "tests/support/WaitLimits.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QEventLoop>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <thread>

namespace walks {

namespace {

// When the program last handled an event of its own (any but the walk's looks): every
// event of the program passes the filter on the application object. Made on the
// program's thread (walk()).
class ProgramRest final : public QObject {
public:
    ProgramRest()
    {
        clock_.start();
        qApp->installEventFilter(this);
    }

    // The object the walk's looks are sent to.
    QObject looks;

    qint64 quietFor() const { return clock_.elapsed() - lastEvent_; }

    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (watched != &looks)
            lastEvent_ = clock_.elapsed();
        return false;
    }

private:
    QElapsedTimer clock_;
    qint64 lastEvent_ = 0;
};

ProgramRest& programRest()
{
    static ProgramRest* rest = new ProgramRest;
    return *rest;
}

// How long the program must have handled nothing to be at rest: longer than any pause
// between the steps of its own work after a gesture (its polls run every 20 ms), shorter
// than the blink of a text box's cursor (half a second).
constexpr qint64 kRestMilliseconds = 300;

// The program's thread, where the widgets live.
QObject* programThreadObject()
{
    return &programRest().looks;
}

// Whether the program still has a step in hand that waits on the window system: such
// steps poll briefly on timers of the application object (a look-up hands the focus on
// with a Tab once its window is active again, framework/LookupDrivers.cpp).
bool programStepPending()
{
    const QList<QTimer*> timers = qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
    return std::any_of(timers.begin(), timers.end(),
                       [](const QTimer* timer) { return timer->isActive() && timer->interval() <= 100; });
}

} // namespace

Walker::Walker() : hands(qEnvironmentVariable("DISPLAY"))
{
    EXPECT_TRUE(hands.isValid()) << "no display for the walk's hands";
    gui([] { testsupport::watchDesktopMarks(); });
}

void Walker::onProgramThread(const std::function<void()>& step)
{
    QMetaObject::invokeMethod(programThreadObject(), step, Qt::BlockingQueuedConnection);
}

void Walker::settle()
{
    hands.sync();
    // A click on a window the window manager must first activate reaches the program only
    // when the window manager hands it on, with the focus it gave.
    hands.windowManagerTurn(3000);
    // The mark comes after everything the display sent the program before it. The wait
    // ends early only while the program is busy with a long command: the looks below wait
    // for it anyway.
    const quint64 before = testsupport::desktopMarksSeen();
    hands.mark();
    testsupport::WaitDeadline marked(10000);
    while (testsupport::desktopMarksSeen() <= before && !marked.hasExpired())
        QThread::usleep(500);
    // The program's event loop has read the events; two more turns hand them to the
    // widgets and run what they posted, and its steps waiting on the window system have
    // run (a hand's next gesture comes later than their polls).
    gui([] {});
    gui([] {});
    testsupport::WaitDeadline stepsRun(1000);
    while (gui([] { return programStepPending(); }) && !stepsRun.hasExpired())
        QThread::msleep(5);
}

bool Walker::holdsWithin(const std::function<bool()>& condition, int milliseconds)
{
    testsupport::WaitDeadline deadline(milliseconds);
    for (;;) {
        qint64 quiet = 0;
        // Looked at between two events of the program's, not in the middle of a command
        // that lets events run: what holds halfway through a command may not hold at its end.
        if (gui([&] {
                quiet = programRest().quietFor();
                return !vb::InsideDoEvents() && condition();
            }))
            return true;
        if (deadline.hasExpired())
            return false;
        // Past its base, a slow build or a busy machine stretches the wait only while the
        // program is still at work: once it has rested, what has not come will not.
        if (deadline.elapsed() >= milliseconds && quiet >= kRestMilliseconds)
            return false;
        QThread::msleep(25);
    }
}

bool Walker::holdsThroughout(const std::function<bool()>& condition, int milliseconds)
{
    testsupport::WaitDeadline deadline(milliseconds);
    for (;;) {
        qint64 quiet = 0;
        if (!gui([&] {
                quiet = programRest().quietFor();
                return vb::InsideDoEvents() || condition();
            }))
            return false;
        if (deadline.hasExpired() || (deadline.elapsed() >= milliseconds && quiet >= kRestMilliseconds))
            return true;
        QThread::msleep(25);
    }
}

bool Walker::waitFor(const std::function<bool()>& condition, const QString& what, int milliseconds,
                     std::source_location where)
{
    testsupport::WaitDeadline deadline(milliseconds);
    while (!gui([&] { return !vb::InsideDoEvents() && condition(); })) {
        if (deadline.hasExpired()) {
            // What the screen showed then, for the one who reads the failure; named after
            // the test and the step, so that walks failing side by side keep their own.
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            QString name = (test ? QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name())
                                 : QString())
                           + QStringLiteral("_waited_in_vain_") + what;
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.]+")), QStringLiteral("_"));
            const QString shot = screenshot(name);
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "waited in vain for: " << what.toStdString() << "\n  after " << deadline.describe().toStdString()
                << "\n  screenshot: " << (shot.isEmpty() ? std::string("none could be taken") : shot.toStdString());
            return false;
        }
        QThread::msleep(25);
    }
    return true;
}

void Walker::awaitInput(const std::function<QWidget*()>& find)
{
    // A window just shown is placed by the window manager a little later, and a load
    // disables its screen: a click before either lands elsewhere or is lost, as a user's
    // would be. No failure here: the click itself says what it found.
    holdsWithin(
        [&] {
            QWidget* widget = find();
            return widget && widget->isVisible() && widget->isEnabled() && widget->isActiveWindow();
        },
        3000);
}

void Walker::click(const std::function<QWidget*()>& find, QPoint at)
{
    awaitInput(find);
    const QPoint point = gui([&] {
        QWidget* widget = find();
        return widget && widget->isVisible() ? globalPoint(widget, at) : QPoint(-1, -1);
    });
    if (point == QPoint(-1, -1)) {
        ADD_FAILURE() << "nothing visible to click";
        return;
    }
    hands.click(point);
    settle();
}

void Walker::clickRow(const std::function<controls::FlexGrid*()>& grid, int row, int column)
{
    clickCell(grid, row, column, false);
}

void Walker::doubleClickRow(const std::function<controls::FlexGrid*()>& grid, int row, int column)
{
    clickCell(grid, row, column, true);
}

void Walker::clickCell(const std::function<controls::FlexGrid*()>& grid, int row, int column, bool twice)
{
    awaitInput([&]() -> QWidget* { return grid(); });
    const QPoint point = gui([&] {
        controls::FlexGrid* g = grid();
        return g ? cellPoint(g, row, column < 0 ? g->FixedCols() : column) : QPoint(-1, -1);
    });
    if (point == QPoint(-1, -1)) {
        ADD_FAILURE() << "row " << row << " is not shown";
        return;
    }
    if (twice)
        hands.doubleClick(point);
    else
        hands.click(point);
    settle();
}

void Walker::awaitKeyboard()
{
    // Keys go to the window that has the focus: a box just come up has it only once the
    // window manager has shown and activated it, and a key before then goes to the window
    // behind, as a user's would. No failure here: what the key did says it.
    holdsWithin(
        [] {
            QWidget* box = QApplication::activeModalWidget();
            return !box || QApplication::activePopupWidget()
                   || (QApplication::activeWindow() == box && box->windowHandle()
                       && box->windowHandle()->isExposed());
        },
        3000);
}

void Walker::key(const char* name, Qt::KeyboardModifiers held)
{
    awaitKeyboard();
    hands.key(name, held);
    settle();
}

void Walker::type(const QString& text)
{
    awaitKeyboard();
    hands.type(text);
    settle();
}

QString Walker::screenshot(const QString& name)
{
    return gui([name] {
        QDir().mkpath(QStringLiteral(TORVEKA_WALK_ARTIFACTS));
        const QString file = QDir(QStringLiteral(TORVEKA_WALK_ARTIFACTS)).filePath(name + QStringLiteral(".png"));
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen && screen->grabWindow(0).save(file) ? file : QString();
    });
}

QWidget* Walker::modal()
{
    return gui([] { return QApplication::activeModalWidget(); });
}

QString Walker::modalTitle()
{
    return gui([] {
        QWidget* w = QApplication::activeModalWidget();
        return w ? w->windowTitle() : QString();
    });
}

QString Walker::messageText()
{
    return gui([] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box ? box->text() : QString();
    });
}

bool Walker::answer(const QString& caption)
{
    if (!waitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                 QStringLiteral("a message box to answer with ") + caption))
        return false;
    QPointer<QWidget> box = gui([] { return QApplication::activeModalWidget(); });
    const auto button = [&]() -> QWidget* {
        auto* message = qobject_cast<QMessageBox*>(box.data());
        if (!message)
            return nullptr;
        for (QAbstractButton* b : message->buttons())
            if (b->text() == caption || b->text().remove(u'&') == QString(caption).remove(u'&'))
                return b;
        return nullptr;
    };
    const auto closed = [&] { return !box || !box->isVisible(); };
    // On a loaded machine the window manager may still be mapping or placing the box when
    // it becomes the modal widget: a click then lands where the box is not yet, and is
    // lost. The box is clicked once it is shown and active, and clicked again while it
    // stays open, its button looked up afresh each time.
    for (int attempt = 0; attempt < 3; ++attempt) {
        holdsWithin([&] {
            return closed()
                   || (box->windowHandle() && box->windowHandle()->isExposed() && QApplication::activeWindow() == box);
        }, 5000);
        if (gui([&] { return closed(); }))
            return true;
        click(button);
        if (holdsWithin(closed, attempt < 2 ? 5000 : 15000))
            return true;
    }
    return waitFor(closed, QStringLiteral("the message box to close"), 0);
}

void walk(const std::function<void(Walker&)>& steps)
{
    // On the program's thread, before the steps look at anything.
    programRest();
    QEventLoop loop;
    std::atomic<bool> finished{false};
    std::thread walker([&] {
        {
            Walker w;
            if (w.hands.isValid())
                steps(w);
            // Whatever still waits is closed, so that the program's thread comes back.
            for (int i = 0; i < 10 && w.modal(); ++i) {
                w.gui([] {
                    if (QWidget* m = QApplication::activeModalWidget())
                        m->close();
                });
                w.settle();
            }
        }
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!finished)
        loop.exec();
    walker.join();
}

QPoint globalPoint(const QWidget* widget, QPoint at)
{
    const QPoint local = at == QPoint(-1, -1) ? widget->rect().center() : at;
    return widget->mapToGlobal(local);
}

QPoint cellPoint(controls::FlexGrid* grid, int row, int column)
{
    QPoint centre;
    QTableView* view = testsupport::shownCellView(grid, row, column, &centre);
    return view ? view->viewport()->mapToGlobal(centre) : QPoint(-1, -1);
}

} // namespace walks
