// The call texts the sales-order entry screen sends, exactly, as the user's actions
// produce them: the header save with its extension record, the line save and delete, the
// order delete, the release with its stock check and pick generation, the pick of one
// line and the pick assignment, and both roads to the delivery order.

#include "tests/sales_orders/SOFixture.h"

namespace {

using namespace sotest;

// Drives the entry screen by filling its controls and calling its handlers, then compares the
// recorded call texts with the exact text expected. A test first registers the server's answers
// with db.on and queues the replies to the questions, since a handler asks for both while it runs.
// clearCalls drops what opening the screen sent, so that a count or a list of calls speaks of the
// action alone. Texts are compared character by character, double spaces and the form of each
// literal included.
class CallTextTest : public SOScreenTest {};

TEST_F(CallTextTest, HeaderSaveSendsTheSixtyFiveValuesAndTheExtension)
{
    db.on(QStringLiteral("upd_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"}, {0, "Sales order SO9 created.", "", "SO9"}));
    // The default order type has to be in place before the screen opens, because the options are
    // read then; position 22 below expects it.
    config({{"DEFAULT SOTYPE", "NORMAL"}});
    frmSOEntry* screen = openScreen();
    screen->cboCustomer->setText(QStringLiteral("CUST01"));
    screen->cboCustomerName->setText(QStringLiteral("Kedai"));
    setTag(screen->txtPhone, QStringLiteral("03-99"));
    screen->chkBackOrder->setValue(vbChecked);
    screen->txtPickingInstr->setText(QStringLiteral("Fragile"));
    db.clearCalls();
    ui().queueAnswer(platform::vbYes); // Create new Sales Order ?
    screen->cmdSave();

    const QStringList saves = sent("upd_sales_order");
    ASSERT_EQ(saves.size(), 1);
    // mid cuts off the procedure name with its space, and the split gives one piece for each
    // argument. This works only while no value holds a comma followed by a space. Arguments parted
    // by two spaces keep one in front, which trimmed removes below.
    const QStringList v = saves[0].mid(QStringLiteral("upd_sales_order ").size()).split(QStringLiteral(", "));
    ASSERT_EQ(v.size(), 65);
    struct Position {
        // Positions count from 1, so position 22 is read from v[21].
        int at;
        const char* value;
    };
    // The form of a literal is part of the check: N'..' and '..' are different texts, a date is
    // written {d'..'}, and NULL and numbers stand without quotes. Positions not listed are covered
    // only by the count of 65.
    const Position expected[] = {
        {1, "N'DEMO'"}, {2, "N'CUST01'"}, {3, "N'Kedai'"}, {6, "N'03-99'"}, {21, "NULL"}, {22, "N'NORMAL'"},
        {26, "'N'"},    {27, "'Y'"},      {28, "50"},      {42, "{d'2026-03-02'}"}, {44, "N'DATA ENTRY'"},
        {45, "N'ADMIN'"}, {46, "N'WH01'"}, {51, "'Y'"},   {55, "N'N'"},     {56, "{d'2026-03-02'}"}, {59, "NULL"},
    };
    for (const Position& p : expected)
        EXPECT_EQ(v[p.at - 1].trimmed(), QString::fromLatin1(p.value)) << "position " << p.at;

    // SO9 exists nowhere but in the answer to the header save, so this call can be built only
    // after that answer has been read. The picking instruction typed above travels here.
    EXPECT_EQ(sent("sales_order_ext_update"),
              QStringList{"sales_order_ext_update  N'DEMO',  N'SO9',  N'CUST01',  N'N',  N'Fragile', NULL, NULL, "
                          "NULL, NULL, NULL, NULL, NULL, NULL, NULL"});
    EXPECT_EQ(screen->cboOrder->Text(), "SO9") << "the number the server drew";
}

