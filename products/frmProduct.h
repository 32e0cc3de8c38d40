#pragma once
// The product screen: one screen for the three product menu options, each instance with
// its own tab set and tool-bar letters (its Tag), and a read-only mode taken from the
// menu option's description. The client and product chosen at the top are loaded into
// every tab at once; the tab in front decides what Clear, Save and Delete do.
//
// The class is written in one file per area: frmProduct.cpp (the frame: load and
// activation, client and product choice, the product load, the clear routines),
// frmProduct_Layout.cpp (the controls), frmProduct_Tabs.cpp (the tab rules, the command
// dispatch, the product save and delete), frmProduct_Record.cpp (the product record and
// its alternate description), frmProduct_Zones.cpp (storage zones, the pallet fit, pick
// sequence and pick faces) and frmProduct_Uom.cpp (the packing levels and their save).
//
// Further areas have files of their own: frmProduct_Barcode.cpp, frmProduct_Partners.cpp,
// frmProduct_Bom.cpp, frmProduct_Lookups.cpp, frmProduct_Notes.cpp (notes, attributes and
// the tracking flags' rules) and frmProduct_Warranty.cpp (warranty and customs duty).

#include "framework/Screen.h"

#include <QDateTime>
#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Image;
class Label;
class MaskEdBox;
class TabStrip;
class TextBox;
} // namespace controls

class frmProduct : public framework::Screen {
    Q_OBJECT
public:
    frmProduct();
    ~frmProduct() override;

    // "CGO" and, for an instance that may change products, "DS".
    QString toolBarLetters() const override;

    // The load in its own order: the first tab set, then the contract's set-up and
    // translation, then the screen's defaults.
    void Form_Load() override;
    void Form_Activate() override;

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;
    void cmdPostIt() override;

    // ---- the frame ----
    void Get_Product();
    void Clear_Product_Screen();
    void Clear_Product_Key();
    void Clear_Product_Fields();
    void Clear_Partner_Fields();
    void Clear_Partner_Grid();
    void Clear_Warranty_Fields();
    void Load_Client_Settings(const QString& client);
    bool Get_Customer_Owner_Flag(const QString& client);
    void Set_Edit_Frames_Enabled(bool enabled);
    void Set_UOM_Frame_State(int zoneGridRows);
    void Set_Product_Grid_Titles(controls::FlexGrid& grid);

    // ---- the tabs and the product as a whole ----
    bool ProductDataUpdate();
    void Delete_Product();

    // ---- the record ----
    bool Load_Product();
    void Default_Pallet_Level();
    bool Save_Product_Master();
    // The product's master record (`ProductMasterRecord`) as the screen holds it, in the
    // order of the arguments of "product_master_update" (1 to 64).
    QStringList ProductMasterRecord() const;
    void Save_Product_Master_Extra();
    void Load_Alternate_Description(QString& language);
    void Save_Alternate_Description(QString& language);

    // ---- zones, pick faces, pick sequence ----
    void Load_Product_Zones();
    // False when a zone row failed (its error was shown).
    bool Save_Product_Zones();
    bool Check_Zone_Location_Fit();
    void Load_Density_Sequence(const QString& client, controls::ComboBox* list);
    void Load_Pickfaces();
    void Save_Pickface();
    void Delete_Pickface();
    void Clear_Pickface_Fields();

    // ---- packing levels ----
    void Load_UOM_Config();
    Q_INVOKABLE QString PackingValid();
    void Show_UOM_Row();
    void Compute_Pack_Volume(controls::TextBox* box);
    bool Check_UOM_Active(const QString& client, const QString& item, const QString& packing);
    void Write_UOM_Row(int row);
    void Insert_UOM_Row(int row);
    void Append_UOM_Row();
    void Clear_UOM_Entry();
    // False when the hierarchy was refused or a level was not stored (its message was
    // shown).
    bool Save_UOM_Hierarchy();

    // ---- barcodes ----
    void Load_Barcodes();
    void Save_Barcode();
    void Delete_Barcode();
    void Clear_Barcode_Fields();

    // ---- partner codes ----
    void Load_Partner_Codes();
    void Save_Partner_Code();
    void Delete_Partner_Code();

    // ---- notes and user-defined attributes ----
    void Load_String_Data();
    void Save_String_Data();
    void Init_Product_Fields();
    void Load_UDF_Attributes();
    void Save_UDF_Attribute(const QString& value);
    // ---- bill of materials ----
    void Load_BOM();
    void Save_BOM_Line();
    void Delete_BOM_Line();
    void Clear_BOM_Fields();
    double Compute_BOM_Total();

    // ---- warranty and customs duty ----
    void Load_Warranty_Attributes();
    void Save_Warranty_Attributes();
    void Load_Duty();
    void Save_Duty();
    void Show_IMO_Label();
    // The parameter group a classification box looks up; empty for another box.
    static QString lookupGroup(const QString& box);

