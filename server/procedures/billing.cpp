// Procedures of services billing: client service quotations (header, terms, service lines,
// rate tiers, copy, close, activation), the look-up kinds of quotations, billing groups,
// billing references and billable documents, the maintenance of billable activities, the
// closing and reopening of billing references and the debit notes generated from them,
// the reports' data, and the demo installation's quotation. The computations themselves
// are in billing_compute.cpp.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace server::procedures {

namespace billing {

using platform::ResultTable;

// Rounds money to two places, halves away from zero: 0.126 becomes 12.6, then 13, then 0.13, and
// -0.126 becomes -0.13. Amounts pass through here before they are stored, so that the lines and
// totals of a debit note add up in whole cents.
double cents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

// Rounds a rate to four places: 1.23456 becomes 12345.6, then 12346, then 1.2346. Rates keep two
// places more than amounts, so a rate worked back from an amount loses less; 1100 over 1500 units
// is kept as 0.7333.
double fourPlaces(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

namespace {

// The tiers of `grade` and `orderType` that price a quantity: the order type's own, else
// those of every order type; a grade without tiers borrows the non-bonded ones.
QList<Tier> tiersFor(const QuoteLine& line, const QString& grade, const QString& orderType)
{
    // Collects the tiers whose grade and order type both equal the ones asked for, ignoring case.
    // A blank order type matches tiers saved with a blank one, which is how a tier for all order
    // types is stored; it is not a wildcard.
    auto pick = [&line](const QString& g, const QString& o) {
        QList<Tier> found;
        for (const Tier& t : line.tiers)
            if (t.grade.compare(g, Qt::CaseInsensitive) == 0 && t.orderType.compare(o, Qt::CaseInsensitive) == 0)
                found.append(t);
        // The order by tier start matters to priceOf, which takes the last tier when no tier's
        // range holds the quantity.
        std::sort(found.begin(), found.end(), [](const Tier& a, const Tier& b) { return a.from < b.from; });
        return found;
    };
    // The grade is tried before the order type is given up. For BONDED and order type X the order
    // is BONDED with X, BONDED with blank, NON-BONDED with X, NON-BONDED with blank. The first
    // group that has a tier is used whole; tiers of two groups are not mixed.
    for (const QString& g : {grade, kNonBonded}) {
        // With a blank order type this look-up would equal the common one below, so it is passed
        // over.
        if (!orderType.isEmpty())
            if (QList<Tier> own = pick(g, orderType); !own.isEmpty())
                return own;
        if (QList<Tier> common = pick(g, QString()); !common.isEmpty())
            return common;
    }
    // Reached when neither the grade nor the non-bonded one has a fitting tier. priceOf then
    // answers a price that is not marked as tiered.
    return {};
}

// The charge of one tier for a quantity. A fixed amount stands alone: 500 stays 500 for 1 unit or
// 1000, and the rate and percentage are ignored. Otherwise the percentage of the goods' value is
// added to the unit rate: 10 units at rate 2, item price 50 and 1 percent give 20 + 5 = 25.
double tierCharge(const Tier& t, double qty, double itemPrice)
{
    if (t.fixedAmount > 0)
        return t.fixedAmount;
    return qty * t.unitRate + (t.percent > 0 ? qty * itemPrice * t.percent / 100.0 : 0.0);
}

} // namespace

// Prices a quantity on one quotation line: chooses the tiers, charges them by the line's rate
// method, raises the result to the minimum charge where that applies, and rounds last. With tiers
// up to 1000 at 0.8 and above 1000 at 0.6, 1500 units cost 1500 x 0.6 = 900 by TIER, but 1000 x
// 0.8 + 500 x 0.6 = 1100 by STEP.
Price priceOf(const QuoteLine& line, const QString& grade, const QString& orderType, double qty, double itemPrice)
{
    Price price;
    const QList<Tier> tiers = tiersFor(line, grade, orderType);
    // A quantity of zero or less leaves here as well, which keeps the divisions by qty below from
    // dividing by zero.
    if (tiers.isEmpty() || qty <= 0)
        return price;
    // Set once tiers were found, so a caller can tell a price that came out as 0 from a line that
    // has no price at all.
    price.tiered = true;
    if (line.rateMethod.compare(QLatin1String("STEP"), Qt::CaseInsensitive) == 0) {
        for (const Tier& t : tiers) {
            // The part of the quantity that falls inside this tier. For 1500 units the tier 0 to
            // 1000 gets 1000 and the tier from 1000 gets 500; a tier starting at 2000 gets -500
            // and is left out. A tier with a fixed amount adds that amount whole as soon as the
            // quantity reaches into it.
            const double portion = std::min(qty, t.to) - t.from;
            if (portion > 0)
                price.amount += tierCharge(t, portion, itemPrice);
        }
        // Several tiers may have been charged, so the rate is the average over the quantity: 1100
        // for 1500 units gives 0.7333 after rounding.
        price.unitRate = price.amount / qty;
    } else {
        // The last tier stands in when no range holds the quantity, as in a gap between tiers or
        // above the last end. With tiers 0 to 100 and 200 to 300, a quantity of 150 is charged by
        // the second.
        const Tier* applies = &tiers.last();
        // A tier's start is excluded and its end included, matching the labels "Tier >" and "Tier
        // =". With tiers 0 to 1000 and from 1000, exactly 1000 units take the first and 1001 the
        // second.
        for (const Tier& t : tiers)
            if (compareRounded(qty, t.from) > 0 && compareRounded(qty, t.to) <= 0) {
                applies = &t;
                break;
            }
        price.amount = tierCharge(*applies, qty, itemPrice);
        // A fixed amount is spread over the quantity, so 500 for 200 units shows a rate of 2.5.
        // Otherwise the tier's own unit rate is answered, which does not contain the percentage
        // part; with a percentage, the amount is therefore more than rate times quantity.
        price.unitRate = applies->fixedAmount > 0 ? price.amount / qty : applies->unitRate;
    }
    if (line.minCharge > 0 && compareRounded(price.amount, line.minCharge) < 0 && line.minChargeOption != u"MINIMUM") {
        // The rate is worked back from the raised amount so that the two agree: 10 units that cost
        // 30 under a minimum of 50 are charged 50 at a rate of 5.
        price.amount = line.minCharge;
        price.unitRate = price.amount / qty;
    }
    // Rounding waits until here, so that the tiers' portions and the comparison with the minimum
    // use unrounded values.
    price.amount = cents(price.amount);
    price.unitRate = fourPlaces(price.unitRate);
    return price;
}

// Finds the client's one active quotation for a period and, if asked, loads its lines with their
// tiers. It is enough that the validity meets the period: one valid till the 10th serves a period
// from the 1st to the 30th. A missing validity date leaves that side open. Of several that fit,
// the latest approved one is taken.
bool activeQuotation(Context& ctx, const QString& client, const QDate& from, const QDate& to,
                     const QString& serviceType, QList<QuoteLine>* lines, QString* company, QString* quotation,
                     QString* currency)
{
    const ResultTable head = ctx.query(
        "SELECT company, quotation_no, currency FROM acc_service_quotation"
        " WHERE client = ?1 AND status = 'ACTIVE' AND (valid_from IS NULL OR valid_from <= ?3)"
        " AND (valid_till IS NULL OR valid_till >= ?2)"
        " ORDER BY approved_at DESC, quotation_no DESC LIMIT 1",
        {client, from, to});
    // Nothing has been written to the output pointers at this point, so on false the caller's
    // variables keep what they held. Several callers here count on that and go on with blank
    // texts.
    if (head.rows.isEmpty())
        return false;
    const QVariantList& h = head.rows.first();
    // Each output may be null when the caller does not need it.
    if (company)
        *company = h.value(0).toString();
    if (quotation)
        *quotation = h.value(1).toString();
    if (currency)
        *currency = h.value(2).toString();
    // A caller that passes no list wants the header's values alone and is spared the queries for
    // lines and tiers.
    if (!lines)
        return true;
    // A blank service type selects all lines. The left join supplies the receivable code's
    // description when the line has none of its own, and a line stays in the result even if its
    // bill code is not found. A code defined both generally and for the client gives the same line
    // twice.
    const ResultTable rows = ctx.query(
        "SELECT d.line_no, d.bill_type, d.billing_group, d.bill_code,"
        " coalesce(nullif(d.description, ''), t.trx_descr), d.billing_period, d.billing_method,"
        " d.billing_uom, d.calculate_method, d.whse_task, d.free_method, d.free_period, d.billing_factor,"
        " d.min_charge, d.prorate_method, d.rate_method, d.min_charge_option, d.min_storage_day"
        " FROM acc_service_quotation_detail d"
        " LEFT JOIN acc_trx_code t ON t.company = d.company AND t.ledger = 'AR' AND t.trx_code = d.bill_code"
        " AND (t.client = '' OR t.client = ?3)"
        " WHERE d.company = ?1 AND d.quotation_no = ?2 AND (?4 = '' OR d.bill_type = ?4)"
        " ORDER BY d.line_no",
        {h.value(0), h.value(1), client, serviceType});
    // Maps a line number to the line's index in the caller's list. It serves twice: to drop the
    // repeated rows of the join, and to attach the tiers read afterwards.
    QHash<int, int> byLine;
    for (const QVariantList& r : rows.rows) {
        const int lineNo = r.value(0).toInt();
        if (byLine.contains(lineNo))
            continue; // a code the client has its own row for as well
        QuoteLine l;
        l.company = h.value(0).toString();
        l.quotation = h.value(1).toString();
        l.currency = h.value(2).toString();
        l.lineNo = lineNo;
        // The coded words are put in upper case once, at loading. Later code relies on it: priceOf
        // compares minChargeOption with an upper-case word and does not ignore case there.
        l.serviceType = r.value(1).toString().toUpper();
        l.billingGroup = r.value(2).toString();
        l.billCode = r.value(3).toString();
        l.description = r.value(4).toString();
        l.period = r.value(5).toString().toUpper();
        l.method = r.value(6).toString().toUpper();
        l.uom = r.value(7).toString();
        l.calculation = r.value(8).toString().toUpper();
        l.whseTask = r.value(9).toString().toUpper();
        l.freeMethod = r.value(10).toString().toUpper();
        l.freeDays = r.value(11).toDouble();
        // A missing, zero or negative factor counts as 1, the same value that saving a line with a
        // blank factor stores.
        l.factor = r.value(12).isNull() || r.value(12).toDouble() <= 0 ? 1.0 : r.value(12).toDouble();
        l.minCharge = r.value(13).toDouble();
        l.prorate = r.value(14).toString().toUpper();
        l.rateMethod = r.value(15).toString().toUpper();
        l.minChargeOption = r.value(16).toString().toUpper();
        // A blank or negative minimum of storage days becomes 0.
        l.minStorageDays = std::max(0.0, r.value(17).toDouble());
        // The index must be taken before the append, while the list's size is still the position
        // the new line will get. Taking it from the size also keeps the indexes right when the
        // caller's list was not empty.
        byLine.insert(lineNo, int(lines->size()));
        lines->append(l);
    }
    // The tiers of the whole quotation are read in one query, not once per line, and without the
    // service type's filter.
    const ResultTable tiers = ctx.query(
        "SELECT line_no, grade_type, order_type, tier_fr, tier_to, fixed_amount, unit_rate, rate_percent, price_type"
        " FROM acc_service_quotation_rate WHERE company = ?1 AND quotation_no = ?2 ORDER BY line_no, tier_fr",
        {h.value(0), h.value(1)});
    for (const QVariantList& r : tiers.rows) {
        // Tiers of lines that the service type filtered out have no entry in the map and are
        // skipped.
        const auto at = byLine.constFind(r.value(0).toInt());
        if (at == byLine.constEnd())
            continue;
        Tier t;
        t.grade = r.value(1).toString();
        t.orderType = r.value(2).toString();
        t.from = r.value(3).toDouble();
        t.to = r.value(4).toDouble();
        t.fixedAmount = r.value(5).toDouble();
        t.unitRate = r.value(6).toDouble();
        t.percent = r.value(7).toDouble();
        t.priceType = r.value(8).toString();
        (*lines)[at.value()].tiers.append(t);
    }
    return true;
}

// Makes sure the reference exists and is open for new activities, and that its period covers the
// given one. On true it is WAITING, either new or extended; on false refusal holds the text for
// the user. refusal is written without a check and must not be null.
bool openReference(Context& ctx, const QString& client, const QString& ref, const QString& company,
                   const QString& currency, const QDate& from, const QDate& to, const QString& user,
                   QString* refusal)
{
    // A new reference is inserted first, so that two workstations opening it together
    // both end up on the one row, the second waiting for the first's lock.
    const QDateTime now = ctx.now();
    // A count above 0 means the row is new and already holds all values, so nothing is left to do.
    // Blank company and currency are stored as NULL, not as empty text, because the coalesce in
    // the later update fills NULLs alone.
    if (ctx.exec("INSERT INTO acc_billing_reference (client, bill_ref, company, currency, status, date_from, date_to,"
                 " created_by, created_at, changed_by, changed_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?8, ?9)"
                 " ON CONFLICT (client, bill_ref) DO NOTHING",
                 {client, ref, company.isEmpty() ? QVariant() : QVariant(company),
                  currency.isEmpty() ? QVariant() : QVariant(currency), kWaiting, from, to, user, now})
        > 0)
        return true;
    // The insert did nothing, so the row was there. It is read for update, so that its status
    // cannot change between the check and the update below.
    const ResultTable found = ctx.query("SELECT status, date_from, date_to FROM acc_billing_reference"
                                        " WHERE client = ?1 AND bill_ref = ?2"
                                        + ctx.forUpdate(),
                                        {client, ref});
    // value(0) gives an empty list if no row came back; the status is then blank, differs from
    // WAITING, and the reference is refused.
    const QVariantList row = found.rows.value(0);
    const QString status = row.value(0).toString();
    if (status.compare(kWaiting, Qt::CaseInsensitive) != 0) {
        *refusal = QStringLiteral("Billing reference %1 is %2.").arg(ref, status);
        return false;
    }
    // The period can grow but not shrink. A reference from the 5th to the 20th that receives
    // activities from the 1st to the 10th then runs from the 1st to the 20th. A missing old date
    // is replaced by the new one.
    const QDate oldFrom = row.value(1).toDate();
    const QDate oldTo = row.value(2).toDate();
    // Company and currency are filled in while they are NULL; once set, later activities do not
    // change them.
    ctx.exec("UPDATE acc_billing_reference SET date_from = ?3, date_to = ?4,"
             " company = coalesce(company, ?5), currency = coalesce(currency, ?6), changed_by = ?7, changed_at = ?8"
             " WHERE client = ?1 AND bill_ref = ?2",
             {client, ref, oldFrom.isValid() && oldFrom < from ? oldFrom : from,
              oldTo.isValid() && oldTo > to ? oldTo : to, company.isEmpty() ? QVariant() : QVariant(company),
              currency.isEmpty() ? QVariant() : QVariant(currency), user, now});
    return true;
}

// Appends the activities to a reference, numbering on from its highest line, and returns the last
// number given, or 0 for an empty list. The highest line is read and then counted up, so
// openReference should come first, as it does for lines entered by hand: its hold on the reference
// row keeps two writers from taking the same numbers.
int storeActivities(Context& ctx, const QString& client, const QString& ref, const QList<Activity>& activities,
                    bool computed, const QString& user, const QString& currency)
{
    int lineNo = ctx.scalar("SELECT coalesce(max(line_no), 0) FROM acc_billable_activity"
                            " WHERE client = ?1 AND bill_ref = ?2",
                            {client, ref})
                     .toInt();
    const QDateTime now = ctx.now();
    for (const Activity& a : activities) {
        // The flag computed matters later: billable_activity_computed_check looks for lines with Y
        // when it decides whether a period was computed before. Lines entered by hand are stored
        // with N. A quotation line of 0 stands for none and is stored as NULL, as are blank items
        // and units.
        ctx.insert(QStringLiteral("acc_billable_activity"),
                   {{"client", client}, {"bill_ref", ref}, {"line_no", ++lineNo},
                    {"source_ref", a.sourceRef}, {"activity_date", a.date}, {"service_type", a.serviceType},
                    {"billing_group", a.billingGroup}, {"bill_code", a.billCode}, {"description", a.description},
                    {"bill_uom", a.uom}, {"bill_qty", a.qty}, {"currency", currency}, {"unit_rate", a.unitRate},
                    {"amount", a.amount}, {"item_no", a.item.isEmpty() ? QVariant() : QVariant(a.item)},
                    {"unit_uom", a.itemUom.isEmpty() ? QVariant() : QVariant(a.itemUom)}, {"unit_qty", a.itemQty},
                    {"status", kWaiting}, {"company", a.company}, {"quotation_no", a.quotation},
                    {"quotation_line", a.quotationLine == 0 ? QVariant() : QVariant(a.quotationLine)},
                    {"computed", computed ? "Y" : "N"}, {"maker", user}, {"last_update", now}});
    }
    return activities.isEmpty() ? 0 : lineNo;
}

// Writes the demo lines with the settings they all share, such as factor 1, rate method TIER and
// no free days, so the caller lists just what differs. The rows are plain inserts: the caller must
// make sure the quotation is new, since a second run would meet the same line numbers.
void addDemoQuoteLines(Context& ctx, const QString& company, const QString& quotation,
                       std::initializer_list<DemoQuoteLine> lines, const QDateTime& now)
{
    // An empty text becomes NULL, as a blank field does when the screen saves a line. The pointer
    // is read directly, so the lists must give "" and not a null pointer.
    auto orNull = [](const char* text) { return *text ? QVariant(text) : QVariant(); };
    for (const DemoQuoteLine& l : lines)
        ctx.insert(QStringLiteral("acc_service_quotation_detail"),
                   {{"company", company}, {"quotation_no", quotation}, {"line_no", l.no},
                    {"billing_group", l.group}, {"bill_code", l.code}, {"description", l.description},
                    {"billing_period", orNull(l.period)}, {"billing_method", orNull(l.method)},
                    {"billing_uom", orNull(l.uom)}, {"billing_factor", 1}, {"bill_type", l.type},
                    {"free_method", "NA"}, {"calculate_method", orNull(l.calculation)},
                    {"whse_task", orNull(l.task)}, {"trx_date_type", "ACTUAL"}, {"prorate_method", "NA"},
                    {"rate_method", "TIER"}, {"work_unit", 1}, {"surcharge", "N"}, {"maker", "SYSTEM"},
                    {"last_update", now}});
}

} // namespace billing

namespace {

using platform::ResultTable;
using namespace billing;

const QString kServiceTypes[] = {QStringLiteral("ADHOC"), QStringLiteral("SYSTEM"), QStringLiteral("STORAGE"),
                                 QStringLiteral("FIXED"), QStringLiteral("TRANSPORT"), QStringLiteral("FLAT")};

QVariant textOrNull(const Args& args, int i)
{
    return keyOrNull(args, i);
}

// The status row with further columns, each named as the screens read it.
void refuse(Context& ctx, const QString& message, const QString& detail = QString(), const Columns& extra = {})
{
    // This writes an answer row and comes back; it does not leave the calling procedure. Callers
    // therefore have to return at once, mostly as return refuse(...), or their later statements
    // would still run.
    ctx.answerStatus(-1, message, detail, extra);
}

// ---- quotations ------------------------------------------------------------------------

struct QuotationHead {
    bool found = false;
    QString client;
    // Held in upper case, so it can be compared directly with the status constants.
    QString status;
};

// Reads the quotation for update, so the status a procedure decides on is still the status when it
// writes. For a quotation that does not exist, found stays false and the texts blank.
QuotationHead quotationHead(Context& ctx, const QString& company, const QString& quotation)
{
    QuotationHead head;
    const ResultTable rows = ctx.query("SELECT client, status FROM acc_service_quotation"
                                       " WHERE company = ?1 AND quotation_no = ?2"
                                       + ctx.forUpdate(),
                                       {company, quotation});
    if (!rows.rows.isEmpty()) {
        head.found = true;
        head.client = rows.rows.first().value(0).toString();
        head.status = rows.rows.first().value(1).toString().toUpper();
    }
    return head;
}

// Whether `user` may change the quotation: while it is in DATA ENTRY or WAITING, or a
// user of access level 50 and above at any time; otherwise the refusal's text.
bool mayAmend(Context& ctx, const QuotationHead& head, const QString& quotation, const QString& user,
              QString* refusal)
{
    // A missing quotation is refused here as well, so callers that go through mayAmend need no
    // separate check for it.
    if (!head.found) {
        *refusal = QStringLiteral("Quotation %1 does not exist.").arg(quotation);
        return false;
    }
    // The user's level is looked up last, when the status alone does not allow the change. From
    // level 50 on, the status does not matter, so even a CLOSED or ACTIVE quotation can be
    // changed.
    if (head.status == kDataEntry || head.status == kWaiting || makerLevel(ctx, user) >= 50)
        return true;
    *refusal = QStringLiteral("Quotation %1 is %2: amendment not allowed.").arg(quotation, head.status);
    return false;
}

} // namespace

// Defined in the namespace billing, outside the file's unnamed one, because it is declared for use
// beyond this file. The match on the company code is exact; other columns of the company are not
// considered.
bool billing::companyExists(Context& ctx, const QString& company)
{
    return anyRow(ctx, "SELECT 1 FROM company WHERE company = ?1", {company});
}

namespace {

// acc_service_quotation_master_update (company, client, quotation, date, valid till,
// status, currency, payment term, street, building, city, country, post code, phone, fax,
// contact, remark, user, street 3, state, minimum total, valid from, remark 2).
void acc_service_quotation_master_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString client = key(args, 1);
    const QString quotation = key(args, 2);
    const QString user = makerOf(ctx, args, 17);
    // Sent back with each refusal, so the screen keeps the quotation number it sent; for a new
    // quotation it is blank.
    const Columns keep{{"quotation_no", quotation}};
    if (company.isEmpty() || !companyExists(ctx, company))
        return refuse(ctx, QStringLiteral("Please specify a valid billing company."), company, keep);
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuse(ctx, QStringLiteral("Please specify a valid client."), client, keep);
    const QVariant quoteDate = dateOrNull(ctx, args, 3, QStringLiteral("The quotation date"));
    const QVariant validTill = dateOrNull(ctx, args, 4, QStringLiteral("Valid Till"));
    const QVariant validFrom = dateOrNull(ctx, args, 21, QStringLiteral("Valid From"));
    // Saving demands both dates, although the look-ups treat a missing one as open. Together with
    // the next check this gives a validity of at least one day, since the same day for both is
    // accepted.
    if (validFrom.isNull() || validTill.isNull())
        return refuse(ctx, QStringLiteral("Please specify the quotation's validity."), QString(), keep);
    if (validTill.toDate() < validFrom.toDate())
        return refuse(ctx, QStringLiteral("The quotation's validity ends before it starts."),
                      QStringLiteral("Valid From %1, Valid Till %2")
                          .arg(validFrom.toDate().toString(Qt::ISODate), validTill.toDate().toString(Qt::ISODate)),
                      keep);
    // A blank minimum total is allowed and stays NULL; just a negative number is refused.
    const QVariant minTotal = numberOrNull(ctx, args, 20, QStringLiteral("The minimum total"));
    if (!minTotal.isNull() && minTotal.toDouble() < 0)
        return refuse(ctx, QStringLiteral("The minimum total cannot be negative."), QString(), keep);

