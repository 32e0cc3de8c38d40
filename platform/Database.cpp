/*
 * Keeps query results in memory, reads and writes connection strings, tracks call ids and picks
 * the back-end for a new connection. OpenDatabase parses the string and offers the driver name to
 * the registered back-ends in turn, then to the site service, and leaves the rest to ODBC. A
 * Recordset is a cursor over rows already fetched, so moving it reaches no server. For CallIds the
 * order is start, then id if one is needed, then ended; what ended records decides which id the
 * next start finds. The base Connection answers 3251 for optional operations, so a back-end
 * overrides just those it offers.
 */
#include "platform/Database.h"

#include <algorithm>
#include <QRandomGenerator>

#include <QRegularExpression>
#include <mutex>
#include <vector>

namespace platform {

// ---- Recordset ------------------------------------------------------------------------

Recordset::Recordset(ResultTable table) : table_(std::move(table))
{
    // A one-row result has been seen whole the moment it opens.
    seenLast_ = table_.rows.size() <= 1;
}

namespace {

// Column names without regard to letter case; ASCII letters (nearly every name) are
// compared here, anything else as QString compares it.
bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // What lies before this character has already matched, so only the remainder of both names
        // is compared the slower way.
        if (x >= 0x80 || y >= 0x80)
            return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive) == 0;
        // Setting bit 0x20 turns "A" (0x41) into "a" (0x61). The letter range is tested too
        // because other pairs differ by that bit alone, such as "[" (0x5B) and "{" (0x7B).
        if ((x | 0x20) != (y | 0x20) || (x | 0x20) < u'a' || (x | 0x20) > u'z')
            return false;
    }
    return true;
}

} // namespace

int Recordset::FieldIndex(const QString& name) const
{
    // With duplicate column names the leftmost one wins; a later one has to be read by its index.
    for (int i = 0; i < table_.columns.size(); ++i)
        if (sameName(table_.columns[i], name))
            return i;
    return -1;
}

QVariant Recordset::Fields(int index) const
{
    // The cursor may rest one place outside the rows at either end: -1 before the first,
    // rows.size() after the last.
    if (closed_ || position_ < 0 || position_ >= table_.rows.size())
        return QVariant();
    // value() gives a null QVariant for an index out of range, which covers the -1 that FieldIndex
    // returns for an unknown name.
    return table_.rows[position_].value(index);
}

QVariant Recordset::Fields(const QString& name) const
{
    return Fields(FieldIndex(name));
}

QString Recordset::Text(const QString& name) const
{
    const QVariant value = Fields(name);
    return value.isNull() ? QString() : value.toString();
}

int Recordset::RecordCount() const
{
    if (table_.rows.isEmpty())
        return 0;
    // With five rows this gives 1 on opening, 2 after one MoveNext, and 5 from the moment the last
    // row is reached, even after MoveFirst. The lower bound of 1 covers a cursor moved before the
    // first row.
    return seenLast_ ? table_.rows.size() : std::max(1, position_ + 1);
}

void Recordset::MoveFirst()
{
    position_ = 0;
}

void Recordset::MoveNext()
{
    if (position_ < table_.rows.size())
        ++position_;
    if (position_ == table_.rows.size() - 1)
        seenLast_ = true;
}

void Recordset::MovePrevious()
{
    // Stops at -1, where Bof holds, so a single MoveNext leads back to the first row.
    if (position_ >= 0)
        --position_;
}

void Recordset::MoveLast()
{
    // An empty result keeps position 0, which equals its row count, so Eof holds; -1 would make
    // Eof false.
    position_ = std::max<int>(0, table_.rows.size() - 1);
    seenLast_ = true;
}

void Recordset::Close()
{
    // The rows stay in memory and table() still shows them; the flag makes Fields answer null and
    // both Eof and Bof true.
    closed_ = true;
}

// ---- connection strings ---------------------------------------------------------------

