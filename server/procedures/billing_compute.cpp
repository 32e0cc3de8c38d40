// The billing computations: one client's billable activities of a period, per service
// type, priced at the tiers of the client's active quotation and stored under a billing
// reference. Storage comes from the stock on hand, fixed fees from the quotation's
// periods, ad-hoc services from the value-added services recorded against documents,
// warehouse-task services from the closed warehouse tasks, transport from the truck
// loads. A computation replaces what the same type computed before under the same
// reference; lines entered or amended by hand stay. docs/billing.md gives the rules.

#include "server/Procedure.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace server::procedures::billing {

namespace {

using platform::ResultTable;

// The longest period one computation takes.
constexpr qint64 kMaxPeriodDays = 3660;

struct Run {
    QString client;
    QString ref;
    QString type;
    QString user;
    QDate from;
    QDate to;
    bool check = true;
    QString company;
    QString quotation;
    QString currency;
    QList<QuoteLine> lines;
    // The fixed-charge run also computes the FLAT lines, under their own type; a
    // document's run computes several types under the document's reference.
    bool withFlat = false;
    QStringList alsoTypes;
    QStringList types() const
    {
        QStringList all{type};
        if (withFlat)
            all.append(QStringLiteral("FLAT"));
        return all + alsoTypes;
    }
};

// The arguments every computation takes (client, billing reference, service type, from,
// to, user [, check flag]) and the client's quotation; false once the refusal is answered.
bool startRun(Context& ctx, const Args& args, const QString& type, Run* run)
{
    run->client = key(args, 0);
    run->ref = key(args, 1);
    run->type = type;
    run->user = makerOf(ctx, args, 5);
    run->check = !isWord(args, 6, "N");
    run->from = args.isNull(3) ? QDate() : args.date(3);
    run->to = args.isNull(4) ? QDate() : args.date(4);
    if (run->client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {run->client})) {
        ctx.answerStatus(-1, QStringLiteral("Please specify client."), run->client);
        return false;
    }
    if (run->ref.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify required Billing Reference."));
        return false;
    }
    if (!run->from.isValid() || !run->to.isValid() || run->to < run->from) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the billing period, its first day before its last."));
        return false;
    }
    if (run->from.daysTo(run->to) >= kMaxPeriodDays) {
        ctx.answerStatus(-1, QStringLiteral("A billing period may not be longer than ten years."));
        return false;
    }
    if (!activeQuotation(ctx, run->client, run->from, run->to, type, &run->lines, &run->company, &run->quotation,
                         &run->currency)) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 has no active quotation for the period.").arg(run->client),
                         QStringLiteral("%1 to %2").arg(run->from.toString(Qt::ISODate), run->to.toString(Qt::ISODate)));
        return false;
    }
    return true;
}

Activity activityOf(const Run& run, const QuoteLine& line)
{
    Activity a;
    a.serviceType = line.serviceType.isEmpty() ? run.type : line.serviceType;
    a.billingGroup = line.billingGroup;
    a.billCode = line.billCode;
    a.description = line.description;
    a.uom = line.uom;
    a.company = run.company;
    a.quotation = run.quotation;
    a.quotationLine = line.lineNo;
    return a;
}

// Lines whose minimum-charge option is "MINIMUM" cost at least their minimum over the
// whole computation: when the line's activities together come to less, one more activity
// of the line makes up the shortfall. A line without any activity is not charged.
void addLineMinimums(const Run& run, QList<Activity>* activities)
{
    for (const QuoteLine& line : run.lines) {
        if (line.minChargeOption != u"MINIMUM" || line.minCharge <= 0)
            continue;
        double total = 0;
        bool any = false;
        for (const Activity& a : *activities)
            if (a.quotationLine == line.lineNo && a.serviceType == line.serviceType) {
                total += a.amount;
                any = true;
            }
        const double shortfall = cents(line.minCharge - total);
        if (!any || shortfall <= 0)
            continue;
        Activity a = activityOf(run, line);
        a.serviceType = line.serviceType;
        a.sourceRef = run.quotation;
        a.date = run.to;
        a.description = line.description + QStringLiteral(" (minimum charge)");
        a.qty = 1;
        a.unitRate = shortfall;
        a.amount = shortfall;
        activities->append(a);
    }
}

