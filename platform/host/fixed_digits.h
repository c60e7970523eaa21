#pragma once

#include <QByteArray>

#include <optional>

// The numbers of our compressed files and archives: ASCII digits, zero-padded on the left to a fixed width.

namespace kelo {

/// Nothing when the number is negative or too wide.
inline std::optional<QByteArray> fixedDigits(qint64 number, int width) {
    QByteArray digits = QByteArray::number(number).rightJustified(width, '0');
    if (number < 0 || digits.size() != width)
        return std::nullopt;
    return digits;
}

/// Nothing unless every byte is a digit; the width limits the value, so no parse can overflow.
inline std::optional<qint64> readFixedDigits(QByteArrayView digits) {
    qint64 number = 0;
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    return number;
}

} // namespace kelo
