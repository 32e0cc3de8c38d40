/*
 * Turns a report name and its collected parameters into a preview, a print-out or an exported
 * file. The public preview, print and export calls end in Run, which looks up printer and
 * template, opens and connects a job through PrintSetup, sends the parameters, lets StartPrintJob
 * make the output and then records history. Engine failures go through Show_Report_Error, which
 * closes job and engine and sets m_engineClosed; later steps must test that flag before touching
 * the job again. While a report runs, the engine calls back into runDataSource for rows and
 * formatValue for text.
 */
#include "reports/ReportClass.h"

#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/Files.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/report/PrintEngine.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace {

using namespace platform::report;

const QString kCrLf = QStringLiteral("\r\n");

// "name a,b,c": the arguments are literals built by Sql_Value.
QString callText(const QString& procedure, const QStringList& literals)
{
    return procedure + QLatin1Char(' ') + literals.join(QLatin1Char(','));
}

// The call text of a report's data source, run on the shared connection. Errors come
// back as text for the engine's error report, never as a box of their own.
bool runDataSource(const DataRequest& request, platform::ResultTable* rows, QString* error)
{
    // A query set on the job wins over the stored procedure; the procedure and its arguments are
    // used when the query is blank.
    QString text = request.sqlQuery.trimmed();
    if (text.isEmpty()) {
        QStringList literals;
        // An argument without an SQL type still takes its place as NULL, because the call is
        // positional: literals 'A' and NULL for procedure p give "p 'A',NULL". Leaving it out
        // would shift the later ones.
        for (const DataArgument& arg : request.arguments)
            literals.append(arg.sqlType.isEmpty() ? QStringLiteral("NULL") : Sql_Value(arg.value, arg.sqlType).trimmed());
        text = literals.isEmpty() ? request.procedure : callText(request.procedure, literals);
    }
    // The shared connection is opened on first need and stays in g_oDatabase for later callers.
    // With an empty connect string nothing is tried, and the next check reports it.
    if (!g_oDatabase && !g_sConnectString.isEmpty()) {
        platform::DbError openError;
        g_oDatabase = platform::OpenDatabase(g_sConnectString, &openError);
        if (!g_oDatabase) {
            *error = openError.description;
            return false;
        }
    }
    if (!g_oDatabase) {
        *error = QStringLiteral("No database is open.");
        return false;
    }
    platform::DbError dbError;
    std::unique_ptr<platform::Recordset> rs = g_oDatabase->OpenRecordset(text, &dbError);
    if (!rs) {
        *error = QStringLiteral("%1 (Msg ID: %2)").arg(dbError.description).arg(dbError.number);
        return false;
    }
    *rows = rs->table();
    return true;
}

// Used by the engine for each value it formats: null gives an empty text, plain text without a
// pattern passes through, and the rest goes to vb::Format with the pattern.
QString formatValue(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid())
        return QString();
    // Text must leave here before vb::Format and the numeric clean-up below, so that a code such
    // as "0012" keeps its zeros.
    if (pattern.isEmpty() && value.typeId() == QMetaType::QString)
        return value.toString();
    // A money field without a currency of its own takes the configured currency format.
    QString used = pattern;
    if (pattern.trimmed().compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0)
        used = g_sCurrencyFormat.trimmed().isEmpty() ? QStringLiteral("Standard") : g_sCurrencyFormat;
    QString text = vb::Format(value, used);
    // A pattern whose decimals are all optional ("#,##0.###") leaves the point behind a
    // whole number ("48."); a printout shows the number without it.
    const QString point = vb::decimalSeparator();
    // The digit test limits the cut to a point that ends a number: "48." becomes "48", while a
    // lone "." or "No." stays. The separator comes from vb::decimalSeparator, so "48," is handled
    // the same way where a comma is used.
    if (vb::IsNumeric(value) && text.endsWith(point) && text.size() > point.size()
        && text.at(text.size() - point.size() - 1).isDigit())
        text.chop(point.size());
    return text;
}

