#pragma once
// The stock maintenance screen: changes to stock already in the warehouse, one pallet of
// one client at a time. One instance per menu option, its Tag fixing the mode for its
// life: "g_fTransfer" pallet relocation (T), "g_fItemXfr" item transfer between pallets
// (U), "g_fAdjustments" stock adjustment (A), "g_fReLabel" relabel (L), "g_fLoc2Loc" the
// location-to-location frame (T).
//
// A movement runs: the client field reads the client's lists and flags; the pallet field
// finds the pallet's location; Get lists the pallet's stock lines and shows the first;
// the user edits the line's fields and, for items whose serial numbers are kept by
// pallet, chooses serial numbers; Save checks, draws a reference number when the field is
// empty and calls the mode's update, which sends one call, writes the serial numbers and
// shows the answer; on success Save refreshes the pallet's lines.
//
// The screen's parts live in one file each:
//   frmStockMaintain.cpp            layout, load and activation, modes, client and
//                                   warehouse fields, Clear, Get, printing
//   frmStockMaintain_Attributes.cpp the attribute fields, their checks and look-ups, and
//                                   the attribute validation
//   frmStockMaintain_Pallet.cpp     the pallet and location fields
//   frmStockMaintain_Lines.cpp      the stock lines of the pallet and the product field
//   frmStockMaintain_Serial.cpp     the serial-number frame and the serial writes
//   frmStockMaintain_Save.cpp       Save: the checks of each mode and the dispatch
//   frmStockMaintain_Updates.cpp    the four updates Save dispatches to
//   frmStockMaintain_Loc2Loc.cpp    the location-to-location frame and its moves
//
// Every field filled from the chosen stock line keeps the line's value in its Tag and
// the user's value in its text; the checks and updates compare the two. Pallets are
// typed and shown without the pallet suffix; the calls that take a stored pallet append
// g_sPalletSuffix.

#include "framework/Screen.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace controls

namespace stock {

// The menu tags and what each one makes of the screen.
inline const QString kTagTransfer = QStringLiteral("g_fTransfer");
inline const QString kTagItemTransfer = QStringLiteral("g_fItemXfr");
inline const QString kTagAdjustments = QStringLiteral("g_fAdjustments");
inline const QString kTagRelabel = QStringLiteral("g_fReLabel");
inline const QString kTagLoc2Loc = QStringLiteral("g_fLoc2Loc");

inline constexpr const char* kStockMaintenanceReport = "SYSRPT - STOCK MAINTENANCE REPORT";

// The longest destination location a location pallet id can be formed with.
inline constexpr int kLocationPalletMaxLocation = 17;

// The location pallet of a destination: the warehouse cut to what 17 characters less
// the location leave, trimmed, "-", the location. Empty for a location longer than 17.
QString locationPalletId(const QString& warehouse, const QString& location);

class frmStockMaintain : public framework::Screen {
    Q_OBJECT
public:
    frmStockMaintain();

    QString toolBarLetters() const override;

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // The server's check of a complete attribute set (the 22 fields of a stock line's
    // attributes, in their order); true when it accepts them, errors shown.
    bool ItemAttributeValidate(const QString& sClient, const QString& sItemNo, const QString& sGrade,
                               const QString& sLotNo, const QString& sBatchNo, const QString& sExpiryDate,
                               const QString& sProdDate, const QString& sSupplier, const QString& sOwner,
                               const QString& sItemSize, const QString& sItemColor, const QString& sItemClass,
                               const QString& sCountryOrigin, const QString& sPPQpacking, const QString& sPPQqty,
                               const QString& sCustomLot, const QString& sUserDefined, const QString& sPackHeight,
                               const QString& sPackWidth, const QString& sPackDepth, const QString& sPackWeight,
                               const QString& sCatchWeight);

    // ---- the screen's routines, which its parts call on each other (and tests one by one)

    // Modes and fields (frmStockMaintain.cpp).
    void Setup_Mode();
    void Reset_Attribute_Fields();
    void Clear_Item_Fields();
    void Clear_Grids();
    void Load_Pallet_Items(const QString& warehouse, const QString& location, const QString& storedPallet,
                           const QString& client);
    void Print_Maintenance_Report(bool preview);
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboWarehouse_LostFocus();

