/*
 * Runs report jobs that callers address by number: open the engine, open a job for a template
 * file, set its data, parameters and output, then start it. The setters only store into the Job;
 * startPrintJob has fetch ask the data provider for the rows and build a ReportDocument, then
 * sends that to an export file, a preview window or a printer. The job keeps the document for
 * later starts, and several setters drop it so that the next start fetches again. Failures pass
 * through fail, and errorCode and errorText read them back.
 */
#include "platform/report/PrintEngine.h"

#include "platform/Clock.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace platform::report {

namespace {
enum : int {
    kErrNotOpen = 500,
    kErrBadJob = 501,
    kErrNoFile = 502,
    kErrBadFile = 503,
    kErrBadTable = 504,
    kErrBadParameter = 505,
    kErrBadValue = 506,
    kErrData = 507,
    kErrExportFormat = 508,
    kErrWriteFile = 509,
    kErrPrinter = 510,
    kErrNoWindow = 511,
    kErrBadSubreport = 512,
    kErrBadProcedure = 513,
    kErrBadField = 514,
};

// The only bit of the window style that is looked at; startPrintJob picks showMaximized() by it.
constexpr quint32 kMaximisedStyle = 0x01000000;

// A parameter the caller gives and the template does not declare: the user (or whoever
// keeps the templates) learns which file to mend and what it declares.
QString missingParameterText(const ReportDefinition& definition, const QString& parameter)
{
    const QString file = QFileInfo(definition.fileName).fileName();
    const int declared = int(definition.parameters.size());
    // With three parameters declared, asking parameterField for index 3 gives "has no parameter 4
    // (it declares parameters 1 to 3)".
    const QString has = declared == 0   ? QStringLiteral("it declares no parameters")
                        : declared == 1 ? QStringLiteral("it declares parameter 1 only")
                                        : QStringLiteral("it declares parameters 1 to %1").arg(declared);
    // The three texts go in with one arg() call, so a "%1" inside a file or parameter name is not
    // replaced in turn.
    return QStringLiteral("The report template %1 has no parameter %2 (%3).").arg(file, parameter, has);
}
// Longer string values are cut to this many characters, not refused.
constexpr int kMaxStringValue = 255;

// An invalid date or time and an unlisted type become a null QVariant, which fetch passes on as an
// argument with an empty SQL type.
QVariant toVariant(const ParameterValue& v)
{
    switch (v.valueType) {
    case kNumber:
        return v.number;
    case kCurrency:
        return v.currency;
    case kBoolean:
        return v.boolean != 0;
    case kDate:
        return v.date.isValid() ? QVariant(v.date) : QVariant();
    case kString:
        return v.string;
    case kDateTime:
        return v.dateTime.isValid() ? QVariant(v.dateTime) : QVariant();
    case kTime:
        return v.time.isValid() ? QVariant(v.time) : QVariant();
    }
    return QVariant();
}
} // namespace

// Everything known about one open job. A sub-report's job has its own number but shares the
// report's definition, and it is never started itself: fetch, running for the report, takes the
// table location from it.
struct PrintEngine::Job {
    short number = 0;
    short parent = 0;        // for a sub-report's job: the report's job
    int subreport = -1;      // for a sub-report's job: its index in the definition
    std::shared_ptr<ReportDefinition> definition;
    QString location;        // the job's one table
    bool hasTable = false;
    LogOnInfo logOn;
    // Name and value; setFormula keeps the names unique without regard to case, and fetch lays
    // them over the template's own formulas.
    QList<std::pair<QString, QString>> formulas;
    QMap<int, ParameterValue> values; // by parameter number; the last value given counts
    // Blank: the procedure named by the location is called; otherwise this query is sent in place
    // of the procedure and its arguments.
    QString sql;
    // Reaches the data source through arguments of the kind Output.
    QString purpose = QStringLiteral("PRINT");
    SelectedPrinterInfo printer;
    bool window = false;
    QString windowTitle;
    quint32 windowStyle = 0;
    // Empty when no export is waiting; startPrintJob clears it as it takes the request.
    QString exportFile;
    int exportFormat = -1;
    // Null until fetch has succeeded, and again after a setter dropped it.
    std::shared_ptr<ReportDocument> document;
    // 0 before a window is made. The window may be gone while the handle remains, so it is tested
    // with isReportWindow before use.
    long handle = 0;
    int error = 0;
    QString errorText;
    std::map<QString, short> subjobs; // by sub-report name in upper case
};

PrintEngine::PrintEngine() = default;
PrintEngine::~PrintEngine() = default;

