// The report runner against the demo server: PDF and workbook exports of the stock
// report, printing without a printer, the error path, the parameter list, history rows
// and template substitution.

#include "framework/Globals.h"
#include "tests/reports/ReportFixture.h"

#include "framework/VbRuntime.h"
#include "platform/Xlsx.h"
#include "platform/report/ReportDocument.h"
#include "server/Procedure.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>

using reporttest::ReportTest;
using reporttest::pdfText;
using reporttest::pdftotext;
using ::testing::HasSubstr;

namespace {

// The tests use this both as the name they hand to the runner and as the bare file name they
// expect back from reportName() and in the first history column.
const QString kStockReport = QStringLiteral("StockOnHand.rpt");

// Builds the expected figures for the PDF checks, so a total is compared in its printed form: 1234
// with "#,##0" is looked for as "1,234", not as the bare digits.
QString fmt(double value, const char* pattern)
{
    return vb::Format(value, QString::fromLatin1(pattern));
}

// The quantity summed over one run of neighbouring rows that share a zone, which is what a "Total
// zone" line in the report is checked against.
struct ZoneTotal {
    QString zone;
    double qty = 0;
};

} // namespace

// Calls the report's data procedure directly and adds up its own zone and grand totals. The tests
// then compare the exported files with the data of the demo installation, so no figures are fixed
// here.
class StockReportTest : public ReportTest {
protected:
    // The base set-up has to come first, since the call below needs the installation it prepares.
    // A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ReportTest::SetUp();
        // A case the base skipped (its engine switched off) has no installation to read.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The client and warehouse must stay the same as the two parameters in runStockReport(),
        // or the rows read here and the rows in the report are different sets.
        rows_ = call(QStringLiteral("rpt_stock_on_hand N'DEMO', N'WH01'"));
        ASSERT_GT(rows_.rows.size(), 2) << "the demo installation has stock for DEMO in WH01";
        // Looks a column up by its exact, case-sensitive name in rows_ at the time of the call. An
        // unknown name gives -1, which value() turns into an invalid QVariant, so a name used here
        // must match the procedure's column.
        col_ = [this](const char* name) { return rows_.columns.indexOf(QString::fromLatin1(name)); };
        for (const QVariantList& r : rows_.rows) {
            const QString zone = r.value(col_("zone")).toString();
            // A new entry starts when the zone differs from that of the row before, so the totals
            // rely on the procedure returning its rows grouped by zone. Zones A, A, B give two
            // entries, while A, B, A would give three. The isEmpty() test comes first because
            // last() needs an element.
            if (zones_.isEmpty() || zones_.last().zone != zone)
                zones_.append({zone, 0});
            zones_.last().qty += r.value(col_("qty")).toDouble();
            totalQty_ += r.value(col_("qty")).toDouble();
            totalValue_ += r.value(col_("stock_value")).toDouble();
        }
    }

    // Prepares the run without starting it; the test then calls the export, print or preview. The
    // name has to be set before the parameters because setting it empties the parameter list.
    void runStockReport()
    {
        g_oReport->setReportName(kStockReport);
        g_oReport->Parm_List(1, QStringLiteral("DEMO"));
        g_oReport->Parm_List(2, QStringLiteral("WH01"));
    }

    // Kept in the procedure's order, which the workbook test compares row by row.
    platform::ResultTable rows_;
    std::function<int(const char*)> col_;
    QList<ZoneTotal> zones_;
    double totalQty_ = 0;
    double totalValue_ = 0;
};

