#pragma once
// Walks through the real program in real windows, as a clerk uses it (docs/screens.md,
// "Walks in real windows"). The program runs on the test's main thread, with its real
// main window, screens and modal dialogs; the walk's steps run on a thread of their own
// and act like the user: they look at the windows (`gui`, run on the program's thread),
// move the mouse and press keys through the display server (`hands`), and wait until the
// program has taken what they sent (`settle`, `waitFor`). A modal dialog waits in its
// own event loop as it does for a user, while the steps go on: they find it, read it and
// answer it with a click or a key.

#include "tests/walks/RealDesktop.h"

#include "controls/FlexGrid.h"

#include <QApplication>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <source_location>
#include <type_traits>

namespace walks {

// The size of the walks' screen.
inline constexpr int kScreenWidth = 1600;
inline constexpr int kScreenHeight = 1000;

class Walker {
public:
    Walker();

    // The user's mouse and keyboard.
    testsupport::Hands hands;

    // Runs `look` on the program's thread and answers what it answers. The program
    // handles it between two of its events, also while a modal dialog waits.
    template <class F>
    auto gui(F look) -> std::invoke_result_t<F>
    {
        using R = std::invoke_result_t<F>;
        if constexpr (std::is_void_v<R>) {
            onProgramThread([&] { look(); });
        } else {
            R answer{};
            onProgramThread([&] { answer = look(); });
            return answer;
        }
    }

    // Returns once the window manager and then the program have handled everything sent
    // so far (known from their answers, not from time), the program's event loop has had
    // two more turns, and the steps the program runs once the window system has answered
    // it (a look-up's Tab) have run.
    void settle();

    // Every wait below waits for its condition, looked at on the program's thread between
    // commands, at most its base `milliseconds` under the wait policy
    // (tests/support/WaitLimits.h): longer in a sanitizer build and on a busy machine.

    // Waits until `condition` holds; a failure naming `what` and the walk's line that
    // waited, with a screenshot, when it does not within the limit.
    bool waitFor(const std::function<bool()>& condition, const QString& what, int milliseconds = 15000,
                 std::source_location where = std::source_location::current());
    // Whether `condition` comes to hold within the limit; no failure when it does not (a
    // box that may or may not come).
    bool holdsWithin(const std::function<bool()>& condition, int milliseconds);
    // Whether `condition` holds at every look for the whole limit (a screen that must stay
    // in front, a list that must stay closed); false at the first look it does not.
    bool holdsThroughout(const std::function<bool()>& condition, int milliseconds);

    // A click on the widget `find` answers, at `at` within it (its centre by default),
    // then settle.
    void click(const std::function<QWidget*()>& find, QPoint at = QPoint(-1, -1));
    // A click on a cell of a grid where the user sees it (the fixed cells stand on views
    // of their own), press and release separately, then settle.
    void clickRow(const std::function<controls::FlexGrid*()>& grid, int row, int column = -1);
    // The same with a double-click.
    void doubleClickRow(const std::function<controls::FlexGrid*()>& grid, int row, int column = -1);
    // A key pressed and released, then settle.
    void key(const char* name, Qt::KeyboardModifiers held = {});
    // Text typed key by key, then settle.
    void type(const QString& text);

    // A picture of the whole screen, kept as `name`.png in the walks' artifacts folder of
    // the build; its path.
    QString screenshot(const QString& name);

    // The modal dialog standing in front (message box, look-up, dialog), nullptr when
    // none waits; its window title.
    QWidget* modal();
    QString modalTitle();
    // The text of a waiting message box, empty when none.
    QString messageText();
    // Answers the waiting message box with a click on its button `caption` ("OK", "&Yes")
    // and waits until it has gone.
    bool answer(const QString& caption);

private:
    void onProgramThread(const std::function<void()>& step);
    void clickCell(const std::function<controls::FlexGrid*()>& grid, int row, int column, bool twice);
    // Waits a while for the widget to take input: shown, enabled, its window active.
    void awaitInput(const std::function<QWidget*()>& find);
    // Waits a while for a modal box in front to take the keys: shown and active.
    void awaitKeyboard();
};

// Runs `steps` on a thread of their own while the program's thread handles its events;
// returns when they have ended. Dialogs still waiting then are closed, so that the test
// can end.
void walk(const std::function<void(Walker&)>& steps);

// The global point of `at` within `widget` (its centre for -1, -1).
QPoint globalPoint(const QWidget* widget, QPoint at = QPoint(-1, -1));
// Where a grid's cell stands on the screen, on the view that shows it; scrolled into
// view first.
QPoint cellPoint(controls::FlexGrid* grid, int row, int column);

} // namespace walks
