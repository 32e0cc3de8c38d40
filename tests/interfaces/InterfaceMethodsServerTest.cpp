// The procedures of the interfaces run by hand, on the demo installation: the method
// lists and details, layouts, the standard export, the user-defined definitions and
// their run (names from the fixed list only, values bound, each user's own values), the
// fixed-position layouts, the inbound and outbound CSV data, and the row import's
// procedures with the parameters the import connection describes.

#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "platform/Clock.h"
#include "tests/interfaces/ServerRows.h"
#include "tests/support/ServerFixture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using framework::callText;
using ifctest::errorOf;
using ifctest::rowsOf;
using ifctest::status;

// Literals are decoded as UTF-8, so a character outside ASCII would arrive intact.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Row order is kept, so a comparison with a QStringList checks the sort order of the procedure
// too. A row shorter than c gives an empty string, because QList::value returns a default QVariant
// beyond the end.
QStringList column(const QList<QVariantList>& rows, int c = 0)
{
    QStringList out;
    for (const QVariantList& row : rows)
        out << row.value(c).toString();
    return out;
}

// Definitions and values are set up through the same procedures that the tests examine, not by
// direct inserts. An ASSERT that fails inside define or value leaves only that helper: the failure
// is recorded, but the calling test goes on with its next line.
class InterfaceMethodsServer : public testsupport::ServerTest {
protected:
    // A definition over `source` with `fields` and criteria (prompt, field, operator).
    void define(const QString& name, const QString& source, const QStringList& fields,
                const QList<QStringList>& criteria)
    {
        // The definition has to be saved before its fields and criteria, because those calls pass
        // only its name and are checked against the source saved here.
        ASSERT_EQ(status(callText(S("udf_export_master_update "), {name, S("Test"), source, S("ADMIN")})), 0);
        // Criteria are numbered from 1, not 0, and that number is what value() takes later as its
        // row. Each entry must hold three strings, since they are read by index without a check.
        for (int i = 0; i < criteria.size(); ++i)
            ASSERT_EQ(errorOf(callText(S("udf_export_select_update "),
                                       {name, QString::number(i + 1), criteria[i][0], criteria[i][1], criteria[i][2],
                                        S("ADMIN")})),
                      QString());
        // The position sent with a field decides its place in the result: the first field of the
        // list becomes the first column of the data.
        for (int i = 0; i < fields.size(); ++i)
            ASSERT_EQ(errorOf(callText(S("udf_export_detail_update "), {name, QString::number(i + 1), fields[i], S("ADMIN")})),
                      QString());
    }
    // Saves one user's value for criterion `row` of a definition. The user is given twice, as the
    // acting user and as the last argument of the call, so that the two agree.
    void value(const QString& name, int row, const QString& text, const QString& user)
    {
        ActingAs as(*this, user);
        ASSERT_EQ(status(callText(S("udf_export_select_value_update "), {name, QString::number(row), text, user})), 0);
    }
};

} // namespace

