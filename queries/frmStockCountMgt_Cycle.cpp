// Cycle counts on the count management screen: the option tabs and the detail grid, the
// initiation by items or by locations, the loading of a cycle count; and, in the
// stock-status mode, the batch planning of the client's items over the work days of the
// month and the cycle-count worksheet.

#include "queries/frmStockCountMgt.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "framework/WorkCalendar.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

#include <QCoreApplication>
#include <cmath>

namespace queries {

using namespace controls;

// Switching the option starts the entry afresh: the warehouse goes back to the first in its list,
// or to none (-1) if the list is empty, and the grid gets the titles of the new option. The title
// key is joined from two parts, so the tab key ITEM gives STOCKCOUNTMGTITEM. Setting one row then
// drops the lines and keeps the title row.
void frmStockCountMgt::tabCycleCountType_Click()
{
    cboWarehouse_->setEnabled(true);
    cboWarehouse_->setListIndex(cboWarehouse_->ListCount() > 0 ? 0 : -1);
    cycleOption_ = selectedKey(tabCycleCountType_);
    Load_Grid_Title(QStringLiteral("STOCKCOUNTMGT") + cycleOption_, 0, *Grid_, nullptr, QString());
    Grid_->setRows(1);
}

// Only LOCATION has the location procedure; any other option initiates by item. Both take the same
// arguments, the last being the blind count box as Y or N.
QString frmStockCountMgt::cycleInitiateText() const
{
    const QString procedure = cycleOption_ == QLatin1String("LOCATION") ? QStringLiteral("cycle_count_location_initiate")
                                                                        : QStringLiteral("cycle_count_item_initiate");
    return callText(procedure, {C(cboClient_->Text()), C(cboWarehouse_->Text()), C(g_oLogin->User_ID()),
                                C(Check_To_YN(chkBlindCount_->Value()))});
}

// Starts the count on the server, shows the new reference, then lets Load_Cycle_Count fill in the
// rest from the server.
void frmStockCountMgt::Initiate_Cycle_Count()
{
    if (!askYesNo(Translate(QStringLiteral("Start Cycle Count?"))))
        return;
    framework::WaitCursor wait;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(cycleInitiateText());
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    // The new reference comes in the same row as the status, so it must be read before the
    // recordset is released. Load_Cycle_Count later takes it from this box.
    Combo_Show_Value(cboCountRef_, rs->Text(QStringLiteral("count_ref")));
    rs.reset();
    // Today's date and WAITING are provisional: Load_Cycle_Count overwrites both with the count's
    // own values when the server returns its lines.
    txtCountDate_->setText(vb::Format(platform::today(), g_sDateFormat));
    txtStatus_->setText(QStringLiteral("WAITING"));
    {
        // Gives the user a normal pointer while the message is open, inside the wait cursor that
        // covers the whole routine.
        framework::NormalCursor pointer;
        Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus != 0 ? platform::vbCritical : platform::vbInformation);
    }
    Load_Cycle_Count();
}

void frmStockCountMgt::Load_Cycle_Count()
{
    // The grid is emptied before any check, so a blank reference or an empty answer leaves no
    // lines of an earlier count on show.
    Grid_->setRows(1);
    if (reference().isEmpty())
        return;
    // The same call is run twice below. The first answer tells which option tab the count belongs
    // to; the second is read for the lines, once the tab and the grid layout fit.
    const QString call =
        callText(QStringLiteral("cycle_count_detail_get"), {C(cboClient_->Text()), C(cboCountRef_->Text())});
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return;
    const long optionTab = Get_Tab_Index(rs->Text(QStringLiteral("count_type")), *tabCycleCountType_);
    rs.reset();
    // The tab is touched only when it is not already the selected one. It has to be right before
    // the lines are read, because byItem goes by cycleOption_, which tabCycleCountType_Click takes
    // from the selected tab.
    if (Tab* tab = tabCycleCountType_->Tabs().Item(int(optionTab)); tab && !tab->Selected())
        tab->setSelected(true);
    // A loaded cycle count keeps its option until the next Clear.
    tabCycleCountType_->setEnabled(false);

    rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return;
    txtCountDate_->setText(shownText(rs->Fields(QStringLiteral("count_date"))));
    txtStatus_->setText(rs->Text(QStringLiteral("Status")));
    const bool byItem = cycleOption_ == QLatin1String("ITEM");
    for (; !rs->Eof(); rs->MoveNext()) {
        if (byItem) {
            const QString item = rs->Text(QStringLiteral("item_no"));
            const QString description = rs->Text(QStringLiteral("Description"));
            // A row with neither item nor description has nothing to show and is skipped; one that
            // has either of them is kept.
            if (item.isEmpty() && description.isEmpty())
                continue;
            Grid_->AddItem(item + u'\t' + description);
        } else {
            Grid_->AddItem(rs->Text(QStringLiteral("Warehouse")) + u'\t' + rs->Text(QStringLiteral("Location")) + u'\t'
                           + rs->Text(QStringLiteral("Zone")));
        }
    }
    // The title row is fixed only when a line stands below it. Three lines make four rows and one
    // fixed row; with no lines there is one row and none fixed.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

int frmStockCountMgt::ClientCustomerItemCount(const QString& sClient, const QString& sCustomer)
{
    // A blank or all-space client is answered with 0 without asking the server.
    if (vb::Trim(sClient).isEmpty())
        return 0;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("client_customer_item_count_get"), {C(sClient), C(sCustomer)}));
    if (!rs || rs->Eof())
        return 0;
    return int(vb::Val(rs->Text(QStringLiteral("item_count"))));
}

