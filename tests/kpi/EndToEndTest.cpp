// The real-time monitor used end to end on a demo installation made by the installation
// tool, in one process, with ADMIN signed on through the login page and the clock of the
// program set by the test: the monitor opened from the Inquiry menu with the arrow keys
// and Enter shows the counts and lists of every client; an order entered on the server
// appears once the interval has passed; that timed refresh prints the delivery orders of
// the picked load (PDF files here, two copies each, the copy count of the client code
// ALL) and mails ACME's order alert to the test transport; a click on a count lists its
// documents. The board is kept as a screenshot (tests/kpi/artifacts/realtime_monitor.png).

#include "controls/Controls.h"
#include "controls/MSChart.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "kpi/frmKPIOperator.h"
#include "kpi/frmKPIOrder.h"
#include "kpi/frmKPIWhseActivity.h"
#include "kpi/frmKPIWhseUsage.h"
#include "kpi/frmRealTimeAlert.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportDocument.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/DemoFolder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingMail.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WholeProgram.h"
#include "tests/support/ServerFixture.h"
#include "server/Storage.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_reports();
void torveka_register_kpi();

namespace {

const QString kAdminPassword = QStringLiteral("E2EPASS1");

testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::flushEvents;
using testsupport::typeAndEnter;

class MonitorEndToEnd : public ::testing::TestWithParam<server::Engine> {
protected:
    void SetUp() override
    {
        TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
        ASSERT_TRUE(folder.isValid());
        // The program's clock from here on: the demo's documents were entered just now.
        const QDateTime made = QDateTime::currentDateTime();
        platform::setTestNow(QDateTime(made.date(), QTime(made.time().hour(), made.time().minute(), 10)));
        QString why;
        ASSERT_TRUE(testsupport::makeWalkInstallation(folder, QStringLiteral(TORVEKA_BIN_DIR),
                                                      QStringLiteral(TORVEKA_REPORTS_DIR), kAdminPassword, &why))
            << why.toStdString();
        savedRegistry = testsupport::startProgramRun(folder.path());
        platform::setUserFilesFolder(folder.path());
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_reports();
        torveka_register_kpi();

        testsupport::queueAdminSignOn(kAdminPassword);
        main = std::make_unique<frmMain>();
        main->resize(1400, 960);
        main->Form_Load();
        flushEvents();
        ASSERT_FALSE(ui().exitCode().has_value()) << ui().prompts().join(u'|').toStdString();
        ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("ADMIN"));
        QApplication::setActiveWindow(main.get());
    }
    void TearDown() override
    {
        if (main)
            main->close();
        main.reset();
        flushEvents();
        testsupport::endProgramRun(savedRegistry);
        platform::report::setInstalledPrintersForTests(std::nullopt);
        platform::setTestNow(std::nullopt);
    }

    // A statement on the installation, as another workstation's work would be.
    bool onServer(const QByteArray& sql, const QVariantList& binds) const
    {
        auto db = folder.storage();
        if (!db)
            return false;
        try {
            db->exec(sql, binds);
        } catch (const server::StorageError& e) {
            ADD_FAILURE() << e.message().toStdString();
            return false;
        }
        return true;
    }

    // The pages of a PDF file (pdfinfo), 0 when it cannot be read.
    static int pdfPages(const QString& file)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        info.waitForFinished(20000);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
        return pages.hasMatch() ? pages.captured(1).toInt() : 0;
    }

    QStringList printouts() const
    {
        return QDir(platform::report::printOutFolder())
            .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    // One tick of the board at the given moment.
    void tickAt(kpi::frmRealTimeAlert* board, const QDateTime& when)
    {
        platform::setTestNow(when);
        board->tmrActive_Timer();
        flushEvents();
    }

    testsupport::DemoFolder folder{GetParam()};
    QByteArray savedRegistry;
    std::unique_ptr<frmMain> main;
    testsupport::RecordingMail mail;
};

