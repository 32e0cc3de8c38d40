// The stock maintenance screen's frame: the modes of the five menu tags, the client field
// and the flags it reads, Clear, Get with its guards and per-mode effects, printing.

#include "framework/Globals.h"
#include "reports/ReportClass.h"
#include "tests/stock/StockFixture.h"

#include <QMdiArea>

namespace {

using namespace stocktest;
using stock::frmStockMaintain;

class ModesAndClient : public StockScreenTest {};

TEST_F(ModesAndClient, EachTagFixesItsModeFrameLettersAndFields)
{
    // What a menu tag must fix on the screen. The two label texts are compared exactly, including
    // the trailing blank some modes have.
    struct Case {
        QString tag;
        QString mode;
        QString letters;
        bool mainFrame;
        QString availLabel;
        QString selectLabel;
    };
    // The pallet relocation and the location-to-location frame share the mode letter T, so the
    // letter cannot tell them apart; the visible frame and the toolbar letters do.
    const Case cases[] = {
        {stock::kTagTransfer, "T", "CGVPS", true, "Available ", "To Relocate"},
        {stock::kTagItemTransfer, "U", "CGVPS", true, "Available", "To Relocate"},
        {stock::kTagAdjustments, "A", "CGVPS", true, "Original", "Revised"},
        {stock::kTagRelabel, "L", "CGVPS", true, "Available ", "To Relocate"},
        {stock::kTagLoc2Loc, "T", "CVP", false, "Available ", "To Relocate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        open(c.tag);
        EXPECT_EQ(screen->m_sMode, c.mode);
        EXPECT_EQ(screen->toolBarLetters(), c.letters);
        // isVisibleTo() asks whether the frame would show if the screen did, so the test does not
        // depend on the window being on display. Exactly one of the two frames may be open.
        EXPECT_EQ(screen->fraMain->isVisibleTo(screen), c.mainFrame);
        EXPECT_EQ(screen->fraLoc2Loc->isVisibleTo(screen), !c.mainFrame);
        EXPECT_EQ(screen->lblSerialAvail->Caption(), c.availLabel);
        EXPECT_EQ(screen->lblSerialSelect->Caption(), c.selectLabel);
        EXPECT_TRUE(screen->m_bActivated);
        // The relocation closes the reason, the product and the product's pallet button, and they
        // must still be closed after the Clear that ends activation.
        if (c.tag == stock::kTagTransfer) {
            EXPECT_FALSE(screen->cboReason->isEnabled());
            EXPECT_FALSE(screen->cboItem->isEnabled());
            EXPECT_FALSE(screen->cmdItemPallet->isEnabled());
        }
        // Clear, which runs after the mode's set-up, opens the quantity in every mode of
        // the main frame.
        EXPECT_EQ(screen->txtLooseQty->isEnabled(), c.mainFrame);
        if (c.tag == stock::kTagLoc2Loc) {
            EXPECT_EQ(screen->cboWhseFrom->Text(), "WH01");
            EXPECT_EQ(screen->cboWhseTo->Text(), "WH01");
        }
        // Each tag gets a fresh screen; pending events are run so that the old one is finished
        // before the next opens.
        screen->Unload();
        flushEvents();
    }
}

TEST_F(ModesAndClient, LoadShowsTheCurrentClientWithItsListsAndFlags)
{
    // Answered for this exact parameter and before the screen opens, because the flags are read
    // while the client is loaded. The same holds for the system setting on the next line.
    db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_PARAMETER',  N'ALLOW_QA_RELABEL'"),
          Response::row({"param_value"}, {"Y"}));
    db.on(QStringLiteral("get_system_config  N'LOCATIONPALLET'"), Response::row({"sqlstatus", "cfg_value"}, {0, "Y"}));
    open(stock::kTagAdjustments);
    EXPECT_EQ(screen->cboClient->Text(), "DEMO");
    EXPECT_EQ(screen->cboWarehouse->Text(), "WH01");
    EXPECT_EQ(screen->cboWarehouse->ListCount(), 2);
    EXPECT_EQ(screen->cboDestWhse->Text(), "WH01");
    EXPECT_EQ(screen->cboOwner->ListCount(), 2);
    EXPECT_EQ(screen->cboSupplier->ListCount(), 2);
    EXPECT_EQ(screen->m_sWarehouse, "WH01");
    EXPECT_TRUE(screen->m_bAllowQARelabel);
    EXPECT_TRUE(screen->m_bLocationPallet);
    // Nothing in this test turns this flag on, so it shows that the two answers above do not spill
    // over into other flags.
    EXPECT_FALSE(screen->m_bStkAdjAuthorisation);
    EXPECT_EQ(screen->cboGrade->ListCount(), 4);
    // The customs types after an empty first entry, the first type chosen.
    EXPECT_EQ(screen->cboCustomType->ListCount(), 3);
    // Entry 0 is the empty one, so choosing the first type means that entry 1 is selected.
    EXPECT_EQ(screen->cboCustomType->Text(), "K1");
    EXPECT_EQ(screen->cboReceiptDate->Text(), vb::Format(QDate::currentDate(), g_sDateFormat));

    // Leaving the client again falls back to the client's first warehouse; leaving it
    // empty changes nothing, not even the flags.
    screen->cboWarehouse->setText(QStringLiteral("WH02"));
    // Changing the text alone moves no focus, so the handler is called directly, as it is for the
    // client below.
    screen->cboWarehouse_LostFocus();
    EXPECT_EQ(screen->m_sWarehouse, "WH02");
    screen->cboClient_LostFocus();
    EXPECT_EQ(screen->m_sWarehouse, "WH01");
    db.clearCalls();
    // Two blanks, not an empty string: the field counts as empty once trimmed, and no query at all
    // may go out.
    screen->cboClient->setText(QStringLiteral("  "));
    screen->cboClient_LostFocus();
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_TRUE(screen->m_bAllowQARelabel);

    // The drop-down empties the field unless the user typed, then looks the client up.
    screen->cboClient->setText(QStringLiteral("AC"));
    EXPECT_TRUE(screen->m_bClientChanged);
    // The lookup's answer is queued first because the drop-down asks for it at once.
    testsupport::scriptedLookups().queueRow({"ACME", "Acme Consumer Goods"});
    screen->cboClient_DropDown();
    // The typed start of the code becomes the search pattern, so AC turns into AC%.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(1), "AC%");
    EXPECT_EQ(screen->cboClient->Text(), "ACME");
    // Choosing from the lookup must not count as typing. This reset is why the next drop-down
    // searches with a bare % although the field holds ACME.
    EXPECT_FALSE(screen->m_bClientChanged);
    testsupport::scriptedLookups().queueCancel();
    screen->cboClient_DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(1), "%");
}

