/*
 * Does file work at absolute offsets and turns system errors into `Error`. The shared part loops
 * over `readSome` and `writeSome` until all bytes have moved; below it, one of two branches
 * supplies these and the rest, for Windows or for Unix. Creating, writing, resizing, syncing and
 * removing are passed to `announce` before they happen. A missing file is a plain answer, null or
 * false, and so is a lock held elsewhere, while other failures throw.
 */
#include "platform/tables/storage/system_file.h"

#include "platform/core/paths.h"
#include "platform/tables/errors.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelo::tables {
namespace {

[[noreturn]] void failToRead(const QString& path) {
    // Taken first, as building the message could change the system's last error.
    const QString reason = qt_error_string();
    throw Error(errors::readFailed, QString("Greška pri čitanju datoteke %1: %2").arg(path, reason));
}

[[noreturn]] void failToWrite(const QString& path) {
    const QString reason = qt_error_string();
    throw Error(errors::writeFailed, QString("Greška pri pisanju u datoteku %1: %2").arg(path, reason));
}

} // namespace

std::unique_ptr<SystemFile> FileSystem::open(const QString& path) {
    return open(path, false);
}

// Never returns null: with `create`, a failure throws. Contents that are there already are kept.
std::unique_ptr<SystemFile> FileSystem::openOrCreate(const QString& path) {
    announce(FileOperation::Create, path);
    return open(path, true);
}

void SystemFile::read(qint64 offset, char* bytes, qint64 count) const {
    for (qint64 done = 0; done < count;) {
        const qint64 moved = readSome(offset + done, bytes + done, count - done);
        if (moved < 0)
            failToRead(path_);
        // This is the end of the file. Zeros stand for the rest, so callers can read a short
        // header or last page without asking for the size.
        if (moved == 0) {
            std::fill(bytes + done, bytes + count, '\0');
            return;
        }
        done += moved;
    }
}

void SystemFile::write(qint64 offset, QByteArrayView bytes) {
    system_.announce(FileOperation::Write, path_);
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 moved = writeSome(offset + done, bytes.sliced(done));
        // Zero counts as failure too, or the loop might never end.
        if (moved <= 0)
            failToWrite(path_);
        done += moved;
    }
}

#ifdef Q_OS_WIN

