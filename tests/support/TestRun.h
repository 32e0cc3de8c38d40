#pragma once
// What every test program's main sets up around its tests: a log folder of the run's
// own, the program-wide state put back before each test, pauses of zero length. Shared
// by the test main (TestMain.cpp) and the real-window walks' main (tests/walks).

#include "framework/Globals.h"
#include "platform/Clock.h"
#include "platform/LogFolder.h"
#include "platform/Paths.h"
#include "platform/Station.h"
#include "platform/UserFiles.h"
#include "platform/Xls.h"
#include "tests/support/ScriptedUi.h"

#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// Logs and print-outs of a test run go to a folder of the run's own, never the user's.
inline QString& runLogFolder()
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
        scriptedUi().clear();
        platform::setTestNow(std::nullopt);
        resetGlobals();
        platform::resetWorkstationLocale();
        platform::setProgramFolder({});
        platform::setTempFolder({});
        platform::clearPathMappings();
    }
};

// The run's set-up once QApplication exists and GoogleTest has its arguments.
inline void prepareTestRun(const QString& logFolder)
{
    runLogFolder() = logFolder;
    platform::setLogFolder(logFolder);
    platform::setUserFilesFolder(logFolder + QStringLiteral("/files"));
    platform::xls::setReaderProgram(QStringLiteral(TORVEKA_XLS_READER));
    platform::setPauseScale(0);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
}

} // namespace testsupport
