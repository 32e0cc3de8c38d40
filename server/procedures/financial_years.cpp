// Procedures of the accounts set-up's financial years: the years of a billing company,
// the opening balances of each year by ledger code, the year-end processing that carries
// a year into the next one's opening balances, and the closing after which nothing is
// posted into the year. The "FYR" look-up kind is report_lookup_kinds.cpp's.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/FinancialYears.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>

namespace server::procedures {

namespace {

const QString kOpen = QStringLiteral("OPEN");
const QString kProcessed = QStringLiteral("PROCESSED");
const QString kClosed = QStringLiteral("CLOSED");

void refuse(Context& ctx, const QString& message, const QString& detail = QString())
{
    ctx.answerStatus(-1, message, detail);
}

struct Year {
    bool found = false;
    QString code;
    QDate start;
    QDate end;
    QString status;
};

// The year's row, locked for the rest of the call.
Year yearOf(Context& ctx, const QString& company, const QString& code)
{
    Year y;
    const platform::ResultTable rows =
        ctx.query("SELECT fy_code, start_date, end_date, status FROM acc_financial_year"
                  " WHERE company = ?1 AND fy_code = ?2"
                      + ctx.forUpdate(),
                  {company, code},
                  {{QStringLiteral("start_date"), ValueKind::Date}, {QStringLiteral("end_date"), ValueKind::Date}});
    if (rows.rows.isEmpty())
        return y;
    const QVariantList& r = rows.rows.first();
    y.found = true;
    y.code = r.value(0).toString();
    y.start = r.value(1).toDate();
    y.end = r.value(2).toDate();
    y.status = r.value(3).toString().toUpper();
    return y;
}

bool companyKnown(Context& ctx, const QString& company)
{
    return !company.isEmpty() && anyRow(ctx, "SELECT 1 FROM company WHERE company = ?1", {company});
}

// The code of the year after `code`: its trailing number counted on, as wide as it was
// ("FY2026" -> "FY2027"); empty for a code without one.
QString followingCode(const QString& code)
{
    static const QRegularExpression trailing(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch m = trailing.match(code);
    if (!m.hasMatch())
        return QString();
    const QString digits = m.captured(2);
    return m.captured(1) + QString::number(digits.toLongLong() + 1).rightJustified(digits.size(), u'0');
}

// The date of a year's last day for one starting on `start`: the day before the same
// date a year later (28 February a year on for a year starting on 29 February).
QDate lastDayFrom(const QDate& start)
{
    if (start.month() == 2 && start.day() == 29)
        return QDate(start.year() + 1, 2, 28);
    return start.addYears(1).addDays(-1);
}

// acc_financial_year_update (company, code, start DATE, end DATE, user): adds or amends a
// year. A closed year stays as it is; years of a company never overlap; changing a
// processed year's dates makes it OPEN again.
void acc_financial_year_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString code = key(args, 1);
    const QVariant start = dateOrNull(ctx, args, 2, QStringLiteral("The start date"));
    const QVariant end = dateOrNull(ctx, args, 3, QStringLiteral("The end date"));
    const QString user = makerOf(ctx, args, 4);
    if (!companyKnown(ctx, company))
        return refuse(ctx, QStringLiteral("Company %1 does not exist.").arg(company));
    if (code.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the financial year code."));
    if (start.isNull() || end.isNull())
        return refuse(ctx, QStringLiteral("Please specify the start and end dates."));
    if (end.toDate() < start.toDate())
        return refuse(ctx, QStringLiteral("The end date is before the start date."),
                      QStringLiteral("%1 to %2").arg(start.toDate().toString(Qt::ISODate),
                                                     end.toDate().toString(Qt::ISODate)));
    const Year y = yearOf(ctx, company, code);
    if (y.found && y.status == kClosed)
        return refuse(ctx, QStringLiteral("Financial year %1 is closed, amendment not allowed.").arg(code));
    const QVariant other = ctx.scalar("SELECT fy_code FROM acc_financial_year WHERE company = ?1 AND fy_code <> ?2"
                                      " AND start_date <= ?4 AND end_date >= ?3 ORDER BY start_date",
                                      {company, code, start, end});
    if (!other.isNull())
        return refuse(ctx, QStringLiteral("The dates overlap financial year %1.").arg(other.toString()));
    const bool datesMoved = y.found && (y.start != start.toDate() || y.end != end.toDate());
    ctx.upsert(QStringLiteral("acc_financial_year"), {"company", "fy_code"},
               Columns{{"company", company},
                       {"fy_code", code},
                       {"start_date", start},
                       {"end_date", end},
                       {"status", y.found && !datesMoved ? y.status : kOpen},
                       {"maker", user},
                       {"last_update", ctx.now()}});
    ctx.answerStatus(0, y.found ? QStringLiteral("Financial year %1 updated.").arg(code)
                                : QStringLiteral("Financial year %1 added.").arg(code));
}

// acc_financial_year_delete (company, code, user): a year with opening balances or
// postings dated in it, or a closed one, stays.
void acc_financial_year_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString code = key(args, 1);
    const Year y = yearOf(ctx, company, code);
    if (code.isEmpty() || !y.found)
        return refuse(ctx, QStringLiteral("Financial year %1 does not exist.").arg(code));
    if (y.status == kClosed)
        return refuse(ctx, QStringLiteral("Financial year %1 is closed. Deletion not permitted.").arg(code));
    if (anyRow(ctx, "SELECT 1 FROM acc_gl_opening WHERE company = ?1 AND fy_code = ?2 AND amount <> 0",
               {company, code}))
        return refuse(ctx, QStringLiteral("Financial year %1 is in use. Deletion not permitted.").arg(code),
                      QStringLiteral("It has opening balances."));
    if (anyRow(ctx, "SELECT 1 FROM acc_journal WHERE company = ?1 AND trx_date >= ?2 AND trx_date <= ?3",
               {company, y.start, y.end}))
        return refuse(ctx, QStringLiteral("Financial year %1 is in use. Deletion not permitted.").arg(code),
                      QStringLiteral("Postings are dated in it."));
    ctx.remove(QStringLiteral("acc_gl_opening"), {"company", "fy_code"}, {company, code});
    ctx.remove(QStringLiteral("acc_financial_year"), {"company", "fy_code"}, {company, code});
    ctx.answerStatus(0, QStringLiteral("Financial year %1 deleted.").arg(code));
}

// acc_gl_batch_update (company, code, user): the year-end processing. Every ledger code's
// opening balance of the year plus the year's postings (journal rows dated in the year
// whose account is the code) becomes its opening balance of
// the following year (the year starting the day after this one ends, made with the next
// code when there is none). Income and expense codes start the new year at zero: their
// net, the year's result, goes to the retained-earnings code (the last CAPITAL code by
// code). The run may be repeated until the year is closed; the year becomes PROCESSED.
void acc_gl_batch_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString code = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    const Year y = yearOf(ctx, company, code);
    if (code.isEmpty() || !y.found)
        return refuse(ctx, QStringLiteral("Financial year %1 does not exist.").arg(code));
    if (y.status == kClosed)
        return refuse(ctx, QStringLiteral("Financial year %1 is closed already.").arg(code));

