// The receipt screen's side commands: Nullify Receipt's question, approval, call and
// answer on screen; the guards and calls of the other side commands; the costing page's
// calls, questions and entry; the nullify procedure on both engines.

#include "billing/frmJobCosting.h"
#include "controls/DTPicker.h"
#include "framework/DatabaseAccess.h"
#include "framework/Screen.h"
#include "lookups/frmLocationHelp.h"
#include "shell/frmAuthorise.h"
#include "tests/receiving/ReceiptFixture.h"
#include "tests/support/ServerFixture.h"

namespace {

using namespace receipttest;

// The same call is answered first with status 0 and then with -1. The reply's status picks the
// icon: information for the computed billing, critical for the refusal.
TEST_F(ReceiptScreenTest, GenerateBillingSendsTheReceiptAndShowsARefusalAsAnError)
{
    open();
    const struct {
        const char* receipt;
        Response answer;
        int icon;
    } cases[] = {
        {"R0000001", Response::status(0, "ADHOC, SYSTEM: 2 activities computed under R0000001.", "Quotation QT1"),
         platform::vbInformation},
        {"R0000001", Response::status(-1, "Billing reference R0000001 is BILLED.", "Computation not allowed."),
         platform::vbCritical},
    };
    for (const auto& c : cases) {
        screen->cboReceiptNo->setText(QString::fromLatin1(c.receipt));
        db.on(QStringLiteral("billable_activity_receipt_compute"), c.answer);
        // Both logs are emptied on every pass, so the exact list and the size of 1 below count
        // this click alone.
        db.clearCalls();
        scriptedUi().clear();
        // The button is enabled by hand, so the click does not depend on what the screen or an
        // earlier pass left it at.
        screen->cmdDebitNote->setEnabled(true);
        emit screen->cmdDebitNote->Click();
        EXPECT_EQ(db.textsTo(QStringLiteral("billable_activity_receipt_compute")),
                  QStringList{"billable_activity_receipt_compute  N'JOHN',  N'DEMO',  N'R0000001'"});
        ASSERT_EQ(scriptedUi().messages().size(), 1);
        // The style is a bit mask that can also carry button flags, so only the icon's bits are
        // compared.
        EXPECT_EQ(scriptedUi().messages().last().style & c.icon, c.icon);
    }
    // The log was last cleared at the start of the second pass, so its last prompt is the refusal.
    EXPECT_TRUE(scriptedUi().prompts().last().startsWith("Billing reference R0000001 is BILLED."));
    // Without a receipt number nothing is sent.
    screen->cboReceiptNo->setText(QString());
    // Without this the call from the last pass would still be in the log and the count could not
    // be 0.
    db.clearCalls();
    emit screen->cmdDebitNote->Click();
    EXPECT_EQ(db.count(QStringLiteral("billable_activity_receipt_compute")), 0);
}

// Follows the command through its gates in order: the Yes/No question, the approval, the server's
// answer. Each case stops at a later gate than the one before, and only the last empties the
// receipt number.
TEST_F(ReceiptScreenTest, NullifyAsksNeedsApprovalAndShowsARefusal)
{
    // The authorisation dialog must be registered under its name before the command asks for it.
    // The scripted modal below then finds its fields by control name.
    forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
    open();
    const struct {
        const char* name;
        bool yes;
        const char* approval;  // the system's approval switch; nullptr: not reached
        Response answer;
        QStringList prompts;
        // Whether the receipt number is empty afterwards. A refusal at any gate must leave it in
        // place.
        bool cleared;
    } cases[] = {
        {"answered No", false, nullptr, Response::empty(), {}, false},
        {"approval switched off", true, "0", Response::empty(), {"Receipt Nullify authorisation invalid!"}, false},
        {"refused by the server", true, "1", Response::status(-1, "Receipt R0000001 is CLOSED."),
         {"Receipt R0000001 is CLOSED."}, false},
        {"nullified", true, "1", Response::status(0, "Receipt R0000001 nullified."), {}, true},
    };
    for (const auto& c : cases) {
        screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
        // Both nullptr and "0" give level 0. They differ only in the question's answer: with No
        // the level is not reached, with Yes it ends in the "authorisation invalid" message.
        g_oLogin->m_authorisationLevel = c.approval && QLatin1String(c.approval) == QLatin1String("1") ? 1 : 0;
        db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved by SUPER."));
        db.on(QStringLiteral("sql_nullify_receipt"), c.answer);
        db.clearCalls();
        scriptedUi().clear();
        scriptedUi().queueAnswer(c.yes ? platform::vbYes : platform::vbNo);
        // A modal is queued only where the approval dialog is expected. The handler plays the
        // approver: it fills in the name and password and presses OK by setting the button's
        // value.
        if (c.approval && QLatin1String(c.approval) == QLatin1String("1"))
            scriptedUi().queueModal([](QWidget* authorise) {
                controls::setText(controls::findControl(authorise, QStringLiteral("txtAuthoriser")), "SUPER");
                controls::setText(controls::findControl(authorise, QStringLiteral("txtPswd")), "SECRET");
                controls::ctl<controls::CommandButton>(authorise, QStringLiteral("cmdOk"))->setValue(true);
                return 0;
            });
        screen->cmdNullifyReceipt->setValue(true);
        // Work the command has posted to the event loop must finish before the prompts and calls
        // are read.
        flushEvents();
        const QStringList prompts = scriptedUi().prompts();
        ASSERT_FALSE(prompts.isEmpty()) << c.name;
        EXPECT_EQ(prompts.first(), "Nullfiy Receipt Data inclusive of ASN. There is no reversal. Continue?") << c.name;
        // The first prompt is the question, so the rest is what came after it. The nullified case
        // expects nothing there: the server's "Receipt R0000001 nullified." is not shown, and the
        // emptied number is the sign of success.
        EXPECT_EQ(prompts.mid(1), c.prompts) << c.name;
        // The call goes out only after approval. That includes the case the server then refuses,
        // so sent and cleared are separate checks.
        const bool sent = c.approval && QLatin1String(c.approval) == QLatin1String("1");
        EXPECT_EQ(db.textsTo(QStringLiteral("sql_nullify_receipt")),
                  sent ? QStringList{"sql_nullify_receipt  N'JOHN',  N'DEMO',  N'R0000001'"} : QStringList{})
            << c.name;
        EXPECT_EQ(screen->cboReceiptNo->Text().isEmpty(), c.cleared) << c.name;
    }
    // The login object is global. The level goes back to 0 so that later tests do not start with
    // approval rights.
    g_oLogin->m_authorisationLevel = 0;
    // Without a receipt number nothing is asked.
    screen->cboReceiptNo->setText(QString());
    scriptedUi().clear();
    screen->cmdNullifyReceipt->setValue(true);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());
}

