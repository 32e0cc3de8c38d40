#pragma once
// Pallet identifiers. The server keeps one form of every pallet: the identifier the user
// sees followed by the one-character suffix "0", the form the screens send (they append
// the suffix to what was typed) and read back (they cut it when they show one). Every
// procedure that takes a shown identifier, stores one or shows one goes through here.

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

// SQL: a stored pallet column as the user sees it, named `alias`.
inline QByteArray shownPalletColumn(const char* column, const char* alias)
{
    return QByteArray("CASE WHEN ") + column + " IS NULL OR " + column + " = '' THEN " + column + " ELSE substr("
           + column + ", 1, length(" + column + ") - 1) END AS " + alias;
}

// The same where the screen reads a blank for no pallet.
inline QByteArray shownPalletText(const char* column, const char* alias)
{
    return QByteArray("CASE WHEN ") + column + " IS NULL OR " + column + " = '' THEN '' ELSE substr(" + column
           + ", 1, length(" + column + ") - 1) END AS " + alias;
}

} // namespace server::procedures