// Stores the run's activities in place of those the type computed before under the
// reference, and answers the count and total. False when the reference is not open.
bool finishRun(Context& ctx, const Run& run, QList<Activity> activities, const QString& note = QString())
{
    addLineMinimums(run, &activities);
    QString refusal;
    if (!openReference(ctx, run.client, run.ref, run.company, run.currency, run.from, run.to, run.user, &refusal)) {
        ctx.answerStatus(-1, refusal, QStringLiteral("Computation not allowed."));
        return false;
    }
    for (const QString& type : run.types())
        ctx.exec("DELETE FROM acc_billable_activity WHERE client = ?1 AND bill_ref = ?2 AND service_type = ?3"
                 " AND computed = 'Y'",
                 {run.client, run.ref, type});
    storeActivities(ctx, run.client, run.ref, activities, true, run.user, run.currency);
    double total = 0;
    for (const Activity& a : activities)
        total += a.amount;
    QString detail = QStringLiteral("Quotation %1, total %2 %3")
                         .arg(run.quotation, run.currency)
                         .arg(cents(total), 0, 'f', 2);
    if (!note.isEmpty())
        detail += QStringLiteral("; ") + note;
    ctx.answerStatus(0,
                     QStringLiteral("%1: %2 activities computed under %3.")
                         .arg(run.types().join(QStringLiteral(", ")))
                         .arg(activities.size())
                         .arg(run.ref),
                     detail);
    return true;
}

// ---- storage ---------------------------------------------------------------------------------

QString gradeOf(const QVariant& bondedFlag)
{
    return bondedFlag.toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? kBonded : kNonBonded;
}

