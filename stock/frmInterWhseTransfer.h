#pragma once
// The inter-warehouse transfer screen: a client's transfer orders, each moving stock from
// a source warehouse (leaving by one of its despatch grids) to a destination warehouse
// (arriving at one of its check-in stations). One instance ("mnuInterWhseTransfer").
// The header page holds the order; the details page its lines, with the source
// warehouse's stock of the line's item and attributes. Process releases the order and
// picks it on the server as a sales order of the client to itself.
//
// frmInterWhseTransfer.cpp holds the layout, the pages, the header, Clear, Get, Save and
// the removal of a line; frmInterWhseTransfer_Lines.cpp the line entry, the line list
// and the line save, Process, the source stock, the stock query and the document.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class PictureBox;
class TabStrip;
class TextBox;
} // namespace controls

namespace platform {
class Recordset;
}

namespace stock {

inline constexpr const char* kTransferReport = "SYSRPT - INTER-WHSE TRANSFER";
inline const QString kTransferDataEntry = QStringLiteral("DATA ENTRY");
// Released to the warehouse and not yet picked: a pick that found no stock leaves the
// order so, and Process picks it again.
inline const QString kTransferReleased = QStringLiteral("WAITING");

class frmInterWhseTransfer : public framework::Screen {
    Q_OBJECT
public:
    frmInterWhseTransfer();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // ---- the screen's routines (public so that tests drive them one by one)
    void tabPage_Click();
    void tabAttribute_Click();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboOrder_DropDown();
    void cboWhseSource_Click();
    void cboWhseDest_Click();
    bool Check_Client_Order();
    void Load_Order_Header();
    void Show_Warehouse_Details(const QString& warehouse, int index);
    void Save_Order_Header();
    void Delete_Order_Line();
    void Clear_Line_Fields();
    // Whether Process may run: lines, "DATA ENTRY" and the header page.
    void evaluateProcess();

    // Lines (frmInterWhseTransfer_Lines.cpp).
    void cboItem_DropDown();
    void cboItemDescription_DropDown();
    // A typed item, once left, is set up as one chosen in the look-up.
    void cboItem_LostFocus();
    void Setup_Item_Entry();
    void Load_Order_Lines();
    void Grid_Click();
    void Show_Grid_Line();
    void Save_Order_Line();
    // Processing, source stock, stock query and the document.
    void cmdProcess_Click();
    void cboGrade_Click();
    void Show_Source_Stock();
    void cmdStockQuery_Click();
    void txtQty_LostFocus();
    void Print_Transfer_Order(bool preview);

    // The call texts, built from what the fields show.
    QString headerReadText() const;
    QString headerSaveText() const;
    QString linesReadText(const QString& line = QString()) const;
    QString lineSaveText() const;
    QString lineDeleteText() const;
    QString sourceStockText() const;
    QString releaseText() const;
    QString pickText() const;

    // ---- form-level state
    QString m_sTab;
    bool m_bQtyHelpDefault = false;
    bool m_bClientChanged = false;
    long m_nGridRow = 0;
    // The item the line boxes were last set up for.
    QString itemSetUp_;

protected:
    void loadScreen() override;

private:
    void declareClientFrame();
    void declareHeader();
    void declareDetail();
    void connectEvents();
    void connectLineEvents();
    void readQtyHelpDefault();
    void showAnsweredStatus(platform::Recordset& rs, long status);
    // A plain message box titled g_sAppTitle.
    static int box(const QString& text, int style);
    // A typed date field holds no date: refused with a message naming it.
    bool datesValid();

public:
    // ---- controls
    controls::Frame* fraClient = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboOrder = nullptr;
    controls::Label* lblDate = nullptr;
    controls::Label* lblStatus = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::ComboBox* cboWhseSource = nullptr;
    controls::ComboBox* cboWhseDest = nullptr;
    controls::ComboBox* cboDespatch = nullptr;
    controls::ComboBox* cboCheckIn = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::CommandButton* cmdProcess = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::TextBox* txtLine = nullptr;
    controls::ComboBox* cboItem = nullptr;
    controls::ComboBox* cboItemDescription = nullptr;
    controls::TextBox* txtUOM = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::ComboBox* cboGrade = nullptr;
    controls::CommandButton* cmdStockQuery = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::TabStrip* tabAttribute = nullptr;
    controls::PictureBox* picList1 = nullptr;
    controls::PictureBox* picList2 = nullptr;
    controls::TextBox* txtSize = nullptr;
    controls::TextBox* txtColor = nullptr;
    controls::TextBox* txtClass = nullptr;
    controls::ComboBox* cboSupplier = nullptr;
    controls::ComboBox* cboOwner = nullptr;
    controls::TextBox* txtLotNo = nullptr;
    controls::TextBox* txtBatchNo = nullptr;
    controls::TextBox* txtProdDate = nullptr;
    controls::TextBox* txtExpiry = nullptr;
    controls::TextBox* txtQOH = nullptr;
    controls::TextBox* txtQtyAvail = nullptr;
    controls::TextBox* txtLineStatus = nullptr;
};

void registerInterWhseTransferScreen();

} // namespace stock
