// Walks in real windows: the real-time monitor left alone on a workstation that cannot
// reach its printer. Its timed refresh prints the picked load's delivery orders to PDF
// files, two copies each in one file, and never stops on a box: what it has to say goes
// to the error log and to its status line.

#include "tests/walks/ProgramWalk.h"

#include "controls/FlexGrid.h"
#include "controls/StatusBar.h"
#include "controls/TextBox.h"
#include "framework/Messages.h"
#include "platform/report/ReportDocument.h"
#include "platform/Clock.h"
#include "platform/LogFolder.h"
#include "platform/Paths.h"
#include "tests/support/WaitLimits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

using walks::control;
using walks::Walker;

int pdfPages(const QString& file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    testsupport::processFinishes(info, 20000);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

class MonitorWalk : public walks::ProgramWalk {
protected:
    QStringList printouts() const
    {
        const QDir printed(platform::report::printOutFolder());
        QStringList files;
        for (const QString& name : printed.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            files << printed.filePath(name);
        return files;
    }
};

TEST_F(MonitorWalk, WithoutAPrinterTheBoardPrintsToFilesAndNeverWaitsOnABox)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuInquiry", "mnuRealTimeAlert", "frmRealTimeAlert"));
        ASSERT_TRUE(w.waitFor([] { return control("frmRealTimeAlert", "StatusBar") != nullptr; }, "the board"));
        EXPECT_TRUE(printouts().isEmpty()) << "the load prints nothing";

        // Nobody touches anything; the clock moves past the refresh interval and the
        // board's own timer does the rest.
        w.gui([] { platform::setTestNow(QDateTime::currentDateTime().addSecs(20 * 60)); });
        bool boxSeen = false;
        w.waitFor(
            [&] {
                boxSeen = boxSeen || QApplication::activeModalWidget() != nullptr;
                return printouts().size() >= 3;
            },
            QStringLiteral("the board's three print-outs"), 30000);
        w.settle();
        boxSeen = boxSeen || w.modal() != nullptr;
        EXPECT_FALSE(boxSeen) << w.modalTitle().toStdString() << ": " << w.messageText().toStdString();
        w.screenshot(QStringLiteral("monitor_without_printer"));

        // Three delivery orders, two copies each, one file per delivery order.
        const QStringList files = printouts();
        EXPECT_EQ(files.size(), 3) << files.join(u' ').toStdString();
        for (const QString& file : files) {
            const int pages = pdfPages(file);
            EXPECT_TRUE(pages > 0 && pages % 2 == 0) << file.toStdString() << ": " << pages;
        }
        // What it had to say went to the error log, the last of it to its status line
        // (the demo has no mail server either).
        QFile log(platform::joinPath(platform::logFolder(), QLatin1String(framework::kErrorLogName)));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
        const QString logged = QString::fromLocal8Bit(log.readAll());
        EXPECT_EQ(logged.count("No printer could be reached"), 3) << logged.toStdString();
        EXPECT_TRUE(logged.contains("Order alert e-mails are not sent.")) << logged.toStdString();
        const QString line = w.gui([] {
            return control<controls::StatusBar>("frmRealTimeAlert", "StatusBar")->Panels().Item(3)->Text();
        });
        EXPECT_TRUE(line.startsWith("Order alert e-mails are not sent.")) << line.toStdString();
        w.gui([] { platform::setTestNow(std::nullopt); });
    });
}

// A click on a new order opens the order query on that order, in front of the board,
// with its header and lines shown: the query's mode comes from the Tag the monitor set
// before the screen was first shown.
TEST_F(MonitorWalk, ANewOrderClickedOnTheBoardOpensTheOrderQueryOnThatOrder)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuInquiry", "mnuRealTimeAlert", "frmRealTimeAlert"));
        ASSERT_TRUE(w.waitFor([] {
            auto* grid = control<controls::FlexGrid>("frmRealTimeAlert", "grdNew");
            return grid && grid->Rows() > 1;
        }, "new orders on the board"));
        const QStringList clicked = w.gui([] {
            auto* grid = control<controls::FlexGrid>("frmRealTimeAlert", "grdNew");
            return QStringList{grid->TextMatrix(1, 0), grid->TextMatrix(1, 2)};
        });
        w.clickRow([] { return control<controls::FlexGrid>("frmRealTimeAlert", "grdNew"); }, 1);
        ASSERT_TRUE(w.waitFor([] {
            auto* header = control<controls::FlexGrid>("frmQuery2", "grdHeader");
            return header && header->Rows() > 1;
        }, "the order's header in the query"));
        w.settle();
        EXPECT_TRUE(screenInFront(w, QStringLiteral("frmQuery2")));
        const QStringList shown = w.gui([] {
            return QStringList{control<controls::FlexGrid>("frmQuery2", "grdOrder")->TextMatrix(1, 0),
                               control<controls::FlexGrid>("frmQuery2", "grdHeader")->TextMatrix(1, 0),
                               control<controls::TextBox>("frmQuery2", "txtOrder")->Text()};
        });
        EXPECT_EQ(shown, (QStringList{clicked[1], clicked[1], clicked[1]})) << "order type " << clicked[0].toStdString();
        EXPECT_EQ(w.modal(), nullptr) << w.messageText().toStdString();
        w.screenshot(QStringLiteral("monitor_drill_down"));
    });
}

} // namespace