TEST_P(InterfaceMethodsServer, MethodListsDetailsAndLayouts)
{
    const QStringList columns{S("upload_code"), S("file_type"), S("upload_desc"), S("upload_file"), S("run_kind")};
    // The second argument works in two ways: a kind such as UPLOAD or EXPORT lists the methods of
    // the set, while a method code, as further down, gives the details of that one method.
    EXPECT_EQ(rowsOf(callText(S("EXEC upload_parameter_get "), {S("INTERFACEMANUALIMPORT"), S("UPLOAD")}), columns),
              (QList<QVariantList>{{S("PICKLIST"), S("TEXT"), S("Pick lists of a client's orders"),
                                    S("PCKDEMO.CSV"), S("STD")}}));
    // The user-defined exports join the exports by themselves.
    const auto exports = rowsOf(callText(S("EXEC upload_parameter_get "), {S("INTERFACEMANUALEXPORT"), S("EXPORT")}), columns);
    EXPECT_EQ(column(exports), (QStringList{S("STOCKCOUNT"), S("DEMO_STOCK")}));
    // Column 4 is run_kind. It tells a method with a procedure of its own (STD) from a
    // user-defined export (UDF), here DEMO_STOCK.
    EXPECT_EQ(column(exports, 4), (QStringList{S("STD"), S("UDF")}));
    // With no arguments the list covers the methods of both sets, imports first.
    EXPECT_EQ(column(rowsOf(S("EXEC upload_parameter_get "), columns)),
              (QStringList{S("PICKLIST"), S("STOCKCOUNT"), S("DEMO_STOCK")}));

    const QStringList detail{S("file_type"), S("upload_desc"), S("upload_file")};
    EXPECT_EQ(rowsOf(callText(S("EXEC upload_parameter_get "), {S("INTERFACEMANUALEXPORT"), S("STOCKCOUNT")}), detail),
              (QList<QVariantList>{{S("EXCEL"), S("Stock count sheet of a client by location"), S("STOCKCOUNT.XLS")}}));
    // STOCKCOUNT belongs to the export set, so asking for it under the import set finds no row;
    // the code alone is not enough once a set is named.
    EXPECT_TRUE(rowsOf(callText(S("EXEC upload_parameter_get "), {S("INTERFACEMANUALIMPORT"), S("STOCKCOUNT")}), detail).isEmpty());
    // Without a set (the untagged screen) any set's method, and a user-defined export.
    EXPECT_EQ(rowsOf(callText(S("EXEC upload_parameter_get "), {QString(), S("PICKLIST")}), detail).size(), 1);
    EXPECT_EQ(rowsOf(callText(S("EXEC upload_parameter_get "), {QString(), S("DEMO_STOCK")}), detail),
              (QList<QVariantList>{{S("TEXT"), S("Stock by item"), S("DEMO_STOCK.CSV")}}));

    const QStringList layout{S("seq_no"), S("Field_Name"), S("field_type"), S("field_size"), S("Remark")};
    EXPECT_EQ(rowsOf(callText(S("interface_structure_help_get "), {S("PICKLIST")}), layout).size(), 7);
    // value(4) is the fifth row, hence seq_no 5. For a user-defined export the layout comes from
    // its fields, with the source view in Remark and no size. If there were fewer rows, value()
    // would give an empty list and the comparison would fail without a crash.
    EXPECT_EQ(rowsOf(callText(S("interface_structure_help_get "), {S("DEMO_STOCK")}), layout).value(4),
              (QVariantList{5, S("QTY"), S("N"), QVariant(), S("VIEW_STOCK_ON_HAND")}));

    // A standard method's value rows, and the value given last.
    const QStringList select{S("select_name"), S("select_field"), S("select_operator"), S("select_value")};
    // Row 2 is the Warehouse line of the method. The read below must show WH01 there and leave the
    // other two rows without a value.
    ASSERT_EQ(status(callText(S("udf_export_select_value_update "), {S("STOCKCOUNT"), S("2"), S("WH01"), S("ADMIN")})), 0);
    EXPECT_EQ(rowsOf(callText(S("udf_export_select_get "), {S("STOCKCOUNT")}), select),
              (QList<QVariantList>{{S("Client"), S("CLIENT"), QVariant(), QVariant()},
                                   {S("Warehouse"), S("WAREHOUSE"), QVariant(), S("WH01")},
                                   {S("Received up to"), S("RECEIVED_DATE"), QVariant(), QVariant()}}));
}

