#include "platform/sql/translation.h"

#include "platform/core/text.h"
#include "platform/expr/expression.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"
#include "platform/sql/connection.h"
#include "platform/sql/typed.h"

// Works out what each name means and what kind of value each expression gives, and writes the statement
// for SQLite: texts compare as the dialect says, sums are exact, and other functions are those of
// expressions.

namespace kelo::sql {
namespace {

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

class Translator {
public:
    explicit Translator(const Arguments& bound) : bound_(bound) {}

    Translation finish(QString sql, const std::vector<Typed>& outputs, const QStringList& names) {
        translation_.sql = std::move(sql);
        for (size_t i = 0; i < outputs.size(); ++i) {
            ResultColumn column{outputs[i].field, outputs[i].kind, outputs[i].exactDecimals};
            column.field.name = names[static_cast<qsizetype>(i)];
            translation_.columns.push_back(std::move(column));
        }
        return std::move(translation_);
    }

    struct Query {
        QString sql;
        std::vector<Typed> outputs;
        QStringList names;
        Scope scope; ///< for ORDER BY
        /// HAVING without grouping made the query a filter of its own output, which ORDER BY must name.
        bool filtersOutput = false;
    };

    Query select(const Select& select) {
        Query query = body(select);
        if (select.unions.empty() && select.orderBy.empty())
            return query;
        for (const auto& [all, next] : select.unions) {
            const Query branch = body(*next);
            if (branch.outputs.size() != query.outputs.size())
                throw Error(errors::unionMismatch, "SQL: upiti u UNION nemaju jednako stupaca.");
            for (size_t i = 0; i < query.outputs.size(); ++i)
                widen(query.outputs[i], branch.outputs[i]);
            query.sql += (all ? " UNION ALL " : " UNION ") + branch.sql;
        }
        if (select.top && !select.orderBy.empty())
            if (const auto order = outputOrder(select, query)) {
                // TOP takes the rows that tie with the last one as well.
                QStringList names;
                for (const QString& name : query.names)
                    names << quoted(name);
                query.sql =
                    QString("SELECT %1 FROM (SELECT *, rank() OVER (ORDER BY %2) AS kelo_rank FROM (%3)) "
                            "WHERE kelo_rank <= %4 ORDER BY %2")
                        .arg(names.join(", "), *order, query.sql)
                        .arg(*select.top);
                return query;
            }
        if (!select.orderBy.empty()) {
            QStringList items;
            for (const OrderItem& item : select.orderBy)
                items << orderItem(item, query, !select.unions.empty()) + (item.descending ? " DESC" : "");
            query.sql += " ORDER BY " + items.join(", ");
        }
        if (select.top)
            query.sql += QString(" LIMIT %1").arg(*select.top);
        return query;
    }

    /// The ORDER BY in terms of the output columns, when it names nothing else.
    static std::optional<QString> outputOrder(const Select& select, const Query& query) {
        QStringList items;
        for (const OrderItem& item : select.orderBy) {
            std::optional<qsizetype> column;
            const Expr& expr = item.expr;
            if (expr.kind == Expr::Kind::Literal && expr.value.isNumber()) {
                const qsizetype position = expr.value.toInt();
                if (position >= 1 && position <= query.names.size())
                    column = position - 1;
            } else if (expr.kind == Expr::Kind::Column && expr.qualifier.isEmpty()) {
                for (qsizetype i = 0; i < query.names.size() && !column; ++i)
                    if (sameName(expr.name, query.names[i]))
                        column = i;
            }
            if (!column)
                return std::nullopt;
            items << quoted(query.names[*column]) +
                         (isTextKind(query.outputs[static_cast<size_t>(*column)].kind) ? " COLLATE kelo"
                                                                                       : "") +
                         (item.descending ? " DESC" : "");
        }
        return items.join(", ");
    }

    Typed expression(const Expr& expr) { return translate(expr); }

