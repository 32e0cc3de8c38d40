// The purchase order screen against the recording database: every call it sends, as
// the server receives it; Get and the editable state by status; the page guard; the
// item fill by tracking flags; the line checks; and the mends (every refused header
// save an error without shipment information, the approval rule of a typed client, no
// endless creation question).

#include "InboundFixture.h"

#include "controls/Frame.h"
#include "platform/Clock.h"
#include "tests/support/RecordingReportRunner.h"

namespace inboundtest {
namespace {

// Registers a successful answer for the usual calls on order PO1, so a test states only the answer
// it wants to differ. The helpers repeat the user's steps: open, fetch, click a line, change page.
class POEntryTest : public InboundScreenTest {
protected:
    void SetUp() override
    {
        InboundScreenTest::SetUp();
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        db.on(QStringLiteral("get_purchase_order"), orderRow());
        // Registered with its full argument list, because the same procedure serves two reads:
        // this one without a line number fills the grid, the one below ends in ", 1" and returns a
        // single line in full.
        db.on(QStringLiteral("EXEC get_po_detail  N'POENTRY',  N'DEMO',  N'PO1'"),
              Response::rows({"Line_No", "item_no", "Description", "UOM", "Qty"},
                             {{1, "ITEM001", "Noodles", "CTN", 20}, {2, "ITEM003", "Rice", "EA", 50}}));
        // What a click on the first grid line brings into the entry boxes. The null Prod_Date has
        // to leave its picker empty, while expiry_date fills one.
        db.on(QStringLiteral("EXEC get_po_detail  N'POENTRY',  N'DEMO',  N'PO1', 1"),
              Response::row({"item_no", "Description", "UOM", "Qty", "Currency", "unit_cost", "req_delivery", "Grade",
                             "lot", "batch", "expiry_date", "Prod_Date", "udf1", "Owner", "Status"},
                            {"ITEM001", "Noodles", "CTN", 20, "MYR", 96, QDate(2026, 3, 9), "A", "LOT2610", "",
                             QDate(2028, 1, 31), QVariant(), "u1", "", "OPEN"}));
        // Lot and expiry are tracked by default, so LOT2610 and its expiry date have boxes to go
        // into and come back in the line save.
        db.on(QStringLiteral("exec get_product_config"), productConfig(true));
        db.on(QStringLiteral("get_product_uom"), Response::rows({"UOM"}, {{"EA"}, {"CTN"}}));
        // Status 0 with the order number and its status; tests of refusals replace this row with a
        // negative status.
        db.on(QStringLiteral("upd_purchase_order"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No", "Status"},
                            {0, "Purchase Order PO1 updated.", "", "PO1", "DATA ENTRY"}));
        db.on(QStringLiteral("po_ship_info_update"), Response::status(0, "Shipment information updated."));
        db.on(QStringLiteral("upd_order_line"), Response::status(0, "Line saved."));
        db.on(QStringLiteral("delete_po_detail"), Response::status(0, "Line deleted."));
        db.on(QStringLiteral("del_purchase_order"), Response::status(0, "Purchase Order PO1 deleted."));
        db.on(QStringLiteral("po_release_update"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Released.", "", "WAITING"}));
    }

    // Cast anew from the pointer on each use, so it follows the screen opened last and gives null
    // once that screen is destroyed.
    inbound::frmPOEntry* po() const { return qobject_cast<inbound::frmPOEntry*>(screen.data()); }

    inbound::frmPOEntry* open()
    {
        screen = new inbound::frmPOEntry;
        screen->Show();
        flushEvents();
        return po();
    }

    // Opens the screen and fetches order PO1 as the user does: its number, then Get.
    void openOrder(const QString& status = QStringLiteral("DATA ENTRY"))
    {
        // Registered before the screen opens and fetches, so the order arrives with the status
        // asked for. The registration stays in force for later reads in the same test.
        db.on(QStringLiteral("get_purchase_order"), orderRow(status));
        open();
        combo("cboOrder")->setText(QStringLiteral("PO1"));
        po()->cmdGet();
        flushEvents();
        // The calls and messages of opening and fetching are dropped, so counts in the tests begin
        // at zero after this helper.
        forget();
    }

    // A click on a line of the grid.
    void grdOrder_click(int row) const
    {
        // The row is set before the signal, because a click is taken to mean the grid's current
        // row. Row 0 is the heading; orders lines start at 1.
        controls::FlexGrid* g = grid("grdOrder");
        g->setRow(row);
        emit g->Click();
        flushEvents();
    }

    // As on the other tabbed screens, the guard may refuse the page; currentPage() tells which one
    // is up.
    void showPage(const char* key) const
    {
        c<controls::TabStrip>("tabPage")->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
        flushEvents();
    }
};

// The first part compares texts the screen builds without sending them; the second part presses
// Delete and looks at what reached the database.
TEST_F(POEntryTest, EveryHeaderCallAsTheServerReceivesIt)
{
    openOrder();
    // The loaded order's values go back at their places; the status label is sent as
    // shown, the user twentieth.
    const struct {
        // The texts are built when this table is initialised, that is, while the loaded order is
        // still on the screen and before the delete further down. REF-1 and SUP01 appear without
        // the blanks they had in the answered row.
        const char* what;
        QString sent;
        const char* expected;
    } calls[] = {
        {"header read", po()->headerReadText(), "get_purchase_order  N'DEMO',  N'PO1',  N'REF-1'"},
        {"header save", po()->headerSaveText(),
         "upd_purchase_order  N'DEMO',  N'PO1',  N'NORMAL',  N'DATA ENTRY',  N'REF-1',  N'SUP01',  N'30 DAYS', "
         " N'Global Foods',  N'5 Export Road',  N'Unit 3',  N'Singapore',  N'SG',  N'609428',  N'Mei',  N'+65 1', "
         " N'+65 2',  N'SEA',  N'DHL',  N'Keep dry',  N'JOHN',  N'Jurong',  N'SG-01'"},
        // Empty date pickers go as NULL, the containers as a number.
        {"shipment information", po()->shipInfoText(QStringLiteral("Y")),
         "po_ship_info_update  N'DEMO',  N'PO1',  N'Lim',  N'MAYBANK',  {d'2026-05-01'},  N'LC-77', NULL, "
         " {d'2026-09-30'},  N'MV Star', 2,  N'SG',  N'MY', NULL,  {d'2026-06-20'},  N'by sea',  N'fragile', "
         " N'JOHN',  N'Y'"},
        {"lines", po()->linesReadText(), "EXEC get_po_detail  N'POENTRY',  N'DEMO',  N'PO1'"},
        {"one line", po()->linesReadText(QStringLiteral("2")), "EXEC get_po_detail  N'POENTRY',  N'DEMO',  N'PO1', 2"},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.what);
        EXPECT_EQ(call.sent, QString::fromLatin1(call.expected));
    }

    // Delete, the supplier fill, release and the approval check, sent by their buttons.
    scriptedUi().queueAnswer(platform::vbYes);
    // Delete asks first, so the Yes has to be queued before it. Without a Yes the call below would
    // not be sent.
    po()->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("del_purchase_order")),
              QStringList{"del_purchase_order  N'DEMO',  N'PO1',  N'JOHN'"});
    // Deleting is followed by this call. openOrder has forgotten the ones before it, so exactly
    // one is expected.
    EXPECT_EQ(db.textsTo(QStringLiteral("extract_purchase_order")),
              QStringList{"extract_purchase_order  N'DEMO', N'Data Entry', N'Order_No'"});
}

// The three steps share one order and run in sequence: the supplier fill, the release, which
// changes the status label, then the approval check.
TEST_F(POEntryTest, SupplierReleaseAndApprovalCalls)
{
    openOrder();
    // Registered with the leading exec, as the screen sends it, while textsTo below finds the call
    // by the procedure name alone.
    db.on(QStringLiteral("exec get_supplier"),
          Response::row({"supplier_name", "Street", "Building", "Street3", "Town", "State", "Country", "post_code",
                         "Phone", "fax", "contact_person"},
                        {"Pacific Packaging", "18 Port St", "B2", "", "Bangkok", "BKK", "TH", "10120", "+66", "+67",
                         "Somchai"}));
    combo("cboSupplier")->setText(QStringLiteral("SUP02"));
    // Leaving the supplier box is what sends the read; the name, building and contact then come
    // from the answered row.
    emit combo("cboSupplier")->LostFocus();
    EXPECT_EQ(db.textsTo(QStringLiteral("get_supplier")), QStringList{"exec get_supplier  N'DEMO',  N'SUP02'"});
    EXPECT_EQ(text("txtSupplier")->Text(), "Pacific Packaging");
    EXPECT_EQ(text("txtBldg")->Text(), "B2");
    EXPECT_EQ(text("txtContact")->Text(), "Somchai");
    // A supplier the server does not know leaves the address as it was.
    db.on(QStringLiteral("exec get_supplier"), Response::empty());
    combo("cboSupplier")->setText(QStringLiteral("NOPE"));
    emit combo("cboSupplier")->LostFocus();
    EXPECT_EQ(text("txtSupplier")->Text(), "Pacific Packaging");

    // Release also asks for confirmation, so a Yes has to be waiting.
    scriptedUi().queueAnswer(platform::vbYes);
    po()->cmdRelease_Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("po_release_update")),
              QStringList{"po_release_update  N'DEMO',  N'PO1',  N'JOHN'"});
    // WAITING is taken from the Status column of the release answer, not worked out by the screen.
    EXPECT_EQ(c<controls::Label>("lblStatus")->Caption(), "WAITING");

    // A refusal that still carries data: status -1 together with level 2, which has to reach its
    // box.
    db.on(QStringLiteral("po_approval_check"), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "approval_level",
                                                              "approval_flag"},
                                                             {-1, "Not approved yet.", "", 2, "N"}));
    po()->cmdApprovalCheck_Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("po_approval_check")),
              QStringList{"po_approval_check  N'DEMO',  N'PO1',  N'JOHN'"});
    // A negative status still fills the boxes before its message.
    EXPECT_EQ(text("txtApprovalLevel")->Text(), "2");
    EXPECT_EQ(lastStyle(), platform::vbCritical);
}

