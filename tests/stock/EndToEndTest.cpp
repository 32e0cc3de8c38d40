// Stock maintenance walked as a user walks it, in the main window over the demo
// installation with ADMIN signed on: an adjustment of the drills' line with a reason
// from the reason look-up (one serial number taken off), a relocation of a whole pallet,
// the transfer of part of the drills and their serial number onto a new pallet, Get of
// that pallet where it now stands, and the report of the transfer's reference printed
// to PDF. Options open from the menu tree; keys and clicks go to the real widgets; the
// stock rows are checked after each movement. The screens are kept as screenshots
// (tests/stock/artifacts in the build).

#include "framework/Globals.h"
#include "framework/Lookup.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "stock/frmInterWhseTransfer.h"
#include "stock/frmItemOwnerTransfer.h"
#include "stock/frmPickZoneTransfer.h"
#include "stock/frmSAPRelabel.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "stock/frmStockMaintain.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/Widgets.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

// Declared at global scope, before the namespace opens; inside it these would name different
// functions and fail to link.
void torveka_register_stock();
void torveka_register_queries();

namespace stockwalk {

using testsupport::settle;

// The stock rows of a stored pallet: "item qty" each, in line order.
QStringList stockOn(const QString& pallet)
{
    // The pallet must be given in stored form, with its suffix. A failed call gives no record set,
    // and the loop then ends at once with an empty list.
    QStringList rows;
    auto rs = ExecuteSQL("exec location_pallet_items  N'WH01', NULL,  N'" + pallet + "',  N'DEMO'");
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << rs->Text(QStringLiteral("item_no")) + u' ' + rs->Text(QStringLiteral("qty_on_hand"));
    return rows;
}

// Starts the program on the demo data for DEMO in WH01, with print-outs going to a temporary
// folder as PDF. The tests expect the demo's original stock, such as three drills on P00000211, so
// they rely on starting from unchanged data and not on each other.
class StockEndToEnd : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        // The options are registered and the client and warehouse chosen before the main window is
        // shown, as the screens opened from it start with these values.
        torveka_register_stock();
        torveka_register_queries();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        // The PDF printing set up next writes here and lastPrintout() reads from here, so the
        // set-up stops if the folder could not be made.
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }
    // Opens an option and returns its screen, or null if another kind of window came up. A
    // function that returns a value cannot use ASSERT, so the failure is only noted here and the
    // caller has to assert that the pointer is not null.
    stock::frmStockMaintain* option(const char* key)
    {
        auto* screen = qobject_cast<stock::frmStockMaintain*>(
            openOption(QStringLiteral("mnuStkMgt"), QString::fromLatin1(key), QStringLiteral("frmStockMaintain")));
        EXPECT_NE(screen, nullptr) << key;
        // The window the keys go to, also after an earlier screen closed.
        if (QApplication::activeWindow() != main.get()) {
            QApplication::setActiveWindow(main.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
        return screen;
    }

    // Clicks the row once, then double-clicks it, as a user would. The clicks go to column 0, so
    // this only suits a grid that shows that column.
    void doubleClickRow(controls::FlexGrid* grid, int row)
    {
        const QPoint at = testsupport::cellCentre(grid, row, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    void shot(const char* name) const
    {
        const QString folder = QStringLiteral(TORVEKA_STOCK_ARTIFACTS);
        // An ASSERT in a helper leaves only the helper: without the folder the picture is skipped,
        // the failure is recorded and the test itself goes on.
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(main->grab().toImage().save(file));
        std::cout << "Screenshot: " << file.toStdString() << std::endl;
    }

    QTemporaryDir work;
};

// Four steps on the same stock, each relying on the one before. Pallet P00000211 goes from three
// drills to two by the adjustment and to one by the transfer, while the new pallet receives the
// one moved. The stock is read from the server after the steps, so a screen that only looks right
// would still fail.
TEST_P(StockEndToEnd, AdjustRelocateTransferGetAndPrint)
{
    // ---- an adjustment: three drills, one taken off as damaged
    stock::frmStockMaintain* s = option("mnuAdjustments");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_EQ(QApplication::focusWidget(), s->cboPallet);
    // Typed in lower case on purpose; the messages later name the pallet in upper case.
    typeInto(s, "cboPallet", QStringLiteral("p00000211"));
    press(s, Qt::Key_Tab);
    EXPECT_EQ(s->cboLocation->Text(), "A-02-02-1");
    press(s, Qt::Key_F7);
    // Rows() counts the title row as well: 2 here means a single stock line, and 4 in the serial
    // number grid means three numbers.
    ASSERT_EQ(s->grdItem->Rows(), 2);
    EXPECT_EQ(s->grdItem->TextMatrix(1, 1), "ITEM007");
    EXPECT_EQ(s->grdDest->Rows(), 4) << "every serial number chosen";
    // A double click on a chosen serial number takes it off, and the quantity follows: 3 - 1 = 2.
    // Row 3 is the last number, so DRL-0001 and DRL-0002 must be the ones left.
    doubleClickRow(s->grdDest, 3);
    EXPECT_EQ(s->txtLooseQty->Text(), "2");
    // The answer has to be waiting before the list is dropped down, because that is what opens the
    // look-up.
    answerLookUp(QStringLiteral("DAMAGED"));
    dropDown(s, "cboReason");
    EXPECT_EQ(s->cboReason->Text(), "DAMAGED");
    typeInto(s, "txtRemark", QStringLiteral("dropped by forklift"));
    // Emptied before Save so that the message count below covers Save alone.
    ui().clear();
    press(s, Qt::Key_F8);
    ASSERT_EQ(ui().prompts().size(), 1) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("Stock of ITEM007 on pallet P00000211 adjusted to 2 EA.")));
    EXPECT_FALSE(s->cboDocRef->Text().isEmpty());
    // P000002110 is the stored form of P00000211 with the suffix 0.
    EXPECT_EQ(stockOn(QStringLiteral("P000002110")), QStringList{"ITEM007 2"});
    // Column 0 holds the number of the stock line, which the serial number query needs. That query
    // takes the pallet as shown, unlike the stock query above.
    const QString drills = s->grdItem->TextMatrix(1, 0);
    EXPECT_EQ(testsupport::columnOf("item_serial_pallet_get  N'DEMO',  N'ITEM007',  N'" + drills + "',  N'P00000211'",
                                    QStringLiteral("Serial_No")),
              (QStringList{"DRL-0001", "DRL-0002"}));
    shot("stock_adjustment.png");
    // The screen is closed before the next option opens, which also gives the following step a
    // fresh screen.
    s->Unload();
    settle();

    // ---- a relocation of the noodles' pallet to an empty location
    s = option("mnuTransfer");
    ASSERT_NE(s, nullptr);
    typeInto(s, "cboPallet", QStringLiteral("P00000001"));
    press(s, Qt::Key_Tab);
    EXPECT_EQ(s->cboLocation->Text(), "A-01-01-1");
    press(s, Qt::Key_F7);
    EXPECT_EQ(s->grdItem->Rows(), 2);
    // A relocation keeps the pallet number; only the place changes, so the destination pallet is
    // already filled in.
    EXPECT_EQ(s->cboDestPallet->Text(), "P00000001");
    typeInto(s, "cboDestLocation", QStringLiteral("a-01-01-2"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Pallet P00000001 relocated to WH01 A-01-01-2.")))
        << ui().prompts().join(u'|').toStdString();
    // Save shows the pallet at its new place.
    EXPECT_EQ(s->cboLocation->Text(), "A-01-01-2");
    EXPECT_EQ(s->grdItem->Rows(), 2);
    // Asked of the server directly, so the new place is proved to be stored and not merely shown.
    EXPECT_EQ(server(QStringLiteral("pallet_location_get  N'WH01',  N'P00000001'"), QStringLiteral("Location")),
              "A-01-01-2");
    s->Unload();
    settle();

    // ---- one drill and its serial number onto a new pallet
    s = option("mnuItemXfr");
    ASSERT_NE(s, nullptr);
    typeInto(s, "cboPallet", QStringLiteral("P00000211"));
    press(s, Qt::Key_Tab);
    press(s, Qt::Key_F7);
    // The title and the two serial numbers the adjustment left. Taking off row 2 leaves DRL-0001
    // as the one to move, which the first message after Save names.
    ASSERT_EQ(s->grdDest->Rows(), 3);
    doubleClickRow(s->grdDest, 2);
    EXPECT_EQ(s->txtLooseQty->Text(), "1");
    clickButton(s, "cmdPallet");
    // The number is drawn by the program, so it is read back and used in the later checks instead
    // of a fixed text.
    const QString newPallet = s->cboDestPallet->Text();
    EXPECT_FALSE(newPallet.isEmpty());
    // Types nothing, so the drawn number stays; the visit and the Tab make the screen react to
    // leaving the box, which decides whether a location can be entered.
    typeInto(s, "cboDestPallet", QString());
    press(s, Qt::Key_Tab);
    EXPECT_TRUE(s->cboDestLocation->isEnabled()) << "a new pallet stands nowhere yet";
    typeInto(s, "cboDestLocation", QStringLiteral("A-02-04-1"));
    ui().clear();
    press(s, Qt::Key_F8);
    const QStringList said = ui().prompts();
    // Two messages, the serial numbers first and the transfer second. Both are indexed below,
    // hence the assertion on the count.
    ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
    EXPECT_EQ(said[0], QStringLiteral("Serial Numbers updated\r\r \u2022 DRL-0001"));
    EXPECT_TRUE(said[1].startsWith(QStringLiteral("1 EA of ITEM007 transferred to pallet ") + newPallet));
    const QString transferRef = s->cboDocRef->Text();
    EXPECT_NE(transferRef, "");
    // Two drills less the one moved. The new pallet's stored form is built with the program's own
    // suffix.
    EXPECT_EQ(stockOn(QStringLiteral("P000002110")), QStringList{"ITEM007 1"});
    EXPECT_EQ(stockOn(newPallet + g_sPalletSuffix), QStringList{"ITEM007 1"});

    // ---- Get shows the new pallet where it now stands, with its serial number
    press(s, Qt::Key_F6);
    typeInto(s, "cboPallet", newPallet);
    press(s, Qt::Key_Tab);
    EXPECT_EQ(s->cboLocation->Text(), "A-02-04-1");
    press(s, Qt::Key_F7);
    ASSERT_EQ(s->grdItem->Rows(), 2);
    EXPECT_EQ(s->grdItem->TextMatrix(1, 1), "ITEM007");
    ASSERT_EQ(s->grdDest->Rows(), 2);
    EXPECT_EQ(s->grdDest->TextMatrix(1, 0), "DRL-0001");
    // Taken after the new pallet has been read again, so the picture shows the stored result.
    shot("item_transfer.png");

    // ---- the transfer's report, printed: no printer here, so a PDF
    ui().clear();
    press(s, Qt::Key_F10);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // Reads back the text of the printed PDF. An empty result means nothing was printed, and is
    // asserted so the checks below do not pile up failures.
    const QString printed = lastPrintout(work.path());
    ASSERT_FALSE(printed.isEmpty()) << "no print-out in " << work.path().toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Stock Maintenance Report"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Reference: ") + transferRef)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("TRANSFER"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(newPallet)) << printed.toStdString();
}

// Moves two lines between two locations by double click, without a save. The grids show the
// progress: the source goes from three lines to two to one, the target from none to one to two.
// Both moves must share one reference, which the report is then printed for.
TEST_P(StockEndToEnd, LocationToLocationMovesUnderOneReferenceAndPrints)
{
    stock::frmStockMaintain* s = option("mnuLoc2Loc");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cboWhseFrom->Text(), "WH01");
    answerLookUp(QStringLiteral("A-02-02-1"));
    dropDown(s, "cboLocationFrom");
    ASSERT_EQ(s->grdFrom->Rows(), 4) << "two pallets, three lines";
    EXPECT_EQ(s->grdFrom->TextMatrix(3, 3), "P00000211");
    answerLookUp(QStringLiteral("A-01-04-1"));
    dropDown(s, "cboLocationTo");
    // Only the title row, so the target location starts empty and the counts below come from the
    // moves alone.
    EXPECT_EQ(s->grdTo->Rows(), 1);

    // The drills' pallet, all of it: it moves with its pallet.
    ui().clear();
    // Row 3 is the drills' line, the only one on its pallet, so the whole quantity of 3 goes and
    // the pallet with it.
    doubleClickRow(s->grdFrom, 3);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(s->txtMoveQty->Text(), "3");
    const QString reference = s->txtDocRef->Text();
    EXPECT_FALSE(reference.isEmpty());
    ASSERT_EQ(s->grdFrom->Rows(), 3);
    ASSERT_EQ(s->grdTo->Rows(), 2);
    EXPECT_EQ(s->grdTo->TextMatrix(1, 3), "P00000211");
    EXPECT_EQ(server(QStringLiteral("pallet_location_get  N'WH01',  N'P00000211'"), QStringLiteral("Location")),
              "A-01-04-1");

    // A line of the T-shirts' pallet: the second move reuses the reference.
    doubleClickRow(s->grdFrom, 1);
    // A first move draws the reference; a second one that drew another would split the report, so
    // it is compared with the one kept above.
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(s->txtDocRef->Text(), reference);
    EXPECT_EQ(s->grdFrom->Rows(), 2);
    EXPECT_EQ(s->grdTo->Rows(), 3);
    shot("location_to_location.png");

    typeInto(s, "cboClientID", QStringLiteral("DEMO"));
    ui().clear();
    press(s, Qt::Key_F10);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    const QString printed = lastPrintout(work.path());
    ASSERT_FALSE(printed.isEmpty()) << "no print-out in " << work.path().toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Reference: ") + reference)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("A-01-04-1"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("P00000211"))) << printed.toStdString();
}

