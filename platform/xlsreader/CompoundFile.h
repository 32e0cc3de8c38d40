#pragma once
// The compound document (the container of an .xls workbook) as far as the reader needs
// it: where a stream of the file lies, so that it can be read and written back in place.
// Every offset and chain is checked against the file: a damaged or crafted file answers
// "not found", never reads outside the bytes given.

#include <QByteArray>
#include <QList>
#include <QString>

namespace xlsreader {

struct StreamLocation {
    qint64 size = 0;            // the stream's bytes
    int sectorSize = 0;         // of the sectors below
    QList<qint64> sectorStarts; // file offsets of its sectors, in order
};

// The stream `name` (compared without regard to case) of the compound document `file`,
// when it lies in regular sectors (streams under 4,096 bytes lie in the mini stream and
// are not found here). False for anything that is no well-formed compound document.
bool locateStream(const QByteArray& file, const QString& name, StreamLocation* location);

// The bytes of the stream `name` wherever it lies, in regular sectors or in the mini
// stream of small streams; empty when there is no such stream or the file is damaged.
QByteArray streamBytes(const QByteArray& file, const QString& name);

// The stream's bytes; `location` must come from locateStream on the same file.
QByteArray readStream(const QByteArray& file, const StreamLocation& location);
// Writes `bytes` (exactly the stream's size) back over the stream in `file`.
void writeStream(QByteArray* file, const StreamLocation& location, const QByteArray& bytes);

} // namespace xlsreader
