// The delivery advance shipping notice of the order shown: the customer's own procedure
// answers the rows, the shared export writes them under the data folder's EXPORT folder,
// the file may be mailed to the customer and the customer tag printed or previewed.

#include "sales_orders/frmSOEntry.h"

#include "controls/ComboBox.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/Email.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <QApplication>

namespace sales_orders {

DeliveryAsnNotice deliveryAsnNotice(const QString& prefix, const QString& fileType, const QString& hostInvoice,
                                    const QString& invoice, const QString& order)
{
    QString type = vb::UCase(vb::Trim(fileType));
    if (type != u"CSV" && type != u"XLS" && type != u"XLSX" && type != u"TXT")
        type = QStringLiteral("XLS");
    DeliveryAsnNotice notice;
    if (!vb::Trim(hostInvoice).isEmpty())
        notice.documentNo = hostInvoice;
    else if (!vb::Trim(invoice).isEmpty())
        notice.documentNo = invoice;
    else {
        notice.documentNo = order;
        notice.orderNumberUsed = true;
    }
    notice.body = (notice.orderNumberUsed ? QStringLiteral("Atteched Advanced Ship Note for Sales ORder ")
                                          : QStringLiteral("Atteched Advanced Ship Note for invoice "))
                + notice.documentNo;
    // Prefix and number come from stored and typed text: one file name under the export
    // folder, never a path of their own.
    notice.fileName = platform::safeFileName(vb::Trim(prefix) + notice.documentNo) + u'.' + type;
    return notice;
}

void frmSOEntry::cmdDliveryASNFile_Click()
{
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return;
    auto ask = [](const char* question) {
        return platform::ui().msgBox(Translate(QString::fromLatin1(question)), platform::vbYesNo, g_sAppTitle)
            == platform::vbYes;
    };
    const bool mail = ask("Email Delivery ASN?");
    const bool tag = ask("Print Customer Tag?");
    const bool preview = tag && ask("Preview?");

    const QString client = cboClient->Text();
    const QString customer = cboCustomer->Text();
    const QString order = cboOrder->Text();
    const QString group = QStringLiteral("CUSTOMER_PARAMETER");
    const QString procedure = Get_Client_Parameter(client, customer, group, QStringLiteral("DELIVERY_ASN_SP"));
    const QString prefix = Get_Client_Parameter(client, customer, group, QStringLiteral("DELIVERY_ASN_PREFIX"));
    const QString fileType = Get_Client_Parameter(client, customer, group, QStringLiteral("DELIVERY_ASN_FILETYPE"));
    if (vb::Trim(procedure).isEmpty()) {
        Show_Message(QStringLiteral("Proceure for Delivery ASN Data generation not defined."),
                     QStringLiteral("Please define in Customer Profile."), platform::vbCritical);
        return;
    }
    // The name comes from the customer's parameters and heads the call text: only a plain
    // procedure name is sent.
    if (!framework::requirePlainProcedureName(vb::Trim(procedure), QStringLiteral("Delivery ASN procedure")))
        return;

    const DeliveryAsnNotice notice =
        deliveryAsnNotice(prefix, fileType, txtHostInvoice->Text(), txtInvoice->Text(), order);
    if (notice.orderNumberUsed)
        txtInvoice->setText(order);
    const QString call = Call_Text(vb::Trim(procedure), Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")))
                       + QStringLiteral(", ") + Sql_Value(client, QStringLiteral("C")) + QStringLiteral(", ")
                       + Sql_Value(order, QStringLiteral("C"));
    QString file = notice.fileName;
    const bool written = ExportGeneric(call, file, false, QString(), QString(),
                                       QStringLiteral("cmdDeliveryASNFile_Click"));
    if (!written)
        Show_Message(QStringLiteral("No record generated for order."), QString(), platform::vbCritical);

    // A mail goes only with the file this run wrote; without it the customer would get a
    // file of another run, or none.
    if (mail && written && !vb::Trim(m_sUserEmail).isEmpty()) {
        QString recipient = Get_Email_Address(client, customer, QString());
        if (g_sEmailMethod != u"MAPI") {
            const QString host = Get_System_Config_Value(QStringLiteral("EMAIL_SMTP_SERVER"), QString()).toString();
            Send_SMTP_Email(host, m_sUserName, m_sUserEmail, recipient, recipient, notice.documentNo, notice.body,
                            file);
            QApplication::beep();
        } else {
            Send_Outlook_Email(file, notice.documentNo, notice.body, recipient);
        }
    }

    if (tag)
        Print_Report_Template(QStringLiteral("REPORT_TEMPLATE_TAG"), vb::Trim(client), customer, vb::Trim(order),
                              preview, 1);
}

} // namespace sales_orders