    // One list serves both the insert and the update. Company, quotation number and status are
    // left out on purpose of the update: they are added below for a new quotation, and saving the
    // header of an existing one cannot change them.
    Columns values{{"client", client},          {"quote_date", quoteDate},     {"valid_from", validFrom},
                   {"valid_till", validTill},   {"currency", textOrNull(args, 6)},
                   {"payment_term", textOrNull(args, 7)}, {"street", textOrNull(args, 8)},
                   {"building", textOrNull(args, 9)},     {"city", textOrNull(args, 10)},
                   {"country", textOrNull(args, 11)},     {"post_code", textOrNull(args, 12)},
                   {"phone", textOrNull(args, 13)},       {"fax", textOrNull(args, 14)},
                   {"contact_person", textOrNull(args, 15)}, {"remark", textOrNull(args, 16)},
                   {"street3", textOrNull(args, 18)},     {"state", textOrNull(args, 19)},
                   {"min_total", minTotal},               {"remark2", textOrNull(args, 22)},
                   {"maker", user},                       {"last_update", ctx.now()}};
    // A blank number means a new quotation. It starts in DATA ENTRY, a status in which mayAmend
    // lets any user add its lines. The taken-number query looks at the quotation number without
    // the company, so numbers are treated as unique across companies.
    if (quotation.isEmpty()) {
        const QString number = nextSeriesNumber(ctx, QStringLiteral("QUOTATION"), QStringLiteral("QT"), 8,
                                                QStringLiteral("Service quotations"),
                                                "SELECT 1 FROM acc_service_quotation WHERE quotation_no = ?1", user);
        values.prepend({"quotation_no", number});
        values.prepend({"company", company});
        values.append({"status", kDataEntry});
        ctx.insert(QStringLiteral("acc_service_quotation"), values);
        ctx.answerStatus(0, QStringLiteral("Quotation %1 created.").arg(number), QString(), {{"quotation_no", number}});
        return;
    }
    const QuotationHead head = quotationHead(ctx, company, quotation);
    QString refusal;
    if (!mayAmend(ctx, head, quotation, user, &refusal))
        return refuse(ctx, refusal, QString(), keep);
    // The client of a saved quotation is fixed. The comparison ignores case, and the client's code
    // is written again with the other values.
    if (head.client.compare(client, Qt::CaseInsensitive) != 0)
        return refuse(ctx, QStringLiteral("Quotation %1 belongs to client %2.").arg(quotation, head.client), QString(),
                      keep);
    // Builds the SET list with its parameters. The two keys are ?1 and ?2; each value is appended
    // first, so the list's size is its number: the first, client, becomes ?3, the second,
    // quote_date, ?4. Appending after the name was built would shift the values by one column.
    QStringList sets;
    QVariantList binds{company, quotation};
    for (const auto& [column, value] : values) {
        binds.append(value);
        sets.append(column + QStringLiteral(" = ?") + QString::number(binds.size()));
    }
    // The column names come from the fixed list above; what the caller sent is passed as bound
    // values.
    ctx.exec(("UPDATE acc_service_quotation SET " + sets.join(QStringLiteral(", "))
              + " WHERE company = ?1 AND quotation_no = ?2")
                 .toUtf8(),
             binds);
    ctx.answerStatus(0, QStringLiteral("Quotation %1 saved.").arg(quotation), QString(), keep);
}

const char* const kQuotationColumns =
    "SELECT client AS Client, quote_date, valid_from, valid_till, status AS Status, currency AS Currency,"
    " payment_term, min_total, street AS Street, building AS Building, street3 AS Street3, city,"
    " state AS State, country AS Country, post_code, phone AS Phone, fax, contact_person, remark AS Remark,"
    " remark2 FROM acc_service_quotation";

// acc_service_quotation_get (company, client, quotation): the header; the client is a
// filter only when given.
void acc_service_quotation_get(Context& ctx, const Args& args)
{
    // Parameters are bound by number, so their order in the condition is free. A blank client is
    // bound as NULL, which turns its condition off.
    ctx.answer(ctx.query(QByteArray(kQuotationColumns)
                             + " WHERE company = ?1 AND quotation_no = ?3 AND (?2 IS NULL OR client = ?2)",
                         {key(args, 0), keyOrNull(args, 1), key(args, 2)}));
}

// ---- terms and conditions --------------------------------------------------------------

void acc_service_quotation_terms_get(Context& ctx, const Args& args)
{
    // The terms are answered by company and quotation alone; a quotation without terms gives an
    // empty list.
    ctx.answer(ctx.query("SELECT line_no AS Line, term_text AS Term FROM acc_service_quotation_term"
                         " WHERE company = ?1 AND quotation_no = ?2 ORDER BY line_no",
                         {key(args, 0), key(args, 1)}));
}

// acc_service_quotation_terms_update (user, company, quotation, line, text): a blank line
// adds the term after the last.
void acc_service_quotation_terms_update(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString company = key(args, 1);
    const QString quotation = key(args, 2);
    QString refusal;
    // The quotation is checked first, and read for update, so the number drawn below from the
    // highest line is worked out while this quotation is held.
    if (!mayAmend(ctx, quotationHead(ctx, company, quotation), quotation, user, &refusal))
        return refuse(ctx, refusal);
    const QString text = args.text(4).trimmed();
    if (text.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the term."));
    const QVariant line = numberOrNull(ctx, args, 3, QStringLiteral("The term's line"));
    // A number such as 2.5 is refused here, since the conversion further down would cut it to 2
    // and overwrite another term.
    if (!line.isNull() && (line.toDouble() < 1 || line.toDouble() != std::floor(line.toDouble())))
        return refuse(ctx, QStringLiteral("The term's line must be a whole number from 1."));
    const qint64 lineNo = line.isNull() ? ctx.scalar("SELECT coalesce(max(line_no), 0) + 1 FROM acc_service_quotation_term"
                                                     " WHERE company = ?1 AND quotation_no = ?2",
                                                     {company, quotation})
                                              .toLongLong()
                                        : qint64(line.toDouble());
    ctx.upsert(QStringLiteral("acc_service_quotation_term"), {"company", "quotation_no", "line_no"},
               {{"company", company}, {"quotation_no", quotation}, {"line_no", lineNo}, {"term_text", text},
                {"maker", user}, {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Term %1 saved.").arg(lineNo));
}

// Deletes one term, with the arguments user, company, quotation and line. The same amendment rule
// holds as for saving, and the remaining terms keep their numbers; they are not moved up.
void acc_service_quotation_terms_delete(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString company = key(args, 1);
    const QString quotation = key(args, 2);
    QString refusal;
    if (!mayAmend(ctx, quotationHead(ctx, company, quotation), quotation, user, &refusal))
        return refuse(ctx, refusal);
    const QVariant line = numberOrNull(ctx, args, 3, QStringLiteral("The term's line"));
    // A blank line is caught before the delete is tried. Otherwise remove's count of rows tells
    // whether the term was there.
    if (line.isNull()
        || ctx.remove(QStringLiteral("acc_service_quotation_term"), {"company", "quotation_no", "line_no"},
                      {company, quotation, qint64(line.toDouble())})
               == 0)
        return refuse(ctx, QStringLiteral("No such term to delete."), line.toString());
    ctx.answerStatus(0, QStringLiteral("Term %1 deleted.").arg(qint64(line.toDouble())));
}

// The source and target of a copy: both quotations must exist, the target be amendable.
bool copyEnds(Context& ctx, const Args& args, QString* refusal)
{
    // Positions 1 and 2 name the target, 3 and 4 the source. Both are read for update, the target
    // first.
    const QString user = makerOf(ctx, args, 0);
    if (!mayAmend(ctx, quotationHead(ctx, key(args, 1), key(args, 2)), key(args, 2), user, refusal))
        return false;
    // Of the source nothing but its existence is asked. A closed or superseded quotation can thus
    // serve as the pattern for a new one.
    if (!quotationHead(ctx, key(args, 3), key(args, 4)).found) {
        *refusal = QStringLiteral("Source quotation %1 of company %2 does not exist.").arg(key(args, 4), key(args, 3));
        return false;
    }
    return true;
}

// Copies the source quotation's rows of `table` to the target, line numbers moved on by
// `lineOffset`: row by row, since a bound value cannot stand in an INSERT ... SELECT's
// select list on every engine.
qint64 copyQuotationRows(Context& ctx, const QString& table, const QStringList& columns, const QVariantList& source,
                         const QString& company, const QString& quotation, qint64 lineOffset, const QString& user)
{
    // The source's rows are read completely before the first insert. Copying service lines from a
    // quotation to itself therefore doubles them once and does not meet the rows it has just
    // added. Table and column names must come from code, as they are joined into the statement.
    const ResultTable rows = ctx.query(("SELECT " + columns.join(QStringLiteral(", ")) + " FROM " + table
                                        + " WHERE company = ?1 AND quotation_no = ?2 ORDER BY line_no")
                                           .toUtf8(),
                                       source);
    const QDateTime now = ctx.now();
    for (const QVariantList& r : rows.rows) {
        Columns values{{"company", company}, {"quotation_no", quotation}};
        for (int i = 0; i < columns.size(); ++i)
            values.append({columns.at(i), columns.at(i) == u"line_no" ? QVariant(r.value(i).toLongLong() + lineOffset)
                                                                      : r.value(i)});
        // The copied rows carry the user and time of the copy, not those of the source.
        values.append({"maker", user});
        values.append({"last_update", now});
        ctx.insert(table, values);
    }
    return rows.rows.size();
}

// acc_service_quotation_copy (user, company, quotation, source company, source quotation):
// the source's service lines and tiers added after the target's last line.
void acc_service_quotation_copy(Context& ctx, const Args& args)
{
    QString refusal;
    if (!copyEnds(ctx, args, &refusal))
        return refuse(ctx, refusal);
    const QString company = key(args, 1);
    const QString quotation = key(args, 2);
    const QString user = makerOf(ctx, args, 0);
    const QVariantList source{key(args, 3), key(args, 4)};
    const qint64 offset = ctx.scalar("SELECT coalesce(max(line_no), 0) FROM acc_service_quotation_detail"
                                     " WHERE company = ?1 AND quotation_no = ?2",
                                     {company, quotation})
                              .toLongLong();
    const qint64 lines = copyQuotationRows(
        ctx, QStringLiteral("acc_service_quotation_detail"),
        {"line_no", "billing_group", "bill_code", "description", "billing_period", "billing_method", "billing_uom",
         "min_charge", "free_method", "free_period", "billing_factor", "bill_type", "whse_task", "calculate_method",
         "trx_date_type", "next_compute", "prorate_method", "rate_method", "min_storage_day", "min_charge_option",
         "ship_mode", "region", "tax_type", "work_unit", "whse_cost_group", "surcharge"},
        source, company, quotation, offset, user);
    copyQuotationRows(ctx, QStringLiteral("acc_service_quotation_rate"),
                      {"line_no", "grade_type", "order_type", "tier_fr", "tier_to", "bill_code", "fixed_amount",
                       "unit_rate", "rate_percent", "price_type"},
                      source, company, quotation, offset, user);
    // The count answered is that of the service lines; the tiers are not counted.
    ctx.answerStatus(0, QStringLiteral("%1 service lines copied.").arg(lines));
}

// acc_service_quotation_term_copy: the target's terms replaced by the source's.
void acc_service_quotation_term_copy(Context& ctx, const Args& args)
{
    QString refusal;
    if (!copyEnds(ctx, args, &refusal))
        return refuse(ctx, refusal);
    // The target's terms have to go first, because the source's are copied with an offset of 0 and
    // keep their numbers, which would collide with those still there.
    ctx.exec("DELETE FROM acc_service_quotation_term WHERE company = ?1 AND quotation_no = ?2",
             {key(args, 1), key(args, 2)});
    const qint64 terms = copyQuotationRows(ctx, QStringLiteral("acc_service_quotation_term"), {"line_no", "term_text"},
                                           {key(args, 3), key(args, 4)}, key(args, 1), key(args, 2), 0,
                                           makerOf(ctx, args, 0));
    ctx.answerStatus(0, QStringLiteral("%1 terms copied.").arg(terms));
}

// acc_service_quotation_details_delete (company, quotation, user): every line and tier.
void acc_service_quotation_details_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString quotation = key(args, 1);
    QString refusal;
    if (!mayAmend(ctx, quotationHead(ctx, company, quotation), quotation, makerOf(ctx, args, 2), &refusal))
        return refuse(ctx, refusal);
    // The tiers go before the lines, so that no tier is left without its line. Header and terms
    // stay, and the status is not changed.
    ctx.exec("DELETE FROM acc_service_quotation_rate WHERE company = ?1 AND quotation_no = ?2", {company, quotation});
    const qint64 lines = ctx.exec("DELETE FROM acc_service_quotation_detail WHERE company = ?1 AND quotation_no = ?2",
                                  {company, quotation});
    ctx.answerStatus(0, QStringLiteral("%1 service lines deleted.").arg(lines));
}

// acc_service_quotation_delete2 (user, tab key, company, quotation [, line [, grade,
// order type, tier start]]): HEADER closes the quotation, DETAIL deletes a line with its
// tiers, RATE one tier.
void acc_service_quotation_delete2(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString tab = key(args, 1).toUpper();
    const QString company = key(args, 2);
    const QString quotation = key(args, 3);
    const QuotationHead head = quotationHead(ctx, company, quotation);
    if (!head.found)
        return refuse(ctx, QStringLiteral("Quotation %1 does not exist.").arg(quotation));
    // Closing comes before the amendment check, so it is open to quotations that mayAmend would
    // refuse, such as an ACTIVE one. Nothing is deleted: the header changes its status and keeps
    // its lines, tiers and terms.
    if (tab == u"HEADER") {
        if (head.status == kClosed)
            return refuse(ctx, QStringLiteral("Quotation %1 is already closed.").arg(quotation));
        ctx.exec("UPDATE acc_service_quotation SET status = 'CLOSED', maker = ?3, last_update = ?4"
                 " WHERE company = ?1 AND quotation_no = ?2",
                 {company, quotation, user, ctx.now()});
        return ctx.answerStatus(0, QStringLiteral("Quotation %1 closed.").arg(quotation));
    }
    QString refusal;
    if (!mayAmend(ctx, head, quotation, user, &refusal))
        return refuse(ctx, refusal);
    const QVariant line = numberOrNull(ctx, args, 4, QStringLiteral("The line"));
    // DETAIL and RATE both need a line number, so its absence is refused once for the two.
    if (line.isNull())
        return refuse(ctx, QStringLiteral("No selected line to delete."));
    const qint64 lineNo = qint64(line.toDouble());
    if (tab == u"DETAIL") {
        // The line's tiers are removed first, then the line; a later line given the same number
        // would otherwise take over its old tiers.
        ctx.exec("DELETE FROM acc_service_quotation_rate WHERE company = ?1 AND quotation_no = ?2 AND line_no = ?3",
                 {company, quotation, lineNo});
        if (ctx.remove(QStringLiteral("acc_service_quotation_detail"), {"company", "quotation_no", "line_no"},
                       {company, quotation, lineNo})
            == 0)
            return refuse(ctx, QStringLiteral("Line %1 does not exist.").arg(lineNo));
        return ctx.answerStatus(0, QStringLiteral("Line %1 deleted.").arg(lineNo));
    }
    if (tab == u"RATE") {
        // A blank start counts as 0, the start of a line's first tier. Together with the grade and
        // the order type it has to match the saved tier exactly; a blank order type names the tier
        // for all order types, not all tiers.
        const QVariant tierFrom = numberOrNull(ctx, args, 7, QStringLiteral("The tier's start"));
        if (ctx.exec("DELETE FROM acc_service_quotation_rate WHERE company = ?1 AND quotation_no = ?2"
                     " AND line_no = ?3 AND grade_type = ?4 AND order_type = ?5 AND tier_fr = ?6",
                     {company, quotation, lineNo, key(args, 5), key(args, 6), tierFrom.isNull() ? 0.0 : tierFrom.toDouble()})
            == 0)
            return refuse(ctx, QStringLiteral("No such tier of line %1.").arg(lineNo),
                          QStringLiteral("Grade %1, order type %2, tier above %3")
                              .arg(key(args, 5), key(args, 6).isEmpty() ? QStringLiteral("(all)") : key(args, 6),
                                   tierFrom.toString()));
        return ctx.answerStatus(0, QStringLiteral("Tier deleted."));
    }
    refuse(ctx, QStringLiteral("Nothing to delete on tab %1.").arg(tab));
}

// billing_group_client_count ("BILL GROUP", client): the client's own billing groups.
void billing_group_client_count(Context& ctx, const Args& args)
{
    // The group name comes first in the arguments and the client second. Rows with a blank
    // customer are the client's own settings, as opposed to those for one of its customers.
    ctx.answer(ctx.query("SELECT count(*) AS cltbg_count FROM client_parameter"
                         " WHERE client = ?2 AND customer = '' AND param_group = ?1",
                         {key(args, 0), key(args, 1)}));
}

// billing_group_count (client, quotation): the billing groups the quotation's lines name.
void billing_group_count(Context& ctx, const Args& args)
{
    // A group named by several lines counts once, and lines without a group are left out. The join
    // is needed because the lines do not hold the client.
    ctx.answer(ctx.query("SELECT count(DISTINCT d.billing_group) AS bg_count FROM acc_service_quotation_detail d"
                         " JOIN acc_service_quotation q ON q.company = d.company AND q.quotation_no = d.quotation_no"
                         " WHERE q.client = ?1 AND q.quotation_no = ?2 AND coalesce(d.billing_group, '') <> ''",
                         {key(args, 0), key(args, 1)}));
}

// acc_service_quotation_activate (company, quotation, user): needs lines, each with a
// tier; the client's other active quotations of the company whose validity meets this
// one's become SUPERSEDED.
void acc_service_quotation_activate(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString quotation = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    // The header is read here and not through quotationHead, as the validity dates are needed too.
    // It is read for update as well, so two activations of the same quotation follow one another.
    const ResultTable rows = ctx.query("SELECT client, status, valid_from, valid_till FROM acc_service_quotation"
                                       " WHERE company = ?1 AND quotation_no = ?2"
                                       + ctx.forUpdate(),
                                       {company, quotation});
    if (rows.rows.isEmpty())
        return refuse(ctx, QStringLiteral("Quotation %1 does not exist.").arg(quotation), QString(),
                      {{"Status", QVariant()}});
    const QVariantList& q = rows.rows.first();
    const QString status = q.value(1).toString().toUpper();
    const Columns keep{{"Status", status}};
    // Just ACTIVE and CLOSED are refused. A SUPERSEDED quotation can be made active again, and
    // then supersedes in its turn those whose validity it meets.
    if (status == kActive)
        return refuse(ctx, QStringLiteral("Quotation %1 is already active.").arg(quotation), QString(), keep);
    if (status == kClosed)
        return refuse(ctx, QStringLiteral("Quotation %1 is closed.").arg(quotation), QString(), keep);
    // Lists the lines that have no tier at all. priceOf finds no price for such a line, so an
    // active quotation with one would leave that service without a charge.
    const ResultTable bare = ctx.query("SELECT d.line_no FROM acc_service_quotation_detail d"
                                       " WHERE d.company = ?1 AND d.quotation_no = ?2 AND NOT EXISTS (SELECT 1"
                                       " FROM acc_service_quotation_rate r WHERE r.company = d.company"
                                       " AND r.quotation_no = d.quotation_no AND r.line_no = d.line_no)"
                                       " ORDER BY d.line_no",
                                       {company, quotation});
    // An empty quotation has no line without a tier either and would pass the check below, so the
    // absence of lines has to be asked separately.
    if (!anyRow(ctx, "SELECT 1 FROM acc_service_quotation_detail WHERE company = ?1 AND quotation_no = ?2",
                {company, quotation}))
        return refuse(ctx, QStringLiteral("Quotation %1 has no service lines.").arg(quotation), QString(), keep);
    if (!bare.rows.isEmpty()) {
        QStringList lines;
        for (const QVariantList& r : bare.rows)
            lines.append(r.value(0).toString());
        return refuse(ctx, QStringLiteral("Every service line needs a rate tier."),
                      QStringLiteral("Lines without a tier: %1").arg(lines.join(QStringLiteral(", "))), keep);
    }
    // Two validities meet when each starts no later than the other ends, and a missing date is
    // open. A new quotation from the 1st of July supersedes one valid till the 1st of July, but
    // not one valid till the 30th of June, which stays ACTIVE beside it. Quotations of the client
    // with other companies are not touched.
    const qint64 superseded =
        ctx.exec("UPDATE acc_service_quotation SET status = 'SUPERSEDED', maker = ?6, last_update = ?7"
                 " WHERE company = ?1 AND client = ?2 AND quotation_no <> ?3 AND status = 'ACTIVE'"
                 " AND (valid_till IS NULL OR ?4 IS NULL OR valid_till >= ?4)"
                 " AND (valid_from IS NULL OR ?5 IS NULL OR valid_from <= ?5)",
                 {company, q.value(0), quotation, q.value(2), q.value(3), user, ctx.now()});
    // approved_at is more than a record: activeQuotation takes the latest approved of several
    // active quotations, so this time makes the new one win.
    ctx.exec("UPDATE acc_service_quotation SET status = 'ACTIVE', approved_by = ?3, approved_at = ?4, maker = ?3,"
             " last_update = ?4 WHERE company = ?1 AND quotation_no = ?2",
             {company, quotation, user, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Quotation %1 activated.").arg(quotation),
                     superseded > 0 ? QStringLiteral("%1 earlier quotation(s) superseded.").arg(superseded) : QString(),
                     {{"Status", kActive}});
}

// ---- service lines ---------------------------------------------------------------------

// acc_service_quotation_detail_get (company, client, quotation): the lines as the grid
// "BILLSETUPSRV" shows them, the line number first.
void acc_service_quotation_detail_get(Context& ctx, const Args& args)
{
    // The header is joined just for the client's condition, which is switched off when no client
    // is given. The order of the columns must stay that of the headings in the grid layout
    // BILLSETUPSRV, set up in demoBilling.
    ctx.answer(ctx.query(
        "SELECT d.line_no AS Line, d.bill_type AS Service_Type, d.billing_group, d.bill_code, d.description,"
        " d.billing_method, d.billing_uom, d.billing_period, d.calculate_method, d.min_charge, d.free_period,"
        " d.surcharge FROM acc_service_quotation_detail d"
        " JOIN acc_service_quotation q ON q.company = d.company AND q.quotation_no = d.quotation_no"
        " WHERE d.company = ?1 AND d.quotation_no = ?3 AND (?2 IS NULL OR q.client = ?2) ORDER BY d.line_no",
        {key(args, 0), keyOrNull(args, 1), key(args, 2)}));
}

// acc_service_quotation_detail_line_get (company, client, quotation, line): one line by
// name, with the bill code's description and the grade of its first tier.
void acc_service_quotation_detail_line_get(Context& ctx, const Args& args)
{
    // The min() in the two inner queries makes sure that one value comes back, since a code can be
    // defined for several clients and a line can have many tiers. For the grade it means the first
    // by alphabet: a line with tiers of both grades answers BONDED. A NULL line matches nothing
    // and gives an empty answer.
    ctx.answer(ctx.query(
        "SELECT d.bill_type, d.bill_code, d.billing_factor, d.min_charge,"
        " (SELECT min(t.trx_descr) FROM acc_trx_code t WHERE t.company = d.company AND t.trx_code = d.bill_code)"
        " AS trx_descr, d.description AS Description, d.next_compute, d.min_storage_day, d.ship_mode, d.region,"
        " d.tax_type, d.work_unit, d.whse_cost_group, d.calculate_method, d.billing_group, d.billing_period,"
        " d.billing_method, d.trx_date_type, d.whse_task, d.billing_uom, d.prorate_method, d.free_method,"
        " d.free_period, d.rate_method, d.min_charge_option, d.surcharge,"
        " (SELECT min(r.grade_type) FROM acc_service_quotation_rate r WHERE r.company = d.company"
        " AND r.quotation_no = d.quotation_no AND r.line_no = d.line_no) AS grade_type"
        " FROM acc_service_quotation_detail d"
        " JOIN acc_service_quotation q ON q.company = d.company AND q.quotation_no = d.quotation_no"
        " WHERE d.company = ?1 AND d.quotation_no = ?3 AND d.line_no = ?4 AND (?2 IS NULL OR q.client = ?2)",
        {key(args, 0), keyOrNull(args, 1), key(args, 2), args.isNull(3) ? QVariant() : QVariant(args.number(3))}));
}

bool isParameterCode(Context& ctx, const QString& group, const QString& code)
{
    return anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2", {group, code});
}

// acc_service_quotation_detail_update2 (user, company, client, quotation, line, billing
// group, bill code, description, period, method, unit, minimum charge, free-days option,
// free days, factor, service type, warehouse task, calculation, trx date type, next
// computation, pro-rate, rate method, minimum storage days, minimum charge option, ship
// mode, region, tax type, work unit, cost group, surcharge). A NULL line adds one.
void acc_service_quotation_detail_update2(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString company = key(args, 1);
    const QString quotation = key(args, 3);
    const QVariant line = numberOrNull(ctx, args, 4, QStringLiteral("The line"));
    // The line number is part of the answer on a refusal too: the line sent, or 0 while a new one
    // is being added.
    const Columns lineNo{{"Line_No", line.isNull() ? QVariant(0) : QVariant(qint64(line.toDouble()))}};
    auto no = [&](const QString& message, const QString& detail = QString()) { refuse(ctx, message, detail, lineNo); };

    const QuotationHead head = quotationHead(ctx, company, quotation);
    QString refusal;
    if (!mayAmend(ctx, head, quotation, user, &refusal))
        return no(refusal);
    // The client may be left blank; if it is given, it must be the quotation's own. All further
    // checks use the client from the header, not the argument.
    if (!key(args, 2).isEmpty() && head.client.compare(key(args, 2), Qt::CaseInsensitive) != 0)
        return no(QStringLiteral("Quotation %1 belongs to client %2.").arg(quotation, head.client));
    const QString serviceType = key(args, 15).toUpper();
    // The valid service types are the codes of the parameter group SERVICE TYPE, compared in upper
    // case.
    if (serviceType.isEmpty() || !isParameterCode(ctx, QStringLiteral("SERVICE TYPE"), serviceType))
        return no(QStringLiteral("Please specify a valid service type."), serviceType);
    const QString group = key(args, 5);
    if (group.isEmpty())
        return no(QStringLiteral("Please specify billing group."));
    const QString code = key(args, 6);
    if (code.isEmpty())
        return no(QStringLiteral("Please specify bill code."));
    // The bill code must be an active receivable code of the company, either general (blank
    // client) or kept for the quotation's client. Codes of other clients are refused.
    if (!anyRow(ctx, "SELECT 1 FROM acc_trx_code WHERE company = ?1 AND ledger = 'AR' AND trx_code = ?2"
                     " AND (client = '' OR client = ?3) AND status = 'ACTIVE'",
                {company, code, head.client}))
        return no(QStringLiteral("Bill code %1 is not a receivable code of company %2.").arg(code, company));
    const QVariant minCharge = numberOrNull(ctx, args, 11, QStringLiteral("The minimum charge"));
    const QVariant freeDays = numberOrNull(ctx, args, 13, QStringLiteral("The free days"));
    const QVariant factor = numberOrNull(ctx, args, 14, QStringLiteral("The billing factor"));
    const QVariant storageDays = numberOrNull(ctx, args, 22, QStringLiteral("The minimum storage days"));
    const QVariant workUnit = numberOrNull(ctx, args, 27, QStringLiteral("The work unit"));
    // Blank numbers pass and are stored as NULL; what is checked here is the sign of those that
    // were given. The text beside each value names it in the message.
    for (const auto& [value, what] : {std::pair{minCharge, "minimum charge"}, std::pair{freeDays, "free days"},
                                      std::pair{storageDays, "minimum storage days"}, std::pair{workUnit, "work unit"}})
        if (!value.isNull() && value.toDouble() < 0)
            return no(QStringLiteral("The %1 cannot be negative.").arg(QLatin1String(what)));
    // The factor is stricter than the numbers above: 0 is refused too, while a blank one is saved
    // as 1.
    if (!factor.isNull() && factor.toDouble() <= 0)
        return no(QStringLiteral("Billing Factor CANNOT be ZERO or NEGATIVE"));
    // Storage and fixed services need a billing period; for the other service types it may stay
    // blank.
    if ((serviceType == u"STORAGE" || serviceType == u"FIXED") && key(args, 8).isEmpty())
        return no(QStringLiteral("Please specify the billing period of a %1 service.").arg(serviceType));

    qint64 number = 0;
    // A new line takes the number after the highest and 1 in an empty quotation. The header was
    // read for update above, which keeps a second workstation from drawing the same number
    // meanwhile.
    if (line.isNull()) {
        number = ctx.scalar("SELECT coalesce(max(line_no), 0) + 1 FROM acc_service_quotation_detail"
                            " WHERE company = ?1 AND quotation_no = ?2",
                            {company, quotation})
                     .toLongLong();
    } else {
        number = qint64(line.toDouble());
        // An unknown line has to be refused here, because the upsert below would quietly add it
        // under that number.
        if (!anyRow(ctx, "SELECT 1 FROM acc_service_quotation_detail WHERE company = ?1 AND quotation_no = ?2"
                         " AND line_no = ?3",
                    {company, quotation, number}))
            return no(QStringLiteral("Line %1 does not exist.").arg(number));
    }
    // Anything but Y, a blank included, is saved as N, so the column holds one of two values.
    const QString surcharge = key(args, 29).toUpper() == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
    // The upsert writes all listed columns, also for an existing line. A field the caller leaves
    // blank is cleared, not kept, so the whole line must be sent each time.
    ctx.upsert(QStringLiteral("acc_service_quotation_detail"), {"company", "quotation_no", "line_no"},
               {{"company", company},
                {"quotation_no", quotation},
                {"line_no", number},
                {"billing_group", group},
                {"bill_code", code},
                {"description", textOrNull(args, 7)},
                {"billing_period", textOrNull(args, 8)},
                {"billing_method", textOrNull(args, 9)},
                {"billing_uom", textOrNull(args, 10)},
                {"min_charge", minCharge},
                {"free_method", textOrNull(args, 12)},
                {"free_period", freeDays},
                {"billing_factor", factor.isNull() ? QVariant(1) : factor},
                {"bill_type", serviceType},
                {"whse_task", textOrNull(args, 16)},
                {"calculate_method", textOrNull(args, 17)},
                {"trx_date_type", textOrNull(args, 18)},
                {"next_compute", dateOrNull(ctx, args, 19, QStringLiteral("The next computation"))},
                {"prorate_method", textOrNull(args, 20)},
                {"rate_method", textOrNull(args, 21)},
                {"min_storage_day", storageDays},
                {"min_charge_option", textOrNull(args, 23)},
                {"ship_mode", textOrNull(args, 24)},
                {"region", textOrNull(args, 25)},
                {"tax_type", textOrNull(args, 26)},
                {"work_unit", workUnit},
                {"whse_cost_group", textOrNull(args, 28)},
                {"surcharge", surcharge},
                {"maker", user},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QString(), QString(), {{"Line_No", number}});
}

// ---- rate tiers --------------------------------------------------------------------------

// acc_service_quotation_rate_get (company, quotation, grade, order type, line): the
// line's tiers, grade and order type NULL for all; columns 0 to 7 as the rate grid reads
// them.
void acc_service_quotation_rate_get(Context& ctx, const Args& args)
{
    // The descending order of the grades puts NON-BONDED before BONDED, and within a grade the
    // tiers follow by order type and start. A NULL line compares with nothing and gives an empty
    // list, unlike a NULL grade or order type, which select all.
    ctx.answer(ctx.query(
        "SELECT grade_type AS Grade, order_type AS Order_Type, tier_fr, tier_to, unit_rate, fixed_amount,"
        " rate_percent, price_type, bill_code FROM acc_service_quotation_rate"
        " WHERE company = ?1 AND quotation_no = ?2 AND (?3 IS NULL OR grade_type = ?3)"
        " AND (?4 IS NULL OR order_type = ?4) AND line_no = ?5 ORDER BY grade_type DESC, order_type, tier_fr",
        {key(args, 0), key(args, 1), keyOrNull(args, 2), keyOrNull(args, 3),
         args.isNull(4) ? QVariant() : QVariant(args.number(4))}));
}

// acc_service_quotation_rate_range_to_get (company, quotation, grade, line): the starts a
// new tier may take: 0 and every saved tier's start and end below the open end.
void acc_service_quotation_rate_range_to_get(Context& ctx, const Args& args)
{
    const QVariantList binds{key(args, 0), key(args, 1), key(args, 2),
                             args.isNull(3) ? QVariant() : QVariant(args.number(3))};
    ResultTable rows = ctx.query("SELECT tier_fr, tier_to FROM acc_service_quotation_rate"
                                 " WHERE company = ?1 AND quotation_no = ?2 AND grade_type = ?3 AND line_no = ?4",
                                 binds);
    ResultTable answer;
    answer.columns = {QStringLiteral("range_to")};
    // A grade without tiers gives an empty list; the 0 is offered once there is at least one tier.
    if (rows.rows.isEmpty())
        return ctx.answer(answer);
    QList<double> starts{0};
    // Runs over both columns of each tier, since a new tier may begin where another starts or
    // ends. The tiers 0 to 1000 and 1000 to the open end give 0 and 1000: the second 1000 is a
    // duplicate, and above the open end no tier can begin.
    for (const QVariantList& r : rows.rows)
        for (const QVariant& v : r)
            if (v.toDouble() < kOpenEnd && !starts.contains(v.toDouble()))
                starts.append(v.toDouble());
    std::sort(starts.begin(), starts.end());
    // Whole numbers are answered as integers, so 1000 does not turn up with decimals, while 0.5
    // stays as it is.
    for (double s : starts)
        answer.rows.append({s == std::floor(s) ? QVariant(qint64(s)) : QVariant(s)});
    ctx.answer(answer);
}

// acc_service_quotation_rate_update (user, company, client, quotation, grade, line, bill
// code, tier start, tier end, fixed amount, unit rate, percent, price type, order type).
void acc_service_quotation_rate_update(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString company = key(args, 1);
    const QString quotation = key(args, 3);
    QString refusal;
    if (!mayAmend(ctx, quotationHead(ctx, company, quotation), quotation, user, &refusal))
        return refuse(ctx, refusal);
    const QVariant line = numberOrNull(ctx, args, 5, QStringLiteral("The line"));
    const QString type = line.isNull() ? QString()
                                       : ctx.scalar("SELECT bill_type FROM acc_service_quotation_detail"
                                                    " WHERE company = ?1 AND quotation_no = ?2 AND line_no = ?3",
                                                    {company, quotation, qint64(line.toDouble())})
                                             .toString()
                                             .toUpper();
    // A blank type can mean a missing line or a line saved without a service type. The second
    // look-up tells the two apart, so that a line without a type can still receive tiers.
    if (line.isNull()
        || (type.isEmpty() && !anyRow(ctx, "SELECT 1 FROM acc_service_quotation_detail"
                                           " WHERE company = ?1 AND quotation_no = ?2 AND line_no = ?3",
                                      {company, quotation, qint64(line.toDouble())})))
        return refuse(ctx, QStringLiteral("Please specify billing detail line."));
    const QString grade = key(args, 4).toUpper();
    // tiersFor falls back to the non-bonded tiers, so a line whose tiers are all NON-BONDED also
    // prices bonded goods. BONDED tiers are needed where those cost something else.
    if (grade != kNonBonded && grade != kBonded)
        return refuse(ctx, QStringLiteral("Grade type must be NON-BONDED or BONDED."), grade);
    const QVariant fromArg = numberOrNull(ctx, args, 7, QStringLiteral("Tier >"));
    const QVariant toArg = numberOrNull(ctx, args, 8, QStringLiteral("Tier ="));
    // A blank start is 0; a blank end or an end of 0 means open. Leaving both blank therefore
    // gives one tier for the whole quantity.
    const double from = fromArg.isNull() ? 0 : fromArg.toDouble();
    const double to = toArg.isNull() || toArg.toDouble() == 0 ? kOpenEnd : toArg.toDouble();
    const double fixed = numberOrNull(ctx, args, 9, QStringLiteral("The fixed amount")).toDouble();
    const double rate = numberOrNull(ctx, args, 10, QStringLiteral("The unit rate")).toDouble();
    const double percent = numberOrNull(ctx, args, 11, QStringLiteral("The percent")).toDouble();
    // The end must lie above the start, as the start itself does not belong to the tier: from 100
    // to 100 would hold no quantity.
    if (from < 0 || to <= from)
        return refuse(ctx, QStringLiteral("\"Tier =\" must be above \"Tier >\"."),
                      QStringLiteral("Tier > %1, Tier = %2").arg(from).arg(to, 0, 'f', 0));
    if (rate < 0)
        return refuse(ctx, QStringLiteral("Unit Rate cannot be negative."));
    if (fixed < 0 || percent < 0)
        return refuse(ctx, QStringLiteral("Amounts cannot be negative."));
    // tierCharge ignores the unit rate as soon as there is a fixed amount, so a tier with both
    // would hold a rate that is not charged.
    if (fixed != 0 && rate != 0)
        return refuse(ctx, QStringLiteral("A tier charges a unit rate or a fixed amount, not both."));
    // For a FIXED service a percentage is refused along with a unit rate; the fixed amount is what
    // remains to charge by.
    if (type == u"FIXED" && (rate != 0 || percent != 0))
        return refuse(ctx, QStringLiteral("A FIXED service is charged by a fixed amount."));
    if (percent > 0 && key(args, 12).isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the price type of the percentage."));
    const QString orderType = key(args, 13);
    // Ranges that merely touch do not overlap. Against a saved tier 0 to 1000, a new one from 1000
    // to 2000 passes, since 1000 < 1000 is false, and one from 900 to 2000 is refused. A tier with
    // the same start is left out of the test, because it is the one the upsert replaces. Other
    // grades and order types have ranges of their own.
    const ResultTable overlaps = ctx.query(
        "SELECT tier_fr, tier_to FROM acc_service_quotation_rate WHERE company = ?1 AND quotation_no = ?2"
        " AND line_no = ?3 AND grade_type = ?4 AND order_type = ?5 AND tier_fr <> ?6 AND tier_fr < ?7 AND ?6 < tier_to",
        {company, quotation, qint64(line.toDouble()), grade, orderType, from, to});
    if (!overlaps.rows.isEmpty())
        return refuse(ctx, QStringLiteral("The tier overlaps another tier of the line."),
                      QStringLiteral("Tier > %1, Tier = %2")
                          .arg(overlaps.rows.first().value(0).toString(), overlaps.rows.first().value(1).toString()));
    // The start is part of the key, so saving with another start does not move a tier but tries to
    // add one. To turn 0 to 1000 into 100 to 1000, the old tier has to be deleted first, as the
    // overlap check would refuse the new one beside it. The price type is kept just with a
    // percentage.
    ctx.upsert(QStringLiteral("acc_service_quotation_rate"),
               {"company", "quotation_no", "line_no", "grade_type", "order_type", "tier_fr"},
               {{"company", company},
                {"quotation_no", quotation},
                {"line_no", qint64(line.toDouble())},
                {"grade_type", grade},
                {"order_type", orderType},
                {"tier_fr", from},
                {"tier_to", to},
                {"bill_code", textOrNull(args, 6)},
                {"fixed_amount", fixed},
                {"unit_rate", rate},
                {"rate_percent", percent},
                {"price_type", percent > 0 ? textOrNull(args, 12) : QVariant()},
                {"maker", user},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0);
}

// ---- checks and definitions before a computation ------------------------------------------

// acc_service_charge_info_get (company, client, -, status, service type, date): the lines
// of that type of the client's quotation in that status on the date.
void acc_service_charge_info_get(Context& ctx, const Args& args)
{
    // Without a date the quotation valid today is used.
    const QDate date = args.isNull(5) ? ctx.now().date() : args.date(5);
    // A blank company takes in quotations of all companies, and a blank status means ACTIVE. The
    // columns come in the order of the headings in the grid layout BILLENTRYCAL.
    ctx.answer(ctx.query(
        "SELECT d.billing_group, d.bill_code, d.calculate_method, d.trx_date_type, d.billing_period, d.billing_method"
        " FROM acc_service_quotation_detail d"
        " JOIN acc_service_quotation q ON q.company = d.company AND q.quotation_no = d.quotation_no"
        " WHERE (?1 IS NULL OR q.company = ?1) AND q.client = ?2 AND q.status = ?3 AND d.bill_type = ?4"
        " AND (q.valid_from IS NULL OR q.valid_from <= ?5) AND (q.valid_till IS NULL OR q.valid_till >= ?5)"
        " ORDER BY d.line_no",
        {keyOrNull(args, 0), key(args, 1), key(args, 3).isEmpty() ? kActive : key(args, 3), key(args, 4).toUpper(),
         date}));
}

// client_quotation_validity_check (user, client, date): days the client's active
// quotation stays valid from the date (0 without one); a message when 60 or fewer.
void client_quotation_validity_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QDate date = args.isNull(2) ? ctx.now().date() : args.date(2);
    // Of several active quotations the one that runs longest is asked for, as the warning is about
    // the day on which the client is left without any.
    const ResultTable rows = ctx.query("SELECT quotation_no, valid_till FROM acc_service_quotation"
                                       " WHERE client = ?1 AND status = 'ACTIVE'"
                                       " AND (valid_from IS NULL OR valid_from <= ?2)"
                                       " AND (valid_till IS NULL OR valid_till >= ?2)"
                                       " ORDER BY valid_till DESC LIMIT 1",
                                       {client, date});
    if (rows.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Client %1 has no active quotation valid on %2.")
                                        .arg(client, date.toString(QStringLiteral("dd MMM yyyy"))),
                                QStringLiteral("Please activate a quotation before computing."),
                                {{"day_to_expiry", 0}});
    const QDate till = rows.rows.first().value(1).toDate();
    // Both ends count: a quotation valid till the day itself has 1 day left, and one till the next
    // day 2. A quotation without an end answers 9999, which is above the limit of the warning.
    const qint64 days = till.isValid() ? date.daysTo(till) + 1 : 9999;
    // Both outcomes from here on have status 0, so an approaching end is a notice and does not
    // stop the computation. At 61 days no text is sent, at 60 the notice appears.
    if (days > 60)
        return ctx.answerStatus(0, QString(), QString(), {{"day_to_expiry", days}});
    ctx.answerStatus(0, QStringLiteral("Quotation %1 expires in %2 days.").arg(rows.rows.first().value(0).toString()).arg(days),
                     QStringLiteral("Valid till %1").arg(till.toString(QStringLiteral("dd MMM yyyy"))),
                     {{"day_to_expiry", days}});
}

// acc_billing_group_check (client): status -1 naming the client's billing groups its
// active quotation does not quote.
void acc_billing_group_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QDate today = ctx.now().date();
    QString company;
    QString quotation;
    // No list is passed, since the company and number are enough for the query below and the lines
    // need not be loaded.
    if (!activeQuotation(ctx, client, today, today, QString(), nullptr, &company, &quotation))
        return ctx.answerStatus(-1, QStringLiteral("Client %1 has no active quotation.").arg(client));
    // Takes the client's own billing groups, those with a blank customer, and keeps the ones that
    // no line of the quotation names. A client without groups of its own passes, because there is
    // nothing to miss.
    const ResultTable missing = ctx.query(
        "SELECT p.param_code FROM client_parameter p WHERE p.client = ?1 AND p.customer = ''"
        " AND p.param_group = 'BILL GROUP' AND NOT EXISTS (SELECT 1 FROM acc_service_quotation_detail d"
        " WHERE d.company = ?2 AND d.quotation_no = ?3 AND d.billing_group = p.param_code) ORDER BY p.param_code",
        {client, company, quotation});
    if (missing.rows.isEmpty())
        return ctx.answerStatus(0);
    QStringList groups;
    for (const QVariantList& r : missing.rows)
        groups.append(r.value(0).toString());
    ctx.answerStatus(-1, QStringLiteral("Billing groups not quoted on %1: %2").arg(quotation, groups.join(QStringLiteral(", "))));
}

// open_bill_ref_check (client): status 1 while the client has open billing references.
void open_bill_ref_check(Context& ctx, const Args& args)
{
    // This is a question, not a refusal: status 1 comes with a text asking whether to go on, and 0
    // means there is nothing to ask. Billing references that are closed or billed do not count.
    const ResultTable rows = ctx.query("SELECT bill_ref FROM acc_billing_reference WHERE client = ?1"
                                       " AND status = 'WAITING' ORDER BY bill_ref",
                                       {key(args, 0)});
    if (rows.rows.isEmpty())
        return ctx.answerStatus(0);
    QStringList refs;
    for (const QVariantList& r : rows.rows)
        refs.append(r.value(0).toString());
    ctx.answerStatus(1, QStringLiteral("Client %1 has open billing references: %2").arg(key(args, 0), refs.join(QStringLiteral(", "))),
                     QStringLiteral("Continue with a new billing reference?"));
}

// open_order_check (client, date): status 1 while transport orders or truck loads of the
// client from before the date are still open.
void open_order_check(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QDate date = args.isNull(1) ? ctx.now().date() : args.date(1);
    // Any status outside this list counts as open. Both this count and the next include the date
    // itself, not just the days before it.
    const qint64 orders = ctx.scalar("SELECT count(*) FROM tms_transport_order WHERE client = ?1"
                                     " AND order_status NOT IN ('CLOSED', 'CONFIRMED', 'CANCELLED', 'DELETED')"
                                     " AND order_date <= ?2",
                                     {client, date})
                              .toLongLong();
    // Truck loads are tested the other way round: those that are OPEN count and all other statuses
    // are taken as done.
    const qint64 loads = ctx.scalar("SELECT count(*) FROM load_reference WHERE client = ?1 AND status = 'OPEN'"
                                    " AND load_date <= ?2",
                                    {client, date})
                             .toLongLong();
    if (orders + loads == 0)
        return ctx.answerStatus(0);
    ctx.answerStatus(1, QStringLiteral("Client %1 has open orders up to %2.").arg(client, date.toString(QStringLiteral("dd MMM yyyy"))),
                     QStringLiteral("%1 transport orders and %2 truck loads are not closed. Continue with computation?")
                         .arg(orders)
                         .arg(loads));
}

// billable_activity_computed_check (user, client, service type, from, to): -80000 when
// the type was computed for a period meeting this one in an open or closed reference;
// -1 when the activities were billed already.
void billable_activity_computed_check(Context& ctx, const Args& args)
{
    const QDate from = args.date(3);
    const QDate to = args.date(4);
    // Without both dates the period cannot be compared, so a missing one is refused instead of
    // being taken as open.
    if (!from.isValid() || !to.isValid())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the billing period."));
    // Two periods meet if each begins no later than the other ends. A reference from the 1st to
    // the 15th meets a period from the 15th to the 30th because of the shared day. Lines entered
    // or changed by hand have computed set to N and do not count.
    const ResultTable rows = ctx.query(
        "SELECT r.bill_ref, r.status, r.debit_note, r.date_from, r.date_to FROM acc_billing_reference r"
        " WHERE r.client = ?1 AND r.date_from <= ?4 AND r.date_to >= ?3 AND EXISTS (SELECT 1"
        " FROM acc_billable_activity a WHERE a.client = r.client AND a.bill_ref = r.bill_ref"
        " AND a.service_type = ?2 AND a.computed = 'Y') ORDER BY r.date_from",
        {key(args, 1), key(args, 2).toUpper(), from, to});
    if (rows.rows.isEmpty())
        return ctx.answerStatus(0);
    // When several references meet the period, the one that starts first decides the answer and is
    // named in the detail text.
    const QVariantList& r = rows.rows.first();
    const QString period = QStringLiteral("reference %1, %2 to %3")
                               .arg(r.value(0).toString(), r.value(3).toDate().toString(QStringLiteral("dd MMM yyyy")),
                                    r.value(4).toDate().toString(QStringLiteral("dd MMM yyyy")));
    if (r.value(1).toString().compare(kBilled, Qt::CaseInsensitive) == 0)
        return ctx.answerStatus(-1, QStringLiteral("Billed already in debit note %1.").arg(r.value(2).toString()), period);
    // The separate status lets the caller tell this question, which may be answered with yes, from
    // the plain refusal with -1 above.
    ctx.answerStatus(-80000, QStringLiteral("Billable services have been computed for the period. Compute again?"),
                     period);
}

// ---- billable activities ------------------------------------------------------------------

const char* const kActivityColumns =
    "SELECT 'N' AS Sel, a.source_ref, a.activity_date, a.line_no, a.service_type, a.billing_group, a.bill_code,"
    " a.description, a.bill_uom, a.bill_qty, a.unit_rate, a.amount, a.currency, a.item_no, a.row_id, a.unit_uom,"
    " a.unit_qty, a.bill_ref, r.debit_note, r.date_from, r.date_to, a.status";

// acc_billable_activity_get (client, status, billing reference, -, page, page size): one
// page, with the number of the last page as the last column; (client, status, billing
// reference, line): that line. A blank reference pages every reference in the status.
void acc_billable_activity_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString status = key(args, 1).isEmpty() ? kWaiting : key(args, 1);
    // The reference is parameter ?3 in both forms of the condition. Without one, the CAST on the
    // NULL keeps ?3 in the statement, so that the bind lists and numbers below hold for either
    // form.
    const QVariant ref = keyOrNull(args, 2);
    // The reference's condition only when one is given: "?3 IS NULL OR" would keep the
    // engine from searching on it, and one reference's page would read every activity of
    // the client in the status.
    const QByteArray from = QByteArray(" FROM acc_billable_activity a LEFT JOIN acc_billing_reference r"
                                       " ON r.client = a.client AND r.bill_ref = a.bill_ref"
                                       " WHERE a.client = ?1 AND a.status = ?2 AND ")
                            + (ref.isNull() ? "CAST(?3 AS TEXT) IS NULL" : "a.bill_ref = ?3");
    // A line was given, so that one line is answered, with the last page set to 1 to keep the
    // columns the same as for a page.
    if (!args.isNull(3)) {
        ctx.answer(ctx.query(kActivityColumns + QByteArray(", 1 AS last_page") + from + " AND a.line_no = ?4",
                             {client, status, ref, args.number(3)}));
        return;
    }
    // A page holds 20 lines if no size is given, and at least 1, which keeps the division below
    // from dividing by zero.
    const qint64 size = std::max<qint64>(1, args.integer(5, 20));
    const qint64 count = ctx.scalar("SELECT count(*)" + from, {client, status, ref}).toLongLong();
    // Rounds up to whole pages: 41 lines at 20 a page give (41 + 19) / 20 = 3. Without any line
    // the last page is still 1, so the range for clamp stays valid.
    const qint64 last = std::max<qint64>(1, (count + size - 1) / size);
    // A page beyond the end is moved back to the last: asking for page 9 of 3 answers page 3. That
    // suits a grid whose lines became fewer since it was drawn.
    const qint64 page = std::clamp<qint64>(args.integer(4, 1), 1, last);
    // Page 3 at 20 a page skips 40 lines. The order by reference and line number must stay
    // complete, since pages cut from an unsettled order could repeat or omit lines.
    ctx.answer(ctx.query(kActivityColumns + QByteArray(", CAST(?4 AS INTEGER) AS last_page") + from
                             + " ORDER BY a.bill_ref, a.line_no LIMIT ?5 OFFSET ?6",
                         {client, status, ref, last, size, (page - 1) * size}));
}

// acc_billable_activity_line_get (client, source reference, line, row id).
void acc_billable_activity_line_get(Context& ctx, const Args& args)
{
    const QByteArray columns = "SELECT billing_group, bill_code, bill_uom, description AS bill_description,"
                               " currency AS Currency, bill_qty, unit_rate, item_no, unit_uom, unit_qty"
                               " FROM acc_billable_activity";
    // A row id names one line by itself, so the source reference and the line are not used when it
    // is given.
    if (!key(args, 3).isEmpty()) {
        ctx.answer(ctx.query(columns + " WHERE client = ?1 AND row_id = ?2", {key(args, 0), args.number(3)}));
        return;
    }
    // Line numbers start again in each billing reference, so the same source reference and line
    // can occur more than once. The row with the highest id is then answered.
    ctx.answer(ctx.query(columns + " WHERE client = ?1 AND source_ref = ?2 AND line_no = ?3 ORDER BY row_id DESC LIMIT 1",
                         {key(args, 0), key(args, 1), args.isNull(2) ? QVariant() : QVariant(args.number(2))}));
}

// acc_billable_activity_update (client, billing reference, source reference, line,
// billing group, bill code, description, billing unit, quantity, currency, unit rate,
// item, item unit, item quantity, status, user, -, row id). A line without a row id is
// added (under a new billing reference when none is given); answers bill_ref and Line_No.
void acc_billable_activity_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    QString ref = key(args, 1);
    const QString user = makerOf(ctx, args, 15);
    const Columns none{{"bill_ref", ref}, {"Line_No", 0}};
    auto no = [&](const QString& message, const QString& detail = QString()) { refuse(ctx, message, detail, none); };
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return no(QStringLiteral("Please specify client."));
    const QString code = key(args, 5);
    if (code.isEmpty())
        return no(QStringLiteral("Please specify bill code."));
    // A blank quantity or rate counts as 0 further down and is not refused, so a line can be saved
    // with an amount of 0. The item quantity alone stays NULL when blank.
    const QVariant qty = numberOrNull(ctx, args, 8, QStringLiteral("The quantity"));
    const QVariant rate = numberOrNull(ctx, args, 10, QStringLiteral("The unit rate"));
    const QVariant itemQty = numberOrNull(ctx, args, 13, QStringLiteral("The item quantity"));
    if (qty.toDouble() < 0 || rate.toDouble() < 0)
        return no(QStringLiteral("Quantity and rate cannot be negative."));
    const QDate today = ctx.now().date();
    QString company;
    QString quotation;
    QString currency;
    QList<QuoteLine> lines;
    // The result is ignored on purpose of this entry form: without an active quotation the lines,
    // company and quotation stay blank and the activity can still be entered.
    activeQuotation(ctx, client, today, today, QString(), &lines, &company, &quotation, &currency);
    // A currency that was typed in goes before the quotation's.
    if (!key(args, 9).isEmpty())
        currency = key(args, 9);

    const QString rowId = key(args, 17);
    // A row id means that a saved line is changed. It is read for update together with the client,
    // so a row id belonging to another client is not found.
    if (!rowId.isEmpty()) {
        const ResultTable row = ctx.query("SELECT bill_ref, line_no, status FROM acc_billable_activity"
                                          " WHERE row_id = ?1 AND client = ?2"
                                          + ctx.forUpdate(),
                                          {args.number(17), client});
        if (row.rows.isEmpty())
            return no(QStringLiteral("The activity line no longer exists."));
        // From here on the line's own reference counts, whatever reference the caller sent; a line
        // cannot be moved to another reference this way.
        ref = row.rows.first().value(0).toString();
        if (row.rows.first().value(2).toString().compare(kWaiting, Qt::CaseInsensitive) != 0)
            return no(QStringLiteral("Bill Reference is CLOSED."), QStringLiteral("Amendment not allowed."));
        // The amount is worked out again from quantity and rate, not taken from the caller. The
        // flag computed goes to N, so the line no longer counts as computed in
        // billable_activity_computed_check. Service type, quotation, date and line number stay as
        // they were.
        ctx.exec("UPDATE acc_billable_activity SET source_ref = ?3, billing_group = ?4, bill_code = ?5, description = ?6,"
                 " bill_uom = ?7, bill_qty = ?8, currency = ?9, unit_rate = ?10, amount = ?11, item_no = ?12,"
                 " unit_uom = ?13, unit_qty = ?14, computed = 'N', maker = ?15, last_update = ?16"
                 " WHERE row_id = ?1 AND client = ?2",
                 {args.number(17), client, textOrNull(args, 2), textOrNull(args, 4), code, textOrNull(args, 6),
                  textOrNull(args, 7), qty.toDouble(), currency.isEmpty() ? QVariant() : QVariant(currency),
                  rate.toDouble(), cents(qty.toDouble() * rate.toDouble()), textOrNull(args, 11), textOrNull(args, 12),
                  itemQty, user, ctx.now()});
        return ctx.answerStatus(0, QString(), QString(),
                                {{"bill_ref", ref}, {"Line_No", row.rows.first().value(1)}});
    }

    // Without a reference a new number is drawn from the series of the client's warehouse, by
    // running the procedure get_next_seq inside this one.
    if (ref.isEmpty()) {
        ResultTable drawn;
        const QString warehouse = ctx.scalar("SELECT warehouse FROM client WHERE client = ?1", {client}).toString();
        callProcedure(ctx, QStringLiteral("get_next_seq"), {warehouse, QStringLiteral("BILLING REF"), user, QString()},
                      &drawn);
        // The number is found by its column name, so the position in that answer does not matter.
        // A missing column or an empty answer leaves the reference blank, which is refused rather
        // than stored.
        const int column = drawn.columns.indexOf(QStringLiteral("next_seq"));
        ref = column < 0 || drawn.rows.isEmpty() ? QString() : drawn.rows.first().value(column).toString();
        if (ref.isEmpty())
            return no(QStringLiteral("No billing reference could be drawn."), QStringLiteral("Series BILLING REF"));
    }
    QString refusal;
    // This has to come before the line is stored: it creates the reference if needed, refuses one
    // that is no longer WAITING, and widens its period to include today.
    if (!openReference(ctx, client, ref, company, currency, today, today, user, &refusal))
        return no(QStringLiteral("Bill Reference is CLOSED."), QStringLiteral("Amendment not allowed."));
    Activity a;
    a.sourceRef = key(args, 2);
    a.date = today;
    a.serviceType = QStringLiteral("ADHOC");
    // The first quoted line of the bill code gives the service type and quotation line. The
    // billing group is not compared here, and a code that is not quoted stays ADHOC.
    for (const QuoteLine& l : lines)
        if (l.billCode.compare(code, Qt::CaseInsensitive) == 0) {
            a.serviceType = l.serviceType;
            a.quotationLine = l.lineNo;
            break;
        }
    a.billingGroup = key(args, 4);
    a.billCode = code;
    a.description = args.text(6).trimmed();
    a.uom = key(args, 7);
    a.qty = qty.toDouble();
    a.unitRate = rate.toDouble();
    // Rounded in the same way as in the update above: 3 units at 1.333 make 3.999 and are stored
    // as 4.00.
    a.amount = cents(a.qty * a.unitRate);
    a.item = key(args, 11);
    a.itemUom = key(args, 12);
    a.itemQty = itemQty;
    a.company = company;
    a.quotation = quotation;
    // One activity was passed, so the number returned is that of the new line.
    const int stored = storeActivities(ctx, client, ref, {a}, false, user, currency);
    ctx.answerStatus(0, QString(), QString(), {{"bill_ref", ref}, {"Line_No", stored}});
}

// Puts the recorded services that activities of `where` billed back to WAITING.
void releaseRecordedServices(Context& ctx, const QString& client, const QString& ref)
{
    // Must run after the activities have been deleted, as it frees the services for which no ADHOC
    // activity with the same source document and bill code is left. If two lines billed the same
    // document and code, the service stays tied to the reference until both are gone. Freed
    // services lose their bill_ref and can be billed again.
    ctx.exec("UPDATE value_add_service SET status = 'WAITING', bill_ref = NULL WHERE client = ?1 AND bill_ref = ?2"
             " AND NOT EXISTS (SELECT 1 FROM acc_billable_activity a WHERE a.client = ?1 AND a.bill_ref = ?2"
             " AND a.service_type = 'ADHOC' AND a.source_ref = value_add_service.reference"
             " AND a.bill_code = value_add_service.bill_code)",
             {client, ref});
}

// acc_billable_activity_delete (client, billing reference, line, user [, row id]): one
// line, or with a NULL line every line of the reference. Only while it is WAITING.
void acc_billable_activity_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString ref = key(args, 1);
    // The reference is read for update, so it cannot be closed or billed while its lines are being
    // deleted.
    const QString status = ctx.scalar("SELECT status FROM acc_billing_reference WHERE client = ?1 AND bill_ref = ?2"
                                          + ctx.forUpdate(),
                                      {client, ref})
                               .toString();
    // A blank text is what a missing row gives, so it is answered as a reference that does not
    // exist.
    if (status.isEmpty())
        return refuse(ctx, QStringLiteral("Billing reference %1 does not exist.").arg(ref));
    if (status.compare(kWaiting, Qt::CaseInsensitive) != 0)
        return refuse(ctx, QStringLiteral("Billing reference %1 is %2.").arg(ref, status),
                      QStringLiteral("Deletion not allowed."));
    // A NULL line empties the whole reference and removes the reference too. With no activity
    // left, the last step frees all services that were tied to it.
    if (args.isNull(2)) {
        const qint64 lines = ctx.exec("DELETE FROM acc_billable_activity WHERE client = ?1 AND bill_ref = ?2",
                                      {client, ref});
        ctx.exec("DELETE FROM acc_billing_reference WHERE client = ?1 AND bill_ref = ?2", {client, ref});
        releaseRecordedServices(ctx, client, ref);
        return ctx.answerStatus(0, QStringLiteral("Billing reference %1 deleted.").arg(ref),
                                QStringLiteral("%1 activity lines").arg(lines));
    }
    // The row id is preferred when it is sent; the line number is the other way to name the line.
    // Both are restricted to the client and reference whose status was checked above. The
    // reference itself stays, even if this was its last line.
    const qint64 deleted = key(args, 4).isEmpty()
                               ? ctx.exec("DELETE FROM acc_billable_activity WHERE client = ?1 AND bill_ref = ?2"
                                          " AND line_no = ?3",
                                          {client, ref, args.number(2)})
                               : ctx.exec("DELETE FROM acc_billable_activity WHERE client = ?1 AND bill_ref = ?2"
                                          " AND row_id = ?3",
                                          {client, ref, args.number(4)});
    if (deleted == 0)
        return refuse(ctx, QStringLiteral("Line %1 does not exist.").arg(key(args, 2)));
    releaseRecordedServices(ctx, client, ref);
    ctx.answerStatus(0, QStringLiteral("Line %1 deleted.").arg(key(args, 2)));
}

// acc_billable_activity_row_delete (row id, user): one line of an open reference.
void acc_billable_activity_row_delete(Context& ctx, const Args& args)
{
    // Nothing but the row id is known here, so client and reference come from the row. A NULL id
    // finds no row.
    const ResultTable row = ctx.query("SELECT client, bill_ref, status FROM acc_billable_activity WHERE row_id = ?1"
                                          + ctx.forUpdate(),
                                      {args.isNull(0) ? QVariant() : QVariant(args.number(0))});
    if (row.rows.isEmpty())
        return refuse(ctx, QStringLiteral("The activity line does not exist."));
    // The status of the activity is tested, not that of its reference. This works because
    // setReferenceStatus changes both together; an update of the reference alone would break it.
    if (row.rows.first().value(2).toString().compare(kWaiting, Qt::CaseInsensitive) != 0)
        return refuse(ctx, QStringLiteral("Billing reference %1 is %2.").arg(row.rows.first().value(1).toString(),
                                                                           row.rows.first().value(2).toString()));
    ctx.exec("DELETE FROM acc_billable_activity WHERE row_id = ?1", {args.number(0)});
    // Client and reference were read before the delete; afterwards they could no longer be looked
    // up by the row id.
    releaseRecordedServices(ctx, row.rows.first().value(0).toString(), row.rows.first().value(1).toString());
    ctx.answerStatus(0, QStringLiteral("Line deleted."));
}

// The first quoted line of the bill code, in the billing group unless that is blank.
const QuoteLine* quotedCode(const QList<QuoteLine>& lines, const QString& group, const QString& code)
{
    // The pointer returned leads into the caller's list and holds as long as that list exists
    // unchanged. When the code is not quoted in the group it is null, and callers must test for
    // it.
    for (const QuoteLine& l : lines)
        if (l.billCode.compare(code, Qt::CaseInsensitive) == 0
            && (group.isEmpty() || l.billingGroup.compare(group, Qt::CaseInsensitive) == 0))
            return &l;
    return nullptr;
}

// acc_billing_code_get by its number of arguments: (client) the billing groups of the
// client's active quotation; (client, billing group [, bill code]) the bill codes of the
// group, or the billing units of one code; (client, billing group, bill code, quantity)
// the code's billing unit and the unit rate the quotation charges for that quantity.
void acc_billing_code_get(Context& ctx, const Args& args)
{
    const QDate today = ctx.now().date();
    QString company;
    QString quotation;
    // With a quantity the quotation's lines and tiers are needed, so this form loads them; the
    // shorter forms need just the company and number.
    if (args.count() >= 4) {
        QList<QuoteLine> lines;
        activeQuotation(ctx, key(args, 0), today, today, QString(), &lines);
        // A missing, zero or negative quantity is priced as 1, because priceOf gives no price for
        // 0. The price is that of non-bonded goods without an order type.
        const double qty = args.number(3, 0) > 0 ? args.number(3) : 1.0;
        if (const QuoteLine* l = quotedCode(lines, key(args, 1), key(args, 2)))
            return ctx.answerRow({{"billing_uom", l->uom}, {"unit_rate", priceOf(*l, kNonBonded, QString(), qty).unitRate}});
        // The answer has the two columns even without a row, so a caller that looks for them by
        // name still finds them.
        return ctx.answer(ResultTable{{QStringLiteral("billing_uom"), QStringLiteral("unit_rate")}, {}});
    }
    // Without an active quotation both texts stay blank, and the lists below come out empty
    // instead of being refused.
    activeQuotation(ctx, key(args, 0), today, today, QString(), nullptr, &company, &quotation);
    if (args.count() == 1) {
        ctx.answer(ctx.query("SELECT billing_group FROM acc_service_quotation_detail"
                             " WHERE company = ?1 AND quotation_no = ?2 GROUP BY billing_group ORDER BY billing_group",
                             {company, quotation}));
        return;
    }
    // An absent bill code and a NULL one are treated alike and give the codes of the group.
    if (args.isNull(2)) {
        ctx.answer(ctx.query("SELECT DISTINCT bill_code FROM acc_service_quotation_detail"
                             " WHERE company = ?1 AND quotation_no = ?2 AND billing_group = ?3 ORDER BY bill_code",
                             {company, quotation, key(args, 1)}));
        return;
    }
    // One row for each line that quotes the code, in the order of the lines, so a unit can appear
    // more than once.
    ctx.answer(ctx.query("SELECT billing_uom, bill_code FROM acc_service_quotation_detail"
                         " WHERE company = ?1 AND quotation_no = ?2 AND billing_group = ?3 AND bill_code = ?4"
                         " ORDER BY line_no",
                         {company, quotation, key(args, 1), key(args, 2)}));
}

// acc_bill_code_rate_get (client, billing group, bill code, date, quantity): the rate the
// client's active quotation charges for the quantity on the date.
void acc_bill_code_rate_get(Context& ctx, const Args& args)
{
    // Unlike acc_billing_code_get, which looks at today, this uses the date sent, so a past
    // activity gets the rate of the quotation valid on its day.
    const QDate date = args.isNull(3) ? ctx.now().date() : args.date(3);
    QList<QuoteLine> lines;
    // No quotation and no matching line give the same answer: the two columns without a row.
    if (!activeQuotation(ctx, key(args, 0), date, date, QString(), &lines))
        return ctx.answer(ResultTable{{QStringLiteral("unit_rate"), QStringLiteral("Description")}, {}});
    if (const QuoteLine* l = quotedCode(lines, key(args, 1), key(args, 2))) {
        // As above, a quantity that is missing or not positive is priced as 1, and the tier is
        // chosen by it. With tiers 0 to 1000 at 0.8 and from 1000 at 0.6, a missing quantity
        // answers 0.8 and 1200 answers 0.6.
        const double qty = args.number(4, 0) > 0 ? args.number(4) : 1.0;
        const Price price = priceOf(*l, kNonBonded, QString(), qty);
        return ctx.answerRow({{"unit_rate", price.unitRate}, {"Description", l->description}});
    }
    ctx.answer(ResultTable{{QStringLiteral("unit_rate"), QStringLiteral("Description")}, {}});
}

// ---- billing references and debit notes -----------------------------------------------------

struct Reference {
    bool found = false;
    QString status;
    QString company;
    QString currency;
    QString debitNote;
};

// Reads a billing reference for update, so closing, reopening and generating the debit note work
// one after another on the same reference. The status is put in upper case for direct comparison,
// and found stays false if there is no such row.
Reference reference(Context& ctx, const QString& client, const QString& ref)
{
    Reference r;
    const ResultTable rows = ctx.query("SELECT status, company, currency, debit_note FROM acc_billing_reference"
                                       " WHERE client = ?1 AND bill_ref = ?2"
                                       + ctx.forUpdate(),
                                       {client, ref});
    if (!rows.rows.isEmpty()) {
        r.found = true;
        r.status = rows.rows.first().value(0).toString().toUpper();
        r.company = rows.rows.first().value(1).toString();
        r.currency = rows.rows.first().value(2).toString();
        r.debitNote = rows.rows.first().value(3).toString();
    }
    return r;
}

} // namespace

// Moves a reference and all its activities to a status together. Other procedures depend on the
// two being equal: the list of activities filters by the activity's status, and changing or
// deleting a line by row id tests that status alone. No check is made here, so callers have to
// decide first whether the step is allowed.
void billing::setReferenceStatus(Context& ctx, const QString& client, const QString& ref, const QString& status,
                                 const QString& user)
{
    ctx.exec("UPDATE acc_billing_reference SET status = ?3, changed_by = ?4, changed_at = ?5"
             " WHERE client = ?1 AND bill_ref = ?2",
             {client, ref, status, user, ctx.now()});
    ctx.exec("UPDATE acc_billable_activity SET status = ?3 WHERE client = ?1 AND bill_ref = ?2", {client, ref, status});
}

namespace {

// acc_billable_activity_bill_ref_close (company, client, billing reference, user): the
// detail text is answered as SQLmsgs.
void acc_billable_activity_bill_ref_close(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString ref = key(args, 2);
    const Reference r = reference(ctx, client, ref);
    // The row is built by hand because the detail text goes out under the name SQLmsgs here, which
    // answerStatus, used elsewhere, has no argument for. All four columns are present in each
    // outcome.
    auto answer = [&ctx](int status, const QString& msg, const QString& detail, const QString& refStatus) {
        ctx.answerRow({{"sqlstatus", status}, {"sqlmsg", msg}, {"SQLmsgs", detail}, {"Status", refStatus}});
    };
    if (!r.found)
        return answer(-1, QStringLiteral("Billing reference %1 does not exist.").arg(ref), client, QString());
    if (r.status != kWaiting)
        return answer(-1, QStringLiteral("Billing reference %1 is %2.").arg(ref, r.status), QString(), r.status);
    // An empty reference cannot be closed. It would be of no use, as acc_dn_service_create needs a
    // closed reference with at least one activity.
    const qint64 lines = ctx.scalar("SELECT count(*) FROM acc_billable_activity WHERE client = ?1 AND bill_ref = ?2",
                                    {client, ref})
                             .toLongLong();
    if (lines == 0)
        return answer(-1, QStringLiteral("Billing reference %1 has no activities.").arg(ref), QString(), r.status);
    // Closing takes the activities out of WAITING too, so from here on their lines cannot be
    // changed or deleted until the reference is reopened.
    setReferenceStatus(ctx, client, ref, kClosed, makerOf(ctx, args, 3));
    answer(0, QStringLiteral("Billing reference %1 closed.").arg(ref), QStringLiteral("%1 activity lines").arg(lines),
           kClosed);
}

// acc_billable_activity_bill_ref_reopen (company, client, billing reference, user).
void acc_billable_activity_bill_ref_reopen(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString ref = key(args, 2);
    const Reference r = reference(ctx, client, ref);
    if (!r.found)
        return refuse(ctx, QStringLiteral("Billing reference %1 does not exist.").arg(ref), client, {{"Status", QString()}});
    // Tested before the general status check so that the message can name the debit note. A billed
    // reference stays as it is, or its activities could be billed twice.
    if (r.status == kBilled)
        return refuse(ctx, QStringLiteral("Debit note %1 was generated from billing reference %2.").arg(r.debitNote, ref),
                      QStringLiteral("Reopening not allowed."), {{"Status", r.status}});
    if (r.status != kClosed)
        return refuse(ctx, QStringLiteral("Billing reference %1 is %2.").arg(ref, r.status), QString(),
                      {{"Status", r.status}});
    // Back in WAITING, the reference and its lines can be changed again and new activities can be
    // added to it.
    setReferenceStatus(ctx, client, ref, kWaiting, makerOf(ctx, args, 3));
    ctx.answerStatus(0, QStringLiteral("Billing reference %1 reopened.").arg(ref), QString(), {{"Status", kWaiting}});
}

// The tax rate of a bill code on a day: the company's rate in force, else the
// configuration's GST PERCENT.
double taxRate(Context& ctx, const QString& company, const QString& billCode, const QDate& day)
{
    // A rate of 0 set for the code is a value and is used; just a missing one, NULL, leads on to
    // the configuration.
    const QVariant rate = billCodeTaxRate(ctx, company, billCode, day);
    if (!rate.isNull())
        return rate.toDouble();
    bool ok = false;
    // The setting is kept as text. If it is missing or not a number, ok is false and the rate is
    // 0, so the debit note is made without tax and not refused.
    const double configured = ctx.scalar("SELECT cfg_value FROM system_config WHERE cfg_code = 'GST PERCENT'")
                                  .toString()
                                  .trimmed()
                                  .toDouble(&ok);
    return ok ? configured : 0.0;
}

// acc_dn_service_create (company, client, billing reference, user): the debit note of a
// CLOSED reference, one line per activity; the reference and its activities become BILLED.
void acc_dn_service_create(Context& ctx, const Args& args)
{
    QString company = key(args, 0);
    const QString client = key(args, 1);
    const QString ref = key(args, 2);
    const QString user = makerOf(ctx, args, 3);
    // Read for update: a second request for the same reference waits, then finds it BILLED and is
    // answered with the number of the note already made.
    const Reference r = reference(ctx, client, ref);
    if (!r.found)
        return refuse(ctx, QStringLiteral("Billing reference %1 does not exist.").arg(ref), client,
                      {{"debit_note", QString()}, {"Status", QString()}});
    const Columns keep{{"debit_note", r.debitNote}, {"Status", r.status}};
    // This goes before the test for CLOSED, because a billed reference would fail that one too,
    // and with the wrong advice to close it.
    if (r.status == kBilled)
        return refuse(ctx, QStringLiteral("Debit note %1 was generated already.").arg(r.debitNote), ref, keep);
    if (r.status != kClosed)
        return refuse(ctx, QStringLiteral("Please close billing reference %1 before generating its debit note.").arg(ref),
                      QString(), keep);
    // The company of the reference is used when the caller gives none. If both are known they must
    // agree, and a reference without a company is billed by the one sent.
    if (company.isEmpty())
        company = r.company;
    if (!r.company.isEmpty() && r.company.compare(company, Qt::CaseInsensitive) != 0)
        return refuse(ctx, QStringLiteral("Billing reference %1 is billed by company %2.").arg(ref, r.company), QString(),
                      keep);
    if (company.isEmpty() || !companyExists(ctx, company))
        return refuse(ctx, QStringLiteral("Please specify a valid billing company."), company, keep);
    // The checks come before the number is drawn, so a refused request does not use up a debit
    // note number.
    const ResultTable activities = ctx.query(
        "SELECT row_id, billing_group, bill_code, description, bill_uom, unit_rate, bill_qty, amount"
        " FROM acc_billable_activity WHERE client = ?1 AND bill_ref = ?2 ORDER BY line_no",
        {client, ref});
    if (activities.rows.isEmpty())
        return refuse(ctx, QStringLiteral("Billing reference %1 has no activities.").arg(ref), QString(), keep);

    const QDate today = ctx.now().date();
    const QString note = nextSeriesNumber(ctx, QStringLiteral("DEBIT NOTE"), QStringLiteral("DN"), 8,
                                          QStringLiteral("Debit notes"),
                                          "SELECT 1 FROM debit_note_header WHERE debit_note = ?1", user);
    const ResultTable party = ctx.query("SELECT client_name, address1, address2, address3, city, state, country,"
                                        " postcode, contact, payment_term, currency FROM client WHERE client = ?1",
                                        {client});
    // An empty list if the client is not found; the address fields of the header are then left
    // blank.
    const QVariantList p = party.rows.value(0);
    double total = 0;
    double tax = 0;
    int lineNo = 0;
    const QDateTime now = ctx.now();
    // Tax is rounded line by line, and the note's tax is the sum of the rounded values. Two lines
    // of 10.05 at 6 percent give 0.603 each, rounded to 0.60, together 1.20; taxing the sum of
    // 20.10 would give 1.21. The rate depends on the bill code and on today, not on the activity's
    // date.
    for (const QVariantList& a : activities.rows) {
        const double amount = cents(a.value(7).toDouble());
        const double rate = taxRate(ctx, company, a.value(2).toString(), today);
        const double gst = cents(amount * rate / 100.0);
        total += amount;
        tax += gst;
        // The unit price and quantity are passed on from the activity, and activity_row_id leads
        // back to it. The line amount is the activity's stored one, not price times quantity,
        // since a minimum charge or a percentage can make the two differ.
        ctx.insert(QStringLiteral("debit_note_detail"),
                   {{"company", company}, {"debit_note", note}, {"line_no", ++lineNo}, {"billing_group", a.value(1)},
                    {"bill_code", a.value(2)}, {"bill_detail", a.value(3)}, {"bill_ref", ref}, {"bill_uom", a.value(4)},
                    {"unit_price", a.value(5)}, {"qty", a.value(6)}, {"line_amount", amount}, {"line_gst_rate", rate},
                    {"line_gst_amount", gst}, {"activity_row_id", a.value(0)}, {"maker", user}, {"last_update", now}});
    }
    // The sums are rounded again, as adding many doubles can leave a tiny remainder.
    total = cents(total);
    tax = cents(tax);
    // The header's tax rate is the effective one over all lines: 100 taxed at 6 percent and 100
    // untaxed give 6 x 100 / 200 = 3. A total of 0 gets the rate 0, which avoids the division.
    // Name, address and terms are copied from the client, so later changes there do not alter the
    // note.
    ctx.insert(QStringLiteral("debit_note_header"),
               {{"company", company}, {"debit_note", note}, {"client", client}, {"document_ref", ref},
                {"dn_date", today}, {"status", kDataEntry}, {"billto_code", client}, {"billto_name", p.value(0)},
                {"street", p.value(1)}, {"building", p.value(2)}, {"street3", p.value(3)}, {"town", p.value(4)},
                {"state", p.value(5)}, {"country", p.value(6)}, {"post_code", p.value(7)}, {"contact_person", p.value(8)},
                {"currency", r.currency.isEmpty() ? p.value(10) : QVariant(r.currency)}, {"payment_term", p.value(9)},
                {"dn_amount", total}, {"discount_amount", 0}, {"dn_net", total},
                {"gst_rate", total > 0 ? fourPlaces(tax * 100.0 / total) : 0.0}, {"gst_amount", tax},
                {"dn_total", cents(total + tax)}, {"maker", user}, {"last_update", now}});
    // The status of reference and activities is set first, then the note's number is added in a
    // statement of its own, since setReferenceStatus does not write it. The refusals for billed
    // references read that number.
    setReferenceStatus(ctx, client, ref, kBilled, user);
    ctx.exec("UPDATE acc_billing_reference SET debit_note = ?3 WHERE client = ?1 AND bill_ref = ?2", {client, ref, note});
    ctx.answerStatus(0, QStringLiteral("Debit note %1 generated.").arg(note),
                     QStringLiteral("%1 lines, amount %2, tax %3, total %4")
                         .arg(lineNo)
                         .arg(total, 0, 'f', 2)
                         .arg(tax, 0, 'f', 2)
                         .arg(cents(total + tax), 0, 'f', 2),
                     {{"debit_note", note}, {"Status", kBilled}});
}

// ---- look-up kinds ----------------------------------------------------------------------

// "QUOTATION": 1 company, 2 "CURRENT" (leaves out closed and superseded quotations),
// 3 user, 4 client.
void popupQuotation(Context& ctx, const Args& args)
{
    // The arguments are counted from 1 here. CURRENT is turned into a 1 or 0 for ?2, and 0
    // switches the status condition off. A blank user client at position 4 lists the quotations of
    // all clients of the company.
    ctx.answer(capped(ctx.query(
        "SELECT quotation_no AS Quotation, client AS Client, status AS Status, valid_from AS Valid_From,"
        " valid_till AS Valid_Till FROM acc_service_quotation WHERE company = ?1 AND (?3 IS NULL OR client = ?3)"
        " AND (?2 = 0 OR status NOT IN ('CLOSED', 'SUPERSEDED')) ORDER BY quotation_no DESC",
        {key(args, 1), isWord(args, 2, "CURRENT") ? 1 : 0, keyOrNull(args, 4)})));
}

// "BILL GROUP": 1 client. The client's own billing groups, else the general ones.
void popupBillGroup(Context& ctx, const Args& args)
{
    // The client's groups replace the general ones and are not added to them: a client with a
    // single group of its own is offered that one alone.
    ResultTable own = ctx.query("SELECT param_code AS Billing_Group, param_desc AS Description FROM client_parameter"
                                " WHERE client = ?1 AND customer = '' AND param_group = 'BILL GROUP' ORDER BY param_code",
                                {key(args, 1)});
    if (!own.rows.isEmpty())
        return ctx.answer(own);
    ctx.answer(ctx.query("SELECT param_code AS Billing_Group, param_desc AS Description FROM parameter"
                         " WHERE param_group = 'BILL GROUP' AND status = 'ACTIVE' ORDER BY sort_seq, param_code"));
}

// "BILLREF": 1 a company or a client, 2 a client or a reference as typed, 3 a reference as
// typed. The billing screen sends company, client and reference; the reports menu a
// client or company and the reference.
void popupBillRef(Context& ctx, const Args& args)
{
    // The first argument may be a client or a company, so both columns are tested. The second is
    // tried as an exact client and as the beginning of a reference, which lets the two callers
    // send their arguments in different order. Patterns from blank arguments are NULL and switch
    // their condition off.
    ctx.answer(capped(ctx.query(
        "SELECT bill_ref AS Bill_Ref, client AS Description, date_to AS Bill_Date, status AS Status"
        " FROM acc_billing_reference WHERE (client = ?1 OR company = ?1)"
        " AND (?2 IS NULL OR client = ?2 OR bill_ref LIKE ?3) AND (?4 IS NULL OR bill_ref LIKE ?4)"
        " ORDER BY bill_ref DESC",
        {key(args, 1), keyOrNull(args, 2), prefixPattern(args, 2), prefixPattern(args, 3)})));
}

// "BILLABLE": 1 client, 2 source reference as typed, 3 status. The documents the client's
// activities in that status refer to.
void popupBillable(Context& ctx, const Args& args)
{
    // One row for each source document, however many activities refer to it. If they lie in
    // several billing references, the lowest one is shown, and the count covers them all.
    // Activities without a source document are left out.
    ctx.answer(capped(ctx.query(
        "SELECT source_ref AS Source_Ref, min(bill_ref) AS Bill_Ref, count(*) AS Lines"
        " FROM acc_billable_activity WHERE client = ?1 AND coalesce(source_ref, '') <> ''"
        " AND (?2 IS NULL OR source_ref LIKE ?2) AND (?3 IS NULL OR status = ?3)"
        " GROUP BY source_ref ORDER BY source_ref",
        {key(args, 1), prefixPattern(args, 2), keyOrNull(args, 3)})));
}

// ---- reports -----------------------------------------------------------------------------

// rpt_service_quotation (company, client or "ALL", quotation, user): the quotation's
// lines with their tiers, under the header and the client's name.
void rpt_service_quotation(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    // The left joins keep the header: a quotation without lines gives one row, a line without
    // tiers one row with blank rates, and a line with two tiers two rows with the header and line
    // repeated. ALL or a blank client switches the client's condition off.
    ctx.answer(ctx.query(
        "SELECT q.company, m.company_name, q.quotation_no, q.client, c.client_name, q.quote_date, q.valid_from,"
        " q.valid_till, q.status, q.currency, q.payment_term, q.contact_person, q.street, q.building, q.city,"
        " q.country, q.remark, q.remark2, d.line_no, d.bill_type, d.billing_group, d.bill_code,"
        " coalesce(nullif(d.description, ''), d.bill_code) AS description, d.billing_method, d.billing_uom,"
        " d.billing_period, r.grade_type, r.tier_fr, r.tier_to, r.unit_rate, r.fixed_amount, r.rate_percent"
        " FROM acc_service_quotation q"
        " LEFT JOIN company m ON m.company = q.company"
        " LEFT JOIN client c ON c.client = q.client"
        " LEFT JOIN acc_service_quotation_detail d ON d.company = q.company AND d.quotation_no = q.quotation_no"
        " LEFT JOIN acc_service_quotation_rate r ON r.company = d.company AND r.quotation_no = d.quotation_no"
        " AND r.line_no = d.line_no"
        " WHERE q.company = ?1 AND q.quotation_no = ?3 AND (?2 IS NULL OR q.client = ?2)"
        " ORDER BY d.line_no, r.grade_type DESC, r.tier_fr",
        {key(args, 0), client.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 ? QVariant() : keyOrNull(args, 1),
         key(args, 2)}));
}

// rpt_billable_activity (client, billing reference, user, summary "Y"/"N"): the
// reference's activities, one row each, or with "Y" one row per billing group and bill
// code.
void rpt_billable_activity(Context& ctx, const Args& args)
{
    const QVariantList binds{key(args, 0), key(args, 1)};
    // In the summary the column line_no holds the number of activities, not a line, and the source
    // reference is blank, so the report gets the same columns in both forms. The unit is part of
    // the grouping: a code billed in pieces and in cartons gives two rows. The rate is the highest
    // one, so the amount need not equal rate times quantity.
    if (isWord(args, 3, "Y")) {
        ctx.answer(ctx.query(
            "SELECT a.client, min(c.client_name) AS client_name, a.bill_ref, min(r.status) AS status,"
            " min(r.date_from) AS date_from, min(r.date_to) AS date_to, min(r.debit_note) AS debit_note,"
            " a.billing_group, a.bill_code, min(a.description) AS description, '' AS source_ref, count(*) AS line_no,"
            " a.bill_uom, sum(a.bill_qty) AS bill_qty, max(a.unit_rate) AS unit_rate, sum(a.amount) AS amount,"
            " min(a.currency) AS currency"
            " FROM acc_billable_activity a LEFT JOIN client c ON c.client = a.client"
            " LEFT JOIN acc_billing_reference r ON r.client = a.client AND r.bill_ref = a.bill_ref"
            " WHERE a.client = ?1 AND a.bill_ref = ?2 GROUP BY a.client, a.bill_ref, a.billing_group, a.bill_code,"
            " a.bill_uom ORDER BY a.billing_group, a.bill_code",
            binds));
        return;
    }
    // One row for each activity, sorted by billing group and then by line, so the report can break
    // on the group.
    ctx.answer(ctx.query(
        "SELECT a.client, c.client_name, a.bill_ref, r.status, r.date_from, r.date_to, r.debit_note, a.billing_group,"
        " a.bill_code, a.description, a.source_ref, a.line_no, a.bill_uom, a.bill_qty, a.unit_rate, a.amount,"
        " a.currency FROM acc_billable_activity a LEFT JOIN client c ON c.client = a.client"
        " LEFT JOIN acc_billing_reference r ON r.client = a.client AND r.bill_ref = a.bill_ref"
        " WHERE a.client = ?1 AND a.bill_ref = ?2 ORDER BY a.billing_group, a.line_no",
        binds));
}

// ---- the demo installation ------------------------------------------------------------------

void demoBilling(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();

    // The missing payment term marks a client that has not been filled in yet. This statement sets
    // it, so a second run leaves the client alone, and a currency or second address line entered
    // before is kept.
    ctx.exec("UPDATE client SET state = ?2, fax = ?3, payment_term = ?4, currency = coalesce(currency, 'MYR'),"
             " address2 = coalesce(address2, ?5) WHERE client = ?1 AND payment_term IS NULL",
             {"DEMO", "WP KUALA LUMPUR", "+60 3 2222 1112", "30 DAYS", "Menara Demo"});
    ctx.exec("UPDATE client SET payment_term = ?2, currency = coalesce(currency, 'MYR') WHERE client = ?1"
             " AND payment_term IS NULL",
             {"ACME", "COD"});
    // Three pallets of the demo client have been in store since before last month, so
    // that a month's storage has something to bill; the rest stay received today, as the
    // day's inbound data shows them.
    ctx.exec("UPDATE stock SET received_at = ?2 WHERE client = 'DEMO' AND received_at >= ?1"
             " AND pallet IN ('P000000010', 'P000000030', 'P000000050')",
             {QDateTime(today.addDays(-1), QTime(0, 0)), QDateTime(today.addDays(-75), QTime(9, 0))});

    // acc_service_quotation_detail_update2 accepts a service type just if it is in this group, so
    // a type used in the code has to be listed here.
    addParameters(ctx, QStringLiteral("SERVICE TYPE"),
                  {{"ADHOC", "Ad-hoc services"}, {"SYSTEM", "Warehouse-task related services"},
                   {"STORAGE", "Storage"}, {"FIXED", "Fixed charges of the period"}, {"TRANSPORT", "Transport"},
                   {"FLAT", "Flat charges"}});
    addParameters(ctx, QStringLiteral("BILL PERIOD"),
                  {{"DAILY", "Daily"}, {"WEEKLY", "Weekly"}, {"MONTHLY", "Monthly"},
                   {"AWEEKLY", "Weekly, on activity"}, {"AMONTHLY", "Monthly, on activity"}});
    addParameters(ctx, QStringLiteral("FREE DAYS"), {{"FIRST DAYS", "First days in store free"}});
    // The codes are the words that priceOf and the computations compare with; the descriptions can
    // be changed freely, the codes cannot.
    addParameters(ctx, QStringLiteral("MIN_CHARGE_OPTION"),
                  {{"MINIMUM", "Charge at least the minimum"}, {"STEP", "Minimum per step"}});
    // priceOf knows STEP by name and prices any other word, a blank included, by the TIER rule.
    addParameters(ctx, QStringLiteral("RATE METHOD"),
                  {{"TIER", "Whole quantity at the rate of its tier"}, {"STEP", "Each step at its own tier's rate"}});
    addParameters(ctx, QStringLiteral("PRICE TYPE"), {{"SELLING", "Selling price"}, {"COST", "Unit cost"}});
    addParameters(ctx, QStringLiteral("REGION"),
                  {{"CENTRAL", "Central region"}, {"NORTH", "Northern region"}, {"SOUTH", "Southern region"}});
    addParameters(ctx, QStringLiteral("TAX_TYPE"),
                  {{"SR", "Standard rated"}, {"ZR", "Zero rated"}, {"ES", "Exempt supply"}});
    addParameters(ctx, QStringLiteral("COST TYPE"),
                  {{"LABOUR", "Labour"}, {"SPACE", "Warehouse space"}, {"EQUIPMENT", "Handling equipment"}});
    addParameters(ctx, QStringLiteral("PAY-TERM"),
                  {{"COD", "Cash on delivery"}, {"30 DAYS", "30 days"}, {"60 DAYS", "60 days"}});
    addParameters(ctx, QStringLiteral("ACTIVITY"),
                  {{"STO001", "Storage per pallet"}, {"FIX001", "Monthly account management fee"},
                   {"ADH001", "Ad-hoc labelling"}, {"SYS001", "Picking per order line"},
                   {"TRN001", "Local delivery trip"}, {"HDL001", "Handling in and out"}});
    addRowsIfMissing(ctx, QStringLiteral("client_parameter"), {"client", "customer", "param_group", "param_code"},
                     {"client", "customer", "param_group", "param_code", "param_desc", "param_value", "default_flag"},
                     {{"DEMO", "", "BILL GROUP", "TRANSPORT", "Transport", "", "N"}});
    // Receivable codes with a blank client hold for all clients. A bill code must exist here for
    // the ledger AR before a service line can be saved with it.
    addRowsIfMissing(ctx, QStringLiteral("acc_trx_code"), {"company", "ledger", "trx_code", "client"},
                     {"company", "ledger", "trx_code", "trx_descr", "client", "service_type", "quoted", "tax_type"},
                     {{"TORVEKA", "AR", "FIX001", "Monthly account management fee", "", "FIXED", "N", "SR"},
                      {"TORVEKA", "AR", "ADH001", "Ad-hoc labelling", "", "ADHOC", "N", "SR"},
                      {"TORVEKA", "AR", "SYS001", "Picking per order line", "", "SYSTEM", "N", "SR"}});
    addRowsIfMissing(ctx, QStringLiteral("acc_service_bill_uom"), {"service_type", "bill_method", "bill_uom"},
                     {"service_type", "bill_method", "bill_uom"},
                     {{"ADHOC", "UNIT", "EA"}, {"ADHOC", "UNIT", "CTN"}, {"SYSTEM", "ORDERLINE", "LINE"},
                      {"SYSTEM", "UNIT", "EA"}, {"SYSTEM", "RECEIPT", "RECEIPT"}, {"STORAGE", "UNIT", "EA"},
                      {"TRANSPORT", "DELIVERY", "TRIP"}});
    addRowsIfMissing(ctx, QStringLiteral("acc_billing_calc_method"),
                     {"service_type", "bill_period", "bill_method", "calc_code"},
                     {"service_type", "bill_period", "bill_method", "calc_code", "calc_desc", "ref_name", "sort_seq"},
                     {{"STORAGE", "MONTHLY", "PALLET", "DAILY", "Pallet-days of the month", "STORAGE_DAYS", 3},
                      {"STORAGE", "MONTHLY", "UNIT", "DAILY", "Unit-days of the month", "STORAGE_DAYS", 4},
                      {"SYSTEM", "MONTHLY", "ORDERLINE", "COUNT", "Order lines handled", "SYSTEM_LINES", 1}});
    // The rows are found by the report's name, so a report that is already installed keeps its
    // settings.
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - Services Quotation", "SYSTEM REPORTS", "BILLING", "ServiceQuotation.rpt",
                       "A client's service quotation with its rates.", "SYSTEM", "SYSTEM", now},
                      {"REPORT_TEMPLATE_ACC_BILLABLE_SERVICE", "SYSTEM REPORTS", "BILLING", "BillableActivity.rpt",
                       "The billable activities of a billing reference.", "SYSTEM", "SYSTEM", now}});