ConnectionParams ConnectionParams::parse(const QString& connectString)
{
    ConnectionParams p;
    p.raw = connectString;
    // key=value pairs separated by ";"; a value may be wrapped in braces.
    int i = 0;
    const int n = connectString.size();
    while (i < n) {
        const int eq = connectString.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = connectString.mid(i, eq - i).trimmed().toUpper();
        int j = eq + 1;
        QString value;
        while (j < n && connectString[j] == QLatin1Char(' '))
            ++j;
        if (j < n && connectString[j] == QLatin1Char('{')) {
            // Up to the first "}" that is not doubled; "}}" is one "}" of the value.
            ++j;
            // For PWD={a}}b;c};UID=x the value is a}b;c: the doubled brace gives one, and the ";"
            // inside does not end it. Without a closing brace the value runs to the end of the
            // string.
            while (j < n) {
                const QChar c = connectString[j];
                if (c == QLatin1Char('}')) {
                    if (j + 1 < n && connectString[j + 1] == QLatin1Char('}')) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += c;
                ++j;
            }
            // Whatever stands between the closing brace and the next ";" is skipped.
            const int semi = connectString.indexOf(QLatin1Char(';'), j);
            j = semi < 0 ? n : semi + 1;
        } else {
            const int semi = connectString.indexOf(QLatin1Char(';'), j);
            const int end = semi < 0 ? n : semi;
            value = connectString.mid(j, end - j).trimmed();
            j = semi < 0 ? n : semi + 1;
        }
        // When a key is repeated the last value wins, here and in the named fields below.
        p.keys.insert(key, value);
        if (key == QLatin1String("DRIVER"))
            p.driver = value;
        else if (key == QLatin1String("SERVER"))
            p.server = value;
        else if (key == QLatin1String("DATABASE"))
            p.database = value;
        else if (key == QLatin1String("UID"))
            p.uid = value;
        else if (key == QLatin1String("PWD"))
            p.pwd = value;
        else if (key == QLatin1String("DSN"))
            p.dsn = value;
        i = j;
    }
    return p;
}

QString quoteConnectValue(const QString& value)
{
    // Blanks at the ends count as well, because parse trims a value that has no braces. As an
    // example, a;b} is written {a;b}}}.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{'))
                       && !value.contains(QLatin1Char('}')) && value.trimmed().size() == value.size();
    if (plain)
        return value;
    return QLatin1Char('{') + QString(value).replace(QLatin1String("}"), QLatin1String("}}")) + QLatin1Char('}');
}

QString maskConnectString(const QString& connectString)
{
    // The password, the token of a signed-on session, which acts for its user, and the
    // cipher filler an earlier installation's stored hashes were made with.
    static const QRegularExpression pwd(
        QStringLiteral("(\\b(?:PWD|SESSION|CIPHER_FILLER)\\s*=)(\\s*\\{(?:[^}]|\\}\\})*\\}?|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = connectString;
    // The braced form is tried first, so a ";" inside braces does not end the match:
    // PWD={a;b};UID=x becomes PWD=****;UID=x.
    out.replace(pwd, QStringLiteral("\\1****"));
    return out;
}

// ---- back-ends ------------------------------------------------------------------------

namespace {
std::vector<std::shared_ptr<Backend>>& backends()
{
    // Built at the first call, so a back-end may register during static initialisation, whatever
    // the order of the source files.
    static std::vector<std::shared_ptr<Backend>> list;
    return list;
}
} // namespace

void registerBackend(std::shared_ptr<Backend> backend)
{
    backends().push_back(std::move(backend));
}

bool Connection::ExecuteAll(const QStringList& texts, DbError* error, int* failedAt)
{
    if (failedAt)
        *failedAt = -1;
    // Commands that ran before the failing one are not undone here; a back-end that can keep all
    // or none has to override this.
    for (int i = 0; i < texts.size(); ++i)
        if (!Execute(texts.at(i), error)) {
            if (failedAt)
                *failedAt = i;
            return false;
        }
    if (error)
        *error = {};
    return true;
}

bool Connection::ExecuteBound(const QString&, const QVariantList&, DbError* error)
{
    if (error)
        *error = {kErrNotSupported, QStringLiteral("Operation is not supported for this type of object."),
                  QStringLiteral("DAO.Connection"), 0};
    return false;
}

std::unique_ptr<Recordset> Connection::OpenRecordsetBound(const QString&, const QVariantList&, DbError* error)
{
    if (error)
        *error = {kErrNotSupported, QStringLiteral("Operation is not supported for this type of object."),
                  QStringLiteral("DAO.Connection"), 0};
    return nullptr;
}

QByteArray newCallId()
{
    QByteArray id(16, Qt::Uninitialized);
    // The count is in 32-bit units: 16 / 4 = 4 values fill all the uninitialised bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(id.data()), id.size() / 4);
    return id;
}

void CallIds::start(const QString& text)
{
    // Straight after a 3146 the same text keeps its id. Otherwise an unresolved call with that
    // text gives its id back, even if other calls ran in between; failing that the id stays empty
    // until id() draws one.
    if (!(keep_ && text == text_)) {
        text_ = text;
        id_.clear();
        for (const auto& [unresolvedText, unresolvedId] : std::as_const(unresolved_))
            if (unresolvedText == text)
                id_ = unresolvedId;
    }
    // Good for one start only; ended has to grant it again after each attempt.
    keep_ = false;
}

const QByteArray& CallIds::id()
{
    if (id_.isEmpty())
        id_ = newCallId();
    return id_;
}

void CallIds::ended(const DbError& error)
{
    keep_ = error.number == kErrOdbcCallFailed;
    // Searched through a const view: a non-const begin() would give the empty list a block of
    // its own at every call.
    const auto& calls = std::as_const(unresolved_);
    const auto known = std::find_if(calls.begin(), calls.end(), [this](const auto& call) { return call.first == text_; });
    // A read of the embedded server draws no id: it is never recorded, nothing to settle.
    // The list is bounded; a program that kept losing its server keeps the oldest.
    if (error.outcomeUnknown && !id_.isEmpty()) {
        if (known == calls.end() && unresolved_.size() < 16)
            unresolved_.append({text_, id_});
    } else if (known != calls.end()) {
        // An attempt with a known outcome, success or failure, settles the call and frees its
        // place in the list.
        unresolved_.removeAt(known - calls.begin());
    }
}

bool Connection::DescribeProcedure(const QString&, QList<ProcedureParameter>*, DbError* error)
{
    if (error)
        *error = {kErrNotSupported, QStringLiteral("Operation is not supported for this type of object."),
                  QStringLiteral("DAO.Connection"), 0};
    return false;
}

// Defined by the ODBC back-end.
std::unique_ptr<Connection> openOdbc(const ConnectionParams& params, DbError* error);
// Defined by the site service's back-end.
std::unique_ptr<Connection> openService(const ConnectionParams& params, DbError* error);
bool isServiceDriver(const QString& driverName);

std::unique_ptr<Connection> OpenDatabase(const QString& connectString, DbError* error)
{
    const ConnectionParams params = ConnectionParams::parse(connectString);
    // The first back-end that accepts the name decides: if its open fails, that failure is
    // returned and no other is tried.
    for (const auto& backend : backends())
        if (backend->accepts(params.driver))
            return backend->open(params, error);
    if (isServiceDriver(params.driver))
        return openService(params, error);
    return openOdbc(params, error);
}

} // namespace platform
