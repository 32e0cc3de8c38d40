#pragma once
// "Setup - User Profile": the sign-on accounts. The users of the type chosen on the tabs
// at the left are listed beside the detail of one user: name, group (and with it the
// access level), language, type, the web user's client and customer, the password and
// account rules, the account state, display preferences and the staff contact data.
// The account actions (set the password, reset a lock-out, enable or disable, delete)
// act on the user shown and may need a supervisor's approval.

#include "framework/Screen.h"

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TabStrip;
class TextBox;
} // namespace controls

class frmUserProfile : public framework::Screen {
    Q_OBJECT
public:
    frmUserProfile();
    ~frmUserProfile() override;

    // Users of level 20 and below are not offered Delete.
    QString toolBarLetters() const override;
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    void Form_Activate() override;

    // The caption of an access level, translated; empty for a level without one (60
    // included).
    QString AccessLevel(short level) const;

    // Events, also for the tests.
    void grdUser_Click();
    void tabUserType_Click();
    void tabPage_Click();
    void cboGroup_DropDown();
    void cboWebClient_DropDown();
    void cboWebCustomer_DropDown();
    void cboBackColor_DropDown();
    void cmdUserStatus_Click();
    void cmdPassword_Click();
    void cmdReset_Click();
    void cmdDisable_Click();
    // Leaving a day box: a number not above 0 becomes the box's default.
    void dayBox_LostFocus(controls::TextBox* box);

protected:
    void loadScreen() override;

private:
    void Load_User_List();
    void Apply_Access_Level();
    bool Fill_User_Profile();
    void Load_Staff_Data();
    void Clear_User_Profile();
    bool User_Exists(const QString& userId);
    bool Save_User_Profile(const QString& password);
    void Save_Staff_Data();
    void Copy_Group_Access();
    void Show_Operational_Status();
    void Set_User_Password(const QString& password);
    void Reset_User_Lockout();
    void Toggle_User_Access();
    bool Delete_User_Account();

    void userTypeChosen();
    void groupChosen();
    void showColour(bool zeroIsColour);
    bool approved(const QString& prefix, const QString& configCode);
    // The account actions need a user ID; without one they say so.
    bool userIdGiven();
    QString userIdText() const;
    QString dayArgument(const controls::CheckBox* check, const controls::TextBox* box) const;

    controls::TabStrip* tabUserType_ = nullptr;
    controls::FlexGrid* grdUser_ = nullptr;
    controls::Frame* fraUserDetail_ = nullptr;
    controls::TextBox* txtUserID_ = nullptr;
    controls::TextBox* txtUser_ = nullptr;
    controls::ComboBox* cboGroup_ = nullptr;
    controls::TextBox* txtGroup_ = nullptr;
    controls::Label* lblAccessLevel_ = nullptr;
    controls::ComboBox* cboLanguage_ = nullptr;
    controls::TextBox* txtLanguage_ = nullptr;
    controls::ComboBox* cboUserType_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraAccessControl_ = nullptr;
    controls::Frame* fraWebAccess_ = nullptr;
    controls::ComboBox* cboWebClient_ = nullptr;
    controls::ComboBox* cboWebCustomer_ = nullptr;
    controls::CheckBox* chkConcurrent_ = nullptr;
    controls::CommandButton* cmdUserStatus_ = nullptr;
    controls::CheckBox* chkUserActive_ = nullptr;
    controls::TextBox* txtDefault_ = nullptr;
    controls::CheckBox* chkSystem_ = nullptr;
    controls::CommandButton* cmdPassword_ = nullptr;
    controls::CommandButton* cmdDisable_ = nullptr;
    controls::CommandButton* cmdReset_ = nullptr;
    controls::CheckBox* chkPswdExpiry_ = nullptr;
    controls::TextBox* txtPswdExpiry_ = nullptr;
    controls::CheckBox* chkNoExpiry_ = nullptr;
    controls::CheckBox* chkAccount_ = nullptr;
    controls::TextBox* txtValid_ = nullptr;
    controls::CheckBox* chkTempAccess_ = nullptr;
    controls::TextBox* txtTempAccess_ = nullptr;
    controls::CheckBox* chkInUse_ = nullptr;
    controls::CheckBox* chkDisabled_ = nullptr;
    controls::CheckBox* chkLockout_ = nullptr;
    controls::Label* lblLogin_ = nullptr;
    controls::Label* lblDisabled_ = nullptr;
    controls::Label* lblPswd_ = nullptr;
    controls::Label* lblAttempt_ = nullptr;
    controls::Label* lblEnabled_ = nullptr;
    controls::Label* lblUpdate_ = nullptr;
    controls::Frame* fraContactData_ = nullptr;
    controls::ComboBox* cboBackColor_ = nullptr;
    controls::CheckBox* chkResizeMenu_ = nullptr;
    controls::CheckBox* chkResizeGrid_ = nullptr;
    controls::CheckBox* chkResizeForm_ = nullptr;
    controls::TextBox* txtEmail_ = nullptr;
    controls::TextBox* txtMobile_ = nullptr;
    controls::TextBox* txtFax_ = nullptr;
    controls::TextBox* txtDID_ = nullptr;
    controls::TextBox* txtDepartment_ = nullptr;
    controls::TextBox* txtJobTitle_ = nullptr;

    long previousUserRow_ = 0;
};