// Each status gets its own screen, so that the editable state cannot be left over from the
// previous case.
TEST_F(POEntryTest, GetAndTheEditableStateByStatus)
{
    struct Case {
        const char* status;
        bool editable;
    };
    // WAITING can still be edited; of the four tested, CLOSED and CANCELLED lock the order.
    for (const Case& k : {Case{"DATA ENTRY", true}, Case{"WAITING", true}, Case{"CLOSED", false},
                          Case{"CANCELLED", false}}) {
        SCOPED_TRACE(k.status);
        openOrder(QString::fromLatin1(k.status));
        EXPECT_EQ(po()->editable(), k.editable);
        // The heading row plus the two lines: a locked order still shows its lines.
        EXPECT_EQ(grid("grdOrder")->Rows(), 3);
        // The release button follows the lines, whatever the status.
        EXPECT_TRUE(c<controls::CommandButton>("cmdRelease")->isEnabled());
        // Closed here because the next round stores a new screen in the same pointer.
        screen->Unload();
        flushEvents();
    }
}

// Covers the three ways Get can end without a stored order: a key field is blank, the user
// declines to create, or the user agrees.
TEST_F(POEntryTest, GetDoesNothingWithoutClientOrOrderAndAsksBeforeCreating)
{
    open();
    // Opening the screen sends calls of its own; they are dropped so that an empty call list
    // really means Get sent nothing.
    forget();
    combo("cboClient")->setText(QString());
    combo("cboOrder")->setText(QStringLiteral("PO9"));
    po()->cmdGet();
    combo("cboClient")->setText(QStringLiteral("DEMO"));
    combo("cboOrder")->setText(QString());
    po()->cmdGet();
    // Checks the whole call list instead of one procedure, so a read of any kind would fail it.
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_TRUE(prompts().isEmpty());

    // An unknown number: No refuses, Yes saves the header and reads it back.
    db.on(QStringLiteral("get_purchase_order"), Response::empty());
    combo("cboOrder")->setText(QStringLiteral("PO9"));
    scriptedUi().queueAnswer(platform::vbNo);
    po()->cmdGet();
    // The refusal shows two messages in this order, the question and then the error, and the count
    // below confirms nothing was saved.
    EXPECT_EQ(prompts(), (QStringList{"Create Specified Purchase Order Number?", "Error! Invalid Purchase Order."}));
    EXPECT_EQ(db.count(QStringLiteral("upd_purchase_order")), 0);

    forget();
    // A queued answer serves one call. The registered answer for this procedure is empty as well,
    // so a read after the save finds no order either.
    db.queue(Response::empty());  // the first read: not there yet
    scriptedUi().queueAnswer(platform::vbYes);
    po()->cmdGet();
    // One save and one shipment update, although the order is still not found afterwards: the
    // creation is not started a second time.
    EXPECT_EQ(db.count(QStringLiteral("upd_purchase_order")), 1);
    EXPECT_EQ(db.count(QStringLiteral("po_ship_info_update")), 1);
    EXPECT_TRUE(po()->editable());
}

