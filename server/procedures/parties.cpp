// Procedures of the customers of the clients: the customer list and record, its save and
// delete, the delivery addresses and delivery instructions, the look-up kinds the
// customer screen opens (the company directory, the states of a country, the routes of
// a warehouse), the customer list and delivery instruction reports; with their demo
// rows.
//
// What the screens type reaches LIKE only as bound values; every value is checked here
// before it is stored, so that a bad value comes back as a status row with a message
// and changes nothing.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Parties.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

#include <QList>
#include <mutex>

namespace server::procedures {

namespace {

using platform::ResultTable;

// The longest customer and delivery code a screen may send.
constexpr int kMaxKeyLength = 50;
// The longest instruction reference.
constexpr int kMaxReferenceLength = 20;

// ---- documents that name customers -------------------------------------------------------

struct ReferenceRegistry {
    std::mutex mutex;
    QList<CustomerReference> references;
};

ReferenceRegistry& referenceRegistry()
{
    static ReferenceRegistry registry;
    return registry;
}

QList<CustomerReference> customerReferences()
{
    ReferenceRegistry& registry = referenceRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.references;
}

// The first kind of document still naming the customer, or empty.
QString documentNaming(Context& ctx, const QString& client, const QString& customer)
{
    for (const CustomerReference& ref : customerReferences()) {
        QByteArray sql = ("SELECT COUNT(*) FROM " + ref.table + " WHERE " + ref.clientColumn + " = ?1 AND "
                          + ref.customerColumn + " = ?2")
                             .toUtf8();
        if (!ref.condition.isEmpty())
            sql += " AND (" + ref.condition.toUtf8() + ")";
        if (ctx.scalar(sql, {client, customer}).toLongLong() > 0)
            return ref.what;
    }
    return QString();
}

// ---- values as the screens send them -----------------------------------------------------

// "Y" for a trimmed "Y", "N" for anything else (check boxes, flags).
QString yesNo(const Args& args, int i)
{
    return key(args, i) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
}

QVariant textOrNull(const Args& args, int i)
{
    return keyOrNull(args, i);
}

// A LIKE pattern that matches the typed text literally except for its "%" signs.
QString likePattern(const QString& text)
{
    QString pattern = text;
    pattern.replace(u'\\', QStringLiteral("\\\\"));
    pattern.replace(u'_', QStringLiteral("\\_"));
    return pattern;
}

bool allDigits(const QString& text)
{
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// A whole number of at least 0, or blank (NULL). False, with the refusal answered,
// for anything else.
bool readWholeNumber(Context& ctx, const Args& args, int i, const QString& field, QVariant* out)
{
    const QString text = key(args, i);
    if (text.isEmpty()) {
        *out = QVariant();
        return true;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < 0 || value != qint64(value) || value > 1e15) {
        ctx.answerStatus(-1, QStringLiteral("%1 must be a whole number.").arg(field),
                         QStringLiteral("'%1' is not a whole number of 0 or more.").arg(text));
        return false;
    }
    *out = qint64(value);
    return true;
}

// A code of the screens' key fields: blank or too long is refused (answered).
bool checkCode(Context& ctx, const QString& code, const QString& what)
{
    if (code.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the %1.").arg(what));
        return false;
    }
    if (code.size() > kMaxKeyLength) {
        ctx.answerStatus(-1, QStringLiteral("The %1 is limited to %2 characters.").arg(what).arg(kMaxKeyLength),
                         code);
        return false;
    }
    return true;
}

bool clientExists(Context& ctx, const QString& client)
{
    return !client.isEmpty() && ctx.scalar("SELECT COUNT(*) FROM client WHERE client = ?1", {client}).toLongLong() > 0;
}

bool customerExists(Context& ctx, const QString& client, const QString& customer)
{
    return ctx.scalar("SELECT COUNT(*) FROM customer WHERE client = ?1 AND customer = ?2", {client, customer})
               .toLongLong()
           > 0;
}

// The client and customer of a delivery address or instruction call (arguments 0 and
// 1): both must name a stored customer. False with the refusal answered.
bool checkCustomerKey(Context& ctx, const QString& client, const QString& customer)
{
    if (!clientExists(ctx, client)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid client code."), client);
        return false;
    }
    if (customer.isEmpty() || !customerExists(ctx, client, customer)) {
        ctx.answerStatus(-1, QStringLiteral("Customer %1 does not exist.").arg(customer),
                         QStringLiteral("Save the customer first."));
        return false;
    }
    return true;
}

// ---- the customer list and record --------------------------------------------------------

// get_customer_info (client, customer): the customer record, one row, with its own
// address under the delivery names a sales order reads;
// get_customer_info (client, ID pattern, -, -, grid key): the client's customers whose
// ID matches the pattern (every customer for NULL), one row per customer: ID, name,
// status, short name, town, country, telephone, contact.
void get_customer_info(Context& ctx, const Args& args)
{
    if (args.count() > 2) {
        const QVariant pattern = args.isNull(1) ? QVariant() : QVariant(likePattern(args.text(1).trimmed()));
        ctx.answerQuery(
            "SELECT customer AS Customer, customer_name, status AS Status, short_name AS ShortName,"
            " city AS Town, country AS Country, phone AS Phone, contact AS contact_person"
            " FROM customer WHERE client = ?1 AND (?2 IS NULL OR customer LIKE ?2 ESCAPE '\\')"
            " ORDER BY customer",
            {key(args, 0), pattern});
        return;
    }
    // The record under the names the customer screen reads, and the master data's own
    // names that the earlier readers use.
    ctx.answerQuery(
        "SELECT customer AS Customer, customer_name, status AS Status, contact AS contact_person,"
        " address1 AS Street, address2 AS Building, address3 AS Street3, city AS Town, state AS State,"
        " country AS Country, postcode AS post_code, phone AS Phone, fax, email, short_name AS ShortName,"
        " seq_group, despatch, bill_to, bill_street, bill_building, bill_street3, bill_town, bill_state,"
        " bill_country, bill_postcode, payment_term, currency AS Currency, full_pick_flag, backorder,"
        " pick_by, ean_code, country_code, pallet_length, pallet_alpha, pallet_seq, stk_owner_group,"
        " customer_group, product_group, price_type, pick_window, delivery_window,"
        " address1, address2, address3, city, postcode, contact, route,"
        // The customer's own address as the delivery address a sales order starts with.
        " customer_name AS DELIVER_TO, address1 AS deliver_street, address2 AS deliver_building,"
        " address3 AS deliver_street3, city AS deliver_town, state AS deliver_state, country AS deliver_country,"
        " postcode AS deliver_postcode, phone AS deliver_phone, fax AS deliver_fax, contact AS deliver_contact,"
        " route AS dr_route, NULL AS dr_dlvry_stop, NULL AS instruction, NULL AS map_filename,"
        // The default delivery code: its "MAIN" address, else its first.
        " (SELECT d.delivery FROM customer_delivery d WHERE d.client = customer.client AND d.customer = customer.customer"
        "  ORDER BY CASE WHEN d.delivery = 'MAIN' THEN 0 ELSE 1 END, d.delivery LIMIT 1) AS delivery,"
        " NULL AS pack_instruction, NULL AS delivery_instruction, NULL AS pick_instruction"
        " FROM customer WHERE client = ?1 AND customer = ?2",
        {key(args, 0), key(args, 1)});
}

// customer_master_update: the 44 positions of the customer screen (maker, "Y", status,
// client, customer, name, contact, street, building, town, country, post code, phone,
// fax, e-mail, short name, despatch station, document series, bill to, billing street,
// building, town, country, post code, payment term, full picks, backorder, pick-by,
// GS1 company code, GS1 country code, last pallet number, stock-owner group, customer
// group, product group, price type, currency, pick window, street 3, state, billing
// street 3, billing state, pallet number length, pallet letters, delivery window).
// Creates the customer or updates it.
void customer_master_update(Context& ctx, const Args& args)
{
    const QString maker = key(args, 0);
    const QString client = key(args, 3);
    const QString customer = key(args, 4).toUpper();
    if (!clientExists(ctx, client)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid client code."), client);
        return;
    }
    if (!checkCode(ctx, customer, QStringLiteral("customer code")))
        return;
    if (key(args, 5).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the customer name."));
        return;
    }
    // The status is one of the customers' (ENTITY) statuses, stored as the code.
    QString status = key(args, 2);
    if (status.isEmpty()) {
        status = QStringLiteral("ACTIVE");
    } else {
        const QVariant code = ctx.scalar("SELECT status_code FROM application_status"
                                         " WHERE record_kind = 'ENTITY' AND status_code = ?1 AND scope = ''",
                                         {status});
        if (code.isNull()) {
            ctx.answerStatus(-1, QStringLiteral("Invalid customer status."),
                             QStringLiteral("'%1' is not a status of customers.").arg(status));
            return;
        }
        status = code.toString();
    }
    for (const auto& [pos, field] : {std::pair{28, "EAN code"}, std::pair{29, "EAN country code"}}) {
        if (!allDigits(key(args, pos))) {
            ctx.answerStatus(-1, QStringLiteral("Invalid %1.").arg(QLatin1String(field)),
                             QStringLiteral("GS1 codes hold digits only."));
            return;
        }
    }
    QVariant palletSeq, palletLength, pickWindow, deliveryWindow;
    if (!readWholeNumber(ctx, args, 30, QStringLiteral("The last pallet number"), &palletSeq)
        || !readWholeNumber(ctx, args, 41, QStringLiteral("The pallet number length"), &palletLength)
        || !readWholeNumber(ctx, args, 36, QStringLiteral("The pick window"), &pickWindow)
        || !readWholeNumber(ctx, args, 43, QStringLiteral("The delivery window"), &deliveryWindow))
        return;

    const bool created = !customerExists(ctx, client, customer);
    Columns values{
        {"client", client}, {"customer", customer}, {"status", status},
        {"customer_name", key(args, 5)}, {"contact", textOrNull(args, 6)}, {"address1", textOrNull(args, 7)},
        {"address2", textOrNull(args, 8)}, {"city", textOrNull(args, 9)}, {"country", textOrNull(args, 10)},
        {"postcode", textOrNull(args, 11)}, {"phone", textOrNull(args, 12)}, {"fax", textOrNull(args, 13)},
        {"email", textOrNull(args, 14)}, {"short_name", textOrNull(args, 15)}, {"despatch", textOrNull(args, 16)},
        {"seq_group", textOrNull(args, 17)}, {"bill_to", textOrNull(args, 18)},
        {"bill_street", textOrNull(args, 19)}, {"bill_building", textOrNull(args, 20)},
        {"bill_town", textOrNull(args, 21)}, {"bill_country", textOrNull(args, 22)},
        {"bill_postcode", textOrNull(args, 23)}, {"payment_term", textOrNull(args, 24)},
        {"full_pick_flag", yesNo(args, 25)}, {"backorder", yesNo(args, 26)}, {"pick_by", textOrNull(args, 27)},
        {"ean_code", textOrNull(args, 28)}, {"country_code", textOrNull(args, 29)}, {"pallet_seq", palletSeq},
        {"stk_owner_group", textOrNull(args, 31)}, {"customer_group", textOrNull(args, 32)},
        {"product_group", textOrNull(args, 33)}, {"price_type", textOrNull(args, 34)},
        {"currency", textOrNull(args, 35)},
        {"pick_window", pickWindow.isNull() ? QVariant() : QVariant(pickWindow.toString())},
        {"address3", textOrNull(args, 37)}, {"state", textOrNull(args, 38)},
        {"bill_street3", textOrNull(args, 39)}, {"bill_state", textOrNull(args, 40)},
        {"pallet_length", palletLength}, {"pallet_alpha", textOrNull(args, 42)},
        {"delivery_window", deliveryWindow.isNull() ? QVariant() : QVariant(deliveryWindow.toString())},
        {"changed_by", maker}, {"changed_at", ctx.now()}};
    if (created) {
        values.append({"created_by", maker});
        values.append({"created_at", ctx.now()});
    }
    ctx.upsert(QStringLiteral("customer"), {QStringLiteral("client"), QStringLiteral("customer")}, values);
    ctx.answerStatus(0, created ? QStringLiteral("Customer %1 created.").arg(customer)
                                : QStringLiteral("Customer %1 updated.").arg(customer));
}

// delete_customer (client, customer, maker): the customer with its delivery addresses,
// instructions and parameters; refused while a document still names it.
void delete_customer(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    if (customer.isEmpty() || !customerExists(ctx, client, customer)) {
        ctx.answerStatus(-1, QStringLiteral("Customer %1 does not exist.").arg(customer), client);
        return;
    }
    const QString naming = documentNaming(ctx, client, customer);
    if (!naming.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Customer %1 cannot be deleted.").arg(customer),
                         QStringLiteral("It is still named by %1. Set its status to INACTIVE instead.").arg(naming));
        return;
    }
    const QStringList keys{QStringLiteral("client"), QStringLiteral("customer")};
    for (const char* table : {"customer_delivery", "delivery_instruction", "client_parameter"})
        ctx.remove(QString::fromLatin1(table), keys, {client, customer});
    ctx.remove(QStringLiteral("customer"), keys, {client, customer});
    ctx.answerStatus(0, QStringLiteral("Customer %1 deleted.").arg(customer));
}

// ---- delivery addresses ------------------------------------------------------------------

// get_customer_delivery (client, customer): the customer's delivery addresses, one row
// each (also with a NULL code and a grid key);
// get_customer_delivery (client, customer, delivery code): that one address (the
// customer's own under its own code when it has no delivery address of that code).
void get_customer_delivery(Context& ctx, const Args& args)
{
    if (args.count() >= 3 && !args.isNull(2) && !key(args, 2).isEmpty()) {
        ctx.answerQuery(
            "SELECT delivery, name AS DELIVER_TO, address1 AS deliver_street, address2 AS deliver_building,"
            " address3 AS deliver_street3, city AS deliver_town, state AS deliver_state,"
            " country AS deliver_country, postcode AS deliver_postcode, phone AS deliver_phone,"
            " fax AS deliver_fax, contact AS deliver_contact, email AS deliver_email,"
            " email2 AS deliver_email2, instruction, map_filename, route_id, drop_seq"
            " FROM customer_delivery WHERE client = ?1 AND customer = ?2 AND delivery = ?3"
            // A customer is its own delivery point under its own code (the merge screen's
            // first choice) unless a delivery address of that code says otherwise.
            " UNION ALL SELECT customer, customer_name, address1, address2, address3, city, state, country, postcode,"
            " phone, fax, contact, email, NULL, NULL, NULL, route, NULL FROM customer"
            " WHERE client = ?1 AND customer = ?2 AND customer = ?3 AND NOT EXISTS (SELECT 1 FROM customer_delivery d"
            "  WHERE d.client = ?1 AND d.customer = ?2 AND d.delivery = ?3)",
            {key(args, 0), key(args, 1), key(args, 2)});
        return;
    }
    ctx.answerQuery("SELECT delivery, name, address1, address2, address3, city, postcode AS post_code,"
                    " country AS Country, route_id, drop_seq, contact, phone"
                    " FROM customer_delivery WHERE client = ?1 AND customer = ?2 ORDER BY delivery",
                    {key(args, 0), key(args, 1)});
}

// update_customer_delivery: client, customer, delivery code, name, contact, street,
// building, town, country, post code, phone, fax, e-mail, instruction, maker, street 3,
// state, "Y" (an existing code is updated; anything else only creates), map file,
// second e-mail, route, drop.
void update_customer_delivery(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString delivery = key(args, 2).toUpper();
    if (!checkCustomerKey(ctx, client, customer) || !checkCode(ctx, delivery, QStringLiteral("delivery code")))
        return;
    QVariant drop;
    if (!readWholeNumber(ctx, args, 21, QStringLiteral("The drop"), &drop))
        return;
    const bool exists = ctx.scalar("SELECT COUNT(*) FROM customer_delivery WHERE client = ?1 AND customer = ?2"
                                   " AND delivery = ?3",
                                   {client, customer, delivery})
                            .toLongLong()
                        > 0;
    if (exists && key(args, 17) != QLatin1String("Y")) {
        ctx.answerStatus(-1, QStringLiteral("Delivery code %1 already exists.").arg(delivery));
        return;
    }
    ctx.upsert(QStringLiteral("customer_delivery"),
               {QStringLiteral("client"), QStringLiteral("customer"), QStringLiteral("delivery")},
               {{"client", client}, {"customer", customer}, {"delivery", delivery}, {"name", textOrNull(args, 3)},
                {"contact", textOrNull(args, 4)}, {"address1", textOrNull(args, 5)},
                {"address2", textOrNull(args, 6)}, {"city", textOrNull(args, 7)}, {"country", textOrNull(args, 8)},
                {"postcode", textOrNull(args, 9)}, {"phone", textOrNull(args, 10)}, {"fax", textOrNull(args, 11)},
                {"email", textOrNull(args, 12)}, {"instruction", textOrNull(args, 13)},
                {"address3", textOrNull(args, 15)}, {"state", textOrNull(args, 16)},
                {"map_filename", textOrNull(args, 18)}, {"email2", textOrNull(args, 19)},
                {"route_id", textOrNull(args, 20)}, {"drop_seq", drop}, {"changed_by", key(args, 14)},
                {"changed_at", ctx.now()}});
    ctx.answerStatus(0, exists ? QStringLiteral("Delivery address %1 updated.").arg(delivery)
                               : QStringLiteral("Delivery address %1 created.").arg(delivery));
}

// delete_customer_delivery (client, customer, delivery code, maker).
void delete_customer_delivery(Context& ctx, const Args& args)
{
    const QString delivery = key(args, 2);
    if (ctx.remove(QStringLiteral("customer_delivery"),
                   {QStringLiteral("client"), QStringLiteral("customer"), QStringLiteral("delivery")},
                   {key(args, 0), key(args, 1), delivery})
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Delivery address %1 does not exist.").arg(delivery));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Delivery address %1 deleted.").arg(delivery));
}

// ---- delivery instructions ---------------------------------------------------------------

// delivery_instruction_get (client, customer): reference, valid-till date, instruction,
// type, then who changed it and when; the one in force (changed last) first.
void delivery_instruction_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT reference, valid_till, instruction, instruction_type, changed_by, changed_at"
                    " FROM delivery_instruction WHERE client = ?1 AND customer = ?2"
                    " ORDER BY changed_at DESC, reference",
                    {key(args, 0), key(args, 1)});
}