PrintEngine& printEngine()
{
    static PrintEngine engine;
    return engine;
}

void PrintEngine::setDataProvider(DataProvider provider)
{
    provider_ = std::move(provider);
}

void PrintEngine::setValueFormatter(ValueFormatter formatter)
{
    formatter_ = std::move(formatter);
}

// Null for an unknown number. The pointer is borrowed from jobs_ and dangles once closePrintJob or
// closeEngine removes the job.
PrintEngine::Job* PrintEngine::job(short number)
{
    auto it = jobs_.find(number);
    return it == jobs_.end() ? nullptr : it->second.get();
}

const PrintEngine::Job* PrintEngine::job(short number) const
{
    auto it = jobs_.find(number);
    return it == jobs_.end() ? nullptr : it->second.get();
}

// Records the failure for the engine and, when the number belongs to an open job, on that job too.
// Job numbers start at 1, so passing 0 records it for the engine alone. Returns false so that
// callers can return the call itself.
bool PrintEngine::fail(short number, int code, const QString& text)
{
    lastError_ = code;
    lastErrorText_ = text;
    if (Job* j = job(number)) {
        j->error = code;
        j->errorText = text;
    }
    return false;
}

bool PrintEngine::openEngine()
{
    open_ = true;
    return true;
}

void PrintEngine::closeEngine()
{
    jobs_.clear();
    open_ = false;
}

// Returns the new job's number, or 0 on failure; the reason is then found under number 0, as there
// is no job to hold it.
short PrintEngine::openPrintJob(const QString& localPath)
{
    if (!open_) {
        fail(0, kErrNotOpen, QStringLiteral("The print engine is not open."));
        return 0;
    }
    auto def = std::make_shared<ReportDefinition>();
    QString error;
    // Tested before loading so that a missing file gets its own error code, apart from a file that
    // cannot be read as a template.
    if (!QFileInfo(localPath).isFile()) {
        fail(0, kErrNoFile, QStringLiteral("Cannot find the report file %1.").arg(localPath));
        return 0;
    }
    if (!loadDefinition(localPath, def.get(), &error)) {
        fail(0, kErrBadFile, error);
        return 0;
    }
    auto j = std::make_unique<Job>();
    // Numbers run from 1 to 32000, which fits a short, and then start over; those still in use are
    // passed over. After 32000 comes 1, or 2 if job 1 is still open.
    do {
        nextJob_ = short(nextJob_ >= 32000 ? 1 : nextJob_ + 1);
    } while (jobs_.count(nextJob_));
    j->number = nextJob_;
    j->definition = def;
    j->hasTable = def->hasData;
    j->location = def->data.location;
    // The job starts out on the current printer; the list of installed printers supplies the
    // driver and port that belong to the name.
    const QString printer = currentPrinter();
    for (const PrinterInfo& p : installedPrinters()) {
        if (p.deviceName == printer) {
            j->printer = {p.driverName, p.deviceName, p.port, QByteArray(32, '\0')};
            break;
        }
    }
    // The current printer is not in the list: its name is kept, with driver and port empty.
    if (j->printer.deviceName.isEmpty())
        j->printer = {QString(), printer, QString(), QByteArray(32, '\0')};
    // Read before the move below, which leaves j empty.
    const short number = j->number;
    jobs_.emplace(number, std::move(j));
    // A successful opening clears the engine's error, so errorCode(0) gives 0 afterwards.
    lastError_ = 0;
    lastErrorText_.clear();
    return number;
}

void PrintEngine::closePrintJob(short number)
{
    Job* j = job(number);
    if (!j)
        return;
    // Copied because erasing the job destroys the map it owns. A sub-report's job that was already
    // closed does no harm, as erasing an absent number does nothing.
    const auto subjobs = j->subjobs;
    jobs_.erase(number);
    for (const auto& s : subjobs)
        jobs_.erase(s.second);
}

// 0 stands both for a report without data and for an invalid job; only the latter records an
// error.
int PrintEngine::tableCount(short number)
{
    Job* j = job(number);
    if (!j) {
        fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
        return 0;
    }
    return j->hasTable ? 1 : 0;
}

bool PrintEngine::tableLocation(short number, int index, QString* location)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    // A job has at most one table, so 0 is the only valid index.
    if (!j->hasTable || index != 0)
        return fail(number, kErrBadTable, QStringLiteral("Invalid table number %1.").arg(index));
    *location = j->location;
    return true;
}

