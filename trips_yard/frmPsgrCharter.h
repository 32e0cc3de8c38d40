#pragma once
// The charter screen: a chartered vessel trip's header (client, vessel and captain,
// ports, start and completion, charge unit, cargo disposition) on the "HEADER" tab, and
// its passengers and goods on the "PAX" and "GOODS" tabs; the tool-bar commands act by
// tab, Print and Preview give the trip manifest on every tab. One instance
// ("mnuPsgrCharter"), tool bar "CDGPVS".

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

namespace trips_yard {

class frmPsgrCharter : public framework::Screen {
    Q_OBJECT
public:
    frmPsgrCharter();

    QString toolBarLetters() const override { return QStringLiteral("CDGPVS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // The current tab key: "HEADER", "PAX" or "GOODS".
    QString currentTab() const { return tab_; }

    // The call texts of the screen.
    QString headerText() const;
    QString saveText() const;
    QString statusText(bool reopen) const;
    QString cancelText() const;
    QString linesText() const;
    QString lineSaveText() const;
    QString lineDeleteText() const;

protected:
    void loadScreen() override;

private:
    void declareLayout();
    void declareHeader();
    void declareDetail();
    void connectEvents();

    void tabPage_Click();
    void Load_Header();
    void Save_Header();
    void Cancel_Trip();
    void Fill_Client_Address(const QString& client);
    void cmdClose_Click();
    void cboTripNo_DropDown();
    void cboVessel_Click();
    void cboClient_DropDown();
    void printManifest(bool preview);
    void setCloseCaption();

    // The lines.
    void Prepare_Lines();
    void Load_Lines();
    void Clear_Lines();
    void Grid_Click();
    void txtLine_KeyPress(int& key);
    void txtLine_LostFocus();
    void Passenger_LookUp();
    void cmdView_Click();
    void Save_Line();
    void Delete_Line();

    QString tab_ = QStringLiteral("HEADER");
    bool clientChanged_ = false;
    long boldRow_ = 0;

    controls::Label* lblMoveType_ = nullptr;
    controls::Frame* fraClient_ = nullptr;
    controls::Frame* fraHeader_ = nullptr;
    controls::Frame* fraDetail_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::ComboBox* cboTripNo_ = nullptr;
    controls::TextBox* txtDate_ = nullptr;
    controls::TextBox* txtStatus_ = nullptr;
    controls::ComboBox* cboClient_ = nullptr;
    controls::TextBox* txtClientName_ = nullptr;
    controls::TextBox* txtAddress_ = nullptr;
    controls::ComboBox* cboVessel_ = nullptr;
    controls::TextBox* txtPaxMax_ = nullptr;
    controls::ComboBox* cboDriver_ = nullptr;
    controls::ComboBox* cboTripType2_ = nullptr;
    controls::ComboBox* cboPortFrom_ = nullptr;
    controls::ComboBox* cboPortTo_ = nullptr;
    controls::ComboBox* cboBillUnit_ = nullptr;
    controls::DTPicker* dtpDateStart_ = nullptr;
    controls::DTPicker* dtpDateCompleted_ = nullptr;
    controls::CommandButton* cmdClose_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::TextBox* txtLine_ = nullptr;
    controls::TextBox* txtItemDescritption_ = nullptr;
    controls::TextBox* txtWeight_ = nullptr;
    controls::CommandButton* cmdView_ = nullptr;
};

void registerPsgrCharterScreen();

} // namespace trips_yard
