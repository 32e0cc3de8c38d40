// The order query's procedures on the demo installation: every list key answers its
// documents with the key and the second key first, filtered by pattern, status, period
// and reference; the header and lines of the first listed document; the works order's
// movement through generic_sp_get; unknown keys answer nothing.

#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the server's answers mostly against each other, so few expected values are written down.
// A list call gives the document numbers, the row of a document gives its second key, and the two
// keys together ask for its header and lines. The other tests also take a document from a list and
// look it up again another way. The client or warehouse per key, the staged file names and the
// movement S are fixed, so a change to the demo data can fail these tests.
class OrderQueryServerTest : public testsupport::ServerTest {
protected:
    // Only the key and client are quoted here. The other arguments go into the text as given, so a
    // caller passes NULL or a complete literal such as N'ALL'. All seven are filled in one pass of
    // arg, so a % inside a pattern is not taken for a placeholder.
    static QString list(const QString& key, const QString& client, const QString& pattern = QStringLiteral("NULL"),
                        const QString& status = QStringLiteral("N'ALL'"), const QString& from = QStringLiteral("NULL"),
                        const QString& to = QStringLiteral("NULL"), const QString& ref = QStringLiteral("NULL"))
    {
        return QStringLiteral("frmQuery2_orders_get N'%1', N'%2', %3, %4, %5, %6, %7")
            .arg(key, client, pattern, status, from, to, ref);
    }

    // Reads the names from the recordset itself, in the server's order, which a row map does not
    // keep. Without a recordset the list stays empty, so a comparison fails instead of crashing.
    QStringList columns(const QString& call)
    {
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
        QStringList names;
        for (int i = 0; rs && i < rs->FieldCount(); ++i)
            names << rs->FieldName(i);
        return names;
    }
};

