// The tools screen's warehouse move: over the recording database, its set-up and the rule
// that the update follows only a whole import; on the demo installation (both engines),
// the location file exported, edited and imported back through the screen, the stock then
// in the new warehouse, and what the update refuses.

#include "admin/misc_tools/frmMiscTool.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "platform/Xlsx.h"
#include "platform/report/Printers.h"
#include "platform/UserFiles.h"
#include "reports/ReportClass.h"
#include "tests/admin/ScreenFixture.h"
#include "tests/support/ServerFixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace admintest;

// Writes a workbook of one sheet: `rows[0]` the headings.
bool writeWorkbook(const QString& file, const QList<QVariantList>& rows)
{
    platform::xlsx::Writer w;
    // A false result leaves the caller without a usable file, so callers wrap the function in
    // ASSERT_TRUE.
    if (!w.open(file))
        return false;
    // The name matches the range name the screen offers by default, so the import finds the sheet
    // without the test setting txtRangeName.
    w.addSheet(QStringLiteral("Item"));
    // Each row is written to its own length, so a short row simply leaves its last cells out.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            w.write(r, c, rows.at(r).at(c));
    // The result of closing counts as well: a workbook that cannot be finished is reported as a
    // failure and not as written.
    return w.close();
}

// Opens the tools screen and chooses a tool by its code as a click in the menu would. Both
// fixtures use it, so it depends on nothing but the menu rows the database answers.
frmMiscTool* openOnTool(const QString& code)
{
    auto* screen = new frmMiscTool;
    screen->Show();
    screen->activate();
    flushEvents();
    auto* menu = child<controls::FlexGrid>(screen, "grdMenu");
    // Row 0 holds the headings, and column 1 holds the code the tool is looked up by.
    for (int row = 1; row < menu->Rows(); ++row) {
        if (menu->TextMatrix(row, 1) == code) {
            // The click handler works on the current row, so the row has to be set before it is
            // called.
            menu->setRow(row);
            screen->grdMenu_Click();
            break;
        }
    }
    // If no row has the code, no click happens and this check fails here. The screen is still
    // returned, and the failures that follow in the test come from the same cause.
    EXPECT_EQ(screen->toolCode(), code);
    return screen;
}

class WarehouseMoveScreenTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        // The current client is a global that the screen puts into its calls, here as N'DEMO'.
        // TearDown() clears it so that the next test does not inherit it.
        g_sCurrentClient = QStringLiteral("DEMO");
        // One menu row is enough, since openOnTool() searches for the code and does not count
        // rows.
        db.on(QStringLiteral("parameter_get"), Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"},
                                                             {{1, "WAREHOUSE_MOVE", "Warehouse Move Update", ""}}));
    }
    void TearDown() override
    {
        g_sCurrentClient.clear();
        AdminScreenTest::TearDown();
    }
};

// The frame, captions and boxes; the warehouse look-up; the file dialog (Cancel keeps
// the name).
TEST_F(WarehouseMoveScreenTest, SetUpLookupAndFileChoice)
{
    frmMiscTool* screen = openOnTool(QStringLiteral("WAREHOUSE_MOVE"));
    EXPECT_TRUE(child<controls::Frame>(screen, "fraWhseMove")->isVisibleTo(screen));
    EXPECT_TRUE(child<controls::Frame>(screen, "fraCode")->isVisibleTo(screen));
    auto* update = child<controls::CommandButton>(screen, "cmdUpdate");
    auto* update2 = child<controls::CommandButton>(screen, "cmdUpdate2");
    // The caption may be broken over two lines. Replacing the line break leaves the words to be
    // compared and not where they break.
    EXPECT_EQ(update->Caption().replace(u'\n', u' '), QStringLiteral("Update New Whse Location"));
    EXPECT_TRUE(update->isEnabled());
    EXPECT_TRUE(update2->isVisibleTo(screen));
    EXPECT_TRUE(update2->isEnabled());
    EXPECT_EQ(update2->Caption().replace(u'\n', u' '), QStringLiteral("Generate Current Location File"));
    EXPECT_EQ(child<controls::TextBox>(screen, "txtRangeName")->Text(), QStringLiteral("Item"));
    // The labels are found by the beginning of their object name, so a further one would be
    // checked too. isVisibleTo() asks whether a label would show with the screen and does not
    // depend on the state of the window itself.
    for (auto* label : child<controls::Frame>(screen, "fraWhseMove")->findChildren<controls::Label*>())
        if (label->objectName().startsWith(QLatin1String("lblNotAvailable")))
            EXPECT_FALSE(label->isVisibleTo(screen)) << "the tool runs in this version";

    auto* warehouse = child<controls::ComboBox>(screen, "cboNewWhse");
    // What is already typed in the box becomes the search text of the look-up, as the request
    // checked below shows.
    warehouse->setText(QStringLiteral("WH"));
    testsupport::scriptedLookups().queueRow({"WH02", "Second warehouse"});
    screen->cboNewWhse_DropDown();
    // Only the first four search options are compared, so options after them can change without
    // breaking this test.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 4),
              (QStringList{"WAREHOUSE", "WH", "%", ""}));
    EXPECT_EQ(warehouse->Text(), QStringLiteral("WH02"));

    auto* file = child<controls::TextBox>(screen, "txtExcelFile");
    ui().queueFileName(QStringLiteral("/data/moves.xlsx"));
    screen->cmdFileSelect_Click();
    EXPECT_EQ(file->Text(), QStringLiteral("/data/moves.xlsx"));
    // Only one file name was queued, so this second click gets none, which is the same as
    // cancelling the dialog.
    screen->cmdFileSelect_Click();
    EXPECT_EQ(file->Text(), QStringLiteral("/data/moves.xlsx")) << "Cancel keeps the name";
}

