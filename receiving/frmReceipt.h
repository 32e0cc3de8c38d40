#pragma once
// The goods-receipt screen: one class for three menu options, its mode fixed by the
// instance's Tag at the first activation: "g_fIncoming" (and any other Tag) receipt
// entry and check-in, "g_fASN" advance shipping notices, "g_fReceiptCosting" receipt
// costing.
//
// A receipt runs: the client's defaults fill the header (warehouse, receipt type,
// location assignment); Save on the HEADER page sends the header and shows the server's
// number and status; on the DETAIL page each Save sends the line entry as one pallet
// (by pallet) or as one quantity the server splits into pallets (by item), after the
// pallet's existing location is checked; Check In saves the header once more and takes
// the cross-dock, manual or system road, then sends the client's confirmation file,
// prints the goods-received note and e-mails the receipt advice where the client and
// the configuration ask for them.
//
// The screen's parts live in one file each:
//   frmReceipt.cpp          layout, load and activation, modes, pages, tool-bar commands,
//                           Clear, Get, Delete, printing
//   frmReceipt_Header.cpp   the header: load, save and its field rules, client defaults
//   frmReceipt_Lines.cpp    the line entry, the detail grid, adding lines and pallets
//   frmReceipt_CheckIn.cpp  Check In with its three roads, Checkin Line
//   frmReceipt_BreakBulk.cpp  break bulk: packing onto sales-order requirements
//   frmReceipt_Launchers.cpp  pallet labels and the line entry's pop-up launchers
//   frmReceipt_Costing.cpp  the costing page: cost lines, totals, posting
//   frmReceipt_Side.cpp     the side commands
//
// Pallet ids are shown without the pallet suffix and sent with it (g_sPalletSuffix).
// The form-level state keeps the names every part of the screen shares.

#include "framework/Screen.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace platform {
class Recordset;
}

namespace receiving {

inline const QString kTagIncoming = QStringLiteral("g_fIncoming");
inline const QString kTagASN = QStringLiteral("g_fASN");
inline const QString kTagReceiptCosting = QStringLiteral("g_fReceiptCosting");

// The attribute boxes of a line.
inline constexpr int kAttributeBoxes = 18;

// The twenty attribute tags of a receipt line, in the order the line keeps them.
const QStringList& lineAttributeTags();

// The number of pallets a quantity fills: the whole part of qty / perPallet, plus one
// when the quantity and the pallet's equivalent, each rounded half to even, leave a
// remainder. 0 for an equivalent of 0.5 or less, and for a count beyond 32 bits.
long palletCount(double qty, double perPallet);

// Which road a Check In takes: "XDOCK" (receipt type "XDOCK-D"), "MANUAL" (location
// assignment "MANUAL"), otherwise "SYSTEM".
QString checkInRoad(const QString& receiptType, const QString& locAssign);

class frmReceipt : public framework::Screen {
    Q_OBJECT
public:
    frmReceipt();

    QString toolBarLetters() const override;

    void cmdClear() override;
    void cmdDelete() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdPostIt() override;
    void cmdHelp() override;

    Q_INVOKABLE void Print_Report(bool preview);
    // A receipt document (report template) with parameters 1 the client, 2 the receipt.
    void Run_Receipt_Report(const QString& report, const QString& client, const QString& receipt, bool preview);
    Q_INVOKABLE bool ASNItemValidate();

    // ---- the screen's routines, which its parts call on each other (and tests one by one)

    // Frame (frmReceipt.cpp).
    void Setup_Receipt_Mode();
    void Clear_Receipt_Header();
    void Delete_Receipt();
    void Delete_Receipt_Line();
    void Set_Header_Edit_State();
    void tabPage_Click();
    void tabInputMethod_Click();
    void Set_Check_In_Buttons();