// The name of the mail procedure decides whether anything is queued: with an empty name the click
// queues nothing, with a name it queues one entry carrying that name and the receipt number.
TEST_F(ReceiptScreenTest, EmailGrnQueuesTheClientsReceiptMail)
{
    open();
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    db.on(QStringLiteral("client_parameter_tbl_get"), Response::row({"param_value"}, {"Y"}));
    db.on(QStringLiteral("employee_master_field_get"), Response::row({"email"}, {"john@torveka.example"}));
    const struct {
        const char* procedure;
        int queued;
    } cases[] = {{"", 0}, {"email_grn_get", 1}};
    for (const auto& c : cases) {
        screen->sEmailReceiptProc = QString::fromLatin1(c.procedure);
        db.clearCalls();
        screen->cmdEmailGRN->setEnabled(true);
        screen->cmdEmailGRN->setValue(true);
        const QStringList queued = db.textsTo(QStringLiteral("email_queue_ins"));
        ASSERT_EQ(queued.size(), c.queued) << c.procedure;
        if (c.queued) {
            // Only these two arguments are checked, each with its leading blank and quotes, so the
            // rest of the queue call may change without breaking this test.
            EXPECT_TRUE(queued.first().contains(" N'email_grn_get'")) << queued.first().toStdString();
            EXPECT_TRUE(queued.first().contains(" N'R0000001'")) << queued.first().toStdString();
        }
    }
}