// Storage of every STORAGE line: for each warehouse and grade (a bonded location's stock is
// BONDED), the line's measure on each day of the period — pallets in store, or the
// quantity, volume or weight — taken by its calculation: PEAK the highest day, AVERAGE the
// mean day, any other the sum of the days. Stock counts from the day it was received (the
// period's first day when unknown) plus the line's free days.
QList<Activity> storage(Context& ctx, const Run& run)
{
    const ResultTable stock = ctx.query(
        "SELECT s.stock_id, s.warehouse, s.pallet, s.qty, s.received_at, coalesce(l.bonded_flag, 'N'),"
        " coalesce(p.volume, 0), coalesce(p.weight, 0)"
        " FROM stock s LEFT JOIN location l ON l.warehouse = s.warehouse AND l.location = s.location"
        " LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
        " WHERE s.client = ?1 AND s.qty > 0",
        {run.client});
    const int days = int(run.from.daysTo(run.to)) + 1;
    QList<Activity> activities;
    for (const QuoteLine& line : run.lines) {
        const bool byPallet = line.method.isEmpty() || line.method == u"PALLET" || line.method == u"AREA";
        const int free = line.freeMethod.isEmpty() || line.freeMethod == u"NA" ? 0 : int(std::max(0.0, line.freeDays));
        // Per warehouse and grade: the change of the measure on each day.
        QHash<QString, QVector<double>> change;
        QHash<QString, int> palletStart;
        // The minimum storage days (a line summing its days): stock whose charged days began
        // within the period is charged for at least that many days; the days it has not yet
        // been in store are added, per warehouse and grade.
        const int minDays = line.calculation == u"PEAK" || line.calculation == u"AVERAGE"
                                ? 0
                                : int(std::ceil(line.minStorageDays));
        QHash<QString, double> shortDays;
        const auto minimumOf = [&](const QString& group, qint64 start, double value) {
            const qint64 charged = days - start;
            if (minDays > 0 && start > 0 && charged < minDays)
                shortDays[group] += double(minDays - charged) * value;
        };
        for (const QVariantList& r : stock.rows) {
            const QDateTime received = r.value(4).toDateTime();
            const QDate inDate = received.isValid() ? received.date() : run.from;
            const qint64 start = std::max<qint64>(0, run.from.daysTo(inDate.addDays(free)));
            if (start >= days)
                continue;
            const QString group = r.value(1).toString() + u'\t' + gradeOf(r.value(5));
            if (byPallet) {
                const QString pallet = r.value(2).toString().trimmed();
                const QString palletKey = group + u'\t' + (pallet.isEmpty() ? u'#' + r.value(0).toString() : pallet);
                const auto at = palletStart.find(palletKey);
                if (at == palletStart.end())
                    palletStart.insert(palletKey, int(start));
                else if (start < at.value())
                    at.value() = int(start);
                continue;
            }
            double value = r.value(3).toDouble();
            if (line.method == u"CBM" || line.method == u"VOLUME")
                value *= r.value(6).toDouble();
            else if (line.method == u"WEIGHT" || line.method == u"REVENUE TON")
                value *= r.value(7).toDouble();
            QVector<double>& c = change[group];
            if (c.isEmpty())
                c.resize(days);
            c[int(start)] += value;
            minimumOf(group, start, value);
        }
        for (auto it = palletStart.cbegin(); it != palletStart.cend(); ++it) {
            const QString group = it.key().section(u'\t', 0, 1);
            QVector<double>& c = change[group];
            if (c.isEmpty())
                c.resize(days);
            c[it.value()] += 1;
            minimumOf(group, it.value(), 1);
        }
        QStringList groups = change.keys();
        std::sort(groups.begin(), groups.end());
        for (const QString& group : groups) {
            double level = 0;
            double peak = 0;
            double sum = 0;
            for (double step : change.value(group)) {
                level += step;
                peak = std::max(peak, level);
                sum += level;
            }
            double qty = line.calculation == u"PEAK"      ? peak
                         : line.calculation == u"AVERAGE" ? sum / days
                                                          : sum + shortDays.value(group);
            qty = fourPlaces(qty * line.factor);
            if (qty <= 0)
                continue;
            const QString warehouse = group.section(u'\t', 0, 0);
            const QString grade = group.section(u'\t', 1, 1);
            const Price price = priceOf(line, grade, QString(), qty);
            Activity a = activityOf(run, line);
            a.sourceRef = warehouse;
            a.date = run.to;
            a.description = line.description + QStringLiteral(" (") + grade + u')';
            a.qty = qty;
            a.unitRate = price.unitRate;
            a.amount = price.amount;
            activities.append(a);
        }
    }
    return activities;
}

// ---- fixed charges ---------------------------------------------------------------------------

// The periods of `period` in [from, to]: months touched (pro-rated by days, or by halves),
// weeks begun, days; 1 for any other period.
double periodsIn(const QString& period, const QString& prorate, const QDate& from, const QDate& to)
{
    const qint64 days = from.daysTo(to) + 1;
    if (period.endsWith(QLatin1String("MONTHLY"))) {
        double count = 0;
        for (QDate month(from.year(), from.month(), 1); month <= to; month = month.addMonths(1)) {
            const QDate first = std::max(month, from);
            const QDate last = std::min(month.addMonths(1).addDays(-1), to);
            const double share = double(first.daysTo(last) + 1) / month.daysInMonth();
            if (prorate == u"DAYS")
                count += share;
            else if (prorate == u"HALF_MTH")
                count += share <= 0.5 ? 0.5 : 1.0;
            else
                count += 1;
        }
        return fourPlaces(count);
    }
    if (period.endsWith(QLatin1String("WEEKLY")))
        return double((days + 6) / 7);
    if (period == u"DAILY")
        return double(days);
    return 1;
}

