// The delivery pallets and carton sorting on the demo installation: SO00000201's pallets
// with their dimensions, an update per opener and the refusals, and two cartons sorted
// onto the other pallet followed by the repack of their quantity.

#include "server/Installation.h"
#include "server/Storage.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class DespatchPalletServerTest : public testsupport::ServerTest {
protected:
    QVariant scalar(const char* sql, const QVariantList& binds = {}) { return installation_->scalar(sql, binds); }
    int status(const QString& call) { return firstRow(call).value("sqlstatus").toInt(); }
    QStringList cartons(const QString& pallet)
    {
        return columnValues("product_serial_pallet_carton_get N'DEMO', N'SO00000201', N'" + pallet + "'", "Carton No");
    }
    // Carton sorting names the pallets as the despatch screen shows them, without the suffix.
    QString move(const QString& carton, const QString& from = "P201000001", const QString& to = "P201000002")
    {
        return QStringLiteral("despatch_carton_pallet_update N'ADMIN', N'DEMO', N'SO00000201', N'%1', N'%2', N'%3'")
            .arg(from, to, carton);
    }
};

TEST_P(DespatchPalletServerTest, PalletsListAndUpdateFromEachOpener)
{
    const QString list = "delivery_pallet_get N'DEMO', N'SO00000201'";
    EXPECT_EQ(columnValues(list, "pallet_no"), (QStringList{"P2010000010", "P2010000020"}));
    EXPECT_EQ(firstRow(list).value("weight").toDouble(), 120.5);
    EXPECT_EQ(columnValues(list, "packing_unit"), (QStringList{"PALLET", "PALLET"}))
        << "a pallet without dimensions yet is one pallet";

    // The despatch screen sends the customer; the task screen neither customer nor
    // delivery order.
    ASSERT_EQ(status("delivery_pallet_update N'DEMO', N'P2010000020', 1100, 1000, 900, 85.25, N'SO00000201', NULL,"
                     " N'CUST01', N'CARTON', 4, N'ADMIN', N'Y'"),
              0);
    ASSERT_EQ(status("delivery_pallet_update N'DEMO', N'P2010000010', 1300, NULL, NULL, NULL, N'SO00000201', NULL,"
                     " NULL, N'UNIT', 12, N'ADMIN', N'Y'"),
              0);
    const QStringList heights = columnValues(list, "Height");
    EXPECT_EQ(heights.size(), 2);
    EXPECT_EQ(heights.value(0).toDouble(), 1300);
    EXPECT_EQ(heights.value(1).toDouble(), 1100);
    EXPECT_EQ(columnValues(list, "packing_unit"), (QStringList{"UNIT", "CARTON"}));
    EXPECT_EQ(columnValues(list, "pack_count").value(1).toDouble(), 4);
    EXPECT_EQ(scalar("SELECT customer FROM despatch_pallet WHERE pallet = 'P2010000020'").toString(), "CUST01");

    // Refused, with nothing written: no pallet, a pallet of no line of the order, another
    // client's order, a negative measure, an unknown packing type.
    const QString refused[] = {
        "delivery_pallet_update N'DEMO', NULL, 1, 1, 1, 1, N'SO00000201', NULL, NULL, N'PALLET', 1, N'ADMIN', N'Y'",
        "delivery_pallet_update N'DEMO', N'P999', 1, 1, 1, 1, N'SO00000201', NULL, NULL, N'PALLET', 1, N'ADMIN', N'Y'",
        "delivery_pallet_update N'ACME', N'P2010000020', 1, 1, 1, 1, N'SO00000201', NULL, NULL, N'PALLET', 1,"
        " N'ADMIN', N'Y'",
        "delivery_pallet_update N'DEMO', N'P2010000020', -1, 1, 1, 1, N'SO00000201', NULL, NULL, N'PALLET', 1,"
        " N'ADMIN', N'Y'",
        "delivery_pallet_update N'DEMO', N'P2010000020', 1, 1, 1, 1, N'SO00000201', NULL, NULL, N'DRUM', 1,"
        " N'ADMIN', N'Y'"};
    for (const QString& call : refused)
        EXPECT_EQ(status(call), -1) << call.toStdString();
    EXPECT_EQ(scalar("SELECT height FROM despatch_pallet WHERE pallet = 'P2010000020'").toDouble(), 1100);
}