    // Header (frmReceipt_Header.cpp).
    void Load_Receipt_Header(const QString& client, const QString& receipt, const QString& reserved);
    // False when the user declined, the server refused or gave no answer.
    bool Save_Receipt_Header();
    // The header save's call text (35 arguments).
    QString headerSaveText() const;
    void Apply_Client_Receipt_Defaults();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboReceiptType_Click();
    void cboLocAssign_Click();
    void cboShipment_Click();
    void cboWarehouse_Click();
    void cboPurchase_DropDown();
    void cboPurchase_LostFocus();
    void Load_Purchase_Order_Header();
    void cboCustomer_DropDown();
    void cboCustomer_LostFocus();
    void Load_Pending_Sales_Orders();
    // After the header's sales-order look-up: the order's customer ("get_sales_order").
    void Load_Sales_Order_Customer();
    void cboSupplier_DropDown();
    void cboSupplier_LostFocus();
    void cboReceiptNo_DropDown();
    void cboDocRef_DropDown();
    void Update_Pallet_Stock_Movements();
    void cmdDate_Click();
    void Confirm_Receipt_Date_Change();
    void cmdETA_Click();
    void cboPallet_DropDown();
    void cboPallet_LostFocus();

    // Lines (frmReceipt_Lines.cpp).
    void cboItemNo_DropDown();
    void cboItemDescr_DropDown();
    void cboItemNo_Leave();
    void Load_Item_Defaults();
    QString Get_ASN_Item_Grade(const QString& client, const QString& receipt, const QString& item);
    void Load_Receipt_Line(long lineNo);
    // Back on the screen after work elsewhere: the statuses of the receipt, of its lines
    // and of the line shown, as they stand now; what is typed stays.
    void Refresh_Statuses();
    void Set_Line_Scan_State();
    void Clear_Line_Quantities();
    void Clear_Line_Entry();
    void Load_Receipt_Detail_Grid();
    bool Check_Receipt_Lines();
    void cboLinePO_DropDown();
    void cboLinePO_LostFocus();
    void cboLocation_Change();
    void cboLocation_LostFocus();
    void cboLocation_DropDown();
    void cboUOM2_GotFocus();
    void txtQty2_GotFocus();
    void txtQty2_LostFocus();
    void Grid_Click();
    void Add_Receipt_Line();
    long Count_Receipt_Pallets();
    void Check_Pallet_Location(controls::ComboBox* location, const QString& warehouse, QString& pallet);
    void cmdPallet_Click();
    QString Default_Pallet_No();
    // The pallet id a new line is shown with, as the serial-number capture and the break
    // bulk ask for it: the same proposal as Default_Pallet_No.
    QString Next_Receipt_Pallet() { return Default_Pallet_No(); }
    void Refresh_Receipt_Line(const QString& lineNo);

    // Line attributes and the line save (frmReceipt_Attributes.cpp).
    void Load_Item_Attributes(const QString& item);
    void Load_Line_Attributes(short lineNo, const QString& kind);
    void Clear_Attribute_Slots();
    void Clear_Line_Attributes();
    void Collect_Line_Attributes();
    void Build_Attribute_Tabs(short rows);
    void tabAttribute_Click();
    void cmdParam_Click(int index);
    // Sends the line entry with all its attributes; the answer row, unread.
    std::unique_ptr<platform::Recordset> Save_Receipt_Line(double qty, const QString& salesOrder,
                                                           const QString& pallet, const QString& check);
    // What the server answered a line: `answered` false when it gave no answer (said so)
    // or the user declined the -200 question.
    struct LineAnswer {
        bool answered = false;
        long status = 0;
        QString lineNo;
    };
    // Sends one line (pallet as stored) and handles its answer as every line save does:
    // -200 asked and resent with "N" on Yes, a refusal shown with the error icon, a note
    // with the information icon.
    LineAnswer Send_Receipt_Line(double qty, const QString& salesOrder, const QString& storedPallet);

    // Break bulk (frmReceipt_BreakBulk.cpp).
    void cmdBreakBulk_Click();
    void Load_SO_Requirements();
    void grdSalesOrder_Click();
    void cmdCustomerPallet_Click();
    void cmdSOUpdate_Click();
    // Books the packed requirements and the rest as lines; false (nothing booked, the
    // message shown) while the packing cannot be booked.
    bool Save_BreakBulk_Lines();
    // The requirement frame hidden, the line entry and receipt commands usable again.
    void Close_SO_Requirements();
    // The packed quantities of the requirement grid added up.
    double Packed_SO_Total() const;

