// The fields of the stock maintenance screen: the pallet and location fields, the stock
// line shown and the fields each mode opens, the product field, the attribute fields'
// typing rules, date checks and bonded rules, and the attribute validation.

#include "framework/Globals.h"
#include "framework/SqlText.h"
#include "tests/stock/StockFixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

using namespace stocktest;

// Each test opens the real screen in a mode chosen by its tag, scripts the server's answers on
// `db`, sets field texts and calls the screen's handlers directly, so nothing depends on real
// focus changes. It then compares field state, the recorded SQL text and the recorded prompts. The
// answers, calls, prompts and queued look-ups are shared by all steps of a test, so the order
// matters: script an answer before the step that reads it, and clear a record before checking that
// nothing was added. Tests that go through several modes unload the screen and flush events before
// opening it again.
class PalletAndLocation : public StockScreenTest {};

TEST_F(PalletAndLocation, TypingRulesCapsAndTheLocationOpenWhilePalletIsBlank)
{
    open(stock::kTagItemTransfer);
    screen->cboPallet->setFocus();
    // 19 characters are typed and the last one, q, is dropped: P1 plus the 16 letters A to P makes
    // 18.
    QTest::keyClicks(screen->cboPallet, QStringLiteral("p1abcdefghijklmnopq"));
    EXPECT_EQ(screen->cboPallet->Text(), "P1ABCDEFGHIJKLMNOP") << "cut to 18, upper case";
    EXPECT_FALSE(screen->cboLocation->isEnabled());
    // Spaces count as no pallet, so the location opens again although the text is not empty.
    screen->cboPallet->setText(QStringLiteral("  "));
    EXPECT_TRUE(screen->cboLocation->isEnabled());
    // The cap also holds for text set from code: 21 characters go in and the final K is lost,
    // leaving 20.
    screen->cboLocation->setText(QStringLiteral("A-01-01-1-ABCDEFGHIJK"));
    EXPECT_EQ(screen->cboLocation->Text(), "A-01-01-1-ABCDEFGHIJ");
    QTest::keyClicks(screen->cboDestLocation, QStringLiteral("b-02"));
    EXPECT_EQ(screen->cboDestLocation->Text(), "B-02");
    // The destination pallet keeps the case typed.
    QTest::keyClicks(screen->cboDestPallet, QStringLiteral("Mix-1"));
    EXPECT_EQ(screen->cboDestPallet->Text(), "Mix-1");
}

TEST_F(PalletAndLocation, LeavingThePalletFindsItsLocationAndWarehouse)
{
    open(stock::kTagItemTransfer);
    // Opening the screen may send calls of its own, so the record is emptied first. Otherwise the
    // check for no calls would not speak for the blank pallet alone.
    db.clearCalls();
    screen->cboPallet->setText(QStringLiteral("  "));
    screen->cboPallet_LostFocus();
    EXPECT_TRUE(db.texts().isEmpty()) << "a blank pallet sends nothing";

    db.on(QStringLiteral("pallet_location_get"), Response::row({"Location", "Warehouse"}, {"OF-01-01", "WH02"}));
    // The spaces around P20 are there to show that the pallet is trimmed before it is sent.
    screen->cboPallet->setText(QStringLiteral(" P20 "));
    screen->cboPallet_LostFocus();
    EXPECT_EQ(db.lastText(), "pallet_location_get  N'WH01',  N'P20'");
    EXPECT_EQ(screen->cboLocation->Text(), "OF-01-01");
    // The look-up was made for WH01 but the answer names WH02, so the warehouse field has to
    // follow the answer and not the warehouse asked for.
    EXPECT_EQ(screen->cboWarehouse->Text(), "WH02");
    EXPECT_EQ(screen->m_sLocation, "OF-01-01");

    // A pallet the server does not know: blank location, no message.
    db.on(QStringLiteral("pallet_location_get"), Response::empty());
    screen->cboPallet->setText(QStringLiteral("NEW1"));
    screen->cboPallet_LostFocus();
    EXPECT_EQ(screen->cboLocation->Text(), "");
    EXPECT_TRUE(prompts().isEmpty());

    // Three locations: one message listing them, the location left blank.
    db.on(QStringLiteral("pallet_location_get"),
          Response::rows({"Location", "Warehouse"}, {{"A-1", "WH01"}, {"B-2", "WH01"}, {"C-3", "WH01"}}));
    // The pallet is still NEW1 from the step before, so leaving the field looks it up again even
    // though its text has not changed.
    screen->cboPallet_LostFocus();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_EQ(prompts().first(), QStringLiteral("Warning! Database is inconsistent!\nPallet exists in more than 1 "
                                                "locations.\r\r \u2022 \n\n\n1. A-1\n2. B-2\n3. C-3"));
    EXPECT_EQ(lastIcon(), platform::vbCritical);
    EXPECT_EQ(screen->cboLocation->Text(), "");
    // The text is blank, yet the three locations stay in the drop-down list for the user to choose
    // from.
    EXPECT_EQ(screen->cboLocation->ListCount(), 3);
}

