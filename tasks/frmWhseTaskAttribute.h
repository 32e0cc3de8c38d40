#pragma once
// Alternate picks: for one pick task of the warehouse task screen, the stock actually
// picked when the operator took the task's item from other stock, as lines of quantity,
// lot, batch, expiry and production date. Lines come from scanned qualified barcodes or
// typed fields; the server checks each before it joins the list, and Confirm Picks
// records the lines and closes the task. The opener fills the inputs (works order and
// client, task and warehouse, activity and location, item, required quantity, the unit
// as the quantity box's tool tip), shows it modally and reloads its task list after.

#include "framework/Screen.h"
#include "framework/QualifiedBarcode.h"

namespace controls {
class CommandButton;
class FlexGrid;
class Frame;
class TextBox;
} // namespace controls

class frmWhseTaskAttribute : public framework::Dialog {
    Q_OBJECT
public:
    frmWhseTaskAttribute();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void txtBarcode_KeyPress(int& KeyAscii);
    void cmdAdd_Click();
    void cmdConfirmTask_Click();
    void Grid_DblClick();

    // The scan routines, in the order a barcode goes through them.
    void Load_Scan_Identifiers(const QString& client);
    void Split_Barcode(const QString& barcode);
    void Process_Scan_Field(const QString& field);
    void Load_Scan_Item_Config();
    bool Scan_Line_Complete();
    void Add_Pick_Line();
    // The exact sum of the lines' quantities.
    double Total_Picked() const;

    QString scanItem() const { return m_sScanItem; }
    const framework::ScanIdentifiers& identifiers() const { return m_oIds; }
    // True once the lines went to the server: they are not sent again.
    bool linesSent() const { return m_bLinesSent; }

private:
    double required() const;
    void clearEntry();

    framework::ScanIdentifiers m_oIds;
    QString m_sItemMark, m_sQtyMark, m_sLotMark, m_sBatchMark, m_sExpiryMark, m_sProdMark;
    QString m_sScanItem;
    bool m_bLot = false;
    bool m_bBatch = false;
    bool m_bExpiry = false;
    bool m_bProdDate = false;
    bool m_bLinesSent = false;

    controls::TextBox* txtWONo = nullptr;
    controls::TextBox* txtTaskNo = nullptr;
    controls::TextBox* txtActivity = nullptr;
    controls::TextBox* txtItemNo = nullptr;
    controls::TextBox* txtReqdQty = nullptr;
    controls::Frame* fraEntry = nullptr;
    controls::TextBox* txtBarcode = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::TextBox* txtLot = nullptr;
    controls::TextBox* txtBatch = nullptr;
    controls::TextBox* txtExpiry = nullptr;
    controls::TextBox* txtProd = nullptr;
    controls::CommandButton* cmdAdd = nullptr;
    controls::CommandButton* cmdConfirmTask = nullptr;
    controls::FlexGrid* Grid = nullptr;
};
