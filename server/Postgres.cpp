#include "server/Postgres.h"

#include "server/StorageText.h"

#include <QJsonArray>
#include <QSet>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtEndian>
#include <bit>
#include <cstdio>
#include <cstring>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>

namespace server {

namespace {

// Type OIDs of the columns we read (pg_type.h).
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// Workstations migrating at once wait for each other on this advisory lock.
constexpr qint64 kSchemaLockKey = 0x746f7276656b61; // "torveka"

void noNotices(void*, const char*) {}

bool isWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

QByteArray quoteIdentifier(const QString& name)
{
    return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}

// Account names reach CREATE ROLE as identifiers and verifiers as literals: utility
// statements take no parameters, so both are checked to their plain forms first.
bool plainAccountName(const QString& uid)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.@-]{1,63}$"));
    return pattern.match(uid).hasMatch();
}

bool plainVerifier(const QString& verifier)
{
    static const QRegularExpression pattern(
        QStringLiteral("^SCRAM-SHA-256\\$[0-9]+:[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$"));
    return pattern.match(verifier).hasMatch();
}

qint64 parseInteger(const char* text, int size, bool* ok)
{
    qint64 value = 0;
    const auto [end, ec] = std::from_chars(text, text + size, value);
    *ok = ec == std::errc() && end == text + size;
    return value;
}

double parseDouble(const char* text, int size)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text, text + size, value);
    if (ec == std::errc() && end == text + size)
        return value;
    const QByteArray word(text, size);
    if (word == "NaN")
        return std::nan("");
    if (word == "Infinity")
        return HUGE_VAL;
    if (word == "-Infinity")
        return -HUGE_VAL;
    return 0;
}

// A numeric reads as SQLite's NUMERIC column does: whole values as integers.
QVariant numericValue(const char* text, int size)
{
    int dot = -1;
    for (int i = 0; i < size; ++i) {
        if (text[i] == '.') {
            dot = i;
        } else if (text[i] == 'e' || text[i] == 'E' || text[i] == 'N' || text[i] == 'I') {
            return parseDouble(text, size);
        }
    }
    int wholeSize = size;
    if (dot >= 0) {
        for (int i = dot + 1; i < size; ++i)
            if (text[i] != '0')
                return parseDouble(text, size);
        wholeSize = dot;
    }
    bool ok = false;
    const qint64 whole = parseInteger(text, wholeSize, &ok);
    if (ok)
        return qlonglong(whole);
    return parseDouble(text, size);
}

// The types read into typed values; every other column is read as its text.
bool typedOid(Oid type)
{
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kBool:
    case kFloat4:
    case kFloat8:
    case kNumeric:
    case kDate:
    case kTimestamp:
    case kTimestampTz:
    case kTime:
    case kBytea:
        return true;
    default:
        return false;
    }
}

QVariant cellValue(const PGresult* res, int row, int column, Oid type, ColumnTexts& texts)
{
    if (PQgetisnull(res, row, column))
        return QVariant();
    const char* text = PQgetvalue(res, row, column);
    const int size = PQgetlength(res, row, column);
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
        bool ok = false;
        const qint64 value = parseInteger(text, size, &ok);
        return ok ? QVariant(qlonglong(value)) : QVariant(QString::fromLatin1(text, size));
    }
    case kBool:
        // SQLite answers comparisons as 1 and 0.
        return QVariant(qlonglong(size > 0 && text[0] == 't' ? 1 : 0));
    case kFloat4:
    case kFloat8:
        return parseDouble(text, size);
    case kNumeric:
        return numericValue(text, size);
    case kDate: {
        const QDate date = parseStoredDate(text, size);
        return date.isValid() ? QVariant(date) : QVariant(QString::fromLatin1(text, size));
    }
    case kTimestamp: {
        const QDateTime value = parseStoredDateTime(text, size);
        return value.isValid() ? QVariant(value) : QVariant(QString::fromLatin1(text, size));
    }
    case kTimestampTz: {
        const QDateTime value = QDateTime::fromString(QString::fromLatin1(text, size), Qt::ISODateWithMs);
        return value.isValid() ? QVariant(value.toLocalTime()) : QVariant(QString::fromLatin1(text, size));
    }
    case kTime: {
        const QTime time = parseStoredTime(text, size);
        return time.isValid() ? QVariant(time) : QVariant(QString::fromLatin1(text, size));
    }
    case kBytea: {
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return data;
    }
    default:
        return texts.text(text, size);
    }
}

// ---- results in PostgreSQL's binary form ----------------------------------------------
// The server sends numbers, dates and times of a query whose every column is of these
// types in its binary form: no text to write there nor to read here.

bool binaryReadable(Oid type)
{
    switch (type) {
    case kBool:
    case kBytea:
    case kInt8:
    case kInt2:
    case kInt4:
    case kText:
    case kOid:
    case kFloat4:
    case kFloat8:
    case kDate:
    case kTime:
    case kTimestamp:
    case kTimestampTz:
    case kNumeric:
    case 19:   // name
    case 705:  // unknown
    case 1042: // bpchar
    case 1043: // varchar
        return true;
    default:
        return false;
    }
}

template <typename T>
T bigEndian(const char* data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    return qFromBigEndian(value);
}

// PostgreSQL's days and microseconds count from 2000-01-01.
const QDate kPostgresEpoch(2000, 1, 1);

QDateTime fromMicroseconds(qint64 micros)
{
    qint64 days = micros / 86400000000LL;
    qint64 rest = micros % 86400000000LL;
    if (rest < 0) {
        rest += 86400000000LL;
        --days;
    }
    return QDateTime(kPostgresEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(rest / 1000)));
}

// numeric: digit count, weight, sign, scale, then base-10000 digits. Whole values read as
// integers, others as doubles, as the text form does.
QVariant binaryNumeric(const char* data, int size)
{
    if (size < 8)
        return QVariant();
    const int digits = bigEndian<qint16>(data);
    const int weight = bigEndian<qint16>(data + 2);
    const quint16 sign = bigEndian<quint16>(data + 4);
    if (sign == 0xC000)
        return std::nan("");
    if (sign == 0xD000)
        return HUGE_VAL;
    if (sign == 0xF000)
        return -HUGE_VAL;
    if (size < 8 + 2 * digits)
        return QVariant();
    const bool negative = sign == 0x4000;
    if (digits <= weight + 1 && weight < 4) {
        qint64 whole = 0;
        for (int i = 0; i <= weight; ++i)
            whole = whole * 10000 + (i < digits ? bigEndian<qint16>(data + 8 + 2 * i) : 0);
        return qlonglong(negative ? -whole : whole);
    }
    // 0.<groups> times 10000 to the power weight + 1, as decimal text, so that the double
    // is the one the text form reads. Groups beyond a double's precision are left out.
    char text[8 + 16 * 4 + 16];
    int n = 0;
    if (negative)
        text[n++] = '-';
    text[n++] = '0';
    text[n++] = '.';
    for (int i = 0; i < std::min(digits, 16); ++i) {
        const int group = bigEndian<qint16>(data + 8 + 2 * i);
        text[n++] = char('0' + group / 1000);
        text[n++] = char('0' + group / 100 % 10);
        text[n++] = char('0' + group / 10 % 10);
        text[n++] = char('0' + group % 10);
    }
    n += std::snprintf(text + n, sizeof text - size_t(n), "e%d", 4 * (weight + 1));
    return parseDouble(text, n);
}