// One activity per FIXED line, the tier's charge for each period of the line in the
// billing period; one per FLAT line, its flat fee once per computation (the billing
// factor's quantity priced by its tiers), whatever the length of the period.
QList<Activity> fixedCharges(const Run& run)
{
    QList<Activity> activities;
    for (const QuoteLine& line : run.lines) {
        const bool flat = line.serviceType == u"FLAT";
        const double qty = flat ? fourPlaces(line.factor) : periodsIn(line.period, line.prorate, run.from, run.to);
        // A FLAT line prices its quantity; a FIXED line charges one period's price per period.
        const Price price = priceOf(line, kNonBonded, QString(), flat ? qty : 1);
        if (!price.tiered || qty <= 0)
            continue;
        Activity a = activityOf(run, line);
        a.sourceRef = run.quotation;
        a.date = run.to;
        a.qty = qty;
        a.unitRate = flat ? price.unitRate : price.amount;
        a.amount = flat ? price.amount : cents(price.amount * qty);
        activities.append(a);
    }
    return activities;
}

// ---- ad-hoc services ----------------------------------------------------------------------------

struct Recorded {
    QString reference;
    QString group;
    QString code;
    QString description;
    QString uom;
    double qty = 0;
    QDate date;
};

const QuoteLine* lineForCode(const QList<QuoteLine>& lines, const QString& group, const QString& code)
{
    const QuoteLine* any = nullptr;
    for (const QuoteLine& l : lines) {
        if (l.billCode.compare(code, Qt::CaseInsensitive) != 0)
            continue;
        if (group.isEmpty() || l.billingGroup.compare(group, Qt::CaseInsensitive) == 0)
            return &l;
        if (!any)
            any = &l;
    }
    return any;
}

// acc_service_adhoc_update (client, billing reference, "ADHOC", from, to, user, check
// flag, -): the value-added services recorded in the period, at their ADHOC lines' rates.
// Services whose code is not quoted answer -100 while the check flag is "Y"; with "N"
// they stay unbilled.
// The recorded services of `rows` (reference, group, code, description, unit, quantity,
// date) priced at their ADHOC lines among `lines`; those priced go to `billed`, the codes
// without a line to `unquoted`.
QList<Activity> recordedServices(const Run& run, const QList<QuoteLine>& lines, const ResultTable& rows,
                                 QList<Recorded>* billed, QStringList* unquoted)
{
    QList<Activity> activities;
    for (const QVariantList& r : rows.rows) {
        Recorded s{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                   r.value(4).toString(), r.value(5).toDouble(), r.value(6).toDate()};
        const QuoteLine* line = lineForCode(lines, s.group, s.code);
        if (!line) {
            if (!unquoted->contains(s.code))
                unquoted->append(s.code);
            continue;
        }
        const double qty = fourPlaces(s.qty * line->factor);
        const Price price = priceOf(*line, kNonBonded, QString(), qty);
        Activity a = activityOf(run, *line);
        a.sourceRef = s.reference;
        a.date = s.date;
        if (!s.description.trimmed().isEmpty())
            a.description = s.description;
        if (!s.uom.isEmpty())
            a.uom = s.uom;
        a.qty = qty;
        a.unitRate = price.unitRate;
        a.amount = price.amount;
        activities.append(a);
        billed->append(s);
    }
    return activities;
}

// The services billed under the run's reference: those billed before go back to WAITING
// first, so that a service the run no longer prices is billed again elsewhere.
void markBilled(Context& ctx, const Run& run, const QList<Recorded>& billed)
{
    ctx.exec("UPDATE value_add_service SET status = 'WAITING', bill_ref = NULL WHERE client = ?1 AND bill_ref = ?2",
             {run.client, run.ref});
    for (const Recorded& s : billed)
        ctx.exec("UPDATE value_add_service SET status = 'BILLED', bill_ref = ?5 WHERE client = ?1 AND reference = ?2"
                 " AND billing_group = ?3 AND bill_code = ?4",
                 {run.client, s.reference, s.group, s.code, run.ref});
}

