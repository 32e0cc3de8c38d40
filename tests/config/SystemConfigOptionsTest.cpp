// The remaining options of the system configuration screen against a recording database:
// the call texts of order types, the work-day calendar, the small code tables, captions,
// languages and the site information exactly as they are sent; the recurrence and
// allocation rules, the year list, the unit list's top row, Clear per option, the
// site-information conditions; each mended behaviour.

#include "tests/config/ConfigTestSupport.h"

#include "framework/ListSearch.h"
#include "platform/Clock.h"

#include <functional>

using namespace configtest;
using controls::CheckBox;
using controls::ComboBox;
using controls::FlexGrid;
using testsupport::RecordingDatabase;

namespace {

// Stands in for the option menu: the code goes into groupid and the label is "Option " plus that
// code. pick() finds its menu row by the code, so a test can only choose an option that is listed
// here.
Response optionRows()
{
    QList<QVariantList> rows;
    for (const char* option : {"ORDER_TYPE", "WORKDAY", "TASKS_SETUP", "PRODUCT_UOM", "DEVICE_REGISTRY", "PROCEDURE",
                               "LANGUAGE", "LANG_GROUP", "SITE_INFO"})
        rows.append({QString::fromLatin1(option), QStringLiteral("Option ") + QString::fromLatin1(option), ""});
    return Response::rows({"groupid", "Group_Name", "tool_tip"}, rows);
}

// Builds a one-row order type as the screen reads it: 7 day, 4 week and 12 month flags in numbered
// columns. Only the recurring flag and day_1 vary; month_3 is fixed at "Y", so a test has one day
// and one month to follow through display and save.
Response orderTypeRecord(const char* recurring, const char* monday)
{
    QStringList columns{"order_desc", "order_class", "regular"};
    QVariantList values{"Weekly delivery", "NORMAL", recurring};
    for (int d = 1; d <= 7; ++d) {
        columns << QStringLiteral("day_%1").arg(d);
        values << (d == 1 ? monday : "N");
    }
    for (int w = 1; w <= 4; ++w) {
        columns << QStringLiteral("week_%1").arg(w);
        values << "N";
    }
    for (int m = 1; m <= 12; ++m) {
        columns << QStringLiteral("month_%1").arg(m);
        values << (m == 3 ? "Y" : "N");
    }
    // The sequence is a number, not a string, and returns unquoted as the last argument of
    // upd_order_type.
    columns << "allocation_seq";
    values << 10;
    return Response::row(columns, values);
}

// Opens the screen over a scripted database for each test. The answers set up here are defaults; a
// test overrides one with a further db.on for the same call, or with db.queue for the next call
// alone.
class SystemConfigOptionsTest : public ::testing::Test {
protected:
    // The order matters: the form must be registered and the user signed on before the screen
    // opens, and the answers must be in place by then so that no read made while opening goes
    // without one.
    void SetUp() override
    {
        forms::resetRegistry();
        torveka_register_config();
        testsupport::scriptedLookups().install();
        signOn();
        // Fixes the current year at 2026. The year list derives this year and next year from the
        // clock, so the expected 2026 and 2027 would drift without it.
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        db.on("system_gridtitle_get", layout());
        db.on("config_system_group_get", optionRows());
        // The keys repeat the call text with its two spaces between arguments. The order of these
        // rows matters too: clicking row 1 of grdSeries means RECEIPT and row 2 SALES.
        db.on("parameter_get2  N'SYSCONFIGPARAMGRP',  N'ORDER_TYPE'",
              Response::rows({"Param_desc", "Param_Code", "param_value"},
                             {{"Receipts", "RECEIPT", ""}, {"Sales orders", "SALES", ""}}));
        db.on("parameter_get  N'ORDER CLASS'", Response::rows({"Param_Code"}, {{"NORMAL"}, {"RETAIL"}}));
        db.on("order_type_get", Response::rows({"ORDER_TYPE", "Description"}, {{"WEEKLY", "Weekly delivery"}}));
        db.on("exec lookup_ordertype", orderTypeRecord("Y", "Y"));
        db.on("calendar_workday_cyear_get", Response::rows({"cyear"}, {{"2025"}, {"2026"}}));
        db.on("calendar_workday_get", Response::rows({"cmonth", "work_day"}, {{"January", 20}, {"February", 19}}));
        db.on("task_priority_get", Response::rows({"row_key", "Task_Type", "Description", "Priority"},
                                                  {{"PICK", "PICK", "Picking", 10}}));
        // The two units carry different spellings of the decimals flag, "N" and "1", so that the
        // tests can show that "1" counts as on.
        db.on("get_uom", Response::rows({"UOM", "Description", "decimals"}, {{"EA", "Each", "N"}, {"KG", "Kilo", "1"}}));
        db.on("device_registry_get", Response::rows({"Device_ID", "Device_Name", "Device_Type"},
                                                    {{"RF01", "Dock terminal", "RF_PDA"}}));
        // The second entry names retired_proc, which the stored_procedure_get answer below leaves
        // out. That gives a row whose current procedure cannot be selected in the combo box.
        db.on("get_report_procedure", Response::rows({"Ref_Code", "ref_name", "ref_object"},
                                                     {{"EXPORT STOCK STATUS", "rpt_stock_status", ""},
                                                      {"OLD CODE", "retired_proc", ""}}));
        db.on("stored_procedure_get", Response::rows({"Name"}, {{"get_uom"}, {"rpt_stock_status"}}));
        db.on("exec get_validation_code", Response::rows({"Code"}, {{"MALAY"}, {"TORVEKA"}}));
        // This answers both the read of all captions and the read of a single one, whichever
        // caption was asked for. A test that clicks "Zone" therefore still gets the "Warehouse"
        // row first.
        db.on("get_field_label", Response::rows({"org_name", "ud_name"}, {{"Warehouse", "Gudang"}, {"Zone", "Zon"}}));
        db.on("get_language", Response::row({"font_type", "font_size", "dbcs_flag", "charSet"}, {"Arial", "9", "Y", 222}));
        // What the screen shows can sit in the description as well as in the value: the company
        // name and the first address line are descriptions, while "Port Klang", the second address
        // line, is a value.
        db.on("get_system_config", Response::rows({"Cfg_Code", "cfg_description", "cfg_value"},
                                                  {{"COMPANY", "Torveka Logistics", "TORVEKA"},
                                                   {"ADDRESS", "1 Harbour Road", "Port Klang"},
                                                   {"ZIP CODE", "42000", "Selangor"},
                                                   {"GST NUMBER", "GST registration", "GST-1"},
                                                   {"GST PERCENT", "GST rate", "6"},
                                                   {"SUPPORT_CONTACT", "Support Contact", "Desk"}}));
        // One code is in lower case and both descriptions are empty. The save still sends HELPPATH
        // in capitals and repeats the code as the description.
        db.on("exec about_system", Response::rows({"Cfg_Code", "cfg_description", "cfg_value"},
                                                  {{"helppath", "", "C:\\Help"}, {"REPORTPATH", "", "C:\\Reports"}}));
        // Writes succeed by default. Tests of a refusal queue a status of -1 on top of this, which
        // is used up by one call.
        for (const char* update : {"upd_order_type", "del_order_type", "calendar_workday_update", "upd_priority", "upd_uom",
                                   "del_uom", "device_registry_update", "device_registry_delete",
                                   "update_report_procedure", "update_field_label", "update_language", "upd_config"})
            db.on(QString::fromLatin1(update), Response::status(0, "Saved."));
        // Opened last, once all the answers above can be given.
        screen = openScreen<frmSystemConfig>("frmSystemConfig");
    }

