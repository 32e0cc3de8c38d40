// The call texts the count screens and the stock picker send, exactly, as the user's
// actions produce them: the stocktake set-ups, the blind update, the cycle-count
// initiations, cancel, close, post and reverse (the user first), the aisle, location and
// line lists, the one-line read, the line saves, and the sales-order lines the picker
// generates by pallet and by location.

#include "framework/DialogDrivers.h"
#include "tests/queries/QueriesFixture.h"

namespace {

using namespace queriestest;
using queries::frmQueryStock;
using queries::frmStockCount;
using queries::frmStockCountMgt;

class CallTextTest : public QueriesScreenTest {};

TEST_F(CallTextTest, CountManagementSendsTheCallsOfEachAction)
{
    // The key is the start of the call text, so this one answer serves both create_stocktake2 and
    // create_stocktake_random. The last column is the new reference, which the screen puts in its
    // reference box.
    db.on(QStringLiteral("create_stocktake"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "stocktake_ref"}, {0, "Stocktake ST9 initialised.", "", "ST9"}));
    for (const char* procedure : {"cycle_count_item_initiate", "cycle_count_location_initiate"})
        db.on(QString::fromLatin1(procedure), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "count_ref"},
                                                            {0, "Cycle count CC1 initiated.", "", "CC1"}));
    frmStockCountMgt* screen = openMgt();
    auto* item = c<ComboBox>(screen, "cboItem");
    item->setText(QStringLiteral("ITEM001"));
    c<ComboBox>(screen, "cboProductGroup")->setListIndex(0);
    c<ComboBox>(screen, "cboABCclass")->setListIndex(1);
    c<TextBox>(screen, "txtLocation")->setText(QStringLiteral("A-01%"));
    // Ticked before any count exists, so there is no reference to update; the choice travels
    // instead as the final Y of both set-up calls.
    c<CheckBox>(screen, "chkBlindCount")->setValue(vbChecked);
    EXPECT_TRUE(sent("stocktake_blind_count_update").isEmpty()) << "no reference, nothing to update";

    // Queues the approval and the Yes before calling the handler, since both are asked for while
    // it runs.
    auto setUp = [&] {
        approveNext();
        ui().queueAnswer(platform::vbYes);
        screen->cmdCountSetup_Click();
    };
    setUp();
    EXPECT_EQ(c<ComboBox>(screen, "cboCountRef")->Text(), "ST9");
    selectTab(c<TabStrip>(screen, "tabStockTakeType"), "RANDOM");
    c<TextBox>(screen, "txtNumber")->setText(QStringLiteral("3"));
    setUp();
    // Kept now because the next step clears the recorded calls; the copy is joined to the later
    // ones at the end.
    const QStringList setUps = sent("create_stocktake2") + sent("create_stocktake_random");

    db.clearCalls();
    // A reference is in the box this time, so unticking is sent to the server at once, with N. The
    // cycle counts further down are then set up with N as well.
    c<CheckBox>(screen, "chkBlindCount")->setValue(vbUnchecked);
    ui().queueAnswer(platform::vbYes);
    // Reversing a posting takes a Yes but no approval, unlike the cancel and the two posts that
    // follow.
    screen->cmdUnPost_Click();
    approveNext();
    ui().queueAnswer(platform::vbYes);
    screen->cmdCountCancel_Click();
    // The reference is written back by hand before each post, so that both act on ST9 whatever the
    // step before left in the box.
    c<ComboBox>(screen, "cboCountRef")->setText(QStringLiteral("ST9"));
    approveNext();
    // The answer chooses the call: No closes the count without posting, through
    // stock_count_close_no_post, and Yes posts it through update_stock_variance.
    ui().queueAnswer(platform::vbNo);
    screen->cmdCountPost_Click();
    c<ComboBox>(screen, "cboCountRef")->setText(QStringLiteral("ST9"));
    approveNext();
    ui().queueAnswer(platform::vbYes);
    screen->cmdCountPost_Click();

    selectTab(c<TabStrip>(screen, "tabCountType"), "CYCLECOUNT");
    // LOCATION comes last on purpose: the cancel after the loop takes its type from the selected
    // tab, and is expected as LOCATION with reference CC1.
    for (const char* option : {"ITEM", "LOCATION"}) {
        selectTab(c<TabStrip>(screen, "tabCycleCountType"), option);
        approveNext();
        ui().queueAnswer(platform::vbYes);
        screen->cmdCountSetup_Click();
    }
    approveNext();
    ui().queueAnswer(platform::vbYes);
    screen->cmdCountCancel_Click();

    // The argument order differs from call to call: the blind update and the reversal start with
    // the user, while the cancel, close and variance calls end with it. The texts are compared as
    // they stand, double spaces included.
    const QStringList expected{
        "create_stocktake2  N'DEMO', NULL,  N'ITEM001',  N'A', NULL,  N'B', NULL,  N'WH01', NULL,  N'A-01%',  N'ADMIN', "
        "NULL,  N'Y'",
        "create_stocktake_random  N'DEMO',  N'3',  N'ADMIN',  N'Y'",
        "stocktake_blind_count_update  N'ADMIN',  N'DEMO',  N'ST9',  N'N'",
        "stocktake_posting_reverse  N'ADMIN',  N'DEMO',  N'ST9'",
        "cancel_stocktake  N'DEMO',  N'ST9',  N'ADMIN'",
        "stock_count_close_no_post  N'DEMO',  N'ST9',  N'ADMIN'",
        "update_stock_variance  N'DEMO',  N'ST9',  N'ADMIN'",
        "cycle_count_item_initiate  N'DEMO',  N'WH01',  N'ADMIN',  N'N'",
        "cycle_count_location_initiate  N'DEMO',  N'WH01',  N'ADMIN',  N'N'",
        "cycle_count_cancel  N'LOCATION',  N'DEMO',  N'CC1',  N'ADMIN'",
    };
    QStringList actions;
    // Keeps the calls that change something and drops the screen's reads. The outer loop runs over
    // the calls, so their order is kept, and no prefix begins another, so a call is not taken
    // twice.
    for (const QString& text : db.texts())
        for (const char* procedure : {"stocktake_blind", "stocktake_posting", "cancel_stocktake",
                                      "stock_count_close", "update_stock_variance", "cycle_count_item_initiate",
                                      "cycle_count_location_initiate", "cycle_count_cancel"})
            if (text.startsWith(QLatin1String(procedure)))
                actions << text;
    EXPECT_EQ(setUps + actions, expected);
}

