/*
 * Works out how an index expression becomes key bytes, and makes those bytes for records and for
 * searches. The constructor lets PartFinder gather the leading runs that come straight from
 * fields, then deduceType evaluates the expression on a WidestRecord to settle type and length.
 * keyOf writes the runs directly when they cover the whole key, and evaluates the expression
 * otherwise. encode and encodePart have to give a sought value the bytes that keyOf gives a stored
 * one, so a change to one side needs the same change on the other.
 */
#include "platform/tables/key_expression.h"

#include "platform/core/text.h"
#include "platform/tables/digits.h"
#include "platform/tables/errors.h"
#include "platform/tables/storage/bytes.h"

#include <bit>
#include <numeric>

namespace kelo::tables {
namespace {

using Form = KeyPart::Form;

/// Collects the leading plain parts of a key.
class PartFinder {
public:
    explicit PartFinder(const RecordLayout& layout) : layout_(layout) {}

    // Keeps what was gathered before the first unsupported piece, even when addWholeKey returns
    // false.
    std::vector<KeyPart> parts;

    /// Returns whether the node is plain to its end.
    bool addWholeKey(const Node& node) {
        const int field = fieldOf(node);
        if (field < 0 || layout_.field(field).valueType() == Value::Type::Text)
            return addText(node, Form::Plain);
        // The width stays 0 until the constructor knows the type and sets it to the key's whole
        // length.
        parts.push_back({.field = field});
        return true;
    }

private:
    // A qualified name counts too, if its qualifier is a bare identifier; only the node's own name
    // is looked up in the layout.
    int fieldOf(const Node& node) const {
        const bool isName =
            node.kind == Node::Kind::Identifier ||
            (node.kind == Node::Kind::Member && node.operands[0].kind == Node::Kind::Identifier);
        return isName ? layout_.find(node.name) : -1;
    }

    static bool isCall(const Node& node, const char* name, size_t mostArguments = 1) {
        return node.kind == Node::Kind::Call && node.builtIn == findBuiltIn(name) && !node.operands.empty() &&
               node.operands.size() <= mostArguments;
    }

    /// -1 unless the argument is a small whole number.
    static int literalArgument(const Node& call, size_t position, int byDefault) {
        // STR(n) thus gets width 10 and no decimals. The -1 for anything but a small literal makes
        // the caller give up on the part, since its width would not be fixed.
        if (position >= call.operands.size())
            return byDefault;
        const Node& node = call.operands[position];
        const bool isSmall = node.kind == Node::Kind::Literal && node.value.isNumber() &&
                             node.value.number().isWhole() && node.value.number().abs() < 256;
        return isSmall ? node.value.toInt() : -1;
    }

    bool add(const Node& node, std::string_view types, Form form, int width) {
        const int field = fieldOf(node);
        if (field < 0 || types.find(static_cast<char>(layout_.field(field).type)) == std::string_view::npos)
            return false;
        // Width 0 stands for the field's own width.
        width = width > 0 ? width : layout_.field(field).width;
        length_ += width;
        // Fields of 200 and 100 characters make 300, over the limit of 240: the first stays as a
        // part, the second is refused, and the key is no longer plain.
        if (length_ > KeyExpression::maxLength)
            return false;
        parts.push_back({field, form, width});
        return true;
    }

    bool addText(const Node& node, Form form) {
        // Left before right, and && stops at the first piece that fails, so the parts are an
        // unbroken run from the key's start. The form is passed down, so UPPER(a + b) marks both
        // fields.
        if (node.kind == Node::Kind::Binary && node.operation == Operator::Add)
            return addText(node.operands[0], form) && addText(node.operands[1], form);
        if (isCall(node, "upper"))
            return addText(node.operands[0], Form::Upper);
        // An enclosing UPPER is dropped here and for STR, as digits and blanks have no case.
        if (isCall(node, "dtos"))
            return add(node.operands[0], "DT", Form::DateDigits, dateWidth);
        // STR(n, 5) qualifies with width 5; STR(n, 5, 2) does not, because Form::Digits writes
        // whole numbers.
        if (isCall(node, "str", 3)) {
            const int width = literalArgument(node, 1, 10);
            return width > 0 && literalArgument(node, 2, 0) == 0 &&
                   add(node.operands[0], "NFIBY", Form::Digits, width);
        }
        // Only character fields pass, so a sum of two numeric fields yields no parts and is
        // evaluated instead.
        return add(node, "C", form, 0);
    }

