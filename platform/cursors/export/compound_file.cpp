/*
 * Wraps one stream of bytes in a compound file, the sector container of OLE structured storage.
 * planFor first settles how many sectors each part takes, and the header, FAT, DIFAT and directory
 * are then built from that one Plan. The parts must be appended in the order in which Plan numbers
 * them, since they refer to each other by sector number. Sector 0 follows the 512-byte header, so
 * sector n starts at byte (n + 1) * 512.
 */
#include "platform/cursors/export/compound_file.h"

#include "platform/cursors/export/little_endian.h"

namespace kelo::cursors {
namespace {

constexpr int sectorSize = 512;
constexpr int entriesPerSector = sectorSize / 4;
constexpr int fatSectorsInHeader = 109;
constexpr int smallStreamCutOff = 4096;
constexpr int directoryEntrySize = 128;

// Marks in the FAT; an entry with another value is the number of the next sector in its chain.
constexpr quint32 freeSector = 0xFFFFFFFF;
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 fatSector = 0xFFFFFFFD;
constexpr quint32 difatSector = 0xFFFFFFFC;
// The same bits as freeSector, but for directory links, where it means no sibling or child.
constexpr quint32 noEntry = 0xFFFFFFFF;

// Sector numbers follow from the counts, so a change to one count moves all parts after it. The
// directory takes exactly one sector.
struct Plan {
    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    quint32 streamSectors = 0;

