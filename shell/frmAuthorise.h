#pragma once
// The supervisor approval dialog "Authorisation ": an authoriser confirms an action with
// his own user ID and password, which the server checks. AuthoriserClass
// (framework/Authoriser.h) fills it, shows it and reads its answer from the Tag of
// lblAction ("Y" approved); the Tag of lblAutoriser says whether the signed-on user may
// approve his own action.

#include "framework/Screen.h"

namespace controls {
class CommandButton;
class Label;
class TextBox;
} // namespace controls

class frmAuthorise : public framework::Dialog {
    Q_OBJECT
public:
    explicit frmAuthorise(QWidget* parent = nullptr);
    ~frmAuthorise() override;

    controls::TextBox* txtAuthoriser() const { return txtAuthoriser_; }
    controls::TextBox* txtPswd() const { return txtPswd_; }
    controls::Label* lblAction() const { return lblAction_; }

    void cmdOk_Click();
    void cmdNew_Click();
    void cmdAbort_Click();

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

protected:
    void loadScreen() override;
    void showEvent(QShowEvent* event) override;

private:
    void keyPress(controls::TextBox* box, int& keyAscii);
    // Empties the boxes, puts the cursor in the ID and ends the dialog after the third
    // counted failure.
    void tryAgain();
    void say(const QString& text);

    controls::Label* lblAction_ = nullptr;
    controls::Label* lblAutoriser_ = nullptr;
    controls::TextBox* txtAuthoriser_ = nullptr;
    controls::TextBox* txtPswd_ = nullptr;
    controls::TextBox* txtReEnterPswd_ = nullptr;
    int failures_ = 0;
};