bool PrintEngine::setTableLocation(short number, int index, const QString& location)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    if (!j->hasTable || index != 0)
        return fail(number, kErrBadTable, QStringLiteral("Invalid table number %1.").arg(index));
    j->location = location.left(255);
    // The rows held so far came from the old location.
    j->document.reset();
    return true;
}

// The log-on goes into the requests of the next fetch; rows the job already holds stay as they
// are. Only the index is tested, not hasTable, since a report without data of its own still passes
// this log-on to its sub-reports' requests.
bool PrintEngine::setTableLogOnInfo(short number, int index, const LogOnInfo& logOn, bool)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    if (index != 0)
        return fail(number, kErrBadTable, QStringLiteral("Invalid table number %1.").arg(index));
    j->logOn = logOn;
    return true;
}

QStringList PrintEngine::subreportNames(short number)
{
    QStringList names;
    Job* j = job(number);
    if (!j) {
        fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
        return names;
    }
    if (j->subreport >= 0)
        return names; // sub-reports hold none of their own
    for (const SubreportDef& s : j->definition->subreports)
        names.append(s.name);
    return names;
}

// Asking again for the same sub-report, in upper or lower case, returns the job already open for
// it. Returns 0 on failure.
short PrintEngine::openSubreport(short number, const QString& name)
{
    Job* j = job(number);
    if (!j) {
        fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
        return 0;
    }
    const QString key = name.toUpper();
    // The second test covers a sub-report's job that was closed on its own: its number is still in
    // the map, but a new job has to be made.
    if (auto it = j->subjobs.find(key); it != j->subjobs.end() && job(it->second))
        return it->second;
    // Stays -1 when no name matches; if several match, the last one counts.
    int index = -1;
    for (int i = 0; i < j->definition->subreports.size(); ++i) {
        if (j->definition->subreports[i].name.compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (j->subreport >= 0 || index < 0) {
        fail(number, kErrBadSubreport, QStringLiteral("The report holds no sub-report %1.").arg(name));
        return 0;
    }
    auto sub = std::make_unique<Job>();
    do {
        nextJob_ = short(nextJob_ >= 32000 ? 1 : nextJob_ + 1);
    } while (jobs_.count(nextJob_));
    sub->number = nextJob_;
    sub->parent = number;
    sub->subreport = index;
    sub->definition = j->definition;
    sub->hasTable = true;
    // The template's location is only the starting value; setTableLocation on this job can change
    // it, and fetch of the report then uses the changed one.
    sub->location = j->definition->subreports[index].data.location;
    sub->printer = j->printer;
    // Kept aside because the move below leaves sub empty.
    const short subNumber = sub->number;
    j->subjobs[key] = subNumber;
    jobs_.emplace(subNumber, std::move(sub));
    return subNumber;
}

bool PrintEngine::setFormula(short number, const QString& name, const QString& value)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    if (!isPlainIdentifier(name))
        return fail(number, kErrBadValue, QStringLiteral("Invalid formula name %1.").arg(name));
    for (auto& f : j->formulas) {
        if (f.first.compare(name, Qt::CaseInsensitive) == 0) {
            // Only the value changes; the name keeps the spelling it was first given.
            f.second = value;
            j->document.reset();
            return true;
        }
    }
    j->formulas.append({name, value});
    j->document.reset();
    return true;
}

bool PrintEngine::parameterField(short number, int index, ParameterField* field)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    // Callers count from 0 and the template from 1, so index 0 asks for parameter 1. A
    // sub-report's job has no parameters and gets the same refusal as an unknown index.
    const ParameterDef* p = j->subreport < 0 ? j->definition->parameter(index + 1) : nullptr;
    if (!p || index < 0)
        return fail(number, kErrBadParameter, missingParameterText(*j->definition, QString::number(index + 1)));
    field->name = p->name;
    // Empty means the report itself, the only report name addParameterCurrentValue accepts.
    field->reportName = QString();
    field->valueType = p->valueType;
    return true;
}

bool PrintEngine::addParameterCurrentValue(short number, const QString& name, const QString& reportName,
                                           const ParameterValue& value)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    if (!reportName.isEmpty() || j->subreport >= 0)
        return fail(number, kErrBadParameter, QStringLiteral("Sub-reports take no parameter values."));
    const ParameterDef* p = j->definition->parameterByName(name);
    if (!p)
        return fail(number, kErrBadParameter, missingParameterText(*j->definition, name));
    // Values are not converted: a number given for a currency parameter is refused.
    if (value.valueType != p->valueType)
        return fail(number, kErrBadValue,
                    QStringLiteral("The value for parameter field %1 is of the wrong type.").arg(name));
    ParameterValue v = value;
    v.string = v.string.left(kMaxStringValue);
    // Stored under the parameter's number, so names that lead to the same parameter share one
    // value.
    j->values[p->number] = v;
    j->document.reset();
    return true;
}

