#pragma once

#include <QString>

// The times and attributes that travel with a file in our compressed files, in Windows' terms on every
// system. The system calls for them are all in file_stamps.cpp.

namespace kelo {

/// The attribute bits that are kept; others are neither written nor restored.
namespace attributes {
constexpr int readOnly = 0x01;
constexpr int hidden = 0x02;
constexpr int system = 0x04;
constexpr int archive = 0x20;
constexpr int kept = readOnly | hidden | system | archive;
} // namespace attributes

/// Windows file times: 100-nanosecond intervals since 1 January 1601 UTC.
struct FileStamp {
    quint64 created = 0;
    quint64 accessed = 0;
    quint64 written = 0;
    int attributes = attributes::archive;

    bool operator==(const FileStamp&) const = default;
};

/// Of an existing file, by its native path. Where the system keeps no creation time, the last write's
/// stands for it; off Windows a file whose name begins with a point is hidden.
std::optional<FileStamp> readStamp(const QString& nativePath);
/// Sets what the system can hold: off Windows the creation time and the bits other than read-only are not
/// kept. False when the system refuses.
bool applyStamp(const QString& nativePath, const FileStamp& stamp);

} // namespace kelo
