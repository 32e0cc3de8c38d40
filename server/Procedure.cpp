#include "server/Procedure.h"
#include "server/ScreenMenus.h"

#include "platform/Clock.h"
#include "server/CallText.h"
#include "server/Storage.h"
#include "server/StorageText.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <QLocale>
#include <QRegularExpression>
#include <climits>
#include <cmath>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

namespace server {

// ---- Args -----------------------------------------------------------------------------

namespace {

bool isNumberText(const QString& text, double* value)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && value)
        *value = v;
    return ok;
}

// Digits with an optional sign and nothing else: a whole number as written.
bool isWholeNumberText(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype start = t.startsWith(u'-') || t.startsWith(u'+') ? 1 : 0;
    if (t.size() <= start)
        return false;
    for (qsizetype i = start; i < t.size(); ++i)
        if (!t.at(i).isDigit() || t.at(i).unicode() > u'9')
            return false;
    return true;
}

// One rule for every number a call hands the server, on both engines: finite, and within
// the range of 64-bit whole numbers (the integers SQLite keeps and PostgreSQL's bigint).
// SQLite stored 26 digits as an approximate REAL, -2^63-1 wrapped, and NaN as NULL, where
// PostgreSQL refused them or, in a NUMERIC column, stored NaN.
bool withinNumberRange(const QString& text, double value)
{
    if (!std::isfinite(value))
        return false;
    if (isWholeNumberText(text)) {
        bool ok = false;
        text.trimmed().toLongLong(&ok);
        return ok;
    }
    return std::fabs(value) < 9223372036854775808.0;
}

[[noreturn]] void refuseNumber(int i, const QString& written, bool number)
{
    throw ProcedureError(
        number ? QStringLiteral("Arithmetic overflow error converting nvarchar to numeric: argument %1 ('%2') lies "
                                "beyond the numbers the server keeps (-9223372036854775808 to 9223372036854775807).")
                     .arg(i + 1)
                     .arg(written)
               : QStringLiteral("Error converting data type nvarchar to numeric: argument %1 ('%2') is not a number.")
                     .arg(i + 1)
                     .arg(written),
        number ? kErrNumberOverflow : kErrConvertNumber);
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
        && isNumberText(a.text, &value)) {
        if (!withinNumberRange(a.text, value))
            refuseNumber(i, text(i), std::isfinite(value));
        return value;
    }
    // Digits beyond the range a double reaches ("1e400") are a number too large.
    refuseNumber(i, text(i), a.kind == CallArgument::Kind::Number);
}

