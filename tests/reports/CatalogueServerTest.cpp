// The server side of the reports menu and its maintenance: the shapes of
// system_report_get, who may run what (the rights the access rows give), who may change
// the catalogue and its parameters, the parameter numbering, the e-mail schedules and
// queue, and the look-up kinds of report parameters.

#include "platform/Clock.h"
#include "framework/DatabaseAccess.h"
#include "platform/Database.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// Sends procedure calls as SQL text through executeAsMaker and checks the recordsets and status
// rows that come back. The helpers reduce one call to a recordset, a status, a message or the text
// of one column, so the tests can compare plain values. What a test saves through one call, or
// writes straight into the database behind installation_, is read back by its later calls. The
// statements inside a test therefore depend on their order.
class CatalogueServerTest : public testsupport::ServerTest {
protected:
    // Each call made by the user it names, signed on.
    std::unique_ptr<platform::Recordset> run(const QString& text)
    {
        // A refused call comes back as a null pointer. EXPECT marks the test failed but does not
        // stop it, so the null still reaches the caller.
        auto rs = executeAsMaker(text);
        EXPECT_TRUE(rs) << text.toStdString();
        return rs;
    }
    // The first row's status; -9999 without a row (or when the server refused the call).
    int status(const QString& text)
    {
        // Calls executeAsMaker itself because run() would fail the test on a refusal, and here a
        // refusal can be the expected answer, as with the -9999 of the NOBODY case.
        auto rs = executeAsMaker(text);
        return rs && !rs->Eof() ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -9999;
    }
    QString message(const QString& text)
    {
        // Runs the call for real, so asking for the message of a deletion also performs the
        // deletion. The text is empty when there is no row.
        auto rs = executeAsMaker(text);
        return rs && !rs->Eof() ? rs->Text(QStringLiteral("sqlmsg")) : QString();
    }
    QStringList column(const QString& text, const QString& name)
    {
        // Values keep the server's row order, so comparing against a QStringList checks the order
        // too. A refused call also gives an empty list, but run() has already failed the test by
        // then, so an isEmpty() check cannot pass on a refusal unnoticed.
        QStringList values;
        for (auto rs = run(text); rs && !rs->Eof(); rs->MoveNext())
            values << rs->Text(name);
        return values;
    }

    // The reports menu's list for a user.
    QStringList menu(const QString& user, const QString& group = QStringLiteral("All Reports"))
    {
        // The two-argument arg() fills %1 and %2 in one pass, so a percent sign inside a user or
        // group is not taken for a place marker.
        return column(QStringLiteral("system_report_get  N'%1', NULL, NULL, NULL,  N'REPORTMENU',  N'%2'")
                          .arg(user, group),
                      QStringLiteral("report_name"));
    }
    QString newSiteReport(const QString& name, const QString& maker = QStringLiteral("ADMIN"))
    {
        // NULL in the id's place adds a report; the rename further down passes an id there
        // instead. The row that comes back carries the new report_id, which the parameter calls
        // need.
        auto rs = run(QStringLiteral("system_report_master_update  N'%1', NULL,  N'SITE REPORTS',  N'%2',  N'STOCK',"
                                     "  N'StockOnHand.rpt', NULL,  N'A site report'")
                          .arg(maker, name));
        EXPECT_TRUE(rs && rs->RecordCount() == 1 && rs->Fields("sqlstatus").toInt() == 0)
            << (rs ? rs->Text("sqlmsg").toStdString() : std::string());
        return rs ? rs->Text(QStringLiteral("report_id")) : QString();
    }
    QStringList parameters(const QString& report)
    {
        // Looks the report up by name, not by id, with NULL for the parameter number so that all
        // its parameters are listed.
        return column(QStringLiteral("system_report_get  N'ADMIN',  N'SITE REPORTS',  N'%1', NULL,  N'REPORTPARAM'")
                          .arg(report),
                      QStringLiteral("Param_Code"));
    }
};

