// The receipt screen's call texts, exactly as sent (blanks as NULL, dates as escapes, the
// pallet suffix where the stored id goes), and its tables of cases: the modes by Tag, the
// configuration switches, the receipt-type rules, the pallet count, the scan state, the
// check-in roads, the answers to the pallet-location question and the -200 resend.

#include "framework/ListSearch.h"
#include "tests/receiving/ReceiptFixture.h"

#include <QRegularExpression>

namespace {

using namespace receipttest;
using receiving::frmReceipt;

// ---- the header -------------------------------------------------------------------------

TEST_F(ReceiptScreenTest, HeaderReadAndSaveTexts)
{
    open();
    // Opening the screen sends calls of its own, so they are dropped here and the texts checked
    // below belong to the read and the save.
    db.clearCalls();
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    screen->cmdGet();
    EXPECT_EQ(sent("get_receipt_master"), "get_receipt_master  N'DEMO',  N'R0000001', NULL");
    EXPECT_EQ(screen->txtStatus->Text(), "DATA ENTRY");
    // The field shows the date in long form, while the save further down sends {d'2026-12-14'}.
    // The displayed text therefore must not be what goes into the call.
    EXPECT_EQ(screen->txtDate->Text(), "14 December 2026");
    EXPECT_FALSE(screen->bNewReceipt);
    // Client and receipt number together address the calls that follow, so the client is closed
    // once a receipt is loaded.
    EXPECT_FALSE(screen->cboClient->isEnabled());

    // A pallet type is needed for the save to send pallet_stock_movements_update as well. The
    // new-receipt test below leaves it blank and expects no movement.
    screen->cboPalletType->setText(QStringLiteral("STD"));
    screen->txtPalletQty->setText(QStringLiteral("4"));
    screen->cboOperator->setText(QStringLiteral("JOHN"));
    db.clearCalls();
    screen->cmdSave();
    // 35 arguments: blanks NULL, the date's Tag as a date escape, the status of the mode,
    // the user, "Y", the ASN flag, an empty 30th value and the location assignment.
    EXPECT_EQ(sent("update_receipt_master"),
              "update_receipt_master  N'DEMO',  N'R0000001', NULL,  N'JOHN',  N'WH01', NULL,  N'NORMAL', NULL, NULL, NULL, "
              " {d'2026-12-14'}, NULL,  N'SUP01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'first delivery', "
              " N'DATA ENTRY',  N'JOHN',  N'Y', NULL,  N'N', NULL,  N'SYSTEM', NULL, NULL, NULL, NULL");
    // The quantity typed as text goes out as the bare number 4, while the text arguments are
    // quoted as N'...'.
    EXPECT_EQ(sent("pallet_stock_movements_update"),
              "pallet_stock_movements_update  N'JOHN',  N'DEMO',  N'R0000001',  N'STD',  N'IN', 4");
    // The procedure name has 28 characters, so 29 takes it together with the blank that ends it.
    // The check proves that the access call was sent and leaves its arguments open.
    EXPECT_EQ(sent("authorise_user_access_entity").left(29), "authorise_user_access_entity ");
}

// Without a receipt number the save first asks, then sends NULL as the second argument. The number
// comes back in the answer, and the screen uses it to read the receipt again, so that it shows
// what was stored.
TEST_F(ReceiptScreenTest, NewReceiptAsksFirstAndReloadsWithTheServersNumber)
{
    open();
    // The answer has to be queued before cmdSave, because the question comes up while the save is
    // running and is answered from the queue.
    scriptedUi().queueAnswer(platform::vbNo);
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("update_receipt_master")), 0) << "No sends nothing";
    EXPECT_EQ(prompts().value(0), "Update NEW receipt?");

    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdSave();
    EXPECT_TRUE(sent("update_receipt_master").startsWith("update_receipt_master  N'DEMO', NULL, "));
    EXPECT_EQ(screen->cboReceiptNo->Text(), "R0000001");
    EXPECT_EQ(db.count(QStringLiteral("get_receipt_master")), 1) << "a new receipt is reloaded";
    EXPECT_TRUE(screen->cboReceiptType->Locked());
    EXPECT_EQ(db.count(QStringLiteral("pallet_stock_movements_update")), 0) << "no pallet type, no movement";
}

