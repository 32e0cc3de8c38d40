// Warehouse tasks end to end on the demo installation, driven as a user drives them: the
// screen opened from the Operations menu, Get pressed as F7, boxes typed into, a tab and
// a list chosen with the mouse and the arrow keys, the buttons clicked, and the message
// boxes answered by script.
//
// ADMIN (priorities Picking, then Put Away) gets the pick works order from the work pool,
// confirms its first task short with a reason and the rest with Confirm ALL; the stock
// has moved, the variance report shows the short task, the movement file is written,
// and the next works order offered is the put-away. Then the screen is opened as
// sales-order entry opens it for an order's picks: it assigns, previews the pick list,
// and closes itself once its works order is confirmed.

#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "tasks/frmKittingOrder.h"
#include "tasks/frmWhseTask.h"
#include "tests/support/DemoWalk.h"
#include "tests/tasks/AlternateStock.h"
#include "tests/tasks/KitStock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

void torveka_register_tasks();

namespace {

using namespace controls;
using testsupport::settle;

QString pdfText(const QString& file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class TasksE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_tasks();
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        g_sClientWarehouse = QStringLiteral("WH01");
        g_bAlertPreview = true;
        showMainWindow();
    }

    void TearDown() override
    {
        DemoWalkTest::TearDown();
        g_bAlertPreview = false;
        g_oLogin->m_reportPath.clear();
        g_oLogin->m_dataPath.clear();
        g_sClientWarehouse.clear();
    }

