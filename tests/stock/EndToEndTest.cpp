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
#include "reports/ReportClass.h"
#include "stock/frmStockMaintain.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/Widgets.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>

void torveka_register_stock();

namespace stockwalk {

using testsupport::settle;

// The stock rows of a stored pallet: "item qty" each, in line order.
QStringList stockOn(const QString& pallet)
{
    QStringList rows;
    auto rs = ExecuteSQL("exec location_pallet_items  N'WH01', NULL,  N'" + pallet + "',  N'DEMO'");
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << rs->Text(QStringLiteral("item_no")) + u' ' + rs->Text(QStringLiteral("qty_on_hand"));
    return rows;
}

class StockEndToEnd : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_stock();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }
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
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(main->grab().toImage().save(file));
        std::cout << "Screenshot: " << file.toStdString() << std::endl;
    }

    QTemporaryDir work;
};

TEST_P(StockEndToEnd, AdjustRelocateTransferGetAndPrint)
{
    // ---- an adjustment: three drills, one taken off as damaged
    stock::frmStockMaintain* s = option("mnuAdjustments");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_EQ(QApplication::focusWidget(), s->cboPallet);
    typeInto(s, "cboPallet", QStringLiteral("p00000211"));
    press(s, Qt::Key_Tab);
    EXPECT_EQ(s->cboLocation->Text(), "A-02-02-1");
    press(s, Qt::Key_F7);
    ASSERT_EQ(s->grdItem->Rows(), 2);
    EXPECT_EQ(s->grdItem->TextMatrix(1, 1), "ITEM007");
    EXPECT_EQ(s->grdDest->Rows(), 4) << "every serial number chosen";
    doubleClickRow(s->grdDest, 3);
    EXPECT_EQ(s->txtLooseQty->Text(), "2");
    answerLookUp(QStringLiteral("DAMAGED"));
    dropDown(s, "cboReason");
    EXPECT_EQ(s->cboReason->Text(), "DAMAGED");
    typeInto(s, "txtRemark", QStringLiteral("dropped by forklift"));
    ui().clear();
    press(s, Qt::Key_F8);
    ASSERT_EQ(ui().prompts().size(), 1) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("Stock of ITEM007 on pallet P00000211 adjusted to 2 EA.")));
    EXPECT_FALSE(s->cboDocRef->Text().isEmpty());
    EXPECT_EQ(stockOn(QStringLiteral("P000002110")), QStringList{"ITEM007 2"});
    const QString drills = s->grdItem->TextMatrix(1, 0);
    EXPECT_EQ(testsupport::columnOf("item_serial_pallet_get  N'DEMO',  N'ITEM007',  N'" + drills + "',  N'P00000211'",
                                    QStringLiteral("Serial_No")),
              (QStringList{"DRL-0001", "DRL-0002"}));
    shot("stock_adjustment.png");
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
    EXPECT_EQ(s->cboDestPallet->Text(), "P00000001");
    typeInto(s, "cboDestLocation", QStringLiteral("a-01-01-2"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().value(0).startsWith(QStringLiteral("Pallet P00000001 relocated to WH01 A-01-01-2.")))
        << ui().prompts().join(u'|').toStdString();
    // Save shows the pallet at its new place.
    EXPECT_EQ(s->cboLocation->Text(), "A-01-01-2");
    EXPECT_EQ(s->grdItem->Rows(), 2);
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
    ASSERT_EQ(s->grdDest->Rows(), 3);
    doubleClickRow(s->grdDest, 2);
    EXPECT_EQ(s->txtLooseQty->Text(), "1");
    clickButton(s, "cmdPallet");
    const QString newPallet = s->cboDestPallet->Text();
    EXPECT_FALSE(newPallet.isEmpty());
    typeInto(s, "cboDestPallet", QString());
    press(s, Qt::Key_Tab);
    EXPECT_TRUE(s->cboDestLocation->isEnabled()) << "a new pallet stands nowhere yet";
    typeInto(s, "cboDestLocation", QStringLiteral("A-02-04-1"));
    ui().clear();
    press(s, Qt::Key_F8);
    const QStringList said = ui().prompts();
    ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
    EXPECT_EQ(said[0], QStringLiteral("Serial Numbers updated\r\r \u2022 DRL-0001"));
    EXPECT_TRUE(said[1].startsWith(QStringLiteral("1 EA of ITEM007 transferred to pallet ") + newPallet));
    const QString transferRef = s->cboDocRef->Text();
    EXPECT_NE(transferRef, "");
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
    shot("item_transfer.png");

    // ---- the transfer's report, printed: no printer here, so a PDF
    ui().clear();
    press(s, Qt::Key_F10);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    const QString printed = lastPrintout(work.path());
    ASSERT_FALSE(printed.isEmpty()) << "no print-out in " << work.path().toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Stock Maintenance Report"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Reference: ") + transferRef)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("TRANSFER"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(newPallet)) << printed.toStdString();
}

TORVEKA_ON_BOTH_ENGINES(StockEndToEnd);

} // namespace stockwalk