    // The notice page (frmReceipt_Notice.cpp).
    void Load_ASN_Lines();
    void grdASN_Click();
    void cboASNItemNo_DropDown();
    void cboASNItemDescr_DropDown();
    void cboASNItemNo_LostFocus();
    void Load_ASN_Item_Setup();
    void Save_ASN_Line();
    void Clear_ASN_Entry();
    void Delete_ASN_Line();
    void cmdASNRelease_Click();
    QString noticeLineText() const;

    // Pallet labels and the launchers (frmReceipt_Launchers.cpp).
    void cmdLabel_Click();
    // The label file of the receipt (a line's labels when `sline` is set) written to the
    // data folder's Label folder and handed to the print command; false when nothing was
    // written (said so).
    bool ReceiptBCLabel(const QString& sClient, const QString& sReceipt, const QString& sline,
                        const QString& palletId);
    void Print_GRN_Label_Report(const QString& client, const QString& receipt);
    // The attribute-series request: 25 values, as cmdAttribute's Tag joins them.
    QStringList attributeRequest() const;
    void cmdAttribute_Click();
    bool Check_Scan_Entry(const QString& noReceiptMessage);
    void Open_Receipt_Scan(const QString& caption, const QString& kind);
    void cmdQbarcode_Click();
    void cmdScan_Click();
    // What Serial No finds missing, as one text (empty when nothing is); fills a blank
    // pallet under manual put-away.
    QString Serial_Entry_Problems();
    void cmdSerial_Click();
    void cmdQueryPO_Click();
    void Apply_PO_Line(const QStringList& result);
    void cmdVAService_Click();

    // The costing page (frmReceipt_Costing.cpp).
    void declareCostingPage();
    void Enter_Costing_Page();
    void Create_Receipt_Costing();
    void Load_Receipt_Costing();
    void grdCosting_Click();
    void cbotxtCostID_DropDown();
    void Costing_Currency_DropDown(controls::ComboBox* combo);
    void Save_Costing_Line();
    void Clear_Costing_Entry();
    void Clear_Costing_Totals();
    void Delete_Receipt_Costing();
    void cmdProcess_Click();
    // The cost line's update (14 arguments).
    QString costingUpdateCall() const;
    long m_nCostingRow = 0;

    // Side commands (frmReceipt_Side.cpp).
    void cmdNullifyReceipt_Click();
    void cmdEmailGRN_Click();
    void cmdJobCost_Click();
    void cmdDebitNote_Click();
    void cmdExportReceiptData_Click();
    void cmdReceiptCartonLabel_Click();
    void cmdFileAttachment_Click();
    void cmdLabelUtility_Click();
    void cmdLocation_Click();
    void cmdUpdateUDF_Click();

    // Check-in (frmReceipt_CheckIn.cpp).
    void cmdCheckIn_Click();
    bool Manual_Checkin();
    bool Confirm_Receipt_Putaway();
    bool Cross_Dock_Process();
    bool Receipt_Completed_Check(const QString& client, const QString& receipt);
    void cmdLineCheckIn_Click();
    // The confirmation file's base name: the client's file prefix; "ORDER_NO" in any
    // letter case stands for the receipt number when `replaceOrderNo`.
    QString confirmationFileName(const QString& client, const QString& receipt, bool replaceOrderNo) const;

    // ---- the screen state every part shares
    QString sCurrentTab;
    QString sInitialStatus;
    QString sASNFlag;
    bool bRcptClear4Item = false;
    bool bRcvdDateChange = false;
    bool bLocationPallet = false;
    bool bPrtCheckList = false;
    bool bPrtGRN = false;
    bool bPrintPreview = false;
    bool bCheckListDone = false;
    bool bNewReceipt = false;
    bool bManualPutaway = false;
    bool bCheckInAllowed = false;
    QString sExportInShip;
    QString sEmailReceiptProc;
    bool bClearCheckIn = false;
    bool bClearItemData = false;
    QString sPalletMarker;
    bool bDetailEntered = false;
    int nInputMethod = 1;
    QDateTime dtOpened;
    bool bActivated = false;
    bool bItemLookupArmed = false;
    bool bSkipGridClick = false;
    bool bClientChanged = false;
    bool bClientDropDown = false;
    bool bASNItemDropDown = false;
    QString sLastPO;
    QString vReceiptDate;
    QString sGridRow;
    QString sLineStatus;
    QMap<QString, QString> LineAttributes;
    long nSalesOrderRow = 0;