// delivery_instruction_update (client, customer, reference, valid till, type,
// instruction, maker).
void delivery_instruction_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString customer = key(args, 1);
    const QString reference = key(args, 2);
    if (!checkCustomerKey(ctx, client, customer))
        return;
    if (reference.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify reference."));
        return;
    }
    if (reference.size() > kMaxReferenceLength) {
        ctx.answerStatus(-1, QStringLiteral("The reference is limited to %1 characters.").arg(kMaxReferenceLength),
                         reference);
        return;
    }
    const QString type = key(args, 4);
    if (!type.isEmpty()
        && ctx.scalar("SELECT COUNT(*) FROM parameter WHERE param_group = 'CUST_DELIVERY' AND param_code = ?1",
                      {type})
                   .toLongLong()
               == 0) {
        ctx.answerStatus(-1, QStringLiteral("Invalid instruction type."),
                         QStringLiteral("'%1' is not an instruction type (CUST_DELIVERY).").arg(type));
        return;
    }
    const bool created = ctx.upsert(
        QStringLiteral("delivery_instruction"),
        {QStringLiteral("client"), QStringLiteral("customer"), QStringLiteral("reference")},
        {{"client", client}, {"customer", customer}, {"reference", reference}, {"valid_till", dateOrNull(ctx, args, 3, QStringLiteral("Valid till"))},
         {"instruction_type", type.isEmpty() ? QVariant() : QVariant(type.toUpper())},
         {"instruction", textOrNull(args, 5)}, {"changed_by", key(args, 6)}, {"changed_at", ctx.now()}});
    ctx.answerStatus(0, created ? QStringLiteral("Instruction %1 created.").arg(reference)
                                : QStringLiteral("Instruction %1 updated.").arg(reference));
}

