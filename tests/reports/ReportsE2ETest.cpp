// The reports used end to end on a demo installation made by the installation tool, in
// one process, with keys and clicks on the real widgets, the real look-up window and
// date pop-up, and the scripted UI services answering the boxes:
// - the demo stock report picked from the reports menu, its client and warehouse chosen
//   in the look-up window and its day in the date pop-up, previewed, printed (a PDF file
//   here, without a display) and e-mailed as a PDF to a test SMTP server;
// - a site report defined in the catalogue with two parameters and access for one group,
//   listed for that group only, and run;
// - a report e-mail schedule created and deleted, and a queued mail listed and deleted
//   on the "Jobs" tab.

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Email.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/MenuTree.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "reports/frmEmailReportSchedule.h"
#include "reports/frmEmailSMTP.h"
#include "reports/frmReport.h"
#include "reports/frmReportSetup.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/DemoFolder.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WholeProgram.h"
#include "tests/support/SmtpSink.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// Declared by hand here; SetUp calls the three before the main window is made, so that its menu
// can open their screens.
void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_reports();

namespace {

// Used twice in SetUp, to build the installation and to sign on to it, so both must take it from
// here.
const QString kAdminPassword = QStringLiteral("E2EPASS1");

testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::flushEvents;
using testsupport::typeAndEnter;

using testsupport::cellCentre;
using testsupport::clickCell;
using testsupport::rowOf;

// Finds a control by name. The index picks one of a numbered set, such as txtParam 0 to 3; with -1
// the name alone is used.
template <class T>
T* control(const QWidget* form, const char* name, int index = -1)
{
    return testsupport::child<T>(form, name, index);
}

// The look-up window's next showing: a double-click on the row whose first cell is `code`.
void onLookUp(const QString& code)
{
    // Must be queued before the click or key that opens the window, since the window runs inside
    // that action. The code is captured by value because the handler runs after this function has
    // returned.
    ui().queueModal([code](QWidget* window) {
        auto* list = controls::ctl<controls::FlexGrid>(window, QStringLiteral("Grid"));
        EXPECT_NE(list, nullptr);
        // The lambda returns a value, so a fatal gtest assertion cannot be used in it; EXPECT
        // records the failure and this return avoids the null pointer.
        if (!list)
            return 0;
        const int row = rowOf(list, 0, code);
        // Row 0 is the heading row and a code that is not found gives -1, so a usable row is above
        // 0.
        EXPECT_GT(row, 0) << code.toStdString();
        if (row > 0) {
            clickCell(list, row, 0);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, 0));
        }
        flushEvents();
        return 0;
    });
}

// The date pop-up's next showing: Select on the day it opens with.
void onDatePopUp()
{
    // Queued before the click on the date button, for the same reason as the look-up handler.
    ui().queueModal([](QWidget* window) {
        auto* select = controls::ctl<controls::CommandButton>(window, QStringLiteral("cmdSelect"));
        EXPECT_NE(select, nullptr);
        if (select)
            QTest::mouseClick(select, Qt::LeftButton);
        flushEvents();
        return 0;
    });
}

// Moves a list's choice with the arrow key until it shows `text`.
void arrowToItem(controls::ComboBox* combo, const QString& text)
{
    combo->setFocus();
    // The bound stops the loop after ListCount() + 1 presses if the text never shows up, so a
    // wrong text does not hang the test. Nothing is reported from here; the caller has to compare
    // the text afterwards.
    for (int i = 0; i <= combo->ListCount() && combo->Text() != text; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    flushEvents();
}

// The events are flushed so that work the click has posted is done before the caller looks at the
// result.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    flushEvents();
}

