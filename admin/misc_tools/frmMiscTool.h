#pragma once
// "System Utility - Miscellaneous Tools": the administrators' workbench. The list on the
// left holds the tools the server grants the signed-on user's group; choosing one resets
// the shared controls, shows the tool's frame beside the list, captions the two shared
// buttons and prepares the code picker; the buttons then run the chosen tool by its
// code (compared exactly). The instance tagged "g_fCustomLot" is the customs lots
// registry.

#include "admin/misc_tools/ImportWorkspace.h"
#include "framework/Screen.h"

#include <QDateTime>
#include <QHash>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

class frmMiscTool : public framework::Screen {
    Q_OBJECT
public:
    frmMiscTool();
    ~frmMiscTool() override;

    void Form_Activate() override;
    void cmdHelp() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    QString toolBarLetters() const override;

    // Events, also for the tests.
    void grdMenu_Click();
    void cmdUpdate_Click();
    void cmdUpdate2_Click();
    void cboCode_DropDown();
    void cboOrder_DropDown();
    void tabInterface_Click();
    void cboOrderNo_DropDown();
    void cmdOrderHelp_Click();
    void cboFileName_DropDown();
    void grdLogs_Click();
    void cmdSelect_Click();
    void cmdDeSelect_Click();
    void cboProductType_DropDown();
    void grdLotCustoms_Click();
    void txtLotNo_LostFocus();
    void cboAssigned_DropDown();

    // The product import: every non-blank line of `path` to the server, the outcome in
    // the logs, the file moved to the processed or failed folder. The export writes the
    // client's product attributes, the import's own layout.
    void Upload_Products(const QString& path);
    void Export_Product_Data(const QString& path);
    const misctools::ImportWorkspace& workspace() const { return workspace_; }

    // The chosen tool's code and description; empty before the first selection.
    QString toolCode() const { return toolCode_; }
    QString toolDescription() const { return toolDescription_; }
    // Whether this version runs the tool of `code` (its frame says so when it does not).
    static bool toolBuilt(const QString& code);
    bool registryInstance() const;

protected:
    void loadScreen() override;
    void Form_Unload(bool& Cancel) override;

private:
    void Load_Tool_Menu();
    void Reset_Tool_Frames();
    void Show_Tool_Frame(controls::Frame* frame);
    void Setup_Tool();
    void Open_Customs_Lot_Registry();

    // The tools of the document frame.
    void Update_Consignment_No();
    void Email_PreAlert();
    // The client's despatch records up to the date picked.
    void Clear_Despatch();
    // The interface file of the selected tab's kind, and the document date change.
    void Export_Interface_File();
    void Change_Document_Date();
    QString selectedTabKey() const;
    // The server call of one product line.
    QString productLineCall(const QString& line) const;
    // The document corrections: the notes of the document (`noteKind`, none when empty) first, then
    // `procedure` (its name and a blank) with client, document and user; the document box
    // empties on success only.
    void Correct_Document(const QString& procedure, const QString& noteKind);

    controls::Frame* frame(const QString& name) const;

