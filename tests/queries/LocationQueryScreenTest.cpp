// The location and pallet query against the recording database: the mode from the Tag,
// the aisle and pick lists, the four queries with their keys, suffix rules and messages,
// the tabs with and without a location, the look-ups, the reports and the drill-down
// into an instance not activated yet.

#include "tests/queries/QueriesFixture.h"
#include "tests/support/RecordingReportRunner.h"

#include "controls/DTPicker.h"
#include "framework/DrillDown.h"
#include "queries/frmQueryPltLoc.h"

namespace {

using namespace queriestest;
using queries::frmQueryPltLoc;

// Opens the location and pallet screen by its Tag, sets its boxes and tabs, calls its handlers
// directly and then reads what came out: the SQL texts sent, the prompts shown and the reports
// run. SetUp gives canned replies, and a test overrides one with a further db.on when it needs
// another answer. Calls, prompts and report runs pile up during a test, so they are cleared just
// before the step under test or only the last one is read.
class LocationQueryTest : public QueriesScreenTest {
protected:
    // Blanks are collapsed, so the expected texts need not follow the spacing of the statement as
    // sent.
    QStringList calls(const char* procedure) const { return simplified(sent(procedure)); }
    QStringList allCalls() const { return simplified(db.texts()); }
    void SetUp() override
    {
        QueriesScreenTest::SetUp();
        g_sClientWarehouse = QStringLiteral("WH01");
        // Fixes today, on which the default period rests: 2026-02-02 to 2026-03-02 in the history
        // tests.
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        queries::registerQueryPltLoc();
        db.on(QStringLiteral("get_aisle"), Response::rows({"Aisle"}, {{"A"}, {"B"}}));
        db.on(QStringLiteral("get_whse_location_status"),
              Response::rows({"location", "pct_used", "pct_weight", "status"}, {{"A-01-01-1", 50, 10, "IN USE"}}));
        db.on(QStringLiteral("pallet_location_get"), Response::rows({"Pallet", "Location"}, {{"P00000012", "A-01-01-1"}}));
        db.on(QStringLiteral("exec gridbox_location_attribute_get"),
              Response::rows({"Location", "Item"}, {{"A-01-01-1", "ITEM001"}}));
        db.on(QStringLiteral("exec gridbox_movements_history_get"), Response::rows({"Date", "Movement"}, {{"2026-03-01", "PUTAWAY"}}));
        db.on(QStringLiteral("exec gridbox_warehouse_pallet_get"), Response::rows({"Pallet", "Item"}, {{"P00000012", "ITEM001"}}));
        db.on(QStringLiteral("location_status_get"), Response::row({"Status"}, {"AVAIL"}));
    }

    frmQueryPltLoc* open(const QString& tag) { return openTagged<frmQueryPltLoc>(tag); }

    // Only selects the tab; a test calls the matching _Click handler itself where the screen must
    // react.
    static void pickTab(TabStrip* tabs, const char* key)
    {
        // The status strip's "ALL" has no key: the first tab.
        (*key ? tabs->Tabs().Item(QString::fromLatin1(key)) : tabs->Tabs().Item(1))->setSelected(true);
    }

