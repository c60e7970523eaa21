/*
 * Turns the bytes at the front of a table file into a `TableHeader` and back. Reading takes the
 * fixed block, then one 32-byte descriptor per field up to a terminator, then the container link,
 * and accepts the result only if the fields add up to the stated record size. Writing lays out the
 * same parts and fills in the total size, version and flags once the length is known. The
 * functions at the end fit a field list to what a file can hold, and callers run them before a
 * header is written.
 */
#include "platform/tables/table_header.h"

#include "platform/core/text.h"
#include "platform/expr/expression.h"
#include "platform/tables/errors.h"
#include "platform/tables/storage/paged_file.h"

namespace kelo::tables {
namespace {

// `read` accepts the native versions as one range, from `Plain` to `WithVarying`, so a new native
// value must extend that range.
enum Version : uchar {
    Plain = 0x30,
    WithAutoIncrement = 0x31,
    WithVarying = 0x32,
    Older = 0x03,
    OlderWithMemo = 0xF5,
};
enum TableFlag { HasMemos = 2, IsContainer = 4 };
// `AutoIncrement` is two bits, 8 + 4, and shares the 4 with `Binary`. It must be compared with the
// whole mask, or a field that is only binary would pass for an auto-increment one.
enum FieldFlag { System = 1, Nullable = 2, Binary = 4, AutoIncrement = 12 };

constexpr int fixedSize = 32;
constexpr int descriptorSize = 32;
constexpr int nameLength = 10;
constexpr char endOfFields = 0x0D;
// The type of the hidden column of null flags. It ends the list of real fields in `read`.
constexpr char flagsFieldType = '0';
constexpr int linkSize = 263;
constexpr int mostFields = 255;
constexpr int widestField = 254;

constexpr std::array<std::pair<uchar, int>, 4> codePageMarks{
    {{0xC8, 1250}, {0x03, 1252}, {0x64, 852}, {0x01, 437}}};

// Needs the header's format and code page to be set already. An unknown type gives an empty
// result, which the caller reports as corruption.
std::optional<Field> readField(const char* bytes, const TableHeader& header) {
    const std::optional<FieldType> type = fieldTypeOf(bytes[11]);
    if (!type)
        return std::nullopt;
    // In the older format this byte is ignored, so none of its fields is nullable, binary or
    // auto-increment.
    const int flags = header.format == TableFormat::Native ? bytes[18] : 0;
    Field field{.name = header.codePage().decode(untilZero({bytes, nameLength + 1})),
                .type = *type,
                .width = static_cast<uchar>(bytes[16]),
                .decimals = static_cast<uchar>(bytes[17]),
                .nullable = (flags & Nullable) != 0,
                .binary = (flags & Binary) != 0,
                .autoIncrement = (flags & AutoIncrement) == AutoIncrement};
    if (field.autoIncrement) {
        field.nextValue = little<qint32>(bytes + 19);
        // A stored step of 0 becomes 1, so that the counter moves on with every value.
        field.step = std::max<int>(1, static_cast<uchar>(bytes[23]));
    }
    return field;
}

// The name may have at most 10 bytes: the zero that ends it is at byte 10 and the type overwrites
// byte 11.
QByteArray descriptor(const QByteArray& name, char type, int offset, int width, int flags) {
    QByteArray bytes = name.leftJustified(descriptorSize, '\0');
    bytes[11] = type;
    putLittle<qint32>(bytes.data() + 12, offset);
    bytes[16] = static_cast<char>(width);
    bytes[18] = static_cast<char>(flags);
    return bytes;
}

QByteArray descriptorOf(const Field& field, int offset, const TableHeader& header) {
    const char type = static_cast<char>(field.type);
    // The types I, B, Y and T are marked binary in a native file even when the field itself is
    // not, and so come back from `readField` with `binary` set.
    const bool isBinary =
        header.format == TableFormat::Native && (field.binary || QByteArray("IBYT").contains(type));
    const int flags =
        (field.nullable ? Nullable : 0) | (isBinary ? Binary : 0) | (field.autoIncrement ? AutoIncrement : 0);
    QByteArray bytes =
        descriptor(header.codePage().encode(upper(field.name)), type, offset, field.width, flags);
    bytes[17] = static_cast<char>(field.decimals);
    // These offsets must agree with `nextValueAt`, which lets a single counter be changed in
    // place: for field 2 it gives 32 + 64 + 19 = 115.
    if (field.autoIncrement) {
        putLittle<qint32>(bytes.data() + 19, field.nextValue);
        bytes[23] = static_cast<char>(field.step);
    }
    return bytes;
}

// A varying field outranks auto-increment, so a table with both is `WithVarying`.
Version versionOf(const RecordLayout& layout) {
    if (layout.format() == TableFormat::Older)
        return layout.hasMemos() ? OlderWithMemo : Older;
    if (std::ranges::count(layout.fields(), FieldType::Varying, &Field::type) > 0)
        return WithVarying;
    return std::ranges::any_of(layout.fields(), &Field::autoIncrement) ? WithAutoIncrement : Plain;
}

/// Whether the fields make up records of that size, each at the width that the file gives it.
bool addsUp(const TableHeader& header, int recordSize) {
    // An error in building the layout counts as a mismatch, so that `read` reports such a file as
    // corrupt like any other.
    try {
        const RecordLayout layout(header.fields, header.codePage(), header.format);
        return layout.fieldCount() > 0 && layout.recordSize() == recordSize &&
               std::ranges::equal(layout.fields(), header.fields, {}, &Field::width, &Field::width);
    } catch (const Error&) {
        return false;
    }
}

} // namespace

TableHeader TableHeader::read(PagedFile& file) {
    const int size = little<quint16>(file.view(0, fixedSize) + 8);
    // At least the fixed block is read, however small a size the file states, because the flags
    // and the code page mark lie in it.
    const QByteArray stored = file.read(0, std::max(size, fixedSize));
    const char* bytes = stored.constData();
    const auto version = static_cast<uchar>(bytes[0]);
    const bool isOlder = version == Older || version == OlderWithMemo;
    if (!isOlder && (version < Plain || version > WithVarying))
        failCorrupt(file.path());
    TableHeader header{.format = isOlder ? TableFormat::Older : TableFormat::Native,
                       .codePageMark = static_cast<uchar>(bytes[29]),
                       .hasTags = (bytes[flagsAt] & hasTagsFlag) != 0,
                       .isContainer = (bytes[flagsAt] & IsContainer) != 0,
                       .size = size};
    int at = fixedSize;
    // A descriptor is read only if it lies wholly inside the header with at least a byte after it
    // for the terminator.
    for (; at + descriptorSize < size && bytes[at] != endOfFields && bytes[at + 11] != flagsFieldType;
         at += descriptorSize) {
        const std::optional<Field> field = readField(bytes + at, header);
        if (!field)
            failCorrupt(file.path());
        header.fields.push_back(*field);
    }
    // Steps over the descriptor of the null flags. If the loop stopped for lack of room instead,
    // this moves `at` past the end and the next check fails.
    if (at < size && bytes[at] != endOfFields)
        at += descriptorSize;
    // The range is tested before the byte at `at` is looked at. A native table with two fields has
    // its terminator at 96 and a size of 96 + 1 + 263 = 360, and 96 + 263 just passes.
    if (at + (isOlder ? 0 : linkSize) >= size || bytes[at] != endOfFields ||
        !addsUp(header, little<quint16>(bytes + 10)))
        failCorrupt(file.path());
    if (!isOlder)
        header.containerLink =
            header.codePage().decode(untilZero({bytes + size - linkSize, linkSize})).trimmed();
    return header;
}

void TableHeader::write(PagedFile& file, const RecordLayout& layout) {
    const bool isNative = format == TableFormat::Native;
    // Only the cut names fit the descriptors. The layout keeps its own names and offsets.
    fields = withCutNames(layout.fields());
    QByteArray bytes(fixedSize, '\0');
    for (int field = 0; field < layout.fieldCount(); ++field)
        bytes += descriptorOf(fields[field], layout.offset(field), *this);
    // The null flags take the last bytes of the record, and their descriptor must follow the real
    // fields because `read` stops there.
    if (const int width = layout.flagsSize(); width > 0)
        bytes +=
            descriptor("_NullFlags", flagsFieldType, layout.recordSize() - width, width, System | Binary);
    bytes.append(endOfFields).append(isNative ? linkSize : 0, '\0');
    // Taken before the end mark is appended, so it is also where the first record starts. Three
    // fields and the null flags in a native file give 32 + 4 * 32 + 1 + 263 = 424.
    size = static_cast<int>(bytes.size());
    bytes[0] = static_cast<char>(versionOf(layout));
    putLittle<quint16>(bytes.data() + 8, size);
    putLittle<quint16>(bytes.data() + 10, layout.recordSize());
    // `hasTags` is not written here; `noteTagsInHeader` sets that flag from the tag file itself.
    bytes[flagsAt] =
        static_cast<char>((isNative && layout.hasMemos() ? HasMemos : 0) | (isContainer ? IsContainer : 0));
    bytes[29] = static_cast<char>(codePageMark);
    file.write(0, bytes.append(endOfFile));
    if (isNative)
        writeContainerLink(file);
}

void TableHeader::writeContainerLink(PagedFile& file) const {
    // A link of 262 characters is the longest, which leaves a zero to end it.
    if (containerLink.size() >= linkSize || !codePage().canEncode(containerLink))
        throw Error(errors::badArgument,
                    QString("Put do baze %1 ne može se upisati u tablicu.").arg(containerLink));
    file.write(size - linkSize, codePage().encode(containerLink).leftJustified(linkSize, '\0'));
}

// An unknown mark only selects the standard page. `codePageMark` keeps its value, so a rewritten
// header carries the same mark.
const CodePage& TableHeader::codePage() const {
    const auto* found = std::ranges::find(codePageMarks, codePageMark, &std::pair<uchar, int>::first);
    return found == codePageMarks.end() ? CodePage::standard() : *CodePage::find(found->second);
}

void TableHeader::setCodePage(int number) {
    const auto* found = std::ranges::find(codePageMarks, number, &std::pair<uchar, int>::second);
    if (found == codePageMarks.end())
        throw Error(errors::badArgument, QString("Kodna stranica %1 nije podržana.").arg(number));
    codePageMark = found->first;
}

Fields withCutNames(Fields fields) {
    QSet<QString> taken;
    // Short names are collected first, so that a cut name cannot clash with one further down the
    // list.
    for (const Field& field : fields) {
        if (field.name.size() <= nameLength)
            taken.insert(field.name.toLower());
    }
    for (Field& field : fields) {
        field.defaultValue.clear();
        field.caption.clear();
        if (field.name.size() <= nameLength)
            continue;
        QString name = field.name.left(nameLength).toLower();
        // "description1", "description2" and "description3" become "descriptio", "descripti2" and
        // "descripti3". From 10 on, the number takes two places: "descript10".
        for (int number = 2; taken.contains(name); ++number)
            name = name.left(nameLength - QString::number(number).size()) + QString::number(number);
        taken.insert(name);
        field.name = name;
    }
    return fields;
}

void checkStorable(const RecordLayout& layout) {
    // Long names pass because a table in a container keeps them; those of a free table have been
    // cut before this check.
    constexpr int longestName = 128;
    if (layout.fieldCount() < 1 || layout.fieldCount() > mostFields)
        throw Error(errors::badStructure, QString("Tablica mora imati od 1 do %1 polja.").arg(mostFields));
    for (const Field& field : layout.fields()) {
        if (field.width > widestField || field.name.size() > longestName || !isIdentifier(field.name) ||
            !layout.codePage().canEncode(field.name))
            throw Error(errors::badStructure,
                        QString("Polje %1 ima nedopušteno ime ili širinu.").arg(field.name));
        // The object is discarded. It is built so that any error in the expression comes up now
        // and not at the first append.
        if (!field.defaultValue.isEmpty())
            Expression{field.defaultValue};
    }
}

Field asOlderField(Field field) {
    // Builds the field afresh, so nullability, auto-increment, default and caption fall away even
    // where the type stays.
    const auto become = [&](FieldType type, int width, int decimals) {
        field = {.name = field.name, .type = type, .width = width, .decimals = decimals};
    };
    switch (field.type) {
    case FieldType::Varying: become(FieldType::Character, field.width, 0); break;
    case FieldType::General: become(FieldType::Memo, 0, 0); break;
    // The smallest integer, -2147483648, takes 11 characters.
    case FieldType::Integer: become(FieldType::Numeric, 11, 0); break;
    // With 18 decimals, 20 characters still leave room for the point and one digit.
    case FieldType::Double: become(FieldType::Numeric, 20, std::min(field.decimals, 18)); break;
    case FieldType::Currency: become(FieldType::Numeric, 20, 4); break;
    case FieldType::DateTime: become(FieldType::Date, 0, 0); break;
    default: become(field.type, field.width, field.decimals);
    }
    return field;
}

} // namespace kelo::tables
