// The configuration screen's remaining options and the control-parameter pop-up on both
// engines, on the demo installation: what each procedure stores and what the readers
// of other screens then answer; their refusals; the calendar's month insert sent as a
// plain statement, with hostile literals that stay values.

#include "tests/config/ConfigTestSupport.h"

#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/ReportTemplates.h"
#include "framework/StockQuantities.h"
#include "tests/support/ServerFixture.h"

using namespace configtest;

namespace {

// Fixture with two ways to the data. command goes through g_oDatabase, the connection the screens
// use, while scalarOf asks installation_ directly, so a test can write by one path and look at the
// stored row by the other.
class SystemConfigServer : public testsupport::ServerTest {
protected:
    // Takes the first column of the first row. Without a row the answer is an invalid QVariant,
    // which toInt() turns into 0, so a caller that must tell "no row" from a stored 0 has to use
    // isNull().
    QVariant scalarOf(const QByteArray& sql, const QVariantList& binds = {})
    {
        const platform::ResultTable table = installation_->query(sql, binds);
        return table.rows.isEmpty() ? QVariant() : table.rows.first().value(0);
    }

    // A command as the screen sends it; false with the error's description.
    bool command(const QString& text, QString* error = nullptr)
    {
        // The error object is new for each call, so the text of an earlier refusal cannot show up
        // in a later answer.
        platform::DbError failure;
        const bool done = g_oDatabase->Execute(text, &failure);
        if (error)
            *error = failure.description;
        return done;
    }
};

} // namespace

