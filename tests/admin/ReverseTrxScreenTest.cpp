// The tools screen's reverse transactions over the recording database: the tabs, the
// movement list, the approvals each case asks, the reversal call of each document kind,
// and how an answer is shown (a refusal with the error icon, the cancellation alert only
// after a reversal made).

#include "admin/misc_tools/frmMiscTool.h"
#include "controls/Tag.h"
#include "framework/Screen.h"
#include "framework/LoginClass.h"
#include "shell/frmAuthorise.h"
#include "tests/admin/ScreenFixture.h"
#include "tests/support/RecordingReportRunner.h"

#include <QTest>

namespace {

using namespace admintest;

// Records how many messages had been shown when each alert printed.
class AlertRunner : public testsupport::RecordingReportRunner {
public:
    void Print_Report(long& copies) override
    {
        // The base class records the run first, so runs and messagesBefore stay in step: entry n
        // of one belongs to entry n of the other. Tests must clear both together.
        RecordingReportRunner::Print_Report(copies);
        messagesBefore << int(ui().messages().size());
    }
    QList<int> messagesBefore;
};

// Runs the one tool REVERSE_TRX. The tests pick a tab and a status, queue the answers for the
// dialogs the click will open, and let process() press the button and return the reversal calls.
// The approvals asked and the notes opened collect in asked and notes, in order, until a test
// clears them.
class ReverseTrxScreenTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        // The level sits in the global login object, so the old value is kept here and put back in
        // TearDown().
        savedLevel = g_oLogin->m_authorisationLevel;
        g_oLogin->m_authorisationLevel = 1;
        // The approval form is the real one, driven by key presses, while the notes window is a
        // plain dialog with the one box the tests read.
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        forms::registerForm(QStringLiteral("frmPostIt"), [] {
            auto* dialog = new framework::Dialog(QStringLiteral("frmPostIt"));
            (new controls::TextBox(dialog))->setObjectName(QStringLiteral("txtOrderNo"));
            return dialog;
        });
        // With a single tool in the list the screen opens on it by itself, so no test has to
        // choose a row; open() asserts this.
        db.on(QStringLiteral("parameter_get"), Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"},
                                                             {{1, "REVERSE_TRX", "Reverse Transactions", ""}}));
        // The longer text gives the status list an answer of its own beside the tool list, which
        // calls the same procedure. Its three rows are the count the tab test expects for receipts
        // and sales orders.
        db.on(QStringLiteral("parameter_get  N'AFT_REVERSE_STATUS'"),
              Response::rows({"Param_Code", "Param_desc"},
                             {{"DATA ENTRY", "Data entry"}, {"WAITING", "Waiting"}, {"CANCELLED", "Cancelled"}}));
        // The server approves by default. The refused approvals in these tests come from aborting
        // the dialog, not from this answer.
        db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved by SUPER01."));
        db.on(QStringLiteral("get_system_config  N'SO_CANCEL_ALERT'"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "cfg_value"}, {0, "", "", "Y"}));
        // This template name is what the alert test expects to find in the recorded print.
        db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"SO Cancelled Alert.rpt"}));
        db.on(QStringLiteral("system_gridtitle_get  N'UTILITYMISCELREVTRX'"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Sel", 3, "C", 0}, {"No", 4, "R", 0}, {"Type", 10, "L", 0}, {"Item", 10, "L", 0},
                              {"Order", 10, "L", 0}, {"Sales Order", 10, "L", 0}, {"Reference", 10, "L", 0},
                              {"Qty", 8, "R", 0}}));
        // With N no first approval is asked, so tests about other things need not queue one.
        setParameter(QStringLiteral("N"));
    }
    void TearDown() override
    {
        g_sCurrentClient.clear();
        g_oLogin->m_authorisationLevel = savedLevel;
        AdminScreenTest::TearDown();
    }

    void setParameter(const QString& value)
    {
        db.on(QStringLiteral("client_parameter_tbl_get"), Response::row({"param_value"}, {value}));
    }
    void open()
    {
        screen = new frmMiscTool;
        screen->Show();
        screen->activate();
        flushEvents();
        // The ASSERT ends open() but not the calling test, which would carry on with whatever tool
        // came up.
        ASSERT_EQ(screen->toolCode(), QStringLiteral("REVERSE_TRX"));
    }
    template <class T>
    T* control(const char* name) const
    {
        return child<T>(screen, name);
    }
    void chooseTab(const char* key)
    {
        auto* tabs = control<controls::TabStrip>("tabTrxType");
        tabs->setSelectedItem(tabs->Tabs().Item(QLatin1String(key)));
        screen->tabTrxType_Click();
    }
    // The tab must be chosen first, since it fills the list this searches. A status missing from
    // the list leaves the old text in place and fails the assertion. The handler is called
    // directly, as in chooseTab().
    void chooseStatus(const char* status)
    {
        auto* box = control<controls::ComboBox>("cboReversedStatus");
        for (int i = 0; i < box->ListCount(); ++i)
            if (box->List(i) == QLatin1String(status))
                box->setListIndex(i);
        ASSERT_EQ(box->Text(), QLatin1String(status));
        screen->cboReversedStatus_Click();
    }
    // The next approval dialog: SUPER01 approves (or cancels), recording the action text.
    void approval(bool grant)
    {
        // The dialog is modal and holds up the click that opens it, so its answer must be queued
        // beforehand. Several approvals are queued in the order in which the screen will ask them.
        ui().queueModal([this, grant](QWidget* window) {
            auto* dialog = qobject_cast<frmAuthorise*>(window);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            // Recorded before the answer is given, so asked lists refused approvals as well as
            // granted ones.
            asked << dialog->lblAction()->Caption();
            if (!grant) {
                dialog->cmdAbort_Click();
                return 0;
            }
            // Real key presses go to the inner editors, so the form's own key handling is part of
            // the test. Return after the name moves on, and Return after the password completes
            // the approval without a button.
            QTest::keyClicks(dialog->txtAuthoriser()->editor(), QStringLiteral("SUPER01"));
            QTest::keyClick(dialog->txtAuthoriser()->editor(), Qt::Key_Return);
            QTest::keyClicks(dialog->txtPswd()->editor(), QStringLiteral("secret9"));
            QTest::keyClick(dialog->txtPswd()->editor(), Qt::Key_Return);
            return 0;
        });
    }
    // The notes window: records the document kind it was opened for.
    void notesWindow()
    {
        ui().queueModal([this](QWidget* window) {
            notes << controls::tag(window->findChild<QWidget*>(QStringLiteral("txtOrderNo")));
            return 0;
        });
    }
    // "Process" with the reference; the reversal calls it sent.
    QStringList process(const QString& reference)
    {
        control<controls::ComboBox>("cboRef")->setText(reference);
        // Cleared after the reference is set and just before the click, so the recorded calls stem
        // from the click alone.
        db.clearCalls();
        screen->cmdUpdate_Click();
        QStringList sent;
        // The list of movements is loaded through reverse_trx_get, which shares the prefix of the
        // reversals and is therefore taken out. Invoices need their own prefix because their
        // procedure is named differently.
        for (const QString& call : db.texts())
            if (call.startsWith(QLatin1String("reverse_trx_")) || call.startsWith(QLatin1String("invoice_nullify")))
                if (!call.startsWith(QLatin1String("reverse_trx_get")))
                    sent << call;
        return sent;
    }

    frmMiscTool* screen = nullptr;
    long savedLevel = 0;
    QStringList asked;
    QStringList notes;
};

