// Feeds the .xls reading. An input that begins as a compound document is the file: our
// own reading of its container and of its table of texts (the long texts taken around
// FreeXL) runs here, under the sanitizers; then the workstation reads the file as the
// program does, through the reader program, which FreeXL may crash: the workstation must
// answer a workbook within the limits or a refusal, never fail with it. Any other input
// is the reader program's answer itself, read here as the workstation reads it, in
// pieces of every size.

#include "fuzz/FuzzSupport.h"
#include "platform/Xls.h"
#include "platform/xlsreader/CompoundFile.h"
#include "platform/xlsreader/LongTexts.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

using fuzz::check;
using namespace platform;

namespace {

void checkWorkbook(const xlsx::Workbook& book, const xlsx::ReadLimits& limits)
{
    qint64 cells = 0;
    for (const xlsx::Sheet& sheet : book.sheets) {
        const QList<xlsx::Rows::Cell>& list = sheet.rows.cells();
        cells += list.size();
        for (qsizetype i = 1; i < list.size(); ++i)
            check(std::pair(list[i - 1].row, list[i - 1].column) < std::pair(list[i].row, list[i].column));
    }
    check(cells <= limits.cells);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    xls::setReaderProgram(QStringLiteral(TORVEKA_FUZZ_XLS_READER));
    // Well inside the run's time for one input.
    xls::setReaderLimits({10, 20, qint64(1) << 30});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    xlsx::ReadLimits limits;
    limits.cells = 100000;
    if (input.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        const xlsreader::LongTexts prepared = xlsreader::replaceLongTexts(input, "0123456789abcdef");
        check(prepared.file.size() == input.size());
        xlsreader::streamBytes(input, QStringLiteral("Book"));

        xlsx::Workbook book;
        QString error;
        const QString path = fuzz::scratchFile(QStringLiteral("input.xls"), input);
        if (xls::readWorkbook(path, &book, &error, limits))
            checkWorkbook(book, limits);
        else
            check(error.startsWith(QStringLiteral("The file ")) && book.sheets.isEmpty());
        return 0;
    }
    // The answer in pieces whose sizes the input's own bytes choose.
    xls::AnswerReader answer(limits);
    qsizetype at = 0;
    for (qsizetype i = 0; at < input.size() && answer.state() == xls::AnswerReader::State::Reading; ++i) {
        const qsizetype piece = 1 + uchar(input.at(i % input.size())) % 64;
        answer.feed(input.mid(at, piece));
        at += piece;
    }
    if (answer.state() == xls::AnswerReader::State::Done)
        checkWorkbook(answer.takeWorkbook(), limits);
    if (answer.state() == xls::AnswerReader::State::Refused)
        check(answer.refusalKind() == 'I' || answer.refusalKind() == 'L');
    return 0;
}
