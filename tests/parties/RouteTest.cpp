// The route screen against the recording database (the tabs and their letters, the route
// record, the drops page's numbers and questions) and its procedures on both engines (a
// route with drops typed, appended, inserted and cleared, as the customer screen sees
// them; the refusals).

#include "parties/routes/frmRoute.h"
#include "tests/parties/PartiesScreenFixture.h"

using namespace customertest;
using testsupport::scriptedLookups;
using testsupport::scriptedUi;

namespace {

// Columns are addressed by position further down: 3 is the customer and 4 the delivery point. A
// change of order here has to be carried into those reads and into the rows in SetUp.
const QStringList kDropColumns{"route_id", "drop_seq", "client", "customer", "delivery", "name", "city", "postcode"};

// Only registers the answers; each test opens the screen itself, directly or through openDrops,
// and so can still look at the calls made while opening.
class RouteScreen : public PartiesScreenTest<parties::frmRoute> {
protected:
    void SetUp() override
    {
        PartiesScreenTest::SetUp();
        db.on(QStringLiteral("system_gridtitle_get"), layout(10));
        db.on(QStringLiteral("delivery_routes_master_get"),
              Response::rows({"route_id", "Warehouse", "despatch_grid", "vehicle_id", "load_unit", "load_volume",
                              "load_weight", "num_trip", "num_drop", "Remark"},
                             {{"R1", "WH01", "DESP1", "TRK-01", "400", "30", "9000", "2", "3", "City run"}}));
        // The three rows cover the states a click has to tell apart: row 1 is on R1 as drop 1, row
        // 2 has neither route nor drop, and row 3 has no route but still carries drop 7.
        db.on(QStringLiteral("warehouse_delivery_get"),
              Response::rows(kDropColumns, {{"R1", "1", "DEMO", "AMANAH", "AMANAH", "Amanah", "KL", "50400"},
                                            {"", "", "DEMO", "CUST01", "CUST01", "Maju", "KL", "50100"},
                                            {"", "7", "DEMO", "CUST02", "CUST02-B", "Maju 2", "KL", "50100"}}));
    }
    // This grid() hides the base class's grid(name), so the base has to be named in the call.
    controls::FlexGrid* grid() const { return PartiesScreenTest::grid("Grid"); }
    void clickRow(int row) const { PartiesScreenTest::clickRow("Grid", row); }
    // Opens the screen, chooses route R1 and shows its drops.
    void openDrops()
    {
        open();
        // The route must be chosen before the tab is shown, because without one the screen asks
        // for a route and goes back to ROUTE.
        clickRow(1);
        showTab("tabOption", "DROP");
    }
};

} // namespace