    // Attributes (frmStockMaintain_Attributes.cpp).
    // The date checks: false, after the message, for a text that is no date.
    bool checkDateField(controls::TextBox* field, const QString& message);
    bool cboReceiptDate_LostFocus();
    void cboReceiptDate_DropDown();
    void cboGrade_Click();
    void cboOwner_GotFocus();
    void lookUpItemAttribute(controls::ComboBox* field, const QString& kind);
    void cmdEnableAddItem_Click();

    // Pallet and location (frmStockMaintain_Pallet.cpp).
    void cboPallet_Change();
    void cboPallet_DropDown();
    void cboPallet_LostFocus();
    void cboPallet_Click();
    void cboLocation_LostFocus();
    void lookUpLocation(controls::ComboBox* field, controls::ComboBox* warehouseField);
    void cboDestPallet_DropDown();
    void cboDestPallet_LostFocus();
    void cmdPallet_Click();
    void cmdItemPallet_Click();

    // Stock lines (frmStockMaintain_Lines.cpp).
    void Display_Item_Attributes();
    void Enable_Item_Attributes(const QString& client, const QString& item);
    void grdItem_Click();
    void cboItem_DropDown();
    void cboItem_LostFocus();

    // Serial numbers (frmStockMaintain_Serial.cpp).
    void LoadSerial();
    void cmdSerialSelect_Click();
    void grdSrc_DblClick();
    void grdDest_DblClick();
    void cmdSelectAll_Click();
    void cmdUnSelectAll_Click();
    void cmdSerialAdd_Click();
    bool UpdateSerialPallet(const QString& recNum);
    bool UpdateSerialAdjustment();

    // Save (frmStockMaintain_Save.cpp).
    bool Validate_Item_Save();

    // The updates (frmStockMaintain_Updates.cpp).
    bool UpdatePalletLocation();
    bool UpdateItemRelocation();
    bool UpdateStockAdjust();
    bool UpdateItemRelable();

    // The location-to-location frame (frmStockMaintain_Loc2Loc.cpp).
    void Load_Location_Lines(controls::FlexGrid* grid, const QString& warehouse, const QString& location,
                             const QString& client);
    // False when the move was not sent (no TO place, the same place, no reference).
    bool Move_Location_Line();
    void cboWhseFrom_DropDown();
    void cboLocationFrom_DropDown();
    void cboLocationTo_DropDown();
    void cboClientID_DropDown();
    void grdFrom_Click();
    void grdFrom_DblClick();

    // The call texts, built from what the fields show.
    QString palletItemsText(const QString& warehouse, const QString& location, const QString& storedPallet,
                            const QString& client) const;
    QString lineText() const;
    QString palletRelocationText(const QString& confirmation) const;
    QString itemRelocationText(const QString& checkFlag) const;
    QString stockAdjustmentText(const QString& procedure) const;
    QString itemRelabelText() const;
    QString locationLinesText(const QString& warehouse, const QString& location, const QString& client) const;
    QString locationMoveText() const;

    // ---- the form-level state every part shares
    QString m_sMode;
    QString destPalletLeft_; // the destination pallet when its box was last left
    QString m_sWarehouse;
    QString m_sLocation;
    QString m_sRecNum;
    long m_nItemRow = 0;
    long m_nFromRow = 0;
    bool m_bAllowQARelabel = false;
    bool m_bLocationPallet = false;
    bool m_bStkAdjAuthorisation = false;
    bool m_bClientChanged = false;
    bool m_bItemLookup = false;
    QDateTime m_dtOpened;
    bool m_bActivated = false;

protected:
    void loadScreen() override;
    void Form_Activate() override;

private:
    // Layout (frmStockMaintain.cpp).
    void declareSource();
    void declareDestination();
    void declareAttributes();
    void declareSerialFrame();
    void declareLoc2Loc();
    void connectEvents();
    void connectAttributeEvents();
    void connectPalletEvents();
    void connectLineEvents();
    void connectSerialEvents();
    void connectLoc2LocEvents();
    void loadFromLines();
    void loadToLines();
    bool sameLocation() const;

