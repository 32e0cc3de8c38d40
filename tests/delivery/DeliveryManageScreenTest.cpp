// Delivery planning by date against the recording database: the requirement list and
// the warehouse look-up, a date's orders and an order's lines, the date move (a
// cancelled pop-up moves nothing), and the chart's table, type and toggle.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/MSChart.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "delivery/frmDeliveryManage.h"
#include "framework/Globals.h"
#include "lookups/frmPopupDate2.h"
#include "tests/delivery/WideLayout.h"
#include "tests/support/ScreenFixture.h"

#include <QtCharts/QBarCategoryAxis>

namespace {

using delivery::frmDeliveryManage;
using testsupport::Response;
using testsupport::scriptedLookups;
using namespace controls;

// Answers with `rows` consecutive days from 2 March 2026. The first day's trip count is
// `firstTrips`, and day i after it gets 1 + i * 0.5, so requirement(5, 2.5) gives 2.5, 1.5, 2,
// 2.5, 3: halves on both sides of an even number, which the chart's rounding is tested with.
Response requirement(int rows, double firstTrips = 1)
{
    QList<QVariantList> list;
    for (int i = 0; i < rows; ++i)
        list.append({QDate(2026, 3, 2).addDays(i), 2, 3, 30, 500, 1.5, i == 0 ? firstTrips : 1 + i * 0.5});
    // Values are matched to these names by position, so a column added here needs its value at the
    // same place in the rows above.
    return Response::rows({"delivery_date", "order_count", "line_count", "total_qty", "total_weight", "total_volume",
                           "trip_count"},
                          list);
}

class DeliveryManageScreenTest : public testsupport::ScreenTest {
protected:
    // These are the default answers; a test that needs another one registers it again with db.on
    // before the click that loads it. The warehouse is set before any screen opens, and a Get with
    // nothing chosen then asks for WH01.
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sClientWarehouse = QStringLiteral("WH01");
        db.on(QStringLiteral("system_gridtitle_get"), deliverytest::wideLayout());
        db.on(QStringLiteral("delivery_transport_reqn_get"), requirement(3));
        db.on(QStringLiteral("warehouse_sales_order_get"),
              Response::rows({"Client", "Sales Order", "Customer", "Customer Name"},
                             {{"DEMO", "SO1", "CUST01", "Kedai"}, {"DEMO", "SO2", "CUST02", "Jaya"}}));
    }
    // The calls to one procedure since the last clearCalls, as full texts. Comparing the whole
    // list also catches a call sent twice.
    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }
    // The date pop-up answers `date`, or is cancelled for an invalid one.
    void answerDate(const QDate& date)
    {
        // Must be queued before the click that opens the pop-up. The date is captured by value
        // because the handler runs after this function has returned.
        ui().queueModal([date](QWidget* w) {
            // The cast is unchecked, so queue this only when the next modal window is the date
            // pop-up.
            auto* popup = static_cast<lookups::frmPopupDate2*>(w);
            if (date.isValid())
                popup->MonthView1_DateClick(date);
            else
                popup->cmdAbort_Click();
            return 0;
        });
    }
    // Row 1 is the first day, so row 2 of the default answer is 3 March. Row and RowSel are set
    // alike to select that single row.
    void chooseDate(frmDeliveryManage* screen, int row)
    {
        auto* grid = c<FlexGrid>(screen, "Grid");
        grid->setRow(row);
        grid->setRowSel(row);
        screen->Grid_DblClick();
    }
    void chooseOrder(frmDeliveryManage* screen, int row)
    {
        auto* grid = c<FlexGrid>(screen, "grdSO");
        grid->setRow(row);
        grid->setRowSel(row);
        screen->grdSO_Click();
    }
};

