// The indicator screens against the recording database: the chart tables and settings
// (fewer and more rows than a chart holds, the order buckets and their runs), the map's
// bands and location codes, the call texts, the ticks on a set clock, the panels, and the
// safe forms (no warehouse on a tick, one refresh at a time, a map row matching no
// header, the screen enabled again after a map).

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/MSChart.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "kpi/KpiCommon.h"
#include "kpi/frmKPIOperator.h"
#include "kpi/frmKPIOrder.h"
#include "kpi/frmKPIWhseActivity.h"
#include "kpi/frmKPIWhseUsage.h"
#include "platform/Clock.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScreenFixture.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testsupport::Response;

// The chart's table as text: "label:v1,v2|..." row by row.
QString chartText(const controls::MSChart& chart)
{
    // MSChart rows and columns count from 1. An empty chart cell reads back as the number 0 here,
    // so a row without label or values gives ":0,0,0". tableText shows the same row as ":,,",
    // which matters when expectations are copied between the two forms.
    QStringList rows;
    for (int r = 1; r <= chart.RowCount(); ++r) {
        QStringList values;
        for (int c = 1; c <= chart.ColumnCount(); ++c)
            values << QString::number(chart.Data(r, c));
        rows << chart.RowLabel(r) + u':' + values.join(u',');
    }
    return rows.join(u'|');
}

// Value 0 of each row is the label and the rest are its columns. A null cell stays blank instead
// of becoming 0, so the tests can tell a row that was never used from one whose buckets add up to
// nothing.
QString tableText(const QList<QVariantList>& table)
{
    QStringList rows;
    for (const QVariantList& row : table) {
        QStringList values;
        for (int c = 1; c < row.size(); ++c)
            values << (row.at(c).isNull() ? QString() : QString::number(row.at(c).toDouble()));
        rows << row.value(0).toString() + u':' + values.join(u',');
    }
    return rows.join(u'|');
}

// ---- pure rules ------------------------------------------------------------------------------

TEST(OrderChart, RunsOfDocumentKindsFillAtMostFiveRowsOfSevenBuckets)
{
    using kpi::OrderRow;
    struct Case {
        const char* name;
        QList<OrderRow> rows;
        QString table;
    };
    // An unused row has an empty label and seven null buckets, hence six commas. A row that is in
    // use has 0 in its untouched buckets, so one order in DATA ENTRY reads "1,0,0,0,0,0,0".
    const QString empty = QStringLiteral(":,,,,,,");
    // Each table has exactly five rows, whatever comes in. In the second case WAITING 4 and BACK
    // ORDER 3 share bucket 2 and give 7, "1.5 pcs" counts as 1.5, and PENDING-R loses its 5
    // because it has no bucket. Rows are formed from neighbouring lines of one kind, not by
    // looking the kind up, so input has to arrive grouped by kind to give one row per kind.
    const Case cases[] = {
        {"four kinds, one empty row",
         {{"RC", "CLOSED", "2"}, {"SO", "DATA ENTRY", "1"}, {"PO", "WAITING", "3"}, {"DO", "DESPATCHED", "4"}},
         "RC:0,0,0,0,0,2,0|SO:1,0,0,0,0,0,0|PO:0,3,0,0,0,0,0|DO:0,0,0,0,4,0,0|" + empty},
        {"buckets add up; DO PRINT in 5; an unknown status adds nothing; a text without a number 0",
         {{"SO", "WAITING", "4"}, {"SO", "BACK ORDER", "3"}, {"SO", "DO PRINT", "2"}, {"SO", "PENDING-R", "5"},
          {"SO", "DELETED", "x"}, {"SO", "IN TRANSIT", "1.5 pcs"}},
         "SO:0,7,0,1.5,2,0,0|" + empty + u'|' + empty + u'|' + empty + u'|' + empty},
        {"a kind coming back starts a new row",
         {{"SO", "CLOSED", "1"}, {"PO", "CLOSED", "1"}, {"SO", "CLOSED", "2"}},
         "SO:0,0,0,0,0,1,0|PO:0,0,0,0,0,1,0|SO:0,0,0,0,0,2,0|" + empty + u'|' + empty},
        {"seven kinds: five rows",
         {{"A", "CLOSED", "1"}, {"B", "CLOSED", "1"}, {"C", "CLOSED", "1"}, {"D", "CLOSED", "1"}, {"E", "CLOSED", "1"},
          {"F", "CLOSED", "1"}, {"G", "CLOSED", "1"}},
         "A:0,0,0,0,0,1,0|B:0,0,0,0,0,1,0|C:0,0,0,0,0,1,0|D:0,0,0,0,0,1,0|E:0,0,0,0,0,1,0"},
        {"no rows", {}, empty + u'|' + empty + u'|' + empty + u'|' + empty + u'|' + empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tableText(kpi::orderChartTable(c.rows)), c.table);
    }
    // Lower case is no bucket: the statuses compare exactly.
    EXPECT_EQ(kpi::orderBucket(QStringLiteral("closed")), 0);
}