// delivery_instruction_delete (client, customer, reference, maker).
void delivery_instruction_delete(Context& ctx, const Args& args)
{
    const QString reference = key(args, 2);
    if (reference.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify reference."));
        return;
    }
    if (ctx.remove(QStringLiteral("delivery_instruction"),
                   {QStringLiteral("client"), QStringLiteral("customer"), QStringLiteral("reference")},
                   {key(args, 0), key(args, 1), reference})
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Instruction %1 does not exist.").arg(reference));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Instruction %1 deleted.").arg(reference));
}

// ---- look-up kinds -----------------------------------------------------------------------

// "ENTITY": 1 code typed so far, 2 entity type (CARRIER ...; every type when blank or "%"),
// 4 name; the directory entries whose code begins with the one or whose name holds the
// other (every entry when both are blank).
void popupEntity(Context& ctx, const Args& args)
{
    const QString code = key(args, 1);
    const QString name = key(args, 4);
    ctx.answerQuery("SELECT entity_code AS Entity, entity_name, country AS Country FROM entity"
                    " WHERE status = 'ACTIVE' AND (?3 IS NULL OR entity_type = ?3)"
                    " AND ((?1 IS NULL AND ?2 IS NULL)"
                    " OR entity_code LIKE ?1 ESCAPE '\\' OR entity_name LIKE ?2 ESCAPE '\\')"
                    " ORDER BY entity_code",
                    {code.isEmpty() ? QVariant() : QVariant(likePattern(code) + u'%'),
                     name.isEmpty() ? QVariant() : QVariant(u'%' + likePattern(name) + u'%'),
                     key(args, 2) == u"%" ? QVariant() : keyOrNull(args, 2)});
}

