// The item enquiry against the recording database: the option strip (panel, enabled
// criteria, header), the period it opens with, every view's call text, the drill-down
// from the stock status (also in a second language), paging, the serial options and
// their range fields, and the report of each tab.

#include "tests/queries/QueriesFixture.h"
#include "tests/support/RecordingReportRunner.h"

#include "controls/DTPicker.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/OptionButton.h"
#include "controls/PictureBox.h"
#include "platform/Clock.h"
#include "queries/frmQueryItem.h"

namespace {

using namespace queriestest;
using queries::frmQueryItem;

// Sets up what the tests below share: a fixed clock, scripted replies for the default stock
// status, and a runner that records reports as text. A test opens the screen, fills criteria,
// picks a tab or presses a button, then compares the recorded calls, grid cells, messages or
// report runs. Replies are keyed by procedure text and can be added or replaced in mid-test. The
// call log, message list and run list keep growing, so a test clears them, or notes their size,
// just before the action it measures.
class ItemQueryTest : public QueriesScreenTest {
protected:
    void SetUp() override
    {
        QueriesScreenTest::SetUp();
        // The clock must be pinned before a screen opens, because the opening period is worked out
        // from today: 15 June 2026 gives 1 June to 15 June.
        platform::setTestNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        queries::registerQueryItem();
        // These five titles fix the grid columns the tests address by number: 0 is the
        // description, 3 is grade A and 4 is grade B. Adding or moving a title shifts the cells
        // used in the drill-down cases.
        db.on(QStringLiteral("gridbox_grade_matrix_generate"),
              Response::rows({"col_title", "col_width", "col_align"},
                             {{"Size", 7, "L"}, {"Colour", 7, "L"}, {"Class", 7, "L"}, {"A", 7, "R"}, {"B", 7, "R"}}));
        // The rows serve the drill-down cases: ordinary figures, zeros, a fraction that rounds to
        // zero and a negative. category_seq takes no grid column, so the description lands in
        // column 0 and the 65 in column 3.
        db.on(QStringLiteral("item_grade_stock_get"),
              Response::rows({"category_seq", "stock_description", "Item_Color", "Item_Class", "A", "B"},
                             {{1, "ON HAND", "", "", 65, 6},
                              {2, "ON ORDER", "", "", 60, 0},
                              {3, "ASN", "", "", 24, 0},
                              {4, "PICKED", "", "", 0.4, 0},
                              {5, "RESERVED", "", "", -3, 0}}));
        // The key includes the argument as well as the procedure name, which ties the reply to
        // this one parameter code. The two spaces between them are part of the key.
        db.on(QStringLiteral("parameter_get  N'ATTRIBUTE_RPT'"),
              Response::rows({"Param_Code"}, {{"STOCK STATUS"}, {"ITEM-LOCATION"}, {"LOCATION-ITEM"}}));
    }

    // Clears the log after opening, so the calls made while the screen loads do not count in a
    // test's expectations. Replies needed during opening must be registered before this is called.
    frmQueryItem* open()
    {
        frmQueryItem* screen = openTagged<frmQueryItem>();
        db.clearCalls();
        return screen;
    }

    // Fills the two criteria that most calls here start with. It only sets text; the tests still
    // pick a tab or call cmdGet() to make the screen load.
    void withItem(frmQueryItem* screen, const char* item = "JACKET-01")
    {
        c<ComboBox>(screen, "cboClient")->setText(QStringLiteral("DEMO"));
        c<ComboBox>(screen, "cboItemNo")->setText(QString::fromLatin1(item));
    }

    // Selecting the tab is enough to switch the screen: the tests read optionKey(), panels and
    // captions straight afterwards without any further call.
    static void pick(TabStrip* strip, const char* key) { strip->Tabs().Item(QString::fromLatin1(key))->setSelected(true); }

    // Returns the recorded calls of one procedure in simplified form, so expected texts can be
    // written with single spaces.
    QStringList calls(const char* procedure) const { return simplified(sent(procedure)); }

