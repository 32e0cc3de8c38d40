#include "server/procedures/Procedures.h"

#include "server/Procedure.h"

#include <mutex>

namespace server {

namespace procedures {
void registerVisitors(); // the visitor registry (visitors.cpp)
void registerTrips();    // vessel trips, their lines and the passengers (trips.cpp)
// The accounts set-up: ledger codes, the transaction codes' postings (accounts_setup.cpp).
void registerAccountsSetup();
// The financial years, opening balances and year-end runs (financial_years.cpp).
void registerFinancialYears();
// The indicator screens: activity, orders, operators, warehouse usage (kpi.cpp).
void registerIndicators();
// The account queries and cheque reconciliation (account_queries.cpp); the project
// warranties (projects.cpp).
void registerAccountQueries();
void registerProjectWarranties();
// The tools screen's alternate code check: its staging and report (alternate_codes.cpp).
void registerAlternateCodeCheck();
} // namespace procedures

void registerBuiltinProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        detail::loadingBuiltins(true);
        procedures::registerFramework();
        procedures::registerShell();
        procedures::registerMasterData();
        procedures::registerScreenFramework();
        procedures::registerGrids();
        procedures::registerListsAndLookups();
        procedures::registerUsersAndMenus();
        procedures::registerBusinessGetters();
        procedures::registerReports();
        procedures::registerMainWindow();
        procedures::registerMenuKeys();
        procedures::registerLookupKinds();
        procedures::registerLocationHelp();
        procedures::registerMailAndPrinting();
        procedures::registerCustomerService();
        procedures::registerAdmin();
        procedures::registerGroupRights();
        procedures::registerMiscTools();
        procedures::registerClientDataTools();
        procedures::registerDatabaseUtilities();
        procedures::registerAttributeExclusion();
        procedures::registerEnhancements();
        procedures::registerCustomsTools();
        procedures::registerMiscStockTools();
        procedures::registerReverseTransactions();
        procedures::registerWarehouseMove();
        procedures::registerConfiguration();
        procedures::registerParties();
        procedures::registerTransport();
        procedures::registerInterfaces();
        procedures::registerProducts();
        procedures::registerInterfaceMethods();
        procedures::registerWiImport();
        procedures::registerStock();
        procedures::registerSessionPopups();
        procedures::registerReportLookupKinds();
        procedures::registerAssets();
        procedures::registerReceiving();
        procedures::registerBilling();
        procedures::registerAccounting();
        procedures::registerCompanyProfiles();
        procedures::registerAccountsSetup();
        procedures::registerFinancialYears();
        procedures::registerInbound();
        procedures::registerShipments();
        procedures::registerVisitors();
        procedures::registerTrips();
        procedures::registerRealTime();
        procedures::registerSalesOrders();
        procedures::registerDespatch();
        procedures::registerConsole();
        procedures::registerDeliveryData();
        procedures::registerStockCounts();
        procedures::registerWarehouseTasks();
        procedures::registerKitting();
        procedures::registerLabels();
        procedures::registerPacking();
        procedures::registerDespatchPallets();
        procedures::registerTransfers();
        procedures::registerReturnsAndCkd();
        procedures::registerBillsOfLading();
        procedures::registerAirWaybills();
        procedures::registerCourierWaybills();
        procedures::registerOrderQueries();
        procedures::registerLocationQueries();
        procedures::registerItemQueries();
        procedures::registerIndicators();
        procedures::registerAccountQueries();
        procedures::registerProjectWarranties();
        procedures::registerAlternateCodeCheck();
        procedures::registerDemoRoads(); // last: it sets right what the areas' demo rows leave
        detail::loadingBuiltins(false);
    });
}

} // namespace server
