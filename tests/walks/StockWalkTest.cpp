// Walks in real windows over every stock screen, each opened from its menu node: the
// stock maintenance screen in its four pallet modes finds a pallet's lines by keys (the
// relocation saved), the location-to-location mode lists a location's lines from its
// look-up, an inter-warehouse order is read back, an ownership order gives DEMO's
// sardines to ACME's stand fans for an outlet and is processed, and the pick zone
// proposals are ticked and turned into transfers.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"

#include <QApplication>
#include <QDate>
#include <QDateTimeEdit>

namespace stockwalk {

using walks::control;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

// The four pallet modes and the location-to-location mode all open this one form. A test that goes
// through several options therefore closes it before it opens the next one.
constexpr const char* kMaintain = "frmStockMaintain";

class StockWalk : public walks::ProgramWalk {};

// The four menu options run the same steps: type the pallet, let Tab fill its location, list its
// lines with F7. Only mnuTransfer goes on to save. It must stay last in the list, because it moves
// the pallet to A-01-01-2 and every pass begins by expecting the pallet at A-01-01-1.
TEST_F(StockWalk, EveryPalletModeFindsThePalletsLinesAndARelocationIsSaved)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        for (const char* option : {"mnuAdjustments", "mnuReLabel", "mnuItemXfr", "mnuTransfer"}) {
            SCOPED_TRACE(option);
            ASSERT_TRUE(openOption(w, "mnuStkMgt", option, kMaintain));
            ASSERT_TRUE(screenInFront(w, kMaintain));
            EXPECT_EQ(w.gui([] { return textOf(kMaintain, "cboClient"); }), "DEMO");
            typeOver(w, kMaintain, "cboPallet", QStringLiteral("P00000001"));
            w.key("Tab");
            // Leaving the pallet box fills in the location. The wait keeps F7 from being pressed
            // before the pallet has been read.
            ASSERT_TRUE(w.waitFor([] { return textOf(kMaintain, "cboLocation") == u"A-01-01-1"; }, "the pallet's place"));
            w.key("F7");
            // The count includes the heading row, so 2 means one stock line, which is then read at
            // row 1.
            ASSERT_TRUE(w.waitFor([] { return rowsOf(kMaintain, "grdItem") == 2; }, "the pallet's line"));
            EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>(kMaintain, "grdItem")->TextMatrix(1, 1); }),
                      "ITEM001");
            // The listing must come up without any message. If a dialog is open, its text is added
            // to the failure.
            EXPECT_EQ(w.gui([] { return QApplication::activeModalWidget() == nullptr; }), true) << w.messageText().toStdString();
            // Dropping the first three letters of the option gives each mode its own picture, so
            // mnuReLabel is kept as stock_relabel.
            w.screenshot(QStringLiteral("stock_") + QString::fromLatin1(option).mid(3).toLower());
            if (QLatin1String(option) != QLatin1String("mnuTransfer")) {
                closeScreen(w, kMaintain);
                continue;
            }
            // The relocation: the pallet to the empty place beside it, saved with F8.
            typeOver(w, kMaintain, "cboDestLocation", QStringLiteral("A-01-01-2"));
            w.key("F8");
            QStringList said;
            // The save may ask questions before it reports, and their number is not fixed here.
            // Each dialog is answered by its text, Yes to a question and OK to anything else,
            // until none comes within the time limit or a button can't be pressed. The texts are
            // kept in order, so the last one is the outcome.
            while (w.holdsWithin([] { return QApplication::activeModalWidget() != nullptr; }, 5000)) {
                said << w.messageText();
                if (!w.answer(w.messageText().contains(u'?') ? QStringLiteral("&Yes") : QStringLiteral("OK")))
                    break;
            }
            ASSERT_FALSE(said.isEmpty());
            // Only the start of the closing message is compared, so whatever follows the new
            // location is left open.
            EXPECT_TRUE(said.last().startsWith("Pallet P00000001 relocated to WH01 A-01-01-2."))
                << said.join(u'|').toStdString();
            ASSERT_TRUE(w.waitFor([] { return textOf(kMaintain, "cboLocation") == u"A-01-01-2"; }, "the new place"));
            EXPECT_TRUE(screenInFront(w, kMaintain));
            w.screenshot(QStringLiteral("stock_relocated"));
            closeScreen(w, kMaintain);
        }
    });
}

