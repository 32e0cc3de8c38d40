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
// 4. The configuration screen's options and the control-parameter pop-up: a customer's
//    parameters changed on its UDF tab and read back; a recurring receipt type, this
//    year's calendar, a unit with decimals, a report procedure re-pointed, the site
//    information, a caption a MALAY user then sees, a new language with its captions; and
//    a walk through every screen of the set-up and the configuration.
//
// Screenshots of both screens are kept in tests/e2e/artifacts of the build.

#include "tests/support/Widgets.h"
#include "config/frmLocationZoning.h"
#include "config/frmSystemConfig.h"
#include "config/frmUDFparameter.h"
#include "config/frmWhseSetup.h"
#include "controls/Controls.h"
#include "framework/Checks.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MenuTree.h"
#include "framework/ClientParameters.h"
#include "framework/ListFillers.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/ReportTemplates.h"
#include "framework/StockQuantities.h"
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
void torveka_register_parties();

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
    EXPECT_EQ(text(setup, "txtLocPVolume"), QStringLiteral("2.574"));
    retype(setup, "txtLocUHeight", QStringLiteral("1400"));
    retype(setup, "txtLocMaxPallet", QStringLiteral("2"));
    clickButton(setup, "cmdUpdateCurrent");
    EXPECT_EQ(list->TextMatrix(rowOf(list, QStringLiteral("11-01-1-01"), 2), 10), QStringLiteral("1400"));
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
              QStringLiteral("1400"));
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

namespace {

// The demo program, its configuration screens and the customer screen.
class ConfigWalk : public LocationWalk {
protected:
    void SetUp() override
    {
        LocationWalk::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        torveka_register_parties();
        g_sCurrentClient = QStringLiteral("DEMO");
    }

    void toolButton(const char* name)
    {
        QTest::mouseClick(main->toolButton(QString::fromLatin1(name)), Qt::LeftButton);
        testsupport::settle();
    }

    // Picks an option of the configuration screen by a click on its row.
    void pickOption(frmSystemConfig* config, const char* option)
    {
        auto* menu = c<FlexGrid>(config, "grdMenu");
        const int row = rowOf(menu, QString::fromLatin1(option), 0);
        ASSERT_GT(row, 0) << option;
        clickCell(menu, row, 1);
        ASSERT_EQ(config->SelectedOption(), QString::fromLatin1(option));
    }

