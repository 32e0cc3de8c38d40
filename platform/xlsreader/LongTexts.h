#pragma once
// Texts too long for FreeXL. A workbook keeps its texts in one table (the SST record and
// the CONTINUE records after it); FreeXL reads a text that runs over at most one record
// boundary, and a longer one (a cell of some 16,400 characters or more) makes it give up
// the whole workbook, which then reads as empty. The reader reads that table itself: when
// a text is long, it writes the table back in place with each long text replaced by a
// short marker (the rest of the file, and the stream's length, unchanged), hands FreeXL
// that copy, and puts the whole text back where FreeXL answers a marker.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace xlsreader {

// Texts whose characters take more bytes than this go around FreeXL.
inline constexpr int kLongTextBytes = 8000;

struct LongTexts {
    QByteArray file;               // the workbook to hand FreeXL
    QHash<QString, QString> texts; // marker -> the whole text; empty when nothing was long
};

// The workbook `file` with its long texts replaced by markers made with `nonce` (random,
// so that no text of the file can pose as one). A file that is no well-formed .xls of
// this kind, or that holds no long text, comes back unchanged with no texts.
LongTexts replaceLongTexts(const QByteArray& file, const QByteArray& nonce);

} // namespace xlsreader