    void addSource(const tables::TablePtr& table, const QString& alias) {
        Source source{alias.toLower(), QString("s%1").arg(++sourceCount_)};
        source.columns = table->layout().fields();
        source.isTable = true;
        tableSql_ = QString("%1 AS %2").arg(quoted(connection().virtualTable(table)), source.sqlName);
        translation_.held.push_back(table);
        scopes_.push_back(Scope{});
        scopes_.back().sources.push_back(std::move(source));
    }
    const QString& tableSql() const { return tableSql_; }
    Translation& translation() { return translation_; }

private:
    // Queries

    Query body(const Select& select) {
        scopes_.push_back(Scope{});
        Query query;
        const QString from = sources(select.from);
        std::vector<Typed>& outputs = query.outputs;
        for (const SelectItem& item : select.items) {
            if (item.star) {
                star(item.starQualifier, outputs);
                continue;
            }
            Typed typed = translate(item.expr);
            if (!item.alias.isEmpty())
                typed.field.name = item.alias;
            outputs.push_back(std::move(typed));
        }
        query.names = uniqueNames(outputs);
        scopes_.back().outputs = &outputs;
        scopes_.back().outputNames = query.names;

        QStringList columns;
        for (qsizetype i = 0; i < query.names.size(); ++i)
            columns << outputs[static_cast<size_t>(i)].sql + " AS " + quoted(query.names[i]);
        QString sql = QString("SELECT %1%2").arg(select.distinct ? "DISTINCT " : "", columns.join(", "));
        if (!from.isEmpty())
            sql += " FROM " + from;
        if (select.where)
            sql += " WHERE " + condition(*select.where);
        const bool grouped =
            !select.groupBy.empty() ||
            std::any_of(outputs.begin(), outputs.end(), [](const Typed& t) { return t.aggregate; });
        if (!select.groupBy.empty()) {
            QStringList items;
            for (const Expr& item : select.groupBy)
                items << groupItem(item, query);
            sql += " GROUP BY " + items.join(", ");
            checkGrouping(outputs, items);
        } else if (grouped)
            checkGrouping(outputs, {});
        if (select.having) {
            if (grouped)
                sql += " HAVING " + condition(*select.having);
            else {
                // Without grouping HAVING filters the output columns.
                Source output{"", "o"};
                for (size_t i = 0; i < outputs.size(); ++i) {
                    output.columns.push_back(outputs[i].field);
                    output.columns.back().name = query.names[static_cast<qsizetype>(i)];
                }
                scopes_.push_back(Scope{{output}});
                const QString filter = condition(*select.having);
                scopes_.pop_back();
                sql = QString("SELECT * FROM (%1) AS o WHERE %2").arg(sql, filter);
                query.filtersOutput = true;
            }
        }
        query.sql = sql;
        query.scope = std::move(scopes_.back());
        query.scope.outputs = nullptr;
        scopes_.pop_back();
        if (select.top && select.orderBy.empty() && select.unions.empty())
            query.sql += QString(" LIMIT %1").arg(*select.top);
        return query;
    }

    QString sources(const std::vector<sql::Source>& from) {
        QString sql;
        for (const sql::Source& written : from) {
            Source source{(written.alias.isEmpty() ? written.table : written.alias).toLower(),
                          QString("s%1").arg(++sourceCount_)};
            QString item;
            if (written.query) {
                std::vector<Scope> outer = std::exchange(scopes_, {});
                const Query inner = select(*written.query);
                scopes_ = std::move(outer);
                for (size_t i = 0; i < inner.outputs.size(); ++i) {
                    Field column = inner.outputs[i].field;
                    column.name = inner.names[static_cast<qsizetype>(i)];
                    source.columns.push_back(column);
                }
                item = QString("(%1) AS %2").arg(inner.sql, source.sqlName);
            } else {
                const tables::TablePtr table = findTable(written.database, written.table, written.buffered);
                const QString virtualTable = connection().virtualTable(table);
                translation_.uses.push_back(
                    {written.database, written.table, written.buffered, virtualTable});
                translation_.held.push_back(table);
                source.columns = table->layout().fields();
                item = QString("%1 AS %2").arg(quoted(virtualTable), source.sqlName);
                source.isTable = true;
            }
            scopes_.back().sources.push_back(std::move(source));
            switch (written.join) {
            case sql::Source::Join::First: sql = item; break;
            case sql::Source::Join::Comma: sql += ", " + item; break;
            default: {
                static const char* words[] = {"", "", " JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN "};
                sql += words[static_cast<int>(written.join)] + item + " ON " + condition(*written.on);
            }
            }
        }
        return sql;
    }

