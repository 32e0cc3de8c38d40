// torveka-xls-reader: reads one .xls workbook through FreeXL, out of the program's
// process. FreeXL has read past its buffers and crashed on damaged and crafted files; here
// that ends only this small program, which the workstation starts for each file with
// limits on its memory and processor time and which may open no file but the one it
// reads. The workstation hands it the file on its standard input and reads the cells, or
// why the file was refused, from its standard output (platform/XlsProtocol.h).
//
//   torveka-xls-reader --cells <most cells> --bytes <largest file>   < workbook.xls
//
// It exits 0 having written a whole answer (cells and "end", or a refusal); anything
// else (a crash, a limit, a stop) the workstation takes as a file it could not read.

#include "platform/XlsProtocol.h"
#include "platform/xlsreader/CompoundFile.h"
#include "platform/xlsreader/LongTexts.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <freexl.h>
#include <iconv.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace protocol = platform::xls::protocol;

// What a workbook lists beyond its cells is bounded as the .xlsx reader bounds it.
constexpr unsigned kMaxSheets = 10000;

class Output {
public:
    Output() { std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16); }
    void bytes(const void* data, size_t size) { std::fwrite(data, 1, size, stdout); }
    void tag(char t) { bytes(&t, 1); }
    void u8(quint8 v) { bytes(&v, 1); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        bytes(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes(b, 4);
    }
    void f64(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        bytes(b, 8);
    }
    void text(const QByteArray& utf8)
    {
        u32(quint32(utf8.size()));
        bytes(utf8.constData(), size_t(utf8.size()));
    }
    void cell(quint32 row, quint16 column, char kind)
    {
        tag(protocol::kCell);
        u32(row);
        u16(column);
        u8(quint8(kind));
    }
    bool done()
    {
        tag(protocol::kEnd);
        return std::fflush(stdout) == 0;
    }
};

QString count(qint64 n)
{
    // Thousands separated as the .xlsx reader's messages have them.
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return digits;
}

int refuse(Output& out, char kind, const QString& why)
{
    out.tag(protocol::kRefusal);
    out.u8(quint8(kind));
    out.text(why.toUtf8());
    return out.done() ? 0 : 1;
}

void limit(int resource, rlim_t value)
{
    const rlimit r{value, value};
    ::setrlimit(resource, &r);
}

// The character set of the workbook's texts that are not UTF-16: its CODEPAGE record, as
// FreeXL names the sets to iconv; empty when the workbook names none we know.
const char* codepageOf(const QByteArray& file)
{
    QByteArray stream = xlsreader::streamBytes(file, QStringLiteral("Workbook"));
    if (stream.isEmpty())
        stream = xlsreader::streamBytes(file, QStringLiteral("Book"));
    static const QHash<quint16, const char*> sets = {
        {0x016F, "ASCII"},  {0x01B5, "CP437"},  {0x02D0, "CP720"},  {0x02E1, "CP737"},  {0x0307, "CP775"},
        {0x0352, "CP850"},  {0x0354, "CP852"},  {0x0357, "CP855"},  {0x0359, "CP857"},  {0x035A, "CP858"},
        {0x035C, "CP860"},  {0x035D, "CP861"},  {0x035E, "CP862"},  {0x035F, "CP863"},  {0x0360, "CP864"},
        {0x0361, "CP865"},  {0x0362, "CP866"},  {0x0365, "CP869"},  {0x036A, "CP874"},  {0x03A4, "CP932"},
        {0x03A8, "CP936"},  {0x03B5, "CP949"},  {0x03B6, "CP950"},  {0x04B0, "UTF-16LE"}, {0x04E2, "CP1250"},
        {0x04E3, "CP1251"}, {0x04E4, "CP1252"}, {0x8001, "CP1252"}, {0x04E5, "CP1253"}, {0x04E6, "CP1254"},
        {0x04E7, "CP1255"}, {0x04E8, "CP1256"}, {0x04E9, "CP1257"}, {0x04EA, "CP1258"}, {0x0551, "CP1361"},
        {0x2710, "MacRoman"}, {0x8000, "MacRoman"}};
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 size = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (type == 0x000A) // the end of the workbook's globals
            break;
        if (type == 0x0042 && size >= 2 && at + 6 <= stream.size())
            return sets.value(qFromLittleEndian<quint16>(stream.constData() + at + 4), "");
        at += 4 + size;
    }
    return "";
}

// How a cell's value is sent; 0 for an empty cell.
char kindOf(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
    case FREEXL_CELL_DOUBLE:
        return protocol::kNumber;
    case FREEXL_CELL_TEXT:
        return protocol::kText;
    case FREEXL_CELL_SST_TEXT:
        return cell.value.text_value ? protocol::kShared : protocol::kText;
    case FREEXL_CELL_DATE:
        return protocol::kDate;
    case FREEXL_CELL_DATETIME:
        return protocol::kDateTime;
    case FREEXL_CELL_TIME:
        return protocol::kTime;
    default:
        return 0;
    }
}

// Closes FreeXL's handle whatever way the reading ends.
class Handle {
public:
    ~Handle() { close(); }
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

} // namespace

