// The tools screen's stock corrections, walk sequence and product tools over the recording
// database: their set-up, the call texts the buttons send and the messages the user reads.

#include "admin/misc_tools/frmMiscTool.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "tests/admin/ScreenFixture.h"

namespace {

using namespace admintest;

// These are rows of the menu grid, counted from 1, and they must keep the order of the
// parameter_get answer in SetUp. Swap, for example, is the fifth name and so has the value 5,
// which is the row of SWAP_ITEM_CODE. Inserting a tool in one list but not in the other makes
// choose() open the wrong tool for every row after it.
enum Row {
    Booked = 1,
    OpenBalance,
    Owner,
    Walk,
    Swap,
    Status,
    Price,
    WorksOrder,
    Units,
    Abc,
    PalletLocation,
    PalletMerge,
    WarehouseCopy,
    WarehouseTransfer,
};

// SetUp leaves the screen unmade, and each test calls open() itself. This lets a test register
// further answers or set globals such as the pallet suffix before the screen first reads them.
// Until open() has run, screen is null and choose(), control() and click() must not be used.
class StockToolScreenTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        // The base goes first because it signs on ADMIN, the user that the expected call texts
        // carry as N'ADMIN'.
        AdminScreenTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse.clear();
        // An answer registered under the bare procedure name serves calls that go on with
        // arguments. The classification test adds a longer text, with N'ABC CLASS', to give that
        // one call its own rows.
        db.on(QStringLiteral("parameter_get"),
              Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"},
                             {{1, "BOOKED_STOCK_CORRECTION", "Booked Stock Correction", ""},
                              {2, "OPEN_BALANCE_ADJUSTMENT", "Opening Balance Adjustment", ""},
                              {3, "OWNER_REMOVE", "Stock Owner Removal", ""},
                              {4, "WALK SEQ", "Warehouse Walk Sequence", ""},
                              {5, "SWAP_ITEM_CODE", "Update Actual Item Code", ""},
                              {6, "PRODUCT_STATUS_UPDATE", "Product Status Update", ""},
                              {7, "PRICE_UPDATE", "Pricing Maintenance", ""},
                              {8, "WO_REASSIGN", "Reassign / Release Works Order", ""},
                              {9, "UOM_AMEND", "Product UOM Correction", ""},
                              {10, "ABC_CLASS", "ABC Classification and Cycle Count", ""},
                              {11, "SYNLOCATION", "Pallet Location Correction", ""},
                              {12, "PALLET_MERGE", "Location Pallet Merge", ""},
                              {13, "WAREHOUSE_COPY", "Warehouse Location Matrix Copy", ""},
                              {14, "WAREHOUSE_TRANSFER", "Client Warehouse Transfer", ""}}));
        // WH01 has to stay first: the walk sequence and works order tests expect it in the picker
        // and in the calls without choosing it.
        db.on(QStringLiteral("get_facility_type"), Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
        db.on(QStringLiteral("location_part_get"),
              Response::rows({"location_part", "part_length"}, {{"01", 2}, {"02", 2}, {"11", 2}}));
    }
    void TearDown() override
    {
        // The client is a global, so it would otherwise carry over into the next test of another
        // fixture.
        g_sCurrentClient.clear();
        AdminScreenTest::TearDown();
    }

    void open()
    {
        screen = new frmMiscTool;
        screen->Show();
        screen->activate();
        flushEvents();
    }
    void choose(int row)
    {
        // The row is set before the handler is called by hand, since the handler takes the chosen
        // tool from the grid.
        child<controls::FlexGrid>(screen, "grdMenu")->setRow(row);
        screen->grdMenu_Click();
    }
    template <class T>
    T* control(const char* name, int index = -1) const
    {
        return child<T>(screen, name, index);
    }
    // The calls of the click, with the message boxes it showed.
    QStringList click(bool second = false)
    {
        // Both recordings are emptied first, so the returned texts and the message boxes belong to
        // this click alone. Database answers queued beforehand are still served. A test that must
        // answer a question does not use this method: it clears the dialogs, queues the answer and
        // then calls the button's handler itself.
        db.clearCalls();
        ui().clear();
        second ? screen->cmdUpdate2_Click() : screen->cmdUpdate_Click();
        return db.texts();
    }

    frmMiscTool* screen = nullptr;
};

