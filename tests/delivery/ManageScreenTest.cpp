// The management console against the recording database: the mode from the server, the
// sales-order list, the row click with its counters and totals, Clear Selection, Start Job
// (discrete and batch) and Close Job with their result texts, and the questions that stop
// a job.

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "delivery/frmManage.h"
#include "framework/Globals.h"
#include "tests/support/ScreenFixture.h"

namespace {

using delivery::frmManage;
using testsupport::Response;
using namespace controls;

class ManageScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        QList<QVariantList> layout;
        for (int i = 0; i < 14; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 8, "L"});
        db.on(QStringLiteral("system_gridtitle_get"), Response::rows({"col_title", "col_width", "col_align"}, layout));
        db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {{"MNGSO"}}));
        QList<QVariantList> rows;
        for (int i = 1; i <= 3; ++i)
            rows.append({QStringLiteral("SO%1").arg(i), "", "WAITING", "", QStringLiteral("CUST0%1").arg(i), "", "", "",
                         "", "", "", 2.5, 1.5 * i, 10 * i});
        QStringList columns;
        for (int i = 0; i < 14; ++i)
            columns << QStringLiteral("C%1").arg(i);
        db.on(QStringLiteral("frmManage2_grid_get"), Response::rows(columns, rows));
        db.on(QStringLiteral("selected_so_items_count"), Response::rows({"item_count"}, {{4}}));
    }
    frmManage* openConsole(const char* tag = "g_fManageSO")
    {
        auto* screen = new frmManage;
        screen->setTag(QString::fromLatin1(tag));
        screens_.append(screen);
        screen->Show();
        screen->activate();
        return screen;
    }
    void click(frmManage* screen, int row)
    {
        c<FlexGrid>(screen, "Grid")->setRow(row);
        screen->Grid_Click();
    }
    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }
    QString lastDetail() const { return ui().messages().isEmpty() ? QString() : ui().messages().last().prompt; }
    void TearDown() override
    {
        for (const QPointer<QWidget>& s : screens_)
            if (s)
                framework::asForm(s)->Unload();
        ScreenTest::TearDown();
    }
    QList<QPointer<QWidget>> screens_;
};

TEST_F(ManageScreenTest, AModeMissingOnTheServerSaysSo)
{
    db.on(QStringLiteral("get_parameters"), Response::rows({"param_value"}, {}));
    frmManage* screen = openConsole("g_fManagePO");
    EXPECT_TRUE(screen->mode().isEmpty());
    EXPECT_TRUE(screen->toolBarLetters().isEmpty());
    EXPECT_TRUE(lastDetail().contains("Selected option not activated."));
}

TEST_F(ManageScreenTest, TheSalesOrderListAndItsSelection)
{
    frmManage* screen = openConsole();
    EXPECT_EQ(screen->mode(), "MNGSO");
    EXPECT_EQ(screen->toolBarLetters(), "CGVP");
    EXPECT_EQ(sent("get_parameters"), QStringList{"get_parameters  N'OPTION_TYPE',  N'g_fManageSO'"});
    ASSERT_FALSE(sent("frmManage2_grid_get").isEmpty());
    EXPECT_EQ(sent("frmManage2_grid_get").last(),
              "frmManage2_grid_get  N'MNGSOH',  N'DEMO',  N'ALL', NULL, NULL, NULL,  N'ADMIN'")
        << "no sort sequence is set up in this fixture";
    click(screen, 1);
    click(screen, 3);
    EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "2");
    EXPECT_EQ(screen->selectedOrders(), "SO1', 'SO3");
    EXPECT_EQ(sent("selected_so_items_count").last(), "selected_so_items_count  N'DEMO',  N'SO1'', ''SO3'");
    EXPECT_EQ(c<TextBox>(screen, "txtTotalVolume")->Text(), "6");
    EXPECT_EQ(c<TextBox>(screen, "txtTotalWeight")->Text(), "40");
    click(screen, 1);
    EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "1");
    screen->cmdSelectNone_Click();
    EXPECT_EQ(c<Label>(screen, "lblOrderSelected")->Caption(), "0");
    EXPECT_TRUE(c<TextBox>(screen, "txtTotalVolume")->Text().isEmpty());
}