TEST_F(DeliveryManageScreenTest, TheListLoadsForAWarehouseOnly)
{
    auto* screen = open<frmDeliveryManage>();
    EXPECT_EQ(c<TextBox>(screen, "txtDate", 0)->Text(), "02/03/2026");
    EXPECT_EQ(c<TextBox>(screen, "txtDate", 1)->Text(), "16/03/2026");
    EXPECT_TRUE(sent("delivery_transport_reqn_get").isEmpty()) << "nothing loads before Get";
    screen->cmdGet();
    EXPECT_EQ(sent("delivery_transport_reqn_get"),
              QStringList{"delivery_transport_reqn_get  N'WH01',  {d'2026-03-02'},  {d'2026-03-16'}"});

    // Forgets the Get above, so the counts below cover only what the look-ups cause.
    db.clearCalls();
    // The cancelled look-up empties the warehouse box, and the Get after it has no warehouse to
    // ask for and sends nothing.
    scriptedLookups().queueCancel();
    screen->cboWarehouse_DropDown();
    EXPECT_EQ(c<ComboBox>(screen, "cboWarehouse")->Text(), "");
    EXPECT_TRUE(sent("delivery_transport_reqn_get").isEmpty());
    screen->cmdGet();
    EXPECT_TRUE(sent("delivery_transport_reqn_get").isEmpty());
    scriptedLookups().queueRow({"WH02", "Second warehouse"});
    screen->cboWarehouse_DropDown();
    EXPECT_EQ(sent("delivery_transport_reqn_get").size(), 1) << "a chosen warehouse loads at once";
}

TEST_F(DeliveryManageScreenTest, ADatesOrdersTheirLinesAndTheMove)
{
    auto* screen = open<frmDeliveryManage>();
    screen->cmdGet();
    chooseDate(screen, 2);
    EXPECT_EQ(sent("warehouse_sales_order_get"),
              QStringList{"warehouse_sales_order_get  N'WH01',  {d'2026-03-03'}"});
    EXPECT_TRUE(c<Frame>(screen, "fraSO")->isVisible());
    EXPECT_EQ(c<Frame>(screen, "fraSO")->Caption(), "Sales Orders - 03/03/2026");

    // A date picked with no order chosen changes only the box.
    answerDate(QDate(2026, 3, 9));
    screen->cmdDate_Click(2);
    EXPECT_TRUE(sent("delivery_date_change_salesorder").isEmpty());

    // Choosing an order puts the listed day, 3 March, back into the date box, replacing the 9
    // March picked before.
    chooseOrder(screen, 2);
    EXPECT_EQ(c<TextBox>(screen, "txtSalesOrder")->Text(), "SO2");
    EXPECT_EQ(c<TextBox>(screen, "txtDate", 2)->Text(), "03/03/2026");
    screen->cmdSODetails_Click();
    // The customer comes from the chosen row, and the button's caption then offers the way back to
    // the orders.
    EXPECT_EQ(sent("get_sales_details"), QStringList{"get_sales_details  N'DEMO',  N'CUST02',  N'SO2', NULL,  N'SOENT01'"});
    EXPECT_EQ(c<CommandButton>(screen, "cmdSODetails")->Caption(), "Orders");

    // A cancelled pop-up moves nothing; a chosen date moves at once, then both lists reload.
    answerDate(QDate());
    screen->cmdDate_Click(2);
    EXPECT_TRUE(sent("delivery_date_change_salesorder").isEmpty());
    // The move is answered with a refusal, so the reloads checked below are shown not to depend on
    // its success.
    db.on(QStringLiteral("delivery_date_change_salesorder"), Response::status(-1, "Refused."));
    db.clearCalls();
    answerDate(QDate(2026, 3, 10));
    screen->cmdDate_Click(2);
    // The new date travels as dd/MM/yyyy text with the user first, unlike the {d'...'} dates of
    // the two list calls.
    EXPECT_EQ(sent("delivery_date_change_salesorder"),
              QStringList{"delivery_date_change_salesorder  N'ADMIN',  N'DEMO',  N'SO2',  N'10/03/2026'"});
    EXPECT_EQ(sent("delivery_transport_reqn_get").size(), 1) << "reloaded whatever the answer";
    // The orders are reloaded for the day still on show, 3 March, not for the 10 March asked for.
    EXPECT_EQ(sent("warehouse_sales_order_get"),
              QStringList{"warehouse_sales_order_get  N'WH01',  {d'2026-03-03'}"});

    screen->cmdCloseSO_Click();
    EXPECT_FALSE(c<Frame>(screen, "fraSO")->isVisible());
}

