/*
 * Prepares the program's globals so that a test can run reports, then helps it look at the
 * outcome. SetUp lets ServerTest do its part first, points the login object at folders under one
 * temporary directory and creates the runner last; TearDown closes the report window before it
 * lets the runner go. A test can then check a PDF through pdfText, the database through sql,
 * history and call, and the messages through prompts. Tests that read PDF text depend on an
 * external program, and the macro at the end skips them where it is absent.
 */
#pragma once
// A demo installation signed on as ADMIN, the shipped report folder, a data folder with
// its Export folder and a temporary folder of its own, no printers, and the runner as
// g_oReport.

#include "framework/ClientParameters.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace reporttest {

inline QString pdftotext()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// The text of a PDF file, laid out as on the page; empty when it cannot be read.
inline QString pdfText(const QString& file)
{
    QProcess p;
    // The final "-" sends the text to standard output, where it is read back. When the program is
    // not found its path is empty, the start fails, and the wait below returns false.
    p.start(pdftotext(), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ReportTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here before the installation is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(work_.isValid());
        platform::setUserFilesFolder(work_.filePath(QStringLiteral("temp")));
        QDir().mkpath(work_.filePath(QStringLiteral("temp")));
        QDir().mkpath(work_.filePath(QStringLiteral("data/Export")));
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_oLogin->m_dataPath = work_.filePath(QStringLiteral("data"));
        g_oLogin->m_company = QStringLiteral("Torveka Logistics");
        g_sProfileName = QStringLiteral("TORVEKAWMS");
        g_sAppTitle = QStringLiteral("Torveka WMS");
        g_sReportClient.clear();
        g_sPrinterGroup.clear();
        // An empty list means a workstation with no printers; std::nullopt, as passed in TearDown,
        // takes the test list away again.
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
        runner_ = reports::createReportRunner();
        ASSERT_EQ(g_oReport, runner_.get());
    }

    void TearDown() override
    {
        // The window number comes from the runner, so the window goes first. runner_ is still null
        // when SetUp returned early.
        if (runner_ && platform::report::isReportWindow(runner_->Report_Window()))
            platform::report::destroyReportWindow(runner_->Report_Window());
        runner_.reset();
        platform::report::setInstalledPrintersForTests(std::nullopt);
    }

    // Plain SQL on the installation, beside the program's own connection.
    platform::ResultTable sql(const QByteArray& statement, const QVariantList& binds = {})
    {
        // The first word decides: text starting with SELECT, in any case and after blanks, returns
        // rows. Other statements are executed and give an empty table.
        if (statement.trimmed().toUpper().startsWith("SELECT"))
            return installation_->query(statement, binds);
        installation_->exec(statement, binds);
        return {};
    }

    platform::ResultTable history()
    {
        return sql("SELECT report_name, dest_printer, selected_printer, user_id FROM report_history ORDER BY history_id");
    }

    // The rows a procedure answers on the program's connection.
    platform::ResultTable call(const QString& text)
    {
        platform::DbError error;
        auto rs = g_oDatabase->OpenRecordset(text, &error);
        if (!rs) {
            // ADD_FAILURE marks the test as failed but lets it go on, so the caller gets an empty
            // table to work with.
            ADD_FAILURE() << error.description.toStdString();
            return {};
        }
        return rs->table();
    }

    QString dataFile(const QString& name) const { return work_.filePath(QStringLiteral("data/Export/") + name); }
    QString tempPath(const QString& name) const { return work_.filePath(QStringLiteral("temp/") + name); }

    QStringList prompts() const { return testsupport::scriptedUi().prompts(); }

    QTemporaryDir work_;
    std::unique_ptr<ReportClass> runner_;
};

} // namespace reporttest

// GTEST_SKIP returns from the function it stands in, so this belongs directly in the body of a
// test. The do-while makes it one statement that takes a semicolon.
#define SKIP_WITHOUT_PDFTOTEXT()                                                              \
    do {                                                                                      \
        if (reporttest::pdftotext().isEmpty())                                    \
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: PDF text not checked"; \
    } while (false)