    void star(const QString& qualifier, std::vector<Typed>& outputs) {
        bool found = qualifier.isEmpty();
        for (const Source& source : scopes_.back().sources) {
            if (!qualifier.isEmpty() && source.name != qualifier.toLower())
                continue;
            found = true;
            for (const Field& column : source.columns)
                outputs.push_back(columnOf(source, column));
        }
        if (!found)
            throw Error(errors::unknownAlias, QString("Alias %1 nije pronađen.").arg(qualifier));
    }

    static QStringList uniqueNames(const std::vector<Typed>& outputs) {
        QStringList names;
        for (size_t i = 0; i < outputs.size(); ++i) {
            QString name = outputs[i].field.name.toLower();
            names << (name.isEmpty() ? QString("exp_%1").arg(i + 1) : name);
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names.count(names[i]) < 2)
                continue;
            const QString repeated = names[i];
            char letter = 'a';
            for (QString& name : names)
                if (name == repeated)
                    name = repeated + '_' + letter++;
        }
        return names;
    }

    QString groupItem(const Expr& item, const Query& query) {
        if (item.kind == Expr::Kind::Literal && item.value.isNumber())
            return item.value.number().toString();
        if (const auto output = outputNamed(item))
            return quoted(query.names[*output]);
        return translate(item).sql;
    }

    /// At the strict level every selected column must be grouped or summed.
    void checkGrouping(const std::vector<Typed>& outputs, const QStringList& groupSql) const {
        if (settings().engineLevel < 90)
            return;
        for (size_t i = 0; i < outputs.size(); ++i) {
            const Typed& output = outputs[i];
            if (output.aggregate || !output.column)
                continue;
            const bool grouped =
                groupSql.contains(output.sql) || groupSql.contains(QString::number(i + 1)) ||
                groupSql.contains(quoted(scopes_.back().outputNames[static_cast<qsizetype>(i)]));
            if (!grouped)
                throw Error(errors::badGrouping, "GROUP BY klauzula nedostaje ili je neispravna.");
        }
    }

    QString orderItem(const OrderItem& item, const Query& query, bool byOutputOnly) {
        if (item.expr.kind == Expr::Kind::Literal && item.expr.value.isNumber())
            return item.expr.value.number().toString();
        for (qsizetype i = 0; i < query.names.size(); ++i) {
            if (item.expr.kind == Expr::Kind::Column && item.expr.qualifier.isEmpty() &&
                sameName(item.expr.name, query.names[i]))
                return quoted(query.names[i]) + (isTextKind(query.outputs[i].kind) ? " COLLATE kelo" : "");
        }
        if (byOutputOnly)
            throw Error(errors::badUnionOrder, "SQL: ORDER BY u UNION mora navesti stupac rezultata.");
        scopes_.push_back(query.scope);
        scopes_.back().outputs = nullptr;
        const Typed typed = translate(item.expr);
        scopes_.pop_back();
        // "r.naziv" after an output filter: only the output's names are seen there.
        for (size_t i = 0; query.filtersOutput && i < query.outputs.size(); ++i)
            if (query.outputs[i].sql == typed.sql)
                return quoted(query.names[static_cast<qsizetype>(i)]) +
                       (isTextKind(typed.kind) ? " COLLATE kelo" : "");
        return typed.sql + (isTextKind(typed.kind) ? " COLLATE kelo" : "");
    }

    std::optional<qsizetype> outputNamed(const Expr& expr) const {
        if (expr.kind != Expr::Kind::Column || !expr.qualifier.isEmpty() || scopes_.empty())
            return std::nullopt;
        const Scope& scope = scopes_.back();
        if (findColumn(scope, expr))
            return std::nullopt;
        for (qsizetype i = 0; i < scope.outputNames.size(); ++i)
            if (sameName(expr.name, scope.outputNames[i]))
                return i;
        return std::nullopt;
    }

