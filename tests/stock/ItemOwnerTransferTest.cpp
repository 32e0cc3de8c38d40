// The stock ownership transfer screen against the recording database: the header save
// (numbered, locked; a refusal keeps what the user sees), the order load and the page
// guard, Process's checks and its preview, Delete with its question, the product set-up
// by configuration, the product check's memory, and the line save's checks and call.

#include "controls/CommandButton.h"
#include "controls/PictureBox.h"
#include "controls/Tag.h"
#include "stock/frmItemOwnerTransfer.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/MdiMainWindow.h"
#include "tests/support/RecordingReportRunner.h"

#include <QTest>
#include <memory>

namespace {

using namespace stocktest;

// Drives the ownership transfer form by filling its controls and calling its handlers directly,
// with scripted answers in place of a server. SetUp registers the answers and opens the form;
// loaded() then brings in order OT00000001 and wipes the recorded calls and prompts, so that a
// test counts only what its own action caused. A test changes the server's behaviour by
// registering another answer under the same call text before it acts. A derived fixture runs the
// same set-up inside a main window for the test about layout and visibility.
const QString kOrder = QStringLiteral("get_owner_trf  N'DEMO',  N'OT00000001'");

// Builds the order as one joined result: each row repeats the six header values and adds one line.
// Line i has quantity 10 * i, so two lines give ITEM001 with 10 and ITEM004 with 20.
Response orderAnswer(const char* status, int lines)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= lines; ++i)
        rows.append({0, "ACME", status, QDate(2026, 12, 14), "WH01", "to the agent", i, "DEMO",
                     i == 1 ? "ITEM001" : "ITEM004", "EA", 10 * i, "A", "CUST01", "ACME", "TV-55", "SHOP01", "WAITING"});
    // An order without lines still answers one row, the header with its eleven line columns null,
    // so the form has to tell this row from a real line.
    if (lines == 0)
        rows.append({0, "ACME", status, QDate(2026, 12, 14), "WH01", "to the agent", QVariant(), QVariant(), QVariant(),
                     QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    // Values are matched to these names by position, so a column added here needs a value in both
    // kinds of row above.
    return Response::rows({"sqlstatus", "dest_client", "Status", "order_date", "Warehouse", "Remark", "Line_No",
                           "orig_client", "orig_item_no", "UOM", "Qty", "Grade", "orig_owner", "line_dest_client",
                           "dest_item_no", "dest_owner", "line_status"},
                          rows);
}

class ItemOwnerTransfer : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        QList<QVariantList> titles;
        // The eleven titles follow the line columns of orderAnswer from Line_No on. Column 2 is
        // therefore the product and column 8 the new product, which the grid checks below rely on.
        for (const char* title : {"Line", "FROM", "Product ID", "UOM", "Quantity", "Grade", "Owner", "TO", "New Product",
                                  "New Owner", "Status"})
            titles.append({title, 8, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get"), Response::rows({"col_title", "col_width", "col_align", "form_width"}, titles));
        // This has to be answered before the form is created: the first test finds
        // m_bPrintAfterProcess already true when SetUp is done.
        db.on(QStringLiteral("get_system_config  N'prtSOT'"), Response::row({"sqlstatus", "cfg_value"}, {0, "Y"}));
        db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"OwnerItemTransfer.rpt"}));
        db.on(kOrder, orderAnswer("DATA ENTRY", 2));
        db.on(QStringLiteral("exec get_matching_product"), Response::row({"item_no"}, {"ITEM001"}));
        // Two lots for ITEM001; the product set-up test expects a list count of 2 from this
        // answer.
        db.on(QStringLiteral("get_item_control  N'DEMO',  N'ITEM001',  N'L'"), Response::rows({"Attribute"}, {{"LOT1"}, {"LOT2"}}));
        db.on(QStringLiteral("get_selling_price"), Response::row({"Currency", "unit_price"}, {"MYR", "12.50"}));
        db.on(QStringLiteral("update_owner_trf_detail"), Response::status(0, "Line 3 saved."));
        // The number and date differ from those of the loaded order (OT00000001, 14 December), so
        // a test can tell which answer a value came from.
        db.on(QStringLiteral("update_owner_trf_master"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "owner_trf_ref", "Status", "order_date"},
                            {0, "saved", "", "OT00000009", "DATA ENTRY", QDate(2026, 12, 15)}));
        w = new stock::frmItemOwnerTransfer;
        w->Load();
        w->Show();
        w->activate();
        flushEvents();
        w->cboNewClient->setText(QStringLiteral("ACME"));
    }
    void TearDown() override
    {
        // The pointer is null if the form has already been deleted, and then there is nothing to
        // unload. The form goes before the base fixture is taken down.
        if (w)
            w->Unload();
        StockScreenTest::TearDown();
    }
    // Selects the tab and then calls the click handler itself. The form may refuse the change, so
    // tests read m_sTab to learn which page it is really on.
    void page(const char* key)
    {
        w->tabPage->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
        w->tabPage_Click();
    }
    // Order OT00000001 loaded and its Detail page shown, calls and messages forgotten.
    void loaded(const char* status = "DATA ENTRY", int lines = 2)
    {
        // Registered on each call, so that the status and line count of an earlier case don't
        // carry over into this one.
        db.on(kOrder, orderAnswer(status, lines));
        // Empties the line boxes first: Get is not relied on to remove what the previous case of a
        // loop typed there.
        w->Clear_Line_Fields();
        w->cboOrder->setText(QStringLiteral("OT00000001"));
        w->cmdGet();
        page("DETAIL");
        // Get and the page change make calls of their own; without this reset the counts in the
        // tests would include them.
        db.clearCalls();
        scriptedUi().clear();
    }
    // A QPointer turns null when the form is destroyed, which is what TearDown tests for.
    QPointer<stock::frmItemOwnerTransfer> w;
};

