// The WI Import screen over the recording database: the preparation's steps and refusals
// as a table, the options list, and runs of each kind of file: the call texts per row,
// "@maker", the result columns and result files (the CSV and TXT input replaced only after
// a complete result file and never when read-only; Stop after the current row; a failed
// TXT row's old OK text cleared), workbooks updated (.xlsx) or answered beside (.xls),
// and the closing message with the failed rows.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "interfaces/frmWIImport.h"
#include "platform/Xls.h"
#include "platform/Xlsx.h"
#include "tests/interfaces/InterfacesFixture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

using namespace ifctest;
using namespace controls;
using platform::ProcedureParameter;

namespace {

// Describes a procedure as the return value followed by one parameter per name, so four names give
// a list of five. @qty alone is numeric, which is why quantities appear unquoted in the expected
// calls and why a quantity that is no number fails. An empty list of names still leaves the return
// value.
QList<ProcedureParameter> params(const QStringList& names)
{
    QList<ProcedureParameter> list{{QStringLiteral("@RETURN_VALUE"), 4, QStringLiteral("int")}};
    for (const QString& name : names)
        list.append({name, 1, name == u"@qty" ? QStringLiteral("numeric") : QStringLiteral("varchar")});
    return list;
}

// Sets up a server on which a preparation succeeds for the known prefixes, so that a test needs to
// register only the answer it wants to differ. Answers that the screen reads while loading must be
// registered before open().
class WIImportTest : public InterfacesTest {
protected:
    void SetUp() override
    {
        InterfacesTest::SetUp();
        // The closing slash matters: file names are appended to this text directly.
        folder = dir.path() + QStringLiteral("/in/");
        QDir().mkpath(folder);
        db.on(QStringLiteral("validate_wi_import"), Response::status(0));
        db.on(QStringLiteral("validate_procedure"), Response::status(0));
        // Headings without rows are the answer for a prefix that has no procedure of its own, such
        // as ORDERS in the tests below.
        db.on(QStringLiteral("get_report_procedure"), Response::rows({QStringLiteral("Ref_Code"), QStringLiteral("ref_name"),
                                                                      QStringLiteral("ref_object")},
                                                                     {}));
        // These prefixes get a procedure named after them, so a file PRODUCT_a.csv leads to
        // WI_UPLOAD_PRODUCT.
        for (const char* prefix : {"PRODUCT", "STOCK", "CUSTOMER"})
            db.on(QStringLiteral("get_report_procedure  N'WI_IMPORT',  N'%1'").arg(QLatin1String(prefix)),
                  Response::row({QStringLiteral("ref_name")}, {QStringLiteral("WI_UPLOAD_%1").arg(QLatin1String(prefix))}));
        // @maker has no column in the input files; the expected calls show the user's name sent
        // for it.
        db.describe(QStringLiteral("WI_UPLOAD_PRODUCT"),
                    params({QStringLiteral("@client"), QStringLiteral("@item_no"), QStringLiteral("@description"),
                            QStringLiteral("@maker")}));
        db.describe(QStringLiteral("WI_UPLOAD_STOCK"),
                    params({QStringLiteral("@item_no"), QStringLiteral("@qty"), QStringLiteral("@maker")}));
        // Nothing but the return value: a procedure without parameters to fill, which is the case
        // that client_1.csv is refused for.
        db.describe(QStringLiteral("WI_UPLOAD_CLIENT"), params({}));
        // Each entry is a field name, its first column counted from 1, and its width. QTY=9,4 is
        // therefore columns 9 to 12, and WI_SQLSTATUS=13,3 is columns 13 to 15.
        db.on(QStringLiteral("wi_import_data_element_get"),
              Response::rows({QStringLiteral("ref_name")}, {{QStringLiteral("ITEM_NO=1,8")},
                                                             {QStringLiteral("QTY=9,4")},
                                                             {QStringLiteral("WI_SQLSTATUS=13,3")},
                                                             {QStringLiteral("WI_SQLMSG_OK=16,6")}}));
    }

    // Unloads the screen and lets pending events run while the base fixture still stands, because
    // the screen works against its database and messages. The pointer is null when a test opened
    // no screen or the screen is already gone.
    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        InterfacesTest::TearDown();
    }

    // Creates and shows the screen and keeps it in the guarded pointer, so that TearDown can
    // unload it. Callers do not delete it.
    frmWIImport* open()
    {
        screen = new frmWIImport;
        screen->Show();
        screen->activate();
        return screen;
    }

