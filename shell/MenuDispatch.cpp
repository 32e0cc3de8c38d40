/*
 * Maps the key of a menu entry to the row that says what the entry stands for: a session command,
 * a screen named by its form, or a form together with a flag name that tells apart entries sharing
 * that form. The rows stand in one constant table, which can be walked in its written order or
 * searched by key through a hash built from it on the first search. Beside the table, one
 * program-wide set of session commands is held, registered from outside and read back by
 * reference. Nothing here opens a screen or runs a command; callers only receive the row or the
 * command set.
 */
#include "shell/MenuDispatch.h"

#include <QHash>

namespace shell {
namespace {

using A = MenuAction;
using S = StatusFirst;
using C = MenuCommand;

// Grouped by the subsystem that owns the screen; within a group, as the screens' keys
// are usually looked for.
const MenuEntry kTable[] = {
    // The session's commands.
    {"mnuLogin", A::Command, "", "", S::None, C::Login},
    {"mnuPswd", A::Command, "frmUserChoice", "", S::None, C::Password},
    {"mnuLogout", A::Command, "", "", S::None, C::Logout},
    {"mnuExit", A::Command, "", "", S::None, C::Exit},
    {"mnuHelpManual", A::Command, "", "", S::None, C::HelpManual},
    {"mnuAbout", A::Command, "frmAbout", "", S::None, C::About},

    // Sign-on and main window; look-ups.
    {"mnuGridTitle", A::Single, "frmGridTitle"},
    {"mnuProductSerial", A::Single, "frmSerialMaintain"},

    // Reports and e-mail.
    {"mnuEmailReportSchedule", A::Single, "frmEmailReportSchedule"},
    {"mnuRpt", A::Single, "frmReport"},
    {"mnuDefineRpt", A::Single, "frmReportSetup"},

    // Interfaces.
    {"mnuAutoUpload", A::Single, "frmAutoUpload"},
    {"mnuInterfaceManual", A::Single, "frmInterfaceManual"},
    {"mnuUdfInterfaceSetup", A::Single, "frmUDFInterface"},
    {"mnuWIImport", A::Single, "frmWIImport"},
    {"mnuInterfaceIn", A::Tagged, "frmInOutInteface", "g_fInterfaceIn", S::Description},
    {"mnuInterfaceOut", A::Tagged, "frmInOutInteface", "g_fInterfaceOut", S::Description},
    {"mnuExport", A::Tagged, "frmInterfaceManual", "g_fExport", S::Description},
    {"mnuImport", A::Tagged, "frmInterfaceManual", "g_fImport", S::Description},

    // Warehouse and system configuration.
    {"mnuAdminConfig", A::Single, "frmSystemConfig"},
    {"mnuLocation", A::Tagged, "frmWhseSetup", "g_fLocation", S::None},
    {"mnuLocationsLite", A::Tagged, "frmWhseSetup", "g_fLocationLite", S::None},
    {"mnuWhseSetup", A::Tagged, "frmWhseSetup", "g_fWhseSetup", S::None},

    // Product master.
    {"mnuProductPrice", A::Single, "frmProductPrice"},
    {"mnuItem", A::Tagged, "frmProduct", "g_fItem", S::Description},
    {"mnuItemLite", A::Tagged, "frmProduct", "g_fItemLite", S::Description},
    {"mnuQryProduct", A::Tagged, "frmProduct", "g_fQryProduct", S::Description},
    {"mnuCustomerItem", A::Tagged, "frmProductPartner", "g_fCustomerItem", S::Description},
    {"mnuSupplierItem", A::Tagged, "frmProductPartner", "g_fSupplierItem", S::Description},

    // Clients, customers and other parties.
    {"mnuClients", A::Single, "frmClient"},
    {"mnuCustomers", A::Single, "frmCustomer"},
    {"mnuEntity", A::Single, "frmEntity"},
    {"mnuRoutes", A::Single, "frmRoute"},
    {"mnuStaff", A::Single, "frmStaff"},
    {"mnuSupplier", A::Single, "frmSupplier"},

    // Receipt check-in.
    {"mnuASN", A::Tagged, "frmReceipt", "g_fASN", S::None},
    {"mnuIncoming", A::Tagged, "frmReceipt", "g_fIncoming", S::None},
    {"mnuReceiptCosting", A::Tagged, "frmReceipt", "g_fReceiptCosting", S::None},

    // Inbound orders, scanning and quality.
    {"mnuCKDBox", A::Single, "frmCKDBox"},
    {"mnuMRA", A::Single, "frmMRA"},
    {"mnuNBPutaway", A::Single, "frmNBPutaway"},
    {"mnuEditPO", A::Single, "frmPOEntry"},
    {"mnuQaOnhold", A::Tagged, "frmQAMaintain", "g_fQAOnhold", S::None},
    {"mnuQaRelease", A::Tagged, "frmQAMaintain", "g_fQARelease", S::None},

    // Stock maintenance and transfers.
    {"mnuInterWhseTransfer", A::Single, "frmInterWhseTransfer"},
    {"mnuOwnerItemTrf", A::Single, "frmItemOwnerTransfer"},
    {"mnuPickZoneTransfer", A::Single, "frmPickZoneTransfer"},
    {"mnuAdjustments", A::Tagged, "frmStockMaintain", "g_fAdjustments", S::None},
    {"mnuItemXfr", A::Tagged, "frmStockMaintain", "g_fItemXfr", S::None},
    {"mnuLoc2Loc", A::Tagged, "frmStockMaintain", "g_fLoc2Loc", S::None},
    {"mnuReLabel", A::Tagged, "frmStockMaintain", "g_fReLabel", S::None},
    {"mnuTransfer", A::Tagged, "frmStockMaintain", "g_fTransfer", S::None},

    // Warehouse tasks, kitting and labels.
    {"mnuDeKit", A::Single, "frmDekitting"},
    {"mnuKittingOrder", A::Single, "frmKittingOrder"},
    {"mnuPallet_Label", A::Single, "frmLabels"},
    {"mnuJobs", A::Single, "frmWhseTask"},

    // Sales orders.
    {"mnuEditSO", A::Single, "frmSOEntry"},
    {"mnuSOMerge", A::Single, "frmSOMerge"},

    // Delivery and order management.
    {"mnuDeliveryManage", A::Single, "frmDeliveryManage"},
    {"mnuOutgoing", A::Single, "frmDeliveryOrder"},
    {"mnuDlvyConfirmation", A::Tagged, "frmDeliveryConfirm", "g_fDOConfirm", S::Description},
    {"mnuTransportConfirm", A::Tagged, "frmDeliveryConfirm", "g_fTOConfirm", S::Description},
    {"mnuCompanyClient", A::Tagged, "frmManage", "g_fQueryCompanyClient", S::Description},
    {"mnuManageDOInvoicing", A::Tagged, "frmManage", "g_fManageDOInvoicing", S::Description},
    {"mnuManageInvoice", A::Tagged, "frmManage", "g_fManageInvoice", S::Description},
    {"mnuManagePO", A::Tagged, "frmManage", "g_fManagePO", S::Description},
    {"mnuManageReceipt", A::Tagged, "frmManage", "g_fManageReceipt", S::Description},
    {"mnuManageReplenish", A::Tagged, "frmManage", "g_fManageReplenish", S::Replenishments},
    {"mnuManageSO", A::Tagged, "frmManage", "g_fManageSO", S::Description},
    {"mnuManageWO", A::Tagged, "frmManage", "g_fManageWO", S::Description},
    {"mnuMsgCenter", A::Tagged, "frmManage", "g_fQueryMsgCenter", S::Description},
    {"mnuQryIPick", A::Tagged, "frmManage", "g_fQueryIPicks", S::None},
    {"mnuQryIfArchive", A::Tagged, "frmManage", "g_fQueryIfArchive", S::None},
    {"mnuQryInterface", A::Tagged, "frmManage", "g_fQueryInterface", S::None},
    {"mnuQueryServiceMsg", A::Tagged, "frmManage", "g_fQueryService", S::Description},

    // Shipment packing and loading.
    {"mnuCartonItemPack", A::Single, "frmPackCtnItem"},
    {"mnuPacking", A::Single, "frmPackDespatch"},
    {"mnuShipmentLoad", A::Single, "frmShipmentLoad"},
    {"mnuTruckLoading", A::Single, "frmTruckLoading"},

    // Shipping documents and transport.
    {"mnuAirWaybill", A::Single, "frmAWB"},
    {"mnuBillOfLading", A::Single, "frmBillOfLading"},
    {"mnuTransportOrder", A::Single, "frmTransportOrder"},
    {"mnuWaybill", A::Single, "frmWaybill"},
    {"mnuFleetJobManage", A::Tagged, "frmFleetJob", "g_fFleetJobManage", S::Description},
    {"mnuFleetJobQuery", A::Tagged, "frmFleetJob", "g_fFleetJobQuery", S::Description},

    // Stock counts and inventory queries.
    {"mnuQryItems", A::Single, "frmQueryItem"},
    {"mnuStockCountEntry", A::Single, "frmStockCount"},
    {"mnuManageSAPMD", A::Tagged, "frmQuery2", "g_fManageSAPMD", S::Description},
    {"mnuQryIfManualWksp", A::Tagged, "frmQuery2", "g_fQueryIfManual", S::None},
    {"mnuQueryDO", A::Tagged, "frmQuery2", "g_fQueryDO", S::Description},
    {"mnuQueryGrade", A::Tagged, "frmQuery2", "g_fQueryGrade", S::Description},
    {"mnuQueryInvoice", A::Tagged, "frmQuery2", "g_fQueryInvoice", S::Description},
    {"mnuQueryKit", A::Tagged, "frmQuery2", "g_fQueryKit", S::Description},
    {"mnuQueryPO", A::Tagged, "frmQuery2", "g_fQueryPO", S::Description},
    {"mnuQueryPOreceipt", A::Tagged, "frmQuery2", "g_fQueryPORC", S::Description},
    {"mnuQueryRC", A::Tagged, "frmQuery2", "g_fQueryRC", S::Description},
    {"mnuQuerySO", A::Tagged, "frmQuery2", "g_fQuerySO", S::Description},
    {"mnuQueryShipment", A::Tagged, "frmQuery2", "g_fQueryShipment", S::Description},
    {"mnuQueryStkCnt", A::Tagged, "frmQuery2", "g_fQueryStkCnt", S::Description},
    {"mnuQueryWO", A::Tagged, "frmQuery2", "g_fQueryWO", S::Description},
    {"mnuQryLocation", A::Tagged, "frmQueryPltLoc", "g_fQueryLocation", S::Description},
    {"mnuQryPallet", A::Tagged, "frmQueryPltLoc", "g_fQueryPallet", S::Description},
    {"mnuStockStatusExport", A::Tagged, "frmStockCountMgt", "g_fStockStatusExport", S::None},
    {"mnuStockTakeInit", A::Tagged, "frmStockCountMgt", "g_fStockCountMgt", S::None},

    // Users, rights and administration tools.
    {"mnuEnhancement", A::Single, "frmEnhancement"},
    {"mnuUtilityMiscell", A::Single, "frmMiscTool"},
    {"mnuAdminGroup", A::Single, "frmUserGroup"},
    {"mnuAdminUsers", A::Single, "frmUserProfile"},
    {"mnuCustomLot", A::Tagged, "frmMiscTool", "g_fCustomLot", S::Description},

    // Services billing and costing.
    {"mnuBatchBillCompute", A::Single, "frmKVTBatchBillCompute"},
    {"mnuBillableService", A::Single, "frmKVTBillingEntry"},
    {"mnuBilling", A::Single, "frmKVTBillingSetup"},
    {"mnuWhseCosts", A::Single, "frmWhseCosts"},
    {"mnuJobCost", A::Tagged, "frmJobCosting", "g_fJobCost", S::Description},
    {"mnuJobRate", A::Tagged, "frmJobCosting", "g_fJobRate", S::Description},

    // Accounting.
    {"mnuAccountCodeSetup", A::Single, "frmAccountSetup"},
    {"mnuCompanyProfile", A::Single, "frmKVTCompany"},
    {"mnuCreditNote", A::Single, "frmKVTNoteCredit"},
    {"mnuDebitNote", A::Single, "frmKVTNoteDebit"},
    {"mnuAccountPayable", A::Single, "frmKVTPayableEntry"},
    {"mnuBankUpdatePayment", A::Tagged, "frmKVTBankTrx", "g_fBankPayment", S::None},
    {"mnuBankUpdateReceipt", A::Tagged, "frmKVTBankTrx", "g_fBankReceipt", S::None},
    {"mnuBankReconcile", A::Tagged, "frmKVTQueryAccount", "g_fBankReconcile", S::Description},
    {"mnuQueryBank", A::Tagged, "frmKVTQueryAccount", "g_fBank", S::Description},
    {"mnuQueryCredit", A::Tagged, "frmKVTQueryAccount", "g_fCredit", S::Description},
    {"mnuQueryDebit", A::Tagged, "frmKVTQueryAccount", "g_fDebit", S::Description},
    {"mnuQueryPayable", A::Tagged, "frmKVTQueryAccount", "g_fPayable", S::Description},

    // Customer service.
    {"mnuCRMProjectWarranty", A::Single, "frmCRMProjectWarranty"},
    {"mnuCRMServiceAction", A::Single, "frmCRMServiceAction"},
    {"mnuCRMServiceRequest", A::Single, "frmCRMServiceRequest"},
    {"mnuCRMSlotQuery", A::Single, "frmCRMSlotQuery"},
    {"mnuCRMwarranty", A::Single, "frmCRMWarranty2"},
    {"mnuCRMspecificParameter", A::Single, "frmCRMspecificParameter"},
    {"mnuComplaint", A::Single, "frmEventLog"},

    // Asset maintenance.
    {"mnuAMSMaintainPlan", A::Single, "frmAMSMaintainPlan"},
    {"mnuAMSRegister", A::Single, "frmAMSRegister"},
    {"mnuAMSRequest", A::Single, "frmAMSRequest"},
    {"mnuAMSWorksOrder", A::Single, "frmAMSWorksOrder"},

    // Passenger trips, container yard and gate.
    {"mnuYardGate", A::Single, "frmGateKeeper"},
    {"mnuNBDespatch", A::Single, "frmNBDespatch"},
    {"mnuPsgrCharter", A::Single, "frmPsgrCharter"},
    {"mnuPsgrData", A::Single, "frmPsgrRegistry"},
    {"mnuShipment", A::Single, "frmShipmentMgt"},
    {"mnuVisitorRegistry", A::Single, "frmVisitorRegistry"},
    {"mnuPsgrDisembark", A::Tagged, "frmPsgrMove", "g_fPsgrDisembark", S::Description},
    {"mnuPsgrEmbark", A::Tagged, "frmPsgrMove", "g_fPsgrEmbark", S::Description},

    // KPIs and real-time alerts.
    {"mnuKPIOperator", A::Single, "frmKPIOperator"},
    {"mnuKPIOrder", A::Single, "frmKPIOrder"},
    {"mnuKPIWhseActivity", A::Single, "frmKPIWhseActivity"},
    {"mnuKPIWhseUsage", A::Single, "frmKPIWhseUsage"},
    {"mnuRealTimeAlert", A::Single, "frmRealTimeAlert"},
};

// Search index over the table, from key text to the row itself. The values point into kTable and
// not at copies, so a row found here is the same object that a walk over menuTable() meets, and
// the table stays the only place to edit when an entry is added or changed.
const QHash<QString, const MenuEntry*>& index()
{
    // The lambda is called on the spot and its result initializes the static, so the hash is
    // filled once, on the first call, and later calls reuse it. Being const, it cannot drift from
    // the table afterwards.
    static const QHash<QString, const MenuEntry*> byKey = [] {
        // A hash keeps no order of its rows. Code that needs the entries in their written grouping
        // has to walk the table instead.
        QHash<QString, const MenuEntry*> map;
        // The loop variable must stay a reference: its address is stored in the hash, and with a
        // copy every stored pointer would refer to a loop variable that is gone after its pass.
        // Each key should occur once in the table, because a second insert under the same key
        // replaces the first, leaving the earlier row visible to a walk but not to a search. Form
        // names may repeat freely: mnuExport and mnuImport both name frmInterfaceManual and differ
        // in their flags, g_fExport and g_fImport.
        for (const MenuEntry& entry : kTable)
            map.insert(QString::fromLatin1(entry.key), &entry);
        return map;
    }();
    return byKey;
}

// The one storage place behind setSessionCommands() and sessionCommands(). It hands out a
// modifiable reference, which is why it stays in the unnamed namespace: other source files can
// change the set only by registering a new one.
SessionCommands& commands()
{
    // Constructed on the first call, so registering or reading works even while another source
    // file's static objects are still being initialized. Until a set is registered, this
    // default-constructed object is what readers get.
    static SessionCommands registered;
    return registered;
}

} // namespace

// Gives the whole table as a view for callers that go through all entries, from mnuLogin to
// mnuRealTimeAlert. The view owns nothing and the rows are constant; since the table has static
// storage, the view may be kept for as long as the program runs.
std::span<const MenuEntry> menuTable()
{
    // The span takes its length from the array type, so a row added to the table is included
    // without a count to maintain.
    return kTable;
}

// Finds the row of one menu key, or nullptr when the table has none, so the result must be tested
// before use. The row belongs to the table and must not be deleted. For example, "mnuItem" yields
// the Tagged row with form frmProduct, flag g_fItem and status choice Description, while
// "mnuItemLite" yields the same form with g_fItemLite.
const MenuEntry* findMenuEntry(const QString& menuKey)
{
    // The key must match exactly, including upper and lower case: "mnuitem" does not find
    // "mnuItem". An empty key gives nullptr too, as no row has one. value() with a default leaves
    // the hash unchanged on a miss.
    return index().value(menuKey, nullptr);
}

// Replaces the registered set as a whole; nothing is merged with the earlier one. A caller that
// wants to change a single command must therefore pass the others again, for instance by copying
// sessionCommands(), altering the copy and registering that.
void setSessionCommands(SessionCommands registered)
{
    // The parameter is this function's own object, so its contents can be moved into the shared
    // set. The assignment keeps the shared object itself in place, and references handed out
    // earlier now show the new commands.
    commands() = std::move(registered);
}

// Read access to the set registered last. The result is a reference to the shared object and not a
// snapshot: a caller that keeps it sees later registrations, and one that needs the present state
// unchanged must take a copy.
const SessionCommands& sessionCommands()
{
    return commands();
}

} // namespace shell