    // The quantity of a DEMO item at a place, pallet and status (the pallet as the report shows it).
    double stock(const QString& item, const QString& location, const QString& pallet, const QString& status)
    {
        double total = 0;
        auto rs = ExecuteSQL(QStringLiteral("rpt_stock_status N'DEMO', N'WH01', NULL"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            if (rs->Text(QStringLiteral("item")) == item && rs->Text(QStringLiteral("location")) == location
                && rs->Text(QStringLiteral("pallet")) == pallet
                && rs->Text(QStringLiteral("stock_status")) == status)
                total += rs->Fields(QStringLiteral("qty")).toDouble();
        return total;
    }

    // Replaces a box's text as the user does: the click selects it all, the keys replace it.
    void retype(QWidget* form, const char* name, const QString& text)
    {
        auto* box = c<TextBox>(form, name);
        QTest::mouseClick(box->editor(), Qt::LeftButton);
        settle();
        QTest::keyClicks(box->editor(), text);
        QTest::keyClick(box->editor(), Qt::Key_Tab);
        settle();
    }

    // Chooses a list's entry with the arrow keys.
    void choose(QWidget* form, const char* name, const QString& entry)
    {
        auto* list = c<ComboBox>(form, name);
        list->setFocus();
        for (int i = 0; i < list->ListCount() && list->Text() != entry; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        settle();
        ASSERT_EQ(list->Text(), entry);
    }

    QTemporaryDir work;
};

TEST_P(TasksE2E, APickConfirmedShortThenAllAtOnceAndThePutawayComesNext)
{
    QWidget* screen = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuJobs"), QStringLiteral("frmWhseTask"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(screen, "cboOperator"), "ADMIN");
    const QString caption = mainPanelText(2);

    // ---- Get: the pick works order from the work pool ----
    ui().clear();
    press(screen, Qt::Key_F7);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(text(screen, "cboWoNo"), "WO00000001");
    EXPECT_EQ(text(screen, "txtStatus"), "ASSIGNED");
    EXPECT_EQ(text(screen, "cboTaskType"), "P - Picking");
    EXPECT_EQ(text(screen, "txtOrderNo"), "SO00000001");
    auto* grid = c<FlexGrid>(screen, "Grid");
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(text(screen, "txtTaskNo"), "1");
    EXPECT_EQ(text(screen, "txtAssignedPallet"), "P00000002");
    EXPECT_EQ(text(screen, "txtLocation"), "P-01-01");
    EXPECT_EQ(text(screen, "txtLooseQty"), "12");

    // ---- the first task: 10 of 12 picked, reason SHORT ----
    retype(screen, "txtLooseQty", QStringLiteral("10"));
    EXPECT_EQ(text(screen, "txtLooseQty"), "10");
    EXPECT_FALSE(c<CommandButton>(screen, "cmdConfirmALL")->isEnabled());
    clickTab(screen, "tabAttribute", "REASON");
    choose(screen, "cboReason", QStringLiteral("SHORT"));
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    clickButton(screen, "cmdConfirmTask");
    EXPECT_EQ(ui().prompts(), QStringList{"Confirming quantity differ from original quantity. Continue?"});
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(text(screen, "txtTaskNo"), "2");
    EXPECT_DOUBLE_EQ(stock("ITEM001", "P-01-01", "P00000002", "AVAILABLE"), 86);
    EXPECT_DOUBLE_EQ(stock("ITEM001", "DESP-01", "P00000095", "PICKED"), 10);

    // ---- Confirm ALL the rest; the next works order is the put-away ----
    ui().clear();
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbYes);
    clickButton(screen, "cmdConfirmALL");
    const QStringList prompts = ui().prompts();
    ASSERT_EQ(prompts.size(), 2) << prompts.join(u'|').toStdString();
    EXPECT_TRUE(prompts.at(0).startsWith("Works order WO00000001 confirmed.")) << prompts.at(0).toStdString();
    EXPECT_EQ(prompts.at(1), "Work Order WO00000001 completed. \r\n\r\nContinue with next Work Order? ");
    EXPECT_EQ(mainPanelText(2), caption);
    EXPECT_EQ(text(screen, "cboWoNo"), "WO00000002");
    EXPECT_EQ(text(screen, "cboTaskType"), "S - Put Away");
    EXPECT_EQ(c<Label>(screen, "lblOrderNo")->Caption(), "Receipt #");
    EXPECT_EQ(text(screen, "txtOrderNo"), "RC00000001");
    EXPECT_EQ(grid->Rows(), 4);

    // The stock moved to the despatch bay.
    EXPECT_DOUBLE_EQ(stock("ITEM002", "DESP-01", "P00000095", "PICKED"), 24);
    EXPECT_DOUBLE_EQ(stock("ITEM004", "DESP-01", "P00000095", "PICKED"), 36);
    EXPECT_DOUBLE_EQ(stock("ITEM004", "B-01-01-1", "P00000005", "AVAILABLE"), 564);
    EXPECT_EQ(server(QStringLiteral("get_wo2 N'WO00000001'"), QStringLiteral("Status")), "CLOSED");

    // The variance report came up with the short task.
    ASSERT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()));
    EXPECT_EQ(g_oReport->reportName(), "ConfirmVariance.rpt");
    QString pdf = work.filePath(QStringLiteral("variance.pdf"));
    g_oReport->Export_Report(pdf);
    const QString report = pdfText(pdf);
    if (!report.isEmpty()) {
        EXPECT_TRUE(report.contains(QLatin1String("ITEM001"))) << report.toStdString();
        EXPECT_TRUE(report.contains(QLatin1String("SHORT"))) << report.toStdString();
        EXPECT_FALSE(report.contains(QLatin1String("ITEM002"))) << report.toStdString();
    }
    // The client's movement confirmation went out at the pick.
    const QStringList files = QDir(work.filePath(QStringLiteral("EXPORT"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("PICKCONF"))) << files.first().toStdString();
    // A line per task with what was picked: the short task's 10, the others in full.
    QFile movement(work.filePath(QStringLiteral("EXPORT/")) + files.first());
    ASSERT_TRUE(movement.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(movement.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("\"ITEM001\",\"EA\",\"10\""))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QLatin1String("\"ITEM002\",\"EA\",\"24\""))) << lines[1].toStdString();
}