TEST_P(CatalogueServerTest, TheMenuListsWhatTheUsersGroupMayRunAndTheOneReportCallGivesItsParameters)
{
    // The three users are asked the same question and get shorter lists: three reports for ADMIN,
    // two for SUPER01, one for CLERK01.
    EXPECT_EQ(menu("ADMIN"), (QStringList{"Sales Order Serial List", "Stock On Hand", "Stock Status"}));
    EXPECT_EQ(menu("SUPER01"), (QStringList{"Stock On Hand", "Stock Status"}));
    EXPECT_EQ(menu("CLERK01"), QStringList{"Stock Status"});
    // Naming a report group narrows the list: of ADMIN's three reports SALES leaves one.
    EXPECT_EQ(menu("ADMIN", "SALES"), QStringList{"Sales Order Serial List"});
    // Nobody may ask as a user who does not exist.
    EXPECT_FALSE(executeAsMaker("system_report_get  N'NOBODY', NULL, NULL, NULL,  N'REPORTMENU',  N'All Reports'"));
    // This call takes a user group, not a user: CLERK and SYSADMIN here, where the menu calls take
    // CLERK01 and ADMIN.
    EXPECT_EQ(column("system_report_group_get  N'CLERK'", "report_group"), QStringList{"STOCK"});
    EXPECT_EQ(column("system_report_group_get  N'SYSADMIN'", "Description"),
              (QStringList{"Sales reports", "Stock reports"}));

    auto rs = run("system_report_get  N'CLERK01', NULL,  N'Stock Status'");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->table().rows.size(), 4);
    // Read before the loop below, which moves the recordset to its end and leaves no current row
    // to read from.
    EXPECT_EQ(rs->Text("template_name"), "StockStatus.rpt");
    // Each row becomes one string, so a single comparison covers the four fields and the row
    // order. The empty place in "USER ID|D||STRING" is a parameter without a description.
    QStringList rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text("Param_Code"), rs->Text("param_flag"), rs->Text("Param_desc"),
                            rs->Text("param_type")}
                    .join(u'|');
    EXPECT_EQ(rows, (QStringList{"CLIENT|M|Client|LOOKUP", "WAREHOUSE|O|Warehouse|LOOKUP", "USER ID|D||STRING",
                                 "AS AT DATE|O|As At Date|DATE"}));
    // A report the group may not run answers nothing.
    EXPECT_EQ(run("system_report_get  N'CLERK01', NULL,  N'Stock On Hand'")->RecordCount(), 0);
}

