// Procedures of the supplier screen (the save and the delete; the record and list are
// business.cpp's get_supplier), of the company directory (its saves, contacts, carriers'
// waybill settings and delete; the record and list are business.cpp's entity_master_get)
// and of the address pop-up (owners' address records, a
// sales order's customer reassignment and delivery redirect); with the demo rows their
// flows need.
//
// Every value is checked here before it is stored, so that a bad value comes back as a
// status row with a message and changes nothing.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Parties.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>

namespace server::procedures {

namespace {

// Saves and deletes suppliers and directory entities, keeps address records, and moves a sales
// order to another customer or delivery address. Arguments arrive by position, and the procedures
// that answer with a status leave at the first failed check, ahead of their first write. Both
// sales order procedures pass through lockedOrder and orderHasLeft before they update. An entity
// has to be saved before its contacts or waybill settings, and the waybill settings also need its
// type to be CARRIER. registerPartiesDirectory binds the functions to their procedure names and
// adds the two demo steps.
constexpr int kMaxSupplierCode = 50;

// The comparison is exact, so the caller has to pass the code in the case in which it is stored.
// upd_supplier turns its argument to upper case first, which means the SUPPLIER codes in
// application_status have to be upper case to be accepted.
bool isSupplierStatus(Context& ctx, const QString& status)
{
    return !ctx.query("SELECT status_code FROM application_status WHERE record_kind = 'SUPPLIER'"
                      " AND status_code = ?1",
                      {status})
                .rows.isEmpty();
}

// upd_supplier: client, supplier, name, contact, street, building, town, country, post
// code, phone, fax, e-mail, status, maker, supplier type, street 3, state, price type.
void upd_supplier(Context& ctx, const Args& args)
{
    // Client and supplier together identify the row, so the same supplier code may be used by two
    // clients as two separate suppliers. The later lookup and the upsert both work with this pair.
    const QString client = key(args, 0);
    const QString supplier = key(args, 1);
    // The client is looked up before anything else because it is half of the supplier's key. The
    // empty test comes first and saves the query when no client was sent.
    if (client.isEmpty()
        || ctx.query("SELECT client FROM client WHERE client = ?1", {client}).rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Invalid client %1.").arg(client), QStringLiteral("Choose a client first."));
        return;
    }
    if (supplier.isEmpty() || supplier.size() > kMaxSupplierCode) {
        ctx.answerStatus(-1, QStringLiteral("Invalid supplier code."),
                         QStringLiteral("A supplier code has 1 to %1 characters.").arg(kMaxSupplierCode));
        return;
    }
    if (key(args, 2).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Supplier name is required."));
        return;
    }
    // The status may be typed in any case: "blocked" becomes BLOCKED before it is looked up and
    // stored.
    QString status = key(args, 12).toUpper();
    if (status.isEmpty())
        status = QStringLiteral("APPROVED");
    // The default APPROVED goes through the same lookup as a typed status. An installation without
    // an APPROVED row for SUPPLIER would therefore refuse a save that leaves the status blank.
    if (!isSupplierStatus(ctx, status)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid supplier status %1.").arg(status),
                         QStringLiteral("Choose a status from the list."));
        return;
    }
    // This has to be asked before the upsert, since afterwards the row is there in both cases. The
    // result only chooses between "updated" and "created" in the answer.
    const bool exists = !ctx.query("SELECT supplier FROM supplier WHERE client = ?1 AND supplier = ?2",
                                   {client, supplier})
                             .rows.isEmpty();
    // A NULL argument stays NULL in the table, and other values lose their surrounding blanks. The
    // index is the argument's position, so the column list below has to follow the order given
    // above the function: 12 is missing from it because the status was already worked out.
    auto text = [&args](int i) { return args.isNull(i) ? QVariant() : QVariant(args.text(i).trimmed()); };
    ctx.upsert(QStringLiteral("supplier"), {QStringLiteral("client"), QStringLiteral("supplier")},
               {{"client", client},
                {"supplier", supplier},
                {"supplier_name", text(2)},
                {"contact", text(3)},
                {"address1", text(4)},
                {"address2", text(5)},
                {"town", text(6)},
                {"country", text(7)},
                {"post_code", text(8)},
                {"phone", text(9)},
                {"fax", text(10)},
                {"email", text(11)},
                {"status", status},
                {"maker", text(13)},
                {"supplier_type", text(14)},
                {"address3", text(15)},
                {"state", text(16)},
                {"price_type", text(17)},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Supplier %1 %2.").arg(supplier, exists ? QStringLiteral("updated")
                                                                              : QStringLiteral("created")));
}

// delete_supplier: client, supplier, maker. Refused while a purchase order, a receipt, a
// product or a supplier price names it.
void delete_supplier(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString supplier = key(args, 1);
    // A delete of an unknown supplier is answered as an error, not as a silent success, so a
    // repeated delete gets -1 the second time.
    if (supplier.isEmpty()
        || ctx.query("SELECT supplier FROM supplier WHERE client = ?1 AND supplier = ?2", {client, supplier})
               .rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Supplier %1 does not exist.").arg(supplier));
        return;
    }
    // Each entry pairs a query with the words that name its records in the refusal. The loop binds
    // client as ?1 and supplier as ?2 for all of them, so a further table that refers to suppliers
    // needs one more line here that uses the same two parameters.
    const struct {
        const char* sql;
        const char* what;
    } references[] = {
        {"SELECT 1 AS found FROM purchase_order WHERE client = ?1 AND supplier = ?2 LIMIT 1", "purchase orders"},
        {"SELECT 1 AS found FROM receipt_header WHERE client = ?1 AND supplier = ?2 LIMIT 1", "receipts"},
        {"SELECT 1 AS found FROM product WHERE client = ?1 AND supplier = ?2 LIMIT 1", "products"},
        {"SELECT 1 AS found FROM item_cost WHERE client = ?1 AND supplier = ?2 LIMIT 1", "supplier prices"},
    };
    // The search stops at the first kind that is found. A supplier with both receipts and products
    // is reported for its receipts only, and the products show up once the receipts are gone.
    for (const auto& r : references) {
        if (!ctx.query(r.sql, {client, supplier}).rows.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("Supplier %1 cannot be deleted.").arg(supplier),
                             QStringLiteral("It is still named by %1. Set its status instead.")
                                 .arg(QLatin1String(r.what)));
            return;
        }
    }
    ctx.remove(QStringLiteral("supplier"), {QStringLiteral("client"), QStringLiteral("supplier")},
               {client, supplier});
    ctx.answerStatus(0, QStringLiteral("Supplier %1 deleted.").arg(supplier));
}

