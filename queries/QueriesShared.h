#pragma once
// What the stock-count screens and the stock picker share: the call text of a stored
// procedure, their plain message boxes, upper-case typing and look-ups run from a combo
// box's drop-down.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;
namespace controls { class ComboBox; }

namespace queries {

// "name " followed by the arguments joined by ", " (each already a Sql_Value literal).
QString callText(const QString& procedure, const QStringList& arguments);

// Sql_Value of a text ("C").
QString C(const QVariant& value);

// Sql_Value of a date ("DATE"); NULL for no date.
QString dateArg(const QDate& day);

// A plain message box under the application title; answers the button pressed.
int message(const QString& text, int style);

// A Yes/No question under the application title; true for Yes. No is the default button
// unless `yesByDefault`.
bool askYesNo(const QString& question, bool yesByDefault = false);

// Letters typed into the box (a text or combo box) come out in upper case.
void upperCaseTyping(QWidget* box);

// The combo box's drop-down runs `lookUp` instead of showing its own list.
void lookUpOnDropDown(controls::ComboBox* combo, std::function<void()> lookUp);

// A number as the count screens write it: plain, without thousands separators.
QString plainNumber(double value);

// Runs report `name` with `parameters` (numbered from 1) on the report runner: a preview,
// or one printed copy. Nothing without a runner or a name.
void runReport(const QString& name, const QStringList& parameters, bool preview);

// A result value as a screen shows it: dates in the short date form, null as empty.
QString shownText(const QVariant& value);

} // namespace queries