TEST_F(CallTextTest, LineSaveSendsTheFortyTwoValues)
{
    db.on(QStringLiteral("upd_SO_line"), Response::status(0));
    db.on(QStringLiteral("get_product_info"), Response::rows({"item"}, {{"ITEM001"}}));
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    // The chosen tab decides what cmdSave sends: the button that saved the header in the test
    // before sends upd_SO_line here.
    selectTab(screen->tabPage, "DETAIL");
    screen->cboItemNo->setText(QStringLiteral("ITEM001"));
    screen->cboUOM2->setText(QStringLiteral("EA"));
    screen->cboQty2->setText(QStringLiteral("12"));
    screen->cboGrade->setText(QStringLiteral("A"));
    screen->txtLineRemark->setText(QStringLiteral("Front shelf"));
    db.clearCalls();
    screen->cmdSave();
    const QStringList saves = sent("upd_SO_line");
    ASSERT_EQ(saves.size(), 1);
    const QStringList v = saves[0].mid(QStringLiteral("upd_SO_line ").size()).split(QStringLiteral(", "));
    ASSERT_EQ(v.size(), 42);
    // The quantity typed as the text 12 goes out as a bare number at position 10, while the 0 at
    // position 28 is quoted text. Changing either form breaks the comparison.
    const std::pair<int, const char*> expected[] = {
        {1, "N'DEMO'"}, {2, "N'CUST01'"}, {3, "N'SO1'"}, {5, "NULL"},   {6, "N'ITEM001'"}, {9, "N'EA'"},
        {10, "12"},     {19, "N'A'"},     {23, "N'WAITING'"}, {24, "N'ADMIN'"}, {25, "N'Y'"}, {28, "N'0'"},
        {31, "NULL"},   {40, "N'Front shelf'"}};
    for (const auto& [at, value] : expected)
        EXPECT_EQ(v[at - 1].trimmed(), QString::fromLatin1(value)) << "position " << at;
}

TEST_F(CallTextTest, DeletesSendClientCustomerOrderAndUser)
{
    db.on(QStringLiteral("del_sales_order"), Response::status(0, "Sales order SO1 deleted."));
    db.on(QStringLiteral("delete_SO_line"), Response::status(0, "Line 2 deleted."));
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    selectTab(screen->tabPage, "DETAIL");
    screen->txtLineNo->setText(QStringLiteral("2"));
    screen->cboItemNo->setText(QStringLiteral("ITEM004"));
    // One button serves both deletes. On the DETAIL tab it sends the line delete, with no reply
    // queued for it here; on the HEADER tab it sends the order delete, for which vbYes is queued.
    screen->cmdDelete();
    EXPECT_EQ(sent("delete_SO_line"),
              QStringList{"delete_SO_line  N'DEMO',  N'CUST01',  N'SO1',  N'2',  N'ITEM004',  N'ADMIN'"});

    selectTab(screen->tabPage, "HEADER");
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(sent("del_sales_order"), QStringList{"del_sales_order  N'DEMO',  N'CUST01',  N'SO1',  N'ADMIN'"});
}

TEST_F(CallTextTest, ReleaseChecksStockReleasesAndGeneratesPicks)
{
    // All three calls are answered with status 0, so this is the road on which one click goes
    // through the stock check, the release and the pick generation.
    db.on(QStringLiteral("sales_order_stock_available_check"), Response::status(0));
    db.on(QStringLiteral("release_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Released.", "", "WAITING"}));
    db.on(QStringLiteral("manual_pick_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Picks made.", "", "PICKING"}));
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    db.clearCalls();
    ui().queueAnswer(platform::vbYes); // Generate Pick Tasks Now?
    screen->cmdRelease_Click();
    // Comparing with a list of one text also proves that the call went out exactly once.
    EXPECT_EQ(sent("sales_order_stock_available_check"),
              QStringList{"sales_order_stock_available_check  N'DEMO',  N'CUST01',  N'SO1',  N'ADMIN', NULL,  N'Y',  "
                          "N'Y'"});
    EXPECT_EQ(sent("release_sales_order"),
              QStringList{"release_sales_order  N'DEMO',  N'CUST01',  N'SO1', NULL,  N'ADMIN'"});
    EXPECT_EQ(sent("manual_pick_sales_order"),
              QStringList{"manual_pick_sales_order  N'DEMO',  N'CUST01',  N'SO1', NULL, NULL,  N'ADMIN'"});
}