// "C:\a.pdf", "\\srv\a.pdf" and "/tmp/a.pdf" count as full names; "sub\a.pdf", a name with a
// single leading backslash and an empty name do not, and callers put those under a folder of their
// own.
bool isAbsoluteName(const QString& name)
{
    // A drive, a share, or (on this platform) a path from the root.
    return name.mid(1, 1) == QLatin1String(":") || name.startsWith(QLatin1String("\\\\"))
           || name.startsWith(QLatin1Char('/'));
}

} // namespace

ReportClass::ReportClass()
{
    // The conversion to the base class is made here because it needs the complete ReportClass
    // type; code holding just a forward declaration can go through this accessor.
    framework::setReportRunnerAccess([](ReportClass* runner) -> framework::ReportRunner* { return runner; });
    // Both hooks are free functions without a runner pointer, so they do not depend on the
    // lifetime of this object.
    printEngine().setDataProvider(runDataSource);
    printEngine().setValueFormatter(formatValue);
}

ReportClass::~ReportClass()
{
    // The runner goes when the main window closes; its preview goes with it.
    if (m_reportWindow != 0 && isReportWindow(m_reportWindow))
        destroyReportWindow(m_reportWindow);
    // The global is cleared only if it still points here. If a second runner has already taken its
    // place, destroying the first must not disconnect the new one.
    if (g_oReport == this)
        g_oReport = nullptr;
}

// Call this before Parm_List, since it drops the parameters gathered so far.
void ReportClass::setReportName(const QString& Report)
{
    m_reportName = Report.trimmed();
    cls_ParmList.clear();
}

// Callers count parameters from 1 and the engine from 0. The cast is needed because the
// subtraction yields an int, which the braces would refuse to narrow. Run sends the pairs in the
// order they were added.
void ReportClass::Parm_List(short ParmIndex, const QString& ParmValue)
{
    cls_ParmList.append({short(ParmIndex - 1), ParmValue});
}

// Settles the extension first and the folder second. An empty name becomes "Test.pdf", "Orders"
// becomes "Orders.pdf", "list.xls" becomes "list.xlsx" and "LIST.XLS" becomes "LIST.XLSX";
// StartPrintJob later picks the export format from that ending.
QString ReportClass::completeExportName(const QString& sFileName)
{
    QString name = sFileName;
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Test.pdf");
    const QString ext4 = name.right(4).toUpper();
    // Workbooks are written in the .xlsx format; a file named ".xls" holding it makes
    // spreadsheet programs warn that the content does not match the name.
    if (ext4 == QLatin1String(".XLS"))
        name += name.right(1).at(0).isUpper() ? QStringLiteral("X") : QStringLiteral("x");
    else if (ext4 != QLatin1String(".PDF") && name.right(5).toUpper() != QLatin1String(".XLSX"))
        name += QStringLiteral(".pdf");
    // A name that is not a full path stays one file directly in the Export folder.
    if (!isAbsoluteName(name)) {
        const QString folder = g_oLogin->DataPath() + QStringLiteral("\\Export\\");
        // The program's own export folder is made when first needed.
        QString made = folder;
        // A separate copy is passed, so the folder text used for the final name cannot be altered
        // by the call.
        Create_Folder_Path(made);
        name = folder + platform::safeFileName(name);
    }
    return name;
}

// The completed name is written back before the run, so the caller can find the file under its
// real path and extension.
void ReportClass::Export_Report(QString& sFileName)
{
    sFileName = completeExportName(sFileName);
    Run(Export, sFileName);
}

// The local variable is an lvalue, so the call picks the overload above instead of recursing; the
// completed name is dropped with it.
void ReportClass::Export_Report(QString&& sFileName)
{
    QString name = std::move(sFileName);
    Export_Report(name);
}

