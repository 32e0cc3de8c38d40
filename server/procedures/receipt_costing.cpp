// Receipt costing: what the goods of one receipt cost. A product line per receipt line
// (its quantity, unit, grade, currency and unit cost) and service charges (codes of
// SERVICE_CHARGE), each priced in its invoice currency and turned into the receipt's
// local currency at its exchange rate. The totals: the invoice total (product lines), the
// services total (the rest) and the landed cost factor (both together over the invoice
// total). Posting closes the costing; a posted costing takes no more changes.

#include "server/Installation.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/Receipts.h"

#include <cmath>

namespace server::procedures {

namespace {

using platform::ResultTable;

// Keeps the cost lines of a receipt in receipt_costing, and the costing's currency and status on
// the receipt's header row. Product lines are made once from the receipt lines, service charges
// are then added and figures corrected, and posting ends the changes. The procedures that write
// begin with costingRefusal, which locks the header and turns away a missing receipt or a posted
// costing, so their later steps work on a costing that stays open. Each cost line stores its own
// exchange rate, and the totals are not stored but worked out from the lines at each full listing.
const QString kProduct = QStringLiteral("PRODUCT");
const QString kService = QStringLiteral("SERVICE");
// The one costing_status that blocks changes. A header with NULL or another status counts as open.
const QString kPosted = QStringLiteral("POSTED");

// Matches group and code together, so a code of one group is not accepted for another: FREIGHT
// passes as a SERVICE_CHARGE but not as a CURRENCY unless it is listed there too.
bool isParameterCode(Context& ctx, const char* group, const QString& code)
{
    return anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2",
                  {QString::fromLatin1(group), code});
}

// Why the receipt's costing cannot change, or "" when it can; the header stays locked.
QString costingRefusal(Context& ctx, const QString& client, const QString& receipt)
{
    // This call comes first because it takes the header lock. Reading costing_status before it
    // would let another session post the costing between the check and the caller's writes.
    if (lockedReceiptStatus(ctx, client, receipt).isEmpty())
        return QStringLiteral("Receipt Number not found.");
    const QString costing = ctx.scalar("SELECT costing_status FROM receipt_header WHERE client = ?1 AND receipt_no = ?2",
                                       {client, receipt})
                                .toString();
    if (costing == kPosted)
        return QStringLiteral("The costing of receipt %1 is posted.").arg(receipt);
    return QString();
}

// The rate from one currency to another as the exchange-rate table gives it (the
// client's own, else everyone's; the reverse rate inverted); 1 between equal or blank
// currencies, 0 when unknown.
double rateBetween(Context& ctx, const QString& client, const QString& from, const QString& to)
{
    // A blank side means there is nothing to convert, so the rate is 1 without a lookup. Codes
    // that differ only in case, such as usd and USD, count as the same currency.
    if (from.isEmpty() || to.isEmpty() || from.compare(to, Qt::CaseInsensitive) == 0)
        return 1;
    // The stored rate applies to base_unit units of the from currency, so the division gives the
    // rate for one unit: 0.68 with a base unit of 100 becomes 0.0068.
    static const QByteArray sql = "SELECT exchange_rate / base_unit FROM exchange_rate WHERE client = ?1"
                                  " AND from_currency = ?2 AND to_currency = ?3";
    // Both directions are tried for the client before the shared rates, so a client's own reverse
    // rate wins over a shared direct one.
    for (const QString& owner : {client, QString()}) {
        const QVariant rate = ctx.scalar(sql, {owner, from, to});
        if (!rate.isNull())
            return rate.toDouble();
        const QVariant reverse = ctx.scalar(sql, {owner, to, from});
        // With 1.25 stored for the opposite direction the answer is 1 / 1.25 = 0.8. A reverse rate
        // of 0 cannot be inverted and is passed over, so the search goes on to the next owner.
        if (!reverse.isNull() && reverse.toDouble() != 0)
            return 1 / reverse.toDouble();
    }
    // No usable rate is 0 or less, so callers can test for 0: receipt_costing_detail_create falls
    // back to 1, while receipt_costing_update refuses the line and asks for a typed rate.
    return 0;
}

// receipt_costing_detail_create (client, receipt, user): a product line per receipt
// line, once: a costing with lines is left as it is.
void receipt_costing_detail_create(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    if (const QString refusal = costingRefusal(ctx, client, receipt); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal, receipt);
    // Any cost line counts here, a service charge included. The answer is status 0, so a repeated
    // call succeeds without doubling the lines.
    if (anyRow(ctx, "SELECT 1 FROM receipt_costing WHERE client = ?1 AND receipt_no = ?2", {client, receipt}))
        return ctx.answerStatus(0, QStringLiteral("The costing of receipt %1 exists.").arg(receipt));
    // A currency already on the header wins over the client's own. Deleting the cost lines leaves
    // the header's currency in place, so a costing created again takes it up.
    const QString local = ctx.scalar("SELECT coalesce(h.costing_currency, c.currency) FROM receipt_header h"
                                     " JOIN client c ON c.client = h.client WHERE h.client = ?1 AND h.receipt_no = ?2",
                                     {client, receipt})
                              .toString();
    const ResultTable lines = ctx.query("SELECT item_no, grade, input_uom, input_qty, currency, unit_cost, reference_no"
                                        " FROM receipt_detail d JOIN receipt_header h ON h.client = d.client"
                                        " AND h.receipt_no = d.receipt_no WHERE d.client = ?1 AND d.receipt_no = ?2"
                                        " ORDER BY d.line_no",
                                        {client, receipt});
    if (lines.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 has no lines to cost.").arg(receipt));
    int n = 0;
    const QDateTime now = ctx.now();
    for (const QVariantList& l : lines.rows) {
        // A receipt line without a currency is taken to be priced in the local one, which makes
        // its rate 1. If the local currency is blank too, the invoice currency is stored as NULL.
        const QString currency = l.value(4).toString().isEmpty() ? local : l.value(4).toString();
        const double rate = rateBetween(ctx, client, currency, local);
        // A missing unit cost is stored as 0 and an unknown rate as 1, so qty * unit_cost *
        // exchange_rate has a number for both. Such a line can be corrected later through
        // receipt_costing_update.
        ctx.insert(QStringLiteral("receipt_costing"),
                   {{"client", client}, {"receipt_no", receipt}, {"line_no", ++n}, {"code_type", kProduct},
                    {"cost_code", l.value(0)}, {"grade", l.value(1)}, {"uom", l.value(2)}, {"qty", l.value(3)},
                    {"invoice_currency", currency.isEmpty() ? QVariant() : QVariant(currency)},
                    {"unit_cost", l.value(5).isNull() ? QVariant(0) : l.value(5)}, {"exchange_rate", rate > 0 ? rate : 1},
                    {"doc_ref", l.value(6)}, {"maker", user}, {"last_update", now}});
    }
    // Fixes the currency the rates above were worked out for, so a later change of the client's
    // currency does not alter what this costing is stated in.
    ctx.exec("UPDATE receipt_header SET costing_currency = ?3 WHERE client = ?1 AND receipt_no = ?2",
             {client, receipt, local.isEmpty() ? QVariant() : QVariant(local)});
    ctx.answerStatus(0, QStringLiteral("%1 cost lines created.").arg(n));
}

// receipt_costing_get (client, receipt[, line]): the cost lines with the receipt's totals
// in every row; with a line number that line alone.
void receipt_costing_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    // The single line comes back with fewer columns: no description, rate, local amount or totals.
    if (!args.isMissing(2)) {
        ctx.answer(ctx.query("SELECT line_no AS Line_No, cost_code AS item_no, code_type, grade AS Grade, uom AS UOM,"
                             " qty AS Qty, invoice_currency AS invoice_Currency, unit_cost FROM receipt_costing"
                             " WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                             {client, receipt, args.integer(2)}));
        return;
    }
    // Whatever is not PRODUCT falls into the second sum, so each line is counted in exactly one of
    // the two. The outer coalesce turns the NULL sum of a costing without lines into 0. The
    // literal has to stay equal to kProduct, which the lines are stored with.
    const ResultTable totals = ctx.query(
        "SELECT coalesce(sum(CASE WHEN code_type = 'PRODUCT' THEN qty * unit_cost * exchange_rate ELSE 0 END), 0),"
        " coalesce(sum(CASE WHEN code_type = 'PRODUCT' THEN 0 ELSE qty * unit_cost * exchange_rate END), 0)"
        " FROM receipt_costing WHERE client = ?1 AND receipt_no = ?2",
        {client, receipt});
    // The sum is rounded once, at the end, while local_amount below is rounded line by line, so
    // the shown amounts can differ from the total by cents: three lines of 0.333 show 0.33 each,
    // 0.99 together, but total 1.00.
    const double invoice = std::round(totals.rows.value(0).value(0).toDouble() * 100) / 100;
    const double services = std::round(totals.rows.value(0).value(1).toDouble() * 100) / 100;
    // Kept to four decimals: an invoice total of 300 with services of 50 gives 350 / 300 = 1.1667.
    // Without an invoice total there is nothing to divide by and the factor is 0.
    const double lcf = invoice > 0 ? std::round((invoice + services) / invoice * 10000) / 10000 : 0;
    // The code_type tests stand in the join conditions, not in WHERE, so a product line looks only
    // in product and a charge only in parameter, and a line whose code is found in neither is
    // still listed, with a NULL description.
    ResultTable rows = ctx.query(
        "SELECT k.line_no AS Line_No, k.cost_code AS item_no, k.code_type,"
        " coalesce(p.description, s.param_desc) AS Description, k.grade AS Grade, k.uom AS UOM, k.qty AS Qty,"
        " k.invoice_currency AS invoice_Currency, k.unit_cost, k.exchange_rate,"
        " round(k.qty * k.unit_cost * k.exchange_rate, 2) AS local_amount, h.costing_currency AS local_currency,"
        " h.costing_status"
        " FROM receipt_costing k JOIN receipt_header h ON h.client = k.client AND h.receipt_no = k.receipt_no"
        " LEFT JOIN product p ON k.code_type = 'PRODUCT' AND p.client = k.client AND p.item = k.cost_code"
        " LEFT JOIN parameter s ON k.code_type <> 'PRODUCT' AND s.param_group = 'SERVICE_CHARGE'"
        " AND s.param_code = k.cost_code"
        " WHERE k.client = ?1 AND k.receipt_no = ?2 ORDER BY k.line_no",
        {client, receipt});
    // The totals ride on every row, computed here so that both engines give numbers.
    rows.columns << QStringLiteral("invoice_total") << QStringLiteral("service_total") << QStringLiteral("lcf");
    for (QVariantList& r : rows.rows)
        r << invoice << services << lcf;
    ctx.answer(rows);
}

// receipt_costing_update (client, receipt, line, kind, code, grade, unit, quantity,
// invoice currency, unit price, local currency, document reference, exchange rate as
// text, user): a new service charge (no line number) or a stored line's figures; the
// local currency applies to the whole costing.
void receipt_costing_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QVariant line = numberOrNull(ctx, args, 2, QStringLiteral("Line number"));
    // A blank kind means a service charge. The kind matters only for a new line, as a stored line
    // keeps the one it has.
    const QString kind = key(args, 3).isEmpty() ? kService : key(args, 3).toUpper();
    const QString code = key(args, 4);
    const QVariant qty = numberOrNull(ctx, args, 7, QStringLiteral("Quantity"));
    const QString currency = key(args, 8);
    const QVariant price = numberOrNull(ctx, args, 9, QStringLiteral("Unit price"));
    const QString local = key(args, 10);
    const QString rateText = key(args, 12);
    const QString user = makerOf(ctx, args, 13);
    if (const QString refusal = costingRefusal(ctx, client, receipt); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal, receipt);
    // The line number alone decides between changing a stored line and adding a new one.
    const bool stored = !line.isNull();
    if (stored && !anyRow(ctx, "SELECT 1 FROM receipt_costing WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                          {client, receipt, line.toLongLong()}))
        return ctx.answerStatus(-1, QStringLiteral("Cost line %1 not found.").arg(line.toLongLong()));
    // Product lines come only from receipt_costing_detail_create, so a new line of kind PRODUCT is
    // refused here even when its code is a valid item.
    if (!stored && (kind != kService || code.isEmpty() || !isParameterCode(ctx, "SERVICE_CHARGE", code)))
        return ctx.answerStatus(-1, QStringLiteral("Please choose a service charge."),
                                QStringLiteral("%1 is no code of SERVICE_CHARGE.").arg(code));
    // Zero is refused for the quantity but allowed for the price below, so a free item can be
    // stored. A missing value is refused for both.
    if (qty.isNull() || qty.toDouble() <= 0)
        return ctx.answerStatus(-1, QStringLiteral("Quantity must be above 0."));
    if (price.isNull() || price.toDouble() < 0)
        return ctx.answerStatus(-1, QStringLiteral("Please specify the unit price."));
    // Blank currencies pass this check. A blank invoice currency is stored as NULL, and a blank
    // local currency leaves the header as it is.
    for (const QString& c : {currency, local})
        if (!c.isEmpty() && !isParameterCode(ctx, "CURRENCY", c))
            return ctx.answerStatus(-1, QStringLiteral("Currency %1 is not a currency code.").arg(c));
    // A typed rate takes precedence over the exchange-rate table. The text is read with a decimal
    // point whatever the system's locale, so 1.25 is accepted and 1,25 is refused.
    double rate = 0;
    if (!rateText.isEmpty()) {
        bool ok = false;
        rate = rateText.toDouble(&ok);
        if (!ok || rate <= 0)
            return ctx.answerStatus(-1, QStringLiteral("Exchange rate %1 is not a rate.").arg(rateText));
    } else {
        rate = rateBetween(ctx, client, currency, local);
        if (rate <= 0)
            return ctx.answerStatus(-1, QStringLiteral("No exchange rate from %1 to %2.").arg(currency, local),
                                    QStringLiteral("Please type the exchange rate."));
    }
    const QDateTime now = ctx.now();
    auto orNull = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
    // A NULL line number turns into 0 here; the insert branch replaces it before it is used.
    qint64 lineNo = line.toLongLong();
    if (stored) {
        // Kind and cost code are not among the columns set, so a line cannot become another
        // charge; it has to be deleted and added anew. The other figures are replaced as a whole:
        // a blank grade, unit, currency or reference clears the stored one instead of keeping it.
        ctx.exec("UPDATE receipt_costing SET grade = ?4, uom = ?5, qty = ?6, invoice_currency = ?7, unit_cost = ?8,"
                 " exchange_rate = ?9, doc_ref = ?10, maker = ?11, last_update = ?12"
                 " WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                 {client, receipt, lineNo, orNull(key(args, 5)), orNull(key(args, 6)), qty, orNull(currency), price, rate,
                  orNull(key(args, 11)), user, now});
    } else {
        lineNo = ctx.scalar("SELECT coalesce(max(line_no), 0) + 1 FROM receipt_costing WHERE client = ?1 AND receipt_no = ?2",
                            {client, receipt})
                     .toLongLong();
        ctx.insert(QStringLiteral("receipt_costing"),
                   {{"client", client}, {"receipt_no", receipt}, {"line_no", lineNo}, {"code_type", kind},
                    {"cost_code", code}, {"grade", orNull(key(args, 5))}, {"uom", orNull(key(args, 6))}, {"qty", qty},
                    {"invoice_currency", orNull(currency)}, {"unit_cost", price}, {"exchange_rate", rate},
                    {"doc_ref", orNull(key(args, 11))}, {"maker", user}, {"last_update", now}});
    }
    if (!local.isEmpty())
        ctx.exec("UPDATE receipt_header SET costing_currency = ?3 WHERE client = ?1 AND receipt_no = ?2",
                 {client, receipt, local});
    ctx.answerStatus(0, QStringLiteral("Cost line %1 saved.").arg(lineNo));
}

// receipt_costing_delete (client, receipt, line or NULL for the whole costing, user).
void receipt_costing_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QVariant line = numberOrNull(ctx, args, 2, QStringLiteral("Line number"));
    if (const QString refusal = costingRefusal(ctx, client, receipt); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal, receipt);
    // Removing the lines leaves the header's currency and status untouched. Once none are left,
    // receipt_costing_detail_create can build the costing again.
    if (line.isNull())
        ctx.exec("DELETE FROM receipt_costing WHERE client = ?1 AND receipt_no = ?2", {client, receipt});
    else
        ctx.exec("DELETE FROM receipt_costing WHERE client = ?1 AND receipt_no = ?2 AND line_no = ?3",
                 {client, receipt, line.toLongLong()});
    ctx.answerStatus(0, line.isNull() ? QStringLiteral("Costing of receipt %1 deleted.").arg(receipt)
                                      : QStringLiteral("Cost line %1 deleted.").arg(line.toLongLong()));
}

// receipt_costing_post (client, receipt, user): closes a costing with product lines.
void receipt_costing_post(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString receipt = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    if (const QString refusal = costingRefusal(ctx, client, receipt); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal, receipt);
    // Service charges alone are not enough, since without product lines there is no invoice total
    // to spread them over.
    if (!anyRow(ctx, "SELECT 1 FROM receipt_costing WHERE client = ?1 AND receipt_no = ?2 AND code_type = 'PRODUCT'",
                {client, receipt}))
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 has no product cost lines.").arg(receipt),
                                QStringLiteral("Nothing was posted."));
    // From here on costingRefusal turns away create, update, delete and a second posting, while
    // receipt_costing_get still lists the costing.
    ctx.exec("UPDATE receipt_header SET costing_status = ?3, costing_posted_by = ?4, costing_posted_at = ?5"
             " WHERE client = ?1 AND receipt_no = ?2",
             {client, receipt, kPosted, user, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Receipt costing posted."), receipt);
}

// The service charges a costing offers.
void demoReceiptCosting(Context& ctx, const InstallationOptions&)
{
    // receipt_costing_update accepts a new charge only if its code is in this group.
    addParameters(ctx, QStringLiteral("SERVICE_CHARGE"),
                  {{"FREIGHT", "Freight charges", ""}, {"INSURANCE", "Insurance", ""}, {"DUTY", "Import duty", ""},
                   {"HANDLING", "Port handling", ""}});
    // The sixteen columns follow the order of receipt_costing_get's full listing, with the three
    // totals last, so a column added or moved there needs the same change here.
    addGridLayout(ctx, QStringLiteral("RECEIPTCOSTING"),
                  {{"Line", 5, "R"}, {"Cost ID", 12, "L"}, {"Kind", 9, "L"}, {"Description", 22, "L"}, {"Grade", 6, "C"},
                   {"UOM", 6, "C"}, {"Qty", 8, "R"}, {"Currency", 8, "C"}, {"Unit Price", 10, "R"}, {"Rate", 8, "R"},
                   {"Amount", 11, "R"}, {"Local", 6, "C"}, {"Costing", 8, "C"}, {"Invoice Total", 11, "R"},
                   {"Services", 10, "R"}, {"LCF", 7, "R"}});
}

} // namespace

void registerReceiptCosting()
{
    // The number given to actor is the position, counted from 1, of the user among the procedure's
    // arguments: makerOf reads index 2 here and index 13 in receipt_costing_update, hence 3 and
    // 14. Adding an argument before the user means changing both.
    registerProcedure(QStringLiteral("receipt_costing_detail_create"), receipt_costing_detail_create, Access::Write, actor(3));
    registerProcedure(QStringLiteral("receipt_costing_get"), receipt_costing_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("receipt_costing_update"), receipt_costing_update, Access::Write, actor(14));
    registerProcedure(QStringLiteral("receipt_costing_delete"), receipt_costing_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("receipt_costing_post"), receipt_costing_post, Access::Write, actor(3));
    registerInitStep(QStringLiteral("receipt costing"), demoReceiptCosting);
}

} // namespace server::procedures
