// Confirming one task of the warehouse task screen: the checks of the panel and of the
// server, the close call of the task's kind, the reloaded list, and the end of a works
// order (movement export, variance report, the next works order); the close calls
// themselves and the movement export that Confirm ALL shares.

#include "tasks/frmWhseTask.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Limits.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <exception>

using namespace controls;

namespace {

// Used for the arguments sent as text; n below does the same for numeric ones. The task number and
// activity can go without either, which is why bareTaskKey checks them.
QString c(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

QString n(const QString& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

// To_Double is given a local copy, so the caller's text is left as it was.
double number(const QString& text)
{
    QString normalised = text;
    return To_Double(normalised);
}

// Accepts one or more digits and nothing else: 12 passes, while an empty text, -1 and 1.5 fail.
// Blanks fail too, so bareTaskKey trims first.
bool isPlainNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// The command frame is enabled again however the confirmation ends.
class CommandFrameLock {
public:
    // Disables the frame for the lifetime of the object. The frame is not owned and must outlive
    // the lock.
    explicit CommandFrameLock(QWidget* frame) : frame_(frame) { frame_->setEnabled(false); }
    ~CommandFrameLock() { release(); }
    // Can be called more than once: the pointer is dropped after the first call, so the destructor
    // does nothing after an early release.
    void release()
    {
        if (frame_)
            frame_->setEnabled(true);
        frame_ = nullptr;
    }

private:
    // Null once the frame has been enabled again.
    QWidget* frame_;
};

} // namespace

// ---- Confirm Task ------------------------------------------------------------------------------

void frmWhseTask::cmdConfirmTask_Click()
{
    // The heading row alone counts as an empty list, as in the other handlers of this form.
    if (Grid->Rows() <= 1) {
        platform::ui().msgBox(QStringLiteral("Error! No task activities loaded for confirmation."), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    // The checks run from the server's pre-check through quantities and reason to zone and
    // location. Each can return before a close call is sent. After them the frame is locked, the
    // task is closed, the list is reloaded, and an empty list ends the works order.
    try {
        const QString kind = controls::tag(cboTaskType);
        const QString preCheck = QStringLiteral("pre_confirmation_task_check ")
                                 + QStringList{c(cboWoNo->Text()), c(txtPallet->Text()), c(txtTaskNo->Text()),
                                               c(txtActivity->Text()), c(txtLooseUnit->Text()),
                                               c(txtLooseQty->Text()), c(txtLocation->Text())}
                                       .join(QStringLiteral(", "));
        // Only a negative status stops here; a call without an answer lets the confirmation go on.
        if (auto rs = ExecuteSQL(preCheck); rs && !rs->Eof()) {
            const StatusRow reply = StatusRow::read(*rs);
            rs->Close();
            if (reply.sqlstatus < 0) {
                Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbCritical);
                return;
            }
        }
        // Remembered before the list is reloaded, so the selection can be put back near the same
        // place.
        const int row = Grid->Row();

        // The tag of the quantity box holds the planned quantity, while its text holds what the
        // user confirms.
        const double planned = number(controls::tag(txtLooseQty));
        const double confirmed = number(txtLooseQty->Text());
        const double damaged = number(txtDmgdQty->Text());
        const double lost = number(txtLostQty->Text());
        // Damaged and lost units count towards the plan. With 10 planned, 8 confirmed, 1 damaged
        // and 1 lost the sum is 10 and no question is asked here.
        if (framework::Compare_Rounded(damaged + confirmed + lost, planned) != 0
            && platform::ui().msgBox(QStringLiteral("Confirming quantity differ from original quantity. Continue?"),
                                     platform::vbYesNo | platform::vbQuestion, g_sAppTitle)
                   != platform::vbYes)
            return;
        // This compares the confirmed quantity alone, so the same 8 of 10 still needs a reason
        // even though the sum agrees.
        if (framework::Compare_Rounded(confirmed, planned) != 0) {
            if (vb::Trim(cboReason->Text()).isEmpty()) {
                platform::ui().msgBox(QStringLiteral("Please specify reason for variance."), platform::vbInformation,
                                      g_sAppTitle);
                // The tab is brought forward before the focus is moved to the reason box.
                tabAttribute->Tabs().Item(3)->setSelected(true);
                Set_Focus(cboReason);
                return;
            }
            // The pallet limit matters only when more is confirmed than planned; a smaller
            // quantity is done with once it has a reason.
            if (framework::Exceeds(confirmed, planned)) {
                // Expresses the entered quantity in pallets. With 80 planned, 120 confirmed and
                // 1.5 returned, the warning gives 120 / 1.5 = 80 as the most one pallet holds. The
                // division is reached only above one pallet, so it cannot divide by zero.
                const double pallets = Get_Equivalent_Qty(
                    vb::Trim(cboClient->Text()), vb::Trim(cboItemNo->Text()), vb::Trim(txtWholeUnit->Text()),
                    vb::CStr(number(txtWholeQty->Text())), vb::Trim(txtLooseUnit->Text()),
                    vb::Trim(txtLooseQty->Text()), QStringLiteral("PALLET"));
                if (framework::Exceeds(pallets, 1)) {
                    const QString unit = txtLooseUnit->Text();
                    const QString warning = QStringLiteral("Warning! Qty specified (") + txtLooseQty->Text() + u' '
                                            + unit + QStringLiteral(") exceeds Maximum Pallet Qty (")
                                            + vb::CStr(confirmed / pallets) + u' ' + unit
                                            + QStringLiteral(")!\r\n\r\nContinue ?");
                    // No is the default button, so pressing Enter does not accept the excess.
                    if (platform::ui().msgBox(warning,
                                              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                              g_sAppTitle)
                        != platform::vbYes)
                        return;
                }
            }
        }
        if (txtWarehouse->Text().isEmpty() || txtLocation->Text().isEmpty()) {
            platform::ui().msgBox(QStringLiteral("Error! Warehouse/Location must be specified!"), platform::vbCritical,
                                  g_sAppTitle);
            // The focus goes to the first of the two boxes that is empty.
            Set_Focus(txtWarehouse->Text().isEmpty() ? txtWarehouse : txtLocation);
            return;
        }
        if (!zoneAndLocationAccepted(kind))
            return;

        // Taken after the checks that can return, so none of them has to enable the frame again.
        // If something below throws, the destructor does it.
        CommandFrameLock lock(fraCommand);
        // Kept in locals because the form is cleared before the last message, and the export and
        // reports need the values that belong to the finished order. The sales order stays empty
        // for kinds other than P, which later skips the short-picked alert.
        const QString client = cboClient->Text();
        const QString worksOrder = cboWoNo->Text();
        const QString salesOrder = kind == u"P" ? txtOrderNo->Text() : QString();
        // Lets pending events run while the frame is already disabled, so its new state can be
        // painted before the server calls.
        vb::DoEvents();
        auto check = ExecuteSQL(QStringLiteral("task_already_confirmed_check ")
                                + QStringList{c(worksOrder), c(txtTaskNo->Text()), c(txtActivity->Text())}.join(
                                    QStringLiteral(", ")));
        if (check) {
            // A count other than zero means that the task is still open. No row counts as 0 and
            // leads to the message about another station.
            const long open = check->Eof() ? 0 : vb::CLng(check->Fields(QStringLiteral("RecCount")));
            check->Close();
            if (open != 0) {
                // Tells whether the panel is to be cleared, not whether the server closed the
                // task. A kind outside the five below sends no close call and leaves it false.
                bool cleared = false;
                if (kind == u"S")
                    cleared = Close_Putaway_Task();
                else if (kind == u"P")
                    cleared = Close_Pick_Task();
                else if (kind == u"R")
                    cleared = Close_Replenish_Task();
                else if (kind == u"T")
                    cleared = Close_Transfer_Task();
                else if (kind == u"I")
                    cleared = Close_Count_Task();
                if (cleared)
                    Clear_Task_Panel();
            } else {
                platform::ui().msgBox(QStringLiteral("Error! Selected task has been confirmed from another station!"),
                                      platform::vbCritical, g_sAppTitle);
            }
        }

        // Reloaded after a refusal or a failed check as well, because the rows left in the grid
        // decide whether the works order is finished.
        Load_Task_List();
        if (Grid->Rows() > 1) {
            // Keeps the row number within the shorter list. With five rows and row 4 selected,
            // four rows remain after the close, and 4 >= 3 selects row 3. Row 2 would stay row 2,
            // now holding the task that followed.
            Grid->setRow(row >= Grid->Rows() - 1 ? Grid->Rows() - 1 : row);
            // Called after the row is set, so the click handling works on the newly selected task.
            Grid_Click();
            // The column is set before the end of the selection, so the highlight runs from the
            // first column that is not fixed to the last one.
            Grid->setCol(Grid->FixedCols());
            Grid->setColSel(Grid->Cols() - 1);
        }
        // Released here and not at the end of the block, so that the frame is usable again before
        // the reports, the question and a following cmdGet.
        lock.release();

        // No task left means that the works order is done: export and reports come first, then the
        // form is cleared.
        if (Grid->Rows() <= 1) {
            Export_Task_Movement(worksOrder, client, kind);
            Print_Variance_Alert(client, worksOrder, QStringLiteral("SYSRPT - CONFIRMATION VARIANCE"));
            if (!salesOrder.isEmpty())
                Print_System_Alert(client, salesOrder, QString::fromLatin1(framework::kShortPickedAlert));
            cmdClear();
            // The question about the next order is asked only when the form carries no tag. A form
            // tagged (SO) is closed at the end of this method instead.
            if (Tag().isEmpty()
                && platform::ui().msgBox(QStringLiteral("Work Order ") + worksOrder
                                             + QStringLiteral(" completed. \r\n\r\nContinue with next Work Order? "),
                                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                         g_sAppTitle)
                       == platform::vbYes) {
                Clear_Task_Panel();
                cboWoNo->Clear();
                cmdGet();
            }
        }
        // Set last, because cmdGet may have filled the grid with the next order by now.
        cmdConfirmALL->setEnabled(Grid->Rows() > 1);
    } catch (const std::exception& e) {
        // By the time this message opens, the lock has gone out of scope and the frame is enabled
        // again.
        Show_Message(QString::fromStdString(e.what()), QString(), platform::vbCritical);
    }
    // Stands after the try block, so it is also reached when an exception was caught. The early
    // returns above skip it.
    if (Grid->Rows() <= 1 && Tag() == u"(SO)")
        Unload();
}

// Accepts the place of the task in two steps, each needed only after a change: the operator's
// access to another zone, then the location itself. With the planned place untouched it returns
// true without a server call. It may also correct txtArea, which the close calls read afterwards.
bool frmWhseTask::zoneAndLocationAccepted(const QString& kind)
{
    const QString operatorId = cboOperator->Text();
    const QString zone = txtArea->Text();
    const bool zoneChanged = zone != m_sPlannedZone;
    // A changed zone counts as a changed place, so the location is checked again even if warehouse
    // and location are as planned.
    const bool placeChanged = zoneChanged || txtWarehouse->Text() != m_sPlannedWarehouse
                              || txtLocation->Text() != controls::tag(txtLocation);
    if (zoneChanged) {
        auto rs = ExecuteSQL(QStringLiteral("exec user_accessible_area ") + c(operatorId) + QStringLiteral(", ")
                             + c(zone));
        if (!rs)
            return false;
        // No row counts as allowed, while any status other than 0 refuses the zone.
        const int status = rs->Eof() ? 0 : StatusRow::read(*rs).sqlstatus;
        rs->Close();
        if (status != 0) {
            platform::ui().msgBox(QStringLiteral("Error! ") + operatorId + QStringLiteral(" is not authorised to access the ")
                                      + zone + QStringLiteral(" zone."),
                                  platform::vbCritical, g_sAppTitle);
            return false;
        }
    }
    // The planned place needs no check, so the check digit is not sent either.
    if (!placeChanged)
        return true;
    const QString call = QStringLiteral("exec check_location ")
                         + QStringList{c(cboClient->Text()), c(cboItemNo->Text()), c(txtWarehouse->Text()),
                                       c(txtLocation->Text()), c(txtCheckDigit->Text()), c(kind), c(cboWoNo->Text()),
                                       c(txtTaskNo->Text()), c(txtActivity->Text())}
                               .join(QStringLiteral(", "));
    auto rs = ExecuteSQL(call);
    if (!rs)
        return false;
    // No row means that the server has no objection, whereas a failed call above refuses.
    if (rs->Eof())
        return true;
    const StatusRow reply = StatusRow::read(*rs);
    const QString area = rs->Text(QStringLiteral("Area"));
    rs->Close();
    // Status -1 refuses outright and 1 leaves the decision to the user. Any other value passes
    // without a question.
    if (reply.sqlstatus == -1) {
        platform::ui().msgBox(reply.sqlmsg, platform::vbCritical, g_sAppTitle);
        return false;
    }
    if (reply.sqlstatus == 1) {
        // Stays empty for kinds other than these four, and the question then just names the
        // location. For kind P with warehouse W1 and location A01 it ends in "Picking from
        // Location (W1,A01) ?".
        QString verb;
        if (kind == u"S" || kind == u"T")
            verb = QStringLiteral("Tranfer into ");
        else if (kind == u"P" || kind == u"R")
            verb = QStringLiteral("Picking from ");
        const QString question = reply.sqlmsg + QStringLiteral("\r\rConfirm ") + verb + QStringLiteral("Location (")
                                 + txtWarehouse->Text() + u',' + txtLocation->Text() + QStringLiteral(") ?");
        if (platform::ui().msgBox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                  g_sAppTitle)
            != platform::vbYes)
            return false;
    }
    // Done after acceptance, so a refused place leaves the zone as typed. The server's area
    // replaces it only when one was returned.
    if (!area.isEmpty() && txtArea->Text() != area)
        txtArea->setText(area);
    return true;
}

// ---- the movement export ---------------------------------------------------------------------

void frmWhseTask::Export_Task_Movement(const QString& worksOrder, const QString& client, const QString& taskKind)
{
    // Picks are exported when m_bExportOutship is set and put-aways when m_bExportInship is set.
    // Everything else returns before the client is looked up.
    QString prefixField;
    QString callerTag;
    if (taskKind == u"P" && m_bExportOutship) {
        prefixField = QStringLiteral("file_prefix_outship");
        callerTag = QStringLiteral("frmWhseTask_1");
    } else if (taskKind == u"S" && m_bExportInship) {
        prefixField = QStringLiteral("file_prefix_inship");
        callerTag = QStringLiteral("frmWhseTask_2");
    } else {
        return;
    }
    // The file prefix is read for the client from client_master, from the column chosen above for
    // the direction of the movement.
    const QString prefix = Generic_Get(client, prefixField, QStringLiteral("client_master"), QStringLiteral("client"));
    ExportProcedure(prefix, QStringLiteral("EXPORT TRX MOVEMENT"), client, worksOrder, QString(), QString(), callerTag);
}

// ---- the close calls ---------------------------------------------------------------------------

bool frmWhseTask::bareTaskKey() const
{
    // Task number and activity are placed in the close calls as plain text, so each must consist
    // of digits alone once trimmed. The close methods ask this before they build a call.
    if (isPlainNumber(vb::Trim(txtTaskNo->Text())) && isPlainNumber(vb::Trim(txtActivity->Text())))
        return true;
    platform::ui().msgBox(QStringLiteral("Error! Task number and activity must be numbers. The task was not confirmed."),
                          platform::vbCritical, g_sAppTitle);
    return false;
}

// Builds the 34 arguments shared by the count, pick and put-away closes. They are passed by
// position, so adding, removing or moving one shifts the meaning of those after it for all three
// procedures.
QStringList frmWhseTask::sharedCloseArguments() const
{
    // Finds these boxes by control name at run time, so a renamed control is not noticed by the
    // compiler.
    auto box = [this](const char* name) { return ctl<TextBox>(this, QString::fromLatin1(name))->Text(); };
    // The second and third entries bypass c and n, which is why bareTaskKey must have accepted
    // them first.
    return {c(cboWoNo->Text()),
            vb::Trim(txtTaskNo->Text()),
            vb::Trim(txtActivity->Text()),
            c(cboClient->Text()),
            c(cboItemNo->Text()),
            c(txtLooseUnit->Text()),
            n(txtLooseQty->Text()),
            c(txtWholeUnit->Text()),
            n(txtWholeQty->Text()),
            c(framework::storedPalletId(txtPallet->Text())),
            c(txtWarehouse->Text()),
            c(txtLocation->Text()),
            c(txtArea->Text()),
            c(box("txtLot")),
            c(box("txtBatch")),
            c(box("txtExpiry")),
            c(box("txtProd")),
            Sql_Value(box("txtReceipt"), QStringLiteral("DATE")),
            c(box("txtSize")),
            c(box("txtColor")),
            c(box("txtClass")),
            c(cboGrade->Text()),
            c(cboSupplier->Text()),
            c(cboOwner->Text()),
            n(box("txtWeight")),
            n(box("txtHeight")),
            n(box("txtWidth")),
            n(box("txtDepth")),
            n(txtDmgdQty->Text()),
            n(txtLostQty->Text()),
            c(cboReason->Text()),
            c(txtRemark->Text()),
            c(cboOperator->Text()),
            c(QStringLiteral("Y"))};
}

// Sends one close call with the shared arguments and returns true for a status of 0 or above. A
// failed call returns false without a message from here.
bool frmWhseTask::Close_Task(const QString& procedure)
{
    QString call;
    {
        framework::WaitCursor busy;
        call = Call_Text(procedure, sharedCloseArguments().join(QStringLiteral(", ")));
        // The callers pass the name with a trailing blank, hence the trim. Picks alone get the
        // catch weight, appended as argument 35 behind the shared 34.
        if (vb::Trim(procedure) == u"exec close_pick_task")
            call += QStringLiteral(", ") + n(txtCatchWeight->Text());
    }
    auto rs = ExecuteSQL(call);
    if (!rs)
        return false;
    const StatusRow reply = rs->Eof() ? StatusRow{} : StatusRow::read(*rs);
    rs->Close();
    if (reply.sqlstatus >= 0)
        return true;
    // Every kind's refusal is shown, the count's too: the user must learn that the task
    // stayed open.
    Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbCritical);
    return false;
}

// The count, pick and put-away closes answer true whatever the server said (the panel is
// cleared and the reloaded list shows the task again when it stayed open); only a task
// key that cannot go bare into the call stops them before anything is sent.
bool frmWhseTask::closeWithSharedList(const QString& procedure)
{
    // Stops before the call and the reload, so the panel keeps the entry for correction.
    if (!bareTaskKey())
        return false;
    Close_Task(procedure);
    Load_Task_List();
    return true;
}

// This close and the next two differ only in the procedure name; the check, arguments and reload
// are shared.
bool frmWhseTask::Close_Count_Task()
{
    return closeWithSharedList(QStringLiteral("exec close_count_task "));
}

// Apart from outer blanks, this name must match the one compared in Close_Task, or the catch
// weight is left out of the call.
bool frmWhseTask::Close_Pick_Task()
{
    return closeWithSharedList(QStringLiteral("exec close_pick_task "));
}

bool frmWhseTask::Close_Putaway_Task()
{
    return closeWithSharedList(QStringLiteral("exec close_putaway_task "));
}

// The replenishment and transfer closes: only status 0 counts as closed; any other shows
// the server's message and leaves the panel as it is.
bool frmWhseTask::closeWithOwnList(const QString& procedure, const QStringList& arguments)
{
    // Without an answer it returns false and the caller keeps the panel filled.
    auto rs = ExecuteSQL(Call_Text(procedure, arguments.join(QStringLiteral(", "))));
    if (!rs)
        return false;
    const StatusRow reply = rs->Eof() ? StatusRow{} : StatusRow::read(*rs);
    rs->Close();
    // The list is reloaded here just on success, although cmdConfirmTask_Click reloads it again in
    // either case.
    if (reply.sqlstatus == 0) {
        Load_Task_List();
        return true;
    }
    platform::ui().msgBox(reply.sqlmsg, platform::vbCritical, g_sAppTitle);
    return false;
}

// Uses its own argument list, but the activity still goes in without c or n, so the key check is
// needed here too.
bool frmWhseTask::Close_Replenish_Task()
{
    if (!bareTaskKey())
        return false;
    // The order differs from the shared list: the pallet comes before the units, and the whole
    // unit and quantity before the loose ones. The 18 arguments are positional, so the two lists
    // cannot be swapped.
    const QStringList arguments = {c(cboWoNo->Text()),
                                   n(txtTaskNo->Text()),
                                   vb::Trim(txtActivity->Text()),
                                   c(cboClient->Text()),
                                   c(cboItemNo->Text()),
                                   c(framework::storedPalletId(txtPallet->Text())),
                                   c(txtWholeUnit->Text()),
                                   n(txtWholeQty->Text()),
                                   c(txtLooseUnit->Text()),
                                   n(txtLooseQty->Text()),
                                   c(txtWarehouse->Text()),
                                   c(txtLocation->Text()),
                                   c(txtArea->Text()),
                                   n(txtDmgdQty->Text()),
                                   n(txtLostQty->Text()),
                                   c(cboReason->Text()),
                                   c(txtRemark->Text()),
                                   c(cboOperator->Text())};
    return closeWithOwnList(QStringLiteral("close_replenish_task "), arguments);
}

bool frmWhseTask::Close_Transfer_Task()
{
    if (!bareTaskKey())
        return false;
    // Same order as the replenishment list but without the whole unit and quantity, which leaves
    // 16 arguments.
    const QStringList arguments = {c(cboWoNo->Text()),
                                   n(txtTaskNo->Text()),
                                   vb::Trim(txtActivity->Text()),
                                   c(cboClient->Text()),
                                   c(cboItemNo->Text()),
                                   c(framework::storedPalletId(txtPallet->Text())),
                                   c(txtLooseUnit->Text()),
                                   n(txtLooseQty->Text()),
                                   c(txtWarehouse->Text()),
                                   c(txtLocation->Text()),
                                   c(txtArea->Text()),
                                   n(txtDmgdQty->Text()),
                                   n(txtLostQty->Text()),
                                   c(cboReason->Text()),
                                   c(txtRemark->Text()),
                                   c(cboOperator->Text())};
    return closeWithOwnList(QStringLiteral("close_transfer_task "), arguments);
}
