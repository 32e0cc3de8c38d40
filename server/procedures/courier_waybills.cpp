// Procedures of courier waybills and consignment notes: the packages of a sales order
// that go out with an outside courier (list and one package, save, delete), the demo
// carrier's label rows and the courier waybill's data; a truck load's road consignment
// note (read, save of the header with one goods line, the document's data); with the
// demo rows (GLS's template and label procedure, two DEMO orders for GLS, one of them with
// packages; a note of DEMO's load LR00000001).
//
// Packages are numbered within their sales order after the order's row is locked; a save
// with a package count and neither number nor waybill id makes the missing packages, each
// with the next waybill id of the carrier's "WAYBILL" range (waybil_id_next).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

#include <algorithm>
#include <cmath>

namespace server::procedures {

namespace {

using platform::ResultTable;

// A whole positive number argument, 0 for blank, -1 for anything else.
qint64 wholeNumber(const Args& args, int i)
{
    const QString text = key(args, i);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok && n >= 1 && n == std::floor(n) && n < 1e6 ? qint64(n) : -1;
}

// The sales order's carrier, its row locked; false (and answered) when there is none.
bool lockOrder(Context& ctx, const QString& client, const QString& salesOrder, QString* carrier)
{
    if (salesOrder.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the sales order."));
        return false;
    }
    const ResultTable order = ctx.query("SELECT carrier FROM sales_order WHERE client = ?1 AND sales_order = ?2"
                                            + ctx.forUpdate(),
                                        {client, salesOrder});
    if (order.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 not found.").arg(salesOrder));
        return false;
    }
    *carrier = order.rows.first().value(0).toString();
    return true;
}

// delivery_packing_get (grid key, client, sales order [, package number]): the order's
// packages (number, waybill id, weight, delete flag, delivery order, label written,
// carrier), or one package's waybill id, weight, previous id and delete flag.
void delivery_packing_get(Context& ctx, const Args& args)
{
    if (!args.isMissing(3) && !key(args, 3).isEmpty()) {
        const qint64 package = wholeNumber(args, 3);
        ctx.answerQuery("SELECT package_id, weight, package_id_last, delete_flag FROM delivery_package"
                        " WHERE client = ?1 AND sales_order = ?2 AND package_no = ?3",
                        {key(args, 1), key(args, 2), package});
        return;
    }
    ctx.answerQuery("SELECT package_no, package_id, weight, delete_flag, delivery_order, label_written, carrier"
                    " FROM delivery_package WHERE client = ?1 AND sales_order = ?2 ORDER BY package_no",
                    {key(args, 1), key(args, 2)});
}

// The next waybill id of `carrier`, drawn as waybil_id_next draws it; empty when the
// carrier has no range left (the refusal answered).
QString nextWaybillId(Context& ctx, const QString& user, const QString& carrier)
{
    ResultTable drawn;
    callProcedure(ctx, QStringLiteral("waybil_id_next"), {user, QString(), carrier, QString()}, &drawn);
    const QVariantMap row = rowMap(drawn);
    const QString id = row.value(QStringLiteral("next_seq")).toString().trimmed();
    if (row.value(QStringLiteral("sqlstatus")).toInt() < 0 || id.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("No waybill id left for carrier %1.").arg(carrier),
                         row.value(QStringLiteral("sqlmsg")).toString());
        return QString();
    }
    return id;
}

// waybill_update (user, client, sales order, delivery order, customer, waybill id,
// package number N, weight, previous waybill id, package count N, (unused), delete flag
// Y/N, carrier).
void waybill_update(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString salesOrder = key(args, 2);
    QString carrier;
    if (!lockOrder(ctx, client, salesOrder, &carrier))
        return;
    if (!key(args, 12).isEmpty())
        carrier = key(args, 12);
    const QString id = key(args, 5).toUpper();
    const qint64 package = wholeNumber(args, 6);
    if (package < 0) {
        ctx.answerStatus(-1, QStringLiteral("Package %1 is not a package number.").arg(key(args, 6)));
        return;
    }
    const QString flag = isWord(args, 11, "Y") ? QStringLiteral("Y") : QStringLiteral("N");
    const Columns order{{QStringLiteral("delivery_order"), keyOrNull(args, 3)},
                        {QStringLiteral("customer"), keyOrNull(args, 4)},
                        {QStringLiteral("carrier"), carrier.isEmpty() ? QVariant() : QVariant(carrier)},
                        {QStringLiteral("changed_by"), user},
                        {QStringLiteral("changed_at"), ctx.now()}};
    const qint64 packages =
        ctx.scalar("SELECT COUNT(*) FROM delivery_package WHERE client = ?1 AND sales_order = ?2", {client, salesOrder})
            .toLongLong();
    auto insert = [&](qint64 number, const QString& waybillId, const QVariant& weight) {
        ctx.insert(QStringLiteral("delivery_package"),
                   Columns{{QStringLiteral("client"), client},
                           {QStringLiteral("sales_order"), salesOrder},
                           {QStringLiteral("package_no"), number},
                           {QStringLiteral("package_id"), waybillId},
                           {QStringLiteral("weight"), weight},
                           {QStringLiteral("delete_flag"), flag}}
                       + order);
    };
    const qint64 next =
        ctx.scalar("SELECT COALESCE(MAX(package_no), 0) + 1 FROM delivery_package WHERE client = ?1 AND sales_order = ?2",
                   {client, salesOrder})
            .toLongLong();

    // The package count alone: the missing packages, each with the carrier's next id.
    if (package == 0 && id.isEmpty()) {
        const qint64 count = wholeNumber(args, 9);
        if (count <= 0) {
            ctx.answerStatus(-1, QStringLiteral("Please specify the number of packages."));
            return;
        }
        if (carrier.isEmpty()) {
            ctx.answerStatus(-1, QStringLiteral("No carrier specified. Waybill generation disabled."));
            return;
        }
        // Every id the count needs is there before one is drawn: a range that runs out
        // half-way would keep the ids drawn for packages never made.
        const qint64 needed = count - packages;
        if (needed > 0) {
            const QVariant left = ctx.scalar("SELECT last_id - next_id + 1 FROM document_id_range"
                                             " WHERE doc_type = 'WAYBILL' AND range_key = ?1",
                                             {carrier});
            if (!left.isNull() && left.toLongLong() < needed) {
                ctx.answerStatus(-1, QStringLiteral("No waybill id left for carrier %1.").arg(carrier),
                                 QStringLiteral("%1 package(s) need an id; %2 left in the range.")
                                     .arg(needed)
                                     .arg(std::max<qint64>(0, left.toLongLong())));
                return;
            }
        }
        QStringList ids;
        for (qint64 i = packages; i < count; ++i) {
            const QString drawn = nextWaybillId(ctx, user, carrier);
            if (drawn.isEmpty()) {
                if (ids.isEmpty())
                    return;
                ctx.raise(QStringLiteral("No waybill id left for carrier %1.").arg(carrier));
            }
            ids << drawn;
        }
        for (int i = 0; i < ids.size(); ++i)
            insert(next + i, ids[i], QVariant());
        ctx.answerStatus(0, QStringLiteral("%1 package(s) added.").arg(ids.size()));
        return;
    }
    if (!id.isEmpty()
        && anyRow(ctx, "SELECT 1 FROM delivery_package WHERE client = ?1 AND sales_order = ?2 AND package_id = ?3"
                       " AND package_no <> ?4",
                  {client, salesOrder, id, package})) {
        ctx.answerStatus(-1, QStringLiteral("Waybill ID %1 is already used by another package of %2.").arg(id, salesOrder));
        return;
    }
    const QVariant weight = keyOrNull(args, 7);
    if (package == 0) {
        insert(next, id, weight);
        ctx.answerStatus(0, QStringLiteral("Package %1 added.").arg(next));
        return;
    }
    // The id a package had before a new one was drawn stays known as its previous id.
    const QString previous = key(args, 8);
    const QVariant last = !previous.isEmpty() && previous.compare(id, Qt::CaseInsensitive) != 0
                              ? QVariant(previous)
                              : ctx.scalar("SELECT package_id_last FROM delivery_package WHERE client = ?1"
                                           " AND sales_order = ?2 AND package_no = ?3",
                                           {client, salesOrder, package});
    if (ctx.exec("UPDATE delivery_package SET package_id = ?4, weight = ?5, delete_flag = ?6, package_id_last = ?7,"
                 " delivery_order = COALESCE(?8, delivery_order), customer = COALESCE(?9, customer),"
                 " carrier = COALESCE(?10, carrier), changed_by = ?11, changed_at = ?12"
                 " WHERE client = ?1 AND sales_order = ?2 AND package_no = ?3",
                 {client, salesOrder, package, id.isEmpty() ? QVariant() : QVariant(id), weight, flag, last,
                  keyOrNull(args, 3), keyOrNull(args, 4), carrier.isEmpty() ? QVariant() : QVariant(carrier), user,
                  ctx.now()})
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Sales order %1 has no package %2.").arg(salesOrder).arg(package));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Package %1 saved.").arg(package));
}

