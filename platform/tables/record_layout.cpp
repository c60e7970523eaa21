/*
 * Lays out a record as a deletion byte, the fields one after another, and a tail of null and
 * length bits. The constructor normalizes and checks the fields, gives out offsets and bits, and
 * builds the blank record from which new ones start. read and write then turn a field's bytes into
 * a value and back, both relying on those places and on a buffer of recordSize() bytes. A null
 * leaves the field's bytes cleared, and only its bit tells it from an empty value.
 */
#include "platform/tables/record_layout.h"

#include "platform/tables/digits.h"
#include "platform/tables/errors.h"
#include "platform/tables/storage/bytes.h"

namespace kelo::tables {
namespace {

constexpr int currencyDecimals = 4;
constexpr int olderMemoWidth = 10;
constexpr int millisecondsPerDay = 86'400'000;

[[noreturn]] void failStructure(const Field& field, const char* problem) {
    throw Error(errors::badStructure, QString("Polje %1 %2.").arg(field.name, problem));
}

[[noreturn]] void failOverflow(const Field& field, const Decimal& number) {
    throw Error(errors::numericOverflow,
                QString("Broj %1 ne stane u polje %2.").arg(number.toString(), field.name));
}

/// 0 for the types whose width is chosen.
int fixedWidth(FieldType type, TableFormat format) {
    switch (type) {
    case FieldType::Logical: return 1;
    case FieldType::Integer: return 4;
    case FieldType::Memo:
    // The older format writes the block number as ten digits, the native one as four binary bytes.
    case FieldType::General: return format == TableFormat::Older ? olderMemoWidth : 4;
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::DateTime: return 8;
    default: return 0;
    }
}

bool holdsDigits(const Field& field) {
    return field.type == FieldType::Numeric || field.type == FieldType::Float;
}

// Must run before check, which judges the final width and decimals. A width given for a type of
// fixed width is overwritten, and the binary mark survives only on text types.
void normalize(Field& field, TableFormat format) {
    field.name = field.name.trimmed().toLower();
    if (const int width = fixedWidth(field.type, format); width > 0)
        field.width = width;
    if (field.type == FieldType::Currency)
        field.decimals = currencyDecimals;
    else if (!holdsDigits(field) && field.type != FieldType::Double)
        field.decimals = 0;
    field.binary =
        field.type == FieldType::General || (field.binary && field.valueType() == Value::Type::Text);
}

void check(const Field& field) {
    // A varying field keeps its length in one byte, so it cannot be wider than 255.
    const int widest = holdsDigits(field) || field.type == FieldType::Varying ? 255 : 0xFFFF;
    if (field.name.isEmpty())
        failStructure(field, "nema ime");
    if (field.width < 1 || field.width > widest)
        failStructure(field, "ima nedopuštenu širinu");
    // Digits need at least one position besides the decimals: width 5 takes up to 4 decimals.
    if (field.decimals < 0 || field.decimals > Decimal::maxScale ||
        (holdsDigits(field) && field.decimals >= field.width))
        failStructure(field, "ima nedopušten broj decimala");
    if (field.autoIncrement && (field.type != FieldType::Integer || field.step < 1 || field.step > 255))
        failStructure(field, "ne može se samo povećavati");
}

// Numbers and currency stand in for each other, and so do dates and moments; otherwise the types
// must be equal.
bool suits(const Field& field, const Value& value) {
    switch (field.valueType()) {
    case Value::Type::Number:
    case Value::Type::Currency: return value.isNumber();
    case Value::Type::Date:
    case Value::Type::DateTime: return value.isDate() || value.isDateTime();
    default: return value.type() == field.valueType();
    }
}

Decimal withScale(const Decimal& number, int scale) {
    return number.scale() == scale ? number : number.rounded(scale);
}

template <typename Whole>
void writeUnits(char* bytes, const Field& field, const Decimal& number) {
    // Units are the number without its decimal point: 12.5 with 4 decimals is stored as 125000.
    // The range is checked after rounding and before any byte changes.
    const Decimal::Units units = withScale(number, field.decimals).units();
    if (units < std::numeric_limits<Whole>::min() || units > std::numeric_limits<Whole>::max())
        failOverflow(field, number);
    putLittle<Whole>(bytes, static_cast<Whole>(units));
}

void writeDateTime(char* bytes, DateTime moment) {
    putLittle<qint32>(bytes, static_cast<qint32>(julianDay(moment.date())));
    // An empty moment has no time of day to ask for, so its milliseconds are 0.
    putLittle<qint32>(bytes + 4, moment.isEmpty() ? 0 : moment.time().msecsSinceStartOfDay());
}

DateTime readDateTime(const char* bytes, qint64 day) {
    // A stored time outside the day is pulled to its nearest end, since 86,400,000 milliseconds
    // would make an invalid QTime.
    const int milliseconds = std::clamp(little<qint32>(bytes + 4), 0, millisecondsPerDay - 1);
    return day == 0 ? DateTime()
                    : DateTime(dateOfJulianDay(day), QTime::fromMSecsSinceStartOfDay(milliseconds));
}

} // namespace

RecordLayout::RecordLayout(Fields fields, const CodePage& codePage, TableFormat format)
    : fields_(std::move(fields)), flagsOffset_(1), codePage_(&codePage), format_(format) {
    int bits = 0;
    for (Field& field : fields_) {
        normalize(field, format);
        check(field);
        // Names are compared after normalization, so spaces around a name or its capitals do not
        // make it a different one.
        if (positions_.contains(field.name))
            failStructure(field, "je navedeno dvaput");
        positions_.insert(field.name, static_cast<int>(places_.size()));
        // Until the loop ends, flagsOffset_ is the place of the next field: widths 10 and 4 give
        // offsets 1 and 11, and leave the flags at 15.
        Place& place = places_.emplace_back(Place{.offset = flagsOffset_});
        // Bits are numbered in field order, the length bit before the null bit. A nullable varying
        // field followed by a nullable character field takes bits 0, 1 and 2, which fit one byte.
        // Changing this order would misread existing records.
        if (field.type == FieldType::Varying)
            place.lengthBit = bits++;
        if (field.nullable)
            place.nullBit = bits++;
        flagsOffset_ += field.width;
    }
    blank_ = QByteArray(flagsOffset_, ' ').append((bits + 7) / 8, '\0');
    // Runs after the flags are appended, because an empty varying field is not all zero: it needs
    // its length bit set.
    for (int field = 0; field < fieldCount(); ++field)
        clear(blank_.data(), field);
}

bool RecordLayout::hasMemos() const {
    return std::ranges::any_of(fields_, &Field::isMemo);
}

const CodePage& RecordLayout::codePageOf(int field) const {
    // Binary text is not tied to the table's code page and goes through the standard one.
    return fields_[field].binary ? CodePage::standard() : *codePage_;
}

// Reading

QByteArrayView RecordLayout::bytes(const char* record, int field) const {
    const char* begin = record + offset(field);
    const int width = fields_[field].width;
    // Without a length bit set, the whole width is in use. This covers full varying fields as well
    // as the other types, whose bit is -1.
    if (!bit(record, places_[field].lengthBit))
        return {begin, width};
    // The last byte holds the length: in a field of width 10, a 3 there means the first three
    // bytes. The cap keeps a damaged length from reaching past the field.
    return {begin, std::min<int>(static_cast<uchar>(begin[width - 1]), width - 1)};
}

Decimal RecordLayout::number(const char* record, int field) const {
    const Field& described = fields_[field];
    const char* bytes = record + offset(field);
    switch (described.type) {
    case FieldType::Integer: return little<qint32>(bytes);
    case FieldType::Currency: return Decimal::fromUnits(little<qint64>(bytes), currencyDecimals);
    case FieldType::Double: {
        const Decimal number = Decimal::fromDouble(little<double>(bytes));
        // Adding a zero with the wanted scale brings the number up to the field's decimals, 2.5 to
        // 2.50, while longer fractions are kept.
        return number.scale() < described.decimals ? number + Decimal::fromUnits(0, described.decimals)
                                                   : number;
    }
    default: return readDigits({bytes, described.width}, described.decimals);
    }
}

qint64 RecordLayout::day(const char* record, int field) const {
    constexpr qint64 firstDay = 1'721'426; // of the year 1
    constexpr qint64 lastDay = 5'373'484;  // of the year 9999
    const char* bytes = record + offset(field);
    if (fields_[field].type == FieldType::Date)
        return readDateDigits(bytes);
    const qint64 day = little<qint32>(bytes);
    // A day outside the years 1 to 9999 counts as empty, so damaged bytes do not become a strange
    // date.
    return day >= firstDay && day <= lastDay ? day : 0;
}

bool RecordLayout::logical(const char* record, int field) const {
    const char letter = record[offset(field)];
    // Any other byte, the space of an empty field included, reads as false.
    return letter == 'T' || letter == 't' || letter == 'Y' || letter == 'y';
}

quint32 RecordLayout::memoBlock(const char* record, int field) const {
    const char* bytes = record + offset(field);
    if (format_ == TableFormat::Older)
        return static_cast<quint32>(readDigits({bytes, olderMemoWidth}, 0).units());
    return little<quint32>(bytes);
}

Value RecordLayout::read(const char* record, int field, MemoStore* memos) const {
    if (isNull(record, field))
        return Value::null();
    switch (fields_[field].type) {
    case FieldType::Character:
    case FieldType::Varying: return codePageOf(field).decode(bytes(record, field));
    case FieldType::Memo:
    case FieldType::General: {
        const quint32 block = memoBlock(record, field);
        // The store is touched only for a block other than 0, so an empty memo can be read without
        // one.
        return block == 0 ? QString("") : codePageOf(field).decode(memos->readMemo(block));
    }
    case FieldType::Currency: return Value::currency(number(record, field));
    case FieldType::Date: return dateOfJulianDay(day(record, field));
    case FieldType::DateTime: return readDateTime(record + offset(field), day(record, field));
    case FieldType::Logical: return logical(record, field);
    default: return number(record, field);
    }
}

// Writing

void RecordLayout::setBit(char* record, int bit, bool on) const {
    // A field without such a bit has -1, which lets callers set it without asking first.
    if (bit < 0)
        return;
    // Bit 10 is in the second flags byte, with the mask 1 << 2.
    char& byte = record[flagsOffset_ + bit / 8];
    byte = static_cast<char>(on ? byte | 1 << bit % 8 : byte & ~(1 << bit % 8));
}

void RecordLayout::setMemoBlock(char* record, int field, quint32 block) const {
    char* bytes = record + offset(field);
    if (format_ == TableFormat::Native)
        putLittle<quint32>(bytes, block);
    else if (block == 0)
        std::fill_n(bytes, olderMemoWidth, ' ');
    else
        writeDigits(block, bytes, olderMemoWidth);
}

void RecordLayout::clear(char* record, int field) const {
    const Field& described = fields_[field];
    // Types stored as characters are emptied with spaces, the binary ones with zero bytes, which
    // read as 0 or as an empty moment. The null bit is left alone; write sets it.
    const bool isText = holdsDigits(described) || described.type == FieldType::Date ||
                        described.type == FieldType::Logical || described.type == FieldType::Character;
    if (described.isMemo())
        setMemoBlock(record, field, 0);
    else if (described.type == FieldType::Varying)
        writeText(record, field, {});
    else
        std::fill_n(record + offset(field), described.width, isText ? ' ' : '\0');
}

void RecordLayout::writeText(char* record, int field, QStringView text) const {
    char* bytes = record + offset(field);
    const int width = fields_[field].width;
    text = text.left(width);
    codePageOf(field).encodeInto(text, bytes);
    // Counting characters as bytes here relies on a code page that writes one byte for each
    // character.
    std::fill(bytes + text.size(), bytes + width, ' ');
    // With width 10, "abc" puts 3 into the last byte and sets the bit. A text of ten characters
    // needs that byte for itself, so the bit must be turned off, or its last character would be
    // read as a length.
    const bool hasLength = places_[field].lengthBit >= 0 && text.size() < width;
    if (hasLength)
        bytes[width - 1] = static_cast<char>(text.size());
    setBit(record, places_[field].lengthBit, hasLength);
}

void RecordLayout::writeMemo(char* record, int field, QStringView text, MemoStore& memos) const {
    const QByteArray bytes = codePageOf(field).encode(text);
    // The old block is read first, so the field must already hold a valid number, as a blank
    // record does. Unchanged text keeps its block; changed text gets a new one, because copies of
    // the record may still point to the old.
    const quint32 block = memoBlock(record, field);
    if (bytes.isEmpty())
        setMemoBlock(record, field, 0);
    else if (block == 0 || memos.readMemo(block) != bytes)
        setMemoBlock(record, field, memos.addMemo(bytes));
}

void RecordLayout::write(char* record, int field, const Value& value, MemoStore* memos) const {
    const Field& described = fields_[field];
    if (value.isNull()) {
        if (!described.nullable)
            throw Error(errors::nullRefused,
                        QString("Polje %1 ne prima vrijednost NULL.").arg(described.name));
        // Clearing removes the old value's bytes, so that nothing of it stays behind the null.
        clear(record, field);
        return setBit(record, places_[field].nullBit, true);
    }
    if (!suits(described, value))
        throw Error(errors::typeMismatch, QString("Tip podatka ne odgovara polju %1.").arg(described.name));
    char* bytes = record + offset(field);
    switch (described.type) {
    case FieldType::Character:
    case FieldType::Varying: writeText(record, field, value.text()); break;
    case FieldType::Memo:
    case FieldType::General: writeMemo(record, field, value.text(), *memos); break;
    case FieldType::Numeric:
    case FieldType::Float:
        // Rounding comes before the test of the width, so 9.99 with one decimal is tested as 10.0.
        if (!writeDigits(withScale(value.number(), described.decimals), bytes, described.width))
            failOverflow(described, value.number());
        break;
    case FieldType::Integer: writeUnits<qint32>(bytes, described, value.number()); break;
    case FieldType::Currency: writeUnits<qint64>(bytes, described, value.number()); break;
    case FieldType::Double: putLittle<double>(bytes, value.number().toDouble()); break;
    case FieldType::Date: writeDateDigits(value.date(), bytes); break;
    case FieldType::DateTime: writeDateTime(bytes, value.dateTime()); break;
    case FieldType::Logical: *bytes = value.logical() ? 'T' : 'F'; break;
    }
    // Done last, so that a field that refuses its value keeps its null.
    setBit(record, places_[field].nullBit, false);
}

Value RecordLayout::fitted(int field, const Value& value) const {
    // Encoding and decoding shows what the code page makes of the text without adding an entry to
    // a memo store.
    if (fields_[field].isMemo() && value.isText())
        return codePageOf(field).decode(codePageOf(field).encode(value.text()));
    // Tries the value on a scratch record. A memo field comes here only with a null or a value of
    // another type, and write is done with both before it needs a store.
    QByteArray record = blank_;
    write(record.data(), field, value);
    return read(record.constData(), field);
}

} // namespace kelo::tables