TEST_F(ItemOwnerTransfer, HeaderSaveNumbersTheOrderOrKeepsWhatARefusalLeaves)
{
    EXPECT_EQ(w->lblStatus->Caption(), "DATA ENTRY");
    EXPECT_TRUE(w->m_bPrintAfterProcess);
    page("DETAIL");
    EXPECT_EQ(w->m_sTab, "HEADER") << "no Detail page without an order number";
    // Kept to show that the refusal's null date does not replace the date on the screen.
    const QString today = w->lblDateEntry->Caption();

    // The refusal carries an empty number, the status "?" and a null date. Any of them reaching
    // the screen would show that the answer was copied without looking at sqlstatus.
    db.on(QStringLiteral("update_owner_trf_master"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "owner_trf_ref", "Status", "order_date"},
                        {-1, "Warehouse WH09 not found.", "", "", "?", QVariant()}));
    w->cmdSave();
    EXPECT_EQ(prompts(), QStringList{"Warehouse WH09 not found."});
    EXPECT_EQ(lastIcon(), int(platform::vbCritical));
    EXPECT_EQ(w->lblStatus->Caption(), "DATA ENTRY");
    EXPECT_EQ(w->lblDateEntry->Caption(), today);
    EXPECT_TRUE(w->cboOrder->isEnabled());

    db.on(QStringLiteral("update_owner_trf_master"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "owner_trf_ref", "Status", "order_date"},
                        {0, "saved", "", "OT00000009", "DATA ENTRY", QDate(2026, 12, 15)}));
    w->cmdSave();
    // The call holds today's date as a {d'...'} literal, which changes from day to day. The text
    // is therefore compared in two parts, up to the brace and from the status on. The leading NULL
    // is the number of an order not yet saved.
    EXPECT_EQ(db.lastText().left(db.lastText().indexOf(u'{')),
              "update_owner_trf_master NULL,  N'ITEM-OWNER TRF',  ");
    EXPECT_TRUE(db.lastText().endsWith(QStringLiteral("N'DATA ENTRY',  N'DEMO',  N'ACME',  N'WH01', NULL,  N'JOHN'")))
        << db.lastText().toStdString();
    EXPECT_EQ(w->cboOrder->Text(), "OT00000009");
    EXPECT_FALSE(w->cboOrder->isEnabled()) << "the number is fixed";
    EXPECT_FALSE(w->m_bNewOrder);
}

