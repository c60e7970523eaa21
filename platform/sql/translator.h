#pragma once

#include "platform/sql/translation.h"
#include "platform/sql/typed.h"

// Works out what each name means and what kind of value each expression gives, and writes the statement
// for SQLite: texts compare as the dialect says, sums are exact, and other functions are those of
// expressions. The clauses of a query are translated in translation.cpp, its expressions in
// expression_translation.cpp.

namespace kelo::sql::translator {

using tables::Field;
using tables::FieldType;

struct Source {
    QString name; ///< its alias, in lower case
    QString sqlName;
    std::vector<Field> columns;
    bool isTable = false; ///< not a sub-select: it has record numbers and deletion marks
};

struct Scope {
    std::vector<Source> sources;
    const std::vector<Typed>* outputs = nullptr; ///< the select list, for GROUP BY, HAVING and ORDER BY
    QStringList outputNames;
};

/// One statement: its sources in scopes, nested as its sub-queries are, and what it binds.
class Translator {
public:
    explicit Translator(const Arguments& bound) : bound_(bound) {}

    /// The statement with its columns named; the translator is spent.
    Translation finish(QString sql, const std::vector<Typed>& outputs, const QStringList& names);

    struct Query {
        QString sql;
        std::vector<Typed> outputs;
        QStringList names;
        Scope scope; ///< for ORDER BY
        /// HAVING without grouping made the query a filter of its own output, which ORDER BY must name.
        bool filtersOutput = false;
    };

    Query select(const Select& select);

    /// The ORDER BY in terms of the output columns, when it names nothing else.
    static std::optional<QString> outputOrder(const Select& select, const Query& query);

    Typed expression(const Expr& expr);
    void addSource(const tables::TablePtr& table, const QString& alias);
    const QString& tableSql() const { return tableSql_; }
    Translation& translation() { return translation_; }

private:
    // Queries
    Query body(const Select& select);
    QString sources(const std::vector<sql::Source>& from);
    void star(const QString& qualifier, std::vector<Typed>& outputs);
    static QStringList uniqueNames(const std::vector<Typed>& outputs);
    QString groupItem(const Expr& item, const Query& query);

    /// At the strict level every selected column must be grouped or summed.
    void checkGrouping(const std::vector<Typed>& outputs, const QStringList& groupSql) const;

    QString orderItem(const OrderItem& item, const Query& query, bool byOutputOnly);
    std::optional<qsizetype> outputNamed(const Expr& expr) const;
    static void widen(Typed& into, const Typed& other);

    // Expressions
    QString condition(const Expr& expr);
    Typed translate(const Expr& expr);
    static Typed logical(QString sql, bool aggregate = false);
    Typed literal(const Value& value);
    QString bind(Binding binding);
    Typed parameter(const Expr& expr);
    Typed variable(const QString& text);
    static std::optional<Field> findColumn(const Scope& scope, const Expr& expr,
                                           const Source** found = nullptr);
    static Typed columnOf(const Source& source, const Field& column);
    Typed column(const Expr& expr);
    Query subquery(const Select& select);
    Typed in(const Expr& expr);
    Typed binary(const Expr& expr);
    Typed call(const Expr& expr);

    /// The table whose row DELETED() or RECNO() means: the one named, else the first of the query.
    const Source* rowSource(const Expr& expr) const;

    Typed builtIn(const Expr& expr, const std::vector<Typed>& arguments, const QStringList& sql, bool summed);
    Typed aggregate(const Expr& expr);

    const Arguments& bound_;
    int nextBound_ = 0;
    int sourceCount_ = 0;
    std::vector<Scope> scopes_;
    QString tableSql_;
    Translation translation_;
};

} // namespace kelo::sql::translator
