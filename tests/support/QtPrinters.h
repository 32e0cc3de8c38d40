/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they stand in the global
 * namespace with the Qt types they print in quotes or brackets.
 */
#pragma once
// How GoogleTest prints Qt texts in failure messages.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A null value prints as NULL without quotes, so a failure message tells it from an empty text,
// printed as "".
inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << (value.isNull() ? std::string("NULL") : '"' + value.toString().toStdString() + '"');
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}
