#pragma once
// The signed-on user's own dialog (menu key "mnuPswd", captioned by the menu option):
// the password change under the installation's password rules, and his contact data and
// preferences (language, form-scaling switches, back colour), which take effect at the
// next sign-on. Group, job title and department are shown, never sent.

#include "framework/Screen.h"

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class TextBox;
} // namespace controls

class frmUserChoice : public framework::Dialog {
    Q_OBJECT
public:
    explicit frmUserChoice(QWidget* parent = nullptr);
    ~frmUserChoice() override;

    // The first password rule `newPassword` breaks for the user, as its message (empty
    // when it passes them all): length, same as old, re-entry, same as the user ID, and
    // with `strict` the three rules of a strict password.
    struct RuleResult {
        QString message;
        bool plainBox = false; // a plain message box rather than Show_Message
    };
    static RuleResult passwordRule(const QString& oldPassword, const QString& newPassword, const QString& reEntered,
                                   const QString& userId, long minimumLength, bool strict);

    void cmdOK_Click();
    void cmdNew_Click();
    void cmdUpdateChange_Click();
    void cboBackColor_DropDown();

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

protected:
    void loadScreen() override;

private:
    void loadData();
    void showBackColour(const QString& text);

    controls::TextBox* txtOldPswd_ = nullptr;
    controls::TextBox* txtNewPswd_ = nullptr;
    controls::TextBox* txtReEnterPswd_ = nullptr;
    controls::ComboBox* cboLanguage_ = nullptr;
    controls::ComboBox* cboBackColor_ = nullptr;
    controls::CheckBox* chkResize_[3] = {};
};