    // ---- controls the parts and the tests reach directly
    controls::Frame* fraClient = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::Frame* fraCosting = nullptr;
    controls::Frame* fraASN = nullptr;
    controls::Frame* fraReceiptCommand = nullptr;
    controls::Frame* fraASNCommand = nullptr;
    controls::Frame* fraCostingCommand = nullptr;
    controls::Frame* fraSalesOrder = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::TabStrip* tabInputMethod = nullptr;
    controls::Label* lblReceipt = nullptr;
    controls::Label* lblASN = nullptr;
    controls::Label* lblRF = nullptr;
    controls::Label* lblCheckSum = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboReceiptNo = nullptr;
    controls::ComboBox* cboReceiptType = nullptr;
    controls::ComboBox* cboLocAssign = nullptr;
    controls::TextBox* txtDate = nullptr;
    controls::ComboBox* cboDocRef = nullptr;
    controls::ComboBox* cboPurchase = nullptr;
    controls::ComboBox* cboCustomType = nullptr;
    controls::TextBox* txtCustomPermit = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::ComboBox* cboWarehouse = nullptr;
    controls::ComboBox* cboCheckIn = nullptr;
    controls::ComboBox* cboZone = nullptr;
    controls::ComboBox* cboShipment = nullptr;
    controls::ComboBox* cboShipMode = nullptr;
    controls::ComboBox* cboCarrier = nullptr;
    controls::ComboBox* cboSupplier = nullptr;
    controls::TextBox* txtSupplier = nullptr;
    controls::TextBox* txtETA = nullptr;
    controls::TextBox* txtAWB = nullptr;
    controls::TextBox* txtHAWB = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::TextBox* txtVessel = nullptr;
    controls::TextBox* txtVoyageNo = nullptr;
    controls::ComboBox* cboContainer = nullptr;
    controls::ComboBox* cboSalesOrder = nullptr;
    controls::ComboBox* cboTrucker = nullptr;
    controls::TextBox* txtVehicle = nullptr;
    controls::TextBox* txtBL = nullptr;
    controls::TextBox* txtSealID = nullptr;
    controls::TextBox* txtRemarks = nullptr;
    controls::ComboBox* cboOperator = nullptr;
    controls::ComboBox* cboPalletType = nullptr;
    controls::TextBox* txtPalletQty = nullptr;
    controls::TextBox* txtDebitNote = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::ComboBox* cboItemNo = nullptr;
    controls::ComboBox* cboItemDescr = nullptr;
    controls::ComboBox* cboGrade = nullptr;
    controls::ComboBox* cboLinePO = nullptr;
    controls::ComboBox* cboLocation = nullptr;
    controls::ComboBox* cboPallet = nullptr;
    controls::ComboBox* cboUOM2 = nullptr;
    controls::TextBox* txtQty2 = nullptr;
    controls::ComboBox* cboUOM = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::TextBox* txtLineStatus = nullptr;
    controls::TextBox* txtLineRemark = nullptr;
    QList<controls::TextBox*> txtUDF;
    controls::FlexGrid* Grid = nullptr;
    controls::FlexGrid* grdCosting = nullptr;
    controls::TextBox* txtLine = nullptr;
    controls::ComboBox* cbotxtCostID = nullptr;
    controls::TextBox* txtCostItemDesc = nullptr;
    controls::TextBox* txtCostGrade = nullptr;
    controls::TextBox* txtCostUOM = nullptr;
    controls::TextBox* txtCostQty = nullptr;
    controls::ComboBox* cboInvoiceCurrency = nullptr;
    controls::TextBox* txtUnitCost = nullptr;
    controls::TextBox* txtInvoiceTotal = nullptr;
    controls::TextBox* txtServiceTotal = nullptr;
    controls::TextBox* txtLCF = nullptr;
    controls::ComboBox* cboLocalCurrency = nullptr;
    controls::TextBox* txtExchangeRate = nullptr;
    controls::FlexGrid* grdASN = nullptr;
    controls::CommandButton* cmdPallet = nullptr;
    controls::CommandButton* cmdScan = nullptr;
    controls::CommandButton* cmdSerial = nullptr;
    controls::CommandButton* cmdAttribute = nullptr;
    controls::CommandButton* cmdQbarcode = nullptr;
    controls::CommandButton* cmdLabelUtility = nullptr;
    controls::CommandButton* cmdLocation = nullptr;
    controls::CommandButton* cmdQueryPO = nullptr;
    controls::CommandButton* cmdLineCheckIn = nullptr;
    controls::CommandButton* cmdUpdateUDF = nullptr;
    controls::CommandButton* cmdCheckIn = nullptr;
    controls::CommandButton* cmdLabel = nullptr;
    controls::CommandButton* cmdNullifyReceipt = nullptr;
    controls::CommandButton* cmdDebitNote = nullptr;
    controls::CommandButton* cmdJobCost = nullptr;
    controls::CommandButton* cmdEmailGRN = nullptr;
    controls::CommandButton* cmdExportReceiptData = nullptr;
    controls::CommandButton* cmdASNRelease = nullptr;
    controls::CommandButton* cmdProcess = nullptr;
    controls::CommandButton* cmdBreakBulk = nullptr;
    controls::CommandButton* cmdReceiptCartonLabel = nullptr;
    controls::CommandButton* cmdVAService = nullptr;
    controls::CommandButton* cmdFileAttachment = nullptr;
    // The break-bulk requirement frame.
    controls::FlexGrid* grdSalesOrder = nullptr;
    controls::TextBox* txtSOCustomer = nullptr;
    controls::TextBox* txtSOSalesOrder = nullptr;
    controls::TextBox* txtSOPallet = nullptr;
    controls::TextBox* txtSOuom = nullptr;
    controls::TextBox* txtSOReqdQty = nullptr;
    controls::TextBox* txtSOPackedQty = nullptr;
    controls::CommandButton* cmdCustomerPallet = nullptr;
    controls::CommandButton* cmdSOUpdate = nullptr;
    // The notice page's line entry.
    controls::TextBox* txtASNLine = nullptr;
    controls::ComboBox* cboASNItemNo = nullptr;
    controls::ComboBox* cboASNItemDescr = nullptr;
    controls::ComboBox* cboASNUOM = nullptr;
    controls::TextBox* txtASNQty = nullptr;
    controls::ComboBox* cboASNGrade = nullptr;
    controls::ComboBox* cboASNPO = nullptr;
    // The attribute panel: boxes 1 to 18 at indices 0 to 17.
    controls::Frame* fraAttribute = nullptr;
    controls::TabStrip* tabAttribute = nullptr;
    QList<controls::Label*> lblParam;
    QList<controls::TextBox*> txtParam;
    QList<controls::CommandButton*> cmdParam;
    QWidget* imgPhoto = nullptr;

protected:
    void loadScreen() override;
    void Form_Activate() override;

private:
    void declareClientFrame();
    void declareHeaderFrame();
    void declareDetailFrame();
    void declareNoticePage();
    void declareAttributePanel();
    void declareCommandFrames();
    void declareSalesOrderFrame();
    void connectBreakBulkEvents();
    void connectEvents();
    void connectHeaderEvents();
    void connectLineEvents();
    // The pages' frames: exactly the one of the selected page shown.
    void showPageFrame();
    // The page strip back on `key` without running its rules.
    void selectPageQuietly(const QString& key);
    // A status row's texts (sqlstatus, sqlmsg, sqlmsg2); false without a row.
    static bool readStatus(platform::Recordset* rs, long* status, QString* msg, QString* msg2);
    QString previousTab_;
    // The client whose settings the screen holds.
    QString clientApplied_;
    // The client whose defaults the screen shows: a client chosen in the look-up has had
    // them, and leaving the box afterwards does not load (and ask) them again.
    QString defaultsApplied_;
};

void registerReceiptScreen();

// Shows a dialog the receipt screen opened modally, runs `afterwards` on it (unless it
// is gone) and lets it go, whether it unloaded itself or only hid.
void runReceiptDialog(QWidget* dialog, const std::function<void(QWidget*)>& afterwards = {});

} // namespace receiving