    // Collects each report as one text, verb and file followed by the parameters, joined by bars;
    // an empty parameter leaves two bars side by side.
    testsupport::RecordingReportRunner runner;
};

TEST_F(LocationQueryTest, TheTagChoosesWhatThePickListHolds)
{
    frmQueryPltLoc* loc = open(queries::kQueryLocationTag);
    EXPECT_EQ(loc->mode(), frmQueryPltLoc::Mode::Location);
    EXPECT_EQ(calls("get_aisle"), QStringList{"get_aisle N'WH01'"});
    // Opening already fills the pick list for the first aisle, without a click.
    EXPECT_EQ(calls("get_whse_location_status"),
              QStringList{"get_whse_location_status N'WH01', NULL, N'A', N'LOCSTKHELPLOC'"});
    EXPECT_EQ(c<Label>(loc, "lblPltLoc")->Caption(), "Location");
    EXPECT_TRUE(calls("system_gridtitle_get").contains("system_gridtitle_get N'LOCSTKHELPLOC'"));

    frmQueryPltLoc* pal = open(queries::kQueryPalletTag);
    auto* aisles = c<FlexGrid>(pal, "grdAisle");
    // Heading, the two aisles of the reply and an added All make four rows. The check is fatal
    // because row 3 is read next.
    ASSERT_EQ(aisles->Rows(), 4);
    EXPECT_EQ(aisles->TextMatrix(3, 0), "All");
    EXPECT_EQ(c<Label>(pal, "lblPltLoc")->Caption(), "Pallet Number");
    db.clearCalls();
    aisles->setRow(3);
    pal->grdAisle_Click();
    EXPECT_EQ(calls("pallet_location_get"), QStringList{"pallet_location_get N'WH01', NULL, N'PALLET_QUERY', N'All'"});
    // A pick-list click puts the pallet into the box and queries it with its suffix.
    db.clearCalls();
    c<FlexGrid>(pal, "grdPltLoc")->setRow(1);
    pal->grdPltLoc_Click();
    EXPECT_EQ(c<ComboBox>(pal, "cboPltLoc")->Text(), "P00000012");
    // The query adds a 0 to the pallet number, P00000012 becoming P000000120, while the box keeps
    // it as picked.
    EXPECT_EQ(calls("gridbox_warehouse_pallet_get"),
              QStringList{"exec gridbox_warehouse_pallet_get N'PLTSTK1', N'WH01', N'P000000120'"});

    // Any other Tag lists aisles but answers no query and no pick-list click.
    frmQueryPltLoc* none = open(QStringLiteral("g_fSomethingElse"));
    // Cleared after opening, which sends calls of its own. The text put into the box rules out an
    // empty box as the cause of the silence.
    db.clearCalls();
    c<ComboBox>(none, "cboPltLoc")->setText(QStringLiteral("A-01"));
    none->cmdGet();
    EXPECT_TRUE(allCalls().isEmpty());
}

TEST_F(LocationQueryTest, LocationStockSendsPatternUsageAndStatusKeys)
{
    frmQueryPltLoc* loc = open(queries::kQueryLocationTag);
    struct Case {
        const char* typed;
        const char* usage;
        const char* status;
        const char* sent;
    };
    // A01 carries no wildcard and gets % at its end; A%1 has one and is sent as typed. The empty
    // status stands for the first tab and goes out as NULL.
    const Case cases[] = {
        {"A01", "ALL", "", "N'A01%', N'ALL', NULL"},
        {"A%1", "ALL", "AVAIL", "N'A%1', N'ALL', N'AVAIL'"},
        {"A01", "OCCUPIED", "BLOCKED", "N'%', N'OCCUPIED', N'BLOCKED'"}, // usage empties the box
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sent);
        // One screen serves all cases, so each round sets the box and both tabs again.
        c<ComboBox>(loc, "cboPltLoc")->setText(QString::fromLatin1(k.typed));
        pickTab(c<TabStrip>(loc, "tabStatus"), k.status);
        pickTab(c<TabStrip>(loc, "tabUsage"), k.usage);
        db.clearCalls();
        loc->tabStatus_Click();
        loc->cmdGet();
        // last() needs a list that is not empty, hence the fatal check. Only the last call is
        // compared, because the tab click can query before Get does.
        ASSERT_FALSE(calls("gridbox_location_attribute_get").isEmpty());
        EXPECT_EQ(calls("gridbox_location_attribute_get").last(),
                  QStringLiteral("exec gridbox_location_attribute_get N'LOCSTK1', N'WH01', %1").arg(QLatin1String(k.sent)));
    }
    // No rows: the plain message; a blank warehouse: the grid emptied, nothing said.
    db.on(QStringLiteral("exec gridbox_location_attribute_get"), Response::empty());
    ui().clear();
    loc->cmdGet();
    EXPECT_EQ(ui().prompts(), QStringList{"No records found for specified criterion."});
    EXPECT_EQ(lastStyle(), 0);
    c<ComboBox>(loc, "cboWarehouse")->setText(QString());
    ui().clear();
    db.clearCalls();
    loc->cmdGet();
    EXPECT_TRUE(allCalls().isEmpty());
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(LocationQueryTest, HistoryCoversTheEndDateAndNamesWhatHasNone)
{
    frmQueryPltLoc* loc = open(queries::kQueryLocationTag);
    pickTab(c<TabStrip>(loc, "tabOption"), "HISTORY");
    ui().clear();
    loc->tabOption_Click();
    EXPECT_TRUE(ui().messages().isEmpty()) << "no location: the tab queries nothing";
    EXPECT_TRUE(c<DTPicker>(loc, "DTPickerStartDate")->isVisibleTo(loc));
    // The missing location that the tab click passed over in silence is an error when Get is
    // pressed.
    loc->cmdGet();
    EXPECT_EQ(ui().prompts(), QStringList{"Error! Location No must be specified."});

    c<ComboBox>(loc, "cboPltLoc")->setText(QStringLiteral("A-01-01-1"));
    db.clearCalls();
    pickTab(c<TabStrip>(loc, "tabSort"), "ITEM");
    loc->tabSort_Click();
    ASSERT_FALSE(calls("gridbox_movements_history_get").isEmpty());
    // The period ends on 2026-03-02, but the call carries the day after, so that movements during
    // the last day still fall inside it. NULL holds the pallet's place.
    EXPECT_EQ(calls("gridbox_movements_history_get").last(),
              "exec gridbox_movements_history_get N'MVHIST1', N'ITEM', N'WH01', NULL, N'A-01-01-1', "
              "{d'2026-02-02'}, {d'2026-03-03'}");

    frmQueryPltLoc* pal = open(queries::kQueryPalletTag);
    pickTab(c<TabStrip>(pal, "tabOption"), "HISTORY");
    pal->tabOption_Click();
    EXPECT_FALSE(c<DTPicker>(pal, "DTPickerStartDate")->isVisibleTo(pal)) << "a pallet's history has no period";
    c<ComboBox>(pal, "cboPltLoc")->setText(QStringLiteral("P123"));
    db.on(QStringLiteral("exec gridbox_movements_history_get"), Response::empty());
    db.clearCalls();
    ui().clear();
    pal->cmdGet();
    // For a pallet the call ends after the number with its suffix: no location and no dates
    // follow. DATE is the sort when no sort tab was picked.
    EXPECT_EQ(calls("gridbox_movements_history_get"),
              QStringList{"exec gridbox_movements_history_get N'MVHIST1', N'DATE', N'WH01', N'P1230'"});
    EXPECT_EQ(ui().prompts(), QStringList{"No records matching search criterion found for pallet P1230."});
    EXPECT_EQ(lastStyle(), platform::vbInformation);
}

TEST_F(LocationQueryTest, AnEmptyPalletIsToldFromOneNeverMade)
{
    frmQueryPltLoc* pal = open(queries::kQueryPalletTag);
    // Without stock rows Get asks a second procedure, whose answer decides between the two
    // messages.
    db.on(QStringLiteral("exec gridbox_warehouse_pallet_get"), Response::empty());
    for (bool history : {false, true}) {
        SCOPED_TRACE(history);
        db.on(QStringLiteral("exec get_history_pallet"),
              history ? Response::rows({"Pallet"}, {{"P1230"}}) : Response::empty());
        c<ComboBox>(pal, "cboPltLoc")->setText(QStringLiteral("P123"));
        db.clearCalls();
        ui().clear();
        pal->cmdGet();
        EXPECT_EQ(calls("get_history_pallet"), QStringList{"exec get_history_pallet N'WH01', N'P1230'"});
        // The check uses the suffixed P1230, but the message shows P123 as typed; the history
        // message above names the suffixed number instead.
        EXPECT_EQ(ui().prompts(), QStringList{history ? "Pallet P123 is empty." : "Pallet P123 has not been created in the database."});
    }
}

TEST_F(LocationQueryTest, ReportsFollowTheViewAndAPalletsHistoryHasNoDates)
{
    frmQueryPltLoc* loc = open(queries::kQueryLocationTag);
    c<ComboBox>(loc, "cboPltLoc")->setText(QStringLiteral("A-01"));
    pickTab(c<TabStrip>(loc, "tabStatus"), "AVAIL");
    loc->cmdPreview();
    // The report gets A-01 without the % that the stock query adds, and takes the status from the
    // selected tab without a tab click.
    EXPECT_EQ(runner.runs, QStringList{"preview Warehouse Locations - Detail.Rpt|WH01|ALL|ALL|AVAIL||A-01"});

    pickTab(c<TabStrip>(loc, "tabOption"), "HISTORY");
    loc->tabOption_Click();
    runner.runs.clear();
    loc->cmdPrint();
    // The report takes the end date as it stands, 2026-03-02, not the day after that the grid's
    // query sends.
    EXPECT_EQ(runner.runs, QStringList{"print Location History.rpt|WH01|A-01|2026-02-02|2026-03-02|DATE"});

    frmQueryPltLoc* pal = open(queries::kQueryPalletTag);
    pickTab(c<TabStrip>(pal, "tabOption"), "HISTORY");
    pal->tabOption_Click();
    runner.runs.clear();
    ui().clear();
    // The argument true asks for a preview. An empty box is refused, and the message speaks of a
    // location in pallet mode too.
    pal->LocHistoryReport(true);
    EXPECT_EQ(ui().prompts(), QStringList{"Location No must be selected."});
    c<ComboBox>(pal, "cboPltLoc")->setText(QStringLiteral("P123"));
    pal->LocHistoryReport(true);
    // The two date places stay empty and the pallet goes out without its suffix. The single entry
    // also shows that the refused attempt ran nothing.
    EXPECT_EQ(runner.runs, QStringList{"preview Location History.rpt|WH01|P123|||DATE"});
}

TEST_F(LocationQueryTest, LookUpsCheckTheLocationAndCancelEmptiesThePallet)
{
    frmQueryPltLoc* loc = open(queries::kQueryLocationTag);
    c<ComboBox>(loc, "cboWarehouse")->setText(QString());
    ui().clear();
    dropDown(c<ComboBox>(loc, "cboPltLoc"));
    EXPECT_EQ(ui().prompts(), QStringList{"Warehouse must be specified."});

    // A cancelled location look-up leaves the box; the check then runs on its text.
    c<ComboBox>(loc, "cboWarehouse")->setText(QStringLiteral("WH01"));
    c<ComboBox>(loc, "cboPltLoc")->setText(QStringLiteral("Z-99"));
    db.on(QStringLiteral("location_status_get"), Response::row({"Status"}, {"BLOCKED"}));
    ui().clear();
    db.clearCalls();
    dropDown(c<ComboBox>(loc, "cboPltLoc"));
    EXPECT_EQ(c<ComboBox>(loc, "cboPltLoc")->Text(), "Z-99");
    // The prompt has several parts divided by carriage returns; the first is fixed text, and the
    // warehouse and location are looked for in the whole.
    EXPECT_EQ(ui().prompts().value(0).section(u'\r', 0, 0), "Warehouse location blocked or invalid.");
    EXPECT_TRUE(ui().prompts().value(0).contains(QLatin1String("WH01 - Z-99")));
    EXPECT_TRUE(calls("gridbox_location_attribute_get").isEmpty());
    // An available one is queried at once.
    db.on(QStringLiteral("location_status_get"), Response::row({"Status"}, {"AVAIL"}));
    dropDown(c<ComboBox>(loc, "cboPltLoc"));
    // Calls were last cleared before the blocked attempt, so the count covers both drop-downs and
    // the one call belongs to the second.
    EXPECT_EQ(calls("gridbox_location_attribute_get").size(), 1);

    frmQueryPltLoc* pal = open(queries::kQueryPalletTag);
    c<ComboBox>(pal, "cboPltLoc")->setText(QStringLiteral("P12"));
    testsupport::scriptedLookups().queueCancel();
    db.clearCalls();
    dropDown(c<ComboBox>(pal, "cboPltLoc"));
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "PALLET_QUERY");
    // A cancelled pallet look-up empties the box, where a cancelled location look-up keeps its
    // text.
    EXPECT_EQ(c<ComboBox>(pal, "cboPltLoc")->Text(), "");
    EXPECT_TRUE(calls("gridbox_warehouse_pallet_get").isEmpty());
}