// Runs each test against a database engine given as the parameter. Every test builds its own
// installation and its own main window, so reports, schedules and mails made by one are not seen
// by the next.
class ReportsE2E : public ::testing::TestWithParam<server::Engine> {
protected:
    void SetUp() override
    {
        TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
        ASSERT_TRUE(folder.isValid());
        QString why;
        ASSERT_TRUE(testsupport::makeWalkInstallation(folder, QStringLiteral(TORVEKA_BIN_DIR),
                                                      QStringLiteral(TORVEKA_REPORTS_DIR), kAdminPassword, &why))
            << why.toStdString();
        // Passed as a function, so the framework asks for the current printer when it needs it.
        // TearDown puts an empty one back, because the setting is global.
        framework::setMenuPrinterSource([] { return platform::report::currentPrinter(); });
        // The returned bytes are kept for endProgramRun, which needs them in TearDown.
        savedRegistry = testsupport::startProgramRun(folder.path());
        platform::setUserFilesFolder(folder.path());
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_reports();

        // The sign-on is queued before Form_Load, because the log-on dialog is answered while the
        // main form loads.
        testsupport::queueAdminSignOn(kAdminPassword);
        main = std::make_unique<frmMain>();
        main->Form_Load();
        flushEvents();
        // An exit code would mean the program gave up while starting; the prompts in the message
        // then tell why.
        ASSERT_FALSE(ui().exitCode().has_value()) << ui().prompts().join(u'|').toStdString();
        ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("ADMIN"));
        // Qt reports a focus widget only within an active window, and pressKey and the setFocus
        // calls depend on it.
        QApplication::setActiveWindow(main.get());
    }
    void TearDown() override
    {
        // gtest runs TearDown even when SetUp stopped early, so the main window may not exist. It
        // is closed and destroyed, and its events flushed, before the program run ends beneath it.
        if (main)
            main->close();
        main.reset();
        flushEvents();
        testsupport::endProgramRun(savedRegistry);
        platform::report::setInstalledPrintersForTests(std::nullopt);
        framework::setMenuPrinterSource({});
    }

    // Opens a screen through its entry in the reports menu. The callers test the result for null
    // before they use it.
    template <class Screen>
    Screen* openScreen(const char* formName, const QString& key)
    {
        return testsupport::openOption<Screen>(*main, QStringLiteral("mnuReports"), key, formName);
    }

    void pressTool(const char* button) { testsupport::pressTool(*main, button); }

    // A function key pressed on the screen, as the user presses it.
    void pressKey(QWidget* screen, Qt::Key key)
    {
        // The key goes to the focused widget if that lies inside the given screen, otherwise to
        // the screen itself. Focus left in another screen would send the key to the wrong place.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && screen->isAncestorOf(focused) ? focused : screen, key);
        flushEvents();
    }

    // Picks a report by the name in column 1 and waits for no event beyond the click's own. The
    // ASSERTs leave this helper alone; the calling test goes on after a failure here.
    void chooseReport(frmReport* screen, const QString& name)
    {
        auto* list = control<controls::FlexGrid>(screen, "Grid");
        const int row = rowOf(list, 1, name);
        ASSERT_GT(row, 0) << name.toStdString();
        clickCell(list, row, 1);
        ASSERT_EQ(control<controls::TextBox>(screen, "txtReportName")->Text(), name);
    }

    // Runs a call straight on the database and gathers one column, so a test can check what is
    // stored apart from what a grid shows. A call without a record set gives an empty list, the
    // same as one without rows.
    QStringList column(const QString& call, const QString& name)
    {
        QStringList values;
        for (auto rs = ExecuteSQL(call); rs && !rs->Eof(); rs->MoveNext())
            values << rs->Text(name);
        return values;
    }

    // The runner's list counts from 0 and the text from 1, so index 0 with the value DEMO becomes
    // "1=DEMO".
    QStringList runnerCalls() const
    {
        QStringList calls;
        for (const auto& [index, value] : g_oReport->parameterList())
            calls << QStringLiteral("%1=%2").arg(index + 1).arg(value);
        return calls;
    }

    // Declared before the main window, so the installation folder is destroyed after it.
    testsupport::DemoFolder folder{GetParam()};
    QByteArray savedRegistry;
    std::unique_ptr<frmMain> main;
};