// The header save is refused while the order stays unknown, the combination in which reading again
// after the save could lead back to the creation question.
TEST_F(POEntryTest, MendARefusedNewOrderIsNotOfferedAgainWithoutEnd)
{
    open();
    db.on(QStringLiteral("get_purchase_order"), Response::empty());
    db.on(QStringLiteral("upd_purchase_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"}, {-1, "Invalid Client Code.", "", "PO9"}));
    combo("cboOrder")->setText(QStringLiteral("PO9"));
    forget();
    // Two answers are queued although one question is expected. If the screen asked again, the
    // second Yes would let it carry on, and the message list and the save count below would both
    // show it.
    scriptedUi().queueAnswer(platform::vbYes);
    scriptedUi().queueAnswer(platform::vbYes);
    po()->cmdGet();
    EXPECT_EQ(prompts(), (QStringList{"Create Specified Purchase Order Number?", "Invalid Client Code."}));
    EXPECT_EQ(db.count(QStringLiteral("upd_purchase_order")), 1);
}

// Status 0 and 1 count as accepted and are followed by the shipment update; -1 and -2 are
// refusals, shown with the error icon and sent no further.
TEST_F(POEntryTest, MendEveryRefusedHeaderSaveIsAnErrorWithoutShipmentInformation)
{
    struct Case {
        int status;
        bool shipped;
        int icon;
    };
    for (const Case& k : {Case{0, true, platform::vbInformation}, Case{1, true, platform::vbInformation},
                          Case{-1, false, platform::vbCritical}, Case{-2, false, platform::vbCritical}}) {
        SCOPED_TRACE(k.status);
        // The answer under test is registered after openOrder, whose Get does not save. It stays
        // in force until the next round replaces it.
        openOrder();
        db.on(QStringLiteral("upd_purchase_order"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No", "Status"},
                            {k.status, "Answer", "", "PO1", "DATA ENTRY"}));
        po()->cmdSave();
        EXPECT_EQ(po()->lastHeaderStatus(), k.status);
        EXPECT_EQ(db.count(QStringLiteral("po_ship_info_update")), k.shipped ? 1 : 0);
        // The first message is the header's answer. The last one would not do, because an accepted
        // save goes on to the shipment update, which has an answer of its own.
        EXPECT_EQ(scriptedUi().messages().value(0).style & 0xF0, k.icon);
        // The order is read again either way.
        EXPECT_EQ(db.count(QStringLiteral("get_purchase_order")), 1);
        screen->Unload();
        flushEvents();
    }
}

