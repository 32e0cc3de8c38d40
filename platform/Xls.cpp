#include "platform/Xls.h"

#include "platform/Paths.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include <freexl.h>

namespace platform::xls {

namespace {

// What a workbook lists beyond its cells is bounded as the .xlsx reader bounds it.
constexpr unsigned kMaxSheets = 10000;

QString count(qint64 n)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(n);
}

// Closes the library's handle whatever way the reading ends.
class Handle {
public:
    ~Handle()
    {
        if (handle_)
            freexl_close(handle_);
    }
    const void** out() { return &handle_; }
    const void* get() const { return handle_; }
    void close()
    {
        if (handle_)
            freexl_close(handle_);
        handle_ = nullptr;
    }

private:
    const void* handle_ = nullptr;
};

QVariant cellValue(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd"));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("HH:mm:ss"));
    default:
        return QVariant();
    }
}

} // namespace

bool isCompoundDocument(const QString& fileName)
{
    static const QByteArray kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QFile file(platform::findExisting(fileName));
    return file.open(QIODevice::ReadOnly) && file.read(kSignature.size()) == kSignature;
}

bool readWorkbook(const QString& fileName, xlsx::Workbook* workbook, QString* error,
                  const xlsx::ReadLimits& limits)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    auto invalid = [&](const QString& what) {
        return fail(QStringLiteral("The file %1 is not a valid workbook: %2.").arg(fileName, what));
    };
    auto tooLarge = [&](const QString& what) {
        return fail(QStringLiteral("The file %1 is too large to read: %2.").arg(fileName, what));
    };
    const QString local = platform::findExisting(fileName);
    const QFileInfo info(local);
    if (local.isEmpty() || !info.isFile())
        return fail(QStringLiteral("The file %1 does not exist.").arg(fileName));
    if (info.size() > limits.unpackedBytes) {
        const int decimals = limits.unpackedBytes % 1024 == 0 ? 0 : 2;
        return tooLarge(QStringLiteral("it is larger than %1")
                            .arg(QLocale::c().formattedDataSize(limits.unpackedBytes, decimals)));
    }
    const QByteArray path = QFile::encodeName(local);

    // The library sets aside room for each sheet's whole extent when it reads the cells,
    // so the extents are read first, without the cells, and checked against the limit.
    {
        Handle probe;
        const int rc = freexl_open_info(path.constData(), probe.out());
        if (rc != FREEXL_OK)
            return invalid(QStringLiteral("it is not a readable .xls file (error %1)").arg(rc));
        unsigned int sheets = 0;
        if (freexl_get_info(probe.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
            return invalid(QStringLiteral("its list of sheets cannot be read"));
        if (sheets > kMaxSheets)
            return tooLarge(QStringLiteral("it holds more than %1 sheets").arg(count(kMaxSheets)));
        qint64 cells = 0;
        for (unsigned int s = 0; s < sheets; ++s) {
            unsigned int rows = 0;
            unsigned short columns = 0;
            if (freexl_select_active_worksheet(probe.get(), static_cast<unsigned short>(s)) != FREEXL_OK
                || freexl_worksheet_dimensions(probe.get(), &rows, &columns) != FREEXL_OK)
                return invalid(QStringLiteral("sheet %1 cannot be read").arg(s + 1));
            cells += qint64(rows) * columns;
            if (cells > limits.cells)
                return tooLarge(QStringLiteral("it holds more than %1 cells").arg(count(limits.cells)));
        }
    }

    Handle book;
    const int rc = freexl_open(path.constData(), book.out());
    if (rc != FREEXL_OK)
        return invalid(QStringLiteral("it is not a readable .xls file (error %1)").arg(rc));
    unsigned int sheets = 0;
    freexl_get_info(book.get(), FREEXL_BIFF_SHEET_COUNT, &sheets);
    xlsx::Workbook result;
    for (unsigned int s = 0; s < sheets; ++s) {
        const auto index = static_cast<unsigned short>(s);
        xlsx::Sheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book.get(), index, &name) == FREEXL_OK && name)
            sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(book.get(), index) != FREEXL_OK
            || freexl_worksheet_dimensions(book.get(), &rows, &columns) != FREEXL_OK)
            return invalid(QStringLiteral("sheet %1 cannot be read").arg(s + 1));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                const int got = freexl_get_cell_value(book.get(), r, c, &cell);
                if (got != FREEXL_OK)
                    return invalid(QStringLiteral("cell %1%2 cannot be read (error %3)")
                                       .arg(xlsx::columnName(c)).arg(r + 1).arg(got));
                QVariant value = cellValue(cell);
                if (!value.isNull())
                    sheet.rows.set(int(r), int(c), value);
            }
        }
        result.sheets.append(std::move(sheet));
    }
    *workbook = std::move(result);
    return true;
}

bool readAnyWorkbook(const QString& fileName, xlsx::Workbook* workbook, QString* error,
                     const xlsx::ReadLimits& limits)
{
    if (isCompoundDocument(fileName))
        return xls::readWorkbook(fileName, workbook, error, limits);
    return xlsx::readWorkbook(fileName, workbook, error, limits);
}

} // namespace platform::xls
