/*
 * Asks the user for one text value and leaves the answer in its text box for the opener to read.
 * Enter in the box takes the same path as OK, which accepts the dialog. Closing by the frame
 * blanks the box first, so an empty value can mean either a cancel or an empty confirmation.
 */
#include "lookups/frmSingleInput.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/TextBox.h"
#include "framework/ScreenLife.h"

#include <QShowEvent>

namespace lookups {

frmSingleInput::frmSingleInput() : Dialog(QStringLiteral("frmSingleInput"), 4200, 1260)
{
    using namespace controls;
    setCaption(QStringLiteral("Input Value"));
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    declareControls(this, {
        {Kind::TextBox, "txtValue", "", 120, 180, 3960, 315},
        {Kind::CommandButton, "cmdOK", "OK", 1463, 660, 1275, 375},
    });
    txtValue_ = ctl<TextBox>(this, QStringLiteral("txtValue"));
    cmdOK_ = ctl<CommandButton>(this, QStringLiteral("cmdOK"));
    connect(cmdOK_, &CommandButton::Click, this, &frmSingleInput::cmdOK_Click);
    connect(txtValue_, &TextBox::KeyPress, this, &frmSingleInput::txtValue_KeyPress);
}

void frmSingleInput::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
}

void frmSingleInput::cmdOK_Click()
{
    accept();
}

void frmSingleInput::txtValue_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    cmdOK_Click();
}

void frmSingleInput::Form_QueryUnload(bool& Cancel, int UnloadMode)
{
    // Closed by the user rather than confirmed: the opener reads no value.
    if (UnloadMode == framework::vbFormControlMenu)
        txtValue_->setText(QString());
}

void frmSingleInput::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    // Qt also sends show events when the window system restores a window; skipping these
    // spontaneous ones keeps a restore from logging another opening.
    if (!event->spontaneous() && Loaded() && !Unloaded())
        Form_Activate();
}

} // namespace lookups
