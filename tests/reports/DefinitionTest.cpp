// Report definition files: every shipped file reads; broken files are refused with the
// line and the reason; table locations are pointed at the signed-on database.

#include "platform/report/ReportDefinition.h"

#include <QDirIterator>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform::report;
using ::testing::HasSubstr;

// Feeds report definitions to the reader and checks both what it fills in and how it refuses.
// loadDefinition takes a file and parseDefinition a text; each fills a ReportDefinition and an
// error string through pointers and returns whether the definition was accepted. The remaining
// test covers the names taken from a definition: rewriting a table location, picking the procedure
// out of it, and recognising a plain identifier. The tests share no state and can run in any
// order.
TEST(ReportDefinition, EveryShippedReportReads)
{
    // Without a subdirectory flag the iterator stays in this one folder, so a report placed deeper
    // is not checked.
    QDirIterator it(QStringLiteral(TORVEKA_REPORTS_DIR), {QStringLiteral("*.rpt")});
    int count = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        ReportDefinition def;
        QString error;
        // EXPECT lets the loop go on, so one run names every file that fails.
        EXPECT_TRUE(loadDefinition(file, &def, &error)) << file.toStdString() << ": " << error.toStdString();
        EXPECT_FALSE(def.title.isEmpty()) << file.toStdString();
        ++count;
    }
    // A wrong or empty folder would skip the loop and pass without reading anything; the count
    // prevents that.
    EXPECT_GE(count, 2);
}

TEST(ReportDefinition, ReadsEveryPart)
{
    // In a raw string the backslash before the bar reaches the parser as written. Parameter 2 is
    // declared before 1 so that sorting by number can be seen below.
    const char* text = R"(
; comment
[Report]
Title = Demo
Orientation = Landscape
Font = DejaVu Serif, 9
[Parameters]
2 = To | DATE
1 = Client
[Data]
Procedure = db.dbo.rpt_x;1
Arguments = {?Client}, 'it''s', 12.5, NULL, {?2}
[Formulas]
gTitle = Default Co
[ReportHeader]
Line = [bold 14 italic] left \| still left | centre | {@gTitle}
[Columns]
Column = qty | Quantity | 20 | Right | #,##0 | Sum
Column = item
[Group Area]
Field = zone
Footer = Total {zone}
NewPage = yes
[Subreport Notes]
Position = Header
Procedure = rpt_notes
Column = note | Note | 80
)";
    ReportDefinition def;
    QString error;
    ASSERT_TRUE(parseDefinition(QString::fromUtf8(text), &def, &error)) << error.toStdString();
    EXPECT_EQ(def.orientation, QPageLayout::Landscape);
    EXPECT_EQ(def.fontFamily, QStringLiteral("DejaVu Serif"));
    ASSERT_EQ(def.parameters.size(), 2);
    // Index 0 holds parameter 1 although the text declares it second. It names no type, and the
    // next line expects string as the default.
    EXPECT_EQ(def.parameters[0].name, QStringLiteral("Client"));
    EXPECT_EQ(def.parameters[0].valueType, kString);
    EXPECT_EQ(def.parameters[1].valueType, kDate);
    // "db.dbo.rpt_x;1" loses its database, owner and number suffix.
    EXPECT_EQ(def.data.procedure(), QStringLiteral("rpt_x"));
    ASSERT_EQ(def.data.arguments.size(), 5);
    // A parameter can be referred to by name or by number: {?Client} is stored as 1 and {?2} as 2,
    // counted from one and not as list indexes.
    EXPECT_EQ(def.data.arguments[0].parameter, 1);
    // A doubled quote inside a quoted literal stands for one.
    EXPECT_EQ(def.data.arguments[1].literal.toString(), QStringLiteral("it's"));
    EXPECT_EQ(def.data.arguments[2].literal.toDouble(), 12.5);
    EXPECT_TRUE(def.data.arguments[3].literal.isNull());
    EXPECT_EQ(def.data.arguments[4].parameter, 2);
    ASSERT_EQ(def.reportHeader.size(), 1);
    EXPECT_TRUE(def.reportHeader[0].style.bold);
    EXPECT_EQ(def.reportHeader[0].style.pointSize, 14);
    // The escaped bar stays in the text, while the plain bars divide the line into left, centre
    // and right.
    EXPECT_EQ(def.reportHeader[0].left, QStringLiteral("left | still left"));
    EXPECT_EQ(def.reportHeader[0].right, QStringLiteral("{@gTitle}"));
    ASSERT_EQ(def.columns.size(), 2);
    EXPECT_EQ(def.columns[0].aggregate, Aggregate::Sum);
    EXPECT_EQ(def.columns[0].format, QStringLiteral("#,##0"));
    // "Column = item" gives no heading, so the field name serves as one.
    EXPECT_EQ(def.columns[1].heading, QStringLiteral("item"));
    ASSERT_EQ(def.groups.size(), 1);
    EXPECT_TRUE(def.groups[0].newPage);
    ASSERT_EQ(def.subreports.size(), 1);
    EXPECT_FALSE(def.subreports[0].atEnd);
}

