/*
 * Opens a database from a connect string or a file path, gives the engine interface its default
 * methods, and converts values to stored text and back. openStorage picks the engine and turns a
 * failed SQLite set-up into an error text. On the way in, a value becomes bytes through boundText
 * or boundTextInto, and the two refuse functions throw on what must not be stored. On the way out,
 * storedKindValue sends a text to the parser for its kind, and a text that does not parse stays a
 * text. ColumnTexts keeps recent texts of a result so that repeated ones can be recognised.
 */
#include "server/Storage.h"

#include "server/Postgres.h"
#include "server/Sqlite.h"
#include "server/StorageText.h"

#include <cmath>
#include <QLocale>
#include <cctype>
#include <cstring>

namespace server {

namespace {

// Copies of a QString share one buffer, so equal addresses settle the comparison without reading
// the letters. The size is tested first because it is the cheapest way to tell two texts apart.
bool sameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

bool sameTexts(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameText(a[i], b[i]))
            return false;
    return true;
}

} // namespace

// Works on the text alone, without parsing the SQL. An INSERT with no SELECT anywhere in it is
// answered at once; other statements are searched for the listed table names, in the exact case in
// which the list spells them.
bool plannedEachTime(const QByteArray& sql)
{
    const QByteArray text = sql.trimmed().toUpper();
    if (text.startsWith("INSERT") && !text.contains("SELECT"))
        return false;
    for (const char* table : kTablesPlannedEachTime) {
        const QByteArray name(table);
        for (qsizetype at = sql.indexOf(name); at >= 0; at = sql.indexOf(name, at + 1)) {
            const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
            const qsizetype end = at + name.size();
            // Only a whole word counts: a listed name T is not found in T_old or in MyT. After
            // such a partial hit the search goes on one character further, since the real name may
            // still follow.
            if ((at == 0 || !word(sql.at(at - 1))) && (end == sql.size() || !word(sql.at(end))))
                return true;
        }
    }
    return false;
}

// The cheap fields are compared before the texts. What qHash reads is derived from fields compared
// here, so equal shapes get equal hashes; a field added to the hash must be added here too.
bool operator==(const HelperShape& a, const HelperShape& b)
{
    return a.helper == b.helper && a.nullKeys == b.nullKeys && sameText(a.table, b.table) && sameTexts(a.names, b.names)
           && sameTexts(a.columns, b.columns) && sameText(a.orderBy, b.orderBy);
}

size_t qHash(const HelperShape& shape, size_t seed)
{
    // The table's length and a few of its letters, with the counts, tell nearly every shape
    // of a connection apart at a fraction of hashing the whole name (this runs on every
    // helper call); equality compares the rest.
    const QString& t = shape.table;
    const quint64 n = quint64(t.size());
    // The first, middle and last letters: for a name of 4 letters those at 0, 2 and 3, for one
    // letter the same one three times. The empty name is handled apart because it has no letter to
    // index.
    const quint64 letters = n == 0 ? 0 : quint64(t[0].unicode() ^ (t[n / 2].unicode() << 5) ^ (t[n - 1].unicode() << 10));
    // Each part has its own bits: helper 0-7, name length 8-15, letters 16-31, name count 32-39,
    // column count 40-47, order length 48-63. The masks keep a large value out of its neighbour's
    // bits; a length of 256 counts as 0, which costs at most a collision.
    const quint64 mix = quint64(quint8(shape.helper)) | (n & 0xff) << 8 | (letters & 0xffff) << 16
                        | (quint64(shape.names.size()) & 0xff) << 32 | (quint64(shape.columns.size()) & 0xff) << 40
                        | (quint64(shape.orderBy.size()) & 0xffff) << 48;
    // The multiplication spreads nullKeys over the whole word; a plain XOR would only change the
    // low bits, where the helper already sits.
    return ::qHash(mix ^ (shape.nullKeys * 0x9e3779b97f4a7c15ULL), seed);
}