    // The registry and the clock are shared beyond this fixture, so both are put back; otherwise
    // the fixed date would reach tests that run later in the same process.
    void TearDown() override
    {
        closeScreen(screen);
        forms::resetRegistry();
        platform::setTestNow(std::nullopt);
    }

    // Selects an option as a user would, by a click on its menu row, and checks that the screen
    // took it. Prompts raised while the option loads are dropped, but recorded database calls are
    // kept, so a test that wants to count only its own calls must clear them after this.
    void pick(const char* option)
    {
        FlexGrid* menu = grid(screen, "grdMenu");
        clickRow(menu, rowOf(menu, QString::fromLatin1(option)));
        ASSERT_EQ(screen->SelectedOption(), QString::fromLatin1(option));
        ui().clear();
    }

    RecordingDatabase db;
    // A QPointer turns null when the form is destroyed, so it cannot be left dangling if the
    // screen goes away before TearDown.
    QPointer<frmSystemConfig> screen;
};

} // namespace

// Runs one user action per case and compares the SQL text character by character, including
// argument order, quoting, letter case, and whether an empty box goes out as NULL.
TEST_F(SystemConfigOptionsTest, CallTextsAreSentExactly)
{
    struct Case {
        const char* option;
        std::function<void(frmSystemConfig&)> work;
        // A part of the call text to keep for the comparison. An empty string keeps every call
        // apart from the housekeeping ones, so such a case also fixes the order of calls and would
        // fail on an extra one.
        const char* procedure;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"ORDER_TYPE", [](frmSystemConfig& s) { clickRow(grid(&s, "grdSeries"), 1); }, "order_type_get",
         {"order_type_get  N'RECEIPT'"}},
        {"ORDER_TYPE",
         [](frmSystemConfig& s) {
             clickRow(grid(&s, "grdSeries"), 1);
             clickRow(grid(&s, "grdDocRef"), 1);
         },
         "lookup_ordertype", {"exec lookup_ordertype  N'RECEIPT',  N'WEEKLY'"}},
        {"ORDER_TYPE",
         [](frmSystemConfig& s) {
             // The row must be chosen in both grids, as the save sends what the second click
             // loaded. After the description come 24 flags: recurring, 7 days, 4 weeks and 12
             // months. The "Y" values are recurring, day 1 and, nine "N" flags after day 4, month
             // 3.
             clickRow(grid(&s, "grdSeries"), 1);
             clickRow(grid(&s, "grdDocRef"), 1);
             s.cmdSave();
         },
         "upd_order_type",
         {"upd_order_type  N'RECEIPT',  N'WEEKLY',  N'NORMAL',  N'Weekly delivery',  N'Y',  N'Y',  N'N',  N'N',  N'N',"
          "  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'Y',  N'N',  N'N',  N'N',  N'N',  N'N',"
          "  N'N',  N'N',  N'N',  N'N',  N'USER1', 10"}},
        {"ORDER_TYPE",
         [](frmSystemConfig& s) {
             clickRow(grid(&s, "grdSeries"), 2);
             // A typed order type is sent in the case it was typed, as x1; the unit code further
             // down is put into capitals instead.
             type(&s, "txtOrderType", QStringLiteral("x1"));
             s.cmdDelete();
         },
         "del_order_type", {"del_order_type  N'SALES',  N'x1',  N'USER1'"}},
        {"WORKDAY", [](frmSystemConfig&) {}, "calendar_workday_cyear_get", {"calendar_workday_cyear_get"}},
        {"WORKDAY",
         [](frmSystemConfig& s) {
             // Row 2 is February and the year comes from the combo box, which stands at 2026. The
             // typed 18 goes out as a bare number.
             clickRow(grid(&s, "grdWorkDay"), 2);
             type(&s, "txtWorkDay", QStringLiteral("18"));
             s.cmdSave();
         },
         "calendar_workday_update", {"calendar_workday_update  N'2026',  N'February', 18,  N'USER1'"}},
        {"TASKS_SETUP", [](frmSystemConfig&) {}, "task_priority_get", {"task_priority_get"}},
        {"TASKS_SETUP",
         [](frmSystemConfig& s) {
             clickRow(grid(&s, "grdProcedure"), 1);
             // "5x" is not a number, so the priority is sent as null instead of as text the server
             // would have to convert.
             type(&s, "txtTaskPriority", QStringLiteral("5x"));
             s.cmdSave();
         },
         "upd_priority", {"upd_priority  N'PICK',  N'PICK', null,  N'Picking',  N'USER1'"}},
        {"PRODUCT_UOM",
         [](frmSystemConfig& s) {
             // The code typed as "box" is sent as BOX, while the description keeps its case.
             type(&s, "txtUOMCode", QStringLiteral("box"));
             type(&s, "txtUOMDescription", QStringLiteral("Box"));
             child<CheckBox>(&s, "chkDecimal")->setValue(controls::vbChecked);
             s.cmdSave();
         },
         "upd_uom", {"upd_uom  N'BOX',  N'Box',  N'Y',  N'N',  N'USER1'"}},
        {"PRODUCT_UOM",
         [](frmSystemConfig& s) {
             clickRow(grid(&s, "grdProcedure"), 2);
             s.cmdDelete();
         },
         "del_uom", {"del_uom  N'KG',  N'USER1'"}},
        {"DEVICE_REGISTRY",
         [](frmSystemConfig& s) {
             // Only the identifier is typed: the empty name becomes NULL and the type is the
             // default RF_PDA. The filter "device_registry" matches the read, the update and the
             // delete alike, which shows the list being read again after both writes.
             type(&s, "txtDeviceID", QStringLiteral("RF09"));
             s.cmdSave();
             s.cmdDelete();
         },
         "device_registry",
         {"device_registry_get", "device_registry_update  N'USER1',  N'RF09', NULL,  N'RF_PDA'", "device_registry_get",
          "device_registry_delete  N'USER1',  N'RF09'", "device_registry_get"}},
        {"PROCEDURE",
         [](frmSystemConfig& s) {
             clickRow(grid(&s, "grdProcedure"), 1);
             // Chooses a procedure other than the one stored in the row, so the update must carry
             // the combo box's choice. No read follows the save here.
             Find_In_List(QStringLiteral("get_uom"), controls::findControl(&s, QStringLiteral("cboSPname")));
             s.cmdSave();
         },
         "", {"get_report_procedure  N'PROCEDURE'", "stored_procedure_get  N'P',  N'R'",
              "update_report_procedure  N'PROCEDURE',  N'EXPORT STOCK STATUS',  N'get_uom',  N'USER1'"}},
        {"LANGUAGE",
         [](frmSystemConfig& s) {
             // The first click loads all captions of MALAY, the second reads the single caption,
             // and the save then sends language, default caption and new text.
             clickRow(grid(&s, "grdParameter"), 1);
             clickRow(grid(&s, "Grid"), 1);
             type(&s, "txtUdName", QStringLiteral("Stor"));
             s.cmdSave();
         },
         "", {"exec get_validation_code  N'code',  N'language'", "get_field_label  N'MALAY'",
              "get_field_label  N'MALAY',  N'Warehouse'", "update_field_label  N'MALAY',  N'Warehouse',  N'Stor',  N'USER1'"}},
        {"LANG_GROUP",
         [](frmSystemConfig& s) {
             // Choosing the language is what triggers get_language, and its answer fills the boxes
             // that the save sends back. The captions call update_new_language comes second, after
             // the language itself was accepted.
             Find_In_List(QStringLiteral("MALAY"), controls::findControl(&s, QStringLiteral("cboLanguage")));
             s.cmdSave();
         },
         "", {"exec get_validation_code  N'Code',  N'Language'", "get_language  N'MALAY'",
              "update_language  N'MALAY',  N'MALAY',  N'Arial',  N'9', 315,  N'USER1',  N'Y', 222",
              "update_new_language  N'MALAY',  N'USER1'"}},
        {"SITE_INFO", [](frmSystemConfig& s) { s.cmdSave(); }, "",
         {"get_system_config", "exec about_system", "upd_config  N'HELPPATH',  N'HELPPATH',  N'C:\\Help'",
          "upd_config  N'IMAGEPATH',  N'IMAGEPATH', NULL", "upd_config  N'WEBIMAGEPATH',  N'WEBIMAGEPATH', NULL",
          "upd_config  N'DATAPATH',  N'DATAPATH', NULL", "upd_config  N'REPORTPATH',  N'REPORTPATH',  N'C:\\Reports'",
          "upd_config  N'HALVENPATH',  N'HALVENPATH', NULL", "upd_config  N'GST NUMBER',  N'GST registration',  N'GST-1'",
          "upd_config  N'GST PERCENT',  N'GST rate',  N'6'", "exec about_system"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.procedure);
        // Cleared before pick(), so the reads made by loading the option belong to the comparison.
        // That is why a case with an empty action can still expect a call.
        db.clearCalls();
        pick(c.option);
        c.work(*screen);
        QStringList sent;
        for (const QString& text : db.texts()) {
            // Grid layout, missing-label and login-history calls accompany the screens in general
            // and are not what these cases describe, so they are left out by procedure name.
            const QString name = framework::procedureName(text);
            if (name == u"system_gridtitle_get" || name == u"update_missing_label" || name == u"user_login_history_update")
                continue;
            if (QLatin1String(c.procedure).isEmpty() || text.contains(QLatin1String(c.procedure)))
                sent << text;
        }
        if (QLatin1String(c.option) == u"ORDER_TYPE" || QLatin1String(c.option) == u"WORKDAY"
            || QLatin1String(c.option) == u"TASKS_SETUP" || QLatin1String(c.option) == u"PRODUCT_UOM")
            sent = sent.filter(QLatin1String(c.procedure));
        EXPECT_EQ(sent, c.expected);
    }
}

