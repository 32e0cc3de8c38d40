// The main of every test program: a real QApplication on the offscreen platform, the
// scripted UI services installed, pauses of zero length.

#include "tests/support/ScriptedUi.h"
#include "tests/support/TestRun.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir logs;
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::prepareTestRun(logs.path());
    platform::setUi(&testsupport::scriptedUi());
    return RUN_ALL_TESTS();
}