// Each tab names its reference; the after-status list is there for receipts and sales
// orders only, set to WAITING; "Delete Details" shows only for DATA ENTRY, never ticked.
TEST_F(ReverseTrxScreenTest, TabsSetUpReferenceAfterStatusAndDeleteDetails)
{
    open();
    auto* status = control<controls::ComboBox>("cboReversedStatus");
    auto* remove = control<controls::CheckBox>("chkDeleteDetail");
    EXPECT_EQ(control<controls::CommandButton>("cmdUpdate")->Caption(), QStringLiteral("Process"));
    // Sales orders come first and receipts last, so the status list has to be emptied for the
    // three tabs between and filled again at the end. Ending on receipts also leaves a list for
    // chooseStatus() below.
    const struct {
        const char* key;
        const char* label;
        bool statuses;
    } tabs[] = {{"P", "Sales Order", true},
                {"DO", "Delivery Order", false},
                {"INV", "Invoice No", false},
                {"A", "Stock Adjustment Reference", false},
                {"S", "Receipt No", true}};
    for (const auto& t : tabs) {
        // An old reference is planted before each tab change, so the empty box afterwards proves
        // that the tab cleared it.
        control<controls::ComboBox>("cboRef")->setText(QStringLiteral("OLD"));
        chooseTab(t.key);
        EXPECT_EQ(control<controls::Label>("lblReversalRef")->Caption(), QLatin1String(t.label)) << t.key;
        EXPECT_TRUE(control<controls::ComboBox>("cboRef")->Text().isEmpty()) << t.key;
        EXPECT_EQ(status->isEnabled(), t.statuses) << t.key;
        EXPECT_EQ(status->Text(), t.statuses ? QStringLiteral("WAITING") : QString()) << t.key;
        EXPECT_EQ(status->ListCount(), t.statuses ? 3 : 0) << t.key;
        EXPECT_FALSE(remove->isVisibleTo(screen)) << t.key;
    }
    chooseStatus("DATA ENTRY");
    EXPECT_TRUE(remove->isVisibleTo(screen));
    EXPECT_EQ(remove->Value(), 0);
    // Ticked on purpose before the status changes. Hiding the box must also untick it, or a delete
    // flag the user can no longer see would go along with the next reversal.
    remove->setValue(1);
    chooseStatus("CANCELLED");
    EXPECT_FALSE(remove->isVisibleTo(screen));
    EXPECT_EQ(remove->Value(), 0) << "hidden unticked";
}