// The one-call corrections: their notes, captions and call texts (no blank after two
// procedures' names: the text argument brings its own).
TEST_F(StockToolScreenTest, CorrectionsSendTheirCalls)
{
    // No row is chosen here, so the checks that follow also show that the screen opens on the
    // first tool.
    open();
    auto* update = control<controls::CommandButton>("cmdUpdate");
    EXPECT_TRUE(control<controls::Label>("lblMsg")->Caption().startsWith(
        QStringLiteral("This option synchronise the allocated quantities")));
    // The caption is broken over lines to fit the button, so line feeds are turned into blanks
    // before comparing.
    EXPECT_EQ(update->Caption().replace(u'\n', u' '), QStringLiteral("Booked Stock Correction"));
    EXPECT_TRUE(update->isEnabled());
    db.queue(Response::status(0, "Booked quantities synchronised: 2 stock line(s) corrected."));
    EXPECT_EQ(click(), QStringList{"synchronise_pallet_location_booked_qty N'ADMIN'"});
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Booked quantities synchronised: 2 stock line(s) corrected."));

    choose(OpenBalance);
    EXPECT_TRUE(control<controls::Label>("lblMsg")->Caption().startsWith(QStringLiteral("WARNING: THIS IS RESOURCE")));
    db.queue(Response::status(-1, "Please specify Client."));
    // The client is blanked after the tool is chosen. This tool has no check of its own for that:
    // the call goes out with NULL, and the refusal comes from the answer with status -1.
    control<controls::ComboBox>("cboCode")->setText(QString());
    EXPECT_EQ(click(), QStringList{"open_balance_check NULL,  N'ADMIN',  N'Y'"});
    // The mask 0x70 keeps the icon bits of a message box style and drops the button bits. A
    // critical box with Yes and No has the style 16 + 4 = 20, and 20 & 0x70 gives 16, which is
    // vbCritical.
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);
}

