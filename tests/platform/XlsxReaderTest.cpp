// The spreadsheet reader against crafted files: a sparse sheet costs its cells and not
// its extent, a file beyond the limits is refused with a message that says which, and a
// malformed or damaged file is refused rather than read in part.

#include "platform/Xlsx.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <malloc.h>
#include <zip.h>

using namespace platform::xlsx;

namespace {

using Parts = QList<std::pair<QString, QByteArray>>;

// Writes a zip archive of `parts`, deflated.
bool writeZip(const QString& path, const Parts& parts)
{
    // APPEND_STATUS_CREATE starts the archive anew, so a test that writes several cases to the
    // same path reads only the latest one.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    // Once a step fails, the && chain skips the remaining zip calls, and the failure carries
    // through to the result.
    bool ok = true;
    for (const auto& [name, data] : parts) {
        ok = ok && zipOpenNewFileInZip(zip, name.toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, Z_BEST_COMPRESSION) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands on the left of && so that it runs even after a failed part: it writes the
    // archive's directory and releases the handle.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// A workbook of one sheet "Data" whose <sheetData> is `rows`, with `shared` as its
// shared texts when given.
Parts workbook(const QByteArray& rows, const QStringList& shared = {})
{
    // The workbook part must stay first, because sheets() edits it as parts[0].
    Parts parts{
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows
             + "</sheetData></worksheet>"},
    };
    // Cells refer to shared texts by their position in this list, from 0. The texts go into the
    // XML unescaped, so they must not hold & or <.
    if (!shared.isEmpty()) {
        QByteArray sst = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
        for (const QString& s : shared)
            sst += "<si><t>" + s.toUtf8() + "</t></si>";
        parts.append({"xl/sharedStrings.xml", sst + "</sst>"});
    }
    return parts;
}

// A workbook listing `count` sheets, none of which the archive holds.
Parts sheets(int count)
{
    Parts parts = workbook({});
    QByteArray list;
    for (int i = 1; i <= count; ++i)
        list += "<sheet name=\"S" + QByteArray::number(i) + "\" sheetId=\"" + QByteArray::number(i) + "\"/>";
    // The text to replace must match the sheet element in workbook() to the letter; otherwise
    // nothing is replaced and the workbook keeps its single sheet. The listed sheets carry no
    // r:id, so they lead to no part.
    parts[0].second.replace(R"(<sheet name="Data" sheetId="1" r:id="rId1"/>)", list);
    return parts;
}

// `count` rows, each with one number in column XFD: what a row padded to its last cell
// would turn into `count` times 16,384 cells.
QByteArray sparseRows(int count)
{
    // The value equals the row number: row 2 becomes a cell XFD2 holding 2. Counted from 0, row 41
    // therefore holds 42, which the sparse-sheet test looks for.
    QByteArray rows;
    for (int r = 1; r <= count; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) + "\"><v>"
              + QByteArray::number(r) + "</v></c></row>";
    return rows;
}

// One row of `count` cells holding 0, 1, 2 and so on. The cells carry no reference, so their
// columns follow from their order alone.
QByteArray numberCells(int count)
{
    QByteArray cells = "<row r=\"1\">";
    for (int c = 0; c < count; ++c)
        cells += "<c><v>" + QByteArray::number(c) + "</v></c>";
    return cells + "</row>";
}

// With t="s" the value is an index into the shared texts: textCells(3) refers to texts 0, 1 and 2,
// so the workbook needs at least three of them.
QByteArray textCells(int count)
{
    QByteArray cells = "<row r=\"1\">";
    for (int c = 0; c < count; ++c)
        cells += "<c t=\"s\"><v>" + QByteArray::number(c) + "</v></c>";
    return cells + "</row>";
}

class XlsxReader : public ::testing::Test {
protected:
    // Without a name, each call overwrites the test's earlier book. The write is checked with
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    QString file(const Parts& parts, const char* name = "book.xlsx")
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(writeZip(path, parts));
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(XlsxReader, ASparseSheetCostsItsCellsNotItsExtent)
{
    const int count = 2000;
    const QString path = file(workbook(sparseRows(count)));
    // The sheet is about 100 KB of very repetitive XML, which deflates to a fraction of that. A
    // small file can thus describe a huge extent.
    EXPECT_LT(QFile(path).size(), 20 * 1024);

    Workbook book;
    QString error;
    // Both readings give the heap bytes in use at that moment, so the difference is what the
    // workbook still holds after the read, not the peak during it.
    const size_t before = mallinfo2().uordblks;
    ASSERT_TRUE(readWorkbook(path, &book, &error)) << error.toStdString();
    const size_t grown = mallinfo2().uordblks - before;
    // Padded rows would take count x 16,384 values, a gigabyte; the cells themselves
    // take well under a megabyte.
    EXPECT_LT(grown, size_t(16) << 20);

    // value(0) returns a copy of the sheet; binding a reference to its member keeps that copy
    // alive until the end of the test.
    const Rows& rows = book.sheets.value(0).rows;
    EXPECT_EQ(rows.cells().size(), count);
    EXPECT_EQ(rows.size(), count);
    // Rows and columns count from 0 here: XFD is column 24 x 676 + 6 x 26 + 4 = 16,384, hence
    // index 16383. The neighbouring empty cell and the row past the end both answer with a null
    // value.
    EXPECT_EQ(book.sheets[0].cell(count - 1, 16383), QVariant(double(count)));
    EXPECT_TRUE(book.sheets[0].cell(count - 1, 16382).isNull());
    EXPECT_TRUE(book.sheets[0].cell(count, 16383).isNull());
    // A row asked for as a list is still as long as its last cell.
    const QVariantList row = rows[41];
    ASSERT_EQ(row.size(), 16384);
    EXPECT_EQ(row.last(), QVariant(42.0));
    EXPECT_TRUE(row.first().isNull());
}

TEST_F(XlsxReader, AFileBeyondTheLimitsIsRefusedWithItsReason)
{
    // Limits that a case leaves out keep their defaults, so each case tightens just the one it is
    // about.
    struct Case {
        const char* what;
        Parts parts;
        ReadLimits limits;
        const char* message; // empty: read
    };
    const QStringList texts{"a", "b", "c"};
    // A count equal to the limit is still read; one more is refused. Empty cells count too, or
    // eleven of them would pass a limit of ten. The 200 number cells come to 3,307 bytes of XML
    // before the sheet's wrapping, above both byte limits; the message gives 2048 as 2 KiB but
    // 1000 in plain bytes.
    const Case cases[] = {
        {"cells at the limit", workbook(numberCells(10)), {.cells = 10}, ""},
        {"a cell over the limit", workbook(numberCells(11)), {.cells = 10}, "it holds more than 10 cells"},
        {"empty cells count", workbook("<row>" + QByteArray("<c/>").repeated(11) + "</row>"), {.cells = 10},
         "it holds more than 10 cells"},
        {"shared texts at the limit", workbook(textCells(3), texts), {.sharedStrings = 3}, ""},
        {"a shared text over the limit", workbook(textCells(3), texts), {.sharedStrings = 2},
         "it holds more than 2 shared texts"},
        {"parts that unpack to more than the limit", workbook(numberCells(200)), {.unpackedBytes = 1000},
         "it unpacks to more than 1000 bytes"},
        {"parts that unpack to more than a round limit", workbook(numberCells(200)), {.unpackedBytes = 2048},
         "it unpacks to more than 2 KiB"},
        {"sheets over the limit", sheets(10001), {}, "it holds more than 10,000 sheets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(c.parts);
        Workbook book;
        QString error;
        const bool read = readWorkbook(path, &book, &error, c.limits);
        if (!*c.message) {
            EXPECT_TRUE(read) << error.toStdString();
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("The file %1 is too large to read: %2.").arg(path, QLatin1String(c.message)).toStdString());
        // A refusal must leave the caller's workbook empty, with no sheets from before the limit
        // was hit.
        EXPECT_TRUE(book.sheets.isEmpty());
    }
}

TEST_F(XlsxReader, AMalformedOrDamagedFileIsRefusedNotReadInPart)
{
    struct Case {
        const char* what;
        QByteArray rows;
        const char* message;
    };
    // An element without a reference takes the place after the one before it. The cell after XFD1
    // would be column 16,385 and the row after 1048576 would be row 1,048,577, so both overflow
    // without naming a bad place. The last case lacks its closing </c>.
    const Case cases[] = {
        {"a cell beyond column XFD", "<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>",
         "a cell lies beyond column XFD"},
        {"a row below the last row", "<row r=\"1048576\"/><row><c><v>1</v></c></row>",
         "a row lies below row 1,048,576"},
        {"a sheet that is not well-formed", "<row><c><v>1</v></row>", "xl/worksheets/sheet1.xml, line 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(workbook(c.rows));
        Workbook book;
        QString error;
        EXPECT_FALSE(readWorkbook(path, &book, &error));
        // Only the start is compared, since the XML parser's own wording follows the line number.
        EXPECT_TRUE(error.startsWith(QStringLiteral("The file %1 is not a valid workbook: %2").arg(path, QLatin1String(c.message))))
            << error.toStdString();
    }

    // A sheet whose packed bytes were damaged on the way.
    const QByteArray rows = numberCells(500);
    const QString path = file(workbook(rows));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The first match is the name in the part's local header, as the archive's directory comes at
    // the end. The name is 24 characters long and the packed data follows it, so 40 lands 16 bytes
    // into that data.
    const qsizetype at = bytes.indexOf("xl/worksheets/sheet1.xml") + 40;
    // XOR with a nonzero value changes every one of the 16 bytes, while the length stays the same
    // and the headers remain readable.
    for (qsizetype i = at; i < at + 16; ++i)
        bytes[i] = char(bytes[i] ^ 0x5a);
    // readAll left the position at the end; without the seek the damaged bytes would be appended
    // after the intact archive.
    f.seek(0);
    f.write(bytes);
    f.close();
    Workbook book;
    QString error;
    EXPECT_FALSE(readWorkbook(path, &book, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The file %1 is not a valid workbook: xl/worksheets/sheet1.xml").arg(path)))
        << error.toStdString();
}

TEST_F(XlsxReader, CellsOutOfOrderAreSortedAndTheLastOfTwinsCounts)
{
    // Row 2 comes before row 1 and appears twice, with C2 ahead of A2. A2 is first 1 and then 7,
    // and the 7 must win while C2 from the earlier element stays.
    const QString path = file(workbook("<row r=\"2\"><c r=\"C2\"><v>3</v></c><c r=\"A2\"><v>1</v></c></row>"
                                       "<row r=\"1\"><c r=\"B1\"><v>9</v></c></row>"
                                       "<row r=\"2\"><c r=\"A2\"><v>7</v></c></row>"));
    Workbook book;
    ASSERT_TRUE(readWorkbook(path, &book));
    const Rows& rows = book.sheets.value(0).rows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QVariantList{QVariant(), 9.0}));
    EXPECT_EQ(rows[1], (QVariantList{7.0, QVariant(), 3.0}));
    // Iterating must give the same lists in the same order as indexing.
    QList<QVariantList> listed;
    for (const QVariantList& row : rows)
        listed.append(row);
    EXPECT_EQ(listed, (QList<QVariantList>{rows[0], rows[1]}));
}

TEST(XlsxRows, SettingAndEmptyingCells)
{
    Rows rows;
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(rows.size(), 0);
    EXPECT_TRUE(rows.last().isEmpty());
    rows.set(3, 2, "c");
    rows.set(0, 1, "a");
    rows.set(3, 0, "b");
    // A negative row is dropped silently, so the counts below do not include it.
    rows.set(-1, 0, "ignored");
    // The size is the last occupied row plus one, 3 + 1 = 4, although only rows 0 and 3 hold
    // cells.
    EXPECT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.cells().size(), 3);
    EXPECT_EQ(rows.last(), (QVariantList{"b", QVariant(), "c"}));
    EXPECT_TRUE(rows[1].isEmpty());
    // Setting a null value removes the cell. Row 3 then ends at column 0, so its list shrinks from
    // three entries to one.
    rows.set(3, 2, QVariant());
    EXPECT_EQ(rows.last(), QVariantList{"b"});
    rows.set(3, 0, "B");
    EXPECT_EQ(rows.cell(3, 0), QVariant("B"));
    // With row 3 emptied, the last occupied row is row 0, and the size falls from 4 to 1 because
    // rows 1 and 2 never held a cell.
    rows.set(3, 0, QVariant());
    EXPECT_EQ(rows.size(), 1);
}