TEST_F(ItemOwnerTransfer, GetLoadsHeaderAndLinesOrAnEmptyOrder)
{
    loaded();
    EXPECT_EQ(w->m_sTab, "DETAIL");
    // The title row and two order lines.
    ASSERT_EQ(w->Grid->Rows(), 3);
    EXPECT_EQ(w->Grid->FixedRows(), 1);
    EXPECT_EQ(w->Grid->TextMatrix(2, 2), "ITEM004");
    EXPECT_EQ(w->Grid->TextMatrix(2, 8), "TV-55");
    EXPECT_EQ(w->txtRemark->Text(), "to the agent");
    EXPECT_FALSE(w->cboOrder->isEnabled());
    // The flag is true after Get of an order with lines, although the order exists already. The
    // line save depends on this: it sends the header first while the flag is set.
    EXPECT_TRUE(w->m_bNewOrder);

    page("HEADER");
    w->cmdClear();
    loaded("DATA ENTRY", 0);
    // Only the title row is left, and it is no longer a fixed row. The order box stays open and
    // the flag false, although a header row did come back.
    EXPECT_EQ(w->Grid->Rows(), 1);
    EXPECT_EQ(w->Grid->FixedRows(), 0);
    EXPECT_TRUE(w->cboOrder->isEnabled());
    EXPECT_FALSE(w->m_bNewOrder);
}