// Walks from the refusal without a route, through choosing one, to the drops list. The list takes
// its warehouse from the chosen route, not from anything typed on the drops page.
TEST_F(RouteScreen, DropsNeedARouteAndListItsWarehouseWithoutLetters)
{
    open();
    EXPECT_EQ(db.textsTo(QStringLiteral("delivery_routes_master_get")), QStringList{"delivery_routes_master_get "});
    EXPECT_EQ(screen->toolBarLetters(), "CDGS");
    showTab("tabOption", "DROP");
    EXPECT_EQ(prompts(), QStringList{"Please select Route to define."});
    // The refused tab change leaves the user on ROUTE with the list still filled.
    EXPECT_EQ(screen->currentTab(), "ROUTE");
    EXPECT_EQ(grid()->TextMatrix(1, 0), "R1");

    db.clearCalls();
    clickRow(1);
    // A click reads the record again by its id, so the fields below come from the server's answer
    // and not from the grid's cells.
    EXPECT_EQ(db.texts(), QStringList{"delivery_routes_master_get  N'R1'"});
    EXPECT_EQ(text("txtSelRoute")->Text(), "R1");
    EXPECT_EQ(text("txtSelWhse")->Text(), "WH01");
    EXPECT_EQ(text("txtLoadWeight")->Text(), "9000");
    EXPECT_EQ(text("txtNumDrop")->Text(), "3");
    // Clear leaves the selected route for the drops page.
    screen->cmdClear();
    EXPECT_EQ(text("txtRoute")->Text(), "");
    EXPECT_EQ(text("txtSelRoute")->Text(), "R1");

    db.clearCalls();
    showTab("tabOption", "DROP");
    EXPECT_EQ(screen->toolBarLetters(), "");
    // No order is sent while none has been picked; choosing one on tabOrderBy adds it as a fourth
    // argument, as the next check shows.
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_delivery_get")),
              QStringList{"warehouse_delivery_get  N'DELIVERYWHSE',  N'WH01', NULL"});
    db.clearCalls();
    showTab("tabOrderBy", "ROUTE");
    EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_delivery_get")),
              QStringList{"warehouse_delivery_get  N'DELIVERYWHSE',  N'WH01', NULL,  N'ROUTE'"});
    // Save and Delete do nothing on the drops page.
    db.clearCalls();
    screen->cmdSave();
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(RouteScreen, AClickedDropGoesOnTheRouteAtTheWholeNumberOrComesOffIt)
{
    openDrops();
    // The typed number is rounded to a whole one, halves going to the even neighbour: 2.5 gives 2
    // and 3.5 gives 4. With nothing typed, or a negative number, the row's own drop is sent: 7 for
    // row 3, and 0 for row 2, which has none. Row 1 is already on a route, so the typed 5 plays no
    // part: Yes sends NULL and -1 to take it off, No sends nothing.
    const struct {
        int row;
        const char* typed;
        // 0 means that no question is expected; vbYes and vbNo are both non-zero, so the value can
        // serve as a flag.
        int answer;
        const char* sent; // empty: nothing sent
    } cases[] = {
        {2, "2.5", 0, "  N'R1',  N'2'"},
        {2, "3.5", 0, "  N'R1',  N'4'"},
        {2, "", 0, "  N'R1',  N'0'"},
        {3, "", 0, "  N'R1',  N'7'"},
        {3, "-4", 0, "  N'R1',  N'7'"},
        {1, "5", platform::vbYes, " NULL,  N'-1'"},
        {1, "5", platform::vbNo, ""},
    };
    for (const auto& c : cases) {
        db.clearCalls();
        scriptedUi().clear();
        if (c.answer)
            scriptedUi().queueAnswer(c.answer);
        text("txtDrop")->setText(QString::fromLatin1(c.typed));
        clickRow(c.row);
        const QStringList sent = db.textsTo(QStringLiteral("customer_delivery_route_update"));
        // After No the typed number stays in its field, while a sent update empties it.
        if (*c.sent == '\0') {
            EXPECT_TRUE(sent.isEmpty()) << c.row << c.typed;
            EXPECT_EQ(text("txtDrop")->Text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(prompts(), QStringList{"Clear defined route?"});
            continue;
        }
        // Read after the click and its reload. The recorder gives the same rows again, so the row
        // number still points at the same delivery point.
        const QString key = grid()->TextMatrix(c.row, 4);
        // ASSERT rather than EXPECT, since first() on an empty list must not be reached.
        ASSERT_EQ(sent.size(), 1) << c.row << c.typed;
        // The last part comes from the table with its own leading blanks, because the call text
        // puts two blanks before a quoted value and one before NULL.
        EXPECT_EQ(sent.first(), QStringLiteral("customer_delivery_route_update  N'JOHN',  N'DEMO',  N'%1',  N'%2',%3")
                                    .arg(grid()->TextMatrix(c.row, 3), key, QLatin1String(c.sent)))
            << c.row << c.typed;
        EXPECT_EQ(text("txtDrop")->Text(), "");
        EXPECT_EQ(db.textsTo(QStringLiteral("warehouse_delivery_get")),
                  QStringList{"warehouse_delivery_get  N'DELIVERYWHSE',  N'WH01', NULL,  N'DELIVERY'"});
    }
}

// The screen does no checking of its own on save: empty fields travel as NULL and the server's
// refusal is shown.
TEST_F(RouteScreen, SaveSendsTheFieldsAsTheyStandAndDeleteAsksFirst)
{
    open();
    db.on(QStringLiteral("delivery_routes_master_update"), Response::status(-1, "Invalid route ID."));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("delivery_routes_master_update")),
              QStringList{"delivery_routes_master_update  N'JOHN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"});
    // The list is fetched again even though the save was refused; the street page reloads only
    // after an accepted save.
    EXPECT_EQ(db.textsTo(QStringLiteral("delivery_routes_master_get")), QStringList{"delivery_routes_master_get "});
    EXPECT_EQ(prompts(), QStringList{"Invalid route ID."});

    // A blank route asks nothing; No keeps the route; Yes deletes it.
    db.clearCalls();
    scriptedUi().clear();
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_TRUE(prompts().isEmpty());
    clickRow(1);
    for (const int answer : {platform::vbNo, platform::vbYes}) {
        db.clearCalls();
        scriptedUi().clear();
        scriptedUi().queueAnswer(answer);
        db.on(QStringLiteral("delivery_routes_master_delete"), Response::status(0, "Route R1 deleted."));
        screen->cmdDelete();
        // The question is the only prompt: the text of the accepted delete is not shown.
        EXPECT_EQ(prompts(), QStringList{"Delete selected route?"});
        EXPECT_EQ(db.textsTo(QStringLiteral("delivery_routes_master_delete")),
                  answer == platform::vbYes ? QStringList{"delivery_routes_master_delete  N'JOHN',  N'R1'"}
                                            : QStringList{});
    }
    // Neither answer empties the route field, so the id is still there after the delete.
    EXPECT_EQ(text("txtRoute")->Text(), "R1");
}

