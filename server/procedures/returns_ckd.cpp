// Material returns advices and knocked-down (CKD) boxes.
//
// An advice (mra_header, mra_line) is a client's authorisation for one of its customers
// to return goods: numbered from the series "MRA", kept in "DATA ENTRY" while it is
// written, "RELEASED" once a user of level 40 or more authorises it, "CLOSED" when force
// closed. CKD models arrive as cases (ckd_case) holding parts per production lot
// (ckd_case_part); robbing lines (ckd_rob) take a part of one lot for another, grouped
// under a rob reference from the series "ROB_REF".

#include "server/Installation.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace server::procedures {

namespace {

using platform::ResultTable;

// Statuses are compared with the stored text exactly, case included. The first three belong to
// advices; kOpen belongs to robbing lines. A robbing line can also stand as CANCELLED, a value
// that appears here only inside an SQL condition.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kReleased = QStringLiteral("RELEASED");
const QString kClosed = QStringLiteral("CLOSED");
const QString kOpen = QStringLiteral("OPEN");

// A number typed on a screen: blank is none; digits with thousands separators, and an
// accounting negative in brackets ("(1,234.5000)"). nullopt for anything else.
std::optional<double> typedNumber(const QString& raw, bool* blank = nullptr)
{
    // Trimming comes first, so a field of spaces counts as blank and brackets are recognised with
    // spaces around them.
    QString t = raw.trimmed();
    // A blank field and a typed 0 both return 0.0, so this flag is the only way for a caller to
    // tell them apart.
    if (blank)
        *blank = t.isEmpty();
    if (t.isEmpty())
        return 0.0;
    // "(1,234.5000)" loses its brackets, then its comma, parses as 1234.5 and returns -1234.5.
    // "()" leaves an empty text, which fails to parse and gives nullopt rather than 0.
    bool negative = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    // Commas are dropped wherever they stand, without checking groups of three, so "12,34" reads
    // as 1234. A comma is therefore never a decimal mark here.
    t.remove(u',');
    bool ok = false;
    // The C locale keeps the point as the decimal mark, whatever the regional settings of the
    // server.
    const double value = QLocale::c().toDouble(t, &ok);
    // Qt can parse words such as "inf" and "nan" successfully. A NaN would slip through callers'
    // tests such as *qty <= 0, because every comparison with it is false, so only finite values
    // leave this function.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

// ---- material returns advices ---------------------------------------------------------------

// The advice's status, locked for the rest of the call; empty when there is none.
QString lockedAdviceStatus(Context& ctx, const QString& client, const QString& reference)
{
    // The locking clause is appended to the SELECT, so the status a caller tests still holds when
    // that caller writes. Procedures that change an advice or its lines pass through this lock
    // before they write, which makes the header row the gate for the whole advice.
    const ResultTable rows =
        ctx.query("SELECT status FROM mra_header WHERE client = ?1 AND mra_ref = ?2" + ctx.forUpdate(), {client, reference});
    // A header whose status is null also reads as empty, so callers treat it like a missing one.
    return rows.rows.isEmpty() ? QString() : rows.rows.first().value(0).toString();
}

// The refusal of a change to an advice that is not in entry (or not there); empty when
// it may change. The advice's row stays locked for the rest of the call.
QString refuseUnlessInEntry(Context& ctx, const QString& client, const QString& reference)
{
    const QString status = lockedAdviceStatus(ctx, client, reference);
    // The missing advice is tested first, since an empty status also differs from DATA ENTRY and
    // would otherwise produce a message with a gap where the status belongs.
    if (status.isEmpty())
        return QStringLiteral("No record of specified MRA advice.");
    if (status != kDataEntry)
        return QStringLiteral("MRA %1 is %2 and can no longer be changed.").arg(reference, status);
    return QString();
}

// Sends the message together with the advice's status and reference as extra fields, so a caller
// gets a newly drawn reference or a changed status without a second request. A null status means
// that none was established, as when a check fails before the header is read.
void answerAdvice(Context& ctx, int status, const QString& msg, const QVariant& adviceStatus, const QVariant& reference)
{
    ctx.answerStatus(status, msg, QString(),
                     {{QStringLiteral("Status"), adviceStatus}, {QStringLiteral("mra_ref"), reference}});
}

// mra_master_get (client, NULL, reference): the advice's header.
void mra_master_get(Context& ctx, const Args& args)
{
    // The reference is the third argument; the second is not read. The left join keeps the header
    // in the answer, with a null name, when its customer has no row.
    ctx.answerQuery(
        "SELECT h.customer AS Customer, c.customer_name, h.delivery_code, h.status AS Status, h.memo_date,"
        " h.deliver_to AS DELIVER_TO, h.deliver_street, h.deliver_building, h.deliver_street3, h.deliver_town,"
        " h.deliver_state, h.deliver_country, h.deliver_postcode, h.contact_person, h.phone AS Phone,"
        " h.instruction, h.delivery_note"
        " FROM mra_header h LEFT JOIN customer c ON c.client = h.client AND c.customer = h.customer"
        " WHERE h.client = ?1 AND h.mra_ref = ?2",
        {key(args, 0), key(args, 2)});
}

// mra_detail_get (client, reference [, line]): the advice's lines, or one line.
void mra_detail_get(Context& ctx, const Args& args)
{
    const QString line = key(args, 2);
    // The number of arguments decides, not their content: two give the list, while a third asks
    // for one line even when it is blank.
    if (args.count() < 3) {
        ctx.answerQuery(
            "SELECT l.line_no AS Line_No, l.item_no, p.description AS Description, l.uom AS UOM, l.qty AS Qty,"
            " l.remark AS Remark, l.return_grade, l.currency AS Currency, l.unit_price"
            " FROM mra_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
            " WHERE l.client = ?1 AND l.mra_ref = ?2 ORDER BY l.line_no",
            {key(args, 0), key(args, 1)});
        return;
    }
    // Text that is not a number becomes -1. Lines are numbered from 1, so the query then finds
    // nothing and the caller receives an empty result instead of an error.
    bool isNumber = false;
    const qint64 number = line.toLongLong(&isNumber);
    ctx.answerQuery(
        "SELECT l.item_no, l.uom AS UOM, l.qty AS Qty, l.return_grade, p.description AS Description,"
        " l.currency AS Currency, l.unit_price, l.remark AS Remark, l.line_no AS Line_No"
        " FROM mra_line l LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE l.client = ?1 AND l.mra_ref = ?2 AND l.line_no = ?3",
        {key(args, 0), key(args, 1), isNumber ? number : -1});
}

// mra_master_update (client, reference, customer, delivery code, deliver to, street,
// building, town, country, post code, phone, contact, delivery note, user, instruction,
// street 3, state): a new advice (a blank reference draws the next of the series "MRA"),
// or the header of one still in entry.
void mra_master_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    // The reference is folded to upper case before it is looked up or stored, so "mra5" and "MRA5"
    // address the same advice in this procedure.
    QString reference = key(args, 1).toUpper();
    const QString customer = key(args, 2);
    const QString delivery = key(args, 3);
    const QString deliveryNote = key(args, 12);
    const QString user = makerOf(ctx, args, 13);
    // The lambda holds the reference by C++ reference, so a refusal returns the folded value. Its
    // uses all come before a number is drawn, and a refused new advice therefore returns a blank
    // one.
    auto refuse = [&](const QString& msg) { answerAdvice(ctx, -1, msg, QVariant(), reference); };
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuse(QStringLiteral("Invalid Client."));
    if (customer.isEmpty())
        return refuse(QStringLiteral("Please specify Customer."));
    if (!anyRow(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2", {client, customer}))
        return refuse(QStringLiteral("Customer %1 is not a customer of %2.").arg(customer, client));
    // The delivery code is optional, but when given it must belong to this customer, which is why
    // the customer is checked before it.
    if (!delivery.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM customer_delivery WHERE client = ?1 AND customer = ?2 AND delivery = ?3",
                   {client, customer, delivery}))
        return refuse(QStringLiteral("Delivery code %1 is not one of customer %2.").arg(delivery, customer));
    if (!deliveryNote.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM delivery_order WHERE client = ?1 AND delivery_order = ?2", {client, deliveryNote}))
        return refuse(QStringLiteral("Delivery Note %1 not found.").arg(deliveryNote));
    // Only a typed reference can fail here; a blank one passes and is numbered further down.
    if (reference.size() > 30)
        return refuse(QStringLiteral("MRA Reference is longer than 30 characters."));
    // Blank text is stored as null. Since an update writes the whole list below, a blank argument
    // clears the stored column, and a caller must send the full header each time, not just the
    // changed fields.
    const auto text = [&args](int i) { return key(args, i).isEmpty() ? QVariant() : QVariant(key(args, i)); };
    // The indexes follow the argument list and are not in running order by meaning: street 3 and
    // state come last, at 15 and 16, and index 13 is the user, which goes into updated_by instead
    // of a column of its own.
    Columns values{{"customer", customer},           {"delivery_code", text(3)},   {"deliver_to", text(4)},
                   {"deliver_street", text(5)},      {"deliver_building", text(6)}, {"deliver_town", text(7)},
                   {"deliver_country", text(8)},     {"deliver_postcode", text(9)}, {"phone", text(10)},
                   {"contact_person", text(11)},     {"delivery_note", text(12)},  {"instruction", text(14)},
                   {"deliver_street3", text(15)},    {"deliver_state", text(16)},  {"updated_by", user},
                   {"last_update", ctx.now()}};
    // The status stays empty in two cases: a blank reference, and a typed one that this client
    // does not have yet. Both lead to a new advice, so a typed unknown reference is created as
    // given, not refused.
    QString status;
    if (!reference.isEmpty())
        status = lockedAdviceStatus(ctx, client, reference);
    if (status.isEmpty()) {
        // The number is drawn only after the checks above, so a refused request does not reach the
        // series. The query handed over looks for the reference without a client, so a number
        // already used by another client counts as taken too. The prefix of 3 characters and 7
        // digits give 10, as in MRA0000001.
        if (reference.isEmpty())
            reference = nextSeriesNumber(ctx, QStringLiteral("MRA"), QStringLiteral("MRA"), 7,
                                         QStringLiteral("Material returns advices"),
                                         "SELECT 1 FROM mra_header WHERE mra_ref = ?1", user);
        // These columns are set at creation only. The update path leaves them out, so the memo
        // date, the maker and the creation time survive later edits.
        values += Columns{{"client", client}, {"mra_ref", reference}, {"status", kDataEntry},
                          {"memo_date", ctx.now().date()}, {"maker", user}, {"created_at", ctx.now()}};
        ctx.insert(QStringLiteral("mra_header"), values);
        return answerAdvice(ctx, 0, QStringLiteral("MRA %1 created.").arg(reference), kDataEntry, reference);
    }
    // refuseUnlessInEntry cannot serve here, because it refuses a missing advice, while in this
    // procedure a missing advice is one to create. This answer also carries the status back.
    if (status != kDataEntry)
        return answerAdvice(ctx, -1, QStringLiteral("MRA %1 is %2 and can no longer be changed.").arg(reference, status),
                            status, reference);
    // The row is known to exist and is locked by the status query above, so the upsert works as an
    // update. The key columns have to be added because the shared value list does not hold them.
    ctx.upsert(QStringLiteral("mra_header"), {QStringLiteral("client"), QStringLiteral("mra_ref")},
               values + Columns{{"client", client}, {"mra_ref", reference}});
    answerAdvice(ctx, 0, QStringLiteral("MRA %1 updated.").arg(reference), status, reference);
}

// mra_detail_update (client, reference, line, item, grade, unit, quantity, currency, unit
// price, delivery note, remark, user): a new line (blank line number) or a change of one,
// while the advice is in entry.
void mra_detail_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString reference = key(args, 1);
    const QString item = key(args, 3);
    const QString grade = key(args, 4);
    QString uom = key(args, 5);
    const QString currency = key(args, 7);
    const QString user = makerOf(ctx, args, 11);
    if (reference.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("MRA Reference not found."), QStringLiteral("Save the header first."));
    // Besides refusing released and closed advices, this holds the header's lock. Two calls adding
    // lines to the same advice thus run one after the other, which the numbering by max(line_no) +
    // 1 further down relies on.
    if (const QString refused = refuseUnlessInEntry(ctx, client, reference); !refused.isEmpty())
        return ctx.answerStatus(-1, refused);
    const ResultTable product = ctx.query("SELECT status, base_uom FROM product WHERE client = ?1 AND item = ?2",
                                          {client, item});
    // The query has already run with the blank item, if there is one; the test for a blank makes
    // sure it is refused whatever the query found.
    if (item.isEmpty() || product.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Invalid Product ID."), item);
    if (product.rows.first().value(0).toString() != u"ACTIVE")
        return ctx.answerStatus(-1, QStringLiteral("Product %1 is not active.").arg(item));
    // A blank unit falls back to the product's base unit. The base unit is then checked like a
    // typed one, so it also needs its own row in product_uom or the line is refused.
    if (uom.isEmpty())
        uom = product.rows.first().value(1).toString();
    if (!anyRow(ctx, "SELECT 1 FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3", {client, item, uom}))
        return ctx.answerStatus(-1, QStringLiteral("%1 is not a unit of %2.").arg(uom, item));
    const std::optional<double> qty = typedNumber(key(args, 6));
    // A blank quantity parses as 0 and is refused here together with zero, negative and unreadable
    // input.
    if (!qty || *qty <= 0)
        return ctx.answerStatus(-1, QStringLiteral("Invalid Quantity."), QStringLiteral("The quantity must be above 0."));
    // Blank and 0 mean different things for the price: a blank field is stored as null, a typed 0
    // as a price of zero. The flag carries that difference down to the upsert.
    bool noPrice = false;
    const std::optional<double> price = typedNumber(key(args, 8), &noPrice);
    if (!price || *price < 0)
        return ctx.answerStatus(-1, QStringLiteral("Invalid Unit Price."), QStringLiteral("The price cannot be negative."));
    // Grade and currency are optional; once given, each must be a code of its group in the
    // parameter table.
    if (!grade.isEmpty() && !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'GRADE' AND param_code = ?1", {grade}))
        return ctx.answerStatus(-1, QStringLiteral("Invalid Return Grade %1.").arg(grade));
    if (!currency.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'CURRENCY' AND param_code = ?1", {currency}))
        return ctx.answerStatus(-1, QStringLiteral("Invalid Currency %1.").arg(currency));
    qint64 line = 0;
    // A typed line number must already exist under the advice. Without this test the upsert would
    // create a line under whatever number was sent.
    if (!key(args, 2).isEmpty()) {
        bool ok = false;
        line = key(args, 2).toLongLong(&ok);
        if (!ok || !anyRow(ctx, "SELECT 1 FROM mra_line WHERE client = ?1 AND mra_ref = ?2 AND line_no = ?3",
                           {client, reference, line}))
            return ctx.answerStatus(-1, QStringLiteral("Line %1 not found.").arg(key(args, 2)));
    } else {
        line = ctx.scalar("SELECT COALESCE(max(line_no), 0) + 1 FROM mra_line WHERE client = ?1 AND mra_ref = ?2",
                          {client, reference})
                   .toLongLong();
    }
    // The three key columns decide between insert and change. A change rewrites the whole line,
    // blank optional fields becoming null, and maker then names the user who last saved the line.
    ctx.upsert(QStringLiteral("mra_line"), {QStringLiteral("client"), QStringLiteral("mra_ref"), QStringLiteral("line_no")},
               {{"client", client}, {"mra_ref", reference}, {"line_no", line}, {"item_no", item}, {"uom", uom},
                {"qty", *qty}, {"return_grade", grade.isEmpty() ? QVariant() : QVariant(grade)},
                {"currency", currency.isEmpty() ? QVariant() : QVariant(currency)},
                {"unit_price", noPrice ? QVariant() : QVariant(*price)},
                {"remark", key(args, 10).isEmpty() ? QVariant() : QVariant(args.text(10))}, {"maker", user},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Line %1 saved.").arg(line));
}

// mra_master_delete (client, reference, user): an advice in entry, with its lines.
void mra_master_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString reference = key(args, 1);
    if (const QString refused = refuseUnlessInEntry(ctx, client, reference); !refused.isEmpty())
        return ctx.answerStatus(-1, refused);
    // The lines go before the header, so at no point does a line stand without its advice. The
    // header's lock, taken by the check above, keeps another call from adding a line in between.
    ctx.exec("DELETE FROM mra_line WHERE client = ?1 AND mra_ref = ?2", {client, reference});
    ctx.exec("DELETE FROM mra_header WHERE client = ?1 AND mra_ref = ?2", {client, reference});
    ctx.answerStatus(0, QStringLiteral("MRA %1 deleted.").arg(reference));
}

// mra_detail_delete (client, reference, line, user): one line of an advice in entry.
void mra_detail_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString reference = key(args, 1);
    // The check is on the header, since a line has no status of its own; a line can be removed
    // just as long as its advice is in entry.
    if (const QString refused = refuseUnlessInEntry(ctx, client, reference); !refused.isEmpty())
        return ctx.answerStatus(-1, refused);
    bool ok = false;
    const qint64 line = key(args, 2).toLongLong(&ok);
    // The parse result is tested first, so no DELETE runs for text that is not a number. A count
    // of 0 deleted rows shows that the line does not exist. The remaining lines keep their
    // numbers.
    if (!ok || ctx.exec("DELETE FROM mra_line WHERE client = ?1 AND mra_ref = ?2 AND line_no = ?3",
                        {client, reference, line})
                   == 0)
        return ctx.answerStatus(-1, QStringLiteral("Please select the line to delete."));
    ctx.answerStatus(0, QStringLiteral("Line %1 deleted.").arg(line));
}

// mra_authorise (client, reference, user): an advice in entry with lines is released for
// returns. The registration asks for level 40 or more.
void mra_authorise(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString reference = key(args, 1);
    // The status is read directly instead of through refuseUnlessInEntry because the refusals here
    // return it to the caller as a field.
    const QString status = lockedAdviceStatus(ctx, client, reference);
    if (status.isEmpty())
        return answerAdvice(ctx, -1, QStringLiteral("No record of specified MRA advice."), QVariant(), reference);
    if (status != kDataEntry)
        return answerAdvice(ctx, -1, QStringLiteral("MRA Memo already released or closed."), status, reference);
    // An advice without lines stays in DATA ENTRY. Line changes wait for the header's lock, so the
    // line found here cannot be deleted by mra_detail_delete before the release below is written.
    if (!anyRow(ctx, "SELECT 1 FROM mra_line WHERE client = ?1 AND mra_ref = ?2", {client, reference}))
        return answerAdvice(ctx, -1, QStringLiteral("MRA %1 has no lines.").arg(reference), status, reference);
    // From here on refuseUnlessInEntry turns away changes to the header's lines and its deletion.
    // No procedure here sets an advice back to DATA ENTRY, so a released advice can only go on to
    // be closed.
    ctx.exec("UPDATE mra_header SET status = ?3, authorised_by = ?4, authorised_at = ?5 WHERE client = ?1 AND mra_ref = ?2",
             {client, reference, kReleased, makerOf(ctx, args, 2), ctx.now()});
    answerAdvice(ctx, 0, QStringLiteral("MRA %1 authorised for returns.").arg(reference), kReleased, reference);
}

// mra_force_close (client, reference, user): any advice not yet closed is closed.
void mra_force_close(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString reference = key(args, 1);
    const QString status = lockedAdviceStatus(ctx, client, reference);
    if (status.isEmpty())
        return answerAdvice(ctx, -1, QStringLiteral("No record of specified MRA advice."), QVariant(), reference);
    // Only CLOSED is refused, so an advice still in DATA ENTRY can be closed as well, with or
    // without lines and without ever having been released. A second close is refused so that the
    // first closed_by and closed_at are kept.
    if (status == kClosed)
        return answerAdvice(ctx, -1, QStringLiteral("MRA %1 is closed already.").arg(reference), status, reference);
    ctx.exec("UPDATE mra_header SET status = ?3, closed_by = ?4, closed_at = ?5 WHERE client = ?1 AND mra_ref = ?2",
             {client, reference, kClosed, makerOf(ctx, args, 2), ctx.now()});
    answerAdvice(ctx, 0, QStringLiteral("MRA %1 closed.").arg(reference), kClosed, reference);
}

// rpt_mra (client, reference): the advice document's data, the header beside each line.
void rpt_mra(Context& ctx, const Args& args)
{
    // The lines are joined with an inner join, so an advice without lines gives no rows at all,
    // not a header alone. Customer and product are left joined: a missing one leaves its name or
    // description null and keeps the line.
    ctx.answerQuery(
        "SELECT h.client, c.client_name, h.mra_ref, h.status, h.memo_date, h.customer, u.customer_name,"
        " h.deliver_to, h.deliver_street, h.deliver_building, h.deliver_town, h.deliver_country, h.deliver_postcode,"
        " h.contact_person, h.phone, h.instruction, h.delivery_note, l.line_no, l.item_no, p.description, l.uom,"
        " l.qty, l.return_grade, l.currency, l.unit_price, l.remark"
        " FROM mra_header h JOIN client c ON c.client = h.client"
        " LEFT JOIN customer u ON u.client = h.client AND u.customer = h.customer"
        " JOIN mra_line l ON l.client = h.client AND l.mra_ref = h.mra_ref"
        " LEFT JOIN product p ON p.client = l.client AND p.item = l.item_no"
        " WHERE h.client = ?1 AND h.mra_ref = ?2 ORDER BY l.line_no",
        {key(args, 0), key(args, 1)});
}

// Look-up "MRA": 1 client, 2 reference pattern, 3 customer, 4 status.
void popupMra(Context& ctx, const Args& args)
{
    // The arguments count from 1 here, index 0 not being read. Each filter has the form "?n IS
    // NULL OR ...", so a null filter lets every row through. The result passes through capped()
    // before it is answered.
    ctx.answer(capped(ctx.query(
        "SELECT h.mra_ref AS MRA_Reference, h.customer AS Customer, c.customer_name AS Customer_Name,"
        " h.memo_date AS Memo_Date, h.status AS Status, h.delivery_note AS Delivery_Note"
        " FROM mra_header h LEFT JOIN customer c ON c.client = h.client AND c.customer = h.customer"
        " WHERE h.client = ?1 AND (?2 IS NULL OR h.mra_ref LIKE ?2) AND (?3 IS NULL OR h.customer = ?3)"
        " AND (?4 IS NULL OR h.status = ?4) ORDER BY h.mra_ref DESC",
        {key(args, 1), prefixPattern(args, 2), keyOrNull(args, 3), keyOrNull(args, 4)})));
}

// ---- CKD boxes ---------------------------------------------------------------------------

// ckd_parts_get (list, client, model, lot [, code]): "CKD_PARTS" the parts of the model's
// lot with their quantity; "CKD_PARTSLIST" the parts packed in one case; "CKD_CASESLIST"
// the cases that hold one part.
void ckd_parts_get(Context& ctx, const Args& args)
{
    const QString list = key(args, 0).toUpper();
    // The fourth value has two meanings: a case number for CKD_PARTSLIST and a part number for
    // CKD_CASESLIST, which look at the same rows from opposite sides.
    const QVariantList binds{key(args, 1), key(args, 2), key(args, 3), key(args, 4)};
    if (list == u"CKD_PARTSLIST")
        return ctx.answerQuery(
            "SELECT k.case_no AS Case_No, k.item_no AS Part_No, p.description AS Description, k.qty AS Qty,"
            " p.base_uom AS UOM FROM ckd_case_part k LEFT JOIN product p ON p.client = k.client AND p.item = k.item_no"
            " WHERE k.client = ?1 AND k.setcode = ?2 AND k.lot_no = ?3 AND k.case_no = ?4 ORDER BY k.item_no",
            binds);
    // A case is joined by client, model and case number without the lot, because ckd_case
    // describes a case once for all lots of the model.
    if (list == u"CKD_CASESLIST")
        return ctx.answerQuery(
            "SELECT k.item_no AS Part_No, k.case_no AS Case_No, c.description AS Description, k.qty AS Qty,"
            " k.lot_no AS Lot_No FROM ckd_case_part k"
            " LEFT JOIN ckd_case c ON c.client = k.client AND c.setcode = k.setcode AND c.case_no = k.case_no"
            " WHERE k.client = ?1 AND k.setcode = ?2 AND k.lot_no = ?3 AND k.item_no = ?4 ORDER BY k.case_no",
            binds);
    // Any other list name, blank included, ends here. A part may be spread over several cases, so
    // its quantities are added up and its rows counted; min() only serves to take the one
    // description out of the group. With the demo rows, MX5-WHL in lot L2601 gives a quantity of
    // 20 in 1 case. This query has no fourth placeholder, hence the shorter list of values.
    ctx.answerQuery(
        "SELECT k.item_no AS Part_No, sum(k.qty) AS Qty, min(p.description) AS Description, count(*) AS Cases"
        " FROM ckd_case_part k LEFT JOIN product p ON p.client = k.client AND p.item = k.item_no"
        " WHERE k.client = ?1 AND k.setcode = ?2 AND k.lot_no = ?3 GROUP BY k.item_no ORDER BY k.item_no",
        {binds[0], binds[1], binds[2]});
}

// ckd_rob_detail_get (list, client, reference [, line]): the reference's robbing lines,
// or one line.
void ckd_rob_detail_get(Context& ctx, const Args& args)
{
    // As with the advice lines, the argument count chooses: up to three give the whole reference,
    // a fourth gives one line.
    if (args.count() < 4) {
        ctx.answerQuery(
            "SELECT r.rob_ref AS Rob_Ref, r.line_no AS Line_No, r.item_no AS Part_No, p.description AS Description,"
            " r.lot_from AS Lot_From, r.lot_to AS Lot_To, r.qty_reqd AS Qty, r.status AS Status, r.remark AS Remark"
            " FROM ckd_rob r LEFT JOIN product p ON p.client = r.client AND p.item = r.item_no"
            " WHERE r.client = ?1 AND r.rob_ref = ?2 ORDER BY r.line_no",
            {key(args, 1), key(args, 2)});
        return;
    }
    bool ok = false;
    const qint64 line = key(args, 3).toLongLong(&ok);
    // A line number that does not parse is sent as -1, which matches nothing because robbing lines
    // are numbered from 1.
    ctx.answerQuery("SELECT status AS Status, qty_reqd, item_no, lot_to, lot_from, remark AS Remark, setcode"
                    " FROM ckd_rob WHERE client = ?1 AND rob_ref = ?2 AND line_no = ?3",
                    {key(args, 1), key(args, 2), ok ? line : -1});
}

// The counterpart of answerAdvice for robbing lines: the reference goes back with each answer, so
// that after the first line of a new reference the caller can add further lines under the number
// drawn.
void answerRob(Context& ctx, int status, const QString& msg, const QVariant& reference, const QVariant& robStatus,
               const QString& msg2 = QString())
{
    ctx.answerStatus(status, msg, msg2, {{QStringLiteral("rob_ref"), reference}, {QStringLiteral("Status"), robStatus}});
}

// ckd_rob_detail_update (user, client, reference, model, line, lot from, lot to, part,
// quantity, remark): a robbing line: a part of the model's lot taken for another lot of
// it. A blank reference draws the next of the series "ROB_REF"; a blank line adds one.
void ckd_rob_detail_update(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    QString reference = key(args, 2).toUpper();
    const QString model = key(args, 3);
    const QString lotFrom = key(args, 5);
    const QString lotTo = key(args, 6);
    const QString part = key(args, 7);
    // A blank reference is returned as null, not as empty text. The status is passed only where an
    // existing line's status is the reason for the refusal.
    auto refuse = [&](const QString& msg, const QVariant& status = QVariant()) {
        answerRob(ctx, -1, msg, reference.isEmpty() ? QVariant() : QVariant(reference), status);
    };
    // The model counts as known when at least one case is recorded for it; the product table is
    // not consulted.
    if (model.isEmpty() || !anyRow(ctx, "SELECT 1 FROM ckd_case WHERE client = ?1 AND setcode = ?2", {client, model}))
        return refuse(QStringLiteral("Please specify a CKD Model No."));
    // One query serves both lots: a lot exists for the model when at least one part is packed
    // under it.
    const QByteArray lotSql = "SELECT 1 FROM ckd_case_part WHERE client = ?1 AND setcode = ?2 AND lot_no = ?3";
    if (lotFrom.isEmpty() || !anyRow(ctx, lotSql, {client, model, lotFrom}))
        return refuse(QStringLiteral("Please specify Lot Number."));
    if (lotTo.isEmpty() || !anyRow(ctx, lotSql, {client, model, lotTo}))
        return refuse(QStringLiteral("Please specify Lot TO of model %1.").arg(model));
    // Case is ignored, so "l2601" and "L2601" count as the same lot and a part cannot be robbed
    // from a lot for itself.
    if (lotTo.compare(lotFrom, Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("Lot TO must be another lot than %1.").arg(lotFrom));
    // A sum over no rows is null, which is how a part that is not in the lot is told from one with
    // a quantity. Wrapping it in COALESCE would lose that difference. The sum runs over all cases
    // of the lot.
    const QVariant inLot = ctx.scalar("SELECT sum(qty) FROM ckd_case_part WHERE client = ?1 AND setcode = ?2"
                                      " AND lot_no = ?3 AND item_no = ?4",
                                      {client, model, lotFrom, part});
    if (part.isEmpty() || inLot.isNull())
        return refuse(QStringLiteral("Part %1 is not in lot %2 of model %3.").arg(part, lotFrom, model));
    const std::optional<double> qty = typedNumber(key(args, 8));
    if (!qty || *qty <= 0)
        return refuse(QStringLiteral("Invalid Rob Quantity."));
    // 0 stands for a new line. Real numbers start at 1, so 0 also excludes nothing in the sum of
    // robbed quantities below.
    qint64 line = 0;
    if (!key(args, 4).isEmpty()) {
        bool ok = false;
        line = key(args, 4).toLongLong(&ok);
        // The line is locked while its status is tested, so it cannot leave OPEN or be deleted
        // before it is saved. A line number sent with a blank reference finds no row and is
        // refused.
        const ResultTable existing = ctx.query("SELECT status FROM ckd_rob WHERE client = ?1 AND rob_ref = ?2"
                                               " AND line_no = ?3"
                                                   + ctx.forUpdate(),
                                               {client, reference, ok ? line : -1});
        if (!ok || existing.rows.isEmpty())
            return refuse(QStringLiteral("Line %1 not found.").arg(key(args, 4)));
        if (existing.rows.first().value(0).toString() != kOpen)
            return refuse(QStringLiteral("Line %1 is %2.").arg(line).arg(existing.rows.first().value(0).toString()),
                          existing.rows.first().value(0));
    }
    // Adds up what other lines already take of this part from this lot, across all rob references
    // of the client, leaving cancelled lines out. The line being edited is excluded, so its new
    // quantity replaces the old one instead of counting on top of it: changing a line from 5 to 6
    // needs 6 free, not 11.
    const double robbed = ctx.scalar("SELECT COALESCE(sum(qty_reqd), 0) FROM ckd_rob WHERE client = ?1 AND setcode = ?2"
                                     " AND lot_from = ?3 AND item_no = ?4 AND status <> 'CANCELLED'"
                                     " AND NOT (rob_ref = ?5 AND line_no = ?6)",
                                     {client, model, lotFrom, part, reference, line})
                              .toDouble();
    // If the lot holds 20 and other lines take 12, then 8 passes and 9 is refused with 8 named as
    // left. The small tolerance absorbs binary rounding: 0.1 + 0.2 comes out slightly above 0.3
    // and would otherwise fail to use up a lot of exactly 0.3. Formatting with 15 digits keeps the
    // same noise out of the message.
    if (robbed + *qty > inLot.toDouble() + 1e-9)
        return refuse(QStringLiteral("Rob Quantity exceeds the %1 of part %2 left in lot %3.")
                          .arg(QLocale::c().toString(inLot.toDouble() - robbed, 'g', 15), part, lotFrom));
    if (reference.isEmpty())
        reference = nextSeriesNumber(ctx, QStringLiteral("ROB_REF"), QStringLiteral("RB"), 8,
                                     QStringLiteral("CKD rob references"), "SELECT 1 FROM ckd_rob WHERE rob_ref = ?1", user);
    if (line == 0) {
        // Numbered under the reference: its lines stay locked while the next is drawn (a
        // new reference is the series' own, locked by the draw).
        const ResultTable lines = ctx.query("SELECT line_no FROM ckd_rob WHERE client = ?1 AND rob_ref = ?2"
                                                + ctx.forUpdate(),
                                            {client, reference});
        for (const QVariantList& r : lines.rows)
            line = std::max(line, r.value(0).toLongLong());
        ++line;
    }
    // An edited line was OPEN already, so writing kOpen sets the status for new lines and leaves
    // it as it was for others. Model, lots and part are written too, so an edit can move a line to
    // another part or lot, having passed the same checks as a new one.
    ctx.upsert(QStringLiteral("ckd_rob"), {QStringLiteral("client"), QStringLiteral("rob_ref"), QStringLiteral("line_no")},
               {{"client", client}, {"rob_ref", reference}, {"line_no", line}, {"setcode", model}, {"lot_from", lotFrom},
                {"lot_to", lotTo}, {"item_no", part}, {"qty_reqd", *qty},
                {"remark", key(args, 9).isEmpty() ? QVariant() : QVariant(args.text(9))}, {"status", kOpen},
                {"maker", user}, {"last_update", ctx.now()}});
    answerRob(ctx, 0, QStringLiteral("Rob line %1 saved.").arg(line), reference, kOpen);
}

// ckd_rob_detail_delete (user, client, reference, line): an open robbing line.
void ckd_rob_detail_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString reference = key(args, 2);
    bool ok = false;
    const qint64 line = key(args, 3).toLongLong(&ok);
    // The lock holds the status between this test and the DELETE.
    const ResultTable existing = ctx.query("SELECT status FROM ckd_rob WHERE client = ?1 AND rob_ref = ?2 AND line_no = ?3"
                                               + ctx.forUpdate(),
                                           {client, reference, ok ? line : -1});
    if (!ok || existing.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please select the robbing line to delete."));
    // Only OPEN lines can go. Deleting one gives its quantity back to the lot without further
    // work, because ckd_rob_detail_update adds up the remaining rows each time.
    if (existing.rows.first().value(0).toString() != kOpen)
        return ctx.answerStatus(-1, QStringLiteral("Line %1 is %2.").arg(line).arg(existing.rows.first().value(0).toString()));
    ctx.exec("DELETE FROM ckd_rob WHERE client = ?1 AND rob_ref = ?2 AND line_no = ?3", {client, reference, line});
    ctx.answerStatus(0, QStringLiteral("Rob line %1 deleted.").arg(line));
}

// Look-up "ROB_REF": 1 client, 2 reference pattern.
void popupRobReference(Context& ctx, const Args& args)
{
    // A rob reference has no header table; it exists as long as it has lines, so the list is built
    // by grouping them. min() picks the alphabetically first model and status of the group: with
    // one CANCELLED and one OPEN line the status shown is CANCELLED.
    ctx.answer(capped(ctx.query("SELECT rob_ref AS Rob_Ref, min(setcode) AS Model_No, count(*) AS Lines,"
                                " min(status) AS Status FROM ckd_rob"
                                " WHERE client = ?1 AND (?2 IS NULL OR rob_ref LIKE ?2)"
                                " GROUP BY rob_ref ORDER BY rob_ref DESC",
                                {key(args, 1), prefixPattern(args, 2)})));
}

// ---- demo rows ----------------------------------------------------------------------------

void demoReturnsAndCkd(Context& ctx, const InstallationOptions&)
{
    // Read once, so that the rows added below carry the same time.
    const QDateTime now = ctx.now();
    // The columns stand in the order in which the list form of mra_detail_get returns its first
    // six, the last of them being the remark. Keep the two in step when either changes.
    addGridLayout(ctx, QStringLiteral("MRAUPDATE"),
                  {{"Line", 5, "R"}, {"Product ID", 12, "L"}, {"Description", 24, "L"}, {"UOM", 6, "C"},
                   {"Qty", 8, "R"}, {"Line Instruction", 24, "L"}});
    addGridLayout(ctx, QStringLiteral("CKD_CASE"), {{"Case No", 10, "L"}, {"Description", 20, "L"}, {"Parts", 6, "R"}});
    // This layout and the two after it follow the column order of the three queries in
    // ckd_parts_get: the summary by part, the parts of a case, and the cases of a part.
    addGridLayout(ctx, QStringLiteral("CKD_Parts"),
                  {{"Part No", 10, "L"}, {"Qty", 6, "R"}, {"Description", 20, "L"}, {"Cases", 6, "R"}});
    addGridLayout(ctx, QStringLiteral("CKD_PARTSLIST"),
                  {{"Case No", 10, "L"}, {"Part No", 10, "L"}, {"Description", 22, "L"}, {"Qty", 6, "R"},
                   {"UOM", 6, "C"}});
    addGridLayout(ctx, QStringLiteral("CKD_CASESLIST"),
                  {{"Part No", 10, "L"}, {"Case No", 10, "L"}, {"Description", 22, "L"}, {"Qty", 6, "R"},
                   {"Lot No", 8, "L"}});
    addGridLayout(ctx, QStringLiteral("CKD_ROBHISTORY"),
                  {{"Rob Ref", 10, "L"}, {"Line", 5, "R"}, {"Part No", 10, "L"}, {"Lot To", 8, "L"}, {"Qty", 6, "R"}});
    // Follows the column order of the list form of ckd_rob_detail_get.
    addGridLayout(ctx, QStringLiteral("CKD_PARTSROB"),
                  {{"Rob Ref", 10, "L"}, {"Line", 5, "R"}, {"Part No", 10, "L"}, {"Description", 18, "L"},
                   {"Lot From", 8, "L"}, {"Lot To", 8, "L"}, {"Qty", 6, "R"}, {"Status", 8, "C"}, {"Remark", 16, "L"}});
    // The first list names the columns that identify a row, the second the columns written. Prefix
    // and length agree with the calls of nextSeriesNumber: MRA with 7 digits and RB with 8 both
    // make 10 characters.
    addRowsIfMissing(ctx, QStringLiteral("last_number_counter"), {"seq_group", "doc_type", "order_type"},
                     {"seq_group", "doc_type", "order_type", "prefix", "last_number", "ref_length", "remark"},
                     {{"DEFAULT", "MRA", "", "MRA", 0, 10, "Material returns advices"},
                      {"DEFAULT", "ROB_REF", "", "RB", 0, 10, "CKD rob references"}});
    // The advice document and the purchase order: system reports, so that a client
    // without a template of its own prints the system's.
    const struct {
        const char* name;
        const char* group;
        const char* file;
        const char* description;
    } reports[] = {
        {"SYSRPT - MRA ADVICE", "RECEIVING", "MRAAdvice.rpt", "Material returns advice with its lines."},
        {"REPORT_TEMPLATE_PO", "PURCHASING", "PurchaseOrder.rpt", "Purchase order with its lines."},
    };
    // The report name is the identifying column, so each report is added on its own and one that
    // is present already does not hold back the other.
    for (const auto& r : reports)
        addRowsIfMissing(ctx, QStringLiteral("system_report"), {QStringLiteral("report_name")},
                         {"report_name", "report_type", "report_group", "template_name", "report_description",
                          "dest_printer", "changed_by", "changed_at"},
                         {{r.name, "SYSTEM REPORTS", r.group, r.file, r.description, "SYSTEM", "SYSTEM", now}});

    // A customer with two delivery codes (its default a third, not listed with them).
    addRowsIfMissing(ctx, QStringLiteral("customer_delivery"), {"client", "customer", "delivery"},
                     {"client", "customer", "delivery", "name", "address1", "city", "postcode", "country", "contact",
                      "phone"},
                     {{"DEMO", "CUST01", "CUST01-KL", "Kedai Runcit Maju (KL)", "3 Jalan Pasar", "Kuala Lumpur",
                       "55100", "MY", "Encik Ali", "+60 3 2222 1111"},
                      {"DEMO", "CUST01", "CUST01-PJ", "Kedai Runcit Maju (PJ)", "8 Jalan Gasing", "Petaling Jaya",
                       "46000", "MY", "Puan Siti", "+60 3 7777 2222"}});
    // An advice in entry with one line.
    addRowsIfMissing(ctx, QStringLiteral("mra_header"), {"client", "mra_ref"},
                     {"client", "mra_ref", "customer", "delivery_code", "deliver_to", "deliver_street", "deliver_town",
                      "deliver_country", "deliver_postcode", "contact_person", "phone", "instruction", "status",
                      "memo_date", "maker", "created_at"},
                     {{"DEMO", "MRA0000001", "CUST01", "CUST01-KL", "Kedai Runcit Maju (KL)", "3 Jalan Pasar",
                       "Kuala Lumpur", "MY", "55100", "Encik Ali", "+60 3 2222 1111", "Collect from the back door.",
                       kDataEntry, now.date(), "SYSTEM", now}});
    // The line uses ITEM001, which is not added in this function. Its description is looked up by
    // a left join, so the line would still be listed if that product were absent.
    addRowsIfMissing(ctx, QStringLiteral("mra_line"), {"client", "mra_ref", "line_no"},
                     {"client", "mra_ref", "line_no", "item_no", "uom", "qty", "return_grade", "currency", "unit_price",
                      "remark", "maker", "last_update"},
                     {{"DEMO", "MRA0000001", 1, "ITEM001", "EA", 24, "B", "MYR", 4.5, "Dented cartons", "SYSTEM", now}});
    // MRA0000001 was written above without drawing from the series, so the counter is moved past
    // it. The condition on last_number keeps a counter that has already advanced from being set
    // back when this step runs again.
    ctx.exec("UPDATE last_number_counter SET last_number = 1 WHERE seq_group = 'DEFAULT' AND doc_type = 'MRA'"
             " AND last_number < 1");

    // A knocked-down model of DEMO: its parts as products and as its bill of materials,
    // three cases, two lots.
    struct Part {
        const char* item;
        const char* description;
    };
    // The first entry is the set itself, whose item number serves as the model in the CKD tables;
    // the other four are its parts.
    const Part parts[] = {{"MX5-SET", "Motorcycle MX5 CKD set"}, {"MX5-ENG", "MX5 engine block"},
                          {"MX5-FRM", "MX5 frame"},              {"MX5-WHL", "MX5 wheel"},
                          {"MX5-SEAT", "MX5 seat"}};
    for (const Part& p : parts) {
        addRowsIfMissing(ctx, QStringLiteral("product"), {"client", "item"},
                         {"client", "item", "description", "base_uom", "unit_price", "product_group", "lot_flag",
                          "expiry_flag", "serial_flag", "default_grade", "status", "created_at", "created_by"},
                         {{"DEMO", p.item, p.description, "EA", 0, "GENERAL", "N", "N", "N", "A", "ACTIVE", now,
                           "SYSTEM"}});
        // Each product also gets its base unit here, because mra_detail_update accepts a unit only
        // if product_uom lists it for the item, the base unit included.
        addRowsIfMissing(ctx, QStringLiteral("product_uom"), {"client", "item", "uom"},
                         {"client", "item", "uom", "qty_per_uom", "seq"}, {{"DEMO", p.item, "EA", 1, 1}});
    }
    // One set takes one engine, one frame, two wheels and one seat. The lot quantities below are
    // ten times these.
    addRowsIfMissing(ctx, QStringLiteral("product_bom"), {"client", "item", "component"},
                     {"client", "item", "component", "uom", "qty", "unit_cost", "maker", "last_update"},
                     {{"DEMO", "MX5-SET", "MX5-ENG", "EA", 1, 0, "SYSTEM", now},
                      {"DEMO", "MX5-SET", "MX5-FRM", "EA", 1, 0, "SYSTEM", now},
                      {"DEMO", "MX5-SET", "MX5-WHL", "EA", 2, 0, "SYSTEM", now},
                      {"DEMO", "MX5-SET", "MX5-SEAT", "EA", 1, 0, "SYSTEM", now}});
    // The key has no lot, so these three cases describe both lots; the quantities per lot are kept
    // in ckd_case_part.
    addRowsIfMissing(ctx, QStringLiteral("ckd_case"), {"client", "setcode", "case_no"},
                     {"client", "setcode", "case_no", "description", "gross_weight"},
                     {{"DEMO", "MX5-SET", "C01", "Engine case", 95},
                      {"DEMO", "MX5-SET", "C02", "Frame case", 60},
                      {"DEMO", "MX5-SET", "C03", "Wheels and seats", 40}});
    // Two lots with four entries each give 8 rows. Each lot holds the parts of 10 sets: 10
    // engines, 10 frames, 20 wheels and 10 seats, with wheels and seats sharing case C03. The
    // second lot matters, since a robbing line needs a lot to take from and a different one to
    // give to.
    QList<QVariantList> packed;
    for (const char* lot : {"L2601", "L2602"})
        for (const auto& [box, item, qty] : {std::tuple{"C01", "MX5-ENG", 10}, std::tuple{"C02", "MX5-FRM", 10},
                                             std::tuple{"C03", "MX5-WHL", 20}, std::tuple{"C03", "MX5-SEAT", 10}})
            packed.append({"DEMO", "MX5-SET", lot, box, item, qty});
    addRowsIfMissing(ctx, QStringLiteral("ckd_case_part"), {"client", "setcode", "lot_no", "case_no", "item_no"},
                     {"client", "setcode", "lot_no", "case_no", "item_no", "qty"}, packed);
}

} // namespace

// Makes the procedures, look-ups and demo rows above reachable. They sit in an unnamed namespace,
// so no other source file can call them by name, and a new procedure takes effect only once it is
// registered here under the name callers use.
void registerReturnsAndCkd()
{
    const Access read = Access::Read;
    // The procedures that only query are registered with read access and ask for no more than a
    // signed-on user; those that change rows ask for write access and name an actor.
    registerProcedure(QStringLiteral("mra_master_get"), mra_master_get, read, signedOn());
    registerProcedure(QStringLiteral("mra_detail_get"), mra_detail_get, read, signedOn());
    // The number given to actor() is the position of the user argument counted from 1, while
    // makerOf counts from 0: 14 here goes with index 13 in the handler. Moving the user argument
    // means changing both.
    registerProcedure(QStringLiteral("mra_master_update"), mra_master_update, Access::Write, actor(14));
    registerProcedure(QStringLiteral("mra_detail_update"), mra_detail_update, Access::Write, actor(12));
    registerProcedure(QStringLiteral("mra_master_delete"), mra_master_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("mra_detail_delete"), mra_detail_delete, Access::Write, actor(4));
    // The level is demanded only here. mra_authorise itself does not test it, so dropping this
    // requirement would let lower levels release advices.
    registerProcedure(QStringLiteral("mra_authorise"), mra_authorise, Access::Write, actor(3).level(40));
    registerProcedure(QStringLiteral("mra_force_close"), mra_force_close, Access::Write, actor(3));
    registerProcedure(QStringLiteral("rpt_mra"), rpt_mra, read, signedOn());
    registerProcedure(QStringLiteral("ckd_parts_get"), ckd_parts_get, read, signedOn());
    registerProcedure(QStringLiteral("ckd_rob_detail_get"), ckd_rob_detail_get, read, signedOn());
    // In the two robbing procedures the user is the first argument, not the last as in the advice
    // procedures, hence position 1.
    registerProcedure(QStringLiteral("ckd_rob_detail_update"), ckd_rob_detail_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("ckd_rob_detail_delete"), ckd_rob_detail_delete, Access::Write, actor(1));
    // Look-ups are registered by kind and not as procedures of their own; their handlers read the
    // filters from index 1 onwards.
    registerPopupHelpKind(QStringLiteral("MRA"), popupMra);
    registerPopupHelpKind(QStringLiteral("ROB_REF"), popupRobReference);
    // Registers the step that adds layouts, counters, reports and demo rows; nothing is written at
    // this point.
    registerInitStep(QStringLiteral("returns advices and CKD boxes"), demoReturnsAndCkd);
}

} // namespace server::procedures
