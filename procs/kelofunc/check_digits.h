#pragma once

#include <QString>

#include <optional>

namespace kelo {

/// The modulo 11 check digit of reference numbers: the 11 digits weigh 12 down to 2 from the left, a
/// character that is no digit counts as 0, and a remainder of 0 or 1 gives 0.
int model11CheckDigit(QStringView elevenDigits);

/// The check digit of an EAN-13 (12 digits) or EAN-8 (7 digits) number; nothing when it is not all digits.
/// The digit next to the check digit weighs 3, the one before it 1, and so on to the left.
std::optional<int> eanCheckDigit(QStringView digits);

/// The text padded on the left with "0" to 11 characters, and its check digit; "" for more than 11.
QString withModel11(const QString& text);

} // namespace kelo
