#pragma once
// Qualified barcodes: one scanned barcode carries several fields (item, quantity, lot ...),
// each behind a marker of the client's own: its start mark, the field's identifier and its
// end mark ("[" "01" "]" makes "[01]"). The marks and identifiers are the client's
// parameters of group CLIENT_APP_IDENTIFIER; a parameter not set reads as empty, and an
// empty marker begins no field.

#include <QString>
#include <QStringList>

struct ScanIdentifiers {
    QString start, end;
    QString batch, item, qty, lot, expiry, production;

    // The marker of a field's identifier; empty while the start mark is not read.
    QString marker(const QString& identifier) const { return start + identifier + end; }
};

// The client's identifiers, read in the order start, end, batch, item, quantity, lot,
// expiry, production; a blank client reads nothing.
ScanIdentifiers Get_Scan_Identifiers(const QString& client);

// The fields of a barcode, cut before each start mark. A start mark that is not exactly
// one character, or fewer than two of them, leave the barcode whole. With N start marks
// N fields are cut: the text before the first mark is a field of its own, and whatever
// follows the N-th cut is dropped.
QStringList Split_Qualified_Barcode(const QString& barcode, const QString& startMark);

// True when `marker` is not empty and `field` begins with it (exact comparison); then
// `value` is the rest of the field, untrimmed.
bool Scan_Field_Value(const QString& field, const QString& marker, QString* value);
