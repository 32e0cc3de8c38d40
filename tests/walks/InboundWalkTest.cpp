// Walks in real windows over every inbound screen, each opened from its menu node: the
// receipt screen in its three instances with the demo's data-entry receipt read back, a
// purchase order read back, printed and on its shipment tab, a returns advice made for a
// customer by keys, both QA instances, two pallets put away by scanning pallet and
// location, and the CKD boxes of a model on every side tab.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace inboundscreens {

using walks::control;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

// Reads Qt's application-wide modal state, so the tests hand it to w.gui or call it inside a
// waitFor condition, not straight from the walk's own body.
bool noBox()
{
    return QApplication::activeModalWidget() == nullptr;
}

class InboundWalk : public walks::ProgramWalk {};

TEST_F(InboundWalk, TheReceiptInItsThreeInstances)
{
    // The steps run inside a lambda, so a failed ASSERT leaves only the lambda: the remaining
    // steps are skipped and control goes back to walk.
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmReceipt");
        for (const char* option : {"mnuIncoming", "mnuReceiptCosting", "mnuASN"}) {
            SCOPED_TRACE(option);
            ASSERT_TRUE(openOption(w, "mnuOperations", option, form));
            ASSERT_TRUE(screenInFront(w, form));
            // mid(3) drops the "mnu" of the option's name, so "mnuIncoming" gives the shot name
            // "receipt_incoming".
            const QString shot = QStringLiteral("receipt_") + QString::fromLatin1(option).mid(3).toLower();
            // Wrapped as QLatin1String so that the characters are compared; two bare char pointers
            // would compare addresses.
            if (QLatin1String(option) == QLatin1String("mnuASN")) {
                w.screenshot(shot);
            } else {
                typeOver(w, form, "cboReceiptNo", QStringLiteral("RC00000201"));
                w.key("F7");
                // Either outcome ends the wait: the supplier filled in, or a box in the way. A
                // refusal thus shows at once, and the next check fails with the box's own text
                // instead of a bare timeout.
                ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboSupplier") == u"SUP01" || !noBox(); }, "the receipt"));
                EXPECT_TRUE(w.gui(noBox)) << w.messageText().toStdString();
                walkTabs(w, form, "tabPage", shot);
            }
            // The three options all open a form named frmReceipt, and controls are found by that
            // name, so this one goes before the next pass opens its own.
            closeScreen(w, form);
        }
    });
}

TEST_F(InboundWalk, APurchaseOrderReadBackPrintedAndOnItsShipmentTab)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmPOEntry");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditPO", form));
        ASSERT_TRUE(screenInFront(w, form));
        typeOver(w, form, "cboOrder", QStringLiteral("PO00000001"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboSupplier") == u"SUP01"; }, "the order read back"));
        walkTabs(w, form, "tabPage", QStringLiteral("purchase_order"));
        // walkTabs may end on another page, so HEADER is brought back before the click on tabShip.
        // INFORMATION is a tab of that second strip, not of tabPage.
        clickTab(w, form, "tabPage", "HEADER");
        clickTab(w, form, "tabShip", "INFORMATION");
        // In Qt isVisible needs every ancestor shown too, so this fails if either the page or the
        // shipment tab did not come up.
        EXPECT_TRUE(w.gui([&] { return control(form, "fraShipInfo")->isVisible(); }));
        w.screenshot(QStringLiteral("purchase_order_shipment"));
        // Taken before F10, so that a PDF left from earlier printing cannot pass for this one.
        const QString before = newestPrintout();
        w.key("F10");
        // No printer here: the box names the PDF the print-out went to.
        const QStringList said = acknowledge(w);
        // An ASSERT, because said.first() below must not be reached with an empty list.
        ASSERT_EQ(said.size(), 1);
        const QString printed = newestPrintout();
        EXPECT_TRUE(printed != before) << printed.toStdString();
        EXPECT_TRUE(said.first().startsWith(QStringLiteral("No printer could be reached; the report was saved as %1.")
                                                .arg(QDir::toNativeSeparators(printed))))
            << said.first().toStdString();
        EXPECT_TRUE(screenInFront(w, form));
    });
}

TEST_F(InboundWalk, AReturnsAdviceMadeForACustomer)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmMRA");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuMRA", form));
        ASSERT_TRUE(screenInFront(w, form));
        // The details wait for a reference: the header stays.
        clickTab(w, form, "tabPage", "detail");
        EXPECT_EQ(w.gui([&] { return control<controls::TabStrip>(form, "tabPage")->SelectedItem()->Key(); }), "HEADER");
        typeOver(w, form, "cboCustomer", QStringLiteral("CUST01"));
        w.key("Tab");
        // The delivery code is filled in once Tab takes the focus off the customer; F8 must not
        // save before it is there.
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboDlvr_Code") == u"MAIN"; }, "the delivery address"));
        typeOver(w, form, "txtInstruction", QStringLiteral("Collect after 2 pm"));
        w.key("F8");
        const QStringList said = acknowledge(w);
        ASSERT_EQ(said.size(), 1);
        // The first MRA is the message's own word, the second the start of the new reference,
        // which the next check looks for in cboMRAref.
        EXPECT_TRUE(said.first().startsWith("MRA MRA")) << said.first().toStdString();
        EXPECT_TRUE(w.gui([&] { return textOf(form, "cboMRAref"); }).startsWith(u"MRA"));
        w.screenshot(QStringLiteral("returns_advice_header"));
        clickTab(w, form, "tabPage", "detail");
        // The same click that left the header in place before must now, with a reference made, go
        // through without a box.
        EXPECT_TRUE(acknowledge(w).isEmpty());
        EXPECT_TRUE(screenInFront(w, form));
        w.screenshot(QStringLiteral("returns_advice_detail"));
    });
}

