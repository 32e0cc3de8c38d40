#include "platform/Xlsx.h"

#include "platform/Paths.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <functional>

#include <unzip.h>
#include <xlsxwriter.h>

namespace platform::xlsx {

// ---------------------------------------------------------------------------------
// Column letters

QString columnName(int column)
{
    if (column < 0)
        return QString();
    QString name;
    int n = column + 1;
    while (n > 0) {
        const int rem = (n - 1) % 26;
        name.prepend(QChar('A' + rem));
        n = (n - 1) / 26;
    }
    return name;
}

int columnNumber(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int n = 0;
    for (QChar c : letters) {
        const QChar u = c.toUpper();
        if (u < QLatin1Char('A') || u > QLatin1Char('Z'))
            return -1;
        n = n * 26 + (u.unicode() - 'A' + 1);
    }
    return n - 1;
}

// ---------------------------------------------------------------------------------
// Writer

namespace {
constexpr int kMaxCellText = 32767; // the longest text a cell may hold

lxw_color_t toLxwColour(const QColor& c)
{
    return (lxw_color_t(c.red()) << 16) | (lxw_color_t(c.green()) << 8) | lxw_color_t(c.blue());
}

bool isPlain(const CellFormat& f)
{
    return !f.bold && !f.italic && f.numberFormat.isEmpty() && !f.alignment && !f.background.isValid()
           && !f.fontColour.isValid() && !f.topBorder && f.fontName.isEmpty() && f.fontSize <= 0;
}

QString formatKey(const CellFormat& f)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(int(f.bold))
        .arg(int(f.italic))
        .arg(f.numberFormat)
        .arg(int(f.alignment))
        .arg(f.background.isValid() ? f.background.name() : QString())
        .arg(f.fontColour.isValid() ? f.fontColour.name() : QString())
        .arg(int(f.topBorder))
        .arg(f.fontName)
        .arg(f.fontSize);
}

QString validSheetName(const QString& name, int index)
{
    QString s = name;
    for (QChar& c : s) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    s = s.trimmed();
    // A name may not begin or end with an apostrophe.
    while (s.startsWith(QLatin1Char('\'')))
        s.remove(0, 1);
    while (s.endsWith(QLatin1Char('\'')))
        s.chop(1);
    if (s.isEmpty())
        s = QStringLiteral("Sheet%1").arg(index);
    return s.left(31);
}
} // namespace

struct Writer::Impl {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    QStringList sheetNames;
    QHash<QString, lxw_format*> formats;
    QString error;
    QByteArray fileName;

    lxw_format* format(const CellFormat& f, bool isDate, bool hasTime)
    {
        CellFormat eff = f;
        if (isDate && eff.numberFormat.isEmpty())
            eff.numberFormat = hasTime ? QStringLiteral("yyyy-mm-dd hh:mm:ss")
                                       : QStringLiteral("yyyy-mm-dd");
        // Most cells carry no format: no key to build for them.
        if (isPlain(eff))
            return nullptr;
        const QString key = formatKey(eff);
        auto it = formats.find(key);
        if (it != formats.end())
            return it.value();
        lxw_format* fmt = workbook_add_format(workbook);
        if (eff.bold)
            format_set_bold(fmt);
        if (eff.italic)
            format_set_italic(fmt);
        if (!eff.numberFormat.isEmpty())
            format_set_num_format(fmt, eff.numberFormat.toUtf8().constData());
        if (eff.alignment & Qt::AlignRight)
            format_set_align(fmt, LXW_ALIGN_RIGHT);
        else if (eff.alignment & Qt::AlignHCenter)
            format_set_align(fmt, LXW_ALIGN_CENTER);
        else if (eff.alignment & Qt::AlignLeft)
            format_set_align(fmt, LXW_ALIGN_LEFT);
        if (eff.background.isValid()) {
            format_set_pattern(fmt, LXW_PATTERN_SOLID);
            format_set_bg_color(fmt, toLxwColour(eff.background));
        }
        if (eff.fontColour.isValid())
            format_set_font_color(fmt, toLxwColour(eff.fontColour));
        if (eff.topBorder)
            format_set_top(fmt, LXW_BORDER_THIN);
        if (!eff.fontName.isEmpty())
            format_set_font_name(fmt, eff.fontName.toUtf8().constData());
        if (eff.fontSize > 0)
            format_set_font_size(fmt, eff.fontSize);
        formats.insert(key, fmt);
        return fmt;
    }

