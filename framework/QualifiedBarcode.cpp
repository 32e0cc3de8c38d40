/*
 * Cuts a scan into marked segments, assigns each segment to a field by its marker and gathers the
 * values until an item's reading can be recorded. Load_Scan_Identifiers supplies the marks;
 * Split_Qualified_Barcode feeds each segment to Read_Scan_Segment, which stores the value and then
 * asks Scan_Reading_Complete. QualifiedReading keeps values and tracking flags between calls, so
 * one reading may take several scans.
 */
#include "framework/QualifiedBarcode.h"

#include "framework/ClientParameters.h"

namespace framework {

namespace {

// Indexed by ScanField: an entry must stand at its enumerator's position, or a value would be
// filed under another field's identifier.
const char* const kScanIdentifierCodes[kScanFieldCount] = {
    "DATA_IDENTIFIER_ITEM",  "DATA_IDENTIFIER_QTY",   "DATA_IDENTIFIER_PALLET", "DATA_IDENTIFIER_CARTON",
    "DATA_IDENTIFIER_LOT",   "DATA_IDENTIFIER_BATCH", "DATA_IDENTIFIER_SIZE",   "DATA_IDENTIFIER_COLOR",
    "DATA_IDENTIFIER_CLASS", "DATA_IDENTIFIER_EXPIRY", "DATA_IDENTIFIER_PRODUCTION", "DATA_IDENTIFIER_SERIAL",
};

const QList<ScanField>& receiptScanOrder()
{
    static const QList<ScanField> order{ScanField::Item,  ScanField::Quantity, ScanField::Pallet,
                                        ScanField::Carton, ScanField::Lot,     ScanField::Batch,
                                        ScanField::Size,  ScanField::Color,    ScanField::Class,
                                        ScanField::Expiry, ScanField::Production, ScanField::Serial};
    return order;
}

} // namespace

QString scanIdentifierCode(ScanField field)
{
    return QString::fromLatin1(kScanIdentifierCodes[size_t(field)]);
}

QString ScanIdentifiers::marker(ScanField field) const
{
    return startMark + identifiers[size_t(field)] + endMark;
}

std::optional<ScanField> ScanIdentifiers::match(const QString& segment, const QList<ScanField>& order) const
{
    for (ScanField field : order) {
        const QString m = marker(field);
        // Every string starts with the empty one, so without the first test a client with no
        // markers would match the first field for any segment.
        if (!m.isEmpty() && segment.startsWith(m))
            return field;
    }
    return std::nullopt;
}

ScanIdentifiers Load_Scan_Identifiers(const QString& client, const std::function<QString(const QString&)>& read)
{
    ScanIdentifiers ids;
    if (client.trimmed().isEmpty())
        return ids;
    ids.startMark = read(QStringLiteral("DATA_IDENTIFIER_START"));
    ids.endMark = read(QStringLiteral("DATA_IDENTIFIER_END"));
    for (int i = 0; i < kScanFieldCount; ++i)
        ids.identifiers[size_t(i)] = read(QString::fromLatin1(kScanIdentifierCodes[i]));
    ids.saveFlag = read(QStringLiteral("DATA_IDENTIFIER_SAVE"));
    return ids;
}

namespace {

QString identifierParameter(const QString& client, const QString& code)
{
    return Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_APP_IDENTIFIER"), code);
}

} // namespace

ScanIdentifiers Load_Scan_Identifiers(const QString& client)
{
    return Load_Scan_Identifiers(client, [&client](const QString& code) { return identifierParameter(client, code); });
}

QString scanMarker(const QString& client, ScanField field)
{
    return identifierParameter(client, QStringLiteral("DATA_IDENTIFIER_START"))
           + identifierParameter(client, scanIdentifierCode(field))
           + identifierParameter(client, QStringLiteral("DATA_IDENTIFIER_END"));
}

QStringList splitQualifiedBarcode(const QString& scan, const QString& startMark)
{
    // The size test comes first because at(0) needs a character. A scan with fewer than two start
    // marks is returned whole.
    if (startMark.size() != 1 || scan.count(startMark.at(0)) < 2)
        return {scan};
    // Every piece is read: what stands before the first start mark is a segment too.
    QStringList segments;
    QString rest = scan;
    while (!rest.isEmpty()) {
        // Searching from position 1 skips the mark that opens the segment; from 0 the loop would
        // never advance. "*1AB*2CD" has its next mark at 4, giving "*1AB" and then "*2CD".
        const qsizetype next = rest.indexOf(startMark.at(0), 1);
        segments << (next < 0 ? rest : rest.left(next));
        rest = next < 0 ? QString() : rest.mid(next);
    }
    return segments;
}

QualifiedReading::QualifiedReading(ScanIdentifiers identifiers, Hooks hooks)
    : ids_(std::move(identifiers)), hooks_(std::move(hooks))
{
}

void QualifiedReading::clear()
{
    // The tracking flags stay until the next item segment replaces them, so viewText still lists
    // the last item's tracked lines, now without values.
    values_.fill(QString());
}

void QualifiedReading::Split_Qualified_Barcode(const QString& scan)
{
    for (const QString& segment : splitQualifiedBarcode(scan, ids_.startMark))
        Read_Scan_Segment(segment);
}

void QualifiedReading::Read_Scan_Segment(const QString& segment)
{
    if (const std::optional<ScanField> field = ids_.match(segment, receiptScanOrder())) {
        // Keeps what follows the marker: "*1ABC" with marker "*1" gives "ABC". A field scanned
        // again replaces its earlier value.
        values_[size_t(*field)] = segment.mid(ids_.marker(*field).size());
        // The flags are fetched with the item because they decide which other fields must be
        // filled; without the hook nothing is tracked.
        if (*field == ScanField::Item)
            tracking_ = hooks_.trackingOf ? hooks_.trackingOf(values_[size_t(*field)]) : ScanTracking();
    } else if (hooks_.error) {
        hooks_.error(QStringLiteral("Invalid barcode reading."), QStringLiteral("Please rescan/check barcode."));
    }
    if (Scan_Reading_Complete()) {
        // The hook reads the values from this object, so clearing must wait until it returns.
        // Later segments of the same scan start a new reading.
        if (hooks_.record)
            hooks_.record(*this);
        clear();
    }
}

bool QualifiedReading::Scan_Reading_Complete()
{
    auto blank = [this](ScanField f) { return values_[size_t(f)].isEmpty(); };
    // Tested before the flags, which may still belong to the previous item.
    if (blank(ScanField::Item)) {
        if (hooks_.error)
            hooks_.error(QStringLiteral("Please scan Item Code first."), QString());
        return false;
    }
    if (blank(ScanField::Quantity))
        return false;
    // Pallet and Carton are absent, so they never hold a reading back. An item tracked by lot and
    // expiry needs four fields: item, quantity, lot and expiry.
    const std::pair<bool, ScanField> tracked[] = {
        {tracking_.lot, ScanField::Lot},       {tracking_.batch, ScanField::Batch},
        {tracking_.serial, ScanField::Serial}, {tracking_.expiry, ScanField::Expiry},
        {tracking_.production, ScanField::Production}, {tracking_.size, ScanField::Size},
        {tracking_.color, ScanField::Color},   {tracking_.klass, ScanField::Class},
    };
    for (const auto& [on, field] : tracked)
        if (on && blank(field))
            return false;
    return true;
}

QString QualifiedReading::viewText() const
{
    struct Line {
        const char* label;
        ScanField field;
        bool shown;
        // Size, colour and class have their bracket before the tab, as the view's users
        // know those three lines.
        bool bracketFirst;
    };
    const Line lines[] = {
        {"Item No", ScanField::Item, true, false},
        {"Quantity", ScanField::Quantity, true, false},
        {"Lot No", ScanField::Lot, tracking_.lot, false},
        {"Batch No", ScanField::Batch, tracking_.batch, false},
        {"Serial No", ScanField::Serial, tracking_.serial, false},
        {"Expiry Date", ScanField::Expiry, tracking_.expiry, false},
        {"Production Date", ScanField::Production, tracking_.production, false},
        {"Item Size", ScanField::Size, tracking_.size, true},
        {"Item Color", ScanField::Color, tracking_.color, true},
        {"Item Class", ScanField::Class, tracking_.klass, true},
    };
    QStringList text;
    for (const Line& l : lines) {
        if (!l.shown)
            continue;
        const QString open = l.bracketFirst ? QStringLiteral("[\t") : QStringLiteral("\t[");
        // An item line reads "Item No", tab, "[*1]", tab, ": ABC"; a size line opens its bracket
        // before the tab.
        text << QString::fromLatin1(l.label) + open + ids_.marker(l.field) + u']' + u'\t' + QStringLiteral(": ")
                    + values_[size_t(l.field)];
    }
    return text.join(u'\r');
}

} // namespace framework