TEST_P(DespatchPalletServerTest, CartonsSortedOntoTheDestinationAndRepacked)
{
    EXPECT_EQ(cartons("P201000001"), (QStringList{"CT20100001", "CT20100002"}));
    EXPECT_EQ(columnValues("product_serial_pallet_carton_get N'DEMO', N'SO00000201', N'P201000001'", "Qty"),
              (QStringList{"2", "3"}));
    EXPECT_EQ(cartons("P201000002"), QStringList{"CT20100003"});

    // A carton not on the source pallet, the same pallet twice and no destination are
    // refused and move nothing.
    EXPECT_EQ(status(move("CT20100003")), -1);
    EXPECT_EQ(status(move("CT20100001", "P201000001", "P201000001")), -1);
    EXPECT_EQ(status(move("CT20100001", "P201000001", "")), -1);
    EXPECT_EQ(cartons("P201000001").size(), 2);

    // The dialog's Process: each carton, then the line's repack with the suffix.
    ASSERT_EQ(status(move("CT20100001")), 0);
    ASSERT_EQ(status(move("CT20100002")), 0);
    ASSERT_EQ(status("update_despatch_repack N'DEMO', N'SO00000201', 1, N'P2010000020', 5, N'ADMIN', 120, 100, 80,"
                     " 350.75"),
              0);
    EXPECT_TRUE(cartons("P201000001").isEmpty());
    EXPECT_EQ(cartons("P201000002"), (QStringList{"CT20100001", "CT20100002", "CT20100003"}));
    EXPECT_EQ(scalar("SELECT qty_picked FROM sales_order_line WHERE client = 'DEMO' AND sales_order = 'SO00000201'"
                     " AND line_no = 1")
                  .toDouble(),
              7);
    EXPECT_EQ(scalar("SELECT SUM(qty_picked) FROM sales_order_line WHERE client = 'DEMO' AND sales_order = 'SO00000201'"
                     " AND pallet = 'P2010000020'")
                  .toDouble(),
              11);
    EXPECT_EQ(firstRow("delivery_pallet_get N'DEMO', N'SO00000201'").value("pallet_no").toString(), "P2010000010");

    // An order that is no longer picked takes no carton moves.
    ASSERT_TRUE(installation_->exec("UPDATE sales_order SET status = 'DESPATCHED' WHERE client = 'DEMO'"
                                    " AND sales_order = 'SO00000201'"));
    EXPECT_EQ(status(move("CT20100003", "P201000002", "P201000001")), -1);
}

// A qualified reading packs with grade "01" whatever the stock's grade: the item and the
// attributes read name the line (the demo's ITEM004 of SO00000107 was picked from lot
// SAR2603 expiring 2028-03-01), and no more than it picked is packed.
TEST_P(DespatchPalletServerTest, AScannedLineIsNamedByItsAttributes)
{
    ASSERT_EQ(status("shipment_packing_master_update N'ADMIN', N'DEMO', N'SP-S1', N'CUST01', NULL, NULL, NULL, NULL,"
                     " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"),
              0);
    ASSERT_EQ(status("so_picked_shipment_no_update N'ADMIN', N'DEMO', N'CUST01', N'SO00000107', N'', N'SP-S1', N'Y'"), 0);
    const auto scanned = [](const char* lot, const char* expiry, int qty) {
        return QStringLiteral("shipment_packing_detail_carton_update N'ADMIN', N'DEMO', N'SP-S1', N'C1', N'ITEM004', %1,"
                              " N'01', N'', N'', N'', N'', N'%2', N'', %3, NULL, N'', N'[01]ITEM004', N'+', N'N'")
            .arg(qty)
            .arg(QString::fromLatin1(lot), QString::fromLatin1(expiry));
    };
    EXPECT_EQ(status(scanned("LOT-B9", "{d'2028-03-01'}", 4)), -1) << "a lot the order did not pick";
    EXPECT_EQ(status(scanned("SAR2603", "{d'2028-04-01'}", 4)), -1) << "another expiry date";
    EXPECT_EQ(status(scanned("SAR2603", "{d'2028-03-01'}", 13)), -1) << "more than picked";
    ASSERT_EQ(status(scanned("SAR2603", "{d'2028-03-01'}", 4)), 0);
    EXPECT_EQ(scalar("SELECT SUM(qty) FROM shipment_packing_carton_line WHERE shipment_no = 'SP-S1'"
                     " AND lot_no = 'SAR2603' AND grade = 'A'")
                  .toDouble(),
              4);
}

