// The inter-warehouse transfer screen against the recording database: the call texts of
// the header, the lines, the removal, the source stock, the release and the pick; the
// checks of Save and of the line save in order; when Process may run; Clear by page;
// the stock query's fill; and the mends (a refused save keeps what the user sees, dates
// are checked, fields the item does not track send nothing, Process does not run twice).

#include "controls/CommandButton.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "framework/ListSearch.h"
#include "stock/frmInterWhseTransfer.h"
#include "tests/stock/StockFixture.h"

namespace {

using namespace stocktest;

// Each test starts with the screen loaded, shown and no order got. The answers scripted here are
// shared by the tests, and a test that needs another answer adds a later script on top.
class InterWhseTransfer : public StockScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture sets up first, so that scripts added below win over any of its own that
        // match the same call.
        StockScreenTest::SetUp();
        g_oLogin->setAccessLvl(50);
        db.on(QStringLiteral("get_facility_type"), Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
        // The recorder answers with the latest script a call matches.
        db.on(QStringLiteral("get_whse_station2"), Response::empty());
        // These two must come after the empty answer above, or it would hide them. Any other pair
        // of warehouse and station type gets no station, so DESP1 proves a query for WH01 with
        // DESPATCH and IN02 one for WH02 with CHECK-IN.
        db.on(QStringLiteral("get_whse_station2  N'WH01',  N'DESPATCH'"), Response::rows({"station"}, {{"DESP1"}}));
        db.on(QStringLiteral("get_whse_station2  N'WH02',  N'CHECK-IN'"), Response::rows({"station"}, {{"IN02"}}));
        db.on(QStringLiteral("get_warehouse"),
              Response::row({"Description", "address", "Building", "post_code", "Country"},
                            {"Main Warehouse", "1 Harbour Road", "Block A", "40000", "MY"}));
        db.on(QStringLiteral("parameter_get"), Response::rows({"Param_Code"}, {{"01"}, {"A"}, {"B"}}));
        db.on(QStringLiteral("client_parameter_tbl_get"), Response::row({"param_value"}, {"N"}));
        db.on(
            QStringLiteral("inter_whse_transfer_order_get"),
            Response::row({"Status", "create_date", "whse_source", "whse_dest", "despatch", "checkin_dest", "Remarks"},
                          {"DATA ENTRY", QDate(2026, 12, 15), "WH01", "WH02", "DESP1", "IN02", "overflow"}));
        // Two lines give three grid rows, as the heading counts as one. The script names no line
        // number, so a test can add a later one for a single line.
        db.on(QStringLiteral("iwt_detail_get  N'DEMO',  N'IW00000001'"),
              Response::rows({"Line_No", "item_no"}, {{"1", "ITEM001"}, {"2", "ITEM004"}}));
        // On hand and available differ on purpose: the tests expect 450 in the available field,
        // which a mix-up with 480 would break.
        db.on(QStringLiteral("item_whse_stock_get"), Response::row({"qoh", "qty_avail"}, {480, 450}));
        db.on(QStringLiteral("iwt_detail_update"), Response::status(0, "Line saved."));
        // The number answered differs from IW00000001, so a test can tell a number taken from the
        // answer from one that was already in the field.
        db.on(QStringLiteral("iwt_order_update"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"},
                            {0, "Transfer order IW00000007 created.", "", "IW00000007"}));
        // The scripts above must stand before the screen loads, since loading already fills the
        // source warehouse and its despatch station from them.
        w = new stock::frmInterWhseTransfer;
        w->Load();
        w->Show();
        w->activate();
        flushEvents();
    }
    void TearDown() override
    {
        // The pointer turns null when the screen is deleted, so a test that ends the screen itself
        // does not fail here.
        if (w)
            w->Unload();
        // The reverse of SetUp: the screen goes before the base fixture is taken down.
        StockScreenTest::TearDown();
    }
    // The demo order got, on the page `page`.
    void getOrder(const char* page = "HEADER")
    {
        // The order has to be got before the pages are switched, because DETAIL is refused while
        // the order field is empty.
        w->cboOrder->setText(QStringLiteral("IW00000001"));
        w->cmdGet();
        // Through the other page, so that the page's own handler runs.
        const QString other
            = QString::fromLatin1(page) == u"HEADER" ? QStringLiteral("DETAIL") : QStringLiteral("HEADER");
        w->tabPage->Tabs().Item(other)->setSelected(true);
        w->tabPage->Tabs().Item(QString::fromLatin1(page))->setSelected(true);
        // Pending events run before the records are emptied, so calls and prompts caused by the
        // page change do not leak into what a test checks.
        flushEvents();
        db.clearCalls();
        scriptedUi().clear();
    }
    QPointer<stock::frmInterWhseTransfer> w;
};

