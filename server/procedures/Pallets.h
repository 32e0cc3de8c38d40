#pragma once
// Pallet identifiers. The server keeps one form of every pallet: the identifier the user
// sees followed by the one-character suffix "0", the form the screens send (they append
// the suffix to what was typed) and read back (they cut it when they show one). Every
// procedure that takes a shown identifier, stores one or shows one goes through here.

#include "platform/Database.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace server::procedures {

inline const QString kPalletSuffix = QStringLiteral("0");

// A shown identifier as it is stored; blank stays blank.
inline QString storedPallet(const QString& shown)
{
    return shown.isEmpty() ? QString() : shown + kPalletSuffix;
}

// A stored identifier as the user sees it.
inline QString shownPallet(const QString& stored)
{
    return stored.endsWith(kPalletSuffix) ? stored.chopped(kPalletSuffix.size()) : stored;
}

// The same for a value read from a row: a null stays null.
inline QVariant shownPalletValue(const QVariant& stored)
{
    return stored.isNull() ? stored : QVariant(shownPallet(stored.toString()));
}

// The same for a column of an answer read before it is sent, by the column's name; an
// answer without that column is left as it is.
inline void showPalletColumn(platform::ResultTable& table, const QString& column)
{
    const qsizetype c = table.columns.indexOf(column);
    if (c < 0)
        return;
    for (QVariantList& row : table.rows)
        row[c] = shownPalletValue(row.value(c));
}

// SQL: a stored pallet column as the user sees it, named `alias`: like shownPallet, only
// an id that ends in the suffix loses it (an id that does not was never given one, and
// cutting it would show another pallet's id).
inline QByteArray shownPalletColumn(const char* column, const char* alias, const char* blank = nullptr)
{
    const QByteArray c(column);
    const QByteArray n = QByteArray::number(kPalletSuffix.size());
    return "CASE WHEN " + c + " IS NULL OR " + c + " = '' THEN " + (blank ? QByteArray(blank) : c) + " WHEN substr(" + c
           + ", length(" + c + ") - " + n + " + 1) = '" + kPalletSuffix.toLatin1() + "' THEN substr(" + c + ", 1, length("
           + c + ") - " + n + ") ELSE " + c + " END AS " + alias;
}

// The same where the screen reads a blank for no pallet.
inline QByteArray shownPalletText(const char* column, const char* alias)
{
    return shownPalletColumn(column, alias, "''");
}

} // namespace server::procedures