// "ROUTE": 1 warehouse (every warehouse when blank), 2 the route typed so far.
void popupRoute(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT route_id AS Route, description AS Description, warehouse AS Warehouse"
                    " FROM delivery_route WHERE status = 'ACTIVE' AND (?1 IS NULL OR warehouse = ?1)"
                    " AND (?2 IS NULL OR route_id LIKE ?2) ORDER BY route_id",
                    {keyOrNull(args, 1), prefixPattern(args, 2)});
}

// ---- reports -----------------------------------------------------------------------------

// "All Clients" (or nothing) asks for every client.
QVariant reportClient(const Args& args)
{
    const QString client = key(args, 0);
    if (client.isEmpty() || client.compare(QLatin1String("All Clients"), Qt::CaseInsensitive) == 0)
        return QVariant();
    return client;
}

// rpt_customer_list (client or "All Clients"): the customers by client.
void rpt_customer_list(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT c.client, l.client_name, c.customer, c.customer_name, c.status,"
        " TRIM(COALESCE(c.address1, '') || ' ' || COALESCE(c.address2, '')) AS address,"
        " c.city, c.state, c.country, c.postcode, c.phone, c.contact"
        " FROM customer c LEFT JOIN client l ON l.client = c.client"
        " WHERE ?1 IS NULL OR c.client = ?1 ORDER BY c.client, c.customer",
        {reportClient(args)});
}

