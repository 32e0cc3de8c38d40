// The report catalogue over the recording database: the type tabs by access level and
// the letters each type offers, the template chooser's cutting, and the call texts of
// Get, Save with the group access, Delete and the parameter tab.

#include "framework/Globals.h"
#include "framework/ToolBar.h"
#include "reports/frmReportSetup.h"
#include "tests/reports/ReportScreenFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using namespace reporttest;

// The order must match the row built in definition(), which fills these seven columns by position.
const QStringList kDefinitionColumns = {"report_id", "report_name", "report_type", "template_name", "report_group",
                                        "report_description", "dest_printer"};

// Scripts one small server for the catalogue: two site reports, two parameter codes and three user
// groups. Answers are keyed by a procedure name or by a longer call text, so one procedure can
// answer differently for each report.
class ReportSetupTest : public ReportScreenTest {
protected:
    void SetUp() override
    {
        ReportScreenTest::SetUp();
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align", "form_width"},
                                                     {{"#", 4, "R", 0}, {"Name", 30, "L", 0}, {"Group", 10, "L", 0},
                                                      {"Template", 20, "L", 0}, {"Notes", 40, "L", 0},
                                                      {"Printer", 12, "L", 0}, {"-", 0, "L", 0}}));
        // Row order counts: the first report becomes grid row 1, which clickReport(1) picks.
        db.on("system_report_get  N'ADMIN',  N'SITE REPORTS', NULL, NULL,  N'REPORTMENU'",
              Response::rows({"report_id", "report_name", "report_group"},
                             {{7, "Stock Status", "STOCK"}, {9, "WH1 Stock", "STOCK"}}));
        definition("Stock Status", 7, "StockStatus.rpt");
        definition("WH1 Stock", 9, "StockOnHand.rpt");
        db.on("system_report_parameter_get", Response::rows({"Param_Code", "Param_desc", "param_type", "param_tooltip"},
                                                            {{"CLIENT", "Client", "LOOKUP", ""},
                                                             {"WAREHOUSE", "Warehouse", "LOOKUP", ""}}));
        // The order fixes the list box indexes the tests use: 0 is SYSADMIN, 1 is SUPERVISOR, 2 is
        // CLERK.
        db.on("user_group_authorised_get",
              Response::rows({"User_Group", "Description", "Access_Level"},
                             {{"SYSADMIN", "Administrators", 50}, {"SUPERVISOR", "Supervisors", 40},
                              {"CLERK", "Clerks", 20}}));
        // CLERK comes first here on purpose of the check: the marks are read in list box order, so
        // the test expects SYSADMIN before CLERK.
        db.on("exec get_report_access  N'SITE REPORTS',  N'Stock Status'",
              Response::rows({"User_Group"}, {{"CLERK"}, {"SYSADMIN"}}));
        db.on("exec get_report_access  N'SITE REPORTS',  N'WH1 Stock'", Response::rows({"User_Group"}, {{"SUPERVISOR"}}));
        // The number is 7 whatever report is saved. A save that sends 9 or 12 and then shows 7
        // proves that the box was filled from the answer.
        db.on("system_report_master_update", Response::rows({"sqlstatus", "sqlmsg", "sqlmsg2", "report_id"},
                                                            {{0, "Report saved.", "", 7}}));
    }

    // Scripts the answer to a Get by name. For "WH1 Stock" and 9 the call ending in N'WH1 Stock'
    // returns number 9, group STOCK, description Stock and printer SYSTEM, the values a later save
    // has to send back.
    void definition(const char* name, int id, const char* templateName)
    {
        db.on(QStringLiteral("system_report_get  N'ADMIN',  N'SITE REPORTS',  N'%1'").arg(QLatin1String(name)),
              Response::rows(kDefinitionColumns,
                             {{id, name, "SITE REPORTS", templateName, "STOCK", "Stock", "SYSTEM"}}));
    }

    // Makes a new screen and points the member at it. The fixture does not delete it, so a test
    // that opens a second one first calls Unload and flushes the events.
    frmReportSetup* open()
    {
        screen = new frmReportSetup;
        screen->Show();
        flushEvents();
        return screen;
    }
    // Looked up afresh on each call, so these helpers follow whichever screen open() made last.
    controls::TabStrip* types() const { return child<controls::TabStrip>(screen, "tabReportType"); }
    controls::ListBox* groups() const { return child<controls::ListBox>(screen, "lstUserGroup"); }
    QString text(const char* name) const { return controls::text(controls::findControl(screen, QLatin1String(name))); }

    void clickType(const char* key) { types()->Tabs().Item(QLatin1String(key))->setSelected(true); }
    void clickOption(const char* key)
    {
        child<controls::TabStrip>(screen, "tabOption")->Tabs().Item(QLatin1String(key))->setSelected(true);
    }
    // Grid_Click takes no row, so the grid's current row has to be set before it is called. Row 1
    // is the first report.
    void clickReport(int row)
    {
        child<controls::FlexGrid>(screen, "Grid")->setRow(row);
        screen->Grid_Click();
    }
    // Collects the selected groups by walking the list box from the top, so the result is in list
    // order, not in the order the server named them or they were marked.
    QStringList marked() const
    {
        QStringList names;
        for (int i = 0; i < groups()->ListCount(); ++i)
            if (groups()->Selected(i))
                names << groups()->List(i);
        return names;
    }

    frmReportSetup* screen = nullptr;
};