// Takes one order from header to lines to processing to report, as the header must exist before
// lines can be added, and lines before processing. The order number is expected exactly, so the
// demo data must start with the same number of transfers.
TEST_P(StockEndToEnd, InterWarehouseTransferEnteredProcessedAndPrinted)
{
    auto* s = qobject_cast<stock::frmInterWhseTransfer*>(openOption(
        QStringLiteral("mnuStkMgt"), QStringLiteral("mnuInterWhseTransfer"), QStringLiteral("frmInterWhseTransfer")));
    ASSERT_NE(s, nullptr);
    if (QApplication::activeWindow() != main.get()) {
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_EQ(s->cboWhseSource->Text(), "WH01");
    EXPECT_EQ(s->cboDespatch->Text(), "DESP1");
    // Two presses of the Down key reach WH02; the assertion below stops the test if the list
    // should offer its warehouses in another order.
    arrowDown(s, "cboWhseDest", 2);
    ASSERT_EQ(s->cboWhseDest->Text(), "WH02");
    EXPECT_FALSE(s->cboCheckIn->Text().isEmpty()) << "a check-in station of WH02";
    typeInto(s, "txtRemark", QStringLiteral("to the overflow store"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Transfer order IW00000002 created."});
    const QString order = s->cboOrder->Text();
    ASSERT_EQ(order, "IW00000002");

    // Two lines: one typed, one from the stock of a location in the source warehouse.
    clickTab(s, "tabPage", "DETAIL");
    ASSERT_TRUE(s->fraDetail->isVisible());
    answerLookUp(QStringLiteral("ITEM001"));
    dropDown(s, "cboItem");
    // The unit and the quantity on hand are filled in from the chosen item; the test types
    // neither.
    EXPECT_EQ(s->txtUOM->Text(), "EA");
    EXPECT_FALSE(s->txtQOH->Text().isEmpty());
    typeInto(s, "txtQty", QStringLiteral("10"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(ui().prompts().value(0), "Line 1 added to transfer order IW00000002.");
    answerLookUp(QStringLiteral("ITEM004"));
    dropDown(s, "cboItem");
    // The window is modal: the click that opens it does not return until it closes. Its handling
    // therefore has to be queued beforehand, and runs while the window is open.
    ui().queueModal([](QWidget* window) {
        settle();
        auto* grid = window->findChild<controls::FlexGrid*>(QStringLiteral("Grid"));
        // Only EXPECT can be used here, since the handler returns a value. The null and row checks
        // keep a failed query from turning into a crash.
        EXPECT_GT(grid ? grid->Rows() : 0, 1) << "the item's stock by location";
        if (grid && grid->Rows() > 1)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, testsupport::cellCentre(grid, 1, 1));
        settle();
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
        return 0;
    });
    clickButton(s, "cmdStockQuery");
    // Grade and lot were not typed; they come from the stock row picked in the query window, as
    // does the place in the form they land in.
    EXPECT_EQ(s->cboGrade->Text(), "A");
    EXPECT_EQ(s->txtLotNo->Text(), "SAR2603");
    typeInto(s, "txtQty", QStringLiteral("20"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(ui().prompts().value(0), "Line 2 added to transfer order IW00000002.");
    // The title and the two lines just added.
    EXPECT_EQ(s->Grid->Rows(), 3);
    shot("inter_warehouse_lines.png");

    // Process: released and picked; the works order waits in the task pool.
    clickTab(s, "tabPage", "HEADER");
    ASSERT_TRUE(s->cmdProcess->isEnabled());
    ui().clear();
    clickButton(s, "cmdProcess");
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("Works order "))) << ui().prompts().first().toStdString();
    EXPECT_EQ(s->lblStatus->Caption(), "PICKING");
    EXPECT_FALSE(s->cmdProcess->isEnabled());
    // Exactly one unassigned movement must exist for the order, although it has two lines.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM wo_stock_movement WHERE order_no = ?1"
                                    " AND status = 'UNASSIGNED'",
                                    {order})
                  .toInt(),
              1);
    shot("inter_warehouse_processed.png");

    ui().clear();
    press(s, Qt::Key_F10);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    const QString printed = lastPrintout(work.path());
    ASSERT_FALSE(printed.isEmpty()) << "no print-out in " << work.path().toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Transfer Ref: IW00000002"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("ITEM004"))) << printed.toStdString();
}

// A transfer whose only line finds no stock: Process releases it and the pick is refused
// with the transfer named as such, changing nothing; Process stays offered, and once
// stock has come it picks the order without releasing it again.
TEST_P(StockEndToEnd, ATransferWhosePickFoundNoStockIsPickedOnceStockHasCome)
{
    auto* s = qobject_cast<stock::frmInterWhseTransfer*>(openOption(
        QStringLiteral("mnuStkMgt"), QStringLiteral("mnuInterWhseTransfer"), QStringLiteral("frmInterWhseTransfer")));
    ASSERT_NE(s, nullptr);
    // Here the window is not activated again first, unlike in the test above; the rest of the
    // header entry is the same.
    arrowDown(s, "cboWhseDest", 2);
    ASSERT_EQ(s->cboWhseDest->Text(), "WH02");
    ui().clear();
    press(s, Qt::Key_F8);
    const QString order = s->cboOrder->Text();
    ASSERT_EQ(order, "IW00000002") << ui().prompts().join(u'|').toStdString();
    clickTab(s, "tabPage", "DETAIL");
    answerLookUp(QStringLiteral("ITEM005"));
    dropDown(s, "cboItem");
    // Steps down the list until grade B shows. The count of entries bounds the loop, so a list
    // without B ends it and the assertion below reports it.
    s->cboGrade->setFocus();
    for (int i = 0; i < s->cboGrade->ListCount() && s->cboGrade->Text() != u"B"; ++i)
        QTest::keyClick(s->cboGrade, Qt::Key_Down);
    settle();
    ASSERT_EQ(s->cboGrade->Text(), "B");
    typeInto(s, "txtQty", QStringLiteral("6"));
    ui().clear();
    press(s, Qt::Key_F8);
    ASSERT_EQ(s->Grid->Rows(), 2) << ui().prompts().join(u'|').toStdString();

    clickTab(s, "tabPage", "HEADER");
    ui().clear();
    clickButton(s, "cmdProcess");
    ASSERT_EQ(ui().messages().size(), 1);
    // The mask keeps the icon part of the style and drops the buttons. vbCritical is 16, so an
    // error box with OK and Cancel, 17, would still match.
    EXPECT_EQ(ui().messages().first().style & 0xF0, platform::vbCritical);
    EXPECT_EQ(ui().prompts().first(), QStringLiteral("No stock could be allocated to transfer order %1.").arg(order));
    EXPECT_EQ(s->lblStatus->Caption(), "WAITING");
    EXPECT_TRUE(s->cmdProcess->isEnabled());
    // The order line itself is still WAITING, so the refused pick left no half-done state behind
    // for the second attempt.
    EXPECT_EQ(installation_->scalar("SELECT line_status FROM sales_order_line WHERE sales_order = ?1", {order}).toString(),
              "WAITING");

    // Grade B stock has come to the source warehouse (and into the ledger).
    ASSERT_TRUE(installation_->exec("INSERT INTO stock (client, item, warehouse, location, pallet, qty, grade, uom,"
                                    " stock_status) VALUES ('DEMO', 'ITEM005', 'WH01', 'B-01-02-1', 'P000000970', 12,"
                                    " 'B', 'CTN', 'AVAILABLE')"));
    // The row was inserted by plain SQL, past the program's own stock movements, so the ledger is
    // brought into line before the order is processed again.
    testsupport::accountForPlacedStock(*installation_->storage());
    ui().clear();
    clickButton(s, "cmdProcess");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("Works order "))) << ui().prompts().first().toStdString();
    EXPECT_EQ(s->lblStatus->Caption(), "PICKING");
    EXPECT_FALSE(s->cmdProcess->isEnabled());
}

