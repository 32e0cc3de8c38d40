// Procedures of the menu pane and its dispatch: the on-line help pages, and the demo
// installation's menu rows for every menu key the pane serves.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// help_online_get (help key): the key's page file as `help_file`; no row for a key
// without a page.
void help_online_get(Context& ctx, const Args& args)
{
    // Blanks around the key are dropped but inner ones stay, so " MANUAL ZEV " finds the row
    // "MANUAL ZEV" that demoMenuKeys writes and answers "Manual_ZEV.htm". The key is bound as a
    // parameter, so quotes in it stay part of the value.
    ctx.answerQuery("SELECT help_file FROM help_online WHERE help_key = ?1", {args.text(0).trimmed()});
}

// One option of the menu tree, flattened: the group and type columns are repeated on every option
// beneath them. Nothing checks that the repeats agree, so a changed sequence or picture has to be
// changed on all rows of that group or type. The rows are filled by position, and neighbouring
// strings can be swapped without a compile error.
struct MenuRow {
    // Stored as menu_group_code. Some codes do not resemble the caption of their section:
    // mnuWarranty is Customer Service, mnuExWhse is Remote Warehouse and mnuZUD is Passenger
    // Control.
    const char* menu;  // the top-level menu
    // Has meaning only within its top-level menu. The same word can be a group in one place and a
    // type in another: STOCK is a group under mnuStkMgt and a type under mnuInquiry.
    const char* group; // tree group
    // Position of the group, starting again at 10 in each top-level menu. Under mnuOperations it
    // runs INBOUND 10, OUTBOUND 20, WAREHOUSE 30 and on to ASSETS 60, and the steps of ten leave
    // room to put a group in between.
    int groupSeq;
    // Has meaning only within its menu and group: ORDERS appears under INQUIRY and again under
    // OUTBOUND, with different options and a different picture.
    const char* type;  // tree type within the group
    // Position of the type, starting again at 10 in each group. Under ACCOUNTS the order is
    // RECEIVABLES 10, PAYABLES 20, BANK 30, SETUP 40.
    int typeSeq;
    // Stored as vb_image_index and the same on every row of a type. A picture may serve several
    // types: 13 is used for INDICATORS under KPI and for SERVICE under Customer Service.
    int image;         // the type node's picture
    // Written twice by demoMenuKeys, as the name in menu_tree and as the description in
    // menu_option, so both start out with the same wording.
    const char* name;  // the option as the tree shows it, and its caption
    // The part before the "~" goes with the top-level menu, such as SYS, INQ or OPS. menu_tree
    // stores the whole text, while menu_option stores only the part after the "~", so a changed
    // key affects both tables.
    const char* keyId; // "~" and the menu key
};