// The approval rule belongs to the client, so it has to be read again when another client is typed
// and not kept from the one the screen opened with.
TEST_F(POEntryTest, MendATypedClientTakesItsOwnApprovalRule)
{
    // Registered with the client in the text, so that the two clients get different answers from
    // the same procedure.
    db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO'"), Response::row({"param_value"}, {"N"}));
    db.on(QStringLiteral("client_parameter_tbl_get  N'ACME'"), Response::row({"param_value"}, {"Y"}));
    openOrder();
    EXPECT_FALSE(po()->poAuthorisation());
    combo("cboClient")->setText(QStringLiteral("ACME"));
    // Leaving the client box is what makes the screen ask for the rule of ACME; the value turns
    // from false to true.
    emit combo("cboClient")->LostFocus();
    EXPECT_TRUE(po()->poAuthorisation());

    // Approval is required and the approval switch is off: no release is sent.
    forget();
    scriptedUi().queueAnswer(platform::vbYes);
    po()->cmdRelease_Click();
    // The second message, after the confirmation question. The user is asked first and the
    // approval rule is applied once Yes is given, so the queued answer is needed even though no
    // release goes out.
    EXPECT_EQ(prompts().value(1), "Purchase Order Not Authorised");
    EXPECT_EQ(db.count(QStringLiteral("po_release_update")), 0);
}

