// The count management screen's stock-status mode against the recording database: the
// proposed file name and when it replaces the box, the snapshot before the export and a
// refused one stopping it, the export procedure sent only as a known plain name, the
// file written, the last snapshot shown, and the inventory status reports.

#include "tests/queries/QueriesFixture.h"
#include "tests/support/RecordingReportRunner.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace queriestest;
using queries::frmStockCountMgt;

// Each test begins from the answers scripted in SetUp and changes only what it needs. Exported
// files go into a temporary folder owned by the fixture, and report runs end up as text in the
// recording runner.
class StockStatusTest : public QueriesScreenTest {
protected:
    // Expected texts are written with single blanks because both helpers simplify what was sent.
    // The texts given to db.on keep their doubled blanks.
    QStringList calls(const char* procedure) const { return simplified(sent(procedure)); }
    QStringList allCalls() const { return simplified(db.texts()); }
    void SetUp() override
    {
        QueriesScreenTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // folder that could not be made.
        ASSERT_TRUE(data.isValid());
        // The proposed file name starts with this path, which is why proposed() builds on the same
        // folder.
        g_oLogin->m_dataPath = data.path();
        db.on(QStringLiteral("stocktake_last_get"),
              Response::row({"Last_Update", "maker"}, {QDateTime(QDate(2014, 6, 5), QTime(14, 3, 9)), "ADMIN"}));
        db.on(QStringLiteral("get_stocktake_count"), Response::status(0, "Stock snapshot taken."));
        // This name is the one sent at export while the client has no procedure of its own;
        // validate_procedure must also answer 0 before it is run.
        db.on(QStringLiteral("get_report_procedure"), Response::row({"ref_name"}, {"export_stock_status"}));
        db.on(QStringLiteral("validate_procedure"), Response::status(0));
        db.on(QStringLiteral("export_stock_status"),
              Response::rows({"Client", "Item", "On_Hand"}, {{"DEMO", "ITEM001", 40}, {"DEMO", "ITEM002", 5}}));
    }

    frmStockCountMgt* open() { return openMgt(queries::kStockStatusExportTag); }

    // The digits are fixed text, so the screen has to build the same ones for these checks to
    // hold. For DEMO and csv the result ends in /DEMOstock020326.csv.
    QString proposed(const char* client, const char* ext) const
    {
        return data.path() + u'/' + QLatin1String(client) + QStringLiteral("stock020326.") + QLatin1String(ext);
    }

    // Setting the text in code moves no focus, so the signal that proposes a name is emitted by
    // hand.
    void leaveClient(frmStockCountMgt* screen, const QString& client)
    {
        c<ComboBox>(screen, "cboClient")->setText(client);
        emit c<ComboBox>(screen, "cboClient")->LostFocus();
    }

    // The folder is deleted with the fixture, and a new fixture is made for each test, so a file
    // exported by one test cannot satisfy or spoil another.
    QTemporaryDir data;
    // A run is kept as one string: the mode and report file, then client, grouping, code and
    // detail flag, parted by bars.
    testsupport::RecordingReportRunner runner;
};

TEST_F(StockStatusTest, TheProposedNameFollowsTheClientButKeepsABrowsedOne)
{
    frmStockCountMgt* screen = open();
    auto* name = c<TextBox>(screen, "txtFileName");
    EXPECT_EQ(name->Text(), proposed("DEMO", "csv"));
    EXPECT_EQ(c<CheckBox>(screen, "chkRefreshSpanshot")->Value(), 1) << "ticked at each opening";
    EXPECT_EQ(c<TextBox>(screen, "txtLastUpdate")->Text(), "05 Jun 2014 14:03:09");
    EXPECT_EQ(c<TextBox>(screen, "txtMaker")->Text(), "ADMIN");

    // A name browsed for the same client stays when the box is left; another client's
    // proposal replaces it, with the client's own extension.
    ui().queueFileName(data.path() + QStringLiteral("/mine.txt"));
    screen->cmdBrowse_Click();
    leaveClient(screen, QStringLiteral("DEMO"));
    EXPECT_EQ(name->Text(), data.path() + QStringLiteral("/mine.txt"));
    // This answer is keyed to ACME and its extension parameter, so a name ending in txt shows that
    // the parameter was asked for the new client, not for DEMO.
    db.on(QStringLiteral("client_parameter_tbl_get  N'ACME', NULL,  N'CLIENT_INTERFACE',  N'EXPORT_FILE_EXT'"),
          Response::row({"param_value"}, {"txt"}));
    leaveClient(screen, QStringLiteral("ACME"));
    EXPECT_EQ(name->Text(), proposed("ACME", "txt"));
    // A cancelled browse leaves the name.
    ui().queueFileName(QString());
    screen->cmdBrowse_Click();
    EXPECT_EQ(name->Text(), proposed("ACME", "txt"));
}