    static void widen(Typed& into, const Typed& other) {
        if (!into.kind)
            into.kind = other.kind;
        into.field.width = std::max(into.field.width, other.field.width);
        into.field.decimals = std::max(into.field.decimals, other.field.decimals);
        into.exactDecimals = into.exactDecimals && other.exactDecimals;
    }

    // Expressions

    QString condition(const Expr& expr) { return translate(expr).sql; }

    Typed translate(const Expr& expr) {
        switch (expr.kind) {
        case Expr::Kind::Literal: return literal(expr.value);
        case Expr::Kind::Column: return column(expr);
        case Expr::Kind::Parameter: return parameter(expr);
        case Expr::Kind::Star: return Typed{.sql = "*"};
        case Expr::Kind::Unary: {
            Typed operand = translate(expr.operands[0]);
            if (expr.op == "NOT")
                return logical("NOT (" + operand.sql + ")", operand.aggregate);
            operand.sql = "-(" + operand.sql + ")";
            operand.column = false;
            return operand;
        }
        case Expr::Kind::Binary: return binary(expr);
        case Expr::Kind::Call: return call(expr);
        case Expr::Kind::Subquery: {
            const Query inner = subquery(*expr.query);
            Typed typed = inner.outputs.empty() ? Typed{} : inner.outputs.front();
            typed.sql = "(" + inner.sql + ")";
            typed.column = typed.aggregate = false;
            return typed;
        }
        case Expr::Kind::Exists: return logical("EXISTS (" + subquery(*expr.query).sql + ")");
        case Expr::Kind::In: return in(expr);
        case Expr::Kind::Between: {
            const Typed value = translate(expr.operands[0]);
            const Typed low = translate(expr.operands[1]);
            const Typed high = translate(expr.operands[2]);
            const QString collation = isTextKind(value.kind) ? " COLLATE kelo" : "";
            return logical(QString("%1(%2 BETWEEN (%3)%5 AND (%4)%5)")
                               .arg(expr.negated ? "NOT " : "", value.sql, low.sql, high.sql, collation));
        }
        case Expr::Kind::Like: {
            const Typed text = translate(expr.operands[0]);
            // A written pattern stands in the statement, where the search of an index can see how it begins.
            const Expr& written = expr.operands[1];
            const Typed pattern =
                written.kind == Expr::Kind::Literal && written.value.isText() &&
                        !written.value.text().contains(QChar(0))
                    ? Typed{.sql = "'" + QString(written.value.text()).replace('\'', "''") + "'"}
                    : translate(written);
            return logical(
                QString("%1kelo_like(%2, %3)").arg(expr.negated ? "NOT " : "", text.sql, pattern.sql),
                text.aggregate);
        }
        case Expr::Kind::IsNull: {
            const Typed operand = translate(expr.operands[0]);
            return logical(QString("(%1) IS %2NULL").arg(operand.sql, expr.negated ? "NOT " : ""),
                           operand.aggregate);
        }
        }
        return {};
    }

    static Typed logical(QString sql, bool aggregate = false) {
        Typed typed{
            .sql = std::move(sql), .field = fieldOfType(FieldType::Logical), .kind = FieldType::Logical};
        typed.aggregate = aggregate;
        return typed;
    }

    Typed literal(const Value& value) {
        switch (value.type()) {
        case Value::Type::Null: return Typed{.sql = "NULL"};
        case Value::Type::Logical: return typedValue(value, value.logical() ? "1" : "0");
        case Value::Type::Number: return typedValue(value, value.number().toString());
        case Value::Type::Date: return typedValue(value, QString::number(dayNumber(value.date())));
        default: return typedValue(value, bind({.value = value}));
        }
    }

    QString bind(Binding binding) {
        translation_.bindings.push_back(std::move(binding));
        return QString("?%1").arg(translation_.bindings.size());
    }

    Typed parameter(const Expr& expr) {
        if (expr.name.isEmpty()) {
            const int position = nextBound_++;
            const Value value = position < static_cast<int>(bound_.size()) ? bound_[position] : Value::null();
            translation_.variableTypes.push_back(value.type());
            return typedValue(value, bind({.from = Binding::From::Bound, .position = position}));
        }
        return variable(expr.name);
    }

