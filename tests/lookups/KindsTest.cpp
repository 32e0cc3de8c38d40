// The look-up kinds: for each kind and its search values, the call text the filler
// sends and the rows it shows (recording database); the time-of-day list; and every
// kind once against the demo installation, so that each server procedure answers the
// columns its filler reads.

#include "controls/FlexGrid.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "lookups/PopupHelpKinds.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QDate>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using testsupport::RecordingDatabase;
using testsupport::Response;

// Checks the look-up lists from request to grid. request() builds the search, prepareGrid()
// readies an empty grid, and fillHelpList sends the kind's call and adds the answer's rows. The
// KindCase tables run that path against a RecordingDatabase and compare call text and rows;
// smaller tests cover layouts, hidden columns, a failed call and the times of day. KindsOnServer
// repeats the path against an installation with demo data. The login is global, so KindsTest sets
// the user and group that its expected calls contain.
lookups::HelpRequest request(const QStringList& values, const QString& orderNo = QString(),
                             const QString& status = QString())
{
    lookups::HelpRequest r;
    r.option = values;
    // Pads the search to 21 elements, so that a position up to 20 can be read whatever the case
    // gives. For {"XYZ", "a", "b"} that adds 18 null strings, which the generic call sends as
    // NULL.
    while (r.option.size() < 21)
        r.option << QString();
    // Only a null argument falls back to the search values; an empty but non-null one is kept.
    // {"PURCHASE", "DEMO", "PO1", "DATA ENTRY"} gives the order number PO1 from element 2 and the
    // status DATA ENTRY from element 3, while the PurchaseOrder case passes its own PO2 and OPEN.
    r.orderNo = orderNo.isNull() ? r.option.value(2) : orderNo;
    r.status = status.isNull() ? r.option.value(3) : status;
    return r;
}

// The data rows of a grid, every column.
QList<QStringList> rowsOf(const controls::FlexGrid& grid)
{
    QList<QStringList> out;
    // Starts at 1 because row 0 is the title row; a grid with nothing but titles gives an empty
    // list.
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        // Empty cells at the end are cut, so a case need not spell out all nine columns: a client
        // AB3 with a NULL name is expected as {"AB3"}. Blanks between filled cells stay, and a row
        // with no text at all becomes an empty list. An empty last cell and a missing one
        // therefore look the same here.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out << cells;
    }
    return out;
}

// Leaves out each recorded call that mentions the procedure anywhere in its text and keeps the
// others in the order they were sent.
QStringList callsBut(const RecordingDatabase& db, const QString& procedure)
{
    QStringList out;
    for (const QString& text : db.texts())
        if (!text.contains(procedure))
            out << text;
    return out;
}

// A grid as the layout step leaves it: the title row and nine columns.
void prepareGrid(controls::FlexGrid& grid)
{
    // One row, and that one fixed, means no data yet. The fillers add below it, so tests count one
    // row more than the answer has.
    grid.setRows(1);
    // Nine columns hold the widest answers in the tables, the location and the CRM customer lists.
    grid.setCols(9);
    grid.setFixedRows(1);
}

// One look-up with everything expected of it. The order of the fields matters, since the tables
// below fill them by position; the last two have defaults, so that most cases can leave them out.
struct KindCase {
    const char* name;
    QStringList search;          // element 0 the kind
    QString call;                // the expected call text (empty: nothing is sent)
    QString procedure;           // the answering rule
    QStringList columns;         // the answer's columns
    QList<QVariantList> answer;  // its rows
    QList<QStringList> shown;    // the grid's data rows
    QString orderNo = QString(); // SearchOrderNo when it differs from element 2
    // Left null, it is taken from element 3 of the search by request().
    QString status = QString();
};

// Readable in the test list and in failure messages.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Both tables below run through the one test of this fixture, so a new kind needs only a new
// KindCase.
class KindsTest : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override
    {
        // These values show up in the expected texts: ADMIN where a call carries the user, as in
        // get_facility_type, and SYSADMIN where it carries the group, as in get_warehouse. They
        // are set before each test because g_oLogin outlives it.
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
    }
};

TEST_P(KindsTest, SendsItsCallAndShowsItsRows)
{
    const KindCase& c = GetParam();
    RecordingDatabase db;
    // A case without a procedure, such as the pallet listing AISLE, scripts no answer because it
    // expects no call.
    if (!c.procedure.isEmpty())
        db.on(c.procedure, Response::rows(c.columns, c.answer));
    controls::FlexGrid grid;
    prepareGrid(grid);

    lookups::fillHelpList(request(c.search, c.orderNo, c.status), grid, nullptr);

    // The read of grid titles is set aside, so that what remains is the kind's own call. Comparing
    // the whole list also catches a call sent twice.
    const QStringList sent = callsBut(db, QStringLiteral("system_gridtitle_get"));
    if (c.call.isEmpty())
        EXPECT_TRUE(sent.isEmpty()) << sent.join(u'\n').toStdString();
    else
        EXPECT_EQ(sent, QStringList{c.call});
    // The text that helpCallText builds on its own has to equal the one really sent, and has to be
    // empty where nothing is sent. A change to one without the other fails here.
    EXPECT_EQ(lookups::helpCallText(request(c.search, c.orderNo, c.status)), c.call);
    // Compares rows in order, with the trailing blanks already cut by rowsOf.
    EXPECT_EQ(rowsOf(grid), c.shown);
}