void ReportClass::Export_Report()
{
    QString name;
    Export_Report(name);
}

void ReportClass::Preview_Report()
{
    Run(Preview, QString());
}

// The count travels to StartPrintJob in m_copies, since Run has no argument for it.
void ReportClass::Print_Report(long& iCopy)
{
    if (iCopy == 0)
        iCopy = 1;
    if (iCopy < 1)
        return;
    // The copies are one print job: one document with them all, one word of where it
    // went.
    m_copies = iCopy;
    Run(Print, QString());
    // Back to 1 so that a count does not outlive its own run; Run also returns here after a
    // failure it has already shown.
    m_copies = 1;
}

void ReportClass::Print_Report(long&& iCopy)
{
    long copies = iCopy;
    Print_Report(copies);
}

void ReportClass::Print_Report()
{
    long copies = 0;
    Print_Report(copies);
}

// Order matters throughout: the server lookup may replace the report name and printer, setup needs
// the final name, and the parameters need an open job. Failures end up in m_runFailed, not in a
// return value.
void ReportClass::Run(Mode mode, const QString& fileName)
{
    // Failed until the output step completes: a blank name, a template that cannot be
    // opened or a parameter refused leave it so.
    m_runFailed = true;
    if (m_reportName.trimmed().isEmpty())
        return;
    // The handle can outlast its window, for instance after the user closes the preview, so it is
    // tested before it is destroyed.
    if (m_reportWindow != 0 && isReportWindow(m_reportWindow)) {
        destroyReportWindow(m_reportWindow);
        m_reportWindow = 0;
    }
    Get_Report_Output_Printer();
    // Cleared before setup because PrintSetup, Set_SubReport_Info and StartPrintJob read it as
    // "this run's job is gone"; a value left from an earlier failure would stop a good run.
    m_engineClosed = false;
    const short job = PrintSetup(m_reportName);
    if (job != 0) {
        for (const auto& pair : std::as_const(cls_ParmList)) {
            if (!Set_SP_Param(job, pair.first, pair.second))
                return; // reported; the run leaves no history
        }
        StartPrintJob(job, mode, m_sqlCommand, m_subtitle, fileName);
    }
    // Also reached when setup gave no job or the output failed, so a history entry does not prove
    // that output was made; m_runFailed tells that.
    Insert_Report_History();
}

// May replace m_reportName with the server's template, so the file opened and the name written to
// history are both the template's.
void ReportClass::Get_Report_Output_Printer()
{
    QString printer;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Call_Text(QStringLiteral("report_output_printer_get"),
                             Sql_Value(m_reportName, QStringLiteral("C"))));
    if (rs && rs->RecordCount() > 0) {
        printer = rs->Text(QStringLiteral("dest_printer")).toUpper();
        const QString templateName = rs->Text(QStringLiteral("template_name"));
        // An empty printer makes StartPrintJob skip the printer choice, which leaves the job on
        // the current printer. The comparison works for "System" too, as the text was upper-cased
        // above.
        if (printer == QLatin1String("SYSTEM"))
            printer.clear();
        // The server names a template, never a place: whatever path it carries, the
        // template is read from the report folder.
        if (!templateName.trimmed().isEmpty())
            m_reportName = reports::templateFileName(templateName);
        rs->Close();
    }
    // Assigned even when no record came back, so the printer of an earlier report does not carry
    // over to this one.
    m_reportPrinter = printer;
}

// The values are positional: report, requested printer, selected printer, user. It must follow the
// output step, because that is where the last two printer fields get their final values.
void ReportClass::Insert_Report_History()
{
    const QString c = QStringLiteral("C");
    Execute_Command(callText(QStringLiteral("report_history_insert"),
                             {Sql_Value(m_reportName, c).trimmed(), Sql_Value(m_reportPrinter, c).trimmed(),
                              Sql_Value(cls_SelectedPrinter, c).trimmed(), Sql_Value(g_oLogin->User_ID(), c).trimmed()}));
}