// Opens the screen once per access level and compares its tabs, then checks two sign-ons whose
// rights depend on the chosen type or on the user. The letters are compared as whole strings, so
// their order counts: CDGS and CGDS are different results.
TEST_F(ReportSetupTest, TypeTabsFollowTheAccessLevelAndEachTypeOffersItsOwnLetters)
{
    struct Case {
        long level;
        QStringList keys;
        QStringList captions;
        double width;
        QString chosen;
        QString letters;
    };
    // Level 20 gets one tab, 40 gets two and 50 gets four. The width is 2500 for two tabs and 1515
    // for one or four. Levels 20 and 40 open on the first tab, level 50 on the second.
    const Case cases[] = {
        {20, {"SITE REPORTS"}, {"UDF"}, 1515, "SITE REPORTS", "CDGS"},
        {40, {"SITE REPORTS", "TORVEKA REPORTS"}, {"UDF", "Standard"}, 2500, "SITE REPORTS", "CDGS"},
        {50, {"SITE REPORTS", "TORVEKA REPORTS", "HALVEN REPORTS", "SYSTEM REPORTS"},
         {"UDF", "Standard", "HALVEN", "System"}, 1515, "TORVEKA REPORTS", "CGDS"},
    };
    for (const Case& c : cases) {
        signOn(QStringLiteral("ADMIN"), QStringLiteral("SYSADMIN"), c.level);
        open();
        QStringList keys, captions;
        // The tab collection counts from 1, unlike the list box, which counts from 0.
        for (int i = 1; i <= types()->Tabs().Count(); ++i) {
            keys << types()->Tabs().Item(i)->Key();
            captions << types()->Tabs().Item(i)->Caption();
        }
        EXPECT_EQ(keys, c.keys) << c.level;
        EXPECT_EQ(captions, c.captions) << c.level;
        EXPECT_EQ(types()->TabFixedWidth(), c.width) << c.level;
        EXPECT_EQ(screen->reportType(), c.chosen) << c.level;
        // The activation declares the chosen type's letters, not CDGS whatever the type.
        EXPECT_EQ(screen->toolBarLetters(), c.letters) << c.level;
        // The screen is closed before the next pass signs on with another level, so the next
        // open() builds its tabs from the new rights.
        screen->Unload();
        flushEvents();
    }

    // Level 40 on the standard reports: Clear and Get only; Save and Delete refuse.
    signOn(QStringLiteral("SUPER01"), QStringLiteral("SUPERVISOR"), 40);
    open();
    clickType("TORVEKA REPORTS");
    EXPECT_EQ(screen->toolBarLetters(), "CG");
    EXPECT_FALSE(child<controls::TextBox>(screen, "txtReport")->isEnabled());
    EXPECT_FALSE(child<controls::Frame>(screen, "fraParameter")->isEnabled());
    // Calls made while opening and changing tabs are dropped, so the counts below cover just the
    // two refused commands.
    db.clearCalls();
    screen->cmdSave();
    screen->cmdDelete();
    // Counts cannot be negative, so a sum of 0 proves that neither call was sent.
    EXPECT_EQ(db.count("system_report_master_update") + db.count("system_report_master_delete"), 0);
    EXPECT_TRUE(ui().prompts().last().startsWith("You may not change reports of this type."));
    clickType("SITE REPORTS");
    EXPECT_EQ(screen->toolBarLetters(), "CDGS");
    EXPECT_TRUE(child<controls::Frame>(screen, "fraParameter")->isEnabled());
    EXPECT_FALSE(child<controls::TextBox>(screen, "txtReportID")->isEnabled());
    screen->Unload();
    flushEvents();

    // The support user changes every type's parameters and may type a report number.
    signOn(QStringLiteral("TORVEKA1"), QStringLiteral("SYSADMIN"), 50);
    // Group and level are those of the last table row; the user ID alone differs.
    open();
    EXPECT_EQ(screen->reportType(), "TORVEKA REPORTS");
    EXPECT_TRUE(child<controls::Frame>(screen, "fraParameter")->isEnabled());
    EXPECT_TRUE(child<controls::TextBox>(screen, "txtReportID")->isEnabled());
}

