// Works orders on the warehouse task screen: Get retrieves the operator's unfinished
// works order or assigns one from the work pool by his task priorities, verifies a typed
// or looked-up number (reassigning it on request), assigns one by hand for a client's
// order, and sets up the value-added-services button and lock for the client.

#include "tasks/frmWhseTask.h"

#include "controls/Controls.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// Turns text into a SQL argument through Sql_Value with kind C. The string arguments of the
// procedure calls below go through it before they are joined with commas.
QString textArg(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

void errorBox(const QString& text)
{
    platform::ui().msgBox(text, platform::vbCritical, g_sAppTitle);
}

void informationBox(const QString& text)
{
    platform::ui().msgBox(text, platform::vbInformation, g_sAppTitle);
}

} // namespace

// Runs one of two paths, chosen by whether cboWoNo holds a number. An empty box asks the server
// for the operator's unfinished works order and, failing that, for one from the pool. A filled box
// is looked up, refused when unknown or closed, and reassigned when it is not this operator's.
// Assign_Task_Manual and the two confirmation handlers also end up here.
void frmWhseTask::cmdGet()
{
    // The trimmed text is written back, so a box holding just blanks counts as empty and takes the
    // pool path.
    cboWoNo->setText(vb::Trim(cboWoNo->Text()));
    Clear_Task_Panel();
    const QString operatorId = cboOperator->Text();
    if (cboWoNo->Text().isEmpty()) {
        // Asked before the unfinished order is sought, so a count below 1 ends the request at
        // once. A failed count call also comes back as 0.
        if (Get_Stock_Movement_Count() < 1) {
            informationBox(QStringLiteral("There are no tasks in the work pool currently!"));
            return;
        }
        // The operator's own unfinished order comes before a new one. A failed call or an empty
        // result leaves the number empty, which leads to Auto_Assign_Works_Order below.
        if (auto rs = ExecuteSQL(QStringLiteral("exec get_unfinished_works_order ") + textArg(operatorId));
            rs && !rs->Eof()) {
            cboWoNo->setText(rs->Text(QStringLiteral("works_order")));
            txtStatus->setText(rs->Text(QStringLiteral("Status")));
            const QString kind = rs->Text(QStringLiteral("Movement"));
            // The tag carries the kind code that later code compares with P or S, while the
            // visible text is the description held for that code in m_oTaskPriorities.
            controls::setTag(cboTaskType, kind);
            Combo_Show_Value(cboTaskType, m_oTaskPriorities.value(kind));
            rs->Close();
        }
        if (!cboWoNo->Text().isEmpty())
            Load_Task_List();
        else
            Auto_Assign_Works_Order();
        // A grid without tasks still has its heading row, so more than one row means that at least
        // one task was loaded.
        if (Grid->Rows() > 1)
            return;
        // Two reasons for an empty list are told apart: an operator with task priorities simply
        // has nothing suitable, while one without any is reported as not authorised.
        if (!m_oTaskPriorities.isEmpty())
            Show_Message(QStringLiteral("No task pending or suitable for specified operator."), QString(),
                         platform::vbInformation);
        else
            informationBox(operatorId + QStringLiteral(" has not been authorised to perform any Warehouse task."));
        return;
    }

    const QString number = cboWoNo->Text();
    // No recordset means that the call failed, and the number stays in the box. An empty recordset
    // means that the number is unknown, and the box is cleared.
    auto rs = ExecuteSQL(QStringLiteral("get_wo2 ") + textArg(number));
    if (!rs)
        return;
    if (rs->Eof()) {
        errorBox(QStringLiteral("Error! Work Order ") + number + QStringLiteral(" does not exist!"));
        cboWoNo->Clear();
        return;
    }
    // Both values are taken out before the recordset is closed, because the checks below still
    // need them.
    const QString status = rs->Text(QStringLiteral("Status"));
    const QString assignedTo = rs->Text(QStringLiteral("assigned_to"));
    rs->Close();
    if (status == u"CLOSED") {
        errorBox(QStringLiteral("Error! Work Order ") + number + QStringLiteral(" has already been CLOSED!"));
        cboWoNo->Clear();
        return;
    }
    // When the operator already holds the order, no assignment call is made and the list is loaded
    // directly.
    if (assignedTo != operatorId) {
        // A works order still in the pool is nobody's: it is assigned without asking whom
        // from ("is already assigned to ." names no one).
        const bool held = !vb::Trim(assignedTo).isEmpty();
        const QString question = QStringLiteral("Work Order ") + number + QStringLiteral(" is already assigned to ")
                                 + assignedTo + QStringLiteral(".\r\n\r\nDo you want to reassign the work order to ")
                                 + operatorId + u'?';
        // The test of held comes first, so an order from the pool opens no question. Any answer
        // but Yes clears the number and leaves the assignment as it was.
        if (held
            && platform::ui().msgBox(question, platform::vbYesNo | platform::vbQuestion, g_sAppTitle)
                   != platform::vbYes) {
            cboWoNo->Clear();
            return;
        }
        const QString call = QStringLiteral("assign_wo_manual ")
                             + QStringList{textArg(number), textArg(operatorId), textArg(QStringLiteral("CHECK")),
                                           textArg(userId())}
                                   .join(QStringLiteral(", "));
        auto answer = ExecuteSQL(call);
        if (!answer)
            return;
        const StatusRow reply = answer->Eof() ? StatusRow{} : StatusRow::read(*answer);
        answer->Close();
        // Here each non-zero status refuses, positive ones too, unlike Assign_Task_Manual, which
        // stops at negative ones.
        if (reply.sqlstatus != 0) {
            errorBox(reply.sqlmsg);
            cboWoNo->Clear();
            return;
        }
    }
    Load_Task_List();
    Set_VA_Service_Controls(cboClient->Text());
    // This decides only whether the button is shown; whether it can be used was set just before in
    // Set_VA_Service_Controls.
    cmdAlternatePicks->setVisible(controls::tag(cboTaskType) == u"P");
}

