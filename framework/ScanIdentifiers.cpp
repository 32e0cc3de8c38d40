/*
 * Reads a client's marks and identifiers, cuts a barcode at its start marks, and takes a field's
 * value from behind its marker. The three steps share no state; the marks and identifiers travel
 * in ScanIdentifiers.
 */
#include "framework/ScanIdentifiers.h"

#include "framework/ClientParameters.h"

ScanIdentifiers Get_Scan_Identifiers(const QString& client)
{
    ScanIdentifiers ids;
    if (client.trimmed().isEmpty())
        return ids;
    const QString group = QStringLiteral("CLIENT_APP_IDENTIFIER");
    // Each pointer aims into ids, so the loop below fills the result directly, in this order.
    const std::pair<const char*, QString*> order[] = {
        {"DATA_IDENTIFIER_START", &ids.start}, {"DATA_IDENTIFIER_END", &ids.end},
        {"DATA_IDENTIFIER_BATCH", &ids.batch}, {"DATA_IDENTIFIER_ITEM", &ids.item},
        {"DATA_IDENTIFIER_QTY", &ids.qty},     {"DATA_IDENTIFIER_LOT", &ids.lot},
        {"DATA_IDENTIFIER_EXPIRY", &ids.expiry}, {"DATA_IDENTIFIER_PRODUCTION", &ids.production}};
    for (const auto& [code, value] : order)
        *value = Get_Client_Parameter(client, QString(), group, QString::fromLatin1(code));
    return ids;
}

QStringList Split_Qualified_Barcode(const QString& barcode, const QString& startMark)
{
    const int marks = startMark.size() == 1 ? int(barcode.count(startMark.at(0))) : 0;
    if (marks < 2)
        return {barcode};
    QStringList fields;
    QString rest = barcode;
    // One pass per mark: "x[a[b" has two, giving "x" and "[a", while "[b" is dropped.
    for (int i = 0; i < marks; ++i) {
        // Searching from 1 skips the mark that rest itself begins with.
        const qsizetype next = rest.size() > 1 ? rest.indexOf(startMark.at(0), 1) : -1;
        if (next < 0) {
            fields.append(rest);
            rest.clear();
        } else {
            fields.append(rest.left(next));
            rest = rest.mid(next);
        }
    }
    return fields;
}

bool Scan_Field_Value(const QString& field, const QString& marker, QString* value)
{
    // Every string starts with an empty one, hence the first test; on false, value stays
    // untouched.
    if (marker.isEmpty() || !field.startsWith(marker, Qt::CaseSensitive))
        return false;
    *value = field.mid(marker.size());
    return true;
}