namespace {

// The pointer leads into the string's own buffer and holds only as long as that does.
const wchar_t* wide(const QString& path) {
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

// Ask right after the failed call, before another changes the last error. A missing folder counts
// as a missing file.
bool wasMissing() {
    return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
}

// Splits the offset into halves: 0x100000005 becomes `Offset` 5 and `OffsetHigh` 1. Reads and
// writes that get it do not depend on the handle's file pointer.
OVERLAPPED at(qint64 offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

HANDLE native(qintptr handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

std::unique_ptr<SystemFile> FileSystem::open(const QString& path, bool create) {
    const auto openFor = [&](DWORD access) {
        // Sharing everything lets other sessions open and even delete the file meanwhile; keeping
        // them apart is left to the locks.
        return CreateFileW(wide(path), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE handle = openFor(GENERIC_READ | GENERIC_WRITE);
    // A write-protected file is still opened, for reading only. With `create` the caller means to
    // write, so there it is an error.
    const bool readOnly = handle == INVALID_HANDLE_VALUE && !create &&
                          (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT);
    if (readOnly)
        handle = openFor(GENERIC_READ);
    if (handle != INVALID_HANDLE_VALUE)
        return std::make_unique<SystemFile>(*this, path, reinterpret_cast<qintptr>(handle), readOnly);
    if (GetLastError() == ERROR_SHARING_VIOLATION)
        failInUse(path);
    if (create)
        failToWrite(path);
    if (!wasMissing())
        failToRead(path);
    return nullptr;
}

bool FileSystem::exists(const QString& path) const {
    if (GetFileAttributesW(wide(path)) != INVALID_FILE_ATTRIBUTES)
        return true;
    // Doubt must not pass for absence: `recover` would play back a journal whose seal it merely
    // failed to see.
    if (!wasMissing())
        failToRead(path);
    return false;
}

void FileSystem::remove(const QString& path) {
    announce(FileOperation::Remove, path);
    // A file that is already gone is fine, so an interrupted cleanup or recovery can be repeated.
    if (!DeleteFileW(wide(path)) && !wasMissing())
        failToWrite(path);
}

void FileSystem::syncFolderOf(const QString& path) {
    announce(FileOperation::SyncFolder, folderOf(path)); // NTFS logs its folders by itself
}

SystemFile::~SystemFile() {
    CloseHandle(native(handle_));
}

qint64 SystemFile::size() const {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(native(handle_), &size))
        failToRead(path_);
    return size.QuadPart;
}

qint64 SystemFile::readSome(qint64 offset, char* bytes, qint64 count) const {
    OVERLAPPED position = at(offset);
    DWORD moved = 0;
    if (ReadFile(native(handle_), bytes, static_cast<DWORD>(count), &moved, &position))
        return moved;
    // At the end of the file this call fails, unlike `pread`, so the error is turned into 0.
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

qint64 SystemFile::writeSome(qint64 offset, QByteArrayView bytes) {
    OVERLAPPED position = at(offset);
    DWORD moved = 0;
    if (WriteFile(native(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &moved, &position))
        return moved;
    return -1;
}

void SystemFile::resize(qint64 size) {
    system_.announce(FileOperation::Resize, path_);
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    if (!SetFileInformationByHandle(native(handle_), FileEndOfFileInfo, &end, sizeof end))
        failToWrite(path_);
}

void SystemFile::sync() {
    system_.announce(FileOperation::Sync, path_);
    if (!FlushFileBuffers(native(handle_)))
        failToWrite(path_);
}

bool SystemFile::tryLock(qint64 byte, LockMode mode) {
    OVERLAPPED position = at(byte);
    // The call does not wait. It locks one byte, which may lie beyond the end of the file.
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(native(handle_), flags, 0, 1, 0, &position))
        return true;
    if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING)
        failToRead(path_);
    return false;
}

bool SystemFile::tryRelock(qint64 byte, LockMode mode) {
    // A shared lock may lie over our own exclusive one, which is then the first to be unlocked.
    if (mode == LockMode::Shared) {
        // Taken before the exclusive lock is dropped, so no other session can slip in between.
        const bool locked = tryLock(byte, mode);
        if (locked)
            unlock(byte);
        return locked;
    }
    // An exclusive lock cannot be laid over our shared one, so that goes first. If another session
    // gets in, the shared lock is waited for again, and what was read under the old one may be out
    // of date.
    unlock(byte);
    if (tryLock(byte, mode))
        return true;
    OVERLAPPED position = at(byte);
    LockFileEx(native(handle_), 0, 0, 1, 0, &position);
    return false;
}

void SystemFile::unlock(qint64 byte) noexcept {
    OVERLAPPED position = at(byte);
    UnlockFileEx(native(handle_), 0, 1, 0, &position);
}

#else

namespace {

bool wasMissing() {
    return errno == ENOENT || errno == ENOTDIR;
}

int native(qintptr handle) {
    return static_cast<int>(handle);
}

// Repeats a call that a signal broke off. The call must return a negative number on failure and
// set `errno`.
auto uninterrupted(auto call) {
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

bool setLock(qintptr handle, qint64 byte, short type) {
    // These locks belong to the open file, not the process: two handles in one process exclude
    // each other, and closing one does not drop the other's locks. They require `l_pid` to be 0,
    // as the initializer leaves it.
    struct flock lock = {.l_type = type, .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
    return uninterrupted([&] { return fcntl(native(handle), F_OFD_SETLK, &lock); }) == 0;
}

} // namespace

std::unique_ptr<SystemFile> FileSystem::open(const QString& path, bool create) {
    const auto openFor = [&](int flags) {
        // `O_CLOEXEC` keeps the handle, and with it the locks, from programs that this process
        // starts.
        return uninterrupted([&] { return ::open(QFile::encodeName(path), flags | O_CLOEXEC, 0666); });
    };
    int handle = openFor(create ? O_RDWR | O_CREAT : O_RDWR);
    const bool readOnly = handle < 0 && !create && (errno == EACCES || errno == EPERM || errno == EROFS);
    if (readOnly)
        handle = openFor(O_RDONLY);
    if (handle >= 0)
        return std::make_unique<SystemFile>(*this, path, handle, readOnly);
    if (create)
        failToWrite(path);
    if (!wasMissing())
        failToRead(path);
    return nullptr;
}

bool FileSystem::exists(const QString& path) const {
    if (access(QFile::encodeName(path), F_OK) == 0)
        return true;
    if (!wasMissing())
        failToRead(path);
    return false;
}

void FileSystem::remove(const QString& path) {
    announce(FileOperation::Remove, path);
    if (unlink(QFile::encodeName(path)) != 0 && !wasMissing())
        failToWrite(path);
}

// A new or removed name is durable only when its folder is synced, and the order of steps in a
// commit relies on that.
void FileSystem::syncFolderOf(const QString& path) {
    const QString folder = folderOf(path);
    announce(FileOperation::SyncFolder, folder);
    const int handle = ::open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        failToWrite(folder);
    // Closes the handle on every way out, also when `failToWrite` throws.
    const SystemFile closer(*this, folder, handle, true);
    if (fsync(handle) != 0 && errno != EINVAL) // some network file systems cannot sync a folder
        failToWrite(folder);
}

// This also drops the locks still held through the handle.
SystemFile::~SystemFile() {
    close(native(handle_));
}

qint64 SystemFile::size() const {
    struct stat status = {};
    if (fstat(native(handle_), &status) != 0)
        failToRead(path_);
    return status.st_size;
}

qint64 SystemFile::readSome(qint64 offset, char* bytes, qint64 count) const {
    return uninterrupted([&] { return pread(native(handle_), bytes, count, offset); });
}

qint64 SystemFile::writeSome(qint64 offset, QByteArrayView bytes) {
    return uninterrupted([&] { return pwrite(native(handle_), bytes.data(), bytes.size(), offset); });
}

void SystemFile::resize(qint64 size) {
    system_.announce(FileOperation::Resize, path_);
    if (uninterrupted([&] { return ftruncate(native(handle_), size); }) != 0)
        failToWrite(path_);
}

void SystemFile::sync() {
    system_.announce(FileOperation::Sync, path_);
    // `fdatasync` stores the contents and a changed size but may leave out the file's times.
    if (uninterrupted([&] { return fdatasync(native(handle_)); }) != 0)
        failToWrite(path_);
}

// An exclusive lock needs a handle open for writing; through a read-only one this throws instead
// of returning false.
bool SystemFile::tryLock(qint64 byte, LockMode mode) {
    if (setLock(handle_, byte, mode == LockMode::Shared ? F_RDLCK : F_WRLCK))
        return true;
    // POSIX allows either error for a lock held elsewhere.
    if (errno != EAGAIN && errno != EACCES)
        failToRead(path_);
    return false;
}

// The new lock replaces the handle's own on that byte; if it is refused, the old one stays.
bool SystemFile::tryRelock(qint64 byte, LockMode mode) {
    return tryLock(byte, mode);
}

void SystemFile::unlock(qint64 byte) noexcept {
    setLock(handle_, byte, F_UNLCK);
}

#endif

} // namespace kelo::tables
