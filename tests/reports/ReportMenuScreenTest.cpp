// The reports menu over the recording database: the group and report lists, the printer
// checks, a report's parameter rows, what Preview and the PDF export hand the report
// runner, the look-up buttons and the client rule, the printer button, and the e-mail
// dialog with its send.

#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/VbRuntime.h"
#include "platform/report/ReportWindow.h"
#include "reports/frmEmailSMTP.h"
#include "reports/frmReport.h"
#include "tests/reports/ReportScreenFixture.h"
#include "tests/support/RecordingMail.h"

#include <QFile>
#include <QTest>

namespace {

using namespace reporttest;

// Columns of the report list answer. The rows given in SetUp are matched by position, so a change
// of order here needs the same change there.
const QStringList kListColumns = {"report_id", "report_name", "report_group", "template_name", "report_description",
                                  "dest_printer"};
// Columns of the one-report answer, which repeats the report's own data on each parameter row.
// parameter() fills them by position, and one test overwrites index 1, the template name.
const QStringList kReportColumns = {"report_name", "template_name", "report_description", "dest_printer", "param_seq",
                                    "Param_Code", "param_flag", "Param_desc", "param_type", "param_tooltip",
                                    "fixed_value"};

// One parameter row of the one-report answer.
QVariantList parameter(const char* code, const char* flag, const char* description, const char* type,
                       const char* tip = "", const char* fixedValue = "")
{
    // The sequence number is 0 on all rows, so the place in the list is what decides which box a
    // parameter gets.
    return {"Stock Status", "StockStatus.rpt", "Stock as at a day", "SYSTEM", 0, code, flag, description, type,
            tip, fixedValue};
}

// Fixture for the menu tests. It loads the recording database with answers keyed by the start of
// the statement text, and offers short helpers to open the screen, choose a report and read its
// controls. A test changes answers with db.on before the step that asks for them.
class ReportMenuTest : public ReportScreenTest {
protected:
    void SetUp() override
    {
        ReportScreenTest::SetUp();
        // Dates in the tests are typed day first: under this locale 01.03.2026 is the first of
        // March, not the third of January.
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align", "form_width"},
                                                     {{"#", 4, "R", 0}, {"Report", 30, "L", 0}, {"Group", 10, "L", 0},
                                                      {"Template", 20, "L", 0}, {"Notes", 40, "L", 0},
                                                      {"Printer", 12, "L", 0}}));
        db.on("system_report_group_get", Response::rows({"report_group", "Description"},
                                                        {{"SALES", "Sales reports"}, {"STOCK", "Stock reports"}}));
        // The key stops before the group argument, so the same two reports answer for All Reports
        // and for STOCK. The double blanks belong to the text the program sends and have to stay.
        db.on("system_report_get  N'ADMIN', NULL, NULL, NULL,  N'REPORTMENU'",
              Response::rows(kListColumns, {{7, "Stock Status", "STOCK", "StockStatus.rpt", "Stock", "SYSTEM"},
                                            {9, "Stock On Hand", "STOCK", "StockOnHand.rpt", "Stock", "SYSTEM"}}));
        // Four rows of different kinds: two look-ups filled from the globals above, a user row
        // without a description, which stays hidden, and a date row.
        stockStatus({parameter("CLIENT", "M", "Client", "LOOKUP"), parameter("WAREHOUSE", "O", "Warehouse", "LOOKUP"),
                     parameter("USER ID", "D", "", "STRING"), parameter("AS AT DATE", "O", "As At Date", "DATE")});
        // The report's data source: its columns, no stock.
        db.on("rpt_stock_status", Response::rows({"client", "client_name", "warehouse", "warehouse_name", "zone",
                                                  "zone_name", "location", "pallet", "item", "description",
                                                  "stock_status", "expiry_date", "received_at", "qty", "qty_reserved",
                                                  "qty_available", "uom"},
                                                 {}));
    }
    void TearDown() override
    {
        // The locale is shared by the whole process, so it is put back for the tests that run
        // after this one.
        vb::setLocale(QLocale::system());
        ReportScreenTest::TearDown();
    }

    // Replaces the rows answered for Stock Status. An open screen keeps its old rows until
    // chooseReport asks the database again.
    void stockStatus(const QList<QVariantList>& rows)
    {
        db.on("system_report_get  N'ADMIN', NULL,  N'Stock Status'", Response::rows(kReportColumns, rows));
    }

    // Each call creates another screen and points `screen` at it, so the helpers below work on the
    // one opened last.
    frmReport* open()
    {
        screen = new frmReport;
        screen->Show();
        flushEvents();
        return screen;
    }
    controls::FlexGrid* grid(const char* name) const { return child<controls::FlexGrid>(screen, name); }
    // The index counts from 0 while the runner's parameters are printed from 1: box(2) belongs to
    // the entry "3=...".
    controls::TextBox* box(int k) const { return child<controls::TextBox>(screen, "txtParam", k); }
    controls::Label* label(int k) const { return child<controls::Label>(screen, "lblParam", k); }
    controls::CommandButton* button(int k) const { return child<controls::CommandButton>(screen, "cmdParam", k); }
    QString text(const char* name) const { return child<controls::TextBox>(screen, name)->Text(); }

    // Clicks the report row showing `name`.
    void chooseReport(const QString& name)
    {
        controls::FlexGrid* list = grid("Grid");
        // Row 0 holds the headings and column 1 the report name. The name has to be in the list:
        // without a match the selected row does not move, and the click below acts on whatever row
        // was current.
        for (int row = 1; row < list->Rows(); ++row)
            if (list->TextMatrix(row, 1) == name)
                list->setRow(row);
        screen->Grid_Click();
    }
    QStringList runnerCalls() const
    {
        QStringList calls;
        // The runner's list counts from 0, and 1 is added for reading: index 0 with value DEMO
        // becomes "1=DEMO". Parameters that were not handed over leave a gap in the numbers.
        for (const auto& [index, value] : runner->parameterList())
            calls << QStringLiteral("%1=%2").arg(index + 1).arg(value);
        return calls;
    }

    frmReport* screen = nullptr;
};

