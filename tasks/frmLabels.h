#pragma once
// Label jobs: pack labels for a client's delivery to one of its customers. A job's
// header (template, customer, sales order, delivery order and date, pack total) is kept
// on the server under client and job number; its lines, one label each, are generated
// in bulk or edited one at a time in the grid and sent all together; the client's label
// options (templates) say which fields a label carries and which report file prints it.
// Three pages share the client and the job number: the header with the template list,
// the lines, and the label option set-up over the header's right half.

#include "framework/Screen.h"

#include <QDateTime>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

class frmLabels : public framework::Screen {
    Q_OBJECT
public:
    frmLabels();

    QString toolBarLetters() const override { return QStringLiteral("CDVPS"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPreview() override { Run_Label_Report(true); }
    void cmdPrint() override { Run_Label_Report(false); }
    void cmdHelp() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void tabOption_Click();
    void cboClient_DropDown();
    void cboClient_LostFocus();
    void cboCustomer_DropDown();
    void cboJobNo_DropDown();
    void cboSalesOrder_DropDown();
    void cboSalesOrder_LostFocus();
    void cboDeliveryDate_DropDown();
    void Grid_Click();
    void cboLabelName_DropDown();
    void cboFileName_DropDown();
    void cboPrinter_DropDown();
    // Lines
    void cmdGenerate_Click();
    void grdLabel_Click();
    void cboItem_DropDown();
    void cboItem_LostFocus();
    void txtPackQty_LostFocus();
    void txtIssueQty_LostFocus();
    void txtLabelReqd_LostFocus();
    void checkDate(controls::TextBox* box);

    void Load_Label_Job();
    void Save_Label_Job();
    void Read_Sales_Order();
    void Clear_Job_Header();
    void Clear_Label_Line();
    void Remove_Label_Line();
    void Load_Label_Lines();
    bool Save_Label_Lines();
    void Update_Label_Line(long row);
    void Compute_Labels_Required();
    bool Check_Client_Template();
    void Load_Template_List(const QString& client);
    void Load_Label_Template();
    void Save_Label_Template();
    void Delete_Label_Template();
    void Run_Label_Report(bool preview);

    QString currentPage() const { return m_sPage; }
    QString reportFile() const { return m_sReportFile; }
    QString labelPrinter() const { return m_sLabelPrinter; }
    bool linesChanged() const { return m_bLinesChanged; }

protected:
    void loadScreen() override;

private:
    void selectPage(const QString& key);

    QString m_sPage = QStringLiteral("LHEADER");
    long m_nTemplateRow = 0;
    long m_nLineRow = 0;
    QString m_sReportFile;
    QDateTime m_dtOpened;
    bool m_bClientTyped = false;
    bool m_bLinesChanged = false;
    bool m_bNoPrinter = false;
    // The printer this screen prints its labels on; empty: the program's current printer.
    QString m_sLabelPrinter;

    controls::TabStrip* tabOption = nullptr;
    controls::Frame* fraHeader = nullptr;
    controls::Frame* fraSetup = nullptr;
    controls::Frame* fraDetail = nullptr;
    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboJobNo = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::ComboBox* cboCustomer = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::ComboBox* cboSalesOrder = nullptr;
    controls::TextBox* txtDO = nullptr;
    controls::ComboBox* cboDeliveryDate = nullptr;
    controls::TextBox* txtPackCount = nullptr;
    controls::TextBox* txtStart = nullptr;
    controls::ComboBox* cboPrinter = nullptr;
    // Set-up
    controls::ComboBox* cboLabelName = nullptr;
    controls::ComboBox* cboFileName = nullptr;
    controls::TextBox* txtVendor = nullptr;
    controls::TextBox* txtName = nullptr;
    controls::TextBox* txtDestination = nullptr;
    QList<controls::CheckBox*> flagBoxes;
    // Lines
    controls::FlexGrid* grdLabel = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::TextBox* txtPackNo = nullptr;
    controls::ComboBox* cboItem = nullptr;
    controls::TextBox* txtItem = nullptr;
    controls::TextBox* txtGrade = nullptr;
    controls::ComboBox* cboUOM = nullptr;
    controls::TextBox* txtPackQty = nullptr;
    controls::TextBox* txtLot = nullptr;
    controls::TextBox* txtBatch = nullptr;
    controls::TextBox* txtExpiry = nullptr;
    controls::TextBox* txtProd = nullptr;
    controls::TextBox* txtSize = nullptr;
    controls::TextBox* txtColor = nullptr;
    controls::TextBox* txtClass = nullptr;
    controls::TextBox* txtSerial = nullptr;
    controls::TextBox* txtPallet = nullptr;
    controls::TextBox* txtWidth = nullptr;
    controls::TextBox* txtDepth = nullptr;
    controls::TextBox* txtHeight = nullptr;
    controls::TextBox* txtWeight = nullptr;
    controls::TextBox* txtRemark = nullptr;
    controls::TextBox* txtIssueQty = nullptr;
    controls::TextBox* txtLabelReqd = nullptr;
    controls::CommandButton* cmdGenerate = nullptr;
};
