#pragma once
// The sales-order entry screen: one client's order for one of its customers, entered,
// looked up, amended, deleted and carried through its life: header, lines, stock check
// and release to the warehouse, pick tasks and their assignment, the delivery order.
// One instance for the whole program ("mnuEditSO"); the real-time monitor drills down by
// setting cboClient and cboOrder and calling cmdGet.
//
// The screen's parts live in one file each:
//   frmSOEntry.cpp          layout, load and activation, options, Clear, Get, Save,
//                           Delete, printing, the status-driven enabling
//   frmSOEntry_Header.cpp   the header's load and save, its extension record, the order
//                           type, the shipment, the customer and the delivery details
//   frmSOEntry_Lines.cpp    the line grid, the line read, item entry, the free-stock and
//                           bonded rules, the line save and removal
//   frmSOEntry_Release.cpp  release, pick generation and assignment, despatch label,
//                           billing, the short-supply mail and the delivery order
//   frmSOEntry_Attributes.cpp  the line's attribute boxes and pages, their look-ups,
//                           the stock query, user fields, custom lot, qualified barcodes
//   frmSOEntry_Transport.cpp   the transport tab and the order's transport order
//
// Call texts are built argument by argument with Sql_Value; the header and line saves
// have their own builders (headerSaveText, lineSaveText), which the tests read too.

#include "framework/Screen.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Image;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace sales_orders {

class frmSOEntry : public framework::Screen {
    Q_OBJECT
public:
    frmSOEntry();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPSO"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdPostIt() override;
    void cmdHelp() override;
    void Form_Activate() override;

    // ---- routines the parts call on each other (and tests one by one) ----------------------

    // The screen (frmSOEntry.cpp).
    void Load_SO_Config();
    void Confirm_Client();
    void Clear_SO_Header();
    void Clear_SO_Detail();
    void Enable_SO_Keys(bool enabled);
    void Set_Release_Button();
    void tabPage_Click();
    void tabOption_Click();
    void txtStatus_Change();
    void DeleteSalesOrder();
    void Run_SO_Report(const QString& reportName, bool preview);
    void Print_SO(bool preview);
    void Print_Transport_Order(bool preview);
    void cboOrder_DropDown();
    void cboClient_DropDown();
    void cmdDeliveryData_Click();
    void cmdFileAttachment_Click();
    void cmdSODuplicate_Click();
    void cmdSODetailCopy_Click();
    void cmdSetcode_Click();
    void cmdCarton_Click();
    // The order's delivery advance shipping notice: the customer's file, its mail and
    // the customer tag.
    void cmdDliveryASNFile_Click();
    // The user's right to the client and customer; false after the server's message.
    bool clientAllowed();

    // The header (frmSOEntry_Header.cpp). True when an order was loaded.
    bool GetSOInfo(bool showRefusal);
    void Update_Sales_Order();
    bool SOExtUpdate();
    void cboOrderType_Click();
    void cboShipment_Click();
    void cmdCustomerReassign_Click();
    void Show_Delivery_Address(const QStringList& texts);
    void Read_Customer_Info();
    void Select_Customer();
    void cboCustomer_DropDown();
    void cboCustomerName_DropDown();
    void cboCustomer_LostFocus();
    void cboDlvr_Code_LostFocus();
    void cboWarehouse_Click();
    void cmdDelivery_Click();
    void cmdETA_Click();
    void txtDelivery_Change();
    void cmdMap_Click();
    QString headerSaveText() const;
    QString extensionText() const;

    // The lines (frmSOEntry_Lines.cpp).
    void LoadSODetail();
    void grdSales_Click();
    void GetSOLine();
    bool Validate_SO_Item();
    void cboItemNo_LostFocus();
    void cboItemNo_DropDown();
    void cmdSubstitute_Click();
    void cboSerialNo_DropDown();
    void cboGrade_Click();
    void Save_SO_Line();
    bool Update_SO_Line();
    void SOLineRemove();
    QString lineSaveText() const;

    // The line's attributes and user fields (frmSOEntry_Attributes.cpp).
    static constexpr int kAttributeSlots = 18;
    void AttributeInit(const QString& item);
    void AttributeClear();
    void AttributeValuesClear();
    void AttributeRead();
    void AttributeShow();
    bool AttributeShown(const QString& code) const;
    void AttributeTabsBuild(int count);
    void tabAttribute_Click();
    void cmdParam_Click(int index);
    void StockQuery(const QString& mode, const QString& itemRequired, bool withGradeAndLot);
    void cmdStockMatrix_Click();
    void cboQty2_DropDown();
    void cboCustomLot_DropDown();
    void cmdCustomLot_Click();
    void SODetailFieldUpdate(const QString& field, const QString& value);
    void cmdUDFUpdate_Click();
    void cmdAttribute_Click();
    // The value an attribute code (any case) names; nullptr for a code outside the table.
    QVariant* attributeValue(const QString& code);
    // Qualified barcode scanning.
    void LoadScanIdentifiers(const QString& client);
    void txtBarcode_KeyPress(int& keyAscii);
    void ProcessBarcode(const QString& text);
    void ProcessBarcodeField(const QString& field);
    bool ScannedLineComplete();

