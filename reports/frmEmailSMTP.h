#pragma once
// E-mailing a file: the reports menu's E-mail command fills the subject, the message and
// the exported report; the user picks the client to write to (its address fills in, and
// may be changed), may add files, and sends by SMTP, whatever e-mail method the
// installation names. The dialog stays open after a send.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
} // namespace controls

class frmEmailSMTP : public framework::Dialog {
    Q_OBJECT
public:
    frmEmailSMTP();
    ~frmEmailSMTP() override;

    controls::ComboBox* cboClient() const { return cboClient_; }
    controls::TextBox* txtClient() const { return txtClient_; }
    controls::TextBox* txtClientEmail() const { return txtClientEmail_; }
    controls::TextBox* txtSubject() const { return txtSubject_; }
    controls::TextBox* txtMessage() const { return txtMessage_; }
    controls::TextBox* txtAttach() const { return txtAttach_; }
    controls::Label* lblProgress() const { return lblProgress_; }

    // Public members: F6 empties the subject, the message and the progress text.
    Q_INVOKABLE void cmdClear();
    Q_INVOKABLE void cmdHelp();

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;

    void cboClient_Change();
    void cboClient_Click();
    void cboClient_DropDown();
    void cmdBrowse_Click();
    void cmdEmailSend_Click();

protected:
    void loadScreen() override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_bTyped = false;
    bool m_bActivated = false;

    controls::ComboBox* cboClient_ = nullptr;
    controls::TextBox* txtClient_ = nullptr;
    controls::TextBox* txtClientEmail_ = nullptr;
    controls::TextBox* txtSubject_ = nullptr;
    controls::TextBox* txtMessage_ = nullptr;
    controls::TextBox* txtAttach_ = nullptr;
    controls::Label* lblProgress_ = nullptr;
};
