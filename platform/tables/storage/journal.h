#pragma once

// The journal makes a commit all or nothing, across the files of one table and across tables.
//
// Terms. A table's *journal* is the file <table file>.jnl: the sizes of its three files and the old contents
// of the pages that a commit overwrites. A table's *stamp* is a random number in its header that every commit
// renews. The *seal* is the one step that turns a commit from undone to done: with one table, the wiping of
// the journal's signature; with several, the creation of the empty file <first journal>.<commit id>.
//
// Invariants:
// 1. No table file changes before the commit. Until then changes lie in memory, so a rollback, or a crash,
//    has nothing to undo.
// 2. From before its journal is created until it is gone, a committer holds each table's data lock
//    exclusively. So a journal that is found under the data lock was left behind, and nobody reads a table
//    without looking for one first.
// 3. No table file is written until all the commit's journals are complete and durable. So a journal whose
//    checksum fails can be dropped.
// 4. The seal is made only when all table files are durable, and is durable itself before the commit returns.
// 5. Recovery drops a sealed journal and plays any other back. It removes the journal only when the files are
//    durable, so it may itself be interrupted any number of times.
// 6. A seal file is removed only when the removal of every journal that names it is durable. So all tables of
//    a commit come to the same end, whenever and by whomever each is next opened.
// 7. A journal is played back only onto the table that it was made for: one that bears its old or its new
//    stamp. A table that was restored from a backup is left alone.

#include "platform/tables/storage/paged_file.h"

namespace kelo::tables {

/// A table's records, memos and tags, in this order.
using FileSet = std::array<PagedFile*, 3>;

/// Where the stamp lies in a table's header: eight of the reserved bytes.
constexpr qint64 stampOffset = 16;

QString journalPathOf(const QString& tablePath);

/// Stores the changes of the tables. The caller holds their data locks and has renewed their stamps.
/// After a failure the files are as they were, or will be after `recover`.
void commitFiles(FileSystem& system, const std::vector<FileSet>& tables);

/// Finishes what a journal was left from, if there is one. The caller holds the data lock exclusively.
void recover(FileSystem& system, const FileSet& table);

} // namespace kelo::tables
