#pragma once

#include <QString>

// Texts that barcode fonts draw as symbols: each character of the text is one pattern of bars.

namespace kelo {

/// Between the start and stop character "*"; the text is taken as it is.
QString code39Text(const QString& text);

enum class Code128Subset { A, B, C };
/// Start, data, modulo 103 check and stop character, in the common font mapping: the values 0 to 94 are the
/// characters 32 to 126, and 95 to 106 the characters 195 to 206 of code page 1250. Subset A takes the
/// characters 0 to 95, B 32 to 127, and C an even number of digits; anything else is error 11.
QString code128Text(Code128Subset subset, const QString& text);

/// The EAN font's text of 12 or 7 digits, with the check digit appended; "" for any other text.
/// With `checkOnly`, the digits and their check digit.
QString ean13Text(const QString& text, bool checkOnly);
QString ean8Text(const QString& text, bool checkOnly);

} // namespace kelo