    // Writes the input and returns its full path, ready for chooseFile. The bytes are written as
    // given, so a test decides on the line ends itself.
    QString file(const QString& name, const QByteArray& bytes)
    {
        writeBytes(folder + name, bytes);
        return folder + name;
    }

    // The calls of rows only (those to the row procedure).
    QStringList rowCalls(const QString& procedure) const { return db.textsTo(procedure); }

    // The folder of the input files, with its closing slash. It is apart from the EXPORT folder,
    // so a result file and its input never share a folder here.
    QString folder;
    // Guarded, so it turns null by itself when the screen is destroyed.
    QPointer<frmWIImport> screen;
};

} // namespace

TEST_F(WIImportTest, LoadListsTheOptionsAndAClickTheProceduresFields)
{
    layout(QStringLiteral("WI_IMPORT"), {QStringLiteral("Prefix"), QStringLiteral("Procedure"), QStringLiteral("Object")});
    // Registered before open(), since the screen reads its list of options as it loads.
    db.on(QStringLiteral("get_report_procedure  N'WI_IMPORT'"),
          Response::rows({QStringLiteral("Ref_Code"), QStringLiteral("ref_name"), QStringLiteral("ref_object")},
                         {{QStringLiteral("PRODUCT"), QStringLiteral("WI_UPLOAD_PRODUCT"), QStringLiteral("WI_UPLOAD_PRODUCT")},
                          {QStringLiteral("STOCK"), QStringLiteral("WI_UPLOAD_STOCK"), QStringLiteral("WI_UPLOAD_STOCK")}}));
    open();
    auto* grid = ctl<FlexGrid>(screen, QStringLiteral("Grid"));
    // The heading row and the two options; row 2 is therefore STOCK, whose procedure the click
    // must look up.
    ASSERT_EQ(grid->Rows(), 3);
    grid->setRow(2);
    // Leaves out the calls made while loading, so the last text can come only from the click.
    db.clearCalls();
    screen->Grid_Click();
    EXPECT_EQ(db.texts().last(), QStringLiteral("db_objects_fields_get  N'DBOBJFIELD',  N'WI_UPLOAD_STOCK'"));
    EXPECT_EQ(screen->Caption(), QStringLiteral("WI Import"));
}

