#pragma once

#include "platform/tables/storage/journal.h"

#include <optional>

namespace kelo::tables {

class Workspace;

/// The files of one table, and the locks by which sessions share them. Four bytes far beyond the end of the
/// table file are locked:
/// - *use*, for as long as the table is open: shared, or exclusively;
/// - *writer*, from a transaction's first write to its end;
/// - *data*, shared while reading and exclusively while committing or recovering;
/// - *gate*, which readers pass on their way to the data, and which a committer shuts so that it gets its
/// turn.
///
/// Whoever has to wait for more than a commit first gives up its read locks, so only two transactions that
/// write the same tables in opposite order can block each other, until one of them runs out of time.
class TableFiles {
public:
    enum class Opening { Existing, Any };

    /// In memory.
    TableFiles() = default;
    TableFiles(std::shared_ptr<Workspace> workspace, const QString& path, Opening opening);
    ~TableFiles();

    /// Null in memory.
    const std::shared_ptr<Workspace>& workspace() const { return workspace_; }
    bool isInMemory() const { return !workspace_; }
    /// After the table's removal, or the rollback of its creation.
    bool isGone() const { return workspace_ && !records.stored(); }
    bool isReadOnly() const;

    /// Grows with every change.
    quint64 version() const { return version_; }
    /// Grows with every change other than this session's own writing of a record.
    quint64 epoch() const { return epoch_; }
    void noteWrite() { ++version_; }
    void noteUpheaval() { epoch_ = ++version_; }
    /// Tells this committed state from every other; 0 when there is none to name.
    quint64 stamp();

    // Each pair of calls nests.
    void beginExclusiveUse();
    void endExclusiveUse() noexcept;
    bool isExclusive() const { return exclusiveUses_ > 0; }
    void beginReading() {
        if (!current_)
            lockForReading();
        ++readers_;
    }
    void endReading() noexcept {
        if (--readers_ == 0 && readLocked_)
            unlockReading();
    }
    /// The next `beginReading` takes the lock again.
    void unlockReading() noexcept;

    // For the workspace, which runs the transactions
    void beginWriting();
    void beginSavepoint();
    void releaseSavepoint();
    void rollBackSavepoint();
    /// 0 when not writing, else one more than the open savepoints.
    int transactionDepth() const { return depth_; }
    bool isChanged() const;
    static void commit(const std::vector<TableFiles*>& tables);
    /// Discards what was not committed.
    void endWriting() noexcept;

    PagedFile records;
    PagedFile memos;
    PagedFile tags;

private:
    using Header = std::array<char, 32>;

    FileSet fileSet() { return {&records, &memos, &tags}; }
    SystemFile& locks() const;
    bool tryReadLock();
    void lockForReading();
    void recoverLeftJournal();
    void noticeOthersCommits();
    static void lockData(const std::vector<TableFiles*>& tables);
    void unlockData() noexcept;
    void renewStamp();
    void removeEmptyFiles() noexcept;

    std::shared_ptr<Workspace> workspace_;
    QString journalPath_;
    std::optional<Header> header_; // as it was when the caches were last known to be good
    quint64 version_ = 1;
    quint64 epoch_ = 1;
    int exclusiveUses_ = 0;
    int readers_ = 0;
    int depth_ = 0;
    bool readLocked_ = false;
    bool current_ = true; // nobody else can have committed since we last looked
};

} // namespace kelo::tables