QVariant binaryCell(const PGresult* res, int row, int column, Oid type, ColumnTexts& texts)
{
    if (PQgetisnull(res, row, column))
        return QVariant();
    const char* data = PQgetvalue(res, row, column);
    const int size = PQgetlength(res, row, column);
    switch (type) {
    case kInt2:
        return qlonglong(bigEndian<qint16>(data));
    case kInt4:
        return qlonglong(bigEndian<qint32>(data));
    case kOid:
        return qlonglong(bigEndian<quint32>(data));
    case kInt8:
        return qlonglong(bigEndian<qint64>(data));
    case kBool:
        return qlonglong(size > 0 && data[0] ? 1 : 0);
    case kFloat4:
        return double(std::bit_cast<float>(bigEndian<quint32>(data)));
    case kFloat8:
        return std::bit_cast<double>(bigEndian<quint64>(data));
    case kNumeric:
        return binaryNumeric(data, size);
    case kDate:
        return kPostgresEpoch.addDays(bigEndian<qint32>(data));
    case kTime:
        return QTime::fromMSecsSinceStartOfDay(int(bigEndian<qint64>(data) / 1000));
    case kTimestamp:
        return fromMicroseconds(bigEndian<qint64>(data));
    case kTimestampTz: {
        QDateTime utc = fromMicroseconds(bigEndian<qint64>(data));
        utc.setTimeSpec(Qt::UTC);
        return utc.toLocalTime();
    }
    case kBytea:
        return QByteArray(data, size);
    default:
        return texts.text(data, size);
    }
}

// The probe that tells the types of parameters PostgreSQL cannot infer where they are
// only tested for NULL ("?1 IS NULL OR col = ?1" names ?1 first where it has no type).
QByteArray withoutNullTests(const QByteArray& sql)
{
    static const QRegularExpression test(QStringLiteral("\\$\\d+\\s+IS\\s+(NOT\\s+)?NULL\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(sql);
    text.replace(test, QStringLiteral("TRUE"));
    return text.toUtf8();
}

bool mentions(const QByteArray& sql, int parameter)
{
    static const QRegularExpression any(QStringLiteral("\\$(\\d+)"));
    const QString text = QString::fromUtf8(sql);
    for (auto it = any.globalMatch(text); it.hasNext();)
        if (it.next().captured(1).toInt() == parameter)
            return true;
    return false;
}

QString sqlState(const PGresult* res)
{
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QString::fromLatin1(state) : QString();
}

} // namespace

bool isPostgresDriver(const QString& driverName)
{
    return driverName.trimmed().compare(QLatin1String(kPostgresDriverName), Qt::CaseInsensitive) == 0;
}

// ---- the text of a statement ----------------------------------------------------------

PostgresText translateForPostgres(const QByteArray& sql)
{
    PostgresText out;
    QByteArray& o = out.sql;
    o.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    const char* s = sql.constData();
    QByteArray previousWord;
    bool patternNext = false; // the operand after LIKE

    auto copyQuoted = [&](qsizetype& i, char quote) {
        const qsizetype start = i++;
        while (i < n) {
            if (s[i] == quote) {
                if (i + 1 < n && s[i + 1] == quote) {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
        o.append(s + start, i - start);
    };

    for (qsizetype i = 0; i < n;) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            o.append(c);
            ++i;
            continue;
        }
        const bool pattern = patternNext;
        patternNext = false;
        if (c == '\'') {
            copyQuoted(i, '\'');
            if (pattern)
                o.append(" COLLATE \"C\"");
            previousWord.clear();
            continue;
        }
        if (c == '"') {
            const qsizetype start = i;
            copyQuoted(i, '"');
            if (previousWord == "AS") {
                const QString alias = QString::fromUtf8(sql.mid(start + 1, i - start - 2)).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                out.aliases.insert(alias, alias);
            }
            previousWord.clear();
            if (pattern)
                out.error = QStringLiteral("The pattern of LIKE must be a placeholder or a text literal.");
            continue;
        }
        if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            const qsizetype end = sql.indexOf('\n', i);
            const qsizetype stop = end < 0 ? n : end;
            o.append(s + i, stop - i);
            i = stop;
            patternNext = pattern;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            o.append(s + i, stop - i);
            i = stop;
            patternNext = pattern;
            continue;
        }
        if (c == '?') {
            qsizetype j = i + 1;
            int number = 0;
            while (j < n && s[j] >= '0' && s[j] <= '9')
                number = number * 10 + (s[j++] - '0');
            if (j == i + 1)
                number = out.parameters + 1; // a bare ? takes the next number, as in SQLite
            out.parameters = std::max(out.parameters, number);
            o.append('$').append(QByteArray::number(number));
            if (pattern)
                o.append("::text COLLATE \"C\"");
            i = j;
            previousWord.clear();
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && (isWordChar(s[j]) || s[j] == '$'))
                ++j;
            const QByteArray word = sql.mid(i, j - i);
            const QByteArray upper = word.toUpper();
            if (pattern)
                out.error = QStringLiteral("The pattern of LIKE must be a placeholder or a text literal.");
            if (upper == "LIKE") {
                // SQLite's LIKE ignores the case of ASCII letters, whatever the column's
                // collation; so does ILIKE under the C collation, which also keeps
                // PostgreSQL from refusing LIKE on a NOCASE column.
                o.append("ILIKE");
                patternNext = true;
            } else {
                o.append(word);
                if (previousWord == "AS" && !(word.at(0) >= '0' && word.at(0) <= '9'))
                    out.aliases.insert(QString::fromUtf8(word).toLower(), QString::fromUtf8(word));
            }
            previousWord = upper;
            i = j;
            continue;
        }
        if (pattern)
            out.error = QStringLiteral("The pattern of LIKE must be a placeholder or a text literal.");
        o.append(c);
        previousWord.clear();
        ++i;
    }
    return out;
}

// ---- commands -------------------------------------------------------------------------

struct PostgresDb::Command {
    enum class Kind { Text, Prepare, Describe, Execute } kind = Kind::Text;
    QByteArray text;  // SQL of Text and Prepare, statement name otherwise
    QByteArray name;  // Prepare
    std::vector<unsigned int> types;
    QList<QByteArray> values;
    std::vector<bool> nulls;
    int resultFormat = 0; // Execute: 1 for the binary form
    // Queued by insertOnceWithNext: its key standing already means the call was sent again.
    bool duplicateMeansSentAgain = false;
};

struct PostgresDb::PendingCheck {
    Command command;
    QByteArray sql;
    QVariantList binds;
    CheckDecision decide;
};

PostgresDb::PostgresDb(pg_conn* conn, int busyTimeoutMs) : conn_(conn), busyTimeoutMs_(busyTimeoutMs) {}

