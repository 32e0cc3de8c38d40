#pragma once
// The item enquiry ("Item Inventory Enquiry"): everything about one item of one client
// in one grid, chosen by a strip of fourteen option tabs down the right-hand side: stock
// by grade (whose figures drill down into the orders and tasks behind them), by location
// and by size and colour, movements and their totals, purchase, receipt and sales-order
// lines, stock by attributes, serial numbers, outstanding tasks, the client's stock page
// by page and the product photo. It changes no data.

#include "framework/Screen.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class TabStrip;
class TextBox;
} // namespace controls

class QLabel;

namespace queries {

class frmQueryItem : public framework::Screen {
    Q_OBJECT
public:
    frmQueryItem();

    // Activation declares these whatever option is current.
    QString toolBarLetters() const override { return QStringLiteral("CGVP"); }
    void cmdGet() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;
    Q_INVOKABLE void Print_Report(bool preview);

    QString optionKey() const { return optionKey_; }
    int pageSize() const { return pageSize_; }
    QString serialKey() const;

    // The start of the period the screen opens with for `today`: the first of this
    // month, or of the previous month before the 10th.
    static QDate startOfPeriod(const QDate& today);

    // The call texts, built from what the boxes show.
    QString inventoryStatusText() const;
    QString stockDetailText() const;
    QString matrixText() const;
    QString attributeText() const;
    QString tasksText(const QString& kind) const;
    QString stockListText() const;
    QString movementsText() const;
    QString summaryText() const;
    QString purchaseText() const;
    QString receiptsText() const;
    QString salesOrdersText() const;
    QString categoryText(const QString& listKey, const QString& category) const;
    QString serialText() const;
    QString serialMovementsText() const;

    // The user's actions, as the mouse and keys run them.
    void Select_Option_Tab(int index);
    void tabOption_Click();
    void tabSerial_Click();
    void tabList_Click();
    void Grid_Click();
    void cmdPage1_Click();
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdPageLast_Click();
    void txtPage_Enter();
    void cboClient_DropDown();
    void cboItemNo_DropDown();
    void cboItemName_DropDown();
    void cboItemNo_LostFocus();
    void cboCustomer_DropDown();
    void cboSerial_DropDown(int index);

protected:
    void loadScreen() override;
    void Form_Activate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void declareLayout();
    void connectEvents();
    void Setup_Option_Panel(const QString& key);
    void Apply_Product_Config();
    void Clear_Screen();
    void Enable_Date_Range(bool enabled);
    void Enable_Sort_By_Qty_Location(bool enabled);
    void Enable_Sort_By_Date_Location(bool enabled);
    void Enable_Customer_Filter(bool enabled);
    void Size_Tabs();
    void headerOf(const QString& gridKey, long fixedCols);
    void keepFocus(QWidget* focus);

    void Get_Inventory_Status();
    void Get_Stock_Detail();
    void Get_Size_Colour_Matrix();
    void Get_Stock_By_Attribute();
    void Get_Outstanding_Tasks(const QString& kind);
    void Get_Stock_List_Page();
    void Get_Item_Movements();
    void Get_Transaction_Summary();
    void Get_Item_Purchase_Orders(const QString& category);
    void Get_Item_Receipts(const QString& category);
    void Get_Item_Sales_Orders(const QString& category);
    void Get_Serial_Enquiry();
    void Get_Serial_Numbers();
    void Get_Serial_Movements();
    void Set_Serial_Range_Fields(const QString& word, bool enabled);
    void Serial_Range_Lookup(int index);
    void Print_Attribute_Report(QString option);
    bool itemGiven();
    void noRecords();
    void setPage(double page);

    QString client() const;
    QString item() const;
    QString startText() const;
    QString endText() const;

    QString optionKey_;
    long selectedRow_ = 0;
    bool hideEmpty_ = false;
    bool clientTyped_ = false;
    bool itemLookUp_ = false;
    bool preview_ = false;
    int pageSize_ = 18;
    int rowsLoaded_ = 0;
    // The untranslated category of each "Stock Status" row, by grid row.
    QStringList categories_;

    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboItemNo_ = nullptr;
    controls::ComboBox* cboItemName_ = nullptr;
    controls::ComboBox* cboCustomer_ = nullptr;
    controls::Frame* fraItem_ = nullptr;
    controls::Frame* fraAttribute_ = nullptr;
    controls::Frame* fraSerial_ = nullptr;
    controls::Frame* FrameDate_ = nullptr;
    controls::Frame* FrameCustomer_ = nullptr;
    controls::Frame* FrameQtyLocOpt_ = nullptr;
    controls::Frame* FrameDateLocOpt_ = nullptr;
    controls::Label* lblDateFrom_ = nullptr;
    controls::Label* lblDateTo_ = nullptr;
    controls::Label* lblCustomer_ = nullptr;
    controls::DTPicker* DTPickerStartDate_ = nullptr;
    controls::DTPicker* DTPickerEndDate_ = nullptr;
    controls::OptionButton* optStatusByQty_ = nullptr;
    controls::OptionButton* optStatusByLoc_ = nullptr;
    controls::OptionButton* optByDate_ = nullptr;
    controls::OptionButton* optByLocation_ = nullptr;
    controls::CheckBox* chkHideEmptyColumn_ = nullptr;
    controls::PictureBox* picPaging_ = nullptr;
    controls::CommandButton* cmdPage1_ = nullptr;
    controls::CommandButton* cmdLast_ = nullptr;
    controls::CommandButton* cmdNext_ = nullptr;
    controls::CommandButton* cmdPageLast_ = nullptr;
    controls::TextBox* txtPage_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::Frame* fraPhoto_ = nullptr;
    QWidget* imgPhoto_ = nullptr;
    controls::TextBox* txtImageFile_ = nullptr;
    controls::TabStrip* tabOption_ = nullptr;
    controls::TabStrip* tabList_ = nullptr;
    controls::TabStrip* tabSerial_ = nullptr;
    controls::Frame* fraList_[3] = {};
    controls::ComboBox* cboGrade_ = nullptr;
    controls::ComboBox* cboColor_ = nullptr;
    controls::ComboBox* cboCountry_ = nullptr;
    controls::ComboBox* cboPPQpacking_ = nullptr;
    controls::ComboBox* cboReport_ = nullptr;
    controls::TextBox* txtLotNo_ = nullptr;
    controls::TextBox* txtBatchNo_ = nullptr;
    controls::TextBox* txtSize_ = nullptr;
    controls::TextBox* txtClass_ = nullptr;
    controls::DTPicker* txtExpiry_ = nullptr;
    controls::DTPicker* txtProdDate_ = nullptr;
    controls::Label* lblSerial_[2] = {};
    controls::ComboBox* cboSerial_[2] = {};
};

void registerQueryItem();

} // namespace queries