// The cases follow the order of the checks: client, then customer, then the question, then the
// server's status. Each row gets one step further than the one before, and sent tells whether the
// call may have gone out by then.
TEST_F(StockToolScreenTest, OwnerRemovalChecksAsksAndShowsTheAnswer)
{
    open();
    choose(Owner);
    auto* customer = control<controls::ComboBox>("cboCustomer");
    EXPECT_FALSE(control<controls::ComboBox>("cboWarehouse")->isVisibleTo(screen));
    // The same text is the key for the scripted answer and the expected call, so its double blanks
    // must match what the screen builds.
    const QString call = QStringLiteral("delete_stock_ownership  N'DEMO',  N'CUST01',  N'ADMIN'");
    const struct {
        const char* client;
        const char* customer;
        int answer; // 0: no question
        Response response;
        const char* message;
        int icon;
        bool sent;
    } cases[] = {
        {"", "CUST01", 0, Response::empty(), "Please specify Client.", platform::vbCritical, false},
        {"DEMO", " ", 0, Response::empty(), "Please specify stock owner/customer.", platform::vbCritical, false},
        {"DEMO", "CUST01", platform::vbNo, Response::empty(), "Removal NOT Effected", platform::vbCritical, false},
        {"DEMO", "CUST01", platform::vbYes, Response::status(0, "Stock ownership of CUST01 removed."),
         "Stock ownership of CUST01 removed.", platform::vbInformation, true},
        // A positive status is no success here.
        {"DEMO", "CUST01", platform::vbYes, Response::status(1, "Customer CUST01 owns no stock of client DEMO."),
         "Customer CUST01 owns no stock of client DEMO.", platform::vbCritical, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        control<controls::ComboBox>("cboCode")->setText(QLatin1String(c.client));
        customer->setText(QLatin1String(c.customer));
        // The last two cases send the same text but need different answers, so the answer is
        // registered anew on each pass and takes the place of the earlier one.
        db.on(call, c.response);
        db.clearCalls();
        ui().clear();
        // vbYes is 6 and vbNo is 7, so 0 is free to mean that no question is expected.
        if (c.answer)
            ui().queueAnswer(c.answer);
        screen->cmdUpdate_Click();
        EXPECT_EQ(db.textsTo(QStringLiteral("delete_stock_ownership")), c.sent ? QStringList{call} : QStringList{});
        ASSERT_FALSE(ui().messages().isEmpty());
        // The last box is the outcome; a confirmation shown before it does not disturb the check.
        EXPECT_EQ(ui().messages().last().prompt, QLatin1String(c.message));
        EXPECT_EQ(ui().messages().last().style & 0x70, c.icon);
    }
}

// The walk sequence: the user's warehouses in the picker, its aisles ascending, the sort
// keys per tab; bay priority one call, aisle and level one call per aisle with its
// direction, success said only when every aisle went.
TEST_F(StockToolScreenTest, WalkSequenceCallsAndReports)
{
    open();
    choose(Walk);
    EXPECT_EQ(control<controls::Label>("lblCode")->Caption(), QStringLiteral("Warehouse"));
    EXPECT_EQ(control<controls::ComboBox>("cboCode")->Text(), QStringLiteral("WH01"));
    // value(0) gives an empty string when no such call was made, so the comparison fails cleanly
    // instead of reading past the end of the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("location_part_get")).value(0), QStringLiteral("location_part_get  N'WH01', 'AISLE' "));
    auto* grid = control<controls::FlexGrid>("grdAisle");
    // One heading row and the three aisles 01, 02 and 11 make four rows, so row 3 is aisle 11.
    // Column 1 holds the direction, which starts as A.
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(3, 0), QStringLiteral("11"));
    EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("A"));
    // A click turns an aisle round, a second click back.
    grid->setRow(2);
    screen->grdAisle_Click();
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("D"));
    grid->setRow(3);
    screen->grdAisle_Click();
    screen->grdAisle_Click();
    // The grid now stands at A for 01, D for 02 and A for 11. The level calls further down rely on
    // exactly this state.
    EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("A"));

    auto* tabs = control<controls::TabStrip>("tabWalkSeq");
    const struct {
        int tab;
        const char* keys;
        bool aisles;
    } layouts[] = {{2, "Bay Level Slot Aisle", false}, {3, "Level Aisle Bay Slot", true}, {1, "Aisle Bay Level Slot", true}};
    // Tab 1 comes last, after tab 2 has hidden the aisle frame and tab 3 has shown it again, so
    // the layouts are tested in both directions.
    for (const auto& l : layouts) {
        tabs->setSelectedItem(tabs->Tabs().Item(l.tab));
        screen->tabWalkSeq_Click();
        QStringList keys;
        // The labels lblSeq1 to lblSeq4 are read in number order and joined with blanks, which
        // gives one string per tab, such as "Level Aisle Bay Slot".
        for (int i = 1; i <= 4; ++i)
            keys << screen->findChild<controls::Label*>(QStringLiteral("lblSeq%1").arg(i))->Caption();
        EXPECT_EQ(keys.join(u' '), QLatin1String(l.keys));
        EXPECT_EQ(control<controls::Frame>("fraWalkAisle")->isVisibleTo(screen), l.aisles);
    }

    // The loop ended on tab 1, so the tab is moved back to bay priority. The test does not call
    // the tab's handler here: the button is expected to go by the selected tab.
    tabs->setSelectedItem(tabs->Tabs().Item(2));
    db.queue(Response::status(0, "Walk order of warehouse WH01 re-sequenced: 10 location(s)."));
    EXPECT_EQ(click(), QStringList{"walkorder_resequence  N'WH01',  N'BAY',  N'ADMIN'"});

    tabs->setSelectedItem(tabs->Tabs().Item(3));
    // %1 takes the aisle and %2 its direction, so aisle 02 ends in N'02',  N'D'.
    const QString level = QStringLiteral("walkorder_resequence  N'WH01',  N'LEVEL',  N'ADMIN',  N'%1',  N'%2'");
    // One click makes three calls here, so the answer is registered for the procedure and not
    // queued once.
    db.on(QStringLiteral("walkorder_resequence"), Response::status(0, "Walk order of aisle re-sequenced."));
    EXPECT_EQ(click(), (QStringList{level.arg("01", "A"), level.arg("02", "D"), level.arg("11", "A")}));
    // Three successful calls end in a single message, not one per aisle.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Walk order re-sequenced"));

    // A refused aisle is named, not reported as done.
    db.on(level.arg("02", "D"), Response::status(-1, "Aisle 02 has no location in warehouse WH01."));
    // Aisles 01 and 11 still get status 0 from the general answer, and 02 gets -1 from its own, so
    // the message lists 02 alone.
    click();
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Walk order NOT re-sequenced for aisle(s): 02"));
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);

    // No aisles: nothing sent, and said so.
    grid->setRows(1);
    EXPECT_TRUE(click().isEmpty());
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Warehouse WH01 has no aisles: nothing was re-sequenced."));
}

