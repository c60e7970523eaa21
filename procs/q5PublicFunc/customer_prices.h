#pragma once

#include "platform/core/decimal.h"
#include "platform/core/value.h"

#include <QDate>

// A customer's contract price and discount for an article: a promotion, an item of the article, or an item
// of its product group or of one of the group's ancestors.

namespace kelo {
namespace contracts {

/// Whether a contract's list of organisational units (`oj_txt`, one code per line) covers the unit: an
/// empty list covers every unit, otherwise only a whole code matches.
bool coversUnit(const QString& unitList, const QString& unit);

/// Whether a group with the key `groupKey` is the group of `articleGroupKey` or one of its ancestors.
bool isGroupOrAncestor(const QString& groupKey, const QString& articleGroupKey);

/// Contracts that list units come first, then those for every unit: the descending text order of their
/// unit lists.
bool listsUnitsBefore(const QString& a, const QString& b);

} // namespace contracts

/// Leaves the customer's price of the article in the cursor `cc_kupac` and returns its row count, or 0 when
/// no contract gives one. Only on a server connection; on the local database 0 and no cursor.
int getcijena_c_kupac(const QString& pbarkod, const QString& pakonto, const Value& pdatum,
                      const QString& pskladist);

} // namespace kelo
