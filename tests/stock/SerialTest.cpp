// The serial-number frame: a line's serial numbers loaded and chosen, moved between the
// grids, typed (a serial number listed already is refused), and the writes after an
// update, with the serial numbers written and those not named when one fails.

#include "controls/Tag.h"
#include "tests/stock/StockFixture.h"

namespace {

using namespace stocktest;

class Serials : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        db.on(QStringLiteral("serial_flag_check"), Response::row({"Serial_No"}, {"T"}));
        db.on(QStringLiteral("get_product_config"), productConfig(QStringLiteral("T")));
        db.on(QStringLiteral("item_serial_pallet_get"),
              Response::rows({"Serial_No"}, {{"1001"}, {"1002"}, {"1003"}}));
    }

    QStringList column(const controls::FlexGrid* grid, int col) const
    {
        QStringList cells;
        for (int row = 1; row < grid->Rows(); ++row)
            cells << grid->TextMatrix(row, col);
        return cells;
    }
    QStringList src() const { return column(screen->grdSrc, 0); }
    QStringList dest() const { return column(screen->grdDest, 0); }
    void doubleClick(controls::FlexGrid* grid, int row)
    {
        grid->setRow(row);
        if (grid == screen->grdSrc)
            screen->grdSrc_DblClick();
        else
            screen->grdDest_DblClick();
    }
    void type(const QString& serial)
    {
        screen->txtSerialNo->setText(serial);
        screen->cmdSerialAdd_Click();
    }
};

TEST_F(Serials, ALinesSerialNumbersAreChosenMovedAndTyped)
{
    openWithLine(stock::kTagAdjustments);
    EXPECT_EQ(db.count(QStringLiteral("item_serial_pallet_get")), 0) << "read by the line's click in Get";
    EXPECT_TRUE(src().isEmpty());
    EXPECT_EQ(dest(), (QStringList{"1001", "1002", "1003"}));
    EXPECT_EQ(column(screen->grdDest, 1), (QStringList{"Y", "Y", "Y"}));
    EXPECT_EQ(screen->grdDest->FixedRows(), 1);
    EXPECT_EQ(screen->grdSrc->FixedRows(), 0);
    EXPECT_EQ(screen->txtLooseQty->Text(), "3");

    doubleClick(screen->grdDest, 2);
    EXPECT_EQ(src(), QStringList{"1002"});
    EXPECT_EQ(dest(), (QStringList{"1001", "1003"}));
    EXPECT_EQ(screen->txtLooseQty->Text(), "2");

    // Typed serial numbers: blank adds nothing, one listed in either grid is refused and
    // stays in the box, a new one goes to the end with the flag "N".
    type(QStringLiteral("  "));
    type(QStringLiteral("X9"));
    EXPECT_EQ(screen->txtSerialNo->Text(), "");
    type(QStringLiteral("x9"));
    type(QStringLiteral("1002"));
    EXPECT_EQ(headlines(), (QStringList{"Serial number is already listed.", "Serial number is already listed."}));
    EXPECT_EQ(screen->txtSerialNo->Text(), "1002");
    EXPECT_EQ(dest(), (QStringList{"1001", "1003", "X9"}));
    EXPECT_EQ(column(screen->grdDest, 1).last(), "N");
    EXPECT_EQ(screen->txtLooseQty->Text(), "3");

    // A typed serial number taken back goes nowhere.
    doubleClick(screen->grdDest, 3);
    EXPECT_EQ(src(), QStringList{"1002"});
    EXPECT_EQ(screen->txtLooseQty->Text(), "2");

    // Unselect all reloads from the server; typed serial numbers are dropped.
    type(QStringLiteral("X10"));
    db.clearCalls();
    screen->cmdUnSelectAll_Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("item_serial_pallet_get")),
              QStringList{"item_serial_pallet_get  N'DEMO',  N'ITEM001',  N'11',  N'P10'"});
    EXPECT_EQ(src(), (QStringList{"1001", "1002", "1003"}));
    EXPECT_TRUE(dest().isEmpty());
    EXPECT_EQ(screen->txtLooseQty->Text(), "0");
    screen->cmdSelectAll_Click();
    EXPECT_EQ(dest(), (QStringList{"1001", "1002", "1003"}));
    EXPECT_EQ(screen->txtLooseQty->Text(), "3");

    // An empty grid's double-click only refreshes the count.
    doubleClick(screen->grdSrc, 0);
    EXPECT_EQ(screen->txtLooseQty->Text(), "3");

    screen->cmdSerialSelect_Click();
    EXPECT_FALSE(screen->fraSerial->isVisibleTo(screen));
    screen->cmdSerialSelect_Click();
    EXPECT_TRUE(screen->fraSerial->isVisibleTo(screen));
}

