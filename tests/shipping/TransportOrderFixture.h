/*
 * Prepares a transport order screen that runs against canned answers, so tests can drive it like a
 * user and inspect the calls it sends. SetUp fills the globals and registers the answers before
 * any screen exists. Tests then call open(), or openOrder() to start with an order shown and the
 * recorded calls and messages cleared. The name look-ups work on the screen last opened, so they
 * need open() first. TearDown takes down the screen, then the main window, then the form registry.
 */
#pragma once
// The transport order screen opened for the current client DEMO against the recording
// database: the client's warehouse, two open orders, the transport order types, bill
// groups and units answered as the server would, the look-up window scripted, and the
// controls reached by name as the user sees them.

#include "tests/support/Widgets.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "shipping/frmTransportOrder.h"
#include "tests/support/MdiMainWindow.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace transporttest {

using testsupport::Response;

using testsupport::flushEvents;

// The columns of one order as "tms_transport_order_get" answers them, with values.
inline Response orderRow(const QString& status = QStringLiteral("DATA ENTRY"))
{
    // Names and values pair by position, 49 of each, so a column added to one list needs its value
    // at the same place in the other. Only the status varies between callers.
    return Response::row(
        {"Client", "Order_No", "ORDER_TYPE", "order_date", "Order_Status", "src_code", "src_name", "src_address1",
         "src_address2", "src_address3", "src_town", "src_state", "src_country", "src_postcode", "src_phone",
         "src_contact", "dest_code", "dest_name", "dest_address1", "dest_address2", "dest_address3", "dest_town",
         "dest_state", "dest_country", "dest_postcode", "dest_phone", "dest_contact", "client_ref", "ship_mode",
         "Vehicle_no", "Carrier", "vessel_name", "voyage_no", "bill_lading", "Currency", "AWB", "hawb", "etd_date",
         "eta_date", "etd_time", "eta_time", "ship_instruction", "loading_reference", "unloading_reference",
         "delivery_type", "delivery_priority", "labor_flag", "total_amount", "gst_amount"},
        {"DEMO", "TO00000001", "DELIVERY", QDate(2026, 3, 2), status, "WH01", "Main Warehouse", "1 Harbour Road",
         "Port Klang", "Gate 2", "Klang", "Selangor", "MY", "42000", "+60 3 1111", "Ali", "CUST01", "Kedai Maju",
         "3 Jalan Pasar", "Kuala Lumpur", "Lot 4", "KL", "WP", "MY", "55100", "+60 3 2222", "Siti", "PO-7781",
         "ROAD", "WXY 1234", "DHL", "MV Star", "V12", "BL-1", "MYR", "23412345678", "HAWB-1", QDate(2026, 3, 3),
         QDate(2026, 3, 4), "09:00", "14:00", "Call first", "LR-1", "UR-1", "STANDARD", "HIGH", "Y", 500.0,
         30.0});
}

class TransportOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        g_sCurrentClient = QStringLiteral("DEMO");
        testsupport::scriptedLookups().install();
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Line #", 5, "R", 0}, {"Billing Group", 11, "L", 0}, {"Service Code", 10, "L", 0}}));
        // This general rule answers a client field request with the company name. The next rule is
        // narrower and registered later, so toh_change_cs gets a null instead; in the opposite
        // order the general rule would hide it.
        db.on(QStringLiteral("client_master_field_get"), Response::row({"data_string"}, {"Demo Trading Co"}));
        db.on(QStringLiteral("client_master_field_get  N'DEMO', 'toh_change_cs'"),
              Response::row({"data_string"}, {QVariant()}));
        db.on(QStringLiteral("get_client_warehouse"), Response::row({"Warehouse"}, {"WH01"}));
        db.on(QStringLiteral("tms_transport_order_get  N'DEMO', 'OPEN'"),
              Response::rows({"Order_No"}, {{"TO00000001"}, {"TO00000002"}}));
        db.on(QStringLiteral("order_type_get"), Response::rows({"ORDER_TYPE"}, {{"DELIVERY"}, {"COLLECTION"}}));
        db.on(QStringLiteral("get_uom"), Response::rows({"UOM"}, {{"TRIP"}, {"KG"}}));
        // The answer carries TO9, which is neither of the open orders nor the number in
        // orderRow(). A screen that shows TO9 after a save can only have it from this answer.
        db.on(QStringLiteral("tms_transport_order_update2"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"}, {0, "Transport order saved.", "", "TO9"}));
        db.on(QStringLiteral("tms_transport_order_delete"), Response::status(0, "Transport order deleted."));
        // Same procedure as the OPEN list above. The second argument tells the two apart: 'OPEN'
        // gives the order numbers, NULL gives the full row of one order.
        db.on(QStringLiteral("tms_transport_order_get N'DEMO', NULL"), orderRow());
        // The quote after DELIVERY is left open, so the rule also covers parameter names that
        // merely begin with DELIVERY.
        db.on(QStringLiteral("get_parameters  N'DELIVERY"), Response::row({"Param_desc"}, {"Described"}));
    }

    void TearDown() override
    {
        // The pointer is null if no screen was opened or if it has already been deleted. Unloading
        // comes first, with the events run, so that the screen closes while its main window still
        // stands.
        if (screen)
            screen->Unload();
        flushEvents();
        // Destroyed by hand here, as the member would otherwise live until after TearDown and so
        // outlast the registry reset below.
        main_.reset();
        flushEvents();
        forms::resetRegistry();
    }

    shipping::frmTransportOrder* open()
    {
        // The QPointer only watches the screen and does not delete it; the unload in TearDown ends
        // it.
        screen = new shipping::frmTransportOrder;
        screen->Show();
        flushEvents();
        return screen;
    }

    template <class T>
    T* c(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }
    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(name); }
    controls::DTPicker* picker(const char* name) const { return c<controls::DTPicker>(name); }

    void showTab(const char* key) const
    {
        c<controls::TabStrip>("tabPage")->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
    }

    QStringList prompts() const { return testsupport::scriptedUi().prompts(); }
    int lastStyle() const
    {
        const auto& messages = testsupport::scriptedUi().messages();
        // With no message shown the result is -1. Message box styles are sums of non-negative
        // flags, and 0 is a plain OK box, so -1 cannot be mistaken for a real style.
        return messages.isEmpty() ? -1 : messages.last().style;
    }

    // Opens the screen and shows order TO00000001 as the order list's choice does.
    void openOrder()
    {
        open();
        // Index 0 is TO00000001, the first row of the OPEN answer. The calls and messages this
        // causes are dropped below, so a test sees only what it triggers itself.
        combo("cboOrder")->setListIndex(0);
        flushEvents();
        db.clearCalls();
        testsupport::scriptedUi().clear();
    }

    testsupport::RecordingDatabase db;
    // The screens stand in the MDI area, as the program shows them.
    std::unique_ptr<testsupport::MdiMainWindow> main_ = std::make_unique<testsupport::MdiMainWindow>();
    QPointer<shipping::frmTransportOrder> screen;
};

} // namespace transporttest