TEST(ChartTables, FillersAfterTheRowsAndNothingWithoutRows)
{
    // The last row tests the conversion of texts: "5x" counts as 5 and an empty text as 0.
    const QList<QStringList> three{{"A01", "3", "1"}, {"A02", "0", "2"}, {"B01", "5x", ""}};
    const QString filled = tableText(kpi::fixedChartTable(three, 20, 2, QStringLiteral("--")));
    EXPECT_TRUE(filled.startsWith(QStringLiteral("A01:3,1|A02:0,2|B01:5,0|--:0,0|")));
    // Three rows in a table of 20 leave 17 fillers. They carry real zeros, unlike the null cells
    // of the table built from no rows at all.
    EXPECT_EQ(filled.count(QStringLiteral("--:0,0")), 17);
    // With more rows than the chart holds, the table is cut at the given size: 30 operators leave
    // 25 rows.
    QList<QStringList> many;
    for (int i = 0; i < 30; ++i)
        many << QStringList{QStringLiteral("OP%1").arg(i), "1", "2"};
    EXPECT_EQ(kpi::fixedChartTable(many, 25, 2, QStringLiteral("--")).size(), 25);
    // Without any input the filler label is not used either. Both rows come back with an empty
    // label and null values, so the chart shows no "--" categories.
    EXPECT_EQ(tableText(kpi::fixedChartTable({}, 2, 2, QStringLiteral("--"))), QStringLiteral(":,|:,"));
    // The activity chart leaves the rows after the last without label or bars.
    EXPECT_EQ(tableText(kpi::fixedChartTable({{"Picking", "1", "2", "3"}}, 2, 3, QString())),
              QStringLiteral("Picking:1,2,3|:,,"));
}