// Runs the whole query and takes the first value of the first row. No row gives an invalid
// QVariant, so a caller that must tell that from a stored null has to use query.
QVariant Db::scalar(const QByteArray& sql, const QVariantList& binds)
{
    const platform::ResultTable table = query(sql, binds);
    if (table.rows.isEmpty() || table.rows.first().isEmpty())
        return QVariant();
    return table.rows.first().first();
}

void Db::queryTexts(const QByteArray& sql, const QVariantList& binds, const platform::CellTextWriter& writer,
                    platform::TextTable* out, const QList<std::pair<QString, char>>& kinds)
{
    platform::ResultTable table = query(sql, binds);
    // The kinds are applied before the conversion so that the writer is handed dates and times
    // rather than their stored texts.
    readKinds(table, kinds);
    *out = platform::textTableOf(std::move(table), writer);
}

void readKinds(platform::ResultTable& table, const QList<std::pair<QString, char>>& kinds)
{
    for (const auto& [name, kind] : kinds) {
        // Searched from the end, so where two columns share a name, the last one is converted and
        // the earlier one keeps its text. A name the result lacks is skipped.
        qsizetype column = table.columns.size() - 1;
        while (column >= 0 && table.columns.at(column).compare(name, Qt::CaseInsensitive) != 0)
            --column;
        if (column < 0)
            continue;
        for (QVariantList& row : table.rows) {
            QVariant& v = row[column];
            if (v.typeId() != QMetaType::QString)
                continue; // already typed (PostgreSQL), or null
            const QByteArray text = v.toString().toUtf8();
            if (const QVariant typed = storedKindValue(text.constData(), int(text.size()), kind); typed.isValid())
                v = typed;
        }
    }
}

// An invalid QVariant means that the text does not parse as the kind or that the kind is unknown;
// readKinds then leaves the cell as it was.
QVariant storedKindValue(const char* text, int size, char kind)
{
    if (kind == 'D') {
        if (const QDate d = parseStoredDate(text, size); d.isValid())
            return d;
    } else if (kind == 'S') {
        if (const QDateTime d = parseStoredDateTime(text, size); d.isValid())
            return d;
    } else if (kind == 'T') {
        if (const QTime t = parseStoredTime(text, size); t.isValid())
            return t;
    }
    return QVariant();
}

QStringList Db::texts(const QByteArray& sql, const QVariantList& binds)
{
    QStringList out;
    // value(0) gives an empty text for a row without columns, where indexing would be out of
    // range.
    for (const QVariantList& row : query(sql, binds).rows)
        out << row.value(0).toString();
    return out;
}

// The default for an engine that does not override it.
platform::ResultTable Db::runTypedStatement(const QString&, const TypedStatementLimits&)
{
    throw StorageError(StorageError::Kind::Other,
                       QStringLiteral("This database engine does not run typed statements."));
}

bool isConnectString(const QString& target)
{
    return !platform::ConnectionParams::parse(target).driver.isEmpty();
}

std::unique_ptr<Db> openStorage(const QString& target, bool create, int busyTimeoutMs, QString* error, bool* busy)
{
    if (isConnectString(target)) {
        const platform::ConnectionParams params = platform::ConnectionParams::parse(target);
        // The create flag and the busy pointer play no part for PostgreSQL; only the error text is
        // passed on.
        if (isPostgresDriver(params.driver))
            return PostgresDb::open(params, busyTimeoutMs, error);
        if (params.driver.trimmed().compare(QLatin1String("TORVEKA Embedded"), Qt::CaseInsensitive) != 0) {
            if (error)
                *error = QStringLiteral("The driver '%1' is not a storage engine of the server.").arg(params.driver);
            return nullptr;
        }
        // For the embedded driver the server field holds the target, which goes through the same
        // choice again and so normally ends as a file path.
        return openStorage(params.server, create, busyTimeoutMs, error, busy);
    }
    auto db = SqliteDb::open(target, create, error, busy);
    if (!db)
        return nullptr;
    try {
        // Configuring can throw although opening succeeded. The exception is turned into the
        // nullptr and error that callers of this function expect, and leaving the block destroys
        // the half-ready connection.
        db->configure(busyTimeoutMs);
    } catch (const StorageError& e) {
        if (busy && e.kind() == StorageError::Kind::Busy)
            *busy = true;
        if (error)
            *error = QStringLiteral("'%1' cannot be read: %2").arg(target, e.message());
        return nullptr;
    }
    return db;
}

