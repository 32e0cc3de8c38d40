// Qualified barcodes as tables of cases: the markers, the splitting of a scan, the order
// in which a segment finds its field, when a reading is complete per tracking flag, and
// the "Scanned Data" view.

#include "framework/QualifiedBarcode.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

using framework::QualifiedReading;
using framework::ScanField;
using framework::ScanIdentifiers;
using framework::ScanTracking;

// DEMO's identifiers: "[" and "]" around 01 item, 30 quantity, 10 lot, 17 expiry, 00 pallet.
ScanIdentifiers demo(const QString& start = QStringLiteral("["), const QString& end = QStringLiteral("]"))
{
    const QMap<QString, QString> stored{
        {"DATA_IDENTIFIER_START", start}, {"DATA_IDENTIFIER_END", end},   {"DATA_IDENTIFIER_ITEM", "01"},
        {"DATA_IDENTIFIER_QTY", "30"},    {"DATA_IDENTIFIER_LOT", "10"}, {"DATA_IDENTIFIER_EXPIRY", "17"},
        {"DATA_IDENTIFIER_PALLET", "00"}, {"DATA_IDENTIFIER_BATCH", "BA"},
    };
    return framework::Load_Scan_Identifiers(QStringLiteral("DEMO"),
                                            [&](const QString& code) { return stored.value(code); });
}

TEST(QualifiedBarcode, MarkersFromTheClientsParameters)
{
    const ScanIdentifiers ids = demo();
    EXPECT_EQ(ids.marker(ScanField::Item), "[01]");
    EXPECT_EQ(ids.marker(ScanField::Pallet), "[00]");
    EXPECT_EQ(ids.marker(ScanField::Serial), "[]") << "a blank identifier keeps start and end";
    EXPECT_EQ(demo(QString(), QString()).marker(ScanField::Serial), "") << "all blank: empty, never matching";
    EXPECT_FALSE(demo(QString(), QString()).match(QStringLiteral("X"), {ScanField::Serial}).has_value());
    int reads = 0;
    framework::Load_Scan_Identifiers(QStringLiteral(" "), [&](const QString&) { return ++reads, QString(); });
    EXPECT_EQ(reads, 0) << "a blank client reads nothing";
}