// Returns an open, connected job with its formulas set, or 0 after the user has been told why.
// Callers need no message of their own.
short ReportClass::PrintSetup(const QString& reportName)
{
    framework::WaitCursor busy;
    const QString path = isAbsoluteName(reportName)
                             ? reportName
                             : g_oLogin->ReportPath() + QStringLiteral("\\") + reportName;
    short job = 0;
    if (!InitPE(path, &job)) {
        framework::NormalCursor normal;
        platform::ui().msgBox(QStringLiteral("Error in PrintSetup function.") + kCrLf + kCrLf
                                  + QStringLiteral("Cannot initialise ") + path + QStringLiteral("."),
                              platform::vbOKOnly, g_sAppTitle);
        return 0;
    }
    // InitPE returns true even when connecting the tables failed, so this flag is the sign that
    // the job number is no longer usable.
    if (m_engineClosed)
        return 0; // a connection step was reported and closed the job

    const QList<std::pair<QString, QString>> formulas = {
        {QStringLiteral("gTitle"), Get_Report_Company(g_sReportClient)},
        {QStringLiteral("SystemName"), g_sProfileName},
        {QStringLiteral("gRegion"), g_oLogin->Trailer()},
        {QStringLiteral("gMakerid"), g_oLogin->User_ID()},
    };
    for (const auto& f : formulas) {
        if (!setFormula(job, f.first, f.second)) {
            Show_Report_Error(job, QStringLiteral("Error in PrintSetup function.") + kCrLf + kCrLf
                                       + QStringLiteral("PESetFormula : ") + kCrLf
                                       + QStringLiteral("cls_FormulaName = ") + cls_FormulaName + kCrLf
                                       + QStringLiteral("cls_Formula = ") + cls_Formula);
            return 0;
        }
    }
    return job;
}

// The quoted copy in cls_Formula serves the error messages alone: for ABC they show 'ABC', while
// the engine receives ABC. Both fields hold the latest attempt, so a message must be built before
// another formula is set.
bool ReportClass::setFormula(short job, const QString& name, const QString& value)
{
    cls_FormulaName = name;
    cls_Formula = QLatin1Char('\'') + value + QLatin1Char('\'');
    // The value goes to the engine as data: quotes and braces in it show as typed.
    return printEngine().setFormula(job, name, value);
}

bool ReportClass::InitPE(const QString& path, short* job)
{
    PrintEngine& engine = printEngine();
    if (!engine.openEngine()) {
        framework::NormalCursor normal;
        platform::ui().msgBox(QStringLiteral("Error in InitPE function.") + kCrLf + kCrLf
                                  + QStringLiteral("Error Opening Print Engine, can not continue."),
                              platform::vbOKOnly, g_sAppTitle);
        return false;
    }
    *job = engine.openPrintJob(platform::localPath(path));
    // Job 0 means the report did not open. The error report gets 0 as well, as there is no job to
    // ask, and it closes the engine.
    if (*job == 0) {
        Show_Report_Error(0, QStringLiteral("Error in InitPE function.") + kCrLf + kCrLf
                                 + QStringLiteral("PEOpenPrintJob : ") + kCrLf + QStringLiteral("ReportName = ") + path);
        return false;
    }
    // Each field of the engine's log-on record holds 127 characters and a zero.
    auto field = [](const QString& text) {
        // Trims the text, drops one closing zero character if there is one, and cuts the rest to
        // fit: 130 characters become 127.
        QString t = text.trimmed();
        if (t.endsWith(QChar(0)))
            t.chop(1);
        return t.left(127);
    };
    LogOnInfo logOn;
    logOn.server = field(g_oLogin->Server_Name());
    logOn.database = field(g_oLogin->Database_Name());
    logOn.user = field(g_oLogin->Database_UID());
    logOn.password = field(g_oLogin->Database_Pswd());
    // Subreports are visited only once the main report is connected. Neither result is returned; a
    // failure has already set m_engineClosed, which PrintSetup checks.
    if (Set_Connection_Info(*job, logOn))
        Set_SubReport_Info(*job, logOn);
    return true;
}

