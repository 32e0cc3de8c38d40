/*
 * Rewrites the text table of an .xls workbook in place. replaceLongTexts takes the Workbook stream
 * out of the file, notes where the SST record and its CONTINUE records lie, and has TableReader
 * decode the texts across them. When a text is too long, TableWriter builds a new table from the
 * short texts and the markers and pads it to the byte length of the old one, so nothing behind it
 * moves. The result's file is touched only once that has worked; each earlier return hands back
 * the input with no markers.
 */
#include "platform/xlsreader/LongTexts.h"

#include "platform/xlsreader/CompoundFile.h"

#include <QList>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>

namespace xlsreader {

namespace {

constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kEof = 0x000A;
constexpr int kMaxRecord = 8224; // the largest record payload of BIFF8
constexpr int kMostTexts = 1 << 20;

// One record of the table without its 4-byte header. The loop that fills the list has checked that
// the payload lies within the stream, so TableReader bounds itself by size alone.
struct Span {
    qint64 start = 0; // payload offset in the stream
    int size = 0;
};

// Copies the bytes because a record can begin at any offset, so p need not be aligned.
quint16 u16At(const char* p)
{
    quint16 v = 0;
    std::memcpy(&v, p, 2);
    return qFromLittleEndian(v);
}

quint32 u32At(const char* p)
{
    quint32 v = 0;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

// Reads the texts of the table across its records, as BIFF8 lays them out: a text's
// header never runs over a record's end, its characters may (the next record then
// begins with a byte that says their width), its formatting runs and extra data may too.
class TableReader {
public:
    // Keeps references, so both arguments must outlive the reader. start() has to succeed before
    // text() is called: left() and here() index the current record, which an empty list does not
    // have.
    TableReader(const QByteArray& stream, const QList<Span>& records) : s_(stream), records_(records) {}

    // Position after the table's 8-byte head.
    bool start()
    {
        if (records_.isEmpty() || records_.first().size < 8)
            return false;
        at_ = 8;
        return true;
    }
    bool atEnd() const { return record_ + 1 >= records_.size() && left() == 0; }
    int left() const { return records_.at(record_).size - at_; }
    const char* here() const { return s_.constData() + records_.at(record_).start + at_; }
    bool nextRecord()
    {
        if (record_ + 1 >= records_.size())
            return false;
        ++record_;
        at_ = 0;
        return true;
    }

    std::optional<QString> text()
    {
        // A text may begin right at a record's start; its header then comes first, without the
        // width byte that a text continued there would have.
        if (left() == 0 && !nextRecord())
            return std::nullopt;
        if (left() < 3)
            return std::nullopt;
        const int characters = u16At(here());
        const quint8 flags = quint8(here()[2]);
        at_ += 3;
        // Held in 64 bits because the 32-bit size of the extra data can exceed an int. A run takes
        // 4 bytes, so 3 runs and 10 extra bytes make 22.
        qint64 skip = 0;
        if (flags & 0x08) { // formatting runs
            if (left() < 2)
                return std::nullopt;
            skip += 4 * qint64(u16At(here()));
            at_ += 2;
        }
        if (flags & 0x04) { // extra (phonetic) data
            if (left() < 4)
                return std::nullopt;
            skip += qint64(u32At(here()));
            at_ += 4;
        }
        bool wide = flags & 0x01;
        QString out;
        out.reserve(characters);
        while (out.size() < characters) {
            if (left() == 0) {
                if (!nextRecord() || left() < 1)
                    return std::nullopt;
                wide = here()[0] & 0x01;
                at_ += 1;
            }
            const int width = wide ? 2 : 1;
            const int take = std::min<int>(characters - int(out.size()), left() / width);
            // A wide text with a single byte left in the record would have a character split;
            // giving up here also keeps the loop from turning without progress.
            if (take == 0)
                return std::nullopt;
            const char* p = here();
            for (int i = 0; i < take; ++i)
                out += wide ? QChar(u16At(p + 2 * i)) : QChar(uchar(p[i]));
            at_ += take * width;
        }
        // These bytes go on in the next record without a width byte, so only the position moves.
        while (skip > 0) {
            if (left() == 0 && !nextRecord())
                return std::nullopt;
            const int take = int(std::min<qint64>(skip, left()));
            at_ += take;
            skip -= take;
        }
        return out;
    }

private:
    const QByteArray& s_;
    const QList<Span>& records_;
    int record_ = 0;
    int at_ = 0;
};

// Writes a table of texts as records of at most kMaxRecord bytes.
class TableWriter {
public:
    explicit TableWriter(const QByteArray& head) { records_.append(head); }

    void text(const QString& t)
    {
        // One width serves the whole text, also where it goes on in another record: a single
        // character above U+00FF makes all of them take two bytes.
        const bool wide = std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        if (room() < 3)
            records_.append(QByteArray());
        put16(quint16(t.size()));
        records_.last().append(char(wide ? 1 : 0));
        qsizetype done = 0;
        while (done < t.size()) {
            const int width = wide ? 2 : 1;
            int take = int(std::min<qsizetype>(t.size() - done, room() / width));
            // The record is full, or has one byte left for a wide text, so the text goes on in a
            // new record that opens with the width byte. With 5,000 bytes of room, 8,000 Latin
            // characters put 3 header bytes and 4,997 characters here and 3,003 in the next
            // record.
            if (take == 0) {
                records_.append(QByteArray(1, char(wide ? 1 : 0)));
                continue;
            }
            for (int i = 0; i < take; ++i) {
                const char16_t c = t.at(done + i).unicode();
                if (wide)
                    put16(c);
                else
                    records_.last().append(char(c));
            }
            done += take;
        }
    }

    // Fills the table with zero bytes to `total` bytes of records (headers included), so
    // that the stream keeps its length; false when that cannot be done exactly.
    bool padTo(qint64 total)
    {
        qint64 slack = total - size();
        if (slack < 0)
            return false;
        int padded = int(std::min<qint64>(slack, room()));
        records_.last().append(QByteArray(padded, '\0'));
        slack -= padded;
        while (slack > 0) {
            if (slack < 4) {
                // Too little for a record of its own: give a record's worth back.
                const int back = int(4 - slack);
                // With 2 bytes still to fill, 2 padding bytes are taken back, and the 4 then open
                // become the header of an empty CONTINUE record. Only padding may be taken back,
                // never text.
                if (padded < back)
                    return false;
                records_.last().chop(back);
                padded -= back;
                slack += back;
            }
            const int payload = int(std::min<qint64>(slack - 4, kMaxRecord));
            records_.append(QByteArray(payload, '\0'));
            padded = payload;
            slack -= 4 + payload;
        }
        return true;
    }

    qint64 size() const
    {
        qint64 n = 0;
        for (const QByteArray& r : records_)
            n += 4 + r.size();
        return n;
    }

    QByteArray bytes() const
    {
        QByteArray out;
        for (qsizetype i = 0; i < records_.size(); ++i) {
            char head[4];
            qToLittleEndian<quint16>(i == 0 ? kSst : kContinue, head);
            qToLittleEndian<quint16>(quint16(records_[i].size()), head + 2);
            out.append(head, 4);
            out.append(records_[i]);
        }
        return out;
    }

private:
    int room() const { return kMaxRecord - int(records_.last().size()); }
    void put16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        records_.last().append(b, 2);
    }

    QList<QByteArray> records_;
};

} // namespace

LongTexts replaceLongTexts(const QByteArray& file, const QByteArray& nonce)
{
    LongTexts result{file, {}};
    StreamLocation where;
    if (!locateStream(file, QStringLiteral("Workbook"), &where))
        return result;
    QByteArray stream = readStream(file, where);

    // The table: the SST record of the workbook's globals and the CONTINUE records after it.
    QList<Span> records;
    qint64 tableStart = -1;
    qint64 tableEnd = -1;
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint16 type = u16At(stream.constData() + at);
        const int size = u16At(stream.constData() + at + 2);
        if (size > kMaxRecord || at + 4 + size > stream.size())
            return result;
        // The first record that is no CONTINUE ends the table; if the stream stops before one,
        // tableEnd stays -1 and the file is left as it was.
        if (tableStart >= 0 && type != kContinue) {
            tableEnd = at;
            break;
        }
        if (type == kSst && tableStart < 0)
            tableStart = at;
        if (tableStart >= 0)
            records.append({at + 4, size});
        else if (type == kEof)
            return result; // the globals end without a table
        at += 4 + size;
    }
    if (tableStart < 0 || tableEnd < 0)
        return result;