// ---- values as text -------------------------------------------------------------------

QString storedDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Milliseconds are written only when they are not zero. The text carries no time zone, and
// parseStoredDateTime reads it back as local time.
QString storedDateTime(const QDateTime& dateTime)
{
    return dateTime.toString(dateTime.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                    : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString storedTime(const QTime& time)
{
    return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

// The type decides the form, independent of the system's locale. An invalid QVariant gives empty
// bytes, the same as an empty text, so a null has to be told apart before this call.
QByteArray boundText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QByteArray::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return QByteArray::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest digits that read back as the same double: 0.1 gives 0.1. A float is widened
        // first, so 0.1f gives 0.10000000149011612.
        return QLocale::c().toString(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
    case QMetaType::QDate:
        return storedDate(v.toDate()).toLatin1();
    case QMetaType::QDateTime:
        return storedDateTime(v.toDateTime()).toLatin1();
    case QMetaType::QTime:
        return storedTime(v.toTime()).toLatin1();
    case QMetaType::QByteArray:
        return v.toByteArray();
    default:
        return v.toString().toUtf8();
    }
}

// Looks at the full length of the bytes, not up to a terminator, so a zero in the middle is found.
// Applies to the encoded text, after boundText or boundTextInto.
void refuseNulCharacter(const QByteArray& boundText)
{
    if (std::memchr(boundText.constData(), 0, size_t(boundText.size())))
        throw StorageError(StorageError::Kind::Other,
                           QStringLiteral("A text value holds a NUL character (code 0), which cannot be stored."),
                           QStringLiteral("NUL"));
}

// Only the floating-point types are tested; a text that spells NaN passes.
void refuseNonFiniteNumber(const QVariant& value)
{
    if ((value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) && !std::isfinite(value.toDouble()))
        throw StorageError(StorageError::Kind::Other,
                           QStringLiteral("A number is not finite (NaN or an infinity) and cannot be stored."),
                           QStringLiteral("NAN"));
}

// Gives the same bytes as boundText but writes a plain ASCII text straight into the caller's
// buffer, which saves a temporary array when the buffer is reused from value to value.
void boundTextInto(const QVariant& value, QByteArray* out)
{
    if (value.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(value.constData());
        const qsizetype size = text.size();
        out->resize(size);
        char* bytes = out->data();
        const QChar* chars = text.constData();
        for (qsizetype i = 0; i < size; ++i) {
            // From 0x80 on a character takes more than one byte in UTF-8, so the size set above no
            // longer fits. The whole text is encoded again and replaces what was copied so far.
            if (chars[i].unicode() >= 0x80) {
                *out = text.toUtf8();
                return;
            }
            bytes[i] = char(chars[i].unicode());
        }
        return;
    }
    *out = boundText(value);
}

QString ColumnTexts::text(const char* data, int size)
{
    // The decoding is passed as a function, so it does not run before written calls for it.
    return written(data, size, [&] { return QString::fromUtf8(data, size); });
}

// Returns nullptr when the text is not to be kept, and then leaves found untouched. With found
// false the slot already carries the new text as its key, so the caller must fill in the matching
// value before the next look-up.
ColumnTexts::Slot* ColumnTexts::slotFor(const char* data, int size, bool* found)
{
    // The order matters: a text that is too long is not counted. The first kSmall look-ups return
    // here, so a small result never allocates the slots.
    if (off_ || size > kLongest || ++looked_ <= kSmall)
        return nullptr;
    if (!slots_)
        slots_ = std::make_unique<Slot[]>(kSlots);
    // FNV-1a over the bytes; the unsigned multiplication is meant to wrap.
    unsigned hash = 2166136261u;
    for (int i = 0; i < size; ++i)
        hash = (hash ^ static_cast<unsigned char>(data[i])) * 16777619u;
    // Each text has exactly one possible slot. Two texts that fall on the same one push each other
    // out, which costs a new decoding but never a wrong answer, since size and bytes are compared.
    Slot& slot = slots_[hash % kSlots];
    if (slot.size == size && std::memcmp(slot.bytes, data, size_t(size)) == 0) {
        ++found_;
        *found = true;
        return &slot;
    }
    // Judged once, at the 256th look-up past kSmall, if that one misses: with fewer than 64 hits
    // the texts repeat too seldom, so the slots are freed and off_ ends later calls at the first
    // test.
    if (looked_ == kSmall + 256 && found_ < 64) {
        off_ = true;
        slots_.reset();
        return nullptr;
    }
    slot.size = size;
    std::memcpy(slot.bytes, data, size_t(size));
    *found = false;
    return &slot;
}

namespace {

// Digits at [from, from + count) as a number; -1 when one is no digit.
int digits(const char* text, int size, int from, int count)
{
    // Makes a text that is too short read as no number, so callers can ask for digits past its
    // end.
    if (from + count > size)
        return -1;
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "HH:mm[:ss[.f...]]" at `from`, to the end of the text.
QTime timeAt(const char* text, int size, int from)
{
    const int hour = digits(text, size, from, 2);
    const int minute = digits(text, size, from + 3, 2);
    // The digit checks come first: a valid minute proves that the text reaches from + 5, so the
    // colon at from + 2 can be read.
    if (hour < 0 || minute < 0 || text[from + 2] != ':')
        return {};
    int second = 0;
    int msec = 0;
    int at = from + 5;
    if (at < size) {
        if (text[at] != ':' || (second = digits(text, size, at + 1, 2)) < 0)
            return {};
        at += 3;
        if (at < size) {
            if (text[at] != '.')
                return {};
            // The first three decimals count and later ones are cut off, as scale falls 100, 10,
            // 1, 0: .5 gives 500 and .1239 gives 123. They must still be digits.
            int scale = 100;
            for (++at; at < size; ++at) {
                if (text[at] < '0' || text[at] > '9')
                    return {};
                msec += (text[at] - '0') * scale;
                scale /= 10;
            }
        }
    }
    // Ranges are left to QTime: 25:00 has good digits but yields an invalid time.
    return QTime(hour, minute, second, msec);
}

} // namespace

QDate parseStoredDate(const char* text, int size)
{
    // Needs ten characters and ignores what follows them, so a date with a time after it gives its
    // date. The size test also guards the two reads beside it.
    if (size < 10 || text[4] != '-' || text[7] != '-')
        return {};
    const int year = digits(text, size, 0, 4);
    const int month = digits(text, size, 5, 2);
    const int day = digits(text, size, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

QDateTime parseStoredDateTime(const char* text, int size)
{
    const QDate date = parseStoredDate(text, size);
    if (!date.isValid())
        return {};
    // A date alone means midnight. Past this line the text is longer than ten characters, so
    // text[10] exists.
    if (size == 10)
        return QDateTime(date, QTime(0, 0));
    if (text[10] != ' ' && text[10] != 'T')
        return {};
    // timeAt reads to the end of the text, so a trailing zone such as Z makes the whole value
    // invalid.
    const QTime time = timeAt(text, size, 11);
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

QTime parseStoredTime(const char* text, int size)
{
    return timeAt(text, size, 0);
}

} // namespace server