// Works on a main job and on a subreport job alike. It first moves each table to the signed-on
// database and then sets the log-on; any failure reports itself, closes the job and returns false.
bool ReportClass::Set_Connection_Info(short job, const LogOnInfo& logOn)
{
    PrintEngine& engine = printEngine();
    const QString head = QStringLiteral("Error in Set_Connection_Info function.") + kCrLf + kCrLf;
    const int tables = engine.tableCount(job);
    for (int i = 0; i < tables; ++i) {
        QString location;
        if (!engine.tableLocation(job, i, &location)) {
            Show_Report_Error(job, head + QStringLiteral("PEGetNthTableLocation : ") + kCrLf
                                       + QStringLiteral("iIndex = ") + QString::number(i));
            return false;
        }
        // The location may come back with a zero character inside; what follows it is not part of
        // the name and must not reach relocateTable.
        const int zero = location.indexOf(QChar(0));
        if (zero >= 0)
            location.truncate(zero);
        if (!engine.setTableLocation(job, i, relocateTable(location, g_oLogin->Database_Name()))) {
            Show_Report_Error(job, head + QStringLiteral("PESetNthTableLocation : ") + kCrLf
                                       + QStringLiteral("iIndex = ") + QString::number(i));
            return false;
        }
    }
    // Made once, after the loop and for table 0, not once per table.
    if (!engine.setTableLogOnInfo(job, 0, logOn, true)) {
        Show_Report_Error(job, head + QStringLiteral("PESetNthTableLogOnInfo."));
        return false;
    }
    return true;
}

bool ReportClass::Set_SubReport_Info(short job, const LogOnInfo& logOn)
{
    PrintEngine& engine = printEngine();
    for (const QString& name : engine.subreportNames(job)) {
        const short sub = engine.openSubreport(job, name);
        if (sub == 0) {
            Show_Report_Error(job, QStringLiteral("Error in Set_SubReport_Info function.") + kCrLf + kCrLf
                                       + QStringLiteral("PEOpenSubreport."));
            return false;
        }
        // The result can be ignored because every failing path in there goes through
        // Show_Report_Error, which sets the flag tested next. Going on would use a closed engine.
        Set_Connection_Info(sub, logOn);
        if (m_engineClosed)
            return false;
    }
    return true;
}

// Asks the engine for the parameter's type first, then converts the caller's text into the
// matching member of the value. paramNo counts from 0, as stored by Parm_List.
bool ReportClass::Set_SP_Param(short job, short paramNo, const QString& paramValue)
{
    framework::WaitCursor busy;
    PrintEngine& engine = printEngine();
    auto extra = [&](const QString& operation) {
        return QStringLiteral("Error in Set_SP_Param function.") + kCrLf + kCrLf + operation + kCrLf
               + QStringLiteral("ParamNo = ") + QString::number(paramNo) + kCrLf
               + QStringLiteral("ParamValue = ") + paramValue;
    };
    ParameterField field;
    if (!engine.parameterField(job, paramNo, &field)) {
        Show_Report_Error(job, extra(QStringLiteral("PEGetNthParameterField : ")));
        return false;
    }
    ParameterValue value;
    value.valueType = field.valueType;
    // Parsed once for the three date and time cases below. Text that is no date gives an invalid
    // QDateTime, so those cases send an empty date or time.
    const QDateTime asDate = vb::IsDate(paramValue) ? vb::CDate(paramValue) : QDateTime();
    switch (field.valueType) {
    case kNumber:
        value.number = vb::CDbl(paramValue);
        break;
    case kCurrency:
        value.currency = vb::CDbl(paramValue);
        break;
    case kBoolean:
        value.boolean = int(vb::CLng(paramValue));
        break;
    case kDate:
        value.date = asDate.date();
        break;
    case kString:
        // Longer text is cut without a message: of 300 characters the first 255 are sent.
        value.string = paramValue.left(255);
        break;
    case kDateTime:
        value.dateTime = asDate;
        break;
    case kTime:
        value.time = asDate.isValid() ? asDate.time() : QTime();
        break;
    default: {
        framework::NormalCursor normal;
        platform::ui().msgBox(QStringLiteral("Some strange error -- an invalid code \r")
                                  + QStringLiteral("Print engine error code is ")
                                  + QString::number(engine.errorCode(job)),
                              platform::vbOKOnly, g_sAppTitle);
        value.valueType = kNumber;
        break;
    }
    }
    // Both names come from the field just read, so the value goes to the parameter found by
    // number.
    if (!engine.addParameterCurrentValue(job, field.name, field.reportName, value)) {
        Show_Report_Error(job, extra(QStringLiteral("PEAddParameterCurrentValue : ")));
        return false;
    }
    return true;
}