// Follows the order type option through its display rules, its checks before saving and a refused
// delete. The steps build on each other: the group clicked last decides what the next click in
// grdDocRef loads.
TEST_F(SystemConfigOptionsTest, TheRecurrenceAndAllocationRules)
{
    pick("ORDER_TYPE");
    auto* recurring = child<CheckBox>(screen, "chkRecurring");
    auto* monday = child<CheckBox>(screen, "chkDay(1)");
    // A receipt group shows the allocation frame; another hides it.
    clickRow(grid(screen, "grdSeries"), 1);
    EXPECT_TRUE(child<controls::Frame>(screen, "fraAllocationSeq")->isVisibleTo(screen));
    clickRow(grid(screen, "grdSeries"), 2);
    EXPECT_FALSE(child<controls::Frame>(screen, "fraAllocationSeq")->isVisibleTo(screen));
    clickRow(grid(screen, "grdSeries"), 1);
    // Stored flags of a type that does not recur are not shown.
    db.on("exec lookup_ordertype", orderTypeRecord("N", "Y"));
    clickRow(grid(screen, "grdDocRef"), 1);
    // The record just loaded has day_1 and month_3 set to "Y", yet both boxes stay empty because
    // its recurring flag is "N".
    EXPECT_EQ(monday->Value(), controls::vbUnchecked);
    EXPECT_EQ(child<CheckBox>(screen, "chkMonth(3)")->Value(), controls::vbUnchecked);
    EXPECT_FALSE(child<controls::Frame>(screen, "fraOrderType2")->isEnabled());
    // Recurring without a day is refused; any day will do.
    recurring->setValue(controls::vbChecked);
    // Setting the value stands for the tick and the signal for the click, so that the screen's
    // click handling runs as it does for a user.
    emit recurring->Click();
    // With a week ticked and no day, the prompt can only be about the missing day.
    child<CheckBox>(screen, "chkWeek(2)")->setValue(controls::vbChecked);
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"At least 1 day must be specified"});
    // The check comes before the write, so nothing may have reached the database.
    EXPECT_EQ(db.count(QStringLiteral("upd_order_type")), 0);
    // The allocation priority: numbers stay as typed, anything else is refused and emptied.
    const std::pair<const char*, const char*> allocations[] = {{"0", "0"}, {"-5", "-5"}, {"7a", ""}, {"", ""}};
    for (const auto& [typed, kept] : allocations) {
        ui().clear();
        type(screen, "txtAllocationSeq", QString::fromLatin1(typed));
        EXPECT_EQ(text(screen, "txtAllocationSeq"), QString::fromLatin1(kept)) << typed;
        // Only "7a" raises a prompt. An empty box is accepted silently, and zero and negative
        // numbers are kept.
        EXPECT_EQ(ui().prompts().size(), QLatin1String(typed) == u"7a" ? 1 : 0) << typed;
    }
    // A refused delete is said (a type in use); the list is read again all the same.
    db.queue(Response::status(-1, "Order type WEEKLY is in use.", "3 documents of group RECEIPT have it."));
    ui().clear();
    type(screen, "txtOrderType", QStringLiteral("WEEKLY"));
    screen->cmdDelete();
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Order type WEEKLY is in use.")));
}

