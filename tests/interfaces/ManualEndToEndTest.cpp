// The interfaces run by hand, end to end on the demo installation, from the menu as a user
// runs them: the demo pick list imported through "mnuImport" (staged, processed, archived,
// logged); the stock count exported to a text file and a workbook; a user-defined export
// defined in the export definition screen and run from the manual interface screen, and
// the demo's one run for another client than its stored one; the
// inbound CSV written and mailed to an SMTP server; and WI imports of a product workbook,
// the demo customer CSV and the demo stock TXT file, whose rows reach the server and whose
// outcomes stand in the result columns.

#include "interfaces/frmInOutInteface.h"
#include "interfaces/frmInterfaceManual.h"
#include "interfaces/frmUDFInterface.h"
#include "interfaces/frmWIImport.h"
#include "platform/Xlsx.h"
#include "tests/interfaces/E2EFixture.h"
#include "tests/support/Widgets.h"

using namespace controls;
using namespace ifce2e;

namespace {

// Searches with 0 fixed as the column, where the method list keeps its names: TextMatrix(1, 0) is
// PICKLIST in the import test. Tests that depend on the row found assert that it is greater than 0
// before they click it.
int rowOf(const FlexGrid* grid, const QString& text)
{
    return testsupport::rowOf(grid, 0, text);
}

// Keeps the text before the first carriage return, so the rest of a longer message does not matter
// to the comparison. A prompt without one comes back whole, and an empty prompt stays empty and
// fails the comparison instead of stopping the program.
QString firstLine(const QString& prompt)
{
    return prompt.section(u'\r', 0, 0);
}

// Adds nothing to the fixture but a suite name of its own, which the TEST_P cases and the
// instantiation at the end of the file must share.
class ManualInterfacesE2E : public InterfacesE2E {};

} // namespace