TEST_P(InterfaceMethodsServer, StandardExportRunsOnlyDeclaredExportProcedures)
{
    // After the user, the flag and the method code come ten value arguments, here DEMO and nine
    // NULLs. They are matched by position to the method's value rows: client, warehouse, received
    // up to. The later calls leave off the trailing ones.
    const QString call = S("exec export_data_call_routine  N'ADMIN',  N'N',  N'STOCKCOUNT',  N'DEMO', NULL, NULL, NULL,"
                           " NULL, NULL, NULL, NULL, NULL, NULL");
    const auto rows = rowsOf(call, {S("location"), S("item_no"), S("qty")});
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_GE(rows.size(), 6);
    EXPECT_EQ(rows.first(), (QVariantList{S("A-01-01-1"), S("ITEM001"), 480}));
    // A date argument as the screen types a date box.
    EXPECT_EQ(rowsOf(S("exec export_data_call_routine  N'ADMIN',  N'N',  N'STOCKCOUNT',  N'DEMO',  N'WH01',  {d'2000-01-01'}"),
                     {S("item_no")})
                  .size(),
              0);

    // A method whose procedure is data: only a procedure declared for exports runs.
    ASSERT_TRUE(installation_->exec("INSERT INTO interface_method (method_set, method_code, method_kind, export_procedure)"
                                    " VALUES ('INTERFACEMANUALEXPORT', 'BAD1', 'EXPORT', 'udf_export_delete'),"
                                    " ('INTERFACEMANUALEXPORT', 'BAD2', 'EXPORT', 'x; drop table stock')"));
    EXPECT_EQ(errorOf(S("exec export_data_call_routine  N'ADMIN',  N'N',  N'BAD1',  N'DEMO_STOCK'")),
              S("The export procedure udf_export_delete of method BAD1 is not an export procedure."));
    EXPECT_TRUE(errorOf(S("exec export_data_call_routine  N'ADMIN',  N'N',  N'BAD2'")).contains(S("is not an export procedure")));
    EXPECT_EQ(rowsOf(S("udf_export_master_get"), {S("export_name")}).size(), 1); // DEMO_STOCK still there
    // An unknown method is reported differently from one whose procedure is refused.
    EXPECT_EQ(errorOf(S("exec export_data_call_routine  N'ADMIN',  N'N',  N'NOSUCH'")),
              S("Export method NOSUCH has no export procedure."));
}

TEST_P(InterfaceMethodsServer, DefinitionsNameOnlyListedSourcesAndFields)
{
    EXPECT_EQ(column(rowsOf(S("data_source_get"), {S("data_source")})),
              (QStringList{S("VIEW_STOCK_ON_HAND"), S("VIEW_PRODUCT"), S("VIEW_CUSTOMER"), S("VIEW_ORDER_UPLOAD")}));
    // The source name is found in lower case as well. The seventh field, index 6, is UNIT_PRICE.
    EXPECT_EQ(rowsOf(callText(S("data_source_field_get "), {S("view_product")}), {S("field_name"), S("field_type")}).value(6),
              (QVariantList{S("UNIT_PRICE"), S("N")}));
    // A table outside the list gives no fields and no error, so the result is simply empty.
    EXPECT_TRUE(rowsOf(callText(S("data_source_field_get "), {S("app_user")}), {S("field_name")}).isEmpty());

    const QStringList statusColumns{S("sqlstatus"), S("sqlmsg")};
    // Sources and fields the list does not have never reach SQL.
    EXPECT_EQ(rowsOf(callText(S("udf_export_master_update "), {S("X1"), S("d"), S("server_account"), S("ADMIN")}), statusColumns),
              (QList<QVariantList>{{-1, S("Data source server_account is not a data source of the exports.")}}));
    // Both names are refused although the source is valid: STOCKCOUNT is already the code of a
    // standard method, and A;B contains a semicolon.
    EXPECT_EQ(status(callText(S("udf_export_master_update "), {S("STOCKCOUNT"), S("d"), S("VIEW_PRODUCT"), S("ADMIN")})), -1);
    EXPECT_EQ(status(callText(S("udf_export_master_update "), {S("A;B"), S("d"), S("VIEW_PRODUCT"), S("ADMIN")})), -1);
    // X1 has to exist from here on, since the refusals below are about its fields and criteria and
    // name its source, VIEW_PRODUCT.
    ASSERT_EQ(status(callText(S("udf_export_master_update "), {S("X1"), S("d"), S("VIEW_PRODUCT"), S("ADMIN")})), 0);
    // The three texts are a column name the source does not list, a quote that would close an
    // identifier, and a star. Each is refused by comparison with the field list, and the message
    // repeats the text as it was sent.
    for (const QString& field : {S("password_hash"), S("ITEM_NO\" FROM app_user --"), S("*")})
        EXPECT_EQ(errorOf(callText(S("udf_export_detail_update "), {S("X1"), S("1"), field, S("ADMIN")})),
                  field + S(" is not a field of VIEW_PRODUCT."));
    EXPECT_EQ(errorOf(callText(S("udf_export_select_update "), {S("X1"), S("1"), S("p"), S("ITEM_NO"), S("OR 1=1"), S("ADMIN")})),
              S("OR 1=1 is not a selection operator."));
    EXPECT_EQ(errorOf(callText(S("udf_export_select_update "), {S("X1"), S("11"), S("p"), S("ITEM_NO"), S("="), S("ADMIN")})),
              S("A definition has criteria 1 to 10, not 11."));

    // Every listed field of every source can be read from its view.
    for (const QString& source : column(rowsOf(S("data_source_get"), {S("data_source")}))) {
        const QStringList fields = column(rowsOf(callText(S("data_source_field_get "), {source}), {S("field_name")}));
        define(S("ALLFIELDS"), source, fields, {});
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(S("exec udf_export_data_get "), {S("ALLFIELDS"), S("ADMIN")}));
        // Without this check a failed query would be dereferenced two lines on; the source is
        // printed because the loop covers several.
        ASSERT_TRUE(rs) << source.toStdString();
        EXPECT_EQ(rs->table().columns, fields);
    }
}