// The look-up's values per kind; a cancelled look-up still lists the typed reference,
// row by row into eight cells, and a status row other than 0 is said.
TEST_F(ReverseTrxScreenTest, LookupThenListOfMovements)
{
    open();
    // The five kinds do not fill the search values alike: receipts, invoices and adjustments put
    // CLOSED before the type, delivery orders put it after, and sales orders leave both empty and
    // pass PROCESSED as the sixth value.
    const struct {
        const char* key;
        QStringList lookup; // kind, search values 1 to 6
    } kinds[] = {
        {"S", {"RECEIPT", "DEMO", "RC0001", "CLOSED", "S", "", ""}},
        {"P", {"SALESORDER", "DEMO", "RC0001", "", "", "", "PROCESSED"}},
        {"DO", {"DELIVERY ORDER", "DEMO", "RC0001", "DO", "CLOSED", "", ""}},
        {"INV", {"INVOICE", "DEMO", "RC0001", "CLOSED", "INV", "", ""}},
        {"A", {"ADJUSTMENT", "DEMO", "RC0001", "CLOSED", "A", "", ""}},
    };
    db.on(QStringLiteral("reverse_trx_get"),
          Response::rows({"Rec_Num", "Movement_Type", "item_no", "Order_No", "sales_order", "reference_no", "qty_moved"},
                         {{1, "RECEIPT", "ITEM001", "RC0001", "", "P0001", 10},
                          {2, "RECEIPT", "ITEM002", "RC0001", "", "P0002", 4}}));
    // A cancelled look-up lists the typed reference.
    for (const auto& k : kinds) {
        chooseTab(k.key);
        control<controls::ComboBox>("cboRef")->setText(QStringLiteral("RC0001"));
        db.clearCalls();
        // No look-up row is queued at this point, which acts as a cancelled look-up.
        screen->cboRef_DropDown();
        // The request may hold fewer than seven values, so it is cut or filled up to seven to
        // compare with the table.
        QStringList values = testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 7);
        while (values.size() < 7)
            values << QString();
        EXPECT_EQ(values, k.lookup) << k.key;
        EXPECT_EQ(sent(QStringLiteral("reverse_trx_get")),
                  QStringList{QStringLiteral("reverse_trx_get  N'DEMO',  N'%1',  N'RC0001',  N'ADMIN'")
                                  .arg(QLatin1String(k.key))});
    }
    // A chosen one lists the chosen reference.
    chooseTab("S");
    // Part of a reference is typed, and the row chosen in the look-up must replace it both in the
    // box and in the call.
    control<controls::ComboBox>("cboRef")->setText(QStringLiteral("RC"));
    testsupport::scriptedLookups().queueRow({"RC0001", "Receipt of ACME"});
    db.clearCalls();
    screen->cboRef_DropDown();
    EXPECT_EQ(control<controls::ComboBox>("cboRef")->Text(), QStringLiteral("RC0001"));
    EXPECT_EQ(sent(QStringLiteral("reverse_trx_get")),
              QStringList{QStringLiteral("reverse_trx_get  N'DEMO',  N'S',  N'RC0001',  N'ADMIN'")});
    auto* grid = control<controls::FlexGrid>("grdTrx");
    // One heading row and the two movements of the answer make three rows.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->FixedRows(), 1);
    QStringList cells;
    // Row 2 is the second movement. The answer has seven columns and the grid eight: the first
    // cell is the selection mark, set to Y on loading, and the others follow in the answer's
    // order.
    for (int c = 0; c < 8; ++c)
        cells << grid->TextMatrix(2, c);
    EXPECT_EQ(cells, (QStringList{"Y", "2", "RECEIPT", "ITEM002", "RC0001", "", "P0002", "4"}));

    ui().clear();
    db.on(QStringLiteral("reverse_trx_get"), Response::status(-1, "Receipt RC0009 does not exist."));
    screen->Load_Reversal_List(QStringLiteral("RC0009"));
    // The refused load also clears the two movements listed before, leaving the heading row.
    EXPECT_EQ(grid->Rows(), 1);
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Receipt RC0009 does not exist."));
    // A status of -1 gets the information icon when loading the list, whereas the same status from
    // a reversal gets the critical icon.
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbInformation);
}

