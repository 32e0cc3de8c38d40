// Procedures of the supplier screen (the save and the delete; the record and list are
// business.cpp's get_supplier) and of the address pop-up (owners' address records, a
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

namespace server::procedures {

namespace {

constexpr int kMaxSupplierCode = 50;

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
    const QString client = key(args, 0);
    const QString supplier = key(args, 1);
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
    QString status = key(args, 12).toUpper();
    if (status.isEmpty())
        status = QStringLiteral("APPROVED");
    if (!isSupplierStatus(ctx, status)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid supplier status %1.").arg(status),
                         QStringLiteral("Choose a status from the list."));
        return;
    }
    const bool exists = !ctx.query("SELECT supplier FROM supplier WHERE client = ?1 AND supplier = ?2",
                                   {client, supplier})
                             .rows.isEmpty();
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
    if (supplier.isEmpty()
        || ctx.query("SELECT supplier FROM supplier WHERE client = ?1 AND supplier = ?2", {client, supplier})
               .rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Supplier %1 does not exist.").arg(supplier));
        return;
    }
    const struct {
        const char* sql;
        const char* what;
    } references[] = {
        {"SELECT 1 AS found FROM purchase_order WHERE client = ?1 AND supplier = ?2 LIMIT 1", "purchase orders"},
        {"SELECT 1 AS found FROM receipt_header WHERE client = ?1 AND supplier = ?2 LIMIT 1", "receipts"},
        {"SELECT 1 AS found FROM product WHERE client = ?1 AND supplier = ?2 LIMIT 1", "products"},
        {"SELECT 1 AS found FROM item_cost WHERE client = ?1 AND supplier = ?2 LIMIT 1", "supplier prices"},
    };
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
    static const QStringList gone{QStringLiteral("DESPATCHED"), QStringLiteral("DELIVERED"), QStringLiteral("CLOSED"),
                                  QStringLiteral("CANCELLED")};
    return gone.contains(status.trimmed().toUpper());
}

// The order's row, locked for the change that follows; empty when there is none.
QVariantMap lockedOrder(Context& ctx, const QString& client, const QString& order)
{
    const platform::ResultTable rows =
        ctx.query("SELECT customer, status FROM sales_order WHERE client = ?1 AND sales_order = ?2"
                  + ctx.forUpdate(),
                  {client, order});
    if (rows.rows.isEmpty())
        return {};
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
    const QVariantMap row = lockedOrder(ctx, client, order);
    if (row.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 does not exist.").arg(order));
        return;
    }
    if (orderHasLeft(row.value("status").toString())) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2.").arg(order, row.value("status").toString()),
                         QStringLiteral("Its customer can no longer be changed."));
        return;
    }
    const platform::ResultTable found =
        ctx.query("SELECT customer, customer_name, contact, phone, fax, address1, address2, address3, city, state,"
                  " country, postcode FROM customer WHERE client = ?1 AND customer = ?2",
                  {client, customer});
    if (customer.isEmpty() || found.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Customer %1 does not exist.").arg(customer),
                         QStringLiteral("Choose a customer of client %1.").arg(client));
        return;
    }
    const QVariantList c = found.rows.first();
    ctx.exec("UPDATE sales_order SET customer = ?3, customer_name = ?4, contact = ?5, telephone = ?6, fax = ?7,"
             " dlvr_code = NULL, dlvr_to = ?4, dlvr_street = ?8, dlvr_bldg = ?9, dlvr_street3 = ?10,"
             " dlvr_town = ?11, dlvr_state = ?12, dlvr_country = ?13, dlvr_postcode = ?14, dlvr_phone = ?6,"
             " dlvr_contact = ?5, maker = ?15, last_update = ?16 WHERE client = ?1 AND sales_order = ?2",
             {client, order, c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5), c.value(6),
              c.value(7), c.value(8), c.value(9), c.value(10), c.value(11), key(args, 0), ctx.now()});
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
    if (row.isEmpty() || row.value("customer").toString().compare(customer, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 of customer %2 does not exist.").arg(order, customer));
        return;
    }
    if (orderHasLeft(row.value("status").toString())) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 is %2.").arg(order, row.value("status").toString()),
                         QStringLiteral("Its delivery can no longer be redirected."));
        return;
    }
    if (key(args, 5).isEmpty() || key(args, 6).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the name and the address to deliver to."));
        return;
    }
    QVariantList values{client, order};
    for (int i = 4; i <= 14; ++i)
        values << (args.isNull(i) ? QVariant() : QVariant(args.text(i).trimmed()));
    values << key(args, 0) << ctx.now();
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
        ctx.answer({{"address1", "address2", "address3", "city", "State", "Country", "PostCode"}, {}});
        return;
    }
    ctx.answer(ctx.query("SELECT address1, address2, address3, city, state AS State, country AS Country,"
                         " post_code AS PostCode FROM address_master WHERE address_id = ?1",
                         {args.integer(0)}));
}

// address_master_update (address id or NULL, owner key, lines 1 to 4, state, country,
// post code): updates the record, or makes a new one; answers the address as one line
// and its id.
void address_master_update(Context& ctx, const Args& args)
{
    QVariantList lines;
    for (int i = 2; i <= 8; ++i)
        lines << (args.isNull(i) ? QVariant() : QVariant(args.text(i).trimmed()));
    qint64 id = 0;
    if (!args.isNull(0) && !key(args, 0).isEmpty()) {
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
        const platform::ResultTable made = ctx.query(
            "INSERT INTO address_master (owner_key, address1, address2, address3, city, state, country, post_code,"
            " last_update) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) RETURNING address_id",
            QVariantList{keyOrNull(args, 1)} + lines + QVariantList{ctx.now()});
        id = made.rows.value(0).value(0).toLongLong();
    }
    QStringList shown;
    for (const QVariant& line : lines)
        if (!line.toString().isEmpty())
            shown << line.toString();
    ctx.answerRow({{"address", shown.join(QStringLiteral(", "))}, {"address_id", id}});
}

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
    addRowsIfMissing(ctx, QStringLiteral("entity"), {"entity_code"},
                     {"entity_code", "entity_type", "entity_name", "street", "building", "town", "country",
                      "post_code", "phone", "fax", "contact_person"},
                     {{"SUP09", "SUPPLIER", "Straits Cold Chain", "8 Jalan Sejuk", "Cold Hub 2", "Shah Alam", "MY",
                       "40150", "+60 3 5510 9000", "+60 3 5510 9001", "Farah"}});
}

} // namespace

void registerPartiesDirectory()
{
    registerProcedure(QStringLiteral("upd_supplier"), upd_supplier, Access::Write, actor(14));
    registerProcedure(QStringLiteral("delete_supplier"), delete_supplier, Access::Write, actor(3));
    registerProcedure(QStringLiteral("sales_order_customer_reassign"), sales_order_customer_reassign, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("delivery_redirect_update"), delivery_redirect_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("address_master_get"), address_master_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("address_master_update"), address_master_update, Access::Write, signedOn());
    registerInitStep(QStringLiteral("suppliers"), demoSuppliers);
}

} // namespace server::procedures