// The update is sent only after an import of every row: a missing file, a workbook
// without rows and a row the server refuses send no update.
TEST_F(WarehouseMoveScreenTest, UpdateFollowsOnlyAWholeImport)
{
    frmMiscTool* screen = openOnTool(QStringLiteral("WAREHOUSE_MOVE"));
    child<controls::ComboBox>(screen, "cboNewWhse")->setText(QStringLiteral("WH02"));
    // The headings are mere placeholders, H1 to H14, and the import still succeeds, so the columns
    // are taken by position and not by name.
    QVariantList headings;
    for (int c = 1; c <= 14; ++c)
        headings << QStringLiteral("H%1").arg(c);
    // Fourteen cells in the order of the export. The null cell is the expiry date, and the numbers
    // are doubles as a workbook holds them.
    const QVariantList row{"DEMO", "ITEM001", "P1", "A-01", "WH01", "L1", "A", "CTN", 5.0, "11-01-1-01", "Widget",
                           QVariant(), 17.0, "moved"};
    const QString good = dir.filePath(QStringLiteral("moves.xlsx"));
    ASSERT_TRUE(writeWorkbook(good, {headings, row}));
    const QString empty = dir.filePath(QStringLiteral("empty.xlsx"));
    ASSERT_TRUE(writeWorkbook(empty, {headings}));
    // The call is not a plain copy of the row. The new warehouse WH02 goes in after the fourth
    // cell, the eleventh cell (Widget) is left out, and the user is added at the end, so 14 cells
    // become 15 arguments. Numbers go as texts without decimals, 5.0 as '5'.
    const QString importCall = QStringLiteral(
        "whse_move_import  N'DEMO' ,  N'ITEM001' ,  N'P1' ,  N'A-01' ,  N'WH02' ,  N'WH01' ,  N'L1' ,  N'A' ,  N'CTN' ,"
        "  N'5' ,  N'11-01-1-01' , NULL ,  N'17' ,  N'moved' ,  N'ADMIN'");
    const QString updateCall = QStringLiteral("whse_move_update  N'DEMO',  N'WH02',  N'ADMIN'");
    // `calls` lists the warehouse-move calls expected, in order. The missing file and the workbook
    // with headings alone expect none, and the refused row expects its import but no update after
    // it.
    const struct {
        QString file;
        bool refused;
        QStringList calls;
    } cases[] = {
        {good, false, {importCall, updateCall}},
        {dir.filePath(QStringLiteral("missing.xlsx")), false, {}},
        {empty, false, {}},
        {good, true, {importCall}},
    };
    for (const auto& c : cases) {
        // The answer is set anew for each case, so the refusal of one does not carry over to
        // another.
        db.on(QStringLiteral("whse_move_import"),
              c.refused ? Response::failure(50000, QStringLiteral("The row's first column and the user are required."))
                        : Response::status(0));
        db.on(QStringLiteral("whse_move_update"), Response::status(0, "1 stock line(s) of client DEMO moved to warehouse WH02."));
        child<controls::TextBox>(screen, "txtExcelFile")->setText(c.file);
        db.clearCalls();
        ui().clear();
        screen->cmdUpdate_Click();
        // Keeps only the two warehouse-move procedures, so other calls the screen may make do not
        // disturb the comparison.
        QStringList calls = db.texts().filter(QStringLiteral("whse_move_"));
        EXPECT_EQ(calls, c.calls) << c.file.toStdString();
        // Two calls mean import and update both ran. With fewer, something stopped the move, and
        // the user has to be told.
        if (c.calls.size() != 2)
            EXPECT_FALSE(ui().messages().isEmpty()) << "the failure is said";
    }
}

