// Stock counts end to end on the demo installation, driven as a user drives them: a
// product stocktake of ITEM001 set up on the count management screen with a
// supervisor's approval, two lines counted with a variance and a line found on the
// count entry screen, the count closed with posting (the stock picker's figures then
// show the counted quantities), its count sheet exported to PDF, and the posting
// reversed (the earlier quantities return). Then the stock picker from a test opener in
// each of its modes: by pallet, by location with sales-order lines generated, the
// size-colour matrix and the view-only attribute list. Keys and clicks go to the real
// widgets; boxes and dialogs are answered by the scripted UI services. The screens are
// kept as screenshots (tests/queries/artifacts in the build).

#include "framework/DialogDrivers.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "queries/frmQueryStock.h"
#include "reports/ReportClass.h"
#include "tests/support/DemoWalk.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

void torveka_register_queries();

namespace {

using namespace controls;
using testsupport::settle;

class CountsE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_queries();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        g_oLogin->m_productLength = 20;
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        addSupervisor(work.path());
        showMainWindow();
        activateMain();
    }

    QWidget* openCountOption(const char* menuKey, const char* form)
    {
        return openOption(QStringLiteral("mnuStkMgt"), QString::fromLatin1(menuKey), QString::fromLatin1(form));
    }

    void bringToFront(QWidget* screen)
    {
        activateMain();
        main->mdiArea()->setActiveSubWindow(qobject_cast<framework::Screen*>(screen)->subWindow());
        settle();
    }

    // Selects what a box holds and types over it.
    void retype(QWidget* form, const char* name, const QString& text)
    {
        auto* box = c<TextBox>(form, name);
        QTest::mouseClick(box->editor(), Qt::LeftButton);
        QTest::keyClick(box->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box->editor(), text);
        settle();
    }

    // A click on one cell of a list, as the mouse gives it.
    static void clickCell(FlexGrid* grid, int row, int col)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    // The main window active again, as it is for a user once a dialog has closed (the
    // offscreen platform does not hand the activation back by itself).
    void activateMain()
    {
        if (QApplication::activeWindow() != main.get()) {
            QApplication::setActiveWindow(main.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
    }

    static int rowOf(FlexGrid* grid, int column, const QString& text)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, column) == text)
                return row;
        return 0;
    }

    // The stock picker opened by a screen of ours, answered by `act`.
    QStringList picker(const QString& mode, const QString& item, const QString& order,
                       const std::function<void(queries::frmQueryStock*)>& act, const QString& selectTag = QString())
    {
        ui().queueModal([act](QWidget* window) {
            act(qobject_cast<queries::frmQueryStock*>(window));
            return 0;
        });
        QStringList input(framework::kQueryStockInputCount);
        input[0] = QStringLiteral("DEMO");
        input[1] = item;
        input[2] = QStringLiteral("frmTestOpener");
        input[3] = selectTag;
        input[4] = mode;
        input[5] = QStringLiteral("WH01");
        input[6] = QStringLiteral("CUST01");
        input[7] = order;
        QStringList result;
        Query_Stock_Popup(input, result);
        settle();
        activateMain();
        return result;
    }

    // The quantity on hand the picker shows for an item.
    QString pickerOnHand(const QString& item)
    {
        QString onHand;
        picker(QString(), item, QString(), [&onHand](queries::frmQueryStock* p) {
            onHand = ctl<TextBox>(p, QStringLiteral("txtQOH"))->Text();
            p->cmdAbort_Click();
        });
        return onHand;
    }

    // The main window, or a dialog of its own, kept as a picture.
    void screenshot(const char* name, QWidget* window = nullptr)
    {
        const QString folder = QStringLiteral(TORVEKA_QUERIES_ARTIFACTS);
        QDir().mkpath(folder);
        (window ? window : main.get())->grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
    }

    QTemporaryDir work;
};