// Takes over an open job and closes it on success; on failure the error report does so. Subtitle,
// query and printer must be set before the job starts.
void ReportClass::StartPrintJob(short job, Mode mode, const QString& sqlCmd, const QString& subTitle,
                                const QString& fileName)
{
    PrintEngine& engine = printEngine();
    // Read before Select_Report_Printer can change the current printer; afterwards the old name
    // would be lost.
    const QString originalPrinter = currentPrinter();
    // The application's printer comes back whichever way the output step ends: a failed
    // choice or output must not leave every later print on the report's printer.
    struct RestorePrinter {
        // Its own copy, because Set_Printer_By_Name upper-cases its argument and the messages
        // still need the original spelling.
        QString name;
        ~RestorePrinter() { Set_Printer_By_Name(name); }
    } restorePrinter{originalPrinter};
    // Everything is captured by reference, so the message shows m_reportPrinter as
    // Select_Report_Printer left it, with any default or group prefix applied.
    auto fail = [&](const QString& operation, const QString& after = QString()) {
        Show_Report_Error(job, QStringLiteral("Error in StartPrintJob subroutine.") + kCrLf + kCrLf + operation + kCrLf
                                   + QStringLiteral("Original Printer : ") + originalPrinter + kCrLf
                                   + QStringLiteral("Printer : ") + m_reportPrinter + kCrLf
                                   + QStringLiteral("Machine : ") + after);
    };

    // A blank subtitle leaves the template's own formula untouched.
    if (!subTitle.trimmed().isEmpty() && !setFormula(job, QStringLiteral("SubTitle"), subTitle)) {
        fail(QStringLiteral("PESetFormula : ") + kCrLf + QStringLiteral("cls_FormulaName = ") + cls_FormulaName + kCrLf
             + QStringLiteral("cls_Formula = ") + cls_Formula);
        return;
    }
    if (!sqlCmd.trimmed().isEmpty() && !engine.setSqlQuery(job, sqlCmd)) {
        fail(QStringLiteral("PESetSQLQuery : "), kCrLf + QStringLiteral("SQLCmd = ") + sqlCmd);
        return;
    }
    if (!m_reportPrinter.trimmed().isEmpty()) {
        // The member is passed by reference and may come back changed, which is also what the
        // history then records.
        Select_Report_Printer(job, m_reportPrinter);
        if (m_engineClosed)
            return; // the choice was reported and closed the job
    }
    engine.setOutputPurpose(job, mode == Print    ? QStringLiteral("PRINT")
                                 : mode == Export ? QStringLiteral("EXPORT")
                                                  : QStringLiteral("PREVIEW"));
    // Without a screen a size of 1024 by 768 is assumed, giving a window of 15360 by 11520 in the
    // call below. All three modes go through this window, printing and exporting too.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    if (!engine.outputToWindow(job, g_sAppTitle, 0, 0, size.width() * 15, size.height() * 15, cls_WindowStyle, 0)) {
        fail(QStringLiteral("PEOutputToWindow"));
        return;
    }
    if (!engine.startPrintJob(job, true)) {
        fail(QStringLiteral("PEStartPrintJob"));
        return;
    }
    // Kept so that the next run, or the destructor, can destroy a preview that is still open.
    m_reportWindow = engine.windowHandle(job);
    if (mode == Print) {
        // One job carries at most 999 copies: a request for 1500 prints 999. Reaching this point
        // means the count is at least 1.
        if (!engine.printWindow(job, true, int(std::min(m_copies, 999L)))) {
            fail(QStringLiteral("PEPrintWindow"));
            return;
        }
        engine.closeWindow(job);
        // A workstation with a display but without the printer: say where the pages went.
        if (!engine.lastPrintFile().isEmpty() && !isHeadless()) {
            framework::NormalCursor normal;
            const QString file = QDir::toNativeSeparators(engine.lastPrintFile());
            Show_Message(QStringLiteral("No printer could be reached; the report was saved as %1.").arg(file),
                         QStringLiteral("This installation's print-outs are kept in %1.")
                             .arg(QDir::toNativeSeparators(platform::report::printOutFolder())),
                         platform::vbInformation);
        }
    } else if (mode == Export) {
        // "C:\out\List.xlsx" selects the workbook export and every other ending the PDF one. The
        // test ignores case, like the one in completeExportName.
        const bool workbook = fileName.right(4).toUpper() == QLatin1String(".XLS")
                              || fileName.right(5).toUpper() == QLatin1String(".XLSX");
        const bool ok = workbook ? engine.exportToDisk(job, platform::localPath(fileName),
                                                       QString::fromLatin1(kXlsExportLibrary), kXlsFormatType)
                                 : engine.exportToDisk(job, platform::localPath(fileName),
                                                       QString::fromLatin1(kPdfExportLibrary), kPdfFormatType);
        if (!ok) {
            fail(QStringLiteral("crPEExportToDisk"));
            return;
        }
        // The job is started a second time after the export is set, and the run counts as failed
        // unless this start succeeds too.
        if (!engine.startPrintJob(job, true)) {
            fail(QStringLiteral("PEStartPrintJob"));
            return;
        }
        engine.closeWindow(job);
    }
    // Print and export have closed their window by now; a preview keeps its window and gives up
    // just the job.
    engine.closePrintJob(job);
    m_runFailed = false;
}