TEST_P(CatalogueServerTest, ASiteReportWithTwoParametersAndAccessForOneGroupIsListedForThatGroupOnly)
{
    // The id serves the parameter, rename and delete calls, while the access calls further down
    // know the report by its name.
    const QString id = newSiteReport("WH1 - Stock By Item");
    ASSERT_FALSE(id.isEmpty());
    // NULL as the number appends; this becomes parameter 1.
    EXPECT_EQ(status(QStringLiteral("system_report_detail_update  N'ADMIN',  N'%1',  N'CLIENT', NULL, NULL,  N'M'").arg(id)), 0);
    // Asks for number 7 while the report has one parameter. The row is stored as 2, as the
    // param_seq check below shows.
    EXPECT_EQ(status(QStringLiteral("system_report_detail_update  N'ADMIN',  N'%1',  N'WAREHOUSE', 7, NULL,  N'O'").arg(id)), 0);
    EXPECT_EQ(parameters("WH1 - Stock By Item"), (QStringList{"CLIENT", "WAREHOUSE"}))
        << "a number beyond the last adds the next one";
    EXPECT_EQ(column("system_report_get  N'ADMIN',  N'SITE REPORTS',  N'WH1 - Stock By Item', NULL,  N'REPORTPARAM'",
                     "param_seq"),
              (QStringList{"1", "2"}));

    // The screen's Save: the stale rows out, then one row per group it shows.
    EXPECT_EQ(status("delete_report_access  N'WH1 - Stock By Item',  N'SITE REPORTS'"), 0);
    // CLERK is saved with N, which leaves no row behind: the access list that follows names
    // SUPERVISOR alone.
    for (const auto& [group, flag] : {std::pair{"SUPERVISOR", "Y"}, std::pair{"CLERK", "N"}})
        EXPECT_EQ(status(QStringLiteral("user_group_access_control_update  N'%1',  N'REPORT',  N'WH1 - Stock By Item',"
                                        "  N'%2',  N'ADMIN'")
                             .arg(QLatin1String(group), QLatin1String(flag))),
                  0);
    EXPECT_EQ(column("get_report_access  N'SITE REPORTS',  N'WH1 - Stock By Item'", "User_Group"),
              QStringList{"SUPERVISOR"});
    EXPECT_TRUE(menu("SUPER01").contains("WH1 - Stock By Item"));
    // Checked beside the supervisor's list, since a report open to everybody would pass the line
    // above as well.
    EXPECT_FALSE(menu("CLERK01").contains("WH1 - Stock By Item"));
    // The rights get_user_report reads are the same.
    EXPECT_TRUE(column("get_user_report  N'SUPER01',  N'WH1%',  N'ALPHA'", "report_name").contains("WH1 - Stock By Item"));
    // The clerk may still run Stock Status at this point, but that name does not match WH1%, so
    // the empty list speaks for the new report alone.
    EXPECT_TRUE(column("get_user_report  N'CLERK01',  N'WH1%',  N'ALPHA'", "report_name").isEmpty());
    // A group whose last right is taken away runs nothing, never everything.
    EXPECT_EQ(status("user_group_access_control_update  N'CLERK',  N'REPORT',  N'Stock Status',  N'N',  N'ADMIN'"), 0);
    EXPECT_TRUE(menu("CLERK01").isEmpty());
    EXPECT_TRUE(column("get_user_report  N'CLERK01', NULL,  N'ALPHA'", "report_name").isEmpty());

    // A writer changes the rights of groups below his level only, never his own group's:
    // the administrators' right (given by the support staff) stays whoever saves, and the
    // supervisor, who keeps the catalogue, leaves his own group's right alone. Rights of
    // the report's other access kind go.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_access_control (user_group, param_group, param_code)"
                                    " VALUES ('SYSADMIN', 'REPORT', 'WH1 - Stock By Item')"));
    // Gives the supervisors the catalogue's menu entry, so that the -1 for SUPER01 below comes
    // from the rule on his own group and not from lacking the catalogue.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPERVISOR', 'mnuDefineRpt')"));
    // Even ADMIN gets -1 for the administrators' group, which is why its row was inserted directly
    // above instead of through this call.
    EXPECT_EQ(status("user_group_access_control_update  N'SYSADMIN',  N'REPORT',  N'WH1 - Stock By Item',  N'N',  N'ADMIN'"), -1);
    // Saves a right for the same report name under the other kind, HALVEN, to give the next call
    // something to clear.
    EXPECT_EQ(status("user_group_access_control_update  N'CLERK',  N'HALVEN',  N'WH1 - Stock By Item',  N'Y',  N'ADMIN'"), 0);
    // SUPERVISOR and SYSADMIN, held under REPORT, are still listed after this call, while nothing
    // is listed under HALVEN REPORTS. Code that saves access cannot count on this call to empty
    // the report's own kind; a right there is taken away by saving N.
    EXPECT_EQ(status("delete_report_access  N'WH1 - Stock By Item',  N'SITE REPORTS'"), 0);
    EXPECT_EQ(status("user_group_access_control_update  N'SUPERVISOR',  N'REPORT',  N'WH1 - Stock By Item',  N'N',  N'SUPER01'"), -1);
    // Both groups remain for different reasons: SYSADMIN's row was out of reach for ADMIN, and
    // SUPERVISOR's for SUPER01.
    EXPECT_EQ(column("get_report_access  N'SITE REPORTS',  N'WH1 - Stock By Item'", "User_Group"),
              (QStringList{"SUPERVISOR", "SYSADMIN"}));
    EXPECT_TRUE(column("get_report_access  N'HALVEN REPORTS',  N'WH1 - Stock By Item'", "User_Group").isEmpty());

    // Renamed, it keeps its rights; deleted, it takes them and its parameters along.
    EXPECT_EQ(status(QStringLiteral("system_report_master_update  N'ADMIN',  N'%1',  N'SITE REPORTS',  N'WH1 - Stock',"
                                    "  N'STOCK',  N'StockOnHand.rpt', NULL, NULL")
                         .arg(id)),
              0);
    // contains() on a QStringList compares whole entries, so the old name "WH1 - Stock By Item"
    // would not satisfy this check. The access rows must have followed the rename.
    EXPECT_TRUE(menu("SUPER01").contains("WH1 - Stock"));
    // Passes the new name along with the id, as the rename has already taken effect.
    EXPECT_EQ(status(QStringLiteral("system_report_master_delete  N'ADMIN',  N'%1',  N'SITE REPORTS',  N'WH1 - Stock'").arg(id)),
              0);
    EXPECT_FALSE(menu("SUPER01").contains("WH1 - Stock"));
}

