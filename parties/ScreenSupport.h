#pragma once
// Small routines the parties screens share: their plain message boxes, code fields that
// type in upper case, fields that leave or rejoin the Tab order, and combo boxes whose
// drop-down opens a look-up instead of their list.

#include <QString>
#include <functional>

class QWidget;
namespace controls {
class ComboBox;
class TextBox;
}
namespace platform {
class Recordset;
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

// Shows a dialog or screen opened through framework::newDialog modeless, on its own: it
// closes itself and the opener keeps no reference to it.
void showModeless(QWidget* dialog);

// Fills controls from the named columns of a record's current row. A column the answer
// lacks leaves its control as it was.
class ColumnFiller {
public:
    explicit ColumnFiller(const platform::Recordset& record) : record_(record) {}
    // Runs `put` with the column's text when the answer has the column.
    void read(const char* column, const std::function<void(const QString&)>& put) const;
    void text(const char* column, controls::TextBox* box) const;
    // The text of a combo box that takes typing.
    void comboText(const char* column, controls::ComboBox* box) const;
    // The value shown in a combo box through Combo_Show_Value.
    void shown(const char* column, controls::ComboBox* box) const;

private:
    const platform::Recordset& record_;
};

} // namespace parties
