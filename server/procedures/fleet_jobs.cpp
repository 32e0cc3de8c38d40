// Procedures of the fleet job board: the transport orders ("jobs") listed by state, fleet
// vehicle and date, the job each vehicle is on now, one job read, and the assignment of a
// vehicle, a driver and the pick-up and delivery dates and times; with the demo jobs in
// each state and the drivers.
//
// The assignment's dates and times arrive as the boxes' texts: dates are read in the
// forms a workstation shows them (ISO, day/month/year with "/", "-" or ".", "dd MMM
// yyyy"), times as "HH:mm"; anything else is refused by name. A closed job keeps its
// assignment.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/TransportOrders.h"

#include <QDate>
#include <QTime>

namespace server::procedures {

namespace {

using platform::ResultTable;

// One job as the board lists it; the dates carry their times.
const QByteArray kJobList =
    "SELECT o.order_no AS Order_No, o.order_status AS Order_Status, o.vehicle_no AS Vehicle_no, o.etd_date,"
    " o.eta_date, o.client AS Client, o.src_name, o.dest_name,"
    " (SELECT COUNT(*) FROM tms_transport_detail d WHERE d.client = o.client AND d.order_no = o.order_no) AS no_line,"
    " (SELECT COALESCE(SUM(d.qty), 0) FROM tms_transport_detail d WHERE d.client = o.client"
    " AND d.order_no = o.order_no) AS no_package,"
    " (SELECT COALESCE(SUM(COALESCE(d.height, 0) * COALESCE(d.depth, 0) * COALESCE(d.width, 0) * COALESCE(d.qty, 1)),"
    " 0) / 1000000000.0 FROM tms_transport_detail d WHERE d.client = o.client AND d.order_no = o.order_no) AS Volume_ttl,"
    " (SELECT COALESCE(SUM(d.weight), 0) FROM tms_transport_detail d WHERE d.client = o.client"
    " AND d.order_no = o.order_no) AS weight_ttl,"
    " o.carrier AS Carrier, o.loading_reference AS trip_ref, o.ship_instruction, o.etd_time, o.eta_time"
    " FROM tms_transport_order o";

// The list with each date joined to its time ("HH:mm"), as the board shows them.
void answerJobs(Context& ctx, ResultTable jobs)
{
    // Columns are found by name, so the spelling must match what kJobList returns. A name that is
    // not found gives -1, for which row.value() yields an empty value, and the row passes through
    // unchanged.
    const int etd = int(jobs.columns.indexOf(QStringLiteral("etd_date")));
    const int eta = int(jobs.columns.indexOf(QStringLiteral("eta_date")));
    const int etdTime = int(jobs.columns.indexOf(QStringLiteral("etd_time")));
    const int etaTime = int(jobs.columns.indexOf(QStringLiteral("eta_time")));
    for (QVariantList& row : jobs.rows) {
        // Pick-up and delivery get the same treatment, each date paired with its own time column.
        // The joined value replaces the date in place, while the time column stays in the answer.
        for (const auto& [date, time] : {std::pair{etd, etdTime}, std::pair{eta, etaTime}}) {
            const QDate day = row.value(date).toDate();
            // A job without a date keeps its empty cell, even when a time is stored for it.
            if (!day.isValid())
                continue;
            // A missing or unreadable time counts as midnight. A date of 5 March with "09:30"
            // becomes 5 March 09:30, and with an empty time 5 March 00:00.
            const QTime at = QTime::fromString(row.value(time).toString().trimmed(), QStringLiteral("HH:mm"));
            row[date] = QDateTime(day, at.isValid() ? at : QTime(0, 0));
        }
    }
    ctx.answer(jobs);
}

// Names the date columns for the queries whose rows go to answerJobs, which reads both cells as
// dates.
const ColumnKinds kJobDates{{QStringLiteral("etd_date"), ValueKind::Date}, {QStringLiteral("eta_date"), ValueKind::Date}};

// fleet_current_job_get: per vehicle, the job it is on now (in progress), else its next
// open job by pick-up date.
void fleet_current_job_get(Context& ctx, const Args&)
{
    // The sort does the choosing: within a vehicle, a job in progress comes before the waiting
    // ones, then the earliest pick-up, then the lowest job number. The loop below merely keeps the
    // first row of each vehicle, so a change to this order changes which job is current.
    ResultTable all = ctx.query(kJobList + " WHERE o.vehicle_no IS NOT NULL AND o.order_status IN ('WAITING', 'IN PROGRESS')"
                                           " ORDER BY o.vehicle_no, CASE WHEN o.order_status = 'IN PROGRESS' THEN 0 ELSE 1 END,"
                                           " o.etd_date, o.etd_time, o.order_no",
                                {}, kJobDates);
    ResultTable current;
    // The column names must be carried over, since answerJobs looks up the dates and times by
    // name.
    current.columns = all.columns;
    QString last;
    for (const QVariantList& row : all.rows) {
        // Index 2 is Vehicle_no in kJobList's column order; moving that column means changing this
        // number. The comparison ignores case, and because last starts empty, a row with a blank
        // vehicle code is skipped.
        const QString vehicle = row.value(2).toString().toUpper();
        if (vehicle == last)
            continue;
        last = vehicle;
        current.rows.append(row);
    }
    answerJobs(ctx, current);
}

// transport_orders_get: the list (empty, empty, option, fleet code, date from, date to)
// or one job (client, job number).
void transport_orders_get(Context& ctx, const Args& args)
{
    // The number of arguments alone decides the form: up to two reads one job, more gives the
    // list.
    if (args.count() <= 2) {
        // The single job is answered straight from the query, so its dates and times stay in
        // separate columns. Volume is divided by 1,000,000,000, which turns cubic millimetres into
        // cubic metres: 1000 x 500 x 400 with a quantity of 2 gives 0.4. A line lacking a
        // dimension adds nothing to the volume, while a missing quantity counts as one.
        ctx.answerQuery(
            "SELECT o.order_no AS Order_No, o.order_date, o.order_status AS Order_Status, o.client AS Client,"
            " TRIM(COALESCE(o.src_name, '') || ' ' || COALESCE(o.src_address1, '') || ' ' || COALESCE(o.src_town, ''))"
            " AS pick_UP,"
            " TRIM(COALESCE(o.dest_name, '') || ' ' || COALESCE(o.dest_address1, '') || ' ' || COALESCE(o.dest_town, ''))"
            " AS DELIVER_TO,"
            " o.vehicle_no AS Vehicle_no, o.driver AS eq_driver, o.etd_date, o.eta_date, o.etd_time, o.eta_time,"
            " (SELECT COALESCE(SUM(COALESCE(d.height, 0) * COALESCE(d.depth, 0) * COALESCE(d.width, 0)"
            " * COALESCE(d.qty, 1)), 0) / 1000000000.0 FROM tms_transport_detail d WHERE d.client = o.client"
            " AND d.order_no = o.order_no) AS Volume_ttl,"
            " (SELECT COALESCE(SUM(d.weight), 0) FROM tms_transport_detail d WHERE d.client = o.client"
            " AND d.order_no = o.order_no) AS weight_ttl"
            " FROM tms_transport_order o WHERE o.client = ?1 AND o.order_no = ?2",
            {key(args, 0), key(args, 1)});
        return;
    }
    const QString option = key(args, 2).toUpper();
    QByteArray where;
    // JOBS compares the vehicle directly, so without a fleet code it lists nothing. An empty or
    // unknown option falls to the last branch and lists every job that is not closed.
    if (option == u"JOBS")
        where = " WHERE o.vehicle_no = ?1 AND o.order_status <> 'CLOSED'";
    else if (option == u"OPEN")
        where = " WHERE o.order_status IN ('WAITING', 'IN PROGRESS')";
    else if (option == u"ENTRY")
        where = " WHERE (o.order_status = 'DATA ENTRY' OR o.vehicle_no IS NULL) AND o.order_status <> 'CLOSED'";
    else if (option == u"CLOSED")
        where = " WHERE o.order_status = 'CLOSED'";
    else
        where = " WHERE o.order_status <> 'CLOSED'";
    // For the other options the fleet code is an optional filter. Given together with ENTRY, it
    // drops the jobs that have no vehicle, leaving those of that vehicle still in data entry.
    if (option != u"JOBS")
        where += " AND (?1 IS NULL OR o.vehicle_no = ?1)";
    // All branches share the numbering: ?1 fleet code, ?2 and ?3 the date range. Both bounds are
    // inclusive and a null one leaves its side open, but once either is set, jobs without a
    // pick-up date drop out.
    answerJobs(ctx, ctx.query(kJobList + where
                                  + " AND (?2 IS NULL OR o.etd_date >= ?2) AND (?3 IS NULL OR o.etd_date <= ?3)"
                                    " ORDER BY o.etd_date, o.etd_time, o.order_no",
                              {keyOrNull(args, 3), dateOrNull(ctx, args, 4, QStringLiteral("Date From")),
                               dateOrNull(ctx, args, 5, QStringLiteral("Date To"))},
                              kJobDates));
}

// A date typed on a workstation, in the forms the screens show; invalid when none fits.
QDate typedDate(const QString& text)
{
    // The forms are tried in this order and the day comes before the month, so "03/04/2024" is 3
    // April. Years need four digits: "03/04/24" fits none of them.
    static const char* const formats[] = {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "d-M-yyyy",
                                          "dd.MM.yyyy", "dd MMM yyyy", "d MMM yyyy", "dd-MMM-yyyy", "yyyy/MM/dd"};
    for (const char* format : formats) {
        const QDate date = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (date.isValid())
            return date;
    }
    // Empty text also ends here, so the caller has to tell a blank box from a wrong date.
    return QDate();
}

// transport_order_assign (user, client, job, fleet code, driver, pick-up date, time,
// delivery date, time): the job's vehicle, driver and times.
void transport_order_assign(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString job = key(args, 2);
    // The status is read with forUpdate() because the closed check and the UPDATE at the end rely
    // on it staying the same in between. Each refusal below returns before that UPDATE, so a
    // refused assignment changes nothing.
    const ResultTable order = ctx.query("SELECT order_status FROM tms_transport_order WHERE client = ?1 AND order_no = ?2"
                                            + ctx.forUpdate(),
                                        {client, job});
    if (order.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Job %1 not found.").arg(job), QStringLiteral("Please choose a job from the list."));
        return;
    }
    if (order.rows.first().value(0).toString().compare(QLatin1String("CLOSED"), Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Job %1 is closed.").arg(job), QStringLiteral("A closed job keeps its assignment."));
        return;
    }
    const QString fleet = key(args, 3);
    // An empty fleet code is allowed and takes the vehicle off the job, which then shows under the
    // ENTRY option again.
    if (!fleet.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM asset WHERE asset_type = 'TRUCK' AND asset_id = ?1", {fleet})) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Fleet Code %1.").arg(fleet), QStringLiteral("Choose a truck from the list."));
        return;
    }
    QVariant dates[2];
    QVariant times[2];
    const char* const names[2] = {"Date/Time From", "Date/Time To"};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the pick-up and 1 the delivery: the first pass reads arguments 5 and 6, the
        // second 7 and 8.
        const QString dateText = key(args, 5 + 2 * i);
        const QString timeText = key(args, 6 + 2 * i);
        const QDate date = typedDate(dateText);
        if (!dateText.isEmpty() && !date.isValid()) {
            ctx.answerStatus(-1, QStringLiteral("%1: %2 is not a date.").arg(QLatin1String(names[i]), dateText));
            return;
        }
        // An hour of one digit is accepted here, but the time is stored with two: "9:05" becomes
        // "09:05". answerJobs reads only the two-digit form, and the lists sort the stored text,
        // where "9:05" would come after "10:00".
        const QTime time = QTime::fromString(timeText, QStringLiteral("H:mm"));
        if (!timeText.isEmpty() && !time.isValid()) {
            ctx.answerStatus(-1, QStringLiteral("%1: %2 is not a time (HH:mm).").arg(QLatin1String(names[i]), timeText));
            return;
        }
        dates[i] = date.isValid() ? QVariant(date) : QVariant();
        times[i] = time.isValid() ? QVariant(time.toString(QStringLiteral("HH:mm"))) : QVariant();
    }
    // The order is checked only when both dates are given, and equal moments pass. A missing time
    // counts as midnight: a pick-up at 09:00 with a delivery on the same day and no time is
    // refused.
    if (dates[0].isValid() && dates[1].isValid()
        && QDateTime(dates[1].toDate(), QTime::fromString(times[1].toString(), QStringLiteral("HH:mm")))
               < QDateTime(dates[0].toDate(), QTime::fromString(times[0].toString(), QStringLiteral("HH:mm")))) {
        ctx.answerStatus(-1, QStringLiteral("The delivery is before the pick-up."),
                         QStringLiteral("Date/Time To must not be before Date/Time From."));
        return;
    }
    // All six assignment columns are written each time, so a box left empty clears the stored
    // value rather than keeping it. The job's status is not touched.
    ctx.exec("UPDATE tms_transport_order SET vehicle_no = ?3, driver = ?4, etd_date = ?5, etd_time = ?6, eta_date = ?7,"
             " eta_time = ?8, changed_by = ?9, changed_at = ?10 WHERE client = ?1 AND order_no = ?2",
             {client, job, fleet.isEmpty() ? QVariant() : QVariant(fleet), keyOrNull(args, 4), dates[0], times[0],
              dates[1], times[1], makerOf(ctx, args, 0), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Job %1 assigned.").arg(job));
}

void demoFleetJobs(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    addParameters(ctx, QStringLiteral("DRIVER"),
                  {{"E002", "Ravi Kumar", ""}, {"D-AHMAD", "Ahmad bin Ali", ""}, {"D-LIM", "Lim Wei Ming", ""}});
    // Only an empty driver is filled, so an assignment made since is not overwritten when this
    // step runs again.
    ctx.exec("UPDATE tms_transport_order SET driver = 'E002' WHERE client = 'DEMO' AND order_no = 'TO00000002'"
             " AND driver IS NULL");
    // The dates count back from today, so the closed demo job is always recent: ordered three days
    // ago, picked up and delivered the day before yesterday.
    addRowsIfMissing(ctx, QStringLiteral("tms_transport_order"), {"client", "order_no"},
                     {"client", "order_no", "order_type", "order_date", "order_status", "src_code", "src_name",
                      "src_address1", "src_town", "dest_code", "dest_name", "dest_address1", "dest_town", "ship_mode",
                      "vehicle_no", "driver", "carrier", "etd_date", "eta_date", "etd_time", "eta_time",
                      "ship_instruction", "created_by", "created_at"},
                     {{"DEMO", "TO00000262", "DELIVERY", today.addDays(-3), "CLOSED", "WH01", "Main Warehouse",
                       "1 Harbour Road", "Port Klang", "CUST02", "Pasaraya Sentosa", "45 Jalan Besar", "Petaling Jaya",
                       "ROAD", "PKN 5678", "E002", "DHL", today.addDays(-2), today.addDays(-2), "09:00", "13:00",
                       "Delivered.", "SYSTEM", now}});
    // The headings follow the order of kJobList's columns. Its last two, the times, have no
    // heading because answerJobs has already joined them to the dates.
    addGridLayout(ctx, QStringLiteral("FLEETJOB1"),
                  {{"Job Number", 12, "L"}, {"Status", 12, "C"}, {"Fleet", 10, "L"}, {"Pick Up", 19, "C"},
                   {"Delivery", 19, "C"}, {"Client", 7, "L"}, {"From", 18, "L"}, {"To", 22, "L"}, {"Lines", 6, "R"},
                   {"Packages", 9, "R"}, {"Volume (M3)", 11, "R"}, {"Weight (kg)", 11, "R"}, {"Carrier", 7, "L"},
                   {"Trip", 9, "L"}, {"Instruction", 24, "L"}});
    addGridLayout(ctx, QStringLiteral("FLEETJOB2"),
                  {{"Line", 4, "R"}, {"Service", 8, "L"}, {"Description", 20, "L"}, {"Qty", 6, "R"}, {"UOM", 5, "C"},
                   {"Container", 12, "L"}, {"Weight (kg)", 11, "R"}, {"Volume (M3)", 11, "R"}, {"Status", 11, "C"}});
}

} // namespace

void registerFleetJobs()
{
    registerProcedure(QStringLiteral("fleet_current_job_get"), fleet_current_job_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("transport_orders_get"), transport_orders_get, Access::Read, signedOn());
    // The one procedure here that changes data is registered for writing and with actor(1); its
    // first argument is the user, which makerOf reads at index 0 for changed_by.
    registerProcedure(QStringLiteral("transport_order_assign"), transport_order_assign, Access::Write, actor(1));

    registerInitStep(QStringLiteral("fleet jobs"), demoFleetJobs);
}

} // namespace server::procedures