    // Records each run as one line: the verb, the report name, then the parameters separated by
    // bars. An empty parameter still leaves its bar, so position matters in the expected texts.
    testsupport::RecordingReportRunner runner;
};

TEST_F(ItemQueryTest, TheOpeningPeriodStartsOnTheFirstOfThisOrTheLastMonth)
{
    // The tenth is the turning point: 9 June goes back to 1 May, while 10 June stays at 1 June.
    // The January case checks that stepping back a month also steps back the year, giving 1
    // December 2025.
    const struct {
        QDate today;
        QDate start;
    } cases[] = {
        {QDate(2026, 6, 9), QDate(2026, 5, 1)},
        {QDate(2026, 6, 10), QDate(2026, 6, 1)},
        {QDate(2026, 6, 30), QDate(2026, 6, 1)},
        {QDate(2026, 1, 1), QDate(2025, 12, 1)},
        {QDate(2026, 3, 9), QDate(2026, 2, 1)},
    };
    for (const auto& k : cases)
        EXPECT_EQ(frmQueryItem::startOfPeriod(k.today), k.start) << k.today.toString(Qt::ISODate).toStdString();
    frmQueryItem* screen = open();
    EXPECT_EQ(c<DTPicker>(screen, "DTPickerStartDate")->date(), QDate(2026, 6, 1));
    EXPECT_EQ(c<DTPicker>(screen, "DTPickerEndDate")->date(), QDate(2026, 6, 15));
    EXPECT_EQ(screen->optionKey(), "INVSUMMARY");
    // The expiry date opens as null rather than today; otherwise an untouched field would act as a
    // criterion in the attribute call.
    EXPECT_TRUE(c<DTPicker>(screen, "txtExpiry")->isNull());
}

TEST_F(ItemQueryTest, EachOptionShowsItsPanelEnablesItsCriteriaAndLoadsItsHeader)
{
    frmQueryItem* screen = open();
    withItem(screen);
    db.on(QStringLiteral("get_product_config"), Response::rows({"lot_flag"}, {{"N"}}));
    // One screen goes through all the rows, so each row also proves that the previous tab's
    // settings were undone. For example, sorting by quantity is on for INVDETAIL and must be off
    // again for TRXDETAIL.
    const struct {
        const char* key;
        const char* panel;
        bool dates;
        bool sortQty;
        bool sortDate;
        const char* header;
    } cases[] = {
        {"INVDETAIL", "fraItem", false, true, false, "STQI1"},
        {"TRXDETAIL", "fraItem", true, false, true, "MVTXD1"},
        {"TRXSUMMARY", "fraItem", true, false, false, "QITXSM"},
        {"PURCHASE", "fraItem", true, false, false, "QIPODE2"},
        {"RECEIPT", "fraItem", true, false, false, "QIITRC"},
        {"SALESORDER", "fraItem", true, false, false, "QISODE"},
        {"ATTRIBUTE", "fraAttribute", false, false, false, "QISTKAT"},
        {"SERIAL", "fraSerial", false, false, false, "QISERIALETC"},
        {"OS_PICKS", "fraItem", false, false, false, "QIITMVP"},
        {"OS_PUTAWAY", "fraItem", false, false, false, "QIITMVS"},
        {"QISTKLIST", "fraItem", false, false, false, "QISTKLIST"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        // Without this, a header requested by an earlier tab could satisfy the check for the
        // current one.
        db.clearCalls();
        pick(c<TabStrip>(screen, "tabOption"), k.key);
        EXPECT_EQ(screen->optionKey(), k.key);
        // Exactly one of the three frames may show. isVisibleTo(screen) asks whether a frame would
        // be visible if the screen were, so the check holds even when the screen itself is not on
        // display.
        for (const char* frame : {"fraItem", "fraAttribute", "fraSerial"})
            EXPECT_EQ(c<Frame>(screen, frame)->isVisibleTo(screen), QLatin1String(frame) == QLatin1String(k.panel));
        EXPECT_EQ(c<DTPicker>(screen, "DTPickerStartDate")->isEnabled(), k.dates);
        EXPECT_EQ(c<OptionButton>(screen, "optStatusByQty")->isEnabled(), k.sortQty);
        EXPECT_EQ(c<OptionButton>(screen, "optByDate")->isEnabled(), k.sortDate);
        // Looks for the header among the calls instead of demanding a single one, so a tab may
        // request other headers too.
        EXPECT_TRUE(calls("system_gridtitle_get").contains(QStringLiteral("system_gridtitle_get N'%1'").arg(k.header)))
            << calls("system_gridtitle_get").join(u'\n').toStdString();
        EXPECT_EQ(c<PictureBox>(screen, "picPaging")->isVisibleTo(screen), QLatin1String(k.key) == QLatin1String("QISTKLIST"));
    }
    // The stock status has no customer box; the photo hides the grid.
    pick(c<TabStrip>(screen, "tabOption"), "INVSUMMARY");
    EXPECT_FALSE(c<Frame>(screen, "FrameCustomer")->isVisibleTo(screen));
    pick(c<TabStrip>(screen, "tabOption"), "PHOTO");
    EXPECT_FALSE(c<FlexGrid>(screen, "Grid")->isVisibleTo(screen));
    EXPECT_TRUE(c<Frame>(screen, "fraPhoto")->isVisibleTo(screen));
}

// Asks the screen for its call texts directly, without running them, so criteria can change
// between checks with no reload. Only the last step presses Get.
TEST_F(ItemQueryTest, EveryViewSendsItsCallText)
{
    frmQueryItem* screen = open();
    withItem(screen);
    // The dates differ from the opening June period, so the expected texts prove that the values
    // come from the pickers.
    c<DTPicker>(screen, "DTPickerStartDate")->setValue(QDate(2026, 5, 1));
    c<DTPicker>(screen, "DTPickerEndDate")->setValue(QDate(2026, 5, 31));
    c<ComboBox>(screen, "cboCustomer")->setText(QStringLiteral("CUST01"));
    EXPECT_EQ(screen->inventoryStatusText().simplified(), "item_grade_stock_get N'DEMO', N'JACKET-01'");
    // The final argument is the sort order. With nothing chosen, the stock detail sorts by
    // location but the movements sort by date, so the two defaults are separate.
    EXPECT_EQ(screen->stockDetailText().simplified(), "exec get_item_stock_status N'DEMO', N'JACKET-01', N'CUST01', N'LOCATION'");
    EXPECT_EQ(screen->matrixText().simplified(), "item_size_color_stock_get N'DEMO', N'JACKET-01'");
    // The task code also decides the header name: P gives QIITMVP.
    EXPECT_EQ(screen->tasksText(QStringLiteral("P")).simplified(), "stock_movement_get N'QIITMVP', N'DEMO', N'JACKET-01', N'P', N'Y'");
    EXPECT_EQ(screen->movementsText().simplified(), "exec gridbox_item_movement_get N'MVTXD1', N'DEMO', N'JACKET-01', {d'2026-05-01'},"
                                       " {d'2026-05-31'}, N'CUST01', N'DATE'");
    EXPECT_EQ(screen->summaryText().simplified(), "exec gridbox_transaction_summary_get N'QITXSM', N'DEMO', N'JACKET-01', N'CUST01',"
                                     " {d'2026-05-01'}, {d'2026-05-31'}");
    // The purchase period ends the day after the end date; the others on it.
    EXPECT_EQ(screen->purchaseText().simplified(), "exec rpt_item_purchase N'DEMO', N'JACKET-01', {d'2026-05-01'}, {d'2026-06-01'}");
    EXPECT_EQ(screen->receiptsText().simplified(),
              "exec gridbox_item_receipt_get N'QIITRC', N'DEMO', N'JACKET-01', {d'2026-05-01'}, {d'2026-05-31'}");
    EXPECT_EQ(screen->salesOrdersText().simplified(),
              "exec get_item_salesorder N'QISODE', N'DEMO', N'JACKET-01', {d'2026-05-01'}, {d'2026-05-31'}");
    EXPECT_EQ(screen->categoryText(QStringLiteral("QIRCDE2"), QStringLiteral("ASN")).simplified(),
              "exec item_query_order_get N'QIRCDE2', N'DEMO', N'JACKET-01', N'ASN'");
    // Empty criteria go as NULL, dates as date escapes.
    EXPECT_EQ(screen->attributeText().simplified(), "get_attribute_qty N'QISTKAT', N'DEMO', N'JACKET-01', NULL, NULL, NULL, NULL, "
                                       "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
    // Shows that each criterion has a fixed slot after the item: the lot goes first and the expiry
    // third, with the unused second slot still sent as NULL. Dropping a NULL would shift every
    // later criterion.
    c<TextBox>(screen, "txtLotNo")->setText(QStringLiteral("L2601"));
    c<DTPicker>(screen, "txtExpiry")->setValue(QDate(2028, 6, 15));
    EXPECT_TRUE(screen->attributeText().simplified().startsWith(
        "get_attribute_qty N'QISTKAT', N'DEMO', N'JACKET-01', N'L2601', NULL, {d'2028-06-15'}, NULL"));
    c<OptionButton>(screen, "optByLocation")->setValue(true);
    EXPECT_TRUE(screen->movementsText().simplified().endsWith("N'LOCATION'"));
    // The list is paged by client alone: the item set above does not appear in the text. The page
    // size is read from the screen because the test does not fix its value.
    EXPECT_EQ(screen->stockListText().simplified(), QStringLiteral("frmQueryItem_grid_page_get N'QISTKLIST', 1, %1, N'DEMO'")
                                           .arg(screen->pageSize()));
    // Get with no item does nothing at all on an option that needs one.
    c<ComboBox>(screen, "cboItemNo")->setText(QString());
    // Clearing here lets the check cover every procedure: not one call of any kind may follow.
    db.clearCalls();
    screen->cmdGet();
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(ItemQueryTest, AStockStatusFigureDrillsIntoTheLinesBehindItWithoutChangingTheOption)
{
    frmQueryItem* screen = open();
    withItem(screen);
    screen->cmdGet();
    auto* grid = c<FlexGrid>(screen, "Grid");
    // Rows() counts the header row, so the five categories make six rows and ON HAND sits in row
    // 1.
    ASSERT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->TextMatrix(1, 0), "ON HAND");
    EXPECT_EQ(grid->TextMatrix(1, 3), "65");
    // A cell drills when its category has a detail call and its figure does not round to zero. The
    // sign does not matter: RESERVED holds -3 and still drills. The category also picks the
    // header: QIPODE2, QIRCDE2 or QISODE2.
    const struct {
        int row;
        int col;
        const char* sent; // empty: nothing drills
    } cases[] = {
        {2, 3, "exec item_query_order_get N'QIPODE2', N'DEMO', N'JACKET-01', N'ON ORDER'"},
        {3, 3, "exec item_query_order_get N'QIRCDE2', N'DEMO', N'JACKET-01', N'ASN'"},
        {5, 3, "exec item_query_order_get N'QISODE2', N'DEMO', N'JACKET-01', N'RESERVED'"},
        {4, 3, ""}, // 0.4 rounds to 0
        {2, 4, ""}, // a zero
        {2, 0, ""}, // the label itself
        {1, 3, ""}, // no words to drill by
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sent);
        // Reloads the stock status so that the row and column numbers mean the same cells in every
        // case, whatever the previous click left in the grid. The log is cleared after it, leaving
        // only what the click sends.
        screen->cmdGet();
        db.clearCalls();
        grid->setRow(k.row);
        grid->setCol(k.col);
        screen->Grid_Click();
        const QStringList sentCalls = calls("item_query_order_get");
        EXPECT_EQ(sentCalls, *k.sent ? QStringList{QString::fromLatin1(k.sent)} : QStringList{});
        // The option must stay put because printing depends on it, as the print check after the
        // loop shows.
        EXPECT_EQ(screen->optionKey(), "INVSUMMARY");
    }
    // Print after a drill-down still prints the stock status.
    screen->cmdPrint();
    // Stops the test here if nothing ran, since last() must not be called on an empty list.
    ASSERT_FALSE(runner.runs.isEmpty());
    EXPECT_EQ(runner.runs.last(), "print Item Inventory Summary.rpt|DEMO|JACKET-01");
}

TEST_F(ItemQueryTest, TheDrillDownWorksInAnotherLanguage)
{
    MainWindow main(QStringLiteral("Item Inventory Enquiry"));
    // The two lists work as a pair: an original name and its translation sit at the same index.
    // They are parented to the main window, which deletes them, and carry the object names set
    // here.
    auto* orgNames = new ListBox(&main.window);
    orgNames->setObjectName(QStringLiteral("lstFL_OrgName"));
    auto* udNames = new ListBox(&main.window);
    udNames->setObjectName(QStringLiteral("lstFL_UdName"));
    orgNames->AddItem(QStringLiteral("~ON ORDER~"));
    udNames->AddItem(QStringLiteral("BESTELLT"));
    // Set before the screen opens, so that opening and loading both run in the second language.
    g_sLanguage = QStringLiteral("DEUTSCH");
    frmQueryItem* screen = open();
    withItem(screen);
    screen->cmdGet();
    auto* grid = c<FlexGrid>(screen, "Grid");
    ASSERT_GE(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 0), "BESTELLT");
    db.clearCalls();
    grid->setRow(2);
    grid->setCol(3);
    screen->Grid_Click();
    // The cell reads BESTELLT, yet the call must carry ON ORDER. The drill-down therefore has to
    // work from the original category name and not from the text shown in the grid.
    EXPECT_EQ(calls("item_query_order_get"),
              QStringList{"exec item_query_order_get N'QIPODE2', N'DEMO', N'JACKET-01', N'ON ORDER'"});
    // The language is a global that outlives this test, so it is set again for the tests that
    // follow.
    g_sLanguage = QStringLiteral("TORVEKA");
}

TEST_F(ItemQueryTest, PagingNeverGoesBelowPageOneNorPastTheLast)
{
    // Each page reply carries the number of the last page in its own column; here it is always 3.
    db.on(QStringLiteral("frmQueryItem_grid_page_get"),
          Response::rows({"Item", "Description", "last_page"}, {{"JACKET-01", "Rain Jacket", 3}}));
    frmQueryItem* screen = open();
    c<ComboBox>(screen, "cboClient")->setText(QStringLiteral("DEMO"));
    auto* page = c<TextBox>(screen, "txtPage");
    // Last before any page is known loads page 1.
    screen->cmdPageLast_Click();
    EXPECT_EQ(page->Text(), "1");
    pick(c<TabStrip>(screen, "tabOption"), "QISTKLIST");
    // The button's tag holds the last page number from the latest reply, which is the upper limit
    // for the next and last buttons.
    EXPECT_EQ(controls::tag(c<CommandButton>(screen, "cmdPageLast")), "3");
    // The cases run in order and each starts from the page the one before left. From 1, next gives
    // 2, then 3, then 3 again at the limit. Typed text is read as a number: 2.7 is cut to 2, while
    // 0 and abc become 1.
    const struct {
        const char* press;
        const char* typed; // before the press; empty: as it is
        const char* after;
    } cases[] = {
        {"previous", "", "1"}, {"next", "", "2"}, {"next", "", "3"}, {"next", "", "3"},
        {"first", "", "1"},    {"last", "", "3"}, {"enter", "0", "1"}, {"enter", "abc", "1"},
        {"enter", "2.7", "2"}, {"enter", "-2", "-2"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.press) + " " + k.typed);
        if (*k.typed)
            page->setText(QString::fromLatin1(k.typed));
        db.clearCalls();
        const QString press = QString::fromLatin1(k.press);
        if (press == u"previous")
            screen->cmdLast_Click();
        else if (press == u"next")
            screen->cmdNext_Click();
        else if (press == u"first")
            screen->cmdPage1_Click();
        else if (press == u"last")
            screen->cmdPageLast_Click();
        else
            screen->txtPage_Enter();
        EXPECT_EQ(page->Text(), k.after);
        // A negative page typed loads nothing; every other press loads the page shown.
        EXPECT_EQ(calls("frmQueryItem_grid_page_get").size(), QLatin1String(k.after) == QLatin1String("-2") ? 0 : 1);
    }
    // A stock-list click picks the item.
    auto* grid = c<FlexGrid>(screen, "Grid");
    // The last case left -2 in the box, and a negative page loads nothing, so a valid page is
    // needed before Get can fill the grid.
    page->setText(QStringLiteral("1"));
    screen->cmdGet();
    grid->setRow(1);
    // The same click handler that drills down on the stock status here copies the row's item and
    // description into the criteria.
    screen->Grid_Click();
    EXPECT_EQ(c<ComboBox>(screen, "cboItemNo")->Text(), "JACKET-01");
    EXPECT_EQ(c<ComboBox>(screen, "cboItemName")->Text(), "Rain Jacket");
}