TEST_F(InterWhseTransfer, LoadGetAndTheHeaderSave)
{
    EXPECT_EQ(w->cboWhseSource->Text(), "WH01") << "the client's warehouse";
    EXPECT_EQ(w->cboDespatch->Text(), "DESP1");
    EXPECT_EQ(w->cboWhseDest->Text(), "");
    EXPECT_EQ(w->lblStatus->Caption(), "DATA ENTRY");
    // No order has been got yet, so there are no lines to release.
    EXPECT_FALSE(w->cmdProcess->isEnabled());

    getOrder();
    // The order is got a second time because getOrder has emptied the recorded calls, and this
    // test wants to see the call itself.
    w->cboOrder->setText(QStringLiteral("IW00000001"));
    w->cmdGet();
    // Just the first call is compared, as the header read is followed by further reads such as the
    // lines. Taking a slice gives an empty list, not a crash, if nothing was called.
    EXPECT_EQ(db.texts().mid(0, 1), QStringList{"inter_whse_transfer_order_get  N'DEMO',  N'IW00000001'"});
    EXPECT_EQ(w->cboWhseDest->Text(), "WH02");
    EXPECT_EQ(w->cboCheckIn->Text(), "IN02") << "stations after their warehouses";
    EXPECT_EQ(w->txtRemark->Text(), "overflow");
    EXPECT_EQ(w->Grid->Rows(), 3);

    // On the HEADER page Save sends the order header; on DETAIL the same command sends the line.
    w->cmdSave();
    EXPECT_EQ(db.lastText(), "iwt_order_update  N'DEMO',  N'IW00000001',  {d'2026-12-15'},  N'DATA ENTRY',  N'WH01', "
                             " N'DESP1',  N'WH02',  N'IN02',  N'overflow',  N'JOHN'");

    // A new order takes the number the save answers; a refusal without one keeps the field.
    w->cmdClear();
    // The destination alone needs choosing, since Clear on the header page puts the client's own
    // warehouse back as source.
    Find_In_List(QStringLiteral("WH02"), w->cboWhseDest);
    w->cmdSave();
    EXPECT_EQ(w->cboOrder->Text(), "IW00000007");
    EXPECT_EQ(w->cboOrder->ListCount(), 1);
    // The refusal carries a null order number. Were it copied to the screen as on success, the
    // number typed below would be lost.
    db.on(QStringLiteral("iwt_order_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"},
                        {-1, "Warehouse WH02 not found.", "", QVariant()}));
    w->cboOrder->setText(QStringLiteral("IW00000009"));
    scriptedUi().clear();
    w->cmdSave();
    EXPECT_EQ(prompts(), QStringList{"Warehouse WH02 not found."});
    EXPECT_EQ(w->cboOrder->Text(), "IW00000009");
}