// ---- the address pop-up ----------------------------------------------------------------------

// Orders past these states have left the warehouse: their customer and address stay.
bool orderHasLeft(const QString& status)
{
    // CANCELLED is in the list too, so a cancelled order is closed to these changes although it
    // may never have been shipped. The status is trimmed and upper-cased before the comparison,
    // and an order without a status counts as still open.
    static const QStringList gone{QStringLiteral("DESPATCHED"), QStringLiteral("DELIVERED"), QStringLiteral("CLOSED"),
                                  QStringLiteral("CANCELLED")};
    return gone.contains(status.trimmed().toUpper());
}

// The order's row, locked for the change that follows; empty when there is none.
QVariantMap lockedOrder(Context& ctx, const QString& client, const QString& order)
{
    // The lock suffix has to stay at the end of the statement. It is taken with the same read that
    // supplies customer and status, so the values the callers check are those of the row they go
    // on to update.
    const platform::ResultTable rows =
        ctx.query("SELECT customer, status FROM sales_order WHERE client = ?1 AND sales_order = ?2"
                  + ctx.forUpdate(),
                  {client, order});
    if (rows.rows.isEmpty())
        return {};
    // Both keys are set even when the columns hold NULL, so an existing order never gives an empty
    // map. The callers rely on that and take isEmpty() to mean that there is no such order.
    return {{QStringLiteral("customer"), rows.rows.first().value(0)},
            {QStringLiteral("status"), rows.rows.first().value(1)}};
}