    const QDate nextStart = y.end.addDays(1);
    QString nextCode = ctx.scalar("SELECT fy_code FROM acc_financial_year WHERE company = ?1 AND start_date = ?2",
                                  {company, nextStart})
                           .toString();
    if (nextCode.isEmpty()) {
        nextCode = followingCode(code);
        if (nextCode.isEmpty())
            return refuse(ctx, QStringLiteral("Please add the financial year that starts on %1 first.")
                                   .arg(nextStart.toString(QStringLiteral("dd/MM/yyyy"))));
        if (anyRow(ctx, "SELECT 1 FROM acc_financial_year WHERE company = ?1 AND fy_code = ?2", {company, nextCode}))
            return refuse(ctx, QStringLiteral("Financial year %1 does not start on %2.")
                                   .arg(nextCode, nextStart.toString(QStringLiteral("dd/MM/yyyy"))));
        if (anyRow(ctx, "SELECT 1 FROM acc_financial_year WHERE company = ?1 AND start_date <= ?3 AND end_date >= ?2",
                   {company, nextStart, lastDayFrom(nextStart)}))
            return refuse(ctx, QStringLiteral("Please add the financial year that starts on %1 first.")
                                   .arg(nextStart.toString(QStringLiteral("dd/MM/yyyy"))));
        ctx.insert(QStringLiteral("acc_financial_year"),
                   {{"company", company}, {"fy_code", nextCode}, {"start_date", nextStart},
                    {"end_date", lastDayFrom(nextStart)}, {"status", kOpen}, {"maker", user},
                    {"last_update", ctx.now()}});
    } else {
        const Year next = yearOf(ctx, company, nextCode);
        if (next.status == kClosed)
            return refuse(ctx, QStringLiteral("Financial year %1 is closed: its opening balances stay.").arg(nextCode));
    }

