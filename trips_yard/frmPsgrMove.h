#pragma once
// The passenger movement screen: passengers boarding or leaving a vessel trip, one number
// at a time, scanned or typed, against the vessel's capacity. Two instances of one form
// ("mnuPsgrEmbark" tagged "g_fPsgrEmbark", "mnuPsgrDisembark" tagged "g_fPsgrDisembark"),
// each with its own movement type, trip and list. Tool bar "CGPVS" (Delete does nothing
// here and is not offered).

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class PictureBox;
class TabStrip;
class TextBox;
} // namespace controls

namespace trips_yard {

// The label's colour after an answered scan: full at or above the capacity (a blank
// capacity reads as 0).
bool passengerTripFull(const QString& capacity, int passengers);

class frmPsgrMove : public framework::Screen {
    Q_OBJECT
public:
    frmPsgrMove();

    QString toolBarLetters() const override { return QStringLiteral("CDGPVS"); }
    QString toolBarIdleLetters() const override { return QStringLiteral("D"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // The movement type sent: the menu row's description as the server keeps it, upper case.
    QString movementType() const;

    // The call texts of the screen.
    QString headerText() const;
    QString saveText() const;
    QString statusText(bool reopen) const;
    QString voyageText() const;
    QString scanText(const QString& passenger, const QString& action) const;
    QString linesText() const;

    void Update_Trip_Passenger(const QString& passenger, const QString& action);
    void Load_Trip_Passengers();
    void Show_Passenger_Profile();

protected:
    void loadScreen() override;
    void Form_Activate() override;

private:
    void declareLayout();
    void connectEvents();
    void cmdClose_Click();
    void cmdVoyage_Click();
    void cmdView_Click();
    void cboTripNo_DropDown();
    void cboVessel_Click();
    void txtPassengerNo_KeyPress(int& key);
    void Grid_Click();
    void printManifest(bool preview);
    void setCloseCaption();
    void paintMoveType();
    QString scanAction() const;

    bool speak_ = false;
    long boldRow_ = 0;
    QString selected_;

    controls::Label* lblMoveType_ = nullptr;
    controls::ComboBox* cboTripNo_ = nullptr;
    controls::DTPicker* dtpDate_ = nullptr;
    controls::TextBox* txtDepartureTime_ = nullptr;
    controls::ComboBox* cboOrigin_ = nullptr;
    controls::ComboBox* cboDestination_ = nullptr;
    controls::ComboBox* cboVessel_ = nullptr;
    controls::TextBox* txtVoyage_ = nullptr;
    controls::ComboBox* cboDriver_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
    controls::TextBox* txtStatus_ = nullptr;
    controls::TextBox* txtPaxMax_ = nullptr;
    controls::CommandButton* cmdVoyage_ = nullptr;
    controls::CommandButton* cmdClose_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::TextBox* txtPassengerNo_ = nullptr;
    controls::TabStrip* tabScan_ = nullptr;
    controls::Frame* fraPassenger_ = nullptr;
    controls::TextBox* txtPsgrName_ = nullptr;
    controls::TextBox* txtJobTitle_ = nullptr;
    controls::TextBox* txtPlaceOfWork_ = nullptr;
    controls::TextBox* txtClientName_ = nullptr;
    controls::PictureBox* picImage_ = nullptr;
    controls::CommandButton* cmdView_ = nullptr;
};

void registerPsgrMoveScreen();

} // namespace trips_yard
