// Procedures of customer service: consumers with their demographic values, product
// warranties and extensions, service jobs booked into the departments' appointment
// slots, the parts used on a job, and the lists the service screens fill (service
// codes, technicians, appointment times, a product's service department); and the
// demo installation's customer-service data.
//
// Technicians are stored as the screens send them: the staff list's item text, the
// employee code followed by one TAB. The screens find a stored technician again by
// that text, so it is kept whole; checks against the employee master trim it.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/Staff.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace server::procedures {

// Declared by hand and called as the last statement of demoCustomerService, once the warranties,
// jobs and grid layouts of this file are written. Its signature must stay the same as the
// definition's: a differing parameter list would declare another overload, which shows up as an
// unresolved symbol when linking.
void demoProjectWarranties(Context& ctx); // projects.cpp

namespace {

using platform::ResultTable;

// Used where a column value is built from an argument, so that a blank field reaches the table as
// NULL. It forwards to keyOrNull under a name that says the argument is free text and not a lookup
// key; a change to how keyOrNull treats blanks therefore changes the saves of this file as well.
QVariant textOrNull(const Args& args, int i)
{
    return keyOrNull(args, i);
}

// A technician as the employee master knows him: the item text without its TAB.
QString employeeCode(const QString& technician)
{
    // "T001" followed by a TAB becomes "T001", the form in employee.employee_code. An item text of
    // blanks and TABs comes out empty, which callers read as no technician chosen.
    return technician.trimmed();
}

// The next number of a customer-service series.
QString nextNumber(Context& ctx, const QString& docType, const QString& prefix, int length,
                   const QByteArray& takenSql, const QString& user)
{
    // Consumers, warranties and jobs share the description given here and differ in document type,
    // prefix and length. takenSql is a SELECT with the candidate number as ?1; a row from it means
    // that the number is in use. Callers draw a number after their checks, so that a refused save
    // does not use one up.
    return nextSeriesNumber(ctx, docType, prefix, length, QStringLiteral("Customer service numbers"), takenSql, user);
}

// The status of a save: "<what> <number> added." or "... updated.", with the number.
void answerSaved(Context& ctx, const QString& what, const QString& number, bool adding, const QString& column)
{
    // The three parts go in through one arg() call, so a percent sign inside the number is not
    // taken for another placeholder. The number also travels as a column named by the caller,
    // because a screen that added a record has no other way to learn the number it was given.
    ctx.answerStatus(0, QStringLiteral("%1 %2 %3.").arg(what, number, adding ? u"added" : u"updated"), QString(),
                     {{column, number}});
}

// ---- list fillers ------------------------------------------------------------------------

// A product's warranty as named attributes, in the order the warranty row answers them;
// "department" is also the service department customer service reads.
const char* const kWarrantyAttributes[] = {"manufacturer",         "certificate_type",   "service_warranty",
                                           "parts_warranty",       "key_warranty",       "service_warranty_ext",
                                           "parts_warranty_ext",   "key_warranty_ext",   "key_component",
                                           "commission_type",      "department"};

// The product's warranty: one row of the named attributes; no row when it has none.
void answerWarranty(Context& ctx, const QString& client, const QString& item)
{
    // Attributes are stored as one row per name, so the query turns them into columns: each
    // MAX(CASE ...) picks the value of one name and ignores the other rows. Names are compared in
    // lower case, so a row stored as "Department" still fills the department column. The names are
    // pasted into the SQL text, which works because they come from the constant array and not from
    // an argument.
    QByteArray sql = "SELECT ";
    // The loop variable is a copy of the array's pointer, so comparing it with element 0
    // recognises the first name without comparing text; that one gets no comma before it. Column
    // order follows the array, and the screens receive the warranty in that order.
    for (const char* name : kWarrantyAttributes)
        sql += QByteArray(name == kWarrantyAttributes[0] ? "" : ", ") + "MAX(CASE WHEN lower(attribute_name) = '" + name
               + "' THEN attribute_value END) AS " + name;
    // Client and item are bound as parameters; just the column list was built as text.
    ResultTable rows = ctx.query(sql + " FROM crm_product_attribute WHERE client = ?1 AND item = ?2", {client, item});
    // An aggregate without GROUP BY answers one row even when nothing matches, with NULL in its
    // columns. A row of NULLs therefore means that the product has no warranty attribute, and it
    // must be dropped for the caller to see an empty result. A product that has a brand but none
    // of the listed names also ends up here.
    const bool any = !rows.rows.isEmpty()
                     && std::any_of(rows.rows.first().cbegin(), rows.rows.first().cend(),
                                    [](const QVariant& v) { return !v.isNull(); });
    // Just the rows are cleared; the column names stay, so the caller still gets a table of the
    // usual shape.
    if (!any)
        rows.rows.clear();
    ctx.answer(rows);
}

// crm_product_attribute_get (client, item, attribute name): one row whose single column
// is named after the attribute; no row when the product has no such attribute. Without a
// name, the product's warranty.
void crm_product_attribute_get(Context& ctx, const Args& args)
{
    // Tests for an argument that was not passed, the call form that asks for the whole warranty as
    // one row instead of a single attribute.
    if (args.isMissing(2)) {
        answerWarranty(ctx, key(args, 0), key(args, 1));
        return;
    }
    // The requested name becomes the heading of the answered column, so it must look like a plain
    // identifier: "key_warranty" passes, while "key-warranty", "2nd" and an empty name do not. The
    // expression is static so that it is compiled once and not on each call.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString attribute = key(args, 2);
    // The code below relies on raise() leaving the procedure, since there is no return after it.
    if (!plain.match(attribute).hasMatch())
        ctx.raise(QStringLiteral("Invalid attribute name '%1'.").arg(attribute), 207);
    // Here the name is compared as given, without lower(), unlike in answerWarranty. The spelling
    // asked for has to be the spelling stored.
    const ResultTable rows = ctx.query("SELECT attribute_value FROM crm_product_attribute"
                                       " WHERE client = ?1 AND item = ?2 AND attribute_name = ?3",
                                       {key(args, 0), key(args, 1), attribute});
    // The query's own column is called attribute_value; the answer is rebuilt with the requested
    // name as its heading and the same rows. Without a match the heading is still there and the
    // row list is empty.
    ctx.answer({QStringList{attribute}, rows.rows});
}

// crm_product_attribute_update (client, item, manufacturer, certificate type, key months,
// parts months, service months, key extension, parts extension, service extension, key
// component, commission type, department, user): the product's warranty. The
// manufacturer is a supplier of the client, the types and the department codes of their
// parameter groups, the periods whole months from 0 to 999; a blank value removes its
// attribute.
void crm_product_attribute_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    auto refuse = [&](const QString& message) { ctx.answerStatus(-1, message); };
    // Besides proving that the product exists, this locks its row. The save below deletes and
    // inserts several attribute rows, and two saves of one product must not mix their halves.
    if (ctx.query("SELECT item FROM product WHERE client = ?1 AND item = ?2" + ctx.forUpdate(), {client, item})
            .rows.isEmpty()) {
        refuse(QStringLiteral("Product %1 of client %2 does not exist.").arg(item, client));
        return;
    }
    // A blank manufacturer skips the supplier check and later removes the attribute; a filled one
    // has to be a supplier of the same client, not of just some client.
    const QString manufacturer = key(args, 2);
    if (!manufacturer.isEmpty()
        && ctx.scalar("SELECT 1 FROM supplier WHERE client = ?1 AND supplier = ?2", {client, manufacturer}).isNull()) {
        refuse(QStringLiteral("Manufacturer %1 is not a supplier of client %2.").arg(manufacturer, client));
        return;
    }
    // Pairs an argument position with the parameter group its code must belong to. The three share
    // one check and one wording; a blank code is accepted and clears its attribute.
    const std::pair<int, const char*> codes[] = {{3, "CERTIFICATE_TYPE"}, {11, "COMMISSION_TYPE"}, {12, "DEPARTMENT"}};
    for (const auto& [i, group] : codes) {
        const QString code = key(args, i);
        if (!code.isEmpty()
            && ctx.scalar("SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2",
                          {QString::fromLatin1(group), code})
                   .isNull()) {
            refuse(QStringLiteral("%1 is not a code of %2.").arg(code, QString::fromLatin1(group)));
            return;
        }
    }
    // Argument positions of the periods: key, parts, service, then their extensions.
    const std::pair<int, const char*> periods[] = {{4, "key_warranty"},     {5, "parts_warranty"},
                                                   {6, "service_warranty"}, {7, "key_warranty_ext"},
                                                   {8, "parts_warranty_ext"}, {9, "service_warranty_ext"}};
    // Collects the new value of each attribute under its name, with a null for the ones to remove.
    // Nothing is written until the checks are through, so a refusal halfway leaves the stored
    // warranty as it was.
    QHash<QString, QVariant> values;
    for (const auto& [i, name] : periods) {
        const QVariant months = numberOrNull(ctx, args, i, QStringLiteral("A warranty period"));
        const double n = months.toDouble();
        // Comparing with floor() refuses fractions: 7.5 differs from 7 and is refused, 12 equals
        // 12 and passes. 0 and 999 are both allowed.
        if (!months.isNull() && (n < 0 || n > 999 || n != std::floor(n))) {
            refuse(QStringLiteral("A warranty period is whole months from 0 to 999."));
            return;
        }
        // The attribute table holds text, so the months are stored as digits. A period of 0 is
        // kept as "0" and does not count as blank; only a blank argument removes the attribute.
        values.insert(QString::fromLatin1(name), months.isNull() ? QVariant() : QVariant(QString::number(months.toInt())));
    }
    // Free text, so it is read through args.text and trimmed here. The length is measured after
    // trimming, and 200 characters still pass.
    const QString keyComponent = args.text(10).trimmed();
    if (keyComponent.size() > 200) {
        refuse(QStringLiteral("The key components description cannot be longer than 200 characters."));
        return;
    }
    // Together with the six periods and the key component these fill a value for the eleven names
    // of kWarrantyAttributes. A name added to that array without a value here would be deleted at
    // each save, because the loop below finds no value for it.
    values.insert(QStringLiteral("manufacturer"), keyOrNull(args, 2));
    values.insert(QStringLiteral("certificate_type"), keyOrNull(args, 3));
    values.insert(QStringLiteral("key_component"), keyComponent.isEmpty() ? QVariant() : QVariant(keyComponent));
    values.insert(QStringLiteral("commission_type"), keyOrNull(args, 11));
    values.insert(QStringLiteral("department"), keyOrNull(args, 12));
    // Replaces the attributes one by one. Only names of the warranty list are touched, so other
    // attributes of the product, such as "brand" which the warranty lists read, survive a save.
    for (const char* name : kWarrantyAttributes) {
        const QString attribute = QString::fromLatin1(name);
        const QVariant value = values.value(attribute);
        // Deletes by the lower-case form of the stored name, so that a row once written as
        // "Department" goes too. Otherwise the insert would leave two rows for one attribute and
        // answerWarranty's MAX would choose between them by text order.
        ctx.exec("DELETE FROM crm_product_attribute WHERE client = ?1 AND item = ?2 AND lower(attribute_name) = ?3",
                 {client, item, attribute});
        // A blank value ends with the deletion above. Leaving the row out, rather than storing an
        // empty text, is what lets answerWarranty tell a product without a warranty from one that
        // has it.
        if (!value.isNull() && !value.toString().isEmpty())
            ctx.insert(QStringLiteral("crm_product_attribute"),
                       {{"client", client}, {"item", item}, {"attribute_name", attribute}, {"attribute_value", value}});
    }
    ctx.answerStatus(0, QStringLiteral("Warranty of %1 saved.").arg(item));
}

// crm_service_code_get (code type, department [, code]): the department's codes of the
// type and the codes every department uses; with a code, that code (the department's
// own first).
void crm_service_code_get(Context& ctx, const Args& args)
{
    // With ?3 NULL the code filter is switched off and the whole list comes back. The CASE sorts
    // the department's own rows before the shared ones, whose department is ''. If a code exists
    // both ways, both rows are answered and a caller that reads the first gets the department's
    // own.
    ctx.answer(ctx.query(
        "SELECT service_code, description AS Description, category AS Category FROM crm_service_code"
        " WHERE code_type = ?1 AND (department = ?2 OR department = '') AND (?3 IS NULL OR service_code = ?3)"
        " ORDER BY CASE WHEN department = '' THEN 1 ELSE 0 END, service_code",
        {key(args, 0), key(args, 1), keyOrNull(args, 2)}));
}

// employee_master_dept_get (department, status): the department's staff in that status.
void employee_master_dept_get(Context& ctx, const Args& args)
{
    // A NULL status switches the status filter off, so staff who have left are listed as well; a
    // screen that wants present staff has to pass the status. The department has no such switch
    // and must be given.
    ctx.answer(ctx.query("SELECT employee_code, employee_name FROM employee"
                         " WHERE department = ?1 AND (?2 IS NULL OR status = ?2) ORDER BY employee_code",
                         {key(args, 0), keyOrNull(args, 1)}));
}

// crm_appointment_slot_get (department): the times of day the department gives
// appointments at, in their sequence.
void crm_appointment_slot_get(Context& ctx, const Args& args)
{
    // Reads the same table as crm_appt_time_get, but answers just what a time list needs: the
    // sequence that orders the times and the text that is stored on a job.
    ctx.answer(ctx.query("SELECT appt_time_seq, appt_time FROM crm_appt_time WHERE department = ?1"
                         " ORDER BY appt_time_seq",
                         {key(args, 0)}));
}

// crm_appt_slot_get (department, start date): the two weeks from the start date (today
// when none is given), each day with the appointments the department takes
// (`daily_max`, 0 for a day not set up) and the jobs booked on it that are not
// cancelled (`allocated`).
constexpr int kSlotDays = 14;

// Answers a full calendar, not just the rows that exist. Two queries gather maxima and bookings by
// date, and the loop then walks the days and looks each one up, so a day without a row still
// appears with zeros.
void crm_appt_slot_get(Context& ctx, const Args& args)
{
    // The department is not checked against its group here. For an unknown one both queries find
    // nothing and the answer is fourteen days of 0 and 0.
    const QString department = key(args, 0);
    // A missing date gives an invalid QDate, which the next test replaces with the server's
    // current day.
    QDate start = dateOrNull(ctx, args, 1, QStringLiteral("The start date")).toDate();
    if (!start.isValid())
        start = ctx.now().date();
    // Both ends are included, hence the minus 1: a start on the 1st gives a last day on the 14th,
    // which is 14 rows. The same two dates bound both queries and the loop, and have to stay in
    // step.
    const QDate last = start.addDays(kSlotDays - 1);
    // Slots keyed by day, so that the loop can look them up without depending on the order of the
    // rows.
    QHash<QDate, QVariant> maximum;
    for (const QVariantList& row : ctx.query("SELECT slot_date, daily_max FROM crm_appt_slot"
                                             " WHERE department = ?1 AND slot_date >= ?2 AND slot_date <= ?3",
                                             {department, start, last}).rows)
        maximum.insert(row.value(0).toDate(), row.value(1));
    // Jobs counted per day by the database. Closed jobs still count, since they used up their
    // slot; cancelled ones give it back. crm_appt_slot_update counts by the same rule, and the two
    // must agree or the screen would show room that the save refuses.
    QHash<QDate, qint64> booked;
    for (const QVariantList& row : ctx.query("SELECT appt_date, COUNT(*) FROM crm_job"
                                             " WHERE department = ?1 AND appt_date >= ?2 AND appt_date <= ?3"
                                             " AND job_status <> 'CANCELLED' GROUP BY appt_date",
                                             {department, start, last}).rows)
        booked.insert(row.value(0).toDate(), row.value(1).toLongLong());
    // The first column is named "Today" although it holds the day of each row. The names are part
    // of what the caller receives, so renaming one changes the answer.
    ResultTable table{{QStringLiteral("Today"), QStringLiteral("daily_max"), QStringLiteral("allocated")}, {}};
    // One row per day from start to last. A department that takes 6 jobs on a day with 2 booked
    // gives 6 and 2; a day without slots or bookings gives 0 and 0.
    for (QDate day = start; day <= last; day = day.addDays(1))
        table.rows.append({day, maximum.value(day, 0), booked.value(day, 0)});
    ctx.answer(table);
}