TEST_P(OrderQueryServerTest, EveryListKeyAnswersItsDocumentsWithHeaderAndLines)
{
    struct Case {
        const char* mode;
        const char* client;
        QStringList firstColumns;
    };
    const Case cases[] = {
        {"SO", "DEMO", {"Sales Order", "Customer", "Status"}},
        {"RC", "DEMO", {"Receipt No", "Supplier", "Status"}},
        {"DO", "DEMO", {"Delivery Order", "Customer", "Status"}},
        {"PO", "DEMO", {"Order No", "Supplier", "Status"}},
        {"IN", "DEMO", {"Invoice", "Customer", "Status"}},
        {"ITEM", "DEMO", {"Product ID", "Description", "Grade"}},
        {"WO", "WH01", {"Works Order", "Movement", "Status"}},
        {"MNGSAPMD", "DEMO", {"Material Doc", "Move Code", "Status"}},
        {"KIT", "DEMO", {"Kit Order", "Set Code", "Status"}},
        {"SHIP", "DEMO", {"Shipment No", "Direction", "Status"}},
        {"STKCNT", "DEMO", {"Count Ref", "Count Type", "Status"}},
        {"IFMANUAL", "DEMO", {"File Name", "Kind", "Status"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        const QString mode = QString::fromLatin1(k.mode);
        // Stock by grade is asked with no status and is left out of the status check at the end of
        // the loop.
        const QString status = mode == u"ITEM" ? QStringLiteral("NULL") : QStringLiteral("N'ALL'");
        // The key's last letter tells the parts apart: for SO the list is SOO, the header SOH and
        // the lines SOD.
        const QString call = list(mode + u'O', QString::fromLatin1(k.client), QStringLiteral("NULL"), status);
        EXPECT_EQ(columns(call).mid(0, 3), k.firstColumns);
        const QVariantMap first = firstRow(call);
        ASSERT_FALSE(first.isEmpty()) << "the demo has documents of every kind";
        // The second key is column 1, the grade for stock by grade.
        const QString secondColumn = mode == u"ITEM" ? QStringLiteral("Grade") : k.firstColumns[1];
        int withLines = 0;
        const QStringList documents = columnValues(call, k.firstColumns[0]);
        for (const QString& document : documents) {
            // The header and line calls also take the second key. Listing again with the number as
            // the pattern finds the row that holds it.
            const QVariantMap row = firstRow(list(mode + u'O', QString::fromLatin1(k.client), "N'" + document + "'", status));
            // For a works order this gives the warehouse WH01, its number and its movement; for
            // stock by grade the client, the product and the grade.
            const QString keys = QStringLiteral("N'%1', N'%2', N'%3'")
                                     .arg(QLatin1String(k.client), document, row.value(secondColumn).toString());
            const int headers = rowCount(QStringLiteral("frmQuery2_order_header_get N'%1H', %2").arg(mode, keys));
            // One header row per document; the stock of a grade has one per warehouse.
            if (mode == u"ITEM")
                EXPECT_GE(headers, 1) << document.toStdString();
            else
                EXPECT_EQ(headers, 1) << document.toStdString();
            // Sales order lines come from a procedure of their own, which takes no second key.
            // DEMO can stand fixed there because the SO case uses that client.
            const QString detail = mode == u"SO"
                                       ? QStringLiteral("gridbox_sales_details_get N'SOD', N'DEMO', N'%1'").arg(document)
                                       : QStringLiteral("frmQuery2_order_detail_get N'%1D', %2").arg(mode, keys);
            // A document may have no lines, so they are only counted here, and one document with
            // lines is enough for the check after the loop.
            if (rowCount(detail) > 0)
                ++withLines;
        }
        if (mode != u"STKCNT") // the demo's counts are headers only
            EXPECT_GT(withLines, 0) << "some document shows its lines";
        // Each status lists only its own documents.
        const QString shown = first.value(QStringLiteral("Status")).toString();
        if (mode != u"ITEM")
            for (const QString& s : columnValues(list(mode + u'O', QString::fromLatin1(k.client), QStringLiteral("NULL"),
                                                      QStringLiteral("N'%1'").arg(shown)),
                                                 QStringLiteral("Status")))
                EXPECT_EQ(s, shown);
    }
    // The workspace lists the files its owner staged, each once, and no other owner's.
    EXPECT_EQ(columnValues(list(QStringLiteral("IFMANUALO"), QStringLiteral("DEMO")), QStringLiteral("File Name")),
              (QStringList{QStringLiteral("ASN0001.CSV"), QStringLiteral("PICK0001.CSV")}));
    EXPECT_EQ(rowCount(list(QStringLiteral("IFMANUALO"), QStringLiteral("DEMO2"))), 0);
    // An unknown key or a blank client: no rows, no error.
    EXPECT_EQ(rowCount(list(QStringLiteral("XO"), QStringLiteral("DEMO"))), 0);
    EXPECT_EQ(rowCount(list(QStringLiteral("SOO"), QString())), 0);
}

TEST_P(OrderQueryServerTest, PatternPeriodAndReferenceNarrowTheList)
{
    QString order;
    QDate day;
    // Each pass sets day and order from the same candidate, so they still belong together after
    // the break. A missing date gives an invalid QDate, and an empty list leaves day invalid as
    // well, which the assertion below catches.
    for (const QString& candidate : columnValues(list(QStringLiteral("SOO"), QStringLiteral("DEMO")), "Sales Order")) {
        day = firstRow(list(QStringLiteral("SOO"), QStringLiteral("DEMO"), "N'" + candidate + "'"))
                  .value("Delivery Date")
                  .toDate();
        order = candidate;
        if (day.isValid())
            break;
    }
    ASSERT_TRUE(day.isValid()) << "a demo sales order with a delivery date";
    const auto date = [](const QDate& d) { return QStringLiteral("{d '%1'}").arg(d.toString(Qt::ISODate)); };
    // The pattern is a prefix; "%" is taken as typed.
    EXPECT_EQ(columnValues(list(QStringLiteral("SOO"), QStringLiteral("DEMO"), "N'" + order + "'"), "Sales Order"),
              QStringList{order});
    EXPECT_TRUE(columnValues(list(QStringLiteral("SOO"), QStringLiteral("DEMO"), "N'" + order.left(2) + "'"),
                             "Sales Order")
                    .contains(order));
    // For an order SO00000001 the pattern is %00000001: the % stands for the two letters cut off,
    // so it works as a wildcard in front of the prefix match.
    EXPECT_TRUE(columnValues(list(QStringLiteral("SOO"), QStringLiteral("DEMO"), "N'%" + order.mid(2) + "'"),
                             "Sales Order")
                    .contains(order));
    // The period holds its last day whole.
    EXPECT_TRUE(columnValues(list(QStringLiteral("SOO"), QStringLiteral("DEMO"), "NULL", "N'ALL'", date(day), date(day)),
                             "Sales Order")
                    .contains(order));
    EXPECT_FALSE(columnValues(list(QStringLiteral("SOO"), QStringLiteral("DEMO"), "NULL", "N'ALL'", date(day.addDays(1))),
                              "Sales Order")
                     .contains(order));
    EXPECT_EQ(rowCount(list(QStringLiteral("SOO"), QStringLiteral("DEMO"), "NULL", "N'ALL'", "NULL", "NULL",
                            "N'NO SUCH REFERENCE'")),
              0);

    // Purchase orders by product: the product's orders, its line as the header, its
    // receipts as the lines.
    const QVariantMap po = firstRow(list(QStringLiteral("POO"), QStringLiteral("DEMO")));
    const QString poNo = po.value("Order No").toString();
    const QString item =
        firstRow(QStringLiteral("frmQuery2_order_detail_get N'POD', N'DEMO', N'%1', NULL").arg(poNo)).value("Item").toString();
    ASSERT_FALSE(item.isEmpty());
    // Under this key the pattern is a product and not an order number.
    EXPECT_TRUE(columnValues(list(QStringLiteral("PO_RCO"), QStringLiteral("DEMO"), "N'" + item + "'"), "Order No")
                    .contains(poNo));
    // Here the order is the first key and the item the second. value(0) gives an empty string for
    // an empty answer, so a missing header fails the comparison.
    EXPECT_EQ(columnValues(QStringLiteral("frmQuery2_order_header_get N'PO_RCH', N'DEMO', N'%1', N'%2'").arg(poNo, item),
                           "Item")
                  .value(0),
              item);
}

TEST_P(OrderQueryServerTest, AWorksOrdersMovementComesThroughGenericGet)
{
    const QVariantMap wo = firstRow(list(QStringLiteral("WOO"), QStringLiteral("WH01")));
    ASSERT_FALSE(wo.isEmpty());
    // The arguments name the table, the column wanted, the column searched and the value to find.
    // The answer's column is movement in lower case, unlike the list's Movement.
    EXPECT_EQ(firstRow(QStringLiteral("generic_sp_get N'works_orders', N'movement', N'works_order', N'%1'")
                           .arg(wo.value("Works Order").toString()))
                  .value("movement")
                  .toString(),
              wo.value("Movement").toString());
    EXPECT_TRUE(firstRow(QStringLiteral("generic_sp_get N'works_orders', N'movement', N'works_order', N'NO SUCH WO'"))
                    .isEmpty());
    // The demo has a works order moving to stock, for its put-away label.
    EXPECT_TRUE(columnValues(list(QStringLiteral("WOO"), QStringLiteral("WH01")), "Movement").contains("S"));
}

TORVEKA_ON_BOTH_ENGINES(OrderQueryServerTest);

} // namespace
