// Procedures of the visitor registry: the visits of a day by option, one visit, and the
// save that amends the visitor's open visit or adds one; with their demo rows (visit
// codes, visits of today, the history's layout).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// One visit as the registry reads it by name.
const char* const kVisitSelect =
    "SELECT v.row_id, v.visitor_id, v.visitor_name, v.gender, v.company_id, v.company_name, v.address,"
    " v.state AS State, v.country AS Country, v.post_code AS PostCode, v.phone AS Phone, v.fax, v.mobile,"
    " v.email, v.vehicle_no AS Vehicle_no, v.pass_id, v.arrival_date, v.depart_date, v.person_visit,"
    " v.visit_code, v.remark AS Remark, v.maker, v.last_update AS Last_Update FROM visitor_registry v";

const ColumnKinds kVisitDates = {{QStringLiteral("arrival_date"), ValueKind::Date},
                                 {QStringLiteral("depart_date"), ValueKind::Date}};

// visitor_registry_get, two shapes:
// (key, NULL, NULL, NULL, date DATE, option): the history, read by position (the row
// id first): the visits that arrived on the date (every day when NULL), "PENDING" those
// not departed, "CLOSED" those departed, "ALL" or NULL every one;
// (key, row id N, visitor ID, name, date DATE): one visit: the row id's, else the
// visitor's (with that name when given, arrived on the date when given), the open
// visit before the latest closed one.
void visitor_registry_get(Context& ctx, const Args& args)
{
    const QVariant rowId = numberOrNull(ctx, args, 1, QStringLiteral("The row id"));
    const QVariant visitor = keyOrNull(args, 2);
    const QVariant name = keyOrNull(args, 3);
    const QVariant date = dateOrNull(ctx, args, 4, QStringLiteral("The date"));
    if (rowId.isNull() && visitor.isNull() && name.isNull()) {
        const QString option = key(args, 5).toUpper();
        ctx.answerQuery("SELECT v.row_id, v.visitor_id, v.visitor_name, v.company_name, v.arrival_date,"
                        " v.depart_date, v.person_visit, v.visit_code, v.pass_id, v.vehicle_no"
                        " FROM visitor_registry v WHERE (?1 IS NULL OR v.arrival_date = ?1)"
                        " AND (?2 <> 'PENDING' OR v.depart_date IS NULL)"
                        " AND (?2 <> 'CLOSED' OR v.depart_date IS NOT NULL)"
                        " ORDER BY v.row_id",
                        {date, option}, kVisitDates);
        return;
    }
    if (!rowId.isNull()) {
        const platform::ResultTable one =
            ctx.query(QByteArray(kVisitSelect) + " WHERE v.row_id = ?1 AND (?2 IS NULL OR v.visitor_id = ?2)",
                      {qint64(rowId.toDouble()), visitor}, kVisitDates);
        if (!one.rows.isEmpty() || visitor.isNull()) {
            ctx.answer(one);
            return;
        }
    }
    ctx.answerQuery(QByteArray(kVisitSelect)
                        + " WHERE v.visitor_id = ?1 AND (?2 IS NULL OR v.visitor_name = ?2)"
                          " AND (?3 IS NULL OR v.arrival_date = ?3)"
                          " ORDER BY CASE WHEN v.depart_date IS NULL THEN 0 ELSE 1 END, v.row_id DESC LIMIT 1",
                    {visitor, name, date}, kVisitDates);
}

