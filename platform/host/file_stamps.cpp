/*
 * Reads and sets a file's times and attributes, with one pair of `readStamp` and `applyStamp` for
 * Windows and one for Linux calls. Both pairs speak in Windows file times and the `kept` bits, so
 * a stamp read on one system can be applied on the other. The helpers above each pair convert
 * between these and the system's own time type.
 */
#include "platform/host/file_stamps.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace kelo {

#ifdef Q_OS_WIN

namespace {

// Windows splits the 64-bit count into two halves. The high half is widened before the shift,
// which would otherwise push it out of 32 bits.
quint64 fromFileTime(const FILETIME& time) {
    return quint64{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

// The first cast keeps the low 32 bits, the shift brings down the high ones.
FILETIME toFileTime(quint64 time) {
    return FILETIME{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
}

} // namespace

std::optional<FileStamp> readStamp(const QString& nativePath) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(reinterpret_cast<LPCWSTR>(nativePath.utf16()), GetFileExInfoStandard, &data))
        return std::nullopt;
    // Bits outside `kept`, such as the one for a compressed file, are dropped here, so stamps
    // compare equal without them.
    return FileStamp{fromFileTime(data.ftCreationTime), fromFileTime(data.ftLastAccessTime),
                     fromFileTime(data.ftLastWriteTime),
                     static_cast<int>(data.dwFileAttributes) & attributes::kept};
}

bool applyStamp(const QString& nativePath, const FileStamp& stamp) {
    const auto path = reinterpret_cast<LPCWSTR>(nativePath.utf16());
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL); // a read-only file takes no new times
    // Asks only for the right to change attributes, and shares reading and writing, so others may
    // have the file open.
    const HANDLE file = CreateFileW(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const FILETIME created = toFileTime(stamp.created);
    const FILETIME accessed = toFileTime(stamp.accessed);
    const FILETIME written = toFileTime(stamp.written);
    // Remembered rather than returned at once, so that the handle is closed and the attributes are
    // set even when the times are refused.
    const bool timesSet = SetFileTime(file, &created, &accessed, &written) != 0;
    CloseHandle(file);
    const DWORD bits = stamp.attributes & attributes::kept;
    // Windows wants `FILE_ATTRIBUTE_NORMAL` for a file with no other bit. This comes after the
    // times because the read-only bit would block opening the file for them.
    return SetFileAttributesW(path, bits == 0 ? FILE_ATTRIBUTE_NORMAL : bits) != 0 && timesSet;
}

#else

namespace {

constexpr quint64 ticksPerSecond = 10'000'000;
constexpr quint64 secondsFrom1601To1970 = 11'644'473'600;

// 1 January 1970 becomes 11,644,473,600 * 10,000,000 = 116,444,736,000,000,000. Seconds before
// 1970 are negative; the unsigned sum wraps round to the right value from 1601 on. Nanoseconds
// below 100 are lost.
quint64 fromTimespec(const struct statx_timestamp& time) {
    return (static_cast<quint64>(time.tv_sec) + secondsFrom1601To1970) * ticksPerSecond + time.tv_nsec / 100;
}

// The subtraction is signed because times before 1970 give negative seconds. The remainder always
// counts forward, as `timespec` requires: 5,000,000 ticks left over are 500,000,000 nanoseconds.
struct timespec toTimespec(quint64 time) {
    const qint64 seconds =
        static_cast<qint64>(time / ticksPerSecond) - static_cast<qint64>(secondsFrom1601To1970);
    return {seconds, static_cast<long>(time % ticksPerSecond * 100)};
}

} // namespace

std::optional<FileStamp> readStamp(const QString& nativePath) {
    struct statx status {};
    const QByteArray path = QFile::encodeName(nativePath);
    if (statx(AT_FDCWD, path.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.written = fromTimespec(status.stx_mtime);
    stamp.accessed = fromTimespec(status.stx_atime);
    // The call can succeed without a creation time; the mask tells whether the file system
    // supplied one.
    stamp.created = (status.stx_mask & STATX_BTIME) != 0 ? fromTimespec(status.stx_btime) : stamp.written;
    stamp.attributes = attributes::archive;
    // Read-only means that nobody has the right to write; one write bit for owner, group or others
    // is enough to leave it off.
    if ((status.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        stamp.attributes |= attributes::readOnly;
    if (QFileInfo(nativePath).fileName().startsWith(u'.'))
        stamp.attributes |= attributes::hidden;
    return stamp;
}

bool applyStamp(const QString& nativePath, const FileStamp& stamp) {
    const QByteArray path = QFile::encodeName(nativePath);
    // `utimensat` takes the access time first and the write time second.
    const std::array<struct timespec, 2> times{toTimespec(stamp.accessed), toTimespec(stamp.written)};
    if (utimensat(AT_FDCWD, path.constData(), times.data(), 0) != 0)
        return false;
    struct stat status {};
    if (stat(path.constData(), &status) != 0)
        return false;
    constexpr mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
    // Read-only takes the write right from everyone, its absence gives it to the owner alone: 0644
    // becomes 0444, and 0444 becomes 0644.
    const mode_t mode = (stamp.attributes & attributes::readOnly) != 0 ? status.st_mode & ~writable
                                                                       : status.st_mode | S_IWUSR;
    // `st_mode` also holds the file's type, which `chmod` does not take, so only the permission
    // bits are passed. An unchanged mode needs no call.
    return (mode == status.st_mode) || chmod(path.constData(), mode & 07777) == 0;
}

#endif

} // namespace kelo
