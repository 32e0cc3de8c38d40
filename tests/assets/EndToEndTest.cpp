// Asset maintenance end to end on the demo installation, driven as a user drives it in
// the asset program: the screens opened from the Operations menu, boxes typed into, tree
// nodes, tabs and grid rows clicked, Clear, Save and Delete pressed as F6, F8 and F9, and
// the message boxes and the approval dialog answered by script.
//
// The register shows the demo company's assets; one is read with its picture and its
// warranty's cover, a new one registered (it joins the tree) and deleted with a
// supervisor's approval. A works order is raised for a truck with two tasks and a parts
// line, found under its status, one task cancelled and then the whole works order. A
// request is raised for the truck, submitted and approved into a works order; a plan gets
// two tasks and a parts line, is printed and deleted.

#include "assets/frmAMSMaintainPlan.h"
#include "assets/frmAMSRegister.h"
#include "assets/frmAMSRequest.h"
#include "assets/frmAMSWorksOrder.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "tests/support/DemoWalk.h"

#include <QTemporaryDir>

void torveka_register_assets();

namespace {

using namespace controls;
using testsupport::settle;

class AssetsE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("AMI"), QStringLiteral("Asset Management System"));
        torveka_register_assets();
        // What the sign-on reads: the user's company, the image folder, approvals on.
        g_sCurrentCompany = QStringLiteral("TORVEKA");
        g_oLogin->m_imagePath = QStringLiteral(TORVEKA_RESOURCES_DIR "/Image");
        ASSERT_TRUE(settings.isValid());
        addSupervisor(settings.path());
        printToPdf(settings.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }

    void TearDown() override
    {
        DemoWalkTest::TearDown();
        g_oLogin->m_imagePath.clear();
    }

    QWidget* openOption(const char* menuKey, const char* form)
    {
        return DemoWalkTest::openOption(QStringLiteral("mnuOperations"), QString::fromLatin1(menuKey),
                                        QString::fromLatin1(form));
    }

    void clickNode(QWidget* form, const QString& key)
    {
        auto* tree = c<TreeView>(form, "tvwAssets");
        Node* node = tree->Nodes().Item(key);
        ASSERT_TRUE(node) << key.toStdString();
        tree->scrollToItem(node->item());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node->item()).center());
        settle();
    }

    // The grid row whose first cell is `text`; 0 when none is.
    static int rowOf(FlexGrid* grid, const QString& text)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, 0) == text)
                return row;
        return 0;
    }

    QTemporaryDir settings;
};

TEST_P(AssetsE2E, TheRegisterShowsReadsRegistersAndDeletesWithApproval)
{
    QWidget* reg = openOption("mnuAMSRegister", "frmAMSRegister");
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->windowTitle(), "Asset Register");
    auto* tree = c<TreeView>(reg, "tvwAssets");
    for (const char* key : {"EQUIPMENT", "VEHICLESTRUCK", "ASTWXY 1234", "ASTFLT-002", "ASTMV-SENTOSA"})
        EXPECT_TRUE(tree->Nodes().Item(QString::fromLatin1(key))) << key;

    // ---- one asset read, with its picture ----
    clickNode(reg, QStringLiteral("ASTWXY 1234"));
    EXPECT_EQ(text(reg, "cboAssetDescr"), "10-tonne box truck");
    EXPECT_EQ(text(reg, "txtLoadWeight"), "10000");
    EXPECT_FALSE(c<Image>(reg, "imgPhoto")->Picture().isNull());
    // Its warranty page: the cover under "Coverage", not the safe-handling note.
    clickTab(reg, "tabPage", "WARRANTY");
    auto* pageGrid = c<FlexGrid>(reg, "Grid");
    ASSERT_EQ(pageGrid->Rows(), 2);
    EXPECT_EQ(pageGrid->TextMatrix(0, 4), "Coverage");
    EXPECT_EQ(pageGrid->TextMatrix(1, 3), "Hino Motors");
    EXPECT_EQ(pageGrid->TextMatrix(1, 4), "36 months, in force");
    clickTab(reg, "tabPage", "DATA1");

    // ---- a new asset joins the tree ----
    ui().clear();
    press(reg, Qt::Key_F6);
    EXPECT_TRUE(c<Image>(reg, "imgPhoto")->Picture().isNull());
    typeInto(reg, "cboAssetID", "STK-001");
    typeInto(reg, "txtSerialNo", "SN-STK-0001");
    typeInto(reg, "cboAssetDescr", "Pallet stacker");
    typeInto(reg, "cboAssetGroup", "EQUIPMENT");
    typeInto(reg, "cboAssetType", "STACKER");
    typeInto(reg, "txtLoadWeight", "1000");
    press(reg, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Asset STK-001 registered."});
    ASSERT_TRUE(tree->Nodes().Item(QStringLiteral("ASTSTK-001")));
    EXPECT_EQ(tree->Nodes().Item(QStringLiteral("ASTSTK-001"))->Parent()->Key(), "EQUIPMENTSTACKER");
    EXPECT_EQ(server("asset_data_get N'TORVEKA', N'STK-001'", "Status"), "ACTIVE");

    // ---- deleted with a supervisor's approval ----
    ui().clear();
    approveBySupervisor();
    press(reg, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(), QStringList{"Asset STK-001 deleted."});
    EXPECT_FALSE(tree->Nodes().Item(QStringLiteral("ASTSTK-001")));
    EXPECT_EQ(text(reg, "cboAssetID"), "");
    EXPECT_EQ(server("asset_data_get N'TORVEKA', N'STK-001'", "Status"), "<no row>");
}

