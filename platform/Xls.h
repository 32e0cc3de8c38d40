#pragma once
// Workbooks in the older binary format (.xls, BIFF in a compound document), read into the
// same sparse sheets as the .xlsx reader (platform/Xlsx.h), and one entry that reads either
// format by what the file holds rather than by its name.
//
//   platform::xlsx::Workbook book;
//   QString error;
//   if (!platform::xls::readAnyWorkbook(path, &book, &error)) Show_Message(error, ...);
//
// An .xls file is read out of the program's process, by a small reader program of ours
// over FreeXL (torveka-xls-reader beside the program): FreeXL has crashed on damaged and
// crafted files, and there that ends only the reader. It is started for each file with
// limits on its memory and processor time, may open no file but the one it reads, and
// passes the cells back through a pipe. A crash, a limit or a hang becomes "The file could
// not be read: <name>". The same limits as the .xlsx reader hold: a file beyond them, or
// one that is damaged, is refused whole with a message that says why; nothing of it is
// returned.

#include "platform/Xlsx.h"

#include <QByteArray>

namespace platform::xls {

// Reads every worksheet of an .xls file. Cells come back as the .xlsx reader gives them:
// numbers as doubles, texts as QString (long texts whole), dates as QDate, dates with
// times as QDateTime, times as QTime. The cell limit counts each sheet's extent (rows
// times columns), which is what the library takes on for it; the byte limit applies to
// the file itself.
bool readWorkbook(const QString& fileName, xlsx::Workbook* workbook, QString* error = nullptr,
                  const xlsx::ReadLimits& limits = {});

// True when the file begins as a compound document (the .xls container).
bool isCompoundDocument(const QString& fileName);

// Reads an .xls or an .xlsx workbook, chosen by the file's first bytes: a workbook saved
// under the other format's extension still reads.
bool readAnyWorkbook(const QString& fileName, xlsx::Workbook* workbook, QString* error = nullptr,
                     const xlsx::ReadLimits& limits = {});

// The reader program and its limits. The program is found beside the running program
// unless set (tests, the fuzz target); a reader built with the address sanitizer cannot
// run under a limit of its address space, which is then left to the sanitizer.
struct ReaderLimits {
    int processorSeconds = 60;            // its processor time
    int waitSeconds = 120;                // the time the workstation waits for its answer
    qint64 memoryBytes = qint64(2) << 30; // its address space
};
void setReaderProgram(const QString& program, bool addressSanitized = false);
QString readerProgram();
void setReaderLimits(const ReaderLimits& limits);
ReaderLimits readerLimits();

// Reads the reader program's answer (platform/XlsProtocol.h) as it arrives, bounded by
// `limits`: anything that breaks the protocol or the limits makes it Broken.
class AnswerReader {
public:
    enum class State { Reading, Done, Refused, Broken };
    explicit AnswerReader(const xlsx::ReadLimits& limits);
    State feed(const QByteArray& bytes);
    State state() const { return state_; }
    // Refused: 'I' (not a valid workbook) or 'L' (too large), and why.
    char refusalKind() const { return refusalKind_; }
    const QString& refusal() const { return refusal_; }
    // Done: the workbook read.
    xlsx::Workbook takeWorkbook() { return std::move(book_); }

private:
    State step();

    xlsx::ReadLimits limits_;
    State state_ = State::Reading;
    QByteArray pending_;
    qsizetype at_ = 0;
    bool magicSeen_ = false;
    xlsx::Workbook book_;
    QList<QString> shared_;
    qint64 cells_ = 0;
    qint64 textBytes_ = 0;
    qint64 lastRow_ = -1;
    int lastColumn_ = -1;
    char refusalKind_ = 0;
    QString refusal_;
};

} // namespace platform::xls
