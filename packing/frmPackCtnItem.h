#pragma once
// Carton item packing: the packer picks a client and a customer, chooses or creates a
// shipment packing reference, assigns picked sales orders to it, enters the transport
// details (Header tab), then packs the orders' items into cartons on pallets (Details
// tab), prints the packing list and labels, and closes the packing. Every change goes to
// the server at once; the screen keeps no copy of the packing.

#include "framework/QualifiedBarcode.h"
#include "framework/Screen.h"
#include "packing/ShipmentPacking.h"

#include <array>

#include <QString>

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

class frmPackCtnItem : public framework::Screen {
    Q_OBJECT
public:
    frmPackCtnItem();
    ~frmPackCtnItem() override;

    // Delete is declared but does nothing; the function keys are not handled here.
    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override {}
    void cmdPreview() override;
    void cmdPrint() override;
    void Form_KeyUp(int&, int) override {}
    void Form_Unload(bool& Cancel) override;

    // The header half.
    void Clear_Packing_Header();
    void Clear_Packing_Detail();
    void Load_Picked_Orders();
    void Load_Items_To_Pack();
    void Load_Packing_Reference();
    void Save_Packing_Header();
    bool Save_Packing_Data(bool showMessages);
    void Print_Packing_List(bool preview);
    void tabPage_Click();
    void grdSO_Click();
    void cmdStatusUpdate_Click();

    // Pallets and cartons.
    void cmdNewPallet_Click();
    void cmdNewCarton_Click();
    void cboPallet_LostFocus();
    void cboCarton_Click();
    void Load_Package_Info(const QString& kind, const QString& number);
    packing::PackageBoxes packageBoxes() const;
    void Print_Label(bool pallet);

    // Items into cartons.
    bool Update_Carton_Item(double quantity, QString& grade, QString& itemClass, const QString& batch,
                            const QString& lot, const QString& attribute9, const QString& expiry,
                            const QString& production, const QString& attribute12);
    void Load_Carton_Items();
    void Refresh_Carton_Item_Row();
    void Refresh_Item_To_Pack_Row();
    void chooseLine(controls::FlexGrid* grid);
    void cmdAdd_Click();
    void cmdRemove_Click();
    void grdOrderItem_DblClick();
    void txtQty_KeyPress(int& KeyAscii);
    void cmdPlusMinus_Click();
    void cmdSumPackQty_Click();
    void chkSkipTotal_Click();

    // Input methods and scanned barcodes.
    void tabInputMethod_Click();
    void txtBarcode_KeyPress(int& KeyAscii);
    void lblBarcode_Click();
    void Load_Scan_Identifiers(const QString& client);
    void Pack_Scanned_EAN();
    void Split_Qualified_Barcode(const QString& scan);
    void Apply_Scan_Element(const QString& element);
    void Load_Item_Scan_Rules();
    bool Is_Scan_Complete(const QString& item, const QString& quantity);
    // The marker a reading's element must begin with for `field` (empty: none).
    QString scanMarker(framework::ScanField field) const;
    // A scanned value kept by the screen (pallet, carton and the attributes; not item
    // or quantity, which live in their boxes).
    QString scanned(framework::ScanField field) const { return m_aScanned[size_t(field)]; }
    bool scanNeeds(framework::ScanField field) const { return m_aNeeded[size_t(field)]; }
    QString inputMethod() const { return m_sInputMethod; }
    // The "Scanned Data" text the barcode label shows.
    QString scannedDataText() const;

    QString currentTab() const { return m_sTab; }

protected:
    void loadScreen() override;

private:
    void declareTop();
    void declareHeader();
    void declareDetail();
    void connectEvents();
    // Sends a line of `grid` (its current row) as Add or Remove do.
    bool sendRow(controls::FlexGrid* grid, double quantity);
    // The quantity typed, when it is within the chosen row's; otherwise says `refusal`.
    bool withinChosenRow(const char* refusal, double* wanted);
    void keepChosenRow();
    // The colour of an items-grid quantity cell by its sign.
    void colourQtyCell(int row);
    void showStatusButton();
    QString userId() const;

public:
    controls::Frame* fraClient = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::Frame* fraPackedSum = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::ComboBox* cboShipmentNo = nullptr;
    controls::DTPicker* dtpDate = nullptr;
    controls::Label* lblStatus = nullptr;
    controls::CommandButton* cmdStatusUpdate = nullptr;
    controls::ComboBox* cboShipMode = nullptr;
    controls::ComboBox* cboVehicle = nullptr;
    controls::ComboBox* cboContainer = nullptr;
    controls::ComboBox* cboRoute = nullptr;
    controls::ComboBox* cboCarrier = nullptr;
    controls::ComboBox* cboDriver = nullptr;
    controls::TextBox* txtVessel = nullptr;
    controls::TextBox* txtVoyage = nullptr;
    controls::TextBox* txtAWB = nullptr;
    controls::TextBox* txtHAWB = nullptr;
    controls::TextBox* txtBL = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::TextBox* txtDate[3] = {};
    controls::FlexGrid* grdSO = nullptr;
    controls::ComboBox* cboPallet = nullptr;
    controls::ComboBox* cboCarton = nullptr;
    controls::ComboBox* cboShipPacking = nullptr;
    controls::TextBox* txtBoxHeight = nullptr;
    controls::TextBox* txtBoxWidth = nullptr;
    controls::TextBox* txtBoxDepth = nullptr;
    controls::TextBox* txtBoxWeight = nullptr;
    controls::TextBox* txtPackID = nullptr;
    controls::TextBox* txtNumPack = nullptr;
    controls::TextBox* txtPltHeight = nullptr;
    controls::TextBox* txtPltWidth = nullptr;
    controls::TextBox* txtPltDepth = nullptr;
    controls::TextBox* txtPltWeight = nullptr;
    controls::CommandButton* cmdNewPallet = nullptr;
    controls::CommandButton* cmdNewCarton = nullptr;
    controls::FlexGrid* grdOrderItem = nullptr;
    controls::FlexGrid* grdCarton = nullptr;
    controls::TextBox* txtBarcode = nullptr;
    controls::Label* lblBarcode = nullptr;
    controls::TabStrip* tabInputMethod = nullptr;
    controls::TextBox* txtItem = nullptr;
    controls::TextBox* txtSize = nullptr;
    controls::TextBox* txtColor = nullptr;
    controls::TextBox* txtClass = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::CommandButton* cmdAdd = nullptr;
    controls::CommandButton* cmdRemove = nullptr;
    controls::CommandButton* cmdPlusMinus = nullptr;
    controls::TextBox* txtPackedTtl = nullptr;
    controls::TextBox* txtToPackTtl = nullptr;
    controls::CheckBox* chkSkipTotal = nullptr;

private:
    QString m_sTab = QStringLiteral("HEADER");
    bool m_bLookupOpen = false;
    bool m_bClientTyped = false;
    controls::FlexGrid* chosenGrid_ = nullptr; // the grid of the row the quantity box was filled from
    QString m_sInputMethod = QStringLiteral("EAN");
    framework::ScanIdentifiers m_oIds;
    std::array<QString, framework::kScanFieldCount> m_aScanned;
    std::array<bool, framework::kScanFieldCount> m_aNeeded{};
};
