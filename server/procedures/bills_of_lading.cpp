// Procedures of ocean bills of lading: the bill's header (read, save, delete, close and
// reopen), its goods and freight-charge lines, the "BILLLADING" look-up kind, the
// customer of a sales order (`sales_order_info_get`) and the bill's document data; with
// the demo rows of transport orders' lines and bills (points with full addresses,
// containers waiting on an advice, a bill with goods and charges, grid layouts and the
// two documents' templates).
//
// The server decides every change: a bill belongs to a client of the acting user's group
// (reads of another group's bill answer nothing), a closed bill keeps its header and
// lines until it is reopened, and reopening takes an access level of 40 (declared).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/ClientGroups.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

using platform::ResultTable;

// The two states that the code here gives a bill. A new bill and a reopened one get the first, a
// closed one the second, and tests against them ignore letter case. The demo bill spells "DATA
// ENTRY" out in its own row, so a changed text has to be changed there too, as well as in bills
// already stored.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kClosed = QStringLiteral("CLOSED");

// The stored bill's client and status, its row locked until the call ends; empty when
// there is no such bill or it is another group's.
struct Bill {
    // Tells a missing bill from one whose status is blank: both leave `status` empty, so callers
    // test this flag before they look at the status.
    bool found = false;
    QString client;
    QString status;
};

Bill lockBill(Context& ctx, const QString& number)
{
    Bill b;
    // The number given to `groupClause` is the placeholder that its condition uses, so it must
    // match the place of `groupFilter(ctx)` in the bound list: 2 here, 3 where a client filter
    // comes before it. The locking text goes last because it has to follow the whole WHERE clause.
    const ResultTable rows = ctx.query("SELECT client, status FROM bill_lading b WHERE bl_no = ?1"
                                           + groupClause("b.client", 2) + ctx.forUpdate(),
                                       {number, groupFilter(ctx)});
    if (rows.rows.isEmpty())
        return b;
    b.found = true;
    // Values are read by position, in the order of the SELECT list: client, then status.
    b.client = rows.rows.first().value(0).toString();
    b.status = rows.rows.first().value(1).toString();
    return b;
}

bool isClosed(const Bill& b)
{
    // Only "CLOSED" in any letter case counts as closed. A blank or unknown status leaves the bill
    // open to changes, while closing it asks for exactly "DATA ENTRY".
    return b.status.compare(kClosed, Qt::CaseInsensitive) == 0;
}

// The refusal of a change to a bill that is missing or closed; true when refused.
bool refuseLineChange(Context& ctx, const QString& number, const Bill& b)
{
    // This test has to come first: a bill that was not found has an empty status, which `isClosed`
    // takes for open, so the change would go on against no bill at all.
    if (!b.found) {
        ctx.answerStatus(-1, QStringLiteral("Bill of lading %1 not found.").arg(number));
        return true;
    }
    if (isClosed(b)) {
        ctx.answerStatus(-1, QStringLiteral("Bill of lading %1 is closed: reopen it to change it.").arg(number));
        return true;
    }
    return false;
}

// The next line number of a bill's lines in `table`, drawn once the bill's row is locked.
qint64 nextLine(Context& ctx, const char* table, const QString& number)
{
    return ctx.scalar(QByteArray("SELECT COALESCE(MAX(line_no), 0) + 1 FROM ") + table + " WHERE bl_no = ?1", {number})
        .toLongLong();
}

// A line key argument: 0 for a new line (blank), -1 for one that is no number.
qint64 lineKey(const Args& args, int i)
{
    // Examples: blank gives 0, "7" gives 7, and "abc", "0" and "-3" all give -1. A typed zero is
    // thus not mistaken for the request for a new line.
    const QString text = key(args, i);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && n > 0 ? n : -1;
}

// ---- header ------------------------------------------------------------------------------

