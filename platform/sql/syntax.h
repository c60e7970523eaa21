#pragma once

#include "platform/core/value.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

// The parsed form of a statement of our SQL dialect.

namespace kelo::sql {

struct Select;
using SelectPtr = std::shared_ptr<Select>;

struct Expr {
    enum class Kind {
        Literal,   ///< `value`
        Column,    ///< `qualifier.name` or a bare `name`, which may turn out to be a variable
        Parameter, ///< `?name` (`name` holds the expression) or a bare `?` (`name` empty)
        Star,      ///< the `*` of COUNT(*)
        Unary,     ///< `op` is "NOT" or "-"
        Binary,    ///< `op`: OR AND = == <> < > <= >= + - * / % **
        Call,      ///< `name(operands)`; an aggregate when `name` is one
        Subquery,  ///< `(SELECT ...)`
        Exists,    ///< EXISTS (`query`)
        In,        ///< operands[0] IN (operands[1...]) or IN (`query`)
        Between,   ///< operands[0] BETWEEN operands[1] AND operands[2]
        Like,      ///< operands[0] LIKE operands[1]
        IsNull,    ///< operands[0] IS NULL
    };
    Kind kind = Kind::Literal;
    QString op;
    Value value;
    QString qualifier;
    QString name;
    bool distinct = false; ///< COUNT(DISTINCT x)
    bool negated = false;  ///< NOT IN, NOT LIKE, NOT BETWEEN, IS NOT NULL
    std::vector<Expr> operands;
    SelectPtr query;
    int height = 1; ///< of the tree of binary operators below
};

struct SelectItem {
    Expr expr;
    QString alias;
    bool star = false; ///< `*` or `qualifier.*`
    QString starQualifier;
};

/// A table or a sub-select in FROM, with the way it joins the sources before it.
struct Source {
    enum class Join { First, Comma, Inner, Left, Right, Full };
    QString database; ///< of `database!table`
    QString table;
    QString alias;
    SelectPtr query;
    Join join = Join::First;
    std::optional<Expr> on;
    bool buffered = false; ///< WITH (BUFFERING = .T.): a cursor's rows as its buffer holds them
};

struct OrderItem {
    Expr expr;
    bool descending = false;
};

struct Select {
    bool distinct = false;
    std::optional<int> top;
    std::vector<SelectItem> items;
    std::vector<Source> from;
    std::optional<Expr> where;
    std::vector<Expr> groupBy;
    std::optional<Expr> having;
    std::vector<std::pair<bool, SelectPtr>> unions; ///< UNION ALL when the flag is set
    std::vector<OrderItem> orderBy;
    QString intoCursor;
    QString intoArray;
};

/// Without values or a query: DEFAULT VALUES, one row of the fields' defaults.
struct Insert {
    Source table;
    QStringList columns;
    std::vector<Expr> values;
    SelectPtr query;
};

struct Update {
    Source table;
    std::vector<std::pair<QString, Expr>> assignments;
    std::optional<Expr> where;
};

struct Delete {
    Source table;
    std::optional<Expr> where;
};

using Statement = std::variant<Select, Insert, Update, Delete>;

/// Error 10 for what is not a statement of the dialect.
Statement parseStatement(const QString& text);

/// Whether the name is that of an aggregate: SUM, AVG, COUNT, CNT, MIN, MAX.
bool isAggregate(const QString& name);

} // namespace kelo::sql