bool PrintEngine::setOutputPurpose(short number, const QString& purpose)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    // The purpose can be an argument of the data source, so a new one needs new rows. Setting the
    // same one again keeps the document and saves a fetch.
    if (j->purpose != purpose) {
        j->purpose = purpose;
        j->document.reset();
    }
    return true;
}

bool PrintEngine::setSqlQuery(short number, const QString& sql)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    // A blank query brings the job back to calling its procedure.
    j->sql = sql;
    j->document.reset();
    return true;
}

bool PrintEngine::selectedPrinter(short number, SelectedPrinterInfo* printer)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    *printer = j->printer;
    // Callers get 32 bytes whatever selectPrinter stored.
    if (printer->devMode.size() != 32)
        printer->devMode = QByteArray(32, '\0');
    return true;
}

bool PrintEngine::selectPrinter(short number, const QString& driverName, const QString& deviceName,
                                const QString& port, const QByteArray& devMode)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    if (deviceName.trimmed().isEmpty())
        return fail(number, kErrPrinter, QStringLiteral("No printer named."));
    // The document stays, as the rows do not depend on the printer. Whether such a printer exists
    // is not tested here; printDocument gets the name as it is.
    j->printer = {driverName, deviceName, port, devMode};
    return true;
}

// Only the title and the style are kept; position, size and parent are ignored. The window itself
// is made by startPrintJob.
bool PrintEngine::outputToWindow(short number, const QString& title, int, int, int, int, quint32 style, long)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    j->window = true;
    j->windowTitle = title;
    j->windowStyle = style;
    return true;
}

bool PrintEngine::exportToDisk(short number, const QString& localFileName, const QString& library, int formatType)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    // Library and format number must belong together: the PDF library with the XLS number is
    // refused.
    const bool pdf = library.compare(QLatin1String(kPdfExportLibrary), Qt::CaseInsensitive) == 0
                     && formatType == kPdfFormatType;
    const bool xls = library.compare(QLatin1String(kXlsExportLibrary), Qt::CaseInsensitive) == 0
                     && formatType == kXlsFormatType;
    if (!pdf && !xls)
        return fail(number, kErrExportFormat,
                    QStringLiteral("Unknown export format %1 of %2.").arg(formatType).arg(library));
    if (localFileName.trimmed().isEmpty())
        return fail(number, kErrWriteFile, QStringLiteral("No export file named."));
    // Only noted here; the next startPrintJob writes the file.
    j->exportFile = localFileName;
    j->exportFormat = formatType;
    return true;
}

