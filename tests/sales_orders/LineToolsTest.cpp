// The line's attribute panel, qualified barcode scanning and the transport order on the
// sales-order entry screen, against the recording database: the call texts exactly, the
// tabs and boxes the server's rows give, what the stock query's answers change on the
// line, what a scan fills and when it saves, and the transport tab per client.

#include "controls/Frame.h"
#include "controls/Label.h"
#include "framework/FormRegistry.h"
#include "framework/Screen.h"
#include "tests/sales_orders/SOFixture.h"

#include <QTest>

namespace {

using namespace sotest;

// The stock query pop-up as its driver reaches it: the boxes it fills and the grid it
// reads the answer from.
class StockQueryStandIn : public framework::Dialog {
public:
    StockQueryStandIn() : Dialog(QStringLiteral("frmQueryStock"), 6000, 4000)
    {
        QList<ControlDecl> decls;
        // The offset is raised before each use, so the boxes stack down the left edge 200 apart:
        // the first stands at 200 and the eighth at 1600. What counts are the names, because the
        // boxes and the grid are reached by name and not through members of this class.
        int top = 0;
        for (const char* box : {"txtClient", "txtItem", "txtQOH", "txtCustomer", "txtSalesOrder", "txtCustomLot",
                                "txtLotNo", "txtWarehouse"})
            decls.append({Kind::TextBox, box, "", 0, double(top += 200), 1000, 200});
        decls.append({Kind::CommandButton, "cmdSelect", "Select", 2000, 0, 1000, 300});
        decls.append({Kind::FlexGrid, "Grid", "", 2000, 400, 3000, 2000});
        declareControls(this, decls);
    }
};

// The next stock query answers `word` with one row of `cells` (18 columns) chosen, or in
// the size-colour matrix the cell of column 4 under the size "M".
void stockQueryAnswers(const QString& word, const QStringList& cells = {})
{
    // The screen opens the pop-up by its form name, so registering this class under that name puts
    // it in the query's place. The factory makes a new dialog for each opening, and nothing is
    // carried from one answer to the next.
    forms::registerForm(QStringLiteral("frmQueryStock"), [] { return new StockQueryStandIn; });
    // The callback runs later, when the screen under test opens the pop-up, so it holds its own
    // copies of the word and the cells. It must be queued before the call that opens the query,
    // and each call of this helper serves one opening.
    testsupport::scriptedUi().queueModal([word, cells](QWidget* w) {
        auto* grid = controls::ctl<FlexGrid>(w, QStringLiteral("Grid"));
        grid->setCols(18);
        grid->setRows(2);
        // QStringList::value gives an empty string past the end of the list, so a short list, or
        // none at all, leaves the remaining columns blank instead of failing.
        for (int c = 0; c < 18; ++c)
            grid->setTextMatrix(1, c, cells.value(c));
        // Row 0 is the heading row. With row 1 and column 4 made current below, a reader that goes
        // by the chosen cell finds "M" as its heading, while a reader that goes by the chosen row
        // takes the cells of row 1. One grid thus serves both kinds of query.
        grid->setTextMatrix(0, 4, QStringLiteral("M"));
        grid->setRow(1);
        grid->setCol(4);
        setTag(grid, word);
        return 0;
    });
}

// Both product lookups answer ITEM001 and the item starts with no attribute rows. A test that
// needs attribute boxes calls attributes() before itemEntered(), because the boxes are built from
// the answer in force when the item is entered.
class LineToolsTest : public SOScreenTest {
protected:
    void SetUp() override
    {
        SOScreenTest::SetUp();
        db.on(QStringLiteral("get_product_info"), Response::rows({"item"}, {{"ITEM001"}}));
        db.on(QStringLiteral("exec get_matching_product"), Response::rows({"item"}, {{"ITEM001"}}));
        attributes(0);
    }

