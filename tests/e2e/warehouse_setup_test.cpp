// The warehouse set-up and the system configuration used end to end on the demo
// installation, in the main window with ADMIN signed on, by keys and clicks on the real
// widgets: the screens opened from the Administration menu's tree with the arrow keys
// and Enter, fields typed, rows and tabs clicked, Save by F8, answers to the questions
// scripted.
//
// 1. A new warehouse W9 is created; in WH02 a zone D is made with a check-in and a
//    despatch station, aisle 10 is defined with 2 bays, 2 levels and 2 slots, marked and
//    generated: eight locations of zone D then stand in the location look-up.
// 2. An entry read on demand is changed and takes effect at once; a "GOODS RECEIPT"
//    series is made in WH01's series group, prefix GR, last number 100: the next number
//    WH01 draws is GR000101.
// 3. Locations (the walk through the demo program's menu pane, DemoWalk.h): in WH02 three
//    locations of aisle 11 redefined together into zone B and one of them deleted; a
//    location re-zoned, blocked and freed on the map; the same on WH01 in the standalone
//    map; a single location created and deleted on the WH01 entry of its own.
//
// Screenshots of both screens are kept in tests/e2e/artifacts of the build.

#include "tests/support/Widgets.h"
#include "config/frmLocationZoning.h"
#include "config/frmSystemConfig.h"
#include "config/frmWhseSetup.h"
#include "controls/Controls.h"
#include "framework/Checks.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MenuTree.h"
#include "framework/Numbering.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/GridCellClick.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

void torveka_register_shell();
void torveka_register_config();

namespace {

using controls::ComboBox;
using controls::FlexGrid;
using controls::TabStrip;
using controls::TextBox;

testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::flushEvents;

template <class T>
T* child(QWidget* form, const char* name)
{
    T* control = controls::ctl<T>(form, QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// A click on a grid's cell, as the mouse gives it.
void clickCell(FlexGrid* grid, int row, int col, bool twice = false)
{
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    flushEvents();
}

int rowOf(const FlexGrid* grid, const QString& text, int col)
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text)
            return r;
    return 0;
}

void clickTab(TabStrip* tabs, const QString& key)
{
    const int index = tabs->Tabs().Item(key)->Index() - 1;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    flushEvents();
}

// Clicks into a box, then types there; Tab ends the field as the user leaves it.
void typeInto(QWidget* form, const char* name, const QString& text)
{
    QWidget* control = controls::findControl(form, QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    QWidget* editor = control;
    if (auto* box = qobject_cast<TextBox*>(control))
        editor = box->editor();
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
    flushEvents();
}

// A function key pressed and released on the screen.
void pressKey(QWidget* form, Qt::Key key)
{
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, key);
    flushEvents();
}

// Opens a combo box's list from the keyboard: its look-up runs.
void openList(ComboBox* combo)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    flushEvents();
    combo->hidePopup();
}

void keepScreenshot(QWidget* window, const QString& name)
{
    const QString folder = QStringLiteral(TORVEKA_E2E_ARTIFACTS);
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name));
}

class ConfigurationE2E : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_config();
        testsupport::scriptedLookups().install();
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sNumericFormat = QStringLiteral("Standard");
        main = std::make_unique<frmMain>();
        main->resize(1500, 950);
        main->show();
        pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        ASSERT_TRUE(pane);
        main->Grant_User_Access();
        flushEvents();
    }
    void TearDown() override
    {
        main.reset();
        flushEvents();
        forms::resetRegistry();
    }

    // Opens an Administration option: the menu, then the cursor moved onto the option
    // with the arrow keys and Enter.
    QWidget* openOption(const QString& menuKey, const QString& form, const QString& tag = QString())
    {
        main->topMenu(QStringLiteral("mnuAdmin"))->trigger();
        flushEvents();
        controls::TreeView* tree = pane->tvwMenu();
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Home);
        for (int i = 0; i < tree->Nodes().Count() && tree->SelectedItem()
                        && frmMenuLogo::menuKeyOf(tree->SelectedItem()->Key()) != menuKey;
             ++i)
            QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(frmMenuLogo::menuKeyOf(tree->SelectedItem()->Key()), menuKey);
        QTest::keyClick(tree, Qt::Key_Return);
        flushEvents();
        QWidget* screen = forms::findOpenForm(form, tag, !tag.isEmpty());
        EXPECT_NE(screen, nullptr) << form.toStdString();
        if (screen)
            screen->activateWindow();
        return screen;
    }

    std::unique_ptr<frmMain> main;
    frmMenuLogo* pane = nullptr;
};

} // namespace