TEST(MapBands, EveryEdgeRoundingNegativeAndBlank)
{
    struct Case {
        QVariant percent;
        QString shown;
        int colour;
    };
    // The percentage is rounded first and the colour is chosen from the rounded text, so cell and
    // colour cannot disagree: 50.4 shows 50 and stays in colour 11, 50.6 shows 51 and moves to 14.
    // The upper edges are 0, 50, 75, 90 and 100, and above 100 it is 12. A negative value falls
    // into the band of 1 to 50, and a blank takes the colour of 0 while its text stays empty.
    const Case cases[] = {
        {0, "0", 10},        {0.4, "0", 10},      {0.6, "1", 11},     {1, "1", 11},
        {50, "50", 11},      {50.4, "50", 11},    {50.6, "51", 14},   {75, "75", 14},
        {76, "76", 9},       {90, "90", 9},       {91, "91", 13},     {100, "100", 13},
        {100.4, "100", 13},  {100.6, "101", 12},  {250, "250", 12},   {-5, "-5", 11},
        {QVariant(), "", 10}, {QString(""), "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent.toString().toStdString());
        const QString shown = kpi::percentText(c.percent);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(kpi::bandColour(shown), c.colour);
    }
}

TEST(MapBands, LocationCodesWithAndWithoutSeparator)
{
    // The parts are passed as aisle, bay, level and slot, the order the drill-down tests below
    // expect. The separator is trimmed before use, so " . " joins with a plain dot, and an empty
    // one runs the parts together.
    EXPECT_EQ(kpi::locationCode("A", "01", "2", "3", "-"), QStringLiteral("A-01-2-3"));
    EXPECT_EQ(kpi::locationCode("A", "01", "2", "3", ""), QStringLiteral("A0123"));
    EXPECT_EQ(kpi::locationCode("A", "01", "2", "3", " . "), QStringLiteral("A.01.2.3"));
}

// ---- screens -----------------------------------------------------------------------------------

// A pallet-location query standing in for the drill-down's target.
class QueryStandIn : public framework::Screen {
public:
    // It is registered under the real form's name further down, so the usage screen opens it
    // without knowing the difference. The two combo boxes have to exist from construction on,
    // because the caller fills them before it asks for the query.
    QueryStandIn() : Screen(QStringLiteral("frmQueryPltLoc"), 6000, 4000)
    {
        controls::declareControls(this, {{controls::Kind::ComboBox, "cboWarehouse", "", 120, 120, 1500, 315},
                                         {controls::Kind::ComboBox, "cboPltLoc", "", 120, 540, 1500, 315}});
    }
    // The tag and both boxes are read at the moment of the call. If the screen called this before
    // setting them, the recorded text would lack the warehouse or the location and the drill-down
    // tests would fail.
    void cmdGet() override
    {
        gets << QStringLiteral("%1|%2|%3").arg(Tag(), controls::text(controls::findControl(this, "cboWarehouse")),
                                                controls::text(controls::findControl(this, "cboPltLoc")));
    }
    QStringList gets;
};

// Common ground for the screen tests: one user warehouse, a fixed clock and canned answers for the
// lists that the screens load. The answers must be registered before a screen is opened, since
// opening already queries the database. A test can register the same call again to replace an
// answer given here.
class IndicatorScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sClientWarehouse = QStringLiteral("WH01");
        // The expected call texts and captions rest on this moment: 2 March appears as 02/03/2026
        // in the calls, day first, and as 02 Mar 2026 on the screen. Changing the date here means
        // changing those texts too.
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30, 5)));
        db.on(QStringLiteral("get_facility_type"), Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
        db.on(QStringLiteral("exec get_group_clients"), Response::rows({"Client"}, {{"DEMO"}, {"ACME"}}));
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"A", 8, "L", 0}, {"B", 8, "R", 0}, {"C", 8, "R", 0}, {"D", 8, "R", 0},
                              {"E", 8, "R", 0}, {"F", 8, "R", 0}, {"G", 8, "R", 0}, {"H", 8, "R", 0},
                              {"I", 8, "R", 0}, {"J", 8, "R", 0}, {"K", 8, "R", 0}, {"L", 8, "R", 0}}));
    }
    void TearDown() override
    {
        // The clock and the warehouse are global and outlive the fixture. Without this reset the
        // next test in the process would run at the fixed time and in WH01.
        ScreenTest::TearDown();
        platform::setTestNow(std::nullopt);
        g_sClientWarehouse.clear();
    }
    // The timer is stopped before the events are flushed, so no tick of its own can add database
    // calls to those a test counts. The flush then lets the work queued by the opening finish,
    // including the refresh that some screens do when they are activated.
    template <class T>
    T* openStill()
    {
        T* screen = open<T>();
        screen->timer()->stop(); // ticks by hand
        testsupport::flushEvents();
        return screen;
    }
    QString text(QWidget* form, const char* name) { return controls::text(controls::findControl(form, name)); }
};