// Three tools run in turn on one screen: the item code swap, the status update and the price
// update. Each is tried first with something missing or declined, where no call may be recorded,
// and then with complete input.
TEST_F(StockToolScreenTest, ProductToolsRefuseWhatIsMissingAndSendTheirCalls)
{
    open();
    choose(Swap);
    auto* from = control<controls::TextBox>("txtOriginalItemCode");
    auto* to = control<controls::TextBox>("txtNewItemCode");
    from->setText(QStringLiteral("TMP-1"));
    EXPECT_TRUE(click().isEmpty());
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Please specify both Temporary and Actual Item Codes"));
    to->setText(QStringLiteral("REAL-1"));
    db.queue(Response::status(0, "Item TMP-1 is now REAL-1."));
    EXPECT_EQ(click(), QStringList{"swap_item_code  N'DEMO',  N'TMP-1',  N'REAL-1',  N'ADMIN'"});
    // Both item codes have been entered by now, so the client is what the next refusal is about.
    control<controls::ComboBox>("cboCode")->setText(QString());
    EXPECT_EQ(click(), QStringList{}) << "a blank client reaches no product";
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Please specify Client."));

    // The client was blanked above, yet the calls below carry N'DEMO': choosing a tool puts the
    // current client back in the box.
    choose(Status);
    EXPECT_EQ(control<controls::CommandButton>("cmdUpdate2")->Caption().replace(u'\n', u' '),
              QStringLiteral("DEactivate Client Item"));
    // The first pass declines and must send nothing; the second agrees. The recording is cleared
    // on each pass, so the check after the loop sees only the calls of the second. The casts give
    // the braced list a single element type.
    for (const int answer : {int(platform::vbNo), int(platform::vbYes)}) {
        db.clearCalls();
        ui().clear();
        ui().queueAnswer(answer);
        screen->cmdUpdate_Click();
        if (answer == platform::vbNo)
            EXPECT_TRUE(db.texts().isEmpty());
    }
    EXPECT_EQ(db.texts(), QStringList{"product_master_status_update  N'DEMO', 'ACTIVE',  N'ADMIN'"});
    db.clearCalls();
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    screen->cmdUpdate2_Click();
    EXPECT_EQ(db.texts(), QStringList{"product_master_status_update  N'DEMO', 'INACTIVE',  N'ADMIN'"});
    // The question is the only box expected, so no separate success message follows it.
    EXPECT_EQ(ui().prompts(), QStringList{"Set PRODUCT STATUS of client's items To 'INACTIVE'?"});

    choose(Price);
    auto* base = control<controls::ComboBox>("cboCostBase");
    // Choosing the tool a second time checks that its list is filled anew and not added to: three
    // cost bases must not become six.
    choose(Price);
    ASSERT_EQ(base->ListCount(), 3);
    EXPECT_EQ(base->Text(), QStringLiteral("LANDED"));
    // Zero and blank both count as no markup, so 0, blank and 0 are refused together. One real
    // factor is enough to send the call, and then the two differ: with 0, 5 and blank, the zero
    // goes as 0 and the blank as NULL.
    const struct {
        const char* retail;
        const char* dealer;
        const char* exportUp;
        const char* call; // nullptr: refused
    } prices[] = {
        {"0", "", "0", nullptr},
        {"0", "5", "", "update_product_price  N'DEMO', NULL,  N'LANDED', 0, 5, NULL,  N'ADMIN'"},
    };
    for (const auto& p : prices) {
        control<controls::TextBox>("txtRetailMarkUp")->setText(QLatin1String(p.retail));
        control<controls::TextBox>("txtDealerMarkup")->setText(QLatin1String(p.dealer));
        control<controls::TextBox>("txtExportMarkup")->setText(QLatin1String(p.exportUp));
        // The refused row makes no call and so leaves its answer unused. Both rows queue the same
        // text, so it does not matter which of the two the next call takes.
        db.queue(Response::status(0, "Prices of 2 product(s) updated."));
        const QStringList calls = click();
        if (p.call) {
            EXPECT_EQ(calls, QStringList{QLatin1String(p.call)});
        } else {
            EXPECT_TRUE(calls.isEmpty());
            EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Please specified Markup factors"));
        }
    }
}