TEST_P(CatalogueServerTest, TheCatalogueRefusesWhatTheMakerMayNotChange)
{
    // The clerk and the supervisor may open the catalogue; its own rules decide the rest.
    for (const char* group : {"CLERK", "SUPERVISOR"})
        ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES (?1, 'mnuDefineRpt')",
                                        {QString::fromLatin1(group)}));
    // One call with the status it must give: 0 for done, -1 for a refusal by the procedure itself,
    // and -9999 when the server turns the call down before there is a status row.
    struct Case {
        const char* call;
        int status;
    };
    // The cases run in order against one database. SUPER01 and then ADMIN try to add the same "New
    // Standard"; had the refused call stored the name, ADMIN's would fail as a name in use. The
    // overlong name has 51 digits.
    const Case cases[] = {
        // Other types need level 50.
        {"system_report_master_update  N'SUPER01', NULL,  N'TORVEKA REPORTS',  N'New Standard',  N'STOCK',"
         "  N'StockOnHand.rpt', NULL, NULL", -1},
        {"system_report_master_update  N'ADMIN', NULL,  N'TORVEKA REPORTS',  N'New Standard',  N'STOCK',"
         "  N'StockOnHand.rpt', NULL, NULL", 0},
        {"system_report_master_delete  N'SUPER01', NULL,  N'SYSTEM REPORTS',  N'Sales Order Serial List'", -1},
        // Site reports: anybody active.
        {"system_report_master_update  N'CLERK01', NULL,  N'SITE REPORTS',  N'Clerk Report',  N'STOCK',"
         "  N'StockOnHand.rpt', NULL, NULL", 0},
        {"system_report_master_update  N'NOBODY', NULL,  N'SITE REPORTS',  N'Ghost Report',  N'STOCK',"
         "  N'StockOnHand.rpt', NULL, NULL", -9999}, // the server refuses acting as nobody
        // A name in use, too long, a template that is no report file, an unknown type.
        {"system_report_master_update  N'ADMIN', NULL,  N'SITE REPORTS',  N'Stock Status',  N'STOCK',"
         "  N'StockStatus.rpt', NULL, NULL", -1},
        {"system_report_master_update  N'ADMIN', NULL,  N'SITE REPORTS',"
         "  N'123456789012345678901234567890123456789012345678901',  N'STOCK',  N'A.rpt', NULL, NULL", -1},
        {"system_report_master_update  N'ADMIN', NULL,  N'SITE REPORTS',  N'Bad Template',  N'STOCK',"
         "  N'StockOnHand.txt', NULL, NULL", -1},
        {"system_report_master_update  N'ADMIN', NULL,  N'OTHER REPORTS',  N'Bad Type',  N'STOCK',"
         "  N'A.rpt', NULL, NULL", -1},
        // Parameters of other types: the support user only.
        {"system_report_detail_update  N'ADMIN',  N'2',  N'CLIENT', NULL, NULL,  N'M'", -1},
        // Access: never for a group above the writer's level, never for an unknown group.
        {"user_group_access_control_update  N'SYSADMIN',  N'REPORT',  N'Stock Status',  N'N',  N'SUPER01'", -1},
        {"user_group_access_control_update  N'GHOSTS',  N'REPORT',  N'Stock Status',  N'Y',  N'ADMIN'", -1},
    };
    // The streamed text is evaluated when the comparison fails, and not otherwise. A passing case
    // thus runs its call once, while a failing one runs it again to fetch the message.
    for (const Case& c : cases)
        EXPECT_EQ(status(QString::fromLatin1(c.call)), c.status) << c.call << " " << message(c.call).toStdString();
    EXPECT_TRUE(menu("ADMIN").contains("Sales Order Serial List")) << "the refused revoke changed nothing";
}

