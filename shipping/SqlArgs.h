#pragma once
// The argument literals the shipping screens build their calls from: a text ("C") and a
// number ("N"), as Sql_Value makes them.

#include "framework/SqlText.h"

#include <QString>

namespace shipping {

inline QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

inline QString N(const QString& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

} // namespace shipping