// Shared ending for engine failures: it shows the caller's text with the engine's code and
// message, then shuts everything down. After it returns, the job number must not be used.
void ReportClass::Show_Report_Error(short job, const QString& extra)
{
    framework::NormalCursor normal;
    PrintEngine& engine = printEngine();
    // Code and text are fetched before the closing calls below, while the job can still be asked
    // about its error.
    const int code = engine.errorCode(job);
    const QString text = engine.errorText(job);
    QString message;
    if (!extra.isEmpty())
        message = extra + kCrLf;
    message += QStringLiteral("Error Number : ") + QString::number(code) + kCrLf + QStringLiteral("Error Message : ") + text;
    platform::ui().msgBox(message, platform::vbOKOnly + platform::vbCritical,
                          QStringLiteral("Crystal Report Runtime Error"));
    engine.closeWindow(job);
    engine.closePrintJob(job);
    engine.closeEngine();
    // Tells the callers further up, several of which see no failing return value, to stop.
    m_engineClosed = true;
}

// Resolves the requested name to an installed printer and selects it for both the application and
// the job. The caller's printer text is changed along the way.
void ReportClass::Select_Report_Printer(short job, QString& printer)
{
    PrintEngine& engine = printEngine();
    SelectedPrinterInfo current;
    if (!engine.selectedPrinter(job, &current)) {
        Show_Report_Error(job, QStringLiteral("Error in Checking Default Printer Setting Subroutine : crPEGetSelectedPrinter")
                                   + kCrLf + QStringLiteral("Printer: ") + printer);
        return;
    }
    // From StartPrintJob the case that matters is "RPTPRINTER", since a blank or "SYSTEM" printer
    // never gets this far. The configured default is tried first, then the current printer.
    if (printer.isEmpty() || printer == QLatin1String("SYSTEM") || printer == QLatin1String("RPTPRINTER")) {
        printer = Get_System_Config_Value(QStringLiteral("PRINTER_APP_DEFAULT"), QString()).toString();
        if (printer.isEmpty())
            printer = currentPrinter().toUpper();
    }
    // The prefix is put on defaults as well as on requested names: group WH and printer LASER give
    // "WH_LASER".
    const QString group = g_sPrinterGroup.trimmed();
    if (!group.isEmpty())
        printer = group + QLatin1Char('_') + printer;

    const QList<PrinterInfo> printers = installedPrinters();
    const QString wanted = printer.toUpper();
    // A partial match is enough, ignoring case, and the first one in the list wins: "WH_LASER"
    // finds "\\SRV\WH_LASER 2". More exact names later in the list are not looked at.
    for (const PrinterInfo& p : printers) {
        if (!p.deviceName.toUpper().contains(wanted))
            continue;
        // Changes the printer of the whole application; StartPrintJob puts the former one back
        // when it ends.
        setCurrentPrinter(p.deviceName);
        cls_SelectedPrinter = p.deviceName;
        if (!engine.selectPrinter(job, p.driverName, p.deviceName, p.port, current.devMode)) {
            Show_Report_Error(job, QStringLiteral("Error in Selecting Printer Subroutine : crPESelectPrinter ") + kCrLf
                                       + QStringLiteral("Printer : ") + cls_SelectedPrinter);
            return;
        }
        break;
    }
    if (cls_SelectedPrinter.trimmed().isEmpty())
        cls_SelectedPrinter = printers.isEmpty() ? QString() : printers.last().deviceName.toUpper();
}