// The answer's columns for the location kinds, shared by the cases whose procedures differ but
// whose lists look alike.
const QStringList kLocCols = {"Location", "Zone", "Bonded", "Status", "multi_sku",
                              "sku_count", "pallet_unit", "pallet_count", "pick_hold"};
const QVariantList kLocRow = {"A-01-01-1", "A", "N", "ACTIVE", "N", 1, 1, 1, "N"};
// Eight cells for a row of nine values: the N of pick_hold leaves its cell empty, and rowsOf cuts
// it. The pickface case has Y in that column and expects it as a ninth cell.
const QStringList kLocShown = {"A-01-01-1", "A", "N", "ACTIVE", "N", "1", "1", "1"};

// The expected date is computed instead of written out, so the purchase case holds whatever form
// vb::Format gives a short date.
QString shortDate(const QDate& d)
{
    return vb::Format(d, QStringLiteral("Short Date"));
}

// Arguments do not follow the order of the search: the client call sends CODE, the group, the
// pattern, then GROUP. Its element 5 decides on the "All Clients" row, which comes first and
// appears even when nothing matches. A blank last value is dropped for DEBTOR, ITEM_UOM and CRM
// JOB, so " % " for an item sends the client alone, but CRM CUSTOMER and GROUP_ITEM send NULL to
// keep later arguments in place. The quote in a job number is doubled. The lambda makes each name
// part of a test name, so names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    FirstFamily, KindsTest,
    ::testing::Values(
        KindCase{"ClientWithAllClientsRow",
                 {"CLIENT", "AB%", "GROUP", "SYSADMIN", "CODE", "True"},
                 "EXEC client_help_get  N'CODE',  N'SYSADMIN',  N'AB%',  N'GROUP'",
                 "client_help_get", {"Client", "client_name"},
                 {{"AB1", "Ab One"}, {"AB2", "Ab Two"}, {"AB3", QVariant()}},
                 {{"All Clients", "All Clients"}, {"AB1", "Ab One"}, {"AB2", "Ab Two"}, {"AB3"}}},
        KindCase{"ClientWithoutAllClientsRow",
                 {"CLIENT", "AB%", "GROUP", "SYSADMIN", "CODE", "False"},
                 "EXEC client_help_get  N'CODE',  N'SYSADMIN',  N'AB%',  N'GROUP'",
                 "client_help_get", {"Client", "client_name"},
                 {{"AB1", "Ab One"}, {"AB2", "Ab Two"}},
                 {{"AB1", "Ab One"}, {"AB2", "Ab Two"}}},
        KindCase{"ClientNoMatchStillOffersAllClients",
                 {"CLIENT", "ZZ%", "GROUP", "SYSADMIN", "CODE", "True"},
                 "EXEC client_help_get  N'CODE',  N'SYSADMIN',  N'ZZ%',  N'GROUP'",
                 "client_help_get", {"Client", "client_name"}, {},
                 {{"All Clients", "All Clients"}}},
        KindCase{"DespatchClient",
                 {"DESPATCH_CLIENT", "D%", "WH01%", "", "DESPATCH_CLIENT"},
                 "EXEC client_help_get  N'DESPATCH_CLIENT',  N'SYSADMIN',  N'D%',  N'WH01%'",
                 "client_help_get", {"Client", "client_name"}, {{"DEMO", "Demo"}}, {{"DEMO", "Demo"}}},
        KindCase{"WarehouseIgnoresSearchValues",
                 {"WAREHOUSE", "X", "Y", "Z"},
                 "get_warehouse NULL,  N'SYSADMIN',  N'WAREHOUSE',  N'ACTIVE'",
                 "get_warehouse", {"Warehouse", "Description", "Company"},
                 {{"WH01", "Main", "TORVEKA"}}, {{"WH01", "Main"}}},
        KindCase{"ClientWarehouses", {"WHSE_CLT", "DEMO", "%"},
                 "get_client_warehouse  N'DEMO',  N'%',  N'SYSADMIN'",
                 "get_client_warehouse", {"Warehouse", "Description"}, {{"WH02", "Overflow"}},
                 {{"WH02", "Overflow"}}},
        KindCase{"UserWarehouses", {"WHSE_USER", "ignored"},
                 "get_facility_type  N'WAREHOUSE',  N'ADMIN'",
                 "get_facility_type", {"Warehouse", "Description"}, {{"WH01", "Main"}}, {{"WH01", "Main"}}},
        KindCase{"DebtorWithoutPrefixSendsCompanyAlone", {"DEBTOR", "TORVEKA", "  "},
                 "acc_debtor_get  N'TORVEKA'",
                 "acc_debtor_get", {"Company", "company_name"}, {{"DEMO", "Demo"}}, {{"DEMO", "Demo"}}},
        KindCase{"CreditorWithPrefix", {"CREDITOR", "TORVEKA", "HA%"},
                 "acc_creditor_get  N'TORVEKA',  N'HA%'",
                 "acc_creditor_get", {"Company", "company_name"}, {{"HAULCO", "Haulage"}},
                 {{"HAULCO", "Haulage"}}},
        KindCase{"ItemUomWithoutItem", {"ITEM_UOM", "DEMO", " % "},
                 "get_product_uom  N'DEMO'",
                 "get_product_uom", {"UOM", "qty_per_uom"}, {{"EA", 1}, {"CTN", 24}}, {{"EA"}, {"CTN"}}},
        KindCase{"ItemUomOfItem", {"ITEM_UOM", "DEMO", "ITEM1%"},
                 "get_product_uom  N'DEMO',  N'ITEM1%'",
                 "get_product_uom", {"UOM"}, {{"EA"}}, {{"EA"}}},
        KindCase{"AppStatusUpperCasesTheRecordKind", {"APP_STATUS", "entity", "A"},
                 "application_status_get  N'ENTITY',  N'A'",
                 "application_status_get", {"Status", "Description"}, {{"ACTIVE", "Active"}},
                 {{"ACTIVE", "Active"}}},
        KindCase{"ItemListsEveryResultColumn", {"ITEM", "DEMO", "IT%", "M2", "ACTIVE"},
                 "item_code_help  N'M2',  N'DEMO',  N'IT%',  N'ACTIVE', NULL,  N'ADMIN'",
                 "item_code_help", {"item_no", "Description", "UOM", "Status", "Supplier"},
                 {{"ITEM001", "Noodles", "EA", "ACTIVE", QVariant()}},
                 {{"ITEM001", "Noodles", "EA", "ACTIVE"}}},
        KindCase{"SizeColorClass", {"SIZECOLORCLASS", "SIZE", "ACME%", "FAN-16"},
                 "item_attribute_get  N'ACME%',  N'FAN-16',  N'SIZE'",
                 "item_attribute_get", {"attribute_value"}, {{"16IN"}}, {{"16IN"}}},
        KindCase{"BillCalculation", {"BILL_CALCULATION", "storage", "MONTHLY%", "PALLET"},
                 "acc_billing_calculation_method_get  N'STORAGE',  N'MONTHLY%',  N'PALLET'",
                 "acc_billing_calculation_method_get", {"Param_Code", "Param_desc", "ref_name"},
                 {{"PEAK", "Peak", "STORAGE_PEAK"}}, {{"PEAK", "Peak", "STORAGE_PEAK"}}},
        KindCase{"BillUom", {"BILL_UOM", "STORAGE", "PALLET%"},
                 "acc_service_bill_uom_get  N'STORAGE',  N'PALLET%'",
                 "acc_service_bill_uom_get", {"bill_uom"}, {{"PALLET"}}, {{"PALLET"}}},
        KindCase{"CrmJobOfClient", {"CRM JOB", "ACME", " "},
                 "crm_job_get  N'ACME'",
                 "crm_job_get",
                 {"job_no", "cust_no", "job_status", "cust_name", "warranty_no", "item_no", "Description"},
                 {{"J1", "C1", "OPEN", "Tan", "W1", "TV-55", "Television"}},
                 {{"J1", "C1", "OPEN", "Tan", "W1", "TV-55", "Television"}}},
        // The typed job number travels as an argument, never as SQL text.
        KindCase{"CrmJobWithJobNumber", {"CRM JOB", "ACME", "J0001' or 1=1 --"},
                 "crm_job_get  N'ACME',  N'%J0001'' or 1=1 --%'",
                 "crm_job_get", {"job_no"}, {}, {}},
        KindCase{"CrmCustomer",
                 {"CRM CUSTOMER", "C0%", "", "Tan", "", "", "", "", "", "", "", "", "", "ACME"},
                 "crm_customer_master_list  N'C0%', NULL,  N'Tan', NULL, NULL, NULL, NULL, NULL, NULL,"
                 " NULL, NULL, NULL,  N'ACME'",
                 "crm_customer_master_list",
                 {"cust_no", "nric", "cust_name", "block_no", "unit_no", "Street", "Building", "Country",
                  "post_code"},
                 {{"C0001", "8001", "Tan", "12", "3", "Jalan", "Park", "MY", "50450"}},
                 {{"C0001", "8001", "Tan", "12", "3", "Jalan", "Park", "MY", "50450"}}},
        KindCase{"GroupItem", {"GROUP_ITEM", "DEMO", "IT%"},
                 "get_item_image  N'DEMO',  N'IT%', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                 "get_item_image", {"item_no", "Description"}, {{"ITEM001", "Noodles"}},
                 {{"ITEM001", "Noodles"}}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Percent signs are treated kind by kind. PALLET_QUERY turns P1, P1%, %P1 and %P1% alike into
// %P1%, and an empty pattern into a single %. PICKFACE cuts the sign, ITEM1% to ITEM1. PURCHASE
// and PO_LC add one, PO1 to PO1%, and TRX_CODE adds one even where it is there already, A% to A%%.
// LOCATION drops a blank prefix, whereas LOCATION FR and LOCATION TO send NULL for the missing
// zone type. A kind without a filler of its own sends itself and 15 values, so "client" in lower
// case goes that way too.
INSTANTIATE_TEST_SUITE_P(
    SecondFamily, KindsTest,
    ::testing::Values(
        KindCase{"LoadReference", {"LOAD REFERENCE", "DEMO", "LR%", "WH01"},
                 "load_reference_get  N'WH01',  N'DEMO',  N'LR%'",
                 "load_reference_get",
                 {"load_summary", "Client", "Route", "Carrier", "Vehicle", "Driver", "Container"},
                 {{"LR1", "DEMO", "R1", "HAULCO", "WXY", "Ahmad", QVariant()}},
                 {{"LR1", "DEMO", "R1", "HAULCO", "WXY", "Ahmad"}}},
        KindCase{"LocationBlankPrefixSendsOneArgument", {"LOCATION", "WH01", " "},
                 "get_matching_location  N'WH01'", "get_matching_location", kLocCols, {kLocRow}, {kLocShown}},
        KindCase{"LocationWithPrefix", {"LOCATION", "WH01", "ABC%"},
                 "get_matching_location  N'WH01',  N'ABC%'", "get_matching_location", kLocCols, {kLocRow},
                 {kLocShown}},
        KindCase{"LocationNo", {"LOCATION NO", "WH01", "A%", "STORAGE"},
                 "location_zone_type_get  N'WH01',  N'A%',  N'STORAGE'", "location_zone_type_get", kLocCols,
                 {kLocRow}, {kLocShown}},
        KindCase{"LocationFrom", {"LOCATION FR", "WH01", "A%"},
                 "location_zone_type_get  N'WH01',  N'A%', NULL", "location_zone_type_get", kLocCols,
                 {kLocRow}, {kLocShown}},
        KindCase{"LocationTo", {"LOCATION TO", "WH01", "A%"},
                 "location_zone_type_get  N'WH01',  N'A%', NULL", "location_zone_type_get", kLocCols,
                 {kLocRow}, {kLocShown}},
        KindCase{"ZoneLocation", {"ZONE_LOCATION", "WH01", "K%", "WIP"},
                 "location_zone_type_get  N'WH01',  N'K%',  N'WIP'", "location_zone_type_get", kLocCols,
                 {kLocRow}, {kLocShown}},
        KindCase{"ReceiptLocation", {"RECEIPT LOCATION", "DEMO", "A%", "ITEM001", "WH01", "A"},
                 "exec get_item_putaway_location  N'DEMO',  N'ITEM001',  N'WH01',  N'A%',  N'A'",
                 "get_item_putaway_location", kLocCols, {kLocRow}, {kLocShown}},
        KindCase{"PickfaceCutsTheTrailingPercent", {"PICKFACE", "DEMO", "ITEM1%", "WH01"},
                 "EXEC get_available_pickface  N'DEMO',  N'ITEM1',  N'SYSADMIN',  N'WH01'",
                 "get_available_pickface", kLocCols, {{"P-01-06", "P", "N", "ACTIVE", "N", 0, 1, 0, "Y"}},
                 {{"P-01-06", "P", "N", "ACTIVE", "N", "0", "1", "0", "Y"}}},
        KindCase{"ClientLocation", {"CLT_LOCATION", "WH01", "B%", "ACME"},
                 "exec client_location_get  N'WH01',  N'B%',  N'ACME'",
                 "client_location_get", kLocCols, {kLocRow}, {kLocShown}},
        KindCase{"PalletHistoryWrapsThePattern", {"PALLET_QUERY", "WH01", "P1", "HISTORY"},
                 "get_history_pallet  N'WH01',  N'%P1%'", "get_history_pallet", {"Pallet"},
                 {{"P10"}}, {{"P10"}}},
        KindCase{"PalletStatusTrailingPercent", {"PALLET_QUERY", "WH01", "P1%", "STATUS"},
                 "exec get_matching_pallet  N'WH01',  N'%P1%'", "get_matching_pallet", {"Pallet"}, {}, {}},
        KindCase{"PalletLeadingPercent", {"PALLET_QUERY", "WH01", "%P1", "STATUS"},
                 "exec get_matching_pallet  N'WH01',  N'%P1%'", "get_matching_pallet", {"Pallet"}, {}, {}},
        KindCase{"PalletWrappedAlready", {"PALLET_QUERY", "WH01", "%P1%", "STATUS"},
                 "exec get_matching_pallet  N'WH01',  N'%P1%'", "get_matching_pallet", {"Pallet"}, {}, {}},
        KindCase{"PalletEmptyPattern", {"PALLET_QUERY", "WH01", "", "STATUS"},
                 "exec get_matching_pallet  N'WH01',  N'%'", "get_matching_pallet", {"Pallet"}, {}, {}},
        KindCase{"PalletOtherListingSendsNothing", {"PALLET_QUERY", "WH01", "P1", "AISLE"}, QString(),
                 QString(), {}, {}, {}},
        KindCase{"PalletScan", {"PALLET_SCAN", "DEMO", "RC00000001"},
                 "receipt_scan_pallet_get  N'DEMO',  N'RC00000001'", "receipt_scan_pallet_get",
                 {"pallet_no"}, {{"P000000090"}, {"P000000100"}}, {{"P000000090"}, {"P000000100"}}},
        KindCase{"PurchaseUsesTheDriversCopies", {"PURCHASE", "DEMO", "PO1", "DATA ENTRY"},
                 "get_po_info  N'DEMO',  N'PO1%',  N'DATA ENTRY'", "get_po_info",
                 {"Order_No", "reference_no", "create_date", "supplier_name", "letter_of_credit", "Status"},
                 {{"PO1", "REF", QDate(2026, 1, 31), "Global", "LC1", "DATA ENTRY"}},
                 {{"PO1", "REF", shortDate(QDate(2026, 1, 31)), "Global", "LC1", "DATA ENTRY"}}},
        KindCase{"PurchaseOrder", {"PURCHASE ORDER", "DEMO", "typed", "ignored"},
                 "get_po_info  N'DEMO',  N'PO2%',  N'OPEN'", "get_po_info", {"Order_No"}, {}, {},
                 "PO2", "OPEN"},
        KindCase{"PurchaseByLetterOfCredit", {"PO_LC", "DEMO", "LC-26"},
                 "po_info_by_lc_get  N'DEMO',  N'LC-26%'", "po_info_by_lc_get",
                 {"Order_No", "reference_no"}, {{"PO1", "REF"}}, {{"PO1", "REF"}}},
        KindCase{"StockOwner", {"STOCK_OWNER", "DEMO", "CU%", "ITEM001", "RC1"},
                 "client_stockowner_get  N'DEMO',  N'CU%',  N'ITEM001',  N'RC1'", "client_stockowner_get",
                 {"stock_owner", "Name"}, {{"CUST01", "Maju"}}, {{"CUST01", "Maju"}}},
        KindCase{"Substitute", {"SUBSTITUTE", "DEMO", "ITEM001"},
                 "item_substitute_get  N'DEMO',  N'ITEM001'", "item_substitute_get",
                 {"item_no", "Description", "UOM", "qty_avail"}, {{"ITEM004", "Sardines", "EA", 600}},
                 {{"ITEM004", "Sardines", "EA", "600"}}},
        KindCase{"TrxCodeAlwaysAppendsPercent", {"TRX_CODE", "TORVEKA", "AR%", "A%", "DEMO", "Y", "TRANSPORT"},
                 "acc_trx_code_get  N'TORVEKA',  N'AR%',  N'A%%',  N'DEMO',  N'Y',  N'TRANSPORT'",
                 "acc_trx_code_get", {"trx_code", "trx_descr", "quoted", "tax_type"},
                 {{"TRN001", "Trip", "Y", "SR"}}, {{"TRN001", "Trip", "Y", "SR"}}},
        KindCase{"LoadUnload", {"LOAD_UNLOAD", "DEMO", "WH%"},
                 "tms_load_unload_point_get  N'DEMO',  N'WH%'", "tms_load_unload_point_get",
                 {"Point", "point_name", "address1", "address2", "Country", "post_code"},
                 {{"WH01", "Main", "1 Road", "Klang", "MY", "42000"}},
                 {{"WH01", "Main", "1 Road", "Klang", "MY", "42000"}}},
        KindCase{"Stocktake", {"STOCKTAKE", "DEMO", "ST%", "DATA ENTRY"},
                 "stock_count_ref_get  N'POPUPHELPSTOCKCOUNT',  N'DEMO',  N'ST%'", "stock_count_ref_get",
                 {"stocktake_ref", "Description"}, {{"ST1", "Year end"}}, {{"ST1", "Year end"}}},
        KindCase{"CycleCount", {"CYCLECOUNT", "DEMO", "CC%"},
                 "stock_count_ref_get  N'POPUPHELPSTOCKCOUNT',  N'DEMO',  N'CC%'", "stock_count_ref_get",
                 {"stocktake_ref"}, {{"CC1"}}, {{"CC1"}}},
        KindCase{"CartonRecording", {"CARTONRECORDING", "DEMO", "%"},
                 "stock_count_ref_get  N'POPUPHELPSTOCKCOUNT',  N'DEMO',  N'%'", "stock_count_ref_get",
                 {"stocktake_ref"}, {}, {}},
        KindCase{"Report", {"REPORT", "GRN.rpt", "%"},
                 "get_user_report  N'ADMIN',  N'GRN.rpt',  N'ALPHA'", "get_user_report",
                 {"report_name", "template_name", "report_group"}, {{"Goods Received", "GRN.rpt", "INBOUND"}},
                 {{"Goods Received", "GRN.rpt", "INBOUND"}}},
        KindCase{"UserGroups", {"USERGROUPHELP"},
                 "user_group_authorised_get  N'ADMIN'", "user_group_authorised_get",
                 {"User_Group", "Description", "Access_Level"}, {{"CLERK", "Clerks", 30}},
                 {{"CLERK", "Clerks", "30"}}},
        KindCase{"TaskMovements", {"WHSETASKOS", "OP1", "DEMO", "P - Picking", "WO1"},
                 "get_wo_stock_movements  N'OP1',  N'DEMO',  N'P - Picking',  N'WO1'",
                 "get_wo_stock_movements", {"wo_no", "item_no"}, {{"WO1", "ITEM001"}}, {{"WO1", "ITEM001"}}},
        KindCase{"GenericKindSendsFifteenValues", {"XYZ", "a", "b"},
                 "frmPopupHelp_grid_get  N'XYZ',  N'a',  N'b', NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                 " NULL, NULL, NULL, NULL, NULL, NULL",
                 "frmPopupHelp_grid_get", {"code", "name"}, {{"X1", "Ex one"}}, {{"X1", "Ex one"}}},
        KindCase{"LowerCaseKindIsGeneric", {"client", "AB%"},
                 "frmPopupHelp_grid_get  N'client',  N'AB%', NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                 " NULL, NULL, NULL, NULL, NULL, NULL, NULL",
                 "frmPopupHelp_grid_get", {"code"}, {}, {}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The layout is worked out from the kind's name alone, so no database is needed here.
TEST(KindLayouts, KeysAndRulesFollowTheKind)
{
    // A kind with the key its layout must have and whether the title and parameter rules apply.
    struct Case {
        const char* kind;
        const char* key;
        bool title;
        bool parameter;
    };
    // Several kinds can share one key: ITEM and GROUP_ITEM both use POPUPHELPITEM, PARAMETER and
    // BILL_CALCULATION both use POPUPHELPPARAMETER. Others, such as CLIENT and LOCATION FR, are
    // their own key. The two rules are separate, as SIZECOLORCLASS has the title rule without the
    // parameter rule. The lower-case client keeps its case in the key.
    const Case cases[] = {
        {"CLIENT", "CLIENT", false, false},
        {"DESPATCH_CLIENT", "DESPATCH_CLIENT", false, false},
        {"PARAMETER", "POPUPHELPPARAMETER", true, true},
        {"BILL_CALCULATION", "POPUPHELPPARAMETER", true, true},
        {"SIZECOLORCLASS", "POPUPHELPSIZECOLORCLASS", true, false},
        {"ITEM", "POPUPHELPITEM", false, false},
        {"GROUP_ITEM", "POPUPHELPITEM", false, false},
        {"PICKFACE", "POPUPHELPLOCATION", false, false},
        {"LOCATION FR", "LOCATION FR", false, false},
        {"PO_LC", "POPUPHELPPURCHASE", false, false},
        {"CARTONRECORDING", "POPUPHELPSTOCKCOUNT", false, false},
        {"LOAD_UNLOAD", "POPUPHELPLOAD_UNLOAD", false, false},
        {"WHSETASKOS", "WHSETASKOS", false, false},
        {"client", "client", false, false},
    };
    for (const Case& c : cases) {
        const lookups::HelpLayout layout = lookups::helpLayoutOf(QString::fromLatin1(c.kind));
        EXPECT_EQ(layout.key, QString::fromLatin1(c.key)) << c.kind;
        EXPECT_EQ(layout.titleRule, c.title) << c.kind;
        EXPECT_EQ(layout.parameterRule, c.parameter) << c.kind;
    }
    // COMPANY goes to the generic filler, while ZONE_LOCATION shares the location filler. This
    // choice decides which call a kind sends, so moving a kind changes its call text in the tables
    // above.
    EXPECT_EQ(lookups::helpFillerOf(QStringLiteral("COMPANY")), QStringLiteral("List_Generic_Help"));
    EXPECT_EQ(lookups::helpFillerOf(QStringLiteral("ZONE_LOCATION")), QStringLiteral("List_Location_Help"));
}

TEST(KindFillers, GenericListHidesColumnsWithoutValues)
{
    RecordingDatabase db;
    // The middle column has a NULL in one row and an empty string in the other; both must count as
    // no value for the column to be hidden.
    db.on(QStringLiteral("frmPopupHelp_grid_get"),
          Response::rows({"code", "blank", "name"}, {{"A", QVariant(), "Alpha"}, {"B", "", "Beta"}}));
    controls::FlexGrid grid;
    prepareGrid(grid);
    lookups::fillHelpList(request({"XYZ"}), grid, nullptr);
    EXPECT_EQ(grid.Rows(), 3);
    // Hidden means a width of 0, not a removed column, so the name stays at index 2 and code that
    // reads cells by position still finds it.
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_GT(grid.ColWidth(2), 0);
}

TEST(KindFillers, FailedCallAddsNoRows)
{
    RecordingDatabase db;
    db.on(QStringLiteral("get_matching_location"), Response::failure(50000, QStringLiteral("boom")));
    // The error log asks whether to end the program: no.
    testsupport::scriptedUi().queueAnswer(platform::vbNo);
    controls::FlexGrid grid;
    prepareGrid(grid);
    lookups::fillHelpList(request({"LOCATION", "WH01"}), grid, nullptr);
    // Only the title row is left: the failure is reported, and the list stays empty without a
    // partial or blank row.
    EXPECT_EQ(grid.Rows(), 1);
}

// Covers the default, even and uneven steps, and intervals that give no list at all.
TEST(TimeIntervals, StepsThroughTheDay)
{
    struct Case {
        // The step in minutes; count is the number of times expected for the whole day.
        long interval;
        int count;
        const char* first;
        const char* last;
    };
    // An interval of 0 gives the same list as 15: four times an hour, 96 in all. With 7 the steps
    // start again at each full hour, and 60 / 7 cut to a whole number allows 8 of them: 00, 07, 14
    // and so on to 49. That is 24 * 8 = 192 times, the last 23:49, and 23:56 is not among them. 61
    // does not fit into an hour and -5 is negative, so both give an empty list.
    const Case cases[] = {
        {0, 96, "00:00", "23:45"},
        {15, 96, "00:00", "23:45"},
        {60, 24, "00:00", "23:00"},
        {7, 24 * 8, "00:00", "23:49"},
        {61, 0, "", ""},
        {-5, 0, "", ""},
    };
    for (const Case& c : cases) {
        const QStringList times = lookups::timesOfDay(c.interval);
        EXPECT_EQ(times.size(), c.count) << c.interval;
        // value(0) gives a null string for an empty list, which compares equal to the empty text
        // of the cases without times.
        EXPECT_EQ(times.value(0), QString::fromLatin1(c.first)) << c.interval;
        EXPECT_EQ(times.isEmpty() ? QString() : times.last(), QString::fromLatin1(c.last)) << c.interval;
        // The list ends within the day; midnight appears only as 00:00 at its start.
        EXPECT_FALSE(times.contains(QStringLiteral("24:00")));
    }
}

TEST(TimeIntervals, TheListComesFromTheConfiguration)
{
    RecordingDatabase db;
    // The interval arrives as text, so it has to be turned into a number before the times are
    // built.
    db.on(QStringLiteral("get_system_config"), Response::row({"cfg_value"}, {"60"}));
    controls::FlexGrid grid;
    prepareGrid(grid);
    lookups::fillHelpList(request({"TIME_INTERVAL"}), grid, nullptr);
    // Sixty minutes give 24 times, and the title row makes 25. Row 1 is 00:00, so row 24 is 23:00.
    EXPECT_EQ(grid.Rows(), 25);
    EXPECT_EQ(grid.TextMatrix(24, 0), QStringLiteral("23:00"));

    // The later rule for the same procedure has to win over the 60 above. Text that is no number
    // reads as 0, which timesOfDay takes as quarter hours, so a bad setting still yields a full
    // list.
    db.on(QStringLiteral("get_system_config"), Response::row({"cfg_value"}, {"not a number"}));
    EXPECT_EQ(lookups::configuredMinuteInterval(), 0);
}

// Every kind once against the demo installation: the procedure runs and its rows carry
// the values the filler reads.
class KindsOnServer : public testsupport::ServerTest {};

// The expected values are those of the demo data. Only the first row's leading cells are compared,
// so further demo rows do no harm unless one of them sorts to the front.
TEST_P(KindsOnServer, EveryKindListsDemoRows)
{
    struct Case {
        QStringList search;
        // Set only where the order number must differ from element 2, as for PURCHASE, whose
        // element 2 is empty while PO is searched for.
        QString orderNo;
        QString status;
        QStringList firstRow; // the first data row's leading cells
    };
    // Some searches give only part of a value and rely on the filler to complete the pattern:
    // 0000001 finds pallet P00000001 and 0101 finds job J000101. Others carry their own percent
    // sign. Empty braces for the order number and status are null strings, so request() takes both
    // from the search.
    const QList<Case> cases = {
        {{"APP_STATUS", "ENTITY", "A"}, {}, {}, {"ACTIVE", "Active"}},
        {{"BILL_CALCULATION", "STORAGE", "MONTHLY%", "PALLET"}, {}, {}, {"PEAK"}},
        {{"CLIENT", "D%", "GROUP", "SYSADMIN", "CODE", "False"}, {}, {}, {"DEMO", "Demo Trading Co"}},
        {{"DESPATCH_CLIENT", "%", "WH01%", "", "DESPATCH_CLIENT"}, {}, {}, {"ACME"}},
        {{"CRM JOB", "ACME", "0101"}, {}, {}, {"J000101", "C0001", "OPEN", "Tan Ah Kow"}},
        {{"CRM CUSTOMER", "", "", "Siti"}, {}, {}, {"C0002", "850505-10-1234"}},
        {{"DEBTOR", "TORVEKA", "D%"}, {}, {}, {"DEMO", "Demo Trading Co"}},
        {{"CREDITOR", "TORVEKA"}, {}, {}, {"FUELMART"}},
        {{"WAREHOUSE"}, {}, {}, {"WH01", "Main Warehouse"}},
        {{"WHSE_CLT", "DEMO", "%"}, {}, {}, {"WH01"}},
        {{"WHSE_USER"}, {}, {}, {"WH01"}},
        {{"GROUP_ITEM", "ACME", "TV%"}, {}, {}, {"TV-43"}},
        {{"ITEM", "DEMO", "Cook%", "D2", "ACTIVE"}, {}, {}, {"ITEM002", "Cooking Oil 2L", "EA", "ACTIVE"}},
        {{"SIZECOLORCLASS", "ITEM_COLOR", "ACME%", "FAN-16"}, {}, {}, {"WHITE"}},
        {{"ITEM_UOM", "DEMO", "ITEM001%"}, {}, {}, {"EA"}},
        {{"BILL_UOM", "STORAGE", "PALLET"}, {}, {}, {"PALLET"}},
        {{"LOAD REFERENCE", "DEMO", "LR%", "WH01"}, {}, {}, {"LR00000002", "DEMO", "R2"}},
        {{"LOCATION", "WH01", "A-01-01%"}, {}, {}, {"A-01-01-1", "A", "N", "AVAIL", "N", "1", "1", "1"}},
        {{"LOCATION NO", "WH01", "P%", "PICK"}, {}, {}, {"P-01-01", "P"}},
        {{"ZONE_LOCATION", "WH01", "RECV%", "STAGING"}, {}, {}, {"RECV-01", "R"}},
        {{"RECEIPT LOCATION", "DEMO", "A-01-01%", "ITEM001", "WH01", "A"}, {}, {}, {"A-01-01-1"}},
        {{"PICKFACE", "DEMO", "ITEM001%", "WH01"}, {}, {}, {"P-01-01"}},
        {{"CLT_LOCATION", "WH01", "B%", "ACME"}, {}, {}, {"B-02-01-1", "B", "Y"}},
        {{"PALLET_QUERY", "WH01", "0000001", "STATUS"}, {}, {}, {"P00000001"}},
        {{"PALLET_QUERY", "WH01", "P00000000", "HISTORY"}, {}, {}, {"P000000003"}},
        {{"PALLET_SCAN", "DEMO", "RC00000001"}, {}, {}, {"P00000009"}},
        {{"PURCHASE", "DEMO", "", "DATA ENTRY"}, "PO", "DATA ENTRY", {"PO00000001", "REF-2601"}},
        {{"PO_LC", "DEMO", "LC-2588"}, "LC-2588", {}, {"PO00000003", "REF-2588"}},
        {{"STOCK_OWNER", "DEMO", "%", "ITEM001"}, {}, {}, {"CUST01", "Kedai Runcit Maju"}},
        {{"SUBSTITUTE", "ACME", "TV-55"}, {}, {}, {"TV-43", "Television 43 inch", "EA", "0"}},
        {{"TRX_CODE", "TORVEKA", "AR%", "TRN", "DEMO", "Y", "TRANSPORT"}, {}, {}, {"TRN001"}},
        {{"LOAD_UNLOAD", "DEMO", "MISC%"}, {}, {}, {"MISCELLANEOUS"}},
        {{"STOCKTAKE", "DEMO", "%"}, {}, {}, {"CC00000001"}},
        {{"TIME_INTERVAL"}, {}, {}, {"00:00"}},
        {{"USERGROUPHELP"}, {}, {}, {"Default Admin"}},
        {{"WHSETASKOS", "", "DEMO", "S - Put Away", ""}, {}, {}, {"WO00000002", "ITEM003", "UNASSIGNED", "S"}},
        {{"COMPANY", "TOR%"}, {}, {}, {"TORVEKA"}},
    };
    // Checked with ASSERT, since without a working installation each kind below would fail for the
    // same reason.
    ASSERT_TRUE(installation_ && installation_->ok());
    for (const Case& c : cases) {
        // A new grid for each kind, so that rows of the kind before cannot pass for this one's.
        controls::FlexGrid grid;
        prepareGrid(grid);
        // An empty order number is passed as null, because request() falls back to element 2 for
        // null only.
        lookups::fillHelpList(request(c.search, c.orderNo.isEmpty() ? QString() : c.orderNo, c.status), grid,
                              nullptr);
        const QString kind = c.search.value(0);
        // The title row and at least one data row. ASSERT ends the test here, as the comparison
        // below would otherwise read a row that is not there.
        ASSERT_GE(grid.Rows(), 2) << kind.toStdString();
        for (int i = 0; i < c.firstRow.size(); ++i)
            EXPECT_EQ(grid.TextMatrix(1, i), c.firstRow.at(i)) << kind.toStdString() << " column " << i;
    }
}

// The look-ups a screen's first use opens find the demo's rows: the route the Shah Alam
// delivery point is on, and trips to embark on and to disembark from.
TEST_P(KindsOnServer, TheDemoFillsTheLookUpsAScreensFirstUseOpens)
{
    struct Case {
        QStringList search;
        // Left empty for the trips, where it is enough that some row is listed.
        QStringList firstRow;
    };
    const QList<Case> cases = {
        {{"ROUTE", "WH01", "NORTH"}, {"NORTH"}},
        {{"PSGR_TRIP", "", "PASSENGER EMBARKATION"}, {}},
        {{"PSGR_TRIP", "", "PASSENGER DISEMBARKATION"}, {}},
    };
    ASSERT_TRUE(installation_ && installation_->ok());
    for (const Case& c : cases) {
        controls::FlexGrid grid;
        prepareGrid(grid);
        lookups::fillHelpList(request(c.search, QString(), QString()), grid, nullptr);
        // The message gives the whole search, not just the kind, because the two trip searches
        // have the same kind and differ only in the last value.
        ASSERT_GE(grid.Rows(), 2) << c.search.join(u' ').toStdString();
        for (int i = 0; i < c.firstRow.size(); ++i)
            EXPECT_EQ(grid.TextMatrix(1, i), c.firstRow.at(i)) << c.search.join(u' ').toStdString();
    }
}

// A warehouse with more free locations than the list shows: the item's preferred
// location first, wherever it falls in the order, then the free ones in order (a pick
// face left out), cut at the list's length with its "More..." row.
TEST_P(KindsOnServer, APutAwayListLeadsWithThePreferredLocationAndStopsAtItsLength)
{
    ASSERT_TRUE(installation_ && installation_->ok());
    // Adds 600 locations, i from 0 to 599, named Z-1000 to Z-1599. Starting at 1000 keeps the
    // numbers four digits long, so their order as text is also their order as numbers.
    ASSERT_TRUE(installation_->exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599)"
                                    " INSERT INTO location (warehouse, location, zone, status)"
                                    " SELECT 'WH01', 'Z-' || (1000 + i), 'A', 'AVAIL' FROM n"));
    // Z-1003 is the location for i = 3, early enough in the order that it would be within the list
    // if pick faces were not left out.
    ASSERT_TRUE(installation_->exec("UPDATE location SET pick_face = 'Y' WHERE warehouse = 'WH01' AND location = 'Z-1003'"));
    // The preferred location is the last of the 600. By order alone it would fall beyond the cut,
    // so finding it first shows that preference goes before order.
    ASSERT_TRUE(installation_->exec("INSERT INTO product_prefer_location (client, item, warehouse, location, seq)"
                                    " VALUES ('DEMO', 'ITEM001', 'WH01', 'Z-1599', 1)"));

    QStringList expected{QStringLiteral("Z-1599")};
    // The preferred location counts towards the 498, so 497 free ones follow it. With i = 3 passed
    // over, they run from Z-1000 to Z-1497. The list is cut before Z-1599, so the loop never adds
    // the preferred location a second time.
    for (int i = 0; expected.size() < 498; ++i)
        if (i != 3)
            expected << QStringLiteral("Z-%1").arg(1000 + i);
    // This row stands in the Location column like the others and brings the list to 499 entries.
    expected << QStringLiteral("More...");
    // Calls the procedure directly, without filler or grid, so the length, the order and the last
    // row are checked as the server's own answer. The pattern Z-% keeps the demo's other locations
    // out.
    EXPECT_EQ(columnValues(QStringLiteral("get_item_putaway_location N'DEMO', N'ITEM001', N'WH01', N'Z-%', NULL"),
                           QStringLiteral("Location")),
              expected);
}

// Supplies the parameter for the TEST_P tests of KindsOnServer; without an instantiation they
// would have nothing to run with.
TORVEKA_ON_BOTH_ENGINES(KindsOnServer);

} // namespace