// A refusal with a message and an empty answer must end the same way: one critical message, the
// remarks and status as they were, and no pallet movement after the failed header.
TEST_F(ReceiptScreenTest, SaveRefusedOrUnansweredKeepsTheEntry)
{
    open();
    // The number is set without cmdGet, yet the first prompt expected below is the refusal. A
    // filled number is enough to skip the question asked for a new receipt.
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    // With a pallet type set, a successful save would send a movement, so the count of 0 at the
    // end of each case shows that the failed save held it back.
    screen->cboPalletType->setText(QStringLiteral("STD"));
    struct Case {
        Response answer;
        const char* message;
    };
    const Case cases[] = {
        {Response::row({"receipt_no", "Status", "sqlmsg", "sqlmsg2", "sqlstatus"},
                       {QVariant(), QVariant(), "Receipt R0000001 is closed.", "A closed receipt cannot be changed.", -1}),
         "Receipt R0000001 is closed.\r\r \u2022 A closed receipt cannot be changed."},
        {Response::empty(), "The receipt was not saved.\r\r \u2022 The server gave no answer. Please try again."},
    };
    for (const Case& c : cases) {
        // Queued answers are taken in the order of the calls, so the access check needs its own
        // status 0 first. Without it the refusal meant for the save would go to the access check.
        db.queue(Response::status(0)); // the client access check
        db.queue(c.answer);
        scriptedUi().clear();
        db.clearCalls();
        screen->txtRemarks->setText(QStringLiteral("kept"));
        screen->cmdSave();
        EXPECT_EQ(prompts().value(0), QString::fromUtf8(c.message));
        // The mask 0x70 keeps the icon bits of the message box style, so the buttons combined with
        // the icon do not matter to the comparison.
        EXPECT_EQ(scriptedUi().messages().value(0).style & 0x70, platform::vbCritical);
        EXPECT_EQ(screen->txtRemarks->Text(), "kept");
        EXPECT_EQ(screen->txtStatus->Text(), "DATA ENTRY");
        EXPECT_EQ(db.count(QStringLiteral("pallet_stock_movements_update")), 0);
    }
}

// The Tag decides which pages, command frame, status, ASN flag and caption the screen opens with,
// so each case opens the screen anew.
TEST_F(ReceiptScreenTest, ModesByTag)
{
    struct Case {
        QString tag;
        QStringList pages;
        const char* status;
        const char* flag;
        const char* caption;
    };
    // An empty Tag and one the screen does not know, such as g_fSomething, both give the same
    // result as the incoming mode. Only the ASN and costing tags change anything.
    const Case cases[] = {
        {receiving::kTagIncoming, {"HEADER", "DETAIL"}, "DATA ENTRY", "N", "Receipt Number"},
        {QString(), {"HEADER", "DETAIL"}, "DATA ENTRY", "N", "Receipt Number"},
        {QStringLiteral("g_fSomething"), {"HEADER", "DETAIL"}, "DATA ENTRY", "N", "Receipt Number"},
        {receiving::kTagASN, {"HEADER", "ASN"}, "ASN ENTRY", "Y", "Receipt ASN"},
        {receiving::kTagReceiptCosting, {"HEADER", "DETAIL", "COSTING"}, "DATA ENTRY", "N", "Receipt Number"},
    };
    for (const Case& c : cases) {
        open(c.tag);
        QStringList keys;
        // The tab collection counts from 1, so the loop runs up to and including Count().
        for (int i = 1; i <= screen->tabPage->Tabs().Count(); ++i)
            keys << screen->tabPage->Tabs().Item(i)->Key();
        EXPECT_EQ(keys, c.pages) << c.tag.toStdString();
        EXPECT_EQ(screen->txtStatus->Text(), c.status);
        EXPECT_EQ(screen->sASNFlag, c.flag);
        EXPECT_EQ(screen->lblReceipt->Caption(), c.caption);
        // The receipt commands belong to exactly HEADER and DETAIL. The ASN mode also has two
        // pages but a different second one, and the costing mode has DETAIL as its second page but
        // three in all, so both parts of the condition are needed. isVisibleTo judges visibility
        // relative to the screen, so the window itself need not be showing.
        EXPECT_EQ(screen->fraReceiptCommand->isVisibleTo(screen), c.pages.size() == 2 && c.pages[1] == u"DETAIL");
        EXPECT_EQ(screen->fraASNCommand->isVisibleTo(screen), c.tag == receiving::kTagASN);
        EXPECT_EQ(screen->fraCostingCommand->isVisibleTo(screen), c.tag == receiving::kTagReceiptCosting);
        // The screen is closed and its pending events are run before the next case opens with
        // another Tag.
        screen->Unload();
        flushEvents();
    }
}