PostgresDb::~PostgresDb()
{
    PQfinish(conn_);
}

std::unique_ptr<PostgresDb> PostgresDb::open(const platform::ConnectionParams& params, int busyTimeoutMs,
                                             QString* error)
{
    QList<QByteArray> keys;
    QList<QByteArray> values;
    auto add = [&](const char* key, const QString& value) {
        if (!value.trimmed().isEmpty()) {
            keys << key;
            values << value.trimmed().toUtf8();
        }
    };
    // SERVER: a host, host:port, [address]:port, a socket folder, or several of them
    // separated by commas (a primary and its standbys, with TARGET_SESSION_ATTRS).
    QStringList hosts;
    QStringList ports;
    bool anyPort = false;
    for (const QString& part : params.server.split(u',', Qt::SkipEmptyParts)) {
        QString host = part.trimmed();
        QString port;
        if (host.startsWith(u'[')) {
            const qsizetype close = host.indexOf(u']');
            if (close > 0) {
                if (host.mid(close + 1).startsWith(u':'))
                    port = host.mid(close + 2);
                host = host.mid(1, close - 1);
            }
        } else if (!host.startsWith(u'/') && host.count(u':') == 1) {
            port = host.section(u':', 1);
            host = host.section(u':', 0, 0);
        }
        hosts << host;
        ports << port;
        anyPort = anyPort || !port.isEmpty();
    }
    add("host", hosts.join(u','));
    add("port", anyPort ? ports.join(u',') : params.keys.value(QStringLiteral("PORT")));
    add("dbname", params.database);
    add("user", params.uid);
    if (!params.pwd.isEmpty()) {
        keys << "password";
        values << params.pwd.toUtf8();
    }
    static const char* const passedThrough[] = {"sslmode", "sslrootcert", "sslcert", "sslkey", "sslcrl",
                                                "sslcrldir", "sslsni", "connect_timeout",
                                                "target_session_attrs", "application_name"};
    for (const char* key : passedThrough)
        add(key, params.keys.value(QString::fromLatin1(key).toUpper()));
    if (!keys.contains("application_name"))
        add("application_name", QStringLiteral("torveka"));
    if (!keys.contains("connect_timeout"))
        add("connect_timeout", QStringLiteral("15"));
    add("client_encoding", QStringLiteral("UTF8"));
    // Dates read and written as yyyy-MM-dd; a lock held beyond the busy time-out fails the
    // call with 3146 as a busy SQLite file does. No JIT compilation: a call's statements
    // run in milliseconds, and the planner's cost of a walk cut short by a LIMIT or of a
    // sub-select per row passes the JIT's threshold at any warehouse's size, so a
    // compilation of 30 ms and more was paid on a look-up that runs in 3.
    add("options", QStringLiteral("-c DateStyle=ISO,YMD -c lock_timeout=%1 -c jit=off").arg(std::max(0, busyTimeoutMs)));

    std::vector<const char*> k;
    std::vector<const char*> v;
    for (int i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        if (error)
            *error = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed()
                          : QStringLiteral("Out of memory.");
        PQfinish(conn);
        return nullptr;
    }
    PQsetNoticeProcessor(conn, noNotices, nullptr);
    if (PQenterPipelineMode(conn) != 1) {
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        return nullptr;
    }
    return std::unique_ptr<PostgresDb>(new PostgresDb(conn, busyTimeoutMs));
}

bool PostgresDb::connected() const
{
    return PQstatus(conn_) == CONNECTION_OK;
}

void PostgresDb::refuseWritesOutsideWriteCalls()
{
    execScript("SET default_transaction_read_only = on");
    readOnlyByDefault_ = true;
}

QString PostgresDb::location() const
{
    return QStringLiteral("%1@%2:%3")
        .arg(QString::fromUtf8(PQdb(conn_)), QString::fromUtf8(PQhost(conn_)), QString::fromUtf8(PQport(conn_)));
}

void PostgresDb::setSessionValues(const QByteArray& select, const QList<QByteArray>& values)
{
    Command set{Command::Kind::Text, select, {}, {}, {}, {}};
    set.values = values;
    set.nulls.assign(size_t(values.size()), false);
    std::vector<Command> commands;
    commands.push_back(std::move(set));
    const std::vector<Result> results = run(std::move(commands));
    if (!results.front() || PQresultStatus(results.front().get()) != PGRES_TUPLES_OK)
        raise(results.front().get());
}

void PostgresDb::setWaitLimits(int lockWaitMs, int idleTransactionMs)
{
    setSessionValues("SELECT set_config('lock_timeout', $1, false), "
                     "set_config('idle_in_transaction_session_timeout', $2, false)",
                     {QByteArray::number(std::max(0, lockWaitMs)), QByteArray::number(std::max(0, idleTransactionMs))});
    // A session opened again after a lost link gets them again.
    lockWaitMs_ = lockWaitMs;
    idleTransactionMs_ = idleTransactionMs;
    waitLimitsSet_ = true;
}

void PostgresDb::raiseLost() const
{
    // The server ends a session whose transaction sat idle past the limit and closes the
    // link, often before its word of why can be read: a link lost inside a transaction
    // after that long is that.
    if (blockOpen_ && idleTransactionMs_ > 0 && lastAnswer_.isValid() && lastAnswer_.elapsed() >= idleTransactionMs_)
        throw StorageError(StorageError::Kind::Lost,
                           QStringLiteral("terminating connection due to idle-in-transaction timeout"),
                           QStringLiteral("25P03"));
    throw StorageError(StorageError::Kind::Lost,
                       QStringLiteral("The connection to the server was lost: %1")
                           .arg(QString::fromUtf8(PQerrorMessage(conn_)).trimmed()),
                       QStringLiteral("08006"));
}

void PostgresDb::raise(pg_result* result) const
{
    const QString state = sqlState(result);
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const QString message = primary ? QString::fromUtf8(primary)
                                    : QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    StorageError::Kind kind = StorageError::Kind::Other;
    if (state == u"40001" || state == u"40P01" || state == u"55P03")
        kind = StorageError::Kind::Busy;
    else if (state == u"57014")
        kind = StorageError::Kind::Timeout;
    else if (state.startsWith(u"08") || state == u"57P01" || state == u"57P02" || state == u"57P03" || state == u"25P03"
             || PQstatus(conn_) != CONNECTION_OK)
        kind = StorageError::Kind::Lost;
    throw StorageError(kind, message, state);
}

void PostgresDb::drain()
{
    int nulls = 0;
    while (deferred_ > 0) {
        PGresult* r = PQgetResult(conn_);
        if (!r) {
            // One empty answer ends each command; two in a row: nothing is left to read.
            if (PQstatus(conn_) != CONNECTION_OK || ++nulls > 1) {
                deferred_ = 0;
                return;
            }
            continue;
        }
        nulls = 0;
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC)
            --deferred_;
        PQclear(r);
    }
}