TEST_F(StockStatusTest, TheExportTakesTheSnapshotFirstAndWritesTheFile)
{
    frmStockCountMgt* screen = open();
    c<CheckBox>(screen, "chkAdvancePick")->setValue(1);
    // Opening the screen sends queries of its own; they are dropped here so that only those of the
    // export are judged.
    db.clearCalls();
    ui().clear();
    screen->cmdExport_Click();
    const QStringList texts = allCalls();
    const int snapshot = texts.indexOf("get_stocktake_count N'DEMO', N'N', N'Y', N'N', N'ADMIN'");
    // indexOf gives -1 when the text is absent, and the search from that position below would then
    // mean nothing.
    ASSERT_GE(snapshot, 0) << texts.join(u'\n').toStdString();
    // Only the texts from the snapshot onward are searched, so an earlier read of the last
    // snapshot cannot pass for the reload after it.
    EXPECT_TRUE(texts.mid(snapshot).join(u'|').contains(QLatin1String("stocktake_last_get")));
    EXPECT_EQ(calls("export_stock_status"), QStringList{"export_stock_status N'DEMO'"});
    EXPECT_EQ(ui().prompts().last(), "Data Export Completed.");
    QFile file(proposed("DEMO", "csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the values alone, without the column names, and quotes numbers too: 40
    // becomes "40". Either line ending is accepted, and the empty piece after the last line break
    // is skipped.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts),
              (QStringList{"\"DEMO\",\"ITEM001\",\"40\"", "\"DEMO\",\"ITEM002\",\"5\""}));
}

TEST_F(StockStatusTest, NothingIsWrittenWithoutAKnownProcedureOrAFreshSnapshot)
{
    // The lambdas capture this variable by reference, so it is declared before them and stays null
    // until the loop opens the screen; arrange() may run only after that.
    frmStockCountMgt* screen = nullptr;
    struct Case {
        const char* why;
        std::function<void()> arrange;
        const char* firstPrompt;
    };
    const Case cases[] = {
        {"blank name", [&] { c<TextBox>(screen, "txtFileName")->setText(QStringLiteral(" ")); },
         "Please specify file destination."},
        {"refused snapshot", [&] { db.on(QStringLiteral("get_stocktake_count"), Response::status(-1, "Client locked.")); },
         "Client locked."},
        {"not a plain name",
         [&] {
             // get_report_procedure still answers a plain name in this case, so the refusal shows
             // that the client's own parameter takes precedence and is checked as well.
             db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_INTERFACE',  N'EXPORT STOCK STATUS'"),
                   Response::row({"param_value"}, {"export_stock_status; drop table stock"}));
         },
         "Invalid Report / Procedure."},
        {"unknown procedure", [&] { db.on(QStringLiteral("validate_procedure"), Response::status(-1, "No.")); },
         "Invalid Report / Procedure."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // Answers stay in force between passes. Without this reset the refused snapshot of the
        // second case would stop the later ones before they reach the procedure check.
        db.on(QStringLiteral("get_stocktake_count"), Response::status(0, "Stock snapshot taken."));
        db.on(QStringLiteral("validate_procedure"), Response::status(0));
        db.on(QStringLiteral("client_parameter_tbl_get"), Response::empty());
        screen = open();
        k.arrange();
        db.clearCalls();
        ui().clear();
        screen->cmdExport_Click();
        EXPECT_TRUE(calls("export_stock_status").isEmpty());
        EXPECT_TRUE(db.textsTo(QStringLiteral("export_stock_status; drop table stock")).isEmpty());
        ASSERT_FALSE(ui().prompts().isEmpty());
        // Only the beginning of the first prompt is compared, so the reason for stopping has to
        // come before any other message.
        EXPECT_TRUE(ui().prompts().first().startsWith(QLatin1String(k.firstPrompt))) << ui().prompts().first().toStdString();
        EXPECT_FALSE(QFile::exists(proposed("DEMO", "csv")));
    }
}

TEST_F(StockStatusTest, TheReportsAskForDetailOnlyByCustomer)
{
    frmStockCountMgt* screen = open();
    // No answer is queued for this run, and the recorded detail flag is N.
    screen->cmdPreview();
    EXPECT_TRUE(ui().messages().isEmpty()) << "by item it never asks";
    auto* tabs = c<TabStrip>(screen, "tabReportOption");
    tabs->Tabs().Item(QStringLiteral("CUSTOMER"))->setSelected(true);
    c<ComboBox>(screen, "cboCode")->setText(QStringLiteral("CUST01"));
    ui().queueAnswer(platform::vbYes);
    screen->cmdPrint();
    // Leaving the customer option and coming back empties the code, so the next run covers ALL
    // instead of CUST01.
    tabs->Tabs().Item(QStringLiteral("ITEM"))->setSelected(true);
    tabs->Tabs().Item(QStringLiteral("CUSTOMER"))->setSelected(true);
    EXPECT_EQ(c<ComboBox>(screen, "cboCode")->Text(), "") << "a report option empties the code";
    ui().queueAnswer(platform::vbNo);
    screen->cmdPreview();
    EXPECT_EQ(runner.runs, (QStringList{"preview StockTake Inventory Status.rpt|DEMO|ITEM|ALL|N",
                                        "print StockTake Inventory Status - Customer.rpt|DEMO|CUSTOMER|CUST01|Y",
                                        "preview StockTake Inventory Status - Customer.rpt|DEMO|CUSTOMER|ALL|N"}));
    EXPECT_EQ(ui().messages().first().prompt, "Print with Detail?");
    EXPECT_EQ(ui().messages().first().style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton1);

    // The customer option is still selected here. The exact list of one prompt therefore also
    // shows that a missing client is refused before the question about detail is asked.
    c<ComboBox>(screen, "cboClient")->setText(QString());
    ui().clear();
    runner.runs.clear();
    screen->cmdPrint();
    EXPECT_EQ(ui().prompts(), QStringList{"Error! Client must be specified."});
    EXPECT_TRUE(runner.runs.isEmpty());
}

} // namespace
