/*
 * Answers which printers exist, which one is current and whether output can reach one, from Qt's
 * printer list or from two function-local optionals that a test list and the program's own choice
 * override.
 */
#include "platform/report/Printers.h"

#include <QGuiApplication>
#include <QPrinterInfo>

namespace platform::report {

namespace {
std::optional<QList<PrinterInfo>>& testPrinters()
{
    static std::optional<QList<PrinterInfo>> printers;
    return printers;
}

std::optional<QString>& chosenPrinter()
{
    static std::optional<QString> name;
    return name;
}
} // namespace

QList<PrinterInfo> installedPrinters()
{
    if (testPrinters())
        return *testPrinters();
    QList<PrinterInfo> result;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        result.append({info.printerName(), info.makeAndModel(), info.location()});
    return result;
}

// An explicit choice wins even when it is an empty name; then comes the first test printer, then
// the system default.
QString currentPrinter()
{
    if (chosenPrinter())
        return *chosenPrinter();
    if (testPrinters())
        return testPrinters()->isEmpty() ? QString() : testPrinters()->first().deviceName;
    return QPrinterInfo::defaultPrinterName();
}

void setCurrentPrinter(const QString& deviceName)
{
    chosenPrinter() = deviceName;
}

bool isHeadless()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

bool canReachPrinter(const QString& deviceName)
{
    if (isHeadless() || deviceName.trimmed().isEmpty())
        return false;
    return !QPrinterInfo::printerInfo(deviceName).isNull();
}

void setInstalledPrintersForTests(std::optional<QList<PrinterInfo>> printers)
{
    testPrinters() = std::move(printers);
    // Dropping the earlier choice lets the first printer of the new list become current.
    chosenPrinter().reset();
}

} // namespace platform::report
