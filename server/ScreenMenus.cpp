// The menu options of the screens that send each stored procedure, read from the program's
// own call texts (tests/server/ScreenCallScan.cpp). Written by ScreenRightsTest with
// TORVEKA_WRITE_SCREEN_RIGHTS=1; never edited by hand. The registrations add these options
// to what they declare (server/ScreenMenus.h).
// clang-format off
#include "server/ScreenMenus.h"

namespace server {

// Maps each stored procedure to the menu options whose screens send it, one row per procedure in
// order of name, as constant data with no logic of its own. A row holds the procedure's name, how
// it is reached, and its option keys in a single string parted by spaces: reopen_receipt carries
// two keys, mnuCustomLot and mnuUtilityMiscell. Long lists are written as adjacent literals that
// the compiler joins with nothing between them, so each continued piece has to end in a space, or
// the keys on either side of the break would fuse into one unknown key.
const ScreenMenusEntry kScreenMenus[] = {
    {"about_system", ScreenReach::Session, ""},
    {"acc_account_payable_get", ScreenReach::Screens, "mnuBankUpdatePayment mnuBankUpdateReceipt"},
    {"acc_account_payable_release", ScreenReach::Screens, "mnuAccountPayable"},
    {"acc_account_payable_release_reverse", ScreenReach::Screens, "mnuAccountPayable"},
    {"acc_account_receivable_get", ScreenReach::Screens, "mnuBankUpdatePayment mnuBankUpdateReceipt"},
    {"acc_ap_detail_delete", ScreenReach::Screens, "mnuAccountPayable"},
    {"acc_ap_detail_get", ScreenReach::Screens, "mnuAccountPayable"},
    {"acc_ap_detail_update", ScreenReach::Screens, "mnuAccountPayable"},
    {"acc_ap_master_delete", ScreenReach::Screens, "mnuAccountPayable"},
    {"acc_ap_master_get", ScreenReach::Screens, "mnuAccountPayable"},
    {"acc_ap_master_update", ScreenReach::Screens, "mnuAccountPayable"},
    {"acc_bank_account_delete", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_bank_account_get", ScreenReach::Screens, "mnuAccountCodeSetup mnuAccountPayable mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBillableService mnuCompanyClient mnuDebitNote mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"acc_bank_account_update", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_bank_check_reconcile", ScreenReach::Screens, "mnuBankReconcile mnuQueryBank mnuQueryCredit "
     "mnuQueryDebit mnuQueryPayable"},
    {"acc_bank_master_delete", ScreenReach::Screens, "mnuBankUpdatePayment mnuBankUpdateReceipt"},
    {"acc_bank_master_update", ScreenReach::Screens, "mnuAccountPayable mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBillableService mnuCompanyClient mnuDebitNote mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"acc_bank_master_voucher_get", ScreenReach::Screens, "mnuBankUpdatePayment mnuBankUpdateReceipt"},
    {"acc_bill_code_rate_get", ScreenReach::Screens, "mnuBillableService mnuTransportOrder"},
    {"acc_billable_activity_bill_ref_close", ScreenReach::Screens, "mnuBillableService"},
    {"acc_billable_activity_bill_ref_reopen", ScreenReach::Screens, "mnuBillableService"},
    {"acc_billable_activity_delete", ScreenReach::Screens, "mnuBillableService"},
    {"acc_billable_activity_get", ScreenReach::Screens, "mnuBillableService"},
    {"acc_billable_activity_line_get", ScreenReach::Screens, "mnuBillableService"},
    {"acc_billable_activity_row_delete", ScreenReach::Screens, "mnuBillableService"},
    {"acc_billable_activity_update", ScreenReach::Screens, "mnuBillableService"},
    {"acc_billable_service_calculate", ScreenReach::Screens, "mnuBatchBillCompute mnuBillableService"},
    {"acc_billable_transport_calculate", ScreenReach::Screens, "mnuBillableService"},
    {"acc_billing_calculation_method_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister "
     "mnuAMSRequest mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments "
     "mnuAdminConfig mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile "
     "mnuBankUpdatePayment mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService "
     "mnuBilling mnuCKDBox mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery "
     "mnuCRMspecificParameter mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile "
     "mnuComplaint mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"acc_billing_code_get", ScreenReach::Screens, "mnuBillableService mnuDebitNote"},
    {"acc_billing_group_check", ScreenReach::Screens, "mnuBillableService"},
    {"acc_company_client_relation_update", ScreenReach::Screens, "mnuClients"},
    {"acc_company_contact_delete", ScreenReach::Screens, "mnuCompanyProfile"},
    {"acc_company_contact_get", ScreenReach::Screens, "mnuCompanyProfile"},
    {"acc_company_contact_update", ScreenReach::Screens, "mnuCompanyProfile"},
    {"acc_company_delete", ScreenReach::Screens, "mnuCompanyProfile"},
    {"acc_company_get", ScreenReach::Session, ""},
    {"acc_company_profile_update", ScreenReach::Screens, "mnuCompanyProfile"},
    {"acc_credit_note_close", ScreenReach::Screens, "mnuCreditNote"},
    {"acc_credit_note_detail_delete", ScreenReach::Screens, "mnuCreditNote"},
    {"acc_credit_note_detail_get", ScreenReach::Screens, "mnuCreditNote"},
    {"acc_credit_note_detail_update", ScreenReach::Screens, "mnuCreditNote"},
    {"acc_credit_note_master_get", ScreenReach::Screens, "mnuCreditNote"},
    {"acc_credit_note_update", ScreenReach::Screens, "mnuCreditNote"},
    {"acc_creditor_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"acc_debit_note_close", ScreenReach::Screens, "mnuBillableService mnuDebitNote"},
    {"acc_debit_note_delete", ScreenReach::Screens, "mnuBillableService mnuDebitNote"},
    {"acc_debit_note_detail_get", ScreenReach::Screens, "mnuBillableService mnuCreditNote mnuDebitNote"},
    {"acc_debit_note_detail_update", ScreenReach::Screens, "mnuBillableService mnuDebitNote"},
    {"acc_debit_note_master_get", ScreenReach::Screens, "mnuBillableService mnuCreditNote mnuDebitNote"},
    {"acc_debit_note_master_update", ScreenReach::Screens, "mnuBillableService mnuDebitNote"},
    {"acc_debtor_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder "
     "mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig mnuAdminGroup mnuAdminUsers "
     "mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment mnuBankUpdateReceipt "
     "mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox mnuCRMProjectWarranty "
     "mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter mnuCRMwarranty "
     "mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint mnuCreditNote mnuCustomLot "
     "mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt mnuDeliveryManage mnuDlvyConfirmation "
     "mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement mnuEntity mnuExport mnuFleetJobManage "
     "mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobCost mnuJobRate mnuJobs "
     "mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage mnuKittingOrder mnuLoc2Loc mnuLocation "
     "mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuNBPutaway "
     "mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer mnuProductPrice "
     "mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation mnuQryPallet "
     "mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes "
     "mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm mnuTransportOrder "
     "mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill "
     "mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"acc_dn_service_create", ScreenReach::Screens, "mnuBillableService"},
    {"acc_financial_year_close", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_financial_year_delete", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_financial_year_update", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_gl_batch_update", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_gl_code_delete", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_gl_code_get", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_gl_code_update", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_gl_opening_get", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_gl_opening_update", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_payment_receipt_post", ScreenReach::Screens, "mnuAccountPayable mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBillableService mnuDebitNote"},
    {"acc_service_adhoc_update", ScreenReach::Screens, "mnuBatchBillCompute mnuBillableService"},
    {"acc_service_bill_uom_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"acc_service_charge_info_get", ScreenReach::Screens, "mnuBillableService"},
    {"acc_service_flat_charge_update", ScreenReach::Screens, "mnuBatchBillCompute mnuBillableService"},
    {"acc_service_quotation_activate", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_copy", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_delete2", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_detail_get", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_detail_line_get", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_detail_update2", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_details_delete", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_get", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_master_update", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_rate_get", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_rate_range_to_get", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_rate_update", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_term_copy", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_terms_delete", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_terms_get", ScreenReach::Screens, "mnuBilling"},
    {"acc_service_quotation_terms_update", ScreenReach::Screens, "mnuBilling"},
    {"acc_tax_rate_detail_delete", ScreenReach::Screens, "mnuCompanyProfile"},
    {"acc_tax_rate_detail_get", ScreenReach::Screens, "mnuCompanyProfile"},
    {"acc_tax_rate_detail_update", ScreenReach::Screens, "mnuCompanyProfile"},
    {"acc_trx_code_delete", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"acc_trx_code_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"acc_trx_code_update", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"address_composite_get", ScreenReach::Session, ""},
    {"address_master_get", ScreenReach::Screens, "mnuEditSO mnuOutgoing mnuPsgrData mnuRealTimeAlert"},
    {"address_master_update", ScreenReach::Screens, "mnuEditSO mnuOutgoing mnuPsgrData mnuRealTimeAlert"},
    {"airwaybill_charge_get", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_charge_update", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_close", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_detail_delete", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_detail_get", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_detail_update", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_etc_charge_delete", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_etc_charge_get", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_etc_charge_update", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_master_delete", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_master_get", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"airwaybill_master_update", ScreenReach::Screens, "mnuAirWaybill mnuTransportOrder"},
    {"ams_maintain_parts_get", ScreenReach::Screens, "mnuAMSMaintainPlan"},
    {"ams_maintain_parts_update", ScreenReach::Screens, "mnuAMSMaintainPlan"},
    {"ams_maintain_plan_delete", ScreenReach::Screens, "mnuAMSMaintainPlan"},
    {"ams_maintain_request_get", ScreenReach::Screens, "mnuAMSRequest"},
    {"ams_maintain_request_release", ScreenReach::Screens, "mnuAMSRequest"},
    {"ams_maintain_request_status_get", ScreenReach::Screens, "mnuAMSRequest"},
    {"ams_maintain_request_update", ScreenReach::Screens, "mnuAMSRequest"},
    {"ams_maintenance_plan_get", ScreenReach::Screens, "mnuAMSMaintainPlan"},
    {"ams_maintenance_plan_update", ScreenReach::Screens, "mnuAMSMaintainPlan"},
    {"ams_works_master_update", ScreenReach::Screens, "mnuAMSWorksOrder"},
    {"ams_works_order_delete", ScreenReach::Screens, "mnuAMSWorksOrder"},
    {"ams_works_parts_update", ScreenReach::Screens, "mnuAMSWorksOrder"},
    {"app_form_control_get", ScreenReach::Screens, "mnuAMSWorksOrder mnuASN mnuAccountPayable mnuAdminGroup "
     "mnuAirWaybill mnuBankReconcile mnuBillOfLading mnuBilling mnuCRMProjectWarranty mnuCRMServiceAction "
     "mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter mnuCRMwarranty mnuClients mnuCompanyClient "
     "mnuCompanyProfile mnuComplaint mnuCreditNote mnuCustomLot mnuCustomers mnuEditPO mnuEditSO "
     "mnuEnhancement mnuFleetJobManage mnuFleetJobQuery mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite "
     "mnuKittingOrder mnuLocation mnuLocationsLite mnuManageDOInvoicing mnuManageInvoice mnuManagePO "
     "mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuOutgoing mnuOwnerItemTrf "
     "mnuPacking mnuPallet_Label mnuPsgrData mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQryProduct "
     "mnuQueryBank mnuQueryCredit mnuQueryDebit mnuQueryPayable mnuQueryServiceMsg mnuRealTimeAlert "
     "mnuReceiptCosting mnuStockStatusExport mnuStockTakeInit mnuTransportOrder mnuUtilityMiscell mnuWhseSetup"},
    {"application_log_get", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"application_log_service_msg_get", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"application_status_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"asset_data_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder "
     "mnuASN mnuAdjustments mnuAutoUpload mnuClients mnuCustomLot mnuCustomers mnuEditSO mnuExport mnuImport "
     "mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobs "
     "mnuKPIWhseUsage mnuLoc2Loc mnuNBDespatch mnuOutgoing mnuPallet_Label mnuPsgrCharter mnuPsgrData "
     "mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease mnuQryLocation mnuQryPallet mnuQryProduct "
     "mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt mnuShipmentLoad mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry "
     "mnuWIImport mnuWaybill mnuWhseCosts"},
    {"asset_list_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder"},
    {"asset_page_get", ScreenReach::Screens, "mnuAMSRegister"},
    {"asset_register_delete", ScreenReach::Screens, "mnuAMSRegister"},
    {"asset_register_update", ScreenReach::Screens, "mnuAMSRegister"},
    {"assign_whse_task_manual", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"assign_wo_manual", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"assign_works_order", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"attribute_series_generate", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuRealTimeAlert "
     "mnuReceiptCosting"},
    {"authorisation_checks", ScreenReach::Session, ""},
    {"authorise_user_access_entity", ScreenReach::Session, ""},
    {"barcode_receipt_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"bi_upload_option", ScreenReach::Screens, "mnuAutoUpload mnuExport mnuImport mnuInterfaceManual"},
    {"bill_lading_charge_delete", ScreenReach::Screens, "mnuBillOfLading"},
    {"bill_lading_charge_get", ScreenReach::Report, "mnuASN mnuBillOfLading mnuCartonItemPack mnuCompanyClient "
     "mnuEditSO mnuIncoming mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuOutgoing mnuPacking "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg mnuQueryShipment "
     "mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert mnuReceiptCosting mnuShipment mnuShipmentLoad "
     "mnuTransportOrder mnuTruckLoading"},
    {"bill_lading_charge_update", ScreenReach::Screens, "mnuBillOfLading"},
    {"bill_lading_detail_delete", ScreenReach::Screens, "mnuBillOfLading"},
    {"bill_lading_detail_get", ScreenReach::Screens, "mnuBillOfLading"},
    {"bill_lading_detail_update", ScreenReach::Screens, "mnuBillOfLading"},
    {"bill_lading_master_close", ScreenReach::Screens, "mnuBillOfLading"},
    {"bill_lading_master_delete", ScreenReach::Screens, "mnuBillOfLading"},
    {"bill_lading_master_get", ScreenReach::Screens, "mnuBillOfLading"},
    {"bill_lading_master_unclose", ScreenReach::Screens, "mnuBillOfLading"},
    {"bill_lading_master_update", ScreenReach::Screens, "mnuBillOfLading"},
    {"billable_activity_computed_check", ScreenReach::Screens, "mnuBillableService"},
    {"billable_activity_receipt_compute", ScreenReach::Screens, "mnuASN mnuBatchBillCompute mnuIncoming "
     "mnuReceiptCosting"},
    {"billable_activity_sales_order_compute", ScreenReach::Screens, "mnuBatchBillCompute mnuDlvyConfirmation "
     "mnuEditSO mnuRealTimeAlert mnuTransportConfirm"},
    {"billing_group_client_count", ScreenReach::Screens, "mnuBilling"},
    {"billing_group_count", ScreenReach::Screens, "mnuBilling"},
    {"calendar_workday_cyear_get", ScreenReach::Screens, "mnuAdminConfig"},
    {"calendar_workday_get", ScreenReach::Screens, "mnuAdminConfig mnuStockStatusExport mnuStockTakeInit"},
    {"calendar_workday_update", ScreenReach::Screens, "mnuAdminConfig"},
    {"cancel_despatch_picked_line", ScreenReach::Screens, "mnuOutgoing"},
    {"cancel_despatch_so", ScreenReach::Screens, "mnuOutgoing"},
    {"cancel_despatch_soline", ScreenReach::Screens, "mnuOutgoing"},
    {"cancel_stocktake", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"change_password", ScreenReach::Session, ""},
    {"check_location", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"check_location_avail", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"check_login", ScreenReach::Session, ""},
    {"check_serial_recording", ScreenReach::Screens, "mnuASN mnuAdjustments mnuCRMProjectWarranty "
     "mnuCRMServiceRequest mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyProfile mnuDeKit mnuEditPO "
     "mnuEditSO mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuMRA mnuOwnerItemTrf mnuPallet_Label mnuProductSerial mnuQaOnhold mnuQaRelease mnuQryItems "
     "mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer"},
    {"ckd_parts_get", ScreenReach::Screens, "mnuCKDBox"},
    {"ckd_rob_detail_delete", ScreenReach::Screens, "mnuCKDBox"},
    {"ckd_rob_detail_get", ScreenReach::Screens, "mnuCKDBox"},
    {"ckd_rob_detail_update", ScreenReach::Screens, "mnuCKDBox"},
    {"clear_incompleted_despatch", ScreenReach::Screens, "mnuOutgoing"},
    {"clear_log_manual", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"client_billing_info_get", ScreenReach::Screens, "mnuClients"},
    {"client_billing_months_update", ScreenReach::Screens, "mnuClients"},
    {"client_customer_access_count_get", ScreenReach::Screens, "mnuAdminGroup"},
    {"client_customer_item_count_get", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"client_data_redundant_delete", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"client_help_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder "
     "mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig mnuAdminGroup mnuAdminUsers "
     "mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment mnuBankUpdateReceipt "
     "mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox mnuCRMProjectWarranty "
     "mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter mnuCRMwarranty "
     "mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint mnuCreditNote mnuCustomLot "
     "mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt mnuDeliveryManage mnuDlvyConfirmation "
     "mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement mnuEntity mnuExport mnuFleetJobManage "
     "mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobCost mnuJobRate mnuJobs "
     "mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage mnuKittingOrder mnuLoc2Loc mnuLocation "
     "mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuNBPutaway "
     "mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer mnuProductPrice "
     "mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation mnuQryPallet "
     "mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes "
     "mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm mnuTransportOrder "
     "mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill "
     "mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"client_interface_get", ScreenReach::Screens, "mnuAutoUpload"},
    {"client_item_count", ScreenReach::Screens, "mnuASN mnuAdjustments mnuCRMProjectWarranty "
     "mnuCRMServiceRequest mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyProfile mnuDeKit mnuEditPO "
     "mnuEditSO mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuMRA mnuOwnerItemTrf mnuPallet_Label mnuProductSerial mnuQaOnhold mnuQaRelease mnuQryItems "
     "mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer"},
    {"client_location_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"client_master_field_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"client_master_get", ScreenReach::Screens, "mnuClients"},
    {"client_master_update", ScreenReach::Screens, "mnuClients"},
    {"client_new_start", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"client_pallet_available_get", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"client_parameter_list_get", ScreenReach::Screens, "mnuASN mnuClients mnuCompanyProfile mnuCustomers "
     "mnuEditSO mnuIncoming mnuJobs mnuRealTimeAlert mnuReceiptCosting"},
    {"client_parameter_tbl_delete", ScreenReach::Screens, "mnuClients mnuCompanyProfile mnuCustomers"},
    {"client_parameter_tbl_get", ScreenReach::Session, ""},
    {"client_parameter_tbl_update", ScreenReach::Screens, "mnuClients mnuCompanyProfile mnuCustomers"},
    {"client_quotation_validity_check", ScreenReach::Screens, "mnuBillableService"},
    {"client_stock_status_count", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuClients "
     "mnuCustomLot mnuCustomers mnuEditSO mnuExport mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual "
     "mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKPIWhseUsage mnuLoc2Loc mnuNBDespatch "
     "mnuOutgoing mnuPallet_Label mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryLocation mnuQryPallet mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting "
     "mnuRoutes mnuRpt mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuUdfInterfaceSetup "
     "mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill mnuWhseCosts"},
    {"client_stockowner_delete", ScreenReach::Screens, "mnuClients"},
    {"client_stockowner_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"client_stockowner_update", ScreenReach::Screens, "mnuClients"},
    {"close_count_task", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"close_pick_task", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"close_picks_alternate", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"close_putaway_task", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"close_replenish_task", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"close_transfer_task", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"compute_item_stock2", ScreenReach::Screens, "mnuASN mnuAdjustments mnuEditPO mnuEditSO mnuIncoming "
     "mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder mnuLoc2Loc mnuMRA "
     "mnuOwnerItemTrf mnuPallet_Label mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuTransfer"},
    {"config_system_group_get", ScreenReach::Screens, "mnuAdminConfig"},
    {"confirm_works_order", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"connote_detail_get", ScreenReach::Screens, "mnuTruckLoading"},
    {"connote_detail_update", ScreenReach::Screens, "mnuTruckLoading"},
    {"convert_po2receipt", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"copy_so_detail", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"copy_so_detail2", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"count_date_get", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"country_state_delete", ScreenReach::Screens, "mnuAdminConfig"},
    {"country_state_get", ScreenReach::Screens, "mnuAdminConfig"},
    {"country_state_update", ScreenReach::Screens, "mnuAdminConfig"},
    {"create_replenishment", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"create_stocktake2", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"create_stocktake_random", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"crm_appointment_slot_get", ScreenReach::Screens, "mnuAMSWorksOrder mnuAirWaybill mnuBillOfLading "
     "mnuBilling mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuEnhancement mnuFleetJobManage "
     "mnuFleetJobQuery mnuTransportOrder"},
    {"crm_appt_slot_get", ScreenReach::Screens, "mnuAMSWorksOrder mnuAirWaybill mnuBillOfLading mnuBilling "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuComplaint mnuEnhancement mnuFleetJobManage mnuFleetJobQuery mnuTransportOrder"},
    {"crm_appt_slot_update", ScreenReach::Screens, "mnuCRMspecificParameter"},
    {"crm_appt_time_delete", ScreenReach::Screens, "mnuCRMspecificParameter"},
    {"crm_appt_time_get", ScreenReach::Screens, "mnuCRMspecificParameter"},
    {"crm_appt_time_update", ScreenReach::Screens, "mnuCRMspecificParameter"},
    {"crm_customer_demography_get", ScreenReach::Screens, "mnuCRMwarranty"},
    {"crm_customer_demography_update", ScreenReach::Screens, "mnuCRMwarranty"},
    {"crm_customer_master_delete", ScreenReach::Screens, "mnuCRMwarranty"},
    {"crm_customer_master_get", ScreenReach::Screens, "mnuAMSWorksOrder mnuAirWaybill mnuBillOfLading "
     "mnuBilling mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery "
     "mnuCRMspecificParameter mnuCRMwarranty mnuComplaint mnuEnhancement mnuFleetJobManage mnuFleetJobQuery "
     "mnuTransportOrder"},
    {"crm_customer_master_list", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"crm_customer_master_update", ScreenReach::Screens, "mnuCRMwarranty"},
    {"crm_job_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder "
     "mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig mnuAdminGroup mnuAdminUsers "
     "mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment mnuBankUpdateReceipt "
     "mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox mnuCRMProjectWarranty "
     "mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter mnuCRMwarranty "
     "mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint mnuCreditNote mnuCustomLot "
     "mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt mnuDeliveryManage mnuDlvyConfirmation "
     "mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement mnuEntity mnuExport mnuFleetJobManage "
     "mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobCost mnuJobRate mnuJobs "
     "mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage mnuKittingOrder mnuLoc2Loc mnuLocation "
     "mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuNBPutaway "
     "mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer mnuProductPrice "
     "mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation mnuQryPallet "
     "mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes "
     "mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm mnuTransportOrder "
     "mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill "
     "mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"crm_job_slot_get", ScreenReach::Screens, "mnuAMSWorksOrder mnuAirWaybill mnuBillOfLading mnuBilling "
     "mnuCRMSlotQuery mnuEnhancement mnuFleetJobManage mnuFleetJobQuery mnuTransportOrder"},
    {"crm_postal_street_get", ScreenReach::Session, ""},
    {"crm_product_attribute_get", ScreenReach::Screens, "mnuCRMServiceAction mnuCRMServiceRequest mnuItem "
     "mnuItemLite mnuQryProduct"},
    {"crm_product_attribute_update", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"crm_service_code_get", ScreenReach::Screens, "mnuCRMServiceAction mnuCRMServiceRequest "
     "mnuCRMspecificParameter"},
    {"crm_service_code_update", ScreenReach::Screens, "mnuCRMspecificParameter"},
    {"crm_service_history_update", ScreenReach::Screens, "mnuAMSWorksOrder mnuAirWaybill mnuBillOfLading "
     "mnuBilling mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery "
     "mnuCRMspecificParameter mnuCRMwarranty mnuComplaint mnuEnhancement mnuFleetJobManage mnuFleetJobQuery "
     "mnuTransportOrder"},
    {"crm_service_history_warranty_get", ScreenReach::Screens, "mnuCRMServiceRequest"},
    {"crm_service_parts_get", ScreenReach::Screens, "mnuAMSWorksOrder mnuAirWaybill mnuBillOfLading mnuBilling "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuComplaint mnuEnhancement mnuFleetJobManage mnuFleetJobQuery mnuTransportOrder"},
    {"crm_service_parts_update", ScreenReach::Screens, "mnuAMSWorksOrder mnuAirWaybill mnuBillOfLading "
     "mnuBilling mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery "
     "mnuCRMspecificParameter mnuCRMwarranty mnuComplaint mnuEnhancement mnuFleetJobManage mnuFleetJobQuery "
     "mnuTransportOrder"},
    {"crm_street_name_delete", ScreenReach::Screens, "mnuRoutes"},
    {"crm_street_name_update", ScreenReach::Screens, "mnuRoutes"},
    {"crm_warranty_customer_get", ScreenReach::Screens, "mnuCRMServiceRequest mnuCRMwarranty"},
    {"crm_warranty_delete", ScreenReach::Screens, "mnuCRMwarranty"},
    {"crm_warranty_extension_update", ScreenReach::Screens, "mnuCRMwarranty"},
    {"crm_warranty_update", ScreenReach::Screens, "mnuCRMwarranty"},
    {"customer_count_check", ScreenReach::Session, ""},
    {"customer_delivery_route_update", ScreenReach::Screens, "mnuRoutes"},
    {"customer_master_field_get", ScreenReach::Session, ""},
    {"customer_master_update", ScreenReach::Screens, "mnuCustomers"},
    {"customer_stock_owner_update", ScreenReach::Screens, "mnuClients"},
    {"cycle_count_cancel", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"cycle_count_detail_get", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"cycle_count_item_initiate", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"cycle_count_item_select", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"cycle_count_location_initiate", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"cycle_count_setup", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"data_source_field_get", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"data_source_get", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"date_change_receipt", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"db_initiate", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"db_objects_fields_get", ScreenReach::Screens, "mnuWIImport"},
    {"default_administrators", ScreenReach::Session, ""},
    {"dekit_insitu_process", ScreenReach::Screens, "mnuDeKit"},
    {"del_order_type", ScreenReach::Screens, "mnuAdminConfig"},
    {"del_parameters", ScreenReach::Screens, "mnuAdminConfig"},
    {"del_purchase_order", ScreenReach::Screens, "mnuEditPO"},
    {"del_sales_order", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"del_uom", ScreenReach::Screens, "mnuAdminConfig"},
    {"del_zone_details", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"delete_access_group", ScreenReach::Screens, "mnuAdminGroup"},
    {"delete_aisle_definition", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"delete_client", ScreenReach::Screens, "mnuClients"},
    {"delete_complaint_code", ScreenReach::Screens, "mnuComplaint"},
    {"delete_customer", ScreenReach::Screens, "mnuCustomers"},
    {"delete_customer_delivery", ScreenReach::Screens, "mnuCustomers"},
    {"delete_customer_product", ScreenReach::Screens, "mnuCustomerItem mnuItem mnuItemLite mnuQryProduct "
     "mnuSupplierItem"},
    {"delete_exchange_rate", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"delete_kit_detail", ScreenReach::Screens, "mnuKittingOrder"},
    {"delete_label_utility", ScreenReach::Screens, "mnuPallet_Label"},
    {"delete_location", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"delete_owner_trf", ScreenReach::Screens, "mnuOwnerItemTrf"},
    {"delete_po_detail", ScreenReach::Screens, "mnuEditPO"},
    {"delete_product", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"delete_product_barcode", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"delete_product_bom", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"delete_receipt", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"delete_receipt_line", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"delete_report_access", ScreenReach::Screens, "mnuDefineRpt"},
    {"delete_serial_no", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuJobs mnuProductSerial "
     "mnuRealTimeAlert mnuReceiptCosting"},
    {"delete_so_line", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"delete_stock_ownership", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"delete_supplier", ScreenReach::Screens, "mnuSupplier"},
    {"delete_user", ScreenReach::Screens, "mnuAdminUsers"},
    {"delivery_data_update", ScreenReach::Screens, "mnuCompanyClient mnuEditSO mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO "
     "mnuMsgCenter mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"delivery_date_change", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"delivery_date_change_salesorder", ScreenReach::Screens, "mnuCustomLot mnuDeliveryManage mnuUtilityMiscell"},
    {"delivery_detail_get", ScreenReach::Screens, "mnuDlvyConfirmation mnuTransportConfirm"},
    {"delivery_instruction_delete", ScreenReach::Screens, "mnuCustomers"},
    {"delivery_instruction_get", ScreenReach::Screens, "mnuCustomers"},
    {"delivery_instruction_update", ScreenReach::Screens, "mnuCustomers"},
    {"delivery_load_summary_get", ScreenReach::Screens, "mnuEditSO mnuOutgoing mnuRealTimeAlert"},
    {"delivery_order_number_get", ScreenReach::Screens, "mnuCompanyClient mnuEditSO mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO "
     "mnuMsgCenter mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"delivery_os_so_filter_value_get", ScreenReach::Screens, "mnuOutgoing"},
    {"delivery_packing_delete", ScreenReach::Screens, "mnuWaybill"},
    {"delivery_packing_get", ScreenReach::Screens, "mnuWaybill"},
    {"delivery_pallet_get", ScreenReach::Screens, "mnuEditSO mnuJobs mnuOutgoing mnuRealTimeAlert "
     "mnuTruckLoading"},
    {"delivery_pallet_update", ScreenReach::Screens, "mnuEditSO mnuJobs mnuOutgoing mnuRealTimeAlert "
     "mnuTruckLoading"},
    {"delivery_redirect_update", ScreenReach::Screens, "mnuEditSO mnuOutgoing mnuPsgrData mnuRealTimeAlert"},
    {"delivery_route_postal_default", ScreenReach::Session, ""},
    {"delivery_routes_master_delete", ScreenReach::Screens, "mnuRoutes"},
    {"delivery_routes_master_get", ScreenReach::Screens, "mnuRoutes"},
    {"delivery_routes_master_update", ScreenReach::Screens, "mnuRoutes"},
    {"delivery_transport_reqn_get", ScreenReach::Screens, "mnuDeliveryManage"},
    {"despatch_carton_pallet_update", ScreenReach::Screens, "mnuOutgoing"},
    {"despatch_serial_check", ScreenReach::Screens, "mnuOutgoing"},
    {"despatch_so_get", ScreenReach::Screens, "mnuOutgoing"},
    {"despatch_sodetail_get", ScreenReach::Screens, "mnuOutgoing"},
    {"device_registry_delete", ScreenReach::Screens, "mnuAdminConfig"},
    {"device_registry_get", ScreenReach::Screens, "mnuAdminConfig"},
    {"device_registry_update", ScreenReach::Screens, "mnuAdminConfig"},
    {"duplicate_sales_order", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"email_address_get", ScreenReach::Screens, "mnuASN mnuAutoUpload mnuCustomLot mnuEditSO mnuExport "
     "mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuJobs mnuOutgoing "
     "mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt mnuShipmentLoad mnuStockStatusExport "
     "mnuStockTakeInit mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"email_delivery_asn_get", ScreenReach::Screens, "mnuASN mnuAutoUpload mnuCustomLot mnuEditSO mnuExport "
     "mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuJobs mnuOutgoing "
     "mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt mnuShipmentLoad mnuStockStatusExport "
     "mnuStockTakeInit mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"email_interface_upload_msg_get", ScreenReach::Screens, "mnuAutoUpload"},
    {"email_queue_delete", ScreenReach::Screens, "mnuEmailReportSchedule"},
    {"email_queue_ins", ScreenReach::Screens, "mnuASN mnuAutoUpload mnuCustomLot mnuEditSO mnuExport mnuImport "
     "mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuJobs mnuOutgoing mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"email_queue_list_get", ScreenReach::Screens, "mnuEmailReportSchedule"},
    {"email_schedule_delete", ScreenReach::Screens, "mnuEmailReportSchedule"},
    {"email_schedule_get", ScreenReach::Screens, "mnuEmailReportSchedule"},
    {"email_schedule_update", ScreenReach::Screens, "mnuEmailReportSchedule"},
    {"email_so_short_supply_get", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"employee_master_dept_get", ScreenReach::Screens, "mnuCRMServiceAction mnuCRMServiceRequest"},
    {"employee_master_field_get", ScreenReach::Session, ""},
    {"employee_master_job_update", ScreenReach::Screens, "mnuAdminUsers mnuStaff"},
    {"employee_master_update", ScreenReach::Screens, "mnuAdminUsers mnuStaff"},
    {"enhance_client_master_delete", ScreenReach::Screens, "mnuEnhancement"},
    {"enhance_client_master_get", ScreenReach::Screens, "mnuEnhancement"},
    {"enhance_client_master_update", ScreenReach::Screens, "mnuEnhancement"},
    {"enhancement_history_get", ScreenReach::Screens, "mnuEnhancement"},
    {"enhancement_history_update", ScreenReach::Screens, "mnuEnhancement"},
    {"entity_contact_get", ScreenReach::Screens, "mnuEntity"},
    {"entity_contact_update", ScreenReach::Screens, "mnuEntity"},
    {"entity_master_delete", ScreenReach::Screens, "mnuEntity"},
    {"entity_master_get", ScreenReach::Session, ""},
    {"entity_master_update", ScreenReach::Screens, "mnuEntity"},
    {"exe_version_check", ScreenReach::Session, ""},
    {"export_data_call_routine", ScreenReach::Screens, "mnuExport mnuImport mnuInterfaceManual"},
    {"extract_purchase_order", ScreenReach::Session, ""},
    {"field_size_get", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuClients mnuCustomLot "
     "mnuCustomers mnuEditSO mnuExport mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut "
     "mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKPIWhseUsage mnuLoc2Loc mnuNBDespatch mnuOutgoing "
     "mnuPallet_Label mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryLocation mnuQryPallet mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt "
     "mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuUdfInterfaceSetup mnuUtilityMiscell "
     "mnuVisitorRegistry mnuWIImport mnuWaybill mnuWhseCosts"},
    {"file_attachment_delete", ScreenReach::Screens, "mnuASN mnuBilling mnuDlvyConfirmation mnuEditSO "
     "mnuIncoming mnuItem mnuItemLite mnuQryProduct mnuRealTimeAlert mnuReceiptCosting mnuShipment "
     "mnuTransportConfirm"},
    {"file_attachment_get", ScreenReach::Screens, "mnuASN mnuBilling mnuDlvyConfirmation mnuEditSO mnuIncoming "
     "mnuItem mnuItemLite mnuQryProduct mnuRealTimeAlert mnuReceiptCosting mnuShipment mnuTransportConfirm"},
    {"file_attachment_update", ScreenReach::Screens, "mnuASN mnuBilling mnuDlvyConfirmation mnuEditSO "
     "mnuIncoming mnuItem mnuItemLite mnuQryProduct mnuRealTimeAlert mnuReceiptCosting mnuShipment "
     "mnuTransportConfirm"},
    {"fleet_current_job_get", ScreenReach::Screens, "mnuFleetJobManage mnuFleetJobQuery"},
    {"force_clear_despatch", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"frmaccountsetup_grid_get", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"frmmanage2_close_job", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"frmmanage2_grid_get", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"frmmanage2_priority_update", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"frmmanage2_start_job", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"frmpopuphelp_grid_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"frmquery2_order_detail_get", ScreenReach::Screens, "mnuManageSAPMD mnuQryIfManualWksp mnuQueryDO "
     "mnuQueryGrade mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"frmquery2_order_header_get", ScreenReach::Screens, "mnuManageSAPMD mnuQryIfManualWksp mnuQueryDO "
     "mnuQueryGrade mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"frmquery2_orders_get", ScreenReach::Screens, "mnuManageSAPMD mnuQryIfManualWksp mnuQueryDO mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryShipment "
     "mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"frmqueryaccount2_detail_get", ScreenReach::Screens, "mnuBankReconcile mnuQueryBank mnuQueryCredit "
     "mnuQueryDebit mnuQueryPayable"},
    {"frmqueryaccount2_header_get", ScreenReach::Screens, "mnuBankReconcile mnuQueryBank mnuQueryCredit "
     "mnuQueryDebit mnuQueryPayable"},
    {"frmqueryitem_grid_page_get", ScreenReach::Screens, "mnuQryItems"},
    {"generate_do", ScreenReach::Screens, "mnuEditSO mnuOutgoing mnuRealTimeAlert mnuShipmentLoad"},
    {"generate_invoice", ScreenReach::Screens, "mnuOutgoing mnuTruckLoading"},
    {"generate_kit_detail", ScreenReach::Screens, "mnuKittingOrder"},
    {"generate_locations", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"generate_receipt_carton_label", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"generic_sp_get", ScreenReach::Session, ""},
    {"get_aisle", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuJobs mnuKPIWhseUsage mnuLocation "
     "mnuLocationsLite mnuQryLocation mnuQryPallet mnuRealTimeAlert mnuReceiptCosting mnuWhseSetup"},
    {"get_aisle_definition", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"get_attribute_qty", ScreenReach::Screens, "mnuAdjustments mnuEditPO mnuEditSO mnuInterWhseTransfer "
     "mnuItem mnuItemLite mnuItemXfr mnuLoc2Loc mnuOwnerItemTrf mnuQryItems mnuQryProduct mnuReLabel "
     "mnuRealTimeAlert mnuTransfer"},
    {"get_available_pickface", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_billable_client", ScreenReach::Screens, "mnuBatchBillCompute"},
    {"get_billable_document", ScreenReach::Screens, "mnuBatchBillCompute"},
    {"get_client", ScreenReach::Session, ""},
    {"get_client_company", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_client_plt_location", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"get_client_warehouse", ScreenReach::Session, ""},
    {"get_complaint", ScreenReach::Screens, "mnuComplaint"},
    {"get_complaint_code", ScreenReach::Screens, "mnuComplaint"},
    {"get_current_wo", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"get_customer_delivery", ScreenReach::Session, ""},
    {"get_customer_info", ScreenReach::Session, ""},
    {"get_customer_product", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"get_do2", ScreenReach::Screens, "mnuCompanyClient mnuDlvyConfirmation mnuEditSO mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO "
     "mnuMsgCenter mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert mnuTransportConfirm mnuWaybill"},
    {"get_equivalent_qty", ScreenReach::Screens, "mnuASN mnuAdjustments mnuEditPO mnuEditSO mnuIncoming "
     "mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder mnuLoc2Loc mnuMRA "
     "mnuOwnerItemTrf mnuPallet_Label mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuTransfer"},
    {"get_exchange_rate", ScreenReach::Session, ""},
    {"get_exist_pallet_location", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload "
     "mnuBatchBillCompute mnuBillableService mnuCartonItemPack mnuCompanyClient mnuCustomLot mnuEditSO "
     "mnuExport mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobs "
     "mnuKittingOrder mnuLoc2Loc mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuPacking "
     "mnuProductPrice mnuQaOnhold mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg "
     "mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuShipment mnuShipmentLoad mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport "
     "mnuWaybill"},
    {"get_facility_type", ScreenReach::Session, ""},
    {"get_field_label", ScreenReach::Session, ""},
    {"get_group_access", ScreenReach::Screens, "mnuAdminGroup"},
    {"get_group_clients", ScreenReach::Session, ""},
    {"get_group_customer", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"get_history_pallet", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_item_control", ScreenReach::Screens, "mnuOwnerItemTrf"},
    {"get_item_image", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder "
     "mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig mnuAdminGroup mnuAdminUsers "
     "mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment mnuBankUpdateReceipt "
     "mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox mnuCRMProjectWarranty "
     "mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter mnuCRMwarranty "
     "mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint mnuCreditNote mnuCustomLot "
     "mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt mnuDeliveryManage mnuDlvyConfirmation "
     "mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement mnuEntity mnuExport mnuFleetJobManage "
     "mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobCost mnuJobRate mnuJobs "
     "mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage mnuKittingOrder mnuLoc2Loc mnuLocation "
     "mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuNBPutaway "
     "mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer mnuProductPrice "
     "mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation mnuQryPallet "
     "mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes "
     "mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm mnuTransportOrder "
     "mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill "
     "mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_item_pickarea", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"get_item_putaway_location", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_item_salesorder", ScreenReach::Screens, "mnuQryItems"},
    {"get_item_stock_status", ScreenReach::Screens, "mnuQryItems"},
    {"get_item_uom_dimension", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"get_kit_detail", ScreenReach::Screens, "mnuDeKit mnuKittingOrder"},
    {"get_kit_order", ScreenReach::Screens, "mnuKittingOrder"},
    {"get_label_utility", ScreenReach::Screens, "mnuPallet_Label"},
    {"get_language", ScreenReach::Session, ""},
    {"get_loadref_do2", ScreenReach::Screens, "mnuTruckLoading"},
    {"get_matching_location", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_matching_pallet", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_matching_product", ScreenReach::Screens, "mnuASN mnuAdjustments mnuCRMProjectWarranty "
     "mnuCRMServiceRequest mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyProfile mnuDeKit mnuEditPO "
     "mnuEditSO mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuMRA mnuOwnerItemTrf mnuPallet_Label mnuProductSerial mnuQaOnhold mnuQaRelease mnuQryItems "
     "mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer"},
    {"get_menu_report", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSWorksOrder mnuASN mnuAccountPayable "
     "mnuAdjustments mnuAirWaybill mnuAutoUpload mnuBankUpdatePayment mnuBankUpdateReceipt mnuBatchBillCompute "
     "mnuBillOfLading mnuBillableService mnuBilling mnuCRMServiceAction mnuCRMSlotQuery mnuCartonItemPack "
     "mnuCompanyClient mnuCreditNote mnuCustomLot mnuDebitNote mnuDefineRpt mnuEditPO mnuEditSO mnuEnhancement "
     "mnuExport mnuFleetJobManage mnuFleetJobQuery mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobCost mnuJobRate mnuJobs mnuKittingOrder mnuLoc2Loc "
     "mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuOwnerItemTrf mnuPacking "
     "mnuPallet_Label mnuProductPrice mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQryIPick "
     "mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade mnuQueryInvoice mnuQueryKit "
     "mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt "
     "mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipmentLoad "
     "mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup "
     "mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"get_ml_description", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"get_next_pallet_no", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuBatchBillCompute "
     "mnuBillableService mnuCartonItemPack mnuCompanyClient mnuCustomLot mnuEditSO mnuExport mnuImport "
     "mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuPacking mnuProductPrice mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuShipment mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuTransfer mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"get_next_seq", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuBatchBillCompute "
     "mnuBillableService mnuCartonItemPack mnuCompanyClient mnuCustomLot mnuEditSO mnuExport mnuImport "
     "mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuPacking mnuProductPrice mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuShipment mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuTransfer mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"get_owner_trf", ScreenReach::Screens, "mnuOwnerItemTrf"},
    {"get_packing_qty", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"get_parameters", ScreenReach::Session, ""},
    {"get_pending_so", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"get_po_detail", ScreenReach::Screens, "mnuASN mnuEditPO mnuIncoming mnuReceiptCosting"},
    {"get_po_info", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder "
     "mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig mnuAdminGroup mnuAdminUsers "
     "mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment mnuBankUpdateReceipt "
     "mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox mnuCRMProjectWarranty "
     "mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter mnuCRMwarranty "
     "mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint mnuCreditNote mnuCustomLot "
     "mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt mnuDeliveryManage mnuDlvyConfirmation "
     "mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement mnuEntity mnuExport mnuFleetJobManage "
     "mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobCost mnuJobRate mnuJobs "
     "mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage mnuKittingOrder mnuLoc2Loc mnuLocation "
     "mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuNBPutaway "
     "mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer mnuProductPrice "
     "mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation mnuQryPallet "
     "mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes "
     "mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm mnuTransportOrder "
     "mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill "
     "mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_poline_qty", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"get_product_barcode", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"get_product_bom", ScreenReach::Screens, "mnuCKDBox mnuDeKit mnuItem mnuItemLite mnuQryProduct"},
    {"get_product_config", ScreenReach::Screens, "mnuASN mnuAdjustments mnuCRMProjectWarranty "
     "mnuCRMServiceRequest mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyProfile mnuDeKit mnuEditPO "
     "mnuEditSO mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuMRA mnuOwnerItemTrf mnuPallet_Label mnuProductSerial mnuQaOnhold mnuQaRelease mnuQryItems "
     "mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer"},
    {"get_product_info", ScreenReach::Screens, "mnuASN mnuAdjustments mnuCRMProjectWarranty "
     "mnuCRMServiceRequest mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyProfile mnuDeKit mnuEditPO "
     "mnuEditSO mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuMRA mnuOwnerItemTrf mnuPallet_Label mnuProductSerial mnuQaOnhold mnuQaRelease mnuQryItems "
     "mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer"},
    {"get_product_owner", ScreenReach::Session, ""},
    {"get_product_uom", ScreenReach::Session, ""},
    {"get_purchase_order", ScreenReach::Screens, "mnuASN mnuEditPO mnuIncoming mnuReceiptCosting"},
    {"get_receipt_detail", ScreenReach::Screens, "mnuASN mnuIncoming mnuNBPutaway mnuReceiptCosting"},
    {"get_receipt_master", ScreenReach::Screens, "mnuASN mnuIncoming mnuNBPutaway mnuReceiptCosting"},
    {"get_report_access", ScreenReach::Screens, "mnuDefineRpt"},
    {"get_report_procedure", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSWorksOrder mnuASN "
     "mnuAccountPayable mnuAdjustments mnuAdminConfig mnuAirWaybill mnuAutoUpload mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling "
     "mnuCRMServiceAction mnuCRMSlotQuery mnuCartonItemPack mnuCompanyClient mnuCreditNote mnuCustomLot "
     "mnuDebitNote mnuDefineRpt mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement mnuExport "
     "mnuFleetJobManage mnuFleetJobQuery mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobCost mnuJobRate mnuJobs mnuKittingOrder mnuLoc2Loc "
     "mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuOwnerItemTrf mnuPacking "
     "mnuPallet_Label mnuProductPrice mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQryIPick "
     "mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade mnuQueryInvoice mnuQueryKit "
     "mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt "
     "mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipmentLoad "
     "mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup "
     "mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"get_sales_details", ScreenReach::Screens, "mnuDeliveryManage mnuDlvyConfirmation mnuEditSO "
     "mnuRealTimeAlert mnuSOMerge mnuTransportConfirm"},
    {"get_sales_order", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuOutgoing mnuPallet_Label "
     "mnuRealTimeAlert mnuReceiptCosting mnuSOMerge"},
    {"get_selling_price", ScreenReach::Screens, "mnuASN mnuAdjustments mnuEditPO mnuEditSO mnuIncoming "
     "mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder mnuLoc2Loc mnuMRA "
     "mnuOwnerItemTrf mnuPallet_Label mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuTransfer"},
    {"get_server_datetime", ScreenReach::Session, ""},
    {"get_station2", ScreenReach::Session, ""},
    {"get_stock_count", ScreenReach::Screens, "mnuStockCountEntry"},
    {"get_stocktake_count", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"get_supplier", ScreenReach::Session, ""},
    {"get_system_config", ScreenReach::Session, ""},
    {"get_task_operator", ScreenReach::Session, ""},
    {"get_tasks_priorities", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"get_unfinished_works_order", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"get_unit_qty2", ScreenReach::Screens, "mnuASN mnuAdjustments mnuEditPO mnuEditSO mnuIncoming "
     "mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder mnuLoc2Loc mnuMRA "
     "mnuOwnerItemTrf mnuPallet_Label mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuTransfer"},
    {"get_uom", ScreenReach::Session, ""},
    {"get_user_list", ScreenReach::Screens, "mnuAdminUsers"},
    {"get_user_profile", ScreenReach::Session, ""},
    {"get_user_report", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder "
     "mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig mnuAdminGroup mnuAdminUsers "
     "mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment mnuBankUpdateReceipt "
     "mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox mnuCRMProjectWarranty "
     "mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter mnuCRMwarranty "
     "mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint mnuCreditNote mnuCustomLot "
     "mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt mnuDeliveryManage mnuDlvyConfirmation "
     "mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement mnuEntity mnuExport mnuFleetJobManage "
     "mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobCost mnuJobRate mnuJobs "
     "mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage mnuKittingOrder mnuLoc2Loc mnuLocation "
     "mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuNBPutaway "
     "mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer mnuProductPrice "
     "mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation mnuQryPallet "
     "mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes "
     "mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm mnuTransportOrder "
     "mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill "
     "mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_user_warehouse", ScreenReach::Session, ""},
    {"get_validation_code", ScreenReach::Session, ""},
    {"get_warehouse", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder "
     "mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig mnuAdminGroup mnuAdminUsers "
     "mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment mnuBankUpdateReceipt "
     "mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox mnuCRMProjectWarranty "
     "mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter mnuCRMwarranty "
     "mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint mnuCreditNote mnuCustomLot "
     "mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt mnuDeliveryManage mnuDlvyConfirmation "
     "mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement mnuEntity mnuExport mnuFleetJobManage "
     "mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobCost mnuJobRate mnuJobs "
     "mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage mnuKittingOrder mnuLoc2Loc mnuLocation "
     "mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuNBPutaway "
     "mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer mnuProductPrice "
     "mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation mnuQryPallet "
     "mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes "
     "mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm mnuTransportOrder "
     "mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill "
     "mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_warehouse_locations", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"get_whse_location_status", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuJobs mnuKPIWhseUsage "
     "mnuQryLocation mnuQryPallet mnuRealTimeAlert mnuReceiptCosting"},
    {"get_whse_station2", ScreenReach::Session, ""},
    {"get_whse_zone", ScreenReach::Session, ""},
    {"get_wo2", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"get_wo_stock_movements", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"get_zone", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"gridbox_grade_matrix_generate", ScreenReach::Session, ""},
    {"gridbox_item_movement_get", ScreenReach::Screens, "mnuQryItems"},
    {"gridbox_item_receipt_get", ScreenReach::Screens, "mnuQryItems"},
    {"gridbox_location_attribute_get", ScreenReach::Screens, "mnuKPIWhseUsage mnuQryLocation mnuQryPallet"},
    {"gridbox_movements_history_get", ScreenReach::Screens, "mnuKPIWhseUsage mnuQryLocation mnuQryPallet"},
    {"gridbox_receipt_detail_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"gridbox_sales_details_get", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg mnuQueryShipment "
     "mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"gridbox_transaction_summary_get", ScreenReach::Screens, "mnuQryItems"},
    {"gridbox_warehouse_pallet_get", ScreenReach::Screens, "mnuKPIWhseUsage mnuQryLocation mnuQryPallet"},
    {"help_online_get", ScreenReach::Session, ""},
    {"hrm_personnel_profile_update", ScreenReach::Screens, "mnuCRMspecificParameter"},
    {"inbound_csv_get", ScreenReach::Screens, "mnuInterfaceIn mnuInterfaceOut"},
    {"initialse_kitting_module", ScreenReach::Screens, "mnuKittingOrder"},
    {"ins_application_log", ScreenReach::Session, ""},
    {"ins_product_zoning", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"ins_user_group", ScreenReach::Screens, "mnuAdminGroup"},
    {"insert_product_uom2", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"inter_whse_transfer_order_get", ScreenReach::Screens, "mnuInterWhseTransfer"},
    {"interface_fixed_position_get", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"interface_fixed_position_update", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"interface_import_resubmit", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"interface_manual_workspace_delete", ScreenReach::Screens, "mnuASN mnuAutoUpload mnuCustomLot mnuEditSO "
     "mnuExport mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuJobs mnuOutgoing "
     "mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"interface_manual_workspace_msg_delete", ScreenReach::Screens, "mnuAutoUpload"},
    {"interface_manual_workspace_msg_get", ScreenReach::Screens, "mnuAutoUpload"},
    {"interface_manual_workspace_update", ScreenReach::Screens, "mnuASN mnuAutoUpload mnuCustomLot mnuEditSO "
     "mnuExport mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuJobs mnuOutgoing "
     "mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"interface_queue_insert", ScreenReach::Screens, "mnuASN mnuAutoUpload mnuCustomLot mnuEditSO mnuExport "
     "mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuJobs mnuOutgoing "
     "mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"interface_structure_help_get", ScreenReach::Screens, "mnuExport mnuImport mnuInterfaceManual"},
    {"invoice_nullify", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"invoice_paid_update", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"ipicks_query_get", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"item_attribute_control_get", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuRealTimeAlert "
     "mnuReceiptCosting"},
    {"item_attribute_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"item_base_uom_change", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"item_code_help", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest mnuAMSWorksOrder "
     "mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig mnuAdminGroup mnuAdminUsers "
     "mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment mnuBankUpdateReceipt "
     "mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox mnuCRMProjectWarranty "
     "mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter mnuCRMwarranty "
     "mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint mnuCreditNote mnuCustomLot "
     "mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt mnuDeliveryManage mnuDlvyConfirmation "
     "mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement mnuEntity mnuExport mnuFleetJobManage "
     "mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobCost mnuJobRate mnuJobs "
     "mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage mnuKittingOrder mnuLoc2Loc mnuLocation "
     "mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuNBPutaway "
     "mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer mnuProductPrice "
     "mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation mnuQryPallet "
     "mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes "
     "mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm mnuTransportOrder "
     "mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill "
     "mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"item_cost_get", ScreenReach::Screens, "mnuASN mnuAdjustments mnuEditPO mnuEditSO mnuIncoming "
     "mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder mnuLoc2Loc mnuMRA "
     "mnuOwnerItemTrf mnuPallet_Label mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuTransfer"},
    {"item_grade_stock_get", ScreenReach::Report, "mnuQryItems"},
    {"item_query_order_get", ScreenReach::Screens, "mnuQryItems"},
    {"item_relabel_update", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel mnuTransfer"},
    {"item_relocation_update", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel "
     "mnuTransfer"},
    {"item_serial_pallet_get", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel "
     "mnuTransfer"},
    {"item_serial_pallet_update", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel "
     "mnuTransfer"},
    {"item_serial_stk_adj_update", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel "
     "mnuTransfer"},
    {"item_size_color_stock_get", ScreenReach::Screens, "mnuAdjustments mnuEditPO mnuEditSO "
     "mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuLoc2Loc mnuOwnerItemTrf mnuQryItems mnuQryProduct "
     "mnuReLabel mnuRealTimeAlert mnuTransfer"},
    {"item_so_requirement", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"item_substitute_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"item_validate_asn", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"item_whse_stock_get", ScreenReach::Screens, "mnuInterWhseTransfer"},
    {"iwt_detail_delete", ScreenReach::Screens, "mnuInterWhseTransfer"},
    {"iwt_detail_get", ScreenReach::Screens, "mnuInterWhseTransfer"},
    {"iwt_detail_update", ScreenReach::Screens, "mnuInterWhseTransfer"},
    {"iwt_order_update", ScreenReach::Screens, "mnuInterWhseTransfer"},
    {"job_cost_detail_delete", ScreenReach::Screens, "mnuASN mnuIncoming mnuJobCost mnuJobRate "
     "mnuReceiptCosting mnuTruckLoading"},
    {"job_cost_detail_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuJobCost mnuJobRate mnuReceiptCosting "
     "mnuTruckLoading"},
    {"job_cost_detail_update", ScreenReach::Screens, "mnuASN mnuIncoming mnuJobCost mnuJobRate "
     "mnuReceiptCosting mnuTruckLoading"},
    {"job_rate_detail_delete", ScreenReach::Screens, "mnuASN mnuIncoming mnuJobCost mnuJobRate "
     "mnuReceiptCosting mnuTruckLoading"},
    {"job_rate_detail_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuJobCost mnuJobRate mnuReceiptCosting "
     "mnuTruckLoading"},
    {"job_rate_detail_update", ScreenReach::Screens, "mnuASN mnuIncoming mnuJobCost mnuJobRate "
     "mnuReceiptCosting mnuTruckLoading"},
    {"job_rate_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuJobCost mnuJobRate mnuReceiptCosting "
     "mnuTruckLoading"},
    {"kit_order_delete", ScreenReach::Screens, "mnuKittingOrder"},
    {"kit_order_process", ScreenReach::Screens, "mnuKittingOrder"},
    {"kit_order_process_undo", ScreenReach::Screens, "mnuKittingOrder"},
    {"kit_order_set_delete", ScreenReach::Screens, "mnuKittingOrder"},
    {"kit_order_set_get", ScreenReach::Screens, "mnuKittingOrder"},
    {"kit_order_set_process", ScreenReach::Screens, "mnuKittingOrder"},
    {"kit_order_set_update", ScreenReach::Screens, "mnuKittingOrder"},
    {"kitting_code_check", ScreenReach::Screens, "mnuKittingOrder"},
    {"kpi_whse_order_status_get", ScreenReach::Screens, "mnuKPIOrder"},
    {"label_detail_get", ScreenReach::Report, "mnuPallet_Label"},
    {"label_detail_update", ScreenReach::Screens, "mnuPallet_Label"},
    {"label_master_get", ScreenReach::Screens, "mnuPallet_Label"},
    {"label_master_update", ScreenReach::Screens, "mnuPallet_Label"},
    {"label_utility_get", ScreenReach::Screens, "mnuPallet_Label"},
    {"last_entity_accessed_update", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminUsers mnuAutoUpload "
     "mnuBankReconcile mnuBankUpdatePayment mnuBankUpdateReceipt mnuBatchBillCompute mnuBillableService "
     "mnuBilling mnuCKDBox mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMwarranty "
     "mnuCartonItemPack mnuClients mnuCompanyClient mnuComplaint mnuCreditNote mnuCustomLot mnuCustomerItem "
     "mnuCustomers mnuDeKit mnuDebitNote mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule "
     "mnuEnhancement mnuExport mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual "
     "mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobCost mnuJobRate mnuKittingOrder mnuLoc2Loc mnuMRA "
     "mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD "
     "mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuNBPutaway mnuOwnerItemTrf mnuPacking "
     "mnuPallet_Label mnuPickZoneTransfer mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData "
     "mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp "
     "mnuQryInterface mnuQryItems mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit "
     "mnuQueryGrade mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC "
     "mnuQuerySO mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuWaybill"},
    {"last_number_counter_delete", ScreenReach::Screens, "mnuAdminConfig"},
    {"last_number_counter_get", ScreenReach::Screens, "mnuAdminConfig"},
    {"last_number_counter_update", ScreenReach::Screens, "mnuAdminConfig"},
    {"level_location_status_get", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"load_reference_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"load_summary_summary_get", ScreenReach::Screens, "mnuOutgoing mnuTruckLoading"},
    {"location_pallet_items", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel "
     "mnuTransfer"},
    {"location_pallet_merge", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"location_part_get", ScreenReach::Screens, "mnuCustomLot mnuKPIWhseUsage mnuLocation mnuLocationsLite "
     "mnuUtilityMiscell mnuWhseSetup"},
    {"location_setup_row_id_update", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"location_status_get", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuClients mnuCustomLot "
     "mnuCustomers mnuEditSO mnuExport mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut "
     "mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKPIWhseUsage mnuLoc2Loc mnuNBDespatch mnuOutgoing "
     "mnuPallet_Label mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryLocation mnuQryPallet mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt "
     "mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuUdfInterfaceSetup mnuUtilityMiscell "
     "mnuVisitorRegistry mnuWIImport mnuWaybill mnuWhseCosts"},
    {"location_status_update", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"location_usage_aisle_get", ScreenReach::Screens, "mnuKPIWhseUsage"},
    {"location_usage_level_get", ScreenReach::Screens, "mnuKPIWhseUsage mnuLocation mnuLocationsLite "
     "mnuWhseSetup"},
    {"location_zone_type_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"location_zone_update", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"login_checks", ScreenReach::Session, ""},
    {"lookup_ordertype", ScreenReach::Screens, "mnuAdminConfig"},
    {"manual_pick_sales_order", ScreenReach::Screens, "mnuEditSO mnuInterWhseTransfer mnuRealTimeAlert "
     "mnuSOMerge"},
    {"menu_group_user_get", ScreenReach::Session, ""},
    {"menu_option_get", ScreenReach::Session, ""},
    {"menu_tree_user_get", ScreenReach::Session, ""},
    {"merge_order_detail_get", ScreenReach::Screens, "mnuSOMerge"},
    {"merge_order_process", ScreenReach::Screens, "mnuSOMerge"},
    {"merge_order_reverse", ScreenReach::Screens, "mnuSOMerge"},
    {"merge_order_select_update", ScreenReach::Screens, "mnuSOMerge"},
    {"movements_pick_alternate_update", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"movements_zone_get", ScreenReach::Screens, "mnuKPIOperator"},
    {"mra_authorise", ScreenReach::Screens, "mnuMRA"},
    {"mra_detail_delete", ScreenReach::Screens, "mnuMRA"},
    {"mra_detail_get", ScreenReach::Screens, "mnuMRA"},
    {"mra_detail_update", ScreenReach::Screens, "mnuMRA"},
    {"mra_force_close", ScreenReach::Screens, "mnuMRA"},
    {"mra_master_delete", ScreenReach::Screens, "mnuMRA"},
    {"mra_master_get", ScreenReach::Screens, "mnuMRA"},
    {"mra_master_update", ScreenReach::Screens, "mnuMRA"},
    {"msg_center_count_get", ScreenReach::Session, ""},
    {"msg_center_delete", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"msg_center_get", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"msg_center_update", ScreenReach::Screens, "mnuASN mnuAutoUpload mnuCustomLot mnuEditSO mnuExport "
     "mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuJobs mnuOutgoing "
     "mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"navision_ax_debit_note_export", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"next_custom_lot", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuBatchBillCompute "
     "mnuBillableService mnuCartonItemPack mnuCompanyClient mnuCustomLot mnuEditSO mnuExport mnuImport "
     "mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuPacking mnuProductPrice mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuShipment mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuTransfer mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"open_balance_check", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"open_bill_ref_check", ScreenReach::Screens, "mnuBillableService"},
    {"open_load_ref_get", ScreenReach::Screens, "mnuTruckLoading"},
    {"open_order_check", ScreenReach::Screens, "mnuBillableService"},
    {"open_rf_checkin_pallet_check", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"order_alert_email_address_get", ScreenReach::Screens, "mnuRealTimeAlert"},
    {"order_checksum_get", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuClients mnuCustomLot "
     "mnuCustomers mnuEditSO mnuExport mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut "
     "mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKPIWhseUsage mnuLoc2Loc mnuNBDespatch mnuOutgoing "
     "mnuPallet_Label mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold mnuQaRelease "
     "mnuQryLocation mnuQryPallet mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt "
     "mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuUdfInterfaceSetup mnuUtilityMiscell "
     "mnuVisitorRegistry mnuWIImport mnuWaybill mnuWhseCosts"},
    {"order_type_get", ScreenReach::Session, ""},
    {"order_volume_weight_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuJobCost mnuJobRate "
     "mnuReceiptCosting mnuTruckLoading"},
    {"orderlist_get", ScreenReach::Screens, "mnuDlvyConfirmation mnuTransportConfirm"},
    {"outbound_csv_get", ScreenReach::Screens, "mnuInterfaceIn mnuInterfaceOut"},
    {"outstanding_tasks_get", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"pallet_field_get", ScreenReach::Screens, "mnuQaOnhold mnuQaRelease"},
    {"pallet_location_change_update", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"pallet_location_get", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuKPIWhseUsage mnuLoc2Loc "
     "mnuQryLocation mnuQryPallet mnuReLabel mnuTransfer"},
    {"pallet_relocation", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel mnuTransfer"},
    {"pallet_relocation_by_client", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"pallet_stock_movements_update", ScreenReach::Screens, "mnuASN mnuDlvyConfirmation mnuIncoming "
     "mnuReceiptCosting mnuTransportConfirm"},
    {"parameter_get", ScreenReach::Session, ""},
    {"parameter_get2", ScreenReach::Session, ""},
    {"passenger_data_get", ScreenReach::Screens, "mnuPsgrCharter mnuPsgrDisembark mnuPsgrEmbark"},
    {"passenger_master_delete", ScreenReach::Screens, "mnuPsgrData"},
    {"passenger_master_get", ScreenReach::Screens, "mnuPsgrData"},
    {"passenger_master_update", ScreenReach::Screens, "mnuPsgrData"},
    {"pick_order_line_selected", ScreenReach::Screens, "mnuCompanyClient mnuEditSO mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg mnuRealTimeAlert"},
    {"pick_zone_transfer_get", ScreenReach::Screens, "mnuPickZoneTransfer"},
    {"pick_zone_transfer_process", ScreenReach::Screens, "mnuPickZoneTransfer"},
    {"pm_project_delete", ScreenReach::Screens, "mnuCRMProjectWarranty"},
    {"pm_project_item_get", ScreenReach::Screens, "mnuCRMProjectWarranty"},
    {"pm_project_item_serial_get", ScreenReach::Screens, "mnuCRMProjectWarranty"},
    {"pm_project_master_get", ScreenReach::Screens, "mnuCRMProjectWarranty"},
    {"pm_project_master_update", ScreenReach::Screens, "mnuCRMProjectWarranty"},
    {"pm_project_open_get", ScreenReach::Screens, "mnuCRMProjectWarranty"},
    {"pm_project_serial_delete", ScreenReach::Screens, "mnuCRMProjectWarranty"},
    {"pm_project_serial_update", ScreenReach::Screens, "mnuCRMProjectWarranty"},
    {"po_approval_check", ScreenReach::Screens, "mnuEditPO"},
    {"po_info_by_lc_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"po_release_update", ScreenReach::Screens, "mnuEditPO"},
    {"po_ship_info_update", ScreenReach::Screens, "mnuEditPO"},
    {"post_code_delivery_zone_delete", ScreenReach::Screens, "mnuRoutes"},
    {"post_code_delivery_zone_get", ScreenReach::Screens, "mnuRoutes"},
    {"post_code_delivery_zone_update", ScreenReach::Screens, "mnuRoutes"},
    {"pre_confirmation_task_check", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"prefix_listing_get", ScreenReach::Session, ""},
    {"print_queue_update", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSWorksOrder mnuASN mnuAccountPayable "
     "mnuAdjustments mnuAirWaybill mnuAutoUpload mnuBankUpdatePayment mnuBankUpdateReceipt mnuBatchBillCompute "
     "mnuBillOfLading mnuBillableService mnuBilling mnuCRMServiceAction mnuCRMSlotQuery mnuCartonItemPack "
     "mnuCompanyClient mnuCreditNote mnuCustomLot mnuDebitNote mnuDefineRpt mnuEditPO mnuEditSO mnuEnhancement "
     "mnuExport mnuFleetJobManage mnuFleetJobQuery mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobCost mnuJobRate mnuJobs mnuKittingOrder mnuLoc2Loc "
     "mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuOwnerItemTrf mnuPacking "
     "mnuPallet_Label mnuProductPrice mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQryIPick "
     "mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade mnuQueryInvoice mnuQueryKit "
     "mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt "
     "mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipmentLoad "
     "mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup "
     "mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"procedure_detail_get", ScreenReach::Screens, "mnuEnhancement"},
    {"procedure_detail_update", ScreenReach::Screens, "mnuEnhancement"},
    {"process_transfer_order", ScreenReach::Screens, "mnuOwnerItemTrf"},
    {"product_attribute_active_get", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"product_attribute_exclusion_delete", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"product_attribute_exclusion_get", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"product_attribute_exclusion_update", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"product_attribute_udf_delete", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_attribute_udf_get", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_attribute_udf_update", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_barcode_update", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_data_get", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_data_update", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_density_sequence_get", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_description_get", ScreenReach::Screens, "mnuASN mnuAdjustments mnuCRMProjectWarranty "
     "mnuCRMServiceRequest mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyProfile mnuDeKit mnuEditPO "
     "mnuEditSO mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuMRA mnuOwnerItemTrf mnuPallet_Label mnuProductSerial mnuQaOnhold mnuQaRelease mnuQryItems "
     "mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer"},
    {"product_dutiable_get", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_dutiable_update", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_field_get", ScreenReach::Screens, "mnuASN mnuAdjustments mnuCRMProjectWarranty "
     "mnuCRMServiceRequest mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyProfile mnuDeKit mnuEditPO "
     "mnuEditSO mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuMRA mnuOwnerItemTrf mnuPallet_Label mnuProductSerial mnuQaOnhold mnuQaRelease mnuQryItems "
     "mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer"},
    {"product_master_status_update", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"product_master_update", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_master_update3", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_pickface_delete", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_pickface_update2", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_prefer_location_get", ScreenReach::Session, ""},
    {"product_price_delete", ScreenReach::Screens, "mnuProductPrice"},
    {"product_price_list", ScreenReach::Screens, "mnuProductPrice"},
    {"product_price_update", ScreenReach::Screens, "mnuProductPrice"},
    {"product_serial_get", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuJobs mnuProductSerial "
     "mnuRealTimeAlert mnuReceiptCosting"},
    {"product_serial_movements_get", ScreenReach::Report, "mnuQryItems"},
    {"product_serial_pallet_carton_get", ScreenReach::Screens, "mnuOutgoing"},
    {"product_serial_sales_order_get", ScreenReach::Screens, "mnuCompanyClient mnuEditSO mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO "
     "mnuMsgCenter mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"product_size_color_class_delete", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_size_color_class_get", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_size_color_class_update", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_uom_active", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_uom_config_get", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_uom_transactions_correction", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"product_uom_whole_loose_get", ScreenReach::Screens, "mnuASN mnuAdjustments mnuEditPO mnuEditSO "
     "mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder mnuLoc2Loc "
     "mnuMRA mnuOwnerItemTrf mnuPallet_Label mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting "
     "mnuTransfer"},
    {"product_zoning_get", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"qa_get_pallet_detail", ScreenReach::Screens, "mnuQaOnhold mnuQaRelease"},
    {"qa_get_product_detail", ScreenReach::Screens, "mnuQaOnhold mnuQaRelease"},
    {"qa_onhold_pallet_item2", ScreenReach::Screens, "mnuQaOnhold mnuQaRelease"},
    {"qa_onhold_product_item", ScreenReach::Screens, "mnuQaOnhold mnuQaRelease"},
    {"qa_release_pallet_item2", ScreenReach::Screens, "mnuQaOnhold mnuQaRelease"},
    {"qa_release_product_item", ScreenReach::Screens, "mnuQaOnhold mnuQaRelease"},
    {"qty_booked_get", ScreenReach::Screens, "mnuQaOnhold mnuQaRelease"},
    {"range_document_id_get", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuBatchBillCompute "
     "mnuBillableService mnuCartonItemPack mnuCompanyClient mnuCustomLot mnuEditSO mnuExport mnuImport "
     "mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuPacking mnuProductPrice mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuShipment mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuTransfer mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"realtime_order_check", ScreenReach::Screens, "mnuRealTimeAlert"},
    {"realtime_order_emailalert", ScreenReach::Screens, "mnuRealTimeAlert"},
    {"realtime_order_get", ScreenReach::Screens, "mnuRealTimeAlert"},
    {"realtime_order_query_get", ScreenReach::Screens, "mnuRealTimeAlert"},
    {"realtime_picked_so_select", ScreenReach::Screens, "mnuRealTimeAlert"},
    {"reassign_wo", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"receipt_asn_carton_item_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_asn_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_asn_item_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_asn_line_delete", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_asn_release", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_asn_update", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_carton_exist_check", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_carton_label_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_checkin", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_checkin_batch_5", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_completed_check", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_costing_delete", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_costing_detail_create", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_costing_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_costing_post", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_costing_update", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_detail_attribute_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_item_udf", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_line_check", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_lot_batch_update", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"receipt_manual_putaway", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_pallet_get", ScreenReach::Screens, "mnuNBPutaway"},
    {"receipt_pallet_location_update", ScreenReach::Screens, "mnuNBPutaway"},
    {"receipt_scan_abort", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_scan_get", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_scan_insert", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_scan_pallet_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"receipt_scan_post", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_temp_grade_debond", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"receipt_udf_update", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"receipt_xdock_processing", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"redefine_locations", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"release_consol_pick", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"release_sales_order", ScreenReach::Screens, "mnuEditSO mnuInterWhseTransfer mnuRealTimeAlert mnuSOMerge"},
    {"release_wo_operator", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"reopen_receipt", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"report_history_insert", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"report_output_printer_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"report_template_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSWorksOrder mnuASN mnuAccountPayable "
     "mnuAdjustments mnuAirWaybill mnuAutoUpload mnuBankUpdatePayment mnuBankUpdateReceipt mnuBatchBillCompute "
     "mnuBillOfLading mnuBillableService mnuBilling mnuCRMServiceAction mnuCRMSlotQuery mnuCartonItemPack "
     "mnuCompanyClient mnuCreditNote mnuCustomLot mnuDebitNote mnuDefineRpt mnuEditPO mnuEditSO mnuEnhancement "
     "mnuExport mnuFleetJobManage mnuFleetJobQuery mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobCost mnuJobRate mnuJobs mnuKittingOrder mnuLoc2Loc "
     "mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuOwnerItemTrf mnuPacking "
     "mnuPallet_Label mnuProductPrice mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQryIPick "
     "mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade mnuQueryInvoice mnuQueryKit "
     "mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt "
     "mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipmentLoad "
     "mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup "
     "mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"reset_lockout", ScreenReach::Screens, "mnuAdminUsers"},
    {"reset_user", ScreenReach::Screens, "mnuAdminUsers"},
    {"reverse_credit_note_posting", ScreenReach::Screens, "mnuCreditNote"},
    {"reverse_debit_note_posting", ScreenReach::Screens, "mnuBillableService mnuDebitNote"},
    {"reverse_trx_adjustment", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"reverse_trx_do", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"reverse_trx_get", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"reverse_trx_receipt", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"reverse_trx_salesorder", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"rpt_airwaybill", ScreenReach::Report, "mnuAirWaybill mnuTransportOrder"},
    {"rpt_airwaybill_charges", ScreenReach::Report, ""},
    {"rpt_ams_maintenance_plan", ScreenReach::Report, ""},
    {"rpt_bank_voucher", ScreenReach::Report, ""},
    {"rpt_bill_lading", ScreenReach::Report, "mnuASN mnuBillOfLading mnuCartonItemPack mnuCompanyClient "
     "mnuEditSO mnuIncoming mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt "
     "mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuOutgoing mnuPacking "
     "mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade mnuQueryInvoice "
     "mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg mnuQueryShipment "
     "mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert mnuReceiptCosting mnuShipment mnuShipmentLoad "
     "mnuTransportOrder mnuTruckLoading"},
    {"rpt_billable_activity", ScreenReach::Report, ""},
    {"rpt_client_details", ScreenReach::Report, ""},
    {"rpt_confirm_variance", ScreenReach::Report, "mnuAMSMaintainPlan mnuAMSWorksOrder mnuASN mnuAccountPayable "
     "mnuAdjustments mnuAirWaybill mnuAutoUpload mnuBankUpdatePayment mnuBankUpdateReceipt mnuBatchBillCompute "
     "mnuBillOfLading mnuBillableService mnuBilling mnuCRMServiceAction mnuCRMSlotQuery mnuCartonItemPack "
     "mnuCompanyClient mnuCreditNote mnuCustomLot mnuDebitNote mnuDefineRpt mnuEditPO mnuEditSO mnuEnhancement "
     "mnuExport mnuFleetJobManage mnuFleetJobQuery mnuImport mnuIncoming mnuInterWhseTransfer mnuInterfaceIn "
     "mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobCost mnuJobRate mnuJobs mnuKittingOrder mnuLoc2Loc "
     "mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuOwnerItemTrf mnuPacking "
     "mnuPallet_Label mnuProductPrice mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQryIPick "
     "mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade mnuQueryInvoice mnuQueryKit "
     "mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt "
     "mnuQueryWO mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipmentLoad "
     "mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup "
     "mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"rpt_connote", ScreenReach::Report, ""},
    {"rpt_consol_works_order", ScreenReach::Report, ""},
    {"rpt_courier_waybill", ScreenReach::Report, ""},
    {"rpt_credit_note", ScreenReach::Report, "mnuClients mnuCompanyProfile mnuCreditNote mnuCustomers"},
    {"rpt_customer_list", ScreenReach::Report, "mnuCustomers"},
    {"rpt_customer_parts_list", ScreenReach::Report, "mnuCustomerItem mnuSupplierItem"},
    {"rpt_customer_tag", ScreenReach::Report, ""},
    {"rpt_customs_lot_allocation", ScreenReach::Report, "mnuCustomLot mnuUtilityMiscell"},
    {"rpt_cycle_count_worksheet", ScreenReach::Report, ""},
    {"rpt_debit_note", ScreenReach::Report, "mnuBillableService mnuClients mnuCompanyProfile mnuCustomers "
     "mnuDebitNote"},
    {"rpt_delivery_address", ScreenReach::Report, "mnuCustomers"},
    {"rpt_delivery_instruction", ScreenReach::Report, "mnuCustomers"},
    {"rpt_delivery_order", ScreenReach::Report, ""},
    {"rpt_delivery_order_priced", ScreenReach::Report, ""},
    {"rpt_enhancement_history", ScreenReach::Report, "mnuEnhancement"},
    {"rpt_exchange_rate", ScreenReach::Report, "mnuASN mnuAccountCodeSetup mnuIncoming mnuReceiptCosting"},
    {"rpt_inter_whse_transfer", ScreenReach::Report, ""},
    {"rpt_invalid_alternate_code", ScreenReach::Report, "mnuCustomLot mnuUtilityMiscell"},
    {"rpt_item_history", ScreenReach::Report, "mnuQryItems"},
    {"rpt_item_label", ScreenReach::Report, ""},
    {"rpt_item_location_status_export", ScreenReach::Report, "mnuCustomLot mnuUtilityMiscell"},
    {"rpt_item_movement_summary", ScreenReach::Report, "mnuQryItems"},
    {"rpt_item_purchase", ScreenReach::Screens, "mnuQryItems"},
    {"rpt_item_serial_status", ScreenReach::Report, "mnuQryItems"},
    {"rpt_job_costing", ScreenReach::Report, ""},
    {"rpt_kit_order", ScreenReach::Report, ""},
    {"rpt_load_invoice", ScreenReach::Report, ""},
    {"rpt_load_manifest", ScreenReach::Report, "mnuOutgoing"},
    {"rpt_load_orders", ScreenReach::Report, "mnuCompanyClient mnuEditSO mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuOutgoing mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryServiceMsg "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert mnuTruckLoading"},
    {"rpt_location_history", ScreenReach::Report, "mnuKPIWhseUsage mnuQryLocation mnuQryPallet"},
    {"rpt_location_status_attribute", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuJobs "
     "mnuRealTimeAlert mnuReceiptCosting"},
    {"rpt_mra", ScreenReach::Report, ""},
    {"rpt_msg_center", ScreenReach::Report, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice mnuManagePO "
     "mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick mnuQryIfArchive "
     "mnuQryInterface mnuQueryServiceMsg"},
    {"rpt_outstanding_tasks", ScreenReach::Report, "mnuQryItems"},
    {"rpt_owner_trf", ScreenReach::Report, ""},
    {"rpt_packing_list", ScreenReach::Report, ""},
    {"rpt_parameter_list", ScreenReach::Report, "mnuAdminConfig"},
    {"rpt_passenger_list", ScreenReach::Report, ""},
    {"rpt_pick_label", ScreenReach::Report, ""},
    {"rpt_pick_order_sorting", ScreenReach::Report, ""},
    {"rpt_product_inventory_status", ScreenReach::Report, "mnuQryItems"},
    {"rpt_product_price_list", ScreenReach::Report, "mnuProductPrice"},
    {"rpt_purchase_order", ScreenReach::Report, ""},
    {"rpt_putaway_label", ScreenReach::Report, ""},
    {"rpt_receipt", ScreenReach::Report, ""},
    {"rpt_receipt_carton_label", ScreenReach::Report, ""},
    {"rpt_sale_order_serial_list", ScreenReach::Report, "mnuASN mnuEditSO mnuIncoming mnuProductSerial "
     "mnuRealTimeAlert mnuReceiptCosting"},
    {"rpt_sales_order", ScreenReach::Report, "mnuASN mnuAdjustments mnuAdminConfig mnuBatchBillCompute "
     "mnuCustomLot mnuDlvyConfirmation mnuEditPO mnuEditSO mnuIncoming mnuInterWhseTransfer mnuItem "
     "mnuItemLite mnuItemXfr mnuJobs mnuLoc2Loc mnuOutgoing mnuOwnerItemTrf mnuPallet_Label mnuProductSerial "
     "mnuQryItems mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuShipment mnuTransfer "
     "mnuTransportConfirm mnuTruckLoading mnuUtilityMiscell"},
    {"rpt_sap_material_document", ScreenReach::Report, "mnuManageSAPMD mnuQryIfManualWksp mnuQueryDO "
     "mnuQueryGrade mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"rpt_service_quotation", ScreenReach::Report, ""},
    {"rpt_shipment_container_list", ScreenReach::Report, ""},
    {"rpt_shipment_packing_label", ScreenReach::Report, ""},
    {"rpt_shipment_packing_list", ScreenReach::Report, "mnuOutgoing"},
    {"rpt_short_order_alert", ScreenReach::Report, ""},
    {"rpt_stock_attribute", ScreenReach::Report, "mnuQryItems"},
    {"rpt_stock_count", ScreenReach::Report, ""},
    {"rpt_stock_maintenance", ScreenReach::Report, ""},
    {"rpt_stock_on_hand", ScreenReach::Report, ""},
    {"rpt_stock_status", ScreenReach::Report, ""},
    {"rpt_stocktake_inventory_status", ScreenReach::Report, "mnuStockStatusExport mnuStockTakeInit"},
    {"rpt_system_update_history", ScreenReach::Report, "mnuEnhancement"},
    {"rpt_transport_order", ScreenReach::Report, "mnuDlvyConfirmation mnuEditSO mnuRealTimeAlert "
     "mnuTransportConfirm mnuTransportOrder"},
    {"rpt_trip_manifest", ScreenReach::Report, ""},
    {"rpt_warehouse_costing", ScreenReach::Report, "mnuWhseCosts"},
    {"rpt_warehouse_location_detail", ScreenReach::Report, "mnuKPIWhseUsage mnuQryLocation mnuQryPallet"},
    {"rpt_whse_activity", ScreenReach::Screens, "mnuKPIWhseActivity"},
    {"rpt_whse_activity_barchart", ScreenReach::Screens, "mnuKPIWhseActivity"},
    {"rpt_whse_activity_summary", ScreenReach::Screens, "mnuKPIWhseActivity"},
    {"rpt_whse_aisle_utilisation", ScreenReach::Screens, "mnuKPIWhseUsage"},
    {"rpt_whse_location_usage", ScreenReach::Screens, "mnuKPIWhseUsage"},
    {"rpt_whse_operator_activity", ScreenReach::Report, "mnuKPIOperator"},
    {"rpt_whse_operator_activity_chart", ScreenReach::Screens, "mnuKPIOperator"},
    {"rpt_whse_space_reqn_projection", ScreenReach::Screens, "mnuKPIWhseUsage"},
    {"rpt_whse_zone_utilisation", ScreenReach::Screens, "mnuKPIWhseUsage"},
    {"rpt_works_order", ScreenReach::Report, "mnuAMSRequest mnuAMSWorksOrder mnuCustomLot mnuUtilityMiscell"},
    {"sales_carton_detail_create", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"sales_carton_get", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"sales_carton_update", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"sales_details_field_update", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"sales_details_line_update", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"sales_details_udf_update", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"sales_order_close_no_pick_reactivate", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"sales_order_consignment_no_update", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"sales_order_customer_reassign", ScreenReach::Screens, "mnuEditSO mnuOutgoing mnuPsgrData mnuRealTimeAlert"},
    {"sales_order_despatch_data_update", ScreenReach::Screens, "mnuTruckLoading"},
    {"sales_order_ext_update", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"sales_order_info_get", ScreenReach::Screens, "mnuBillOfLading"},
    {"sales_order_picked_get", ScreenReach::Screens, "mnuCartonItemPack"},
    {"sales_order_picked_pallet_container_update", ScreenReach::Screens, "mnuShipmentLoad"},
    {"sales_order_picked_pallet_get", ScreenReach::Screens, "mnuShipmentLoad"},
    {"sales_order_stock_available_check", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"sales_order_transport_order_generate", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert mnuTruckLoading"},
    {"sales_order_transport_order_get", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"sales_orders_ext_doc_attach_update", ScreenReach::Screens, "mnuOutgoing"},
    {"salesorder_backorder_count", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSWorksOrder mnuASN "
     "mnuAccountPayable mnuAdjustments mnuAirWaybill mnuAutoUpload mnuBankUpdatePayment mnuBankUpdateReceipt "
     "mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCRMServiceAction mnuCRMSlotQuery "
     "mnuCartonItemPack mnuCompanyClient mnuCreditNote mnuCustomLot mnuDebitNote mnuDefineRpt mnuEditPO "
     "mnuEditSO mnuEnhancement mnuExport mnuFleetJobManage mnuFleetJobQuery mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobCost mnuJobRate "
     "mnuJobs mnuKittingOrder mnuLoc2Loc mnuMRA mnuManageDOInvoicing mnuManageInvoice mnuManagePO "
     "mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch "
     "mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuProductPrice mnuPsgrCharter mnuPsgrData "
     "mnuPsgrDisembark mnuPsgrEmbark mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQueryDO "
     "mnuQueryGrade mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuTransfer mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport "
     "mnuWaybill"},
    {"sap_matdoc_relabel_process", ScreenReach::Screens, "mnuManageSAPMD mnuQryIfManualWksp mnuQueryDO "
     "mnuQueryGrade mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO "
     "mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"sap_relabel_stock_get", ScreenReach::Screens, "mnuManageSAPMD mnuQryIfManualWksp mnuQueryDO mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryRC mnuQuerySO mnuQueryShipment "
     "mnuQueryStkCnt mnuQueryWO mnuRealTimeAlert"},
    {"selected_so_items_count", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"serial_flag_check", ScreenReach::Screens, "mnuASN mnuAdjustments mnuCRMProjectWarranty "
     "mnuCRMServiceRequest mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyProfile mnuDeKit mnuEditPO "
     "mnuEditSO mnuIncoming mnuInterWhseTransfer mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuMRA mnuOwnerItemTrf mnuPallet_Label mnuProductSerial mnuQaOnhold mnuQaRelease mnuQryItems "
     "mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting mnuStockCountEntry mnuStockStatusExport "
     "mnuStockTakeInit mnuTransfer"},
    {"serial_number_asn_query", ScreenReach::Screens, "mnuQryItems"},
    {"serial_number_query", ScreenReach::Screens, "mnuQryItems"},
    {"serial_pending_get", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuJobs mnuRealTimeAlert "
     "mnuReceiptCosting"},
    {"setcode_requirement_process", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"shipment_container_get", ScreenReach::Screens, "mnuShipmentLoad"},
    {"shipment_load_delivery_order_get", ScreenReach::Screens, "mnuShipmentLoad"},
    {"shipment_no_get", ScreenReach::Session, ""},
    {"shipment_packing_close", ScreenReach::Screens, "mnuCartonItemPack mnuPacking mnuShipmentLoad "
     "mnuTruckLoading"},
    {"shipment_packing_data_update", ScreenReach::Screens, "mnuCartonItemPack"},
    {"shipment_packing_detail_carton_get", ScreenReach::Screens, "mnuCartonItemPack"},
    {"shipment_packing_detail_carton_update", ScreenReach::Screens, "mnuCartonItemPack"},
    {"shipment_packing_detail_delete", ScreenReach::Screens, "mnuPacking"},
    {"shipment_packing_detail_get", ScreenReach::Screens, "mnuPacking"},
    {"shipment_packing_get", ScreenReach::Screens, "mnuCartonItemPack mnuPacking mnuShipmentLoad "
     "mnuTruckLoading"},
    {"shipment_packing_list_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"shipment_packing_master_update", ScreenReach::Screens, "mnuCartonItemPack mnuPacking mnuShipmentLoad "
     "mnuTruckLoading"},
    {"shipment_packing_package_get", ScreenReach::Screens, "mnuCartonItemPack mnuPacking mnuShipmentLoad "
     "mnuTruckLoading"},
    {"shipment_packing_reopen", ScreenReach::Screens, "mnuCartonItemPack mnuPacking mnuShipmentLoad "
     "mnuTruckLoading"},
    {"shipment_packing_salesorder_get", ScreenReach::Screens, "mnuPacking"},
    {"shipment_packing_update", ScreenReach::Screens, "mnuPacking"},
    {"shipment_plan_get", ScreenReach::Screens, "mnuSOMerge"},
    {"singpost_building_import", ScreenReach::Screens, "mnuRoutes"},
    {"singpost_postcode_import", ScreenReach::Screens, "mnuRoutes"},
    {"singpost_street_import", ScreenReach::Screens, "mnuRoutes"},
    {"so_pending_delivery_get", ScreenReach::Screens, "mnuOutgoing"},
    {"so_picked_shipment_no_get", ScreenReach::Screens, "mnuCartonItemPack"},
    {"so_picked_shipment_no_update", ScreenReach::Screens, "mnuCartonItemPack mnuPacking mnuShipmentLoad "
     "mnuTruckLoading"},
    {"sql_client_data_copy", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"sql_database_backup", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"sql_database_vs_diskspace_check", ScreenReach::Session, ""},
    {"sql_nullify_receipt", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"sql_server_version_get", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"stock_adjustment_check", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel "
     "mnuTransfer"},
    {"stock_adjustment_update", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel "
     "mnuTransfer"},
    {"stock_attribute_check", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"stock_count_close_no_post", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"stock_count_ref_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"stock_count_whse_location_get", ScreenReach::Screens, "mnuStockCountEntry"},
    {"stock_movement_count_get", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"stock_movement_get", ScreenReach::Screens, "mnuQryItems"},
    {"stock_movements_row_id_get", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing "
     "mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"stock_movements_zone_get", ScreenReach::Screens, "mnuKPIOperator"},
    {"stock_relocation_update", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel "
     "mnuTransfer"},
    {"stocktake_blind_count_update", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"stocktake_last_get", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"stocktake_master_get", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"stocktake_posting_reverse", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"stocktake_ref_get", ScreenReach::Screens, "mnuStockCountEntry"},
    {"stored_procedure_get", ScreenReach::Screens, "mnuAdminConfig mnuCompanyClient mnuEnhancement "
     "mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO "
     "mnuManageWO mnuMsgCenter mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"supplier_count_check", ScreenReach::Session, ""},
    {"supplier_item_get", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"supplier_item_xref_delete", ScreenReach::Screens, "mnuCustomerItem mnuItem mnuItemLite mnuQryProduct "
     "mnuSupplierItem"},
    {"supplier_item_xref_update", ScreenReach::Screens, "mnuCustomerItem mnuItem mnuItemLite mnuQryProduct "
     "mnuSupplierItem"},
    {"swap_item_code", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"synchronise_pallet_location", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"synchronise_pallet_location_booked_qty", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"system_config_by_group_get", ScreenReach::Screens, "mnuAdminConfig"},
    {"system_config_grouping_get", ScreenReach::Screens, "mnuAdminConfig"},
    {"system_gridtitle_get", ScreenReach::Session, ""},
    {"system_gridtitle_resequence_get", ScreenReach::Screens, "mnuGridTitle"},
    {"system_gridtitle_resize", ScreenReach::Screens, "mnuGridTitle"},
    {"system_gridtitle_resquence", ScreenReach::Screens, "mnuGridTitle"},
    {"system_gridtitle_whse_aisle", ScreenReach::Session, ""},
    {"system_logout", ScreenReach::Session, ""},
    {"system_post_it_get", ScreenReach::Session, ""},
    {"system_post_it_update", ScreenReach::Session, ""},
    {"system_report_detail_delete", ScreenReach::Screens, "mnuDefineRpt"},
    {"system_report_detail_update", ScreenReach::Screens, "mnuDefineRpt"},
    {"system_report_get", ScreenReach::Screens, "mnuDefineRpt mnuRpt"},
    {"system_report_group_get", ScreenReach::Screens, "mnuRpt"},
    {"system_report_master_delete", ScreenReach::Screens, "mnuDefineRpt"},
    {"system_report_master_update", ScreenReach::Screens, "mnuDefineRpt"},
    {"system_report_parameter_get", ScreenReach::Screens, "mnuDefineRpt"},
    {"system_update_history_get", ScreenReach::Screens, "mnuEnhancement"},
    {"system_update_history_update", ScreenReach::Screens, "mnuEnhancement"},
    {"task_already_confirmed_check", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"task_priority_get", ScreenReach::Screens, "mnuAdminConfig"},
    {"tax_rate_bill_code_get", ScreenReach::Session, ""},
    {"tbl_street_get", ScreenReach::Screens, "mnuRoutes"},
    {"temp_label_update", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"tms_container_status_update", ScreenReach::Screens, "mnuYardGate"},
    {"tms_load_unload_point_get", ScreenReach::Screens, "mnuAMSMaintainPlan mnuAMSRegister mnuAMSRequest "
     "mnuAMSWorksOrder mnuASN mnuAccountCodeSetup mnuAccountPayable mnuAdjustments mnuAdminConfig "
     "mnuAdminGroup mnuAdminUsers mnuAirWaybill mnuAutoUpload mnuBankReconcile mnuBankUpdatePayment "
     "mnuBankUpdateReceipt mnuBatchBillCompute mnuBillOfLading mnuBillableService mnuBilling mnuCKDBox "
     "mnuCRMProjectWarranty mnuCRMServiceAction mnuCRMServiceRequest mnuCRMSlotQuery mnuCRMspecificParameter "
     "mnuCRMwarranty mnuCartonItemPack mnuClients mnuCompanyClient mnuCompanyProfile mnuComplaint "
     "mnuCreditNote mnuCustomLot mnuCustomerItem mnuCustomers mnuDeKit mnuDebitNote mnuDefineRpt "
     "mnuDeliveryManage mnuDlvyConfirmation mnuEditPO mnuEditSO mnuEmailReportSchedule mnuEnhancement "
     "mnuEntity mnuExport mnuFleetJobManage mnuFleetJobQuery mnuGridTitle mnuImport mnuIncoming "
     "mnuInterWhseTransfer mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr "
     "mnuJobCost mnuJobRate mnuJobs mnuKPIOperator mnuKPIOrder mnuKPIWhseActivity mnuKPIWhseUsage "
     "mnuKittingOrder mnuLoc2Loc mnuLocation mnuLocationsLite mnuMRA mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSAPMD mnuManageSO mnuManageWO mnuMsgCenter "
     "mnuNBDespatch mnuNBPutaway mnuOutgoing mnuOwnerItemTrf mnuPacking mnuPallet_Label mnuPickZoneTransfer "
     "mnuProductPrice mnuProductSerial mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryIfManualWksp mnuQryInterface mnuQryItems mnuQryLocation "
     "mnuQryPallet mnuQryProduct mnuQueryBank mnuQueryCredit mnuQueryDO mnuQueryDebit mnuQueryGrade "
     "mnuQueryInvoice mnuQueryKit mnuQueryPO mnuQueryPOreceipt mnuQueryPayable mnuQueryRC mnuQuerySO "
     "mnuQueryServiceMsg mnuQueryShipment mnuQueryStkCnt mnuQueryWO mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuRpt mnuSOMerge mnuShipment mnuShipmentLoad mnuStaff mnuStockCountEntry "
     "mnuStockStatusExport mnuStockTakeInit mnuSupplier mnuSupplierItem mnuTransfer mnuTransportConfirm "
     "mnuTransportOrder mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuVisitorRegistry mnuWIImport "
     "mnuWaybill mnuWhseCosts mnuWhseSetup mnuYardGate"},
    {"tms_shipment_container_get", ScreenReach::Session, ""},
    {"tms_shipment_master_close", ScreenReach::Screens, "mnuShipment"},
    {"tms_shipment_master_delete", ScreenReach::Screens, "mnuShipment"},
    {"tms_shipment_master_get", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuRealTimeAlert "
     "mnuReceiptCosting mnuShipment"},
    {"tms_shipment_master_update", ScreenReach::Screens, "mnuShipment"},
    {"tms_station_available_get", ScreenReach::Screens, "mnuYardGate"},
    {"tms_station_history_container_get", ScreenReach::Screens, "mnuTransportOrder"},
    {"tms_station_history_delete", ScreenReach::Screens, "mnuShipment"},
    {"tms_station_history_get", ScreenReach::Screens, "mnuYardGate"},
    {"tms_station_history_update", ScreenReach::Screens, "mnuShipment"},
    {"tms_station_master_create", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"tms_station_master_delete", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"tms_station_master_get", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup mnuYardGate"},
    {"tms_station_master_get2", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"tms_station_master_update", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"tms_transport_delivery_confirm", ScreenReach::Screens, "mnuDlvyConfirmation mnuTransportConfirm"},
    {"tms_transport_detail_get", ScreenReach::Screens, "mnuDlvyConfirmation mnuFleetJobManage mnuFleetJobQuery "
     "mnuTransportConfirm mnuTransportOrder"},
    {"tms_transport_detail_update", ScreenReach::Screens, "mnuTransportOrder"},
    {"tms_transport_order_delete", ScreenReach::Screens, "mnuTransportOrder"},
    {"tms_transport_order_get", ScreenReach::Screens, "mnuDlvyConfirmation mnuTransportConfirm "
     "mnuTransportOrder"},
    {"tms_transport_order_instruction_update", ScreenReach::Screens, "mnuTransportOrder"},
    {"tms_transport_order_status_update", ScreenReach::Screens, "mnuTransportOrder"},
    {"tms_transport_order_update2", ScreenReach::Screens, "mnuTransportOrder"},
    {"trade_partners_delete", ScreenReach::Screens, "mnuCompanyProfile"},
    {"trade_partners_get", ScreenReach::Screens, "mnuCompanyProfile"},
    {"trade_partners_update", ScreenReach::Screens, "mnuCompanyProfile"},
    {"transport_order_assign", ScreenReach::Screens, "mnuFleetJobManage mnuFleetJobQuery"},
    {"transport_orders_get", ScreenReach::Screens, "mnuFleetJobManage mnuFleetJobQuery"},
    {"trip_detail_charter_update", ScreenReach::Screens, "mnuPsgrCharter"},
    {"trip_detail_delete", ScreenReach::Screens, "mnuPsgrCharter"},
    {"trip_detail_get", ScreenReach::Screens, "mnuNBDespatch mnuPsgrCharter mnuPsgrDisembark mnuPsgrEmbark"},
    {"trip_detail_scheduled_update", ScreenReach::Screens, "mnuNBDespatch"},
    {"trip_detail_update", ScreenReach::Screens, "mnuPsgrDisembark mnuPsgrEmbark"},
    {"trip_master_cancel", ScreenReach::Screens, "mnuPsgrCharter"},
    {"trip_master_get", ScreenReach::Screens, "mnuNBDespatch mnuPsgrCharter mnuPsgrData mnuPsgrDisembark "
     "mnuPsgrEmbark"},
    {"trip_master_update", ScreenReach::Screens, "mnuNBDespatch mnuPsgrCharter mnuPsgrDisembark mnuPsgrEmbark"},
    {"trip_scheduled_process", ScreenReach::Screens, "mnuNBDespatch"},
    {"trip_status_update", ScreenReach::Screens, "mnuPsgrCharter mnuPsgrDisembark mnuPsgrEmbark"},
    {"trip_vessel_voyage_next", ScreenReach::Screens, "mnuPsgrDisembark mnuPsgrEmbark"},
    {"truck_load_update", ScreenReach::Screens, "mnuOutgoing mnuTruckLoading"},
    {"truckload_do_select", ScreenReach::Screens, "mnuTruckLoading"},
    {"truckload_do_unselect", ScreenReach::Screens, "mnuTruckLoading"},
    {"udf_export_data_get", ScreenReach::Screens, "mnuExport mnuImport mnuInterfaceManual"},
    {"udf_export_delete", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"udf_export_detail_get", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"udf_export_detail_update", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"udf_export_master_get", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"udf_export_master_update", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"udf_export_select_get", ScreenReach::Screens, "mnuExport mnuImport mnuInterfaceManual "
     "mnuUdfInterfaceSetup"},
    {"udf_export_select_update", ScreenReach::Screens, "mnuUdfInterfaceSetup"},
    {"udf_export_select_value_update", ScreenReach::Screens, "mnuExport mnuImport mnuInterfaceManual"},
    {"undo_receipt_checkin", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"undo_sales_order_pick_release", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"upd_config", ScreenReach::Session, ""},
    {"upd_customer_product", ScreenReach::Screens, "mnuCustomerItem mnuItem mnuItemLite mnuQryProduct "
     "mnuSupplierItem"},
    {"upd_despatch_delivery", ScreenReach::Screens, "mnuOutgoing"},
    {"upd_order_line", ScreenReach::Screens, "mnuEditPO"},
    {"upd_order_type", ScreenReach::Screens, "mnuAdminConfig"},
    {"upd_parameters", ScreenReach::Screens, "mnuAdminConfig"},
    {"upd_priority", ScreenReach::Screens, "mnuAdminConfig"},
    {"upd_purchase_order", ScreenReach::Screens, "mnuEditPO"},
    {"upd_sales_order", ScreenReach::Screens, "mnuEditSO mnuRealTimeAlert"},
    {"upd_so_line", ScreenReach::Screens, "mnuAdjustments mnuEditPO mnuEditSO mnuInterWhseTransfer mnuItem "
     "mnuItemLite mnuItemXfr mnuLoc2Loc mnuOwnerItemTrf mnuQryProduct mnuReLabel mnuRealTimeAlert mnuTransfer"},
    {"upd_supplier", ScreenReach::Screens, "mnuSupplier"},
    {"upd_uom", ScreenReach::Screens, "mnuAdminConfig"},
    {"update_abc_class", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"update_abc_value", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"update_complaint", ScreenReach::Screens, "mnuComplaint"},
    {"update_complaint_code", ScreenReach::Screens, "mnuComplaint"},
    {"update_customer_delivery", ScreenReach::Screens, "mnuCustomers"},
    {"update_delivery_confirmation", ScreenReach::Screens, "mnuDlvyConfirmation mnuTransportConfirm"},
    {"update_despatch_repack", ScreenReach::Screens, "mnuOutgoing"},
    {"update_exchage_rate", ScreenReach::Screens, "mnuAccountCodeSetup"},
    {"update_field_label", ScreenReach::Screens, "mnuAdminConfig"},
    {"update_group_access", ScreenReach::Screens, "mnuAdminGroup"},
    {"update_item_uom_dimension", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"update_kit_detail", ScreenReach::Screens, "mnuKittingOrder"},
    {"update_kit_order", ScreenReach::Screens, "mnuKittingOrder"},
    {"update_label_utility", ScreenReach::Screens, "mnuPallet_Label"},
    {"update_language", ScreenReach::Screens, "mnuAdminConfig"},
    {"update_load_summary", ScreenReach::Screens, "mnuEditSO mnuOutgoing mnuRealTimeAlert mnuShipmentLoad"},
    {"update_location_setup2", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"update_missing_label", ScreenReach::Session, ""},
    {"update_ml_description", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"update_new_language", ScreenReach::Screens, "mnuAdminConfig"},
    {"update_owner_trf_detail", ScreenReach::Screens, "mnuOwnerItemTrf"},
    {"update_owner_trf_master", ScreenReach::Screens, "mnuOwnerItemTrf"},
    {"update_product_bom", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"update_product_price", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"update_product_uom_lowest_uom", ScreenReach::Screens, "mnuItem mnuItemLite mnuQryProduct"},
    {"update_receipt_detail_udf", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"update_receipt_label_selection", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"update_receipt_master", ScreenReach::Screens, "mnuASN mnuIncoming mnuReceiptCosting"},
    {"update_receipt_serial", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuJobs mnuRealTimeAlert "
     "mnuReceiptCosting"},
    {"update_report_procedure", ScreenReach::Screens, "mnuAdminConfig"},
    {"update_salesorder_serial", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuJobs mnuRealTimeAlert "
     "mnuReceiptCosting"},
    {"update_selected_so", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"update_serial_no", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuProductSerial mnuRealTimeAlert "
     "mnuReceiptCosting"},
    {"update_stock_count", ScreenReach::Screens, "mnuStockCountEntry"},
    {"update_stock_variance", ScreenReach::Screens, "mnuStockStatusExport mnuStockTakeInit"},
    {"update_user", ScreenReach::Screens, "mnuAdminUsers"},
    {"upload_parameter_get", ScreenReach::Screens, "mnuExport mnuImport mnuInterfaceManual"},
    {"upload_temp_alternate", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"upload_update_product", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"user_access_fr_group_update", ScreenReach::Screens, "mnuAdminUsers"},
    {"user_accessible_area", ScreenReach::Screens, "mnuEditSO mnuJobs mnuRealTimeAlert"},
    {"user_group_access_control_copy", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_access_control_get", ScreenReach::Session, ""},
    {"user_group_access_control_update", ScreenReach::Screens, "mnuAdminGroup mnuDefineRpt"},
    {"user_group_access_update", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_authorised_get", ScreenReach::Session, ""},
    {"user_group_check", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_client_customer_get", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_client_customer_update", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_field_access_control_get", ScreenReach::Session, ""},
    {"user_group_field_access_control_update", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_field_control_get", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_get", ScreenReach::Session, ""},
    {"user_group_members_update", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_tasks_priority_get", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_tasks_priority_update", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_group_zone_access_get", ScreenReach::Screens, "mnuAdminGroup"},
    {"user_login_count_get", ScreenReach::Session, ""},
    {"user_login_favorites_update", ScreenReach::Session, ""},
    {"user_login_history_update", ScreenReach::Session, ""},
    {"user_preference_update", ScreenReach::Session, ""},
    {"userid_not_lockout_get", ScreenReach::Screens, "mnuAdminConfig"},
    {"util_movements_history_closing_qty_update", ScreenReach::Screens, "mnuBillableService"},
    {"validate_item_attributes", ScreenReach::Screens, "mnuAdjustments mnuItemXfr mnuLoc2Loc mnuReLabel "
     "mnuTransfer"},
    {"validate_procedure", ScreenReach::Session, ""},
    {"validate_wi_import", ScreenReach::Session, ""},
    {"value_add_activity_get", ScreenReach::Session, ""},
    {"value_add_activity_update", ScreenReach::Screens, "mnuASN mnuDlvyConfirmation mnuEditSO mnuIncoming "
     "mnuJobs mnuRealTimeAlert mnuReceiptCosting mnuTransportConfirm"},
    {"value_add_service_delete", ScreenReach::Screens, "mnuASN mnuDlvyConfirmation mnuEditSO mnuIncoming "
     "mnuJobs mnuRealTimeAlert mnuReceiptCosting mnuTransportConfirm"},
    {"visitor_registry_get", ScreenReach::Screens, "mnuVisitorRegistry"},
    {"visitor_registry_update", ScreenReach::Screens, "mnuVisitorRegistry"},
    {"walkorder_resequence", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"warehouse_costs_copy", ScreenReach::Screens, "mnuWhseCosts"},
    {"warehouse_costs_delete", ScreenReach::Screens, "mnuWhseCosts"},
    {"warehouse_costs_get", ScreenReach::Screens, "mnuWhseCosts"},
    {"warehouse_costs_handling_get", ScreenReach::Screens, "mnuWhseCosts"},
    {"warehouse_costs_simulation_clear", ScreenReach::Screens, "mnuWhseCosts"},
    {"warehouse_costs_update", ScreenReach::Screens, "mnuWhseCosts"},
    {"warehouse_custom_lot_get", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"warehouse_custom_lot_reasign", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"warehouse_delivery_get", ScreenReach::Screens, "mnuRoutes"},
    {"warehouse_sales_order_get", ScreenReach::Screens, "mnuDeliveryManage"},
    {"warehouses_delete", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"warehouses_update", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"waybil_id_next", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuBatchBillCompute "
     "mnuBillableService mnuCartonItemPack mnuCompanyClient mnuCustomLot mnuEditSO mnuExport mnuImport "
     "mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuItemXfr mnuJobs mnuKittingOrder "
     "mnuLoc2Loc mnuManageDOInvoicing mnuManageInvoice mnuManagePO mnuManageReceipt mnuManageReplenish "
     "mnuManageSO mnuManageWO mnuMsgCenter mnuNBDespatch mnuOutgoing mnuPacking mnuProductPrice mnuQaOnhold "
     "mnuQaRelease mnuQryIPick mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg mnuReLabel mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuShipment mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit "
     "mnuTransfer mnuTruckLoading mnuUdfInterfaceSetup mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"waybill_parameter_update", ScreenReach::Screens, "mnuEntity"},
    {"waybill_update", ScreenReach::Screens, "mnuWaybill"},
    {"whse_location_matrix_duplicate", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"whse_move_import", ScreenReach::Screens, "mnuASN mnuAutoUpload mnuCustomLot mnuEditSO mnuExport mnuImport "
     "mnuIncoming mnuInterfaceIn mnuInterfaceManual mnuInterfaceOut mnuJobs mnuOutgoing mnuRealTimeAlert "
     "mnuReceiptCosting mnuRoutes mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit mnuUdfInterfaceSetup "
     "mnuUtilityMiscell mnuWIImport mnuWaybill"},
    {"whse_move_update", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"whse_task_location_change", ScreenReach::Screens, "mnuCompanyClient mnuManageDOInvoicing mnuManageInvoice "
     "mnuManagePO mnuManageReceipt mnuManageReplenish mnuManageSO mnuManageWO mnuMsgCenter mnuQryIPick "
     "mnuQryIfArchive mnuQryInterface mnuQueryServiceMsg"},
    {"wi_import_data_element_get", ScreenReach::Screens, "mnuWIImport"},
    {"wi_import_file_log_update", ScreenReach::Screens, "mnuWIImport"},
    {"wi_upload_client", ScreenReach::Screens, "mnuWIImport"},
    {"wi_upload_customer", ScreenReach::Screens, "mnuWIImport"},
    {"wi_upload_product", ScreenReach::Screens, "mnuWIImport"},
    {"wi_upload_stock", ScreenReach::Screens, "mnuWIImport"},
    {"work_in_progress_check", ScreenReach::Screens, "mnuOutgoing"},
    {"zero_balance_client_stock", ScreenReach::Screens, "mnuCustomLot mnuUtilityMiscell"},
    {"zone_checkin_despatch_update", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"zone_client_warehouse_get", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuJobs mnuRealTimeAlert "
     "mnuReceiptCosting"},
    {"zone_location_dimension_get", ScreenReach::Screens, "mnuASN mnuEditSO mnuIncoming mnuItem mnuItemLite "
     "mnuQryProduct mnuRealTimeAlert mnuReceiptCosting"},
    {"zone_no_location_check", ScreenReach::Screens, "mnuASN mnuAdjustments mnuAutoUpload mnuClients "
     "mnuCustomLot mnuCustomers mnuEditSO mnuExport mnuImport mnuIncoming mnuInterfaceIn mnuInterfaceManual "
     "mnuInterfaceOut mnuItem mnuItemLite mnuItemXfr mnuJobs mnuKPIWhseUsage mnuLoc2Loc mnuNBDespatch "
     "mnuOutgoing mnuPallet_Label mnuPsgrCharter mnuPsgrData mnuPsgrDisembark mnuPsgrEmbark mnuQaOnhold "
     "mnuQaRelease mnuQryLocation mnuQryPallet mnuQryProduct mnuReLabel mnuRealTimeAlert mnuReceiptCosting "
     "mnuRoutes mnuRpt mnuShipmentLoad mnuStockStatusExport mnuStockTakeInit mnuTransfer mnuUdfInterfaceSetup "
     "mnuUtilityMiscell mnuVisitorRegistry mnuWIImport mnuWaybill mnuWhseCosts"},
    {"zone_station_delete", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"zone_station_get", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"zone_station_update", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
    {"zones_update", ScreenReach::Screens, "mnuLocation mnuLocationsLite mnuWhseSetup"},
};

// The row count comes from the table's size in bytes divided by that of its first row, so it
// follows when rows are added or removed: a table of 72 bytes with rows of 24 would give 3. The
// division has to stand in this file, after the initializer, because only there does the compiler
// know the array's length. The table ends without a marker row, so a loop over it needs this count
// as its bound. The cast turns the unsigned size_t quotient into an int.
const int kScreenMenusCount = int(sizeof(kScreenMenus) / sizeof(kScreenMenus[0]));

} // namespace server