TEST_F(ItemOwnerTransfer, ProcessChecksThenPreviewsOnlyWhatTheServerProcessed)
{
    // Collects each preview as a line of text in place of showing a report, and has to live as
    // long as the loop that reads it.
    testsupport::RecordingReportRunner runner;
    struct Case {
        const char* client;
        const char* status;
        int lines;
        // No value means that one of the form's own checks must stop Process before the server is
        // called.
        std::optional<Response> answer;
        const char* message;
        bool previewed;
    };
    // The first three cases fail a check on the form: a client of one blank counts as none, then a
    // closed status, then an order without lines. The last two reach the server, and only status 0
    // leads to a preview.
    const Case cases[] = {
        {" ", "DATA ENTRY", 2, std::nullopt, "Please specify Client to transfer FROM.", false},
        {"DEMO", "CLOSED", 2, std::nullopt, "Transfer Order has been processed.", false},
        {"DEMO", "DATA ENTRY", 0, std::nullopt, "There is not detail line to process.", false},
        {"DEMO", "DATA ENTRY", 2, Response::status(-1, "Line 2: only 5 of ITEM004 in stock to transfer."),
         "Line 2: only 5 of ITEM004 in stock to transfer.", false},
        {"DEMO", "DATA ENTRY", 2, Response::status(0, "Transfer order OT00000001 processed."),
         "Transfer order OT00000001 processed.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        loaded(c.status, c.lines);
        page("HEADER");
        // Set after loaded(), because the order is scripted for DEMO and Get would not find it
        // under a blank client. The end of the loop puts DEMO back for the next case.
        w->cboClient->setText(QString::fromLatin1(c.client));
        if (c.answer)
            db.on(QStringLiteral("process_transfer_order"), *c.answer);
        runner.runs.clear();
        db.clearCalls();
        w->cmdProcess_Click();
        EXPECT_EQ(db.count(QStringLiteral("process_transfer_order")), c.answer ? 1 : 0);
        EXPECT_EQ(headlines(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(runner.runs, c.previewed ? QStringList{"preview OwnerItemTransfer.rpt|DEMO|OT00000001|"} : QStringList{});
        // The reload follows a refusal as well as a success, so the count depends on whether the
        // call was made and not on how it was answered.
        EXPECT_EQ(db.count(QStringLiteral("get_owner_trf")), c.answer ? 1 : 0) << "the order reloaded after the call";
        w->cboClient->setText(QStringLiteral("DEMO"));
    }
    // Calls are cleared in each case, so this is the call of the last one. value(0) gives an empty
    // string if there was none, and the comparison then fails without a crash.
    EXPECT_EQ(db.textsTo(QStringLiteral("process_transfer_order")).value(0),
              "process_transfer_order  N'DEMO',  N'OT00000001',  N'JOHN'");
}

TEST_F(ItemOwnerTransfer, DeleteAsksBeforeTheWholeOrderGoes)
{
    loaded();
    // On the Detail page Delete is about a line, and none has been chosen, so it stops with a
    // prompt.
    w->cmdDelete();
    EXPECT_EQ(prompts(), QStringList{"Please select line to delete"});
    page("HEADER");
    db.on(QStringLiteral("delete_owner_trf"), Response::status(0, "Transfer order OT00000001 deleted."));
    // Drops the earlier prompt. No answer is queued for the question that follows, so it gets its
    // default.
    scriptedUi().clear();
    w->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("delete_owner_trf")), 0) << "No is the default";
    scriptedUi().queueAnswer(platform::vbYes);
    w->cmdDelete();
    // Sent from the Header page, the third argument is NULL and the call covers the whole order.
    EXPECT_EQ(db.lastText(), "delete_owner_trf  N'DEMO',  N'OT00000001', NULL,  N'JOHN'");
    EXPECT_EQ(w->cboOrder->Text(), "") << "cleared after the delete";
}

TEST_F(ItemOwnerTransfer, ProductSetUpFollowsItsConfiguration)
{
    struct Case {
        QList<const char*> units;
        const char* lot; // the configuration's Lot_No flag
        const char* unit;
        bool lotsListed;
    };
    // With several units the last one listed ends up in the box (EA, CTN, PLT gives PLT), one unit
    // is taken as it is, and none leaves it empty. The lot flag varies along with them: Y both
    // enables the lot box and fills its list.
    const Case cases[] = {{{"EA", "CTN", "PLT"}, "N", "PLT", false}, {{"EA"}, "Y", "EA", true}, {{}, "Y", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        loaded();
        QList<QVariantList> units;
        for (const char* u : c.units)
            units.append({u});
        // Both answers must be in place before the product box is left, since leaving it is what
        // reads them.
        db.on(QStringLiteral("get_product_uom"), Response::rows({"UOM"}, units));
        db.on(QStringLiteral("get_product_config"),
              Response::row({"Lot_No", "Batch_No", "expiry_dt", "production_dt", "Item_Size", "Item_Color", "Item_Class",
                             "weight_required", "Dimensions", "Serial_No", "Supplier", "Owner", "default_grade",
                             "country_origin", "nonstandard_pack", "catch_weight_flag", "Description"},
                            {c.lot, "N", "Y", "N", "N", "N", "N", "N", "N", "N", "Y", "Y", "B", "N", "N", "N", "Noodles"}));
        w->cboItem->setText(QStringLiteral("ITEM001"));
        // Setting the text does not move the focus, so the handler that looks the product up is
        // called by hand.
        w->cboItem_LostFocus();
        EXPECT_EQ(w->cboUOM->Text(), c.unit);
        EXPECT_EQ(w->cboLotNo->isEnabled(), *c.lot == 'Y');
        EXPECT_TRUE(w->cboSupplier->isEnabled());
        EXPECT_FALSE(w->txtClass->isEnabled());
        EXPECT_EQ(w->cboGrade->Text(), "B");
        EXPECT_EQ(w->txtItemDescription->Text(), "Noodles");
        EXPECT_EQ(w->cboLotNo->ListCount(), c.lotsListed ? 2 : 0);
        EXPECT_EQ(w->mskUnitPrice->Text(), "12.50");
    }
}

TEST_F(ItemOwnerTransfer, AConfirmedProductIsCheckedAgainUnderAnotherClient)
{
    loaded();
    w->cboItem->setText(QStringLiteral("ITEM001"));
    // Entering the unit box checks the product. The second entry must make no further call, as the
    // product was confirmed by the first.
    w->cboUOM_GotFocus();
    w->cboUOM_GotFocus();
    EXPECT_EQ(db.count(QStringLiteral("exec get_matching_product")), 1);
    // A longer call text, which covers client ACME only; the answer for other clients stays as
    // SetUp left it. An empty result means no matching product.
    db.on(QStringLiteral("exec get_matching_product  N'ACME'"), Response::empty());
    w->cboClient->setText(QStringLiteral("ACME"));
    w->cboUOM_GotFocus();
    EXPECT_EQ(prompts(), QStringList{"Error! ITEM001 is not a valid item for ACME."});
}

TEST_F(ItemOwnerTransfer, LineSaveChecksThenSendsTheLine)
{
    struct Case {
        const char* name;
        // Spoils one thing in a line that is otherwise complete, so that the message can come only
        // from the check under test.
        std::function<void(stock::frmItemOwnerTransfer*)> edit;
        const char* message; // empty: sent
    };
    // The texts "0", "-2" and "abc" share one message, so text without a number is treated like a
    // quantity of zero. 31/02/2027 has the right form but is no real day. The closed case changes
    // only the caption, which shows that the check reads the status from the label.
    const Case cases[] = {
        {"owner FROM", [](auto* s) { s->cboCustomer->setText(QString()); }, "Please specify stock owner to transfer FROM."},
        {"owner TO", [](auto* s) { s->cboNewCustomer->setText(QStringLiteral("NOBODY")); },
         "Please specify stock owner to transfer TO."},
        {"itself",
         [](auto* s) {
             s->cboNewClient->setText(QStringLiteral("DEMO"));
             s->cboNewItem->setText(QStringLiteral("ITEM001"));
             // The owner has to be in the list before it is chosen: NOBODY, which is not listed,
             // is refused in the case above. Without this line the "itself" case could stop at the
             // owner check and never compare the two sides.
             s->cboNewCustomer->AddItem(QStringLiteral("CUST01"));
             s->cboNewCustomer->setText(QStringLiteral("CUST01"));
         },
         "Stock cannot be transfered to itself!"},
        {"zero", [](auto* s) { s->txtQty->setText(QStringLiteral("0")); }, "Quantity to be transfered cannot be ZERO or negative."},
        {"negative", [](auto* s) { s->txtQty->setText(QStringLiteral("-2")); }, "Quantity to be transfered cannot be ZERO or negative."},
        {"no digits", [](auto* s) { s->txtQty->setText(QStringLiteral("abc")); }, "Quantity to be transfered cannot be ZERO or negative."},
        {"bad expiry", [](auto* s) { s->txtExpiry->setText(QStringLiteral("31/02/2027")); }, "Invalid Expiry Date: 31/02/2027"},
        {"closed", [](auto* s) { s->lblStatus->setCaption(QStringLiteral("CLOSED")); }, "Transfer Order has been processed."},
        {"sent", [](auto*) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loaded();
        w->cboCustomer->setText(QStringLiteral("CUST01"));
        // Removes the owners that earlier cases added, CUST01 among them, so that SHOP01 is the
        // only one listed.
        w->cboNewCustomer->Clear();
        w->cboNewCustomer->AddItem(QStringLiteral("SHOP01"));
        w->cboNewCustomer->setText(QStringLiteral("SHOP01"));
        w->cboItem->setText(QStringLiteral("ITEM001"));
        w->cboNewItem->setText(QStringLiteral("TV-55"));
        w->txtQty->setText(QStringLiteral("12"));
        w->cboNewClient->setText(QStringLiteral("ACME"));
        // Comes after all the valid values, which would otherwise overwrite what the case changed.
        c.edit(w);
        w->Save_Order_Line();
        const bool sent = !*c.message;
        EXPECT_EQ(db.count(QStringLiteral("update_owner_trf_detail")), sent ? 1 : 0);
        // m_bNewOrder is set after Get of an order with lines: the header goes first, but
        // never for a closed order.
        EXPECT_EQ(db.count(QStringLiteral("update_owner_trf_master")), sent ? 1 : 0);
        EXPECT_EQ(prompts(), sent ? QStringList{} : QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(w->cboItem->Text(), sent ? "" : "ITEM001") << "a saved line is emptied, a refused one kept";
    }
    // The line goes out under OT00000009, the number the header save has just answered, and not
    // under the loaded OT00000001. The header must therefore be saved, and its number taken over,
    // before this call is put together.
    EXPECT_EQ(db.textsTo(QStringLiteral("update_owner_trf_detail")).value(0),
              "update_owner_trf_detail  N'OT00000009', NULL,  N'DEMO',  N'ACME',  N'CUST01',  N'SHOP01',  N'ITEM001',"
              "  N'TV-55', NULL, 12, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
              "  N'to the agent', NULL,  N'JOHN'");

    // A refusal: the error icon, the line kept.
    loaded();
    w->cboCustomer->setText(QStringLiteral("CUST01"));
    w->cboNewCustomer->AddItem(QStringLiteral("SHOP01"));
    w->cboNewCustomer->setText(QStringLiteral("SHOP01"));
    w->cboItem->setText(QStringLiteral("ITEM001"));
    w->txtQty->setText(QStringLiteral("12"));
    // Only the line is refused; the header save before it still succeeds through the answer from
    // SetUp.
    db.on(QStringLiteral("update_owner_trf_detail"), Response::status(-1, "Error! ITEM001 is not a valid item for ACME."));
    w->Save_Order_Line();
    EXPECT_EQ(prompts(), QStringList{"Error! ITEM001 is not a valid item for ACME."});
    EXPECT_EQ(lastIcon(), int(platform::vbCritical));
    EXPECT_EQ(w->cboItem->Text(), "ITEM001");
}

TEST_F(ItemOwnerTransfer, StockQueryClosedWithoutAChoiceEmptiesItsSixFields)
{
    loaded();
    w->cboItem->setText(QStringLiteral("ITEM001"));
    w->txtQty->setText(QStringLiteral("5"));
    w->cboLotNo->setText(QStringLiteral("LOT1"));
    w->txtExpiry->setText(QStringLiteral("30/06/2027"));
    // No choice has been queued for the query, so it returns without one, and the values typed
    // above must go.
    w->cmdStockQuery_Click();
    EXPECT_EQ(w->txtQty->Text(), "");
    EXPECT_EQ(w->cboLotNo->Text(), "");
    EXPECT_EQ(w->txtExpiry->Text(), "");
    EXPECT_EQ(w->cboGrade->Text(), "");
}

// The fixture's screen standing in the MDI area, as the program shows it.
class ItemOwnerTransferInMdi : public ItemOwnerTransfer {
protected:
    void SetUp() override
    {
        // The main window has to exist before the base SetUp creates and shows the form, or the
        // form would not open inside it.
        mdi_ = std::make_unique<testsupport::MdiMainWindow>();
        ItemOwnerTransfer::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the form is unloaded first, its pending events are run while the
        // main window still stands, and only then is the window destroyed.
        ItemOwnerTransfer::TearDown();
        flushEvents();
        mdi_.reset();
        flushEvents();
    }
    std::unique_ptr<testsupport::MdiMainWindow> mdi_;
};

// The MAIN tab: the lot button among the attributes and the price box around currency
// and price, which the product's selling price fills; the lot button stands disabled, as
// it has no work on this screen.
TEST_F(ItemOwnerTransferInMdi, TheMainTabHoldsTheLotButtonAndThePriceBox)
{
    loaded();
    ASSERT_EQ(w->window()->objectName(), "frmMain") << "in the main window's MDI area";
    auto* price = w->findChild<controls::PictureBox*>(QStringLiteral("picPrice"));
    auto* lot = w->findChild<controls::CommandButton*>(QStringLiteral("cmdLot"));
    // findChild gives null for a missing control; the ASSERT ends the test here, before the
    // pointers are used.
    ASSERT_NE(price, nullptr);
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(price->parentWidget(), w->picMain);
    EXPECT_EQ(lot->parentWidget(), w->picMain);
    EXPECT_EQ(w->cboCurrency->parentWidget(), price);
    EXPECT_EQ(w->mskUnitPrice->parentWidget(), price);
    EXPECT_TRUE(price->isVisible());
    EXPECT_TRUE(lot->isVisible());

    w->cboItem->setText(QStringLiteral("ITEM001"));
    w->cboItem_LostFocus();
    EXPECT_EQ(w->cboCurrency->Text(), "MYR");
    EXPECT_EQ(w->mskUnitPrice->Text(), "12.50");

    EXPECT_FALSE(lot->isEnabled());
    // Forgets the calls of the product look-up, so that anything recorded from here on comes from
    // the click.
    db.clearCalls();
    scriptedUi().clear();
    // Qt does not pass a mouse click on to a disabled widget, so neither a call nor a prompt may
    // follow.
    QTest::mouseClick(lot, Qt::LeftButton);
    flushEvents();
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_TRUE(prompts().isEmpty());

    // Both controls sit in picMain, so they must disappear once another attribute tab is in front.
    w->tabAttribute->Tabs().Item(QStringLiteral("SUPPLE"))->setSelected(true);
    w->tabAttribute_Click();
    EXPECT_FALSE(price->isVisible());
    EXPECT_FALSE(lot->isVisible());
}

} // namespace
