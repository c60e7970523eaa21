/*
 * Converts numbers between the host's byte order and a fixed one in raw buffers, at any alignment,
 * and cuts zero-padded text.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace kelo::tables {

template <typename T>
T little(const char* bytes) {
    return qFromLittleEndian<T>(bytes);
}

template <typename T>
T big(const char* bytes) {
    return qFromBigEndian<T>(bytes);
}

// The number's type is not deduced, so each call must name the stored width.
template <typename T>
void putLittle(char* bytes, std::type_identity_t<T> number) {
    qToLittleEndian<T>(number, bytes);
}

template <typename T>
void putBig(char* bytes, std::type_identity_t<T> number) {
    qToBigEndian<T>(number, bytes);
}

/// The bytes before the first zero, or all of them.
inline QByteArrayView untilZero(QByteArrayView bytes) {
    return bytes.first(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin());
}

} // namespace kelo::tables
