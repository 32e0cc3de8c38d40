// Purchase orders and the QA hold walked as a user walks them, in the main window over
// the demo installation with ADMIN signed on. A new order: its number typed, Get, Yes to
// its creation, supplier SUP01 typed (the address fills), saved; two lines added on the
// detail page, one of a lot-tracked item; Get reads header and lines back; one line
// deleted; the order released. Then "QA Hold": ITEM001 fetched, a pallet selected, part
// of it held to another location (the held quantity stands in grade QA and the item's
// free stock drops), and "QA Release" gives it back. Keys and clicks go to the real
// widgets; boxes are answered by script. The screens are kept as screenshots
// (tests/inbound/artifacts in the build).

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "inbound/frmPOEntry.h"
#include "inbound/frmQAMaintain.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/Widgets.h"

#include <QDir>
#include <QTemporaryDir>
#include <iostream>

// Declared outside the namespace because the function is a global one; inside it the name would
// refer to a different function.
void torveka_register_inbound();

namespace inboundwalk {

using testsupport::settle;

// Drives the real main window for each test. A helper reaches controls by their form and name, and
// results are read twice where it matters: from the screen, and from the server by a call of its
// own.
class InboundEndToEnd : public testsupport::DemoWalkTest {
protected:
    // The order counts: the program is started first, then the inbound screens are registered and
    // the session values set, and only then is the main window shown. A failed assertion here
    // keeps the test body from running.
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_inbound();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        ASSERT_TRUE(work.isValid());
        // Print jobs become PDF files in the temporary folder, the same one that lastPrintout is
        // given later.
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }

