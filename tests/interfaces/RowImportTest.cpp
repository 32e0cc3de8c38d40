// The parts of the row import as tables: CSV fields, heading mapping (letter case
// ignored), TXT column definitions and records, CSV result fields, result file names,
// prefixes, and the import command's call texts with the values typed by the
// parameters the server describes.

#include "interfaces/RowImport.h"
#include "platform/Database.h"
#include "tests/interfaces/InterfacesFixture.h"

using namespace ifctest;
using interfaces::ColumnMap;
using platform::ProcedureParameter;

namespace {

QStringList fields(const QString& line, int count = -1)
{
    QStringList out;
    int position = 1;
    if (count < 0) {
        while (position <= line.size())
            out << Next_CSV_Field(line, position);
    } else {
        for (int i = 0; i < count; ++i)
            out << Next_CSV_Field(line, position);
    }
    return out;
}

QList<ProcedureParameter> productParameters()
{
    return {{QStringLiteral("@RETURN_VALUE"), 4, QStringLiteral("int")},
            {QStringLiteral("@item"), 1, QStringLiteral("varchar")},
            {QStringLiteral("@qty"), 1, QStringLiteral("numeric")},
            {QStringLiteral("@ItemCode"), 1, QStringLiteral("nvarchar(30)")},
            {QStringLiteral("@due"), 1, QStringLiteral("datetime")},
            {QStringLiteral("@count"), 3, QStringLiteral("int")},
            {QStringLiteral("@result"), 2, QStringLiteral("varchar")},
            {QStringLiteral("@maker"), 1, QStringLiteral("varchar")}};
}

} // namespace

