// Report templates and alert printing: the template and procedure look-ups with their
// messages, the alerts as one table (switch, code and back-ordered lines against the
// server calls, the runner's state and the queue text), the variance alert, the print
// queue, the check of report paths, the runner's window, and the demo client's template
// printed end to end.

#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/ReportTemplates.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/UiServices.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "tests/support/CupsServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::RecordingDatabase;
using testsupport::Response;
using testsupport::scriptedUi;

namespace {

// The runner with its name and parameters, recording the runs instead of making them.
class RecordingRunner : public ReportClass {
public:
    // Registers itself as the global runner, so the calls under test reach this object through
    // g_oReport without being handed it. A test has to create it before it prints an alert or a
    // template.
    RecordingRunner() { g_oReport = this; }
    void Preview_Report() override { runs << QStringLiteral("preview"); }
    // The copy count comes by reference: 0 is raised to 1 and written back into the caller's
    // variable, any other count is recorded as it came. Print_Report_Template called with 0 copies
    // therefore shows up as "print 1".
    void Print_Report(long& copies) override
    {
        if (copies == 0)
            copies = 1;
        runs << QStringLiteral("print %1").arg(copies);
    }
    // Hands out the plain field, so a test can plant a handle of its own choosing for
    // Close_Report_Window to find.
    long Report_Window() const override { return window; }

    // Joins the parameters in the order of parameterList(). The keys in that list count from 0 and
    // are shown from 1, so key 0 with DEMO and key 1 with SO1 read "1=DEMO|2=SO1".
    QString parameters() const
    {
        QStringList values;
        for (const auto& p : parameterList())
            values << QString::number(p.first + 1) + u'=' + p.second;
        return values.join(u'|');
    }

    // Filled in call order. An empty list means the runner was neither asked to preview nor to
    // print, which is what the queued cases expect.
    QStringList runs;
    // 0 stands for a runner that has not opened a window yet.
    long window = 0;
};

// Gives each test the same two printers whatever the machine has installed. The queue texts depend
// on it: they end in OFFICE LASER, the first of the two, unless a test makes another printer
// current.
class ReportTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The title that the look-up test expects on its message boxes.
        g_sAppTitle = QStringLiteral("WMS");
        platform::report::setInstalledPrintersForTests(
            QList<platform::report::PrinterInfo>{{"OFFICE LASER", "", ""}, {"LABELS", "", ""}});
    }
    // The printer list is global, so the override is taken back here; otherwise tests that run
    // later in the same process would see these two printers.
    void TearDown() override { platform::report::setInstalledPrintersForTests(std::nullopt); }

    // Scripts the answer for one configuration code. The key has to equal the call text as it is
    // sent, including the two blanks before N'; sqlstatus 0 goes along with the value in the same
    // row.
    static void setConfig(RecordingDatabase& db, const QString& code, const QString& value)
    {
        db.on("get_system_config  N'" + code + "'", Response::row({"sqlstatus", "cfg_value"}, {0, value}));
    }
};

} // namespace

