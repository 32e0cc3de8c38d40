// The despatch screen against the recording database: the call texts of the pending
// list, the order selection, the pallet update (selected and unselected pallets), the
// delivery-order generation and the invoices; the copies boxes; and the mended faults:
// no clear without a load reference, an error status of the progress check refuses the
// order, a refused pallet stops the delivery-order run, a refused invoice shows as an
// error.

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "controls/UpDown.h"
#include "delivery/frmDeliveryOrder.h"
#include "framework/Globals.h"
#include "tests/support/ScreenFixture.h"

namespace {

using delivery::frmDeliveryOrder;
using testsupport::Response;
using namespace controls;

// Column positions matter here: rows are built in this order and the tests read cells by index, so
// 0 is the selection mark, 7 tells whether a permit is needed, 8 holds the permit number and 11
// the load reference.
const QStringList kPending{"Sel", "Client", "Sales Order", "Customer", "Customer Name", "Delivery Date", "Route",
                           "Permit Req", "Permit No", "Customer Ref", "Carrier", "Load Ref"};

// SetUp programs one answer for each procedure that opening the screen and picking an order can
// call. A test that needs another answer calls db.on again with the same name before the step that
// uses it, and the later answer then holds.
class DespatchScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        // This warehouse comes back as the first argument of the pending list's call.
        g_sClientWarehouse = QStringLiteral("WH01");
        // The suffix is put behind the pallet number when pallets are sent: P1 in the list leaves
        // as P10 in upd_despatch_delivery.
        g_sPalletSuffix = QStringLiteral("0");
        g_oLogin->setAccessLvl(50);
        // Thirteen column layouts, C0 to C12, match the thirteen values of the pallet rows given
        // later. The same answer serves whichever grid asks for its titles.
        QList<QVariantList> layout;
        for (int i = 0; i < 13; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 8, "L"});
        db.on(QStringLiteral("system_gridtitle_get"), Response::rows({"col_title", "col_width", "col_align"}, layout));
        // The two orders differ only in number and in Permit Req. Row 1, SO1, can go on a trip at
        // once; row 2, SO2, needs a permit and has none.
        db.on(QStringLiteral("so_pending_delivery_get"),
              Response::rows(kPending, {{"N", "DEMO", "SO1", "CUST01", "Kedai", "", "NORTH", "N", "", "", "", ""},
                                        {"N", "DEMO", "SO2", "CUST01", "Kedai", "", "NORTH", "Y", "", "", "", ""}}));
        db.on(QStringLiteral("get_next_seq"), Response::rows({"next_seq"}, {{"TR00000001"}}));
        // Carrier, vehicle and route return in the expected update_load_summary text as DHL,
        // TRUCK1 and NORTH, while the empty container and driver turn into NULL there.
        db.on(QStringLiteral("get_sales_order"),
              Response::row({"sqlstatus", "sqlmsg", "Carrier", "Container", "Vehicle", "Driver", "ship_mode", "Route",
                             "VESSEL"},
                            {0, "", "DHL", "", "TRUCK1", "", "", "NORTH", "MV ONE"}));
        // Status 0 with a count of 0 lets an order on without a question; the test of refused
        // orders replaces this answer.
        db.on(QStringLiteral("work_in_progress_check"), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "nCount"},
                                                                      {0, "", "", 0}));
        db.on(QStringLiteral("despatch_serial_check"), Response::status(0));
        // The message is part of the answer: the server tests expect Y for an order that is on the
        // trip and N for one that is not.
        db.on(QStringLiteral("update_load_summary"), Response::status(0, "Y"));
        // These figures reach the screen as they stand, so the order box shows 1 and the item
        // label 2 however many pallet rows a test supplies.
        db.on(QStringLiteral("load_summary_summary_get"),
              Response::row({"order_count", "item_count", "Qty", "est_vol", "est_weight"}, {1, 2, 18, 0.5, 40}));
    }

    frmDeliveryOrder* openWithClient()
    {
        // The screen opens without a client, so the text is set first and the box's lost-focus
        // handler then run directly. A list request sent before the client is set would not name
        // DEMO.
        auto* screen = open<frmDeliveryOrder>();
        c<ComboBox>(screen, "cboClient")->setText(QStringLiteral("DEMO"));
        screen->cboClient_LostFocus();
        return screen;
    }
    // Clicks and double-clicks the order list's row `row`.
    void pick(frmDeliveryOrder* screen, int row)
    {
        auto* grid = c<FlexGrid>(screen, "grdSO");
        // The handlers take no row argument and work on the grid's current row, so the row has to
        // be set before either is called.
        grid->setRow(row);
        // A real double click begins with a click, and the tests depend on that order: the click
        // settles the trip and keeps a typed permit, and the double click then puts the order on.
        screen->grdSO_Click();
        screen->grdSO_DblClick();
    }
    // The trip's one picked line of SO1, then the order clicked onto the trip.
    void oneLineOnTheTrip(frmDeliveryOrder* screen)
    {
        // Programmed before the pick, because putting the order on the trip is what requests the
        // pallet list.
        db.on(QStringLiteral("despatch_sodetail_get"),
              Response::rows({"Sel", "SO", "Item", "Line", "Pallet", "Customer", "D", "Q", "U", "L", "Lot", "Load", "W"},
                             {{"Y", "SO1", "I1", "1", "P1", "CUST01", "", "5", "EA", "", "", "TR00000001", "WH01"}}));
        pick(screen, 1);
    }
    // Returns the recorded call texts of one procedure in the order sent, counted from the last
    // clearCalls. A text that starts with exec is still found under the procedure's name.
    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }
    // Whether a message box showed `text` (Show_Message adds its detail to the prompt).
    bool shown(const char* text) const
    {
        // Nothing in these tests empties the message list, so a negative check covers everything
        // shown since the test began.
        for (const auto& m : ui().messages())
            if (m.prompt.contains(QString::fromLatin1(text)))
                return true;
        return false;
    }
    QStringList prompts() const
    {
        QStringList texts;
        for (const auto& m : ui().messages())
            texts << m.prompt;
        return texts;
    }
};

