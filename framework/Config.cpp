/*
 * Reads and stores single configuration entries through stored procedures. Get_System_Config
 * returns the bare text, while Get_System_Config_Value also checks the reply's status and has
 * convertLike shape the text after the caller's default. The type of that default therefore
 * matters as much as its value: passing 0 or 0.0 asks for different conversions.
 */
#include "framework/Config.h"

#include "framework/DatabaseAccess.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <cmath>
#include <limits>

// A failed call, a missing entry and an entry holding nothing all give the same empty text.
QString Get_System_Config(const QString& code)
{
    QString result;
    auto rs = ExecuteSQL(QStringLiteral("exec get_system_config ") + Sql_Value(code, QStringLiteral("C")));
    if (rs) {
        if (rs->RecordCount() > 0)
            result = rs->Text(QStringLiteral("cfg_value"));
        rs->Close();
    }
    return result;
}

namespace {

// The text converted to the kind of `def`; the text itself when it does not fit.
QVariant convertLike(const QString& text, const QVariant& def)
{
    switch (def.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        // Val reads the number a text starts with and gives 0 when there is none: "12 days"
        // becomes 12, and "abc" becomes 0, not the default.
        const double rounded = vb::Round(vb::Val(text), 0);
        const bool isShort = def.typeId() == QMetaType::Short;
        // Every whole-number kind except short is held to the 32-bit range, so 3000000000 comes
        // back as text even for a long long default.
        const double lo = isShort ? std::numeric_limits<short>::min() : std::numeric_limits<int>::min();
        const double hi = isShort ? std::numeric_limits<short>::max() : std::numeric_limits<int>::max();
        // With a short default, "40000" exceeds 32767 and is returned as a text, so a caller that
        // depends on the type must check it.
        if (rounded < lo || rounded > hi)
            return text;
        if (isShort)
            return QVariant::fromValue(static_cast<short>(rounded));
        if (def.typeId() == QMetaType::Int)
            return static_cast<int>(rounded);
        return QVariant::fromValue(static_cast<long>(rounded));
    }
    case QMetaType::Float: {
        const double value = vb::Val(text);
        if (std::fabs(value) > std::numeric_limits<float>::max())
            return text;
        return static_cast<float>(value);
    }
    case QMetaType::Double:
        return vb::Val(text);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // An empty entry stands for the present moment rather than for an invalid date.
        if (text.isEmpty())
            return platform::now();
        const QDateTime date = vb::CDate(text);
        if (!date.isValid())
            return text;
        if (def.typeId() == QMetaType::QDate)
            return date.date();
        return date;
    }
    default:
        return text;
    }
}

} // namespace

QVariant Get_System_Config_Value(const QString& code, const QVariant& defaultValue)
{
    auto rs = ExecuteSQL(QStringLiteral("get_system_config ") + Sql_Value(code, QStringLiteral("C")));
    // A failed call gives the default too, so the caller cannot tell it from a missing entry.
    if (!rs || rs->RecordCount() == 0)
        return defaultValue;
    // Status and value are both taken from the row before Close.
    const StatusRow status = StatusRow::read(*rs);
    const QString value = rs->Text(QStringLiteral("cfg_value"));
    rs->Close();
    // Any status other than 0 is an error here, positive ones included, whereas Execute_Update
    // answers false only for negative ones.
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg.toUpper(), status.sqlmsg2, platform::vbCritical);
        return QString();
    }
    return convertLike(value, defaultValue);
}

void Update_Config(const QString& code, const QString& description, const QString& value)
{
    const QString c = QStringLiteral("C");
    // The `true` is errorsOnly. The result is not passed on, so a caller cannot act on a failed
    // save.
    Execute_Update(QStringLiteral("upd_config ") + Sql_Value(code, c) + QStringLiteral(", ")
                       + Sql_Value(description, c) + QStringLiteral(", ") + Sql_Value(value, c),
                   true);
}
