/*
 * Finds the report template for a code and drives the shared report runner, or the server's print
 * queue, to output it. The printing routines look up the template, get the runner from
 * reportRunner(), set the name, add the parameters, then preview, print or queue. Setting the name
 * empties the runner's parameter list, so it has to come before the parameters. The runner, the
 * queue and preview switches and the last SQL text are globals. The look-up routines return names
 * and leave the runner alone.
 */
#include "framework/ReportTemplates.h"

#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"

#include <QCoreApplication>

namespace framework {

namespace {
ReportRunnerAccess g_access = nullptr;
} // namespace

ReportRunner* reportRunner()
{
    // Both are needed: ReportRunner.h only forward-declares ReportClass, so the installed function
    // has to turn the pointer into the interface. Until one is installed the answer is null and
    // the printing routines here stop.
    return g_oReport && g_access ? g_access(g_oReport) : nullptr;
}

void setReportRunnerAccess(ReportRunnerAccess access)
{
    g_access = access;
}

} // namespace framework

namespace {

const QString kC = QStringLiteral("C");

QString C(const QString& value)
{
    return Sql_Value(value, kC);
}

void runAlert(framework::ReportRunner* runner, const QString& templateName, const QString& client,
              const QString& document)
{
    // The queue wins over preview, and preview over printing. A queued job carries the client and
    // document as its first two parameters and leaves the other six empty.
    if (g_bPrintQueue) {
        Queue_Print_Job(templateName, client, document, QString(), QString(), QString(), QString(), QString(),
                        QString());
    } else if (g_bAlertPreview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

// A name that is a full path: a drive, a share or, on this platform, a path from the root
// (the rule the report runner opens templates by).
bool isFullPath(const QString& path)
{
    // "C:\a.rpt", "\\srv\a.rpt" and "/a.rpt" count as full; "sub\a.rpt" does not.
    return path.mid(1, 1) == QLatin1String(":") || path.startsWith(QLatin1String("\\\\"))
           || path.startsWith(u'/');
}

} // namespace

QString Get_Report_Template(const QString& client, const QString& reportCode, const QString& customer,
                            bool fallBack)
{
    const QString name = framework::firstText(
        framework::callText(QStringLiteral("report_template_get "), {client, reportCode, customer}),
        QStringLiteral("template_name"));
    // Trimming is for the test alone; the name is returned as stored. Without `fallBack` a blank
    // name comes back with no message.
    if (vb::Trim(name).isEmpty() && fallBack)
        return Get_System_Report_Template(reportCode);
    return name;
}

QString Get_System_Report_Template(const QString& reportCode)
{
    const QString name = framework::firstText(QStringLiteral("get_menu_report 'SYSTEM REPORTS', ") + C(reportCode),
                                              QStringLiteral("template_name"));
    // The message does not stop the caller: the blank name is still returned, and the caller has
    // to test it or rely on the runner ignoring blank names.
    if (vb::Trim(name).isEmpty())
        platform::ui().msgBox(QStringLiteral("Invalid Report Template. Please contact vendor giving the code - ")
                                  + reportCode,
                              platform::vbInformation, g_sAppTitle);
    return name;
}

QString Get_Report_Procedure(const QString& kind, const QString& code)
{
    const QString name = framework::firstText(framework::callText(QStringLiteral("get_report_procedure "), {kind, code}),
                                              QStringLiteral("ref_name"));
    if (vb::Trim(name).isEmpty())
        platform::ui().msgBox(QStringLiteral("Invalid Report / Procedure. Please contact vendor giving the code - ")
                                  + kind + u' ' + code,
                              platform::vbInformation, g_sAppTitle);
    return name;
}

void Print_Report_Template(const QString& reportCode, const QString& client, const QString& customer,
                           const QString& documentNo, bool preview, long copies)
{
    vb::DoEvents();
    // Looked up before the runner is checked, so the message about a missing template appears even
    // when there is no runner.
    const QString templateName = Get_Report_Template(client, reportCode, customer, true);
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(templateName);
    runner->Parm_List(1, client);
    runner->Parm_List(2, documentNo);
    // A blank template name makes either call do nothing. `copies` is this routine's own copy, so
    // a count changed by the runner does not reach the caller.
    if (preview)
        runner->Preview_Report();
    else
        runner->Print_Report(copies);
    vb::DoEvents();
}

void Queue_Print_Job(const QString& templateName, const QString& p1, const QString& p2, const QString& p3,
                     const QString& p4, const QString& p5, const QString& p6, const QString& p7,
                     const QString& p8)
{
    const QString printer = platform::report::currentPrinter();
    if (!g_bPrintQueue)
        return;
    // Stored before the call runs, so the global holds the text even if the command fails. The
    // printer goes last, after the eight parameters.
    g_sLastSQL = framework::callText(QStringLiteral("print_queue_update "),
                                     {templateName, p1, p2, p3, p4, p5, p6, p7, p8, printer});
    Execute_Command(g_sLastSQL);
}

void Close_Report_Window()
{
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    const long handle = runner->Report_Window();
    // The window may have been closed since the run, so the remembered handle is checked before it
    // is destroyed.
    if (handle != 0 && platform::report::isReportWindow(handle))
        platform::report::destroyReportWindow(handle);
}

bool Validate_Report_Path(const QString& path, const QString& folder)
{
    QString file = path;
    bool exists = false;
    if (file.right(4).toUpper() == QLatin1String(".RPT")) {
        QString base = folder;
        if (vb::Trim(base).isEmpty())
            base = g_oLogin ? g_oLogin->ReportPath() : QString();
        // Adds the separator the join needs: "pick.rpt" in "D:\Rep" becomes "D:\Rep\pick.rpt".
        // `file` then holds the joined path, which is also what the message shows.
        if (!base.endsWith(u'\\'))
            base += u'\\';
        if (!isFullPath(file))
            file = base + file;
        exists = platform::fileExists(file);
    }
    if (!exists)
        Show_Message(QStringLiteral("Report Template invalid."), file, platform::vbCritical);
    return exists;
}

void Print_Variance_Alert(const QString& client, const QString& worksOrder, const QString& reportCode)
{
    auto rs = ExecuteSQL(QStringLiteral("rpt_confirm_variance ") + C(client) + QStringLiteral(", ") + C(worksOrder));
    if (!rs)
        return;
    const qsizetype rows = rs->table().rows.size();
    rs->Close();

    const QString templateName = Get_System_Report_Template(reportCode);
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(templateName);
    runner->Parm_List(1, vb::Trim(client));
    runner->Parm_List(2, vb::Trim(worksOrder));
    // The test comes after the runner is set up, so the name and parameters stay on it even when
    // there is nothing to print.
    if (rows == 0)
        return;
    runAlert(runner, templateName, client, worksOrder);
}

void Print_System_Alert(const QString& client, const QString& salesOrder, const QString& alertCode)
{
    const bool shortSupplied = alertCode == QLatin1String(framework::kShortSuppliedAlert);
    const bool shortPicked = alertCode == QLatin1String(framework::kShortPickedAlert);
    const bool cancelled = alertCode == QLatin1String(framework::kCancelledAlert);
    bool on = false;
    if (shortSupplied)
        on = g_bShortSuppliedAlert;
    else if (shortPicked)
        on = g_bShortPickAlert;
    else if (cancelled)
        on = Get_System_Config_Value(QStringLiteral("SO_CANCEL_ALERT"), QString()).toString() == QLatin1String("Y");
    if (!on)
        return;

    if (shortSupplied || shortPicked) {
        auto rs = ExecuteSQL(QStringLiteral("salesorder_backorder_count ") + C(client) + QStringLiteral(", ")
                             + C(salesOrder));
        if (!rs)
            return;
        // No row counts as zero, as does text without a leading number, so the alert goes on only
        // for a count above zero.
        const double backOrdered = rs->Eof() ? 0 : vb::Val(rs->Text(QStringLiteral("bocount")));
        rs->Close();
        if (backOrdered <= 0)
            return;
    }

    const QString templateName = Get_System_Report_Template(alertCode);
    // Stops here so that runAlert cannot queue a job without a template name.
    if (vb::Trim(templateName).isEmpty())
        return;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(templateName);
    runner->Parm_List(1, vb::Trim(client));
    runner->Parm_List(2, vb::Trim(salesOrder));
    if (cancelled)
        runner->Parm_List(3, QStringLiteral("NULL"));
    runAlert(runner, templateName, client, salesOrder);
}

QString Works_Order_Report(const QString& client, const QString& worksOrder)
{
    QString movement;
    const auto C = [](const QString& v) { return Sql_Value(v, QStringLiteral("C")); };
    if (std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(Procedure_Call(QStringLiteral("generic_sp_get"),
                                      {C(QStringLiteral("works_orders")), C(QStringLiteral("movement")),
                                       C(QStringLiteral("works_order")), C(worksOrder)}))) {
        if (!rs->Eof())
            movement = vb::Trim(rs->Text(QStringLiteral("Movement")));
        rs->Close();
    }
    // A failed call, no row and a blank movement all end here with the same message.
    if (movement.isEmpty()) {
        Show_Message(QStringLiteral("Invalid Work Order."), worksOrder, platform::vbCritical);
        return QString();
    }
    if (movement == u"P")
        return Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_PICKS"), QString(), true);
    if (movement == u"S") {
        // Fetched before the question, so a missing put-away template is reported even if the user
        // then chooses labels or cancels.
        const QString putaway = Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_PUTAWAY"), QString(), true);
        // The second button is the default, so Enter picks No and the put-away list. Cancel
        // returns "" like an unknown order, so the caller cannot tell the two apart by the result.
        const int answer = platform::ui().msgBox(
            Translate(QStringLiteral("Print Barcode Label (YES = Print Label, NO = Print Putaway List, CANCEL = Abort)?")),
            platform::vbYesNoCancel | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle);
        if (answer == platform::vbCancel)
            return QString();
        if (answer == platform::vbYes)
            return Get_System_Report_Template(QStringLiteral("SYSRPT - PUTAWAY LABEL"));
        return putaway;
    }
    // Reached by any movement other than exactly "P" or "S"; a lower-case "p" comes here too.
    return Get_System_Report_Template(QStringLiteral("SYSRPT - GENERIC WORKORDER"));
}