// Reads the PDF back as text, so the checks cover content and the order within a line, not layout.
TEST_P(StockReportTest, ExportsToPdfWithTitleFormulasRowsAndTotals)
{
    SKIP_WITHOUT_PDFTOTEXT();
    g_sReportClient = QStringLiteral("DEMO");
    runStockReport();
    // The blanks at both ends are deliberate: the subtitle is read back trimmed at the end of the
    // test.
    g_oReport->setSubtitle(QStringLiteral("  Main warehouse only  "));
    // A variable, not a literal, because the export writes the completed name back into it:
    // "stock" comes back as the full path under Export with ".pdf" added.
    QString name = QStringLiteral("stock");
    g_oReport->Export_Report(name);

    // The name handed back is a Windows-style path with backslashes, so the file itself is looked
    // up through dataFile().
    EXPECT_EQ(name, g_oLogin->DataPath() + QStringLiteral("\\Export\\stock.pdf"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();
    const QString file = dataFile(QStringLiteral("stock.pdf"));
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString text = pdfText(file);
    ASSERT_FALSE(text.isEmpty());

    // Title and the formulas the runner sets.
    EXPECT_THAT(text.toStdString(), HasSubstr("Stock On Hand"));
    EXPECT_THAT(text.toStdString(), HasSubstr(Get_Report_Company(QStringLiteral("DEMO")).toStdString()));
    EXPECT_THAT(text.toStdString(), HasSubstr("Main warehouse only"));
    EXPECT_THAT(text.toStdString(), HasSubstr("TORVEKAWMS"));
    EXPECT_THAT(text.toStdString(), HasSubstr("by ADMIN"));
    // The demo's main warehouse fills two pages.
    EXPECT_THAT(text.toStdString(), HasSubstr("Page 1 of 2"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Page 2 of 2"));
    // The parameters and the sub-report.
    EXPECT_THAT(text.toStdString(), HasSubstr("Client: DEMO Demo Trading Co"));
    EXPECT_THAT(text.toStdString(), HasSubstr("12 Jalan Demo"));
    // Every row.
    for (const QVariantList& r : rows_.rows) {
        EXPECT_THAT(text.toStdString(), HasSubstr(r.value(col_("location")).toString().toStdString()));
        EXPECT_THAT(text.toStdString(), HasSubstr(r.value(col_("description")).toString().toStdString()));
    }
    // Zone subtotals and the grand totals.
    for (const ZoneTotal& z : zones_) {
        // The gap between label and figure varies in extracted text, hence \s+. The closing \b
        // keeps a total of 12 from matching the start of 120. Both values are escaped because a
        // zone name may hold characters that mean something in a pattern.
        const QRegularExpression line(QStringLiteral("Total zone %1\\s+%2\\b")
                                          .arg(QRegularExpression::escape(z.zone),
                                               QRegularExpression::escape(fmt(z.qty, "#,##0"))));
        EXPECT_TRUE(line.match(text).hasMatch()) << "zone " << z.zone.toStdString() << "\n" << text.toStdString();
    }
    // Quantity and value must follow the label in this order. Escaping matters for the decimal
    // point, which would otherwise match any character.
    const QRegularExpression grand(QStringLiteral("Grand Total\\s+%1\\s+%2")
                                       .arg(QRegularExpression::escape(fmt(totalQty_, "#,##0")),
                                            QRegularExpression::escape(fmt(totalValue_, "#,##0.00"))));
    EXPECT_TRUE(grand.match(text).hasMatch()) << text.toStdString();

    // The run is recorded with the report, no printer and the user.
    const auto h = history();
    // Fatal on purpose, since the next lines index the first row.
    ASSERT_EQ(h.rows.size(), 1);
    EXPECT_EQ(h.rows[0][0].toString(), kStockReport);
    // A null and an empty string both count as no printer.
    EXPECT_TRUE(h.rows[0][1].isNull() || h.rows[0][1].toString().isEmpty());
    EXPECT_EQ(h.rows[0][3].toString(), QStringLiteral("ADMIN"));
    // The run leaves the parameters and the subtitle for a repeat.
    EXPECT_EQ(g_oReport->parameterList().size(), 2);
    EXPECT_EQ(g_oReport->Subtitle(), QStringLiteral("Main warehouse only"));
}

// The extension in the export name selects a workbook in place of a PDF. Cells are then compared
// as values, without going through printed formats.
TEST_P(StockReportTest, ExportsTheSameRowsToAWorkbook)
{
    runStockReport();
    QString name = QStringLiteral("stock.xlsx");
    g_oReport->Export_Report(name);
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();

    platform::xlsx::Workbook book;
    QString error;
    ASSERT_TRUE(platform::xlsx::readWorkbook(dataFile(QStringLiteral("stock.xlsx")), &book, &error))
        << error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1);
    const platform::xlsx::Sheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.name, QStringLiteral("Stock On Hand"));

    // The column headings do not stand at a fixed row, so they are searched for; -1 means not
    // found and stops the test below. Two cells are compared so that a row that merely starts with
    // "Location" is not taken for the headings.
    int heading = -1;
    for (int r = 0; r < sheet.rows.size(); ++r) {
        if (sheet.cell(r, 0).toString() == QLatin1String("Location") && sheet.cell(r, 7) == QVariant(QStringLiteral("Quantity")))
            heading = r;
    }
    ASSERT_GE(heading, 0);
    // Detail rows are those with an item; they come in the procedure's order.
    QList<int> detail;
    int grandRow = -1;
    // Starts below the headings, because the heading row has text in the item column too and would
    // be counted as a detail row.
    for (int r = heading + 1; r < sheet.rows.size(); ++r) {
        if (!sheet.cell(r, 2).toString().isEmpty())
            detail.append(r);
        if (sheet.cell(r, 0).toString() == QLatin1String("Grand Total"))
            grandRow = r;
    }
    // The counts must agree before the loop pairs detail[i] with rows_.rows[i]; otherwise an index
    // could run past the end of one list.
    ASSERT_EQ(detail.size(), rows_.rows.size());
    for (int i = 0; i < detail.size(); ++i) {
        const QVariantList& want = rows_.rows[i];
        EXPECT_EQ(sheet.cell(detail[i], 0).toString(), want.value(col_("location")).toString());
        EXPECT_EQ(sheet.cell(detail[i], 2).toString(), want.value(col_("item")).toString());
        EXPECT_DOUBLE_EQ(sheet.cell(detail[i], 7).toDouble(), want.value(col_("qty")).toDouble());
        const QVariant expiry = want.value(col_("expiry_date"));
        // Rows without an expiry date are left out of this comparison, so nothing is claimed about
        // their cell.
        if (!expiry.isNull()) {
            EXPECT_EQ(sheet.cell(detail[i], 5).toDate(), expiry.toDate());
        }
    }
    ASSERT_GE(grandRow, 0);
    EXPECT_DOUBLE_EQ(sheet.cell(grandRow, 7).toDouble(), totalQty_);
    // The value total is a sum of fractional amounts, and the order of adding can change its last
    // digits, so it gets a tolerance where the quantity total is compared as equal doubles.
    EXPECT_NEAR(sheet.cell(grandRow, 8).toDouble(), totalValue_, 0.001);
}

// Covers three kinds of copy count: 0 prints once and comes back as 1, 3 prints three copies in
// one file, and -1 prints nothing.
TEST_P(StockReportTest, PrintingWithoutAPrinterWritesPdfFiles)
{
    runStockReport();
    // Print_Report changes this variable, so the 0 given here is read back as 1.
    long copies = 0;
    g_oReport->Print_Report(copies);
    EXPECT_EQ(copies, 1);
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();

    QStringList files;
    QDirIterator it(platform::report::printOutFolder(), {QStringLiteral("*.pdf")});
    while (it.hasNext())
        files.append(it.next());
    ASSERT_EQ(files.size(), 1);
    // Only the text check depends on the external tool. Without it the rest of the test still
    // runs, where the PDF content test is skipped as a whole.
    if (!pdftotext().isEmpty()) {
        EXPECT_THAT(pdfText(files[0]).toStdString(), HasSubstr("Stock On Hand"));
    }
    // The print window is gone once printed.
    EXPECT_FALSE(platform::report::isReportWindow(g_oReport->Report_Window()));

    // Three copies are one print job: one file holding the pages three times.
    long three = 3;
    g_oReport->Print_Report(three);
    // One row for the first print and one for the three copies together: history counts runs, not
    // copies.
    EXPECT_EQ(history().rows.size(), 2);
    QDir dir(platform::report::printOutFolder());
    // QDir::Time sorts the newest file first, so written.first() is the three-copy file, while
    // files[0] is still the single copy listed earlier.
    const QStringList written = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    ASSERT_EQ(written.size(), 2);
    if (!pdftotext().isEmpty()) {
        // pdftotext ends each page with a form feed, so counting them counts pages. A two-page
        // report gives 2 for a single copy and must give 6 for three.
        const qsizetype onePage = pdfText(files[0]).count(u'\f');
        EXPECT_EQ(pdfText(dir.filePath(written.first())).count(u'\f'), 3 * onePage);
    }
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();

    g_oReport->Print_Report(-1);
    EXPECT_EQ(history().rows.size(), 2) << "a negative count prints nothing";
}

// Two installations of one user keep their print-outs apart: each in a folder named after
// its profile, of its own even for the same profile in another program folder.
TEST_P(StockReportTest, EachInstallationKeepsItsPrintoutsApart)
{
    // Set up once for both prints, because a run leaves the report name and its parameters in
    // place.
    runStockReport();
    QStringList folders;
    // Both paths end in the same file name and differ only in the folder. The prefix of the
    // print-out folder is therefore the same for both, and the last check needs the rest of the
    // name to differ.
    for (const char* settings : {"/opt/wms/TORVEKAWMS.INI", "/opt/wms-copy/TORVEKAWMS.INI"}) {
        // Has to come before both the print and the call to printOutFolder(), since each of them
        // follows the installation set at that moment.
        platform::report::setPrintoutInstallation(QString::fromLatin1(settings));
        long copies = 0;
        g_oReport->Print_Report(copies);
        const QString folder = platform::report::printOutFolder();
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QLatin1String("Printouts-TORVEKAWMS-")))
            << folder.toStdString();
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1) << settings;
        folders << folder;
    }
    // The setting is not part of the fixture and would otherwise carry over into the tests that
    // follow.
    platform::report::setPrintoutInstallation(QString());
    EXPECT_NE(folders.value(0), folders.value(1));
}