TEST_P(ConfigurationE2E, NewWarehouseThenZoneAisleAndGeneratedLocations)
{
    auto* setup = qobject_cast<frmWhseSetup*>(
        openOption(QStringLiteral("mnuWhseSetup"), QStringLiteral("frmWhseSetup"), QStringLiteral("g_fWhseSetup")));
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    FlexGrid* list = child<FlexGrid>(setup, "Grid");
    auto* tabs = child<TabStrip>(setup, "tabPage");

    // A new warehouse: its code and description typed, F8.
    typeInto(setup, "txtWhse", QStringLiteral("w9"));
    EXPECT_EQ(child<TextBox>(setup, "txtWhse")->Text(), QStringLiteral("W9"));
    typeInto(setup, "txtDescription", QStringLiteral("Ninth Warehouse"));
    pressKey(setup, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_GT(rowOf(list, QStringLiteral("W9"), 0), 0) << "the new warehouse is listed";

    // WH02 picked from the list; its zones.
    clickCell(list, rowOf(list, QStringLiteral("WH02"), 0), 1);
    EXPECT_EQ(child<TextBox>(setup, "txtWhse")->Text(), QStringLiteral("WH02"));
    ASSERT_TRUE(tabs->isEnabled());
    clickTab(tabs, QStringLiteral("ZONE"));
    ASSERT_EQ(setup->currentKey(), QStringLiteral("ZONE"));
    typeInto(setup, "txtZoneCode", QStringLiteral("d"));
    typeInto(setup, "txtZoneName", QStringLiteral("Racking D"));
    FlexGrid* checkIn = child<FlexGrid>(setup, "grdCheckIn");
    FlexGrid* despatch = child<FlexGrid>(setup, "grdDespatch");
    clickCell(checkIn, rowOf(checkIn, QStringLiteral("CHK1"), 1), 1);
    clickCell(despatch, rowOf(despatch, QStringLiteral("DSP1"), 1), 1);
    EXPECT_EQ(checkIn->TextMatrix(rowOf(checkIn, QStringLiteral("CHK1"), 1), 0), QStringLiteral("Y"));
    pressKey(setup, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Zone D created."});
    EXPECT_GT(rowOf(list, QStringLiteral("D"), 0), 0) << "zone D is listed";
    ui().clear();

    // Aisle 10: two bays, two levels, two slots, in zone D.
    clickTab(tabs, QStringLiteral("LOC_SETUP"));
    ASSERT_EQ(setup->currentKey(), QStringLiteral("LOC_SETUP"));
    typeInto(setup, "cboAisle", QStringLiteral("10"));
    const std::pair<const char*, const char*> boxes[] = {
        {"txtBay_Start", "1"}, {"txtBay_End", "2"},      {"txtLevel_Start", "1"}, {"txtLevel_End", "2"},
        {"txtSlot_Start", "1"}, {"txtSlot_End", "2"},    {"txtPhyHeight", "2000"}, {"txtPhyWidth", "1200"},
        {"txtPhyDepth", "1000"}, {"txtUseHeight", "1800"}, {"txtUseWidth", "1100"}, {"txtUseDepth", "900"}};
    for (const auto& [box, value] : boxes)
        typeInto(setup, box, QString::fromLatin1(value));
    testsupport::scriptedLookups().queueRow({QStringLiteral("D"), QStringLiteral("Racking D")});
    openList(child<ComboBox>(setup, "cboZone"));
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 2), (QStringList{"WHSE_ZONE", "WH02"}));
    testsupport::scriptedLookups().queueRow({QStringLiteral("RACKS"), QStringLiteral("Selective racks")});
    openList(child<ComboBox>(setup, "cboStorage"));
    EXPECT_EQ(child<TextBox>(setup, "txtPalletUnit")->Text(), QStringLiteral("1"));
    pressKey(setup, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    const int definition = rowOf(list, QStringLiteral("10"), 1);
    ASSERT_GT(definition, 0);
    EXPECT_EQ(list->TextMatrix(definition, 0), QStringLiteral("N"));

    // Shown by a click, marked with a double click, then generated after the question.
    clickCell(list, definition, 9);
    EXPECT_EQ(child<controls::Label>(setup, "lblPhyVolume")->Caption(), QStringLiteral("2.40"));
    clickCell(list, definition, 9, true);
    EXPECT_EQ(list->TextMatrix(definition, 0), QStringLiteral("Y"));
    keepScreenshot(main.get(), QStringLiteral("warehouse_setup.png"));
    ui().queueAnswer(platform::vbYes);
    auto* generate = child<controls::CommandButton>(setup, "cmdGenerate");
    ASSERT_TRUE(generate->isVisible() && generate->isEnabled());
    QTest::mouseClick(generate, Qt::LeftButton);
    flushEvents();
    EXPECT_EQ(ui().prompts(), (QStringList{"Commence creation of Location Matrix?",
                                           "8 locations created in warehouse WH02, aisle 10."}));
    EXPECT_EQ(list->TextMatrix(rowOf(list, QStringLiteral("10"), 1), 12), QStringLiteral("GENERATED"));

    // The location look-up lists them, zone D, each one free to take stock.
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("get_matching_location  N'WH02',  N'10'"));
    ASSERT_TRUE(rs);
    QStringList locations;
    for (; !rs->Eof(); rs->MoveNext()) {
        EXPECT_EQ(rs->Text(QStringLiteral("Zone")), QStringLiteral("D"));
        locations << rs->Text(QStringLiteral("Location"));
    }
    rs->Close();
    EXPECT_EQ(locations.size(), 8);
    for (const QString& location : locations)
        EXPECT_TRUE(Location_Available(QStringLiteral("WH02"), location)) << location.toStdString();
}

