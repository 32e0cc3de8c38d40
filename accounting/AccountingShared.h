#pragma once
// What the accounting screens share: the tab keys, the document statuses they test, the
// support user who reverses without approval, and amounts shown in the currency format.

#include "framework/Globals.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"

#include <QString>
#include <QVariant>

namespace accounting {

inline const QString kHeaderTab = QStringLiteral("HEADER");
inline const QString kDetailTab = QStringLiteral("DETAIL");
inline const QString kDataEntry = QStringLiteral("DATA ENTRY");
inline const QString kWaiting = QStringLiteral("WAITING");
inline const QString kClosed = QStringLiteral("CLOSED");
inline const QString kSupportUser = QStringLiteral("TORVEKA1");

// An amount shown in the currency format: "100" as "100.00" too, beside "26.50".
inline QString currencyText(const QVariant& value)
{
    return Money_Text(value);
}

// A computed amount shown as the currency format shows it.
inline QString shownNumber(double value)
{
    return currencyText(vb::CStr(QVariant(value)));
}

// Prints or previews a note's report (the catalogue's `reportCode`, parameters company and
// `number`) after the company and the debit note are given; answers whether it ran.
bool printNote(const char* reportCode, const QString& company, const QString& debitNote, const QString& number,
               bool preview);

} // namespace accounting