TEST_F(ReportMenuTest, OpensWithAllReportsAboveTheServersGroupsAndListsThem)
{
    open();
    EXPECT_EQ(sent("system_report_group_get"), QStringList{"system_report_group_get  N'SYSADMIN'"});
    EXPECT_EQ(sent("system_report_get"),
              QStringList{"system_report_get  N'ADMIN', NULL, NULL, NULL,  N'REPORTMENU',  N'All Reports'"});
    controls::FlexGrid* groups = grid("grdReportGroup");
    // One heading row, the "All Reports" row the screen adds itself, and the two groups from the
    // server make 4.
    ASSERT_EQ(groups->Rows(), 4);
    EXPECT_EQ(groups->TextMatrix(1, 0), "All Reports");
    EXPECT_EQ(groups->TextMatrix(2, 0), "SALES");
    controls::FlexGrid* reports = grid("Grid");
    ASSERT_EQ(reports->Rows(), 3);
    // The server sent report numbers 7 and 9; the first column shows 1 and 2 instead, so it cannot
    // be used to identify a report.
    EXPECT_EQ(QStringList({reports->TextMatrix(1, 0), reports->TextMatrix(2, 0)}), QStringList({"1", "2"}))
        << "row numbers in place of the report numbers";
    EXPECT_EQ(reports->TextMatrix(0, 1), "All Reports");
    // With no report chosen yet the box shows the workstation's printer. Choosing a report
    // replaces it with that report's own dest_printer.
    EXPECT_EQ(text("txtPrinter"), "Office Laser");
    EXPECT_EQ(screen->toolBarLetters(), "CEVP");

    // Another group lists its reports; the chosen report stays chosen.
    chooseReport("Stock Status");
    // Row 3 is STOCK: headings in 0, All Reports in 1, SALES in 2.
    groups->setRow(3);
    screen->grdReportGroup_Click();
    EXPECT_EQ(db.lastText(), "system_report_get  N'ADMIN', NULL, NULL, NULL,  N'REPORTMENU',  N'STOCK'");
    EXPECT_EQ(reports->TextMatrix(0, 1), "STOCK");
    // The four parameter rows of Stock Status are still there, although the list was filled again
    // for another group.
    EXPECT_EQ(screen->parameterCount(), 4);
}

