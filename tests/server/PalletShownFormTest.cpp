// Pallets in the lists, look-ups and reports a user reads: each shows the pallet id as the
// user knows it (the stored id without its one-character suffix), and a pallet picked
// from a look-up finds its stock when the screen sends it back with the suffix.

#include "framework/DatabaseAccess.h"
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
