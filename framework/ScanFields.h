#pragma once
// The fields of one qualified barcode: the scanner's text cut at every start mark.

#include <QString>
#include <QStringList>

// Every piece of `text`, cut before each occurrence of the one-character start mark
// (case-sensitive): the characters before the first mark form a field of their own, and
// the last piece is a field too. A text holding the mark fewer than twice, or a mark that
// is blank or longer than one character, is one field, the whole text.
QStringList Scan_Fields(const QString& text, const QString& startMark);
