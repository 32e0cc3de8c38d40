/*
 * Shows the text in g_sMessageText in a small window that closes on OK or after a set time.
 * Form_Load starts the timer, Form_Activate fits the window to the text, and both ways of closing
 * meet in cmdOK_Click.
 */
#include "lookups/frmMessage.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/Label.h"
#include "framework/Globals.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

#include <QShowEvent>
#include <QTimer>

namespace lookups {

frmMessage::frmMessage() : Dialog(QStringLiteral("frmMessage"), 4800, 1800)
{
    using namespace controls;
    setCaption(QStringLiteral("Message"));
    declareControls(this, {
        {Kind::Label, "lblMessage", "", 240, 240, 4320, 255, QString(), -1, AutoSize | WordWrap | Transparent},
        {Kind::CommandButton, "cmdOK", "OK", 1763, 900, 1275, 375},
    });
    lblMessage_ = ctl<Label>(this, QStringLiteral("lblMessage"));
    cmdOK_ = ctl<CommandButton>(this, QStringLiteral("cmdOK"));
    connect(cmdOK_, &CommandButton::Click, this, &frmMessage::cmdOK_Click);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // The notice's own time follows the pause setting, so that runs with pauses off
    // (tests, benchmarks) are not held up by it.
    Timer1_->setInterval(int(kCloseAfterMs * platform::pauseScale()));
    connect(Timer1_, &QTimer::timeout, this, &frmMessage::Timer1_Timer);
}

void frmMessage::Form_Load()
{
    Setup_Screen(this, QStringLiteral("CENTRE"), true);
    setCaption(vb::Trim(g_sProfileName).isEmpty()
                   ? QString::fromLatin1(kMakerCaption)
                   : QStringLiteral("TORVEKA ") + g_sAppTitle);
    setLoadTime(platform::now());
    Timer1_->start();
}

void frmMessage::Form_Activate()
{
    lblMessage_->setWordWrap(true);
    lblMessage_->setCaption(g_sMessageText);
    // Measured only after the caption is set, since the label sizes itself to its text. The 480
    // leaves the label's left margin of 240 on both sides; a label 255 high gives a height of 1555
    // and puts the button at 655, 160 below the text.
    setWidth(lblMessage_->Width() + 480);
    setHeight(lblMessage_->Height() + 1300);
    cmdOK_->setLeft((Width() - 1275) / 2);
    cmdOK_->setTop(Height() - 900);
}

void frmMessage::Timer1_Timer()
{
    cmdOK_->setValue(true);
}

void frmMessage::cmdOK_Click()
{
    // The timer repeats, so it is stopped before the unload to keep it from firing again.
    Timer1_->stop();
    Unload();
}

void frmMessage::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    if (!event->spontaneous() && Loaded() && !Unloaded())
        Form_Activate();
}

} // namespace lookups
