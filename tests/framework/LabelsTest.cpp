// Label printing and the printer choice: the choice by part of a name, labels drawn as
// PDF pages when no print system knows the printer, and labels sent to a CUPS
// scheduler of the test's own: raw to a label queue, as text to the CUPS-PDF printer;
// a failure prints nothing and the earlier printer comes back by its whole name.

#include "framework/Labels.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/UiServices.h"
#include "platform/report/LabelPrinting.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportDocument.h"
#include "tests/support/CupsServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::report::PrinterInfo;
using testsupport::CupsServer;
using testsupport::RecordingDatabase;
using testsupport::Response;
using testsupport::scriptedUi;

namespace {

// Runs Print_Labels against scripted database answers and checks where the labels ended up. The
// setting PRINT_LABEL_PRINTER names the printer by a part of its name, the query text fetches one
// row per label, and the printer that was current before must be current again afterwards. The
// Labels tests look for PDF files in a temporary folder. The CupsLabels tests start a scheduler
// with a PDF queue and a raw queue and look at its jobs. Printer list, label printer and label
// rows must all be in place before Print_Labels is called.
const QString kQuery = QStringLiteral("barcode_receipt_get  N'DEMO',  N'R0001'");

// The rows are numbered from 1 and each ends in a line break, so labels joined into one job can be
// compared byte for byte.
Response labelRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("^XA^FO50,50^FDPALLET %1^FS^XZ\r\n").arg(i)});
    return Response::rows({"Label"}, rows);
}

// Gives each test a fresh folder for user files, so a PDF found there was printed by that same
// test.
class Labels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        platform::setUserFilesFolder(temp_.path());
    }
    // The printer list set by a test outlives it, so it is taken away here. The CUPS tests need
    // that, as they expect to find the scheduler's own queues.
    void TearDown() override { platform::report::setInstalledPrintersForTests(std::nullopt); }

    static void setLabelPrinter(RecordingDatabase& db, const QString& name)
    {
        // Must be called before Print_Labels. The row is a status of 0 followed by the configured
        // text, which may be only a part of the printer's name.
        db.on("get_system_config  N'PRINT_LABEL_PRINTER'", Response::row({"sqlstatus", "cfg_value"}, {0, name}));
    }
    QStringList pdfFiles() const
    {
        const QDir dir(platform::localPath(platform::report::printOutFolder()));
        QStringList files;
        // entryList gives bare file names, so each is joined to the folder before pdfPageCount can
        // open it.
        for (const QString& f : dir.entryList({"*.pdf"}, QDir::Files))
            files << dir.filePath(f);
        return files;
    }

    QTemporaryDir temp_;
};

} // namespace

TEST_F(Labels, SelectPrinterTakesTheFirstWhoseNameHoldsTheText)
{
    platform::report::setInstalledPrintersForTests(
        QList<PrinterInfo>{{"Office Laser", "", ""}, {"ZEBRA GK420 Dock", "", ""}, {"Zebra ZT410", "", ""}});
    struct Case {
        const char* name;
        const char* current;
    };
    // "zebra" fits two printers whatever the case of the letters, and the earlier one in the list
    // wins. The empty text and "Plotter" both end on "Office Laser", which is the current printer
    // and also the first.
    const Case cases[] = {
        {"zebra", "ZEBRA GK420 Dock"}, {"ZT410", "Zebra ZT410"}, {"", "Office Laser"}, {"Plotter", "Office Laser"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Select_Printer changes the current printer, so each case has to start again from the
        // same one.
        platform::report::setCurrentPrinter("Office Laser");
        Select_Printer(c.name);
        EXPECT_EQ(platform::report::currentPrinter(), QString::fromLatin1(c.current));
    }
}

TEST_F(Labels, HeadlessLabelsArePdfPagesOnePerRow)
{
    // "LASER" is part of an earlier printer's name: the earlier printer comes back whole.
    platform::report::setInstalledPrintersForTests(
        QList<PrinterInfo>{{"Office LASER2", "", ""}, {"LASER", "", ""}, {"Dock ZEBRA", "", ""}});
    // If the earlier printer were looked up by part of its name, "LASER" would find "Office
    // LASER2" first, and the check at the end would fail.
    platform::report::setCurrentPrinter("LASER");
    RecordingDatabase db;
    setLabelPrinter(db, "zebra");
    db.on("barcode_receipt_get", labelRows(3));

    Print_Labels(kQuery);
    // Exactly one call, with the query text passed on unchanged.
    EXPECT_EQ(db.textsTo("barcode_receipt_get"), QStringList{kQuery});
    const QStringList files = pdfFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(testsupport::pdfPageCount(files.first()), 3);
    EXPECT_EQ(platform::report::currentPrinter(), QStringLiteral("LASER"));
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());
}