class ClearAndGet : public StockScreenTest {};

TEST_F(ClearAndGet, ClearKeepsClientReferenceAndListsAndPutsTheWarehouseBack)
{
    // Starts from a fetched line, so the fields, the grid, the record number and the locks all
    // have something to lose.
    openWithLine(stock::kTagItemTransfer);
    screen->cboDocRef->setText(QStringLiteral("REF9"));
    screen->cboWarehouse->setText(QStringLiteral("WH02"));
    screen->cboReason->setText(QStringLiteral("DAMAGED"));
    screen->cmdClear();
    EXPECT_EQ(screen->cboClient->Text(), "DEMO");
    EXPECT_EQ(screen->cboDocRef->Text(), "REF9");
    // The list keeps its two warehouses while the choice of WH02 is dropped in favour of WH01.
    EXPECT_EQ(screen->cboWarehouse->Text(), "WH01");
    EXPECT_EQ(screen->cboWarehouse->ListCount(), 2);
    EXPECT_EQ(screen->cboDestWhse->Text(), "WH01");
    // Closed in the item transfer; the pallet relocation, tested next, leaves this field open
    // after the same Clear.
    EXPECT_FALSE(screen->cboDestWhse->isEnabled());
    EXPECT_EQ(screen->cboPallet->Text(), "");
    EXPECT_TRUE(screen->cboPallet->isEnabled());
    EXPECT_TRUE(screen->cboLocation->isEnabled());
    // The title row remains, so an emptied grid counts 1.
    EXPECT_EQ(screen->grdItem->Rows(), 1);
    // The record number, the product's tag and its lock belong to the chosen line and have to go
    // together. A number left behind would tie the next save to the old line.
    EXPECT_EQ(screen->m_sRecNum, "");
    EXPECT_EQ(controls::tag(screen->cboItem), "");
    EXPECT_FALSE(screen->cboItem->Locked());
    EXPECT_EQ(screen->cboReason->Text(), "");
    EXPECT_FALSE(screen->fraSerial->isVisibleTo(screen));
    EXPECT_TRUE(screen->fClient->isEnabled());
}

TEST_F(ClearAndGet, ClearClosesTheProductByTheRelocationTagNotByTheCaption)
{
    // A caption that says "Pallet Relocation" in another mode leaves the product open ...
    open(stock::kTagItemTransfer);
    // The caption is changed after opening, so just the second Clear sees it. If the mode were
    // read from the caption, the product would be closed here.
    screen->setCaption(QStringLiteral("Pallet Relocation (copy)"));
    screen->cmdClear();
    EXPECT_TRUE(screen->cboItem->isEnabled());
    screen->Unload();
    flushEvents();
    // ... and the relocation closes it under any caption, translated or not.
    open(stock::kTagTransfer);
    // The opposite test: the caption no longer resembles the English one, yet the relocation must
    // keep the product closed.
    screen->setCaption(QStringLiteral("Palettenumlagerung"));
    screen->cmdClear();
    EXPECT_FALSE(screen->cboItem->isEnabled());
    EXPECT_TRUE(screen->cboDestWhse->isEnabled());
}

