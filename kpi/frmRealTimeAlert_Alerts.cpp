// The monitor's two automatic duties: printing the delivery orders of picked sales
// orders at every refresh, and mailing the clients' order alerts after every timed
// refresh. The work rows (the deliveries to print, the clients to alert) are plain
// lists, emptied at the start of each use.

#include "kpi/frmRealTimeAlert.h"

#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "controls/StatusBar.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Email.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/Unattended.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QPointer>

namespace kpi {

namespace {

const QString kAlertSubject = QStringLiteral("INCOMING ORDERS ALERT");
const QString kDuty = QStringLiteral("Real-time monitor");
const QString kCrLf = QStringLiteral("\r\n");

QString textArg(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

struct Delivery {
    QString client;
    QString customer;
    QString delivery;
};

} // namespace

// ---- automatic delivery-order printing --------------------------------------------------

std::function<void(const QString&)> frmRealTimeAlert::processingLine()
{
    return [board = QPointer<frmRealTimeAlert>(this)](const QString& message) {
        if (board && !board->closing())
            board->statusBar_->Panels().Item(3)->setText(message);
    };
}

void frmRealTimeAlert::Print_Picked_Delivery_Orders()
{
    QString picked = counts_[5]->Caption();
    if (To_Double(picked) == 0)
        return;
    // Nobody stands at the board: a printer missing or a report failing must not stop
    // it on a box.
    framework::Unattended unattended(kDuty, processingLine());
    if (!yieldToEvents())
        return;
    QString loadSummary;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("realtime_picked_so_select ") + textArg(cboClient_->Text()) + QStringLiteral(", ")
                   + textArg(cboWhse_->Text()) + QStringLiteral(", ") + textArg(g_oLogin->User_ID()));
    if (rs) {
        if (!rs->Eof())
            loadSummary = rs->Text(QStringLiteral("load_summary"));
        rs->Close();
    }
    if (closing() || copies_ < 1 || vb::Trim(loadSummary).isEmpty())
        return;

    QList<Delivery> deliveries;
    if (!yieldToEvents())
        return;
    rs = ExecuteSQL(QStringLiteral("delivery_load_summary_get ") + textArg(cboWhse_->Text()) + QStringLiteral(", ")
                    + textArg(loadSummary));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext())
        deliveries.append({rs->Text(QStringLiteral("Client")), rs->Text(QStringLiteral("Customer")),
                           rs->Text(QStringLiteral("delivery"))});
    rs->Close();
    // One failed delivery order does not stop the next: the report runner reports it.
    for (const Delivery& d : deliveries) {
        Print_Report_Template(QStringLiteral("REPORT_TEMPLATE_DO"), d.client, d.customer, d.delivery, false, copies_);
        if (!yieldToEvents())
            return;
    }
}

// ---- order alert e-mails ----------------------------------------------------------------------

bool frmRealTimeAlert::Email_Alert_Clients_Exist()
{
    vb::DoEvents();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("order_alert_email_address_get"));
    const bool exist = rs && !rs->Eof();
    // The switch in words: a bare "True" beside the database name says nothing to the user.
    statusBar_->Panels().Item(2)->setText(Translate(exist ? QStringLiteral("E-mail alerts on")
                                                          : QStringLiteral("E-mail alerts off")));
    if (rs)
        rs->Close();
    return exist;
}

bool frmRealTimeAlert::Alert_Mail_Ready()
{
    // A board left running unattended would otherwise open a box per client at every
    // timed refresh; so the settings are looked at once per run and a gap is told once.
    const QString server = vb::Trim(Get_System_Config_Value(QStringLiteral("EMAIL_SMTP_SERVER"), QString()).toString());
    const QString sender = vb::Trim(Get_Employee_Email(g_oLogin->User_ID()));
    QString missing;
    if (server.isEmpty())
        missing = QStringLiteral("No SMTP server is set (configuration EMAIL_SMTP_SERVER).");
    else if (!sender.contains(u'@'))
        missing = QStringLiteral("User %1 has no e-mail address in his staff record.").arg(g_oLogin->User_ID());
    if (missing.isEmpty())
        return true;
    if (!mailSetupReported_) {
        mailSetupReported_ = true;
        Write_Debug_Log(QStringLiteral("Send_Order_Email_Alerts"), QStringLiteral("Order alerts not sent: ") + missing);
        Show_Message(QStringLiteral("Order alert e-mails are not sent."),
                     missing + QStringLiteral(" The monitor goes on without them and says so only once."),
                     platform::vbInformation);
    }
    return false;
}

void frmRealTimeAlert::Send_Order_Email_Alerts()
{
    framework::Unattended unattended(kDuty, processingLine());
    if (!yieldToEvents())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("order_alert_email_address_get"));
    if (!rs || rs->Eof() || closing())
        return;
    QStringList clients;
    for (; !rs->Eof(); rs->MoveNext())
        clients << rs->Text(QStringLiteral("Client"));
    rs->Close();
    if (!Alert_Mail_Ready())
        return;
    for (const QString& client : clients) {
        Send_Client_Order_Alert(client);
        if (!yieldToEvents())
            return;
    }
}

void frmRealTimeAlert::Send_Client_Order_Alert(const QString& client)
{
    if (Get_Client_Parameter(client, QString(), QStringLiteral("EMAIL_PARAMETER"), QStringLiteral("EMAIL_ENABLED"))
        != QLatin1String("Y"))
        return;
    const QString server = Get_System_Config_Value(QStringLiteral("EMAIL_SMTP_SERVER"), QString()).toString();
    const QString senderName = Get_User_Name(g_oLogin->User_ID());
    const QString senderAddress = Get_Employee_Email(g_oLogin->User_ID());
    const QString recipient =
        Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("ORDER_EMAIL_ALERT"));
    if (vb::Trim(recipient).isEmpty())
        return;
    if (!yieldToEvents())
        return;

    QString body;
    QString alert;
    QString coveredUpTo;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("realtime_order_emailalert ") + textArg(client));
    if (rs) {
        if (!rs->Eof()) {
            alert = rs->Text(QStringLiteral("sqlmsg2"));
            body = rs->Text(QStringLiteral("sqlmsg")) + kCrLf + kCrLf + alert;
            coveredUpTo = rs->Text(QStringLiteral("alert_upto"));
        }
        rs->Close();
    }
    if (vb::Trim(alert).isEmpty())
        return;

    // Mail the user does not see before it goes: by SMTP, also under the mail-client
    // setting as long as the installation has an SMTP server (the unattended route).
    const bool sent = g_sEmailMethod != QLatin1String("MAPI")
                          ? Send_SMTP_Email(server, senderName, senderAddress, recipient, recipient, kAlertSubject,
                                            body, QString())
                          : framework::sendUnattendedEmail(QStringLiteral("Send_Client_Order_Alert"), senderName,
                                                           senderAddress, recipient, kAlertSubject, body, QString());
    if (!sent)
        return;
    // Only a mail that went out moves the client's mark on; a failed one is reported again.
    if (!coveredUpTo.isEmpty())
        Execute_Command(Procedure_Call(QStringLiteral("realtime_order_emailalert"),
                                       {textArg(client), textArg(QStringLiteral("SENT")), textArg(coveredUpTo)}));
    if (closing())
        return;
    statusBar_->Panels().Item(3)->setText(Translate(QStringLiteral("Mail Last Sent ")) + vb::CStr(platform::now()));
    QApplication::beep();
}

} // namespace kpi
