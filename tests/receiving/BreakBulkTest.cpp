// Break bulk on the receipt screen against the recording database: who may open the
// requirement frame and when, the requirement calls, choosing and packing a
// requirement, and the save that books the packing as receipt lines, with its checks.

#include "ReceiptFixture.h"

#include "framework/Globals.h"

namespace receipttest {

namespace {

const QString kUpdate = QStringLiteral("update_receipt_detail_udf");

// The requirement grid's answer: customer, sales order, unit, required, pallet, packed.
Response requirementRows()
{
    return Response::rows({"Customer", "Sales_Order", "UOM", "Reqd_Qty", "Pallet", "Packed_Qty"},
                          {{"CUST01", "SO1", "EA", 30, QVariant(), QVariant()},
                           {"CUST02", "SO2", "EA", 20, QVariant(), QVariant()},
                           {"CUST03", "SO3", "EA", 5, QVariant(), QVariant()}});
}

// Arguments 5 (pallet), 9 (quantity) and 30 (sales order) of a line save's text.
QString palletQtyOrder(const QString& text)
{
    const QStringList a = text.mid(text.indexOf(u' ') + 1).split(QStringLiteral(", "));
    return QStringLiteral("%1|%2|%3").arg(a.value(4).trimmed(), a.value(8).trimmed(), a.value(29).trimmed());
}

} // namespace

class BreakBulkTest : public ReceiptScreenTest {
protected:
    void SetUp() override
    {
        ReceiptScreenTest::SetUp();
        g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Customer", 10, "L", 0}, {"Sales Order", 12, "L", 0}, {"UOM", 6, "C", 0},
                              {"Reqd Qty", 8, "R", 0}, {"Pallet", 11, "L", 0}, {"Packed Qty", 8, "R", 0}}));
        db.on(QStringLiteral("item_so_requirement"), requirementRows());
    }

    // A new line of ITEM001 with `qty` received and the requirement frame open.
    void openRequirements(const QString& qty)
    {
        openOnDetail();
        enterLine(qty);
        screen->cmdBreakBulk->setVisible(true);
        QTest::mouseClick(screen->cmdBreakBulk, Qt::LeftButton);
        flushEvents();
    }

    void pack(int row, const QString& pallet, const QString& qty)
    {
        screen->grdSalesOrder->setTextMatrix(row, 4, pallet);
        screen->grdSalesOrder->setTextMatrix(row, 5, qty);
    }
};

