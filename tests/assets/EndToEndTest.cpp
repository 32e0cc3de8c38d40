// Asset maintenance end to end on the demo installation, driven as a user drives it in
// the asset program: the screens opened from the Operations menu, boxes typed into, tree
// nodes, tabs and grid rows clicked, Clear, Save and Delete pressed as F6, F8 and F9, and
// the message boxes and the approval dialog answered by script.
//
// The register shows the demo company's assets; one is read with its picture, a new one
// registered (it joins the tree) and deleted with a supervisor's approval. A works order
// is raised for a truck with two tasks and a parts line, found under its status, one task
// cancelled and then the whole works order.

#include "assets/frmAMSRegister.h"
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

TORVEKA_ON_BOTH_ENGINES(AssetsE2E);

} // namespace