// delivery_packing_delete (user, client, sales order, delivery order, customer, waybill
// id): the order's package of that waybill id.
void delivery_packing_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString salesOrder = key(args, 2);
    QString carrier;
    if (!lockOrder(ctx, client, salesOrder, &carrier))
        return;
    const QString id = key(args, 5);
    if (id.isEmpty()
        || ctx.remove(QStringLiteral("delivery_package"), {"client", "sales_order", "package_id"},
                      {client, salesOrder, id})
               == 0) {
        ctx.answerStatus(-1, QStringLiteral("Please choose the package to delete."),
                         id.isEmpty() ? QString() : QStringLiteral("Waybill ID %1 not found.").arg(id));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Package %1 deleted.").arg(id));
}

// courier_label_gls (user, client, sales order, delivery order, waybill id): the demo
// carrier's label rows of one package, which is then marked as written.
void courier_label_gls(Context& ctx, const Args& args)
{
    const QVariantList keys{key(args, 1), key(args, 2), key(args, 4)};
    ctx.exec("UPDATE delivery_package SET label_written = ?4 WHERE client = ?1 AND sales_order = ?2 AND package_id = ?3",
             keys + QVariantList{ctx.now()});
    ctx.answerQuery("SELECT p.package_id AS parcel_id, p.package_no, p.weight, s.sales_order, p.delivery_order,"
                    " u.customer_name, u.address1, u.address2, u.postcode AS post_code, u.country"
                    " FROM delivery_package p JOIN sales_order s ON s.client = p.client"
                    " AND s.sales_order = p.sales_order LEFT JOIN customer u ON u.client = s.client"
                    " AND u.customer = s.customer WHERE p.client = ?1 AND p.sales_order = ?2 AND p.package_id = ?3",
                    keys);
}

