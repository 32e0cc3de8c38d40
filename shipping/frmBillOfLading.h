#pragma once
// The bill of lading screen: a client's ocean bills of lading, each with its header (the
// boxes of the printed document), its goods lines and its freight-charge lines. One
// instance ("mnuBillOfLading"), three tabs: the header, the goods ("DETAIL") and the
// charges ("CHARGE"); Clear, Get, Save and Delete act on what the tab shown holds, Print
// and Preview print the bill from any tab.
//
// frmBillOfLading.cpp holds the layout, the tabs, the header and its look-ups;
// frmBillOfLading_Lines.cpp the goods and charge lines.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace shipping {

class frmBillOfLading : public framework::Screen {
    Q_OBJECT
public:
    frmBillOfLading();

    QString toolBarLetters() const override { return QStringLiteral("CDGSPV"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void Form_Activate() override;
    // The screen handles no key of its own: the function keys do nothing on it.
    void Form_KeyUp(int& KeyCode, int Shift) override;

    // The key of the tab shown: "HEADER", "DETAIL" or "CHARGE".
    QString currentTab() const { return tab_; }

    // The call texts the screen sends, built from what its boxes show.
    QString headerReadText(const QString& number) const;
    QString headerSaveText() const;
    QString detailSaveText() const;
    QString chargeSaveText() const;
    // The records as the boxes hold them, in the order of their saves' arguments: the bill
    // (`BillOfLading`, the header), a goods line (`BillOfLadingDetail`) and a
    // freight-charge line (`BillOfLadingCharge`).
    QStringList BillOfLading() const;
    QStringList BillOfLadingDetail() const;
    QStringList BillOfLadingCharge() const;
    // The charge's amount as it is computed while revenue tons or rate are typed.
    static QString amountText(const QString& revenueTons, const QString& rate);
    // Whether the bill prints as an original or a copy, from the answer to the print
    // question: "Y" for Yes, "N" for No, empty to stop.
    static QString originalFlag(int answer);

protected:
    void loadScreen() override;

private:
    void Fill_Consignee_From_Sales_Order();
    // ---- frame and header (frmBillOfLading.cpp) -----------------------------------------
    void declareIdentification();
    void declareHeader();
    void declareLines();
    void connectEvents();
    void tabPage_Click();
    void Load_Bill_Lading_Header();
    void Clear_Bill_Lading_Header();
    void Save_Bill_Lading_Header();
    void Delete_Bill_Lading_Header();
    void changeStatus(const char* procedure);
    void Print_Bill_Lading(bool preview);
    void cboClient_DropDown();
    void cboSalesOrder_DropDown();
    void cboConsignee_DropDown();
    void composeConsignee();
    QStringList headerValues() const;
    QString number() const;
    QString client() const;

    // ---- goods and charges (frmBillOfLading_Lines.cpp) ----------------------------------
    void Load_Bill_Lading_Detail();
    void Load_Bill_Lading_Charge();
    void Save_Bill_Lading_Detail();
    void Save_Bill_Lading_Charge();
    void Delete_Bill_Lading_Detail();
    void Delete_Bill_Lading_Charge();
    void Clear_Bill_Lading_Detail();
    void Clear_Bill_Lading_Charge();
    void Grid_Click();
    void grdCharge_Click();
    void recomputeAmount();
    void saveLine(const QString& text, void (frmBillOfLading::*reload)());
    void deleteLine(const char* procedure, const QString& lineKey, void (frmBillOfLading::*reload)());
    controls::TextBox* box(const char* name) const;

    // ---- state ----------------------------------------------------------------------------
    QString tab_;
    // The header as last read or cleared: returning to the header tab re-reads the bill
    // only while the header still shows it, so that unsaved typing is not lost.
    QStringList shownHeader_;
    long detailRow_ = 0;
    long chargeRow_ = 0;

    // ---- controls -------------------------------------------------------------------------
    controls::Frame* fraIdent_ = nullptr;
    controls::ComboBox* cboBillLading_ = nullptr;
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboSalesOrder_ = nullptr;
    controls::ComboBox* cboConsignee_ = nullptr;
    controls::TextBox* txtStatus_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraHeader_ = nullptr;
    controls::Frame* fraDetail_ = nullptr;
    controls::Frame* fraCharge_ = nullptr;
    controls::DTPicker* dtpDateIssue_ = nullptr;
    controls::CommandButton* cmdClose_ = nullptr;
    controls::CommandButton* cmdUnClose_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::FlexGrid* grdCharge_ = nullptr;
    controls::ComboBox* cboUOM_ = nullptr;
    controls::TabStrip* tabPayMode_ = nullptr;
};

void registerBillOfLadingScreen();

} // namespace shipping