TEST_F(IndicatorScreenTest, ActivityOpensEmptyAndRefreshesOnTheTickButtonAndList)
{
    db.on(QStringLiteral("rpt_whse_activity_summary"),
          Response::row({"spod", "spot", "ssow", "sdu", "sdm", "swopa", "swopi", "swopc", "swopt", "swolt"},
                        {"1", "6", "3", "7", "", "2", "3", "2", "7", "2"}));
    QList<QVariantList> moves;
    for (const char* m : {"Putaway", "Picking", "Replenish", "Relocation", "Check In", "Others", "X", "Y", "Z"})
        moves << QVariantList{m, "5", "3", "2"};
    // The chart call names its columns completed, assigned, unassigned, while the grid call below
    // has them the other way round. Only four of the nine movements go to the chart, so its
    // filling up to six rows shows.
    db.on(QStringLiteral("rpt_whse_activity_barchart"),
          Response::rows({"Movement", "completed", "assigned", "unassigned"}, moves.mid(0, 4)));
    // The two blanks and N' belong to the key: they keep this answer apart from the summary and
    // bar chart calls, whose names begin with the same words.
    db.on(QStringLiteral("rpt_whse_activity  N'"), Response::rows({"Movement", "unassigned", "assigned", "completed"}, moves));
    auto* s = openStill<kpi::frmKPIWhseActivity>();
    auto* chart = c<controls::MSChart>(s, "msChart");
    // Opening fetches no figures; the chart is hidden and offered.
    EXPECT_EQ(db.count(QStringLiteral("rpt_whse")), 0);
    EXPECT_EQ(text(s, "txtPOd"), QString());
    EXPECT_FALSE(c<controls::Frame>(s, "fraBarChart")->isVisibleTo(s));
    EXPECT_EQ(c<controls::CommandButton>(s, "cmdBarChart")->Caption(), QStringLiteral("Chart On"));
    EXPECT_EQ(chart->ColumnLabel(2), QStringLiteral("Assigned"));
    EXPECT_EQ(chart->seriesColor(3), QColor(255, 0, 0));
    EXPECT_EQ(s->timer()->interval(), 64000);

    // The box is cleared before the tick because the refresh is what carries its state to the
    // chart, checked by ShowLegend further down.
    c<controls::CheckBox>(s, "chkLegend")->setValue(0);
    s->Timer1_Timer();
    testsupport::flushEvents();
    // Comparing the whole list also proves that one tick sends the summary call once. From and to
    // are both the day of the set clock.
    EXPECT_EQ(db.textsTo(QStringLiteral("rpt_whse_activity_summary")),
              QStringList{kpi::frmKPIWhseActivity::callText("rpt_whse_activity_summary", "WH01", "02/03/2026",
                                                            "02/03/2026")});
    EXPECT_EQ(text(s, "txtTime"), QStringLiteral(" 02 Mar 2026 09:30:05"));
    EXPECT_EQ(text(s, "txtPOd"), QStringLiteral("1"));
    EXPECT_EQ(text(s, "txtPOT"), QStringLiteral("6"));
    EXPECT_EQ(text(s, "txtDU"), QStringLiteral("7"));
    EXPECT_EQ(text(s, "txtwopa"), QStringLiteral("2"));
    EXPECT_EQ(text(s, "txtwopT"), QStringLiteral("7"));
    EXPECT_EQ(text(s, "txtwolT"), QStringLiteral("2"));
    // Four movements: four labelled rows and two empty; the legend follows the box.
    EXPECT_EQ(chartText(*chart), QStringLiteral("Putaway:5,3,2|Picking:5,3,2|Replenish:5,3,2|Relocation:5,3,2|:0,0,0|:0,0,0"));
    EXPECT_FALSE(chart->ShowLegend());
    EXPECT_TRUE(chart->Stacking());
    // Nine movements in the grid, the sum computed.
    auto* grid = c<controls::FlexGrid>(s, "Grid");
    EXPECT_EQ(grid->Rows(), 10);
    // The answer has no total column. The screen adds 5 unassigned, 3 assigned and 2 completed to
    // get 10.
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("10"));

    c<controls::CommandButton>(s, "cmdBarChart")->click();
    EXPECT_TRUE(c<controls::Frame>(s, "fraBarChart")->isVisibleTo(s));
    EXPECT_EQ(c<controls::CommandButton>(s, "cmdBarChart")->Caption(), QStringLiteral("Chart Off"));
}

TEST_F(IndicatorScreenTest, ActivityWithoutWarehouseWarnsOnlyWhenAsked)
{
    // WH09 is in no list and the facility answer is empty, so the warehouse box has nothing to
    // select. A tick then returns without a prompt or a database call, and only the button tells
    // the user. Otherwise an unattended screen would collect a message box at every tick.
    g_sClientWarehouse = QStringLiteral("WH09");
    db.on(QStringLiteral("get_facility_type"), Response::rows({"Warehouse"}, {}));
    auto* s = openStill<kpi::frmKPIWhseActivity>();
    for (int i = 0; i < 3; ++i)
        s->Timer1_Timer();
    testsupport::flushEvents();
    EXPECT_TRUE(ui().prompts().isEmpty());
    c<controls::CommandButton>(s, "cmdRefresh")->click();
    testsupport::flushEvents();
    EXPECT_EQ(ui().prompts(), QStringList{"Please Selected Warehouse."});
    EXPECT_EQ(db.count(QStringLiteral("rpt_whse")), 0);
}

