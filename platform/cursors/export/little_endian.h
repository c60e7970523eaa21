#pragma once

#include <QByteArray>
#include <QtEndian>

#include <concepts>
#include <cstring>

namespace kelo::cursors {

/// Appends a number in the byte order of the files that the workbook writer makes.
template <std::integral T>
void appendLittle(QByteArray& bytes, T number) {
    const T stored = qToLittleEndian(number);
    bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

inline void appendLittle(QByteArray& bytes, double number) {
    quint64 bits = 0;
    static_assert(sizeof bits == sizeof number);
    std::memcpy(&bits, &number, sizeof bits);
    appendLittle(bytes, bits);
}

} // namespace kelo::cursors
