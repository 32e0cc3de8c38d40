#pragma once
// Workbooks in the older binary format (.xls, BIFF in a compound document), read through
// FreeXL into the same sparse sheets as the .xlsx reader (platform/Xlsx.h), and one
// entry that reads either format by what the file holds rather than by its name.
//
//   platform::xlsx::Workbook book;
//   QString error;
//   if (!platform::xls::readAnyWorkbook(path, &book, &error)) Show_Message(error, ...);
//
// The same limits as the .xlsx reader hold: a file beyond them, or one that is damaged,
// is refused whole with a message that says why; nothing of it is returned.

#include "platform/Xlsx.h"

namespace platform::xls {

// Reads every worksheet of an .xls file. Cells come back as the .xlsx reader gives them:
// numbers as doubles, texts as QString, dates as QDate, dates with times as QDateTime,
// times as QTime. The cell limit counts each sheet's extent (rows times columns), which
// is what the library takes on for it; the byte limit applies to the file itself.
bool readWorkbook(const QString& fileName, xlsx::Workbook* workbook, QString* error = nullptr,
                  const xlsx::ReadLimits& limits = {});

// True when the file begins as a compound document (the .xls container).
bool isCompoundDocument(const QString& fileName);

// Reads an .xls or an .xlsx workbook, chosen by the file's first bytes: a workbook saved
// under the other format's extension still reads.
bool readAnyWorkbook(const QString& fileName, xlsx::Workbook* workbook, QString* error = nullptr,
                     const xlsx::ReadLimits& limits = {});

} // namespace platform::xls
