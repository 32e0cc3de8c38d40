// Feeds the spreadsheet reader. An input that begins as a zip archive ("PK\3\4") is the
// file itself, which tries the archive handling and packed-size tricks; any other input
// is the workbook's parts as plain XML, separated by zero bytes (workbook, its
// relationships, shared texts, styles, then the sheets), packed here, so that the XML
// readers see what the fuzzer wrote. Besides the sanitizers' checks it stops on answers
// that break the reader's promises; the memory limits of the run catch a reader whose
// memory does not follow the cells.

#include "fuzz/FuzzSupport.h"
#include "platform/Xlsx.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <zip.h>

using fuzz::check;
using namespace platform::xlsx;

namespace {

QString packParts(const QByteArray& input)
{
    static const char* const kParts[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                                         "xl/styles.xml"};
    const QString path = fuzz::scratchFolder() + QStringLiteral("/parts.xlsx");
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    check(zip != nullptr);
    const QList<QByteArray> parts = input.split('\0');
    for (qsizetype i = 0; i < parts.size() && i < 64; ++i) {
        const QByteArray name = i < 4 ? QByteArray(kParts[i])
                                      : "xl/worksheets/sheet" + QByteArray::number(i - 3) + ".xml";
        check(zipOpenNewFileInZip(zip, name.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_BEST_SPEED) == ZIP_OK);
        check(zipWriteInFileInZip(zip, parts[i].constData(), unsigned(parts[i].size())) == ZIP_OK);
        check(zipCloseFileInZip(zip) == ZIP_OK);
    }
    check(zipClose(zip, nullptr) == ZIP_OK);
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = input.startsWith("PK\3\4") ? fuzz::scratchFile(QStringLiteral("raw.xlsx"), input)
                                                     : packParts(input);
    Workbook book;
    QString error;
    const ReadLimits limits;
    if (!readWorkbook(path, &book, &error, limits)) {
        check(error.startsWith(QStringLiteral("The file ")));
        check(book.sheets.isEmpty());
        return 0;
    }
    qint64 cells = 0;
    for (const Sheet& sheet : book.sheets) {
        const QList<Rows::Cell>& list = sheet.rows.cells();
        cells += list.size();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const Rows::Cell& cell = list[i];
            check(cell.row >= 0 && cell.row <= 1048575 && cell.column >= 0 && cell.column <= 16383);
            check(!cell.value.isNull());
            if (i > 0)
                check(std::pair(list[i - 1].row, list[i - 1].column) < std::pair(cell.row, cell.column));
            check(sheet.cell(cell.row, cell.column).typeId() == cell.value.typeId());
        }
        check(sheet.rows.size() == (list.isEmpty() ? 0 : list.last().row + 1));
        if (!list.isEmpty())
            check(sheet.rows.last().size() == list.last().column + 1);
    }
    check(cells <= limits.cells);
    return 0;
}
