// The truck loading screen against the recording database: the call texts of the order
// lists, selection, despatch data, transport order and the truck data of each document;
// the documents in counter order with invoices made, reprinted and failed; and where the
// screen does better than leave things open: the warehouse locked at once below level 40,
// a scan numbering a load only when complete, refusals of the server shown.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Frame.h"
#include "controls/Tag.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "controls/UpDown.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "packing/frmTruckLoading.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScreenFixture.h"

#include <algorithm>

namespace {

using testsupport::Response;
using namespace controls;

// The order of these names is the order of the values in each canned get_loadref_do2 row, so a
// column added here needs a value in every row below.
const QStringList kOrderColumns{"Client", "DO_No", "Status", "Customer", "Sales_Order", "invoice_no"};

// Every test starts from one waiting order and three loading ones, answered from canned rows. The
// answers never change by themselves: a selection that succeeds leaves both lists as they were.
class TruckScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sClientWarehouse = QStringLiteral("WH01");
        // Level 50 lies above the warehouse lock, which works below 40; the lock test sets its own
        // levels before it opens a screen.
        g_oLogin->setAccessLvl(50);
        QList<QVariantList> layout;
        // Six layout rows, one for each name in kOrderColumns.
        for (int i = 0; i < 6; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 8, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, layout));
        // The key stops after the status, while the call sent goes on with NULLs or a load
        // reference, so one answer serves them all. The double spaces belong to the recorded text
        // and must be kept. The one order lands in grid row 1, as row 0 holds the headings.
        db.on(QStringLiteral("get_loadref_do2  N'WH01',  N'DEMO',  N'WAITING'"),
              Response::rows(kOrderColumns, {{"DEMO", "DO1", "WAITING", "CUST01", "SO1", ""}}));
        // The three orders differ on purpose: DO2 and DO4 have no invoice and DO3 already has
        // INV9. With the heading row the loading grid has 4 rows, and DO3 is row 2.
        db.on(QStringLiteral("get_loadref_do2  N'WH01',  N'DEMO',  N'LOADING'"),
              Response::rows(kOrderColumns, {{"DEMO", "DO2", "LOADING", "CUST01", "SO2", ""},
                                             {"DEMO", "DO3", "LOADING", "CUST03", "SO3", "INV9"},
                                             {"DEMO", "DO4", "LOADING", "CUST03", "SO4", ""}}));
        // The new number differs from the TR0009 the tests type, so a load numbered by the server
        // can be told from one that was entered.
        db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {"TR0001"}));
    }

    // Opens the screen with the header boxes filled and both order lists fetched. The load
    // reference is set before cmdGet because the LOADING call carries it. The calls made so far
    // are then dropped, so a test sees only what it causes itself; prompts are not cleared.
    frmTruckLoading* openWithClient(const char* loadRef = "TR0009")
    {
        auto* screen = open<frmTruckLoading>();
        Combo_Show_Value(screen->cboClient, QStringLiteral("DEMO"));
        screen->cboLoadRef->setText(QString::fromLatin1(loadRef));
        screen->cboCarrier->setText(QStringLiteral("HAULCO"));
        screen->cboVehicle->setText(QStringLiteral("WXY 1234"));
        screen->txtDespatchDate->setText(QStringLiteral("15/12/2026"));
        screen->cmdGet();
        db.clearCalls();
        return screen;
    }

    // The full texts of the calls to one procedure, in the order sent; an empty list means it was
    // not called.
    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }
};