// Builds a complete new document and hands it to the job only at the end, so a failure on the way
// leaves no half-filled one behind.
bool PrintEngine::fetch(Job& j)
{
    const ReportDefinition& def = *j.definition;
    if (!provider_)
        return fail(j.number, kErrData, QStringLiteral("The print engine has no connection to a database."));

    // Builds the procedure's arguments in calling order. A source without an argument list gets
    // all declared parameters; one with a list gets just what it names, so with parameters 1 and 2
    // declared, a list of parameter 2 and an output gives the value of 2 and then the purpose.
    auto argumentsFor = [&](const DataSourceDef& source, const QString& purpose) {
        QList<DataArgument> args;
        auto parameterArg = [&](int number) {
            const ParameterDef* p = def.parameter(number);
            // A parameter the caller never set is still passed, as null, so the arguments after it
            // keep their places.
            const QVariant v = j.values.contains(number) ? toVariant(j.values.value(number)) : QVariant();
            args.append({v, v.isNull() ? QString() : (p ? p->sqlType : QStringLiteral("C"))});
        };
        if (!source.hasArguments) {
            for (const ParameterDef& p : def.parameters)
                parameterArg(p.number);
        } else {
            for (const ArgumentDef& a : source.arguments) {
                if (a.kind == ArgumentDef::Parameter)
                    parameterArg(a.parameter);
                else if (a.kind == ArgumentDef::Output)
                    args.append({purpose, QStringLiteral("C")});
                else
                    args.append({a.literal, a.literal.isNull() ? QString() : a.sqlType});
            }
        }
        return args;
    };

    // Fills either the query or the procedure with its arguments, never both.
    auto requestFor = [&](const QString& location, const DataSourceDef& source, const QString& sql,
                          const QString& purpose) {
        DataRequest request;
        request.location = location;
        request.logOn = j.logOn;
        request.sqlQuery = sql;
        if (sql.trimmed().isEmpty()) {
            // A temporary source is used so that procedure() derives the name from the location
            // set on the job, not from the template's.
            DataSourceDef named;
            named.location = location;
            request.procedure = named.procedure();
            request.arguments = argumentsFor(source, purpose);
        }
        return request;
    };

    auto run = [&](const QString& location, const DataSourceDef& source, const QString& sql,
                   const QString& what, platform::ResultTable* rows) {
        const DataRequest request = requestFor(location, source, sql, j.purpose);
        // The location can come from the caller, so the name is tested before the provider sees
        // it. With a query there is no procedure name to test.
        if (sql.trimmed().isEmpty() && !isPlainIdentifier(request.procedure))
            return fail(j.number, kErrBadProcedure,
                        QStringLiteral("The data source %1 of %2 is not a plain procedure name.").arg(location, what));
        QString error;
        if (!provider_(request, rows, &error))
            return fail(j.number, kErrData, QStringLiteral("Cannot get the rows of %1: %2").arg(what, error));
        return true;
    };

    // Fails the job when the template shows or groups by a field the rows lack, before anything is
    // printed.
    auto checkFields = [&](const platform::ResultTable& rows, const QStringList& fields, const QString& what) {
        if (rows.columns.isEmpty())
            return true; // no result set at all: nothing to show
        for (const QString& field : fields) {
            if (!rows.columns.contains(field, Qt::CaseInsensitive))
                return fail(j.number, kErrBadField,
                            QStringLiteral("The rows of %1 hold no field %2.").arg(what, field));
        }
        return true;
    };

    auto doc = std::make_shared<ReportDocument>();
    doc->definition = def;
    doc->formatter = formatter_;
    // Taken once per fetch, so later output from the same document carries the same time.
    doc->printedAt = platform::now();
    for (const auto& f : def.formulas)
        doc->formulas.append(f);
    // A formula set on the job replaces the template's of that name or is added: "title" from the
    // caller overwrites the value of "Title" and leaves a single entry.
    for (const auto& f : j.formulas) {
        bool replaced = false;
        for (auto& existing : doc->formulas) {
            if (existing.first.compare(f.first, Qt::CaseInsensitive) == 0) {
                existing.second = f.second;
                replaced = true;
            }
        }
        if (!replaced)
            doc->formulas.append(f);
    }
    // Each declared parameter gets an entry, null when the caller gave no value.
    for (const ParameterDef& p : def.parameters)
        doc->parameters.insert(p.number, j.values.contains(p.number) ? toVariant(j.values.value(p.number)) : QVariant());

    const QString reportWhat = QFileInfo(def.fileName).fileName();
    // A report without data of its own still goes on to its sub-reports below.
    if (def.hasData) {
        if (!run(j.location, def.data, j.sql, reportWhat, &doc->data))
            return false;
        QStringList fields;
        for (const ColumnDef& c : def.columns)
            fields.append(c.field);
        for (const GroupDef& g : def.groups)
            fields.append(g.field);
        if (!checkFields(doc->data, fields, reportWhat))
            return false;
        const bool tellsOutput = std::any_of(def.data.arguments.cbegin(), def.data.arguments.cend(),
                                             [](const ArgumentDef& a) { return a.kind == ArgumentDef::Output; });
        // Only a procedure with an output argument, called for a preview, is told of the print: a
        // query carries no arguments, and under another purpose there is no preview to follow up.
        if (tellsOutput && j.purpose == u"PREVIEW" && j.sql.trimmed().isEmpty()) {
            // The preview printed from its window: the data source hears of the print.
            const DataRequest printed = requestFor(j.location, def.data, j.sql, QStringLiteral("PRINT"));
            // Captured by value because this runs after fetch has returned, when references to its
            // locals would dangle. The print has already happened, so rows and errors are dropped.
            doc->afterPrint = [provider = provider_, printed] {
                platform::ResultTable ignored;
                QString error;
                if (provider)
                    provider(printed, &ignored, &error);
            };
        }
    }
    for (int i = 0; i < def.subreports.size(); ++i) {
        const SubreportDef& sub = def.subreports[i];
        QString location = sub.data.location;
        // An open job for this sub-report overrides the template's location; without one, or once
        // it is closed, the template's applies.
        if (auto it = j.subjobs.find(sub.name.toUpper()); it != j.subjobs.end()) {
            if (const Job* sj = job(it->second))
                location = sj->location;
        }
        platform::ResultTable rows;
        const QString what = QStringLiteral("sub-report %1").arg(sub.name);
        // The query is left empty because the job's own one replaces only the report's main data
        // source.
        if (!run(location, sub.data, QString(), what, &rows))
            return false;
        QStringList fields;
        for (const ColumnDef& c : sub.columns)
            fields.append(c.field);
        if (!checkFields(rows, fields, what))
            return false;
        // Added in the definition's order, empty results included, so entry i belongs to
        // subreports[i].
        doc->subreportData.append(rows);
    }
    j.document = doc;
    return true;
}