// The status answer decides whether the location is taken, and the mode then decides whether the
// pallet survives. The same location B-01-01-1 is used in each case, so a different outcome can
// come only from the tag, the pallet or the status.
TEST_F(PalletAndLocation, AcceptedLocationsBlankThePalletOnlyWhenTheyShould)
{
    struct Case {
        QString tag;
        QString pallet;
        QString status;
        QString palletAfter;
    };
    const Case cases[] = {
        {stock::kTagItemTransfer, "P10", "FULL", "P10"},   // not available: nothing changes
        {stock::kTagItemTransfer, "P10", "AVAIL", "P10"},  // a pallet survives in mode U
        {stock::kTagTransfer, "P10", "AVAIL", ""},         // mode T blanks it
        {stock::kTagItemTransfer, "", "AVAIL", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.tag + u' ' + c.status).toStdString());
        open(c.tag);
        db.on(QStringLiteral("location_status_get"), Response::row({"Status"}, {c.status}));
        screen->cboPallet->setText(c.pallet);
        // Entering a pallet closes the location field, so it is opened by hand here before a
        // location is given along with pallet P10.
        screen->cboLocation->setEnabled(true);
        screen->cboLocation->setText(QStringLiteral("B-01-01-1"));
        screen->cboLocation_LostFocus();
        EXPECT_EQ(screen->cboPallet->Text(), c.palletAfter);
        // The remembered location follows the status and not the text: with FULL it stays empty
        // although B-01-01-1 was entered, and no message explains the refusal.
        EXPECT_EQ(screen->m_sLocation, c.status == u"AVAIL" ? "B-01-01-1" : "");
        EXPECT_TRUE(prompts().isEmpty());
        // The next case opens the screen under another tag. Unloading and then flushing events
        // keeps this case's screen and pending work from reaching into it.
        screen->Unload();
        flushEvents();
    }
}

TEST_F(PalletAndLocation, DestinationPalletShowsWhereItStands)
{
    // One standing answer serves the three modes below, so the differences between them come from
    // the screen and not from the server.
    db.on(QStringLiteral("get_exist_pallet_location"), Response::row({"Location"}, {"B-02-01-1"}));
    // Item transfer: an existing pallet's location, closed.
    open(stock::kTagItemTransfer);
    screen->cboDestPallet->setText(QStringLiteral("P70"));
    screen->cboDestPallet_LostFocus();
    // The pallet goes out with a 0 added at its end: P70 on the screen is P700 in the call. The
    // source pallet's look-up in the test above sends P20 as it stands.
    EXPECT_EQ(db.lastText(), "get_exist_pallet_location  N'WH01',  N'P700'");
    EXPECT_EQ(screen->cboDestLocation->Text(), "B-02-01-1");
    EXPECT_FALSE(screen->cboDestLocation->isEnabled());
    screen->Unload();
    flushEvents();

    // Relocation: no look-up, the location always blank and open.
    open(stock::kTagTransfer);
    // The item transfer part has already made this look-up once. Without emptying the record the
    // count below would be 1 instead of 0.
    db.clearCalls();
    // An old location is put in first, so that the blank found afterwards is the handler's work
    // and not just the field's starting state.
    screen->cboDestLocation->setText(QStringLiteral("OLD"));
    screen->cboDestPallet->setText(QStringLiteral("P70"));
    screen->cboDestPallet_LostFocus();
    EXPECT_EQ(db.count(QStringLiteral("get_exist_pallet_location")), 0);
    EXPECT_EQ(screen->cboDestLocation->Text(), "");
    EXPECT_TRUE(screen->cboDestLocation->isEnabled());
    screen->Unload();
    flushEvents();

    // Relabel: the location shown, its open state left.
    open(stock::kTagRelabel);
    screen->cboDestPallet->setText(QStringLiteral("P70"));
    screen->cboDestPallet_LostFocus();
    EXPECT_EQ(screen->cboDestLocation->Text(), "B-02-01-1");
    EXPECT_TRUE(screen->cboDestLocation->isEnabled());
}