TEST_P(CountsE2E, AStocktakeIsSetUpCountedPostedPrintedAndReversed)
{
    const QString before = pickerOnHand(QStringLiteral("ITEM001"));
    EXPECT_EQ(before, "600") << "24 of them picked for SO00000108, at the despatch bay";

    // ---- set-up: a product stocktake of ITEM001 ----
    QWidget* mgt = openCountOption("mnuStockTakeInit", "frmStockCountMgt");
    ASSERT_TRUE(mgt);
    EXPECT_EQ(mgt->windowTitle(), "Stock Take - Initialisation");
    EXPECT_EQ(text(mgt, "cboClient"), "DEMO");
    activateMain();
    typeInto(mgt, "cboItem", QStringLiteral("item001"));
    press(mgt, Qt::Key_Tab);
    EXPECT_EQ(text(mgt, "txtItem"), "Instant Noodles Chicken 5x80g");
    ui().clear();
    approveBySupervisor();
    ui().queueAnswer(platform::vbYes);
    clickButton(mgt, "cmdCountSetup");
    activateMain();
    ASSERT_EQ(ui().prompts().size(), 2) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(ui().prompts().at(0), "Initialise New Stocktake?");
    EXPECT_TRUE(ui().prompts().at(1).startsWith(QLatin1String("Stocktake ST00000003 initialised.")));
    EXPECT_EQ(text(mgt, "cboCountRef"), "ST00000003");
    const QString running = QStringLiteral("client_stock_status_count N'ADMIN', N'DEMO', N'STOCKTAKE'");
    EXPECT_EQ(server(running, "iCount"), "1") << "the client's receipts wait while its stock is counted";
    screenshot("count_setup.png");

    // ---- counting: the count in progress loads once the screen shows ----
    QWidget* entry = openCountOption("mnuStockCountEntry", "frmStockCount");
    ASSERT_TRUE(entry);
    EXPECT_EQ(text(entry, "cboStockTake"), "ST00000003");
    auto* aisles = c<FlexGrid>(entry, "grdAisle");
    auto* locations = c<FlexGrid>(entry, "grdLocation");
    auto* lines = c<FlexGrid>(entry, "Grid");
    ASSERT_EQ(aisles->Rows(), 3);
    EXPECT_EQ(aisles->TextMatrix(1, 0), "A01");
    ASSERT_EQ(locations->Rows(), 2) << "the first aisle's locations";

    // A-01-01-1: 480 counted 470.
    clickRow(locations, 1);
    ASSERT_EQ(lines->Rows(), 2);
    clickRow(lines, 1);
    EXPECT_EQ(text(entry, "txtSystemQty"), "480");
    retype(entry, "txtCountQty", QStringLiteral("470"));
    EXPECT_EQ(text(entry, "txtVariance"), "-10");
    press(entry, Qt::Key_F8);
    // The pick face P-01-01: 96 counted 100.
    clickRow(aisles, rowOf(aisles, 0, QStringLiteral("P01")));
    clickRow(locations, 1);
    clickRow(lines, 1);
    retype(entry, "txtCountQty", QStringLiteral("100"));
    press(entry, Qt::Key_F8);
    ASSERT_EQ(lines->Rows(), 2);
    EXPECT_EQ(lines->TextMatrix(1, 4), "100") << "the saved count in the reloaded list";
    // A carton found there that the count did not expect.
    press(entry, Qt::Key_F6);
    EXPECT_EQ(text(entry, "cboGrade"), "01") << "Clear chooses the standard grade";
    typeInto(entry, "txtPallet", QStringLiteral("PX01"));
    typeInto(entry, "cboItem", QStringLiteral("item001"));
    press(entry, Qt::Key_Tab);
    EXPECT_EQ(text(entry, "cboUOM"), "CTN") << "the item's last unit but the pallet";
    c<ComboBox>(entry, "cboUOM")->setListIndex(0);
    EXPECT_EQ(text(entry, "cboUOM"), "EA");
    typeInto(entry, "txtCountQty", QStringLiteral("12"));
    ui().clear();
    press(entry, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(lines->Rows(), 3) << "the found line joined the location's list";
    EXPECT_EQ(text(entry, "cboItem"), "") << "ready for the next new line";
    screenshot("count_entry.png");

    // ---- close with posting: the picker shows the counted quantities ----
    bringToFront(mgt);
    ui().clear();
    approveBySupervisor();
    ui().queueAnswer(platform::vbYes);
    clickButton(mgt, "cmdCountPost");
    ASSERT_EQ(ui().prompts().size(), 2) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui().prompts().at(1).startsWith(QLatin1String("Stock count ST00000003 closed and posted.")));
    // The count stays in sight as it stands now, never as the blank screen's WAITING.
    EXPECT_EQ(text(mgt, "cboCountRef"), "ST00000003");
    EXPECT_EQ(text(mgt, "txtStatus"), "POSTED");
    EXPECT_EQ(pickerOnHand(QStringLiteral("ITEM001")), "606") << "470 + 100 + 24 picked + 12 found";
    EXPECT_EQ(server("stocktake_master_get N'DEMO', N'ST00000003'", "Status"), "POSTED");
    EXPECT_EQ(server(running, "iCount"), "0");

    // ---- the count sheet of the typed reference, previewed and exported ----
    typeOver(mgt, "cboCountRef", QStringLiteral("st00000003"));
    clickRow(c<FlexGrid>(mgt, "grdParameter"), 1);
    ui().clear();
    press(mgt, Qt::Key_F11);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(g_oReport->reportName(), "Stock Count Sheet.rpt");
    QString pdf = work.filePath(QStringLiteral("count.pdf"));
    g_oReport->Export_Report(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString sheet = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(sheet.contains(QLatin1String("Stock Count Sheet"))) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(QLatin1String("A-01-01-1"))) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(QLatin1String("470"))) << sheet.toStdString();
    }
    platform::report::destroyReportWindow(g_oReport->Report_Window());
    settle();

    // ---- reversal, asked first: the earlier quantities return ----
    bringToFront(mgt);
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    clickButton(mgt, "cmdUnPost");
    ASSERT_EQ(ui().prompts().size(), 2) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(ui().prompts().at(0), "Reverse Stocktake Posting?");
    EXPECT_TRUE(ui().prompts().at(1).startsWith(QLatin1String("Posting of stock count ST00000003 reversed.")));
    EXPECT_EQ(pickerOnHand(QStringLiteral("ITEM001")), before);
    EXPECT_EQ(server("stocktake_master_get N'DEMO', N'ST00000003'", "Status"), "REVERSED");
    EXPECT_EQ(text(mgt, "txtStatus"), "REVERSED");
}

