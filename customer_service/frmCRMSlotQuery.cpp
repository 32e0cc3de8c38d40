/*
 * Draws the appointment board of one department and day, and opens or closes the job detail window
 * on a click. A change of department, a change of date and the Get button lead to one refresh,
 * which first rebuilds the grid from the technician and slot lists and then writes the jobs into
 * it. The filling step reads technicians and times back from the grid's own headings, so it
 * depends on the building step having run. The placing of a job is kept apart in a function
 * without screen or database access.
 */
#include "customer_service/frmCRMSlotQuery.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "customer_service/CRMShared.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/SqlText.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportTemplates.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"

using namespace controls;
using crm::C;

namespace {

const QString kDetail = QStringLiteral("frmCRMJobQuery");
constexpr double kCellWidth = 1800;
constexpr double kRowHeight = 420;

} // namespace

namespace slotboard {

// With technicians {T01, T02} and times {09:00, 10:00}, a job stored as "t02" plus TAB at 10:00
// goes to column 3 + 1 = 4 and row 2 + 1 = 3.
Cell place(const QStringList& technicianHeaders, const QStringList& slotTimes, const Job& job)
{
    Cell cell;
    if (job.technician.isEmpty()) {
        cell.col = 2;
    } else {
        // The stored code ends in one extra character, the TAB, which must go before the code can
        // equal a heading.
        const QString code = job.technician.left(job.technician.size() - 1);
        // The search ends at the first match, so a code listed twice puts its jobs in the leftmost
        // of its columns.
        for (int i = 0; i < technicianHeaders.size() && cell.col < 0; ++i)
            if (technicianHeaders[i].compare(code, Qt::CaseInsensitive) == 0)
                cell.col = 3 + i;
    }
    // Times are compared as exact text, unlike the codes, which match in either case.
    const int index = slotTimes.indexOf(job.time);
    if (index >= 0)
        cell.row = 2 + index;
    // A half-found place is given back as none at all, so the caller need only test the row.
    if (cell.row < 0 || cell.col < 0)
        return {};
    return cell;
}

} // namespace slotboard

frmCRMSlotQuery::frmCRMSlotQuery() : Screen(QStringLiteral("frmCRMSlotQuery"), 14400, 8400)
{
    setCaption(QStringLiteral("Appointment Slot Inquiry"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Label, "lblDepartment", "Department", 120, 150, 1200, 255},
        {Kind::ComboBox, "cboDepartment", "", 1380, 120, 2100, 315, QString(), -1, 0, 2},
        {Kind::Label, "lblApptDate", "Appointment Date", 3720, 150, 1700, 255},
        {Kind::CommandButton, "cmdPrevious", "<", 5460, 105, 420, 345},
        {Kind::DTPicker, "dtpApptDate", "", 5940, 120, 1700, 315},
        {Kind::CommandButton, "cmdNext", ">", 7700, 105, 420, 345},
        {Kind::Label, "lblJobNo", "Selected Client-Job", 8460, 150, 1900, 255},
        {Kind::TextBox, "txtJobNo", "", 10380, 120, 3900, 315, QString(), -1, Locked},
        {Kind::FlexGrid, "grdSlot", "", 120, 600, 14160, 7680},
    });
    // Controls are fetched by the names declared above, so a name must be changed in both places.
    cboDepartment = ctl<ComboBox>(this, "cboDepartment");
    dtpApptDate = ctl<DTPicker>(this, "dtpApptDate");
    cmdPrevious = ctl<CommandButton>(this, "cmdPrevious");
    cmdNext = ctl<CommandButton>(this, "cmdNext");
    txtJobNo = ctl<TextBox>(this, "txtJobNo");
    grdSlot = ctl<FlexGrid>(this, "grdSlot");
    cmdPrevious->setToolTipText(QStringLiteral("Previous day"));
    cmdNext->setToolTipText(QStringLiteral("Next day"));
    for (CommandButton* button : {cmdPrevious, cmdNext})
        button->setAutoDefault(false);
    connect(cboDepartment, &ComboBox::Click, this, &frmCRMSlotQuery::cboDepartment_Click);
    connect(dtpApptDate, &DTPicker::Change, this, &frmCRMSlotQuery::dtpApptDate_Change);
    connect(cmdPrevious, &CommandButton::Click, this, &frmCRMSlotQuery::cmdPrevious_Click);
    connect(cmdNext, &CommandButton::Click, this, &frmCRMSlotQuery::cmdNext_Click);
    connect(grdSlot, &FlexGrid::Click, this, &frmCRMSlotQuery::grdSlot_Click);
}