// Three proposals are listed and two of them ticked. Only those two may become tasks, which the
// count in the database proves.
TEST_P(StockEndToEnd, PickZoneProposalsTickedAndTransferred)
{
    auto* s = qobject_cast<stock::frmPickZoneTransfer*>(openOption(
        QStringLiteral("mnuStkMgt"), QStringLiteral("mnuPickZoneTransfer"), QStringLiteral("frmPickZoneTransfer")));
    ASSERT_NE(s, nullptr);
    if (QApplication::activeWindow() != main.get()) {
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_EQ(s->cboWarehouse->Text(), "WH01");
    answerLookUp(QStringLiteral("P"));
    dropDown(s, "cboPickZone");
    ASSERT_EQ(s->cboPickZone->Text(), "P");
    // The picks due within three days of the demo's first released order.
    const QDate due = installation_->scalar("SELECT delivery_date FROM sales_order WHERE sales_order = 'SO00000103'")
                          .toDate();
    // Derived from an order's delivery date and not written as a fixed date, so the test holds
    // whatever dates the demo data is given.
    s->dtpPickDate->setValue(due.addDays(3));
    press(s, Qt::Key_F7);
    // The title row and three proposals. The jacket in row 3 is left unticked.
    ASSERT_EQ(s->Grid->Rows(), 4) << "rice, sardines and the jacket to bring into the pick zone";
    EXPECT_EQ(s->Grid->TextMatrix(3, 2), "JACKET-01") << "by item: the jacket last";
    // A click on a row ticks it, shown as Y in column 0.
    clickRow(s->Grid, 1);
    clickRow(s->Grid, 2);
    EXPECT_EQ(s->Grid->TextMatrix(1, 0), "Y");
    EXPECT_EQ(s->Grid->TextMatrix(2, 0), "Y");
    shot("pick_zone_transfer.png");
    ui().clear();
    clickButton(s, "cmdTransfer");
    EXPECT_EQ(ui().prompts(), QStringList{"Required transfers processed."});
    // The three conditions pick out open transfer tasks heading for zone P; with the jacket ticked
    // as well the count would be 3.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM wo_stock_movement WHERE task_type = 'T'"
                                    " AND status = 'UNASSIGNED' AND to_location = 'P'")
                  .toInt(),
              2)
        << "both transfers in the task pool";
}