TEST_F(CallTextTest, PickOfOneLineAndPickAssignment)
{
    db.on(QStringLiteral("pick_order_line_selected"), Response::status(0, "Picks made."));
    db.on(QStringLiteral("assign_whse_task_manual"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "wo_number"}, {0, "", "", "WO7"}));
    frmSOEntry* screen = openOrder(QStringLiteral("PICKING"));
    screen->txtLineNo->setText(QStringLiteral("1"));
    screen->cmdPickLine_Click();
    EXPECT_EQ(sent("pick_order_line_selected"),
              QStringList{"pick_order_line_selected  N'DEMO',  N'CUST01',  N'SO1',  N'1',  N'ADMIN'"});
    ui().queueAnswer(platform::vbYes); // Assign Picks Orders?
    screen->Assign_Picks();
    EXPECT_EQ(sent("assign_whse_task_manual"),
              QStringList{"assign_whse_task_manual  N'ADMIN',  N'P',  N'DEMO',  N'SO1',  N'ADMIN'"});
    // This program has no task screen yet: the user is told so, and the order is read again.
    EXPECT_TRUE(ui().prompts().join(u'|').contains("This dialog is not available.")) << ui().prompts().join(u'|').toStdString();
    // The box names the function as its button calls it, never an internal form.
    EXPECT_TRUE(ui().prompts().join(u'|').contains("Sales Order Pick is not in this version of the program."))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_FALSE(ui().prompts().join(u'|').contains("frm"));

    // Empties the recorded prompts so that the last one belongs to the duplicate button. This test
    // does not register the duplication dialog, so the button ends in the notice; DuplicationTest
    // registers it and gets the dialog.
    ui().clear();
    screen->cmdSODuplicate->click();
    EXPECT_TRUE(ui().prompts().join(u'|').endsWith("Duplicate Orders is not in this version of the program."))
        << ui().prompts().join(u'|').toStdString();
}

TEST_F(CallTextTest, DeliveryOrderByLoadAndByClientAndOrder)
{
    // The three answers belong to one click of cmdDO. DO5 is known only from them, so finding it
    // on the screen later shows that an answer was used.
    db.on(QStringLiteral("update_load_summary"), Response::status(0));
    db.on(QStringLiteral("generate_do"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "delivery_order_no"}, {0, "", "", "DO5"}));
    db.on(QStringLiteral("delivery_load_summary_get"),
          Response::row({"Client", "Customer", "delivery"}, {"DEMO", "CUST01", "DO5"}));
    frmSOEntry* screen = openOrder(QStringLiteral("PICKED"));
    screen->cboCarrier->setText(QStringLiteral("DHL"));
    screen->txtAWB->setText(QStringLiteral("AWB1"));
    db.clearCalls();
    screen->cmdDO_Click();
    EXPECT_EQ(sent("update_load_summary"),
              QStringList{"update_load_summary  N'DEMO',  N'SO1',  N'SO1', NULL,  N'ADMIN',  N'DHL', NULL, NULL, "
                          "NULL, NULL"});
    // A field left alone still holds its place as NULL, which keeps the carrier at position 9 and
    // AWB1 at position 15 of the 19 arguments.
    EXPECT_EQ(sent("generate_do"),
              QStringList{"generate_do  N'SO1', NULL,  N'ADMIN', NULL,  N'Y', NULL,  {d'2026-03-05'}, NULL,  N'DHL', "
                          "NULL, NULL, NULL, NULL, NULL,  N'AWB1', NULL, NULL, NULL, NULL"});
    EXPECT_EQ(sent("delivery_load_summary_get"), QStringList{"delivery_load_summary_get  N'WH01',  N'SO1'"});
    // The delivery order number is kept in the tag of the invoice button.
    EXPECT_EQ(controls::tag(screen->cmdInvoice), "DO5");

    // The second road sends the same procedure with other arguments, so the first call has to be
    // dropped before the comparison with a list of one.
    db.clearCalls();
    screen->Print_DO();
    // Here client and order are joined by a tilde in the first argument, and four arguments are
    // sent in place of nineteen.
    EXPECT_EQ(sent("generate_do"), QStringList{"generate_do  N'DEMO~SO1', NULL,  N'ADMIN', NULL"});
}

TEST_F(CallTextTest, OptionsAreReadWithOneCallWithoutArgument)
{
    openScreen();
    // count compares whole texts, so only a call that ends right after the name and its space is
    // counted; a call with an argument would not match.
    EXPECT_EQ(sent("get_system_config").count(QStringLiteral("get_system_config ")), 1);
}

} // namespace
