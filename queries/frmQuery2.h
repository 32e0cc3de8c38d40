#pragma once
// The order query ("Query"): one read-only screen for the documents of every kind. Each
// menu option opens an instance of its own, tagged by the option; at its first
// activation the instance looks its Tag up in parameter group "OPTION_TYPE" and keeps the
// mode found there (SO, RC, DO, PO, PO_RC, IN, ITEM, WO, MNGSAPMD, or any other value with
// the common behaviour). The mode picks the captions, the status list, the tool-bar
// letters, the grid layouts, the report and the extra button; followed by "O", "H" or
// "D" it is the first argument of the list, header and detail calls.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Label;
class TextBox;
} // namespace controls

namespace queries {

class frmQuery2 : public framework::Screen {
    Q_OBJECT
public:
    frmQuery2();

    QString toolBarLetters() const override { return letters_; }
    void cmdGet() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // The mode of the instance (empty before its set-up or for a Tag without a row).
    QString mode() const { return mode_; }
    bool setUp() const { return !firstActivation_; }
    QString selectedOrder() const { return selectedOrder_; }
    QString secondKey() const { return secondKey_; }

    // The call texts, built from what the boxes show.
    QString ordersText() const;
    QString headerText() const;
    QString detailText(const QString& secondKey) const;

    // The grids' clicks and the buttons, as the mouse runs them.
    void grdOrder_Click();
    void grdDetail_Click();
    void cmdDelivery_Click();
    void cmdItemNo_Click();
    void cmdDate_Click(int index);

protected:
    void Form_Activate() override;

private:
    void declareLayout();
    void Setup_Query_Mode();
    void Load_Grid_Titles();
    void Load_Orders();
    void Load_Order_Header();
    void Load_Order_Details();
    void Print_Order_Report(bool preview);
    QString reportOfMode(QStringList& parameters);
    void Show_Delivery_Info();
    void Open_Relabel_Line();
    void cboClient_DropDown();
    void resetSelection();
    void forgetOtherClientsList();

    QString mode_;
    QString letters_ = QStringLiteral("CGPV");
    bool firstActivation_ = true;
    bool settingUp_ = false;
    bool clientTyped_ = false;
    bool choosingClient_ = false;
    QString listedClient_; // whose orders the list holds
    QString selectedOrder_;
    QString secondKey_;
    long orderRow_ = 0;
    long detailRow_ = 0;

    controls::ComboBox* cboClient_ = nullptr;
    controls::TextBox* txtOrder_ = nullptr;
    controls::CommandButton* cmdItemNo_ = nullptr;
    controls::ComboBox* cboStatus_ = nullptr;
    controls::TextBox* txtDate_[2] = {nullptr, nullptr};
    controls::CommandButton* cmdDate_[2] = {nullptr, nullptr};
    controls::TextBox* txtDocRef_ = nullptr;
    controls::FlexGrid* grdOrder_ = nullptr;
    controls::FlexGrid* grdHeader_ = nullptr;
    controls::FlexGrid* grdDetail_ = nullptr;
    controls::CommandButton* cmdDelivery_ = nullptr;
    controls::Label* lblClient_ = nullptr;
    controls::Label* lblOrder_ = nullptr;
    controls::Label* lblStatus_ = nullptr;
    controls::Label* lblDate_[2] = {nullptr, nullptr};
    controls::Label* lblHeader_ = nullptr;
    controls::Label* lblDetail_ = nullptr;
};

void registerQuery2();

} // namespace queries
