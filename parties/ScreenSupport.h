#pragma once
// Small routines the parties screens share: their plain message boxes, code fields that
// type in upper case, fields that leave or rejoin the Tab order, and combo boxes whose
// drop-down opens a look-up instead of their list.

#include <QString>
#include <functional>

class QWidget;
namespace controls {
class ComboBox;
}

namespace parties {

// A plain message box titled with the application title: not translated, no sound.
// `icon` is a message-box style (vbCritical, vbInformation ...).
int plainMessage(const QString& text, int icon);

// Typed letters with character codes 97 to 255 become their upper-case form; `control`
// is a text box or a combo box.
void upperCaseTyping(QWidget* control);

// Whether Tab stops at the control (a click still gives it the focus).
void setTabStop(QWidget* control, bool stop);

// The drop-down of `combo` runs `lookUp` instead of showing the combo's list.
void lookUpOnDropDown(controls::ComboBox* combo, std::function<void()> lookUp);

} // namespace parties