TEST_F(TruckScreenTest, ListSelectionAndDespatchCallTexts)
{
    auto* screen = open<frmTruckLoading>();
    Combo_Show_Value(screen->cboClient, QStringLiteral("DEMO"));
    screen->cboLoadRef->setText(QStringLiteral("TR0009"));
    // Calls made while the screen opened and the client was chosen must not count in the exact
    // comparison below.
    db.clearCalls();
    screen->cmdGet();
    // One Get sends two calls: the waiting list with its four filters as NULL, then the loading
    // list with the load reference as its last argument.
    EXPECT_EQ(sent("get_loadref_do2"),
              (QStringList{"get_loadref_do2  N'WH01',  N'DEMO',  N'WAITING', NULL, NULL, NULL, NULL",
                           "get_loadref_do2  N'WH01',  N'DEMO',  N'LOADING',  N'TR0009'"}));

    db.on(QStringLiteral("truckload_do_select"), Response::status(0));
    db.on(QStringLiteral("truckload_do_unselect"), Response::status(0));
    db.on(QStringLiteral("sales_order_despatch_data_update"), Response::status(0));
    db.on(QStringLiteral("sales_order_transport_order_generate"), Response::status(0));
    screen->cboCarrier->setText(QStringLiteral("HAULCO"));
    screen->txtDespatchDate->setText(QStringLiteral("15/12/2026"));
    db.clearCalls();
    // The click handler works on the current row, so the row is set first; 1 is DO1 of sales order
    // SO1.
    screen->grdUnSelected->setRow(1);
    screen->grdUnSelected_Click();
    // The date typed day first as 15/12/2026 goes out as the literal {d'2026-12-15'}. Boxes left
    // empty are sent as NULL, not as empty strings.
    EXPECT_EQ(sent("sales_order_despatch_data_update"),
              QStringList{"sales_order_despatch_data_update  N'DEMO',  N'SO1',  {d'2026-12-15'},  {d'2026-03-02'},"
                          "  N'HAULCO', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'ADMIN'"});
    // The same click goes on to the transport order, where the load reference fills three
    // arguments: the second, the fifth and the eleventh.
    EXPECT_EQ(sent("sales_order_transport_order_generate"),
              QStringList{"sales_order_transport_order_generate  N'DEMO',  N'TR0009',  {d'2026-12-15'},  N'10:00',"
                          "  N'TR0009', NULL, NULL,  N'15:00', NULL, NULL,  N'TR0009',  N'HAULCO',  N'ADMIN'"});
    // Customer and delivery order come from the clicked grid row, the carrier from its box; the
    // vehicle was not filled in this test and goes as NULL.
    screen->cmdSelect_Click();
    EXPECT_EQ(sent("truckload_do_select"),
              QStringList{"truckload_do_select  N'TR0009',  N'DEMO',  N'CUST01',  N'DO1', NULL,  N'HAULCO', NULL, NULL,"
                          " NULL,  N'ADMIN'"});
    // The canned loading list is still the same after the selection, so row 2 is DO3 of CUST03.
    screen->grdSelected->setRow(2);
    screen->cmdUnSelect_Click();
    EXPECT_EQ(sent("truckload_do_unselect"),
              QStringList{"truckload_do_unselect  N'TR0009',  N'DEMO',  N'CUST03',  N'DO3',  N'ADMIN'"});
}

TEST_F(TruckScreenTest, RefusalsAreShownAndARefusedOrderGetsNoTransportOrder)
{
    frmTruckLoading* screen = openWithClient();
    // A status of -1 with a message stands for a refusal by the server; the screen has to show
    // that message word for word.
    db.on(QStringLiteral("sales_order_despatch_data_update"),
          Response::status(-1, QStringLiteral("Sales Order SO1 is DESPATCHED: its despatch data cannot change.")));
    screen->grdUnSelected->setRow(1);
    screen->grdUnSelected_Click();
    EXPECT_EQ(ui().prompts().value(0), "Sales Order SO1 is DESPATCHED: its despatch data cannot change.");
    // The transport order depends on the update before it: once that is refused, the click must
    // stop there.
    EXPECT_TRUE(sent("sales_order_transport_order_generate").isEmpty());

    ui().clear();
    db.on(QStringLiteral("truckload_do_select"), Response::status(-1, QStringLiteral("Delivery Order DO1 is LOADING.")));
    // Called directly, with the customer left empty: the result tells the caller of the refusal,
    // and the prompt tells the user.
    EXPECT_FALSE(screen->Select_Load_Order(QStringLiteral("DEMO"), QString(), QStringLiteral("DO1")));
    EXPECT_EQ(ui().prompts().value(0), "Delivery Order DO1 is LOADING.");
    ui().clear();
    db.on(QStringLiteral("truckload_do_unselect"), Response::status(-1, QStringLiteral("Delivery Order DO9 is WAITING.")));
    EXPECT_FALSE(screen->Unselect_Load_Order(QStringLiteral("DEMO"), QString(), QStringLiteral("DO9")));
    EXPECT_EQ(ui().prompts().value(0), "Delivery Order DO9 is WAITING.");
}

