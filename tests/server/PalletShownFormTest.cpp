// Pallets in the lists, look-ups and reports a user reads: each shows the pallet id as the
// user knows it (the stored id without its one-character suffix), and a pallet picked
// from a look-up finds its stock when the screen sends it back with the suffix.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class PalletShownFormTest : public testsupport::ServerTest {};

// One read as its screen sends it, the column that carries the pallet, and a pallet the
// demo has there as the user sees it.
struct ShownCase {
    const char* what;
    const char* call;
    const char* column;
    const char* pallet;
};

const ShownCase kShownCases[] = {
    {"Inbound Interface grid", "inbound_csv_get N'DEMO', {d'2000-01-01'}, {d'2099-12-31'}, N'ADMIN'", "pallet",
     "P00000001"},
    {"pallet look-up (in stock)", "exec get_matching_pallet N'WH01', N'%0000001%'", "Pallet", "P00000001"},
    {"pallet look-up (history)", "get_history_pallet N'WH01', N'%00000001%'", "Pallet", "P00000001"},
    {"location help's stock", "exec rpt_location_status_attribute N'WH01', N'A-01-01-1', N'ALL'", "pallet",
     "P00000001"},
    {"stock on hand report", "rpt_stock_on_hand N'DEMO', N'WH01'", "pallet", "P00000001"},
    {"stock status report", "rpt_stock_status N'DEMO', N'WH01', NULL", "pallet", "P00000001"},
    {"delivery query's serials", "product_serial_sales_order_get N'DEMO', N'SO00000201'", "Pallet", "P201000001"},
    {"serial number look-up",
     "frmPopupHelp_grid_get N'SERIALHELP', N'DEMO', N'ITEM007', NULL, N'STOCK', NULL, NULL, NULL, NULL, NULL, NULL, "
     "NULL, NULL, NULL, NULL, NULL",
     "Pallet", "P00000211"},
    {"console's receipt lines", "frmManage2_grid_get N'MNGRCD', N'DEMO', N'RC00000201', NULL", "Pallet", "P00000201"},
    {"order query's receipt lines", "frmQuery2_order_detail_get N'RCD', N'DEMO', N'RC00000201', NULL", "Pallet",
     "P00000201"},
    {"packing list report", "rpt_packing_list N'DEMO', N'SO00000201', N'NULL'", "pallet", "P201000001"},
    {"warehouse move's workbook", "rpt_item_location_status_export N'DEMO', N'All Items'", "pallet", "P00000001"},
    {"stock count export file",
     "exec export_data_call_routine N'ADMIN', N'N', N'STOCKCOUNT', N'DEMO', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
     "NULL, NULL",
     "pallet", "P00000001"},
    {"receipt's scanned pallets", "receipt_scan_pallet_get N'DEMO', N'RC00000001'", "pallet_no", "P00000009"},
    {"report look-up PALLET NO", "frmPopupHelp_grid_get N'PALLET NO', N'DEMO', N'WH01', NULL", "Pallet", "P00000001"},
    {"report look-up PALLET FROM", "frmPopupHelp_grid_get N'PALLET FROM', N'DEMO', N'WH01', N'P0000'", "Pallet",
     "P00000001"},
    {"report look-up PALLET TO", "frmPopupHelp_grid_get N'PALLET TO', NULL, NULL, NULL", "Pallet", "P00000001"},
};

TEST_P(PalletShownFormTest, ListsLookUpsAndReportsShowThePalletAsTheUserKnowsIt)
{
    for (const ShownCase& c : kShownCases) {
        SCOPED_TRACE(c.what);
        const QStringList cells = columnValues(QString::fromLatin1(c.call), QString::fromLatin1(c.column));
        const QString shown = QString::fromLatin1(c.pallet);
        EXPECT_TRUE(cells.contains(shown)) << cells.join(u' ').toStdString();
        EXPECT_FALSE(cells.contains(shown + u'0')) << "the stored form with its suffix";
    }
}

// A pallet the look-up offers is typed into the pallet query as it was shown; the query
// sends it with the suffix and finds the pallet's stock and its existence.
TEST_P(PalletShownFormTest, APalletPickedFromTheLookUpIsFoundByThePalletQuery)
{
    const QStringList offered = columnValues("exec get_matching_pallet N'WH01', N'%0000001%'", "Pallet");
    ASSERT_TRUE(offered.contains("P00000001")) << offered.join(u' ').toStdString();
    const QString sent = QStringLiteral("P00000001") + QStringLiteral("0");
    const QVariantMap stock = firstRow("exec gridbox_warehouse_pallet_get N'PLTSTK1', N'WH01', N'" + sent + "'");
    EXPECT_EQ(stock.value("Pallet").toString(), "P00000001");
    EXPECT_EQ(stock.value("Location").toString(), "A-01-01-1");
    EXPECT_EQ(stock.value("Item").toString(), "ITEM001");
    EXPECT_EQ(rowCount("exec get_history_pallet N'WH01', N'" + sent + "'"), 1) << "the existence check finds it";
}

