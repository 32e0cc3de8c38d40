// The order, location and pallet queries and the stock-status mode end to end on the demo
// installation, driven by keys and clicks: a sales order chosen in the list shows its
// header and lines and prints, and goes when another client is chosen; the works order moving to stock prints its put-away label
// after the question; a location chosen from its aisle shows its stock, then its history
// and the history report; a pallet with and without stock; the stock snapshot and the
// inventory status file as CSV and as a workbook, and the customer report; the item
// enquiry: the item chosen, every option, the drill-down from the stock status, the stock
// list page by page, the serial options and the reports.

#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "tests/support/DemoWalk.h"

#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

void torveka_register_queries();

namespace {

using namespace controls;
using testsupport::settle;

class QueryWalk : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_queries();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }

    static void clickCell(FlexGrid* grid, int row, int col = 0)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    static int rowOf(FlexGrid* grid, int column, const QString& text)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, column) == text)
                return row;
        return 0;
    }

    QTemporaryDir work;
};

TEST_P(QueryWalk, ASalesOrderIsChosenShownAndPrinted)
{
    QWidget* so = openOption(QStringLiteral("mnuInquiry"), QStringLiteral("mnuQuerySO"), QStringLiteral("frmQuery2"));
    ASSERT_NE(so, nullptr);
    EXPECT_EQ(c<ComboBox>(so, "cboStatus")->Text(), "WAITING");
    auto* orders = c<FlexGrid>(so, "grdOrder");
    ASSERT_GT(orders->Rows(), 1) << "the demo's waiting sales orders";
    const QString order = orders->TextMatrix(1, 0);
    clickCell(orders, 1);
    EXPECT_EQ(c<TextBox>(so, "txtOrder")->Text(), order);
    EXPECT_EQ(c<FlexGrid>(so, "grdHeader")->Rows(), 2);
    EXPECT_GT(c<FlexGrid>(so, "grdDetail")->Rows(), 1);
    press(so, Qt::Key_F10);
    EXPECT_TRUE(lastPrintout(work.path()).contains(order)) << lastPrintout(work.path()).toStdString();

    // Get with the order number typed widens the status and shows it at once.
    typeOver(so, "txtOrder", order);
    press(so, Qt::Key_F7);
    EXPECT_EQ(c<ComboBox>(so, "cboStatus")->Text(), "ALL");
    EXPECT_EQ(c<FlexGrid>(so, "grdHeader")->TextMatrix(1, 0), order);
}

// Another client chosen through the look-up: DEMO's orders, header and lines go with
// DEMO, and Preview then has no order to show under ACME's name.
TEST_P(QueryWalk, AnotherClientChosenLeavesNoOrderOfTheFirst)
{
    QWidget* so = openOption(QStringLiteral("mnuInquiry"), QStringLiteral("mnuQuerySO"), QStringLiteral("frmQuery2"));
    ASSERT_NE(so, nullptr);
    auto* orders = c<FlexGrid>(so, "grdOrder");
    const int row = rowOf(orders, 0, QStringLiteral("SO00000103"));
    ASSERT_GT(row, 0);
    clickCell(orders, row);
    ASSERT_EQ(c<FlexGrid>(so, "grdHeader")->Rows(), 2);

    answerLookUp(QStringLiteral("ACME"));
    dropDown(so, "cboClient");
    ASSERT_EQ(c<ComboBox>(so, "cboClient")->Text(), "ACME");
    EXPECT_EQ(orders->Rows(), 1);
    EXPECT_EQ(c<FlexGrid>(so, "grdHeader")->Rows(), 1);
    EXPECT_EQ(c<FlexGrid>(so, "grdDetail")->Rows(), 1);
    ui().clear();
    press(so, Qt::Key_F11);
    EXPECT_EQ(ui().prompts(), QStringList{"No order is selected."});
    EXPECT_TRUE(lastPrintout(work.path()).isEmpty());
    EXPECT_FALSE(g_oReport && platform::report::isReportWindow(g_oReport->Report_Window()));

    // Get lists ACME's own orders.
    press(so, Qt::Key_F7);
    EXPECT_EQ(rowOf(orders, 0, QStringLiteral("SO00000103")), 0);
}

