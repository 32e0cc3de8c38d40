// The location-to-location frame against the recording database: the lines of the FROM
// and TO locations, the move by a double-click with its reference drawn once, and the
// refusals before a move (no TO place, the same place, a series without a number).

#include "tests/stock/StockFixture.h"

namespace {

using namespace stocktest;

// Runs the location-to-location frame of the stock form through its look-ups and grid handlers and
// compares the exact call texts. places() sets both ends of a move and clears the record, then
// doubleClick() performs the move on one FROM row. A move goes through a fixed order of calls: a
// reference number if there is none yet, the update, then a fresh read of both grids. This
// constant is the FROM read without a client, used where that read is expected.
const QString kFromLines =
    QStringLiteral("exec location_pallet_items  N'WH01',  N'A-01-03-1', NULL, NULL, NULL, NULL,  N'LOC2LOC'");

class LocationMoves : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Line", 6, "R", 0}, {"Client", 8, "L", 0}, {"Product ID", 12, "L", 0},
                              {"Pallet", 11, "L", 0}, {"Available", 8, "R", 0}}));
        db.on(QStringLiteral("exec location_pallet_items"),
              Response::rows({"stock_line", "Client", "item_no", "Pallet", "qty_avail"},
                             {{"31", "DEMO", "ITEM001", "P301", 50}, {"32", "DEMO", "ITEM003", "P302", 30}}));
        db.on(QStringLiteral("stock_relocation_update"), Response::status(0, "Moved."));
        open(stock::kTagLoc2Loc);
    }
    // A look-up answered with `code`, through the field's drop-down.
    void lookUp(void (stock::frmStockMaintain::*dropDown)(), const QString& code)
    {
        // The answer is queued first because the drop-down handler asks for it as soon as it runs.
        testsupport::scriptedLookups().queueRow({code});
        (screen->*dropDown)();
        flushEvents();
    }
    // FROM A-01-03-1 (two lines) and TO `to` in warehouse `toWarehouse`.
    void places(const QString& to = QStringLiteral("A-01-04-1"), const QString& toWarehouse = QStringLiteral("WH01"))
    {
        // FROM goes through its look-up, which also reads its lines; without them there would be
        // no row to double-click. TO is plain text, so that a case can leave it empty or write it
        // in lower case.
        lookUp(&stock::frmStockMaintain::cboLocationFrom_DropDown, QStringLiteral("A-01-03-1"));
        screen->cboWhseTo->setText(toWarehouse);
        screen->cboLocationTo->setText(to);
        db.clearCalls();
        scriptedUi().clear();
    }
    void doubleClick(int row)
    {
        // The handlers work on the current row, so it is set first. The click comes before the
        // double-click, as it does with a real mouse.
        screen->grdFrom->setRow(row);
        screen->grdFrom_Click();
        screen->grdFrom_DblClick();
    }
};