TEST_F(ManageScreenTest, StartJobReportsEveryRow)
{
    frmManage* screen = openConsole();
    screen->cmdStart_Click();
    EXPECT_TRUE(lastDetail().contains("No order selected for processing"));
    for (int r = 1; r <= 3; ++r)
        click(screen, r);
    ui().queueAnswer(platform::vbNo);
    db.clearCalls();
    screen->cmdStart_Click();
    EXPECT_TRUE(sent("frmManage2_start_job").isEmpty()) << "No sends nothing";
    EXPECT_TRUE(sent("frmManage2_grid_get").isEmpty()) << "and reloads nothing";

    db.queue(Response::status(0));
    db.queue(Response::status(-5, "Sales order SO2 has no waiting line to pick."));
    db.queue(Response::empty());
    ui().queueAnswer(platform::vbYes);
    screen->cmdStart_Click();
    const QStringList starts = sent("frmManage2_start_job");
    ASSERT_EQ(starts.size(), 3);
    EXPECT_EQ(starts[0], "frmManage2_start_job  N'ADMIN',  N'MNGSO',  N'DEMO',  N'SO1',  N'CUST01',  N'2', NULL");
    bool found = false;
    for (const auto& m : ui().messages())
        if (m.prompt.contains("Orders processed with following results:")) {
            found = true;
            EXPECT_TRUE(m.prompt.contains("DONE\rSO1  ")) << m.prompt.toStdString();
            // A refused row carries the server's reason.
            EXPECT_TRUE(m.prompt.contains("FAILED\rSO2(-5 - Sales order SO2 has no waiting line to pick.)\r"
                                          "SO3(no answer)\r"))
                << m.prompt.toStdString();
        }
    EXPECT_TRUE(found);
    EXPECT_FALSE(sent("frmManage2_grid_get").isEmpty()) << "the list reloads after the job";
}

TEST_F(ManageScreenTest, BatchPicksGatherTheSelectionAndNameTheRefused)
{
    db.on(QStringLiteral("get_next_seq"), Response::rows({"next_seq"}, {{"BP0001"}}));
    frmManage* screen = openConsole();
    auto* tabs = c<TabStrip>(screen, "tabPick");
    tabs->setSelectedItem(tabs->Tabs().Item(QStringLiteral("BATCH")));
    screen->tabPick_Click();
    EXPECT_EQ(c<TextBox>(screen, "txtBatchPickRef")->Text(), "BP0001");
    click(screen, 1);
    click(screen, 2);
    db.clearCalls();
    db.on(QStringLiteral("update_selected_so"), Response::status(0));
    db.queue(Response::status(0));
    db.queue(Response::status(-1, "Not waiting."));
    db.on(QStringLiteral("release_consol_pick"), Response::status(0, "Batch pick BP0001: 1 order(s) released."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdStart_Click();
    EXPECT_EQ(sent("update_selected_so"),
              (QStringList{"update_selected_so  N'DEMO',  N'CUST01',  N'SO1',  N'BP0001', NULL, NULL, NULL, NULL, NULL, "
                           "NULL,  N'ADMIN'",
                           "update_selected_so  N'DEMO',  N'CUST02',  N'SO2',  N'BP0001', NULL, NULL, NULL, NULL, NULL, "
                           "NULL,  N'ADMIN'"}));
    EXPECT_EQ(sent("release_consol_pick"), QStringList{"release_consol_pick  N'DEMO',  N'BP0001',  N'ADMIN'"});
    EXPECT_TRUE(lastDetail().contains("SO2")) << lastDetail().toStdString();
    EXPECT_TRUE(sent("frmManage2_start_job").isEmpty());

    c<TextBox>(screen, "txtBatchPickRef")->setText(QString());
    click(screen, 1);
    db.clearCalls();
    ui().queueAnswer(platform::vbYes);
    screen->cmdStart_Click();
    EXPECT_TRUE(sent("update_selected_so").isEmpty());
    bool said = false;
    for (const auto& m : ui().messages())
        said = said || m.prompt.contains("Batch Picks Reference not defined");
    EXPECT_TRUE(said);
}

TEST_F(ManageScreenTest, CloseJobReportsEveryRowWithItsMessage)
{
    frmManage* screen = openConsole();
    click(screen, 1);
    click(screen, 2);
    db.clearCalls();
    db.queue(Response::status(0));
    db.queue(Response::status(-1, "SO2 is CLOSED already."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdCloseJob_Click();
    EXPECT_EQ(sent("frmManage2_close_job").value(0),
              "frmManage2_close_job  N'ADMIN',  N'MNGSO',  N'DEMO',  N'SO1',  N'CUST01'");
    bool found = false;
    for (const auto& m : ui().messages())
        if (m.prompt.contains("Orders processed with following results:")) {
            found = true;
            EXPECT_TRUE(m.prompt.contains("DONE\rSO1  \r\rFAILED\rSO2 (-1 - SO2 is CLOSED already.)\r"))
                << m.prompt.toStdString();
        }
    EXPECT_TRUE(found);
}

} // namespace
