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
#include <iostream>

void torveka_register_inbound();

namespace inboundwalk {

using testsupport::settle;

class InboundEndToEnd : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_inbound();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        showMainWindow();
    }

    QWidget* option(const char* key, const char* form)
    {
        QWidget* screen = openOption(QStringLiteral("mnuOperations"), QString::fromLatin1(key), QString::fromLatin1(form));
        EXPECT_NE(screen, nullptr) << key;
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
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Empties a box, then types into it and leaves it with Tab.
    void enter(QWidget* form, const char* name, const QString& typed)
    {
        controls::setText(controls::findControl(form, QString::fromLatin1(name)), QString());
        typeInto(form, name, typed);
        press(form, Qt::Key_Tab);
    }

    QString caption(QWidget* form, const char* name) const
    {
        return controls::caption(controls::findControl(form, QString::fromLatin1(name)));
    }

    double freeStock()
    {
        return server(QStringLiteral("compute_item_stock2  N'DEMO',  N'ITEM001', NULL, NULL, NULL, NULL, NULL, NULL,"
                                     " NULL, NULL, NULL, NULL"),
                      QStringLiteral("qty_avail"))
            .toDouble();
    }

    void shot(const char* name) const
    {
        const QString folder = QStringLiteral(TORVEKA_INBOUND_ARTIFACTS);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(main->grab().toImage().save(file));
        std::cout << "Screenshot: " << file.toStdString() << std::endl;
    }
};

TEST_P(InboundEndToEnd, PurchaseOrderEnteredWithLinesReadBackAndReleased)
{
    QWidget* po = option("mnuEditPO", "frmPOEntry");
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(text(po, "cboClient"), "DEMO");
    EXPECT_EQ(caption(po, "lblStatus"), "DATA ENTRY");

    // A number no order has: Get offers to create it.
    typeInto(po, "cboOrder", QStringLiteral("po-e2e-1"));
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    toolBar("cmdGet");
    EXPECT_EQ(ui().prompts().value(0), "Create Specified Purchase Order Number?");
    EXPECT_EQ(text(po, "cboOrder"), "PO-E2E-1");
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
    EXPECT_EQ(server(QStringLiteral("get_purchase_order  N'DEMO',  N'PO-E2E-1', NULL"), QStringLiteral("Street")),
              "5 Export Road");

    // Two lines, one of the lot-tracked ITEM001.
    clickTab(po, "tabPage", "DETAIL");
    enter(po, "cboItem", QStringLiteral("ITEM001"));
    EXPECT_TRUE(c<QWidget>(po, "txtLotNo")->isEnabled());
    EXPECT_EQ(text(po, "cboGrade"), "A");
    typeInto(po, "txtQty2", QStringLiteral("20"));
    typeInto(po, "txtLotNo", QStringLiteral("lot-e2e"));
    ui().clear();
    toolBar("cmdSave");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    enter(po, "cboItem", QStringLiteral("ITEM003"));
    EXPECT_FALSE(c<QWidget>(po, "txtLotNo")->isEnabled());
    typeInto(po, "txtQty2", QStringLiteral("5"));
    toolBar("cmdSave");
    auto* lines = c<controls::FlexGrid>(po, "grdOrder");
    EXPECT_EQ(lines->Rows(), 3);
    shot("purchase_order_lines.png");

    // Get reads header and lines back.
    toolBar("cmdGet");
    EXPECT_EQ(text(po, "txtSupplier"), "Global Foods Supply");
    EXPECT_EQ(text(po, "txtShipInstruction"), "Keep dry");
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
    ui().queueAnswer(platform::vbYes);
    clickButton(po, "cmdRelease");
    EXPECT_EQ(ui().prompts().value(0), "Release Purchase Order (For Receipt)?");
    EXPECT_EQ(caption(po, "lblStatus"), "WAITING");
    EXPECT_EQ(server(QStringLiteral("get_purchase_order  N'DEMO',  N'PO-E2E-1', NULL"), QStringLiteral("Status")),
              "WAITING");
    shot("purchase_order_header.png");
}

TEST_P(InboundEndToEnd, PartOfAPalletHeldToAnotherLocationThenReleased)
{
    const double freeBefore = freeStock();
    QWidget* hold = option("mnuQaOnhold", "frmQAMaintain");
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(caption(hold, "cmdOnhold"), "ONHOLD Location Pallets");
    enter(hold, "cboItem", QStringLiteral("ITEM001"));
    press(hold, Qt::Key_F7);
    auto* grid = c<controls::FlexGrid>(hold, "Grid");
    const int row = testsupport::rowOf(grid, 4, QStringLiteral("P00000001"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid->TextMatrix(row, 6), "480");

    // The pallet selected, 100 of it sent to another location.
    const QPoint at = testsupport::cellCentre(grid, row, 5);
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
    EXPECT_EQ(grid->TextMatrix(row, 7), "100");
    EXPECT_EQ(grid->TextMatrix(row, 10), "A-02-02-1");
    typeInto(hold, "txtNewBlockedRemarks", QStringLiteral("dented cartons"));
    clickButton(hold, "cmdOnhold");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_FALSE(text(hold, "txtNewQARefNo").isEmpty());

    // The held part stands in grade QA at its new place; the free stock dropped.
    EXPECT_EQ(freeStock(), freeBefore - 100);
    EXPECT_EQ(grid->TextMatrix(testsupport::rowOf(grid, 4, QStringLiteral("P00000001")), 6), "380");
    EXPECT_EQ(server(QStringLiteral("exec qa_get_pallet_detail  N'RELEASE',  N'DEMO',  N'ITEM001', NULL, NULL, NULL"),
                     QStringLiteral("Location")),
              "A-02-02-1");
    shot("qa_hold.png");
    qobject_cast<framework::Screen*>(hold)->Unload();
    settle();

    // Released: grade A, available again.
    QWidget* release = option("mnuQaRelease", "frmQAMaintain");
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(caption(release, "cmdOnhold"), "RELEASE Location Pallets");
    enter(release, "cboItem", QStringLiteral("ITEM001"));
    press(release, Qt::Key_F7);
    auto* held = c<controls::FlexGrid>(release, "Grid");
    ASSERT_EQ(held->Rows(), 2);
    EXPECT_EQ(held->TextMatrix(1, 5), "QA");
    EXPECT_EQ(held->TextMatrix(1, 9), "A");
    const QPoint heldAt = testsupport::cellCentre(held, 1, 5);
    QTest::mouseClick(held->viewport(), Qt::LeftButton, {}, heldAt);
    QTest::mouseDClick(held->viewport(), Qt::LeftButton, {}, heldAt);
    settle();
    ui().clear();
    clickButton(release, "cmdOnhold");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(held->Rows(), 1);
    EXPECT_EQ(freeStock(), freeBefore);
    shot("qa_release.png");
}

TORVEKA_ON_BOTH_ENGINES(InboundEndToEnd);

} // namespace inboundwalk
