// The workbook writer and reader: values keep their kinds through a round trip; sheet
// names are made valid; what is not a workbook is refused.

#include "platform/Xlsx.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::xlsx;

// Writes a small workbook into a temporary folder and reads it back, gives the reader and the
// writer files they must refuse, and checks column letters in both directions. The writer puts a
// cell on the sheet added last, so the order of addSheet and write calls decides where a value
// lands. Rows and columns count from 0 when writing and when reading.
TEST(Xlsx, ValuesKeepTheirKindsThroughARoundTrip)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    Writer w;
    ASSERT_TRUE(w.open(file));
    EXPECT_EQ(w.addSheet(QStringLiteral("Stock")), QStringLiteral("Stock"));
    CellFormat bold;
    bold.bold = true;
    w.write(0, 0, QStringLiteral("Item"), bold);
    w.write(0, 1, QStringLiteral("Qty"), bold);
    w.write(1, 0, QStringLiteral("ITEM001 <&> \"quoted\" ünïcode"));
    w.write(1, 1, 480);
    w.write(1, 2, 12.345);
    w.write(1, 3, QDate(2027, 6, 30));
    w.write(1, 4, QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    w.write(1, 5, true);
    // A null value still takes its column: the text written after it must come back from column 7,
    // not slide into 6.
    w.write(1, 6, QVariant());
    w.write(1, 7, QStringLiteral("after a gap"));
    CellFormat money;
    money.numberFormat = QStringLiteral("#,##0.00");
    w.write(2, 1, 1234.5, money);
    EXPECT_EQ(w.addSheet(QStringLiteral("a/b:c?")), QStringLiteral("a_b_c_"));
    EXPECT_EQ(w.addSheet(QStringLiteral("Stock")), QStringLiteral("Stock (2)"));
    // Column 27 is AB and row 4 is the fifth row, hence the text AB5. It lands on Stock (2), the
    // sheet added just before.
    w.write(4, 27, QStringLiteral("AB5"));
    ASSERT_TRUE(w.close()) << w.errorString().toStdString();

    Workbook book;
    QString error;
    ASSERT_TRUE(readWorkbook(file, &book, &error)) << error.toStdString();
    ASSERT_EQ(book.sheets.size(), 3);
    const Sheet& s = book.sheets[0];
    EXPECT_EQ(s.cell(0, 0), QVariant(QStringLiteral("Item")));
    EXPECT_EQ(s.cell(1, 0).toString(), QStringLiteral("ITEM001 <&> \"quoted\" ünïcode"));
    EXPECT_EQ(s.cell(1, 1).toDouble(), 480);
    EXPECT_DOUBLE_EQ(s.cell(1, 2).toDouble(), 12.345);
    // The type is checked apart from the value, because toDate would also convert a QDateTime at
    // midnight and hide a lost kind.
    EXPECT_EQ(s.cell(1, 3).typeId(), QMetaType::QDate);
    EXPECT_EQ(s.cell(1, 3).toDate(), QDate(2027, 6, 30));
    EXPECT_EQ(s.cell(1, 4).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_EQ(s.cell(1, 5), QVariant(true));
    EXPECT_TRUE(s.cell(1, 6).isNull());
    EXPECT_EQ(s.cell(1, 7).toString(), QStringLiteral("after a gap"));
    EXPECT_EQ(s.cell(2, 1).toDouble(), 1234.5);
    // The name was written as Stock (2), so this lookup also shows that letter case does not
    // matter.
    EXPECT_EQ(book.sheet(QStringLiteral("STOCK (2)"))->cell(4, 27).toString(), QStringLiteral("AB5"));
    EXPECT_EQ(book.sheet(QStringLiteral("missing")), nullptr);
}

TEST(Xlsx, RefusesWhatIsNotAWorkbook)
{
    QTemporaryDir dir;
    Workbook book;
    QString error;
    EXPECT_FALSE(readWorkbook(dir.filePath(QStringLiteral("none.xlsx")), &book, &error));
    EXPECT_FALSE(error.isEmpty());

    QFile text(dir.filePath(QStringLiteral("text.xlsx")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Item,Qty\nA,1\n");
    text.close();
    EXPECT_FALSE(readWorkbook(text.fileName(), &book, &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder that does not exist: the writer says so at close.
    Writer w;
    // open returns true even for this path, so a caller has to check close to know whether the
    // file was written.
    ASSERT_TRUE(w.open(dir.filePath(QStringLiteral("no/such/folder/x.xlsx"))));
    w.write(0, 0, 1);
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.errorString().isEmpty());
}

TEST(Xlsx, ColumnLetters)
{
    // The pairs sit where the letters grow in number. There is no zero digit, so AA is 1 * 26 + 1
    // - 1 = 26 and ZZ is 26 * 26 + 26 - 1 = 701. XFD, 16383, is the last column an xlsx sheet can
    // have.
    const std::pair<int, const char*> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& [number, letters] : cases) {
        EXPECT_EQ(columnName(number), QString::fromLatin1(letters));
        EXPECT_EQ(columnNumber(QString::fromLatin1(letters)), number);
    }
    EXPECT_EQ(columnNumber(QStringLiteral("A1")), -1);
    EXPECT_EQ(columnNumber(QString()), -1);
}
