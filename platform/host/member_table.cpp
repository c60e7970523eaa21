#include "platform/host/member_table.h"

#include "platform/core/error.h"
#include "platform/host/work_file.h"
#include "platform/tables/storage/bytes.h"
#include "platform/tables/storage/paged_file.h"
#include "platform/tables/table_header.h"

namespace kelo::archive {
namespace {

using namespace tables;

constexpr int memoHeaderSize = 512;
constexpr int memoBlockSize = 64;
constexpr int entryHeaderSize = 8;
constexpr quint32 memoEntryType = 1;

Fields memberFields(int pathWidth) {
    return {{.name = "filepath", .type = FieldType::Character, .width = pathWidth},
            {.name = "filedat", .type = FieldType::Memo, .binary = true}};
}

qint64 roundedToBlocks(qint64 size) {
    return (size + memoBlockSize - 1) / memoBlockSize * memoBlockSize;
}

QByteArray memoHeader(qint64 memoSize) {
    QByteArray header(memoHeaderSize, '\0');
    putBig<quint32>(header.data(), static_cast<quint32>(memoSize / memoBlockSize));
    putBig<quint16>(header.data() + 6, memoBlockSize);
    return header;
}

} // namespace

MemberTableWriter::MemberTableWriter(int pathWidth, QIODevice& memo)
    : layout_(memberFields(pathWidth)), memo_(memo) {
    PagedFile header;
    TableHeader().write(header, layout_);
    table_ = header.read(0, header.size());
    table_.chop(1); // the end-of-file mark goes after the records
    memoSize_ = memoHeaderSize;
    if (!writeAll(memo_, memoHeader(memoSize_)))
        memoSize_ = -1;
}

bool MemberTableWriter::add(QStringView path, const MemberWriter& write) {
    if (memoSize_ < 0)
        return false;
    // The entry's length goes before its bytes, so it is put in once they are written.
    QByteArray entryHeader(entryHeaderSize, '\0');
    putBig<quint32>(entryHeader.data(), memoEntryType);
    if (!writeAll(memo_, entryHeader))
        return false;
    const std::optional<qint64> size = write(memo_);
    if (!size || *size > std::numeric_limits<quint32>::max())
        return false;
    putBig<quint32>(entryHeader.data() + 4, static_cast<quint32>(*size));
    const qint64 end = memoSize_ + entryHeaderSize + *size;
    const qint64 padding = roundedToBlocks(end) - end;
    if (memo_.pos() != end || !memo_.seek(memoSize_) || !writeAll(memo_, entryHeader) || !memo_.seek(end) ||
        !writeAll(memo_, QByteArray(padding, '\0')))
        return false;
    QByteArray record = layout_.blankRecord();
    layout_.write(record.data(), 0, path.toString());
    layout_.setMemoBlock(record.data(), 1, static_cast<quint32>(memoSize_ / memoBlockSize));
    memoSize_ = end + padding;
    table_ += record;
    putLittle<quint32>(table_.data() + TableHeader::recordCountAt, ++rows_);
    return true;
}

bool MemberTableWriter::finish() {
    return memoSize_ >= 0 && memo_.seek(0) && writeAll(memo_, memoHeader(memoSize_).first(8)) &&
           memo_.seek(memoSize_);
}

QByteArray MemberTableWriter::table() const {
    return table_ + TableHeader::endOfFile;
}

std::optional<MemberTableReader> MemberTableReader::read(QByteArray table) {
    MemberTableReader reader;
    try {
        PagedFile file;
        file.write(0, table);
        const TableHeader header = TableHeader::read(file);
        reader.layout_ = RecordLayout(header.fields, header.codePage(), header.format);
        reader.headerSize_ = header.size;
    } catch (const Error&) {
        return std::nullopt;
    }
    const RecordLayout& layout = reader.layout_;
    reader.pathField_ = layout.find(Name("filepath"));
    reader.dataField_ = layout.find(Name("filedat"));
    const qint64 rows = little<quint32>(table.constData() + TableHeader::recordCountAt);
    if (reader.pathField_ < 0 || reader.dataField_ < 0 ||
        layout.field(reader.pathField_).type != FieldType::Character ||
        !layout.field(reader.dataField_).isMemo() ||
        reader.headerSize_ + rows * layout.recordSize() > table.size())
        return std::nullopt;
    reader.rows_ = static_cast<int>(rows);
    reader.table_ = std::move(table);
    return reader;
}

QString MemberTableReader::path(int row) const {
    return layout_.codePage().decode(layout_.bytes(record(row), pathField_)).trimmed();
}

quint32 MemberTableReader::memoBlock(int row) const {
    return layout_.memoBlock(record(row), dataField_);
}

std::optional<compressed::Slice> MemoReader::entry(quint32 block) {
    if (blockSize_ == 0) {
        const std::optional<QByteArray> header = memo_.read(0, 8);
        if (!header || big<quint16>(header->constData() + 6) == 0)
            return std::nullopt;
        blockSize_ = big<quint16>(header->constData() + 6);
    }
    const qint64 offset = block * blockSize_;
    const std::optional<QByteArray> entry =
        offset < memoHeaderSize ? std::nullopt : memo_.read(offset, entryHeaderSize);
    if (!entry)
        return std::nullopt;
    const qint64 length = big<quint32>(entry->constData() + 4);
    if (offset + entryHeaderSize + length > memo_.length)
        return std::nullopt;
    return compressed::Slice{memo_.device, memo_.start + offset + entryHeaderSize, length};
}

} // namespace kelo::archive