// One table drives several buttons. Each case sets the receipt and line, clicks, and compares the
// prompts and whether the export's parameter was read.
TEST_F(ReceiptScreenTest, SideCommandGuards)
{
    open();
    db.on(QStringLiteral("client_parameter_tbl_get"), Response::empty());
    struct Case {
        const char* name;
        const char* receipt;
        const char* line;
        controls::CommandButton* button;
        int reply;  // the question's answer; 0: none asked
        QStringList prompts;
        const char* sent;  // a call the command makes, or nullptr for none
    };
    // The table holds pointers to the buttons of the open screen, so it can only be built after
    // open().
    const Case cases[] = {
        {"Export Data without a receipt", "", "", screen->cmdExportReceiptData, 0, {}, nullptr},
        {"Export Data, No", "R0000001", "", screen->cmdExportReceiptData, platform::vbNo, {"Export Receipt Data?"}, nullptr},
        {"Export Data, Yes", "R0000001", "", screen->cmdExportReceiptData, platform::vbYes, {"Export Receipt Data?"},
         "client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_INTERFACE',  N'EXPORT_FILE_EXT'"},
        {"Job Costing without a receipt", "", "", screen->cmdJobCost, 0, {}, nullptr},
        {"Job Costing in a program without it", "R0000001", "", screen->cmdJobCost, 0,
         {"This screen is not available in this version."}, nullptr},
        {"Print Carton Label without a receipt", "", "", screen->cmdReceiptCartonLabel, 0,
         {"Please specify Receipt Number."}, nullptr},
        {"Item Labels without a line", "R0000001", "", screen->cmdLabelUtility, 0, {}, nullptr},
        {"Item Labels", "R0000001", "2", screen->cmdLabelUtility, 0, {"This dialog is not available."}, nullptr},
    };
    for (const Case& c : cases) {
        screen->cboReceiptNo->setText(QString::fromLatin1(c.receipt));
        screen->txtLineNo->setText(QString::fromLatin1(c.line));
        db.clearCalls();
        scriptedUi().clear();
        // An answer is queued only for cases that ask a question; 0 stands for none.
        if (c.reply)
            scriptedUi().queueAnswer(c.reply);
        c.button->setEnabled(true);
        emit c.button->Click();
        // Prompts are cut to their first line, and that line to the part before a bullet, so the
        // table holds only the leading sentence. "Export Receipt Data?" followed by a carriage
        // return and more text compares as "Export Receipt Data?".
        QStringList shown;
        for (const QString& prompt : prompts())
            shown << prompt.section(u'\r', 0, 0).section(QChar(0x2022), 0, 0).trimmed();
        // What the export routine says after the question is its own.
        EXPECT_EQ(c.sent ? shown.mid(0, c.prompts.size()) : shown, c.prompts) << c.name;
        // The export is recognised by its read of EXPORT_FILE_EXT. In the other cases only that
        // read is ruled out, since the screen may ask for other client parameters.
        if (c.sent)
            EXPECT_TRUE(db.texts().contains(QString::fromLatin1(c.sent))) << c.name;
        else
            EXPECT_TRUE(db.textsTo(QStringLiteral("client_parameter_tbl_get")).filter("EXPORT_FILE_EXT").isEmpty()) << c.name;
    }
}