frmCRMSlotQuery::~frmCRMSlotQuery() = default;

// The board opens on the first department and today, both set as the user would set
// them, so that each refreshes it.
void frmCRMSlotQuery::loadScreen()
{
    Load_Department_Combo(cboDepartment);
    if (cboDepartment->ListCount() > 0)
        cboDepartment->setListIndex(0);
    // Drawn here directly because refresh does nothing while no department is chosen; the headings
    // then still appear.
    Build_Slot_Grid();
    dtpApptDate->setValue(platform::now().date());
}

// The detail window was opened from the board, so it is unloaded along with it.
void frmCRMSlotQuery::Form_Unload(bool& Cancel)
{
    if (auto* detail = framework::asForm(forms::findOpenForm(kDetail)))
        detail->Unload();
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

void frmCRMSlotQuery::cmdGet()
{
    refresh();
}

void frmCRMSlotQuery::cmdHelp()
{
    Show_Online_Help(Name());
}

// A blank department leaves the board as it stands. Building comes first because it also removes
// the jobs of the former day or department, which the filling step does not do.
void frmCRMSlotQuery::refresh()
{
    if (vb::Trim(cboDepartment->Text()).isEmpty())
        return;
    Build_Slot_Grid();
    Fill_Slot_Jobs();
}

void frmCRMSlotQuery::cboDepartment_Click()
{
    refresh();
}

void frmCRMSlotQuery::dtpApptDate_Change()
{
    refresh();
}

// An invalid date counts as today, so the first press then gives yesterday. The board follows
// through the picker's change event, not through a call here.
void frmCRMSlotQuery::cmdPrevious_Click()
{
    if (!dtpApptDate->date().isValid())
        dtpApptDate->setValue(platform::now().date());
    dtpApptDate->setValue(dtpApptDate->date().addDays(-1));
}

void frmCRMSlotQuery::cmdNext_Click()
{
    if (!dtpApptDate->date().isValid())
        dtpApptDate->setValue(platform::now().date());
    dtpApptDate->setValue(dtpApptDate->date().addDays(1));
}

void frmCRMSlotQuery::Build_Slot_Grid()
{
    const QString department = cboDepartment->Text();
    QStringList districts;
    QStringList codes;
    // District and code are taken from the same record, so both heading rows keep the same person
    // in the same column.
    if (auto rs = ExecuteSQL(QStringLiteral("employee_master_field_get '', ") + C(department) + QStringLiteral(", ")
                             + C(QStringLiteral("ACTIVE")))) {
        for (; !rs->Eof(); rs->MoveNext()) {
            districts << rs->Text(QStringLiteral("district"));
            codes << rs->Text(QStringLiteral("personnel_code"));
        }
    }
    QStringList header0 = {Translate(QStringLiteral("Slot")), Translate(QStringLiteral("DISTRICT")),
                           Translate(QStringLiteral("JOB"))};
    QStringList header1 = {Translate(QStringLiteral("No")), Translate(QStringLiteral("Appointment Time")),
                           Translate(QStringLiteral("UNASSIGNED"))};
    header0 += districts;
    header1 += codes;

    grdSlot->setRedraw(false);
    grdSlot->Clear();
    // The fixed counts go to zero before the rows do, since a grid cannot have fewer rows than
    // fixed ones.
    grdSlot->setFixedRows(0);
    grdSlot->setFixedCols(0);
    grdSlot->setRows(0);
    // Three leading columns hold sequence, time and unassigned jobs; two technicians make five
    // columns.
    grdSlot->setCols(3 + int(codes.size()));
    QList<QStringList> rows = {header0, header1};
    if (auto rs = ExecuteSQL(QStringLiteral("crm_appointment_slot_get ") + C(department))) {
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row(grdSlot->Cols());
            row[0] = rs->Text(QStringLiteral("appt_time_seq"));
            row[1] = rs->Text(QStringLiteral("appt_time"));
            rows << row;
        }
    }
    grdSlot->loadRows(rows);
    grdSlot->setFixedCols(std::min(2, grdSlot->Cols()));
    grdSlot->setRowHeightMin(kRowHeight);
    // The sequence number is loaded but hidden by its zero width.
    grdSlot->setColWidth(0, 0);
    for (int col = 1; col < grdSlot->Cols(); ++col) {
        grdSlot->setColWidth(col, kCellWidth);
        grdSlot->setColAlignment(col, flexAlignCenterCenter);
        grdSlot->setColAlignmentFixed(col, flexAlignCenterCenter);
    }
    // Without any slot only the two heading rows exist, and one of them must stay unfixed.
    grdSlot->setFixedRows(grdSlot->Rows() > 2 ? 2 : 1);
    grdSlot->setRowHeight(0, kRowHeight);
    grdSlot->setRedraw(true);
}