    TableReader reader(stream, records);
    if (!reader.start())
        return result;
    const quint32 count = u32At(stream.constData() + records.first().start + 4);
    if (count > quint32(kMostTexts))
        return result;
    QList<QString> texts;
    bool anyLong = false;
    while (texts.size() < qsizetype(count) && !reader.atEnd()) {
        std::optional<QString> t = reader.text();
        if (!t)
            return result;
        // Measured as TableWriter will store it, not as the file did: 5,000 Latin letters kept in
        // two bytes each count as 5,000 bytes and stay, 5,000 Chinese characters count as 10,000
        // and are long.
        const bool wide = std::any_of(t->cbegin(), t->cend(), [](QChar c) { return c.unicode() > 0xFF; });
        anyLong = anyLong || t->size() * (wide ? 2 : 1) > kLongTextBytes;
        texts.append(std::move(*t));
    }
    if (!anyLong)
        return result;

    QByteArray head(stream.constData() + records.first().start, 4); // total uses, kept
    // The number of texts actually read, which is below the table's own count when the records
    // ended early.
    char count32[4];
    qToLittleEndian<quint32>(quint32(texts.size()), count32);
    head.append(count32, 4);
    TableWriter writer(head);
    QHash<QString, QString> markers;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString& t = texts.at(i);
        const bool wide = std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        // A text of at most 8,000 bytes fits whole in a continuation record, which has 8,223 bytes
        // after its width byte, so it crosses at most one record boundary.
        if (t.size() * (wide ? 2 : 1) <= kLongTextBytes) {
            writer.text(t);
            continue;
        }
        // The index keeps markers apart even when two long texts are equal: index 26 ends in
        // ":1a".
        const QString marker = QChar(1) + QString::fromLatin1(nonce) + u':' + QString::number(i, 16);
        markers.insert(marker, t);
        writer.text(marker);
    }
    if (!writer.padTo(tableEnd - tableStart))
        return result;
    const QByteArray table = writer.bytes();
    // padTo has made the table exactly tableEnd - tableStart bytes long, so the copy stops where
    // the next record begins.
    std::memcpy(stream.data() + tableStart, table.constData(), size_t(table.size()));
    writeStream(&result.file, where, stream);
    result.texts = std::move(markers);
    return result;
}

} // namespace xlsreader