// The steps depend on their order: the list must be read while DEFAULT_SO_GRADE still holds B, the
// good saves come before the refused ones, and the delete comes last.
TEST_P(SystemConfigServer, ClientParametersAreListedSavedReadAndDeleted)
{
    // The customer's tab lists the group's codes with their value types, its own values.
    const QString list = QStringLiteral("client_parameter_list_get N'DEMO', N'CUST03', N'CUSTOMER_PARAMETER'");
    // Whole lists are compared, so the order of the codes counts. The value types below pair with
    // them by position: PARTIAL_DELIVERY is BOOLEAN and DELIVERY_LEAD_DAYS is NUMERIC.
    EXPECT_EQ(valuesOf(list, QStringLiteral("Param_Code")),
              (QStringList{"DEFAULT_SO_GRADE", "PARTIAL_DELIVERY", "DELIVERY_LEAD_DAYS"}));
    EXPECT_EQ(valuesOf(list, QStringLiteral("value_type")), (QStringList{"TEXT", "BOOLEAN", "NUMERIC"}));
    // Position 0 is DEFAULT_SO_GRADE. value(0) gives an empty text for an empty list, so a missing
    // answer fails the comparison instead of stopping the program.
    EXPECT_EQ(valuesOf(list, QStringLiteral("param_value")).value(0), QStringLiteral("B"));

    // The arguments text fills five places of the call at once: code, a NULL, the value, the flag
    // that only billing groups use, and the value type.
    struct Case {
        const char* arguments;
        int status;
        const char* message;
    };
    // The refused rows aim at codes that the first two rows have just saved. Had "Maybe" or "soon"
    // been written, the readers after the loop would no longer answer Y and 3.
    const Case cases[] = {
        {"N'PARTIAL_DELIVERY', NULL, N'Y', NULL, N'BOOLEAN'", 0, "Parameter PARTIAL_DELIVERY saved."},
        {"N'DELIVERY_LEAD_DAYS', NULL, N'3', NULL, N'NUMERIC'", 0, "Parameter DELIVERY_LEAD_DAYS saved."},
        {"N'PARTIAL_DELIVERY', NULL, N'Maybe', NULL, N'BOOLEAN'", -1, "PARTIAL_DELIVERY takes Y or N."},
        {"N'DELIVERY_LEAD_DAYS', NULL, N'soon', NULL, N'NUMERIC'", -1, "DELIVERY_LEAD_DAYS must be a number."},
        {"NULL, NULL, N'1', NULL, N'TEXT'", -1, "Please specify parameter group and code."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ServerAnswer saved = answerOf(
            QStringLiteral("client_parameter_tbl_update N'DEMO', N'CUST03', N'CUSTOMER_PARAMETER', %1, N'ADMIN'")
                .arg(QLatin1String(c.arguments)));
        EXPECT_EQ(saved.status, c.status);
        EXPECT_EQ(saved.message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(Get_Client_Parameter("DEMO", "CUST03", "CUSTOMER_PARAMETER", "PARTIAL_DELIVERY"), QStringLiteral("Y"));
    EXPECT_EQ(Get_Client_Parameter("DEMO", "CUST03", "CUSTOMER_PARAMETER", "DELIVERY_LEAD_DAYS"), QStringLiteral("3"));
    // The maker is the last argument of the save. It is read from the table itself because
    // Get_Client_Parameter answers the value alone.
    EXPECT_EQ(scalarOf("SELECT maker FROM client_parameter WHERE param_code = 'PARTIAL_DELIVERY'").toString(),
              QStringLiteral("ADMIN"));

    // Billing groups: Y the default, N enabled, no flag not in use (the client's row goes).
    const QString bill = QStringLiteral("client_parameter_tbl_update N'DEMO', NULL, N'BILL GROUP', N'HANDLING', NULL,"
                                        " NULL, %1, NULL, N'ADMIN'");
    const QString flag = QStringLiteral("client_parameter_tbl_get N'DEMO', NULL, N'BILL GROUP', N'HANDLING'");
    // The argument brings its own quotes, because the same place must also take a bare NULL, as in
    // the second save.
    EXPECT_EQ(answerOf(bill.arg("N'Y'")).status, 0);
    EXPECT_EQ(valuesOf(flag, QStringLiteral("default_flag")), QStringList{"Y"});
    EXPECT_EQ(answerOf(bill.arg("NULL")).message, QStringLiteral("Billing group HANDLING is not in use."));
    // An empty list means that no row came back; a row with a blank flag would give a list with
    // one entry.
    EXPECT_TRUE(valuesOf(flag, QStringLiteral("default_flag")).isEmpty());

    // A delete names its parameter; the default applies after it.
    EXPECT_EQ(answerOf(QStringLiteral("client_parameter_tbl_delete N'DEMO', N'CUST03', N'CUSTOMER_PARAMETER', NULL,"
                                      " N'ADMIN'"))
                  .message,
              QStringLiteral("Please choose the parameter to delete."));
    EXPECT_EQ(answerOf(QStringLiteral("client_parameter_tbl_delete N'DEMO', N'CUST03', N'CUSTOMER_PARAMETER',"
                                      " N'DEFAULT_SO_GRADE', N'ADMIN'"))
                  .status,
              0);
    // The customer's row held B at the start of the test, so A can only come from the value that
    // applies once that row is gone.
    EXPECT_EQ(Get_Client_Parameter("DEMO", "CUST03", "CUSTOMER_PARAMETER", "DEFAULT_SO_GRADE"), QStringLiteral("A"))
        << "the client's own value applies";
}

// NIGHT passes through its whole life here: created as recurring, saved again as not recurring,
// then tied to a receipt so that its delete is refused.
TEST_P(SystemConfigServer, OrderTypesRecurAndAreRefusedWhileInUse)
{
    // The 23 flags are sent as consecutive arguments. Index 0 reads back as day_1 and the weeks
    // begin at index 7, so index 7 + 2 = 9 reads back as week_3.
    QStringList flags(23, QStringLiteral("N'N'"));
    flags[0] = QStringLiteral("N'Y'"); // Monday
    flags[7 + 2] = QStringLiteral("N'Y'"); // third week
    const QString save = QStringLiteral("upd_order_type N'RECEIPT', N'NIGHT', N'NORMAL', N'Night deliveries', %1, %2,"
                                        " N'ADMIN', %3");
    // The three-argument arg() fills %1 to %3 in one pass: the recurring flag, the joined flags,
    // and the allocation sequence, which stands after the user.
    EXPECT_EQ(answerOf(save.arg("N'Y'", flags.join(", "), "5")).message, QStringLiteral("Order type NIGHT created."));
    const ServerAnswer shown = answerOf(QStringLiteral("exec lookup_ordertype N'RECEIPT', N'NIGHT'"));
    EXPECT_EQ(shown.row.value(QStringLiteral("regular")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(shown.row.value(QStringLiteral("day_1")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(shown.row.value(QStringLiteral("week_3")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(shown.row.value(QStringLiteral("allocation_seq")).toInt(), 5);
    EXPECT_TRUE(valuesOf(QStringLiteral("order_type_get N'RECEIPT'"), QStringLiteral("ORDER_TYPE"))
                    .contains(QStringLiteral("NIGHT")))
        << "the receipt screen offers it";

    // Not recurring: no day is kept; refusals.
    EXPECT_EQ(answerOf(save.arg("N'N'", flags.join(", "), "NULL")).status, 0);
    // The second save sent the same flags, with Monday still Y, and changed only the recurring
    // flag to N. Reading N for day_1 shows that the procedure drops the days itself and does not
    // count on the caller to clear them.
    EXPECT_EQ(answerOf(QStringLiteral("exec lookup_ordertype N'RECEIPT', N'NIGHT'")).row.value("day_1").toString(),
              QStringLiteral("N"));
    QStringList noDay(23, QStringLiteral("N'N'"));
    // Each call breaks one rule: recurring with no flag set, a sequence of 100 where 99 is the
    // highest, and an unknown group. The second one is not recurring, so its days cannot be the
    // reason for the refusal.
    const std::pair<QString, const char*> refusals[] = {
        {save.arg("N'Y'", noDay.join(", "), "NULL"), "At least 1 day must be specified"},
        {save.arg("N'N'", flags.join(", "), "100"), "Only value from 1 to 99 is accepted."},
        {QStringLiteral("upd_order_type N'ROCKET', N'X', NULL, NULL, N'N', %1, N'ADMIN', NULL").arg(noDay.join(", ")),
         "ROCKET is not an order-type group."},
    };
    for (const auto& [call, message] : refusals)
        EXPECT_EQ(answerOf(call).message, QString::fromLatin1(message));

    // A type in use stays; one no document has goes.
    ASSERT_TRUE(installation_->exec("INSERT INTO receipt_header (client, receipt_no, warehouse, receipt_type, status)"
                                    " VALUES ('DEMO', 'RNIGHT1', 'WH01', 'NIGHT', 'DATA ENTRY')"));
    // The receipt inserted above carries NIGHT as its receipt_type, and that reference alone puts
    // the type in use. The row is written directly because only its presence matters.
    const ServerAnswer refused = answerOf(QStringLiteral("del_order_type N'RECEIPT', N'NIGHT', N'ADMIN'"));
    EXPECT_EQ(refused.status, -1);
    EXPECT_EQ(refused.message, QStringLiteral("Order type NIGHT is in use."));
    EXPECT_EQ(answerOf(QStringLiteral("del_order_type N'RECEIPT', N'WEEKLY', N'ADMIN'")).status, 0);
}

// The months are written by plain insert statements and then read and changed by procedures, so
// both ways must agree on the year, the month's name and its number.
TEST_P(SystemConfigServer, TheCalendarsMonthsComeFromThePlainInsertAndAreKeptByNumber)
{
    // %1 stands bare, as a number, while %2 stands inside the quotes of a literal. Text put there
    // belongs to the value as long as its own quotes are doubled.
    const QString insert = QStringLiteral(
        "insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker) values ( N'2031', %1,  N'%2', 20, "
        " N'ADMIN')");
    // The English locale is named so that the month is "March" on a machine with any regional
    // setting; the procedures below look it up by that name.
    for (int m = 1; m <= 12; ++m)
        ASSERT_TRUE(command(insert.arg(m).arg(QLocale(QLocale::English).standaloneMonthName(m))));
    EXPECT_TRUE(valuesOf(QStringLiteral("calendar_workday_cyear_get"), QStringLiteral("cyear")).contains("2031"));
    // Sorted by name, the third month would be December, after April and August. March at index 2
    // shows that the list follows nmonth.
    EXPECT_EQ(valuesOf(QStringLiteral("calendar_workday_get N'2031'"), QStringLiteral("cmonth")).value(2),
              QStringLiteral("March"));
    EXPECT_EQ(answerOf(QStringLiteral("calendar_workday_update N'2031', N'March', 18, N'ADMIN'")).status, 0);
    EXPECT_EQ(valuesOf(QStringLiteral("calendar_workday_get N'2031', N'March'"), QStringLiteral("work_day")),
              QStringList{"18"});
    // The update names the month by its text only, so the number given by the insert has to
    // survive it.
    EXPECT_EQ(scalarOf("SELECT nmonth FROM calendar_workday WHERE cyear = '2031' AND cmonth = 'March'").toInt(), 3);
    // Two refusals of the update: a name that is no month of the year, and 40 working days, more
    // than a month can hold.
    EXPECT_EQ(answerOf(QStringLiteral("calendar_workday_update N'2031', N'Smarch', 18, N'ADMIN'")).status, -1);
    EXPECT_EQ(answerOf(QStringLiteral("calendar_workday_update N'2031', N'March', 40, N'ADMIN'")).status, -1);

    // Hostile values stay values: refused by the checks, nothing run, nothing written.
    const int before = scalarOf("SELECT COUNT(*) FROM calendar_workday").toInt();
    QString error;
    // The doubled quote is one quote character inside the literal, so everything up to the last
    // quote is the month's name. The row is then refused as month 1 of 2031, which the loop has
    // already inserted.
    EXPECT_FALSE(command(insert.arg("1", "Jan'');  DELETE FROM calendar_workday; --"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("in the calendar already"))) << error.toStdString();
    // The same trick in the year's place: the doubled quote keeps the DROP inside the first value.
    EXPECT_FALSE(command(QStringLiteral("insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker) values"
                                        " (N'2032''); DROP TABLE uom; --', 1, N'January', 20, N'ADMIN')"),
                         &error));
    // A sub-select stands where a number belongs. It would give a valid 20 if it were run, so the
    // refusal shows that the places take plain values only.
    EXPECT_FALSE(command(QStringLiteral("insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker) values"
                                        " (N'2032', 1, N'January', (SELECT 20), N'ADMIN')")));
    EXPECT_FALSE(command(QStringLiteral("insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker) values"
                                        " (N'2032', 1, N'January', 20)")))
        << "four values are no month";
    EXPECT_EQ(scalarOf("SELECT COUNT(*) FROM calendar_workday").toInt(), before);
    // COUNT(*) gives a row even for an empty table, so a null here would mean that the query on
    // uom gave no answer at all.
    EXPECT_FALSE(scalarOf("SELECT COUNT(*) FROM uom").isNull());
}

// Independent groups of calls on one installation. DRUM and RF09 are created and removed again,
// while the new settings of BOX and of the report stay for the rest of the test.
TEST_P(SystemConfigServer, TasksUnitsDevicesAndReportProcedures)
{
    // The key is taken from the list, so the test does not depend on which task types the demo
    // data holds. An empty key would make the updates below meaningless, hence the ASSERT.
    const QString task = valuesOf(QStringLiteral("task_priority_get"), QStringLiteral("row_key")).value(0);
    ASSERT_FALSE(task.isEmpty());
    // %1 stands twice in the text and one arg() fills both places, so the key and the task type
    // are the same.
    EXPECT_EQ(answerOf(QStringLiteral("upd_priority N'%1', N'%1', 7, NULL, N'ADMIN'").arg(task)).status, 0);
    EXPECT_EQ(answerOf(QStringLiteral("upd_priority N'%1', N'%1', null, NULL, N'ADMIN'").arg(task)).status, -1);
    EXPECT_EQ(answerOf(QStringLiteral("upd_priority N'X', N'NOSUCH', 7, NULL, N'ADMIN'")).message,
              QStringLiteral("Error! Invalid Task Type."));

    // A unit with three decimals rounds so; one in use stays.
    EXPECT_EQ(answerOf(QStringLiteral("upd_uom N'BOX', N'Box', N'Y', N'N', N'ADMIN'")).status, 0);
    // 1.23456 cut after three decimals leaves 1.234 and a remainder of 0.00056, which rounds up to
    // 1.235. The reader has to follow the setting saved just before.
    EXPECT_DOUBLE_EQ(Round_By_UOM(QStringLiteral("BOX"), 1.23456), 1.235);
    // The expected size is counted in the table, so units added to the demo data do not break the
    // comparison.
    EXPECT_EQ(valuesOf(QStringLiteral("get_uom"), QStringLiteral("UOM")).size(),
              scalarOf("SELECT COUNT(*) FROM uom").toInt());
    EXPECT_EQ(answerOf(QStringLiteral("del_uom N'EA', N'ADMIN'")).message, QStringLiteral("Unit EA is in use."));
    EXPECT_EQ(answerOf(QStringLiteral("upd_uom N'DRUM', N'Drum', N'N', N'N', N'ADMIN'")).message,
              QStringLiteral("Unit DRUM created."));
    EXPECT_EQ(answerOf(QStringLiteral("del_uom N'DRUM', N'ADMIN'")).status, 0);

    // The id is sent as rf09 and answered as RF09; the reads and deletes below use the upper-case
    // form.
    EXPECT_EQ(answerOf(QStringLiteral("device_registry_update N'ADMIN', N'rf09', N'Yard terminal', NULL")).message,
              QStringLiteral("Device RF09 registered."));
    // last() needs at least one row, which the registration above provides.
    EXPECT_EQ(valuesOf(QStringLiteral("device_registry_get"), QStringLiteral("Device_Type")).last(),
              QStringLiteral("SCANNER"));
    // The device was registered with NULL for its type. The table then holds RF_PDA, while the
    // list shows the wording SCANNER.
    EXPECT_EQ(scalarOf("SELECT device_type FROM device_registry WHERE device_id = 'RF09'").toString(),
              QStringLiteral("RF_PDA"));
    EXPECT_EQ(answerOf(QStringLiteral("device_registry_delete N'ADMIN', N'RF09'")).status, 0);
    // The same delete once more: a device that is no longer there is a refusal, not a silent
    // success.
    EXPECT_EQ(answerOf(QStringLiteral("device_registry_delete N'ADMIN', N'RF09'")).status, -1);

    // Report procedures point to registered procedures only.
    const QStringList offered = valuesOf(QStringLiteral("stored_procedure_get N'P', N'R'"), QStringLiteral("Name"));
    EXPECT_TRUE(offered.contains(QStringLiteral("rpt_stock_status")));
    // Names containing test_ must not be offered, wherever in the name that piece stands.
    EXPECT_FALSE(offered.filter(QStringLiteral("test_")).size() > 0);
    const QString repoint = QStringLiteral("update_report_procedure N'PROCEDURE', N'EXPORT STOCK STATUS', %1, N'ADMIN'");
    EXPECT_EQ(answerOf(repoint.arg("N'xp_cmdshell'")).status, -1);
    EXPECT_EQ(answerOf(repoint.arg("NULL")).status, -1);
    // get_uom has nothing to do with stock status, yet it is accepted: the procedure must be a
    // registered one, and its purpose is not judged. The report reader then answers the new name
    // at once.
    EXPECT_EQ(answerOf(repoint.arg("N'get_uom'")).status, 0);
    EXPECT_EQ(Get_Report_Procedure(QStringLiteral("PROCEDURE"), QStringLiteral("EXPORT STOCK STATUS")),
              QStringLiteral("get_uom"));
}

// Captions are changed first in a language that exists, then in one created here, since a new
// language has to be stored before captions can be filled in for it.
TEST_P(SystemConfigServer, CaptionsAndLanguages)
{
    const QString caption = QStringLiteral("get_field_label N'MALAY', N'Warehouse'");
    EXPECT_EQ(valuesOf(caption, QStringLiteral("ud_name")), QStringList{"Gudang"});
    EXPECT_EQ(answerOf(QStringLiteral("update_field_label N'MALAY', N'Warehouse', N'Stor', N'ADMIN'")).status, 0);
    EXPECT_EQ(valuesOf(caption, QStringLiteral("ud_name")), QStringList{"Stor"});
    // Two refusals: a caption of blanks counts as empty, and an unknown caption is not added by
    // the update.
    EXPECT_EQ(answerOf(QStringLiteral("update_field_label N'MALAY', N'Warehouse', N'  ', N'ADMIN'")).status, -1);
    EXPECT_EQ(answerOf(QStringLiteral("update_field_label N'MALAY', N'No such caption', N'X', N'ADMIN'")).status, -1);

    // A new language, its font, and the captions it gets from the base language.
    EXPECT_EQ(answerOf(QStringLiteral("update_language N'thai', N'thai', N'Tahoma', N'8.25', 315, N'ADMIN', N'Y', 222"))
                  .message,
              QStringLiteral("Language THAI created."));
    // The language was sent as thai and is found as THAI. The font size went out as the text
    // '8.25' and reads back as a number; the last two arguments come back as dbcs_flag and
    // charSet.
    const ServerAnswer font = answerOf(QStringLiteral("get_language N'THAI'"));
    EXPECT_EQ(font.row.value(QStringLiteral("font_type")).toString(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(font.row.value(QStringLiteral("font_size")).toDouble(), 8.25);
    EXPECT_EQ(font.row.value(QStringLiteral("dbcs_flag")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(font.row.value(QStringLiteral("charSet")).toInt(), 222);
    // Refused for want of a language name; the next call is refused because the font size "big" is
    // not a number.
    EXPECT_EQ(answerOf(QStringLiteral("update_language NULL, NULL, NULL, NULL, 315, N'ADMIN', N'N', NULL")).status, -1);
    EXPECT_EQ(answerOf(QStringLiteral("update_language N'THAI', N'THAI', N'Tahoma', N'big', 315, N'ADMIN', N'N', 3"))
                  .status,
              -1);
    // Fills the captions of THAI from the base language, so Zone answers with its base text until
    // a translation is saved.
    EXPECT_TRUE(command(QStringLiteral("update_new_language N'THAI', N'ADMIN'")));
    EXPECT_EQ(valuesOf(QStringLiteral("get_field_label N'THAI', N'Zone'"), QStringLiteral("ud_name")),
              QStringList{"Zone"});
}

TEST_P(SystemConfigServer, SiteInformationReadsItsDescriptions)
{
    // Only the presence of the column is required; its text may be anything, even blank.
    EXPECT_TRUE(answerOf(QStringLiteral("get_system_config")).row.contains(QStringLiteral("cfg_description")));
}

// TEST_P bodies run only through an instantiation. This line gives one for each engine; without it
// none of the tests above would run.
TORVEKA_ON_BOTH_ENGINES(SystemConfigServer);