    // The demo client's active quotation: a line of each computed service type.
    const QString company = QStringLiteral("TORVEKA");
    const QString quotation = QStringLiteral("QT00000001");
    // The rows below are inserted without a test of their own, so this one check guards all of
    // them. On an installation that has the quotation, header, lines, tiers, terms and recorded
    // services are passed over together.
    if (!anyRow(ctx, "SELECT 1 FROM acc_service_quotation WHERE company = ?1 AND quotation_no = ?2", {company, quotation})) {
        // Written as ACTIVE at once, without acc_service_quotation_activate, so the approval
        // fields have to be filled here; activeQuotation sorts by approved_at. The validity began
        // 120 days ago, which lets last month's services be computed under it.
        ctx.insert(QStringLiteral("acc_service_quotation"),
                   {{"company", company}, {"quotation_no", quotation}, {"client", "DEMO"},
                    {"quote_date", today.addDays(-130)}, {"valid_from", today.addDays(-120)},
                    {"valid_till", today.addDays(245)}, {"status", kActive}, {"currency", "MYR"},
                    {"payment_term", "30 DAYS"}, {"street", "12 Jalan Demo"}, {"building", "Menara Demo"},
                    {"city", "Kuala Lumpur"}, {"state", "WP KUALA LUMPUR"}, {"country", "MY"},
                    {"post_code", "50450"}, {"phone", "+60 3 2222 1111"}, {"contact_person", "Aminah Yusof"},
                    {"remark", "Logistics services for Demo Trading Co"}, {"min_total", 0},
                    {"approved_by", "SUPER01"}, {"approved_at", now.addDays(-120)}, {"maker", "SYSTEM"},
                    {"last_update", now}});
        // The line numbers 1 to 5 are what ties these lines to the tiers below. Each must have at
        // least one tier there, the rule that activation enforces for quotations entered on the
        // screen.
        addDemoQuoteLines(
            ctx, company, quotation,
            {{1, "STORAGE", "STORAGE", "STO001", "Storage per pallet-day", "MONTHLY", "PALLET", "PALLET-DAY", "DAILY", ""},
             {2, "FIXED", "HANDLING", "FIX001", "Monthly account management fee", "MONTHLY", "", "", "", ""},
             {3, "ADHOC", "HANDLING", "ADH001", "Ad-hoc labelling", "", "UNIT", "EA", "", ""},
             {4, "SYSTEM", "HANDLING", "SYS001", "Picking per order line", "MONTHLY", "ORDERLINE", "LINE", "COUNT", "PICK"},
             {5, "TRANSPORT", "TRANSPORT", "TRN001", "Local delivery trip", "", "TRIP", "TRIP", "", ""}},
            now);
        addRows(ctx, QStringLiteral("acc_service_quotation_rate"),
                {"company", "quotation_no", "line_no", "grade_type", "order_type", "tier_fr", "tier_to", "bill_code",
                 "fixed_amount", "unit_rate", "rate_percent"},
                {{company, quotation, 1, kNonBonded, "", 0, kOpenEnd, "STO001", 0, 1.2, 0},
                 {company, quotation, 1, kBonded, "", 0, kOpenEnd, "STO001", 0, 1.5, 0},
                 {company, quotation, 2, kNonBonded, "", 0, kOpenEnd, "FIX001", 500, 0, 0},
                 {company, quotation, 3, kNonBonded, "", 0, kOpenEnd, "ADH001", 0, 2.5, 0},
                 {company, quotation, 4, kNonBonded, "", 0, 1000, "SYS001", 0, 0.8, 0},
                 {company, quotation, 4, kNonBonded, "", 1000, kOpenEnd, "SYS001", 0, 0.6, 0},
                 {company, quotation, 5, kNonBonded, "", 0, kOpenEnd, "TRN001", 0, 180, 0}});
        addRows(ctx, QStringLiteral("acc_service_quotation_term"), {"company", "quotation_no", "line_no", "term_text"},
                {{company, quotation, 1, "Rates exclude government tax."},
                 {company, quotation, 2, "Debit notes are payable within 30 days."},
                 {company, quotation, 3, "Storage is billed per pallet for every day in store."}});
        // Services recorded last month; the handling code is not on the quotation.
        const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
        // The days added to the first of last month go up to 18, so the services fall inside that
        // month however short it is. They are WAITING and without a billing reference, the state
        // releaseRecordedServices also returns services to.
        addRows(ctx, QStringLiteral("value_add_service"),
                {"client", "reference", "billing_group", "bill_code", "description", "uom", "qty", "status",
                 "completion", "service_date", "maker", "last_update"},
                {{"DEMO", "RC00000001", "HANDLING", "ADH001", "Price labels", "EA", 120, kWaiting, "OK",
                  lastMonth.addDays(4), "SYSTEM", now},
                 {"DEMO", "RC00000002", "HANDLING", "ADH001", "Shrink wrapping", "EA", 40, kWaiting, "OK",
                  lastMonth.addDays(11), "SYSTEM", now},
                 {"DEMO", "SO00000001", "HANDLING", "HDL001", "Extra handling", "EA", 10, kWaiting, "OK",
                  lastMonth.addDays(18), "SYSTEM", now}});
    }