// A second preview must replace the first window, not add to it: the old handle stops being a
// report window and the new one has a different number.
TEST_P(StockReportTest, PreviewKeepsOneWindowOpen)
{
    runStockReport();
    g_oReport->Preview_Report();
    const long first = g_oReport->Report_Window();
    ASSERT_TRUE(platform::report::isReportWindow(first));
    g_oReport->Preview_Report();
    const long second = g_oReport->Report_Window();
    EXPECT_NE(second, first);
    EXPECT_FALSE(platform::report::isReportWindow(first));
    ASSERT_TRUE(platform::report::isReportWindow(second));
    // Lets pending window events run before the state of the widgets is checked.
    QCoreApplication::processEvents();
    auto* window = qobject_cast<platform::report::ReportPreviewWindow*>(platform::report::reportWindow(second));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Torveka WMS"));
    EXPECT_EQ(window->pageCount(), 2);
    int open = 0;
    // Adds 1 for each top-level widget that is a preview window and visible, so one that is hidden
    // but not yet destroyed does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<platform::report::ReportPreviewWindow*>(w) && w->isVisible();
    EXPECT_EQ(open, 1);
}

// The preview's Print with "Print to File" in the print dialog: the PDF goes to the file
// the user named, and nothing to the print-out folder.
TEST_P(StockReportTest, PrintToFileGoesWhereTheUserChose)
{
    runStockReport();
    g_oReport->Preview_Report();
    auto* window = qobject_cast<platform::report::ReportPreviewWindow*>(
        platform::report::reportWindow(g_oReport->Report_Window()));
    ASSERT_NE(window, nullptr);
    const QString chosen = tempPath(QStringLiteral("chosen/stock on hand.pdf"));
    // The chosen folder is created here, so the test does not depend on the print creating it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(chosen).path()));
    // The answer to the print dialog has to be queued before printReport(), which asks for it
    // during the call.
    testsupport::scriptedUi().queuePrintFile(chosen);
    window->printReport();
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFileInfo::exists(chosen));
    if (!pdftotext().isEmpty()) {
        EXPECT_THAT(pdfText(chosen).toStdString(), HasSubstr("Stock On Hand"));
    }
    EXPECT_TRUE(QDir(platform::report::printOutFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

// Values that look like report syntax must come out as plain text. The parameter {?1} is "DEMO" in
// this run, so if the profile name were expanded, "Site DEMO" would appear where "Site {?1}" is
// expected. Quotes and doubled braces must survive as well.
TEST_P(StockReportTest, FormulaValuesShowAsTyped)
{
    SKIP_WITHOUT_PDFTOTEXT();
    g_sProfileName = QStringLiteral("Site {?1} 'A' {@gTitle}");
    runStockReport();
    g_oReport->setSubtitle(QStringLiteral("It's {{x}} {Title}"));
    g_oReport->Export_Report(QStringLiteral("formulas.pdf"));
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();
    const QString text = pdfText(dataFile(QStringLiteral("formulas.pdf")));
    EXPECT_THAT(text.toStdString(), HasSubstr("Site {?1} 'A' {@gTitle}"));
    EXPECT_THAT(text.toStdString(), HasSubstr("It's {{x}} {Title}"));
}

// The server names a template; whatever path it gives, the file comes from the report folder.
TEST_P(StockReportTest, ServerTemplateReplacesTheReportName)
{
    const char* named[] = {
        "StockOnHand.rpt",
        "C:\\Reports\\StockOnHand.rpt",
        "\\\\server\\share\\StockOnHand.rpt",
        "/etc/StockOnHand.rpt",
        "..\\..\\StockOnHand.rpt",
        "sub/../StockOnHand.rpt",
    };
    // One row serves all cases; the loop only changes its template name. The printer is written in
    // lower case to show that the comparison ignores case.
    sql("INSERT INTO system_report (report_name, template_name, dest_printer) VALUES ('Stock Summary', '', 'system')");
    for (const char* templateName : named) {
        SCOPED_TRACE(templateName);
        // History is emptied on each pass, so the single row expected below belongs to this
        // template.
        sql("DELETE FROM report_history");
        sql("UPDATE system_report SET template_name = ?1 WHERE report_name = 'Stock Summary'",
            {QString::fromLatin1(templateName)});
        // A file left by the previous pass would make the existence check succeed even if this
        // export wrote nothing.
        QFile::remove(dataFile(QStringLiteral("summary.pdf")));
        // Must be set again on each pass because the run replaces the report name with the file
        // name of the template, as the check below shows.
        g_oReport->setReportName(QStringLiteral("Stock Summary"));
        g_oReport->Parm_List(1, QStringLiteral("DEMO"));
        g_oReport->Export_Report(QStringLiteral("summary.pdf"));
        ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("summary.pdf"))));
        EXPECT_EQ(g_oReport->reportName(), kStockReport);
        const auto h = history();
        ASSERT_EQ(h.rows.size(), 1);
        EXPECT_EQ(h.rows[0][0].toString(), kStockReport);
        EXPECT_TRUE(h.rows[0][1].toString().isEmpty()) << "SYSTEM in any case means no printer choice";
    }
}

