// The customer-service procedures of the embedded server, through the program's own
// database access, on a fresh demo installation.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "tests/support/ServerFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Two helpers build the consumer, warranty and job calls that several tests share. The tests name
// demo records and expected next numbers literally, so they rely on starting from a fresh
// installation.
class CustomerServiceServer : public testsupport::ServerTest {
protected:
    // A new consumer of ACME with a TV-55 warranty; answers the consumer's number.
    QString newConsumerWithWarranty(const QString& name, QString* warranty = nullptr)
    {
        // The leading NULL in the consumer's number asks for a new one. The warranty call below
        // does the same with its own number, using the consumer just created.
        const QVariantMap saved = firstRow(QStringLiteral(
            "crm_customer_master_update NULL, NULL, N'%1', N'3', NULL, N'Jalan Ampang', NULL, N'Kuala Lumpur',"
            " N'MY', N'50450', N'03-1111', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            " NULL, NULL, NULL, N'EAST', N'ADMIN'").arg(name));
        // The server's message is attached, so a failed set-up says why it was refused.
        EXPECT_EQ(saved.value("sqlstatus").toInt(), 0) << saved.value("sqlmsg").toString().toStdString();
        const QString custNo = saved.value("cust_no").toString();
        const QVariantMap w = firstRow(QStringLiteral(
            "crm_warranty_update N'ACME', N'%1', NULL, N'DOC-1', N'TV-55', {d'2024-01-31'}, N'BLACK', N'SN1',"
            " NULL, NULL, N'Courts', NULL, N'HOME', N'ADMIN'").arg(custNo));
        EXPECT_EQ(w.value("sqlstatus").toInt(), 0) << w.value("sqlmsg").toString().toStdString();
        if (warranty)
            *warranty = w.value("warranty_no").toString();
        return custNo;
    }

    // Builds the call text without sending it, which lets a refusal test replace one argument
    // first. An empty job number becomes NULL and stands for a new job.
    QString jobCall(const QString& custNo, const QString& warranty, const QString& jobNo, const QString& status,
                    const QString& closing = QString(), const QString& apptDate = QStringLiteral("2026-03-02"))
    {
        auto lit = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("N'") + v + u'\''; };
        // A closed job also carries defect PSU, repair RPSU, the service date, the start time
        // 09:05 and technician T001. For other statuses these five go as NULL.
        const bool done = status == u"CLOSED";
        // The eleven values go in with one arg() call. Qt reads %10 and %11 as two-digit markers,
        // not as %1 followed by a digit.
        return QStringLiteral("crm_service_history_update N'ACME', N'%1', N'%2', %3, N'OUTDOOR', N'N', N'No picture',"
                              " NULL, %4, NULL, %5, NULL, N'AUDIOVISUAL', {d'%6'}, N'09:00 - 11:00', %7, %8, NULL,"
                              " %9, N'%10', N'T001\t', N'T002\t', %11, NULL, N'EAST', NULL, N'ADMIN'")
            .arg(custNo, warranty, lit(jobNo), lit(done ? "PSU" : ""), lit(done ? "RPSU" : ""), apptDate,
                 done ? QStringLiteral("{d'2026-03-02'}") : QStringLiteral("NULL"),
                 done ? QStringLiteral("N'09:05'") : QStringLiteral("NULL"), lit(closing), status,
                 lit(done ? "T001\t" : ""));
    }
};

TEST_P(CustomerServiceServer, ConsumersAreNumberedReadBackAndCheckedOnSave)
{
    const QString custNo = newConsumerWithWarranty(QStringLiteral("Aishah Rahman"));
    // New numbers have six digits, unlike the demo's C0001, so the two do not collide.
    EXPECT_EQ(custNo, "C000001");
    const QVariantMap c = firstRow("crm_customer_master_get N'" + custNo + "'");
    EXPECT_EQ(c.value("cust_name"), "Aishah Rahman");
    EXPECT_EQ(c.value("Street"), "Jalan Ampang");
    EXPECT_EQ(c.value("home_phone"), "03-1111");
    EXPECT_EQ(c.value("district"), "EAST");
    // Asks for the column, not a value: no mailing post code was saved, but the answer must still
    // carry the name.
    EXPECT_TRUE(c.contains("mail_post_code"));

    struct Refusal { QString call; QString message; };
    // The calls stop after the third argument, so the remaining parameters are optional. Each call
    // is wrong in one respect and must be refused with that exact message.
    const QList<Refusal> refusals = {
        {"crm_customer_master_update NULL, NULL, NULL", "Name cannot be blank"},
        {"crm_customer_master_update N'C9999', NULL, N'Nobody'", "Consumer C9999 does not exist."},
        // C0001's identity number, given to another consumer.
        {"crm_customer_master_update NULL, N'800101-14-5555', N'Someone'",
         "NRIC / Passport No 800101-14-5555 belongs to consumer C0001 already."},
    };
    for (const Refusal& r : refusals) {
        const QVariantMap answer = firstRow(r.call);
        EXPECT_EQ(answer.value("sqlstatus").toInt(), -1) << r.call.toStdString();
        EXPECT_EQ(answer.value("sqlmsg").toString(), r.message);
    }
    // A consumer with a warranty stays; one without goes with his demographic values.
    EXPECT_EQ(firstRow("crm_customer_master_delete N'" + custNo + "', N'ADMIN'").value("sqlstatus").toInt(), -1);
    const QString bare = firstRow("crm_customer_master_update NULL, NULL, N'Bare'").value("cust_no").toString();
    // Gives the consumer a dependent row, so the delete that follows must cope with it and not
    // just with the bare record.
    EXPECT_EQ(firstRow("crm_customer_demography_update N'" + bare + "', N'AGE GROUP', N'18-29', N'ADMIN'")
                  .value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow("crm_customer_master_delete N'" + bare + "', N'ADMIN'").value("sqlstatus").toInt(), 0);
    // Reading by number returns no row once the consumer is deleted.
    EXPECT_EQ(rowCount("crm_customer_master_get N'" + bare + "'"), 0);
}

TEST_P(CustomerServiceServer, DemographicsListEveryCodeWithTheConsumersValue)
{
    // Without a consumer the procedure still lists the codes. Their order is the one in which the
    // values of the next check are read.
    EXPECT_EQ(columnValues("crm_customer_demography_get NULL", "Code"),
              (QStringList{"AGE GROUP", "INCOME GROUP", "HOUSING TYPE", "HOUSEHOLD SIZE"}));
    // One value for each code in the same order: AGE GROUP is 45-59 and HOUSING TYPE is
    // CONDOMINIUM, while the two unanswered codes come back blank instead of being left out.
    EXPECT_EQ(columnValues("crm_customer_demography_get N'C0001'", "value"),
              (QStringList{"45-59", "", "CONDOMINIUM", ""}));
    EXPECT_EQ(firstRow("crm_customer_demography_update N'C0001', N'SHOE SIZE', N'9', N'ADMIN'").value("sqlmsg"),
              "SHOE SIZE is not a demographic code.");
}

TEST_P(CustomerServiceServer, WarrantiesListTheirColumnsAndKeepTheirExtension)
{
    QString warranty;
    const QString custNo = newConsumerWithWarranty(QStringLiteral("Lee"), &warranty);
    // The first warranty number of a fresh installation; the demo's own, such as W-55-0001, have
    // another form.
    EXPECT_EQ(warranty, "W00000001");
    // Ends after the consumer, so it lists his warranties. Appending a warranty number later
    // narrows the same call to one.
    const QString list = "crm_warranty_customer_get N'CRMWARRANTY', N'ACME', N'" + custNo + "'";
    auto rs = ExecuteSQL(list);
    ASSERT_TRUE(rs);
    // Pins the number of columns, so adding or dropping one in the procedure shows up here.
    EXPECT_EQ(rs->FieldCount(), 15);
    EXPECT_EQ(rs->Text("Brand"), "Acme Vision");
    EXPECT_EQ(rs->Fields("purchase_date").toDate(), QDate(2024, 1, 31));

    const QVariantMap ext = firstRow("crm_warranty_extension_update N'ADMIN', N'ACME', N'" + custNo + "', N'" + warranty
                                  + "', N'DOC-1', N'EXT-9', N'12 MONTHS', {d'2025-01-31'}, {d'2026-01-31'}, NULL,"
                                    " {d'2026-01-31'}, {d'2027-01-31'}, NULL");
    EXPECT_EQ(ext.value("sqlstatus").toInt(), 0);
    const QVariantMap one = firstRow(list + ", N'" + warranty + "'");
    EXPECT_EQ(one.value("warranty_ext_period"), "12 MONTHS");
    // Of the two date pairs sent, the parts expiry is the later date of the second pair, 31
    // January 2027.
    EXPECT_EQ(one.value("parts_expiry_ext").toDate(), QDate(2027, 1, 31));
    // A NULL or absent column would become a null QString, so this demands a value, even if it is
    // blank.
    EXPECT_EQ(one.value("product_group").toString().isNull(), false);

    struct Refusal { QString call; QString message; };
    // The fixed items, consumers and warranties are demo records. The cases cover another client's
    // item, another consumer's warranty, an unsaved consumer and a warranty that has jobs.
    const QList<Refusal> refusals = {
        {"crm_warranty_update N'ACME', N'" + custNo + "', NULL, NULL, N'ITEM001'",
         "Item ITEM001 is not a product of client ACME."},
        {"crm_warranty_update N'ACME', N'C0002', N'" + warranty + "', NULL, N'TV-55'",
         "Warranty " + warranty + " belongs to another consumer."},
        {"crm_warranty_update N'ACME', N'C9999', NULL, NULL, N'TV-55'",
         "Please save the consumer before his warranties."},
        {"crm_warranty_extension_update N'ADMIN', N'ACME', N'C0002', N'" + warranty + "'",
         "Warranty " + warranty + " of this consumer and client does not exist."},
        {"crm_warranty_delete N'ACME', N'C0001', N'W-55-0001', N'ADMIN'",
         "Warranty W-55-0001 has service jobs and cannot be deleted."},
    };
    for (const Refusal& r : refusals) {
        const QVariantMap answer = firstRow(r.call);
        EXPECT_EQ(answer.value("sqlstatus").toInt(), -1) << r.call.toStdString();
        EXPECT_EQ(answer.value("sqlmsg").toString(), r.message);
    }
    // This warranty has an extension but no jobs, and its delete is accepted.
    EXPECT_EQ(firstRow("crm_warranty_delete N'ACME', N'" + custNo + "', N'" + warranty + "', N'ADMIN'")
                  .value("sqlstatus").toInt(), 0);
    // The consumer's list is empty again, so the refused update in his name added nothing either.
    EXPECT_EQ(rowCount(list), 0);
}

TEST_P(CustomerServiceServer, NewJobsAreNumberedCountedInTheirSlotAndClosedWithTheStatusSent)
{
    // Fixes the clock at 1 March 2026, one day before the appointment date jobCall uses by
    // default.
    platform::setTestNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    QString warranty;
    const QString custNo = newConsumerWithWarranty(QStringLiteral("Tan"), &warranty);
    // Reads the booked count for 2 March afresh from the slot board at each call.
    auto allocated = [&] {
        auto rs = ExecuteSQL("crm_appt_slot_get N'AUDIOVISUAL' , {d'2026-03-01'}");
        EXPECT_TRUE(rs);
        // The board answers 14 rows, one per day from the start date. MoveNext therefore steps
        // from 1 March to 2 March.
        EXPECT_EQ(rs->table().rows.size(), 14);
        rs->MoveNext(); // 2 March
        return rs->Fields("allocated").toInt();
    };
    // Later counts are compared with this starting value, so the test need not know what the demo
    // has booked on that day.
    const int before = allocated();

    const QVariantMap created = firstRow(jobCall(custNo, warranty, QString(), "DATA ENTRY"));
    // An assertion, as the job number taken from this answer is used in the calls that follow.
    ASSERT_EQ(created.value("sqlstatus").toInt(), 0) << created.value("sqlmsg").toString().toStdString();
    const QString jobNo = created.value("job_no").toString();
    EXPECT_EQ(jobNo, "J000001");
    EXPECT_EQ(created.value("job_status"), "DATA ENTRY");
    EXPECT_EQ(allocated(), before + 1);

    // The history lists it; the technicians come back as the screen sent them.
    const QString history = "crm_service_history_warranty_get N'ACME', N'" + custNo + "', N'" + warranty + "'";
    EXPECT_EQ(columnValues(history, "job_no"), QStringList{jobNo});
    // The TAB after the technician's code must survive storage, because it is part of the staff
    // item in the screen's list.
    EXPECT_EQ(firstRow(history + ", N'" + jobNo + "'").value("tech_assign_1"), "T001\t");
    EXPECT_EQ(firstRow("crm_job_get N'ACME', N'" + jobNo + "'").value("department"), "AUDIOVISUAL");

    // Closing needs a closing code. The refused attempt leaves the job open, so the next call can
    // close it with RPR.
    EXPECT_EQ(firstRow(jobCall(custNo, warranty, jobNo, "CLOSED")).value("sqlmsg"), "Please assign Job Closing Code");
    const QVariantMap closed = firstRow(jobCall(custNo, warranty, jobNo, "CLOSED", "RPR"));
    EXPECT_EQ(closed.value("sqlstatus").toInt(), 0) << closed.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(closed.value("job_status"), "CLOSED");
    // The start time comes from jobCall, which sends it just for the closing status.
    EXPECT_EQ(firstRow(history + ", N'" + jobNo + "'").value("service_from"), "09:05");
    // A closed job stays closed; its answer keeps the stored status.
    const QVariantMap again = firstRow(jobCall(custNo, warranty, jobNo, "DATA ENTRY"));
    EXPECT_EQ(again.value("sqlstatus").toInt(), -1);
    // The refusal reports the stored CLOSED, not the DATA ENTRY that was asked for.
    EXPECT_EQ(again.value("job_status"), "CLOSED");

    // A cancelled job gives its slot back.
    const QString second = firstRow(jobCall(custNo, warranty, QString(), "DATA ENTRY")).value("job_no").toString();
    // Two above the start: the closed job keeps its place in the slot beside the second one.
    EXPECT_EQ(allocated(), before + 2);
    EXPECT_EQ(firstRow(jobCall(custNo, warranty, second, "CANCELLED", "C/C")).value("job_status"), "CANCELLED");
    // Cancelling releases one place, leaving the closed job's booking.
    EXPECT_EQ(allocated(), before + 1);

    struct Refusal { QString call; QString message; };
    // The last two cases take a valid call and swap one literal. The replaced text must match the
    // text built in jobCall exactly, the TAB after T002 included; otherwise the call would go out
    // unchanged and create a job.
    const QList<Refusal> refusals = {
        {jobCall(custNo, "W-55-0001", QString(), "DATA ENTRY"),
         "Warranty W-55-0001 is not a warranty of consumer " + custNo + " with client ACME."},
        {jobCall(custNo, warranty, "J999999", "DATA ENTRY"), "Job J999999 does not exist."},
        {jobCall(custNo, warranty, QString(), "DATA ENTRY").replace("N'09:00 - 11:00'", "NULL"),
         "Please specify appointment time slot"},
        {jobCall(custNo, warranty, QString(), "DATA ENTRY").replace("N'T002\t'", "N'T999\t'"),
         "Technician T999 is not in the employee master."},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(firstRow(r.call).value("sqlmsg").toString(), r.message) << r.call.toStdString();
}

TEST_P(CustomerServiceServer, PartLinesAreAddedAfterTheLastReplacedByNumberAndRefusedOnClosedJobs)
{
    // Line number and quantity are inserted as raw SQL, so a case can pass NULL, a quoted number
    // or a quoted text. Client and consumer are fixed to ACME and C0001.
    auto line = [](const QString& job, const QString& number, const QString& qty) {
        return QStringLiteral("crm_service_parts_update N'ACME', N'C0001', N'%1', %2, N'RPSU', %3, 20, 60, 6, 3.6,"
                              " 0, 0, 60, N'WH01', NULL, N'ADMIN'")
            .arg(job, number, qty);
    };
    // NULL as the line number appends: the first line becomes 1 and the next one 2.
    EXPECT_EQ(firstRow(line("J000101", "NULL", "3")).value("sqlmsg"), "Line 1 added.");
    EXPECT_EQ(firstRow(line("J000101", "NULL", "1")).value("sqlmsg"), "Line 2 added.");
    // An existing number replaces that line instead of adding another.
    EXPECT_EQ(firstRow(line("J000101", "N'1'", "2")).value("sqlmsg"), "Line 1 updated.");
    const QString parts = "crm_service_parts_get N'ACME', N'J000101'";
    EXPECT_EQ(columnValues(parts, "Line_No"), (QStringList{"1", "2"}));
    EXPECT_EQ(columnValues(parts, "Qty"), (QStringList{"2", "1"}));

    struct Refusal { QString call; QString message; };
    // J000102 is a job of ACME, as the slot board test shows, so the last case fails on the
    // consumer C0001.
    const QList<Refusal> refusals = {
        {line("J000201", "NULL", "1"), "Job J000201 is closed; its parts cannot be changed."},
        {line("J000101", "NULL", "0"), "Please specify a quantity above 0."},
        {line("J000101", "N'x'", "1"), "Line # must be a whole number above 0."},
        {line("J000102", "NULL", "1"), "Job J000102 of this client and consumer does not exist."},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(firstRow(r.call).value("sqlmsg").toString(), r.message) << r.call.toStdString();
}

TEST_P(CustomerServiceServer, FillersAnswerTheColumnsTheScreensRead)
{
    EXPECT_EQ(firstRow("crm_product_attribute_get N'ACME', N'TV-55', N'department'").value("department"),
              "AUDIOVISUAL");
    // An item that is not a product of this client gives an empty result, not an error.
    EXPECT_EQ(rowCount("crm_product_attribute_get N'ACME', N'ITEM001', N'department'"), 0);
    // A third argument that is not an attribute fails the call: there is no recordset at all,
    // unlike the empty one above.
    EXPECT_FALSE(ExecuteSQL("crm_product_attribute_get N'ACME', N'TV-55', N'x; drop table crm_job'"));
    // The department's own codes come first, followed by NOPWR, which belongs to no department.
    EXPECT_EQ(columnValues("crm_service_code_get N'SYMPTOM', N'AUDIOVISUAL'", "service_code"),
              (QStringList{"LINES", "NOPIC", "NOSND", "NOPWR"}));
    // Without a department just the general code remains. The pair of checks explains why NOPWR
    // closes the list above.
    EXPECT_EQ(columnValues("crm_service_code_get N'SYMPTOM', NULL", "service_code"), QStringList{"NOPWR"});
    // With the code as third argument the same procedure answers the single row from which a
    // description is read.
    EXPECT_EQ(firstRow("crm_service_code_get N'REPAIR', N'AUDIOVISUAL', N'RPSU'").value("Description"),
              "Replaced power supply board");
    EXPECT_EQ(columnValues("employee_master_dept_get N'AUDIOVISUAL', N'ACTIVE'", "employee_code"),
              (QStringList{"T001", "T002", "T003"}));
    // Another department has its own times: APPLIANCE has two here, against the four of
    // AUDIOVISUAL in the slot test.
    EXPECT_EQ(columnValues("crm_appointment_slot_get N'APPLIANCE'", "appt_time"),
              (QStringList{"09:00 - 12:00", "13:00 - 17:00"}));
}

TEST_P(CustomerServiceServer, ConsumerLookUpFindsConsumersByWarrantyApplicationAndClient)
{
    // A consumer without a warranty. His six-digit number sorts before C0001 as text, so he stands
    // first in the lists expected below.
    const QString fresh = firstRow("crm_customer_master_update NULL, NULL, N'Brand New'").value("cust_no").toString();
    // Sends the look-up with its first ten criteria as NULL and returns the consumer numbers. An
    // empty argument also becomes NULL and does not narrow the search.
    auto found = [&](const QString& warranty, const QString& application, const QString& client) {
        auto lit = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("N'") + v + u'\''; };
        return columnValues(QStringLiteral("crm_customer_master_list NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                     " NULL, %1, %2, %3")
                          .arg(lit(warranty), lit(application), lit(client)),
                      "cust_no");
    };
    // With a warranty or an application given, the new consumer is not found, since he has
    // neither.
    EXPECT_EQ(found("W-43", "", ""), QStringList{"C0002"});
    EXPECT_EQ(found("", "APP-2001", ""), QStringList{"C0003"});
    // A consumer without any warranty is nobody's yet, so every client finds him.
    EXPECT_EQ(found("", "", "DEMO"), (QStringList{fresh, "C0003"}));
    // The client narrows the consumers who have warranties: C0003 appears for DEMO, C0001 and
    // C0002 for ACME.
    EXPECT_EQ(found("", "", "ACME"), (QStringList{fresh, "C0001", "C0002"}));
}

TEST_P(CustomerServiceServer, PostCodeStreetsAreFoundWithoutACountry)
{
    EXPECT_EQ(firstRow("crm_postal_street_get NULL, N'018956'").value("street_name"), "Bayfront Avenue");
    // The same post code under a country it does not belong to finds nothing, so a given country
    // does narrow the search.
    EXPECT_EQ(rowCount("crm_postal_street_get N'MY', N'018956'"), 0);
}

// The parameters screen's procedures: a day's slots, the times, codes and service staff.
TEST_P(CustomerServiceServer, SlotsTimesCodesAndStaffAreKeptAndTheirRefusalsSaid)
{
    // Taken from the program's clock, because the demo bookings are dated relative to the current
    // day.
    const QDate today = platform::now().date();
    // Formats a date as the literal the calls take, for example {d'2026-03-02'}.
    auto day = [](const QDate& d) { return QStringLiteral("{d'%1'}").arg(d.toString("yyyy-MM-dd")); };
    const QString tomorrow = day(today.addDays(1));

    // Tomorrow's audio-visual slots; the demo jobs J000101 to J000104 are booked then.
    EXPECT_EQ(firstRow("crm_appt_slot_update N'AUDIOVISUAL', " + tomorrow + ", 9, N'ADMIN'").value("sqlstatus").toInt(), 0);
    // The board starts at the date asked for, so its first row is tomorrow.
    const QVariantMap second = firstRow("crm_appt_slot_get N'AUDIOVISUAL' , " + day(today.addDays(1)));
    EXPECT_EQ(second.value("daily_max").toInt(), 9);
    // The four demo jobs. This count also fixes the smallest number of slots the day may be given.
    EXPECT_EQ(second.value("allocated").toInt(), 4);
    struct Refusal { QString call; QString message; };
    // One wrong value per call. With four jobs booked, 0 slots must be refused, and that message
    // is built from the count and date read above. Sequence 1 can be neither changed nor deleted
    // while J000101 is booked at its time.
    const QList<Refusal> refusals = {
        {"crm_appt_slot_update N'AUDIOVISUAL', " + day(today.addDays(-1)) + ", 5, N'ADMIN'",
         "Past date's number of available slots cannot be changed."},
        {"crm_appt_slot_update N'AUDIOVISUAL', " + tomorrow + ", 0, N'ADMIN'",
         QStringLiteral("%1 jobs are booked on %2; the available slots cannot be fewer.")
             .arg(second.value("allocated").toInt()).arg(today.addDays(1).toString("yyyy-MM-dd"))},
        {"crm_appt_slot_update N'AUDIOVISUAL', " + tomorrow + ", 2.5, N'ADMIN'",
         "The available slots are a whole number from 0 to 9999."},
        {"crm_appt_slot_update N'GARDEN', " + tomorrow + ", 2, N'ADMIN'", "GARDEN is not a department."},
        {"crm_appt_time_update N'AUDIOVISUAL', NULL, N'09:00 - 11:00', N'ADMIN'",
         "09:00 - 11:00 is already appointment sequence 1 of AUDIOVISUAL."},
        {"crm_appt_time_update N'AUDIOVISUAL', 1, N'08:00 - 12:00', N'ADMIN'",
         "Job J000101 is booked at 09:00 - 11:00; the timing cannot be changed."},
        {"crm_appt_time_update N'AUDIOVISUAL', 7, N'18:00 - 19:00', N'ADMIN'",
         "Appointment sequence 7 of AUDIOVISUAL does not exist."},
        {"crm_appt_time_delete N'AUDIOVISUAL', 1, N'09:00 - 11:00', N'ADMIN'",
         "Job J000101 is booked at 09:00 - 11:00; the timing cannot be deleted."},
        {"crm_appt_time_delete N'AUDIOVISUAL', NULL, NULL, N'ADMIN'", "Please select Apointment Sequence"},
        {"crm_service_code_update N'REMEDY', N'AUDIOVISUAL', N'X', NULL, NULL, N'ADMIN'",
         "The code type must be SYMPTOM, DEFECT or REPAIR."},
        {"crm_service_code_update N'REPAIR', N'AUDIOVISUAL', N'RBELT', NULL, N'SPARES', N'ADMIN'",
         "SPARES is not a service category."},
        {"hrm_personnel_profile_update N'T021', N'Aziz', N'AUDIOVISUAL', N'TECHNICIAN', NULL, N'ON LEAVE'",
         "ON LEAVE is not a staff status."},
        {"hrm_personnel_profile_update N'T021', NULL, N'AUDIOVISUAL'", "Please input staff name"},
    };
    for (const Refusal& r : refusals) {
        const QVariantMap answer = firstRow(r.call);
        EXPECT_EQ(answer.value("sqlstatus").toInt(), -1) << r.call.toStdString();
        // The exact message matters as well as the status, since a call might otherwise be refused
        // for a different reason than the one intended.
        EXPECT_EQ(answer.value("sqlmsg").toString(), r.message) << r.call.toStdString();
    }

    // A time without a sequence comes after the last; a free one changes and goes.
    EXPECT_EQ(firstRow("crm_appt_time_update N'AUDIOVISUAL', NULL, N'17:00 - 19:00', N'ADMIN'").value("sqlmsg"),
              "Appointment sequence 5 added.");
    // Sequence 5 can be changed because no job is booked at its time, in contrast to sequence 1.
    EXPECT_EQ(firstRow("crm_appt_time_update N'AUDIOVISUAL', 5, N'17:30 - 19:00', N'ADMIN'").value("sqlmsg"),
              "Appointment sequence 5 updated.");
    const QVariantMap added = firstRow("crm_appt_time_get N'AUDIOVISUAL'");
    EXPECT_EQ(columnValues("crm_appt_time_get N'AUDIOVISUAL'", "appt_time"),
              (QStringList{"09:00 - 11:00", "11:00 - 13:00", "14:00 - 16:00", "16:00 - 18:00", "17:30 - 19:00"}));
    EXPECT_TRUE(added.contains("Last_Update"));
    // The procedure that fills the screens' time list sees the change too. value(4) is the fifth
    // entry and gives an empty text if there are fewer, so a short list fails the comparison
    // without stopping the run.
    EXPECT_EQ(columnValues("crm_appointment_slot_get N'AUDIOVISUAL'", "appt_time").value(4), "17:30 - 19:00");
    EXPECT_EQ(firstRow("crm_appt_time_delete N'AUDIOVISUAL', 5, N'17:30 - 19:00', N'ADMIN'").value("sqlstatus").toInt(), 0);
    // The four demo times remain after the added one is deleted.
    EXPECT_EQ(rowCount("crm_appt_time_get N'AUDIOVISUAL'"), 4);

    // A code without a department is every department's.
    EXPECT_EQ(firstRow("crm_service_code_update N'REPAIR', NULL, N'rclean', N'Cleaned', N'LABOUR', N'ADMIN'")
                  .value("sqlmsg"), "REPAIR code RCLEAN added.");
    // The code was sent as rclean and is stored in capitals. It follows the department's own
    // codes, as general codes do.
    EXPECT_EQ(columnValues("crm_service_code_get N'REPAIR', N'APPLIANCE'", "service_code"),
              (QStringList{"RMOTOR", "RSWITCH", "RCLEAN"}));
    EXPECT_EQ(columnValues("crm_service_code_get N'REPAIR', N'AUDIOVISUAL'", "service_code").last(), "RCLEAN");

    // Service staff: added through the one staff writer, then listed and read back.
    EXPECT_EQ(firstRow("hrm_personnel_profile_update N't021', N'Aziz Ismail', N'APPLIANCE', N'TECHNICIAN', N'EAST',"
                       " N'ACTIVE', N'7', N'03-01', N'Jalan Ampang', NULL, N'Kuala Lumpur', N'MY', N'50450',"
                       " N'03-4000', N'012-4000', N'aziz@example.com', N'ADMIN'")
                  .value("sqlmsg"), "Staff T021 added.");
    // An empty first argument with a staff code asks for one record. The code was sent as t021 and
    // is found as T021.
    const QVariantMap record = firstRow("employee_master_field_get '', N'T021'");
    // Pairs of column name and expected text. The spelling of a name counts, because the keys of a
    // QVariantMap are case-sensitive.
    const std::pair<const char*, const char*> fields[] = {
        {"employee_name", "Aziz Ismail"}, {"district", "EAST"},  {"block_no", "7"},       {"unit_no", "03-01"},
        {"Street", "Jalan Ampang"},       {"Town", "Kuala Lumpur"}, {"Country", "MY"},   {"phone_home", "03-4000"},
        {"job_title", "TECHNICIAN"},      {"status", "ACTIVE"}};
    for (const auto& [field, value] : fields)
        EXPECT_EQ(record.value(field).toString(), value) << field;
    // The new technician joins the department's active staff without a further step.
    EXPECT_EQ(columnValues("employee_master_dept_get N'APPLIANCE', N'ACTIVE'", "employee_code"),
              (QStringList{"T011", "T012", "T021"}));
}

// Every shape of the staff read, by its count of arguments.
TEST_P(CustomerServiceServer, TheStaffReadAnswersTheListTheCompanysStaffOrOneRecord)
{
    // With no argument at all the procedure answers the staff list with six columns.
    auto rs = ExecuteSQL("employee_master_field_get ");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->table().columns,
              (QStringList{"employee_code", "employee_name", "job_title", "department", "district", "Status"}));
    const QStringList codes = columnValues("employee_master_field_get ", "employee_code");
    // indexOf gives -1 for a missing code; the assertion stops the test before that is used as a
    // row number.
    const int t001 = int(codes.indexOf("T001"));
    ASSERT_GE(t001, 0);
    // The position was found in a second call, so this comparison relies on both calls listing the
    // staff in the same order.
    EXPECT_EQ(rs->table().rows.value(t001),
              (QVariantList{"T001", "Ahmad Faizal", "SENIOR TECHNICIAN", "AUDIOVISUAL", "EAST", "ACTIVE"}));
    auto company = ExecuteSQL("employee_master_field_get N'DEMO'");
    ASSERT_TRUE(company);
    // A single argument is the company and changes the shape to three columns.
    EXPECT_EQ(company->table().columns, (QStringList{"employee_code", "nric", "employee_name"}));
    // The single record is read whatever the person's status, so someone who has resigned can
    // still be shown. The record names this column status, the list above Status.
    EXPECT_EQ(firstRow("employee_master_field_get '', N'T004'").value("status"), "RESIGNED");
    // An unknown code gives an empty result instead of a failed call.
    EXPECT_EQ(rowCount("employee_master_field_get '', N'NOBODY'"), 0);
}

// The slot board's shape of the staff read and its day of jobs on the demo installation.
TEST_P(CustomerServiceServer, TheSlotBoardReadsTheDepartmentsTechniciansAndTheDaysJobs)
{
    auto staff = ExecuteSQL("employee_master_field_get '',  N'AUDIOVISUAL',  N'ACTIVE'");
    ASSERT_TRUE(staff);
    // With three arguments, department and status narrow the list, and the code column is called
    // personnel_code instead of employee_code.
    EXPECT_EQ(columnValues("employee_master_field_get '',  N'AUDIOVISUAL',  N'ACTIVE'", "personnel_code"),
              (QStringList{"T001", "T002", "T003"}));
    // In the same order as the codes: T003 is in CENTRAL, which the record read below confirms.
    EXPECT_EQ(columnValues("employee_master_field_get '',  N'AUDIOVISUAL',  N'ACTIVE'", "district"),
              (QStringList{"EAST", "WEST", "CENTRAL"}));
    // The two-argument record shape is unchanged beside it.
    EXPECT_EQ(firstRow("employee_master_field_get '', N'T003'").value("district"), "CENTRAL");

    const QString tomorrow = platform::now().date().addDays(1).toString("yyyy-MM-dd");
    const QString call = "crm_job_slot_get N'AUDIOVISUAL',  {d'" + tomorrow + "'}";
    auto rs = ExecuteSQL(call);
    ASSERT_TRUE(rs);
    // Keyed by the row's third column, "client | job", with the time and technician as value. The
    // order of the rows therefore does not matter to the checks.
    QMap<QString, QStringList> jobs;
    for (const QVariantList& row : rs->table().rows)
        jobs.insert(row.value(2).toString(), {row.value(0).toString(), row.value(1).toString()});
    EXPECT_EQ(jobs.value("ACME | J000101"), (QStringList{"09:00 - 11:00", "T001\t"}));
    EXPECT_EQ(jobs.value("ACME | J000102"), (QStringList{"14:00 - 16:00", "T002\t"}));
    EXPECT_EQ(jobs.value("ACME | J000103"), (QStringList{"11:00 - 13:00", "T003\t"}));
    // A job without a technician is still listed, with an empty text in that place.
    EXPECT_EQ(jobs.value("ACME | J000104"), (QStringList{"16:00 - 18:00", ""}));
    // Catches a surplus job that the four look-ups above would not notice.
    EXPECT_EQ(jobs.size(), 4);
    // A past day without bookings answers no rows.
    EXPECT_EQ(rowCount("crm_job_slot_get N'AUDIOVISUAL',  {d'" + platform::now().date().addDays(-20).toString("yyyy-MM-dd") + "'}"), 0);
}

TEST_P(CustomerServiceServer, ComplaintsAreNumberedPerClientMovedThroughTheirStatusesAndListed)
{
    // Varies the four values that the status rules look at and fixes the others. Empty texts go as
    // NULL, and an empty reference asks for a new complaint.
    auto save = [&](const QString& reference, const QString& status, const QString& code, const QString& resolution) {
        auto lit = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : "N'" + v + "'"; };
        return firstRow(QStringLiteral("update_complaint N'ACME', %1, N'%2', {d'2026-03-02'}, N'Lee', %3,"
                                       " N'Broken', %4, N'Replaced', N'DO1', N'ADMIN'")
                            .arg(lit(reference), status, lit(code), lit(resolution)));
    };
    QVariantMap added = save("", "DATA ENTRY", "DAMAGED", "");
    ASSERT_EQ(added.value("sqlstatus").toInt(), 0) << added.value("sqlmsg").toString().toStdString();
    // ACME's three demo complaints come before it. The refusals and status changes below name this
    // reference literally.
    EXPECT_EQ(added.value("Reference"), "CP000004");
    EXPECT_EQ(added.value("Status"), "DATA ENTRY");
    // Numbered per client: DEMO's two demo complaints come before its next.
    EXPECT_EQ(firstRow("update_complaint N'DEMO', NULL, N'DATA ENTRY', NULL, NULL, NULL, NULL, NULL, NULL,"
                       " NULL, N'ADMIN'").value("Reference"),
              "CP000003");
    // A client without complaints starts at 1.
    EXPECT_EQ(firstRow("update_complaint N'DEMO2', NULL, N'DATA ENTRY', NULL, NULL, NULL, NULL, NULL, NULL,"
                       " NULL, N'ADMIN'").value("Reference"),
              "CP000001");

    // Holds the answer, not the call: the five calls run in order while the array is being
    // initialised, and the loop below merely compares the results.
    struct Refusal {
        QVariantMap answer;
        const char* message;
    } refusals[] = {
        {save("CP000004", "WAITING", "", ""), "Please specify the complaint code before releasing the complaint."},
        {save("CP000004", "CLOSED", "DAMAGED", ""), "Please specify the resolution code before closing the complaint."},
        {save("CP000004", "DATA ENTRY", "NOSUCH", ""), "Complaint code NOSUCH is not set up for client ACME."},
        {save("CP000004", "PENDING", "DAMAGED", ""), "PENDING is not a complaint status."},
        {firstRow("update_complaint N'NOBODY', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'ADMIN'"),
         "Client NOBODY does not exist."},
    };
    for (const Refusal& r : refusals) {
        EXPECT_NE(r.answer.value("sqlstatus").toInt(), 0) << r.message;
        EXPECT_EQ(r.answer.value("sqlmsg").toString(), r.message);
    }
    // The way is DATA ENTRY, WAITING, CLOSED. Waiting needs the complaint code; closing also needs
    // the resolution code. That the complaint can still be released here follows on five refused
    // calls.
    EXPECT_EQ(save("CP000004", "WAITING", "DAMAGED", "").value("Status"), "WAITING");
    EXPECT_EQ(save("CP000004", "CLOSED", "DAMAGED", "REPLACED").value("sqlmsg"), "Complaint CP000004 updated.");

    const QVariantMap stored = firstRow("get_complaint N'ACME', N'CP000004', NULL");
    EXPECT_EQ(stored.value("Status"), "CLOSED");
    EXPECT_EQ(stored.value("resolution_code"), "REPLACED");
    // The date sent with the save is read back unchanged, and the user named last in the call is
    // stored as the maker.
    EXPECT_EQ(stored.value("complaint_date").toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(stored.value("maker"), "ADMIN");
    QStringList closed = columnValues("get_complaint N'ACME', NULL, N'CLOSED'", "Reference");
    // Sorted here because the test makes no demand on the order in which the server lists them.
    closed.sort();
    EXPECT_EQ(closed, (QStringList{"CP000001", "CP000004"}));
    EXPECT_EQ(rowCount("get_complaint N'ACME', NULL, N'ALL'"), 4);
    // NULL and ALL both mean no status filter: three demo complaints plus the new one. Those of
    // the other clients are not counted.
    EXPECT_EQ(rowCount("get_complaint N'ACME', NULL, NULL"), 4);
    EXPECT_EQ(rowCount("get_complaint N'ACME', N'CP999999', NULL"), 0);
}

TEST_P(CustomerServiceServer, ComplaintCodesAreKeptPerClientAndTypeAndACodeInUseStays)
{
    EXPECT_EQ(firstRow("update_complaint_code N'ACME', N'COMPLAINT', N'noshow', N'Technician did not come',"
                       " N'SERVICE', NULL, NULL, N'ADMIN'").value("sqlmsg"),
              "Code NOSHOW added.");
    // Sent as noshow, found as NOSHOW: the code is stored in capitals.
    const QVariantMap code = firstRow("get_complaint_code N'ACME', N'COMPLAINT', N'NOSHOW'");
    EXPECT_EQ(code.value("Description"), "Technician did not come");
    EXPECT_EQ(code.value("category_1"), "SERVICE");
    // Complaint and resolution codes are separate lists under one client, so the new NOSHOW does
    // not appear here.
    EXPECT_EQ(columnValues("get_complaint_code N'ACME', N'RESOLUTION'", "Code"),
              (QStringList{"APOLOGY", "CREDIT", "REPLACED"}));
    EXPECT_EQ(columnValues("get_complaint_code N'DEMO', N'COMPLAINT'", "Code"), (QStringList{"EXPIRED", "SHORT"}));
    // A client without codes of its own gets none from the other clients.
    EXPECT_EQ(rowCount("get_complaint_code N'DEMO2', N'COMPLAINT'"), 0);

    // Each call breaks one rule: category, type, client, description, or the deletion of a code
    // that is in use or unknown. The rows naming CP000001 depend on that demo complaint using both
    // LATE and APOLOGY.
    const std::pair<const char*, const char*> refusals[] = {
        {"update_complaint_code N'ACME', N'COMPLAINT', N'X', N'X', N'REVISIT', NULL, NULL, N'ADMIN'",
         "REVISIT is not a JOB_CODE category."},
        {"update_complaint_code N'ACME', N'OTHER', N'X', N'X', NULL, NULL, NULL, N'ADMIN'", "OTHER is not a code type."},
        {"update_complaint_code NULL, N'COMPLAINT', N'X', N'X', NULL, NULL, NULL, N'ADMIN'", "Invalid Client."},
        {"update_complaint_code N'ACME', N'COMPLAINT', N'X', NULL, NULL, NULL, NULL, N'ADMIN'",
         "Please specify the description of code X."},
        {"delete_complaint_code N'ACME', N'COMPLAINT', N'LATE'",
         "Code LATE is in use by complaint CP000001 - deletion not allowed."},
        {"delete_complaint_code N'ACME', N'RESOLUTION', N'APOLOGY'",
         "Code APOLOGY is in use by complaint CP000001 - deletion not allowed."},
        {"delete_complaint_code N'ACME', N'COMPLAINT', N'NOSUCH'", "Code NOSUCH not found."},
    };
    for (const auto& [call, message] : refusals) {
        const QVariantMap answer = firstRow(QString::fromLatin1(call));
        EXPECT_NE(answer.value("sqlstatus").toInt(), 0) << call;
        EXPECT_EQ(answer.value("sqlmsg").toString(), message) << call;
    }
    // No complaint uses NOSHOW, so its deletion is accepted, while LATE is still there after its
    // refused one.
    EXPECT_EQ(firstRow("delete_complaint_code N'ACME', N'COMPLAINT', N'NOSHOW'").value("sqlmsg"), "Code NOSHOW deleted.");
    EXPECT_EQ(rowCount("get_complaint_code N'ACME', N'COMPLAINT', N'NOSHOW'"), 0);
    EXPECT_EQ(rowCount("get_complaint_code N'ACME', N'COMPLAINT', N'LATE'"), 1);
}

// Supplies the instantiation without which GoogleTest would not run this suite. The literal
// numbers and messages above must hold on each engine.
TORVEKA_ON_BOTH_ENGINES(CustomerServiceServer);

} // namespace