TEST_P(AssetsE2E, AWorksOrderIsRaisedWithTasksAndPartsFoundByStatusAndCancelled)
{
    QWidget* wo = openOption("mnuAMSWorksOrder", "frmAMSWorksOrder");
    ASSERT_TRUE(wo);
    auto* list = c<FlexGrid>(wo, "grdList");
    EXPECT_EQ(rowOf(list, "WO000001"), 1);

    // ---- the asset picked from the sliding tree ----
    clickTab(wo, "tabPage", "WORKSORDERS");
    dropDown(wo, "cboAssetID");
    EXPECT_FALSE(c<TreeView>(wo, "tvwAssets")->isHidden());
    clickNode(wo, QStringLiteral("ASTPKN 5678"));
    EXPECT_EQ(text(wo, "cboAssetID"), "PKN 5678");
    EXPECT_EQ(text(wo, "txtAssetDescr"), "Prime mover with 40 ft trailer");
    EXPECT_TRUE(c<TreeView>(wo, "tvwAssets")->isHidden());

    // ---- two tasks: the first raises the works order ----
    ui().clear();
    typeInto(wo, "cboTaskCode", "SERVICE");
    typeInto(wo, "txtTaskDescr", "10,000 km service");
    typeInto(wo, "txtTaskPrice", "450");
    press(wo, Qt::Key_F8);
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith("Works order WO000007 added."));
    EXPECT_EQ(text(wo, "cboWorksOrder"), "WO000007");
    EXPECT_EQ(text(wo, "txtStatus"), "DATA ENTRY");
    press(wo, Qt::Key_F6);
    typeInto(wo, "cboTaskCode", "BRAKE");
    typeInto(wo, "txtTaskDescr", "Adjust the brakes");
    typeInto(wo, "txtTaskPrice", "80");
    press(wo, Qt::Key_F8);
    auto* tasks = c<FlexGrid>(wo, "grdTask");
    ASSERT_EQ(tasks->Rows(), 3);
    EXPECT_EQ(tasks->TextMatrix(2, 1), "BRAKE");

    // ---- a parts line of the first task ----
    ui().clear();
    clickRow(tasks, 1);
    EXPECT_EQ(text(wo, "txtTaskNo"), "1");
    clickTab(wo, "tabTaskParts", "PARTS");
    typeInto(wo, "cboItemNo", "filter-oil");
    EXPECT_EQ(text(wo, "cboItemNo"), "FILTER-OIL");
    typeInto(wo, "txtQty", "1");
    typeInto(wo, "txtUnitPrice", "35");
    press(wo, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    auto* parts = c<FlexGrid>(wo, "grdParts");
    ASSERT_EQ(parts->Rows(), 2);
    EXPECT_EQ(parts->TextMatrix(1, 1), "FILTER-OIL");
    EXPECT_EQ(text(wo, "cboItemNo"), "");

    // ---- found under its status ----
    clickTab(wo, "tabPage", "LIST");
    const int row = rowOf(list, "WO000007");
    ASSERT_GT(row, 0);
    clickRow(list, row);
    clickTab(wo, "tabPage", "WORKSORDERS");
    EXPECT_EQ(text(wo, "cboAssetID"), "PKN 5678");
    EXPECT_EQ(tasks->Rows(), 3);

    // ---- one task cancelled, then the works order ----
    ui().clear();
    clickRow(tasks, 2);
    press(wo, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(), QStringList{"Task 2 cancelled."});
    EXPECT_EQ(tasks->TextMatrix(2, 4), "CANCELLED");
    ui().clear();
    press(wo, Qt::Key_F6);
    ui().queueAnswer(platform::vbYes);
    press(wo, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(), (QStringList{"Cancel Works Order?", "Works order WO000007 cancelled."}));
    EXPECT_EQ(text(wo, "txtStatus"), "CANCELLED");
    clickTab(wo, "tabPage", "LIST");
    clickTab(wo, "tabStatus", "CANCELLED");
    EXPECT_GT(rowOf(list, "WO000007"), 0);
    EXPECT_EQ(rowOf(list, "WO000001"), 0);
}