// Gives 0 when the call fails or returns no row, so cmdGet can test a single number.
int frmWhseTask::Get_Stock_Movement_Count()
{
    auto rs = ExecuteSQL(QStringLiteral("stock_movement_count_get ") + textArg(userId()));
    if (!rs || rs->Eof())
        return 0;
    return vb::CInt(rs->Fields(QStringLiteral("stkmvmt_count")));
}

// Tries the operator's task kinds in the order of m_oTaskPriorities and keeps the first works
// order granted. If S is refused and P answers status 0 with a number, the P order is taken and
// later kinds are not asked for.
void frmWhseTask::Auto_Assign_Works_Order()
{
    const QString operatorId = cboOperator->Text();
    QString worksOrder;
    for (const auto& [kind, description] : m_oTaskPriorities.entries()) {
        const QString call = QStringLiteral("exec assign_works_order ")
                             + QStringList{textArg(operatorId), textArg(QString()), textArg(kind), textArg(userId())}
                                   .join(QStringLiteral(", "));
        auto rs = ExecuteSQL(call);
        // A failed or empty answer for one kind does not end the search; the next kind is tried.
        if (!rs || rs->Eof())
            continue;
        // The number is taken just with status 0. If it is empty even then, the loop goes on.
        if (StatusRow::read(*rs).sqlstatus == 0)
            worksOrder = rs->Text(QStringLiteral("works_order"));
        rs->Close();
        if (!worksOrder.isEmpty())
            break;
    }
    if (worksOrder.isEmpty()) {
        informationBox(QStringLiteral("No tasks in the work pool can be assigned to operator ") + vb::Trim(operatorId)
                       + u'.');
        return;
    }
    // The number must be in the box before the sheets are made, because Print_Works_Order_Report
    // reads it from there.
    cboWoNo->setText(worksOrder);
    Load_Task_List();
    if (m_bAutoPrintWO) {
        if (m_bPrintPreview)
            cmdPreview();
        else
            cmdPrint();
    }
}