TEST_F(DespatchScreenTest, TheListAndTheSelectionSendTheirCalls)
{
    frmDeliveryOrder* screen = openWithClient();
    // The texts are compared exactly, spacing included: a quoted argument follows two spaces and
    // NULL only one. If nothing was sent, value(0) gives an empty text, so the check fails without
    // an index error.
    EXPECT_EQ(sent("so_pending_delivery_get").value(0),
              "so_pending_delivery_get  N'WH01',  N'DEMO',  N'ALL ORDERS', NULL");
    db.clearCalls();
    pick(screen, 1);
    EXPECT_EQ(screen->loadRef(), "TR00000001") << "the first click draws the trip";
    // The click and the double click both ran, yet only one reference may be drawn for the trip.
    EXPECT_EQ(sent("get_next_seq").size(), 1);
    EXPECT_EQ(sent("update_load_summary"),
              QStringList{"update_load_summary  N'DEMO',  N'TR00000001',  N'SO1', NULL,  N'ADMIN',  N'DHL', NULL, "
                          " N'TRUCK1',  N'NORTH', NULL"});
    EXPECT_EQ(c<FlexGrid>(screen, "grdSO")->TextMatrix(1, 0), "Y");
    EXPECT_EQ(c<TextBox>(screen, "txtNumSO")->Text(), "1");
    EXPECT_EQ(sent("despatch_sodetail_get"),
              QStringList{"exec despatch_sodetail_get  N'DEMO',  N'TR00000001', 'N' "});
}

TEST_F(DespatchScreenTest, AnOrderNeedingAPermitOrStillInProgressStaysOff)
{
    frmDeliveryOrder* screen = openWithClient();
    // Row 2 is SO2, whose permit is required but empty, so the order must be stopped before
    // anything is written to the trip.
    pick(screen, 2);
    EXPECT_TRUE(shown("Customs Permit Required.")) << prompts().join('|').toStdString();
    EXPECT_TRUE(sent("update_load_summary").isEmpty());

    // An error status refuses the order even without a count.
    db.on(QStringLiteral("work_in_progress_check"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "nCount"}, {200, "Order locked.", "", 0}));
    pick(screen, 1);
    EXPECT_TRUE(shown("Order locked."));
    EXPECT_TRUE(sent("update_load_summary").isEmpty());
    EXPECT_NE(c<FlexGrid>(screen, "grdSO")->TextMatrix(1, 0), "Y");

    // A warning asks; Yes adds the order whatever its count.
    db.on(QStringLiteral("work_in_progress_check"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "nCount"}, {150, "Picks open.", "", 3}));
    // The answer has to be queued first, since the question comes up while the pick is running.
    ui().queueAnswer(platform::vbYes);
    pick(screen, 1);
    EXPECT_TRUE(shown("Picks open. Continue?"));
    // The recorded calls were not cleared in this test, so a size of 1 also shows that the two
    // refused picks wrote nothing.
    EXPECT_EQ(sent("update_load_summary").size(), 1);
}

