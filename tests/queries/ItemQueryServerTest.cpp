// The item enquiry's procedures on the demo installation, on both engines: the stock
// status of the demo jacket by category and grade, the lines behind each figure, the
// stock list page by page, the period lists, the attribute shape of the picker's
// procedure and the serial number options.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// Calls the enquiry's SQL procedures through the base fixture and checks their rows against known
// demo figures or against each other. figure looks up one cell of the stock matrix and sum adds up
// one column of a detail call, so that a shown quantity can be compared with its lines. The
// paging, period and serial tests read whole columns or count rows instead. The class keeps no
// data of its own; expected numbers are tied to the demo data and must change with it.
class ItemQueryServerTest : public testsupport::ServerTest {
protected:
    // The figure of one category and grade of the jacket's stock status.
    double figure(const QString& category, const QString& grade)
    {
        // The matrix is fetched afresh for each figure, so a caller's own recordset on the same
        // procedure keeps its place.
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("item_grade_stock_get N'DEMO', N'JACKET-01'"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            if (rs->Text(QStringLiteral("stock_description")) == category)
                return rs->Fields(grade).toDouble();
        // Not found is -1 rather than 0, so a category missing from the matrix cannot pass for one
        // whose quantity is zero.
        return -1;
    }

    double sum(const QString& call, const QString& column)
    {
        double total = 0;
        for (const QString& v : columnValues(call, column))
            total += v.toDouble();
        return total;
    }
};

TEST_P(ItemQueryServerTest, EachStockStatusFigureIsTheSumOfTheLinesItDrillsInto)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("item_grade_stock_get N'DEMO', N'JACKET-01'"));
    ASSERT_TRUE(rs && !rs->Eof());
    // Two fields the screen does not place, then one quantity under each of the header's
    // columns after the first, which holds the category.
    EXPECT_EQ(rs->FieldName(1), "stock_description");
    const QStringList titles = columnValues(QStringLiteral("gridbox_grade_matrix_generate N'GRADE', N'DEMO', N'JACKET-01'"),
                                            QStringLiteral("col_title"));
    ASSERT_GT(titles.size(), 2);
    EXPECT_EQ(titles.first(), "Stock Status");
    // Two unplaced fields stand where the header has its one category title, hence one field more
    // than titles. Title i therefore sits over field i + 1: title 1, UOM, is field 2 and title 2,
    // Total, is field 3.
    ASSERT_EQ(rs->FieldCount(), titles.size() + 1);
    for (int i = 1; i < titles.size(); ++i)
        EXPECT_EQ(rs->FieldName(i + 1), titles[i]) << "the grade shown in column " << i;
    EXPECT_TRUE(rs->HasField(QStringLiteral("A")) && rs->HasField(QStringLiteral("B")));

    EXPECT_EQ(figure("ON HAND", "A"), 65);
    EXPECT_EQ(figure("ON HAND", "B"), 6);
    // The grade matrix's two fixed columns after the category: the unit and the total.
    EXPECT_EQ(titles.mid(0, 3), (QStringList{"Stock Status", "UOM", "Total"}));
    EXPECT_EQ(rs->Text(QStringLiteral("UOM")), "EA");
    // rs is still on its first row here, because figure reads recordsets of its own. This loop
    // runs it to the end, so checks on the first row must come before it.
    for (; !rs->Eof(); rs->MoveNext()) {
        double grades = 0;
        // Grades start at field 4, after the two unplaced fields, UOM and Total; another fixed
        // column would move this start.
        for (int i = 4; i < rs->FieldCount(); ++i)
            grades += rs->Fields(i).toDouble();
        EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("Total")).toDouble(), grades)
            << rs->Text(QStringLiteral("stock_description")).toStdString();
    }
    EXPECT_EQ(figure("ON HAND", "Total"), 71);
    EXPECT_EQ(figure("AVAILABLE", "A"), 62);
    // Pairs a matrix category with the call that lists its lines and the column to add up. The two
    // names can differ: SALES ORDERS is asked for as SALES.
    const struct {
        const char* category;
        const char* call;
        const char* column;
    } drills[] = {
        {"ON ORDER", "item_query_order_get N'QIPODE2', N'DEMO', N'JACKET-01', N'ON ORDER'", "Qty"},
        {"ASN", "item_query_order_get N'QIRCDE2', N'DEMO', N'JACKET-01', N'ASN'", "Base Qty"},
        {"RECEIVING", "item_query_order_get N'QIRCDE2', N'DEMO', N'JACKET-01', N'RECEIVING'", "Base Qty"},
        {"SALES ORDERS", "item_query_order_get N'QISODE2', N'DEMO', N'JACKET-01', N'SALES'", "Base Qty"},
        {"RESERVED", "item_query_order_get N'QISODE2', N'DEMO', N'JACKET-01', N'RESERVED'", "Base Qty"},
        {"PICKED", "item_query_order_get N'QISODE2', N'DEMO', N'JACKET-01', N'PICKED'", "Picked"},
        {"PICKING", "stock_movement_get N'QIITMVP', N'DEMO', N'JACKET-01', N'P', N'Y'", "Qty"},
        {"PUTAWAY", "stock_movement_get N'QIITMVS', N'DEMO', N'JACKET-01', N'S', N'Y'", "Qty"},
        {"REPLENISH", "stock_movement_get N'QIITMVR', N'DEMO', N'JACKET-01', N'R', N'Y'", "Qty"},
    };
    for (const auto& d : drills) {
        SCOPED_TRACE(d.category);
        const QString call = QString::fromLatin1(d.call);
        // Without lines sum would be 0 and could agree with a zero figure, proving nothing.
        ASSERT_GT(rowCount(call), 0);
        // Grades A and B are added instead of reading Total, so demo lines in a third grade would
        // break the comparison.
        const double shown = figure(QString::fromLatin1(d.category), QStringLiteral("A"))
                             + figure(QString::fromLatin1(d.category), QStringLiteral("B"));
        // The matrix shows what is still to come, so the received part is taken off the ordered
        // quantity.
        if (QLatin1String(d.category) == QLatin1String("ON ORDER"))
            EXPECT_EQ(shown, sum(call, "Qty") - sum(call, "qty_received"));
        else
            EXPECT_EQ(shown, sum(call, QString::fromLatin1(d.column)));
    }
    // An item without stock or work has no rows; an unknown category none either.
    EXPECT_EQ(rowCount("item_grade_stock_get N'DEMO', N'NO-SUCH-ITEM'"), 0);
    EXPECT_EQ(rowCount("item_query_order_get N'QISODE2', N'DEMO', N'JACKET-01', N'ELSEWHERE'"), 0);
}