void acc_service_adhoc_update(Context& ctx, const Args& args)
{
    Run run;
    if (!startRun(ctx, args, QStringLiteral("ADHOC"), &run))
        return;
    const ResultTable rows = ctx.query(
        "SELECT reference, billing_group, bill_code, description, uom, qty, service_date FROM value_add_service"
        " WHERE client = ?1 AND service_date >= ?2 AND service_date <= ?3 AND qty > 0"
        " AND (status = 'WAITING' OR (status = 'BILLED' AND bill_ref = ?4)) ORDER BY service_date, reference, bill_code",
        {run.client, run.from, run.to, run.ref});
    QList<Recorded> billed;
    QStringList unquoted;
    const QList<Activity> activities = recordedServices(run, run.lines, rows, &billed, &unquoted);
    if (run.check && !unquoted.isEmpty())
        return ctx.answerStatus(-100,
                                QStringLiteral("Recorded services without a rate on quotation %1").arg(run.quotation),
                                QStringLiteral("Bill codes: %1").arg(unquoted.join(QStringLiteral(", "))));
    if (!finishRun(ctx, run, activities,
                   unquoted.isEmpty() ? QString()
                                      : QStringLiteral("not billed: %1").arg(unquoted.join(QStringLiteral(", ")))))
        return;
    markBilled(ctx, run, billed);
}