// A new destination pallet stands nowhere: the user gives it a location, and leaving the
// pallet box again without changing the pallet keeps that location; another pallet asks
// afresh.
TEST_F(PalletAndLocation, TheLocationGivenToANewPalletStaysWhileThePalletDoes)
{
    db.on(QStringLiteral("get_exist_pallet_location"), Response::empty());
    open(stock::kTagAdjustments);
    screen->cboDestPallet->setText(QStringLiteral("P990"));
    screen->cboDestPallet_LostFocus();
    // The rest of the test enters a location by hand, which makes sense only if the field was left
    // open, so the test stops here if it was not.
    ASSERT_TRUE(screen->cboDestLocation->isEnabled());
    screen->cboDestLocation->setText(QStringLiteral("A-01-05-1"));
    screen->cboDestPallet_LostFocus();
    EXPECT_EQ(screen->cboDestLocation->Text(), "A-01-05-1");
    // Left once more to show that the location survives repeated visits, not just the first one
    // after it was entered.
    screen->cboDestPallet_LostFocus();
    EXPECT_EQ(screen->cboDestLocation->Text(), "A-01-05-1");

    // P991 stands nowhere either, so the blank expected below shows that the location entered for
    // P990 is dropped when the pallet changes.
    screen->cboDestPallet->setText(QStringLiteral("P991"));
    screen->cboDestPallet_LostFocus();
    EXPECT_EQ(screen->cboDestLocation->Text(), "");
    EXPECT_TRUE(screen->cboDestLocation->isEnabled());
}

TEST_F(PalletAndLocation, LookUpsNewPalletAndPalletByProduct)
{
    open(stock::kTagItemTransfer);
    // The row must be queued before the drop-down opens, because the scripted look-up answers from
    // it in place of a dialog.
    testsupport::scriptedLookups().queueRow({"P10", "A-01-01-1"});
    screen->cboPallet->setText(QStringLiteral("P1"));
    screen->cboPallet_DropDown();
    // The pallet text already typed, P1, is passed on as a search value together with the client
    // and the warehouse.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 5),
              (QStringList{"PALLET_NUM", "DEMO", "WH01", "P1", ""}));
    flushEvents();
    // The choice runs the pallet's click: Get, the header closed.
    EXPECT_EQ(screen->grdItem->Rows(), 3);
    EXPECT_FALSE(screen->fClient->isEnabled());

    // A location look-up needs a warehouse. With the field empty the user gets the message, and
    // since it is the only prompt on record, the pallet look-up above raised none.
    screen->cboDestWhse->setText(QString());
    screen->lookUpLocation(screen->cboDestLocation, screen->cboDestWhse);
    EXPECT_EQ(prompts(), QStringList{"Error! Warehouse must be specified."});

    // A new number comes without its suffix.
    db.on(QStringLiteral("get_next_pallet_no"), Response::row({"sqlstatus", "Pallet"}, {0, "P000000990"}));
    // The server's number P000000990 ends in the 0 that is added when a destination pallet is
    // sent, so it is cut off for display and the field shows P00000099.
    screen->cmdPallet_Click();
    EXPECT_EQ(screen->cboDestPallet->Text(), "P00000099");

    // Pallet by product: client and product required; without the stock pop-up nothing
    // is chosen, the pallet is emptied and Get does not run.
    scriptedUi().clear();
    // The Get above closed the header, so the screen is cleared before client, product and pallet
    // are entered afresh.
    screen->cmdClear();
    screen->cboClient->setText(QString());
    // The button is pressed three times with one more requirement met each time: no client, then
    // no product, then both given. The three headlines must therefore come in exactly that order.
    screen->cmdItemPallet_Click();
    screen->cboClient->setText(QStringLiteral("DEMO"));
    screen->cmdItemPallet_Click();
    screen->cboItem->setText(QStringLiteral("ITEM001"));
    // A pallet is filled in so that its emptying can be seen when the pop-up brings back nothing.
    screen->cboPallet->setText(QStringLiteral("P10"));
    db.clearCalls();
    screen->cmdItemPallet_Click();
    EXPECT_EQ(headlines(), (QStringList{"Please specify Client.", "Please specify Product.",
                                        "This dialog is not available."}));
    EXPECT_EQ(screen->cboPallet->Text(), "");
    EXPECT_EQ(db.count(QStringLiteral("location_pallet_items")), 0);
}

