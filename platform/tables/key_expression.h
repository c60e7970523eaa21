#pragma once

#include "platform/tables/record_expression.h"

namespace kelo::tables {

/// A run of a key's bytes that comes from one field.
struct KeyPart {
    enum class Form {
        Plain,      ///< the field itself: a character field, or a field of any type that is the whole key
        Upper,      ///< UPPER(field)
        DateDigits, ///< DTOS(field)
        Digits,     ///< STR(field) or STR(field, width): rounded to a whole number, blanks before it
    };
    int field = 0;
    Form form = Form::Plain;
    int width = 0;
};

/// Makes the keys of an index: `length()` bytes each, which order as `memcmp` does. Null is zeros and so
/// comes first; the parts before a null keep their bytes, so that a search by them misses no record.
class KeyExpression {
public:
    enum class Type { Text, Integer, Number, Date, DateTime, Logical };
    static constexpr int maxLength = 240;

    /// `length` is that of an existing index; with 0 it is worked out, and a longer text is cut to
    /// `maxLength`. Error 112 when the expression gives no key, or none of that length.
    KeyExpression(const QString& text, const RecordLayout& layout, int length = 0);

    Type type() const { return type_; }
    int length() const { return length_; }
    char padding() const { return type_ == Type::Text ? ' ' : '\0'; }
    const RecordExpression& expression() const { return expression_; }

    /// The leading parts of the key, as far as they have one of the plain forms.
    const std::vector<KeyPart>& parts() const { return parts_; }
    /// Whether the parts make up the whole key.
    bool isPlain() const { return plain_; }

    /// Writes `length()` bytes.
    void keyOf(const RecordView& record, char* key) const;

    /// The bytes to search for a value of the whole expression; error 9 for another type. A text is neither
    /// padded nor cut, so that it serves as a prefix. Nothing when no key can equal the value (2.5 among
    /// integers, a letter outside the code page).
    std::optional<QByteArray> encode(const Value& value) const;
    /// The `width` bytes that a part has when its field holds the value; nothing as for `encode`.
    std::optional<QByteArray> encodePart(int part, const Value& fieldValue) const;

private:
    void deduceType(const RecordLayout& layout, int wantedLength);
    void writeParts(const RecordView& record, char* key) const;
    void writePart(const KeyPart& part, const RecordView& record, char* key) const;
    void toUpper(char* bytes, int count) const;
    void writeValue(const Value& value, char* key) const;

    RecordExpression expression_;
    const CodePage* codePage_;
    std::vector<KeyPart> parts_;
    std::array<char, 256> upperBytes_{};
    bool plain_ = false;
    Type type_ = Type::Text;
    int length_ = 0;
};

} // namespace kelo::tables