// Every menu key under the top-level menu and group where users look for it. Rows the
// first menus already hold keep their place; the groups and types here continue theirs.
const MenuRow kMenuRows[] = {
    // System
    {"mnuSystem", "SYSTEM", 10, "SESSION", 10, 2, "Sign On", "SYS~mnuLogin"},
    {"mnuSystem", "SYSTEM", 10, "SESSION", 10, 2, "Change Password", "SYS~mnuPswd"},
    {"mnuSystem", "SYSTEM", 10, "SESSION", 10, 2, "Log Out", "SYS~mnuLogout"},
    {"mnuSystem", "SYSTEM", 10, "SESSION", 10, 2, "Exit", "SYS~mnuExit"},
    {"mnuSystem", "SYSTEM", 10, "HELP", 20, 3, "User Manual", "SYS~mnuHelpManual"},
    {"mnuSystem", "SYSTEM", 10, "HELP", 20, 3, "About", "SYS~mnuAbout"},

    // Inquiry
    {"mnuInquiry", "INQUIRY", 10, "STOCK", 10, 4, "Item Query", "INQ~mnuQryItems"},
    {"mnuInquiry", "INQUIRY", 10, "STOCK", 10, 4, "Location Query", "INQ~mnuQryLocation"},
    {"mnuInquiry", "INQUIRY", 10, "STOCK", 10, 4, "Pallet Query", "INQ~mnuQryPallet"},
    {"mnuInquiry", "INQUIRY", 10, "STOCK", 10, 4, "Product Query", "INQ~mnuQryProduct"},
    {"mnuInquiry", "INQUIRY", 10, "STOCK", 10, 4, "Stock Grade Query", "INQ~mnuQueryGrade"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Sales Order Query", "INQ~mnuQuerySO"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Purchase Order Query", "INQ~mnuQueryPO"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "PO Receipts Query", "INQ~mnuQueryPOreceipt"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Receipt Query", "INQ~mnuQueryRC"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Delivery Order Query", "INQ~mnuQueryDO"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Work Order Query", "INQ~mnuQueryWO"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Kit Order Query", "INQ~mnuQueryKit"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Shipment Query", "INQ~mnuQueryShipment"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Stock Count Query", "INQ~mnuQueryStkCnt"},
    {"mnuInquiry", "INQUIRY", 10, "ORDERS", 20, 5, "Invoice Query", "INQ~mnuQueryInvoice"},
    {"mnuInquiry", "KPI", 20, "INDICATORS", 10, 13, "Warehouse Operations Status", "INQ~mnuKPIWhseActivity"},
    {"mnuInquiry", "KPI", 20, "INDICATORS", 10, 13, "Warehouse Utilisation", "INQ~mnuKPIWhseUsage"},
    {"mnuInquiry", "KPI", 20, "INDICATORS", 10, 13, "Operators Activities Query", "INQ~mnuKPIOperator"},
    {"mnuInquiry", "KPI", 20, "INDICATORS", 10, 13, "Orders Summary", "INQ~mnuKPIOrder"},
    {"mnuInquiry", "KPI", 20, "ALERTS", 20, 14, "Real Time Display", "INQ~mnuRealTimeAlert"},

    // Operations
    {"mnuOperations", "INBOUND", 10, "RECEIVING", 10, 6, "Purchase Orders", "OPS~mnuEditPO"},
    {"mnuOperations", "INBOUND", 10, "RECEIVING", 10, 6, "Putaway", "OPS~mnuNBPutaway"},
    {"mnuOperations", "INBOUND", 10, "RECEIVING", 10, 6, "Advance Shipping Notice", "OPS~mnuASN"},
    {"mnuOperations", "INBOUND", 10, "RECEIVING", 10, 6, "Receipt Check In", "OPS~mnuIncoming"},
    {"mnuOperations", "INBOUND", 10, "RECEIVING", 10, 6, "Receipt Costing", "OPS~mnuReceiptCosting"},
    {"mnuOperations", "INBOUND", 10, "RECEIVING", 10, 6, "Material Returns Advice", "OPS~mnuMRA"},
    {"mnuOperations", "INBOUND", 10, "RECEIVING", 10, 6, "CKD Boxes", "OPS~mnuCKDBox"},
    {"mnuOperations", "INBOUND", 10, "QUALITY", 20, 15, "QA Hold", "OPS~mnuQaOnhold"},
    {"mnuOperations", "INBOUND", 10, "QUALITY", 20, 15, "QA Release", "OPS~mnuQaRelease"},
    {"mnuOperations", "OUTBOUND", 20, "ORDERS", 10, 7, "Sales Orders", "OPS~mnuEditSO"},
    {"mnuOperations", "OUTBOUND", 20, "ORDERS", 10, 7, "Delivery Orders", "OPS~mnuOutgoing"},
    {"mnuOperations", "OUTBOUND", 20, "ORDERS", 10, 7, "Sales Order Merge", "OPS~mnuSOMerge"},
    {"mnuOperations", "OUTBOUND", 20, "ORDERS", 10, 7, "Delivery Manage", "OPS~mnuDeliveryManage"},
    {"mnuOperations", "OUTBOUND", 20, "ORDERS", 10, 7, "Delivery Confirmation", "OPS~mnuDlvyConfirmation"},
    {"mnuOperations", "OUTBOUND", 20, "PACKING", 20, 16, "Packing - Despatch", "OPS~mnuPacking"},
    {"mnuOperations", "OUTBOUND", 20, "PACKING", 20, 16, "Packing Carton Items", "OPS~mnuCartonItemPack"},
    {"mnuOperations", "OUTBOUND", 20, "PACKING", 20, 16, "Truck Loading", "OPS~mnuTruckLoading"},
    {"mnuOperations", "OUTBOUND", 20, "PACKING", 20, 16, "Shipment Loading", "OPS~mnuShipmentLoad"},
    {"mnuOperations", "OUTBOUND", 20, "SHIPPING DOCUMENTS", 30, 17, "Air Waybill Entry", "OPS~mnuAirWaybill"},
    {"mnuOperations", "OUTBOUND", 20, "SHIPPING DOCUMENTS", 30, 17, "Bill Of Lading", "OPS~mnuBillOfLading"},
    {"mnuOperations", "OUTBOUND", 20, "SHIPPING DOCUMENTS", 30, 17, "Courier Waybill", "OPS~mnuWaybill"},
    {"mnuOperations", "WAREHOUSE", 30, "TASKS", 10, 18, "Warehouse Tasks", "OPS~mnuJobs"},
    {"mnuOperations", "WAREHOUSE", 30, "TASKS", 10, 18, "Label Utility", "OPS~mnuPallet_Label"},
    {"mnuOperations", "WAREHOUSE", 30, "KITTING", 20, 20, "Kit Order Update", "OPS~mnuKittingOrder"},
    {"mnuOperations", "WAREHOUSE", 30, "KITTING", 20, 20, "Dekitting Entry", "OPS~mnuDeKit"},
    {"mnuOperations", "TRANSPORT", 40, "TRANSPORT ORDERS", 10, 21, "Transport Order Entry", "OPS~mnuTransportOrder"},
    {"mnuOperations", "TRANSPORT", 40, "TRANSPORT ORDERS", 10, 21, "Transport Confirmation",
     "OPS~mnuTransportConfirm"},
    {"mnuOperations", "TRANSPORT", 40, "FLEET", 20, 22, "Transports Query", "OPS~mnuFleetJobQuery"},
    {"mnuOperations", "TRANSPORT", 40, "FLEET", 20, 22, "Transports Manage", "OPS~mnuFleetJobManage"},
    {"mnuOperations", "MANAGE", 50, "CONSOLE", 10, 23, "Manage - Purchase Orders", "OPS~mnuManagePO"},
    {"mnuOperations", "MANAGE", 50, "CONSOLE", 10, 23, "Manage - Receipts", "OPS~mnuManageReceipt"},
    {"mnuOperations", "MANAGE", 50, "CONSOLE", 10, 23, "Manage - Sales Orders", "OPS~mnuManageSO"},
    {"mnuOperations", "MANAGE", 50, "CONSOLE", 10, 23, "Manage - Work Orders", "OPS~mnuManageWO"},
    {"mnuOperations", "MANAGE", 50, "CONSOLE", 10, 23, "Manage - Replenishments", "OPS~mnuManageReplenish"},
    {"mnuOperations", "MANAGE", 50, "CONSOLE", 10, 23, "Manage - Invoices", "OPS~mnuManageInvoice"},
    {"mnuOperations", "MANAGE", 50, "CONSOLE", 10, 23, "Manage - Delivery Order Invoicing",
     "OPS~mnuManageDOInvoicing"},
    {"mnuOperations", "MANAGE", 50, "MESSAGES", 20, 24, "Message Centre", "OPS~mnuMsgCenter"},
    {"mnuOperations", "MANAGE", 50, "MESSAGES", 20, 24, "Service Messages Query", "OPS~mnuQueryServiceMsg"},
    {"mnuOperations", "MANAGE", 50, "MESSAGES", 20, 24, "Company Clients Query", "OPS~mnuCompanyClient"},
    {"mnuOperations", "ASSETS", 60, "MAINTENANCE", 10, 25, "Asset Register", "OPS~mnuAMSRegister"},
    {"mnuOperations", "ASSETS", 60, "MAINTENANCE", 10, 25, "Maintenance Plan", "OPS~mnuAMSMaintainPlan"},
    {"mnuOperations", "ASSETS", 60, "MAINTENANCE", 10, 25, "Maintenance Requests", "OPS~mnuAMSRequest"},
    {"mnuOperations", "ASSETS", 60, "MAINTENANCE", 10, 25, "Asset Works Orders", "OPS~mnuAMSWorksOrder"},

    // Import / Export
    {"mnuInterfaces", "INTERFACES", 10, "MANUAL", 10, 26, "Interface - Manual", "IFC~mnuInterfaceManual"},
    {"mnuInterfaces", "INTERFACES", 10, "MANUAL", 10, 26, "Import", "IFC~mnuImport"},
    {"mnuInterfaces", "INTERFACES", 10, "MANUAL", 10, 26, "Export", "IFC~mnuExport"},
    {"mnuInterfaces", "INTERFACES", 10, "MANUAL", 10, 26, "WI Import", "IFC~mnuWIImport"},
    {"mnuInterfaces", "INTERFACES", 10, "MANUAL", 10, 26, "Auto Upload Picklist", "IFC~mnuAutoUpload"},
    {"mnuInterfaces", "INTERFACES", 10, "INBOUND / OUTBOUND", 20, 27, "Inbound Interface", "IFC~mnuInterfaceIn"},
    {"mnuInterfaces", "INTERFACES", 10, "INBOUND / OUTBOUND", 20, 27, "Outbound Interface", "IFC~mnuInterfaceOut"},
    {"mnuInterfaces", "MONITOR", 20, "QUERIES", 10, 28, "Interface Query", "IFC~mnuQryInterface"},
    {"mnuInterfaces", "MONITOR", 20, "QUERIES", 10, 28, "Interface Archive Query", "IFC~mnuQryIfArchive"},
    {"mnuInterfaces", "MONITOR", 20, "QUERIES", 10, 28, "Interface Picks Query", "IFC~mnuQryIPick"},
    {"mnuInterfaces", "MONITOR", 20, "QUERIES", 10, 28, "Manual Interface Workspace", "IFC~mnuQryIfManualWksp"},
    {"mnuInterfaces", "MONITOR", 20, "ERP", 20, 29, "ERP Material Documents", "IFC~mnuManageSAPMD"},
    {"mnuInterfaces", "SETUP", 30, "DEFINITIONS", 10, 30, "Data Export Definition", "IFC~mnuUdfInterfaceSetup"},

    // Stock Management
    {"mnuStkMgt", "STOCK", 10, "MAINTENANCE", 10, 31, "Stock Adjustment", "STK~mnuAdjustments"},
    {"mnuStkMgt", "STOCK", 10, "MAINTENANCE", 10, 31, "Item Relabel", "STK~mnuReLabel"},
    {"mnuStkMgt", "STOCK", 10, "MAINTENANCE", 10, 31, "Pallet Relocation", "STK~mnuTransfer"},
    {"mnuStkMgt", "STOCK", 10, "MAINTENANCE", 10, 31, "Item Transfer", "STK~mnuItemXfr"},
    {"mnuStkMgt", "STOCK", 10, "MAINTENANCE", 10, 31, "Location to Location", "STK~mnuLoc2Loc"},
    {"mnuStkMgt", "STOCK", 10, "MAINTENANCE", 10, 31, "Serial Number Maintenance", "STK~mnuProductSerial"},
    {"mnuStkMgt", "STOCK", 10, "TRANSFERS", 20, 32, "Inter Warehouse Transfer", "STK~mnuInterWhseTransfer"},
    {"mnuStkMgt", "STOCK", 10, "TRANSFERS", 20, 32, "Stock Ownership Transfer", "STK~mnuOwnerItemTrf"},
    {"mnuStkMgt", "STOCK", 10, "TRANSFERS", 20, 32, "Picks Zone Transfer", "STK~mnuPickZoneTransfer"},
    {"mnuStkMgt", "STOCK COUNT", 20, "COUNTS", 10, 33, "Stock Take - Initialisation", "STK~mnuStockTakeInit"},
    {"mnuStkMgt", "STOCK COUNT", 20, "COUNTS", 10, 33, "Stock / Cycle Count Entry", "STK~mnuStockCountEntry"},
    {"mnuStkMgt", "STOCK COUNT", 20, "COUNTS", 10, 33, "Inventory Status Export", "STK~mnuStockStatusExport"},

    // Services Billing
    {"mnuBilling", "BILLING", 10, "SETUP", 10, 34, "Logistic Services Setup", "BIL~mnuBilling"},
    {"mnuBilling", "BILLING", 10, "SETUP", 10, 34, "Job Rates", "BIL~mnuJobRate"},
    {"mnuBilling", "BILLING", 10, "BILLABLE ACTIVITIES", 20, 35, "Billable Activity Maintenance",
     "BIL~mnuBillableService"},
    {"mnuBilling", "BILLING", 10, "BILLABLE ACTIVITIES", 20, 35, "Batch Billing Computation",
     "BIL~mnuBatchBillCompute"},
    {"mnuBilling", "BILLING", 10, "COSTING", 30, 36, "Warehouse Operations Costing", "BIL~mnuWhseCosts"},
    {"mnuBilling", "BILLING", 10, "COSTING", 30, 36, "Job Costing Entry", "BIL~mnuJobCost"},

    // Reports
    {"mnuReports", "REPORTS", 10, "STANDARD", 10, 8, "Reports", "RPT~mnuRpt"},
    {"mnuReports", "REPORTS", 10, "STANDARD", 10, 8, "Report Setup", "RPT~mnuDefineRpt"},
    {"mnuReports", "REPORTS", 10, "STANDARD", 10, 8, "Email Reporting Schedule", "RPT~mnuEmailReportSchedule"},

    // Basic Accounting
    {"mnuAccounts", "ACCOUNTS", 10, "RECEIVABLES", 10, 37, "Debit Notes", "ACC~mnuDebitNote"},
    {"mnuAccounts", "ACCOUNTS", 10, "RECEIVABLES", 10, 37, "Credit Notes", "ACC~mnuCreditNote"},
    {"mnuAccounts", "ACCOUNTS", 10, "RECEIVABLES", 10, 37, "Debit Note Query", "ACC~mnuQueryDebit"},
    {"mnuAccounts", "ACCOUNTS", 10, "RECEIVABLES", 10, 37, "Credit Note Query", "ACC~mnuQueryCredit"},
    {"mnuAccounts", "ACCOUNTS", 10, "PAYABLES", 20, 38, "Account Payable Entry", "ACC~mnuAccountPayable"},
    {"mnuAccounts", "ACCOUNTS", 10, "PAYABLES", 20, 38, "Payable Query", "ACC~mnuQueryPayable"},
    {"mnuAccounts", "ACCOUNTS", 10, "BANK", 30, 39, "Bank Receipts", "ACC~mnuBankUpdateReceipt"},
    {"mnuAccounts", "ACCOUNTS", 10, "BANK", 30, 39, "Bank Payments", "ACC~mnuBankUpdatePayment"},
    {"mnuAccounts", "ACCOUNTS", 10, "BANK", 30, 39, "Bank Transaction Query", "ACC~mnuQueryBank"},
    {"mnuAccounts", "ACCOUNTS", 10, "BANK", 30, 39, "Bank Reconciliation", "ACC~mnuBankReconcile"},
    {"mnuAccounts", "ACCOUNTS", 10, "SETUP", 40, 40, "Accounts Setup and Maintenance", "ACC~mnuAccountCodeSetup"},
    {"mnuAccounts", "ACCOUNTS", 10, "SETUP", 40, 40, "Company Profiles", "ACC~mnuCompanyProfile"},

    // Customer Service
    {"mnuWarranty", "CUSTOMER SERVICE", 10, "SERVICE", 10, 13, "Consumer Service Requirement",
     "CRM~mnuCRMServiceRequest"},
    {"mnuWarranty", "CUSTOMER SERVICE", 10, "SERVICE", 10, 13, "Service Action Update", "CRM~mnuCRMServiceAction"},
    {"mnuWarranty", "CUSTOMER SERVICE", 10, "SERVICE", 10, 13, "Appointment Slot Inquiry", "CRM~mnuCRMSlotQuery"},
    {"mnuWarranty", "CUSTOMER SERVICE", 10, "WARRANTY", 20, 14, "Consumer Warranties", "CRM~mnuCRMwarranty"},
    {"mnuWarranty", "CUSTOMER SERVICE", 10, "WARRANTY", 20, 14, "Project Warranty Management",
     "CRM~mnuCRMProjectWarranty"},
    {"mnuWarranty", "CUSTOMER SERVICE", 10, "COMPLAINTS", 30, 15, "Complaints Maintenance", "CRM~mnuComplaint"},
    {"mnuWarranty", "CUSTOMER SERVICE", 10, "SETUP", 40, 16, "CRM Specific Parameters",
     "CRM~mnuCRMspecificParameter"},

    // Remote Warehouse
    {"mnuExWhse", "CONTAINER YARD", 10, "SHIPMENTS", 10, 17, "Shipment Advices", "EXW~mnuShipment"},
    {"mnuExWhse", "CONTAINER YARD", 10, "GATE", 20, 18, "Container Yard - Gate Keeper", "EXW~mnuYardGate"},
    {"mnuExWhse", "CONTAINER YARD", 10, "GATE", 20, 18, "Visitor Registry", "EXW~mnuVisitorRegistry"},

    // Passenger Control
    {"mnuZUD", "PASSENGERS", 10, "TRIPS", 10, 20, "Charter Entry", "PSG~mnuPsgrCharter"},
    {"mnuZUD", "PASSENGERS", 10, "TRIPS", 10, 20, "Passenger Embarkation", "PSG~mnuPsgrEmbark"},
    {"mnuZUD", "PASSENGERS", 10, "TRIPS", 10, 20, "Passenger Disembarkation", "PSG~mnuPsgrDisembark"},
    {"mnuZUD", "PASSENGERS", 10, "TRIPS", 10, 20, "Vessel Loading", "PSG~mnuNBDespatch"},
    {"mnuZUD", "PASSENGERS", 10, "REGISTRY", 20, 21, "Passengers Registry", "PSG~mnuPsgrData"},

    // Administration
    {"mnuAdmin", "USERS", 10, "USER ACCESS", 10, 9, "User Groups", "ADM~mnuAdminGroup"},
    {"mnuAdmin", "USERS", 10, "USER", 20, 10, "User Profiles", "ADM~mnuAdminUsers"},
    {"mnuAdmin", "SYSTEM SETUP", 20, "CONFIGURATION", 10, 11, "System Configuration", "ADM~mnuAdminConfig"},
    {"mnuAdmin", "SYSTEM SETUP", 20, "CONFIGURATION", 10, 11, "Grid Titles", "ADM~mnuGridTitle"},
    {"mnuAdmin", "SYSTEM SETUP", 20, "WAREHOUSE", 20, 22, "Warehouse Setup", "ADM~mnuWhseSetup"},
    {"mnuAdmin", "SYSTEM SETUP", 20, "WAREHOUSE", 20, 22, "Locations Setup", "ADM~mnuLocation"},
    {"mnuAdmin", "SYSTEM SETUP", 20, "WAREHOUSE", 20, 22, "Locations Setup (Lite)", "ADM~mnuLocationsLite"},
    {"mnuAdmin", "MASTER DATA", 30, "PARTIES", 10, 12, "Clients", "ADM~mnuClients"},
    {"mnuAdmin", "MASTER DATA", 30, "PARTIES", 10, 12, "Customers", "ADM~mnuCustomers"},
    {"mnuAdmin", "MASTER DATA", 30, "PARTIES", 10, 12, "Suppliers", "ADM~mnuSupplier"},
    {"mnuAdmin", "MASTER DATA", 30, "PARTIES", 10, 12, "Entity Profiles", "ADM~mnuEntity"},
    {"mnuAdmin", "MASTER DATA", 30, "PARTIES", 10, 12, "Route Maintenance", "ADM~mnuRoutes"},
    {"mnuAdmin", "MASTER DATA", 30, "PARTIES", 10, 12, "Employee Data Maintenance", "ADM~mnuStaff"},
    {"mnuAdmin", "MASTER DATA", 30, "PRODUCTS", 20, 23, "Product Definition", "ADM~mnuItem"},
    {"mnuAdmin", "MASTER DATA", 30, "PRODUCTS", 20, 23, "Product Definition (Lite)", "ADM~mnuItemLite"},
    {"mnuAdmin", "MASTER DATA", 30, "PRODUCTS", 20, 23, "Product Price Maintenance", "ADM~mnuProductPrice"},
    // The product-code screen works for customers or suppliers by the first word.
    {"mnuAdmin", "MASTER DATA", 30, "PRODUCTS", 20, 23, "Customer Product Codes", "ADM~mnuCustomerItem"},
    {"mnuAdmin", "MASTER DATA", 30, "PRODUCTS", 20, 23, "Supplier Product Codes", "ADM~mnuSupplierItem"},
    {"mnuAdmin", "TOOLS", 40, "UTILITIES", 10, 24, "Miscellaneous Tools", "ADM~mnuUtilityMiscell"},
    {"mnuAdmin", "TOOLS", 40, "UTILITIES", 10, 24, "Customs Lots", "ADM~mnuCustomLot"},

    // Development
    {"mnuDevelop", "DEVELOPMENT", 10, "HISTORY", 10, 25, "System Enhancement History", "DEV~mnuEnhancement"},
};