qint64 Args::integer(int i, qint64 def) const
{
    if (isNull(i))
        return def;
    const double value = number(i, double(def));
    // Written whole, the digits themselves: a double rounds the largest ones up to 2^63.
    bool whole = false;
    const qlonglong exact = isWholeNumberText(args_[i].text) ? args_[i].text.trimmed().toLongLong(&whole) : 0;
    if (whole)
        return exact;
    return std::fabs(value) < 9223372036854774784.0 ? qint64(std::llround(value)) : (value < 0 ? LLONG_MIN : LLONG_MAX);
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
    throw ProcedureError(QStringLiteral("Conversion failed when converting date and/or time from character string: "
                                        "argument %1 ('%2') is not a date (yyyy-mm-dd).")
                             .arg(i + 1)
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

void Args::refuseNumbersOutOfRange() const
{
    for (int i = 0; i < args_.size(); ++i)
        if (args_[i].kind == CallArgument::Kind::Number)
            value(i);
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
        if (isNumberText(a.text, &value) && withinNumberRange(a.text, value))
            return value;
        refuseNumber(i, a.text, true);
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

namespace {

QList<std::pair<QString, char>> kindLetters(const ColumnKinds& kinds)
{
    QList<std::pair<QString, char>> named;
    named.reserve(kinds.size());
    for (const auto& [name, kind] : kinds)
        named.append({name, kind == ValueKind::Date ? 'D' : kind == ValueKind::DateTime ? 'S' : 'T'});
    return named;
}

} // namespace

platform::ResultTable Context::query(const QByteArray& sql, const QVariantList& binds, const ColumnKinds& kinds)
{
    platform::ResultTable table = db_.query(sql, binds);
    readKinds(table, kindLetters(kinds));
    return table;
}

void Context::answerQuery(const QByteArray& sql, const QVariantList& binds)
{
    if (!textWriter_) {
        answer(db_.query(sql, binds));
        return;
    }
    platform::TextTable texts;
    db_.queryTexts(sql, binds, *textWriter_, &texts);
    platform::ResultTable head;
    head.columns = texts.columns;
    answer(std::move(head));
    textResult_ = std::move(texts);
    answeredAsText_ = true;
}

void Context::answerQuery(const QByteArray& sql, const QVariantList& binds, const ColumnKinds& kinds)
{
    if (!textWriter_) {
        answer(query(sql, binds, kinds));
        return;
    }
    platform::TextTable texts;
    db_.queryTexts(sql, binds, *textWriter_, &texts, kindLetters(kinds));
    platform::ResultTable head;
    head.columns = texts.columns;
    answer(std::move(head));
    textResult_ = std::move(texts);
    answeredAsText_ = true;
}

QByteArray Context::dateOf(const QByteArray& expression) const
{
    return db_.engine() == Engine::Postgres ? "CAST(" + expression + " AS DATE)" : "substr(" + expression + ", 1, 10)";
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

namespace {

// A connection keeps this many helper texts at most; code has far fewer shapes.
constexpr qsizetype kMaxHelperTexts = 4096;

// Which of `keys` are NULL, one bit each; false when there are too many to say so.
bool nullKeyBits(const QVariantList& keys, quint64* bits)
{
    *bits = 0;
    if (keys.size() > 64)
        return false;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (keys[i].isNull())
            *bits |= quint64(1) << i;
    return true;
}

// The text of a helper's statement of this shape: built by `build` (which checks the
// names) the first time, then taken from the connection's texts.
template <class Build>
QByteArray helperText(Db& db, const HelperShape& shape, bool cacheable, Build&& build)
{
    if (!cacheable)
        return build().toUtf8();
    QHash<HelperShape, QByteArray>& texts = db.helperTexts();
    const auto it = texts.constFind(shape);
    if (it != texts.constEnd())
        return it.value();
    QByteArray sql = build().toUtf8();
    if (texts.size() >= kMaxHelperTexts)
        texts.clear();
    texts.insert(shape, sql);
    return sql;
}

// The values bound for "col = ?n" keys: the keys that are not NULL, in order.
void appendKeyBinds(const QVariantList& keys, QVariantList* binds)
{
    for (const QVariant& key : keys)
        if (!key.isNull())
            binds->append(key);
}

// The same as a list of their own: the keys themselves (shared, not copied) when none
// is NULL (`nulls` from nullKeyBits), as nearly every call's are.
QVariantList keyBinds(const QVariantList& keys, bool cacheable, quint64 nulls)
{
    if (cacheable && nulls == 0)
        return keys;
    QVariantList binds;
    appendKeyBinds(keys, &binds);
    return binds;
}

} // namespace

platform::ResultTable Context::readByKey(const QString& table, const QStringList& keyColumns,
                                         const QVariantList& keys, const QStringList& columns,
                                         const QString& orderBy)
{
    if (keyColumns.size() != keys.size())
        throw ProcedureError(QStringLiteral("readByKey: %1 key columns, %2 values")
                                 .arg(keyColumns.size())
                                 .arg(keys.size()));
    quint64 nulls = 0;
    const bool cacheable = nullKeyBits(keys, &nulls);
    const QByteArray sql =
        helperText(db_, HelperShape{'S', table, keyColumns, columns, orderBy, nulls}, cacheable, [&] {
            checkName(table);
            QString text = QStringLiteral("SELECT %1 FROM %2").arg(columnList(columns), table);
            QVariantList numbered;
            if (!keyColumns.isEmpty())
                text += QStringLiteral(" WHERE ") + whereKeys(keyColumns, keys, &numbered);
            return text + orderClause(orderBy);
        });
    return db_.query(sql, keyBinds(keys, cacheable, nulls));
}

platform::ResultTable Context::list(const QString& table, const QStringList& columns,
                                    const QString& orderBy)
{
    return readByKey(table, {}, {}, columns, orderBy);
}

namespace {

// "INSERT INTO table (a, b) VALUES (?1, ?2)"
QString insertStatement(const QString& table, const Columns& values)
{
    checkName(table);
    QStringList names;
    QStringList marks;
    for (int i = 0; i < values.size(); ++i) {
        checkName(values[i].first);
        names << values[i].first;
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QStringList namesOf(const Columns& values)
{
    QStringList names;
    names.reserve(values.size());
    for (const auto& value : values)
        names.append(value.first);
    return names;
}

QVariantList valuesOf(const Columns& values)
{
    QVariantList binds;
    binds.reserve(values.size());
    for (const auto& value : values)
        binds.append(value.second);
    return binds;
}

} // namespace

void Context::insert(const QString& table, const Columns& values)
{
    const QByteArray sql = helperText(db_, HelperShape{'I', table, namesOf(values), {}, {}, 0}, true,
                                      [&] { return insertStatement(table, values); });
    // Nobody reads an insert's answer: it travels with the call's next statement.
    db_.execLater(sql, valuesOf(values));
}

bool Context::upsert(const QString& table, const QStringList& keyColumns, const Columns& values)
{
    QVariantList keys;
    for (const QString& key : keyColumns) {
        auto it = std::find_if(values.begin(), values.end(),
                               [&](const auto& p) { return p.first.compare(key, Qt::CaseInsensitive) == 0; });
        if (it == values.end()) {
            checkName(key);
            throw ProcedureError(QStringLiteral("upsert: no value for key column %1").arg(key));
        }
        keys << it->second;
    }
    const QStringList names = namesOf(values);
    quint64 nulls = 0;
    const bool cacheable = nullKeyBits(keys, &nulls);
    QVariantList updateBinds;
    for (const auto& [name, value] : values)
        if (!keyColumns.contains(name, Qt::CaseInsensitive))
            updateBinds << value;
    const bool anyToUpdate = !updateBinds.isEmpty();
    appendKeyBinds(keys, &updateBinds);
    const QByteArray update =
        !anyToUpdate ? QByteArray()
                     : helperText(db_, HelperShape{'U', table, names, keyColumns, {}, nulls}, cacheable, [&] {
                           checkName(table);
                           QStringList sets;
                           QVariantList numbered;
                           for (const auto& [name, value] : values) {
                               if (keyColumns.contains(name, Qt::CaseInsensitive))
                                   continue;
                               checkName(name);
                               numbered << value;
                               sets << QStringLiteral("%1 = ?%2").arg(name).arg(numbered.size());
                           }
                           return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                               .arg(table, sets.join(QStringLiteral(", ")), whereKeys(keyColumns, keys, &numbered));
                       });
    // An existing row takes the values given and keeps its other columns (the values need
    // not make a whole row then).
    if (!update.isEmpty() && db_.exec(update, updateBinds) > 0)
        return false;
    // A new row: one statement decides, under the key's own unique index, whether it is
    // new, so two workstations saving the same key never both insert ...
    const QByteArray insert = helperText(db_, HelperShape{'C', table, names, keyColumns, {}, 0}, true, [&] {
        for (const QString& key : keyColumns)
            checkName(key);
        return insertStatement(table, values)
               + QStringLiteral(" ON CONFLICT (%1) DO NOTHING").arg(keyColumns.join(QStringLiteral(", ")));
    });
    if (db_.exec(insert, valuesOf(values)) > 0)
        return true;
    // ... and the one that lost takes the row the other made.
    if (!update.isEmpty())
        db_.exec(update, updateBinds);
    return false;
}

qint64 Context::remove(const QString& table, const QStringList& keyColumns, const QVariantList& keys)
{
    if (keyColumns.isEmpty() || keyColumns.size() != keys.size()) {
        checkName(table);
        throw ProcedureError(QStringLiteral("remove: the key of %1 is incomplete").arg(table));
    }
    quint64 nulls = 0;
    const bool cacheable = nullKeyBits(keys, &nulls);
    const QByteArray sql = helperText(db_, HelperShape{'D', table, keyColumns, {}, {}, nulls}, cacheable, [&] {
        checkName(table);
        QVariantList numbered;
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, whereKeys(keyColumns, keys, &numbered));
    });
    return db_.exec(sql, keyBinds(keys, cacheable, nulls));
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
    // Raised under the lock with every change of `procedures`.
    std::atomic<quint64> generation{1};
    // Shared entries: a look-up on every call copies a pointer, not the function.
    QHash<QString, std::shared_ptr<const RegisteredProcedure>> procedures; // lower-case name
    QHash<QString, RegisteredProcedure> statements;                        // normalised text
    // Statements with value slots, by their wording with "?" in the slots.
    QHash<QString, RegisteredProcedure> slotStatements;
    // Statements whose values the client writes in: the normalised head up to "values",
    // the number of values and the handler.
    struct ValuesStatement {
        int valueCount = 0;
        RegisteredProcedure entry;
    };
    QHash<QString, ValuesStatement> valuesStatements;
    // While the built-in procedures register: what each has claimed, and what was
    // claimed twice.
    bool loadingBuiltins = false;
    QSet<QString> builtinClaims;
    QStringList builtinsClaimedTwice;

    // Under the lock.
    void claim(const QString& key)
    {
        if (!loadingBuiltins)
            return;
        if (builtinClaims.contains(key))
            builtinsClaimedTwice.append(key);
        else
            builtinClaims.insert(key);
    }
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

const ScreenMenusEntry* screenMenusOf(const QString& procedure)
{
    static const QHash<QString, const ScreenMenusEntry*> byName = [] {
        QHash<QString, const ScreenMenusEntry*> names;
        for (int i = 0; i < kScreenMenusCount; ++i)
            names.insert(QString::fromLatin1(kScreenMenus[i].procedure), &kScreenMenus[i]);
        return names;
    }();
    return byName.value(procedure.trimmed().toLower(), nullptr);
}

namespace {

// A built-in procedure asks, besides what it declares, for a menu option of the screens
// that send it; one the session's own code sends is for every signed-on user.
void addScreenMenus(const QString& name, Access access, Rights& rights)
{
    const ScreenMenusEntry* entry = screenMenusOf(name);
    if (!entry || rights.isBeforeSignOn())
        return;
    if (entry->reach == ScreenReach::Session) {
        if (access == Access::Read)
            rights.sessionsOwnRead();
        return;
    }
    if (entry->reach == ScreenReach::Report && access == Access::Read)
        return;
    for (const QString& key : QString::fromLatin1(entry->menus).split(u' ', Qt::SkipEmptyParts))
        rights.menu(key);
}

} // namespace

void registerProcedure(const QString& name, Procedure procedure, Access access, Rights rights)
{
    Registry& r = registry();
    {
        std::shared_lock lock(r.mutex);
        if (r.loadingBuiltins)
            addScreenMenus(name, access, rights);
    }
    auto entry = std::make_shared<const RegisteredProcedure>(
        RegisteredProcedure{std::move(procedure), access, std::move(rights)});
    const QString key = name.trimmed().toLower();
    std::unique_lock lock(r.mutex);
    r.claim(key);
    r.procedures.insert(key, std::move(entry));
    r.generation.fetch_add(1, std::memory_order_release);
}

void unregisterProcedure(const QString& name)
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    r.procedures.remove(name.trimmed().toLower());
    r.generation.fetch_add(1, std::memory_order_release);
}

void registerStatement(const QString& statement, Procedure handler, Access access, Rights rights)
{
    // Calls are looked up among the statements only when they start with a statement
    // keyword (startsWithSqlKeyword): any other wording would never be found.
    if (!startsWithSqlKeyword(statement))
        throw std::invalid_argument("registerStatement: the statement must start with a statement keyword");
    Registry& r = registry();
    QString key = normaliseStatement(statement);
    const bool slotted = key.contains(u'?');
    if (slotted) {
        // The wording as a call's text is reduced: every literal of its own would be a slot.
        QStringList literals;
        if (!statementSlots(statement, &key, &literals) || !literals.isEmpty())
            throw std::invalid_argument("registerStatement: a statement with slots holds no literal of its own");
    }
    std::unique_lock lock(r.mutex);
    r.claim(QStringLiteral("statement ") + key);
    RegisteredProcedure entry{std::move(handler), access, std::move(rights)};
    if (slotted)
        r.slotStatements.insert(key, std::move(entry));
    else
        r.statements.insert(key, std::move(entry));
}

void registerValuesStatement(const QString& statementHead, int valueCount, Procedure handler, Access access,
                             Rights rights)
{
    if (!startsWithSqlKeyword(statementHead))
        throw std::invalid_argument("registerValuesStatement: the statement must start with a statement keyword");
    Registry& r = registry();
    const QString key = normaliseStatement(statementHead);
    std::unique_lock lock(r.mutex);
    r.claim(QStringLiteral("statement ") + key);
    r.valuesStatements.insert(key, Registry::ValuesStatement{valueCount, RegisteredProcedure{std::move(handler), access, std::move(rights)}});
}

namespace {

// Where the word "values" (any letter case, outside quotes) followed by "(" begins in
// `text`, and where its list opens; -1 when there is none.
qsizetype valuesKeyword(const QString& text, qsizetype* listStart)
{
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || (i > 0 && (text.at(i - 1).isLetterOrNumber() || text.at(i - 1) == u'_')))
            continue;
        if (text.mid(i, 6).compare(QLatin1String("values"), Qt::CaseInsensitive) != 0)
            continue;
        qsizetype j = i + 6;
        while (j < text.size() && text.at(j).isSpace())
            ++j;
        if (j < text.size() && text.at(j) == u'(') {
            *listStart = j;
            return i;
        }
    }
    return -1;
}

} // namespace

bool findValuesStatement(const QString& text, RegisteredProcedure* out, Args* args)
{
    registerBuiltinProcedures();
    qsizetype open = -1;
    const qsizetype at = valuesKeyword(text, &open);
    if (at < 0)
        return false;
    const QString head = normaliseStatement(QStringView(text).left(at + 6));
    Registry::ValuesStatement found;
    {
        Registry& r = registry();
        std::shared_lock lock(r.mutex);
        auto it = r.valuesStatements.constFind(head);
        if (it == r.valuesStatements.constEnd())
            return false;
        found = it.value();
    }
    // The list: from its "(" to the ")" that ends the text (a closing ";" may follow).
    QString rest = text.mid(open + 1).trimmed();
    while (rest.endsWith(u';'))
        rest = rest.chopped(1).trimmed();
    if (!rest.endsWith(u')'))
        return false;
    rest.chop(1);
    // The values read as a call's arguments: literals only, never SQL.
    ParsedCall call;
    CallTextError error;
    if (!parseCallText(QStringLiteral("values ") + rest, &call, &error))
        return false;
    if (call.arguments.size() != found.valueCount)
        return false;
    *out = found.entry;
    *args = Args(std::move(call.arguments));
    return true;
}

namespace detail {

void loadingBuiltins(bool on)
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    r.loadingBuiltins = on;
}

} // namespace detail

QStringList builtinsRegisteredTwice()
{
    Registry& r = registry();
    std::shared_lock lock(r.mutex);
    return r.builtinsClaimedTwice;
}

bool declareProcedure(const QString& name, const QList<platform::ProcedureParameter>& parameters,
                      const QStringList& uses)
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    auto it = r.procedures.find(name.trimmed().toLower());
    if (it == r.procedures.end())
        return false;
    // Entries are shared with calls running now: a declaration replaces the entry.
    auto entry = std::make_shared<RegisteredProcedure>(**it);
    entry->parameters = parameters;
    entry->uses = uses;
    *it = std::move(entry);
    r.generation.fetch_add(1, std::memory_order_release);
    return true;
}

bool procedureServes(const QString& name, const QString& use)
{
    const auto found = findProcedure(name.trimmed());
    return found && found->uses.contains(use, Qt::CaseInsensitive);
}

std::shared_ptr<const RegisteredProcedure> findProcedure(const QString& name)
{
    registerBuiltinProcedures();
    Registry& r = registry();
    // Names are nearly always sent in lower case: then the name is the key as it stands.
    const bool lower = std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.unicode() < 0x80 && !(c.unicode() >= u'A' && c.unicode() <= u'Z');
    });
    const QString key = lower ? name : name.toLower();
    std::shared_lock lock(r.mutex);
    return r.procedures.value(key);
}

