#pragma once
// Label printing: labels composed on the server as finished printer text, one label per
// page, sent as one job, so that a run prints either every label or none.
//
// Where a job goes, by the printer it names:
// - a raw print queue (a label printer set up without a driver): the labels' printer
//   commands exactly as the server wrote them, one document;
// - any other print queue the system knows: the labels as text, one page each;
// - a printer the system does not know (no print system, a machine without that
//   printer, the tests' stand-in printers): a PDF file in the print-out folder with one
//   page of text per label.

#include <QString>
#include <QStringList>

namespace platform::report {

struct LabelPrintResult {
    enum class Route { None, RawQueue, TextQueue, PdfFile };
    Route route = Route::None;
    QString file;     // the PDF file, for Route::PdfFile
    int jobId = 0;    // the print system's job, for the two queue routes
    int pages = 0;    // labels sent
    int errorCode = 0;
    QString error;    // why nothing was printed
};

// Sends `labels` (at least one) to `deviceName` as one job titled `title`. On a failure
// nothing prints: a job the print system had begun is cancelled and a partly written PDF
// file removed; false with the reason in `result`.
bool printLabels(const QString& deviceName, const QStringList& labels, const QString& title,
                 LabelPrintResult* result);

// True when the print system knows a queue of that name, and whether it takes raw data.
bool isPrintQueue(const QString& deviceName, bool* raw = nullptr);

// The error number of a failure of the printer ("Printer error.").
inline constexpr int kErrPrinterError = 482;

} // namespace platform::report