TEST_F(InboundWalk, BothQualityInstancesOpenInFront)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmQAMaintain");
        for (const char* option : {"mnuQaOnhold", "mnuQaRelease"}) {
            SCOPED_TRACE(option);
            ASSERT_TRUE(openOption(w, "mnuOperations", option, form));
            ASSERT_TRUE(screenInFront(w, form));
            EXPECT_TRUE(w.gui(noBox)) << w.messageText().toStdString();
            // mid(5) drops "mnuQa", so "mnuQaOnhold" gives shots named from "qa_onhold".
            walkTabs(w, form, "tabReqKey", QStringLiteral("qa_") + QString::fromLatin1(option).mid(5).toLower());
            closeScreen(w, form);
        }
    });
}

// A product put on QA hold with remarks of several words typed through the desktop: they
// read back whole.
TEST_F(InboundWalk, QaHoldRemarksOfSeveralWordsStayWhole)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmQAMaintain");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuQaOnhold", form));
        ASSERT_TRUE(screenInFront(w, form));
        w.click([&] { return control(form, "optProduct"); });
        typeOver(w, form, "cboItem", QStringLiteral("ITEM001"));
        w.key("F7");
        typeOver(w, form, "txtNewBlockedRemarks", QStringLiteral("Damaged cable batch"));
        // Checked before the hold as well as after it, so words lost in typing can be told from
        // words lost in saving.
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtNewBlockedRemarks"); }), "Damaged cable batch");
        w.click([&] { return control(form, "cmdOnhold"); });
        acknowledge(w);
        // Waits for any text, not the expected one: remarks cut short then fail the comparison
        // below, which shows what was read back.
        ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtBlockedRemarks").isEmpty(); }, "the held product"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtBlockedRemarks"); }), "Damaged cable batch");
        w.screenshot(QStringLiteral("qa_hold_remarks"));
    });
}

TEST_F(InboundWalk, TwoPalletsPutAwayByScanning)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmNBPutaway");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuNBPutaway", form));
        ASSERT_TRUE(screenInFront(w, form));
        typeOver(w, form, "cboReceiptNo", QStringLiteral("RC00000201"));
        lookUp(w, form, "cboReceiptNo");
        // The count includes the heading row, so 4 means three pallets, of which two are scanned
        // below.
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdPallet") == 4; }, "the receipt's pallets"));
        const struct {
            const char* pallet;
            const char* location;
        } scans[] = {{"P00000201", "A-02-03-1"}, {"P00000202", "A-02-04-1"}};
        // The order within a pass matters: Return on the pallet loads its lines, and the location
        // is typed only once they are listed.
        for (const auto& scan : scans) {
            typeOver(w, form, "txtPallet", QString::fromLatin1(scan.pallet));
            w.key("Return");
            ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") > 1; }, "the pallet's lines"));
            typeOver(w, form, "txtLocation", QString::fromLatin1(scan.location));
            w.key("Return");
            // Comparing whole lists demands exactly one box with exactly this text, for the first
            // pass "Pallet P00000201 put away at A-02-03-1."
            EXPECT_EQ(acknowledge(w),
                      QStringList{QStringLiteral("Pallet %1 put away at %2.").arg(scan.pallet, scan.location)});
            // The box must be empty again, ready for the next pallet's scan.
            EXPECT_EQ(w.gui([&] { return textOf(form, "txtPallet"); }), "");
        }
        // Row 0 is the heading, so this is the first pallet listed; it must still show the first
        // scan's location after the second pallet was put away.
        EXPECT_EQ(w.gui([&] { return control<controls::FlexGrid>(form, "grdPallet")->TextMatrix(1, 1); }), "A-02-03-1");
        EXPECT_TRUE(screenInFront(w, form));
        w.screenshot(QStringLiteral("putaway_scanned"));
    });
}

TEST_F(InboundWalk, TheBoxesOfAModelOnEveryTab)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmCKDBox");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuCKDBox", form));
        ASSERT_TRUE(screenInFront(w, form));
        typeOver(w, form, "cboLotNo", QStringLiteral("L2601"));
        w.key("Tab");
        typeOver(w, form, "cboSetCode", QStringLiteral("MX5-SET"));
        w.key("Tab");
        // More than one row means at least one case below the heading. Both the lot and the set
        // code have been entered and left with Tab by then.
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdCKDCase") > 1; }, "the model's cases"));
        EXPECT_TRUE(w.gui(noBox)) << w.messageText().toStdString();
        walkTabs(w, form, "tabPage", QStringLiteral("ckd"));
    });
}

} // namespace inboundscreens