// sales_order_customer_reassign (user, client, order, new customer): the order goes to
// another customer of its client, with that customer's name, contact and main address.
void sales_order_customer_reassign(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString order = key(args, 2);
    const QString customer = key(args, 3);
    // The order is read and locked before the new customer is looked up, so the state that is
    // checked next still holds when the update runs.
    const QVariantMap row = lockedOrder(ctx, client, order);
    if (row.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 does not exist.").arg(order));
        return;
    }
    // The state is checked before the customer, so an order that has left is refused whichever
    // customer was chosen.
    if (orderHasLeft(row.value("status").toString())) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2.").arg(order, row.value("status").toString()),
                         QStringLiteral("Its customer can no longer be changed."));
        return;
    }
    // The order of these columns fixes the parameter numbers of the update below: column n is
    // bound as ?(n+3), because client and order take ?1 and ?2. The customer code is column 0 and
    // so ?3, the post code is column 11 and so ?14. A column added in the middle shifts all the
    // numbers after it.
    const platform::ResultTable found =
        ctx.query("SELECT customer, customer_name, contact, phone, fax, address1, address2, address3, city, state,"
                  " country, postcode FROM customer WHERE client = ?1 AND customer = ?2",
                  {client, customer});
    // The lookup includes the client, so a customer code that exists only under another client is
    // refused like an unknown one.
    if (customer.isEmpty() || found.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Customer %1 does not exist.").arg(customer),
                         QStringLiteral("Choose a customer of client %1.").arg(client));
        return;
    }
    const QVariantList c = found.rows.first();
    // Name, contact and phone are each bound once and written twice, to the order's own columns
    // and to its delivery columns. The delivery code is cleared because the address now comes from
    // the customer's record, and a redirect made earlier is overwritten with it. The customer code
    // is taken from the row found, so the order carries it as the customer table spells it.
    ctx.exec("UPDATE sales_order SET customer = ?3, customer_name = ?4, contact = ?5, telephone = ?6, fax = ?7,"
             " dlvr_code = NULL, dlvr_to = ?4, dlvr_street = ?8, dlvr_bldg = ?9, dlvr_street3 = ?10,"
             " dlvr_town = ?11, dlvr_state = ?12, dlvr_country = ?13, dlvr_postcode = ?14, dlvr_phone = ?6,"
             " dlvr_contact = ?5, maker = ?15, last_update = ?16 WHERE client = ?1 AND sales_order = ?2",
             {client, order, c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5), c.value(6),
              c.value(7), c.value(8), c.value(9), c.value(10), c.value(11), key(args, 0), ctx.now()});
    // The order's delivery orders carry the customer as well. Without this step they would go on
    // naming the old customer after the sales order has moved.
    ctx.exec("UPDATE delivery_order SET customer = ?3 WHERE client = ?1 AND sales_order = ?2",
             {client, order, c.value(0)});
    ctx.answerStatus(0, QStringLiteral("Sales order %1 reassigned to customer %2.").arg(order, c.value(0).toString()));
}

// delivery_redirect_update (user, client, customer, order, delivery code, name, address
// lines 1 to 4, state, country, post code, phone, contact): the order's delivery address.
void delivery_redirect_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString customer = key(args, 2);
    const QString order = key(args, 3);
    const QVariantMap row = lockedOrder(ctx, client, order);
    // The customer sent has to be the one the order has now, whatever the case of the letters. If
    // the order was reassigned after the pop-up was opened, the old customer no longer matches and
    // the redirect is refused, so an address chosen for one customer does not land on another's
    // order.
    if (row.isEmpty() || row.value("customer").toString().compare(customer, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 of customer %2 does not exist.").arg(order, customer));
        return;
    }
    if (orderHasLeft(row.value("status").toString())) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2.").arg(order, row.value("status").toString()),
                         QStringLiteral("Its delivery can no longer be redirected."));
        return;
    }
    // Argument 5 is the name and 6 the first address line. The other parts may be left out.
    if (key(args, 5).isEmpty() || key(args, 6).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the name and the address to deliver to."));
        return;
    }
    QVariantList values{client, order};
    // Argument i becomes parameter ?(i-1): the delivery code, argument 4, is ?3 and the contact,
    // argument 14, is ?13. User and time follow as ?14 and ?15. A changed loop bound needs the
    // numbers in the statement changed with it.
    for (int i = 4; i <= 14; ++i)
        values << (args.isNull(i) ? QVariant() : QVariant(args.text(i).trimmed()));
    values << key(args, 0) << ctx.now();
    // The whole delivery address is replaced. A part sent as NULL clears what the order had there,
    // so a caller has to send all the parts that are to stay. The order's customer is not touched,
    // unlike in sales_order_customer_reassign.
    ctx.exec("UPDATE sales_order SET dlvr_code = ?3, dlvr_to = ?4, dlvr_street = ?5, dlvr_bldg = ?6,"
             " dlvr_street3 = ?7, dlvr_town = ?8, dlvr_state = ?9, dlvr_country = ?10, dlvr_postcode = ?11,"
             " dlvr_phone = ?12, dlvr_contact = ?13, maker = ?14, last_update = ?15"
             " WHERE client = ?1 AND sales_order = ?2",
             values);
    ctx.answerStatus(0, QStringLiteral("Delivery of sales order %1 redirected.").arg(order));
}

// address_master_get (address id): the record's lines.
void address_master_get(Context& ctx, const Args& args)
{
    if (args.isNull(0) || key(args, 0).isEmpty()) {
        // Without an id the answer still has its seven columns and no rows, named as in the query
        // below, so the caller reads the same shape in both cases.
        ctx.answer({{"address1", "address2", "address3", "city", "State", "Country", "PostCode"}, {}});
        return;
    }
    ctx.answerQuery("SELECT address1, address2, address3, city, state AS State, country AS Country,"
                    " post_code AS PostCode FROM address_master WHERE address_id = ?1",
                    {args.integer(0)});
}

