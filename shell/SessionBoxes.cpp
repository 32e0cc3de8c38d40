/*
 * Prepares a session text box by connecting its focus and key signals to handlers that live as
 * long as the box.
 */
#include "shell/SessionBoxes.h"

#include "controls/TextBox.h"
#include "framework/FieldAccess.h"

namespace shell {

void setUpSessionBox(controls::TextBox* box, int maxLength, std::function<void()> onEnter)
{
    box->setMaxLength(maxLength);
    QObject::connect(box, &controls::TextBox::GotFocus, box, [box] {
        box->setSelStart(0);
        box->setSelLength(int(box->Text().size()));
    });
    QObject::connect(box, &controls::TextBox::KeyPress, box, [onEnter = std::move(onEnter)](int& keyAscii) {
        keyAscii = framework::upperCaseKey(keyAscii);
        if (keyAscii != 13)
            return;
        // Cleared through the reference before the next step runs, so Enter itself is not typed.
        keyAscii = 0;
        onEnter();
    });
}

} // namespace shell