    void discard()
    {
        if (workbook)
            lxw_workbook_free(workbook);
        workbook = nullptr;
        sheet = nullptr;
        formats.clear();
        sheetNames.clear();
    }
};

Writer::Writer() : d(std::make_unique<Impl>()) {}

Writer::~Writer()
{
    d->discard();
}

bool Writer::open(const QString& fileName)
{
    d->discard();
    d->error.clear();
    const QString local = platform::localPath(fileName);
    if (local.isEmpty()) {
        d->error = QStringLiteral("No file name given.");
        return false;
    }
    d->fileName = QFile::encodeName(local);
    d->workbook = workbook_new(d->fileName.constData());
    if (!d->workbook) {
        d->error = QStringLiteral("Cannot start the workbook %1.").arg(local);
        return false;
    }
    return true;
}

QString Writer::addSheet(const QString& name)
{
    if (!d->workbook)
        return QString();
    QString base = validSheetName(name, d->sheetNames.size() + 1);
    QString chosen = base;
    for (int n = 2; d->sheetNames.contains(chosen, Qt::CaseInsensitive); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        chosen = base.left(31 - suffix.size()) + suffix;
    }
    d->sheet = workbook_add_worksheet(d->workbook, chosen.toUtf8().constData());
    if (!d->sheet) {
        d->error = QStringLiteral("Cannot add the worksheet %1.").arg(chosen);
        return QString();
    }
    d->sheetNames.append(chosen);
    return chosen;
}

void Writer::write(int row, int column, const QVariant& value, const CellFormat& format)
{
    if (!d->workbook)
        return;
    if (!d->sheet && addSheet(QString()).isEmpty())
        return;
    if (row < 0 || column < 0 || row >= 1048576 || column >= 16384)
        return;
    const lxw_row_t r = lxw_row_t(row);
    const lxw_col_t c = lxw_col_t(column);

    if (value.isNull() || !value.isValid()) {
        if (lxw_format* fmt = d->format(format, false, false))
            worksheet_write_blank(d->sheet, r, c, fmt);
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const double v = value.toDouble();
        if (std::isfinite(v))
            worksheet_write_number(d->sheet, r, c, v, d->format(format, false, false));
        return;
    }
    case QMetaType::Bool:
        worksheet_write_boolean(d->sheet, r, c, value.toBool() ? 1 : 0, d->format(format, false, false));
        return;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime dt = value.metaType().id() == QMetaType::QDate
                                 ? value.toDate().startOfDay()
                                 : value.toDateTime();
        if (!dt.isValid() || dt.date().year() < 1900)
            break; // written as text below
        lxw_datetime ldt;
        ldt.year = dt.date().year();
        ldt.month = dt.date().month();
        ldt.day = dt.date().day();
        ldt.hour = dt.time().hour();
        ldt.min = dt.time().minute();
        ldt.sec = dt.time().second() + dt.time().msec() / 1000.0;
        const bool hasTime = value.metaType().id() == QMetaType::QDateTime && dt.time() != QTime(0, 0);
        worksheet_write_datetime(d->sheet, r, c, &ldt, d->format(format, true, hasTime));
        return;
    }
    default:
        break;
    }
    const QString text = value.toString().left(kMaxCellText);
    if (text.isEmpty()) {
        if (lxw_format* fmt = d->format(format, false, false))
            worksheet_write_blank(d->sheet, r, c, fmt);
        return;
    }
    worksheet_write_string(d->sheet, r, c, text.toUtf8().constData(), d->format(format, false, false));
}

