#pragma once
// A report ready to be drawn: its definition with the data of its sources, the formula
// and parameter values of the run, and the time of the run. It holds everything it needs,
// so a preview window keeps showing (and printing) it after the engine's job is gone.
//
// Output goes to any paged device (a printer, a preview's printer, a PDF writer) and to
// a workbook.

#include "platform/Database.h"
#include "platform/report/ReportDefinition.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace platform::report {

// Turns a value into the text shown, by a format pattern ("#,##0.00", "dd mmm yyyy")
// or, with an empty pattern, in the value's general form.
using ValueFormatter = std::function<QString(const QVariant& value, const QString& pattern)>;

struct ReportDocument {
    ReportDefinition definition;
    platform::ResultTable data;                      // the report's rows
    QList<platform::ResultTable> subreportData;      // by the definition's sub-reports
    QList<std::pair<QString, QString>> formulas;     // name, value: shown as data
    QMap<int, QVariant> parameters;                  // by number: the run's values
    QDateTime printedAt;
    ValueFormatter formatter;                        // none: a plain general form
    std::function<void()> afterPrint;                // run once the document went to a printer

    QString formula(const QString& name) const;
    QString format(const QVariant& value, const QString& pattern) const;
};

// The page layout a definition asks for (paper, orientation, margins).
QPageLayout pageLayoutOf(const ReportDefinition& definition);

// Draws every page on `device` through `painter` (already begun on it); answers the
// number of pages.
int paintReport(const ReportDocument& document, QPagedPaintDevice* device, QPainter* painter);
// The number of pages the report takes on `device`.
int countPages(const ReportDocument& document, QPaintDevice* device, const QPageLayout& layout);

// Writes a PDF file; false with `error`.
bool writePdf(const ReportDocument& document, const QString& localFileName, QString* error);
// Writes a workbook (.xlsx content whatever the name's extension); false with `error`.
bool writeXlsx(const ReportDocument& document, const QString& localFileName, QString* error);
// Prints on the installed printer `printerName`; on a machine without a display, or
// when no such printer is installed, into a PDF file in the print-out folder
// (printOutFolder()) whose path goes to `printedFile`. `copies` copies are one job: the
// printer's copy count, or the pages that many times over in the one file. False with
// `error`.
bool printDocument(const ReportDocument& document, const QString& printerName,
                   QString* printedFile, QString* error, int copies = 1);
// The document as a PDF into `file`, the file the user chose in the print dialog. False
// with `error`.
bool printDocumentToFile(const ReportDocument& document, const QString& file, QString* error);

// Where print-outs go when they cannot reach a printer: a folder of the installation's
// own in the user's own folder (platform/UserFiles.h), never the shared temporary folder:
// "Printouts-<profile>-<8 letters of the settings file's path>" once the installation is
// known, "Printouts" before.
QString printOutFolder();
// The installation whose print-outs these are, by the path of its settings file; empty
// goes back to "Printouts".
void setPrintoutInstallation(const QString& settingsFile);
// A new, empty file in the print-out folder for a print-out titled `title`, made for
// the user alone: the title made safe, the time and a part nobody can foretell. Empty
// with `error` (naming the folder) when it cannot be made.
QString uniquePrintFile(const QString& title, QString* error = nullptr);

} // namespace platform::report
