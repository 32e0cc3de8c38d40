/*
 * Gives C++ code the value rules of Visual Basic: conversions, number and date formats, date
 * arithmetic, the Like operator and string functions. Loose values arrive as QVariant and pass
 * through asNumber or asDate, which return nothing for a value they cannot read; the public
 * functions turn that into 0, an invalid date or the value's plain text. Format chooses between
 * named formats, number patterns and date patterns, and the patterns are cut into tokens before
 * anything is written. Separators, month names and date patterns come from locale(), a setting
 * shared by the whole program, so setLocale changes how the same text is read.
 */
#include "framework/VbRuntime.h"

#include "platform/Station.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace vb {

namespace {

// Day 0 of the serial numbers: 1 January 1900 is 2. A time without a date is kept on this day, and
// generalDateIn leaves the day out again when it writes such a value.
const QDate kSerialZero(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

// ---------------------------------------------------------------------------------------
// Values

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Bool is not listed, because True has to become -1 and not 1; asNumber and asDate test for it
// before they ask here.
bool isIntegerType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatType(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isDateType(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
        || v.typeId() == QMetaType::QTime;
}

bool isTextType(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray
        || v.typeId() == QMetaType::QChar;
}

// C++ division cuts towards zero, while this one rounds down: -1 by 7 gives -1, not 0. The month,
// day and week arithmetic below relies on it for values under zero.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

double roundHalfEven(double x)
{
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5)
        return f + 1;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// ---------------------------------------------------------------------------------------
// Dates as day numbers and milliseconds, on the wall clock

// VB dates are wall-clock values without a time zone. A wall-clock time that
// falls into a daylight-saving gap of the local zone still exists there: it keeps its
// date and time with the offset in force the day before.
QDateTime wallDateTime(const QDate& d, const QTime& t, const QDateTime& like = QDateTime())
{
    // `like` lends its kind of time zone to the result, so that date arithmetic on a UTC value
    // stays in UTC; without a valid `like` local time is used.
    const Qt::TimeSpec zone = like.isValid() ? like.timeSpec() : Qt::LocalTime;
    QDateTime r;
    switch (zone) {
    case Qt::UTC:
        return QDateTime(d, t, Qt::UTC);
    case Qt::OffsetFromUTC:
        return QDateTime(d, t, Qt::OffsetFromUTC, like.offsetFromUtc());
    case Qt::TimeZone:
        r = QDateTime(d, t, like.timeZone());
        break;
    default:
        r = QDateTime(d, t);
        break;
    }
    // A bad date or time cannot be repaired and goes back invalid. What passes this test is a good
    // date and time that the zone skips, such as 02:30 in the night the clocks go forward; with a
    // fixed offset it still reads 02:30.
    if (r.isValid() || !d.isValid() || !t.isValid())
        return r;
    const QDateTime dayBefore = zone == Qt::TimeZone ? QDateTime(d.addDays(-1), t, like.timeZone())
                                                     : QDateTime(d.addDays(-1), t);
    return QDateTime(d, t, Qt::OffsetFromUTC, dayBefore.offsetFromUtc());
}

QDateTime withDateAndTime(const QDateTime& like, const QDate& d, const QTime& t)
{
    return wallDateTime(d, t, like);
}

// The VB date type covers the years 100 to 9999. The date arithmetic and the parsers ask here and
// give an invalid date or nothing outside that span.
bool inDateRange(const QDate& d)
{
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

// Counts by the clock on the wall without any zone offset, so adding an hour moves the clock by
// exactly one hour, also across a daylight-saving change. fromWallMs is the way back.
qint64 wallMs(const QDateTime& dt)
{
    return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

QDateTime fromWallMs(const QDateTime& like, qint64 ms)
{
    // floorDiv keeps `rest` between 0 and 86399999 even for a negative count, which is the range a
    // QTime can hold.
    const qint64 day = floorDiv(ms, kMsPerDay);
    const qint64 rest = ms - day * kMsPerDay;
    const QDate d = QDate::fromJulianDay(day);
    if (!inDateRange(d))
        return {};
    return withDateAndTime(like, d, QTime::fromMSecsSinceStartOfDay(int(rest)));
}

// The century turns between 29 and 30: 29 becomes 2029 and 30 becomes 1930. Negative years and
// years from 100 on pass unchanged.
int twoDigitYear(int year)
{
    if (year >= 0 && year <= 29)
        return year + 2000;
    if (year >= 30 && year <= 99)
        return year + 1900;
    return year;
}

// ---------------------------------------------------------------------------------------
// Date text

const char* const kEnglishMonths[12] = {"january", "february", "march", "april", "may", "june",
                                        "july", "august", "september", "october", "november",
                                        "december"};

// Gives 1 to 12, or 0 when the word is no month. English names and their three-letter forms are
// tried before the locale's, so "Dec." is understood on every workstation; words of fewer than
// three letters are refused at once.
int monthFromName(const QString& word)
{
    QString w = word.toLower();
    if (w.endsWith(u'.'))
        w.chop(1);
    if (w.size() < 3)
        return 0;
    for (int m = 1; m <= 12; ++m) {
        const QString english = QString::fromLatin1(kEnglishMonths[m - 1]);
        if (w == english || w == english.left(3) || (w == u"sept" && m == 9))
            return m;
    }
    const QLocale loc = locale();
    for (int m = 1; m <= 12; ++m) {
        for (auto fmt : {QLocale::LongFormat, QLocale::ShortFormat}) {
            // Both forms are tried because some languages write a month differently inside a date
            // than on its own.
            for (const QString& name : {loc.monthName(m, fmt), loc.standaloneMonthName(m, fmt)}) {
                QString n = name.toLower();
                if (n.endsWith(u'.'))
                    n.chop(1);
                if (!n.isEmpty() && w == n)
                    return m;
            }
        }
    }
    return 0;
}

// The order in which the short date pattern writes day, month and year ("dmy", "mdy", "ymd").
QString shortDateOrder()
{
    const QString pattern = locale().dateFormat(QLocale::ShortFormat);
    // Each position is that of the letter's first occurrence outside quotes: "dd/MM/yyyy" gives d
    // 0, M 3 and y 6, hence "dmy". Quoted words in the pattern may contain the same letters and
    // must not count.
    qsizetype d = -1, m = -1, y = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'd' && d < 0)
            d = i;
        else if (c == u'M' && m < 0)
            m = i;
        else if (c == u'y' && y < 0)
            y = i;
    }
    // A pattern that lacks one of the three parts says nothing certain about the order, so day
    // first is assumed.
    if (d < 0 || m < 0 || y < 0)
        return QStringLiteral("dmy");
    QList<QPair<qsizetype, QChar>> order{{d, u'd'}, {m, u'm'}, {y, u'y'}};
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return QString() + order[0].second + order[1].second + order[2].second;
}

// QDate refuses a day such as 31 April, so an impossible date gives nothing instead of sliding
// into the next month.
std::optional<QDate> makeDate(int year, int month, int day)
{
    const QDate d(year, month, day);
    if (!inDateRange(d))
        return std::nullopt;
    return d;
}

std::optional<QDate> parseDatePart(const QString& text)
{
    // A run of blanks, commas, points, slashes and hyphens is one separator, so "Jun 1, 2014" and
    // "01-Jun-2014" both fall into three parts. Any other number of parts is refused; a missing
    // year is not filled in.
    static const QRegularExpression splitter(QStringLiteral("[\\s,./\\-]+"));
    const QStringList parts = text.split(splitter, Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    // More than four digits do not count as a number here; such a part is then tried as a month
    // name and the whole text is refused.
    auto isDigits = [](const QString& s) {
        if (s.isEmpty() || s.size() > 4)
            return false;
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    // Only a year of one or two digits gets a century: "14" is 2014, while "0014" stays 14 and is
    // then out of range.
    auto yearOf = [](const QString& s) { return s.size() <= 2 ? twoDigitYear(s.toInt()) : s.toInt(); };

    int monthWord = -1;
    for (int i = 0; i < 3; ++i) {
        if (!isDigits(parts[i])) {
            // At most one part may be a word, and that word has to be a month.
            if (monthWord >= 0 || monthFromName(parts[i]) == 0)
                return std::nullopt;
            monthWord = i;
        }
    }
    if (monthWord == 0) // "Jun 1, 2014"
        return makeDate(yearOf(parts[2]), monthFromName(parts[0]), parts[1].toInt());
    if (monthWord == 1) {
        // With the month in the middle, only a first part of four digits is the year; "14 Jun 01"
        // is therefore 14 June 2001.
        const int month = monthFromName(parts[1]);
        if (parts[0].size() == 4) // "2014 Jun 01"
            return makeDate(parts[0].toInt(), month, parts[2].toInt());
        return makeDate(yearOf(parts[2]), month, parts[0].toInt()); // "01 Jun 2014"
    }
    if (monthWord == 2)
        return std::nullopt;

    if (parts[0].size() == 4) // ISO and year-first forms
        return makeDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    // Three plain numbers follow the workstation's order: "03/04/2014" is 3 April under "dmy" and
    // 4 March under "mdy".
    const QString order = shortDateOrder();
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        if (order[i] == u'd')
            day = parts[i].toInt();
        else if (order[i] == u'm')
            month = parts[i].toInt();
        else
            year = yearOf(parts[i]);
    }
    // Under "dmy" the text "12/25/2014" asks for month 25 and fails here; the second try reads it
    // as 25 December. A year-first order gets no second try.
    if (auto d = makeDate(year, month, day))
        return d;
    // Like the VB run-time, a day and month that fit only the other way round are swapped.
    if (order != u"ymd")
        return makeDate(year, day, month);
    return std::nullopt;
}

std::optional<QDateTime> parseDateText(const QString& input)
{
    QString text = Trim(input).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Finds a time at the end of the text. Hour and minute are required; seconds, a fraction and
    // an AM/PM mark may follow. The time must open the text or stand after a blank or a "T", so
    // "2014-06-01T13:45" is split correctly too.
    static const QRegularExpression timeAtEnd(
        QStringLiteral("(?:^|[\\sT])(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,3}))?)?\\s*(AM|PM|A|P)?$"),
        QRegularExpression::CaseInsensitiveOption);
    QTime time(0, 0);
    bool hasTime = false;
    if (const auto m = timeAtEnd.match(text); m.hasMatch()) {
        int hour = m.captured(1).toInt();
        const int minute = m.captured(2).toInt();
        const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        int ms = 0;
        // The fraction is filled up on the right to three digits, so ".5" means 500 milliseconds
        // and not 5.
        if (!m.captured(4).isEmpty())
            ms = m.captured(4).leftJustified(3, u'0').toInt();
        const QString ampm = m.captured(5).toUpper();
        // With a mark the hour must lie between 1 and 12, otherwise the whole text is refused. 12
        // AM becomes hour 0 and 12 PM stays 12.
        if (!ampm.isEmpty()) {
            if (hour < 1 || hour > 12)
                return std::nullopt;
            if (ampm.startsWith(u'P') && hour != 12)
                hour += 12;
            else if (ampm.startsWith(u'A') && hour == 12)
                hour = 0;
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        time = QTime(hour, minute, second, ms);
        hasTime = true;
        text = text.left(m.capturedStart(0)).trimmed();
    }
    // Nothing but a time was given, so it is placed on day zero: "12:00" then has the serial
    // number 0.5.
    if (text.isEmpty())
        return hasTime ? std::optional<QDateTime>(wallDateTime(kSerialZero, time)) : std::nullopt;
    const auto date = parseDatePart(text);
    if (!date)
        return std::nullopt;
    return wallDateTime(*date, time);
}

// Reads any value as a date: a date alone gets midnight, a time alone gets day zero, a number
// counts as a serial number and a text is parsed. Everything else, and anything invalid or out of
// range among these, is meant to end as an empty or invalid result, so callers have to look before
// they use it.
std::optional<QDateTime> asDate(const QVariant& value)
{
    if (isNullValue(value))
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? std::optional(value.toDateTime()) : std::nullopt;
    case QMetaType::QDate:
        return value.toDate().isValid() ? std::optional(wallDateTime(value.toDate(), QTime(0, 0)))
                                        : std::nullopt;
    case QMetaType::QTime:
        return value.toTime().isValid() ? std::optional(wallDateTime(kSerialZero, value.toTime()))
                                        : std::nullopt;
    case QMetaType::Bool:
        return SerialToDate(value.toBool() ? -1 : 0);
    default:
        break;
    }
    if (isIntegerType(value) || isFloatType(value)) {
        const QDateTime d = SerialToDate(value.toDouble());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (isTextType(value))
        return parseDateText(value.toString());
    return std::nullopt;
}

// True counts as -1 and a date as its serial number. A text must be a number from end to end under
// the workstation's separators, so "1,5" is 1.5 where the comma is the decimal sign. The empty
// result lets callers tell "no number" from 0.
std::optional<double> asNumber(const QVariant& value)
{
    if (isNullValue(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (isIntegerType(value) || isFloatType(value))
        return value.toDouble();
    if (isDateType(value)) {
        const auto d = asDate(value);
        return d ? std::optional(DateToSerial(*d)) : std::nullopt;
    }
    double v = 0;
    if (parseNumber(value.toString(), decimalSeparator(), thousandSeparator(), &v))
        return v;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Date formats

QString longTimeFormat()
{
    // Qt's long time format carries the time zone ("t"), which the VB run-time never shows.
    const QString pattern = locale().timeFormat(QLocale::LongFormat);
    // Quoted text is copied together with its quotes, because QLocale needs them when it applies
    // the pattern. A dropped zone letter can leave a blank at the end, which is trimmed off.
    QString out;
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out.append(c);
    }
    return out.trimmed();
}

QString formatShortDate(const QDate& d)
{
    return locale().toString(d, shortDateFormat());
}

QString formatLongTime(const QTime& t)
{
    return locale().toString(t, longTimeFormat());
}

// The general date of `dt` in `loc` with its short date and long time patterns: the
// date alone at midnight, the time alone on day zero.
QString generalDateIn(const QDateTime& dt, const QLocale& loc, const QString& shortDate, const QString& longTime)
{
    // Noon on day zero is written as the time alone. Midnight on day zero has neither part set and
    // falls to the second test, so it is written as a date.
    const bool hasDate = dt.date() != kSerialZero;
    const bool hasTime = dt.time().msecsSinceStartOfDay() != 0;
    if (!hasDate && hasTime)
        return loc.toString(dt.time(), longTime);
    if (!hasTime)
        return loc.toString(dt.date(), shortDate);
    return loc.toString(dt.date(), shortDate) + u' ' + loc.toString(dt.time(), longTime);
}

QString generalDate(const QDateTime& dt)
{
    return generalDateIn(dt, locale(), shortDateFormat(), longTimeFormat());
}

QString dateSeparator()
{
    return Get_Locale_Info(platform::LOCALE_SDATE);
}

QString timeSeparator()
{
    return Get_Locale_Info(platform::LOCALE_STIME);
}

// The pieces of a date pattern. A trailing 2 marks the form filled to two digits; the Short and
// Long forms of day and month are the locale's names.
enum class DateTok {
    Literal, Day, Day2, DayShort, DayLong, ShortDate, LongDate, Weekday, Week, Month, Month2,
    MonthShort, MonthLong, Quarter, DayOfYear, Year2, Year4, Hour, Hour2, Minute, Minute2,
    Second, Second2, AmPmUpper, AmPmLower, APUpper, APLower, AmPmLocale, GeneralDate, LongTime
};

struct DateToken {
    DateTok kind;
    QString text; // the literal
};

// Walks the pattern from left to right; each branch moves `i` past what it has used, and whatever
// is not recognised becomes literal text. A second pass over the finished list then settles which
// "m" means minutes.
QList<DateToken> tokenizeDatePattern(const QString& p)
{
    QList<DateToken> out;
    auto literal = [&out](const QString& t) {
        if (!out.isEmpty() && out.last().kind == DateTok::Literal)
            out.last().text += t;
        else
            out.append({DateTok::Literal, t});
    };
    auto run = [&p](qsizetype i, QChar c) {
        qsizetype n = 0;
        while (i + n < p.size() && p.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    qsizetype i = 0;
    while (i < p.size()) {
        const QChar c = p.at(i);
        const QChar lc = c.toLower();
        if (c == u'"') {
            // A quote without its partner takes the rest of the pattern as literal text.
            const qsizetype close = p.indexOf(u'"', i + 1);
            literal(p.mid(i + 1, close < 0 ? -1 : close - i - 1));
            i = close < 0 ? p.size() : close + 1;
            continue;
        }
        // The character after a backslash is written as it stands, so "\d" gives the letter d and
        // not the day. A backslash at the very end writes nothing.
        if (c == u'\\') {
            if (i + 1 < p.size())
                literal(p.mid(i + 1, 1));
            i += 2;
            continue;
        }
        const QStringView rest = QStringView(p).mid(i);
        // These marks have to be tested before the single letters, or the "M" of "AM/PM" would be
        // read as a month. The exact upper-case test comes before the one that ignores case, so
        // "AM/PM" writes PM while "am/pm" and "Am/Pm" write pm.
        if (rest.startsWith(u"AM/PM")) { out.append({DateTok::AmPmUpper, {}}); i += 5; continue; }
        if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) { out.append({DateTok::AmPmLower, {}}); i += 5; continue; }
        if (rest.startsWith(u"A/P")) { out.append({DateTok::APUpper, {}}); i += 3; continue; }
        if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) { out.append({DateTok::APLower, {}}); i += 3; continue; }
        if (rest.startsWith(u"AMPM", Qt::CaseInsensitive)) { out.append({DateTok::AmPmLocale, {}}); i += 4; continue; }
        if (rest.startsWith(u"ttttt", Qt::CaseInsensitive)) { out.append({DateTok::LongTime, {}}); i += 5; continue; }
        switch (lc.unicode()) {
        case u'd': {
            // The length of the run selects the entry: "dd" gives 05, "ddd" the short day name and
            // "ddddd" the short date. After six letters a new token begins.
            const qsizetype n = run(i, u'd');
            static const DateTok kinds[] = {DateTok::Day, DateTok::Day2, DateTok::DayShort,
                                            DateTok::DayLong, DateTok::ShortDate, DateTok::LongDate};
            const qsizetype take = std::min<qsizetype>(n, 6);
            out.append({kinds[take - 1], {}});
            i += take;
            continue;
        }
        case u'm': {
            const qsizetype take = std::min<qsizetype>(run(i, u'm'), 4);
            static const DateTok kinds[] = {DateTok::Month, DateTok::Month2, DateTok::MonthShort,
                                            DateTok::MonthLong};
            out.append({kinds[take - 1], {}});
            i += take;
            continue;
        }
        case u'y': {
            const qsizetype n = run(i, u'y');
            // Three letters are taken as "yy" followed by "y", which writes the two-digit year and
            // then the day of the year.
            const qsizetype take = n >= 4 ? 4 : (n >= 2 ? 2 : 1);
            out.append({take == 4 ? DateTok::Year4 : take == 2 ? DateTok::Year2 : DateTok::DayOfYear, {}});
            i += take;
            continue;
        }
        case u'h': {
            const qsizetype take = std::min<qsizetype>(run(i, u'h'), 2);
            out.append({take == 2 ? DateTok::Hour2 : DateTok::Hour, {}});
            i += take;
            continue;
        }
        case u'n': {
            const qsizetype take = std::min<qsizetype>(run(i, u'n'), 2);
            out.append({take == 2 ? DateTok::Minute2 : DateTok::Minute, {}});
            i += take;
            continue;
        }
        case u's': {
            const qsizetype take = std::min<qsizetype>(run(i, u's'), 2);
            out.append({take == 2 ? DateTok::Second2 : DateTok::Second, {}});
            i += take;
            continue;
        }
        case u'w': {
            const qsizetype take = std::min<qsizetype>(run(i, u'w'), 2);
            out.append({take == 2 ? DateTok::Week : DateTok::Weekday, {}});
            i += take;
            continue;
        }
        case u'q':
            out.append({DateTok::Quarter, {}});
            ++i;
            continue;
        case u'c':
            out.append({DateTok::GeneralDate, {}});
            ++i;
            continue;
        // The slash and the colon stand for the workstation's separators, so "dd/mm" is written
        // 31.12 where the date separator is a point. A slash that must stay a slash has to be
        // quoted or escaped.
        case u'/':
            literal(dateSeparator());
            ++i;
            continue;
        case u':':
            literal(timeSeparator());
            ++i;
            continue;
        default:
            literal(QString(c));
            ++i;
            continue;
        }
    }
    // "m" right after an hour (or a minute, as in "HH:mm:mm") is the minute.
    DateTok previous = DateTok::Literal;
    // Literals are passed over, so the colon in "hh:mm" does not hide the hour and "mm" turns into
    // minutes, while the "mm" of "dd/mm hh:nn" stays a month. Month names ("mmm", "mmmm") are left
    // alone.
    for (DateToken& t : out) {
        if (t.kind == DateTok::Literal)
            continue;
        const bool afterTime = previous == DateTok::Hour || previous == DateTok::Hour2
                            || previous == DateTok::Minute || previous == DateTok::Minute2;
        if (afterTime && t.kind == DateTok::Month)
            t.kind = DateTok::Minute;
        else if (afterTime && t.kind == DateTok::Month2)
            t.kind = DateTok::Minute2;
        previous = t.kind;
    }
    return out;
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

QString formatDatePattern(const QDateTime& dt, const QString& pattern)
{
    const QList<DateToken> tokens = tokenizeDatePattern(pattern);
    // A mark anywhere in the pattern puts its hours on the twelve-hour clock, also hours that
    // stand before the mark, so the tokens are searched before any text is written. Half past
    // midnight under "h AM/PM" is 12 AM.
    bool twelveHour = false;
    for (const DateToken& t : tokens) {
        if (t.kind == DateTok::AmPmUpper || t.kind == DateTok::AmPmLower || t.kind == DateTok::APUpper
            || t.kind == DateTok::APLower || t.kind == DateTok::AmPmLocale)
            twelveHour = true;
    }
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QLocale loc = locale();
    int hour = t.hour();
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    // Taken from the time itself, because `hour` may already be folded to 1 to 12.
    const bool pm = t.hour() >= 12;
    QString out;
    for (const DateToken& tok : tokens) {
        switch (tok.kind) {
        case DateTok::Literal: out += tok.text; break;
        case DateTok::Day: out += QString::number(d.day()); break;
        case DateTok::Day2: out += two(d.day()); break;
        case DateTok::DayShort: out += loc.dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
        case DateTok::DayLong: out += loc.dayName(d.dayOfWeek(), QLocale::LongFormat); break;
        case DateTok::ShortDate: out += formatShortDate(d); break;
        case DateTok::LongDate: out += loc.toString(d, QLocale::LongFormat); break;
        case DateTok::Weekday: out += QString::number(Weekday(d)); break;
        case DateTok::Week: {
            // Weeks begin on Sunday and 1 January lies in week 1. In 2014 that day was a Wednesday
            // (4): 4 January gives (3 + 3) / 7 + 1 = 1, and Sunday 5 January gives (4 + 3) / 7 + 1
            // = 2.
            const int jan1 = Weekday(QDate(d.year(), 1, 1));
            out += QString::number((d.dayOfYear() - 1 + jan1 - 1) / 7 + 1);
            break;
        }
        case DateTok::Month: out += QString::number(d.month()); break;
        case DateTok::Month2: out += two(d.month()); break;
        case DateTok::MonthShort: out += loc.monthName(d.month(), QLocale::ShortFormat); break;
        case DateTok::MonthLong: out += loc.monthName(d.month(), QLocale::LongFormat); break;
        case DateTok::Quarter: out += QString::number((d.month() - 1) / 3 + 1); break;
        case DateTok::DayOfYear: out += QString::number(d.dayOfYear()); break;
        case DateTok::Year2: out += two(d.year() % 100); break;
        case DateTok::Year4: out += QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0')); break;
        case DateTok::Hour: out += QString::number(hour); break;
        case DateTok::Hour2: out += two(hour); break;
        case DateTok::Minute: out += QString::number(t.minute()); break;
        case DateTok::Minute2: out += two(t.minute()); break;
        case DateTok::Second: out += QString::number(t.second()); break;
        case DateTok::Second2: out += two(t.second()); break;
        case DateTok::AmPmUpper: out += pm ? QStringLiteral("PM") : QStringLiteral("AM"); break;
        case DateTok::AmPmLower: out += pm ? QStringLiteral("pm") : QStringLiteral("am"); break;
        case DateTok::APUpper: out += pm ? u'P' : u'A'; break;
        case DateTok::APLower: out += pm ? u'p' : u'a'; break;
        case DateTok::AmPmLocale: out += pm ? loc.pmText() : loc.amText(); break;
        case DateTok::GeneralDate: out += generalDate(dt); break;
        case DateTok::LongTime: out += formatLongTime(t); break;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Number patterns

// The sections of a format, split at ";" outside quotes and escapes.
QStringList splitSections(const QString& p)
{
    // The list starts with one empty section, so sections[0] exists even for an empty pattern.
    // Quotes and backslashes are copied as they stand, because formatNumberSection interprets them
    // again.
    QStringList out{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && c == u'\\' && i + 1 < p.size()) {
            out.last() += c;
            out.last() += p.at(++i);
            continue;
        }
        if (!quoted && c == u';') {
            out.append(QString());
            continue;
        }
        out.last() += c;
    }
    return out;
}

// True when a character outside quotes and escapes satisfies `wanted`.
template <class Predicate>
bool patternHas(const QString& p, Predicate wanted)
{
    // Format uses this to tell the kind of a pattern. A quoted or escaped letter must not decide
    // it: the "d" in 0 "days" is text, not a day.
    bool quoted = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (wanted(c))
            return true;
    }
    return false;
}

bool isNumberPattern(const QString& p)
{
    return patternHas(p, [](QChar c) { return c == u'0' || c == u'#'; });
}

bool isDatePattern(const QString& p)
{
    return patternHas(p, [](QChar c) { return QStringLiteral("dmyhnswqc").contains(c.toLower()); });
}

// The decimal digits of |value| rounded half away from zero to `decimals` places, as Basic's
// Format does on the 15 significant digits of the double: whole part (no leading zeros,
// empty for zero) and exactly `decimals` fraction digits.
QPair<QString, QString> roundedDigits(double value, int decimals)
{
    value = std::fabs(value);
    if (value == 0)
        return {QString(), QString(decimals, u'0')};
    char buf[64];
    // Precision 14 in scientific form makes 15 significant digits. Rounding works on these and not
    // on the binary value: 1.005 is stored slightly too small, but its 15 digits read
    // 1.00500000000000, so two places give 1.01.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    const int exponent = std::stoi(sci.substr(ePos + 1));
    // digits d1 d2 ... with the point after position exponent + 1
    const int pointPos = exponent + 1;
    // Three cases for the point. 0.0012 has exponent -3, so pointPos is -2 and two zeros go in
    // front of the digits; 1E+20 gets six zeros behind its 15 digits; otherwise the digits are cut
    // in two at the point.
    QString whole, fraction;
    if (pointPos <= 0) {
        fraction = QString(-pointPos, u'0') + QString::fromLatin1(mantissa.c_str());
    } else if (pointPos >= int(mantissa.size())) {
        whole = QString::fromLatin1(mantissa.c_str()) + QString(pointPos - int(mantissa.size()), u'0');
    } else {
        whole = QString::fromLatin1(mantissa.substr(0, pointPos).c_str());
        fraction = QString::fromLatin1(mantissa.substr(pointPos).c_str());
    }
    // The first digit dropped decides alone: 5 or more rounds up, whatever follows it.
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= u'5';
    fraction = fraction.left(decimals).leftJustified(decimals, u'0');
    if (roundUp) {
        QString all = whole + fraction;
        qsizetype i = all.size() - 1;
        // The carry runs across the point. 9.996 to two places starts as "999", becomes "000" and
        // gets a 1 in front; cutting two digits from the right then gives 10 and 00.
        while (i >= 0 && all.at(i) == u'9') {
            all[i] = u'0';
            --i;
        }
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all.at(i).unicode() + 1);
        whole = all.left(all.size() - decimals);
        fraction = all.right(decimals);
    }
    // Without leading zeros a value below 1 has an empty whole part, and the placeholders alone
    // decide whether a 0 appears: 0.5 is .50 under "#.00" and 0.50 under "0.00".
    qsizetype lead = 0;
    while (lead < whole.size() && whole.at(lead) == u'0')
        ++lead;
    whole = whole.mid(lead);
    return {whole, fraction};
}

QString groupThousands(const QString& digits, const QString& separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes wherever the number of digits still to come is a multiple of three: in
        // 1234567 before the 2, with six left, and before the 5, with three left.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

enum class NumItem { Literal, IntDigit, FracDigit, Point, Exponent };

// One piece of a number section. For an exponent the text holds the letter as it was written, "E"
// or "e"; expPlus and expDigits have a meaning only there.
struct NumToken {
    NumItem kind;
    QString text;      // literal text; for a digit '0' or '#'
    bool expPlus = false;
    int expDigits = 0; // "0" placeholders after E+ / E-
};

// Works in stages: the section is cut into tokens, the placeholders are counted, the value is
// scaled and rounded to digits, and the digits are dealt out to the tokens. `withSign` is false
// for the sections of negative numbers and of zero, which bring their own text for the sign.
QString formatNumberSection(double value, const QString& section, bool withSign)
{
    QList<NumToken> tokens;
    bool seenPoint = false;
    bool grouping = false;
    int scaleCommas = 0;
    int pendingCommas = 0; // commas after the last whole-part digit so far
    bool seenIntDigit = false;
    int percents = 0;
    bool seenExponent = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"') {
            const qsizetype close = section.indexOf(u'"', i + 1);
            tokens.append({NumItem::Literal, section.mid(i + 1, close < 0 ? -1 : close - i - 1)});
            i = close < 0 ? section.size() : close;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < section.size())
                tokens.append({NumItem::Literal, section.mid(++i, 1)});
            continue;
        }
        if ((c == u'0' || c == u'#') && !seenExponent) {
            if (seenPoint) {
                tokens.append({NumItem::FracDigit, QString(c)});
            } else {
                // A comma means grouping only when another whole-part digit follows it. Commas
                // left over at the point or at the end divide by 1000 each: "#,##0" groups, while
                // "0,," writes 5000000 as 5.
                if (pendingCommas > 0)
                    grouping = true;
                pendingCommas = 0;
                seenIntDigit = true;
                tokens.append({NumItem::IntDigit, QString(c)});
            }
            continue;
        }
        if (c == u'.' && !seenPoint && !seenExponent) {
            seenPoint = true;
            scaleCommas += pendingCommas;
            pendingCommas = 0;
            tokens.append({NumItem::Point, {}});
            continue;
        }
        // A comma before the first digit placeholder is dropped; after the decimal point it is
        // ordinary text and falls through to the last line of the loop.
        if (c == u',' && !seenPoint) {
            if (seenIntDigit)
                ++pendingCommas;
            continue;
        }
        if (c == u'%') {
            // Each percent sign multiplies the value by 100 and is written as well, so 0.25 under
            // "0%" gives 25%.
            ++percents;
            tokens.append({NumItem::Literal, QStringLiteral("%")});
            continue;
        }
        // The letter starts an exponent only when a sign follows it directly; any other "E" is
        // plain text.
        if ((c == u'E' || c == u'e') && !seenExponent && i + 1 < section.size()
            && (section.at(i + 1) == u'+' || section.at(i + 1) == u'-')) {
            NumToken t{NumItem::Exponent, QString(c)};
            t.expPlus = section.at(i + 1) == u'+';
            i += 2;
            while (i < section.size() && (section.at(i) == u'0' || section.at(i) == u'#')) {
                if (section.at(i) == u'0')
                    ++t.expDigits;
                ++i;
            }
            // The for loop steps forward once more, so `i` has to stand on the last character
            // used, or the next one would be lost.
            --i;
            seenExponent = true;
            tokens.append(t);
            continue;
        }
        tokens.append({NumItem::Literal, QString(c)});
    }
    if (!seenPoint)
        scaleCommas += pendingCommas;

    int intCount = 0, minInt = 0;
    QList<QChar> fracKinds;
    bool seenZero = false;
    qsizetype firstInt = -1, lastInt = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const NumToken& t = tokens[i];
        if (t.kind == NumItem::IntDigit) {
            ++intCount;
            if (t.text == u"0")
                seenZero = true;
            // From the first "0" on, each placeholder demands a digit, also a "#" behind it:
            // "#,##0" asks for at least one digit, "0##" for three.
            if (seenZero)
                ++minInt;
            if (firstInt < 0)
                firstInt = i;
            lastInt = i;
        } else if (t.kind == NumItem::FracDigit) {
            fracKinds.append(t.text.at(0));
        }
    }
    const int decimals = int(fracKinds.size());

    double v = std::fabs(value);
    for (int p = 0; p < percents; ++p)
        v *= 100;
    for (int c = 0; c < scaleCommas; ++c)
        v /= 1000;

    int exponent = 0;
    if (seenExponent && v != 0) {
        // The whole-part placeholders say how many digits stand before the point. 12345 under
        // "0.00E+00" has a logarithm of about 4.09, so the exponent is 4 and the mantissa 1.2345,
        // written as 1.23E+04.
        const int lead = std::max(1, intCount);
        exponent = int(std::floor(std::log10(v))) - (lead - 1);
        double mantissa = v / std::pow(10.0, exponent);
        auto digits = roundedDigits(mantissa, decimals);
        // Rounding may carry into one digit more: 9.999 to two places is 10.00. The exponent then
        // rises by one and the mantissa becomes 0.9999, which is written as 1.00E+01.
        if (digits.first.size() > lead) {
            ++exponent;
            mantissa = v / std::pow(10.0, exponent);
        }
        v = mantissa;
    }

    auto [whole, fraction] = roundedDigits(v, decimals);
    if (whole.size() < minInt)
        whole = QString(minInt - whole.size(), u'0') + whole;
    // Zeros at the end go only while their placeholder is "#". Under "0.0##" the value 2 keeps its
    // first decimal and gives 2.0, and 1.5 gives 1.5.
    for (qsizetype i = fraction.size() - 1; i >= 0 && fracKinds.at(i) == u'#' && fraction.at(i) == u'0'; --i)
        fraction.chop(1);
    // Tested on the rounded digits, so that -0.001 under "0.00" is written as 0.00 without a minus
    // sign.
    bool isZero = true;
    for (QChar c : whole + fraction)
        if (c != u'0')
            isZero = false;

    // Literals between whole-part placeholders ("000-000") take the digits positionally.
    bool positional = false;
    // firstInt is -1 when the section has no whole-part placeholder, and the loop then does not
    // run at all.
    for (qsizetype i = firstInt; i >= 0 && i <= lastInt; ++i)
        if (tokens[i].kind == NumItem::Literal)
            positional = true;
    QList<QString> intFill(tokens.size());
    if (positional) {
        // Digits are dealt from the right, one to each placeholder, and the first placeholder
        // takes all that remain, so none are lost: 12345678 under "000-0000" gives 1234-5678.
        // Thousands are not grouped in this case.
        qsizetype d = whole.size();
        for (qsizetype i = lastInt; i >= firstInt; --i) {
            if (tokens[i].kind != NumItem::IntDigit)
                continue;
            if (i == firstInt)
                intFill[i] = whole.left(d);
            else if (d > 0)
                intFill[i] = whole.mid(--d, 1);
        }
    } else if (firstInt >= 0) {
        // Without literals in between, the first placeholder writes all whole digits at once and
        // the others stay empty.
        intFill[firstInt] = grouping ? groupThousands(whole, thousandSeparator()) : whole;
    }

    QString out;
    qsizetype fracIndex = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const NumToken& t = tokens[i];
        switch (t.kind) {
        case NumItem::Literal: out += t.text; break;
        case NumItem::IntDigit: out += intFill[i]; break;
        case NumItem::Point: out += decimalSeparator(); break;
        case NumItem::FracDigit:
            if (fracIndex < fraction.size())
                out += fraction.at(fracIndex);
            ++fracIndex;
            break;
        case NumItem::Exponent:
            out += t.text;
            if (exponent < 0)
                out += u'-';
            else if (t.expPlus)
                out += u'+';
            out += QStringLiteral("%1").arg(std::abs(exponent), std::max(1, t.expDigits), 10, QChar(u'0'));
            break;
        }
    }
    // The minus goes before everything, literals included: -5 under "$0" gives -$5.
    if (withSign && value < 0 && !isZero)
        out.prepend(u'-');
    return out;
}

QString formatNumberPattern(double value, const QString& pattern)
{
    // The sections serve positive, negative and zero values in that order, and an absent or empty
    // second or third one leaves its values to the first. Thus -5 gives (5) under "0;(0)" and -5
    // under "0".
    const QStringList sections = splitSections(pattern);
    if (sections.size() >= 3 && value == 0 && !sections[2].isEmpty())
        return formatNumberSection(0, sections[2], false);
    if (sections.size() >= 2 && value < 0 && !sections[1].isEmpty())
        return formatNumberSection(-value, sections[1], false);
    if (sections[0].isEmpty())
        return numberText(value, decimalSeparator());
    return formatNumberSection(value, sections[0], true);
}

// ---------------------------------------------------------------------------------------
// Like

struct LikeToken {
    // AnyRun is "*" and takes any number of characters, and Empty is "[]", which takes none. The
    // other kinds match exactly one character; a Set looks it up in `ranges`, and `negate`
    // reverses the answer.
    enum Kind { Char, Any, AnyRun, Digit, Set, Empty };
    Kind kind = Char;
    QChar c;
    bool negate = false;
    QList<QPair<QChar, QChar>> ranges;
    static LikeToken of(Kind k, QChar ch = QChar())
    {
        LikeToken t;
        t.kind = k;
        t.c = ch;
        return t;
    }
};

QList<LikeToken> tokenizeLike(const QString& p)
{
    QList<LikeToken> out;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == u'?') {
            out.append(LikeToken::of(LikeToken::Any));
        } else if (c == u'*') {
            out.append(LikeToken::of(LikeToken::AnyRun));
        } else if (c == u'#') {
            out.append(LikeToken::of(LikeToken::Digit));
        } else if (c == u'[') {
            const qsizetype close = p.indexOf(u']', i + 1);
            // A bracket that is never closed stands for itself.
            if (close < 0) {
                out.append(LikeToken::of(LikeToken::Char, c));
                continue;
            }
            QString body = p.mid(i + 1, close - i - 1);
            i = close;
            if (body.isEmpty()) {
                out.append(LikeToken::of(LikeToken::Empty));
                continue;
            }
            LikeToken t = LikeToken::of(LikeToken::Set);
            if (body.startsWith(u'!')) {
                t.negate = true;
                body.remove(0, 1);
            }
            // A hyphen between two characters makes a range; any other character forms a range of
            // its own. "a-f9" gives a to f and 9 to 9, and a hyphen at the start or end of the
            // body is a plain hyphen.
            for (qsizetype k = 0; k < body.size(); ++k) {
                if (k + 2 < body.size() && body.at(k + 1) == u'-') {
                    t.ranges.append({body.at(k), body.at(k + 2)});
                    k += 2;
                } else {
                    t.ranges.append({body.at(k), body.at(k)});
                }
            }
            out.append(t);
        } else {
            out.append(LikeToken::of(LikeToken::Char, c));
        }
    }
    return out;
}

// Like ignores case, so "A" and "a" match each other.
bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

bool inSet(const LikeToken& t, QChar c)
{
    bool found = false;
    const QChar lower = c.toLower();
    const QChar upper = c.toUpper();
    // Each range is tried as written, in lower case and in upper case, so "[A-F]" accepts "c" too.
    // With `negate` the result turns round: "[!0-9]" accepts what is no digit.
    for (const auto& r : t.ranges) {
        if ((c >= r.first && c <= r.second)
            || (lower >= r.first.toLower() && lower <= r.second.toLower())
            || (upper >= r.first.toUpper() && upper <= r.second.toUpper())) {
            found = true;
            break;
        }
    }
    return found != t.negate;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Locale

QLocale locale()
{
    // Asked anew on every call, so a change through setLocale takes effect at once, except in a
    // CStrWriter that has already stored its patterns.
    return platform::workstationLocale();
}

void setLocale(const QLocale& l)
{
    platform::setWorkstationLocale(l);
}

QString decimalSeparator()
{
    return locale().decimalPoint();
}

QString thousandSeparator()
{
    return locale().groupSeparator();
}

QString shortDateFormat()
{
    QString pattern = locale().dateFormat(QLocale::ShortFormat);
    // Two-digit years do not survive a round trip; the workstations wrote four.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    // The expression hits only a run of exactly two letters, so "yyyy" stays as it is. With "yy"
    // the year 1925 would be written as 25 and read back as 2025.
    pattern.replace(shortYear, QStringLiteral("yyyy"));
    return pattern;
}

// ---------------------------------------------------------------------------------------
// Numbers

bool parseNumber(const QString& text, const QString& decimalSep, const QString& thousandSep,
                 double* value)
{
    // Accepts a text only when all of it is one number, unlike Val. The characters are copied into
    // plain ASCII with a point, which the C locale can convert whatever separators the workstation
    // uses. `value` may be null when only the answer counts, as in IsNumeric.
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    if (begin == end)
        return false;
    const QStringView s = QStringView(text).mid(begin, end - begin);
    // A no-break space as thousands separator: a typed blank serves as well.
    const bool blankGroups = thousandSep == u"\u00A0" || thousandSep == u"\u202F";

    std::string ascii;
    qsizetype i = 0;
    bool negative = false, signSeen = false;
    if (s.at(0) == u'+' || s.at(0) == u'-') {
        negative = s.at(0) == u'-';
        signSeen = true;
        ++i;
        while (i < s.size() && isBlank(s.at(i)))
            ++i;
    }
    bool digits = false, intDigits = false, pointSeen = false;
    while (i < s.size()) {
        // Thousands separators are skipped anywhere after the first digit and before the decimal
        // sign; the size of the groups is not checked, so with comma groups "1,2,3" reads as 123.
        const QChar c = s.at(i);
        if (c >= u'0' && c <= u'9') {
            ascii += char(c.unicode());
            digits = true;
            if (!pointSeen)
                intDigits = true;
            ++i;
        } else if (!pointSeen && !decimalSep.isEmpty() && s.mid(i).startsWith(decimalSep)) {
            ascii += '.';
            pointSeen = true;
            i += decimalSep.size();
        } else if (!pointSeen && intDigits && !thousandSep.isEmpty()
                   && (s.mid(i).startsWith(thousandSep) || (blankGroups && c == u' '))) {
            i += s.mid(i).startsWith(thousandSep) ? thousandSep.size() : 1;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    // "D" marks an exponent just as "E" does, and both are passed on as "e". An exponent without
    // digits, as in "5E", refuses the text, whereas Val would return 5.
    if (i < s.size() && QStringLiteral("eEdD").contains(s.at(i))) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
            exp += char(s.at(j++).unicode());
        bool expDigits = false;
        while (j < s.size() && s.at(j) >= u'0' && s.at(j) <= u'9') {
            exp += char(s.at(j++).unicode());
            expDigits = true;
        }
        if (!expDigits)
            return false;
        ascii += exp;
        i = j;
    }
    // A sign may also stand at the end, but only if none came first: "5-" is -5, while "-5-"
    // leaves a character over and is refused.
    if (!signSeen && i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    // Any rest refuses the text, so "12 kg" is no number. A number too large for a double is
    // refused a few lines below.
    if (i != s.size())
        return false;
    bool ok = false;
    double v = QLocale::c().toDouble(QString::fromLatin1(ascii.c_str()), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = negative ? -v : v;
    return true;
}

QString numberText(double value, const QString& decimalSep, int significantDigits)
{
    // Catches negative zero as well, which would otherwise be written as "-0".
    if (value == 0 || std::isnan(value))
        return QStringLiteral("0");
    char buf[64];
    // The general form drops zeros at the end and changes to an exponent for very large or small
    // values. With 15 digits 0.1 + 0.2 gives 0.3 and 1E+20 stays 1E+20; the upper-case step makes
    // the "e" an "E".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general,
                                   std::clamp(significantDigits, 1, 17));
    QString text = QString::fromLatin1(buf, res.ptr - buf).toUpper();
    if (decimalSep != u".")
        text.replace(u'.', decimalSep);
    return text;
}

bool IsNumeric(const QString& text)
{
    return parseNumber(text, decimalSeparator(), thousandSeparator(), nullptr);
}

bool IsNumeric(const QVariant& value)
{
    // A date is not numeric, although CDbl would turn it into its serial number.
    if (isNullValue(value) || isDateType(value))
        return false;
    if (value.typeId() == QMetaType::Bool || isIntegerType(value) || isFloatType(value))
        return true;
    return IsNumeric(value.toString());
}

// Reads as far as the text makes a number and ignores the rest. Blanks between digits are skipped
// and only a point is a decimal sign, in any locale: "1 2,5" gives 12.
double Val(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    auto skip = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };
    skip();
    if (i < n && text.at(i) == u'&') {
        ++i;
        if (i >= n)
            return 0;
        const QChar radixChar = text.at(i).toUpper();
        const int radix = radixChar == u'H' ? 16 : radixChar == u'O' ? 8 : 0;
        if (radix == 0)
            return 0;
        ++i;
        quint64 v = 0;
        int count = 0;
        for (; i < n; ++i) {
            const QChar c = text.at(i);
            if (isBlank(c))
                continue;
            const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                            : (radix == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
                                ? c.toUpper().unicode() - 'A' + 10
                                : -1;
            if (digit < 0 || digit >= radix)
                break;
            v = v * radix + digit;
            ++count;
            // Leaves before further digits could overflow the 64-bit accumulator; more than 32
            // bits give 0.
            if (v > 0xFFFFFFFFull)
                return 0;
        }
        // Up to four hexadecimal digits make a 16-bit Integer, more a 32-bit Long.
        if ((radix == 16 && count <= 4) || (radix == 8 && v <= 0xFFFF))
            return double(qint16(quint16(v)));
        // The narrow casts restore the sign, and for hexadecimal the number of digits written
        // decides the width: "&HFFFF" is -1, but "&H0FFFF" with its five digits is 65535.
        return double(qint32(quint32(v)));
    }
    std::string ascii;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        if (text.at(i) == u'-')
            ascii += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (isBlank(c))
            continue;
        if (c >= u'0' && c <= u'9') {
            ascii += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            ascii += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    if (i < n && QStringLiteral("eEdD").contains(text.at(i))) {
        qsizetype j = i + 1;
        std::string exp = "e";
        while (j < n && isBlank(text.at(j)))
            ++j;
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-'))
            exp += char(text.at(j++).unicode());
        bool expDigits = false;
        for (; j < n; ++j) {
            const QChar c = text.at(j);
            if (isBlank(c))
                continue;
            if (c < u'0' || c > u'9')
                break;
            exp += char(c.unicode());
            expDigits = true;
        }
        // The exponent is used only when it has digits, so "5E" and "5 eggs" both give 5.
        if (expDigits)
            ascii += exp;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(QString::fromLatin1(ascii.c_str()), &ok);
    return ok && std::isfinite(v) ? v : 0;
}

// A null or a text that is no number gives 0, where VB would raise an error. Callers that must
// tell the two apart ask IsNumeric first.
double CDbl(const QVariant& value)
{
    return asNumber(value).value_or(0);
}

// Rounds halves to even and clamps to 32 bits, the width of a VB Long, however wide long is in
// C++: 2.5 gives 2 and 3E+9 gives 2147483647.
long CLng(const QVariant& value)
{
    const double r = roundHalfEven(CDbl(value));
    if (r >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (r <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return long(r);
}

// Keeps the 32-bit range of CLng; it does not stop at the 16 bits of a VB Integer.
int CInt(const QVariant& value)
{
    return int(CLng(value));
}

// Halves go to the even digit, unlike in Format: 0.125 to two places is scaled to 12.5 and gives
// 0.12 here, while Format with "0.00" writes 0.13. `digits` is held between 0 and 15.
double Round(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    digits = std::clamp(digits, 0, 15);
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    if (std::fabs(scaled) >= 4503599627370496.0) // 2^52: no fraction left to round
        return value;
    return roundHalfEven(scaled) / scale;
}

// Differs from Int only below zero: Fix(-2.5) is -2 and Int(-2.5) is -3.
double Fix(double value)
{
    return std::trunc(value);
}

double Int(double value)
{
    return std::floor(value);
}

// A number that is not negative gets a blank in the place of the sign, so 5 becomes " 5". The
// decimal sign is a point in every locale, which lets Val read the text back.
QString Str(double value)
{
    const QString text = numberText(value, QStringLiteral("."));
    return value < 0 ? text : u' ' + text;
}

// Makes a new writer for each value and so asks for the locale each time. Code that converts many
// values can keep one CStrWriter and saves that work.
QString CStr(const QVariant& value)
{
    return CStrWriter()(value);
}

QString CStrWriter::operator()(const QVariant& value) const
{
    if (isNullValue(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return numberText(value.toDouble(), decimal(), 15);
    // A float carries only about seven good digits; with 15 the float 0.1 would be written as
    // 0.100000001490116.
    case QMetaType::Float:
        return numberText(value.toDouble(), decimal(), 7);
    case QMetaType::QDate: {
        // A date alone is written as the date at midnight would be (no time shown), without
        // making that local date and time: each one asks the system for the zone's rules.
        const QDate date = value.toDate();
        return date.isValid() ? dateText(date) : QString();
    }
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
        const auto d = asDate(value);
        if (!d)
            return QString();
        const Dates& formats = dates();
        return generalDateIn(*d, formats.locale, formats.shortDate, formats.longTime);
    }
    default:
        break;
    }
    return value.toString();
}

const CStrWriter::Dates& CStrWriter::dates() const
{
    // Filled at the first use and kept as long as the writer lives, so a later setLocale does not
    // reach it. Const calls change the writer here, so two threads must not use the same one at
    // once.
    if (!dates_)
        dates_ = Dates{locale(), shortDateFormat(), longTimeFormat()};
    return *dates_;
}

QString CStrWriter::dateText(const QDate& date) const
{
    // Past 4096 different dates a text is still made but no longer stored, which limits the
    // memory; entries already stored stay.
    constexpr qsizetype kKeptDates = 4096;
    const qint64 day = date.toJulianDay();
    if (const auto found = dateTexts_.constFind(day); found != dateTexts_.cend())
        return *found;
    const Dates& formats = dates();
    QString text = formats.locale.toString(date, formats.shortDate);
    if (dateTexts_.size() < kKeptDates)
        dateTexts_.insert(day, text);
    return text;
}

const QString& CStrWriter::decimal() const
{
    if (!decimal_)
        decimal_ = decimalSeparator();
    return *decimal_;
}

// ---------------------------------------------------------------------------------------
// Format

QString Format(const QVariant& value, const QString& format)
{
    if (isNullValue(value))
        return {};
    if (format.isEmpty())
        return CStr(value);
    // Names are compared before the patterns are looked at, because their letters would pass for a
    // date pattern: "Currency" holds c, n and y.
    const QString named = format.trimmed().toLower();
    const QLocale loc = locale();

    // A value that cannot be read as a number comes back as CStr writes it; dateOr does the same
    // for dates.
    auto numberOr = [&value](auto&& f) -> QString {
        const auto n = asNumber(value);
        return n ? f(*n) : CStr(value);
    };
    auto dateOr = [&value](auto&& f) -> QString {
        const auto d = asDate(value);
        return d ? f(*d) : CStr(value);
    };

    if (named == u"general number")
        return numberOr([](double n) { return numberText(n, decimalSeparator()); });
    if (named == u"currency")
        return numberOr([&loc](double n) { return loc.toCurrencyString(n, loc.currencySymbol(), 2); });
    if (named == u"fixed")
        return numberOr([](double n) { return formatNumberPattern(n, QStringLiteral("0.00")); });
    if (named == u"standard")
        return numberOr([](double n) { return formatNumberPattern(n, QStringLiteral("#,##0.00")); });
    if (named == u"percent")
        return numberOr([](double n) { return formatNumberPattern(n, QStringLiteral("0.00%")); });
    if (named == u"scientific")
        return numberOr([](double n) { return formatNumberPattern(n, QStringLiteral("0.00E+00")); });
    if (named == u"yes/no")
        return numberOr([](double n) { return n != 0 ? QStringLiteral("Yes") : QStringLiteral("No"); });
    if (named == u"true/false")
        return numberOr([](double n) { return n != 0 ? QStringLiteral("True") : QStringLiteral("False"); });
    if (named == u"on/off")
        return numberOr([](double n) { return n != 0 ? QStringLiteral("On") : QStringLiteral("Off"); });
    if (named == u"short date")
        return dateOr([](const QDateTime& d) { return formatShortDate(d.date()); });
    if (named == u"long date")
        return dateOr([&loc](const QDateTime& d) { return loc.toString(d.date(), QLocale::LongFormat); });
    if (named == u"medium date")
        return dateOr([](const QDateTime& d) { return formatDatePattern(d, QStringLiteral("dd-mmm-yy")); });
    // Always the 24-hour clock with a colon, whatever the locale uses: 14:05.
    if (named == u"short time")
        return dateOr([](const QDateTime& d) { return two(d.time().hour()) + u':' + two(d.time().minute()); });
    if (named == u"medium time")
        return dateOr([](const QDateTime& d) { return formatDatePattern(d, QStringLiteral("hh:nn AM/PM")); });
    if (named == u"long time")
        return dateOr([](const QDateTime& d) { return formatLongTime(d.time()); });
    if (named == u"general date")
        return dateOr([](const QDateTime& d) { return generalDate(d); });

    // Number patterns are tested first, so a single "0" or "#" outside quotes makes the whole
    // format a number format. Date letters beside it are then plain text: 5 under "0 days" gives
    // "5 days". A text that is no number is returned unchanged.
    if (isNumberPattern(format)) {
        if (isTextType(value) && !asNumber(value))
            return value.toString();
        return numberOr([&format](double n) { return formatNumberPattern(n, format); });
    }
    if (isDatePattern(format)) {
        if (isTextType(value) && !asDate(value))
            return value.toString();
        return dateOr([&format](const QDateTime& d) { return formatDatePattern(d, format); });
    }
    if (isTextType(value))
        return value.toString();
    return numberOr([&format](double n) { return formatNumberPattern(n, format); });
}

// ---------------------------------------------------------------------------------------
// Dates

bool IsDate(const QVariant& value)
{
    if (isNullValue(value))
        return false;
    if (isDateType(value))
        return asDate(value).has_value();
    if (isTextType(value))
        return parseDateText(value.toString()).has_value();
    // Numbers and Booleans are no dates here, although CDate accepts them as serial numbers.
    return false;
}

QDateTime CDate(const QVariant& value)
{
    return asDate(value).value_or(QDateTime());
}

QDate DateSerial(int year, int month, int day)
{
    // Month and day may lie outside their usual range and carry over: month 14 of 2014 is February
    // 2015, month 0 is December 2013, and day 0 of March 2014 is 28 February. The year gets its
    // century first, so 14 means 2014.
    const qint64 totalMonths = qint64(twoDigitYear(year)) * 12 + (qint64(month) - 1);
    const qint64 y = floorDiv(totalMonths, 12);
    const int m = int(totalMonths - y * 12) + 1;
    if (y < 100 || y > 9999)
        return {};
    const QDate first(int(y), m, 1);
    const QDate result = first.addDays(qint64(day) - 1);
    return inDateRange(result) ? result : QDate();
}

QDateTime DateAdd(const QString& interval, double number, const QDateTime& date)
{
    if (!date.isValid() || !std::isfinite(number))
        return {};
    // Fractions are rounded half to even before the interval is looked at: 0.5 counts as 0 and 1.5
    // as 2. A count beyond four million either way gives an invalid date, which also keeps n * 12
    // within an int.
    const double rounded = roundHalfEven(number);
    if (std::fabs(rounded) > 4.0e6)
        return {};
    const qint64 n = qint64(rounded);
    const QString iv = interval.trimmed().toLower();
    QDate d = date.date();
    // addMonths stays inside the target month, so 31 January plus one month is the last day of
    // February. The hour, minute and second branches return directly and may change the date
    // through fromWallMs.
    if (iv == u"yyyy")
        d = d.addMonths(int(n * 12));
    else if (iv == u"q")
        d = d.addMonths(int(n * 3));
    else if (iv == u"m")
        d = d.addMonths(int(n));
    else if (iv == u"y" || iv == u"d" || iv == u"w")
        d = d.addDays(n);
    else if (iv == u"ww")
        d = d.addDays(n * 7);
    else if (iv == u"h")
        return fromWallMs(date, wallMs(date) + n * 3600000);
    else if (iv == u"n")
        return fromWallMs(date, wallMs(date) + n * 60000);
    else if (iv == u"s")
        return fromWallMs(date, wallMs(date) + n * 1000);
    else
        return {};
    if (!inDateRange(d))
        return {};
    return withDateAndTime(date, d, date.time());
}

long long DateDiff(const QString& interval, const QDateTime& date1, const QDateTime& date2)
{
    if (!date1.isValid() || !date2.isValid())
        return 0;
    // Most intervals count the boundaries between the two values and not the time elapsed: from 31
    // December 2013 to 1 January 2014 is 1 year, 1 quarter and 1 month, and from 10:59 to 11:00 is
    // 1 hour. The result is negative when date2 is the earlier one.
    const QString iv = interval.trimmed().toLower();
    const QDate a = date1.date();
    const QDate b = date2.date();
    if (iv == u"yyyy")
        return b.year() - a.year();
    if (iv == u"q")
        return (b.year() * 4LL + (b.month() - 1) / 3) - (a.year() * 4LL + (a.month() - 1) / 3);
    if (iv == u"m")
        return (b.year() * 12LL + b.month()) - (a.year() * 12LL + a.month());
    if (iv == u"y" || iv == u"d")
        return a.daysTo(b);
    // "w" counts full spans of seven days from date1, so six days give 0; in DateAdd the same
    // letter means single days.
    if (iv == u"w")
        return a.daysTo(b) / 7;
    // A Julian day plus one is divisible by seven on a Sunday, so the quotient rises there:
    // Saturday to the next day gives 1, Sunday to the following Saturday gives 0.
    if (iv == u"ww") // Sundays crossed
        return floorDiv(b.toJulianDay() + 1, 7) - floorDiv(a.toJulianDay() + 1, 7);
    const qint64 ma = wallMs(date1);
    const qint64 mb = wallMs(date2);
    if (iv == u"h")
        return floorDiv(mb, 3600000) - floorDiv(ma, 3600000);
    if (iv == u"n")
        return floorDiv(mb, 60000) - floorDiv(ma, 60000);
    if (iv == u"s")
        return floorDiv(mb, 1000) - floorDiv(ma, 1000);
    return 0;
}

// Qt numbers Monday 1 to Sunday 7, VB numbers Sunday 1 to Saturday 7: Sunday gives 7 % 7 + 1 = 1
// and Saturday 6 + 1 = 7. An invalid date gives 0.
int Weekday(const QDate& date)
{
    return date.isValid() ? date.dayOfWeek() % 7 + 1 : 0;
}

double DateToSerial(const QDateTime& date)
{
    if (!date.isValid())
        return 0;
    // Noon on 29 December 1899 is one day before zero with a fraction of 0.5, so the serial number
    // is -1.5. Noon on day zero is 0.5.
    const double days = double(kSerialZero.daysTo(date.date()));
    const double fraction = date.time().msecsSinceStartOfDay() / double(kMsPerDay);
    // Before the zero date the time still counts forward from midnight.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime SerialToDate(double serial)
{
    // Keeps the conversion to a whole number within bounds; the last day of the year 9999 is
    // 2958465, so no valid date is lost. The exact range is tested at the end.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return {};
    // The fraction is taken without its sign as the time after midnight, which matches
    // DateToSerial: -1.5 is noon on 29 December 1899. For the same reason -0.5 and 0.5 give the
    // same moment.
    const double whole = std::trunc(serial);
    qint64 ms = qint64(std::llround(std::fabs(serial - whole) * kMsPerDay));
    QDate d = kSerialZero.addDays(qint64(whole));
    // Rounding to milliseconds can fill the whole day, as for 1.999999999999. A QTime cannot hold
    // 24:00, so the value moves to midnight of the next day.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        d = d.addDays(1);
    }
    if (!inDateRange(d))
        return {};
    return wallDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// ---------------------------------------------------------------------------------------
// Like

bool Like(const QString& text, const QString& pattern)
{
    const QList<LikeToken> tokens = tokenizeLike(pattern);
    const qsizetype n = text.size();
    // reach[j]: the first j characters can be matched by the tokens so far.
    std::vector<char> reach(n + 1, 0), next(n + 1, 0);
    // Before any token only the empty beginning is matched. With "abc" and "a*c", length 1 is
    // reachable after "a", lengths 1 to 3 after "*", and only 3 after "c", which is the whole
    // text. Keeping all lengths at once saves going back when a "*" could end in several places.
    reach[0] = 1;
    for (const LikeToken& t : tokens) {
        // After the swap `next` still holds an older row, so it is cleared before each token.
        std::fill(next.begin(), next.end(), 0);
        for (qsizetype j = 0; j <= n; ++j) {
            if (!reach[j])
                continue;
            switch (t.kind) {
            case LikeToken::AnyRun:
                for (qsizetype k = j; k <= n; ++k)
                    next[k] = 1;
                break;
            case LikeToken::Empty:
                next[j] = 1;
                break;
            default:
                if (j < n) {
                    const QChar c = text.at(j);
                    bool ok = false;
                    if (t.kind == LikeToken::Any)
                        ok = true;
                    else if (t.kind == LikeToken::Digit)
                        ok = c >= u'0' && c <= u'9';
                    else if (t.kind == LikeToken::Char)
                        ok = sameLetter(c, t.c);
                    else
                        ok = inSet(t, c);
                    if (ok)
                        next[j + 1] = 1;
                }
                break;
            }
        }
        std::swap(reach, next);
    }
    // The pattern has to cover the whole text, not just a part of it. An empty text matches only
    // an empty pattern or one made of "*" and "[]".
    return reach[n] != 0;
}

// ---------------------------------------------------------------------------------------
// Strings

QString Trim(const QString& s)
{
    // Only the ordinary space is removed at both ends; tabs, line breaks and no-break spaces stay,
    // unlike with QString::trimmed.
    return RTrim(LTrim(s));
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString Left(const QString& s, int length)
{
    // QString::left returns the whole text for a negative length, so zero and below are caught
    // first; Right does the same.
    return length <= 0 ? QString() : s.left(length);
}

QString Right(const QString& s, int length)
{
    return length <= 0 ? QString() : s.right(length);
}

// Positions count from 1: Mid("abcdef", 2, 3) is "bcd". A negative length means up to the end, and
// a start beyond the text gives an empty text.
QString Mid(const QString& s, int start, int length)
{
    if (start < 1)
        start = 1;
    if (start > s.size())
        return {};
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

int InStr(const QString& s, const QString& find, int start)
{
    if (start < 1)
        start = 1;
    if (start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    // indexOf counts from 0 and gives -1 when nothing is found; adding 1 makes that the VB
    // position, with 0 for "not found".
    return int(s.indexOf(find, start - 1)) + 1;
}

int InStrRev(const QString& s, const QString& find)
{
    if (s.isEmpty())
        return 0;
    if (find.isEmpty())
        return int(s.size());
    return int(s.lastIndexOf(find)) + 1;
}

QString Replace(const QString& s, const QString& find, const QString& with)
{
    // An empty search text leaves the input unchanged; QString::replace would insert `with` around
    // every character.
    if (find.isEmpty())
        return s;
    QString out = s;
    return out.replace(find, with);
}

QString UCase(const QString& s)
{
    return s.toUpper();
}

QString LCase(const QString& s)
{
    return s.toLower();
}

QString Space(int count)
{
    return count <= 0 ? QString() : QString(count, u' ');
}

QString String(int count, QChar c)
{
    return count <= 0 ? QString() : QString(count, c);
}

namespace {
// Windows-1252 in 128..159, where the Windows character codes differ from Unicode.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

// Looks at the first character only. The euro sign is found in the table and gives 128; a
// character outside Windows-1252 gives its Unicode number, so the result can exceed 255.
int Asc(const QString& s)
{
    if (s.isEmpty())
        return 0;
    const char16_t u = s.at(0).unicode();
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return 128 + i;
    return u;
}

// The way back from Asc: 128 gives the euro sign through the table, and other codes up to 65535
// are taken as Unicode. A code outside that range gives an empty text.
QString Chr(int code)
{
    if (code >= 128 && code < 160)
        return QString(QChar(kCp1252High[code - 128]));
    if (code < 0 || code > 0xFFFF)
        return {};
    return QString(QChar(char16_t(code)));
}

namespace {
// A depth and not a flag, because an event handled inside DoEvents may call DoEvents again, and
// the inner return must not report the outer call as finished.
int g_doEventsDepth = 0;
}

void DoEvents()
{
    if (!QCoreApplication::instance())
        return;
    ++g_doEventsDepth;
    // Timers, repaints and the like are handled, while clicks and keys stay queued, so the user
    // cannot start a second action in the middle of the running one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --g_doEventsDepth;
}

// Lets code started by an event find out that it runs inside DoEvents, and so in the middle of
// other work that has not returned yet.
bool InsideDoEvents()
{
    return g_doEventsDepth > 0;
}

} // namespace vb
