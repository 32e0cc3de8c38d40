#include "server/Procedure.h"

#include "platform/Clock.h"
#include "server/Storage.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <mutex>
#include <shared_mutex>

namespace server {

// ---- Args -----------------------------------------------------------------------------

namespace {

constexpr int kErrConvertNumber = 8114;
constexpr int kErrConvertDate = 241;

bool isNumberText(const QString& text, double* value)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && value)
        *value = v;
    return ok;
}

QDate dateFromText(const QString& raw, bool* ok)
{
    const QString text = raw.trimmed();
    *ok = true;
    QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        return date;
    date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (date.isValid())
        return date;
    date = QLocale::c().toDate(text, QStringLiteral("dd MMM yyyy"));
    if (date.isValid())
        return date;
    *ok = false;
    return {};
}

} // namespace

bool Args::isNull(int i) const
{
    return isMissing(i) || args_[i].kind == CallArgument::Kind::Null;
}

QString Args::text(int i, const QString& def) const
{
    if (isNull(i))
        return def;
    const CallArgument& a = args_[i];
    switch (a.kind) {
    case CallArgument::Kind::Date:
        return storedDate(a.date);
    case CallArgument::Kind::Timestamp:
        return storedDateTime(QDateTime(a.date, a.time));
    default:
        return a.text;
    }
}

double Args::number(int i, double def) const
{
    if (isNull(i))
        return def;
    const CallArgument& a = args_[i];
    if (a.kind == CallArgument::Kind::Text && a.text.trimmed().isEmpty())
        return def;
    double value = 0;
    if ((a.kind == CallArgument::Kind::Number || a.kind == CallArgument::Kind::Text
         || a.kind == CallArgument::Kind::Word)
        && isNumberText(a.text, &value))
        return value;
    throw ProcedureError(
        QStringLiteral("Error converting data type nvarchar to numeric (argument %1: '%2').")
            .arg(i + 1)
            .arg(text(i)),
        kErrConvertNumber);
}

qint64 Args::integer(int i, qint64 def) const
{
    if (isNull(i))
        return def;
    return qint64(std::llround(number(i, double(def))));
}

QDate Args::date(int i, const QDate& def) const
{
    if (isNull(i))
        return def;
    const CallArgument& a = args_[i];
    if (a.kind == CallArgument::Kind::Date || a.kind == CallArgument::Kind::Timestamp)
        return a.date;
    if (a.kind == CallArgument::Kind::Text && a.text.trimmed().isEmpty())
        return def;
    bool ok = false;
    const QDate date = dateFromText(a.text, &ok);
    if (ok)
        return date;
    throw ProcedureError(QStringLiteral("Conversion failed when converting date and/or time "
                                        "from character string '%1'.")
                             .arg(a.text),
                         kErrConvertDate);
}

QDateTime Args::dateTime(int i, const QDateTime& def) const
{
    if (isNull(i))
        return def;
    const CallArgument& a = args_[i];
    if (a.kind == CallArgument::Kind::Timestamp)
        return QDateTime(a.date, a.time);
    if (a.kind == CallArgument::Kind::Text) {
        for (const char* format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss"}) {
            const QDateTime value =
                QDateTime::fromString(a.text.trimmed(), QLatin1String(format));
            if (value.isValid())
                return value;
        }
    }
    const QDate d = date(i, QDate());
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : def;
}

bool Args::flag(int i, bool def) const
{
    if (isNull(i))
        return def;
    const QString t = text(i).trimmed().toUpper();
    return t == u"Y" || t == u"1" || t == u"T" || t == u"TRUE" || t == u"YES";
}

QVariant Args::value(int i) const
{
    if (isNull(i))
        return QVariant();
    const CallArgument& a = args_[i];
    switch (a.kind) {
    case CallArgument::Kind::Number: {
        // Digits with leading zeros are an id written bare (a pallet number): keep them.
        if (a.text.size() > 1 && a.text.startsWith(u'0') && a.text[1].isDigit())
            return a.text;
        bool ok = false;
        const qlonglong whole = a.text.toLongLong(&ok);
        if (ok)
            return whole;
        double value = 0;
        if (isNumberText(a.text, &value))
            return value;
        return a.text;
    }
    case CallArgument::Kind::Date:
        return a.date;
    case CallArgument::Kind::Timestamp:
        return QDateTime(a.date, a.time);
    case CallArgument::Kind::Time:
        return a.time;
    default:
        return a.text;
    }
}