// Runs the same screen and procedures against a real database, so the checks read the stock tables
// and not call texts.
class WarehouseMoveServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        testsupport::ServerTest::SetUp();
        // The base set-up can skip or fail the test, but that only ends its own function. Without
        // this return the lines below would go on and use an installation that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(work.isValid());
        // Files written by the screen go to a temporary folder, which is removed together with the
        // fixture.
        platform::setUserFilesFolder(work.path());
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_oLogin->m_dataPath = work.path();
        g_sCurrentClient = QStringLiteral("DEMO");
        // An empty list makes the test independent of the printers on the machine. TearDown()
        // passes std::nullopt, which takes the override away again, and that is not the same as an
        // empty list.
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
        // Held by the fixture for the whole test, because the export goes through the report code.
        runner = reports::createReportRunner();
        testsupport::scriptedLookups().install();
        // Two lines of the client to move, and one of another client that stays.
        for (const char* row : {"('DEMO', 'ITEM001', 'WH01', 'MV-01', 'PMV10', 7, 0)",
                                "('DEMO', 'ITEM002', 'WH01', 'MV-02', 'PMV20', 3, 0)",
                                "('DEMO', 'ITEM002', 'WH01', 'MV-03', 'PMV30', 2, 1)"})
            sql(QByteArray("INSERT INTO stock (client, item, warehouse, location, pallet, qty, qty_reserved) VALUES ")
                + row);
    }
    void TearDown() override
    {
        // Events still waiting are handled while the registry and the runner exist; both are taken
        // away right after.
        flushEvents();
        forms::resetRegistry();
        runner.reset();
        platform::report::setInstalledPrintersForTests(std::nullopt);
        g_sCurrentClient.clear();
        testsupport::ServerTest::TearDown();
    }
    QVariant scalar(const QByteArray& statement) { return installation_->scalar(statement); }
    // A failed ASSERT leaves only this function and not its caller, so the calling code goes on
    // after the failure is recorded.
    void sql(const QByteArray& statement) { ASSERT_TRUE(installation_->exec(statement)) << statement.constData(); }
    qint64 lineOf(const char* pallet)
    {
        // Looks the line up by the stored pallet. If there is no such line the result is 0 and not
        // an error.
        return scalar(QByteArray("SELECT stock_id FROM stock WHERE pallet = '") + pallet + "'").toLongLong();
    }
    // Stages one workbook row for ADMIN and the new warehouse `to`.
    void stage(const QStringList& cells, const QString& to = QStringLiteral("WH02"))
    {
        QStringList args;
        // Builds the same arguments as the screen's import: `to` goes in before cell 4, the old
        // warehouse, and cell 10, the description, is left out. With the user added at the end
        // that makes 15 arguments, and a change to the import's arguments has to be made here too.
        for (int i = 0; i < 14; ++i) {
            if (i == 4)
                args << Sql_Value(to, QStringLiteral("C"));
            if (i != 10)
                args << Sql_Value(cells.value(i), QStringLiteral("C"));
        }
        args << Sql_Value(QStringLiteral("ADMIN"), QStringLiteral("C"));
        // Staging must succeed even for rows that are wrong in content, because the refusals under
        // test come from the update and not from the import.
        ASSERT_EQ(firstRow(QStringLiteral("whse_move_import ") + args.join(QStringLiteral(", "))).value("sqlstatus").toInt(), 0);
    }

    QTemporaryDir work;
    std::unique_ptr<ReportClass> runner;
};