// The approvals each case asks, by the client parameter and the delete flag; a refused
// approval sends nothing; an approved one goes on to the notes, the question, the call.
TEST_F(ReverseTrxScreenTest, ApprovalsByParameterAndDeleteFlag)
{
    db.on(QStringLiteral("reverse_trx_receipt"), Response::status(0, "Receipt RC0001 reversed."));
    open();
    const QString first = QStringLiteral("Authorisation Required.");
    const QString second = QStringLiteral("Please reconfirm as action is IRREVERSIBLE!");
    // The parameter decides the first approval: N skips it, while Y and an empty value ask for it.
    // The delete flag adds the second one independently, so empty with delete asks both and N with
    // delete asks just the second. A refused first approval ends the matter, so the last case
    // expects the second not to be asked.
    const struct {
        const char* parameter;
        bool deleteDetail;
        QList<bool> grants;      // the dialogs' answers, in order
        QStringList expected;    // the approvals asked
        const char* refusal;     // the message of a refused approval, else none
    } cases[] = {
        {"N", false, {}, {}, nullptr},
        {"", false, {true}, {first}, nullptr},
        {"Y", false, {false}, {first}, "Reversal aborted"},
        {"N", true, {true}, {second}, nullptr},
        {"N", true, {false}, {second}, "Second authoisation invalid."},
        {"", true, {true, true}, {first, second}, nullptr},
        {"", true, {false}, {first}, "Reversal aborted"},
    };
    for (const auto& c : cases) {
        setParameter(QLatin1String(c.parameter));
        // The order matters: the tab resets the status to WAITING, and the delete box is hidden
        // and unticked unless the status is DATA ENTRY. Ticking comes last for that reason.
        chooseTab("S");
        chooseStatus("DATA ENTRY");
        control<controls::CheckBox>("chkDeleteDetail")->setValue(c.deleteDetail ? 1 : 0);
        asked.clear();
        notes.clear();
        ui().clear();
        for (bool grant : c.grants)
            approval(grant);
        // The notes and the question are queued only when the approvals pass, since a refused run
        // must not reach them and would leave the answers for the next case.
        if (!c.refusal) {
            notesWindow();
            ui().queueAnswer(platform::vbYes);
        }
        const QStringList calls = process(QStringLiteral("RC0001"));
        const std::string label = std::string(c.parameter) + (c.deleteDetail ? " delete" : " keep");
        EXPECT_EQ(asked, c.expected) << label;
        if (c.refusal) {
            EXPECT_TRUE(calls.isEmpty()) << label;
            EXPECT_TRUE(notes.isEmpty()) << label;
            ASSERT_FALSE(ui().messages().isEmpty()) << label;
            EXPECT_TRUE(ui().messages().last().prompt.startsWith(QLatin1String(c.refusal))) << label;
            EXPECT_EQ(ui().messages().last().style & 0x70, platform::vbCritical) << label;
        } else {
            EXPECT_EQ(notes, QStringList{"RECEIPT"}) << label;
            // The last argument carries the delete flag as Y or N, behind the status the document
            // is to have afterwards.
            EXPECT_EQ(calls, QStringList{QStringLiteral("reverse_trx_receipt  N'DEMO',  N'RC0001',  N'ADMIN',  "
                                                        "N'DATA ENTRY',  N'%1'")
                                             .arg(c.deleteDetail ? QStringLiteral("Y") : QStringLiteral("N"))})
                << label;
        }
    }
    // No reference, nothing at all; No to the question after the note, nothing reversed.
    asked.clear();
    EXPECT_TRUE(process(QStringLiteral("  ")).isEmpty());
    // For a blank reference the whole list of calls must be empty, so the movements are not loaded
    // again either.
    EXPECT_TRUE(db.texts().isEmpty());
    setParameter(QStringLiteral("N"));
    // The last case left the box ticked. Unticked and with the parameter at N, the click asks no
    // approval, so the notes window is the first dialog to answer.
    control<controls::CheckBox>("chkDeleteDetail")->setValue(0);
    notes.clear();
    notesWindow();
    ui().queueAnswer(platform::vbNo);
    EXPECT_TRUE(process(QStringLiteral("RC0001")).isEmpty());
    EXPECT_EQ(notes, QStringList{"RECEIPT"});
}

