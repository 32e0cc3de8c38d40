// Handing the order to the warehouse: the release with its stock check, the export or the
// pick generation that follows it, the picks of one line, the pick assignment that opens
// the warehouse-task screen, the despatch label, billing, the short-supply mail, and the
// delivery order with its documents.

#include "sales_orders/frmSOEntry.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/Email.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/UiServices.h"

#include <QApplication>

namespace sales_orders {

using namespace controls;

namespace {

// Turns a text into a character argument for a procedure call. An empty QString goes through here
// as well, so that a value left blank still holds its place in the list.
QString relC(const QString& v)
{
    return Sql_Value(v, QStringLiteral("C"));
}

// Builds the call text as the name, a blank and the values joined by commas: "p" with the values 1
// and 2 gives "p 1, 2". The arguments are positional, so their order must match the procedure. No
// "exec" is put in front; EmailAlert adds it for its own call.
QString relCall(const QString& name, const QStringList& values)
{
    return name + u' ' + values.join(QStringLiteral(", "));
}

// The first row of a procedure's answer. While `answered` is false the status was never read, so
// callers test that flag before they trust sqlstatus.
struct Reply {
    bool answered = false;
    StatusRow status;
    QString status2;  // the order's Status column
    // Filled only when ask() is given an extra column; Assign_Picks uses it for the works order
    // number.
    QString extra;
};

// Runs a call, copies what is needed from its first row and closes the recordset, so callers can
// open message boxes or run further calls without holding it. A null recordset and an empty one
// both come back as not answered.
Reply ask(const QString& call, const char* extraColumn = nullptr)
{
    Reply reply;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (rs && !rs->Eof()) {
        reply.answered = true;
        reply.status = StatusRow::read(*rs);
        reply.status2 = rs->Text(QStringLiteral("Status"));
        if (extraColumn)
            reply.extra = rs->Text(QString::fromLatin1(extraColumn));
    }
    if (rs)
        rs->Close();
    return reply;
}

// Holds the last two arguments of Print_Report_Template fixed, so that the delivery order and the
// invoice are run the same way.
void previewTemplate(const QString& reportCode, const QString& client, const QString& customer,
                     const QString& document)
{
    Print_Report_Template(reportCode, client, customer, document, true, 1);
}

} // namespace

// ---- release ---------------------------------------------------------------------------------------

void frmSOEntry::cmdRelease_Click()
{
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return;
    // The order is read again before any control is copied, so the client, customer, order and
    // status used below are the ones cmdGet leaves on the screen.
    cmdGet();
    const QString client = cboClient->Text();
    const QString customer = cboCustomer->Text();
    const QString order = cboOrder->Text();
    const QString user = g_oLogin->User_ID();
    // The stock check and the release belong to an order still in data entry. One with any other
    // status skips this block and goes straight on to the export or to the pick question.
    if (txtStatus->Text() == u"DATA ENTRY") {
        vb::DoEvents();
        const Reply check = ask(relCall(QStringLiteral("sales_order_stock_available_check"),
                                        {relC(client), relC(customer), relC(order), relC(user), relC(QString()),
                                         relC(QStringLiteral("Y")), relC(QStringLiteral("Y"))}));
        // Only a negative status stops to ask. With -1 and the message "Stock short" the user
        // reads "Stock short  Continue?", and anything but Yes leaves the order unreleased. A
        // status of 0 or more goes on without a question.
        if (check.answered && check.status.sqlstatus < 0
            && platform::ui().msgBox(check.status.sqlmsg + QStringLiteral("  Continue?"), platform::vbYesNo,
                                     g_sAppTitle)
                   != platform::vbYes)
            return;
        vb::DoEvents();
        const Reply released = ask(relCall(QStringLiteral("release_sales_order"),
                                           {relC(client), relC(customer), relC(order), relC(QString()), relC(user)}));
        if (!released.answered)
            return;
        {
            // The inner braces end the guard as soon as the text is set, so the messages and the
            // mail below run outside it.
            Filling filling(this);
            txtStatus->setText(released.status2);
        }
        // The new status is already on the screen at this point, for a refused release as well. A
        // refusal sends the short-supply mail, shows the server's message and ends here, so
        // neither export nor picking follows.
        if (released.status.sqlstatus < 0) {
            EmailAlert(client, customer, order);
            Show_Message(released.status.sqlmsg, released.status.sqlmsg2, platform::vbCritical);
            return;
        }
        Show_Message(released.status.sqlmsg, released.status.sqlmsg2, platform::vbInformation);
        cmdRelease->setEnabled(false);
        if (m_bPrintSalesOrder)
            Queue_Print_Job(Get_System_Report_Template(QStringLiteral("SYSRPT - SALES ORDER")), client, order,
                            QString(), QString(), QString(), QString(), QString(), QString());
    }
    // Export and picking exclude each other: with the export switched on, the method ends here and
    // the pick question is never reached.
    if (m_bExportSalesOrder) {
        Export_Sales_Order();
        return;
    }
    // Both conditions must hold to go on. Level 20 stops here even with the release flag set;
    // level 21 with the flag reaches the question.
    if (g_oLogin->AccessLvl() <= 20 || !m_bUserSORelease)
        return;
    if (platform::ui().msgBox(Translate(QStringLiteral("Generate Pick Tasks Now?")), platform::vbYesNo, g_sAppTitle)
        != platform::vbYes)
        return;
    vb::DoEvents();
    const Reply picks = ask(relCall(QStringLiteral("manual_pick_sales_order"),
                                    {relC(client), relC(customer), relC(order), relC(QString()),
                                     relC(cboDespatch->Text()), relC(user)}));
    // The reload comes before the answer is shown, so that the status set from the answer further
    // down is not replaced by it. The answer itself is kept in `picks`.
    cmdGet();
    // Stricter than the release above: here any status other than 0 is a failure. A status of 1
    // would pass as a release but is shown as critical for the picks.
    if (picks.answered && picks.status.sqlstatus != 0) {
        Show_Message(picks.status.sqlmsg, picks.status.sqlmsg2, platform::vbCritical);
    } else if (picks.answered) {
        // A retail order gets its delivery order generated and previewed as soon as the picks
        // succeed, before the success message.
        if (m_sOrderClass == u"RETAIL")
            Print_DO();
        Show_Message(picks.status.sqlmsg, picks.status.sqlmsg2, platform::vbInformation);
        {
            Filling filling(this);
            txtStatus->setText(picks.status2);
        }
        // Called directly once the guard has ended, so that the handling of a changed status runs
        // outside it.
        txtStatus_Change();
        if (m_bPickInProgressAdvice)
            PickInProgressAdvice(client, customer, order);
    }
    // Reached after a failed or unanswered pick call too: the lines are reloaded and the
    // short-supply alert is requested whatever the outcome.
    LoadSODetail();
    Print_System_Alert(client, order, QString::fromLatin1(framework::kShortSuppliedAlert));
    cmdDespatchLabel->setEnabled(txtStatus->Text() != u"DATA ENTRY");
}

// Works on the client and order shown in the combos, so the screen must still hold the order to be
// exported when this is called.
void frmSOEntry::Export_Sales_Order()
{
    framework::WaitCursor hourglass;
    ExportProcedure(QStringLiteral("SO"), QStringLiteral("EXPORT_SALESORDER"), cboClient->Text(), cboOrder->Text(),
                    g_oLogin->User_ID(), QString(), QStringLiteral("frmSOEntry_1"));
}

// Mails the short-supply list of an order whose release was refused. It ends silently when the
// client has mail switched off, when the user or the recipient has no address, or when the server
// returns no rows; cmdRelease_Click shows the refusal itself either way.
void frmSOEntry::EmailAlert(const QString& client, const QString& customer, const QString& order)
{
    if (Get_Client_Parameter(client, QString(), QStringLiteral("EMAIL_PARAMETER"), QStringLiteral("EMAIL_ENABLED"))
        != u"Y")
        return;
    if (vb::Trim(m_sUserEmail).isEmpty())
        return;
    QString recipient = Get_Email_Address(client, customer, QStringLiteral("SHORT_SUPPLY"));
    if (vb::Trim(recipient).isEmpty())
        return;
    const QString subject = QStringLiteral("Inadequate Stock - Order ") + order + QStringLiteral(" - ") + customer;
    // Unlike the other calls built with relCall, this one is sent with a leading "exec".
    const QString call = QStringLiteral("exec ")
                       + relCall(QStringLiteral("email_so_short_supply_get"),
                                 {relC(client), relC(customer), relC(order), relC(g_oLogin->User_ID())});
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return;
    // The heading and the two text lines are taken from the first row, before the loop below moves
    // the recordset to its end, where they could no longer be read.
    const QString header = rs->Text(QStringLiteral("header1"));
    const QString line1 = rs->Text(QStringLiteral("email_line1"));
    const QString line2 = rs->Text(QStringLiteral("email_line2"));
    QString details;
    // One text line per row, each closed with CR and LF: the rows "A" and "B" give "A\r\nB\r\n".
    // The other parts of the message are separated by a bare CR.
    for (; !rs->Eof(); rs->MoveNext())
        details += rs->Text(QStringLiteral("detail1")) + QStringLiteral("\r\n");
    rs->Close();
    const QString cr = QStringLiteral("\r");
    const QString message = line1 + cr + cr + header + cr + details + cr + cr + line2 + cr + cr + m_sUserName + cr
                          + Get_Warehouse_Description(cboWarehouse->Text()) + cr + cr + cr
                          + QStringLiteral("(This email is computer generated.)") + cr + cr;
    // SMTP is the default road: any method other than exactly "MAPI", an empty setting included,
    // is sent through the configured server and confirmed with a beep.
    if (g_sEmailMethod != u"MAPI") {
        const QString host = Get_System_Config_Value(QStringLiteral("EMAIL_SMTP_SERVER"), QString()).toString();
        Send_SMTP_Email(host, m_sUserName, m_sUserEmail, recipient, recipient, subject, message, QString());
        QApplication::beep();
        return;
    }
    // The mail client sends a message without an attachment only by this road; the
    // plain composer would refuse the alert for lacking one.
    framework::sendOutlookMessage(subject, message, recipient);
}

// ---- picks -------------------------------------------------------------------------------------------

void frmSOEntry::cmdPickLine_Click()
{
    // Picks the line whose number stands in txtLineNo. The lines are reloaded afterwards even when
    // the call brought no answer, so the grid follows the server and not the message.
    const Reply reply = ask(relCall(QStringLiteral("pick_order_line_selected"),
                                    {relC(cboClient->Text()), relC(cboCustomer->Text()), relC(cboOrder->Text()),
                                     relC(txtLineNo->Text()), relC(g_oLogin->User_ID())}));
    if (reply.answered)
        Show_Message(reply.status.sqlmsg, reply.status.sqlmsg2,
                     reply.status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    LoadSODetail();
}

// Assigns the order's picks on the server, then opens the warehouse-task screen already set to the
// works order, client and order number. The server call comes first because the works order number
// comes from its answer.
void frmSOEntry::Assign_Picks()
{
    if (!orderReady())
        return;
    if (platform::ui().msgBox(Translate(QStringLiteral("Assign Picks Orders?")), platform::vbYesNo, g_sAppTitle)
        != platform::vbYes)
        return;
    const QString user = g_oLogin->User_ID();
    const Reply reply = ask(relCall(QStringLiteral("assign_whse_task_manual"),
                                    {relC(user), relC(QStringLiteral("P")), relC(cboClient->Text()),
                                     relC(cboOrder->Text()), relC(user)}),
                            "wo_number");
    if (!reply.answered)
        return;
    // Shown before the status is tested, so the box always takes the number of the latest answer,
    // whether the assignment was accepted or refused.
    txtWorksOrder->setText(reply.extra);
    if (reply.status.sqlstatus < 0) {
        Show_Message(Translate(reply.status.sqlmsg), reply.status.sqlmsg2, platform::vbCritical);
        return;
    }
    // The task screen lives on by itself, modeless, and closes once its picks are confirmed.
    if (QWidget* tasks = forms::createForm(QStringLiteral("frmWhseTask"))) {
        framework::Form* form = framework::asForm(tasks);
        form->Load();
        // The screen is known here only as a widget, so its controls are looked up by name.
        // qobject_cast gives null for a missing control or one of another type, and that value is
        // then simply not passed on.
        if (auto* works = qobject_cast<ComboBox*>(findControl(tasks, QStringLiteral("cboWoNo"))))
            Combo_Show_Value(works, txtWorksOrder->Text());
        if (auto* client = qobject_cast<ComboBox*>(findControl(tasks, QStringLiteral("cboClient"))))
            Combo_Show_Value(client, cboClient->Text());
        if (QWidget* orderBox = findControl(tasks, QStringLiteral("txtOrderNo"))) {
            controls::setText(orderBox, cboOrder->Text());
            controls::setTag(orderBox, QStringLiteral("AUTO_ASSIGN"));
        }
        // After its load, so that its set-up does not replace the caption given here.
        form->setCaption(QStringLiteral("Warehouse Tasks (SO)"));
        form->setTag(QStringLiteral("(SO)"));
        if (auto* screen = qobject_cast<framework::Screen*>(tasks))
            screen->Show();
    } else {
        framework::dialogNotAvailable(cmdPickAssign->Caption());
    }
    // The assignment already stands on the server, so the order is read again even when the task
    // screen could not be opened.
    cmdGet();
}

// Prints the pick labels with the client's own report template. The client and the order go in as
// trimmed parameters 1 and 2, and parameter 3 is set to empty text explicitly.
void frmSOEntry::cmdDespatchLabel_Click()
{
    const QString name = Get_Report_Template(cboClient->Text(), QStringLiteral("REPORT_PICKS_LABEL"), QString(), true);
    framework::WaitCursor hourglass;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(name);
    runner->Parm_List(1, vb::Trim(cboClient->Text()));
    runner->Parm_List(2, vb::Trim(cboOrder->Text()));
    runner->Parm_List(3, QString());
    // One user ID gets a preview; all others go straight to the printer, with the copy count
    // starting at 1.
    if (g_oLogin->User_ID() == u"TORVEKA1") {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

// Has the server compute the billable activity of the order. The method itself neither reloads nor
// changes the screen.
void frmSOEntry::cmdDebitNote_Click()
{
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return;
    Execute_Update(relCall(QStringLiteral("billable_activity_sales_order_compute"),
                           {relC(g_oLogin->User_ID()), relC(cboClient->Text()), relC(cboOrder->Text())}));
}

// ---- delivery order ------------------------------------------------------------------------------------

void frmSOEntry::cmdDO_Click()
{
    // Works in a fixed order: update the load summary, generate the delivery order, then read back
    // the delivery number for the preview, the mail and the invoice button. If either of the first
    // two steps fails, the method ends before the next one.
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return;
    framework::WaitCursor hourglass;
    const QString order = cboOrder->Text();
    const QString user = g_oLogin->User_ID();
    const QString D = QStringLiteral("DATE");
    if (!Execute_Update(relCall(QStringLiteral("update_load_summary"),
                                {relC(cboClient->Text()), relC(order), relC(order), relC(QString()), relC(user),
                                 relC(cboCarrier->Text()), relC(cboContainer->Text()), relC(cboVehicle->Text()),
                                 relC(cboRoute->Text()), relC(QString())}),
                        true))
        return;
    vb::DoEvents();
    // Nineteen values by position, the empty ones holding their places; leaving one out would
    // shift all that follow. The delivery date comes from the tag of txtDelivery, not from its
    // text.
    if (!Execute_Update(relCall(QStringLiteral("generate_do"),
                                {relC(order), relC(QString()), relC(user), Sql_Value(txtETD->Text(), D),
                                 relC(QStringLiteral("Y")), relC(QString()), Sql_Value(controls::tag(txtDelivery), D),
                                 relC(cboContainer->Text()), relC(cboCarrier->Text()), relC(cboShipMode->Text()),
                                 relC(txtVessel->Text()), relC(txtVoyageNo->Text()), relC(QString()),
                                 relC(cboRoute->Text()), relC(txtAWB->Text()), relC(txtHAWB->Text()),
                                 relC(txtBL->Text()), relC(cboCustomType->Text()), relC(txtCustomPermit->Text())}),
                        true))
        return;
    vb::DoEvents();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        relCall(QStringLiteral("delivery_load_summary_get"), {relC(cboWarehouse->Text()), relC(order)}));
    // Client and customer come from the row and not from the combos. They are copied out before
    // the recordset is closed, because the preview and the mail run afterwards.
    if (rs && !rs->Eof()) {
        const QString client = rs->Text(QStringLiteral("Client"));
        const QString customer = rs->Text(QStringLiteral("Customer"));
        const QString delivery = rs->Text(QStringLiteral("delivery"));
        rs->Close();
        // The button's tag is where cmdInvoice_Click finds the delivery number, so tag and
        // visibility are set together: no number, no button. Without a row both stay as they were.
        controls::setTag(cmdInvoice, delivery);
        cmdInvoice->setVisible(!delivery.isEmpty());
        previewTemplate(QStringLiteral("REPORT_TEMPLATE_DO"), client, customer, delivery);
        vb::DoEvents();
        EmailDeliveryAdvice(client, customer, order, delivery);
    }
    cmdGet();
}

// The short road to a delivery order, taken for retail orders after picking. Client and order
// travel joined as one value, for example "C1~SO5", and the delivery number is read straight from
// the answer. It updates no load summary, sends no mail and leaves the invoice button alone.
void frmSOEntry::Print_DO()
{
    QString delivery;
    {
        // The block limits the hourglass to the server call, so the normal cursor is back before
        // the preview opens.
        framework::WaitCursor hourglass;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
            relCall(QStringLiteral("generate_do"),
                    {relC(cboClient->Text() + u'~' + cboOrder->Text()), relC(QString()), relC(g_oLogin->User_ID()),
                     Sql_Value(txtETD->Text(), QStringLiteral("DATE"))}));
        if (rs && !rs->Eof())
            delivery = rs->Text(QStringLiteral("delivery_order_no"));
        if (rs)
            rs->Close();
    }
    if (vb::Trim(delivery).isEmpty())
        return;
    previewTemplate(QStringLiteral("REPORT_TEMPLATE_DO"), vb::Trim(cboClient->Text()), cboCustomer->Text(),
                    vb::Trim(delivery));
}

// Depends on cmdDO_Click having stored the delivery number in the button's tag; client and
// customer are those now in the combos.
void frmSOEntry::cmdInvoice_Click()
{
    previewTemplate(QStringLiteral("REPORT_TEMPLATE_PINVOICE"), cboClient->Text(), cboCustomer->Text(),
                    controls::tag(cmdInvoice));
}

} // namespace sales_orders
