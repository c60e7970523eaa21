/*
 * Turns a parsed statement into SQL text for SQLite, together with a description of its result
 * columns, the values to bind and the tables to hold open. The three translate functions at the
 * end each make one Translator, build the text with it and close it with finish(), which moves the
 * result out. A SELECT goes through select(), which calls body() for the query and each UNION
 * branch and then adds ORDER BY and TOP. body() pushes a scope onto scopes_, against which the
 * clauses resolve their names, so FROM has to be translated before the rest.
 */
#include "platform/sql/translation.h"

#include "platform/core/text.h"
#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/sql/connection.h"
#include "platform/sql/translator.h"

namespace kelo::sql {
namespace translator {

// `names` runs parallel to `outputs` and replaces the fields' own names, so that the described
// columns are called what the SQL text calls them.
Translation Translator::finish(QString sql, const std::vector<Typed>& outputs, const QStringList& names) {
    translation_.sql = std::move(sql);
    for (size_t i = 0; i < outputs.size(); ++i) {
        ResultColumn column{outputs[i].field, outputs[i].kind, outputs[i].exactDecimals};
        column.field.name = names[static_cast<qsizetype>(i)];
        translation_.columns.push_back(std::move(column));
    }
    return std::move(translation_);
}

Translator::Query Translator::select(const Select& select) {
    Query query = body(select);
    // body() has already written the LIMIT of a query with neither UNION nor ORDER BY, so
    // returning here also keeps TOP from being applied twice.
    if (select.unions.empty() && select.orderBy.empty())
        return query;
    for (const auto& [all, next] : select.unions) {
        const Query branch = body(*next);
        if (branch.outputs.size() != query.outputs.size())
            throw Error(errors::unionMismatch, "SQL: upiti u UNION nemaju jednako stupaca.");
        // The first query gives the result its column names; each branch can only widen the
        // columns, which is why the counts must agree before this loop.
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
            // rank() gives tied rows the same number: TOP 2 over 10, 20, 20, 30 ranks them 1, 2,
            // 2, 4 and returns three rows. The outer list spells out the names to leave kelo_rank
            // out of the result.
            query.sql = QString("SELECT %1 FROM (SELECT *, rank() OVER (ORDER BY %2) AS kelo_rank FROM (%3)) "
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
    // Two cases get here with TOP: a UNION without ORDER BY, and an ORDER BY with an item that
    // outputOrder() could not find among the output columns. A plain LIMIT then cuts the rows,
    // ties included.
    if (select.top)
        query.sql += QString(" LIMIT %1").arg(*select.top);
    return query;
}

// Positions count from 1, and the first output with a matching name wins. A single item that is
// anything else, such as a qualified name or a position out of range, makes the whole result
// empty, because the ranking query sees only the output columns. For outputs a and b of numeric
// kind, ORDER BY 2 DESC becomes "b" DESC.
std::optional<QString> Translator::outputOrder(const Select& select, const Query& query) {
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
                     (isTextKind(query.outputs[static_cast<size_t>(*column)].kind) ? " COLLATE kelo" : "") +
                     (item.descending ? " DESC" : "");
    }
    return items.join(", ");
}

Typed Translator::expression(const Expr& expr) {
    return translate(expr);
}

// The scope pushed here stays for the life of the translator, so that the values and the WHERE of
// a change can name the table's columns. `held` keeps the table open while the statement runs.
void Translator::addSource(const tables::TablePtr& table, const QString& alias) {
    Source source{alias.toLower(), QString("s%1").arg(++sourceCount_)};
    source.columns = table->layout().fields();
    source.isTable = true;
    tableSql_ = QString("%1 AS %2").arg(quoted(connection().virtualTable(table)), source.sqlName);
    translation_.held.push_back(table);
    scopes_.push_back(Scope{});
    scopes_.back().sources.push_back(std::move(source));
}

Translator::Query Translator::body(const Select& select) {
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
    // From here on the clauses can refer to the select list. The pointer leads to a member of the
    // local `query`, so it must be cleared before the scope is handed out with it.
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
    // An aggregate in the select list makes one group of all the rows even without GROUP BY.
    // HAVING then stays a real HAVING, and plain columns beside the aggregate go through
    // checkGrouping().
    const bool grouped = !select.groupBy.empty() || std::any_of(outputs.begin(), outputs.end(),
                                                                [](const Typed& t) { return t.aggregate; });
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
    // orderItem() needs the sources again after the scope is popped, so the scope travels with the
    // query.
    query.scope = std::move(scopes_.back());
    query.scope.outputs = nullptr;
    scopes_.pop_back();
    if (select.top && select.orderBy.empty() && select.unions.empty())
        query.sql += QString(" LIMIT %1").arg(*select.top);
    return query;
}

QString Translator::sources(const std::vector<sql::Source>& from) {
    QString sql;
    for (const sql::Source& written : from) {
        // The number is taken before a sub-select is translated and the counter is never reset, so
        // SQL names stay unique through nesting: an outer sub-select is s1 and the table inside it
        // s2.
        Source source{(written.alias.isEmpty() ? written.table : written.alias).toLower(),
                      QString("s%1").arg(++sourceCount_)};
        QString item;
        if (written.query) {
            // A sub-select in FROM must not see the sources beside it or those of outer queries,
            // so it is translated with an empty scope stack, which is put back afterwards.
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
            translation_.uses.push_back({written.database, written.table, written.buffered, virtualTable});
            translation_.held.push_back(table);
            source.columns = table->layout().fields();
            item = QString("%1 AS %2").arg(quoted(virtualTable), source.sqlName);
            source.isTable = true;
        }
        // The source joins the scope before its ON condition is translated, since the condition
        // may name its columns as well as those of the sources before it.
        scopes_.back().sources.push_back(std::move(source));
        switch (written.join) {
        case sql::Source::Join::First: sql = item; break;
        case sql::Source::Join::Comma: sql += ", " + item; break;
        default: {
            // Indexed by the value of Join, so the words must keep the order of that enum. The
            // joins that come here need `written.on` to be set.
            static const char* words[] = {"", "", " JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN "};
            sql += words[static_cast<int>(written.join)] + item + " ON " + condition(*written.on);
        }
        }
    }
    return sql;
}

// A bare star takes the columns of all sources in FROM order. With a qualifier only sources of
// that alias count, compared in lower case, and an alias that matches none is an error.
void Translator::star(const QString& qualifier, std::vector<Typed>& outputs) {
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

// Unnamed outputs are called after their position, and every bearer of a repeated name gets a
// letter, the first one too: naziv, iznos, naziv become naziv_a, iznos, naziv_b.
QStringList Translator::uniqueNames(const std::vector<Typed>& outputs) {
    QStringList names;
    for (size_t i = 0; i < outputs.size(); ++i) {
        QString name = outputs[i].field.name.toLower();
        names << (name.isEmpty() ? QString("exp_%1").arg(i + 1) : name);
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.count(names[i]) < 2)
            continue;
        // A copy, because the loop below changes names[i] itself.
        const QString repeated = names[i];
        char letter = 'a';
        for (QString& name : names)
            if (name == repeated)
                name = repeated + '_' + letter++;
    }
    return names;
}

// A number is passed on as an output position. checkGrouping() compares the returned text
// literally, so the forms written here and looked for there must stay the same.
QString Translator::groupItem(const Expr& item, const Query& query) {
    if (item.kind == Expr::Kind::Literal && item.value.isNumber())
        return item.value.number().toString();
    if (const auto output = outputNamed(item))
        return quoted(query.names[*output]);
    return translate(item).sql;
}

void Translator::checkGrouping(const std::vector<Typed>& outputs, const QStringList& groupSql) const {
    if (settings().engineLevel < 90)
        return;
    for (size_t i = 0; i < outputs.size(); ++i) {
        const Typed& output = outputs[i];
        // Only outputs that are plain columns are checked; computed expressions and aggregates
        // pass.
        if (output.aggregate || !output.column)
            continue;
        // A column counts as grouped by its own SQL, its position or its output name: for the
        // second output, GROUP BY 2 matches through the text "2".
        const bool grouped = groupSql.contains(output.sql) || groupSql.contains(QString::number(i + 1)) ||
                             groupSql.contains(quoted(scopes_.back().outputNames[static_cast<qsizetype>(i)]));
        if (!grouped)
            throw Error(errors::badGrouping, "GROUP BY klauzula nedostaje ili je neispravna.");
    }
}

// An output name goes before a source column here, the reverse of outputNamed(). What is neither a
// number nor an output name is translated in the scope that body() saved, except for a UNION,
// where ORDER BY can only name result columns.
QString Translator::orderItem(const OrderItem& item, const Query& query, bool byOutputOnly) {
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

// A column of the sources hides an output of the same name, so an alias is found only when no
// source has such a column.
std::optional<qsizetype> Translator::outputNamed(const Expr& expr) const {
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

// The kind of the first query stays unless it is unknown. Width and decimals grow separately, so
// width 6 with 2 decimals and width 8 with none give 8 and 2; decimals stay exact only if both
// sides are.
void Translator::widen(Typed& into, const Typed& other) {
    if (!into.kind)
        into.kind = other.kind;
    into.field.width = std::max(into.field.width, other.field.width);
    into.field.decimals = std::max(into.field.decimals, other.field.decimals);
    into.exactDecimals = into.exactDecimals && other.exactDecimals;
}

} // namespace translator

namespace {

/// Values to compute, as output columns named exp_1, exp_2, ... in their order.
struct ValueColumns {
    QStringList sql;
    std::vector<Typed> outputs;
    QStringList names;
};

ValueColumns valueColumns(translator::Translator& translator, const std::vector<Expr>& values) {
    ValueColumns columns;
    for (const Expr& value : values) {
        columns.outputs.push_back(translator.expression(value));
        columns.sql << columns.outputs.back().sql;
        columns.names << QString("exp_%1").arg(columns.names.size() + 1);
    }
    return columns;
}

} // namespace

// A variable is evaluated anew at each call, so a kept translation sees its present value. A bound
// position past the end of the arguments gives null.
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
    translator::Translator translator(bound);
    auto query = translator.select(select);
    return translator.finish(std::move(query.sql), query.outputs, query.names);
}

// The record number comes first in the SQL but has no entry in `columns`, so columns[0] describes
// the second value of a row. The text relies on addSource() naming its first source s1. With no
// values, as for a DELETE, only the record number is selected.
Translation translateChange(const sql::Source& table, const std::vector<Expr>& values,
                            const std::optional<Expr>& where, const Arguments& bound) {
    translator::Translator translator(bound);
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
    translator::Translator translator(bound);
    const ValueColumns columns = valueColumns(translator, values);
    return translator.finish("SELECT " + columns.sql.join(", "), columns.outputs, columns.names);
}

} // namespace kelo::sql