// Follows the template search from the client's own table to the system reports, and shows when a
// failed search speaks up and when it stays silent.
TEST_F(ReportTemplates, TemplateAndProcedureLookUps)
{
    RecordingDatabase db;
    // Three scripted answers for three outcomes: the DO template is found for the client and
    // customer, PICKS only among the system reports, and GRN in neither place.
    db.on("report_template_get  N'DEMO',  N'REPORT_TEMPLATE_DO',  N'CUST01'",
          Response::row({"template_name"}, {"DemoDO.rpt"}));
    db.on("get_menu_report 'SYSTEM REPORTS',  N'REPORT_TEMPLATE_PICKS'", Response::row({"template_name"}, {"Picks.rpt"}));
    db.on("get_report_procedure  N'WI_IMPORT',  N'PO'", Response::row({"ref_name"}, {"wi_import_po"}));

    EXPECT_EQ(Get_Report_Template("DEMO", "REPORT_TEMPLATE_DO", "CUST01", true), QStringLiteral("DemoDO.rpt"));
    // With false as the last argument the search ends after report_template_get and gives back an
    // empty text without a message. The same code with true goes on to get_menu_report and finds
    // Picks.rpt.
    EXPECT_EQ(Get_Report_Template("DEMO", "REPORT_TEMPLATE_PICKS", "", false), QString());
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());
    EXPECT_EQ(Get_Report_Template("DEMO", "REPORT_TEMPLATE_PICKS", "", true), QStringLiteral("Picks.rpt"));
    EXPECT_EQ(Get_Report_Template("DEMO", "REPORT_TEMPLATE_GRN", "", true), QString());
    EXPECT_EQ(Get_Report_Procedure("WI_IMPORT", "PO"), QStringLiteral("wi_import_po"));
    EXPECT_EQ(Get_Report_Procedure("WI_IMPORT", "SO"), QString());
    // Only the two searches that failed for good left a message. The procedure's message names
    // both keys with a blank between them, "WI_IMPORT SO".
    EXPECT_EQ(scriptedUi().prompts(),
              (QStringList{"Invalid Report Template. Please contact vendor giving the code - REPORT_TEMPLATE_GRN",
                           "Invalid Report / Procedure. Please contact vendor giving the code - WI_IMPORT SO"}));
    EXPECT_EQ(scriptedUi().messages().first().style, platform::vbInformation);
    EXPECT_EQ(scriptedUi().messages().first().title, QStringLiteral("WMS"));
    // The order shows the path of each search: DO is answered by the first call and never asks for
    // the system report, PICKS without fallback makes one call, PICKS and GRN with fallback make
    // two. A blank customer is sent as NULL, not as an empty text.
    EXPECT_EQ(db.texts(), (QStringList{
                              "report_template_get  N'DEMO',  N'REPORT_TEMPLATE_DO',  N'CUST01'",
                              "report_template_get  N'DEMO',  N'REPORT_TEMPLATE_PICKS', NULL",
                              "report_template_get  N'DEMO',  N'REPORT_TEMPLATE_PICKS', NULL",
                              "get_menu_report 'SYSTEM REPORTS',  N'REPORT_TEMPLATE_PICKS'",
                              "report_template_get  N'DEMO',  N'REPORT_TEMPLATE_GRN', NULL",
                              "get_menu_report 'SYSTEM REPORTS',  N'REPORT_TEMPLATE_GRN'",
                              "get_report_procedure  N'WI_IMPORT',  N'PO'",
                              "get_report_procedure  N'WI_IMPORT',  N'SO'",
                          }));
}

