/*
 * Finds a named stream in a compound document and reads it or writes it back in place. A container
 * object checks the header, loads the FAT into memory and follows sector chains through it; the
 * directory, itself such a chain, gives each stream's first sector and size. Size then decides the
 * path: streams of 4,096 bytes or more become a list of file offsets that reading and writing
 * share, while smaller ones are gathered from the mini stream and can only be read. The container
 * works on the caller's bytes without copying them, so it must not outlive them.
 */
#include "platform/xlsreader/CompoundFile.h"

#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace xlsreader {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kHeaderSize = 512;
constexpr int kDirectoryEntrySize = 128;
constexpr qint64 kMiniStreamCutoff = 4096;
// More FAT sectors than any file the reader takes could need.
constexpr qint64 kMostFatSectors = 1 << 16;

// Does no range check: the caller must know that four bytes lie at `offset`. The copy through
// memcpy allows any alignment.
quint32 u32(const QByteArray& bytes, qint64 offset)
{
    quint32 value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return qFromLittleEndian(value);
}

quint16 u16(const QByteArray& bytes, qint64 offset)
{
    quint16 value = 0;
    std::memcpy(&value, bytes.constData() + offset, 2);
    return qFromLittleEndian(value);
}

class Container {
public:
    explicit Container(const QByteArray& file) : file_(file) {}

    // Must succeed before anything else is called: until then the sector size is 0, and callers
    // divide by it.
    bool open()
    {
        static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (file_.size() < kHeaderSize || std::memcmp(file_.constData(), kSignature, 8) != 0)
            return false;
        const quint16 shift = u16(file_, 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        sectorSize_ = 1 << shift;
        if (file_.size() <= sectorSize_)
            return false;
        // Rounds down, so a cut-off last sector does not count and every sector number below
        // `sectors_` has all its bytes in the file.
        sectors_ = (file_.size() - sectorSize_) / sectorSize_;
        return readFat();
    }

    int sectorSize() const { return sectorSize_; }

    // The file offset of sector `n`, or -1 when it lies outside the file.
    qint64 offsetOf(quint32 n) const
    {
        if (qint64(n) >= sectors_)
            return -1;
        // The header takes up the space of one sector, so sector 0 starts at 512 with 512-byte
        // sectors, or at 4096 with 4096-byte ones.
        return (qint64(n) + 1) * sectorSize_;
    }

    // The chain of sectors from `first`: their numbers, at most `limit`; empty when the
    // chain leaves the file, loops or is longer.
    QList<quint32> chain(quint32 first, qint64 limit) const
    {
        QList<quint32> out;
        QSet<quint32> seen;
        for (quint32 n = first; n != kEndOfChain;) {
            if (offsetOf(n) < 0 || qint64(n) >= fat_.size() || seen.contains(n) || out.size() >= limit)
                return {};
            seen.insert(n);
            out.append(n);
            n = fat_.at(n);
        }
        return out;
    }

    // Takes only numbers that chain() has checked, since a -1 from offsetOf would not be noticed
    // here. The result is whole sectors, so it may run past the end of the data.
    QByteArray read(const QList<quint32>& chain) const
    {
        QByteArray out;
        out.reserve(chain.size() * sectorSize_);
        for (quint32 n : chain)
            out.append(file_.constData() + offsetOf(n), sectorSize_);
        return out;
    }

    quint32 directoryStart() const { return u32(file_, 0x30); }
    quint32 miniFatStart() const { return u32(file_, 0x3C); }

private:
    bool readFat()
    {
        // The FAT's own sectors: 109 in the header, the rest in the DIFAT's chain.
        QList<quint32> fatSectors;
        // Unused slots are skipped and do not end the list; false means a damaged table and stops
        // the loading.
        auto add = [&](quint32 n) {
            if (n == 0xFFFFFFFF || n == kEndOfChain)
                return true;
            if (offsetOf(n) < 0 || fatSectors.size() >= kMostFatSectors)
                return false;
            fatSectors.append(n);
            return true;
        };
        for (int i = 0; i < 109; ++i)
            if (!add(u32(file_, 0x4C + 4 * i)))
                return false;
        quint32 difat = u32(file_, 0x44);
        QSet<quint32> seen;
        // The last number of a DIFAT sector links to the next one: a 512-byte sector holds 127 FAT
        // sector numbers and then the link.
        const int perSector = sectorSize_ / 4 - 1;
        while (difat != kEndOfChain && difat != 0xFFFFFFFF) {
            const qint64 at = offsetOf(difat);
            if (at < 0 || seen.contains(difat))
                return false;
            seen.insert(difat);
            for (int i = 0; i < perSector; ++i)
                if (!add(u32(file_, at + 4 * i)))
                    return false;
            difat = u32(file_, at + 4 * perSector);
        }
        fat_.reserve(fatSectors.size() * (sectorSize_ / 4));
        // The order matters: an entry's position in `fat_` is the number of the sector it
        // describes, and its value is the next sector.
        for (quint32 n : fatSectors) {
            const qint64 at = offsetOf(n);
            for (int i = 0; i < sectorSize_ / 4; ++i)
                fat_.append(u32(file_, at + 4 * i));
        }
        return !fat_.isEmpty();
    }

    const QByteArray& file_;
    int sectorSize_ = 0;
    qint64 sectors_ = 0;
    QList<quint32> fat_;
};

} // namespace