class StockLines : public StockScreenTest {};

// Text and tag are checked side by side because they differ in role: the product's and the source
// grid's tags hold the line's record key, 11, while those of quantity, lot and grade hold the
// value the line was loaded with.
TEST_F(StockLines, ALineFillsItsFieldsAndTagsAndSelectsItsOwnUnit)
{
    openWithLine(stock::kTagAdjustments);
    EXPECT_EQ(controls::tag(screen->cboItem), "11");
    EXPECT_EQ(screen->cboItem->Text(), "ITEM001");
    EXPECT_EQ(screen->txtLooseQty->Text(), "48");
    EXPECT_EQ(controls::tag(screen->txtLooseQty), "48");
    EXPECT_EQ(screen->txtLotNo->Text(), "LOT1");
    EXPECT_EQ(controls::tag(screen->txtLotNo), "LOT1");
    EXPECT_EQ(screen->txtExpiry->Text(), "30/06/2027");
    EXPECT_EQ(screen->cboReceiptDate->Text(), "05/01/2026");
    EXPECT_EQ(screen->txtWeight->Text(), "12.5");
    EXPECT_EQ(screen->cboGrade->Text(), "A");
    EXPECT_EQ(controls::tag(screen->cboGrade), "A");
    EXPECT_EQ(screen->cboSupplier->Text(), "SUP01");
    EXPECT_EQ(screen->cboOwner->Text(), "CUST01");
    EXPECT_EQ(screen->txtRemark->Text(), "first pallet");
    EXPECT_EQ(controls::tag(screen->grdSrc), "11");
    // The line is kept in EA; the product's whole-or-loose unit (CTN) is not chosen.
    EXPECT_EQ(screen->cboLooseUOM->Text(), "EA");
    // A line answer without a unit falls back to the product's unit.
    db.on(kLineCall, lineAnswer(QStringLiteral("A"), QString()));
    // Shows the same line again from the new answer, whose unit is empty, so the unit changes from
    // EA to the product's CTN.
    screen->Display_Item_Attributes();
    EXPECT_EQ(screen->cboLooseUOM->Text(), "CTN");
}