// crm_job_slot_get (department, day): the department's jobs booked for the day, for the
// appointment slot board: the slot, the first technician as stored (code and TAB) and
// "client | job"; cancelled jobs are left out. Read from the jobs themselves.
void crm_job_slot_get(Context& ctx, const Args& args)
{
    // A missing day stays NULL, and a comparison with NULL matches no row in SQL, so the board is
    // then empty instead of listing jobs of every day.
    const QVariant day = dateOrNull(ctx, args, 1, QStringLiteral("The appointment date"));
    // Client and job number come twice: joined as the text the board shows, and apart as columns,
    // so a caller need not split the text. Jobs are ordered by their last change, or by their
    // creation when they have not been changed since; client and job number settle ties and keep
    // the order stable.
    ctx.answer(ctx.query("SELECT appt_time_slot, tech_assign_1, client || ' | ' || job_no AS clt_job, client, job_no"
                         " FROM crm_job WHERE department = ?1 AND appt_date = ?2 AND job_status <> 'CANCELLED'"
                         " ORDER BY COALESCE(last_update, created_at), client, job_no",
                         {key(args, 0), day}));
}

// ---- the customer-service parameters -----------------------------------------------------

// A code of a parameter group, locked for the rest of the call (a department's row is
// the lock its appointment times are numbered under).
bool isCode(Context& ctx, const char* group, const QString& code, bool lock = false)
{
    // A blank code fails before the query is made, and callers for which a code is optional must
    // test for blank themselves. The parameter's status is not looked at, so a code that is no
    // longer active still counts. The lock is asked for where the parameter row guards something
    // else, as in crm_appt_time_update.
    return !code.isEmpty()
           && !ctx.query("SELECT param_code FROM parameter WHERE param_group = ?1 AND param_code = ?2"
                             + (lock ? ctx.forUpdate() : QByteArray()),
                         {QString::fromLatin1(group), code})
                   .rows.isEmpty();
}

// Words the refusal after isCode has said no. As isCode refuses a blank code too, the blank case
// gets its own text: "Please specify job title." against "XYZ is not a job title.".
QString notACode(const QString& code, const char* what)
{
    return code.isEmpty() ? QStringLiteral("Please specify %1.").arg(QString::fromLatin1(what))
                          : QStringLiteral("%1 is not a %2.").arg(code, QString::fromLatin1(what));
}

