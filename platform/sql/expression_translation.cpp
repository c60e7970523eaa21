/*
 * Turns parsed expressions into SQLite text and works out what field would hold the result.
 * translate() chooses by the kind of node and calls itself for the operands; the Typed that comes
 * back carries the SQL, the field, the kind (empty when unknown) and whether it is a plain column
 * or holds an aggregate. Parents use these to pick collations, functions and widths. Values that
 * are not written into the text are appended to the bindings as they are met, and names are looked
 * up in scopes_ from the innermost query outwards.
 */
#include "platform/core/text.h"
#include "platform/expr/expression.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"
#include "platform/sql/connection.h"
#include "platform/sql/translator.h"

namespace kelo::sql::translator {

QString Translator::condition(const Expr& expr) {
    return translate(expr).sql;
}

Typed Translator::translate(const Expr& expr) {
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
        // The negated value keeps the width, decimals and kind of its operand but is no plain
        // column any more, so binary() does not move it to the left and aggregate() does not name
        // a result after it.
        operand.column = false;
        return operand;
    }
    case Expr::Kind::Binary: return binary(expr);
    case Expr::Kind::Call: return call(expr);
    case Expr::Kind::Subquery: {
        const Query inner = subquery(*expr.query);
        // A subquery used as a value has the field and kind of its first output. An aggregate
        // inside it belongs to the inner query, so the flag is cleared for the outer one.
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
        // An explicit COLLATE on either side governs an SQLite comparison, so it is put on the
        // bounds and the tested column stays bare. A text column between two written texts gives
        // (column BETWEEN (?1) COLLATE kelo AND (?2) COLLATE kelo).
        const QString collation = isTextKind(value.kind) ? " COLLATE kelo" : "";
        return logical(QString("%1(%2 BETWEEN (%3)%5 AND (%4)%5)")
                           .arg(expr.negated ? "NOT " : "", value.sql, low.sql, high.sql, collation));
    }
    case Expr::Kind::Like: {
        const Typed text = translate(expr.operands[0]);
        // A written pattern stands in the statement, where the search of an index can see how it begins.
        const Expr& written = expr.operands[1];
        // Quotes are doubled, so O'B% becomes 'O''B%'. SQLite stops reading a statement at a null
        // character, so a pattern that holds one is bound instead.
        const Typed pattern =
            written.kind == Expr::Kind::Literal && written.value.isText() &&
                    !written.value.text().contains(QChar(0))
                ? Typed{.sql = "'" + QString(written.value.text()).replace('\'', "''") + "'"}
                : translate(written);
        // One arg() call replaces all the parts together, so a pattern such as 'A%2' is not itself
        // taken for a place marker.
        return logical(QString("%1kelo_like(%2, %3)").arg(expr.negated ? "NOT " : "", text.sql, pattern.sql),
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

Typed Translator::logical(QString sql, bool aggregate) {
    Typed typed{.sql = std::move(sql), .field = fieldOfType(FieldType::Logical), .kind = FieldType::Logical};
    typed.aggregate = aggregate;
    return typed;
}

Typed Translator::literal(const Value& value) {
    switch (value.type()) {
    // NULL has no kind, so binary() does not reject it beside a text or a number.
    case Value::Type::Null: return Typed{.sql = "NULL"};
    case Value::Type::Logical: return typedValue(value, value.logical() ? "1" : "0");
    case Value::Type::Number: return typedValue(value, value.number().toString());
    case Value::Type::Date: return typedValue(value, QString::number(dayNumber(value.date())));
    // Texts and the remaining types are bound, so they need no quoting. Numbers, logicals and
    // dates stand in the text above, and another number there makes another statement for
    // Connection::prepare().
    default: return typedValue(value, bind({.value = value}));
    }
}

QString Translator::bind(Binding binding) {
    translation_.bindings.push_back(std::move(binding));
    // The number is the binding's place counted from 1, the same count that eachRow() binds by.
    // Bindings may be appended but not reordered or removed.
    return QString("?%1").arg(translation_.bindings.size());
}

Typed Translator::parameter(const Expr& expr) {
    if (expr.name.isEmpty()) {
        const int position = nextBound_++;
        // A parameter beyond the given values counts as null: with one value bound, the second
        // marker is translated with the type Null. The type is recorded just as the binding is
        // added, the order that sameKinds() relies on.
        const Value value = position < static_cast<int>(bound_.size()) ? bound_[position] : Value::null();
        translation_.variableTypes.push_back(value.type());
        return typedValue(value, bind({.from = Binding::From::Bound, .position = position}));
    }
    return variable(expr.name);
}

Typed Translator::variable(const QString& text) {
    const Expression reading(text);
    // The value is read here for its kind; the binding keeps the expression, from which the value
    // is worked out again when the statement runs.
    const Value value = reading.evaluate();
    translation_.variableTypes.push_back(value.type());
    return typedValue(value, bind({.from = Binding::From::Variable, .expression = reading}));
}

std::optional<Field> Translator::findColumn(const Scope& scope, const Expr& expr, const Source** found) {
    std::optional<Field> match;
    for (const Source& source : scope.sources) {
        // The qualifier is put in lower case and the source's name is not, so sources must carry
        // lower-case names.
        if (!expr.qualifier.isEmpty() && source.name != expr.qualifier.toLower())
            continue;
        for (const Field& column : source.columns) {
            if (!sameName(column.name, expr.name))
                continue;
            // The search goes on after a match to catch a second one: CITY without a qualifier is
            // refused when two sources have it.
            if (match)
                throw Error(errors::ambiguousColumn, QString("SQL: stupac %1 je dvoznačan.").arg(expr.name));
            match = column;
            if (found)
                *found = &source;
        }
    }
    return match;
}

Typed Translator::columnOf(const Source& source, const Field& column) {
    Typed typed{.sql = source.sqlName + "." + quoted(column.name), .field = column, .kind = column.type};
    typed.column = true;
    // The copy describes a value in a result, so it keeps the name, type and width but not what
    // belongs to the table's own field.
    typed.field.autoIncrement = false;
    typed.field.defaultValue.clear();
    typed.field.caption.clear();
    return typed;
}

Typed Translator::column(const Expr& expr) {
    // The nearest meaning wins: a field of the innermost query, then one of its named outputs,
    // then the fields of the outer queries, and a variable last. A variable with the name of a
    // field is therefore not reached by its bare name.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        const Source* source = nullptr;
        if (const auto found = findColumn(*scope, expr, &source))
            return columnOf(*source, *found);
        if (scope == scopes_.rbegin() && scope->outputs) {
            if (const auto output = outputNamed(expr)) {
                Typed typed = (*scope->outputs)[*output];
                // An output is referred to by its name, not worked out again: an output total made
                // by SUM(amount) becomes "total", and the reference no longer counts as an
                // aggregate.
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
    // The variable is looked up first, so that an unknown name ends as an unknown column and not
    // as a failed evaluation.
    if (variables().find(Name(expr.name)))
        return variable(expr.name);
    throw Error(errors::unknownColumn, QString("SQL: stupac %1 nije pronađen.").arg(expr.name));
}

Translator::Query Translator::subquery(const Select& select) {
    // The parameter hides the method of the same name, so this-> is needed.
    return this->select(select);
}

Typed Translator::in(const Expr& expr) {
    const Typed value = translate(expr.operands[0]);
    QStringList items;
    if (expr.query)
        items << subquery(*expr.query).sql;
    else
        for (size_t i = 1; i < expr.operands.size(); ++i)
            items << translate(expr.operands[i]).sql;
    // SQLite compares in an IN by the collation of its left side, so here the collation goes on
    // the tested value and not on the items.
    const QString collation = isTextKind(value.kind) ? " COLLATE kelo" : "";
    return logical(
        QString("%1(%2%3 IN (%4))").arg(expr.negated ? "NOT " : "", value.sql, collation, items.join(", ")),
        value.aggregate);
}

Typed Translator::binary(const Expr& expr) {
    Typed left = translate(expr.operands[0]);
    Typed right = translate(expr.operands[1]);
    const bool aggregate = left.aggregate || right.aggregate;
    const QString& op = expr.op;
    if (op == "AND" || op == "OR")
        return logical(QString("(%1) %2 (%3)").arg(left.sql, op, right.sql), aggregate);
    // Two operands of unknown kind are compared as texts, while an unknown one beside a number
    // uses the plain SQL operator.
    const bool texts = isTextKind(left.kind) || isTextKind(right.kind) ||
                       ((!left.kind || !right.kind) && !isNumberKind(left.kind) && !isNumberKind(right.kind));
    const bool comparison =
        op == "=" || op == "==" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
    // Just a known text against a known other kind is refused; an unknown kind is left to the run.
    if (comparison && left.kind && right.kind && isTextKind(left.kind) != isTextKind(right.kind))
        throw Error(errors::operandMismatch, "SQL: uspoređuju se vrijednosti različitih vrsta.");
    if (op == "=" || op == "==" || op == "<>") {
        if (!texts)
            return logical(QString("(%1) %2 (%3)").arg(left.sql, op == "==" ? "=" : op, right.sql),
                           aggregate);
        // SQLite offers a function to a virtual table when its first argument is a column of that
        // table, so the column goes first: 'ANA' = name becomes kelo_eq(name, ?1). Placeholders
        // carry their numbers, so the swap leaves the bindings right.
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
        // The minus joins texts after cutting the trailing spaces of the left one: "AB  " - "CD"
        // gives "ABCD". The sum of both widths remains the upper limit.
        result.sql = QString("(rtrim(%1) || %2)").arg(left.sql, right.sql);
        result.field = fieldOfType(FieldType::Character, left.field.width + right.field.width);
        result.kind = FieldType::Character;
        return result;
    }
    const bool leftDate = left.kind == FieldType::Date || left.kind == FieldType::DateTime;
    const bool rightDate = right.kind == FieldType::Date || right.kind == FieldType::DateTime;
    // With exactly one date the result stays a date of the same kind; two dates go on to the
    // numeric part below.
    if ((op == "+" || op == "-") && (leftDate || rightDate) && !(leftDate && rightDate)) {
        Typed date = leftDate ? left : right;
        // A DateTime is counted in milliseconds and the number added to it in seconds: stamp + 60
        // adds 60000.
        const bool milliseconds = date.kind == FieldType::DateTime;
        const QString other = leftDate ? right.sql : left.sql;
        result.sql = QString("(%1 %2 (%3)%4)")
                         .arg(leftDate ? left.sql : other, op, leftDate ? other : left.sql,
                              milliseconds ? " * 1000" : "");
        result.field = date.field;
        result.kind = date.kind;
        return result;
    }
    // A field's width includes its decimals and the point. For a sum, width 8 with 2 decimals and
    // width 6 with 3 have 6 and 3 whole places; the larger plus one for the carry is 7, so the
    // result has 3 decimals and width 7 + 3 + 1 = 11.
    const int leftWhole = left.field.width - left.field.decimals;
    const int rightWhole = right.field.width - right.field.decimals;
    int decimals = std::max(left.field.decimals, right.field.decimals);
    int whole = std::max(leftWhole, rightWhole) + 1;
    result.kind = left.kind == FieldType::Currency || right.kind == FieldType::Currency ? FieldType::Currency
                                                                                        : FieldType::Numeric;
    if (leftDate && rightDate)
        result.kind = FieldType::Numeric, decimals = 0, whole = 10;
    if (op == "+" || op == "-")
        result.sql = QString("(%1 %2 %3)").arg(left.sql, op, right.sql);
    else if (op == "*") {
        result.sql = QString("(%1 * %2)").arg(left.sql, right.sql);
        // Decimals add up in a product: widths 8 and 6 with 2 and 3 decimals give 5 decimals, 9
        // whole places and width 15.
        decimals = left.field.decimals + right.field.decimals;
        whole = leftWhole + rightWhole;
    } else if (op == "/") {
        // SQLite divides integers without a fraction, 7 / 2 giving 3; the factor 1.0 makes it 3.5.
        result.sql = QString("(%1 * 1.0 / %2)").arg(left.sql, right.sql);
        decimals = std::max(decimals, settings().decimals);
        // A divisor with 3 decimals can be as small as 0.001 and so add 3 whole places to the
        // quotient.
        whole = leftWhole + right.field.decimals + 1;
        // The decimals of a quotient are an estimate, so aggregate() must not pass them on as
        // exact.
        result.exactDecimals = false;
    } else if (op == "%") {
        // SQLite's own % cuts both operands to integers, so 7.5 % 2 would give 1.
        result.sql = QString("kelo_call('MOD', 'NN', %1, %2)").arg(left.sql, right.sql);
    } else
        throw Error(errors::syntax, QString("SQL: operator %1 nije podržan.").arg(op));
    // Decimals stop at 18 and the width at 20: two factors of width 20 with 10 decimals would need
    // 20 decimals and width 39, and get 18 and 20.
    decimals = std::min(decimals, 18);
    result.field = fieldOfType(result.kind == FieldType::Currency ? FieldType::Currency : FieldType::Numeric,
                               std::min(whole + decimals + (decimals > 0), 20), decimals);
    if (result.kind == FieldType::Currency)
        result.field.decimals = 4, result.field.width = 8;
    return result;
}

Typed Translator::call(const Expr& expr) {
    const QString& name = expr.name;
    // MIN and MAX with one operand are aggregates; with two or more they compare values within a
    // row further down. Names are compared in capitals and must come so.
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
        // Either branch may supply the value, so the field must suit both.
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
        // Every argument gets the collation, so MAX(a, b) on texts becomes max(a COLLATE kelo, b
        // COLLATE kelo).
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

const Source* Translator::rowSource(const Expr& expr) const {
    if (scopes_.empty())
        return nullptr;
    // Only the innermost query is searched. Without an alias its first table is taken; sources
    // that are not tables are passed over. An alias counts when it is a written text, and an alias
    // worked out at run time ends in null.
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

Typed Translator::builtIn(const Expr& expr, const std::vector<Typed>& arguments, const QStringList& sql,
                          bool summed) {
    const Procedure* function = findBuiltIn(Name(expr.name), true);
    // The name is written between quotes into the SQL text, so it must be a plain identifier.
    if (!function || !isIdentifier(expr.name))
        throw Error(errors::notFound, QString("Funkcija %1 ne postoji.").arg(expr.name));
    QString kinds;
    Arguments samples;
    bool sampled = true;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // kelo_call receives one letter of kind for each argument, with ? for an unknown one.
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
    // The function really runs here, during translation, to show the kind of its result. Names
    // containing FILE are left out, and their results stay of unknown kind.
    if (sampled && !expr.name.contains("FILE", Qt::CaseInsensitive)) {
        try {
            const Value sample = (*function)(samples);
            const Typed typed = typedValue(sample, {});
            result.field = typed.field;
            result.kind = typed.kind;
            // The sample's width fits just the sample: a function that gives 5 here may give a far
            // longer number for a row.
            if (result.kind == FieldType::Numeric)
                result.field.width = 20;
        } catch (const Error&) {
            // Sample values may be refused where the real ones are not, so an error leaves the
            // kind unknown and the translation goes on.
            result.kind = std::nullopt;
        }
    }
    return result;
}

Typed Translator::aggregate(const Expr& expr) {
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
    // Results are named after a plain column: COUNT(city) gives cnt_city and SUM(amount) gives
    // sum_amount, while SUM(a * b) gets no name here.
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
        // The smallest or largest value is one of the column's own, so the argument's field and
        // kind stay.
        result.sql = QString("%1(%2%3%4)").arg(name.toLower(), distinct, argument.sql, collation);
        return result;
    }
    if (!isNumberKind(argument.kind) && argument.kind)
        throw Error(errors::typeMismatch, QString("SQL: %1 traži broj.").arg(name));
    // The function is told the decimals when they are exact, as in kelo_sum(amount, 2); -1 stands
    // for an unknown kind or an estimate such as a quotient.
    const int decimals = argument.kind && argument.exactDecimals ? argument.field.decimals : -1;
    const QString function = name == "SUM" ? "kelo_sum" : "kelo_avg";
    // SQLite allows DISTINCT just in aggregates with a single argument, so the decimals are left
    // out there.
    result.sql = expr.distinct ? QString("%1(DISTINCT %2)").arg(function, argument.sql)
                               : QString("%1(%2, %3)").arg(function, argument.sql).arg(decimals);
    if (argument.kind == FieldType::Currency)
        return result;
    result.kind = FieldType::Numeric;
    result.field.type = FieldType::Numeric;
    // A total over many rows can outgrow the column, so the width is set to 20 whatever the column
    // has.
    result.field.width = 20;
    result.exactDecimals = decimals >= 0;
    if (name == "AVG") {
        // An average needs places that its column may lack: whole numbers averaged with the
        // session set to 2 decimals get 2.
        result.field.decimals = std::max(result.field.decimals, settings().decimals);
        result.exactDecimals = true;
    }
    return result;
}

} // namespace kelo::sql::translator
