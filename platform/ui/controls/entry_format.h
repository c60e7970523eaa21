#pragma once

#include "platform/core/value.h"

namespace kelo {

/// The rules by which a value is shown in a text box and read back from it, under the current settings.
///
/// In a text's mask X is any character, ! any in upper case, 9 a digit, # a digit or sign, A a letter and
/// N a letter or digit; other characters stand as they are. A number's mask is as for `formatPicture`.
/// The functions are ! (upper case), A (letters only), K (select on entry), L (leading zeros), R (the mask's
/// own characters are not part of the value), T (trim) and Z (blank when empty).
struct EntryFormat {
    Value::Type type = Value::Type::Text;
    QString mask;
    QString functions;
    /// Of a text; 0 sets no limit.
    int maxLength = 0;
    bool century = false;

    bool has(char function) const { return functions.contains(QLatin1Char(function), Qt::CaseInsensitive); }
    bool isNumeric() const { return type == Value::Type::Number || type == Value::Type::Currency; }

    /// For reading.
    QString shown(const Value& value) const;
    /// For changing: a number has no grouping, and every digit that the mask shows.
    QString editable(const Value& value) const;
    /// The fixed places of a date, or of a mask with characters of its own, as `QLineEdit` takes them.
    /// Empty when the text is typed freely.
    QString places() const;
    /// Whether a freely typed text may stand on the way to a value. It may change the text's case.
    bool admits(QString& text) const;
    /// Whether no further character fits.
    bool isFull(const QString& text, int cursor) const;
    /// Nothing when the text is no value of the type.
    std::optional<Value> parse(const QString& text) const;
};

} // namespace kelo
