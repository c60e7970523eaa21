#pragma once

#include "platform/core/value.h"

#include <QStringList>

#include <optional>
#include <vector>

// The condition list that the search dialogs share: one row per field, each holding at most one condition
// (an operator and one value, or two for "Between").
//
// Terms. What the user types is a value of the field's type, never program text. It reaches a local
// condition only as a literal written by `literalOf`, and SQL only as a bound parameter.
//
// Invariants.
//  1. A row's condition is either absent or complete: an operator that the list knows and its value(s).
//  2. A refused value leaves the row as it was.
//  3. A value that was read but does not fit its field (an impossible date) is kept, and building a
//     condition from it fails with an error; the caller's filter, order and row are then untouched.

namespace kelo::cursors {
class Cursor;
}

namespace kelo::trazi {

/// What a type letter stands for in a search.
enum class FieldKind { Number, Date, Logical, Text, Memo, Other };
FieldKind kindOf(char typeLetter);

/// The operators on offer for a kind, and whether the first of them is chosen. Nothing for a kind that
/// keeps whatever the list showed before.
struct OperatorChoice {
    QStringList operators;
    bool firstChosen = false;
};
std::optional<OperatorChoice> operatorsFor(FieldKind kind);
/// What the operator list holds before a field is chosen.
QStringList allOperators();

/// Why a typed value was refused.
enum class Refusal { BetweenNeedsOneComma, NotLogical, NotNumber };

enum class Join { All, Any };

struct Condition {
    QString op;
    Value low;
    Value high;       ///< of "Between"
    bool fits = true; ///< false for a value that could not be read as one of the field's type
    QString typed;    ///< as the user typed it, trimmed
};

struct ConditionRow {
    QString caption;
    char type = 'C';
    /// How a condition names the field: a bare name, or TABLE.FIELD.
    QString name;
    std::optional<Condition> condition;

    QString op() const { return condition ? condition->op : QString(); }
    /// The value as the list shows it; empty without a condition.
    QString shownValue() const;
};

/// A condition ready for SQL: `?` marks stand for the values, in order.
struct SqlCondition {
    QString text;
    Arguments values;
};

class ConditionList {
public:
    ConditionList() = default;
    explicit ConditionList(std::vector<ConditionRow> rows) : rows_(std::move(rows)) {}
    /// A row for each field of the cursor, in field order, general fields left out.
    static ConditionList ofCursor(cursors::Cursor& cursor);

    const std::vector<ConditionRow>& rows() const { return rows_; }
    int size() const { return static_cast<int>(rows_.size()); }
    const ConditionRow& row(int index) const { return rows_.at(index); }

    /// Puts a condition on the row (counted from 0) in place of its earlier one; an empty value removes
    /// it. The value is trimmed first. A refusal changes nothing.
    std::optional<Refusal> add(int index, const QString& op, const QString& typed);
    bool hasConditions() const;

    /// A condition of the expression language, joined all by AND or all by OR; empty without conditions.
    /// Texts of character fields compare in upper case unless `matchCase`. Error 9 for a value that does
    /// not fit its field.
    QString localCondition(Join join, bool matchCase) const;
    /// The same for SQL, with every value bound.
    SqlCondition sqlCondition(Join join, bool matchCase) const;

private:
    std::vector<ConditionRow> rows_;
};

/// A value written as a literal of the expression language, so that reading it back gives the value.
QString literalOf(const Value& value);

} // namespace kelo::trazi