// Each case picks a type, queues a file name and reads the template box. A path under the type's
// own folder loses that folder and the separator, and the slashes left become backslashes:
// folder/sub/Stock.rpt is stored as sub\Stock.rpt. A path elsewhere is kept whole, with its
// slashes as they were.
TEST_F(ReportSetupTest, TheTemplateChooserCutsTheTypesFolder)
{
    // Two separate folders, neither inside the other, so a path under one is outside the other.
    QTemporaryDir reportsDir, halvenDir;
    const QString folder = reportsDir.path();
    const QString halven = halvenDir.path();
    // Replaces the folder from SetUp. This and the scripted configuration answer come before
    // open(), so the screen finds them whenever it reads them.
    g_oLogin->m_reportPath = folder;
    db.on("get_system_config  N'HALVENPATH'", config(halven));
    open();
    struct Case {
        const char* type;
        QString chosen;
        QString stored;
    };
    // The files are never created, so the chooser's result is judged by its path text alone. The
    // same two folders swap roles between the site and web-edition rows, and the system type is
    // cut by the site reports' folder.
    const Case cases[] = {
        {"SITE REPORTS", folder + "/Stock.RPT", "Stock.RPT"},
        {"SITE REPORTS", folder.toUpper() + "/sub/Stock.rpt", "sub\\Stock.rpt"},  // any letter case
        {"SITE REPORTS", halven + "/Web.rpt", halven + "/Web.rpt"},                // outside: whole path
        {"HALVEN REPORTS", halven + "/Web.rpt", "Web.rpt"},
        {"HALVEN REPORTS", folder + "/Stock.rpt", folder + "/Stock.rpt"},
        {"SYSTEM REPORTS", folder + "/Alert.rpt", "Alert.rpt"},
    };
    for (const Case& c : cases) {
        clickType(c.type);
        // The name must be queued before the click, because the chooser takes its answer while the
        // click is handled.
        ui().queueFileName(c.chosen);
        screen->cmdFileName_Click();
        EXPECT_EQ(text("txtTemplate"), c.stored) << c.type << " " << c.chosen.toStdString();
    }
    // The box still holds Alert.rpt from the last table row, so the value expected below depends
    // on the order of the table.
    ui().queueFileName(QString());
    screen->cmdFileName_Click();
    EXPECT_EQ(text("txtTemplate"), "Alert.rpt") << "a cancelled chooser changes nothing";

    // Without a web-edition folder nothing is cut.
    screen->Unload();
    flushEvents();
    // The later answer for the same call text has to take over from the one given at the top of
    // the test.
    db.on("get_system_config  N'HALVENPATH'", config(""));
    open();
    clickType("HALVEN REPORTS");
    ui().queueFileName(folder + "/Stock.rpt");
    screen->cmdFileName_Click();
    EXPECT_EQ(text("txtTemplate"), folder + "/Stock.rpt");
}

