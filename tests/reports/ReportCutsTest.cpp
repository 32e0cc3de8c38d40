// What a printout shows whole: the renderer widens columns where the page has room,
// puts a line's parts that would print over one another on lines of their own, never
// prints a style marker, and notes (while recording) each text it still had to cut.
// Every report definition shipped is rendered on the demo installation with the
// recorder on; the bill of lading, the trip manifest and an item report are read.

#include "tests/reports/ReportFixture.h"

#include "platform/TextCuts.h"
#include "platform/report/ReportDocument.h"

#include <QDirIterator>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <algorithm>
#include <gmock/gmock.h>

using namespace platform::report;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Recording on for the scope's length.
class Recording {
public:
    // The switch and the list of cuts belong to the platform and are shared by the whole process,
    // so the list is emptied here to keep earlier cuts out. Two recordings must not overlap: the
    // end of the inner one would empty the list and stop recording for the outer one too.
    Recording()
    {
        platform::setRecordingTextCuts(true);
        platform::clearTextCuts();
    }
    // Runs on an early return from a failed ASSERT as well, so recording does not stay on for the
    // next test. Cuts have to be read before this point.
    ~Recording()
    {
        platform::clearTextCuts();
        platform::setRecordingTextCuts(false);
    }
    // A line names the report, the field, the kind of cut and the text, as in
    // "report:Manifest|name|text cut|" followed by the text.
    QStringList cuts() const
    {
        QStringList lines;
        for (const platform::TextCut& cut : platform::textCuts())
            lines << cut.line();
        return lines;
    }
};

// Takes a definition and its rows straight to a PDF, without a database or g_oReport, and answers
// the PDF's text. Failures are reported with EXPECT because a function returning a value cannot
// use ASSERT. The caller chooses the file and must keep its directory alive during the call.
QString rendered(const QString& definition, const QStringList& columns, const QList<QVariantList>& rows,
                 const QString& file)
{
    ReportDocument doc;
    QString error;
    EXPECT_TRUE(parseDefinition(definition, &doc.definition, &error)) << error.toStdString();
    doc.data.columns = columns;
    doc.data.rows = rows;
    doc.printedAt = QDateTime(QDate(2026, 12, 16), QTime(10, 7));
    EXPECT_TRUE(writePdf(doc, file, &error)) << error.toStdString();
    return reporttest::pdfText(file);
}

// The %1 takes the orientation, so the same four columns can be tried on a wide page with room to
// spare and on a narrow one.
const char* const kPassengers = R"(
[Report]
Title = Manifest
Orientation = %1
Font = DejaVu Sans, 8
[Data]
Procedure = rpt_manifest
[Columns]
Column = line_type | Type | 10
Column = line_no | Number | 14
Column = name | Name / Description | 40
Column = qty | Designation / Qty | 20
)";