TEST(RefreshGuard, ARefreshInsideARefreshIsRefusedAndLeavesTheOuterBusy)
{
    // The guard works on the caller's flag: the first one sets it and clears it again at the end
    // of its scope. The inner guard finds it set, owns nothing, and must leave it alone when it
    // ends, or a third refresh could start while the outer one is still running.
    bool busy = false;
    {
        kpi::RefreshGuard outer(busy);
        EXPECT_TRUE(outer.owns());
        {
            kpi::RefreshGuard inner(busy);
            EXPECT_FALSE(inner.owns());
        }
        EXPECT_TRUE(busy);
    }
    EXPECT_FALSE(busy);
}

TEST_F(IndicatorScreenTest, OrderKpiRefreshesAtActivationForAllAndOneClient)
{
    db.on(QStringLiteral("kpi_whse_order_status_get"),
          Response::rows({"document_type", "Order_Status", "Qty"},
                         {{"SO", "WAITING", "4"}, {"SO", "BACK ORDER", "3"}, {"PO", "CLOSED", "1"}}));
    auto* s = openStill<kpi::frmKPIOrder>();
    EXPECT_EQ(c<controls::ComboBox>(s, "cboClient")->Text(), QStringLiteral("ALL"));
    const QString all = kpi::frmKPIOrder::callText("WH01", "ALL", "02/03/2026", "02/03/2026");
    EXPECT_EQ(db.textsTo(QStringLiteral("kpi_whse_order_status_get")).last(), all);
    auto* chart = c<controls::MSChart>(s, "msChart");
    // WAITING 4 and BACK ORDER 3 are stacked in the second bucket as 7. The grid checked below
    // keeps them as separate lines: three rows and the header.
    EXPECT_EQ(chartText(*chart).section(u'|', 0, 1), QStringLiteral("SO:0,7,0,0,0,0,0|PO:0,0,0,0,0,1,0"));
    EXPECT_EQ(chart->ColumnLabel(3), QStringLiteral("PICKING / PUTAWAY / LOADING"));
    EXPECT_EQ(chart->seriesColor(7), QColor(255, 255, 255));
    EXPECT_TRUE(chart->Stacking());
    EXPECT_TRUE(chart->ShowLegend());
    EXPECT_EQ(c<controls::FlexGrid>(s, "Grid")->Rows(), 4);

    db.clearCalls();
    // The list counts from 0 with ALL in front, so 2 is ACME after DEMO. One selection sends the
    // same call twice, and the expected list fixes that number.
    c<controls::ComboBox>(s, "cboClient")->setListIndex(2);
    testsupport::flushEvents();
    EXPECT_EQ(db.textsTo(QStringLiteral("kpi_whse_order_status_get")),
              QStringList(2, kpi::frmKPIOrder::callText("WH01", "ACME", "02/03/2026", "02/03/2026")));
}