    // The item's attribute rows: n boxes, the first the lot, the second the expiry date.
    void attributes(int n, const char* firstTag = "LOT_NO")
    {
        // Row 1 differs from the others on purpose: a capital Y, no default value and no length.
        // For n = 3 the rows are Y / LOT_NO / TEXT with blanks, y / EXPIRY_DATE / NUMERIC with
        // "dflt" and 12, and y / X3 / TEXT with "dflt" and 12, so one answer covers the button,
        // length, default and alignment rules together.
        QList<QVariantList> rows;
        for (int i = 1; i <= n; ++i)
            rows.append({i == 1 ? "Y" : "y", QStringLiteral("Attribute %1").arg(i),
                         i == 1 ? QString::fromLatin1(firstTag) : i == 2 ? "EXPIRY_DATE" : QStringLiteral("X%1").arg(i),
                         i == 1 ? "" : "dflt", i == 2 ? "NUMERIC" : "TEXT", i == 1 ? "" : "12"});
        db.on(QStringLiteral("item_attribute_control_get"),
              Response::rows({"help_flag", "Caption", "Attribute", "attribute_value", "data_type", "data_length"},
                             rows));
    }

    static QStringList tabCaptions(const frmSOEntry* screen)
    {
        QStringList captions;
        for (int i = 1; i <= screen->tabAttribute->Tabs().Count(); ++i)
            captions << screen->tabAttribute->Tabs().Item(i)->Caption();
        return captions;
    }