// billable_activity_receipt_compute (user, client, receipt): the receipt's own charges
// under the receipt number as billing reference: the value-added services recorded
// against it at their ADHOC rates, and each SYSTEM line billed per receipt once. A second
// run replaces what the first computed; a reference already closed or billed is refused.
void billable_activity_receipt_compute(Context& ctx, const Args& args)
{
    Run run;
    run.user = makerOf(ctx, args, 0);
    run.client = key(args, 1);
    run.ref = key(args, 2);
    run.type = QStringLiteral("ADHOC");
    run.alsoTypes = {QStringLiteral("SYSTEM")};
    if (run.client.isEmpty() || run.ref.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify client and receipt number."));
    const ResultTable receipt = ctx.query("SELECT receipt_date, created_at FROM receipt_header"
                                          " WHERE client = ?1 AND receipt_no = ?2"
                                              + ctx.forUpdate(),
                                          {run.client, run.ref});
    if (receipt.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Receipt %1 of client %2 does not exist.").arg(run.ref, run.client));
    QDate day = receipt.rows.first().value(0).toDate();
    if (!day.isValid())
        day = receipt.rows.first().value(1).toDateTime().date();
    if (!day.isValid())
        day = ctx.now().date();
    run.from = day;
    run.to = day;
    if (!activeQuotation(ctx, run.client, day, day, QString(), &run.lines, &run.company, &run.quotation,
                         &run.currency))
        return ctx.answerStatus(-1, QStringLiteral("Client %1 has no active quotation for the period.").arg(run.client),
                                day.toString(Qt::ISODate));
    QList<QuoteLine> adhoc;
    for (const QuoteLine& l : run.lines)
        if (l.serviceType.compare(QLatin1String("ADHOC"), Qt::CaseInsensitive) == 0)
            adhoc.append(l);
    const ResultTable rows = ctx.query(
        "SELECT reference, billing_group, bill_code, description, uom, qty, service_date FROM value_add_service"
        " WHERE client = ?1 AND reference = ?2 AND qty > 0"
        " AND (status = 'WAITING' OR (status = 'BILLED' AND bill_ref = ?2)) ORDER BY bill_code",
        {run.client, run.ref});
    QList<Recorded> billed;
    QStringList unquoted;
    QList<Activity> activities = recordedServices(run, adhoc, rows, &billed, &unquoted);
    for (const QuoteLine& l : run.lines) {
        if (l.serviceType.compare(QLatin1String("SYSTEM"), Qt::CaseInsensitive) != 0 || l.method != u"RECEIPT")
            continue;
        const double qty = fourPlaces(l.factor);
        const Price price = priceOf(l, kNonBonded, QString(), qty);
        Activity a = activityOf(run, l);
        a.sourceRef = run.ref;
        a.date = day;
        a.qty = qty;
        a.unitRate = price.unitRate;
        a.amount = price.amount;
        activities.append(a);
    }
    if (!finishRun(ctx, run, activities,
                   unquoted.isEmpty() ? QString()
                                      : QStringLiteral("not billed: %1").arg(unquoted.join(QStringLiteral(", ")))))
        return;
    markBilled(ctx, run, billed);
}

// ---- warehouse-task services ------------------------------------------------------------------

// The warehouse task a line names, as the first letter of the task types of the closed
// warehouse tasks ("P - Picking"); empty for every task.
QString taskLetter(const QString& whseTask)
{
    static const QHash<QString, QString> letters = {
        {QStringLiteral("PICK"), QStringLiteral("P")},       {QStringLiteral("PICKING"), QStringLiteral("P")},
        {QStringLiteral("PUTAWAY"), QStringLiteral("S")},    {QStringLiteral("PUT AWAY"), QStringLiteral("S")},
        {QStringLiteral("CHECK IN"), QStringLiteral("S")},   {QStringLiteral("REPLENISH"), QStringLiteral("R")},
        {QStringLiteral("RELOCATE"), QStringLiteral("L")}};
    return letters.value(whseTask.trimmed().toUpper(), whseTask.trimmed().left(1).toUpper());
}

// Warehouse-task services of every SYSTEM line: the client's closed warehouse tasks of
// the period of the line's task, counted by its method — order lines, orders (DELIVERY),
// receipts, or the quantity moved.
QList<Activity> systemServices(Context& ctx, const Run& run)
{
    const ResultTable tasks = ctx.query("SELECT task_type, order_no, receipt_no, qty, created_at FROM wo_stock_movement"
                                        " WHERE client = ?1 AND status = 'CLOSED'",
                                        {run.client});
    QList<Activity> activities;
    for (const QuoteLine& line : run.lines) {
        const QString letter = taskLetter(line.whseTask);
        double count = 0;
        QSet<QString> documents;
        for (const QVariantList& t : tasks.rows) {
            const QDate day = t.value(4).toDateTime().date();
            if (!day.isValid() || day < run.from || day > run.to)
                continue;
            if (!letter.isEmpty() && !t.value(0).toString().trimmed().startsWith(letter, Qt::CaseInsensitive))
                continue;
            if (line.method == u"ORDERLINE")
                count += 1;
            else if (line.method == u"DELIVERY")
                documents.insert(t.value(1).toString());
            else if (line.method == u"RECEIPT")
                documents.insert(t.value(2).toString());
            else
                count += t.value(3).toDouble();
        }
        documents.remove(QString());
        const double qty = fourPlaces((count + documents.size()) * line.factor);
        if (qty <= 0)
            continue;
        const Price price = priceOf(line, kNonBonded, QString(), qty);
        Activity a = activityOf(run, line);
        a.sourceRef = line.whseTask.isEmpty() ? run.type : line.whseTask;
        a.date = run.to;
        a.qty = qty;
        a.unitRate = price.unitRate;
        a.amount = price.amount;
        activities.append(a);
    }
    return activities;
}

// acc_billable_service_calculate (client, billing reference, "SYSTEM" or "STORAGE", from,
// to, user).
void acc_billable_service_calculate(Context& ctx, const Args& args)
{
    const QString type = key(args, 2).toUpper();
    if (type != u"SYSTEM" && type != u"STORAGE")
        return ctx.answerStatus(-1, QStringLiteral("Service type %1 is not computed here.").arg(type));
    Run run;
    if (!startRun(ctx, args, type, &run))
        return;
    finishRun(ctx, run, type == u"STORAGE" ? storage(ctx, run) : systemServices(ctx, run));
}

// util_movements_history_closing_qty_update (client, date): the client's stock of each
// item and warehouse at the close of the day before, as received by then.
void util_movements_history_closing_qty_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QDate date = args.isNull(1) ? ctx.now().date() : args.date(1);
    const QDate closing = date.addDays(-1);
    ctx.exec("DELETE FROM stock_closing_qty WHERE client = ?1 AND closing_date = ?2", {client, closing});
    const ResultTable held = ctx.query("SELECT item, warehouse, sum(qty) FROM stock WHERE client = ?1"
                                       " AND (received_at IS NULL OR received_at < ?2) GROUP BY item, warehouse",
                                       {client, QDateTime(date, QTime(0, 0))});
    for (const QVariantList& r : held.rows)
        ctx.insert(QStringLiteral("stock_closing_qty"), {{"client", client}, {"item", r.value(0)},
                                                        {"warehouse", r.value(1)}, {"closing_date", closing},
                                                        {"qty", r.value(2)}});
    ctx.answerStatus(0);
}

// acc_service_flat_charge_update (client, billing reference, "FIXED" or "FLAT", from, to,
// user, check flag, -). The screen's FIXED computes the FLAT lines as well (FLAT has no box
// of its own), each type's activities replacing that type's earlier ones.
void acc_service_flat_charge_update(Context& ctx, const Args& args)
{
    const QString type = key(args, 2).toUpper() == u"FLAT" ? QStringLiteral("FLAT") : QStringLiteral("FIXED");
    Run run;
    if (!startRun(ctx, args, type, &run))
        return;
    if (type == u"FIXED") {
        QList<QuoteLine> flat;
        activeQuotation(ctx, run.client, run.from, run.to, QStringLiteral("FLAT"), &flat, nullptr, nullptr, nullptr);
        run.lines += flat;
        run.withFlat = true;
    }
    finishRun(ctx, run, fixedCharges(run));
}

// acc_billable_transport_calculate (client, billing reference, "TRANSPORT", from, to, user,
// check flag, -): one activity per TRANSPORT line and truck load of the period that left
// (any status but OPEN and CANCELLED), one trip each.
void acc_billable_transport_calculate(Context& ctx, const Args& args)
{
    Run run;
    if (!startRun(ctx, args, QStringLiteral("TRANSPORT"), &run))
        return;
    const ResultTable loads = ctx.query("SELECT load_ref, load_date, route, vehicle FROM load_reference"
                                        " WHERE client = ?1 AND load_date >= ?2 AND load_date <= ?3"
                                        " AND status NOT IN ('OPEN', 'CANCELLED') ORDER BY load_date, load_ref",
                                        {run.client, run.from, run.to});
    QList<Activity> activities;
    for (const QuoteLine& line : run.lines) {
        for (const QVariantList& load : loads.rows) {
            const double qty = fourPlaces(line.factor);
            const Price price = priceOf(line, kNonBonded, QString(), qty);
            Activity a = activityOf(run, line);
            a.sourceRef = load.value(0).toString();
            a.date = load.value(1).toDate();
            a.description = QStringLiteral("%1 %2 %3").arg(line.description, load.value(2).toString(),
                                                           load.value(3).toString()).trimmed();
            a.qty = qty;
            a.unitRate = price.unitRate;
            a.amount = price.amount;
            activities.append(a);
        }
    }
    finishRun(ctx, run, activities);
}

} // namespace