TEST_F(WIImportTest, PreparationStepsAndRefusals)
{
    open();
    // A good preparation: the name checked by its text, the procedure by the prefix, the
    // parameters described, the output folder made.
    const QString good = file(QStringLiteral("PRODUCT_20260301.csv"), "CLIENT\r\n");
    db.clearCalls();
    // Choosing a file already prepares it, and the explicit call below does it a second time. Only
    // the first three calls are compared, which belong to the first round, and their order is part
    // of the check.
    screen->chooseFile(good);
    EXPECT_EQ(screen->Prepare_Import(), 0);
    EXPECT_TRUE(screen->prepared());
    EXPECT_EQ(db.texts().mid(0, 3),
              (QStringList{QStringLiteral("validate_wi_import  N'PRODUCT_20260301.csv'"),
                           QStringLiteral("get_report_procedure  N'WI_IMPORT',  N'PRODUCT'"),
                           QStringLiteral("validate_procedure  N'WI_UPLOAD_PRODUCT'")}));
    EXPECT_EQ(screen->importPrefix(), QStringLiteral("PRODUCT"));
    // The folder name is joined with a backslash whatever the platform; the next check finds the
    // real directory under the data folder.
    EXPECT_EQ(screen->outputFolder(), g_oLogin->DataPath() + QStringLiteral("\\EXPORT"));
    EXPECT_TRUE(QFileInfo(data(QStringLiteral("EXPORT"))).isDir());
    // The return value and the four parameters described for WI_UPLOAD_PRODUCT.
    EXPECT_EQ(screen->command().parameters().size(), 5);
    // The box shows the bare file name and keeps the full path in its tool tip.
    EXPECT_EQ(ctl<ComboBox>(screen, QStringLiteral("cboFileName"))->Text(), QStringLiteral("PRODUCT_20260301.csv"));
    EXPECT_EQ(ctl<ComboBox>(screen, QStringLiteral("cboFileName"))->ToolTipText(), good);

    // One refusal: the file, the code Prepare_Import must return, and the messages expected first,
    // in their order.
    struct Case {
        QString name;   // created in the folder unless it begins with "-"
        int result;
        QStringList prompts;
    };
    const QString notice = QStringLiteral("Invalid Report / Procedure. Please contact vendor giving the code - WI_IMPORT ");
    // A registered name that is not a plain procedure name. It must be refused like an unknown
    // procedure, and the loop checks that its text gets into no call.
    db.on(QStringLiteral("get_report_procedure  N'WI_IMPORT',  N'BAD'"),
          Response::row({QStringLiteral("ref_name")}, {QStringLiteral("x; drop table stock")}));
    db.on(QStringLiteral("get_report_procedure  N'WI_IMPORT',  N'GONE'"),
          Response::row({QStringLiteral("ref_name")}, {QStringLiteral("WI_GONE")}));
    // This name is well formed, but the server's check denies that the procedure exists.
    db.on(QStringLiteral("validate_procedure  N'WI_GONE'"), Response::status(-1));
    // This one passes the server's check but has no described parameters, so the preparation gets
    // as far as reading them and fails there with -28.
    db.on(QStringLiteral("get_report_procedure  N'WI_IMPORT',  N'ODD'"),
          Response::row({QStringLiteral("ref_name")}, {QStringLiteral("WI_ODD")}));
    db.on(QStringLiteral("validate_wi_import  N'DONE_1.csv'"),
          Response::status(1, QStringLiteral("File DONE_1.csv has already been imported."), QStringLiteral("Imported before.")));
    // The prefix is the text before the underscore, so "_x.csv" and ".csv" have none and end with
    // -23. Several causes share -24: a file the server refuses, a prefix without a procedure, and
    // a procedure that is not accepted. For those the message tells them apart, not the code.
    const QList<Case> cases{
        {QStringLiteral("-MISSING_1.csv"), -22, {QStringLiteral("File does not exist.")}},
        {QStringLiteral("_x.csv"), -23, {QStringLiteral("File name is not valid - not prefix.")}},
        {QStringLiteral(".csv"), -23, {QStringLiteral("File name is not valid - not prefix.")}},
        {QStringLiteral("DONE_1.csv"), -24, {QStringLiteral("File DONE_1.csv has already been imported.")}},
        {QStringLiteral("client_1.csv"), -25, {notice + QStringLiteral("client")}}, // built-in table, no parameters
        {QStringLiteral("ORDERS_1.csv"), -24,
         {notice + QStringLiteral("ORDERS"), QStringLiteral("No stored procedure is defined for prefix.")}},
        {QStringLiteral("BAD_1.csv"), -24, {QStringLiteral("Specified stored procedure does not exist in database")}},
        {QStringLiteral("GONE_1.csv"), -24, {QStringLiteral("Specified stored procedure does not exist in database")}},
        {QStringLiteral("ODD_1.csv"), -28, {QStringLiteral("Could not find stored procedure 'WI_ODD'. (Error: 2812)")}},
    };
    for (const Case& c : cases) {
        // The leading "-" only marks a file that is not to be created; it is cut off before the
        // path is used.
        const bool missing = c.name.startsWith(u'-');
        const QString path = missing ? folder + c.name.mid(1) : file(c.name, "A\r\n");
        // Cleared before choosing, because chooseFile itself prepares the file and shows its
        // messages.
        ui().clear();
        db.clearCalls();
        screen->chooseFile(path);
        EXPECT_EQ(screen->Prepare_Import(), c.result) << c.name.toStdString();
        QStringList prompts;
        // Only the part before the first double carriage return is compared; whatever a message
        // adds after it is left out.
        for (const QString& p : ui().prompts())
            prompts << p.section(QStringLiteral("\r\r"), 0, 0);
        // chooseFile prepared once already, Prepare_Import again: every message twice.
        EXPECT_EQ(prompts.mid(0, c.prompts.size()), c.prompts) << c.name.toStdString();
        EXPECT_FALSE(screen->prepared()) << c.name.toStdString();
        EXPECT_FALSE(db.texts().join(u'\n').contains(QStringLiteral("drop table"))) << c.name.toStdString();
    }

    // A TXT file needs column positions of its prefix.
    const QString txt = file(QStringLiteral("STOCK_1.TXT"), "ITEM0001  12\r\n");
    screen->chooseFile(txt);
    EXPECT_EQ(screen->Prepare_Import(), 0);
    EXPECT_TRUE(db.texts().contains(QStringLiteral("wi_import_data_element_get  N'STOCK',  N'TXT_STOCK'")));
    // The same file, still chosen, is prepared again with no positions for its prefix: the 0 above
    // turns into -26.
    db.on(QStringLiteral("wi_import_data_element_get"), Response::rows({QStringLiteral("ref_name")}, {}));
    EXPECT_EQ(screen->Prepare_Import(), -26);

    // A data folder whose parent is missing cannot take its EXPORT folder.
    g_oLogin->m_dataPath = dir.path() + QStringLiteral("/no/such/Data");
    screen->chooseFile(good);
    // chooseFile has already failed and reported once. Clearing here leaves the message of the
    // explicit call alone.
    ui().clear();
    EXPECT_EQ(screen->Prepare_Import(), -27);
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Error in creating requied folder.")));
}