void frmCRMSlotQuery::Fill_Slot_Jobs()
{
    auto rs = ExecuteSQL(Call_Text(QStringLiteral("crm_job_slot_get"), C(cboDepartment->Text())) + QStringLiteral(", ")
                         + crm::D(dtpApptDate->date().toString(QStringLiteral("yyyy-MM-dd"))));
    if (!rs || rs->Eof())
        return;
    QStringList technicians;
    // Starting at column 3 and row 2 makes list index 0 agree with the offsets used by
    // slotboard::place.
    for (int col = 3; col < grdSlot->Cols(); ++col)
        technicians << grdSlot->TextMatrix(1, col);
    QStringList times;
    for (int row = 2; row < grdSlot->Rows(); ++row)
        times << grdSlot->TextMatrix(row, 1);
    for (; !rs->Eof(); rs->MoveNext()) {
        const slotboard::Job job{rs->Text(QStringLiteral("appt_time_slot")), rs->Text(QStringLiteral("tech_assign_1")),
                                 rs->Text(QStringLiteral("clt_job"))};
        const slotboard::Cell cell = slotboard::place(technicians, times, job);
        if (cell.row >= 0)
            grdSlot->setTextMatrix(cell.row, cell.col, job.text);
    }
}

void frmCRMSlotQuery::grdSlot_Click()
{
    if (grdSlot->Rows() < 2)
        return;
    const QString text = grdSlot->TextMatrix(grdSlot->Row(), grdSlot->Col());
    txtJobNo->setText(text);
    // The separator marks a booked job; a click on a cell without it, headings included, closes
    // the detail window.
    if (text.contains(QStringLiteral(" | "))) {
        framework::Form* detail = framework::asForm(forms::findOpenForm(kDetail));
        if (!detail) {
            detail = framework::asForm(forms::defaultInstance(kDetail));
            // An instance that was already unloaded is not shown again: its frame is deleted and
            // the default instance asked for anew.
            if (detail && detail->Unloaded()) {
                delete detail->frameWidget();
                detail = framework::asForm(forms::defaultInstance(kDetail));
            }
        }
        if (auto* screen = qobject_cast<framework::Screen*>(detail ? detail->widget() : nullptr)) {
            screen->Show();
            screen->ZOrder(framework::vbBringToFront);
            screen->activate();
        }
    } else if (auto* open = framework::asForm(forms::findOpenForm(kDetail))) {
        open->Unload();
    }
}