TEST_F(ReceiptScreenTest, UpdateUdfsSendsTheFieldsAndShowsEveryAnswer)
{
    open();
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    screen->txtLineNo->setText(QStringLiteral("2"));
    // Only the first and fifth fields are filled. The three blank ones between them must go out as
    // NULL, which keeps the fifth value in its own position in the call.
    screen->txtUDF[0]->setText(QStringLiteral("PO-REF"));
    screen->txtUDF[4]->setText(QStringLiteral("X"));
    for (const auto& [status, message] : {std::pair{0, "Line 2 updated."}, std::pair{-1, "Please select a receipt line."}}) {
        db.on(QStringLiteral("receipt_udf_update"), Response::status(status, QString::fromLatin1(message)));
        db.clearCalls();
        scriptedUi().clear();
        screen->cmdUpdateUDF->setEnabled(true);
        emit screen->cmdUpdateUDF->Click();
        EXPECT_EQ(sent("receipt_udf_update"), "receipt_udf_update  N'DEMO',  N'R0000001',  N'2',  N'PO-REF', NULL, NULL, "
                                              "NULL,  N'X',  N'JOHN'");
        // The detail grid is read again exactly once after either answer, so a refusal refreshes
        // the lines too.
        EXPECT_EQ(db.textsTo(QStringLiteral("gridbox_receipt_detail_get")).size(), 1) << message;
        EXPECT_EQ(prompts().value(0).section(u'\r', 0, 0), QString::fromLatin1(message));
    }
}

// The dialog hands its result back through control tags. The pallet follows the location only when
// a location was chosen and bLocationPallet is set.
TEST_F(ReceiptScreenTest, LocationLookUpFillsTheLocationAndItsPallet)
{
    lookups::registerLocationAndPopups();
    open();
    // The dialog's list stays empty; the choice is made by writing the tags directly, not by
    // picking a row.
    db.on(QStringLiteral("location_help_get"), Response::empty());
    struct Case {
        const char* name;
        bool chosen;
        bool locationPallet;
        const char* location;
        const char* pallet;
    };
    const Case cases[] = {
        {"cancelled", false, true, "A-01-03-1", "P12"},
        {"chosen", true, false, "A-01-02", "P12"},
        {"chosen, locations are pallets", true, true, "A-01-02", "WH01-A-01-02"},
    };
    for (const Case& c : cases) {
        // Location and pallet are reset on each pass, because a chosen location from the pass
        // before would hide a cancel that wrongly changed them.
        screen->cboLocation->setText(QStringLiteral("A-01-03-1"));
        screen->cboPallet->setText(QStringLiteral("P12"));
        screen->bLocationPallet = c.locationPallet;
        // The handler captures the case by reference. That holds because it runs inside the Click
        // below, while the case is still in scope.
        scriptedUi().queueModal([&c](QWidget* dialog) {
            // The screen passes its warehouse as the text and the client as the tag of the same
            // control.
            EXPECT_EQ(controls::text(controls::findControl(dialog, QStringLiteral("txtWarehouse"))), "WH01");
            EXPECT_EQ(controls::tag(controls::findControl(dialog, QStringLiteral("txtWarehouse"))), "DEMO");
            if (c.chosen) {
                // "Y" on the select button marks a choice and the grid's tag carries the location.
                // A cancel leaves both as they were.
                controls::setTag(controls::findControl(dialog, QStringLiteral("cmdSelect")), QStringLiteral("Y"));
                controls::setTag(controls::findControl(dialog, QStringLiteral("grdLocation")), QStringLiteral("A-01-02"));
            }
            return 0;
        });
        emit screen->cmdLocation->Click();
        EXPECT_EQ(screen->cboLocation->Text(), c.location) << c.name;
        // With locations as pallets the number is built from warehouse and location: WH01 and
        // A-01-02 give WH01-A-01-02. The cancelled case has the flag set as well and still keeps
        // P12.
        EXPECT_EQ(screen->cboPallet->Text(), c.pallet) << c.name;
        EXPECT_TRUE(screen->Grid->isEnabled()) << c.name;
    }
}

// ---- the costing page --------------------------------------------------------------------------

const QStringList kCostingColumns{"Line_No", "item_no", "code_type", "Description", "Qty", "invoice_total",
                                  "service_total", "lcf", "local_currency"};

