#pragma once
// The supervisor approval dialog "Authorisation ". AuthoriserClass fills it, shows it
// modally and reads the answer from the Tag of lblAction ("Y" approved, set only by a
// check the server granted); the Tag of lblAutoriser says whether the signed-on user may
// approve his own action. OK with a granted check and Cancel hide it; closing its frame
// unloads it.
//
// Tries that fail are counted: the signed-on user's own ID (without leave to approve
// himself) and every check the server refuses. After three, no further check is sent:
// the next OK ends the dialog with "Authorisation not granted! ".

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

    static constexpr int kAllowedFailures = 3;

    controls::Label* lblAction() const { return lblAction_; }
    controls::Label* lblAutoriser() const { return lblAutoriser_; }
    controls::TextBox* txtAuthoriser() const { return txtAuthoriser_; }
    controls::TextBox* txtPswd() const { return txtPswd_; }
    controls::TextBox* txtReEnterPswd() const { return txtReEnterPswd_; }
    controls::CommandButton* cmdOk() const { return cmdOk_; }
    controls::CommandButton* cmdNew() const { return cmdNew_; }
    controls::CommandButton* cmdAbort() const { return cmdAbort_; }
    int failures() const { return failures_; }

    void cmdOk_Click();
    void cmdNew_Click();
    void cmdAbort_Click();

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

protected:
    void loadScreen() override;

private:
    // Empties the boxes, puts the cursor in the ID and ends the dialog once the tries
    // are used up.
    void tryAgain();
    void refuse();
    void say(const QString& text);

    controls::Label* lblAction_ = nullptr;
    controls::Label* lblAutoriser_ = nullptr;
    controls::TextBox* txtAuthoriser_ = nullptr;
    controls::TextBox* txtPswd_ = nullptr;
    controls::TextBox* txtReEnterPswd_ = nullptr;
    controls::CommandButton* cmdOk_ = nullptr;
    controls::CommandButton* cmdNew_ = nullptr;
    controls::CommandButton* cmdAbort_ = nullptr;
    int failures_ = 0;
};