    // The data clean-up tools (DataCleanUp.cpp): their set-up after the shared one, and
    // their actions; Run_Data_Tool answers whether the tool code is one of them.
    void Setup_Data_Tool();
    bool Run_Data_Tool();
    void Run_Client_Data_Reset(const QString& Msg, const QString& Refusal);
    void Copy_Client_Data();
    // The database utilities (DatabaseUtilities.cpp): their controls, declared with the
    // screen's, and their actions.
    void Declare_Utility_Controls();
    void Setup_Utility_Tool();
    void Run_SQL_Query();
    void Backup_Database();
    void Clear_System_Log();
    void Export_AR_Debit_Notes();
    // The item attribute exclusion list (AttributeExclusion.cpp).
    void Declare_Exclusion_Controls();
    void Setup_Exclusion_Tool();
    void Load_Active_Attributes();
    void Load_Excluded_Attributes();
    // Client, customer, item and type as the exclusion calls send them.
    QString exclusionKeys() const;
    long attributeRow_ = 0;
    // The customs lot and batch tools (CustomsTools.cpp).
    void Declare_Customs_Controls();
    void Setup_Customs_Tool();
    void Update_Receipt_Lot_Batch(const QString& receipt);
    void Debond_Temp_Grade(const QString& receipt);
    void Print_Tool_Report(bool preview);
    // The customs lots registry (CustomsLotRegistry.cpp); Print_Lot_Allocation answers
    // whether the registry's report was the one asked for.
    void Declare_Registry_Controls();
    void Setup_Registry();
    void Load_Customs_Lots();
    void Save_Customs_Lot();
    bool Print_Lot_Allocation(bool preview);
    long lotRow_ = 0;
    // The stock corrections, the walk sequence and the product tools (StockTools.cpp):
    // their controls, their set-up after the shared one, and the buttons (false when the
    // chosen tool is none of them).
public:
    // The reverse transactions (ReverseTransactions.cpp); Run_Reversal_Tool answers
    // whether the chosen tool is the reversal.
    void Declare_Reversal_Tool();
    void Setup_Reversal_Tool();
    bool Run_Reversal_Tool();
    void tabTrxType_Click();
    void cboReversedStatus_Click();
    void cboRef_DropDown();
    void Load_Reversal_List(const QString& reference);
    bool reversalKeepsStatus() const;
    void Declare_Stock_Tools();
    void Setup_Stock_Tool();
    bool Run_Stock_Tool(bool second);
    void cboCustomer_Click();
    void Load_Aisles();
    void tabWalkSeq_Click();
    void grdAisle_Click();
    void cmdItemHelp_Click();
    void Load_Works_Orders();
    void Duplicate_Location_Matrix();
    void Transfer_Client_Warehouse();
    void Setup_Pallet_Tool();
    void Enable_Pallet_Boxes();
    void cboPallet_DropDown();
    void Load_Available_Pallets();
    void Load_Pallet_Locations();
    void cboLocation_DropDown();
    void Correct_Pallet_Location();
    void Merge_Location_Pallets();
    void tabClassification_Click();
    void Update_ABC_Classification();
    void Update_Cycle_Count_Frequency();
    void cboItem_Change();
    void cboItem_DropDown();
    void Load_Item_Packings();
    void Show_Packing();
    void Dimension_LostFocus(controls::TextBox* box);
    void tabUOM_Click();
    void Update_UOM_Dimension();
    void Change_Lowest_UOM();
    // The volume the dimension update sends: the computed one at full precision while
    // the box shows it, else the box's text.
    QString volumeToSend() const;
    void cboWorksOrder_Click();
    void Reassign_Works_Order();
    void Release_Works_Order();
    void Correct_Booked_Stock();
    void Adjust_Opening_Balance();
    void Remove_Stock_Ownership();
    void Resequence_Walk_Order(const QString& warehouse);
    void Swap_Item_Code();
    void Activate_Client_Items();
    void Deactivate_Client_Items();
    void Update_Product_Price();
    // The alternate code check (AltCodeCheck.cpp): the file's lines staged on the server,
    // then "Invalid Alternate Code.rpt" for the client.
    void Declare_Alt_Code_Controls();
    void cmdProductBrowse_Click();
    void Check_Alternate_Codes();
    // The warehouse move (WarehouseMove.cpp); Run_Move_Tool answers whether the chosen
    // tool is the move (`second`: the location file export).
    void Declare_Move_Tool();
    bool Run_Move_Tool(bool second);
    void cboNewWhse_DropDown();
    void cmdFileSelect_Click();
    void Update_Warehouse_Move();
    void Export_Location_File();

private:
    void Set_Client_Item_Status(const QString& question, const QString& status);
    QString uomCall(const QString& packing) const;

    controls::FlexGrid* grdMenu_ = nullptr;
    controls::Frame* fraCode_ = nullptr;
    controls::Label* lblCode_ = nullptr;
    controls::ComboBox* cboCode_ = nullptr;
    controls::Frame* fraPassWord_ = nullptr;
    controls::CommandButton* cmdUpdate_ = nullptr;
    controls::CommandButton* cmdUpdate2_ = nullptr;
    controls::Frame* fraLotCustom_ = nullptr;
    controls::Label* lblOrder_ = nullptr;
    controls::ComboBox* cboOrder_ = nullptr;
    controls::Label* lblConsignment_ = nullptr;
    controls::TextBox* txtConsignment_ = nullptr;
    controls::ComboBox* cboCustomer_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::DTPicker* txtDelivery_ = nullptr;
    controls::TabStrip* tabInterface_ = nullptr;
    controls::Label* lblFilePrefile_ = nullptr;
    controls::TextBox* txtFilePrefix_ = nullptr;
    controls::CommandButton* cmdOrderHelp_ = nullptr;
    controls::Label* lblFileExport_ = nullptr;
    controls::ComboBox* cboOrderNo_ = nullptr;
    controls::ComboBox* cboFileName_ = nullptr;
    misctools::ImportWorkspace workspace_;

    QString toolCode_;
    QString toolDescription_;
    long selectedRow_ = 0;
    bool pickerTyped_ = false;
    bool firstActivationPending_ = true;
    // The tool-frame geometry in pixels, taken at the first activation.
    QRect toolFrameGeometry_;
    QDateTime openedAt_;
};
