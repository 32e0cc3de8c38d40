#pragma once
// The address pop-up ("Address Update"): a modal dialog other screens open to act on one
// address on the server. The opener sets `frmCaller`, a caption and the Tag (a mode word
// and three fields, each followed by ";"), shows it modally and reads the result back:
//
//   CUSTOMER;client;customer;order;   reassign the order to another customer (cboEntity
//                                     holds the new customer after a reassignment)
//   DELIVERY;client;customer;order;   redirect the order's delivery (stays open)
//   ADDRESS;owner;owner name;id;      edit an owner's address record; the opener's
//                                     txtAddress gets the formatted address and its id
//   EDIT; / QUERY;                    the look only
//
// A close by the close box leaves cboEntity empty and the completion flag
// (cmdUpdate's Tag) "N".

#include "framework/Caller.h"
#include "framework/Screen.h"

#include <QStringList>

namespace controls {
class ComboBox;
class CommandButton;
class Frame;
class TextBox;
} // namespace controls

namespace parties {

class frmAddress : public framework::Dialog {
    Q_OBJECT
public:
    frmAddress();

    framework::Caller frmCaller;

    // The request as parsed at the first activation: mode, then the three fields.
    QString mode() const { return parts_.value(0); }
    QString part(int i) const { return parts_.value(i); }

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void cmdUpdate_Click();

protected:
    void loadScreen() override;

private:
    void parseTag();
    void Setup_Address_Mode();
    void Show_Address_Fields(const QStringList& values);
    void Load_Address_Record();
    void Load_Delivery_Address();
    void Reassign_Customer();
    void Save_Address_Record();
    void Redirect_Delivery();
    void cboEntity_DropDown();
    void cboEntity_LostFocus();
    void cmdPopupHelp_Click(int index);
    void logClosing();

    QStringList parts_;
    bool firstActivation_ = true;
    bool closingLogged_ = false;

    controls::Frame* fraEntity_ = nullptr;
    controls::Frame* fraAddress_ = nullptr;
    controls::ComboBox* cboEntity_ = nullptr;
    controls::TextBox* txtEntityName_ = nullptr;
    QList<controls::TextBox*> address_;   // txtAddress1 to txtAddress4
    controls::TextBox* txtState_ = nullptr;
    controls::TextBox* txtCountry_ = nullptr;
    controls::TextBox* txtPostCode_ = nullptr;
    controls::TextBox* txtPhone_ = nullptr;
    controls::TextBox* txtContact_ = nullptr;
    controls::CommandButton* cmdUpdate_ = nullptr;
};

void registerAddressDialog();

} // namespace parties