    Typed variable(const QString& text) {
        const Expression reading(text);
        const Value value = reading.evaluate();
        translation_.variableTypes.push_back(value.type());
        return typedValue(value, bind({.from = Binding::From::Variable, .expression = reading}));
    }

    static std::optional<Field> findColumn(const Scope& scope, const Expr& expr,
                                           const Source** found = nullptr) {
        std::optional<Field> match;
        for (const Source& source : scope.sources) {
            if (!expr.qualifier.isEmpty() && source.name != expr.qualifier.toLower())
                continue;
            for (const Field& column : source.columns) {
                if (!sameName(column.name, expr.name))
                    continue;
                if (match)
                    throw Error(errors::ambiguousColumn,
                                QString("SQL: stupac %1 je dvoznačan.").arg(expr.name));
                match = column;
                if (found)
                    *found = &source;
            }
        }
        return match;
    }

    static Typed columnOf(const Source& source, const Field& column) {
        Typed typed{.sql = source.sqlName + "." + quoted(column.name), .field = column, .kind = column.type};
        typed.column = true;
        typed.field.autoIncrement = false;
        typed.field.defaultValue.clear();
        typed.field.caption.clear();
        return typed;
    }

    Typed column(const Expr& expr) {
        for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
            const Source* source = nullptr;
            if (const auto found = findColumn(*scope, expr, &source))
                return columnOf(*source, *found);
            if (scope == scopes_.rbegin() && scope->outputs) {
                if (const auto output = outputNamed(expr)) {
                    Typed typed = (*scope->outputs)[*output];
                    typed.sql = quoted(scope->outputNames[*output]);
                    typed.aggregate = false;
                    return typed;
                }
            }
        }
        if (!expr.qualifier.isEmpty()) {
            // An alias of the query must name its field; any other is an object or a cursor outside it.
            for (const Scope& scope : scopes_)
                for (const Source& source : scope.sources)
                    if (source.name == expr.qualifier.toLower())
                        throw Error(errors::unknownColumn,
                                    QString("SQL: stupac %1 nije pronađen.").arg(expr.name));
            return variable(expr.qualifier + "." + expr.name);
        }
        if (variables().find(Name(expr.name)))
            return variable(expr.name);
        throw Error(errors::unknownColumn, QString("SQL: stupac %1 nije pronađen.").arg(expr.name));
    }

    Query subquery(const Select& select) { return this->select(select); }

    Typed in(const Expr& expr) {
        const Typed value = translate(expr.operands[0]);
        QStringList items;
        if (expr.query)
            items << subquery(*expr.query).sql;
        else
            for (size_t i = 1; i < expr.operands.size(); ++i)
                items << translate(expr.operands[i]).sql;
        const QString collation = isTextKind(value.kind) ? " COLLATE kelo" : "";
        return logical(QString("%1(%2%3 IN (%4))")
                           .arg(expr.negated ? "NOT " : "", value.sql, collation, items.join(", ")),
                       value.aggregate);
    }

