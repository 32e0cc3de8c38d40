#pragma once
// Qualified barcodes: one scan carrying several attribute values of an item, each behind
// a marker that names its field. A client's markers are its client parameters of group
// CLIENT_APP_IDENTIFIER (ScanIdentifiers): a marker is the start mark, the field's
// identifier and the end mark joined; an empty marker never matches.
//
// The module is free of the user interface: the scanning screens give it their item
// tracking look-up, their message box and their recording routine, and show what it
// answers. Every screen that reads qualified scans splits them with splitQualifiedBarcode
// and matches segments with ScanIdentifiers::match, each with its own fields and rules;
// QualifiedReading is the receipt scanner's reading (item, quantity and the tracked
// attributes, recorded as soon as it is complete).

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace framework {

// The fields of a qualified scan, in the order a segment is matched against them.
enum class ScanField { Item, Quantity, Pallet, Carton, Lot, Batch, Size, Color, Class, Expiry, Production, Serial };
inline constexpr int kScanFieldCount = 12;

struct ScanIdentifiers {
    QString startMark;
    QString endMark;
    std::array<QString, kScanFieldCount> identifiers; // by ScanField
    QString saveFlag;                                  // DATA_IDENTIFIER_SAVE, as stored

    // The field's marker: start mark, identifier and end mark (empty when all three are).
    QString marker(ScanField field) const;
    // The first field of `order` whose marker is not empty and begins `segment` (letter
    // case counts).
    std::optional<ScanField> match(const QString& segment, const QList<ScanField>& order) const;
};

// The client parameter code of a field's identifier ("DATA_IDENTIFIER_ITEM" ...).
QString scanIdentifierCode(ScanField field);

// A client's identifiers, each read with `read(code)` (the client parameter, "" when it
// has no row); values as stored. A blank client reads nothing and answers empty markers.
ScanIdentifiers Load_Scan_Identifiers(const QString& client, const std::function<QString(const QString&)>& read);
// The same through Get_Client_Parameter (group CLIENT_APP_IDENTIFIER, blank customer).
ScanIdentifiers Load_Scan_Identifiers(const QString& client);

// One field's marker of a client, read alone (three client parameters).
QString scanMarker(const QString& client, ScanField field);

// One scan cut into its segments: with a start mark of exactly one character, a new
// segment begins at each start mark; characters before the first one are a segment of
// their own. Every piece is answered. Another start mark leaves the scan whole.
QStringList splitQualifiedBarcode(const QString& scan, const QString& startMark);

// The tracking flags of an item, which decide when a reading is complete.
struct ScanTracking {
    bool lot = false, batch = false, expiry = false, production = false;
    bool size = false, color = false, klass = false, serial = false;
};

// The receipt scanner's reading: values gathered segment by segment, across scans, until
// the reading is complete; then recorded and cleared.
class QualifiedReading {
public:
    struct Hooks {
        // The tracking of an item (the product configuration).
        std::function<ScanTracking(const QString& item)> trackingOf;
        // A message with its detail, shown with the error icon.
        std::function<void(const QString& message, const QString& detail)> error;
        // A complete reading to record.
        std::function<void(const QualifiedReading& reading)> record;
    };

    QualifiedReading() = default;
    QualifiedReading(ScanIdentifiers identifiers, Hooks hooks);

    void setIdentifiers(ScanIdentifiers identifiers) { ids_ = std::move(identifiers); }
    const ScanIdentifiers& identifiers() const { return ids_; }

    // Splits an upper-cased scan and reads each segment.
    void Split_Qualified_Barcode(const QString& scan);
    // Cuts one segment into its field, then records the reading when it is complete.
    void Read_Scan_Segment(const QString& segment);
    // Whether the reading may be recorded; says "Please scan Item Code first." without an item.
    bool Scan_Reading_Complete();

    QString value(ScanField field) const { return values_[size_t(field)]; }
    const ScanTracking& tracking() const { return tracking_; }
    void clear();

    // The "Scanned Data" view's text: item and quantity, then the tracked attributes.
    QString viewText() const;

private:
    ScanIdentifiers ids_;
    Hooks hooks_;
    std::array<QString, kScanFieldCount> values_;
    ScanTracking tracking_;
};

} // namespace framework
