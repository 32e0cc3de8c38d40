// The carton item packing screen against the recording database: the exact call texts of
// its header write, assignment, close and reopen, package data, carton updates and the
// two list procedures; how the grids follow the update answers; the Add and Remove
// limits; the totals; and the behaviour where the screen keeps what the user sees.

#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "packing/frmPackCtnItem.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::Response;
using namespace controls;

// Column order shared by the items grid and the carton grid. The tests address cells by these
// positions: 0 is the item, 2 the quantity, 7 the batch, 8 the lot and 10 the expiry date. Moving
// a name here shifts what those checks read.
const QStringList kLineColumns{"item_no", "UOM", "Qty", "Grade", "Item_Size", "Item_Color", "Item_Class",
                               "batch_no", "lot_no", "udf_text1", "expiry_date", "prod_date", "udf_text2", "row_id"};

// An update answer with the sixteen columns.
Response updateAnswer(int lineNo, double lineQty, int status = 0, const QString& message = QString())
{
    // Whatever the call sent, the answer names ITEM001 in grade A, so a grid row that turns into
    // ITEM001 was written from the answer. The balance of 6.6 is fractional on purpose: the screen
    // shows it as 7, which tells rounding from cutting off.
    return Response::row({"line_qty", "Line_No", "item_no", "UOM", "Grade", "Item_Size", "Item_Color", "Item_Class",
                          "carton_ttl", "bal_to_pack", "grid_reload", "pallet_ttl", "plt_ctn_cnt", "sqlstatus",
                          "sqlmsg", "sqlmsg2"},
                         {lineQty, lineNo, "ITEM001", "EA", "A", "", "", "", 30.4, 6.6, "N", 30, 1, status, message,
                          ""});
}

// A close or reopen answer: the status row with the packing's status.
Response statusAnswer(int status, const char* message, const char* packingStatus)
{
    // The fourth column carries the packing's new status, which the screen puts in lblStatus when
    // the call succeeds. The refusal case passes it blank, so a caption overwritten by mistake
    // would show as empty.
    return Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {status, message, "", packingStatus});
}

// Opens the screen for client DEMO, customer CUST01 and reference SP1, then forgets the calls made
// so far. Tests register canned answers with db.on, drive the handlers directly and compare the
// recorded call texts, so argument order, NULLs and spacing are all part of what is checked.
class PackScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        // Every grid gets fourteen columns, as the line grids' layouts have.
        QList<QVariantList> layout;
        // The line grids are read up to row_id, the fourteenth column at position 13, so a shorter
        // layout would leave the last fields without a column.
        for (int i = 0; i < 14; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 6, "L", 0});
        // Registered before the screen is opened, so that the grids find their layout when they
        // ask for it.
        db.on(QStringLiteral("system_gridtitle_get"), Response::rows({"col_title", "col_width", "col_align", "form_width"}, layout));
        screen = open<frmPackCtnItem>();
        screen->cboClient->setText(QStringLiteral("DEMO"));
        screen->cboCustomer->setText(QStringLiteral("CUST01"));
        screen->cboShipmentNo->setText(QStringLiteral("SP1"));
        // Several tests compare the whole list of calls to a procedure, so calls made while
        // opening the screen and filling the boxes must not be counted.
        db.clearCalls();
    }

    // Call texts sent to one procedure since the last clearCalls, in sending order. Comparing the
    // whole list catches an extra or missing call as well as a wrong argument.
    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }

    // The items grid with two lines to pack (ITEM001 24, ITEM004 12) and the carton grid
    // with one line, the Details tab shown and carton C1 current.
    void packingUnderWay()
    {
        // This text ends after the reference, which is the read of the whole list. The read of a
        // single item goes on with a comma and more arguments, and tests that need a separate
        // answer for it register the same text with a trailing comma.
        db.on(QStringLiteral("so_picked_shipment_no_get  N'DEMO',  N'CUST01',  N'SP1'"),
              Response::rows(kLineColumns, {{"ITEM001", "EA", 24, "A", "", "", "", "B1", "L1", "", "", "", "", 1},
                                            {"ITEM004", "EA", 12, "A", "", "", "", "", "", "", "", "", "", 2}}));
        db.on(QStringLiteral("shipment_packing_detail_carton_get  N'DEMO',  N'SP1',  N'C1'"),
              Response::rows(kLineColumns, {{"ITEM002", "EA", 3, "A", "", "", "", "", "", "", "", "", "", 1}}));
        screen->tabPage->Tabs().Item(QStringLiteral("DETAIL"))->setSelected(true);
        screen->cboCarton->AddItem(QStringLiteral("C1"));
        // The carton has to be current before the loads below, because the carton read carries its
        // number; with no carton the answer registered for C1 would not be asked for.
        screen->cboCarton->setListIndex(0);
        screen->Load_Items_To_Pack();
        screen->Load_Carton_Items();
        db.clearCalls();
    }

    // Chooses a line as a click would. chooseLine takes the row's quantity into txtQty and keeps
    // it in that box's tag as the limit for Add and Remove: row 2 of the items grid gives 12 for
    // both. The line's item, grade, batch and lot go into the next update.
    void choose(FlexGrid* grid, int row)
    {
        grid->setRow(row);
        screen->chooseLine(grid);
    }

    frmPackCtnItem* screen = nullptr;
};