// Follows one report through Get, a second Get, Save, a refused Save and a Save with a bad
// template. The calls are compared as text, so argument order, quoting and the double spaces are
// all part of the check.
TEST_F(ReportSetupTest, GetMarksTheReportsGroupsOnlyAndSaveWritesOneAccessRowPerGroupShown)
{
    // At level 40 the screen opens on the site reports, where the scripted rows are; at 50 it
    // would open on the standard type.
    signOn(QStringLiteral("ADMIN"), QStringLiteral("SYSADMIN"), 40);
    open();
    EXPECT_EQ(db.textsTo("system_report_get"),
              QStringList{"system_report_get  N'ADMIN',  N'SITE REPORTS', NULL, NULL,  N'REPORTMENU'"});
    db.clearCalls();
    clickReport(1);
    // A click on a row reads the definition, then the parameters, then the groups with access.
    // Just the first three calls are pinned, so later ones do not fail the test.
    EXPECT_EQ(db.texts().mid(0, 3),
              (QStringList{"system_report_get  N'ADMIN',  N'SITE REPORTS',  N'Stock Status'",
                           "system_report_get  N'ADMIN',  N'SITE REPORTS',  N'Stock Status', NULL,  N'REPORTPARAM'",
                           "exec get_report_access  N'SITE REPORTS',  N'Stock Status'"}));
    EXPECT_EQ(text("txtReportID"), "7");
    EXPECT_EQ(text("txtTemplate"), "StockStatus.rpt");
    EXPECT_EQ(marked(), (QStringList{"SYSADMIN", "CLERK"}));
    // Marking the groups must not leave a current row behind.
    EXPECT_EQ(groups()->ListIndex(), -1);

    // Get of another report without Clear shows that report's marks alone.
    child<controls::TextBox>(screen, "txtReport")->setText(QStringLiteral("WH1 Stock"));
    // The marks of Stock Status, SYSADMIN and CLERK, are still set at this point, so a Get that
    // added marks without removing the old ones would show three groups.
    screen->cmdGet();
    EXPECT_EQ(marked(), QStringList{"SUPERVISOR"});

    // Index 2 is CLERK. With SUPERVISOR marked by the Get, the save should send N for SYSADMIN and
    // Y for the other two.
    groups()->setSelected(2, true);
    db.clearCalls();
    screen->cmdSave();
    // The whole call list is compared: the definition first, then the removal of the report's
    // access rows, then one row for each of the three groups, marked or not. The number sent is 9,
    // from the Get.
    EXPECT_EQ(db.texts(),
              (QStringList{"system_report_master_update  N'ADMIN',  N'9',  N'SITE REPORTS',  N'WH1 Stock',  N'STOCK',"
                           "  N'StockOnHand.rpt',  N'SYSTEM',  N'Stock'",
                           "delete_report_access  N'WH1 Stock',  N'SITE REPORTS'",
                           "user_group_access_control_update  N'SYSADMIN',  N'REPORT',  N'WH1 Stock',  N'N',  N'ADMIN'",
                           "user_group_access_control_update  N'SUPERVISOR',  N'REPORT',  N'WH1 Stock',  N'Y',  N'ADMIN'",
                           "user_group_access_control_update  N'CLERK',  N'REPORT',  N'WH1 Stock',  N'Y',  N'ADMIN'"}));
    EXPECT_EQ(ui().prompts().last(), "Report saved.");
    EXPECT_EQ(text("txtReportID"), "7") << "the answer's report number";

    // A refused save touches no access; a template that is no report file saves nothing.
    db.queue(Response::rows({"sqlstatus", "sqlmsg", "sqlmsg2", "report_id"}, {{-1, "Report WH1 Stock exists already.", "", QVariant()}}));
    // The queued answer is used ahead of the standing one set with on(), so no other call may come
    // between it and the save.
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.count("user_group_access_control_update") + db.count("delete_report_access"), 0);
    EXPECT_TRUE(ui().prompts().last().startsWith("Report WH1 Stock exists already."));
    // No report file of this name is in the report folder, and the check has to stop the save
    // before the definition is sent.
    child<controls::TextBox>(screen, "txtTemplate")->setText(QStringLiteral("Missing.rpt"));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.count("system_report_master_update"), 0);
    EXPECT_TRUE(ui().prompts().last().startsWith("Report Template invalid."));
}

