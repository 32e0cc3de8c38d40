#pragma once
// The passenger registry: the passengers of a client listed under an index of initials
// ("All", "A" to "Z", "0" to "9"); a passenger clicked shows the whole record with the
// photograph for amendment; Save creates or amends, Delete removes, Print and Preview
// give the client's passenger list. One instance ("mnuPsgrData"), tool bar "CDPVS".

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class Label;
class PictureBox;
class TabStrip;
class TextBox;
} // namespace controls

namespace trips_yard {

class frmPsgrRegistry : public framework::Screen {
    Q_OBJECT
public:
    frmPsgrRegistry();

    QString toolBarLetters() const override { return QStringLiteral("CDPVS"); }

    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // The call texts of the screen.
    QString listText() const;
    QString passengerText(const QString& passengerNo) const;
    QString saveText() const;
    QString deleteText() const;

    void Load_Passenger_List();

protected:
    void loadScreen() override;

private:
    void declareLayout();
    void connectEvents();
    void cboClient_DropDown();
    void Grid_Click();
    void Show_Passenger(const QString& passengerNo);
    void lblAddress_Click();
    void setAddressCaption();
    void Print_Passenger_List(bool preview);

    bool clientTyped_ = false;
    long boldRow_ = 0;

    controls::ComboBox* cboClient_ = nullptr;
    controls::TextBox* txtClientName_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::TabStrip* tabSelect_ = nullptr;
    controls::TextBox* txtPsgrNo_ = nullptr;
    controls::TextBox* txtPsgrName_ = nullptr;
    controls::TextBox* txtAddress_ = nullptr;
    controls::Label* lblAddress_ = nullptr;
    controls::ComboBox* cboStatus_ = nullptr;
    controls::ComboBox* cboJobTitle_ = nullptr;
    controls::ComboBox* cboWorkPlace_ = nullptr;
    controls::DTPicker* dtpDateOfBirth_ = nullptr;
    controls::DTPicker* dtpValidTill_ = nullptr;
    controls::PictureBox* picImage_ = nullptr;
};

void registerPsgrRegistryScreen();

} // namespace trips_yard