// Follows one packing through its life: header saved, order assigned and released again, packing
// closed and reopened. The steps share one screen, so each starts from the state the previous one
// left.
TEST_F(PackScreenTest, HeaderWriteAssignmentCloseAndReopenCallTexts)
{
    db.on(QStringLiteral("shipment_packing_master_update"),
          Response::row({"shipment_no", "sqlstatus", "sqlmsg", "sqlmsg2"}, {"SP1", 0, "Saved.", ""}));
    screen->cboCarrier->setText(QStringLiteral("DHL"));
    screen->txtDate[1]->setText(QStringLiteral("2026-03-09"));
    // The apostrophe checks the quoting: it must arrive doubled, as O''Hara, or it would end the
    // text literal early.
    screen->txtVessel->setText(QStringLiteral("MV O'Hara"));
    screen->cboContainer->setText(QStringLiteral("CONT-1"));
    screen->Save_Packing_Header();
    // Boxes left empty go out as NULL rather than as empty text, and dates as {d'...'} literals.
    // txtDate[1] lands in the eleventh argument, while the fifth holds a date this test never
    // sets.
    EXPECT_EQ(sent("shipment_packing_master_update"),
              QStringList{"shipment_packing_master_update  N'ADMIN',  N'DEMO',  N'SP1',  N'CUST01',  {d'2026-03-02'},"
                          "  N'DHL', NULL, NULL, NULL, NULL,  {d'2026-03-09'}, NULL, NULL, NULL, NULL, NULL,"
                          "  N'MV O''Hara', NULL,  N'CONT-1', NULL"});

    screen->grdSO->setRows(2);
    screen->grdSO->setTextMatrix(1, 1, QStringLiteral("SO1"));
    screen->grdSO->setTextMatrix(1, 2, QStringLiteral("PO-1"));
    db.on(QStringLiteral("so_picked_shipment_no_update"), Response::status(0));
    // Each click turns the order's flag over. The flag cell starts empty, so the first click
    // assigns the order with Y and the second releases it with N; the other arguments stay the
    // same.
    screen->grdSO->setRow(1);
    screen->grdSO_Click();
    screen->grdSO->setRow(1);
    screen->grdSO_Click();
    EXPECT_EQ(sent("so_picked_shipment_no_update"),
              (QStringList{"so_picked_shipment_no_update  N'ADMIN',  N'DEMO',  N'CUST01',  N'SO1',  N'PO-1',  N'SP1',  N'Y'",
                           "so_picked_shipment_no_update  N'ADMIN',  N'DEMO',  N'CUST01',  N'SO1',  N'PO-1',  N'SP1',  N'N'"}));

    db.on(QStringLiteral("shipment_packing_close"), statusAnswer(0, "Closed.", "CLOSED"));
    db.on(QStringLiteral("shipment_packing_reopen"), statusAnswer(0, "Reopened.", "DATA ENTRY"));
    // The status button asks for confirmation, so the answer is queued before each click. The same
    // handler serves both directions: once the first answer has set the status to CLOSED, the
    // second click reopens.
    ui().queueAnswer(platform::vbYes);
    screen->cmdStatusUpdate_Click();
    ui().queueAnswer(platform::vbYes);
    screen->cmdStatusUpdate_Click();
    EXPECT_EQ(sent("shipment_packing_close"), QStringList{"shipment_packing_close  N'DEMO',  N'SP1',  N'ADMIN'"});
    EXPECT_EQ(sent("shipment_packing_reopen"), QStringList{"shipment_packing_reopen  N'DEMO',  N'SP1',  N'ADMIN'"});
    EXPECT_EQ(screen->lblStatus->Caption(), "DATA ENTRY");
}