TEST_P(InterfaceMethodsServer, DataOfADefinitionFollowsEachUsersValuesBound)
{
    // The order here fixes the criterion numbers used below: 1 client, 2 item, 3 least quantity, 4
    // latest expiry.
    define(S("STK"), S("VIEW_STOCK_ON_HAND"), {S("ITEM_NO"), S("QTY"), S("EXPIRY_DATE")},
           {{S("Client"), S("CLIENT"), S("=")}, {S("Item"), S("ITEM_NO"), S("LIKE")}, {S("Min qty"), S("QTY"), S(">=")},
            {S("Expiry to"), S("EXPIRY_DATE"), S("<=")}});
    // Runs the definition as the given user and returns the item numbers in row order, with an
    // item repeated for each of its stock rows.
    auto items = [this](const QString& user) {
        ActingAs as(*this, user);
        return column(rowsOf(callText(S("exec udf_export_data_get "), {S("STK"), user}), {S("ITEM_NO")}));
    };
    value(S("STK"), 1, S("DEMO"), S("ADMIN"));
    value(S("STK"), 2, S("ITEM00%"), S("ADMIN"));
    // ADMIN now has three values: client DEMO, items like ITEM00% and a quantity of at least 200.
    // Criterion 4 has none and must not narrow the result.
    value(S("STK"), 3, S("200"), S("ADMIN"));
    EXPECT_EQ(items(S("ADMIN")), (QStringList{S("ITEM001"), S("ITEM002"), S("ITEM004")}));
    // Another user's values are his own; a criterion without a value selects all. (The clerk
    // may open the manual interfaces here.)
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('CLERK', 'mnuExport')"));
    value(S("STK"), 1, S("DEMO"), S("CLERK01"));
    // The date is typed day first, so this is 30 June 2027. The clerk has no item or quantity
    // value, and the two rows expected are two stock rows of ITEM001.
    value(S("STK"), 4, S("30/06/2027"), S("CLERK01"));
    EXPECT_EQ(items(S("CLERK01")), (QStringList{S("ITEM001"), S("ITEM001")}));
    // ADMIN's result must be the same as before the clerk saved values for criteria 1 and 4.
    EXPECT_EQ(items(S("ADMIN")), (QStringList{S("ITEM001"), S("ITEM002"), S("ITEM004")}));
    // A value is a value, never SQL.
    value(S("STK"), 2, S("x' OR '1'='1"), S("ADMIN"));
    // Bound to LIKE, the text is a pattern that matches no item. Pasted into the statement, its OR
    // '1'='1' would be true for every row, so an empty result shows the binding works.
    EXPECT_TRUE(items(S("ADMIN")).isEmpty());
    // Saving accepts the text, as value() expects status 0; the check that QTY needs a number
    // comes only when the definition is run.
    value(S("STK"), 3, S("many"), S("ADMIN"));
    EXPECT_EQ(errorOf(callText(S("exec udf_export_data_get "), {S("STK"), S("ADMIN")})),
              S("The value \"many\" for QTY is not a number."));

    // Read back and deleted with its values.
    EXPECT_EQ(column(rowsOf(callText(S("udf_export_detail_get "), {S("STK")}), {S("field_name")})),
              (QStringList{S("ITEM_NO"), S("QTY"), S("EXPIRY_DATE")}));
    // Index 3 is the fourth criterion, the expiry date with its operator.
    EXPECT_EQ(rowsOf(callText(S("udf_export_select_get "), {S("STK")}), {S("select_operator")}).value(3),
              (QVariantList{S("<=")}));
    EXPECT_EQ(status(callText(S("udf_export_delete "), {S("STK"), S("ADMIN")})), 0);
    // Deleting a second time is refused, because the definition is no longer there.
    EXPECT_EQ(status(callText(S("udf_export_delete "), {S("STK"), S("ADMIN")})), -1);
    EXPECT_TRUE(rowsOf(S("udf_export_master_get"), {S("export_name")}).size() == 1);
}