// The permit typed into the trip's Customs Permit # box for the chosen order is kept by the
// click that begins the double click and lets the order on; the trip's delivery orders
// then carry it.
TEST_F(DespatchScreenTest, APermitTypedForTheChosenOrderLetsItOnTheTrip)
{
    frmDeliveryOrder* screen = openWithClient();
    auto* grid = c<FlexGrid>(screen, "grdSO");
    grid->setRow(2);
    screen->grdSO_Click();
    // The text is typed after the row is chosen. The next click on the same row must store it in
    // the row; reloading the row's empty permit instead would wipe it and the order would be
    // refused.
    c<TextBox>(screen, "txtCustomPermit")->setText(QStringLiteral("K1-2026-0042"));
    pick(screen, 2);
    EXPECT_FALSE(shown("Customs Permit Required.")) << prompts().join('|').toStdString();
    EXPECT_EQ(c<TextBox>(screen, "txtCustomPermit")->Text(), "K1-2026-0042");
    EXPECT_EQ(grid->TextMatrix(2, 0), "Y");
    EXPECT_EQ(grid->TextMatrix(2, 8), "K1-2026-0042");
    EXPECT_EQ(sent("update_load_summary").size(), 1);

    // Another order chosen shows its own (empty) permit.
    grid->setRow(1);
    // SO1 has no permit of its own, so the box must go blank; otherwise SO2's number could be
    // carried over to it.
    screen->grdSO_Click();
    EXPECT_EQ(c<TextBox>(screen, "txtCustomPermit")->Text(), "");
}

// A permit typed before the order is chosen counts as well: the double click's own click
// keeps it, and the order goes on the trip carrying it.
TEST_F(DespatchScreenTest, APermitTypedBeforeTheOrderIsChosenLetsItOnTheTrip)
{
    frmDeliveryOrder* screen = openWithClient();
    auto* grid = c<FlexGrid>(screen, "grdSO");
    c<TextBox>(screen, "txtCustomPermit")->setText(QStringLiteral("K1-2026-0043"));
    pick(screen, 2);
    EXPECT_FALSE(shown("Customs Permit Required.")) << prompts().join('|').toStdString();
    EXPECT_EQ(grid->TextMatrix(2, 0), "Y");
    EXPECT_EQ(grid->TextMatrix(2, 8), "K1-2026-0043");
    EXPECT_EQ(sent("update_load_summary").size(), 1);
}

// An order whose goods are loading on a truck already travels under that load: its click
// takes the load's reference as the trip and draws no second one.
TEST_F(DespatchScreenTest, AnOrderLoadingOnATruckKeepsItsLoadAsTheTrip)
{
    // Replaced before the screen opens, because choosing the client loads the list. Only the last
    // column, Load Ref, is now filled.
    db.on(QStringLiteral("so_pending_delivery_get"),
          Response::rows(kPending, {{"N", "DEMO", "SO1", "CUST01", "Kedai", "", "NORTH", "N", "", "", "", "TR00000007"}}));
    frmDeliveryOrder* screen = openWithClient();
    db.clearCalls();
    pick(screen, 1);
    EXPECT_EQ(screen->loadRef(), "TR00000007");
    // A fresh reference, TR00000001, stands ready in the fixture, so an empty list here proves
    // that the screen did not ask for it.
    EXPECT_TRUE(sent("get_next_seq").isEmpty());
    EXPECT_EQ(sent("update_load_summary"),
              QStringList{"update_load_summary  N'DEMO',  N'TR00000007',  N'SO1', NULL,  N'ADMIN',  N'DHL', NULL, "
                          " N'TRUCK1',  N'NORTH', NULL"});
}