void PostgresDb::send(const QByteArray& text)
{
    if (PQsendQueryParams(conn_, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1
        && PQpipelineSync(conn_) == 1)
        ++deferred_;
}

std::vector<PostgresDb::Result> PostgresDb::run(std::vector<Command> commands, Rows* rows)
{
    for (const Command& c : commands) {
        int ok = 0;
        std::vector<const char*> values;
        std::vector<int> lengths;
        values.reserve(size_t(c.values.size()));
        lengths.reserve(size_t(c.values.size()));
        for (qsizetype i = 0; i < c.values.size(); ++i) {
            values.push_back(c.nulls[i] ? nullptr : c.values[i].constData());
            lengths.push_back(int(c.values[i].size()));
        }
        switch (c.kind) {
        case Command::Kind::Text:
            ok = PQsendQueryParams(conn_, c.text.constData(), int(values.size()),
                                   c.types.empty() ? nullptr : reinterpret_cast<const Oid*>(c.types.data()),
                                   values.data(), lengths.data(), nullptr, c.resultFormat);
            break;
        case Command::Kind::Prepare:
            ok = PQsendPrepare(conn_, c.name.constData(), c.text.constData(), int(c.types.size()),
                               reinterpret_cast<const Oid*>(c.types.data()));
            break;
        case Command::Kind::Describe:
            ok = PQsendDescribePrepared(conn_, c.text.constData());
            break;
        case Command::Kind::Execute:
            ok = PQsendQueryPrepared(conn_, c.text.constData(), int(values.size()), values.data(), lengths.data(),
                                     nullptr, c.resultFormat);
            break;
        }
        if (ok != 1)
            raiseLost();
    }
    if (PQpipelineSync(conn_) != 1)
        raiseLost();
    ++roundTrips_;

    // The answers of commands sent earlier without waiting come first.
    drain();
    std::vector<Result> results;
    results.reserve(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        // A query's rows are taken one by one as they arrive: a large answer is never held
        // whole by libpq beside the rows made of it. Where the mode cannot be had, the rows
        // come in one result as before.
        const bool byRow = rows && i + 1 == commands.size();
        if (byRow)
            PQsetSingleRowMode(conn_);
        PGresult* last = nullptr;
        while (PGresult* r = PQgetResult(conn_)) {
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_PIPELINE_SYNC) { // out of step: the link is no good
                PQclear(r);
                PQclear(last);
                raiseLost();
            }
            if (byRow && (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK)) {
                if (rows->textTable)
                    appendTextRows(r, rows);
                else
                    appendRows(r, rows);
            }
            if (status == PGRES_SINGLE_TUPLE) {
                PQclear(r);
                continue;
            }
            PQclear(last);
            last = r;
        }
        if (!last && PQstatus(conn_) != CONNECTION_OK)
            raiseLost();
        results.emplace_back(last, PQclear);
    }
    for (;;) {
        PGresult* r = PQgetResult(conn_);
        if (!r) {
            if (PQstatus(conn_) != CONNECTION_OK)
                raiseLost();
            continue;
        }
        const bool done = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (done)
            break;
    }
    lastAnswer_.start();
    return results;
}

void PostgresDb::reconnectIfLost()
{
    if (PQstatus(conn_) == CONNECTION_OK)
        return;
    // A server restarted or a link dropped between calls: the client's retry of a 3146
    // finds a fresh session. Statements prepared on the old one are gone with it.
    PQreset(conn_);
    cache_.clear();
    deferred_ = 0;
    timeoutSentMs_ = 0;
    if (PQstatus(conn_) == CONNECTION_OK) {
        PQenterPipelineMode(conn_);
        if (readOnlyByDefault_)
            refuseWritesOutsideWriteCalls();
        if (waitLimitsSet_)
            setWaitLimits(lockWaitMs_, idleTransactionMs_);
    }
}

PostgresDb::Result PostgresDb::prepareNamed(const QByteArray& name, const QByteArray& text,
                                           const std::vector<unsigned int>& types)
{
    // A failed prepare inside the call's transaction must not end the transaction: it is
    // tried under a savepoint.
    const bool guarded = blockOpen_;
    std::vector<Command> commands;
    if (guarded)
        commands.push_back({Command::Kind::Text, "SAVEPOINT torveka_prepare", {}, {}, {}, {}});
    commands.push_back({Command::Kind::Prepare, text, name, types, {}, {}});
    commands.push_back({Command::Kind::Describe, name, {}, {}, {}, {}});
    if (guarded)
        commands.push_back({Command::Kind::Text, "RELEASE SAVEPOINT torveka_prepare", {}, {}, {}, {}});
    std::vector<Result> results = run(std::move(commands));
    const size_t prepared = guarded ? 1 : 0;
    PGresult* prep = results[prepared].get();
    if (!prep || PQresultStatus(prep) != PGRES_COMMAND_OK) {
        Result failed = std::move(results[prepared]);
        if (guarded)
            run({{Command::Kind::Text, "ROLLBACK TO SAVEPOINT torveka_prepare", {}, {}, {}, {}},
                 {Command::Kind::Text, "RELEASE SAVEPOINT torveka_prepare", {}, {}, {}, {}}});
        raise(failed.get());
    }
    Result described = std::move(results[prepared + 1]);
    if (!described || PQresultStatus(described.get()) != PGRES_COMMAND_OK)
        raise(described.get());
    return described;
}

const PostgresDb::Statement& PostgresDb::statement(const QByteArray& sql)
{
    auto it = cache_.constFind(sql);
    if (it != cache_.constEnd())
        return it.value();
    const PostgresText text = translateForPostgres(sql);
    if (!text.error.isEmpty())
        throw StorageError(StorageError::Kind::Other, text.error);

    Statement st;
    st.name = "t" + QByteArray::number(++statementCounter_);
    std::vector<unsigned int> types(size_t(text.parameters), 0);
    Result described(nullptr, PQclear);
    try {
        described = prepareNamed(st.name, text.sql, types);
    } catch (const StorageError& e) {
        if (e.code() != u"42P08" && e.code() != u"42P18")
            throw;
        // Ask PostgreSQL for the types it infers where the parameters are used, then
        // prepare with them; a parameter only tested for NULL is text.
        const QByteArray probe = withoutNullTests(text.sql);
        for (int p = 1; p <= text.parameters; ++p)
            types[size_t(p - 1)] = mentions(probe, p) ? 0 : kText;
        const Result probed = prepareNamed("", probe, types);
        for (int p = 0; p < PQnparams(probed.get()) && p < text.parameters; ++p)
            types[size_t(p)] = PQparamtype(probed.get(), p);
        described = prepareNamed(st.name, text.sql, types);
    }
    // Columns are named as SQLite names them: an alias as written after AS.
    for (int i = 0; i < PQnfields(described.get()); ++i) {
        QString column = QString::fromUtf8(PQfname(described.get(), i));
        const auto alias = text.aliases.constFind(column.toLower());
        if (alias != text.aliases.constEnd())
            column = alias.value();
        st.columns << column;
        st.types << PQftype(described.get(), i);
    }
    st.binary = !st.types.isEmpty() && std::all_of(st.types.cbegin(), st.types.cend(), binaryReadable);
    st.parameters = text.parameters;
    if (plannedEachTime(sql)) {
        st.planEachTime = true;
        st.text = text.sql;
        st.parameterTypes = types;
    }
    return cache_.insert(sql, st).value();
}

