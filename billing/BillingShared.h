#pragma once
// What the billing screens share: their plain message boxes, the call texts they build,
// the first answer row of a call, and the combo boxes whose drop-down starts a look-up or
// whose typing is upper-cased.

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace controls {
class ComboBox;
}

namespace billing {

// A plain message box titled with the application's title; answers the button pressed.
int message(const QString& text, int style);

// The argument literals of a call text: text, number, date.
QString C(const QVariant& value);
QString N(const QVariant& value);
QString D(const QVariant& value);

// "name arg1, arg2, ...": a stored-procedure call of literals made by C, N and D.
QString call(const QString& name, const QStringList& literals);

// The answer of `text` on its first row; nullptr when the call failed (ExecuteSQL has
// logged it) or answered no row.
std::unique_ptr<platform::Recordset> firstRow(const QString& text);

// The box's drop-down runs `lookUp`; its own list closes again so that the answer shows.
void lookUpOnDropDown(controls::ComboBox* combo, std::function<void()> lookUp);

// Typed characters of codes 97 to 255 become upper case.
void upperCaseTyping(controls::ComboBox* combo);

// A number as plain text: "." as the point, no thousands separators, no trailing zeros.
QString plainNumberText(double value);

} // namespace billing
