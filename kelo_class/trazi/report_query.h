#pragma once

#include "kelo_class/trazi/condition_list.h"

// The query of the report builder: the parts that the caller fixes, with the user's conditions, order and
// grouping, made into one SELECT for the local engine. The user's values stay bound parameters.

namespace kelo::trazi {

/// A field that the builder offers: its condition row (named TABLE.FIELD) and the alias of its table.
struct OfferedField {
    ConditionRow row;
    QString alias;
};

/// The offered fields that one item of a select list names, in the order of `all`: for "ALIAS.*" every
/// field of the tables whose alias begins with ALIAS, else the first field whose qualified name begins with
/// the item. Case does not count. An expression names none.
std::vector<OfferedField> namedFields(const std::vector<OfferedField>& all, const QString& item);

/// The condition, in parentheses when an OR at its outer level would otherwise bind looser than the AND
/// that joins it to the rest.
QString guardedCondition(const QString& condition);

/// " WHERE " and the non-empty ones of the join, the user's tests as one group and the fixed condition,
/// joined by AND; empty without any of them. The tests' values stay bound.
SqlCondition whereClause(const QString& join, const SqlCondition& tests, const QString& fixed);

struct ReportQuery {
    QString from;
    QString fields;
    SqlCondition where; ///< as `whereClause` makes it
    QString groupBy;
    QString orderBy;
};

/// SELECT … INTO CURSOR `cursor`, with "Group By" and "Order By" only where there is one.
QString selectStatement(const ReportQuery& query, const QString& cursor);

} // namespace kelo::trazi