TEST_F(DeliveryManageScreenTest, TheChartShowsFourteenRoundedDaysAsBarsOrLine)
{
    auto* screen = open<frmDeliveryManage>();
    auto* chart = c<MSChart>(screen, "msChart");
    auto* toggle = c<CommandButton>(screen, "cmdChart");
    db.on(QStringLiteral("delivery_transport_reqn_get"), requirement(5, 2.5));
    auto* tabs = c<TabStrip>(screen, "tabChartType");
    // The type is chosen while the chart is still hidden and must hold when it opens.
    tabs->setSelectedItem(tabs->Tabs().Item(QStringLiteral("LINE")));
    screen->tabChartType_Click();
    screen->cmdChart_Click();
    EXPECT_TRUE(c<Frame>(screen, "fraChart")->isVisible());
    EXPECT_EQ(chart->chartType(), MSChart::VtChChartType2dLine);
    EXPECT_EQ(sent("delivery_transport_reqn_get"),
              QStringList{"delivery_transport_reqn_get  N'WH01',  {d'2026-03-02'},  {d'2026-03-16'}"});
    // Five days came back, yet the table has fourteen rows: 6 to 14 are filled with "--" and 0.
    ASSERT_EQ(chart->RowCount(), 14);
    EXPECT_EQ(chart->ColumnLabel(1), "Delivery Trips Requirment");
    EXPECT_EQ(chart->RowLabel(1), "02/03/2026");
    EXPECT_DOUBLE_EQ(chart->Data(1, 1), 2) << "2.5 rounds to the even 2";
    EXPECT_DOUBLE_EQ(chart->Data(2, 1), 2) << "1.5 rounds to 2";
    EXPECT_DOUBLE_EQ(chart->Data(4, 1), 2) << "2.5 again";
    EXPECT_DOUBLE_EQ(chart->Data(5, 1), 3);
    EXPECT_EQ(chart->RowLabel(6), "--");
    EXPECT_DOUBLE_EQ(chart->Data(14, 1), 0);
    tabs->setSelectedItem(tabs->Tabs().Item(QStringLiteral("BAR")));
    screen->tabChartType_Click();
    EXPECT_EQ(chart->chartType(), MSChart::VtChChartType2dBar) << "applied at once";
    // Fourteen dates do not fit side by side: they stand upright, whole, not cut to "02 ...".
    const QList<QAbstractAxis*> bottom = chart->chart()->axes(Qt::Horizontal);
    // Stops here on an empty list, since first() below needs an element.
    ASSERT_FALSE(bottom.isEmpty());
    auto* dates = qobject_cast<QBarCategoryAxis*>(bottom.first());
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->labelsAngle(), -90);
    EXPECT_EQ(dates->at(0), "02/03/2026");

    screen->cmdChart_Click();
    EXPECT_FALSE(c<Frame>(screen, "fraChart")->isVisible());
    EXPECT_EQ(toggle->Tag(), "OFF");
    // Twenty rows: the first fourteen. No rows: the chart keeps what it had.
    db.on(QStringLiteral("delivery_transport_reqn_get"), requirement(20));
    screen->cmdChart_Click();
    // 2 March plus 13 days; the remaining six of the twenty are dropped.
    EXPECT_EQ(chart->RowLabel(14), "15/03/2026");
    // The button toggles, so the chart is closed here to make the next click open and load it
    // again.
    screen->cmdChart_Click();
    db.on(QStringLiteral("delivery_transport_reqn_get"), Response::empty());
    screen->cmdChart_Click();
    EXPECT_EQ(chart->RowLabel(14), "15/03/2026");
}

} // namespace
