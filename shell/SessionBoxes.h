#pragma once
// The user-ID and password boxes of the session dialogs (supervisor approval, password
// change): a typed character with code 97 to 255 arrives in upper case (pasted text
// keeps its case), entering a box selects its whole text, and Enter runs the box's own
// next step instead of typing.

#include <functional>

namespace controls {
class TextBox;
}

namespace shell {

void setUpSessionBox(controls::TextBox* box, int maxLength, std::function<void()> onEnter);

} // namespace shell