TEST(ReportCuts, AColumnTooNarrowForItsTextsTakesRoomThePageHas)
{
    SKIP_WITHOUT_PDFTOTEXT();
    Recording recording;
    QTemporaryDir dir;
    // The number DEMO-PAX-000123 and the last heading are the texts to watch: both must come out
    // whole on the landscape page, and the recorder must have noted no cut anywhere else in the
    // report.
    const QString text = rendered(QString::fromUtf8(kPassengers).arg(QStringLiteral("Landscape")),
                                  {QStringLiteral("line_type"), QStringLiteral("line_no"), QStringLiteral("name"),
                                   QStringLiteral("qty")},
                                  {{QStringLiteral("PAX"), QStringLiteral("DEMO-PAX-000123"),
                                    QStringLiteral("Ahmad bin Abdullah"), QStringLiteral("Chief Engineer")}},
                                  dir.filePath(QStringLiteral("m.pdf")));
    EXPECT_THAT(text.toStdString(), HasSubstr("DEMO-PAX-000123"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Designation / Qty"));
    EXPECT_TRUE(recording.cuts().isEmpty()) << recording.cuts().join(u'\n').toStdString();
}

TEST(ReportCuts, TextsThatCannotAllFitThePageAreNotedWhole)
{
    // Only the recorder is looked at here, not the text of the PDF, which is why this test does
    // not skip when pdftotext is missing.
    Recording recording;
    QTemporaryDir dir;
    const QString remark = QStringLiteral("Passenger travels with medical equipment; keep the cabin near the exit "
                                          "and inform the captain before departure from the jetty");
    rendered(QString::fromUtf8(kPassengers).arg(QStringLiteral("Portrait")),
             {QStringLiteral("line_type"), QStringLiteral("line_no"), QStringLiteral("name"), QStringLiteral("qty")},
             {{QStringLiteral("PAX"), QStringLiteral("1"), remark, QStringLiteral("2")}},
             dir.filePath(QStringLiteral("m.pdf")));
    // The note has to carry the complete remark rather than the part that was printed, so that a
    // reader of the list sees what was lost. Contains allows for further cuts in the same report.
    EXPECT_THAT(recording.cuts(), ::testing::Contains(QStringLiteral("report:Manifest|name|text cut|") + remark));
}

TEST(ReportCuts, ALinesPartsNeverPrintOverOneAnotherNorShowAStyleMarker)
{
    SKIP_WITHOUT_PDFTOTEXT();
    Recording recording;
    QTemporaryDir dir;
    // Bars divide a line into left, centre and right parts. The first line tests the style marker,
    // the second has two long parts that would collide, and the third has three short ones that
    // fit side by side.
    const char* definition = R"(
[Report]
Title = Bill
[ReportHeader]
Line = [bold 14] Bill of Lading BL00000001 | | [bold 14] ORIGINAL
Line = Shipper: {shipper} | | Consignee: {consignee}
Line = Short left | Short centre | Short right
)";
    const QString shipper = QStringLiteral("Demo Trading Co, 12 Jalan Demo, Kuala Lumpur, Malaysia");
    const QString consignee = QStringLiteral("Kedai Runcit Maju, 3 Jalan Pasar, Taman Maju, Kuala Lumpur");
    const QString text = rendered(QString::fromUtf8(definition), {QStringLiteral("shipper"), QStringLiteral("consignee")},
                                  {{shipper, consignee}}, dir.filePath(QStringLiteral("b.pdf")));
    EXPECT_THAT(text.toStdString(), Not(HasSubstr("[bold")));
    EXPECT_THAT(text.toStdString(), HasSubstr("ORIGINAL"));
    const QStringList lines = text.split(u'\n');
    // Answers the first line holding the text, or -1. The line is simplified first, since the runs
    // of spaces that set parts apart on the page would otherwise spoil a match.
    const auto lineOf = [&](const QString& what) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].simplified().contains(what))
                return i;
        return -1;
    };
    const int shipperLine = lineOf(QStringLiteral("Shipper: ") + shipper);
    const int consigneeLine = lineOf(QStringLiteral("Consignee: ") + consignee);
    // Finding the shipper with its full address shows that it was printed whole on one line. The
    // consignee must come on a later line, which also rules out -1, the answer for a text not
    // found.
    EXPECT_GE(shipperLine, 0) << text.toStdString();
    EXPECT_GT(consigneeLine, shipperLine) << text.toStdString();
    const int shortLine = lineOf(QStringLiteral("Short left"));
    EXPECT_EQ(lineOf(QStringLiteral("Short centre")), shortLine) << "parts that keep apart share their line";
    EXPECT_TRUE(recording.cuts().isEmpty()) << recording.cuts().join(u'\n').toStdString();
}

// ---- the shipped definitions on the demo installation ----