// Saves a report under the web-edition type, chooses its printer and deletes it, so the later
// steps depend on the number and name left by the save.
TEST_F(ReportSetupTest, AWebEditionReportsAccessIsOfItsOwnKindAndDeleteReloadsTheList)
{
    open();   // level 50
    clickType("HALVEN REPORTS");
    // 12 is typed so that the 7 in the answer can be seen to replace it.
    child<controls::TextBox>(screen, "txtReportID")->setText(QStringLiteral("12"));
    child<controls::TextBox>(screen, "txtReport")->setText(QStringLiteral("Web Stock"));
    // A full path to a shipped template, so the check that refuses Missing.rpt in the test above
    // lets this save through.
    child<controls::TextBox>(screen, "txtTemplate")->setText(QStringLiteral(TORVEKA_REPORTS_DIR "/StockStatus.rpt"));
    groups()->setSelected(0, true);
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(text("txtReportID"), "7") << "the number the server gave the new report";
    // The second argument is HALVEN here, where a site report sends REPORT. Group 0 is the one
    // marked above, so the first row carries Y.
    EXPECT_EQ(db.textsTo("user_group_access_control_update").first(),
              "user_group_access_control_update  N'SYSADMIN',  N'HALVEN',  N'Web Stock',  N'Y',  N'ADMIN'");

    // The destination printer is the program's choice, not the workstation's default.
    ui().queuePrinter(QStringLiteral("Label Printer"));
    // Alt+Down on the box opens the printer chooser, which takes the name queued above.
    QTest::keyClick(child<controls::ComboBox>(screen, "cboPrinter"), Qt::Key_Down, Qt::AltModifier);
    flushEvents();
    EXPECT_EQ(child<controls::ComboBox>(screen, "cboPrinter")->Text(), "Label Printer");
    EXPECT_EQ(platform::report::currentPrinter(), "Label Printer");

    db.on("system_report_master_delete", Response::status(0, "Report Web Stock deleted."));
    db.clearCalls();
    screen->cmdDelete();
    // The delete sends the number from the save's answer, 7, and then the list of the same type is
    // read again.
    EXPECT_EQ(db.texts().mid(0, 2),
              (QStringList{"system_report_master_delete  N'ADMIN',  N'7',  N'HALVEN REPORTS',  N'Web Stock'",
                           "system_report_get  N'ADMIN',  N'HALVEN REPORTS', NULL, NULL,  N'REPORTMENU'"}));
    EXPECT_TRUE(text("txtReport").isEmpty()) << "Clear follows";
    EXPECT_TRUE(marked().isEmpty());
}