    // Opens a screen from the operations menu. The check is an EXPECT because a fatal assertion
    // cannot be used in a function that returns a value; a caller must therefore assert the
    // pointer itself before using it.
    QWidget* option(const char* key, const char* form)
    {
        QWidget* screen = openOption(QStringLiteral("mnuOperations"), QString::fromLatin1(key), QString::fromLatin1(form));
        EXPECT_NE(screen, nullptr) << key;
        // Opening a screen can leave another window active, or none. The main window is made
        // active again and waited for, so that later keys and focus changes go where a user's
        // would.
        if (QApplication::activeWindow() != main.get()) {
            QApplication::setActiveWindow(main.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
        return screen;
    }

    // A tool-bar button of the main window, clicked.
    void toolBar(const char* name)
    {
        QWidget* button = mainWindowChild(QString::fromLatin1(name));
        // A fatal assertion leaves this helper only, not the calling test, which goes on to its
        // next check.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Empties a box, then types into it and leaves it with Tab.
    void enter(QWidget* form, const char* name, const QString& typed)
    {
        // The old text is removed by setting the property, so only the new text arrives as key
        // strokes. The closing Tab makes the box lose focus, which the tests rely on for look-ups
        // such as the supplier's address.
        controls::setText(controls::findControl(form, QString::fromLatin1(name)), QString());
        typeInto(form, name, typed);
        press(form, Qt::Key_Tab);
    }

    QString caption(QWidget* form, const char* name) const
    {
        return controls::caption(controls::findControl(form, QString::fromLatin1(name)));
    }

    // Asks the server for the available quantity of ITEM001 afresh on each call. An answer that is
    // not a number reads as 0, so the tests compare it with an earlier reading and not with a
    // fixed figure.
    double freeStock()
    {
        return server(QStringLiteral("compute_item_stock2  N'DEMO',  N'ITEM001', NULL, NULL, NULL, NULL, NULL, NULL,"
                                     " NULL, NULL, NULL, NULL"),
                      QStringLiteral("qty_avail"))
            .toDouble();
    }

    // Grabs the whole main window, not just the screen in it. The name carries no engine, so a
    // later run with the same name overwrites the picture.
    void shot(const char* name) const
    {
        const QString folder = QStringLiteral(TORVEKA_INBOUND_ARTIFACTS);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(main->grab().toImage().save(file));
        std::cout << "Screenshot: " << file.toStdString() << std::endl;
    }

    // Enter in a text box, as a scanner ends its code.
    void scanEnd(QWidget* form, const char* name)
    {
        // The key goes to the inner editor of the control, as that is the widget that takes the
        // typing.
        QTest::keyClick(c<controls::TextBox>(form, name)->editor(), Qt::Key_Return);
        settle();
    }

    // Each test has its own fixture object and so its own folder, which is removed with it;
    // printouts of one test can't be found by another.
    QTemporaryDir work;
};

// Codes are typed in lower case and expected back in upper case, on the screen as well as in the
// server's answer.
TEST_P(InboundEndToEnd, PurchaseOrderEnteredWithLinesReadBackAndReleased)
{
    QWidget* po = option("mnuEditPO", "frmPOEntry");
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(text(po, "cboClient"), "DEMO");
    EXPECT_EQ(caption(po, "lblStatus"), "DATA ENTRY");

    // A number no order has: Get offers to create it.
    typeInto(po, "cboOrder", QStringLiteral("po-e2e-1"));
    // Earlier prompts are dropped so that index 0 is the one this click raises. The answer has to
    // be queued before the click, because the box is answered while the click is still being
    // handled.
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    toolBar("cmdGet");
    // value(0) gives an empty text when no box was shown, so the check fails cleanly instead of
    // reading past the list.
    EXPECT_EQ(ui().prompts().value(0), "Create Specified Purchase Order Number?");
    EXPECT_EQ(text(po, "cboOrder"), "PO-E2E-1");
    // The order exists on the server as soon as Yes is given, before any Save.
    EXPECT_EQ(server(QStringLiteral("get_purchase_order  N'DEMO',  N'PO-E2E-1', NULL"), QStringLiteral("Status")),
              "DATA ENTRY");

    // The supplier typed: its address fills; then saved.
    enter(po, "cboSupplier", QStringLiteral("SUP01"));
    EXPECT_EQ(text(po, "txtSupplier"), "Global Foods Supply");
    EXPECT_EQ(text(po, "txtTown"), "Singapore");
    typeInto(po, "txtShipInstruction", QStringLiteral("Keep dry"));
    ui().clear();
    toolBar("cmdSave");
    EXPECT_EQ(ui().prompts().value(0), "Purchase Order PO-E2E-1 updated.") << ui().prompts().join(u'|').toStdString();
    // Only the supplier's code was typed; the street found on the stored order shows that Save
    // wrote the filled address too.
    EXPECT_EQ(server(QStringLiteral("get_purchase_order  N'DEMO',  N'PO-E2E-1', NULL"), QStringLiteral("Street")),
              "5 Export Road");

    // Two lines, one of the lot-tracked ITEM001.
    clickTab(po, "tabPage", "DETAIL");
    enter(po, "cboItem", QStringLiteral("ITEM001"));
    // The item decides whether a lot can be entered: enabled for ITEM001, disabled for ITEM003
    // below.
    EXPECT_TRUE(c<QWidget>(po, "txtLotNo")->isEnabled());
    // The grade was not typed; it came with the item.
    EXPECT_EQ(text(po, "cboGrade"), "A");
    typeInto(po, "txtQty2", QStringLiteral("20"));
    typeInto(po, "txtLotNo", QStringLiteral("lot-e2e"));
    ui().clear();
    toolBar("cmdSave");
    // Saving a line succeeds silently, unlike saving the header, so any prompt is a failure and
    // its text is printed.
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    enter(po, "cboItem", QStringLiteral("ITEM003"));
    EXPECT_FALSE(c<QWidget>(po, "txtLotNo")->isEnabled());
    typeInto(po, "txtQty2", QStringLiteral("5"));
    toolBar("cmdSave");
    auto* lines = c<controls::FlexGrid>(po, "grdOrder");
    // The heading counts as a row: 1 + 2 lines = 3. After the deletion further down the same count
    // gives 2.
    EXPECT_EQ(lines->Rows(), 3);
    shot("purchase_order_lines.png");

    // Get reads header and lines back.
    toolBar("cmdGet");
    EXPECT_EQ(text(po, "txtSupplier"), "Global Foods Supply");
    EXPECT_EQ(text(po, "txtShipInstruction"), "Keep dry");
    // Fatal, because the cells of rows 1 and 2 are read next.
    ASSERT_EQ(lines->Rows(), 3);
    EXPECT_EQ(lines->TextMatrix(1, 1), "ITEM001");
    EXPECT_EQ(lines->TextMatrix(1, 7), "LOT-E2E");
    EXPECT_EQ(lines->TextMatrix(2, 1), "ITEM003");

    // The second line deleted.
    clickRow(lines, 2);
    EXPECT_EQ(text(po, "txtLine"), "2");
    ui().clear();
    toolBar("cmdDelete");
    EXPECT_EQ(ui().prompts().value(0), "Line 2 of Purchase Order PO-E2E-1 deleted.");
    EXPECT_EQ(lines->Rows(), 2);

    // Released for receipt from the header page.
    clickTab(po, "tabPage", "HEADER");
    ui().clear();
    // Release asks before it acts, so Yes must be waiting when the button is clicked.
    ui().queueAnswer(platform::vbYes);
    clickButton(po, "cmdRelease");
    EXPECT_EQ(ui().prompts().value(0), "Release Purchase Order (For Receipt)?");
    EXPECT_EQ(caption(po, "lblStatus"), "WAITING");
    // The caption alone could be changed by the screen; the server's own status proves that the
    // release was stored.
    EXPECT_EQ(server(QStringLiteral("get_purchase_order  N'DEMO',  N'PO-E2E-1', NULL"), QStringLiteral("Status")),
              "WAITING");
    shot("purchase_order_header.png");
}

// Follows one quantity through hold and release: 480 on the pallet, 100 held, 380 left, and free
// stock that falls by 100 and returns to its first value.
TEST_P(InboundEndToEnd, PartOfAPalletHeldToAnotherLocationThenReleased)
{
    // Read before anything is held, as both later stock checks are measured against it.
    const double freeBefore = freeStock();
    QWidget* hold = option("mnuQaOnhold", "frmQAMaintain");
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(caption(hold, "cmdOnhold"), "ONHOLD Location Pallets");
    enter(hold, "cboItem", QStringLiteral("ITEM001"));
    press(hold, Qt::Key_F7);
    auto* grid = c<controls::FlexGrid>(hold, "Grid");
    // Column 4 holds the pallet code. Row 0 is the heading, so only a result above 0 is a usable
    // row.
    const int row = testsupport::rowOf(grid, 4, QStringLiteral("P00000001"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid->TextMatrix(row, 6), "480");

    // The pallet selected, 100 of it sent to another location.
    const QPoint at = testsupport::cellCentre(grid, row, 5);
    // The click and double click together mark the pallet, which shows as Y in column 0. One more
    // click follows before the quantity and location are entered for that row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(grid->TextMatrix(row, 0), "Y");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    settle();
    enter(hold, "txtRelQty", QStringLiteral("100"));
    enter(hold, "cboLocation", QStringLiteral("a-02-02-1"));
    ui().clear();
    clickButton(hold, "cmdSelectedUpdate");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The button carried the two boxes into the marked row: the part quantity to column 7 and the
    // target location, now in upper case, to column 10.
    EXPECT_EQ(grid->TextMatrix(row, 7), "100");
    EXPECT_EQ(grid->TextMatrix(row, 10), "A-02-02-1");
    typeInto(hold, "txtNewBlockedRemarks", QStringLiteral("dented cartons"));
    clickButton(hold, "cmdOnhold");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The reference number is filled by the hold itself, so a value here shows that it went
    // through.
    EXPECT_FALSE(text(hold, "txtNewQARefNo").isEmpty());
    // The remarks are kept whole, blanks and all.
    EXPECT_EQ(installation_->scalar("SELECT remark FROM stock_movement WHERE movement_type = 'QA HOLD'").toString(),
              "dented cartons");

    // The held part stands in grade QA at its new place; the free stock dropped.
    EXPECT_EQ(freeStock(), freeBefore - 100);
    // The row is looked up again because the grid may have been refilled by the hold. 480 - 100 =
    // 380 stay on the pallet.
    EXPECT_EQ(grid->TextMatrix(testsupport::rowOf(grid, 4, QStringLiteral("P00000001")), 6), "380");
    EXPECT_EQ(server(QStringLiteral("exec qa_get_pallet_detail  N'RELEASE',  N'DEMO',  N'ITEM001', NULL, NULL, NULL"),
                     QStringLiteral("Location")),
              "A-02-02-1");
    shot("qa_hold.png");
    // Both menu options open a form named frmQAMaintain. The hold screen is unloaded and its
    // events settled before the release is opened, so the checks below can't land on the old one.
    // The hold pointer must not be used after this.
    qobject_cast<framework::Screen*>(hold)->Unload();
    settle();

    // Released: grade A, available again.
    QWidget* release = option("mnuQaRelease", "frmQAMaintain");
    ASSERT_NE(release, nullptr);
    // The same button, cmdOnhold, does the release on this screen; its caption is what tells the
    // two uses apart.
    EXPECT_EQ(caption(release, "cmdOnhold"), "RELEASE Location Pallets");
    enter(release, "cboItem", QStringLiteral("ITEM001"));
    press(release, Qt::Key_F7);
    auto* held = c<controls::FlexGrid>(release, "Grid");
    // Exactly one held pallet under the heading, which is why row 1 can be used below without a
    // search.
    ASSERT_EQ(held->Rows(), 2);
    // Column 5 shows the grade the stock stands in now, while column 9 already names A.
    EXPECT_EQ(held->TextMatrix(1, 5), "QA");
    EXPECT_EQ(held->TextMatrix(1, 9), "A");
    const QPoint heldAt = testsupport::cellCentre(held, 1, 5);
    QTest::mouseClick(held->viewport(), Qt::LeftButton, {}, heldAt);
    // No quantity or location is entered this time, so the whole held part of 100 is released.
    QTest::mouseDClick(held->viewport(), Qt::LeftButton, {}, heldAt);
    settle();
    ui().clear();
    clickButton(release, "cmdOnhold");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // Only the heading is left: nothing of the item remains on hold.
    EXPECT_EQ(held->Rows(), 1);
    EXPECT_EQ(freeStock(), freeBefore);
    shot("qa_release.png");
}

// A whole product put on QA hold: its remarks read back as typed, blanks and all.
TEST_P(InboundEndToEnd, AProductHeldKeepsItsRemarksWhole)
{
    QWidget* hold = option("mnuQaOnhold", "frmQAMaintain");
    ASSERT_NE(hold, nullptr);
    // The choice of product is made before the item is entered and fetched, so F7 loads the item
    // in that mode.
    clickButton(hold, "optProduct");
    enter(hold, "cboItem", QStringLiteral("ITEM001"));
    press(hold, Qt::Key_F7);
    typeInto(hold, "txtNewBlockedRemarks", QStringLiteral("Damaged cable batch"));
    ui().clear();
    clickButton(hold, "cmdOnhold");
    // Holding a product raises one box, where holding a pallet raised none; only the count is
    // checked, not the wording.
    EXPECT_EQ(ui().prompts().size(), 1);
    // Read straight from the product table, so neither the screen nor a procedure can hide a
    // trimmed or altered text.
    EXPECT_EQ(installation_->scalar("SELECT blocked_remarks FROM product WHERE client = 'DEMO' AND item = 'ITEM001'")
                  .toString(),
              "Damaged cable batch");
    EXPECT_EQ(text(hold, "txtBlockedRemarks"), "Damaged cable batch");
}

// The receipt is loaded in two ways and must give the same result; then one pallet is chosen by
// scanning and one by clicking, and both are put away by the Return that ends the location.
TEST_P(InboundEndToEnd, TwoPalletsPutAwayByScanningPalletAndLocation)
{
    QWidget* putaway = option("mnuNBPutaway", "frmNBPutaway");
    ASSERT_NE(putaway, nullptr);
    EXPECT_EQ(text(putaway, "cboClient"), "DEMO");
    // A typed receipt number and F7 load the receipt, as its look-up does.
    typeInto(putaway, "cboReceiptNo", QStringLiteral("rc00000201"));
    press(putaway, Qt::Key_F7);
    EXPECT_EQ(text(putaway, "txtWarehouse"), "WH01");
    EXPECT_EQ(text(putaway, "txtDocRef"), "INV-20201");
    auto* pallets = c<controls::FlexGrid>(putaway, "grdPallet");
    // Three pallets and the heading. The same count after the look-up shows that the rows were
    // replaced, not added a second time.
    ASSERT_EQ(pallets->Rows(), 4);
    // The look-up's answer must be set before the list is dropped down, since the choice is made
    // while it opens.
    answerLookUp(QStringLiteral("RC00000201"));
    dropDown(putaway, "cboReceiptNo");
    EXPECT_EQ(text(putaway, "txtDocRef"), "INV-20201");
    ASSERT_EQ(pallets->Rows(), 4);
    EXPECT_EQ(pallets->TextMatrix(1, 0), "P00000201");

    // The first pallet scanned, then its location; the second picked from the list.
    typeInto(putaway, "txtPallet", QStringLiteral("p00000201"));
    scanEnd(putaway, "txtPallet");
    EXPECT_EQ(c<controls::FlexGrid>(putaway, "Grid")->Rows(), 3);
    ui().clear();
    // Typing the location alone does nothing to the stock; the prompt is expected only after
    // Return.
    typeInto(putaway, "txtLocation", QStringLiteral("a-02-03-1"));
    scanEnd(putaway, "txtLocation");
    EXPECT_EQ(ui().prompts().value(0), "Pallet P00000201 put away at A-02-03-1.");
    // The pallet box is emptied after a put-away, ready for the next code.
    EXPECT_EQ(text(putaway, "txtPallet"), "");
    clickRow(pallets, 2);
    // Clicking the second row fills the same box a scan would, so the location step that follows
    // is unchanged.
    EXPECT_EQ(text(putaway, "txtPallet"), "P00000202");
    ui().clear();
    typeInto(putaway, "txtLocation", QStringLiteral("a-02-04-1"));
    scanEnd(putaway, "txtLocation");
    EXPECT_EQ(ui().prompts().value(0), "Pallet P00000202 put away at A-02-04-1.");
    // The pallet list keeps up without a new fetch by the test: column 1 shows the first pallet's
    // location, column 4 the second one's status.
    EXPECT_EQ(pallets->TextMatrix(1, 1), "A-02-03-1");
    EXPECT_EQ(pallets->TextMatrix(2, 4), "PUTAWAY");
    // The location look-up of stock shows them there.
    EXPECT_EQ(server(QStringLiteral("pallet_location_get  N'WH01',  N'P00000202'"), QStringLiteral("Location")),
              "A-02-04-1");
    shot("putaway.png");
}

// Takes one advice from entry through authorisation and printing to closing. The lines can only be
// added once the header is saved, as that is when the advice gets its number.
TEST_P(InboundEndToEnd, ReturnsAdviceWithTwoLinesAuthorisedPrintedAndClosed)
{
    QWidget* mra = option("mnuMRA", "frmMRA");
    ASSERT_NE(mra, nullptr);
    EXPECT_EQ(caption(mra, "lblStatus"), "DATA ENTRY");
    enter(mra, "cboCustomer", QStringLiteral("CUST01"));
    // Delivery code and town were not typed; they follow from the customer when its box is left.
    EXPECT_EQ(text(mra, "cboDlvr_Code"), "MAIN");
    EXPECT_EQ(text(mra, "txtDlvr_Town"), "Kuala Lumpur");
    typeInto(mra, "txtInstruction", QStringLiteral("Collect after 2 pm"));
    ui().clear();
    toolBar("cmdSave");
    // The number is drawn on saving, so this exact value depends on what the demo data already
    // holds.
    EXPECT_EQ(ui().prompts().value(0), "MRA MRA0000002 created.");
    EXPECT_EQ(text(mra, "cboMRAref"), "MRA0000002");

    clickTab(mra, "tabPage", "detail");
    for (const auto& [item, qty] : {std::pair{"ITEM001", "12"}, std::pair{"ITEM003", "3"}}) {
        enter(mra, "cboItem", QString::fromLatin1(item));
        // The unit comes with the item, and only quantity and price are typed.
        EXPECT_EQ(text(mra, "cboUOM"), "EA");
        typeInto(mra, "txtQty", QString::fromLatin1(qty));
        typeInto(mra, "mskUnitPrice", QStringLiteral("2.5"));
        // Leaves the price box before the save, since typeInto, unlike enter, ends without a Tab.
        press(mra, Qt::Key_Tab);
        ui().clear();
        toolBar("cmdSave");
        EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    }
    EXPECT_EQ(c<controls::FlexGrid>(mra, "Grid")->Rows(), 3);
    clickTab(mra, "tabPage", "HEADER");
    EXPECT_TRUE(c<QWidget>(mra, "cmdRelease")->isEnabled()); // ADMIN is level 50
    ui().clear();
    clickButton(mra, "cmdRelease");
    // Authorising shows its result at once, with no question first, so no answer is queued;
    // closing below does ask.
    EXPECT_EQ(ui().prompts().value(0), "MRA MRA0000002 authorised for returns.");
    EXPECT_EQ(caption(mra, "lblStatus"), "RELEASED");

    toolBar("cmdPrint");
    // Taken from the folder that SetUp gave to the printer, and checked for the title and for the
    // second line's item.
    const QString printed = lastPrintout(work.path());
    EXPECT_TRUE(printed.contains(QStringLiteral("Material Returns Advice"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("ITEM003")));
    shot("returns_advice.png");

    ui().clear();
    ui().queueAnswer(platform::vbYes);
    clickButton(mra, "cmdClose");
    EXPECT_EQ(ui().prompts().value(0), "Close Materials Return Advice?");
    EXPECT_EQ(caption(mra, "lblStatus"), "CLOSED");
}

// Uses an order of the demo data, so Get finds it and no offer to create one has to be answered.
TEST_P(InboundEndToEnd, PurchaseOrderPrintedShipmentUpdatedAndFoundByLetterOfCredit)
{
    QWidget* po = option("mnuEditPO", "frmPOEntry");
    ASSERT_NE(po, nullptr);
    typeInto(po, "cboOrder", QStringLiteral("PO00000001"));
    toolBar("cmdGet");
    toolBar("cmdPrint");
    const QString printed = lastPrintout(work.path());
    EXPECT_TRUE(printed.contains(QStringLiteral("Purchase Order"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("PO00000001")));

    clickTab(po, "tabShip", "INFORMATION");
    // The two shipment frames share the page: showing one must hide the other.
    EXPECT_TRUE(c<QWidget>(po, "fraShipInfo")->isVisible());
    EXPECT_FALSE(c<QWidget>(po, "fraShipInstr")->isVisible());
    typeOver(po, "txtVessel", QStringLiteral("MV Harbour"));
    ui().clear();
    clickButton(po, "cmdShipInfo");
    // The style of the box tells success from a refusal here, whatever its wording; the stored
    // vessel is checked next.
    EXPECT_EQ(ui().messages().value(0).style, platform::vbInformation) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(server(QStringLiteral("get_purchase_order  N'DEMO',  N'PO00000001', NULL"), QStringLiteral("VESSEL")),
              "MV Harbour");
    // The letter of credit is read from the order rather than written here. An empty one would
    // make the search below meaningless, hence the fatal check.
    const QString lc = server(QStringLiteral("get_purchase_order  N'DEMO',  N'PO00000001', NULL"),
                              QStringLiteral("letter_of_credit"));
    ASSERT_FALSE(lc.isEmpty());

    // Clears the screen first, so that the order number and vessel seen afterwards can only come
    // from the look-up.
    toolBar("cmdClear");
    typeOver(po, "cboLCno", lc);
    answerLookUp(QStringLiteral("PO00000001"));
    dropDown(po, "cboLCno");
    EXPECT_EQ(text(po, "cboOrder"), "PO00000001");
    EXPECT_EQ(text(po, "txtVessel"), "MV Harbour");
    shot("purchase_order_shipment.png");
}

// Runs the robbing line against the real procedures, where the reference is drawn by the server
// and not scripted.
TEST_P(InboundEndToEnd, RobbingLineSavedUnderADrawnReferenceAndDeleted)
{
    QWidget* ckd = option("mnuCKDBox", "frmCKDBox");
    ASSERT_NE(ckd, nullptr);
    // The lot goes in before any part is clicked, because the upper grid refuses a click without
    // one.
    enter(ckd, "cboLotNo", QStringLiteral("L2601"));
    enter(ckd, "cboSetCode", QStringLiteral("MX5-SET"));
    // One grid serves both tabs: here it lists cases, and after the change to ROB the same control
    // lists parts by number.
    EXPECT_EQ(c<controls::FlexGrid>(ckd, "grdCKDCase")->TextMatrix(1, 0), "C01");
    clickTab(ckd, "tabPage", "ROB");
    auto* parts = c<controls::FlexGrid>(ckd, "grdCKDCase");
    const int row = testsupport::rowOf(parts, 0, QStringLiteral("MX5-WHL"));
    ASSERT_GT(row, 0);
    clickRow(parts, row);
    EXPECT_EQ(text(ckd, "cboItemNo"), "MX5-WHL");
    // Clicking the part offers its full quantity of 20, which is then overwritten so that only 2
    // are robbed.
    EXPECT_EQ(text(ckd, "txtQty"), "20");
    typeOver(ckd, "txtQty", QStringLiteral("2"));
    enter(ckd, "cboLotTo", QStringLiteral("L2602"));
    ui().clear();
    toolBar("cmdSave");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(text(ckd, "cboRobRef"), "RB00000001");
    auto* lines = c<controls::FlexGrid>(ckd, "Grid");
    // The heading and the one saved line; fatal, as row 1 is clicked next.
    ASSERT_EQ(lines->Rows(), 2);
    shot("ckd_robbing.png");

    clickRow(lines, 1);
    // The line number must be in its box before Delete, which acts on the line shown there.
    EXPECT_EQ(text(ckd, "txtLineNo"), "1");
    ui().clear();
    toolBar("cmdDelete");
    EXPECT_EQ(ui().prompts().value(0), "Rob line 1 deleted.");
    EXPECT_EQ(lines->Rows(), 1);
}

// A TEST_P body runs only once its suite is given parameters; this supplies them, one for each
// engine.
TORVEKA_ON_BOTH_ENGINES(InboundEndToEnd);

} // namespace inboundwalk
