#pragma once
// The material returns advice screen: a client's authorisation for one of its customers
// to return goods, with the address they are collected from (proposed from the
// customer's default delivery address) and its lines. A user of level 40 or more
// authorises it for returns; it can be force-closed, printed and previewed.

#include "framework/Screen.h"

#include <QString>
#include <optional>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class MaskEdBox;
class TabStrip;
class TextBox;
} // namespace controls

namespace inbound {

class frmMRA : public framework::Screen {
    Q_OBJECT
public:
    frmMRA();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override { Print_Report(false); }
    void cmdPreview() override { Print_Report(true); }
    void cmdHelp() override;

    void Print_Report(bool preview);
    void tabPage_Click();
    void Show_Customer_Address();
    void Load_MRA_Lines();
    void Grid_Click();
    void cmdRelease_Click();
    void cmdClose_Click();
    void cboClient_Click();
    void cboCustomer_LostFocus();
    void cboMRAref_LostFocus();
    void cboItem_LostFocus();

    QString page() const { return page_; }
    // The call texts, as the server receives them.
    QString headerSaveText() const;
    QString lineSaveText() const;

protected:
    void loadScreen() override;

private:
    void declareControls_();
    void connectEvents();
    void Clear_MRA_Header();
    void Clear_MRA_Line();
    void Save_MRA_Header();
    void Save_MRA_Line();
    void Delete_MRA();
    void Delete_MRA_Line();
    // A status-row call whose answer shows with the information icon for 0, the error
    // icon otherwise; a call without a row is reported as a failure. The status, or
    // nullopt when there was no row.
    std::optional<int> runAnswered(const QString& call, QString* adviceStatus = nullptr, QString* reference = nullptr);
    QString client() const;
    QString reference() const;

    QString page_ = QStringLiteral("HEADER");
    bool clientTyped_ = false;
    bool referenceTabStop_ = true;

    controls::Frame* fraClient_ = nullptr;
    controls::Frame* fraHeader_ = nullptr;
    controls::Frame* fraDetail_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboMRAref_ = nullptr;
    controls::ComboBox* cboCustomer_ = nullptr;
    controls::ComboBox* cboDeliveryNote_ = nullptr;
    controls::Label* lblDateEntry_ = nullptr;
    controls::Label* lblStatus_ = nullptr;
    controls::CommandButton* cmdRelease_ = nullptr;
    controls::ComboBox* cboCustName_ = nullptr;
    controls::ComboBox* cboDlvr_Code_ = nullptr;
    controls::TextBox* txtInstruction_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::TextBox* txtLineNo_ = nullptr;
    controls::ComboBox* cboItem_ = nullptr;
    controls::ComboBox* cboItemDescr_ = nullptr;
    controls::ComboBox* cboUOM_ = nullptr;
    controls::TextBox* txtQty_ = nullptr;
    controls::ComboBox* cboGrade_ = nullptr;
    controls::ComboBox* cboCurrency_ = nullptr;
    controls::MaskEdBox* mskUnitPrice_ = nullptr;
    controls::TextBox* txtLineRemark_ = nullptr;
};

void registerMRAScreen();

} // namespace inbound