TEST_P(MonitorEndToEnd, CountsNewOrdersPrintingAlertsAndACountsDocuments)
{
    // Mail goes through the installation's SMTP server.
    auto config = ExecuteSQL(QStringLiteral("upd_config N'EMAIL_SMTP_SERVER', N'SMTP server', N'mail.demo.example'"));
    ASSERT_TRUE(config);

    // Inquiry, then the tree walked with the arrow keys to the option, then Enter.
    auto* board = testsupport::openOption<kpi::frmRealTimeAlert>(*main, QStringLiteral("mnuInquiry"),
                                                                 QStringLiteral("INQ~mnuRealTimeAlert"),
                                                                 "frmRealTimeAlert");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    const QDateTime opened = platform::now();

    // Every client in the user's warehouse: the nine counts and both lists.
    auto* client = controls::ctl<controls::ComboBox>(board, QStringLiteral("cboClient"));
    auto* warehouse = controls::ctl<controls::ComboBox>(board, QStringLiteral("cboWhse"));
    EXPECT_EQ(client->Text(), "ALL");
    EXPECT_EQ(warehouse->Text(), "WH01");
    QStringList counts;
    for (int k = 0; k < 9; ++k)
        counts << controls::ctl<controls::Label>(board, QStringLiteral("lblStatus"), k)->Caption();
    EXPECT_EQ(counts, (QStringList{"3", "1", "1", "5", "3", "10", "6", "1", "4"}));
    auto* newOrders = controls::ctl<controls::FlexGrid>(board, QStringLiteral("grdNew"));
    auto* dueOrders = controls::ctl<controls::FlexGrid>(board, QStringLiteral("grdDue"));
    EXPECT_EQ(newOrders->Rows(), 5);
    EXPECT_EQ(dueOrders->Rows(), 2);
    EXPECT_EQ(dueOrders->TextMatrix(1, 2), "SO00000103");
    EXPECT_TRUE(printouts().isEmpty()); // the load prints nothing
    EXPECT_TRUE(mail.sent().isEmpty());
    EXPECT_EQ(controls::ctl<controls::StatusBar>(board, QStringLiteral("StatusBar"))->Panels().Item(2)->Text(), "E-mail alerts on");

    // An order entered on the server shows once the minute has passed.
    ASSERT_TRUE(onServer("INSERT INTO sales_order (client, sales_order, warehouse, order_type, customer, status,"
                         " order_date, delivery_date, created_at) VALUES ('DEMO', 'SO-E2E-1', 'WH01', 'NORMAL',"
                         " 'CUST02', 'DATA ENTRY', ?1, ?1, ?2)",
                         {opened.date(), opened.addSecs(5)}));
    tickAt(board, opened.addSecs(40));
    EXPECT_EQ(newOrders->Rows(), 5);
    ui().clear();
    tickAt(board, opened.addSecs(50));
    EXPECT_EQ(newOrders->Rows(), 6);
    QStringList listed;
    for (int r = 1; r < newOrders->Rows(); ++r)
        listed << newOrders->TextMatrix(r, 2);
    EXPECT_TRUE(listed.contains("SO-E2E-1")) << listed.join(u' ').toStdString();

    // That timed refresh printed the picked load: three delivery orders, two copies each,
    // each delivery order one print job (one file with both copies), and no box waited
    // for anyone: there is no printer here.
    const QStringList printed = printouts();
    EXPECT_EQ(printed.size(), 3) << printed.join(u' ').toStdString();
    for (const QString& file : printed)
        EXPECT_EQ(pdfPages(QDir(platform::report::printOutFolder()).filePath(file)) % 2, 0)
            << file.toStdString();
    EXPECT_TRUE(ui().prompts().filter(QStringLiteral("No printer")).isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(controls::ctl<controls::StatusBar>(board, QStringLiteral("StatusBar"))->Panels().Item(3)->Text().contains(
        QStringLiteral("Mail Last Sent")))
        << "the mail after the print-outs";
    int picked = 0;
    for (auto rs = ExecuteSQL(QStringLiteral("delivery_load_summary_get N'WH01', N'LS00000001'")); rs && !rs->Eof();
         rs->MoveNext())
        ++picked;
    EXPECT_EQ(picked, 3);
    auto offered = ExecuteSQL(QStringLiteral("realtime_picked_so_select N'ALL', N'WH01', N'ADMIN'"));
    EXPECT_TRUE(offered && offered->Eof()); // printed: no longer offered

    // And mailed ACME's order alert.
    ASSERT_EQ(mail.sent().size(), 1);
    const platform::MailMessage& alert = mail.sent().first().message;
    EXPECT_EQ(alert.subject, "INCOMING ORDERS ALERT");
    EXPECT_EQ(alert.recipients, QStringList{"orders@acme.example"});
    EXPECT_EQ(mail.sent().first().server.host, "mail.demo.example");
    EXPECT_TRUE(alert.body.contains("Sales order SO00000102")) << alert.body.toStdString();
    EXPECT_TRUE(controls::ctl<controls::StatusBar>(board, QStringLiteral("StatusBar"))
                    ->Panels().Item(3)->Text().startsWith("Mail Last Sent "));

    // The picked count clicked: its sales orders under the frame's and count's captions.
    QTest::mouseClick(controls::ctl<controls::Label>(board, QStringLiteral("lblStatus"), 5), Qt::LeftButton);
    flushEvents();
    EXPECT_EQ(controls::ctl<controls::TextBox>(board, QStringLiteral("lblNew"))->Text(), "Sales Orders - Picked");
    ASSERT_EQ(newOrders->Rows(), 11);
    QStringList pickedOrders;
    for (int r = 1; r < newOrders->Rows(); ++r)
        pickedOrders << newOrders->TextMatrix(r, 2);
    EXPECT_EQ(pickedOrders.join(u' '), "SO00000107 SO00000108 SO00000201 SO00000202 SO00000251 SO00000252 SO00000413 SO00000531 SO00000532 SO00000952");

    const QString shots = QStringLiteral(TORVEKA_KPI_ARTIFACTS);
    ASSERT_TRUE(QDir().mkpath(shots));
    const QString shot = QDir(shots).filePath(QStringLiteral("realtime_monitor.png"));
    EXPECT_TRUE(main->grab().toImage().save(shot));
    std::cout << "Real-time monitor screenshot: " << shot.toStdString() << std::endl;

    // The next timed refresh prints nothing more: the load is printed.
    tickAt(board, opened.addSecs(110));
    EXPECT_EQ(printouts().size(), 3);
}

// The indicator screens opened from the Inquiry menu on the demo: the activity counts and
// chart, the order chart for every client and for ACME, the operators' zones, and the
// usage map with its colours.
TEST_P(MonitorEndToEnd, IndicatorScreensShowTheDemoFigures)
{
    using namespace controls;
    auto* activity = testsupport::openOption<kpi::frmKPIWhseActivity>(
        *main, QStringLiteral("mnuInquiry"), QStringLiteral("INQ~mnuKPIWhseActivity"), "frmKPIWhseActivity");
    ASSERT_NE(activity, nullptr);
    activity->timer()->stop();
    QTest::mouseClick(ctl<CommandButton>(activity, QStringLiteral("cmdRefresh")), Qt::LeftButton);
    flushEvents();
    // OPER03's two relocations of today, closed.
    EXPECT_EQ(ctl<TextBox>(activity, QStringLiteral("txtwolc"))->Text(), "2");
    EXPECT_EQ(ctl<TextBox>(activity, QStringLiteral("txtwolT"))->Text(), "2");
    auto* activityChart = ctl<MSChart>(activity, QStringLiteral("msChart"));
    QStringList movements;
    for (int r = 1; r <= activityChart->RowCount(); ++r)
        movements << activityChart->RowLabel(r);
    EXPECT_TRUE(movements.contains("Relocation")) << movements.join(u',').toStdString();
    QTest::mouseClick(ctl<CommandButton>(activity, QStringLiteral("cmdBarChart")), Qt::LeftButton);
    EXPECT_EQ(ctl<CommandButton>(activity, QStringLiteral("cmdBarChart"))->Caption(), "Chart Off");

    auto* orders = testsupport::openOption<kpi::frmKPIOrder>(*main, QStringLiteral("mnuInquiry"),
                                                             QStringLiteral("INQ~mnuKPIOrder"), "frmKPIOrder");
    ASSERT_NE(orders, nullptr);
    orders->timer()->stop();
    auto* orderChart = ctl<MSChart>(orders, QStringLiteral("msChart"));
    QStringList kinds;
    for (int r = 1; r <= orderChart->RowCount(); ++r)
        kinds << orderChart->RowLabel(r);
    EXPECT_EQ(kinds.mid(0, 2), (QStringList{"PO", "RC"})) << kinds.join(u',').toStdString();
    auto* client = ctl<ComboBox>(orders, QStringLiteral("cboClient"));
    client->setListIndex(int(client->findText(QStringLiteral("ACME"))));
    flushEvents();
    auto* grid = ctl<FlexGrid>(orders, QStringLiteral("Grid"));
    QStringList acme;
    for (int r = 1; r < grid->Rows(); ++r)
        acme << grid->TextMatrix(r, 0) + u' ' + grid->TextMatrix(r, 1);
    EXPECT_TRUE(acme.contains("SO DATA ENTRY")) << acme.join(u',').toStdString();

    auto* usage = testsupport::openOption<kpi::frmKPIWhseUsage>(*main, QStringLiteral("mnuInquiry"),
                                                                QStringLiteral("INQ~mnuKPIWhseUsage"), "frmKPIWhseUsage");
    ASSERT_NE(usage, nullptr);
    ctl<TabStrip>(usage, QStringLiteral("tabOption"))->Tabs().Item(QStringLiteral("LOCATION"))->setSelected(true);
    flushEvents();
    // Level 2, where the demo's cartons stand.
    auto* levels = ctl<FlexGrid>(usage, QStringLiteral("grdLocationPart"));
    ASSERT_GT(levels->Rows(), 2);
    levels->setRow(2);
    usage->grdLocationPart_Click();
    flushEvents();
    auto* map = ctl<FlexGrid>(usage, QStringLiteral("grdWhseLayout"));
    int c01 = -1;
    for (int c = 3; c < map->Cols(); ++c)
        if (map->TextMatrix(0, c) == u"C01")
            c01 = c;
    ASSERT_GT(c01, 0);
    // Bay 01, slot 01 of level 2: C01's rack at 76 % (light blue).
    EXPECT_EQ(map->TextMatrix(1, c01), "76");
    map->setRow(1);
    map->setCol(c01);
    EXPECT_EQ(map->CellBackColor(), QBColor(9));
    EXPECT_TRUE(usage->isEnabled());

    const QString shots = QStringLiteral(TORVEKA_KPI_ARTIFACTS);
    ASSERT_TRUE(QDir().mkpath(shots));
    EXPECT_TRUE(main->grab().toImage().save(QDir(shots).filePath(QStringLiteral("location_map.png"))));
}

// The operator productivity report printed with F10 from its screen: with no printer here
// it is one PDF file in the print-out folder, per operator the demo's tasks of each movement,
// assigned and completed, with the operator's and the report's totals.
TEST_P(MonitorEndToEnd, TheOperatorReportPrintsEachOperatorsTasks)
{
    auto* operators = testsupport::openOption<kpi::frmKPIOperator>(
        *main, QStringLiteral("mnuInquiry"), QStringLiteral("INQ~mnuKPIOperator"), "frmKPIOperator");
    ASSERT_NE(operators, nullptr);
    operators->timer()->stop();
    ui().clear();
    QTest::keyClick(operators, Qt::Key_F10);
    flushEvents();
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    const QStringList printed = printouts();
    ASSERT_EQ(printed.size(), 1) << printed.join(u' ').toStdString();
    const QString pdf = QDir(platform::report::printOutFolder()).filePath(printed.first());
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    // One line per printed row, its words single-spaced.
    QStringList lines;
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n'))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    const QString today = platform::today().toString(QStringLiteral("dd MMM yyyy"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Warehouse WH01, %1 to %1").arg(today))) << lines.join(u'\n').toStdString();
    // The demo's tasks of OPER01-03 (WO00000970-981), counted by hand: each movement's row
    // under its operator, then the operator's total.
    const QStringList rows{"Operator OPER01", "OPER01 Putaway 1 0", "OPER01 Picking 1 2", "Total OPER01 2 2",
                           "Operator OPER02", "OPER02 Putaway 1 1", "OPER02 Replenish 1 0", "Total OPER02 2 1",
                           "Operator OPER03", "OPER03 Replenish 1 0", "OPER03 Relocation 0 2", "OPER03 Picking 2 0",
                           "Total OPER03 3 2"};
    qsizetype at = lines.indexOf(rows.first());
    ASSERT_GE(at, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(at, rows.size()), rows) << lines.join(u'\n').toStdString();
}

TORVEKA_ON_BOTH_ENGINES(MonitorEndToEnd);

} // namespace