int main(int argc, char** argv)
{
    qint64 maxCells = 4'000'000;
    qint64 maxBytes = qint64(512) << 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--cells") == 0)
            maxCells = std::strtoll(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--bytes") == 0)
            maxBytes = std::strtoll(argv[i + 1], nullptr, 10);
    }
    // Descriptors the starting program left open (a test runner's, a shell's) would count
    // against the descriptor limit set below and reach files this program has no business
    // with: only standard input, output and error stay.
    ::close_range(3, ~0U, 0);
    limit(RLIMIT_CORE, 0);
    Output out;
    out.bytes(protocol::kMagic, protocol::kMagicSize);

    // The whole file, from standard input.
    QByteArray file;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        file.append(buffer, got);
        if (file.size() > maxBytes)
            return refuse(out, protocol::kTooLarge, QStringLiteral("it is larger than %1 bytes").arg(count(maxBytes)));
    }
    ::close(STDIN_FILENO);

    // Long texts around FreeXL (LongTexts.h), marked with a part nobody can foretell.
    char random[8];
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
        return 1;
    const xlsreader::LongTexts prepared = xlsreader::replaceLongTexts(file, QByteArray(random, 8).toHex());
    file.clear();

    // FreeXL converts texts through iconv, which loads the converter of a character set
    // from a file when it is first asked for: the converters this workbook needs are
    // loaded now, while files may still be opened, and kept.
    for (const char* set : {"UTF-16LE", "CP1252", codepageOf(prepared.file)}) {
        if (*set)
            ::iconv_open("UTF-8", set);
    }

    // FreeXL reads a file by its name: the one file it may open is this one, in memory.
    const int memory = ::memfd_create("workbook", MFD_CLOEXEC);
    if (memory < 0)
        return 1;
    for (qint64 written = 0; written < prepared.file.size();) {
        const ssize_t n = ::write(memory, prepared.file.constData() + written, size_t(prepared.file.size() - written));
        if (n <= 0)
            return 1;
        written += n;
    }
    // No descriptor beyond the one FreeXL opens on it, and no file written: the answer
    // goes down a pipe.
    limit(RLIMIT_NOFILE, rlim_t(std::max(memory, STDERR_FILENO)) + 2);
    limit(RLIMIT_FSIZE, 0);
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(memory);

    // The library sets aside room for each sheet's whole extent when it reads the cells,
    // so the extents are read first, without the cells, and checked against the limit.
    unsigned int sheets = 0;
    {
        Handle probe;
        const int rc = freexl_open_info(path.constData(), probe.out());
        if (rc != FREEXL_OK)
            return refuse(out, protocol::kInvalid, QStringLiteral("it is not a readable .xls file (error %1)").arg(rc));
        if (freexl_get_info(probe.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
            return refuse(out, protocol::kInvalid, QStringLiteral("its list of sheets cannot be read"));
        if (sheets > kMaxSheets)
            return refuse(out, protocol::kTooLarge, QStringLiteral("it holds more than %1 sheets").arg(count(kMaxSheets)));
        qint64 cells = 0;
        for (unsigned int s = 0; s < sheets; ++s) {
            unsigned int rows = 0;
            unsigned short columns = 0;
            if (freexl_select_active_worksheet(probe.get(), static_cast<unsigned short>(s)) != FREEXL_OK
                || freexl_worksheet_dimensions(probe.get(), &rows, &columns) != FREEXL_OK)
                return refuse(out, protocol::kInvalid, QStringLiteral("sheet %1 cannot be read").arg(s + 1));
            cells += qint64(rows) * columns;
            if (cells > maxCells)
                return refuse(out, protocol::kTooLarge, QStringLiteral("it holds more than %1 cells").arg(count(maxCells)));
        }
    }

    Handle book;
    const int rc = freexl_open(path.constData(), book.out());
    if (rc != FREEXL_OK)
        return refuse(out, protocol::kInvalid, QStringLiteral("it is not a readable .xls file (error %1)").arg(rc));
    // A shared text is sent once: FreeXL answers the same pointer for each of its cells.
    QHash<const void*, quint32> shared;
    for (unsigned int s = 0; s < sheets; ++s) {
        const auto index = static_cast<unsigned short>(s);
        const char* name = nullptr;
        freexl_get_worksheet_name(book.get(), index, &name);
        out.tag(protocol::kSheet);
        out.text(name ? QByteArray(name) : QByteArray());
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(book.get(), index) != FREEXL_OK
            || freexl_worksheet_dimensions(book.get(), &rows, &columns) != FREEXL_OK)
            return refuse(out, protocol::kInvalid, QStringLiteral("sheet %1 cannot be read").arg(s + 1));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                const int got = freexl_get_cell_value(book.get(), r, c, &cell);
                if (got != FREEXL_OK) {
                    QString column;
                    for (int n = c; n >= 0; n = n / 26 - 1)
                        column.prepend(QChar(u'A' + n % 26));
                    return refuse(out, protocol::kInvalid,
                                  QStringLiteral("cell %1%2 cannot be read (error %3)").arg(column).arg(r + 1).arg(got));
                }
                const char kind = kindOf(cell);
                if (kind == 0)
                    continue;
                if (kind == protocol::kShared) {
                    auto it = shared.constFind(cell.value.text_value);
                    if (it == shared.constEnd()) {
                        QByteArray text(cell.value.text_value);
                        if (!prepared.texts.isEmpty()) {
                            const auto whole = prepared.texts.constFind(QString::fromUtf8(text));
                            if (whole != prepared.texts.constEnd())
                                text = whole->toUtf8();
                        }
                        it = shared.insert(cell.value.text_value, quint32(shared.size()));
                        out.tag(protocol::kSharedText);
                        out.u32(*it);
                        out.text(text);
                    }
                    out.cell(r, c, kind);
                    out.u32(*it);
                } else if (kind == protocol::kNumber) {
                    out.cell(r, c, kind);
                    out.f64(cell.type == FREEXL_CELL_INT ? double(cell.value.int_value) : cell.value.double_value);
                } else {
                    out.cell(r, c, kind);
                    out.text(cell.value.text_value ? QByteArray(cell.value.text_value) : QByteArray());
                }
            }
        }
    }
    return out.done() ? 0 : 1;
}