TEST(ReportDefinition, RefusesBrokenFilesWithTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Title = x\n", "stands before any section"},
        {"[Data]\nProcedure = p\n", "the [Report] section is missing"},
        {"[Report]\n[Pages]\n", "line 2: unknown section [Pages]"},
        {"[Report]\nColour = red\n", "line 2: unknown key"},
        {"[Report]\n[Data]\nProcedure = p\n[Columns]\nColumn = a | A | wide\n", "line 5: column width"},
        {"[Report]\n[ReportHeader]\nLine = {?1}\n", "line 3: no parameter 1 is declared"},
        {"[Report]\n[ReportHeader]\nLine = {name\n", "line 3: \"{\" without its \"}\""},
        {"[Report]\n[Parameters]\n1 = a\n3 = c\n", "2 is missing"},
        {"[Report]\n[Parameters]\n1 = a | X\n", "line 3: parameter type"},
        {"[Report]\n[Data]\nProcedure = p\nArguments = {?1}\n", "line 4: no parameter 1 is declared"},
        {"[Report]\n[Data]\nProcedure = p\nArguments = 'open\n", "unclosed quotation mark"},
        {"[Report]\n[Columns]\nColumn = a\n", "columns need a [Data] section"},
        {"[Report]\nno equals sign\n", "line 2: expected \"key = value\""},
    };
    for (const auto& [text, message] : cases) {
        // A fresh definition and error for each case, so that no message is left over from the one
        // before.
        ReportDefinition def;
        QString error;
        EXPECT_FALSE(parseDefinition(QString::fromUtf8(text), &def, &error)) << text;
        EXPECT_THAT(error.toStdString(), HasSubstr(message)) << text;
    }
}

TEST(ReportDefinition, TableLocationsPointAtTheSignedOnDatabase)
{
    // Up to two leading parts are dropped and "Whse.dbo." is put in front: "a.b.c.d" keeps "c.d",
    // and "Customer" keeps its whole name. A location that already points there comes back
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"olddb.dbo.some_proc;1", "Whse.dbo.some_proc;1"},
        {"dbo.Customer", "Whse.dbo.Customer"},
        {"Customer", "Whse.dbo.Customer"},
        {"a.b.c.d", "Whse.dbo.c.d"},
        {"Whse.dbo.Customer", "Whse.dbo.Customer"},
    };
    // The database name is passed with blanks around it, and the expected results have none.
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(relocateTable(QString::fromLatin1(given), QStringLiteral(" Whse ")), QString::fromLatin1(expected));
    // The prefix adds 9 characters to the 300, and the resulting 309 are cut to 255.
    EXPECT_EQ(relocateTable(QString(300, QLatin1Char('x')), QStringLiteral("Whse")).size(), 255);

    DataSourceDef source;
    // With more than three parts, the procedure is the last one, without its ";1".
    source.location = QStringLiteral("Whse.dbo.c.d;1");
    EXPECT_EQ(source.procedure(), QStringLiteral("d"));
    EXPECT_TRUE(isPlainIdentifier(QStringLiteral("rpt_stock_on_hand")));
    // Each entry breaks the rule in its own way: empty, a leading digit, a dollar sign, a
    // semicolon, a blank, a quote.
    for (const char* bad : {"", "1abc", "$x", "x;drop", "a b", "x'"})
        EXPECT_FALSE(isPlainIdentifier(QString::fromLatin1(bad))) << bad;
}