// Fixture for tests that start on the costing tab with a receipt already loaded.
class CostingPage : public ReceiptScreenTest {
protected:
    // Loads receipt R0000001 with the given costing lines and then switches to the costing tab.
    // The answers must be in place before the tab is selected, because entering the page reads the
    // costing at once.
    void enterCosting(const Response& lines)
    {
        open(receiving::kTagReceiptCosting);
        db.on(QStringLiteral("receipt_costing_get"), lines);
        db.on(QStringLiteral("receipt_costing_detail_create"), Response::status(0));
        screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
        screen->cmdGet();
        // Cleared between loading the receipt and selecting the tab, so the log afterwards holds
        // only what entering the page sent.
        db.clearCalls();
        scriptedUi().clear();
        screen->tabPage->setSelectedItem(screen->tabPage->Tabs().Item(QStringLiteral("COSTING")));
        flushEvents();
    }
};

TEST_F(CostingPage, EnteringCreatesOnlyAnEmptyCosting)
{
    const Response some = Response::rows(kCostingColumns, {{1, "ITEM001", "PRODUCT", "Noodles", 40, 180, 20, 1.1111, "MYR"},
                                                           {2, "FREIGHT", "SERVICE", "Freight", 1, 180, 20, 1.1111, ""}});
    for (const bool empty : {true, false}) {
        enterCosting(empty ? Response::empty() : some);
        EXPECT_EQ(db.textsTo(QStringLiteral("receipt_costing_detail_create")),
                  empty ? QStringList{"receipt_costing_detail_create  N'DEMO',  N'R0000001',  N'JOHN'"} : QStringList{});
        // enterCosting opens the screen anew, so the one from this pass is unloaded first.
        screen->Unload();
        flushEvents();
    }
    enterCosting(some);
    EXPECT_EQ(db.textsTo(QStringLiteral("receipt_costing_get")).first(), "receipt_costing_get  N'DEMO',  N'R0000001'");
    // The totals are repeated on each row of the answer. The currency below shows that the first
    // row counts: it holds MYR while the second row's is blank.
    EXPECT_EQ(screen->txtInvoiceTotal->Text(), "180");
    EXPECT_EQ(screen->txtLCF->Text(), "1.1111");
    EXPECT_EQ(screen->cboLocalCurrency->Text(), "MYR");
    // Two costing lines and one heading row.
    EXPECT_EQ(screen->grdCosting->Rows(), 3);
}