TEST_F(PackScreenTest, PackageDataAndListCallTexts)
{
    db.on(QStringLiteral("shipment_packing_data_update"), Response::status(0));
    screen->cboPallet->setText(QStringLiteral("P1"));
    screen->txtPltHeight->setText(QStringLiteral("120"));
    screen->cboCarton->setText(QStringLiteral("C1"));
    screen->txtBoxWeight->setText(QStringLiteral("4.5"));
    screen->txtPackID->setText(QStringLiteral("2"));
    screen->cboShipPacking->setText(QStringLiteral("CTN"));
    EXPECT_TRUE(screen->Save_Packing_Data(false));
    // Measures typed by the user travel as quoted text, such as N'120', unlike the bare quantity
    // of a carton update. The pallet and its four measures come first, then the carton with its
    // own.
    EXPECT_EQ(sent("shipment_packing_data_update"),
              QStringList{"shipment_packing_data_update  N'ADMIN',  N'DEMO',  N'SP1',  N'P1',  N'120', NULL, NULL, NULL,"
                          "  N'C1', NULL, NULL, NULL,  N'4.5',  N'2',  N'CTN'"});
    // The save renews the carton: its package data, then its lines.
    EXPECT_EQ(sent("shipment_packing_package_get"),
              QStringList{"shipment_packing_package_get  N'DEMO',  N'SP1',  N'BOX',  N'C1'"});
    EXPECT_EQ(sent("shipment_packing_detail_carton_get"),
              QStringList{"shipment_packing_detail_carton_get  N'DEMO',  N'SP1',  N'C1'"});

    // The recorded calls are not cleared after the save, so a single entry for each list below
    // also proves that saving package data does not read the lists again.
    screen->Load_Picked_Orders();
    screen->Load_Items_To_Pack();
    EXPECT_EQ(sent("sales_order_picked_get"), QStringList{"sales_order_picked_get  N'DEMO',  N'CUST01',  N'SP1'"});
    EXPECT_EQ(sent("so_picked_shipment_no_get"), QStringList{"so_picked_shipment_no_get  N'DEMO',  N'CUST01',  N'SP1'"});
}

