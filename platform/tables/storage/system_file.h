#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The system calls that tables stand on. Paths are native, and a failure is a run-time error that names the
// file.

namespace kelo::tables {

enum class FileOperation { Create, Write, Resize, Sync, Remove, SyncFolder };
enum class LockMode { Shared, Exclusive };

class SystemFile;

class FileSystem {
public:
    /// Null when there is no such file. One that may not be written is opened for reading.
    std::unique_ptr<SystemFile> open(const QString& path);
    std::unique_ptr<SystemFile> openOrCreate(const QString& path);
    bool exists(const QString& path) const;
    /// A file that is not there is no failure.
    void remove(const QString& path);
    /// Makes the creation or removal of the file durable.
    void syncFolderOf(const QString& path);

    /// Told of each change before it is made, so that a test can fail it or end the process there.
    std::function<void(FileOperation operation, const QString& path)> beforeChange;

private:
    friend class SystemFile;
    std::unique_ptr<SystemFile> open(const QString& path, bool create);
    void announce(FileOperation operation, const QString& path) const {
        if (beforeChange)
            beforeChange(operation, path);
    }
};

class SystemFile {
public:
    SystemFile(const FileSystem& system, QString path, qintptr handle, bool readOnly)
        : system_(system), path_(std::move(path)), handle_(handle), readOnly_(readOnly) {}
    ~SystemFile();
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    const QString& path() const { return path_; }
    bool isReadOnly() const { return readOnly_; }

    qint64 size() const;
    /// What lies beyond the file's end reads as zeros.
    void read(qint64 offset, char* bytes, qint64 count) const;
    void write(qint64 offset, QByteArrayView bytes);
    void resize(qint64 size);
    void sync();

    // Locks on single bytes. They belong to this object, not to the process, and end with it.

    bool tryLock(qint64 byte, LockMode mode);
    /// Changes the mode of a lock that is held. After false it is held as before.
    bool tryRelock(qint64 byte, LockMode mode);
    void unlock(qint64 byte) noexcept;

private:
    /// The count of bytes moved; -1 on failure.
    qint64 readSome(qint64 offset, char* bytes, qint64 count) const;
    qint64 writeSome(qint64 offset, QByteArrayView bytes);

    const FileSystem& system_;
    QString path_;
    qintptr handle_;
    bool readOnly_;
};

} // namespace kelo::tables
