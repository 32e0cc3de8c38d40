// The count management screen: its two modes, loading a count (the tab switch clears
// the screen before the count shows), Clear, the approvals, the replies of cancel and
// close, the reversal's question and the items per work day.

#include "tests/queries/QueriesFixture.h"

#include <QRegularExpression>

namespace {

using namespace queriestest;
using queries::frmStockCountMgt;

// Replies built on this list pair columns and values by position, so a row needs its eleven values
// in exactly this order. In the ST5 row below, "C" lands in zone_code, "A%" in location_from and
// "ITEM9" in item_no.
const QStringList kMaster{"count_type", "stocktake_ref", "Warehouse", "zone_code", "location_from", "item_no",
                          "product_group", "Category", "blind_flag", "stocktake_date", "Status"};

class CountMgtTest : public QueriesScreenTest {};

TEST_F(CountMgtTest, EachModeShowsItsOwnFrame)
{
    // Both screens are the same class and differ only in the tag they are opened with, which
    // decides the mode. They stay open together, so the checks also show that one mode does not
    // disturb the other.
    frmStockCountMgt* counts = openMgt(queries::kStockCountMgtTag);
    frmStockCountMgt* status = openMgt(queries::kStockStatusExportTag);
    EXPECT_EQ(counts->mode(), frmStockCountMgt::Mode::CountManagement);
    // isVisibleTo asks whether the frame would show if its screen did, so the result does not
    // depend on the screen itself being on display.
    EXPECT_TRUE(c<Frame>(counts, "fraStockCount")->isVisibleTo(counts));
    EXPECT_FALSE(c<Frame>(counts, "fraStockStatus")->isVisibleTo(counts));
    EXPECT_EQ(status->mode(), frmStockCountMgt::Mode::StockStatus);
    EXPECT_FALSE(c<Frame>(status, "fraStockCount")->isVisibleTo(status));
    EXPECT_TRUE(c<Frame>(status, "fraStockStatus")->isVisibleTo(status));
    // The mode stays what the first activation found.
    counts->setTag(queries::kStockStatusExportTag);
    // The tag now names the other mode. A screen that read it again on activation would change
    // both its mode and the heading of its parameter grid.
    reactivate(counts);
    EXPECT_EQ(counts->mode(), frmStockCountMgt::Mode::CountManagement);
    EXPECT_EQ(c<FlexGrid>(counts, "grdParameter")->TextMatrix(0, 0), "Stock Count Reports");
}

TEST_F(CountMgtTest, LoadingACycleCountSwitchesTheTabClearsAndThenShowsIt)
{
    frmStockCountMgt* screen = openMgt();
    // These three boxes are filled first so that the Clear during loading leaves a trace: the item
    // must go, the other two must stay. List indexes count from 0, so 0 is class "A" and 1 is
    // grade "B".
    c<ComboBox>(screen, "cboItem")->setText(QStringLiteral("OLD"));
    c<ComboBox>(screen, "cboABCclass")->setListIndex(0);
    c<ComboBox>(screen, "cboGrade")->setListIndex(1);
    // Drops the calls made while the screen opened; the order compared further down must begin
    // with the look-up.
    db.clearCalls();
    // The look-up's answer and the server's replies have to be in place before the drop-down,
    // which runs the whole load in one go.
    testsupport::scriptedLookups().queueRow({"CC7"});
    db.on(QStringLiteral("stocktake_master_get"),
          Response::row(kMaster, {"CYCLECOUNT", "CC7", "WH02", "", "", "", "", "", "Y", QDate(2026, 3, 1), "WAITING"}));
    db.on(QStringLiteral("cycle_count_detail_get"),
          Response::rows({"count_type", "count_date", "Status", "Warehouse", "Location", "Zone"},
                         {{"LOCATION", QDate(2026, 3, 1), "WAITING", "WH02", "OF-01-01", "A"},
                          {"LOCATION", QDate(2026, 3, 1), "WAITING", "", "", ""}}));
    dropDown(c<ComboBox>(screen, "cboCountRef"));

    const testsupport::LookupRequest request = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(request.kind(), "STOCKTAKE");
    EXPECT_EQ(request.value(1), "DEMO");
    EXPECT_EQ(request.value(3), "DATA ENTRY");
    EXPECT_EQ(screen->countType(), "CYCLECOUNT");
    EXPECT_EQ(c<ComboBox>(screen, "cboItem")->Text(), "") << "the tab's Clear came first";
    EXPECT_EQ(c<ComboBox>(screen, "cboABCclass")->Text(), "A") << "Clear keeps the ABC and grade boxes";
    EXPECT_EQ(c<ComboBox>(screen, "cboGrade")->Text(), "B");
    EXPECT_EQ(c<ComboBox>(screen, "cboCountRef")->Text(), "CC7");
    EXPECT_EQ(c<CheckBox>(screen, "chkBlindCount")->Value(), vbChecked);
    EXPECT_EQ(c<ComboBox>(screen, "cboWarehouse")->Text(), "WH01") << "the option tab selects the first warehouse";
    // The date is shown day first: 1 March 2026 becomes 01/03/2026.
    EXPECT_EQ(c<TextBox>(screen, "txtCountDate")->Text(), "01/03/2026");
    EXPECT_EQ(screen->cycleOption(), "LOCATION");
    EXPECT_FALSE(c<TabStrip>(screen, "tabCycleCountType")->isEnabled()) << "locked until the next Clear";
    auto* grid = c<FlexGrid>(screen, "Grid");
    // Rows counts the heading too: one heading row plus the two detail rows, the second with blank
    // warehouse, location and zone.
    ASSERT_EQ(grid->Rows(), 3) << "a location row without values still shows";
    EXPECT_EQ(grid->TextMatrix(1, 1), "OF-01-01");
    // The loaded blind flag goes back to the server, after the read, before the detail.
    QStringList order;
    // Each call is cut at its first space, which leaves the procedure name. Grid title reads are
    // skipped because they only serve the headings and would break the exact comparison.
    for (const QString& text : db.texts())
        if (!text.startsWith(QLatin1String("system_gridtitle_get")))
            order << text.section(u' ', 0, 0);
    EXPECT_EQ(order, (QStringList{"stocktake_master_get", "stocktake_blind_count_update", "cycle_count_detail_get",
                                  "cycle_count_detail_get"}));
    EXPECT_TRUE(sent("stocktake_blind_count_update").value(0).endsWith(QLatin1String("N'CC7',  N'Y'")));

    screen->cmdClear();
    EXPECT_TRUE(c<TabStrip>(screen, "tabCycleCountType")->isEnabled());
    EXPECT_EQ(c<TextBox>(screen, "txtStatus")->Text(), "WAITING");
    // The loaded count was dated 1 March, so 2 March shows that Clear put its own date back and
    // did not keep the loaded one.
    EXPECT_EQ(c<TextBox>(screen, "txtCountDate")->Text(), "02/03/2026");
}

TEST_F(CountMgtTest, AStocktakeOfAnUnlistedItemShowsTheItemOnTheProductTab)
{
    frmStockCountMgt* screen = openMgt();
    // The screen starts on another tab with a number typed, so the load has to move to PRODUCT by
    // itself, and the number shows whether it touched the frame it left.
    selectTab(c<TabStrip>(screen, "tabStockTakeType"), "RANDOM");
    c<TextBox>(screen, "txtNumber")->setText(QStringLiteral("4"));
    c<ComboBox>(screen, "cboCountRef")->setText(QStringLiteral("ST5"));
    db.on(QStringLiteral("stocktake_master_get"),
          Response::row(kMaster, {"STOCKTAKE", "ST5", "WH01", "C", "A%", "ITEM9", "", "", "N", QDate(2026, 3, 2),
                                  "WAITING"}));
    testsupport::scriptedLookups().queueRow({"ST5"});
    dropDown(c<ComboBox>(screen, "cboCountRef"));
    EXPECT_EQ(c<TabStrip>(screen, "tabStockTakeType")->SelectedItem()->Key(), "PRODUCT");
    EXPECT_EQ(c<ComboBox>(screen, "cboItem")->Text(), "ITEM9");
    EXPECT_EQ(c<ComboBox>(screen, "cboZone")->Text(), "C");
    EXPECT_EQ(c<TextBox>(screen, "txtLocation")->Text(), "A%");
    EXPECT_EQ(c<TextBox>(screen, "txtNumber")->Text(), "4") << "the other frames keep their values";
    // This count's blind flag is "N" and the box was not ticked, so loading changes nothing and
    // sends nothing. The cycle count above, with "Y", does send the update.
    EXPECT_TRUE(sent("stocktake_blind_count_update").isEmpty()) << "the blind box did not change";
}

TEST_F(CountMgtTest, ActionsNeedTheApprovalAndAskBeforeTheySend)
{
    frmStockCountMgt* screen = openMgt();
    c<ComboBox>(screen, "cboCountRef")->setText(QStringLiteral("ST9"));
    db.clearCalls();
    // The approval dialog closed without an approval.
    screen->cmdCountSetup_Click();
    // No approval is queued for these three clicks, so each must stop with its own message, before
    // any question is asked.
    screen->cmdCountCancel_Click();
    screen->cmdCountPost_Click();
    EXPECT_EQ(ui().prompts(), (QStringList{"Stocktake Initialisation Aborted.", "Stocktake Cancellation Aborted.",
                                           "Stocktake Closing / Posting Aborted."}));
    // 0x70 keeps only the icon bits of a message box style. A critical box with Yes and No buttons
    // has style 16 + 4 = 20, and 20 & 0x70 is 16, vbCritical.
    EXPECT_EQ(lastStyle() & 0x70, platform::vbCritical);

    // A reversal is asked first, No being the default.
    ui().clear();
    screen->cmdUnPost_Click();
    ui().queueAnswer(platform::vbNo);
    // Neither the unanswered first question nor the No given here may lead to a second box, so the
    // prompts hold the question twice and nothing else.
    screen->cmdUnPost_Click();
    EXPECT_EQ(ui().prompts(), (QStringList{"Reverse Stocktake Posting?", "Reverse Stocktake Posting?"}));
    // 0xF00 keeps the default button bits: 256 means the second button, here No.
    EXPECT_EQ(ui().messages().first().style & 0xF00, platform::vbDefaultButton2);
    // Close / Post answered Cancel.
    approveNext();
    // The approval comes before the question, so both must be queued; without the approval the
    // click would end in the abort message and never reach this answer.
    ui().queueAnswer(platform::vbCancel);
    screen->cmdCountPost_Click();
    // The list of calls need not be empty, since an approval sends a check of its own. The pattern
    // therefore looks only for calls whose text starts with one of the procedures that would
    // change a count.
    EXPECT_TRUE(db.texts().filter(QRegularExpression("^(stocktake_posting|update_stock|stock_count_close|cancel|create)"))
                    .isEmpty())
        << db.texts().join(u'\n').toStdString();
    EXPECT_EQ(c<ComboBox>(screen, "cboCountRef")->Text(), "ST9");
}

TEST_F(CountMgtTest, RepliesOfCancelAndCloseShowTheirIconAndClear)
{
    frmStockCountMgt* screen = openMgt();
    struct Case {
        const char* procedure;
        Response reply;
        int icon;
    };
    // A status of -1 gives the critical icon, while 0 and 1 both give the information icon. The
    // third reply has message columns and no status, and still counts as a success.
    const Case cases[] = {
        {"cancel_stocktake", Response::status(-1, "Stock count ST9 is POSTED: it cannot be cancelled."), platform::vbCritical},
        {"cancel_stocktake", Response::status(0, "Stocktake ST9 cancelled."), platform::vbInformation},
        {"cancel_stocktake", Response::row({"sqlmsg", "sqlmsg2"}, {"Cancelled.", ""}), platform::vbInformation},
        {"update_stock_variance", Response::status(1, "Closed with a note."), platform::vbInformation},
        {"update_stock_variance", Response::status(-1, "Refused."), platform::vbCritical},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.procedure);
        // Set again in each pass, because the pass before left the box empty.
        c<ComboBox>(screen, "cboCountRef")->setText(QStringLiteral("ST9"));
        db.on(QString::fromLatin1(tc.procedure), tc.reply);
        ui().clear();
        approveNext();
        ui().queueAnswer(platform::vbYes);
        if (QLatin1String(tc.procedure) == QLatin1String("cancel_stocktake"))
            screen->cmdCountCancel_Click();
        else
            screen->cmdCountPost_Click();
        // The last box is the one showing the reply; the question before it has a style of its own
        // that is not compared here.
        EXPECT_EQ(lastStyle() & 0x70, tc.icon) << ui().prompts().join(u'|').toStdString();
        EXPECT_EQ(c<ComboBox>(screen, "cboCountRef")->Text(), "") << "the screen clears whatever the reply";
    }
    // Only the prompts are cleared between passes, not the calls, so the five cases add up to five
    // approval checks, one for each action.
    EXPECT_EQ(sent("authorisation_checks").size(), 5);
}