    // A receipt to bill: carton labels recorded against the demo's receipt of today.
    addRowsIfMissing(ctx, QStringLiteral("value_add_service"), {"client", "reference", "billing_group", "bill_code"},
                     {"client", "reference", "billing_group", "bill_code", "description", "uom", "qty", "status",
                      "completion", "service_date", "maker", "last_update"},
                     {{"DEMO", "RC00000201", "HANDLING", "ADH001", "Carton labels", "EA", 60, kWaiting, "OK", today,
                       "SYSTEM", now}});

    // The batch computation's lists: clients of a service type, documents of a client.
    addGridLayout(ctx, QStringLiteral("BILLBATCHSRV"),
                  {{"Select", 6, "C"}, {"Client", 10, "L"}, {"Client Name", 30, "L"}, {"Quotation", 12, "L"},
                   {"Billing Reference", 14, "L"}});
    addGridLayout(ctx, QStringLiteral("BILLBATCHDOC"),
                  {{"Select", 6, "C"}, {"Client", 10, "L"}, {"Date", 13, "C"}, {"Document Number", 14, "L"},
                   {"Status", 12, "L"}, {"Computed", 14, "L"}});
    addGridLayout(ctx, QStringLiteral("VASERVICE"),
                  {{"Billing Group", 12, "L"}, {"Bill Code", 10, "L"}, {"Description", 28, "L"}, {"UOM", 7, "L"},
                   {"Quantity", 8, "R"}, {"Grade Type", 11, "L"}});
    // The headings stand in the order of the columns that acc_service_quotation_detail_get
    // answers. A column added to one has to be added at the same place in the other.
    addGridLayout(ctx, QStringLiteral("BILLSETUPSRV"),
                  {{"Line", 4, "C"}, {"Service Type", 12, "L"}, {"Billing Group", 12, "L"}, {"Bill Code", 9, "L"},
                   {"Description", 26, "L"}, {"Method", 10, "L"}, {"UOM", 10, "L"}, {"Period", 9, "L"},
                   {"Calculation", 10, "L"}, {"Min Charge", 9, "R"}, {"Free Days", 8, "R"}, {"Surcharge", 8, "C"}});
    // These follow the columns of acc_service_quotation_rate_get. The headings "Tier >" and "Tier
    // =" state the rule of the ranges: above the start, up to and including the end.
    addGridLayout(ctx, QStringLiteral("BILLSETUPRATE"),
                  {{"Grade", 12, "L"}, {"Order Type", 10, "L"}, {"Tier >", 9, "R"}, {"Tier =", 10, "R"},
                   {"Unit Rate", 9, "R"}, {"Fixed Amount", 11, "R"}, {"Percent", 8, "R"}, {"Price Type", 10, "L"},
                   {"Bill Code", 9, "L"}});
    addGridLayout(ctx, QStringLiteral("BILLSETUPTERM"), {{"Line", 5, "C"}, {"Term", 90, "L"}});
    // Matches the columns of acc_billable_activity_get one by one. The two columns headed "-" with
    // width 0 are the row id and the number of the last page, which the screen needs but does not
    // show.
    addGridLayout(ctx, QStringLiteral("BILLENTRYDET"),
                  {{"Sel", 3, "C"},        {"Source Ref", 11, "L"}, {"Date", 12, "C"},     {"Line", 5, "R"},
                   {"Type", 10, "L"},      {"Group", 10, "L"},      {"Bill Code", 9, "L"},  {"Description", 24, "L"},
                   {"UOM", 10, "L"},       {"Quantity", 9, "R"},    {"Rate", 8, "R"},       {"Amount", 10, "R"},
                   {"Currency", 8, "C"},   {"Item", 9, "L"},        {"-", 0, "R"},          {"Item UOM", 10, "L"},
                   {"Item Qty", 8, "R"},   {"Bill Ref", 10, "L"},   {"Debit Note", 11, "L"}, {"From", 10, "C"},
                   {"To", 10, "C"},        {"Status", 8, "C"},      {"-", 0, "R"}});
    // The six headings are in the order of the columns from acc_service_charge_info_get.
    addGridLayout(ctx, QStringLiteral("BILLENTRYCAL"),
                  {{"Billing Group", 13, "L"}, {"Bill Code", 10, "L"}, {"Calculation", 11, "L"},
                   {"Trx Date", 12, "L"}, {"Period", 10, "L"}, {"Method", 11, "L"}});
    // This and the next two layouts carry the names of look-up kinds and follow the columns that
    // popupQuotation, popupBillGroup and popupBillable answer.
    addGridLayout(ctx, QStringLiteral("QUOTATION"),
                  {{"Quotation", 11, "L"}, {"Client", 9, "L"}, {"Status", 10, "L"}, {"Valid From", 10, "C"},
                   {"Valid Till", 10, "C"}});
    addGridLayout(ctx, QStringLiteral("BILL GROUP"), {{"Billing Group", 12, "L"}, {"Description", 30, "L"}});
    addGridLayout(ctx, QStringLiteral("BILLABLE"), {{"Source Ref", 14, "L"}, {"Bill Ref", 12, "L"}, {"Lines", 6, "R"}});
}

} // namespace

