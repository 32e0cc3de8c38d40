// The receipt screen's side commands: nullifying the receipt on screen, generating its
// billing, e-mailing and
// exporting its goods-received note, job costing, carton labels, file attachments, item
// labels of a line, the location look-up and the update of a stored line's user-defined
// fields.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/DrillDown.h"
#include "framework/Screen.h"
#include "framework/Email.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

namespace receiving {

void frmReceipt::cmdNullifyReceipt_Click()
{
    const QString receipt = vb::Trim(cboReceiptNo->Text());
    if (receipt.isEmpty())
        return;
    if (platform::ui().msgBox(
            Translate(QStringLiteral("Nullfiy Receipt Data inclusive of ASN. There is no reversal. Continue?")),
            platform::vbYesNo + platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(QStringLiteral("Nullify selected Receipt?"), QStringLiteral("Y"), QString())) {
        platform::ui().msgBox(QStringLiteral("Receipt Nullify authorisation invalid!"), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    // A refusal is shown and the receipt stays on screen; only a nullified one is cleared.
    if (Execute_Update(QStringLiteral("sql_nullify_receipt ")
                           + QStringList{Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")),
                                         Sql_Value(cboClient->Text(), QStringLiteral("C")),
                                         Sql_Value(receipt, QStringLiteral("C"))}
                                 .join(QStringLiteral(", ")),
                       true))
        cmdClear();
}

// The client's receipt e-mail procedure composes the mail; without one there is none.
void frmReceipt::cmdEmailGRN_Click()
{
    if (vb::Trim(sEmailReceiptProc).isEmpty())
        return;
    EmailAdice(sEmailReceiptProc, cboClient->Text(), cboReceiptNo->Text(), QString());
}

namespace {

void setControlText(QWidget* form, const char* name, const QString& text)
{
    controls::setText(controls::findControl(form, QString::fromLatin1(name)), text);
}

void setControlTag(QWidget* form, const char* name, const QString& tag)
{
    controls::setTag(controls::findControl(form, QString::fromLatin1(name)), tag);
}

} // namespace

// The job-costing screen of the inbound job; nothing without a receipt number. The one
// instance is loaded before it is filled, so that its own load (today's date, the
// session's client) does not overwrite the receipt's job; a second click fills the same
// window again.
void frmReceipt::cmdJobCost_Click()
{
    if (vb::Trim(cboReceiptNo->Text()).isEmpty())
        return;
    framework::Form* target = framework::drillDownTarget(QStringLiteral("frmJobCosting"), cmdJobCost->Caption(), false);
    if (!target)
        return;
    QWidget* form = target->widget();
    controls::setTag(form, QStringLiteral("g_fJobCost"));
    setControlText(form, "cboJobType", QStringLiteral("INBOUND"));
    setControlText(form, "cboClient", cboClient->Text());
    setControlText(form, "cboJobNo", cboReceiptNo->Text());
    setControlText(form, "dtpDate", controls::tag(txtDate));
    if (QWidget* job = controls::findControl(form, QStringLiteral("fraJob")))
        job->setEnabled(false);
    vb::DoEvents();
    if (auto* screen = qobject_cast<framework::Screen*>(form))
        screen->Show();
    else
        form->show();
}

// Generate Billing: the receipt's charges computed by the server under the receipt number.
// A refusal shows with the error icon, a computation with the information icon.
void frmReceipt::cmdDebitNote_Click()
{
    const QString receipt = vb::Trim(cboReceiptNo->Text());
    if (receipt.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        QStringLiteral("billable_activity_receipt_compute ")
        + QStringList{Sql_Value(g_oLogin->User_ID(), QStringLiteral("C")), Sql_Value(cboClient->Text(), QStringLiteral("C")),
                      Sql_Value(receipt, QStringLiteral("C"))}
              .join(QStringLiteral(", ")));
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

// The client's receipt confirmation; without a receipt number there is nothing to export.
void frmReceipt::cmdExportReceiptData_Click()
{
    if (vb::Trim(cboReceiptNo->Text()).isEmpty())
        return;
    if (platform::ui().msgBox(Translate(QStringLiteral("Export Receipt Data?")), platform::vbYesNo, g_sAppTitle)
        != platform::vbYes)
        return;
    ExportProcedure(QStringLiteral("GRN"), QStringLiteral("ORDER_CONFIRM_IN"), cboClient->Text(), cboReceiptNo->Text(),
                    QString(), QString(), QString());
}

void frmReceipt::cmdReceiptCartonLabel_Click()
{
    if (vb::Trim(cboReceiptNo->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Receipt Number."), QString(), platform::vbCritical);
        return;
    }
    QWidget* form = framework::newDialog(QStringLiteral("frmReceiptCartonLabel"), cmdReceiptCartonLabel->Caption());
    if (!form)
        return;
    setControlText(form, "txtClient", cboClient->Text());
    setControlText(form, "txtReceiptNo", cboReceiptNo->Text());
    runReceiptDialog(form);
    QCoreApplication::processEvents();
    cmdGet();
}

void frmReceipt::cmdFileAttachment_Click()
{
    Show_File_Attachment(QStringLiteral("GOODS RECEIPT"), cboClient->Text(), cboReceiptNo->Text());
}

// Item labels of the line on screen; nothing for a line not yet saved.
void frmReceipt::cmdLabelUtility_Click()
{
    if (vb::Trim(txtLineNo->Text()).isEmpty())
        return;
    QWidget* form = framework::newDialog(QStringLiteral("frmLabelUtility"), cmdLabelUtility->Caption());
    if (!form)
        return;
    setControlTag(form, "txtOrderNo", cboClient->Text());
    setControlTag(form, "Grid", QStringLiteral("RECEIPT"));
    setControlText(form, "txtOrderNo", cboReceiptNo->Text());
    setControlText(form, "txtLineNo", txtLineNo->Text());
    setControlText(form, "txtItemNo", cboItemNo->Text());
    setControlText(form, "txtLabelRequired", txtQty2->Text());
    runReceiptDialog(form);
}

// The location look-up of the receipt's warehouse and zone; a chosen location fills the
// line's location (and its pallet where locations double as pallets).
void frmReceipt::cmdLocation_Click()
{
    QWidget* form = framework::newDialog(QStringLiteral("frmLocationHelp"), QStringLiteral("Location Query"));
    if (!form)
        return;
    setControlText(form, "txtWarehouse", cboWarehouse->Text());
    setControlTag(form, "txtWarehouse", cboClient->Text());
    setControlTag(form, "grdZone", cboZone->Text());
    runReceiptDialog(form, [this](QWidget* dialog) {
        Grid->setEnabled(false);
        if (controls::tag(controls::findControl(dialog, QStringLiteral("cmdSelect"))) == u"Y") {
            cboLocation->setText(controls::tag(controls::findControl(dialog, QStringLiteral("grdLocation"))));
            if (bLocationPallet)
                cboPallet->setText(cboWarehouse->Text() + u'-' + cboLocation->Text());
        }
    });
    Grid->setEnabled(true);
}

// The stored line's user-defined fields; the server's answer is shown, its row refreshed.
void frmReceipt::cmdUpdateUDF_Click()
{
    const QString c = QStringLiteral("C");
    QStringList args{Sql_Value(cboClient->Text(), c), Sql_Value(cboReceiptNo->Text(), c), Sql_Value(txtLineNo->Text(), c)};
    for (controls::TextBox* box : txtUDF)
        args << Sql_Value(box->Text(), c);
    args << Sql_Value(g_oLogin->User_ID(), c);
    auto rs = ExecuteSQL(QStringLiteral("receipt_udf_update ") + args.join(QStringLiteral(", ")));
    if (!rs || rs->Eof()) {
        Show_Message(QStringLiteral("The user-defined fields were not updated."),
                     QStringLiteral("The server gave no answer. Please try again."), platform::vbCritical);
        return;
    }
    const StatusRow reply = StatusRow::read(*rs);
    rs->Close();
    Refresh_Receipt_Line(txtLineNo->Text());
    Show_Message(reply.sqlmsg, reply.sqlmsg2, reply.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

} // namespace receiving