// address_master_update (address id or NULL, owner key, lines 1 to 4, state, country,
// post code): updates the record, or makes a new one; answers the address as one line
// and its id.
void address_master_update(Context& ctx, const Args& args)
{
    QVariantList lines;
    // These seven values are address1 to address3, city, state, country and post code, in the
    // column order of both statements below. They are bound as ?3 to ?9 in the update and as ?2 to
    // ?8 in the insert, where no id comes first.
    for (int i = 2; i <= 8; ++i)
        lines << (args.isNull(i) ? QVariant() : QVariant(args.text(i).trimmed()));
    qint64 id = 0;
    if (!args.isNull(0) && !key(args, 0).isEmpty()) {
        // An id that is not in the table falls back to 0 and leads to a new record with an id of
        // its own. The caller therefore has to keep the id from the answer and not the one it
        // sent.
        id = args.integer(0);
        if (ctx.query("SELECT address_id FROM address_master WHERE address_id = ?1" + ctx.forUpdate(), {id})
                .rows.isEmpty())
            id = 0;
    }
    if (id > 0) {
        ctx.exec("UPDATE address_master SET owner_key = ?2, address1 = ?3, address2 = ?4, address3 = ?5, city = ?6,"
                 " state = ?7, country = ?8, post_code = ?9, last_update = ?10 WHERE address_id = ?1",
                 QVariantList{id, keyOrNull(args, 1)} + lines + QVariantList{ctx.now()});
    } else {
        // The insert runs as a query because RETURNING hands back the id the database gave the new
        // row. The value() calls below yield 0 if no row came back.
        const platform::ResultTable made = ctx.query(
            "INSERT INTO address_master (owner_key, address1, address2, address3, city, state, country, post_code,"
            " last_update) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) RETURNING address_id",
            QVariantList{keyOrNull(args, 1)} + lines + QVariantList{ctx.now()});
        id = made.rows.value(0).value(0).toLongLong();
    }
    // Empty and NULL parts are left out so that no stray commas appear: "12 Jalan Kayu", NULL, "",
    // "Kuching" and "MY" are shown as "12 Jalan Kayu, Kuching, MY".
    QStringList shown;
    for (const QVariant& line : lines)
        if (!line.toString().isEmpty())
            shown << line.toString();
    ctx.answerRow({{"address", shown.join(QStringLiteral(", "))}, {"address_id", id}});
}

// ---- the company directory ------------------------------------------------------------------

constexpr int kMaxEntityCode = 20;

// An empty code counts as unknown without a query. The callers use this both to refuse work on a
// missing entity and to tell a new one from a changed one.
bool entityExists(Context& ctx, const QString& code)
{
    return !code.isEmpty() && !ctx.query("SELECT entity_code FROM entity WHERE entity_code = ?1", {code}).rows.isEmpty();
}

// A GS1 part: up to `digits` digits, or nothing.
bool isGs1Part(const QString& text, int digits)
{
    // The star lets an empty text pass, since both parts are optional. The length is tested apart
    // from the pattern, so one expression serves the country part and the company part: with 3
    // digits allowed "955" passes, while "9556" and "95A" do not.
    static const QRegularExpression form(QStringLiteral("^[0-9]*$"));
    return text.size() <= digits && form.match(text).hasMatch();
}

