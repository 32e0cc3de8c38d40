// The interface utilities: colour texts, the message-centre entry, viewing a file, and
// the warehouse-move workbook in both formats (and refused when damaged or too large).

#include "interfaces/ProcedureInterface.h"
#include "platform/Xls.h"
#include "tests/interfaces/InterfacesFixture.h"

#include <QProcess>

using namespace ifctest;

namespace {

// Gives the text "['H1','H2',...,'H15']", a heading row in the list syntax makeXls takes. Its
// fifteen columns match the widest data row below, four named cells and the numbers 5 to 15.
QString header14()
{
    QStringList h;
    for (int i = 1; i <= 15; ++i)
        h << QStringLiteral("'H%1'").arg(i);
    return u'[' + h.join(u',') + u']';
}

} // namespace

TEST(RgbFromText, ColourValues)
{
    bool ok = false;
    // The first number goes in the lowest byte, the second is multiplied by 256 and the third by
    // 65536, so 183, 222, 232 gives 15261367. Blanks after the commas make no difference, as the
    // next call shows.
    EXPECT_EQ(Rgb_From_Text(QStringLiteral("183, 222, 232"), &ok).toLongLong(), 183 + 256 * 222 + 65536 * 232);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Rgb_From_Text(QStringLiteral("183,222,232")).toLongLong(), 183 + 256 * 222 + 65536 * 232);
    // A part above 255 is cut down to 255 and not refused: 300, 0, 1 gives 255 + 0 + 65536 =
    // 65791.
    EXPECT_EQ(Rgb_From_Text(QStringLiteral("300, 0, 1")).toLongLong(), 255 + 65536);
    EXPECT_FALSE(Rgb_From_Text(QStringLiteral("  ")).isValid());
    // Too few parts, too many, letters, a fraction and a negative number: these are refused
    // outright, unlike a part that is too large. Both signs of refusal are checked, the invalid
    // value and the flag.
    for (const char* bad : {"1,2", "1,2,3,4", "a,b,c", "1.5,2,3", "-1,0,0"}) {
        EXPECT_FALSE(Rgb_From_Text(QString::fromLatin1(bad), &ok).isValid()) << bad;
        EXPECT_FALSE(ok) << bad;
    }
}

TEST_F(InterfacesTest, MessageCentreEntryGoesToTheUserWhenNoRecipientIsGiven)
{
    // A recipient of blanks counts as none. The call writes the name it used back into this
    // variable, so it must be a variable of its own and not a literal.
    QString recipient = QStringLiteral(" ");
    Msg_Center_Update(QStringLiteral("UPLOAD"), QStringLiteral("Failed it's"), recipient);
    EXPECT_EQ(recipient, QStringLiteral("ADMIN"));
    Msg_Center_Update(QStringLiteral("ALERT"), QStringLiteral("x"), QStringLiteral("CLERK"));
    // The arguments are recipient, kind, message and user. The apostrophe of "it's" is doubled
    // because the text stands inside an SQL literal. The last argument stays ADMIN even when the
    // entry goes to CLERK.
    EXPECT_EQ(db.texts(), (QStringList{QStringLiteral("msg_center_update  N'ADMIN',  N'UPLOAD',  N'Failed it''s',  N'ADMIN'"),
                                       QStringLiteral("msg_center_update  N'CLERK',  N'ALERT',  N'x',  N'ADMIN'")}));
}

TEST_F(InterfacesTest, ViewingAFileHandsThePathOverAsOneArgument)
{
    // A blank and an ampersand would split or end the argument if the path went through a command
    // line; the opened URL must give back exactly this path.
    const QString file = data(QStringLiteral("with blank & more.txt"));
    writeBytes(file, "x");
    View_File_Notepad(file);
    ASSERT_EQ(ui().openedUrls().size(), 1);
    EXPECT_EQ(ui().openedUrls().first().toLocalFile(), file);
}

TEST_F(InterfacesTest, WarehouseMovesFromAnXlsWorkbook)
{
    const QString file = data(QStringLiteral("moves.xls"));
    // Below the headings stand a full row, two rows whose first cell is empty or blank, and a
    // short row. The two in the middle are skipped without ending the import, since ACME after
    // them is still sent.
    ASSERT_TRUE(makeXls(file, QStringLiteral("[%1, ['DEMO','ITEM001','P1','A-01'] + [str(i) for i in range(5, 16)],"
                                             " [None, 'skipped'], ['  ', 'blank'], ['ACME', 12.5, None, 'L']]")
                                  .arg(header14())));
    // The path is typed without an ending. The import adds ".xls" and hands the completed name
    // back through the same variable.
    QString path = data(QStringLiteral("moves"));
    Import_Whse_Move_Excel(path, QStringLiteral("Item"), QStringLiteral("WH02"));
    EXPECT_EQ(path, file);
    // The warehouse goes in after the fourth cell and the user at the end. Of the cells 5 to 15
    // the eleventh and fifteenth are not sent, so 10 is followed by 12. The number 12.5 goes as
    // text, and cells absent from the short row go as a bare NULL, not as an empty literal.
    EXPECT_EQ(db.texts(),
              (QStringList{
                  QStringLiteral("whse_move_import  N'DEMO' ,  N'ITEM001' ,  N'P1' ,  N'A-01' ,  N'WH02' ,  N'5' ,  N'6' "
                                 ",  N'7' ,  N'8' ,  N'9' ,  N'10' ,  N'12' ,  N'13' ,  N'14' ,  N'ADMIN'"),
                  QStringLiteral("whse_move_import  N'ACME' ,  N'12.5' , NULL ,  N'L' ,  N'WH02' , NULL , NULL , NULL , "
                                 "NULL , NULL , NULL , NULL , NULL , NULL ,  N'ADMIN'")}));
}