    // The arguments 2 to 36 that the adjustment and the relabel share, and the run of
    // attributes all three line updates send alike.
    QStringList lineChangeArguments() const;
    QStringList attributeArguments() const;
    // The draw of a reference number for an empty reference field; false, with the
    // message shown, when the series gives none.
    bool Fill_Reference(const QString& seriesType);
    // Serial grids: the fixed title row while there are data rows, and the quantity.
    void refreshSerialGrids();
    bool serialListed(const QString& serial) const;
    QString printedClient() const;
    QString printedReference() const;

public:
    // ---- controls (named as the screen's own)
    controls::Frame* fraMain = nullptr;
    controls::Frame* fClient = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboWarehouse = nullptr;
    controls::ComboBox* cboLocation = nullptr;
    controls::ComboBox* cboPallet = nullptr;
    controls::ComboBox* cboDocRef = nullptr;
    controls::FlexGrid* grdItem = nullptr;
    controls::Frame* fraDestination = nullptr;
    controls::ComboBox* cboDestWhse = nullptr;
    controls::ComboBox* cboDestLocation = nullptr;
    controls::ComboBox* cboDestPallet = nullptr;
    controls::CommandButton* cmdPallet = nullptr;
    controls::ComboBox* cboItem = nullptr;
    controls::CommandButton* cmdItemPallet = nullptr;
    controls::CommandButton* cmdEnableAddItem = nullptr;
    controls::TextBox* txtLooseQty = nullptr;
    controls::ComboBox* cboLooseUOM = nullptr;
    controls::ComboBox* cboGrade = nullptr;
    controls::ComboBox* cboReason = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::CommandButton* cmdSerialSelect = nullptr;
    controls::Frame* fraPG1 = nullptr;
    controls::TextBox* txtLotNo = nullptr;
    controls::TextBox* txtBatchNo = nullptr;
    controls::TextBox* txtExpiry = nullptr;
    controls::TextBox* txtProdDate = nullptr;
    controls::ComboBox* cboReceiptDate = nullptr;
    controls::ComboBox* cboSupplier = nullptr;
    controls::ComboBox* cboOwner = nullptr;
    controls::ComboBox* cboItemSize = nullptr;
    controls::ComboBox* cboItemColor = nullptr;
    controls::ComboBox* cboItemClass = nullptr;
    controls::ComboBox* cboCountry = nullptr;
    controls::TextBox* txtWeight = nullptr;
    controls::TextBox* txtHeight = nullptr;
    controls::TextBox* txtWidth = nullptr;
    controls::TextBox* txtDepth = nullptr;
    controls::Frame* fraPG2 = nullptr;
    controls::ComboBox* cboPPQpacking = nullptr;
    controls::TextBox* txtPPQqty = nullptr;
    controls::Frame* fraBonded = nullptr;
    controls::TextBox* txtCustomLot = nullptr;
    controls::TextBox* txtCustomPermit = nullptr;
    controls::ComboBox* cboCustomType = nullptr;
    controls::Frame* fraSerial = nullptr;
    controls::Label* lblSerialAvail = nullptr;
    controls::Label* lblSerialSelect = nullptr;
    controls::FlexGrid* grdSrc = nullptr;
    controls::FlexGrid* grdDest = nullptr;
    controls::CommandButton* cmdSelectAll = nullptr;
    controls::CommandButton* cmdUnSelectAll = nullptr;
    controls::TextBox* txtSerialNo = nullptr;
    controls::CommandButton* cmdSerialAdd = nullptr;
    controls::Frame* fraLoc2Loc = nullptr;
    controls::ComboBox* cboClientID = nullptr;
    controls::ComboBox* cboWhseFrom = nullptr;
    controls::ComboBox* cboLocationFrom = nullptr;
    controls::ComboBox* cboWhseTo = nullptr;
    controls::ComboBox* cboLocationTo = nullptr;
    controls::TextBox* txtDocRef = nullptr;
    controls::TextBox* txtMoveQty = nullptr;
    controls::FlexGrid* grdFrom = nullptr;
    controls::FlexGrid* grdTo = nullptr;
};

void registerStockMaintainScreen();

} // namespace stock