TEST_F(ReportMenuTest, PrinterChecksAtLoadAndThePrinterButtonOnlyWithPrinterChangeY)
{
    struct Case {
        const char* printerChange;
        bool enabled;
    };
    // The setting is compared exactly, so a small "y" counts as no. The answer is set before
    // open() because the screen reads it while loading, and each case needs a fresh screen.
    for (const Case& c : {Case{"Y", true}, Case{"y", false}, Case{"", false}}) {
        db.on("get_system_config  N'PRINTERCHANGE'", config(QString::fromLatin1(c.printerChange)));
        open();
        EXPECT_EQ(child<controls::CommandButton>(screen, "cmdPrinter")->isEnabled(), c.enabled) << c.printerChange;
        screen->Unload();
        flushEvents();
    }

    // A default printer without a name: the message, and the screen stays.
    platform::report::setCurrentPrinter(QString());
    // A QPointer turns null when the form is deleted, so the check below can tell a screen that
    // stayed from one that has gone.
    QPointer<frmReport> stays = open();
    EXPECT_EQ(ui().prompts(), QStringList{"Please set the default Printer first."});
    EXPECT_TRUE(stays && !stays->Unloaded());
    stays->Unload();
    flushEvents();

    // No printer at all: the caution, and the screen closes itself.
    ui().clear();
    // Here the list itself is empty, unlike the case above, where printers exist but the current
    // one has no name. The prompts were cleared so that the comparison below sees the new message
    // alone.
    platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
    QPointer<frmReport> closes = new frmReport;
    closes->Show();
    flushEvents();
    EXPECT_EQ(ui().prompts(), QStringList{"Caution! No printer installed on workstation. \r\rPrinting and/or  Preview will fail!"});
    // Both ends are accepted: the form may already be deleted, or be unloaded and still waiting
    // for its deletion.
    EXPECT_TRUE(!closes || closes->Unloaded());
}

TEST_F(ReportMenuTest, ThePrinterButtonSetsTheProgramsPrinterOnly)
{
    db.on("get_system_config  N'PRINTERCHANGE'", config("Y"));
    open();
    // std::nullopt plays a cancelled dialog. The answer has to be queued before the button is set,
    // because the dialog is answered during the click.
    ui().queuePrinter(std::nullopt);
    child<controls::CommandButton>(screen, "cmdPrinter")->setValue(true);
    EXPECT_EQ(text("txtPrinter"), "Office Laser") << "a cancelled dialog changes nothing";
    ui().queuePrinter(QStringLiteral("Label Printer"));
    child<controls::CommandButton>(screen, "cmdPrinter")->setValue(true);
    EXPECT_EQ(text("txtPrinter"), "Label Printer");
    EXPECT_EQ(platform::report::currentPrinter(), "Label Printer");
}

TEST_F(ReportMenuTest, ChoosingAReportSetsUpItsRows)
{
    open();
    // A leftover value is planted so that the empty check below proves that choosing a report
    // clears it.
    g_sReportClient = QStringLiteral("OLD");
    chooseReport("Stock Status");
    EXPECT_EQ(db.lastText(), "system_report_get  N'ADMIN', NULL,  N'Stock Status'");
    EXPECT_TRUE(g_sReportClient.isEmpty());
    EXPECT_EQ(text("txtReportName"), "Stock Status");
    EXPECT_EQ(text("txtTemplateName"), "StockStatus.rpt");
    EXPECT_EQ(text("txtPrinter"), "SYSTEM");
    ASSERT_EQ(screen->parameterCount(), 4);
    EXPECT_EQ(label(0)->Caption(), "Client");
    EXPECT_TRUE(label(0)->FontBold());
    // The first two boxes start with g_sCurrentClient and g_sClientWarehouse from SetUp, so the
    // user need not look them up for the usual case.
    EXPECT_EQ(box(0)->Text(), "DEMO");
    EXPECT_EQ(box(1)->Text(), "WH01");
    EXPECT_FALSE(box(2)->Visible()) << "the user row has no description";
    // Hidden does not mean empty: the row still carries the user, and the PDF export passes it on.
    EXPECT_EQ(box(2)->Text(), "ADMIN");
    EXPECT_TRUE(box(3)->Visible());
    // The date box is disabled while its button is shown, so a date is not typed straight into the
    // box.
    EXPECT_FALSE(box(3)->isEnabled());
    EXPECT_TRUE(button(3)->Visible());
    // Four rows use boxes 0 to 3; the next one has to stay hidden.
    EXPECT_FALSE(box(4)->Visible());

    // Typed letters of a STRING row become capitals.
    stockStatus({parameter("REMARK", "O", "Remark", "")});
    chooseReport("Stock Status");
    // The keys go to the inner editor of the box, so they pass through its key handling. setText
    // would not show that typed letters become capitals.
    box(0)->SetFocus();
    QTest::keyClicks(box(0)->editor(), "lot a1");
    EXPECT_EQ(box(0)->Text(), "LOT A1");
    EXPECT_FALSE(button(0)->Visible());
}