// The guard is tried without a number first and then with a loaded order; the same tab selection
// gives opposite results.
TEST_F(POEntryTest, TheDetailPageNeedsAnOrderNumber)
{
    open();
    combo("cboOrder")->setText(QString());
    forget();
    showPage("DETAIL");
    EXPECT_EQ(po()->currentPage(), "HEADER");
    EXPECT_EQ(prompts(), QStringList{"Please specify Purchase Order"});
    EXPECT_FALSE(c<controls::Frame>("fraDetail")->isVisibleTo(screen));

    openOrder();
    showPage("DETAIL");
    EXPECT_EQ(po()->currentPage(), "DETAIL");
    EXPECT_TRUE(c<controls::Frame>("fraDetail")->isVisibleTo(screen));
    // While lines are being edited the client frame is locked and release is off, although a
    // loaded order has the release button on while the header page is up.
    EXPECT_FALSE(c<controls::Frame>("fraClient")->isEnabled());
    EXPECT_FALSE(c<controls::CommandButton>("cmdRelease")->isEnabled());
    // The attribute tabs show one frame at a time.
    c<controls::TabStrip>("tabAttribute")->Tabs().Item(QStringLiteral("PAGE2"))->setSelected(true);
    // The attribute frames share one name and differ by index: PAGE2 shows index 2 and hides index
    // 1.
    EXPECT_TRUE(c<controls::Frame>("fraAttribute", 2)->isVisibleTo(screen));
    EXPECT_FALSE(c<controls::Frame>("fraAttribute", 1)->isVisibleTo(screen));
}

// Lot and owner are switched in opposition, so a box that ignored its flag would fail in one of
// the two rounds.
TEST_F(POEntryTest, TheItemFillEnablesTheAttributesTheProductTracks)
{
    struct Case {
        bool lot;
        bool owner;
    };
    for (const Case& k : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(k.lot);
        db.on(QStringLiteral("exec get_product_config"), productConfig(k.lot, k.owner));
        db.on(QStringLiteral("item_cost_get"), Response::row({"Currency", "unit_price"}, {"SGD", 3.25}));
        // Two different units are answered so that the check below can tell which one is taken:
        // item_uom EA, not packing CTN.
        db.on(QStringLiteral("product_uom_whole_loose_get"), Response::row({"item_uom", "packing"}, {"EA", "CTN"}));
        openOrder();
        showPage("DETAIL");
        combo("cboItem")->setText(QStringLiteral("ITEM001"));
        // Leaving the item box starts the whole fill: tracking flags, cost and unit. The answers
        // above have to be registered by then.
        emit combo("cboItem")->LostFocus();
        // Asked for as plain QWidget because just the enabled state matters here, whatever kind of
        // control each one is.
        EXPECT_EQ(c<QWidget>("txtLotNo")->isEnabled(), k.lot);
        // Expiry follows the lot flag because productConfig sets both together; batch has no flag
        // of its own there and stays off in both rounds.
        EXPECT_EQ(c<QWidget>("txtExpiry")->isEnabled(), k.lot);
        EXPECT_FALSE(c<QWidget>("txtBatchNo")->isEnabled());
        EXPECT_EQ(c<QWidget>("cboCustomer")->isEnabled(), k.owner);
        // The grade comes from default_grade in the product configuration.
        EXPECT_EQ(combo("cboGrade")->Text(), "A");
        EXPECT_EQ(text("txtUnitCost")->Text(), "3.25");
        EXPECT_EQ(combo("cboUnit2")->Text(), "EA");
        // The cost is asked for the supplier of the order header, SUP01, as well as the item, so
        // the order has to be loaded first.
        EXPECT_EQ(db.textsTo(QStringLiteral("item_cost_get")),
                  QStringList{"item_cost_get  N'DEMO',  N'SUP01',  N'ITEM001'"});
        screen->Unload();
        flushEvents();
    }
}

