// The product screen walked as a user walks it, in the main window over the demo
// installation with PRODADMIN of the group "Default Admin" signed on (the group that adds
// packing levels): "mnuItem" opened by a click on its node in the Administration menu's
// tree, ITEM100 typed for client DEMO and fetched with F7, added after the
// question, described, given zone A by the look-up window and three packing levels by the
// entry line (the pallet proposed by the configuration), saved with F8. It reads back
// with its zone and levels, the item look-up lists it and the unit and tracking getters
// answer from what was saved. "mnuQryProduct" shows it and changes nothing. F9 deletes it.
// Message boxes and the look-up window are answered by the scripted UI services; the
// screen is kept as a screenshot (tests/products/artifacts in the build).

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Products.h"
#include "framework/StockQuantities.h"
#include "platform/UiServices.h"
#include "products/frmProduct.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

void torveka_register_products();

namespace {

using testsupport::scriptedUi;
using testsupport::settle;

class ProductEndToEnd : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        if (IsSkipped() || HasFatalFailure())
            return;
        installation_->installAsSharedDatabase(QStringLiteral("PRODADMIN"), QStringLiteral("Default Admin"), 50);
        torveka_register_products();
        testsupport::scriptedLookups().install();
        g_sVolumeFormat = QStringLiteral("Standard");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        showMainWindow();
    }

    // The main window active again, as it is for a user once a box has closed.
    void activate() const
    {
        if (QApplication::activeWindow() != main.get()) {
            QApplication::setActiveWindow(main.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
    }

    // The product screen of a menu option, opened by a click on the option's node.
    frmProduct* openProductOption(const char* menu, const QString& menuKey, const QString& tag)
    {
        openOption(QString::fromLatin1(menu), menuKey, QStringLiteral("frmProduct"));
        auto* screen = qobject_cast<frmProduct*>(forms::findOpenForm(QStringLiteral("frmProduct"), tag, true));
        EXPECT_NE(screen, nullptr) << menuKey.toStdString();
        if (screen)
            screen->activateWindow();
        settle();
        return screen;
    }

    // Clicks into a box, types over what it holds, and leaves it with Tab.
    void type(QWidget* screen, const char* name, const QString& typed)
    {
        activate();
        QWidget* control = controls::findControl(screen, QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        controls::setText(control, QString());
        typeInto(screen, name, typed);
        press(screen, Qt::Key_Tab);
    }

    void key(QWidget* screen, Qt::Key k)
    {
        activate();
        press(screen, k);
    }

    void click(QWidget* screen, const char* name)
    {
        activate();
        clickButton(screen, name);
    }

    void clickTab(QWidget* screen, const char* tabKey)
    {
        activate();
        DemoWalkTest::clickTab(screen, "tabPage", tabKey);
    }

    QStringList column(QWidget* screen, const char* gridName, int col) const
    {
        QStringList values;
        auto* grid = c<controls::FlexGrid>(screen, gridName);
        for (int r = 1; r < grid->Rows(); ++r)
            values << grid->TextMatrix(r, col);
        return values;
    }

    void keepScreenshot(const QString& name) const
    {
        const QString folder = QStringLiteral(TORVEKA_PRODUCTS_ARTIFACTS);
        QDir().mkpath(folder);
        main->grab().save(QDir(folder).filePath(name));
    }
};

} // namespace

TEST_P(ProductEndToEnd, AddAProductWithItsZoneAndLevelsQueryItAndDeleteIt)
{
    frmProduct* screen = openProductOption("mnuAdmin", QStringLiteral("mnuItem"), QStringLiteral("g_fItem"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboClient")->Text(), "DEMO");
    EXPECT_TRUE(c<controls::CommandButton>(screen, "cmdAddUnit")->Visible()) << "Default Admin adds levels";
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();

    // A new code, typed in lower case, fetched with F7 and added.
    type(screen, "cboItem", QStringLiteral("item100"));
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboItem")->Text(), "ITEM100");
    EXPECT_EQ(c<controls::Label>(screen, "lblItemCode")->Caption(), "Product ID*");
    scriptedUi().queueAnswer(platform::vbYes);
    key(screen, Qt::Key_F7);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Add new item code?"});
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboPacking")->Text(), "PALLET") << "the configured pallet level";
    type(screen, "txtProductName", QStringLiteral("Cup Noodles Beef"));

    // Zone A from the look-up window.
    testsupport::scriptedLookups().queueRow({QStringLiteral("A"), QStringLiteral("Racking A")});
    click(screen, "cmdZone");
    EXPECT_EQ(column(screen, "grdZones", 0), QStringList{"A"});
    EXPECT_TRUE(c<QWidget>(screen, "fraUOM")->isEnabled());

    // Three levels on the UOM tab: the proposed pallet of 40 cartons, then the carton of
    // 24 each, then the each.
    clickTab(screen, "UOM");
    ASSERT_EQ(screen->m_sTabKey, "UOM");
    EXPECT_EQ(c<controls::TextBox>(screen, "txtQty")->Text(), "40");
    click(screen, "cmdAddUnit");
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboPacking")->Text(), "CTN") << "the next level starts with the unit held";
    type(screen, "txtQty", QStringLiteral("24"));
    type(screen, "cboUnit", QStringLiteral("EA"));
    type(screen, "txtHeight", QStringLiteral("250"));
    type(screen, "txtWidth", QStringLiteral("300"));
    type(screen, "txtDepth", QStringLiteral("400"));
    type(screen, "txtWeight", QStringLiteral("12.5"));
    EXPECT_EQ(c<controls::TextBox>(screen, "txtVolume")->Text(), "0.03");
    click(screen, "cmdAddUnit");
    type(screen, "txtQty", QStringLiteral("1"));
    type(screen, "cboUnit", QStringLiteral("EA"));
    type(screen, "txtHeight", QStringLiteral("80"));
    type(screen, "txtWidth", QStringLiteral("100"));
    type(screen, "txtDepth", QStringLiteral("150"));
    type(screen, "txtWeight", QStringLiteral("0.5"));
    click(screen, "cmdAddUnit");
    EXPECT_TRUE(scriptedUi().prompts().mid(1).isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    EXPECT_EQ(column(screen, "grdUOM", 0), (QStringList{"PALLET", "CTN", "EA"}));
    keepScreenshot(QStringLiteral("product_levels.png"));

    // F8: the server's word, then the question about stored transactions (No), which a
    // changed hierarchy asks also for a new product.
    scriptedUi().clear();
    scriptedUi().queueAnswer(platform::vbOK);
    scriptedUi().queueAnswer(platform::vbNo);
    key(screen, Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts(),
              (QStringList{"Product ITEM100 created.", "Update transactions history's UOM dimensions and weight?"}));

    // Read back: the record, its zone and its three levels.
    EXPECT_EQ(c<controls::TextBox>(screen, "txtProductName")->Text(), "Cup Noodles Beef");
    EXPECT_EQ(column(screen, "grdZones", 0), QStringList{"A"});
    EXPECT_EQ(column(screen, "grdUOM", 0), (QStringList{"PALLET", "CTN", "EA"}));
    EXPECT_EQ(column(screen, "grdUOM", 1), (QStringList{"40", "24", "1"}));
    EXPECT_EQ(column(screen, "grdUOM", 8), (QStringList{"960", "24", "1"}));
    EXPECT_FALSE(screen->m_bUomChanged);
    EXPECT_EQ(columnValues(QStringLiteral("item_code_help N'ALL', N'DEMO', N'ITEM10%', N'ACTIVE', NULL, N'PRODADMIN'"),
                     QStringLiteral("item_no")),
              QStringList{"ITEM100"});
    EXPECT_EQ(Get_Whole_Loose_UOM(QStringLiteral("DEMO"), QStringLiteral("ITEM100")), "EA");
    EXPECT_EQ(Get_Product_Config(QStringLiteral("DEMO"), QStringLiteral("ITEM100")).sDescription, "Cup Noodles Beef");
    keepScreenshot(QStringLiteral("product_saved.png"));

    // The query option: the same product, nothing can be changed.
    scriptedUi().clear();
    frmProduct* query = openProductOption("mnuInquiry", QStringLiteral("mnuQryProduct"), QStringLiteral("g_fQryProduct"));
    ASSERT_NE(query, nullptr);
    EXPECT_FALSE(query->m_bEditable) << "its menu description says Query";
    EXPECT_EQ(mainPanelText(2), query->Caption());
    type(query, "cboItem", QStringLiteral("ITEM100"));
    key(query, Qt::Key_F7);
    EXPECT_EQ(c<controls::TextBox>(query, "txtProductName")->Text(), "Cup Noodles Beef");
    EXPECT_FALSE(c<QWidget>(query, "fraBasic")->isEnabled());
    EXPECT_FALSE(c<QWidget>(query, "fraStorage")->isEnabled());
    type(query, "txtProductName", QStringLiteral("Changed in the query"));
    key(query, Qt::Key_F8);
    key(query, Qt::Key_F9);
    clickTab(query, "GROUP");
    key(query, Qt::Key_F9);
    EXPECT_EQ(controls::tag(mainWindowChild(QStringLiteral("cmdDelete"))), "NO") << "Delete stays inactive";
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    EXPECT_EQ(Get_Product_Description(QStringLiteral("DEMO"), QStringLiteral("ITEM100")), "Cup Noodles Beef");
    keepScreenshot(QStringLiteral("product_query.png"));
    query->Unload();
    settle();

    // Delete from the full screen's BASIC tab.
    if (QMdiSubWindow* window = screen->subWindow())
        window->mdiArea()->setActiveSubWindow(window);
    settle();
    clickTab(screen, "BASIC");
    scriptedUi().clear();
    scriptedUi().queueAnswer(platform::vbYes);
    key(screen, Qt::Key_F9);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Confirm Deletion of Item Code?"});
    EXPECT_EQ(c<controls::ComboBox>(screen, "cboItem")->Text(), "");
    EXPECT_TRUE(columnValues(QStringLiteral("get_product_info N'DEMO', N'ITEM100'"), QStringLiteral("Item")).isEmpty());
}

TORVEKA_ON_BOTH_ENGINES(ProductEndToEnd);