TEST_P(AssetsE2E, ARequestIsRaisedSubmittedAndApprovedIntoAWorksOrder)
{
    QWidget* rq = openOption("mnuAMSRequest", "frmAMSRequest");
    ASSERT_TRUE(rq);
    auto* list = c<FlexGrid>(rq, "grdRequest");
    EXPECT_EQ(rowOf(list, "MR000004"), 1);

    // ---- the asset picked in the tree, with its picture ----
    clickTab(rq, "tabPage", "REQUEST");
    dropDown(rq, "cboAssetID");
    ASSERT_FALSE(c<TreeView>(rq, "tvwAssets")->isHidden());
    clickNode(rq, QStringLiteral("ASTWXY 1234"));
    EXPECT_EQ(text(rq, "cboAssetID"), "WXY 1234");
    EXPECT_EQ(text(rq, "txtSerialNo"), "SN-TRK-0001");
    EXPECT_FALSE(c<Image>(rq, "imgPhoto")->Picture().isNull());

    // ---- raised, then submitted ----
    ui().clear();
    typeInto(rq, "txtRequestBy", "Chong Wei");
    typeInto(rq, "txtRequestDesc", "Tail lift will not rise.");
    press(rq, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Request MR000006 added."});
    EXPECT_EQ(text(rq, "cboRequestNo"), "MR000006");
    EXPECT_EQ(text(rq, "txtStatus"), "DATA ENTRY");
    ui().clear();
    clickButton(rq, "cmdSubmit");
    EXPECT_EQ(ui().prompts(), (QStringList{"Request MR000006 updated.", "Request MR000006 submitted for approval."}));
    EXPECT_EQ(text(rq, "txtStatus"), "WAITING");
    clickTab(rq, "tabPage", "LIST");
    clickTab(rq, "tabStatus", "WAITING");
    const int row = rowOf(list, "MR000006");
    ASSERT_GT(row, 0);

    // ---- approved: the works order raised ----
    clickRow(list, row);
    clickTab(rq, "tabPage", "REQUEST");
    ASSERT_TRUE(c<QWidget>(rq, "cboAction")->isEnabled());
    arrowDown(rq, "cboAction", 2);
    EXPECT_EQ(text(rq, "cboAction"), "APPROVED");
    ui().clear();
    press(rq, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Request MR000006 approved: works order WO000007 raised."});
    EXPECT_EQ(text(rq, "txtStatus"), "WORKSORDER");
    clickTab(rq, "tabOption", "OTHERS");
    EXPECT_EQ(text(rq, "txtWorksOrder"), "WO000007");
    EXPECT_EQ(c<FlexGrid>(rq, "grdStatus")->Rows(), 4); // the title row and three statuses
    EXPECT_FALSE(c<QWidget>(rq, "cmdSubmit")->isEnabled());

    // ---- the works-order screen shows it with the request ----
    QWidget* wo = openOption("mnuAMSWorksOrder", "frmAMSWorksOrder");
    ASSERT_TRUE(wo);
    clickRow(c<FlexGrid>(wo, "grdList"), rowOf(c<FlexGrid>(wo, "grdList"), "WO000007"));
    EXPECT_EQ(text(wo, "txtRequestNo"), "MR000006");
    EXPECT_EQ(text(wo, "cboAssetID"), "WXY 1234");
}

TEST_P(AssetsE2E, APlanGetsTwoTasksAndAPartIsPrintedAndDeleted)
{
    QWidget* mp = openOption("mnuAMSMaintainPlan", "frmAMSMaintainPlan");
    ASSERT_TRUE(mp);
    EXPECT_EQ(rowOf(c<FlexGrid>(mp, "grdPlan"), "MP000001"), 1);
    clickTab(mp, "tabOption", "DETAIL");

    // ---- a new plan with two tasks ----
    press(mp, Qt::Key_F6);
    EXPECT_EQ(text(mp, "txtStatus"), "DATA ENTRY");
    typeInto(mp, "txtPlanDescr", "generator yearly");
    EXPECT_EQ(text(mp, "txtPlanDescr"), "GENERATOR YEARLY");
    typeInto(mp, "cboTaskCode", "INSPECT");
    typeInto(mp, "txtTaskDescr", "Load test");
    typeInto(mp, "txtTaskTime", "2");
    typeInto(mp, "txtTaskCost", "300");
    ui().clear();
    press(mp, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(text(mp, "cboPlanNo"), "MP000003");
    typeInto(mp, "cboTaskCode", "SERVICE");
    typeInto(mp, "txtTaskTime", "1.5");
    typeInto(mp, "txtTaskCost", "120");
    press(mp, Qt::Key_F8);
    auto* tasks = c<FlexGrid>(mp, "grdTask");
    ASSERT_EQ(tasks->Rows(), 3);
    EXPECT_EQ(text(mp, "txtPlanCost").toDouble(), 420);
    EXPECT_EQ(text(mp, "txtPlanTime").toDouble(), 3.5);

    // ---- a parts line of the first task ----
    clickRow(tasks, 1);
    clickTab(mp, "tabPage", "PARTS");
    typeInto(mp, "cboItemNo", "filter-fuel");
    typeInto(mp, "txtQty", "2");
    typeInto(mp, "txtUnitCost", "40");
    press(mp, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    auto* parts = c<FlexGrid>(mp, "grdParts");
    ASSERT_EQ(parts->Rows(), 2);
    EXPECT_EQ(parts->TextMatrix(1, 1), "FILTER-FUEL");
    EXPECT_EQ(text(mp, "txtPlanCost").toDouble(), 500);

    // ---- printed ----
    press(mp, Qt::Key_F10);
    const QString printed = lastPrintout(settings.path());
    EXPECT_TRUE(printed.contains("Maintenance Plan")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("GENERATOR YEARLY"));
    EXPECT_TRUE(printed.contains("FILTER-FUEL")) << printed.toStdString();

    // ---- the parts line, then the plan ----
    ui().clear();
    clickRow(parts, 1);
    press(mp, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(), QStringList{"Parts line 1 of task 1 deleted."});
    EXPECT_EQ(parts->Rows(), 1);
    EXPECT_EQ(text(mp, "txtPlanCost").toDouble(), 420);
    clickTab(mp, "tabPage", "TASK");
    press(mp, Qt::Key_F6);
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    press(mp, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(),
              (QStringList{"Delete Maintenance Plan (There is no recovery)?", "Maintenance plan MP000003 deleted."}));
    EXPECT_EQ(text(mp, "cboPlanNo"), "");
    clickTab(mp, "tabOption", "LIST");
    EXPECT_EQ(rowOf(c<FlexGrid>(mp, "grdPlan"), "MP000003"), 0);
}

TORVEKA_ON_BOTH_ENGINES(AssetsE2E);

} // namespace