// Sets the caption of the order number for the task kind, then takes one of two ways. A number
// already in cboWoNo goes straight to cmdGet; otherwise the server assigns a task for the client's
// order and its number is put into the box first.
void frmWhseTask::Assign_Task_Manual()
{
    const QString kind = controls::tag(cboTaskType);
    if (kind == u"P")
        lblOrderNo->setCaption(Translate(QStringLiteral("Sales Order #")));
    else if (kind == u"S")
        lblOrderNo->setCaption(Translate(QStringLiteral("Receipt #")));
    else
        lblOrderNo->setCaption(Translate(QStringLiteral("Order No")));
    if (!cboWoNo->Text().isEmpty()) {
        cmdGet();
        return;
    }
    // Put-aways alone need this check, and a false answer stops before anything is assigned.
    if (kind == u"S" && !Check_RF_Checkin_Pallet(cboClient->Text(), txtOrderNo->Text()))
        return;
    const QString call = QStringLiteral("assign_whse_task_manual ")
                         + QStringList{textArg(cboOperator->Text()), textArg(kind), textArg(cboClient->Text()),
                                       textArg(txtOrderNo->Text()), textArg(userId())}
                               .join(QStringLiteral(", "));
    auto rs = ExecuteSQL(call);
    if (!rs)
        return;
    StatusRow reply;
    if (!rs->Eof()) {
        reply = StatusRow::read(*rs);
        cboWoNo->setText(rs->Text(QStringLiteral("wo_number")));
    }
    rs->Close();
    // Negative values alone refuse: -1 shows the message and stops, while 0 or 1 goes on to
    // cmdGet.
    if (reply.sqlstatus < 0) {
        Show_Message(Translate(reply.sqlmsg), reply.sqlmsg2, platform::vbCritical);
        return;
    }
    // The number just received goes through the same lookup, holder check and list load as a typed
    // one.
    cmdGet();
}

// Works in up to two calls. The first asks whether a confirmation is needed; after a Yes from the
// user the same call is repeated with a flag, and its status decides. A false result makes
// Assign_Task_Manual stop.
bool frmWhseTask::Check_RF_Checkin_Pallet(const QString& client, const QString& order)
{
    const QString call = QStringLiteral("open_rf_checkin_pallet_check ")
                         + QStringList{textArg(client), textArg(order), textArg(cboOperator->Text()), textArg(userId())}
                               .join(QStringLiteral(", "));
    auto rs = ExecuteSQL(call);
    if (!rs)
        return false;
    // No row, or N in sqlconfirm, means there is nothing to ask and the assignment may go on. Any
    // other value leads to the question.
    if (rs->Eof() || rs->Text(QStringLiteral("sqlconfirm")) == u"N")
        return true;
    const QString question = Translate(rs->Text(QStringLiteral("sqlmsg")));
    rs->Close();
    if (platform::ui().msgBox(question, platform::vbYesNo, g_sAppTitle) != platform::vbYes)
        return false;
    // The extra last argument 1 is what marks the repeated call as confirmed. Here an empty answer
    // counts as failure, unlike in the first call.
    auto confirmed = ExecuteSQL(call + QStringLiteral(", ") + Sql_Value(1, QStringLiteral("N")));
    if (!confirmed || confirmed->Eof())
        return false;
    const StatusRow reply = StatusRow::read(*confirmed);
    confirmed->Close();
    // A refusal is an error, whatever the first answer said.
    Show_Message(reply.sqlmsg, reply.sqlmsg2, reply.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    return reply.sqlstatus >= 0;
}

// Locks the confirm buttons, the alternate picks and the grid when two conditions meet: entry of
// services is enforced and the client has value-added activity. With the parameter at N, or
// without such activity, they stay enabled.
void frmWhseTask::Set_VA_Service_Controls(const QString& client)
{
    m_bValueAddClient = Check_Value_Add_Activity(cboClient->Text());
    cmdVAService->setVisible(m_bValueAddClient);
    // A blank client counts as enforced, and the parameter is then not looked up.
    const bool enforced = vb::Trim(client).isEmpty()
                          || Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                                  QStringLiteral("ENFORCE_VASERVICE_ENTRY"))
                                 == u"Y";
    const bool open = !enforced || !m_bValueAddClient;
    for (QWidget* control : {static_cast<QWidget*>(cmdConfirmALL), static_cast<QWidget*>(cmdConfirmTask),
                             static_cast<QWidget*>(cmdAlternatePicks), static_cast<QWidget*>(Grid)})
        control->setEnabled(open);
    // This looks at the first letter of the visible description, not at the kind code in the tag.
    cmdPallet->setVisible(cboTaskType->Text().startsWith(u'P'));
}

// After a successful lookup the choice goes through Assign_Task_Manual, so the caption is set
// before a number in the box is verified by cmdGet.
void frmWhseTask::cboWoNo_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboWoNo);
    if (Popup_Help_Fill(QStringLiteral("WHSETASKOS"), cboWoNo, txtStatus, cboTaskType, cboClient, txtOrderNo,
                        cboOperator->Text(), cboClient->Text(), cboTaskType->Text()))
        Assign_Task_Manual();
}