TEST_F(DespatchScreenTest, ClearingWithoutATripSendsNoClear)
{
    frmDeliveryOrder* screen = openWithClient();
    db.clearCalls();
    screen->cmdClear();
    EXPECT_TRUE(sent("clear_incompleted_despatch").isEmpty());
    pick(screen, 1);
    // Clearing the record leaves only what the second cmdClear sends, now that the pick has given
    // the screen a trip.
    db.clearCalls();
    screen->cmdClear();
    EXPECT_EQ(sent("clear_incompleted_despatch"), QStringList{"clear_incompleted_despatch  N'TR00000001'"});
    EXPECT_TRUE(screen->loadRef().isEmpty());
}

TEST_F(DespatchScreenTest, CopiesBoxesFollowTheDeliveryOrderBox)
{
    frmDeliveryOrder* screen = open<frmDeliveryOrder>();
    auto* invoice = c<TextBox>(screen, "txtCopy", 5);
    EXPECT_TRUE(invoice->Locked()) << "locked while no delivery order is wanted";
    // Box 2 holds the delivery-order copies and box 5 the invoice copies. Raising box 2 above zero
    // unlocks box 5 but leaves its count at 0.
    screen->udnCopy_UpClick(2);
    EXPECT_FALSE(invoice->Locked());
    EXPECT_EQ(invoice->Text(), "0");
    screen->udnCopy_UpClick(5);
    EXPECT_EQ(invoice->Text(), "1");
    // With box 2 back at 0 the invoice box locks again and its 1 is reset, so no invoice stays
    // wanted without a delivery order.
    screen->udnCopy_DownClick(2);
    EXPECT_TRUE(invoice->Locked());
    EXPECT_EQ(invoice->Text(), "0");
    // Box 2 is at 0 already, so this click tests the lower limit.
    screen->udnCopy_DownClick(2);
    EXPECT_EQ(c<TextBox>(screen, "txtCopy", 2)->Text(), "0");
    // Twelve clicks are more than the range allows; the count stops at 9.
    for (int i = 0; i < 12; ++i)
        screen->udnCopy_UpClick(0);
    EXPECT_EQ(c<TextBox>(screen, "txtCopy", 0)->Text(), "9");
}

TEST_F(DespatchScreenTest, TheRunSendsPalletsGeneratesAndInvoices)
{
    frmDeliveryOrder* screen = openWithClient();
    // One pallet is selected and one is not, and both must be sent. The call takes its order,
    // customer, line and warehouse from positions 1, 5, 3 and 12 of the row.
    db.on(QStringLiteral("despatch_sodetail_get"),
          Response::rows({"Sel", "SO", "Item", "Line", "Pallet", "Customer", "D", "Q", "U", "L", "Lot", "Load", "W"},
                         {{"Y", "SO1", "I1", "1", "P1", "CUST01", "", "5", "EA", "", "", "TR00000001", "WH01"},
                          {"N", "SO1", "I2", "2", "P2", "CUST01", "", "1", "EA", "", "", "TR00000001", "WH01"}}));
    pick(screen, 1);
    db.on(QStringLiteral("upd_despatch_delivery"), Response::status(0));
    db.on(QStringLiteral("generate_do"), Response::status(0, "2 delivery orders generated."));
    db.on(QStringLiteral("delivery_load_summary_get"),
          Response::rows({"Client", "Customer", "delivery", "sales_order", "invoice_no"},
                         {{"DEMO", "CUST01", "DO1", "SO1", ""}}));
    // The refusal must not pass silently: the run is expected to end with a message naming DO1,
    // the delivery order whose invoice failed.
    db.on(QStringLiteral("generate_invoice"), Response::row({"sqlstatus", "sqlmsg", "invoice_no"}, {-1, "No.", ""}));
    c<TextBox>(screen, "txtCopy", 2)->setText(QStringLiteral("1"));
    c<TextBox>(screen, "txtCopy", 5)->setText(QStringLiteral("1"));
    db.clearCalls();
    screen->cmdPrint();

    // The second argument is Y for both pallets. What marks the unselected one is that its load
    // reference and the six values after it are NULL, so it is sent without the trip.
    EXPECT_EQ(sent("upd_despatch_delivery"),
              (QStringList{"upd_despatch_delivery  N'ADMIN',  N'Y',  N'SO1',  N'CUST01',  N'1',  N'WH01',  N'P10', "
                           " N'TR00000001', NULL,  N'TRUCK1',  N'NORTH',  N'DHL', NULL, NULL",
                           "upd_despatch_delivery  N'ADMIN',  N'Y',  N'SO1',  N'CUST01',  N'2',  N'WH01',  N'P20', "
                           "NULL, NULL, NULL, NULL, NULL, NULL, NULL"}));
    // An ASSERT, because the next check indexes the first text. Only the start of that text is
    // compared, so the later arguments stay open.
    ASSERT_EQ(sent("generate_do").size(), 1);
    EXPECT_TRUE(sent("generate_do")[0].startsWith("generate_do  N'TR00000001', NULL,  N'ADMIN',  {d'2026-03-02'},  N'Y', NULL"))
        << sent("generate_do")[0].toStdString();
    EXPECT_EQ(sent("generate_invoice"), QStringList{"generate_invoice  N'DEMO',  N'SO1',  N'DO1', NULL,  N'ADMIN'"});
    EXPECT_TRUE(shown("Failed: \n\n DO1")) << prompts().join('|').toStdString();
}

