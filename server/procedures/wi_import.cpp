// Procedures of the row import: the procedures a file's rows are fed to (clients,
// customers, products and stock, declared with their parameters so that the import
// connection can describe them), the column positions of fixed-position text files,
// and the parameter list shown for an import option.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"

#include <QRegularExpression>

namespace server::procedures {

namespace {

using platform::ProcedureParameter;
using platform::ResultTable;

// Takes the rows of an import file one call at a time and writes them to the client, customer,
// product and stock records. Each upload procedure upper-cases the codes, checks the row against
// the database and answers -1 with the reason at the first failed check, before anything is
// written; a row that passes is written and answered with 0. The rows build on each other: a
// client must exist before its customers and products, and a product before its stock. The
// parameter lists declared at registration are what db_objects_fields_get shows, so their order
// must stay that of the argument numbers the procedures read.
const QString kImportUse = QStringLiteral("IMPORT");

// Codes typed into a file: letters, digits, blanks and _ ( ) - / & only.
bool isCode(const QString& code)
{
    // Both ends are anchored, so one foreign character refuses the whole code: "AB-1/2" passes and
    // "AB.1" does not. The + needs at least one character, so an empty code fails as well. The
    // expression is static, which builds it once and not for each row.
    static const QRegularExpression keyCode(QStringLiteral("^[A-Za-z0-9_()\\-/& ]+$"));
    return keyCode.match(code).hasMatch();
}

// Expects a count(*) query: the first value of the answer is compared with 0, so a query that
// selects a column instead would be judged by that column's value.
bool exists(Context& ctx, const QByteArray& sql, const QVariantList& binds)
{
    return ctx.scalar(sql, binds).toLongLong() > 0;
}

// A number argument: NULL when not given; raises 8114 for text that is no number.
QVariant numberOrNull(const Args& args, int i)
{
    // Blank text counts as not given, just as NULL does; without that test a blank cell would
    // reach the number conversion. The invalid QVariant returned lets callers tell "no number"
    // from a real 0 with isValid().
    return args.isNull(i) || args.text(i).trimmed().isEmpty() ? QVariant() : QVariant(args.number(i));
}

// The status row of a refused row.
void refuse(Context& ctx, const QString& message)
{
    // Only sets the answer and does not stop the caller, which has to return itself. As it returns
    // void, the procedures can write "return refuse(...)" in one step.
    ctx.answerStatus(-1, message);
}

// A code column of a row: required, a key code, 30 characters at most.
bool checkCode(Context& ctx, const QString& what, const QString& code)
{
    // False means that the refusal is already answered, so the caller just returns. Empty is
    // tested apart from the pattern, which would refuse it too, to give the row the clearer "is
    // required" message.
    if (code.isEmpty()) {
        refuse(ctx, QStringLiteral("%1 is required.").arg(what));
        return false;
    }
    // The length is tested first, so the pattern is matched only against codes of up to 30
    // characters. A code of exactly 30 is accepted.
    if (code.size() > 30 || !isCode(code)) {
        refuse(ctx, QStringLiteral("%1 %2 may hold only letters, digits, blanks and _ ( ) - / & (30 at most).")
                        .arg(what, code));
        return false;
    }
    return true;
}

// Adds `values` (column, argument) whose argument was given, so that an import row that
// leaves a column out keeps what the record holds.
void addGiven(Columns& row, const Args& args, std::initializer_list<std::pair<const char*, int>> values)
{
    // Only a NULL argument is left out. One that is given but blank is added as empty text, and so
    // replaces what the record holds. The column names go into the statement as they stand here
    // and have to be columns of the table the caller writes.
    for (const auto& [column, i] : values)
        if (!args.isNull(i))
            row.append({QString::fromLatin1(column), args.text(i).trimmed()});
}

// WI_UPLOAD_CLIENT (client, name, company, warehouse, address 1-3, city, post code,
// country, contact, phone, e-mail, maker): a client created or amended.
void WI_UPLOAD_CLIENT(Context& ctx, const Args& args)
{
    // Upper-cased before it is looked up and stored, so "acme" and "ACME" in two files amend one
    // client and do not create two.
    const QString client = key(args, 0).toUpper();
    if (!checkCode(ctx, QStringLiteral("Client"), client))
        return;
    // Decides between creating and amending: it makes the name compulsory, adds the creation
    // columns and picks the wording of the answer.
    const bool known = exists(ctx, "SELECT count(*) FROM client WHERE client = ?1", {client});
    if (!known && key(args, 1).isEmpty())
        return refuse(ctx, QStringLiteral("Client name is required for new client %1.").arg(client));
    // The warehouse is optional and is looked up only when the row names one.
    if (!key(args, 3).isEmpty() && !exists(ctx, "SELECT count(*) FROM warehouse WHERE warehouse = ?1", {key(args, 3)}))
        return refuse(ctx, QStringLiteral("Warehouse %1 does not exist.").arg(key(args, 3)));
    // The key column always goes in, then only the columns given: a row for a known client with
    // just a phone number carries two columns, client and phone.
    Columns row{{QStringLiteral("client"), client}};
    addGiven(row, args, {{"client_name", 1}, {"company", 2}, {"warehouse", 3}, {"address1", 4}, {"address2", 5},
                         {"address3", 6}, {"city", 7}, {"postcode", 8}, {"country", 9}, {"contact", 10},
                         {"phone", 11}, {"email", 12}});
    // The creation time and maker are added for a new client only; added for a known one, they
    // would overwrite who created it and when.
    if (!known) {
        row.append({QStringLiteral("created_at"), ctx.now()});
        row.append({QStringLiteral("created_by"), keyOrNull(args, 13)});
    }
    ctx.upsert(QStringLiteral("client"), {QStringLiteral("client")}, row);
    ctx.answerStatus(0, (known ? QStringLiteral("Client %1 updated.") : QStringLiteral("Client %1 created.")).arg(client));
}

// WI_UPLOAD_CUSTOMER (client, customer, name, group, address 1-3, city, post code,
// country, contact, phone, e-mail, route, maker): a customer of an existing client.
void WI_UPLOAD_CUSTOMER(Context& ctx, const Args& args)
{
    const QString client = key(args, 0).toUpper();
    const QString customer = key(args, 1).toUpper();
    // The client needs no checkCode here, since it has to match an existing record; an empty
    // client is refused by the same lookup.
    if (!exists(ctx, "SELECT count(*) FROM client WHERE client = ?1", {client}))
        return refuse(ctx, QStringLiteral("Client %1 does not exist.").arg(client));
    if (!checkCode(ctx, QStringLiteral("Customer"), customer))
        return;
    // A customer code is unique only within its client, so both columns are searched here and both
    // form the key of the upsert below. The same code under two clients makes two customers.
    const bool known =
        exists(ctx, "SELECT count(*) FROM customer WHERE client = ?1 AND customer = ?2", {client, customer});
    if (!known && key(args, 2).isEmpty())
        return refuse(ctx, QStringLiteral("Customer name is required for new customer %1.").arg(customer));
    Columns row{{QStringLiteral("client"), client}, {QStringLiteral("customer"), customer}};
    addGiven(row, args, {{"customer_name", 2}, {"customer_group", 3}, {"address1", 4}, {"address2", 5},
                         {"address3", 6}, {"city", 7}, {"postcode", 8}, {"country", 9}, {"contact", 10},
                         {"phone", 11}, {"email", 12}, {"route", 13}});
    ctx.upsert(QStringLiteral("customer"), {QStringLiteral("client"), QStringLiteral("customer")}, row);
    ctx.answerStatus(0, (known ? QStringLiteral("Customer %1 updated.") : QStringLiteral("Customer %1 created."))
                            .arg(customer));
}

// WI_UPLOAD_PRODUCT (client, item, description, base unit, product group, supplier,
// unit price, unit cost, weight, volume, status, maker): a product of an existing
// client, with its base unit as its first unit.
void WI_UPLOAD_PRODUCT(Context& ctx, const Args& args)
{
    const QString client = key(args, 0).toUpper();
    const QString item = key(args, 1).toUpper();
    if (!exists(ctx, "SELECT count(*) FROM client WHERE client = ?1", {client}))
        return refuse(ctx, QStringLiteral("Client %1 does not exist.").arg(client));
    if (!checkCode(ctx, QStringLiteral("Item"), item))
        return;
    const bool known = exists(ctx, "SELECT count(*) FROM product WHERE client = ?1 AND item = ?2", {client, item});
    const QString uom = key(args, 3).toUpper();
    // A known item may leave both out and keeps its own. A new one needs the unit because it
    // becomes the item's first entry in product_uom.
    if (!known && (key(args, 2).isEmpty() || uom.isEmpty()))
        return refuse(ctx, QStringLiteral("Description and base unit are required for new item %1.").arg(item));
    // Looked up in the general list of units, as the item itself may not have this unit yet.
    if (!uom.isEmpty() && !exists(ctx, "SELECT count(*) FROM uom WHERE uom = ?1", {uom}))
        return refuse(ctx, QStringLiteral("Unit %1 does not exist.").arg(uom));
    // Upper-cased first, so "inactive" is accepted. Left blank, the status is not written at all,
    // and a known item keeps the one it has.
    const QString status = key(args, 10).toUpper();
    if (!status.isEmpty() && status != u"ACTIVE" && status != u"INACTIVE")
        return refuse(ctx, QStringLiteral("Status %1 is neither ACTIVE nor INACTIVE.").arg(status));
    Columns row{{QStringLiteral("client"), client}, {QStringLiteral("item"), item}};
    addGiven(row, args, {{"description", 2}, {"product_group", 4}, {"supplier", 5}});
    // The unit and status are added here and not through addGiven because they are stored
    // upper-cased, and because a blank one must be left out and not written as empty text.
    if (!uom.isEmpty())
        row.append({QStringLiteral("base_uom"), uom});
    if (!status.isEmpty())
        row.append({QStringLiteral("status"), status});
    // The first element spells out std::pair so that the type of the list can be deduced; the bare
    // braces after it follow that type. A price of 0 is written, -1 refuses the row, and a blank
    // leaves the column out. The refusal still comes before the upsert, so no part of the row is
    // saved.
    for (const auto& [column, i] : {std::pair{"unit_price", 6}, {"unit_cost", 7}, {"weight", 8}, {"volume", 9}}) {
        const QVariant number = numberOrNull(args, i);
        if (number.isValid() && number.toDouble() < 0)
            return refuse(ctx, QStringLiteral("%1 of item %2 is below 0.").arg(QString::fromLatin1(column), item));
        if (number.isValid())
            row.append({QString::fromLatin1(column), number});
    }
    if (!known) {
        row.append({QStringLiteral("created_at"), ctx.now()});
        row.append({QStringLiteral("created_by"), keyOrNull(args, 11)});
    }
    ctx.upsert(QStringLiteral("product"), {QStringLiteral("client"), QStringLiteral("item")}, row);
    // The base unit counts as one of itself, hence a quantity per unit of 1. If the item already
    // has this unit, its row stays untouched, including its own quantity and sequence, so amending
    // an item does not reset its units.
    if (!uom.isEmpty())
        ctx.exec("INSERT INTO product_uom (client, item, uom, qty_per_uom, seq) VALUES (?1, ?2, ?3, 1, 1)"
                 " ON CONFLICT (client, item, uom) DO NOTHING",
                 {client, item, uom});
    ctx.answerStatus(0, (known ? QStringLiteral("Item %1 updated.") : QStringLiteral("Item %1 created.")).arg(item));
}

// WI_UPLOAD_STOCK (client, item, warehouse, location, pallet, quantity, unit, lot,
// batch, expiry date, stock status, maker): the quantity on hand of one stock line (an
// opening stock): the line of the same item, place, pallet, lot and batch takes the
// quantity, so that importing a file again does not count it twice.
void WI_UPLOAD_STOCK(Context& ctx, const Args& args)
{
    const QString client = key(args, 0).toUpper();
    const QString item = key(args, 1).toUpper();
    const QString warehouse = key(args, 2).toUpper();
    const QString location = key(args, 3).toUpper();
    // One read serves twice: no row means that the item is unknown for this client, and otherwise
    // its base unit is the default for the row's unit below.
    const ResultTable product =
        ctx.query("SELECT base_uom FROM product WHERE client = ?1 AND item = ?2", {client, item});
    if (product.rows.isEmpty())
        return refuse(ctx, QStringLiteral("Item %1 is not a product of client %2.").arg(item, client));
    if (!exists(ctx, "SELECT count(*) FROM warehouse WHERE warehouse = ?1", {warehouse}))
        return refuse(ctx, QStringLiteral("Warehouse %1 does not exist.").arg(warehouse));
    // A location code is looked up together with its warehouse, so a location that exists only in
    // another warehouse is refused.
    if (location.isEmpty()
        || !exists(ctx, "SELECT count(*) FROM location WHERE warehouse = ?1 AND location = ?2", {warehouse, location}))
        return refuse(ctx, QStringLiteral("Location %1 is not a location of warehouse %2.").arg(location, warehouse));
    // The quantity is the one number that must be given, as a missing one cannot be told from an
    // intended 0. Zero itself is allowed and empties an existing line.
    const QVariant qty = numberOrNull(args, 5);
    if (!qty.isValid() || qty.toDouble() < 0)
        return refuse(ctx, QStringLiteral("The quantity of item %1 must be 0 or more.").arg(item));
    // A row without a unit is taken to be in the item's base unit. The base unit is also accepted
    // when product_uom has no row for it; any other unit needs one.
    const QString uom = key(args, 6).isEmpty() ? product.rows.first().value(0).toString() : key(args, 6).toUpper();
    if (!exists(ctx, "SELECT count(*) FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                {client, item, uom})
        && uom.compare(product.rows.first().value(0).toString(), Qt::CaseInsensitive) != 0)
        return refuse(ctx, QStringLiteral("Item %1 has no unit %2.").arg(item, uom));
    // The date is read only when there is text to read; otherwise the line is written with no
    // expiry date.
    const QVariant expiry = args.isNull(9) || args.text(9).trimmed().isEmpty() ? QVariant() : QVariant(args.date(9));
    // These are bound as ?1 to ?7 in the query below, so their order must follow it. Pallet, lot
    // and batch go in as NULL when left out.
    const QVariantList keys{client, item, warehouse, location, keyOrNull(args, 4), keyOrNull(args, 7),
                            keyOrNull(args, 8)};
    // The line read here is changed below: another workstation's import waits for it.
    const QVariant line = ctx.scalar(
        QByteArray("SELECT stock_id FROM stock WHERE client = ?1 AND item = ?2 AND warehouse = ?3 AND location = ?4"
                   " AND pallet IS NOT DISTINCT FROM ?5 AND lot_no IS NOT DISTINCT FROM ?6"
                   " AND batch_no IS NOT DISTINCT FROM ?7 ORDER BY stock_id LIMIT 1")
            + ctx.forUpdate(),
        keys);
    // Unlike the client, customer and product uploads, a status left out does not keep the line's
    // own: the line found is set to AVAILABLE.
    const QString status = key(args, 10).isEmpty() ? QStringLiteral("AVAILABLE") : key(args, 10).toUpper();
    // The imported quantity goes through the stock ledger like any other change of stock.
    const stocklines::Movement m{QStringLiteral("STOCK IMPORT"), QStringLiteral("IMPORT"), QStringLiteral("IMPORT"),
                                 ctx.actingUser(), QString(), QString()};
    if (line.isValid() && !line.isNull()) {
        // The line as held stays unchanged beside the altered copy, because adjustStock is given
        // both. Unit, expiry date and status are not part of the search above, so a row that
        // differs in them changes the same line and makes no second one.
        const std::optional<stocklines::StockLine> held = stocklines::readLine(ctx, line.toLongLong());
        stocklines::StockLine changed = *held;
        changed.values.insert(QStringLiteral("uom"), uom);
        changed.values.insert(QStringLiteral("expiry_date"), expiry);
        changed.values.insert(QStringLiteral("stock_status"), status);
        // The quantity passed is the new total and not a difference: for a line of 10 and a row of
        // 7, the 7 goes in, and the same file imported again leaves 7.
        stocklines::adjustStock(ctx, m, 1, *held, changed, qty.toDouble());
        ctx.answerStatus(0, QStringLiteral("Stock of item %1 at %2 set to %3.").arg(item, location, args.text(5).trimmed()));
        return;
    }
    // No line matched, so a new one is built with the same pallet, lot and batch the search used;
    // the next import of this row will then find it. Only a new line gets a received time.
    stocklines::StockLine added;
    added.client = client;
    added.item = item;
    added.warehouse = warehouse;
    added.location = location;
    added.pallet = key(args, 4);
    added.values = {{QStringLiteral("uom"), uom},
                    {QStringLiteral("lot_no"), keyOrNull(args, 7)},
                    {QStringLiteral("batch_no"), keyOrNull(args, 8)},
                    {QStringLiteral("expiry_date"), expiry},
                    {QStringLiteral("stock_status"), status},
                    {QStringLiteral("received_at"), ctx.now()}};
    // A row of 0 puts no stock in, so no movement is made for it.
    if (qty.toDouble() > 0)
        stocklines::stockIn(ctx, m, 1, added, qty.toDouble());
    ctx.answerStatus(0, QStringLiteral("Stock of item %1 at %2 added.").arg(item, location));
}

// wi_import_data_element_get (prefix, group): the column positions of a fixed-position
// file, "NAME=start,length" in order.
void wi_import_data_element_get(Context& ctx, const Args& args)
{
    // The order by seq_no matters to the reader of the layout, as the rows carry no number of
    // their own.
    ctx.answerQuery("SELECT ref_name FROM wi_import_data_element WHERE import_prefix = ?1 AND element_group = ?2"
                    " ORDER BY seq_no",
                    {key(args, 0), key(args, 1)});
}

// db_objects_fields_get ("DBOBJFIELD", object): the parameters a procedure declares for
// the row import, in order.
void db_objects_fields_get(Context& ctx, const Args& args)
{
    // The columns are set before the lookup, so an object that is unknown, or not declared for the
    // import, answers an empty table with its headings and no error.
    ResultTable table;
    table.columns = QStringList{QStringLiteral("param_seq"), QStringLiteral("param_name"),
                                QStringLiteral("param_direction"), QStringLiteral("param_type")};
    RegisteredProcedure found;
    // The use is tested as well as the name: a procedure that is registered but not declared for
    // IMPORT shows no parameters.
    if (isWord(args, 0, "DBOBJFIELD") && findProcedure(key(args, 1), &found)
        && found.uses.contains(kImportUse, Qt::CaseInsensitive)) {
        // Indexed by the parameter's direction number, so 1 reads INPUT. The first entry is blank
        // for 0, and value() gives blank text for a number outside the list.
        static const QStringList directions{QString(), QStringLiteral("INPUT"), QStringLiteral("OUTPUT"),
                                            QStringLiteral("INPUT/OUTPUT"), QStringLiteral("RETURN")};
        int seq = 0;
        for (const ProcedureParameter& p : found.parameters)
            table.rows.append({++seq, p.name, directions.value(p.direction), p.type});
    }
    ctx.answer(table);
}

// Builds input parameters (direction 1) of type varchar. The order of the names is the order of
// the procedure's arguments; other types are appended by hand at registration.
QList<ProcedureParameter> texts(std::initializer_list<const char*> names)
{
    QList<ProcedureParameter> list;
    for (const char* name : names)
        list.append({QString::fromLatin1(name), 1, QStringLiteral("varchar")});
    return list;
}

// Fills in the import options, the sample stock layout and the grid headings when the init step
// runs. The procedure names in the rows must be spelt as they are registered below, or the
// parameter list finds nothing for them.
void demoWiImport(Context& ctx, const InstallationOptions&)
{
    addRowsIfMissing(ctx, QStringLiteral("report_procedure"), {QStringLiteral("ref_group"), QStringLiteral("ref_code")},
                     {QStringLiteral("ref_group"), QStringLiteral("ref_code"), QStringLiteral("ref_name"),
                      QStringLiteral("ref_object"), QStringLiteral("description")},
                     {{"WI_IMPORT", "CLIENT", "WI_UPLOAD_CLIENT", "WI_UPLOAD_CLIENT", "Clients"},
                      {"WI_IMPORT", "CUSTOMER", "WI_UPLOAD_CUSTOMER", "WI_UPLOAD_CUSTOMER", "Customers of a client"},
                      {"WI_IMPORT", "PRODUCT", "WI_UPLOAD_PRODUCT", "WI_UPLOAD_PRODUCT", "Products of a client"},
                      {"WI_IMPORT", "STOCK", "WI_UPLOAD_STOCK", "WI_UPLOAD_STOCK", "Opening stock"}});
    // The stock file in fixed positions, with its two result fields.
    int seq = 0;
    // Each entry is "NAME=start,length" with positions counted from 1, and each field starts where
    // the one before ends: CLIENT=1,10 fills 1 to 10, so ITEM_NO starts at 11 and, 15 long, is
    // followed by WAREHOUSE at 26. The last field starts at 66 with 60 characters, so a full line
    // has 125. Widening one field means shifting all those after it.
    QList<QVariantList> rows;
    for (const char* element : {"CLIENT=1,10", "ITEM_NO=11,15", "WAREHOUSE=26,6", "LOCATION=32,12", "QTY=44,8",
                                "LOT_NO=52,10", "WI_SQLSTATUS=62,4", "WI_SQLMSG=66,60"})
        rows.append({QStringLiteral("STOCK"), QStringLiteral("TXT_STOCK"), ++seq, QString::fromLatin1(element)});
    addRows(ctx, QStringLiteral("wi_import_data_element"),
            {QStringLiteral("import_prefix"), QStringLiteral("element_group"), QStringLiteral("seq_no"),
             QStringLiteral("ref_name")},
            rows);
    const QStringList layoutColumns{QStringLiteral("grid_key"), QStringLiteral("col_no"), QStringLiteral("col_title"),
                                    QStringLiteral("col_width"), QStringLiteral("col_align")};
    // The four DBOBJFIELD headings follow the column order of the table db_objects_fields_get
    // answers.
    addRowsIfMissing(ctx, QStringLiteral("grid_layout"), {QStringLiteral("grid_key"), QStringLiteral("col_no")},
                     layoutColumns,
                     {{"WI_IMPORT", 1, "Prefix", 12, "L"},
                      {"WI_IMPORT", 2, "Procedure", 23, "L"},
                      {"WI_IMPORT", 3, "Object", 23, "L"},
                      {"DBOBJFIELD", 1, "Seq", 4, "R"},
                      {"DBOBJFIELD", 2, "Parameter", 16, "L"},
                      {"DBOBJFIELD", 3, "Direction", 9, "L"},
                      {"DBOBJFIELD", 4, "Type", 9, "L"}});
}

} // namespace

// Each upload is registered and then declared under the same name with the IMPORT use. The number
// given to actor is the place of @maker counted from 1, while the procedures count arguments from
// 0: 14 for the client upload is its argument 13. A parameter added before @maker changes both.
void registerWiImport()
{
    const QStringList uses{kImportUse};
    registerProcedure(QStringLiteral("WI_UPLOAD_CLIENT"), WI_UPLOAD_CLIENT, Access::Write, actor(14));
    declareProcedure(QStringLiteral("WI_UPLOAD_CLIENT"),
                     texts({"@client", "@client_name", "@company", "@warehouse", "@address1", "@address2",
                            "@address3", "@city", "@postcode", "@country", "@contact", "@phone", "@email", "@maker"}),
                     uses);
    registerProcedure(QStringLiteral("WI_UPLOAD_CUSTOMER"), WI_UPLOAD_CUSTOMER, Access::Write, actor(15));
    declareProcedure(QStringLiteral("WI_UPLOAD_CUSTOMER"),
                     texts({"@client", "@customer", "@customer_name", "@customer_group", "@address1", "@address2",
                            "@address3", "@city", "@postcode", "@country", "@contact", "@phone", "@email", "@route",
                            "@maker"}),
                     uses);
    registerProcedure(QStringLiteral("WI_UPLOAD_PRODUCT"), WI_UPLOAD_PRODUCT, Access::Write, actor(12));
    QList<ProcedureParameter> product = texts({"@client", "@item_no", "@description", "@base_uom", "@product_group",
                                               "@supplier"});
    // The numeric parameters stand between @supplier and @status because the procedure reads them
    // as arguments 6 to 9.
    for (const char* name : {"@unit_price", "@unit_cost", "@weight", "@volume"})
        product.append({QString::fromLatin1(name), 1, QStringLiteral("numeric")});
    product.append(texts({"@status", "@maker"}));
    declareProcedure(QStringLiteral("WI_UPLOAD_PRODUCT"), product, uses);
    registerProcedure(QStringLiteral("WI_UPLOAD_STOCK"), WI_UPLOAD_STOCK, Access::Write, actor(12));
    // Put together in pieces because texts() makes only varchar parameters; @qty has to land at
    // argument 5 and @expiry_date at argument 9.
    QList<ProcedureParameter> stock = texts({"@client", "@item_no", "@warehouse", "@location", "@pallet"});
    stock.append({QStringLiteral("@qty"), 1, QStringLiteral("numeric")});
    stock.append(texts({"@uom", "@lot_no", "@batch_no"}));
    stock.append({QStringLiteral("@expiry_date"), 1, QStringLiteral("datetime")});
    stock.append(texts({"@stock_status", "@maker"}));
    declareProcedure(QStringLiteral("WI_UPLOAD_STOCK"), stock, uses);
    registerProcedure(QStringLiteral("wi_import_data_element_get"), wi_import_data_element_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("db_objects_fields_get"), db_objects_fields_get, Access::Read, signedOn());
    registerInitStep(QStringLiteral("row import"), demoWiImport);
}

} // namespace server::procedures