TEST_F(ItemQueryTest, SerialOptionsSetTheirRangeAndRunOnce)
{
    frmQueryItem* screen = open();
    c<ComboBox>(screen, "cboClient")->setText(QStringLiteral("DEMO"));
    pick(c<TabStrip>(screen, "tabOption"), "SERIAL");
    auto* serials = c<TabStrip>(screen, "tabSerial");
    pick(serials, "PALLET");
    EXPECT_EQ(c<Label>(screen, "lblSerial(0)")->Caption(), "Pallet From");
    EXPECT_EQ(c<Label>(screen, "lblSerial(1)")->Caption(), "Pallet To");
    ui().messages();
    // Counting first proves that picking the tab itself raises the warning, and raises it once.
    const qsizetype before = ui().messages().size();
    pick(serials, "ALL");
    ASSERT_EQ(ui().messages().size(), before + 1);
    EXPECT_TRUE(ui().messages().last().prompt.contains("This Option may return excessive records."));
    // All takes no range, so its fields are disabled and the captions return from Pallet to Serial
    // Number.
    EXPECT_FALSE(c<ComboBox>(screen, "cboSerial(0)")->isEnabled());
    EXPECT_EQ(c<Label>(screen, "lblSerial(0)")->Caption(), "Serial Number From");
    // "All" needs an item.
    screen->cmdGet();
    EXPECT_TRUE(ui().messages().last().prompt.contains("Please specify item code"));

    // One run: a warning status shows and the rows fill the grid; a refusal shows only.
    c<ComboBox>(screen, "cboItemNo")->setText(QStringLiteral("JACKET-01"));
    // Status, message and data arrive together in each row. The three status columns stay out of
    // the grid, so the serial number appears in column 0.
    db.on(QStringLiteral("serial_number_query"),
          Response::rows({"sqlstatus", "sqlmsg", "sqlmsg2", "Serial No"},
                         {{99999, "Many serial numbers.", "", "JK-0001"}, {99999, "Many serial numbers.", "", "JK-0002"}}));
    db.clearCalls();
    screen->cmdGet();
    // Comparing the whole list proves there was one call: the message and the rows both come from
    // it, with no second query. The unused range goes as two NULLs.
    EXPECT_EQ(calls("serial_number_query"), QStringList{"serial_number_query N'DEMO', N'ALL', N'JACKET-01', NULL, NULL"});
    EXPECT_EQ(ui().messages().last().prompt.left(20), "Many serial numbers.");
    auto* grid = c<FlexGrid>(screen, "Grid");
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 0), "JK-0001");
    // Registering the procedure again replaces the earlier reply. After the refusal only the
    // header row is left, so the two serials from the previous run do not remain on display.
    db.on(QStringLiteral("serial_number_query"), Response::status(-1, "Refused."));
    screen->cmdGet();
    EXPECT_EQ(grid->Rows(), 1);

    // Movements need a client; with one, the range goes as typed.
    pick(serials, "SMOVES");
    // Only the start of the range is filled, so once a client is given the call ends with the
    // typed serial followed by NULL. The item is still JACKET-01 from the step above.
    c<ComboBox>(screen, "cboSerial(0)")->setText(QStringLiteral("JK-0001"));
    c<ComboBox>(screen, "cboClient")->setText(QString());
    db.clearCalls();
    screen->cmdGet();
    EXPECT_TRUE(calls("product_serial_movements_get").isEmpty());
    c<ComboBox>(screen, "cboClient")->setText(QStringLiteral("DEMO"));
    screen->cmdGet();
    EXPECT_EQ(calls("product_serial_movements_get"),
              QStringList{"product_serial_movements_get N'DEMO', N'JACKET-01', N'JK-0001', NULL"});
    // "Serial #" has no look-up; the drop-down says so.
    pick(serials, "SERIAL");
    dropDown(c<ComboBox>(screen, "cboSerial(0)"));
    EXPECT_EQ(ui().messages().last().prompt.left(25), "Help Window not available");
}