TEST_F(DespatchScreenTest, TheScreenClearedAfterTheRunShowsNoTripsCounts)
{
    frmDeliveryOrder* screen = openWithClient();
    oneLineOnTheTrip(screen);
    auto* orders = c<TextBox>(screen, "txtNumSO");
    auto* items = c<Label>(screen, "lblItemCount");
    auto* units = c<Label>(screen, "lblItemQty");
    // The counts must be filled before the run, or finding them blank afterwards would prove
    // nothing about the clearing.
    ASSERT_EQ(orders->Text(), "1");
    ASSERT_EQ(items->Caption(), "2");
    ASSERT_FALSE(units->Caption().isEmpty());
    db.on(QStringLiteral("upd_despatch_delivery"), Response::status(0));
    db.on(QStringLiteral("generate_do"), Response::status(0, "1 delivery order generated."));
    db.on(QStringLiteral("delivery_load_summary_get"),
          Response::rows({"Client", "Customer", "delivery", "sales_order", "invoice_no"},
                         {{"DEMO", "CUST01", "DO1", "SO1", ""}}));
    // Only the delivery order is wanted, so this run needs no generate_invoice answer.
    c<TextBox>(screen, "txtCopy", 2)->setText(QStringLiteral("1"));
    screen->cmdPrint();
    // Makes sure the run went as far as generating; a run stopped earlier would fail the checks
    // below for another reason.
    ASSERT_EQ(sent("generate_do").size(), 1) << prompts().join('|').toStdString();
    EXPECT_TRUE(screen->loadRef().isEmpty()) << "the run ends with the screen cleared";
    EXPECT_EQ(orders->Text(), "");
    EXPECT_EQ(items->Caption(), "");
    EXPECT_EQ(units->Caption(), "");
}

TEST_F(DespatchScreenTest, ARefusedPalletStopsTheDeliveryOrders)
{
    frmDeliveryOrder* screen = openWithClient();
    oneLineOnTheTrip(screen);
    // The refusal comes from the first procedure of the run, so the success message and the
    // generation after it must both be missing.
    db.on(QStringLiteral("upd_despatch_delivery"), Response::status(-1, "Pallet P10 is not picked."));
    c<TextBox>(screen, "txtCopy", 2)->setText(QStringLiteral("1"));
    db.clearCalls();
    screen->cmdPrint();
    EXPECT_TRUE(shown("Pallet P10 is not picked."));
    EXPECT_FALSE(shown("Pallets updated."));
    EXPECT_TRUE(sent("generate_do").isEmpty());
}

TEST_F(DespatchScreenTest, NothingWantedOrNoTripSaysSo)
{
    frmDeliveryOrder* screen = openWithClient();
    screen->cmdPrint();
    // The text is matched exactly as the screen spells it.
    EXPECT_TRUE(shown("Please specify Laod Reference.")) << prompts().join('|').toStdString();
    // The pick gives the screen a trip but no copies are asked for, so the next print gets past
    // the reference check and stops at the missing report.
    pick(screen, 1);
    screen->cmdPrint();
    EXPECT_TRUE(shown("No Report specified."));
    EXPECT_EQ(screen->loadRef(), "TR00000001") << "nothing ran: the trip stays";
}

} // namespace