TEST_P(InterfaceMethodsServer, FixedPositionLayouts)
{
    // The first argument picks the level: ITFFIXEDM returns the record types of a client,
    // ITFFIXEDD the fields of one record type. A fourth argument narrows the fields to one.
    const QString get = S("interface_fixed_position_get ");
    EXPECT_EQ(column(rowsOf(callText(get, {S("ITFFIXEDM"), S("DEMO"), QString()}), {S("data_id")})),
              (QStringList{S("HDR"), S("LIN")}));
    EXPECT_EQ(column(rowsOf(callText(get, {S("ITFFIXEDD"), S("DEMO"), S("LIN")}), {S("field_id")})),
              (QStringList{S("ORDER_NO"), S("ITEM_NO"), S("QTY"), S("UOM")}));
    // A new record type with its first field, as the page saves it.
    const QString save = S("interface_fixed_position_update  N'ADMIN',  N'DEMO',  N'1',  N'3',  N'TRL',  N'Trailer',"
                           "  N'TRL000012',  N'COUNT',  N'Line count',  N'N', 4, 6,  N'',  N'Y'");
    ASSERT_EQ(status(save), 0);
    EXPECT_EQ(rowsOf(callText(get, {S("ITFFIXEDM"), S("DEMO"), S("TRL")}),
                     {S("data_name"), S("data_string"), S("data_id_start"), S("value_len")}),
              (QList<QVariantList>{{S("Trailer"), S("TRL000012"), 1, 3}}));
    EXPECT_EQ(rowsOf(callText(get, {S("ITFFIXEDD"), S("DEMO"), S("TRL"), S("COUNT")}),
                     {S("Field_Name"), S("field_type"), S("start_pos"), S("value_len"), S("field_flag")}),
              (QList<QVariantList>{{S("Line count"), S("N"), 4, 6, QVariant()}}));
    // Two refusals: a client that does not exist, then a start position that is not a number.
    EXPECT_EQ(status(S("interface_fixed_position_update  N'ADMIN',  N'NOBODY',  N'1',  N'3',  N'T', NULL, NULL,  N'F'")), -1);
    EXPECT_EQ(status(S("interface_fixed_position_update  N'ADMIN',  N'DEMO',  N'x',  N'3',  N'T', NULL, NULL,  N'F'")), -1);
}

