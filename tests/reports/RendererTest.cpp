// Page layout of a long report: pages break, headings repeat, group pages start fresh and
// the page numbers count the pages.

#include "tests/reports/ReportFixture.h"

#include "framework/VbRuntime.h"
#include "platform/report/ReportDocument.h"

#include <gmock/gmock.h>

using namespace platform::report;
using ::testing::HasSubstr;

namespace {

// Giving the same number to -f and -l limits the text to one page, and the final "-" sends it to
// standard output. With -layout, a label and its figures stay on one line, which the total
// patterns below rely on.
QString pageText(const QString& pdf, int page)
{
    QProcess p;
    p.start(reporttest::pdftotext(),
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The output is read once the tool has ended, or after 30 seconds at the latest.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A document of the definition's text, printed on the first of May 2024.
ReportDocument documentOf(const char* text)
{
    ReportDocument doc;
    QString error;
    // A function that returns a value cannot use ASSERT, so a definition that does not parse is
    // reported here and the test runs on.
    EXPECT_TRUE(parseDefinition(QString::fromUtf8(text), &doc.definition, &error)) << error.toStdString();
    doc.printedAt = QDateTime(QDate(2024, 5, 1), QTime(8, 0));
    return doc;
}

} // namespace

TEST(ReportRenderer, LongReportsBreakIntoNumberedPages)
{
    SKIP_WITHOUT_PDFTOTEXT();
    // The group's NewPage forces a break between groups, Count and Sum feed the subtotal and the
    // grand total, and {?1} takes parameter 1, so the page header reads "Long for DEMO".
    const char* text = R"(
[Report]
Title = Long
[Parameters]
1 = Client
[Data]
Procedure = rpt_long
[Columns]
Column = grp | Group | 20
Column = line | Line | 20 | Right | | Count
Column = qty | Qty | 20 | Right | #,##0 | Sum
[Group G]
Field = grp
Footer = Total {grp}
NewPage = yes
[PageHeader]
Line = {Title} for {?1}
)";
    ReportDocument doc = documentOf(text);
    doc.data.columns = {QStringLiteral("grp"), QStringLiteral("line"), QStringLiteral("qty")};
    // Group ONE gets 120 rows and TWO gets 30, each with a quantity of 2. TWO therefore totals 30
    // lines and 60 pieces, the whole report 150 and 300.
    for (int i = 1; i <= 150; ++i)
        doc.data.rows.append({i <= 120 ? QStringLiteral("ONE") : QStringLiteral("TWO"), i, 2});
    doc.parameters.insert(1, QStringLiteral("DEMO"));

    QString error;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(writePdf(doc, file, &error)) << error.toStdString();

    const QString first = pageText(file, 1);
    // The number of pages depends on the layout, so it is read from page 1 and then required on
    // each page: of four pages, the second must say "Page 2 of 4".
    const QRegularExpression count(QStringLiteral("Page 1 of (\\d+)"));
    const auto m = count.match(first);
    ASSERT_TRUE(m.hasMatch()) << first.toStdString();
    const int pages = m.captured(1).toInt();
    // The change of group forces one break, which makes two pages; a third needs a break caused by
    // length.
    EXPECT_GE(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString t = pageText(file, p);
        EXPECT_THAT(t.toStdString(), HasSubstr("Long for DEMO"));
        EXPECT_THAT(t.toStdString(), HasSubstr(QStringLiteral("Page %1 of %2").arg(p).arg(pages).toStdString()));
        EXPECT_THAT(t.toStdString(), HasSubstr("Group")) << "headings repeat on every page";
    }
    // Group TWO starts a page of its own; its subtotal and the grand total close the rows.
    const QString last = pageText(file, pages);
    EXPECT_THAT(last.toStdString(), HasSubstr("TWO"));
    EXPECT_THAT(last.toStdString(), ::testing::Not(HasSubstr("ONE")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Total TWO\\s+30\\s+60")).match(last).hasMatch()) << last.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Grand Total\\s+150\\s+300")).match(last).hasMatch()) << last.toStdString();
}

// Money is written with its currency's decimals, the row's own currency: none for yen,
// three for dinars, two for ringgit; its total takes the same.
TEST(ReportRenderer, MoneyTakesItsCurrencysDecimals)
{
    SKIP_WITHOUT_PDFTOTEXT();
    const char* text = R"(
[Report]
Title = Money
[Data]
Procedure = rpt_money
[Columns]
Column = currency | Currency | 20
Column = qty | Qty | 20 | Right | #,##0.###
Column = amount | Amount | 30 | Right | Money | Sum
[ReportFooter]
Line = Last {currency} {amount:Money}
)";
    // 1234.4 yen loses its fraction, 12.3456 dinars round up to 12.346, and 1026 ringgit gain two
    // zeros.
    const struct {
        const char* currency;
        double qty;
        double amount;
        const char* shown;
    } cases[] = {{"JPY", 48, 1234.4, "1,234"}, {"KWD", 1.25, 12.3456, "12.346"}, {"MYR", 0, 1026, "1,026.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        ReportDocument doc = documentOf(text);
        doc.formatter = [](const QVariant& value, const QString& pattern) { return vb::Format(value, pattern); };
        doc.data.columns = {QStringLiteral("currency"), QStringLiteral("qty"), QStringLiteral("amount")};
        // With a single row the total equals the row's amount, so one expected text serves both
        // the footer line and the grand total.
        doc.data.rows.append({QString::fromLatin1(c.currency), c.qty, c.amount});
        QString error;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("money.pdf"));
        ASSERT_TRUE(writePdf(doc, file, &error)) << error.toStdString();
        const std::string page = pageText(file, 1).toStdString();
        EXPECT_THAT(page, HasSubstr(std::string("Last ") + c.currency + " " + c.shown));
        // The amount is escaped because its point would otherwise match any character.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Grand Total\\s+") + QRegularExpression::escape(QString::fromLatin1(c.shown)))
                        .match(QString::fromStdString(page))
                        .hasMatch())
            << page;
    }
}