// Each row runs Print_System_Alert once and checks how far it got: the switch, the back-order
// count, the template, the runner, and then either a run or a queue entry.
TEST_F(ReportTemplates, SalesOrderAlerts)
{
    struct Case {
        const char* name;
        const char* code;
        bool shortSupplied;   // g_bShortSuppliedAlert
        bool shortPicked;     // g_bShortPickAlert
        const char* cancel;   // SO_CANCEL_ALERT
        // A text and not a number, because the conversion is tested too; nullptr leaves the count
        // call without a scripted row.
        const char* bocount;  // nullptr: no row
        // The queue goes before the preview: with both switches on, the job is queued and the
        // runner records no run.
        bool queue;           // g_bPrintQueue
        bool preview;         // g_bAlertPreview
        const char* templ;    // the system template
        // Expected:
        int countCalls;
        int templateCalls;
        const char* runnerName;
        // In the form of RecordingRunner::parameters(). The cancel alert hands the report a third
        // parameter with the text NULL, which the two short alerts do not have.
        const char* parameters;
        const char* runs;
        const char* queueText;
    };
    // The queue call has the template, eight parameter places and the printer. An alert fills the
    // first two places with client and order, and the other six go as NULL, also for the cancel
    // alert with its third report parameter.
    const char* kQueued = "print_queue_update  N'Alert.rpt',  N'DEMO',  N'SO1', NULL, NULL, NULL, NULL, NULL, NULL, "
                          " N'OFFICE LASER'";
    // The short alerts need a count above zero: "2" goes on, "3 lines" passes by its leading
    // digit, while "0", "x" and a missing row stop after the count call. The cancel alert asks for
    // no count and needs a capital "Y". The "off" rows turn the other switches on, to show that
    // each code listens to its own switch only.
    const Case cases[] = {
        // name, code, SS, SP, cancel, bocount, queue, preview, template,
        //     count calls, template calls, runner name, parameters, runs, queue text
        {"short supplied", framework::kShortSuppliedAlert, true, false, "", "2", false, false, "Alert.rpt",
         1, 1, "Alert.rpt", "1=DEMO|2=SO1", "print 1", ""},
        {"short supplied off", framework::kShortSuppliedAlert, false, true, "Y", "2", false, false, "Alert.rpt",
         0, 0, "", "", "", ""},
        {"short picked previewed", framework::kShortPickedAlert, false, true, "", "2", false, true, "Alert.rpt",
         1, 1, "Alert.rpt", "1=DEMO|2=SO1", "preview", ""},
        {"short picked off", framework::kShortPickedAlert, true, false, "Y", "2", false, false, "Alert.rpt",
         0, 0, "", "", "", ""},
        {"nothing back-ordered", framework::kShortPickedAlert, false, true, "", "0", false, false, "Alert.rpt",
         1, 0, "", "", "", ""},
        {"no count row", framework::kShortPickedAlert, false, true, "", nullptr, false, false, "Alert.rpt",
         1, 0, "", "", "", ""},
        {"leading digits count", framework::kShortPickedAlert, false, true, "", "3 lines", false, false, "Alert.rpt",
         1, 1, "Alert.rpt", "1=DEMO|2=SO1", "print 1", ""},
        {"a count that is no number", framework::kShortPickedAlert, false, true, "", "x", false, false, "Alert.rpt",
         1, 0, "", "", "", ""},
        {"short supplied queued", framework::kShortSuppliedAlert, true, false, "", "1", true, true, "Alert.rpt",
         1, 1, "Alert.rpt", "1=DEMO|2=SO1", "", kQueued},
        {"cancelled", framework::kCancelledAlert, false, false, "Y", nullptr, false, false, "Alert.rpt",
         0, 1, "Alert.rpt", "1=DEMO|2=SO1|3=NULL", "print 1", ""},
        {"cancelled queued carries client and order only", framework::kCancelledAlert, false, false, "Y", nullptr,
         true, false, "Alert.rpt", 0, 1, "Alert.rpt", "1=DEMO|2=SO1|3=NULL", "", kQueued},
        {"cancel switch in lower case", framework::kCancelledAlert, true, true, "y", "2", false, false, "Alert.rpt",
         0, 0, "", "", "", ""},
        {"another code", "SYSRPT - KIT_ORDER", true, true, "Y", "2", false, false, "Alert.rpt",
         0, 0, "", "", "", ""},
        {"no system template", framework::kShortSuppliedAlert, true, false, "", "2", false, false, "",
         1, 1, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted user interface is shared by all cases, so the messages of the case before
        // have to go first. Database and runner are built anew for each case, and the new runner
        // takes over g_oReport.
        scriptedUi().clear();
        RecordingDatabase db;
        RecordingRunner runner;
        // These switches are globals that outlive a case, so all four are set every time, even
        // where the case does not depend on them.
        g_bShortSuppliedAlert = c.shortSupplied;
        g_bShortPickAlert = c.shortPicked;
        g_bPrintQueue = c.queue;
        g_bAlertPreview = c.preview;
        setConfig(db, "SO_CANCEL_ALERT", c.cancel);
        if (c.bocount)
            db.on("salesorder_backorder_count", Response::row({"bocount"}, {c.bocount}));
        db.on("get_menu_report", Response::row({"template_name"}, {c.templ}));

        // The blanks around client and order are deliberate: the server texts, the report
        // parameters and the queue entry below all expect DEMO and SO1 without them.
        Print_System_Alert(" DEMO ", "SO1 ", c.code);

        EXPECT_EQ(db.textsTo("salesorder_backorder_count"),
                  c.countCalls ? QStringList{"salesorder_backorder_count  N'DEMO',  N'SO1'"} : QStringList{});
        EXPECT_EQ(db.count("get_menu_report"), c.templateCalls);
        // An empty name and empty parameters show that the alert ended before it touched the
        // runner, and not merely that nothing was printed.
        EXPECT_EQ(runner.reportName(), QString::fromLatin1(c.runnerName));
        EXPECT_EQ(runner.parameters(), QString::fromLatin1(c.parameters));
        EXPECT_EQ(runner.runs.join(u','), QString::fromLatin1(c.runs));
        EXPECT_EQ(db.textsTo("print_queue_update"), *c.queueText ? QStringList{c.queueText} : QStringList{});
        // Only a missing template says anything.
        EXPECT_EQ(scriptedUi().messages().size(), *c.templ ? 0 : 1);
        // An alert that is off asks the server nothing but the cancel switch.
        if (!*c.runnerName && !c.countCalls)
            EXPECT_EQ(db.texts().filter("get_system_config").size(), db.texts().size());
    }
}

// Unlike the sales order alerts, this one looks up its template and fills the runner before the
// result matters; the number of variance rows decides only whether something is printed, previewed
// or queued.
TEST_F(ReportTemplates, VarianceAlertSetsTheRunnerEvenWithoutVariance)
{
    struct Case {
        const char* name;
        // Number of rows that rpt_confirm_variance returns; what they contain does not matter to
        // the expectations.
        int rows;
        bool queue;
        bool preview;
        const char* templ;
        const char* runs;
        const char* queueText;
    };
    // With a blank template the job is still queued, with NULL in the template's place. As with
    // the sales order alerts, the queue wins when the preview is switched on as well.
    const Case cases[] = {
        {"no variance", 0, false, false, "Variance.rpt", "", ""},
        {"variance printed", 2, false, false, "Variance.rpt", "print 1", ""},
        {"variance previewed", 1, false, true, "Variance.rpt", "preview", ""},
        {"variance queued untrimmed keys", 1, true, true, "Variance.rpt", "",
         "print_queue_update  N'Variance.rpt',  N'DEMO',  N'WO1', NULL, NULL, NULL, NULL, NULL, NULL,  N'OFFICE LASER'"},
        {"a blank template is queued as NULL", 1, true, false, "",  "",
         "print_queue_update NULL,  N'DEMO',  N'WO1', NULL, NULL, NULL, NULL, NULL, NULL,  N'OFFICE LASER'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptedUi().clear();
        RecordingDatabase db;
        RecordingRunner runner;
        g_bPrintQueue = c.queue;
        g_bAlertPreview = c.preview;
        // Builds the result row by row: 2 gives ITEM000 and ITEM001, and 0 gives a result that has
        // the column but no rows.
        QList<QVariantList> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.append({"ITEM00" + QString::number(i)});
        db.on("rpt_confirm_variance", Response::rows({"item"}, rows));
        db.on("get_menu_report", Response::row({"template_name"}, {c.templ}));

        Print_Variance_Alert("DEMO ", " WO1", "SYSRPT - CONFIRMATION VARIANCE");

        // The variance query comes first and carries the keys without their outer blanks.
        EXPECT_EQ(db.texts().first(), QStringLiteral("rpt_confirm_variance  N'DEMO',  N'WO1'"));
        // One template look-up in every case, also in the one without variance.
        EXPECT_EQ(db.count("get_menu_report"), 1);
        EXPECT_EQ(runner.reportName(), QString::fromLatin1(c.templ));
        EXPECT_EQ(runner.parameters(), QStringLiteral("1=DEMO|2=WO1"));
        EXPECT_EQ(runner.runs.join(u','), QString::fromLatin1(c.runs));
        EXPECT_EQ(db.textsTo("print_queue_update"), *c.queueText ? QStringList{c.queueText} : QStringList{});
        // g_sLastSQL takes the text of the queue call and stays empty when nothing is queued. It
        // is cleared after each case, since a text left over from a queued case would be taken for
        // the next one's.
        EXPECT_EQ(g_sLastSQL, QString::fromLatin1(c.queueText));
        g_sLastSQL.clear();
    }
}

// The first half prints through Print_Report_Template, the second calls Queue_Print_Job directly
// with the switch off and then on.
TEST_F(ReportTemplates, PrintingATemplateAndThePrintQueueSwitch)
{
    RecordingDatabase db;
    RecordingRunner runner;
    db.on("report_template_get", Response::row({"template_name"}, {"DemoGRN.rpt"}));
    Print_Report_Template("REPORT_TEMPLATE_GRN", " DEMO", "", "R0001 ", false, 0);
    EXPECT_EQ(runner.reportName(), QStringLiteral("DemoGRN.rpt"));
    // Client and document go to the report as they came.
    EXPECT_EQ(runner.parameters(), QStringLiteral("1= DEMO|2=R0001 "));
    // A preview ignores the copies: the 3 appears nowhere in the recorded runs, whereas the 0 of
    // the call before became "print 1".
    Print_Report_Template("REPORT_TEMPLATE_GRN", "DEMO", "", "R0001", true, 3);
    EXPECT_EQ(runner.runs, (QStringList{"print 1", "preview"}));

    // Queue_Print_Job looks at the switch itself, so a caller may call it without asking first;
    // switched off, it sends nothing to the server.
    g_bPrintQueue = false;
    Queue_Print_Job("X.rpt", "1", "2", "3", "4", "5", "6", "7", "8");
    EXPECT_EQ(db.count("print_queue_update"), 0);
    g_bPrintQueue = true;
    platform::report::setCurrentPrinter("LABELS");
    // Eight different values, so that two places exchanged or one left out would show in the text.
    // The last argument is the printer made current just before.
    Queue_Print_Job("X.rpt", "1", "2", "3", "4", "5", "6", "7", "8");
    EXPECT_EQ(db.lastText(), QStringLiteral("print_queue_update  N'X.rpt',  N'1',  N'2',  N'3',  N'4',  N'5',  N'6',  "
                                            "N'7',  N'8',  N'LABELS'"));
    EXPECT_EQ(g_sLastSQL, db.lastText());
}

// Goes through the three states of the runner's handle: 0, an open window, and a handle whose
// window has been destroyed.
TEST_F(ReportTemplates, CloseReportWindowDestroysOnlyTheRunnersOpenWindow)
{
    RecordingRunner runner;
    Close_Report_Window(); // none opened yet
    // Created without a parent and not deleted by the test: Close_Report_Window is expected to
    // destroy it.
    auto* window = new QWidget;
    runner.window = platform::report::registerReportWindow(window);
    ASSERT_TRUE(platform::report::isReportWindow(runner.window));
    Close_Report_Window();
    // The handle is no longer known once its window is gone, although the runner still returns the
    // same number.
    EXPECT_FALSE(platform::report::isReportWindow(runner.window));
    EXPECT_NE(runner.Report_Window(), 0); // the handle is left as it was
    Close_Report_Window();                // a handle whose window is gone
}

// Checks where a template is looked for and which name the message shows when it is refused.
TEST_F(ReportTemplates, ValidateReportPath)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("reports"));
    QDir().mkpath(dir.filePath("site"));
    // One ending is in capitals on disk and asked for in small letters, and "stock.RPT" below does
    // the reverse: the letter case of a name must not matter, even on a file system that tells
    // them apart.
    for (const char* file : {"reports/Stock.rpt", "site/Picks.RPT"}) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Maps a drive and a network folder to the temporary folders, so that Windows paths can be
    // checked on any platform.
    platform::setPathMapping("R:", dir.filePath("reports"));
    platform::setPathMapping("\\\\srv\\site", dir.filePath("site"));
    // The folder used when the call names none; a folder of blanks counts as none.
    g_oLogin->m_reportPath = "R:\\";
    struct Case {
        const char* path;
        const char* folder;
        bool valid;
        const char* detail;
    };
    // A path that brings its own drive or server is taken as it stands, so R:\Stock.rpt is found
    // although the folder names the other place. A missing file is reported with the full path
    // that was tried, a wrong ending with the name just as it was given.
    const Case cases[] = {
        {"Stock.rpt", "", true, ""},
        {"stock.RPT", "  ", true, ""},
        {"Picks.rpt", "\\\\srv\\site", true, ""},
        {"R:\\Stock.rpt", "\\\\srv\\site", true, ""},
        {"\\\\srv\\site\\Picks.rpt", "", true, ""},
        {"Missing.rpt", "", false, "R:\\Missing.rpt"},
        {"Missing.rpt", "\\\\srv\\site", false, "\\\\srv\\site\\Missing.rpt"},
        {"Stock.pdf", "", false, "Stock.pdf"},
        {"Stock.rp", "", false, "Stock.rp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
        scriptedUi().clear();
        RecordingDatabase db;
        EXPECT_EQ(Validate_Report_Path(c.path, c.folder), c.valid);
        if (c.valid) {
            EXPECT_TRUE(scriptedUi().prompts().isEmpty());
        } else {
            // Has to be an ASSERT: the lines below read the first prompt, which does not exist if
            // the list is empty.
            ASSERT_EQ(scriptedUi().prompts().size(), 1);
            EXPECT_TRUE(scriptedUi().prompts().first().contains("Report Template invalid."));
            EXPECT_TRUE(scriptedUi().prompts().first().contains(QString::fromLatin1(c.detail)))
                << scriptedUi().prompts().first().toStdString();
        }
    }
}

// The same printers, with the demo installation as the shared database.
class ReportTemplatesOnServer : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("WMS");
        platform::report::setInstalledPrintersForTests(
            QList<platform::report::PrinterInfo>{{"OFFICE LASER", "", ""}, {"LABELS", "", ""}});
        testsupport::ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
    }
    void TearDown() override { platform::report::setInstalledPrintersForTests(std::nullopt); }
};

