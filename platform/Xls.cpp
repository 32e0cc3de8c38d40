/*
 * Reads a workbook in a separate reader process and rebuilds it here from the records that process
 * writes to its standard output. readWorkbook checks the file, starts the reader (on Unix under
 * processor and memory limits) and feeds its output, in pieces of whatever size arrive, to an
 * AnswerReader, which ends as Done, Refused or Broken. The workbook is handed over only after Done
 * and a normal exit with code 0. readAnyWorkbook sends files with the compound document signature
 * this way and the rest to xlsx::readWorkbook. The reader's program and limits are process-wide
 * settings, so they must be set before a read.
 */
#include "platform/Xls.h"

#include "platform/Paths.h"
#include "platform/XlsProtocol.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTime>
#include <QtEndian>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace platform::xls {


namespace {

struct ReaderSettings {
    // Empty means the default program beside the executable, see readerProgram().
    QString program;
    // Lifts the address space limit: AddressSanitizer reserves far more address space than the
    // limit would grant.
    bool addressSanitized = false;
    ReaderLimits limits;
};

ReaderSettings& settings()
{
    static ReaderSettings s;
    return s;
}

quint32 u32At(const char* p)
{
    // Fields of a record lie at odd offsets, so the bytes are copied rather than read through a
    // quint32 pointer.
    quint32 v = 0;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

} // namespace

// ---- the answer -------------------------------------------------------------------------

AnswerReader::AnswerReader(const xlsx::ReadLimits& limits) : limits_(limits) {}

// A record may be split anywhere between two calls, even inside a number; step() then starts it
// again from its first byte.
AnswerReader::State AnswerReader::feed(const QByteArray& bytes)
{
    if (state_ != State::Reading)
        return state_ = bytes.isEmpty() ? state_ : State::Broken; // nothing may follow the end
    pending_.append(bytes);
    while (state_ == State::Reading) {
        // An unmoved at_ is the only sign that step() wants more bytes, since it answers Reading
        // for a finished record too.
        const qsizetype before = at_;
        const State s = step();
        if (s != State::Reading || at_ == before) {
            state_ = s;
            break;
        }
    }
    // What was read goes; a partial record waits for the rest.
    pending_.remove(0, at_);
    at_ = 0;
    return state_;
}

// Reads one record from pending_ when it is all there (at_ moves past it); Reading with
// at_ unchanged when more is needed.
AnswerReader::State AnswerReader::step()
{
    const char* p = pending_.constData() + at_;
    const qsizetype left = pending_.size() - at_;
    if (!magicSeen_) {
        // A short start is compared as far as it goes, so a wrong first byte is Broken at once
        // instead of waiting for the rest.
        if (left < protocol::kMagicSize)
            return std::memcmp(p, protocol::kMagic, size_t(left)) == 0 ? State::Reading : State::Broken;
        if (std::memcmp(p, protocol::kMagic, protocol::kMagicSize) != 0)
            return State::Broken;
        magicSeen_ = true;
        at_ += protocol::kMagicSize;
        return State::Reading;
    }
    if (left < 1)
        return State::Reading;
    // Nothing but the end follows a refusal.
    if (refusalKind_ != 0 && p[0] != protocol::kEnd)
        return State::Broken;
    // The length of a text field at `offset` of the record when all of it is there; -1
    // when more is needed, -2 when it is longer than any text may be.
    auto textSize = [&](qsizetype offset) -> qsizetype {
        if (left < offset + 4)
            return -1;
        const quint32 size = u32At(p + offset);
        // Checked before waiting for the text itself; otherwise a huge length would keep pending_
        // growing for bytes that may never come.
        if (size > protocol::kLongestText)
            return -2;
        return left < offset + 4 + qsizetype(size) ? -1 : qsizetype(size);
    };
    auto textAt = [&](qsizetype offset, qsizetype size) {
        // Counts the UTF-8 bytes of the whole answer. Call it only once the record is complete, or
        // a record tried again would be counted twice.
        textBytes_ += size;
        return QString::fromUtf8(p + offset + 4, size);
    };
    switch (p[0]) {
    case protocol::kEnd:
        at_ += 1;
        // The end must also be the last byte received; later bytes are caught by the next feed().
        if (pending_.size() != at_)
            return State::Broken;
        return refusalKind_ != 0 ? State::Refused : State::Done;
    case protocol::kSheet: {
        const qsizetype n = textSize(1);
        if (n < 0)
            return n == -1 ? State::Reading : State::Broken;
        if (book_.sheets.size() >= 10000)
            return State::Broken;
        book_.sheets.append(xlsx::Sheet{textAt(1, n), {}});
        // Row and column order starts anew with each sheet; -1 lets row 0, column 0 pass as its
        // first cell.
        lastRow_ = -1;
        lastColumn_ = -1;
        // One byte of record type, four of length, then the text: a name of 6 bytes moves at_ by
        // 11.
        at_ += 5 + n;
        return State::Reading;
    }
    case protocol::kSharedText: {
        const qsizetype n = textSize(5);
        if (n < 0)
            return n == -1 ? State::Reading : State::Broken;
        // Ids must arrive as 0, 1, 2 and so on, which makes an id the index into shared_ when a
        // cell refers to it.
        if (u32At(p + 1) != quint32(shared_.size()))
            return State::Broken;
        shared_.append(textAt(5, n));
        at_ += 9 + n;
        return textBytes_ > limits_.unpackedBytes ? State::Broken : State::Reading;
    }
    case protocol::kRefusal: {
        const qsizetype n = textSize(2);
        if (n < 0)
            return n == -1 ? State::Reading : State::Broken;
        if (p[1] != protocol::kInvalid && p[1] != protocol::kTooLarge)
            return State::Broken;
        refusalKind_ = p[1];
        refusal_ = textAt(2, n);
        at_ += 6 + n;
        return State::Reading;
    }
    case protocol::kCell:
        break;
    default:
        return State::Broken;
    }

    // A cell: row, column, kind, then its value.
    if (left < 8)
        return State::Reading;
    const quint32 row = u32At(p + 1);
    quint16 column = 0;
    std::memcpy(&column, p + 5, 2);
    column = qFromLittleEndian(column);
    const char kind = p[7];
    // Length of the whole record, starting with its head: type 1, row 4, column 2, kind 1. A
    // number makes it 16, a shared text 12, a date of ten characters 8 + 4 + 10 = 22.
    qsizetype size = 8;
    qsizetype textLength = -1;
    switch (kind) {
    case protocol::kNumber:
        size += 8;
        break;
    case protocol::kShared:
        size += 4;
        break;
    case protocol::kText:
    case protocol::kDate:
    case protocol::kDateTime:
    case protocol::kTime:
        textLength = textSize(8);
        if (textLength == -2)
            return State::Broken;
        if (textLength == -1)
            return State::Reading;
        size += 4 + textLength;
        break;
    default:
        return State::Broken;
    }
    // Must stay ahead of the next check, which raises cells_: a cell split between two feeds would
    // otherwise be counted twice.
    if (left < size)
        return State::Reading;
    // Rows and columns of the format, in order, within the limit.
    if (book_.sheets.isEmpty() || row > 1048575 || column > 16383 || qint64(row) < lastRow_
        || (qint64(row) == lastRow_ && int(column) <= lastColumn_) || ++cells_ > limits_.cells)
        return State::Broken;
    QVariant value;
    if (kind == protocol::kNumber) {
        double d = 0;
        std::memcpy(&d, p + 8, 8);
        value = qFromLittleEndian(d);
    } else if (kind == protocol::kShared) {
        // A cell can only refer to a shared text already received, so the reader has to send the
        // text first.
        const quint32 id = u32At(p + 8);
        if (id >= quint32(shared_.size()))
            return State::Broken;
        value = shared_.at(qsizetype(id));
    } else {
        const QString text = textAt(8, textLength);
        if (textBytes_ > limits_.unpackedBytes)
            return State::Broken;
        if (kind == protocol::kText)
            value = text;
        else if (kind == protocol::kDate)
            value = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        else if (kind == protocol::kDateTime)
            value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else
            value = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    }
    book_.sheets.last().rows.set(int(row), int(column), value);
    // After row 2, column 5 the next cell may be row 2, column 6 or row 3, column 0; a repeat of
    // 2, 5 or a step back to row 1 is Broken.
    lastRow_ = row;
    lastColumn_ = column;
    at_ += size;
    return State::Reading;
}

// ---- the reader program -----------------------------------------------------------------

void setReaderProgram(const QString& program, bool addressSanitized)
{
    settings().program = program;
    settings().addressSanitized = addressSanitized;
}

QString readerProgram()
{
    if (!settings().program.isEmpty())
        return settings().program;
    // applicationDirPath() needs an application object; without one the current folder is used.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(folder).filePath(QStringLiteral("torveka-xls-reader"));
}

void setReaderLimits(const ReaderLimits& limits)
{
    settings().limits = limits;
}

ReaderLimits readerLimits()
{
    return settings().limits;
}

bool isCompoundDocument(const QString& fileName)
{
    static const QByteArray kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QFile file(platform::findExisting(fileName));
    // A file that cannot be opened or is shorter than the signature answers false, so
    // readAnyWorkbook leaves it to xlsx::readWorkbook.
    return file.open(QIODevice::ReadOnly) && file.read(kSignature.size()) == kSignature;
}

bool readWorkbook(const QString& fileName, xlsx::Workbook* workbook, QString* error, const xlsx::ReadLimits& limits)
{
    // On each failure the caller's workbook stays untouched, and `error` may be null.
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const QString local = platform::findExisting(fileName);
    const QFileInfo info(local);
    if (local.isEmpty() || !info.isFile())
        return fail(QStringLiteral("The file %1 does not exist.").arg(fileName));
    if (info.size() > limits.unpackedBytes) {
        // A limit of 2048 bytes reads "2 KiB", one of 1500 reads "1.46 KiB"; without decimals the
        // latter would be rounded to 1 KiB.
        const int decimals = limits.unpackedBytes % 1024 == 0 ? 0 : 2;
        return fail(QStringLiteral("The file %1 is too large to read: it is larger than %2.")
                        .arg(fileName, QLocale::c().formattedDataSize(limits.unpackedBytes, decimals)));
    }
    const QString couldNotRead = QStringLiteral("The file could not be read: %1").arg(fileName);
    const ReaderSettings s = settings();

    QProcess reader;
    // The reader gets the file as its standard input and is never told its name.
    reader.setStandardInputFile(local);
    reader.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // Set between fork and exec: only calls a signal handler may make.
    const rlim_t seconds = rlim_t(std::max(1, s.limits.processorSeconds));
    // Never below 64 MiB, however small the setting.
    const rlim_t memory = s.addressSanitized ? RLIM_INFINITY : rlim_t(std::max<qint64>(64 << 20, s.limits.memoryBytes));
    // Runs in the child only, so the limits bind the reader and not this process; they survive the
    // exec. The values are captured by copy, ready before the fork.
    reader.setChildProcessModifier([seconds, memory] {
        // The workstation's own descriptors (its database, its log) never reach the reader.
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        const rlimit cpu{seconds, seconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
        // A crashing reader leaves no core file with the workbook's contents.
        const rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        if (memory != RLIM_INFINITY) {
            const rlimit space{memory, memory};
            ::setrlimit(RLIMIT_AS, &space);
        }
    });
#endif
    // The reader is given the same limits, yet AnswerReader counts cells and text bytes again on
    // this side.
    reader.start(readerProgram(), {QStringLiteral("--cells"), QString::number(limits.cells), QStringLiteral("--bytes"),
                                   QString::number(limits.unpackedBytes)});
    if (!reader.waitForStarted(30000))
        return fail(couldNotRead);

    AnswerReader answer(limits);
    // One deadline for the whole answer, not for each wait, so a reader that trickles bytes cannot
    // prolong it.
    const QDeadlineTimer deadline(std::chrono::seconds(std::max(1, s.limits.waitSeconds)));
    while (answer.state() == AnswerReader::State::Reading) {
        // Buffered bytes are looked for first, because waitForReadyRead() waits for new ones. The
        // wait is at least 1 ms, as a negative time would mean waiting without end.
        if (reader.bytesAvailable() == 0 && !reader.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            // A failed wait alone is not the end: the loop goes on while the reader runs and time
            // remains.
            if (reader.state() == QProcess::NotRunning || deadline.hasExpired())
                break;
            continue;
        }
        answer.feed(reader.readAll());
    }
    // A hang, or an answer that breaks its form, ends the reader; otherwise its end is
    // awaited, so that a crash after a whole answer still counts.
    if (answer.state() == AnswerReader::State::Reading || answer.state() == AnswerReader::State::Broken)
        reader.kill();
    // Even past the deadline the reader gets a second to finish, which also lets a kill take
    // effect.
    reader.waitForFinished(int(std::max<qint64>(1000, deadline.remainingTime())));
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished(5000);
    }
    // Takes what came after the loop's last read. Bytes after a finished answer turn Done or
    // Refused into Broken; an empty read changes nothing.
    answer.feed(reader.readAll());
    // A killed or crashed reader fails here, whatever its answer said; a refusal counts only with
    // exit code 0 as well.
    const bool whole = reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0;
    if (!whole || (answer.state() != AnswerReader::State::Done && answer.state() != AnswerReader::State::Refused))
        return fail(couldNotRead);
    if (answer.state() == AnswerReader::State::Refused) {
        if (answer.refusalKind() == protocol::kTooLarge)
            return fail(QStringLiteral("The file %1 is too large to read: %2.").arg(fileName, answer.refusal()));
        return fail(QStringLiteral("The file %1 is not a valid workbook: %2.").arg(fileName, answer.refusal()));
    }
    *workbook = answer.takeWorkbook();
    return true;
}

bool readAnyWorkbook(const QString& fileName, xlsx::Workbook* workbook, QString* error, const xlsx::ReadLimits& limits)
{
    // The content decides, not the file's extension.
    if (isCompoundDocument(fileName))
        return xls::readWorkbook(fileName, workbook, error, limits);
    return xlsx::readWorkbook(fileName, workbook, error, limits);
}

} // namespace platform::xls
