// Confirm ALL and the works-order documents of the warehouse task screen: the whole
// works order confirmed in one call, the works-order sheets by task kind (preview or
// print), the pallet and pick labels, and the operator's open works orders (preview,
// printer or print queue).

#include "tasks/frmWhseTask.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

using namespace controls;

namespace {

// The same report name that cmdConfirmTask_Click uses when the last task of an order is confirmed,
// so both ways of finishing give the same report.
const QString kVarianceReport = QStringLiteral("SYSRPT - CONFIRMATION VARIANCE");

// The client's template of a code, else the system's.
QString clientTemplate(const QString& client, const char* code)
{
    return Get_Report_Template(client, QString::fromLatin1(code), QString(), true);
}

} // namespace

// ---- Confirm ALL -------------------------------------------------------------------------------

void frmWhseTask::cmdConfirmALL_Click()
{
    // Read before anything is cleared, because the export, the alerts and the closing question run
    // after cmdClear and still need these values.
    const QString client = cboClient->Text();
    const QString worksOrder = cboWoNo->Text();
    const QString kind = controls::tag(cboTaskType);
    const QString salesOrder = kind == u"P" ? txtOrderNo->Text() : QString();
    // Missing serial numbers stop the whole confirmation before the server is asked to confirm the
    // order.
    if (!Check_Serial_WO(client, worksOrder)) {
        platform::ui().msgBox(QStringLiteral("Please record all serial number first."), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    if (Grid->Rows() > 1) {
        StatusRow reply;
        // Kept apart from the status, so that a call without an answer is not taken for a
        // confirmation.
        bool answered = false;
        {
            // The inner block ends the wait cursor before any message box can open.
            framework::WaitCursor busy;
            // The panel shows this text while the call runs; both ways out of the confirmation put
            // m_sStatusText back.
            setMainPanelText(2, QStringLiteral("Please Wait. Processing ") + worksOrder + QStringLiteral("..."));
            const QString call = QStringLiteral("confirm_works_order ")
                                 + QStringList{Sql_Value(worksOrder, QStringLiteral("C")),
                                               Sql_Value(userId(), QStringLiteral("C")),
                                               Sql_Value(QStringLiteral("Y"), QStringLiteral("C"))}
                                       .join(QStringLiteral(", "));
            if (auto rs = ExecuteSQL(call)) {
                answered = !rs->Eof();
                if (answered)
                    reply = StatusRow::read(*rs);
                rs->Close();
            }
        }
        // Any status other than 0 counts as a refusal. The server's message is shown only if there
        // was an answer. The return comes before the box is cleared and before any export or
        // report.
        if (!answered || reply.sqlstatus != 0) {
            setMainPanelText(2, m_sStatusText);
            if (answered)
                Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbCritical);
            Clear_Task_Panel();
            return;
        }
        Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbInformation);
        // The form is cleared before the export and reports, which work from the values saved at
        // the top.
        cmdClear();
        Export_Task_Movement(worksOrder, client, kind);
        Print_Variance_Alert(client, worksOrder, kVarianceReport);
        // A pick works order done: the order's lines picked short are reported.
        if (!salesOrder.isEmpty())
            Print_System_Alert(client, salesOrder, QString::fromLatin1(framework::kShortPickedAlert));
        setMainPanelText(2, m_sStatusText);
    }
    Clear_Task_Panel();
    cboWoNo->Clear();
    // With m_bSelfAssign set, neither the question nor a new cmdGet follows.
    if (!m_bSelfAssign) {
        cmdClear();
        // No is the default button. After a Yes, cmdGet finds the number box cleared above and so
        // looks for the operator's next order instead of a given one.
        if (platform::ui().msgBox(QStringLiteral("Work Order ") + worksOrder
                                      + QStringLiteral(" completed. \r\n\r\nContinue with next Work Order? "),
                                  platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
            == platform::vbYes)
            cmdGet();
    }
    // Comes after the question, so a form tagged (SO) is unloaded whichever answer was given.
    if (Tag() == u"(SO)")
        Unload();
}

// ---- the works-order sheets -----------------------------------------------------------------

void frmWhseTask::cmdPreview()
{
    // Preview and print share one method, so both choose the same sheets for a task kind.
    worksOrderSheets(true);
}

void frmWhseTask::cmdPrint()
{
    worksOrderSheets(false);
}

// The sheets of the task kind: picks (with the order-sorting sheet of a wave pick),
// put-aways, or the generic works order.
void frmWhseTask::worksOrderSheets(bool preview)
{
    // The choice rests on the kind code in the tag, not on the description shown. Picks and
    // put-aways use a template looked up for the client, while other kinds share a system
    // template.
    const QString kind = controls::tag(cboTaskType);
    const QString client = cboClient->Text();
    if (kind == u"P") {
        Print_Works_Order_Report(clientTemplate(client, "REPORT_TEMPLATE_PICKS"), preview);
        // The sorting sheet is added when the order box is filled and its tooltip differs from its
        // text. With A1 in both, only the pick sheet comes out; with A1 in the box and A1,A2 in
        // the tooltip, both do.
        if (!txtOrderNo->Text().isEmpty() && txtOrderNo->ToolTipText() != txtOrderNo->Text())
            Print_Works_Order_Report(Get_System_Report_Template(QStringLiteral("SYSRPT - PICK ORDER_SORTING")),
                                     preview);
    } else if (kind == u"S") {
        Print_Works_Order_Report(clientTemplate(client, "REPORT_TEMPLATE_PUTAWAY"), preview);
    } else {
        Print_Works_Order_Report(Get_System_Report_Template(QStringLiteral("SYSRPT - GENERIC WORKORDER")), preview);
    }
}

// Hands one report to the shared runner with the trimmed works order as its first parameter. A
// blank number is refused with a message before the runner is touched.
void frmWhseTask::Print_Works_Order_Report(const QString& reportTemplate, bool preview)
{
    const QString worksOrder = vb::Trim(cboWoNo->Text());
    if (worksOrder.isEmpty()) {
        Show_Message(QStringLiteral("Error! A Work Order number must be specified."), QString(), platform::vbCritical);
        return;
    }
    framework::ReportRunner* runner = framework::reportRunner();
    // Without a runner the method ends silently.
    if (!runner)
        return;
    runner->setReportName(reportTemplate);
    runner->Parm_List(1, worksOrder);
    if (preview) {
        runner->Preview_Report();
    } else {
        // One copy per call, so an order with a sorting sheet prints one of each.
        long copies = 1;
        runner->Print_Report(copies);
    }
}

// ---- labels and the operator's works orders --------------------------------------------------

void frmWhseTask::cmdPrintLabel_Click()
{
    const QString kind = controls::tag(cboTaskType);
    framework::ReportRunner* runner = framework::reportRunner();
    if (kind != u"S" && kind != u"P") {
        // Only put-aways and picks have labels; the report held from before is not this
        // works order's.
        platform::ui().msgBox(QStringLiteral("There is no pallet label for this task type."), platform::vbInformation,
                              g_sAppTitle);
        return;
    }
    if (!runner)
        return;
    // The put-away label is found by the works order, the pick label by client and order number.
    // The parameters therefore differ in number and meaning and must match the report chosen.
    if (kind == u"S") {
        runner->setReportName(Get_System_Report_Template(QStringLiteral("SYSRPT - PUTAWAY LABEL")));
        runner->Parm_List(1, vb::Trim(cboWoNo->Text()));
    } else {
        runner->setReportName(clientTemplate(cboClient->Text(), "REPORT_PICKS_LABEL"));
        runner->Parm_List(1, vb::Trim(cboClient->Text()));
        runner->Parm_List(2, vb::Trim(txtOrderNo->Text()));
        // The third parameter is passed explicitly as empty text.
        runner->Parm_List(3, QString());
    }
    // Both labels open in the preview; nothing goes straight to the printer from here.
    runner->Preview_Report();
}

void frmWhseTask::cmdPrtConsolWO_Click()
{
    const QString reportTemplate = Get_System_Report_Template(QStringLiteral("SYSRPT - CONSOL WORKS ORDER"));
    const QString operatorId = cboOperator->Text();
    // The report is selected by operator and not by works order, so a blank operator is refused
    // before the preview question.
    if (vb::Trim(operatorId).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify Operator."), platform::vbCritical, g_sAppTitle);
        return;
    }
    // Any answer but Yes means printing, either directly or through the queue.
    const bool preview = platform::ui().msgBox(QStringLiteral("Preview?"), platform::vbYesNo, g_sAppTitle)
                         == platform::vbYes;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(reportTemplate);
    runner->Parm_List(1, vb::Trim(operatorId));
    if (preview) {
        runner->Preview_Report();
        return;
    }
    // Starts after the preview has returned, so the wait cursor covers just the queueing or
    // printing, up to the end of the method.
    framework::WaitCursor busy;
    // The queued job gets the template and operator as its own arguments, while direct printing
    // uses what was set on the runner above. A change to the report's parameters has to be made in
    // both places.
    if (g_bPrintQueue) {
        Queue_Print_Job(reportTemplate, operatorId, QString(), QString(), QString(), QString(), QString(), QString(),
                        QString());
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}