    // The transport order (frmSOEntry_Transport.cpp).
    void Setup_Transport_Tab();
    void GetSOTransportOrder();
    void cmdTOupdate_Click();
    QString transportGenerateText() const;

    // Release, picks and documents (frmSOEntry_Release.cpp).
    void cmdRelease_Click();
    void Export_Sales_Order();
    void EmailAlert(const QString& client, const QString& customer, const QString& order);
    void cmdPickLine_Click();
    void Assign_Picks();
    void cmdDespatchLabel_Click();
    void cmdDebitNote_Click();
    void cmdDO_Click();
    void Print_DO();
    void cmdInvoice_Click();

    // ---- state ------------------------------------------------------------------------------
    QString m_sOrderMode = QStringLiteral("NEW");
    QString m_sPage = QStringLiteral("HEADER");
    QDateTime m_dtOpened;
    bool m_bClientCheckOn = true;
    bool m_bClientTyped = false;
    QString m_sUserName;
    QString m_sUserEmail;
    // System options.
    QString m_sDefaultSOType;
    bool m_bSOInventory = false;
    bool m_bNoBackdateDelivery = false;
    bool m_bClearForItem = false;
    QString m_sStockQueryMethod;
    QString m_sBondedPrefix;
    int m_nBondedPrefixLen = 0;
    bool m_bCustomLotAsPermit = false;
    bool m_bUserSORelease = false;
    // Client options.
    bool m_bExportSalesOrder = false;
    bool m_bPrintSalesOrder = false;
    bool m_bPickInProgressAdvice = false;
    bool m_bNoAdvanceSO = false;
    bool m_bMandatoryDocRef = false;
    // Kept for the other parts.
    QString m_sOrderClass;
    QString m_sCustDefaultGrade;
    int m_nPickWindow = 0;
    int m_nDeliveryWindow = 0;
    double m_dOldLineQty = 0;
    long m_nSelectedRow = 0;
    bool m_bItemDroppedDown = false;
    // The attribute values of the line.
    QVariant m_vLotNo, m_vBatchNo, m_vItemSize, m_vItemColor, m_vItemClass, m_vProdDate, m_vExpiryDate, m_vSupplier,
        m_vLocationPicked, m_vCustomLot, m_vPallet, m_vPPQPacking, m_vPPQQty, m_vOriginCountry, m_vCurrency,
        m_vUnitPrice, m_vLineDiscount, m_vLineGST, m_vReceiptDate, m_vOwner, m_vWeight, m_vHeight, m_vDepth,
        m_vWidth, m_vCatchWeight, m_vUserDefined;
    // The client's scan markers.
    QString m_sScanStart, m_sScanEnd, m_sScanItem, m_sScanQty, m_sScanPallet, m_sScanLot, m_sScanBatch, m_sScanSize,
        m_sScanColor, m_sScanClass, m_sScanExpiry, m_sScanProduction;
    bool m_bScanSave = false;
    // Edits typed since the order was last loaded, cleared or saved: an activation keeps
    // them rather than reading the order again.
    bool m_bEdited = false;