TEST_F(Labels, NoRowsOrNoQueryPrintNothing)
{
    // No current printer is set here. "LASER", first in the list, is the one expected to be
    // current at the end.
    platform::report::setInstalledPrintersForTests(QList<PrinterInfo>{{"LASER", "", ""}, {"ZEBRA", "", ""}});
    RecordingDatabase db;
    setLabelPrinter(db, "ZEBRA");
    db.on("barcode_receipt_get", labelRows(0));
    Print_Labels(kQuery);
    Print_Labels("   ");
    // Two calls of Print_Labels but one query: the blank text stops before the database is asked.
    EXPECT_EQ(db.count("barcode_receipt_get"), 1);
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_EQ(platform::report::currentPrinter(), QStringLiteral("LASER"));
}

TEST_F(Labels, AFailureWhileTheLabelsPrintPrintsNoneOfThem)
{
    platform::report::setInstalledPrintersForTests(QList<PrinterInfo>{{"LASER", "", ""}, {"ZEBRA", "", ""}});
    RecordingDatabase db;
    setLabelPrinter(db, "ZEBRA");
    // The column is label_text and not Label, so the rows arrive but reading the label from them
    // fails. One message, no PDF and the earlier printer must be the result.
    db.on("barcode_receipt_get", Response::rows({"label_text"}, {{"^XA^XZ"}, {"^XA^XZ"}}));
    Print_Labels(kQuery);
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_EQ(platform::report::currentPrinter(), QStringLiteral("LASER"));
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_EQ(scriptedUi().messages().first().prompt, QStringLiteral("3265 Item not found in this collection."));
    EXPECT_EQ(scriptedUi().messages().first().style, platform::vbOKOnly);
    EXPECT_EQ(scriptedUi().messages().first().title, QCoreApplication::applicationName());
}

namespace {

class CupsLabels : public Labels {
protected:
    void SetUp() override
    {
        Labels::SetUp();
        // The PDF queue comes first and its name does not hold "label", so a test can tell a
        // choice by name from the fall back to the first printer.
        cups_ = std::make_unique<CupsServer>(QList<CupsServer::Queue>{
            {"A_OFFICE_PDF", CupsServer::QueueKind::Pdf}, {"DOCK_LABELS", CupsServer::QueueKind::Raw}});
        // Where the scheduler cannot be started the tests are skipped, not failed. Google Test
        // still calls TearDown then.
        if (!cups_->started())
            GTEST_SKIP() << cups_->error().toStdString();
        const auto printers = platform::report::installedPrinters();
        // Both queues must be visible as printers before one of them can be made current.
        ASSERT_EQ(printers.size(), 2);
        platform::report::setCurrentPrinter(QStringLiteral("A_OFFICE_PDF"));
    }
    void TearDown() override
    {
        // Ends the scheduler before the base class clears up, not later when the fixture is
        // destroyed.
        cups_.reset();
        Labels::TearDown();
    }

    std::unique_ptr<CupsServer> cups_;
};

} // namespace

TEST_F(CupsLabels, RawToTheLabelQueueAsOneJob)
{
    // Starts with the opposite of the expected value, so the check also proves that isPrintQueue
    // wrote it.
    bool raw = false;
    ASSERT_TRUE(platform::report::isPrintQueue("DOCK_LABELS", &raw));
    EXPECT_TRUE(raw);
    RecordingDatabase db;
    // "label" is found in "DOCK_LABELS" although the case differs.
    setLabelPrinter(db, "label");
    db.on("barcode_receipt_get", labelRows(3));
    Print_Labels(kQuery);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(" | ").toStdString();
    // The scheduler works on after Print_Labels has returned, so its output is read only once it
    // is idle.
    ASSERT_TRUE(cups_->waitUntilIdle());
    const QList<QByteArray> printed = cups_->printed("DOCK_LABELS");
    // Three labels make one job, whose bytes are the three rows joined in order with nothing added
    // between them.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first(), QByteArray("^XA^FO50,50^FDPALLET 1^FS^XZ\r\n^XA^FO50,50^FDPALLET 2^FS^XZ\r\n"
                                          "^XA^FO50,50^FDPALLET 3^FS^XZ\r\n"));
    EXPECT_EQ(platform::report::currentPrinter(), QStringLiteral("A_OFFICE_PDF"));
}