PostgresDb::Command PostgresDb::executeCommand(const Statement& st, const QVariantList& binds, const QByteArray& sql)
{
    if (binds.size() > st.parameters && !(binds.isEmpty() && st.parameters == 0))
        throw StorageError(StorageError::Kind::Other,
                           QStringLiteral("%1 values for %2 parameters: %3")
                               .arg(binds.size())
                               .arg(st.parameters)
                               .arg(QString::fromUtf8(sql.left(80))));
    Command exec = st.planEachTime ? Command{Command::Kind::Text, st.text, {}, st.parameterTypes, {}, {}}
                                   : Command{Command::Kind::Execute, st.name, {}, {}, {}, {}};
    exec.resultFormat = st.binary ? 1 : 0;
    exec.values.reserve(st.parameters);
    for (int i = 0; i < st.parameters; ++i) {
        // A missing trailing value is NULL, as an unbound SQLite parameter.
        const QVariant v = i < binds.size() ? binds[i] : QVariant();
        exec.nulls.push_back(v.isNull());
        if (v.isNull()) {
            exec.values << QByteArray();
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = v.toByteArray();
            exec.values << "\\x" + bytes.toHex();
        } else {
            refuseNonFiniteNumber(v);
            exec.values << boundText(v);
            refuseNulCharacter(exec.values.last());
        }
    }
    return exec;
}

PostgresDb::Queued PostgresDb::takeQueued(std::vector<Command>& commands, size_t at)
{
    Queued taken{at, {}};
    taken.once.reserve(queued_.size());
    for (size_t i = 0; i < queued_.size(); ++i) {
        taken.once.push_back(queued_[i].duplicateMeansSentAgain);
        commands.insert(commands.begin() + qsizetype(at + i), std::move(queued_[i]));
    }
    queued_.clear();
    return taken;
}

bool PostgresDb::takeCheck(std::vector<Command>& commands)
{
    if (!check_)
        return false;
    commands.push_back(std::move(check_->command));
    return true;
}

void PostgresDb::decideCheck(std::vector<Result>& results, size_t at)
{
    const std::unique_ptr<PendingCheck> check = std::move(check_);
    pg_result* r = results[at].get();
    if (!r || PQresultStatus(r) != PGRES_TUPLES_OK)
        raise(r);
    const Statement& st = statement(check->sql);
    Rows rows;
    rows.table.columns = st.columns;
    rows.types = &st.types;
    appendRows(r, &rows);
    check->decide(rows.table);
}

void PostgresDb::flushPending()
{
    runWithPending({});
}

std::vector<PostgresDb::Result> PostgresDb::runWithPending(std::vector<Command> tail)
{
    std::vector<Command> commands;
    const bool beginNow = callActive_ && beginPending_ && !oneStatement_;
    if (beginNow) {
        startCall();
        commands.push_back({Command::Kind::Text, beginText(), {}, {}, {}, {}});
    }
    const size_t checkAt = commands.size();
    const bool checking = takeCheck(commands);
    statementsEver_ += checking ? 1 : 0;
    const Queued queued = takeQueued(commands, commands.size());
    if (commands.empty() && tail.empty())
        return {};
    for (Command& command : tail)
        commands.push_back(std::move(command));
    std::vector<Result> results = run(std::move(commands));
    if (beginNow) {
        if (!results.front() || PQresultStatus(results.front().get()) != PGRES_COMMAND_OK)
            raise(results.front().get());
        beginPending_ = false;
        blockOpen_ = true;
    }
    // What went ahead decides first: a failure there leaves the block open and aborted,
    // nothing behind it run, and the caller's rollback ends it.
    if (checking)
        decideCheck(results, checkAt);
    checkQueued(results, queued);
    return results;
}

void PostgresDb::checkQueued(const std::vector<Result>& results, const Queued& queued) const
{
    // In order: the first that failed decides (those behind it were not run).
    for (size_t i = 0; i < queued.once.size(); ++i) {
        pg_result* r = results[queued.at + i].get();
        if (queued.once[i] && r && PQresultStatus(r) == PGRES_FATAL_ERROR && sqlState(r) == u"23505")
            throw NoRowChanged();
        if (!r || PQresultStatus(r) != PGRES_COMMAND_OK)
            raise(r);
    }
}

PostgresDb::Result PostgresDb::execute(const QByteArray& sql, const QVariantList& binds, Rows* rows)
{
    if (!callActive_)
        reconnectIfLost();
    const Statement& st = statement(sql);
    if (rows) {
        rows->table.columns = st.columns;
        rows->types = &st.types;
    }
    Command exec = executeCommand(st, binds, sql);

    ++statementsEver_;
    if (callActive_ && ++statements_ > 1 && oneStatement_)
        throw SnapshotNeeded();
    if (callActive_ && beginPending_)
        startCall();
    std::vector<Command> commands;
    // A call's BEGIN goes with its first statement.
    const bool beginNow = callActive_ && beginPending_ && !oneStatement_;
    if (beginNow)
        commands.push_back({Command::Kind::Text, beginText(), {}, {}, {}, {}});
    const size_t checkAt = commands.size();
    const bool checking = takeCheck(commands);
    statementsEver_ += checking ? 1 : 0;
    const Queued queued = takeQueued(commands, commands.size());
    commands.push_back(std::move(exec));
    std::vector<Result> results = run(std::move(commands), rows);
    if (beginNow) {
        const PGresult* begun = results.front().get();
        if (begun && PQresultStatus(begun) == PGRES_COMMAND_OK) {
            beginPending_ = false;
            blockOpen_ = true;
        }
    }
    // What went ahead decides first: a statement after it may have failed because of it.
    if (checking)
        decideCheck(results, checkAt);
    checkQueued(results, queued);
    Result& result = results.back();
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        raise(result.get());
    return std::move(result);
}

void PostgresDb::startCall()
{
    // A changed time-out is set before the call's transaction begins, so that a call that
    // fails does not take it back with it.
    if (timeoutMs_ != timeoutSentMs_) {
        setSessionValues("SELECT set_config('statement_timeout', $1, false)", {QByteArray::number(timeoutMs_)});
        timeoutSentMs_ = timeoutMs_;
    }
}

qint64 PostgresDb::exec(const QByteArray& sql, const QVariantList& binds)
{
    const Result result = execute(sql, binds);
    const char* tuples = PQcmdTuples(result.get());
    return tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
}

void PostgresDb::appendRows(const pg_result* res, Rows* out)
{
    const int rows = PQntuples(res);
    const int columns = PQnfields(res);
    if (rows == 0)
        return;
    std::vector<ColumnTexts>& texts = out->texts;
    if (texts.size() < size_t(columns))
        texts.resize(size_t(columns));
    // Rows that come one at a time let the list grow as it does; a whole answer is sized once.
    if (rows > 1)
        out->table.rows.reserve(out->table.rows.size() + rows);
    const bool binary = columns > 0 && PQfformat(res, 0) == 1;
    for (int r = 0; r < rows; ++r) {
        QVariantList row(columns);
        QVariant* cell = row.data();
        for (int c = 0; c < columns; ++c)
            cell[c] = binary ? binaryCell(res, r, c, out->types->value(c), texts[size_t(c)])
                             : cellValue(res, r, c, out->types->value(c), texts[size_t(c)]);
        out->table.rows.append(std::move(row));
    }
}