TEST_F(CountMgtTest, ItemsPerDayAreRoundedDownAndAMonthWithoutWorkDaysSaysSo)
{
    frmStockCountMgt* screen = openMgt(queries::kStockStatusExportTag);
    // The count arrives as text, "45", and must still be usable as a number in the division.
    db.on(QStringLiteral("client_customer_item_count_get"), Response::row({"item_count"}, {"45"}));
    struct Case {
        QVariant workDays;
        const char* perDay;
        bool message;
    };
    // With 45 items, 22 work days give 45 / 22 = 2.05, shown as 2, and 50 days give 0.9, shown as
    // 0 without a message. Zero days cannot be divided by, so the box stays blank and the message
    // appears.
    const Case cases[] = {{22, "2", false}, {50, "0", false}, {0, "", true}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.workDays.toString().toStdString());
        // Replaces the reply of the pass before, so the same screen sees a new number of work days
        // on each click.
        db.on(QStringLiteral("calendar_workday_get"), Response::row({"work_day"}, {tc.workDays}));
        ui().clear();
        screen->cmdVerifyItem_Click();
        EXPECT_EQ(c<TextBox>(screen, "txtClientItemCount")->Text(), "45");
        EXPECT_EQ(c<TextBox>(screen, "txtItemToCount")->Text(), tc.perDay);
        EXPECT_EQ(ui().prompts(), tc.message ? QStringList{"Cycle count period cannot be ZERO"} : QStringList{});
    }
    // The test never chooses a period, so this is the one the screen opened with: the year and the
    // month's full English name, both sent as text.
    EXPECT_EQ(sent("calendar_workday_get").value(0), "calendar_workday_get  N'2026',  N'March'");
}

} // namespace