    const RecordLayout& layout_;
    int length_ = 0;
};

/// A record whose fields are as long as they can be, to measure keys such as ALLTRIM(name) by.
class WidestRecord : public MemoStore {
public:
    explicit WidestRecord(const RecordLayout& layout) : layout_(layout), bytes_(layout.blankRecord()) {
        for (int field = 0; field < layout.fieldCount(); ++field)
            layout.write(bytes_.data(), field, widestValue(layout.field(field)), this);
    }

    RecordView view() { return {layout_, bytes_.constData(), 1, this}; }
    // A memo of this length already fills the longest key, so a longer one would not change the
    // measure.
    QByteArray readMemo(quint32) override { return {KeyExpression::maxLength, 'X'}; }
    quint32 addMemo(QByteArrayView) override { return 1; }

private:
    static Value widestValue(const Field& field) {
        if (field.valueType() == Value::Type::Text)
            return QString(field.width, u'X');
        // Month and day both have two digits, which gives a date written as text its full length.
        if (field.valueType() == Value::Type::Date || field.valueType() == Value::Type::DateTime)
            return QDate(2000, 12, 28);
        if (field.type == FieldType::Logical)
            return true;
        const bool hasDigits = field.type == FieldType::Numeric || field.type == FieldType::Float;
        // Width 8 with 2 decimals leaves 7 digits beside the point: 1111111 units, or 11111.11,
        // which is 8 characters. The cap of 18 keeps the number within 64 bits, and ten ones,
        // 1111111111, still fit an integer field.
        const int digits = hasDigits ? std::min(18, field.width - (field.decimals > 0)) : 10 + field.decimals;
        return Decimal::fromUnits(QString(std::min(digits, 18), u'1').toLongLong(), field.decimals);
    }