// Walks the limits of the parameter area on one open screen, so each refusal is tested with
// something from an earlier report still there to be cleared.
TEST_F(ReportMenuTest, FifteenRowsAreTakenSixteenRefusedAndAReportThatCannotBeSetUpLeavesNothingBehind)
{
    open();
    QList<QVariantList> rows;
    for (int i = 0; i < 15; ++i)
        rows << parameter("REMARK", "O", "Remark", "STRING");
    stockStatus(rows);
    chooseReport("Stock Status");
    // The limit itself is allowed: 15 rows fill boxes 0 to 14, and the last of them is visible.
    EXPECT_EQ(screen->parameterCount(), 15);
    EXPECT_TRUE(box(14)->Visible());

    // The sixteenth row. The report is refused as a whole: the count falls to 0 and even the first
    // box is hidden, rather than showing the first 15.
    rows << parameter("REMARK", "O", "Remark", "STRING");
    stockStatus(rows);
    chooseReport("Stock Status");
    EXPECT_TRUE(ui().prompts().last().startsWith("Number of parameters > 15")) << ui().prompts().last().toStdString();
    EXPECT_TRUE(ui().prompts().last().endsWith("This is not supported"));
    EXPECT_FALSE(box(0)->Visible());
    EXPECT_EQ(screen->parameterCount(), 0);
    EXPECT_TRUE(text("txtTemplateName").isEmpty()) << "the previous report's template would run under this name";

    // No row: the template, notes, printer and count of the report before are emptied.
    stockStatus({parameter("CLIENT", "M", "Client", "LOOKUP")});
    chooseReport("Stock Status");
    // Makes sure one row is really set up, since otherwise the count of 0 expected below would
    // prove nothing.
    ASSERT_EQ(screen->parameterCount(), 1);
    stockStatus({});
    chooseReport("Stock Status");
    EXPECT_EQ(screen->parameterCount(), 0);
    EXPECT_EQ(QStringList({text("txtTemplateName"), text("txtDescription"), text("txtPrinter")}),
              QStringList({"", "", ""}));

    // A template that is no report file: the message, no rows.
    QVariantList bad = parameter("CLIENT", "M", "Client", "LOOKUP");
    // Index 1 is template_name in kReportColumns. The rest of the row stays valid, so the message
    // can come from the template alone.
    bad[1] = QStringLiteral("Missing.rpt");
    stockStatus({bad});
    chooseReport("Stock Status");
    EXPECT_TRUE(ui().prompts().last().startsWith("Report Template invalid."));
    EXPECT_FALSE(box(0)->Visible());
    EXPECT_EQ(screen->parameterCount(), 0);
}