// ---- batch billing lists --------------------------------------------------------------------------

// get_billable_client (user group, company, service type): the group's active clients with
// a quotation of the company in force that quotes the type; by position the flag "N", the
// client, its name, the quotation and an empty billing reference.
void get_billable_client(Context& ctx, const Args& args)
{
    const QDate today = ctx.now().date();
    ctx.answer(ctx.query(
        "SELECT 'N' AS flag, c.client, c.client_name, MAX(q.quotation_no) AS quotation_no, '' AS bill_ref FROM client c"
        " JOIN user_group_client g ON g.client = c.client AND g.user_group = ?1"
        " JOIN acc_service_quotation q ON q.client = c.client AND q.company = ?2 AND q.status = 'ACTIVE'"
        " AND (q.valid_from IS NULL OR q.valid_from <= ?4) AND (q.valid_till IS NULL OR q.valid_till >= ?4)"
        " WHERE c.status = 'ACTIVE' AND EXISTS (SELECT 1 FROM acc_service_quotation_detail d"
        "   WHERE d.company = q.company AND d.quotation_no = q.quotation_no AND d.bill_type = ?3)"
        " GROUP BY c.client, c.client_name ORDER BY c.client",
        {key(args, 0), key(args, 1), key(args, 2).toUpper(), today}));
}