// ITEM003 picked for a transfer order (100) and for a sales order (2), as the transfer and
// console screens and the task screen send it: the enquiry lists both picks among the
// item's movements, and its stock status counts all 102 picked beside the demo's 68 (the
// receipt's goods waiting in the receiving bay are no stock to pick).
TEST_P(QueryWalk, AnItemsPicksShowAmongItsMovementsAndInItsStockStatus)
{
    const QString transfer = server(QStringLiteral("iwt_order_update  N'DEMO', NULL,  {d'2026-03-02'},  N'DATA ENTRY',"
                                                   "  N'WH01',  N'DESP1',  N'WH02',  N'CHK1',  N'overflow',  N'ADMIN'"),
                                    QStringLiteral("Order_No"));
    ASSERT_TRUE(transfer.startsWith(QLatin1String("IW"))) << transfer.toStdString();
    server(QStringLiteral("iwt_detail_update  N'DEMO',  N'%1', NULL,  N'ITEM003', NULL,  N'100',  N'A', NULL, NULL, NULL,"
                          " NULL, NULL, NULL, NULL, NULL, NULL,  N'ADMIN'")
               .arg(transfer),
           QStringLiteral("sqlstatus"));
    server(QStringLiteral("release_sales_order  N'DEMO',  N'DEMO',  N'%1', 10,  N'ADMIN'").arg(transfer),
           QStringLiteral("sqlstatus"));
    const QString transferPicks =
        server(QStringLiteral("manual_pick_sales_order  N'DEMO',  N'DEMO',  N'%1', null,  N'DESP1',  N'ADMIN'").arg(transfer),
               QStringLiteral("wo_number"));
    // Its task (100 from pallet P00000004 at A-02-01-1) confirmed on the task screen.
    EXPECT_EQ(server(QStringLiteral("exec close_pick_task  N'%1', 1, 1,  N'DEMO',  N'ITEM003',  N'EA', 100, NULL, 0,"
                                    "  N'P000000040',  N'WH01',  N'A-02-01-1',  N'R', NULL, NULL, NULL, NULL, NULL, NULL,"
                                    " NULL, NULL,  N'A', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                    "  N'ADMIN',  N'Y', NULL")
                         .arg(transferPicks),
                     QStringLiteral("sqlstatus")),
              "0");
    const QString orderPicks =
        server(QStringLiteral("pick_order_line_selected  N'DEMO',  N'CUST01',  N'SO00000103',  N'1',  N'ADMIN'"),
               QStringLiteral("wo_number"));
    EXPECT_EQ(server(QStringLiteral("confirm_works_order  N'%1',  N'ADMIN',  N'Y'").arg(orderPicks),
                     QStringLiteral("sqlstatus")),
              "0");

    QWidget* item = openOption(QStringLiteral("mnuInquiry"), QStringLiteral("mnuQryItems"), QStringLiteral("frmQueryItem"));
    ASSERT_NE(item, nullptr);
    answerLookUp(QStringLiteral("ITEM003"));
    dropDown(item, "cboItemNo");
    ASSERT_EQ(text(item, "cboItemNo"), "ITEM003");
    auto* grid = c<FlexGrid>(item, "Grid");
    int gradeA = -1;
    for (int col = 1; col < grid->Cols(); ++col)
        if (grid->TextMatrix(0, col) == u"A")
            gradeA = col;
    const int picked = rowOf(grid, 0, QStringLiteral("PICKED"));
    ASSERT_GT(picked, 0);
    ASSERT_GT(gradeA, 0);
    EXPECT_EQ(grid->TextMatrix(picked, gradeA), "170");

    clickTab(item, "tabOption", "TRXDETAIL");
    int type = -1;
    int reference = -1;
    for (int col = 0; col < grid->Cols(); ++col) {
        if (grid->TextMatrix(0, col) == u"Type")
            type = col;
        if (grid->TextMatrix(0, col) == u"Reference")
            reference = col;
    }
    ASSERT_GE(type, 0);
    ASSERT_GE(reference, 0);
    QStringList picks;
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, type) == u"PICK")
            picks << grid->TextMatrix(row, reference);
    picks.sort();
    EXPECT_EQ(picks, (QStringList{transfer, QStringLiteral("SO00000103")}));
}

TEST_P(QueryWalk, TheWorksOrderMovingToStockPrintsItsLabelAfterTheQuestion)
{
    QWidget* wo = openOption(QStringLiteral("mnuInquiry"), QStringLiteral("mnuQueryWO"), QStringLiteral("frmQuery2"));
    ASSERT_NE(wo, nullptr);
    EXPECT_EQ(c<ComboBox>(wo, "cboClient")->Text(), "WH01");
    auto* orders = c<FlexGrid>(wo, "grdOrder");
    const int row = rowOf(orders, 1, QStringLiteral("S"));
    ASSERT_GT(row, 0) << "the demo's put-away works order";
    const QString order = orders->TextMatrix(row, 0);
    clickCell(orders, row);
    ui().queueAnswer(platform::vbYes);
    press(wo, Qt::Key_F10);
    ASSERT_FALSE(ui().messages().isEmpty());
    EXPECT_TRUE(ui().messages().last().prompt.startsWith(QLatin1String("Print Barcode Label")));
    EXPECT_FALSE(lastPrintout(work.path()).isEmpty()) << "the put-away label";
}