TEST_F(TruckScreenTest, DocumentsRunInCounterOrderWithTheirTruckData)
{
    frmTruckLoading* screen = openWithClient();
    db.on(QStringLiteral("truck_load_update"), Response::status(0));
    // Each key includes the sales order, so the three orders of the load get different outcomes:
    // SO2 is invoiced, SO3 and SO4 are refused.
    db.on(QStringLiteral("generate_invoice  N'DEMO',  N'SO2'"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "invoice_no"}, {0, "", "", "INV1"}));
    // This refusal is not reported at the end, because DO3 already carries INV9 and so has an
    // invoice to print; DO4 has none and is named in the failure message.
    db.on(QStringLiteral("generate_invoice  N'DEMO',  N'SO3'"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "invoice_no"}, {-1, "Invoiced already.", "", ""}));
    db.on(QStringLiteral("generate_invoice  N'DEMO',  N'SO4'"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "invoice_no"}, {-1, "Refused.", "", ""}));
    // One copy in each of the four counters, so a single print runs all the documents.
    for (int i = 0; i < 4; ++i)
        screen->txtCopy[i]->setText(QStringLiteral("1"));
    screen->cmdPrint();
    const QStringList updates = sent("truck_load_update");
    // Four documents but three updates: the invoices go through generate_invoice and send no truck
    // data.
    ASSERT_EQ(updates.size(), 3);
    EXPECT_EQ(updates[0], "truck_load_update  N'WH01',  N'TR0009',  N'HAULCO', NULL, NULL,  N'WXY 1234', NULL,"
                          "  N'MANIFEST',  N'ADMIN',  {d'2026-12-15'}");
    EXPECT_TRUE(updates[1].contains("N'MANIFEST'")) << "the carrier order sends the manifest's mode";
    EXPECT_TRUE(updates[2].contains("N'SUMMARY'"));
    const QStringList texts = db.texts();
    // Position of the first call whose text starts with the given head.
    const auto at = [&texts](const QString& head) {
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i].startsWith(head))
                return i;
        // A call that was not sent gives -1 and would pass as the earlier one of a pair, so the
        // count of generate_invoice calls is checked as well.
        return -1;
    };
    // Invoices have to come before the summary, since the summary takes the orders off the grid.
    // The head is written out up to the mode because the manifest's update is the same text until
    // there.
    EXPECT_LT(at("generate_invoice"), at("truck_load_update  N'WH01',  N'TR0009',  N'HAULCO', NULL, NULL,  N'WXY 1234', NULL,  N'SUMMARY'"));
    EXPECT_EQ(sent("generate_invoice").size(), 3);
    // The order that has no invoice of its own is reported once, at the end.
    EXPECT_EQ(ui().prompts().value(0), "Failed: \n\n DO4");
    // The summary completes the load on the screen.
    EXPECT_EQ(screen->grdSelected->Rows(), 1);
    EXPECT_TRUE(screen->cboLoadRef->Text().isEmpty());
    EXPECT_EQ(screen->toolBarLetters(), "G");
}

