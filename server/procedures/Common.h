#pragma once
// Small helpers the procedure files share: arguments read as keys, patterns, dates and
// numbers, the maker of an update, number series, and demo rows, parameter codes and
// grid layouts inserted from tables of values.

#include "server/Procedure.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <initializer_list>

namespace server::procedures {

// An argument as a key: its text, trimmed.
inline QString key(const Args& args, int i)
{
    return args.text(i).trimmed();
}

// The same, NULL for a blank key (a filter that is not set).
inline QVariant keyOrNull(const Args& args, int i)
{
    const QString k = key(args, i);
    return k.isEmpty() ? QVariant() : QVariant(k);
}

// True when the argument is `word`, in any letter case.
inline bool isWord(const Args& args, int i, const char* word)
{
    return key(args, i).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// A typed prefix as a LIKE pattern: "%" appended unless the text holds one already;
// NULL (everything) for a blank text. The pattern is always bound, never spliced.
inline QVariant prefixPattern(const Args& args, int i)
{
    const QString k = key(args, i);
    if (k.isEmpty())
        return QVariant();
    return k.contains(u'%') ? k : k + u'%';
}

// Inserts one row per entry of `rows`, its values in the order of `columns`.
inline void addRows(Context& ctx, const QString& table, const QStringList& columns,
                    const QList<QVariantList>& rows)
{
    for (const QVariantList& row : rows) {
        Columns values;
        for (int i = 0; i < columns.size(); ++i)
            values.append({columns[i], row.value(i)});
        ctx.insert(table, values);
    }
}

// An updating procedure's maker: the user the screen sends, else the account.
inline QString makerOf(Context& ctx, const Args& args, int i)
{
    const QString user = key(args, i);
    return user.isEmpty() ? ctx.login() : user;
}

// A date argument; NULL or blank stays NULL, a text that is no date is refused with the
// field's name rather than the bare conversion error.
inline QVariant dateOrNull(Context& ctx, const Args& args, int i, const QString& what)
{
    if (args.isNull(i) || key(args, i).isEmpty())
        return QVariant();
    try {
        const QDate date = args.date(i);
        return date.isValid() ? QVariant(date) : QVariant();
    } catch (const ProcedureError&) {
        ctx.raise(QStringLiteral("%1 is not a valid date.").arg(what), 241);
    }
}

// A number argument; NULL or blank stays NULL, a text that is no number is refused by
// name.
inline QVariant numberOrNull(Context& ctx, const Args& args, int i, const QString& what)
{
    if (args.isNull(i) || key(args, i).isEmpty())
        return QVariant();
    try {
        return args.number(i);
    } catch (const ProcedureError&) {
        ctx.raise(QStringLiteral("%1 is not a number.").arg(what), 8114);
    }
}

// Whether `sql` answers a row.
inline bool exists(Context& ctx, const QByteArray& sql, const QVariantList& binds)
{
    return !ctx.scalar(sql, binds).isNull();
}

// The next number of a series kept for all warehouses (doc_sequence, warehouse ''),
// made on first use with `prefix` and `length` digits, passing over numbers that
// `takenSql` (the number bound as ?1) finds in use. Each call is one write transaction,
// so two workstations never draw the same number.
inline QString nextSeriesNumber(Context& ctx, const QString& docType, const QString& prefix, int length,
                                const QString& description, const QByteArray& takenSql, const QString& user)
{
    ctx.exec("INSERT INTO doc_sequence (warehouse, doc_type, prefix, next_number, number_length, description)"
             " VALUES ('', ?1, ?2, 1, ?3, ?4) ON CONFLICT (warehouse, doc_type) DO NOTHING",
             {docType, prefix, length, description});
    const platform::ResultTable series = ctx.query("SELECT prefix, next_number, number_length FROM doc_sequence"
                                                   " WHERE warehouse = '' AND doc_type = ?1",
                                                   {docType});
    const QVariantList row = series.rows.value(0);
    const QString seriesPrefix = row.value(0).toString();
    const int width = row.value(2).toInt();
    qint64 next = std::max<qint64>(1, row.value(1).toLongLong());
    QString number;
    for (;; ++next) {
        number = seriesPrefix + QString::number(next).rightJustified(width, u'0');
        if (!exists(ctx, takenSql, {number}))
            break;
    }
    ctx.exec("UPDATE doc_sequence SET next_number = ?2, last_issued = ?3, changed_by = ?4, changed_at = ?5"
             " WHERE warehouse = '' AND doc_type = ?1",
             {docType, next + 1, number, user, ctx.now()});
    return number;
}

// Demo codes of a parameter group (code, description, value), in the order given; codes
// the group has already keep theirs.
inline void addParameters(Context& ctx, const QString& group, const QList<QStringList>& codes)
{
    int seq = 0;
    for (const QStringList& code : codes)
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, param_value, sort_seq)"
                 " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (param_group, param_code) DO NOTHING",
                 {group, code.value(0), code.value(1), code.value(2), ++seq});
}

// One column of a grid layout: title, width (in units of 110 twips), alignment.
struct GridColumn {
    const char* title;
    int width;
    const char* align;
};

// A grid layout's columns, numbered from 1; a layout the installation has keeps its own.
inline void addGridLayout(Context& ctx, const QString& key, std::initializer_list<GridColumn> columns)
{
    int no = 0;
    for (const GridColumn& c : columns)
        ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_title, col_width, col_align)"
                 " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (grid_key, col_no) DO NOTHING",
                 {key, ++no, QString::fromLatin1(c.title), c.width, QString::fromLatin1(c.align)});
}

} // namespace server::procedures