// entity_master_update: user, code, GS1 country, GS1 company, name, street, building,
// street 3, town, state, country, post code, phone, fax, e-mail, contact, registration
// number, remark, entity type, surcharge (a number).
void entity_master_update(Context& ctx, const Args& args)
{
    const QString code = key(args, 1);
    if (code.isEmpty() || code.size() > kMaxEntityCode) {
        ctx.answerStatus(-1, QStringLiteral("Invalid entity code."),
                         QStringLiteral("An entity code has 1 to %1 characters.").arg(kMaxEntityCode));
        return;
    }
    // The name is the only descriptive field that has to be filled. The address and contact fields
    // may stay blank.
    if (key(args, 4).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Entity name is required."));
        return;
    }
    const QString eanCountry = key(args, 2);
    const QString eanCompany = key(args, 3);
    if (!isGs1Part(eanCountry, 3) || !isGs1Part(eanCompany, 6)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid GS1 company ID."),
                         QStringLiteral("The country part has up to 3 digits, the company part up to 6."));
        return;
    }
    // The type is stored as the parameter's own code, so that "carrier" is a carrier.
    const platform::ResultTable type = ctx.query(
        "SELECT param_code FROM parameter WHERE param_group = 'ENTITY_TYPE' AND UPPER(param_code) = ?1",
        {key(args, 18).toUpper()});
    // An empty type finds no parameter and ends here as well, so an entity cannot be saved without
    // a type.
    if (type.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Invalid entity type %1.").arg(key(args, 18)),
                         QStringLiteral("Choose an entity type from the list."));
        return;
    }
    // Zero is accepted and is stored as 0, whereas a missing surcharge is stored as NULL, so the
    // two can still be told apart later.
    if (!args.isNull(19) && args.number(19) < 0) {
        ctx.answerStatus(-1, QStringLiteral("Surcharge cannot be negative."));
        return;
    }
    // Asked before the upsert, for the wording of the answer only.
    const bool exists = entityExists(ctx, code);
    // The waybill columns of the same row are not in this list. They belong to
    // waybill_parameter_update, and a save of the profile does not name them.
    ctx.upsert(QStringLiteral("entity"), {QStringLiteral("entity_code")},
               {{"entity_code", code},
                {"ean_country", eanCountry},
                {"ean_company", eanCompany},
                {"entity_name", keyOrNull(args, 4)},
                {"street", keyOrNull(args, 5)},
                {"building", keyOrNull(args, 6)},
                {"street3", keyOrNull(args, 7)},
                {"town", keyOrNull(args, 8)},
                {"state", keyOrNull(args, 9)},
                {"country", keyOrNull(args, 10)},
                {"post_code", keyOrNull(args, 11)},
                {"phone", keyOrNull(args, 12)},
                {"fax", keyOrNull(args, 13)},
                {"email", keyOrNull(args, 14)},
                {"contact_person", keyOrNull(args, 15)},
                {"business_no", keyOrNull(args, 16)},
                {"remark", keyOrNull(args, 17)},
                {"entity_type", type.rows.first().value(0)},
                {"surcharge", args.isNull(19) ? QVariant() : QVariant(args.number(19))},
                {"maker", key(args, 0)},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Entity %1 %2.").arg(code, exists ? QStringLiteral("updated")
                                                                        : QStringLiteral("created")));
}

// A name the interfaces may run as a procedure: letters, digits and "_", not beginning
// with a digit.
bool isPlainIdentifier(const QString& name)
{
    // The empty test has to come first, because front() may not be called on an empty string.
    if (name.isEmpty() || name.front().isDigit())
        return false;
    // isLetterOrNumber() also accepts letters and digits of other scripts, so the limit of 127 is
    // what narrows the name to ASCII. "export_labels2" passes, while "2labels", "a.b", "a b" and
    // "é1" are refused.
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127)
            return false;
    return true;
}

