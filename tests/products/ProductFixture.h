/*
 * Drives frmProduct without a server: SetUp fills the session globals and registers answers under
 * pieces of call text, open creates the screen against them, and loadItem001 types a code and runs
 * Get, which reads the product answers. Tests then work the controls and commands and compare the
 * fields, the prompts and the calls kept in db. The accessors search the screen of the latest
 * open, so open has to come first. The globals outlive a test, which is why SetUp assigns them
 * again each time.
 */
#pragma once
// The product screen against the recording database: a signed-on user of the group
// that adds packing levels, the current client DEMO, the configuration the screen reads,
// grid layouts of ten columns, the full tab set, and a loaded product ITEM001 with two
// zones and three packing levels when a test asks for it.

#include "tests/support/Widgets.h"
#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "products/frmProduct.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QDate>
#include <QPointer>
#include <gtest/gtest.h>

namespace producttest {

using testsupport::Response;

using testsupport::flushEvents;

inline testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

// One answer row stands for one grid column, numbered from 1: layout(2) gives the titles Col 1 and
// Col 2, both 8 wide and aligned L.
inline Response layout(int columns)
{
    QList<QVariantList> rows;
    for (int c = 1; c <= columns; ++c)
        rows.append({QStringLiteral("Col %1").arg(c), 8, QStringLiteral("L"), 0});
    return Response::rows({"col_title", "col_width", "col_align", "form_width"}, rows);
}

inline const QStringList& allTabKeys()
{
    // SetUp builds both tab answers from this list and the layout test walks it, so a key added
    // here also needs a frame that the layout test knows.
    static const QStringList keys = {"BASIC", "UOM",   "GROUP",    "NOTE", "BARCODE", "PRICE",
                                     "PICKFACE", "OWNER", "SUPPLIER", "UDF",  "BOM",     "WARRANTY"};
    return keys;
}

// The record of ITEM001 as get_product_info answers it.
inline Response productRecord()
{
    // Tests depend on several of these values: Pick_Seq 12.7 shows and saves as 12, Item_Size 1
    // ticks its box and saves as Y, the null product_class becomes SETCODE, and a frequency of 4
    // gives the next count date. Changing one means changing the expected texts of the load and
    // the save.
    const QList<std::pair<const char*, QVariant>> columns = {
        {"product_class", QVariant()}, {"Description", "Instant Noodles Chicken"}, {"pallet_config", "40x24"},
        {"Brand", "MAGGI"}, {"product_group", "GENERAL"}, {"Category", "DRY FOOD"}, {"sub_category", "NOODLES"},
        {"sub_category_1", QVariant()}, {"sub_category_2", QVariant()}, {"sub_category_3", QVariant()},
        {"sub_category_4", QVariant()}, {"sub_category_5", QVariant()}, {"Tolerance", 5}, {"reorder_level", 100},
        {"max_stock", 1000}, {"sample_size", 2}, {"expiry_prealert", 60}, {"num_serial", QVariant()},
        {"shelf_life", 365}, {"Auto_Zoning", "N"}, {"stack_factor", 2}, {"Dual_Uom", "N"}, {"Bonded_Flag", "N"},
        {"Batch_No", "N"}, {"Lot_No", "Y"}, {"expiry_dt", "Y"}, {"production_dt", "N"}, {"Item_Size", "1"},
        {"Item_Color", "N"}, {"Item_Class", "N"}, {"weight_required", "N"}, {"Dimensions", "N"}, {"Serial_No", "R"},
        {"Supplier", "N"}, {"Owner", "N"}, {"country_origin", "N"}, {"nonstandard_pack", "N"},
        {"alternate_code", "ALT-001"}, {"Substitute", QVariant()}, {"billing_group", "STORAGE"},
        {"default_grade", "A"}, {"Pick_Seq", 12.7}, {"Status", "ACTIVE"}, {"Currency", "MYR"}, {"fob_price", 3.1},
        {"landed_price", 3.5}, {"ex_work_price", QVariant()}, {"retail_price", 4.5}, {"dealer_price", 4.2},
        {"export_price", 4.0}, {"abc_classification", "A"}, {"abc_value", "B"}, {"cycle_count_frequency", 4},
        {"last_cycle_count", QDate(2024, 1, 1)}, {"image_filename", QVariant()}, {"dg_flag", "N"},
        {"un_code", QVariant()}, {"hazchem_code", QVariant()}, {"imo_class", QVariant()},
        {"imo_label_file", QVariant()}, {"pick_tolerance", 2}, {"quarantine_day", QVariant()},
        {"nesting_factor", 1}, {"hs_code", "1902.30"}, {"hs_code_region", QVariant()}, {"net_weight", 0.4},
        {"degree_fr", 5}, {"degree_to", 25}, {"humidity", 60}, {"ship_packing", "CARTON"}, {"item_version", "V2"},
        {"catch_weight_flag", "N"}, {"strict_ambiance_flag", "N"}, {"gs1_item_no", "09555000000017"},
        {"preserve_id", "INSPECT"}, {"preserve_no", 90}, {"preserve_period", "DAYS"},
        {"create_by", "SYSTEM"}, {"create_date", QDateTime(QDate(2024, 1, 1), QTime(9, 0))},
        {"Last_Update", QDateTime(QDate(2026, 3, 1), QTime(10, 0))}, {"maker", "ADMIN"}};
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << QString::fromLatin1(name);
        values << value;
    }
    return Response::row(names, values);
}