TEST_F(TruckScreenTest, TheLoadSummaryCompletesTheLoadOnItsOwn)
{
    // Records each report run as text, made of the mode, the template and the load reference, in
    // place of running the report.
    testsupport::RecordingReportRunner reports;
    db.on(QStringLiteral("truck_load_update"), Response::status(0));
    // The template is looked up for each client; the name answered here must turn up in the
    // recorded run.
    db.on(QStringLiteral("report_template_get  N'DEMO',  N'REPORT_TEMPLATE_LS'"),
          Response::row({"template_name"}, {"LoadSummary.rpt"}));
    frmTruckLoading* screen = openWithClient();
    // The heading row and three orders, so the count of 1 further down shows that the load was
    // really cleared.
    ASSERT_EQ(screen->grdSelected->Rows(), 4);
    screen->Print_Load_Summary(true, 2);
    EXPECT_EQ(sent("truck_load_update"),
              QStringList{"truck_load_update  N'WH01',  N'TR0009',  N'HAULCO', NULL, NULL,  N'WXY 1234', NULL,"
                          "  N'SUMMARY',  N'ADMIN',  {d'2026-12-15'}"});
    EXPECT_EQ(reports.runs, QStringList{"preview LoadSummary.rpt|TR0009"});
    // Preview too completes the load: the screen no longer shows it, and offers Get only.
    EXPECT_EQ(screen->grdSelected->Rows(), 1);
    EXPECT_TRUE(screen->cboLoadRef->Text().isEmpty());
    // The finished reference must be gone from the drop-down list too, not just from the text.
    EXPECT_EQ(screen->cboLoadRef->ListCount(), 0);
    EXPECT_EQ(screen->toolBarLetters(), "G");

    // With no order on the load it says so and sends nothing.
    db.clearCalls();
    reports.runs.clear();
    ui().clear();
    // The screen was emptied by the preview above, so this second call finds no order and must
    // stop before the update and the report.
    screen->Print_Load_Summary(false, 1);
    EXPECT_EQ(ui().prompts(), QStringList{"There is no sales order selected for loading."});
    EXPECT_TRUE(sent("truck_load_update").isEmpty());
    EXPECT_TRUE(reports.runs.isEmpty());
}

TEST_F(TruckScreenTest, NothingToLoadAndNothingToCount)
{
    frmTruckLoading* screen = openWithClient("");
    screen->cboLoadRef->setText(QString());
    // The canned LOADING answer fits an empty load reference too, so Get has filled the grid with
    // three orders; only the heading row is kept.
    screen->grdSelected->setRows(1);
    screen->txtCopy[0]->setText(QStringLiteral("1"));
    screen->txtCopy[3]->setText(QStringLiteral("1"));
    screen->cmdPreview();
    // The message comes once for each document asked for, here counters 0 and 3.
    EXPECT_EQ(ui().prompts(), (QStringList{"There is no sales order selected for loading.",
                                           "There is no sales order selected for loading."}));
    EXPECT_TRUE(sent("truck_load_update").isEmpty());
    // The counters stay within 0 and 9.
    screen->txtCopy[1]->setText(QStringLiteral("9"));
    emit screen->udnCopy[1]->UpClick();
    EXPECT_EQ(screen->txtCopy[1]->Text(), "9");
    screen->txtCopy[1]->setText(QStringLiteral("0"));
    emit screen->udnCopy[1]->DownClick();
    EXPECT_EQ(screen->txtCopy[1]->Text(), "0");
}

TEST_F(TruckScreenTest, WarehouseIsLockedAtOnceBelowLevelForty)
{
    // The level is set before the screen opens, because the lock is applied on opening.
    g_oLogin->setAccessLvl(30);
    auto* clerk = open<frmTruckLoading>();
    EXPECT_FALSE(clerk->cboWarehouse->isEnabled()) << "holding a warehouse from the start";
    // Exactly 40 is the lowest level that may change the warehouse.
    g_oLogin->setAccessLvl(40);
    auto* supervisor = open<frmTruckLoading>();
    EXPECT_TRUE(supervisor->cboWarehouse->isEnabled());
    // Leaving the box must not lock it for a level that may change it.
    supervisor->cboWarehouse_LostFocus();
    EXPECT_TRUE(supervisor->cboWarehouse->isEnabled());
}