TEST_P(InterfaceMethodsServer, InboundAndOutboundDataOfAPeriod)
{
    // The day comes from the platform clock, and the same value serves the calls and the direct
    // count below.
    const QDate today = platform::now().date();
    const QString day = today.toString(S("yyyy-MM-dd"));
    const QStringList inbound{S("client"), S("item_no"), S("qty"), S("received_date")};
    // arg() replaces both %1 markers, so the period starts and ends on the same day. Rows received
    // during that day must still be returned, so the end date counts as a whole day.
    const auto demo = rowsOf(S("inbound_csv_get  N'DEMO',  {d'%1'},  {d'%1'},  N'ADMIN'").arg(day), inbound);
    // The demo's stock rows received today (the billing demo dates three pallets back).
    EXPECT_EQ(demo.size(), installation_->scalar("SELECT count(*) FROM stock WHERE client = 'DEMO' AND received_at >= ?1",
                                                 {QDateTime(today, QTime(0, 0))})
                               .toInt());
    // Two counts of zero would also be equal, so this makes sure there was something to compare.
    EXPECT_GT(demo.size(), 0);
    const QStringList clients = column(demo);
    // Turned into a set, the client column must shrink to DEMO alone, so no other client's rows
    // are mixed in.
    EXPECT_EQ(QSet<QString>(clients.begin(), clients.end()), QSet<QString>{S("DEMO")});
    EXPECT_TRUE(rowsOf(S("inbound_csv_get  N'DEMO',  {d'2008-09-09'},  {d'2008-09-09'},  N'ADMIN'"), inbound).isEmpty());
    const auto acme = rowsOf(S("inbound_csv_get  N'ACME',  {d'%1'},  {d'%1'},  N'ADMIN'").arg(day), inbound);
    EXPECT_EQ(column(acme, 1), (QStringList{S("FAN-16"), S("TV-55")}));
    const QStringList outbound{S("order_no"), S("line_no"), S("item_no")};
    EXPECT_TRUE(rowsOf(S("outbound_csv_get NULL,  {d'%1'},  {d'%1'},  N'ADMIN'").arg(day), outbound).isEmpty());
}

