// The main of every test program: a real QApplication on the offscreen platform, the
// scripted UI services installed, pauses of zero length.

#include "framework/Globals.h"
#include "platform/Clock.h"
#include "platform/LogFolder.h"
#include "platform/Paths.h"
#include "platform/Station.h"
#include "platform/UserFiles.h"
#include "platform/Xls.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Logs and print-outs of a test run go to a folder of the run's own, never the user's.
QString& runLogFolder()
{
    static QString folder;
    return folder;
}

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        platform::setLogFolder(runLogFolder());
        platform::setUserFilesFolder(runLogFolder() + QStringLiteral("/files"));
        platform::xls::setReaderProgram(QStringLiteral(TORVEKA_XLS_READER));
        platform::xls::setReaderLimits({});
        testsupport::scriptedUi().clear();
        platform::setTestNow(std::nullopt);
        resetGlobals();
        platform::resetWorkstationLocale();
        platform::setProgramFolder({});
        platform::setTempFolder({});
        platform::clearPathMappings();
    }
};
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir logs;
    runLogFolder() = logs.path();
    platform::setLogFolder(logs.path());
    platform::setUserFilesFolder(logs.path() + QStringLiteral("/files"));
    platform::xls::setReaderProgram(QStringLiteral(TORVEKA_XLS_READER));
    ::testing::InitGoogleTest(&argc, argv);
    platform::setPauseScale(0);
    platform::setUi(&testsupport::scriptedUi());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return RUN_ALL_TESTS();
}