    // The order's Detail page with ITEM001 entered.
    frmSOEntry* itemEntered()
    {
        // The page is chosen before the item because the attribute tabs depend on both: the same
        // strip shows fewer tabs on the header page. The item is set as text and then validated by
        // a direct call, without moving the focus.
        frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
        selectTab(screen->tabPage, "DETAIL");
        screen->cboItemNo->setText(QStringLiteral("ITEM001"));
        screen->Validate_SO_Item();
        return screen;
    }
};

TEST_F(LineToolsTest, TheTabsFollowTheRowCountThePageAndTheItem)
{
    // A page holds nine boxes, so the cases stand at the edges: 0 rows give no attribute tab, 9
    // just fill the first, 12 put boxes 10 to 12 on the second, and 19 fill both pages and leave
    // one row over, which has to be reported.
    const struct {
        int rows;
        QStringList tabs;
        int secondPage;
    } cases[] = {
        {0, {"Rmrk", "UDF", "Stock", "Extn"}, 0},
        {9, {"Atb 1", "Rmrk", "UDF", "Stock", "Extn"}, 0},
        {12, {"Atb 1", "Atb 2", "Rmrk", "UDF", "Stock", "Extn"}, 3},
        {19, {"Atb 1", "Atb 2", "Rmrk", "UDF", "Stock", "Extn"}, 9},
    };
    for (const auto& c : cases) {
        attributes(c.rows);
        frmSOEntry* screen = itemEntered();
        EXPECT_EQ(tabCaptions(screen), c.tabs) << c.rows << " rows";
        EXPECT_EQ(screen->tabAttribute->SelectedItem()->Index(), 1);
        // isVisibleTo asks whether a box would show if its frame did. The first tab is in front
        // here, so a plain isVisible could count nothing on the second page even when its boxes
        // are set up correctly.
        int onSecond = 0;
        for (int i = 10; i <= 18; ++i)
            onSecond += screen->txtParam[i]->isVisibleTo(screen->fraAttributes[2]) ? 1 : 0;
        EXPECT_EQ(onSecond, c.secondPage) << c.rows << " rows";
        screen->Unload();
    }
    // The nineteenth row is named, not dropped unseen.
    EXPECT_TRUE(ui().messages().last().prompt.contains("Attribute 19"));

    // Three rows are enough for the rules of a single box: box 1 shows what a blank length and a
    // capital Y do, box 2 the numeric alignment and the given length, and box 3 the default value.
    attributes(3);
    frmSOEntry* screen = itemEntered();
    EXPECT_EQ(sent("item_attribute_control_get").last(), "item_attribute_control_get  N'DEMO',  N'ITEM001',  N'SO'");
    EXPECT_EQ(screen->lblParam[1]->Caption(), "Attribute 1");
    EXPECT_TRUE(screen->cmdParam[1]->isVisibleTo(screen));
    EXPECT_FALSE(screen->cmdParam[2]->isVisibleTo(screen)) << "a lower-case y shows no button";
    EXPECT_EQ(screen->txtParam[1]->MaxLength(), 30) << "a blank length";
    EXPECT_EQ(screen->txtParam[2]->MaxLength(), 12);
    EXPECT_EQ(screen->txtParam[2]->Alignment(), 1) << "NUMERIC: right";
    EXPECT_EQ(screen->txtParam[3]->Text(), "dflt");
    selectTab(screen->tabPage, "HEADER");
    EXPECT_EQ(tabCaptions(screen), (QStringList{"Rmrk", "Extn"})) << "cleared: no attribute, no UDF, no item";
}

TEST_F(LineToolsTest, ReadAndShowGoByTheUpperCasedTag)
{
    // The lower-case tag stands for a server that sends its attribute names in another case.
    // AttributeShow carries the line's values into the boxes and AttributeRead carries them back,
    // and both have to match "lot_no" to the lot.
    attributes(2, "lot_no");
    frmSOEntry* screen = itemEntered();
    screen->m_vLineDiscount = QStringLiteral("5");
    // No box is tagged for the supplier, so the read has to empty this value instead of leaving
    // SUP1 from before. The line discount set above has no box either, yet it must outlast both
    // the read and the clear.
    screen->m_vSupplier = QStringLiteral("SUP1");
    screen->m_vLotNo = QStringLiteral("L-1");
    screen->AttributeShow();
    EXPECT_EQ(screen->txtParam[1]->Text(), "L-1");
    screen->txtParam[1]->setText(QStringLiteral("L-2"));
    screen->txtParam[2]->setText(QStringLiteral("2027-01-31"));
    screen->AttributeRead();
    EXPECT_EQ(screen->m_vLotNo.toString(), "L-2");
    EXPECT_EQ(screen->m_vExpiryDate.toString(), "2027-01-31");
    EXPECT_TRUE(screen->m_vSupplier.toString().isEmpty()) << "no supplier box";
    EXPECT_TRUE(screen->AttributeShown(QStringLiteral("LOT_NO")));
    EXPECT_FALSE(screen->AttributeShown(QStringLiteral("BATCH_NO")));
    screen->Clear_SO_Detail();
    EXPECT_EQ(screen->m_vLineDiscount.toString(), "5") << "the line discount survives the clear";

    // The saved line sends what the boxes hold.
    attributes(2);
    db.on(QStringLiteral("upd_SO_line"), Response::status(0));
    screen = itemEntered();
    screen->cboQty2->setText(QStringLiteral("3"));
    screen->txtParam[1]->setText(QStringLiteral("LOT-9"));
    screen->cmdSave();
    // The arguments are told apart by position, so the split relies on no value holding a comma
    // followed by a blank. A quoted argument is written after two blanks, one of which stays with
    // the piece and is trimmed before comparing.
    const QStringList v = sent("upd_SO_line").last().split(QStringLiteral(", "));
    EXPECT_EQ(v[13].trimmed(), "N'LOT-9'");
}

TEST_F(LineToolsTest, StockQueryAnswersChangeTheLineByMode)
{
    // The values name their columns where they can, such as LOT5 in column 5 and BAT6 in column 6,
    // so a value taken from the wrong column shows at once in the comparison. Column 0 fills the
    // grade, 9 the colour, 12 the custom lot, 14 the packing and 17 the pallet.
    QStringList row(18);
    row[0] = "B";
    row[5] = "LOT5";
    row[6] = "BAT6";
    row[9] = "RED";
    row[10] = "XL";
    row[11] = "C1";
    row[12] = "PERMIT";
    row[14] = "BOX";
    row[15] = "6";
    row[17] = "P-001";
    // Boxes for lot, expiry, batch, colour, size and packing: what no box shows is not
    // kept past the stock figures' read-back.
    attributes(6);
    frmSOEntry* screen = itemEntered();
    const char* tags[] = {"BATCH_NO", "ITEM_COLOR", "ITEM_SIZE", "PPQ_PACKING"};
    // A box serves the field its tag names, so changing tags does the work of other server rows.
    // Boxes 3 to 6 become batch, colour, size and packing; the colour in box 4 is used again near
    // the end of the test.
    for (int i = 0; i < 4; ++i)
        setTag(screen->txtParam[i + 3], QString::fromLatin1(tags[i]));

    stockQueryAnswers(QStringLiteral("SELECTED"), row);
    screen->cboQty2_DropDown();
    EXPECT_EQ(screen->cboGrade->Text(), "B");
    EXPECT_EQ(screen->m_vLotNo.toString() + screen->m_vBatchNo.toString() + screen->m_vItemColor.toString(),
              "LOT5BAT6RED");
    EXPECT_EQ(screen->txtParam[1]->Text(), "LOT5") << "shown in its box";
    EXPECT_EQ(screen->cboCustomLot->Text(), "PERMIT");
    EXPECT_EQ(screen->m_vPPQPacking.toString(), "BOX");

    // One answer is queued for two clicks. The click on slot 0 must not open the query, or it
    // would use up the answer and leave none for the click on slot 2.
    stockQueryAnswers(QStringLiteral("SELECTED"), row);
    screen->cmdParam_Click(0); // no such slot: nothing
    // With the tag PALLET the same box takes column 17 of the chosen row. The tag is set back
    // afterwards so that the later steps find the expiry box again.
    setTag(screen->txtParam[2], QStringLiteral("PALLET"));
    screen->cmdParam_Click(2);
    EXPECT_EQ(screen->txtParam[2]->Text(), "P-001") << "the pallet query's place";
    setTag(screen->txtParam[2], QStringLiteral("EXPIRY_DATE"));

    // The row itself is blank here, so the size can come only from the heading "M" over the chosen
    // column. The lot and custom lot filled earlier must go, while the grade must stay although
    // its column is blank too.
    stockQueryAnswers(QStringLiteral("SELECTED"), {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
    screen->cmdStockMatrix_Click();
    EXPECT_TRUE(screen->m_vLotNo.toString().isEmpty()) << "the matrix empties the lot";
    EXPECT_TRUE(screen->cboCustomLot->Text().isEmpty());
    EXPECT_EQ(screen->m_vItemSize.toString(), "M") << "the size of the chosen column";
    EXPECT_EQ(screen->cboGrade->Text(), "B") << "the grade kept";

    // Opening the order and the earlier steps may have read the lines already, so the calls are
    // forgotten first and the count of 1 belongs to GENERATE alone.
    db.clearCalls();
    stockQueryAnswers(QStringLiteral("GENERATE"));
    screen->cboQty2_DropDown();
    EXPECT_EQ(db.count(QStringLiteral("get_sales_details")), 1) << "the lines reloaded";

    // BLUE is typed into the box only, and the cancelled answer still carries RED in column 9.
    // Finding BLUE in both the box and the field shows that the typed text was read and that the
    // row was ignored.
    screen->txtParam[4]->setText(QStringLiteral("BLUE"));
    stockQueryAnswers(QStringLiteral("CANCELLED"), row);
    screen->cboQty2_DropDown();
    EXPECT_EQ(screen->txtParam[4]->Text(), "BLUE");
    EXPECT_EQ(screen->m_vItemColor.toString(), "BLUE");

    screen->cboItemNo->setText(QString());
    screen->cboQty2_DropDown();
    EXPECT_EQ(ui().prompts().last(), "Please specify Item Code.");
}

TEST_F(LineToolsTest, UserFieldsAndTheCustomLotOfAStoredLine)
{
    frmSOEntry* screen = itemEntered();
    screen->txtLineNo->setText(QStringLiteral("2"));
    screen->txtUDF[1]->setText(QStringLiteral("Gift"));
    // The server's status picks the icon: 0 gives information, -1 critical. A message style also
    // holds the button bits, so 0x70 keeps just the icon bits (16 to 64) for the comparison.
    for (const auto& [status, icon] : {std::pair{0, platform::vbInformation}, std::pair{-1, platform::vbCritical}}) {
        db.on(QStringLiteral("sales_details_udf_update"), Response::status(status, "UDF answer"));
        screen->cmdUDFUpdate_Click();
        EXPECT_EQ(ui().messages().last().style & 0x70, icon) << status;
    }
    // One filled user field and five blank ones are sent as N'Gift' and five NULLs, so blanks keep
    // their places. The line number goes as the text N'2' here, while the custom lot update below
    // sends it as a bare 2.
    EXPECT_EQ(sent("sales_details_udf_update").last(),
              "sales_details_udf_update  N'DEMO',  N'SO1',  N'2',  N'Gift', NULL, NULL, NULL, NULL, NULL,  N'ADMIN'");

    db.on(QStringLiteral("sales_details_field_update"), Response::status(0, "Line 2 updated."));
    screen->cboCustomLot->setText(QStringLiteral("K1-2026"));
    screen->cmdCustomLot_Click();
    EXPECT_EQ(sent("sales_details_field_update"),
              QStringList{"sales_details_field_update  N'ADMIN',  N'DEMO',  N'SO1', 2,  N'custom_lot',  N'K1-2026'"});

    // The generator's line: 25 fields, suppliers empty at 20 and 24.
    screen->cmdAttribute_Click();
    // Each field ends with a semicolon, so 25 fields split into 26 pieces and the last one is
    // empty. The size is asserted before the pieces are indexed, because reading past the end
    // would stop the whole run.
    const QStringList fields = tag(screen->cmdAttribute).split(u';');
    ASSERT_EQ(fields.size(), 26);
    EXPECT_EQ(fields[0] + fields[3] + fields[6], "SALESSO1ITEM001");
    EXPECT_TRUE(fields[20].isEmpty() && fields[24].isEmpty() && fields[25].isEmpty());
}

TEST_F(LineToolsTest, ScannedFieldsFillTheLineAndSaveItOnceComplete)
{
    // DEMO's markers: start "[", end "]", item "01", quantity "30", lot "10".
    clientParameter("CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_START", "[");
    clientParameter("CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_END", "]");
    clientParameter("CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_ITEM", "01");
    clientParameter("CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_QTY", "30");
    clientParameter("CLIENT_APP_IDENTIFIER", "DATA_IDENTIFIER_LOT", "10");
    db.on(QStringLiteral("upd_SO_line"), Response::status(0));
    // The first scan is complete with item and quantity, and its lower-case item is saved as
    // ITEM001. With a lot box the same two fields are not enough. A quantity ahead of the item, or
    // a stray piece in front, brings a message, yet the rest of the scan is still read and the
    // line saved once.
    const struct {
        int boxes;
        const char* scan;
        int saves;
        const char* message;
    } cases[] = {
        {0, "[01]item001[30]5", 1, nullptr},
        {1, "[01]ITEM001[30]5", 0, nullptr},                    // the lot box waits for its lot
        {1, "[30]5[01]ITEM001[10]L7", 1, "Please scan Item Code first."},
        {0, "XX[01]ITEM001[30]4", 1, "Invalid barcode reading."}, // the piece before the first mark
    };
    for (const auto& c : cases) {
        attributes(c.boxes);
        frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
        screen->Confirm_Client();
        selectTab(screen->tabPage, "DETAIL");
        db.clearCalls();
        ui().clear();
        screen->txtBarcode->setText(QString::fromLatin1(c.scan));
        screen->txtBarcode->setFocus();
        // The key goes to the inner editor, which is the widget that takes typing, so the scan
        // ends as a reader's Return would end it. The box must be empty afterwards in each case,
        // also when nothing was saved.
        QTest::keyClick(screen->txtBarcode->editor(), Qt::Key_Return);
        EXPECT_EQ(db.count(QStringLiteral("upd_SO_line")), c.saves) << c.scan;
        EXPECT_TRUE(screen->txtBarcode->Text().isEmpty());
        if (c.message)
            EXPECT_TRUE(ui().prompts().join('|').contains(QString::fromLatin1(c.message))) << c.scan;
        // A failed count above does not end the test, so the list is checked again before last(),
        // which must not be called on an empty list.
        if (c.saves && !sent("upd_SO_line").isEmpty())
            EXPECT_TRUE(sent("upd_SO_line").last().contains("N'ITEM001'")) << c.scan;
        screen->Unload();
    }
}

TEST_F(LineToolsTest, TheTransportTabFollowsTheClient)
{
    const struct {
        const char* value;
        int tabs;
    } cases[] = {{"Y", 4}, {"N", 5}, {"y", 5}, {"", 5}, {"Y", 4}};
    // One screen runs through all the values, so the tab is taken away, put back, left alone and
    // taken away again. Just a capital Y removes it; "y", "N" and a blank keep it.
    frmSOEntry* screen = openScreen();
    for (const auto& c : cases) {
        clientParameter("CLIENT_PARAMETER", "DISABLED_SO_TO", c.value);
        screen->Setup_Transport_Tab();
        EXPECT_EQ(screen->tabOption->Tabs().Count(), c.tabs) << c.value;
        const bool offered = screen->tabOption->Tabs().Item(3)->Key() == u"TRANSPORT";
        EXPECT_EQ(offered, c.tabs == 5) << c.value;
        // The tabs share a width of 8340 less 60 each: four tabs come to 8340 / 4 - 60 = 2025 and
        // five to 1668 - 60 = 1608. The width therefore has to be set anew whenever the tab comes
        // or goes.
        EXPECT_EQ(screen->tabOption->TabFixedWidth(), std::round(8340.0 / c.tabs - 60)) << c.value;
    }
    clientParameter("CLIENT_PARAMETER", "DISABLED_SO_TO", "N");
    screen->Setup_Transport_Tab();
    EXPECT_EQ(screen->tabOption->Tabs().Item(3)->ToolTipText(), "Transport Order") << "inserted again";
}

TEST_F(LineToolsTest, TheProcessingDatesStandOnTheTransportTabAndGoWithIt)
{
    orderIs(QStringLiteral("CLOSED"));
    db.on(QStringLiteral("get_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No", "Customer", "Status", "ORDER_TYPE", "whse_source",
                         "picked_date", "date_packed", "date_do_print", "date_despatched", "date_closed"},
                        {0, "", "", "SO1", "CUST01", "CLOSED", "NORMAL", "WH01", "03/05/2026", "04/05/2026",
                         "04/05/2026", "05/05/2026", "06/05/2026"}));
    db.on(QStringLiteral("sales_order_transport_order_get"), Response::empty());
    frmSOEntry* screen = openScreen();
    screen->cboOrder->setText(QStringLiteral("SO1"));
    screen->cmdGet();
    auto* frame = screen->findChild<Frame*>(QStringLiteral("fraProcessDate"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Caption(), "Processing Dates");
    EXPECT_EQ(frame->parentWidget(), screen->fraTransport);
    const std::pair<TextBox*, const char*> dates[] = {{screen->txtDatePicked, "03/05/2026"},
                                                       {screen->txtDatePacked, "04/05/2026"},
                                                       {screen->txtDateDOPrint, "04/05/2026"},
                                                       {screen->txtDateDespatched, "05/05/2026"},
                                                       {screen->txtDateClosed, "06/05/2026"}};
    // isVisible is true only if every parent is visible too, so this counts the date boxes a user
    // could see at that moment. It is called again after each change of tab.
    auto shown = [&] {
        int n = 0;
        for (const auto& [box, text] : dates)
            n += box->isVisible() ? 1 : 0;
        return n;
    };
    for (const auto& [box, text] : dates) {
        EXPECT_TRUE(frame->isAncestorOf(box)) << text;
        EXPECT_EQ(box->Text(), text);
    }
    selectTab(screen->tabOption, "DELIVERY");
    EXPECT_EQ(shown(), 0) << "not on the delivery tab";
    selectTab(screen->tabOption, "TRANSPORT");
    EXPECT_EQ(shown(), 5);

    // A client without the transport tab sees the dates on none of its four tabs.
    clientParameter("CLIENT_PARAMETER", "DISABLED_SO_TO", "Y");
    screen->Setup_Transport_Tab();
    ASSERT_EQ(screen->tabOption->Tabs().Count(), 4);
    for (int i = 1; i <= 4; ++i) {
        screen->tabOption->Tabs().Item(i)->setSelected(true);
        EXPECT_EQ(shown(), 0) << screen->tabOption->Tabs().Item(i)->Key().toStdString();
    }
}

TEST_F(LineToolsTest, TheInterfaceTimeStandsInTheHeaderAndIsNeitherReadNorSent)
{
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    auto* box = screen->findChild<TextBox*>(QStringLiteral("txtInterfaceTime"));
    ASSERT_NE(box, nullptr);
    auto* label = screen->findChild<Label*>(QStringLiteral("lblInterfaceTime"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "Interface Create");
    EXPECT_TRUE(screen->fraHeader->isAncestorOf(box)) << "on the order header page";
    EXPECT_TRUE(box->isVisible());
    // The text is put in by hand so that "10:15" can be looked for in the save call. The same text
    // must still stand after the order is read again, which shows that the load does not write to
    // the box.
    box->setText(QStringLiteral("2026-05-03 10:15"));
    db.on(QStringLiteral("upd_sales_order"), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"},
                                                            {0, "Saved.", "", "SO1"}));
    screen->cmdSave();
    ASSERT_FALSE(sent("upd_sales_order").isEmpty());
    EXPECT_FALSE(sent("upd_sales_order").last().contains(QStringLiteral("10:15")));
    screen->cmdGet();
    EXPECT_EQ(box->Text(), "2026-05-03 10:15") << "the order's load leaves it as it was";
}

TEST_F(LineToolsTest, TheTransportOrderIsReadGeneratedAndUpdated)
{
    db.on(QStringLiteral("sales_order_transport_order_get"),
          Response::row({"Order_No", "etd_date", "etd_time", "loading_reference", "bill_description",
                         "unloading_reference", "eta_time", "Currency", "unit_price"},
                        {"TO0001", QDate(2026, 12, 20), "08:00", "LR1", "Rice", "UR1", "14:00", "", 150}));
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    // The currency is filled before the transport tab is selected, so the blank currency in the
    // server's row has something it could wrongly wipe out.
    screen->cboCurrency->setText(QStringLiteral("MYR"));
    selectTab(screen->tabOption, "TRANSPORT");
    EXPECT_EQ(sent("sales_order_transport_order_get").last(), "sales_order_transport_order_get  N'DEMO',  N'SO1'");
    EXPECT_EQ(screen->txtTransportOrder->Text(), "TO0001");
    EXPECT_EQ(screen->txtGoodsDescr->Text(), "Rice");
    EXPECT_EQ(screen->cboCurrency->Text(), "MYR") << "a blank currency leaves the billing tab's";

    // The row gave a price of 150; text that is no number replaces it and has to go out as an
    // unquoted null. The other values come back as they were read, with the date written as
    // {d'2026-12-20'}.
    screen->txtPrice->setText(QStringLiteral("abc"));
    screen->cboCarrier->setText(QStringLiteral("DHL"));
    db.on(QStringLiteral("sales_order_transport_order_generate"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "transport_order"}, {0, "Transport order TO0001 updated.", "", "TO0001"}));
    screen->cmdTOupdate_Click();
    EXPECT_EQ(sent("sales_order_transport_order_generate").last(),
              "sales_order_transport_order_generate  N'DEMO',  N'SO1',  {d'2026-12-20'},  N'08:00',  N'LR1',  N'Rice',"
              "  N'UR1',  N'14:00',  N'MYR', null,  N'TO0001',  N'DHL',  N'ADMIN'");
    EXPECT_EQ(ui().messages().last().style & 0x70, platform::vbInformation);

    // No answer is a failure said as one; the number stays.
    db.on(QStringLiteral("sales_order_transport_order_generate"), Response::empty());
    screen->cmdTOupdate_Click();
    EXPECT_EQ(ui().messages().last().style & 0x70, platform::vbCritical);
    EXPECT_EQ(screen->txtTransportOrder->Text(), "TO0001");

    screen->cboOrder->setText(QString());
    db.clearCalls();
    screen->cmdTOupdate_Click();
    EXPECT_EQ(db.count(QStringLiteral("sales_order_transport_order_generate")), 0) << "no order, nothing sent";
}

} // namespace