quint64 procedureRegistryGeneration()
{
    return registry().generation.load(std::memory_order_acquire);
}

bool findProcedure(const QString& name, RegisteredProcedure* out)
{
    const auto entry = findProcedure(name);
    if (!entry)
        return false;
    *out = *entry;
    return true;
}

namespace {

// The sorted keys of the registry's tables, the built-in procedures registered first.
template <class... Tables>
QStringList registeredKeys(Tables Registry::*... tables)
{
    registerBuiltinProcedures();
    Registry& r = registry();
    std::shared_lock lock(r.mutex);
    QStringList keys;
    ((keys += (r.*tables).keys()), ...);
    keys.sort();
    return keys;
}

} // namespace

QStringList registeredProcedureNames()
{
    return registeredKeys(&Registry::procedures);
}

QStringList registeredStatements()
{
    return registeredKeys(&Registry::statements, &Registry::slotStatements);
}

QStringList registeredValuesStatements()
{
    return registeredKeys(&Registry::valuesStatements);
}

bool findValuesStatementHead(const QString& normalisedHead, RegisteredProcedure* out)
{
    registerBuiltinProcedures();
    Registry& r = registry();
    std::shared_lock lock(r.mutex);
    const auto it = r.valuesStatements.constFind(normalisedHead);
    if (it == r.valuesStatements.constEnd())
        return false;
    *out = it.value().entry;
    return true;
}