TEST_P(InterfaceMethodsServer, RowImportProceduresWriteMasterDataAndStock)
{
    const QStringList statusColumns{S("sqlstatus"), S("sqlmsg")};
    // Products: created, then amended in what the row gives; refusals say why.
    EXPECT_EQ(rowsOf(S("exec WI_UPLOAD_PRODUCT N'DEMO', N'ITEM100', N'Green Tea 20s', N'EA', N'BEVERAGE', NULL, 3.5,"
                       " NULL, NULL, NULL, NULL, N'ADMIN'"),
                     statusColumns),
              (QList<QVariantList>{{0, S("Item ITEM100 created.")}}));
    // The NULL description and unit are accepted only because ITEM100 already exists; the same
    // NULL description is refused for the new ITEM101 below.
    EXPECT_EQ(status(S("exec WI_UPLOAD_PRODUCT N'DEMO', N'ITEM100', NULL, NULL, NULL, NULL, 4.25, NULL, NULL, NULL, NULL,"
                       " N'ADMIN'")),
              0);
    // Each row breaks one rule and expects status -1 with the exact message. Trailing parameters
    // are left off, which the procedures allow. The call text is printed on failure, as the loop
    // shares one expectation.
    for (const auto& [call, message] : QList<std::pair<QString, QString>>{
             {S("exec WI_UPLOAD_PRODUCT N'DEMO', N'ITEM101', N'X', N'XYZ'"), S("Unit XYZ does not exist.")},
             {S("exec WI_UPLOAD_PRODUCT N'NOBODY', N'ITEM101', N'X', N'EA'"), S("Client NOBODY does not exist.")},
             {S("exec WI_UPLOAD_PRODUCT N'DEMO', N'ITEM101', NULL, N'EA'"),
              S("Description and base unit are required for new item ITEM101.")},
             {S("exec WI_UPLOAD_CUSTOMER N'DEMO', N'CUST;9', N'X'"),
              S("Customer CUST;9 may hold only letters, digits, blanks and _ ( ) - / & (30 at most).")},
             {S("exec WI_UPLOAD_STOCK N'DEMO', N'ITEM100', N'WH01', N'Z-99', NULL, 5"),
              S("Location Z-99 is not a location of warehouse WH01.")}})
        EXPECT_EQ(rowsOf(call, statusColumns), (QList<QVariantList>{{-1, message}})) << call.toStdString();

    // Stock: the same line imported twice holds the quantity once.
    const QString stock = S("exec WI_UPLOAD_STOCK N'DEMO', N'ITEM100', N'WH01', N'A-01-01-2', NULL, %1, NULL, N'L1'");
    EXPECT_EQ(rowsOf(stock.arg(10), statusColumns), (QList<QVariantList>{{0, S("Stock of item ITEM100 at A-01-01-2 added.")}}));
    EXPECT_EQ(status(stock.arg(12)), 0);
    // After imports of 10 and then 12, the stock count must show ITEM100 with 12 exactly once. Had
    // the second import been added to the first, the row would hold 22 and the count would be 0;
    // had it made a second row of 12, the count would be 2.
    EXPECT_EQ(rowsOf(S("exec export_data_call_routine  N'ADMIN',  N'N',  N'STOCKCOUNT',  N'DEMO'"), {S("item_no"), S("qty")})
                  .count(QVariantList{S("ITEM100"), 12}),
              1);
    EXPECT_EQ(status(S("exec WI_UPLOAD_CUSTOMER N'DEMO', N'CUST09', N'New Mart', NULL, NULL, NULL, NULL, N'Ipoh'")), 0);
    EXPECT_EQ(status(S("exec WI_UPLOAD_CLIENT N'NEWCO', N'New Company', NULL, N'WH01'")), 0);
    // A client without a name is refused.
    EXPECT_EQ(status(S("exec WI_UPLOAD_CLIENT N'NEWCO2', NULL")), -1);

    // What the import connection and the options list see of them.
    platform::DbError error;
    QList<platform::ProcedureParameter> parameters;
    auto connection = installation_->open();
    // The name is given in lower case and must still be found. An ASSERT, because the list is read
    // by index below.
    ASSERT_TRUE(connection->DescribeProcedure(S("wi_upload_stock"), &parameters, &error)) << error.description.toStdString();
    // Thirteen entries are the return value and twelve parameters. The return value takes index 0,
    // so at(6) is the sixth parameter, the same place the quantity has in the stock call above.
    ASSERT_EQ(parameters.size(), 13);
    EXPECT_EQ(parameters.first(), (platform::ProcedureParameter{S("@RETURN_VALUE"), 4, S("int")}));
    EXPECT_EQ(parameters.at(6), (platform::ProcedureParameter{S("@qty"), 1, S("numeric")}));
    EXPECT_EQ(parameters.last().name, S("@maker"));
    // A procedure that exists but does not import rows is refused with a message of its own, while
    // an unknown name is told apart by its error number.
    EXPECT_FALSE(connection->DescribeProcedure(S("udf_export_delete"), &parameters, &error));
    EXPECT_EQ(error.description, S("The stored procedure 'udf_export_delete' does not take imported rows."));
    EXPECT_FALSE(connection->DescribeProcedure(S("no_such_thing"), &parameters, &error));
    EXPECT_EQ(error.number, platform::kErrServerNoProcedure);
    // This list leaves out the return value and counts from 1, so index 6 is parameter 7, the unit
    // price, which is also seventh in the product call above.
    EXPECT_EQ(rowsOf(S("db_objects_fields_get  N'DBOBJFIELD',  N'WI_UPLOAD_PRODUCT'"),
                     {S("param_seq"), S("param_name"), S("param_direction"), S("param_type")})
                  .value(6),
              (QVariantList{7, S("@unit_price"), S("INPUT"), S("numeric")}));
    // For a procedure that takes no imported rows, this list is empty where DescribeProcedure
    // fails with an error.
    EXPECT_TRUE(rowsOf(S("db_objects_fields_get  N'DBOBJFIELD',  N'udf_export_delete'"), {S("param_name")}).isEmpty());
    EXPECT_EQ(column(rowsOf(S("wi_import_data_element_get  N'STOCK',  N'TXT_STOCK'"), {S("ref_name")})).first(),
              S("CLIENT=1,10"));
    EXPECT_EQ(column(rowsOf(S("get_report_procedure  N'WI_IMPORT',  N'PRODUCT'"), {S("ref_name")})),
              QStringList{S("WI_UPLOAD_PRODUCT")});
}

// TEST_P bodies run only for the parameters a suite is instantiated with. This line supplies them
// for both engines, so each expectation above, including row order and message text, has to hold
// on either one.
TORVEKA_ON_BOTH_ENGINES(InterfaceMethodsServer);