// What is open depends on both mode and product. Batch stays closed in the four modes because the
// product does not track it, while lot and weight, which it does track, open only in adjustments
// and relabel.
TEST_F(StockLines, EachModeOpensTheFieldsItNeeds)
{
    struct Case {
        QString tag;
        bool qty, reason, remark, lot, batch, weight;
    };
    // The product tracks lot, expiry and weight (and owners).
    const Case cases[] = {
        {stock::kTagTransfer, false, false, false, false, false, false},
        {stock::kTagItemTransfer, true, true, true, false, false, false},
        {stock::kTagAdjustments, true, true, true, true, false, true},
        {stock::kTagRelabel, true, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        openWithLine(c.tag);
        EXPECT_EQ(screen->txtLooseQty->isEnabled(), c.qty);
        EXPECT_EQ(screen->cboReason->isEnabled(), c.reason);
        EXPECT_EQ(screen->txtRemark->isEnabled(), c.remark);
        EXPECT_EQ(screen->txtLotNo->isEnabled(), c.lot);
        EXPECT_EQ(screen->txtBatchNo->isEnabled(), c.batch);
        EXPECT_EQ(screen->txtWeight->isEnabled(), c.weight);
        // This product is not serial tracked, so no mode may show the serial frame or open the
        // selection button.
        EXPECT_FALSE(screen->fraSerial->isVisibleTo(screen));
        EXPECT_FALSE(screen->cmdSerialSelect->isEnabled());
        screen->Unload();
        flushEvents();
    }
}

TEST_F(StockLines, SerialTrackedItemsOpenTheirSerialFields)
{
    // Serial numbers kept by pallet: quantity closed, the frame shown, every serial of
    // the line chosen and counted.
    db.on(QStringLiteral("serial_flag_check"), Response::row({"Serial_No"}, {"T"}));
    db.on(QStringLiteral("get_product_config"), productConfig(QStringLiteral("T")));
    db.on(QStringLiteral("item_serial_pallet_get"),
          Response::rows({"Serial_No"}, {{"1001"}, {"1002"}, {"1003"}}));
    for (const QString& tag : {stock::kTagItemTransfer, stock::kTagAdjustments}) {
        SCOPED_TRACE(tag.toStdString());
        openWithLine(tag);
        EXPECT_FALSE(screen->txtLooseQty->isEnabled());
        EXPECT_TRUE(screen->fraSerial->isVisibleTo(screen));
        // One row is the heading alone, so no serial is left to choose from; four rows on the
        // other side are the heading and the three serials.
        EXPECT_EQ(screen->grdSrc->Rows(), 1);
        EXPECT_EQ(screen->grdDest->Rows(), 4);
        // The quantity is the number of chosen serials, 3, and replaces the quantity read with the
        // line.
        EXPECT_EQ(screen->txtLooseQty->Text(), "3");
        // Entering a serial number by hand is open in adjustments but not in item transfer, though
        // both show the frame.
        EXPECT_EQ(screen->txtSerialNo->isEnabled(), tag == stock::kTagAdjustments);
        screen->Unload();
        flushEvents();
    }
    // Serial numbers recorded, not by pallet: entry open, quantity open, no frame.
    db.on(QStringLiteral("serial_flag_check"), Response::row({"Serial_No"}, {"R"}));
    db.on(QStringLiteral("get_product_config"), productConfig(QStringLiteral("R")));
    openWithLine(stock::kTagRelabel);
    EXPECT_TRUE(screen->txtLooseQty->isEnabled());
    EXPECT_TRUE(screen->txtSerialNo->isEnabled());
    EXPECT_TRUE(screen->cmdSerialAdd->isEnabled());
    EXPECT_FALSE(screen->fraSerial->isVisibleTo(screen));
}

TEST_F(StockLines, TheProductFieldFindsALineOrStartsANewOne)
{
    // A click while the location is empty only empties reason and remark.
    open(stock::kTagAdjustments);
    screen->cboReason->setText(QStringLiteral("COUNT"));
    screen->grdItem_Click();
    EXPECT_EQ(screen->cboReason->Text(), "");

    // Typed: the first row of the item is shown, not marked, no serials read.
    fetch();
    // Adding an item lets go of the line shown: the record number and the product's tag are
    // emptied and the product field is unlocked for typing.
    screen->cmdEnableAddItem_Click();
    EXPECT_EQ(screen->m_sRecNum, "");
    EXPECT_EQ(controls::tag(screen->cboItem), "");
    EXPECT_FALSE(screen->cboItem->Locked());
    screen->cboItem->setText(QStringLiteral("ITEM004"));
    // The answer is tied to the full call text, down to ITEM004, so it serves that item's read and
    // leaves other reads of the pallet to their own answers.
    db.on(QStringLiteral("exec location_pallet_items  N'WH01',  N'A-01-01-1',  N'P100',  N'DEMO',  N'ITEM004'"),
          lineAnswer());
    screen->cboItem_LostFocus();
    EXPECT_EQ(screen->grdItem->Row(), 2);
    // Key 12 in place of 11 shows that the second grid row has become the current line.
    EXPECT_EQ(controls::tag(screen->cboItem), "12");
    EXPECT_EQ(screen->m_nItemRow, 1);

    // An item the pallet does not hold: a new line in mode A, its units loaded and the
    // old line's key gone with the record number.
    screen->cboItem->setText(QStringLiteral("ITEM009"));
    screen->cboItem_LostFocus();
    EXPECT_EQ(screen->m_sRecNum, "");
    EXPECT_EQ(controls::tag(screen->cboItem), "");
    EXPECT_EQ(screen->cboLooseUOM->Text(), "CTN");
    EXPECT_EQ(screen->txtLotNo->Text(), "");
    EXPECT_TRUE(screen->txtLotNo->isEnabled()) << "opened by the product's configuration";

    // While the look-up is open, leaving the field does nothing.
    db.clearCalls();
    // The flag is raised by hand to stand for an open look-up and lowered straight after, or later
    // exits from the field would be ignored as well.
    screen->m_bItemLookup = true;
    screen->cboItem_LostFocus();
    screen->m_bItemLookup = false;
    EXPECT_TRUE(db.texts().isEmpty());
}

// The product is locked while a line is shown. Leaving it must not read the line again, since that
// would put the loaded values back over the quantity and reason just entered.
TEST_F(StockLines, PassingThroughTheLockedProductKeepsWhatWasEntered)
{
    openWithLine(stock::kTagAdjustments);
    screen->txtLooseQty->setText(QStringLiteral("40"));
    screen->cboReason->setText(QStringLiteral("COUNT"));
    screen->cboItem_LostFocus();
    EXPECT_EQ(screen->txtLooseQty->Text(), "40");
    EXPECT_EQ(screen->cboReason->Text(), "COUNT");
    // Nothing is cleared in this test, so the check relies on `openWithLine()` leaving the call
    // record empty.
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(StockLines, ItemTransferOfAnUnknownItemLeavesNoLine)
{
    openWithLine(stock::kTagItemTransfer);
    screen->cmdEnableAddItem_Click();
    screen->cboItem->setText(QStringLiteral("ITEM009"));
    screen->cboItem_LostFocus();
    EXPECT_EQ(screen->m_sRecNum, "");
    // For an existing line this mode keeps the lot closed. For an item the pallet does not hold,
    // the fields open by the product's configuration instead, so lot opens and batch, which is not
    // tracked, stays closed.
    EXPECT_TRUE(screen->txtLotNo->isEnabled());
    EXPECT_FALSE(screen->txtBatchNo->isEnabled());
}

class Attributes : public StockScreenTest {};

TEST_F(Attributes, TypingRulesAndDateChecks)
{
    openWithLine(stock::kTagAdjustments);
    // Typed keys add to what is there, so the line's LOT1 has to go first.
    screen->txtLotNo->setText(QString());
    // The keys are sent to the inner editor of the lot field, while the text is read back from the
    // field itself.
    QTest::keyClicks(screen->txtLotNo->editor(), QStringLiteral("lot7a"));
    EXPECT_EQ(screen->txtLotNo->Text(), "LOT7A");
    screen->cboGrade->setText(QString());
    // Unlike the lot, the grade keeps the case typed.
    QTest::keyClicks(screen->cboGrade, QStringLiteral("b"));
    EXPECT_EQ(screen->cboGrade->Text(), "b");

    struct Case {
        QString typed;
        QString after;
        bool refused;
    };
    // An accepted date is rewritten day first with a four-digit year, so 2027-07-31 and 31/07/27
    // both become 31/07/2027. A refused one, such as 31 February, stays as typed for the user to
    // correct, and blanks pass unchanged.
    const Case cases[] = {
        {"   ", "   ", false},
        {"2027-07-31", "31/07/2027", false},
        {"31 Jul 2027", "31/07/2027", false},
        {"31/07/27", "31/07/2027", false},
        {"31/02/2027", "31/02/2027", true},
        {"soon", "soon", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Prompts add up over the cases, so without this an accepted date would still show the
        // message of an earlier refusal.
        scriptedUi().clear();
        screen->txtExpiry->setText(c.typed);
        screen->checkDateField(screen->txtExpiry, QStringLiteral("Error! Invalid Expiry / Use By Date"));
        EXPECT_EQ(screen->txtExpiry->Text(), c.after);
        EXPECT_EQ(prompts(), c.refused ? QStringList{"Error! Invalid Expiry / Use By Date"} : QStringList{});
    }
    scriptedUi().clear();
    screen->cboReceiptDate->setText(QStringLiteral("yesterday"));
    screen->cboReceiptDate_LostFocus();
    EXPECT_EQ(prompts(), QStringList{"Error! Invalid Receipt Date"});
    EXPECT_EQ(screen->cboReceiptDate->Text(), "yesterday");
    // The day and month could be swapped without notice here, which makes it a useful check:
    // 2026-02-01 must come out as 01/02/2026, the first of February.
    screen->cboReceiptDate->setText(QStringLiteral("2026-02-01"));
    screen->cboReceiptDate_LostFocus();
    EXPECT_EQ(screen->cboReceiptDate->Text(), "01/02/2026");
}

TEST_F(Attributes, BondedStockAsksForCustomsPapersWhenItLosesItsBondedGrade)
{
    // Prefix and length are separate globals and must be set as a pair: BND goes with 3. They are
    // set before the line is loaded, as is the line's bonded grade.
    g_sBondedPrefix = QStringLiteral("BND");
    g_nBondedPrefixLen = 3;
    db.on(kLineCall, lineAnswer(QStringLiteral("BND-A")));
    openWithLine(stock::kTagRelabel);
    EXPECT_FALSE(screen->fraBonded->isVisibleTo(screen));
    EXPECT_TRUE(screen->txtCustomLot->isEnabled());
    // The loaded grade BND-A carries the prefix and the new one does not. That change shows the
    // papers frame and closes the customs lot, and going back to BND-A undoes both without leaving
    // the field.
    screen->cboGrade->setText(QStringLiteral("A"));
    EXPECT_TRUE(screen->fraBonded->isVisibleTo(screen));
    EXPECT_FALSE(screen->txtCustomLot->isEnabled());
    screen->cboGrade->setText(QStringLiteral("BND-A"));
    EXPECT_FALSE(screen->fraBonded->isVisibleTo(screen));
    EXPECT_TRUE(screen->txtCustomLot->isEnabled());

    // Without a prefix the customs lot is always open and the papers never asked for.
    g_sBondedPrefix.clear();
    g_nBondedPrefixLen = 0;
    screen->cboGrade->setText(QStringLiteral("A"));
    EXPECT_FALSE(screen->fraBonded->isVisibleTo(screen));
    EXPECT_TRUE(screen->txtCustomLot->isEnabled());
}

TEST_F(Attributes, TheOwnerListIsRebuiltOnEntryAndLookUpsAskForTheItem)
{
    openWithLine(stock::kTagAdjustments);
    // The index counts from 0, so 1 is the second owner. It is chosen to differ from the line's
    // owner, CUST01, which makes the rebuild on entry visible.
    screen->cboOwner->setListIndex(1);
    EXPECT_EQ(screen->cboOwner->Text(), "CUST02");
    screen->cboOwner_GotFocus();
    EXPECT_EQ(db.lastText().left(44), "get_product_owner  N'DEMO',  N'ITEM001'");
    EXPECT_EQ(screen->cboOwner->Text(), "CUST01");

    // The queued row's value ends up in the field handed to the look-up, here the size. The client
    // goes into the search as the pattern DEMO% but the product as plain ITEM001.
    testsupport::scriptedLookups().queueRow({"XL"});
    screen->lookUpItemAttribute(screen->cboItemSize, QStringLiteral("SIZE"));
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 4),
              (QStringList{"SIZECOLORCLASS", "SIZE", "DEMO%", "ITEM001"}));
    EXPECT_EQ(screen->cboItemSize->Text(), "XL");
}

class Validation : public StockScreenTest {
protected:
    // Only the two dates vary between tests; the other attributes are fixed and many are empty. A
    // failure therefore points to the dates or to the scripted answer.
    bool validate(const QString& expiry, const QString& production)
    {
        return screen->ItemAttributeValidate("DEMO", "ITEM001", "A", "LOT1", "", expiry, production, "SUP01",
                                             "", "", "", "", "MY", "", "", "", "", "1.5", "", "", "12", "");
    }
};

TEST_F(Validation, DatesAreCheckedBeforeTheServerIsAsked)
{
    open(stock::kTagAdjustments);
    db.clearCalls();
    // Both dates are impossible but one message comes, for the production date: it is checked
    // first and the check stops there. The next step leaves production empty so that the expiry
    // check is reached.
    EXPECT_FALSE(validate(QStringLiteral("31/02/2014"), QStringLiteral("31/02/2014")));
    EXPECT_EQ(prompts(), QStringList{"Specified Prodeuction Date invalid.\r\r \u2022 31/02/2014"});
    scriptedUi().clear();
    EXPECT_FALSE(validate(QStringLiteral("later"), QString()));
    EXPECT_EQ(prompts(), QStringList{"Specified Expiry Date invalid.\r\r \u2022 later"});
    EXPECT_TRUE(db.texts().isEmpty());

    // Dates of blanks are no dates given: they pass and go as NULL.
    scriptedUi().clear();
    // This test scripts no answer, so the true result rests on one already in place: the next test
    // shows that an empty answer gives false.
    EXPECT_TRUE(validate(QStringLiteral("   "), QStringLiteral(" ")));
    EXPECT_TRUE(prompts().isEmpty());
    // Empty attributes go as NULL, and the weight 1.5 and the value 12 go as quoted text. The
    // leading NULL and the closing Y are not among the helper's arguments; the screen adds them.
    EXPECT_EQ(db.lastText(),
              "validate_item_attributes NULL,  N'DEMO',  N'ITEM001',  N'A',  N'LOT1', NULL, NULL, NULL,  N'SUP01', "
              "NULL, NULL, NULL, NULL,  N'MY', NULL, NULL, NULL, NULL,  N'1.5', NULL, NULL,  N'12', NULL,  N'Y'");
    // The two dates are given in different forms, day first and year first, and both must reach
    // the server as {d'yyyy-mm-dd'}. The result is not looked at, only the text sent.
    validate(QStringLiteral("30/06/2027"), QStringLiteral("2026-01-31"));
    EXPECT_TRUE(db.lastText().contains(QStringLiteral("N'LOT1', NULL,  {d'2027-06-30'},  {d'2026-01-31'},  N'SUP01'")))
        << db.lastText().toStdString();
}

TEST_F(Validation, TheServersStatusDecides)
{
    open(stock::kTagAdjustments);
    struct Case {
        Response answer;
        bool result;
        QStringList shown;
        int icon;
    };
    // Zero passes silently, 1 passes with an information message and -1 refuses with a critical
    // one. No answer at all also refuses, but without a message. An icon of -1 stands for no
    // prompt shown.
    const Case cases[] = {
        {Response::status(0, "Attributes valid."), true, {}, -1},
        {Response::status(1, "The expiry date has passed.", "Item ITEM001"), true,
         {"The expiry date has passed.\r\r \u2022 Item ITEM001"}, platform::vbInformation},
        {Response::status(-1, "Grade Z is not a grade code."), false, {"Grade Z is not a grade code."},
         platform::vbCritical},
        {Response::empty(), false, {}, -1},
    };
    for (const Case& c : cases) {
        scriptedUi().clear();
        // Queued and not tied to a call text, so the answer goes to the next call, which is the
        // validation just below.
        db.queue(c.answer);
        EXPECT_EQ(validate(QString(), QString()), c.result);
        EXPECT_EQ(prompts(), c.shown);
        EXPECT_EQ(lastIcon(), c.icon);
    }
}

} // namespace