// The call of each kind; the answer shown with the information icon, a refusal with the
// error icon; the cancellation alert printed only after a reversal made, before its
// message; the list loaded again.
TEST_F(ReverseTrxScreenTest, CallPerKindAnswersAndTheCancellationAlert)
{
    AlertRunner runner;
    open();
    // The alert needs both a CANCELLED status and a reversal that succeeded. The second case fails
    // on the answer (-1) and the third on the status (WAITING), and neither may print. Kinds
    // without a status list pass nullptr, and their calls end after the user.
    const struct {
        const char* key;
        const char* status;
        Response answer;
        const char* call;
        int icon;
        bool alert;
    } cases[] = {
        {"P", "CANCELLED", Response::status(0, "Sales order SO0001 reversed.", "Bookings freed."),
         "reverse_trx_salesorder  N'DEMO',  N'SO0001',  N'ADMIN',  N'CANCELLED',  N'N'", platform::vbInformation, true},
        {"P", "CANCELLED", Response::status(-1, "Sales order SO0001 is PICKED.", "Nothing was reversed."),
         "reverse_trx_salesorder  N'DEMO',  N'SO0001',  N'ADMIN',  N'CANCELLED',  N'N'", platform::vbCritical, false},
        {"P", "WAITING", Response::status(0, "Sales order SO0001 reversed."),
         "reverse_trx_salesorder  N'DEMO',  N'SO0001',  N'ADMIN',  N'WAITING',  N'N'", platform::vbInformation, false},
        {"DO", nullptr, Response::status(0, "Delivery order SO0001 reversed."),
         "reverse_trx_do  N'DEMO',  N'SO0001',  N'ADMIN'", platform::vbInformation, false},
        {"INV", nullptr, Response::status(-1, "Invoice SO0001 is paid."), "invoice_nullify  N'DEMO',  N'SO0001',  N'ADMIN'",
         platform::vbCritical, false},
        {"A", nullptr, Response::status(0, "Adjustment SO0001 reversed."),
         "reverse_trx_adjustment  N'DEMO',  N'SO0001',  N'ADMIN'", platform::vbInformation, false},
    };
    for (const auto& c : cases) {
        chooseTab(c.key);
        if (c.status)
            chooseStatus(c.status);
        // The answer is registered under the procedure name, the part of the call before the first
        // blank, such as reverse_trx_do. Each case thereby replaces the answer of an earlier one
        // for the same procedure.
        db.on(QString::fromLatin1(c.call).section(u' ', 0, 0), c.answer);
        ui().clear();
        runner.runs.clear();
        runner.messagesBefore.clear();
        notesWindow();
        ui().queueAnswer(platform::vbYes);
        EXPECT_EQ(process(QStringLiteral("SO0001")), QStringList{QLatin1String(c.call)}) << c.call;
        ASSERT_EQ(ui().messages().size(), 2) << c.call; // the question, then the answer
        // The second column of a status row is its message text, which must open the message
        // shown; more may follow it, such as the second text of the first two cases.
        EXPECT_TRUE(ui().messages().last().prompt.startsWith(c.answer.table.rows.first().value(1).toString())) << c.call;
        EXPECT_EQ(ui().messages().last().style & 0x70, c.icon) << c.call;
        if (c.alert) {
            EXPECT_EQ(runner.runs, QStringList{"print SO Cancelled Alert.rpt|DEMO|SO0001|NULL"});
            // One message had been shown when the alert printed. That is the question, so the
            // answer came after the print.
            EXPECT_EQ(runner.messagesBefore, QList<int>{1}) << "printed before the answer is shown";
        } else {
            EXPECT_TRUE(runner.runs.isEmpty()) << c.call;
        }
        // process() cleared the calls before the click, so this one load comes from the click
        // itself. It is expected after refusals as well as after reversals.
        EXPECT_EQ(sent(QStringLiteral("reverse_trx_get")).size(), 1) << "the list again";
    }
}

} // namespace