// waybill_parameter_update: user, carrier, ID method, prefix, range from, range to, last
// number (numbers), export procedure, template, folder, file type, separator. The range is
// the carrier's WAYBILL identifier range; blank bounds remove it.
void waybill_parameter_update(Context& ctx, const Args& args)
{
    const QString code = key(args, 1);
    // The entity's row is locked for the whole procedure, so two saves for one carrier cannot mix
    // the settings of one with the number range of the other.
    const platform::ResultTable entity =
        ctx.query("SELECT entity_type FROM entity WHERE entity_code = ?1" + ctx.forUpdate(), {code});
    if (entity.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Entity %1 does not exist.").arg(code));
        return;
    }
    // The type is compared without regard to case because it is stored as the parameter table
    // spells it, which need not be upper case.
    if (entity.rows.first().value(0).toString().compare(QLatin1String("CARRIER"), Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Entity %1 is not a carrier.").arg(code));
        return;
    }
    // An empty method is allowed and is stored as NULL further down. Anything else has to be one
    // of the two names, in any case of letters.
    const QString method = key(args, 2).toUpper();
    if (!method.isEmpty() && method != QLatin1String("SEQUENTIAL") && method != QLatin1String("RANDOM")) {
        ctx.answerStatus(-1, QStringLiteral("Invalid waybill ID method %1.").arg(key(args, 2)));
        return;
    }
    const QString procedure = key(args, 7);
    if (!procedure.isEmpty() && !isPlainIdentifier(procedure)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid export procedure %1.").arg(procedure),
                         QStringLiteral("The export procedure is a procedure name: letters, digits and _."));
        return;
    }
    // The separator is read with text() and is not trimmed, here or when it is stored, so a blank
    // or a tab can serve as one. The file type goes through key() like the other settings.
    if (key(args, 10).size() > 5 || args.text(11).size() > 1) {
        ctx.answerStatus(-1, QStringLiteral("Invalid export file settings."),
                         QStringLiteral("The file type has up to 5 characters, the separator one."));
        return;
    }
    // Only when both bounds and the last number are NULL is the range meant to go. If just one of
    // the three was sent, the check below asks for the bounds.
    const bool noRange = args.isNull(4) && args.isNull(5) && args.isNull(6);
    const qint64 from = args.integer(4);
    const qint64 to = args.integer(5);
    // Without a last number the range counts as unused, which is the same as a last number just
    // below its start: from 1000 gives 999, and the next number is then 1000.
    const qint64 last = args.isNull(6) ? from - 1 : args.integer(6);
    // The last number may be anything from From - 1 (nothing used yet) to To (all used). For 1000
    // to 1999, 999 and 1999 are accepted and 998 and 2000 are refused. This check stands before
    // the first write, so a bad range does not leave the other settings saved on their own.
    if (!noRange && (args.isNull(4) || args.isNull(5) || from < 0 || from > to || last < from - 1 || last > to)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid waybill range."),
                         QStringLiteral("Range From and Range To are needed, From not above To, and the last "
                                        "number between From - 1 and To."));
        return;
    }
    ctx.exec("UPDATE entity SET waybill_id_method = ?2, waybill_procedure = ?3, waybill_template = ?4,"
             " ftp_folder = ?5, file_type = ?6, field_separator = ?7, maker = ?8, last_update = ?9"
             " WHERE entity_code = ?1",
             {code, method.isEmpty() ? QVariant() : QVariant(method), procedure.isEmpty() ? QVariant() : procedure,
              keyOrNull(args, 8), keyOrNull(args, 9), keyOrNull(args, 10),
              args.isNull(11) ? QVariant() : QVariant(args.text(11)), key(args, 0), ctx.now()});
    // Deleting a range that does not exist does no harm, so a carrier that never had one can be
    // saved with blank bounds.
    if (noRange) {
        ctx.exec("DELETE FROM document_id_range WHERE doc_type = 'WAYBILL' AND range_key = ?1", {code});
    } else {
        // The table keeps the next number to give out, not the last one used, hence the + 1. With
        // a range of 1000 to 1999 and last number 1999, next_id becomes 2000, above last_id, which
        // marks the range as used up.
        ctx.upsert(QStringLiteral("document_id_range"), {QStringLiteral("doc_type"), QStringLiteral("range_key")},
                   {{"doc_type", QStringLiteral("WAYBILL")},
                    {"range_key", code},
                    {"prefix", args.text(3)},
                    {"first_id", from},
                    {"next_id", last + 1},
                    {"last_id", to},
                    {"changed_by", key(args, 0)},
                    {"changed_at", ctx.now()}});
    }
    ctx.answerStatus(0, QStringLiteral("Waybill parameters of %1 updated.").arg(code));
}

// entity_contact_get (entity): its contact persons by name.
void entity_contact_get(Context& ctx, const Args& args)
{
    // The column order matches the ENTITYCONTACT grid layout set up in demoDirectory, from contact
    // person to remarks. A change to one needs the same change to the other.
    ctx.answerQuery("SELECT contact_name, contact_title, birthday, email, did, spouse_name, remark AS Remark"
                    " FROM entity_contact WHERE entity_code = ?1 ORDER BY contact_name",
                    {key(args, 0)});
}