// A pallet picked from the report parameters' look-up goes into the box as shown; the
// pallet history report run with it finds the pallet's movements.
TEST_P(PalletShownFormTest, APalletPickedForAReportFindsItsRows)
{
    const QStringList offered =
        columnValues("frmPopupHelp_grid_get N'PALLET NO', N'DEMO', N'WH01', N'P00000001'", "Pallet");
    ASSERT_TRUE(offered.contains("P00000001")) << offered.join(u' ').toStdString();
    const QString report = QStringLiteral("rpt_location_history N'WH01', N'P00000001', N'', N'', N'DATE'");
    const QStringList pallets = columnValues(report, "Pallet");
    EXPECT_GE(pallets.size(), 3) << "received, put away and part picked";
    EXPECT_EQ(pallets.count("P00000001"), pallets.size()) << pallets.join(u' ').toStdString();
    EXPECT_TRUE(columnValues(report, "Reference").contains("DEMO-HISTORY"));
}

// The container list the loaders check against the pallet labels: a picked pallet loaded
// as the loading grid sends it (stored) is printed as shown; a packing's pallet, kept as
// the packer typed it, is printed as typed, even when it ends in the suffix's character.
TEST_P(PalletShownFormTest, TheContainerListPrintsEachLoadedPalletAsItsLabelShowsIt)
{
    const QVariantMap assigned = firstRow("so_picked_shipment_no_update N'ADMIN', N'DEMO', N'CUST02', N'SO00000251', "
                                          "NULL, N'SP00000250', N'Y'");
    ASSERT_EQ(assigned.value("sqlstatus").toInt(), 0) << assigned.value("sqlmsg").toString().toStdString();
    const QVariantMap loaded = firstRow("sales_order_picked_pallet_container_update N'ADMIN', N'DEMO', N'CUST02', "
                                        "N'SO00000251', N'P2510000010', N'SP00000250', N'CONT-1'");
    ASSERT_EQ(loaded.value("sqlstatus").toInt(), 0) << loaded.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(columnValues("rpt_shipment_container_list N'DEMO', NULL, N'SP00000250'", "pallet_no"),
              QStringList{"P251000001"});

    QString problem;
    const QString order = testsupport::pickedSalesOrder("ACME", "SHOP01", "FAN-16", 2, &problem);
    ASSERT_FALSE(order.isEmpty()) << problem.toStdString();
    const QVariantMap packed = firstRow(testsupport::packOnPalletCall("ACME", "SHOP01", order, "FAN-16", 2, "CONT-9")
                                            .replace("N'PA0001'", "N'PA0010'"));
    ASSERT_EQ(packed.value("sqlstatus").toInt(), 0) << packed.value("sqlmsg").toString().toStdString();
    const QString ship = packed.value("shipment_no").toString();
    const QVariantMap moved = firstRow(QStringLiteral("sales_order_picked_pallet_container_update N'ADMIN', N'ACME', "
                                                      "N'SHOP01', N'%1', N'PA0010', N'%2', N'CONT-9'")
                                           .arg(order, ship));
    ASSERT_EQ(moved.value("sqlstatus").toInt(), 0) << moved.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(columnValues(QStringLiteral("rpt_shipment_container_list N'ACME', NULL, N'%1'").arg(ship), "pallet_no"),
              QStringList{"PA0010"});
}

// A count sheet prints the pallet as the count entry shows it and the counter reads it.
TEST_P(PalletShownFormTest, ACountSheetShowsThePalletAsTheCountEntryDoes)
{
    const QString ref = firstRow("create_stocktake2 N'DEMO', NULL, N'ITEM001', NULL, NULL, NULL, NULL, N'WH01', NULL, "
                                 "NULL, N'ADMIN', NULL, N'N'")
                            .value("stocktake_ref")
                            .toString();
    ASSERT_FALSE(ref.isEmpty());
    EXPECT_TRUE(columnValues("rpt_stock_count N'DEMO', N'" + ref + "', N'SHEET'", "pallet").contains("P00000001"));
    EXPECT_EQ(columnValues("get_stock_count N'DEMO', N'" + ref + "', N'WH01', N'A-01-01-1', N'N'", "Pallet"),
              QStringList{"P00000001"});
}

} // namespace

TORVEKA_ON_BOTH_ENGINES(PalletShownFormTest);