// Sales-order entry, once it has assigned the picks of an order, opens an instance of its
// own: it fills the works order, client and order number, asks for the assignment and
// names the instance "(SO)".
TEST_P(TasksE2E, TheSalesOrderInstanceAssignsPreviewsAndClosesWithItsWorksOrder)
{
    ASSERT_TRUE(installation_->exec("INSERT INTO system_config (cfg_code, cfg_value) VALUES ('AUTOPRINT WO', 'Y'),"
                                    " ('PRINTPREVIEW', 'Y')"));
    const QVariantMap assigned =
        firstRow(QStringLiteral("assign_whse_task_manual N'ADMIN', N'P', N'DEMO', N'SO00000001', N'ADMIN'"));
    ASSERT_EQ(assigned.value("sqlstatus").toInt(), 0);
    const QString worksOrder = assigned.value("wo_number").toString();

    auto* screen = qobject_cast<frmWhseTask*>(forms::createForm(QStringLiteral("frmWhseTask")));
    ASSERT_TRUE(screen);
    screen->Load();
    Find_In_List(QStringLiteral("ADMIN"), c<ComboBox>(screen, "cboOperator"));
    Combo_Show_Value(c<ComboBox>(screen, "cboWoNo"), worksOrder);
    Combo_Show_Value(c<ComboBox>(screen, "cboClient"), QStringLiteral("DEMO"));
    controls::setTag(c<TextBox>(screen, "txtOrderNo"), QStringLiteral("AUTO_ASSIGN"));
    c<TextBox>(screen, "txtOrderNo")->setText(QStringLiteral("SO00000001"));
    screen->setCaption(QStringLiteral("Warehouse Tasks (SO)"));
    screen->setTag(QStringLiteral("(SO)"));
    ui().clear();
    screen->Show();
    settle();
    screen->activate();
    settle();
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(text(screen, "cboWoNo"), "WO00000001");
    EXPECT_EQ(text(screen, "cboOperator"), "ADMIN");
    EXPECT_EQ(c<FlexGrid>(screen, "Grid")->Rows(), 4);
    // The pick list is previewed on the assignment.
    ASSERT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()));
    EXPECT_EQ(g_oReport->reportName(), "WorksOrderPicks.rpt");
    QString pdf = work.filePath(QStringLiteral("picks.pdf"));
    g_oReport->Export_Report(pdf);
    const QString picks = pdfText(pdf);
    if (!picks.isEmpty()) {
        EXPECT_TRUE(picks.contains(QLatin1String("Pick List"))) << picks.toStdString();
        EXPECT_TRUE(picks.contains(QLatin1String("B-01-01-1"))) << picks.toStdString();
    }
    platform::report::destroyReportWindow(g_oReport->Report_Window());
    settle();

    // Confirm ALL: the works order is confirmed, the next one declined, the instance closes.
    QPointer<QWidget> alive = screen;
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbNo);
    clickButton(screen, "cmdConfirmALL");
    settle();
    EXPECT_EQ(ui().prompts().size(), 2) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(alive.isNull() || screen->Unloaded());
    EXPECT_EQ(server(QStringLiteral("get_wo2 N'WO00000001'"), QStringLiteral("Status")), "CLOSED");
    // No variance: no report this time.
    EXPECT_FALSE(platform::report::isReportWindow(g_oReport->Report_Window()));
}

