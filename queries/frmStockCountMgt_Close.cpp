// Ending a count on the count management screen: cancelling a stocktake or a cycle
// count, closing with or without posting the variances, reversing a posting, and the
// count reports of the reference shown.

#include "queries/frmStockCountMgt.h"

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/GridColour.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

namespace queries {

// Builds the cancel call for the kind of count chosen. A cycle count has its own procedure, which
// takes the cycle option (such as ITEM or LOCATION) ahead of the client, the reference and the
// user. The arguments are positional, so their order here has to match the procedure's.
QString frmStockCountMgt::cancelText() const
{
    // Any value of countType_ other than CYCLECOUNT, a blank one included, falls through to the
    // stocktake call.
    if (countType_ == QLatin1String("CYCLECOUNT"))
        return callText(QStringLiteral("cycle_count_cancel"), {C(cycleOption_), C(cboClient_->Text()),
                                                                C(cboCountRef_->Text()), C(g_oLogin->User_ID())});
    return callText(QStringLiteral("cancel_stocktake"),
                    {C(cboClient_->Text()), C(cboCountRef_->Text()), C(g_oLogin->User_ID())});
}

// Posting and closing without posting differ in the procedure name alone: both take client,
// reference and user in that order, so one argument list serves for both.
QString frmStockCountMgt::closeText(bool post) const
{
    return callText(post ? QStringLiteral("update_stock_variance") : QStringLiteral("stock_count_close_no_post"),
                    {C(cboClient_->Text()), C(cboCountRef_->Text()), C(g_oLogin->User_ID())});
}

// Here the user ID goes first, ahead of the client and the reference, unlike in closeText and
// cancelText. Copying the argument list from one of those would send the values in the wrong
// places.
QString frmStockCountMgt::reverseText() const
{
    return callText(QStringLiteral("stocktake_posting_reverse"),
                    {C(g_oLogin->User_ID()), C(cboClient_->Text()), C(cboCountRef_->Text())});
}

// Authorisation comes before anything is looked at or asked. The count type then picks the
// routine; with neither type set, nothing is sent.
void frmStockCountMgt::cmdCountCancel_Click()
{
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(QStringLiteral("Cancel Stock Count."), QStringLiteral("Y"), QStringLiteral("Y"))) {
        Show_Message(QStringLiteral("Stocktake Cancellation Aborted."), QString(), platform::vbCritical);
        return;
    }
    if (countType_ == QLatin1String("STOCKTAKE"))
        Cancel_Stocktake();
    else if (countType_ == QLatin1String("CYCLECOUNT"))
        Cancel_Cycle_Count();
}

// Checks client and reference, asks, sends the cancel call and shows the server's answer. The
// screen is cleared after any answer, but the count is read back just when the server did not
// refuse.
void frmStockCountMgt::Cancel_Stocktake()
{
    if (client().isEmpty()) {
        Show_Message(QStringLiteral("Please Specify Client."), QString(), platform::vbCritical);
        return;
    }
    if (reference().isEmpty()) {
        Show_Message(QStringLiteral("No Stock Count Reference selected"), QString(), platform::vbCritical);
        return;
    }
    if (!askYesNo(QStringLiteral("Cancel current stocktake?")))
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(cancelText());
    if (!rs || rs->Eof())
        return;
    // Both texts are copied out of the recordset, so they can still be shown once it has been
    // released below.
    const QString msg = rs->Text(QStringLiteral("sqlmsg"));
    const QString msg2 = rs->Text(QStringLiteral("sqlmsg2"));
    // A refusal that says so in its status is not shown as a success.
    const bool refused = rs->HasField(QStringLiteral("sqlstatus"))
                         && StatusRow::toStatus(rs->Fields(QStringLiteral("sqlstatus"))) < 0;
    rs.reset();
    Show_Message(msg, msg2, refused ? platform::vbCritical : platform::vbInformation);
    // Taken before cmdClear, because the reference has to outlive the clearing of the screen for
    // showCountAsItStands.
    const QString ref = reference();
    cmdClear();
    if (!refused)
        showCountAsItStands(ref);
}