// Export, edit, import: the exported workbook holds the client's lines in the fourteen
// columns; the line given a new location moves to the new warehouse, the others stay.
TEST_P(WarehouseMoveServerTest, ExportEditImportMovesTheStock)
{
    frmMiscTool* screen = openOnTool(QStringLiteral("WAREHOUSE_MOVE"));
    auto* file = child<controls::TextBox>(screen, "txtExcelFile");
    // The name is given with the ending .xls on purpose: the export writes an .xlsx file and puts
    // the changed name back in the box, which is checked below.
    file->setText(work.filePath(QStringLiteral("moves.xls")));
    screen->cmdUpdate2_Click();
    EXPECT_TRUE(testsupport::scriptedUi().prompts().isEmpty())
        << testsupport::scriptedUi().prompts().join(u'\n').toStdString();
    ASSERT_EQ(file->Text(), work.filePath(QStringLiteral("moves.xlsx"))) << "the box names the file written";
    platform::xlsx::Workbook book;
    QString error;
    ASSERT_TRUE(platform::xlsx::readWorkbook(file->Text(), &book, &error)) << error.toStdString();
    const platform::xlsx::Rows& rows = book.sheets.first().rows;
    QStringList headings;
    // Reads one column more than the export has. The empty fifteenth heading shows that nothing
    // follows Remarks.
    for (int c = 0; c < 15; ++c)
        headings << rows.cell(0, c).toString();
    EXPECT_EQ(headings, (QStringList{"Client", "Item", "Pallet", "Location", "Warehouse", "Lot No", "Grade", "UOM",
                                     "Qty", "New Location", "Description", "Expiry Date", "Line No", "Remarks", ""}));
    QList<QVariantList> edited;
    int found = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QVariantList row = rows.at(r);
        // A row read back can be shorter than fourteen cells when its last ones are blank. Without
        // the filling, row[9] and row[13] below could reach past its end.
        while (row.size() < 14)
            row << QVariant();
        // Row 0 is the headings, which are copied unchanged so that the file keeps its shape for
        // the import.
        if (r > 0) {
            EXPECT_EQ(row.value(0).toString(), QStringLiteral("DEMO"));
            // The workbook shows the pallet as the user knows it: PMV10 stored is PMV1.
            if (row.value(2).toString() == u"PMV1") {
                ++found;
                // Line No is the stock_id of the line, and through it the update finds the stock
                // again.
                EXPECT_EQ(row.value(12).toLongLong(), lineOf("PMV10"));
                EXPECT_EQ(row.value(8).toDouble(), 7.0);
                // Cells 9 and 13 are New Location and Remarks. Lines without a new location are
                // imported too but stay where they are, which is why the update reports one line.
                row[9] = QStringLiteral("11-01-1-01");
                row[13] = QStringLiteral("Moved with the move");
            }
        }
        edited << row;
    }
    // Checked before the file is overwritten: without the edited line the import would have
    // nothing to move, and the later failures would be harder to read.
    ASSERT_EQ(found, 1);
    ASSERT_TRUE(writeWorkbook(file->Text(), edited));

    child<controls::ComboBox>(screen, "cboNewWhse")->setText(QStringLiteral("WH02"));
    // Clears the messages so that the last one read below belongs to this update.
    testsupport::scriptedUi().clear();
    screen->cmdUpdate_Click();
    ASSERT_FALSE(testsupport::scriptedUi().messages().isEmpty());
    EXPECT_TRUE(testsupport::scriptedUi().messages().last().prompt.startsWith(
        QStringLiteral("1 stock line(s) of client DEMO moved to warehouse WH02.")))
        << testsupport::scriptedUi().messages().last().prompt.toStdString();
    // Warehouse and location are read as one text, so both must have changed together on the same
    // line.
    EXPECT_EQ(scalar("SELECT warehouse || ' ' || location FROM stock WHERE pallet = 'PMV10'").toString(),
              QStringLiteral("WH02 11-01-1-01"));
    EXPECT_EQ(scalar("SELECT warehouse FROM stock WHERE pallet = 'PMV20'").toString(), QStringLiteral("WH01"));
    // The remark typed into the workbook ends up on the movement record, which shows that the cell
    // is carried through import and update.
    EXPECT_EQ(scalar("SELECT remark FROM stock_movement WHERE movement_type = 'WAREHOUSE MOVE'").toString(),
              QStringLiteral("Moved with the move"));
    EXPECT_EQ(scalar("SELECT count(*) FROM whse_move_import").toInt(), 0) << "the imported rows used up";
}