// The same menus serve the four application modules; their captions follow the
// warehouse module's.
const char* const kOtherModules[] = {"KVT", "CRM", "AMI"};

// Works in three stages: each table row becomes a tree entry and an option of module ZEV, then the
// ZEV options are copied to the other modules, then the help pages are added. The copy reads what
// the first stage stored, so it has to come after the loop. Every insert does nothing on a
// conflict, so whichever row was stored first wins; a caption edited in kMenuRows does not reach
// an installation that already holds the row.
void demoMenuKeys(Context& ctx, const InstallationOptions&)
{
    // New options follow those the earlier rows placed in the same type.
    int optionSeq = 1000;
    // The order of kMenuRows is the order of the options, because the sequence number grows with
    // each row and does not restart for a new type. The first row gets 1010, the second 1020. A
    // row put in the middle raises the numbers of all rows after it, but rows already stored keep
    // their old ones.
    for (const MenuRow& row : kMenuRows) {
        // Latin-1 suits the plain ASCII text of the table. A character outside ASCII, saved as
        // UTF-8 in the source, would come out garbled here and in the other columns converted this
        // way.
        const QString keyId = QString::fromLatin1(row.keyId);
        // Cuts off the prefix: in "SYS~mnuLogin" the "~" is at index 3, so mid(4) leaves
        // "mnuLogin". Without a "~", indexOf gives -1, mid starts at 0 and the whole text becomes
        // the menu key.
        const QString menuKey = keyId.mid(keyId.indexOf(u'~') + 1);
        const QString name = QString::fromLatin1(row.name);
        // The values follow the column list, not the field order of MenuRow: the picture comes
        // before the two sequences. The first row is stored as mnuSystem, SYS~mnuLogin, SYSTEM,
        // SESSION, Sign On, 2, 10, 10, 1010. The increment of optionSeq happens while the list is
        // built, so a row skipped because of a conflict still uses up its number and leaves a gap.
        ctx.exec("INSERT INTO menu_tree (menu_group_code, key_id, tree_group, tree_type, name,"
                 " vb_image_index, group_seq, type_seq, option_seq) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(row.menu), keyId, QString::fromLatin1(row.group),
                  QString::fromLatin1(row.type), name, row.image, row.groupSeq, row.typeSeq, optionSeq += 10});
        // The same option without its place in the tree, here 'ZEV', mnuLogin, Sign On. This
        // insert is independent of the one above: if the tree entry already exists, the option can
        // still be added, and the other way round.
        ctx.exec("INSERT INTO menu_option (module_code, menu_key, description) VALUES ('ZEV', ?1, ?2) ON CONFLICT DO NOTHING",
                 {menuKey, name});
    }
    // Copies from the stored table and not from kMenuRows, so ZEV options that were there before
    // this step are copied as well, with the descriptions they have in the database. Only
    // menu_option has a module column in these inserts; the tree rows are written once and not per
    // module.
    for (const char* module : kOtherModules)
        ctx.exec("INSERT INTO menu_option (module_code, menu_key, description)"
                 " SELECT ?1, menu_key, description FROM menu_option WHERE module_code = 'ZEV' ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(module)});

    // A single page under a fixed key, not one per module like the manuals below.
    ctx.exec("INSERT INTO help_online (help_key, help_file) VALUES ('frmMenuLogo', 'MenuOptions.htm') ON CONFLICT DO NOTHING");
    // The manual's key has a space where its file name has an underscore: module KVT gives the key
    // "MANUAL KVT" and the file "Manual_KVT.htm". ZEV is listed here too, unlike in kOtherModules,
    // so a further module has to be added to both lists to get its options and its manual. Only
    // the file name is stored, not the page.
    for (const char* module : {"ZEV", "KVT", "CRM", "AMI"})
        ctx.exec("INSERT INTO help_online (help_key, help_file) VALUES (?1, ?2) ON CONFLICT DO NOTHING",
                 {QStringLiteral("MANUAL ") + QString::fromLatin1(module),
                  QStringLiteral("Manual_") + QString::fromLatin1(module) + QStringLiteral(".htm")});
}

} // namespace

// Connects the two halves of this code: the procedure that reads help_online and the step that
// fills it for the demo installation.
void registerMenuKeys()
{
    // Registered for reading, which fits a procedure that runs a single SELECT, and with the
    // signedOn() condition that get_server_datetime also uses.
    registerProcedure(QStringLiteral("help_online_get"), help_online_get, Access::Read, signedOn());
    // Passes demoMenuKeys on without running it. Its option numbers from 1010 upwards and its DO
    // NOTHING clauses count on the first menus being stored before the step runs; in another
    // order, the rows of kMenuRows would be the ones that stay.
    registerInitStep(QStringLiteral("menu keys"), demoMenuKeys);
}

} // namespace server::procedures