// bill_lading_master_get (number, client): the bill, the client a filter when given.
void bill_lading_master_get(Context& ctx, const Args& args)
{
    // A blank client is bound as null, which makes the first half of the OR true and switches that
    // filter off. Both uses of ?2 read the same bound value, so the group filter is the third one.
    ctx.answerQuery("SELECT b.bl_no, b.status AS Status, b.client AS Client, b.sales_order, b.consignee,"
                    " b.client_address, b.consignee_address, b.notify_party, b.pre_carriage, b.place_receipt,"
                    " b.vessel AS VESSEL, b.port_loading, b.port_discharge, b.place_delivery, b.freight_payable,"
                    " b.no_of_bl, b.delivery_agent_dest, b.shipped_on_board, b.place_of_issue, b.date_of_issue,"
                    " b.on_behalf_carrier FROM bill_lading b WHERE b.bl_no = ?1 AND (?2 IS NULL OR b.client = ?2)"
                        + groupClause("b.client", 3),
                    {key(args, 0), keyOrNull(args, 1), groupFilter(ctx)});
}

// bill_lading_master_update (number, client, shipper address, consignee, consignee
// address, notify party, pre-carriage, place of receipt, vessel, port of loading, port of
// discharge, place of delivery, freight payable at, number of originals, delivery agent,
// shipped on board, place of issue, date of issue, signed on behalf, sales order, user):
// creates the bill in "DATA ENTRY" or amends it while it is not closed.
void bill_lading_master_update(Context& ctx, const Args& args)
{
    // The client, consignee and sales order are checked before the stored bill is read and locked.
    // After that the bill is either amended or inserted from one shared list of values.
    const QString number = key(args, 0);
    const QString client = key(args, 1);
    if (number.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the Bill of Lading number."));
        return;
    }
    // The group is tested on the client alone. That is enough for the rest: the consignee and the
    // order are looked up under this client, and a stored bill has to belong to it.
    const QVariant group = groupFilter(ctx);
    if (client.isEmpty()
        || !anyRow(ctx, "SELECT 1 FROM client c WHERE c.client = ?1" + groupClause("c.client", 2), {client, group})) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Client Code."), QStringLiteral("Choose one of your clients."));
        return;
    }
    // The consignee is optional, but one that is given must be a customer of this client; the same
    // code under another client does not count.
    const QString consignee = key(args, 3);
    if (!consignee.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2", {client, consignee})) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Consignee."),
                         QStringLiteral("%1 is not a customer of %2.").arg(consignee, client));
        return;
    }
    // As with the consignee, blank is accepted and stored as null, while an order number given
    // must exist under this client.
    const QString salesOrder = key(args, 19);
    if (!salesOrder.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM sales_order WHERE client = ?1 AND sales_order = ?2", {client, salesOrder})) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Sales Order."),
                         QStringLiteral("%1 is not a sales order of %2.").arg(salesOrder, client));
        return;
    }
    const QVariant issued = dateOrNull(ctx, args, 17, QStringLiteral("The date of issue"));
    const QString user = makerOf(ctx, args, 20);

    // Holds what creating and amending have in common. The number, the status and the creation
    // columns are left to the two branches below, since they differ there.
    Columns values{{QStringLiteral("client"), client},
                   {QStringLiteral("sales_order"), keyOrNull(args, 19)},
                   {QStringLiteral("consignee"), keyOrNull(args, 3)}};
    // Pairs an argument's position with its column. Positions 0, 1, 3, 17, 19 and 20 are missing
    // because the number, client, consignee, date, sales order and user are read separately. A new
    // argument put in the middle shifts each position after it, here and in the reads above.
    static const std::pair<int, const char*> kTexts[] = {
        {2, "client_address"}, {4, "consignee_address"}, {5, "notify_party"}, {6, "pre_carriage"},
        {7, "place_receipt"}, {8, "vessel"}, {9, "port_loading"}, {10, "port_discharge"}, {11, "place_delivery"},
        {12, "freight_payable"}, {13, "no_of_bl"}, {14, "delivery_agent_dest"}, {15, "shipped_on_board"},
        {16, "place_of_issue"}, {18, "on_behalf_carrier"}};
    for (const auto& [at, column] : kTexts) {
        // Trimming only decides whether the text is blank. "   " is stored as null, but " Port
        // Klang" keeps its leading space, and a multi-line address keeps its line breaks and
        // indents.
        const QString text = args.isNull(at) ? QString() : args.text(at);
        values.append({QLatin1String(column), text.trimmed().isEmpty() ? QVariant() : QVariant(text)});
    }
    values.append({QStringLiteral("date_of_issue"), issued});
    values.append({QStringLiteral("changed_by"), user});
    values.append({QStringLiteral("changed_at"), ctx.now()});

    // Another group's bill under that number is not shown, yet the number is taken.
    const ResultTable stored = ctx.query("SELECT client, status FROM bill_lading WHERE bl_no = ?1" + ctx.forUpdate(),
                                         {number});
    // A row found here was read without the group filter, so the owner has to be compared before
    // anything else is said about the bill.
    if (!stored.rows.isEmpty()) {
        const QString owner = stored.rows.first().value(0).toString();
        // The refusal says that the number is taken but not by which client. Because this test
        // precedes the one for closed bills, the status of another client's bill is not given away
        // either.
        if (owner.compare(client, Qt::CaseInsensitive) != 0) {
            ctx.answerStatus(-1, QStringLiteral("Bill of lading %1 already exists for another client.").arg(number));
            return;
        }
        if (stored.rows.first().value(1).toString().compare(kClosed, Qt::CaseInsensitive) == 0) {
            ctx.answerStatus(-1, QStringLiteral("Bill of lading %1 is closed: reopen it to change it.").arg(number));
            return;
        }
        // The columns passed leave out `status`, `created_by` and `created_at`, so amending a bill
        // supplies neither a new state nor a new creator.
        ctx.upsert(QStringLiteral("bill_lading"), {QStringLiteral("bl_no")},
                   Columns{{QStringLiteral("bl_no"), number}} + values);
        ctx.answerStatus(0, QStringLiteral("Bill of lading %1 saved.").arg(number));
        return;
    }
    // The only place outside the demo rows where a bill is inserted, and so where its first status
    // and its creator are set. `changed_by` and `changed_at` come with the shared values, so a new
    // bill has them filled from the start.
    ctx.insert(QStringLiteral("bill_lading"),
               Columns{{QStringLiteral("bl_no"), number}, {QStringLiteral("status"), kDataEntry},
                       {QStringLiteral("created_by"), user}, {QStringLiteral("created_at"), ctx.now()}}
                   + values);
    ctx.answerStatus(0, QStringLiteral("Bill of lading %1 created.").arg(number));
}