// Unlike Cancel_Stocktake, this treats just a status of 0 as success, and a refusal leaves the
// screen as it was. On success the count is reloaded before the message appears, so the user reads
// the message over the new status.
void frmStockCountMgt::Cancel_Cycle_Count()
{
    if (reference().isEmpty())
        return;
    if (!askYesNo(Translate(QStringLiteral("Cancel Cycle Count?"))))
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(cancelText());
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs.reset();
    const QString ref = reference();
    if (status.sqlstatus == 0) {
        cmdClear();
        showCountAsItStands(ref);
    }
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

// Closes the count by one of two procedures, chosen by the answer to a single question: Yes posts
// the variances, No closes without posting.
void frmStockCountMgt::cmdCountPost_Click()
{
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(QStringLiteral("Post / Close Stock Count."), QStringLiteral("Y"), QStringLiteral("Y"))) {
        Show_Message(QStringLiteral("Stocktake Closing / Posting Aborted."), QString(), platform::vbCritical);
        return;
    }
    // The third button, Cancel, is the default, so pressing Enter without reading does not close
    // the count.
    const int answer = message(Translate(QStringLiteral("Close Stock Count. Post Variance?")),
                               platform::vbYesNoCancel | platform::vbQuestion | platform::vbDefaultButton3);
    // Cancel and any unexpected answer end here, before a call is sent.
    if (answer != platform::vbYes && answer != platform::vbNo)
        return;
    StatusRow status;
    {
        // The inner block ends the wait cursor and frees the recordset before the message is
        // shown; status is declared outside it so that it survives.
        framework::WaitCursor wait;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(closeText(answer == platform::vbYes));
        if (!rs || rs->Eof())
            return;
        status = StatusRow::read(*rs);
    }
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    // The reference is kept across cmdClear for the reload. A negative status is a refusal: the
    // screen is then cleared and the count is not read back.
    const QString ref = reference();
    cmdClear();
    if (status.sqlstatus >= 0)
        showCountAsItStands(ref);
}

void frmStockCountMgt::cmdUnPost_Click()
{
    // Taking a posting back changes the stock of every counted line: asked first.
    if (!askYesNo(Translate(QStringLiteral("Reverse Stocktake Posting?"))))
        return;
    // The screen is not cleared first here, so the reference can be taken straight from the box
    // for the reload.
    if (Execute_Update(reverseText(), false))
        showCountAsItStands(reference());
}

// The count cleared from the screen after its end (POSTED, CLOSED, CANCELLED, REVERSED)
// comes back as it stands, so that the status shown is the count's, never the blank
// screen's WAITING.
void frmStockCountMgt::showCountAsItStands(const QString& ref)
{
    if (ref.isEmpty())
        return;
    cboCountRef_->setText(ref);
    // Load_Stocktake tells whether the count was found. If it was not, the reference put in the
    // box above is taken out again, so that the screen does not name a count it does not show.
    if (!Load_Stocktake()) {
        cboCountRef_->Clear();
        return;
    }
    // Called for a plain stocktake too: when there are no cycle count lines, Load_Cycle_Count just
    // cuts the grid down to its title row and returns.
    Load_Cycle_Count();
}

// ---- count reports ------------------------------------------------------------------------

void frmStockCountMgt::grdParameter_Click()
{
    // One row means titles only. reportRow_ hands Grid_Select_Row the row selected last time and
    // then keeps the new one.
    if (grdParameter_->Rows() > 1)
        reportRow_ = Grid_Select_Row(reportRow_, *grdParameter_);
}

void frmStockCountMgt::Print_Count_Report(bool preview)
{
    if (grdParameter_->Rows() <= 1) {
        message(QStringLiteral("No Reports available."), platform::vbInformation);
        return;
    }
    const int row = grdParameter_->Row();
    // Column 1 of the chosen row is the key by which the report template is looked up; column 2 is
    // passed on below as the report's third parameter, after the client and the reference.
    const QString templateName = Get_System_Report_Template(grdParameter_->TextMatrix(row, 1));
    const QString third = grdParameter_->TextMatrix(row, 2);
    if (client().isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Client must be specified."), platform::vbOKOnly, g_sAppTitle);
        Set_Focus(cboClient_);
        return;
    }
    if (reference().isEmpty()) {
        message(QStringLiteral("Please specify Stocktake Reference."), platform::vbCritical);
        return;
    }
    framework::ReportRunner* report = framework::reportRunner();
    if (!report)
        return;
    report->setReportName(templateName);
    report->Parm_List(1, cboClient_->Text());
    report->Parm_List(2, cboCountRef_->Text());
    report->Parm_List(3, third);
    if (preview) {
        report->Preview_Report();
    } else {
        long copies = 0;
        report->Print_Report(copies);
    }
}

} // namespace queries