TEST_F(IndicatorScreenTest, OperatorPanelsZonesChartAndReport)
{
    testsupport::RecordingReportRunner runner;
    db.on(QStringLiteral("rpt_whse_operator_activity_chart"),
          Response::rows({"operator", "assigned", "completed"}, {{"ADMIN", "1", "2"}, {"CLERK01", "4", "0"}, {"SUPER01", "0", "2"}}));
    db.on(QStringLiteral("rpt_whse_operator_activity  N'"),
          Response::rows({"operator", "Movement", "assigned", "completed"}, {{"ADMIN", "Picking", "4", "6"}}));
    db.on(QStringLiteral("movements_zone_get"),
          Response::rows({"Zone", "task_count", "move_count", "operator_count", "average_operator"},
                         {{"A", "3", "3", "1", "3"}, {"B", "1", "1", "0", "0"}}));
    db.on(QStringLiteral("stock_movements_zone_get"),
          Response::rows({"works_order", "item_no", "UOM", "Qty", "location_from", "location_to", "task_no", "activity"},
                         {{"WO1", "ITEM005", "CTN", "5", "A01-01-1-02", "DESP-01", "1", "1"}}));
    auto* s = openStill<kpi::frmKPIOperator>();
    // The activation refreshed: three operators and 22 fillers.
    auto* chart = c<controls::MSChart>(s, "msChart");
    EXPECT_EQ(chart->RowCount(), 25);
    EXPECT_EQ(chart->RowLabel(3), QStringLiteral("SUPER01"));
    EXPECT_EQ(chart->RowLabel(4), QStringLiteral("--"));
    EXPECT_EQ(chart->RowLabel(25), QStringLiteral("--"));
    EXPECT_EQ(chart->seriesColor(1), QColor(255, 0, 0));
    EXPECT_EQ(c<controls::FlexGrid>(s, "Grid")->TextMatrix(1, 4), QStringLiteral("10"));
    EXPECT_TRUE(c<controls::FlexGrid>(s, "Grid")->isVisibleTo(s));
    EXPECT_FALSE(c<controls::Frame>(s, "fraZone")->isVisibleTo(s));

    // Tab keys are sent, not captions.
    db.clearCalls();
    selectTab(c<controls::TabStrip>(s, "tabMovement"), "Replenish");
    // value(0) gives an empty text when no call was made, so the check fails cleanly where first()
    // would be invalid on an empty list.
    EXPECT_TRUE(db.textsTo(QStringLiteral("rpt_whse_operator_activity_chart")).value(0).contains(QStringLiteral("N'Replenish'")));
    selectTab(c<controls::TabStrip>(s, "tabPage"), "ZONES");
    EXPECT_TRUE(c<controls::Frame>(s, "fraZone")->isVisibleTo(s));
    // Opening the zones page asks for movement P and, without a click, for the tasks of the first
    // zone returned, A. That zone's cell is the bold one.
    EXPECT_EQ(db.textsTo(QStringLiteral("movements_zone_get")), QStringList{"movements_zone_get  N'WH01',  N'P'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("stock_movements_zone_get")),
              QStringList{"stock_movements_zone_get  N'WH01',  N'P',  N'A'"});
    auto* zones = c<controls::FlexGrid>(s, "grdZone");
    EXPECT_TRUE(zones->CellFontBold(1, 0));
    EXPECT_EQ(c<controls::FlexGrid>(s, "grdTasks")->TextMatrix(1, 0), QStringLiteral("WO1"));
    selectTab(c<controls::TabStrip>(s, "tabMove"), "S");
    EXPECT_TRUE(db.textsTo(QStringLiteral("movements_zone_get")).last().endsWith(QStringLiteral("N'S'")));

    // The report is asked for the warehouse and the day of the set clock, written year first here.
    // The last value stays ALL although the Replenish tab was selected above.
    s->cmdPreview();
    EXPECT_EQ(runner.runs, QStringList{"preview Operator Productivity.rpt|WH01|2026-03-02|2026-03-02|ALL"});
    s->cmdPrint();
    EXPECT_EQ(runner.runs.value(1), QStringLiteral("print Operator Productivity.rpt|WH01|2026-03-02|2026-03-02|ALL"));
}

class UsageScreenTest : public IndicatorScreenTest {
protected:
    void SetUp() override
    {
        IndicatorScreenTest::SetUp();
        db.on(QStringLiteral("get_system_config  N'LOC_SEPARATOR'"), Response::row({"sqlstatus", "cfg_value"}, {0, "-"}));
        QList<QVariantList> aisles{{"A01", "3", "1"}, {"A02", "0", "2"}, {"B01", "5", "0"}};
        db.on(QStringLiteral("rpt_whse_aisle_utilisation"), Response::rows({"Aisle", "Unused", "Used"}, aisles));
        db.on(QStringLiteral("rpt_whse_location_usage"),
              Response::rows({"percentage", "location_count"}, {{"0", "7"}, {"1 - 50", "2"}}));
        // A01 comes twice on purpose: the level map gets a column for each, but values go to the
        // first match only.
        db.on(QStringLiteral("get_aisle"), Response::rows({"Aisle"}, {{"A01"}, {"B01"}, {"A01"}}));
        db.on(QStringLiteral("location_part_get  N'WH01',  N'LEVEL'"), Response::rows({"location_part"}, {{"1"}, {"2"}}));
        db.on(QStringLiteral("location_part_get  N'WH01',  N'AISLE'"), Response::rows({"location_part"}, {{"A01"}}));
        db.on(QStringLiteral("location_part_get  N'WH01',  N'BAY-SLOT'"),
              Response::rows({"location_part"}, {{"01-01"}, {"01-02"}, {"0X"}}));
        // A map row is a run of neighbouring lines with the same bay, slot and level. The first
        // three lines make row 1, slot 02 makes row 2, and the last line starts row 3 although its
        // key was seen before.
        db.on(QStringLiteral("location_usage_level_get"),
              Response::rows({"bay", "sLot", "Level", "Aisle", "vol_used_pct", "wgt_used_pct"},
                             {{"01", "01", "1", "A01", 50.6, 10},
                              {"01", "01", "1", "B01", 100.6, 0},
                              {"01", "01", "1", "Z99", 40, 40},   // no such column: left out
                              {"01", "02", "1", "A01", QVariant(), 91},
                              {"01", "01", "1", "B01", 0, 0}}));  // the same key later: a new row
        db.on(QStringLiteral("location_usage_aisle_get"),
              Response::rows({"bay", "Level", "sLot", "vol_used_pct", "wgt_used_pct"},
                             {{"01", "1", "01", 76, 5}, {"01", "1", "02", 90.4, 5}, {"01", "2", "01", 0, 0}}));
        forms::registerForm(QStringLiteral("frmQueryPltLoc"), [] { return new QueryStandIn; });
    }
    // CellBackColor reads the grid's current cell, so this moves it and leaves it there. A test
    // that clicks afterwards has to set row and column again. The result is the palette number 0
    // to 15, or -1 when the colour is none of them.
    int cellColour(controls::FlexGrid* grid, int row, int col)
    {
        grid->setRow(row);
        grid->setCol(col);
        for (int p = 0; p < 16; ++p)
            if (grid->CellBackColor() == controls::QBColor(p))
                return p;
        return -1;
    }
};

TEST_F(UsageScreenTest, AisleViewGridTotalsAndTwentyCategories)
{
    auto* s = openStill<kpi::frmKPIWhseUsage>();
    EXPECT_EQ(s->currentOption(), QStringLiteral("AISLE"));
    EXPECT_FALSE(s->timer()->isActive());
    EXPECT_EQ(s->locationSeparator(), QStringLiteral("-"));
    auto* grid = c<controls::FlexGrid>(s, "Grid");
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("4"));
    auto* chart = c<controls::MSChart>(s, "msChart");
    EXPECT_EQ(chart->RowCount(), 20);
    EXPECT_TRUE(chartText(*chart).startsWith(QStringLiteral("A01:3,1|A02:0,2|B01:5,0|--:0,0")));
    EXPECT_EQ(chart->ColumnLabel(1), QStringLiteral("Free"));
    EXPECT_EQ(chart->seriesColor(2), QColor(255, 0, 0));

    selectTab(c<controls::TabStrip>(s, "tabOption"), "SUMMARY");
    // The same chart changes from 20 rows of two series to six rows of one. The old size must not
    // survive the change of tab, or aisle bars would remain behind the summary.
    EXPECT_EQ(chart->RowCount(), 6);
    EXPECT_EQ(chart->ColumnCount(), 1);
    EXPECT_EQ(chartText(*chart), QStringLiteral("0:7|1 - 50:2|--:0|--:0|--:0|--:0"));
    EXPECT_EQ(chart->seriesColor(1), QColor(0, 0, 255));
    // The separator is read once, at load.
    EXPECT_EQ(db.count(QStringLiteral("get_system_config  N'LOC_SEPARATOR'")), 1);
}