// bill_lading_master_delete (number, user): the bill with its lines, while not closed.
void bill_lading_master_delete(Context& ctx, const Args& args)
{
    const QString number = key(args, 0);
    // The lock is held from this check through the deletes, so the bill cannot be closed by
    // another call in between.
    const Bill b = lockBill(ctx, number);
    if (refuseLineChange(ctx, number, b))
        return;
    // The lines go before the bill, so that no line is left pointing at a bill already removed.
    // One loop serves because the three tables name the bill in the same `bl_no` column; a further
    // table of bill lines would have to be added ahead of "bill_lading".
    for (const char* table : {"bill_lading_charge", "bill_lading_detail", "bill_lading"})
        ctx.remove(QLatin1String(table), {QStringLiteral("bl_no")}, {number});
    ctx.answerStatus(0, QStringLiteral("Bill of lading %1 deleted.").arg(number));
}

// Close and reopen: from `from` to `to`; answers the status row with `bl_status`.
void changeBillStatus(Context& ctx, const Args& args, const QString& from, const QString& to, const char* done)
{
    // The change is made only from the exact state `from`, read under the row lock, so of two
    // callers closing the same bill the second is refused with "Bill of lading BL00000001 is
    // CLOSED.". Each answer carries `bl_status`: null when no bill was found, the stored status
    // when refused, the new one when changed. The caller can thus show the state without another
    // read.
    const QString number = key(args, 0);
    const Bill b = lockBill(ctx, number);
    if (!b.found) {
        ctx.answerStatus(-1, QStringLiteral("Bill of lading %1 not found.").arg(number), QString(),
                         {{QStringLiteral("bl_status"), QVariant()}});
        return;
    }
    if (b.status.compare(from, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Bill of lading %1 is %2.").arg(number, b.status), QString(),
                         {{QStringLiteral("bl_status"), b.status}});
        return;
    }
    // The placeholders are numbered, so the bill's number is bound first although it appears last
    // in the statement.
    ctx.exec("UPDATE bill_lading SET status = ?2, changed_by = ?3, changed_at = ?4 WHERE bl_no = ?1",
             {number, to, makerOf(ctx, args, 1), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Bill of lading %1 %2.").arg(number, QLatin1String(done)), QString(),
                     {{QStringLiteral("bl_status"), to}});
}

void bill_lading_master_close(Context& ctx, const Args& args)
{
    changeBillStatus(ctx, args, kDataEntry, kClosed, "closed");
}

void bill_lading_master_unclose(Context& ctx, const Args& args)
{
    // The access level for reopening is not tested here; it is declared where the procedure is
    // registered, so a direct call from other code would not meet it.
    changeBillStatus(ctx, args, kClosed, kDataEntry, "reopened");
}

// ---- goods and charges ---------------------------------------------------------------

// bill_lading_detail_get (number): the goods lines, the line key first.
void bill_lading_detail_get(Context& ctx, const Args& args)
{
    // The join is there to give the group filter the bill's client. A bill without goods lines and
    // a bill of another group both answer with no rows.
    ctx.answerQuery("SELECT d.line_no, d.marks, d.packages, d.gross_weight, d.volume FROM bill_lading_detail d"
                    " JOIN bill_lading b ON b.bl_no = d.bl_no WHERE d.bl_no = ?1"
                        + groupClause("b.client", 2) + " ORDER BY d.line_no",
                    {key(args, 0), groupFilter(ctx)});
}

// bill_lading_detail_update (number, line, marks, packages, gross weight, volume, user).
void bill_lading_detail_update(Context& ctx, const Args& args)
{
    const QString number = key(args, 0);
    // Must come before `nextLine`, whose number is only reliable while this lock is held.
    const Bill b = lockBill(ctx, number);
    if (refuseLineChange(ctx, number, b))
        return;
    const qint64 line = lineKey(args, 1);
    // The order matters: the insert uses the column names, but the update below takes the values
    // by index, 0 to 5, for ?3 to ?8. A column added or moved here has to be moved in that
    // statement as well.
    const Columns values{{QStringLiteral("marks"), keyOrNull(args, 2)},
                         {QStringLiteral("packages"), keyOrNull(args, 3)},
                         {QStringLiteral("gross_weight"), numberOrNull(ctx, args, 4, QStringLiteral("The gross weight"))},
                         {QStringLiteral("volume"), numberOrNull(ctx, args, 5, QStringLiteral("The volume"))},
                         {QStringLiteral("changed_by"), makerOf(ctx, args, 6)},
                         {QStringLiteral("changed_at"), ctx.now()}};
    // Three outcomes: 0 adds a line, a negative key is refused without running the update, and a
    // positive key is updated, where a count of 0 rows means that the bill has no such line.
    if (line == 0) {
        ctx.insert(QStringLiteral("bill_lading_detail"),
                   Columns{{QStringLiteral("bl_no"), number},
                           {QStringLiteral("line_no"), nextLine(ctx, "bill_lading_detail", number)}}
                       + values);
    } else if (line < 0 || ctx.exec("UPDATE bill_lading_detail SET marks = ?3, packages = ?4, gross_weight = ?5,"
                                    " volume = ?6, changed_by = ?7, changed_at = ?8 WHERE bl_no = ?1 AND line_no = ?2",
                                    {number, line, values[0].second, values[1].second, values[2].second,
                                     values[3].second, values[4].second, values[5].second})
                               == 0) {
        // Quotes the argument as it was typed, not the parsed key, so "abc" is reported as "abc"
        // and not as -1.
        ctx.answerStatus(-1, QStringLiteral("Bill of lading %1 has no goods line %2.").arg(number, key(args, 1)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Goods line saved."));
}

// The delete of one line of `table`: refused without a line, or for a closed bill.
void deleteLine(Context& ctx, const Args& args, const char* table, const char* what)
{
    const QString number = key(args, 0);
    const Bill b = lockBill(ctx, number);
    if (refuseLineChange(ctx, number, b))
        return;
    const qint64 line = lineKey(args, 1);
    // Here 0 is refused along with -1, since there is no new line to delete. Both keys go into the
    // delete, so a line number that exists only on another bill removes nothing and gets the same
    // answer.
    if (line <= 0
        || ctx.remove(QLatin1String(table), {QStringLiteral("bl_no"), QStringLiteral("line_no")}, {number, line}) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Please choose the %1 line to delete.").arg(QLatin1String(what)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Line %1 deleted.").arg(line));
}

void bill_lading_detail_delete(Context& ctx, const Args& args)
{
    deleteLine(ctx, args, "bill_lading_detail", "goods");
}

// bill_lading_charge_get (number, client): the charge lines; the amount in the prepaid
// or the collect column by the line's pay mode, the other empty.
void bill_lading_charge_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT c.line_no, c.freight_charge, c.revenue_ton, c.rate, c.uom,"
                    " CASE WHEN c.pay_mode = 'P' THEN c.amount END AS prepaid,"
                    " CASE WHEN c.pay_mode = 'C' THEN c.amount END AS collect, c.pay_mode"
                    " FROM bill_lading_charge c JOIN bill_lading b ON b.bl_no = c.bl_no"
                    " WHERE c.bl_no = ?1 AND (?2 IS NULL OR b.client = ?2)"
                        + groupClause("b.client", 3) + " ORDER BY c.line_no",
                    {key(args, 0), keyOrNull(args, 1), groupFilter(ctx)});
}

// bill_lading_charge_update (number, client, line, charge, revenue tons, rate, unit,
// amount, pay mode "P" or "C", user).
void bill_lading_charge_update(Context& ctx, const Args& args)
{
    const QString number = key(args, 0);
    const Bill b = lockBill(ctx, number);
    if (refuseLineChange(ctx, number, b))
        return;
    // The client only cross-checks the request and may be blank. The group was already tested when
    // the bill was locked.
    if (!key(args, 1).isEmpty() && b.client.compare(key(args, 1), Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("Bill of lading %1 is not a bill of %2.").arg(number, key(args, 1)));
        return;
    }
    // Put in capitals before it is tested and stored, so "p" is accepted and saved as "P". With
    // any other value the amount would appear in neither column of `bill_lading_charge_get`.
    const QString mode = key(args, 8).toUpper();
    if (mode != u"P" && mode != u"C") {
        ctx.answerStatus(-1, QStringLiteral("Please choose Prepaid or Collect."));
        return;
    }
    // The description is the one text a charge line must have; the unit may be left blank and is
    // then stored as null.
    if (key(args, 3).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the freight or charge."));
        return;
    }
    const qint64 line = lineKey(args, 2);
    // The order is shared by three places: `kColumns` just below, the insert loop, and ?3 to ?10
    // of the update, where the number and the line take ?1 and ?2. The amount is stored as sent
    // and is not worked out from the tons and the rate.
    const QVariantList values{key(args, 3),
                              numberOrNull(ctx, args, 4, QStringLiteral("The revenue ton")),
                              numberOrNull(ctx, args, 5, QStringLiteral("The rate")),
                              keyOrNull(args, 6),
                              numberOrNull(ctx, args, 7, QStringLiteral("The amount")),
                              mode,
                              makerOf(ctx, args, 9),
                              ctx.now()};
    // Matched to `values` by index, so it needs a name for each value, in the same order; the loop
    // below runs to the length of `values`, not of this array.
    static const char* const kColumns[] = {"freight_charge", "revenue_ton", "rate", "uom", "amount",
                                           "pay_mode", "changed_by", "changed_at"};
    // Follows the same three-way choice as the goods lines: 0 inserts, a negative key is refused
    // without an update, and an update that hits no row means an unknown line.
    if (line == 0) {
        Columns row{{QStringLiteral("bl_no"), number},
                    {QStringLiteral("line_no"), nextLine(ctx, "bill_lading_charge", number)}};
        for (int i = 0; i < values.size(); ++i)
            row.append({QLatin1String(kColumns[i]), values[i]});
        ctx.insert(QStringLiteral("bill_lading_charge"), row);
    } else if (line < 0 || ctx.exec("UPDATE bill_lading_charge SET freight_charge = ?3, revenue_ton = ?4, rate = ?5,"
                                    " uom = ?6, amount = ?7, pay_mode = ?8, changed_by = ?9, changed_at = ?10"
                                    " WHERE bl_no = ?1 AND line_no = ?2",
                                    QVariantList{number, line} + values)
                               == 0) {
        ctx.answerStatus(-1, QStringLiteral("Bill of lading %1 has no charge line %2.").arg(number, key(args, 2)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Charge line saved."));
}

void bill_lading_charge_delete(Context& ctx, const Args& args)
{
    deleteLine(ctx, args, "bill_lading_charge", "charge");
}

// sales_order_info_get (client, sales order): the order's customer.
void sales_order_info_get(Context& ctx, const Args& args)
{
    // The client is a required part of the key here, not an optional filter, because orders are
    // looked up per client. An unknown order and one of another group both answer with no row.
    ctx.answerQuery("SELECT s.sales_order, s.customer AS Customer, s.status AS Status FROM sales_order s"
                    " WHERE s.client = ?1 AND s.sales_order = ?2" + groupClause("s.client", 3),
                    {key(args, 0), key(args, 1), groupFilter(ctx)});
}

// "BILLLADING" look-up: 1 the number typed so far, 2 the client (every client of the
// group when blank).
void popupBillLading(Context& ctx, const Args& args)
{
    // Nothing typed gives a null pattern and so no filter on the number. Argument 0 is not read
    // here. The six columns are in the order of the "BILLLADING" grid layout below, so a change to
    // one needs the same change in the other.
    ctx.answer(capped(ctx.query("SELECT b.bl_no AS \"Bill of Lading\", b.client AS Client, b.status AS Status,"
                                " b.consignee AS Consignee, b.vessel AS Vessel, b.date_of_issue FROM bill_lading b"
                                " WHERE (?1 IS NULL OR b.bl_no LIKE ?1) AND (?2 IS NULL OR b.client = ?2)"
                                    + groupClause("b.client", 3) + " ORDER BY b.bl_no",
                                {prefixPattern(args, 1), keyOrNull(args, 2), groupFilter(ctx)})));
}

// rpt_bill_lading (number, original flag "Y" or "N"): the document's data, one row per
// goods line, with the copy's title.
void rpt_bill_lading(Context& ctx, const Args& args)
{
    // The LEFT JOIN keeps a bill without goods on the document as one row with empty goods
    // columns; with three goods lines the header is repeated on three rows. Any flag other than
    // "Y" or "y", a blank one included, gives the title COPY. The status is not tested, so open
    // and closed bills can both be printed.
    ctx.answerQuery("SELECT b.bl_no, b.client, b.client_address, b.consignee_address, b.notify_party,"
                    " b.pre_carriage, b.place_receipt, b.vessel, b.port_loading, b.port_discharge,"
                    " b.place_delivery, b.freight_payable, b.no_of_bl, b.place_of_issue, b.date_of_issue,"
                    " b.on_behalf_carrier, CASE WHEN ?2 = 'Y' THEN 'ORIGINAL' ELSE 'COPY' END AS copy_title,"
                    " d.line_no, d.marks, d.packages, d.gross_weight, d.volume"
                    " FROM bill_lading b LEFT JOIN bill_lading_detail d ON d.bl_no = b.bl_no"
                    " WHERE b.bl_no = ?1" + groupClause("b.client", 3) + " ORDER BY d.line_no",
                    {key(args, 0), key(args, 1).toUpper(), groupFilter(ctx)});
}

// ---- demo installation -------------------------------------------------------------------

void demoBillsOfLading(Context& ctx, const InstallationOptions&)
{
    // Read once, so that the demo rows share one time and the bill's date of issue agrees with it.
    const QDateTime now = ctx.now();
    const QDate today = now.date();

    // The points of DEMO with their full addresses; a second customer to deliver to.
    const QStringList pointColumns{"client", "point", "point_name", "address1", "address2", "address3", "town",
                                   "state", "country", "post_code", "phone", "contact_person", "status"};
    // Each row lists its values in the order of `pointColumns`, thirteen in each.
    const QList<QVariantList> points{
        {"DEMO", "WH01", "Main Warehouse", "1 Harbour Road", "Pulau Indah Industrial Park", "Gate 2", "Port Klang",
         "Selangor", "MY", "42000", "+60 3 3101 0000", "Ahmad", "ACTIVE"},
        {"DEMO", "CUST01", "Kedai Runcit Maju", "3 Jalan Pasar", "Taman Maju", "Off Jalan Pudu", "Kuala Lumpur",
         "WP Kuala Lumpur", "MY", "55100", "+60 12 111 2222", "Ali", "ACTIVE"},
        {"DEMO", "CUST02", "Pasaraya Sentosa", "45 Jalan Besar", "Seksyen 14", "Level G", "Petaling Jaya", "Selangor",
         "MY", "46100", "+60 12 333 4444", "Siti", "ACTIVE"}};
    for (const QVariantList& p : points) {
        Columns row;
        // `value(i)` gives an empty variant when a row is shorter than the column list, where
        // plain indexing would be out of range.
        for (int i = 0; i < pointColumns.size(); ++i)
            row.append({pointColumns[i], p.value(i)});
        // Written by upsert, unlike the other demo rows: a point already stored under the same
        // client and code takes these addresses, whereas the rows below are added only where
        // missing.
        ctx.upsert(QStringLiteral("tms_load_unload_point"), {QStringLiteral("client"), QStringLiteral("point")}, row);
    }

    // A waiting advice of DEMO with two containers the lines can name.
    addRowsIfMissing(ctx, QStringLiteral("shipment"), {"shipment_no"},
                     {"shipment_no", "client", "direction", "status", "warehouse", "vessel", "created_at"},
                     {{"SH-TO-0001", "DEMO", "EXPORT", "WAITING", "WH01", "MV Straits Star", now}});
    // Added after the shipment that they name. The key is the shipment with the container, so the
    // same container may appear again under another shipment.
    addRowsIfMissing(ctx, QStringLiteral("shipment_container"), {"shipment_no", "container_no"},
                     {"shipment_no", "container_no", "container_type", "seal_no", "warehouse", "maker", "last_update"},
                     {{"SH-TO-0001", "MSKU7001234", "40GP", "SL-1001", "WH01", "SYSTEM", now},
                      {"SH-TO-0001", "MSKU7005678", "20GP", "SL-1002", "WH01", "SYSTEM", now}});

    // A bill of lading of DEMO with one goods line and a prepaid and a collect charge.
    addRowsIfMissing(
        ctx, QStringLiteral("bill_lading"), {"bl_no"},
        {"bl_no", "client", "status", "sales_order", "consignee", "client_address", "consignee_address",
         "notify_party", "pre_carriage", "place_receipt", "vessel", "port_loading", "port_discharge", "place_delivery",
         "freight_payable", "no_of_bl", "delivery_agent_dest", "shipped_on_board", "place_of_issue", "date_of_issue",
         "on_behalf_carrier", "created_by", "created_at"},
        {{"BL00000001", "DEMO", "DATA ENTRY", "SO00000001", "CUST01", "Demo Trading Co\n12 Jalan Demo\nKuala Lumpur",
          "Kedai Runcit Maju\n3 Jalan Pasar\nKuala Lumpur", "Kedai Runcit Maju\n3 Jalan Pasar\nKuala Lumpur", "Truck",
          "Port Klang", "MV Straits Star V.12", "Port Klang", "Singapore", "Singapore", "Port Klang", "3",
          "Straits Agency, Singapore", "Shipped on board in apparent good order", "Port Klang", today,
          "Straits Shipping Lines", "SYSTEM", now}});
    // The marks repeat the container and seal of the first demo container as plain text; nothing
    // links the two rows. The next goods line added to this bill gets number 2.
    addRowsIfMissing(ctx, QStringLiteral("bill_lading_detail"), {"bl_no", "line_no"},
                     {"bl_no", "line_no", "marks", "packages", "gross_weight", "volume", "changed_by", "changed_at"},
                     {{"BL00000001", 1, "MSKU7001234 / SL-1001", "20 pallets of canned food", 8200, 28.5, "SYSTEM",
                       now}});
    // The amounts are written out and agree with tons times rate: 28.5 x 40 = 1140 and 1 x 150 =
    // 150. One line is prepaid and one collect, so both columns of the charge grid have a figure
    // to show.
    addRowsIfMissing(ctx, QStringLiteral("bill_lading_charge"), {"bl_no", "line_no"},
                     {"bl_no", "line_no", "freight_charge", "revenue_ton", "rate", "uom", "amount", "pay_mode",
                      "changed_by", "changed_at"},
                     {{"BL00000001", 1, "Ocean freight", 28.5, 40, "M3", 1140, "P", "SYSTEM", now},
                      {"BL00000001", 2, "Terminal handling at destination", 1, 150, "EA", 150, "C", "SYSTEM", now}});

    // The entries follow the columns of `bill_lading_detail_get` by position. The first, with
    // width 0, stands where that query returns the line key.
    addGridLayout(ctx, QStringLiteral("BILLLADGPACK"),
                  {{"-", 0, "L"}, {"Marks / Containers / Seals", 30, "L"}, {"Packages and Description", 40, "L"},
                   {"Gross Weight (Kg)", 14, "R"}, {"Volume (M3)", 12, "R"}});
    // Eight entries for the eight columns of `bill_lading_charge_get`, again with the line key
    // first at width 0. Prepaid and Collect are the two columns that the query makes from the one
    // stored amount.
    addGridLayout(ctx, QStringLiteral("BILLLADGCHRG"),
                  {{"-", 0, "L"}, {"Freight and Charges", 30, "L"}, {"Revenue Ton", 11, "R"}, {"Rate", 10, "R"},
                   {"UOM", 7, "C"}, {"Prepaid", 12, "R"}, {"Collect", 12, "R"}, {"Mode", 6, "C"}});
    addGridLayout(ctx, QStringLiteral("BILLLADING"),
                  {{"Bill of Lading", 14, "L"}, {"Client", 8, "L"}, {"Status", 11, "C"}, {"Consignee", 10, "L"},
                   {"Vessel", 20, "L"}, {"Issued", 11, "C"}});
    // Keyed by report name, so a row already stored under one of these names is not added again.
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"REPORT_TEMPLATE_TO", "SYSTEM REPORTS", "SHIPPING", "Transport Order.rpt",
                       "A transport order with its service lines.", "SYSTEM", "SYSTEM", now},
                      {"REPORT_TEMPLATE_BILLLADING", "SYSTEM REPORTS", "SHIPPING", "Bill of Lading.rpt",
                       "An ocean bill of lading, original or copy.", "SYSTEM", "SYSTEM", now}});
}

} // namespace

