#pragma once
// The stock maintenance screen against the recording database: the client DEMO with two
// warehouses, owners and suppliers; pallet P10 (stored P100) at A-01-01-1 in WH01 holding
// line 11 of ITEM001 (48 available of lot LOT1, expiry 30/06/2027, grade A, in EA); the
// answers the screen's shared routines read, as the server gives them. Each test opens
// the screen with one menu tag, as the menu dispatch does.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "stock/frmStockMaintain.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/Widgets.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace stocktest {

using testsupport::Response;
using testsupport::scriptedUi;

using testsupport::flushEvents;

// The call that reads line 11 of ITEM001 on pallet P10.
inline const QString kLineCall = QStringLiteral(
    "exec location_pallet_items  N'WH01',  N'A-01-01-1',  N'P100',  N'DEMO',  N'ITEM001',  N'11'");

// One line's answer: line 11 with `grade`, in `uom`.
inline Response lineAnswer(const QString& grade = QStringLiteral("A"), const QString& uom = QStringLiteral("EA"))
{
    return Response::row({"Rec_Num", "qty_avail", "qty_on_hand", "UOM", "Lot_No", "Batch_No", "custom_lot",
                          "expiry_date", "Prod_Date", "receipt_date", "Item_Size", "Item_Color", "Item_Class",
                          "Item_Weight", "item_height", "item_width", "item_depth", "Grade", "Supplier", "Owner",
                          "PPQ_Packing", "ppq_qty", "stk_udf1"},
                         {11, 48, 48, uom, "LOT1", QVariant(), QVariant(), QDate(2027, 6, 30), QVariant(),
                          QDateTime(QDate(2026, 1, 5), QTime(8, 0)), QVariant(), QVariant(), QVariant(), 12.5,
                          QVariant(), QVariant(), QVariant(), grade, "SUP01", "CUST01", QVariant(), QVariant(),
                          "first pallet"});
}

// A product configuration: lot and expiry tracked, serial numbers as `serial`.
inline Response productConfig(const QString& serial = QStringLiteral("N"))
{
    return Response::row({"Lot_No", "Batch_No", "expiry_dt", "production_dt", "Item_Size", "Item_Color",
                          "Item_Class", "weight_required", "Dimensions", "Serial_No", "Supplier", "Owner",
                          "default_grade", "country_origin", "nonstandard_pack", "catch_weight_flag", "Description"},
                         {"Y", "N", "Y", "N", "N", "N", "N", "Y", "N", serial, "N", "Y", "A", "N", "N", "N",
                          "Instant Noodles"});
}

class StockScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sDateFormat = QStringLiteral("Short Date");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
        g_sClientWarehouse = QStringLiteral("WH01");
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        testsupport::scriptedLookups().install();
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Line", 6, "R", 0}, {"Product ID", 12, "L", 0}}));
        db.on(QStringLiteral("get_client_warehouse"), Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
        db.on(QStringLiteral("customer_master_field_get"), Response::rows({"Customer"}, {{"CUST01"}, {"CUST02"}}));
        db.on(QStringLiteral("get_supplier"), Response::rows({"Supplier"}, {{"SUP01"}, {"SUP02"}}));
        db.on(QStringLiteral("parameter_get"),
              Response::rows({"Param_Code"}, {{"A"}, {"B"}, {"QA"}, {"BND-A"}}));
        db.on(QStringLiteral("parameter_get  N'CUSTOM_DECLARE_TYPE'"), Response::rows({"Param_Code"}, {{"K1"}, {"K8"}}));
        db.on(QStringLiteral("pallet_location_get"),
              Response::row({"Location", "Warehouse"}, {"A-01-01-1", "WH01"}));
        db.on(QStringLiteral("location_pallet_items"),
              Response::rows({"stock_line", "item_no", "Description"},
                             {{"11", "ITEM001", "Instant Noodles"}, {"12", "ITEM004", "Sardines"}}));
        db.on(kLineCall, lineAnswer());
        db.on(QStringLiteral("get_product_owner"), Response::rows({"Customer"}, {{"CUST01"}, {"CUST02"}}));
        db.on(QStringLiteral("get_product_uom"), Response::rows({"UOM"}, {{"EA"}, {"CTN"}}));
        db.on(QStringLiteral("product_uom_whole_loose_get"), Response::row({"item_uom"}, {"CTN"}));
        db.on(QStringLiteral("serial_flag_check"), Response::row({"Serial_No"}, {"N"}));
        db.on(QStringLiteral("get_product_config"), productConfig());
        db.on(QStringLiteral("location_status_get"), Response::row({"Status"}, {"AVAIL"}));
        db.on(QStringLiteral("authorise_user_access_entity"), Response::status(0));
        db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {"REF0001"}));
        db.on(QStringLiteral("validate_item_attributes"), Response::status(0, "Attributes valid."));
    }

    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
    }

    // The screen of a menu tag: loaded (its load sees no tag yet), tagged, shown and
    // activated, as the menu dispatch opens it.
    stock::frmStockMaintain* open(const QString& tag)
    {
        screen = new stock::frmStockMaintain;
        screen->Load();
        screen->setTag(tag);
        screen->Show();
        screen->activate();
        flushEvents();
        return screen;
    }

    // Pallet P10 typed and left, then Get: the pallet's lines, the first one shown.
    void fetch(const QString& pallet = QStringLiteral("P10"))
    {
        screen->cboPallet->setText(pallet);
        screen->cboPallet_LostFocus();
        screen->cmdGet();
        flushEvents();
    }

    // open() and fetch(), with the calls and messages so far forgotten.
    stock::frmStockMaintain* openWithLine(const QString& tag)
    {
        open(tag);
        fetch();
        db.clearCalls();
        scriptedUi().clear();
        return screen;
    }

    QStringList prompts() const { return scriptedUi().prompts(); }
    // The messages without their details (Show_Message puts a detail after "\r\r").
    QStringList headlines() const
    {
        QStringList lines;
        for (const QString& prompt : prompts())
            lines << prompt.section(QStringLiteral("\r\r"), 0, 0);
        return lines;
    }
    int lastIcon() const
    {
        const auto& messages = scriptedUi().messages();
        return messages.isEmpty() ? -1 : (messages.last().style & 0x70);
    }

public:
    testsupport::RecordingDatabase db;
    QPointer<stock::frmStockMaintain> screen;
};

} // namespace stocktest
