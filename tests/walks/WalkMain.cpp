// The main of the real-window walks: a desktop of the program's own (a virtual display
// with a window manager, RealDesktop.h), the program on the X11 platform there, and the
// Qt UI services, so that every message box and dialog is a real modal window. Listing
// the tests (the build's test discovery) needs no display and runs offscreen.

#include "platform/Clock.h"
#include "tests/support/TestRun.h"
#include "tests/walks/RealDesktop.h"
#include "tests/walks/Walk.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;

    testsupport::VirtualDesktop desktop;
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        QString why;
        if (!desktop.start(walks::kScreenWidth, walks::kScreenHeight, &why)) {
            std::fprintf(stderr, "No desktop for the walks: %s\n", qPrintable(why));
            return 1;
        }
        qputenv("DISPLAY", desktop.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        QTemporaryDir logs;
        ::testing::InitGoogleTest(&argc, argv);
        testsupport::prepareTestRun(logs.path());
        // The program's own pauses, as a user meets them: a click comes while a command
        // waits on the server.
        platform::setPauseScale(1);
        result = RUN_ALL_TESTS();
    }
    desktop.stop();
    return result;
}
