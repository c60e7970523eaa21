#pragma once

#include "kelo_class/kelo_class/import_key.h"

namespace kelo {

/// How a merge of imported rows ended.
struct ImportOutcome {
    int written = 0;   ///< rows appended or overwritten
    int failedRow = 0; ///< the row, from 1, whose write failed; 0 when none did
    QString problem;   ///< why it failed
};

/// Merges the rows of `source` into `target`, in order, by the key: a row whose key is new is appended; one
/// whose key the first visible target row with the same key has is copied over that row when `replace`,
/// and left alone otherwise. Fields are matched by name; the surrogate key `surrogate` and `rowguid` are
/// never copied, and fields that the source lacks keep their values. Each row is written at once, with force.
///
/// A row that fails, in its key or its write, stops the merge: that row is reverted and the outcome says
/// which it was and why; the rows before it stay written. A key that cannot be worked out for the target's
/// rows stops it before any row. `progress` hears of each row, from 1, with the count.
ImportOutcome importRows(cursors::Cursor& source, cursors::Cursor& target, const ImportKey& key,
                         const Name& surrogate, bool replace,
                         const std::function<void(int row, int count)>& progress = {});

} // namespace kelo