// One missing file produces two messages, first from opening the report and then from the set-up
// step that depended on it. The run is still written to history, but no window is left.
TEST_P(ReportTest, MissingDefinitionGoesThroughTheErrorPath)
{
    g_oReport->setReportName(QStringLiteral("NoSuchReport.rpt"));
    g_oReport->Parm_List(1, QStringLiteral("DEMO"));
    g_oReport->Preview_Report();

    const auto& messages = testsupport::scriptedUi().messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].title, QStringLiteral("Crystal Report Runtime Error"));
    EXPECT_EQ(messages[0].style & 16, 16);
    const QString path = g_oLogin->ReportPath() + QStringLiteral("\\NoSuchReport.rpt");
    // Compared by its beginning only, so the wording after "Error Message : " is left open.
    EXPECT_TRUE(messages[0].prompt.startsWith(QStringLiteral("Error in InitPE function.\r\n\r\nPEOpenPrintJob : \r\nReportName = ")
                                              + path + QStringLiteral("\r\nError Number : 502\r\nError Message : ")))
        << messages[0].prompt.toStdString();
    EXPECT_EQ(messages[1].prompt,
              QStringLiteral("Error in PrintSetup function.\r\n\r\nCannot initialise ") + path + QStringLiteral("."));
    // 0 is the handle when no report window exists.
    EXPECT_EQ(g_oReport->Report_Window(), 0);
    ASSERT_EQ(history().rows.size(), 1) << "a failed set-up still records the run";
    EXPECT_EQ(history().rows[0][0].toString(), QStringLiteral("NoSuchReport.rpt"));
}

