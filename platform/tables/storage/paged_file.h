#pragma once

#include "platform/tables/storage/bytes.h"
#include "platform/tables/storage/system_file.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace kelo::tables {

/// A file as this session sees it: what is stored, under the changes that are not yet. Changes stay in memory
/// until `writeChanges`; of the stored pages a bounded number is cached. Without a stored file it is a file
/// in memory. Reading beyond the end is error 2091: only a corrupt pointer leads there.
class PagedFile {
public:
    static constexpr qint64 pageSize = 4096;

    PagedFile() = default;
    explicit PagedFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    /// Null while there is no stored file.
    SystemFile* stored() const { return stored_.get(); }
    void setStored(std::unique_ptr<SystemFile> file) { stored_ = std::move(file); }
    qint64 storedSize() const { return storedSize_; }
    /// Forgets the cache and takes the stored file as it is now. There must be no changes.
    void reload();

    qint64 size() const { return size_; }
    void read(qint64 offset, char* bytes, qint64 count);
    QByteArray read(qint64 offset, qint64 count);
    /// Bytes that lie within one page, in place. They hold until the next call.
    const char* view(qint64 offset, qint64 count);
    char* edit(qint64 offset, qint64 count);
    /// May go beyond the end; error 1190 at two gigabytes.
    void write(qint64 offset, QByteArrayView bytes);
    /// Takes over the contents of a file in memory.
    void replaceWith(PagedFile&& contents);
    void clear() { replaceWith(PagedFile()); }

    // Savepoints nest.
    void beginSavepoint();
    void releaseSavepoint();
    /// Returns whether there was anything to undo.
    bool rollBackSavepoint();

    bool isChanged() const { return !changed_.empty() || size_ != storedSize_; }
    /// The offsets of the stored pages that `writeChanges` will overwrite or cut off.
    std::vector<qint64> endangeredPages() const;
    /// Writes and syncs. The changes count as such until one of the next two calls.
    void writeChanges();
    void acceptChanges();
    void discardChanges();

private:
    using Page = std::array<char, pageSize>;
    using PagePtr = std::unique_ptr<Page>;
    struct CachedPage {
        qint64 number = -1;
        PagePtr page;
    };
    struct Savepoint {
        qint64 size;
        std::unordered_map<qint64, PagePtr> earlier; // null for a page that was unchanged
    };

    void checkRange(qint64 offset, qint64 count) const;
    Page* changedPage(qint64 number) const {
        return number < std::ssize(changed_) ? changed_[number].get() : nullptr;
    }
    CachedPage& cacheSlot(qint64 number);
    const Page& page(qint64 number);
    Page& pageToChange(qint64 number);
    void setChangedPage(qint64 number, PagePtr page);

    QString path_;
    std::unique_ptr<SystemFile> stored_;
    qint64 storedSize_ = 0;
    qint64 size_ = 0;
    std::vector<PagePtr> changed_; // by page number
    std::vector<CachedPage> cache_;
    std::vector<Savepoint> savepoints_;
};

} // namespace kelo::tables
