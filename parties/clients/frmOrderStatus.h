#pragma once
// The order-amendment mask pop-up ("Setup - Enabling Order Amendment"): ten check boxes,
// one per status group, for a client's ten-character mask of "Y" and "N". The opener
// puts the mask in cmdUpdate's Tag, shows the dialog modally and reads the Tag back:
// ten characters after OK, the empty text after Cancel or the close box. The first
// character always comes back "Y" and the ninth ("Deleted / Cancelled") as it went in.

#include "framework/Screen.h"

#include <QList>

namespace controls {
class CheckBox;
class CommandButton;
} // namespace controls

namespace parties {

class frmOrderStatus : public framework::Dialog {
    Q_OBJECT
public:
    frmOrderStatus();

    // Sets boxes 1 to 9 from characters 2 to 10 of the mask handed in ("YNNNNNNNNN" for
    // a blank one): checked for exactly "Y".
    void InitCheckBox();

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void cmdUpdate_Click();
    void cmdAbort_Click();

private:
    void logClosing();

    QString mask_;
    bool closingLogged_ = false;
    QList<controls::CheckBox*> chkStatus_;
    controls::CommandButton* cmdUpdate_ = nullptr;
};

void registerOrderStatusDialog();

} // namespace parties
