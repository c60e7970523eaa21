/*
 * Works out the key for a new child in a folder tree from the largest key already stored below its
 * parent. gentreekey checks the level and the names, lets crecursor fetch that largest key into
 * the cursor _treekeys, and passes it on to nextTreeKey. nextTreeKey only calculates on texts and
 * reads no table.
 */
#include "procs/kelofunc/tree_keys.h"

#include "platform/core/text.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/wait.h"

namespace kelo {
namespace {

/// What a child key begins with: the top level's keys begin with "A".
QString childPrefix(QStringView parent) {
    const QString trimmedParent = trimmed(parent);
    return trimmedParent.isEmpty() ? QString("A") : trimmedParent;
}

// A key may have 91 characters, so a parent of 88 ("A" and 29 levels) still has room for three
// more digits, and a longer one has not.
bool isLastLevel(QStringView parent) {
    return trimmed(parent).size() > maxTreeKeyLength - 3;
}

/// A table name, maybe after its database's ("merka!folders").
bool isTableName(const QString& name) {
    const QStringList parts = name.split(u'!');
    return parts.size() <= 2 &&
           std::all_of(parts.begin(), parts.end(), [](auto& part) { return isIdentifier(part); });
}

} // namespace

QString descendantKeyPattern(QStringView parent) {
    return childPrefix(parent) + "%";
}

QString nextTreeKey(QStringView parent, QStringView largestDescendant) {
    if (isLastLevel(parent))
        return {};
    const QString prefix = childPrefix(parent);
    // Only the three digits behind the prefix count, so a deeper key serves as well: below "A001"
    // the key "A001012005" gives 012, and the new key is "A001013". The pattern also finds the
    // parent itself, which leaves no digits, so that counting starts at 001.
    const QString digits = trimmed(largestDescendant).mid(prefix.size(), 3);
    const int next = digits.toInt() + 1;
    if (next > 999)
        return {};
    return prefix + QString::number(next).rightJustified(3, u'0');
}

QString gentreekey(const QString& table, const QString& keyField, const QString& parent) {
    if (isLastLevel(parent)) {
        waitMessage(QString("Node level je več od %1 .... ").arg(maxTreeLevels));
        return {};
    }
    if (!isTableName(trimmed(table)) || !isIdentifier(trimmed(keyField)))
        throw Error(errors::badArgument, "Neispravno ime tablice ili polja: " + table + ", " + keyField);
    const Private pattern("_treekeypattern", descendantKeyPattern(parent));
    const QString field = trimmed(keyField);
    const QString alias = "_treekeys";
    callProcedure(
        "crecursor",
        QString("SELECT MAX(%1) AS maxkey FROM %2 WHERE %1 LIKE ?_treekeypattern").arg(field, trimmed(table)),
        alias);
    const Value largest = Expression(alias + ".maxkey").evaluate();
    // MAX over no rows is null, not a text, and an empty text starts the level at 001.
    return nextTreeKey(parent, largest.isText() ? largest.text() : QString());
}

KELO_PROCEDURE(gentreekey);

} // namespace kelo
