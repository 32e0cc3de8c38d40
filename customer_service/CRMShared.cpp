/*
 * Moves a service job and its parts lines between the boxes of a form and the stored procedures.
 * On the way out, box texts become SQL literals through C, D and N, callOf joins them into a call,
 * and the first row of the answer says whether the server accepted it. On the way back, fields are
 * formatted into boxes found by name, so a form passed in must hold the names used here. Nothing
 * is kept between calls: the boxes are the working copy, and amounts are calculated from, and
 * saved as, the text they show.
 */
#include "customer_service/CRMShared.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "framework/DatabaseAccess.h"
#include "framework/Grid.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/ListSearch.h"
#include "framework/Lookup.h"
#include "framework/LookupDrivers.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"


namespace crm {

namespace lists = framework::lists;

// Returns the button pressed, which is how closeJob tells Yes from No; callers that only inform
// ignore it.
int say(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

// The caller builds the whole list first, so each condition has been evaluated before a message
// appears. A condition must therefore be valid even when an earlier one failed; the order decides
// only which message is shown.
bool checksPass(std::initializer_list<Check> checks)
{
    for (const Check& check : checks) {
        if (check.failed) {
            say(QString::fromLatin1(check.message));
            return false;
        }
    }
    return true;
}

// The head brings its own trailing blank, and the literals are joined exactly as given. A raw text
// would enter the statement unquoted, so make it with C, D or N first.
QString callOf(const QString& head, const QStringList& literals)
{
    return head + literals.join(QStringLiteral(", "));
}

QString C(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

QString D(const QVariant& date)
{
    return Sql_Value(date, QStringLiteral("DATE"));
}

QString N(const QString& number)
{
    return Sql_Value(number, QStringLiteral("N"));
}

QString textOf(const QWidget* form, const char* name)
{
    return controls::text(controls::findControl(form, QString::fromLatin1(name)));
}

void setTextOf(QWidget* form, const char* name, const QString& text)
{
    controls::setText(controls::findControl(form, QString::fromLatin1(name)), text);
}

QString fieldText(const platform::Recordset& rs, const QString& column)
{
    // The type of the field decides, not its look: a date held in a text column is shown as
    // stored, without g_sDateFormat.
    const QVariant value = rs.Fields(column);
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return vb::Format(value, g_sDateFormat);
    return rs.Text(column);
}

void showInList(QWidget* combo, const QString& value)
{
    const QString trimmed = vb::Trim(value);
    // Find_In_List runs first, even for a blank value, because it moves the selection itself;
    // testing for blank first would leave the previous item selected.
    if (Find_In_List(trimmed, combo) || trimmed.isEmpty())
        return;
    lists::addItem(combo, trimmed, 0);
    lists::setListIndex(combo, 0);
}

std::unique_ptr<platform::Recordset> readConsumer(const QString& custNo)
{
    if (vb::Trim(custNo).isEmpty())
        return nullptr;
    auto rs = ExecuteSQL(callOf(QStringLiteral("crm_customer_master_get "), {C(custNo)}));
    if (!rs || rs->Eof())
        return nullptr;
    // The recordset goes out open and owned by the caller, who can read the current row without
    // moving first.
    return rs;
}

bool lookUpConsumer(const QStringList& values, QString& custNo)
{
    // The thirteenth value does go into the request but does not count as a criterion: filled in
    // alone, it still brings the message.
    if (vb::Trim(values.mid(0, 12).join(QString())).isEmpty()) {
        say(QStringLiteral("Please specify at least one search criteria"));
        return false;
    }
    QStringList request = framework::newSearchList(QStringLiteral("CRM CUSTOMER"));
    // Slot 0 stays as newSearchList set it, so value 0 goes to slot 1 and value 12 to slot 13. A
    // list shorter than 13 gives empty texts here instead of being read past its end.
    for (int i = 0; i < 13; ++i)
        request[i + 1] = values.value(i);
    QStringList chosenRow = framework::newResultList();
    QString client, nric, number;
    Popup_Help(request, chosenRow, client, nric, number);
    custNo = number;
    // True means the look-up ran, not that a consumer was chosen, so the caller has to test custNo
    // for empty. On false, custNo keeps its earlier content.
    return true;
}

int extensionMonths(const QString& period)
{
    // InStr counts from 1 and gives 0 when there is no blank. For "12 MONTHS" it gives 3, Left
    // keeps "12 " and Val reads 12; for "12MONTHS" it gives 0, Left keeps nothing and the result
    // is 0. A count of 2.5 rounds to 2, 3.5 to 4.
    const double months = vb::Round(vb::Val(vb::Left(period, vb::InStr(period, QStringLiteral(" ")))));
    // A whole number as the run-time keeps one: a longer count reads as no extension.
    return months > 32767 ? 0 : int(months);
}

QString extendedDate(const QString& dateText, int months)
{
    if (vb::Trim(dateText).isEmpty() || !vb::IsDate(dateText))
        return QString();
    const QDateTime date = vb::CDate(dateText);
    // Only the date part is used, so a time in the text is dropped. 31 January 2023 plus 1 month
    // gives 28 February 2023.
    return vb::Format(date.date().addMonths(months), g_sDateFormat);
}

// ---- the service job ---------------------------------------------------------------------

namespace {

template <class T>
T* box(const QWidget* form, const char* name)
{
    return controls::ctl<T>(form, QString::fromLatin1(name));
}

// Written year first whatever g_sDateFormat is. An empty picker gives an empty text, which D turns
// into NULL, so a missing date is sent as missing.
QString pickerDate(const controls::DTPicker* picker)
{
    return picker->isNull() ? QString() : picker->date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString pickerTime(const controls::DTPicker* picker)
{
    return picker->isNull() ? QString() : picker->Value().toDateTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

QString hourMinutes(const QVariant& value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("HH:mm"));
    const QString text = value.toString().trimmed();
    // The text has to fit a format in full: "9:05" fits the first and gives "09:05"; "9:05:30"
    // fits only the second and also gives "09:05", the seconds cut off, not rounded. "930" fits
    // neither and is returned as it stands.
    for (const char* format : {"H:mm", "H:mm:ss"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm"));
    }
    return text;
}

// Reads the current row without moving or closing the recordset, so the caller can pass the same
// row on to findJobChoices.
void showJobRecord(QWidget* form, const platform::Recordset& rs)
{
    auto text = [&](const char* column) { return rs.Text(QString::fromLatin1(column)); };
    setTextOf(form, "txtJobStatus", text("job_status"));
    setTextOf(form, "txtCreateDate", vb::CStr(rs.Fields(QStringLiteral("create_date"))));
    setTextOf(form, "txtCreateBy", text("create_by"));
    const QDateTime appointment = vb::IsDate(rs.Fields(QStringLiteral("appt_date")))
                                      ? vb::CDate(rs.Fields(QStringLiteral("appt_date")))
                                      : QDateTime();
    box<controls::DTPicker>(form, "txtApptDate")
        ->setValue(appointment.isValid() ? appointment.date() : platform::now().date());
    box<controls::CheckBox>(form, "chkRepeatJob")->setValue(text("repeat_job") == u"Y" ? 1 : 0);
    const std::pair<const char*, const char*> texts[] = {{"txtSymptom", "symptom"},
                                                          {"txtAddInstruction", "add_instruction"},
                                                          {"txtDefectRemark", "defect_remark"},
                                                          {"txtRepairRemark", "repair_remark"}};
    for (const auto& [name, column] : texts)
        setTextOf(form, name, text(column));
    const QVariant serviceDate = rs.Fields(QStringLiteral("service_date"));
    // There is no fallback to today here, unlike the appointment date: closeJob tests this picker
    // for empty to ask for the service date.
    box<controls::DTPicker>(form, "txtServiceDate")
        ->setValue(vb::IsDate(serviceDate) ? QVariant(vb::CDate(serviceDate).date()) : QVariant());
    const std::pair<const char*, const char*> times[] = {{"txtServiceFrom", "service_from"},
                                                          {"txtServiceTo", "service_to"}};
    for (const auto& [name, column] : times) {
        // A text that is no time fails to parse and empties the picker. Today's date is only a
        // carrier for the time, since pickerTime sends back hours and minutes alone.
        const QTime time = QTime::fromString(hourMinutes(rs.Fields(QString::fromLatin1(column))), QStringLiteral("HH:mm"));
        box<controls::DTPicker>(form, name)
            ->setValue(time.isValid() ? QVariant(QDateTime(platform::now().date(), time)) : QVariant());
    }
    auto* jobType = box<controls::TabStrip>(form, "tabJobType");
    jobType->Tabs().Item(int(Get_Tab_Index(text("job_type"), *jobType)))->setSelected(true);
}

// The result of Find_In_List is ignored: a stored value the list lacks is not added, unlike in
// showInList. The lists have to be filled before this runs, or there is nothing to find.
void findJobChoices(QWidget* form, const platform::Recordset& rs)
{
    const std::pair<const char*, const char*> choices[] = {
        {"tech_assign_1", "cboTechAssign1"}, {"tech_assign_2", "cboTechAssign2"},
        {"tech_repair_1", "cboTechRepair1"}, {"tech_repair_2", "cboTechRepair2"},
        {"appt_time_slot", "cboApptTime"},   {"job_closing_code", "cboJobClosingCode"}};
    for (const auto& [column, list] : choices)
        Find_In_List(rs.Text(QString::fromLatin1(column)), controls::findControl(form, QString::fromLatin1(list)));
}

// Client, consumer, warranty, department, district and the job type tab are left alone; a caller
// that wants them reset has to do it itself.
void clearJobBoxes(QWidget* form)
{
    setTextOf(form, "txtJobStatus", QStringLiteral("DATA ENTRY"));
    for (const char* name : {"txtCreateDate", "txtCreateBy", "txtSymptom", "txtAddInstruction", "txtDefectRemark",
                             "txtRepairRemark", "txtDiscountRate", "txtTotalAmount", "txtGSTtotal", "txtGSTamount"})
        setTextOf(form, name, QString());
    box<controls::DTPicker>(form, "txtApptDate")->setValue(platform::now().date());
    // Index -1 takes the selection away but keeps the items, so the lists need not be filled
    // again.
    for (const char* name : {"cboApptTime", "cboTechAssign1", "cboTechAssign2", "cboTechRepair1", "cboTechRepair2",
                             "cboJobClosingCode", "cboDefectCode", "cboRepairCode", "cboWarehouse", "cboLocation"})
        lists::setListIndex(controls::findControl(form, QString::fromLatin1(name)), -1);
    box<controls::CheckBox>(form, "chkRepeatJob")->setValue(0);
    for (const char* name : {"txtServiceDate", "txtServiceFrom", "txtServiceTo"})
        box<controls::DTPicker>(form, name)->setValue(QVariant());
    setTextOf(form, "txtGSTrate", vb::CStr(g_dGSTPercent));
}

JobAnswer sendServiceJob(QWidget* form, const QString& jobNo)
{
    auto text = [form](const char* name) { return C(textOf(form, name)); };
    controls::Tab* jobType = box<controls::TabStrip>(form, "tabJobType")->SelectedItem();
    // The procedure receives these by position, so inserting, dropping or swapping one shifts
    // values into the wrong parameters.
    const QStringList values = {
        text("cboClient"),
        C(controls::asControl(controls::findControl(form, QStringLiteral("txtNRIC")))->Tag()),
        text("txtWarranty"),
        C(jobNo),
        C(jobType ? jobType->Key() : QString()),
        C(box<controls::CheckBox>(form, "chkRepeatJob")->Value() == 1 ? QStringLiteral("Y") : QStringLiteral("N")),
        text("txtSymptom"),
        text("txtAddInstruction"),
        text("cboDefectCode"),
        text("txtDefectRemark"),
        text("cboRepairCode"),
        text("txtRepairRemark"),
        text("cboDepartment"),
        D(pickerDate(box<controls::DTPicker>(form, "txtApptDate"))),
        text("cboApptTime"),
        D(pickerDate(box<controls::DTPicker>(form, "txtServiceDate"))),
        C(pickerTime(box<controls::DTPicker>(form, "txtServiceFrom"))),
        C(pickerTime(box<controls::DTPicker>(form, "txtServiceTo"))),
        text("cboJobClosingCode"),
        text("txtJobStatus"),
        text("cboTechAssign1"),
        text("cboTechAssign2"),
        text("cboTechRepair1"),
        text("cboTechRepair2"),
        text("cboDistrict"),
        C(QString()),
        C(g_oLogin->User_ID())};
    JobAnswer answer;
    auto rs = ExecuteSQL(callOf(QStringLiteral("crm_service_history_update "), values));
    // Without a row the answer keeps its defaults and no message is shown; the caller can tell
    // this from a refusal by answered.
    if (!rs || rs->Eof())
        return answer;
    const StatusRow status = StatusRow::read(*rs);
    answer.answered = true;
    answer.saved = status.sqlstatus >= 0;
    // Read before Close, while the row is still there. The number is the server's, not the jobNo
    // passed in, so a job sent without one gets its number from here.
    answer.jobNo = rs->Text(QStringLiteral("job_no"));
    answer.jobStatus = rs->Text(QStringLiteral("job_status"));
    rs->Close();
    say(status.sqlmsg, answer.saved ? platform::vbInformation : platform::vbCritical);
    return answer;
}

void closeJob(QWidget* form, const QString& jobNo, const std::function<bool()>& save)
{
    const QString status = textOf(form, "txtJobStatus");
    // Trimmed once for both the check and the status choice below, so blanks around C/C do not
    // matter. Case does: "c/c" gives CLOSED.
    const QString closingCode = vb::Trim(textOf(form, "cboJobClosingCode"));
    if (!checksPass({
            {status == u"CLOSED", "Job is already Closed"},
            {vb::Trim(jobNo).isEmpty(), "Please select Job  to process"},
            {closingCode.isEmpty(), "Please assign Job Closing Code"},
            {vb::Trim(textOf(form, "cboDefectCode")).isEmpty(), "Please specify Pre-Repair Observation Code"},
            {vb::Trim(textOf(form, "cboRepairCode")).isEmpty(), "Please specify Repair Action Code"},
            {box<controls::DTPicker>(form, "txtServiceDate")->isNull(), "Please specify service date"},
            {vb::Trim(textOf(form, "cboTechRepair1")).isEmpty(), "Please specify Repair Technician"},
        }))
        return;
    if (say(QStringLiteral("Confirm close job?"), platform::vbYesNo) != platform::vbYes)
        return;
    // The status the save sends; a save that stops or is refused leaves the job as it
    // was, so the earlier status comes back and a retry is possible.
    setTextOf(form, "txtJobStatus", closingCode == u"C/C" ? QStringLiteral("CANCELLED") : QStringLiteral("CLOSED"));
    if (!save())
        setTextOf(form, "txtJobStatus", status);
}

// ---- lists and parts lines -----------------------------------------------------------------

QString numberText(const QVariant& value, const QString& format)
{
    // Format_Number_Text may change a blank format; each call keeps its own.
    QString f = format;
    return Format_Number_Text(value, f);
}

void finishGrid(controls::FlexGrid& grid, int topRow)
{
    // Rows counts the title row: 1 means the list is empty and nothing is fixed, 2 or more keeps
    // the title in place while the lines scroll.
    grid.setFixedRows(grid.Rows() > 1 ? 1 : 0);
    Grid_Set_Top_Row(grid, topRow);
}

QList<QStringList> appointmentSlotRows(const QString& department, const QString& start)
{
    QList<QStringList> rows;
    auto rs = ExecuteSQL(QStringLiteral("crm_appt_slot_get ") + C(department) + QStringLiteral(" , ") + D(start));
    if (!rs)
        return rows;
    // Anything not numeric counts as 0 in the balance: a maximum of 8 with no booked count gives
    // 8, and 8 with 10 booked gives -2.
    auto numeric = [](const QVariant& value) { return vb::IsNumeric(value) ? vb::CDbl(value) : 0.0; };
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant day = rs->Fields(QStringLiteral("Today"));
        rows << QStringList{vb::Format(day, g_sDateFormat), vb::Format(day, QStringLiteral("dddd")),
                            rs->Text(QStringLiteral("daily_max")), rs->Text(QStringLiteral("allocated")),
                            vb::CStr(numeric(rs->Fields(QStringLiteral("daily_max")))
                                     - numeric(rs->Fields(QStringLiteral("allocated"))))};
    }
    rs->Close();
    return rows;
}

namespace {

// Each step reads the boxes as they show the step before: the amounts are what the user
// sees, rounded by the format.
double shownNumber(const QWidget* form, const char* name, bool exact = false)
{
    QString text = textOf(form, name);
    return exact ? To_Double(text) : Text_To_Number(text);
}

void showAmount(QWidget* form, const char* name, double value)
{
    setTextOf(form, name, numberText(value, g_sNumericFormat));
}

void showLineAmount(QWidget* form)
{
    showAmount(form, "txtLineAmount", shownNumber(form, "txtQty") * shownNumber(form, "txtUnitPrice"));
}

void showNetAndGst(QWidget* form)
{
    // Net is written first because GST is taken from the box just filled. With a line of 59.70, a
    // discount of 5.97 and a rate of 7, net is 53.73 and GST 3.7611 before the format rounds it.
    showAmount(form, "txtNetAmount", shownNumber(form, "txtLineAmount") - shownNumber(form, "txtDiscountAmount"));
    showAmount(form, "txtGSTamount",
               shownNumber(form, "txtGSTrate", true) / 100 * shownNumber(form, "txtNetAmount", true));
}

} // namespace

// With a two-decimal format, 3 at 19.90 and a discount rate of 10 show a line of 59.70 and a
// discount of 5.97. Working from unrounded values instead could leave the boxes a cent apart from
// one another.
void computePartAmounts(QWidget* form)
{
    showLineAmount(form);
    // Writing the discount amount runs its own change, which finishes net and GST.
    showAmount(form, "txtDiscountAmount",
               shownNumber(form, "txtDiscountRate") / 100 * shownNumber(form, "txtLineAmount"));
    // This reads only the boxes, so running it again after that change gives the same amounts.
    showNetAndGst(form);
}

// Must not write txtDiscountAmount: that would replace what the user is typing and run the change
// again. The discount rate is not worked back from the amount.
void partDiscountAmountChanged(QWidget* form)
{
    showLineAmount(form);
    showNetAndGst(form);
}

void loadPartsGrid(QWidget* form, const QString& jobNo)
{
    auto* grid = box<controls::FlexGrid>(form, "grdParts");
    // Read before the rows are cut down to the title, because shrinking the grid loses the
    // position that finishGrid puts back.
    const int top = grid->TopRow();
    grid->setRows(1);
    double net = 0;
    double gst = 0;
    auto rs = ExecuteSQL(callOf(QStringLiteral("crm_service_parts_get "), {C(textOf(form, "cboClient")), C(jobNo)}));
    if (rs) {
        QList<QStringList> rows;
        for (; !rs->Eof(); rs->MoveNext()) {
            auto field = [&](const char* column) { return rs->Fields(QString::fromLatin1(column)); };
            // Summed from the stored values, not the formatted texts, so display rounding does not
            // build up over many lines. A null amount counts as 0.
            net += field("net_amount").toDouble();
            gst += field("gst_amount").toDouble();
            rows << QStringList{rs->Text(QStringLiteral("Line_No")),
                                rs->Text(QStringLiteral("item_no")),
                                numberText(field("Qty"), g_sNumericFormat),
                                numberText(field("unit_price"), g_sCurrencyFormat),
                                numberText(field("line_amount"), g_sCurrencyFormat),
                                numberText(field("discount_rate"), g_sNumericFormat),
                                numberText(field("discount_amount"), g_sCurrencyFormat),
                                numberText(field("gst_rate"), g_sNumericFormat),
                                numberText(field("gst_amount"), g_sCurrencyFormat),
                                numberText(field("net_amount"), g_sCurrencyFormat),
                                rs->Text(QStringLiteral("maker")),
                                vb::IsDate(field("Last_Update")) ? vb::Format(field("Last_Update"), g_sDateFormat)
                                                                 : rs->Text(QStringLiteral("Last_Update"))};
        }
        rs->Close();
        grid->loadRows(rows);
    }
    finishGrid(*grid, top);
    // The totals are the lines' sums; a job without lines shows none.
    const bool any = grid->Rows() > 1;
    setTextOf(form, "txtTotalAmount", any ? numberText(net, g_sCurrencyFormat) : QString());
    setTextOf(form, "txtGSTtotal", any ? numberText(gst, g_sCurrencyFormat) : QString());
}

void lookUpPartLocation(QWidget* form)
{
    auto* location = controls::findControl(form, QStringLiteral("cboLocation"));
    framework::lookup::closeListAfterLookUp(location);
    if (vb::Trim(textOf(form, "cboClient")).isEmpty())
        return;
    QStringList request = framework::newSearchList(QStringLiteral("LOCATION"));
    request[1] = textOf(form, "cboWarehouse");
    request[2] = controls::text(location);
    // The two values are joined for the test, so a warehouse or a location alone is enough to
    // search.
    if (vb::Trim(request[1] + request[2]).isEmpty()) {
        say(QStringLiteral("Please specify at least one search criteria"));
        return;
    }
    QStringList chosenRow = framework::newResultList();
    QString client, second, chosen;
    Popup_Help(request, chosenRow, client, second, chosen);
    controls::setText(location, chosen);
}

void clearPartLine(QWidget* form)
{
    // The order matters: emptying txtDiscountAmount runs its change, which writes the net, GST and
    // line amounts. Those three come after it so that they end up empty.
    for (const char* name : {"txtLineNo", "txtPartsName", "txtQty", "txtUnitPrice", "txtDiscountAmount",
                             "txtNetAmount", "txtGSTamount", "txtLineAmount"})
        setTextOf(form, name, QString());
    box<controls::ComboBox>(form, "cboPartsCode")->Clear();
}

void savePartLine(QWidget* form, const QString& jobNo)
{
    auto text = [form](const char* name) { return C(textOf(form, name)); };
    auto number = [form](const char* name) { return N(textOf(form, name)); };
    const QStringList values = {
        text("cboClient"),
        C(controls::asControl(controls::findControl(form, QStringLiteral("txtNRIC")))->Tag()),
        C(jobNo),
        text("txtLineNo"),
        text("cboPartsCode"),
        number("txtQty"),
        number("txtUnitPrice"),
        number("txtLineAmount"),
        number("txtGSTrate"),
        number("txtGSTamount"),
        number("txtDiscountRate"),
        number("txtDiscountAmount"),
        number("txtNetAmount"),
        text("cboWarehouse"),
        text("cboLocation"),
        C(g_oLogin->User_ID())};
    auto rs = ExecuteSQL(callOf(QStringLiteral("crm_service_parts_update "), values));
    // Without an answer row the grid and the boxes stay as they are, so the typed line is not
    // lost.
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // Below 0 is a refusal, 0 is accepted in silence, and above 0 is accepted with a message.
    if (status.sqlstatus != 0)
        say(status.sqlmsg, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    // Listed again even after a refusal, so the grid shows what the server holds now.
    loadPartsGrid(form, jobNo);
    // A refused line stays in the boxes to be put right.
    if (status.sqlstatus >= 0)
        clearPartLine(form);
}

} // namespace crm
