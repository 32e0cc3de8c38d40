#pragma once
// The workstation's printers as the report engine and the printer choice see them: the
// installed printers in the platform's order, and the application's current printer
// (the platform's default printer until the program changes it).

#include <QList>
#include <QString>
#include <optional>

namespace platform::report {

struct PrinterInfo {
    QString deviceName;
    QString driverName;
    QString port;
};

// The installed printers, in the platform's order (a test's list when one is set).
QList<PrinterInfo> installedPrinters();
// The application's current printer: its device name, empty when there is none.
QString currentPrinter();
void setCurrentPrinter(const QString& deviceName);

// True when output can reach a real printer of that name: a display is present and
// the system has the printer installed. Otherwise the engine prints into a PDF file.
bool canReachPrinter(const QString& deviceName);
// No display (the offscreen or minimal platform): nothing is sent to a printer.
bool isHeadless();

// Tests: stand-in printers (nullopt returns to the system's); the current printer
// becomes the first of them (or none).
void setInstalledPrintersForTests(std::optional<QList<PrinterInfo>> printers);

} // namespace platform::report