TEST_P(ItemQueryServerTest, TheStockListComesPageByPageWithTheLastPageNumber)
{
    // One page of 1000 lines stands for the whole list, which holds while the demo client has no
    // more lines than that.
    const int lines = rowCount("frmQueryItem_grid_page_get N'QISTKLIST', 1, 1000, N'DEMO'");
    ASSERT_GT(lines, 3);
    const QString page = QStringLiteral("frmQueryItem_grid_page_get N'QISTKLIST', %1, 3, N'DEMO'");
    // Rounds up: 4 lines give 6 / 3 = 2 pages, 6 lines give 8 / 3 = 2, and 7 lines give 9 / 3 = 3.
    const int last = (lines + 2) / 3;
    const QStringList first = columnValues(page.arg("1"), "Item");
    EXPECT_EQ(first.size(), 3);
    EXPECT_EQ(columnValues(page.arg("1"), "last_page").value(0).toInt(), last);
    // Pages follow each other without a gap or a repeat; page 0 or none is page 1.
    QStringList all;
    for (int p = 1; p <= last; ++p)
        all << columnValues(page.arg(p), "Item");
    // Lists compare element by element, so a different order fails as well as a gap or a repeat.
    EXPECT_EQ(all, columnValues("frmQueryItem_grid_page_get N'QISTKLIST', 1, 1000, N'DEMO'", "Item"));
    EXPECT_EQ(columnValues(page.arg("0"), "Item"), first);
    EXPECT_EQ(columnValues(page.arg("NULL"), "Item"), first);
    EXPECT_EQ(rowCount(page.arg(last + 1)), 0);
    EXPECT_EQ(rowCount("frmQueryItem_grid_page_get N'QISTKLIST', 1, 3, N'NOCLIENT'"), 0);
}