// Repacking once kept order lines' and despatch pallets' ids without their suffix, and
// carton labels kept theirs as shown. The conversion gives the suffix back to an id ending
// in "0" when the stock holds its suffixed form or its length is the pallet series' width,
// leaves a stored id and an id it cannot tell apart, and suffixes every label; the dialog's
// list and the labels then read as before the fault.
TEST_P(DespatchPalletServerTest, StrippedPalletsEndingInZeroTakeTheStoredForm)
{
    // The demo's pallet series is "P" with 9 characters; the stock holds P000000100.
    ASSERT_EQ(scalar("SELECT ref_length FROM last_number_counter WHERE doc_type = 'PALLET'").toInt(), 9);
    ASSERT_FALSE(scalar("SELECT 1 FROM stock WHERE pallet = 'P000000100'").isNull());
    const auto linePallet = [this](int line) {
        return scalar("SELECT pallet FROM sales_order_line WHERE client = 'DEMO' AND sales_order = 'SO00000201'"
                      " AND line_no = ?1",
                      {line})
            .toString();
    };
    const int lines = scalar("SELECT COUNT(*) FROM sales_order_line WHERE client = 'DEMO' AND sales_order = 'SO00000201'")
                          .toInt();
    ASSERT_GE(lines, 2);
    struct Case {
        const char* old;
        const char* converted;
    };
    const Case lineCases[] = {
        {"P00000010", "P000000100"},  // the stock's pallet, stripped
        {"P2010000020", "P2010000020"}, // stored already
    };
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(installation_->exec("UPDATE sales_order_line SET pallet = ?1 WHERE client = 'DEMO'"
                                        " AND sales_order = 'SO00000201' AND line_no = ?2",
                                        {QString::fromLatin1(lineCases[i].old), i + 1}));
    // Measures: a stripped id of the series' width; a stripped row beside its stored twin;
    // an id typed outside any series, held nowhere.
    for (const auto& [pallet, height] : {std::pair{"P00000120", 5}, {"P00000010", 7}, {"P000000100", 9}, {"X20", 3}})
        ASSERT_TRUE(installation_->exec("INSERT INTO despatch_pallet (client, sales_order, pallet, height)"
                                        " VALUES ('DEMO', 'SO00000201', ?1, ?2)",
                                        {QString::fromLatin1(pallet), height}));
    // Labels as the old generation and a typed carton number left them.
    ASSERT_EQ(firstRow("generate_receipt_carton_label N'DEMO', N'RC00000201', N'ADMIN'").value("sqlstatus").toInt(), 0);
    ASSERT_TRUE(installation_->exec("UPDATE receipt_carton_label SET pallet = 'P00000201' WHERE receipt_no = 'RC00000201'"));
    ASSERT_TRUE(installation_->exec("UPDATE receipt_carton_label SET pallet = 'CT70' WHERE serial_no = 'RC00000201-0002'"));

    const server::SchemaScript* script = nullptr;
    for (const server::SchemaScript& s : server::schemaScripts())
        if (s.version == 711)
            script = &s;
    ASSERT_TRUE(script) << "no conversion of stripped pallets ending in 0";
    ASSERT_TRUE(installation_->exec("DELETE FROM schema_version WHERE version = 711"));
    auto db = installation_->storage();
    // Through the site service a connection it opens meanwhile migrates as every opening
    // does, and may run the conversion first: it runs once either way.
    const int applied = server::migrate(*db, QList<server::SchemaScript>{*script});
    if (testsupport::throughService())
        EXPECT_LE(applied, 1);
    else
        EXPECT_EQ(applied, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM schema_version WHERE version = 711").toInt(), 1);

    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(linePallet(i + 1), lineCases[i].converted) << lineCases[i].old;
    const platform::ResultTable measures = installation_->query(
        "SELECT pallet, height FROM despatch_pallet WHERE sales_order = 'SO00000201' AND height IN (3, 5, 7, 9)"
        " ORDER BY pallet");
    QStringList kept;
    for (const QVariantList& r : measures.rows)
        kept << r.value(0).toString() + "=" + QString::number(r.value(1).toInt());
    EXPECT_EQ(kept, (QStringList{"P000000100=9", "P000001200=5", "X20=3"}));
    // The dialog's list holds each pallet once, in the stored form.
    const QStringList listed = columnValues("delivery_pallet_get N'DEMO', N'SO00000201'", "pallet_no");
    EXPECT_EQ(listed.count("P000000100"), 1);
    EXPECT_FALSE(listed.contains("P00000010"));
    EXPECT_FALSE(listed.contains("P00000120"));

    // Labels are stored with the suffix and shown as they were.
    EXPECT_EQ(scalar("SELECT pallet FROM receipt_carton_label WHERE serial_no = 'RC00000201-0001'").toString(),
              "P000002010");
    const QStringList shown = columnValues("receipt_carton_label_get N'ADMIN', N'RC00000201'", "Pallet");
    EXPECT_EQ(shown.value(0), "P00000201");
    EXPECT_EQ(shown.value(1), "CT70");
}

TORVEKA_ON_BOTH_ENGINES(DespatchPalletServerTest);

} // namespace
