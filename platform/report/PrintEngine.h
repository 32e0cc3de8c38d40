#pragma once
// The report print engine: opens report definition files (docs/report-format.md) as
// numbered jobs, takes the connection, formulas, parameter values, printer and output
// choice of each job, gets the rows from the database through a data provider and
// sends the report to a preview window, a printer, a PDF file or a workbook.
//
// Its operations follow the job protocol the report runner speaks (open the engine and a
// job, point the tables at the database, set formulas and parameter values, choose the
// output, start, close); each answers true or a job number, and after a failure the
// job's error number and text say what went wrong. The engine never shows a message.
//
// Error numbers:
//   500 the engine is not open          507 no rows: the data source failed
//   501 no such job                     508 unknown export format
//   502 the report file is missing      509 the file could not be written
//   503 the report file is not valid    510 the printer could not be used
//   504 no such table                   511 no output window
//   505 no such parameter field         512 no such sub-report
//   506 a value of the wrong type       513 a data source that is not a plain name
//                                       514 a field the data does not hold

#include "platform/Database.h"
#include "platform/report/ReportDocument.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <map>
#include <memory>

namespace platform::report {

struct LogOnInfo {
    QString server;
    QString database;
    QString user;
    QString password;
};

// One argument of a data source's call: the value and its call-text type ("C", "N",
// "DATE"; empty for NULL).
struct DataArgument {
    QVariant value;
    QString sqlType;
};

struct DataRequest {
    QString location;                  // the table location as set on the job
    QString procedure;                 // the plain procedure name it names
    QList<DataArgument> arguments;
    QString sqlQuery;                  // a replacement query set on the job, else empty
    LogOnInfo logOn;
};

// Runs one data source; false with `error` (shown in the engine's error text).
using DataProvider = std::function<bool(const DataRequest& request, platform::ResultTable* rows, QString* error)>;

struct ParameterField {
    QString name;        // "{?Client}"
    QString reportName;  // "" for the main report, else the sub-report's name
    ValueType valueType = kString;
};

// A parameter's value as the engine takes it: the field of its type is used.
struct ParameterValue {
    ValueType valueType = kString;
    double number = 0;
    double currency = 0;
    int boolean = 0;
    QString string;       // at most 255 characters are kept
    QDate date;           // invalid: a date of zeros
    QDateTime dateTime;
    QTime time;
};

struct SelectedPrinterInfo {
    QString driverName;
    QString deviceName;
    QString port;
    QByteArray devMode;   // 32 bytes the engine hands out and takes back unchanged
};

enum ExportFormat : int { kPdfFormatType = 0, kXlsFormatType = 3 };
inline constexpr const char* kPdfExportLibrary = "crxf_pdf.dll";
inline constexpr const char* kXlsExportLibrary = "u2fxls.dll";

class PrintEngine {
public:
    PrintEngine();
    ~PrintEngine();

    void setDataProvider(DataProvider provider);
    void setValueFormatter(ValueFormatter formatter);

    bool openEngine();
    void closeEngine(); // closes every job
    bool isOpen() const { return open_; }

    // The definition file at `localPath`; 0 when it cannot be opened.
    short openPrintJob(const QString& localPath);
    void closePrintJob(short job);

    int tableCount(short job);
    bool tableLocation(short job, int index, QString* location);
    bool setTableLocation(short job, int index, const QString& location);
    bool setTableLogOnInfo(short job, int index, const LogOnInfo& logOn, bool allTables);

    QStringList subreportNames(short job);
    // A job of its own for a sub-report; 0 when there is no such sub-report.
    short openSubreport(short job, const QString& name);

    // The value is data: it is shown as it is, never read as report text.
    bool setFormula(short job, const QString& name, const QString& value);
    bool parameterField(short job, int number, ParameterField* field);
    bool addParameterCurrentValue(short job, const QString& name, const QString& reportName,
                                  const ParameterValue& value);
    bool setSqlQuery(short job, const QString& sql);

    bool selectedPrinter(short job, SelectedPrinterInfo* printer);
    bool selectPrinter(short job, const QString& driverName, const QString& deviceName,
                       const QString& port, const QByteArray& devMode);

    // What the run makes of the report, for the data sources' {Output} argument: "PRINT"
    // (the default), "PREVIEW" or "EXPORT". A preview printed from its window then gets
    // its rows once more as "PRINT", so that only what went to paper counts as printed.
    bool setOutputPurpose(short job, const QString& purpose);
    bool outputToWindow(short job, const QString& title, int left, int top, int width,
                        int height, quint32 style, long parent);
    // The next start writes the file: "crxf_pdf.dll" with format 0 a PDF file,
    // "u2fxls.dll" with format 3 a workbook.
    bool exportToDisk(short job, const QString& localFileName, const QString& library,
                      int formatType);
    // Gets the rows and produces the output asked for: the window (shown once the
    // program is idle again), the export file, or else the job's printer.
    bool startPrintJob(short job, bool waitUntilDone);
    long windowHandle(short job);
    // Prints the window's report, `copies` times in one print job.
    bool printWindow(short job, bool waitUntilDone, int copies = 1);
    void closeWindow(short job);

    int errorCode(short job) const;
    QString errorText(short job) const;

    // The file of the last print-out that went to a PDF file in place of a printer
    // (empty when the last one reached a printer).
    QString lastPrintFile() const { return lastPrintFile_; }

private:
    struct Job;
    Job* job(short number);
    const Job* job(short number) const;
    bool fail(short number, int code, const QString& text);
    bool fetch(Job& j);

    DataProvider provider_;
    ValueFormatter formatter_;
    bool open_ = false;
    std::map<short, std::unique_ptr<Job>> jobs_;
    short nextJob_ = 0;
    int lastError_ = 0;
    QString lastErrorText_;
    QString lastPrintFile_;
};

// The one engine of the program.
PrintEngine& printEngine();

} // namespace platform::report
