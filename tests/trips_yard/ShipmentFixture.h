/*
 * Lets tests drive frmShipmentMgt without a server by giving the database calls it makes prepared
 * answers. SetUp fills in the globals and registers the answers first, because the screen is
 * opened later by openScreen. That method also stores the screen pointer, which the control
 * accessors, showTab and clickRow depend on. chooseFirstShipment goes one step further: it opens
 * the screen, clicks the first list row, then empties the recorded calls and prompts, so that a
 * test sees just what its own actions cause.
 */
#pragma once
// The shipment advice screen opened for the current client DEMO against the recording
// database: the shipment types IMPORT and EXPORT, the statuses, container types and the
// user's warehouses, DEMO's waiting import shipments and one shipment's record answered
// as the server would; controls reached by name.

#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "tests/support/GridCellClick.h"
#include "tests/support/ScreenFixture.h"
#include "trips_yard/frmShipmentMgt.h"

namespace shiptest {

using testsupport::Response;

// The record of IMP0001 as the one-shipment read answers it.
inline Response shipmentRecord(const QVariant& warehouse = QStringLiteral("WH01"))
{
    // Names and values are paired by position, so a field added to one list needs its value at the
    // same place in the other. The customer is a null QVariant, and a test can pass another
    // warehouse, or a null one.
    return Response::row(
        {"Client", "shipment_type", "shipment_no", "Warehouse", "Status", "booking_ref", "permit", "awb_no", "hawb_no",
         "bl_no", "bl_awb", "shipping_line", "vessel_flight", "voyage", "origin", "Destination", "eta", "ETD",
         "tt_time", "Supplier", "receipt_no", "Customer", "so_number", "Remarks", "shipment_vol", "shipment_wgt"},
        {"DEMO", "IMPORT", "IMP0001", warehouse, "WAITING", "BK-77", "K1-0091", "AWB-1", "HAWB-1", "MAEU123456", "REF-1",
         "MAERSK", "MV Straits Star", "V123E", "SHANGHAI", "PORT KLANG", QDate(2026, 3, 12), QDate(2026, 2, 20),
         "07:30", "SUP01", "RC00000101", QVariant(), "SO00000101", "Fragile", 67.5, 18250});
}

class ShipmentTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // These globals have to be set before a test opens the screen; the client matches the
        // N'DEMO' in the answers below.
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sCurrentClient = QStringLiteral("DEMO");
        // The titles stand in the same order as the fields of the shipment list answer below, with
        // "#" over row_no.
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"#", 4, "R", 0}, {"Type", 8, "L", 0}, {"Shipment No", 12, "L", 0}, {"Status", 9, "C", 0}}));
        // One procedure serves three lists, so its argument is part of the key and tells them
        // apart.
        db.on(QStringLiteral("parameter_get  N'SHIP TYPE'"), Response::rows({"Param_Code"}, {{"IMPORT"}, {"EXPORT"}}));
        db.on(QStringLiteral("parameter_get  N'SHIP STATUS'"),
              Response::rows({"Param_Code"}, {{"WAITING"}, {"ARRIVED"}, {"CLOSED"}}));
        db.on(QStringLiteral("parameter_get  N'CONTAINER TYPE'"), Response::rows({"Param_Code"}, {{"20GP"}, {"40HC"}}));
        db.on(QStringLiteral("get_facility_type"), Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
        // The list and the one-shipment read call the same procedure. The third argument separates
        // them: NULL here, the shipment number in the next answer.
        db.on(QStringLiteral("tms_shipment_master_get  N'DEMO',  N'IMPORT', NULL"),
              Response::rows({"row_no", "shipment_type", "shipment_no", "Status"},
                             {{"", "IMPORT", "IMP0001", "WAITING"}, {"", "IMPORT", "IMP0003", "WAITING"}}));
        db.on(QStringLiteral("tms_shipment_master_get  N'DEMO',  N'IMPORT',  N'IMP0001'"), shipmentRecord());
        db.on(QStringLiteral("tms_shipment_container_get"),
              Response::rows({"Container_No", "container_type", "seal_no"},
                             {{"MSKU1234565", "40HC", "SL001"}, {"TGHU7654320", "20GP", "SL002"}}));
        db.on(QStringLiteral("tms_shipment_master_update"), Response::status(0, QStringLiteral("Shipment saved.")));
        // This key is the common beginning of the container update and delete names, so one answer
        // serves both.
        db.on(QStringLiteral("tms_station_history"), Response::status(0, QStringLiteral("Container saved.")));
        // The key names no code, so the count is 1 whichever customer is asked for. The supplier
        // check works the same way.
        db.on(QStringLiteral("customer_count_check"), Response::row({"nCount"}, {1}));
        db.on(QStringLiteral("supplier_count_check"), Response::row({"nCount"}, {1}));
    }

    trips_yard::frmShipmentMgt* openScreen()
    {
        screen = open<trips_yard::frmShipmentMgt>();
        testsupport::flushEvents();
        return screen;
    }

    // Opens the screen and chooses IMP0001 from the list as a click does.
    void chooseFirstShipment()
    {
        // Row 1 is IMP0001, the first row of the prepared list. The clearing comes last, as
        // opening and clicking make calls of their own.
        openScreen();
        clickRow(1);
        db.clearCalls();
        ui().clear();
    }

    // A mouse click on the row's first scrolling cell.
    void clickRow(int row)
    {
        // Fixed columns take the indexes from 0, so FixedCols() is the index of the first column
        // after them: with one fixed column, column 1.
        auto* list = grid("Grid");
        testsupport::clickShownCell(list, row, list->FixedCols());
        testsupport::flushEvents();
    }

    void showTab(const char* key) { selectTab(c<controls::TabStrip>(screen, "tabPage"), key); }

    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(screen, name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(screen, name); }
    controls::FlexGrid* grid(const char* name) const { return c<controls::FlexGrid>(screen, name); }
    QStringList prompts() const { return ui().prompts(); }

    // Null until openScreen has run, so the accessors above are of use only after it.
    trips_yard::frmShipmentMgt* screen = nullptr;
};

} // namespace shiptest