// Checks which years the combo box offers, that opening a year without months creates them, and
// that a year outside the list blocks the save.
TEST_F(SystemConfigOptionsTest, TheYearListCreatesAYearWithoutMonthsInOneFixedLanguage)
{
    struct Case {
        // The years the server returns. Without any, 2026 and 2027 are both added, the later one
        // on top; with 2025 and 2026 only 2027 is added, ahead of the others; with 2026 and 2027
        // the list stays as it is.
        QList<QVariantList> years;
        QStringList listed;
    };
    const Case cases[] = {
        {{}, {"2027", "2026"}},
        {{{"2025"}, {"2026"}}, {"2027", "2025", "2026"}},
        {{{"2026"}, {"2027"}}, {"2026", "2027"}},
    };
    for (const Case& c : cases) {
        db.on("calendar_workday_cyear_get", Response::rows({"cyear"}, c.years));
        // The empty answer for 2026 makes the screen create the months. It has to take precedence
        // over the general calendar_workday_get answer from SetUp, which has two months.
        db.on("calendar_workday_get  N'2026'", Response::rows({"cmonth", "work_day"}, {}));
        db.clearCalls();
        pick("WORKDAY");
        auto* years = child<ComboBox>(screen, "cboYear");
        QStringList listed;
        for (int i = 0; i < years->ListCount(); ++i)
            listed << years->List(i);
        EXPECT_EQ(listed, c.listed);
        // The current year is selected wherever it stands in the list; in the first two cases it
        // is the last entry.
        EXPECT_EQ(years->Text(), QStringLiteral("2026")) << "this year in front";
        // This year had no months: twelve inserts, English names whatever the workstation.
        const QStringList inserts = db.texts().filter(QStringLiteral("insert into calendar_workday"));
        // An assertion that ends the test, because first() and last() below need a list that is
        // not empty.
        ASSERT_EQ(inserts.size(), 12);
        EXPECT_EQ(inserts.first(), QStringLiteral("insert into calendar_workday (cyear, nmonth, cmonth, work_day, maker) "
                                                  "values ( N'2026', 1,  N'January', 20,  N'{SYSTEM}')"));
        EXPECT_TRUE(inserts.last().contains(QStringLiteral("12,  N'December'")));
    }
    // A year typed over the list is not saved against the months shown.
    db.clearCalls();
    // 2030 is in none of the lists. The grid still shows the months of 2026, so saving would file
    // them under the wrong year.
    type(screen, "cboYear", QStringLiteral("2030"));
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("calendar_workday_update")), 0);
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Please choose the year from the list.")));
}