// rpt_courier_waybill (user, client, sales order, delivery order, waybill id): the
// order's packages (the one waybill id when given) with the consignee and carrier.
void rpt_courier_waybill(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT s.client, s.sales_order, p.delivery_order, p.package_no, p.package_id, p.weight,"
                    " u.customer_name, u.address1, u.address2, u.postcode AS post_code, e.entity_name AS carrier_name"
                    " FROM delivery_package p JOIN sales_order s ON s.client = p.client"
                    " AND s.sales_order = p.sales_order LEFT JOIN customer u ON u.client = s.client"
                    " AND u.customer = s.customer LEFT JOIN entity e ON e.entity_code = p.carrier"
                    " WHERE p.client = ?1 AND p.sales_order = ?2 AND (?3 IS NULL OR p.package_id = ?3)"
                    " AND p.delete_flag <> 'Y' ORDER BY p.package_no",
                    {key(args, 1), key(args, 2), keyOrNull(args, 4)});
}

void demoCourierWaybills(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    ctx.exec("UPDATE entity SET waybill_template = 'Courier Waybill.rpt' WHERE entity_code = 'GLS'"
             " AND waybill_template IS NULL");
    ctx.exec("UPDATE entity SET waybill_procedure = 'courier_label_gls' WHERE entity_code = 'GLS'"
             " AND waybill_procedure IS NULL");
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "customer_name", "status", "order_type", "warehouse",
                      "currency", "order_date", "delivery_date", "carrier", "ship_mode", "maker", "last_update"},
                     {{"DEMO", "SO00000531", "CUST01", "Kedai Runcit Maju", "PICKED", "NORMAL", "WH01", "MYR", today,
                       today, "GLS", "COURIER", "SYSTEM", now},
                      {"DEMO", "SO00000532", "CUST02", "Pasaraya Sentosa", "PICKED", "NORMAL", "WH01", "MYR", today,
                       today, "GLS", "COURIER", "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("delivery_order"), {"client", "delivery_order"},
                     {"client", "delivery_order", "warehouse", "customer", "sales_order", "status", "delivery_date",
                      "created_at", "maker", "last_update"},
                     {{"DEMO", "DO00000531", "WH01", "CUST01", "SO00000531", "WAITING", today, now, "SYSTEM", now},
                      {"DEMO", "DO00000532", "WH01", "CUST02", "SO00000532", "WAITING", today, now, "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("delivery_package"), {"client", "sales_order", "package_no"},
                     {"client", "sales_order", "package_no", "delivery_order", "customer", "carrier", "package_id",
                      "weight", "delete_flag", "label_written", "changed_by", "changed_at"},
                     {{"DEMO", "SO00000532", 1, "DO00000532", "CUST02", "GLS", "GLS000001", "4.5", "N", now,
                       "SYSTEM", now},
                      {"DEMO", "SO00000532", 2, "DO00000532", "CUST02", "GLS", "GLS000002", "3.2", "N", QVariant(),
                       "SYSTEM", now}});
    addGridLayout(ctx, QStringLiteral("DELIVERYCFMPACKING"),
                  {{"Waybill No", 11, "C"}, {"Waybill ID", 14, "L"}, {"Weight", 8, "R"}, {"Delete", 6, "C"},
                   {"Delivery Order", 13, "L"}, {"Label Written", 21, "C"}, {"Carrier", 8, "L"}});
}

// ---- consignment notes -------------------------------------------------------------------

// The note's header boxes: the column, the save's argument (0-based).
const std::pair<const char*, int> kNoteHeader[] = {
    {"clt_address", 2},        {"cust_address", 3},     {"dlvr_address", 4},      {"collection_address", 5},
    {"document_attached", 6},  {"sender_instruction", 14}, {"payment_term", 15},  {"carrier_address", 17},
    {"carrier2_address", 18},  {"carrier_remark", 19},  {"special_agreement", 20}, {"imo_class", 21},
    {"imo_number", 22},        {"imo_letter", 23}};

// connote_detail_get (load reference, client): one row per goods line (line, marks,
// packages, packing method, nature of goods, the line's last change, weight, volume),
// each with the note's header columns.
void connote_detail_get(Context& ctx, const Args& args)
{
    QByteArray header;
    for (const auto& [column, at] : kNoteHeader) {
        Q_UNUSED(at)
        header += QByteArray(", n.") + column;
    }
    ctx.answerQuery("SELECT l.line_no, l.marks, l.num_pack, l.pack_method, l.goods_nature, l.changed_at,"
                    " l.weight, l.volume" + header + ", n.cod_flag"
                    " FROM connote n JOIN connote_line l ON l.client = n.client AND l.load_ref = n.load_ref"
                    " WHERE n.load_ref = ?1 AND n.client = ?2 ORDER BY l.line_no",
                    {key(args, 0), key(args, 1)});
}

// connote_detail_update (client, load reference, boxes 1 to 5, line N, marks, packages N,
// packing method, nature of goods, weight N, volume N, boxes 13, 14, 15 Y/N, 16 to 19, IMO
// class, number, letter, user): the header, and the line given (or a new one when the
// line's boxes hold anything).
void connote_detail_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString loadRef = key(args, 1);
    if (client.isEmpty() || loadRef.isEmpty()
        || !anyRow(ctx, "SELECT 1 FROM load_reference WHERE load_ref = ?1", {loadRef})) {
        ctx.answerStatus(-1, QStringLiteral("Load reference %1 not found.").arg(loadRef));
        return;
    }
    const QString user = makerOf(ctx, args, 24);
    const qint64 line = wholeNumber(args, 7);
    if (line < 0) {
        ctx.answerStatus(-1, QStringLiteral("Line %1 is not a line number.").arg(key(args, 7)));
        return;
    }
    const Columns lineValues{{QStringLiteral("marks"), keyOrNull(args, 8)},
                             {QStringLiteral("num_pack"), numberOrNull(ctx, args, 9, QStringLiteral("7. No Packages"))},
                             {QStringLiteral("pack_method"), keyOrNull(args, 10)},
                             {QStringLiteral("goods_nature"), keyOrNull(args, 11)},
                             {QStringLiteral("weight"), numberOrNull(ctx, args, 12, QStringLiteral("11. Weight (Kg)"))},
                             {QStringLiteral("volume"), numberOrNull(ctx, args, 13, QStringLiteral("12. Volume (M3)"))},
                             {QStringLiteral("changed_by"), user},
                             {QStringLiteral("changed_at"), ctx.now()}};
    Columns header{{QStringLiteral("client"), client}, {QStringLiteral("load_ref"), loadRef}};
    for (const auto& [column, at] : kNoteHeader) {
        const QString text = args.isNull(at) ? QString() : args.text(at);
        header.append({QLatin1String(column), text.trimmed().isEmpty() ? QVariant() : QVariant(text)});
    }
    header.append({QStringLiteral("cod_flag"), isWord(args, 16, "Y") ? QStringLiteral("Y") : QStringLiteral("N")});
    header.append({QStringLiteral("changed_by"), user});
    header.append({QStringLiteral("changed_at"), ctx.now()});
    ctx.upsert(QStringLiteral("connote"), {"client", "load_ref"}, header);
    // Lines are numbered once the note's row is locked.
    ctx.query("SELECT client FROM connote WHERE client = ?1 AND load_ref = ?2" + ctx.forUpdate(), {client, loadRef});
    const Columns keys{{QStringLiteral("client"), client}, {QStringLiteral("load_ref"), loadRef}};
    if (line > 0) {
        if (!anyRow(ctx, "SELECT 1 FROM connote_line WHERE client = ?1 AND load_ref = ?2 AND line_no = ?3",
                    {client, loadRef, line})) {
            ctx.answerStatus(-1, QStringLiteral("The consignment note has no line %1.").arg(line));
            return;
        }
        ctx.upsert(QStringLiteral("connote_line"), {"client", "load_ref", "line_no"},
                   keys + Columns{{QStringLiteral("line_no"), line}} + lineValues);
        ctx.answerStatus(0, QStringLiteral("Consignment note saved."));
        return;
    }
    bool anyLineValue = false;
    for (int i = 0; i < 6; ++i)
        anyLineValue = anyLineValue || !lineValues[i].second.isNull();
    if (anyLineValue) {
        const qint64 next = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM connote_line WHERE client = ?1"
                                       " AND load_ref = ?2",
                                       {client, loadRef})
                                .toLongLong();
        ctx.insert(QStringLiteral("connote_line"), keys + Columns{{QStringLiteral("line_no"), next}} + lineValues);
    }
    ctx.answerStatus(0, QStringLiteral("Consignment note saved."));
}