// visitor_registry_update (user, visitor ID, name, gender, company ID, company name,
// address, state, country, post code, phone, fax, mobile, e-mail, vehicle, pass ID,
// arrival DATE, departure DATE, person visited, visit code, remarks): amends the
// visitor's open visit (no departure yet), else adds a visit; a visit without an
// arrival arrives today.
void visitor_registry_update(Context& ctx, const Args& args)
{
    const QString visitor = key(args, 1);
    if (visitor.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the visitor ID."));
        return;
    }
    QVariant arrival = dateOrNull(ctx, args, 16, QStringLiteral("The arrival"));
    const QVariant departure = dateOrNull(ctx, args, 17, QStringLiteral("The departure"));
    if (arrival.isNull())
        arrival = ctx.now().date();
    if (!departure.isNull() && departure.toDate() < arrival.toDate()) {
        ctx.answerStatus(-1, QStringLiteral("The departure is before the arrival."));
        return;
    }
    static const std::pair<const char*, int> kTexts[] = {
        {"visitor_name", 2}, {"gender", 3},       {"company_id", 4},  {"company_name", 5}, {"address", 6},
        {"state", 7},        {"country", 8},      {"post_code", 9},   {"phone", 10},       {"fax", 11},
        {"mobile", 12},      {"email", 13},       {"vehicle_no", 14}, {"pass_id", 15},     {"person_visit", 18},
        {"visit_code", 19},  {"remark", 20},
    };
    Columns values{{QStringLiteral("visitor_id"), visitor},
                   {QStringLiteral("arrival_date"), arrival},
                   {QStringLiteral("depart_date"), departure},
                   {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                   {QStringLiteral("last_update"), ctx.now()}};
    for (const auto& [column, position] : kTexts)
        values.append({QString::fromLatin1(column), keyOrNull(args, position)});

    // The open visit's row stays locked until the call ends, so two saves never both add one.
    const QVariant open = ctx.scalar("SELECT row_id FROM visitor_registry WHERE visitor_id = ?1"
                                     " AND depart_date IS NULL ORDER BY row_id DESC LIMIT 1" + ctx.forUpdate(),
                                     {visitor});
    if (!open.isNull()) {
        values.prepend({QStringLiteral("row_id"), open});
        ctx.upsert(QStringLiteral("visitor_registry"), {QStringLiteral("row_id")}, values);
        ctx.answerStatus(0, QStringLiteral("Visit of %1 saved.").arg(visitor));
        return;
    }
    values.append({QStringLiteral("created_at"), ctx.now()});
    ctx.insert(QStringLiteral("visitor_registry"), values);
    ctx.answerStatus(0, QStringLiteral("Visit of %1 registered.").arg(visitor));
}

void demoVisitors(Context& ctx, const InstallationOptions&)
{
    const QDate today = ctx.now().date();
    addParameters(ctx, QStringLiteral("VISITCODE"),
                  {{"MEETING", "Business meeting", ""},
                   {"DELIVERY", "Delivery or collection of goods", ""},
                   {"CONTRACTOR", "Contractor works on site", ""},
                   {"AUDIT", "Audit or inspection", ""}});
    addRows(ctx, QStringLiteral("visitor_registry"),
            {QStringLiteral("visitor_id"), QStringLiteral("visitor_name"), QStringLiteral("gender"),
             QStringLiteral("company_id"), QStringLiteral("company_name"), QStringLiteral("arrival_date"),
             QStringLiteral("depart_date"), QStringLiteral("person_visit"), QStringLiteral("visit_code"),
             QStringLiteral("pass_id"), QStringLiteral("vehicle_no"), QStringLiteral("remark"),
             QStringLiteral("maker"), QStringLiteral("created_at"), QStringLiteral("last_update")},
            {{"S1234567A", "Tan Wei Ming", "Male", "DHL", "DHL Express", today, QVariant(), "Warehouse manager",
              "DELIVERY", "VP-01", "BKR 2231", "Delivery or collection of goods", "SYSTEM", ctx.now(), ctx.now()},
             {"880101-10-5566", "Nurul Aina", "Female", "GLS", "GLS Logistics", today, today, "Accounts",
              "MEETING", "VP-02", QVariant(), "Business meeting", "SYSTEM", ctx.now(), ctx.now()}});
    addGridLayout(ctx, QStringLiteral("VISITORREGISTRY"),
                  {{"Row", 5, "R"}, {"Visitor ID", 12, "L"}, {"Visitor Name", 16, "L"}, {"Company", 16, "L"},
                   {"Arrival", 13, "C"}, {"Departure", 13, "C"}, {"Person Visit", 14, "L"}, {"Visit Code", 10, "L"},
                   {"Pass ID", 8, "L"}, {"Vehicle", 10, "L"}});
}

} // namespace

void registerVisitors()
{
    registerProcedure(QStringLiteral("visitor_registry_get"), visitor_registry_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("visitor_registry_update"), visitor_registry_update, Access::Write, actor(1));
    registerInitStep(QStringLiteral("visitor registry"), demoVisitors);
}

} // namespace server::procedures