TEST_P(CatalogueServerTest, ParametersAreNumberedWithoutGapsUpToFifteenAndDeletedFromOneOnward)
{
    const QString id = newSiteReport("Many Parameters");
    // Adds the same code fifteen times, which shows that a code may repeat within a report. ASSERT
    // stops at the first failure because the numbers used below rely on all fifteen being there.
    for (int i = 1; i <= 15; ++i)
        ASSERT_EQ(status(QStringLiteral("system_report_detail_update  N'ADMIN',  N'%1',  N'REMARK', NULL, NULL,  N'O'").arg(id)),
                  0);
    // The sixteenth is refused.
    EXPECT_EQ(status(QStringLiteral("system_report_detail_update  N'ADMIN',  N'%1',  N'REMARK', NULL, NULL,  N'O'").arg(id)),
              -1);
    // Amending one in place; a fixed value kept only with F.
    EXPECT_EQ(status(QStringLiteral("system_report_detail_update  N'ADMIN',  N'%1',  N'DAYS', 3,  N'30',  N'F'").arg(id)), 0);
    // Flag O comes with a value of 9 here; the call succeeds but drops the value, which is then
    // read back as null.
    EXPECT_EQ(status(QStringLiteral("system_report_detail_update  N'ADMIN',  N'%1',  N'QUANTITY', 4,  N'9',  N'O'").arg(id)), 0);
    // A number in the fourth argument picks out that one parameter, where NULL lists them all.
    auto rs = run(QStringLiteral("system_report_get  N'ADMIN',  N'SITE REPORTS',  N'Many Parameters',  N'3',  N'REPORTPARAM'"));
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    // Joins code, flag and value: DAYS, F and 30 make "DAYSF30".
    EXPECT_EQ(rs->Text("Param_Code") + rs->Text("param_flag") + rs->Text("fixed_value"), "DAYSF30");
    rs = run(QStringLiteral("system_report_get  N'ADMIN',  N'SITE REPORTS',  N'Many Parameters',  N'4',  N'REPORTPARAM'"));
    EXPECT_TRUE(rs->Fields("fixed_value").isNull());
    // Unknown codes and flags are refused; a deletion names the code the number holds.
    EXPECT_EQ(status(QStringLiteral("system_report_detail_update  N'ADMIN',  N'%1',  N'NO SUCH', 1, NULL,  N'O'").arg(id)), -1);
    EXPECT_EQ(status(QStringLiteral("system_report_detail_update  N'ADMIN',  N'%1',  N'DAYS', 1, NULL,  N'X'").arg(id)), -1);
    // Number 3 was amended to DAYS above, so naming REMARK no longer matches and nothing may be
    // deleted.
    EXPECT_EQ(status(QStringLiteral("system_report_detail_delete  N'ADMIN',  N'%1',  N'REMARK',  N'3'").arg(id)), -1);
    // This check performs the deletion. Removing 3 takes the parameters after it along, 13 of the
    // 15, so the numbering keeps no gap and two REMARK rows remain.
    EXPECT_EQ(message(QStringLiteral("system_report_detail_delete  N'ADMIN',  N'%1',  N'DAYS',  N'3'").arg(id)),
              "Parameters 3 to 15 deleted.");
    EXPECT_EQ(parameters("Many Parameters"), (QStringList{"REMARK", "REMARK"}));
    // USERGROUP is offered besides the codes.
    EXPECT_EQ(status(QStringLiteral("system_report_detail_update  N'ADMIN',  N'%1',  N'USERGROUP', NULL, NULL,  N'D'").arg(id)), 0);
    EXPECT_TRUE(column("system_report_parameter_get", "Param_Code").contains("USER ID"));
}