void Writer::setColumnWidth(int column, double width)
{
    if (!d->sheet || column < 0 || column >= 16384)
        return;
    worksheet_set_column(d->sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
}

bool Writer::close()
{
    if (!d->workbook) {
        if (d->error.isEmpty())
            d->error = QStringLiteral("No workbook is open.");
        return false;
    }
    if (d->sheetNames.isEmpty())
        addSheet(QString());
    lxw_workbook* wb = d->workbook;
    d->workbook = nullptr;
    d->sheet = nullptr;
    d->formats.clear();
    d->sheetNames.clear();
    const lxw_error err = workbook_close(wb); // frees the workbook in every case
    if (err != LXW_NO_ERROR) {
        d->error = QStringLiteral("Cannot write %1: %2")
                       .arg(QFile::decodeName(d->fileName), QString::fromUtf8(lxw_strerror(err)));
        return false;
    }
    return true;
}

QString Writer::errorString() const
{
    return d->error;
}

// ---------------------------------------------------------------------------------
// Sparse rows

namespace {

bool cellBefore(const Rows::Cell& cell, std::pair<int, int> key)
{
    return std::pair(cell.row, cell.column) < key;
}

} // namespace

QVariantList Rows::at(qsizetype row) const
{
    QVariantList out;
    if (row < 0 || row >= size())
        return out;
    const int r = int(row);
    auto first = std::lower_bound(cells_.cbegin(), cells_.cend(), std::pair(r, 0), cellBefore);
    auto last = first;
    while (last != cells_.cend() && last->row == r)
        ++last;
    if (first == last)
        return out;
    out.resize(std::prev(last)->column + 1);
    for (auto it = first; it != last; ++it)
        out[it->column] = it->value;
    return out;
}

QVariant Rows::cell(int row, int column) const
{
    auto it = std::lower_bound(cells_.cbegin(), cells_.cend(), std::pair(row, column), cellBefore);
    if (it != cells_.cend() && it->row == row && it->column == column)
        return it->value;
    return {};
}

void Rows::set(int row, int column, const QVariant& value)
{
    if (row < 0 || column < 0)
        return;
    auto it = std::lower_bound(cells_.begin(), cells_.end(), std::pair(row, column), cellBefore);
    const bool present = it != cells_.end() && it->row == row && it->column == column;
    if (value.isNull()) {
        if (present)
            cells_.erase(it);
    } else if (present) {
        it->value = value;
    } else {
        cells_.insert(it, Cell{row, column, value});
    }
}

// Takes the cells of a sheet as the file lists them, nearly always in order, and puts
// them in order once at the end: inserting each in its place would make a file that
// lists them backwards cost the square of its cells.
class SheetBuilder {
public:
    void add(int row, int column, QVariant value)
    {
        if (!cells_.isEmpty() && std::pair(row, column) <= std::pair(cells_.last().row, cells_.last().column))
            ordered_ = false;
        cells_.append(Rows::Cell{row, column, std::move(value)});
    }
    void finish(Rows* rows)
    {
        if (!ordered_) {
            std::stable_sort(cells_.begin(), cells_.end(), [](const Rows::Cell& a, const Rows::Cell& b) {
                return std::pair(a.row, a.column) < std::pair(b.row, b.column);
            });
            // A cell the file spells out twice keeps its last value.
            QList<Rows::Cell> unique;
            unique.reserve(cells_.size());
            for (Rows::Cell& cell : cells_) {
                if (!unique.isEmpty() && unique.last().row == cell.row && unique.last().column == cell.column)
                    unique.last() = std::move(cell);
                else
                    unique.append(std::move(cell));
            }
            cells_ = std::move(unique);
        }
        cells_.squeeze();
        rows->cells_ = std::move(cells_);
        cells_.clear();
        ordered_ = true;
    }

private:
    QList<Rows::Cell> cells_;
    bool ordered_ = true;
};

// ---------------------------------------------------------------------------------
// Reader

const Sheet* Workbook::sheet(const QString& name) const
{
    for (const Sheet& s : sheets) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

namespace {

constexpr int kLastRow = 1048575;   // row 1,048,576, the last a sheet has
constexpr int kLastColumn = 16383;  // column XFD
// Beyond the cells and texts, what a workbook lists costs memory and time per entry, so
// it is bounded too, far above what a spreadsheet program writes.
constexpr qsizetype kMaxParts = 65536;   // parts of the archive, relationships
constexpr qsizetype kMaxSheets = 10000;

// Counts in messages, grouped ("4,000,000") whatever the workstation's locale.
QString count(qint64 n)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(n);
}

// What one reading of a workbook has used so far, and the first reason to refuse it.
struct ReadState {
    QString fileName;
    ReadLimits limits;
    qint64 unpacked = 0;
    qint64 cells = 0;
    QString error;

    bool failed() const { return !error.isEmpty(); }
    void fail(const QString& message)
    {
        if (error.isEmpty())
            error = message;
    }
    void tooLarge(const QString& what)
    {
        fail(QStringLiteral("The file %1 is too large to read: %2.").arg(fileName, what));
    }
    void invalid(const QString& what)
    {
        fail(QStringLiteral("The file %1 is not a valid workbook: %2.").arg(fileName, what));
    }
    void unpackedTooMuch()
    {
        // "512 MiB" rather than "512.00 MiB" for a round limit.
        const int decimals = limits.unpackedBytes % 1024 == 0 ? 0 : 2;
        tooLarge(QStringLiteral("it unpacks to more than %1")
                     .arg(QLocale::c().formattedDataSize(limits.unpackedBytes, decimals)));
    }
};

// One part of the archive as a stream, so that the XML reader takes it in pieces and a
// large part never sits in memory whole. Counts what it unpacks against the limit.
class ZipEntryDevice : public QIODevice {
public:
    ZipEntryDevice(unzFile zip, ReadState* state) : zip_(zip), state_(state) {}
    bool isSequential() const override { return true; }
    bool damaged() const { return damaged_; }
    bool overLimit() const { return overLimit_; }
    // Reads what the XML reader left, so that the archive checks the part's checksum.
    void drain()
    {
        char buffer[16384];
        while (!damaged_ && !overLimit_ && readData(buffer, sizeof buffer) > 0) {
        }
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (damaged_ || overLimit_)
            return -1;
        const int n = unzReadCurrentFile(zip_, data, unsigned(qMin<qint64>(maxSize, 1 << 20)));
        if (n < 0) {
            damaged_ = true;
            return -1;
        }
        state_->unpacked += n;
        if (state_->unpacked > state_->limits.unpackedBytes) {
            overLimit_ = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile zip_;
    ReadState* state_;
    bool damaged_ = false;
    bool overLimit_ = false;
};

class ZipFile {
public:
    explicit ZipFile(const QString& localName)
    {
        zip_ = unzOpen64(QFile::encodeName(localName).constData());
    }
    ~ZipFile()
    {
        if (zip_)
            unzClose(zip_);
    }
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;
    bool isOpen() const { return zip_ != nullptr; }

    // Lists the archive's parts once: finding a part by walking the archive's directory
    // would make a file of many parts and many sheets cost their product.
    bool index(ReadState* state)
    {
        int status = unzGoToFirstFile(zip_);
        while (status == UNZ_OK) {
            if (parts_.size() >= kMaxParts) {
                state->tooLarge(QStringLiteral("it holds more than %1 parts").arg(count(kMaxParts)));
                return false;
            }
            char name[1024];
            unz_file_info64 info;
            unz64_file_pos pos;
            if (unzGetCurrentFileInfo64(zip_, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
                || unzGetFilePos64(zip_, &pos) != UNZ_OK)
                break;
            // Longer names are no part the reader looks for.
            if (info.size_filename < sizeof name) {
                const QByteArray key(name, qsizetype(info.size_filename));
                if (!parts_.contains(key))
                    parts_.insert(key, pos);
            }
            status = unzGoToNextFile(zip_);
        }
        if (status != UNZ_END_OF_LIST_OF_FILE) {
            state->invalid(QStringLiteral("its list of parts is damaged"));
            return false;
        }
        return true;
    }

    // Streams the part `name` through `parse`. False when the archive has no such part;
    // a part that cannot be unpacked, is not well-formed XML or goes beyond the limits
    // leaves its reason in `state`.
    bool parse(const QString& name, ReadState* state, const std::function<void(QXmlStreamReader&)>& parse)
    {
        QString entry = name;
        if (entry.startsWith(QLatin1Char('/')))
            entry.remove(0, 1);
        if (state->failed())
            return false;
        const auto found = parts_.constFind(entry.toUtf8());
        if (found == parts_.constEnd())
            return false;
        unz64_file_pos pos = *found;
        if (unzGoToFilePos64(zip_, &pos) != UNZ_OK) {
            state->invalid(QStringLiteral("%1 cannot be unpacked").arg(entry));
            return true;
        }
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            state->invalid(QStringLiteral("%1 cannot be unpacked").arg(entry));
            return true;
        }
        // An honest size over the limit is refused before any work; a dishonest one is
        // caught as the bytes come.
        if (info.uncompressed_size > quint64(qMax<qint64>(0, state->limits.unpackedBytes - state->unpacked))) {
            state->unpackedTooMuch();
            return true;
        }
        if (unzOpenCurrentFile(zip_) != UNZ_OK) {
            state->invalid(QStringLiteral("%1 cannot be unpacked").arg(entry));
            return true;
        }
        ZipEntryDevice device(zip_, state);
        device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QXmlStreamReader xml(&device);
        parse(xml);
        if (!state->failed() && !xml.hasError())
            device.drain();
        const bool checksumBad = unzCloseCurrentFile(zip_) != UNZ_OK;
        if (device.overLimit())
            state->unpackedTooMuch();
        else if (device.damaged() || (checksumBad && !state->failed() && !xml.hasError()))
            state->invalid(QStringLiteral("%1 is damaged").arg(entry));
        else if (xml.hasError())
            state->invalid(QStringLiteral("%1, line %2: %3").arg(entry).arg(xml.lineNumber()).arg(xml.errorString()));
        return true;
    }

private:
    unzFile zip_ = nullptr;
    QHash<QByteArray, unz64_file_pos> parts_;
};

// Is an Excel number format one that shows dates (or times)?
enum class DateKind { None, Date, DateTime, Time };

DateKind kindOfFormatCode(const QString& code)
{
    bool inQuote = false;
    bool inBracket = false;
    bool hasDate = false;
    bool hasTime = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == QLatin1Char('"')) {
            inQuote = !inQuote;
            continue;
        }
        if (inQuote)
            continue;
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // the next character is literal or padding
            continue;
        }
        if (c == QLatin1Char('[')) {
            inBracket = true;
            continue;
        }
        if (c == QLatin1Char(']')) {
            inBracket = false;
            continue;
        }
        if (inBracket)
            continue;
        if (c == QLatin1Char(';'))
            break; // the first section decides
        if (c == QLatin1Char('y') || c == QLatin1Char('d'))
            hasDate = true;
        else if (c == QLatin1Char('h') || c == QLatin1Char('s'))
            hasTime = true;
    }
    if (hasDate && hasTime)
        return DateKind::DateTime;
    if (hasDate)
        return DateKind::Date;
    if (hasTime)
        return DateKind::Time;
    return DateKind::None;
}

DateKind kindOfBuiltinFormat(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return DateKind::Date;
    if (id == 22)
        return DateKind::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
        return DateKind::Time;
    return DateKind::None;
}

QVariant serialToValue(double serial, DateKind kind, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) // beyond 9999-12-31
        return serial;
    double days = std::floor(serial);
    const double fraction = serial - days;
    QDate base;
    if (date1904) {
        base = QDate(1904, 1, 1);
    } else if (days < 61) {
        // Before 1 March 1900 the serials count the day that year lacks.
        base = QDate(1899, 12, 31);
        if (days == 60)
            days = 59;
    } else {
        base = QDate(1899, 12, 30);
    }
    const qint64 secs = qRound64(fraction * 86400.0);
    const QTime time = QTime(0, 0).addSecs(int(secs % 86400));
    const QDate date = base.addDays(qint64(days) + secs / 86400);
    switch (kind) {
    case DateKind::Time:
        return time;
    case DateKind::Date:
        if (secs == 0)
            return date;
        return QDateTime(date, time);
    case DateKind::DateTime:
        return QDateTime(date, time);
    case DateKind::None:
        break;
    }
    return serial;
}

