/*
 * Lays changed pages in memory over a stored file. Reads look in `changed_` first, then in the
 * cache or the stored file; edits and writes go through `pageToChange`, which copies a page before
 * its first change. Savepoints keep the versions that later changes replace, so a rollback only
 * puts them back. `writeChanges` leaves the changes in place, and `acceptChanges` must follow it
 * to make them the stored state.
 */
#include "platform/tables/storage/paged_file.h"

#include "platform/tables/errors.h"

namespace kelo::tables {
namespace {

constexpr qint64 cachedPages = 1024;
constexpr qint64 largestFile = std::numeric_limits<qint32>::max();
constexpr qint64 largestWrite = 64 * PagedFile::pageSize;

qint64 pagesIn(qint64 size) {
    return (size + PagedFile::pageSize - 1) / PagedFile::pageSize;
}

} // namespace

void PagedFile::reload() {
    cache_.clear();
    size_ = storedSize_ = stored_ ? stored_->size() : 0;
}

void PagedFile::checkRange(qint64 offset, qint64 count) const {
    // Subtracts rather than adds, as a corrupt offset plus count could overflow.
    if (offset < 0 || count < 0 || count > size_ - offset)
        failCorrupt(path_);
}

// A page has one possible slot: pages 5 and 1029 both use slot 5 and push each other out. The
// first call makes the slots; later ones leave them as they are.
PagedFile::CachedPage& PagedFile::cacheSlot(qint64 number) {
    cache_.resize(cachedPages);
    return cache_[number % cachedPages];
}

const PagedFile::Page& PagedFile::page(qint64 number) {
    if (const Page* changed = changedPage(number))
        return *changed;
    CachedPage& slot = cacheSlot(number);
    if (slot.number != number) {
        if (!slot.page)
            slot.page = std::make_unique<Page>();
        // A read that throws must not leave the old number on half-overwritten bytes.
        slot.number = -1;
        stored_->read(number * pageSize, slot.page->data(),
                      std::min(pageSize, storedSize_ - number * pageSize));
        slot.number = number;
    }
    return *slot.page;
}

// A changed page is edited in place only if there is no savepoint or the innermost one already
// holds its earlier version. Otherwise a copy takes over, and `setChangedPage` hands the old page
// to the savepoint.
PagedFile::Page& PagedFile::pageToChange(qint64 number) {
    Page* changed = changedPage(number);
    if (changed && (savepoints_.empty() || savepoints_.back().earlier.contains(number)))
        return *changed;
    auto copy = std::make_unique<Page>();
    if (const qint64 used = std::min(pageSize, size_ - number * pageSize); used > 0)
        std::copy_n(page(number).data(), used, copy->data());
    setChangedPage(number, std::move(copy));
    return *changed_[number];
}

void PagedFile::setChangedPage(qint64 number, PagePtr page) {
    if (number >= std::ssize(changed_))
        changed_.resize(number + 1);
    // Only the first version is kept: `try_emplace` leaves the page alone when the number is
    // already there.
    if (!savepoints_.empty())
        savepoints_.back().earlier.try_emplace(number, std::move(changed_[number]));
    changed_[number] = std::move(page);
}

void PagedFile::read(qint64 offset, char* bytes, qint64 count) {
    checkRange(offset, count);
    const qint64 end = offset + count;
    while (offset < end) {
        const qint64 number = offset / pageSize;
        qint64 partEnd = std::min(end, (number + 1) * pageSize);
        if (count <= pageSize || changedPage(number)) {
            std::copy_n(page(number).data() + offset % pageSize, partEnd - offset, bytes);
        } else { // a scan goes past the cache, in as few reads as it can
            // With page 2 changed, 16384 bytes from offset 0 take a stored read of pages 0 and 1,
            // a copy of page 2, and a read of page 3.
            while (partEnd < end && !changedPage(partEnd / pageSize))
                partEnd = std::min(end, partEnd + pageSize);
            stored_->read(offset, bytes, partEnd - offset);
        }
        bytes += partEnd - offset;
        offset = partEnd;
    }
}

QByteArray PagedFile::read(qint64 offset, qint64 count) {
    // Comes before the allocation, as a corrupt count could ask for any amount.
    checkRange(offset, count);
    QByteArray bytes(count, Qt::Uninitialized);
    read(offset, bytes.data(), count);
    return bytes;
}

const char* PagedFile::view(qint64 offset, qint64 count) {
    checkRange(offset, count);
    return page(offset / pageSize).data() + offset % pageSize;
}

char* PagedFile::edit(qint64 offset, qint64 count) {
    checkRange(offset, count);
    return pageToChange(offset / pageSize).data() + offset % pageSize;
}

void PagedFile::write(qint64 offset, QByteArrayView bytes) {
    if (offset + bytes.size() > largestFile)
        throw Error(errors::fileTooLarge, QString("Datoteka %1 je prevelika.").arg(path_));
    // Pages that are not stored must be in `changed_`, so a gap is filled with zeros. With size
    // 5000 and offset 20000, pages 1 to 3 are made, page 1 keeping its 904 bytes.
    for (qint64 gap = size_ / pageSize; gap < offset / pageSize; ++gap)
        pageToChange(gap);
    while (!bytes.isEmpty()) {
        const qint64 count = std::min(bytes.size(), pageSize - offset % pageSize);
        std::copy_n(bytes.data(), count, pageToChange(offset / pageSize).data() + offset % pageSize);
        bytes = bytes.sliced(count);
        offset += count;
        size_ = std::max(size_, offset);
    }
}

void PagedFile::replaceWith(PagedFile&& contents) {
    // Covers this file's own changed pages beyond the new end: they become null, and an open
    // savepoint still gets them.
    contents.changed_.resize(std::max(contents.changed_.size(), changed_.size()));
    for (qint64 number = 0; number < std::ssize(contents.changed_); ++number)
        setChangedPage(number, std::move(contents.changed_[number]));
    size_ = contents.size_;
}

void PagedFile::beginSavepoint() {
    savepoints_.push_back({.size = size_});
}

void PagedFile::releaseSavepoint() {
    // `merge` moves only the pages that the outer savepoint lacks, so its older versions win.
    if (savepoints_.size() > 1)
        savepoints_[savepoints_.size() - 2].earlier.merge(savepoints_.back().earlier);
    savepoints_.pop_back();
}

bool PagedFile::rollBackSavepoint() {
    Savepoint& savepoint = savepoints_.back();
    const bool hadChanges = !savepoint.earlier.empty() || size_ != savepoint.size;
    for (auto& [number, page] : savepoint.earlier)
        changed_[number] = std::move(page);
    size_ = savepoint.size;
    savepoints_.pop_back();
    return hadChanges;
}

std::vector<qint64> PagedFile::endangeredPages() const {
    std::vector<qint64> offsets;
    for (qint64 number = 0; number < pagesIn(storedSize_); ++number) {
        // With 10000 bytes stored and a new size of 4000, pages 1 and 2 are cut off and count even
        // if unchanged.
        if (changedPage(number) || number >= pagesIn(size_))
            offsets.push_back(number * pageSize);
    }
    return offsets;
}

void PagedFile::writeChanges() {
    QByteArray run;
    for (qint64 number = 0; number < std::ssize(changed_); ++number) {
        if (!changed_[number])
            continue;
        const qint64 count = std::min(pageSize, size_ - number * pageSize);
        run.append(changed_[number]->data(), count);
        if (!changedPage(number + 1) || run.size() >= largestWrite) {
            // `run` ends where this page does, so its start is found backwards: pages 3 and 4 with
            // size 18000 give 16384 + 1616 - 5712 = 12288.
            stored_->write(number * pageSize + count - run.size(), run);
            run.resize(0);
        }
    }
    if (size_ < storedSize_)
        stored_->resize(size_);
    stored_->sync();
}

void PagedFile::acceptChanges() {
    for (qint64 number = 0; number < std::ssize(changed_); ++number) {
        // This is the page's only slot, so no older copy of it stays in the cache.
        if (changed_[number])
            cacheSlot(number) = {number, std::move(changed_[number])};
    }
    // Must precede `discardChanges`, which sets `size_` back to `storedSize_`.
    storedSize_ = size_;
    discardChanges();
}

void PagedFile::discardChanges() {
    changed_ = std::vector<PagePtr>();
    savepoints_.clear();
    size_ = storedSize_;
}

} // namespace kelo::tables