TEST_F(ItemQueryTest, EachTabPrintsItsReportWithItsParameters)
{
    frmQueryItem* screen = open();
    withItem(screen);
    c<DTPicker>(screen, "DTPickerStartDate")->setValue(QDate(2026, 6, 1));
    c<DTPicker>(screen, "DTPickerEndDate")->setValue(QDate(2026, 6, 30));
    // Set once for all the cases; it shows up only in the TRXDETAIL run, as LOCATION after the two
    // dates.
    c<OptionButton>(screen, "optByLocation")->setValue(true);
    // The parameter order belongs to each report: the task reports take the code P or S before the
    // item, and the movement summary has an empty customer between item and dates. Report dates
    // are written 2026/06/01, not as the date escapes used in calls.
    const struct {
        const char* tab;
        const char* serial;
        const char* run; // empty: a message instead
    } cases[] = {
        {"INVSUMMARY", "", "print Item Inventory Summary.rpt|DEMO|JACKET-01"},
        {"INVDETAIL", "", "print Item Locations - Attribute.rpt|DEMO|JACKET-01||||||||||"},
        {"TRXDETAIL", "", "print Item History.rpt|DEMO|JACKET-01|2026/06/01|2026/06/30|LOCATION|ALL|"},
        {"TRXSUMMARY", "", "print Item Inventory Movement.rpt|DEMO|JACKET-01||2026/06/01|2026/06/30"},
        {"SERIAL", "SMOVES", "print ProductSerialMovements.rpt|DEMO|JACKET-01||"},
        {"SERIAL", "STOCK", "print Stock Status - Items-Serial.rpt|DEMO|JACKET-01|ALL GRADES|"},
        {"OS_PICKS", "", "print Outstanding Tasks - Client.rpt|DEMO|P|JACKET-01"},
        {"OS_PUTAWAY", "", "print Outstanding Tasks - Client.rpt|DEMO|S|JACKET-01"},
        {"QISTKLIST", "", "print ProductIDInventoryStatus.rpt|DEMO|ADMIN|Y"},
        {"ATTRIBUTE", "", "print Stock Status - Attribute.rpt|DEMO|JACKET-01||||||||||"},
        {"PURCHASE", "", ""},
        {"MATRIX", "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.tab) + " " + k.serial);
        pick(c<TabStrip>(screen, "tabOption"), k.tab);
        // The serial tab is picked after the option tab and only where a case names one; the two
        // SERIAL cases share an option and differ only here.
        if (*k.serial)
            pick(c<TabStrip>(screen, "tabSerial"), k.serial);
        runner.runs.clear();
        // Taken after the tabs are picked, so a message raised by a pick is not mistaken for one
        // raised by Print.
        const qsizetype shown = ui().messages().size();
        screen->cmdPrint();
        if (*k.run) {
            EXPECT_EQ(runner.runs, QStringList{QString::fromLatin1(k.run)});
        } else {
            EXPECT_TRUE(runner.runs.isEmpty());
            ASSERT_EQ(ui().messages().size(), shown + 1);
            EXPECT_EQ(ui().messages().last().prompt, "No Report Template Available.");
        }
    }
    // No item: the tabs that need one say so.
    c<ComboBox>(screen, "cboItemNo")->setText(QString());
    pick(c<TabStrip>(screen, "tabOption"), "PURCHASE");
    // With an item, this same tab answered that there is no template. The different message here
    // shows that the item is checked before the template.
    screen->cmdPreview();
    EXPECT_EQ(ui().messages().last().prompt, "Error! Item No must be specified.");
    // Outstanding tasks can be reported for the whole client, so a missing item is no error: the
    // report runs with an empty last parameter.
    pick(c<TabStrip>(screen, "tabOption"), "OS_PICKS");
    runner.runs.clear();
    screen->cmdPreview();
    EXPECT_EQ(runner.runs, QStringList{"preview Outstanding Tasks - Client.rpt|DEMO|P|"});
    // An attribute report code outside the three prints nothing and says so.
    pick(c<TabStrip>(screen, "tabOption"), "ATTRIBUTE");
    auto* reports = c<ComboBox>(screen, "cboReport");
    // With the list untouched, this tab printed Stock Status - Attribute.rpt. The added entry goes
    // to the end of the list, so the index ListCount() - 1 selects it.
    reports->AddItem(QStringLiteral("SOMETHING ELSE"));
    reports->setListIndex(reports->ListCount() - 1);
    runner.runs.clear();
    screen->cmdPrint();
    EXPECT_TRUE(runner.runs.isEmpty());
    EXPECT_EQ(ui().messages().last().prompt, "No Report Template Available.");
}

} // namespace