// Each template fails at a different point, and the message must name the step that failed. In
// every case no output file may be left behind.
TEST_P(ReportTest, FailuresAfterSetUpAreReportedWithTheirStep)
{
    // Removed with its files when the variable goes out of scope, so it has to live until the last
    // case has run.
    QTemporaryDir folder;
    // The file is closed when f leaves the lambda, so its text is on disk before a report is run.
    // A failed ASSERT in here returns from the lambda only.
    auto write = [&](const char* name, const char* text) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The last part of the column line is not accepted, so this template already fails on opening.
    // The other two open without trouble and fail only when the data is fetched or its fields are
    // matched.
    write("Broken.rpt", "[Report]\nTitle = Broken\n[Columns]\nColumn = a | A | wide\n");
    write("NoProc.rpt", "[Report]\nTitle = X\n[Parameters]\n1 = Client\n[Data]\nProcedure = rpt_does_not_exist\n");
    write("BadField.rpt", "[Report]\nTitle = X\n[Parameters]\n1 = Client\n[Data]\nProcedure = rpt_client_details\n"
                          "[Columns]\nColumn = no_such_field\n");
    g_oLogin->m_reportPath = folder.path();

    struct Case {
        const char* report;
        int parameter;
        const char* step;
        const char* error;
        int historyRows;
    };
    // Parameter numbers are kept counting from 0. In the last case Parm_List(2, ...) is therefore
    // reported as "ParamNo = 1" by the failing step, while the message text speaks of parameter 2.
    const Case cases[] = {
        {"Broken.rpt", 1, "PEOpenPrintJob", "Error Number : 503", 1},
        {"NoProc.rpt", 1, "PEStartPrintJob", "Could not find stored procedure", 1},
        {"BadField.rpt", 1, "PEStartPrintJob", "no field no_such_field", 1},
        // A parameter the report does not have ends the run without a history row.
        {"NoProc.rpt", 2, "PEGetNthParameterField : \r\nParamNo = 1\r\nParamValue = DEMO",
         "Error Number : 505\r\nError Message : The report template NoProc.rpt has no parameter 2 (it declares "
         "parameter 1 only).",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // The checks read the first message, so messages from the case before must be gone.
        testsupport::scriptedUi().clear();
        sql("DELETE FROM report_history");
        g_oReport->setReportName(QString::fromLatin1(c.report));
        g_oReport->Parm_List(short(c.parameter), QStringLiteral("DEMO"));
        QString name = QStringLiteral("out.pdf");
        g_oReport->Export_Report(name);
        // Stops here if nothing was reported, since the following lines read element 0.
        ASSERT_FALSE(prompts().isEmpty());
        EXPECT_THAT(prompts()[0].toStdString(), HasSubstr(c.step));
        EXPECT_THAT(prompts()[0].toStdString(), HasSubstr(c.error));
        EXPECT_EQ(testsupport::scriptedUi().messages()[0].title, QStringLiteral("Crystal Report Runtime Error"));
        EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("out.pdf"))));
        EXPECT_EQ(history().rows.size(), c.historyRows);
    }
}