TEST_P(ConfigurationE2E, EntryReadOnDemandAndANewSeriesDrawnAtOnce)
{
    auto* config = qobject_cast<frmSystemConfig*>(openOption(QStringLiteral("mnuAdminConfig"),
                                                             QStringLiteral("frmSystemConfig")));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->SelectedOption(), QStringLiteral("CONFIGURATION"));
    EXPECT_FALSE(config->standsAlone());

    // The group LOCATION, its entry LOC_AISLE_DIGIT set to 3.
    FlexGrid* groups = child<FlexGrid>(config, "grdParameter");
    clickCell(groups, rowOf(groups, QStringLiteral("LOCATION"), 0), 0);
    FlexGrid* entries = child<FlexGrid>(config, "Grid");
    clickCell(entries, rowOf(entries, QStringLiteral("LOC_AISLE_DIGIT"), 1), 2);
    EXPECT_EQ(child<TextBox>(config, "txtCode")->Text(), QStringLiteral("LOC_AISLE_DIGIT"));
    typeInto(config, "cboValue", QStringLiteral("3"));
    pressKey(config, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(Get_System_Config_Value(QStringLiteral("LOC_AISLE_DIGIT"), 0).toInt(), 3)
        << "read on demand, the new value counts at once";

    // The next warehouse pick in the set-up takes it.
    auto* setup = qobject_cast<frmWhseSetup*>(
        openOption(QStringLiteral("mnuWhseSetup"), QStringLiteral("frmWhseSetup"), QStringLiteral("g_fWhseSetup")));
    ASSERT_NE(setup, nullptr);
    FlexGrid* warehouses = child<FlexGrid>(setup, "Grid");
    clickCell(warehouses, rowOf(warehouses, QStringLiteral("WH01"), 0), 1);
    EXPECT_EQ(setup->aisleCodeLength(), 3);

    // A GOODS RECEIPT series in WH01's group, prefix GR, last number 100.
    config = qobject_cast<frmSystemConfig*>(openOption(QStringLiteral("mnuAdminConfig"), QStringLiteral("frmSystemConfig")));
    ASSERT_NE(config, nullptr);
    FlexGrid* options = child<FlexGrid>(config, "grdMenu");
    clickCell(options, rowOf(options, QStringLiteral("DOC_REF"), 0), 1);
    ASSERT_EQ(config->SelectedOption(), QStringLiteral("DOC_REF"));
    FlexGrid* seriesGroups = child<FlexGrid>(config, "grdSeries");
    clickCell(seriesGroups, rowOf(seriesGroups, QStringLiteral("WH01"), 1), 0);
    testsupport::scriptedLookups().queueRow({QStringLiteral("GOODS RECEIPT"), QStringLiteral("Goods receipts")});
    openList(child<ComboBox>(config, "cboDocumentType"));
    EXPECT_EQ(child<TextBox>(config, "txtRemark")->Text(), QStringLiteral("Goods receipts"));
    typeInto(config, "txtPrefix", QStringLiteral("gr"));
    typeInto(config, "txtLastNumber", QStringLiteral("100"));
    keepScreenshot(main.get(), QStringLiteral("system_config.png"));
    ui().clear();
    pressKey(config, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Series GOODS RECEIPT of group WH01 saved."});
    FlexGrid* series = child<FlexGrid>(config, "grdDocRef");
    EXPECT_GT(rowOf(series, QStringLiteral("GOODS RECEIPT"), 0), 0);

    EXPECT_EQ(Get_Next_Seq(QStringLiteral("WH01"), QStringLiteral("GOODS RECEIPT"), QString()), QStringLiteral("GR000101"));
}

TORVEKA_ON_BOTH_ENGINES(ConfigurationE2E);

namespace {

// The demo program with ADMIN signed on, working in WH01 and WH02.
class LocationWalk : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        if (IsSkipped() || HasFatalFailure())
            return;
        torveka_register_config();
        g_sClientWarehouse = QStringLiteral("WH01");
        showMainWindow();
    }

    // Clicks into a box, selects what it holds and types over it.
    void retype(QWidget* form, const char* name, const QString& text)
    {
        auto* box = c<controls::TextBox>(form, name);
        QTest::mouseClick(box->editor(), Qt::LeftButton);
        QTest::keyClick(box->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box->editor(), text);
        testsupport::settle();
    }

    void doubleClickRow(FlexGrid* grid, int row)
    {
        const QModelIndex cell = grid->model()->index(row, grid->FixedCols());
        grid->scrollTo(cell);
        // The first click of a double click picks the row, the second marks it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        testsupport::settle();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        testsupport::settle();
    }

    void clickCell(FlexGrid* grid, int row, int col)
    {
        testsupport::clickShownCell(grid, row, col);
        testsupport::settle();
    }

    static QStringList column(const FlexGrid* grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, col);
        return out;
    }

    static int rowOf(const FlexGrid* grid, const QString& text, int col)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == text)
                return r;
        return 0;
    }

    // The map cell of aisle `aisle` at bay and slot.
    static std::pair<int, int> mapCell(const FlexGrid* map, const QString& aisle, const QString& bay, const QString& slot)
    {
        for (int r = 1; r < map->Rows(); ++r)
            if (map->TextMatrix(r, 0) == bay && map->TextMatrix(r, 2) == slot)
                for (int col = 3; col < map->Cols(); ++col)
                    if (map->TextMatrix(0, col) == aisle)
                        return {r, col};
        return {0, 0};
    }

    // The locations the location look-up lists for a warehouse and pattern, with zones.
    QStringList lookedUp(const QString& warehouse, const QString& pattern)
    {
        QStringList found;
        if (auto rs = ExecuteSQL(QStringLiteral("get_matching_location  N'%1',  N'%2'").arg(warehouse, pattern))) {
            for (; !rs->Eof(); rs->MoveNext())
                found << rs->Text(QStringLiteral("Location")) + u' ' + rs->Text(QStringLiteral("Zone"));
            rs->Close();
        }
        return found;
    }

    // A re-zoning click, a blocking and a freeing click on the map of `form`.
    void zoneBlockAndFree(QWidget* form, const QString& warehouse, const QString& aisle, const QString& zone)
    {
        auto* map = c<FlexGrid>(form, "grdWhseLayout");
        auto* zones = c<FlexGrid>(form, "grdZone");
        const auto [row, col] = mapCell(map, aisle, QStringLiteral("02"), QStringLiteral("01"));
        ASSERT_GT(row, 0) << "the map shows " << aisle.toStdString() << " bay 02 slot 01";
        const QString location = QStringLiteral("%1-02-1-01").arg(aisle);
        clickRow(zones, rowOf(zones, zone, 0));
        clickCell(map, row, col);
        EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
        EXPECT_EQ(lookedUp(warehouse, location), QStringList{location + u' ' + zone}) << "re-zoned at once";

        clickTab(form, "tabOption", "STATUS");
        ASSERT_EQ(mapCell(map, aisle, QStringLiteral("02"), QStringLiteral("01")), std::make_pair(row, col));
        clickCell(map, row, col);
        EXPECT_FALSE(Location_Available(warehouse, location)) << "blocked";
        map->setRow(row);
        map->setCol(col);
        EXPECT_EQ(map->CellBackColor(), controls::QBColor(12));
        clickCell(map, row, col);
        EXPECT_TRUE(Location_Available(warehouse, location)) << "free again";
        clickTab(form, "tabOption", "ZONE");
    }
};

} // namespace