// "ALL" (or nothing) for a filter that is not set.
QVariant reportFilter(const Args& args, int i)
{
    const QString value = key(args, i);
    return value.isEmpty() || value.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 ? QVariant()
                                                                                            : QVariant(value);
}

// rpt_delivery_instruction (client, customer, delivery code, type or "ALL", reference or
// "ALL"): the customer's instructions, the one in force first.
void rpt_delivery_instruction(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT i.client, i.customer, c.customer_name, i.reference, i.valid_till, i.instruction_type,"
        " COALESCE(p.param_desc, i.instruction_type) AS type_desc, i.instruction, i.changed_by, i.changed_at"
        " FROM delivery_instruction i"
        " LEFT JOIN customer c ON c.client = i.client AND c.customer = i.customer"
        " LEFT JOIN parameter p ON p.param_group = 'CUST_DELIVERY' AND p.param_code = i.instruction_type"
        " WHERE i.client = ?1 AND i.customer = ?2 AND (?3 IS NULL OR i.instruction_type = ?3)"
        " AND (?4 IS NULL OR i.reference = ?4)"
        " ORDER BY i.changed_at DESC, i.reference",
        {key(args, 0), key(args, 1), reportFilter(args, 3), reportFilter(args, 4)});
}

// rpt_delivery_address (client, customer, delivery code): the address deliveries go to;
// the customer's own when no code is given.
void rpt_delivery_address(Context& ctx, const Args& args)
{
    const QString customer = key(args, 1);
    const QString delivery = key(args, 2).isEmpty() ? customer : key(args, 2);
    ctx.answerQuery(
        "SELECT delivery, name, TRIM(COALESCE(address1, '') || ' ' || COALESCE(address2, '')) AS address,"
        " city, state, postcode, country, contact, phone, route_id"
        " FROM customer_delivery WHERE client = ?1 AND customer = ?2 AND delivery = ?3",
        {key(args, 0), customer, delivery});
}