// An ownership order of DEMO's sardines to ACME's product, its line chosen through the stock
// query; Process moves the stock and, with prtSOT on, previews the order.
TEST_P(StockEndToEnd, OwnershipOrderEnteredThroughTheStockQueryAndProcessed)
{
    // Inserts the setting or overwrites it if it is already there, so the preview is on whatever
    // the demo data holds. Done before the screen opens.
    ASSERT_TRUE(installation_->exec("INSERT INTO system_config (cfg_code, cfg_value) VALUES ('prtSOT', 'Y')"
                                    " ON CONFLICT (cfg_code) DO UPDATE SET cfg_value = 'Y'"));
    auto* s = qobject_cast<stock::frmItemOwnerTransfer*>(openOption(
        QStringLiteral("mnuStkMgt"), QStringLiteral("mnuOwnerItemTrf"), QStringLiteral("frmItemOwnerTransfer")));
    ASSERT_NE(s, nullptr);
    if (QApplication::activeWindow() != main.get()) {
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_EQ(s->cboWarehouse->Text(), "WH01");
    // Replaces the text in the box, so whatever it already shows is not mixed with the typed
    // client. Tab then leaves the box, and the client's name appears.
    typeOver(s, "cboNewClient", QStringLiteral("ACME"));
    press(s, Qt::Key_Tab);
    ASSERT_EQ(s->cboNewClient->Text(), "ACME");
    EXPECT_FALSE(s->txtNewClient->Text().isEmpty()) << "the TO client's name";
    typeInto(s, "txtRemark", QStringLiteral("stock for the agent"));
    ui().clear();
    press(s, Qt::Key_F8);
    const QString order = s->cboOrder->Text();
    ASSERT_TRUE(order.startsWith(QStringLiteral("OT"))) << ui().prompts().join(u'|').toStdString();

    clickTab(s, "tabPage", "DETAIL");
    ASSERT_TRUE(s->fraDetail->isVisible());
    answerLookUp(QStringLiteral("ITEM004"));
    dropDown(s, "cboItem");
    EXPECT_EQ(s->cboUOM->Text(), "PALLET") << "the product's last unit";
    // Changed before the stock query and the quantity, so that the 40 typed later are single
    // pieces and not pallets.
    typeOver(s, "cboUOM", QStringLiteral("EA"));
    ui().queueModal([](QWidget* window) {
        settle();
        auto* grid = window->findChild<controls::FlexGrid*>(QStringLiteral("Grid"));
        EXPECT_GT(grid ? grid->Rows() : 0, 1) << "the item's stock by attributes";
        // The row of grade A stock.
        int row = 1;
        // Stops at the first grade A row or at the last row. If no row has grade A the last one is
        // clicked, and the check of the grade afterwards fails.
        while (grid && row < grid->Rows() - 1 && grid->TextMatrix(row, 0) != u"A")
            ++row;
        if (grid && grid->Rows() > 1)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, testsupport::cellCentre(grid, row, 1));
        settle();
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
        return 0;
    });
    clickButton(s, "cmdStockQuery");
    EXPECT_EQ(s->cboGrade->Text(), "A");
    answerLookUp(QStringLiteral("TV-55"));
    dropDown(s, "cboNewItem");
    ASSERT_EQ(s->cboNewItem->Text(), "TV-55");
    // Typed over and not into the box, as the query may already have put the row's own quantity
    // there.
    typeOver(s, "txtQty", QStringLiteral("40"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    ASSERT_EQ(s->Grid->Rows(), 2) << "the line saved";
    shot("ownership_transfer_lines.png");

    // Both totals are taken before Process, so the checks compare changes and do not depend on the
    // demo's stock figures.
    const double before = installation_->scalar("SELECT SUM(qty) FROM stock WHERE client = 'DEMO' AND item = 'ITEM004'"
                                             " AND stock_status = 'AVAILABLE'")
                           .toDouble();
    clickTab(s, "tabPage", "HEADER");
    ui().clear();
    // A sum over no rows is NULL in SQL; COALESCE turns that into 0 for a client that holds none
    // of the product yet.
    const double given = installation_->scalar("SELECT COALESCE(SUM(qty), 0) FROM stock WHERE client = 'ACME'"
                                               " AND item = 'TV-55'")
                             .toDouble();
    clickButton(s, "cmdProcess");
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Transfer order %1 processed.\r\r \u2022 1 line(s) transferred.").arg(order));
    EXPECT_EQ(s->lblStatus->Caption(), "CLOSED");
    ASSERT_TRUE(g_oReport);
    // Process itself started this report, as the setting made at the beginning asks for. It must
    // stand in a preview window, so no PDF is looked for.
    EXPECT_EQ(g_oReport->reportName(), "OwnerItemTransfer.rpt");
    EXPECT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window())) << "previewed";
    EXPECT_EQ(installation_->scalar("SELECT SUM(qty) FROM stock WHERE client = 'ACME' AND item = 'TV-55'").toDouble(),
              given + 40)
        << "the stock stands under the new client";
    // The 40 that ACME gained must be missing from DEMO's available stock, which rules out stock
    // being created by the transfer.
    EXPECT_EQ(installation_->scalar("SELECT SUM(qty) FROM stock WHERE client = 'DEMO' AND item = 'ITEM004'"
                                    " AND stock_status = 'AVAILABLE'")
                  .toDouble(),
              before - 40);
    shot("ownership_transfer_processed.png");
}

