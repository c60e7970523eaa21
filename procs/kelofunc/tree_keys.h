#pragma once

#include <QString>

// Keys of folder trees. Each level adds three digits to its parent's key; the top level is "A" and three
// digits. So a key shows its whole path, and keys sort in the order of the tree.

namespace kelo {

constexpr int maxTreeLevels = 30;
/// "A" and three digits for each of the levels.
constexpr int maxTreeKeyLength = 1 + 3 * maxTreeLevels;

/// The keys of the parent's children are those in [`low`, `high`]. Grandchildren fall in the range as well,
/// but each begins with its own parent's key, so the largest key of the range begins with the largest
/// child's.
struct ChildKeyRange {
    QString low;
    QString high;
};
ChildKeyRange childKeyRange(QStringView parent);

/// The key of a new child of `parent`, after the largest key that `childKeyRange` finds (empty when none).
/// "" when the parent is at the last level or all 999 of its children exist.
QString nextTreeKey(QStringView parent, QStringView largestInRange);

/// The new child key of `parent` in a tree table, found through `crecursor`; "" as `nextTreeKey` says, after
/// a message when the parent is at the last level.
QString gentreekey(const QString& table, const QString& keyField, const QString& parent);

} // namespace kelo