// Three levels: a pallet of 40 cartons of 24.
inline Response threeLevels()
{
    // Each Unit names the level below, and EA refers to itself with quantity 1. Base_Qty counts in
    // EA, so the pallet has 40 x 24 = 960. Volume is in cubic metres from millimetres: 1400 x 1000
    // x 1200 gives 1.68.
    return Response::rows({"UOM", "Qty", "Unit", "Height", "Width", "Depth", "Volume", "Weight", "Base_Qty", "UOM_Type"},
                          {{"PALLET", 40, "CTN", 1400, 1000, 1200, 1.68, 525, 960, QVariant()},
                           {"CTN", 24, "EA", 250, 300, 400, 0.03, 12.5, 24, QVariant()},
                           {"EA", 1, "EA", 80, 100, 150, 0.0012, 0.5, 1, QVariant()}});
}

// GoogleTest builds a new object of this class for each test, so db and screen start fresh, while
// the form registry, the login and the other globals are shared and are set up again here.
class ProductScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forms::resetRegistry();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sDateFormat = QStringLiteral("Short Date");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
        g_sVolumeFormat = QStringLiteral("Standard");
        // Fixes day-first dates whatever the machine's own locale is; the cycle count test reads 1
        // April 2024 as 01/04/2024.
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("Default Admin"));
        g_oLogin->setAccessLvl(50);
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        testsupport::scriptedLookups().install();

        db.on(QStringLiteral("system_gridtitle_get"), layout(10));
        // The longer key includes the first argument, which sets the zone layout of one column
        // apart from the general one of ten.
        db.on(QStringLiteral("system_gridtitle_get  N'PRODUCTZONE'"), layout(1));
        QList<QVariantList> tabs;
        for (const QString& key : allTabKeys())
            tabs.append({key, key, key});
        db.on(QStringLiteral("parameter_get  N'PRODUCTDEFN'"),
              Response::rows({"Param_Code", "Param_desc", "param_value"}, tabs));
        // The second tab query has a fourth column, Tag, so the rows are widened after the
        // three-column answer has been built from them.
        for (QVariantList& tab : tabs)
            tab.append(QString());
        db.on(QStringLiteral("app_form_control_get"), Response::rows({"key_code", "key_desc", "tool_tip", "Tag"}, tabs));
        db.on(QStringLiteral("parameter_get  N'UOM_TYPE'"), Response::rows({"Param_Code"}, {{"PACK"}, {"BASE"}}));
        // The PALLET entries are the level proposed for a new code: 40 CTN on 1000 x 1200 x 1500
        // mm, which the new-code test expects as a volume of 1.8.
        const std::pair<const char*, const char*> configuration[] = {
            {"DEFAULT PALLET", "Y"},    {"PALLET QTY", "40"},         {"PALLET UOM", "CTN"},
            {"PALLET WIDTH", "1000"},   {"PALLET DEPTH", "1200"},     {"PALLET HEIGHT", "1500"},
            {"PALLET WEIGHT", "525"},   {"DEFAULT RCPTGRADE", "A"},   {"DF PRODUCT STATUS", "ACTIVE"},
            {"PRODUCT_UOM_AUTO", "N"}, {"BONDED RCPTGRADE", ""}};
        for (const auto& [code, value] : configuration)
            db.on(QStringLiteral("get_system_config  N'%1'").arg(QLatin1String(code)),
                  Response::row({"cfg_value"}, {QString::fromLatin1(value)}));
        db.on(QStringLiteral("get_uom"), Response::rows({"UOM"}, {{"BOX"}, {"CTN"}, {"EA"}, {"PALLET"}}));
        db.on(QStringLiteral("client_master_field_get"), Response::row({"data_string"}, {"Demo Trading Co"}));
        db.on(QStringLiteral("client_parameter_tbl_get"), Response::row({"param_value"}, {"Y"}));
        // Neither entry equals the 12 of ITEM001, so loading the product adds a third line to the
        // list.
        db.on(QStringLiteral("product_density_sequence_get"), Response::rows({"Pick_Seq"}, {{10}, {12.5}}));
        db.on(QStringLiteral("exec get_validation_code"), Response::rows({"Code"}, {{"MALAY"}, {"TORVEKA"}}));
        db.on(QStringLiteral("field_size_get"), Response::row({"field_size"}, {60}));
        db.on(QStringLiteral("get_client_warehouse"), Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
    }

    void TearDown() override
    {
        // The pointer is null when a test opened no screen or its form has already been destroyed,
        // and then there is nothing to unload.
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
    }

    // Opens the screen as the menu opens it: loaded, tagged, shown and activated.
    frmProduct* open(const QString& tag = QStringLiteral("g_fItem"))
    {
        // The QPointer does not own the form. A test that opens a second screen must unload the
        // first itself, because TearDown reaches only the latest one.
        screen = new frmProduct;
        screen->Load();
        // The tag tells the instances apart. It is set after Load, so loading cannot depend on it,
        // and before activation, which picks the tab list by it.
        screen->setTag(tag);
        screen->Show();
        screen->activate();
        flushEvents();
        return screen;
    }

    // The answers of a product load of ITEM001.
    void scriptItem001()
    {
        // The same answer serves both barcode calls of a load, the look-up of the typed code and
        // the list of the product's barcodes.
        db.on(QStringLiteral("get_product_barcode"), Response::row({"item_no"}, {"ITEM001"}));
        db.on(QStringLiteral("get_product_info"), productRecord());
        db.on(QStringLiteral("product_zoning_get"), Response::rows({"Zone"}, {{"A"}, {"B"}}));
        db.on(QStringLiteral("product_uom_config_get"), threeLevels());
        db.on(QStringLiteral("get_product_uom"), Response::rows({"UOM"}, {{"PALLET"}, {"CTN"}, {"EA"}}));
        db.on(QStringLiteral("product_uom_whole_loose_get"), Response::row({"item_uom", "item_packing"}, {"EA", "CTN"}));
        db.on(QStringLiteral("get_ml_description"), Response::row({"Description"}, {"Mi Segera Ayam"}));
    }

    // ITEM001 typed and loaded with Get.
    void loadItem001()
    {
        // Registers the answers anew on each call, so a test that wants a different answer to one
        // of these reads must set it after this and run Get itself.
        scriptItem001();
        combo("cboItem")->setText(QStringLiteral("ITEM001"));
        screen->cmdGet();
        flushEvents();
    }

    // The index picks one element of a control array, as in lblCustomer 2; the default of -1 is
    // for a control that stands alone.
    template <class T = QWidget>
    T* c(const char* name, int index = -1) const
    {
        T* control = controls::ctl<T>(screen, QString::fromLatin1(name), index);
        // ASSERT works only in functions returning void, so a missing control is reported by name
        // here and the null still goes back to the caller.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(name); }
    controls::TextBox* box(const char* name) const { return c<controls::TextBox>(name); }
    controls::FlexGrid* grid(const char* name) const { return c<controls::FlexGrid>(name); }
    controls::CheckBox* check(const char* name) const { return c<controls::CheckBox>(name); }
    controls::TabStrip* tabs() const { return c<controls::TabStrip>("tabPage"); }
    QString text(const char* name) const { return controls::text(controls::findControl(screen, QString::fromLatin1(name))); }
    void setText(const char* name, const QString& value) const
    {
        controls::setText(controls::findControl(screen, QString::fromLatin1(name)), value);
    }

    // Selecting a tab runs the screen's tab rules, which may put BASIC back in front; check
    // m_sTabKey when the outcome matters.
    void showTab(const QString& key) const { tabs()->setSelectedItem(tabs()->Tabs().Item(key)); }

    // A click on a data row of a grid.
    void clickRow(const char* gridName, int row) const
    {
        controls::FlexGrid* g = grid(gridName);
        // Row 0 is the heading, so data rows count from 1. Both ends of the selection are set
        // before the signal, leaving one row selected when the handler runs.
        g->setRow(row);
        g->setRowSel(row);
        emit g->Click();
    }

    QStringList column(const char* gridName, int col) const
    {
        QStringList values;
        controls::FlexGrid* g = grid(gridName);
        // Starts below the heading row, so a grid with no data gives an empty list.
        for (int r = 1; r < g->Rows(); ++r)
            values << g->TextMatrix(r, col);
        return values;
    }

    // Prompts add up until ui().clear(), so a test comparing the whole list clears it after
    // earlier steps that may have asked something.
    QStringList prompts() const { return ui().prompts(); }

    // As a member it outlives TearDown, so calls sent while the screen unloads still find it.
    testsupport::RecordingDatabase db;
    QPointer<frmProduct> screen;
};

} // namespace producttest
