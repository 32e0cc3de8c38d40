#pragma once
// Document numbers drawn from the server's series, pallet numbers, custom lots, waybill
// identifiers, and the pallet-suffix convention: the server stores a pallet under the
// identifier the user sees followed by `g_sPalletSuffix`.

#include <QString>

class QObject;

// The next number of a series of the warehouse and document type ("" when the server
// has none or the call fails). "PARCEL_ID_GLS" (exactly) draws from the courier's range
// of identifiers instead.
QString Get_Next_Seq(const QString& warehouse, const QString& docType, const QString& extraKey);

// Puts the next number of the series into a text or combo box. Passing: false, with the
// box unchanged, when the server gave no result set or no row.
bool Fill_Next_Seq(QObject* box, const QString& warehouse, const QString& docType,
                   const QString& extraKey);

// The next stored pallet identifier for the client ("" when the server refuses).
QString Get_Next_Pallet_No(const QString& client, const QString& customer);

// The next custom lot of a receipt line ("" when the server gave no result set).
// Passing: `ok` false for a result without a row or without the column.
QString Get_Next_Custom_Lot(const QString& warehouse, const QString& client, const QString& item,
                            const QString& receiptNo, bool* ok = nullptr);

QString Get_Next_Waybill_Id(const QString& carrier);

// The one location that holds the pallet the user sees as `pallet`; "" when none, and
// "" after an error box when several do.
QString Get_Pallet_Location(const QString& warehouse, const QString& pallet);

namespace framework {

// A typed pallet identifier as the server stores it: the suffix appended.
QString storedPalletId(const QString& shownId);
// A stored identifier as the user sees it: the suffix's length cut off the end.
QString shownPalletId(const QString& storedId);

} // namespace framework