TEST_P(QueryWalk, ALocationAndAPalletAreQueriedFromTheirLists)
{
    QWidget* loc =
        openOption(QStringLiteral("mnuInquiry"), QStringLiteral("mnuQryLocation"), QStringLiteral("frmQueryPltLoc"));
    ASSERT_NE(loc, nullptr);
    auto* aisles = c<FlexGrid>(loc, "grdAisle");
    ASSERT_GT(aisles->Rows(), 1);
    const int aisle = rowOf(aisles, 0, QStringLiteral("A01"));
    ASSERT_GT(aisle, 0);
    clickCell(aisles, aisle);
    auto* picks = c<FlexGrid>(loc, "grdPltLoc");
    const int location = rowOf(picks, 0, QStringLiteral("A-01-01-1"));
    ASSERT_GT(location, 0);
    clickCell(picks, location);
    auto* grid = c<FlexGrid>(loc, "Grid");
    EXPECT_EQ(c<ComboBox>(loc, "cboPltLoc")->Text(), "A-01-01-1");
    EXPECT_GT(grid->Rows(), 1) << "the location's stock";
    clickTab(loc, "tabOption", "HISTORY");
    EXPECT_GE(grid->Rows(), 3) << "put away and picked within the month";
    press(loc, Qt::Key_F10);
    EXPECT_TRUE(lastPrintout(work.path()).contains(QLatin1String("Location History")));

    framework::asForm(loc)->Unload();
    settle();
    QWidget* pal =
        openOption(QStringLiteral("mnuInquiry"), QStringLiteral("mnuQryPallet"), QStringLiteral("frmQueryPltLoc"));
    ASSERT_NE(pal, nullptr);
    typeOver(pal, "cboPltLoc", QStringLiteral("P00000001"));
    press(pal, Qt::Key_F7);
    EXPECT_GT(c<FlexGrid>(pal, "Grid")->Rows(), 1) << "pallet P000000010 holds stock";
    ui().clear();
    typeOver(pal, "cboPltLoc", QStringLiteral("P00000099"));
    press(pal, Qt::Key_F7);
    EXPECT_EQ(ui().prompts(), QStringList{"Pallet P00000099 is empty."}) << "despatched, so it has a history";
    ui().clear();
    typeOver(pal, "cboPltLoc", QStringLiteral("NOPALLET"));
    press(pal, Qt::Key_F7);
    EXPECT_EQ(ui().prompts(), QStringList{"Pallet NOPALLET has not been created in the database."});
}

TEST_P(QueryWalk, TheSnapshotTheInventoryStatusFilesAndTheCustomerReport)
{
    QWidget* status =
        openOption(QStringLiteral("mnuStkMgt"), QStringLiteral("mnuStockStatusExport"), QStringLiteral("frmStockCountMgt"));
    ASSERT_NE(status, nullptr);
    for (const char* ext : {"csv", "xlsx"}) {
        SCOPED_TRACE(ext);
        const QString file = work.path() + QStringLiteral("/DEMOstatus.") + QLatin1String(ext);
        typeOver(status, "txtFileName", file);
        ui().clear();
        clickButton(status, "cmdExport");
        EXPECT_EQ(ui().prompts().value(0), "Data Export Completed.");
        EXPECT_TRUE(QFile::exists(file));
    }
    EXPECT_FALSE(text(status, "txtLastUpdate").isEmpty());
    EXPECT_EQ(text(status, "txtMaker"), "ADMIN");
    clickTab(status, "tabReportOption", "CUSTOMER");
    ui().queueAnswer(platform::vbYes);
    press(status, Qt::Key_F10);
    EXPECT_TRUE(lastPrintout(work.path()).contains(QLatin1String("ITEM001")));
}