// The warehouse's works orders; an order shows its operator, who is not offered as the
// new one; a new operator reassigns, none releases (the order leaves the list on
// success only).
TEST_F(StockToolScreenTest, WorksOrderReassignOrReleaseByTheOperatorBox)
{
    // The two answers are told apart by the first argument: an order number asks for that one
    // order, while NULL asks for the list of the warehouse. They must be in place before open(),
    // as the list is loaded when the tool is chosen.
    db.on(QStringLiteral("get_current_wo  N'WO00000009'"),
          Response::rows({"works_order", "assigned_to", "Warehouse"}, {{"WO00000009", "OPER1", "WH01"}}));
    db.on(QStringLiteral("get_current_wo NULL"),
          Response::rows({"works_order", "assigned_to", "Warehouse"},
                         {{"WO00000009", "OPER1", "WH01"}, {"WO00000010", "", "WH01"}}));
    db.on(QStringLiteral("get_task_operator"), Response::rows({"user_id"}, {{"OPER1"}, {"OPER2"}}));
    open();
    choose(WorksOrder);
    EXPECT_EQ(db.textsTo(QStringLiteral("get_current_wo")).value(0),
              QStringLiteral("get_current_wo NULL, NULL,  N'WH01'"));
    auto* orders = control<controls::ComboBox>("cboWorksOrder");
    ASSERT_EQ(orders->ListCount(), 2);
    auto* candidates = control<controls::ComboBox>("cboReassignedOperator");

    db.clearCalls();
    ui().clear();
    screen->cmdUpdate_Click();
    // Two orders are listed, but filling the list selects none of them, so the button still has
    // nothing to work on.
    EXPECT_EQ(ui().prompts(), QStringList{"Please select works order to release."});

    // Setting the index is enough to load the order's operator and warehouse; the test calls no
    // handler for it.
    orders->setListIndex(0);
    EXPECT_EQ(control<controls::TextBox>("txtCurrentOperator")->Text(), QStringLiteral("OPER1"));
    EXPECT_EQ(control<controls::TextBox>("txtWarehouse")->Text(), QStringLiteral("WH01"));
    QStringList offered;
    for (int i = 0; i < candidates->ListCount(); ++i)
        offered << candidates->List(i);
    EXPECT_FALSE(offered.contains(QStringLiteral("OPER1")));

    candidates->setText(QStringLiteral("OPER2"));
    db.queue(Response::status(0, "Works order WO00000009 reassigned to OPER2."));
    EXPECT_EQ(click(), QStringList{"reassign_wo  N'WO00000009',  N'OPER2',  N'ADMIN'"});

    // The reassignment left the order selected, so the release needs no new choice. An empty
    // operator box is what turns the same button from reassigning to releasing.
    candidates->setText(QString());
    // The ticked box becomes the closing N'Y' of the release call.
    control<controls::CheckBox>("chkReleaseLocation")->setValue(1);
    const QString release = QStringLiteral("release_wo_operator  N'WO00000009',  N'ADMIN',  N'Y'");
    // Status 1 is a refusal here although it is positive: only 0 takes the order off the list. The
    // later registration for the same text replaces this answer with a success.
    db.on(release, Response::status(1, "Works order WO00000009 has no operator to release."));
    EXPECT_EQ(click(), QStringList{release});
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);
    EXPECT_EQ(orders->ListCount(), 2) << "a refused release keeps the order";
    db.on(release, Response::status(0, "Works order WO00000009 released from OPER1."));
    click();
    EXPECT_EQ(orders->ListCount(), 1);
    // Once the order has left the list, its operator must not stay on show.
    EXPECT_TRUE(control<controls::TextBox>("txtCurrentOperator")->Text().isEmpty());
}