    // ---- controls ---------------------------------------------------------------------------
    controls::CommandButton *cmdRelease{}, *cmdPickAssign{}, *cmdDO{}, *cmdInvoice{}, *cmdDespatchLabel{},
        *cmdDliveryASNFile{}, *cmdDeliveryData{}, *cmdFileAttachment{}, *cmdSODuplicate{}, *cmdSODetailCopy{},
        *cmdCustomerReassign{}, *cmdDelivery{}, *cmdETA{}, *cmdDate{}, *cmdMap{}, *cmdDebitNote{}, *cmdUDFUpdate{},
        *cmdPickLine{}, *cmdCustomLot{}, *cmdStockMatrix{}, *cmdSubstitute{}, *cmdAttribute{}, *cmdTOupdate{},
        *cmdSetcode{}, *cmdCarton{};
    controls::Frame *fraAttribute{}, *fraRemark{}, *fraLineUDF{}, *fraStock{}, *fraAddOn{};
    controls::Frame* fraAttributes[3]{};
    controls::TabStrip* tabAttribute{};
    controls::Label* lblParam[kAttributeSlots + 1]{};
    controls::TextBox* txtParam[kAttributeSlots + 1]{};
    controls::CommandButton* cmdParam[kAttributeSlots + 1]{};
    controls::Label* lblUOM{};
    controls::Image* imgPhoto{};
    controls::TabStrip *tabPage{}, *tabOption{};
    controls::Frame *fraSOheader{}, *fraHeader{}, *fraDetail{}, *fraInstruction{}, *fraDelivery{}, *fraTransport{},
        *fraCustom{}, *fraBilling{}, *fraDlvryAddress{};
    controls::ComboBox *cboClient{}, *cboOrder{}, *cboOrderType{}, *cboCustomer{}, *cboCustomerName{},
        *cboWarehouse{}, *cboDespatch{}, *cboDeliveryTerm{}, *cboOperator{}, *cboDlvr_Code{}, *cboShipment{},
        *cboCarrier{}, *cboVehicle{}, *cboRoute{}, *cboShipMode{}, *cboContainer{}, *cboCustomType{},
        *cboPaymentTerm{}, *cboCurrency{}, *cboItemNo{}, *cboItemName{}, *cboUOM{}, *cboUOM2{}, *cboQty2{},
        *cboGrade{}, *cboCustomLot{}, *cboSerialNo{};
    controls::TextBox *txtStatus{}, *txtDateEntry{}, *txtReference{}, *txtCustPO{}, *txtDelivery{}, *txtETA{},
        *txtContact{}, *txtPhone{}, *txtDlvr_to{}, *txtDlvr_Street{}, *txtDlvr_Bldg{}, *txtDlvr_Street3{},
        *txtDlvr_Town{}, *txtDlvr_State{}, *txtDlvr_Country{}, *txtDlvr_PostCode{}, *txtPickingInstr{},
        *txtPackingInstr{}, *txtDeliveryInstr{}, *txtRemarks{}, *txtInvoice{}, *txtHostInvoice{},
        *txtConsignment{}, *txtStop{}, *txtVessel{}, *txtVoyageNo{}, *txtETD{}, *txtAWB{}, *txtHAWB{}, *txtBL{},
        *txtSealID{}, *txtNumTrip{}, *txtDeliveryOrder{}, *txtWorksOrder{}, *txtDatePicked{}, *txtDatePacked{},
        *txtDateDOPrint{}, *txtDateDespatched{}, *txtDateClosed{}, *txtTransportOrder{}, *txtLoading{},
        *txtETDTime{}, *txtLoadRef{}, *txtGoodsDescr{}, *txtUnloadRef{}, *txtETATime{}, *txtPrice{},
        *txtCustomPermit{}, *txtCustomText1{}, *txtCustomText2{}, *txtCustomerVAT{}, *txtBill_To{},
        *txtBill_Street{}, *txtBill_Bldg{}, *txtBill_Street3{}, *txtBill_Town{}, *txtBill_State{},
        *txtBill_Country{}, *txtBill_PostCode{}, *txtDebitNote{}, *txtLineNo{}, *txtQty{}, *txtLineStatus{},
        *txtUserDefined{}, *txtLineRemark{}, *txtBarcode{};
    controls::TextBox* txtSoUDF[6]{};
    controls::TextBox* txtUDF[7]{};
    controls::CheckBox *chkBackOrder{}, *chkFullPickFlag{}, *chkServiceNonBill{};
    controls::DTPicker* dtpPickDate{};
    controls::Label *lblDocumentRef{}, *lblPickedBy{}, *lblUpdate{}, *lblUpdateBy{}, *lblCustomLot{}, *lblBarcode{};
    controls::FlexGrid* grdSales{};

protected:
    void loadScreen() override;
    void Form_Unload(bool& Cancel) override;

private:
    void declareTop();
    void declareHeaderPage();
    void declareOptionFrames();
    void declareDetailPage();
    void connectEvents();
    void connectHeaderEvents();
    void connectLineEvents();
    void connectAttributeEvents();
    void watchEdits();
    // Whether the screen may act on the order shown: a number and the mode "EXISTING".
    bool orderReady();
    void runOrderTool(const QString& form, const QString& function);
    // True while the screen itself fills its fields (no edit is recorded).
    int m_nFilling = 0;
    friend struct Filling;
};

// While alive, the screen's own writes to its fields are not taken as the user's edits.
struct Filling {
    explicit Filling(frmSOEntry* f) : form(f) { ++form->m_nFilling; }
    ~Filling() { --form->m_nFilling; }
    frmSOEntry* form;
};

void registerSOEntryScreen();

// What the delivery ASN of an order is called and says: the document number (host
// invoice, else invoice, else order, the first not blank), the file name (prefix and
// number made one safe file name, the type after it: CSV, XLS, XLSX or TXT, anything else
// XLS) and the mail's body.
struct DeliveryAsnNotice {
    QString documentNo;
    QString fileName;
    QString body;
    bool orderNumberUsed = false;
};
DeliveryAsnNotice deliveryAsnNotice(const QString& prefix, const QString& fileType, const QString& hostInvoice,
                                    const QString& invoice, const QString& order);

} // namespace sales_orders