TEST_P(QueryWalk, TheItemEnquiryShowsEveryViewDrillsDownPagesAndPrints)
{
    QWidget* item = openOption(QStringLiteral("mnuInquiry"), QStringLiteral("mnuQryItems"), QStringLiteral("frmQueryItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(c<ComboBox>(item, "cboClient")->Text(), "DEMO");
    answerLookUp(QStringLiteral("JACKET-01"));
    dropDown(item, "cboItemNo");
    EXPECT_EQ(text(item, "cboItemNo"), "JACKET-01");
    EXPECT_EQ(text(item, "cboItemName"), "Rain Jacket Hooded");
    auto* grid = c<FlexGrid>(item, "Grid");
    const int onOrder = rowOf(grid, 0, QStringLiteral("ON ORDER"));
    ASSERT_GT(onOrder, 0) << "the stock status by category";
    int gradeA = -1;
    for (int col = 1; col < grid->Cols(); ++col)
        if (grid->TextMatrix(0, col) == u"A")
            gradeA = col;
    ASSERT_GT(gradeA, 0);
    EXPECT_EQ(grid->TextMatrix(onOrder, gradeA), "60");

    // The figures open the lines behind them; the option stays.
    clickCell(grid, onOrder, gradeA);
    EXPECT_EQ(grid->TextMatrix(1, 0), "PO00000950");
    const struct {
        const char* category;
        const char* first;
    } drills[] = {{"ASN", "RC00000950"}, {"PICKING", "WO00000950"}, {"SALES ORDERS", "SO00000950"}};
    for (const auto& d : drills) {
        SCOPED_TRACE(d.category);
        press(item, Qt::Key_F7);
        const int row = rowOf(grid, 0, QString::fromLatin1(d.category));
        ASSERT_GT(row, 0);
        clickCell(grid, row, gradeA);
        EXPECT_EQ(grid->TextMatrix(1, 0), d.first);
    }
    press(item, Qt::Key_F10);
    EXPECT_TRUE(lastPrintout(work.path()).contains(QLatin1String("Item Inventory Summary")));

    // Every option shows its rows; those with a report print it, the others offer no
    // Print. The period reaches back
    // to the demo's purchase order.
    c<DTPicker>(item, "DTPickerStartDate")->setValue(platform::now().date().addDays(-90));
    const struct {
        const char* tab;
        bool rows;
        const char* printed; // empty: no report
    } options[] = {
        {"INVDETAIL", true, "Item Locations by Attributes"}, {"MATRIX", true, ""},
        {"TRXDETAIL", true, "Item History"},                 {"TRXSUMMARY", true, "Item Inventory Movement"},
        {"PURCHASE", true, ""},                              {"RECEIPT", true, ""},
        {"SALESORDER", true, ""},                            {"ATTRIBUTE", true, "Stock Status by Attributes"},
        {"OS_PICKS", true, "Outstanding Tasks"},             {"OS_PUTAWAY", true, "Outstanding Tasks"},
    };
    for (const auto& o : options) {
        SCOPED_TRACE(o.tab);
        ui().clear();
        clickTab(item, "tabOption", o.tab);
        if (QLatin1String(o.tab) == QLatin1String("ATTRIBUTE") || QLatin1String(o.tab) == QLatin1String("PURCHASE")
            || QLatin1String(o.tab) == QLatin1String("RECEIPT") || QLatin1String(o.tab) == QLatin1String("SALESORDER"))
            press(item, Qt::Key_F7);
        EXPECT_GT(grid->Rows(), 1) << ui().prompts().join(u'|').toStdString();
        ui().clear();
        press(item, Qt::Key_F10);
        if (*o.printed)
            EXPECT_TRUE(lastPrintout(work.path()).contains(QLatin1String(o.printed))) << o.printed;
        else // the tab declares no Print: the key does nothing
            EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    }

    // The serial options.
    clickTab(item, "tabOption", "SERIAL");
    const struct {
        const char* tab;
        const char* from;
        int rows;
    } serials[] = {{"STOCK", "", 2}, {"SMOVES", "JK-0003", 4}, {"SERIAL", "JK-0", 3}, {"SERIAL_ASN", "JK-01", 2},
                   {"PALLET", "P000000950", 2}};
    for (const auto& k : serials) {
        SCOPED_TRACE(k.tab);
        clickTab(item, "tabSerial", k.tab);
        if (*k.from)
            typeOver(item, "cboSerial(0)", QString::fromLatin1(k.from));
        press(item, Qt::Key_F7);
        EXPECT_EQ(grid->Rows() - 1, k.rows);
    }
    press(item, Qt::Key_F10);
    EXPECT_TRUE(lastPrintout(work.path()).contains(QLatin1String("Serial Numbers")));
    ui().clear();
    clickTab(item, "tabSerial", "ALL");
    EXPECT_EQ(ui().prompts().value(0).left(30), "This Option may return excessi");

    // The stock list, a page at a time; a row picks the item.
    clickTab(item, "tabOption", "QISTKLIST");
    ASSERT_GT(grid->Rows(), 1);
    const QString firstOfPage1 = grid->TextMatrix(1, 0);
    clickButton(item, "cmdNext");
    const QString last = controls::tag(c<CommandButton>(item, "cmdPageLast"));
    if (last.toInt() > 1)
        EXPECT_EQ(text(item, "txtPage"), "2");
    clickButton(item, "cmdPage1");
    EXPECT_EQ(grid->TextMatrix(1, 0), firstOfPage1);
    press(item, Qt::Key_F10);
    EXPECT_TRUE(lastPrintout(work.path()).contains(QLatin1String("Inventory Status by Product")));
    clickCell(grid, 1, 2);
    EXPECT_EQ(text(item, "cboItemNo"), firstOfPage1);

    // The photo: none of its own, the image folder's stand-in.
    clickTab(item, "tabOption", "PHOTO");
    EXPECT_FALSE(text(item, "txtImageFile").isEmpty());
}

TORVEKA_ON_BOTH_ENGINES(QueryWalk);

} // namespace
