// The stock ledger walked in real windows, from a fresh demo, as a clerk's chain of
// ordinary work: DEMO's goods received, checked in for put-away and put away on Warehouse
// Tasks; a pallet moved; part of a pallet put on QA hold and released; a transfer to WH02
// picked to its despatch bay and received there; DEMO's sardines given to ACME's stand
// fans for an outlet; an order of ACME's for them picked and despatched; a stocktake
// counted, posted and its posting reversed. Each step is a program run of its own on one
// demo the steps share, and after every step the ledger audit (ProgramWalk's tear-down)
// reads the installation: stock, documents, tasks and movements must agree.

#include "tests/walks/DaySteps.h"

#include "controls/Controls.h"

#include <QApplication>

namespace ledgerwalk {

using walks::control;
using walks::rowOf;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

class LedgerWalk : public walks::DaySteps {
protected:
    testsupport::DemoFolder& installation() override
    {
        static testsupport::DemoFolder demo{server::Engine::Sqlite};
        return demo;
    }
    // What the screens answered, carried from step to step.
    static QString& receipt() { return carried(QStringLiteral("ledger receipt")); }
    static QString& salesOrder() { return carried(QStringLiteral("ledger sales order")); }
    static QString& deliveryOrder() { return carried(QStringLiteral("ledger delivery order")); }
    static QString& count() { return carried(QStringLiteral("ledger count")); }
    static QString& supervisorPassword() { return carried(QStringLiteral("ledger supervisor's password")); }

    void Step1GoodsReceivedCheckedInAndPutAway();
    void Step2APalletMoved();
    void Step3PartOfAPalletHeldAndReleased();
    void Step4ATransferToWH02PickedAndReceived();
    void Step5StockGivenToAnotherClient();
    void Step6ThatClientsOrderPickedAndDespatched();
    void Step7AStocktakeCountedPostedAndReversed();
};

// Receipt Check In: 24 of DEMO's ITEM003 into WH01, checked in for put-away; Warehouse
// Tasks: its works order confirmed; the receipt, got again, is closed.
void LedgerWalk::Step1GoodsReceivedCheckedInAndPutAway()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmReceipt");
        receiptOpenedFor(w, QStringLiteral("DEMO"));
        if (HasFatalFailure())
            return;
        receipt() = itemReceived(w, QStringLiteral("ITEM003"), QStringLiteral("SYSTEM"), QStringLiteral("24"), QString(),
                                 QStringLiteral("ledger_1_receipt"));
        ASSERT_FALSE(receipt().isEmpty());
        const QString order = checkInForPutAway(w, QStringLiteral("ledger_1_checked_in"));
        ASSERT_FALSE(order.isEmpty());
        closeScreen(w, form);

        putAwayOnTasks(w, order, 1, QStringLiteral("ledger_1_put_away"));
        if (HasFatalFailure())
            return;
        closeScreen(w, QStringLiteral("frmWhseTask"));
        receiptOpenedFor(w, QStringLiteral("DEMO"));
        typeOver(w, form, "cboReceiptNo", receipt());
        w.key("F7");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "CLOSED"; }, "the receipt put away"))
            << answerAll(w).join(u'|').toStdString();
        w.screenshot(QStringLiteral("ledger_1_receipt_closed"));
    });
}

// Pallet Relocation: pallet P00000001 to the empty place beside it.
void LedgerWalk::Step2APalletMoved()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmStockMaintain");
        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuTransfer", form));
        typeOver(w, form, "cboPallet", QStringLiteral("P00000001"));
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboLocation") == u"A-01-01-1"; }, "the pallet's place"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdItem") == 2; }, "the pallet's line"));
        typeOver(w, form, "cboDestLocation", QStringLiteral("A-01-01-2"));
        w.key("F8");
        const QStringList said = answerAll(w);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.last().startsWith("Pallet P00000001 relocated to WH01 A-01-01-2.")) << said.join(u'|').toStdString();
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboLocation") == u"A-01-01-2"; }, "the new place"));
        w.screenshot(QStringLiteral("ledger_2_relocated"));
    });
}

