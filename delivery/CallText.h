#pragma once
// The call texts of the delivery screens: a text value as the server reads it, and a
// procedure with its values.

#include "framework/SqlText.h"

#include <QString>
#include <QStringList>

namespace delivery {

inline QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

inline QString call(const QString& name, const QStringList& values)
{
    return Procedure_Call(name, values);
}

} // namespace delivery