// One report goes through preview, print and mail in turn. The later steps use the parameters and
// the open preview of the earlier ones, so their order matters.
TEST_P(ReportsE2E, TheStockReportIsPreviewedPrintedAndMailedAsAPdf)
{
    // The sink has to be running before the settings are written, because its port number is one
    // of them.
    testsupport::SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    for (const auto& [code, value] : {std::pair{"EMAIL_SMTP_SERVER", QStringLiteral("127.0.0.1")},
                                      std::pair{"EMAIL_SMTP_PORT", QString::number(sink.port())},
                                      std::pair{"EMAIL_SENDER_NAME", QStringLiteral("Torveka Warehouse")},
                                      std::pair{"EMAIL_SENDER_EMAILADDRESS", QStringLiteral("wms@torveka.example")}})
        ASSERT_TRUE(ExecuteSQL(QStringLiteral("upd_config  N'%1', NULL,  N'%2'").arg(QLatin1String(code), value)));

    auto* screen = openScreen<frmReport>("frmReport", QStringLiteral("RPT~mnuRpt"));
    ASSERT_NE(screen, nullptr);
    chooseReport(screen, QStringLiteral("Stock Status"));
    // The four rows are the client, the warehouse, the hidden user and the day, numbered 0 to 3 in
    // the control names.
    ASSERT_EQ(screen->parameterCount(), 4);
    EXPECT_TRUE(control<controls::Label>(screen, "lblParam", 0)->FontBold());
    EXPECT_FALSE(control<controls::TextBox>(screen, "txtParam", 2)->Visible());

    // Client and warehouse chosen in the look-up window.
    auto* client = control<controls::TextBox>(screen, "txtParam", 0);
    client->setText(QString());
    onLookUp(QStringLiteral("ACME"));
    click(control<controls::CommandButton>(screen, "cmdParam", 0));
    EXPECT_EQ(client->Text(), "ACME");
    // The global report client follows the choice made in the look-up window.
    EXPECT_EQ(g_sReportClient, "ACME");
    // A second choice replaces the first. DEMO has to be the final one, since the runner's
    // parameters and the mail dialog are checked for it below.
    client->setText(QString());
    onLookUp(QStringLiteral("DEMO"));
    click(control<controls::CommandButton>(screen, "cmdParam", 0));
    EXPECT_EQ(client->Text(), "DEMO");
    onLookUp(QStringLiteral("WH01"));
    click(control<controls::CommandButton>(screen, "cmdParam", 1));
    EXPECT_EQ(control<controls::TextBox>(screen, "txtParam", 1)->Text(), "WH01");
    onDatePopUp();
    click(control<controls::CommandButton>(screen, "cmdParam", 3));
    // The pop-up's opening day is not fixed by the test, so the text is checked just for being
    // there.
    const QString day = control<controls::TextBox>(screen, "txtParam", 3)->Text();
    ASSERT_FALSE(day.isEmpty());
    ASSERT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();

    // Preview (F11): the hidden user row is not passed.
    pressKey(screen, Qt::Key_F11);
    ASSERT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // Four rows less the hidden one leave three entries. The day is left out of the comparison by
    // value, as it is not known in advance.
    EXPECT_EQ(runnerCalls().mid(0, 2), (QStringList{"1=DEMO", "2=WH01"}));
    EXPECT_EQ(runnerCalls().size(), 3);
    // The runner holds a window handle; the cast gives null if the handle does not belong to a
    // preview window.
    auto* window = qobject_cast<platform::report::ReportPreviewWindow*>(
        platform::report::reportWindow(g_oReport->Report_Window()));
    ASSERT_NE(window, nullptr);
    EXPECT_GE(window->pageCount(), 1); // the demo's stock, a page or more

    // Print: without a display the pages go to a PDF file.
    pressTool("cmdPrint");
    ASSERT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The installation is new for this test, so the one PDF file in the folder must come from this
    // print.
    const QStringList printouts = QDir(platform::report::printOutFolder())
                                      .entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_EQ(printouts.size(), 1);

    // E-mail: the report as a PDF, the demo client's address, Send.
    QString attached;
    // The handler writes to a local variable through a reference, so it has to run before the test
    // ends; pressTool below opens the dialog and returns after it. Send is clicked in here because
    // the dialog exists only while it is showing.
    ui().queueModal([&](QWidget* window) {
        auto* dialog = qobject_cast<frmEmailSMTP*>(window);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        attached = dialog->txtAttach()->Text();
        EXPECT_EQ(dialog->cboClient()->Text(), "DEMO");
        EXPECT_FALSE(dialog->txtClientEmail()->Text().isEmpty());
        click(control<controls::CommandButton>(dialog, "cmdEmailSend"));
        EXPECT_EQ(dialog->lblProgress()->Caption(), "Email Sent.") << ui().prompts().join(u'|').toStdString();
        return 0;
    });
    pressTool("cmdEmail");
    // The name stays empty if the dialog never opened, so this also proves that the handler ran.
    EXPECT_TRUE(attached.endsWith(QStringLiteral("/Data/Export/Stock Status.pdf"))) << attached.toStdString();
    // The third place, which the preview left without the user, now holds parameter 3 with the
    // signed-on user.
    EXPECT_EQ(runnerCalls().value(2), "3=ADMIN") << "the mailed copy names the user";
    const QList<testsupport::ReceivedMail> mails = sink.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].subject, "Stock Status");
    ASSERT_EQ(mails[0].attachments.size(), 1);
    EXPECT_EQ(mails[0].attachments[0].fileName, "Stock Status.pdf");
    // A PDF file begins with these characters, so the attachment is a real document and not just a
    // name.
    EXPECT_TRUE(mails[0].attachments[0].content.startsWith("%PDF-"));

    // Home closes the screen and its preview.
    pressTool("cmdBack");
    EXPECT_FALSE(platform::report::isReportWindow(g_oReport->Report_Window()));
}

