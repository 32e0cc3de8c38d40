/*
 * Prints a list of label texts as one job. printLabels looks the printer up through isPrintQueue:
 * a queue that CUPS knows gets the labels through sendToQueue, any other name leads to
 * writePdfPages. Both routes fill the caller's LabelPrintResult as they go, the route first and
 * the page count only after the last step has succeeded.
 */
#include "platform/report/LabelPrinting.h"

#include "platform/report/ReportDocument.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <cups/cups.h>

namespace platform::report {

namespace {

// The make and model CUPS gives a queue set up without a driver.
constexpr const char* kRawModel = "Local Raw Printer";

// Returns false so that a caller can record the reason and leave in one statement; a route or job
// id set earlier stays in the result.
bool fail(LabelPrintResult* result, const QString& reason)
{
    result->errorCode = kErrPrinterError;
    result->error = reason;
    return false;
}

QString cupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// One job on a print queue: created, one document written, closed. Any failure after
// the job exists cancels it, so that the queue never prints part of the labels.
bool sendToQueue(const QString& queue, bool raw, const QStringList& labels, const QString& title,
                 LabelPrintResult* result)
{
    result->route = raw ? LabelPrintResult::Route::RawQueue : LabelPrintResult::Route::TextQueue;
    const QByteArray name = queue.toUtf8();
    const QByteArray docName = title.toUtf8();
    // Raw labels are the printer's own commands, one after another. As text, a form feed
    // starts the next label's page; none follows the last, so no blank page comes out.
    const QByteArray data = raw ? labels.join(QString()).toUtf8() : labels.join(QChar(u'\f')).toUtf8();

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), docName.constData(), 0, nullptr);
    // No job exists yet at this point, so this failure has nothing to cancel.
    if (job <= 0)
        return fail(result, QStringLiteral("The print queue %1 refused the job: %2").arg(queue, cupsError()));
    result->jobId = job;
    auto cancel = [&](const QString& reason) {
        // The message is read before the cancel, which is a CUPS request of its own and would
        // replace the last error.
        const QString why = reason + cupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return fail(result, why);
    };
    const char* format = raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT;
    // The final 1 marks this as the job's last document, so the queue does not wait for another.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, docName.constData(), format, 1)
        != HTTP_STATUS_CONTINUE)
        return cancel(QStringLiteral("The labels could not be sent to %1: ").arg(queue));
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE)
        return cancel(QStringLiteral("The labels could not be sent to %1: ").arg(queue));
    // The server's verdict on the document arrives only here, so data written without an error can
    // still be refused.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
        return cancel(QStringLiteral("The print queue %1 did not take the labels: ").arg(queue));
    result->pages = int(labels.size());
    return true;
}

// The labels as text pages of a PDF file, one page each.
bool writePdfPages(const QStringList& labels, const QString& title, LabelPrintResult* result)
{
    result->route = LabelPrintResult::Route::PdfFile;
    QString why;
    const QString file = uniquePrintFile(title, &why);
    if (file.isEmpty())
        return fail(result, why);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(result, QStringLiteral("The label file %1 cannot be written.").arg(file));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    painter.setFont(font);
    // "\r\n" stands first so that it counts as one break: "A\r\nB" gives two lines, not three.
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    // Measured after setFont and through the painter, so the spacing is in the printer's units.
    const int lineHeight = painter.fontMetrics().lineSpacing();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // begin() already supplies the first page, so three labels need two calls.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            QFile::remove(file);
            return fail(result, QStringLiteral("The label file %1 cannot be written.").arg(file));
        }
        // drawText takes the baseline, so the first line starts one line height down; at 0 it
        // would lie above the page.
        int y = lineHeight;
        for (const QString& line : labels.at(i).split(lineEnds)) {
            painter.drawText(0, y, line);
            y += lineHeight;
        }
    }
    // Ending the painter completes the file, so a write error may show only now.
    if (!painter.end()) {
        QFile::remove(file);
        return fail(result, QStringLiteral("The label file %1 cannot be written.").arg(file));
    }
    result->file = file;
    result->pages = int(labels.size());
    return true;
}

} // namespace

bool isPrintQueue(const QString& deviceName, bool* raw)
{
    if (raw)
        *raw = false;
    if (deviceName.trimmed().isEmpty())
        return false;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, deviceName.toUtf8().constData(), nullptr);
    if (!dest)
        return false;
    if (raw) {
        // The text belongs to dest and must be compared before cupsFreeDests; a queue without this
        // option counts as not raw.
        const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
        *raw = model && qstrcmp(model, kRawModel) == 0;
    }
    cupsFreeDests(1, dest);
    return true;
}

bool printLabels(const QString& deviceName, const QStringList& labels, const QString& title,
                 LabelPrintResult* result)
{
    *result = LabelPrintResult();
    // An empty list succeeds with Route::None and no pages.
    if (labels.isEmpty())
        return true;
    bool raw = false;
    if (isPrintQueue(deviceName, &raw))
        return sendToQueue(deviceName, raw, labels, title, result);
    return writePdfPages(labels, title, result);
}

} // namespace platform::report