TEST_F(ReportMenuTest, PreviewAndTheExportHandTheRunnerTheRowsDifferently)
{
    // Chosen so that the two paths differ: a user row that Preview leaves out, and a date kept in
    // a STRING row that Preview converts and the export does not.
    stockStatus({parameter("CLIENT", "M", "Client", "LOOKUP"), parameter("USER ID", "D", "", "STRING"),
                 parameter("FROM DATE", "O", "From", "DATE"), parameter("EXPIRY DATE", "O", "Expiry", "STRING")});
    open();
    chooseReport("Stock Status");
    box(2)->setText(QStringLiteral("01.03.2026"));
    box(3)->setText(QStringLiteral("15/03/2026"));
    screen->cmdPreview();
    EXPECT_EQ(runner->reportName(), "StockStatus.rpt");
    // Row 2, the user, is missing, and the later rows keep their own numbers. Both dates arrive as
    // year-month-day: 01.03.2026 becomes 2026-03-01 and 15/03/2026 becomes 2026-03-15.
    EXPECT_EQ(runnerCalls(), (QStringList{"1=DEMO", "3=2026-03-01", "4=2026-03-15"}));
    ASSERT_NE(runner->Report_Window(), 0) << ui().prompts().join("|").toStdString();
    EXPECT_TRUE(platform::report::isReportWindow(runner->Report_Window()));

    // The export: every row, the SDATE row as shown; the earlier file goes first.
    const QString file = QDir(work.path()).filePath("Export/Stock Status.pdf");
    QDir().mkpath(QFileInfo(file).path());
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Text that is no PDF, so the "%PDF-" check at the end of this step fails if the old file was
    // left in place.
    old.write("an old export");
    old.close();
    QString exported;
    EXPECT_TRUE(screen->ExportReportPDF(&exported));
    // The file is named after the report, "Stock Status", and not after its template,
    // StockStatus.rpt.
    EXPECT_EQ(exported, file);
    // The export passes the user row too. The DATE row is converted as for Preview, while the text
    // of row 4 goes through unchanged.
    EXPECT_EQ(runnerCalls(), (QStringList{"1=DEMO", "2=ADMIN", "3=2026-03-01", "4=15/03/2026"}));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    // A bad date stops both before anything reaches the runner.
    box(2)->setText(QString());
    // The name is emptied first, so a run that got past the date check would show up as a name set
    // again.
    runner->setReportName(QString());
    screen->cmdPrint();
    EXPECT_EQ(ui().prompts().last(), "Error! From value must be a valid date!");
    EXPECT_FALSE(screen->ExportReportPDF());
    EXPECT_TRUE(runner->reportName().isEmpty());

    // Clear empties the boxes; an empty user row still passes the user.
    screen->cmdClear();
    EXPECT_TRUE(box(0)->Text().isEmpty());
    // Index 1 is the USER ID row. Its box has just been cleared, yet the value is ADMIN, the first
    // entry of the list passed in.
    EXPECT_EQ(reports::exportValues(screen->parameterRows(), {"ADMIN", "SYSADMIN", "", "", ""}).value(1).second, "ADMIN");

    // Closing the screen closes the preview window.
    const long window = runner->Report_Window();
    screen->Unload();
    flushEvents();
    EXPECT_FALSE(platform::report::isReportWindow(window));
}

// The steps build on one another: the client picked first is used by the pallet look-up, and the
// globals keep their values from step to step.
TEST_F(ReportMenuTest, LookUpButtonsAndTheClientRule)
{
    stockStatus({parameter("CLIENT", "M", "Client", "LOOKUP"), parameter("WAREHOUSE", "O", "Warehouse", "LOOKUP"),
                 parameter("PALLET NO", "O", "Pallet", "LOOKUP"), parameter("CLIENTS", "O", "Clients", "LOOKUP")});
    open();
    chooseReport("Stock Status");
    auto& lookups = testsupport::scriptedLookups();

    lookups.queueRow({"ACME", "Acme Industries"});
    button(0)->setValue(true);
    // The request starts with the row's code and the client. The warehouse is left blank here,
    // although box 1 holds WH01.
    EXPECT_EQ(lookups.lastRequest().searchOption.mid(0, 4), (QStringList{"CLIENT", "DEMO", "", ""}));
    EXPECT_EQ(box(0)->Text(), "ACME");
    EXPECT_EQ(g_sCurrentClient, "ACME");
    EXPECT_EQ(g_sReportClient, "ACME");

    box(2)->setText(QStringLiteral("P0"));
    // The cancelled look-up still has a row on offer, which shows that the row is ignored and not
    // merely absent.
    lookups.queueCancel({{"P000000010"}});
    button(2)->setValue(true);
    // A pallet search is narrowed by the other rows: ACME from the client box, WH01 from the
    // warehouse box, then the text typed so far.
    EXPECT_EQ(lookups.lastRequest().searchOption.mid(0, 4), (QStringList{"PALLET NO", "ACME", "WH01", "P0"}));
    EXPECT_EQ(box(2)->Text(), "P0") << "a cancelled look-up keeps the text";

    // "ALL CLIENTS" becomes the current client; the report client stays.
    lookups.queueRow({"ALL CLIENTS", "All Clients"});
    button(0)->setValue(true);
    EXPECT_EQ(g_sCurrentClient, "ALL CLIENTS");
    EXPECT_EQ(g_sReportClient, "ACME");

    // CLIENTS opens nothing, yet its text becomes the report client.
    const int before = lookups.requests().size();
    box(3)->setText(QStringLiteral("DEMO"));
    button(3)->setValue(true);
    // The count of requests is compared because the click leaves no other trace of a look-up that
    // did not open.
    EXPECT_EQ(lookups.requests().size(), before);
    EXPECT_EQ(g_sReportClient, "DEMO");
    // Before this click the two globals differed, ALL CLIENTS and ACME; now both hold the text of
    // the CLIENTS box.
    EXPECT_EQ(g_sCurrentClient, "DEMO");
}

