/*
 * Cuts a scanned text before its start marks in one forward pass.
 */
#include "framework/ScanFields.h"

QStringList Scan_Fields(const QString& text, const QString& startMark)
{
    if (startMark.size() != 1 || text.count(startMark.at(0)) < 2)
        return {text};
    QStringList fields;
    qsizetype from = 0;
    // Starting at 1 avoids an empty first field: "[a[b" gives "[a" and "[b".
    for (qsizetype at = text.indexOf(startMark.at(0), 1); at >= 0; at = text.indexOf(startMark.at(0), at + 1)) {
        fields.append(text.mid(from, at - from));
        from = at;
    }
    fields.append(text.mid(from));
    return fields;
}
