#pragma once
// Small helpers the procedure files share: arguments read as keys and patterns, and
// demo rows inserted from a table of values.

#include "server/Procedure.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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

// Runs another registered procedure inside the current call and its transaction, as one
// stored procedure executes another, with text arguments (an empty text goes as NULL);
// its answer goes to `answer`. False when the server has no such procedure.
inline bool callProcedure(Context& ctx, const QString& name, const QStringList& texts,
                          platform::ResultTable* answer)
{
    RegisteredProcedure found;
    if (!findProcedure(name, &found))
        return false;
    QList<CallArgument> arguments;
    for (const QString& value : texts) {
        CallArgument a;
        a.kind = value.isEmpty() ? CallArgument::Kind::Null : CallArgument::Kind::Text;
        a.text = value;
        a.national = true;
        arguments.append(a);
    }
    Context inner(ctx.db(), ctx.login(), name);
    found.procedure(inner, Args(arguments));
    *answer = inner.takeResult();
    return true;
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

// The same for rows several areas' demo data may share (parameter codes, layouts): a row
// whose key is there already is left as it is. Table and column names come from the code.
inline void addRowsIfMissing(Context& ctx, const QString& table, const QStringList& keyColumns,
                             const QStringList& columns, const QList<QVariantList>& rows)
{
    QStringList marks;
    for (int i = 1; i <= columns.size(); ++i)
        marks.append(QStringLiteral("?%1").arg(i));
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO NOTHING")
                               .arg(table, columns.join(u','), marks.join(u','), keyColumns.join(u','))
                               .toUtf8();
    for (const QVariantList& row : rows) {
        QVariantList values = row;
        while (values.size() < columns.size())
            values.append(QVariant());
        ctx.exec(sql, values);
    }
}

} // namespace server::procedures
