#pragma once
// The stock ownership transfer screen: orders that give stock of one client (FROM) to
// another client (TO), another stock owner or another product, line by line; Process has
// the server move the stock and close the order. One instance ("mnuOwnerItemTrf").
//
// frmItemOwnerTransfer.cpp holds the layout, the pages and attribute tabs, the FROM
// client, the order and its look-up, Clear, Get, the header save, the order load,
// Delete, Process and the report; frmItemOwnerTransfer_Lines.cpp the line fields, the TO
// client, the destination owner and product, the stock queries, the line load and save.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class MaskEdBox;
class PictureBox;
class TabStrip;
class TextBox;
} // namespace controls

namespace stock {

inline constexpr const char* kOwnerTransferReport = "SYSRPT - OWNER-ITEM CHANGE";

class frmItemOwnerTransfer : public framework::Screen {
    Q_OBJECT
public:
    frmItemOwnerTransfer();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // ---- the order (frmItemOwnerTransfer.cpp)
    void tabPage_Click();
    void tabAttribute_Click();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void Load_Client_Lists();
    void cboOrder_DropDown();
    void cboOrder_LostFocus();
    void cboCustomer_DropDown();
    void cboCurrency_DropDown();
    void Clear_Line_Fields();
    void Save_Order_Header();
    void Load_Order();
    void Delete_Order();
    void cmdProcess_Click();
    void Print_Order(bool preview);

    // ---- the lines (frmItemOwnerTransfer_Lines.cpp)
    void cboItem_DropDown();
    void cmdDescrSearch_Click();
    void cboItem_LostFocus();
    void cboUOM_GotFocus();
    void cboUOM_LostFocus();
    void txtQty_LostFocus();
    void checkQuantity();
    void cboNewClient_DropDown();
    void cboNewClient_LostFocus();
    void cboNewCustomer_DropDown();
    void cboNewItem_DropDown();
    void cboNewItem_LostFocus();
    void txtNewProduct_GotFocus();
    void cboGrade_Click();
    void cmdStockQuery_Click();
    void cboLocation_DropDown();
    void Grid_Click();
    void Save_Order_Line();

    // The call texts, built from what the fields show.
    QString headerSaveText() const;
    QString orderReadText(const QString& line = QString()) const;
    QString deleteText() const;
    QString processText() const;
    QString lineSaveText() const;

    // ---- form-level state
    QString m_sTab;
    bool m_bNewOrder = true;
    bool m_bPrintAfterProcess = false;
    QString m_sOrderType;
    bool m_bClientChanged = false;
    QString m_sDefaultCurrency;

protected:
    void loadScreen() override;

private:
    void declareClientFrame();
    void declareHeader();
    void declareDetail();
    void connectEvents();
    void connectLineEvents();
    void showSellingPrice();
    void lotAndBatchLists();
    bool datesValid();
    // A plain message box titled g_sAppTitle.
    static int box(const QString& text, int style);
    // The client whose product the item field's Tag confirmed.
    QString m_sTagClient;

public:
    // ---- controls
    controls::Frame* fraClient = nullptr;
    controls::ComboBox* cboOrder = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::Label* lblDateEntry = nullptr;
    controls::Label* lblStatus = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::ComboBox* cboNewClient = nullptr;
    controls::TextBox* txtNewClient = nullptr;
    controls::ComboBox* cboWarehouse = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::CommandButton* cmdProcess = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::ComboBox* cboItem = nullptr;
    controls::TextBox* txtItemDescription = nullptr;
    controls::CommandButton* cmdDescrSearch = nullptr;
    controls::ComboBox* cboGrade = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::ComboBox* cboUOM = nullptr;
    controls::CommandButton* cmdStockQuery = nullptr;
    controls::Frame* fraDestItem = nullptr;
    controls::ComboBox* cboNewCustomer = nullptr;
    controls::ComboBox* cboNewItem = nullptr;
    controls::TextBox* txtNewProduct = nullptr;
    controls::TabStrip* tabAttribute = nullptr;
    controls::PictureBox* picMain = nullptr;
    controls::PictureBox* picPrice = nullptr;
    controls::CommandButton* cmdLot = nullptr;
    controls::PictureBox* picSupple = nullptr;
    controls::PictureBox* picStock = nullptr;
    controls::ComboBox* cboLocation = nullptr;
    controls::ComboBox* cboLotNo = nullptr;
    controls::ComboBox* cboBatchNo = nullptr;
    controls::TextBox* txtExpiry = nullptr;
    controls::TextBox* txtProdDate = nullptr;
    controls::ComboBox* cboSupplier = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::ComboBox* cboCurrency = nullptr;
    controls::TextBox* mskUnitPrice = nullptr;
    controls::TextBox* txtReceipt = nullptr;
    controls::TextBox* txtSize = nullptr;
    controls::TextBox* txtColor = nullptr;
    controls::TextBox* txtClass = nullptr;
    controls::TextBox* txtQtyAvail = nullptr;
    controls::Label* lblUOM = nullptr;
    controls::FlexGrid* Grid = nullptr;
};

void registerItemOwnerTransferScreen();

} // namespace stock
