// The report's printer: the server's destination, the printer group, the configured
// default for "RPTPRINTER", the first installed printer containing the text, the history
// values and the restore of the application's printer by its whole name.

#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "tests/reports/ReportFixture.h"

using platform::report::PrinterInfo;
using reporttest::ReportTest;

namespace {

const QList<PrinterInfo> kPrinters = {
    {QStringLiteral("Office LASER2"), QStringLiteral("HP LaserJet"), QStringLiteral("lpd://office")},
    {QStringLiteral("wh1_laser1 Dock"), QStringLiteral("HP LaserJet"), QStringLiteral("lpd://dock")},
    {QStringLiteral("Zebra Label 1"), QStringLiteral("Zebra ZPL"), QStringLiteral("usb://zebra")},
    {QStringLiteral("LASER"), QStringLiteral("Generic"), QStringLiteral("lpd://laser")},
};

} // namespace

class PrinterChoiceTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        platform::report::setInstalledPrintersForTests(kPrinters);
    }

    void destination(const QString& printer)
    {
        sql("UPDATE system_report SET dest_printer = ?1 WHERE template_name = 'StockOnHand.rpt'", {printer});
    }

    void printStock()
    {
        g_oReport->setReportName(QStringLiteral("StockOnHand.rpt"));
        g_oReport->Parm_List(1, QStringLiteral("DEMO"));
        g_oReport->Print_Report();
        ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();
    }

    QStringList lastHistory()
    {
        const auto h = history();
        if (h.rows.isEmpty())
            return {};
        const QVariantList& r = h.rows.last();
        return {r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()};
    }
};

TEST_P(PrinterChoiceTest, ChoosesTheFirstPrinterContainingTheDestination)
{
    struct Case {
        const char* destination;
        const char* group;
        const char* appDefault;
        const char* historyPrinter;
        const char* selected;
    };
    const Case cases[] = {
        {"label", "", "", "LABEL", "Zebra Label 1"},
        // The printer group goes in front; matching ignores letter case.
        {"LASER1", "WH1", "", "WH1_LASER1", "wh1_laser1 Dock"},
        // Two printers contain LASER: the first in the platform's order.
        {"laser", "", "", "LASER", "Office LASER2"},
        {"RPTPRINTER", "", "LABEL", "LABEL", "Zebra Label 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        destination(QString::fromLatin1(c.destination));
        g_sPrinterGroup = QString::fromLatin1(c.group);
        sql("INSERT INTO system_config (cfg_code, cfg_value) VALUES ('PRINTER_APP_DEFAULT', ?1)"
            " ON CONFLICT (cfg_code) DO UPDATE SET cfg_value = excluded.cfg_value",
            {QString::fromLatin1(c.appDefault)});
        platform::report::setCurrentPrinter(QStringLiteral("LASER"));
        printStock();
        const QStringList h = lastHistory();
        ASSERT_EQ(h.size(), 4);
        EXPECT_EQ(h[1], QString::fromLatin1(c.historyPrinter));
        EXPECT_EQ(h[2], QString::fromLatin1(c.selected));
        EXPECT_EQ(g_oReport->selectedPrinter(), QString::fromLatin1(c.selected));
        // The printer the run started on comes back by its whole name, although
        // "Office LASER2" comes first and contains it.
        EXPECT_EQ(platform::report::currentPrinter(), QStringLiteral("LASER"));
    }
}

// The application's printer after a run, whichever way the run's output step ends.
TEST_P(PrinterChoiceTest, TheStartingPrinterComesBackOnEveryWayOut)
{
    struct Case {
        const char* name;
        const char* start;
        const char* destination;
        const char* sqlCommand; // a replacement query that fails makes the output fail
        bool failureShown;
    };
    const Case cases[] = {
        {"printed", "LASER", "Zebra", "", false},
        {"printed, a name inside another's", "wh1_laser1 Dock", "LASER", "", false},
        {"output failed after the choice", "LASER", "Zebra", "no_such_procedure", true},
        {"output failed, printer listed first", "Office LASER2", "label", "no_such_procedure", true},
        {"nothing chosen", "Zebra Label 1", "NOWHERE", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::scriptedUi().clear();
        destination(QString::fromLatin1(c.destination));
        platform::report::setCurrentPrinter(QString::fromLatin1(c.start));
        g_oReport->setSQL_Command(QString::fromLatin1(c.sqlCommand));
        g_oReport->setReportName(QStringLiteral("StockOnHand.rpt"));
        g_oReport->Parm_List(1, QStringLiteral("DEMO"));
        g_oReport->Print_Report();
        EXPECT_EQ(!prompts().isEmpty(), c.failureShown) << prompts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(platform::report::currentPrinter(), QString::fromLatin1(c.start));
    }
}

TEST_P(PrinterChoiceTest, ADestinationNoPrinterHasKeepsTheEarlierSelection)
{
    // Nothing selected yet: the last installed printer, in capitals.
    destination(QStringLiteral("NOWHERE"));
    printStock();
    EXPECT_EQ(lastHistory().value(1), QStringLiteral("NOWHERE"));
    EXPECT_EQ(lastHistory().value(2), QStringLiteral("LASER"));

    destination(QStringLiteral("Zebra"));
    printStock();
    EXPECT_EQ(lastHistory().value(2), QStringLiteral("Zebra Label 1"));

    g_sPrinterGroup = QStringLiteral("WH9");
    destination(QStringLiteral("LASER1"));
    printStock();
    EXPECT_EQ(lastHistory().value(1), QStringLiteral("WH9_LASER1")) << "the rewritten text is recorded";
    EXPECT_EQ(lastHistory().value(2), QStringLiteral("Zebra Label 1"));
}

TEST_P(PrinterChoiceTest, NoInstalledPrinterSelectsNothing)
{
    platform::report::setInstalledPrintersForTests(QList<PrinterInfo>{});
    destination(QStringLiteral("LASER1"));
    printStock();
    EXPECT_EQ(lastHistory().value(1), QStringLiteral("LASER1"));
    EXPECT_EQ(lastHistory().value(2), QString());
}

TORVEKA_ON_BOTH_ENGINES(PrinterChoiceTest);