TEST_F(CallTextTest, CountEntrySendsTheListsTheLineReadAndBothSaves)
{
    MainWindow main(QStringLiteral("Stock / Cycle Count Entry"));
    db.on(QStringLiteral("stocktake_ref_get"),
          Response::row({"stocktake_ref", "count_type", "Warehouse"}, {"ST9", "STOCKTAKE", "WH01"}));
    // The aisle and location lists come from the same procedure. The first argument tells them
    // apart, so it is part of both keys.
    db.on(QStringLiteral("stock_count_whse_location_get  N'STOCK_COUNT_AISLE'"),
          Response::rows({"Aisle", "lines", "counted", "variances"}, {{"A01", 2, 0, 0}}));
    db.on(QStringLiteral("stock_count_whse_location_get  N'STOCK_COUNT_LOC'"),
          Response::rows({"Location", "lines", "counted", "variances"}, {{"A-01-01-1", 1, 0, 0}}));
    const QStringList lineColumns{"Pallet", "item_no", "Description", "UOM", "system_qty", "count_qty", "variance",
                                  "count_no", "Grade", "lot", "batch", "Expiry", "Production_Date", "Item_Size",
                                  "Item_Color", "Item_Class", "Owner", "Remark", "Location", "Client", "Rec_Num"};
    // The system quantity is 480, nothing has been counted yet, and the 17 at the end is the
    // record number. That number is what the one-line read and the first save are expected to
    // send.
    const QVariantList line{"P000000010", "ITEM001", "Instant Noodles", "EA", 480, QVariant(), QVariant(), 1, "A",
                            "LOT2601", QVariant(), QDate(2027, 6, 30), QVariant(), QVariant(), QVariant(), QVariant(),
                            QVariant(), QVariant(), "A-01-01-1", "DEMO", 17};
    db.on(QStringLiteral("get_stock_count"), Response::rows(lineColumns, {line}));
    db.on(QStringLiteral("update_stock_count"), Response::status(0, "Saved."));
    db.on(QStringLiteral("get_product_uom"), Response::rows({"UOM"}, {{"EA"}, {"PALLET"}}));

    auto* screen = openTagged<frmStockCount>();
    ASSERT_TRUE(screen->countFlag());
    auto* locations = c<FlexGrid>(screen, "grdLocation");
    locations->setRow(1);
    // Setting the row does not load the lines by itself; the click handler sends the read for that
    // location.
    screen->grdLocation_Click();
    auto* lines = c<FlexGrid>(screen, "Grid");
    ASSERT_EQ(lines->Rows(), 2);
    lines->setRow(1);
    // The click reads the line again by its record number, which explains the one get_stock_count
    // text that ends in 17.
    screen->Grid_Click();
    // Against the system's 480 this gives a variance of 470 - 480 = -10 in the save.
    c<TextBox>(screen, "txtCountQty")->setText(QStringLiteral("470"));
    c<TextBox>(screen, "txtRemark")->setText(QStringLiteral("short"));
    screen->cmdSave();

    // From here on a pallet the list does not have is entered. With no line behind it, the record
    // number, the count number and the system quantity are sent as NULL, and the variance is the
    // whole 12.
    screen->cmdClear();
    c<TextBox>(screen, "txtPallet")->setText(QStringLiteral("PNEW"));
    c<ComboBox>(screen, "cboItem")->setText(QStringLiteral("ITEM002"));
    // The item's units are read when the combo loses the focus, so the signal is sent by hand. EA,
    // the first unit in the scripted answer, is the one the save carries.
    emit c<ComboBox>(screen, "cboItem")->LostFocus();
    c<TextBox>(screen, "txtCountQty")->setText(QStringLiteral("12"));
    screen->cmdSave();

    EXPECT_EQ(sent("stocktake_ref_get"), QStringList{"stocktake_ref_get  N'DEMO',  N'WAITING'"});
    const QStringList summaries{
        "stock_count_whse_location_get  N'STOCK_COUNT_AISLE',  N'DEMO',  N'ST9',  N'WH01', NULL,  N'N'",
        "stock_count_whse_location_get  N'STOCK_COUNT_LOC',  N'DEMO',  N'ST9',  N'WH01',  N'A01',  N'N'"};
    // Each group is the aisles and then the locations of aisle A01: one group from opening the
    // screen and one from each of the two saves.
    EXPECT_EQ(sent("stock_count_whse_location_get"), summaries + summaries + summaries)
        << "loaded, then read again after each save";
    const QString lineList = "get_stock_count  N'DEMO',  N'ST9',  N'WH01',  N'A-01-01-1',  N'N'";
    // The four reads are the location click, the line click with 17, and one reload after each
    // save.
    EXPECT_EQ(sent("get_stock_count"),
              (QStringList{lineList, lineList + ", 17", lineList, lineList}))
        << "each save reloads the lines";
    // Empty fields are sent as NULL rather than as empty strings, and the expiry as an ODBC date
    // literal. The new line has no grade typed in and goes with 01.
    EXPECT_EQ(sent("update_stock_count"),
              (QStringList{"update_stock_count  N'ST9', 17,  N'STOCKTAKE',  N'WH01',  N'A-01-01-1', 1,  N'P000000010',  "
                           "N'DEMO',  N'ITEM001',  N'EA', 480, 470, -10,  N'A',  N'LOT2601', NULL,  {d'2027-06-30'}, NULL, "
                           "NULL, NULL, NULL, NULL,  N'ADMIN',  N'short'",
                           "update_stock_count  N'ST9', NULL,  N'STOCKTAKE',  N'WH01',  N'A-01-01-1', NULL,  N'PNEW',  "
                           "N'DEMO',  N'ITEM002',  N'EA', NULL, 12, 12,  N'01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                           "NULL,  N'ADMIN', NULL"}));
}

TEST_F(CallTextTest, PickerGeneratesOneSalesOrderLinePerMarkedRowByPalletAndByLocation)
{
    db.on(QStringLiteral("upd_SO_line"), Response::status(0, "Line saved."));
    struct Case {
        const char* mode;
        const char* column17;
        QString expected;
    };
    // The arguments both modes share, up to the one before the location. In LOCATION mode the text
    // of column 17 follows there and the pallet argument stays NULL; in PALLET mode the location
    // is NULL and the pallet argument is filled.
    const QString head = "upd_SO_line  N'DEMO',  N'CUST01',  N'SO00000001',  N'R1', NULL,  N'ITEM001', NULL, NULL, NULL, "
                         "480, NULL, NULL,  {d'2026-03-01'},  N'LOT2601',  N'B7',  N'M',  N'RED',  N'C1',  N'A', "
                         " {d'2026-01-15'},  {d'2027-06-30'},  N'SUP01',  N'WAITING',  N'ADMIN',  N'Y', ";
    const Case cases[] = {
        {"PALLET", "P00000001", head + "NULL,  N'CL9',  N'P000000010',  N'BOX', 12, NULL"},
        {"LOCATION", "A-01-01-1", head + " N'A-01-01-1',  N'CL9', NULL,  N'BOX', 12, NULL"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.mode);
        db.clearCalls();
        // Nineteen columns, counted from 0, which the picker reads by position. The dates are day
        // first, so 01/03/2026 must arrive as 2026-03-01. Column 17 holds the pallet or the
        // location, depending on the mode.
        QStringList row{"A", "480", "R1", "01/03/2026", "EA", "LOT2601", "B7", "30/06/2027", "15/01/2026", "RED", "M",
                        "C1", "CL9", "OWN", "BOX", "12", "SUP01", QString::fromLatin1(tc.column17), "WH01"};
        QList<QVariantList> rows;
        rows.append(QVariantList(row.begin(), row.end()));
        // The second row differs from the first in this column alone. The first was copied into
        // the list beforehand, so it keeps its own value.
        row[17] = QStringLiteral("OTHER");
        rows.append(QVariantList(row.begin(), row.end()));
        QStringList columns;
        for (int i = 0; i < row.size(); ++i)
            columns << QStringLiteral("c%1").arg(i);
        db.on(QStringLiteral("frmPopupHelp_grid_get"), Response::rows(columns, rows));
        pickerLayout();
        // Queued before the picker opens. Multiple selection is switched on first, because the
        // click on row 1 then marks the row, and Select generates a line for each marked one.
        ui().queueModal([](QWidget* window) {
            auto* picker = qobject_cast<frmQueryStock*>(window);
            c<CheckBox>(picker, "chkMultiSelect")->setValue(vbChecked);
            auto* grid = c<FlexGrid>(picker, "Grid");
            grid->setRow(1);
            picker->Grid_Click();
            picker->cmdSelect_Click();
            return 0;
        });
        // The slots not set below stay null. Slot 4 is the mode, which decides how column 17 is
        // used.
        QStringList input(framework::kQueryStockInputCount);
        input[0] = QStringLiteral("DEMO");
        input[1] = QStringLiteral("ITEM001");
        input[4] = QString::fromLatin1(tc.mode);
        input[5] = QStringLiteral("WH01");
        input[6] = QStringLiteral("CUST01");
        input[7] = QStringLiteral("SO00000001");
        QStringList result;
        Query_Stock_Popup(input, result);
        // Slot 20 of the result tells the caller that the lines have been generated, as opposed to
        // a single row having been picked.
        EXPECT_EQ(result[20], "GENERATE");
        EXPECT_EQ(sent("upd_SO_line"), QStringList{tc.expected}) << "only the marked row";
    }
}

} // namespace