TEST_F(UsageScreenTest, LevelMapFromRowsWithBandsAndDrillDown)
{
    auto* s = openStill<kpi::frmKPIWhseUsage>();
    selectTab(c<controls::TabStrip>(s, "tabOption"), "LOCATION");
    auto* map = c<controls::FlexGrid>(s, "grdWhseLayout");
    // The screen is disabled only while the map is drawn. The first check shows that it happened,
    // the second that it was undone.
    EXPECT_TRUE(s->disabledWhileDrawing());
    EXPECT_TRUE(s->isEnabled());
    // Three label columns, bay, level and slot, come before one column for each of the three
    // aisles. Z99 adds none.
    EXPECT_EQ(map->Cols(), 6);
    EXPECT_EQ(map->FixedCols(), 3);
    EXPECT_EQ(map->TextMatrix(0, 3), QStringLiteral("A01"));
    EXPECT_EQ(map->Rows(), 4);
    // Row 1: bay 01 slot 01; A01 50.6 % shows 51 in light yellow, B01 101 light red.
    EXPECT_EQ(map->TextMatrix(1, 0) + map->TextMatrix(1, 1) + map->TextMatrix(1, 2), QStringLiteral("01101"));
    EXPECT_EQ(map->TextMatrix(1, 3), QStringLiteral("51"));
    EXPECT_EQ(cellColour(map, 1, 3), 14);
    EXPECT_EQ(map->TextMatrix(1, 4), QStringLiteral("101"));
    EXPECT_EQ(cellColour(map, 1, 4), 12);
    // The duplicate header A01 (column 5) is never filled.
    EXPECT_EQ(map->TextMatrix(1, 5), QString());
    // A blank percentage: an empty cell in band 0's colour.
    EXPECT_EQ(map->TextMatrix(2, 3), QString());
    EXPECT_EQ(cellColour(map, 2, 3), 10);
    EXPECT_EQ(map->TextMatrix(3, 4), QStringLiteral("0"));
    EXPECT_EQ(c<controls::Label>(s, "lblColor", 5)->BackColor(), controls::QBColor(12));

    // Weight redraws the same level.
    selectTab(c<controls::TabStrip>(s, "tabVolWgt"), "WEIGHT");
    EXPECT_EQ(map->TextMatrix(1, 3), QStringLiteral("10"));
    EXPECT_EQ(map->TextMatrix(2, 3), QStringLiteral("91"));

    // A label column does nothing; a cell opens the query on its location.
    map->setRow(1);
    map->setCol(1);
    s->grdWhseLayout_Click();
    EXPECT_EQ(forms::findOpenForm(QStringLiteral("frmQueryPltLoc")), nullptr);
    // The address is put together from the column's aisle and the row's labels, joined with the
    // configured separator: A01, bay 01, level 1, slot 01.
    map->setCol(3);
    s->grdWhseLayout_Click();
    testsupport::flushEvents();
    auto* query = dynamic_cast<QueryStandIn*>(forms::findOpenForm(QStringLiteral("frmQueryPltLoc")));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->gets, QStringList{"g_fQueryLocation|WH01|A01-01-1-01"});
}