// ---- demo installation -------------------------------------------------------------------

void addLayout(Context& ctx, const QString& key, int formWidth,
               const QList<std::tuple<const char*, int, const char*>>& columns)
{
    int colNo = 0;
    for (const auto& [title, width, align] : columns)
        ctx.insert(QStringLiteral("grid_layout"),
                   {{"grid_key", key}, {"col_no", ++colNo}, {"col_name", QString::fromLatin1(title)},
                    {"col_title", QString::fromLatin1(title)}, {"col_width", width},
                    {"col_align", QString::fromLatin1(align)}, {"form_width", formWidth},
                    {"changed_by", "SYSTEM"}, {"changed_at", ctx.now()}});
}

void demoCustomers(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    // The customer grid reads the ID in column 0 and the status in column 2.
    addLayout(ctx, QStringLiteral("CUSTPROFILER1"), 0,
              {{"Customer ID", 12, "L"}, {"Customer Name", 30, "L"}, {"Status", 9, "C"}, {"Short Name", 12, "L"},
               {"Town", 14, "L"}, {"Country", 8, "C"}, {"Telephone", 13, "L"}, {"Contact", 14, "L"}});
    addLayout(ctx, QStringLiteral("CUSTPROFILER2"), 0,
              {{"Delivery Code", 14, "L"}, {"Name", 28, "L"}, {"Address", 24, "L"}, {"Building", 14, "L"},
               {"Street 3", 12, "L"}, {"Town", 14, "L"}, {"Postal Code", 9, "L"}, {"Country", 7, "C"},
               {"Route", 11, "L"}, {"Drop", 5, "R"}, {"Contact", 14, "L"}, {"Telephone", 13, "L"}});
    addLayout(ctx, QStringLiteral("CUSTPROFILER3"), 0,
              {{"Reference", 12, "L"}, {"Valid Till", 10, "C"}, {"Instruction", 45, "L"}, {"Type", 10, "C"},
               {"Updated By", 10, "L"}, {"Updated", 15, "L"}});
    addLayout(ctx, QStringLiteral("ROUTE"), 6600,
              {{"Route", 15, "L"}, {"Description", 30, "L"}, {"Warehouse", 10, "C"}});

    addRowsIfMissing(ctx, QStringLiteral("parameter"), {"param_group", "param_code"},
                     {"param_group", "param_code", "param_desc", "param_value", "sort_seq"},
            {{"PICK_BY", "FIFO", "First in, first out", "", 1}, {"PICK_BY", "FEFO", "First expiry, first out", "", 2},
             {"PICK_BY", "LIFO", "Last in, first out", "", 3}, {"PICK_BY", "LOCATION", "By pick sequence", "", 4},
             {"CUST_DELIVERY", "PICKING", "Picking instruction", "", 1},
             {"CUST_DELIVERY", "PACKING", "Packing instruction", "", 2},
             {"CUST_DELIVERY", "DELIVERY", "Delivery instruction", "", 3},
             // "COD" comes with the configuration's payment terms.
             {"PAY-TERM", "30 DAYS", "30 days net", "30", 2},
             {"PAY-TERM", "60 DAYS", "60 days net", "60", 3},
             {"PRICE TYPE", "RETAIL", "Retail price", "", 1}, {"PRICE TYPE", "WHOLESALE", "Wholesale price", "", 2},
             {"CUST_UDF_GROUP", "GENERAL", "General", "Customer settings", 1}});
    addRows(ctx, QStringLiteral("field_size"), {"table_name", "column_name", "field_size"},
            {{"CUSTOMER_MASTER", "EMAIL", 100}, {"customer_delivery", "deliver_email", 200},
             {"customer_delivery", "deliver_email2", 200}, {"customer_delivery", "instruction", 255},
             {"delivery_instruction", "instruction", 255}});
    addRows(ctx, QStringLiteral("delivery_route"), {"route_id", "warehouse", "description", "despatch", "num_trip"},
            {{"KL-CENTRAL", "WH01", "Kuala Lumpur city centre", "DESP1", 2},
             {"KLANG-VALLEY", "WH01", "Klang Valley suburbs", "DESP1", 1},
             {"PENANG", "WH01", "Penang island and Butterworth", "DESP1", 1},
             {"R1", "WH01", "City run", "DESP1", 2}, {"R2", "WH01", "Northern run", "DESP1", 1},
             {"SINGAPORE", "WH02", "Singapore", QVariant(), 1}});
    addRows(ctx, QStringLiteral("entity"), {"entity_code", "entity_type", "entity_name", "street", "building",
                                            "town", "state", "country", "post_code", "phone", "contact_person"},
            {{"BESTMART", "CUSTOMER", "Bestmart Retail Sdn Bhd", "18 Jalan Ampang", "Wisma Best", "Kuala Lumpur",
              "KUL", "MY", "50450", "+60 3 2161 0000", "Nora"}});

    // Clients: DEMO backorders short stock unless a customer says otherwise.
    ctx.exec("UPDATE client SET backorder_flag = 'Y' WHERE client = 'DEMO'");

    struct Record {
        const char* customer;
        const char* state;
        const char* postcode;
        const char* shortName;
        const char* paymentTerm;
        const char* pickBy;
        const char* backorder;
    };
    for (const Record& r : {Record{"CUST01", "KUL", "50100", "MAJU", "COD", "FIFO", "Y"},
                            Record{"CUST02", "SGR", "46000", "SENTOSA", "30 DAYS", "FEFO", "Y"},
                            Record{"CUST03", "PNG", "10300", "NORTHDIST", "60 DAYS", "FIFO", "N"}})
        ctx.exec("UPDATE customer SET state = ?2, short_name = ?4, payment_term = ?5,"
                 " pick_by = ?6, backorder = ?7, currency = 'MYR', despatch = 'DESP1', bill_to = customer_name,"
                 " bill_street = address1, bill_town = city, bill_state = ?2, bill_country = country,"
                 " bill_postcode = ?3, pick_window = '1', delivery_window = '2', created_by = 'SYSTEM',"
                 " created_at = ?8 WHERE client = 'DEMO' AND customer = ?1",
                 {QString::fromLatin1(r.customer), QString::fromLatin1(r.state), QString::fromLatin1(r.postcode),
                  QString::fromLatin1(r.shortName), QString::fromLatin1(r.paymentTerm), QString::fromLatin1(r.pickBy),
                  QString::fromLatin1(r.backorder), now});

    // Customers whose codes begin with "A", the prefix the screen lists first; one of
    // them no longer served.
    addRows(ctx, QStringLiteral("customer"),
            {"client", "customer", "customer_name", "customer_group", "address1", "address2", "city", "state",
             "postcode", "country", "contact", "phone", "email", "status", "short_name", "payment_term", "currency",
             "pick_by", "backorder", "full_pick_flag", "despatch", "price_type", "pick_window", "delivery_window",
             "created_by", "created_at"},
            {{"DEMO", "AMANAH", "Amanah Grocers", "RETAIL", "7 Jalan Tun Razak", "Menara Amanah", "Kuala Lumpur",
              "KUL", "50400", "MY", "Zainal", "+60 3 2141 7000", "orders@amanah.example", "ACTIVE", "AMANAH",
              "30 DAYS", "MYR", "FEFO", "Y", "N", "DESP1", "RETAIL", "1", "2", "SYSTEM", now},
             {"DEMO", "ARIF01", "Arif Hardware", "RETAIL", "2 Jalan Klang Lama", QVariant(), "Kuala Lumpur", "KUL",
              "58000", "MY", "Arif", "+60 3 7980 1234", QVariant(), "INACTIVE", "ARIF", "COD", "MYR", "FIFO", "N",
              "N", "DESP1", "RETAIL", "0", "0", "SYSTEM", now},
             {"DEMO", "AUTOMART", "Automart Sdn Bhd", "WHOLESALE", "88 Jalan Kapar", QVariant(), "Klang", "SGR",
              "42100", "MY", "Kumar", "+60 3 3291 5555", "buyer@automart.example", "ACTIVE", "AUTOMART",
              "60 DAYS", "MYR", "FIFO", "N", "Y", "DESP1", "WHOLESALE", "2", "3", "SYSTEM", now}});

    addRows(ctx, QStringLiteral("customer_delivery"),
            {"client", "customer", "delivery", "name", "address1", "address2", "city", "state", "postcode",
             "country", "contact", "phone", "email", "route_id", "drop_seq", "changed_by", "changed_at"},
            {{"DEMO", "AMANAH", "AMANAH", "Amanah Grocers", "7 Jalan Tun Razak", "Menara Amanah", "Kuala Lumpur",
              "KUL", "50400", "MY", "Zainal", "+60 3 2141 7000", "orders@amanah.example", "KL-CENTRAL", 1,
              "SYSTEM", now},
             {"DEMO", "AMANAH", "AMANAH-PJ", "Amanah Grocers Petaling Jaya", "12 Jalan SS2/24", QVariant(),
              "Petaling Jaya", "SGR", "47300", "MY", "Hafiz", "+60 3 7876 1111", QVariant(), "KLANG-VALLEY", 4,
              "SYSTEM", now},
             {"DEMO", "CUST01", "CUST01", "Kedai Runcit Maju", "3 Jalan Pasar", QVariant(), "Kuala Lumpur", "KUL",
              "50100", "MY", "Ali", "+60 12 111 2222", QVariant(), "KL-CENTRAL", 2, "SYSTEM", now}});
    ctx.exec("UPDATE customer_delivery SET postcode = '10300', route_id = 'PENANG'"
             " WHERE client = 'DEMO' AND customer = 'CUST03' AND postcode IS NULL");

    // ACME's dealer, under the same first letter: its store in Shah Alam and its showroom in
    // Kuala Lumpur, each a delivery point on its route.
    addRows(ctx, QStringLiteral("customer"),
            {"client", "customer", "customer_name", "customer_group", "address1", "address2", "city", "state",
             "postcode", "country", "contact", "phone", "email", "status", "short_name", "payment_term", "currency",
             "pick_by", "backorder", "full_pick_flag", "despatch", "price_type", "pick_window", "delivery_window",
             "route", "created_by", "created_at"},
            {{"ACME", "ALAMELEC", "Alam Elektrik Sdn Bhd", "WHOLESALE", "22 Jalan Utas 15/7", "Seksyen 15", "Shah Alam",
              "SGR", "40200", "MY", "Tan", "+60 3 5519 4400", "purchasing@alamelektrik.example", "ACTIVE", "ALAMELEC",
              "30 DAYS", "MYR", "FIFO", "N", "N", "DESP1", "WHOLESALE", "1", "2", "KLANG-VALLEY", "SYSTEM", now}});
    addRows(ctx, QStringLiteral("customer_delivery"),
            {"client", "customer", "delivery", "name", "address1", "address2", "city", "state", "postcode",
             "country", "contact", "phone", "route_id", "drop_seq", "changed_by", "changed_at"},
            {{"ACME", "ALAMELEC", "ALAMELEC", "Alam Elektrik Store", "22 Jalan Utas 15/7", "Seksyen 15", "Shah Alam",
              "SGR", "40200", "MY", "Tan", "+60 3 5519 4400", "KLANG-VALLEY", 1, "SYSTEM", now},
             {"ACME", "ALAMELEC", "ALAMELEC-KL", "Alam Elektrik Showroom", "5 Jalan Tuanku Abdul Rahman", QVariant(),
              "Kuala Lumpur", "KUL", "50100", "MY", "Siva", "+60 3 2691 8800", "KL-CENTRAL", 2, "SYSTEM", now}});

    addRows(ctx, QStringLiteral("delivery_instruction"),
            {"client", "customer", "reference", "valid_till", "instruction_type", "instruction", "changed_by",
             "changed_at"},
            {{"DEMO", "AMANAH", "DOCK-HOURS", now.date().addYears(1), "DELIVERY",
              "Deliver between 8 am and 11 am through the rear loading bay.", "SYSTEM", now.addSecs(-3600)},
             {"DEMO", "AMANAH", "FEFO-ONLY", now.date().addMonths(6), "PICKING",
              "Pick the earliest expiry first; nothing under 90 days of shelf life.", "SYSTEM", now},
             {"DEMO", "CUST01", "CALL-AHEAD", now.date().addMonths(3), "DELIVERY",
              "Call the shop an hour before arrival.", "SYSTEM", now}});
}

} // namespace