// ---- batch planning (stock-status mode) ----------------------------------------------------------

void frmStockCountMgt::cboCustomerOwner_DropDown()
{
    Customer_Help(cboCustomerOwner_, cboClient_->Text(), cboCustomerOwner_->Text(), QStringLiteral("CODE"),
                  txtCustomerName_);
}

void frmStockCountMgt::txtCycleCountPeriod_LostFocus()
{
    // cmdVerifyItem_Click divides the item count by this period, so zero or less is replaced with
    // 1 after the message.
    if (Text_To_Number(txtCycleCountPeriod_->Text()) <= 0) {
        message(QStringLiteral("Cycle count period cannot be ZERO"), platform::vbCritical);
        txtCycleCountPeriod_->setText(QStringLiteral("1"));
    }
}

// Works out how many items to count per work day: the period comes from the work calendar for the
// current year and month, the total from ClientCustomerItemCount. It then refills the list of
// earlier count dates. cmdProcessCC_Click runs it again after processing.
void frmStockCountMgt::cmdVerifyItem_Click()
{
    const QDate today = platform::today();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("calendar_workday_get"),
                            {C(vb::Format(today.year(), QStringLiteral("0000"))), C(Work_Month_Name(today))}));
    // If the calendar has no row for the month, the period already in the box stays and is used
    // for the division.
    if (rs && !rs->Eof())
        txtCycleCountPeriod_->setText(rs->Text(QStringLiteral("work_day")));
    rs.reset();
    txtClientItemCount_->setText(QString::number(ClientCustomerItemCount(cboClient_->Text(), cboCustomerOwner_->Text())));
    QString total = txtClientItemCount_->Text();
    QString period = txtCycleCountPeriod_->Text();
    const double days = To_Double(period);
    if (days > 0) {
        // Rounded down to whole items: 250 items over 22 days is 11.36, shown as 11.
        txtItemToCount_->setText(QString::number(std::floor(To_Double(total) / days), 'f', 0));
    } else {
        // A month the calendar gives no work days would divide by zero.
        txtItemToCount_->setText(QString());
        message(QStringLiteral("Cycle count period cannot be ZERO"), platform::vbCritical);
    }
    // Lets waiting events run, so that the new figures can be painted before the next query.
    vb::DoEvents();

    rs = ExecuteSQL(callText(QStringLiteral("count_date_get"), {C(cboClient_->Text()), C(cboCustomerOwner_->Text())}));
    if (!rs || rs->Eof())
        return;
    // The old dates go only once the server has returned at least one row; without an answer the
    // list stays as it was. That same row guarantees an entry for index 0 below.
    cboLastCount_->Clear();
    for (; !rs->Eof(); rs->MoveNext())
        cboLastCount_->AddItem(vb::Format(rs->Fields(QStringLiteral("count_date")), g_sDateFormat));
    cboLastCount_->setListIndex(0);
}

void frmStockCountMgt::cmdProcessCC_Click()
{
    if (client().isEmpty()) {
        message(QStringLiteral("Please specify client code"), platform::vbInformation);
        return;
    }
    // The item count is filled in by cmdVerifyItem_Click, so a blank box means the items have not
    // been verified yet.
    if (vb::Trim(txtClientItemCount_->Text()).isEmpty()) {
        message(QStringLiteral("There is no item to process"), platform::vbInformation);
        return;
    }
    if (!askYesNo(QStringLiteral("Proceed with Cycle Count Processing?"), true))
        return;
    // The period is sent as a number through Sql_Value, while the other arguments go as text
    // through C.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        callText(QStringLiteral("cycle_count_item_select"),
                 {C(cboClient_->Text()), C(cboCustomerOwner_->Text()),
                  Sql_Value(txtCycleCountPeriod_->Text(), QStringLiteral("N")), C(g_oLogin->User_ID())}));
    if (rs && !rs->Eof())
        message(rs->Text(QStringLiteral("sqlmsg")), platform::vbInformation);
    rs.reset();
    // Run whatever the server answered, so that the item count, the daily figure and the count
    // dates are read afresh after the processing.
    cmdVerifyItem_Click();
}

void frmStockCountMgt::cmdPrintCycleCount_Click()
{
    if (client().isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Client must be specified."), platform::vbOKOnly, g_sAppTitle);
        Set_Focus(cboClient_);
        return;
    }
    if (vb::Trim(cboLastCount_->Text()).isEmpty()) {
        message(QStringLiteral("Please specify Cycle Count Date."), platform::vbCritical);
        return;
    }
    const QString templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - CYCLE COUNT WORKSHEET"));
    framework::ReportRunner* report = framework::reportRunner();
    if (!report)
        return;
    report->setReportName(templateName);
    report->Parm_List(1, cboClient_->Text());
    report->Parm_List(2, cboCustomerOwner_->Text());
    // The box shows the date in g_sDateFormat, so it is parsed and rewritten with year, month and
    // day in a fixed order: the fifth of March ends in /03/05 whatever the display format.
    report->Parm_List(3, vb::Format(vb::CDate(cboLastCount_->Text()), QStringLiteral("yyyy/mm/dd")));
    report->Preview_Report();
}

} // namespace queries
