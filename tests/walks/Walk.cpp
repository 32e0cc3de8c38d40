#include "tests/walks/Walk.h"

#include "framework/VbRuntime.h"
#include "tests/support/GridCellClick.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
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

// The program's thread, where the widgets live.
QObject* programThreadObject()
{
    return qApp;
}

} // namespace

Walker::Walker() : hands(qEnvironmentVariable("DISPLAY"))
{
    EXPECT_TRUE(hands.isValid()) << "no display for the walk's hands";
}

void Walker::onProgramThread(const std::function<void()>& step)
{
    QMetaObject::invokeMethod(programThreadObject(), step, Qt::BlockingQueuedConnection);
}

void Walker::settle()
{
    hands.sync();
    // The display server has sent its events; the program's reader takes them in, and
    // two turns of its event loop hand them to the widgets.
    QThread::msleep(40);
    gui([] {});
    gui([] {});
    QThread::msleep(40);
    gui([] {});
}

bool Walker::holdsWithin(const std::function<bool()>& condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // Looked at between two events of the program's, not in the middle of a command that
    // lets events run: what holds halfway through a command may not hold at its end.
    while (!gui([&] { return !vb::InsideDoEvents() && condition(); })) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(25);
    }
    return true;
}

bool Walker::waitFor(const std::function<bool()>& condition, const QString& what, int milliseconds)
{
    if (holdsWithin(condition, milliseconds))
        return true;
    ADD_FAILURE() << "waited in vain for: " << what.toStdString();
    // What the screen showed then, for the one who reads the failure.
    QString name = QStringLiteral("waited_in_vain_") + what;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    screenshot(name);
    return false;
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

void Walker::key(const char* name, Qt::KeyboardModifiers held)
{
    hands.key(name, held);
    settle();
}

void Walker::type(const QString& text)
{
    hands.type(text);
    settle();
}

void Walker::screenshot(const QString& name)
{
    gui([name] {
        QDir().mkpath(QStringLiteral(TORVEKA_WALK_ARTIFACTS));
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QDir(QStringLiteral(TORVEKA_WALK_ARTIFACTS)).filePath(name + QStringLiteral(".png")));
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