// Pins down the state rules of the runner: the name is trimmed, setting it discards the
// parameters, and a blank name turns every kind of run into nothing.
TEST_P(ReportTest, ParameterListAndBlankNames)
{
    // Added before the name on purpose, to show that it is lost.
    g_oReport->Parm_List(1, QStringLiteral("lost"));
    g_oReport->setReportName(QStringLiteral("  StockOnHand.rpt  "));
    EXPECT_EQ(g_oReport->reportName(), kStockReport);
    EXPECT_TRUE(g_oReport->parameterList().isEmpty()) << "writing the name empties the list";
    g_oReport->Parm_List(1, QStringLiteral(" DEMO "));
    // A second value for the same number is appended and does not replace the first, so the list
    // holds two entries.
    g_oReport->Parm_List(1, QStringLiteral("ACME"));
    ASSERT_EQ(g_oReport->parameterList().size(), 2);
    // Number 1 is stored as 0, and the blanks around the value are kept, unlike those around the
    // report name.
    EXPECT_EQ(g_oReport->parameterList()[0], (std::pair<short, QString>(0, QStringLiteral(" DEMO "))));
    EXPECT_EQ(g_oReport->parameterList()[1].first, 0);
    // Setting the name empties the list even when the name is the same as before.
    g_oReport->setReportName(kStockReport);
    EXPECT_TRUE(g_oReport->parameterList().isEmpty());

    // A blank name runs nothing: no server call, no box, no history.
    g_oReport->setReportName(QStringLiteral("   "));
    g_oReport->Preview_Report();
    long copies = 0;
    g_oReport->Print_Report(copies);
    g_oReport->Export_Report(QStringLiteral("x"));
    // The count is raised from 0 to 1 even though a blank name prints nothing.
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_TRUE(history().rows.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("x.pdf"))));
}

