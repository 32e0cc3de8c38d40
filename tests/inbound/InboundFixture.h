/*
 * Gives the inbound screen tests their common ground: the session globals, canned server answers
 * needed by more than one screen, and a teardown that closes what a test opened. A derived fixture
 * runs this SetUp first, registers its own answers on the shared database, then creates its screen
 * and stores it in the shared pointer, which the control helpers search. An answer has to be
 * registered before the call that needs it, and events have to be flushed after a step whose
 * effect is posted. Tests drop the calls and messages of their preparation before the step they
 * examine.
 */
#pragma once
// The purchase order and QA screens against the recording database, for the current
// client DEMO and the user JOHN: grid layouts, the order types, an order with its two
// lines, a lot-tracked item and three stock rows answered as the server would; the
// look-up window scripted; controls reached by name as the user sees them.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/OptionButton.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "inbound/frmPOEntry.h"
#include "inbound/frmQAMaintain.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace inboundtest {

using testsupport::Response;
using testsupport::scriptedUi;

// DeferredDelete is sent by name because processEvents alone does not deliver those events when no
// event loop is running. Handling one event may post another, hence several rounds instead of one.
inline void flushEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// One order as "get_purchase_order" answers it.
inline Response orderRow(const QString& status = QStringLiteral("DATA ENTRY"))
{
    // Names and values pair by position, so a column has to be added at the same place in both
    // lists. The blanks around REF-1 and SUP01 are deliberate: the calls built from this row are
    // expected to carry both without them. A null QVariant stands for an empty date.
    return Response::row(
        {"Order_No", "ORDER_TYPE", "Status", "reference_no", "Supplier", "payment_term", "supplier_name", "Street",
         "bldg", "Town", "Country", "PostCode", "Contact", "Phone", "fax", "transport_mode", "Carrier",
         "ship_instruction", "Street3", "State", "request_by", "bank_code", "lc_reqd_date", "letter_of_credit",
         "lc_issue_date", "lc_expiry", "VESSEL", "num_container", "ship_from", "ship_to", "ETD", "eta", "Remarks",
         "remarks2", "create_date", "maker", "last_receipt", "received_by", "Last_Update", "updated_by"},
        {"PO1", "NORMAL", status, " REF-1 ", " SUP01 ", "30 DAYS", "Global Foods", "5 Export Road", "Unit 3",
         "Singapore", "SG", "609428", "Mei", "+65 1", "+65 2", "SEA", "DHL", "Keep dry", "Jurong", "SG-01", "Lim",
         "MAYBANK", QDate(2026, 5, 1), "LC-77", QVariant(), QDate(2026, 9, 30), "MV Star", 2, "SG", "MY", QVariant(),
         QDate(2026, 6, 20), "by sea", "fragile", QDate(2026, 3, 2), "ADMIN", QVariant(), QVariant(),
         QDateTime(QDate(2026, 3, 2), QTime(14, 5)), "JOHN"});
}

// The lot flag drives Lot_No and expiry_dt together, the owner flag just Owner. With
// productConfig(true) lot and expiry are Y while batch and production date stay N, so a test can
// tell a tracked attribute from an untracked one.
inline Response productConfig(bool lot, bool owner = false)
{
    const QString y = QStringLiteral("Y");
    const QString n = QStringLiteral("N");
    return Response::row({"Lot_No", "Batch_No", "expiry_dt", "production_dt", "Item_Size", "Item_Color", "Item_Class",
                          "weight_required", "Dimensions", "Serial_No", "Supplier", "Owner", "Dual_Uom", "Bonded_Flag",
                          "Auto_Zoning", "default_grade", "country_origin", "nonstandard_pack", "catch_weight_flag",
                          "Description"},
                         {lot ? y : n, n, lot ? y : n, n, n, n, n, n, n, n, n, owner ? y : n, n, n, n, "A", n, n, n,
                          "Item"});
}

class InboundScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sDateFormat = QStringLiteral("yyyy-MM-dd");
        g_sPalletSuffix = QStringLiteral("0");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        g_sCurrentClient = QStringLiteral("DEMO");
        testsupport::scriptedLookups().install();
        // Registered without arguments, so these headings answer whichever grid asks for its
        // titles.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Line #", 5, "R", 0}, {"Product", 10, "L", 0}, {"Description", 20, "L", 0},
                              {"UOM", 5, "C", 0}, {"Qty", 6, "R", 0}, {"Loc", 8, "L", 0}, {"Avail", 6, "R", 0},
                              {"Move", 6, "R", 0}, {"UOM", 5, "C", 0}, {"Grade", 5, "C", 0}, {"Dest", 8, "L", 0}}));
        db.on(QStringLiteral("order_type_get"), Response::rows({"ORDER_TYPE"}, {{"NORMAL"}, {"URGENT"}}));
        db.on(QStringLiteral("get_system_config"), Response::row({"cfg_value"}, {"NORMAL"}));
    }

    // The pointer turns null when the screen is destroyed, so a test that has already unloaded and
    // flushed passes the check. Deletion has to finish before the registry is reset.
    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
    }

    // The index picks one of several controls sharing a name, as with fraAttribute; -1 is for a
    // control that has none. A missing control is reported under its name.
    template <class T>
    T* c(const char* name, int index = -1) const
    {
        T* control = controls::ctl<T>(screen, QString::fromLatin1(name), index);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(name); }
    controls::FlexGrid* grid(const char* name) const { return c<controls::FlexGrid>(name); }

    static QStringList prompts() { return scriptedUi().prompts(); }
    // With no message shown the result is -1, which matches none of the icon styles the tests
    // compare with.
    static int lastStyle()
    {
        const auto& messages = scriptedUi().messages();
        return messages.isEmpty() ? -1 : messages.last().style;
    }
    // Drops what was recorded, not the answers registered with on(): later calls are still
    // answered.
    void forget()
    {
        db.clearCalls();
        scriptedUi().clear();
    }

    testsupport::RecordingDatabase db;
    QPointer<framework::Screen> screen;
};

} // namespace inboundtest