TEST_F(WIImportTest, CsvRowsResultsAndTheInputReplacedByTheResultFile)
{
    open();
    // The first row has a comma inside quotes. The blank line is to be skipped. The second row has
    // blanks around a value, doubled quotes and the results of an earlier run. The third row stops
    // after three of the six columns.
    const QString path = file(QStringLiteral("PRODUCT_a.csv"),
                              "Client,Item_No,Description,WI_SQLSTATUS,WI_SQLMSG,WI_SQLMSG_OK\r\n"
                              "DEMO,ITEM100,\"Tea, green\",,,\r\n"
                              "\r\n"
                              "DEMO, ITEM101 ,\"say \"\"hi\"\"\",-9,old,was ok\r\n"
                              "DEMO,ITEM102,NULL\r\n");
    screen->chooseFile(path);
    ASSERT_TRUE(screen->prepared());
    // One answer for each data row, taken in order; the blank line uses none. They cover a
    // success, a refusal by the procedure and an error from the server.
    db.queue(Response::status(0, QStringLiteral("Item ITEM100 created.")));
    db.queue(Response::status(-1, QStringLiteral("Unit BOX does not exist.")));
    db.queue(Response::failure(8114, QStringLiteral("Error converting data type.")));
    ui().queueAnswer(platform::vbOK);
    screen->cmdSave();

    // Columns find their parameters by name without regard to letter case, Item_No for @item_no.
    // Outer blanks are trimmed and doubled quotes become one. The word NULL is sent as ordinary
    // text.
    EXPECT_EQ(rowCalls(QStringLiteral("WI_UPLOAD_PRODUCT")),
              (QStringList{QStringLiteral("exec WI_UPLOAD_PRODUCT N'DEMO', N'ITEM100', N'Tea, green', N'ADMIN'"),
                           QStringLiteral("exec WI_UPLOAD_PRODUCT N'DEMO', N'ITEM101', N'say \"hi\"', N'ADMIN'"),
                           QStringLiteral("exec WI_UPLOAD_PRODUCT N'DEMO', N'ITEM102', N'NULL', N'ADMIN'")}));
    const QString result = interfaces::resultFileName(path, screen->outputFolder(), platform::now());
    // The result keeps the whole input name and adds date and time as digits, so "PRODUCT_a.csv"
    // gets a suffix after its ending. The literal stamp holds because the fixture's clock stands
    // still.
    EXPECT_EQ(platform::localPath(result), data(QStringLiteral("EXPORT/PRODUCT_a.csv_20261212_140509")));
    const QString stamp = QStringLiteral("12/12/2026 14:05:09 : ");
    // A success writes status 0, a stamped OK and the procedure's message under WI_SQLMSG_OK. A
    // failure writes its code and stamped message and empties WI_SQLMSG_OK, so "old" and "was ok"
    // are gone. The short row is filled up to six columns, the word NULL comes back as an empty
    // cell, and the blank line is dropped.
    EXPECT_EQ(QString::fromLatin1(readBytes(platform::localPath(result))),
              QStringLiteral("Client,Item_No,Description,WI_SQLSTATUS,WI_SQLMSG,WI_SQLMSG_OK\r\n"
                             "DEMO,ITEM100,\"Tea, green\",0,")
                  + stamp + QStringLiteral("OK,Item ITEM100 created.\r\nDEMO,ITEM101,\"say \"\"hi\"\"\",-1,") + stamp
                  + QStringLiteral("Unit BOX does not exist.,\r\nDEMO,ITEM102,,8114,") + stamp
                  + QStringLiteral("Error converting data type.,\r\n"));
    // With the output folder the input is gone and the results stand there.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(screen->rowsProcessed(), 3);
    EXPECT_EQ(ui().messages().last().title, QStringLiteral("Import File"));
    // Rows are counted without the headings and without blank lines: ITEM102 stands on the fifth
    // line of the file but is reported as row 3.
    EXPECT_EQ(ui().messages().last().prompt,
              QStringLiteral("Upload Done. Please check spreadsheet for upload status.\r\n\r\n3 rows processed, 2 failed.\r\n"
                             "The results are in ")
                  + result
                  + QStringLiteral(".\r\n\r\nRows refused (the first row under the headings is row 1):\r\n"
                                   "Row 2: Unit BOX does not exist.\r\nRow 3: Error converting data type."));
    EXPECT_EQ(screen->Caption(), g_sAppTitle);
}