// Follows one line through its life: a click fills the entry, the save sends it back whole, and a
// second click prepares the delete.
TEST_F(POEntryTest, LineEditSaveAndDeleteCalls)
{
    openOrder();
    showPage("DETAIL");
    // Reads the line by its number; the values below come from the single-line answer, not from
    // the grid.
    grdOrder_click(1);
    EXPECT_EQ(text("txtLine")->Text(), "1");
    EXPECT_EQ(combo("cboUnit2")->Text(), "CTN");
    EXPECT_EQ(text("txtLotNo")->Text(), "LOT2610");
    EXPECT_EQ(c<controls::DTPicker>("txtExpiry")->date(), QDate(2028, 1, 31));
    // The answered production date is null, and the picker stays empty instead of showing some
    // date.
    EXPECT_TRUE(c<controls::DTPicker>("txtProdDate")->isNull());
    EXPECT_EQ(text("txtLineStatus")->Text(), "OPEN");

    text("txtLineRemark")->setText(QStringLiteral("fragile"));
    forget();
    po()->cmdSave();
    // Quantity 20 and cost 96 go as numbers without quotes, the line number as text, dates as
    // {d'...'} and blank boxes as NULL. Supplier and reference are taken from the header. The
    // typed remark stands between the user and u1, so a value added or dropped earlier in the list
    // would shift it.
    EXPECT_EQ(db.textsTo(QStringLiteral("upd_order_line")),
              QStringList{"upd_order_line  N'DEMO',  N'PO1',  N'1',  N'SUP01',  N'REF-1', NULL,  N'ITEM001', NULL, NULL, "
                          " N'CTN', 20,  N'MYR', 96,  {d'2026-03-09'},  N'A',  N'LOT2610', NULL,  {d'2028-01-31'}, NULL, "
                          "NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'JOHN',  N'fragile',  N'u1', NULL, NULL, NULL, NULL"});
    // A saved line reloads the grid and clears the entry.
    EXPECT_EQ(db.count(QStringLiteral("EXEC get_po_detail  N'POENTRY',  N'DEMO',  N'PO1'")), 1);
    EXPECT_EQ(text("txtLine")->Text(), "");

    // The save has emptied the line number, and delete needs one, so the line is picked again.
    grdOrder_click(1);
    forget();
    db.on(QStringLiteral("delete_po_detail"), Response::status(-2, "Line 1 has receipts."));
    // A refusal other than -1. The first message recorded is already the server's answer: no
    // question is asked before a line is deleted.
    po()->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("delete_po_detail")),
              QStringList{"delete_po_detail  N'DEMO',  N'PO1',  N'1',  N'JOHN'"});
    // Only -1 carries the error icon here.
    EXPECT_EQ(scriptedUi().messages().value(0).style, platform::vbInformation);
}

// Each case breaks one rule and has to end with a single message and no line call to the database.
TEST_F(POEntryTest, LineChecksBeforeTheServer)
{
    struct Case {
        const char* what;
        const char* status;
        const char* line;
        bool ownerList;
        bool save;
        const char* message;
    };
    // The first row has a line number, so only the CLOSED status can stop it; the second can be
    // edited but has no line. The third saves with an owner that is not in the list.
    const Case cases[] = {
        {"delete on a closed order", "CLOSED", "1", false, false, "Error! Purchase Order cannot be modified."},
        {"delete without a line", "DATA ENTRY", "", false, false, "Invalid Line Number!"},
        {"owner not in its list", "DATA ENTRY", "", true, true, "Invalid Customer Code."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        openOrder(QString::fromLatin1(k.status));
        showPage("DETAIL");
        text("txtLine")->setText(QString::fromLatin1(k.line));
        if (k.ownerList) {
            // The list holds CUST01 and the box is given CUST09, so the typed owner has something
            // to be compared with and fails.
            combo("cboCustomer")->AddItem(QStringLiteral("CUST01"));
            combo("cboCustomer")->setText(QStringLiteral("CUST09"));
        }
        forget();
        if (k.save)
            po()->cmdSave();
        else
            po()->cmdDelete();
        EXPECT_EQ(prompts(), QStringList{QString::fromLatin1(k.message)});
        // Both counts are added, so one check covers the delete and the save routes.
        EXPECT_EQ(db.count(QStringLiteral("delete_po_detail")) + db.count(QStringLiteral("upd_order_line")), 0);
        screen->Unload();
        flushEvents();
    }
}

// With decimals allowed a quantity keeps three places, otherwise it is rounded to a whole number,
// a half going to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
TEST_F(POEntryTest, QuantitiesRoundByTheirUnit)
{
    // Registered by unit, so that KG and EA get opposite answers about decimals.
    db.on(QStringLiteral("get_uom  N'KG'"), Response::row({"UOM", "decimals"}, {"KG", "Y"}));
    db.on(QStringLiteral("get_uom  N'EA'"), Response::row({"UOM", "decimals"}, {"EA", "N"}));
    openOrder();
    showPage("DETAIL");
    struct Case {
        const char* unit;
        const char* typed;
        const char* shown;
    };
    for (const Case& k : {Case{"KG", "2.34567", "2.346"}, Case{"EA", "2.5", "2"}, Case{"EA", "3.5", "4"}}) {
        SCOPED_TRACE(k.typed);
        // The unit goes in before the quantity, since it decides the rounding when the quantity
        // box is left.
        combo("cboUnit2")->setText(QString::fromLatin1(k.unit));
        text("txtQty2")->setText(QString::fromLatin1(k.typed));
        emit text("txtQty2")->LostFocus();
        EXPECT_EQ(text("txtQty2")->Text(), k.shown);
    }
}

} // namespace
} // namespace inboundtest