// ---- the procedures on both engines ---------------------------------------------------------

namespace {

class RouteServer : public PartiesServerTest {
protected:
    // The defaults make an acceptable route, so a test can spoil one value at a time. Numbers are
    // passed as text, which lets a case send "many" or "1.5" and see the procedure refuse it.
    StatusRow saveRoute(const QString& route, const QString& warehouse, const QString& despatch = "DESP1",
                        const QString& unit = "400", const QString& trips = "2")
    {
        return statusOf(QStringLiteral("delivery_routes_master_update N'ADMIN', N'%1', N'%2', N'%3', N'TRK-01',"
                                       " N'%4', N'30.5', N'9000', N'%5', N'Night run'")
                            .arg(route, warehouse, despatch, unit, trips));
    }
    // An empty route becomes a bare NULL, which together with drop -1 takes the delivery point off
    // its route. Quoting it would send an empty string instead.
    StatusRow assign(const QString& customer, const QString& delivery, const QString& route, const QString& drop)
    {
        return statusOf(QStringLiteral("customer_delivery_route_update N'ADMIN', N'DEMO', N'%1', N'%2', %3, N'%4'")
                            .arg(customer, delivery,
                                 route.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("N'%1'").arg(route), drop));
    }
    // The route's drops in order, as "delivery:drop".
    QStringList drops(const QString& route)
    {
        QStringList out;
        // Fetches the warehouse's whole list in route order and filters it here, so only drops of
        // WH01 can appear. The comparison ignores case, and a missing recordset gives an empty
        // list.
        auto rs = ExecuteSQL(QStringLiteral("warehouse_delivery_get N'DELIVERYWHSE', N'WH01', NULL, N'ROUTE'"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            if (rs->Text(QStringLiteral("route_id")).compare(route, Qt::CaseInsensitive) == 0)
                out << rs->Text(QStringLiteral("delivery")) + u':' + rs->Text(QStringLiteral("drop_seq"));
        return out;
    }
};

} // namespace

// One sequence in which each step needs the drops left by the one before, so the assignments
// cannot be reordered without changing the expected numbers.
TEST_P(RouteServer, DropsAreTypedAppendedInsertedAndClearedAsTheCustomerScreenSeesThem)
{
    EXPECT_EQ(saveRoute("R9", "WH01").sqlmsg, "Route R9 created.");
    // Asked for in lower case on purpose: the route is found as R9 all the same.
    QVariantMap route = firstRow(QStringLiteral("delivery_routes_master_get N'r9'"));
    EXPECT_EQ(route.value("Warehouse").toString(), "WH01");
    EXPECT_EQ(route.value("despatch_grid").toString(), "DESP1");
    EXPECT_DOUBLE_EQ(route.value("load_volume").toDouble(), 30.5);
    EXPECT_TRUE(columnValues(QStringLiteral("delivery_routes_master_get "), "route_id").contains("R9"));

    EXPECT_EQ(assign("AMANAH", "AMANAH-PJ", "R9", "1").sqlstatus, 0);
    // Drop 0 means append: with AMANAH-PJ at 1, CUST01 becomes 2.
    EXPECT_EQ(assign("CUST01", "CUST01", "R9", "0").sqlmsg, "Delivery point CUST01 is drop 2 of route R9.");
    EXPECT_EQ(drops("R9"), (QStringList{"AMANAH-PJ:1", "CUST01:2"}));
    // Drop 1 is taken, so the newcomer is inserted there and the others move up by one: AMANAH-PJ
    // from 1 to 2, CUST01 from 2 to 3.
    EXPECT_EQ(assign("AMANAH", "AMANAH", "R9", "1").sqlstatus, 0);
    EXPECT_EQ(drops("R9"), (QStringList{"AMANAH:1", "AMANAH-PJ:2", "CUST01:3"}));
    // saveRoute sends no drop count, so this 3 comes from the assignments.
    EXPECT_EQ(firstRow(QStringLiteral("delivery_routes_master_get N'R9'")).value("num_drop").toInt(), 3);
    // The customer screen shows the route of the delivery point.
    const QVariantMap point = firstRow(QStringLiteral("get_customer_delivery N'DEMO', N'AMANAH', N'AMANAH-PJ'"));
    EXPECT_EQ(point.value("route_id").toString(), "R9");
    EXPECT_EQ(point.value("drop_seq").toInt(), 2);

    EXPECT_EQ(statusOf(QStringLiteral("delivery_routes_master_delete N'ADMIN', N'R9'")).sqlmsg2,
              "It is still used by delivery drops.");
    EXPECT_EQ(assign("AMANAH", "AMANAH-PJ", "", "-1").sqlstatus, 0);
    // Taking out drop 2 does not close the gap: CUST01 keeps 3.
    EXPECT_EQ(drops("R9"), (QStringList{"AMANAH:1", "CUST01:3"}));
    EXPECT_TRUE(firstRow(QStringLiteral("get_customer_delivery N'DEMO', N'AMANAH', N'AMANAH-PJ'"))
                    .value("route_id")
                    .toString()
                    .isEmpty());
    EXPECT_EQ(statusOf(QStringLiteral("delivery_routes_master_delete N'ADMIN', N'KL-CENTRAL'")).sqlstatus, -1);
}

TEST_P(RouteServer, BadValuesAreRefusedAndNothingIsStored)
{
    // R9 has to exist, or the assignments below would fail on the route before reaching the value
    // each one is meant to test.
    ASSERT_EQ(saveRoute("R9", "WH01").sqlstatus, 0);
    // The calls are held as functions and run inside the loop, so each status is checked right
    // after its own call. The drop number 2.5 is refused here, although the screen accepts it
    // typed, because the screen rounds before sending.
    const struct {
        std::function<StatusRow()> call;
        const char* message;
    } cases[] = {
        {[&] { return saveRoute("", "WH01"); }, "Invalid route ID."},
        {[&] { return saveRoute(QString(21, u'R'), "WH01"); }, "Invalid route ID."},
        {[&] { return saveRoute("R8", "NOWHERE"); }, "Invalid warehouse NOWHERE."},
        {[&] { return saveRoute("R8", "WH01", "NODESK"); }, "Invalid despatch station NODESK for warehouse WH01."},
        {[&] { return saveRoute("R8", "WH01", "DESP1", "many"); }, "Invalid Load Unit: many."},
        {[&] { return saveRoute("R8", "WH01", "DESP1", "4", "1.5"); }, "Invalid Number of Trips: 1.5."},
        {[&] { return assign("AMANAH", "NOSUCH", "R9", "1"); }, "Delivery point NOSUCH of customer AMANAH does not exist."},
        {[&] { return assign("AMANAH", "AMANAH", "NOROUTE", "1"); }, "Route NOROUTE does not exist."},
        {[&] { return assign("AMANAH", "AMANAH", "SINGAPORE", "1"); }, "Route SINGAPORE belongs to warehouse WH02."},
        {[&] { return assign("AMANAH", "AMANAH", "R9", "2.5"); }, "Invalid drop number 2.5."},
        {[&] { return assign("AMANAH", "AMANAH", "R9", "-3"); }, "Invalid drop number -3."},
    };
    for (const auto& c : cases) {
        const StatusRow status = c.call();
        EXPECT_EQ(status.sqlstatus, -1) << c.message;
        EXPECT_EQ(status.sqlmsg, QLatin1String(c.message));
    }
    // Four of the refused saves used R8 and five assignments were refused in all; neither a route
    // R8 nor a drop on R9 may remain from them.
    EXPECT_EQ(rowCount(QStringLiteral("delivery_routes_master_get N'R8'")), 0);
    EXPECT_TRUE(drops("R9").isEmpty());
}

// Needed for the RouteServer tests to run at all, since a TEST_P suite has no parameters until it
// is instantiated.
TORVEKA_ON_BOTH_ENGINES(RouteServer);