    Typed binary(const Expr& expr) {
        Typed left = translate(expr.operands[0]);
        Typed right = translate(expr.operands[1]);
        const bool aggregate = left.aggregate || right.aggregate;
        const QString& op = expr.op;
        if (op == "AND" || op == "OR")
            return logical(QString("(%1) %2 (%3)").arg(left.sql, op, right.sql), aggregate);
        const bool texts =
            isTextKind(left.kind) || isTextKind(right.kind) ||
            ((!left.kind || !right.kind) && !isNumberKind(left.kind) && !isNumberKind(right.kind));
        const bool comparison =
            op == "=" || op == "==" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
        if (comparison && left.kind && right.kind && isTextKind(left.kind) != isTextKind(right.kind))
            throw Error(errors::operandMismatch, "SQL: uspoređuju se vrijednosti različitih vrsta.");
        if (op == "=" || op == "==" || op == "<>") {
            if (!texts)
                return logical(QString("(%1) %2 (%3)").arg(left.sql, op == "==" ? "=" : op, right.sql),
                               aggregate);
            if (right.column && !left.column)
                std::swap(left, right);
            const QString test =
                QString("%1(%2, %3)").arg(op == "==" ? "kelo_exact" : "kelo_eq", left.sql, right.sql);
            return logical(op == "<>" ? "NOT " + test : test, aggregate);
        }
        if (op == "<" || op == ">" || op == "<=" || op == ">=") {
            const QString collation = isTextKind(left.kind) || isTextKind(right.kind) ? " COLLATE kelo" : "";
            return logical(QString("%1 %2 (%3)%4").arg(left.sql, op, right.sql, collation), aggregate);
        }
        Typed result;
        result.aggregate = aggregate;
        if (op == "+" && (isTextKind(left.kind) || isTextKind(right.kind))) {
            result.sql = QString("(%1 || %2)").arg(left.sql, right.sql);
            result.field = fieldOfType(FieldType::Character, left.field.width + right.field.width);
            result.kind = FieldType::Character;
            return result;
        }
        if (op == "-" && isTextKind(left.kind)) {
            result.sql = QString("(rtrim(%1) || %2)").arg(left.sql, right.sql);
            result.field = fieldOfType(FieldType::Character, left.field.width + right.field.width);
            result.kind = FieldType::Character;
            return result;
        }
        const bool leftDate = left.kind == FieldType::Date || left.kind == FieldType::DateTime;
        const bool rightDate = right.kind == FieldType::Date || right.kind == FieldType::DateTime;
        if ((op == "+" || op == "-") && (leftDate || rightDate) && !(leftDate && rightDate)) {
            Typed date = leftDate ? left : right;
            const bool milliseconds = date.kind == FieldType::DateTime;
            const QString other = leftDate ? right.sql : left.sql;
            result.sql = QString("(%1 %2 (%3)%4)")
                             .arg(leftDate ? left.sql : other, op, leftDate ? other : left.sql,
                                  milliseconds ? " * 1000" : "");
            result.field = date.field;
            result.kind = date.kind;
            return result;
        }
        const int leftWhole = left.field.width - left.field.decimals;
        const int rightWhole = right.field.width - right.field.decimals;
        int decimals = std::max(left.field.decimals, right.field.decimals);
        int whole = std::max(leftWhole, rightWhole) + 1;
        result.kind = left.kind == FieldType::Currency || right.kind == FieldType::Currency
                          ? FieldType::Currency
                          : FieldType::Numeric;
        if (leftDate && rightDate)
            result.kind = FieldType::Numeric, decimals = 0, whole = 10;
        if (op == "+" || op == "-")
            result.sql = QString("(%1 %2 %3)").arg(left.sql, op, right.sql);
        else if (op == "*") {
            result.sql = QString("(%1 * %2)").arg(left.sql, right.sql);
            decimals = left.field.decimals + right.field.decimals;
            whole = leftWhole + rightWhole;
        } else if (op == "/") {
            result.sql = QString("(%1 * 1.0 / %2)").arg(left.sql, right.sql);
            decimals = std::max(decimals, settings().decimals);
            whole = leftWhole + right.field.decimals + 1;
            result.exactDecimals = false;
        } else if (op == "%") {
            result.sql = QString("kelo_call('MOD', 'NN', %1, %2)").arg(left.sql, right.sql);
        } else
            throw Error(errors::syntax, QString("SQL: operator %1 nije podržan.").arg(op));
        decimals = std::min(decimals, 18);
        result.field =
            fieldOfType(result.kind == FieldType::Currency ? FieldType::Currency : FieldType::Numeric,
                        std::min(whole + decimals + (decimals > 0), 20), decimals);
        if (result.kind == FieldType::Currency)
            result.field.decimals = 4, result.field.width = 8;
        return result;
    }

