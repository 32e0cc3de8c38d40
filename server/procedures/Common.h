#pragma once
// Small helpers the procedure files share: arguments read as keys, patterns, dates and
// numbers, the maker of an update, number series, and demo rows, parameter codes and
// grid layouts inserted from tables of values.

#include "server/Procedure.h"

#include <QByteArray>
#include <QHash>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace server::procedures {

// Limits on quantities, weights, volumes and money compare the values as they are kept
// and shown, never a double's binary rest: both sides rounded to six decimals, so that
// twelve pieces of 0.1 kg are the 1.2 kg of their carton.
inline int compareRounded(double value, double limit)
{
    const double a = std::round(value * 1e6);
    const double b = std::round(limit * 1e6);
    return a < b ? -1 : a > b ? 1 : 0;
}
inline bool exceedsLimit(double value, double limit)
{
    return compareRounded(value, limit) > 0;
}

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

// The rows a look-up list answers at most before its "More..." row.
constexpr int kMaxListRows = 498;

// Cuts a long look-up list to kMaxListRows rows and a last row "More...", which the
// look-up window will not let the user choose, so that he narrows the search instead.
inline platform::ResultTable capped(platform::ResultTable table)
{
    if (table.rows.size() <= kMaxListRows)
        return table;
    table.rows.resize(kMaxListRows);
    QVariantList more(table.columns.size());
    if (!more.isEmpty())
        more[0] = QStringLiteral("More...");
    table.rows.append(more);
    return table;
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
    Context inner(ctx.db(), ctx.login(), name, ctx.session());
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
    } catch (const ProcedureError& e) {
        if (e.number() == kErrNumberOverflow)
            ctx.raise(QStringLiteral("%1 lies beyond the numbers the server keeps (-9223372036854775808 to "
                                     "9223372036854775807).")
                          .arg(what),
                      kErrNumberOverflow);
        ctx.raise(QStringLiteral("%1 is not a number.").arg(what), 8114);
    }
}

// One row of a result by its column names (an empty map past the last row).
inline QVariantMap rowMap(const platform::ResultTable& table, int row = 0)
{
    QVariantMap map;
    const QVariantList values = table.rows.value(row);
    for (int c = 0; c < table.columns.size(); ++c)
        map.insert(table.columns[c], values.value(c));
    return map;
}

// Whether `sql` answers a row.
inline bool anyRow(Context& ctx, const QByteArray& sql, const QVariantList& binds)
{
    return !ctx.scalar(sql, binds).isNull();
}

// The next number of a series of the group "DEFAULT" (last_number_counter, every
// warehouse's), made on first use with `prefix` and `length` digits, passing over numbers
// that `takenSql` (the number bound as ?1) finds in use. The series' row stays locked until
// the call ends, so two workstations never draw the same number.
inline QString nextSeriesNumber(Context& ctx, const QString& docType, const QString& prefix, int length,
                                const QString& description, const QByteArray& takenSql, const QString& user)
{
    ctx.exec("INSERT INTO last_number_counter (seq_group, doc_type, prefix, last_number, ref_length, remark)"
             " VALUES ('DEFAULT', ?1, ?2, 0, ?3, ?4) ON CONFLICT (seq_group, doc_type, order_type) DO NOTHING",
             {docType, prefix, int(prefix.size()) + length, description});
    const platform::ResultTable series = ctx.query("SELECT prefix || alpha, last_number + 1,"
                                                   " ref_length - LENGTH(prefix) - LENGTH(alpha) FROM last_number_counter"
                                                   " WHERE seq_group = 'DEFAULT' AND doc_type = ?1 AND order_type = ''"
                                                       + ctx.forUpdate(),
                                                   {docType});
    const QVariantList row = series.rows.value(0);
    const QString seriesPrefix = row.value(0).toString();
    const int width = std::max(1, row.value(2).toInt());
    qint64 next = std::max<qint64>(1, row.value(1).toLongLong());
    QString number;
    for (;; ++next) {
        number = seriesPrefix + QString::number(next).rightJustified(width, u'0');
        if (!anyRow(ctx, takenSql, {number}))
            break;
    }
    ctx.exec("UPDATE last_number_counter SET last_number = ?2,"
             " issued_number = CASE WHEN issued_number < ?2 THEN ?2 ELSE issued_number END,"
             " last_issued = ?3, maker = ?4, create_date = ?5"
             " WHERE seq_group = 'DEFAULT' AND doc_type = ?1 AND order_type = ''",
             {docType, next, number, user, ctx.now()});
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

// The position of a document status in a client's ten-character amendment mask, counted
// as the screens count it (framework::statusChangePosition).
inline int statusMaskPosition(const QString& status)
{
    static const QHash<QString, int> positions = {
        {QStringLiteral("DATA ENTRY"), 1}, {QStringLiteral("WAITING"), 2},    {QStringLiteral("BACK ORDER"), 3},
        {QStringLiteral("PUTAWAY"), 4},    {QStringLiteral("IN PROGRESS"), 4}, {QStringLiteral("PICKING"), 5},
        {QStringLiteral("PICKED"), 6},     {QStringLiteral("DESPATCHED"), 7}, {QStringLiteral("DO PRINT"), 7},
        {QStringLiteral("IN TRANSIT"), 7}, {QStringLiteral("CLOSED"), 8},     {QStringLiteral("CONFIRMED"), 8},
        {QStringLiteral("DELETED"), 9},    {QStringLiteral("CANCELLED"), 9}};
    return positions.value(status.trimmed().toUpper(), 10);
}

// True when the client's amendment mask in `maskColumn` of `client` (a column name from
// the code: "toh_change_cs", "poh_change_cs" ...) allows amending a document in
// `status`; a client without a mask amends only in "DATA ENTRY".
inline bool amendableByMask(Context& ctx, const QString& client, const char* maskColumn, const QString& status)
{
    QString mask = ctx.scalar(QByteArray("SELECT ") + maskColumn + " FROM client WHERE client = ?1", {client})
                       .toString()
                       .trimmed();
    if (mask.isEmpty())
        mask = QStringLiteral("YNNNNNNNNN");
    const int position = statusMaskPosition(status);
    return position <= mask.size() && mask.at(position - 1) == u'Y';
}

// Transfer orders share `sales_order` with the orders of customers (order type IWT, the
// client in the customer's place). Lists and actions meant for customers' orders (merging,
// duplication, copies, an order chosen by its customer) leave them out.
#define SALES_ORDERS_ONLY(alias) " AND COALESCE(" alias "order_type, '') <> 'IWT'"

inline bool isTransferOrder(Context& ctx, const QString& client, const QString& order)
{
    return anyRow(ctx, "SELECT 1 FROM sales_order WHERE client = ?1 AND sales_order = ?2 AND order_type = 'IWT'",
                  {client, order});
}

inline QString transferRefusal(const QString& order, const char* action)
{
    return QStringLiteral("%1 is a transfer order: it cannot be %2.").arg(order, QLatin1String(action));
}

} // namespace server::procedures