TEST_P(ItemQueryServerTest, PeriodListsAndAttributeStock)
{
    // Periods are counted from the platform clock, so the expected counts need demo rows dated
    // relative to the same day.
    const QDate today = platform::now().date();
    // Writes a date as an ODBC escape, for example {d '2026-03-02'}, which does not depend on a
    // server's date format.
    const auto day = [](const QDate& d) { return QStringLiteral("{d '%1'}").arg(d.toString(Qt::ISODate)); };
    const QString period = QStringLiteral("%1, %2").arg(day(today.addDays(-60)), day(today));
    EXPECT_EQ(rowCount("exec gridbox_item_movement_get N'MVTXD1', N'DEMO', N'JACKET-01', " + period + ", NULL, N'DATE'"), 8);
    EXPECT_EQ(rowCount("exec gridbox_item_movement_get N'MVTXD1', N'DEMO', N'JACKET-01', "
                       + QStringLiteral("%1, %2").arg(day(today.addDays(-35)), day(today.addDays(-30)))
                       + ", NULL, N'LOCATION'"),
              3)
        << "the last day counts whole";
    EXPECT_EQ(columnValues("exec gridbox_transaction_summary_get N'QITXSM', N'DEMO', N'JACKET-01', NULL, " + period, "Type"),
              (QStringList{"ADJUST", "PICK", "PUTAWAY", "RECEIPT", "TRANSFER"}));
    EXPECT_EQ(rowCount("exec rpt_item_purchase N'DEMO', N'JACKET-01', " + period), 1);
    // The one purchase found above falls out of a ten-day period, so it is dated between 60 and 11
    // days back.
    EXPECT_EQ(rowCount("exec rpt_item_purchase N'DEMO', N'JACKET-01', " + day(today.addDays(-10)) + ", " + day(today)), 0);
    EXPECT_EQ(columnValues("exec gridbox_item_receipt_get N'QIITRC', N'DEMO', N'JACKET-01', " + period, "Receipt No"),
              (QStringList{"RC00000950", "RC00000951"}));
    EXPECT_EQ(rowCount("exec get_item_salesorder N'QISODE', N'DEMO', N'JACKET-01', " + day(today.addDays(-1)) + ", "
                       + day(today.addDays(3))),
              3);
    EXPECT_EQ(rowCount("exec get_item_stock_status N'DEMO',N'JACKET-01',NULL,N'LOCATION'"), 3);
    EXPECT_EQ(columnValues("exec get_item_stock_status N'DEMO',N'JACKET-01',NULL,N'QTY'", "Qty").value(0), "40");

    // The enquiry's attribute shape: every criterion narrows, NULL for none.
    const QString attributes = QStringLiteral("get_attribute_qty N'QISTKAT', N'DEMO', N'JACKET-01', %1, NULL, NULL, NULL, "
                                              "%2, NULL, %3, NULL, NULL, NULL, NULL, NULL, NULL");
    EXPECT_EQ(rowCount(attributes.arg("NULL", "NULL", "NULL")), 3);
    // Three rows shrink to two with L2601 alone and to one when B is added, so the criteria apply
    // together.
    EXPECT_EQ(rowCount(attributes.arg("N'L2601'", "NULL", "NULL")), 2);
    EXPECT_EQ(rowCount(attributes.arg("N'L2601'", "N'B'", "NULL")), 1);
    EXPECT_EQ(rowCount(attributes.arg("NULL", "NULL", "N'BLUE'")), 2);
    EXPECT_EQ(columnValues(attributes.arg("NULL", "N'B'", "NULL"), "Pallet"), QStringList{"P000000952"});
}

TEST_P(ItemQueryServerTest, SerialNumbersByOption)
{
    // Only the option has its quotes in the template; the other three arguments bring their own,
    // so that NULL can go out unquoted.
    const QString query = QStringLiteral("serial_number_query N'DEMO', N'%1', %2, %3, %4");
    const struct {
        const char* option;
        const char* item;
        const char* from;
        const char* to;
        QStringList serials;
    } cases[] = {
        {"STOCK", "N'JACKET-01'", "NULL", "NULL", {"JK-0001", "JK-0002"}},
        {"ALL", "N'JACKET-01'", "NULL", "NULL", {"JK-0001", "JK-0002", "JK-0003"}},
        {"SERIAL", "NULL", "N'JK-000'", "NULL", {"JK-0001", "JK-0002", "JK-0003"}},
        {"SERIAL", "NULL", "N'JK-0002'", "N'JK-0003'", {"JK-0002", "JK-0003"}},
        {"RECEIPT", "NULL", "N'RC00000941'", "NULL", {"JK-0003"}},
        {"SALESORDER", "NULL", "N'SO00000940'", "NULL", {"JK-0003"}},
        {"PALLET", "NULL", "N'P000000950'", "NULL", {"JK-0001", "JK-0002"}},
        {"LOCATION", "N'JACKET-01'", "N'A-01-05-1'", "NULL", {"JK-0001", "JK-0002"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.option) + " " + k.from);
        // Alone, JK-000 finds serials by their beginning; with an upper end given, both ends
        // count, so JK-0002 to JK-0003 finds two.
        EXPECT_EQ(columnValues(query.arg(QLatin1String(k.option), QLatin1String(k.item), QLatin1String(k.from),
                                         QLatin1String(k.to)),
                               "Serial No"),
                  k.serials);
    }
    // An unknown option answers with one row that holds sqlstatus -1, not with an empty result, so
    // the row count alone does not reveal the error.
    EXPECT_EQ(rowCount("serial_number_query N'DEMO', N'ELSEWHERE', NULL, NULL, NULL"), 1);
    EXPECT_EQ(firstRow("serial_number_query N'DEMO', N'ELSEWHERE', NULL, NULL, NULL").value("sqlstatus").toInt(), -1);
    EXPECT_EQ(columnValues("serial_number_asn_query N'DEMO', N'JK-01', NULL", "Serial No"),
              (QStringList{"JK-0101", "JK-0102"}));
    // A delivered serial's steps in order; no client, nothing.
    EXPECT_EQ(columnValues("product_serial_movements_get N'DEMO', N'JACKET-01', N'JK-0003', NULL", "Movement"),
              (QStringList{"RECEIVED", "PUTAWAY", "PICKED", "DELIVERED"}));
    EXPECT_EQ(rowCount("product_serial_movements_get NULL, N'JACKET-01', NULL, NULL"), 0);
}

// TEST_P bodies run only once they are instantiated with parameters; this line does that for the
// fixture.
TORVEKA_ON_BOTH_ENGINES(ItemQueryServerTest);

} // namespace