TEST_F(UsageScreenTest, AisleMapHeadersRunsAndDrillDown)
{
    auto* s = openStill<kpi::frmKPIWhseUsage>();
    selectTab(c<controls::TabStrip>(s, "tabOption"), "LOC_AISLE");
    EXPECT_TRUE(db.textsTo(QStringLiteral("location_part_get")).contains(
        QStringLiteral("location_part_get  N'WH01',  N'BAY-SLOT',  N'A01'")));
    auto* map = c<controls::FlexGrid>(s, "grdWhseLayout");
    EXPECT_EQ(map->FixedCols(), 1);
    // Here a row is a level and the columns are bay and slot, so the two lines of level 1 share
    // row 1 and level 2 makes row 2.
    EXPECT_EQ(map->Rows(), 3);
    EXPECT_EQ(map->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(map->TextMatrix(1, 1), QStringLiteral("76"));
    EXPECT_EQ(cellColour(map, 1, 1), 9);
    EXPECT_EQ(map->TextMatrix(1, 2), QStringLiteral("90"));
    EXPECT_EQ(cellColour(map, 1, 2), 9);
    EXPECT_EQ(map->TextMatrix(2, 1), QStringLiteral("0"));
    // A header without "-" addresses nothing.
    map->setRow(1);
    map->setCol(3);
    s->grdWhseLayout_Click();
    EXPECT_EQ(forms::findOpenForm(QStringLiteral("frmQueryPltLoc")), nullptr);
    // No usage line was returned for level 2, slot 02. The click still finds its location, because
    // the code comes from the chosen aisle, the header 01-02 and the row's level, not from the
    // cell's content.
    map->setRow(2);
    map->setCol(2);
    s->grdWhseLayout_Click();
    testsupport::flushEvents();
    auto* query = dynamic_cast<QueryStandIn*>(forms::findOpenForm(QStringLiteral("frmQueryPltLoc")));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->gets, QStringList{"g_fQueryLocation|WH01|A01-01-2-02"});
}

TEST_F(UsageScreenTest, AFailedMapCallLeavesTheScreenEnabled)
{
    // The failure replaces the fixture's answer and hits while the screen is disabled for drawing.
    // It has to be enabled on this way out too, or the user could no longer click anything. The
    // map is left with its header row alone.
    db.on(QStringLiteral("location_usage_level_get"), Response::failure(3146, QStringLiteral("ODBC--call failed.")));
    auto* s = openStill<kpi::frmKPIWhseUsage>();
    selectTab(c<controls::TabStrip>(s, "tabOption"), "LOCATION");
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(c<controls::FlexGrid>(s, "grdWhseLayout")->Rows(), 1);
}

} // namespace
