// Goods receipts: the receipt header with its number from the receipt series, the lines
// (one pallet each; a quantity received by item is split into pallets of the item's
// pallet packing), the pallets' put-away locations, the pallets the carrier brought, and
// the three check-in roads: manual put-away books the stock at once, system put-away
// confirms the receipt for put-away (tasks in wo_stock_movement), cross-dock books the
// goods for despatch. Also the receipt look-up and the reads the header takes from
// purchase orders and import shipments.

#include "server/Installation.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/Receipts.h"
#include "server/procedures/StockLines.h"
#include "server/procedures/Transfers.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <cmath>

namespace server::procedures {

// Reads the receipt's status with the clause of ctx.forUpdate() appended, so a caller can test the
// status and then write on the strength of it. An empty string means the receipt was not found;
// the callers test isEmpty() for that before they compare the status with anything, and a header
// stored with a blank status would read the same way.
QString lockedReceiptStatus(Context& ctx, const QString& client, const QString& receipt)
{
    const platform::ResultTable rows = ctx.query("SELECT status FROM receipt_header WHERE client = ?1 AND receipt_no = ?2"
                                                     + ctx.forUpdate(),
                                                 {client, receipt});
    return rows.rows.isEmpty() ? QString() : rows.rows.first().value(0).toString();
}

namespace {

using platform::ResultTable;

// The status words of a receipt header. A notice starts in ASN ENTRY and receipt_asn_release takes
// it to DATA ENTRY, where lines may be entered; receipt_checkin moves it to WAITING, and
// closeWhenComplete to CLOSED. The manual road goes from DATA ENTRY to CLOSED without the stop
// between. Lines use WAITING and CLOSED, and convert_po2receipt compares a purchase order's status
// with WAITING too. Some SQL texts below spell the same words out, so a change here has to be made
// there as well.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kAsnEntry = QStringLiteral("ASN ENTRY");
const QString kWaiting = QStringLiteral("WAITING");
const QString kClosed = QStringLiteral("CLOSED");

// The status row with the receipt's number and status beside it (update_receipt_master).
void answerHeader(Context& ctx, int status, const QString& msg, const QString& msg2, const QVariant& receipt,
                  const QVariant& receiptStatus)
{
    // The exits of update_receipt_master all pass through here, so its caller finds the same two
    // extra columns whether the save went through or was refused. On a refusal the receipt number
    // is the one sent in, which lets a screen keep what it shows.
    ctx.answerStatus(status, msg, msg2,
                     {{QStringLiteral("receipt_no"), receipt}, {QStringLiteral("Status"), receiptStatus}});
}


// ---- the header ---------------------------------------------------------------------------

// get_receipt_master (client, receipt, reserved): the stored header.
void get_receipt_master(Context& ctx, const Args& args)
{
    // Reads by client and receipt number alone; the third argument is not used. An unknown receipt
    // gives no row rather than a refusal. The stored reference_no goes out as receipt_ref_no, so a
    // caller must look for it under that name.
    ctx.answerQuery(
        "SELECT receipt_type, loc_assign_flag, asn_flag, rf_flag, receipt_no, receipt_date, putaway_operator,"
        " status AS Status, warehouse AS Warehouse, client_po_no, supplier AS Supplier, shipment_no, ship_mode,"
        " awb_no, hawb_no, bl_no, vessel AS VESSEL, voyage_no, eta, custom_type, custom_permit_no,"
        " customer AS Customer, remarks AS Remarks, receipt_station, carrier AS Carrier, reference_no AS receipt_ref_no,"
        " debit_note, zone AS Zone, client_so_no, container AS Container, seal_id, vehicle AS Vehicle,"
        " trucker AS Trucker"
        " FROM receipt_header WHERE client = ?1 AND receipt_no = ?2",
        {key(args, 0), key(args, 1)});
}

// update_receipt_master (client, receipt, station, operator, warehouse, zone, type,
// carrier, vehicle, container, date, customer, supplier, shipment, ship mode, awb, hawb,
// bl, vessel, eta, po, so, doc ref, remarks, status, user, 'Y', trucker, asn flag, NULL,
// location assignment, customs type, permit, voyage, seal): creates the receipt with the
// next number of the receipt series, or updates a receipt still open to changes.
void update_receipt_master(Context& ctx, const Args& args)
{
    // Works in three stages: the arguments are checked, the header row is found or created, and
    // one UPDATE shared by both roads writes the fields. The checks come first so that a refused
    // save draws no number from the receipt series. Argument positions are fixed by the callers; a
    // new argument can only be added at the end.
    const QString client = key(args, 0);
    QString receipt = key(args, 1);
    const QString warehouse = key(args, 4);
    const QString type = key(args, 6);
    // Put in upper case because the comparisons below, and the one against the stored flag, are
    // exact. The receipt type keeps its spelling here, which is why its test for MANUAL ignores
    // case instead.
    QString locAssign = key(args, 30).toUpper();
    const QString user = makerOf(ctx, args, 25);
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return answerHeader(ctx, -1, QStringLiteral("Specified Client ID invalid."), QString(), receipt, QVariant());
    if (warehouse.isEmpty() || !anyRow(ctx, "SELECT 1 FROM warehouse WHERE warehouse = ?1", {warehouse}))
        return answerHeader(ctx, -1, QStringLiteral("Please specify a valid warehouse."),
                            QStringLiteral("Warehouse \"%1\" is not set up.").arg(warehouse), receipt, QVariant());
    if (type.isEmpty()
        || !anyRow(ctx, "SELECT 1 FROM order_type WHERE category = 'RECEIPT' AND order_type = ?1", {type}))
        return answerHeader(ctx, -1, QStringLiteral("Please specify a valid receipt type."), type, receipt, QVariant());
    // The receipt type overrules the argument: type "Manual" with "SYSTEM" sent for the assignment
    // becomes MANUAL, and then needs a put-away operator a few lines down. This has to stand
    // before the default and the operator test, or a manual receipt could pass without an
    // operator.
    if (type.compare(QStringLiteral("MANUAL"), Qt::CaseInsensitive) == 0)
        locAssign = QStringLiteral("MANUAL");
    if (locAssign.isEmpty())
        locAssign = QStringLiteral("SYSTEM");
    if (locAssign != u"SYSTEM" && locAssign != u"MANUAL")
        return answerHeader(ctx, -1, QStringLiteral("Location assignment must be SYSTEM or MANUAL."), locAssign,
                            receipt, QVariant());
    if (locAssign == u"MANUAL" && key(args, 3).isEmpty())
        return answerHeader(ctx, -1, QStringLiteral("Please specify the putaway operator."),
                            QStringLiteral("The operator is mandatory for MANUAL location assignment."), receipt,
                            QVariant());
    // A receipt without a date takes today's. Since the UPDATE below writes the date on each save,
    // a later save that sends no date replaces the stored one with the day of that save.
    const QVariant receiptDate = args.isNull(10) ? QVariant(ctx.now().date()) : QVariant(args.date(10));
    const QVariant eta = dateOrNull(ctx, args, 19, QStringLiteral("ETA date"));
    // Used by the INSERT of a new receipt and not by the UPDATE below, so whether a receipt is a
    // notice is settled when it is created. A later save with another flag leaves it as it was.
    const QString asnFlag = isWord(args, 28, "Y") ? QStringLiteral("Y") : QStringLiteral("N");

    QString status;
    // An empty receipt number means a new receipt. Its number comes from the series of the
    // warehouse, which is why the warehouse has been checked before this point; the receipt type
    // goes along as a further argument of the draw.
    if (receipt.isEmpty()) {
        ResultTable drawn;
        callProcedure(ctx, QStringLiteral("get_next_seq"), {warehouse, QStringLiteral("RECEIPT"), user, type}, &drawn);
        // The number is looked up by column name. If the answer has no row or no such column the
        // result is an empty string, as an index of -1 yields an empty value, and the next test
        // turns both cases into the same refusal.
        receipt = drawn.rows.isEmpty() ? QString() : drawn.rows.first().value(drawn.columns.indexOf("next_seq")).toString();
        if (receipt.isEmpty())
            return answerHeader(ctx, -1, QStringLiteral("No receipt number could be drawn."),
                                QStringLiteral("Please set up the number series RECEIPT for warehouse %1.")
                                    .arg(warehouse),
                                QVariant(), QVariant());
        // A new receipt may start in DATA ENTRY or ASN ENTRY. Anything else the caller sends is
        // replaced: "CLOSED" gives DATA ENTRY, so a receipt cannot be created as already checked
        // in.
        status = key(args, 24).isEmpty() ? kDataEntry : key(args, 24).toUpper();
        if (status != kDataEntry && status != kAsnEntry)
            status = kDataEntry;
        // Inserts just the key, the status, the notice flag and the creation stamp. The remaining
        // fields are left to the UPDATE below, so that new and changed receipts are written by the
        // same statement and cannot drift apart.
        ctx.insert("receipt_header", {{"client", client}, {"receipt_no", receipt}, {"status", status},
                                      {"asn_flag", asnFlag}, {"created_by", user}, {"created_at", ctx.now()}});
    } else {
        // An existing receipt is read with the lock clause before its status and lines are looked
        // at. The status argument is not used on this road: a save cannot change the status, and
        // the stored one is what goes back to the caller.
        status = lockedReceiptStatus(ctx, client, receipt);
        if (status.isEmpty())
            return answerHeader(ctx, -1, QStringLiteral("Receipt Number not found."), receipt, receipt, QVariant());
        // CLOSED is the one status refused here. A receipt in WAITING can still have its header
        // fields changed, within the limit the next check sets for receipts with lines.
        if (status.compare(kClosed, Qt::CaseInsensitive) == 0)
            return answerHeader(ctx, -1, QStringLiteral("Receipt %1 is closed.").arg(receipt),
                                QStringLiteral("A closed receipt cannot be changed."), receipt, status);
        // Once lines are on the receipt its warehouse and location assignment hold them.
        const ResultTable held = ctx.query("SELECT warehouse, loc_assign_flag FROM receipt_header"
                                           " WHERE client = ?1 AND receipt_no = ?2",
                                           {client, receipt});
        // The lines do not store a warehouse of their own: bookings take it from the header, and
        // refuseLine has checked each line's location against it. Changing the warehouse under
        // existing lines would leave them pointing at locations of another one, and a change to
        // MANUAL would bring in lines that were let through without a location.
        const bool hasLines =
            anyRow(ctx, "SELECT 1 FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2", {client, receipt});
        if (hasLines && !held.rows.isEmpty()
            && (held.rows.first().value(0).toString().compare(warehouse, Qt::CaseInsensitive) != 0
                || held.rows.first().value(1).toString() != locAssign))
            return answerHeader(ctx, -1, QStringLiteral("Receipt %1 already has lines.").arg(receipt),
                                QStringLiteral("Its warehouse and location assignment can no longer change."),
                                receipt, status);
    }
    auto text = [&](int i) { return keyOrNull(args, i); };
    // Parameter numbers run one ahead of the argument positions up to the remarks: argument 2 is
    // ?3, argument 23 is ?24. After that the order breaks, because arguments 24 to 26, 28 and 29
    // are not written: the trucker, argument 27, is ?25 and the location assignment is ?26. Check
    // both lists when a column is added. The status and asn_flag are left out on purpose of the
    // two checks above.
    ctx.exec("UPDATE receipt_header SET receipt_station = ?3, putaway_operator = ?4, warehouse = ?5, zone = ?6,"
             " receipt_type = ?7, carrier = ?8, vehicle = ?9, container = ?10, receipt_date = ?11, customer = ?12,"
             " supplier = ?13, shipment_no = ?14, ship_mode = ?15, awb_no = ?16, hawb_no = ?17, bl_no = ?18,"
             " vessel = ?19, eta = ?20, client_po_no = ?21, client_so_no = ?22, reference_no = ?23,"
             " remarks = ?24, trucker = ?25, loc_assign_flag = ?26, custom_type = ?27, custom_permit_no = ?28,"
             " voyage_no = ?29, seal_id = ?30, maker = ?31, last_update = ?32"
             " WHERE client = ?1 AND receipt_no = ?2",
             {client, receipt, text(2), text(3), warehouse, text(5), type, text(7), text(8), text(9), receiptDate,
              text(11), text(12), text(13), text(14), text(15), text(16), text(17), text(18), eta, text(20),
              text(21), text(22), args.isNull(23) ? QVariant() : QVariant(args.text(23)), text(27), locAssign,
              text(31), text(32), text(33), text(34), user, ctx.now()});
    answerHeader(ctx, 0, QString(), QString(), receipt, status);
}

// delete_receipt (client, receipt, user): a receipt nothing has been checked in from.
void delete_receipt(Context& ctx, const Args& args)
{
    // Deletion is allowed by status first and by the state of the lines second. The header is read
    // with the lock clause before either test, so both look at the receipt the deletes below then
    // remove.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString status = lockedReceiptStatus(ctx, client, receipt);
    if (status.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt Number not found."), receipt);
    if (status != kDataEntry && status != kAsnEntry)
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 is %2.").arg(receipt, status),
                                QStringLiteral("Only a receipt in DATA ENTRY or ASN ENTRY can be deleted."));
    // The status of the header is not enough: receipt_manual_putaway closes one line at a time and
    // leaves the header as it is until the last one is in. A receipt of three lines with one put
    // away is still in DATA ENTRY, yet that line's goods are already stock and refer to this
    // receipt.
    if (anyRow(ctx, "SELECT 1 FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2 AND status = 'CLOSED'",
               {client, receipt}))
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 has lines checked in.").arg(receipt),
                                QStringLiteral("It cannot be deleted."));
    // The rows that hang on the receipt go first and the header last. A new table keyed by client
    // and receipt number belongs in this list and in the one of sql_nullify_receipt.
    ctx.exec("DELETE FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2", {client, receipt});
    ctx.exec("DELETE FROM receipt_pallet_movement WHERE client = ?1 AND receipt_no = ?2", {client, receipt});
    ctx.exec("DELETE FROM receipt_asn_detail WHERE client = ?1 AND receipt_no = ?2", {client, receipt});
    ctx.exec("DELETE FROM receipt_header WHERE client = ?1 AND receipt_no = ?2", {client, receipt});
    ctx.answerStatus(0, QStringLiteral("Receipt %1 deleted.").arg(receipt));
}

// sql_nullify_receipt (user, client, receipt): removes a receipt still in DATA ENTRY with
// its lines, pallet movements and notice lines, for good; any other status is refused.
void sql_nullify_receipt(Context& ctx, const Args& args)
{
    // The user comes first in this procedure's arguments, so client and receipt sit one place
    // further on than in delete_receipt. The registration matches that with actor(1), and also
    // sets a level, which delete_receipt does not have.
    const QString client = key(args, 1);
    const QString receipt = key(args, 2);
    const QString status = lockedReceiptStatus(ctx, client, receipt);
    if (status.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt Number not found."), receipt);
    // Narrower than delete_receipt: a notice still in ASN ENTRY is refused here and has to be
    // removed by the other procedure.
    if (status != kDataEntry)
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 is %2.").arg(receipt, status),
                                QStringLiteral("Only a receipt in DATA ENTRY can be nullified."));
    // A table name cannot be a bound parameter, so it is put into the statement from this fixed
    // list; client and receipt stay bound. The order leaves the header for last.
    for (const char* table : {"receipt_detail", "receipt_pallet_movement", "receipt_asn_detail", "receipt_header"})
        ctx.exec("DELETE FROM " + QByteArray(table) + " WHERE client = ?1 AND receipt_no = ?2", {client, receipt});
    ctx.answerStatus(0, QStringLiteral("Receipt %1 nullified.").arg(receipt));
}

// receipt_udf_update (client, receipt, line as text, udf1 ... udf5, user): the stored
// line's user-defined fields, whatever the receipt's status.
void receipt_udf_update(Context& ctx, const Args& args)
{
    // Works on the stored line alone and asks for no particular status, so the fields can still be
    // filled in after the line's goods have been booked. The values are not copied to the stock
    // from here.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    bool ok = false;
    // The line number arrives as text. Text that is not a whole number sets ok to false, and the
    // test below then refuses without asking the database; the message quotes the text as it was
    // sent.
    const qint64 line = key(args, 2).toLongLong(&ok);
    // The call to lockedReceiptStatus serves two ends here: it proves the receipt exists and takes
    // the lock clause, while the status itself is thrown away. The line is looked up last, when
    // its number is known to be valid.
    if (!ok || lockedReceiptStatus(ctx, client, receipt).isEmpty()
        || !anyRow(ctx, "SELECT 1 FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                   {client, receipt, line}))
        return ctx.answerStatus(-1, QStringLiteral("Please select a receipt line."),
                                QStringLiteral("Receipt %1 has no line %2.").arg(receipt, key(args, 2)));
    // All five columns are written on each call, so a null argument clears the stored value. To
    // change udf2 alone the caller has to send the other four as they stand. The text is taken as
    // it comes, without the treatment key() gives to codes.
    auto udf = [&args](int i) { return args.isNull(i) ? QVariant() : QVariant(args.text(i)); };
    ctx.exec("UPDATE receipt_detail SET udf1 = ?4, udf2 = ?5, udf3 = ?6, udf4 = ?7, udf5 = ?8"
             " WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
             {client, receipt, line, udf(3), udf(4), udf(5), udf(6), udf(7)});
    ctx.answerStatus(0, QStringLiteral("Line %1 updated.").arg(line), QStringLiteral("User-defined fields saved."));
}

// delete_receipt_line (client, receipt, line, user): a line not yet checked in.
void delete_receipt_line(Context& ctx, const Args& args)
{
    // The line's own status decides as well as the receipt's, because lines can be closed one by
    // one while the receipt stays open.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const qint64 line = args.integer(2);
    const QString status = lockedReceiptStatus(ctx, client, receipt);
    if (status.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt Number not found."), receipt);
    const ResultTable rows = ctx.query("SELECT status FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2"
                                       " AND line_no = ?3",
                                       {client, receipt, line});
    if (rows.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please select a line to delete."),
                                QStringLiteral("Receipt %1 has no line %2.").arg(receipt).arg(line));
    // A closed line has become stock, and the stock refers back to this receipt; deleting the line
    // would leave the booking without its origin. The receipt's status is tested too, so that a
    // closed receipt keeps the lines it was closed with.
    if (rows.rows.first().value(0).toString() == kClosed || status == kClosed)
        return ctx.answerStatus(-1, QStringLiteral("Line %1 is checked in.").arg(line),
                                QStringLiteral("A checked-in line cannot be deleted."));
    ctx.exec("DELETE FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
             {client, receipt, line});
    ctx.answerStatus(0, QStringLiteral("Line %1 deleted.").arg(line));
}

// pallet_stock_movements_update (user, client, document, pallet type, movement, qty): the
// pallets the carrier brought with a receipt ("IN") or took with a delivery order
// ("OUT"), one movement per document and pallet type; nothing to record without a
// pallet type.
void pallet_stock_movements_update(Context& ctx, const Args& args)
{
    // The column receipt_no holds the document number for both directions, so for an "OUT"
    // movement it is a delivery order's. A blank pallet type ends the call with success, which
    // lets a caller send the pallet boxes without looking whether they were filled in.
    const QString palletType = key(args, 3);
    if (palletType.isEmpty())
        return ctx.answerStatus(0);
    const QVariant qty = numberOrNull(ctx, args, 5, QStringLiteral("Pallet Quantity"));
    // The key is client, document and pallet type, so a second save replaces the quantity and does
    // not add to it: 10 pallets followed by 12 of the same type leaves 12. The movement word is
    // not part of the key. Without a quantity 0 is stored, and a blank movement counts as "IN".
    ctx.upsert("receipt_pallet_movement", {"client", "receipt_no", "pallet_type"},
               {{"client", key(args, 1)}, {"receipt_no", key(args, 2)}, {"pallet_type", palletType},
                {"movement", key(args, 4).isEmpty() ? QStringLiteral("IN") : key(args, 4).toUpper()},
                {"qty", qty.isNull() ? QVariant(0) : qty}, {"maker", makerOf(ctx, args, 0)},
                {"updated_at", ctx.now()}});
    ctx.answerStatus(0);
}

// ---- the lines ----------------------------------------------------------------------------

const char* const kDetailColumns =
    "d.line_no AS Line_No, d.item_no, d.pallet_no, d.input_uom AS Input_UOM, d.input_qty AS Input_Qty,"
    " d.grade AS Grade, d.lot_no AS Lot_No, d.batch_no AS Batch_No, d.supplier AS Supplier, d.owner AS Owner,"
    " d.expiry_date, d.prod_date AS Prod_Date, d.item_size AS Item_Size, d.item_color AS Item_Color,"
    " d.item_class AS Item_Class, d.origin_country, d.ppq_packing AS PPQ_Packing, d.ppq_qty,"
    " d.width AS Width, d.depth AS Depth, d.height AS Height, d.weight, d.currency AS Currency, d.unit_cost,"
    " d.status AS Status, d.location AS Location, d.udf1, d.udf2, d.udf3, d.udf4, d.udf5, d.custom_lot,"
    " d.catch_weight, d.line_remark, d.client_po_no";

// get_receipt_detail (client, receipt, status, NULL, pallet as shown): the lines on one
// pallet, as the put-away screen lists them; the status is not a filter (a receipt's
// pallets are put away whatever its status).
void receiptPalletLines(Context& ctx, const Args& args)
{
    // The pallet arrives as shown on the screen and the suffix is added to get the stored id. The
    // fourth argument may narrow the list to one line; null or blank it is bound as NULL and the
    // condition on ?4 lets each line of the pallet through. The LEFT JOIN keeps a line whose
    // product is not found, with an empty description.
    ctx.answerQuery(
        "SELECT d.line_no AS Line_No, d.pallet_no, d.item_no, d.input_uom AS UOM, d.input_qty AS Qty,"
        " d.grade AS Grade, d.lot_no AS Lot_No, d.batch_no AS Batch_No, d.width AS Width, d.depth AS Depth,"
        " d.height AS Height, d.weight, d.location AS Location, d.status AS Status, p.description AS Description"
        " FROM receipt_detail d LEFT JOIN product p ON p.client = d.client AND p.item = d.item_no"
        " WHERE d.client = ?1 AND d.receipt_no = ?2 AND d.pallet_no = ?3 AND (?4 IS NULL OR d.line_no = ?4)"
        " ORDER BY d.line_no",
        {key(args, 0), key(args, 1), key(args, 4) + kPalletSuffix,
    args.isNull(3) || key(args, 3).isEmpty() ? QVariant() : QVariant(args.integer(3))});
}

// get_receipt_detail (client, receipt, reserved, line): one line; with a fifth argument
// the pallet form above.
void get_receipt_detail(Context& ctx, const Args& args)
{
    // The two forms are told apart by the number of arguments and not by their contents. A caller
    // of the single-line form must therefore not pad its call to five arguments, or the fifth is
    // taken for a pallet.
    if (args.count() >= 5)
        return receiptPalletLines(ctx, args);
    ctx.answerQuery(QByteArray("SELECT ") + kDetailColumns
                        + " FROM receipt_detail d WHERE d.client = ?1 AND d.receipt_no = ?2 AND d.line_no = ?3",
                    {key(args, 0), key(args, 1), args.integer(3)});
}

// gridbox_receipt_detail_get (layout, client, receipt [, line]): the lines as the grid
// layout "RCD2" shows them, the line number first; one line when a line is given.
void gridbox_receipt_detail_get(Context& ctx, const Args& args)
{
    // The layout name takes the first place in the arguments and is not used in the query, so the
    // client is argument 1. The columns stand in the order of the "RCD2" layout that demoReceiving
    // sets up; a column moved here has to be moved there too.
    ctx.answerQuery(
        "SELECT d.line_no AS Line_No, d.item_no AS Item_No, p.description AS Description,"
        " " + shownPalletColumn("d.pallet_no", "Pallet")
            + ", d.location AS Location, d.input_qty AS Qty, d.input_uom AS UOM, d.grade AS Grade, d.lot_no AS Lot_No,"
        " d.expiry_date AS Expiry_Date, d.client_po_no AS PO_No, d.status AS Status"
        " FROM receipt_detail d LEFT JOIN product p ON p.client = d.client AND p.item = d.item_no"
        " WHERE d.client = ?1 AND d.receipt_no = ?2 AND (?3 IS NULL OR d.line_no = ?3)"
        " ORDER BY d.line_no",
        {key(args, 1), key(args, 2), args.isNull(3) ? QVariant() : QVariant(args.integer(3))});
}

// receipt_line_check (client, receipt): the lines not yet checked in.
void receipt_line_check(Context& ctx, const Args& args)
{
    // Counts lines whose status differs from CLOSED. A receipt without lines, and a receipt that
    // does not exist, both answer 0, so 0 alone does not prove that goods were checked in.
    ctx.answerQuery("SELECT count(*) AS line_count FROM receipt_detail"
                    " WHERE client = ?1 AND receipt_no = ?2 AND status <> 'CLOSED'",
                    {key(args, 0), key(args, 1)});
}

// receipt_completed_check (client, receipt): nCount, the lines not yet put away.
void receipt_completed_check(Context& ctx, const Args& args)
{
    // The same count as receipt_line_check under another column name, since a line has one closing
    // status for being checked in and being put away. If the two are ever to differ, the line
    // needs a status of its own for it.
    ctx.answerQuery("SELECT count(*) AS nCount FROM receipt_detail"
                    " WHERE client = ?1 AND receipt_no = ?2 AND status <> 'CLOSED'",
                    {key(args, 0), key(args, 1)});
}

// get_packing_qty (client, item, level): the item's base units on one unit of the level.
void get_packing_qty(Context& ctx, const Args& args)
{
    // An inner join, so there is no row when the item does not have the unit asked for. With the
    // demo rows, ITEM007 and level PALLET answer 100 and EA: one pallet holds 100 pieces.
    ctx.answerQuery("SELECT u.qty_per_uom AS luom_equivalent, p.base_uom AS lowest_uom"
                    " FROM product_uom u JOIN product p ON p.client = u.client AND p.item = u.item"
                    " WHERE u.client = ?1 AND u.item = ?2 AND u.uom = ?3",
                    {key(args, 0), key(args, 1), key(args, 2)});
}

// receipt_asn_item_get (client, receipt, item): the grade the receipt's notice gives the
// item.
void receipt_asn_item_get(Context& ctx, const Args& args)
{
    // A notice may name an item on several lines with different grades; the lowest line number
    // wins. No row means the notice does not have the item.
    ctx.answerQuery("SELECT grade AS Grade FROM receipt_asn_detail"
                    " WHERE client = ?1 AND receipt_no = ?2 AND item_no = ?3 ORDER BY line_no LIMIT 1",
                    {key(args, 0), key(args, 1), key(args, 2)});
}

// item_validate_asn (client, receipt, item, user): on a receipt made from a notice only
// the notice's items are received.
void item_validate_asn(Context& ctx, const Args& args)
{
    // The notice flag of the header decides whether there is anything to check. It stays "Y" after
    // the release to DATA ENTRY, which is when this check matters. A receipt without the flag
    // accepts any item here; whether the item exists and is active is left to refuseLine.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString item = key(args, 2);
    const bool asn = anyRow(ctx, "SELECT 1 FROM receipt_header WHERE client = ?1 AND receipt_no = ?2 AND asn_flag = 'Y'",
                            {client, receipt});
    if (asn && !anyRow(ctx, "SELECT 1 FROM receipt_asn_detail WHERE client = ?1 AND receipt_no = ?2 AND item_no = ?3",
                       {client, receipt, item}))
        return ctx.answerStatus(-1, QStringLiteral("Item %1 is not on the ASN.").arg(item),
                                QStringLiteral("Only the items of receipt %1 can be received.").arg(receipt));
    ctx.answerStatus(0);
}

// ---- line attributes ----------------------------------------------------------------------

// The attributes a receipt line asks for, as the product's tracking flags give them: the
// flag, the attribute code, its caption, whether it has a look-up, its data type and
// length, and the column of a receipt line (and of a notice's line) holding it.
struct AttributeControl {
    // A column of the product table. The value "Y" switches the attribute on; several entries may
    // share one flag, as width, depth and height share dimension_flag and are switched on
    // together.
    const char* flag;
    // The name under which a value is passed between the procedures: receipt_detail_attribute_get
    // fills its map by this code and attributeRows looks the value up by it.
    const char* code;
    const char* caption;
    const char* help;
    const char* type;
    int length;
    const char* lineColumn;
    // A null pointer means a notice's line has no column for the attribute, as with weight and the
    // three dimensions. The reader then selects NULL in its place, so the positions still agree.
    const char* asnColumn;
};

// The order of the entries is the order of the boxes on the screen, and also the order in which
// two SELECT lists are built and read back by position. An entry can be added or moved here
// without touching those loops, as long as its flag and columns exist in the tables.
const AttributeControl kAttributeControls[] = {
    {"lot_flag", "LOT_NO", "Lot No", "Y", "TEXT", 30, "lot_no", "lot_no"},
    {"batch_flag", "BATCH_NO", "Batch No", "N", "TEXT", 30, "batch_no", "batch_no"},
    {"expiry_flag", "EXPIRY_DATE", "Expiry Date", "Y", "DATE", 10, "expiry_date", "expiry_date"},
    {"production_flag", "PROD_DATE", "Production Date", "Y", "DATE", 10, "prod_date", "prod_date"},
    {"size_flag", "ITEM_SIZE", "Size", "Y", "TEXT", 20, "item_size", "item_size"},
    {"colour_flag", "ITEM_COLOR", "Colour", "Y", "TEXT", 20, "item_color", "item_color"},
    {"class_flag", "ITEM_CLASS", "Class", "Y", "TEXT", 20, "item_class", "item_class"},
    {"country_flag", "ORIGIN_COUNTRY", "Country of Origin", "Y", "TEXT", 10, "origin_country", "origin_country"},
    {"supplier_flag", "SUPPLIER", "Supplier", "Y", "TEXT", 20, "supplier", "supplier"},
    {"owner_flag", "OWNER", "Owner", "Y", "TEXT", 20, "owner", "owner"},
    {"weight_flag", "WEIGHT", "Weight", "N", "NUMERIC", 12, "weight", nullptr},
    {"dimension_flag", "WIDTH", "Width", "N", "NUMERIC", 12, "width", nullptr},
    {"dimension_flag", "DEPTH", "Depth", "N", "NUMERIC", 12, "depth", nullptr},
    {"dimension_flag", "HEIGHT", "Height", "N", "NUMERIC", 12, "height", nullptr},
    {"non_std_pack_flag", "PPQ_PACKING", "Packing", "Y", "TEXT", 20, "ppq_packing", "ppq_packing"},
    {"non_std_pack_flag", "PPQ_QTY", "Packing Qty", "N", "NUMERIC", 12, "ppq_qty", "ppq_qty"},
    {"catch_weight_flag", "CATCH_WEIGHT", "Catch Weight", "N", "NUMERIC", 12, "catch_weight", nullptr},
};

// The control rows of the client's item; `values` (code to value) fills attribute_value.
ResultTable attributeRows(Context& ctx, const QString& client, const QString& item, bool withLength,
                          const QMap<QString, QVariant>& values)
{
    // Builds one SELECT with a flag per entry, repeats included, so that result column n belongs
    // to entry n. For example the width, depth and height entries are columns 11 to 13, and all
    // three are the same dimension_flag. Dropping the repeats would shift the columns after them.
    QByteArray flags;
    for (const AttributeControl& a : kAttributeControls)
        flags += (flags.isEmpty() ? "SELECT " : ", ") + QByteArray(a.flag);
    const ResultTable product = ctx.query(flags + " FROM product WHERE client = ?1 AND item = ?2", {client, item});
    ResultTable rows;
    // The columns are set before the product is looked at, so an unknown item answers an empty
    // table that still has its proper shape. receipt_detail_attribute_get relies on this when the
    // line itself is missing and calls with an empty client and item.
    rows.columns = {QStringLiteral("help_flag"), QStringLiteral("Caption"), QStringLiteral("Attribute"),
                    QStringLiteral("attribute_value"), QStringLiteral("data_type")};
    if (withLength)
        rows.columns << QStringLiteral("data_length");
    if (product.rows.isEmpty())
        return rows;
    int i = 0;
    for (const AttributeControl& a : kAttributeControls) {
        // The index moves on for each entry, also for those that are switched off. The increment
        // must stay ahead of the continue, or the flags after the first one that is off would be
        // read one column too early.
        const bool on = product.rows.first().value(i++).toString() == u"Y";
        if (!on)
            continue;
        const QString code = QString::fromLatin1(a.code);
        QVariantList row{QString::fromLatin1(a.help), QString::fromLatin1(a.caption), code, values.value(code),
                         QString::fromLatin1(a.type)};
        // The length is added as text, and just when the caller asked for it, so that the row has
        // as many values as the columns set up above.
        if (withLength)
            row << QString::number(a.length);
        rows.rows.append(row);
    }
    return rows;
}

// item_attribute_control_get (client, item, kind): the attribute boxes of a receipt line
// of the item, in display order, without values; kind "SO" those of a sales-order line,
// as the client set them up for the item (item_attribute_control), whatever the
// product's tracking flags.
void item_attribute_control_get(Context& ctx, const Args& args)
{
    // Two sources stand behind one answer shape: a sales-order line reads rows set up for the
    // item, a receipt line derives them from the table above and the product's flags. Both give
    // the same six columns, so the screen can draw its boxes without knowing which it got.
    if (isWord(args, 2, "SO"))
        return ctx.answerQuery(
            "SELECT help_flag, caption AS Caption, attribute AS Attribute, attribute_value, data_type, data_length"
            " FROM item_attribute_control WHERE client = ?1 AND item = ?2 AND doc_kind = 'SO' ORDER BY seq",
            {key(args, 0), key(args, 1)});
    ctx.answer(attributeRows(ctx, key(args, 0), key(args, 1), true, {}));
}

// receipt_detail_attribute_get (client, receipt, line, kind): the attributes of a stored
// line with their values; kind "ASN" a notice's line.
void receipt_detail_attribute_get(Context& ctx, const Args& args)
{
    // Reads the stored values into a map by attribute code and leaves it to attributeRows to
    // choose the rows. An attribute whose flag has been switched off since the line was saved is
    // therefore not shown, though its value is still stored.
    const bool asn = isWord(args, 3, "ASN");
    QByteArray columns;
    for (const AttributeControl& a : kAttributeControls) {
        const char* column = asn ? a.asnColumn : a.lineColumn;
        // The item number comes first in the list because attributeRows needs it afterwards; the
        // attributes follow from position 1. An attribute without a column in the table chosen is
        // selected as NULL to hold its place.
        columns += (columns.isEmpty() ? "SELECT item_no, " : ", ") + QByteArray(column ? column : "NULL");
    }
    const ResultTable line = ctx.query(columns + (asn ? " FROM receipt_asn_detail" : " FROM receipt_detail")
                                           + " WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                                       {key(args, 0), key(args, 1), args.integer(2)});
    if (line.rows.isEmpty())
        return ctx.answer(attributeRows(ctx, QString(), QString(), false, {}));
    QMap<QString, QVariant> values;
    // Starts at 1 to step over the item number at position 0, and then runs in step with the table
    // of attributes, as the SELECT list was built from it.
    int i = 1;
    for (const AttributeControl& a : kAttributeControls) {
        QVariant v = line.rows.first().value(i++);
        // Dates are turned into text such as 2028-07-31, which is ten characters, the length the
        // DATE entries give. Values of other types go on as the database delivered them.
        if (v.typeId() == QMetaType::QDate)
            v = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        values.insert(QString::fromLatin1(a.code), v);
    }
    ctx.answer(attributeRows(ctx, key(args, 0), line.rows.first().value(0).toString(), false, values));
}

// What one line save needs, read from the 42 arguments both line procedures take.
struct LineInput {
    QString client, receipt, po, pallet, location, item, uom, grade, user, lineStatus, salesOrder;
    // 0 stands for a new line. writeLine then draws the next number, and refuseLine leaves out its
    // look-up of the stored line.
    qint64 line = 0;
    double qty = 0;
    // False once the user has answered the location question, which the resend says with the flag
    // "N". locationWarning then returns without looking.
    bool check = true;
};

// The refusals both line saves share; empty when the line may be saved. Also fills the
// receipt's warehouse and location assignment.
QString refuseLine(Context& ctx, const LineInput& in, QString* warehouse, QString* locAssign, QString* detail)
{
    // The order of the tests matters: the header is read first because the warehouse and location
    // assignment it gives are needed for the tests on the location. It is read with the lock
    // clause, so the status tested here and the line numbers writeLine draws later rest on the
    // same locked header.
    const ResultTable head = ctx.query("SELECT status, warehouse, loc_assign_flag FROM receipt_header"
                                       " WHERE client = ?1 AND receipt_no = ?2"
                                           + ctx.forUpdate(),
                                       {in.client, in.receipt});
    // On this way out the warehouse and location assignment are not filled in, so a caller may use
    // them just when the returned text is empty.
    if (head.rows.isEmpty())
        return QStringLiteral("Please save the receipt header first.");
    const QString status = head.rows.first().value(0).toString();
    *warehouse = head.rows.first().value(1).toString();
    *locAssign = head.rows.first().value(2).toString();
    // Lines are closed to change as soon as the receipt leaves DATA ENTRY. After receipt_checkin
    // its pallets are stock and have tasks, and a changed quantity on the line would no longer
    // agree with either. A notice has its own lines and its own procedure for them.
    if (status != kDataEntry) {
        *detail = QStringLiteral("Lines can be added only while the receipt is in DATA ENTRY.");
        return QStringLiteral("Receipt %1 is %2.").arg(in.receipt, status);
    }
    const ResultTable item = ctx.query("SELECT status FROM product WHERE client = ?1 AND item = ?2", {in.client, in.item});
    // Three cases share one message: no item sent, an item the client does not have, and an item
    // that is not ACTIVE.
    if (in.item.isEmpty() || item.rows.isEmpty() || item.rows.first().value(0).toString() != u"ACTIVE")
        return QStringLiteral("Item Code invalid / inactive.");
    if (in.uom.isEmpty()
        || !anyRow(ctx, "SELECT 1 FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                   {in.client, in.item, in.uom})) {
        *detail = QStringLiteral("Please choose one of the item's units.");
        return QStringLiteral("Invalid UOM \"%1\".").arg(in.uom);
    }
    // Written as a negation so that a value that is not a number is refused too: a comparison with
    // NaN is false, and qty <= 0 would let it pass.
    if (!(in.qty > 0))
        return QStringLiteral("Please specify a quantity above 0.");
    if (!in.salesOrder.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM sales_order WHERE client = ?1 AND sales_order = ?2"
                        " AND status NOT IN ('CLOSED', 'CANCELLED')",
                   {in.client, in.salesOrder})) {
        *detail = QStringLiteral("Only an open sales order of the client can take goods.");
        return QStringLiteral("Sales order %1 not found.").arg(in.salesOrder);
    }
    // On the manual road the stock is booked at the line's location with no task between, so the
    // location has to be known when the line is saved. On the system road it may stay blank, and
    // receipt_checkin then chooses one.
    if (*locAssign == u"MANUAL" && in.location.isEmpty())
        return QStringLiteral("Please Specify Putaway Location.");
    // A location that was given is checked on both roads, against the warehouse of the receipt
    // header and not one sent by the caller. The same location code in another warehouse does not
    // count.
    if (!in.location.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM location WHERE warehouse = ?1 AND location = ?2 AND status = 'AVAIL'",
                   {*warehouse, in.location})) {
        *detail = QStringLiteral("Warehouse %1 has no active location %2.").arg(*warehouse, in.location);
        return QStringLiteral("Invalid location.");
    }
    // Concerns a change to a stored line. The line has to exist, as the write that follows is an
    // upsert and would otherwise create it under the number sent in. A closed line is stock
    // already and is refused.
    if (in.line > 0) {
        const ResultTable line = ctx.query("SELECT status FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2"
                                           " AND line_no = ?3",
                                           {in.client, in.receipt, in.line});
        if (line.rows.isEmpty())
            return QStringLiteral("Receipt %1 has no line %2.").arg(in.receipt).arg(in.line);
        if (line.rows.first().value(0).toString() == kClosed)
            return QStringLiteral("Line %1 is checked in.").arg(in.line);
    }
    return QString();
}

// The warning a save asks about before it goes on (status -200): another pallet already
// stands at the location.
QString locationWarning(Context& ctx, const LineInput& in, const QString& warehouse)
{
    // No question is asked when the caller has sent the check flag "N" or the line has no location
    // yet. It is a question and not a refusal, since two pallets at one place can be intended.
    if (!in.check || in.location.isEmpty())
        return QString();
    // Stock that stands at the location without a pallet number counts as another pallet; the test
    // for NULL is needed because NULL <> 'x' is not true in SQL. Stock of the same pallet does not
    // count, so a second line on a pallet already there raises no question.
    const bool taken = anyRow(ctx,
                              "SELECT 1 FROM stock WHERE warehouse = ?1 AND location = ?2 AND qty > 0"
                              " AND (pallet IS NULL OR pallet <> ?3) LIMIT 1",
                              {warehouse, in.location, in.pallet});
    return taken ? QStringLiteral("Location %1 already holds another pallet.").arg(in.location) : QString();
}

// Writes one line (a new one when `line` is 0) from the arguments; answers its number.
qint64 writeLine(Context& ctx, const Args& args, const LineInput& in, qint64 line, const QString& pallet, double qty)
{
    if (line <= 0)
        line = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2",
                          {in.client, in.receipt})
                   .toLongLong();
    // The units of the base unit in one unit received. With a pallet of 100 EA, 3 PALLET are
    // stored as input_qty 3 and base_qty 300. The base quantity is what the check-in later books
    // as stock, so it is worked out again on each save from the quantity and unit of that save.
    const QVariant perUom = ctx.scalar("SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                                       {in.client, in.item, in.uom});
    auto text = [&](int i) { return keyOrNull(args, i); };
    auto number = [&](int i, const char* what) { return numberOrNull(ctx, args, i, QString::fromLatin1(what)); };
    // The quantity and the pallet come from the parameters and not from the arguments, because
    // receipt_item_udf calls this several times with parts of one quantity. The other values are
    // the same for each of those pallets. The location is stored as NULL when blank, which the
    // check-in reads as no location chosen.
    const Columns values{
        {"client", in.client}, {"receipt_no", in.receipt}, {"line_no", line}, {"client_po_no", text(3)},
        {"pallet_no", pallet}, {"location", in.location.isEmpty() ? QVariant() : QVariant(in.location)},
        {"item_no", in.item}, {"input_uom", in.uom}, {"input_qty", qty}, {"base_qty", qty * perUom.toDouble()},
        {"grade", in.grade.isEmpty() ? QVariant() : QVariant(in.grade)}, {"lot_no", text(10)},
        {"batch_no", text(11)}, {"supplier", text(12)}, {"owner", text(13)},
        {"expiry_date", dateOrNull(ctx, args, 14, QStringLiteral("Expiry date"))},
        {"prod_date", dateOrNull(ctx, args, 15, QStringLiteral("Production date"))},
        {"receipt_date", args.isNull(16) ? QVariant() : QVariant(args.dateTime(16))}, {"item_size", text(17)},
        {"item_color", text(18)}, {"item_class", text(19)}, {"origin_country", text(20)},
        {"ppq_packing", text(21)}, {"ppq_qty", number(22, "PPQ quantity")}, {"width", number(23, "Width")},
        {"depth", number(24, "Depth")}, {"height", number(25, "Height")}, {"weight", number(26, "Weight")},
        {"currency", text(27)}, {"unit_cost", number(28, "Unit cost")}, {"udf1", text(30)}, {"udf2", text(31)},
        {"udf3", text(32)}, {"udf4", text(33)}, {"udf5", text(34)}, {"status", kWaiting},
        {"custom_lot", text(37)}, {"catch_weight", number(38, "Catch weight")}, {"line_remark", text(39)},
        {"sales_order", text(29)}, {"updated_by", in.user}, {"updated_at", ctx.now()}};
    // The creation stamp is written just where created_at is still NULL, so a line saved again
    // keeps its first user and time while updated_by and updated_at move on. item_so_requirement
    // sorts by created_at to find the pallet used last, so this stamp is more than a note.
    if (ctx.upsert("receipt_detail", {"client", "receipt_no", "line_no"}, values))
        ctx.exec("UPDATE receipt_detail SET created_by = ?4, created_at = ?5 WHERE client = ?1 AND receipt_no = ?2"
                 " AND line_no = ?3 AND created_at IS NULL",
                 {in.client, in.receipt, line, in.user, ctx.now()});
    return line;
}

// Turns the positions both line procedures share into named fields. convert_po2receipt fills the
// same positions when it calls receipt_item_udf, so a change of an index here has to be made there
// and in writeLine.
LineInput lineInput(Context& ctx, const Args& args)
{
    LineInput in;
    in.client = key(args, 0);
    in.receipt = key(args, 1);
    in.line = args.isNull(2) ? 0 : args.integer(2);
    in.po = key(args, 3);
    in.pallet = key(args, 4);
    // Upper case, as the look-ups in the location table compare exactly.
    // pallet_location_change_update and receipt_pallet_location_update treat their location the
    // same way.
    in.location = key(args, 5).toUpper();
    in.item = key(args, 6);
    in.uom = key(args, 7);
    in.qty = args.number(8);
    in.grade = key(args, 9);
    in.salesOrder = key(args, 29);
    in.user = makerOf(ctx, args, 36);
    // Anything but "N" leaves the question on, a missing flag included, so a caller that does not
    // know the flag still gets the warning.
    in.check = !isWord(args, 41, "N");
    return in;
}

void answerLine(Context& ctx, int status, const QString& msg, const QString& msg2, const QVariant& line)
{
    ctx.answerStatus(status, msg, msg2, {{QStringLiteral("Line_No"), line}});
}

// update_receipt_detail_udf (42 arguments): one line on one pallet; -200 asks before a
// pallet goes where another one stands, and the resend with check flag "N" goes on.
void update_receipt_detail_udf(Context& ctx, const Args& args)
{
    // Refusal, pallet test and warning all come before writeLine, so an answer of -1 or -200 means
    // that nothing was stored. On -200 the caller sends the same arguments again with the last one
    // set to "N", and the refusals are then tested once more.
    const LineInput in = lineInput(ctx, args);
    QString warehouse, locAssign, detail;
    const QString refused = refuseLine(ctx, in, &warehouse, &locAssign, &detail);
    if (!refused.isEmpty())
        return answerLine(ctx, -1, refused, detail, QVariant());
    // The pallet arrives in its stored form with the suffix on it, so an empty pallet box is a
    // text no longer than the suffix. Testing for an empty string would miss it. receipt_item_udf
    // uses the same test to decide when to draw a number.
    if (in.pallet.size() <= kPalletSuffix.size())
        return answerLine(ctx, -1, QStringLiteral("Please specify the pallet number."), QString(), QVariant());
    const QString warning = locationWarning(ctx, in, warehouse);
    if (!warning.isEmpty())
        return answerLine(ctx, -200, warning, QStringLiteral("Save the line there all the same?"), QVariant());
    const qint64 line = writeLine(ctx, args, in, in.line, in.pallet, in.qty);
    answerLine(ctx, 0, QString(), QString(), line);
}

// receipt_item_udf (42 arguments): a quantity received by item, split into pallets of the
// item's pallet packing (in base units; the whole quantity on one pallet without one);
// the first pallet is the one given, the others come from the pallet series.
void receipt_item_udf(Context& ctx, const Args& args)
{
    // Begins with the same refusals and the same question as the single-pallet save, but a missing
    // pallet number is allowed here, since one can be drawn from the series. The question about
    // the location is asked once for the whole quantity, as its pallets all get the same location.
    const LineInput in = lineInput(ctx, args);
    QString warehouse, locAssign, detail;
    const QString refused = refuseLine(ctx, in, &warehouse, &locAssign, &detail);
    if (!refused.isEmpty())
        return answerLine(ctx, -1, refused, detail, QVariant());
    const QString warning = locationWarning(ctx, in, warehouse);
    if (!warning.isEmpty())
        return answerLine(ctx, -200, warning, QStringLiteral("Save the line there all the same?"), QVariant());
    // Both factors are in base units: how many one unit received holds and how many a pallet
    // holds. An item without a PALLET unit gives 0 for the second, which leads to a capacity of 0
    // and so to a single pallet.
    const double perUom =
        ctx.scalar("SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                   {in.client, in.item, in.uom})
            .toDouble();
    const double perPallet =
        ctx.scalar("SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = 'PALLET'",
                   {in.client, in.item})
            .toDouble();
    // The pallet's capacity in the unit received, whole units only.
    const double capacity = perUom > 0 && perPallet > 0 ? std::floor(perPallet / perUom) : 0;
    // Example: a pallet of 100 EA and goods received in cartons of 12 give a capacity of 8
    // cartons, as 100 / 12 is rounded down. 20 cartons then need 3 pallets, holding 8, 8 and 4.
    // When one unit is larger than a pallet the capacity is 0 and the whole quantity stays on one
    // pallet.
    const int pallets = capacity >= 1 ? int(std::ceil(in.qty / capacity)) : 1;
    // Stops a mistyped quantity from drawing a long run of pallet numbers. The test stands before
    // the loop, so a refused quantity has used up no number and written no line.
    if (pallets > 999)
        return answerLine(ctx, -1, QStringLiteral("The quantity fills %1 pallets.").arg(pallets),
                          QStringLiteral("Please receive it in smaller parts."), QVariant());
    double left = in.qty;
    qint64 line = in.line;
    for (int i = 0; i < pallets; ++i) {
        // The pallet number given belongs to the first pallet; the others start out empty and so
        // fall into the draw below. If the first was left blank it draws one too.
        QString pallet = i == 0 ? in.pallet : QString();
        if (pallet.size() <= kPalletSuffix.size()) {
            ResultTable drawn;
            callProcedure(ctx, QStringLiteral("get_next_pallet_no"), {in.client}, &drawn);
            // The column is found by its name and a missing one is caught, so a changed answer of
            // the numbering ends in the message below and not in a line without a pallet.
            const int column = int(drawn.columns.indexOf(QStringLiteral("Pallet")));
            pallet = drawn.rows.isEmpty() || column < 0 ? QString() : drawn.rows.first().value(column).toString();
            // Raised and not answered as a refusal, because lines for earlier pallets of the same
            // quantity may have been written by now.
            if (pallet.isEmpty())
                ctx.raise(QStringLiteral("No pallet number could be drawn: please set up the PALLET series."));
        }
        // The last pallet takes what is left. In the example of 20 cartons at 8 a pallet, the
        // remainder runs 20, 12, 4, and the third pass takes 4. Without a capacity the one pass
        // takes it all.
        const double qty = capacity >= 1 ? std::min(left, capacity) : left;
        // A changed line keeps its number for the first pallet, and the further pallets become new
        // lines because 0 is passed for them. The variable ends up with the number written last,
        // which is the one the answer gives when several pallets were made.
        line = writeLine(ctx, args, in, i == 0 ? in.line : 0, pallet, qty);
        left -= qty;
    }
    answerLine(ctx, 0, pallets > 1 ? QStringLiteral("%1 pallets received.").arg(pallets) : QString(), QString(), line);
}

// convert_po2receipt (client, receipt, order, user): every line of the purchase order
// still to come becomes a line of the receipt, saved by receipt_item_udf (its rules, its
// pallets). Every line is checked before the first is written, so a refusal writes none.
void convert_po2receipt(Context& ctx, const Args& args)
{
    // Checks the receipt, then the order, then the order's lines, and runs twice over the lines:
    // once to test and once to write. The writing goes through the registered receipt_item_udf, so
    // goods taken from an order are split into pallets like goods typed in.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString order = key(args, 2);
    const QString user = makerOf(ctx, args, 3);
    const QString status = lockedReceiptStatus(ctx, client, receipt);
    if (status.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 not found.").arg(receipt),
                                QStringLiteral("Please save the receipt header first."));
    if (status != kDataEntry)
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 is %2.").arg(receipt, status),
                                QStringLiteral("Lines can be added only while the receipt is in DATA ENTRY."));
    const ResultTable head = ctx.query("SELECT status, supplier FROM purchase_order WHERE client = ?1 AND order_no = ?2",
                                       {client, order});
    if (head.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 not found.").arg(order));
    // Only a released order is received, as the line purchase order is.
    const QString poStatus = head.rows.first().value(0).toString();
    if (poStatus != kWaiting)
        return ctx.answerStatus(-1, QStringLiteral("Error! Purchase Order is not pending - %1").arg(order),
                                QStringLiteral("Purchase Order %1 is %2.").arg(order, poStatus));
    // Guards against taking the same order twice. The order number is stored on each line as
    // client_po_no, so one line of it on the receipt is enough to refuse, also when that line was
    // entered by hand.
    if (anyRow(ctx, "SELECT 1 FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2 AND client_po_no = ?3 LIMIT 1",
               {client, receipt, order}))
        return ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 is already on receipt %2.").arg(order, receipt),
                                QStringLiteral("Receive further goods of the order line by line."));
    // The quantity still to come is in the unit of the order line: 10 ordered and 4 received gives
    // 6, and a line received in full is left out by the condition. The column positions of this
    // list are used in both loops below. The lock clause covers the order lines while they are
    // being copied.
    const ResultTable lines = ctx.query(
        "SELECT line_no, item, uom2, qty2 - qty_received, grade, lot_no, batch_no, expiry_date, prod_date, item_size,"
        " item_color, item_class, owner, currency, unit_cost FROM purchase_order_line"
        " WHERE client = ?1 AND order_no = ?2 AND qty2 > qty_received ORDER BY line_no"
            + ctx.forUpdate(),
        {client, order});
    if (lines.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Purchase Order %1 has no line still to come.").arg(order));
    // The procedure called takes its arguments as text. A null becomes a null string, so the field
    // is stored as not given, and a date becomes an ISO date with the time of day cut off, where
    // the plain text of a date and time would carry it along.
    auto text = [](const QVariant& v) {
        if (v.isNull())
            return QString();
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date().toString(Qt::ISODate);
        return v.toString();
    };
    // The test pass fills in what refuseLine looks at and leaves the location blank, as an order
    // line has none. On a receipt with MANUAL location assignment the first line is therefore
    // refused for want of a put-away location, and nothing is written.
    for (const QVariantList& row : lines.rows) {
        LineInput in;
        in.client = client;
        in.receipt = receipt;
        in.item = row.value(1).toString();
        in.uom = row.value(2).toString();
        in.qty = row.value(3).toDouble();
        QString warehouse, locAssign, detail;
        const QString refused = refuseLine(ctx, in, &warehouse, &locAssign, &detail);
        if (!refused.isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Line %1 of %2: %3").arg(row.value(0).toString(), order, refused),
                                    detail);
    }
    const QString supplier = head.rows.first().value(1).toString();
    for (const QVariantList& row : lines.rows) {
        // 42 null strings, one for each argument of receipt_item_udf; those not set below count as
        // not given. Position 2 stays null, so a new line is made, and so does position 4, so the
        // pallet numbers come from the series. The positions are those lineInput and writeLine
        // read.
        QStringList a(42);
        a[0] = client;
        a[1] = receipt;
        a[3] = order;
        a[6] = text(row.value(1));
        a[7] = text(row.value(2));
        a[8] = text(row.value(3));
        a[9] = text(row.value(4));
        a[10] = text(row.value(5));
        a[11] = text(row.value(6));
        a[12] = supplier;
        a[13] = text(row.value(12));
        a[14] = text(row.value(7));
        a[15] = text(row.value(8));
        a[17] = text(row.value(9));
        a[18] = text(row.value(10));
        a[19] = text(row.value(11));
        a[27] = text(row.value(13));
        a[28] = text(row.value(14));
        a[36] = user;
        // The check flag is switched off because a copy of many lines has nobody to answer a
        // question between two of them.
        a[41] = QStringLiteral("N");
        ResultTable answer;
        callProcedure(ctx, QStringLiteral("receipt_item_udf"), a, &answer);
        const QVariantMap status = rowMap(answer);
        // The first pass has already tested the common refusals. One that shows up just here, such
        // as an order line that fills more than 999 pallets, is raised and not answered, because
        // lines before it have been written.
        if (status.value(QStringLiteral("sqlstatus")).toInt() < 0)
            ctx.raise(QStringLiteral("Line %1 of %2: %3")
                          .arg(row.value(0).toString(), order, status.value(QStringLiteral("sqlmsg")).toString()));
    }
    // The number given is that of the order lines taken. The receipt may have more lines than
    // that, as each order line is split into pallets.
    ctx.answerStatus(0, QStringLiteral("%1 lines of %2 added to receipt %3.").arg(lines.rows.size()).arg(order, receipt));
}

// barcode_receipt_get (client, receipt [, line]): one pallet label per receipt line (of
// the one line when given) as finished label-printer text, column `Label`.
void barcode_receipt_get(Context& ctx, const Args& args)
{
    // The line is optional in three ways: left out, null or blank, and in all three the labels of
    // the whole receipt are made. The (?3 IS NULL OR ...) condition below then lets each line
    // through.
    const bool oneLine = !args.isMissing(2) && !args.isNull(2) && !key(args, 2).isEmpty();
    // The printer's command characters cannot come from the data.
    auto field = [](const QVariant& v) {
        // In the printer's language a caret or a tilde starts a command, so one inside an item
        // description would break the label off in the middle. Each is replaced by a space, which
        // keeps the length of the text and so the cut at 40 characters below.
        QString t = v.toString();
        return t.replace(u'^', u' ').replace(u'~', u' ');
    };
    // The header is joined for the supplier and must be there; the product is a LEFT JOIN, so a
    // line whose item has no product row still gets its label, with an empty description.
    const ResultTable lines = ctx.query(
        "SELECT d.receipt_no, d.line_no, d.pallet_no, d.location, d.item_no, p.description, d.input_qty,"
        " d.input_uom, d.lot_no, d.expiry_date, h.supplier FROM receipt_detail d"
        " JOIN receipt_header h ON h.client = d.client AND h.receipt_no = d.receipt_no"
        " LEFT JOIN product p ON p.client = d.client AND p.item = d.item_no"
        " WHERE d.client = ?1 AND d.receipt_no = ?2 AND (?3 IS NULL OR d.line_no = ?3) ORDER BY d.line_no",
        {key(args, 0), key(args, 1), oneLine ? QVariant(key(args, 2).toLongLong()) : QVariant()});
    ResultTable labels;
    labels.columns = {QStringLiteral("Label")};
    for (const QVariantList& r : lines.rows) {
        const QString pallet = shownPallet(r.value(2).toString());
        // A line without an expiry date gives an invalid date here, and the label then shows
        // nothing after "Exp". The quantity is printed with up to 12 significant digits and no
        // trailing zeros, so 120.0 appears as 120.
        const QDate expiry = r.value(9).toDate();
        // The label printer's own command language: fields placed by position, the pallet
        // as a Code 128 bar code.
        const QString label =
            QStringLiteral("^XA^CI28^FO40,30^A0N,34,34^FDReceipt %1  Line %2^FS"
                           "^FO40,80^BY3^BCN,120,Y,N,N^FD%3^FS"
                           "^FO40,250^A0N,30,30^FD%4  %5^FS"
                           "^FO40,295^A0N,30,30^FDQty %6 %7  Lot %8  Exp %9^FS"
                           "^FO40,340^A0N,26,26^FDLocation %10  Supplier %11^FS^XZ")
                .arg(field(r.value(0)), r.value(1).toString(), field(pallet), field(r.value(4)),
                     field(r.value(5)).left(40), QString::number(r.value(6).toDouble(), 'g', 12),
                     field(r.value(7)), field(r.value(8)),
                     expiry.isValid() ? expiry.toString(QStringLiteral("dd/MM/yyyy")) : QString())
                .arg(field(r.value(3)), field(r.value(10)));
        labels.rows.append({label});
    }
    ctx.answer(labels);
}

// get_exist_pallet_location is the numbering's (business.cpp); the receipt's own pallets
// are moved here.
// pallet_location_change_update (client, receipt, warehouse, pallet as shown, location):
// the receipt's open lines on the pallet go to the location.
void pallet_location_change_update(Context& ctx, const Args& args)
{
    // Changes where open lines are to go before they are stock. The user sees the pallet as shown,
    // so the suffix is added for the look-ups and the shown form is used again in the messages.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString warehouse = key(args, 2);
    const QString pallet = key(args, 3) + kPalletSuffix;
    const QString location = key(args, 4).toUpper();
    if (!anyRow(ctx, "SELECT 1 FROM location WHERE warehouse = ?1 AND location = ?2 AND status = 'AVAIL'",
                {warehouse, location}))
        return ctx.answerStatus(-1, QStringLiteral("Location %1 is not an active location of %2.").arg(location, warehouse));
    // Once a pallet is stock its place is kept in the stock table. Changing the line alone would
    // make the receipt and the stock disagree, so the move has to be made on the stock.
    if (anyRow(ctx, "SELECT 1 FROM stock WHERE warehouse = ?1 AND pallet = ?2 AND qty > 0", {warehouse, pallet}))
        return ctx.answerStatus(-1, QStringLiteral("Pallet %1 is in stock already.").arg(key(args, 3)),
                                QStringLiteral("Move it with the stock maintenance."));
    // Closed lines are left out, as their location records where the goods were put. The count of
    // changed lines goes into the answer, and a pallet with no open line on this receipt is
    // answered with 0 lines.
    const qint64 moved = ctx.exec("UPDATE receipt_detail SET location = ?4, updated_at = ?5"
                                  " WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3 AND status <> 'CLOSED'",
                                  {client, receipt, pallet, location, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Pallet %1 reassigned to %2 (%3 lines).").arg(key(args, 3), location).arg(moved));
}

// ---- check-in -----------------------------------------------------------------------------

// The columns of a receipt line a stock line takes, with its receipt's header: positions 0
// to 20 as the put-away record reads them, then the line's packing, measures, remark and
// the header's customs papers.
constexpr const char* kReceiptLineStock =
    "SELECT d.line_no, d.item_no, m.warehouse, d.location, d.pallet_no, d.base_qty, d.grade, d.lot_no,"
    " d.batch_no, d.expiry_date, d.prod_date, d.supplier, d.owner, d.item_size, d.item_color, d.item_class,"
    " d.origin_country, p.base_uom, d.custom_lot, m.reference_no, d.receipt_no, d.ppq_packing, d.ppq_qty,"
    " d.width, d.depth, d.height, d.line_remark, m.custom_type, m.custom_permit_no"
    " FROM receipt_detail d JOIN receipt_header m ON m.client = d.client AND m.receipt_no = d.receipt_no"
    " JOIN product p ON p.client = d.client AND p.item = d.item_no";

// The stock line a receipt line becomes at `location`, carrying every column of it: its
// attributes, the receipt and its document reference, the customs papers, the packing,
// measures and remark.
stocklines::StockLine receiptStockLine(Context& ctx, const QString& client, const QVariantList& r,
                                       const QVariant& location, const QString& stockStatus)
{
    // Reads the row by the positions of kReceiptLineStock, so the two have to be changed together.
    // The quantity, at position 5, is not taken up here: the callers hand it to receiveIn beside
    // the line. The location is a parameter because the system road books at the receiving bay and
    // the other roads at the line's own place.
    stocklines::StockLine line;
    line.client = client;
    line.item = r.value(1).toString();
    line.warehouse = r.value(2).toString();
    line.location = location.toString();
    line.pallet = r.value(4).toString();
    // Turns an empty text into NULL and leaves numbers and dates as they are. A line saved with a
    // blank grade and one saved without a grade then give the same stock attribute.
    auto orNull = [](const QVariant& v) { return v.toString().isEmpty() && v.typeId() == QMetaType::QString ? QVariant() : v; };
    // Pairs each stock column with a position in the receipt line's query. Several names differ
    // between the two tables: prod_date becomes production_date, item_size becomes size_code,
    // item_color becomes colour and reference_no becomes ref_no. A new column goes at the end of
    // the query, so that the positions used here and in the task records stay as they are.
    const std::pair<const char*, int> columns[] = {
        {"grade", 6},       {"lot_no", 7},         {"batch_no", 8},    {"expiry_date", 9},   {"production_date", 10},
        {"supplier", 11},   {"owner", 12},         {"size_code", 13},  {"colour", 14},       {"class_code", 15},
        {"country", 16},    {"uom", 17},           {"custom_lot", 18}, {"ref_no", 19},       {"receipt_no", 20},
        {"ppq_packing", 21}, {"ppq_qty", 22},      {"item_width", 23}, {"item_depth", 24},  {"item_height", 25},
        {"remark", 26},     {"custom_type", 27},   {"custom_permit", 28}};
    for (const auto& [column, at] : columns)
        line.values.insert(QString::fromLatin1(column), orNull(r.value(at)));
    line.values.insert(QStringLiteral("stock_status"), stockStatus);
    line.values.insert(QStringLiteral("received_at"), ctx.now());
    return line;
}

// Books the open lines of a receipt (or one line) as stock of `stockStatus` at their
// locations through the ledger, each a movement `m`, and closes them; the refusal text,
// empty when done. `booked` receives the lines booked.
QString bookLines(Context& ctx, const QString& client, const QString& receipt, qint64 onlyLine,
                  const QString& operatorId, const QString& stockStatus, const stocklines::Movement& m,
                  ResultTable* booked = nullptr, const QString& pallet = QString())
{
    // A line number of 0 or less means the whole receipt. A caller that wants a single line must
    // therefore check its number first, as receipt_manual_putaway does. The pallet works in the
    // same manner: empty means no filter.
    const QVariant line = onlyLine > 0 ? QVariant(onlyLine) : QVariant();
    const ResultTable lines = ctx.query(
        QByteArray(kReceiptLineStock)
            + " WHERE d.client = ?1 AND d.receipt_no = ?2 AND d.status <> 'CLOSED' AND (?3 IS NULL OR d.line_no = ?3)"
              " AND (?4 IS NULL OR d.pallet_no = ?4)"
              " ORDER BY d.line_no"
            + ctx.forUpdate(),
        {client, receipt, line, pallet.isEmpty() ? QVariant() : QVariant(pallet)});
    // Also the outcome when lines exist but are all closed, so checking in a second time books
    // nothing and reports this text.
    if (lines.rows.isEmpty())
        return QStringLiteral("Error! There is not detail line in receipt");
    // Goes through all lines before the first is booked, so a missing location on the last line
    // leaves nothing half done. The test applies to AVAILABLE stock; cross-docked goods are booked
    // as PICKED and may have no location.
    for (const QVariantList& r : lines.rows)
        if (stockStatus == u"AVAILABLE" && r.value(3).toString().isEmpty())
            return QStringLiteral("Please Specify Putaway Location for line %1.").arg(r.value(0).toLongLong());
    int seq = 0;
    for (const QVariantList& r : lines.rows) {
        // The stock is booked in base units, position 5 of the query, and not in the unit the
        // goods were received in. The same seq variable is handed to each call, so the movements
        // of one check-in share one sequence.
        receiveIn(ctx, m, seq, receiptStockLine(ctx, client, r, r.value(3), stockStatus), r.value(5).toDouble());
        // Closing follows the booking line by line. The CLOSED status is what keeps a line out of
        // the query above, and so what prevents it from being booked again.
        ctx.exec("UPDATE receipt_detail SET status = 'CLOSED', putaway_by = ?4, putaway_at = ?5"
                 " WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                 {client, receipt, r.value(0), operatorId, ctx.now()});
    }
    // The rows handed back are as they were read, before the lines were closed.
    // recordManualPutaway needs just these, as a fresh query for open lines would no longer find
    // them.
    if (booked)
        *booked = lines;
    return QString();
}

// The manual road's put-away, done as it is booked: one closed put-away works order with a
// confirmed task per line, as the system road's works order stands once its tasks are
// confirmed. The receipt confirmation, the task history and the billing read it there.
void recordManualPutaway(Context& ctx, const QString& client, const QString& receipt, const ResultTable& lines,
                         const QString& operatorId, const QString& user)
{
    // Writes the works order and its tasks from the rows bookLines has booked, so it must run
    // after the booking and with that result. It moves no stock itself. An empty result would
    // leave an order without tasks, and the code below reads the first row.
    if (lines.rows.isEmpty())
        return;
    const QDateTime now = ctx.now();
    const QString order = nextSeriesNumber(ctx, QStringLiteral("WORKS ORDER"), QStringLiteral("WO"), 8,
                                           QStringLiteral("Works orders"),
                                           "SELECT 1 FROM wo_stock_movement WHERE wo_no = ?1", user);
    // The works order has room for one item, one warehouse and one destination, and takes those of
    // the first line. Its quantity is the total of all lines in base units; the details of each
    // line are in the tasks.
    const QVariantList& first = lines.rows.first();
    double total = 0;
    for (const QVariantList& r : lines.rows)
        total += r.value(5).toDouble();
    ctx.insert("wo_stock_movement", {{"wo_no", order}, {"client", client}, {"warehouse", first.value(2)},
                                     {"task_type", "S"}, {"task_desc", "Put Away"}, {"item_no", first.value(1)},
                                     {"qty", total}, {"to_location", first.value(3)}, {"status", "CLOSED"},
                                     {"operator", operatorId}, {"receipt_no", receipt}, {"created_at", now},
                                     {"closed_at", now}, {"closed_by", user}});
    // Tasks are numbered from 1 within the works order, one for each line booked. The system road
    // in receipt_checkin makes one for each pallet and item instead.
    int task = 0;
    for (const QVariantList& r : lines.rows) {
        const QVariant area = ctx.scalar("SELECT zone FROM location WHERE warehouse = ?1 AND location = ?2",
                                         {r.value(2), r.value(3)});
        // The destination and the confirmed place are the same, and the confirmed quantity equals
        // the planned one, since the goods were put away as they were booked. The pallet stays the
        // same from start to end. A location without a zone on record leaves area_to empty.
        ctx.insert("wo_task", {{"wo_no", order}, {"task_no", ++task}, {"activity", 1}, {"client", client},
                               {"item_no", r.value(1)}, {"loose_uom", r.value(17)}, {"loose_qty", r.value(5)},
                               {"pallet_from", r.value(4)}, {"pallet_to", r.value(4)}, {"warehouse_to", r.value(2)},
                               {"location_to", r.value(3)}, {"area_to", area}, {"grade", r.value(6)},
                               {"lot_no", r.value(7)}, {"batch_no", r.value(8)}, {"expiry_date", r.value(9)},
                               {"prod_date", r.value(10)}, {"supplier", r.value(11)}, {"owner", r.value(12)},
                               {"receipt_date", now.date()}, {"status", "CLOSED"}, {"qty_confirmed", r.value(5)},
                               {"confirmed_warehouse", r.value(2)}, {"confirmed_location", r.value(3)},
                               {"confirmed_pallet", r.value(4)}, {"confirmed_by", operatorId},
                               {"confirmed_at", now}});
    }
}

// Closes the receipt once every line is in.
void closeWhenComplete(Context& ctx, const QString& client, const QString& receipt)
{
    // Called after lines have been closed, so the test sees the new state. A receipt of three
    // lines is left alone after the first and second and is closed after the third. The time in
    // checked_in_at is then that of the last line, also where receipt_checkin had set it earlier.
    // A receipt without any lines passes the test as well.
    if (!anyRow(ctx, "SELECT 1 FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2 AND status <> 'CLOSED'",
                {client, receipt}))
        ctx.exec("UPDATE receipt_header SET status = 'CLOSED', checked_in_at = ?3 WHERE client = ?1 AND receipt_no = ?2",
                 {client, receipt, ctx.now()});
}

} // namespace

// Carries a put-away back to the receipt: once nothing of the pallet and item is left to do, the
// matching lines are closed with the place and the user, and the receipt too when those were its
// last. It may be called after each part of a put-away, as it returns without a change while some
// of the goods are still waiting. Without a receipt number there is nothing to do.
void receiptPutAway(Context& ctx, const QString& client, const QString& receipt, const QString& pallet,
                    const QString& item, const QString& bay, const QString& location, const QString& user)
{
    if (receipt.isEmpty())
        return;
    // Two signs that the put-away is not finished: a put-away task still open for this pallet and
    // item, or a quantity of it still standing at the bay. Of 100 pieces with 60 moved, the
    // remaining 40 at the bay keep the line open. The parameters are numbered out of order in the
    // second query, as ?4 is the item and ?3 the pallet.
    if (anyRow(ctx,
               "SELECT 1 FROM wo_task t JOIN wo_stock_movement w ON w.wo_no = t.wo_no WHERE w.client = ?1"
               " AND w.receipt_no = ?2 AND w.task_type = 'S' AND t.status = 'OPEN' AND t.pallet_from = ?3"
               " AND t.item_no = ?4",
               {client, receipt, pallet, item})
        || anyRow(ctx,
                  "SELECT 1 FROM stock WHERE client = ?1 AND item = ?4 AND pallet = ?3 AND receipt_no = ?2"
                  " AND location = ?5 AND stock_status IN ('RECEIVING', 'AVAILABLE') AND qty > 0",
                  {client, receipt, pallet, item, bay}))
        return;
    // Works by pallet and item and not by line, because a task stands for all lines of that pair.
    // Two lines of one item on the pallet are closed together, both with the location given. Lines
    // closed earlier keep their own place and time.
    ctx.exec("UPDATE receipt_detail SET status = 'CLOSED', location = ?5, putaway_by = ?6, putaway_at = ?7"
             " WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3 AND item_no = ?4 AND status <> 'CLOSED'",
             {client, receipt, pallet, item, location, user, ctx.now()});
    closeWhenComplete(ctx, client, receipt);
}

namespace {

// The refusal of a receipt that cannot be checked in; empty when it can.
QString refuseCheckIn(Context& ctx, const QString& client, const QString& receipt, QString* status)
{
    // The test shared by the check-in roads. It fills in the status it read, with the lock clause,
    // so that a caller can be stricter: receipt_checkin goes on to refuse WAITING. The status is
    // set just after the number is known to be present.
    if (receipt.isEmpty())
        return QStringLiteral("Error! Create a receipt first!");
    *status = lockedReceiptStatus(ctx, client, receipt);
    if (status->isEmpty())
        return QStringLiteral("Receipt Number not found.");
    // Lets DATA ENTRY and WAITING through. A notice in ASN ENTRY has to be released first, and a
    // closed receipt has nothing left to check in.
    if (*status != kDataEntry && *status != kWaiting)
        return QStringLiteral("Receipt %1 is %2.").arg(receipt, *status);
    // Comes last, when the receipt is known to exist and to be in a fitting status. A text
    // returned by the transfer side refuses the check-in as the texts above do.
    return transferArrivalRefusal(ctx, client, receipt);
}

// receipt_checkin_batch_5 (user, 'Y', client, receipt, operator): the manual road: every
// open line becomes available stock at its location and the receipt closes.
void receipt_checkin_batch_5(Context& ctx, const Args& args)
{
    // Each step runs just when the one before gave no refusal: the receipt is tested, the lines
    // are booked, the put-away is recorded, the receipt is closed. The line test inside bookLines
    // comes before its first booking, so a refusal leaves no stock behind.
    const QString client = key(args, 2);
    const QString receipt = key(args, 3);
    // Without an operator in the arguments the user who checks in stands for the operator. The two
    // are kept apart below: the operator confirms the tasks, the user closes the works order.
    const QString operatorId = key(args, 4).isEmpty() ? makerOf(ctx, args, 0) : key(args, 4);
    QString status;
    ResultTable booked;
    QString refused = refuseCheckIn(ctx, client, receipt, &status);
    if (refused.isEmpty())
        refused = bookLines(ctx, client, receipt, 0, operatorId, QStringLiteral("AVAILABLE"),
                            {QStringLiteral("RECEIPT"), QStringLiteral("CHECK IN"), receipt, operatorId, {}, {}}, &booked);
    if (!refused.isEmpty())
        return ctx.answerStatus(-1, refused, QStringLiteral("Receipt not checked in."));
    // Must follow the booking, whose rows it records, while its place before closeWhenComplete
    // does not matter to either, as one reads the rows passed in and the other the stored lines.
    recordManualPutaway(ctx, client, receipt, booked, operatorId, makerOf(ctx, args, 0));
    closeWhenComplete(ctx, client, receipt);
    ctx.answerStatus(0, QStringLiteral("Receipt %1 checked in.").arg(receipt),
                     QStringLiteral("Its pallets are in stock at their locations."));
}

// receipt_manual_putaway (client, receipt, line, operator, user): one line put away.
void receipt_manual_putaway(Context& ctx, const Args& args)
{
    // The single-line form of the manual road. Each call makes a works order of its own with one
    // task, so a receipt put away line by line ends up with as many works orders as calls that
    // succeeded.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const qint64 line = args.isNull(2) ? 0 : args.integer(2);
    const QString operatorId = key(args, 3).isEmpty() ? makerOf(ctx, args, 4) : key(args, 3);
    QString status;
    ResultTable booked;
    // The line number is tested before anything else because bookLines takes 0 as the whole
    // receipt. Without this test a call with no line selected would put away all open lines.
    QString refused = line <= 0 ? QStringLiteral("Please select line to check in.")
                                : refuseCheckIn(ctx, client, receipt, &status);
    if (refused.isEmpty())
        refused = bookLines(ctx, client, receipt, line, operatorId, QStringLiteral("AVAILABLE"),
                            {QStringLiteral("RECEIPT"), QStringLiteral("LINE"), receipt, operatorId, {}, {}}, &booked);
    if (!refused.isEmpty())
        return ctx.answerStatus(-1, refused);
    recordManualPutaway(ctx, client, receipt, booked, operatorId, makerOf(ctx, args, 4));
    // Closes the receipt with its last line. Until then the header keeps its status, which is why
    // the procedures that delete a receipt or a line cannot go by the header alone.
    closeWhenComplete(ctx, client, receipt);
    ctx.answerStatus(0, QStringLiteral("Line %1 checked in.").arg(line));
}

// receipt_checkin (client, receipt, user): the system road. The receipt's pallets stand
// as stock RECEIVING (not to be picked while they wait) in the warehouse's receiving bay (the configuration's RECEIPT_STAGING_LOCATION,
// else its first active location of a STAGING zone), where the put-away takes them, and
// one put-away works order goes to the work pool, one task per pallet
// and item, to the line's location or else to an empty storage location the server
// chooses; the receipt and its lines wait for the put-away.
void receipt_checkin(Context& ctx, const Args& args)
{
    // Books the stock first, line by line, and makes the tasks as it goes; the works order's own
    // row and the status changes follow at the end. Tests that can be answered with a refusal are
    // done before the first booking. The one problem found later, a lack of empty locations, is
    // raised.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    QString status;
    const QString refused = refuseCheckIn(ctx, client, receipt, &status);
    if (!refused.isEmpty())
        return ctx.answerStatus(-1, refused);
    // refuseCheckIn lets WAITING through, but on this road it means that the pallets are already
    // at the bay with tasks made for them. A second run would book them again, so just DATA ENTRY
    // is accepted.
    if (status != kDataEntry)
        return ctx.answerStatus(-1, QStringLiteral("Receipt Already Putaway!"));
    // The order by pallet and item is what the loop below depends on: lines of one pair must stand
    // next to each other to be gathered into one task.
    const ResultTable lines = ctx.query(QByteArray(kReceiptLineStock)
                                            + " WHERE d.client = ?1 AND d.receipt_no = ?2 AND d.status <> 'CLOSED'"
                                              " ORDER BY d.pallet_no, d.item_no, d.line_no",
                                        {client, receipt});
    if (lines.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Error! There is not detail line in receipt"));
    // The warehouse comes from the header in the query, so the first line speaks for them all.
    const QString warehouse = lines.rows.first().value(2).toString();
    // The configuration's receiving bay when the warehouse has it, else its first staging
    // location.
    const QVariant bay = ctx.scalar(
        "SELECT l.location FROM location l JOIN zone z ON z.warehouse = l.warehouse AND z.zone = l.zone"
        " WHERE l.warehouse = ?1 AND z.zone_type = 'STAGING' AND l.status = 'AVAIL'"
        " ORDER BY CASE WHEN l.location = (SELECT cfg_value FROM system_config"
        "                                  WHERE cfg_code = 'RECEIPT_STAGING_LOCATION') THEN 0 ELSE 1 END, l.location"
        " LIMIT 1",
        {warehouse});
    // No bay means no place to book the goods at. The test is made before any number is drawn for
    // the works order.
    if (bay.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Warehouse %1 has no receiving bay.").arg(warehouse),
                                QStringLiteral("Please set up a location in a STAGING zone."));
    // Destinations the server chooses: empty storage locations, each taken once.
    const ResultTable free = ctx.query(
        "SELECT l.location, l.zone FROM location l JOIN zone z ON z.warehouse = l.warehouse AND z.zone = l.zone"
        " WHERE l.warehouse = ?1 AND z.zone_type = 'STORAGE' AND l.status = 'AVAIL'"
        " AND NOT EXISTS (SELECT 1 FROM stock s WHERE s.warehouse = l.warehouse AND s.location = l.location"
        "                 AND s.qty > 0)"
        " AND NOT EXISTS (SELECT 1 FROM wo_task t WHERE t.warehouse_to = l.warehouse AND t.location_to = l.location"
        "                 AND t.status = 'OPEN')"
        " ORDER BY l.location",
        {warehouse});
    // Walks through the list of empty locations, which was read once before any task was made. The
    // tasks written below are not in that reading, so the moving index is what keeps two pallets
    // of this receipt from being sent to the same place.
    int nextFree = 0;
    // Drawn before the loop because each task carries the number. The row of the works order
    // itself is written after the loop, when the total quantity and the first destination are
    // known.
    const QString order = nextSeriesNumber(ctx, QStringLiteral("WORKS ORDER"), QStringLiteral("WO"), 8,
                                           QStringLiteral("Works orders"),
                                           "SELECT 1 FROM wo_stock_movement WHERE wo_no = ?1", user);
    // Every line stands in the bay as stock of its own, with every column it carries; one
    // task per pallet and item puts them away.
    const stocklines::Movement checkIn{QStringLiteral("RECEIPT"), QStringLiteral("CHECK IN"), receipt, user, {}, {}};
    int seq = 0;
    double total = 0;
    int task = 0;
    QString firstTo;
    // The loop has no step of its own; i jumps to j at the end of each group. Lines P1/A, P1/A,
    // P1/B, P2/A give three groups and so three tasks, while all four lines are booked as stock of
    // their own.
    for (qsizetype i = 0; i < lines.rows.size();) {
        const QVariantList& l = lines.rows.at(i);
        double quantity = 0;
        QString to;
        qsizetype j = i;
        for (; j < lines.rows.size() && lines.rows.at(j).value(4) == l.value(4) && lines.rows.at(j).value(1) == l.value(1);
             ++j) {
            const QVariantList& r = lines.rows.at(j);
            // Booked at the bay and not at the location the line names, which is where the task
            // will take the goods. The status RECEIVING sets this stock apart from what can be
            // picked.
            receiveIn(ctx, checkIn, seq, receiptStockLine(ctx, client, r, bay, QStringLiteral("RECEIVING")),
                      r.value(5).toDouble());
            quantity += r.value(5).toDouble();
            // The first line of the group that names a location decides for the whole pallet and
            // item. The locations of further lines in the group are not looked at, since the pair
            // moves as one.
            if (to.isEmpty())
                to = r.value(3).toString();
        }
        i = j;
        if (to.isEmpty()) {
            // Raised and not answered, because stock for this group, and perhaps for earlier ones,
            // has been booked by now. It happens just when a group without a location of its own
            // finds the list used up.
            if (nextFree >= free.rows.size())
                ctx.raise(QStringLiteral("Warehouse %1 has no empty storage location left for the put-away.").arg(warehouse));
            to = free.rows.at(nextFree++).value(0).toString();
        }
        const QVariant area = ctx.scalar("SELECT zone FROM location WHERE warehouse = ?1 AND location = ?2",
                                         {warehouse, to});
        // The quantity is the sum of the group, and the attributes such as lot, batch and expiry
        // date are those of its first line. pallet_from and the works order's receipt number are
        // what receiptPutAway and receipt_pallet_location_update later use to find the task again.
        ctx.insert("wo_task", {{"wo_no", order}, {"task_no", ++task}, {"activity", 1}, {"client", client},
                               {"item_no", l.value(1)}, {"loose_uom", l.value(17)}, {"loose_qty", quantity},
                               {"pallet_from", l.value(4)}, {"pallet_to", l.value(4)}, {"warehouse_from", warehouse},
                               {"location_from", bay}, {"warehouse_to", warehouse}, {"location_to", to},
                               {"area_to", area}, {"grade", l.value(6)}, {"lot_no", l.value(7)},
                               {"expiry_date", l.value(9)}, {"batch_no", l.value(8)}, {"supplier", l.value(11)},
                               {"owner", l.value(12)}, {"receipt_date", ctx.now().date()}});
        total += quantity;
        if (firstTo.isEmpty())
            firstTo = to;
    }
    // Written as UNASSIGNED with a blank operator, so the order is there to be taken up;
    // recordManualPutaway writes the same kind of row as CLOSED. The item and the destination are
    // those of the first line and first task, the quantity is the total over all tasks.
    ctx.insert("wo_stock_movement", {{"wo_no", order}, {"client", client}, {"warehouse", warehouse},
                                     {"task_type", "S"}, {"task_desc", "Put Away"},
                                     {"item_no", lines.rows.first().value(1)}, {"qty", total},
                                     {"from_location", bay}, {"to_location", firstTo}, {"status", "UNASSIGNED"},
                                     {"operator", ""}, {"receipt_no", receipt}, {"created_at", ctx.now()}});
    ctx.exec("UPDATE receipt_detail SET status = 'WAITING' WHERE client = ?1 AND receipt_no = ?2 AND status <> 'CLOSED'",
             {client, receipt});
    // From here on refuseLine turns down changes to the lines, as the receipt is no longer in DATA
    // ENTRY. The receipt is closed by closeWhenComplete, once the put-away has closed its lines.
    ctx.exec("UPDATE receipt_header SET status = 'WAITING', checked_in_at = ?3, maker = ?4"
             " WHERE client = ?1 AND receipt_no = ?2",
             {client, receipt, ctx.now(), user});
    ctx.answerStatus(0, QStringLiteral("Receipt %1 confirmed for putaway.").arg(receipt),
                     QStringLiteral("Works order %1 with %2 put-away tasks is in the work pool.").arg(order).arg(task));
}

// receipt_xdock_processing (user, client, receipt): a cross-dock receipt's goods go
// straight to despatch: booked as picked stock at their location, the receipt closed.
void receipt_xdock_processing(Context& ctx, const Args& args)
{
    // The same steps as the manual road with two differences: a customer is required, and no
    // put-away works order is written, as the goods are not put away. The stock status PICKED
    // marks the goods as already set aside.
    const QString client = key(args, 1);
    const QString receipt = key(args, 2);
    QString status;
    QString refused = refuseCheckIn(ctx, client, receipt, &status);
    // Tested before the booking, because the goods are booked for despatch and the customer on the
    // header says to whom. The test asks for a value that is not NULL.
    if (refused.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM receipt_header WHERE client = ?1 AND receipt_no = ?2 AND customer IS NOT NULL",
                   {client, receipt}))
        refused = QStringLiteral("Please specify customer");
    if (refused.isEmpty())
        refused = bookLines(ctx, client, receipt, 0, makerOf(ctx, args, 0), QStringLiteral("PICKED"),
                            {QStringLiteral("RECEIPT"), QStringLiteral("XDOCK"), receipt, makerOf(ctx, args, 0), {}, {}});
    if (!refused.isEmpty())
        return ctx.answerStatus(-1, refused, QStringLiteral("Cross-dock not processed."));
    closeWhenComplete(ctx, client, receipt);
    ctx.answerStatus(0, QStringLiteral("Receipt %1 cross-docked.").arg(receipt),
                     QStringLiteral("Its goods wait at despatch."));
}

// ---- scanned put-away ---------------------------------------------------------------------

// receipt_pallet_get (client, receipt): the receipt's pallets (stored ids), each with where
// it stands (its stock's location once in stock, else the location its lines name), its
// volume in cubic metres and weight (the lines' measures times their quantities) and its
// status ("PUTAWAY" once every line is in stock at a place outside the receiving bay).
void receipt_pallet_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    // One row for each pallet. The lowest and the highest status of its lines together show
    // whether they agree, without reading the lines one by one. Missing measures count as 0, so a
    // line without a depth adds nothing to the volume.
    const ResultTable rows = ctx.query(
        "SELECT d.pallet_no, max(d.location), sum(COALESCE(d.width, 0) * COALESCE(d.depth, 0) * COALESCE(d.height, 0)"
        " * COALESCE(d.input_qty, 0)), sum(COALESCE(d.weight, 0) * COALESCE(d.input_qty, 0)),"
        " min(d.status), max(d.status), min(d.putaway_at)"
        " FROM receipt_detail d WHERE d.client = ?1 AND d.receipt_no = ?2"
        " GROUP BY d.pallet_no ORDER BY d.pallet_no",
        {client, receipt});
    ResultTable answer{{"pallet_no", "Location", "Volume", "weight", "Status"}, {}};
    answer.rows.reserve(rows.rows.size());
    for (const QVariantList& r : rows.rows) {
        const QString low = r.value(4).toString();
        const QString high = r.value(5).toString();
        // With one line CLOSED and one WAITING the lowest and highest differ and the pallet shows
        // PARTIAL. When they are the same word, that word is shown, unless the next test replaces
        // it.
        QString status = low == high ? low : QStringLiteral("PARTIAL");
        if (low == kClosed && high == kClosed && !r.value(6).isNull())
            status = QStringLiteral("PUTAWAY");
        // Dividing by 1e9 turns cubic millimetres into cubic metres. The demo pallet P000002010
        // holds 120 pieces of 500 x 400 x 250 and 60 of 300 x 200 x 150: 6.0 and 0.54, shown as
        // 6.54. Its weight is 120 x 0.5 + 60 x 0.8 = 108.
        answer.rows.append({r.value(0), r.value(1), r.value(2).toDouble() / 1e9, r.value(3), status});
    }
    ctx.answer(answer);
}

// receipt_pallet_location_update (user, client, receipt, pallet as shown, location): the
// pallet put away at the location, an available location of the receipt's warehouse. A
// pallet whose lines are not yet stock becomes available stock there (its lines closed);
// a pallet waiting in stock for its put-away (the system road) moves there, its open
// put-away tasks closed as confirmed so that nobody puts it away a second time. Each stock
// line moved writes its history row.
void receipt_pallet_location_update(Context& ctx, const Args& args)
{
    using namespace stocklines;
    // The tests up to the transfer check write nothing and are answered as refusals. After them
    // the code parts in two: a pallet not yet in stock is booked at the scanned location, one
    // already in stock is moved there. Both ways meet again at closeWhenComplete.
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString receipt = key(args, 2);
    // Scanned input is put in upper case before the suffix is added, and this shown form is the
    // one used in the messages.
    const QString shown = key(args, 3).toUpper();
    const QString location = key(args, 4).toUpper();
    if (receipt.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify Receipt Number."));
    if (shown.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify pallet number."));
    if (location.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify putaway location."),
                                QStringLiteral("Pallet %1 was not put away.").arg(shown));
    const ResultTable header = ctx.query("SELECT warehouse, status, reference_no FROM receipt_header"
                                         " WHERE client = ?1 AND receipt_no = ?2"
                                             + ctx.forUpdate(),
                                         {client, receipt});
    if (header.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt Number not found."));
    const QString warehouse = header.rows.first().value(0).toString();
    const QString status = header.rows.first().value(1).toString();
    if (status == kClosed || status == u"CANCELLED")
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 is %2.").arg(receipt, status),
                                QStringLiteral("Its pallets are put away already."));
    const QString pallet = shown + kPalletSuffix;
    const ResultTable lines = ctx.query("SELECT line_no, status FROM receipt_detail"
                                        " WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3 ORDER BY line_no"
                                            + ctx.forUpdate(),
                                        {client, receipt, pallet});
    if (lines.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Pallet %1 is not a pallet of receipt %2.").arg(shown, receipt));
    if (!anyRow(ctx, "SELECT 1 FROM location WHERE warehouse = ?1 AND location = ?2 AND status = 'AVAIL'",
                {warehouse, location}))
        return ctx.answerStatus(-1, QStringLiteral("Location %1 is not an available location of %2.").arg(location, warehouse),
                                QStringLiteral("Pallet %1 was not put away.").arg(shown));
    // One open line is enough to go on. The receipt may be open while this pallet is done, so the
    // test on the header above does not cover the case.
    bool open = false;
    for (const QVariantList& l : lines.rows)
        open = open || l.value(1).toString() != kClosed;
    if (!open)
        return ctx.answerStatus(-1, QStringLiteral("Pallet %1 is put away already.").arg(shown));
    // The check-in roads make the same test inside refuseCheckIn. This procedure does its own
    // status tests with its own messages, so it has to ask here, before the first write.
    if (const QString refused = transferArrivalRefusal(ctx, client, receipt); !refused.isEmpty())
        return ctx.answerStatus(-1, refused, QStringLiteral("Pallet %1 was not put away.").arg(shown));

    const Movement movement{QStringLiteral("PUTAWAY"), QStringLiteral("SCAN"), receipt, user, QString(),
                            QStringLiteral("Receipt put-away")};
    int seq = 0;
    // Whether stock of the pallet exists in the warehouse decides the road, and not the status of
    // the receipt. The empty text between warehouse and pallet is the location, left open because
    // the pallet may stand anywhere.
    const QList<StockLine> inStock = palletLines(ctx, warehouse, QString(), pallet);
    if (inStock.isEmpty()) {
        // Not yet stock: the lines name the location and are booked there.
        ctx.exec("UPDATE receipt_detail SET location = ?4, updated_at = ?5"
                 " WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3 AND status <> 'CLOSED'",
                 {client, receipt, pallet, location, ctx.now()});
        ResultTable booked;
        // The pallet at the end limits the booking to this pallet's lines. The location has to be
        // on the lines before this call, because bookLines books each line at its own location and
        // refuses AVAILABLE stock without one.
        const QString refused =
            bookLines(ctx, client, receipt, 0, user, QStringLiteral("AVAILABLE"), movement, &booked, pallet);
        // A refusal at this point is raised, as the lines have already been given their new
        // location by the UPDATE above.
        if (!refused.isEmpty())
            ctx.raise(refused);
        // The scan is its own confirmation, so the user stands both as the operator and as the one
        // who closes the works order.
        recordManualPutaway(ctx, client, receipt, booked, user, user);
    } else {
        for (const StockLine& from : inStock) {
            // The stock was found by warehouse and pallet number without the client, so it may
            // belong to somebody else. Raised and not answered, because earlier stock lines of the
            // pallet may have been moved.
            if (from.client.compare(client, Qt::CaseInsensitive) != 0)
                ctx.raise(QStringLiteral("Pallet %1 holds stock of another client.").arg(shown));
            if (from.location.compare(location, Qt::CaseInsensitive) == 0)
                continue;
            // The target is a copy of the line it comes from, so the attributes, receipt and lot
            // go along; just the place and the stock status change. The full quantity is moved,
            // which leaves nothing of that line behind. Each move takes the next sequence number,
            // starting at 1.
            StockLine to = from;
            to.location = location;
            to.values.insert(QStringLiteral("stock_status"), QStringLiteral("AVAILABLE"));
            moveStock(ctx, movement, ++seq, from, to, from.qty);
        }
        // The put-away tasks of the pallet are done by this scan.
        ctx.exec("UPDATE wo_task SET status = 'CLOSED', qty_confirmed = loose_qty, confirmed_warehouse = ?3,"
                 " confirmed_location = ?4, confirmed_pallet = ?2, confirmed_by = ?5, confirmed_at = ?6"
                 " WHERE status = 'OPEN' AND pallet_from = ?2 AND wo_no IN"
                 " (SELECT wo_no FROM wo_stock_movement WHERE client = ?1 AND receipt_no = ?7 AND task_type = 'S')",
                 {client, pallet, warehouse, location, user, ctx.now(), receipt});
        // Must come after the tasks have been closed, as it looks for tasks still open. An order
        // with tasks for three pallets stays open after the first two scans and is closed by the
        // third.
        ctx.exec("UPDATE wo_stock_movement SET status = 'CLOSED', closed_at = ?3, closed_by = ?4"
                 " WHERE client = ?1 AND receipt_no = ?2 AND task_type = 'S' AND status <> 'CLOSED'"
                 " AND NOT EXISTS (SELECT 1 FROM wo_task t WHERE t.wo_no = wo_stock_movement.wo_no AND t.status = 'OPEN')",
                 {client, receipt, ctx.now(), user});
        // On the other road bookLines closes the lines; here the stock was moved and not booked,
        // so the lines have to be closed separately. The location is written as well, since the
        // place scanned may differ from the one planned.
        ctx.exec("UPDATE receipt_detail SET status = 'CLOSED', location = ?4, putaway_by = ?5, putaway_at = ?6"
                 " WHERE client = ?1 AND receipt_no = ?2 AND pallet_no = ?3 AND status <> 'CLOSED'",
                 {client, receipt, pallet, location, user, ctx.now()});
    }
    closeWhenComplete(ctx, client, receipt);
    ctx.answerStatus(0, QStringLiteral("Pallet %1 put away at %2.").arg(shown, location));
}

// item_so_requirement (client, item): the requirements of the client's released sales
// orders for the item, one row per order and unit, as the grid layout "RCSO" shows them:
// customer, sales order, unit, quantity still required, and the pallet and packed
// quantity the receipt screen fills in while it packs (empty here, so that nothing is
// booked twice by a break-bulk save).
// item_so_requirement (client, item, customer, sales order): one requirement: `UOM`, the
// ordered `Qty`, `stock_qty` the part of it no receipt has brought yet (NULL while none
// has), and `last_pallet` the customer pallet (as shown) the order's goods last went on.
void item_so_requirement(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    // Received against an order and unit: break-bulk lines already booked.
    const char* received = "(SELECT SUM(d.input_qty) FROM receipt_detail d WHERE d.client = l.client"
                           " AND d.sales_order = l.sales_order AND d.item_no = l.item_no AND d.input_uom = l.input_uom)";
    // The number of arguments chooses the form, as in get_receipt_detail. Fewer than four gives
    // the list for the grid.
    if (args.count() < 4) {
        // The subquery gives the same sum for each line of an order and unit, so MAX takes it once
        // where SUM would count it once for each line. Lines of 30 and 20 EA with 35 received give
        // 50 - 35 = 15. An order received in full drops out through HAVING, and COALESCE makes a
        // missing sum count as 0.
        ctx.answerQuery(QStringLiteral("SELECT h.customer AS Customer, l.sales_order AS Sales_Order,"
                                       " l.input_uom AS UOM, SUM(l.input_qty) - COALESCE(MAX(%1), 0) AS Reqd_Qty,"
                                       " CAST(NULL AS TEXT) AS Pallet, CAST(NULL AS TEXT) AS Packed_Qty"
                                       " FROM sales_order_line l JOIN sales_order h ON h.client = l.client"
                                       " AND h.sales_order = l.sales_order"
                                       " WHERE l.client = ?1 AND l.item_no = ?2 AND h.status = 'WAITING'"
                                       " AND l.line_status = 'WAITING'"
                                       " GROUP BY h.customer, l.sales_order, l.input_uom"
                                       " HAVING SUM(l.input_qty) - COALESCE(MAX(%1), 0) > 0"
                                       " ORDER BY h.customer, l.sales_order, l.input_uom")
                            .arg(QLatin1String(received))
                            .toUtf8(),
                        {client, item});
        return;
    }
    const QString customer = key(args, 2);
    const QString order = key(args, 3);
    // An order may ask for the item in several units; the first in the order of their names is
    // answered. The received sum stays NULL here and is not turned into 0, because the answer
    // tells the two apart.
    const ResultTable need = ctx.query(
        QStringLiteral("SELECT l.input_uom AS UOM, SUM(l.input_qty) AS Qty, MAX(%1) AS received"
                       " FROM sales_order_line l JOIN sales_order h ON h.client = l.client AND h.sales_order = l.sales_order"
                       " WHERE l.client = ?1 AND l.item_no = ?2 AND h.customer = ?3 AND l.sales_order = ?4"
                       " AND l.line_status = 'WAITING' GROUP BY l.input_uom ORDER BY l.input_uom LIMIT 1")
            .arg(QLatin1String(received))
            .toUtf8(),
        {client, item, customer, order});
    // Passes the empty result on with its columns. The caller sees that there is no requirement by
    // the absence of a row.
    if (need.rows.isEmpty())
        return ctx.answer(need);
    // Takes the line created last, and of several created at the same moment the one with the
    // highest number. The item is not asked for, so the pallet may have been filled with another
    // item of the same order.
    const QVariant last = ctx.scalar("SELECT pallet_no FROM receipt_detail WHERE client = ?1 AND sales_order = ?2"
                                     " AND pallet_no IS NOT NULL ORDER BY created_at DESC, line_no DESC LIMIT 1",
                                     {client, order});
    const QString stored = last.toString();
    // Takes the suffix off the stored number. A stored text no longer than the suffix holds no
    // number and is answered as NULL, the same as when the order has no line yet.
    const QVariant shown = stored.size() > kPalletSuffix.size()
                               ? QVariant(stored.left(stored.size() - kPalletSuffix.size()))
                               : QVariant();
    const QList<QVariant>& row = need.rows.first();
    const double qty = row.value(1).toDouble();
    // Three outcomes: NULL while nothing has been received, the remainder when some has, and 0
    // when more came than was ordered. With 50 ordered, 20 received gives 30 and 60 received gives
    // 0, not -10.
    const QVariant left = row.value(2).isNull() ? QVariant() : QVariant(std::max(0.0, qty - row.value(2).toDouble()));
    ctx.answerRow({{QStringLiteral("UOM"), row.value(0)}, {QStringLiteral("Qty"), qty},
                   {QStringLiteral("stock_qty"), left}, {QStringLiteral("last_pallet"), shown}});
}

// ---- advance shipping notices ------------------------------------------------------------

// receipt_asn_get (client, receipt [, line]): the notice's lines as the grid layout
// "RCASN01" shows them, or one line.
void receipt_asn_get(Context& ctx, const Args& args)
{
    // Null or blank chooses the list with the item's description. The single-line form below it
    // gives more fields for the entry screen and leaves the description out.
    if (args.isNull(2) || key(args, 2).isEmpty())
        return ctx.answerQuery(
            "SELECT a.line_no AS Line_No, a.item_no AS Item_No, p.description AS Description, a.uom AS UOM,"
            " a.qty AS Qty, a.grade AS Grade, a.client_po_no AS PO_No, a.lot_no AS Lot_No,"
            " a.expiry_date AS Expiry_Date, a.status AS Status"
            " FROM receipt_asn_detail a LEFT JOIN product p ON p.client = a.client AND p.item = a.item_no"
            " WHERE a.client = ?1 AND a.receipt_no = ?2 ORDER BY a.line_no",
            {key(args, 0), key(args, 1)});
    ctx.answerQuery(
        "SELECT line_no AS Line_No, item_no, uom AS UOM, qty AS Qty, grade AS Grade, lot_no AS Lot_No,"
        " batch_no AS Batch_No, owner AS Owner, expiry_date, prod_date AS Prod_Date, item_size AS Item_Size,"
        " item_color AS Item_Color, item_class AS Item_Class, supplier AS Supplier, origin_country,"
        " ppq_packing AS PPQ_Packing, ppq_qty, currency AS Currency, unit_cost, status AS Status, client_po_no,"
        " line_remark FROM receipt_asn_detail WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
        {key(args, 0), key(args, 1), args.integer(2)});
}

// The notice's status, locked; empty when there is none.
QString lockedNoticeStatus(Context& ctx, const QString& client, const QString& receipt)
{
    // Differs from lockedReceiptStatus by the notice flag: a plain receipt of the same number
    // reads as not found. The flag outlasts the release, so a released notice still gives its
    // status, and the procedures below can name it in their refusals.
    const ResultTable rows = ctx.query("SELECT status FROM receipt_header WHERE client = ?1 AND receipt_no = ?2"
                                       " AND asn_flag = 'Y'"
                                           + ctx.forUpdate(),
                                       {client, receipt});
    return rows.rows.isEmpty() ? QString() : rows.rows.first().value(0).toString();
}

// receipt_asn_update (client, receipt, line, po, item, uom, qty, currency, unit cost, grade,
// lot, batch, supplier, owner, expiry, production, size, colour, class, country, packing,
// packing qty, NULL, remark, user): a notice's line, new when no line is given.
void receipt_asn_update(Context& ctx, const Args& args)
{
    // Follows the same pattern as a receipt line: header, item, unit, quantity, then the stored
    // line. No pallet or location is asked for, as a notice says what will come and not where it
    // goes.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString item = key(args, 4);
    const QString uom = key(args, 5);
    const QString status = lockedNoticeStatus(ctx, client, receipt);
    if (status.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please save the ASN header first."), receipt);
    if (status != kAsnEntry)
        return ctx.answerStatus(-1, QStringLiteral("ASN %1 is %2.").arg(receipt, status),
                                QStringLiteral("Lines can be changed only in ASN ENTRY."));
    const ResultTable product = ctx.query("SELECT status FROM product WHERE client = ?1 AND item = ?2", {client, item});
    if (item.isEmpty() || product.rows.isEmpty() || product.rows.first().value(0).toString() != u"ACTIVE")
        return ctx.answerStatus(-1, QStringLiteral("Invalid / Inactive Product ID."), item);
    if (!anyRow(ctx, "SELECT 1 FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3", {client, item, uom}))
        return ctx.answerStatus(-1, QStringLiteral("Invalid UOM \"%1\".").arg(uom),
                                QStringLiteral("Please choose one of the item's units."));
    const QVariant qty = numberOrNull(ctx, args, 6, QStringLiteral("Quantity"));
    // A quantity left out and one of 0 or less get the same answer. The null test comes first so
    // that the conversion to a number is not relied on for a missing value.
    if (qty.isNull() || !(qty.toDouble() > 0))
        return ctx.answerStatus(-1, QStringLiteral("Please specify a quantity above 0."));
    qint64 line = args.isNull(2) ? 0 : args.integer(2);
    // A line number that was sent has to exist already. Without this test the upsert below would
    // create a line under a number the caller made up.
    if (line > 0 && !anyRow(ctx, "SELECT 1 FROM receipt_asn_detail WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                            {client, receipt, line}))
        return ctx.answerStatus(-1, QStringLiteral("ASN %1 has no line %2.").arg(receipt).arg(line));
    // Numbers the lines as writeLine does, one above the highest in use, and likewise after the
    // header was read with the lock clause. Notice lines and receipt lines are numbered
    // separately.
    if (line <= 0)
        line = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM receipt_asn_detail WHERE client = ?1"
                          " AND receipt_no = ?2",
                          {client, receipt})
                   .toLongLong();
    auto text = [&](int i) { return keyOrNull(args, i); };
    // The line's status is not among the values, so a save does not touch it; receipt_asn_release
    // sets it to RELEASED for the whole notice. The arguments have other positions than those of a
    // receipt line, for instance the item is argument 4 here and 6 there.
    ctx.upsert("receipt_asn_detail", {"client", "receipt_no", "line_no"},
               {{"client", client}, {"receipt_no", receipt}, {"line_no", line}, {"client_po_no", text(3)},
                {"item_no", item}, {"uom", uom}, {"qty", qty}, {"currency", text(7)},
                {"unit_cost", numberOrNull(ctx, args, 8, QStringLiteral("Unit cost"))}, {"grade", text(9)},
                {"lot_no", text(10)}, {"batch_no", text(11)}, {"supplier", text(12)}, {"owner", text(13)},
                {"expiry_date", dateOrNull(ctx, args, 14, QStringLiteral("Expiry date"))},
                {"prod_date", dateOrNull(ctx, args, 15, QStringLiteral("Production date"))},
                {"item_size", text(16)}, {"item_color", text(17)}, {"item_class", text(18)},
                {"origin_country", text(19)}, {"ppq_packing", text(20)},
                {"ppq_qty", numberOrNull(ctx, args, 21, QStringLiteral("Packing quantity"))},
                {"line_remark", args.isNull(23) ? QVariant() : QVariant(args.text(23))},
                {"maker", makerOf(ctx, args, 24)}, {"updated_at", ctx.now()}});
    ctx.answerStatus(0, QString(), QString(), {{QStringLiteral("Line_No"), line}});
}

// receipt_asn_line_delete (client, receipt, line, user).
void receipt_asn_line_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString status = lockedNoticeStatus(ctx, client, receipt);
    // One comparison covers both refusals, since the empty status of a notice not found also
    // differs from ASN ENTRY; the message then tells the two apart.
    if (status != kAsnEntry)
        return ctx.answerStatus(-1, status.isEmpty() ? QStringLiteral("ASN not found.")
                                                     : QStringLiteral("ASN %1 is %2.").arg(receipt, status));
    if (args.isNull(2))
        return ctx.answerStatus(-1, QStringLiteral("Please select a line to delete."));
    // The number of rows removed shows whether the line existed, so no look-up is needed
    // beforehand.
    const qint64 removed = ctx.exec("DELETE FROM receipt_asn_detail WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                                    {client, receipt, args.integer(2)});
    if (removed == 0)
        return ctx.answerStatus(-1, QStringLiteral("ASN %1 has no line %2.").arg(receipt).arg(args.integer(2)));
    ctx.answerStatus(0, QStringLiteral("Line %1 deleted.").arg(args.integer(2)));
}

// receipt_asn_release (client, receipt, user): a notice with lines becomes receivable: the
// receipt goes to DATA ENTRY, where the receipt screen receives it.
void receipt_asn_release(Context& ctx, const Args& args)
{
    // Changes statuses and copies nothing: the notice's lines stay in receipt_asn_detail, and
    // receipt lines are entered as the goods come in. item_validate_asn compares them with the
    // notice.
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString status = lockedNoticeStatus(ctx, client, receipt);
    // The status read is sent back with each refusal, so that the screen can go on showing it;
    // after a success the new status is sent in its place. It is NULL when there is no such
    // notice.
    const Columns keep{{QStringLiteral("Status"), status.isEmpty() ? QVariant() : QVariant(status)}};
    if (status.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("ASN not found."), receipt, keep);
    if (status != kAsnEntry)
        return ctx.answerStatus(-1, QStringLiteral("ASN %1 is %2 already.").arg(receipt, status), QString(), keep);
    // A notice without lines would let no item in, as item_validate_asn accepts just the items the
    // notice names.
    if (!anyRow(ctx, "SELECT 1 FROM receipt_asn_detail WHERE client = ?1 AND receipt_no = ?2", {client, receipt}))
        return ctx.answerStatus(-1, QStringLiteral("ASN %1 has no lines.").arg(receipt),
                                QStringLiteral("Please enter its lines first."), keep);
    ctx.exec("UPDATE receipt_asn_detail SET status = 'RELEASED' WHERE client = ?1 AND receipt_no = ?2", {client, receipt});
    ctx.exec("UPDATE receipt_header SET status = 'DATA ENTRY', maker = ?3, last_update = ?4"
             " WHERE client = ?1 AND receipt_no = ?2",
             {client, receipt, makerOf(ctx, args, 2), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("ASN %1 released to the warehouse.").arg(receipt),
                     QStringLiteral("It can now be received."), {{QStringLiteral("Status"), kDataEntry}});
}

// get_poline_qty (client, po, item, owner): the purchase order's lines of the item (of the
// owner when one is given) with their price.
void get_poline_qty(Context& ctx, const Args& args)
{
    // An order can have the item on several lines with different prices, and each comes back as a
    // row in line order. Without an owner ?4 is NULL and the condition falls away.
    ctx.answerQuery("SELECT currency AS Currency, unit_cost, owner AS Owner, qty, qty_received"
                    " FROM purchase_order_line WHERE client = ?1 AND order_no = ?2 AND item = ?3"
                    " AND (?4 IS NULL OR owner = ?4) ORDER BY line_no",
                    {key(args, 0), key(args, 1), key(args, 2), keyOrNull(args, 3)});
}

// ---- header reads -------------------------------------------------------------------------

// "RECEIPT" look-up: 1 client, 2 receipt pattern, 3 status, 4 the reversal tool's tab
// key, 5 document reference pattern. Receipts of the status, or every one when blank;
// from the reversal tool's receipt tab ("S"), whatever the status asked, the receipts
// whose check-in its reversal takes back.
void popupReceipt(Context& ctx, const Args& args)
{
    // The tab key decides which list is given. In the reversal tool's case the status argument is
    // not used at all, since the condition kCheckInRevertible makes the choice.
    const bool reversal = key(args, 4).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    // The part both lists share, with parameters ?1 to ?3. The document reference is argument 5
    // but parameter ?3, so that the status can be ?4 and be left out of the reversal query, which
    // binds three values.
    const QByteArray select
        = "SELECT r.receipt_no AS Receipt, r.receipt_date AS Receipt_Date, r.reference_no AS Reference,"
          " r.status AS Status, r.receipt_type AS Receipt_Type, r.supplier AS Supplier FROM receipt_header r"
          " WHERE r.client = ?1 AND (?2 IS NULL OR r.receipt_no LIKE ?2) AND (?3 IS NULL OR r.reference_no LIKE ?3)";
    if (reversal) {
        ctx.answer(capped(ctx.query(select + " AND " + kCheckInRevertible + " ORDER BY r.receipt_no DESC",
                                    {key(args, 1), prefixPattern(args, 2), prefixPattern(args, 5)})));
        return;
    }
    // "PUTAWAY" is not a status a receipt header is given here; it is spread out into WAITING and
    // CLOSED. Another word, such as DATA ENTRY, is compared as it stands, and a blank one lets all
    // statuses through.
    ctx.answer(capped(ctx.query(
        select
            // "PUTAWAY": the tools' word for a receipt checked in, waiting or put away.
            + " AND (?4 IS NULL OR r.status = ?4 OR (?4 = 'PUTAWAY' AND r.status IN ('WAITING', 'CLOSED')))"
              " ORDER BY r.receipt_no DESC",
        {key(args, 1), prefixPattern(args, 2), prefixPattern(args, 5), keyOrNull(args, 3)})));
}

// get_pending_so (client, customer): the customer's sales orders not yet closed, which a
// returns receipt may name.
void get_pending_so(Context& ctx, const Args& args)
{
    // Leaves out the same two statuses as the sales-order test in refuseLine, so an order chosen
    // from this list is one a receipt line of the client may name.
    ctx.answerQuery("SELECT sales_order AS Order_No FROM sales_order WHERE client = ?1 AND customer = ?2"
                    " AND status NOT IN ('CLOSED', 'CANCELLED') ORDER BY sales_order",
                    {key(args, 0), key(args, 1)});
}

// rpt_receipt (client, receipt, "LINES" / "ASN"): the receipt documents' data: the header
// beside each receipt line, or each line of the notice.
void rpt_receipt(Context& ctx, const Args& args)
{
    // The header's columns are repeated on each row, and both forms go on with the same column
    // names in the same order. The notice form gives NULL for pallet and location to keep that so.
    // The lines are joined by an inner join, so a receipt without lines gives no rows and not a
    // lone header.
    const QByteArray header =
        "SELECT h.client, c.client_name, h.status, h.receipt_type, h.warehouse, h.receipt_date, h.supplier,"
        " h.reference_no, h.client_po_no, ";
    if (isWord(args, 2, "ASN"))
        return ctx.answerQuery(
            header + "a.line_no, a.item_no, p.description, NULL AS pallet, NULL AS location, a.qty, a.uom, a.grade,"
                " a.lot_no, a.expiry_date, a.unit_cost, a.status AS line_status"
                " FROM receipt_header h JOIN client c ON c.client = h.client"
                " JOIN receipt_asn_detail a ON a.client = h.client AND a.receipt_no = h.receipt_no"
                " LEFT JOIN product p ON p.client = a.client AND p.item = a.item_no"
                " WHERE h.client = ?1 AND h.receipt_no = ?2 ORDER BY a.line_no",
            {key(args, 0), key(args, 1)});
    ctx.answerQuery(
        header + "d.line_no, d.item_no, p.description,"
            " " + shownPalletColumn("d.pallet_no", "pallet") + ","
            " d.location, d.input_qty AS qty, d.input_uom AS uom, d.grade, d.lot_no, d.expiry_date, d.unit_cost,"
            " d.status AS line_status"
            " FROM receipt_header h JOIN client c ON c.client = h.client"
            " JOIN receipt_detail d ON d.client = h.client AND d.receipt_no = h.receipt_no"
            " LEFT JOIN product p ON p.client = d.client AND p.item = d.item_no"
            " WHERE h.client = ?1 AND h.receipt_no = ?2 ORDER BY d.line_no",
        {key(args, 0), key(args, 1)});
}

// ---- demo rows ----------------------------------------------------------------------------

void demoReceiving(Context& ctx, const InstallationOptions&)
{
    // The columns of each layout follow the order of the query that fills it: "RCD2" that of
    // gridbox_receipt_detail_get, "RCSO" that of the list in item_so_requirement. "RCASN01" covers
    // the first seven columns of receipt_asn_get.
    addGridLayout(ctx, QStringLiteral("RCD2"),
                  {{"Line", 5, "R"}, {"Product ID", 12, "L"}, {"Description", 22, "L"}, {"Pallet", 11, "L"},
                   {"Location", 11, "L"}, {"Qty", 8, "R"}, {"UOM", 6, "C"}, {"Grade", 6, "C"}, {"Lot No", 10, "L"},
                   {"Expiry", 10, "C"}, {"PO", 11, "L"}, {"Status", 10, "C"}});
    // The notice page's grids (the costing page's is receipt_costing.cpp's).
    addGridLayout(ctx, QStringLiteral("RCSO"),
                  {{"Customer", 10, "L"}, {"Sales Order", 12, "L"}, {"UOM", 6, "C"}, {"Reqd Qty", 8, "R"},
                   {"Pallet", 11, "L"}, {"Packed Qty", 10, "R"}});
    addGridLayout(ctx, QStringLiteral("RCASN01"),
                  {{"Line", 5, "R"}, {"Product ID", 12, "L"}, {"Description", 22, "L"}, {"UOM", 6, "C"},
                   {"Qty", 8, "R"}, {"Grade", 6, "C"}, {"PO", 11, "L"}});
    // update_receipt_master refuses a type that is not in this table under the category RECEIPT,
    // so at least one of these rows must be there before a receipt can be saved. The code MANUAL
    // has a meaning in that procedure: it forces the manual road.
    addRowsIfMissing(ctx, QStringLiteral("order_type"), {"category", "order_type"},
                     {"category", "order_type", "description"},
                     {{"RECEIPT", "NORMAL", "Normal receipt"}, {"RECEIPT", "RETURNS", "Customer returns"},
                      {"RECEIPT", "MANUAL", "Manual put-away receipt"},
                      {"RECEIPT", "XDOCK-D", "Cross-dock to despatch"},
                      {"RECEIPT", "XDOCK-B", "Cross-dock break bulk"}});
    // RECEIPT_STAGING_LOCATION is the one receipt_checkin reads. It takes effect just when the
    // place is an available location of a STAGING zone in the receipt's warehouse; otherwise the
    // first such location by name is used.
    addRowsIfMissing(ctx, QStringLiteral("system_config"), {"cfg_code"}, {"cfg_code", "cfg_description", "cfg_value"},
                     {{"RcptCLEAR4ITEM", "Clear the whole line entry after a receipt line", "N"},
                      {"RCVDDATECHANGE", "Receipt date changes need approval", "N"},
                      {"LOCATIONPALLET", "Receipt pallet ids from warehouse and location", "N"},
                      {"prtCHECKLIST", "Print the check list after a new receipt", "N"},
                      {"prtGRN", "Print the goods-received note after check-in", "N"},
                      {"DEFAULT_LOCATION_ASSIGN", "Default location assignment of receipts", "SYSTEM"},
                      {"RECEIPT_STAGING_LOCATION", "Where checked-in pallets wait for put-away", "RECV-01"}});
    // Pallet labels: the method (DIRECT, FILEPRINT, anything else the GRN label report),
    // the label printer of DIRECT, the program FILEPRINT hands the label file to (blank:
    // the script shipped with the program), and DEMO's label printer for FILEPRINT.
    addRowsIfMissing(ctx, QStringLiteral("system_config"), {"cfg_code"}, {"cfg_code", "cfg_description", "cfg_value"},
                     {{"PRINT_LABEL_METHOD", "How pallet labels print: DIRECT, FILEPRINT or the report", ""},
                      {"PRINT_LABEL_PRINTER", "Label printer of the DIRECT method", "LABEL"},
                      {"PRINTFILE_COMMAND", "Program that sends a label file to a printer", ""}});
    addRowsIfMissing(ctx, QStringLiteral("client_parameter"), {"client", "customer", "param_group", "param_code"},
                     {"client", "customer", "param_group", "param_code", "param_desc", "param_value"},
                     {{"DEMO", "", "CLT_REPORT_FLAG", "FILEPRINT_PRINTER", "Label printer of label files", "LABEL"}});
    // A product received with its serial numbers ("T"): Serial No counts the line.
    addRowsIfMissing(ctx, QStringLiteral("product"), {"client", "item"},
                     {"client", "item", "description", "base_uom", "unit_price", "product_group", "lot_flag",
                      "expiry_flag", "serial_flag", "default_grade", "created_at", "created_by"},
                     {{"DEMO", "ITEM007", "Handheld Barcode Scanner", "EA", 450.0, "GENERAL", "N", "N", "T", "A",
                       ctx.now(), "SYSTEM"}});
    // The PALLET row is what receipt_item_udf splits by. With 100 EA to a pallet, 250 EA of this
    // item received become three pallets of 100, 100 and 50.
    addRowsIfMissing(ctx, QStringLiteral("product_uom"), {"client", "item", "uom"},
                     {"client", "item", "uom", "qty_per_uom", "seq"},
                     {{"DEMO", "ITEM007", "EA", 1, 1}, {"DEMO", "ITEM007", "PALLET", 100, 3}});
    // The purchase-order lines pop-up.
    addGridLayout(ctx, QStringLiteral("QUERYPO"),
                  {{"Line", 5, "R"}, {"Product ID", 12, "L"}, {"UOM", 6, "C"}, {"Outstanding", 12, "R"},
                   {"Grade", 6, "C"}, {"Lot No", 10, "L"}, {"Batch No", 10, "L"}, {"Expiry", 10, "C"},
                   {"Prod Date", 12, "C"}, {"Ordered", 8, "R"}, {"Received", 8, "R"}, {"Description", 24, "L"}});
    // The receipt documents: system reports, so that a client without a template of its
    // own prints the system's.
    const QDateTime now = ctx.now();
    struct Report {
        const char* name;
        const char* file;
        const char* description;
    };
    const Report reports[] = {
        {"REPORT_TEMPLATE_CHECKLIST", "ReceiptCheckList.rpt", "Check list of a receipt in entry."},
        {"REPORT_TEMPLATE_GRN", "GoodsReceivedNote.rpt", "Goods-received note of a receipt."},
        {"SYSRPT - ASN ADVICE", "ASNAdvice.rpt", "Lines of an advance shipping notice."},
        {"SYSRPT - GOODS RECEIPT NOTE (COSTING)", "GoodsReceiptNoteCosting.rpt", "Goods-received note with costs."},
        {"REPORT_TEMPLATE_GRN_LABEL", "GRNLabel.rpt", "Pallet labels of a receipt."},
    };
    // The report name is the key, so the rows are added one at a time and a report already set up
    // does not hold back the others.
    for (const Report& r : reports)
        addRowsIfMissing(ctx, QStringLiteral("system_report"), {QStringLiteral("report_name")},
                         {"report_name", "report_type", "report_group", "template_name", "report_description",
                          "dest_printer", "changed_by", "changed_at"},
                         {{r.name, "SYSTEM REPORTS", "RECEIVING", r.file, r.description, "SYSTEM", "SYSTEM", now}});
}

// The put-away screen's receipt: RC00000201 of DEMO in entry, three pallets waiting to be
// scanned away, and the two grids' layouts.
void demoPutaway(Context& ctx, const InstallationOptions&)
{
    // The pallet grid has the five columns of receipt_pallet_get in their order.
    addGridLayout(ctx, QStringLiteral("NBPUTAWAYPALLET"),
                  {{"Pallet", 11, "L"}, {"Location", 11, "L"}, {"Volume", 8, "R"}, {"Weight", 8, "R"},
                   {"Status", 10, "C"}});
    addGridLayout(ctx, QStringLiteral("NBPUTAWAYLINE"),
                  {{"Line", 5, "R"}, {"Pallet", 11, "L"}, {"Product ID", 12, "L"}, {"UOM", 6, "C"}, {"Qty", 8, "R"},
                   {"Grade", 6, "C"}, {"Lot No", 10, "L"}, {"Batch No", 10, "L"}, {"Volume", 8, "R"},
                   {"Weight", 8, "R"}, {"Location", 11, "L"}, {"Status", 10, "C"}, {"Description", 22, "L"}});
    const QDateTime now = ctx.now();
    // Created in DATA ENTRY with SYSTEM assignment, so the demo lines below are allowed to stand
    // without a location until they are scanned away.
    addRowsIfMissing(ctx, QStringLiteral("receipt_header"), {"client", "receipt_no"},
                     {"client", "receipt_no", "status", "receipt_type", "loc_assign_flag", "warehouse", "supplier",
                      "reference_no", "receipt_date", "created_at", "maker"},
                     {{"DEMO", "RC00000201", kDataEntry, "NORMAL", "SYSTEM", "WH01", "SUP01", "INV-20201", now.date(), now,
                       "SYSTEM"}});
    // Four lines on three pallets, the first pallet with two items on it. receipt_checkin would
    // make four tasks of them, one for each pallet and item. The measures are in millimetres,
    // which receipt_pallet_get expects, and input and base quantity agree because the unit is EA.
    addRowsIfMissing(ctx, QStringLiteral("receipt_detail"), {"client", "receipt_no", "line_no"},
                     {"client", "receipt_no", "line_no", "pallet_no", "item_no", "input_uom", "input_qty", "base_qty",
                      "grade", "lot_no", "expiry_date", "width", "depth", "height", "weight", "status", "created_at"},
                     {{"DEMO", "RC00000201", 1, "P000002010", "ITEM001", "EA", 120, 120, "A", "LOT2607",
                       QDate(2028, 7, 31), 500, 400, 250, 0.5, kWaiting, now},
                      {"DEMO", "RC00000201", 2, "P000002010", "ITEM003", "EA", 60, 60, "A", QVariant(), QVariant(),
                       300, 200, 150, 0.8, kWaiting, now},
                      {"DEMO", "RC00000201", 3, "P000002020", "ITEM003", "EA", 200, 200, "A", QVariant(), QVariant(),
                       300, 200, 150, 0.8, kWaiting, now},
                      {"DEMO", "RC00000201", 4, "P000002030", "ITEM001", "EA", 240, 240, "A", "LOT2607",
                       QDate(2028, 7, 31), 500, 400, 250, 0.5, kWaiting, now}});
}

} // namespace

// Makes the procedures above known under the names they are called by. The number in actor() is
// the place of the user among the arguments, counted from 1, while the code counts from 0:
// actor(26) belongs to makerOf(ctx, args, 25) in update_receipt_master. Moving the user argument
// means changing both.
void registerReceiving()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("get_receipt_master"), get_receipt_master, read, signedOn());
    registerProcedure(QStringLiteral("update_receipt_master"), update_receipt_master, Access::Write, actor(26));
    registerProcedure(QStringLiteral("delete_receipt"), delete_receipt, Access::Write, actor(3));
    // The one registration here with a level added to the actor, for the procedure that removes a
    // receipt for good.
    registerProcedure(QStringLiteral("sql_nullify_receipt"), sql_nullify_receipt, Access::Write, actor(1).level(50));
    registerProcedure(QStringLiteral("delete_receipt_line"), delete_receipt_line, Access::Write, actor(4));
    registerProcedure(QStringLiteral("receipt_udf_update"), receipt_udf_update, Access::Write, actor(9));
    registerProcedure(QStringLiteral("pallet_stock_movements_update"), pallet_stock_movements_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("get_receipt_detail"), get_receipt_detail, read, signedOn());
    registerProcedure(QStringLiteral("gridbox_receipt_detail_get"), gridbox_receipt_detail_get, read, signedOn());
    registerProcedure(QStringLiteral("receipt_line_check"), receipt_line_check, read, signedOn());
    registerProcedure(QStringLiteral("receipt_completed_check"), receipt_completed_check, read, signedOn());
    registerProcedure(QStringLiteral("get_packing_qty"), get_packing_qty, read, signedOn());
    registerProcedure(QStringLiteral("receipt_asn_item_get"), receipt_asn_item_get, read, actor(4));
    registerProcedure(QStringLiteral("item_validate_asn"), item_validate_asn, read, actor(4));
    registerProcedure(QStringLiteral("update_receipt_detail_udf"), update_receipt_detail_udf, Access::Write, actor(37));
    // convert_po2receipt calls this procedure by its registered name, so a new name here has to be
    // carried over there, or taking lines from a purchase order fails while it runs.
    registerProcedure(QStringLiteral("receipt_item_udf"), receipt_item_udf, Access::Write, actor(37));
    registerProcedure(QStringLiteral("pallet_location_change_update"), pallet_location_change_update, Access::Write, signedOn());
    registerProcedure(QStringLiteral("receipt_checkin_batch_5"), receipt_checkin_batch_5, Access::Write, actor(1));
    registerProcedure(QStringLiteral("receipt_manual_putaway"), receipt_manual_putaway, Access::Write, actor(5));
    registerProcedure(QStringLiteral("receipt_checkin"), receipt_checkin, Access::Write, actor(3));
    registerProcedure(QStringLiteral("receipt_xdock_processing"), receipt_xdock_processing, Access::Write, actor(1));
    registerProcedure(QStringLiteral("get_pending_so"), get_pending_so, read, signedOn());
    registerProcedure(QStringLiteral("item_so_requirement"), item_so_requirement, read, signedOn());
    registerProcedure(QStringLiteral("item_attribute_control_get"), item_attribute_control_get, read, signedOn());
    registerProcedure(QStringLiteral("receipt_detail_attribute_get"), receipt_detail_attribute_get, read, signedOn());
    registerProcedure(QStringLiteral("receipt_asn_get"), receipt_asn_get, read, signedOn());
    registerProcedure(QStringLiteral("receipt_asn_update"), receipt_asn_update, Access::Write, actor(25));
    registerProcedure(QStringLiteral("receipt_asn_line_delete"), receipt_asn_line_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("receipt_asn_release"), receipt_asn_release, Access::Write, actor(3));
    registerProcedure(QStringLiteral("get_poline_qty"), get_poline_qty, read, signedOn());
    registerProcedure(QStringLiteral("rpt_receipt"), rpt_receipt, read, signedOn());
    registerProcedure(QStringLiteral("receipt_pallet_get"), receipt_pallet_get, read, signedOn());
    registerProcedure(QStringLiteral("receipt_pallet_location_update"), receipt_pallet_location_update, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("convert_po2receipt"), convert_po2receipt, Access::Write, actor(4));
    registerProcedure(QStringLiteral("barcode_receipt_get"), barcode_receipt_get, read, signedOn());
    registerPopupHelpKind(QStringLiteral("RECEIPT"), popupReceipt);
    // The scanning and the costing of receipts register their own procedures; calling them from
    // here means that a single call sets up all of receiving.
    registerReceiptScans();
    registerReceiptCosting();
    registerInitStep(QStringLiteral("receiving"), demoReceiving);
    registerInitStep(QStringLiteral("scanned put-away"), demoPutaway);
}

} // namespace server::procedures
