// The despatch packing screen against the recording database: the order lists of each
// kind, loading a reference, the 37-value line save (new and existing reference), the
// checks before a line is sent, removing a packed line, the carton's lines, new pallets
// and closing.

#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "packing/frmPackDespatch.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::Response;
using namespace controls;

// Field names of the answer to shipment_packing_salesorder_get. The rows in lineChosen give their
// values in this same order, so a name added or moved here needs the same change there.
const QStringList kDespatchLineColumns{"line_no", "sales_order", "uom_no", "item_no", "UOM", "Qty", "Customer", "Warehouse"};
// Seventeen names, in the order in which the values land in grdCarton: name 4 (item_no), name 9
// (lot) and name 15 (Supplier) are read back below from the grid columns of the same numbers.
const QStringList kDespatchCartonColumns{"Line_No", "Order_No", "order_line", "Rec_Num", "item_no", "UOM",
                                 "Qty", "Grade", "batch", "lot", "Expiry", "Prod_Date",
                                 "Item_Size", "Item_Color", "Item_Class", "Supplier", "custom_lot"};

// One-row answer to a line save. Status 0 carries DATA ENTRY as the packing's status; any other
// value leaves Status blank, as a refusal does, and message goes into sqlmsg.
Response despatchSaveAnswer(int status, const char* shipment, const char* message = "")
{
    return Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "shipment_no", "Status"},
                         {status, message, "", shipment, status == 0 ? "DATA ENTRY" : ""});
}

// Opens a fresh despatch screen for each test, with the database replaced by db, which gives
// prepared answers and records each call as text. Tests prepare answers with db.on, drive the
// screen's handlers directly, then compare the recorded texts and the boxes.
class DespatchScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the lines below already use what it provides: db and
        // open.
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        // One layout row per carton column, seventeen in all. The same answer serves every request
        // for grid titles, whichever grid asks.
        QList<QVariantList> layout;
        for (int i = 0; i < 17; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 6, "L", 0});
        // Prepared before the screen is opened, so that a title request made during opening
        // already finds its layout.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, layout));
        screen = open<frmPackDespatch>();
        screen->cboClient->setText(QStringLiteral("DEMO"));
        // Drops the calls recorded while the screen opened; the tests compare whole lists of
        // calls, and those would be counted too.
        db.clearCalls();
    }

    // The texts sent to one procedure since the last db.clearCalls, in the form the expectations
    // spell out, with N'' strings and NULL for blanks.
    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }

    // Order SO1 of CUST01 chosen with two lines left to pack, pallet P1 and carton C1.
    void lineChosen()
    {
        db.on(QStringLiteral("shipment_packing_salesorder_get"),
              Response::rows(kDespatchLineColumns, {{1, "SO1", 1, "ITEM003", "EA", 12, "CUST01", "WH01"},
                                            {2, "SO1", 1, "ITEM004", "EA", 6, "CUST01", "WH01"}}));
        // The order number must stand in its box before the lines are loaded, because the load
        // takes no argument and works from the screen.
        screen->cboOrderNo->setText(QStringLiteral("SO1"));
        screen->Load_Despatch_Order_Lines();
        screen->cboPallet->setText(QStringLiteral("P1"));
        screen->cboCarton->setText(QStringLiteral("C1"));
        // Row 0 of the grid is its heading, so row 2 is the second line: ITEM004, 6 left to pack.
        // Setting the row only points at it; the click handler then copies the line into the entry
        // boxes.
        screen->grdOrderItem->setRow(2);
        screen->grdOrderItem_Click();
        // Leaves the record empty, so a test that follows sees just the calls of its own action.
        db.clearCalls();
    }

    frmPackDespatch* screen = nullptr;
};