TEST_F(SystemConfigOptionsTest, CodeTablesListClearAndRefuseAsTheirOptionsSay)
{
    // Clear per option.
    struct Case {
        const char* option;
        QStringList emptied;
        // Boxes that must still hold something after Clear. This does not say that the earlier
        // value survived: the device type goes back to its default, as the step after the loop
        // shows.
        QStringList kept;
    };
    const Case cases[] = {
        {"TASKS_SETUP", {"txtTaskType", "txtTaskDescription", "txtTaskPriority"}, {}},
        {"PRODUCT_UOM", {"txtUOMCode", "txtUOMDescription"}, {}},
        {"DEVICE_REGISTRY", {"txtDeviceID", "txtDeviceName"}, {"txtDeviceType"}},
        {"PROCEDURE", {}, {"txtRefCode", "cboSPname"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        pick(c.option);
        // Fills the boxes from the first row, so that an empty box afterwards is the work of
        // Clear.
        clickRow(grid(screen, "grdProcedure"), 1);
        if (QLatin1String(c.option) == u"PROCEDURE")
            Find_In_List(QStringLiteral("rpt_stock_status"), controls::findControl(screen, QStringLiteral("cboSPname")));
        screen->cmdClear();
        for (const QString& box : c.emptied)
            EXPECT_TRUE(text(screen, box.toLatin1().constData()).isEmpty()) << box.toStdString();
        for (const QString& box : c.kept)
            EXPECT_FALSE(text(screen, box.toLatin1().constData()).isEmpty()) << box.toStdString();
    }
    pick("DEVICE_REGISTRY");
    // A value other than the default tells resetting apart from keeping: SCANNER gives way to
    // RF_PDA.
    type(screen, "txtDeviceType", QStringLiteral("SCANNER"));
    screen->cmdClear();
    EXPECT_EQ(text(screen, "txtDeviceType"), QStringLiteral("RF_PDA"));

    // A decimal flag of "1" is on; the task option refuses a save without a task type.
    pick("PRODUCT_UOM");
    clickRow(grid(screen, "grdProcedure"), 2);
    EXPECT_EQ(child<CheckBox>(screen, "chkDecimal")->Value(), controls::vbChecked);
    pick("TASKS_SETUP");
    db.clearCalls();
    // The option was just picked and no row clicked, so the task type is empty.
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Error! Invalid Task Type."});
    EXPECT_EQ(db.count(QStringLiteral("upd_priority")), 0);

    // A procedure the server does not offer leaves no choice: nothing is sent, the row
    // keeps its name; a refused change leaves the row as it was.
    pick("PROCEDURE");
    FlexGrid* list = grid(screen, "grdProcedure");
    clickRow(list, 2);
    EXPECT_EQ(text(screen, "cboSPname"), QString());
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("update_report_procedure")), 0);
    EXPECT_EQ(list->TextMatrix(2, 1), QStringLiteral("retired_proc"));
    Find_In_List(QStringLiteral("get_uom"), controls::findControl(screen, QStringLiteral("cboSPname")));
    // Refuses one save only. The second save below sends the same choice and is accepted.
    db.queue(Response::status(-1, "get_uom is not a procedure of this server."));
    screen->cmdSave();
    EXPECT_EQ(list->TextMatrix(2, 1), QStringLiteral("retired_proc"));
    screen->cmdSave();
    // The scripted list still says retired_proc, so the new name in the grid must come from the
    // screen itself once the save is accepted.
    EXPECT_EQ(list->TextMatrix(2, 1), QStringLiteral("get_uom"));
}