namespace inboundtest {
namespace {

// Built on the base fixture alone, without the answers of POEntryTest; the test registers the one
// order it needs.
class POEntryLookUps : public InboundScreenTest {};

// Types a short text into each box, opens its look-up, cancels it and compares what the window was
// asked. The last part chooses a row instead of cancelling.
TEST_F(POEntryLookUps, EachLookUpAsksWithItsSearchValues)
{
    db.on(QStringLiteral("get_purchase_order"), orderRow());
    screen = new inbound::frmPOEntry;
    screen->Show();
    flushEvents();
    combo("cboOrder")->setText(QStringLiteral("PO1"));
    qobject_cast<inbound::frmPOEntry*>(screen.data())->cmdGet();
    struct Case {
        const char* box;
        const char* kind;
        QStringList values; // search values 1 to 5
    };
    // The rows share one screen, so their order matters. The supplier row leaves DH in its box,
    // and the item rows send that as their fifth value; placed first, they would send the order's
    // own supplier. The order box comes last because cancelling it empties it.
    const Case cases[] = {
        {"cboSupplier", "SUPPLIER", {"DEMO", "DH%", "APPROVED", "", ""}},
        {"cboPaymentTerm", "PARAMETER", {"PAY-TERM", "DH", "CLERK", "", ""}},
        {"cboShipMode", "PARAMETER", {"SHIP MODE", "DH", "CLERK", "", ""}},
        {"cboBank", "PARAMETER", {"BANK", "DH", "CLERK", "", ""}},
        {"cboShipFrom", "PARAMETER", {"COUNTRY", "DH", "CLERK", "", ""}},
        {"cboCarrier", "ENTITY", {"DH", "CARRIER", "CLERK", "", ""}},
        {"cboItem", "ITEM", {"DEMO", "DH%", "SU", "ACTIVE", "DH"}},  // the supplier typed above
        {"cboItemDescr", "ITEM", {"DEMO", "DH%", "DSU", "ACTIVE", "DH"}},
        {"cboCustomer", "STOCK_OWNER", {"DEMO", "DH%", "DH", "", ""}},
        {"cboGrade", "PARAMETER", {"GRADE", "DH", "CLERK", "", ""}},
        {"cboCurrency", "PARAMETER", {"CURRENCY", "DH", "CLERK", "", ""}},
        {"cboOrder", "PURCHASE", {"DEMO", "DH", "DATA ENTRY", "", ""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        controls::ComboBox* box = combo(k.box);
        box->setText(QStringLiteral("DH"));
        // The owner look-up also sends the item, expected as its third value, so the item box is
        // filled again after its own look-up was cancelled.
        if (QLatin1String(k.box) == "cboCustomer")
            combo("cboItem")->setText(QStringLiteral("DH"));
        // Queued for each round, before the popup, so that the window closes without a choice.
        testsupport::scriptedLookups().queueCancel();
        box->showPopup();
        flushEvents();
        const testsupport::LookupRequest request = testsupport::scriptedLookups().lastRequest();
        EXPECT_EQ(request.kind(), k.kind);
        // Position 0 is skipped: the expected lists start with search value 1.
        EXPECT_EQ(request.searchOption.mid(1, 5), k.values);
    }
    // A cancelled order look-up empties the order box; a chosen order is fetched at once.
    EXPECT_EQ(combo("cboOrder")->Text(), "");
    db.clearCalls();
    // The first column is the order number that goes into the box; no Get is called afterwards.
    testsupport::scriptedLookups().queueRow({"PO1", "REF-1"});
    combo("cboOrder")->showPopup();
    flushEvents();
    EXPECT_EQ(combo("cboOrder")->Text(), "PO1");
    EXPECT_EQ(db.count(QStringLiteral("get_purchase_order")), 1);
    EXPECT_EQ(text("txtSupplier")->Text(), "Global Foods");
}

// Checks what has to be filled in before a report runs, then which template is used when the
// client has one of its own and when it has none.
TEST_F(POEntryTest, PrintChecksThenTheClientsTemplateOrTheSystemOne)
{
    // Receives the report runs for as long as it exists, so it has to outlive the last preview.
    testsupport::RecordingReportRunner runner;
    db.on(QStringLiteral("get_menu_report"), Response::rows({"template_name"}, {{"PurchaseOrder.rpt"}}));
    openOrder();
    const struct {
        const char* client;
        const char* order;
        const char* message;
    } checks[] = {{"", "PO1", "Invalid Client!"}, {"DEMO", "", "Invalid Purchase Order!"}};
    for (const auto& k : checks) {
        combo("cboClient")->setText(QString::fromLatin1(k.client));
        combo("cboOrder")->setText(QString::fromLatin1(k.order));
        forget();
        po()->cmdPrint();
        EXPECT_EQ(prompts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_EQ(lastStyle() & 0xF0, platform::vbCritical);
    }
    EXPECT_TRUE(runner.runs.isEmpty());
    // The client is still DEMO from the last row, so filling the order completes what the report
    // needs.
    combo("cboOrder")->setText(QStringLiteral("PO1"));
    // No template of the client's own: the system report of the code, with the user third.
    po()->cmdPrint();
    // The client's template is asked for even though none is registered; the empty result is what
    // leads to the system report.
    EXPECT_EQ(db.textsTo(QStringLiteral("report_template_get")).size(), 1);
    EXPECT_EQ(runner.runs, QStringList{"print PurchaseOrder.rpt|DEMO|PO1|JOHN"});
    // From here on the client has a template, and the same order goes to AcmePO.rpt with the same
    // values. The first run stays in the list, so this one is second.
    db.on(QStringLiteral("report_template_get"), Response::rows({"template_name"}, {{"AcmePO.rpt"}}));
    po()->cmdPreview();
    EXPECT_EQ(runner.runs.value(1), "preview AcmePO.rpt|DEMO|PO1|JOHN");
}

// The parts share one loaded order. The cancelled credit search empties the order number, so the
// steps that need the order come before it.
TEST_F(POEntryTest, ShippingTabsUpdateAnswerLetterOfCreditAndStockChecks)
{
    openOrder();
    c<controls::TabStrip>("tabShip")->Tabs().Item(QStringLiteral("INFORMATION"))->setSelected(true);
    flushEvents();
    EXPECT_TRUE(c<controls::Frame>("fraShipInfo")->isVisibleTo(screen));
    EXPECT_FALSE(c<controls::Frame>("fraShipInstr")->isVisibleTo(screen));

    // A refused update shows as an error, an accepted one as information.
    for (const auto& [status, icon] : {std::pair{-1, int(platform::vbCritical)}, std::pair{0, int(platform::vbInformation)}}) {
        // The answer is replaced in each round while the screen stays open, so the button is tried
        // against a refusal first and an acceptance second.
        db.on(QStringLiteral("po_ship_info_update"), Response::status(status, "Answer"));
        forget();
        c<controls::CommandButton>("cmdShipInfo")->click();
        EXPECT_EQ(lastStyle() & 0xF0, icon) << status;
    }

    // The letter-of-credit search asks with the typed credit; cancelled, the order box
    // empties and the Get that follows asks by the document reference alone.
    forget();
    // The cancel is queued before the list is opened, or the scripted window would have no answer
    // to give.
    testsupport::scriptedLookups().queueCancel();
    combo("cboLCno")->setText(QStringLiteral("LC-77"));
    combo("cboLCno")->showPopup();
    flushEvents();
    const testsupport::LookupRequest request = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(QStringList({request.kind(), request.value(1), request.value(2)}), QStringList({"PO_LC", "DEMO", "LC-77"}));
    // NULL in second place is the emptied order number. The comparison stops after the comma that
    // follows, leaving the reference itself unchecked.
    EXPECT_TRUE(db.textsTo(QStringLiteral("get_purchase_order")).value(0).startsWith(
        QStringLiteral("get_purchase_order  N'DEMO', NULL,")));

    // Stock: client and product first.
    showPage("DETAIL");
    // The client is still filled, so the missing product is the one reason left for the stock
    // check to stop.
    combo("cboItem")->setText(QString());
    forget();
    c<controls::CommandButton>("cmdStock")->click();
    EXPECT_EQ(prompts(), QStringList{"Please specify Product."});
}

} // namespace
} // namespace inboundtest