// One run through the entry, where each step relies on the state the one before left: a line is
// taken from the grid, refused, saved, and then the whole costing is deleted and posted.
TEST_F(CostingPage, LineTakenSavedDeletedAndPosted)
{
    enterCosting(Response::rows(kCostingColumns, {{1, "ITEM001", "PRODUCT", "Noodles", 40, 180, 20, 1.1111, "MYR"},
                                                  {2, "FREIGHT", "SERVICE", "Freight", 1, 180, 20, 1.1111, "MYR"}}));
    db.on(QStringLiteral("receipt_costing_get  N'DEMO',  N'R0000001', 2"),
          Response::row({"Line_No", "item_no", "code_type", "Grade", "UOM", "Qty", "invoice_Currency", "unit_cost"},
                        {2, "FREIGHT", "SERVICE", "01", "EA", 1, "USD", 20}));
    // The text differs from the grid's "Freight", so the description check below proves that it
    // comes from this look-up and not from the row.
    db.on(QStringLiteral("get_parameters"), Response::row({"Param_desc"}, {"Freight charges"}));
    // Row 0 is the heading, so row 2 is the second line, FREIGHT.
    screen->grdCosting->setRow(2);
    emit screen->grdCosting->Click();
    EXPECT_EQ(screen->txtLine->Text(), "2");
    EXPECT_EQ(controls::tag(screen->cbotxtCostID), "SERVICE");
    EXPECT_EQ(screen->cboInvoiceCurrency->Text(), "USD");
    EXPECT_EQ(screen->txtCostItemDesc->Text(), "Freight charges");
    // The item cannot be changed on a line taken from the grid.
    EXPECT_FALSE(screen->cbotxtCostID->isEnabled());
    screen->txtExchangeRate->setText(QStringLiteral("4.4"));
    struct Save {
        Response answer;
        bool kept;
    };
    // The refusal has to come first: the entry it leaves in place is what the second pass sends
    // again, with the same text. After the accepted save the entry is empty.
    for (const Save& save : {Save{Response::status(-1, "Exchange rate 4.4 is not a rate."), true}, Save{Response::status(0), false}}) {
        db.on(QStringLiteral("receipt_costing_update"), save.answer);
        db.clearCalls();
        screen->cmdSave();
        // Line number, quantity and cost go out as bare numbers, while the exchange rate goes out
        // as quoted text, just as it was typed.
        EXPECT_EQ(sent("receipt_costing_update"),
                  "receipt_costing_update  N'DEMO',  N'R0000001', 2,  N'SERVICE',  N'FREIGHT',  N'01',  N'EA', 1,  N'USD', "
                  "20,  N'MYR', NULL,  N'4.4',  N'JOHN'");
        // A refused line stays in the entry.
        EXPECT_EQ(screen->txtLine->Text(), save.kept ? "2" : "") << save.kept;
        // The totals' read and the grid's fill.
        EXPECT_EQ(db.textsTo(QStringLiteral("receipt_costing_get")).size(), 2);
    }
    // A new line: NULL line number; Delete asks for the whole costing.
    db.on(QStringLiteral("receipt_costing_delete"), Response::status(0));
    db.on(QStringLiteral("receipt_costing_post"), Response::status(0, "Receipt costing posted."));
    db.clearCalls();
    scriptedUi().clear();
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // The first click is answered No and must send nothing. The second is answered Yes, so two
    // clicks give exactly one post.
    scriptedUi().queueAnswer(platform::vbNo);
    screen->cmdProcess->Click();
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdProcess->Click();
    // The accepted save emptied the line number, and that blank is what turns into NULL here.
    EXPECT_EQ(db.textsTo(QStringLiteral("receipt_costing_delete")),
              QStringList{"receipt_costing_delete  N'DEMO',  N'R0000001', NULL,  N'JOHN'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("receipt_costing_post")),
              QStringList{"receipt_costing_post  N'DEMO',  N'R0000001',  N'JOHN'"});
    QStringList shown;
    for (const QString& prompt : prompts())
        shown << prompt.section(u'\r', 0, 0);
    // Both post questions appear, but only the Yes brings the server's message. The delete shows
    // nothing after its question.
    EXPECT_EQ(shown, (QStringList{"Delete costing for receipt?", "Receipt costing entry completed?",
                                  "Receipt costing entry completed?", "Receipt costing posted."}));
}

class NullifyServer : public testsupport::ServerTest {};

// Runs the real procedure against an installed database. The status is set by direct SQL, so the
// one receipt serves for the refusal, the deletion and the missing number in turn.
TEST_P(NullifyServer, ADataEntryReceiptGoesWithItsLinesAnyOtherIsRefused)
{
    // A call that gives no recordset or no row yields a default StatusRow, so the checks below
    // compare against that instead of reading through a null pointer.
    auto status = [](const QString& call) {
        auto rs = ExecuteSQL(call);
        return rs && !rs->Eof() ? StatusRow::read(*rs) : StatusRow{};
    };
    // Without lines at the start, the zero count after the nullify would prove nothing.
    ASSERT_GT(installation_->scalar("SELECT count(*) FROM receipt_detail WHERE receipt_no = 'RC00000201'").toInt(), 0);
    installation_->exec("UPDATE receipt_header SET status = 'WAITING' WHERE receipt_no = 'RC00000201'");
    const StatusRow refused = status(QStringLiteral("sql_nullify_receipt N'ADMIN', N'DEMO', N'RC00000201'"));
    EXPECT_EQ(refused.sqlstatus, -1);
    EXPECT_EQ(refused.sqlmsg2, "Only a receipt in DATA ENTRY can be nullified.");
    installation_->exec("UPDATE receipt_header SET status = 'DATA ENTRY' WHERE receipt_no = 'RC00000201'");
    EXPECT_EQ(status(QStringLiteral("sql_nullify_receipt N'ADMIN', N'DEMO', N'RC00000201'")).sqlmsg,
              "Receipt RC00000201 nullified.");
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM receipt_detail WHERE receipt_no = 'RC00000201'").toInt(), 0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM receipt_header WHERE receipt_no = 'RC00000201'").toInt(), 0);
    // The header went with its lines, so a repeated call finds no receipt at all and does not
    // reach the check on the status.
    EXPECT_EQ(status(QStringLiteral("sql_nullify_receipt N'ADMIN', N'DEMO', N'RC00000201'")).sqlmsg,
              "Receipt Number not found.");
}