// The packing levels of the item; the volume from the dimensions shows with the number
// format and goes to the server at full precision (a typed volume as typed); the lowest
// unit change is refused before any call when blank or unchanged.
TEST_F(StockToolScreenTest, UnitCorrectionsVolumeAndLowestUnit)
{
    const QStringList columns{"item_packing", "item_qty", "item_uom", "item_height", "item_width", "item_depth",
                              "item_volume", "Item_Weight"};
    // The longer text, with the packing, answers for one packing; the text that stops at the item
    // answers with both levels.
    db.on(QStringLiteral("get_item_uom_dimension  N'DEMO',  N'ITEM001',  N'CTN'"),
          Response::rows(columns, {{"CTN", 12, "EA", 300, 200, 100, 0.006, 5}}));
    db.on(QStringLiteral("get_item_uom_dimension  N'DEMO',  N'ITEM001'"),
          Response::rows(columns, {{"CTN", 12, "EA", 300, 200, 100, 0.006, 5}, {"EA", 1, "EA", 10, 10, 10, 0, 1}}));
    // Standard shows two decimals, which makes the shown volume differ from the sent one: 0.006
    // appears as 0.01.
    g_sNumericFormat = QStringLiteral("Standard");
    open();
    choose(Units);
    EXPECT_TRUE(control<controls::Frame>("fraDimension")->isVisibleTo(screen));
    EXPECT_FALSE(control<controls::Frame>("fraUOMChange")->isVisibleTo(screen));
    control<controls::ComboBox>("cboItem")->setText(QStringLiteral("ITEM001"));
    // Setting the text stands for typing the item, so the look-up of its packings is started by
    // hand. The first row, CTN, then fills the boxes with 12 and EA.
    screen->Load_Item_Packings();
    EXPECT_EQ(control<controls::ComboBox>("cboPacking")->ListCount(), 2);
    EXPECT_EQ(control<controls::TextBox>("txtUOM")->Text(), QStringLiteral("EA"));
    EXPECT_EQ(control<controls::TextBox>("txtQty")->Text(), QStringLiteral("12"));

    auto* height = control<controls::TextBox>("txtHeight");
    auto* volume = control<controls::TextBox>("txtVolume");
    // In the first case 300 x 200 x 100 is 6,000,000, and divided by 1,000,000,000 that gives
    // 0.006. In the second, 12a is not a number, so the volume is 0 and not the product with 12.
    // In the third the dimensions would give 0.02, but the typed 0.5 replaces it both on the
    // screen and in the call.
    const struct {
        const char* height;
        const char* typedVolume; // nullptr: the computed one stands
        const char* shown;
        const char* sent;
    } cases[] = {
        {"300", nullptr, "0.01", "0.006"},
        {"12a", nullptr, "0", "0"},
        {"1000", "0.5", "0.5", "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        height->setText(QLatin1String(c.height));
        control<controls::TextBox>("txtWidth")->setText(QStringLiteral("200"));
        control<controls::TextBox>("txtDepth")->setText(QStringLiteral("100"));
        // Leaving a dimension field computes the volume and writes it to its box. A typed volume
        // therefore has to be entered after this line, or it would be overwritten.
        screen->Dimension_LostFocus(height);
        if (c.typedVolume)
            volume->setText(QLatin1String(c.typedVolume));
        EXPECT_EQ(volume->Text(), QLatin1String(c.shown));
        db.queue(Response::status(0, "Packing CTN of item ITEM001 updated."));
        const QStringList calls = click();
        ASSERT_EQ(calls.size(), 1);
        // The height is read back from its box and not from the case, because leaving the field
        // may have changed what was typed; an emptied box is expected as NULL. The quantity 12 and
        // the weight 5 come from the CTN row loaded earlier.
        EXPECT_EQ(calls.first(),
                  QStringLiteral("update_item_uom_dimension  N'DEMO',  N'ITEM001',  N'CTN',  N'EA', 12, %1, 200, 100, %2, 5,"
                                 "  N'ADMIN'")
                      .arg(height->Text().isEmpty() ? QStringLiteral("NULL") : height->Text(), QLatin1String(c.sent)));
    }

    auto* tabs = control<controls::TabStrip>("tabUOM");
    tabs->setSelectedItem(tabs->Tabs().Item(2));
    screen->tabUOM_Click();
    EXPECT_TRUE(control<controls::Frame>("fraUOMChange")->isVisibleTo(screen));
    auto* newUnit = control<controls::ComboBox>("cboNewUOM");
    // The old lowest unit is EA, so EA is refused as unchanged and PCS is the first real change.
    const struct {
        const char* unit;
        const char* refusal;
    } changes[] = {{"", "New UOM cannot be blank."}, {"EA", "Old and New UOM cannot be the same."}, {"PCS", nullptr}};
    for (const auto& c : changes) {
        newUnit->Clear();
        if (*c.unit)
            newUnit->AddItem(QLatin1String(c.unit));
        // Index -1 selects nothing, which stands for a blank unit; otherwise the single entry just
        // added is selected.
        newUnit->setListIndex(*c.unit ? 0 : -1);
        control<controls::TextBox>("txtCur2NewQty")->setText(QStringLiteral("10"));
        db.queue(Response::status(0, "Lowest unit of item ITEM001 is now PCS."));
        const QStringList calls = click();
        if (c.refusal) {
            EXPECT_TRUE(calls.isEmpty());
            EXPECT_EQ(ui().prompts(), QStringList{QLatin1String(c.refusal)});
        } else {
            // The new quantity goes as quoted text, N'10', unlike the bare numbers of the
            // dimension call.
            EXPECT_EQ(calls, QStringList{"item_base_uom_change  N'DEMO',  N'ITEM001',  N'PCS',  N'10',  N'ADMIN'"});
        }
    }
}

// The classification's checks stop before any call (classes, limits, periods); the
// movement tab sends the periods, the value tab not; a refusal shows with the error icon;
// the frequencies go as nine texts with the work days.
TEST_F(StockToolScreenTest, ClassificationChecksAndCycleCountCall)
{
    // Only two class codes are given, so that the third class box has nothing to start with and
    // the check for missing classes can be tested.
    db.on(QStringLiteral("parameter_get  N'ABC CLASS'"),
          Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"}, {{1, "A", "", ""}, {2, "B", "", ""}}));
    open();
    choose(Abc);
    auto* classC = control<controls::ComboBox>("cboClassC");
    EXPECT_EQ(control<controls::ComboBox>("cboClassB")->Text(), QStringLiteral("B"));
    EXPECT_TRUE(classC->Text().isEmpty()) << "two codes: the third class starts empty";
    auto* upper = control<controls::TextBox>("txtUPLimit");
    auto* lower = control<controls::TextBox>("txtDnLimit");
    // Fills both limits and presses the second button, which runs the classification; the first
    // button belongs to the cycle count set-up.
    const auto classify = [&](const char* up, const char* down) {
        upper->setText(QLatin1String(up));
        lower->setText(QLatin1String(down));
        return click(true);
    };
    // The limits 100 and 10 are valid, so the missing third class is the only reason to refuse.
    EXPECT_TRUE(classify("100", "10").isEmpty());
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify all class."});
    classC->AddItem(QStringLiteral("C"));
    classC->setListIndex(classC->ListCount() - 1);
    // Equal limits are refused, so the lower one must be strictly below the upper, and a blank
    // upper limit is refused as well.
    for (const auto& [up, down] : {std::pair{"100", "100"}, std::pair{"", "10"}}) {
        EXPECT_TRUE(classify(up, down).isEmpty());
        EXPECT_EQ(ui().prompts(), QStringList{"Invalid Upper and/or Lower Limit."});
    }
    // The answer's text is the bare count, and the screen puts its own wording in front of it.
    db.queue(Response::status(0, "8"));
    EXPECT_EQ(classify("100", "10"),
              QStringList{"update_abc_class  N'DEMO',  N'A',  N'B',  N'C', 100, 10,  N'DAILY',  N'DAILY',  N'ADMIN'"});
    EXPECT_EQ(ui().prompts(), QStringList{"Total Record Processed - 8"});

    auto* tabs = control<controls::TabStrip>("tabClassification");
    tabs->setSelectedItem(tabs->Tabs().Item(2));
    screen->tabClassification_Click();
    EXPECT_EQ(control<controls::Label>("lblRange")->Caption(), QStringLiteral("Unit FOB Cost"));
    EXPECT_FALSE(control<controls::Frame>("picPeriod")->isVisibleTo(screen));
    db.queue(Response::status(-1, "Invalid Upper and/or Lower Limit: the lower limit must be below the upper."));
    // On this tab an upper limit of 10 with a lower limit of 50 reaches the server, and the
    // refusal comes back with status -1. The text has no periods between the limits and the user,
    // since their frame is hidden.
    EXPECT_EQ(classify("10", "50"), QStringList{"update_abc_value  N'DEMO',  N'A',  N'B',  N'C', 10, 50,  N'ADMIN'"});
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical) << "a refusal is no processed count";

    control<controls::TextBox>("txtWorkDay")->setText(QStringLiteral("20"));
    db.queue(Response::status(0, "Cycle count frequency of 8 item(s) updated."));
    // The test enters only the work days, so the nine frequencies from 9 to 1 are the values the
    // screen starts with. They precede the 20 in the call.
    EXPECT_EQ(click(), QStringList{"cycle_count_setup N'DEMO',  N'9',  N'7',  N'5',  N'7',  N'5',  N'3',  N'5',  N'3', "
                                   " N'1',  N'20',  N'ADMIN'"});
}

// The pallet tools: the pairs swapped by design lefts, the enabling, and the pallet sent
// with or without its suffix as each call takes it.
TEST_F(StockToolScreenTest, PalletToolsLayoutEnablingAndSuffix)
{
    // With this suffix the pallet typed as P123 is sent as P1230 wherever a call takes the full
    // number.
    g_sPalletSuffix = QStringLiteral("0");
    db.on(QStringLiteral("client_pallet_available_get"), Response::rows({"Pallet"}, {{"P123"}, {"P1234"}}));
    db.on(QStringLiteral("get_client_plt_location"), Response::rows({"Location"}, {{"A01-01-1-01"}, {"A01-02-1-01"}}));
    open();
    auto* pallet = control<controls::ComboBox>("cboPallet");
    auto* location = control<controls::ComboBox>("cboLocation");
    const struct {
        int row;
        const char* palletCaption;
        bool palletLeftOfLocation;
        bool palletEnabled;
        bool locationEnabled;
    } layouts[] = {{PalletLocation, "Pallet Number", true, true, false},
                   {PalletMerge, "Pallet # to Merge To", false, false, true}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.palletCaption);
        choose(l.row);
        EXPECT_EQ(control<controls::Label>("lblPallet")->Caption(), QLatin1String(l.palletCaption));
        // Only the order of the two boxes is compared, not their pixel positions. The label must
        // share the pallet box's left edge, so it has to move along when the pair is swapped.
        EXPECT_EQ(pallet->x() < location->x(), l.palletLeftOfLocation);
        EXPECT_EQ(control<controls::Label>("lblPallet")->x(), pallet->x());
        EXPECT_EQ(pallet->isEnabled(), l.palletEnabled);
        EXPECT_EQ(location->isEnabled(), l.locationEnabled);
    }

    choose(PalletLocation);
    pallet->setText(QStringLiteral("P123"));
    db.clearCalls();
    screen->Load_Available_Pallets();
    // The search for pallets sends the text as typed, without the suffix.
    EXPECT_EQ(db.texts(), QStringList{"client_pallet_available_get  N'DEMO', NULL,  N'P123'"});
    EXPECT_EQ(pallet->ListCount(), 2);
    EXPECT_FALSE(location->isEnabled()) << "only the look-up enables the location";
    db.clearCalls();
    screen->Load_Pallet_Locations();
    // The location look-up adds the suffix, and its first row fills the location box, which the
    // correction below then sends.
    EXPECT_EQ(db.texts(), QStringList{"get_client_plt_location  N'DEMO',  N'P1230'"});
    EXPECT_EQ(location->Text(), QStringLiteral("A01-01-1-01"));
    // Here a positive status such as 5 is a success, unlike in the owner removal and works order
    // release, where 1 is refused. The sign decides the icon, and the call is the same both times.
    const struct {
        Response answer;
        int icon;
    } answers[] = {{Response::status(5, "Pallet P123 stands whole in A01-01-1-01."), platform::vbInformation},
                   {Response::status(-5, "Pallet P123 has no stock in location A01-01-1-01."), platform::vbCritical}};
    for (const auto& a : answers) {
        db.queue(a.answer);
        EXPECT_EQ(click(), QStringList{"synchronise_pallet_location  N'DEMO',  N'P1230',  N'A01-01-1-01',  N'ADMIN'"});
        ASSERT_EQ(ui().messages().size(), 1);
        EXPECT_EQ(ui().messages().first().style & 0x70, a.icon);
    }

    choose(PalletMerge);
    location->setText(QStringLiteral("A01-01-1-01"));
    pallet->setText(QStringLiteral("P123"));
    db.clearCalls();
    ui().clear();
    // The answer must be queued after the dialogs are cleared, which is why the handler is called
    // directly and not through click().
    ui().queueAnswer(platform::vbNo);
    screen->cmdUpdate_Click();
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(ui().prompts(), QStringList{"Consolidate location stock to pallet P123?"});
    db.clearCalls();
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    db.queue(Response::status(0, "2 stock line(s) of location A01-01-1-01 merged onto pallet P123."));
    screen->cmdUpdate_Click();
    // The merge sends the pallet without its suffix, P123, where the location correction sent
    // P1230 for the same entry.
    EXPECT_EQ(db.texts(), QStringList{"location_pallet_merge  N'ADMIN',  N'DEMO', NULL,  N'A01-01-1-01',  N'P123'"});
}