// A text as the file format escapes characters XML cannot carry: "_x000D_" for a
// carriage return, "_x005F_" for the underscore that begins such a sequence.
QString unescapeText(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' && text.at(i + 6) == u'_') {
            bool hex = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&hex, 16);
            if (hex) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

// The text of an <si> or <is> element: every <t> outside phonetic runs, joined.
QString readRichText(QXmlStreamReader& xml)
{
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return unescapeText(text);
}

void readSharedStrings(QXmlStreamReader& xml, ReadState* state, QStringList* strings)
{
    while (!xml.atEnd() && !state->failed()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
            if (strings->size() >= state->limits.sharedStrings) {
                state->tooLarge(QStringLiteral("it holds more than %1 shared texts").arg(count(state->limits.sharedStrings)));
                return;
            }
            strings->append(readRichText(xml));
        }
    }
}

void readCellStyles(QXmlStreamReader& xml, QList<DateKind>* styles)
{
    QHash<int, DateKind> custom;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("numFmt")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                custom.insert(id, kindOfFormatCode(xml.attributes().value(QLatin1String("formatCode")).toString()));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                styles->append(custom.contains(id) ? custom.value(id) : kindOfBuiltinFormat(id));
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
}

bool parseCellReference(QStringView ref, int* row, int* column)
{
    qsizetype i = 0;
    while (i < ref.size() && ref.at(i).isLetter())
        ++i;
    const int col = columnNumber(ref.left(i).toString());
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (col < 0 || col > kLastColumn || !ok || r < 1 || r > kLastRow + 1)
        return false;
    *row = r - 1;
    *column = col;
    return true;
}