TEST_F(PackScreenTest, CartonUpdateCallTexts)
{
    packingUnderWay();
    db.on(QStringLiteral("shipment_packing_detail_carton_update"), updateAnswer(2, 24));
    db.on(QStringLiteral("so_picked_shipment_no_get  N'DEMO',  N'CUST01',  N'SP1',"),
          Response::row({"Qty", "row_id"}, {0, 1}));
    // Nothing is typed before the Add: the 24 in the first call comes from choosing the row.
    choose(screen->grdOrderItem, 1);
    screen->cmdAdd_Click();
    choose(screen->grdCarton, 1);
    screen->txtQty->setText(QStringLiteral("2"));
    screen->chkSkipTotal->setValue(1);
    screen->cmdRemove_Click();
    const QStringList updates = sent("shipment_packing_detail_carton_update");
    ASSERT_EQ(updates.size(), 2);
    EXPECT_EQ(updates[0], "shipment_packing_detail_carton_update  N'ADMIN',  N'DEMO',  N'SP1',  N'C1',  N'ITEM001', 24,"
                          "  N'A', NULL, NULL, NULL,  N'B1',  N'L1', NULL, NULL, NULL, NULL, NULL,  N'+',  N'N'");
    // A removal is an update with a negative quantity: 2 typed becomes -2 while the direction
    // stays '+'. The closing Y comes from the ticked Skip Total box, and the line's blank fields
    // go out as NULL.
    EXPECT_EQ(updates[1], "shipment_packing_detail_carton_update  N'ADMIN',  N'DEMO',  N'SP1',  N'C1',  N'ITEM002', -2,"
                          "  N'A', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'+',  N'Y'");
    // After the Add the screen asks for the balance of the packed item alone. value(0) gives an
    // empty string when nothing was sent, so a missing call fails the comparison instead of
    // reading past the list.
    EXPECT_EQ(sent("so_picked_shipment_no_get").value(0),
              "so_picked_shipment_no_get  N'DEMO',  N'CUST01',  N'SP1',  N'ITEM001', NULL, NULL, NULL, NULL");
    EXPECT_EQ(screen->chkSkipTotal->Caption(), "Total Off");
    screen->chkSkipTotal->setValue(0);
    EXPECT_EQ(screen->chkSkipTotal->Caption(), "Skip Total");
}

// The update's answer names a line by item and grade: a new line shows the batch, lot
// and dates it was packed with; a renewed line keeps what it shows.
TEST_F(PackScreenTest, ANewCartonLineShowsItsLotAndDates)
{
    packingUnderWay();
    // 17 is what remains of the 24 on the items row after 7 are packed.
    db.on(QStringLiteral("so_picked_shipment_no_get  N'DEMO',  N'CUST01',  N'SP1',"),
          Response::row({"Qty", "row_id"}, {17, 1}));
    db.on(QStringLiteral("shipment_packing_detail_carton_update"), updateAnswer(2, 7));
    choose(screen->grdOrderItem, 1);
    QString grade, itemClass;
    // The answer has no batch, lot or date columns, so what the new row shows in columns 7, 8 and
    // 10 can come only from the arguments given here.
    ASSERT_TRUE(screen->Update_Carton_Item(7, grade, itemClass, QStringLiteral("B1"), QStringLiteral("L1"), {},
                                           QStringLiteral("2028-03-01"), {}, {}));
    ASSERT_EQ(screen->grdCarton->Rows(), 3);
    EXPECT_EQ(screen->grdCarton->TextMatrix(2, 7), "B1");
    EXPECT_EQ(screen->grdCarton->TextMatrix(2, 8), "L1");
    EXPECT_EQ(screen->grdCarton->TextMatrix(2, 10), "2028-03-01");
    // Packing 2 more onto the line of 7 answers 9. The grid takes that line total as it stands,
    // and the empty lot passed this time must not wipe L1.
    db.on(QStringLiteral("shipment_packing_detail_carton_update"), updateAnswer(2, 9));
    ASSERT_TRUE(screen->Update_Carton_Item(2, grade, itemClass, {}, {}, {}, {}, {}, {}));
    EXPECT_EQ(screen->grdCarton->TextMatrix(2, 2), "9");
    EXPECT_EQ(screen->grdCarton->TextMatrix(2, 8), "L1");
}