// The first task's item is taken from another lot: Item Labels previewed for the task,
// then Alternate Picks with two scanned lines; the task closes, the stock leaves the
// alternate pallets and lands picked on the destination pallet.
TEST_P(TasksE2E, ItemLabelsThenAlternatePicksCloseTheTask)
{
    ASSERT_TRUE(placeAlternateStock(*installation_));
    QWidget* screen = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuJobs"), QStringLiteral("frmWhseTask"));
    ASSERT_TRUE(screen);
    ui().clear();
    press(screen, Qt::Key_F7);
    ASSERT_EQ(text(screen, "cboWoNo"), "WO00000001");
    ASSERT_EQ(text(screen, "txtTaskNo"), "1");

    // ---- Item Labels: the client's item label, previewed ----
    QStringList templates;
    ui().queueModal([&](QWidget* dialog) {
        auto* list = c<FlexGrid>(dialog, "Grid");
        for (int r = 1; r < list->Rows(); ++r)
            templates << list->TextMatrix(r, 0);
        clickRow(list, 1);
        QTest::keyClicks(c<TextBox>(dialog, "txtPrefix")->editor(), "LB");
        QTest::keyClicks(c<TextBox>(dialog, "txtStartNumber")->editor(), "7");
        clickButton(dialog, "cmdPrint");
        return 0;
    });
    clickButton(screen, "cmdLabelUtility");
    EXPECT_EQ(templates, QStringList{"ITEM_LABEL"});
    ASSERT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()));
    EXPECT_EQ(g_oReport->reportName(), "Item Label.rpt");
    QString pdf = work.filePath(QStringLiteral("labels.pdf"));
    g_oReport->Export_Report(pdf);
    const QString labels = pdfText(pdf);
    if (!labels.isEmpty()) {
        EXPECT_TRUE(labels.contains(QLatin1String("LB7"))) << labels.toStdString();
        EXPECT_TRUE(labels.contains(QLatin1String("LB18"))) << labels.toStdString();
        EXPECT_TRUE(labels.contains(QLatin1String("ITEM001"))) << labels.toStdString();
    }
    platform::report::destroyReportWindow(g_oReport->Report_Window());
    settle();

    // ---- Alternate Picks: two scanned lines of lot LOT2602 (with batch, expiry and
    // production date, which ITEM001 tracks) ----
    QStringList lines;
    ui().queueModal([&](QWidget* dialog) {
        for (int i = 0; i < 2; ++i) {
            auto* barcode = c<TextBox>(dialog, "txtBarcode");
            QTest::keyClicks(barcode->editor(), "[01]item001[30]6[10]lot2602[21]b2602[17]2027-08-31[11]2026-02-01");
            QTest::keyClick(barcode->editor(), Qt::Key_Return);
            settle();
        }
        auto* list = c<FlexGrid>(dialog, "Grid");
        for (int r = 1; r < list->Rows(); ++r)
            lines << list->TextMatrix(r, 0) + u'|' + list->TextMatrix(r, 1);
        clickButton(dialog, "cmdConfirmTask");
        return 0;
    });
    ASSERT_TRUE(c<CommandButton>(screen, "cmdAlternatePicks")->isEnabled());
    ASSERT_TRUE(c<CommandButton>(screen, "cmdAlternatePicks")->isVisible());
    ASSERT_EQ(text(screen, "txtOrderNo"), "SO00000001");
    const int modals = int(ui().modalWindows().size());
    clickButton(screen, "cmdAlternatePicks");
    settle();
    ASSERT_EQ(ui().modalWindows().size(), modals + 1);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(lines, (QStringList{"6|LOT2602", "6|LOT2602"}));
    // The task is gone from the reloaded list; the stock left the alternate pallets.
    EXPECT_EQ(c<FlexGrid>(screen, "Grid")->Rows(), 3);
    EXPECT_EQ(text(screen, "txtTaskNo"), "2");
    EXPECT_DOUBLE_EQ(stock("ITEM001", "P-01-02", "P00000044", "AVAILABLE"), 0);
    EXPECT_DOUBLE_EQ(stock("ITEM001", "P-01-02", "P00000045", "AVAILABLE"), 4);
    EXPECT_DOUBLE_EQ(stock("ITEM001", "DESP-01", "P00000095", "PICKED"), 12);
    EXPECT_DOUBLE_EQ(stock("ITEM001", "P-01-01", "P00000002", "AVAILABLE"), 96);
}

// Two televisions broken into their cables and fans where they stand, from the menu.
TEST_P(TasksE2E, DekittingTwoSetsInPlace)
{
    QWidget* screen = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuDeKit"), QStringLiteral("frmDekitting"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(screen, "txtStatus"), "DATA ENTRY");
    for (const auto& [combo, value] : {std::pair{"cboClient", "ACME"}, std::pair{"cboSetcode", "TV-55"}}) {
        auto* box = c<ComboBox>(screen, combo);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(value));
        settle();
    }
    retype(screen, "txtQty", QStringLiteral("2"));
    auto* grid = c<FlexGrid>(screen, "Grid");
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), "CABLE-HDMI");
    EXPECT_EQ(grid->TextMatrix(1, grid->Cols() - 1), "4");
    ui().clear();
    clickButton(screen, "cmdProcess");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith("De-kit order DK")) << ui().prompts().first().toStdString();
    EXPECT_TRUE(text(screen, "cboOrderNo").startsWith("DK"));
    EXPECT_EQ(text(screen, "txtStatus"), "CLOSED");
    EXPECT_EQ(columnValues(QStringLiteral("get_kit_detail N'ACME', N'%1', N'DEKITTING'").arg(text(screen, "cboOrderNo")),
                           QStringLiteral("qty")),
              (QStringList{"4", "2"}));
}