TEST_F(InterWhseTransfer, SaveChecksRunInOrderOnBothPages)
{
    struct Case {
        const char* client;
        const char* source;
        const char* dest;
        const char* status;
        const char* item;
        const char* qty;
        const char* expiry;
        const char* message; // nullptr: the line is sent
    };
    // Each refused row breaks one check while the values for the later checks stay good, so the
    // message names the check that stopped it. The PICKING row also has no item and a zero
    // quantity, which proves that the status is checked before both. An item of one blank counts
    // as none, and an empty or non-numeric quantity is refused like zero.
    const Case cases[] = {
        {"", "WH01", "WH02", "DATA ENTRY", "ITEM001", "5", "", "Please specify client."},
        {"DEMO", "", "WH02", "DATA ENTRY", "ITEM001", "5", "", "Please select Source Warehouse."},
        {"DEMO", "WH01", "", "DATA ENTRY", "ITEM001", "5", "", "Please select Destination Warehouse."},
        {"DEMO", "WH02", "WH02", "DATA ENTRY", "ITEM001", "5", "",
         "Source and Destination warehouse cannot be the same."},
        {"DEMO", "WH01", "WH02", "PICKING", "", "0", "", "Order already processed. Amendment is not allowed."},
        {"DEMO", "WH01", "WH02", "DATA ENTRY", " ", "5", "", "Please specify item."},
        {"DEMO", "WH01", "WH02", "DATA ENTRY", "ITEM001", "0", "", "Zero and negative quantity is not allowed"},
        {"DEMO", "WH01", "WH02", "DATA ENTRY", "ITEM001", "-2", "", "Zero and negative quantity is not allowed"},
        {"DEMO", "WH01", "WH02", "DATA ENTRY", "ITEM001", "", "", "Zero and negative quantity is not allowed"},
        {"DEMO", "WH01", "WH02", "DATA ENTRY", "ITEM001", "abc", "", "Zero and negative quantity is not allowed"},
        {"DEMO", "WH01", "WH02", "DATA ENTRY", "ITEM001", "5", "31/02/2027", "Invalid Expiry Date: 31/02/2027"},
        {"DEMO", "WH01", "WH02", "DATA ENTRY", "ITEM001", "5", "30/06/2027", nullptr},
    };
    // The line save is under test, so the DETAIL page must be the current one.
    getOrder("DETAIL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "sent");
        w->cboClient->setText(QString::fromLatin1(c.client));
        // Both lists are reset first, so that a case with an empty warehouse does not keep the
        // choice of the case before.
        w->cboWhseSource->setListIndex(-1);
        w->cboWhseDest->setListIndex(-1);
        Find_In_List(QString::fromLatin1(c.source), w->cboWhseSource);
        Find_In_List(QString::fromLatin1(c.dest), w->cboWhseDest);
        // The check goes by the status shown on the label, so setting the caption is enough to
        // make the order look processed.
        w->lblStatus->setCaption(QString::fromLatin1(c.status));
        w->cboItem->setText(QString::fromLatin1(c.item));
        w->txtQty->setText(QString::fromLatin1(c.qty));
        w->txtExpiry->setText(QString::fromLatin1(c.expiry));
        // Filling the fields may cause calls and prompts of its own; they are dropped here so that
        // the counts below belong to Save.
        db.clearCalls();
        scriptedUi().clear();
        w->cmdSave();
        // The number of calls is checked as well as the message: a refused line must never reach
        // the database.
        EXPECT_EQ(db.count(QStringLiteral("iwt_detail_update")), c.message ? 0 : 1);
        EXPECT_EQ(headlines().value(0), c.message ? QString::fromLatin1(c.message) : QStringLiteral("Line saved."));
    }
    // The typed item was set up when the focus left it: its unit goes with the line.
    EXPECT_EQ(db.textsTo(QStringLiteral("iwt_detail_update")).value(0),
              "iwt_detail_update  N'DEMO',  N'IW00000001', NULL,  N'ITEM001',  N'CTN',  N'5',  N'01', NULL, NULL,  "
              "{d'2027-06-30'}, NULL, NULL, NULL, NULL, NULL, NULL,  N'JOHN'");
}

TEST_F(InterWhseTransfer, ProcessIsOfferedForLinesToReleaseOrPickOnTheHeaderPage)
{
    struct Case {
        bool lines;
        const char* status;
        const char* page;
        bool enabled;
    };
    // Released but not picked (a pick that found no stock), the order takes its pick again.
    for (const Case& c : {Case{true, "DATA ENTRY", "HEADER", true}, Case{false, "DATA ENTRY", "HEADER", false},
                          Case{true, "WAITING", "HEADER", true}, Case{true, "PICKING", "HEADER", false},
                          Case{true, "DATA ENTRY", "DETAIL", false}}) {
        // The start is on the opposite page, so that the selection below is a real change and runs
        // the handler that sets the button.
        getOrder(QString::fromLatin1(c.page) == u"HEADER" ? "DETAIL" : "HEADER");
        // One row is the heading alone, which means an order without lines.
        if (!c.lines)
            w->Grid->setRows(1);
        // Lines and status are set before the page changes, because the button is worked out from
        // them at that moment.
        w->lblStatus->setCaption(QString::fromLatin1(c.status));
        w->tabPage->Tabs().Item(QString::fromLatin1(c.page))->setSelected(true);
        flushEvents();
        EXPECT_EQ(w->cmdProcess->isEnabled(), c.enabled) << c.status << " " << c.page << " lines " << c.lines;
    }
}