TEST_P(CatalogueServerTest, SchedulesAreKeptPerClientAndCodeAndTheQueueListedByStatus)
{
    // Fixes the clock before anything is queued: the entry added below is then found under 2 March
    // and not under 1 March, whatever day the test runs.
    platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    EXPECT_EQ(column("get_report_procedure  N'PROCEDURE',  N'EMAIL%'", "Ref_Code"),
              (QStringList{"EMAIL_RECEIPT_ADVICE", "EMAIL_STOCK_STATUS"}));
    // Of the two e-mail procedures found above, the schedule list offers EMAIL_STOCK_STATUS and
    // leaves out EMAIL_RECEIPT_ADVICE.
    EXPECT_EQ(column("email_schedule_get NULL, NULL,  N'EMAILSCHREPORT'", "email_code"),
              QStringList{"EMAIL_STOCK_STATUS"});
    // %1 stands inside quotes but %2 does not, so that a bare NULL can be passed as the time. A
    // real time therefore brings its own N and quotes.
    const QString save = QStringLiteral("email_schedule_update  N'ACME',  N'EMAIL_STOCK_STATUS',  N'%1', %2, {d '2026-03-09'},"
                                        "  N'Stock',  N'Attached',  N'ADMIN'");
    EXPECT_EQ(status(save.arg("DAY", "NULL")), -1) << "no time to send";
    EXPECT_EQ(status(save.arg("YEAR", " N'07:30'")), -1);
    // An hour of one digit is accepted.
    EXPECT_EQ(status(save.arg("DAY", " N'7:30'")), 0);
    EXPECT_EQ(status(save.arg("WEEK", " N'08:00'")), 0) << "the same client and code are amended";
    // One entry, WEEK, shows that the second save replaced the DAY row instead of adding another.
    EXPECT_EQ(column("email_schedule_get  N'ACME', NULL,  N'EMAILSCHREPORT'", "period_type"), QStringList{"WEEK"});
    EXPECT_EQ(status("email_schedule_update  N'ACME',  N'NOT_A_CODE',  N'DAY',  N'07:00', {d '2026-03-09'}, NULL, NULL,  N'ADMIN'"), -1);
    EXPECT_EQ(status("email_schedule_delete  N'ACME',  N'EMAIL_STOCK_STATUS',  N'ADMIN'"), 0);
    // Deleting the same schedule again finds nothing and reports -1, not a silent success.
    EXPECT_EQ(status("email_schedule_delete  N'ACME',  N'EMAIL_STOCK_STATUS',  N'ADMIN'"), -1);

    // ASSERT, because the queue number read next is used in the deletions.
    ASSERT_EQ(status("email_queue_ins  N'ADMIN',  N'email_receipt_advice_get',  N'DEMO',  N'R001', NULL, NULL, NULL, NULL"), 0);
    const QStringList waiting = column("email_queue_list_get  N'WAITING', NULL,  N'EMAILSCHJOB'", "queue_no");
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(column("email_queue_list_get  N'WAITING', {d '2026-03-02'},  N'EMAILSCHJOB'", "queue_no"), waiting);
    EXPECT_TRUE(column("email_queue_list_get  N'WAITING', {d '2026-03-01'},  N'EMAILSCHJOB'", "queue_no").isEmpty());
    EXPECT_TRUE(column("email_queue_list_get  N'PROCESSED', NULL,  N'EMAILSCHJOB'", "queue_no").isEmpty());
    // The queue number goes in without quotes, as a number. The same call repeated on the next
    // line finds the entry gone and gives -1.
    EXPECT_EQ(status(QStringLiteral("email_queue_delete  N'ADMIN', %1").arg(waiting.first())), 0);
    EXPECT_EQ(status(QStringLiteral("email_queue_delete  N'ADMIN', %1").arg(waiting.first())), -1);
    EXPECT_EQ(status("email_queue_delete  N'ADMIN', NULL"), -1);
    // Clears the fixed time so that it does not carry over into other tests.
    platform::setTestNow(std::nullopt);
}

