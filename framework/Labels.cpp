/*
 * Prints the labels a query returns as one job on the configured printer, borrowing the
 * program-wide current printer while it runs. Print_Labels notes the earlier printer first,
 * switches through Select_Printer only once there are rows, and puts the earlier one back before
 * it shows a failure, so the message box never holds up the restore.
 */
#include "framework/Labels.h"

#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "platform/UiServices.h"
#include "platform/report/LabelPrinting.h"
#include "platform/report/Printers.h"

#include <QCoreApplication>

namespace {

// The data-access layer's error for a column the record set does not hold.
constexpr int kErrItemNotFound = 3265;

} // namespace

void Select_Printer(const QString& name)
{
    // Both names are upper-cased: "label" finds "WH1 Label 2".
    const QString wanted = name.toUpper();
    for (const platform::report::PrinterInfo& printer : platform::report::installedPrinters()) {
        if (printer.deviceName.toUpper().contains(wanted)) {
            platform::report::setCurrentPrinter(printer.deviceName);
            return;
        }
    }
}

void Print_Labels(const QString& callText)
{
    const QString previous = platform::report::currentPrinter();
    const QString labelPrinter =
        Get_System_Config_Value(QStringLiteral("PRINT_LABEL_PRINTER"), QString()).toString();
    if (callText.trimmed().isEmpty())
        return;
    auto rs = ExecuteSQL(callText);
    if (!rs || rs->Eof())
        return;

    // If no name matches, the current printer stays and the labels go there.
    Select_Printer(labelPrinter);
    int errorNumber = 0;
    QString description;
    // A missing column is found before any row is read and takes the same path as a print failure,
    // so the printer is restored then too.
    if (!rs->HasField(QStringLiteral("Label"))) {
        errorNumber = kErrItemNotFound;
        description = QStringLiteral("Item not found in this collection.");
    } else {
        QStringList labels;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            labels.append(rs->Text(QStringLiteral("Label")));
        platform::report::LabelPrintResult result;
        if (!platform::report::printLabels(platform::report::currentPrinter(), labels, QStringLiteral("Labels"),
                                           &result)) {
            errorNumber = result.errorCode;
            description = result.error;
        }
    }
    rs->Close();
    // The earlier printer by its whole name: a part of it could choose another printer
    // whose name contains it.
    platform::report::setCurrentPrinter(previous);
    if (errorNumber != 0)
        platform::ui().msgBox(QString::number(errorNumber) + u' ' + description, platform::vbOKOnly,
                              QCoreApplication::applicationName());
}
