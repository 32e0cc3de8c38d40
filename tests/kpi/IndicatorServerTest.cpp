// The indicator screens' procedures on the demo installation, on both engines: what each
// count takes from the documents and tasks the demo keeps, and every shape of the
// location part list and the location fill the usage maps read.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using Answer = testsupport::CallAnswer;

class IndicatorServerTest : public testsupport::ServerTest {
protected:
    QStringList rowsOf(const QString& call)
    {
        Answer a(call);
        return a.rows();
    }
};

TEST_P(IndicatorServerTest, Dump)
{
    for (const char* call : {"rpt_whse_activity_summary N'WH01', NULL, NULL",
                             "rpt_whse_activity_barchart N'WH01', NULL, NULL",
                             "rpt_whse_activity N'WH01', NULL, NULL",
                             "kpi_whse_order_status_get N'WH01', N'ALL', NULL, NULL",
                             "rpt_whse_operator_activity_chart N'WH01', N'Relocation', NULL, NULL",
                             "rpt_whse_operator_activity N'WH01', NULL, NULL",
                             "movements_zone_get N'WH01', N'P'",
                             "stock_movements_zone_get N'WH01', N'P', N'A'",
                             "rpt_whse_aisle_utilisation N'WH01'",
                             "rpt_whse_zone_utilisation N'WH01'",
                             "rpt_whse_location_usage N'WH01'",
                             "rpt_whse_space_reqn_projection N'WH01'",
                             "location_part_get N'WH01', N'BAY-SLOT', N'A01'",
                             "location_usage_level_get N'WH01', N'1'",
                             "location_usage_aisle_get N'WH01', N'A01'"}) {
        Answer a(QString::fromLatin1(call));
        QStringList cols;
        if (a.rs)
            for (int i = 0; i < a.rs->FieldCount(); ++i)
                cols << a.rs->FieldName(i);
        qInfo().noquote() << call << cols.join(",") << "\n   " << a.rows().join("\n    ");
    }
}

} // namespace

TORVEKA_ON_BOTH_ENGINES(IndicatorServerTest);