// entity_contact_update: entity, contact name, job title, DID, e-mail, birthday (free
// text), spouse, remark, user. A contact is known by its name within the entity.
void entity_contact_update(Context& ctx, const Args& args)
{
    const QString code = key(args, 0);
    const QString name = key(args, 1);
    // Contacts hang on the entity's code, so this check keeps out contacts of an entity that was
    // never saved.
    if (!entityExists(ctx, code)) {
        ctx.answerStatus(-1, QStringLiteral("Entity %1 does not exist.").arg(code),
                         QStringLiteral("Save the entity's profile first."));
        return;
    }
    if (name.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Contact person is required."));
        return;
    }
    // Arguments 3, 5 and 6 are DID, birthday and spouse name. They share one limit of 20
    // characters and one message, so the answer does not tell which of them was too long.
    if (key(args, 3).size() > 20 || key(args, 5).size() > 20 || key(args, 6).size() > 20) {
        ctx.answerStatus(-1, QStringLiteral("Birthday, DID number and spouse name have up to 20 characters."));
        return;
    }
    // The name is part of the key. Saving a contact under a changed name therefore adds a second
    // contact and leaves the first one as it was.
    ctx.upsert(QStringLiteral("entity_contact"), {QStringLiteral("entity_code"), QStringLiteral("contact_name")},
               {{"entity_code", code},
                {"contact_name", name},
                {"contact_title", keyOrNull(args, 2)},
                {"did", keyOrNull(args, 3)},
                {"email", keyOrNull(args, 4)},
                {"birthday", keyOrNull(args, 5)},
                {"spouse_name", keyOrNull(args, 6)},
                {"remark", keyOrNull(args, 7)},
                {"maker", key(args, 8)},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Contact %1 of %2 saved.").arg(name, code));
}

// entity_master_delete (entity, user): the entity with its contacts and its waybill
// range; refused while a sales order names it as its carrier.
void entity_master_delete(Context& ctx, const Args& args)
{
    const QString code = key(args, 0);
    if (!entityExists(ctx, code)) {
        ctx.answerStatus(-1, QStringLiteral("Entity %1 does not exist.").arg(code));
        return;
    }
    // Only the carrier column of sales orders is searched. One order of any client and in any
    // state is enough to refuse the delete, closed ones included.
    if (!ctx.query("SELECT 1 AS found FROM sales_order WHERE carrier = ?1 LIMIT 1", {code}).rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Entity %1 cannot be deleted.").arg(code),
                         QStringLiteral("Sales orders still name it as their carrier."));
        return;
    }
    // Contacts and range are tied to the entity by its code alone. They go before the entity
    // itself, so they never name one that is gone, and an entity created later under the same code
    // does not inherit them.
    ctx.exec("DELETE FROM entity_contact WHERE entity_code = ?1", {code});
    ctx.exec("DELETE FROM document_id_range WHERE doc_type = 'WAYBILL' AND range_key = ?1", {code});
    ctx.exec("DELETE FROM entity WHERE entity_code = ?1", {code});
    ctx.answerStatus(0, QStringLiteral("Entity %1 deleted.").arg(code));
}

// Sets up what the directory screen needs: the entity types that entity_master_update accepts, the
// grid layouts, sample contacts and the waybill defaults of two carriers.
void demoDirectory(Context& ctx, const InstallationOptions&)
{
    addParameters(ctx, QStringLiteral("ENTITY_TYPE"),
                  {{"CARRIER", "Carrier", ""}, {"AGENT", "Forwarding agent", ""}, {"CLIENT", "Client", ""},
                   {"CUSTOMER", "Customer", ""}, {"SUPPLIER", "Supplier", ""}});
    addGridLayout(ctx, QStringLiteral("ENTITYLIST"), {{"Entity", 10, "L"}, {"Name", 24, "L"}, {"Type", 8, "L"}});
    addGridLayout(ctx, QStringLiteral("ENTITYCONTACT"),
                  {{"Contact Person", 15, "L"}, {"Job Title", 10, "L"}, {"Birthday", 10, "L"}, {"Email", 14, "L"},
                   {"DID Number", 12, "L"}, {"Spouse Name", 13, "L"}, {"Remarks", 14, "L"}});
    addRowsIfMissing(ctx, QStringLiteral("entity_contact"), {"entity_code", "contact_name"},
                     {"entity_code", "contact_name", "contact_title", "birthday", "email", "did"},
                     {{"DHL", "Farid", "Account manager", "12 March", "farid@dhl.example", "+60 3 8787 0010"},
                      {"DHL", "Siti", "Pick-up desk", "", "pickup@dhl.example", "+60 3 8787 0020"}});
    // Only carriers without an ID method are touched, and COALESCE keeps a file type that is
    // already set, so settings a user has saved are not overwritten here.
    ctx.exec("UPDATE entity SET waybill_id_method = 'SEQUENTIAL', file_type = COALESCE(file_type, 'CSV')"
             " WHERE entity_code IN ('DHL', 'GLS') AND waybill_id_method IS NULL");
    // A range without a first number is made to start at its next one. With next_id 501 the first
    // number becomes 501 and the last used 500, which is exactly the From - 1 that
    // waybill_parameter_update accepts for an unused range.
    ctx.exec("UPDATE document_id_range SET first_id = next_id WHERE doc_type = 'WAYBILL' AND first_id IS NULL");
}

// Adds the sample suppliers with the statuses and types they use, and the look-ups and sample rows
// of the employee screen. The rows go straight into the tables and do not pass the checks of the
// save procedures, so the codes in them have to agree by hand with the code lists.
void demoSuppliers(Context& ctx, const InstallationOptions&)
{
    // The demo's suppliers are ACTIVE; the list colours BLOCKED and INACTIVE.
    addRowsIfMissing(ctx, QStringLiteral("application_status"), {"record_kind", "status_code"},
                     {"record_kind", "status_code", "description", "scope", "sort_seq"},
                     {{"SUPPLIER", "ACTIVE", "Active supplier", "", 4},
                      {"SUPPLIER", "BLOCKED", "Blocked: no new orders", "", 5},
                      {"SUPPLIER", "INACTIVE", "No longer used", "", 6}});
    addParameters(ctx, QStringLiteral("SUPPLIER_TYPE"),
                  {{"LOCAL", "Local supplier", ""}, {"OVERSEAS", "Overseas supplier", ""}});

    // The employee screen: its list layout, the codes of its look-ups and two employees.
    addGridLayout(ctx, QStringLiteral("STAFF"), {{"Staff ID", 8, "L"}, {"NRIC", 15, "L"}, {"Name", 19, "L"}});
    addParameters(ctx, QStringLiteral("STAFF_STATUS"), {{"ACTIVE", "In service", ""}, {"LEFT", "Left the company", ""}});
    addParameters(ctx, QStringLiteral("JOB_TITLE"),
                  {{"PICKER", "Picker", ""}, {"SUPERVISOR", "Warehouse supervisor", ""}, {"DRIVER", "Driver", ""}});
    addParameters(ctx, QStringLiteral("JOB_TYPE"), {{"FULL", "Full time", ""}, {"PART", "Part time", ""}});
    addParameters(ctx, QStringLiteral("SALARY_PERIOD"), {{"MONTHLY", "Monthly", ""}, {"WEEKLY", "Weekly", ""}});
    addParameters(ctx, QStringLiteral("SALARY_TERM"), {{"BANK", "Bank transfer", ""}, {"CASH", "Cash", ""}});
    // Job title, job type and status here are codes from the lists just added, such as DRIVER,
    // FULL and ACTIVE. A code renamed above has to be renamed in these rows too.
    addRowsIfMissing(ctx, QStringLiteral("employee"), {"employee_code"},
                     {"employee_code", "employee_name", "company", "nric", "department", "job_title", "job_type",
                      "town", "country", "status"},
                     {{"E001", "Aminah Yusof", "TORVEKA", "800101-14-5555", "WAREHOUSE", "SUPERVISOR", "FULL",
                       "Kuala Lumpur", "MY", "ACTIVE"},
                      {"E002", "Ravi Kumar", "TORVEKA", "850505-10-6666", "TRANSPORT", "DRIVER", "FULL", "Klang",
                       "MY", "ACTIVE"}});
    addRows(ctx, QStringLiteral("supplier"),
            {"client", "supplier", "supplier_name", "address1", "town", "country", "contact", "phone", "status",
             "supplier_type"},
            {{"DEMO", "SUP03", "Borneo Timber Pallets", "12 Jalan Kayu", "Kuching", "MY", "Wong", "+60 82 123 456",
              "BLOCKED", "LOCAL"},
             {"DEMO", "SUP04", "Old Coast Traders", "2 Harbour Lane", "Port Klang", "MY", "Raju", "+60 3 3165 0000",
              "INACTIVE", "LOCAL"}});
    // The type SUPPLIER of this entity is one of the ENTITY_TYPE codes that demoDirectory adds.
    addRowsIfMissing(ctx, QStringLiteral("entity"), {"entity_code"},
                     {"entity_code", "entity_type", "entity_name", "street", "building", "town", "country",
                      "post_code", "phone", "fax", "contact_person"},
                     {{"SUP09", "SUPPLIER", "Straits Cold Chain", "8 Jalan Sejuk", "Cold Hub 2", "Shah Alam", "MY",
                       "40150", "+60 3 5510 9000", "+60 3 5510 9001", "Farah"}});
}

} // namespace