// A run that brought rows in records the file on the server, which refuses it from then
// on, and the screen does not run it again; a run where every row failed records nothing.
TEST_F(WIImportTest, AFileWhoseRowsWentInIsRecordedAndNotRunAgain)
{
    open();
    db.on(QStringLiteral("wi_import_file_log_update"), Response::status(0));
    // Two rows are sent for a file, so there are two answers, and whether the file must then be
    // recorded.
    struct Case {
        const char* name;
        Response first;
        Response second;
        bool recorded;
    };
    const Case cases[] = {
        {"one row in", Response::status(0), Response::status(-1, QStringLiteral("Refused.")), true},
        {"every row refused", Response::status(-1, QStringLiteral("Refused.")),
         Response::failure(8114, QStringLiteral("Error converting data type.")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two cases use different file names, so the record of the first cannot touch the
        // second. The file has no result columns, so recording does not depend on a result being
        // written.
        const QString path = file(QStringLiteral("STOCK_%1.csv").arg(c.recorded ? 1 : 2), "ITEM_NO,QTY\r\nA1,1\r\nA2,2\r\n");
        screen->chooseFile(path);
        ASSERT_TRUE(screen->prepared());
        db.clearCalls();
        db.queue(c.first);
        db.queue(c.second);
        screen->cmdSave();
        // One accepted row out of two is enough to record the file. The call carries the bare file
        // name, not its path, and the user.
        EXPECT_EQ(db.textsTo(QStringLiteral("wi_import_file_log_update")),
                  c.recorded ? QStringList{QStringLiteral("wi_import_file_log_update  N'%1',  N'ADMIN'")
                                               .arg(QFileInfo(path).fileName())}
                             : QStringList{});
        // A recorded file loses its prepared state. One whose rows all failed keeps it, so Save
        // can be tried again.
        EXPECT_EQ(screen->prepared(), !c.recorded);
        if (c.recorded) {
            // The second Save starts from empty lists: it must send no row and say why.
            db.clearCalls();
            ui().clear();
            screen->cmdSave();
            EXPECT_TRUE(rowCalls(QStringLiteral("WI_UPLOAD_STOCK")).isEmpty());
            EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("The file is not ready for import.")));
        }
    }
}

TEST_F(WIImportTest, ReadOnlyStoppedAndResultlessCsvInputsStay)
{
    open();
    // Has a result column, so a run would normally replace the file; what keeps it in place must
    // be the reason each part sets up.
    const QByteArray text = "ITEM_NO,QTY,WI_SQLSTATUS\r\nA1,1,\r\nA2,2,\r\n";
    const QString readOnly = file(QStringLiteral("STOCK_ro.csv"), text);
    // Set after writing, as the file could not be filled otherwise.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    screen->chooseFile(readOnly);
    screen->cmdSave();
    EXPECT_EQ(readBytes(readOnly), text);
    EXPECT_TRUE(ui().messages().last().prompt.contains(QStringLiteral("The file is read-only and was not replaced")));
    // Being read-only prevents the replacement, not the import: both rows were sent.
    EXPECT_EQ(rowCalls(QStringLiteral("WI_UPLOAD_STOCK")).size(), 2);

    // Stop during a CSV run: the row under way finishes, the input stays whole.
    const QString stopped = file(QStringLiteral("STOCK_st.csv"), text);
    screen->chooseFile(stopped);
    db.clearCalls();
    // cmdSave does not return until the run is over, so Stop has to come from inside it. The timer
    // fires when the run first lets events through, and cmdDelete then acts as Stop.
    QTimer::singleShot(0, screen, [this] { screen->cmdDelete(); });
    screen->cmdSave();
    // A1 is sent in full and A2 not at all, and the closing message counts one row processed and
    // none failed.
    EXPECT_EQ(rowCalls(QStringLiteral("WI_UPLOAD_STOCK")),
              QStringList{QStringLiteral("exec WI_UPLOAD_STOCK N'A1', 1, N'ADMIN'")});
    EXPECT_EQ(readBytes(stopped), text);
    EXPECT_TRUE(ui().messages().last().prompt.startsWith(QStringLiteral("Aborted by user!\r\n\r\n1 rows processed, 0 failed.")));

    // No result column: rows sent, nothing written, the file left as it was.
    const QString plain = file(QStringLiteral("STOCK_pl.csv"), "ITEM_NO,QTY\r\nA1,1\r\n");
    screen->chooseFile(plain);
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(rowCalls(QStringLiteral("WI_UPLOAD_STOCK")).size(), 1);
    EXPECT_EQ(readBytes(plain), QByteArray("ITEM_NO,QTY\r\nA1,1\r\n"));
}