// crm_appt_slot_update (department, date, available slots, user): the appointments the
// department takes that day. A past day, a number that is not whole and 0 or more, and
// fewer slots than jobs already booked that day are refused.
void crm_appt_slot_update(Context& ctx, const Args& args)
{
    // The checks run from the cheapest to those that need the booked jobs, and the first that
    // fails ends the call with status -1.
    const QString department = key(args, 0);
    if (!isCode(ctx, "DEPARTMENT", department))
        return ctx.answerStatus(-1, notACode(department, "department"));
    // A blank date comes back as an invalid QDate and gets the next refusal, so it does not reach
    // the comparison with today.
    const QDate day = dateOrNull(ctx, args, 1, QStringLiteral("The appointment date")).toDate();
    if (!day.isValid())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the appointment date."));
    // Today itself can still be changed; the comparison is by date and uses the server's day, not
    // the workstation's.
    if (day < ctx.now().date())
        return ctx.answerStatus(-1, QStringLiteral("Past date's number of available slots cannot be changed."));
    const QVariant available = numberOrNull(ctx, args, 2, QStringLiteral("The number of available slots"));
    const double n = available.toDouble();
    if (available.isNull() || n < 0 || n != std::floor(n) || n > 9999)
        return ctx.answerStatus(-1, QStringLiteral("The available slots are a whole number from 0 to 9999."));
    // The day's row stays locked while the booked jobs are counted and the row written.
    ctx.query("SELECT daily_max FROM crm_appt_slot WHERE department = ?1 AND slot_date = ?2" + ctx.forUpdate(),
              {department, day});
    // Uses the counting rule of crm_appt_slot_get: closed jobs hold their slot, cancelled ones do
    // not.
    const qint64 booked = ctx.scalar("SELECT COUNT(*) FROM crm_job WHERE department = ?1 AND appt_date = ?2"
                                     " AND job_status <> 'CANCELLED'",
                                     {department, day})
                              .toLongLong();
    // With 4 jobs booked, 3 slots are refused and 4 are accepted, which leaves the day full. The
    // message names the count so that the user knows the lowest number that will pass.
    if (n < booked)
        return ctx.answerStatus(-1, QStringLiteral("%1 jobs are booked on %2; the available slots cannot be fewer.")
                                        .arg(booked)
                                        .arg(day.toString(QStringLiteral("yyyy-MM-dd"))));
    // Department and date identify the row, so the first save of a day creates it and later ones
    // overwrite its maximum. The number is whole by now, so the conversion to an integer loses
    // nothing.
    ctx.upsert(QStringLiteral("crm_appt_slot"), {QStringLiteral("department"), QStringLiteral("slot_date")},
               {{QStringLiteral("department"), department}, {QStringLiteral("slot_date"), day},
                {QStringLiteral("daily_max"), qint64(n)}, {QStringLiteral("maker"), makerOf(ctx, args, 3)},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Slots of %1 on %2 saved.").arg(department, day.toString(QStringLiteral("yyyy-MM-dd"))));
}

// crm_appt_time_get (department): the department's appointment times in sequence.
void crm_appt_time_get(Context& ctx, const Args& args)
{
    // The fuller form of crm_appointment_slot_get, with who changed the time and when, for the
    // screen that maintains the list. The column order is that of the grid layout
    // "CRMPARAMAPPOINTMENT TIME" set up at the end of this file.
    ctx.answer(ctx.query("SELECT appt_time_seq, appt_time, maker, last_update AS Last_Update FROM crm_appt_time"
                         " WHERE department = ?1 ORDER BY appt_time_seq",
                         {key(args, 0)}));
}

// The job (not closed or cancelled) booked at a department's time, if any.
QString openJobAt(Context& ctx, const QString& department, const QString& time)
{
    // A job keeps the text of its time and not the sequence number, so the match is on that text.
    // This is why a time in use cannot be renamed or deleted: the job would be left with a text
    // that is no longer in the list. Of several jobs the lowest number is returned, for the
    // caller's message; no job gives an empty text.
    return ctx.scalar("SELECT job_no FROM crm_job WHERE department = ?1 AND appt_time_slot = ?2"
                      " AND job_status NOT IN ('CLOSED', 'CANCELLED') ORDER BY job_no LIMIT 1",
                      {department, time})
        .toString();
}

// The stored time of a department's sequence number ("" when there is none).
QString storedTime(Context& ctx, const QString& department, const QVariant& seq)
{
    // The update takes an empty answer as proof that the sequence does not exist. That holds as
    // long as blank times are refused before they are stored, which crm_appt_time_update does.
    return ctx.scalar("SELECT appt_time FROM crm_appt_time WHERE department = ?1 AND appt_time_seq = ?2",
                      {department, seq})
        .toString();
}

// The sequence argument: NULL, or a whole number above 0.
QVariant sequenceOf(Context& ctx, const Args& args)
{
    // Reads argument 1, the place of the sequence in both the update and the delete call; a
    // procedure with another order cannot use it.
    const QVariant seq = numberOrNull(ctx, args, 1, QStringLiteral("The appointment sequence"));
    // 2.5, 0 and -1 raise an error, unlike the other checks here, which answer a status. Null
    // passes, and the caller decides what it means: the update adds a time, the delete refuses.
    if (!seq.isNull() && (seq.toDouble() != std::floor(seq.toDouble()) || seq.toDouble() <= 0))
        ctx.raise(QStringLiteral("The appointment sequence is a whole number above 0."), 8114);
    // Narrowed to an integer so that it compares with the stored sequence as a number and prints
    // without decimals in the messages.
    return seq.isNull() ? QVariant() : QVariant(qint64(seq.toDouble()));
}

// crm_appt_time_update (department, sequence, time, user): a NULL sequence adds the time
// after the department's last; a sequence changes its time. A time the department has
// under another sequence, and a change of a time open jobs are booked at, are refused.
void crm_appt_time_update(Context& ctx, const Args& args)
{
    // The lock on the department's row has to come before the duplicate test and the MAX below.
    // Two calls that add a time to one department then run one after the other, and the second
    // sees the row of the first.
    const QString department = key(args, 0);
    // The department's row is the lock the next sequence is drawn under.
    if (!isCode(ctx, "DEPARTMENT", department, true))
        return ctx.answerStatus(-1, notACode(department, "department"));
    // Null here means add; a value means change that entry. It is not const because an added time
    // gets its number further down.
    QVariant seq = sequenceOf(ctx, args);
    const QString time = key(args, 2);
    if (time.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify Apointment Timing"));
    if (time.size() > 40)
        return ctx.answerStatus(-1, QStringLiteral("An appointment timing cannot be longer than 40 characters."));
    // When adding, ?3 is NULL and the text is compared with all times of the department. When
    // changing, the entry's own row is left out, so saving sequence 1 with its text unchanged is
    // no conflict, while giving it the text of sequence 2 is.
    const QVariant other = ctx.scalar("SELECT appt_time_seq FROM crm_appt_time WHERE department = ?1"
                                      " AND appt_time = ?2 AND (?3 IS NULL OR appt_time_seq <> ?3)",
                                      {department, time, seq});
    if (!other.isNull())
        return ctx.answerStatus(-1, QStringLiteral("%1 is already appointment sequence %2 of %3.")
                                        .arg(time, other.toString(), department));
    // Remembered before seq receives a number, because afterwards a new time could not be told
    // from a changed one in the closing message.
    const bool adding = seq.isNull();
    if (adding) {
        // Sequences 1 to 4 give 5, and a department without times starts at 1. A gap left by
        // deleting 2 is not filled; a deleted last number is given out again.
        seq = ctx.scalar("SELECT COALESCE(MAX(appt_time_seq), 0) + 1 FROM crm_appt_time WHERE department = ?1",
                         {department});
    } else {
        // The old text is needed twice: to prove that the sequence exists, and to find jobs booked
        // at it, since those carry the text.
        const QString before = storedTime(ctx, department, seq);
        if (before.isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Appointment sequence %1 of %2 does not exist.")
                                            .arg(seq.toString(), department));
        // With an unchanged text there is nothing to protect, so the job search is skipped and the
        // entry can be saved again even while jobs are booked at it.
        const QString job = before == time ? QString() : openJobAt(ctx, department, before);
        if (!job.isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Job %1 is booked at %2; the timing cannot be changed.")
                                            .arg(job, before));
    }
    // Adding and changing end in the same write; seq holds either the number drawn above or the
    // one the caller sent.
    ctx.upsert(QStringLiteral("crm_appt_time"), {QStringLiteral("department"), QStringLiteral("appt_time_seq")},
               {{QStringLiteral("department"), department}, {QStringLiteral("appt_time_seq"), seq},
                {QStringLiteral("appt_time"), time}, {QStringLiteral("maker"), makerOf(ctx, args, 3)},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Appointment sequence %1 %2.").arg(seq.toString(), adding ? u"added" : u"updated"));
}

// crm_appt_time_delete (department, sequence, time, user): removes the time, refused
// while an open job is booked at it.
void crm_appt_time_delete(Context& ctx, const Args& args)
{
    // Unlike the update, the delete does not check the department against its group: an unknown
    // one has no stored times and is refused as a missing sequence.
    const QString department = key(args, 0);
    const QVariant seq = sequenceOf(ctx, args);
    if (seq.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Please select Apointment Sequence"));
    // The stored text is fetched and its row locked, so that a rename cannot slip in between the
    // job test and the removal. value(0) on an empty result gives an empty list, which the next
    // test reads as not found.
    const QVariantList stored = ctx.query("SELECT appt_time FROM crm_appt_time WHERE department = ?1"
                                          " AND appt_time_seq = ?2" + ctx.forUpdate(),
                                          {department, seq})
                                    .rows.value(0);
    if (stored.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Appointment sequence %1 of %2 does not exist.")
                                        .arg(seq.toString(), department));
    // Closed and cancelled jobs do not hold the time back; they keep the text on their own row
    // even after it has left the list.
    const QString job = openJobAt(ctx, department, stored.value(0).toString());
    if (!job.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Job %1 is booked at %2; the timing cannot be deleted.")
                                        .arg(job, stored.value(0).toString()));
    // Removes the one row; the other times keep their numbers, so the sequence may have a gap from
    // here on.
    ctx.remove(QStringLiteral("crm_appt_time"), {QStringLiteral("department"), QStringLiteral("appt_time_seq")},
               {department, seq});
    ctx.answerStatus(0, QStringLiteral("Appointment sequence %1 deleted.").arg(seq.toString()));
}

// crm_service_code_update (code type, department, code, description, category, user): a
// symptom, defect or repair code of the department; a NULL department is '', a code
// every department uses. The category must be a code of SERVICE CATEGORY.
void crm_service_code_update(Context& ctx, const Args& args)
{
    // Upper case before the comparison, so "symptom" is accepted and stored as SYMPTOM.
    // crm_service_code_get compares the type as it is sent, so the stored form has to be uniform.
    const QString type = key(args, 0).toUpper();
    if (type != u"SYMPTOM" && type != u"DEFECT" && type != u"REPAIR")
        return ctx.answerStatus(-1, QStringLiteral("The code type must be SYMPTOM, DEFECT or REPAIR."));
    // A blank department is meant here and makes the code a shared one; only a filled one is
    // checked.
    const QString department = key(args, 1);
    if (!department.isEmpty() && !isCode(ctx, "DEPARTMENT", department))
        return ctx.answerStatus(-1, notACode(department, "department"));
    // The code is part of the row's key, and upper case keeps "nopwr" and "NOPWR" from becoming
    // two codes.
    const QString code = key(args, 2).toUpper();
    if (code.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the service code."));
    if (code.size() > 20)
        return ctx.answerStatus(-1, QStringLiteral("A service code cannot be longer than 20 characters."));
    // The category is optional, but if given it must exist, since the lists show it as stored.
    const QString category = key(args, 4);
    if (!category.isEmpty() && !isCode(ctx, "SERVICE CATEGORY", category))
        return ctx.answerStatus(-1, notACode(category, "service category"));
    // Asked before the write, because afterwards the row exists in both cases. Only the wording of
    // the answer depends on it.
    const bool adding = !anyRow(ctx, "SELECT 1 FROM crm_service_code WHERE code_type = ?1 AND department = ?2"
                                     " AND service_code = ?3",
                                {type, department, code});
    // Type, department and code form the key. The same code can therefore exist once as a shared
    // one and once for a department with another description, and saving one leaves the other
    // alone.
    ctx.upsert(QStringLiteral("crm_service_code"),
               {QStringLiteral("code_type"), QStringLiteral("department"), QStringLiteral("service_code")},
               {{QStringLiteral("code_type"), type}, {QStringLiteral("department"), department},
                {QStringLiteral("service_code"), code}, {QStringLiteral("description"), textOrNull(args, 3)},
                {QStringLiteral("category"), textOrNull(args, 4)}, {QStringLiteral("maker"), makerOf(ctx, args, 5)},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("%1 code %2 %3.").arg(type, code, adding ? u"added" : u"updated"));
}

// hrm_personnel_profile_update (employee, name, department, job title, district, status,
// block, unit, street, building, town, country, post code, home phone, mobile, e-mail,
// user): the service staff's record, written whole (a blank field clears it) through the
// one writer of the staff record. The department, job title, status and district must be
// codes of their groups.
void hrm_personnel_profile_update(Context& ctx, const Args& args)
{
    // Stored in upper case, so that one staff code cannot be entered twice in different spellings.
    const QString employee = key(args, 0).toUpper();
    if (employee.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please input staff code / NRIC"));
    if (employee.size() > 20)
        return ctx.answerStatus(-1, QStringLiteral("A staff code cannot be longer than 20 characters."));
    if (key(args, 1).isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please input staff name"));
    // Argument position, parameter group and the words for the message. The order is the order in
    // which the refusals appear, with the district last, after the three codes that are required.
    const std::pair<int, std::pair<const char*, const char*>> codes[] = {
        {2, {"DEPARTMENT", "department"}},
        {3, {"JOB TITLE", "job title"}},
        {5, {"STAFF STATUS", "staff status"}},
        {4, {"SERVICE DISTRICT", "service district"}}};
    // Position 4, the district, is the one code that may be blank. For the other three a blank
    // goes on to isCode, which refuses it, and notACode then asks for the value.
    for (const auto& [i, group] : codes) {
        const QString code = key(args, i);
        if ((i != 4 || !code.isEmpty()) && !isCode(ctx, group.first, code))
            return ctx.answerStatus(-1, notACode(code, group.second));
    }
    // Maps argument positions to employee columns. Position 0 is the key and 16 the user, so
    // neither is listed. A new field needs its pair here and its place in the argument list, or
    // the positions after it shift.
    const std::pair<int, const char*> fields[] = {
        {1, "employee_name"}, {2, "department"}, {3, "job_title"}, {4, "district"}, {5, "status"},
        {6, "block_no"}, {7, "unit_no"}, {8, "street"}, {9, "building"}, {10, "town"}, {11, "country"},
        {12, "post_code"}, {13, "phone_home"}, {14, "phone_mobile"}, {15, "email"}};
    // The columns this procedure answers for. A blank field is in the list as NULL, so the save
    // clears it; leaving it out would instead keep the old value.
    Columns owned;
    for (const auto& [i, column] : fields) {
        // One limit for the fifteen fields, checked while the list is built and so before anything
        // is saved.
        if (key(args, i).size() > 200)
            return ctx.answerStatus(-1, QStringLiteral("A staff field cannot be longer than 200 characters."));
        owned.append({QString::fromLatin1(column), textOrNull(args, i)});
    }
    owned.append({QStringLiteral("maker"), makerOf(ctx, args, 16)});
    owned.append({QStringLiteral("last_update"), ctx.now()});
    // A match on user_id counts too: a person already present under that sign-on name is reported
    // as updated. This must run before saveStaff, after which a row is there in either case.
    const bool adding = !anyRow(ctx, "SELECT 1 FROM employee WHERE employee_code = ?1 OR user_id = ?1", {employee});
    // The staff table has other writers, so the row is written through the shared function and not
    // with an upsert of its own.
    saveStaff(ctx, employee, owned, {});
    ctx.answerStatus(0, QStringLiteral("Staff %1 %2.").arg(employee, adding ? u"added" : u"updated"));
}

// ---- consumers ---------------------------------------------------------------------------

const QByteArray kConsumerColumns =
    "cust_no, nric, cust_name, block_no, unit_no, street AS Street, building AS Building, city,"
    " country AS Country, post_code, phone AS home_phone, office_phone, mobile_phone, pager, fax, others,"
    " email, mail_name, mail_block, mail_unit, mail_street, mail_building, mail_city, mail_country,"
    " mail_post_code, district";

// crm_customer_master_get (consumer number)
void crm_customer_master_get(Context& ctx, const Args& args)
{
    // Several columns are renamed on the way out, for example phone to home_phone, so the names a
    // caller sees are not the table's. An unknown number answers no row and no error.
    ctx.answer(ctx.query("SELECT " + kConsumerColumns + " FROM crm_customer WHERE cust_no = ?1", {key(args, 0)}));
}

// crm_customer_master_update (consumer number, NRIC, name, block, unit, street, building,
// city, country, post code, home phone, office phone, mobile, pager, fax, others, e-mail,
// mailing name, block, unit, street, building, city, country, post code, district, user):
// a NULL number adds a consumer under a new number. Answers the status and `cust_no`.
void crm_customer_master_update(Context& ctx, const Args& args)
{
    // The refusal function captures this variable by reference, so it answers the number as it
    // stands at that moment: the one sent, or blank for a new consumer.
    QString custNo = key(args, 0);
    const QString name = key(args, 2);
    const QString nric = key(args, 1);
    auto refuse = [&](const QString& message) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("cust_no"), custNo}});
    };
    if (name.isEmpty())
        return refuse(QStringLiteral("Name cannot be blank"));
    // A number that was sent must exist. Consumers do not get numbers chosen by the user, unlike
    // warranties, where an unknown number creates a record.
    if (!custNo.isEmpty() && !anyRow(ctx, "SELECT 1 FROM crm_customer WHERE cust_no = ?1", {custNo}))
        return refuse(QStringLiteral("Consumer %1 does not exist.").arg(custNo));
    // Identity numbers are optional, but a filled one belongs to a single consumer. The consumer's
    // own row is left out of the search, so saving him again with the same number passes.
    if (!nric.isEmpty()) {
        const QVariant other = ctx.scalar("SELECT cust_no FROM crm_customer WHERE nric = ?1 AND cust_no <> ?2",
                                          {nric, custNo});
        if (!other.isNull())
            return refuse(QStringLiteral("NRIC / Passport No %1 belongs to consumer %2 already.")
                              .arg(nric, other.toString()));
    }
    // Needed twice, for the number series and for the row, so it is fetched once before either.
    const QString user = makerOf(ctx, args, 26);
    const bool adding = custNo.isEmpty();
    // The last step before the write: the refusals lie above, so a rejected form does not consume
    // a number.
    if (adding)
        custNo = nextNumber(ctx, QStringLiteral("CRMCUST"), QStringLiteral("C"), 6,
                            "SELECT 1 FROM crm_customer WHERE cust_no = ?1", user);
    // The order is the order of the arguments, shifted by one: entry 0, "nric", is argument 1, and
    // the last, "district", is argument 25, just before the user at 26. Inserting a column in the
    // middle moves the arguments after it and must be matched by the callers.
    static const char* const columns[] = {
        "nric", "cust_name", "block_no", "unit_no", "street", "building", "city", "country", "post_code",
        "phone", "office_phone", "mobile_phone", "pager", "fax", "others", "email", "mail_name", "mail_block",
        "mail_unit", "mail_street", "mail_building", "mail_city", "mail_country", "mail_post_code", "district"};
    // The row is written whole. A field sent blank is stored as NULL and replaces what was there,
    // so a caller must send back the values it wants to keep.
    Columns values{{QStringLiteral("cust_no"), custNo}};
    for (int i = 0; i < int(std::size(columns)); ++i)
        values.append({QString::fromLatin1(columns[i]), textOrNull(args, i + 1)});
    values.append({QStringLiteral("maker"), user});
    values.append({QStringLiteral("last_update"), ctx.now()});
    // One write serves both cases, as custNo now holds either the new number or one that is known
    // to exist.
    ctx.upsert(QStringLiteral("crm_customer"), {QStringLiteral("cust_no")}, values);
    answerSaved(ctx, QStringLiteral("Consumer"), custNo, adding, QStringLiteral("cust_no"));
}

// crm_customer_master_delete (consumer number, user): a consumer with warranties or
// service jobs stays; the warranties go first.
void crm_customer_master_delete(Context& ctx, const Args& args)
{
    const QString custNo = key(args, 0);
    if (!anyRow(ctx, "SELECT 1 FROM crm_customer WHERE cust_no = ?1", {custNo}))
        return ctx.answerStatus(-1, QStringLiteral("Consumer %1 does not exist.").arg(custNo));
    // Either kind of record still points to the consumer by number and would lose its owner. Both
    // cases share one message; the detail text tells the user which of them can be cleared away.
    if (anyRow(ctx, "SELECT 1 FROM crm_warranty WHERE cust_no = ?1", {custNo})
        || anyRow(ctx, "SELECT 1 FROM crm_job WHERE cust_no = ?1", {custNo}))
        return ctx.answerStatus(-1, QStringLiteral("Consumer %1 has warranties or service jobs.").arg(custNo),
                                QStringLiteral("Delete the warranties first; a consumer with service jobs stays."));
    // The demographic values belong to the consumer alone and are removed with him, before his own
    // row, so that no value is left without its consumer.
    ctx.remove(QStringLiteral("crm_customer_demography"), {QStringLiteral("cust_no")}, {custNo});
    ctx.remove(QStringLiteral("crm_customer"), {QStringLiteral("cust_no")}, {custNo});
    ctx.answerStatus(0, QStringLiteral("Consumer %1 deleted.").arg(custNo));
}

// crm_customer_demography_get (consumer number): every active demographic code with the
// consumer's value for it (empty for a new consumer).
void crm_customer_demography_get(Context& ctx, const Args& args)
{
    // The consumer number stands in the join condition and not in WHERE. In WHERE it would drop
    // the codes he has no value for, and the screen would lose the empty lines it offers for
    // input. For an unknown or new consumer the list is therefore complete, with NULL values.
    ctx.answer(ctx.query("SELECT p.param_code AS Code, d.demo_value AS value FROM parameter p"
                         " LEFT JOIN crm_customer_demography d ON d.demo_code = p.param_code AND d.cust_no = ?1"
                         " WHERE p.param_group = 'DEMOGRAPHY' AND p.status = 'ACTIVE'"
                         " ORDER BY p.sort_seq, p.param_code",
                         {key(args, 0)}));
}

// crm_customer_demography_update (consumer number, code, value, user)
void crm_customer_demography_update(Context& ctx, const Args& args)
{
    // Saves one value per call; a form with four codes takes four calls. The consumer must be
    // stored already, so a new one is saved first to obtain his number.
    const QString custNo = key(args, 0);
    const QString code = key(args, 1);
    if (!anyRow(ctx, "SELECT 1 FROM crm_customer WHERE cust_no = ?1", {custNo}))
        return ctx.answerStatus(-1, QStringLiteral("Consumer %1 does not exist.").arg(custNo));
    if (!anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'DEMOGRAPHY' AND param_code = ?1", {code}))
        return ctx.answerStatus(-1, QStringLiteral("%1 is not a demographic code.").arg(code));
    // A blank value is stored as NULL and the row stays. crm_customer_demography_get shows that
    // the same way as a missing row.
    ctx.upsert(QStringLiteral("crm_customer_demography"), {QStringLiteral("cust_no"), QStringLiteral("demo_code")},
               {{QStringLiteral("cust_no"), custNo}, {QStringLiteral("demo_code"), code},
                {QStringLiteral("demo_value"), textOrNull(args, 2)}, {QStringLiteral("maker"), makerOf(ctx, args, 3)},
                {QStringLiteral("last_update"), ctx.now()}});
    // Success without a text, unlike the other saves in this section.
    ctx.answerStatus(0);
}

// ---- warranties --------------------------------------------------------------------------

// The list form's columns, in the order the warranty lists show them.
const QByteArray kWarrantyListColumns =
    "w.warranty_no, w.application_no, b.attribute_value AS Brand, w.item_no, w.purchase_date,"
    " w.service_expiry, w.parts_expiry, w.key_expiry, w.color, w.serial_no AS Serial_No, w.imei_no,"
    " w.batch_no AS Batch_No, w.dealer AS Dealer, w.installer, w.purpose";

// Shared by both queries of the warranty list, which depend on the aliases w, b and p. The joins
// are outer joins, so a warranty whose product has no brand, or is no longer in the product table,
// is still listed with NULL in those columns.
const QByteArray kWarrantyFrom =
    " FROM crm_warranty w"
    " LEFT JOIN crm_product_attribute b ON b.client = w.client AND b.item = w.item_no AND b.attribute_name = 'brand'"
    " LEFT JOIN product p ON p.client = w.client AND p.item = w.item_no";

// crm_warranty_customer_get (grid key, client, consumer number [, warranty number]): the
// consumer's warranties with the client (of every client for none), in the list's
// columns; with a warranty number that warranty with its extension as well.
void crm_warranty_customer_get(Context& ctx, const Args& args)
{
    // Argument 0, the grid key, is not read. The warranty number comes last, so that the list
    // query can leave it out.
    const QVariantList binds{keyOrNull(args, 1), key(args, 2), keyOrNull(args, 3)};
    // Without a warranty number the list form is answered. It binds just two values because its
    // SQL has no ?3.
    if (args.isNull(3) || key(args, 3).isEmpty()) {
        ctx.answer(ctx.query("SELECT " + kWarrantyListColumns + kWarrantyFrom
                                 + " WHERE (?1 IS NULL OR w.client = ?1) AND w.cust_no = ?2"
                                   " ORDER BY w.purchase_date DESC, w.warranty_no",
                             {binds.value(0), binds.value(1)}));
        return;
    }
    // The list's columns come first and the extra ones behind them, so a caller that reads by
    // position finds the first fifteen in the same places in both forms. The consumer must match
    // here too: a warranty of someone else answers no row.
    ctx.answer(ctx.query("SELECT " + kWarrantyListColumns
                             + ", w.client, p.product_group, p.description AS Description, w.warranty_ext_ref,"
                               " w.warranty_ext_period, w.service_expiry_ext, w.parts_expiry_ext, w.key_expiry_ext"
                             + kWarrantyFrom
                             + " WHERE (?1 IS NULL OR w.client = ?1) AND w.cust_no = ?2 AND w.warranty_no = ?3",
                         binds));
}

// crm_warranty_update (client, consumer number, warranty number, document reference,
// item, purchase date, colour, serial, IMEI, batch, dealer, installer, purpose, user): a
// NULL warranty number adds a warranty under a new number. Answers the status and
// `warranty_no`.
void crm_warranty_update(Context& ctx, const Args& args)
{
    // The checks follow the chain of owners: client, consumer, item of that client, then the
    // warranty itself. Refusals answer the warranty number as it was sent.
    const QString client = key(args, 0);
    const QString custNo = key(args, 1);
    QString warrantyNo = key(args, 2);
    const QString item = key(args, 4);
    auto refuse = [&](const QString& message, const QString& detail = QString()) {
        ctx.answerStatus(-1, message, detail, {{QStringLiteral("warranty_no"), warrantyNo}});
    };
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuse(client.isEmpty() ? QStringLiteral("Please specify client code")
                                       : QStringLiteral("Client %1 does not exist.").arg(client));
    if (!anyRow(ctx, "SELECT 1 FROM crm_customer WHERE cust_no = ?1", {custNo}))
        return refuse(QStringLiteral("Please save the consumer before his warranties."));
    // A blank item gets its own message, as the product test below would otherwise name an empty
    // item.
    if (item.isEmpty())
        return refuse(QStringLiteral("Please specify the item."));
    if (!anyRow(ctx, "SELECT 1 FROM product WHERE client = ?1 AND item = ?2", {client, item}))
        return refuse(QStringLiteral("Item %1 is not a product of client %2.").arg(item, client));
    // The date is read before a number is drawn, so a malformed one ends the call while the series
    // is still untouched.
    const QVariant purchased = dateOrNull(ctx, args, 5, QStringLiteral("The purchase date"));
    const QString user = makerOf(ctx, args, 13);
    bool adding = warrantyNo.isEmpty();
    if (adding) {
        // The test for a taken number looks at warranty numbers of all clients, although the
        // table's key includes the client. A generated number is therefore not one that another
        // client already has.
        warrantyNo = nextNumber(ctx, QStringLiteral("CRMWARRANTY"), QStringLiteral("W"), 8,
                                "SELECT 1 FROM crm_warranty WHERE warranty_no = ?1", user);
    } else {
        // A number typed by the user may be new or stored. No owner means that it is new for this
        // client, and the warranty is filed under it. An owner must be the consumer in the call,
        // compared without regard to case; otherwise a save could move a warranty from one
        // consumer to another.
        const QVariant owner = ctx.scalar("SELECT cust_no FROM crm_warranty WHERE client = ?1 AND warranty_no = ?2",
                                          {client, warrantyNo});
        if (!owner.isNull() && owner.toString().compare(custNo, Qt::CaseInsensitive) != 0)
            return refuse(QStringLiteral("Warranty %1 belongs to another consumer.").arg(warrantyNo));
        // Corrects the first guess: a number was sent, but nothing was stored under it, so the
        // answer must say added.
        adding = owner.isNull();
    }
    // The expiry dates and the extension are not among these columns; they are written by
    // crm_warranty_extension_update, which needs the row saved here first.
    ctx.upsert(QStringLiteral("crm_warranty"), {QStringLiteral("client"), QStringLiteral("warranty_no")},
               {{QStringLiteral("client"), client}, {QStringLiteral("warranty_no"), warrantyNo},
                {QStringLiteral("cust_no"), custNo}, {QStringLiteral("application_no"), textOrNull(args, 3)},
                {QStringLiteral("item_no"), item}, {QStringLiteral("purchase_date"), purchased},
                {QStringLiteral("color"), textOrNull(args, 6)}, {QStringLiteral("serial_no"), textOrNull(args, 7)},
                {QStringLiteral("imei_no"), textOrNull(args, 8)}, {QStringLiteral("batch_no"), textOrNull(args, 9)},
                {QStringLiteral("dealer"), textOrNull(args, 10)}, {QStringLiteral("installer"), textOrNull(args, 11)},
                {QStringLiteral("purpose"), textOrNull(args, 12)}, {QStringLiteral("maker"), user},
                {QStringLiteral("last_update"), ctx.now()}});
    answerSaved(ctx, QStringLiteral("Warranty"), warrantyNo, adding, QStringLiteral("warranty_no"));
}

// crm_warranty_extension_update (user, client, consumer number, warranty number,
// document reference, extension reference, period, labour, parts and key-component
// expiry, and the three extended expiry dates)
void crm_warranty_extension_update(Context& ctx, const Args& args)
{
    // The user is argument 0 in this procedure, so the positions are one higher than in
    // crm_warranty_update. The registration names the first argument as the actor to match.
    const QString client = key(args, 1);
    const QString custNo = key(args, 2);
    const QString warrantyNo = key(args, 3);
    // The consumer is part of the test, so a warranty number belonging to someone else is refused
    // in the same words as an unknown one. This also ensures that the write below meets an
    // existing row and does not create one.
    if (!anyRow(ctx, "SELECT 1 FROM crm_warranty WHERE client = ?1 AND warranty_no = ?2 AND cust_no = ?3",
                {client, warrantyNo, custNo}))
        return ctx.answerStatus(-1, QStringLiteral("Warranty %1 of this consumer and client does not exist.")
                                        .arg(warrantyNo),
                                QStringLiteral("Save the warranty first."));
    // Column and wording for the six dates, in the order of arguments 7 to 12: labour, parts and
    // key components, then the same three as extended. The labour expiry is stored under the name
    // service_expiry.
    static const char* const dates[][2] = {
        {"service_expiry", "The labour expiry"},          {"parts_expiry", "The parts expiry"},
        {"key_expiry", "The key components expiry"},      {"service_expiry_ext", "The extended labour expiry"},
        {"parts_expiry_ext", "The extended parts expiry"}, {"key_expiry_ext", "The extended key components expiry"}};
    // The document reference is written here as well as in crm_warranty_update, so both calls have
    // to carry the same value or the later one wins.
    Columns values{{QStringLiteral("client"), client},
                   {QStringLiteral("warranty_no"), warrantyNo},
                   {QStringLiteral("application_no"), textOrNull(args, 4)},
                   {QStringLiteral("warranty_ext_ref"), textOrNull(args, 5)},
                   {QStringLiteral("warranty_ext_period"), textOrNull(args, 6)}};
    // Entry i is read from argument 7 + i: i = 0 is the labour expiry at 7, i = 5 the extended key
    // components expiry at 12. A blank date clears its column. The dates are not compared with
    // each other or with the purchase date.
    for (int i = 0; i < 6; ++i)
        values.append({QString::fromLatin1(dates[i][0]),
                       dateOrNull(ctx, args, 7 + i, QString::fromLatin1(dates[i][1]))});
    values.append({QStringLiteral("maker"), makerOf(ctx, args, 0)});
    values.append({QStringLiteral("last_update"), ctx.now()});
    ctx.upsert(QStringLiteral("crm_warranty"), {QStringLiteral("client"), QStringLiteral("warranty_no")}, values);
    ctx.answerStatus(0, QStringLiteral("Warranty %1 dates saved.").arg(warrantyNo));
}

// crm_warranty_delete (client, consumer number, warranty number, user): a warranty with
// service jobs stays.
void crm_warranty_delete(Context& ctx, const Args& args)
{
    // Ordered as client, warranty, consumer, which is not the order of the arguments. The first
    // two form the table's key and are used again by the later statements.
    const QVariantList binds{key(args, 0), key(args, 2), key(args, 1)};
    if (!anyRow(ctx, "SELECT 1 FROM crm_warranty WHERE client = ?1 AND warranty_no = ?2 AND cust_no = ?3", binds))
        return ctx.answerStatus(-1, QStringLiteral("Please select the warranty to delete."));
    // A job in whatever status counts, closed and cancelled ones included, because the service
    // history is read by warranty number and would no longer lead anywhere.
    if (anyRow(ctx, "SELECT 1 FROM crm_job WHERE client = ?1 AND warranty_no = ?2", {binds[0], binds[1]}))
        return ctx.answerStatus(-1, QStringLiteral("Warranty %1 has service jobs and cannot be deleted.")
                                        .arg(binds[1].toString()));
    // The warranty's extension sits in the same row, so nothing else has to be removed with it.
    ctx.remove(QStringLiteral("crm_warranty"), {QStringLiteral("client"), QStringLiteral("warranty_no")},
               {binds[0], binds[1]});
    ctx.answerStatus(0, QStringLiteral("Warranty %1 deleted.").arg(binds[1].toString()));
}

// ---- service jobs ------------------------------------------------------------------------

const QByteArray kHistoryColumns =
    "job_no, job_status, appt_date, appt_time_slot, service_date, service_from, service_to, symptom,"
    " add_instruction, defect_code, repair_code, tech_assign_1, tech_assign_2, tech_repair_1, tech_repair_2,"
    " repeat_job, bill_status, date_billed, cancel_remark, job_closing_code, department, create_by,"
    " created_at AS create_date, maker, last_update AS Last_Update, defect_remark, repair_remark, job_type,"
    " warranty_no, cust_no, client";

// crm_service_history_warranty_get (client, consumer number, warranty number [, job
// number]): the warranty's service jobs, the latest first; with a job number that job.
void crm_service_history_warranty_get(Context& ctx, const Args& args)
{
    // The client and the job number are optional filters, switched off by NULL; consumer and
    // warranty are required. New jobs come first, and the job number decides between jobs created
    // at the same moment.
    ctx.answer(ctx.query("SELECT " + kHistoryColumns + " FROM crm_job"
                         " WHERE (?1 IS NULL OR client = ?1) AND cust_no = ?2 AND warranty_no = ?3"
                         " AND (?4 IS NULL OR job_no = ?4)"
                         " ORDER BY created_at DESC, job_no DESC",
                         {keyOrNull(args, 0), key(args, 1), key(args, 2), keyOrNull(args, 3)}));
}

// A service time "HH:MM"; anything else is refused by name.
QVariant timeOrNull(Context& ctx, const Args& args, int i, const QString& what)
{
    // Blank is allowed and gives a null, as a job is entered before it is carried out.
    const QString text = key(args, i);
    if (text.isEmpty())
        return QVariant();
    // Two digits are required on both sides: "09:30" and "23:59" pass, "9:30" and "24:00" do not.
    // With fixed width the stored texts also sort in the order of time.
    static const QRegularExpression hhmm(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    // Raised as an error, not answered as a status, so the caller does not have to tell a bad time
    // from a blank one. The name passed in shows the user which of the two fields is meant.
    if (!hhmm.match(text).hasMatch())
        ctx.raise(QStringLiteral("%1 must be a time of day as HH:MM.").arg(what), 241);
    // The time is handed on as text, in the form it was checked in.
    return text;
}

// crm_service_history_update (client, consumer number, warranty number, job number, job
// type, repeat job, symptoms, additional instructions, observation code and details,
// repair code and details, department, appointment date and time slot, service date,
// time from, time to, closing code, status, the two assigned and the two repair
// technicians, district, (unused), user): adds a job under a new number when the job
// number is NULL, else amends the job. Answers the status, `job_no` and `job_status`.
void crm_service_history_update(Context& ctx, const Args& args)
{
    // The job passes through three stages: checks against what is stored, then checks against the
    // status that is asked for, then number and write. Nothing is changed in the first two, so a
    // refusal leaves the job and the number series alone.
    const QString client = key(args, 0);
    const QString custNo = key(args, 1);
    const QString warrantyNo = key(args, 2);
    QString jobNo = key(args, 3);
    QString status = key(args, 19).toUpper();
    const QString closingCode = key(args, 18);
    // Declared outside the condition because the refusal function captures it by reference. It
    // stays null for a new job and for a job number that is not found; the test further down tells
    // the two apart by the job number.
    QVariant storedStatus;
    if (!jobNo.isEmpty())
        storedStatus = ctx.scalar("SELECT job_status FROM crm_job WHERE client = ?1 AND job_no = ?2", {client, jobNo});
    // A refusal answers the status the job really has, so the screen can go back to it after a
    // failed close. For a new job there is none, and the status sent is returned.
    auto refuse = [&](const QString& message) {
        ctx.answerStatus(-1, message, QString(),
                         {{QStringLiteral("job_no"), jobNo},
                          {QStringLiteral("job_status"), storedStatus.isNull() ? QVariant(key(args, 19)) : storedStatus}});
    };
    // The three values are tested together: it is not enough that the warranty exists, it must
    // belong to this consumer and this client.
    if (!anyRow(ctx, "SELECT 1 FROM crm_warranty WHERE client = ?1 AND cust_no = ?2 AND warranty_no = ?3",
                {client, custNo, warrantyNo}))
        return refuse(QStringLiteral("Warranty %1 is not a warranty of consumer %2 with client %3.")
                          .arg(warrantyNo, custNo, client));
    // A job number that was sent has to exist; new jobs get theirs from the series.
    if (!jobNo.isEmpty() && storedStatus.isNull())
        return refuse(QStringLiteral("Job %1 does not exist.").arg(jobNo));
    // The stored status decides, not the one in the call, so a closed job cannot be reopened by
    // sending another status. A cancelled job is not stopped here and can still be amended.
    if (storedStatus.toString().compare(QLatin1String("CLOSED"), Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("Job %1 is closed and cannot be changed.").arg(jobNo));
    // Department, time slot and date are what the slot calendar and the board read, so a job
    // without one of them could not be shown there.
    if (key(args, 12).isEmpty())
        return refuse(QStringLiteral("Please specify department"));
    if (key(args, 14).isEmpty())
        return refuse(QStringLiteral("Please specify appointment time slot"));
    const QVariant apptDate = dateOrNull(ctx, args, 13, QStringLiteral("The appointment date"));
    if (apptDate.isNull())
        return refuse(QStringLiteral("Please specify appointment date"));
    // A blank service date or time passes at this point. Only closing the job makes the date
    // compulsory, and the times stay optional.
    const QVariant serviceDate = dateOrNull(ctx, args, 15, QStringLiteral("The service date"));
    const QVariant from = timeOrNull(ctx, args, 16, QStringLiteral("The service time from"));
    const QVariant to = timeOrNull(ctx, args, 17, QStringLiteral("The service time to"));
    // Set after the checks above, whose refusal answers the status as it was sent.
    if (status.isEmpty())
        status = QStringLiteral("DATA ENTRY");
    // Both ways of ending a job need a closing code. Closing also needs proof of the work: the
    // observation code, the repair code, the service date and the first repair technician.
    // Cancelling does not, as no visit need have taken place.
    if (status == QLatin1String("CLOSED") || status == QLatin1String("CANCELLED")) {
        if (closingCode.isEmpty())
            return refuse(QStringLiteral("Please assign Job Closing Code"));
        if (status == QLatin1String("CLOSED")) {
            if (key(args, 8).isEmpty())
                return refuse(QStringLiteral("Please specify Pre-Repair Observation Code"));
            if (key(args, 10).isEmpty())
                return refuse(QStringLiteral("Please specify Repair Action Code"));
            if (serviceDate.isNull())
                return refuse(QStringLiteral("Please specify service date"));
            // Argument 22 is the first repair technician; a second one alone is not enough to
            // close.
            if (employeeCode(key(args, 22)).isEmpty())
                return refuse(QStringLiteral("Please specify Repair Technician"));
        }
    }
    // Arguments 20 to 23 are the two assigned and the two repair technicians. The master holds the
    // bare code, so the item text "T001" with its TAB is trimmed to "T001" for the lookup. Blanks
    // are skipped, and neither status nor department of the employee matters here.
    for (int i = 20; i <= 23; ++i) {
        const QString code = employeeCode(args.text(i));
        if (!code.isEmpty() && !anyRow(ctx, "SELECT 1 FROM employee WHERE employee_code = ?1", {code}))
            return refuse(QStringLiteral("Technician %1 is not in the employee master.").arg(code));
    }

    // Taken from argument 26; argument 25 is passed by the screens but not read.
    const QString user = makerOf(ctx, args, 26);
    const bool adding = jobNo.isEmpty();
    // After the last refusal, so that a rejected form uses up no job number. The series looks at
    // job numbers of all clients, though the table's key includes the client.
    if (adding)
        jobNo = nextNumber(ctx, QStringLiteral("CRMJOB"), QStringLiteral("J"), 6,
                           "SELECT 1 FROM crm_job WHERE job_no = ?1", user);
    // Technicians keep their item text whole (see the top of the file): args.text, not key.
    auto technician = [&](int i) -> QVariant {
        // The text goes to the table as received, TAB included. Trimming serves only to decide
        // whether there is a technician at all: a lone TAB is stored as NULL.
        const QString text = args.text(i);
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    };
    // The columns that both a new and an amended job write. Blank fields become NULL and replace
    // earlier values, so an amendment has to send the job whole.
    Columns values{{QStringLiteral("client"), client},
                   {QStringLiteral("job_no"), jobNo},
                   {QStringLiteral("cust_no"), custNo},
                   {QStringLiteral("warranty_no"), warrantyNo},
                   {QStringLiteral("job_type"), textOrNull(args, 4)},
                   {QStringLiteral("repeat_job"), args.flag(5) ? QStringLiteral("Y") : QStringLiteral("N")},
                   {QStringLiteral("symptom"), textOrNull(args, 6)},
                   {QStringLiteral("add_instruction"), textOrNull(args, 7)},
                   {QStringLiteral("defect_code"), textOrNull(args, 8)},
                   {QStringLiteral("defect_remark"), textOrNull(args, 9)},
                   {QStringLiteral("repair_code"), textOrNull(args, 10)},
                   {QStringLiteral("repair_remark"), textOrNull(args, 11)},
                   {QStringLiteral("department"), key(args, 12)},
                   {QStringLiteral("appt_date"), apptDate},
                   {QStringLiteral("appt_time_slot"), key(args, 14)},
                   {QStringLiteral("service_date"), serviceDate},
                   {QStringLiteral("service_from"), from},
                   {QStringLiteral("service_to"), to},
                   {QStringLiteral("job_closing_code"), closingCode.isEmpty() ? QVariant() : QVariant(closingCode)},
                   {QStringLiteral("job_status"), status},
                   {QStringLiteral("tech_assign_1"), technician(20)},
                   {QStringLiteral("tech_assign_2"), technician(21)},
                   {QStringLiteral("tech_repair_1"), technician(22)},
                   {QStringLiteral("tech_repair_2"), technician(23)},
                   {QStringLiteral("district"), textOrNull(args, 24)},
                   {QStringLiteral("maker"), user},
                   {QStringLiteral("last_update"), ctx.now()}};
    // Item, creation time and creator belong to the moment the job is booked. An amendment leaves
    // them out, so it does not overwrite who created the job. The item is copied from the warranty
    // here, and later changes of the warranty are not carried over by this procedure.
    if (adding) {
        values.append({QStringLiteral("item_no"),
                       ctx.scalar("SELECT item_no FROM crm_warranty WHERE client = ?1 AND warranty_no = ?2",
                                  {client, warrantyNo})});
        values.append({QStringLiteral("created_at"), ctx.now()});
        values.append({QStringLiteral("create_by"), user});
    }
    // One write for both cases; jobNo is by now either the new number or one that was found.
    ctx.upsert(QStringLiteral("crm_job"), {QStringLiteral("client"), QStringLiteral("job_no")}, values);
    // The status outranks the kind of save: a job that is entered and closed in one call is
    // reported as closed and not as created.
    QString message = adding ? QStringLiteral("Job %1 created.") : QStringLiteral("Job %1 updated.");
    if (status == QLatin1String("CLOSED"))
        message = QStringLiteral("Job %1 closed.");
    else if (status == QLatin1String("CANCELLED"))
        message = QStringLiteral("Job %1 cancelled.");
    // The status goes back in the form it was stored, upper case and with the default filled in,
    // so the screen can show it without reading the job again.
    ctx.answerStatus(0, message.arg(jobNo), QString(),
                     {{QStringLiteral("job_no"), jobNo}, {QStringLiteral("job_status"), status}});
}

// ---- parts used on a job -----------------------------------------------------------------

// crm_service_parts_get (client, job number)
void crm_service_parts_get(Context& ctx, const Args& args)
{
    // The first twelve columns are those of the parts grids set up below; warehouse and location
    // follow after them. No lines, and an unknown job, both answer an empty table.
    ctx.answer(ctx.query("SELECT line_no AS Line_No, item_no, qty AS Qty, unit_price, line_amount, discount_rate,"
                         " discount_amount, gst_rate, gst_amount, net_amount, maker, last_update AS Last_Update,"
                         " warehouse, location FROM crm_job_part WHERE client = ?1 AND job_no = ?2 ORDER BY line_no",
                         {key(args, 0), key(args, 1)}));
}

// crm_service_parts_update (client, consumer number, job number, line number, code,
// quantity, unit price, amount, GST rate, GST amount, discount rate, discount amount,
// net amount, warehouse, location, user): a blank line number adds a line after the
// last; an existing line number replaces that line. A closed or cancelled job's parts
// stay as they are.
void crm_service_parts_update(Context& ctx, const Args& args)
{
    // Argument 1, the consumer, is optional: if it is sent, the job must be his, and if it is
    // blank, client and job number are enough.
    const QString client = key(args, 0);
    const QString jobNo = key(args, 2);
    // The job's row stays locked until the call ends: its status cannot change under the
    // new line, and two workstations adding lines never take the same number.
    const QVariant jobStatus = ctx.scalar("SELECT job_status FROM crm_job WHERE client = ?1 AND job_no = ?2"
                                          " AND (?3 IS NULL OR cust_no = ?3)"
                                              + ctx.forUpdate(),
                                          {client, jobNo, keyOrNull(args, 1)});
    if (jobStatus.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Job %1 of this client and consumer does not exist.").arg(jobNo));
    // Upper case for the comparison; the message turns it back to lower case so that it reads as
    // part of the sentence.
    const QString status = jobStatus.toString().toUpper();
    if (status == QLatin1String("CLOSED") || status == QLatin1String("CANCELLED"))
        return ctx.answerStatus(-1, QStringLiteral("Job %1 is %2; its parts cannot be changed.")
                                        .arg(jobNo, status.toLower()));
    const QString lineText = key(args, 3);
    // 0 stands for no line number given. It cannot be confused with input, because a typed 0 is
    // refused below.
    qint64 line = 0;
    if (!lineText.isEmpty()) {
        bool ok = false;
        // The text must be a plain whole number: "2" is accepted, while "2.0", "two" and "-1" are
        // refused. Without the ok flag a misread text would arrive as 0 and quietly add a line.
        line = lineText.toLongLong(&ok);
        if (!ok || line <= 0)
            return ctx.answerStatus(-1, QStringLiteral("Line # must be a whole number above 0."));
    }
    if (key(args, 4).isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the service or part code."));
    // A blank quantity is refused along with 0 and negative ones; a fraction such as 1.5 is
    // allowed.
    const QVariant qty = numberOrNull(ctx, args, 5, QStringLiteral("The quantity"));
    if (qty.isNull() || qty.toDouble() <= 0)
        return ctx.answerStatus(-1, QStringLiteral("Please specify a quantity above 0."));
    // A blank price converts to 0 in the test and so passes, and is then stored as NULL, not as 0.
    const QVariant price = numberOrNull(ctx, args, 6, QStringLiteral("The unit price"));
    if (price.toDouble() < 0)
        return ctx.answerStatus(-1, QStringLiteral("The unit price cannot be negative."));
    const bool adding = line == 0
                        || !anyRow(ctx, "SELECT 1 FROM crm_job_part WHERE client = ?1 AND job_no = ?2 AND line_no = ?3",
                                   {client, jobNo, line});
    // The number after the highest one, or 1 for a job without lines. The lock on the job's row
    // taken above keeps two calls from reading the same maximum.
    if (line == 0)
        line = ctx.scalar("SELECT COALESCE(MAX(line_no), 0) + 1 FROM crm_job_part WHERE client = ?1 AND job_no = ?2",
                          {client, jobNo}).toLongLong();
    // The amounts are stored as the screen sends them; the server does not work them out again
    // from quantity, price and rates. They are read while the column list is being built, which is
    // before the write, so a value that is not a number ends the call with the line unchanged.
    ctx.upsert(QStringLiteral("crm_job_part"),
               {QStringLiteral("client"), QStringLiteral("job_no"), QStringLiteral("line_no")},
               {{QStringLiteral("client"), client}, {QStringLiteral("job_no"), jobNo}, {QStringLiteral("line_no"), line},
                {QStringLiteral("item_no"), key(args, 4)}, {QStringLiteral("qty"), qty},
                {QStringLiteral("unit_price"), price},
                {QStringLiteral("line_amount"), numberOrNull(ctx, args, 7, QStringLiteral("The amount"))},
                {QStringLiteral("gst_rate"), numberOrNull(ctx, args, 8, QStringLiteral("The GST rate"))},
                {QStringLiteral("gst_amount"), numberOrNull(ctx, args, 9, QStringLiteral("The GST amount"))},
                {QStringLiteral("discount_rate"), numberOrNull(ctx, args, 10, QStringLiteral("The discount rate"))},
                {QStringLiteral("discount_amount"), numberOrNull(ctx, args, 11, QStringLiteral("The discount amount"))},
                {QStringLiteral("net_amount"), numberOrNull(ctx, args, 12, QStringLiteral("The net amount"))},
                {QStringLiteral("warehouse"), textOrNull(args, 13)}, {QStringLiteral("location"), textOrNull(args, 14)},
                {QStringLiteral("maker"), makerOf(ctx, args, 15)}, {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, (adding ? QStringLiteral("Line %1 added.") : QStringLiteral("Line %1 updated.")).arg(line));
}

// ---- complaints ----------------------------------------------------------------------------

const QString kComplaintCode = QStringLiteral("COMPLAINT");
// The two code types of complaint_code. They are compared as exact text, so a type from a call is
// put in upper case before it is tested.
const QString kResolutionCode = QStringLiteral("RESOLUTION");
// The position carries meaning: 0 is the default for a blank status and needs no code, 2 is the
// closed state. A new status in between would shift these, and the tests in update_complaint would
// have to follow.
const QStringList kComplaintStatuses = {QStringLiteral("DATA ENTRY"), QStringLiteral("WAITING"),
                                        QStringLiteral("CLOSED")};

// A blank client fails without a query; callers word that case separately.
bool isClient(Context& ctx, const QString& client)
{
    return !client.isEmpty() && anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client});
}

// Codes belong to a client, so the same code set up for another client does not count. Type and
// code are compared as given, without a change of case.
bool isComplaintCode(Context& ctx, const QString& client, const QString& type, const QString& code)
{
    return anyRow(ctx, "SELECT 1 FROM complaint_code WHERE client = ?1 AND code_type = ?2 AND code = ?3",
                  {client, type, code});
}

// Keyed by the names of the answered columns, not of the table's: last_update goes out as
// Last_Update and has to be listed so. Both forms of get_complaint use it, as they share their
// columns.
const ColumnKinds kComplaintKinds = {{QStringLiteral("complaint_date"), ValueKind::Date},
                                     {QStringLiteral("Last_Update"), ValueKind::DateTime}};

// get_complaint (client, reference, status): with a reference that complaint of the
// client; without, the client's complaints in the status ("ALL" or NULL: every status),
// the latest first.
void get_complaint(Context& ctx, const Args& args)
{
    // Ends inside the WHERE clause, after the client, so both forms can append their own condition
    // with AND.
    static const QByteArray columns =
        "SELECT complaint_date, reference AS Reference, status AS Status, complaint_code, complaint_detail,"
        " resolution_code, resolution_detail, complaint_name, doc_type, last_update AS Last_Update, maker"
        " FROM complaint WHERE client = ?1";
    // With a reference the status argument is ignored, so a complaint is found in whatever state
    // it is.
    const QString reference = key(args, 1);
    if (!reference.isEmpty()) {
        ctx.answer(ctx.query(columns + " AND reference = ?2", {key(args, 0), reference}, kComplaintKinds));
        return;
    }
    // NULL turns the status filter off. The word ALL means the same and is translated here, since
    // no complaint carries it as a status.
    QVariant status = keyOrNull(args, 2);
    if (isWord(args, 2, "ALL"))
        status = QVariant();
    ctx.answer(ctx.query(columns + " AND (?2 IS NULL OR status = ?2) ORDER BY complaint_date DESC, reference DESC",
                         {key(args, 0), status}, kComplaintKinds));
}

// The next reference of the client's complaints, drawn under the lock of the client's
// counter row; numbers a user typed for himself are passed over.
QString nextComplaintReference(Context& ctx, const QString& client)
{
    // Makes sure that there is a row to lock. For a client's first complaint it creates the
    // counter at 0; later calls change nothing. Locking without it would have no row to hold, and
    // two first complaints could draw the same number.
    ctx.exec("INSERT INTO complaint_counter (client, last_number) VALUES (?1, 0) ON CONFLICT (client) DO NOTHING",
             {client});
    // From here on a second call for the same client waits until this one has ended; other clients
    // have rows of their own and are not held up.
    qint64 next = ctx.query("SELECT last_number FROM complaint_counter WHERE client = ?1" + ctx.forUpdate(), {client})
                      .rows.value(0)
                      .value(0)
                      .toLongLong();
    QString reference;
    do {
        // The counter is raised first and then padded with zeros to six digits: 3 gives CP000004.
        // If a user has typed CP000004 for himself, the loop goes on to CP000005. Beyond six
        // digits the text simply grows longer.
        reference = QStringLiteral("CP%1").arg(++next, 6, 10, QLatin1Char('0'));
    } while (anyRow(ctx, "SELECT 1 FROM complaint WHERE client = ?1 AND reference = ?2", {client, reference}));
    // Stores the number that was really used, including those passed over, so the next call does
    // not test them again.
    ctx.exec("UPDATE complaint_counter SET last_number = ?2 WHERE client = ?1", {client, next});
    return reference;
}

// update_complaint (client, reference, status, date, contact, complaint code, details,
// resolution code, resolution details, document reference, user): a blank reference
// files a new complaint under the client's next reference. Released ("WAITING") needs a
// complaint code, closed a resolution code; codes must be the client's own. A closed
// complaint changes only for a session of level 50 or more (the screen's Amend). Answers
// the status row with `Reference` and `Status`.
void update_complaint(Context& ctx, const Args& args)
{
    // Refusals in the complaint procedures answer status 1, where the service procedures above
    // answer -1.
    const QString client = key(args, 0);
    QString reference = key(args, 1);
    // A blank status means that the complaint is still being recorded; another one is put in upper
    // case before it is compared with the list.
    const QString status = key(args, 2).isEmpty() ? kComplaintStatuses[0] : key(args, 2).toUpper();
    const QString complaintCode = key(args, 5);
    const QString resolutionCode = key(args, 7);
    // Reference and status are answered with every refusal too, so the screen keeps what it had
    // entered. Before a number is drawn, the reference of a new complaint is blank.
    auto refuse = [&](const QString& message) {
        ctx.answerStatus(1, message, QString(),
                         {{QStringLiteral("Reference"), reference}, {QStringLiteral("Status"), status}});
    };
    if (!isClient(ctx, client))
        return refuse(client.isEmpty() ? QStringLiteral("Invalid Client.")
                                       : QStringLiteral("Client %1 does not exist.").arg(client));
    if (!kComplaintStatuses.contains(status))
        return refuse(QStringLiteral("%1 is not a complaint status.").arg(status));
    if (reference.size() > 20)
        return refuse(QStringLiteral("Complaint reference is limited to 20 characters."));
    // Read ahead of the code checks; a blank date stays null and is replaced by today at the
    // write.
    const QVariant date = dateOrNull(ctx, args, 3, QStringLiteral("The complaint date"));
    // A code that is filled in must exist even while the complaint is being recorded, when it
    // could still be left blank.
    if (!complaintCode.isEmpty() && !isComplaintCode(ctx, client, kComplaintCode, complaintCode))
        return refuse(QStringLiteral("Complaint code %1 is not set up for client %2.").arg(complaintCode, client));
    if (!resolutionCode.isEmpty() && !isComplaintCode(ctx, client, kResolutionCode, resolutionCode))
        return refuse(QStringLiteral("Resolution code %1 is not set up for client %2.").arg(resolutionCode, client));
    // Covers both WAITING and CLOSED, so a complaint that is closed at once needs a complaint code
    // as well as the resolution code tested next. DATA ENTRY needs neither.
    if (status != kComplaintStatuses[0] && complaintCode.isEmpty())
        return refuse(QStringLiteral("Please specify the complaint code before releasing the complaint."));
    if (status == kComplaintStatuses[2] && resolutionCode.isEmpty())
        return refuse(QStringLiteral("Please specify the resolution code before closing the complaint."));

    // A first guess from the call; a reference that was typed but is not stored turns it back to
    // adding below.
    bool adding = reference.isEmpty();
    if (!adding) {
        // The row is locked while its status is examined, so that it cannot be closed by someone
        // else between this test and the write.
        const QVariantList stored =
            ctx.query("SELECT status FROM complaint WHERE client = ?1 AND reference = ?2" + ctx.forUpdate(),
                      {client, reference})
                .rows.value(0);
        // A reference chosen by the user that does not exist yet files a new complaint under it.
        // The series passes over such numbers later.
        adding = stored.isEmpty();
        // The stored status is tested, not the one sent, so a session below level 50 cannot reopen
        // a closed complaint by sending it as DATA ENTRY.
        if (!adding && stored.value(0).toString() == kComplaintStatuses[2] && ctx.session()
            && !ctx.session()->reaches(50))
            return refuse(QStringLiteral("Complaint %1 is closed - only a system administrator may amend it.")
                              .arg(reference));
    } else {
        // Drawn last, after the refusals, because the counter row stays locked from here on and a
        // rejected complaint should not use up a number.
        reference = nextComplaintReference(ctx, client);
    }
    // The complaint is written whole: blank fields replace stored ones with NULL, and a blank date
    // becomes today, also when an existing complaint is amended.
    ctx.upsert(QStringLiteral("complaint"), {QStringLiteral("client"), QStringLiteral("reference")},
               {{QStringLiteral("client"), client},
                {QStringLiteral("reference"), reference},
                {QStringLiteral("complaint_date"), date.isNull() ? QVariant(ctx.now().date()) : date},
                {QStringLiteral("status"), status},
                {QStringLiteral("complaint_name"), textOrNull(args, 4)},
                {QStringLiteral("complaint_code"), complaintCode.isEmpty() ? QVariant() : QVariant(complaintCode)},
                {QStringLiteral("complaint_detail"), textOrNull(args, 6)},
                {QStringLiteral("resolution_code"), resolutionCode.isEmpty() ? QVariant() : QVariant(resolutionCode)},
                {QStringLiteral("resolution_detail"), textOrNull(args, 8)},
                {QStringLiteral("doc_type"), textOrNull(args, 9)},
                {QStringLiteral("maker"), makerOf(ctx, args, 10)},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0,
                     (adding ? QStringLiteral("Complaint %1 added.") : QStringLiteral("Complaint %1 updated."))
                         .arg(reference),
                     QString(), {{QStringLiteral("Reference"), reference}, {QStringLiteral("Status"), status}});
}

// get_complaint_code (client, code type [, code]): the client's codes of the type in
// code order, or the one code.
void get_complaint_code(Context& ctx, const Args& args)
{
    // The code filter is switched off by NULL. The type is compared as sent, so the caller has to
    // pass it in upper case, as it is stored.
    ctx.answer(ctx.query("SELECT code AS Code, description AS Description, category_1, category_2, category_3,"
                         " last_update AS Last_Update, maker FROM complaint_code"
                         " WHERE client = ?1 AND code_type = ?2 AND (?3 IS NULL OR code = ?3) ORDER BY code",
                         {key(args, 0), key(args, 1), keyOrNull(args, 2)},
                         {{QStringLiteral("Last_Update"), ValueKind::DateTime}}));
}

// Checks shared by a code's save and delete; an empty text when they pass.
QString complaintCodeRefusal(Context& ctx, const QString& client, const QString& type, const QString& code)
{
    // Returns the text instead of answering, so the save can add checks of its own before it
    // decides. The type is tested before the code, as a code means nothing without it.
    if (!isClient(ctx, client))
        return client.isEmpty() ? QStringLiteral("Invalid Client.")
                                : QStringLiteral("Client %1 does not exist.").arg(client);
    if (type != kComplaintCode && type != kResolutionCode)
        return QStringLiteral("%1 is not a code type.").arg(type);
    if (code.isEmpty())
        return QStringLiteral("Invalid Code.");
    return QString();
}

// update_complaint_code (client, code type, code, description, category 1 to 3, user):
// adds or changes the code; categories are codes of "JOB_CODE" for complaint codes and of
// "REPAIR_CODE" for resolution codes.
void update_complaint_code(Context& ctx, const Args& args)
{
    // Type and code are put in upper case before the checks, so that the key is stored in one
    // spelling.
    const QString client = key(args, 0);
    const QString type = key(args, 1).toUpper();
    const QString code = key(args, 2).toUpper();
    // The checks form a chain in which the first message wins: each later one runs only while the
    // text is still empty.
    QString refusal = complaintCodeRefusal(ctx, client, type, code);
    if (refusal.isEmpty() && code.size() > 50)
        refusal = QStringLiteral("Code is limited to 50 characters.");
    if (refusal.isEmpty() && key(args, 3).isEmpty())
        refusal = QStringLiteral("Please specify the description of code %1.").arg(code);
    // Complaint codes are classed by JOB_CODE, resolution codes by REPAIR_CODE. For a type that
    // was refused the choice has no effect, since the loop below does not run once there is a
    // refusal.
    const char* group = type == kComplaintCode ? "JOB_CODE" : "REPAIR_CODE";
    // Arguments 4 to 6 are the three categories. Blank ones are skipped; they need not be filled
    // from the first on, and the same category may appear twice.
    for (int i = 4; refusal.isEmpty() && i <= 6; ++i)
        if (!key(args, i).isEmpty() && !isCode(ctx, group, key(args, i)))
            refusal = QStringLiteral("%1 is not a %2 category.").arg(key(args, i), QString::fromLatin1(group));
    if (!refusal.isEmpty())
        return ctx.answerStatus(1, refusal);
    // The upsert itself reports whether the row was new, so no query is needed beforehand to word
    // the answer.
    const bool adding = ctx.upsert(
        QStringLiteral("complaint_code"),
        {QStringLiteral("client"), QStringLiteral("code_type"), QStringLiteral("code")},
        {{QStringLiteral("client"), client}, {QStringLiteral("code_type"), type}, {QStringLiteral("code"), code},
         {QStringLiteral("description"), key(args, 3)}, {QStringLiteral("category_1"), textOrNull(args, 4)},
         {QStringLiteral("category_2"), textOrNull(args, 5)}, {QStringLiteral("category_3"), textOrNull(args, 6)},
         {QStringLiteral("maker"), makerOf(ctx, args, 7)}, {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, (adding ? QStringLiteral("Code %1 added.") : QStringLiteral("Code %1 updated.")).arg(code));
}

// delete_complaint_code (client, code type, code): refused while a complaint of the
// client is filed or resolved under it.
void delete_complaint_code(Context& ctx, const Args& args)
{
    // The delete runs the same checks of client, type and blank code as the save, then asks
    // whether the code exists and whether it is in use.
    const QString client = key(args, 0);
    const QString type = key(args, 1).toUpper();
    const QString code = key(args, 2);
    const QString refusal = complaintCodeRefusal(ctx, client, type, code);
    if (!refusal.isEmpty())
        return ctx.answerStatus(1, refusal);
    // Proves that the code exists and locks it while the complaints are searched.
    if (ctx.query("SELECT code FROM complaint_code WHERE client = ?1 AND code_type = ?2 AND code = ?3"
                      + ctx.forUpdate(),
                  {client, type, code})
            .rows.isEmpty())
        return ctx.answerStatus(1, QStringLiteral("Code %1 not found.").arg(code));
    // The type decides which column of the complaint can hold the code. Complaints in every status
    // count, closed ones included, because they show the code for as long as they are kept. The
    // lowest reference is named in the message, so the user knows where to look.
    const QVariant user =
        ctx.scalar(type == kComplaintCode
                       ? "SELECT reference FROM complaint WHERE client = ?1 AND complaint_code = ?2 ORDER BY reference"
                       : "SELECT reference FROM complaint WHERE client = ?1 AND resolution_code = ?2 ORDER BY reference",
                   {client, code});
    if (!user.isNull())
        return ctx.answerStatus(
            1, QStringLiteral("Code %1 is in use by complaint %2 - deletion not allowed.").arg(code, user.toString()));
    // Reached with the row locked and no complaint using it.
    ctx.remove(QStringLiteral("complaint_code"),
               {QStringLiteral("client"), QStringLiteral("code_type"), QStringLiteral("code")}, {client, type, code});
    ctx.answerStatus(0, QStringLiteral("Code %1 deleted.").arg(code));
}

// ---- demo installation -------------------------------------------------------------------

void demoCustomerService(Context& ctx, const InstallationOptions&)
{
    // Taken once, so that the rows below carry the same time stamp and the dates derived from it
    // agree even if the installation runs past midnight.
    const QDateTime now = ctx.now();
    const QDate today = now.date();

    // The two service departments of the demo. The technicians, codes, times, slots and jobs below
    // refer to them by these texts, so a code changed here has to be changed there too.
    addParameters(ctx, QStringLiteral("DEPARTMENT"),
                  {{"AUDIOVISUAL", "Audio-visual service"}, {"APPLIANCE", "Home appliance service"}});
    // Raises the sort numbers of the two by 10, which moves them towards the end of a list ordered
    // by sort_seq and keeps their order between themselves.
    ctx.exec("UPDATE parameter SET sort_seq = 10 + sort_seq WHERE param_group = 'DEPARTMENT'"
             " AND param_code IN ('AUDIOVISUAL', 'APPLIANCE')");
    // Used below as the district of technicians, consumers and jobs; hrm_personnel_profile_update
    // accepts no district outside this group.
    addParameters(ctx, QStringLiteral("SERVICE DISTRICT"),
                  {{"CENTRAL", "Kuala Lumpur city centre"}, {"NORTH", "Kepong and Selayang"},
                   {"SOUTH", "Cheras and Puchong"}, {"EAST", "Ampang and Setapak"},
                   {"WEST", "Petaling Jaya and Damansara"}, {"PENANG", "Penang island"}});
    // Closing and cancelling a job both ask for a closing code. RPR is the one on the finished
    // demo job below.
    addParameters(ctx, QStringLiteral("JOB_CLOSE_CODE"),
                  {{"RPR", "Repaired"}, {"RPL", "Unit replaced"}, {"NFF", "No fault found"},
                   {"C/C", "Cancelled by consumer"}});
    addParameters(ctx, QStringLiteral("WARRANTY_EXT"),
                  {{"6 MONTHS", "Six months extension"}, {"12 MONTHS", "One year extension"},
                   {"24 MONTHS", "Two years extension"}, {"36 MONTHS", "Three years extension"}});
    // Each code of this group is at the same time the name of a group of its own, filled in the
    // next four calls with the values to choose from. A demographic code added here needs such a
    // group as well.
    addParameters(ctx, QStringLiteral("DEMOGRAPHY"),
                  {{"AGE GROUP", "Age group"}, {"INCOME GROUP", "Monthly household income"},
                   {"HOUSING TYPE", "Type of home"}, {"HOUSEHOLD SIZE", "People in the household"}});
    // These values are stored as text in crm_customer_demography, as the demo consumers below show
    // with "45-59" and "30-44".
    addParameters(ctx, QStringLiteral("AGE GROUP"), {{"18-29"}, {"30-44"}, {"45-59"}, {"60+"}});
    addParameters(ctx, QStringLiteral("INCOME GROUP"), {{"BELOW 3K"}, {"3K-6K"}, {"6K-10K"}, {"ABOVE 10K"}});
    addParameters(ctx, QStringLiteral("HOUSING TYPE"), {{"APARTMENT"}, {"CONDOMINIUM"}, {"TERRACE"}, {"BUNGALOW"}});
    addParameters(ctx, QStringLiteral("HOUSEHOLD SIZE"), {{"1"}, {"2"}, {"3-4"}, {"5+"}});

    // Streets may be there already from another step, so an existing name is left as it is.
    for (const char* street : {"Jalan Ampang", "Jalan Gasing", "Jalan Sultan Ismail", "Jalan Tun Razak"})
        ctx.exec("INSERT INTO tbl_street (street_name, country) VALUES (?1, 'MY')"
                 " ON CONFLICT (street_name) DO NOTHING",
                 {QString::fromLatin1(street)});

    // Technicians of the two service departments; one has left.
    addRows(ctx, "employee", {"employee_code", "employee_name", "department", "status", "maker", "last_update"},
            {{"T001", "Ahmad Faizal", "AUDIOVISUAL", "ACTIVE", "SYSTEM", now},
             {"T002", "Lee Chong Meng", "AUDIOVISUAL", "ACTIVE", "SYSTEM", now},
             {"T003", "Kumar Rajan", "AUDIOVISUAL", "ACTIVE", "SYSTEM", now},
             {"T004", "Tan Bee Lian", "AUDIOVISUAL", "RESIGNED", "SYSTEM", now},
             {"T011", "Nurul Huda", "APPLIANCE", "ACTIVE", "SYSTEM", now},
             {"T012", "Wong Mei Ling", "APPLIANCE", "ACTIVE", "SYSTEM", now}});

    // The service staff's own lists, and the technicians' addresses and districts.
    addParameters(ctx, QStringLiteral("JOB TITLE"),
                  {{"TECHNICIAN", "Service technician"}, {"SENIOR TECHNICIAN", "Senior service technician"},
                   {"SERVICE SUPERVISOR", "Service supervisor"}});
    // The two states used by the technicians above. employee_master_dept_get filters by this text,
    // which is how the one who has left stays out of a list of active staff.
    addParameters(ctx, QStringLiteral("STAFF STATUS"), {{"ACTIVE", "In service"}, {"RESIGNED", "Has left"}});
    // The categories given to the service codes below. crm_service_code_update accepts only these,
    // so a demo code with another category could not be saved again from the screen.
    addParameters(ctx, QStringLiteral("SERVICE CATEGORY"),
                  {{"GENERAL", "General"}, {"DISPLAY", "Display"}, {"AUDIO", "Audio"}, {"ELECTRICAL", "Electrical"},
                   {"MECHANICAL", "Mechanical"}, {"PARTS", "Parts replaced"}, {"LABOUR", "Labour only"}});
    // The details the first insert left out, kept in a table of named fields because eight plain
    // texts in a row are easily swapped.
    const struct {
        const char* code;
        const char* title;
        const char* district;
        const char* block;
        const char* street;
        const char* town;
        const char* postCode;
        const char* mobile;
    } technicians[] = {
        {"T001", "SENIOR TECHNICIAN", "EAST", "12", "Jalan Ampang", "Kuala Lumpur", "50450", "012-3301001"},
        {"T002", "TECHNICIAN", "WEST", "8", "Jalan Gasing", "Petaling Jaya", "46000", "012-3301002"},
        {"T003", "TECHNICIAN", "CENTRAL", "3", "Jalan Sultan Ismail", "Kuala Lumpur", "50250", "012-3301003"},
        {"T004", "TECHNICIAN", "NORTH", "27", "Jalan Tun Razak", "Kuala Lumpur", "50400", "012-3301004"},
        {"T011", "SENIOR TECHNICIAN", "SOUTH", "5", "Jalan Tun Razak", "Kuala Lumpur", "50400", "012-3301011"},
        {"T012", "TECHNICIAN", "PENANG", "41", "Jalan Ampang", "Kuala Lumpur", "50450", "012-3301012"}};
    // An UPDATE by employee code, so the rows must have been inserted before. The country is the
    // same for all and stands in the statement.
    for (const auto& t : technicians)
        ctx.exec("UPDATE employee SET job_title = ?2, district = ?3, block_no = ?4, street = ?5, town = ?6,"
                 " country = 'MY', post_code = ?7, phone_mobile = ?8 WHERE employee_code = ?1",
                 {QString::fromLatin1(t.code), QString::fromLatin1(t.title), QString::fromLatin1(t.district),
                  QString::fromLatin1(t.block), QString::fromLatin1(t.street), QString::fromLatin1(t.town),
                  QString::fromLatin1(t.postCode), QString::fromLatin1(t.mobile)});

    // The first row has a blank department and is offered in both departments; the others belong
    // to one. Each department has symptoms, defects and repairs of its own, so the three code
    // lists of a job can be tried for either.
    addRows(ctx, "crm_service_code", {"code_type", "department", "service_code", "description", "category"},
            {{"SYMPTOM", "", "NOPWR", "Does not power on", "GENERAL"},
             {"SYMPTOM", "AUDIOVISUAL", "NOPIC", "No picture", "DISPLAY"},
             {"SYMPTOM", "AUDIOVISUAL", "NOSND", "No sound", "AUDIO"},
             {"SYMPTOM", "AUDIOVISUAL", "LINES", "Lines across the screen", "DISPLAY"},
             {"DEFECT", "AUDIOVISUAL", "PSU", "Power supply board faulty", "ELECTRICAL"},
             {"DEFECT", "AUDIOVISUAL", "PANEL", "Display panel damaged", "DISPLAY"},
             {"DEFECT", "AUDIOVISUAL", "MAINB", "Main board faulty", "ELECTRICAL"},
             {"REPAIR", "AUDIOVISUAL", "RPSU", "Replaced power supply board", "PARTS"},
             {"REPAIR", "AUDIOVISUAL", "RMAIN", "Replaced main board", "PARTS"},
             {"REPAIR", "AUDIOVISUAL", "ADJ", "Adjusted settings", "LABOUR"},
             {"SYMPTOM", "APPLIANCE", "NOSPIN", "Blades do not spin", "MECHANICAL"},
             {"SYMPTOM", "APPLIANCE", "NOISE", "Noisy when running", "MECHANICAL"},
             {"DEFECT", "APPLIANCE", "MOTOR", "Motor worn out", "MECHANICAL"},
             {"DEFECT", "APPLIANCE", "SWITCH", "Speed switch faulty", "ELECTRICAL"},
             {"REPAIR", "APPLIANCE", "RMOTOR", "Replaced motor", "PARTS"},
             {"REPAIR", "APPLIANCE", "RSWITCH", "Replaced speed switch", "PARTS"}});

    // The demo jobs below repeat these texts exactly. openJobAt compares the text, so a job with a
    // slightly different one would not protect its time from being changed or deleted.
    addRows(ctx, "crm_appt_time", {"department", "appt_time_seq", "appt_time"},
            {{"AUDIOVISUAL", 1, "09:00 - 11:00"}, {"AUDIOVISUAL", 2, "11:00 - 13:00"},
             {"AUDIOVISUAL", 3, "14:00 - 16:00"}, {"AUDIOVISUAL", 4, "16:00 - 18:00"},
             {"APPLIANCE", 1, "09:00 - 12:00"}, {"APPLIANCE", 2, "13:00 - 17:00"}});
    // Four months of slots from the day of installation: weekdays, a short Saturday, no
    // Sunday.
    for (QDate day = today; day < today.addDays(120); day = day.addDays(1)) {
        // Qt counts Monday as 1 and Sunday as 7, in line with the Qt::Saturday and Qt::Sunday used
        // below.
        const int weekday = day.dayOfWeek();
        // The audio-visual department takes 6 jobs from Monday to Friday, 3 on Saturday and 0 on
        // Sunday; the appliance department on the next line takes 4, 2 and 0.
        const int av = weekday == Qt::Sunday ? 0 : weekday == Qt::Saturday ? 3 : 6;
        const int appliance = weekday == Qt::Sunday ? 0 : weekday == Qt::Saturday ? 2 : 4;
        // Sundays get a row with 0 rather than none. The calendar shows both alike, but the row is
        // there to be seen in the table.
        addRows(ctx, "crm_appt_slot", {"department", "slot_date", "daily_max", "maker", "last_update"},
                {{"AUDIOVISUAL", day, av, "SYSTEM", now}, {"APPLIANCE", day, appliance, "SYSTEM", now}});
    }

    // Two attributes per product: the department, which customer service reads for a job, and the
    // brand, which the warranty list joins by exactly this lower-case name.
    addRows(ctx, "crm_product_attribute", {"client", "item", "attribute_name", "attribute_value"},
            {{"ACME", "TV-55", "department", "AUDIOVISUAL"}, {"ACME", "TV-55", "brand", "Acme Vision"},
             {"ACME", "TV-43", "department", "AUDIOVISUAL"}, {"ACME", "TV-43", "brand", "Acme Vision"},
             {"ACME", "FAN-16", "department", "APPLIANCE"}, {"ACME", "FAN-16", "brand", "Acme Home"},
             {"DEMO", "ITEM006", "department", "APPLIANCE"}, {"DEMO", "ITEM006", "brand", "Demo Living"}});

    // The consumers of the look-up's demo get their city, district and demographics.
    ctx.exec("UPDATE crm_customer SET city = 'Kuala Lumpur', district = 'EAST' WHERE cust_no = 'C0001'");
    ctx.exec("UPDATE crm_customer SET city = 'Petaling Jaya', district = 'WEST' WHERE cust_no = 'C0002'");
    ctx.exec("UPDATE crm_customer SET city = 'George Town', district = 'PENANG' WHERE cust_no = 'C0003'");
    // One consumer with two values, one with a single value and one with none, so the screen's
    // list shows filled and empty lines.
    addRows(ctx, "crm_customer_demography", {"cust_no", "demo_code", "demo_value"},
            {{"C0001", "AGE GROUP", "45-59"}, {"C0001", "HOUSING TYPE", "CONDOMINIUM"},
             {"C0002", "AGE GROUP", "30-44"}});

    // The 15th of March of the previous year, so the purchase date moves with the installation. An
    // expiry of one year is still ahead in January and past by April, while the longer ones are
    // still running.
    const QDate bought(today.year() - 1, 3, 15);
    // The expiry dates are derived from each purchase date. The third warranty starts two months
    // later, and its 14, 26 and 62 months are those two plus one, two and five years, the same
    // terms as the first.
    addRows(ctx, "crm_warranty",
            {"client", "warranty_no", "cust_no", "application_no", "item_no", "purchase_date", "color", "serial_no",
             "dealer", "installer", "purpose", "service_expiry", "parts_expiry", "key_expiry", "maker", "last_update"},
            {{"ACME", "W-55-0001", "C0001", "APP-1001", "TV-55", bought, "BLACK", "TV55-0001234", "Harvey Electric",
              "Harvey Electric", "HOME", bought.addYears(1), bought.addYears(2), bought.addYears(5), "SYSTEM", now},
             {"ACME", "W-16-0003", "C0001", "APP-1002", "FAN-16", bought, "WHITE", QVariant(), "Senheng", QVariant(),
              "HOME", bought.addYears(1), bought.addYears(1), bought.addYears(2), "SYSTEM", now},
             {"ACME", "W-43-0007", "C0002", "APP-1003", "TV-43", bought.addMonths(2), "BLACK", "TV43-0007788",
              "Courts", "Courts", "OFFICE", bought.addMonths(14), bought.addMonths(26), bought.addMonths(62), "SYSTEM",
              now},
             {"DEMO", "W-06-0001", "C0003", "APP-2001", "ITEM006", bought, "RED", "KT-17-5566", "Harvey Electric",
              QVariant(), "HOME", bought.addYears(1), bought.addYears(1), bought.addYears(1), "SYSTEM", now}});
    // Links an existing demo job to its warranty; the service history is read by warranty number
    // and would not show it otherwise.
    ctx.exec("UPDATE crm_job SET warranty_no = 'W-06-0001' WHERE client = 'DEMO' AND job_no = 'J000301'");

    // The look-up's demo jobs get their appointments: two booked for tomorrow, one done.
    const QDate tomorrow = today.addDays(1);
    // The technician is stored as the screens send him, with the TAB behind the code; without it
    // the screens would not find him in their list again.
    ctx.exec("UPDATE crm_job SET department = 'AUDIOVISUAL', job_type = 'OUTDOOR', repeat_job = 'N',"
             " appt_date = ?1, appt_time_slot = '09:00 - 11:00', tech_assign_1 = ?2, symptom = 'No picture',"
             " district = 'EAST', create_by = 'SYSTEM', maker = 'SYSTEM', last_update = ?3"
             " WHERE client = 'ACME' AND job_no = 'J000101'",
             {tomorrow, QStringLiteral("T001\t"), now});
    // Same day and department as the job before, but another time and technician, so the board has
    // more than one cell filled.
    ctx.exec("UPDATE crm_job SET department = 'AUDIOVISUAL', job_type = 'INDOOR', repeat_job = 'N',"
             " appt_date = ?1, appt_time_slot = '14:00 - 16:00', tech_assign_1 = ?2, symptom = 'Lines on the screen',"
             " district = 'WEST', create_by = 'SYSTEM', maker = 'SYSTEM', last_update = ?3"
             " WHERE client = 'ACME' AND job_no = 'J000102'",
             {tomorrow, QStringLiteral("T002\t"), now});
    // Parameter 1 serves as both appointment and service date, and parameter 2 as both assigned
    // and repair technician. With observation code, repair code and closing code as well, the job
    // has what crm_service_history_update asks for before it closes one.
    ctx.exec("UPDATE crm_job SET department = 'APPLIANCE', job_type = 'OUTDOOR', repeat_job = 'N',"
             " appt_date = ?1, appt_time_slot = '09:00 - 12:00', tech_assign_1 = ?2, tech_repair_1 = ?2,"
             " symptom = 'Blades do not spin', defect_code = 'MOTOR', repair_code = 'RMOTOR', service_date = ?1,"
             " service_from = '10:00', service_to = '11:15', job_closing_code = 'RPR', district = 'EAST',"
             " create_by = 'SYSTEM', maker = 'SYSTEM', last_update = ?3 WHERE client = 'ACME' AND job_no = 'J000201'",
             {today.addDays(-20), QStringLiteral("T011\t"), now});
    // The demo client's job, booked for tomorrow; its department follows its product.
    ctx.exec("UPDATE crm_job SET job_type = 'INDOOR', repeat_job = 'N', appt_date = ?1,"
             " appt_time_slot = '09:00 - 12:00', tech_assign_1 = ?2, symptom = 'Does not power on',"
             " add_instruction = 'Consumer brings the unit to the service centre', district = 'CENTRAL',"
             " create_by = 'SYSTEM', maker = 'SYSTEM', last_update = ?3 WHERE client = 'DEMO' AND job_no = 'J000301'",
             {tomorrow, QStringLiteral("T011\t"), now});
    // The slot board's day: a third technician's job and one nobody is assigned to yet.
    addRows(ctx, "crm_job",
            {"client", "job_no", "cust_no", "job_status", "warranty_no", "item_no", "created_at", "department",
             "job_type", "repeat_job", "appt_date", "appt_time_slot", "tech_assign_1", "symptom", "district",
             "create_by", "maker", "last_update"},
            {{"ACME", "J000103", "C0002", "OPEN", "W-43-0007", "TV-43", now, "AUDIOVISUAL", "OUTDOOR", "N", tomorrow,
              "11:00 - 13:00", "T003\t", "No sound", "WEST", "SYSTEM", "SYSTEM", now},
             {"ACME", "J000104", "C0001", "OPEN", "W-55-0001", "TV-55", now, "AUDIOVISUAL", "OUTDOOR", "N", tomorrow,
              "16:00 - 18:00", QVariant(), "Remote control does not work", "EAST", "SYSTEM", "SYSTEM", now}});

    // Complaints: the statuses, the categories of complaint and resolution codes, ACME's
    // codes and a complaint of ACME in each status.
    addParameters(ctx, QStringLiteral("COMPLAINT STATUS"),
                  {{"DATA ENTRY", "Being recorded"}, {"WAITING", "Waiting for resolution"}, {"CLOSED", "Resolved"}});
    // The categories of complaint codes. update_complaint_code checks against this group for the
    // type COMPLAINT and against the next one for RESOLUTION.
    addParameters(ctx, QStringLiteral("JOB_CODE"),
                  {{"DELIVERY", "Delivery"}, {"SERVICE", "Service visit"}, {"PRODUCT", "Product quality"},
                   {"BILLING", "Billing"}});
    addParameters(ctx, QStringLiteral("REPAIR_CODE"),
                  {{"REVISIT", "Technician revisit"}, {"REPLACE", "Unit replaced"}, {"REFUND", "Refund or credit"},
                   {"ADVICE", "Advice given"}});
    // Three codes of each type. The categories used lie within the two groups above, so these
    // codes can be saved again from the screen unchanged.
    addRows(ctx, "complaint_code",
            {"client", "code_type", "code", "description", "category_1", "category_2", "category_3", "maker",
             "last_update"},
            {{"ACME", "COMPLAINT", "LATE", "Technician arrived late", "SERVICE", QVariant(), QVariant(), "SYSTEM", now},
             {"ACME", "COMPLAINT", "DAMAGED", "Goods delivered damaged", "DELIVERY", "PRODUCT", QVariant(), "SYSTEM",
              now},
             {"ACME", "COMPLAINT", "OVERCHARGED", "Charged more than quoted", "BILLING", QVariant(), QVariant(),
              "SYSTEM", now},
             {"ACME", "RESOLUTION", "APOLOGY", "Apology and revisit", "REVISIT", "ADVICE", QVariant(), "SYSTEM", now},
             {"ACME", "RESOLUTION", "REPLACED", "Goods replaced", "REPLACE", QVariant(), QVariant(), "SYSTEM", now},
             {"ACME", "RESOLUTION", "CREDIT", "Credit note issued", "REFUND", QVariant(), QVariant(), "SYSTEM", now}});
    // The three follow the rules of update_complaint: the closed one has both codes, the waiting
    // one a complaint code and no resolution, and the last is still being recorded.
    addRows(ctx, "complaint",
            {"client", "reference", "complaint_date", "status", "complaint_name", "doc_type", "complaint_code",
             "complaint_detail", "resolution_code", "resolution_detail", "maker", "last_update"},
            {{"ACME", "CP000001", today.addDays(-12), "CLOSED", "Tan Ah Kow", "J000201", "LATE",
              "Technician came two hours after the slot", "APOLOGY", "Apologised; the next visit was on time",
              "SYSTEM", now},
             {"ACME", "CP000002", today.addDays(-3), "WAITING", "Siti Aminah", "DO00000012", "DAMAGED",
              "Carton crushed, screen cracked", QVariant(), QVariant(), "SYSTEM", now},
             {"ACME", "CP000003", today, "DATA ENTRY", "Tan Ah Kow", "INV-2031", "OVERCHARGED",
              "Invoice shows two labour charges", QVariant(), QVariant(), "SYSTEM", now}});
    // Must equal the highest reference inserted above: with 3 stored, the next complaint is
    // CP000004. A lower value would still work, as taken numbers are passed over, but would cost
    // extra lookups.
    addRows(ctx, "complaint_counter", {"client", "last_number"}, {{"ACME", 3}});
    // The headings stand in the order of the columns that get_complaint selects, eleven of each. A
    // column added there has to be added here at the same place.
    addGridLayout(ctx, QStringLiteral("EVENTLOG1"),
                  {{"Date", 12, "C"}, {"Reference", 10, "L"}, {"Status", 12, "L"}, {"Event Code", 13, "L"},
                   {"Details", 36, "L"}, {"Resolution", 10, "L"}, {"Resolution Details", 30, "L"},
                   {"Contact", 18, "L"}, {"Document Ref", 14, "L"}, {"Last Update", 12, "C"}, {"Maker", 8, "L"}});
    // The same for get_complaint_code: seven headings for its seven columns.
    addGridLayout(ctx, QStringLiteral("EVENTLOG2"),
                  {{"Code", 12, "L"}, {"Description", 26, "L"}, {"Category 1", 11, "L"}, {"Category 2", 11, "L"},
                   {"Category 3", 11, "L"}, {"Last Update", 11, "C"}, {"Maker", 8, "L"}});

    // One part and one labour line. GST is 6 percent of the amount, 2.70 on 45.00 and 1.80 on
    // 30.00, and is kept beside the net amount, which does not include it. As there is no
    // discount, net and line amount are equal.
    addRows(ctx, "crm_job_part",
            {"client", "job_no", "line_no", "item_no", "qty", "unit_price", "line_amount", "discount_rate",
             "discount_amount", "gst_rate", "gst_amount", "net_amount", "warehouse", "maker", "last_update"},
            {{"ACME", "J000201", 1, "FAN-MOTOR", 1, 45.0, 45.0, 0, 0, 6, 2.7, 45.0, "WH01", "SYSTEM", now},
             {"ACME", "J000201", 2, "LABOUR", 1, 30.0, 30.0, 0, 0, 6, 1.8, 30.0, "WH01", "SYSTEM", now}});

    // Two headings for the code and value columns of crm_customer_demography_get.
    addGridLayout(ctx, QStringLiteral("CRMCONSUMER"), {{"Demographic Code", 18, "L"}, {"Value", 16, "L"}});
    // Fifteen headings in the order of kWarrantyListColumns. The further columns of the
    // single-warranty form come after them and have no heading here.
    addGridLayout(ctx, QStringLiteral("CRMWARRANTY"),
              {{"Warranty #", 10, "L"}, {"Document Ref", 13, "L"}, {"Brand", 12, "L"}, {"Item No", 9, "L"},
               {"Purchased", 11, "C"}, {"Labour Expiry", 13, "C"}, {"Parts Expiry", 11, "C"}, {"Key Comp. Expiry", 16, "C"},
               {"Color", 6, "L"}, {"Serial #", 10, "L"}, {"IMEI #", 10, "L"}, {"Batch #", 8, "L"},
               {"Dealer", 10, "L"}, {"Installer", 10, "L"}, {"Purpose", 8, "L"}});
    // The service request screen lays its slot grid out by "CRMHISTORY" and its history
    // grid by "CRMAPPTSLOT", so each key holds the other grid's columns.
    addGridLayout(ctx, QStringLiteral("CRMHISTORY"),
              {{"Date", 11, "C"}, {"Day", 10, "L"}, {"Maximum", 9, "R"}, {"Allocated", 9, "R"}, {"Free", 6, "R"}});
    // Follows the first twenty-five columns of kHistoryColumns. The remarks, job type, warranty,
    // consumer and client that come after them are answered but have no heading.
    addGridLayout(ctx, QStringLiteral("CRMAPPTSLOT"),
              {{"Job #", 8, "L"}, {"Status", 10, "L"}, {"Appt Date", 11, "C"}, {"Time Slot", 12, "L"},
               {"Service Date", 11, "C"}, {"From", 5, "C"}, {"To", 5, "C"}, {"Symptoms", 16, "L"},
               {"Instructions", 14, "L"}, {"Observation", 8, "L"}, {"Repair", 8, "L"}, {"Assigned 1", 7, "L"},
               {"Assigned 2", 7, "L"}, {"Repair Tech 1", 7, "L"}, {"Repair Tech 2", 7, "L"}, {"Repeat", 5, "C"},
               {"Billing", 7, "L"}, {"Billed", 11, "C"}, {"Cancel Remark", 12, "L"}, {"Closing", 6, "L"},
               {"Department", 10, "L"}, {"Created By", 8, "L"}, {"Created", 11, "C"}, {"Maker", 8, "L"},
               {"Last Update", 11, "C"}});
    // The service action screen's parts grid.
    addGridLayout(ctx, QStringLiteral("CRMSERVICEUPD"),
                  {{"Line #", 6, "R"}, {"Code", 10, "L"}, {"Qty", 6, "R"}, {"Unit Price", 8, "R"}, {"Amount", 9, "R"},
                   {"Disc %", 6, "R"}, {"Discount", 8, "R"}, {"GST %", 6, "R"}, {"GST", 7, "R"}, {"Net Amount", 10, "R"},
                   {"Maker", 8, "L"}, {"Last Update", 11, "C"}});
    // The customer-service parameters: the option grid and the list of each option.
    addGridLayout(ctx, QStringLiteral("CRMPARAMOPTION"), {{"Parameter", 26, "L"}});
    // The keys of the parameter screen are "CRMPARAM" followed directly by the name of the option,
    // blanks included, so the option names and these keys must change together.
    addGridLayout(ctx, QStringLiteral("CRMPARAMAPPOINTMENT SLOT"),
                  {{"Date", 12, "C"}, {"Day", 12, "L"}, {"Available", 9, "R"}, {"Booked", 9, "R"}, {"Balance", 9, "R"}});
    // Four headings for the four columns of crm_appt_time_get.
    addGridLayout(ctx, QStringLiteral("CRMPARAMAPPOINTMENT TIME"),
                  {{"Sequence #", 10, "R"}, {"Appointment Timing", 22, "L"}, {"Maker", 10, "L"}, {"Last Update", 12, "C"}});
    // The three code types share one layout, stored once per type because each is an option of its
    // own on the screen.
    for (const char* type : {"SYMPTOM", "DEFECT", "REPAIR"})
        addGridLayout(ctx, QStringLiteral("CRMPARAMSERVICE CODE - ") + QString::fromLatin1(type),
                      {{"Service Code", 12, "L"}, {"Description", 32, "L"}, {"Category", 14, "L"}});
    // A selection of the staff record for the list; the address and telephone fields have no
    // column here.
    addGridLayout(ctx, QStringLiteral("CRMPARAMSERVICE STAFF"),
                  {{"Employee #", 11, "L"}, {"Name", 18, "L"}, {"Job Title", 19, "L"}, {"Department", 19, "L"},
                   {"District", 10, "L"}, {"Status", 10, "L"}});
    // The same columns and widths as "CRMSERVICEUPD" above, under a second key. Both follow
    // crm_service_parts_get up to the last update, so a change there concerns both.
    addGridLayout(ctx, QStringLiteral("CRMPARTS"),
              {{"Line #", 6, "R"}, {"Code", 10, "L"}, {"Qty", 6, "R"}, {"Unit Price", 8, "R"}, {"Amount", 9, "R"},
               {"Disc %", 6, "R"}, {"Discount", 8, "R"}, {"GST %", 6, "R"}, {"GST", 7, "R"}, {"Net Amount", 10, "R"},
               {"Maker", 8, "L"}, {"Last Update", 11, "C"}});
    // Runs last, when the parameters, warranties and jobs written above are in place.
    demoProjectWarranties(ctx);
}

} // namespace

// Makes the procedures known by name, each with its access and the rule for who may call it. The
// readers ask for a signed-on user. The writers, apart from delete_complaint_code, use actor(n),
// where n is the position of the user argument counted from 1.
void registerCustomerService()
{
    // A short name that keeps the many read registrations on one line.
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("crm_product_attribute_get"), crm_product_attribute_get, read, signedOn());
    // The count from 1 is one higher than the index used in the code: fourteen arguments with the
    // user at index 13. If an argument is inserted before the user, this number has to move along
    // with it.
    registerProcedure(QStringLiteral("crm_product_attribute_update"), crm_product_attribute_update, Access::Write,
                      actor(14));
    registerProcedure(QStringLiteral("crm_service_code_get"), crm_service_code_get, read, signedOn());
    registerProcedure(QStringLiteral("employee_master_dept_get"), employee_master_dept_get, read, signedOn());
    registerProcedure(QStringLiteral("crm_appointment_slot_get"), crm_appointment_slot_get, read, signedOn());
    registerProcedure(QStringLiteral("crm_appt_slot_get"), crm_appt_slot_get, read, signedOn());
    registerProcedure(QStringLiteral("crm_customer_master_get"), crm_customer_master_get, read, signedOn());
    // The user is read with makerOf at index 26, hence 27 here.
    registerProcedure(QStringLiteral("crm_customer_master_update"), crm_customer_master_update, Access::Write, actor(27));
    registerProcedure(QStringLiteral("crm_customer_master_delete"), crm_customer_master_delete, Access::Write, actor(2));
    registerProcedure(QStringLiteral("crm_customer_demography_get"), crm_customer_demography_get, read, signedOn());
    registerProcedure(QStringLiteral("crm_customer_demography_update"), crm_customer_demography_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("crm_warranty_customer_get"), crm_warranty_customer_get, read, signedOn());
    registerProcedure(QStringLiteral("crm_warranty_update"), crm_warranty_update, Access::Write, actor(14));
    // The one procedure here whose user comes first, at index 0.
    registerProcedure(QStringLiteral("crm_warranty_extension_update"), crm_warranty_extension_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("crm_warranty_delete"), crm_warranty_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("crm_service_history_warranty_get"), crm_service_history_warranty_get, read, signedOn());
    // 27 again, because the unused argument at index 25 still takes up its place before the user.
    registerProcedure(QStringLiteral("crm_service_history_update"), crm_service_history_update, Access::Write, actor(27));
    registerProcedure(QStringLiteral("crm_service_parts_get"), crm_service_parts_get, read, signedOn());
    registerProcedure(QStringLiteral("crm_service_parts_update"), crm_service_parts_update, Access::Write, actor(16));
    // The customer-service parameters: slots, times, codes and service staff.
    registerProcedure(QStringLiteral("crm_appt_slot_update"), crm_appt_slot_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("crm_appt_time_get"), crm_appt_time_get, read, signedOn());
    registerProcedure(QStringLiteral("crm_appt_time_update"), crm_appt_time_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("crm_appt_time_delete"), crm_appt_time_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("crm_service_code_update"), crm_service_code_update, Access::Write, actor(6));
    registerProcedure(QStringLiteral("hrm_personnel_profile_update"), hrm_personnel_profile_update, Access::Write,
                      actor(17));
    // The appointment slot board and the complaints.
    registerProcedure(QStringLiteral("crm_job_slot_get"), crm_job_slot_get, read, signedOn());
    registerProcedure(QStringLiteral("get_complaint"), get_complaint, read, signedOn());
    registerProcedure(QStringLiteral("update_complaint"), update_complaint, Access::Write, actor(11));
    registerProcedure(QStringLiteral("get_complaint_code"), get_complaint_code, read, signedOn());
    registerProcedure(QStringLiteral("update_complaint_code"), update_complaint_code, Access::Write, actor(8));
    // A write without actor(), since its three arguments are client, type and code and none of
    // them names a user.
    registerProcedure(QStringLiteral("delete_complaint_code"), delete_complaint_code, Access::Write, signedOn());
    // Registered as a named step of the installation, not as a procedure: it is not called by the
    // screens, and its rows build on consumers and jobs that must exist before it runs.
    registerInitStep(QStringLiteral("customer service"), demoCustomerService);
}

} // namespace server::procedures