// Adds to the menu fixture what the e-mail dialog asks for: the mail settings, the user's name and
// the clients' addresses. DEMO has an address and ACME has an empty one, so both cases can be
// reached by changing the client.
class EmailDialogTest : public ReportMenuTest {
protected:
    void SetUp() override
    {
        ReportMenuTest::SetUp();
        db.on("get_system_config  N'EMAIL_SMTP_SERVER'", config("mail.example"));
        db.on("get_system_config  N'EMAIL_SENDER_NAME'", config("Warehouse"));
        db.on("get_system_config  N'EMAIL_SENDER_EMAILADDRESS'", config("wms@example.com"));
        db.on("get_user_profile", Response::rows({"User_ID", "UserName"}, {{"ADMIN", "System Administrator"}}));
        // The short key answers with the client's name; the two longer ones below give the e-mail
        // address of one client each.
        db.on("client_master_field_get", Response::rows({"data_string"}, {{"Demo Trading Co"}}));
        db.on("client_master_field_get  N'DEMO', 'email'", Response::rows({"data_string"}, {{"orders@demo.example"}}));
        db.on("client_master_field_get  N'ACME', 'email'", Response::rows({"data_string"}, {{""}}));
    }

    // E-mail with the dialog handed to `fill`.
    void email(std::function<void(frmEmailSMTP&)> fill)
    {
        // The dialog is modal, so cmdEmail does not return while it is open. The checks are queued
        // beforehand and run inside the dialog; `fill` may therefore use the caller's locals by
        // reference.
        ui().queueModal([fill](QWidget* window) {
            auto* dialog = qobject_cast<frmEmailSMTP*>(window);
            EXPECT_NE(dialog, nullptr);
            // EXPECT_NE does not stop the function, so the pointer is tested again before it is
            // used.
            if (dialog)
                fill(*dialog);
            return 0;
        });
        screen->cmdEmail();
        flushEvents();
    }

    // Takes the mails in place of a server and keeps them for the test. A mail refused through
    // failNext is kept as well.
    testsupport::RecordingMail mail;
};