// Nothing is recorded here: the look-up, the real runner and the printing all work together, and
// the proof is a PDF on disk.
TEST_P(ReportTemplatesOnServer, TheDemoClientsTemplatePrintsAsPdfWhenHeadless)
{
    QTemporaryDir temp;
    // Sends the printouts into the temporary folder, so the count below sees only this run's files
    // and they disappear with the test.
    platform::setUserFilesFolder(temp.path());
    g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
    g_sProfileName = QStringLiteral("TORVEKAWMS");
    // The real runner in place of RecordingRunner. It is held until the end because its parameters
    // are read after the printing.
    auto runner = reports::createReportRunner();

    Print_Report_Template("REPORT_TEMPLATE_STOCK", "DEMO", "", "WH01", false, 0);

    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(" | ").toStdString();
    // The printout folder comes as an application path and has to be turned into a local one
    // before QDir can list it.
    const QDir printouts(platform::localPath(platform::report::printOutFolder()));
    const QStringList files = printouts.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_GE(testsupport::pdfPageCount(printouts.filePath(files.first())), 1);
    // The client and the document key, here the warehouse WH01, as in the template test above.
    EXPECT_EQ(runner->parameterList().size(), 2);
}

// A TEST_P runs only when its suite is instantiated; this line does that for both database
// engines.
TORVEKA_ON_BOTH_ENGINES(ReportTemplatesOnServer);