// Follows one file from the method list to the database, checking on the way what the screen fills
// in, where the file goes and what the two logs say.
TEST_P(ManualInterfacesE2E, TheDemoPickListIsImportedFromTheImportMenu)
{
    // The cast gives null when the menu option opens another form, and the assertion then ends the
    // test before the pointer is used. The import, export and manual options all open this form
    // class; here the Tag tells that it came up for import.
    auto* screen = qobject_cast<frmInterfaceManual*>(openOption(QStringLiteral("mnuImport"), QStringLiteral("frmInterfaceManual")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Tag(), QStringLiteral("g_fImport"));
    auto* methods = ctl<FlexGrid>(screen, QStringLiteral("grdInterfaceMethod"));
    ASSERT_EQ(methods->TextMatrix(1, 0), QStringLiteral("PICKLIST"));
    clickRow(methods, 1);
    EXPECT_EQ(ctl<ComboBox>(screen, QStringLiteral("cboFileName"))->Text(), QStringLiteral(".\\Data\\PCKDEMO.CSV"));
    EXPECT_EQ(ctl<TextBox>(screen, QStringLiteral("txtParam"), 1)->Text(), QStringLiteral("DEMO"));
    EXPECT_EQ(ctl<FlexGrid>(screen, QStringLiteral("grdStructure"))->Rows(), 8);

    clickButton(screen, "cmdGo");
    // Compares the whole list, so a second message during the run would fail the test as well as a
    // wrong text.
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("File uploaded: 2 lines, 1 orders.")});
    // This check and the next belong together: gone from the data folder and present in UPLOADED
    // means the file was moved, not copied.
    EXPECT_FALSE(QFileInfo::exists(data(QStringLiteral("PCKDEMO.CSV"))));
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("UPLOADED/PCKDEMO.CSV"))));
    // Two rows under the one order SO260401 agree with the message's "2 lines, 1 orders".
    EXPECT_EQ(query("SELECT order_no, item, qty FROM upload_picklist WHERE order_no = 'SO260401' ORDER BY line_no").rows.size(), 2);
    const QString log = QString::fromLatin1(readAll(screen->uploadLog()));
    // The session start and the End line carry the same second, so the test counts on a clock that
    // stands still while the import runs.
    EXPECT_TRUE(log.startsWith(QStringLiteral("Import Session started at 02 Mar 2026 10:15:30am\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("02 Mar 2026 10:15:30am : End PICKLIST - .\\Data\\PCKDEMO.CSV\r\n")));
    EXPECT_TRUE(QString::fromLatin1(readAll(screen->successLog()))
                    .endsWith(QStringLiteral(" : File uploaded: 2 lines, 1 orders. - .\\Data\\PCKDEMO.CSV\r\n")));
}

// Runs the same method twice on one screen, first as text and then as a workbook, and uses the
// record count of the first file to check the message of the second.
TEST_P(ManualInterfacesE2E, TheStockCountIsExportedAsTextAndAsAWorkbook)
{
    auto* screen = qobject_cast<frmInterfaceManual*>(openOption(QStringLiteral("mnuExport"), QStringLiteral("frmInterfaceManual")));
    ASSERT_TRUE(screen);
    auto* methods = ctl<FlexGrid>(screen, QStringLiteral("grdInterfaceMethod"));
    clickRow(methods, rowOf(methods, QStringLiteral("STOCKCOUNT")));
    EXPECT_EQ(ctl<Label>(screen, QStringLiteral("lblParam"), 3)->Caption(), QStringLiteral("Received up to"));
    typeInto(screen, "txtParam(1)", QStringLiteral("DEMO"));
    // The key takes the focus out of the client field. The frame with the file controls must be
    // enabled after that, before a file type is chosen.
    press(screen, Qt::Key_Tab);
    EXPECT_TRUE(ctl<Frame>(screen, QStringLiteral("fraInterface"))->isEnabled());
    arrowDown(screen, "cboFileType"); // TEXT
    auto* file = ctl<ComboBox>(screen, QStringLiteral("cboFileName"));
    // The proposed name is the client followed by the date and time: DEMO, then 2026-03-02
    // 10:15:30 as 20260302101530, then the extension of the file type.
    EXPECT_EQ(file->Text(), QStringLiteral(".\\Data\\DEMO20260302101530.CSV"));
    clickButton(screen, "cmdGo");
    const QByteArray text = readAll(data(QStringLiteral("DEMO20260302101530.CSV")));
    // The counters read the pallet as its label shows it.
    EXPECT_TRUE(text.startsWith("\"WH01\",\"A-01-01-1\",\"ITEM001\",\"Instant Noodles Chicken 5x80g\",\"P00000001\",\"LOT2601\",480,"))
        << text.toStdString();
    // Counting line ends gives the number of records because the text has no heading line: its
    // first line is already a stock record.
    const int rows = int(text.count("\r\n"));
    EXPECT_EQ(firstLine(ui().prompts().last()),
              QStringLiteral("%1 records exported to %2.").arg(rows).arg(data(QStringLiteral("DEMO20260302101530.CSV"))));

    c<ComboBox>(screen, "cboFileType")->setFocus();
    press(screen, Qt::Key_Up); // EXCEL
    // Drops the text export's message, so the last prompt read below can only come from the
    // workbook export.
    ui().clear();
    clickButton(screen, "cmdGo");
    platform::xlsx::Workbook book;
    ASSERT_TRUE(platform::xlsx::readWorkbook(data(QStringLiteral("DEMO20260302101530.XLSX")), &book));
    // Cells count from 0, so this is the third column of the second row. It holds the same item as
    // the third field of the text file's first line.
    EXPECT_EQ(book.sheets.first().cell(1, 2), QVariant(QStringLiteral("ITEM001")));
    EXPECT_EQ(firstLine(ui().prompts().last()),
              QStringLiteral("%1 records exported to %2.").arg(rows).arg(data(QStringLiteral("DEMO20260302101530.XLSX"))));
}

// The demo's user-defined export DEMO_STOCK, whose stored client is DEMO, run for ACME:
// the file is named for the client chosen, as a workbook whose extension keeps its letter
// case, and the message names it as this system's own path.
TEST_P(ManualInterfacesE2E, AUserDefinedExportForAnotherClientIsNamedForIt)
{
    auto* screen = qobject_cast<frmInterfaceManual*>(openOption(QStringLiteral("mnuExport"), QStringLiteral("frmInterfaceManual")));
    ASSERT_TRUE(screen);
    auto* methods = ctl<FlexGrid>(screen, QStringLiteral("grdInterfaceMethod"));
    const int row = rowOf(methods, QStringLiteral("DEMO_STOCK"));
    ASSERT_GT(row, 0);
    // The list says what the method writes by default: a text file.
    EXPECT_EQ(methods->TextMatrix(row, 1), QStringLiteral("TEXT"));
    EXPECT_EQ(methods->TextMatrix(row, 3), QStringLiteral("DEMO_STOCK.CSV"));
    clickRow(methods, row);
    EXPECT_EQ(text(screen, "txtParam(1)"), QStringLiteral("DEMO"));
    // The method list shows the default TEXT and DEMO_STOCK.CSV, but the clicked method comes up
    // as EXCEL with a name built from the client and the time.
    EXPECT_EQ(text(screen, "cboFileType"), QStringLiteral("EXCEL"));
    EXPECT_EQ(text(screen, "cboFileName"), QStringLiteral(".\\Data\\DEMO20260302101530.XLS"));

    typeOver(screen, "txtParam(1)", QStringLiteral("A"));
    // The answer is set up before the click, because the look-up opens and needs it while the
    // click is being handled.
    answerLookUp(QStringLiteral("ACME"));
    clickButton(screen, "cmdParam(1)");
    EXPECT_EQ(text(screen, "txtParam(1)"), QStringLiteral("ACME"));
    // Choosing the client in the look-up also renames the file: DEMO becomes ACME and the time
    // part stays the same.
    EXPECT_EQ(text(screen, "cboFileName"), QStringLiteral(".\\Data\\ACME20260302101530.XLS"));
    typeOver(screen, "txtParam(2)", QStringLiteral("%"));
    ui().clear();
    clickButton(screen, "cmdGo");
    const QString written = data(QStringLiteral("EXPORT/ACME20260302101530.XLSX"));
    ASSERT_EQ(ui().messages().size(), 1) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(firstLine(ui().prompts().value(0)), QStringLiteral("Data export completed"));
    // The blank in front of the path makes sure that the message ends with exactly this path and
    // not with a longer one that has the same ending.
    EXPECT_TRUE(ui().prompts().value(0).endsWith(u' ' + written)) << ui().prompts().value(0).toStdString();
    platform::xlsx::Workbook book;
    ASSERT_TRUE(platform::xlsx::readWorkbook(written, &book)) << written.toStdString();
    // The client in the first data row shows that the export selected ACME's rows and did not
    // merely take its name for the file.
    EXPECT_EQ(book.sheets.first().cell(1, 0), QVariant(QStringLiteral("ACME")));
    EXPECT_FALSE(QFileInfo::exists(data(QStringLiteral("EXPORT/DEMO20260302101530.XLSx"))));
}

// Covers both halves of a user-defined export: the definition saved on one screen must appear in
// the method list of the other, with its criterion as a parameter and its fields as the file's
// columns.
TEST_P(ManualInterfacesE2E, AUserDefinedExportIsDefinedThenRun)
{
    auto* setup = qobject_cast<frmUDFInterface*>(openOption(QStringLiteral("mnuUdfInterfaceSetup"), QStringLiteral("frmUDFInterface")));
    ASSERT_TRUE(setup);
    typeInto(setup, "cboExportOption", QStringLiteral("E2E_ITEMS"));
    typeInto(setup, "txtDescr", QStringLiteral("Items of a client"));
    arrowDown(setup, "cboDataSource");
    ASSERT_EQ(text(setup, "cboDataSource"), QStringLiteral("VIEW_PRODUCT"));
    auto* avail = ctl<FlexGrid>(setup, QStringLiteral("grdAvail"));
    // A click on an available field moves it to the selection, where it is row 1. On this first
    // tab it becomes a criterion, and the name typed for it returns below as the caption of
    // parameter 1.
    testsupport::clickCell(avail, rowOf(avail, QStringLiteral("CLIENT")), 0);
    auto* select = ctl<FlexGrid>(setup, QStringLiteral("grdSelect"));
    clickRow(select, 1);
    typeInto(setup, "txtSelectName", QStringLiteral("Client"));
    clickButton(setup, "cmdUpdate");
    // The tab decides what a clicked field is for: those clicked from here on become columns of
    // the file, in the order of the clicks.
    clickTab(setup, "tabOption", "REQUIRED");
    for (const char* field : {"ITEM_NO", "DESCRIPTION", "UNIT_PRICE"})
        testsupport::clickCell(avail, rowOf(avail, QString::fromLatin1(field)), 0);
    ui().clear();
    press(setup, Qt::Key_F8);
    EXPECT_EQ(firstLine(ui().prompts().value(0)), QStringLiteral("Export definition E2E_ITEMS created."));
    // Four fields were clicked but three are stored here, since CLIENT is a criterion and not a
    // column.
    EXPECT_EQ(query("SELECT field_name FROM udf_export_detail WHERE export_name = 'E2E_ITEMS'").rows.size(), 3);

    auto* run = qobject_cast<frmInterfaceManual*>(openOption(QStringLiteral("mnuInterfaceManual"), QStringLiteral("frmInterfaceManual")));
    ASSERT_TRUE(run);
    auto* methods = ctl<FlexGrid>(run, QStringLiteral("grdInterfaceMethod"));
    const int row = rowOf(methods, QStringLiteral("E2E_ITEMS"));
    ASSERT_GT(row, 0);
    clickRow(methods, row);
    EXPECT_EQ(ctl<Label>(run, QStringLiteral("lblParam"), 1)->Caption(), QStringLiteral("Client"));
    typeInto(run, "txtParam(1)", QStringLiteral("DEMO"));
    press(run, Qt::Key_Tab);
    ui().clear();
    clickButton(run, "cmdGo");
    EXPECT_EQ(firstLine(ui().prompts().value(0)), QStringLiteral("Data export completed"));
    const QByteArray file = readAll(data(QStringLiteral("EXPORT/E2E_ITEMS.CSV")));
    EXPECT_TRUE(file.startsWith("\"ITEM_NO\",\"DESCRIPTION\",\"UNIT_PRICE\"\r\n")) << file.toStdString();
    // The line end at the front ties the match to the start of a record, so the item number must
    // be the first field. The price is written in quotes like the texts.
    EXPECT_TRUE(file.contains("\r\n\"ITEM001\",\"Instant Noodles Chicken 5x80g\",\"4.5\"\r\n")) << file.toStdString();
    EXPECT_FALSE(file.contains("TV-55")); // the criterion's client only
}

TEST_P(ManualInterfacesE2E, TheInboundCsvIsWrittenAndMailed)
{
    auto* screen = qobject_cast<frmInOutInteface*>(openOption(QStringLiteral("mnuInterfaceIn"), QStringLiteral("frmInOutInteface")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(ctl<Label>(screen, QStringLiteral("lblOption"))->Caption(), QStringLiteral("Inbound"));
    ctl<DTPicker>(screen, QStringLiteral("dtpDateTo"))->setValue(QDate(2026, 3, 2));
    ctl<DTPicker>(screen, QStringLiteral("dtpDateFrom"))->setValue(QDate(2026, 3, 2));
    // The Get and Email buttons belong to the main window, while the rows they work on stand in
    // the screen's own grid.
    clickButton(main.get(), "cmdGet");
    EXPECT_GT(ctl<FlexGrid>(screen, QStringLiteral("Grid"))->Rows(), 6);

    // The answer has to be waiting before the click, which asks its question at once. That
    // question is prompt 0, so the message about the file is prompt 1.
    ui().queueAnswer(platform::vbYes);
    clickButton(main.get(), "cmdEmail"); // Save first, then the mail
    EXPECT_EQ(firstLine(ui().prompts().value(1)), QStringLiteral("CSV file created."));
    const QString file = data(QStringLiteral("EXPORT/INCSV20260302.CSV"));
    ASSERT_TRUE(QFileInfo::exists(file));
    QList<testsupport::ReceivedMail> mails;
    // The mail may arrive after the click returns. The loop waits at most 100 times 50 ms, about 5
    // seconds, keeps events running meanwhile and stops at the first mail.
    for (int i = 0; i < 100 && mails.isEmpty(); ++i) {
        QTest::qWait(50);
        mails = sink.mails();
    }
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails.first().recipients, QStringList{QStringLiteral("orders@demo.example")});
    EXPECT_EQ(mails.first().mailFrom, QStringLiteral("warehouse@torveka.example")) << "the site's sender";
    ASSERT_EQ(mails.first().attachments.size(), 1);
    EXPECT_EQ(mails.first().attachments.first().fileName, QStringLiteral("INCSV20260302.CSV"));
    // Compares the bytes, so the attachment must be the saved file itself, unchanged by the mail's
    // encoding.
    EXPECT_EQ(mails.first().attachments.first().content, readAll(file));
}

// Sends three file kinds through one screen, each with one bad row, to show that a refused row
// does not keep the others from the server and that its reason reaches the results.
TEST_P(ManualInterfacesE2E, RowsOfAWorkbookACsvAndATxtFileReachTheServer)
{
    auto* screen = qobject_cast<frmWIImport*>(openOption(QStringLiteral("mnuWIImport"), QStringLiteral("frmWIImport")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(ctl<FlexGrid>(screen, QStringLiteral("Grid"))->TextMatrix(3, 2), QStringLiteral("WI_UPLOAD_PRODUCT"));
    auto* fileBox = ctl<ComboBox>(screen, QStringLiteral("cboFileName"));
    // Imports one file and returns the last message, or an empty text when there was none.
    // Messages are cleared first so that an earlier import's cannot be returned, and the file name
    // is queued before F2 asks for it.
    auto import = [&](const QString& path) {
        ui().clear();
        ui().queueFileName(platform::localPath(path));
        fileBox->setFocus();
        press(screen, Qt::Key_F2);
        clickButton(screen, "cmdProcess");
        return ui().messages().isEmpty() ? QString() : ui().messages().last().prompt;
    };

    // A product workbook.
    const QString book = data(QStringLiteral("IMPORT/WI/PRODUCT_E2E.xlsx"));
    {
        // The block ends the writer's life before the import opens the same workbook.
        platform::xlsx::Writer w;
        ASSERT_TRUE(w.open(book));
        w.addSheet(QStringLiteral("DATA"));
        const QList<QVariantList> rows{
            {"CLIENT", "ITEM_NO", "DESCRIPTION", "BASE_UOM", "UNIT_PRICE", "WI_SQLSTATUS", "WI_SQLMSG", "WI_SQLMSG_OK"},
            {"DEMO", "ITEM200", "Jasmine Rice 10kg", "EA", 32.5},
            {"DEMO", "ITEM201", "Unknown unit", "XYZ", 1.0}};
        // Each row is written only to its own length, so the three result columns of the data rows
        // stay empty until the import fills them.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                w.write(r, c, rows[r][c]);
        ASSERT_TRUE(w.close());
    }
    EXPECT_TRUE(import(book).startsWith(QStringLiteral("Upload Done. Please check spreadsheet for upload status.\r\n\r\n"
                                                       "2 rows processed, 1 failed.")));
    EXPECT_EQ(query("SELECT description, unit_price FROM product WHERE client = 'DEMO' AND item = 'ITEM200'").rows,
              (QList<QVariantList>{{QStringLiteral("Jasmine Rice 10kg"), 32.5}}));
    platform::xlsx::Workbook read;
    // A workbook gets its results in place, so the same path is read again. Counted from 0, column
    // 5 is the status, 6 the error message and 7 the success message.
    ASSERT_TRUE(platform::xlsx::readWorkbook(book, &read));
    const platform::xlsx::Sheet* sheet = read.sheet(QStringLiteral("DATA"));
    EXPECT_EQ(sheet->cell(1, 5).toDouble(), 0.0);
    EXPECT_EQ(sheet->cell(1, 7), QVariant(QStringLiteral("Item ITEM200 created.")));
    // The unknown unit XYZ gives status -1 and a message with the time in front, where the
    // accepted row has 0 and a text in the last column.
    EXPECT_EQ(sheet->cell(2, 5).toDouble(), -1.0);
    EXPECT_EQ(sheet->cell(2, 6), QVariant(QStringLiteral("02/03/2026 10:15:30 : Unit XYZ does not exist.")));

    // The demo customer CSV: its results replace nothing in place, they stand in EXPORT.
    const QString csv = data(QStringLiteral("IMPORT/WI/CUSTOMER_DEMO.CSV"));
    const QString said = import(csv);
    EXPECT_TRUE(said.contains(QStringLiteral("3 rows processed, 1 failed.")));
    // The screen names the row refused and why.
    EXPECT_TRUE(said.contains(QStringLiteral("\r\nRow 3: Client NOBODY does not exist."))) << said.toStdString();
    EXPECT_EQ(query("SELECT customer_name FROM customer WHERE client = 'DEMO' AND customer IN ('CUST10', 'CUST11')"
                    " ORDER BY customer")
                  .rows,
              (QList<QVariantList>{{QStringLiteral("Kedai Baru, Ipoh")}, {QStringLiteral("Sentral Mart")}}));
    // The result file keeps the full source name, extension included, and adds the date and time:
    // CUSTOMER_DEMO.CSV becomes CUSTOMER_DEMO.CSV_20260302_101530.
    const QByteArray result = readAll(data(QStringLiteral("EXPORT/CUSTOMER_DEMO.CSV_20260302_101530")));
    // A value with a comma is quoted again on writing, otherwise "Kedai Baru, Ipoh" would split
    // into two fields and shift the results behind it.
    EXPECT_TRUE(result.contains("DEMO,CUST10,\"Kedai Baru, Ipoh\",RETAIL,1 Jalan Raja,Ipoh,MY,+60 5 111 2222,0,"
                                "02/03/2026 10:15:30 : OK,Customer CUST10 created.\r\n"))
        << result.toStdString();
    // In a refused row the success field stays empty, hence the comma right before the line end.
    EXPECT_TRUE(result.contains(",-1,02/03/2026 10:15:30 : Client NOBODY does not exist.,\r\n"));
    EXPECT_FALSE(QFileInfo::exists(csv));

    // The demo stock TXT file by the server's column positions.
    const QString txt = data(QStringLiteral("IMPORT/WI/STOCK_DEMO.TXT"));
    EXPECT_TRUE(import(txt).contains(QStringLiteral("3 rows processed, 1 failed.")));
    EXPECT_EQ(query("SELECT qty, lot_no FROM stock WHERE client = 'DEMO' AND item = 'ITEM001' AND location = 'A-01-02-2'").rows,
              (QList<QVariantList>{{120, QStringLiteral("LOT2604")}}));
    // The last record ends with a line end too; without skipping empty parts the split would give
    // a fourth, empty record.
    const QStringList records = QString::fromLatin1(readAll(data(QStringLiteral("EXPORT/STOCK_DEMO.TXT_20260302_101530"))))
                                    .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 3);
    // Offsets count from 0: the status takes the four characters from 61 to 64 and the message
    // starts at 65. Trimming removes the blanks that pad each field to its width.
    EXPECT_EQ(records[0].mid(61, 4).trimmed(), QStringLiteral("0"));
    EXPECT_EQ(records[0].mid(65).trimmed(), QStringLiteral("OK"));
    EXPECT_EQ(records[2].mid(61, 4).trimmed(), QStringLiteral("-1"));
    EXPECT_EQ(records[2].mid(65).trimmed(), QStringLiteral("Item ITEM999 is not a product of client DEMO."));
}

// TEST_P cases run only once their suite is instantiated, so this line is what makes the tests
// above run, once for each engine.
TORVEKA_ON_BOTH_ENGINES(ManualInterfacesE2E);