// QA Hold - Pallets: 100 of pallet P00000001's ITEM001 held at A-02-02-1; QA Release: the
// held part released back to its grade.
void LedgerWalk::Step3PartOfAPalletHeldAndReleased()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmQAMaintain");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuQaOnhold", form));
        typeOver(w, form, "cboItem", QStringLiteral("ITEM001"));
        w.key("F7");
        const auto grid = [&] { return control<controls::FlexGrid>(form, "Grid"); };
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "Grid", 4, QStringLiteral("P00000001")) > 0; }, "the pallet listed"))
            << answerAll(w).join(u'|').toStdString();
        const int row = w.gui([&] { return rowOf(form, "Grid", 4, QStringLiteral("P00000001")); });
        EXPECT_EQ(w.gui([&] { return grid()->TextMatrix(row, 6); }), "480");
        // The double click's first press is the click that loads the row's values: a click
        // more within the double-click time would count as a second double click.
        w.doubleClickRow(grid, row, 5);
        ASSERT_TRUE(w.waitFor([&] { return grid()->TextMatrix(row, 0) == u"Y"; }, "the pallet selected"));
        typeOver(w, form, "txtRelQty", QStringLiteral("100"));
        typeOver(w, form, "cboLocation", QStringLiteral("A-02-02-1"));
        w.click([&] { return control(form, "cmdSelectedUpdate"); });
        QStringList said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return grid()->TextMatrix(row, 7) == u"100"; }, "the quantity to hold"))
            << said.join(u'|').toStdString();
        typeOver(w, form, "txtNewBlockedRemarks", QStringLiteral("dented cartons"));
        w.click([&] { return control(form, "cmdOnhold"); });
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return grid()->TextMatrix(rowOf(form, "Grid", 4, QStringLiteral("P00000001")), 6)
                                           == u"380"; },
                              "the rest of the pallet free"))
            << said.join(u'|').toStdString() << " | the grid: " << w.gui([&] {
                   QStringList rows;
                   for (int r = 1; r < grid()->Rows(); ++r)
                       rows << grid()->TextMatrix(r, 4) + u' ' + grid()->TextMatrix(r, 6) + u' ' + grid()->TextMatrix(r, 3);
                   return rows.join(u';');
               }).toStdString();
        w.screenshot(QStringLiteral("ledger_3_held"));
        closeScreen(w, form);

        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuQaRelease", form));
        typeOver(w, form, "cboItem", QStringLiteral("ITEM001"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") == 2; }, "the held part")) << answerAll(w).join(u'|').toStdString();
        w.doubleClickRow(grid, 1, 5);
        ASSERT_TRUE(w.waitFor([&] { return grid()->TextMatrix(1, 0) == u"Y"; }, "the held part selected"));
        w.click([&] { return control(form, "cmdOnhold"); });
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") == 1; }, "nothing left on hold")) << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("ledger_3_released"));
    });
}

// Inter Warehouse Transfer: 10 of DEMO's ITEM003 to WH02, picked on Warehouse Tasks to the
// despatch bay and received at WH02 into OF-01-01.
void LedgerWalk::Step4ATransferToWH02PickedAndReceived()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        EXPECT_FALSE(transferredToWH02(w, QStringLiteral("DEMO"), QStringLiteral("ITEM003"), QStringLiteral("10"),
                                       QStringLiteral("OF-01-01"), QStringLiteral("ledger_4_transfer"))
                         .isEmpty());
    });
}

// Stock Ownership Transfer: 30 of DEMO's sardines given to ACME's stand fans for its Penang
// outlet, processed.
void LedgerWalk::Step5StockGivenToAnotherClient()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmItemOwnerTransfer");
        ownershipLineBegun(w);
        if (HasFatalFailure())
            return;
        openArrow(w, form, "cboNewCustomer");
        ASSERT_TRUE(w.waitFor(boxWaits, "the owner look-up"));
        chooseLookUpRow(w, "the owner look-up", 2);
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboNewCustomer"); }), "SHOP02");
        typeOver(w, form, "txtQty", QStringLiteral("30"));
        w.key("F8");
        const QStringList refused = acknowledge(w);
        EXPECT_TRUE(refused.isEmpty()) << refused.join(u'|').toStdString();
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") == 2; }, "the line saved"));

        clickTab(w, form, "tabPage", "HEADER");
        w.click([&] { return control(form, "cmdProcess"); });
        const QStringList said = acknowledge(w);
        ASSERT_TRUE(w.waitFor([&] { return control<controls::Label>(form, "lblStatus")->Caption() == u"CLOSED"; },
                              "the order closed"))
            << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("ledger_5_owned_by_acme"));
    });
}