bool statementSlots(QStringView text, QString* wording, QStringList* literals)
{
    auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#'; };
    QString shape;
    shape.reserve(text.size());
    literals->clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        const bool afterWord = i > 0 && wordChar(text.at(i - 1));
        const bool national = (c == u'N' || c == u'n') && i + 1 < n && text.at(i + 1) == u'\'' && !afterWord;
        if (c == u'\'' || national) {
            qsizetype j = i + (national ? 2 : 1);
            bool closed = false;
            while (j < n) {
                if (text.at(j) == u'\'') {
                    if (j + 1 < n && text.at(j + 1) == u'\'') {
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                ++j;
            }
            if (!closed)
                return false;
            literals->append(text.mid(i, j - i).toString());
            shape += u'?';
            i = j;
            continue;
        }
        if (!afterWord && (c.isDigit() || (c == u'-' && i + 1 < n && text.at(i + 1).isDigit()))) {
            qsizetype j = i + 1;
            while (j < n && (text.at(j).isDigit() || text.at(j) == u'.'))
                ++j;
            if (j >= n || !wordChar(text.at(j))) {
                literals->append(text.mid(i, j - i).toString());
                shape += u'?';
                i = j;
                continue;
            }
        }
        if (!afterWord && text.mid(i, 4).compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
            && (i + 4 >= n || !wordChar(text.at(i + 4)))) {
            literals->append(QStringLiteral("NULL"));
            shape += u'?';
            i += 4;
            continue;
        }
        shape += c;
        ++i;
    }
    *wording = normaliseStatement(shape);
    return true;
}

bool findSlotStatement(const QString& text, RegisteredProcedure* out, Args* args)
{
    registerBuiltinProcedures();
    QString wording;
    QStringList literals;
    if (!statementSlots(text, &wording, &literals) || literals.isEmpty())
        return false;
    {
        Registry& r = registry();
        std::shared_lock lock(r.mutex);
        auto it = r.slotStatements.constFind(wording);
        if (it == r.slotStatements.constEnd())
            return false;
        *out = it.value();
    }
    // The literals read as a call's arguments: values only, never SQL.
    ParsedCall call;
    CallTextError error;
    if (!parseCallText(QStringLiteral("values ") + literals.join(QStringLiteral(", ")), &call, &error))
        return false;
    *args = Args(std::move(call.arguments));
    return true;
}

bool findStatement(const QString& normalisedStatement, RegisteredProcedure* out)
{
    registerBuiltinProcedures();
    Registry& r = registry();
    std::shared_lock lock(r.mutex);
    auto it = r.statements.constFind(normalisedStatement);
    if (it == r.statements.constEnd()) {
        it = r.slotStatements.constFind(normalisedStatement);
        if (it == r.slotStatements.constEnd())
            return false;
    }
    *out = it.value();
    return true;
}

} // namespace server