void registerCustomerReference(const CustomerReference& reference)
{
    ReferenceRegistry& registry = referenceRegistry();
    std::lock_guard lock(registry.mutex);
    for (CustomerReference& known : registry.references) {
        if (known.table == reference.table && known.customerColumn == reference.customerColumn) {
            known = reference;
            return;
        }
    }
    registry.references.append(reference);
}

void registerParties()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("get_customer_info"), get_customer_info, read, signedOn());
    registerProcedure(QStringLiteral("customer_master_update"), customer_master_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("delete_customer"), delete_customer, Access::Write, actor(3));
    registerProcedure(QStringLiteral("get_customer_delivery"), get_customer_delivery, read, signedOn());
    registerProcedure(QStringLiteral("update_customer_delivery"), update_customer_delivery, Access::Write, actor(15));
    registerProcedure(QStringLiteral("delete_customer_delivery"), delete_customer_delivery, Access::Write, actor(4));
    registerProcedure(QStringLiteral("delivery_instruction_get"), delivery_instruction_get, read, signedOn());
    registerProcedure(QStringLiteral("delivery_instruction_update"), delivery_instruction_update, Access::Write, actor(7));
    registerProcedure(QStringLiteral("delivery_instruction_delete"), delivery_instruction_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("rpt_customer_list"), rpt_customer_list, read, signedOn());
    registerProcedure(QStringLiteral("rpt_delivery_instruction"), rpt_delivery_instruction, read, signedOn());
    registerProcedure(QStringLiteral("rpt_delivery_address"), rpt_delivery_address, read, signedOn());

    registerPopupHelpKind(QStringLiteral("ENTITY"), popupEntity);
    registerPopupHelpKind(QStringLiteral("ROUTE"), popupRoute);

    // Stock a customer owns still names it.
    registerCustomerReference({QStringLiteral("stock"), QStringLiteral("client"), QStringLiteral("owner"),
                               QStringLiteral("stock it owns"), QStringLiteral("qty <> 0")});

    registerInitStep(QStringLiteral("customers"), demoCustomers);
    registerPartiesDirectory();
    registerClientProfiles();
    registerPartiesRoutes();
    registerPartiesPostal();
}

} // namespace server::procedures
