// A report previewed the way a screen previews it, against the demo server; the preview
// window is kept as a screenshot (tests/e2e/artifacts/report_preview.png in the build).

#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <iostream>

// Adds nothing to ServerTest; the separate name gives these tests a suite of their own to run on
// both engines.
class ReportPreviewE2E : public testsupport::ServerTest {};

TEST_P(ReportPreviewE2E, StockReportPreviewScreenshot)
{
    // Holds the user files and the data path, so it is declared before the runner and outlives it.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    platform::setUserFilesFolder(work.path());
    platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
    g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
    g_oLogin->m_dataPath = work.path();
    g_sAppTitle = QStringLiteral("Torveka WMS");
    g_sProfileName = QStringLiteral("TORVEKAWMS");
    g_sReportClient = QStringLiteral("DEMO");
    // g_oReport is used only while this runner lives: resetting it at the end leaves the pointer
    // null.
    auto runner = reports::createReportRunner();

    // Name, parameters and subtitle have to be in place before Preview_Report. Parameters are
    // numbered from 1, and the first is the same client as g_sReportClient.
    g_oReport->setReportName(QStringLiteral("StockOnHand.rpt"));
    g_oReport->Parm_List(1, QStringLiteral("DEMO"));
    g_oReport->Parm_List(2, QStringLiteral("WH01"));
    g_oReport->setSubtitle(QStringLiteral("Preview"));
    g_oReport->Preview_Report();
    // A report that cannot be shown would explain itself in a prompt, so the prompts become the
    // failure message.
    ASSERT_TRUE(testsupport::scriptedUi().prompts().isEmpty())
        << testsupport::scriptedUi().prompts().join(QLatin1Char('\n')).toStdString();

    // Yields null both when no window has this handle and when the window is of another class.
    auto* window = qobject_cast<platform::report::ReportPreviewWindow*>(
        platform::report::reportWindow(g_oReport->Report_Window()));
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    // Leaves any maximized state first, so that the fixed size takes effect and the picture keeps
    // its proportions.
    window->showNormal();
    window->resize(1280, 900);
    window->fitToWidth();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Torveka WMS"));
    // The demo's stock grows with the subsystems' demo rows: the preview opens on page 1.
    ASSERT_GE(window->pageCount(), 1);
    auto* label = window->findChild<QLabel*>(QStringLiteral("pageLabel"));
    ASSERT_NE(label, nullptr);
    // The total comes from the window itself: with three pages the label must read "Page 1 of 3".
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of %1").arg(window->pageCount()));

    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The page is drawn: the shot holds dark (text) pixels on light (paper) pixels.
    int dark = 0;
    // Steps of 2 both ways sample one pixel in four: a 1280 by 900 shot gives 640 x 450 = 288000
    // samples, of which more than 200 must be darker than grey 80.
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 80;
    }
    EXPECT_GT(dark, 200);

    const QString folder = QStringLiteral(TORVEKA_E2E_ARTIFACTS);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("report_preview.png"));
    ASSERT_TRUE(shot.save(file));
    std::cout << "Report preview screenshot: " << file.toStdString() << std::endl;

    runner.reset();
    EXPECT_EQ(g_oReport, nullptr);
    platform::report::setInstalledPrintersForTests(std::nullopt);
}

TORVEKA_ON_BOTH_ENGINES(ReportPreviewE2E);