// Sales Orders: ACME's order for 6 stand fans to its Penang outlet, released, picked on
// Warehouse Tasks and its delivery order made; Delivery Orders despatches it.
void LedgerWalk::Step6ThatClientsOrderPickedAndDespatched()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        salesOrder() = itemOrdered(w, QStringLiteral("ACME"), QStringLiteral("SHOP02"), QStringLiteral("Acme Outlet Penang"),
                                   QStringLiteral("FAN-16"), QStringLiteral("Stand Fan 16 inch"), QStringLiteral("6"));
        if (HasFatalFailure())
            return;
        releasePickAndMakeDeliveryOrder(w, QStringLiteral("ledger_6"), deliveryOrder());
        if (HasFatalFailure())
            return;
        closeScreen(w, QStringLiteral("frmSOEntry"));
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuOutgoing", QStringLiteral("frmDeliveryOrder")));
        despatch(w, QStringLiteral("WH01"), QStringLiteral("ACME"), salesOrder(), QStringLiteral("K1-20261216-61"),
                 QStringLiteral("ledger_6_despatched"));
    });
}

// Stock Take - Initialisation: a stocktake of ITEM003, set up under the supervisor's
// approval; Stock / Cycle Count Entry: its first line counted two short; the stocktake
// closed with its variance posted, then the posting reversed.
void LedgerWalk::Step7AStocktakeCountedPostedAndReversed()
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        supervisorPassword() = supervisorGetsAPassword(w);
        ASSERT_FALSE(supervisorPassword().isEmpty());
        const QString mgt = QStringLiteral("frmStockCountMgt");
        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuStockTakeInit", mgt));
        typeOver(w, mgt, "cboItem", QStringLiteral("ITEM003"));
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([&] { return !textOf(mgt, "txtItem").isEmpty(); }, "the item"));
        w.click([&] { return control(mgt, "cmdCountSetup"); });
        QStringList said = answerApproving(w, supervisorPassword(), QStringLiteral("ledger_7_approval"));
        ASSERT_TRUE(w.waitFor([&] { return textOf(mgt, "cboCountRef").startsWith(u"ST"); }, "the stocktake"))
            << said.join(u'|').toStdString();
        count() = w.gui([&] { return textOf(mgt, "cboCountRef"); });

        const QString entry = QStringLiteral("frmStockCount");
        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuStockCountEntry", entry));
        ASSERT_TRUE(w.waitFor([&] { return textOf(entry, "cboStockTake") == count(); }, "the count in progress"));
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(entry, "grdLocation") >= 2; }, "the first aisle's locations"));
        w.clickRow([&] { return control<controls::FlexGrid>(entry, "grdLocation"); }, 1, 0);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(entry, "Grid") >= 2; }, "the location's lines"));
        w.clickRow([&] { return control<controls::FlexGrid>(entry, "Grid"); }, 1, 0);
        ASSERT_TRUE(w.waitFor([&] { return !textOf(entry, "txtSystemQty").isEmpty(); }, "the line's system quantity"));
        const int system = w.gui([&] { return textOf(entry, "txtSystemQty").remove(u',').toInt(); });
        ASSERT_GT(system, 2);
        typeNumber(w, entry, "txtCountQty", QString::number(system - 2));
        w.key("F8");
        said = answerAll(w);
        EXPECT_FALSE(said.join(u'|').contains(QStringLiteral("rror"))) << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("ledger_7_counted"));
        closeScreen(w, entry);

        // The entry screen minimised the stocktake's: the menu brings it back.
        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuStockTakeInit", mgt));
        ASSERT_TRUE(screenInFront(w, mgt));
        typeOver(w, mgt, "cboCountRef", count());
        w.key("Tab");
        answerAll(w);
        w.click([&] { return control(mgt, "cmdCountPost"); });
        said = answerApproving(w, supervisorPassword(), QStringLiteral("ledger_7_post_approval"));
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("Stock count %1 closed and posted.").arg(count())))
            << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("ledger_7_posted"));

        typeOver(w, mgt, "cboCountRef", count());
        w.key("Tab");
        answerAll(w);
        w.click([&] { return control(mgt, "cmdUnPost"); });
        said = answerApproving(w, supervisorPassword(), QStringLiteral("ledger_7_reverse_approval"));
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("Posting of stock count %1 reversed.").arg(count())))
            << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("ledger_7_reversed"));
    });
}

// The chain, one program run after another; the ledger audit after each.
TEST_F(LedgerWalk, TheStockOfAChainOfOrdinaryWorkAgreesAfterEveryStep)
{
    runSteps({
        [this] { Step1GoodsReceivedCheckedInAndPutAway(); },
        [this] { Step2APalletMoved(); },
        [this] { Step3PartOfAPalletHeldAndReleased(); },
        [this] { Step4ATransferToWH02PickedAndReceived(); },
        [this] { Step5StockGivenToAnotherClient(); },
        [this] { Step6ThatClientsOrderPickedAndDespatched(); },
        [this] { Step7AStocktakeCountedPostedAndReversed(); },
    });
}

} // namespace ledgerwalk