void readSheet(QXmlStreamReader& xml, const QStringList& shared, const QList<DateKind>& styles,
               bool date1904, ReadState* state, SheetBuilder* sheet)
{
    int rowIndex = -1;
    int colIndex = -1;
    while (!xml.atEnd() && !state->failed()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            rowIndex = (ok && r >= 1 && r <= kLastRow + 1) ? r - 1 : rowIndex + 1;
            colIndex = -1;
            if (rowIndex > kLastRow) {
                state->invalid(QStringLiteral("a row lies below row %1").arg(count(kLastRow + 1)));
                return;
            }
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        if (++state->cells > state->limits.cells) {
            state->tooLarge(QStringLiteral("it holds more than %1 cells").arg(count(state->limits.cells)));
            return;
        }
        const auto attrs = xml.attributes();
        int r = rowIndex < 0 ? 0 : rowIndex;
        int c = colIndex + 1;
        if (attrs.hasAttribute(QLatin1String("r")))
            parseCellReference(attrs.value(QLatin1String("r")), &r, &c);
        if (c > kLastColumn) {
            state->invalid(QStringLiteral("a cell lies beyond column %1").arg(columnName(kLastColumn)));
            return;
        }
        rowIndex = r;
        colIndex = c;
        const QString type = attrs.value(QLatin1String("t")).toString();
        const int style = attrs.value(QLatin1String("s")).toInt();

        QString raw;
        QString inlineText;
        bool hasInline = false;
        // Read to the end of the cell.
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("v")) {
                    raw = xml.readElementText();
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = readRichText(xml);
                    hasInline = true;
                } else {
                    xml.skipCurrentElement();
                }
            } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
                break;
            }
        }

        QVariant value;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int idx = raw.toInt(&ok);
            if (ok && idx >= 0 && idx < shared.size())
                value = shared.at(idx);
        } else if (type == QLatin1String("inlineStr")) {
            if (hasInline)
                value = inlineText;
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            value = raw;
        } else if (type == QLatin1String("b")) {
            if (!raw.isEmpty())
                value = raw.trimmed() == QLatin1String("1");
        } else if (type == QLatin1String("d")) {
            const QDateTime dt = QDateTime::fromString(raw, Qt::ISODate);
            value = dt.isValid() ? QVariant(dt) : QVariant(raw);
        } else if (!raw.isEmpty()) {
            bool ok = false;
            const double v = raw.toDouble(&ok);
            if (!ok) {
                value = raw;
            } else {
                const DateKind kind = styles.value(style, DateKind::None);
                value = kind == DateKind::None ? QVariant(v) : serialToValue(v, kind, date1904);
            }
        }
        if (!value.isNull())
            sheet->add(r, c, std::move(value));
    }
}