TEST_F(TruckScreenTest, AScanNumbersANewLoadOnlyWhenComplete)
{
    frmTruckLoading* screen = openWithClient("");
    screen->cboLoadRef->setText(QString());
    db.on(QStringLiteral("truckload_do_select"), Response::status(0));
    // The box holds D and the key is the letter O: an unfinished scan, which must not use up a
    // number from the sequence.
    screen->txtScan->setText(QStringLiteral("D"));
    int key = 'O';
    screen->txtScan_KeyPress(key);
    EXPECT_TRUE(screen->cboLoadRef->Text().isEmpty());
    EXPECT_TRUE(sent("get_next_seq").isEmpty());
    screen->txtScan->setText(QStringLiteral("DO1"));
    // 13 is the Enter key, which ends a scan.
    key = 13;
    screen->txtScan_KeyPress(key);
    EXPECT_EQ(screen->cboLoadRef->Text(), "TR0001");
    // A scan gives only the delivery order, so the customer is sent as NULL, unlike a selection
    // from the grid. The load reference is the number just fetched.
    EXPECT_EQ(sent("truckload_do_select"),
              QStringList{"truckload_do_select  N'TR0001',  N'DEMO', NULL,  N'DO1', NULL,  N'HAULCO',  N'WXY 1234', NULL,"
                          " NULL,  N'ADMIN'"});
    EXPECT_TRUE(screen->txtScan->Text().isEmpty());
    // Without a client a scan does nothing and keeps its text.
    screen->cboClient->setText(QString());
    screen->txtScan->setText(QStringLiteral("DO2"));
    key = 13;
    screen->txtScan_KeyPress(key);
    EXPECT_EQ(screen->txtScan->Text(), "DO2");
}

} // namespace