    Typed call(const Expr& expr) {
        const QString& name = expr.name;
        if (isAggregate(name) && expr.operands.size() == 1)
            return aggregate(expr);
        if ((name == "DELETED" || name == "RECNO") && expr.operands.size() <= 1)
            if (const Source* source = rowSource(expr)) {
                if (name == "RECNO")
                    return Typed{.sql = source->sqlName + ".rowid",
                                 .field = fieldOfType(FieldType::Integer, 4),
                                 .kind = FieldType::Integer};
                return logical(source->sqlName + "." + deletedColumn);
            }
        std::vector<Typed> arguments;
        bool summed = false;
        for (const Expr& operand : expr.operands) {
            arguments.push_back(translate(operand));
            summed = summed || arguments.back().aggregate;
        }
        QStringList sql;
        for (const Typed& argument : arguments)
            sql << argument.sql;
        if (name == "IIF" && arguments.size() == 3) {
            Typed result = arguments[1];
            widen(result, arguments[2]);
            result.sql = QString("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(sql[0], sql[1], sql[2]);
            result.column = false;
            result.aggregate = summed;
            return result;
        }
        if ((name == "NVL" || name == "MIN" || name == "MAX") && arguments.size() >= 2) {
            Typed result = arguments[0];
            for (const Typed& argument : arguments)
                widen(result, argument);
            const QString collation = isTextKind(result.kind) ? " COLLATE kelo" : "";
            result.sql =
                QString("%1(%2%3)")
                    .arg(name == "NVL" ? "ifnull" : name.toLower(), sql.join(collation + ", "), collation);
            result.column = false;
            result.aggregate = summed;
            return result;
        }
        return builtIn(expr, arguments, sql, summed);
    }

    /// The table whose row DELETED() or RECNO() means: the one named, else the first of the query.
    const Source* rowSource(const Expr& expr) const {
        if (scopes_.empty())
            return nullptr;
        for (const Source& source : scopes_.back().sources) {
            if (!source.isTable)
                continue;
            if (expr.operands.empty())
                return &source;
            const Expr& alias = expr.operands.front();
            if (alias.kind == Expr::Kind::Literal && alias.value.isText() &&
                source.name == alias.value.text().trimmed().toLower())
                return &source;
        }
        return nullptr;
    }

    Typed builtIn(const Expr& expr, const std::vector<Typed>& arguments, const QStringList& sql,
                  bool summed) {
        const Procedure* function = findBuiltIn(Name(expr.name), true);
        if (!function || !isIdentifier(expr.name))
            throw Error(errors::notFound, QString("Funkcija %1 ne postoji.").arg(expr.name));
        QString kinds;
        Arguments samples;
        bool sampled = true;
        for (size_t i = 0; i < arguments.size(); ++i) {
            kinds += arguments[i].kind ? QChar(static_cast<char>(*arguments[i].kind)) : QChar('?');
            const Expr& operand = expr.operands[i];
            if (operand.kind == Expr::Kind::Literal)
                samples.push_back(operand.value);
            else if (const auto sample = sampleOf(arguments[i]))
                samples.push_back(*sample);
            else
                sampled = false;
        }
        Typed result{.sql = QString("kelo_call('%1', '%2'%3)")
                                .arg(expr.name, kinds, sql.isEmpty() ? QString() : ", " + sql.join(", "))};
        result.aggregate = summed;
        result.exactDecimals = false;
        if (sampled && !expr.name.contains("FILE", Qt::CaseInsensitive)) {
            try {
                const Value sample = (*function)(samples);
                const Typed typed = typedValue(sample, {});
                result.field = typed.field;
                result.kind = typed.kind;
                if (result.kind == FieldType::Numeric)
                    result.field.width = 20;
            } catch (const Error&) {
                result.kind = std::nullopt;
            }
        }
        return result;
    }

    Typed aggregate(const Expr& expr) {
        const QString& name = expr.name;
        const Expr& operand = expr.operands.front();
        if (operand.kind == Expr::Kind::Star) {
            Typed count{
                .sql = "count(*)", .field = fieldOfType(FieldType::Numeric, 10), .kind = FieldType::Numeric};
            count.field.name = "cnt";
            count.aggregate = true;
            return count;
        }
        Typed argument = translate(operand);
        const QString distinct = expr.distinct ? "DISTINCT " : "";
        Typed result = argument;
        result.aggregate = true;
        result.column = false;
        const QString fieldName = argument.column ? argument.field.name : QString();
        if (name == "COUNT" || name == "CNT") {
            result.sql = QString("count(%1%2)").arg(distinct, argument.sql);
            result.field = fieldOfType(FieldType::Numeric, 10);
            result.kind = FieldType::Numeric;
            result.field.name = "cnt" + (fieldName.isEmpty() ? QString() : "_" + fieldName);
            return result;
        }
        const QString prefix = name == "AVG" ? "avg" : name.toLower();
        result.field.name = fieldName.isEmpty() ? QString() : prefix + "_" + fieldName;
        if (name == "MIN" || name == "MAX") {
            const QString collation = isTextKind(argument.kind) ? " COLLATE kelo" : "";
            result.sql = QString("%1(%2%3%4)").arg(name.toLower(), distinct, argument.sql, collation);
            return result;
        }
        if (!isNumberKind(argument.kind) && argument.kind)
            throw Error(errors::typeMismatch, QString("SQL: %1 traži broj.").arg(name));
        const int decimals = argument.kind && argument.exactDecimals ? argument.field.decimals : -1;
        const QString function = name == "SUM" ? "kelo_sum" : "kelo_avg";
        result.sql = expr.distinct ? QString("%1(DISTINCT %2)").arg(function, argument.sql)
                                   : QString("%1(%2, %3)").arg(function, argument.sql).arg(decimals);
        if (argument.kind == FieldType::Currency)
            return result;
        result.kind = FieldType::Numeric;
        result.field.type = FieldType::Numeric;
        result.field.width = 20;
        result.exactDecimals = decimals >= 0;
        if (name == "AVG") {
            result.field.decimals = std::max(result.field.decimals, settings().decimals);
            result.exactDecimals = true;
        }
        return result;
    }

    const Arguments& bound_;
    int nextBound_ = 0;
    int sourceCount_ = 0;
    std::vector<Scope> scopes_;
    QString tableSql_;
    Translation translation_;
};

/// Values to compute, as output columns named exp_1, exp_2, ... in their order.
struct ValueColumns {
    QStringList sql;
    std::vector<Typed> outputs;
    QStringList names;
};

ValueColumns valueColumns(Translator& translator, const std::vector<Expr>& values) {
    ValueColumns columns;
    for (const Expr& value : values) {
        columns.outputs.push_back(translator.expression(value));
        columns.sql << columns.outputs.back().sql;
        columns.names << QString("exp_%1").arg(columns.names.size() + 1);
    }
    return columns;
}

} // namespace