TEST_F(ReceiptScreenTest, ConfigurationSwitchesAreExact)
{
    // The answer must be in place before open(), since the switches are checked straight after it.
    // The rows miss in different ways: a lower-case y, a code in the wrong letter case, and a Y
    // followed by a blank all leave their switch off.
    db.on(QStringLiteral("get_system_config"),
          Response::rows({"Cfg_Code", "cfg_value"}, {{"RcptCLEAR4ITEM", "Y"},
                                                     {"RCVDDATECHANGE", "y"},
                                                     {"locationpallet", "Y"},
                                                     {"prtCHECKLIST", "Y"},
                                                     {"prtGRN", "N"},
                                                     {"PRINTPREVIEW", "Y "}}));
    open();
    EXPECT_TRUE(screen->bRcptClear4Item);
    EXPECT_FALSE(screen->bRcvdDateChange) << "a lower-case y is off";
    EXPECT_FALSE(screen->bLocationPallet) << "the code's letter case counts";
    EXPECT_TRUE(screen->bPrtCheckList);
    EXPECT_FALSE(screen->bPrtGRN);
    EXPECT_FALSE(screen->bPrintPreview) << "only exactly Y";
    // texts() is a list, so contains() wants an entry equal to the whole text. The blank after the
    // name is part of it even though no argument follows.
    EXPECT_TRUE(db.texts().contains("get_system_config ")) << "the whole configuration, no argument";
}

// The type opens the zone for cross-dock only, and customer and sales order for returns and
// cross-dock. It also decides whether the location assignment stays free (NORMAL, RETURNS), is
// forced to SYSTEM (cross-dock) or is forced to MANUAL (MANUAL).
TEST_F(ReceiptScreenTest, ReceiptTypeRules)
{
    struct Case {
        const char* type;
        const char* locAssign;     // shown before
        bool zone, customer, salesOrder, locAssignOpen;
        const char* locAssignAfter;
        bool manualPutaway, lineCheckInShown;
    };
    // bManualPutaway and the line check-in button do not go together. XDOCK-D entered with MANUAL
    // ends on SYSTEM with bManualPutaway set but the button hidden, because the button follows the
    // location assignment after the rules have run.
    const Case cases[] = {
        {"NORMAL", "SYSTEM", false, false, false, true, "SYSTEM", false, false},
        {"NORMAL", "MANUAL", false, false, false, true, "MANUAL", true, true},
        {"RETURNS", "SYSTEM", false, true, true, true, "SYSTEM", false, false},
        {"XDOCK-D", "MANUAL", true, true, true, false, "SYSTEM", true, false},
        {"XDOCK-B", "SYSTEM", true, true, true, false, "SYSTEM", true, false},
        {"MANUAL", "SYSTEM", false, false, false, false, "MANUAL", true, true},
    };
    open();
    // One screen serves all cases, so each starts from what the previous one left. The last case,
    // MANUAL, has to close the zone, customer and sales order that XDOCK-B opened.
    for (const Case& c : cases) {
        // The location assignment is set before the type's handler runs, because the handler may
        // overwrite it. Set afterwards, it would hide the forced value the case looks for.
        Find_In_List(QString::fromLatin1(c.locAssign), screen->cboLocAssign);
        Find_In_List(QString::fromLatin1(c.type), screen->cboReceiptType);
        // The handler is called directly so that the rules run even when the type stays the same,
        // as in the second NORMAL case, where only the location assignment has changed.
        screen->cboReceiptType_Click();
        EXPECT_EQ(screen->cboZone->isEnabled(), c.zone) << c.type;
        EXPECT_EQ(screen->cboCustomer->isEnabled(), c.customer) << c.type;
        EXPECT_EQ(screen->cboSalesOrder->isEnabled(), c.salesOrder) << c.type;
        EXPECT_EQ(screen->cboLocAssign->isEnabled(), c.locAssignOpen) << c.type;
        EXPECT_EQ(screen->cboLocAssign->Text(), c.locAssignAfter) << c.type;
        EXPECT_EQ(screen->bManualPutaway, c.manualPutaway) << c.type;
        EXPECT_EQ(!screen->cmdLineCheckIn->isHidden(), c.lineCheckInShown) << c.type;
        EXPECT_TRUE(screen->cmdBreakBulk->isHidden()) << "BreakBulk is the support user's";
        // The operator follows the location assignment left by the rules and not bManualPutaway.
        // For XDOCK-D the flag is true, yet the operator is closed and empty.
        const bool manual = QLatin1String(c.locAssignAfter) == QLatin1String("MANUAL");
        EXPECT_EQ(screen->cboOperator->isEnabled(), manual) << c.type;
        EXPECT_EQ(screen->cboOperator->Text(), manual ? "JOHN" : "") << c.type << ": the operator of manual put-away";
    }
}

// A load cuts the type list down to a single entry. Unless cmdClear fills it again, the next new
// receipt could be given no other type, and the rules of the default type must be applied along
// with it.
TEST_F(ReceiptScreenTest, ClearingRefillsTheReceiptTypesALoadReplaced)
{
    open();
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    screen->cmdGet();
    EXPECT_EQ(screen->cboReceiptType->ListCount(), 1);
    screen->cmdClear();
    EXPECT_EQ(screen->cboReceiptType->ListCount(), 5);
    EXPECT_EQ(screen->cboReceiptType->Text(), "NORMAL") << "the default type again";
    EXPECT_FALSE(screen->cboZone->isEnabled()) << "with its rules";
}

