#pragma once
// One registration function per subsystem; registerBuiltinProcedures() calls them all.
// A new subsystem adds its file here and one line to Procedures.cpp.

#include <QString>
#include <QVariant>

#include "platform/SecretSettings.h"

namespace server {
namespace procedures {

void registerFramework(); // shared framework: labels, application log, message centre, log-out
void registerShell();     // sign-on and main window: the check connection's statements
void registerMasterData(); // the demo installation's master data
void registerScreenFramework(); // configuration entries, field access, screen log, menu options
void registerGrids();           // grid column layouts and tab strips
void registerListsAndLookups(); // list fillers and master-data look-ups
void registerUsersAndMenus();   // users, sign-on queries, menu tree and favourites
void registerBusinessGetters(); // products, stock, numbering, checks, client parameters
void registerDemoRoads();       // the demo's rows that let every client walk every road
void registerReports();         // report runner, report catalogue and access, e-mail schedules; data sources
void registerReportLookupKinds(); // the look-up kinds of report parameters
void registerMainWindow();      // session control, top-level menus and menu access
void registerMenuKeys();        // the menu rows of every menu key
void registerLookupKinds();     // the look-up window's kinds
void registerLocationHelp();    // the location look-up and the shared pop-ups
void registerMailAndPrinting(); // e-mail queue and advices, report templates, print queue, alerts, logos
void registerCustomerService(); // consumers, warranties, service jobs and their parts
void registerAdmin();           // user groups, menu rights, user profiles, passwords, approvals
void registerGroupRights();     // user groups' work areas: storage zones, task priorities
void registerMiscTools();       // the miscellaneous tools screen's tools and the demo tool list
void registerDatabaseUtilities(); // backup, log clearing, engine version, the AR debit note export
void registerAttributeExclusion(); // the item attribute exclusion list of the tools screen
void registerEnhancements();     // the enhancement history: enhancements, procedure notes, system updates, customisation jobs
void registerCustomsTools();     // the customs lot and batch update and the temporary-grade debonding
void registerClientDataTools(); // the data clean-up tools: client delete, new start, zero balance, initialisation, copy
void registerMiscStockTools();  // the tools screen's stock, walk-order and product tools
void registerReverseTransactions(); // the tools screen's reversals of receipts, orders, invoices, adjustments
void registerWarehouseMove();      // the tools screen's warehouse move: location export, imported moves
void registerConfiguration();   // warehouse set-up and system configuration
void registerSystemConfiguration(); // the configuration screen's options, client control parameters
void registerParties();         // customers, delivery addresses and instructions
void registerTransport();       // transport orders: read, save, transport details, delete
void registerInterfaces();      // export queue, upload workspace and messages, pick-list upload, demo exports
void registerProducts();        // the product record, packing levels, zones, pick faces
void registerInterfaceMethods(); // interface methods, user-defined exports, fixed-position layouts, CSV data
void registerWiImport();         // the row import's procedures and column positions
void registerStock();           // stock maintenance: pallet lines, movements, serials, the report's data
void registerSessionPopups();   // grid layouts, preferences, notes, serials, attribute series, attachments

// The demo installation's product attachment, a path from the program's folder; the
// demo command writes the file.
inline constexpr const char* kDemoAttachment = ".\\Data\\Attachments\\TV-55 Data Sheet.txt";
void registerAssets();          // asset register and tree, works orders with tasks and parts
void registerReceiving();       // goods receipts: header, lines and pallets, check-in, the RECEIPT look-up
void registerBilling();         // service quotations, billable activities and their computation, debit notes
void registerAccounting();      // debit notes' header, posting and reversal, bank accounts and payments
void registerCompanyProfiles(); // billing company profiles: contacts, tax-rate lines, trade partners
void registerInbound();         // purchase orders and their lines, release; QA hold and release
void registerShipments();       // shipment advices and their containers
void registerBillsOfLading();   // bills of lading, their goods and charges; the demo of transport lines
void registerAirWaybills();     // air waybills: header, rating lines, charges and other charges, close, documents
void registerCourierWaybills(); // courier waybills: the packages of a sales order, their label rows and waybill
void registerRealTime();        // the real-time order monitor: counts, lists, printing and alert e-mails
void registerSalesOrders();     // sales-order lines
void registerDespatch();        // despatch of picked orders: trips, pallets, trucks, invoices, proof of delivery
void registerConsole();         // the management console: lists of every mode, jobs, batch picks, query lists
void registerDeliveryData();    // delivery data of despatched orders, repacking and unpicking, PDF copies, planning by date
void registerStockCounts();     // stock counts from set-up to posting, the stock picker's lists
void registerWarehouseTasks();  // works orders and their tasks: priorities, assignment, confirmation, documents
void registerKitting();         // kit orders: de-kitting in place, the orders' read and look-up
void registerLabels();          // label jobs: header, lines and the client's label options
void registerPacking();         // shipment packing: header, picked orders, pallets, cartons and their items
void registerDespatchPallets(); // an order's delivery pallets and the cartons sorted between them
void registerTransfers();       // inter-warehouse transfer orders: header, lines, source stock, document
void registerReturnsAndCkd();   // material returns advices; CKD cases, parts and robbing lines
void registerOrderQueries();    // the order query: every document kind's list, header and lines
void registerLocationQueries(); // the location and pallet query: contents and movements
void registerItemQueries();     // the item enquiry: stock, movements, orders, serials of one item

// Configuration entries that hold a password (platform::isSecretConfigCode): the server
// reads them itself (the SMTP login); no answer gives their value.
bool isPasswordCode(const QString& cfgCode);
// What an answer shows in place of such a value.
inline const QString kPasswordMask = platform::kSecretMask;
// The value of a configuration entry as an answer may show it: a password's masked.
QVariant shownConfigValue(const QString& cfgCode, const QVariant& value);

} // namespace procedures
} // namespace server