// The warehouse is entered before the location, and the look-up on the location box is what brings
// the lines; no F7 is pressed here.
TEST_F(StockWalk, LocationToLocationListsTheLinesOfTheChosenLocation)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuLoc2Loc", kMaintain));
        ASSERT_TRUE(screenInFront(w, kMaintain));
        EXPECT_TRUE(w.gui([] { return control(kMaintain, "fraLoc2Loc")->isVisible(); }));
        typeOver(w, kMaintain, "cboWhseFrom", QStringLiteral("WH01"));
        typeOver(w, kMaintain, "cboLocationFrom", QStringLiteral("A-01-02-1"));
        lookUp(w, kMaintain, "cboLocationFrom");
        // More than one row means at least one line under the heading. The exact number of lines
        // is not part of this test.
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kMaintain, "grdFrom") > 1; }, "the location's lines"));
        EXPECT_TRUE(screenInFront(w, kMaintain));
        w.screenshot(QStringLiteral("stock_loc2loc"));
    });
}

TEST_F(StockWalk, AnInterWarehouseOrderReadBack)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmInterWhseTransfer");
        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuInterWhseTransfer", form));
        ASSERT_TRUE(screenInFront(w, form));
        typeOver(w, form, "cboOrder", QStringLiteral("IW00000001"));
        w.key("F7");
        // The destination warehouse is never typed, so WH02 in its box shows that F7 has read the
        // stored order.
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboWhseDest") == u"WH02"; }, "the order's header"));
        EXPECT_EQ(w.gui([&] { return QApplication::activeModalWidget() == nullptr; }), true) << w.messageText().toStdString();
        w.screenshot(QStringLiteral("inter_warehouse_header"));
        clickTab(w, form, "tabPage", "DETAIL");
        // Three rows are the heading and the two order lines.
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") == 3; }, "the order's two lines"));
        EXPECT_TRUE(screenInFront(w, form));
        w.screenshot(QStringLiteral("inter_warehouse_lines"));
    });
}