// ---- the lines ---------------------------------------------------------------------------

TEST_F(ReceiptScreenTest, LineSaveTextByPalletAndByItem)
{
    openOnDetail();
    enterLine();
    // Attributes are kept as text under their names and get their form only in the call: the lot
    // goes 11th as quoted text, the expiry date 15th as a date escape, and the weight 27th as the
    // bare number 12.5.
    screen->LineAttributes[QStringLiteral("LOT_NO")] = QStringLiteral("LOT-9");
    screen->LineAttributes[QStringLiteral("EXPIRY_DATE")] = QStringLiteral("2027-05-31");
    screen->LineAttributes[QStringLiteral("WEIGHT")] = QStringLiteral("12.5");
    screen->txtUDF[0]->setText(QStringLiteral("first"));
    screen->txtLineRemark->setText(QStringLiteral("wrapped"));
    screen->Add_Receipt_Line();
    // 42 arguments, the stored pallet with its suffix.
    EXPECT_EQ(sent("update_receipt_detail_udf"),
              "update_receipt_detail_udf  N'DEMO',  N'R0000001', NULL, NULL,  N'P120',  N'A-01-03-1',  N'ITEM001',  N'EA', 40, "
              " N'A',  N'LOT-9', NULL, NULL, NULL,  {d'2027-05-31'}, NULL,  {d'2026-12-14'}, NULL, NULL, NULL, NULL, NULL, NULL, "
              "NULL, NULL, NULL, 12.5, NULL, NULL, NULL,  N'first', NULL, NULL, NULL, NULL,  N'WAITING',  N'JOHN', NULL, NULL, "
              " N'wrapped',  N'Y',  N'Y'");
    // The lookup takes the pallet with its suffix, P120 for the P12 on the screen.
    // receipt_scan_get and pallet_location_change_update take it without the suffix, so a change
    // to one call must not be carried over to the others.
    EXPECT_EQ(sent("get_exist_pallet_location"), "get_exist_pallet_location  N'WH01',  N'P120'");
    EXPECT_EQ(screen->txtQty2->Text(), "") << "a good save empties the quantity";
    // After a save by pallet a fourth argument narrows the grid reload. The save by item further
    // down leaves it out.
    EXPECT_EQ(sent("gridbox_receipt_detail_get"), "gridbox_receipt_detail_get  N'RCD2',  N'DEMO',  N'R0000001', 2");

    screen->tabInputMethod->setSelectedItem(screen->tabInputMethod->Tabs().Item(QStringLiteral("ITEM")));
    EXPECT_EQ(screen->nInputMethod, 2);
    enterLine(QStringLiteral("100"));
    // With the pallet blank, the save has to take one from the number series. P0000000500 in the
    // text below is therefore not a value entered here, and it goes out with its suffix already on
    // it.
    screen->cboPallet->setText(QString());
    db.clearCalls();
    screen->Add_Receipt_Line();
    EXPECT_TRUE(sent("receipt_item_udf").startsWith("receipt_item_udf  N'DEMO',  N'R0000001', NULL, NULL,  N'P0000000500', "))
        << sent("receipt_item_udf").toStdString();
    // The last argument is a plain 'PALLET' without the N prefix that the other text arguments
    // carry, and the comparison is exact.
    EXPECT_EQ(sent("get_packing_qty"), "get_packing_qty  N'DEMO',  N'ITEM001', 'PALLET'");
    EXPECT_EQ(sent("gridbox_receipt_detail_get"), "gridbox_receipt_detail_get  N'RCD2',  N'DEMO',  N'R0000001'")
        << "by item the whole grid is reloaded";
}

// The item's preferred locations offered on a line are those of the receipt's warehouse,
// not of the client's usual one: a receipt into WH02 is offered no WH01 location.
TEST_F(ReceiptScreenTest, AnItemsPreferredLocationIsOfTheReceiptsWarehouse)
{
    g_sClientWarehouse = QStringLiteral("WH01");
    openOnDetail();
    screen->cboWarehouse->setText(QStringLiteral("WH02"));
    screen->cboLocation->setText(QString());
    screen->cboItemNo->setText(QStringLiteral("ITEM001"));
    screen->Load_Item_Defaults();
    EXPECT_EQ(sent("product_prefer_location_get"), "product_prefer_location_get N'DEMO',  N'ITEM001',  N'WH02'");
}

