#pragma once
// What the customer-service screens share: their plain message boxes, the consumer
// look-up, showing a stored value in a combo box, reading a result field as a box shows
// it, the warranty extension period; and the service job as the service request and the
// service action screens show, clear, save and close it (boxes of the same names on
// both).

#include "platform/UiServices.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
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

// ---- the service job ---------------------------------------------------------------------

// A time of day as "HH:MM", from a time, a date and time or a text holding one; other
// text as it stands.
QString hourMinutes(const QVariant& value);

// The job's own boxes from the current row of a job record: status, created date and
// user (the value as text), appointment date (today when there is none), repeat flag,
// symptoms, instructions, the two remarks, service date and times, and the job type tab
// (the first tab for a type neither tab has).
void showJobRecord(QWidget* form, const platform::Recordset& rs);
// The stored technicians, time slot and closing code, found in the department's lists.
void findJobChoices(QWidget* form, const platform::Recordset& rs);

// The job's boxes as a cleared screen shows them: status "DATA ENTRY", appointment today,
// no time slot, technician, code or closing code chosen, the texts, the service date and
// times empty; the parts page's warehouse, location, discount and totals empty and the
// GST rate g_dGSTPercent.
void clearJobBoxes(QWidget* form);

// What the server answered a job's save.
struct JobAnswer {
    bool answered = false; // a status row came back
    bool saved = false;    // its status was 0 or above
    QString jobNo;
    QString jobStatus;
};
// Sends the job's service record ("crm_service_history_update", 27 values) from the
// form's boxes under `jobNo` (NULL for a new job) and shows the answer's message, with
// the error icon when the server refused the job.
JobAnswer sendServiceJob(QWidget* form, const QString& jobNo);

// Close Job: the seven checks in order (the first that fails says so), "Confirm close
// job?", then the status the closing code gives ("CANCELLED" for exactly "C/C",
// otherwise "CLOSED") and `save`. When `save` stops or the server refuses the job
// (false), the status box shows the status it had before.
void closeJob(QWidget* form, const QString& jobNo, const std::function<bool()>& save);

} // namespace crm
