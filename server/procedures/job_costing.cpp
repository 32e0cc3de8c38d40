// Job costing: a client's job cost lines (a goods receipt INBOUND or a truck load
// OUTBOUND), the client's job rates, the proposed rate and the order's volume and weight,
// the report's data and the demo rows (schema 590).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"

namespace server::procedures::billing {

namespace {

using platform::ResultTable;

// Keeps two numbered lists for a client, the cost lines of each job and the rates of services, and
// answers the reads that go with them. A save checks its arguments, takes the line number sent or
// draws the next one, and upserts the row under its key; a delete names that same key. lineNumber
// and number turn raw arguments into values, so a blank line number asks for a new line in a save
// and is refused in a delete. The other reads propose a rate, sum up a receipt's volume and weight
// and feed the report, and registerJobCosting makes all of them callable by name.
bool knownJobType(const QString& type)
{
    return type == u"INBOUND" || type == u"OUTBOUND";
}

// A line number argument: NULL or blank is 0 (a new line); a text that is no whole number -1.
qint64 lineNumber(const Args& args, int i)
{
    // Blank has to be caught before the conversion: an empty text does not parse as a number and
    // would come back as -1, turning a request for a new line into a refusal.
    if (args.isNull(i) || key(args, i).isEmpty())
        return 0;
    bool ok = false;
    // Parsed as a double, so "3" and "3.0" both give 3, while "2.5", "abc", "0" and "-4" give -1.
    // A typed 0 is therefore refused and not mistaken for a new line.
    const double n = key(args, i).toDouble(&ok);
    return ok && n > 0 && n == qint64(n) ? qint64(n) : -1;
}

QVariant number(Context& ctx, const Args& args, int i, const char* what)
{
    // A missing figure counts as 0, so the callers can compare and store the result without a NULL
    // test of their own.
    const QVariant v = numberOrNull(ctx, args, i, QString::fromLatin1(what));
    return v.isNull() ? QVariant(0.0) : v;
}

// job_cost_detail_get (client, job reference, job type): the job's lines by position: line,
// service code, provider, provider's name, unit, quantity, rate, amount, tax rate, tax,
// total, invoice reference, invoice date.
void job_cost_detail_get(Context& ctx, const Args& args)
{
    // The total is worked out here from the stored amount and tax, so it cannot disagree with
    // them. The left join keeps a line whose provider is blank or has no entity row; its name is
    // then NULL. Mind the argument order: the job reference comes before the job type here, while
    // the update and delete procedures take the type first.
    ctx.answer(ctx.query("SELECT j.line_no, j.service_code, j.service_provider, e.entity_name AS provider_name, j.uom,"
                         " j.qty, j.unit_rate, j.amount, j.tax_rate, j.tax, j.amount + j.tax AS total, j.invoice_no,"
                         " j.invoice_date FROM job_cost_detail j LEFT JOIN entity e ON e.entity_code = j.service_provider"
                         " WHERE j.client = ?1 AND j.job_ref = ?2 AND j.job_type = ?3 ORDER BY j.line_no",
                         {key(args, 0), key(args, 1), key(args, 2).toUpper()}));
}

// job_cost_detail_update (client, job type, job reference, line (NULL: a new one), job date,
// service code, provider, unit, quantity, rate, amount, tax rate, tax, invoice reference,
// invoice date, user). The invoice date is kept only with an invoice reference.
void job_cost_detail_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString type = key(args, 1).toUpper();
    const QString job = key(args, 2);
    const QString user = makerOf(ctx, args, 15);
    // This look at the client takes no lock. The client's row is locked further down, and only
    // when a line number has to be drawn.
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return ctx.answerStatus(-1, QStringLiteral("Please specify a valid client."), client);
    if (!knownJobType(type))
        return ctx.answerStatus(-1, QStringLiteral("Invalid Job Type."), type);
    if (job.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the job reference."));
    if (key(args, 5).isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the service code."));
    // From here on 0 stands for a line still to be numbered, and a number above 0 for one that
    // must already exist.
    qint64 line = lineNumber(args, 3);
    if (line < 0)
        return ctx.answerStatus(-1, QStringLiteral("The line number is not a whole number."), key(args, 3));
    const QVariant qty = number(ctx, args, 8, "The quantity");
    const QVariant rate = number(ctx, args, 9, "The unit rate");
    const QVariant amount = number(ctx, args, 10, "The amount");
    const QVariant taxRate = number(ctx, args, 11, "The tax rate");
    const QVariant tax = number(ctx, args, 12, "The tax");
    // Both ends of the tax rate are allowed: 0 and 100 pass, 100.5 is refused. The amount and the
    // tax carry no rule of sign here.
    if (qty.toDouble() < 0 || rate.toDouble() < 0 || taxRate.toDouble() < 0 || taxRate.toDouble() > 100)
        return ctx.answerStatus(-1, QStringLiteral("Quantity and rates may not be negative; a tax rate is 0 to 100."));
    const QVariant invoice = keyOrNull(args, 13);
    // Amount and tax are stored as the caller sent them, put through cents, and are not
    // recalculated from quantity, rate and tax rate. A caller that changes the quantity must
    // therefore send the new amount as well.
    const Columns values{{"job_date", dateOrNull(ctx, args, 4, QStringLiteral("The job date"))},
                         {"service_code", key(args, 5)},
                         {"service_provider", keyOrNull(args, 6)},
                         {"uom", keyOrNull(args, 7)},
                         {"qty", qty},
                         {"unit_rate", rate},
                         {"amount", cents(amount.toDouble())},
                         {"tax_rate", taxRate},
                         {"tax", cents(tax.toDouble())},
                         {"invoice_no", invoice},
                         {"invoice_date", invoice.isNull() ? QVariant() : dateOrNull(ctx, args, 14, QStringLiteral("The invoice date"))},
                         {"maker", user},
                         {"last_update", ctx.now()}};
    if (line == 0) {
        // The client's row is locked first, so that two saves never draw the same number.
        ctx.query("SELECT client FROM client WHERE client = ?1" + ctx.forUpdate(), {client});
        line = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM job_cost_detail"
                          " WHERE client = ?1 AND job_type = ?2 AND job_ref = ?3",
                          {client, type, job})
                   .toLongLong();
    } else if (!anyRow(ctx, "SELECT 1 FROM job_cost_detail WHERE client = ?1 AND job_type = ?2 AND job_ref = ?3"
                            " AND line_no = ?4" + ctx.forUpdate(),
                       {client, type, job, line})) {
        // Without this refusal the upsert below would create the line under whatever number the
        // caller sent.
        return ctx.answerStatus(-1, QStringLiteral("Line %1 of job %2 does not exist.").arg(line).arg(job));
    }
    // One upsert serves both cases: a number just drawn matches no row and adds one, a number
    // found above changes its row. Client, type, reference and line form the key, so a save cannot
    // move a line to another job.
    Columns row{{"client", client}, {"job_type", type}, {"job_ref", job}, {"line_no", line}};
    row.append(values);
    ctx.upsert(QStringLiteral("job_cost_detail"), {"client", "job_type", "job_ref", "line_no"}, row);
    ctx.answerStatus(0, QStringLiteral("Line %1 of job %2 saved.").arg(line).arg(job));
}

// job_cost_detail_delete (client, job type, job reference, line, user).
void job_cost_detail_delete(Context& ctx, const Args& args)
{
    makerOf(ctx, args, 4);
    const qint64 line = lineNumber(args, 3);
    // Blank (0) and unreadable (-1) are refused alike, since a delete has to name one existing
    // line.
    if (line <= 0)
        return ctx.answerStatus(-1, QStringLiteral("Please choose a line to delete."));
    if (ctx.remove(QStringLiteral("job_cost_detail"), {"client", "job_type", "job_ref", "line_no"},
                   {key(args, 0), key(args, 1).toUpper(), key(args, 2), line})
        == 0)
        return ctx.answerStatus(-1, QStringLiteral("Line %1 of job %2 does not exist.").arg(line).arg(key(args, 2)));
    ctx.answerStatus(0, QStringLiteral("Line %1 of job %2 deleted.").arg(line).arg(key(args, 2)));
}

// job_rate_detail_get (client): the client's rates by position: line, service code,
// provider, provider's name, unit, rate, valid till.
void job_rate_detail_get(Context& ctx, const Args& args)
{
    // Sorted by service, provider, unit and expiry and not by line number, so the rates that
    // job_rate_get chooses between stand next to each other.
    ctx.answer(ctx.query("SELECT j.line_no, j.service_code, j.service_provider, e.entity_name AS provider_name, j.uom,"
                         " j.unit_rate, j.valid_till FROM job_rate_detail j"
                         " LEFT JOIN entity e ON e.entity_code = j.service_provider WHERE j.client = ?1"
                         " ORDER BY j.service_code, j.service_provider, j.uom, j.valid_till",
                         {key(args, 0)}));
}

// job_rate_detail_update (client, valid till, line (NULL: a new one), service code,
// provider, unit, rate, valid till, user).
void job_rate_detail_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString user = makerOf(ctx, args, 8);
    // The client's row is locked at once, for a change as for a new line, and that covers the MAX
    // + 1 below: two saves for one client run one after the other and cannot draw the same number.
    if (client.isEmpty() || !anyRow(ctx, "SELECT client FROM client WHERE client = ?1" + ctx.forUpdate(), {client}))
        return ctx.answerStatus(-1, QStringLiteral("Please specify a valid client."), client);
    if (key(args, 3).isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the service code."));
    qint64 line = lineNumber(args, 2);
    if (line < 0)
        return ctx.answerStatus(-1, QStringLiteral("The line number is not a whole number."), key(args, 2));
    const QVariant rate = number(ctx, args, 6, "The unit rate");
    if (rate.toDouble() < 0)
        return ctx.answerStatus(-1, QStringLiteral("The unit rate may not be negative."));
    // The date that is saved is argument 7; the valid-till in argument 1 is not read.
    const QVariant till = dateOrNull(ctx, args, 7, QStringLiteral("The valid-till date"));
    if (line == 0)
        line = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM job_rate_detail WHERE client = ?1", {client})
                   .toLongLong();
    else if (!anyRow(ctx, "SELECT 1 FROM job_rate_detail WHERE client = ?1 AND line_no = ?2", {client, line}))
        return ctx.answerStatus(-1, QStringLiteral("Rate line %1 does not exist.").arg(line));
    ctx.upsert(QStringLiteral("job_rate_detail"), {"client", "line_no"},
               {{"client", client}, {"line_no", line}, {"service_code", key(args, 3)},
                {"service_provider", keyOrNull(args, 4)}, {"uom", keyOrNull(args, 5)}, {"unit_rate", rate},
                {"valid_till", till}, {"maker", user}, {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Rate line %1 saved.").arg(line));
}

// job_rate_detail_delete (client, line, user).
void job_rate_detail_delete(Context& ctx, const Args& args)
{
    makerOf(ctx, args, 2);
    const qint64 line = lineNumber(args, 1);
    // The remove runs only for a usable line number; a bad number and a line that does not exist
    // end in the same answer.
    if (line <= 0 || ctx.remove(QStringLiteral("job_rate_detail"), {"client", "line_no"}, {key(args, 0), line}) == 0)
        return ctx.answerStatus(-1, QStringLiteral("Please choose a rate line to delete."));
    ctx.answerStatus(0, QStringLiteral("Rate line %1 deleted.").arg(line));
}

// job_rate_get (client, provider, service code, unit): the rate in force today (the
// earliest valid-till date not past; a rate without one last).
void job_rate_get(Context& ctx, const Args& args)
{
    // A rate still counts on its valid-till day itself. With today 10 March and rates till 31
    // March, till 30 June and without a date, the one till 31 March is answered. Blank and NULL
    // count as equal for provider and unit, but a call naming a provider does not fall back on a
    // rate without one; no match gives no row.
    ctx.answer(ctx.query("SELECT unit_rate, valid_till FROM job_rate_detail WHERE client = ?1"
                         " AND COALESCE(service_provider, '') = COALESCE(?2, '') AND service_code = ?3"
                         " AND COALESCE(uom, '') = COALESCE(?4, '') AND (valid_till IS NULL OR valid_till >= ?5)"
                         " ORDER BY CASE WHEN valid_till IS NULL THEN 1 ELSE 0 END, valid_till LIMIT 1",
                         {key(args, 0), keyOrNull(args, 1), key(args, 2), keyOrNull(args, 3), ctx.now().date()}));
}

// order_volume_weight_get (client, job type, job reference): an INBOUND job's receipt lines
// as volume in cubic metres (dimensions in millimetres) and weight in metric tons (kilograms
// per unit); no row for an unknown receipt or another job type.
void order_volume_weight_get(Context& ctx, const Args& args)
{
    // The empty result still carries both column names, so a caller sees the same columns with or
    // without a row.
    if (key(args, 1).toUpper() != u"INBOUND"
        || !anyRow(ctx, "SELECT 1 FROM receipt_header WHERE client = ?1 AND receipt_no = ?2", {key(args, 0), key(args, 2)}))
        return ctx.answer(ResultTable{{QStringLiteral("order_volume"), QStringLiteral("order_weight")}, {}});
    // A missing dimension makes that line's volume 0 but leaves its weight in the sum. A receipt
    // without lines sums to 0, which differs from the empty result of an unknown receipt.
    const ResultTable sums = ctx.query(
        "SELECT COALESCE(SUM(base_qty * COALESCE(width, 0) * COALESCE(depth, 0) * COALESCE(height, 0)), 0),"
        " COALESCE(SUM(base_qty * COALESCE(weight, 0)), 0) FROM receipt_detail WHERE client = ?1 AND receipt_no = ?2",
        {key(args, 0), key(args, 2)});
    // Ten units of 1000 x 500 x 400 mm are 2,000,000,000 cubic millimetres, divided by 1e9 gives 2
    // cubic metres; at 25 kg each they weigh 250 kg, or 0.25 tons.
    ctx.answerRow({{"order_volume", fourPlaces(sums.rows.value(0).value(0).toDouble() / 1e9)},
                   {"order_weight", fourPlaces(sums.rows.value(0).value(1).toDouble() / 1000.0)}});
}

// rpt_job_costing (client, job type, job reference, job reference): the report's lines.
void rpt_job_costing(Context& ctx, const Args& args)
{
    // A blank job type becomes NULL, which switches that filter off. The two references are an
    // inclusive range compared as text, so sending the same one twice reports a single job.
    ctx.answer(ctx.query("SELECT j.client, c.client_name, j.job_type, j.job_ref, j.job_date, j.line_no, j.service_code,"
                         " j.service_provider, j.uom, j.qty, j.unit_rate, j.amount, j.tax_rate, j.tax, j.invoice_no,"
                         " j.invoice_date FROM job_cost_detail j LEFT JOIN client c ON c.client = j.client"
                         " WHERE j.client = ?1 AND (?2 IS NULL OR j.job_type = ?2) AND j.job_ref BETWEEN ?3 AND ?4"
                         " ORDER BY j.job_ref, j.line_no",
                         {key(args, 0), key(args, 1).isEmpty() ? QVariant() : QVariant(key(args, 1).toUpper()),
                          key(args, 2), key(args, 3)}));
}

void demoJobCosting(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("job_rate_detail"), {"client", "line_no"},
                     {"client", "line_no", "service_code", "service_provider", "uom", "unit_rate", "valid_till", "maker",
                      "last_update"},
                     {{"DEMO", 1, "HDL001", "HAULCO", "KG", 0.15, now.date().addYears(1), "SYSTEM", now}});
    // The titles follow the column order of job_cost_detail_get, and those of JOBRATE below follow
    // job_rate_detail_get. A column added to or moved in either query needs the same change here.
    addGridLayout(ctx, QStringLiteral("JOBCOST"),
                  {{"Line", 5, "C"}, {"Service", 10, "L"}, {"Provider", 10, "L"}, {"Provider Name", 20, "L"},
                   {"UOM", 6, "L"}, {"Quantity", 9, "R"}, {"Unit Rate", 9, "R"}, {"Amount", 10, "R"}, {"Tax %", 6, "R"},
                   {"Tax", 9, "R"}, {"Total", 10, "R"}, {"Invoice", 12, "L"}, {"Invoice Date", 13, "C"}});
    addGridLayout(ctx, QStringLiteral("JOBRATE"),
                  {{"Line", 5, "C"}, {"Service", 10, "L"}, {"Provider", 10, "L"}, {"Provider Name", 24, "L"},
                   {"UOM", 6, "L"}, {"Unit Rate", 10, "R"}, {"Valid Till", 13, "C"}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - JOB_COSTING", "SYSTEM REPORTS", "BILLING", "JobCosting.rpt",
                       "The cost lines of a job.", "SYSTEM", "SYSTEM", now}});
}

} // namespace

void registerJobCosting()
{
    // Reads ask for a signed-on user, writes name an actor. The number given to actor is one
    // higher than the index the procedure hands to makerOf (16 here, 15 there), so both have to
    // change when the arguments do.
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("job_cost_detail_get"), job_cost_detail_get, read, signedOn());
    registerProcedure(QStringLiteral("job_cost_detail_update"), job_cost_detail_update, Access::Write, actor(16));
    registerProcedure(QStringLiteral("job_cost_detail_delete"), job_cost_detail_delete, Access::Write, actor(5));
    registerProcedure(QStringLiteral("job_rate_detail_get"), job_rate_detail_get, read, signedOn());
    registerProcedure(QStringLiteral("job_rate_detail_update"), job_rate_detail_update, Access::Write, actor(9));
    registerProcedure(QStringLiteral("job_rate_detail_delete"), job_rate_detail_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("job_rate_get"), job_rate_get, read, signedOn());
    registerProcedure(QStringLiteral("order_volume_weight_get"), order_volume_weight_get, read, signedOn());
    registerProcedure(QStringLiteral("rpt_job_costing"), rpt_job_costing, read, signedOn());
    registerInitStep(QStringLiteral("job costing"), demoJobCosting);
}

} // namespace server::procedures::billing
