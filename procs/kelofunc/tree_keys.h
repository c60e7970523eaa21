#pragma once

#include <QString>

// Keys of folder trees. Each level adds three digits to its parent's key; the top level is "A" and three
// digits. So a key shows its whole path, and keys sort in the order of the tree.

namespace kelo {

constexpr int maxTreeLevels = 30;
/// "A" and three digits for each of the levels.
constexpr int maxTreeKeyLength = 1 + 3 * maxTreeLevels;

/// What the keys of the parent's descendants are like in SQL: they begin with the parent's key (with "A" at
/// the top level). Each begins with its own ancestors' keys too, so the largest of them begins with the
/// largest child's key.
QString descendantKeyPattern(QStringView parent);

/// The key of a new child of `parent`, after the largest key that `descendantKeyPattern` finds (empty when
/// none). "" when the parent is at the last level or all 999 of its children exist.
QString nextTreeKey(QStringView parent, QStringView largestDescendant);

/// The new child key of `parent` in a tree table, found through `crecursor`; "" as `nextTreeKey` says, after
/// a message when the parent is at the last level.
QString gentreekey(const QString& table, const QString& keyField, const QString& parent);

} // namespace kelo
