#pragma once
// Small helpers the stock screens share: typing rules of code fields, look-ups that take
// the place of a combo box's list, the length cap of a field, and the text of a result
// column as a field shows it.

#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;

namespace platform { class Recordset; }
namespace controls { class ComboBox; }

namespace stock {

// Typed letters (codes 97 to 255) become capitals in these text and combo boxes.
void upperCaseTyping(std::initializer_list<QWidget*> fields);

// The combo box's drop-down runs `lookUp` instead of showing its own list, which closes
// again at once (it holds at most the code the look-up chose).
void lookUpOnDropDown(controls::ComboBox* combo, std::function<void()> lookUp);

// A text longer than `maximum` is cut to it with a beep, the caret after the last
// character kept; true when it was cut.
bool capLength(controls::ComboBox* combo, int maximum);

// A text argument of a call (Sql_Value "C").
QString textLiteral(const QString& value);

// A typed date as the updates send it: rewritten in the short date format when it reads
// as a date, else as typed.
QString shortDateText(const QString& text);

// A column of the current row as the program shows it: dates in the short date format,
// numbers as the run-time writes them, null as empty.
QString fieldText(const platform::Recordset& rs, const QString& column);

} // namespace stock