    const RecordLayout& layout_;
    QByteArray bytes_;
};

// Flipping the sign bit and storing the high byte first makes memcmp follow the numbers: -1
// becomes 7FFFFFFF, 0 becomes 80000000 and 1 becomes 80000001.
void writeInteger(qint32 number, char* key) {
    putBig<quint32>(key, static_cast<quint32>(number) ^ 0x8000'0000);
}

void writeDouble(double number, char* key) {
    // Negative zero is folded into zero, or two equal numbers would have different keys.
    const auto bits = std::bit_cast<quint64>(number == 0 ? 0.0 : number);
    // Positive numbers get the top bit set; negative ones have all bits inverted, because their
    // magnitude grows downwards. So -1 starts with 40 0F, 0 with 80 00 and 1 with BF F0.
    putBig<quint64>(key, number < 0 ? ~bits : bits ^ quint64{1} << 63);
}

// When writeDigits cannot fit the number, the run becomes asterisks. Records and searches both
// come through here, so they still agree.
void writeWholeDigits(const Decimal& number, char* key, int width) {
    if (!writeDigits(number.scale() == 0 ? number : number.rounded(0), key, width))
        std::fill_n(key, width, '*');
}

// The time is a fraction of the day: noon adds 43,200,000 / 86,400,000 = 0.5. An empty moment
// gives 0.
double daysOf(DateTime moment) {
    const double day = static_cast<double>(julianDay(moment.date()));
    return moment.isEmpty() ? 0 : day + moment.time().msecsSinceStartOfDay() / 86'400'000.0;
}

[[noreturn]] void failKey(const QString& text) {
    throw Error(errors::badKey, QString("Izraz %1 ne može biti ključ indeksa.").arg(text));
}

} // namespace

KeyExpression::KeyExpression(const QString& text, const RecordLayout& layout, int length)
    : expression_(text), codePage_(&layout.codePage()) {
    PartFinder finder(layout);
    plain_ = finder.addWholeKey(expression_.root());
    parts_ = std::move(finder.parts);
    deduceType(layout, length);
    // Another program may give a key that can be null a form of its own, which its length betrays.
    const bool anyLengthServes =
        type_ == Type::Text && !plain_ && std::ranges::none_of(layout.fields(), &Field::nullable);
    // A stored length of 20 thus overrides a measured 30 for a computed text, and writeValue cuts
    // or pads to it. For other keys the stored length must equal the measured one, as checked
    // below.
    if (length != 0 && anyLengthServes)
        length_ = length;
    int partsLength = 0;
    for (KeyPart& part : parts_)
        partsLength += part.width = type_ == Type::Text ? part.width : length_;
    // The parts must fit into the key, because writeParts trusts their widths and would otherwise
    // write past the caller's buffer. A length of 0 from deduceType is refused here as well.
    if (length_ < std::max(1, partsLength) || length_ > maxLength || (length != 0 && length != length_))
        failKey(text);
    if (std::ranges::count(parts_, Form::Upper, &KeyPart::form) > 0) {
        // All 256 byte values are decoded, raised and encoded as one string, so the entry at a
        // byte's position is its capital. This needs one character per byte throughout.
        std::iota(upperBytes_.begin(), upperBytes_.end(), '\0');
        const QString characters = codePage_->decode({upperBytes_.data(), std::ssize(upperBytes_)});
        codePage_->encodeInto(upper(characters), upperBytes_.data());
    }
}

/// Leaves the length at 0 when the expression gives no key.
void KeyExpression::deduceType(const RecordLayout& layout, int wantedLength) {
    const auto set = [this](Type type, qsizetype length) {
        type_ = type;
        length_ = static_cast<int>(std::min<qsizetype>(length, maxLength));
    };
    const Value sample = expression_.evaluate(WidestRecord(layout).view());
    // A new index gets four-byte keys only for a lone integer field. For an existing one the
    // stored length decides: 4 means Integer, anything else Number with its 8 bytes. A plain key
    // has at least one part, so parts_[0] exists.
    const bool isIntegerField = plain_ && layout.field(parts_[0].field).type == FieldType::Integer;
    if (sample.isText())
        set(Type::Text, sample.text().size());
    else if (sample.isNumber() && (wantedLength == 0 ? isIntegerField : wantedLength == 4))
        set(Type::Integer, 4);
    else if (sample.isNumber())
        set(Type::Number, 8);
    else if (sample.isDate() || sample.isDateTime())
        set(sample.isDate() ? Type::Date : Type::DateTime, 8);
    else if (sample.isLogical())
        set(Type::Logical, 1);
}

void KeyExpression::toUpper(char* bytes, int count) const {
    std::transform(bytes, bytes + count, bytes, [this](uchar byte) { return upperBytes_[byte]; });
}

// Null has no form here; callers deal with it first. Text takes one byte per character, which is
// why text.size() also tells where the blanks start.
void KeyExpression::writeValue(const Value& value, char* key) const {
    switch (type_) {
    case Type::Text: {
        const QStringView text = QStringView(value.text()).left(length_);
        codePage_->encodeInto(text, key);
        std::fill(key + text.size(), key + length_, ' ');
        break;
    }
    case Type::Integer: writeInteger(value.toInt(), key); break;
    case Type::Number: writeDouble(value.number().toDouble(), key); break;
    case Type::Date: writeDouble(static_cast<double>(julianDay(value.date())), key); break;
    case Type::DateTime: writeDouble(daysOf(value.dateTime()), key); break;
    case Type::Logical: *key = value.logical() ? 'T' : 'F'; break;
    }
}

void KeyExpression::writePart(const KeyPart& part, const RecordView& record, char* key) const {
    const RecordLayout& layout = record.layout;
    const char* bytes = record.bytes + layout.offset(part.field);
    const FieldType fieldType = layout.field(part.field).type;
    // The null test must come first, before the field's bytes are interpreted. A date whose digits
    // read as 0 goes through writeDateDigits, the writer that encodePart uses for DTOS, instead of
    // being copied as stored.
    if (layout.isNull(record.bytes, part.field))
        std::fill_n(key, part.width, '\0');
    else if (type_ == Type::Integer && fieldType == FieldType::Integer)
        writeInteger(little<qint32>(bytes), key);
    else if (type_ != Type::Text)
        writeValue(layout.read(record.bytes, part.field), key);
    else if (part.form == Form::Digits)
        writeWholeDigits(layout.number(record.bytes, part.field), key, part.width);
    else if (fieldType == FieldType::DateTime || (fieldType == FieldType::Date && readDateDigits(bytes) == 0))
        writeDateDigits(dateOfJulianDay(layout.day(record.bytes, part.field)), key);
    else
        std::copy_n(bytes, part.width, key);
    if (part.form == Form::Upper)
        toUpper(key, part.width);
}

// In a key that is not plain this fills only the leading bytes; the rest must be written by the
// caller.
void KeyExpression::writeParts(const RecordView& record, char* key) const {
    for (const KeyPart& part : parts_) {
        writePart(part, record, key);
        key += part.width;
    }
}

void KeyExpression::keyOf(const RecordView& record, char* key) const {
    if (plain_)
        return writeParts(record, key);
    if (const Value value = expression_.evaluate(record); !value.isNull())
        return writeValue(value, key);
    // When the whole expression is null, the key is zeroed and the leading parts are put back: a
    // five-character field joined to a null computation keeps its 5 bytes, followed by zeros.
    std::fill_n(key, length_, '\0');
    writeParts(record, key);
}

std::optional<QByteArray> KeyExpression::encode(const Value& value) const {
    QByteArray key(length_, '\0');
    if (value.isNull())
        return key;
    if (type_ == Type::Text)
        return codePage_->canEncode(value.text()) ? std::optional(codePage_->encode(value.text()))
                                                  : std::nullopt;
    // The range test must precede writeValue, whose toInt could not hold a number such as
    // 3,000,000,000.
    if (type_ == Type::Integer &&
        (!value.number().isWhole() || value.number() > std::numeric_limits<qint32>::max() ||
         value.number() < std::numeric_limits<qint32>::min()))
        return std::nullopt;
    writeValue(value, key.data());
    return key;
}

std::optional<QByteArray> KeyExpression::encodePart(int part, const Value& fieldValue) const {
    // A key that is not text has at most one part, and that part is the whole key.
    if (type_ != Type::Text)
        return encode(fieldValue);
    const auto [field, form, width] = parts_[part];
    QByteArray key(width, '\0');
    if (fieldValue.isNull())
        return key;
    if (form == Form::Digits) {
        writeWholeDigits(fieldValue.number(), key.data(), width);
    } else if (form == Form::DateDigits) {
        writeDateDigits(fieldValue.date(), key.data());
    } else {
        // Trailing blanks do not count against the width: AB followed by three blanks still
        // matches a field of 3, while ABCD cannot equal any content of it.
        const QString text = trimmedRight(fieldValue.text());
        if (text.size() > width || !codePage_->canEncode(text))
            return std::nullopt;
        key = codePage_->encode(text).leftJustified(width);
        // Raised by the same table as the stored keys, so abc is sought as ABC under UPPER(field).
        if (form == Form::Upper)
            toUpper(key.data(), width);
    }
    return key;
}

} // namespace kelo::tables
