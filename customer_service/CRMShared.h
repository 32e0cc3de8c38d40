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
#include <initializer_list>
#include <memory>

class QWidget;
namespace controls { class FlexGrid; }
namespace platform { class Recordset; }

namespace crm {

// A message box titled g_sAppTitle, shown as it stands (no translation, sound or
// speech): the customer-service screens show their checks and the server's answers so.
int say(const QString& text, int style = platform::vbInformation);

// A check of a screen: when `failed`, its message is said and the action stops.
struct Check {
    bool failed;
    const char* message;
};
// Says the first failing check's message (information icon); true when none failed.
bool checksPass(std::initializer_list<Check> checks);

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
// times empty; the parts page's warehouse, location, discount rate, GST amount and totals
// empty and the GST rate g_dGSTPercent.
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

// ---- lists and parts lines -----------------------------------------------------------------

// A number as the screens show it: Format_Number_Text with the format (a copy of it).
QString numberText(const QVariant& value, const QString& format);

// The end of every list fill: the title row fixed when rows follow it, and the top row
// the grid showed before put back.
void finishGrid(controls::FlexGrid& grid, int topRow);

// A department's appointment slots from a start date ("yyyy-MM-dd"; "crm_appt_slot_get")
// as list rows: the date in the short date format, the full weekday name, the slots
// available and booked as answered, and the balance (negative when overbooked).
QList<QStringList> appointmentSlotRows(const QString& department, const QString& start);

// A job's parts lines, on the boxes both service screens name alike (txtQty,
// txtUnitPrice, txtLineAmount, txtDiscountRate, txtDiscountAmount, txtNetAmount,
// txtGSTrate, txtGSTamount, cboPartsCode, cboWarehouse, cboLocation, grdParts, the totals
// txtTotalAmount and txtGSTtotal); the client is cboClient's, the consumer the Tag of
// txtNRIC, and the job number the screen's own box.

// A change of quantity, unit price or discount rate: line amount, discount amount from
// the rate, net and GST amounts, each step reading the box before it as shown.
void computePartAmounts(QWidget* form);
// A change of the discount amount: line, net and GST amounts from the amount as typed.
void partDiscountAmountChanged(QWidget* form);
// Lists the job's lines ("crm_service_parts_get") in grdParts, keeping its top row, and
// shows the sums of their net and GST amounts in the totals.
void loadPartsGrid(QWidget* form, const QString& jobNo);
// The location look-up of cboLocation's drop-down: nothing without a client; a
// warehouse or location to search by is asked for; a cancelled look-up empties the box.
void lookUpPartLocation(QWidget* form);
// Empties the line's boxes; the rates, warehouse, location and grid stay.
void clearPartLine(QWidget* form);
// Sends the line ("crm_service_parts_update", 16 values) and lists the lines again. A
// status other than 0 is shown (the error icon for a refusal); an accepted line is
// cleared from the boxes, a refused one stays to be put right.
void savePartLine(QWidget* form, const QString& jobNo);

} // namespace crm
