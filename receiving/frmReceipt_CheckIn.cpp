// Check In of the whole receipt with its three roads (cross-dock, manual put-away, system
// put-away) and what follows a successful one (the client's confirmation file, the
// goods-received note, the receipt e-mail), and Checkin Line for one line of a manually
// assigned receipt.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/Email.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

namespace receiving {

using namespace controls;
using namespace platform;

namespace {

// Turns a text into a character argument for the calls below, which are put together by joining
// strings.
QString Cc(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

} // namespace

QString frmReceipt::confirmationFileName(const QString& client, const QString& receipt, bool replaceOrderNo) const
{
    // The client's setting names the file. With replaceOrderNo, the setting "ORDER_NO" in any
    // letter case gives way to the receipt number: "order_no" with receipt "R100" yields "R100",
    // while "ASN" stays "ASN" for every receipt.
    QString base = Generic_Get(client, QStringLiteral("file_prefix_inship"), QStringLiteral("client_master"),
                               QStringLiteral("client"));
    if (replaceOrderNo && base.toUpper() == u"ORDER_NO")
        base = receipt;
    return base;
}

void frmReceipt::cmdCheckIn_Click()
{
    // The user's own ID fills a blank operator only while the field can be edited; a disabled
    // blank field stays blank.
    if (cboOperator->isEnabled() && vb::Trim(cboOperator->Text()).isEmpty())
        cboOperator->setText(g_oLogin->User_ID());
    // This receipt type cannot go on without a customer, so it is stopped before the question and
    // before the header is saved.
    if (cboReceiptType->Text() == u"XDOCK-D" && vb::Trim(cboCustomer->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify customer"), vbInformation, g_sAppTitle);
        return;
    }
    // The second button, No, is the default, so a stray Enter does not check the receipt in.
    if (platform::ui().msgBox(Translate(QStringLiteral("Receipt detail entry completed?")), vbYesNo | vbDefaultButton2,
                              g_sAppTitle)
        == vbNo)
        return;
    // A header the server refuses is not checked in on what the screen shows; nor is
    // a receipt that has no number yet.
    if (!Save_Receipt_Header())
        return;
    if (vb::Trim(cboReceiptNo->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Error! Create a receipt first!"), QString(), vbCritical);
        return;
    }
    // The assignment is read after the header save and before the reload further down, which may
    // put other values into the combo boxes.
    bManualPutaway = cboLocAssign->Text() == u"MANUAL";
    // Only XDOCK and MANUAL have branches of their own; any other answer from checkInRoad leads to
    // the system put-away.
    const QString road = checkInRoad(cboReceiptType->Text(), cboLocAssign->Text());
    bool done = false;
    if (road == u"XDOCK")
        done = Cross_Dock_Process();
    else if (road == u"MANUAL")
        done = Manual_Checkin();
    else
        done = Confirm_Receipt_Putaway();
    // Copies are taken so that the reloads and the follow-up steps all speak of the same receipt,
    // even if loading the header rewrites the combo boxes.
    const QString client = cboClient->Text();
    const QString receipt = cboReceiptNo->Text();
    // The reload also runs after a refusal, so the screen shows what the server holds. Only the
    // steps below it depend on success.
    Load_Receipt_Header(client, receipt, QString());
    Load_Receipt_Detail_Grid();
    if (!done)
        return;
    // Setting "C" exports here whichever road was taken, while "P" exports inside Manual_Checkin.
    // As the two values exclude each other, a manual check-in does not write its file twice.
    if (sExportInShip == u"C" && Receipt_Completed_Check(client, receipt))
        ExportProcedure(confirmationFileName(client, receipt, true), QStringLiteral("EXPORT RECEIPT"), client, receipt,
                        QString(), QString(), QString());
    if (bPrtGRN)
        Print_Report(bPrintPreview);
    if (!vb::Trim(sEmailReceiptProc).isEmpty())
        EmailAdice(sEmailReceiptProc, client, receipt, QString());
}

bool frmReceipt::Manual_Checkin()
{
    // The flag lives outside the inner block because the block's end releases the recordset and
    // the wait cursor before a possible export.
    bool done = false;
    {
        framework::WaitCursor hourglass;
        auto rs = ExecuteSQL(QStringLiteral("receipt_checkin_batch_5 ") + Cc(g_oLogin->User_ID()) + QStringLiteral(", ")
                             + Cc(QStringLiteral("Y")) + QStringLiteral(", ") + Cc(cboClient->Text()) + QStringLiteral(", ") + Cc(cboReceiptNo->Text())
                             + QStringLiteral(", ") + Cc(cboOperator->Text()));
        long status = 0;
        QString msg, msg2;
        // An answer that cannot be read counts as not checked in: nothing is exported here, and
        // cmdCheckIn_Click skips its follow-up steps.
        if (!readStatus(rs.get(), &status, &msg, &msg2))
            return false;
        rs.reset();
        // Status 0 means success in each of the three roads, and any other value is shown as an
        // error with the server's own message.
        done = status == 0;
        Show_Message(msg, msg2, done ? vbInformation : vbCritical);
    }
    const QString client = cboClient->Text();
    const QString receipt = cboReceiptNo->Text();
    // The file takes the receipt number for "ORDER_NO" here too, so that two receipts'
    // files never overwrite each other.
    if (done && sExportInShip == u"P" && Receipt_Completed_Check(client, receipt))
        ExportProcedure(confirmationFileName(client, receipt, true), QStringLiteral("EXPORT RECEIPT"), client, receipt,
                        QString(), QString(), QString());
    return done;
}

bool frmReceipt::Confirm_Receipt_Putaway()
{
    if (vb::Trim(cboReceiptNo->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Create a receipt first!"), vbCritical, g_sAppTitle);
        return false;
    }
    // Only a receipt still in DATA ENTRY can be confirmed, which keeps a second press from sending
    // it for put-away again.
    if (txtStatus->Text() != u"DATA ENTRY") {
        platform::ui().msgBox(QStringLiteral("Receipt Already Putaway!"), vbInformation, g_sAppTitle);
        return false;
    }
    // The lines are checked before the question because, as the question says, none can be added
    // after confirmation.
    if (!Check_Receipt_Lines())
        return false;
    if (platform::ui().msgBox(QStringLiteral("Confirm Receipt for PUTAWAY?") + QStringLiteral("\r")
                                  + QStringLiteral("No new line can be added after confirmation."),
                              vbYesNo, g_sAppTitle)
        != vbYes) {
        platform::ui().msgBox(QStringLiteral("Receipt not Confirmed for Putaway."), vbInformation, g_sAppTitle);
        return false;
    }
    // Declared ahead of the block so the answer outlives it: the wait cursor is gone by the time
    // the message box opens.
    long status = 0;
    QString msg, msg2;
    {
        framework::WaitCursor hourglass;
        auto rs = ExecuteSQL(QStringLiteral("exec receipt_checkin ") + Cc(cboClient->Text()) + QStringLiteral(", ")
                             + Cc(cboReceiptNo->Text()) + QStringLiteral(", ") + Cc(g_oLogin->User_ID()));
        if (!readStatus(rs.get(), &status, &msg, &msg2)) {
            // No answer is no confirmation: the status shown stays.
            Show_Message(QStringLiteral("Receipt not Confirmed for Putaway."),
                         QStringLiteral("The server gave no answer. Please try again."), vbCritical);
            return false;
        }
    }
    Show_Message(msg, msg2, status != 0 ? vbCritical : vbInformation);
    // Fetched again on refusal as well as on success, so the status on screen comes from the
    // server and is not assumed.
    cmdGet();
    return status == 0;
}

bool frmReceipt::Cross_Dock_Process()
{
    auto rs = ExecuteSQL(QStringLiteral("receipt_xdock_processing ") + Cc(g_oLogin->User_ID()) + QStringLiteral(", ")
                         + Cc(cboClient->Text()) + QStringLiteral(", ") + Cc(cboReceiptNo->Text()));
    long status = 0;
    QString msg, msg2;
    // A missing answer gets its own message, since msg and msg2 were not filled by the server in
    // that case.
    if (!readStatus(rs.get(), &status, &msg, &msg2)) {
        Show_Message(QStringLiteral("Cross-dock not processed."), QStringLiteral("The server gave no answer."),
                     vbCritical);
        return false;
    }
    Show_Message(msg, msg2, status != 0 ? vbCritical : vbInformation);
    return status == 0;
}

bool frmReceipt::Receipt_Completed_Check(const QString& client, const QString& receipt)
{
    // A receipt without a number is never complete, so the server is not asked.
    if (vb::Trim(receipt).isEmpty())
        return false;
    auto rs = ExecuteSQL(QStringLiteral("receipt_completed_check ") + Cc(client) + QStringLiteral(", ") + Cc(receipt));
    // The receipt is complete when nCount is 0; a count of 3 gives false. No recordset or no row
    // also gives false, so a failed query does not set off an export.
    return rs && !rs->Eof() && vb::Val(rs->Text(QStringLiteral("nCount"))) == 0;
}

void frmReceipt::cmdLineCheckIn_Click()
{
    if (vb::Trim(txtLineNo->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please select line to check in."), vbCritical, g_sAppTitle);
        return;
    }
    if (platform::ui().msgBox(Translate(QStringLiteral("Confirm check in of selected line?")),
                              vbYesNo | vbDefaultButton2, g_sAppTitle)
        == vbNo)
        return;
    auto lines = ExecuteSQL(QStringLiteral("receipt_line_check ") + Cc(cboClient->Text()) + QStringLiteral(", ")
                            + Cc(cboReceiptNo->Text()));
    // No answer counts as 0 and therefore ends in the same refusal as a single open line.
    const double count = lines && !lines->Eof() ? vb::Val(lines->Text(QStringLiteral("line_count"))) : 0;
    lines.reset();
    // Checking in by line needs at least two lines: with 2 it goes on, with 1 the user is sent to
    // the receipt's own check-in, which also runs the follow-up steps this method lacks.
    if (count < 2) {
        Show_Message(QStringLiteral("There is only 1 open line. Please check in at receipt level."), QString(),
                     vbCritical);
        return;
    }
    if (vb::Trim(cboOperator->Text()).isEmpty())
        cboOperator->setText(g_oLogin->User_ID());
    // The location is only tested here. The call below identifies the line by client, receipt and
    // line number and does not pass the location on.
    if (vb::Trim(cboLocation->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please Specify Putaway Location."), vbCritical, g_sAppTitle);
        return;
    }
    vb::DoEvents();
    auto rs = ExecuteSQL(QStringLiteral("receipt_manual_putaway ") + Cc(cboClient->Text()) + QStringLiteral(", ")
                         + Cc(cboReceiptNo->Text()) + QStringLiteral(", ") + Cc(txtLineNo->Text()) + QStringLiteral(", ") + Cc(cboOperator->Text())
                         + QStringLiteral(", ") + Cc(g_oLogin->User_ID()));
    if (rs && !rs->Eof()) {
        // A refusal is always shown, but the success message appears only when bDetailEntered is
        // set.
        const bool done = vb::Val(rs->Text(QStringLiteral("sqlstatus"))) == 0;
        if (!done)
            platform::ui().msgBox(rs->Text(QStringLiteral("sqlmsg")), vbCritical, g_sAppTitle);
        else if (bDetailEntered)
            platform::ui().msgBox(rs->Text(QStringLiteral("sqlmsg")), vbInformation, g_sAppTitle);
    }
    rs.reset();
    // Reloaded whatever the outcome, so the grid shows the line as the server now has it.
    Load_Receipt_Detail_Grid();
}

} // namespace receiving