// Goes through the parameter tab: the code list, the link between flag and fixed value, a save
// without and with a sequence number, and a delete. The number is unquoted on save and NULL when
// there is none, but quoted on delete.
TEST_F(ReportSetupTest, TheParameterTabSendsTheNumberAsANumberOnSaveAndAsTextOnDelete)
{
    signOn(QStringLiteral("ADMIN"), QStringLiteral("SYSADMIN"), 40);
    open();
    auto* codes = child<controls::ComboBox>(screen, "cboParameter");
    QStringList items;
    for (int i = 0; i < codes->ListCount(); ++i)
        items << codes->List(i);
    // The server gives two codes; the screen puts an empty item before them and USERGROUP after
    // them, which makes four.
    EXPECT_EQ(items, (QStringList{"", "CLIENT", "WAREHOUSE", "USERGROUP"}));
    EXPECT_EQ(child<controls::Label>(screen, "lblNote")->Caption(),
              "Deletion - selected parameter plus those below are deleted as insert Is not allowed.");

    clickReport(1);
    // From here on Save, Delete and Clear act on the parameter, not on the report definition.
    clickOption("PARAMETER");
    EXPECT_FALSE(child<controls::Frame>(screen, "fraDefinition")->isVisible());
    auto* flag = child<controls::ComboBox>(screen, "cboFlag");
    auto* fixed = child<controls::TextBox>(screen, "txtFixedValue");
    // Setting the flag is enough to run the screen's change handling: F opens the fixed value, M
    // closes and empties it.
    flag->setText(QStringLiteral("F"));
    EXPECT_TRUE(fixed->isEnabled());
    fixed->setText(QStringLiteral("ACME"));
    flag->setText(QStringLiteral("M"));
    EXPECT_FALSE(fixed->isEnabled());
    EXPECT_TRUE(fixed->Text().isEmpty());

    // No sequence number is entered and the flag is M, so the save below sends NULL for both the
    // number and the fixed value. The ACME typed earlier must not appear.
    codes->setText(QStringLiteral("CLIENT"));
    db.on("system_report_detail_update", Response::status(0, "Parameter 3 (CLIENT) saved."));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.texts().mid(0, 2),
              (QStringList{"system_report_detail_update  N'ADMIN',  N'7',  N'CLIENT', NULL, NULL,  N'M'",
                           "system_report_get  N'ADMIN',  N'SITE REPORTS',  N'Stock Status', NULL,  N'REPORTPARAM'"}));
    EXPECT_EQ(codes->ListIndex(), -1) << "the entry fields are emptied";

    // A click on a parameter row loads it; Delete sends its number as text.
    db.on("system_report_get  N'ADMIN',  N'SITE REPORTS',  N'Stock Status', NULL,  N'REPORTPARAM'",
          Response::rows({"param_seq", "Param_Code", "Param_desc", "param_flag", "fixed_value"},
                         {{1, "CLIENT", "Client", "M", ""}, {2, "WAREHOUSE", "Warehouse", "F", "WH01"}}));
    // A row click asks for one parameter with its number, N'2', where the list call has NULL, so
    // it needs an answer of its own.
    db.on("system_report_get  N'ADMIN',  N'SITE REPORTS',  N'Stock Status',  N'2',  N'REPORTPARAM'",
          Response::rows({"param_seq", "Param_Code", "param_flag", "fixed_value"}, {{2, "WAREHOUSE", "F", "WH01"}}));
    screen->cmdGet();
    auto* params = child<controls::FlexGrid>(screen, "grdParameter");
    // Row 0 holds the headings, so row 2 is the second parameter.
    params->setRow(2);
    screen->grdParameter_Click();
    EXPECT_EQ(QStringList({text("txtSeq"), codes->Text(), flag->Text(), fixed->Text()}),
              QStringList({"2", "WAREHOUSE", "F", "WH01"}));
    child<controls::TextBox>(screen, "txtSeq")->setText(QStringLiteral("2"));
    db.clearCalls();
    screen->cmdSave();
    // The 2 stands without quotes, followed by the fixed value and the flag, in the places where
    // the first save sent NULL, NULL and M.
    EXPECT_EQ(db.texts().first(), "system_report_detail_update  N'ADMIN',  N'7',  N'WAREHOUSE', 2,  N'WH01',  N'F'");
    // A save empties the entry fields, so the row is loaded again to give the delete its code and
    // number.
    params->setRow(2);
    screen->grdParameter_Click();
    db.on("system_report_detail_delete", Response::status(0, "Parameter 2 deleted."));
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(db.texts().first(), "system_report_detail_delete  N'ADMIN',  N'7',  N'WAREHOUSE',  N'2'");
    EXPECT_EQ(ui().prompts().last(), "Parameter 2 deleted.");

    // Clear on this tab keeps the report.
    screen->cmdClear();
    // On the definition tab Clear empties the report name, as the delete test shows; here the
    // report must stay for the next parameter.
    EXPECT_EQ(text("txtReport"), "Stock Status");
}

// Tries both sides of the limit: 51 characters are cut to 50 with a message, exactly 50 pass
// without one.
TEST_F(ReportSetupTest, ReportNamesAreCutAtFiftyCharacters)
{
    open();
    auto* name = child<controls::TextBox>(screen, "txtReport");
    name->setText(QString(51, u'R'));
    EXPECT_EQ(name->Text(), QString(50, u'R'));
    EXPECT_EQ(ui().prompts().last(), "Error! Report Name Limited 50 Characters ");
    const int boxes = ui().prompts().size();
    // Another letter makes this a real change of text, so the length check has to run again. An
    // unchanged message count shows it let 50 characters through.
    name->setText(QString(50, u'S'));
    EXPECT_EQ(ui().prompts().size(), boxes);

    // Without parameter codes the list stays empty: no empty item, no USERGROUP.
    screen->Unload();
    flushEvents();
    // The answer is replaced before open(), since the code list is filled when the screen opens.
    db.on("system_report_parameter_get", Response::rows({"Param_Code"}, {}));
    open();
    EXPECT_EQ(child<controls::ComboBox>(screen, "cboParameter")->ListCount(), 0);
}

} // namespace
