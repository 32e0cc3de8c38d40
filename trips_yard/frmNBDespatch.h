#pragma once
// The vessel loading screen: a scheduled vessel trip (movement type "SCHEDULED") and the
// pallets scanned onto it or off it, sent exactly as scanned; Process closes the loading
// on the server. One instance ("mnuNBDespatch"); tool bar "CGSPV" (Delete would do
// nothing here and is not offered).

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Label;
class TextBox;
} // namespace controls

namespace trips_yard {

class frmNBDespatch : public framework::Screen {
    Q_OBJECT
public:
    frmNBDespatch();

    QString toolBarLetters() const override { return QStringLiteral("CGSPVD"); }
    QString toolBarIdleLetters() const override { return QStringLiteral("D"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // The call texts of the screen.
    QString headerText() const;
    QString saveText() const;
    QString scanText() const;
    QString linesText() const;
    QString processText() const;

    void Load_Scheduled_Trip();
    void Save_Scheduled_Trip();
    void Send_Pallet_Scan();
    void Load_Loaded_Pallets();

protected:
    void loadScreen() override;

private:
    void declareLayout();
    void connectEvents();
    void cboTripNo_DropDown();
    void cboVessel_Click();
    void timeLookUp(controls::TextBox* box);
    void cmdAddMinus_Click();
    void cmdProcess_Click();
    void txtPallet_KeyPress(int& key);
    void setDirection(const QString& direction);
    void printManifest(bool preview);

    controls::Label* lblMoveType_ = nullptr;
    controls::ComboBox* cboTripNo_ = nullptr;
    controls::TextBox* txtDate_ = nullptr;
    controls::TextBox* txtStatus_ = nullptr;
    controls::DTPicker* dtpDateStart_ = nullptr;
    controls::TextBox* txtTimeStart_ = nullptr;
    controls::DTPicker* dtpDateCompleted_ = nullptr;
    controls::TextBox* txtTimeCompleted_ = nullptr;
    controls::ComboBox* cboPortFrom_ = nullptr;
    controls::ComboBox* cboPortTo_ = nullptr;
    controls::ComboBox* cboVessel_ = nullptr;
    controls::TextBox* txtVoyage_ = nullptr;
    controls::TextBox* txtTripRemark_ = nullptr;
    controls::ComboBox* cboDriver_ = nullptr;
    controls::TextBox* txtPaxMax_ = nullptr;
    controls::CommandButton* cmdTimeFr_ = nullptr;
    controls::CommandButton* cmdTimeTo_ = nullptr;
    controls::FlexGrid* grdPallet_ = nullptr;
    controls::TextBox* txtPallet_ = nullptr;
    controls::CommandButton* cmdAddMinus_ = nullptr;
    controls::CommandButton* cmdProcess_ = nullptr;
};

void registerNBDespatchScreen();

} // namespace trips_yard