namespace {

// For a stream below the cutoff `start` counts 64-byte mini sectors, otherwise regular ones; the
// root's is always regular.
struct Entry {
    quint32 start = 0;
    qint64 size = 0;
};

// The directory entry of the stream `name` (or the root's, type 5, for an empty name).
bool findEntry(const QByteArray& file, const Container& c, const QString& name, Entry* entry)
{
    const qint64 maxSectors = file.size() / c.sectorSize() + 1;
    const QByteArray directory = c.read(c.chain(c.directoryStart(), maxSectors));
    // Goes through the entries in stored order, not by the directory's tree links, and the first
    // match decides, even if its size is then refused.
    for (qint64 at = 0; at + kDirectoryEntrySize <= directory.size(); at += kDirectoryEntrySize) {
        const quint16 nameBytes = u16(directory, at + 0x40);
        const char type = directory.at(at + 0x42);
        if ((name.isEmpty() ? type != 5 : type != 2) || nameBytes < 2 || nameBytes > 64)
            continue;
        // The stored length is in bytes and includes the closing null: 18 bytes give 8 characters.
        const QString entryName = QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at),
                                                     nameBytes / 2 - 1);
        if (!name.isEmpty() && entryName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        entry->start = u32(directory, at + 0x74);
        entry->size = qint64(u32(directory, at + 0x78)); // version 3 files keep only 32 bits
        return entry->size <= file.size();
    }
    return false;
}

} // namespace

QByteArray streamBytes(const QByteArray& file, const QString& name)
{
    StreamLocation location;
    if (locateStream(file, name, &location))
        return readStream(file, location);
    Container c(file);
    Entry entry;
    Entry root;
    // A stream at or above the cutoff that locateStream refused is damaged, so it is not looked
    // for in the mini stream.
    if (!c.open() || !findEntry(file, c, name, &entry) || entry.size >= kMiniStreamCutoff
        || !findEntry(file, c, QString(), &root))
        return QByteArray();
    // A small stream: 64-byte sectors of the root's mini stream, chained by the mini FAT.
    const qint64 maxSectors = file.size() / c.sectorSize() + 1;
    const QByteArray mini = c.read(c.chain(root.start, maxSectors)).left(root.size);
    const QByteArray miniFat = c.read(c.chain(c.miniFatStart(), maxSectors));
    QByteArray out;
    QSet<quint32> seen;
    // The size ends the loop, not the end-of-chain mark: 100 bytes take two mini sectors, cut to
    // 100 on return. A chain that ends too early runs into the range check and gives an empty
    // result.
    for (quint32 n = entry.start; out.size() < entry.size;) {
        if (seen.contains(n) || qint64(n) * 64 + 64 > mini.size() || qint64(n) * 4 + 4 > miniFat.size())
            return QByteArray();
        seen.insert(n);
        out.append(mini.constData() + qint64(n) * 64, 64);
        n = u32(miniFat, qint64(n) * 4);
    }
    return out.left(entry.size);
}

// `location` is filled in only on success; on false it keeps what it held.
bool locateStream(const QByteArray& file, const QString& name, StreamLocation* location)
{
    Container c(file);
    Entry entry;
    if (!c.open() || name.isEmpty() || !findEntry(file, c, name, &entry) || entry.size < kMiniStreamCutoff)
        return false;
    const qint64 maxSectors = file.size() / c.sectorSize() + 1;
    // Rounds up: 5,000 bytes in 512-byte sectors need 10. A longer chain is accepted and its
    // surplus ignored, a shorter one refused.
    const qint64 needed = (entry.size + c.sectorSize() - 1) / c.sectorSize();
    const QList<quint32> sectors = c.chain(entry.start, maxSectors);
    if (sectors.size() < needed)
        return false;
    location->size = entry.size;
    location->sectorSize = c.sectorSize();
    location->sectorStarts.clear();
    for (qint64 i = 0; i < needed; ++i)
        location->sectorStarts.append(c.offsetOf(sectors.at(i)));
    return true;
}

QByteArray readStream(const QByteArray& file, const StreamLocation& location)
{
    QByteArray out;
    out.reserve(location.size);
    for (qint64 start : location.sectorStarts) {
        // The last sector is usually taken in part: of 5,000 bytes, nine sectors give 4,608 and
        // the tenth 392.
        const qint64 take = std::min<qint64>(location.sectorSize, location.size - out.size());
        out.append(file.constData() + start, take);
    }
    return out;
}

void writeStream(QByteArray* file, const StreamLocation& location, const QByteArray& bytes)
{
    qint64 done = 0;
    for (qint64 start : location.sectorStarts) {
        const qint64 take = std::min<qint64>(location.sectorSize, bytes.size() - done);
        if (take <= 0)
            break;
        // data() detaches a shared array, so other copies of the file keep the old bytes. The
        // file's length and its FAT stay as they are.
        std::memcpy(file->data() + start, bytes.constData() + done, size_t(take));
        done += take;
    }
}

} // namespace xlsreader
