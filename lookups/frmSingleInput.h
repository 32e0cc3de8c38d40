#pragma once
// The single-value input: asks for one text value under a prompt, the form's caption,
// which the opener sets (already translated) before showing it. OK or Enter hides it;
// the opener then reads txtValue and unloads it. Closed by its frame it answers an empty
// value.

#include "framework/Screen.h"

namespace controls {
class CommandButton;
class TextBox;
} // namespace controls

namespace lookups {

class frmSingleInput : public framework::Dialog {
    Q_OBJECT
public:
    frmSingleInput();

    controls::TextBox* txtValue() const { return txtValue_; }
    controls::CommandButton* cmdOK() const { return cmdOK_; }

    void cmdOK_Click();
    void txtValue_KeyPress(int& KeyAscii);

    // The screen log of the opening.
    void Form_Activate() override;
    // Closed without OK: the opener must find no value.
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    controls::TextBox* txtValue_ = nullptr;
    controls::CommandButton* cmdOK_ = nullptr;
};

} // namespace lookups