platform::ResultTable PostgresDb::query(const QByteArray& sql, const QVariantList& binds)
{
    Rows rows;
    execute(sql, binds, &rows);
    return std::move(rows.table);
}

platform::ResultTable PostgresDb::runAsWritten(const QByteArray& text)
{
    Result result = runOutsidePipeline(text, false);
    PGresult* r = result.get();
    Rows rows;
    QList<unsigned int> types;
    for (int c = 0; c < PQnfields(r); ++c) {
        rows.table.columns.append(QString::fromUtf8(PQfname(r, c)));
        types.append(PQftype(r, c));
    }
    rows.types = &types;
    appendRows(r, &rows);
    return std::move(rows.table);
}

namespace {

// The functions a typed statement may call: plain computations on values, none that runs
// a statement of its own, reads a file or changes a setting.
bool typedFunctionAllowed(const QString& name)
{
    static const QSet<QString> allowed = {
        "count", "sum", "min", "max", "avg", "coalesce", "nullif", "greatest", "least", "upper", "lower", "trim",
        "btrim", "ltrim", "rtrim", "substr", "substring", "length", "char_length", "octet_length", "round", "trunc",
        "abs", "floor", "ceil", "ceiling", "mod", "power", "sqrt", "concat", "concat_ws", "replace", "left", "right",
        "lpad", "rpad", "position", "strpos", "split_part", "initcap", "reverse", "repeat", "to_char", "to_date",
        "to_number", "to_timestamp", "date_trunc", "date_part", "extract", "now", "age", "make_date", "string_agg",
        "array_agg", "bool_and", "bool_or", "every", "row_number", "rank", "dense_rank", "lag", "lead", "first_value",
        "last_value", "ntile", "nextval", "timezone", "row", "any", "all", "exists", "text", "date", "numeric",
        "timestamp", "int4", "int8", "float8", "bpchar", "varchar", "bool", "generate_series", "textcat", "format"};
    return allowed.contains(name.toLower());
}

// What a statement's plan (EXPLAIN VERBOSE, as JSON) reaches beyond `limits`, in words;
// empty when nothing does.
QString typedPlanProblem(const QJsonValue& node, const QString& schema, const Db::TypedStatementLimits& limits)
{
    static const QRegularExpression call(QStringLiteral("([A-Za-z_][A-Za-z0-9_$]*)\\("));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*"));
    static const QSet<QString> structural = {"Node Type", "Parent Relationship", "Join Type", "Strategy",
                                             "Partial Mode", "Scan Direction", "Operation", "Alias", "Index Name",
                                             "CTE Name", "Subplan Name", "Command", "Sort Method",
                                             "Conflict Resolution", "Schema", "Relation Name"};
    const auto problemIn = [&](const QString& text) -> QString {
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!typedFunctionAllowed(name))
                return QStringLiteral("the function %1").arg(name);
        }
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(0);
            if (!limits.columnAllowed(name))
                return QStringLiteral("the column %1").arg(name);
        }
        return QString();
    };
    if (node.isArray()) {
        for (const QJsonValue& item : node.toArray())
            if (const QString p = typedPlanProblem(item, schema, limits); !p.isEmpty())
                return p;
        return QString();
    }
    if (!node.isObject())
        return QString();
    const QJsonObject object = node.toObject();
    if (object.contains(QLatin1String("Relation Name"))) {
        const QString table = object.value(QLatin1String("Relation Name")).toString();
        const QString in = object.value(QLatin1String("Schema")).toString();
        if ((!in.isEmpty() && in != schema) || !limits.tableAllowed(table))
            return QStringLiteral("the table %1").arg(in.isEmpty() || in == schema ? table : in + u'.' + table);
    }
    if (object.contains(QLatin1String("Function Name"))) {
        const QString name = object.value(QLatin1String("Function Name")).toString();
        if (!typedFunctionAllowed(name))
            return QStringLiteral("the function %1").arg(name);
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        QString p;
        if (value.isString() && !structural.contains(it.key()))
            p = problemIn(value.toString());
        else if (value.isArray() && !value.toArray().isEmpty() && value.toArray().first().isString())
            for (const QJsonValue& item : value.toArray())
                if (p = problemIn(item.toString()); !p.isEmpty())
                    break;
        if (p.isEmpty() && (value.isObject() || value.isArray()))
            p = typedPlanProblem(value, schema, limits);
        if (!p.isEmpty())
            return p;
    }
    return QString();
}

} // namespace