// After a save the list either keeps its scroll position or goes back to the top, depending on how
// far down the current row is.
TEST_F(SystemConfigOptionsTest, TheUnitListShowsItsFirstRowUnlessTheCurrentRowIsFarDown)
{
    QList<QVariantList> units;
    for (int i = 1; i <= 40; ++i)
        units.append({QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0')), "Unit", "N"});
    db.on("get_uom", Response::rows({"UOM", "Description", "decimals"}, units));
    pick("PRODUCT_UOM");
    FlexGrid* list = grid(screen, "grdProcedure");
    // A fixed, small height keeps the 40 rows from fitting at once, so that the top row can be
    // moved at all.
    list->resize(400, 200);
    clickRow(list, 30);
    list->setTopRow(25);
    screen->cmdSave();
    EXPECT_EQ(list->TopRow(), 25) << "current row beyond 12: the top row stays";
    // Row 5 is not beyond 12, so the top row moved to 3 must return to 1.
    clickRow(list, 5);
    list->setTopRow(3);
    screen->cmdSave();
    EXPECT_EQ(list->TopRow(), 1);
}

// Shows where the stored rows appear on the form, then counts the rows a save writes under
// different conditions, and last checks how refusals are reported.
TEST_F(SystemConfigOptionsTest, SiteInformationWritesItsRowsUnderTheirConditionsAndNamesRefusals)
{
    pick("SITE_INFO");
    EXPECT_EQ(text(screen, "txtCompany"), QStringLiteral("Torveka Logistics"));
    EXPECT_EQ(text(screen, "txtAddr2"), QStringLiteral("Port Klang"));
    EXPECT_EQ(text(screen, "txtPathHelp"), QStringLiteral("C:\\Help"));
    // The description travels in the Tag of the box, which lets the save send "GST registration"
    // back beside the number.
    EXPECT_EQ(child<controls::TextBox>(screen, "txtGST_No")->Tag(), QStringLiteral("GST registration"));
    struct Case {
        const char* gst;
        bool address;
        bool support;
        // Expected number of upd_config calls. Six path rows are always written; a filled GST
        // number adds 2, giving 8; the address button adds 3, giving 11. Without GST but with
        // address and support it is 6 + 3 + 3 = 12.
        int rows;
    };
    const Case cases[] = {{"", false, false, 6}, {"GST-1", false, false, 8}, {"GST-1", true, false, 11},
                          {"", true, true, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        type(screen, "txtGST_No", QString::fromLatin1(c.gst));
        if (c.address)
            screen->cmdUpdateAddress_Click();
        if (c.support)
            screen->cmdSupportUpdate_Click();
        // Cleared after the buttons, so that only the calls of the save itself are counted.
        db.clearCalls();
        ui().clear();
        screen->cmdSave();
        EXPECT_EQ(db.count(QStringLiteral("upd_config")), c.rows);
        EXPECT_EQ(ui().prompts(), QStringList{"Configuration Changes updated."});
    }
    // The company is sent back as it is, with the report header; refusals are named.
    EXPECT_TRUE(db.texts().contains(QStringLiteral("upd_config  N'COMPANY',  N'Torveka Logistics',  N'TORVEKA'")));
    // Answers the first write of the save, which is the HELPPATH row. The other rows are accepted,
    // and the one prompt must name the row that failed.
    db.queue(Response::status(-1, "Folder not found."));
    ui().clear();
    screen->cmdSave();
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("Some configuration changes were not saved.")));
    EXPECT_TRUE(ui().prompts().first().contains(QStringLiteral("HELPPATH Folder not found.")));
    // The result for a single row is the code, a space, the server's message and a carriage
    // return, and it is built this way for an accepted row too.
    EXPECT_EQ(screen->SiteInfoUpdate(QStringLiteral("COMPANY"), QStringLiteral("X"), QStringLiteral("Y")),
              QStringLiteral("COMPANY Saved.\r"));
}

// The caption option checks language, then caption, then blank text, and each step below satisfies
// one check to reach the next. The second half covers the language option and its font dialog.
TEST_F(SystemConfigOptionsTest, CaptionsAndLanguagesCheckAndStopAsTheyShould)
{
    pick("LANGUAGE");
    EXPECT_EQ(child<controls::Label>(screen, "lblParameter")->Caption(), QString());
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Language not Selected"});
    clickRow(grid(screen, "grdParameter"), 1);
    ui().clear();
    screen->cmdSave();
    // Prompts are compared letter for letter, so the spelling here has to match the screen's own
    // text.
    EXPECT_EQ(ui().prompts(), QStringList{"Defualt caption not selected."});
    clickRow(grid(screen, "Grid"), 2);
    EXPECT_EQ(text(screen, "txtUdName"), QStringLiteral("Gudang")) << "the read answers the first row here";
    // Spaces alone count as blank.
    type(screen, "txtUdName", QStringLiteral("   "));
    ui().clear();
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"User Defined Field Name CANNOT be BLANK!"});

    // A language: the stored double-byte flag and character set are shown; a refused save
    // stops before the captions; the font dialog's name reaches the caption box.
    pick("LANG_GROUP");
    // Unticked first, so that the tick found afterwards must come from the stored flag "Y".
    child<CheckBox>(screen, "chkDBCS")->setValue(controls::vbUnchecked);
    Find_In_List(QStringLiteral("MALAY"), controls::findControl(screen, QStringLiteral("cboLanguage")));
    EXPECT_EQ(child<CheckBox>(screen, "chkDBCS")->Value(), controls::vbChecked);
    EXPECT_EQ(text(screen, "txtCharSet"), QStringLiteral("222"));
    // Queued after the language was chosen; queued earlier, the refusal would have been used up by
    // the get_language read instead of the save.
    db.queue(Response::status(-1, "The font size is a number of points from 1 to 72."));
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("update_new_language")), 0);
    // The style can combine several flags, so only the critical one is masked out and compared.
    EXPECT_EQ(ui().messages().value(0).style & platform::vbCritical, platform::vbCritical);
    QFont chosen(QStringLiteral("Courier New"));
    // A fractional size checks that the points are not rounded on their way into the size box.
    chosen.setPointSizeF(8.25);
    ui().queueFont(chosen);
    screen->cmdFont_Click();
    EXPECT_EQ(text(screen, "txtFontType"), QStringLiteral("Courier New"));
    EXPECT_EQ(text(screen, "txtFontSize"), QStringLiteral("8.25"));
    EXPECT_EQ(child<controls::TextBox>(screen, "txtUdName")->font().family(), QStringLiteral("Courier New"));
    // Empties the font boxes. The cancelled dialog then has no earlier font to fall back on, which
    // is what brings up the Tahoma default.
    screen->cmdClear();
    ui().clear();
    screen->cmdFont_Click(); // cancelled, nothing before it
    EXPECT_EQ(ui().prompts(), QStringList{"Font Type not specified. Default to Tahoma"});
    EXPECT_EQ(text(screen, "txtFontType"), QStringLiteral("Tahoma"));
}
