/*
 * Runs the locking, caching and committing of one table's three files, with every lock lying in
 * the records file. A reader takes the data lock, recovers a journal left behind, and compares the
 * file's first 32 bytes with header_ to learn whether its cached pages still hold. A writer takes
 * the writer lock and changes the paged files, which commit then stores under exclusive data
 * locks. While current_ is true, beginReading takes no lock and looks at nothing.
 */
#include "platform/tables/storage/table_files.h"

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/expr/session.h"
#include "platform/tables/errors.h"
#include "platform/tables/storage/workspace.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>

namespace kelo::tables {
namespace {

// 2^40 is 1,099,511,627,776; the qint64 keeps the shift from overflowing an int. All sessions must
// use the same offsets, or their locks would not meet.
constexpr qint64 useLock = qint64{1} << 40;
constexpr qint64 writerLock = useLock + 2;
constexpr qint64 gateLock = useLock + 4;
constexpr qint64 dataLock = useLock + 6;

/// A commit or a read ends by itself, so it is waited for whatever the setting says.
int secondsToWaitForData() {
    return std::max(20, settings().lockRetrySeconds);
}

// The deadline is checked only after a failed attempt, so 0 seconds means one attempt and no
// pause. The first pause is 50 to 199 microseconds; the upper bound then doubles through 400, 800,
// 1600 and 3200 and stays at 4000.
void retry(int seconds, const QString& path, const std::function<bool()>& attempt) {
    const QDeadlineTimer deadline{std::chrono::seconds(seconds)};
    // Pauses of random length keep rivals from trying in step.
    for (int longest = 200; !attempt(); longest = std::min(2 * longest, 4000)) {
        if (deadline.hasExpired())
            failInUse(path);
        QThread::usleep(QRandomGenerator::system()->bounded(longest / 4, longest));
    }
}

// For x.dbf the memos are in x.fpt and the tags in x.cdx; for x.dbc they are in x.dct and x.dcx.
QString companionOf(const QString& path, const char* ofTable, const char* ofContainer) {
    return nativePath(withExtension(path, sameName(extensionOf(path), u"dbc") ? ofContainer : ofTable));
}

/// A report definition is a table whose memos have an extension of their own.
QString memosOf(const QString& path) {
    return sameName(extensionOf(path), u"frx") ? nativePath(withExtension(path, "frt"))
                                               : companionOf(path, "fpt", "dct");
}

} // namespace

TableFiles::TableFiles(std::shared_ptr<Workspace> workspace, const QString& path, Opening opening)
    : records(path), memos(memosOf(path)), tags(companionOf(path, "cdx", "dcx")),
      workspace_(std::move(workspace)), journalPath_(journalPathOf(path)), current_(false) {
    FileSystem& system = workspace_->system;
    if (opening == Opening::Any && system.exists(journalPath_)) {
        // Recovery may take the earlier table away, so it comes first.
        ifPossible([&] { TableFiles(workspace_, path, Opening::Existing).lockForReading(); });
        // Without its table the journal has nothing to restore, and left in place it would be
        // taken for that of the file created next.
        if (!system.exists(path))
            system.remove(journalPath_);
    }
    records.setStored(opening == Opening::Any ? system.openOrCreate(path) : system.open(path));
    if (!locks().tryLock(useLock, LockMode::Shared))
        failInUse(path);
    memos.setStored(system.open(memos.path()));
    tags.setStored(system.open(tags.path()));
}

TableFiles::~TableFiles() {
    // The workspace keeps a bare pointer to each reader, so this one must leave its list before it
    // dies.
    unlockReading();
}

SystemFile& TableFiles::locks() const {
    if (!records.stored())
        failNotFound(records.path());
    return *records.stored();
}

bool TableFiles::isReadOnly() const {
    return std::ranges::any_of(std::array{records.stored(), memos.stored(), tags.stored()},
                               [](const SystemFile* file) { return file && file->isReadOnly(); });
}

quint64 TableFiles::stamp() {
    return header_ && !isChanged() ? little<quint64>(header_->data() + stampOffset) : 0;
}

// Only the outermost call changes the lock. A refusal throws before the count rises, so it needs
// no endExclusiveUse.
void TableFiles::beginExclusiveUse() {
    // Of a file that we may not write, the system grants no exclusive lock.
    if (!isExclusive() && !isInMemory() && !isReadOnly() && !locks().tryRelock(useLock, LockMode::Exclusive))
        failInUse(records.path());
    ++exclusiveUses_;
}

void TableFiles::endExclusiveUse() noexcept {
    if (--exclusiveUses_ > 0 || !records.stored() || isReadOnly())
        return;
    ifPossible([this] { locks().tryRelock(useLock, LockMode::Shared); });
    // With exclusive use over, others may commit between our reads, so the caches stay current
    // only under a read lock or in an open transaction.
    current_ = current_ && (readLocked_ || depth_ > 0);
}

// Reading

bool TableFiles::tryReadLock() {
    // The committer at the gate may be waiting for a table that we are reading already.
    if (workspace_->isReading())
        return locks().tryLock(dataLock, LockMode::Shared);
    if (!locks().tryLock(gateLock, LockMode::Shared))
        return false;
    const auto pass = qScopeGuard([this] { locks().unlock(gateLock); });
    return locks().tryLock(dataLock, LockMode::Shared);
}

void TableFiles::lockForReading() {
    auto failure = qScopeGuard([this] {
        unlockReading();
        current_ = false;
    });
    // Recovery gives up the read lock, so after it the lock is taken afresh and the journal looked
    // for again.
    for (;;) {
        if (!tryReadLock())
            retry(secondsToWaitForData(), records.path(), [this] { return tryReadLock(); });
        readLocked_ = true;
        workspace_->noteReading(*this, true);
        if (!workspace_->system.exists(journalPath_))
            break;
        recoverLeftJournal();
    }
    noticeOthersCommits();
    current_ = true;
    failure.dismiss();
}

// May be called while readers_ is above 0, or when no lock is held. The caches stay current if
// nobody else can commit: in a transaction, which holds the writer lock, or in exclusive use. A
// read-only table never got the exclusive lock, so there exclusive use does not count.
void TableFiles::unlockReading() noexcept {
    if (!std::exchange(readLocked_, false))
        return;
    locks().unlock(dataLock);
    workspace_->noteReading(*this, false);
    current_ = current_ && (depth_ > 0 || (isExclusive() && !isReadOnly()));
}

void TableFiles::recoverLeftJournal() {
    if (isReadOnly()) {
        throw Error(errors::readOnly,
                    QString("Datoteku %1 treba oporaviti, a u nju se ne smije pisati.").arg(records.path()));
    }
    unlockReading();
    const auto unlock = qScopeGuard([this] { unlockData(); });
    // Another reader may get there first, and then go on to read for as long as it likes.
    retry(secondsToWaitForData(), records.path(), [this] {
        if (!workspace_->system.exists(journalPath_))
            return true;
        if (!locks().tryLock(dataLock, LockMode::Exclusive))
            return false;
        recover(workspace_->system, fileSet());
        removeEmptyFiles();
        return true;
    });
    // An empty header_ equals no header, so noticeOthersCommits will reload the caches that
    // recovery has outdated.
    header_.reset();
}

void TableFiles::noticeOthersCommits() {
    Header header{};
    locks().read(0, header.data(), header.size());
    // renewStamp puts a new random stamp into the header when a table is committed, so an equal
    // header means that the caches still hold. Our own commit has set header_ itself and causes no
    // reload.
    if (header == header_)
        return;
    for (PagedFile* file : fileSet())
        file->reload();
    // Set after the reloads, so that if one throws, the old header remains and the next read tries
    // again.
    header_ = header;
    noteUpheaval();
}

// Writing

void TableFiles::beginWriting() {
    if (isReadOnly())
        throw Error(errors::readOnly, QString("U datoteku %1 se ne smije pisati.").arg(records.path()));
    if (!locks().tryLock(writerLock, LockMode::Exclusive)) {
        workspace_->unlockReading();
        retry(settings().lockRetrySeconds, records.path(),
              [this] { return locks().tryLock(writerLock, LockMode::Exclusive); });
    }
    auto failure = qScopeGuard([this] {
        if (records.stored())
            locks().unlock(writerLock);
    });
    // Whatever others have committed must be loaded before the first change; from here the writer
    // lock keeps further commits out.
    if (!current_)
        lockForReading();
    failure.dismiss();
    // depth_ is set first, because unlockReading could otherwise clear current_.
    depth_ = 1;
    unlockReading();
}

void TableFiles::beginSavepoint() {
    for (PagedFile* file : fileSet())
        file->beginSavepoint();
    ++depth_;
}

void TableFiles::releaseSavepoint() {
    for (PagedFile* file : fileSet())
        file->releaseSavepoint();
    --depth_;
}

void TableFiles::rollBackSavepoint() {
    for (PagedFile* file : fileSet()) {
        if (file->rollBackSavepoint())
            noteUpheaval();
    }
    --depth_;
}

bool TableFiles::isChanged() const {
    return records.isChanged() || memos.isChanged() || tags.isChanged();
}

void TableFiles::lockData(const std::vector<TableFiles*>& tables) {
    const auto lockAll = [&] {
        const auto refused = std::ranges::find_if(
            tables, [](TableFiles* table) { return !table->locks().tryLock(dataLock, LockMode::Exclusive); });
        // All or none: a reader of one table may be waiting for another.
        for (auto table = tables.begin(); refused != tables.end() && table != refused; ++table)
            (*table)->locks().unlock(dataLock);
        return refused == tables.end();
    };
    if (lockAll())
        return;
    tables.front()->workspace_->unlockReading();
    // Made before the gates are shut, so that a time-out at the second gate opens the first again.
    const auto openGates = qScopeGuard([&] {
        for (TableFiles* table : tables)
            table->locks().unlock(gateLock);
    });
    for (TableFiles* table : tables) {
        retry(secondsToWaitForData(), table->records.path(),
              [&] { return table->locks().tryLock(gateLock, LockMode::Exclusive); });
    }
    retry(secondsToWaitForData(), tables.front()->records.path(), lockAll);
}

void TableFiles::unlockData() noexcept {
    if (records.stored())
        locks().unlock(dataLock);
}

void TableFiles::renewStamp() {
    if (records.size() == 0)
        return;
    char* header = records.edit(0, sizeof(Header));
    const QDate today = QDate::currentDate();
    header[1] = static_cast<char>(today.year() % 100);
    header[2] = static_cast<char>(today.month());
    header[3] = static_cast<char>(today.day());
    // The lowest bit is set so that the stamp is never 0, which stamp() returns for none.
    putLittle<quint64>(header + stampOffset, QRandomGenerator::system()->generate64() | 1);
    std::copy_n(header, sizeof(Header), header_.emplace().data());
}

void TableFiles::commit(const std::vector<TableFiles*>& tables) {
    const auto unlock = qScopeGuard([&] {
        for (TableFiles* table : tables)
            table->unlockData();
    });
    lockData(tables);
    auto failure = qScopeGuard([&] {
        for (TableFiles* table : tables)
            table->header_.reset();
    });
    std::vector<FileSet> fileSets;
    for (TableFiles* table : tables) {
        table->renewStamp();
        fileSets.push_back(table->fileSet());
    }
    commitFiles(tables.front()->workspace_->system, fileSets);
    // Only now do the changes count as stored. Had commitFiles thrown, they would remain for
    // endWriting to discard.
    failure.dismiss();
    for (const FileSet& files : fileSets)
        std::ranges::for_each(files, &PagedFile::acceptChanges);
}

void TableFiles::endWriting() noexcept {
    if (isChanged())
        noteUpheaval();
    std::ranges::for_each(fileSet(), &PagedFile::discardChanges);
    depth_ = 0;
    // After a failed commit header_ is empty, so even in exclusive use the next read takes the
    // lock and looks for a journal.
    current_ = isExclusive() && header_;
    // Released before the removal, which may close the records file that carries the lock.
    locks().unlock(writerLock);
    if (isExclusive())
        removeEmptyFiles();
}

/// A commit removes a file by emptying it, and so does the undoing of its creation.
void TableFiles::removeEmptyFiles() noexcept {
    ifPossible([this] {
        if (workspace_->system.exists(journalPath_))
            return;
        // The records go last, since they carry the locks and without them the table counts as
        // gone.
        for (PagedFile* file : {&tags, &memos, &records}) {
            if (!file->stored() || file->stored()->size() > 0)
                continue;
            workspace_->system.remove(file->path());
            file->setStored(nullptr);
            current_ = false;
        }
    });
}

} // namespace kelo::tables