TEST_P(CountsE2E, ThePickerChoosesByPalletLocationAndSizeAndAddsSalesOrderLines)
{
    // By pallet: the pallet as shown, and the item.
    QStringList chosen = picker(QStringLiteral("PALLET"), QStringLiteral("ITEM001"), QString(), [](auto* p) {
        auto* grid = ctl<FlexGrid>(p, QStringLiteral("Grid"));
        clickCell(grid, rowOf(grid, 17, QStringLiteral("P00000002")), 17);
        QTest::mouseClick(ctl<CommandButton>(p, QStringLiteral("cmdSelect")), Qt::LeftButton);
    });
    EXPECT_EQ(chosen[20], "SELECTED");
    EXPECT_EQ(chosen[14], "P00000002");
    EXPECT_EQ(chosen[17], "ITEM001");
    EXPECT_FALSE(chosen[1].isEmpty()) << "its quantity available";

    // By location, two rows marked and generated into the demo order (other demo orders
    // already reserve some of the item).
    const double reserved = server("exec compute_item_stock2 N'DEMO', N'ITEM001'", "qty_sales").toDouble();
    double marked = 0;
    chosen = picker(QStringLiteral("LOCATION"), QStringLiteral("ITEM001"), QStringLiteral("SO00000001"), [&](auto* p) {
        EXPECT_TRUE(ctl<Frame>(p, QStringLiteral("fraSalesOrder"))->isVisibleTo(p));
        QTest::mouseClick(ctl<CheckBox>(p, QStringLiteral("chkMultiSelect")), Qt::LeftButton);
        settle();
        auto* grid = ctl<FlexGrid>(p, QStringLiteral("Grid"));
        ASSERT_EQ(grid->Rows(), 3);
        clickCell(grid, 1, 17);
        clickCell(grid, 2, 17);
        marked = grid->TextMatrix(1, 1).toDouble() + grid->TextMatrix(2, 1).toDouble();
        screenshot("picker_generate.png", p);
        QTest::mouseClick(ctl<CommandButton>(p, QStringLiteral("cmdSelect")), Qt::LeftButton);
    });
    EXPECT_EQ(chosen[20], "GENERATE");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_GT(marked, 0);
    EXPECT_EQ(server("exec compute_item_stock2 N'DEMO', N'ITEM001'", "qty_sales").toDouble(), reserved + marked)
        << "both lines added, waiting";

    // The size-colour matrix of the demo garment: one cell chosen.
    chosen = picker(QStringLiteral("SIZE-COLOR"), QStringLiteral("TSHIRT-01"), QString(), [](auto* p) {
        auto* grid = ctl<FlexGrid>(p, QStringLiteral("Grid"));
        const int blue = rowOf(grid, 1, QStringLiteral("BLUE"));
        ASSERT_GT(blue, 0);
        int medium = 0;
        for (int col = 4; col < grid->Cols(); ++col)
            if (grid->TextMatrix(0, col) == QLatin1String("M"))
                medium = col;
        ASSERT_GT(medium, 0);
        const QRect cell = grid->visualRect(grid->model()->index(blue, medium));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        QTest::mouseClick(ctl<CommandButton>(p, QStringLiteral("cmdSelect")), Qt::LeftButton);
    });
    EXPECT_EQ(chosen[20], "SELECTED");
    EXPECT_EQ(chosen[1], "50");
    EXPECT_EQ(chosen[9], "BLUE");
    EXPECT_EQ(chosen[10], "M");

    // The view-only attribute list: Select is off, Cancel answers.
    bool selectEnabled = true;
    int rows = 0;
    chosen = picker(QString(), QStringLiteral("ITEM001"), QString(), [&](auto* p) {
        selectEnabled = ctl<CommandButton>(p, QStringLiteral("cmdSelect"))->isEnabled();
        rows = ctl<FlexGrid>(p, QStringLiteral("Grid"))->Rows();
        QTest::keyClick(p, Qt::Key_Escape);
    }, QStringLiteral("FALSE"));
    EXPECT_FALSE(selectEnabled);
    EXPECT_GE(rows, 2);
    EXPECT_EQ(chosen[20], "CANCELLED");
}

TORVEKA_ON_BOTH_ENGINES(CountsE2E);

} // namespace