// The copy sends the two warehouses (the picker hidden); the transfer the client, both
// warehouses, the option tab and the default location with either option.
TEST_F(StockToolScreenTest, WarehouseCopyAndTransferCalls)
{
    open();
    choose(WarehouseCopy);
    EXPECT_FALSE(control<controls::Frame>("fraCode")->isVisibleTo(screen));
    EXPECT_FALSE(control<controls::Frame>("fraWhseTrfDest")->isVisibleTo(screen));
    control<controls::ComboBox>("cboCltSrcWhse")->setText(QStringLiteral("WH01"));
    // WH03 is not among the warehouses the database double offers, so the box has to take typed
    // text as well as listed entries.
    control<controls::ComboBox>("cboCltDestWhse")->setText(QStringLiteral("WH03"));
    db.queue(Response::status(0, "10 location(s) of WH01 copied to WH03 (0 there already)."));
    EXPECT_EQ(click(), QStringList{"whse_location_matrix_duplicate  N'WH01',  N'WH03',  N'ADMIN'"});

    choose(WarehouseTransfer);
    EXPECT_TRUE(control<controls::Frame>("fraWhseTrfDest")->isVisibleTo(screen));
    EXPECT_EQ(control<controls::ComboBox>("cboCltSrcWhse")->Text(), QStringLiteral("WH01")) << "kept";
    control<controls::ComboBox>("cboDefaultLocation")->setText(QStringLiteral("R-01"));
    auto* tabs = control<controls::TabStrip>("tabLocationOption");
    // The option tab supplies the fourth argument: tab 1 sends SINGLE and tab 2 sends SAME.
    // Neither warehouse is entered again, so both passes also rely on the values left from the
    // copy.
    for (const auto& [tab, key] : {std::pair{1, "SINGLE"}, std::pair{2, "SAME"}}) {
        tabs->setSelectedItem(tabs->Tabs().Item(tab));
        db.queue(Response::status(0, "3 stock line(s) of client DEMO moved from WH01 to WH03."));
        EXPECT_EQ(click(), QStringList{QStringLiteral("pallet_relocation_by_client  N'DEMO',  N'WH01',  N'WH03',  N'%1',"
                                                      "  N'R-01',  N'ADMIN'")
                                           .arg(QLatin1String(key))});
    }
}

} // namespace