platform::ResultTable PostgresDb::runTypedStatement(const QString& sql, const TypedStatementLimits& limits)
{
    const QByteArray text = sql.toUtf8();
    const auto refuse = [](const QString& what) {
        throw StorageError(StorageError::Kind::Other, QStringLiteral("The SQL query tool may not use %1.").arg(what));
    };
    // What the plan cannot show: the SET list of an ON CONFLICT, a result kept as a new
    // table (SELECT ... INTO). The server's own functions are refused by name.
    static const QRegularExpression kRefusedWords(
        QStringLiteral("\\b(pg_[a-z0-9_]*|set_config|[a-z_]*_to_xml[a-z_]*|dblink[a-z_]*|lo_[a-z_]+|conflict|into)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kInsertInto(QStringLiteral("\\binsert\\s+into\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString unquoted = QString::fromUtf8(text);
    unquoted.remove(QRegularExpression(QStringLiteral("'([^']|'')*'")));
    unquoted.remove(kInsertInto);
    if (const QRegularExpressionMatch m = kRefusedWords.match(unquoted); m.hasMatch())
        refuse(m.captured(1).toUpper() == u"INTO" || m.captured(1).toUpper() == u"CONFLICT" ? m.captured(1).toUpper()
                                                                                         : m.captured(1));
    const QString schema = scalar("SELECT current_schema()::text").toString();
    // The plan names every table the statement reaches and every function it calls;
    // nothing of the statement runs to make it.
    const platform::ResultTable plan = runAsWritten("EXPLAIN (VERBOSE, FORMAT JSON) " + text);
    const QJsonDocument document = QJsonDocument::fromJson(plan.rows.value(0).value(0).toString().toUtf8());
    if (const QString problem = typedPlanProblem(document.array(), schema, limits); !problem.isEmpty())
        refuse(problem);
    return runAsWritten(text);
}

void PostgresDb::appendTextRows(const pg_result* res, Rows* out)
{
    const int rows = PQntuples(res);
    const int columns = PQnfields(res);
    if (rows == 0)
        return;
    std::vector<ColumnTexts>& texts = out->texts;
    if (texts.size() < size_t(columns))
        texts.resize(size_t(columns));
    QList<QStringList>& table = out->textTable->rows;
    if (rows > 1)
        table.reserve(table.size() + rows);
    const bool binary = columns > 0 && PQfformat(res, 0) == 1;
    const platform::CellTextWriter& writer = *out->writer;
    if (!out->namedFound) {
        out->namedFound = true;
        const QStringList& names = out->table.columns;
        out->named = QByteArray(columns, 0);
        for (const auto& [name, kind] : *out->kinds) {
            for (qsizetype c = std::min<qsizetype>(names.size(), columns) - 1; c >= 0; --c) {
                if (names.at(c).compare(name, Qt::CaseInsensitive) == 0) {
                    out->named[c] = kind;
                    break;
                }
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(res, r, c)) {
                row.append(QString());
                continue;
            }
            const Oid type = out->types->value(c);
            if (!typedOid(type)) {
                // A text, in either form its bytes as they are.
                const char* bytes = PQgetvalue(res, r, c);
                const int size = PQgetlength(res, r, c);
                const char kind = out->named.at(c);
                if (kind) {
                    if (const QVariant typed = storedKindValue(bytes, size, kind); typed.isValid()) {
                        row.append(writer(typed));
                        continue;
                    }
                }
                row.append(texts[size_t(c)].text(bytes, size));
                continue;
            }
            const auto written = [&] {
                const QVariant value = binary ? binaryCell(res, r, c, type, texts[size_t(c)])
                                              : cellValue(res, r, c, type, texts[size_t(c)]);
                if (value.typeId() == QMetaType::LongLong)
                    return QString::number(value.toLongLong());
                if (value.typeId() == QMetaType::QString)
                    return value.toString();
                return writer(value);
            };
            // A number or a date the column repeats is written once, keyed by the bytes it
            // came as (the column's slots hold nothing else: its cells are never texts).
            row.append(type == kBytea ? written()
                                      : texts[size_t(c)].written(PQgetvalue(res, r, c), PQgetlength(res, r, c),
                                                                 written));
        }
        table.append(std::move(row));
    }
}

void PostgresDb::queryTexts(const QByteArray& sql, const QVariantList& binds, const platform::CellTextWriter& writer,
                            platform::TextTable* out, const QList<std::pair<QString, char>>& kinds)
{
    *out = platform::TextTable();
    Rows rows;
    rows.textTable = out;
    rows.writer = &writer;
    rows.kinds = &kinds;
    execute(sql, binds, &rows);
    out->columns = std::move(rows.table.columns);
}

void PostgresDb::execScript(const QByteArray& script)
{
    if (!callActive_)
        reconnectIfLost();
    runOutsidePipeline(script, true);
}

PostgresDb::Result PostgresDb::runOutsidePipeline(const QByteArray& text, bool severalStatements)
{
    if (callActive_ && ++statements_ > 1 && oneStatement_)
        throw SnapshotNeeded();
    if (callActive_ && ((beginPending_ && !oneStatement_) || check_ || !queued_.empty()))
        flushPending();
    drain();
    if (PQexitPipelineMode(conn_) != 1)
        raiseLost();
    // Several statements in one text need the simple protocol; one statement goes by the
    // extended protocol, which refuses a second one hidden in it.
    ++roundTrips_;
    PGresult* r = severalStatements
        ? PQexec(conn_, text.constData())
        : PQexecParams(conn_, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    Result result(r, PQclear);
    PQenterPipelineMode(conn_);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        raise(result.get());
    return result;
}

void PostgresDb::begin(Access access, bool oneStatement)
{
    const bool lost = PQstatus(conn_) != CONNECTION_OK;
    reconnectIfLost();
    if (PQstatus(conn_) != CONNECTION_OK)
        raiseLost();
    // A check asked for before the link was found lost names a statement of the old one.
    if (lost && check_)
        check_->command = executeCommand(statement(check_->sql), check_->binds, check_->sql);
    callActive_ = true;
    beginPending_ = true;
    blockOpen_ = false;
    access_ = access;
    oneStatement_ = access == Access::Read && oneStatement;
    statements_ = 0;
}

QByteArray PostgresDb::beginText() const
{
    // A read call's statements share the snapshot its first takes; a read-only
    // transaction never fails to serialize at this level.
    return access_ == Access::Write ? QByteArrayLiteral("BEGIN READ WRITE")
                                    : QByteArrayLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
}

void PostgresDb::insertOnceWithNext(const QByteArray& insert, const QVariantList& binds)
{
    if (!callActive_ || access_ != Access::Write) {
        Db::insertOnceWithNext(insert, binds);
        return;
    }
    // Without ON CONFLICT: the statements sent behind it in the same round trip, the
    // commit among them, must not run when its row stood, and only an error stops them.
    queued_.push_back(executeCommand(statement(insert), binds, insert));
    queued_.back().duplicateMeansSentAgain = true;
}

void PostgresDb::execLater(const QByteArray& sql, const QVariantList& binds)
{
    if (!callActive_ || access_ != Access::Write) {
        exec(sql, binds);
        return;
    }
    Command command = executeCommand(statement(sql), binds, sql);
    ++statementsEver_;
    ++statements_;
    queued_.push_back(std::move(command));
    // A procedure that inserts row after row without reading holds its statements and
    // their answers here and in libpq until the next statement: a few hundred at a time.
    constexpr size_t kMostWaiting = 500;
    if (queued_.size() >= kMostWaiting)
        flushPending();
}

void PostgresDb::sendWaiting()
{
    if (callActive_ && (check_ || !queued_.empty()))
        flushPending();
}

void PostgresDb::checkWithNext(const QByteArray& sql, const QVariantList& binds, const CheckDecision& decide,
                               std::optional<quint64>)
{
    // Sent with the call's BEGIN and first statement (the call begins next). Its statement
    // is prepared now: a link lost since the last call is found again first, as the BEGIN
    // would find it.
    reconnectIfLost();
    check_ = std::make_unique<PendingCheck>(PendingCheck{executeCommand(statement(sql), binds, sql), sql, binds, decide});
}

void PostgresDb::execAndCommit(const QByteArray& sql, const QVariantList& binds)
{
    if (!callActive_ || access_ != Access::Write) {
        exec(sql, binds);
        commit();
        return;
    }
    // Everything still waiting (the BEGIN, the check, the queued statements) goes with the
    // statement and the commit in one round trip: a write whose statements needed no
    // answer costs one in all.
    std::vector<Command> tail;
    tail.push_back(executeCommand(statement(sql), binds, sql));
    tail.push_back({Command::Kind::Text, "COMMIT", {}, {}, {}, {}});
    ++statementsEver_;
    ++statements_;
    std::vector<Result> results = runWithPending(std::move(tail));
    const pg_result* statementResult = results[results.size() - 2].get();
    if (!statementResult
        || (PQresultStatus(statementResult) != PGRES_COMMAND_OK && PQresultStatus(statementResult) != PGRES_TUPLES_OK))
        raise(results[results.size() - 2].get());
    // A failed COMMIT has ended the block.
    callActive_ = beginPending_ = blockOpen_ = oneStatement_ = false;
    access_ = Access::Write;
    if (!results.back() || PQresultStatus(results.back().get()) != PGRES_COMMAND_OK)
        raise(results.back().get());
}

void PostgresDb::commit()
{
    // A check or queued statements never sent: they go now, and decide as with a statement.
    if (check_ || !queued_.empty())
        flushPending();
    const bool block = blockOpen_;
    const Access access = access_;
    callActive_ = beginPending_ = blockOpen_ = oneStatement_ = false;
    access_ = Access::Write;
    if (!block)
        return;
    if (access == Access::Read) {
        // Nothing of a read-only transaction can fail to commit: its answer is read before
        // the connection's next command.
        send("COMMIT");
        return;
    }
    std::vector<Result> results = run({{Command::Kind::Text, "COMMIT", {}, {}, {}, {}}});
    if (!results.front() || PQresultStatus(results.front().get()) != PGRES_COMMAND_OK)
        raise(results.front().get());
}

void PostgresDb::rollback() noexcept
{
    queued_.clear();
    check_.reset();
    const bool block = blockOpen_;
    callActive_ = beginPending_ = blockOpen_ = oneStatement_ = false;
    access_ = Access::Write;
    if (block && PQstatus(conn_) == CONNECTION_OK)
        send("ROLLBACK");
}

void PostgresDb::setQueryTimeout(int seconds)
{
    timeoutMs_ = std::max(0, seconds) * 1000;
}

QString PostgresDb::tableName(const QString& name)
{
    return scalar("SELECT c.relname::text FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                  " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')"
                  " AND lower(c.relname::text) = lower(?1)",
                  {name})
        .toString();
}

// The columns of a table of the schema; a condition and the order follow.
const char* const kColumnsOf = "SELECT a.attname::text FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
                               " JOIN pg_namespace n ON n.oid = c.relnamespace"
                               " WHERE n.nspname = current_schema() AND c.relname = ?1 AND a.attnum > 0"
                               " AND NOT a.attisdropped";

QStringList PostgresDb::columnNames(const QString& table)
{
    return texts(kColumnsOf + QByteArrayLiteral(" ORDER BY a.attnum"), {tableName(table)});
}

QStringList PostgresDb::tableNames()
{
    return texts("SELECT c.relname::text FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                 " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') ORDER BY 1");
}

QStringList PostgresDb::writableColumns(const QString& table)
{
    return texts(kColumnsOf + QByteArrayLiteral(" AND a.attgenerated = '' ORDER BY a.attnum"), {tableName(table)});
}

QStringList PostgresDb::referencedTables(const QString& table)
{
    return texts("SELECT DISTINCT r.relname::text FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid"
                 " JOIN pg_class r ON r.oid = c.confrelid JOIN pg_namespace n ON n.oid = t.relnamespace"
                 " WHERE c.contype = 'f' AND n.nspname = current_schema() AND t.relname = ?1",
                 {tableName(table)});
}

void PostgresDb::lockSchema()
{
    exec("SELECT pg_advisory_xact_lock(?1)", {qlonglong(kSchemaLockKey)});
    // Tables belong to the role that owns the database, so that every account (each a
    // member of it) may change them in later migrations.
    const platform::ResultTable owner =
        query("SELECT pg_get_userbyid(datdba)::text, pg_has_role(datdba, 'MEMBER')::int,"
              " current_user::text FROM pg_database WHERE datname = current_database()");
    if (owner.rows.isEmpty())
        return;
    const QVariantList& row = owner.rows.first();
    if (row.value(0).toString() != row.value(2).toString() && row.value(1).toInt() == 1)
        execScript("SET LOCAL ROLE " + quoteIdentifier(row.value(0).toString()));
}

void PostgresDb::prepareSchema()
{
    // NOCASE: case-insensitive keys as SQLite's NOCASE columns (PostgreSQL folds the
    // unquoted name). instr: SQLite's, on the C collation as SQLite compares.
    execScript("CREATE COLLATION IF NOT EXISTS nocase"
               " (provider = icu, locale = 'und-u-ks-level2', deterministic = false);\n"
               "CREATE OR REPLACE FUNCTION instr(text, text) RETURNS integer"
               " LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE"
               " AS $$ SELECT strpos($1 COLLATE \"C\", $2 COLLATE \"C\") $$;\n");
}

void PostgresDb::resetIdentity(const QString& table)
{
    const QString name = tableName(table);
    for (const QString& identity : texts(kColumnsOf + QByteArrayLiteral(" AND a.attidentity <> ''"), {name})) {
        QByteArray relation = quoteIdentifier(name);
        QByteArray column = identity.toUtf8();
        execScript("SELECT setval(pg_get_serial_sequence('" + relation.replace('\'', "''") + "', '"
                   + column.replace('\'', "''") + "'), coalesce(max(" + quoteIdentifier(identity)
                   + "), 0) + 1, false) FROM " + quoteIdentifier(name));
    }
}

StorageSpace PostgresDb::space()
{
    // The server's free disk space is not for a client to see.
    StorageSpace space;
    space.databaseBytes = scalar("SELECT pg_database_size(current_database())").toLongLong();
    return space;
}

bool PostgresDb::checkAccount(const QString& uid, const QString&)
{
    // The server authenticated the role when the connection was made.
    return QString::fromUtf8(PQuser(conn_)) == uid.trimmed();
}

QString PostgresDb::accountSecret(const QString& uid, const QString& password, int)
{
    char* verifier = PQencryptPasswordConn(conn_, password.toUtf8().constData(), uid.toUtf8().constData(),
                                           "scram-sha-256");
    if (!verifier)
        throw StorageError(StorageError::Kind::Other, QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
    const QString out = QString::fromLatin1(verifier);
    PQfreemem(verifier);
    return out;
}

void PostgresDb::storeAccount(const QString& uid, const QString& secret)
{
    if (!plainAccountName(uid))
        throw StorageError(StorageError::Kind::Other, QStringLiteral("The account name '%1' is not valid.").arg(uid));
    if (!plainVerifier(secret))
        throw StorageError(StorageError::Kind::Other, QStringLiteral("The password of %1 is no SCRAM verifier.").arg(uid));
    // Roles are the session's own business: a migration's SET LOCAL ROLE ends here.
    execScript("RESET ROLE");
    const bool exists = !scalar("SELECT 1 FROM pg_roles WHERE rolname = ?1", {uid}).isNull();
    // A role may change its own password; making one takes CREATEROLE.
    const QByteArray role = quoteIdentifier(uid);
    execScript((exists ? "ALTER ROLE " + role : "CREATE ROLE " + role + " LOGIN") + " PASSWORD '" + secret.toLatin1()
               + "'");
    const platform::ResultTable owner =
        query("SELECT pg_get_userbyid(datdba)::text, pg_has_role(?1, datdba, 'MEMBER')::int"
              " FROM pg_database WHERE datname = current_database()",
              {uid});
    if (!owner.rows.isEmpty() && owner.rows.first().value(0).toString() != uid
        && owner.rows.first().value(1).toInt() == 0)
        execScript("GRANT " + quoteIdentifier(owner.rows.first().value(0).toString()) + " TO " + quoteIdentifier(uid));
}

} // namespace server
