#pragma once
// A result read the way a grid shows it: every cell already its text. A grid load asks
// for its rows so, and the engines write each cell's text as they read it, with no typed
// value in between for the texts and whole numbers that make up most of a list.

#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

// Writes a value as a grid cell's text: a null as the empty text, a text as it stands,
// anything else as the workstation writes it (its decimal point, its date patterns).
// The caller gives one per load, so that what it reads of the workstation once serves
// every cell.
class CellTextWriter {
public:
    virtual ~CellTextWriter() = default;
    virtual QString operator()(const QVariant& value) const = 0;
};

struct TextTable {
    QStringList columns;
    QList<QStringList> rows; // every row as wide as `columns`; a null as the empty text
};

// The rows of `table` as text, as the engines write them: texts as they are, whole
// numbers in digits, nulls empty, every other value through `writer`. `table` is emptied
// as it goes, so that the two are never held whole at once.
inline TextTable textTableOf(ResultTable&& table, const CellTextWriter& writer)
{
    TextTable texts;
    texts.columns = std::move(table.columns);
    const qsizetype columns = texts.columns.size();
    texts.rows.reserve(table.rows.size());
    for (QVariantList& row : table.rows) {
        QStringList cells;
        cells.reserve(columns);
        for (qsizetype c = 0; c < columns; ++c) {
            const QVariant value = c < row.size() ? row.at(c) : QVariant();
            if (value.isNull())
                cells.append(QString());
            else if (value.typeId() == QMetaType::QString)
                cells.append(value.toString());
            else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
                cells.append(QString::number(value.toLongLong()));
            else
                cells.append(writer(value));
        }
        texts.rows.append(std::move(cells));
        row = QVariantList();
    }
    table.rows.clear();
    return texts;
}

// A connection that can answer a call's rows as text (the embedded server and the site
// service); others answer a Recordset only.
class TextRowsConnection {
public:
    virtual ~TextRowsConnection() = default;
    // Runs `text` as OpenRecordset does, the rows of its first result set into `out`,
    // each cell written by `writer` unless it is a text or a whole number. False with
    // `error` filled, as OpenRecordset's nullptr.
    virtual bool OpenTextRows(const QString& text, const CellTextWriter& writer, TextTable* out,
                              DbError* error) = 0;
};

} // namespace platform
