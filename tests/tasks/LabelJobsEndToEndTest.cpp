// Label jobs end to end on the demo installation, driven by keys and mouse: a new job
// for a sales order (customer and delivery date taken from it), the template chosen in
// the list, three labels generated, one edited, the lines saved and printed, a line
// removed, and a label option saved and deleted.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/UiServices.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "tests/support/DemoWalk.h"

#include <QTemporaryDir>

void torveka_register_tasks();

namespace {

using namespace controls;
using testsupport::settle;

class LabelJobsE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_tasks();
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }
    void TearDown() override
    {
        DemoWalkTest::TearDown();
        g_oLogin->m_reportPath.clear();
        g_oLogin->m_dataPath.clear();
    }
    QTemporaryDir work;
};

TEST_P(LabelJobsE2E, ANewJobForASalesOrderGeneratedSavedAndPrinted)
{
    QWidget* screen = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuPallet_Label"), QStringLiteral("frmLabels"));
    ASSERT_TRUE(screen);
    typeInto(screen, "cboClient", QStringLiteral("DEMO"));

    // The header: the sales order fills customer and delivery date; the template opens its fields.
    ui().clear();
    typeInto(screen, "cboSalesOrder", QStringLiteral("SO00000101"));
    typeInto(screen, "txtDO", QStringLiteral("DO-77"));
    EXPECT_EQ(text(screen, "cboCustomer"), "CUST02");
    EXPECT_FALSE(text(screen, "cboDeliveryDate").isEmpty());
    EXPECT_FALSE(text(screen, "txtCustomer").isEmpty());
    auto* templates = c<FlexGrid>(screen, "Grid");
    ASSERT_GE(templates->Rows(), 2);
    clickRow(templates, 1);
    EXPECT_EQ(text(screen, "cboLabelName"), "CARTON");
    EXPECT_TRUE(c<QWidget>(screen, "txtLot")->isEnabled());
    EXPECT_FALSE(c<QWidget>(screen, "txtBatch")->isEnabled());
    EXPECT_FALSE(c<QWidget>(screen, "txtLabelReqd")->isEnabled());
    press(screen, Qt::Key_F8);
    const QString job = text(screen, "cboJobNo");
    ASSERT_TRUE(job.startsWith("LJ")) << ui().prompts().join(" | ").toStdString();
    EXPECT_EQ(server(QStringLiteral("label_master_get N'DEMO', N'%1'").arg(job), "sales_order"), "SO00000101");

    // Three labels from a total of 25 in packs of 10.
    clickTab(screen, "tabOption", "LDETAIL");
    typeInto(screen, "cboItem", QStringLiteral("ITEM003"));
    typeInto(screen, "txtPackQty", QStringLiteral("10"));
    typeInto(screen, "txtIssueQty", QStringLiteral("25"));
    typeInto(screen, "txtLot", QStringLiteral("LOT9"));
    EXPECT_EQ(text(screen, "txtLabelReqd"), "3");
    ui().clear();
    clickButton(screen, "cmdGenerate");
    auto* lines = c<FlexGrid>(screen, "grdLabel");
    ASSERT_EQ(lines->Rows(), 4) << ui().prompts().join(" | ").toStdString();
    EXPECT_EQ(lines->TextMatrix(3, 5), "5");

    // One line edited and written back, then the lines saved.
    clickRow(lines, 2);
    EXPECT_EQ(text(screen, "txtLineNo"), "2");
    typeOver(screen, "txtPallet", QStringLiteral("P77"));
    press(screen, Qt::Key_F8);
    EXPECT_EQ(lines->TextMatrix(2, 14), "P77");
    press(screen, Qt::Key_F8);
    const QString read = QStringLiteral("label_detail_get N'LABEL_LINE', N'DEMO', N'%1'").arg(job);
    EXPECT_EQ(columnValues(read, "line_no"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(columnValues(read, "pallet"), (QStringList{"", "P77", ""}));
    EXPECT_EQ(columnValues(read, "pack_qty"), (QStringList{"10", "10", "5"}));

    // Printed on the template's report: a page per label.
    press(screen, Qt::Key_F10);
    const QString printed = lastPrintout(work.path());
    EXPECT_FALSE(printed.isEmpty()) << ui().prompts().join(" | ").toStdString();
    EXPECT_TRUE(printed.contains("CARTON 1")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("CARTON 3")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(job)) << printed.toStdString();
    press(screen, Qt::Key_F11);
    EXPECT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()));

    // A line removed leaves this print job only.
    ui().clear();
    clickRow(lines, 3);
    press(screen, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(), QStringList{"Line 3 leaves this print job only, not the stored job."});
    EXPECT_EQ(lines->Rows(), 3);

    // A label option saved, read back and deleted.
    clickTab(screen, "tabOption", "SETUP");
    typeOver(screen, "cboLabelName", QStringLiteral("SHELF"));
    typeOver(screen, "txtVendor", QStringLiteral("V9"));
    typeOver(screen, "txtName", QStringLiteral("Vendor Nine"));
    ui().clear();
    press(screen, Qt::Key_F8);
    EXPECT_EQ(columnValues("label_utility_get N'DEMO'", "label_type"), (QStringList{"CARTON", "SHELF"}));
    EXPECT_EQ(server("get_label_utility N'DEMO', N'SHELF'", "vendor_name"), "Vendor Nine");
    ui().queueAnswer(platform::vbYes);
    press(screen, Qt::Key_F9);
    EXPECT_EQ(ui().prompts().last(), "Label option SHELF deleted.");
    EXPECT_EQ(columnValues("label_utility_get N'DEMO'", "label_type"), QStringList{"CARTON"});
}

TORVEKA_ON_BOTH_ENGINES(LabelJobsE2E);

} // namespace
