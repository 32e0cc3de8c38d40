#include "tests/support/ServerFixture.h"

#include "server/Storage.h"

#include <QSet>

namespace testsupport {

namespace {

// The documents a warehouse piles up, and what hangs off them. Every copy of the demo's
// rows is one more set of the same documents under keys of their own.
const char* const kGrownTables[] = {
    "sales_order", "sales_order_line", "purchase_order", "purchase_order_line", "receipt_header",
    "receipt_detail", "receipt_asn_detail", "receipt_scan_pallet", "receipt_pallet_movement", "stock",
    "stock_movement", "pallet_history", "wo_task", "location", "delivery_order", "delivery_order_line",
    "load_reference", "load_summary", "stock_count", "stock_count_line", "acc_billable_activity",
    "debit_note_header", "debit_note_detail", "shipment", "shipment_container", "tms_transport_order",
    "tms_transport_detail", "wo_stock_movement", "value_add_service", "delivery_confirmation",
    // Payables, the bank's rows and the serial numbers' receipts and issues.
    "acc_ap_header", "acc_ap_detail", "acc_bank_transaction", "product_serial", "serial_asn",
};

// The demo's order whose lines grow too: one order holds as many times its lines.
constexpr char kGrownOrderClient[] = "DEMO";
constexpr char kGrownOrder[] = "SO00000101";

// Columns that name a document, a pallet or a place, in whichever grown table they stand:
// each copy gives them one suffix, so that a copied line still belongs to its copied
// order, a copied stock line stands on its copied location, and so on.
const QSet<QString>& suffixedColumns()
{
    static const QSet<QString> names{
        "sales_order", "so_number", "do_no", "delivery_order", "receipt_no", "order_no", "load_ref", "wo_no",
        "stocktake_ref", "shipment_no", "bill_ref", "source_ref", "debit_note", "reference", "pallet",
        "pallet_no", "pallet_from", "pallet_to", "from_pallet", "to_pallet", "confirmed_pallet", "location",
        "from_location", "to_location", "location_from", "location_to", "confirmed_location",
        "location_picked", "container_no", "despatch_load", "ap_reference", "payment_ref", "serial_no",
    };
    return names;
}

// Numbers the database hands out, and the columns that refer to them: each copy moves
// them on by a million per copy (the demo's own stay far below).
const QSet<QString>& offsetColumns()
{
    static const QSet<QString> names{"stock_id", "to_stock_id", "row_id", "activity_row_id", "entry_no"};
    return names;
}

// Tables the demo leaves empty get a few rows from the documents it has, so that they grow
// with the rest: the trip of each loaded delivery order, its lines, the receipt of each
// stock line and its movement, the lines of the open counts, one activity per receipt and
// per order.
void seedEmptyTables(server::Db& db, const QDateTime& now)
{
    db.exec("INSERT INTO load_summary (load_ref, client, sales_order, warehouse, maker, last_update)"
            " SELECT DISTINCT d.load_ref, d.client, d.sales_order, d.warehouse, 'SYSTEM', d.created_at"
            " FROM delivery_order d WHERE COALESCE(d.load_ref, '') <> '' AND d.sales_order IS NOT NULL"
            " ON CONFLICT DO NOTHING");
    db.exec("INSERT INTO delivery_order_line (client, delivery_order, line_no, item_no, qty, unit_price)"
            " SELECT d.client, d.delivery_order, l.line_no, l.item_no, l.qty_picked, l.unit_price"
            " FROM delivery_order d JOIN sales_order_line l ON l.client = d.client AND l.sales_order = d.sales_order"
            " WHERE NOT EXISTS (SELECT 1 FROM delivery_order_line x WHERE x.client = d.client"
            " AND x.delivery_order = d.delivery_order AND x.line_no = l.line_no)");
    db.exec("INSERT INTO receipt_detail (client, receipt_no, line_no, pallet_no, location, item_no, input_uom,"
            " input_qty, base_qty, grade, lot_no, expiry_date, receipt_date, status, created_by, created_at)"
            " SELECT r.client, r.receipt_no, s.stock_id, s.pallet, s.location, s.item, s.uom, s.qty, s.qty, s.grade,"
            " s.lot_no, s.expiry_date, r.created_at, 'PUTAWAY', 'SYSTEM', r.created_at"
            " FROM receipt_header r JOIN stock s ON s.client = r.client"
            " WHERE r.status IN ('PUTAWAY', 'CLOSED') AND NOT EXISTS (SELECT 1 FROM receipt_detail x"
            " WHERE x.client = r.client AND x.receipt_no = r.receipt_no)");
    db.exec("INSERT INTO stock_movement (moved_at, seq, movement_type, mode, reference, client, item, stock_id,"
            " to_warehouse, to_location, to_pallet, qty_before, qty_moved, qty_after, uom, grade, lot_no, maker)"
            " SELECT COALESCE(s.received_at, ?1), s.stock_id, 'RECEIPT', 'PUTAWAY', s.pallet, s.client, s.item,"
            " s.stock_id, s.warehouse, s.location, s.pallet, 0, s.qty, s.qty, s.uom, s.grade, s.lot_no, 'SYSTEM'"
            " FROM stock s WHERE NOT EXISTS (SELECT 1 FROM stock_movement m WHERE m.stock_id = s.stock_id)",
            {now});
    db.exec("INSERT INTO stock_count_line (stocktake_ref, rec_num, stock_id, client, warehouse, location, aisle,"
            " pallet, item_no, uom, grade, lot_no, expiry_date, system_qty, count_qty, maker, last_update)"
            " SELECT c.stocktake_ref, s.stock_id, s.stock_id, s.client, s.warehouse, s.location,"
            " COALESCE(l.aisle, ''), s.pallet, s.item, s.uom, s.grade, s.lot_no, s.expiry_date, s.qty, s.qty,"
            " 'SYSTEM', ?1"
            " FROM stock_count c JOIN stock s ON s.client = c.client AND s.warehouse = c.warehouse"
            " LEFT JOIN location l ON l.warehouse = s.warehouse AND l.location = s.location"
            " WHERE c.status <> 'CLOSED' AND NOT EXISTS (SELECT 1 FROM stock_count_line x"
            " WHERE x.stocktake_ref = c.stocktake_ref)",
            {now});
    db.exec("INSERT INTO acc_billable_activity (client, bill_ref, line_no, source_ref, activity_date, service_type,"
            " billing_group, bill_code, description, bill_uom, bill_qty, unit_rate, amount, status, computed, maker,"
            " last_update)"
            " SELECT r.client, r.receipt_no, 1, r.receipt_no, r.receipt_date, 'HANDLING IN', 'HANDLING', 'HDL001',"
            " 'Handling in', 'EA', 1, 12.5, 12.5, 'WAITING', 'N', 'SYSTEM', r.created_at FROM receipt_header r"
            " WHERE NOT EXISTS (SELECT 1 FROM acc_billable_activity a WHERE a.client = r.client"
            " AND a.bill_ref = r.receipt_no)");
    db.exec("INSERT INTO acc_billable_activity (client, bill_ref, line_no, source_ref, activity_date, service_type,"
            " billing_group, bill_code, description, bill_uom, bill_qty, unit_rate, amount, status, computed, maker,"
            " last_update)"
            " SELECT s.client, s.sales_order, 1, s.sales_order, s.order_date, 'HANDLING OUT', 'HANDLING', 'HDL001',"
            " 'Handling out', 'EA', 1, 12.5, 12.5, 'WAITING', 'N', 'SYSTEM', s.created_at FROM sales_order s"
            " WHERE NOT EXISTS (SELECT 1 FROM acc_billable_activity a WHERE a.client = s.client"
            " AND a.bill_ref = s.sales_order)");
}

QByteArray copiedValue(const QString& column)
{
    const QByteArray c = "t." + column.toUtf8();
    if (suffixedColumns().contains(column))
        return "CASE WHEN " + c + " IS NULL OR " + c + " = '' THEN " + c + " ELSE " + c + " || k.suffix END";
    if (offsetColumns().contains(column))
        return c + " + k.n * 1000000";
    return c;
}

} // namespace

QStringList grownTables()
{
    QStringList names;
    for (const char* name : kGrownTables)
        names << QString::fromLatin1(name);
    return names;
}

void growDemo(server::Db& db, int factor, const QDateTime& now)
{
    if (factor <= 1)
        return;
    db.begin(server::Access::Write);
    try {
        seedEmptyTables(db, now);
        db.execScript("CREATE TEMPORARY TABLE scale_copy (n INTEGER PRIMARY KEY, suffix TEXT NOT NULL)");
        db.exec("INSERT INTO scale_copy (n, suffix) WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c"
                " WHERE n < ?1) SELECT n, '-' || CAST(n AS TEXT) FROM c",
                {factor - 1});
        for (const char* name : kGrownTables) {
            const QString table = QString::fromLatin1(name);
            const QStringList columns = db.writableColumns(table);
            QByteArrayList values;
            for (const QString& column : columns)
                values << copiedValue(column);
            db.exec("INSERT INTO " + table.toUtf8() + " (" + columns.join(u", ").toUtf8() + ") SELECT "
                    + values.join(", ") + " FROM " + table.toUtf8() + " t CROSS JOIN scale_copy k");
            db.resetIdentity(table);
        }
        // One order of many lines: its lines again under line numbers of their own.
        const QStringList lineColumns = db.writableColumns(QStringLiteral("sales_order_line"));
        QByteArrayList lineValues;
        for (const QString& column : lineColumns)
            lineValues << (column.compare(u"line_no", Qt::CaseInsensitive) == 0 ? QByteArray("t.line_no + k.n * 1000")
                                                                                   : "t." + column.toUtf8());
        db.exec("INSERT INTO sales_order_line (" + lineColumns.join(u", ").toUtf8() + ") SELECT "
                    + lineValues.join(", ") + " FROM sales_order_line t CROSS JOIN scale_copy k"
                    " WHERE t.client = ?1 AND t.sales_order = ?2",
                {QString::fromLatin1(kGrownOrderClient), QString::fromLatin1(kGrownOrder)});
        db.execScript("DROP TABLE scale_copy");
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}

} // namespace testsupport