    quint32 firstDifat() const { return fatSectors; }
    quint32 directory() const { return fatSectors + difatSectors; }
    quint32 firstStream() const { return directory() + 1; }
    quint32 total() const { return firstStream() + streamSectors; }
};

/// As few FAT and DIFAT sectors as can chain all the sectors, themselves included.
Plan planFor(qsizetype streamSize) {
    Plan plan{.streamSectors = static_cast<quint32>((streamSize + sectorSize - 1) / sectorSize)};
    // A new FAT sector needs an entry too, so the count is found by trying. One FAT sector covers
    // 128 sectors: itself, the directory and 126 of the stream, or 64512 bytes; one byte more
    // takes a second.
    while (true) {
        const quint32 beyondHeader =
            plan.fatSectors > fatSectorsInHeader ? plan.fatSectors - fatSectorsInHeader : 0;
        // Rounds up to whole sectors of 127 numbers, the last entry being the link: 0 gives 0, 1
        // to 127 give 1, 128 gives 2.
        plan.difatSectors = (beyondHeader + entriesPerSector - 2) / (entriesPerSector - 1);
        if (plan.fatSectors * entriesPerSector >= plan.total())
            return plan;
        ++plan.fatSectors;
    }
}

void padToSector(QByteArray& bytes) {
    // The outer remainder turns 512 into 0, so aligned bytes get no extra sector; 5000 bytes get
    // 120 more.
    bytes.append((sectorSize - bytes.size() % sectorSize) % sectorSize, '\0');
}

QByteArray header(const Plan& plan) {
    QByteArray bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.append(16, '\0');               // class id
    appendLittle<quint16>(bytes, 0x003E); // minor version
    appendLittle<quint16>(bytes, 0x0003); // major version: 512-byte sectors
    appendLittle<quint16>(bytes, 0xFFFE); // little-endian
    appendLittle<quint16>(bytes, 9);      // sector size 2^9
    appendLittle<quint16>(bytes, 6);      // small sector size 2^6
    bytes.append(6, '\0');
    appendLittle<quint32>(bytes, 0); // directory sectors: not counted in version 3
    appendLittle<quint32>(bytes, plan.fatSectors);
    appendLittle<quint32>(bytes, plan.directory());
    appendLittle<quint32>(bytes, 0); // transactions: none
    appendLittle<quint32>(bytes, smallStreamCutOff);
    appendLittle<quint32>(bytes, endOfChain); // no small-sector allocation table
    appendLittle<quint32>(bytes, 0);
    appendLittle<quint32>(bytes, plan.difatSectors > 0 ? plan.firstDifat() : endOfChain);
    appendLittle<quint32>(bytes, plan.difatSectors);
    // FAT sectors are numbered from 0, so each entry holds its own position. These 109 entries
    // bring the header to 512 bytes.
    for (quint32 at = 0; at < fatSectorsInHeader; ++at)
        appendLittle<quint32>(bytes, at < plan.fatSectors ? at : freeSector);
    return bytes;
}

// For a stream of 4096 bytes, entry 0 marks the FAT, 1 ends the directory, 2 to 8 point to the
// next sector, 9 ends the stream and 10 to 127 are free.
QByteArray allocationTable(const Plan& plan) {
    QByteArray bytes;
    for (quint32 sector = 0; sector < plan.fatSectors * entriesPerSector; ++sector) {
        quint32 next = freeSector;
        if (sector < plan.fatSectors)
            next = fatSector;
        else if (sector < plan.directory())
            next = difatSector;
        else if (sector == plan.directory() || sector + 1 == plan.total())
            next = endOfChain;
        else if (sector < plan.total())
            next = sector + 1;
        appendLittle(bytes, next);
    }
    return bytes;
}

/// The FAT sectors that the header has no room for, 127 to a sector, each sector ending with the next one.
QByteArray difat(const Plan& plan) {
    QByteArray bytes;
    // Goes on where the header's list stops. With 110 FAT sectors, the one DIFAT sector holds the
    // number 109, 126 free entries and the end mark.
    quint32 listed = fatSectorsInHeader;
    for (quint32 sector = 0; sector < plan.difatSectors; ++sector) {
        for (int entry = 0; entry < entriesPerSector - 1; ++entry, ++listed)
            appendLittle<quint32>(bytes, listed < plan.fatSectors ? listed : freeSector);
        appendLittle<quint32>(bytes,
                              sector + 1 < plan.difatSectors ? plan.firstDifat() + sector + 1 : endOfChain);
    }
    return bytes;
}

struct Entry {
    QString name;
    quint8 type = 0; // 0 unused, 2 stream, 5 root
    quint32 child = noEntry;
    quint32 start = endOfChain;
    quint32 size = 0;
};

QByteArray directoryEntry(const Entry& entry) {
    QByteArray bytes;
    for (const QChar character : entry.name)
        appendLittle<quint16>(bytes, character.unicode());
    // The length includes the terminating zero: the 10 characters of Root Entry take 20 bytes, so
    // 22 is written. The 64-byte field holds at most 31 characters and that zero.
    const int nameBytes = entry.name.isEmpty() ? 0 : static_cast<int>(bytes.size()) + 2;
    bytes.append(64 - bytes.size(), '\0');
    appendLittle<quint16>(bytes, nameBytes);
    bytes.append(static_cast<char>(entry.type));
    bytes.append(static_cast<char>(entry.type == 0 ? 0 : 1)); // black, as a tree of one node is
    appendLittle<quint32>(bytes, noEntry);                    // left sibling
    appendLittle<quint32>(bytes, noEntry);                    // right sibling
    appendLittle<quint32>(bytes, entry.child);
    bytes.append(16 + 4 + 16, '\0'); // class id, state, times
    appendLittle<quint32>(bytes, entry.type == 0 ? 0 : entry.start);
    appendLittle<quint32>(bytes, entry.size);
    appendLittle<quint32>(bytes, 0); // the size's high half, zero in version 3
    Q_ASSERT(bytes.size() == directoryEntrySize);
    return bytes;
}

} // namespace

QByteArray compoundFile(const QString& streamName, QByteArray stream) {
    // Shorter streams would be looked for in small sectors, which this file does not have. The
    // directory records the padded size, so 1000 bytes are listed as 4096.
    if (stream.size() < smallStreamCutOff)
        stream.append(smallStreamCutOff - stream.size(), '\0');
    const Plan plan = planFor(stream.size());
    QByteArray file = header(plan);
    file.append(allocationTable(plan));
    file.append(difat(plan));
    // The child is the stream's position in the directory, so the root must come first and the
    // stream second.
    file.append(directoryEntry({.name = "Root Entry", .type = 5, .child = 1}));
    file.append(directoryEntry({.name = streamName,
                                .type = 2,
                                .start = plan.firstStream(),
                                .size = static_cast<quint32>(stream.size())}));
    // Two unused entries fill the directory's sector: 4 times 128 bytes make 512.
    file.append(directoryEntry({}));
    file.append(directoryEntry({}));
    file.append(stream);
    // Everything before the stream is whole sectors, so this pads just the stream's last one; its
    // recorded size does not change.
    padToSector(file);
    Q_ASSERT(file.size() == sectorSize * (1 + static_cast<qsizetype>(plan.total())));
    return file;
}

} // namespace kelo::cursors