TEST_F(PackScreenTest, GridsFollowTheUpdateAnswers)
{
    packingUnderWay();
    db.on(QStringLiteral("so_picked_shipment_no_get  N'DEMO',  N'CUST01',  N'SP1',"),
          Response::row({"Qty", "row_id"}, {-2, 1}));
    struct Case {
        const char* what;
        int lineNo;
        int rowsAfter;
        int cartonLoads; // three-argument reads of the carton
    };
    const Case cases[] = {
        {"a new line is appended", 2, 3, 0},
        {"a line is renewed where it stands", 1, 2, 0},
        {"a line beyond the next row reloads the grid", 5, 2, 1},
    };
    for (const Case& c : cases) {
        // Puts the carton back to its single ITEM002 line, since the case before may have appended
        // or overwritten a row.
        screen->Load_Carton_Items();
        db.clearCalls();
        db.on(QStringLiteral("shipment_packing_detail_carton_update"), updateAnswer(c.lineNo, 7));
        choose(screen->grdOrderItem, 1);
        screen->txtQty->setText(QStringLiteral("7"));
        QString grade, itemClass;
        screen->Update_Carton_Item(7, grade, itemClass, {}, {}, {}, {}, {}, {});
        EXPECT_EQ(screen->grdCarton->Rows(), c.rowsAfter) << c.what;
        EXPECT_EQ(sent("shipment_packing_detail_carton_get").size(), c.cartonLoads) << c.what;
        if (c.lineNo < screen->grdCarton->Rows()) {
            EXPECT_EQ(screen->grdCarton->TextMatrix(c.lineNo, 0), "ITEM001") << c.what;
            EXPECT_EQ(screen->grdCarton->TextMatrix(c.lineNo, 2), "7") << c.what;
        }
        EXPECT_EQ(screen->txtPackedTtl->Text(), "30") << c.what;
        EXPECT_EQ(screen->txtToPackTtl->Text(), "7") << c.what;
        // The box is emptied; the row stays chosen, its limit what it holds now.
        EXPECT_TRUE(screen->txtQty->Text().isEmpty()) << c.what;
        EXPECT_EQ(tag(screen->txtQty), "-2") << c.what;
        // More packed than picked: the row turns light red.
        EXPECT_EQ(screen->grdOrderItem->TextMatrix(1, 2), "-2");
        // CellBackColor reads the current cell, so row and column have to be set first.
        screen->grdOrderItem->setRow(1);
        screen->grdOrderItem->setCol(2);
        EXPECT_EQ(screen->grdOrderItem->CellBackColor(), QBColor(12));
    }

    // Line 0: the line is renewed from the eight-argument read, which finds none: reload.
    screen->Load_Carton_Items();
    db.clearCalls();
    db.on(QStringLiteral("shipment_packing_detail_carton_update"), updateAnswer(0, 0));
    // The trailing comma keeps this empty answer to the read of one line; the read of the whole
    // carton still finds ITEM002.
    db.on(QStringLiteral("shipment_packing_detail_carton_get  N'DEMO',  N'SP1',  N'C1',"), Response::empty());
    choose(screen->grdCarton, 1);
    screen->cmdRemove_Click();
    EXPECT_EQ(sent("shipment_packing_detail_carton_get").size(), 2) << "the line read, then the carton";

    // An items row beyond the grid reloads the items grid rather than writing a wrong row.
    db.on(QStringLiteral("so_picked_shipment_no_get  N'DEMO',  N'CUST01',  N'SP1',"),
          Response::row({"Qty", "row_id"}, {5, 9}));
    db.clearCalls();
    screen->Refresh_Item_To_Pack_Row();
    EXPECT_EQ(sent("so_picked_shipment_no_get").size(), 2);
    EXPECT_EQ(screen->grdOrderItem->Rows(), 3);
}