TEST_F(DespatchScreenTest, OrderListOfEachKindAndTheCustomerTakenFromItsColumn)
{
    struct Case {
        const char* kind;
        const char* call;
        QVariantList row;
        const char* customer;
    };
    // CUST01 is typed, but each answered row names another customer: CUST09 in the second column
    // for SO, CUST08 in the fourth for DO. A box that still showed CUST01, or read the wrong
    // column, would fail the check.
    const Case cases[] = {
        {"SO",
         "EXEC frmPopupHelp_grid_get  N'SALESORDER',  N'DEMO', NULL,  N'CUST01', NULL, NULL,  N'PICKED'",
         {"SO00000201", "CUST09", "PICKED"}, "CUST09"},
        {"DO", "EXEC frmPopupHelp_grid_get  N'DELIVERY ORDER',  N'DEMO', NULL,  N'DO', NULL,  N'CUST01'",
         {"DO00000301", "SO00000201", "2026-03-02", "CUST08"}, "CUST08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The kind is locked while order lines are listed, so the tab is freed before the next
        // kind is chosen, whatever the round before left behind.
        screen->tabOrderType->setEnabled(true);
        selectTab(screen->tabOrderType, c.kind);
        screen->cboCustomer->setText(QStringLiteral("CUST01"));
        db.on(QStringLiteral("frmPopupHelp_grid_get"), Response::rows({"a", "b", "c", "d"}, {c.row}));
        // Cleared after the tab and customer are set, so that the one call expected below is the
        // one made by Load_Despatch_Orders.
        db.clearCalls();
        screen->Load_Despatch_Orders();
        EXPECT_EQ(sent("frmPopupHelp_grid_get"), QStringList{QString::fromLatin1(c.call)});
        ASSERT_EQ(screen->Grid->Rows(), 2);
        screen->Grid->setRow(1);
        screen->Grid_Click();
        EXPECT_EQ(screen->cboOrderNo->Text(), c.row.value(0).toString());
        EXPECT_EQ(screen->cboCustomer->Text(), QString::fromLatin1(c.customer));
        // Choosing an order reads its lines at once, and both kinds ask with the same
        // DELVRYPACKITEM option; just the order number differs.
        EXPECT_EQ(sent("shipment_packing_salesorder_get"),
                  QStringList{"shipment_packing_salesorder_get  N'DELVRYPACKITEM',  N'DEMO',  N'"
                              + c.row.value(0).toString() + "'"});
    }
    // A blank customer asks for nothing and empties the list.
    screen->cboCustomer->setText(QString());
    db.clearCalls();
    screen->Load_Despatch_Orders();
    EXPECT_TRUE(sent("frmPopupHelp_grid_get").isEmpty());
    // The row of the last round is gone and the heading row alone remains.
    EXPECT_EQ(screen->Grid->Rows(), 1);
}

TEST_F(DespatchScreenTest, LoadingAReferenceFillsTheHeaderSwitchesKindAndListsEachPackageOnce)
{
    const QStringList columns{"Carrier", "Container", "AWB", "hawb", "bill_of_lading", "VESSEL", "voyage_no",
                              "ship_mode", "Customer", "ship_date", "Status", "Remark", "source_document",
                              "Order_No", "pallet_no", "carton_no"};
    // The answer repeats the header on every row and varies by package, so the lambda takes just
    // the pallet and the carton.
    const auto row = [](const char* pallet, const char* carton) {
        return QVariantList{"DHL", "CONT-9", "AWB1", "H1", "BL1", "MV STAR", "V12", "SEA", "CUST01", "2026-02-27",
                            "DATA ENTRY", "Fragile", "DO", "DO00000301", pallet, carton};
    };
    // "P1 " with its trailing blank and "P1" must become one pallet entry, and the row with
    // neither pallet nor carton must add nothing. The four rows therefore give pallets P1, P2 and
    // cartons C1, C2, C3.
    db.on(QStringLiteral("shipment_packing_get"),
          Response::rows(columns, {row("P1 ", "C1"), row("P1", "C2"), row("P2", "C3"), row("", "")}));
    // Leftovers from earlier work: the loaded reference has to replace this order entry, which is
    // why ListCount is 1 below, and to empty the vehicle, for which the answer has no column.
    screen->cboOrderNo->AddItem(QStringLiteral("SO-OTHER"));
    screen->cboVehicle->setText(QStringLiteral("WXY 1"));
    screen->cboPacking->setText(QStringLiteral("SP9"));
    screen->Load_Packing_Reference();

    EXPECT_EQ(sent("shipment_packing_get"), QStringList{"shipment_packing_get  N'DEMO',  N'SP9'"});
    // The screen was not put on DO by hand; the kind comes from source_document in the answer.
    EXPECT_EQ(screen->orderKind(), "DO");
    EXPECT_EQ(screen->cboCarrier->Text(), "DHL");
    EXPECT_EQ(screen->txtVessel->Text(), "MV STAR");
    EXPECT_EQ(screen->txtRemark->Text(), "Fragile");
    EXPECT_EQ(screen->cboVehicle->Text(), "");
    // The two dates are separate: the answer's ship_date, 2026-02-27, goes to dtpDate, while
    // txtDespatchDate shows 2026-03-02, the same date the line save sends in the next test.
    EXPECT_EQ(screen->txtDespatchDate->Text(), "2026-03-02");
    EXPECT_EQ(screen->dtpDate->Value().toDate(), QDate(2026, 2, 27));
    EXPECT_EQ(screen->cboCustomer->Text(), "CUST01");
    ASSERT_EQ(screen->cboOrderNo->ListCount(), 1);
    EXPECT_EQ(screen->cboOrderNo->Text(), "DO00000301");
    QStringList pallets, cartons;
    for (int i = 0; i < screen->cboPallet->ListCount(); ++i)
        pallets << screen->cboPallet->List(i);
    for (int i = 0; i < screen->cboCarton->ListCount(); ++i)
        cartons << screen->cboCarton->List(i);
    EXPECT_EQ(pallets, (QStringList{"P1", "P2"}));
    EXPECT_EQ(cartons, (QStringList{"C1", "C2", "C3"}));
    // The order list follows the kind, and the first carton's package row and lines are read.
    EXPECT_EQ(sent("frmPopupHelp_grid_get"),
              QStringList{"EXEC frmPopupHelp_grid_get  N'DELIVERY ORDER',  N'DEMO', NULL,  N'DO', NULL,  N'CUST01'"});
    EXPECT_EQ(sent("shipment_packing_package_get"),
              QStringList{"shipment_packing_package_get  N'DEMO',  N'SP9',  N'BOX',  N'C1'"});
    EXPECT_EQ(sent("shipment_packing_detail_get"), QStringList{"shipment_packing_detail_get  N'DEMO',  N'SP9',  N'C1'"});
}

TEST_F(DespatchScreenTest, LineSaveSendsThirtySevenValuesAndTakesTheNewReference)
{
    lineChosen();
    EXPECT_FALSE(screen->tabOrderType->isEnabled()) << "the kind is locked while lines are listed";
    EXPECT_EQ(screen->txtItem->Text(), "ITEM004");
    EXPECT_EQ(screen->txtQty->Text(), "6");
    EXPECT_EQ(screen->cboWarehouse->Text(), "WH01");
    // Part of the line: 4 of the 6 left, so the value sent must come from the box and not from the
    // order line.
    screen->txtQty->setText(QStringLiteral("4"));
    screen->cboCarrier->setText(QStringLiteral("DHL"));
    screen->txtPltHeight->setText(QStringLiteral("120"));
    // The apostrophe must arrive doubled, as N'O''Neil', or it would end the SQL string early.
    screen->txtRemark->setText(QStringLiteral("O'Neil"));
    db.on(QStringLiteral("shipment_packing_update"), despatchSaveAnswer(0, "SP00000777", "Packed."));
    // Prepared before the save, because a successful save reads the carton's lines again by
    // itself; no separate load is called before grdCarton is checked.
    db.on(QStringLiteral("shipment_packing_detail_get"),
          Response::rows(kDespatchCartonColumns, {{1, "SO1", 2, 1, "ITEM004", "EA", 4, "A", "B1", "L1", "2027-01-31", "",
                                           "", "", "", "SUP1", ""}}));
    screen->cmdAdd_Click();
    // The values are positional, so one left out shifts all that follow. The second is the
    // reference, NULL while the packing is new; the eighth is the order line, 2; the 34th and 35th
    // are the unit number, 1, and the quantity, 4. Blank boxes go as NULL.
    const QString expected =
        "shipment_packing_update  N'DEMO', NULL,  N'CUST01', 0,  {d'2026-03-02'},  N'SO',  N'SO1', 2,  N'DHL', NULL, NULL,"
        " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'P1',  N'120', NULL, NULL, NULL,  N'C1',  N'1', NULL,"
        " NULL, NULL, NULL, NULL,  N'ITEM004', 1, 4,  N'O''Neil',  N'ADMIN'";
    EXPECT_EQ(sent("shipment_packing_update"), QStringList{expected});
    EXPECT_EQ(screen->cboPacking->Text(), "SP00000777");
    EXPECT_EQ(screen->lblStatus->Caption(), "DATA ENTRY");
    // The carton's line: seventeen values in order, joined by TAB.
    ASSERT_EQ(screen->grdCarton->Rows(), 2);
    // Columns 11 to 14 are blank in the answer, so finding SUP1 in column 15 shows that blank
    // values still take up their cells.
    EXPECT_EQ(screen->grdCarton->TextMatrix(1, 4), "ITEM004");
    EXPECT_EQ(screen->grdCarton->TextMatrix(1, 9), "L1");
    EXPECT_EQ(screen->grdCarton->TextMatrix(1, 15), "SUP1");

    // The next line goes under the reference the server answered.
    db.clearCalls();
    screen->grdOrderItem->setRow(1);
    screen->grdOrderItem_Click();
    // Saved through cmdSave this time, where the first line went through cmdAdd_Click; both lead
    // to the same procedure.
    screen->cmdSave();
    ASSERT_EQ(sent("shipment_packing_update").size(), 1);
    // Compared up to the fourth value only: what matters here is that the second is now SP00000777
    // instead of NULL.
    EXPECT_TRUE(sent("shipment_packing_update")[0].startsWith(
        "shipment_packing_update  N'DEMO',  N'SP00000777',  N'CUST01', 0,"));
}

TEST_F(DespatchScreenTest, ARefusedLineKeepsWhatWasTypedAndSaysWhy)
{
    lineChosen();
    // More than the 6 left. The screen sends it all the same, and the refusal shown comes from the
    // server's answer.
    screen->txtQty->setText(QStringLiteral("9"));
    db.on(QStringLiteral("shipment_packing_update"),
          despatchSaveAnswer(-1, "", "Quantity to pack cannot be greater than the balance to pack."));
    screen->Save_Despatch_Packing_Line();
    ASSERT_FALSE(ui().messages().isEmpty());
    EXPECT_EQ(ui().messages().last().prompt, "Quantity to pack cannot be greater than the balance to pack.");
    // The style is a set of bits that can also hold buttons, so the critical bit is masked out
    // before it is compared.
    EXPECT_EQ(ui().messages().last().style & platform::vbCritical, platform::vbCritical);
    EXPECT_EQ(screen->txtQty->Text(), "9");
    EXPECT_EQ(screen->txtItem->Text(), "ITEM004");
    // The refusal carries a blank shipment number, and the packing stays without a reference.
    EXPECT_EQ(screen->cboPacking->Text(), "");
}

TEST_F(DespatchScreenTest, NothingIsSentWithoutQuantityPalletCartonOrOrderLine)
{
    // Each case starts from a line that could be saved and spoils one thing, so the message can be
    // put down to that alone.
    struct Case {
        const char* name;
        std::function<void(frmPackDespatch*)> spoil;
        const char* message; // nullptr: no message
    };
    // A box holding just spaces counts as blank. A blank quantity is passed over silently, while
    // "abc" brings a message. The chosen order line is known by the tag on txtItem, not by its
    // text, so clearing the tag is enough to lose it. Messages are compared letter by letter with
    // the screen's wording.
    const Case cases[] = {
        {"blank quantity", [](frmPackDespatch* s) { s->txtQty->setText(QStringLiteral(" ")); }, nullptr},
        {"blank pallet", [](frmPackDespatch* s) { s->cboPallet->setText(QString()); },
         "Please assign pallet and cartin numbers."},
        {"blank carton", [](frmPackDespatch* s) { s->cboCarton->setText(QStringLiteral("  ")); },
         "Please assign pallet and cartin numbers."},
        {"no order line", [](frmPackDespatch* s) { controls::setTag(s->txtItem, QString()); },
         "Please select an order line to pack."},
        {"quantity not a number", [](frmPackDespatch* s) { s->txtQty->setText(QStringLiteral("abc")); },
         "Please specify a quantity above 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chosen anew each round, which refills the quantity, pallet, carton and tag that the
        // previous case spoiled.
        lineChosen();
        c.spoil(screen);
        // Messages pile up over the rounds, so the count is taken just before sending and the
        // growth is checked.
        const qsizetype shown = ui().messages().size();
        // The toolbar save and the Add button must both make the checks, so each is called through
        // its member pointer.
        for (auto send : {&frmPackDespatch::cmdAdd_Click, &frmPackDespatch::cmdSave})
            (screen->*send)();
        EXPECT_TRUE(sent("shipment_packing_update").isEmpty());
        if (c.message) {
            // One message from each of the two calls, hence two more than before.
            ASSERT_EQ(ui().messages().size(), shown + 2);
            EXPECT_EQ(ui().messages().last().prompt, QString::fromLatin1(c.message));
        } else {
            EXPECT_EQ(ui().messages().size(), shown);
        }
    }
}

TEST_F(DespatchScreenTest, RemoveSendsTheChosenPackedLineOnly)
{
    screen->cboPacking->setText(QStringLiteral("SP1"));
    screen->cboCarton->setText(QStringLiteral("C1"));
    screen->cmdRemove_Click();
    EXPECT_TRUE(sent("shipment_packing_detail_delete").isEmpty()) << "no packed line listed";

    // The packed line has Line_No 3 but sits in grid row 1, so the 3 in the delete call below can
    // come only from the line number and not from the row.
    db.on(QStringLiteral("shipment_packing_detail_get"),
          Response::rows(kDespatchCartonColumns, {{3, "SO1", 1, 1, "ITEM003", "EA", 5, "A", "", "", "", "", "", "", "", "", ""}}));
    screen->Load_Despatch_Carton_Lines();
    db.on(QStringLiteral("shipment_packing_detail_delete"), Response::status(0, "Line removed from carton C1."));
    // Cleared after the first load; the single shipment_packing_detail_get counted at the end is
    // then the reading that follows the removal.
    db.clearCalls();
    screen->grdCarton->setRow(1);
    screen->cmdRemove_Click();
    EXPECT_EQ(sent("shipment_packing_detail_delete"),
              QStringList{"shipment_packing_detail_delete  N'DEMO',  N'SP1',  N'C1', 3,  N'ADMIN'"});
    EXPECT_EQ(sent("shipment_packing_detail_get").size(), 1) << "the carton is read again";
}

TEST_F(DespatchScreenTest, NewPalletWithoutSuffixAndPackageRowsFillTheBoxes)
{
    // The server's number ends in a one-character suffix that the screen does not show:
    // P0000012340 becomes P000001234 in the box.
    db.on(QStringLiteral("get_next_pallet_no"), Response::row({"sqlstatus", "Pallet"}, {0, "P0000012340"}));
    screen->cmdNewPallet_Click();
    EXPECT_EQ(screen->cboPallet->Text(), "P000001234");

    // Numbers in the answer come out as plain text in the boxes, 250 as "250". The row also names
    // a pallet, P7, which replaces the new pallet number still standing in cboPallet.
    db.on(QStringLiteral("shipment_packing_package_get"),
          Response::row({"pallet_no", "box_height", "box_depth", "box_width", "box_weight", "num_pack", "ship_packing",
                         "plt_height", "plt_depth", "plt_width", "plt_weight"},
                        {"P7", 30, 40, 50, 2.5, 2, "CTN", 120, 100, 80, 250}));
    screen->cboPacking->setText(QStringLiteral("SP1"));
    screen->cboCarton->setText(QStringLiteral("C9"));
    // Leaving the carton box is what reads the package, so both the reference and the carton are
    // set before it.
    screen->cboCarton_LostFocus();
    EXPECT_EQ(screen->txtBoxHeight->Text(), "30");
    EXPECT_EQ(screen->txtNumPack->Text(), "2");
    EXPECT_EQ(screen->cboShipPack->Text(), "CTN");
    EXPECT_EQ(screen->cboPallet->Text(), "P7");
    EXPECT_EQ(screen->txtPltWeight->Text(), "250");
}

TEST_F(DespatchScreenTest, CloseAskedFirstAndARefusalShownAsAnError)
{
    screen->cboPacking->setText(QStringLiteral("SP1"));
    // The answer is queued before the click, because the question is asked and answered inside
    // cmdClose_Click.
    ui().queueAnswer(platform::vbNo);
    screen->cmdClose_Click();
    EXPECT_TRUE(sent("shipment_packing_close").isEmpty());

    // A refusal comes with a blank Status. The caption must keep DATA ENTRY and not take over the
    // blank.
    db.on(QStringLiteral("shipment_packing_close"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {-1, "Shipment Packing SP1 is closed.", "", ""}));
    ui().queueAnswer(platform::vbYes);
    screen->cmdClose_Click();
    EXPECT_EQ(sent("shipment_packing_close"), QStringList{"shipment_packing_close  N'DEMO',  N'SP1',  N'ADMIN'"});
    EXPECT_EQ(screen->lblStatus->Caption(), "DATA ENTRY");
    EXPECT_EQ(ui().messages().last().style & platform::vbCritical, platform::vbCritical);

    // Prepared again for the same procedure, this answer takes the place of the refusal, and the
    // caption now follows its Status.
    db.on(QStringLiteral("shipment_packing_close"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Closed.", "", "CLOSED"}));
    ui().queueAnswer(platform::vbYes);
    screen->cmdClose_Click();
    EXPECT_EQ(screen->lblStatus->Caption(), "CLOSED");
}

TEST_F(DespatchScreenTest, LookUpsSearchFromWhatWasTypedAndAskForTheKindsOrders)
{
    // With no choice scripted, a look-up ends as cancelled but its request is still recorded,
    // which is all this test needs. The record is cleared before each round so that exactly one
    // request is expected.
    auto& lookups = testsupport::scriptedLookups();
    struct CustomerCase {
        const char* typed;
        const char* search;
    };
    // Two characters are a search start; three or more ask for the whole list.
    for (const CustomerCase& c : {CustomerCase{"CU", "CU%"}, CustomerCase{"CUS", "%"}, CustomerCase{"CUST01", "%"}}) {
        screen->cboCustomer->setText(QString::fromLatin1(c.typed));
        lookups.clear();
        // Emitting the signal stands in for the user opening the drop-down.
        emit screen->cboCustomer->DropDown();
        ASSERT_EQ(lookups.requests().size(), 1) << c.typed;
        EXPECT_EQ(lookups.lastRequest().kind(), "CUSTOMER");
        EXPECT_EQ(lookups.lastRequest().value(2), QString::fromLatin1(c.search)) << c.typed;
        EXPECT_EQ(screen->cboCustomer->Text(), QString::fromLatin1(c.typed)) << "a cancelled look-up keeps the text";
    }
    // The client box searches from its text only when it was typed in since the last look-up.
    lookups.clear();
    emit screen->cboClient->DropDown();
    screen->cboClient->setText(QStringLiteral("DE"));
    emit screen->cboClient->DropDown();
    ASSERT_EQ(lookups.requests().size(), 2);
    // The box already holds DEMO at the first look-up, yet "%" is asked for; DE, set after it, is
    // sent as "DE%". The search is value 1 here and value 2 for the customer.
    EXPECT_EQ(lookups.requests().at(0).value(1), "%");
    EXPECT_EQ(lookups.requests().at(1).value(1), "DE%");

    // The order look-up passes the client and the customer along, so the client box is put back
    // from DE to DEMO first.
    screen->cboClient->setText(QStringLiteral("DEMO"));
    screen->cboCustomer->setText(QStringLiteral("CUST01"));
    screen->cboOrderNo->setText(QStringLiteral("SO0"));
    struct OrderCase {
        const char* kind;
        QStringList values;
    };
    // The kinds place their values differently: SO has the customer fourth and PICKED last, DO has
    // its own kind fourth and the customer sixth.
    const OrderCase orders[] = {
        {"SO", {"SALESORDER", "DEMO", "SO0%", "CUST01", "", "", "PICKED"}},
        {"DO", {"DELIVERY ORDER", "DEMO", "SO0%", "DO", "", "CUST01"}},
    };
    for (const OrderCase& c : orders) {
        screen->tabOrderType->setEnabled(true);
        selectTab(screen->tabOrderType, c.kind);
        lookups.clear();
        emit screen->cboOrderNo->DropDown();
        ASSERT_EQ(lookups.requests().size(), 1) << c.kind;
        // Cut to the length of the expected list, seven values for SO and six for DO, so further
        // options in the request are not compared. The local name hides the fixture's sent within
        // this loop.
        QStringList sent = lookups.lastRequest().searchOption.mid(0, c.values.size());
        // The typed order is sent as a search start.
        if (!sent.value(2).endsWith(u'%'))
            sent[2] += u'%';
        EXPECT_EQ(sent, c.values) << c.kind;
    }
}

} // namespace