TEST_F(InterWhseTransfer, ProcessReleasesThenPicksAndIsNotOfferedAgain)
{
    getOrder();
    ASSERT_TRUE(w->cmdProcess->isEnabled());
    // A positive status is a refusal too: with 1 answered, the pick must not be sent and the order
    // keeps its status.
    db.on(QStringLiteral("release_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "Status"}, {1, "Stock is short.", "DATA ENTRY"}));
    w->cmdProcess_Click();
    EXPECT_EQ(db.texts(), QStringList{"release_sales_order  N'DEMO',  N'DEMO',  N'IW00000001', 10,  N'JOHN'"});
    EXPECT_EQ(prompts(), QStringList{"Stock is short."});
    EXPECT_EQ(lastIcon(), int(platform::vbCritical));
    EXPECT_EQ(w->lblStatus->Caption(), "DATA ENTRY");

    db.on(QStringLiteral("release_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "Status"}, {0, "Released.", "WAITING"}));
    db.on(QStringLiteral("manual_pick_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "Status"}, {0, "Works order WO00000009: 2 pick tasks.", "PICKING"}));
    db.clearCalls();
    scriptedUi().clear();
    w->cmdProcess_Click();
    // The whole list is compared, so the release must come first, the pick second, and nothing
    // else between or after. The pick takes the despatch station from the header.
    EXPECT_EQ(db.texts(), (QStringList{"release_sales_order  N'DEMO',  N'DEMO',  N'IW00000001', 10,  N'JOHN'",
                                       "manual_pick_sales_order  N'DEMO',  N'DEMO',  N'IW00000001', null,  N'DESP1',  "
                                       "N'JOHN'"}));
    // When both steps succeed the user sees one message, that of the pick; "Released." is not
    // shown.
    EXPECT_EQ(prompts(), QStringList{"Works order WO00000009: 2 pick tasks."});
    EXPECT_EQ(w->lblStatus->Caption(), "PICKING");
    // The button goes off as soon as the status is PICKING, without a page change, so a second
    // click cannot pick the order twice.
    EXPECT_FALSE(w->cmdProcess->isEnabled());
}

TEST_F(InterWhseTransfer, LinesItemSetUpRemovalAndSourceStock)
{
    getOrder("DETAIL");
    db.on(QStringLiteral("iwt_detail_get  N'DEMO',  N'IW00000001',  N'2'"),
          Response::row({"item_no", "Description", "UOM", "Qty", "Lot_No", "Grade", "Status"},
                        {"ITEM004", "Sardines", "EA", 60, "SAR2603", "A", "WAITING"}));
    w->Grid->setRow(2);
    w->Grid_Click();
    EXPECT_EQ(w->txtLine->Text(), "2");
    EXPECT_EQ(w->cboItem->Text(), "ITEM004");
    EXPECT_EQ(w->txtLotNo->Text(), "SAR2603");
    EXPECT_EQ(w->cboGrade->Text(), "A");
    EXPECT_EQ(db.lastText(), "item_whse_stock_get  N'DEMO',  N'ITEM004',  N'WH01',  N'A', NULL,  N'SAR2603', NULL, "
                             "NULL, NULL, NULL, NULL, NULL, NULL")
        << "the grade last, so the figures follow the line";
    EXPECT_EQ(w->txtQtyAvail->Text(), "450");

    // An item that tracks no lot empties the lot typed before.
    db.on(QStringLiteral("get_product_config"), Response::row({"Lot_No", "expiry_dt"}, {"N", "Y"}));
    w->txtLotNo->setText(QStringLiteral("OLD"));
    // Called directly to read the item's settings again under the new script, which tracks expiry
    // but no lot.
    w->Setup_Item_Entry();
    EXPECT_FALSE(w->txtLotNo->isEnabled());
    EXPECT_EQ(w->txtLotNo->Text(), "");
    EXPECT_TRUE(w->txtExpiry->isEnabled());

    // The quantity warning blocks nothing.
    w->txtQty->setText(QStringLiteral("451"));
    scriptedUi().clear();
    w->txtQty_LostFocus();
    EXPECT_EQ(prompts(), QStringList{"Cannot transfer more than available in Source Warehouse"});
    EXPECT_EQ(w->txtQty->Text(), "451");

    db.on(QStringLiteral("iwt_detail_delete"), Response::status(0, "Line 2 removed."));
    db.clearCalls();
    w->cmdDelete();
    EXPECT_EQ(db.texts().value(0), "iwt_detail_delete  N'DEMO',  N'IW00000001',  N'2',  N'JOHN'");
    // A successful removal empties the line number, which is why the second removal below finds no
    // line and asks for one.
    EXPECT_EQ(w->txtLine->Text(), "");
    scriptedUi().clear();
    w->cmdDelete();
    EXPECT_EQ(prompts(), QStringList{"Please specify line to deleted"});

    // A refused line keeps its fields.
    db.on(QStringLiteral("iwt_detail_update"), Response::status(-1, "Grade Z is no grade code."));
    w->cboItem->setText(QStringLiteral("ITEM004"));
    w->txtQty->setText(QStringLiteral("5"));
    // The item and quantity must survive the refusal so that the user can correct the line and
    // save it again.
    w->cmdSave();
    EXPECT_EQ(w->cboItem->Text(), "ITEM004");
    EXPECT_EQ(w->txtQty->Text(), "5");
}

// An item code typed and left is set up as one chosen in the look-up: its description,
// unit and source stock follow it, so that the quantity check weighs the right stock.
TEST_F(InterWhseTransfer, ATypedItemLeftIsSetUpAsOneChosenInTheLookUp)
{
    getOrder("DETAIL");
    db.on(QStringLiteral("product_description_get"), Response::row({"Description"}, {"Canned Sardines 425g"}));
    // The two units differ so that the test shows which one is taken: the field must get EA from
    // item_uom, not CTN from item_packing.
    db.on(QStringLiteral("product_uom_whole_loose_get"), Response::row({"item_uom", "item_packing"}, {"EA", "CTN"}));
    db.on(QStringLiteral("get_product_config"), Response::row({"Lot_No", "expiry_dt"}, {"Y", "N"}));
    w->cboItem->setText(QStringLiteral("ITEM004"));
    // The signal is raised by hand, so the test does not depend on real keyboard focus.
    emit w->cboItem->LostFocus();
    EXPECT_EQ(w->cboItemDescription->Text(), "Canned Sardines 425g");
    EXPECT_EQ(w->txtUOM->Text(), "EA");
    EXPECT_TRUE(w->txtLotNo->isEnabled());
    // The call is looked for among all those made, by its first three arguments, so the order of
    // the reads and the remaining arguments are left open.
    EXPECT_TRUE(db.texts().join(u'|').contains(QStringLiteral("item_whse_stock_get  N'DEMO',  N'ITEM004',  N'WH01'")))
        << db.texts().join(u'|').toStdString();
    EXPECT_EQ(w->txtQtyAvail->Text(), "450");

    // Left again unchanged, nothing is read again.
    db.clearCalls();
    // The item is unchanged since its set-up, so leaving the field again must cost no database
    // call.
    emit w->cboItem->LostFocus();
    EXPECT_TRUE(db.texts().isEmpty()) << db.texts().join(u'|').toStdString();
}

TEST_F(InterWhseTransfer, ClearByPageAndTheStockQueryWithoutARow)
{
    getOrder("DETAIL");
    w->cboItem->setText(QStringLiteral("ITEM001"));
    w->txtQty->setText(QStringLiteral("7"));
    w->cmdClear();
    EXPECT_EQ(w->cboItem->Text(), "");
    EXPECT_EQ(w->cboOrder->Text(), "IW00000001") << "the details page clears the line only";
    EXPECT_EQ(w->Grid->Rows(), 3);

    // The stock pop-up closed without a row: grade "01", attributes emptied, the
    // quantity only under QTY_HELP_DEFAULT_IWT.
    for (bool help : {false, true}) {
        w->m_bQtyHelpDefault = help;
        // The fields are filled anew in each round, as the query of the round before has changed
        // them.
        w->cboItem->setText(QStringLiteral("ITEM001"));
        w->txtQty->setText(QStringLiteral("7"));
        w->txtLotNo->setText(QStringLiteral("LOT1"));
        w->cmdStockQuery_Click();
        EXPECT_EQ(w->cboGrade->Text(), "01");
        EXPECT_EQ(w->txtLotNo->Text(), "");
        // With the flag off the typed 7 stays; with it on the quantity is emptied.
        EXPECT_EQ(w->txtQty->Text(), help ? "" : "7");
    }
    w->cboItem->setText(QString());
    scriptedUi().clear();
    w->cmdStockQuery_Click();
    EXPECT_EQ(prompts(), QStringList{"Please specify Product."});

    // Clear goes by the current page, so the header has to be selected before the whole order can
    // be cleared.
    w->tabPage->Tabs().Item(QStringLiteral("HEADER"))->setSelected(true);
    flushEvents();
    w->cmdClear();
    EXPECT_EQ(w->cboOrder->Text(), "");
    EXPECT_EQ(w->cboWhseDest->Text(), "");
    // The source does not go blank like the destination but returns to the client's warehouse, as
    // after loading.
    EXPECT_EQ(w->cboWhseSource->Text(), "WH01");
    EXPECT_EQ(w->Grid->Rows(), 1);
    // The details page needs an order.
    scriptedUi().clear();
    w->tabPage->Tabs().Item(QStringLiteral("DETAIL"))->setSelected(true);
    flushEvents();
    EXPECT_EQ(prompts(), QStringList{"Please select or create order"});
    // The refused change must leave HEADER as the current page, not just show the prompt.
    EXPECT_EQ(w->m_sTab, "HEADER");
}

} // namespace
