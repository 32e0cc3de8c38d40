// The courier waybill procedures on the demo installation, on both engines: packages made
// from a count with the carrier's next waybill ids, amended with their previous id,
// refused for a used id, deleted; the demo carrier's label rows marking a package written;
// the carrier's template through the generic getter.

#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class CourierWaybillServerTest : public testsupport::ServerTest {
protected:
    int status(const QString& call) { return firstRow(call).value(QStringLiteral("sqlstatus"), -999).toInt(); }
    QStringList packages(const char* column)
    {
        return columnValues(QStringLiteral("delivery_packing_get N'DELIVERYCFMPACKING', N'DEMO', N'SO00000531'"), column);
    }
};

// The screen's save for SO00000531: waybill id, package number, weight, previous id, count.
QString save(const QString& id, const QString& package, const QString& weight, const QString& previous,
             const QString& count)
{
    auto c = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("N'%1'").arg(v); };
    auto n = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : v; };
    return QStringLiteral("waybill_update N'ADMIN', N'DEMO', N'SO00000531', N'DO00000531', N'CUST01', %1, %2, %3, %4, "
                          "%5, NULL, N'N', N'GLS'")
        .arg(c(id), n(package), c(weight), c(previous), n(count));
}

TEST_P(CourierWaybillServerTest, ACountMakesThePackagesWithTheCarriersNextIds)
{
    EXPECT_EQ(firstRow(QStringLiteral("get_do2 N'DEMO', N'SO00000531', NULL")).value("Carrier").toString(), "GLS");
    EXPECT_EQ(status(save("", "", "", "", "2")), 0);
    EXPECT_EQ(packages("package_no"), (QStringList{"1", "2"}));
    const QStringList ids = packages("package_id");
    ASSERT_EQ(ids.size(), 2);
    EXPECT_TRUE(ids[0].startsWith(QLatin1String("GLS")) && ids[0] != ids[1]) << ids.join(u' ').toStdString();
    // The count again makes only what is missing.
    EXPECT_EQ(status(save("", "", "", "", "3")), 0);
    EXPECT_EQ(packages("package_no"), (QStringList{"1", "2", "3"}));

    // A new id for package 2: the loaded one becomes its previous id.
    EXPECT_EQ(status(save("gls900001", "2", "4.5", ids[1], "3")), 0);
    const QVariantMap two =
        firstRow(QStringLiteral("delivery_packing_get N'DELIVERYCFMPACKING', N'DEMO', N'SO00000531', N'2'"));
    EXPECT_EQ(two.value("package_id").toString(), "GLS900001");
    EXPECT_EQ(two.value("package_id_last").toString(), ids[1]);
    EXPECT_EQ(two.value("weight").toString(), "4.5");
    // A package typed with an id and no number is the next one.
    EXPECT_EQ(status(save("MANUAL-1", "", "1", "", "")), 0);
    EXPECT_EQ(packages("package_no").last(), "4");

    struct Refusal {
        const char* name;
        QString call;
    } refusals[] = {
        {"an id another package has", save(ids[0], "3", "", "", "")},
        {"an unknown package", save("X1", "9", "", "", "")},
        {"a package number that is no number", save("X1", "N'A'", "", "", "")},
        {"no count", save("", "", "", "", "")},
        {"no sales order", QString(save("", "", "", "", "2")).replace(QLatin1String("N'SO00000531'"), QLatin1String("NULL"))},
        {"an unknown sales order",
         QString(save("", "", "", "", "2")).replace(QLatin1String("SO00000531"), QLatin1String("SO99999999"))},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(status(r.call), -1) << r.name;

    EXPECT_EQ(status(QStringLiteral("delivery_packing_delete N'ADMIN', N'DEMO', N'SO00000531', N'DO00000531', "
                                    "N'CUST01', N'MANUAL-1'")),
              0);
    EXPECT_EQ(status(QStringLiteral("delivery_packing_delete N'ADMIN', N'DEMO', N'SO00000531', N'DO00000531', "
                                    "N'CUST01', N'MANUAL-1'")),
              -1);
    EXPECT_EQ(packages("package_no"), (QStringList{"1", "2", "3"}));
}

// A count the carrier's range cannot number is refused before an id is drawn: the range
// keeps its next id and no package is made.
TEST_P(CourierWaybillServerTest, ACountTheRangeCannotNumberDrawsNothing)
{
    ASSERT_TRUE(installation_->exec("UPDATE document_id_range SET last_id = next_id + 1"
                                    " WHERE doc_type = 'WAYBILL' AND range_key = 'GLS'"));
    const auto next = [this] {
        return installation_->scalar("SELECT next_id FROM document_id_range WHERE doc_type = 'WAYBILL'"
                                     " AND range_key = 'GLS'")
            .toLongLong();
    };
    const qint64 before = next();
    const QVariantMap refused = firstRow(save("", "", "", "", "3"));
    EXPECT_EQ(refused.value("sqlstatus").toInt(), -1);
    EXPECT_EQ(refused.value("sqlmsg").toString(), "No waybill id left for carrier GLS.");
    EXPECT_EQ(next(), before);
    EXPECT_TRUE(packages("package_no").isEmpty());
    // Two fit.
    EXPECT_EQ(status(save("", "", "", "", "2")), 0);
    EXPECT_EQ(packages("package_no"), (QStringList{"1", "2"}));
    EXPECT_EQ(next(), before + 2);
}

TEST_P(CourierWaybillServerTest, TheCarriersLabelRowsMarkThePackageAndItsTemplateIsRead)
{
    EXPECT_EQ(firstRow(QStringLiteral("entity_master_get N'GLS'")).value("waybill_procedure").toString(),
              "courier_label_gls");
    EXPECT_EQ(status(QStringLiteral("validate_procedure N'courier_label_gls'")), 0);
    EXPECT_EQ(firstRow(QStringLiteral("generic_sp_get N'entity_master', N'waybill_template', N'entity_code', N'GLS'"))
                  .values()
                  .value(0)
                  .toString(),
              "Courier Waybill.rpt");
    const QString list = QStringLiteral("delivery_packing_get N'DELIVERYCFMPACKING', N'DEMO', N'SO00000532'");
    EXPECT_EQ(columnValues(list, "label_written").value(1), "");
    const QVariantMap label = firstRow(
        QStringLiteral("courier_label_gls N'ADMIN', N'DEMO', N'SO00000532', N'DO00000532', N'GLS000002'"));
    EXPECT_EQ(label.value("parcel_id").toString(), "GLS000002");
    EXPECT_EQ(label.value("customer_name").toString(), "Pasaraya Sentosa");
    EXPECT_NE(columnValues(list, "label_written").value(1), "");
    EXPECT_EQ(rowCount(QStringLiteral("rpt_courier_waybill N'ADMIN', N'DEMO', N'SO00000532', N'DO00000532', NULL")), 2);
}

TORVEKA_ON_BOTH_ENGINES(CourierWaybillServerTest);

} // namespace