// ---- Context --------------------------------------------------------------------------

namespace {

const QRegularExpression& identifierPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

// Names reach SQL text only from our own code; a wrong one is a fault of ours.
void checkName(const QString& name)
{
    if (!identifierPattern().match(name).hasMatch())
        throw ProcedureError(QStringLiteral("Invalid object name '%1'.").arg(name), 208);
}

QString columnList(const QStringList& columns)
{
    if (columns.isEmpty())
        return QStringLiteral("*");
    for (const QString& c : columns)
        checkName(c);
    return columns.join(QStringLiteral(", "));
}

// "col = ?n" for each key, or "col IS NULL" for a NULL key (so that an index serves
// both); the values that need binding are appended to `binds`.
QString whereKeys(const QStringList& keyColumns, const QVariantList& keys, QVariantList* binds)
{
    QStringList parts;
    for (int i = 0; i < keyColumns.size(); ++i) {
        checkName(keyColumns[i]);
        if (keys.value(i).isNull()) {
            parts << keyColumns[i] + QStringLiteral(" IS NULL");
        } else {
            binds->append(keys.value(i));
            parts << QStringLiteral("%1 = ?%2").arg(keyColumns[i]).arg(binds->size());
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

// "col1, col2 DESC" from the code; only names and ASC/DESC pass.
QString orderClause(const QString& orderBy)
{
    if (orderBy.trimmed().isEmpty())
        return QString();
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(ASC|DESC))?"
                       "(\\s*,\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(ASC|DESC))?)*\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!pattern.match(orderBy).hasMatch())
        throw ProcedureError(QStringLiteral("Invalid ORDER BY '%1'.").arg(orderBy), 102);
    return QStringLiteral(" ORDER BY ") + orderBy;
}

} // namespace

QDateTime Context::now() const
{
    return platform::now();
}

platform::ResultTable Context::query(const QByteArray& sql, const QVariantList& binds)
{
    return db_.query(sql, binds);
}

QVariant Context::scalar(const QByteArray& sql, const QVariantList& binds)
{
    return db_.scalar(sql, binds);
}

qint64 Context::exec(const QByteArray& sql, const QVariantList& binds)
{
    return db_.exec(sql, binds);
}

QByteArray Context::forUpdate() const
{
    return db_.forUpdate();
}

platform::ResultTable Context::readByKey(const QString& table, const QStringList& keyColumns,
                                         const QVariantList& keys, const QStringList& columns,
                                         const QString& orderBy)
{
    checkName(table);
    if (keyColumns.size() != keys.size())
        throw ProcedureError(QStringLiteral("readByKey: %1 key columns, %2 values")
                                 .arg(keyColumns.size())
                                 .arg(keys.size()));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columnList(columns), table);
    QVariantList binds;
    if (!keyColumns.isEmpty())
        sql += QStringLiteral(" WHERE ") + whereKeys(keyColumns, keys, &binds);
    sql += orderClause(orderBy);
    return db_.query(sql.toUtf8(), binds);
}

platform::ResultTable Context::list(const QString& table, const QStringList& columns,
                                    const QString& orderBy)
{
    return readByKey(table, {}, {}, columns, orderBy);
}

namespace {

// "INSERT INTO table (a, b) VALUES (?1, ?2)" with the values in `binds`.
QString insertStatement(const QString& table, const Columns& values, QVariantList* binds)
{
    checkName(table);
    QStringList names;
    QStringList marks;
    for (int i = 0; i < values.size(); ++i) {
        checkName(values[i].first);
        names << values[i].first;
        marks << QStringLiteral("?%1").arg(i + 1);
        binds->append(values[i].second);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace

void Context::insert(const QString& table, const Columns& values)
{
    QVariantList binds;
    db_.exec(insertStatement(table, values, &binds).toUtf8(), binds);
}

bool Context::upsert(const QString& table, const QStringList& keyColumns, const Columns& values)
{
    QVariantList keys;
    for (const QString& key : keyColumns) {
        checkName(key);
        auto it = std::find_if(values.begin(), values.end(),
                               [&](const auto& p) { return p.first.compare(key, Qt::CaseInsensitive) == 0; });
        if (it == values.end())
            throw ProcedureError(QStringLiteral("upsert: no value for key column %1").arg(key));
        keys << it->second;
    }
    QStringList sets;
    QVariantList updateBinds;
    for (const auto& [name, value] : values) {
        if (keyColumns.contains(name, Qt::CaseInsensitive))
            continue;
        checkName(name);
        updateBinds << value;
        sets << QStringLiteral("%1 = ?%2").arg(name).arg(updateBinds.size());
    }
    const QByteArray update =
        sets.isEmpty() ? QByteArray()
                       : QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(table, sets.join(QStringLiteral(", ")), whereKeys(keyColumns, keys, &updateBinds))
                             .toUtf8();
    // An existing row takes the values given and keeps its other columns (the values need
    // not make a whole row then).
    if (!update.isEmpty() && db_.exec(update, updateBinds) > 0)
        return false;
    // A new row: one statement decides, under the key's own unique index, whether it is
    // new, so two workstations saving the same key never both insert ...
    QVariantList binds;
    const QString insert = insertStatement(table, values, &binds) + QStringLiteral(" ON CONFLICT (%1) DO NOTHING")
                                                                        .arg(keyColumns.join(QStringLiteral(", ")));
    if (db_.exec(insert.toUtf8(), binds) > 0)
        return true;
    // ... and the one that lost takes the row the other made.
    if (!update.isEmpty())
        db_.exec(update, updateBinds);
    return false;
}

qint64 Context::remove(const QString& table, const QStringList& keyColumns, const QVariantList& keys)
{
    checkName(table);
    if (keyColumns.isEmpty() || keyColumns.size() != keys.size())
        throw ProcedureError(QStringLiteral("remove: the key of %1 is incomplete").arg(table));
    QVariantList binds;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, whereKeys(keyColumns, keys, &binds));
    return db_.exec(sql.toUtf8(), binds);
}

void Context::answerRow(const Columns& columns)
{
    platform::ResultTable table;
    QVariantList row;
    for (const auto& [name, value] : columns) {
        table.columns << name;
        row << value;
    }
    table.rows << row;
    answer(std::move(table));
}

void Context::answerStatus(int status, const QString& message, const QString& message2,
                           const Columns& extra)
{
    Columns columns{{QStringLiteral("sqlstatus"), status},
                    {QStringLiteral("sqlmsg"), message},
                    {QStringLiteral("sqlmsg2"), message2}};
    columns += extra;
    answerRow(columns);
}

void Context::raise(const QString& message, int number) const
{
    throw ProcedureError(message, number);
}

// ---- the registry ---------------------------------------------------------------------

namespace {

struct Registry {
    std::shared_mutex mutex;
    QHash<QString, RegisteredProcedure> procedures; // lower-case name
    QHash<QString, RegisteredProcedure> statements; // normalised text
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void registerProcedure(const QString& name, Procedure procedure, Access access)
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    r.procedures.insert(name.trimmed().toLower(), RegisteredProcedure{std::move(procedure), access});
}

void unregisterProcedure(const QString& name)
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    r.procedures.remove(name.trimmed().toLower());
}

void registerStatement(const QString& statement, Procedure handler, Access access)
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    r.statements.insert(normaliseStatement(statement), RegisteredProcedure{std::move(handler), access});
}

bool declareProcedure(const QString& name, const QList<platform::ProcedureParameter>& parameters,
                      const QStringList& uses)
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    auto it = r.procedures.find(name.trimmed().toLower());
    if (it == r.procedures.end())
        return false;
    it->parameters = parameters;
    it->uses = uses;
    return true;
}

bool procedureServes(const QString& name, const QString& use)
{
    RegisteredProcedure found;
    return findProcedure(name.trimmed(), &found) && found.uses.contains(use, Qt::CaseInsensitive);
}

bool findProcedure(const QString& name, RegisteredProcedure* out)
{
    registerBuiltinProcedures();
    Registry& r = registry();
    std::shared_lock lock(r.mutex);
    auto it = r.procedures.constFind(name.toLower());
    if (it == r.procedures.constEnd())
        return false;
    *out = it.value();
    return true;
}

QStringList registeredProcedureNames()
{
    registerBuiltinProcedures();
    Registry& r = registry();
    std::shared_lock lock(r.mutex);
    QStringList names = r.procedures.keys();
    names.sort();
    return names;
}

bool findStatement(const QString& normalisedStatement, RegisteredProcedure* out)
{
    registerBuiltinProcedures();
    Registry& r = registry();
    std::shared_lock lock(r.mutex);
    auto it = r.statements.constFind(normalisedStatement);
    if (it == r.statements.constEnd())
        return false;
    *out = it.value();
    return true;
}

} // namespace server