    frmSystemConfig* openConfig()
    {
        return qobject_cast<frmSystemConfig*>(
            openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuAdminConfig"), QStringLiteral("frmSystemConfig")));
    }
};

} // namespace

TEST_P(ConfigWalk, ACustomersParametersAreChangedOnItsUdfTab)
{
    QWidget* customer =
        openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuCustomers"), QStringLiteral("frmCustomer"));
    ASSERT_NE(customer, nullptr);
    retype(customer, "txtCustomer", QStringLiteral("cust03"));
    press(customer, Qt::Key_F7);
    ui().clear();
    clickTab(customer, "tabOption", "UDF_PARAMETER");
    auto* udf = qobject_cast<frmUDFparameter*>(forms::findOpenForm(QStringLiteral("frmUDFparameter")));
    ASSERT_NE(udf, nullptr);
    EXPECT_EQ(text(udf, "txtCustomer"), QStringLiteral("CUST03"));
    // The tabs come in the order of their descriptions: "Billing Groups" first.
    EXPECT_EQ(udf->currentGroup(), QStringLiteral("BILL GROUP"));
    clickTab(udf, "tabOption", "CUSTOMER_PARAMETER");
    ASSERT_EQ(udf->currentGroup(), QStringLiteral("CUSTOMER_PARAMETER"));
    auto* list = c<FlexGrid>(udf, "grdParameter");
    auto* value = c<ComboBox>(udf, "cboParamValue");

    // A BOOLEAN chosen from its list, a NUMERIC typed, a grade looked up; each saved.
    clickRow(list, rowOf(list, QStringLiteral("PARTIAL_DELIVERY"), 0));
    value->setFocus();
    QTest::keyClick(value, Qt::Key_Down);
    testsupport::settle();
    ASSERT_EQ(value->Text(), QStringLiteral("Y"));
    toolButton("cmdSave");
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Parameter PARTIAL_DELIVERY saved.\r\r \u2022 Customer CUST03 of client DEMO"));
    clickRow(list, rowOf(list, QStringLiteral("DELIVERY_LEAD_DAYS"), 0));
    QTest::mouseClick(value->lineEdit(), Qt::LeftButton);
    QTest::keyClick(value->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(value->lineEdit(), QStringLiteral("5d"));
    testsupport::settle();
    EXPECT_EQ(value->Text(), QStringLiteral("5"));
    toolButton("cmdSave");
    clickRow(list, rowOf(list, QStringLiteral("DEFAULT_SO_GRADE"), 0));
    // The look-up starts from the value shown: emptied first, every grade is offered.
    QTest::mouseClick(value->lineEdit(), Qt::LeftButton);
    QTest::keyClick(value->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(value->lineEdit(), Qt::Key_Delete);
    answerLookUp(QStringLiteral("Q"));
    dropDown(udf, "cboParamValue");
    EXPECT_EQ(value->Text(), QStringLiteral("Q"));
    toolButton("cmdSave");
    // A billing group made the customer's default.
    clickTab(udf, "tabOption", "BILL GROUP");
    clickRow(list, rowOf(list, QStringLiteral("HANDLING"), 0));
    ASSERT_EQ(value->Text(), QStringLiteral("Not In Use"));
    arrowDown(udf, "cboParamValue", 2);
    ASSERT_EQ(value->Text(), QStringLiteral("Default"));
    toolButton("cmdSave");
    keepScreenshot(main.get(), QStringLiteral("udf_parameters.png"));
    EXPECT_EQ(Get_Client_Parameter("DEMO", "CUST03", "CUSTOMER_PARAMETER", "PARTIAL_DELIVERY"), QStringLiteral("Y"));
    EXPECT_EQ(Get_Client_Parameter("DEMO", "CUST03", "CUSTOMER_PARAMETER", "DELIVERY_LEAD_DAYS"), QStringLiteral("5"));
    EXPECT_EQ(Get_Client_Parameter("DEMO", "CUST03", "CUSTOMER_PARAMETER", "DEFAULT_SO_GRADE"), QStringLiteral("Q"));
    EXPECT_EQ(server(QStringLiteral("client_parameter_tbl_get  N'DEMO',  N'CUST03',  N'BILL GROUP',  N'HANDLING'"),
                     QStringLiteral("default_flag")),
              QStringLiteral("Y"));
    EXPECT_EQ(list->TextMatrix(rowOf(list, QStringLiteral("HANDLING"), 0), 3), QStringLiteral("Default"));

    // One deleted: the default applies again.
    clickTab(udf, "tabOption", "CUSTOMER_PARAMETER");
    clickRow(list, rowOf(list, QStringLiteral("DELIVERY_LEAD_DAYS"), 0));
    ui().clear();
    toolButton("cmdDelete");
    EXPECT_EQ(ui().prompts(), QStringList{"Parameter DELIVERY_LEAD_DAYS deleted: the default applies."});
    EXPECT_EQ(Get_Client_Parameter("DEMO", "CUST03", "CUSTOMER_PARAMETER", "DELIVERY_LEAD_DAYS"), QString());
}

TEST_P(ConfigWalk, OrderTypesCalendarUnitsProceduresSiteCaptionsAndLanguages)
{
    frmSystemConfig* config = openConfig();
    ASSERT_NE(config, nullptr);

    // A recurring receipt type, offered where receipts choose their type.
    pickOption(config, "ORDER_TYPE");
    auto* groups = c<FlexGrid>(config, "grdSeries");
    clickCell(groups, rowOf(groups, QStringLiteral("RECEIPT"), 1), 0);
    typeInto(config, "txtOrderType", QStringLiteral("NIGHT"));
    typeInto(config, "txtOrderDescription", QStringLiteral("Night deliveries"));
    clickButton(config, "chkRecurring");
    clickButton(config, "chkDay(1)");
    press(config, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_GT(rowOf(c<FlexGrid>(config, "grdDocRef"), QStringLiteral("NIGHT"), 0), 0);
    controls::ComboBox receiptTypes;
    Load_Order_Type_Combo(&receiptTypes, QStringLiteral("RECEIPT"));
    EXPECT_GE(receiptTypes.findText(QStringLiteral("NIGHT")), 0) << "the receipt screen's list offers it";

    // This year's calendar is made when the option opens; a month changed.
    pickOption(config, "WORKDAY");
    auto* months = c<FlexGrid>(config, "grdWorkDay");
    ASSERT_EQ(months->Rows(), 13);
    clickCell(months, 3, 0);
    EXPECT_EQ(text(config, "txtMonth"), QStringLiteral("March"));
    // The box holds the month's days: typed over.
    retype(config, "txtWorkDay", QStringLiteral("18"));
    ui().clear();
    press(config, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(server(QStringLiteral("calendar_workday_get  N'%1',  N'March'").arg(platform::today().year()),
                     QStringLiteral("work_day")),
              QStringLiteral("18"));

    // A unit with three decimals.
    pickOption(config, "PRODUCT_UOM");
    typeInto(config, "txtUOMCode", QStringLiteral("box"));
    typeInto(config, "txtUOMDescription", QStringLiteral("Box of twelve"));
    clickButton(config, "chkDecimal");
    ui().clear();
    press(config, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Unit BOX saved."});
    EXPECT_DOUBLE_EQ(Round_By_UOM(QStringLiteral("BOX"), 1.23456), 1.235);

    // A report procedure re-pointed.
    pickOption(config, "PROCEDURE");
    auto* procedures = c<FlexGrid>(config, "grdProcedure");
    clickCell(procedures, rowOf(procedures, QStringLiteral("EXPORT STOCK STATUS"), 0), 1);
    auto* names = c<ComboBox>(config, "cboSPname");
    names->setFocus();
    QTest::keyClicks(names, QStringLiteral("get_uom"));
    testsupport::settle();
    ASSERT_EQ(names->Text(), QStringLiteral("get_uom"));
    ui().clear();
    press(config, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"EXPORT STOCK STATUS now runs get_uom."});
    EXPECT_EQ(Get_Report_Procedure(QStringLiteral("PROCEDURE"), QStringLiteral("EXPORT STOCK STATUS")),
              QStringLiteral("get_uom"));

    // The site information, both frames opened, read back.
    pickOption(config, "SITE_INFO");
    clickButton(config, "cmdUpdateAddress");
    clickButton(config, "cmdSupportUpdate");
    retype(config, "txtReport", QStringLiteral("TORVEKA LOGISTICS"));
    retype(config, "txtSupportNumber", QStringLiteral("+60 3 9999 0000"));
    keepScreenshot(main.get(), QStringLiteral("site_information.png"));
    ui().clear();
    press(config, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Configuration Changes updated."});
    pickOption(config, "WORKDAY");
    pickOption(config, "SITE_INFO");
    EXPECT_EQ(text(config, "txtReport"), QStringLiteral("TORVEKA LOGISTICS"));
    EXPECT_EQ(text(config, "txtSupportNumber"), QStringLiteral("+60 3 9999 0000"));

    // A caption of MALAY changed: its users see it from their next sign-on.
    pickOption(config, "LANGUAGE");
    auto* languages = c<FlexGrid>(config, "grdParameter");
    clickCell(languages, rowOf(languages, QStringLiteral("MALAY"), 0), 0);
    auto* captions = c<FlexGrid>(config, "Grid");
    clickCell(captions, rowOf(captions, QStringLiteral("Warehouse"), 0), 1);
    EXPECT_EQ(text(config, "txtUdName"), QStringLiteral("Gudang"));
    retype(config, "txtUdName", QStringLiteral("Stor"));
    ui().clear();
    press(config, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Caption updated."});
    g_sLanguage = QStringLiteral("MALAY");
    main->Load_UD_MenuName();
    EXPECT_EQ(Translate(QStringLiteral("Warehouse")), QStringLiteral("Stor"));
    g_sLanguage = QStringLiteral("TORVEKA");

    // A new language with its font gets the captions.
    pickOption(config, "LANG_GROUP");
    typeInto(config, "cboLanguage", QStringLiteral("THAI"));
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(9);
    ui().queueFont(font);
    clickButton(config, "cmdFont");
    EXPECT_EQ(text(config, "txtFontType"), QStringLiteral("Courier New"));
    ui().clear();
    press(config, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Language THAI created.\r\r \u2022 THAI"});
    EXPECT_EQ(server(QStringLiteral("get_field_label  N'THAI',  N'Zone'"), QStringLiteral("ud_name")), QStringLiteral("Zone"));
}

TEST_P(ConfigWalk, EveryScreenOfTheSetUpAndTheConfigurationLoadsAndClears)
{
    // The three warehouse set-up entries, every tab of each; the warehouse tab last, as
    // its Clear lets go of the warehouse the other tabs need.
    const std::pair<const char*, QStringList> entries[] = {
        {"mnuWhseSetup", {"STATION", "ZONE", "LOC_SETUP", "WAREHOUSE"}},
        {"mnuLocation", {"LOC_SETUP", "LOC_MAINT", "LOC_ZONE", "WAREHOUSE"}},
        {"mnuLocationsLite", {"LOC_LITE"}},
    };
    for (const auto& [menuKey, tabs] : entries) {
        SCOPED_TRACE(menuKey);
        auto* setup = qobject_cast<frmWhseSetup*>(
            openOption(QStringLiteral("mnuAdmin"), QString::fromLatin1(menuKey), QStringLiteral("frmWhseSetup")));
        ASSERT_NE(setup, nullptr);
        auto* list = c<FlexGrid>(setup, "Grid");
        if (tabs.size() > 1)
            clickRow(list, rowOf(list, QStringLiteral("WH02"), 0));
        for (const QString& tab : tabs) {
            SCOPED_TRACE(tab.toStdString());
            if (tabs.size() > 1)
                clickTab(setup, "tabPage", tab.toLatin1().constData());
            EXPECT_EQ(setup->currentKey(), tab);
            press(setup, Qt::Key_F6);
            keepScreenshot(main.get(), QStringLiteral("walk_%1_%2.png").arg(QLatin1String(menuKey), tab));
        }
        EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
        setup->Unload();
        testsupport::settle();
    }
    // The standalone map, by its name.
    QWidget* zoning = forms::createForm(QStringLiteral("frmLocationZoning"));
    ASSERT_NE(zoning, nullptr);
    static_cast<framework::Screen*>(framework::asForm(zoning))->Show();
    testsupport::settle();
    clickRow(c<FlexGrid>(zoning, "grdWhse"), 1);
    clickTab(zoning, "tabOption", "STATUS");
    keepScreenshot(main.get(), QStringLiteral("walk_location_zoning.png"));
    EXPECT_GT(c<FlexGrid>(zoning, "grdWhseLayout")->Rows(), 1);

    // Every option of the configuration screen: loaded, cleared, its letters declared.
    frmSystemConfig* config = openConfig();
    ASSERT_NE(config, nullptr);
    auto* menu = c<FlexGrid>(config, "grdMenu");
    for (int row = 1; row < menu->Rows(); ++row) {
        const QString option = menu->TextMatrix(row, 0);
        SCOPED_TRACE(option.toStdString());
        clickCell(menu, row, 1);
        ASSERT_EQ(config->SelectedOption(), option);
        press(config, Qt::Key_F6);
        keepScreenshot(main.get(), QStringLiteral("walk_config_%1.png").arg(option));
    }
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
}

TORVEKA_ON_BOTH_ENGINES(ConfigWalk);
