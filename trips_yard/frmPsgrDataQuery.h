#pragma once
// The passenger profile: one passenger's whole record and photograph, read-only, opened
// modally by the trip screens for a passenger number put into `txtPsgrNo` first; OK
// closes it.

#include "framework/Screen.h"

namespace controls {
class PictureBox;
class TextBox;
} // namespace controls

namespace trips_yard {

class frmPsgrDataQuery : public framework::Dialog {
    Q_OBJECT
public:
    frmPsgrDataQuery();

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;
    void Load_Passenger_Profile();

private:
    controls::TextBox* txtPsgrNo_ = nullptr;
    controls::PictureBox* picImage_ = nullptr;
};

void registerPsgrDataQueryDialog();

} // namespace trips_yard
