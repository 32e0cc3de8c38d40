/*
 * Points the program at a throwaway folder, settings file and registry file, so that start-up code
 * runs without touching the machine's own configuration. SetUp() redirects the paths and fills the
 * globals; a test then writes the settings or registry text it needs before running the code under
 * test. TearDown() puts back the process-wide state, which would otherwise leak into the next
 * test.
 */
#pragma once
// A program folder in a temporary directory with a settings file that names the
// recording database, for the start-up and sign-on tests; and a registry file of the
// test's own.

#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "platform/Paths.h"
#include "shell/Login.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace shelltest {

inline constexpr const char* kFiller = "Abcdefgh12345678";
inline constexpr const char* kMainPassword = "wmsmain1234";
inline constexpr const char* kCheckPassword = "chk_1234";

// The settings file's text naming the recording database.
inline QString recordingSettings(const QString& extra = QString())
{
    // The three values are replaced in a single arg() call, so a "%1" inside a value would not be
    // substituted again. The extra text lands after [SECURITY] and belongs to that section unless
    // it opens with a header of its own.
    return QStringLiteral("[DATABASE]\nDRIVER=Torveka Recording\nSERVER=localhost\nAPPLICATION_DB=TEST\n"
                          "LOGIN_UID=checker\nLOGIN_PSWD=%1\nDATABASE_UID=mainuser\nDATABASE_PSWD=%2\n"
                          "[SECURITY]\nCIPHER_FILLER=%3\n")
               .arg(QLatin1String(kCheckPassword), QLatin1String(kMainPassword), QLatin1String(kFiller))
           + extra;
}

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setProgramFolder(dir.path());
        registryFile = dir.filePath(QStringLiteral("registry.ini"));
        // Read before it is overwritten, so that TearDown() can restore it.
        savedRegistry = qgetenv("TORVEKA_REGISTRY_FILE");
        qputenv("TORVEKA_REGISTRY_FILE", registryFile.toLocal8Bit());
        g_sProfileName = QStringLiteral("TORVEKAWMS");
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sRelease = QStringLiteral("5.399.039 Build 821");
        g_sComputerName = QStringLiteral("STATION1");
    }
    void TearDown() override
    {
        shell::Login::setOpener(nullptr);
        // The shell's own configuration globals are not among those resetGlobals() knows.
        LoginClass scratch;
        shell::resetConfigurationGlobals(scratch);
        g_bMenuLeft = true;
        g_dGSTPercent = 0;
        // qgetenv() returns an empty array for an unset variable as well as an empty one; both are
        // restored by unsetting it.
        if (savedRegistry.isEmpty())
            qunsetenv("TORVEKA_REGISTRY_FILE");
        else
            qputenv("TORVEKA_REGISTRY_FILE", savedRegistry);
    }

    // Replaces the whole file on each call. It returns void because ASSERT_TRUE can only be used
    // in such a function.
    void writeFile(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream(&file) << text;
    }
    QString iniPath() const { return dir.filePath(QStringLiteral("TORVEKAWMS.INI")); }
    void writeSettings(const QString& text) { writeFile(iniPath(), text); }
    void writeRegistry(const QString& text) { writeFile(registryFile, text); }

    testsupport::ScriptedUi& ui() { return testsupport::scriptedUi(); }

    QTemporaryDir dir;
    QString registryFile;
    QByteArray savedRegistry;
};

} // namespace shelltest