// Makes the procedures callable by name and adds the two demo steps. The read procedures ask for
// signedOn(), while the writes name their user argument through actor(), except
// address_master_update, which has no such argument.
void registerPartiesDirectory()
{
    // actor() counts arguments from 1, while key() and text() count from 0: the maker is argument
    // 13 in upd_supplier and 14 here. If a parameter is added before the user's, this number has
    // to move with it.
    registerProcedure(QStringLiteral("upd_supplier"), upd_supplier, Access::Write, actor(14));
    // The maker is named here although delete_supplier itself does not read it, so it has to stay
    // in the parameter list.
    registerProcedure(QStringLiteral("delete_supplier"), delete_supplier, Access::Write, actor(3));
    registerProcedure(QStringLiteral("sales_order_customer_reassign"), sales_order_customer_reassign, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("delivery_redirect_update"), delivery_redirect_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("address_master_get"), address_master_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("address_master_update"), address_master_update, Access::Write, signedOn());
    registerInitStep(QStringLiteral("suppliers"), demoSuppliers);
    registerProcedure(QStringLiteral("entity_master_update"), entity_master_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("waybill_parameter_update"), waybill_parameter_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("entity_contact_get"), entity_contact_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("entity_contact_update"), entity_contact_update, Access::Write, actor(9));
    registerProcedure(QStringLiteral("entity_master_delete"), entity_master_delete, Access::Write, actor(2));
    registerInitStep(QStringLiteral("company directory"), demoDirectory);
}

} // namespace server::procedures