TEST_F(PackScreenTest, RefusedUpdatesLeaveGridsAndBoxes)
{
    packingUnderWay();
    db.on(QStringLiteral("shipment_packing_detail_carton_update"),
          updateAnswer(1, 0, -1, QStringLiteral("Quantity to pack cannot be greater than the balance to pack.")));
    choose(screen->grdOrderItem, 2);
    screen->cmdAdd_Click();
    EXPECT_EQ(ui().prompts().value(0), "Quantity to pack cannot be greater than the balance to pack.");
    EXPECT_EQ(screen->grdCarton->TextMatrix(1, 0), "ITEM002");
    EXPECT_EQ(screen->txtQty->Text(), "12");

    // No carton: the message and nothing sent.
    ui().clear();
    db.clearCalls();
    // Both the list choice and the text are cleared, so that no carton number remains from either.
    screen->cboCarton->setListIndex(-1);
    screen->cboCarton->setText(QString());
    screen->grdOrderItem_DblClick();
    EXPECT_EQ(ui().prompts().value(0), "Please specify Carton Number");
    // The carton is checked before anything is sent, so not even a read may appear here.
    EXPECT_TRUE(db.texts().isEmpty());
}

// A closed packing refuses the Add: the user reads why once, and no package save follows.
TEST_F(PackScreenTest, ARefusedAddSaysWhyOnce)
{
    packingUnderWay();
    const char* closed = "Shipment Packing SP1 is CLOSED: reopen it to change it.";
    db.on(QStringLiteral("shipment_packing_detail_carton_update"), updateAnswer(1, 0, -1, QString::fromLatin1(closed)));
    // The package save would be refused with the same text. If it ran after the refused Add, the
    // message would appear twice and the exact comparison of prompts would fail.
    db.on(QStringLiteral("shipment_packing_data_update"), Response::status(-1, closed));
    choose(screen->grdOrderItem, 2);
    ui().clear();
    screen->cmdAdd_Click();
    EXPECT_EQ(ui().prompts(), QStringList{QString::fromLatin1(closed)});
    EXPECT_TRUE(sent("shipment_packing_data_update").isEmpty());
}

// A new pallet is shown without the pallet suffix, as long as the suffix is, whatever the
// number ends with.
TEST_F(PackScreenTest, ANewPalletIsShownWithoutItsSuffix)
{
    g_sPalletSuffix = QStringLiteral("00");
    g_nPalletSuffixLen = 2;
    // The number itself ends in a zero to tell cutting by length from stripping zeros. P0000005000
    // less two characters is P00000050, whereas dropping every trailing zero would leave P0000005.
    db.on(QStringLiteral("get_next_pallet_no"),
          Response::row({"sqlstatus", "sqlmsg", "Pallet"}, {0, "", "P00000050" + g_sPalletSuffix}));
    screen->cmdNewPallet_Click();
    EXPECT_EQ(screen->cboPallet->Text(), "P00000050");
}

// The limit is the chosen row's quantity, itself included: 12 of ITEM004 may be added but not 13,
// and 3 of ITEM002 removed but not 4. Beyond it the screen shows a message and sends nothing.
TEST_F(PackScreenTest, AddAndRemoveStayWithinTheChosenRow)
{
    packingUnderWay();
    db.on(QStringLiteral("shipment_packing_detail_carton_update"), updateAnswer(1, 1));
    db.on(QStringLiteral("shipment_packing_data_update"), Response::status(0));
    struct Case {
        bool add;
        const char* typed;
        bool sent;
    };
    const Case cases[] = {
        {true, "12", true},  {true, "13", false}, {true, "", true}, // an empty box sends 0
        {false, "3", true},  {false, "4", false},
    };
    for (const Case& c : cases) {
        ui().clear();
        db.clearCalls();
        // The row is chosen anew for each case because an accepted update can change the grids and
        // the limit in the tag; the typed quantity follows, as choosing a row fills the box.
        choose(c.add ? screen->grdOrderItem : screen->grdCarton, c.add ? 2 : 1);
        screen->txtQty->setText(QString::fromLatin1(c.typed));
        c.add ? screen->cmdAdd_Click() : screen->cmdRemove_Click();
        EXPECT_EQ(sent("shipment_packing_detail_carton_update").size(), c.sent ? 1 : 0) << c.typed;
        if (!c.sent)
            EXPECT_EQ(ui().prompts().value(0), c.add ? "Quantity to pack cannot be greater than available."
                                                     : "Quanity to pack cannot be greater than available.");
    }
    // The list read anew after the update (the chosen row now holds another item): no row
    // is chosen, and a quantity typed next has no row to stand on.
    choose(screen->grdOrderItem, 2);
    screen->txtQty->setText(QStringLiteral("1"));
    screen->cmdAdd_Click();
    // An empty tag means that no row is chosen. Add then refuses even a quantity of 1, so a
    // leftover limit cannot be used for another item.
    ASSERT_TRUE(tag(screen->txtQty).isEmpty());
    ui().clear();
    screen->txtQty->setText(QStringLiteral("1"));
    screen->cmdAdd_Click();
    EXPECT_EQ(ui().prompts().value(0), "Quantity to pack cannot be greater than available.");
}