TEST(ReceiptRoutines, PalletCountHalvesToEven)
{
    struct Case {
        double qty, perPallet;
        long pallets;
    };
    // Quantity and pallet size are each rounded half to even, then a remainder counts as one more
    // pallet. 10.5 at 5 becomes 10 at 5, which is 2; 11.5 becomes 12 at 5, which is 2 with 2 left
    // over, so 3. A size of 0.5 rounds to 0 and gives no count, as do 0 and negative sizes, so
    // nothing is divided by zero.
    const Case cases[] = {{250, 100, 3}, {200, 100, 2}, {100, 100, 1}, {10.5, 5, 2}, {11.5, 5, 3},
                          {50, 100, 1},  {0, 100, 0},   {99, 0.5, 0},  {99, 0, 0},   {99, -4, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(receiving::palletCount(c.qty, c.perPallet), c.pallets) << c.qty << " at " << c.perPallet;
    EXPECT_EQ(receiving::palletCount(1e300, 1), 0) << "beyond 32 bits: no count";
}

// The question stands between the entry and receipt_item_udf: No stops the save and Yes lets it go
// on. The quantity alone does not trigger it, since 2000 in EA is asked about and 2000 in CTN is
// not.
TEST_F(ReceiptScreenTest, PalletCountQuestionByItemOnly)
{
    openOnDetail();
    screen->tabInputMethod->setSelectedItem(screen->tabInputMethod->Tabs().Item(QStringLiteral("ITEM")));
    struct Case {
        const char* qty;
        const char* uom;
        int answer;
        bool asked, saved;
    };
    // An answer of 0 means that no question is expected, and the loop then queues nothing.
    const Case cases[] = {{"2000", "EA", platform::vbNo, true, false},
                          {"2000", "EA", platform::vbYes, true, true},
                          {"960", "EA", 0, false, true},
                          {"2000", "CTN", 0, false, true}};
    for (const Case& c : cases) {
        enterLine(QString::fromLatin1(c.qty));
        screen->cboUOM2->AddItem(QStringLiteral("CTN"));
        Find_In_List(QString::fromLatin1(c.uom), screen->cboUOM2);
        db.clearCalls();
        scriptedUi().clear();
        if (c.answer)
            scriptedUi().queueAnswer(c.answer);
        screen->Add_Receipt_Line();
        EXPECT_EQ(prompts().contains("Number of Pallet Receiving  = 3\r\rContinue?"), c.asked) << c.qty << c.uom;
        EXPECT_EQ(db.count(QStringLiteral("receipt_item_udf")), c.saved ? 1 : 0) << c.qty << c.uom;
    }
}

TEST_F(ReceiptScreenTest, ScanStateTable)
{
    openOnDetail();
    struct Case {
        const char* status;
        const char* qty;
        int scans;
        bool scan, qtyOpen, attribute;
    };
    // A closed line shuts everything. On a waiting line, a quantity of 0 or blank leaves
    // everything open, even with scans present. Once there is a quantity, the attributes close,
    // and scanning and typing exclude each other: with scans only scanning stays open, without
    // scans only the quantity field.
    const Case cases[] = {{"WAITING", "5", 2, true, false, false},
                          {"WAITING", "5", 0, false, true, false},
                          {"WAITING", "0", 2, true, true, true},
                          {"WAITING", "", 0, true, true, true},
                          {"CLOSED", "5", 0, false, false, false},
                          {"CLOSED", "0", 2, false, false, false}};
    for (const Case& c : cases) {
        QList<QVariantList> rows;
        for (int i = 0; i < c.scans; ++i)
            rows.append({QStringLiteral("P12"), i});
        db.on(QStringLiteral("receipt_scan_get"), Response::rows({"pallet_no", "scanned_at"}, rows));
        // The first case leaves the quantity closed, so it is opened by hand each time. A closed
        // field after the call is then the work of Set_Line_Scan_State and not a leftover.
        screen->txtQty2->setEnabled(true);
        screen->txtQty2->setText(QString::fromLatin1(c.qty));
        screen->sLineStatus = QString::fromLatin1(c.status);
        screen->Set_Line_Scan_State();
        EXPECT_EQ(screen->cmdScan->isEnabled(), c.scan) << c.status << ' ' << c.qty << ' ' << c.scans;
        EXPECT_EQ(screen->txtQty2->isEnabled(), c.qtyOpen) << c.status << ' ' << c.qty << ' ' << c.scans;
        EXPECT_EQ(screen->cmdAttribute->isEnabled(), c.attribute) << c.status << ' ' << c.qty << ' ' << c.scans;
    }
}

// The pallet entered, P12, is reported at B-01-01-1 while the line asks for A-01-03-1. The answer
// decides which of the two gives way, and with it the pallet and location that the line save
// carries.
TEST_F(ReceiptScreenTest, PalletLocationAnswers)
{
    openOnDetail();
    struct Case {
        int status;
        int answer;
        const char* location;    // where the line goes
        const char* pallet;      // the pallet it goes on (stored)
        bool moved;
    };
    // Yes moves the pallet and keeps the location entered. No leaves the pallet where it is and
    // puts the line on a new one from the series. Cancel keeps the pallet and takes over its
    // existing location. Status 100 does the same as Cancel without asking.
    const Case cases[] = {
        {0, platform::vbYes, "A-01-03-1", "P120", true},
        {0, platform::vbNo, "A-01-03-1", "P0000000500", false},
        {0, platform::vbCancel, "B-01-01-1", "P120", false},
        {100, 0, "B-01-01-1", "P120", false},
    };
    for (const Case& c : cases) {
        db.on(QStringLiteral("get_exist_pallet_location"),
              Response::row({"sqlstatus", "sqlmsg", "Location"}, {c.status, "Pallet is in stock.", "B-01-01-1"}));
        db.on(QStringLiteral("pallet_location_change_update"), Response::status(0, "Pallet reassigned."));
        enterLine();
        db.clearCalls();
        scriptedUi().clear();
        if (c.answer)
            scriptedUi().queueAnswer(c.answer);
        screen->Add_Receipt_Line();
        const QString line = sent("update_receipt_detail_udf");
        EXPECT_TRUE(line.contains(QStringLiteral(" N'%1',  N'%2',  N'ITEM001'").arg(c.pallet, c.location)))
            << c.answer << ' ' << line.toStdString();
        EXPECT_EQ(db.count(QStringLiteral("pallet_location_change_update")), c.moved ? 1 : 0);
        if (c.status == 0)
            EXPECT_EQ(prompts().value(0),
                      "Pallet has been assigned to putaway location B-01-01-1\r\rReassign putaway location to "
                      "A-01-03-1?\r\rYes - Assign to Location,  No - Assign New Pallet");
        // The move names the pallet as shown on the screen, P12, although the lookup before it and
        // the line after it carry P120.
        if (c.moved)
            EXPECT_EQ(sent("pallet_location_change_update"),
                      "pallet_location_change_update  N'DEMO',  N'R0000001',  N'WH01',  N'P12',  N'A-01-03-1'");
    }
}

// The move is sent before the line. If the line still went after a refused move, it would be
// booked at a location the server had just denied to its pallet.
TEST_F(ReceiptScreenTest, RefusedPalletMoveSavesNothing)
{
    openOnDetail();
    db.on(QStringLiteral("get_exist_pallet_location"),
          Response::row({"sqlstatus", "sqlmsg", "Location"}, {0, "", "B-01-01-1"}));
    db.on(QStringLiteral("pallet_location_change_update"), Response::status(-1, "Pallet P12 is in stock already."));
    enterLine();
    scriptedUi().queueAnswer(platform::vbYes);
    screen->Add_Receipt_Line();
    // The first message is the question about reassigning, so the refusal is looked for as the
    // last one.
    EXPECT_EQ(scriptedUi().messages().last().prompt, "Pallet P12 is in stock already.");
    EXPECT_EQ(scriptedUi().messages().last().style & 0x70, platform::vbCritical);
    EXPECT_EQ(db.count(QStringLiteral("update_receipt_detail_udf")), 0);
    EXPECT_EQ(screen->txtQty2->Text(), "40") << "the entry is kept";
}

// A status of -200 is a warning the user may overrule, unlike -1, which ends the save. Yes sends
// the line a second time with the last argument changed from Y to N; No sends nothing more and
// keeps the entry.
TEST_F(ReceiptScreenTest, WarningResendsWithCheckFlagN)
{
    openOnDetail();
    struct Case {
        int answer;
        int sends;
    };
    for (const Case c : {Case{platform::vbNo, 1}, Case{platform::vbYes, 2}}) {
        db.queue(Response::empty()); // no existing location of the pallet
        db.queue(Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Line_No"},
                               {-200, "Location A-01-03-1 already holds another pallet.", "Save it there?", QVariant()}));
        // Only the resend uses this third answer. After No it stays in the queue, so the script is
        // cleared at the end of the pass, before it can answer a call of the next case.
        db.queue(Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Line_No"}, {0, "", "", 3}));
        enterLine();
        db.clearCalls();
        scriptedUi().clear();
        scriptedUi().queueAnswer(c.answer);
        screen->Add_Receipt_Line();
        const QStringList sends = db.textsTo(QStringLiteral("update_receipt_detail_udf"));
        // ASSERT ends the test on a wrong count, because first() and last() below need a list that
        // is not empty.
        ASSERT_EQ(sends.size(), c.sends);
        EXPECT_EQ(prompts().value(0), "Location A-01-03-1 already holds another pallet.\r\rSave it there?");
        EXPECT_TRUE(sends.first().endsWith(" N'Y',  N'Y'"));
        if (c.sends == 2) {
            EXPECT_TRUE(sends.last().endsWith(" N'Y',  N'N'"));
            EXPECT_EQ(screen->txtQty2->Text(), "");
        } else {
            EXPECT_EQ(screen->txtQty2->Text(), "40") << "No keeps the entry";
        }
        db.clearScript();
        SetUp();
    }
}

TEST_F(ReceiptScreenTest, NoPalletNumberStopsTheSave)
{
    openOnDetail();
    // The stored pallet is the number plus its suffix 0. With no number from the series a blank
    // pallet would be stored as 0, so the save has to stop before the line is sent.
    db.on(QStringLiteral("get_next_pallet_no"), Response::status(-1, "No pallet number series is set up."));
    enterLine();
    screen->cboPallet->setText(QString());
    screen->Add_Receipt_Line();
    EXPECT_EQ(db.count(QStringLiteral("update_receipt_detail_udf")), 0) << "never the suffix alone";
    EXPECT_TRUE(prompts().last().startsWith("No pallet number could be given to the line."));
}

// Loading reverses what saving does to the pallet: PLT120 comes from the server and PLT12 goes
// into the field. If the suffix stayed, the next save would add a second one.
TEST_F(ReceiptScreenTest, SavedLineLoadsBackWithoutTheSuffix)
{
    openOnDetail();
    db.on(QStringLiteral("get_receipt_detail"),
          Response::row({"Line_No", "item_no", "pallet_no", "Input_UOM", "Input_Qty", "Grade", "Lot_No", "Status",
                         "Location", "client_po_no", "udf1", "line_remark"},
                        {7, "ITEM001", "PLT120", "EA", 5, "A", "LOT-9", "WAITING", "A-01-03-1", "PO9", "u1", "r"}));
    screen->Load_Receipt_Line(7);
    EXPECT_EQ(sent("get_receipt_detail"), "get_receipt_detail  N'DEMO',  N'R0000001', NULL, 7");
    EXPECT_EQ(screen->txtLineNo->Text(), "7");
    EXPECT_EQ(screen->cboPallet->Text(), "PLT12");
    EXPECT_EQ(screen->cboLocation->Text(), "A-01-03-1");
    EXPECT_EQ(screen->cboLinePO->List(0), "PO9");
    EXPECT_EQ(screen->LineAttributes.value("LOT_NO"), "LOT-9");
    EXPECT_EQ(screen->txtUDF[0]->Text(), "u1");
    // Loading a line also asks for its scans, with the pallet as shown and the line number, since
    // they help decide which fields are open.
    EXPECT_EQ(sent("receipt_scan_get"), "receipt_scan_get  N'DEMO',  N'R0000001',  N'PLT12', 7");
}

// ---- check-in ------------------------------------------------------------------------------

TEST(ReceiptRoutines, CheckInRoads)
{
    struct Case {
        const char* type;
        const char* locAssign;
        const char* road;
    };
    // The type XDOCK-D is decided first, whatever the location assignment says. After that MANUAL
    // assignment takes the manual road, and the rest falls to SYSTEM, including XDOCK-B and a
    // lower-case xdock-d, because the comparison is exact.
    const Case cases[] = {{"XDOCK-D", "MANUAL", "XDOCK"}, {"XDOCK-D", "SYSTEM", "XDOCK"}, {"NORMAL", "MANUAL", "MANUAL"},
                          {"MANUAL", "MANUAL", "MANUAL"},  {"NORMAL", "SYSTEM", "SYSTEM"}, {"XDOCK-B", "SYSTEM", "SYSTEM"},
                          {"xdock-d", "SYSTEM", "SYSTEM"}};
    for (const Case& c : cases)
        EXPECT_EQ(receiving::checkInRoad(QString::fromLatin1(c.type), QString::fromLatin1(c.locAssign)), c.road)
            << c.type << ' ' << c.locAssign;
}

TEST_F(ReceiptScreenTest, CheckInTextsOfEachRoad)
{
    struct Case {
        const char* type;
        const char* locAssign;
        const char* call;
        int answers;
    };
    const Case cases[] = {
        {"MANUAL", "MANUAL", "receipt_checkin_batch_5  N'JOHN',  N'Y',  N'DEMO',  N'R0000001',  N'JOHN'", 1},
        {"NORMAL", "SYSTEM", "exec receipt_checkin  N'DEMO',  N'R0000001',  N'JOHN'", 2},
    };
    for (const Case& c : cases) {
        // The header answer is set per case because the road is chosen from the type and location
        // assignment that cmdGet loads into the screen.
        db.on(QStringLiteral("get_receipt_master"), headerAnswer("DATA ENTRY", c.type, c.locAssign));
        db.on(QStringLiteral("receipt_line_check"), Response::row({"line_count"}, {2}));
        db.on(QStringLiteral("receipt_checkin_batch_5"), Response::status(0, "Receipt R0000001 checked in."));
        db.on(QStringLiteral("receipt_checkin"), Response::status(0, "Receipt R0000001 confirmed for putaway."));
        open();
        screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
        screen->cmdGet();
        screen->cboOperator->setText(QStringLiteral("JOHN"));
        db.clearCalls();
        scriptedUi().clear();
        // The loop includes its upper bound, so one Yes more than the field says is queued: 2 on
        // the manual road and 3 on the system road.
        for (int i = 0; i <= c.answers; ++i)
            scriptedUi().queueAnswer(platform::vbYes);
        screen->cmdCheckIn_Click();
        EXPECT_EQ(prompts().value(0), "Receipt detail entry completed?");
        EXPECT_TRUE(db.texts().contains(QString::fromLatin1(c.call))) << db.texts().join('\n').toStdString();
        EXPECT_LT(db.texts().indexOf(QRegularExpression("^update_receipt_master")),
                  db.texts().indexOf(QString::fromLatin1(c.call)))
            << "the header is saved first";
        screen->Unload();
        flushEvents();
    }
}

TEST_F(ReceiptScreenTest, CheckInStopsWithoutNumberOrOnARefusedHeader)
{
    open();
    // A new receipt's Check In stays off until it has a number.
    EXPECT_FALSE(screen->cmdCheckIn->isEnabled());

    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    screen->cmdGet();
    // Check-in saves the header first. A refused header must end it there, or the receipt would be
    // checked in with data the server had not accepted.
    db.on(QStringLiteral("update_receipt_master"),
          Response::row({"receipt_no", "Status", "sqlmsg", "sqlmsg2", "sqlstatus"},
                        {QVariant(), QVariant(), "Please specify the putaway operator.", "", -1}));
    db.clearCalls();
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdCheckIn_Click();
    // The call is counted under both spellings, because the system road sends the name behind
    // exec.
    EXPECT_EQ(db.count(QStringLiteral("receipt_checkin")), 0);
    EXPECT_EQ(db.count(QStringLiteral("exec receipt_checkin")), 0);
    EXPECT_EQ(prompts().last(), "Please specify the putaway operator.");

    // A cross-dock receipt without a customer asks nothing and sends nothing.
    db.on(QStringLiteral("get_receipt_master"), headerAnswer("DATA ENTRY", "XDOCK-D"));
    screen->cmdGet();
    db.clearCalls();
    scriptedUi().clear();
    screen->cboCustomer->setText(QString());
    screen->cmdCheckIn_Click();
    // The list holds this one prompt only, so the customer is checked before the question whether
    // the detail entry is complete, and before the header is saved.
    EXPECT_EQ(prompts(), QStringList{"Please specify customer"});
    EXPECT_EQ(db.count(QStringLiteral("update_receipt_master")), 0);
}

// A prefix of ORDER_NO, in either letter case tested, is a placeholder that gives way to the
// receipt number. Other text, such as RCPT, is used as it stands, and the number is not added to
// it.
TEST_F(ReceiptScreenTest, ConfirmationFileNameTakesTheReceiptNumber)
{
    open();
    struct Case {
        const char* prefix;
        const char* name;
    };
    for (const Case& c : {Case{"ORDER_NO", "R0000009"}, Case{"order_no", "R0000009"}, Case{"RCPT", "RCPT"}}) {
        // The answer's column carries the same name that the call passes as its second argument,
        // file_prefix_inship.
        db.on(QStringLiteral("generic_sp_get"), Response::row({"file_prefix_inship"}, {c.prefix}));
        EXPECT_EQ(screen->confirmationFileName("DEMO", "R0000009", true), c.name) << c.prefix;
    }
    EXPECT_EQ(sent("generic_sp_get"), "generic_sp_get  N'client_master',  N'file_prefix_inship',  N'client',  N'DEMO'");
}

TEST_F(ReceiptScreenTest, DeletesAndTheClosedReceiptsGate)
{
    open();
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    screen->cmdGet();
    db.clearCalls();
    scriptedUi().queueAnswer(platform::vbYes);
    db.on(QStringLiteral("delete_receipt"), Response::status(0, "Receipt R0000001 deleted."));
    screen->cmdDelete();
    EXPECT_EQ(sent("delete_receipt"), "delete_receipt  N'DEMO',  N'R0000001',  N'JOHN'");
    EXPECT_EQ(prompts().value(0), "Delete Current Receipt/ASN?");

    openOnDetail();
    screen->txtLineNo->setText(QStringLiteral("3"));
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(sent("delete_receipt_line"), "delete_receipt_line  N'DEMO',  N'R0000001', 3,  N'JOHN'");
}

} // namespace