    // One pass over the year's postings, summed by ledger code on the server.
    const platform::ResultTable balances = ctx.query(
        "SELECT g.gl_code, g.account_type, coalesce(o.amount, 0) + coalesce(j.net, 0)"
        " FROM acc_gl_code g"
        " LEFT JOIN acc_gl_opening o ON o.company = ?1 AND o.fy_code = ?2 AND o.gl_code = g.gl_code"
        " LEFT JOIN (SELECT account, sum(debit) - sum(credit) AS net FROM acc_journal"
        "  WHERE company = ?1 AND trx_date >= ?3 AND trx_date <= ?4 GROUP BY account) j"
        " ON j.account = g.gl_code ORDER BY g.gl_code",
        {company, code, y.start, y.end});
    QList<std::pair<QString, double>> carried;
    QString retained;
    double result = 0;
    for (const QVariantList& r : balances.rows) {
        const QString type = r.value(1).toString().toUpper();
        const double amount = r.value(2).toDouble();
        if (type == u"INCOMES" || type == u"EXPENSES") {
            result += amount;
            continue;
        }
        if (type == u"CAPITAL")
            retained = r.value(0).toString();
        carried.append({r.value(0).toString(), amount});
    }
    if (std::abs(result) >= 0.005) {
        if (retained.isEmpty())
            return refuse(ctx, QStringLiteral("Please keep a CAPITAL ledger code to carry the year's result into."));
        for (auto& [gl, amount] : carried)
            if (gl == retained)
                amount += result;
    }
    const QDateTime now = ctx.now();
    ctx.exec("DELETE FROM acc_gl_opening WHERE company = ?1 AND fy_code = ?2", {company, nextCode});
    int written = 0;
    for (const auto& [gl, amount] : carried) {
        const double rounded = std::round(amount * 100) / 100;
        if (rounded == 0)
            continue;
        ctx.insert(QStringLiteral("acc_gl_opening"), {{"company", company}, {"fy_code", nextCode}, {"gl_code", gl},
                                                      {"amount", rounded}, {"maker", user}, {"last_update", now}});
        ++written;
    }
    ctx.exec("UPDATE acc_financial_year SET status = ?3, processed_by = ?4, processed_at = ?5"
             " WHERE company = ?1 AND fy_code = ?2",
             {company, code, kProcessed, user, now});
    ctx.answerStatus(0, QStringLiteral("Financial year %1 processed: %2 opening balances of %3 written.")
                            .arg(code)
                            .arg(written)
                            .arg(nextCode));
}

// acc_financial_year_close (company, code, user): a processed year is closed; an
// unprocessed one (or one changed since its processing) is refused.
void acc_financial_year_close(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString code = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    const Year y = yearOf(ctx, company, code);
    if (code.isEmpty() || !y.found)
        return refuse(ctx, QStringLiteral("Financial year %1 does not exist.").arg(code));
    if (y.status == kClosed)
        return refuse(ctx, QStringLiteral("Financial year %1 is closed already.").arg(code));
    if (y.status != kProcessed)
        return refuse(ctx, QStringLiteral("Financial year %1 has not been processed. Please run FYR Processing first.")
                               .arg(code));
    const QDateTime now = ctx.now();
    ctx.exec("UPDATE acc_financial_year SET status = ?3, closed_by = ?4, closed_at = ?5"
             " WHERE company = ?1 AND fy_code = ?2",
             {company, code, kClosed, user, now});
    ctx.answerStatus(0, QStringLiteral("Financial year %1 closed.").arg(code));
}

// acc_gl_opening_get (company, year): every ledger code with its opening balance of the
// year (0 where none is kept); no rows for an unknown year.
void acc_gl_opening_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT y.fy_code, g.gl_code, g.descr, g.account_type, coalesce(o.amount, 0) AS amount"
                    " FROM acc_financial_year y CROSS JOIN acc_gl_code g"
                    " LEFT JOIN acc_gl_opening o ON o.company = y.company AND o.fy_code = y.fy_code"
                    " AND o.gl_code = g.gl_code"
                    " WHERE y.company = ?1 AND y.fy_code = ?2 ORDER BY g.gl_code",
                    {key(args, 0), key(args, 1)});
}