TEST_F(PackScreenTest, EnterInTheQuantityBox)
{
    packingUnderWay();
    db.on(QStringLiteral("shipment_packing_detail_carton_update"), updateAnswer(1, 1));
    db.on(QStringLiteral("shipment_packing_data_update"), Response::status(0));
    // A chosen row: Enter is Add, the row's limit holds.
    choose(screen->grdOrderItem, 2);
    screen->txtQty->setText(QStringLiteral("20"));
    int key = 13;
    screen->txtQty_KeyPress(key);
    EXPECT_EQ(ui().prompts().value(0), "Quantity to pack cannot be greater than available.");
    EXPECT_TRUE(sent("shipment_packing_detail_carton_update").isEmpty());
    // A typed item without a row: the quantity with grade 01 and nothing else.
    screen->txtQty->setText(QStringLiteral("20"));
    // Emptying the tag undoes the choice of row. Enter then packs the typed item without the row's
    // limit, so the same 20 that was refused against 12 is sent.
    setTag(screen->txtQty, QString());
    screen->txtItem->setText(QStringLiteral("ITEM009"));
    screen->txtClass->setText(QStringLiteral("K"));
    // The handler is given the key in a variable, so it is set to Enter again before the second
    // call.
    key = 13;
    screen->txtQty_KeyPress(key);
    EXPECT_EQ(sent("shipment_packing_detail_carton_update"),
              QStringList{"shipment_packing_detail_carton_update  N'ADMIN',  N'DEMO',  N'SP1',  N'C1',  N'ITEM009', 20,"
                          "  N'01', NULL, NULL,  N'K', NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'+',  N'N'"});
}

TEST_F(PackScreenTest, TotalsAreSummedExactly)
{
    screen->grdCarton->setRows(3);
    screen->grdCarton->setTextMatrix(1, 2, QStringLiteral("1.5"));
    screen->grdCarton->setTextMatrix(2, 2, QStringLiteral("1.5"));
    screen->grdOrderItem->setRows(3);
    screen->grdOrderItem->setTextMatrix(1, 2, QStringLiteral("2.25"));
    // Text that is not a number counts as nothing in the sum, so the balance is 2.25. The sums
    // keep their decimals, and 1.5 twice shows as plain 3.
    screen->grdOrderItem->setTextMatrix(2, 2, QStringLiteral("n/a"));
    screen->cmdSumPackQty_Click();
    EXPECT_EQ(screen->txtPackedTtl->Text(), "3");
    EXPECT_EQ(screen->txtToPackTtl->Text(), "2.25");
}