void registerBillsOfLading()
{
    // Reads ask for a signed-on user and leave the limits on what is seen to the group clause in
    // each query.
    registerProcedure(QStringLiteral("bill_lading_master_get"), bill_lading_master_get, Access::Read, signedOn());
    // The number given to `actor` is the user's place in the argument list counted from 1, while
    // `makerOf` counts from 0: 21 here against 20 in the update, 7 against 6 for goods and 10
    // against 9 for charges. An argument added before the user means changing both.
    registerProcedure(QStringLiteral("bill_lading_master_update"), bill_lading_master_update, Access::Write, actor(21));
    registerProcedure(QStringLiteral("bill_lading_master_delete"), bill_lading_master_delete, Access::Write, actor(2));
    registerProcedure(QStringLiteral("bill_lading_master_close"), bill_lading_master_close, Access::Write, actor(2));
    // The only registration here with a level of its own; closing a bill asks for none.
    registerProcedure(QStringLiteral("bill_lading_master_unclose"), bill_lading_master_unclose, Access::Write, actor(2).level(40));
    registerProcedure(QStringLiteral("bill_lading_detail_get"), bill_lading_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("bill_lading_detail_update"), bill_lading_detail_update, Access::Write, actor(7));
    // Both line deletes declare the user as third argument, although `deleteLine` reads only the
    // number and the line.
    registerProcedure(QStringLiteral("bill_lading_detail_delete"), bill_lading_detail_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("bill_lading_charge_get"), bill_lading_charge_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("bill_lading_charge_update"), bill_lading_charge_update, Access::Write, actor(10));
    registerProcedure(QStringLiteral("bill_lading_charge_delete"), bill_lading_charge_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("sales_order_info_get"), sales_order_info_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_bill_lading"), rpt_bill_lading, Access::Read, signedOn());
    // Registered as a look-up kind and not as a procedure, so it is reached by the kind's name and
    // its arguments follow the look-up's layout.
    registerPopupHelpKind(QStringLiteral("BILLLADING"), popupBillLading);

    registerInitStep(QStringLiteral("transport lines and bills of lading"), demoBillsOfLading);
}

} // namespace server::procedures