TEST_F(InterfacesTest, WarehouseMovesFromAnXlsxSavedAsXlsAndRefusedFiles)
{
    // A workbook of the newer format under the older name still reads.
    const QString file = data(QStringLiteral("moves.xls"));
    {
        platform::xlsx::Writer w;
        ASSERT_TRUE(w.open(file));
        w.addSheet(QStringLiteral("First"));
        w.write(0, 0, QStringLiteral("Client"));
        w.write(1, 0, QStringLiteral("DEMO"));
        ASSERT_TRUE(w.close());
    }
    QString path = file;
    EXPECT_TRUE(Import_Whse_Move_Excel(path, QString(), QStringLiteral("WH02")));
    // One call for the one data row; the heading row is not sent.
    EXPECT_EQ(db.count(QStringLiteral("whse_move_import  N'DEMO'")), 1);
    // A row the server does not take ends the import, and it is not reported as done.
    db.on(QStringLiteral("whse_move_import"), Response::failure(50000, QStringLiteral("The row's first column and the user are required.")));
    EXPECT_FALSE(Import_Whse_Move_Excel(path, QString(), QStringLiteral("WH02")));
    // Back to success, so that the refusal below can come only from the lack of rows.
    db.on(QStringLiteral("whse_move_import"), Response::status(0));
    // A workbook of headings alone imports nothing, and says so.
    {
        platform::xlsx::Writer w;
        ASSERT_TRUE(w.open(file));
        w.addSheet(QStringLiteral("First"));
        w.write(0, 0, QStringLiteral("Client"));
        ASSERT_TRUE(w.close());
    }
    // Drops the messages of the refused import, so the count below covers the next call alone.
    ui().clear();
    EXPECT_FALSE(Import_Whse_Move_Excel(path, QString(), QStringLiteral("WH02")));
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().contains(QStringLiteral("holds no row to import")));

    // A name ending in ".xls" or ".xlsx", in any letter case, is taken as given, any
    // other ending gains ".xls"; a missing file and a damaged one are refused by name,
    // and none of them counts as imported.
    db.clearCalls();
    const struct {
        const char* typed;
        const char* opened;
    } names[] = {{"MOVES.XLS", "MOVES.XLS"}, {"moves.xlsx", "moves.xlsx"}, {"MOVES.XLSX", "MOVES.XLSX"},
                 {"moves.csv", "moves.csv.xls"}, {"moves", "moves.xls"}};
    // No workbook stands under these paths, so the import fails each time, yet the completed name
    // still comes back in path. That lets the naming rule be checked without a file: "moves.csv"
    // becomes "moves.csv.xls".
    for (const auto& name : names) {
        path = data(QLatin1String("missing/") + QLatin1String(name.typed));
        EXPECT_FALSE(Import_Whse_Move_Excel(path, QString(), QStringLiteral("WH02"))) << name.typed;
        EXPECT_EQ(path, data(QLatin1String("missing/") + QLatin1String(name.opened)));
    }
    // Drops the messages of the five names above; the two counted below belong to the absent file
    // and the damaged one.
    ui().clear();
    path = data(QStringLiteral("NOMOVES.XLS"));
    EXPECT_FALSE(Import_Whse_Move_Excel(path, QString(), QStringLiteral("WH02")));
    // This file exists, so it gets past the check for a missing file and is refused for its
    // content.
    writeBytes(data(QStringLiteral("broken.xls")), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x'));
    path = data(QStringLiteral("broken.xls"));
    Import_Whse_Move_Excel(path, QString(), QStringLiteral("WH02"));
    // Calls were last cleared before the table of names, so this covers all seven attempts: none
    // sent a row.
    EXPECT_TRUE(db.texts().isEmpty());
    ASSERT_EQ(ui().prompts().size(), 2);
    EXPECT_TRUE(ui().prompts().at(0).contains(QStringLiteral("does not exist")));
    EXPECT_TRUE(ui().prompts().at(1).contains(QStringLiteral("is not a valid workbook")));
}

TEST_F(InterfacesTest, XlsReaderKeepsItsLimits)
{
    const QString file = data(QStringLiteral("big.xls"));
    // Fifty rows of ten cells holding r * 10 + c, so 500 cells with the values 0 to 499. The last
    // cell, row 49 and column 9, must read 499, and it reads as a double.
    ASSERT_TRUE(makeXls(file, QStringLiteral("[[r * 10 + c for c in range(10)] for r in range(50)]")));
    platform::xlsx::Workbook book;
    QString error;
    ASSERT_TRUE(platform::xls::readWorkbook(file, &book, &error)) << error.toStdString();
    ASSERT_EQ(book.sheets.size(), 2);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Moves"));
    EXPECT_EQ(book.sheets[0].cell(49, 9), QVariant(499.0));
    platform::xlsx::ReadLimits tight;
    // Below the 500 cells of the file, so the cell limit is what refuses it. The message names
    // both the file and the limit.
    tight.cells = 400;
    EXPECT_FALSE(platform::xls::readWorkbook(file, &book, &error, tight));
    EXPECT_EQ(error, QStringLiteral("The file %1 is too large to read: it holds more than 400 cells.").arg(file));
    // Restores the default cell limit first; otherwise the 400 above could refuse the file before
    // the size limit is tested. The 1024 bytes appear in the message as 1 KiB.
    tight = {};
    tight.unpackedBytes = 1024;
    EXPECT_FALSE(platform::xls::readWorkbook(file, &book, &error, tight));
    EXPECT_TRUE(error.contains(QStringLiteral("it is larger than 1 KiB"))) << error.toStdString();
}
