// The stand-alone indexes of an `IndexSet`.

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/tables/btree/tree.h"
#include "platform/tables/index_header.h"
#include "platform/tables/index_set.h"
#include "platform/tables/storage/table_files.h"
#include "platform/tables/storage/workspace.h"

namespace kelo::tables {
namespace {

constexpr qint64 tableStampAt = 16; // unused by others
// Offset 2^40, whose exclusive lock marks an index file as in use. lockFile and
// removeIndexFileUnlessOpen must ask for the same one, or a file could be deleted under an open
// index.
constexpr qint64 useLock = qint64{1} << 40;

// The name comes from the file's path, whatever name the definition brought along.
IndexPtr makeIndex(const QString& path, IndexDefinition definition) {
    definition.name = upper(stemOf(path));
    definition.candidate = definition.primary = false; // it cannot vouch for writes that it does not see
    return std::make_shared<Index>(std::move(definition));
}

void writeStamp(SystemFile& file, quint64 stamp) {
    std::array<char, 8> bytes{};
    putLittle<quint64>(bytes.data(), stamp);
    file.write(tableStampAt, {bytes.data(), std::ssize(bytes)});
}

} // namespace

IndexPtr IndexSet::findFile(const QString& path) const {
    const auto found = std::ranges::find(indexes_, path, &Index::path);
    return found == indexes_.end() ? nullptr : *found;
}

std::unique_ptr<PagedFile> IndexSet::lockFile(const QString& path, bool create) const {
    auto file = std::make_unique<PagedFile>(path);
    file->setStored(create ? workspace_->system.openOrCreate(path) : workspace_->system.open(path));
    if (!file->stored())
        failNotFound(path);
    // A read-only file is taken without the lock. Otherwise the lock precedes reload, so that the
    // contents are taken up while no other holder can change them.
    if (!file->stored()->isReadOnly() && !file->stored()->tryLock(useLock, LockMode::Exclusive))
        failInUse(path);
    file->reload();
    return file;
}

void IndexSet::rebuildFile(Index& index) {
    // Built apart, so that a build that throws leaves index.file_ as it was. The tree must then be
    // attached to index.file_, since this local object goes away; the epoch comes last, so that a
    // failure on the way does not mark the index as in step.
    PagedFile contents;
    index.build(table_, contents);
    index.file_->replaceWith(std::move(contents));
    index.attach(*index.file_, 0);
    index.epoch_ = files_.epoch();
}

/// The stamp comes last, so that a file that was left half-written is never believed.
void IndexSet::saveFile(Index& index) {
    PagedFile& file = *index.file_;
    if (file.isChanged()) {
        // openFile accepts no stamp of 0, so a file that never gets its real stamp is rebuilt
        // before use.
        putLittle<quint64>(file.edit(tableStampAt, 8), 0);
        file.writeChanges();
        file.acceptChanges();
    }
    writeStamp(*file.stored(), files_.stamp());
}

IndexPtr IndexSet::createFile(const QString& path, IndexDefinition definition) {
    IndexPtr index = makeIndex(path, std::move(definition));
    index->path_ = path;
    index->compile(table_.layout());
    workspace_ = Workspace::current();
    // Must come before lockFile, because the earlier index may still hold the lock on this path.
    if (const IndexPtr earlier = findFile(path))
        closeFile(earlier);
    index->file_ = lockFile(path, true);
    rebuildFile(*index);
    saveFile(*index);
    indexes_.push_back(index);
    return index;
}

IndexPtr IndexSet::openFile(const QString& path) {
    if (IndexPtr open = findFile(path))
        return open;
    workspace_ = Workspace::current();
    std::unique_ptr<PagedFile> file = lockFile(path, false);
    checkIndexFileSize(*file);
    const IndexHeader header = IndexHeader::read(*file, 0, table_.layout().codePage());
    if (header.kind != IndexHeader::Kind::StandAlone)
        failCorrupt(path);
    IndexPtr index = makeIndex(path, header.definition);
    index->path_ = path;
    if (header.hasByteOrder)
        index->compile(table_.layout());
    // Moving the unique_ptr below leaves the PagedFile at its address, so the tree stays attached.
    index->attach(*file, 0);
    const auto stamp = little<quint64>(file->view(tableStampAt, 8));
    // Without a match nothing is rebuilt here: epoch_ is left alone, and treeOf rebuilds the index
    // when isInStep finds it behind.
    if (stamp != 0 && stamp == files_.stamp() && header.keyLength == index->key().length())
        index->epoch_ = files_.epoch();
    index->file_ = std::move(file);
    indexes_.push_back(index);
    return index;
}

bool removeIndexFileUnlessOpen(const QString& nativePath) {
    FileSystem& system = Workspace::current()->system;
    try {
        const std::unique_ptr<SystemFile> file = system.open(nativePath);
        if (!file || file->isReadOnly() || !file->tryLock(useLock, LockMode::Exclusive))
            return false;
        system.remove(nativePath); // while the lock is held, so that no cursor opens it meanwhile
        return true;
    } catch (const Error&) {
        return false;
    }
}

void IndexSet::closeFile(const IndexPtr& index) {
    const IndexPtr closed = index; // the argument may be an element of the list
    // Tags have no file_, and an index closed before is no longer listed, so both are left alone.
    if (!closed->file_ || std::erase(indexes_, closed) == 0)
        return;
    if (isInStep(*closed))
        ifPossible([&] { saveFile(*closed); });
    // The tree works on the pages of file_, so it goes before the file does.
    closed->key_.reset();
    closed->tree_.reset();
    closed->file_.reset();
}

} // namespace kelo::tables