    // ---- the screen state ----
    QString m_sTabKey;
    QString m_sPrevTabKey;
    QString m_sLastClient;
    QString m_sLastItem;
    bool m_bNewItem = false;
    bool m_bEditable = true;
    bool m_bUomChanged = false;
    bool m_bFirstActivate = true;
    bool m_bClientTyped = false;
    bool m_bClientDropDown = false;
    // The client whose missing expiry setting the user was told of last.
    QString expiryToldFor_;
    bool m_bCustomerOwner = false;
    bool m_bDefaultPallet = false;
    bool m_bUomAuto = false;
    QString m_sBondedGrade;
    int m_nNameLength = 0;
    QDateTime m_dtOpened;
    bool m_bOwnerClearAtLoad = false;
    int m_nUomRow = 0;
    int m_nZoneRow = 0;
    int m_nPickfaceRow = 0;
    int m_nBarcodeRow = 0;
    int m_nPartnerRow = 0;
    int m_nBomRow = 0;
    int m_nUdfRow = 0;

    // Whether this instance may change products: not in query mode, and declared with
    // Save and Delete. Fixed at the first activation.
    bool canChange() const { return m_bEditable && !m_bQueryTag; }

protected:
    void loadScreen() override;

private:
    void queryProductStock(const QString& mode, bool inMode);
    // The controls, in frmProduct_Layout.cpp.
    void declareFrame();
    void declareBasicTab();
    void declareGroupTab();
    void declarePriceTab();
    void declareUomTab();
    void declarePickfaceTab();
    void declareLaterTabs();
    void setEntryLengths();
    void connectEvents();

    // The frame's events.
    void cboClient_Change();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboItem_Change();
    void cboItem_DropDown();
    void cboItem_LostFocus();
    void lblProductName_Click();
    void txtProductName_Change();
    void cboAlternate_DropDown();
    void cboSubstitute_DropDown();
    void txtxRef_Change();
    void chkDGflag_Click();
    void chkSize_Click();
    void cboLanguage_Click();
    void cmdSaveAltDescr_Click();
    void lockClientWhileItem();
    void searchProduct(QWidget* searchBox, const QString& mode);

    // The tabs.
    void tabPage_Click();
    bool selectTabByKey(const QString& key);
    void selectFirstTab();
    void layoutForTab();
    void runTabWork();

    // Zones and pick faces.
    void cmdZone_Click();
    void cmdZoneDelete_Click();
    void grdZones_Click();
    void mskDegreeFr_LostFocus();
    void mskDegreeTo_LostFocus();
    void checkTemperatureRange();
    void cboPickSeq_LostFocus();
    void cboLocation_DropDown();
    void grdPickLocation_Click();
    void normaliseNumberBox(QWidget* box);

    // Packing levels.
    void cmdAddUnit_Click();
    void cmdRemoveUnit_Click();
    void cmdUOMSetupHelp_Click();
    void grdUOM_Click();
    void cboUOMtype_Click();
    void txtQty_LostFocus();
    bool checkUomEntry();
    void placeUomEntry();
    void setUomFixedRow();

    // The classification look-ups and pictures.
    void connectLookups();
    void txtNestingFactor_LostFocus();
    void cboImageFile_DropDown();
    void cmdFileAttachment_Click();
    void cmdStock_Click();
    void Query_Product_Stock();
    void Query_Product_Stock_In_Mode(const QString& mode);
    void cmdNestingCalculator_Click();
    void cmdPGSizeColorClass_Click();
    // Shows the picture file in the image box; a missing or unreadable file empties it.
    void setPicture(QWidget* image, const QString& path);

    // Bill of materials.
    void cboPartsNo_DropDown();
    void cboPartsNo_LostFocus();
    void grdBOM_Click();

    // Partner codes.
    void grdStockOwner_Click();
    void cboCodeOwner_DropDown();
    void cboCodeOwner_LostFocus();
    void chkOwner_UserClick();

    // Notes, attributes, the tracking flags, the warranty.
    void grdString_Click();
    void grdUDF_Click();
    void cboUDFvalue_DropDown();
    void tabSerial_Click(const QString& key);
    void chkExpiry_Click();
    void cboManufacturer_Click();

    // Barcodes.
    void grdBarcode_Click();
    // Empties what a successful barcode save does not keep.
    void emptyBarcodeEntry();

    // Runs an updating call and shows a refusal (a negative status) with its detail;
    // true when the server answered a status of 0 or more.
    bool runAccepted(const QString& call);

    // Reading and writing the controls.
    QString client() const;
    QString item() const;
    QString textOf(const char* name) const;
    void setTextOf(const char* name, const QString& text);
    void clearTexts(std::initializer_list<const char*> names);
    controls::ComboBox* combo(const char* name) const;
    controls::CheckBox* check(const char* name) const;
    controls::TextBox* box(const char* name) const;
    controls::FlexGrid* grid(const char* name) const;
    QString checkYN(const char* name) const;
    void setCheck(const char* name, const QString& value);

    bool m_bQueryTag = false;
    // A zone or hierarchy step of the last product save failed.
    bool m_bLaterStepFailed = false;
    QString m_sStatusPanelText;

    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboItem_ = nullptr;
    controls::TextBox* txtProductName_ = nullptr;
    controls::Label* lblItemCode_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::TabStrip* tabSerial_ = nullptr;
    controls::FlexGrid* grdUOM_ = nullptr;
    controls::FlexGrid* grdZones_ = nullptr;
    controls::FlexGrid* grdPickLocation_ = nullptr;
};
