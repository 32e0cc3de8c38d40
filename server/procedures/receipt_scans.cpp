// Receipt scanning and carton labels: the scans of one receipt line on one pallet, saved
// one at a time and pending until Post adds their signed quantities, lot and batch to the
// line (a blank line number makes a line per item, grade, lot and batch) or Abort deletes
// them; the cartons a notice announces, loaded as scans; and the carton labels of a
// receipt, generated per user, selected and numbered for printing.

#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/Receipts.h"
#include "server/Installation.h"

#include <QMap>
#include <cmath>

namespace server::procedures {

namespace {

using platform::ResultTable;

const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kPending = QStringLiteral("PENDING");

// A line number as the screen sends it (text or number): its digits, "" for none; a
// text that is no whole number is refused.
QString lineKey(Context& ctx, const Args& args, int i)
{
    const QString text = key(args, i);
    if (text.isEmpty())
        return QString();
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (!ok || n != std::floor(n) || n < 1 || n > 2147483647.0)
        ctx.raise(QStringLiteral("Line number %1 is not a line number.").arg(text), 8114);
    return QString::number(qint64(n));
}

// Why scans cannot go on the receipt's line, or "" when they can.
QString scanRefusal(Context& ctx, const QString& client, const QString& receipt, const QString& line)
{
    const QString status = lockedReceiptStatus(ctx, client, receipt);
    if (status.isEmpty())
        return QStringLiteral("Receipt Number not found.");
    if (status != kDataEntry)
        return QStringLiteral("Receipt %1 is %2.").arg(receipt, status);
    if (!line.isEmpty()) {
        const QVariant lineStatus = ctx.scalar("SELECT status FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2"
                                               " AND line_no = ?3",
                                               {client, receipt, line.toLongLong()});
        if (lineStatus.isNull())
            return QStringLiteral("Receipt %1 has no line %2.").arg(receipt, line);
        if (lineStatus.toString() == u"CLOSED")
            return QStringLiteral("Line %1 is checked in.").arg(line);
    }
    return QString();
}

const QByteArray kScanColumns = "barcode_no, item_no, qty AS Qty, grade AS Grade, item_size AS Item_Size,"
                                " item_color AS Item_Color, item_class AS Item_Class, batch_no AS Batch_No,"
                                " lot_no AS Lot_No, expiry_date, prod_date AS Prod_Date, status AS Status";

// ---- scans ---------------------------------------------------------------------------------

// receipt_scan_insert (user, client, receipt, pallet, line, carton, scanned text, sign,
// grade[, lot, batch, quantity]): one scan of the line's pallet. The text is the item or
// one of its barcodes; a plain scan counts one of the barcode's pack (one unit without
// one), a qualified one its quantity; the sign "-" takes it off.
void receipt_scan_insert(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString receipt = key(args, 2);
    const QString pallet = key(args, 3);
    const QString line = lineKey(ctx, args, 4);
    const QString carton = key(args, 5);
    const QString scanned = key(args, 6);
    const bool minus = key(args, 7) == u"-";
    const QString grade = key(args, 8);
    const bool qualified = args.count() > 9;
    if (const QString refusal = scanRefusal(ctx, client, receipt, line); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal, QStringLiteral("The scan was not recorded."));
    if (pallet.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify pallet number that is being check in."));
    if (scanned.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Nothing was scanned."));
    QString item;
    double pack = 1;
    if (anyRow(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2", {client, scanned})) {
        item = ctx.scalar("SELECT item FROM product WHERE client = ?1 AND item = ?2", {client, scanned}).toString();
    } else {
        const ResultTable code = ctx.query("SELECT item, pack_qty FROM product_barcode WHERE client = ?1 AND barcode = ?2",
                                           {client, scanned});
        if (code.rows.isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Barcode %1 is not a product of %2.").arg(scanned, client),
                                    QStringLiteral("Please rescan/check barcode."));
        item = code.rows.first().value(0).toString();
        pack = code.rows.first().value(1).isNull() ? 1 : code.rows.first().value(1).toDouble();
    }
    if (!line.isEmpty()) {
        const QString lineItem = ctx.scalar("SELECT item_no FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2"
                                            " AND line_no = ?3",
                                            {client, receipt, line.toLongLong()})
                                     .toString();
        if (lineItem.compare(item, Qt::CaseInsensitive) != 0)
            return ctx.answerStatus(-1, QStringLiteral("Item %1 is not the item of line %2.").arg(item, line),
                                    QStringLiteral("Line %1 receives %2.").arg(line, lineItem));
    }
    double qty = pack;
    QVariant lot, batch;
    if (qualified) {
        const QVariant scannedQty = numberOrNull(ctx, args, 11, QStringLiteral("Quantity"));
        if (scannedQty.isNull() || scannedQty.toDouble() <= 0)
            return ctx.answerStatus(-1, QStringLiteral("Quantity must be above 0."), QStringLiteral("Please rescan/check barcode."));
        qty = scannedQty.toDouble();
        lot = key(args, 9).isEmpty() ? QVariant() : QVariant(key(args, 9));
        batch = key(args, 10).isEmpty() ? QVariant() : QVariant(key(args, 10));
    }
    if (minus)
        qty = -qty;
    const ResultTable row = ctx.query(
        "INSERT INTO receipt_scan (client, receipt_no, pallet_no, line_no, carton_no, barcode_no, item_no, qty, grade,"
        " batch_no, lot_no, status, scanned_by, scanned_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)"
        " RETURNING " + kScanColumns,
        {client, receipt, pallet, line, carton, scanned, item, qty, grade.isEmpty() ? QVariant() : QVariant(grade), batch,
         lot, kPending, user, ctx.now()});
    Columns extra;
    const QVariantList values = row.rows.value(0);
    for (int c = 0; c < row.columns.size(); ++c)
        extra.append({row.columns[c], values.value(c)});
    ctx.answerStatus(0, QString(), QString(), extra);
}

// receipt_scan_get (client, receipt, pallet as shown, line): the line's pending scans on
// the pallet, in the order scanned; without a line (the RF check-in's question) the
// pallets scanned at check-in.
void receipt_scan_get(Context& ctx, const Args& args)
{
    if (args.count() < 4) {
        ctx.answerQuery("SELECT pallet_no, scanned_at FROM receipt_scan_pallet"
                        " WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3",
                        {key(args, 0), key(args, 1), key(args, 2)});
        return;
    }
    ctx.answerQuery("SELECT " + kScanColumns + " FROM receipt_scan WHERE client = ?1 AND receipt_no = ?2"
                    " AND pallet_no = ?3 AND line_no = ?4 ORDER BY scan_id",
                    {key(args, 0), key(args, 1), key(args, 2), lineKey(ctx, args, 3)});
}

// receipt_carton_exist_check (client, carton, receipt, pallet): 0 for a carton free to
// scan; 1 when this pallet has scans of it already (they are replaced when it is
// loaded); -999 for a carton of another receipt or pallet, or a blank one.
void receipt_carton_exist_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString carton = key(args, 1);
    const QString receipt = key(args, 2);
    const QString pallet = key(args, 3);
    if (carton.isEmpty())
        return ctx.answerStatus(-999, QStringLiteral("Carton Number is Required."));
    const ResultTable elsewhere = ctx.query("SELECT receipt_no, pallet_no FROM receipt_scan WHERE client = ?1"
                                            " AND carton_no = ?2 AND NOT (receipt_no = ?3 AND pallet_no = ?4) LIMIT 1",
                                            {client, carton, receipt, pallet});
    if (!elsewhere.rows.isEmpty())
        return ctx.answerStatus(-999, QStringLiteral("Carton %1 is scanned elsewhere.").arg(carton),
                                QStringLiteral("Receipt %1, pallet %2.")
                                    .arg(elsewhere.rows.first().value(0).toString(), elsewhere.rows.first().value(1).toString()));
    if (anyRow(ctx, "SELECT 1 FROM receipt_scan WHERE client = ?1 AND carton_no = ?2", {client, carton}))
        return ctx.answerStatus(1, QStringLiteral("Carton %1 has scanned data.").arg(carton));
    ctx.answerStatus(0);
}

// receipt_asn_carton_item_get (user, client, receipt, pallet, carton, grade, line): the
// notice's lines announced in the carton become the pallet's scans of it (replacing its
// earlier ones); answers the line's scans.
void receipt_asn_carton_item_get(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString receipt = key(args, 2);
    const QString pallet = key(args, 3);
    const QString carton = key(args, 4);
    const QString grade = key(args, 5);
    const QString line = lineKey(ctx, args, 6);
    if (!carton.isEmpty() && scanRefusal(ctx, client, receipt, line).isEmpty()) {
        ctx.exec("DELETE FROM receipt_scan WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3 AND carton_no = ?4",
                 {client, receipt, pallet, carton});
        const ResultTable items = ctx.query(
            "SELECT item_no, qty, grade, item_size, item_color, item_class, batch_no, lot_no, expiry_date, prod_date"
            " FROM receipt_asn_detail WHERE client = ?1 AND receipt_no = ?2 AND carton_no = ?3 ORDER BY line_no",
            {client, receipt, carton});
        for (const QVariantList& r : items.rows)
            ctx.insert(QStringLiteral("receipt_scan"),
                       {{"client", client}, {"receipt_no", receipt}, {"pallet_no", pallet}, {"line_no", line},
                        {"carton_no", carton}, {"barcode_no", carton}, {"item_no", r.value(0)}, {"qty", r.value(1)},
                        {"grade", grade.isEmpty() ? r.value(2) : QVariant(grade)}, {"item_size", r.value(3)},
                        {"item_color", r.value(4)}, {"item_class", r.value(5)}, {"batch_no", r.value(6)},
                        {"lot_no", r.value(7)}, {"expiry_date", r.value(8)}, {"prod_date", r.value(9)},
                        {"status", kPending}, {"scanned_by", user}, {"scanned_at", ctx.now()}});
    }
    ctx.answerQuery("SELECT " + kScanColumns + " FROM receipt_scan WHERE client = ?1 AND receipt_no = ?2"
                    " AND pallet_no = ?3 AND line_no = ?4 ORDER BY scan_id",
                    {client, receipt, pallet, line});
}

// receipt_scan_post (user, client, receipt, pallet, line, put-away location): the pending
// scans go to the receipt: on a given line their signed quantities are added and their
// last lot and batch replace the line's; without one each item, grade, lot and batch
// becomes a new line on the pallet at the location.
void receipt_scan_post(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString receipt = key(args, 2);
    const QString pallet = key(args, 3);
    const QString line = lineKey(ctx, args, 4);
    const QString location = key(args, 5);
    if (const QString refusal = scanRefusal(ctx, client, receipt, line); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal, QStringLiteral("Nothing was posted."));
    const QVariantList keys{client, receipt, pallet, line};
    const ResultTable scans = ctx.query("SELECT item_no, grade, lot_no, batch_no, qty FROM receipt_scan"
                                        " WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3 AND line_no = ?4"
                                        " ORDER BY scan_id" + ctx.forUpdate(),
                                        keys);
    if (scans.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("No scanned data to post."), QString());
    int linesTouched = 0;
    if (!line.isEmpty()) {
        double total = 0;
        QVariant lot, batch;
        for (const QVariantList& s : scans.rows) {
            total += s.value(4).toDouble();
            if (!s.value(2).toString().isEmpty())
                lot = s.value(2);
            if (!s.value(3).toString().isEmpty())
                batch = s.value(3);
        }
        // The receipt's header row, locked above, keeps its lines from changing meanwhile.
        const ResultTable current = ctx.query(
            "SELECT d.input_qty, coalesce(u.qty_per_uom, 1) FROM receipt_detail d LEFT JOIN product_uom u"
            " ON u.client = d.client AND u.item = d.item_no AND u.uom = d.input_uom"
            " WHERE d.client = ?1 AND d.receipt_no = ?2 AND d.line_no = ?3",
            {client, receipt, line.toLongLong()});
        const double qty = current.rows.value(0).value(0).toDouble() + total;
        const double factor = current.rows.value(0).value(1).toDouble();
        if (qty < 0)
            return ctx.answerStatus(-1, QStringLiteral("The scans would leave line %1 below 0.").arg(line),
                                    QStringLiteral("Nothing was posted."));
        ctx.exec("UPDATE receipt_detail SET input_qty = ?4, base_qty = ?5, lot_no = coalesce(?6, lot_no),"
                 " batch_no = coalesce(?7, batch_no) WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                 {client, receipt, line.toLongLong(), qty, qty * factor, lot, batch});
        linesTouched = 1;
    } else {
        // One new line per item, grade, lot and batch, in the order first scanned.
        QList<QStringList> order;
        QMap<QStringList, double> totals;
        for (const QVariantList& s : scans.rows) {
            const QStringList group{s.value(0).toString(), s.value(1).toString(), s.value(2).toString(),
                                    s.value(3).toString()};
            if (!totals.contains(group))
                order << group;
            totals[group] += s.value(4).toDouble();
        }
        for (const QStringList& group : order)
            if (totals.value(group) <= 0)
                return ctx.answerStatus(-1, QStringLiteral("The scans of %1 come to %2.").arg(group.value(0)).arg(totals.value(group)),
                                        QStringLiteral("Nothing was posted."));
        qint64 next = ctx.scalar("SELECT coalesce(max(line_no), 0) FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2",
                                 {client, receipt})
                          .toLongLong();
        const QDateTime now = ctx.now();
        for (const QStringList& group : order) {
            const QString uom = ctx.scalar("SELECT base_uom FROM product WHERE client = ?1 AND item = ?2", {client, group.value(0)})
                                    .toString();
            auto orNull = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
            ctx.insert(QStringLiteral("receipt_detail"),
                       {{"client", client}, {"receipt_no", receipt}, {"line_no", ++next},
                        {"pallet_no", pallet + kPalletSuffix}, {"location", orNull(location)}, {"item_no", group.value(0)},
                        {"input_uom", uom}, {"input_qty", totals.value(group)}, {"base_qty", totals.value(group)},
                        {"grade", orNull(group.value(1))}, {"lot_no", orNull(group.value(2))},
                        {"batch_no", orNull(group.value(3))}, {"receipt_date", now}, {"status", QStringLiteral("WAITING")},
                        {"created_by", user}, {"created_at", now}});
            ++linesTouched;
        }
    }
    ctx.exec("DELETE FROM receipt_scan WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3 AND line_no = ?4", keys);
    ctx.answerStatus(0, scans.rows.size() == 1 ? QStringLiteral("1 scan posted.")
                                               : QStringLiteral("%1 scans posted.").arg(scans.rows.size()),
                     linesTouched == 1 ? QStringLiteral("1 receipt line updated.")
                                       : QStringLiteral("%1 receipt lines updated.").arg(linesTouched));
}

// receipt_scan_abort (user, client, receipt, pallet, line, carton): deletes the line's
// pending scans on the pallet (only the carton's when one is given).
void receipt_scan_abort(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString receipt = key(args, 2);
    const QString pallet = key(args, 3);
    const QString line = lineKey(ctx, args, 4);
    const QString carton = key(args, 5);
    if (lockedReceiptStatus(ctx, client, receipt).isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt Number not found."), receipt);
    ctx.exec("DELETE FROM receipt_scan WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3 AND line_no = ?4"
             " AND (?5 = '' OR carton_no = ?5)",
             {client, receipt, pallet, line, carton});
    ctx.answerStatus(0, QStringLiteral("Scanned data deleted."));
}

// ---- carton labels -------------------------------------------------------------------------

// A label's pallet (or the carton number typed over it) is kept in the stored form of
// every pallet and shown without its suffix.
const QByteArray kLabelColumns = "label_type, serial_no AS Serial_No, " + shownPalletText("pallet", "Pallet")
                                 + ", item_no, description AS Description, pack_qty";

ResultTable labelsOf(Context& ctx, const QString& user, const QString& receipt)
{
    return ctx.query("SELECT " + kLabelColumns + " FROM receipt_carton_label WHERE user_id = ?1 AND receipt_no = ?2"
                     " ORDER BY serial_no",
                     {user, receipt});
}

// generate_receipt_carton_label (client, receipt, user[, "N"]): the user's carton labels
// of the receipt: one per carton (the item's CTN packing) of each line, its pallet shown.
// Labels made before answer 100 with the question; the resend with "N" makes them anew.
void generate_receipt_carton_label(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    const bool again = key(args, 3).toUpper() == u"N";
    if (lockedReceiptStatus(ctx, client, receipt).isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt Number not found."), receipt);
    const QVariantList keys{client, receipt, user};
    if (!again && anyRow(ctx, "SELECT 1 FROM receipt_carton_label WHERE client = ?1 AND receipt_no = ?2 AND user_id = ?3",
                         keys))
        return ctx.answerStatus(100, QStringLiteral("Carton labels of receipt %1 exist. Generate them again?").arg(receipt));
    const ResultTable lines = ctx.query(
        "SELECT d.line_no, d.pallet_no, d.item_no, p.description, d.base_qty, u.qty_per_uom FROM receipt_detail d"
        " LEFT JOIN product p ON p.client = d.client AND p.item = d.item_no"
        " LEFT JOIN product_uom u ON u.client = d.client AND u.item = d.item_no AND u.uom = 'CTN'"
        " WHERE d.client = ?1 AND d.receipt_no = ?2 ORDER BY d.line_no",
        {client, receipt});
    if (lines.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 has no lines.").arg(receipt), QStringLiteral("No carton label made."));
    ctx.exec("DELETE FROM receipt_carton_label WHERE client = ?1 AND receipt_no = ?2 AND user_id = ?3", keys);
    int serial = 0;
    const QDateTime now = ctx.now();
    for (const QVariantList& l : lines.rows) {
        double left = l.value(4).toDouble();
        const double perCarton = l.value(5).toDouble() > 0 ? l.value(5).toDouble() : left;
        const QString pallet = l.value(1).toString();
        while (left > 0) {
            const double pack = std::min(left, perCarton);
            left -= pack;
            ctx.insert(QStringLiteral("receipt_carton_label"),
                       {{"client", client}, {"receipt_no", receipt}, {"user_id", user},
                        {"serial_no", QStringLiteral("%1-%2").arg(receipt).arg(++serial, 4, 10, QLatin1Char('0'))},
                        {"line_no", l.value(0)}, {"label_type", QStringLiteral("Y")}, {"pallet", pallet},
                        {"item_no", l.value(2)}, {"description", l.value(3)}, {"pack_qty", pack}, {"created_at", now}});
        }
    }
    ResultTable answer = labelsOf(ctx, user, receipt);
    answer.columns = QStringList{QStringLiteral("sqlstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2")} + answer.columns;
    for (QVariantList& r : answer.rows)
        r = QVariantList{0, QStringLiteral("%1 carton labels generated.").arg(serial), QString()} + r;
    ctx.answer(answer);
}

// receipt_carton_label_get (user, receipt): the user's labels of the receipt.
void receipt_carton_label_get(Context& ctx, const Args& args)
{
    ctx.answer(labelsOf(ctx, makerOf(ctx, args, 0), key(args, 1)));
}

// update_receipt_label_selection (client, receipt, serial or "ALL", flag): selects ("Y")
// or unselects the signed-on user's label, or all of them.
void update_receipt_label_selection(Context& ctx, const Args& args)
{
    const QString serial = key(args, 2);
    const QString flag = key(args, 3).toUpper() == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
    ctx.exec("UPDATE receipt_carton_label SET label_type = ?5 WHERE client = ?1 AND receipt_no = ?2 AND user_id = ?3"
             " AND (?4 = 'ALL' OR serial_no = ?4)",
             {key(args, 0), key(args, 1), ctx.actingUser(), serial.toUpper() == u"ALL" ? QStringLiteral("ALL") : serial, flag});
    ctx.answerStatus(0);
}

// temp_label_update (carton, serial, user): the carton number the label prints, as shown.
void temp_label_update(Context& ctx, const Args& args)
{
    ctx.exec("UPDATE receipt_carton_label SET pallet = ?1 WHERE serial_no = ?2 AND user_id = ?3",
             {storedPallet(key(args, 0)), key(args, 1), makerOf(ctx, args, 2)});
    ctx.answerStatus(0);
}

// rpt_receipt_carton_label (client, receipt, user or carton, "LABELS" or "CARTON"): the
// carton-label reports' rows: the user's selected labels, or what a carton's scans hold
// (item by item).
void rpt_receipt_carton_label(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString third = key(args, 2);
    if (key(args, 3).toUpper() == u"CARTON") {
        ctx.answerQuery("SELECT s.receipt_no, s.carton_no, s.item_no, p.description, sum(s.qty) AS qty,"
                        " c.client_name FROM receipt_scan s JOIN client c ON c.client = s.client"
                        " LEFT JOIN product p ON p.client = s.client AND p.item = s.item_no"
                        " WHERE s.client = ?1 AND s.receipt_no = ?2 AND s.carton_no = ?3"
                        " GROUP BY s.receipt_no, s.carton_no, s.item_no, p.description, c.client_name"
                        " ORDER BY s.item_no",
                        {client, receipt, third});
        return;
    }
    ctx.answerQuery("SELECT l.receipt_no, l.serial_no, " + shownPalletText("l.pallet", "carton_no")
                        + ", l.item_no, l.description,"
                    " l.pack_qty AS qty, c.client_name FROM receipt_carton_label l JOIN client c ON c.client = l.client"
                    " WHERE l.client = ?1 AND l.receipt_no = ?2 AND l.user_id = ?3 AND l.label_type = 'Y'"
                    " ORDER BY l.serial_no",
                    {client, receipt, third});
}

// The receipt scanner's grid, the carton-label grid, the cartons of DEMO's notice and the
// carton labels' reports.
void demoReceiptScans(Context& ctx, const InstallationOptions&)
{
    addGridLayout(ctx, QStringLiteral("RECEIPTSCAN"),
                  {{"#", 4, "R"}, {"Barcode", 14, "L"}, {"Product ID", 12, "L"}, {"Qty", 7, "R"}, {"Grade", 6, "C"},
                   {"Size", 6, "L"}, {"Color", 6, "L"}, {"Class", 6, "L"}, {"Batch No", 10, "L"}, {"Lot No", 10, "L"},
                   {"Expiry", 12, "C"}, {"Prod Date", 12, "C"}, {"Status", 9, "C"}});
    addGridLayout(ctx, QStringLiteral("RECEIPTCARTONLBL"),
                  {{"Sel", 4, "C"}, {"Serial No", 16, "L"}, {"Pallet/Carton", 12, "L"}, {"Product ID", 11, "L"},
                   {"Description", 30, "L"}, {"Qty", 7, "R"}});
    // The notice behind the put-away receipt RC00000201 announces two cartons.
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("receipt_asn_detail"), {"client", "receipt_no", "line_no"},
                     {"client", "receipt_no", "line_no", "item_no", "uom", "qty", "grade", "lot_no", "expiry_date",
                      "carton_no", "status", "updated_at"},
                     {{"DEMO", "RC00000201", 1, "ITEM001", "EA", 24, "A", "LOT2612", QDate(2028, 12, 31), "CT0000201",
                       "RELEASED", now},
                      {"DEMO", "RC00000201", 2, "ITEM003", "EA", 6, "A", QVariant(), QVariant(), "CT0000201", "RELEASED", now},
                      {"DEMO", "RC00000201", 3, "ITEM001", "EA", 24, "A", "LOT2612", QDate(2028, 12, 31), "CT0000202",
                       "RELEASED", now}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {QStringLiteral("report_name")},
                     {"report_name", "report_type", "report_group", "template_name", "report_description", "dest_printer",
                      "changed_by", "changed_at"},
                     {{"SYSRPT - RECEIPT CARTON LABEL", "SYSTEM REPORTS", "RECEIVING", "ReceiptCartonLabel.rpt",
                       "Carton labels of a receipt.", "SYSTEM", "SYSTEM", now},
                      {"LABEL_RECEIPT_CARTON", "SYSTEM REPORTS", "RECEIVING", "ScannedCartonLabel.rpt",
                       "Label of one scanned carton.", "SYSTEM", "SYSTEM", now}});
}

} // namespace

void registerReceiptScans()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("receipt_scan_insert"), receipt_scan_insert, Access::Write, actor(1));
    registerProcedure(QStringLiteral("receipt_scan_get"), receipt_scan_get, read, signedOn());
    registerProcedure(QStringLiteral("receipt_carton_exist_check"), receipt_carton_exist_check, read, signedOn());
    registerProcedure(QStringLiteral("receipt_asn_carton_item_get"), receipt_asn_carton_item_get, Access::Write, actor(1));
    registerProcedure(QStringLiteral("receipt_scan_post"), receipt_scan_post, Access::Write, actor(1));
    registerProcedure(QStringLiteral("receipt_scan_abort"), receipt_scan_abort, Access::Write, actor(1));
    registerProcedure(QStringLiteral("generate_receipt_carton_label"), generate_receipt_carton_label, Access::Write, actor(3));
    registerProcedure(QStringLiteral("receipt_carton_label_get"), receipt_carton_label_get, read, actor(1));
    registerProcedure(QStringLiteral("update_receipt_label_selection"), update_receipt_label_selection, Access::Write, signedOn());
    registerProcedure(QStringLiteral("temp_label_update"), temp_label_update, Access::Write, actor(3));
    registerProcedure(QStringLiteral("rpt_receipt_carton_label"), rpt_receipt_carton_label, read, signedOn());
    registerInitStep(QStringLiteral("receipt scans"), demoReceiptScans);
}

} // namespace server::procedures
