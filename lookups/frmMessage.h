#pragma once
// The message window: a short notice (start-up's "Connecting to" and the profile name)
// that sizes itself to its text and closes itself after three seconds unless OK is
// pressed first. Shown modally by Show_Message_Window as the one shared instance,
// which is released when it unloads.

#include "framework/Screen.h"

class QTimer;
namespace controls {
class CommandButton;
class Label;
} // namespace controls

namespace lookups {

class frmMessage : public framework::Dialog {
    Q_OBJECT
public:
    frmMessage();

    // The caption when no profile name is known.
    static constexpr const char* kMakerCaption = "TORVEKA Solutions";
    // How long the notice stays, in milliseconds.
    static constexpr int kCloseAfterMs = 3000;

    controls::Label* lblMessage() const { return lblMessage_; }
    controls::CommandButton* cmdOK() const { return cmdOK_; }
    QTimer* Timer1() const { return Timer1_; }

    // The timer's tick: presses OK.
    void Timer1_Timer();
    // OK: the window unloads.
    void cmdOK_Click();

    void Form_Load() override;
    // Shows g_sMessageText wrapped and fits the window and its OK button around it.
    void Form_Activate() override;
    // The window sizes itself to its text; form scaling leaves it alone.
    void Form_Resize() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    controls::Label* lblMessage_ = nullptr;
    controls::CommandButton* cmdOK_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

} // namespace lookups