TEST_F(EmailDialogTest, TheReportGoesAsAPdfAndTheProgressSaysWhatHappened)
{
    open();
    chooseReport("Stock Status");
    box(3)->setText(QStringLiteral("14/12/2026"));
    const QString file = QDir(work.path()).filePath("Export/Stock Status.pdf");
    email([&](frmEmailSMTP& dialog) {
        EXPECT_EQ(dialog.Caption(), "Utility - Email");
        EXPECT_EQ(dialog.cboClient()->Text(), "DEMO");
        EXPECT_EQ(dialog.txtClientEmail()->Text(), "orders@demo.example");
        EXPECT_EQ(dialog.txtSubject()->Text(), "Stock Status");
        // The last line is the UserName from get_user_profile, not the ADMIN code used to sign on.
        EXPECT_EQ(dialog.txtMessage()->Text(), "Attached as Requested\n\nSystem Administrator");
        EXPECT_EQ(dialog.txtAttach()->Text(), file);
        EXPECT_FALSE(screen->isEnabled()) << "the menu waits for the dialog";

        // Browse adds files after ";"; a cancelled browse adds nothing.
        ui().queueFileName(QStringLiteral("/tmp/notes.txt"));
        child<controls::CommandButton>(&dialog, "cmdBrowse")->setValue(true);
        ui().queueFileName(QString());
        child<controls::CommandButton>(&dialog, "cmdBrowse")->setValue(true);
        EXPECT_EQ(dialog.txtAttach()->Text(), file + ";/tmp/notes.txt");
        // Back to the one file that exists for this test; the browsed name served to check the
        // separator and is not to be attached.
        dialog.txtAttach()->setText(file);

        child<controls::CommandButton>(&dialog, "cmdEmailSend")->setValue(true);
        EXPECT_EQ(dialog.lblProgress()->Caption(), "Email Sent.");
        mail.failNext(550, QStringLiteral("Mailbox unavailable"));
        child<controls::CommandButton>(&dialog, "cmdEmailSend")->setValue(true);
        EXPECT_EQ(dialog.lblProgress()->Caption(), "Email not sent.") << "a refused mail is never reported as sent";

        // No address: the message, and the progress text does not claim a send is going on.
        dialog.txtClientEmail()->setText(QString());
        child<controls::CommandButton>(&dialog, "cmdEmailSend")->setValue(true);
        // "Email not sent." from the attempt before has to be gone too, so the text is emptied and
        // not just left alone.
        EXPECT_TRUE(dialog.lblProgress()->Caption().isEmpty());
        EXPECT_TRUE(ui().prompts().last().startsWith("No email address defined for client"));

        // F6 clears the subject, the message and the progress.
        QTest::keyClick(dialog.txtSubject()->editor(), Qt::Key_F6);
        EXPECT_TRUE(dialog.txtSubject()->Text().isEmpty());
        EXPECT_TRUE(dialog.txtMessage()->Text().isEmpty());
    });
    // The menu was disabled while the dialog was open and has to be usable again once it closes.
    EXPECT_TRUE(screen->isEnabled());
    // Three clicks on send give two mails: the accepted one and the refused one. The click without
    // an address stops before anything is handed over.
    ASSERT_EQ(mail.sent().size(), 2);
    const platform::MailMessage& sent = mail.sent()[0].message;
    EXPECT_EQ(sent.subject, "Stock Status");
    // The dialog's single line feeds go out as CR LF pairs. The name appears twice: once from the
    // text in the dialog and once added on sending.
    EXPECT_EQ(sent.body, "Attached as Requested\r\n\r\nSystem Administrator\r\n\r\nSystem Administrator")
        << "the send adds the user's name once more";
    ASSERT_EQ(sent.attachedFiles.size(), 1);
    // The receiver sees the bare file name, without the folder shown in the dialog.
    EXPECT_EQ(sent.attachedFiles.first().fileName, QStringLiteral("Stock Status.pdf"));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.attachedFiles.first().content, pdf.readAll());
}

TEST_F(EmailDialogTest, TheClientLookUpSearchesByTheTypedCodeOrEverything)
{
    open();
    chooseReport("Stock Status");
    auto& lookups = testsupport::scriptedLookups();
    email([&](frmEmailSMTP& dialog) {
        lookups.queueRow({"ACME", "Acme Industries"});
        dialog.cboClient_DropDown();
        // DEMO was filled in by the dialog and not typed, so it does not narrow the search.
        EXPECT_EQ(lookups.lastRequest().value(1), "%") << "nothing typed: every client";
        EXPECT_EQ(dialog.cboClient()->Text(), "ACME");
        EXPECT_EQ(dialog.txtClient()->Text(), "Acme Industries");
        // ACME has no address, so the one shown for DEMO has to disappear; keeping it would send
        // ACME's report to DEMO.
        EXPECT_TRUE(dialog.txtClientEmail()->Text().isEmpty());

        dialog.cboClient()->setFocus();
        dialog.cboClient()->lineEdit()->clear();
        // Real key strokes are needed, since the search tells typed text from text that was set.
        // "DE" then becomes "DE%", which finds the codes beginning with DE.
        QTest::keyClicks(dialog.cboClient(), "DE");
        lookups.queueRow({"DEMO", "Demo Trading Co"});
        dialog.cboClient_DropDown();
        EXPECT_EQ(lookups.lastRequest().value(1), "DE%");
        EXPECT_EQ(dialog.txtClientEmail()->Text(), "orders@demo.example");
    });
}

} // namespace
