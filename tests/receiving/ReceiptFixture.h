#pragma once
// The receipt screen against the recording database: client DEMO with warehouse WH01, its
// check-in stations and operators, the receipt types, ITEM001 with EA and a pallet of 960,
// and the answers the screen's shared routines read. Each test opens the screen with a
// menu tag, as the menu dispatch does.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "receiving/frmReceipt.h"
#include "tests/support/MdiMainWindow.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace receipttest {

using testsupport::flushEvents;
using testsupport::Response;
using testsupport::scriptedUi;

// The stored header of receipt R0000001.
inline Response headerAnswer(const QString& status = QStringLiteral("DATA ENTRY"),
                             const QString& type = QStringLiteral("NORMAL"), const QString& locAssign = QStringLiteral("SYSTEM"))
{
    return Response::row({"receipt_type", "loc_assign_flag", "asn_flag", "rf_flag", "receipt_no", "receipt_date",
                          "putaway_operator", "Status", "Warehouse", "client_po_no", "Supplier", "Customer", "Zone",
                          "client_so_no", "Container", "debit_note", "Remarks"},
                         {type, locAssign, "N", "N", "R0000001", QDateTime(QDate(2026, 12, 14), QTime(0, 0)), "JOHN",
                          status, "WH01", QVariant(), "SUP01", QVariant(), QVariant(), QVariant(), QVariant(),
                          QVariant(), "first delivery"});
}

class ReceiptScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sProfileName = QStringLiteral("TORVEKAWMS");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        g_oLogin->setAccessLvl(20);
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        platform::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        testsupport::scriptedLookups().install();
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Line", 6, "R", 0}, {"Product ID", 12, "L", 0}, {"Qty", 8, "R", 0}, {"Location", 10, "L", 0},
                              {"Status", 10, "L", 0}}));
        db.on(QStringLiteral("client_master_field_get"), Response::row({"data_string"}, {"Demo Trading Co"}));
        db.on(QStringLiteral("get_client_warehouse"), Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
        db.on(QStringLiteral("get_whse_station2"), Response::rows({"station"}, {{"DOCK1"}, {"DOCK2"}}));
        db.on(QStringLiteral("get_task_operator"), Response::rows({"UserID"}, {{"JOHN"}, {"MARY"}}));
        db.on(QStringLiteral("order_type_get"),
              Response::rows({"ORDER_TYPE"}, {{"NORMAL"}, {"RETURNS"}, {"MANUAL"}, {"XDOCK-D"}, {"XDOCK-B"}}));
        db.on(QStringLiteral("value_add_activity_get"), Response::status(0));
        db.on(QStringLiteral("authorise_user_access_entity"), Response::status(0));
        db.on(QStringLiteral("get_system_config"),
              Response::rows({"Cfg_Code", "cfg_value"}, {{"DEFAULT RCPTTYPE", "NORMAL"}}));
        db.on(QStringLiteral("get_receipt_master"), headerAnswer());
        db.on(QStringLiteral("update_receipt_master"),
              Response::row({"receipt_no", "Status", "sqlmsg", "sqlmsg2", "sqlstatus"},
                            {"R0000001", "DATA ENTRY", "", "", 0}));
        db.on(QStringLiteral("gridbox_receipt_detail_get"),
              Response::rows({"Line_No", "Item_No", "Qty"}, {{1, "ITEM001", 40}}));
        db.on(QStringLiteral("product_description_get"), Response::row({"Description"}, {"Instant Noodles"}));
        db.on(QStringLiteral("get_product_uom"), Response::rows({"UOM"}, {{"EA"}, {"CTN"}, {"PALLET"}}));
        db.on(QStringLiteral("get_packing_qty"), Response::row({"luom_equivalent", "lowest_uom"}, {960, "EA"}));
        db.on(QStringLiteral("get_next_pallet_no"), Response::row({"sqlstatus", "Pallet"}, {0, "P0000000500"}));
        db.on(QStringLiteral("update_receipt_detail_udf"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Line_No"}, {0, "", "", 2}));
        db.on(QStringLiteral("receipt_item_udf"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Line_No"}, {0, "", "", 2}));
    }

    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        main_.reset();
        flushEvents();
        forms::resetRegistry();
        platform::setTestNow(std::nullopt);
    }

    // The screen of a menu tag, loaded, tagged, shown and activated.
    receiving::frmReceipt* open(const QString& tag = receiving::kTagIncoming)
    {
        screen = new receiving::frmReceipt;
        screen->Load();
        screen->setTag(tag);
        screen->Show();
        screen->activate();
        flushEvents();
        return screen;
    }

    // Receipt R0000001 fetched with Get, the DETAIL page entered, calls and messages forgotten.
    receiving::frmReceipt* openOnDetail()
    {
        open();
        screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
        screen->cmdGet();
        screen->tabPage->setSelectedItem(screen->tabPage->Tabs().Item(QStringLiteral("DETAIL")));
        flushEvents();
        db.clearCalls();
        scriptedUi().clear();
        return screen;
    }

    // A line of ITEM001 in the line entry: `qty` EA at A-01-03-1 on pallet P12.
    void enterLine(const QString& qty = QStringLiteral("40"))
    {
        // The details page gives the item box the focus; an entry filled in here is not
        // the user's typing there, whose leaving would check and load the item.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        screen->cboItemNo->setText(QStringLiteral("ITEM001"));
        screen->cboUOM2->Clear();
        screen->cboUOM2->AddItem(QStringLiteral("EA"));
        screen->cboUOM2->setListIndex(0);
        screen->txtQty2->setText(qty);
        screen->cboGrade->setText(QStringLiteral("A"));
        screen->cboLocation->setText(QStringLiteral("A-01-03-1"));
        screen->cboPallet->setText(QStringLiteral("P12"));
    }

    QString sent(const char* procedure) const
    {
        const QStringList texts = db.textsTo(QString::fromLatin1(procedure));
        return texts.isEmpty() ? QString() : texts.last();
    }
    QStringList prompts() const { return scriptedUi().prompts(); }

public:
    testsupport::RecordingDatabase db;
    // The screens stand in the MDI area, as the program shows them.
    std::unique_ptr<testsupport::MdiMainWindow> main_ = std::make_unique<testsupport::MdiMainWindow>();
    QPointer<receiving::frmReceipt> screen;
};

} // namespace receipttest
