// Walks in real windows over the warehouse indicators: the activity, order, operator and
// usage screens opened from the Inquiry menu on the demo, each with its figures, every
// panel and option tab shown; the operator report printed with F10 to a PDF file (there
// is no printer here). Each kept as a screenshot.

#include "tests/support/WaitLimits.h"
#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"

#include <QApplication>
#include <QDir>
#include <QProcess>

namespace {

using walks::control;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

class IndicatorWalk : public walks::ProgramWalk {};

bool noIndicatorBox()
{
    return QApplication::activeModalWidget() == nullptr;
}

TEST_F(IndicatorWalk, EveryIndicatorScreenShowsTheDemoFiguresAndTheOperatorReportPrints)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);

        QString form = QStringLiteral("frmKPIWhseActivity");
        ASSERT_TRUE(openOption(w, "mnuInquiry", "mnuKPIWhseActivity", form));
        w.click([&] { return control(form, "cmdRefresh"); });
        // OPER03's two relocations of today, closed.
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtwolT") == "2"; }, "the activity figures"));
        w.screenshot(QStringLiteral("indicators_activity"));
        w.click([&] { return control(form, "cmdBarChart"); });
        ASSERT_TRUE(w.waitFor([&] { return control<controls::CommandButton>(form, "cmdBarChart")->Caption() == "Chart Off"; }, "the chart"));
        w.screenshot(QStringLiteral("indicators_activity_chart"));
        EXPECT_TRUE(screenInFront(w, form));
        closeScreen(w, form);

        form = QStringLiteral("frmKPIOrder");
        ASSERT_TRUE(openOption(w, "mnuInquiry", "mnuKPIOrder", form));
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") >= 2; }, "the order figures"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboClient"); }), "ALL");
        w.screenshot(QStringLiteral("indicators_orders"));
        EXPECT_TRUE(screenInFront(w, form));
        closeScreen(w, form);

        form = QStringLiteral("frmKPIOperator");
        ASSERT_TRUE(openOption(w, "mnuInquiry", "mnuKPIOperator", form));
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") >= 2; }, "the operators"));
        walkTabs(w, form, "tabPage", QStringLiteral("indicators_operators"));
        // Printed by the user, the report says where it went when no printer answers.
        w.key("F10");
        ASSERT_TRUE(w.waitFor([&] { return !noIndicatorBox(); }, "the report's message"));
        const QString said = w.messageText();
        w.answer(QStringLiteral("OK"));
        ASSERT_FALSE(newestPrintout().isEmpty());
        EXPECT_TRUE(said.startsWith(QStringLiteral("No printer could be reached; the report was saved as %1.")
                                        .arg(QDir::toNativeSeparators(newestPrintout()))))
            << said.toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), newestPrintout(), QStringLiteral("-")});
        testsupport::processFinishes(text, 20000);
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(printed.contains(QStringLiteral("Operator Productivity"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("OPER03"))) << printed.toStdString();
        EXPECT_TRUE(screenInFront(w, form));
        closeScreen(w, form);

        form = QStringLiteral("frmKPIWhseUsage");
        ASSERT_TRUE(openOption(w, "mnuInquiry", "mnuKPIWhseUsage", form));
        walkTabs(w, form, "tabOption", QStringLiteral("indicators_usage"));
    });
}

} // namespace