// Builds a report from nothing with the catalogue screen, checks in the database who has it, and
// runs it from the reports screen. The report name ties the steps together, and the definition
// must be saved before its parameters.
TEST_P(ReportsE2E, ASiteReportDefinedWithTwoParametersAndOneGroupIsListedForThatGroupAndRuns)
{
    auto* setup = openScreen<frmReportSetup>("frmReportSetup", QStringLiteral("RPT~mnuDefineRpt"));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->reportType(), "TORVEKA REPORTS");
    auto* types = control<controls::TabStrip>(setup, "tabReportType");
    // The administrator's level opens the second tab, so the site type has to be clicked. tabRect
    // counts from 0, so 0 is the first tab.
    QTest::mouseClick(types, Qt::LeftButton, {}, types->tabRect(0).center());
    flushEvents();
    ASSERT_EQ(setup->reportType(), "SITE REPORTS");

    auto* name = control<controls::TextBox>(setup, "txtReport");
    // Mouse and typing go to the text box's inner editor, the widget that takes the keys.
    QTest::mouseClick(name->editor(), Qt::LeftButton);
    QTest::keyClicks(name->editor(), QStringLiteral("WH1 - Stock By Zone"));
    // The file lies in the installation's own report folder, so the template is stored as the bare
    // file name.
    ui().queueFileName(QDir(folder.path()).filePath(QStringLiteral("Reports/StockOnHand.rpt")));
    click(control<controls::CommandButton>(setup, "cmdFileName"));
    EXPECT_EQ(control<controls::TextBox>(setup, "txtTemplate")->Text(), "StockOnHand.rpt");
    onLookUp(QStringLiteral("STOCK"));
    // Alt+Down opens the look-up window, which the handler queued above answers with STOCK.
    QTest::keyClick(control<controls::ComboBox>(setup, "cboReportGroup"), Qt::Key_Down, Qt::AltModifier);
    flushEvents();
    EXPECT_EQ(control<controls::ComboBox>(setup, "cboReportGroup")->Text(), "STOCK");
    auto* groups = control<controls::ListBox>(setup, "lstUserGroup");
    // Both groups are clicked, but the access check further down finds SUPERVISOR alone.
    for (int i = 0; i < groups->ListCount(); ++i)
        if (groups->List(i) == QLatin1String("SYSADMIN") || groups->List(i) == QLatin1String("SUPERVISOR"))
            QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->item(i)).center());
    flushEvents();
    pressKey(setup, Qt::Key_F8);
    // value(0) gives an empty string when there was no prompt, so a silent save fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(ui().prompts().value(0), "Report WH1 - Stock By Zone added.") << ui().prompts().join(u'|').toStdString();
    // The parameters are saved under this number, so the test stops here without it.
    ASSERT_FALSE(control<controls::TextBox>(setup, "txtReportID")->Text().isEmpty());

    // Two parameters on the Parameters tab: the client in bold, the warehouse.
    auto* options = control<controls::TabStrip>(setup, "tabOption");
    QTest::mouseClick(options, Qt::LeftButton, {}, options->tabRect(1).center());
    flushEvents();
    auto* code = control<controls::ComboBox>(setup, "cboParameter");
    auto* flag = control<controls::ComboBox>(setup, "cboFlag");
    for (const auto& [parameter, mark] : {std::pair{"CLIENT", "M"}, std::pair{"WAREHOUSE", "O"}}) {
        arrowToItem(code, QLatin1String(parameter));
        arrowToItem(flag, QLatin1String(mark));
        // Both texts are compared at once; this is where an arrow walk that ended on another item
        // is caught.
        ASSERT_EQ(code->Text() + flag->Text(), QLatin1String(parameter) + QLatin1String(mark));
        // Old prompts are dropped so that the first one below belongs to this save.
        ui().clear();
        pressKey(setup, Qt::Key_F8);
        EXPECT_TRUE(ui().prompts().value(0).contains(QLatin1String(parameter))) << ui().prompts().join(u'|').toStdString();
    }
    // The heading row and the two parameters.
    EXPECT_EQ(control<controls::FlexGrid>(setup, "grdParameter")->Rows(), 3);

    // The supervisors are given access; the administrators' own group is not the
    // administrator's to grant (the support staff grants it).
    EXPECT_EQ(column("get_report_access  N'SITE REPORTS',  N'WH1 - Stock By Zone'", "User_Group"),
              QStringList{"SUPERVISOR"});
    // The definition exists by now, yet the administrator's list does not show it, because his
    // group has no access row.
    EXPECT_FALSE(column("system_report_get  N'ADMIN', NULL, NULL, NULL,  N'REPORTMENU',  N'STOCK'", "report_name")
                     .contains("WH1 - Stock By Zone"));
    // Written straight to the table, past the screen. The same list call then shows the report, so
    // the access row decides what is listed.
    ASSERT_TRUE(folder.storage()->exec("INSERT INTO user_group_access_control (user_group, param_group, param_code)"
                                       " VALUES ('SYSADMIN', 'REPORT', 'WH1 - Stock By Zone')"));
    EXPECT_TRUE(column("system_report_get  N'ADMIN', NULL, NULL, NULL,  N'REPORTMENU',  N'STOCK'", "report_name")
                    .contains("WH1 - Stock By Zone"));
    for (const char* user : {"SUPER01", "CLERK01"})
        EXPECT_FALSE(column(QStringLiteral("system_report_get  N'%1', NULL, NULL, NULL,  N'REPORTMENU',  N'All Reports'")
                                .arg(QLatin1String(user)),
                            "report_name")
                         .contains("WH1 - Stock By Zone"))
            << user;

    // It runs from the reports menu.
    auto* menu = openScreen<frmReport>("frmReport", QStringLiteral("RPT~mnuRpt"));
    // The report is looked for on a newly opened screen, after the access row is in place.
    ASSERT_NE(menu, nullptr);
    chooseReport(menu, QStringLiteral("WH1 - Stock By Zone"));
    ASSERT_EQ(menu->parameterCount(), 2);
    EXPECT_TRUE(control<controls::Label>(menu, "lblParam", 0)->FontBold());
    ui().clear();
    pressKey(menu, Qt::Key_F11);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(g_oReport->reportName(), "StockOnHand.rpt");
    // The test types neither value; the report screen fills in both by itself. The whole list is
    // compared, so no third parameter may be passed.
    EXPECT_EQ(runnerCalls(), (QStringList{"1=DEMO", "2=WH01"}));
    EXPECT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()));
}