TEST_F(ClearAndGet, ClearOfTheLocationToLocationFrameEmptiesOnlyItsListsAndGrids)
{
    open(stock::kTagLoc2Loc);
    screen->cboClientID->AddItem(QStringLiteral("DEMO"));
    screen->cboLocationFrom->AddItem(QStringLiteral("A-01"));
    screen->cboLocationTo->AddItem(QStringLiteral("B-01"));
    // The tab separates the columns of the added row, which makes two rows with the titles. Clear
    // has to bring the count back to 1.
    screen->grdFrom->AddItem(QStringLiteral("1\tDEMO"));
    screen->txtMoveQty->setText(QStringLiteral("5"));
    screen->cboDocRef->setText(QStringLiteral("REF1"));
    screen->cmdClear();
    EXPECT_EQ(screen->cboClientID->ListCount(), 0);
    EXPECT_EQ(screen->cboLocationFrom->ListCount(), 0);
    EXPECT_EQ(screen->cboLocationTo->ListCount(), 0);
    EXPECT_EQ(screen->grdFrom->Rows(), 1);
    // The quantity and the main frame's reference are left as they were, which shows that the
    // Clear of this frame does not run the one for the main frame.
    EXPECT_EQ(screen->txtMoveQty->Text(), "5");
    EXPECT_EQ(screen->cboDocRef->Text(), "REF1");
}

TEST_F(ClearAndGet, GetGuardsSpeakOnlyForOpenFields)
{
    open(stock::kTagAdjustments);
    screen->cmdGet();
    EXPECT_EQ(prompts(), QStringList{"Pallet ID must be specified."});
    EXPECT_EQ(lastIcon(), platform::vbCritical);
    scriptedUi().clear();
    // The pallet is still empty, but its field is closed now. The guard then ends Get silently
    // instead of asking for something the user cannot type.
    screen->cboPallet->setEnabled(false);
    screen->cmdGet();
    EXPECT_TRUE(prompts().isEmpty());

    screen->cboPallet->setEnabled(true);
    screen->cboPallet->setText(QStringLiteral("P10"));
    // With a pallet given, the first guard passes and the second is reached.
    screen->cboWarehouse->setText(QString());
    screen->cmdGet();
    EXPECT_EQ(prompts(), QStringList{"Error! Warehouse must be specified."});
    scriptedUi().clear();
    // As with the pallet, a closed field brings no message. The missing list query shows that Get
    // really stopped and did not go on without a warehouse.
    screen->cboWarehouse->setEnabled(false);
    db.clearCalls();
    screen->cmdGet();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_TRUE(db.textsTo(QStringLiteral("location_pallet_items")).isEmpty());
}

