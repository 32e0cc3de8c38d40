#pragma once
// What the two consumer screens (the consumer profiles and the service request) share:
// their plain message boxes, the consumer look-up, showing a stored value in a combo
// box, reading a result field as a box shows it, and the warranty extension period.

#include "platform/UiServices.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;
namespace platform { class Recordset; }

namespace crm {

// A message box titled g_sAppTitle, shown as it stands (no translation, sound or
// speech): the customer-service screens show their checks and the server's answers so.
int say(const QString& text, int style = platform::vbInformation);

// "head" followed by the argument literals (made with Sql_Value), joined by ", ".
QString callOf(const QString& head, const QStringList& literals);
QString C(const QString& text);
// A date argument: a date, or a text the workstation reads as one; NULL otherwise.
QString D(const QVariant& date);
QString N(const QString& number);

// The text of a form's control by name (text box, combo box ...), and setting it.
QString textOf(const QWidget* form, const char* name);
void setTextOf(QWidget* form, const char* name, const QString& text);

// A field of the current row as a box shows it: null as "", a date in the short date
// format, anything else as its text.
QString fieldText(const platform::Recordset& rs, const QString& column);

// Shows a stored value in a combo box: the item equal to the trimmed value is selected;
// a value the list lacks is inserted at the top and selected; a blank one leaves nothing
// selected.
void showInList(QWidget* combo, const QString& value);

// A combo box whose drop-down runs a look-up: its own list, which opens after the
// look-up's answer is in, is closed again, so that the answer shows.
void closeListAfterLookUp(QWidget* combo);

// The stored consumer ("crm_customer_master_get"), positioned on his row; nullptr for a
// blank number, a failed call or a consumer the server does not hold.
std::unique_ptr<platform::Recordset> readConsumer(const QString& custNo);

// The consumer look-up: `values` are the search values 1 to 13. With values 1 to 12 all
// blank it says "Please specify at least one search criteria" and answers false.
// Otherwise the look-up window lists the matching consumers and `custNo` receives the
// chosen consumer's number, or "" when the user cancels or nothing matches.
bool lookUpConsumer(const QStringList& values, QString& custNo);

// The months an extension period adds: the number its text starts with, up to the
// first blank, rounded half to even ("12 MONTHS" 12). A text without a blank, or one
// that starts with one, gives 0; so does a count beyond 32767.
int extensionMonths(const QString& period);
// A date text plus `months` calendar months (the last day of a shorter month), written
// in the short date format; "" when the text is empty or no date.
QString extendedDate(const QString& dateText, int months);

} // namespace crm