TEST_P(CatalogueServerTest, ReportParameterLookUpKindsListFromTheirTablesOrNothingYet)
{
    // firstColumn is the heading expected in column 0, and rows says whether the list must hold
    // anything.
    struct Case {
        const char* call;
        const char* firstColumn;
        bool rows;
    };
    // Kinds such as RECEIPT and FYR appear twice, with a known key and with NOBODY, to show that
    // the key filters the list. BILLREF expects its heading but no rows even for DEMO.
    const Case cases[] = {
        {"frmPopupHelp_grid_get  N'MOVEMENT',  N'P'", "Movement", true},
        {"frmPopupHelp_grid_get  N'OPERATOR',  N'ADM'", "Operator", true},
        {"frmPopupHelp_grid_get  N'WHSE_ZONE',  N'WH01', NULL", "Zone", true},
        {"frmPopupHelp_grid_get  N'PALLET NO',  N'DEMO',  N'WH01', NULL", "Pallet", true},
        {"frmPopupHelp_grid_get  N'PALLET FROM',  N'NOBODY',  N'WH01', NULL", "Pallet", false},
        {"frmPopupHelp_grid_get  N'WORK ORDER', NULL", "Works_Order", true},
        {"frmPopupHelp_grid_get  N'ACTIVITY', NULL", "Activity", true},
        {"frmPopupHelp_grid_get  N'RECEIPT',  N'DEMO', NULL", "Receipt", true},
        {"frmPopupHelp_grid_get  N'RECEIPT',  N'NOBODY', NULL", "Receipt", false},
        {"frmPopupHelp_grid_get  N'FYR',  N'TORVEKA', NULL", "Fin_Year", true},
        {"frmPopupHelp_grid_get  N'FYR',  N'NOBODY', NULL", "Fin_Year", false},
        {"frmPopupHelp_grid_get  N'BILLREF',  N'DEMO', NULL", "Bill_Ref", false},
    };
    for (const Case& c : cases) {
        auto rs = run(QString::fromLatin1(c.call));
        ASSERT_TRUE(rs) << c.call;
        // Checked for empty lists too: a look-up without rows must still come back with its
        // columns.
        EXPECT_EQ(rs->FieldName(0), QLatin1String(c.firstColumn)) << c.call;
        EXPECT_EQ(rs->RecordCount() > 0, c.rows) << c.call;
    }
    // ADM is not a full operator code, yet it finds ADMIN, so a partial entry is enough.
    EXPECT_EQ(column("frmPopupHelp_grid_get  N'OPERATOR',  N'ADM'", "Operator"), QStringList{"ADMIN"});
}

TEST_P(CatalogueServerTest, TheStockStatusSourceKeepsStockReceivedUpToTheDay)
{
    const int all = run("rpt_stock_status  N'DEMO',  N'WH01', NULL")->RecordCount();
    // Without this, an empty source would let the last comparison pass as 0 against 0.
    ASSERT_GT(all, 0);
    // Puts all of DEMO's stock at ten in the morning of 5 March, so that each date below takes in
    // either every row or none.
    ASSERT_TRUE(installation_->exec("UPDATE stock SET received_at = '2026-03-05 10:00:00' WHERE client = 'DEMO'"));
    EXPECT_EQ(run("rpt_stock_status  N'DEMO',  N'WH01', {d '2026-03-04'}")->RecordCount(), 0);
    // The date alone means midnight, and the stock came ten hours later. Expecting every row means
    // that the day counts to its end; a plain "not after this date" comparison would drop them
    // all.
    EXPECT_EQ(run("rpt_stock_status  N'DEMO',  N'WH01', {d '2026-03-05'}")->RecordCount(), all);
}

// TEST_P bodies do not run until their suite is instantiated, so the tests above depend on this
// line.
TORVEKA_ON_BOTH_ENGINES(CatalogueServerTest);

} // namespace