// Parameter values by the parameter's name: the demo's own records.
QString demoValue(const QString& parameter)
{
    // Names are compared whole but in any letter case. A parameter without an entry gets a null
    // string, so a new definition with an unknown parameter still renders, only without a value
    // there; add a pair here when a report needs one to show its rows.
    static const std::pair<const char*, const char*> values[] = {
        {"Client", "DEMO"},          {"Warehouse", "WH01"},     {"Company", "DEMO"},
        {"Sales Order", "SO00000101"}, {"Receipt Number", "RC00000001"}, {"User", "ADMIN"},
        {"Trip Number", "TR000001"}, {"Bill of Lading", "BL00000001"}, {"Original", "Y"},
        {"Item", "ITEM001"},
    };
    for (const auto& [name, value] : values)
        if (parameter.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(value);
    return QString();
}

// Cuts that stay, each with its reason: none yet.
struct Reviewed {
    // The report is compared with the cut's screen and the field with its control. The reason is
    // there for the reader; reviewed() does not look at it.
    const char* report;
    const char* field;
    const char* reason;
};
const Reviewed kReviewed[] = {
    {"", "", ""},
};

// An entry without a report name matches nothing, while one with a report but no field accepts the
// cuts of all that report's fields. Both comparisons are exact, letter case included.
bool reviewed(const platform::TextCut& cut)
{
    for (const Reviewed& r : kReviewed)
        if (*r.report && cut.screen == QLatin1String(r.report) && (!*r.field || cut.control == QLatin1String(r.field)))
            return true;
    return false;
}

QStringList shippedReports()
{
    QStringList files;
    // Looks in the one directory without going into subdirectories.
    QDirIterator it(QStringLiteral(TORVEKA_REPORTS_DIR), {QStringLiteral("*.rpt"), QStringLiteral("*.Rpt")},
                    QDir::Files);
    while (it.hasNext())
        files << it.next().section(u'/', -1);
    // A directory is listed in no promised order, yet each share picks its files by index. Sorting
    // gives all four cases the same list, so that no file falls between two shares.
    files.sort(Qt::CaseInsensitive);
    return files;
}

// The definitions are shared out among a few cases, so they render side by side.
constexpr int kShares = 4;

class EveryReport : public reporttest::ReportTest {
protected:
    // Renders the share's definitions to PDF with the recorder on; answers the cuts
    // outside the reviewed list and the definitions that did not render.
    QStringList renderShare(int share)
    {
        QStringList faults;
        const QStringList files = shippedReports();
        // Guards against a wrong or nearly empty directory, where the loop would find no faults
        // simply because it had nothing to render.
        EXPECT_GT(files.size(), 50);
        // Share 1 takes files 1, 5, 9 and so on. With the starts 0 to 3 and a step of four, each
        // file falls into exactly one share.
        for (int i = share; i < files.size(); i += kShares) {
            const QString file = files[i];
            ReportDefinition definition;
            QString error;
            // Loaded here for the parameter names, which the loop below needs to choose values. A
            // definition that cannot be read becomes a fault and the loop goes on, so one run
            // reports every bad file of the share.
            if (!loadDefinition(QStringLiteral(TORVEKA_REPORTS_DIR "/") + file, &definition, &error)) {
                faults << file + QStringLiteral(": ") + error;
                continue;
            }
            // Made anew for each file, so the list read at the end of the pass holds this report's
            // cuts alone.
            Recording recording;
            // Drops the prompts of the previous report; otherwise they would appear in this one's
            // "made no PDF" message.
            testsupport::scriptedUi().clear();
            g_oReport->setReportName(file);
            // Parm_List counts parameters from 1, the definition's list from 0.
            for (int p = 0; p < definition.parameters.size(); ++p)
                g_oReport->Parm_List(short(p + 1), demoValue(definition.parameters[p].name));
            // The file's index keeps the PDFs of a share apart, so the check for existence cannot
            // be satisfied by an earlier report's output.
            QString name = QStringLiteral("every-%1.pdf").arg(i);
            g_oReport->Export_Report(name);
            if (!QFileInfo::exists(dataFile(QStringLiteral("every-%1.pdf").arg(i))))
                faults << file + QStringLiteral(" made no PDF: ") + prompts().join(u' ');
            for (const platform::TextCut& cut : platform::textCuts())
                if (!reviewed(cut))
                    faults << cut.line();
        }
        return faults;
    }
};

// The faults are gathered and shown together, one to a line, instead of stopping at the first bad
// report.
TEST_P(EveryReport, FirstShareRendersWhole)
{
    const QStringList faults = renderShare(0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
TEST_P(EveryReport, SecondShareRendersWhole)
{
    const QStringList faults = renderShare(1);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
TEST_P(EveryReport, ThirdShareRendersWhole)
{
    const QStringList faults = renderShare(2);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
// The shares 0 to 3 are written out as four cases and must agree with kShares: with a value of 5,
// files 4, 9, 14 and so on would be rendered by none of them.
TEST_P(EveryReport, FourthShareRendersWhole)
{
    const QStringList faults = renderShare(3);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// These cases run on SQLite alone.
INSTANTIATE_TEST_SUITE_P(, EveryReport, ::testing::Values(server::Engine::Sqlite), testsupport::engineName);

// ---- three printouts read ----

using Printouts = reporttest::ReportTest;

TEST_P(Printouts, TheBillOfLadingShowsItsTitleBothPartiesAndTheFreightCharges)
{
    SKIP_WITHOUT_PDFTOTEXT();
    Recording recording;
    g_oReport->setReportName(QStringLiteral("Bill of Lading.rpt"));
    // The first parameter is the bill's number; the second answers "Original" with Y, as in
    // demoValue, and the word ORIGINAL is looked for in the printout.
    g_oReport->Parm_List(1, QStringLiteral("BL00000001"));
    g_oReport->Parm_List(2, QStringLiteral("Y"));
    g_oReport->Export_Report(QStringLiteral("bl.pdf"));
    // Stops here if the export complained, since there may then be no PDF to read.
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(u'\n').toStdString();
    const QString text = reporttest::pdfText(dataFile(QStringLiteral("bl.pdf")));
    EXPECT_THAT(text.toStdString(), HasSubstr("ORIGINAL"));
    EXPECT_THAT(text.toStdString(), Not(HasSubstr("[bold")));
    EXPECT_THAT(text.toStdString(), HasSubstr("Gross Weight (Kg)"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Marks / Containers / Seals"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Freight and Charges"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Prepaid"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Collect"));
    // The expected charges come from the same database as the printout, so the test follows the
    // demo data when it changes. Without rows the loop below would check nothing, hence the
    // ASSERT.
    const auto charges = call(QStringLiteral("bill_lading_charge_get N'BL00000001', NULL"));
    ASSERT_FALSE(charges.rows.isEmpty()) << "the demo's bill has its charges";
    for (const QVariantList& row : charges.rows)
        EXPECT_THAT(text.toStdString(), HasSubstr(row.value(1).toString().toStdString()));
    // Shipper and consignee each on a line of their own.
    for (const QString& line : text.split(u'\n'))
        EXPECT_FALSE(line.contains(QStringLiteral("Shipper")) && line.contains(QStringLiteral("Consignee")))
            << line.toStdString();
    EXPECT_TRUE(recording.cuts().isEmpty()) << recording.cuts().join(u'\n').toStdString();
}

TEST_P(Printouts, TheTripManifestShowsItsNumbersAndTitlesWhole)
{
    SKIP_WITHOUT_PDFTOTEXT();
    Recording recording;
    g_oReport->setReportName(QStringLiteral("Trip Manifest.rpt"));
    g_oReport->Parm_List(1, QStringLiteral("TR000001"));
    g_oReport->Export_Report(QStringLiteral("trip.pdf"));
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(u'\n').toStdString();
    const QString text = reporttest::pdfText(dataFile(QStringLiteral("trip.pdf")));
    for (const char* title : {"Number", "Name / Description", "Designation / Qty", "Company / Dimensions",
                              "Site / Weight", "Remarks"})
        EXPECT_THAT(text.toStdString(), HasSubstr(title));
    // Asks the server for the manifest's lines and looks for each line number in the printout. The
    // column is found by name, so its place in the result may change.
    const auto lines = call(QStringLiteral("rpt_trip_manifest N'TR000001'"));
    ASSERT_FALSE(lines.rows.isEmpty());
    const int number = lines.columns.indexOf(QStringLiteral("line_no"));
    for (const QVariantList& row : lines.rows)
        EXPECT_THAT(text.toStdString(), HasSubstr(row.value(number).toString().toStdString()));
    EXPECT_TRUE(recording.cuts().isEmpty()) << recording.cuts().join(u'\n').toStdString();
}

TEST_P(Printouts, AnItemReportWritesWholeNumbersWithoutAPoint)
{
    SKIP_WITHOUT_PDFTOTEXT();
    Recording recording;
    g_oReport->setReportName(QStringLiteral("Item Inventory Summary.rpt"));
    g_oReport->Parm_List(1, QStringLiteral("DEMO"));
    g_oReport->Parm_List(2, demoValue(QStringLiteral("Item")));
    g_oReport->Export_Report(QStringLiteral("item.pdf"));
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(u'\n').toStdString();
    const QString text = reporttest::pdfText(dataFile(QStringLiteral("item.pdf")));
    EXPECT_THAT(text.toStdString(), HasSubstr("Category"));
    // Finds a digit and a point followed by white space or the end of the text: "12. " would fail
    // the test, while "12.5" and "12" pass.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\d\\.(\\s|$)")).match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(recording.cuts().isEmpty()) << recording.cuts().join(u'\n').toStdString();
}

// A preview opens on the top of the first page, the page's width filling the window.
// Money prints with its currency's decimals (the demo's ringgit: two), in the lines
// and in the totals: the demo's receipt voucher and the debit note it settles.
TEST_P(Printouts, MoneyPrintsWithItsCurrencysDecimals)
{
    SKIP_WITHOUT_PDFTOTEXT();
    // The voucher's own row supplies what is expected: the amount, and the number of the debit
    // note to print next.
    const auto voucher = call(QStringLiteral("rpt_bank_voucher N'TORVEKA', N'PBB900100'"));
    ASSERT_FALSE(voucher.rows.isEmpty());
    // Reads the first row, so the table must have one, which the ASSERT above makes sure of. A
    // column that is missing gives index -1 and thus an empty value, which for the note's number
    // is caught before the loop.
    const auto field = [](const platform::ResultTable& table, const char* name) {
        return table.rows.first().value(table.columns.indexOf(QLatin1String(name)));
    };
    const QString note = field(voucher, "document_ref").toString();
    const double amount = field(voucher, "cheque_amount").toDouble();
    // Written in English form with two decimals whatever the machine's locale: 1026 becomes
    // "1,026.00".
    const QString money = QLocale(QLocale::English).toString(amount, 'f', 2);
    struct Printout {
        const char* report;
        QString number;
        const char* file;
    };
    // Both reports are checked for the same amount, although it is read from the voucher alone,
    // because the voucher pays the note in full.
    const Printout printouts[] = {{"ReceiptVoucher.rpt", QStringLiteral("PBB900100"), "voucher.pdf"},
                                  {"DebitNote.rpt", note, "debit.pdf"}};
    ASSERT_FALSE(note.isEmpty());
    for (const Printout& printout : printouts) {
        SCOPED_TRACE(printout.report);
        Recording recording;
        g_oReport->setReportName(QString::fromLatin1(printout.report));
        g_oReport->Parm_List(1, QStringLiteral("TORVEKA"));
        g_oReport->Parm_List(2, printout.number);
        g_oReport->Export_Report(QString::fromLatin1(printout.file));
        ASSERT_TRUE(prompts().isEmpty()) << prompts().join(u'\n').toStdString();
        const QString text = reporttest::pdfText(dataFile(QString::fromLatin1(printout.file)));
        // The voucher's amount settles the note's total: both to the sen.
        EXPECT_THAT(text.simplified().toStdString(), HasSubstr(money.toStdString())) << text.toStdString();
        EXPECT_TRUE(recording.cuts().isEmpty()) << recording.cuts().join(u'\n').toStdString();
    }
}

TEST_P(Printouts, APreviewOpensAtTheTopOfTheFirstPageAtPageWidth)
{
    g_oReport->setReportName(QStringLiteral("StockOnHand.rpt"));
    g_oReport->Parm_List(1, QStringLiteral("DEMO"));
    g_oReport->Parm_List(2, QStringLiteral("WH01"));
    g_oReport->Preview_Report();
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(u'\n').toStdString();
    auto* window = platform::report::reportWindow(g_oReport->Report_Window());
    ASSERT_NE(window, nullptr);
    // A fixed window size makes the proportions below repeatable. The rounds of event processing
    // then let the resize and the view's own adjustments take effect before anything is measured.
    window->resize(1000, 700);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    auto* view = window->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    QList<QRectF> pages;
    // Items without a parent are taken as the pages; what is drawn on a page hangs below it and is
    // passed over.
    for (const QGraphicsItem* item : view->scene()->items())
        if (!item->parentItem())
            pages << item->sceneBoundingRect();
    ASSERT_FALSE(pages.isEmpty());
    // The scene lists its items by stacking, not by place, so they are sorted from top to bottom
    // to make the first page come first.
    std::sort(pages.begin(), pages.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    // Converts the page from scene to viewport coordinates, which include the view's scale and
    // scroll position, so it can be compared directly with the visible area in pixels.
    const QRect first = view->mapFromScene(pages.first()).boundingRect();
    const QRect shown = view->viewport()->rect();
    EXPECT_GE(first.top(), 0) << "the page's top edge is in the window";
    // A margin of up to a tenth of the height is allowed above the page: 60 pixels in a viewport
    // 600 high.
    EXPECT_LE(first.top(), shown.height() / 10);
    // The two extra pixels leave room for rounding. In a viewport 900 wide the page may measure
    // from 720 to 902 pixels.
    EXPECT_LE(first.width(), shown.width() + 2);
    EXPECT_GE(first.width(), shown.width() * 8 / 10) << "the page's width fills the window";
}

INSTANTIATE_TEST_SUITE_P(, Printouts, ::testing::Values(server::Engine::Sqlite), testsupport::engineName);

} // namespace