// get_billable_document (user group, company, "RECEIPT" or "SALESORDER", client): the
// client's receipts (any but ASN ENTRY) or closed sales orders not billed yet (no billing
// reference of their number beyond WAITING), when the client is the group's and has an
// active quotation of the company; by position the flag "N", the client, the date, the
// number, the status and an empty computed number.
void get_billable_document(Context& ctx, const Args& args)
{
    const bool receipts = isWord(args, 2, "RECEIPT");
    const QByteArray documents =
        receipts ? QByteArray("SELECT 'N' AS flag, d.client, d.receipt_date AS doc_date, d.receipt_no AS document_no,"
                              " d.status, '' AS computed FROM receipt_header d WHERE d.status <> 'ASN ENTRY'"
                              " AND NOT EXISTS (SELECT 1 FROM acc_billing_reference r WHERE r.client = d.client"
                              "   AND r.bill_ref = d.receipt_no AND r.status <> 'WAITING')")
                 : QByteArray("SELECT 'N' AS flag, d.client, d.order_date AS doc_date, d.sales_order AS document_no,"
                              " d.status, '' AS computed FROM sales_order d WHERE d.status = 'CLOSED'"
                              " AND NOT EXISTS (SELECT 1 FROM acc_billing_reference r WHERE r.client = d.client"
                              "   AND r.bill_ref = d.sales_order AND r.status <> 'WAITING')");
    ctx.answer(ctx.query(documents
                             + " AND d.client = ?3"
                               " AND EXISTS (SELECT 1 FROM user_group_client g WHERE g.client = d.client AND g.user_group = ?1)"
                               " AND EXISTS (SELECT 1 FROM acc_service_quotation q WHERE q.client = d.client"
                               "   AND q.company = ?2 AND q.status = 'ACTIVE')"
                               " ORDER BY doc_date DESC, document_no DESC",
                         {key(args, 0), key(args, 1), key(args, 3)},
                         {{QStringLiteral("doc_date"), ValueKind::Date}}));
}

void registerComputation()
{
    registerProcedure(QStringLiteral("acc_service_adhoc_update"), acc_service_adhoc_update, Access::Write, actor(6));
    registerProcedure(QStringLiteral("acc_billable_service_calculate"), acc_billable_service_calculate, Access::Write, actor(6));
    registerProcedure(QStringLiteral("util_movements_history_closing_qty_update"), util_movements_history_closing_qty_update, Access::Write, signedOn());
    registerProcedure(QStringLiteral("acc_service_flat_charge_update"), acc_service_flat_charge_update, Access::Write, actor(6));
    registerProcedure(QStringLiteral("acc_billable_transport_calculate"), acc_billable_transport_calculate, Access::Write, actor(6));
    registerProcedure(QStringLiteral("billable_activity_receipt_compute"), billable_activity_receipt_compute,
                      Access::Write, actor(1));
    registerProcedure(QStringLiteral("get_billable_client"), get_billable_client, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_billable_document"), get_billable_document, Access::Read, signedOn());
}

} // namespace server::procedures::billing