TEST_F(Serials, PalletWritesFollowTheMovedLine)
{
    openWithLine(stock::kTagItemTransfer);
    screen->cboDestPallet->setText(QStringLiteral("P20"));
    screen->cboDocRef->setText(QStringLiteral("R1"));
    doubleClick(screen->grdDest, 3);
    // The user group may have the frame switched off: the serial numbers still follow.
    screen->fraSerial->setEnabled(false);
    db.on(QStringLiteral("item_serial_pallet_update"), Response::status(0));
    EXPECT_TRUE(screen->UpdateSerialPallet(QStringLiteral("31")));
    EXPECT_EQ(db.textsTo(QStringLiteral("item_serial_pallet_update")),
              (QStringList{"item_serial_pallet_update  N'DEMO',  N'1001',  N'ITEM001',  N'P20',  N'31',  N'U',  "
                           "N'R1',  N'JOHN'",
                           "item_serial_pallet_update  N'DEMO',  N'1002',  N'ITEM001',  N'P20',  N'31',  N'U',  "
                           "N'R1',  N'JOHN'"}));
    EXPECT_EQ(prompts(), QStringList{"Serial Numbers updated\r\r \u2022 1001, 1002"});

    // The second write refused: the first stays, the rest is not sent, and the message
    // says which were written.
    scriptedUi().clear();
    db.clearCalls();
    db.queue(Response::status(0));
    db.queue(Response::status(-1, "Serial number 1002 has been delivered."));
    EXPECT_FALSE(screen->UpdateSerialPallet(QStringLiteral("31")));
    EXPECT_EQ(db.count(QStringLiteral("item_serial_pallet_update")), 2);
    EXPECT_EQ(prompts(), QStringList{"Serial number 1002 has been delivered.\r\r \u2022 Written: 1001. "
                                     "Not written: 1002."});
    EXPECT_EQ(lastIcon(), platform::vbCritical);

    // A positive status stops too, shown as information; an empty grid sends nothing.
    scriptedUi().clear();
    db.queue(Response::status(2, "Serial number moved before."));
    EXPECT_FALSE(screen->UpdateSerialPallet(QStringLiteral("31")));
    EXPECT_EQ(lastIcon(), platform::vbInformation);
    screen->grdDest->setRows(1);
    scriptedUi().clear();
    db.clearCalls();
    EXPECT_TRUE(screen->UpdateSerialPallet(QStringLiteral("31")));
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(Serials, AdjustmentWritesRecordTheRevisedAndRemoveTheRest)
{
    openWithLine(stock::kTagAdjustments);
    screen->cboDocRef->setText(QStringLiteral("R1"));
    doubleClick(screen->grdDest, 1); // 1001 off the line
    type(QStringLiteral("N77"));
    controls::setTag(screen->grdDest, QStringLiteral("31"));
    db.on(QStringLiteral("item_serial_stk_adj_update"), Response::status(0));
    db.clearCalls();
    EXPECT_TRUE(screen->UpdateSerialAdjustment());
    EXPECT_EQ(db.textsTo(QStringLiteral("item_serial_stk_adj_update")),
              (QStringList{
                  "item_serial_stk_adj_update  N'DEMO',  N'ITEM001',  N'1002', 31,  N'P10',  N'R1',  N'I',  N'JOHN'",
                  "item_serial_stk_adj_update  N'DEMO',  N'ITEM001',  N'1003', 31,  N'P10',  N'R1',  N'I',  N'JOHN'",
                  "item_serial_stk_adj_update  N'DEMO',  N'ITEM001',  N'N77', 31,  N'P10',  N'R1',  N'I',  N'JOHN'",
                  "item_serial_stk_adj_update  N'DEMO',  N'ITEM001',  N'1001', 11,  N'P10',  N'R1',  N'D',  N'JOHN'"}));
    EXPECT_TRUE(prompts().isEmpty());

    // The first refusal stops the writes and names what was and was not written.
    db.clearCalls();
    db.queue(Response::status(0));
    db.queue(Response::status(1, "Serial number 1003 stands on pallet P70."));
    EXPECT_FALSE(screen->UpdateSerialAdjustment());
    EXPECT_EQ(db.count(QStringLiteral("item_serial_stk_adj_update")), 2);
    EXPECT_EQ(prompts(), QStringList{"Error updating pallet for serial numbers\r\r \u2022 1003: Serial number 1003 "
                                     "stands on pallet P70. Written: 1002. Not written: 1003, N77, 1001."});

    // Only one grid with serial numbers: only its kind of write.
    screen->grdDest->setRows(1);
    db.clearCalls();
    EXPECT_TRUE(screen->UpdateSerialAdjustment());
    EXPECT_EQ(db.textsTo(QStringLiteral("item_serial_stk_adj_update")).size(), 1);
    EXPECT_TRUE(db.lastText().contains(QStringLiteral("N'D'")));
}

TEST_F(Serials, AnUpdateWritesItsSerialNumbersOnlyWhenItSucceeded)
{
    openWithLine(stock::kTagRelabel);
    db.on(QStringLiteral("item_serial_pallet_update"), Response::status(0));
    db.queue(Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Rec_Num"}, {-1, "Lot number is required.", "", 11}));
    EXPECT_FALSE(screen->UpdateItemRelable());
    EXPECT_EQ(db.count(QStringLiteral("item_serial_pallet_update")), 0);
    db.queue(Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Rec_Num"}, {0, "Relabelled.", "", 40}));
    scriptedUi().clear();
    EXPECT_TRUE(screen->UpdateItemRelable());
    EXPECT_EQ(db.count(QStringLiteral("item_serial_pallet_update")), 3);
    EXPECT_TRUE(db.lastText().contains(QStringLiteral("N'40',  N'L'")));
    EXPECT_EQ(headlines(), (QStringList{"Serial Numbers updated", "Relabelled."}));
}

} // namespace