TEST_F(BreakBulkTest, WhoAndWhenTheFrameOpens)
{
    // Not the support user: the function is not offered.
    openOnDetail();
    g_oLogin->setUser_ID(QStringLiteral("JOHN"));
    enterLine();
    screen->cmdBreakBulk_Click();
    EXPECT_EQ(prompts(), QStringList{"Function is currently not available"});
    EXPECT_TRUE(screen->fraSalesOrder->isHidden());

    // A stored line: break bulk makes new lines only.
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    scriptedUi().clear();
    screen->txtLineNo->setText(QStringLiteral("3"));
    screen->cmdBreakBulk_Click();
    EXPECT_TRUE(screen->fraSalesOrder->isHidden());
    EXPECT_EQ(db.count(QStringLiteral("item_so_requirement")), 0);

    // A new line: the frame opens over the line entry, which waits.
    screen->txtLineNo->setText(QString());
    screen->cmdBreakBulk_Click();
    EXPECT_FALSE(screen->fraSalesOrder->isHidden());
    EXPECT_FALSE(screen->fraDetail->isEnabled());
    EXPECT_FALSE(screen->fraReceiptCommand->isEnabled());
    EXPECT_EQ(sent("item_so_requirement"), "item_so_requirement  N'DEMO',  N'ITEM001'");
    EXPECT_EQ(sent("system_gridtitle_get").contains("RCSO"), true) << sent("system_gridtitle_get").toStdString();
    EXPECT_EQ(screen->grdSalesOrder->Rows(), 4);

    // Without an item the next press closes the frame and saves nothing.
    screen->cboItemNo->setText(QString());
    screen->cmdBreakBulk_Click();
    EXPECT_TRUE(screen->fraSalesOrder->isHidden());
    EXPECT_TRUE(screen->fraDetail->isEnabled());
    EXPECT_TRUE(screen->fraReceiptCommand->isEnabled());
    EXPECT_EQ(db.count(kUpdate), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(BreakBulkTest, ChoosingARequirementProposesPalletAndQuantity)
{
    struct Case {
        const char* name;
        QVariant gridPallet, lastPallet, stockQty;
        const char* pallet;
        const char* packed;
    };
    const Case cases[] = {
        {"nothing received yet: the whole requirement", {}, "C100", {}, "C100", "30"},
        {"part received: what is still to come", {}, "C100", 12, "C100", "12"},
        {"a pallet packed in the grid is kept", "C200", "C100", {}, "C200", "30"},
        {"no earlier pallet", {}, {}, {}, "", "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openRequirements(QStringLiteral("60"));
        if (c.gridPallet.isValid())
            screen->grdSalesOrder->setTextMatrix(1, 4, c.gridPallet.toString());
        db.on(QStringLiteral("item_so_requirement  N'DEMO',  N'ITEM001',  N'CUST01'"),
              Response::row({"UOM", "Qty", "stock_qty", "last_pallet"}, {"EA", 30, c.stockQty, c.lastPallet}));
        screen->grdSalesOrder->setRow(1);
        screen->grdSalesOrder->setRowSel(1);
        screen->grdSalesOrder_Click();
        EXPECT_EQ(sent("item_so_requirement"), "item_so_requirement  N'DEMO',  N'ITEM001',  N'CUST01',  N'SO1'");
        EXPECT_EQ(screen->txtSOCustomer->Text(), "CUST01");
        EXPECT_EQ(screen->txtSOSalesOrder->Text(), "SO1");
        EXPECT_EQ(controls::tag(screen->txtSOCustomer), "1");
        EXPECT_EQ(screen->txtSOPallet->Text(), c.pallet);
        EXPECT_EQ(screen->txtSOuom->Text(), "EA");
        EXPECT_EQ(screen->txtSOReqdQty->Text(), "30");
        EXPECT_EQ(screen->txtSOPackedQty->Text(), c.packed);
        TearDown();
        db.clearScript();
        db.clearCalls();
        SetUp();
    }
}

TEST_F(BreakBulkTest, PackingOntoARequirementWarnsWhenTheTotalExceedsTheReceipt)
{
    openRequirements(QStringLiteral("20"));
    // No requirement chosen yet: nothing happens.
    screen->cmdSOUpdate_Click();
    EXPECT_EQ(screen->grdSalesOrder->TextMatrix(1, 5), "");
    EXPECT_TRUE(prompts().isEmpty());

    controls::setTag(screen->txtSOCustomer, QStringLiteral("1"));
    screen->txtSOPackedQty->setText(QStringLiteral("10"));
    QTest::mouseClick(screen->cmdSOUpdate, Qt::LeftButton);
    EXPECT_EQ(prompts(), QStringList{"Please specify Customer Paller number."});
    EXPECT_EQ(screen->grdSalesOrder->TextMatrix(1, 5), "") << "nothing written without a pallet";

    // A new customer pallet comes from the series, shown without its suffix.
    db.on(QStringLiteral("get_next_pallet_no"), Response::row({"sqlstatus", "Pallet"}, {0, "C0000000070"}));
    QTest::mouseClick(screen->cmdCustomerPallet, Qt::LeftButton);
    EXPECT_EQ(screen->txtSOPallet->Text(), "C000000007");
    EXPECT_EQ(sent("get_next_pallet_no"), "exec get_next_pallet_no  N'DEMO', NULL") << "the receipt's customer, none here";
    scriptedUi().clear();
    screen->cmdSOUpdate_Click();
    EXPECT_EQ(screen->grdSalesOrder->TextMatrix(1, 4), "C000000007");
    EXPECT_EQ(screen->grdSalesOrder->TextMatrix(1, 5), "10");
    EXPECT_TRUE(prompts().isEmpty());

    // 10 and 15 of 20 received: warned, the grid keeps what was written.
    controls::setTag(screen->txtSOCustomer, QStringLiteral("2"));
    screen->txtSOPallet->setText(QStringLiteral("C8"));
    screen->txtSOPackedQty->setText(QStringLiteral("15"));
    screen->cmdSOUpdate_Click();
    EXPECT_EQ(prompts(), QStringList{"Total quantity packed Exceeded quantity received.\r\r \u2022 Please repack."});
    EXPECT_EQ(scriptedUi().messages().value(0).style & 0x70, platform::vbCritical);
    EXPECT_EQ(screen->grdSalesOrder->TextMatrix(2, 5), "15");

    // With 25 received the same packing is fine.
    scriptedUi().clear();
    screen->txtQty2->setText(QStringLiteral("25"));
    screen->cmdSOUpdate_Click();
    EXPECT_TRUE(prompts().isEmpty());
}

// The packing booked as lines: one per packed requirement on the customer's pallet with
// its sales order, the rest on the screen's pallet without one; pallets with the suffix.
TEST_F(BreakBulkTest, SplitIntoLines)
{
    struct Case {
        const char* name;
        QStringList packed; // per requirement row: "pallet:qty"
        QString received;
        QStringList lines;  // pallet|qty|sales order, in the order sent
        bool saved;
    };
    const Case cases[] = {
        {"30 and 20 of 60: the rest on the screen's pallet",
         {"C1:30", "C2:20", ":"}, "60",
         {"N'C10'|30|N'SO1'", "N'C20'|20|N'SO2'", "N'P120'|10|NULL"}, true},
        {"30 and 20 of 50: no rest", {"C1:30", "C2:20", ":"}, "50", {"N'C10'|30|N'SO1'", "N'C20'|20|N'SO2'"}, true},
        {"a row packed 0 or less is not booked but counts",
         {"C1:30", "C2:0", "C3:-5"}, "30", {"N'C10'|30|N'SO1'", "N'P120'|5|NULL"}, true},
        {"nothing packed: the whole on the screen's pallet", {":", ":", ":"}, "12", {"N'P120'|12|NULL"}, true},
        {"packed above the receipt: refused, nothing booked", {"C1:10", "C2:15", ":"}, "20", {}, false},
        {"packed without a pallet: refused, nothing booked", {"C1:10", ":5", ":"}, "20", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openRequirements(c.received);
        for (int row = 1; row <= c.packed.size(); ++row) {
            const QStringList cell = c.packed[row - 1].split(u':');
            pack(row, cell.value(0), cell.value(1));
        }
        db.clearCalls();
        QTest::mouseClick(screen->cmdBreakBulk, Qt::LeftButton);
        QStringList lines;
        for (const QString& text : db.textsTo(kUpdate))
            lines << palletQtyOrder(text);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(screen->fraSalesOrder->isHidden(), c.saved) << "a refusal keeps the frame for repacking";
        if (c.saved) {
            EXPECT_TRUE(prompts().isEmpty());
            EXPECT_EQ(screen->cboItemNo->Text(), "") << "the screen is cleared";
            EXPECT_EQ(db.count(QStringLiteral("gridbox_receipt_detail_get")), 1) << "and the line grid reloaded";
        } else {
            EXPECT_EQ(prompts().size(), 1);
            EXPECT_EQ(scriptedUi().messages().value(0).style & 0x70, platform::vbCritical);
            EXPECT_EQ(screen->txtQty2->Text(), c.received) << "the entry is kept";
        }
        TearDown();
        db.clearScript();
        db.clearCalls();
        SetUp();
    }
    // The refusal of a packing above the receipt says what to do.
    openRequirements(QStringLiteral("20"));
    pack(1, QStringLiteral("C1"), QStringLiteral("25"));
    screen->Save_BreakBulk_Lines();
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_EQ(scriptedUi().messages().value(0).prompt, "Total quantity packed Exceeded quantity received.\r\r \u2022 Please repack.");
}

// Each line's answer is read: a refusal is shown and the other lines still go.
TEST_F(BreakBulkTest, EachRefusedLineIsShown)
{
    openRequirements(QStringLiteral("50"));
    pack(1, QStringLiteral("C1"), QStringLiteral("30"));
    pack(2, QStringLiteral("C2"), QStringLiteral("20"));
    db.on(kUpdate + QStringLiteral("  N'DEMO',  N'R0000001', NULL, NULL,  N'C10'"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Line_No"},
                        {-1, "Sales order SO1 not found.", "Only an open sales order of the client can take goods.",
                         QVariant()}));
    screen->cmdBreakBulk_Click();
    EXPECT_EQ(db.count(kUpdate), 2);
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_EQ(scriptedUi().messages().value(0).prompt,
              "Sales order SO1 not found.\r\r \u2022 Only an open sales order of the client can take goods.");
    EXPECT_EQ(scriptedUi().messages().value(0).style & 0x70, platform::vbCritical);
}

} // namespace receipttest