QString resolveTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString t = target;
    QString base = QStringLiteral("xl/");
    while (t.startsWith(QLatin1String("../"))) {
        t = t.mid(3);
        base.clear();
    }
    return base + t;
}

} // namespace

bool readWorkbook(const QString& fileName, Workbook* workbook, QString* error, const ReadLimits& limits)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const QString local = platform::findExisting(fileName);
    if (local.isEmpty() || !QFileInfo(local).isFile())
        return fail(QStringLiteral("The file %1 does not exist.").arg(fileName));
    ZipFile zip(local);
    if (!zip.isOpen())
        return fail(QStringLiteral("The file %1 is not a workbook.").arg(fileName));

    ReadState state;
    state.fileName = fileName;
    state.limits = limits;
    if (!zip.index(&state))
        return fail(state.error);

    struct SheetRef { QString name; QString relationship; QString part; };
    QList<SheetRef> refs;
    bool date1904 = false;
    const bool hasBook = zip.parse(QStringLiteral("xl/workbook.xml"), &state, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = xml.attributes().value(QLatin1String("date1904")).toString();
                date1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (xml.name() == QLatin1String("sheet")) {
                if (refs.size() >= kMaxSheets) {
                    state.tooLarge(QStringLiteral("it holds more than %1 sheets").arg(count(kMaxSheets)));
                    return;
                }
                QString rid;
                for (const auto& a : xml.attributes()) {
                    if (a.name() == QLatin1String("id"))
                        rid = a.value().toString();
                }
                refs.append({xml.attributes().value(QLatin1String("name")).toString(), rid, QString()});
            }
        }
    });
    if (!hasBook && !state.failed())
        return fail(QStringLiteral("The file %1 is not a workbook.").arg(fileName));

    // Relationship ids to parts.
    QHash<QString, QString> targets;
    zip.parse(QStringLiteral("xl/_rels/workbook.xml.rels"), &state, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
                continue;
            if (targets.size() >= kMaxParts) {
                state.tooLarge(QStringLiteral("it lists more than %1 parts").arg(count(kMaxParts)));
                return;
            }
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                           resolveTarget(xml.attributes().value(QLatin1String("Target")).toString()));
        }
    });
    for (qsizetype i = 0; i < refs.size(); ++i) {
        const QString part = targets.value(refs[i].relationship);
        refs[i].part = part.isEmpty() ? QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1) : part;
    }

    QStringList shared;
    zip.parse(QStringLiteral("xl/sharedStrings.xml"), &state,
              [&](QXmlStreamReader& xml) { readSharedStrings(xml, &state, &shared); });
    QList<DateKind> styles;
    zip.parse(QStringLiteral("xl/styles.xml"), &state, [&](QXmlStreamReader& xml) { readCellStyles(xml, &styles); });

    Workbook result;
    for (const SheetRef& ref : refs) {
        if (state.failed())
            break;
        Sheet sheet;
        sheet.name = ref.name;
        SheetBuilder builder;
        zip.parse(ref.part, &state, [&](QXmlStreamReader& xml) {
            readSheet(xml, shared, styles, date1904, &state, &builder);
        });
        builder.finish(&sheet.rows);
        result.sheets.append(std::move(sheet));
    }
    if (state.failed())
        return fail(state.error);
    *workbook = std::move(result);
    return true;
}

} // namespace platform::xlsx