void ReportClass::Set_Printer_By_Name(QString& printer)
{
    // The name is a device name read from the current printer, so it is found whole: a
    // printer whose name merely contains it ("LASER" in "Office LASER2") is another printer.
    const QString asGiven = printer;
    printer = printer.toUpper();
    const QList<PrinterInfo> printers = installedPrinters();
    for (const PrinterInfo& p : printers) {
        if (p.deviceName == asGiven) {
            setCurrentPrinter(p.deviceName);
            return;
        }
    }
    // The second pass starts after the exact spelling has failed for all printers, so of "Laser"
    // and "LASER" the right one is restored. If this finds nothing either, the current printer
    // stays as it is.
    for (const PrinterInfo& p : printers) {
        if (p.deviceName.toUpper() == printer) {
            setCurrentPrinter(p.deviceName);
            return;
        }
    }
}

namespace reports {

std::unique_ptr<ReportClass> createReportRunner()
{
    auto runner = std::make_unique<ReportClass>();
    // The global is a plain pointer without ownership. It stays valid when the returned owner is
    // moved, because the object itself does not move.
    g_oReport = runner.get();
    return runner;
}

} // namespace reports

QString reports::templateFileName(const QString& templateName)
{
    QString name = templateName.trimmed();
    // Takes what follows the last separator of either kind: "C:\Rpt\Sales.rpt" gives "Sales.rpt".
    // Without a separator both searches return -1, so the cut starts at 0 and keeps the whole
    // name.
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/'))) + 1);
    // A drive can remain when no separator follows it: "C:Sales.rpt" becomes "Sales.rpt".
    if (name.mid(1, 1) == QLatin1String(":"))
        name = name.mid(2);
    return platform::safeFileName(name);
}