TEST_F(StockWalk, AnOwnershipOrderGivesSardinesToAnOutletsFans)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmItemOwnerTransfer");
        // A fatal assertion inside a helper ends only the helper, not the test that called it. The
        // check after this call stops the walk when the line could not be begun.
        ownershipLineBegun(w);
        if (HasFatalFailure())
            return;
        // The destination owner's look-up lists the fans' two outlets.
        openArrow(w, form, "cboNewCustomer");
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the owner look-up"));
        // The grid is looked for inside the dialog in front. Without one the result is -1, so the
        // comparison with 3 (the heading and two outlets) fails cleanly instead of using a null
        // pointer.
        EXPECT_EQ(w.gui([] {
            auto* grid = controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid");
            return grid ? grid->Rows() : -1;
        }),
                  3);
        chooseLookUpRow(w, "the owner look-up", 2);
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboNewCustomer"); }), "SHOP02");
        // The line's stock pop-up lists the sardines' stock lines under its figures.
        w.click([&] { return control(form, "cmdStockQuery"); });
        // The dialog's name is checked as well as its presence, so a message box in its place
        // would not pass for the stock pop-up.
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget()
                                         && QApplication::activeModalWidget()->objectName() == u"frmQueryStock"; },
                              "the stock pop-up"));
        ASSERT_TRUE(w.waitFor([] { return walks::rowsOf("frmQueryStock", "Grid") > 1; }, "the stock lines"))
            << w.gui([] { return textOf("frmQueryStock", "txtQOH") + u'/' + textOf("frmQueryStock", "txtQtyAvail"); })
                   .toStdString();
        EXPECT_GT(w.gui([] { return textOf("frmQueryStock", "txtQOH").remove(u',').toDouble(); }), 0);
        w.settle();
        w.screenshot(QStringLiteral("ownership_stock"));
        w.click([] { return control("frmQueryStock", "cmdAbort"); });
        // The pop-up is modal and keeps input from the order screen, so it must be gone before the
        // quantity is typed.
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the pop-up closed"));
        typeOver(w, form, "txtQty", QStringLiteral("30"));
        w.key("F8");
        // The texts of the dialogs met after F8 are collected here. The list must be empty,
        // because a good line is saved without a word.
        const QStringList refused = acknowledge(w);
        EXPECT_TRUE(refused.isEmpty()) << refused.join(u'|').toStdString();
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") == 2; }, "the line saved"));
        w.screenshot(QStringLiteral("ownership_line"));

        clickTab(w, form, "tabPage", "HEADER");
        w.click([&] { return control(form, "cmdProcess"); });
        const QStringList said = acknowledge(w);
        // The list must hold something before its first entry is read below.
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.first().startsWith("Transfer order ")) << said.join(u'|').toStdString();
        // Processing closes the order in the same step, and the status label shows it without the
        // order being read again.
        ASSERT_TRUE(w.waitFor([&] { return control<controls::Label>(form, "lblStatus")->Caption() == u"CLOSED"; },
                              "the order closed"));
        EXPECT_TRUE(screenInFront(w, form));
        w.screenshot(QStringLiteral("ownership_processed"));
    });
}

TEST_F(StockWalk, PickZoneProposalsTickedBecomeTransfers)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmPickZoneTransfer");
        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuPickZoneTransfer", form));
        ASSERT_TRUE(screenInFront(w, form));
        typeOver(w, form, "cboPickZone", QStringLiteral("P"));
        lookUp(w, form, "cboPickZone");
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboPickZone"); }), "P");
        // Today's picks need the rice alone; a year on, the sardines of a later order too:
        // the year stepped up in the date box by keys.
        const QDate today = w.gui([&] { return control<controls::DTPicker>(form, "dtpPickDate")->Value().toDate(); });
        w.click([&] { return control<controls::DTPicker>(form, "dtpPickDate")->editor(); });
        // End puts the cursor at the end of the date, and Up then steps the part it stands on. The
        // wait that follows asks only for a later date, not for a particular one.
        w.key("End");
        w.key("Up");
        ASSERT_TRUE(w.waitFor([&] { return control<controls::DTPicker>(form, "dtpPickDate")->Value().toDate() > today; },
                              "a later pick date"));
        w.key("F7");
        // At least three rows are needed, the heading and two proposals, since rows 1 and 2 are
        // both clicked next. Further proposals are allowed and stay unticked.
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") >= 3; }, "the proposals"));
        w.clickRow([&] { return control<controls::FlexGrid>(form, "Grid"); }, 1, 2);
        w.clickRow([&] { return control<controls::FlexGrid>(form, "Grid"); }, 2, 2);
        // A ticked proposal shows Y in its first column.
        EXPECT_EQ(w.gui([&] { return control<controls::FlexGrid>(form, "Grid")->TextMatrix(1, 0); }), "Y");
        EXPECT_EQ(w.gui([&] { return control<controls::FlexGrid>(form, "Grid")->TextMatrix(2, 0); }), "Y");
        w.screenshot(QStringLiteral("pick_zone_ticked"));
        w.click([&] { return control(form, "cmdTransfer"); });
        // The whole list is compared, so a second message, or a question before this one, would
        // fail the test.
        EXPECT_EQ(acknowledge(w), QStringList{"Required transfers processed."});
        EXPECT_TRUE(screenInFront(w, form));
        w.screenshot(QStringLiteral("pick_zone_transferred"));
    });
}

} // namespace stockwalk
