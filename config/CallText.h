#pragma once
// What both screens of the subsystem build their calls and read their fields with.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

class QWidget;
struct StatusRow;

namespace config {

// One argument of a call text, as Sql_Value writes it: text ("C") or number ("N").
QString C(const QString& value);
QString N(const QString& value);
QString N(double value);

// The call: `head` as given (the procedure name and its blank, or "exec ..."), then the
// arguments joined by ", ".
QString callText(const QString& head, const QStringList& arguments);

// The text of the form's control of that name; empty when it has none.
QString field(const QWidget* form, const QString& name);
void setField(QWidget* form, const QString& name, const QString& text);
// Empties each named control.
void clearFields(QWidget* form, const QStringList& names);

// Runs an updating call and reads its status row; false (and nothing shown) when the
// call failed or answered no row.
bool runForStatus(const QString& call, StatusRow* status);

// Gives each named control its tool tip.
void setToolTips(QWidget* form, std::initializer_list<std::pair<const char*, const char*>> tips);

// Upper-cases a typed character (codes 97 to 255), as the code boxes do.
void upperCaseKey(int& keyAscii);

// After a look-up run from a combo box's drop-down: the box's own list is closed again,
// so that the chosen code shows and nothing more is asked.
void closeListAfterLookup(QWidget* combo);

} // namespace config
