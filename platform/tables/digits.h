#pragma once

#include "platform/core/decimal.h"

#include <QDate>

// Numbers and dates as the digits that records and keys hold.

namespace kelo::tables {

constexpr int dateWidth = 8;

/// Right-aligned, with all the decimals of its scale. False, with nothing written, when it is too wide.
bool writeDigits(const Decimal& number, char* bytes, int width);
/// Blanks are 0, and so are the asterisks that older programs stored for a number too wide.
Decimal readDigits(QByteArrayView bytes, int decimals);

/// yyyymmdd, or blanks.
void writeDateDigits(QDate date, char* bytes);
/// The Julian day; 0 for whatever is no date.
qint64 readDateDigits(const char* bytes);

} // namespace kelo::tables