TEST_F(WIImportTest, TxtRecordsGetTheirResultsAndAFailedRowLosesItsOldOkText)
{
    open();
    // Columns: ITEM_NO 1-8, QTY 9-12, WI_SQLSTATUS 13-15, WI_SQLMSG_OK 16-21.
    const QString path = file(QStringLiteral("STOCK_1.TXT"), "ITEM0001  12\r\nITEM0002   x     OKOKOK\r\n   \r\n");
    screen->chooseFile(path);
    ASSERT_TRUE(screen->prepared());
    db.on(QStringLiteral("WI_UPLOAD_STOCK"), Response::status(0, QStringLiteral("Set")));
    screen->cmdSave();
    // The second row's "x" is no number for @qty: it fails before reaching the server.
    EXPECT_EQ(rowCalls(QStringLiteral("WI_UPLOAD_STOCK")),
              QStringList{QStringLiteral("exec WI_UPLOAD_STOCK N'ITEM0001', 12, N'ADMIN'")});
    // The first record gets "0" in columns 13 to 15 and "Set" from column 16. The second gets 342,
    // and columns 16 to 21 are blanked, which leaves the O of column 22 from the old text. Both
    // records come out 22 characters long, and the blank line is gone.
    EXPECT_EQ(QString::fromLatin1(readBytes(data(QStringLiteral("EXPORT/STOCK_1.TXT_20261212_140509")))),
              QStringLiteral("ITEM0001  120  Set    \r\nITEM0002   x342      O\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(screen->rowsFailed(), 1);
}

TEST_F(WIImportTest, WorkbooksAreAnsweredInTheirResultColumns)
{
    open();
    const QString xlsx = folder + QStringLiteral("STOCK_book.xlsx");
    {
        platform::xlsx::Writer w;
        ASSERT_TRUE(w.open(xlsx));
        // A sheet in front of DATA shows that the import finds its sheet by name, not by position,
        // and that updating the workbook keeps the other sheets.
        w.addSheet(QStringLiteral("Notes"));
        w.write(0, 0, QStringLiteral("kept"));
        w.addSheet(QStringLiteral("DATA"));
        // The number alone in the fourth data line does not make a row: with ITEM_NO empty the run
        // ends there, so A4 below it is never sent. "Qty" still finds @qty despite its letter
        // case.
        const QList<QVariantList> rows{{"ITEM_NO", "Qty", "WI_SQLSTATUS", "WI_SQLMSG", "WI_SQLMSG_OK"},
                                       {"A1", 5.0},
                                       {"A2", 7.0},
                                       {"", 9.0}, // ends the run
                                       {"A4", 1.0}};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                w.write(r, c, rows[r][c]);
        ASSERT_TRUE(w.close());
    }
    screen->chooseFile(xlsx);
    ASSERT_TRUE(screen->prepared());
    // Two answers are enough, as only A1 and A2 come before the row that ends the run.
    db.queue(Response::status(0, QStringLiteral("Set")));
    db.queue(Response::status(-1, QStringLiteral("No location")));
    screen->cmdSave();
    EXPECT_EQ(rowCalls(QStringLiteral("WI_UPLOAD_STOCK")),
              (QStringList{QStringLiteral("exec WI_UPLOAD_STOCK N'A1', 5, N'ADMIN'"),
                           QStringLiteral("exec WI_UPLOAD_STOCK N'A2', 7, N'ADMIN'")}));
    platform::xlsx::Workbook book;
    // The chosen workbook itself is read back: for .xlsx the results go into the input file, in
    // the row they belong to.
    ASSERT_TRUE(platform::xlsx::readWorkbook(xlsx, &book));
    ASSERT_EQ(book.sheets.size(), 2);
    EXPECT_EQ(book.sheets[0].cell(0, 0), QVariant(QStringLiteral("kept")));
    const platform::xlsx::Sheet* sheet = book.sheet(QStringLiteral("DATA"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cell(1, 2).toDouble(), 0.0);
    EXPECT_EQ(sheet->cell(1, 3), QVariant(QStringLiteral("12/12/2026 14:05:09 : OK")));
    EXPECT_EQ(sheet->cell(1, 4), QVariant(QStringLiteral("Set")));
    EXPECT_EQ(sheet->cell(2, 2).toDouble(), -1.0);
    EXPECT_EQ(sheet->cell(2, 3), QVariant(QStringLiteral("12/12/2026 14:05:09 : No location")));
    // The row that ended the run and the one after it must have no status, so a reader can tell
    // them from imported rows.
    EXPECT_TRUE(sheet->cell(3, 2).isNull());
    EXPECT_TRUE(sheet->cell(4, 2).isNull());
    EXPECT_TRUE(ui().messages().last().prompt.contains(QStringLiteral("2 rows processed, 1 failed.")));

    // An .xls is read; its results go to an .xlsx beside it.
    const QString xls = folder + QStringLiteral("STOCK_old.xls");
    // The third argument names the sheet; without it makeXls uses "Moves", which the import does
    // not accept.
    ASSERT_TRUE(makeXls(xls, QStringLiteral("[['ITEM_NO','QTY','WI_SQLSTATUS'],['B1',3]]"), QStringLiteral("DATA")));
    const QByteArray before = readBytes(xls);
    screen->chooseFile(xls);
    screen->cmdSave();
    EXPECT_EQ(readBytes(xls), before);
    // The result name is the input name with an "x" added, STOCK_old.xls giving STOCK_old.xlsx,
    // while the input keeps its bytes.
    ASSERT_TRUE(platform::xlsx::readWorkbook(xls + u'x', &book));
    EXPECT_EQ(book.sheet(QStringLiteral("DATA"))->cell(1, 2).toDouble(), 0.0);
    EXPECT_TRUE(ui().messages().last().prompt.endsWith(QStringLiteral("The results are in ") + xls + QStringLiteral("x.")));

    // A workbook without the sheet, without headings, without rows.
    struct Bad {
        QString name;
        QString rows;
        QString sheet;
        QString prompt;
    };
    const QList<Bad> bad{
        {QStringLiteral("STOCK_b1.xls"), QStringLiteral("[['ITEM_NO']]"), QStringLiteral("Moves"),
         QStringLiteral("Error opening required worksheet.")},
        {QStringLiteral("STOCK_b2.xls"), QStringLiteral("[]"), QStringLiteral("DATA"),
         QStringLiteral("There are no column headers in the 'DATA' worksheet in the ") + folder
             + QStringLiteral("STOCK_b2.xls file.")},
        {QStringLiteral("STOCK_b3.xls"), QStringLiteral("[['ITEM_NO']]"), QStringLiteral("DATA"),
         QStringLiteral("No records in spreadsheet to process.")},
    };
    for (const Bad& b : bad) {
        ASSERT_TRUE(makeXls(folder + b.name, b.rows, b.sheet));
        screen->chooseFile(folder + b.name);
        // Cleared after choosing, so that only the messages of Save are counted.
        ui().clear();
        screen->cmdSave();
        // The reason comes first and the closing message still follows, even though no row was
        // sent.
        ASSERT_EQ(ui().messages().size(), 2) << b.name.toStdString();
        EXPECT_TRUE(ui().messages().first().prompt.startsWith(b.prompt)) << b.name.toStdString();
        EXPECT_TRUE(ui().messages().last().prompt.startsWith(QStringLiteral("Upload Done.")));
    }
}

// A path typed into the file box is the file chosen, as the dialog's answer is: leaving the
// box prepares it, and Save imports it.
TEST_F(WIImportTest, ATypedPathIsImportedAsAChosenFile)
{
    open();
    auto* box = controls::ctl<controls::ComboBox>(screen, QStringLiteral("cboFileName"));
    const QString path = file(QStringLiteral("PRODUCT_typed.CSV"),
                              "Client,Item_No,Description,WI_SQLSTATUS,WI_SQLMSG,WI_SQLMSG_OK\r\n"
                              "DEMO,ITEM100,Green tea,,,\r\n");
    box->setText(path);
    // The signal is sent by hand, as setting the text does not move the focus. It is what makes
    // the screen take the typed path and prepare it.
    emit box->LostFocus();
    EXPECT_TRUE(screen->prepared()) << ui().prompts().join('\n').toStdString();
    // Once prepared, the box holds only the file name, so the screen must remember the full path
    // for Save. The ending is accepted in capitals.
    EXPECT_EQ(box->Text(), "PRODUCT_typed.CSV");
    db.queue(Response::status(0, QStringLiteral("Item ITEM100 created.")));
    ui().queueAnswer(platform::vbOK);
    ui().clear();
    screen->cmdSave();
    EXPECT_EQ(rowCalls(QStringLiteral("WI_UPLOAD_PRODUCT")),
              QStringList{QStringLiteral("exec WI_UPLOAD_PRODUCT N'DEMO', N'ITEM100', N'Green tea', N'ADMIN'")});
    EXPECT_EQ(screen->rowsProcessed(), 1);

    // Typed and saved at once: the same.
    const QString again = file(QStringLiteral("PRODUCT_typed2.csv"),
                               "Client,Item_No,Description,WI_SQLSTATUS,WI_SQLMSG,WI_SQLMSG_OK\r\n"
                               "DEMO,ITEM101,Black tea,,,\r\n");
    // No LostFocus this time: Save has to notice the new text and prepare it before it runs.
    // Otherwise it would go on with the file of the run before.
    box->setText(again);
    db.queue(Response::status(0, QStringLiteral("Item ITEM101 created.")));
    ui().queueAnswer(platform::vbOK);
    ui().clear();
    screen->cmdSave();
    EXPECT_FALSE(ui().prompts().join('\n').contains(QStringLiteral("Only XLS, XLSX, CSV and TXT files can be imported.")));
    EXPECT_EQ(screen->rowsProcessed(), 1);

    // A typed path to no file says so and imports nothing.
    box->setText(QStringLiteral("/no/such/PRODUCT_x.csv"));
    ui().clear();
    screen->cmdSave();
    EXPECT_EQ(ui().prompts().value(0).section(QStringLiteral("\r\r"), 0, 0), QStringLiteral("File does not exist."));
    EXPECT_FALSE(screen->prepared());
}

TEST_F(WIImportTest, OnlyAPreparedFileOfAnImportedKindRuns)
{
    open();
    // The preparation looks at the prefix and its procedure, not at the ending, so this file
    // passes it. The kind of file is checked only when Save runs.
    const QString doc = file(QStringLiteral("PRODUCT_notes.doc"), "x");
    screen->chooseFile(doc);
    EXPECT_TRUE(screen->prepared()); // a name like any other
    ui().clear();
    screen->cmdSave();
    EXPECT_EQ(ui().prompts().value(0).section(QStringLiteral("\r\r"), 0, 0),
              QStringLiteral("Only XLS, XLSX, CSV and TXT files can be imported."));
    // One message and no closing "Upload Done.", since the run never began.
    EXPECT_EQ(ui().messages().size(), 1);

    // ORDERS has no procedure, so the preparation fails and Save must stop before it sends or
    // writes anything.
    const QString orphan = file(QStringLiteral("ORDERS_1.csv"), "A\r\nB\r\n");
    screen->chooseFile(orphan);
    // Removes the messages of the failed preparation; the one counted below comes from Save.
    ui().clear();
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(ui().prompts().value(0).section(QStringLiteral("\r\r"), 0, 0), QStringLiteral("The file is not ready for import."));
    EXPECT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(db.count(QStringLiteral("exec ")), 0);
    EXPECT_EQ(readBytes(orphan), QByteArray("A\r\nB\r\n"));
}

TEST_F(WIImportTest, AFailedImportConnectionIsReportedWithoutItsPassword)
{
    // The driver named here does not exist, so opening the import's connection fails. The text
    // must be set before the file is chosen, since choosing it prepares the import.
    g_sConnectString = QStringLiteral("DRIVER={No Such Driver};SERVER=db1;DATABASE=torvekawms;UID=warehousedbo;PWD=Top$ecret9");
    open();
    ui().clear();
    screen->chooseFile(file(QStringLiteral("PRODUCT_x.csv"), "CLIENT\r\n"));
    EXPECT_FALSE(screen->prepared());
    ASSERT_EQ(ui().messages().size(), 1);
    // The message ends with the error number in brackets, so the cause can still be looked up,
    // while the password from the connection text must not appear in it.
    EXPECT_TRUE(ui().messages().first().prompt.endsWith(QStringLiteral(" (Error: 3151)"))) << ui().messages().first().prompt.toStdString();
    EXPECT_FALSE(ui().messages().first().prompt.contains(QStringLiteral("Top$ecret9")));
    EXPECT_EQ(db.count(QStringLiteral("exec ")), 0);
}