TEST(QualifiedBarcode, SplittingReadsEveryPiece)
{
    struct Case {
        const char* scan;
        const char* start;
        QStringList segments;
    };
    const Case cases[] = {
        {"[01]ITEM001", "[", {"[01]ITEM001"}},
        {"[01]ITEM001[30]12", "[", {"[01]ITEM001", "[30]12"}},
        {"[01]ITEM001[30]12[10]L7", "[", {"[01]ITEM001", "[30]12", "[10]L7"}},
        // Characters before the first start mark are a piece, and the last piece is read too.
        {"XX[01]ITEM001[30]12", "[", {"XX", "[01]ITEM001", "[30]12"}},
        // One start mark is not a qualified scan: the text stays whole.
        {"XX[01]ITEM001", "[", {"XX[01]ITEM001"}},
        {"[01]A[30]1", "[[", {"[01]A[30]1"}},
        {"[01]A[30]1", "", {"[01]A[30]1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(framework::splitQualifiedBarcode(QString::fromLatin1(c.scan), QString::fromLatin1(c.start)),
                  c.segments)
            << c.scan;
}

struct Recorder {
    QStringList messages;
    QStringList recorded; // "item|qty|lot|batch"
    QMap<QString, ScanTracking> tracking;
    QualifiedReading reading(const ScanIdentifiers& ids)
    {
        return QualifiedReading(ids, {[this](const QString& item) { return tracking.value(item); },
                                      [this](const QString& m, const QString& d) { messages << (d.isEmpty() ? m : m + " / " + d); },
                                      [this](const QualifiedReading& r) {
                                          recorded << QStringList{r.value(ScanField::Item), r.value(ScanField::Quantity),
                                                                  r.value(ScanField::Lot), r.value(ScanField::Batch)}
                                                          .join(u'|');
                                      }});
    }
};

TEST(QualifiedBarcode, ReadingsCompleteByTheItemsTracking)
{
    ScanTracking lot;
    lot.lot = true;
    struct Case {
        QStringList scans;
        QStringList recorded;
        QStringList messages;
    };
    const Case cases[] = {
        {{"[01]PLAIN[30]12"}, {"PLAIN|12||"}, {}},
        {{"[01]LOTTED[30]12", "[10]L7"}, {"LOTTED|12|L7|"}, {}},
        {{"[30]5", "[01]PLAIN"}, {"PLAIN|5||"}, {"Please scan Item Code first."}},
        {{"??"}, {}, {"Invalid barcode reading. / Please rescan/check barcode.", "Please scan Item Code first."}},
        // Without lot tracking the lot starts a new reading.
        {{"[01]PLAIN[30]1[10]L9"}, {"PLAIN|1||"}, {"Please scan Item Code first."}},
        // Two items: the second wins with its tracking.
        {{"[01]PLAIN[01]LOTTED[30]2", "[10]L1"}, {"LOTTED|2|L1|"}, {}},
        // The pallet and carton are cut and kept, never recorded.
        {{"[00]P77[01]PLAIN[30]3"}, {"PLAIN|3||"}, {"Please scan Item Code first."}},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.tracking.insert(QStringLiteral("LOTTED"), lot);
        QualifiedReading reading = r.reading(demo());
        for (const QString& scan : c.scans)
            reading.Split_Qualified_Barcode(scan);
        EXPECT_EQ(r.recorded, c.recorded) << c.scans.join(' ').toStdString();
        EXPECT_EQ(r.messages, c.messages) << c.scans.join(' ').toStdString();
    }
}

TEST(QualifiedBarcode, OrderDecidesBetweenMarkersAndTwoCharacterStartsDoNotSplit)
{
    // The quantity's identifier begins the lot's: the quantity comes first in the order.
    QMap<QString, QString> stored{{"DATA_IDENTIFIER_START", "(("}, {"DATA_IDENTIFIER_END", ""},
                                  {"DATA_IDENTIFIER_ITEM", "I"}, {"DATA_IDENTIFIER_QTY", "Q"},
                                  {"DATA_IDENTIFIER_LOT", "QL"}};
    const ScanIdentifiers ids =
        framework::Load_Scan_Identifiers(QStringLiteral("X"), [&](const QString& code) { return stored.value(code); });
    Recorder r;
    QualifiedReading reading = r.reading(ids);
    reading.Split_Qualified_Barcode(QStringLiteral("((QL5"));
    EXPECT_EQ(reading.value(ScanField::Quantity), "L5");
    reading.Split_Qualified_Barcode(QStringLiteral("((IABC((Q9"));
    EXPECT_EQ(r.recorded, QStringList{"ABC((Q9|L5||"}) << "no splitting: the item takes the whole rest";
}

TEST(QualifiedBarcode, ScannedDataViewText)
{
    ScanTracking tracking;
    tracking.lot = true;
    tracking.size = true;
    tracking.color = true;
    tracking.klass = true;
    Recorder r;
    r.tracking.insert(QStringLiteral("SHIRT"), tracking);
    QualifiedReading reading = r.reading(demo());
    reading.Split_Qualified_Barcode(QStringLiteral("[01]SHIRT[30]4"));
    // Size, colour and class read label, "[", TAB, marker, "]"; the others label, TAB, "[".
    EXPECT_EQ(reading.viewText(), "Item No\t[[01]]\t: SHIRT\rQuantity\t[[30]]\t: 4\rLot No\t[[10]]\t: \r"
                                  "Item Size[\t[]]\t: \rItem Color[\t[]]\t: \rItem Class[\t[]]\t: ");
    reading.Split_Qualified_Barcode(QStringLiteral("[10]L1"));
    EXPECT_EQ(r.recorded.size(), 0) << "the size is still missing";
}

} // namespace