Value valueOf(const Binding& binding, const Arguments& bound) {
    switch (binding.from) {
    case Binding::From::Literal: return binding.value;
    case Binding::From::Variable: return Expression(binding.expression).evaluate();
    case Binding::From::Bound:
        return binding.position < static_cast<int>(bound.size()) ? bound[binding.position] : Value::null();
    }
    return {};
}

Translation translateSelect(const Select& select, const Arguments& bound) {
    Translator translator(bound);
    auto query = translator.select(select);
    return translator.finish(std::move(query.sql), query.outputs, query.names);
}

Translation translateChange(const sql::Source& table, const std::vector<Expr>& values,
                            const std::optional<Expr>& where, const Arguments& bound) {
    Translator translator(bound);
    const tables::TablePtr target = findTable(table.database, table.table);
    translator.addSource(target, table.alias.isEmpty() ? table.table : table.alias);
    translator.translation().target = target;
    const ValueColumns columns = valueColumns(translator, values);
    QString sql = QString("SELECT %1 FROM %2")
                      .arg((QStringList{"s1.rowid"} + columns.sql).join(", "), translator.tableSql());
    if (where)
        sql += " WHERE " + translator.expression(*where).sql;
    return translator.finish(sql, columns.outputs, columns.names);
}

Translation translateValues(const std::vector<Expr>& values, const Arguments& bound) {
    Translator translator(bound);
    const ValueColumns columns = valueColumns(translator, values);
    return translator.finish("SELECT " + columns.sql.join(", "), columns.outputs, columns.names);
}

} // namespace kelo::sql
