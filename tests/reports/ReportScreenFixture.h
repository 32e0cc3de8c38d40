/*
 * Gives the report screen tests one base class that prepares the process-wide state the screens
 * work from and clears part of it afterwards. A derived fixture runs this SetUp first, then
 * scripts its answers on the database and opens a screen. The log-on object, the format strings
 * and the user files folder are globals that outlive a test, so they are set afresh before the
 * next one, while the form registry, the runner and the printer list are reset in TearDown.
 */
#pragma once
// The report screens over the recording database: a signed-on user, the shipped report
// files as the report folder, a data folder of the test's own, two stand-in printers,
// the report runner, the scripted look-ups and dialogs.

#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "reports/ReportClass.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace reporttest {

using testsupport::Response;

inline testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::child;
using testsupport::flushEvents;

// A configuration entry as get_system_config answers it.
inline Response config(const QString& value)
{
    return Response::rows({"sqlstatus", "cfg_value"}, {{0, value}});
}

class ReportScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        platform::setUserFilesFolder(work.path());
        platform::report::setInstalledPrintersForTests(
            QList<platform::report::PrinterInfo>{{"Office Laser", "", ""}, {"Label Printer", "", ""}});
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sDateFormat = QStringLiteral("Short Date");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
        // Level 50 is the starting point; a test that needs other rights calls signOn again before
        // it opens its screen.
        signOn(QStringLiteral("ADMIN"), QStringLiteral("SYSADMIN"), 50);
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_oLogin->m_dataPath = work.path();
        runner = reports::createReportRunner();
        testsupport::scriptedLookups().install();
    }
    void TearDown() override
    {
        // Pending events run while the registry and the runner still exist.
        flushEvents();
        forms::resetRegistry();
        runner.reset();
        platform::report::setInstalledPrintersForTests(std::nullopt);
    }

    static void signOn(const QString& user, const QString& group, long level)
    {
        g_oLogin->setUser_ID(user);
        g_oLogin->setUser_Group(group);
        g_oLogin->setAccessLvl(level);
    }

    QStringList sent(const QString& procedure) const { return db.textsTo(procedure); }

    // Members are destroyed in reverse order, so the folder outlasts the database and the runner.
    QTemporaryDir work;
    testsupport::RecordingDatabase db;
    std::unique_ptr<ReportClass> runner;
};

} // namespace reporttest