// Checks the naming rule alone, without running a report. A blank name becomes Test.pdf, ".xls"
// gains an "x" in the case already used, and an extension other than PDF or workbook is kept with
// ".pdf" after it.
TEST_P(ReportTest, ExportNames)
{
    // Relative names are completed from this path. Names that start with a drive, a share or a
    // slash keep their own folder.
    g_oLogin->m_dataPath = QStringLiteral("D:\\Data");
    const std::pair<const char*, const char*> cases[] = {
        {"", "D:\\Data\\Export\\Test.pdf"},
        {"   ", "D:\\Data\\Export\\Test.pdf"},
        {"Stock", "D:\\Data\\Export\\Stock.pdf"},
        // Workbooks are .xlsx files, and are named so.
        {"Stock.xls", "D:\\Data\\Export\\Stock.xlsx"},
        {"Stock.XLS", "D:\\Data\\Export\\Stock.XLSX"},
        {"E:\\Out\\Stock.xls", "E:\\Out\\Stock.xlsx"},
        {"Stock.XLSX", "D:\\Data\\Export\\Stock.XLSX"},
        {"Stock.csv", "D:\\Data\\Export\\Stock.csv.pdf"},
        {"E:\\Out\\Stock.PDF", "E:\\Out\\Stock.PDF"},
        {"\\\\srv\\share\\Stock", "\\\\srv\\share\\Stock.pdf"},
        {"/tmp/Stock.pdf", "/tmp/Stock.pdf"},
        // A relative name cannot leave the Export folder.
        {"..\\..\\Stock.pdf", "D:\\Data\\Export\\_._Stock.pdf"},
        {"Sub/Stock", "D:\\Data\\Export\\Sub_Stock.pdf"},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(ReportClass::completeExportName(QString::fromLatin1(given)).toStdString(), expected) << given;
}

TEST_P(ReportTest, SerialListRunsWithItsThreeParameters)
{
    g_oReport->setReportName(QStringLiteral("SaleOrderSerialList.rpt"));
    g_oReport->Parm_List(1, QStringLiteral("DEMO"));
    g_oReport->Parm_List(2, QStringLiteral("SO0001"));
    // The empty value is still passed, so the run gets all three parameters.
    g_oReport->Parm_List(3, QString());
    QString name = QStringLiteral("serials.xlsx");
    g_oReport->Export_Report(name);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();
    platform::xlsx::Workbook book;
    ASSERT_TRUE(platform::xlsx::readWorkbook(dataFile(QStringLiteral("serials.xlsx")), &book));
    bool headings = false;
    // The headings may be in any row. If the workbook has no sheet, value(0) gives an empty one,
    // the loop does nothing and the check below fails without an invalid index.
    for (const QVariantList& row : book.sheets.value(0).rows)
        headings = headings || (row.value(0).toString() == QLatin1String("Item") && row.value(1).toString() == QLatin1String("Serial #"));
    EXPECT_TRUE(headings);
}

// Parameter texts reach the data source converted by the field's type: numbers in the
// workstation's format, dates that do not read as dates as NULL, long texts cut to 255.
TEST_P(ReportTest, ParameterValuesAreConvertedByTheirType)
{
    // Stands in for a real procedure and sends its own arguments back as one row, each written as
    // "kind:text". That makes the type the runner chose visible in the exported cells; -1 marks an
    // argument that was not passed at all.
    server::registerProcedure(QStringLiteral("rpt_test_echo"), [](server::Context& ctx, const server::Args& args) {
        server::Columns row;
        for (int i = 0; i < 3; ++i) {
            const auto kind = args.isMissing(i) ? -1 : int(args.raw(i).kind);
            row.append({QStringLiteral("a%1").arg(i + 1),
                        QStringLiteral("%1:%2").arg(kind).arg(args.isNull(i) ? QStringLiteral("NULL") : args.text(i))});
        }
        ctx.answerRow(row);
    });
    QTemporaryDir folder;
    QFile f(folder.filePath(QStringLiteral("Echo.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Declares one numeric, one date and one text parameter, and a column for each echoed
    // argument.
    f.write("[Report]\nTitle = Echo\n[Parameters]\n1 = Qty | N\n2 = From | DATE\n3 = Note | C\n"
            "[Data]\nProcedure = rpt_test_echo\n[Columns]\nColumn = a1\nColumn = a2\nColumn = a3\n");
    // Closed before the first run so that the buffered text is on disk when the template is
    // opened.
    f.close();
    g_oLogin->m_reportPath = folder.path();

    using Kind = server::CallArgument::Kind;
    struct Case {
        QString qty, from, note;
        QString a1, a2, a3;
    };
    const QString longText(300, QLatin1Char('x'));
    // Gives the same "kind:" prefix the procedure writes, taken from the enum so that the expected
    // texts follow its values.
    const auto k = [](Kind kind) { return QString::number(int(kind)) + QLatin1Char(':'); };
    // A number that cannot be read becomes 0, not NULL: "letters" and an empty text both give 0.
    // 30 February 2024 does not exist and becomes NULL, whereas the leap day before it is kept. An
    // empty text parameter becomes NULL, and 300 characters are cut to 255.
    const Case cases[] = {
        {QStringLiteral("12.5"), QStringLiteral("2024-02-29"), QStringLiteral("it's"),
         k(Kind::Number) + QStringLiteral("12.5"), k(Kind::Date) + QStringLiteral("2024-02-29"),
         k(Kind::Text) + QStringLiteral("it's")},
        {QStringLiteral("letters"), QStringLiteral("2024-02-30"), longText,
         k(Kind::Number) + QStringLiteral("0"), k(Kind::Null) + QStringLiteral("NULL"), k(Kind::Text) + longText.left(255)},
        {QString(), QString(), QString(), k(Kind::Number) + QStringLiteral("0"), k(Kind::Null) + QStringLiteral("NULL"),
         k(Kind::Null) + QStringLiteral("NULL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty.toStdString());
        // Setting the name again clears the parameters of the previous case; without it they would
        // be added to the old ones.
        g_oReport->setReportName(QStringLiteral("Echo.rpt"));
        g_oReport->Parm_List(1, c.qty);
        g_oReport->Parm_List(2, c.from);
        g_oReport->Parm_List(3, c.note);
        QString name = QStringLiteral("echo.xlsx");
        g_oReport->Export_Report(name);
        ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();
        platform::xlsx::Workbook book;
        ASSERT_TRUE(platform::xlsx::readWorkbook(dataFile(QStringLiteral("echo.xlsx")), &book));
        const auto& rows = book.sheets.value(0).rows;
        ASSERT_FALSE(rows.isEmpty());
        // The title and headings stand above the data and this template has no totals, so the
        // single echoed row is the last one.
        const QVariantList& last = rows.last();
        EXPECT_EQ(last.value(0).toString(), c.a1);
        EXPECT_EQ(last.value(1).toString(), c.a2);
        EXPECT_EQ(last.value(2).toString(), c.a3);
    }
    // Registration is not tied to the fixture, so the procedure is removed for the tests that
    // follow.
    server::unregisterProcedure(QStringLiteral("rpt_test_echo"));
}

// TEST_P cases run only once their suite is instantiated. StockReportTest derives from ReportTest
// but is a suite of its own, so each needs its own line.
TORVEKA_ON_BOTH_ENGINES(StockReportTest);
TORVEKA_ON_BOTH_ENGINES(ReportTest);
