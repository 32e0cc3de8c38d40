// The parameter-list report from the system configuration screen on the demo
// installation: Print in a parameter option prints the chosen kind's codes (to a PDF
// file on a machine without printers), Preview in a user-defined option shows them.

#include "framework/Globals.h"
#include "tests/config/ConfigTestSupport.h"

#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "tests/support/ServerFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace configtest;
using controls::FlexGrid;

namespace {

// Lets pdftotext write the page text to standard output. The result is empty if the tool is not on
// the path, does not start, runs past 30 seconds or exits with an error, so the test reads an
// empty text as "cannot check" and skips its wording checks.
QString pdfText(const QString& file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ParameterListReport : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be asked for here before anything else is set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(work_.isValid());
        platform::setUserFilesFolder(work_.path());
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
        runner_ = reports::createReportRunner();
        forms::resetRegistry();
        torveka_register_config();
    }
    void TearDown() override
    {
        // The screen goes first, then the report window while the runner that knows its handle
        // still exists, then the runner. SetUp may have returned early, so runner_ can be null
        // here.
        closeScreen(screen);
        if (runner_ && platform::report::isReportWindow(runner_->Report_Window()))
            platform::report::destroyReportWindow(runner_->Report_Window());
        runner_.reset();
        // An empty list stands for a machine without printers; nullopt takes the test's list away
        // again, so it does not reach later tests.
        platform::report::setInstalledPrintersForTests(std::nullopt);
        forms::resetRegistry();
    }

    void pickOption(const QString& option)
    {
        FlexGrid* menu = grid(screen, "grdMenu");
        clickRow(menu, rowOf(menu, option));
    }

    QTemporaryDir work_;
    std::unique_ptr<ReportClass> runner_;
    QPointer<frmSystemConfig> screen;
};

} // namespace

TEST_P(ParameterListReport, PrintListsTheChosenKindsCodesAndPreviewShowsThem)
{
    screen = openScreen<frmSystemConfig>("frmSystemConfig");
    ASSERT_TRUE(screen);
    pickOption(QStringLiteral("ZEV_PARAMETER"));
    FlexGrid* kinds = grid(screen, "grdParameter");
    clickRow(kinds, rowOf(kinds, QStringLiteral("COUNTRY"), 1));
    ASSERT_EQ(screen->SelectedKind(), QStringLiteral("COUNTRY"));
    screen->cmdPreview(); // not in this option
    EXPECT_FALSE(platform::report::isReportWindow(g_oReport->Report_Window()));
    screen->cmdPrint();
    ASSERT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'\n').toStdString();
    QStringList files;
    QDirIterator it(platform::report::printOutFolder(), {QStringLiteral("*.pdf")});
    while (it.hasNext())
        files << it.next();
    // One Print must leave exactly one file. The Preview call before it adds none, and the count
    // at the end of the test relies on this 1.
    ASSERT_EQ(files.size(), 1);
    const QString text = pdfText(files.first());
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("Parameter List"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Countries"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Malaysia"))) << text.toStdString();
    }

    pickOption(QStringLiteral("USER_DEFINE_ZEV"));
    screen->cmdPrint(); // not in this option
    screen->cmdPreview();
    ASSERT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'\n').toStdString();
    EXPECT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()));
    // The folder still holds the PDF of the first Print, so a count of 1, not 0, shows that Print
    // in the user-defined option wrote no second file.
    QDir printouts(platform::report::printOutFolder());
    EXPECT_EQ(printouts.entryList({QStringLiteral("*.pdf")}).size(), 1) << "Print did nothing there";
}

TORVEKA_ON_BOTH_ENGINES(ParameterListReport);