TEST_F(PackScreenTest, ScreenKeepsWhatTheUserSeesOnRefusals)
{
    // A header write refused with no reference keeps the reference typed.
    db.on(QStringLiteral("shipment_packing_master_update"),
          Response::row({"shipment_no", "sqlstatus", "sqlmsg", "sqlmsg2"}, {"", -1, "Refused.", ""}));
    screen->Save_Packing_Header();
    EXPECT_EQ(screen->cboShipmentNo->Text(), "SP1");
    // Stops the test here when no message came, since last() on an empty list is not allowed.
    ASSERT_FALSE(ui().messages().isEmpty());
    EXPECT_EQ(ui().messages().last().style & platform::vbCritical, platform::vbCritical);

    // A refused close shows as an error and leaves the status.
    ui().clear();
    db.on(QStringLiteral("shipment_packing_close"), statusAnswer(-1, "Not yours.", ""));
    // The user confirms the close, so the refusal under test is the server's and not a declined
    // question.
    ui().queueAnswer(platform::vbYes);
    screen->cmdStatusUpdate_Click();
    EXPECT_EQ(screen->lblStatus->Caption(), "DATA ENTRY");
    EXPECT_EQ(ui().messages().last().style & platform::vbCritical, platform::vbCritical);
    EXPECT_EQ(screen->cmdStatusUpdate->Caption(), "Close Shipment Packing");

    // A refused assignment shows the server's flags again.
    db.on(QStringLiteral("sales_order_picked_get"),
          Response::rows({"pack_flag", "Order_No", "Reference", "shipment_no"}, {{"N", "SO1", "", ""}}));
    // Loads the order unassigned. The click would turn its flag to Y; after the refusal the list
    // is read again, so N comes back from the server.
    screen->Load_Picked_Orders();
    db.on(QStringLiteral("so_picked_shipment_no_update"), Response::status(-1, "Packed elsewhere."));
    db.clearCalls();
    screen->grdSO->setRow(1);
    screen->grdSO_Click();
    EXPECT_EQ(screen->grdSO->TextMatrix(1, 0), "N");
    EXPECT_EQ(sent("sales_order_picked_get").size(), 1);
}

// Without a reference, clicking a picked order offers to create one. Yes takes the next number,
// writes the header and then assigns the order, in that order because the assignment carries the
// new reference.
TEST_F(PackScreenTest, NewReferenceOnTheFirstClickOfAPickedOrder)
{
    screen->cboShipmentNo->setText(QString());
    db.on(QStringLiteral("sales_order_picked_get"),
          Response::rows({"pack_flag", "Order_No", "Reference", "shipment_no"},
                         {{"N", "SO1", "", ""}, {"N", "SO2", "", ""}}));
    screen->Load_Picked_Orders();
    db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {"00000007"}));
    db.on(QStringLiteral("shipment_packing_master_update"),
          Response::row({"shipment_no", "sqlstatus", "sqlmsg", "sqlmsg2"}, {"00000007", 0, "Saved.", ""}));
    db.on(QStringLiteral("so_picked_shipment_no_update"), Response::status(0));
    // No: nothing happens.
    ui().queueAnswer(platform::vbNo);
    screen->grdSO->setRow(2);
    screen->grdSO_Click();
    EXPECT_TRUE(sent("so_picked_shipment_no_update").isEmpty());
    ui().queueAnswer(platform::vbYes);
    // The second order is clicked to show that the chosen row is the one assigned: SO2 is sent,
    // with NULL for its blank customer reference.
    screen->grdSO->setRow(2);
    screen->grdSO_Click();
    EXPECT_EQ(screen->cboShipmentNo->Text(), "00000007");
    EXPECT_EQ(sent("so_picked_shipment_no_update"),
              QStringList{"so_picked_shipment_no_update  N'ADMIN',  N'DEMO',  N'CUST01',  N'SO2', NULL,  N'00000007',  N'Y'"});
}

TEST_F(PackScreenTest, OnlyTheSupportUserSeesTheTotals)
{
    EXPECT_FALSE(screen->fraPackedSum->isVisibleTo(screen));
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    // A second screen is opened after the change of user, so that it loads as the support user.
    auto* support = open<frmPackCtnItem>();
    // isVisibleTo ignores whether the screen itself is shown but not a hidden page in between, so
    // the Details tab is selected before the totals frame is checked.
    support->tabPage->Tabs().Item(QStringLiteral("DETAIL"))->setSelected(true);
    EXPECT_TRUE(support->fraPackedSum->isVisibleTo(support));
}

} // namespace