namespace {

// A screen of another subsystem as far as the truck loading pop-ups fill it: boxes and
// frames under the names the openers set.
class PopUpStandIn : public framework::Screen {
public:
    explicit PopUpStandIn(const QString& formName) : Screen(formName, 3000, 2000)
    {
        // One set of names covers all three pop-ups, so the same class can be registered under
        // each form name; every opener fills just the boxes it knows.
        for (const char* name : {"cboClient", "cboJobNo", "dtpDate", "cboJobType", "txtClientAddress", "txtClient",
                                 "txtSalesOrder", "txtCustomer", "txtDeliveryOrder"}) {
            auto* box = new controls::TextBox(this);
            box->setObjectName(QString::fromLatin1(name));
        }
        for (const char* name : {"fraJob", "fraConnoteHeader"}) {
            auto* frame = new controls::Frame(this);
            frame->setObjectName(QString::fromLatin1(name));
        }
    }
    QString text(const char* name) const { return controls::ctl<controls::TextBox>(this, QString::fromLatin1(name))->Text(); }
    QString tagOf(const char* name) const { return controls::tag(controls::findControl(this, QString::fromLatin1(name))); }
};

// Builds on the truck screen fixture, so the same canned orders apply; DO1 is the order the
// pop-ups receive.
class TruckPopUpTest : public TruckScreenTest {
protected:
    // Clicks the first waiting order so that the screen remembers it, then drops the prompts and
    // calls of that click, leaving a test with those of the pop-up buttons only.
    frmTruckLoading* withOrderChosen(const char* loadRef = "TR0009")
    {
        frmTruckLoading* screen = openWithClient(loadRef);
        screen->grdUnSelected->setRow(1);
        screen->grdUnSelected_Click();
        ui().clear();
        db.clearCalls();
        return screen;
    }
};

TEST_F(TruckPopUpTest, GuardsBeforeAnyOrderAndWithoutALoadReference)
{
    // The lists are filled but no order has been clicked, which is what the three buttons check
    // for.
    frmTruckLoading* screen = openWithClient();
    screen->cmdJobCost_Click();
    screen->cmdConnote_Click();
    screen->cmdPallet_Click();
    EXPECT_EQ(ui().prompts(), QStringList(3, QStringLiteral("Please select one of the order.")));

    ui().clear();
    screen->grdUnSelected->setRow(1);
    screen->grdUnSelected_Click();
    ui().clear();
    // The caption shows that the click was remembered, so the prompts that follow come from the
    // missing load reference and not from a missing order.
    EXPECT_EQ(screen->cmdPallet->Caption(), "SO1\nPallet Dimensions");
    screen->cboLoadRef->setText(QString());
    screen->cmdJobCost_Click();
    EXPECT_TRUE(ui().prompts().isEmpty()) << "no load reference: job costs say nothing";
    screen->cmdConnote_Click();
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify Load Reference."});
    // Without the pallet dialog in the program the button says so.
    ui().clear();
    screen->cmdPallet_Click();
    EXPECT_EQ(ui().prompts().size(), 1);
}

TEST_F(TruckPopUpTest, EachPopUpGetsTheChosenOrderAndTheLoad)
{
    // Filled in the order the forms are created: the job costing form first, then the two
    // consignment notes, then the pallet dialog.
    QList<PopUpStandIn*> made;
    // The forms are registered before any button is clicked, as the screen makes its pop-ups by
    // name. The lambda copies the name, which changes with each turn of the loop, and refers to
    // the one shared list.
    for (const char* name : {"frmJobCosting", "frmConnote", "frmDespatchPallet"})
        forms::registerForm(QString::fromLatin1(name), [&made, name] {
            made << new PopUpStandIn(QString::fromLatin1(name));
            return made.last();
        });
    frmTruckLoading* screen = withOrderChosen();

    // Job costs: the one shared instance, filled again at the second click.
    screen->cmdJobCost_Click();
    screen->cmdJobCost_Click();
    const QList<QWidget*> open = forms::openForms();
    const auto jobCosting = std::count_if(open.begin(), open.end(), [](QWidget* w) {
        return w->objectName() == u"frmJobCosting";
    });
    EXPECT_EQ(jobCosting, 1);
    ASSERT_FALSE(made.isEmpty());
    PopUpStandIn* job = made.first();
    EXPECT_EQ(controls::tag(job), "g_fJobCost");
    EXPECT_EQ(job->text("cboClient"), "DEMO");
    EXPECT_EQ(job->text("cboJobNo"), "TR0009");
    EXPECT_EQ(job->text("dtpDate"), "15/12/2026");
    EXPECT_EQ(job->text("cboJobType"), "OUTBOUND");
    EXPECT_FALSE(controls::findControl(job, QStringLiteral("fraJob"))->isEnabled());

    // Consignment notes: a new one at each click, with the client and the load.
    screen->cmdConnote_Click();
    screen->cmdConnote_Click();
    // Four clicks have made three forms: one for both job cost clicks and one for each consignment
    // note.
    ASSERT_EQ(made.size(), 3);
    for (PopUpStandIn* note : {made[1], made[2]}) {
        EXPECT_EQ(note->objectName(), "frmConnote");
        EXPECT_EQ(note->tagOf("txtClientAddress"), "DEMO");
        EXPECT_EQ(note->tagOf("fraConnoteHeader"), "TR0009");
    }

    // Pallet dimensions: modal, with the chosen order's four values.
    QStringList seen;
    // Queued before the click, because the modal dialog is opened and closed within it; the boxes
    // are therefore read while the dialog is up and kept in seen.
    ui().queueModal([&seen](QWidget* dialog) {
        auto* d = static_cast<PopUpStandIn*>(dialog);
        seen = {d->text("txtClient"), d->text("txtSalesOrder"), d->text("txtCustomer"), d->text("txtDeliveryOrder")};
        return 0;
    });
    screen->cmdPallet_Click();
    // The four values are those of the clicked waiting row: client, sales order, customer and
    // delivery order.
    EXPECT_EQ(seen, (QStringList{"DEMO", "SO1", "CUST01", "DO1"}));
    EXPECT_TRUE(ui().prompts().isEmpty());
}

} // namespace