// ACME's stand fans held for its KLCC outlet given to its Penang outlet, the line taken
// from a row of the stock query: the line gets the row's unit and owner with its
// quantity, a quantity beyond the stock in the unit shown is warned about, the saved line
// shows both owners and Process moves the stock. DEMO's cooking oil, all of it held for
// picks, shows figures that agree with the empty query: nothing free.
TEST_P(StockEndToEnd, AnOwnershipLineFromAStockRowKeepsItsUnitAndOwners)
{
    auto* s = qobject_cast<stock::frmItemOwnerTransfer*>(openOption(
        QStringLiteral("mnuStkMgt"), QStringLiteral("mnuOwnerItemTrf"), QStringLiteral("frmItemOwnerTransfer")));
    ASSERT_NE(s, nullptr);
    if (QApplication::activeWindow() != main.get()) {
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    typeOver(s, "cboClient", QStringLiteral("ACME"));
    press(s, Qt::Key_Tab);
    // Both sides are the same client: only the outlet changes here, from SHOP01 to SHOP02.
    typeOver(s, "cboNewClient", QStringLiteral("ACME"));
    press(s, Qt::Key_Tab);
    ui().clear();
    press(s, Qt::Key_F8);
    const QString order = s->cboOrder->Text();
    ASSERT_TRUE(order.startsWith(QStringLiteral("OT"))) << ui().prompts().join(u'|').toStdString();

    clickTab(s, "tabPage", "DETAIL");
    answerLookUp(QStringLiteral("FAN-16"));
    dropDown(s, "cboItem");
    EXPECT_EQ(s->cboUOM->Text(), "PALLET") << "the product's last unit";
    answerLookUp(QStringLiteral("SHOP02"));
    dropDown(s, "cboNewCustomer");
    answerLookUp(QStringLiteral("FAN-16"));
    dropDown(s, "cboNewItem");
    ASSERT_EQ(s->cboNewCustomer->Text(), "SHOP02");
    // Queues the handling of the next query window: copy four figures and the number of rows into
    // the list, click the first row if there is one, and close with Select. The list is filled
    // only when the window opens, so it must still exist then.
    const auto chooseFirstRow = [](QStringList* figures) {
        ui().queueModal([figures](QWidget* window) {
            settle();
            auto* grid = window->findChild<controls::FlexGrid*>(QStringLiteral("Grid"));
            for (const char* box : {"txtQOH", "txtQtyAvail", "txtQtyReserved", "txtQtyFree"})
                *figures << controls::text(controls::findControl(window, QString::fromLatin1(box)));
            *figures << QString::number(grid ? grid->Rows() - 1 : -1);
            // With an empty query no row is clicked, but Select is pressed all the same, so that
            // the window closes and the test can go on. The cooking oil below takes this way.
            if (grid && grid->Rows() > 1)
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, testsupport::cellCentre(grid, 1, 1));
            settle();
            QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
            return 0;
        });
    };
    QStringList fans;
    ui().clear();
    chooseFirstRow(&fans);
    clickButton(s, "cmdStockQuery");
    // Six of the sixty are asked for by the outlet's order in entry.
    EXPECT_EQ(fans, (QStringList{"60", "60", "0", "54", "1"}));
    // The row's whole quantity of 60 is taken over, not the 54 shown as free. The unit also
    // changes from PALLET to the row's EA; 60 with the old unit would mean sixty pallets.
    EXPECT_EQ(s->txtQty->Text(), "60");
    EXPECT_EQ(s->cboUOM->Text(), "EA");
    EXPECT_EQ(s->cboCustomer->Text(), "SHOP01");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // Counted in pallets the same quantity is far beyond the stock: the check says so.
    if (QApplication::activeWindow() != main.get()) {
        // The modal window may have left the main window inactive, and the keys typed next need it
        // active.
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    typeOver(s, "cboUOM", QStringLiteral("PALLET"));
    typeOver(s, "txtQty", QStringLiteral("60"));
    // Leaving the box runs the check. It must weigh the unit as well: 60 passes in EA, but the
    // same number in PALLET is more than the stock.
    press(s, Qt::Key_Tab);
    EXPECT_EQ(ui().prompts(), QStringList{"ERROR! Transfer Qty CANNOT be greater than Available Qty"});
    typeOver(s, "cboUOM", QStringLiteral("EA"));
    // Drops the warning just checked, so that Save has to be silent by itself.
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    ASSERT_EQ(s->Grid->Rows(), 2);
    // Column 3 holds the unit, column 6 the present owner and column 9 the new one.
    EXPECT_EQ(s->Grid->TextMatrix(1, 3), "EA");
    EXPECT_EQ(s->Grid->TextMatrix(1, 6), "SHOP01");
    EXPECT_EQ(s->Grid->TextMatrix(1, 9), "SHOP02");

    clickTab(s, "tabPage", "HEADER");
    ui().clear();
    clickButton(s, "cmdProcess");
    EXPECT_EQ(s->lblStatus->Caption(), "CLOSED") << ui().prompts().join(u'|').toStdString();
    // All 60 stand under the new outlet, including the six its order in entry asks for.
    EXPECT_EQ(installation_->scalar("SELECT SUM(qty) FROM stock WHERE client = 'ACME' AND item = 'FAN-16'"
                                    " AND owner = 'SHOP02'")
                  .toDouble(),
              60);

    // DEMO's cooking oil: on hand 372 (the 12 picked for SO00000108 among them), 240 of it
    // available and all of that held for picks.
    press(s, Qt::Key_F6);
    typeOver(s, "cboClient", QStringLiteral("DEMO"));
    press(s, Qt::Key_Tab);
    clickTab(s, "tabPage", "DETAIL");
    answerLookUp(QStringLiteral("ITEM002"));
    dropDown(s, "cboItem");
    QStringList oil;
    chooseFirstRow(&oil);
    clickButton(s, "cmdStockQuery");
    // The order is on hand, available, reserved, free and number of rows. Available less reserved
    // is 240 - 240 = 0 and free lies five below that, so the free figure can go negative and is
    // not cut off at zero.
    EXPECT_EQ(oil, (QStringList{"372", "240", "240", "-5", "0"}));
}

// The relabel pop-up as the order query screen opens it for the demo's waiting line of
// material document 4900000001: two pallet lines ticked by mouse cover the 50 T-shirts.
TEST_P(StockEndToEnd, MaterialDocumentLineCoveredByTwoTickedPallets)
{
    // The columns are used by position below, from l[0] for line_id to l[6] for from_grade, so
    // their order here matters.
    const platform::ResultTable line = installation_->query(
        "SELECT line_id, mat_doc, line_no, item_no, reqd_qty, sap_move_code, from_grade FROM sap_matdoc_line"
        " WHERE mat_doc = '4900000001'",
        {});
    // Asserted because first() needs a row, and a single one so that the line is certain.
    ASSERT_EQ(line.rows.size(), 1);
    const QVariantList& l = line.rows.first();
    // A watching pointer, since the pop-up may be deleted when it closes; the check at the end
    // accepts both a deleted and an unloaded one.
    QPointer<stock::frmSAPRelabel> popup = new stock::frmSAPRelabel;
    popup->txtClient->setText(QStringLiteral("DEMO"));
    // Two values have no box of their own and travel in Tags: the line's id with the client, and
    // the present grade with the move code.
    controls::setTag(popup->txtClient, l[0].toString());
    popup->txtMatDoc->setText(l[1].toString());
    popup->txtLineNo->setText(l[2].toString());
    popup->txtItemNo->setText(l[3].toString());
    // Passed through a double so the box gets 50 as a plain number, however the database engine
    // delivers it.
    popup->txtReqdQty->setText(QString::number(l[4].toDouble()));
    popup->txtSAPMoveCode->setText(l[5].toString());
    controls::setTag(popup->txtSAPMoveCode, l[6].toString());
    ui().clear();
    // Shown modally as its opener shows it: the ticks and Process by mouse.
    ui().queueModal([this, &popup](QWidget*) {
        settle();
        EXPECT_EQ(popup->Grid->Rows(), 6) << "the five grade A lines of T-shirts";
        EXPECT_EQ(popup->Grid->TextMatrix(1, 2), "P00000012");
        // Column 0 (the stock line) is hidden: the clicks go to the pallet column.
        for (int row : {1, 2})
            QTest::mouseClick(popup->Grid->viewport(), Qt::LeftButton, {}, testsupport::cellCentre(popup->Grid, row, 2));
        settle();
        EXPECT_EQ(popup->Grid->TextMatrix(1, 1), "Y");
        EXPECT_EQ(popup->Grid->TextMatrix(2, 1), "Y");
        // The pop-up is a window of its own, so its picture is taken from it directly; shot()
        // would show the main window.
        const QString folder = QStringLiteral(TORVEKA_STOCK_ARTIFACTS);
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(popup->grab().toImage().save(QDir(folder).filePath(QStringLiteral("sap_relabel.png"))));
        clickButton(popup, "cmdProcess");
        settle();
        return 0;
    });
    // Returns only after the queued handling has run and the pop-up has closed, so the checks
    // below see the finished run.
    popup->ShowModal();
    settle();
    EXPECT_EQ(ui().prompts(), QStringList{"Pallet P00000012: 10 EA relabelled to grade B.\r\r \u2022 Line 1 of material "
                                          "document 4900000001 is done."});
    EXPECT_TRUE(!popup || !popup->Loaded()) << "the pop-up closes after the run";
    // The message names only 10 EA of one pallet, so the database is asked for the rest: the
    // document line is done and grade B holds all 50 pieces.
    EXPECT_EQ(installation_->scalar("SELECT status FROM sap_matdoc_line WHERE mat_doc = '4900000001'").toString(), "DONE");
    EXPECT_EQ(installation_->scalar("SELECT SUM(qty) FROM stock WHERE item = 'TSHIRT-01' AND grade = 'B'").toDouble(), 50);
}

// Supplies the parameter the tests above are run with; without an instantiation googletest has
// nothing to run a TEST_P with.
TORVEKA_ON_BOTH_ENGINES(StockEndToEnd);

} // namespace stockwalk