// Each refusal names its row and moves nothing, not even the good rows beside it; the
// imported rows are used up, so a second update has nothing to apply.
TEST_P(WarehouseMoveServerTest, RefusalsMoveNothing)
{
    // The line numbers are read from the database, since the stock_id is given by the engine and
    // cannot be written down beforehand.
    const QString good10 = QString::number(lineOf("PMV10"));
    const QString line20 = QString::number(lineOf("PMV20"));
    // This line was inserted with one unit reserved, which is what the "is booked" case needs.
    const QString line30 = QString::number(lineOf("PMV30"));
    // Builds the fourteen cells in the workbook's order. Pallet, lot, grade and unit stay blank,
    // so the line number in cell 12 identifies the stock, and item, location and quantity are what
    // the update compares with it.
    const auto row = [](const QString& item, const QString& location, const QString& qty, const QString& to,
                        const QString& line, const QString& client = QStringLiteral("DEMO")) {
        return QStringList{client, item, QString(), location, QStringLiteral("WH01"), QString(), QString(), QString(),
                           qty, to, QString(), QString(), line, QString()};
    };
    const struct {
        // Each case differs from the stock in one respect. PMV20 holds 3 of ITEM002 at MV-02, so a
        // quantity of 4, the location MV-09 or the item ITEM001 is refused. In the case with line
        // "x" the first row is good, and it must stay too because the second fails.
        QList<QStringList> rows;
        const char* refusal;
    } cases[] = {
        {{row("ITEM002", "MV-02", "4", "11-01-1-01", line20)}, "holds 3 now, not 4"},
        {{row("ITEM002", "MV-03", "2", "11-01-1-01", line30)}, "is booked"},
        {{row("ITEM002", "MV-02", "3", "NO-SUCH", line20)}, "NO-SUCH is no location of warehouse WH02"},
        {{row("ITEM002", "MV-09", "3", "11-01-1-01", line20)}, "has moved since the export"},
        {{row("ITEM001", "MV-02", "3", "11-01-1-01", line20)}, "holds item ITEM002"},
        {{row("ITEM002", "MV-02", "3", "11-01-1-01", line20), row("ITEM002", "MV-02", "3", "11-01-1-02", line20)},
         "is on row 1 already"},
        {{row("ITEM001", "MV-01", "7", "11-01-1-01", good10), row("ITEM002", "MV-02", "3", "11-01-1-01", "x")},
         "Row 2: line x is no stock line number"},
        {{row("ITEM001", "MV-01", "7", "11-01-1-01", good10, QStringLiteral("ACME"))}, "client ACME is not DEMO"},
    };
    const QString update = QStringLiteral("whse_move_update  N'DEMO',  N'WH02',  N'ADMIN'");
    for (const auto& c : cases) {
        for (const QStringList& r : c.rows)
            stage(r);
        const QVariantMap answer = firstRow(update);
        // The update refuses by its answer, status -1 with a message, and not by a database error.
        EXPECT_EQ(answer.value("sqlstatus").toInt(), -1) << c.refusal;
        EXPECT_TRUE(answer.value("sqlmsg").toString().contains(QLatin1String(c.refusal)))
            << answer.value("sqlmsg").toString().toStdString();
        // Nothing has moved after any case, and so the following cases can use the same three
        // lines again.
        EXPECT_EQ(scalar("SELECT count(*) FROM stock WHERE warehouse = 'WH02' AND pallet LIKE 'PMV%'").toInt(), 0);
        EXPECT_EQ(scalar("SELECT count(*) FROM whse_move_import").toInt(), 0) << c.refusal;
    }
    EXPECT_EQ(firstRow(update).value("sqlmsg").toString(),
              QStringLiteral("No warehouse-move rows are imported: import the workbook first."));
    // A row without a new location stays; the rest go.
    stage(row("ITEM001", "MV-01", "7", "11-01-1-02", good10));
    stage(row("ITEM002", "MV-02", "3", QString(), line20));
    const QVariantMap done = firstRow(update);
    EXPECT_EQ(done.value("sqlstatus").toInt(), 0) << done.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(done.value("sqlmsg2").toString(), QStringLiteral("1 row(s) without a new location stay where they are."));
    // The location -02 is used only here, so it can only come from this update.
    EXPECT_EQ(scalar("SELECT location FROM stock WHERE pallet = 'PMV10'").toString(), QStringLiteral("11-01-1-02"));
    // Exactly one movement: the refused updates above recorded none, and the row without a new
    // location adds none either.
    EXPECT_EQ(scalar("SELECT count(*) FROM stock_movement WHERE movement_type = 'WAREHOUSE MOVE'").toInt(), 1);
    // A blank client or warehouse is refused before anything is read.
    EXPECT_EQ(firstRow(QStringLiteral("whse_move_update NULL,  N'WH02',  N'ADMIN'")).value("sqlmsg").toString(),
              QStringLiteral("Please specify Client."));
    EXPECT_EQ(firstRow(QStringLiteral("whse_move_update  N'DEMO',  N'NOWH',  N'ADMIN'")).value("sqlmsg").toString(),
              QStringLiteral("Warehouse NOWH does not exist."));
}

// The TEST_P bodies run only through this line, once per engine. A new TEST_P of this class is
// taken in without a change here.
TORVEKA_ON_BOTH_ENGINES(WarehouseMoveServerTest);

} // namespace