// Makes the procedures, look-up kinds and demo step known under the names by which they are
// called. Procedures that change data are registered with Access::Write, the others with read. A
// new procedure has no caller's name until it is listed here.
void registerBilling()
{
    const Access read = Access::Read;
    // The number given to actor is the position of the user argument counted from 1, whereas
    // makerOf in the procedure counts from 0: actor(18) here belongs to makerOf(ctx, args, 17). If
    // an argument is inserted before the user, both have to move.
    registerProcedure(QStringLiteral("acc_service_quotation_master_update"), acc_service_quotation_master_update, Access::Write, actor(18));
    registerProcedure(QStringLiteral("acc_service_quotation_get"), acc_service_quotation_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_service_quotation_terms_get"), acc_service_quotation_terms_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_service_quotation_terms_update"), acc_service_quotation_terms_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("acc_service_quotation_terms_delete"), acc_service_quotation_terms_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("acc_service_quotation_copy"), acc_service_quotation_copy, Access::Write, actor(1));
    registerProcedure(QStringLiteral("acc_service_quotation_term_copy"), acc_service_quotation_term_copy, Access::Write, actor(1));
    registerProcedure(QStringLiteral("acc_service_quotation_details_delete"), acc_service_quotation_details_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("acc_service_quotation_delete2"), acc_service_quotation_delete2, Access::Write, actor(1));
    registerProcedure(QStringLiteral("billing_group_client_count"), billing_group_client_count, read, signedOn());
    registerProcedure(QStringLiteral("billing_group_count"), billing_group_count, read, signedOn());
    registerProcedure(QStringLiteral("acc_service_quotation_activate"), acc_service_quotation_activate, Access::Write, actor(3));
    registerProcedure(QStringLiteral("acc_service_quotation_detail_get"), acc_service_quotation_detail_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_service_quotation_detail_line_get"), acc_service_quotation_detail_line_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_service_quotation_detail_update2"), acc_service_quotation_detail_update2, Access::Write, actor(1));
    registerProcedure(QStringLiteral("acc_service_quotation_rate_get"), acc_service_quotation_rate_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_service_quotation_rate_range_to_get"), acc_service_quotation_rate_range_to_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_service_quotation_rate_update"), acc_service_quotation_rate_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("acc_service_charge_info_get"), acc_service_charge_info_get, read, signedOn());
    // A reading procedure that takes the user as an argument is registered with actor too,
    // although its body does not use the value. The same holds for the computed check and the two
    // reports.
    registerProcedure(QStringLiteral("client_quotation_validity_check"), client_quotation_validity_check, read, actor(1));
    registerProcedure(QStringLiteral("acc_billing_group_check"), acc_billing_group_check, read, signedOn());
    registerProcedure(QStringLiteral("open_bill_ref_check"), open_bill_ref_check, read, signedOn());
    registerProcedure(QStringLiteral("open_order_check"), open_order_check, read, signedOn());
    registerProcedure(QStringLiteral("billable_activity_computed_check"), billable_activity_computed_check, read, actor(1));
    registerProcedure(QStringLiteral("acc_billable_activity_get"), acc_billable_activity_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_billable_activity_line_get"), acc_billable_activity_line_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_billable_activity_update"), acc_billable_activity_update, Access::Write, actor(16));
    registerProcedure(QStringLiteral("acc_billable_activity_delete"), acc_billable_activity_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("acc_billable_activity_row_delete"), acc_billable_activity_row_delete, Access::Write, actor(2));
    registerProcedure(QStringLiteral("acc_billing_code_get"), acc_billing_code_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_bill_code_rate_get"), acc_bill_code_rate_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_billable_activity_bill_ref_close"), acc_billable_activity_bill_ref_close, Access::Write, actor(4));
    registerProcedure(QStringLiteral("acc_billable_activity_bill_ref_reopen"), acc_billable_activity_bill_ref_reopen, Access::Write, actor(4));
    registerProcedure(QStringLiteral("acc_dn_service_create"), acc_dn_service_create, Access::Write, actor(4));
    registerProcedure(QStringLiteral("rpt_service_quotation"), rpt_service_quotation, read, actor(4));
    registerProcedure(QStringLiteral("rpt_billable_activity"), rpt_billable_activity, read, actor(3));
    // The kinds are registered by the word with which the look-up is asked for; the functions read
    // their own arguments from position 1 on.
    registerPopupHelpKind(QStringLiteral("QUOTATION"), popupQuotation);
    registerPopupHelpKind(QStringLiteral("BILL GROUP"), popupBillGroup);
    registerPopupHelpKind(QStringLiteral("BILLREF"), popupBillRef);
    registerPopupHelpKind(QStringLiteral("BILLABLE"), popupBillable);
    // The computation, job costing and warehouse costs register their own procedures; they are
    // started from here, so registerBilling is the one call that services billing needs.
    billing::registerComputation();
    billing::registerJobCosting();
    billing::registerWarehouseCosts();
    registerInitStep(QStringLiteral("services billing"), demoBilling);
}

} // namespace server::procedures
