/*
 * Carries single values between Qt's variants and the protobuf `Value` messages of the service.
 * `toWire` sets one field of the message, chosen by the variant's type, and `fromWire` rebuilds a
 * variant from whichever field is set. The trip keeps the value but not always its type: a `Short`
 * comes back as `qlonglong`, a `Float` as a double. Dates and times travel as ISO text, so both
 * directions must keep to the same format.
 */
#include "platform/ServiceWire.h"

#include "torveka_service.pb.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <absl/synchronization/mutex.h>
#include <mutex>

namespace platform {

void prepareRpcRuntime()
{
    // The setting holds for the whole process, so repeated calls, such as `channelFor` makes for
    // each connection, change it once. With `kIgnore` Abseil's mutexes do not act on a lock-order
    // cycle.
    static std::once_flag once;
    std::call_once(once, [] { absl::SetMutexDeadlockDetectionMode(absl::OnDeadlockCycle::kIgnore); });
}

bool isServiceDriver(const QString& driverName)
{
    return driverName.trimmed().compare(QLatin1String(kServiceDriverName), Qt::CaseInsensitive) == 0;
}

std::string utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The explicit length keeps text after an embedded zero character.
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

namespace {

// Fills `count` characters from the last to the first, padding with zeros and adding no
// terminator: 7 with a count of 2 gives "07".
void digits(char* at, int number, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        at[i] = char('0' + number % 10);
        number /= 10;
    }
}

// yyyy-MM-dd of a date of the years 1 to 9999 (every date a warehouse keeps), without
// Qt's formatter, which goes through a printf per field: a grid of dates is sent a
// value at a time. False for another, which Qt writes as it reads it back.
bool isoDate(const QDate& date, char* text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // Four digits hold no other year. On false `text` is left unwritten.
    if (!date.isValid() || year < 1 || year > 9999)
        return false;
    digits(text, year, 4);
    text[4] = '-';
    digits(text + 5, month, 2);
    text[7] = '-';
    digits(text + 8, day, 2);
    return true;
}

} // namespace

void toWire(const QVariant& value, torveka::service::Value* out)
{
    // Must come before the switch: an empty variant has no type and would go out as text through
    // the default case.
    if (value.isNull()) {
        out->set_null(true);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        out->set_integer(value.toLongLong());
        return;
    case QMetaType::Bool:
        out->set_boolean(value.toBool());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out->set_real(value.toDouble());
        return;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        char text[10];
        // `text` has no terminator, hence the explicit size.
        if (isoDate(date, text))
            out->set_date(text, sizeof text);
        else
            out->set_date(utf8(date.toString(Qt::ISODate)));
        return;
    }
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        char text[23];
        const QTime time = when.time();
        // Only local time is written without an offset; a UTC time needs the suffix `toString`
        // adds. `isoDate` has already filled the first ten characters here, and 9:05:03 and 40 ms
        // completes them with "T09:05:03.040".
        if (when.timeSpec() == Qt::LocalTime && isoDate(when.date(), text) && time.isValid()) {
            text[10] = 'T';
            digits(text + 11, time.hour(), 2);
            text[13] = ':';
            digits(text + 14, time.minute(), 2);
            text[16] = ':';
            digits(text + 17, time.second(), 2);
            text[19] = '.';
            digits(text + 20, time.msec(), 3);
            out->set_date_time(text, sizeof text);
        } else {
            out->set_date_time(utf8(when.toString(Qt::ISODateWithMs)));
        }
        return;
    }
    case QMetaType::QTime:
        out->set_time(utf8(value.toTime().toString(Qt::ISODateWithMs)));
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        out->set_bytes(std::string(bytes.constData(), size_t(bytes.size())));
        return;
    }
    default:
        // Such a value comes back from `fromWire` as a `QString`.
        out->set_text(utf8(value.toString()));
        return;
    }
}

QVariant fromWire(const torveka::service::Value& value)
{
    using V = torveka::service::Value;
    switch (value.kind_case()) {
    case V::kText:
        return fromUtf8(value.text());
    case V::kInteger:
        return qlonglong(value.integer());
    case V::kReal:
        return value.real();
    case V::kBoolean:
        return value.boolean();
    case V::kDate:
        return QDate::fromString(fromUtf8(value.date()), Qt::ISODate);
    case V::kDateTime:
        return QDateTime::fromString(fromUtf8(value.date_time()), Qt::ISODateWithMs);
    case V::kTime:
        return QTime::fromString(fromUtf8(value.time()), Qt::ISODateWithMs);
    case V::kBytes:
        return QByteArray(value.bytes().data(), qsizetype(value.bytes().size()));
    case V::kNull:
    // A message with no field set reads as null, too.
    case V::KIND_NOT_SET:
        break;
    }
    return QVariant();
}

} // namespace platform