// rpt_connote (client, load reference): the note, one row per goods line.
void rpt_connote(Context& ctx, const Args& args)
{
    QByteArray header;
    for (const auto& [column, at] : kNoteHeader) {
        Q_UNUSED(at)
        header += QByteArray(", n.") + column;
    }
    ctx.answerQuery("SELECT n.client, n.load_ref, n.cod_flag" + header
                        + ", l.line_no, l.marks, l.num_pack, l.pack_method, l.goods_nature, l.weight, l.volume"
                          " FROM connote n LEFT JOIN connote_line l ON l.client = n.client AND l.load_ref = n.load_ref"
                          " WHERE n.client = ?1 AND n.load_ref = ?2 ORDER BY l.line_no",
                    {key(args, 0), key(args, 1)});
}

void demoConsignmentNotes(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("connote"), {"client", "load_ref"},
                     {"client", "load_ref", "clt_address", "cust_address", "dlvr_address", "collection_address",
                      "document_attached", "sender_instruction", "payment_term", "cod_flag", "carrier_address",
                      "changed_by", "changed_at"},
                     {{"DEMO", "LR00000001", "Demo Trading Co\n12 Jalan Demo\nKuala Lumpur",
                       "Kedai Runcit Maju\n3 Jalan Pasar\nKuala Lumpur", "3 Jalan Pasar, Kuala Lumpur",
                       "Main Warehouse, 1 Harbour Road, Port Klang", "Delivery order, packing list",
                       "Deliver before noon", "Prepaid", "N", "Demo Haulage Sdn Bhd, Klang", "SYSTEM", now}});
    addRowsIfMissing(ctx, QStringLiteral("connote_line"), {"client", "load_ref", "line_no"},
                     {"client", "load_ref", "line_no", "marks", "num_pack", "pack_method", "goods_nature", "weight",
                      "volume", "changed_by", "changed_at"},
                     {{"DEMO", "LR00000001", 1, "DEMO/SO00000001", 20, "Pallets", "Canned food", 8200, 28.5, "SYSTEM",
                       now}});
    addGridLayout(ctx, QStringLiteral("CONNOTEENTRY"),
                  {{"Line", 5, "R"}, {"6. Marks and Nos", 15, "L"}, {"7. No Packages", 14, "R"},
                   {"8. Packing Method", 17, "L"}, {"9. Nature of Goods", 17, "L"}, {"-", 0, "L"},
                   {"11. Weight (Kg)", 15, "R"}, {"12. Volume (M3)", 15, "R"}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"REPORT_TEMPLATE_CONNOTE", "SYSTEM REPORTS", "SHIPPING", "Consignment Note.rpt",
                       "A road consignment note of one truck load.", "SYSTEM", "SYSTEM", now}});
}

} // namespace

void registerCourierWaybills()
{
    registerProcedure(QStringLiteral("delivery_packing_get"), delivery_packing_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("waybill_update"), waybill_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("delivery_packing_delete"), delivery_packing_delete, Access::Write, actor(1));
    // A carrier's label procedure is named by its record (entity.waybill_procedure), so no
    // call text names it: the courier waybill screen runs it.
    registerProcedure(QStringLiteral("courier_label_gls"), courier_label_gls, Access::Write,
                      actor(1).menu("mnuWaybill"));
    registerProcedure(QStringLiteral("rpt_courier_waybill"), rpt_courier_waybill, Access::Read, signedOn());

    registerProcedure(QStringLiteral("connote_detail_get"), connote_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("connote_detail_update"), connote_detail_update, Access::Write, actor(25));
    registerProcedure(QStringLiteral("rpt_connote"), rpt_connote, Access::Read, signedOn());

    registerInitStep(QStringLiteral("courier waybills"), demoCourierWaybills);
    registerInitStep(QStringLiteral("consignment notes"), demoConsignmentNotes);
}

} // namespace server::procedures
