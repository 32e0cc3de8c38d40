// The export file writers: delimited text byte for byte by mode, header and encoding;
// workbooks read back (sheets, header style, fills, title row, split); the generic
// export's naming.

#include "framework/Globals.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Xlsx.h"
#include "tests/interfaces/InterfacesFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>
#include <QXmlStreamReader>

using namespace ifctest;

namespace {

// Drives ExportCommon, ExportEXCEL and ExportGeneric with small result tables and checks what
// reached the disk. Text exports go through exportFile, which hands back the raw bytes for an
// exact comparison. Workbooks go through write, which exports and reads the file back for names
// and values, while styles and cellStyles parse the zipped XML for fills and fonts. These two join
// on the style index: a cell reference gives the index, and the index picks an entry of the style
// list. The export globals are shared state, set just before the export that depends on them.
const QStringList kColumns{QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Note")};

// The cells are chosen for the spots where delimited text breaks: a double quote, a comma inside a
// value, an apostrophe, a fraction, nulls that must still hold their column, and a line break
// inside a field.
platform::ResultTable threeRows()
{
    return table(kColumns, {{QStringLiteral("A1"), 12, QStringLiteral("say \"hi\"")},
                            {QStringLiteral("B,2"), 1.5, QVariant()},
                            {QStringLiteral("C'3"), QVariant(), QStringLiteral("two\r\nlines")}});
}

class ExportCommonTest : public InterfacesTest {
protected:
    // Builds a new recordset for each call, because an export reads it to the end. The row count
    // goes out through result only when the caller passes a pointer.
    QByteArray exportFile(const QString& name, long header, const QString& separator,
                          const platform::ResultTable& rows = threeRows(), long* result = nullptr)
    {
        platform::Recordset rs(rows);
        const QString path = data(name);
        const long written = ExportCommon(rs, path, header, separator, QStringLiteral("Caller"));
        if (result)
            *result = written;
        // Holds for an empty table too, so a caller that wants the rows again must reposition the
        // recordset first.
        EXPECT_TRUE(rs.Eof());
        return readBytes(path);
    }
};

} // namespace

TEST(QuoteText, DoubleQuotesBecomeTwoApostrophesAndNothingElseIsEscaped)
{
    // Even a null string gives a pair of quotes, so an empty field keeps its place between two
    // separators.
    EXPECT_EQ(Quote_Text(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(Quote_Text(QStringLiteral("a\"b")), QStringLiteral("\"a''b\""));
    EXPECT_EQ(Quote_Text(QStringLiteral("x,y'z\r\n")), QStringLiteral("\"x,y'z\r\n\""));
}

TEST_F(ExportCommonTest, BytesPerModeAndHeader)
{
    // The extension picks the mode, whatever its case: csv and INI quote each field, txt runs the
    // fields together, TAB puts a tab after each field, the last one included. A header value of 1
    // or -1 writes the names in upper case, 0 leaves them out.
    struct Case {
        const char* name;
        long header;
        const char* separator;
        QByteArray expected;
    };
    // The separator counts only in the quoted modes: a blank one falls back to a comma, ";" is
    // used as given, and the "," passed for txt and TAB leaves no trace in the output.
    const QList<Case> cases{
        {"out.csv", 1, " ",
         "\"ITEM\",\"QTY\",\"NOTE\"\r\n\"A1\",\"12\",\"say ''hi''\"\r\n\"B,2\",\"1.5\",\"\"\r\n"
         "\"C'3\",\"\",\"two\r\nlines\"\r\n"},
        {"out.INI", 0, ";",
         "\"A1\";\"12\";\"say ''hi''\"\r\n\"B,2\";\"1.5\";\"\"\r\n\"C'3\";\"\";\"two\r\nlines\"\r\n"},
        {"out.txt", -1, ",", "ITEMQTYNOTE\r\nA112say \"hi\"\r\nB,21.5\r\nC'3two\r\nlines\r\n"},
        {"out.TAB", 1, ",",
         "Item\tQty\tNote\t\r\nA1\t12\tsay \"hi\"\t\r\nB,2\t1.5\t\t\r\nC'3\t\ttwo\r\nlines\t\r\n"},
    };
    for (const Case& c : cases) {
        long written = 0;
        QByteArray bytes = exportFile(QString::fromLatin1(c.name), c.header, QString::fromLatin1(c.separator),
                                      threeRows(), &written);
        QByteArray expected = c.expected;
        // The table spells the tab header as the columns are named; the writer upper-cases it as
        // in the other modes, so the expected bytes are adjusted before the comparison.
        if (QByteArray(c.name).endsWith("TAB"))
            expected.replace("Item\tQty\tNote", "ITEM\tQTY\tNOTE");
        EXPECT_EQ(bytes, expected) << c.name;
        // The count is of data rows: neither the header line nor the line break inside the last
        // value adds to it.
        EXPECT_EQ(written, 3) << c.name;
    }
    EXPECT_EQ(db.texts().last(), debugCall(QStringLiteral("ExportCommon"), QStringLiteral("Caller")));
}

TEST_F(ExportCommonTest, OneColumnIsRawWithoutHeaderAndNoRowsGiveTheHeaderOnly)
{
    // A single column is taken as a finished line: its quotes stay as they are, no quotes are
    // added, and the header is dropped although 1 asks for it. The number 7 shows that plain
    // values follow the same path.
    const platform::ResultTable one = table({QStringLiteral("Line")}, {{QStringLiteral("H|\"x\"|1")}, {7}});
    EXPECT_EQ(exportFile(QStringLiteral("one.csv"), 1, QString(), one), QByteArray("H|\"x\"|1\r\n7\r\n"));
    // Starts at a value no assertion expects, so the 0 below proves that the export's answer was
    // stored.
    long written = -5;
    EXPECT_EQ(exportFile(QStringLiteral("none.csv"), 1, QString(), table(kColumns, {}), &written),
              QByteArray("\"ITEM\",\"QTY\",\"NOTE\"\r\n"));
    EXPECT_EQ(written, 0);
    EXPECT_EQ(exportFile(QStringLiteral("none2.csv"), 0, QString(), table(kColumns, {})), QByteArray());
}

TEST_F(ExportCommonTest, EncodingFollowsTheExportFormat)
{
    // The euro sign and ü exist in Windows-1252 and Ω does not, so one row shows both a mapped and
    // an unmappable character.
    const platform::ResultTable rows = table({QStringLiteral("a"), QStringLiteral("b")},
                                             {{QStringLiteral("€ü"), QStringLiteral("Ω")}});
    // Format 0 writes one byte per character in Windows-1252: the euro sign becomes 80, ü becomes
    // FC, and Ω, which has no place there, becomes a question mark.
    g_nExportFileFormat[0] = 0;
    EXPECT_EQ(exportFile(QStringLiteral("a.txt"), 0, QString(), rows), QByteArray("\x80\xFC?\r\n"));
    // Format -2 writes UTF-8 and puts no byte order mark in front.
    g_nExportFileFormat[0] = -2;
    EXPECT_EQ(exportFile(QStringLiteral("b.txt"), 0, QString(), rows), QByteArray("€üΩ\r\n"));
    // Format -1 writes UTF-16 with the low byte first, after the mark FF FE. The euro sign,
    // U+20AC, is therefore expected as AC 20.
    g_nExportFileFormat[0] = -1;
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : QStringLiteral("€üΩ\r\n"))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    EXPECT_EQ(exportFile(QStringLiteral("c.txt"), 0, QString(), rows), utf16);
}

TEST_F(ExportCommonTest, AFileThatCannotBeOpenedAnswersTheNegatedErrorWithoutLogs)
{
    platform::Recordset rs(threeRows());
    // The folder does not exist, which is error 76. The caller gets it negated, so a failure
    // cannot be mistaken for a row count, and the user sees the positive number in the message.
    EXPECT_EQ(ExportCommon(rs, data(QStringLiteral("missing/out.csv")), 1, QString(), QStringLiteral("X")), -76);
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("76\r\nPath not found"));
    EXPECT_EQ(ui().messages().first().style, platform::vbCritical);
    // Even the debug call that a successful export leaves as its last database text is absent.
    EXPECT_TRUE(db.texts().isEmpty());
}

// The export path comes from the client's stored settings: a link or a pipe planted at its
// name is refused (-75) and nothing is written through it; a plain file of that name is
// replaced; a new file takes the user's umask.
TEST_F(ExportCommonTest, AnExportNeverWritesThroughALinkOrIntoAPipe)
{
    const QString victim = data(QStringLiteral("victim.txt"));
    writeBytes(victim, "keep me");
    ASSERT_TRUE(QFile::link(victim, data(QStringLiteral("linked.csv"))));
    // This link points at a name that does not exist. An open that followed it would create
    // planted.csv, which is what the check after the loop looks for.
    ASSERT_TRUE(QFile::link(data(QStringLiteral("planted.csv")), data(QStringLiteral("dangling.csv"))));
    // An ordinary blocking open of a pipe for writing waits for a reader, and none comes here, so
    // the refusal has to happen without such a wait.
    ASSERT_EQ(::mkfifo(QFile::encodeName(data(QStringLiteral("pipe.csv"))).constData(), 0600), 0);
    for (const char* name : {"linked.csv", "dangling.csv", "pipe.csv"}) {
        SCOPED_TRACE(name);
        platform::Recordset rs(threeRows());
        EXPECT_EQ(ExportCommon(rs, data(QLatin1String(name)), 1, QString(), QStringLiteral("X")), -75);
    }
    EXPECT_EQ(readBytes(victim), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(data(QStringLiteral("planted.csv"))));

    // The mask belongs to the whole process, so the old one is kept and put back afterwards. With
    // 027 a file asked for as 0666 ends as 0640.
    const mode_t before = ::umask(027);
    // Longer than the export that replaces it, so a file overwritten without being cut would still
    // show a run of x at its end.
    writeBytes(data(QStringLiteral("old.csv")), QByteArray(500, 'x'));
    EXPECT_FALSE(exportFile(QStringLiteral("old.csv"), 0, QString()).contains("xxx")) << "replaced";
    exportFile(QStringLiteral("new.csv"), 0, QString());
    ::umask(before);
    // Qt keeps owner, user, group and other in separate hex digits. The mask 0x0777 drops the
    // owner digit and leaves user, group and other to compare with 0640.
    EXPECT_EQ(QFileInfo(data(QStringLiteral("new.csv"))).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
}

// ---- workbooks ---------------------------------------------------------------------------

namespace {

// A part of an .xlsx file, as unzip prints it.
QByteArray part(const QString& file, const QString& name)
{
    // The -p option sends the part to standard output. If unzip cannot start or the part does not
    // exist, the result is empty, and the parsers below then return empty lists.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    unzip.waitForFinished(10000);
    return unzip.readAllStandardOutput();
}

// The styles of a workbook: for each cell style, its fill colour ("" for none) and font.
struct Style {
    // Kept as the eight-digit text of the rgb attribute, alpha first: pure red is FFFF0000.
    QString fill;
    QString font; // "name size bold"
};

QList<Style> styles(const QString& file)
{
    // Reads the part in one forward pass. Fonts and fills are collected by position, because an xf
    // refers to them by number, so both lists must be complete before cellXfs begins; the workbook
    // format puts them in that order.
    QXmlStreamReader xml(part(file, QStringLiteral("xl/styles.xml")));
    QStringList fonts;
    QStringList fills;
    QList<Style> xfs;
    // Names the list being read and stays set until another of the four lists starts. It is needed
    // because xf occurs under both cellStyleXfs and cellXfs, and only the latter is what a cell's
    // style index counts.
    QString section;
    // Built from child elements in file order: bold gives " bold", the size goes in front for "9
    // bold", and the name in front of that for "Arial 9 bold". The size has to come before the
    // name for this to work.
    QString font;
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.name().toString();
        if (xml.isStartElement()) {
            if (name == u"fonts" || name == u"fills" || name == u"cellXfs" || name == u"cellStyleXfs")
                section = name;
            else if (section == u"fonts" && name == u"font")
                font.clear();
            else if (section == u"fonts" && name == u"b")
                font += QStringLiteral(" bold");
            else if (section == u"fonts" && name == u"sz")
                font = xml.attributes().value(QStringLiteral("val")).toString() + font;
            else if (section == u"fonts" && name == u"name")
                font = xml.attributes().value(QStringLiteral("val")).toString() + u' ' + font;
            else if (section == u"fills" && name == u"fill")
                fills << QString();
            else if (section == u"fills" && name == u"fgColor")
                fills.last() = xml.attributes().value(QStringLiteral("rgb")).toString();
            else if (section == u"cellXfs" && name == u"xf")
                xfs << Style{fills.value(xml.attributes().value(QStringLiteral("fillId")).toInt()),
                             fonts.value(xml.attributes().value(QStringLiteral("fontId")).toInt())};
        } else if (xml.isEndElement() && section == u"fonts" && name == u"font") {
            // Added at the closing tag, when all the children have been seen, so the position in
            // the list equals the fontId.
            fonts << font;
        }
    }
    return xfs;
}

// The style of each cell of a sheet ("A1" -> style index).
QHash<QString, int> cellStyles(const QString& file, int sheet)
{
    // The sheet number starts at 1, unlike the index into book.sheets, so OVERALL at index 2 is
    // sheet 3 here.
    QXmlStreamReader xml(part(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QHash<QString, int> out;
    while (!xml.atEnd()) {
        // Only cells present in the XML get an entry, which lets a test tell a cell that was never
        // written from one without a fill. A cell without an s attribute gets index 0, the default
        // style.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"c")
            out.insert(xml.attributes().value(QStringLiteral("r")).toString(),
                       xml.attributes().value(QStringLiteral("s")).toInt());
    }
    return out;
}

class ExportExcelTest : public InterfacesTest {
protected:
    // The path is passed by reference because ExportEXCEL may change its extension, and the
    // reading back must use the changed name. A file that cannot be read fails the test but still
    // returns a book, so check the number of sheets before indexing.
    platform::xlsx::Workbook write(const platform::ResultTable& rows, QString& path, long* result)
    {
        platform::Recordset rs(rows);
        *result = ExportEXCEL(rs, path);
        platform::xlsx::Workbook book;
        QString error;
        EXPECT_TRUE(platform::xlsx::readWorkbook(path, &book, &error)) << error.toStdString();
        return book;
    }
    // Compared whole, with the two spaces after "from" and the lone carriage return before "By".
    // The date and time are literal, so the clock must be pinned.
    const QString title = QStringLiteral("Generate from  at 12/12/2026 14:05:09\r By ADMIN");
};

} // namespace

TEST_F(ExportExcelTest, GroupsSplitIntoSheetsAndOverallWithHeaderStyleTitleAndFills)
{
    // The last three columns steer the export and are recognised in any case. The first column
    // names the group, and the odd spacing in the colour texts must not matter.
    const platform::ResultTable rows = table(
        {QStringLiteral("Zone"), QStringLiteral("Qty"), QStringLiteral("When"), QStringLiteral("bkgdcolor"),
         QStringLiteral("GroupSplit"), QStringLiteral("GROUPSEQ")},
        {{QStringLiteral("A"), 10, QDate(2026, 1, 2), QStringLiteral("255, 0,0"), QStringLiteral("Y"), 1},
         {QStringLiteral("A"), QVariant(), QVariant(), QString(), QStringLiteral("Y"), 2},
         {QStringLiteral("B"), 2.5, QDate(2026, 1, 3), QStringLiteral("0,128 , 0"), QStringLiteral("Y"), 3}});
    QString path = data(QStringLiteral("zones.XLS"));
    long result = 0;
    const platform::xlsx::Workbook book = write(rows, path, &result);
    // Only the old extension is lengthened, in the case the caller used, and the caller's variable
    // receives the new name.
    EXPECT_EQ(path, data(QStringLiteral("zones.XLSX")));
    EXPECT_EQ(result, 4); // the header and three rows of OVERALL
    ASSERT_EQ(book.sheets.size(), 3);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("A"));
    EXPECT_EQ(book.sheets[1].name, QStringLiteral("B"));
    EXPECT_EQ(book.sheets[2].name, QStringLiteral("OVERALL"));
    // Only the data columns; the title two rows below the last data row.
    EXPECT_EQ(book.sheets[0].rows[0], (QVariantList{QStringLiteral("Zone"), QStringLiteral("Qty"), QStringLiteral("When")}));
    // Numbers come back from a workbook as doubles, so the integer 10 is compared as 10.0.
    EXPECT_EQ(book.sheets[0].rows[1], (QVariantList{QStringLiteral("A"), 10.0, QDate(2026, 1, 2)}));
    // The two nulls were not written, so the row read back ends at its last filled cell.
    EXPECT_EQ(book.sheets[0].rows[2], (QVariantList{QStringLiteral("A")}));
    EXPECT_TRUE(book.sheets[0].rows[3].isEmpty());
    // Sheet A has the header in row 0, data in rows 1 and 2, a blank row 3 and the title in row 4.
    // With one data row the title moves up to 3, and on OVERALL with three rows it moves down to
    // 5.
    EXPECT_EQ(book.sheets[0].cell(4, 0).toString(), title);
    EXPECT_EQ(book.sheets[1].rows.size(), 4);
    EXPECT_EQ(book.sheets[1].cell(3, 0).toString(), title);
    EXPECT_EQ(book.sheets[2].rows[3], (QVariantList{QStringLiteral("B"), 2.5, QDate(2026, 1, 3)}));
    EXPECT_EQ(book.sheets[2].cell(5, 0).toString(), title);

    const QList<Style> xf = styles(path);
    const QHash<QString, int> overall = cellStyles(path, 3);
    // B7, DE and E8 are 183, 222 and 232 in hex, the header colour that the next test finds in
    // g_sExcelTitleColour.
    EXPECT_EQ(xf.value(overall.value(QStringLiteral("A1"))).fill, QStringLiteral("FFB7DEE8"));
    EXPECT_EQ(xf.value(overall.value(QStringLiteral("C1"))).font, QStringLiteral("Arial 9 bold"));
    // A coloured row fills every data cell, the empty ones too; a blank colour none.
    EXPECT_EQ(xf.value(overall.value(QStringLiteral("A2"))).fill, QStringLiteral("FFFF0000"));
    EXPECT_EQ(xf.value(overall.value(QStringLiteral("A4"))).fill, QStringLiteral("FF008000"));
    // Row 3 has neither a quantity nor a colour, so there is nothing to write and the cell does
    // not exist at all.
    EXPECT_FALSE(overall.contains(QStringLiteral("B3")));
    EXPECT_EQ(xf.value(overall.value(QStringLiteral("A3"))).fill, QString());
    EXPECT_FALSE(overall.contains(QStringLiteral("D2"))); // control columns never written
}

TEST_F(ExportExcelTest, WithoutSplitOneDataSheetAndTheTitleColourIsRememberedWhenBlank)
{
    // A single space counts as blank. The export then uses its default colour and stores it in the
    // global, where the last assertion finds it.
    g_sExcelTitleColour = QStringLiteral(" ");
    QString path = data(QStringLiteral("plain.xlsx"));
    long result = 0;
    const platform::xlsx::Workbook book = write(threeRows(), path, &result);
    EXPECT_EQ(path, data(QStringLiteral("plain.xlsx")));
    EXPECT_EQ(result, 4);
    ASSERT_EQ(book.sheets.size(), 1);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("DATA"));
    EXPECT_EQ(g_sExcelTitleColour, QStringLiteral("183, 222, 232"));
}

TEST_F(ExportExcelTest, AReturningGroupGetsASheetOfItsOwnAndLongGroupsAreCutTo25)
{
    // The first 25 characters end with the space after "beyond", so the sheet name is trimmed to
    // 24 characters.
    const QString longGroup = QStringLiteral("A group name well beyond twenty-five");
    // The groups are deliberately unsorted: a sheet ends when the value changes, so the second run
    // of A opens a new one. Sheet names must be unique within a workbook, hence "A (2)".
    const platform::ResultTable rows =
        table({QStringLiteral("G"), QStringLiteral("V"), QStringLiteral("GROUPSPLIT")},
              {{QStringLiteral("A"), 1, QStringLiteral("Y")},
               {QStringLiteral("B"), 2, QStringLiteral("Y")},
               {QStringLiteral("A"), 3, QStringLiteral("Y")},
               {longGroup, 4, QStringLiteral("Y")}});
    QString path = data(QStringLiteral("groups.xlsx"));
    long result = 0;
    const platform::xlsx::Workbook book = write(rows, path, &result);
    EXPECT_GT(result, 0);
    QStringList names;
    for (const auto& sheet : book.sheets)
        names << sheet.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A (2)"),
                                  longGroup.left(25).trimmed(), QStringLiteral("OVERALL")}));
    // The value 3 stands in the first data row of the third sheet, so the later row was not added
    // to the first sheet A.
    EXPECT_EQ(book.sheets[2].cell(1, 1), QVariant(3.0));
}