bool PrintEngine::startPrintJob(short number, bool)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    if (j->subreport >= 0)
        return fail(number, kErrBadJob, QStringLiteral("A sub-report is started with its report."));
    // Rows fetched by an earlier start are used again unless a setter dropped them.
    if (!j->document && !fetch(*j))
        return false;

    // An export goes before the window and the printer: a job with both an export and a window
    // writes the file on this start and opens the window on the next.
    if (!j->exportFile.isEmpty()) {
        const QString file = j->exportFile;
        const int format = j->exportFormat;
        // Cleared before writing so that the request counts once, even when the file cannot be
        // written.
        j->exportFile.clear();
        j->exportFormat = -1;
        QString error;
        const bool ok = format == kXlsFormatType ? writeXlsx(*j->document, file, &error)
                                                 : writePdf(*j->document, file, &error);
        if (!ok)
            return fail(number, kErrWriteFile, error);
        return true;
    }

    if (j->window) {
        // A job whose window still stands gets no second one.
        if (!isReportWindow(j->handle)) {
            // A preview asked for from a modal dialog (the label pop-up) belongs to that
            // dialog: a window of its own would be blocked by it and stand behind the
            // main window, out of sight and out of reach.
            auto* window = new ReportPreviewWindow(j->document, j->windowTitle, QApplication::activeModalWidget());
            j->handle = registerReportWindow(window);
            // Worked out now and copied into the timer's function, as the job may be closed before
            // that runs.
            const bool maximised = (j->windowStyle & kMaximisedStyle) != 0;
            // Shown once the program is idle again: a print or export run closes it
            // before then, so it never flashes up.
            QPointer<QWidget> guard(window);
            QTimer::singleShot(0, window, [guard, maximised] {
                if (!guard)
                    return;
                if (maximised)
                    guard->showMaximized();
                else
                    guard->show();
            });
        }
        return true;
    }

    // Without a window the job goes to its printer.
    QString file;
    QString error;
    if (!printDocument(*j->document, j->printer.deviceName, &file, &error))
        return fail(number, kErrPrinter, error);
    // Set only on success; after a failure it still names the previous print-out.
    lastPrintFile_ = file;
    return true;
}

// 0 means that no window was made or that the job is invalid; only the latter records an error.
long PrintEngine::windowHandle(short number)
{
    Job* j = job(number);
    if (!j) {
        fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
        return 0;
    }
    return j->handle;
}

// Prints the document the job already holds, without asking the data source again, and only while
// its window exists. The unnamed flag is ignored.
bool PrintEngine::printWindow(short number, bool, int copies)
{
    Job* j = job(number);
    if (!j)
        return fail(number, kErrBadJob, QStringLiteral("Invalid print job."));
    if (!j->document || !isReportWindow(j->handle))
        return fail(number, kErrNoWindow, QStringLiteral("The job has no output window."));
    QString file;
    QString error;
    if (!printDocument(*j->document, j->printer.deviceName, &file, &error, copies))
        return fail(number, kErrPrinter, error);
    lastPrintFile_ = file;
    return true;
}

void PrintEngine::closeWindow(short number)
{
    Job* j = job(number);
    if (!j)
        return;
    if (isReportWindow(j->handle))
        destroyReportWindow(j->handle);
    // The document is kept, so starting the job again can open a new window without a fetch.
    j->handle = 0;
}

// An open job answers with its own last error; any other number, 0 included, gets the engine's
// last one, which is how a failed openPrintJob is looked up.
int PrintEngine::errorCode(short number) const
{
    if (const Job* j = job(number))
        return j->error;
    return lastError_;
}

QString PrintEngine::errorText(short number) const
{
    if (const Job* j = job(number))
        return j->errorText;
    return lastErrorText_;
}

} // namespace platform::report
