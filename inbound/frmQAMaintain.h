#pragma once
// The QA hold and release screen: one client's item put on quality hold, or released
// from it, either in the product master ("Product Master Status") or stock line by stock
// line on the pallets where it lies ("Location Pallets Status", the default), each line
// with its own quantity, grade and destination. Two instances: "mnuQaOnhold" (Tag
// "g_fQAOnhold", hold) and "mnuQaRelease" (Tag "g_fQARelease", release); the mode is
// fixed at the first activation. Every action carries a QA reference, typed or drawn
// from the series "QA_ONHOLD" or "QA_RELEASE".
//
// frmQAMaintain.cpp holds the layout, the modes and options, Get, Clear and the
// command; frmQAMaintain_Rows.cpp the selection of pallet rows and their editing.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace controls

namespace inbound {

class frmQAMaintain : public framework::Screen {
    Q_OBJECT
public:
    frmQAMaintain();

    QString toolBarLetters() const override { return QStringLiteral("CG"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdHelp() override;

    // "ONHOLD" or "RELEASE"; empty until the first activation.
    QString mode() const { return mode_; }
    bool multiRelease() const { return multiRelease_; }

    // "LOCATION" or "PRODUCT".
    void Set_QA_Option(const QString& option);
    // The hold or release command.
    void cmdOnhold_Click();
    // Row selection and editing.
    void cmdAll_Click();
    void cmdNone_Click();
    void Grid_DblClick();
    void Grid_Click();
    void cmdSelectedUpdate_Click();
    void txtRelQty_LostFocus();
    bool Is_Stock_Booked(long key);

protected:
    void loadScreen() override;
    void Form_Activate() override;

private:
    void declareControls_();
    void connectEvents();
    void Load_QA_Detail();
    void Set_QA_Grid_Title();
    void ComboList(controls::ComboBox* list, const QString& field, const QString& client, const QString& item);
    void tabReqKey_Click();
    void cboClient_LostFocus();
    void cboItem_LostFocus();
    void cboLocation_LostFocus();
    void resetProductBlock();
    void sendPallets(const QString& reference, const QString& remarks);
    QString clientCode() const;
    QString itemCode() const;

    // ---- state ----------------------------------------------------------------------------
    QString mode_;
    bool multiRelease_ = false;
    double availableQty_ = 0;
    QString rowLocation_;
    long clickedRow_ = 0;
    bool clientTyped_ = false;
    bool firstActivation_ = true;

    // ---- controls -------------------------------------------------------------------------
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboItem_ = nullptr;
    controls::TextBox* txtItem_ = nullptr;
    controls::OptionButton* optProduct_ = nullptr;
    controls::OptionButton* optLocation_ = nullptr;
    controls::Frame* frameProduct_ = nullptr;
    controls::Frame* frameLocation_ = nullptr;
    controls::TextBox* txtCurrentGrade_ = nullptr;
    controls::TextBox* txtNewQARefNo_ = nullptr;
    controls::TextBox* txtNewBlockedRemarks_ = nullptr;
    controls::CommandButton* cmdOnhold_ = nullptr;
    controls::TabStrip* tabReqKey_ = nullptr;
    controls::ComboBox* cboReqAttribute_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::TextBox* txtRelQty_ = nullptr;
    controls::ComboBox* cboNewGrade_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::ComboBox* cboLocation_ = nullptr;
};

void registerQAMaintainScreen();

} // namespace inbound