TEST_F(ExportExcelTest, NoRowsAndFailuresAnswerZeroOrLess)
{
    platform::Recordset empty(table(kColumns, {}));
    QString path = data(QStringLiteral("empty.xls"));
    EXPECT_EQ(ExportEXCEL(empty, path), 0);
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("There is no data to export.")});

    // A row colour that is no colour fails the workbook: logged, and not reported as rows.
    ui().clear();
    // The answer must be queued before the export, because the failure asks whether to abort while
    // ExportEXCEL is still running.
    ui().queueAnswer(platform::vbNo);
    platform::Recordset bad(table({QStringLiteral("A"), QStringLiteral("BKGDCOLOR")},
                                  {{QStringLiteral("x"), QStringLiteral("red")}}));
    path = data(QStringLiteral("bad.xlsx"));
    // Accepts zero or a negative number; what matters is that no caller can read the result as
    // rows written.
    EXPECT_LT(ExportEXCEL(bad, path), 1);
    ASSERT_FALSE(ui().prompts().isEmpty());
    EXPECT_TRUE(ui().prompts().first().contains(QStringLiteral("Do you want to abort"))) << ui().prompts().first().toStdString();
}

// ---- ExportGeneric -----------------------------------------------------------------------

TEST_F(InterfacesTest, ExportGenericNamesTheFileByItsExtension)
{
    // One scripted answer serves all the calls below. Its two columns keep the export off the raw
    // single-column path.
    db.on(QStringLiteral("rpt_stock"), Response::rows({QStringLiteral("a"), QStringLiteral("b")}, {{1, 2}}));
    struct Case {
        QString name;
        QString written; // under the data folder
    };
    // Names without a known extension get .CSV added, so DATA.DAT becomes DATA.DAT.CSV. Known ones
    // stay, except that xls becomes xlsx, and a relative path with backslashes is resolved before
    // the file is placed in EXPORT.
    const QList<Case> cases{
        {QStringLiteral("REPORT"), QStringLiteral("EXPORT/REPORT.CSV")},
        {QStringLiteral("DATA"), QStringLiteral("EXPORT/DATA.CSV")},
        {QStringLiteral("DATA.DAT"), QStringLiteral("EXPORT/DATA.DAT.CSV")},
        {QStringLiteral("sub\\..\\stock.txt"), QStringLiteral("EXPORT/stock.txt")},
        {QStringLiteral("STOCK.tab"), QStringLiteral("EXPORT/STOCK.tab")},
        {QStringLiteral("book.xls"), QStringLiteral("EXPORT/book.xlsx")},
    };
    for (const Case& c : cases) {
        // A copy, because ExportGeneric writes the final path back into the variable it is given.
        QString name = c.name;
        EXPECT_TRUE(ExportGeneric(QStringLiteral("rpt_stock"), name, true, QString(), QString(), QStringLiteral("L")))
            << c.name.toStdString();
        EXPECT_EQ(platform::localPath(name), data(c.written)) << c.name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(data(c.written))) << c.name.toStdString();
    }
    EXPECT_EQ(db.texts().last(), debugCall(QStringLiteral("ExportGeneric"), QStringLiteral("L (rpt_stock)")));

    // A full path is used as it stands; the EXPORT folder is still made.
    QDir(data(QStringLiteral("EXPORT"))).removeRecursively();
    QString full = dir.path() + QStringLiteral("/elsewhere.csv");
    // With false as the third argument the file holds the data row alone, without a header line.
    EXPECT_TRUE(ExportGeneric(QStringLiteral("rpt_stock"), full, false, QString(), QString(), QString()));
    EXPECT_EQ(readBytes(full), QByteArray("\"1\",\"2\"\r\n"));
    EXPECT_TRUE(QFileInfo(data(QStringLiteral("EXPORT"))).isDir());
}

TEST_F(InterfacesTest, ExportGenericWithoutRowsSaysSoAndLogsNothing)
{
    db.on(QStringLiteral("rpt_none"), Response::rows({QStringLiteral("a")}, {}));
    QString name = QStringLiteral("X.CSV");
    // The false result and the prompt are the only signs of an empty answer.
    EXPECT_FALSE(ExportGeneric(QStringLiteral("rpt_none"), name, true, QString(), QString(), QStringLiteral("L")));
    EXPECT_EQ(ui().prompts(),
              QStringList{QStringLiteral("There is no data based on specified parameter.\r\r • Please review.")});
    EXPECT_EQ(db.count(QStringLiteral("ins_application_log")), 0);
}
