/*
 * Translates between an IndexHeader and the fixed block of bytes that describes an index within
 * its file. read checks a block and decodes it; appendTo reserves a new block, sets its options
 * and key length, and leaves the two expressions to writeExpressions. That method also serves
 * alone, to replace the expressions of a block that already exists.
 */
#include "platform/tables/index_header.h"

#include "platform/core/text.h"
#include "platform/tables/btree/tree.h"
#include "platform/tables/errors.h"

namespace kelo::tables {
namespace {

constexpr int keyLengthAt = 12;
constexpr int optionsAt = 14;
constexpr int signatureAt = 15;
constexpr int collationAt = 494;
constexpr int descendingAt = 502;
constexpr int lengthsAt = 504;
constexpr int expressionsAt = 512;

enum Option {
    FirstOfEqualKeys = 1,
    Candidate = 4,
    HasCondition = 8,
    Compact = 32,
    Compound = 64,
    Directory = 128
};

} // namespace

IndexHeader IndexHeader::read(PagedFile& file, quint32 offset, const CodePage& codePage) {
    const QByteArray stored = file.read(offset, indexHeaderSize);
    const QByteArrayView bytes = stored;
    const int options = static_cast<uchar>(bytes[optionsAt]);
    const int keyLength = little<quint16>(bytes.data() + keyLengthAt);
    const QByteArrayView key = untilZero(bytes.sliced(expressionsAt));
    // The last test catches a key without a closing zero: it would fill all 512 bytes up to the
    // end of the block, and the condition's start would lie beyond it.
    if (offset % nodeSize != 0 || !(options & Compact) || keyLength < 1 || keyLength > 254 ||
        expressionsAt + key.size() == indexHeaderSize)
        failCorrupt(file.path());
    const QByteArrayView condition = untilZero(bytes.sliced(expressionsAt + key.size() + 1));
    // Directory is tested before Compound because appendTo sets both for a directory: 32 + 64 +
    // 128 = 224, where a plain tag has 32 + 64 = 96.
    return {
        .definition = {.key = codePage.decode(key).trimmed(),
                       .condition = options & HasCondition ? codePage.decode(condition).trimmed() : QString(),
                       .descending = little<quint16>(bytes.data() + descendingAt) != 0,
                       .candidate = (options & Candidate) != 0,
                       .firstOfEqualKeys = (options & FirstOfEqualKeys) != 0},
        .keyLength = keyLength,
        .kind = options & Directory  ? Kind::Directory
                : options & Compound ? Kind::Tag
                                     : Kind::StandAlone,
        .hasByteOrder = bytes[collationAt] == 0};
}

quint32 IndexHeader::appendTo(PagedFile& file, const CodePage& codePage) const {
    const auto when = [](bool on, Option option) { return on ? option : 0; };
    const quint32 offset = extendIndexFile(file, indexHeaderSize);
    char* bytes = file.edit(offset, nodeSize);
    putLittle<quint16>(bytes + keyLengthAt, keyLength);
    bytes[optionsAt] = static_cast<char>(
        Compact | when(kind != Kind::StandAlone, Compound) | when(kind == Kind::Directory, Directory) |
        when(definition.firstOfEqualKeys, FirstOfEqualKeys) | when(definition.candidate, Candidate) |
        when(!definition.condition.isEmpty(), HasCondition));
    bytes[signatureAt] = 1;
    putLittle<quint16>(bytes + descendingAt, definition.descending);
    writeExpressions(file, offset, codePage);
    return offset;
}

void IndexHeader::writeExpressions(PagedFile& file, quint32 offset, const CodePage& codePage) const {
    const QByteArray key = codePage.encode(definition.key) + '\0';
    const QByteArray condition = codePage.encode(definition.condition) + '\0';
    constexpr int room = indexHeaderSize - expressionsAt;
    // Both closing zeros count, so the two encoded texts share 510 bytes. The test precedes the
    // edits, so a refusal here leaves an existing header unchanged.
    if (key.size() + condition.size() > room)
        throw Error(errors::badKey, QString("Izraz indeksa %1 je predug.").arg(definition.key));
    char* lengths = file.edit(offset + lengthsAt, 8);
    // The sizes include the closing zeros, and the last number is where the condition starts,
    // counted from the key. NAME without a condition gives 5, 1 and 5.
    putLittle<quint16>(lengths, key.size());
    putLittle<quint16>(lengths + 2, condition.size());
    putLittle<quint16>(lengths + 6, key.size());
    // Padding to the full room wipes what a longer earlier expression left behind.
    file.write(offset + expressionsAt, QByteArray(key + condition).leftJustified(room, '\0'));
}

// Names that agree in their first ten characters mean the same tag: customer_name becomes
// CUSTOMER_N.
QString tagName(const QString& name) {
    return upper(name.trimmed()).left(tagNameLength);
}

} // namespace kelo::tables