TEST_F(LocationMoves, CallTextsOfTheReadsAndTheMove)
{
    lookUp(&stock::frmStockMaintain::cboLocationFrom_DropDown, QStringLiteral("A-01-03-1"));
    EXPECT_EQ(db.lastText(), kFromLines) << "no client: NULL";
    EXPECT_EQ(screen->grdFrom->Rows(), 3);
    lookUp(&stock::frmStockMaintain::cboLocationTo_DropDown, QStringLiteral("A-01-04-1"));
    EXPECT_EQ(db.lastText(),
              "exec location_pallet_items  N'WH01',  N'A-01-04-1', NULL, NULL, NULL, NULL,  N'LOC2LOC'");
    db.clearCalls();
    doubleClick(2);
    EXPECT_EQ(screen->txtMoveQty->Text(), "30");
    EXPECT_EQ(db.texts(),
              (QStringList{"get_next_seq  N'WH01',  N'PALLET RELOCATION',  N'JOHN', NULL",
                           "stock_relocation_update  N'JOHN',  N'REF0001', 32,  N'WH01',  N'A-01-04-1', 30",
                           kFromLines,
                           "exec location_pallet_items  N'WH01',  N'A-01-04-1', NULL, NULL, NULL, NULL,  N'LOC2LOC'"}));
    EXPECT_EQ(screen->txtDocRef->Text(), "REF0001");

    // A second move reuses the number; a refusal is shown and both grids still reload.
    db.on(QStringLiteral("stock_relocation_update"), Response::status(-1, "Move Qty greater than Qty Available!"));
    db.clearCalls();
    doubleClick(1);
    EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), 0);
    EXPECT_EQ(db.textsTo(QStringLiteral("stock_relocation_update")),
              QStringList{"stock_relocation_update  N'JOHN',  N'REF0001', 31,  N'WH01',  N'A-01-04-1', 50"});
    EXPECT_EQ(headlines(), QStringList{"Move Qty greater than Qty Available!"});
    // Both grids are read again even after a refusal.
    EXPECT_EQ(db.textsTo(QStringLiteral("location_pallet_items")).size(), 2);

    // A client chosen reloads the FROM grid alone, with the client.
    db.clearCalls();
    lookUp(&stock::frmStockMaintain::cboClientID_DropDown, QStringLiteral("DEMO"));
    EXPECT_EQ(db.textsTo(QStringLiteral("location_pallet_items")),
              QStringList{"exec location_pallet_items  N'WH01',  N'A-01-03-1', NULL,  N'DEMO', NULL, NULL,  N'LOC2LOC'"});
}

TEST_F(LocationMoves, NothingMovesWithoutAPlaceToGoOrAReference)
{
    struct Case {
        const char* to;
        const char* toWarehouse;
        const char* nextSeq;
        const char* message; // nullptr: the move is sent
    };
    // The place is compared without regard to case, so a-01-03-1 equals A-01-03-1. The warehouse
    // counts too: the same place code in WH02 is another place, and that move is sent.
    const Case cases[] = {
        {"", "WH01", "REF0001", "Error! Please specify the TO location."},
        {"A-01-03-1", "WH01", "REF0001", "Relocation cannot be to same location."},
        {"a-01-03-1", "WH01", "REF0001", "Relocation cannot be to same location."},
        {"A-01-03-1", "WH02", "REF0001", nullptr},
        {"A-01-04-1", "WH01", "", "Error! Invalid Document Reference!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.to) + " " + c.toWarehouse + " seq '" + c.nextSeq + "'");
        // A reference left by an earlier case would be used again, and the scripted number, empty
        // in the last case, would never be asked for.
        screen->cboDocRef->setText(QString());
        db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {QString::fromLatin1(c.nextSeq)}));
        places(QString::fromLatin1(c.to), QString::fromLatin1(c.toWarehouse));
        doubleClick(1);
        EXPECT_EQ(db.count(QStringLiteral("stock_relocation_update")), c.message ? 0 : 1);
        EXPECT_EQ(headlines(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
    }
    // places() clears the prompts in each case, so what is left belongs to the last one. The full
    // prompt names the number series, which the headline compared in the loop does not show.
    const QStringList seqMessage = prompts();
    ASSERT_EQ(seqMessage.size(), 1);
    EXPECT_TRUE(seqMessage.first().contains(QStringLiteral("PALLET RELOCATION"))) << seqMessage.first().toStdString();
}

TEST_F(LocationMoves, TheToLookUpRefusesTheFromPlaceAndAnEmptyGridDoesNothing)
{
    places(QString());
    lookUp(&stock::frmStockMaintain::cboLocationTo_DropDown, QStringLiteral("A-01-03-1"));
    EXPECT_EQ(headlines(), QStringList{"Relocation cannot be to same location."});
    EXPECT_EQ(screen->cboLocationTo->Text(), "");
    // Only the title row: the refused place was not read into the TO grid.
    EXPECT_EQ(screen->grdTo->Rows(), 1);

    // After Clear there is no line to act on, and both handlers must return without a call.
    screen->cmdClear();
    db.clearCalls();
    screen->grdFrom_Click();
    screen->grdFrom_DblClick();
    EXPECT_TRUE(db.texts().isEmpty());
}

} // namespace