TEST_F(LocationQueryTest, ADrillDownQueriesAnInstanceNotActivatedYet)
{
    framework::Form* target = framework::drillDownTarget(QStringLiteral("frmQueryPltLoc"), "Query Location", false);
    ASSERT_NE(target, nullptr);
    // The Tag must be set before Get, since it decides the mode and thereby which query is sent.
    target->setTag(queries::kQueryLocationTag);
    controls::setText(controls::findControl(target->widget(), QStringLiteral("cboWarehouse")), QStringLiteral("WH01"));
    controls::setText(controls::findControl(target->widget(), QStringLiteral("cboPltLoc")), QStringLiteral("A-01-01-1"));
    db.clearCalls();
    // Invoked by name, because the target is only known as a generic form here. Within one thread
    // Qt runs it at once, so its calls can be read straight afterwards.
    QMetaObject::invokeMethod(target->widget(), "cmdGet");
    EXPECT_EQ(calls("gridbox_location_attribute_get"),
              QStringList{"exec gridbox_location_attribute_get N'LOCSTK1', N'WH01', N'A-01-01-1%', N'ALL', NULL"});
    // The default instance is reached by name and not owned by this test, so it is unloaded
    // explicitly.
    framework::unloadDefaultInstance(QStringLiteral("frmQueryPltLoc"));
    testsupport::flushEvents();
}

} // namespace