TEST_F(ClearAndGet, GetListsThePalletAndShowsItsFirstLineByMode)
{
    // The state after Get that differs by mode: whether the destination is filled in from the
    // source, and which fields the user may still change.
    struct Case {
        QString tag;
        QString destPallet;
        bool destPalletOpen;
        QString destLocation;
        bool itemOpen;
    };
    // The item transfer leaves the destination empty, since the stock must go to another pallet.
    // The adjustment and the relabel start from the source pallet and its location, while the
    // relocation takes over the pallet but asks for the new location.
    const Case cases[] = {
        {stock::kTagTransfer, "P10", false, "", false},
        {stock::kTagItemTransfer, "", true, "", true},
        {stock::kTagAdjustments, "P10", false, "A-01-01-1", true},
        {stock::kTagRelabel, "P10", true, "A-01-01-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        open(c.tag);
        fetch();
        EXPECT_EQ(screen->grdItem->Rows(), 3);
        // What identifies the fetched pallet is closed in every mode, so the lines shown cannot
        // drift apart from the fields above them; Clear opens them again.
        EXPECT_FALSE(screen->cboPallet->isEnabled());
        EXPECT_FALSE(screen->cboWarehouse->isEnabled());
        EXPECT_FALSE(screen->cboLocation->isEnabled());
        EXPECT_EQ(screen->cboDestPallet->Text(), c.destPallet);
        EXPECT_EQ(screen->cboDestPallet->isEnabled(), c.destPalletOpen);
        EXPECT_EQ(screen->cboDestLocation->Text(), c.destLocation);
        EXPECT_EQ(screen->cboItem->isEnabled(), c.itemOpen);
        // Row 1 chosen: its line shown, the product field locked.
        EXPECT_EQ(screen->m_nItemRow, 1);
        EXPECT_EQ(screen->m_sRecNum, "11");
        // Locked is separate from enabled: in the item transfer and the adjustment the product
        // field is open and yet locked while a line is chosen.
        EXPECT_TRUE(screen->cboItem->Locked());
        screen->Unload();
        flushEvents();
    }
}

TEST_F(ClearAndGet, RelocationOfALocationPalletLeavesTheDestinationPalletEmpty)
{
    db.on(QStringLiteral("pallet_location_get"), Response::row({"Location", "Warehouse"}, {"A-01", "WH01"}));
    open(stock::kTagTransfer);
    // The pallet name contains its own location, A-01, which marks it as a location pallet. Its
    // name would be wrong at the new place, so it is not offered as the destination.
    fetch(QStringLiteral("WH01-A-01"));
    EXPECT_EQ(screen->cboDestPallet->Text(), "");
    // Clear reopens the pallet field for the second fetch on the same screen.
    screen->cmdClear();
    // Without a row the location stays empty, and an empty text is contained in any pallet name,
    // so P77 is handled like a location pallet too.
    db.on(QStringLiteral("pallet_location_get"), Response::empty());
    fetch(QStringLiteral("P77"));
    EXPECT_EQ(screen->cboLocation->Text(), "");
    EXPECT_EQ(screen->cboDestPallet->Text(), "") << "an empty location counts as contained";
}

// Replaces the global report runner, so that printing can be checked by what would have been run.
// The tests create the Runner before they open the screen, and it has to live until the last print
// call.
class Printing : public StockScreenTest {
protected:
    // The runner keeping its name and parameters instead of running.
    class Runner : public ReportClass {
    public:
        // Registers itself as the runner the screen finds and clears the pointer on destruction,
        // so no later test meets a dead object. Two Runners at once would break this, since the
        // first one destroyed clears the pointer for both.
        Runner() { g_oReport = this; }
        ~Runner() override { g_oReport = nullptr; }
        void Preview_Report() override { runs << QStringLiteral("preview"); }
        // The number of copies is kept in the record, so the tests can see what the screen passed.
        void Print_Report(long& copies) override { runs << QStringLiteral("print %1").arg(copies); }
        QStringList parameters() const
        {
            // Drops the parameter names and keeps the values in the order they were added.
            QStringList values;
            for (const auto& p : parameterList())
                values << p.second;
            return values;
        }
        QStringList runs;
    };
};

TEST_F(Printing, PrintAndPreviewCheckClientAndReferenceThenRunTheTemplate)
{
    Runner runner;
    db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"StockMaintenance.rpt"}));
    open(stock::kTagRelabel);
    // The client is still filled from loading, so the missing reference is the first thing to
    // fail.
    screen->cboDocRef->setText(QString());
    screen->cmdPrint();
    EXPECT_EQ(prompts(), QStringList{"Error! Please specify document reference."});
    EXPECT_EQ(db.count(QStringLiteral("get_menu_report")), 1) << "the template is looked up first";
    EXPECT_TRUE(runner.runs.isEmpty());

    scriptedUi().clear();
    // Client and reference are both empty now, and one message about the client appears, so the
    // client is checked first.
    screen->cboClient->setText(QString());
    screen->cmdPreview();
    EXPECT_EQ(prompts(), QStringList{"Error! Please specify client code."});

    scriptedUi().clear();
    screen->cboClient->setText(QStringLiteral("DEMO"));
    screen->cboDocRef->setText(QStringLiteral("REF7"));
    screen->cmdPreview();
    screen->cmdPrint();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(runner.reportName(), "StockMaintenance.rpt");
    // Two runs have taken place, yet there are three values and not six: the parameters must be
    // reset for each run. The last one is the letter of the mode.
    EXPECT_EQ(runner.parameters(), (QStringList{"DEMO", "REF7", "L"}));
    EXPECT_EQ(runner.runs, (QStringList{"preview", "print 0"}));
}

TEST_F(Printing, TheLocationToLocationFramePrintsItsOwnClientAndReference)
{
    Runner runner;
    db.on(QStringLiteral("get_menu_report"), Response::row({"template_name"}, {"StockMaintenance.rpt"}));
    open(stock::kTagLoc2Loc);
    // Filled on purpose in the main frame's field. The first print must still complain, because
    // this frame reads txtDocRef.
    screen->cboDocRef->setText(QStringLiteral("MAIN-REF"));
    screen->cboClientID->setText(QStringLiteral("ACME"));
    screen->txtDocRef->setText(QString());
    screen->cmdPrint();
    EXPECT_EQ(prompts(), QStringList{"Error! Please specify document reference."});
    scriptedUi().clear();
    screen->txtDocRef->setText(QStringLiteral("L2L-1"));
    screen->cmdPrint();
    // The client comes from this frame's own field, not from the main frame, and T is the letter
    // it shares with the relocation.
    EXPECT_EQ(runner.parameters(), (QStringList{"ACME", "L2L-1", "T"}));
}

} // namespace
