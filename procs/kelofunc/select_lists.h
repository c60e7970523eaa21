#pragma once

#include <QStringList>

// Select lists taken apart and put together again, as texts. Item lists have ";" between their items, SQL
// lists ",". Everything is compared in upper case, and "occurs in" means anywhere as a piece of text, so a
// name also occurs in a longer name that ends with it: callers rely on that looseness.

namespace kelo {

/// The item, trimmed, begins with AVG(, COUNT(, CNT(, MIN(, MAX( or SUM(.
bool isaggregate(const QString& item);

/// "TABLE.FIELD" around the first ".", each side reaching to the nearest ",", "(", ")" or blank; "" without
/// a "." and for a number.
QString sqlFildInFunc(const QString& expression);

/// The items of a select list: cut at each ",", except inside parentheses. They keep their blanks.
QStringList selectItems(const QString& selectList);

/// The select items whose table-qualified field is not among the exceptions, joined by the delimiter (";"
/// when none is given), in upper case. With any exceptions an item without such a field is dropped.
QString ReturnSqlFildList(const QString& selectList, const QString& exceptions, const QString& delimiter);

/// The table-qualified fields of the items that are no aggregates and no exceptions, joined by ",".
QString CreateGroupBy(const QString& itemList, const QString& exceptions);

/// The select list with each item that is no aggregate and that the GROUP BY list does not cover, by
/// itself or by its output name, as MAX(expression) AS name.
QString MakeAgregate(const QString& selectList, const QString& groupBy);

/// The field names less those that occur in the exceptions, each followed by ";", without the last ";".
QString fieldListExcept(const QStringList& fieldNames, const QString& exceptions);

/// The same for the fields of the cursor of an open alias, or of the selected area when it is empty.
QString listapolja(const QString& alias, const QString& exceptions);

/// The select items (an item list) whose output name is in the needed list (every name followed by ";",
/// as `getreportfilds` gives it), as an SQL list.
QString ifinasstring(const QString& selectItems, const QString& neededNames);

} // namespace kelo
