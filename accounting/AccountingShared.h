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

// A value shown in the currency format (which only touches a number with decimals).
inline QString currencyText(const QVariant& value)
{
    QString format = g_sCurrencyFormat;
    return Format_Number_Text(value, format);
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