TEST(NextCsvField, FieldsOfALine)
{
    struct Case {
        const char* line;
        QStringList expected; // every field while the position lies within the line
    };
    const QList<Case> cases{
        {"A,B,C", {"A", "B", "C"}},
        {"A,B,", {"A", "B"}}, // a trailing comma adds no field
        {"  A , B  ,C", {"A", "B", "C"}},
        {"\"a, b  \",x", {"a, b  ", "x"}},          // quoted: commas and inner blanks kept
        {"  \"q\"  ,y", {"q", "y"}},                // blanks around a quoted field dropped
        {"\"say \"\"hi\"\"\",z", {"say \"hi\"", "z"}}, // a pair of quotes is one
        {"\"open", {"open"}},                       // no closing quote: the rest of the line
        {"a,\"", {"a", ""}},                        // the line ends with the opening quote
        {"\"ab\"junk,c", {"ab", "c"}},               // after the closing quote up to the comma is passed over
        {",,x", {"", "", "x"}},
        {"un\"\"quoted", {"un\"quoted"}},
        {"NULL,1", {"NULL", "1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields(QString::fromUtf8(c.line)), c.expected) << c.line;

    // A data line is cut into as many fields as there are headings.
    EXPECT_EQ(fields(QStringLiteral("1,2"), 4), (QStringList{"1", "2", "", ""}));
    EXPECT_EQ(fields(QStringLiteral("1,2,3,4"), 2), (QStringList{"1", "2"}));
    int beyond = 9;
    EXPECT_EQ(Next_CSV_Field(QStringLiteral("abc"), beyond), QString());
    EXPECT_EQ(beyond, 9);
}

TEST(RowImportMapping, HeadingsFeedParametersWithoutLetterCase)
{
    const ColumnMap map = interfaces::mapColumns(
        {"ITEM", "Qty", "ITEMCODE", "wi_sqlstatus", "WI_SQLMSG", "WI_SQLMSG_OK", "UNKNOWN", "", "MAKER"},
        productParameters());
    EXPECT_EQ(map.parameterOf, (QList<int>{1, 2, 3, -1, -1, -1, -1, -1, 7}));
    EXPECT_EQ(map.status, 3);
    EXPECT_EQ(map.message, 4);
    EXPECT_EQ(map.ok, 5);
    // A spreadsheet's first column is data, never a result column.
    const ColumnMap sheet = interfaces::mapColumns({"WI_SQLSTATUS", "ITEM"}, productParameters(), true);
    EXPECT_EQ(sheet.status, -1);
    EXPECT_EQ(sheet.parameterOf, (QList<int>{-1, 1}));
    EXPECT_FALSE(interfaces::mapColumns({"ITEM"}, productParameters()).hasResults());
}

TEST(RowImportTxt, DefinitionsValuesAndRecords)
{
    QList<interfaces::TxtColumn> columns;
    QString error;
    ASSERT_TRUE(interfaces::parseTxtColumns({"ITEM=1,5", "QTY=11,5,9", "NOTE=x,3", "WI_SQLSTATUS=40,3=old"}, &columns,
                                            &error));
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(columns[1].name, QStringLiteral("QTY"));
    EXPECT_EQ(columns[1].start, 11);
    EXPECT_EQ(columns[1].length, 5);
    EXPECT_EQ(columns[2].start, 0); // no leading digits
    EXPECT_EQ(columns[3].length, 3);
    EXPECT_FALSE(interfaces::parseTxtColumns({"ITEM=1,5", "BROKEN"}, &columns, &error));
    EXPECT_EQ(error, QStringLiteral("The column definition \"BROKEN\" has no \"=\"."));

    const QString line = QStringLiteral("ITEM1     00012  x");
    EXPECT_EQ(interfaces::txtValue(line, {QStringLiteral("QTY"), 11, 5}), QStringLiteral("00012"));
    EXPECT_EQ(interfaces::txtValue(line, {QStringLiteral("Q"), 17, 9}), QStringLiteral("x"));
    EXPECT_EQ(interfaces::txtValue(line, {QStringLiteral("Q"), 30, 5}), QString());

    // A status field at 40,3 after a first line of 30 characters: records of 43.
    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    const interfaces::TxtColumn status{QStringLiteral("WI_SQLSTATUS"), 40, 3};
    const interfaces::TxtColumn ok{QStringLiteral("WI_SQLMSG_OK"), 5, 4};
    EXPECT_EQ(interfaces::txtRecord(thirty, 43, {{status, QStringLiteral("0")}}),
              thirty + QStringLiteral("         0   "));
    EXPECT_EQ(interfaces::txtRecord(thirty + QStringLiteral("XXXXXXXXXXXXXXXXXXXX"), 43, {{status, QStringLiteral("-1")}}),
              thirty + QStringLiteral("XXXXXXXXX-1XX"));
    // A value shorter than its field leaves the record's characters, but a failed
    // row's OK field is cleared.
    EXPECT_EQ(interfaces::txtRecord(thirty, 30, {{ok, QString()}}), thirty);
    EXPECT_EQ(interfaces::txtRecord(thirty, 30, {{ok, QString(), true}}), QStringLiteral("ABCD    IJKLMNOPQRSTUVWXYZ1234"));
}

TEST(RowImportFiles, ResultFieldsNamesAndPrefixes)
{
    const QList<std::pair<QString, QString>> csv{{"plain", "plain"},
                                                 {"a,b", "\"a,b\""},
                                                 {"say \"hi\"", "\"say \"\"hi\"\"\""},
                                                 {"NULL", ""},
                                                 {"null", "null"},
                                                 {"", ""}};
    for (const auto& [text, written] : csv)
        EXPECT_EQ(interfaces::csvResultField(text), written) << text.toStdString();

    const QDateTime when(QDate(2024, 3, 15), QTime(14, 30, 12));
    EXPECT_EQ(interfaces::resultFileName(QStringLiteral("D:\\In\\CLIENT_a.csv"), QStringLiteral("D:\\Data\\EXPORT"), when),
              QStringLiteral("D:\\Data\\EXPORT\\CLIENT_a.csv_20240315_143012"));
    EXPECT_EQ(interfaces::resultFileName(QStringLiteral("/in/STOCK.TXT"), QString(), when),
              QStringLiteral("/in/STOCK.TXT_20240315_143012"));

    const QList<std::pair<QString, QString>> prefixes{{"CLIENT_20240101.xls", "CLIENT"},
                                                      {"D:\\x\\STOCK.CSV", "STOCK"},
                                                      {"orders.2024.txt", "orders"},
                                                      {"/a/b_c/PRODUCT_x_y.xlsx", "PRODUCT"},
                                                      {"_x.csv", ""},
                                                      {".csv", ""}};
    for (const auto& [path, prefix] : prefixes)
        EXPECT_EQ(interfaces::importPrefix(path), prefix) << path.toStdString();
    EXPECT_EQ(interfaces::builtInImportProcedure(QStringLiteral("client")), QStringLiteral("WI_UPLOAD_CLIENT"));
    EXPECT_EQ(interfaces::builtInImportProcedure(QStringLiteral("Stock")), QStringLiteral("WI_UPLOAD_STOCK"));
    EXPECT_EQ(interfaces::builtInImportProcedure(QStringLiteral("ORDERS")), QString());
}

class ImportCommandTest : public InterfacesTest {};

TEST_F(ImportCommandTest, RowsGoAsCallTextsTypedByTheDescribedParameters)
{
    db.describe(QStringLiteral("PRODUCT_LOAD"), productParameters());
    db.on(QStringLiteral("PRODUCT_LOAD"), Response::status(0, QStringLiteral("Saved")));
    auto connection = db.connect();
    interfaces::ImportCommand command;
    platform::DbError error;
    ASSERT_FALSE(command.prepare(connection.get(), QStringLiteral("NO_SUCH"), &error));
    EXPECT_EQ(error.number, 2812);
    ASSERT_TRUE(command.prepare(connection.get(), QStringLiteral("PRODUCT_LOAD"), &error));
    EXPECT_EQ(command.indexOf(QStringLiteral("@maker")), 7);

    struct Case {
        QVariantList values; // items 1 to 7
        QString text;        // the call text, or "" when the row fails
    };
    const QList<Case> cases{
        {{"A'1", 12.5, "00123", QDate(2026, 3, 1), 3, QVariant(), "ADMIN"},
         "exec PRODUCT_LOAD N'A''1', 12.5, N'00123', {d'2026-03-01'}, 3, NULL, N'ADMIN'"},
        {{"", "", " ", "", QVariant(), QVariant(), QVariant()}, "exec PRODUCT_LOAD N'', NULL, N' ', NULL, NULL, NULL, NULL"},
        {{"x", "7", "y", "02/03/2026 10:15:00", "1", QVariant(), QVariant()},
         "exec PRODUCT_LOAD N'x', 7, N'y', {ts'2026-03-02 10:15:00'}, 1, NULL, NULL"},
        {{"x", "many"}, QString()},
        {{"x", 1, "y", "not a date"}, QString()},
    };
    for (const Case& c : cases) {
        command.clearInputs();
        for (int i = 0; i < c.values.size(); ++i)
            command.setValue(i + 1, c.values.at(i));
        db.clearCalls();
        const interfaces::RowOutcome outcome = command.execute();
        if (c.text.isEmpty()) {
            EXPECT_EQ(outcome.status, interfaces::ImportCommand::kErrWrongType);
            EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Application uses a value of the wrong type")));
            EXPECT_TRUE(db.texts().isEmpty());
        } else {
            EXPECT_EQ(db.texts(), QStringList{c.text});
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.message, QStringLiteral("Saved"));
        }
    }
    // The server's error is the row's outcome; a call without a status row succeeded.
    db.queue(Response::failure(50000, QStringLiteral("Item is locked.")));
    command.clearInputs();
    EXPECT_EQ(command.execute().status, 50000);
    db.queue(Response::empty());
    EXPECT_EQ(command.execute().status, 0);
    command.reset();
    EXPECT_EQ(command.execute().status, interfaces::ImportCommand::kErrNotPrepared);
}

TEST(ImportConnection, AnOdbcDriverIsAskedForTheParameters)
{
    // Debian's SQLite ODBC driver knows no stored procedures: the answer is a refusal,
    // never a prepared command.
    QTemporaryDir folder;
    platform::DbError error;
    auto connection = platform::OpenDatabase(
        QStringLiteral("DRIVER={SQLite3};Database=%1;PWD=secret").arg(folder.filePath(QStringLiteral("odbc.db"))), &error);
    ASSERT_TRUE(connection) << error.description.toStdString();
    interfaces::ImportCommand command;
    EXPECT_FALSE(command.prepare(connection.get(), QStringLiteral("WI_UPLOAD_PRODUCT"), &error));
    EXPECT_FALSE(command.prepared());
    EXPECT_EQ(error.number, platform::kErrServerNoProcedure);
    EXPECT_FALSE(error.description.contains(QStringLiteral("secret")));
}