// Works on both tabs of one screen. A schedule is entered, saved and deleted, then a mail queued
// by the program is removed the same way. After each delete the grid and the database are both
// asked.
TEST_P(ReportsE2E, AScheduleIsCreatedAndDeletedAndAQueuedMailListedAndDeleted)
{
    auto* screen = openScreen<frmEmailReportSchedule>("frmEmailReportSchedule", QStringLiteral("RPT~mnuEmailReportSchedule"));
    ASSERT_NE(screen, nullptr);
    auto* grid = control<controls::FlexGrid>(screen, "Grid");
    // The heading row and one schedule.
    ASSERT_EQ(grid->Rows(), 2) << "the demo schedule";

    auto* client = control<controls::ComboBox>(screen, "cboClient");
    client->setFocus();
    // With the old text selected, the typed client replaces it instead of being added to it.
    client->lineEdit()->selectAll();
    QTest::keyClicks(client, QStringLiteral("ACME"));
    auto* code = control<controls::ComboBox>(screen, "cboEmailCode");
    code->setFocus();
    // One press of Down must land on the expected entry, so this check, like the one for the
    // period, depends on the order of the list.
    QTest::keyClick(code, Qt::Key_Down);
    EXPECT_EQ(code->Text(), "EMAIL_STOCK_STATUS");
    auto* period = control<controls::ComboBox>(screen, "cboPeriodType");
    period->setFocus();
    QTest::keyClick(period, Qt::Key_Down);
    EXPECT_EQ(period->Text(), "WEEK");
    // The times come from a look-up window too, so the choice is queued before Alt+Down opens it.
    onLookUp(QStringLiteral("07:00"));
    QTest::keyClick(control<controls::ComboBox>(screen, "cboTime"), Qt::Key_Down, Qt::AltModifier);
    flushEvents();
    EXPECT_EQ(control<controls::ComboBox>(screen, "cboTime")->Text(), "07:00");
    auto* subject = control<controls::TextBox>(screen, "txtEmailSubject");
    QTest::mouseClick(subject->editor(), Qt::LeftButton);
    QTest::keyClicks(subject->editor(), QStringLiteral("Weekly stock"));
    pressKey(screen, Qt::Key_F8);
    // Saving a schedule shows no box, unlike saving a report in the catalogue, so a prompt here
    // means the save was refused.
    ASSERT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    const int row = rowOf(grid, 0, QStringLiteral("ACME"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid->TextMatrix(row, 3), "07:00");

    // Delete works on the clicked row, found above by its client, so the demo schedule is left
    // alone.
    clickCell(grid, row, 1);
    pressKey(screen, Qt::Key_F9);
    // -1 means that no row has this client in its first cell.
    EXPECT_EQ(rowOf(grid, 0, QStringLiteral("ACME")), -1);
    EXPECT_TRUE(column("email_schedule_get  N'ACME', NULL,  N'EMAILSCHREPORT'", "Client").isEmpty());

    // A mail the program queued, on the Jobs tab.
    Queue_Email(QStringLiteral("email_receipt_advice_get"), QStringLiteral("DEMO"), QStringLiteral("R0001"), QString(),
                QString(), QString(), QString());
    // The mail was queued before the tab is chosen, so the list read for the tab already has it.
    auto* tabs = control<controls::TabStrip>(screen, "tabOption");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    flushEvents();
    ASSERT_EQ(screen->tabKey(), "JOB");
    // The same grid control serves both tabs. Two rows now mean the headings and the one queued
    // mail, not the schedules.
    ASSERT_EQ(grid->Rows(), 2);
    // Column 2 shows the procedure name that was given to Queue_Email.
    EXPECT_EQ(grid->TextMatrix(1, 2), "email_receipt_advice_get");
    clickCell(grid, 1, 1);
    pressKey(screen, Qt::Key_F9);
    // Only the heading row is left.
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_TRUE(column("email_queue_list_get  N'WAITING', NULL,  N'EMAILSCHJOB'", "queue_no").isEmpty());
}

} // namespace

// TEST_P bodies do not run until the suite is instantiated with its parameters, which this line
// does.
TORVEKA_ON_BOTH_ENGINES(ReportsE2E);