TEST_P(LocationWalk, MaintenanceRedefinesMarkedLocationsThenTheMapZonesAndBlocksThem)
{
    auto* setup = qobject_cast<frmWhseSetup*>(
        openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuLocation"), QStringLiteral("frmWhseSetup")));
    ASSERT_NE(setup, nullptr);
    auto* list = c<FlexGrid>(setup, "Grid");
    clickRow(list, rowOf(list, QStringLiteral("WH02"), 0));
    ASSERT_EQ(text(setup, "txtWhse"), QStringLiteral("WH02"));
    clickTab(setup, "tabPage", "LOC_MAINT");
    ASSERT_EQ(setup->currentKey(), QStringLiteral("LOC_MAINT"));

    // Aisle 11: two more locations marked, then the first shown, its usable height and
    // pallets changed into its row, and all three moved into zone B.
    auto* aisles = c<FlexGrid>(setup, "grdAisle");
    clickRow(aisles, rowOf(aisles, QStringLiteral("11"), 0));
    ASSERT_EQ(list->Rows(), 9);
    doubleClickRow(list, rowOf(list, QStringLiteral("11-01-1-02"), 2));
    doubleClickRow(list, rowOf(list, QStringLiteral("11-01-2-01"), 2));
    clickRow(list, rowOf(list, QStringLiteral("11-01-1-01"), 2));
    EXPECT_EQ(text(setup, "txtLocation"), QStringLiteral("11-01-1-01"));
    EXPECT_EQ(text(setup, "txtLocPVolume"), QStringLiteral("2.400"));
    retype(setup, "txtLocUHeight", QStringLiteral("1500"));
    retype(setup, "txtLocMaxPallet", QStringLiteral("2"));
    clickButton(setup, "cmdUpdateCurrent");
    EXPECT_EQ(list->TextMatrix(rowOf(list, QStringLiteral("11-01-1-01"), 2), 10), QStringLiteral("1500"));
    arrowDown(setup, "cboLocZone");
    ASSERT_EQ(text(setup, "cboLocZone"), QStringLiteral("B"));
    clickButton(setup, "cmdUpdateSelected");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    keepScreenshot(main.get(), QStringLiteral("location_maintenance.png"));
    press(setup, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Location modifications have been saved in the database."});
    EXPECT_EQ(lookedUp(QStringLiteral("WH02"), QStringLiteral("11-01")),
              (QStringList{"11-01-1-01 B", "11-01-1-02 B", "11-01-2-01 B", "11-01-2-02 A"}));
    EXPECT_EQ(server(QStringLiteral("exec get_warehouse_locations  N'LOCATIONS',  N'WH02', NULL, NULL, NULL,"
                                    "  N'11-01-2-01'"),
                     QStringLiteral("Height")),
              QStringLiteral("1500"));
    EXPECT_EQ(column(list, 2), (QStringList{"11-01-1-01", "11-01-1-02", "11-01-2-01"})) << "listed by zone B";

    // One of them deleted after the question.
    ui().clear();
    doubleClickRow(list, rowOf(list, QStringLiteral("11-01-1-02"), 2));
    ui().queueAnswer(platform::vbYes);
    press(setup, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(), (QStringList{"Confirm deletion of selected locations?", "Selected Locations deleted."}));
    EXPECT_TRUE(lookedUp(QStringLiteral("WH02"), QStringLiteral("11-01-1-02")).isEmpty());

    // The map of WH02: a location moved into zone B, blocked, freed.
    ui().clear();
    clickTab(setup, "tabPage", "LOC_ZONE");
    ASSERT_EQ(setup->currentKey(), QStringLiteral("LOC_ZONE"));
    EXPECT_EQ(text(setup, "txtSelectedWhse"), QStringLiteral("WH02"));
    keepScreenshot(main.get(), QStringLiteral("location_map.png"));
    zoneBlockAndFree(setup, QStringLiteral("WH02"), QStringLiteral("11"), QStringLiteral("B"));

    // The standalone map, opened by its name, on WH01.
    QWidget* standalone = forms::createForm(QStringLiteral("frmLocationZoning"));
    ASSERT_NE(standalone, nullptr);
    static_cast<framework::Screen*>(framework::asForm(standalone))->Show();
    testsupport::settle();
    auto* warehouses = c<FlexGrid>(standalone, "grdWhse");
    clickRow(warehouses, rowOf(warehouses, QStringLiteral("WH01"), 0));
    EXPECT_EQ(text(standalone, "txtSelectedWhse"), QStringLiteral("WH01"));
    keepScreenshot(main.get(), QStringLiteral("location_zoning.png"));
    zoneBlockAndFree(standalone, QStringLiteral("WH01"), QStringLiteral("B01"), QStringLiteral("C"));
    clickTab(standalone, "tabOption", "STATUS");
    auto* map = c<FlexGrid>(standalone, "grdWhseLayout");
    const auto [row, col] = mapCell(map, QStringLiteral("A01"), QStringLiteral("01"), QStringLiteral("01"));
    EXPECT_EQ(map->TextMatrix(row, col), QStringLiteral("D")) << "the demo pallet fills its one place";
}

TEST_P(LocationWalk, ASingleLocationIsCreatedFoundAndDeleted)
{
    auto* lite = qobject_cast<frmWhseSetup*>(
        openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuLocationsLite"), QStringLiteral("frmWhseSetup")));
    ASSERT_NE(lite, nullptr);
    ASSERT_EQ(lite->currentKey(), QStringLiteral("LOC_LITE"));
    EXPECT_EQ(text(lite, "txtWhse"), QStringLiteral("WH01"));
    EXPECT_EQ(text(lite, "cboLiteStatus"), QStringLiteral("AVAIL"));
    typeInto(lite, "txtLiteLocation", QStringLiteral("lite-01"));
    typeInto(lite, "txtLiteHeight", QStringLiteral("1000"));
    typeInto(lite, "txtLiteWidth", QStringLiteral("1000"));
    typeInto(lite, "txtLiteDepth", QStringLiteral("1000"));
    EXPECT_EQ(text(lite, "txtLiteVolume"), QStringLiteral("1"));
    typeInto(lite, "txtLiteWeight", QStringLiteral("800"));
    arrowDown(lite, "cboLiteZone");
    EXPECT_EQ(text(lite, "cboLiteZone"), QStringLiteral("A"));
    keepScreenshot(main.get(), QStringLiteral("single_location.png"));
    press(lite, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(text(lite, "txtLiteLocation").isEmpty()) << "saved and cleared";
    EXPECT_EQ(lookedUp(QStringLiteral("WH01"), QStringLiteral("LITE")), QStringList{"LITE-01 A"});

    auto* list = c<FlexGrid>(lite, "Grid");
    const int row = rowOf(list, QStringLiteral("LITE-01"), 0);
    ASSERT_GT(row, 0);
    clickRow(list, row);
    EXPECT_EQ(text(lite, "txtLiteWeight"), QStringLiteral("800"));
    press(lite, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(), QStringList{"Location LITE-01 deleted."});
    EXPECT_TRUE(lookedUp(QStringLiteral("WH01"), QStringLiteral("LITE")).isEmpty());
    EXPECT_EQ(rowOf(list, QStringLiteral("LITE-01"), 0), 0);
}

TORVEKA_ON_BOTH_ENGINES(LocationWalk);