// Supplies the parameter for the TEST_P above; without an instantiation its body would not run.
TORVEKA_ON_BOTH_ENGINES(NullifyServer);

} // namespace

namespace {

using namespace receipttest;

// Job Costing reaches the one job-costing screen with the receipt's job: the screen's own
// load does not empty it, and a second click fills the same window again.
TEST_F(ReceiptScreenTest, JobCostingOpensTheJobCostingScreenOnTheReceipt)
{
    // This registration is what separates this test from the guard case, where the same button
    // answers that the screen is not available.
    billing::registerJobCostingScreen();
    db.on(QStringLiteral("job_cost_detail_get"), Response::rows({"Line #", "Service"}, {{1, "HANDLING"}}));
    open();
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    // The date is passed on from the tag, in day/month/year order: 14/12/2026 must arrive in the
    // picker as 14 December 2026.
    screen->txtDate->setTag(QStringLiteral("14/12/2026"));
    screen->cmdJobCost->setEnabled(true);
    emit screen->cmdJobCost->Click();
    flushEvents();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    // A QPointer turns null if the window is destroyed, so the assertion below would also catch a
    // form that had already closed.
    QPointer<QWidget> costing = forms::findOpenForm(QStringLiteral("frmJobCosting"));
    ASSERT_TRUE(costing);
    auto* form = framework::asForm(costing);
    EXPECT_EQ(form->Tag(), "g_fJobCost");
    EXPECT_EQ(form->Caption(), "Job Costing");
    EXPECT_EQ(controls::text(controls::findControl(costing, QStringLiteral("cboJobType"))), "INBOUND");
    EXPECT_EQ(controls::text(controls::findControl(costing, QStringLiteral("cboClient"))), "DEMO");
    EXPECT_EQ(controls::text(controls::findControl(costing, QStringLiteral("cboJobNo"))), "R0000001");
    EXPECT_EQ(controls::ctl<controls::DTPicker>(costing, QStringLiteral("dtpDate"))->date(), QDate(2026, 12, 14));
    // The frame around the job is disabled, so the job given by the receipt cannot be changed
    // there.
    EXPECT_FALSE(controls::findControl(costing, QStringLiteral("fraJob"))->isEnabled());
    // value(0) gives an empty string when no call was made, so a missing call fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("job_cost_detail_get")).value(0),
              "job_cost_detail_get  N'DEMO',  N'R0000001',  N'INBOUND'");

    emit screen->cmdJobCost->Click();
    flushEvents();
    // This counter hides the fixture's open() for the rest of the test, so the screen cannot be
    // opened again below it.
    int open = 0;
    for (QWidget* w : framework::loadedForms())
        open += w->objectName() == u"frmJobCosting";
    EXPECT_EQ(open, 1) << "the second click brings the same window";
    // The costing window is a form of its own, so the test closes it and does not leave it among
    // the loaded forms.
    form->Unload();
}

} // namespace