// acc_gl_opening_update (company, year, ledger code, amount N, user): a closed year's
// balances stay; a changed balance makes a processed year OPEN again.
void acc_gl_opening_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString code = key(args, 1);
    const QString gl = key(args, 2);
    const QVariant amount = numberOrNull(ctx, args, 3, QStringLiteral("The amount"));
    const QString user = makerOf(ctx, args, 4);
    const Year y = yearOf(ctx, company, code);
    if (code.isEmpty() || !y.found)
        return refuse(ctx, QStringLiteral("Financial year %1 does not exist.").arg(code));
    if (y.status == kClosed)
        return refuse(ctx, QStringLiteral("Financial year %1 is closed, amendment not allowed.").arg(code));
    if (gl.isEmpty() || !anyRow(ctx, "SELECT 1 FROM acc_gl_code WHERE gl_code = ?1", {gl}))
        return refuse(ctx, QStringLiteral("GL code %1 does not exist.").arg(gl));
    const double value = std::round(amount.toDouble() * 100) / 100;
    ctx.upsert(QStringLiteral("acc_gl_opening"), {"company", "fy_code", "gl_code"},
               Columns{{"company", company},
                       {"fy_code", code},
                       {"gl_code", gl},
                       {"amount", value},
                       {"maker", user},
                       {"last_update", ctx.now()}});
    if (y.status == kProcessed)
        ctx.exec("UPDATE acc_financial_year SET status = ?3 WHERE company = ?1 AND fy_code = ?2", {company, code, kOpen});
    ctx.answerStatus(0, QStringLiteral("Opening balance of %1 in %2 saved.").arg(gl, code));
}

