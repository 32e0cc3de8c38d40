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
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void toWire(const QVariant& value, torveka::service::Value* out)
{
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
    case QMetaType::QDate:
        out->set_date(utf8(value.toDate().toString(Qt::ISODate)));
        return;
    case QMetaType::QDateTime:
        out->set_date_time(utf8(value.toDateTime().toString(Qt::ISODateWithMs)));
        return;
    case QMetaType::QTime:
        out->set_time(utf8(value.toTime().toString(Qt::ISODateWithMs)));
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        out->set_bytes(std::string(bytes.constData(), size_t(bytes.size())));
        return;
    }
    default:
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
    case V::KIND_NOT_SET:
        break;
    }
    return QVariant();
}

} // namespace platform