TEST_P(TasksE2E, AKitOrderOfFiveSetsFromSavingToPosting)
{
    ASSERT_TRUE(placeKitCables(*installation_));
    QWidget* screen = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuKittingOrder"),
                                 QStringLiteral("frmKittingOrder"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(screen, "txtStatus"), "DATA ENTRY");
    // An order not saved yet has no transfer requirement to generate: the button does
    // nothing, and the order stays in data entry with its set code on offer.
    EXPECT_FALSE(c<CommandButton>(screen, "cmdKitProcess")->isEnabled());
    ui().clear();
    clickButton(screen, "cmdKitProcess");
    EXPECT_EQ(text(screen, "txtStatus"), "DATA ENTRY") << ui().prompts().join(" | ").toStdString();
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(" | ").toStdString();
    typeOver(screen, "cboClient", QStringLiteral("ACME"));
    typeOver(screen, "cboSetCode", QStringLiteral("TV-55"));
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(text(screen, "txtDescription"), "Television 55 inch");
    if (text(screen, "cboUOM").isEmpty())
        arrowDown(screen, "cboUOM");
    EXPECT_EQ(text(screen, "cboUOM"), "EA");
    typeOver(screen, "mskQty", QStringLiteral("5"));
    press(screen, Qt::Key_Tab);
    // The client confirmed through its look-up: its warehouses fill the list.
    answerLookUp(QStringLiteral("ACME"));
    dropDown(screen, "cboClient");
    ASSERT_EQ(text(screen, "cboClient"), "ACME");
    if (text(screen, "cboWarehouse") != u"WH01")
        arrowDown(screen, "cboWarehouse");
    ASSERT_EQ(text(screen, "cboWarehouse"), "WH01");
    typeOver(screen, "cboKitStation", QStringLiteral("KIT-01"));
    // Save: the number, then Yes to the components question.
    ui().clear();
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbYes);
    press(screen, Qt::Key_F8);
    const QString order = text(screen, "cboKitOrder");
    ASSERT_TRUE(order.startsWith("KO")) << ui().prompts().join(" | ").toStdString();
    EXPECT_TRUE(ui().prompts().value(1).startsWith("Generate Components Requirement?"));

    // A component changed on its page.
    clickTab(screen, "tabPage", "DETAIL");
    auto* parts = c<FlexGrid>(screen, "Grid");
    ASSERT_EQ(parts->Rows(), 3);
    clickRow(parts, 2);
    EXPECT_EQ(text(screen, "cboItem"), "FAN-16");
    typeOver(screen, "mskItemQty", QStringLiteral("6"));
    press(screen, Qt::Key_F8);
    EXPECT_EQ(parts->TextMatrix(2, 4), "6");
    clickRow(parts, 2);
    typeOver(screen, "mskItemQty", QStringLiteral("5"));
    press(screen, Qt::Key_F8);
    // The kit page waits for the processing.
    ui().clear();
    clickTab(screen, "tabPage", "KITSET");
    EXPECT_EQ(ui().prompts(), QStringList{"Kit Update can only be activated after the order is processed"});
    EXPECT_EQ(c<TabStrip>(screen, "tabPage")->SelectedItem()->Key(), "DETAIL");

    ui().clear();
    clickButton(screen, "cmdKitProcess");
    EXPECT_EQ(text(screen, "txtStatus"), "PROCESSED") << ui().prompts().join(" | ").toStdString();
    EXPECT_EQ(server(QStringLiteral("get_kit_order N'ACME', NULL, N'%1'").arg(order), QStringLiteral("Status")), "PROCESSED");

    // The completed kits on a new pallet at the station, posted.
    clickTab(screen, "tabPage", "KITSET");
    clickButton(screen, "cmdPallet");
    const QString pallet = text(screen, "txtPalletNo");
    ASSERT_FALSE(pallet.isEmpty());
    typeOver(screen, "cboLocation", QStringLiteral("KIT-01"));
    typeOver(screen, "txtKitQty", QStringLiteral("5"));
    ui().clear();
    press(screen, Qt::Key_F8);
    auto* kits = c<FlexGrid>(screen, "grdKitSet");
    ASSERT_EQ(kits->Rows(), 2) << ui().prompts().join(" | ").toStdString();
    EXPECT_EQ(kits->TextMatrix(1, 1), pallet);
    const auto setsAtStation = [] {
        double sets = 0;
        auto rs = ExecuteSQL(QStringLiteral("rpt_stock_status N'ACME', N'WH01', NULL"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            if (rs->Text(QStringLiteral("item")) == u"TV-55" && rs->Text(QStringLiteral("location")) == u"KIT-01")
                sets += rs->Fields(QStringLiteral("qty")).toDouble();
        return sets;
    };
    // Post before a line is chosen names what is missing, not a blank line.
    ui().clear();
    clickButton(screen, "cmdPost");
    EXPECT_EQ(ui().prompts(), QStringList{"Please choose the line of completed kits: click it in the list."});
    EXPECT_EQ(text(screen, "txtStatus"), "PROCESSED");
    clickRow(kits, 1);
    EXPECT_EQ(text(screen, "txtLineNo"), "1");

    // The components are still on their way to the station: the kits are not posted.
    const QString worksOrder = installation_->scalar("SELECT wo_no FROM kit_order WHERE order_no = ?1", {order}).toString();
    ASSERT_FALSE(worksOrder.isEmpty());
    ui().clear();
    clickButton(screen, "cmdPost");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith(
        QStringLiteral("The components of kit order %1 are still on their way to KIT-01.").arg(order)))
        << ui().prompts().first().toStdString();
    EXPECT_EQ(text(screen, "txtStatus"), "PROCESSED");
    EXPECT_EQ(setsAtStation(), 0);

    // The transfer confirmed whole, as the task screen's Confirm ALL sends it.
    EXPECT_EQ(server(QStringLiteral("confirm_works_order N'%1', N'ADMIN', N'Y'").arg(worksOrder),
                     QStringLiteral("sqlstatus")),
              "0");

    ui().clear();
    clickButton(screen, "cmdPost");
    EXPECT_EQ(text(screen, "txtStatus"), "CLOSED") << ui().prompts().join(" | ").toStdString();
    EXPECT_EQ(setsAtStation(), 5);
    // A closed order has no transfer requirement left to generate, none to undo and no
    // kits left to post.
    EXPECT_FALSE(c<CommandButton>(screen, "cmdKitProcess")->isEnabled());
    EXPECT_FALSE(c<CommandButton>(screen, "cmdPost")->isEnabled());
    EXPECT_FALSE(c<CommandButton>(screen, "cmdUndo")->isEnabled());

    // Two of the new sets broken back in place: where the kits stand, in their grade.
    QWidget* dekit = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuDeKit"), QStringLiteral("frmDekitting"));
    ASSERT_TRUE(dekit);
    for (const auto& [combo, value] : {std::pair{"cboClient", "ACME"}, std::pair{"cboSetcode", "TV-55"}}) {
        auto* box = c<ComboBox>(dekit, combo);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(value));
        settle();
    }
    retype(dekit, "txtQty", QStringLiteral("2"));
    ui().clear();
    clickButton(dekit, "cmdProcess");
    const QString dekitOrder = text(dekit, "cboOrderNo");
    ASSERT_TRUE(dekitOrder.startsWith("DK")) << ui().prompts().join(" | ").toStdString();
    const platform::ResultTable kitLine = installation_->query(
        "SELECT location, grade FROM stock WHERE client = 'ACME' AND item = 'TV-55' AND location = 'KIT-01'");
    ASSERT_EQ(kitLine.rows.size(), 1);
    EXPECT_EQ(setsAtStation(), 3);
    const platform::ResultTable booked = installation_->query(
        "SELECT from_location, grade FROM stock_movement WHERE reference = ?1 AND item = 'TV-55'", {dekitOrder});
    ASSERT_EQ(booked.rows.size(), 1);
    EXPECT_EQ(booked.rows[0].value(0).toString(), "KIT-01");
    EXPECT_EQ(booked.rows[0].value(1).toString(), kitLine.rows[0].value(1).toString());
}

TORVEKA_ON_BOTH_ENGINES(TasksE2E);

} // namespace