// A year with its balances, postings by ledger code and the next year not yet made, for
// the demo company to process and close.
void demoFinancialYears(Context& ctx, const InstallationOptions&)
{
    addRowsIfMissing(ctx, QStringLiteral("acc_gl_code"), {"gl_code"}, {"gl_code", "descr", "account_type"},
                     {{"3900", "Retained earnings", "CAPITAL"}});
    addRowsIfMissing(ctx, QStringLiteral("acc_financial_year"), {"company", "fy_code"},
                     {"company", "fy_code", "start_date", "end_date", "status"},
                     {{"TORVEKA", "FY2026", QDate(2026, 1, 1), QDate(2026, 12, 31), kOpen}});
    addRowsIfMissing(ctx, QStringLiteral("acc_gl_opening"), {"company", "fy_code", "gl_code"},
                     {"company", "fy_code", "gl_code", "amount"},
                     {{"TORVEKA", "FY2026", "1100", 42500.0},
                      {"TORVEKA", "FY2026", "1200", 370000.0},
                      {"TORVEKA", "FY2026", "1500", 185000.0},
                      {"TORVEKA", "FY2026", "2100", -18500.0},
                      {"TORVEKA", "FY2026", "3000", -500000.0},
                      {"TORVEKA", "FY2026", "3900", -79000.0}});
    const QStringList columns{"company", "doc_type", "doc_no", "entry_no", "trx_date", "party_code",
                              "account", "debit", "credit", "memo", "maker"};
    const QList<QVariantList> lines{
        {"TORVEKA", "JV", "JV2026-0001", 1, QDate(2026, 2, 27), "DEMO", "1100", 12800.0, 0.0,
         "February storage and handling", "ADMIN"},
        {"TORVEKA", "JV", "JV2026-0001", 2, QDate(2026, 2, 27), "DEMO", "4100", 0.0, 8300.0,
         "February storage and handling", "ADMIN"},
        {"TORVEKA", "JV", "JV2026-0001", 3, QDate(2026, 2, 27), "DEMO", "4200", 0.0, 4500.0,
         "February storage and handling", "ADMIN"},
        {"TORVEKA", "JV", "JV2026-0002", 1, QDate(2026, 3, 31), "HAULCO", "5100", 3200.0, 0.0,
         "March haulage", "ADMIN"},
        {"TORVEKA", "JV", "JV2026-0002", 2, QDate(2026, 3, 31), "HAULCO", "2100", 0.0, 3200.0,
         "March haulage", "ADMIN"},
        {"TORVEKA", "JV", "JV2026-0003", 1, QDate(2026, 4, 15), "DEMO", "1200", 12800.0, 0.0,
         "Receipt of February's bill", "ADMIN"},
        {"TORVEKA", "JV", "JV2026-0003", 2, QDate(2026, 4, 15), "DEMO", "1100", 0.0, 12800.0,
         "Receipt of February's bill", "ADMIN"}};
    addRowsIfMissing(ctx, QStringLiteral("acc_journal"), {"company", "doc_type", "doc_no", "entry_no"}, columns, lines);
    addGridLayout(ctx, QStringLiteral("GL_INIT"),
                  {{"GL Account Code", 16, "L"}, {"Description", 32, "L"}, {"Account Type", 16, "L"},
                   {"Opening Balance", 16, "R"}});
}

} // namespace

QString refusalOfPostingDate(Context& ctx, const QString& company, const QDate& date)
{
    const platform::ResultTable rows = ctx.query("SELECT fy_code, status FROM acc_financial_year"
                                                 " WHERE company = ?1 AND start_date <= ?2 AND end_date >= ?2",
                                                 {company, date});
    for (const QVariantList& r : rows.rows)
        if (r.value(1).toString().toUpper() == kClosed)
            return QStringLiteral("Financial year %1 is closed: nothing may be posted on %2.")
                .arg(r.value(0).toString(), date.toString(QStringLiteral("dd/MM/yyyy")));
    return QString();
}

void yearPosted(Context& ctx, const QString& company, const QDate& date)
{
    ctx.exec("UPDATE acc_financial_year SET status = ?3 WHERE company = ?1 AND start_date <= ?2 AND end_date >= ?2"
             " AND status = ?4",
             {company, date, kOpen, kProcessed});
}

void registerFinancialYears()
{
    const Access read = Access::Read;
    const Access write = Access::Write;
    registerProcedure(QStringLiteral("acc_financial_year_update"), acc_financial_year_update, write, actor(5));
    registerProcedure(QStringLiteral("acc_financial_year_delete"), acc_financial_year_delete, write, actor(3));
    registerProcedure(QStringLiteral("acc_gl_batch_update"), acc_gl_batch_update, write, actor(3));
    registerProcedure(QStringLiteral("acc_financial_year_close"), acc_financial_year_close, write, actor(3));
    registerProcedure(QStringLiteral("acc_gl_opening_get"), acc_gl_opening_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_gl_opening_update"), acc_gl_opening_update, write, actor(5));
    registerInitStep(QStringLiteral("financial years"), demoFinancialYears);
}

} // namespace server::procedures