TEST_F(CupsLabels, WithoutALabelPrinterTheFirstPrinterPrintsAPagePerLabel)
{
    bool raw = true;
    ASSERT_TRUE(platform::report::isPrintQueue("A_OFFICE_PDF", &raw));
    EXPECT_FALSE(raw);
    // The raw queue is made current so that an empty setting shows its effect: the job goes to the
    // first printer, not to the current one.
    platform::report::setCurrentPrinter(QStringLiteral("DOCK_LABELS"));
    RecordingDatabase db;
    setLabelPrinter(db, "");
    db.on("barcode_receipt_get", labelRows(2));
    Print_Labels(kQuery);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(" | ").toStdString();
    ASSERT_TRUE(cups_->waitUntilIdle(60000));
    EXPECT_EQ(cups_->jobs("A_OFFICE_PDF").completed, 1);
    const QStringList files = cups_->pdfFiles(QStringLiteral("Labels"));
    ASSERT_EQ(files.size(), 1);
    // Two label rows, two pages in a single file.
    EXPECT_EQ(testsupport::pdfPageCount(files.first()), 2);
    EXPECT_TRUE(cups_->printed("DOCK_LABELS").isEmpty());
    EXPECT_EQ(platform::report::currentPrinter(), QStringLiteral("DOCK_LABELS"));
}

TEST_F(CupsLabels, AJobTheQueueRefusesIsCancelledWhole)
{
    // The queue stops taking jobs: the labels are refused and nothing prints.
    ASSERT_EQ(QProcess::execute("cupsreject", {"DOCK_LABELS"}), 0);
    RecordingDatabase db;
    setLabelPrinter(db, "DOCK_LABELS");
    db.on("barcode_receipt_get", labelRows(2));
    Print_Labels(kQuery);
    // Guards the first() below, which needs a message to read.
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().startsWith("482 ")) << scriptedUi().prompts().first().toStdString();
    ASSERT_TRUE(cups_->waitUntilIdle());
    EXPECT_TRUE(cups_->printed("DOCK_LABELS").isEmpty());
    EXPECT_EQ(cups_->jobs("DOCK_LABELS").completed, 0);
    EXPECT_EQ(platform::report::currentPrinter(), QStringLiteral("A_OFFICE_PDF"));
}

// Built on Labels and not on CupsLabels because it needs a scheduler with a size limit of its own.
TEST_F(Labels, AJobRefusedHalfWayIsCancelledAndPrintsNothing)
{
    // A scheduler that takes print files of at most 2 KB: the job is made, its labels
    // are refused on the way, and the job is cancelled.
    CupsServer cups({{"DOCK_LABELS", CupsServer::QueueKind::Raw}}, 2048);
    if (!cups.started())
        GTEST_SKIP() << cups.error().toStdString();
    platform::report::setCurrentPrinter(QStringLiteral("DOCK_LABELS"));
    RecordingDatabase db;
    setLabelPrinter(db, "DOCK_LABELS");
    // A label takes 30 to 32 bytes, 6292 for all 200. The first 66 come to 2037 bytes, so the 67th
    // passes the limit of 2048 and the refusal comes in the middle of the job.
    db.on("barcode_receipt_get", labelRows(200));
    Print_Labels(kQuery);
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().startsWith("482 ")) << scriptedUi().prompts().first().toStdString();
    ASSERT_TRUE(cups.waitUntilIdle());
    const CupsServer::JobCounts jobs = cups.jobs("DOCK_LABELS");
    // The job was really made and then cancelled, so no part of the 66 labels that fit may come
    // out.
    EXPECT_EQ(jobs.all, 1);
    EXPECT_EQ(jobs.cancelled, 1);
    EXPECT_TRUE(cups.printed("DOCK_LABELS").isEmpty());
    EXPECT_EQ(platform::report::currentPrinter(), QStringLiteral("DOCK_LABELS"));
}
