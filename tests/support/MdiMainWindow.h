#pragma once
// The program's main window as far as screens see it in tests: "frmMain" with its MDI area
// "mdiArea", registered as the main window while it lives (unless a main window is already
// registered), so screens load and show in sub-windows as the program shows them.

#include "framework/MainWindowRef.h"
#include "tests/support/WaitLimits.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

namespace testsupport {

class MdiMainWindow {
public:
    MdiMainWindow()
    {
        if (mainWindowWidget())
            return;
        window_ = new QMainWindow;
        window_->setObjectName(QStringLiteral("frmMain"));
        auto* area = new QMdiArea(window_);
        area->setObjectName(QStringLiteral("mdiArea"));
        window_->setCentralWidget(area);
        window_->resize(1600, 1100);
        setMainWindowWidget(window_);
        window_->show();
        // The program's main window is the active one while the user works: every test
        // starts with it active, not only those after the first, so focus moves (and the
        // leave rules they run) are the same whichever test runs first.
        window_->activateWindow();
        (void)QTest::qWaitForWindowActive(window_, waitLimit(2000));
    }
    // Call after the screens have unloaded and their deletions have run: the window goes
    // with whatever sub-windows are left.
    ~MdiMainWindow() { release(); }
    void release()
    {
        if (!window_)
            return;
        if (mainWindowWidget() == window_)
            setMainWindowWidget(nullptr);
        delete window_;
    }
    MdiMainWindow(const MdiMainWindow&) = delete;
    MdiMainWindow& operator=(const MdiMainWindow&) = delete;

private:
    QPointer<QMainWindow> window_;
};

} // namespace testsupport
