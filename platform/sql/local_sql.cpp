#include "platform/sql/local_sql.h"

#include "platform/expr/session.h"
#include "platform/sql/connection.h"
#include "platform/sql/translation.h"
#include "platform/tables/transaction.h"

// Runs statements: parsed and translated once for each text, prepared once for each translation.

namespace kelo::sql {
namespace {

using tables::Field;
using tables::FieldType;
using Row = std::vector<Value>;

/// What the session remembers of the statements it has run.
struct Statements {
    QHash<QString, std::shared_ptr<const Statement>> parsed;
    QHash<QString, std::shared_ptr<const Translation>> selects;
};

Statements& statements() {
    return session().service<Statements>();
}

std::shared_ptr<const Statement> parsed(const QString& text) {
    auto& cache = statements().parsed;
    if (const auto found = cache.find(text); found != cache.end())
        return found.value();
    auto statement = std::make_shared<const Statement>(parseStatement(text));
    cache.insert(text, statement);
    return statement;
}

/// Whether a translation still means what it meant: the same tables, as they were, and variables of the
/// same kinds. Leaves the values of the variables in `values`.
bool stillHolds(const Translation& translation, const Arguments& bound, std::vector<Value>& values) {
    for (const auto& [table, version] : translation.tables) {
        const tables::TablePtr held = table.lock();
        if (!held || held->structureVersion() != version)
            return false;
    }
    size_t variable = 0;
    for (const Binding& binding : translation.bindings) {
        values.push_back(valueOf(binding, bound));
        if (binding.from == Binding::From::Literal)
            continue;
        if (variable >= translation.variableTypes.size() ||
            translation.variableTypes[variable++] != values.back().type())
            return false;
    }
    return true;
}

/// The rows of a translated statement.
std::vector<Row> run(const Translation& translation, const std::vector<Value>& values, int leading = 0) {
    Connection& sqlite = connection();
    sqlite3_stmt* statement = sqlite.prepare(translation.sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> reset(statement, sqlite3_reset);
    for (size_t i = 0; i < values.size(); ++i)
        bindValue(statement, static_cast<int>(i) + 1, values[i]);
    std::vector<Row> rows;
    const int count = static_cast<int>(translation.columns.size());
    for (;;) {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_DONE)
            break;
        if (result != SQLITE_ROW)
            sqlite.fail();
        Row row;
        row.reserve(static_cast<size_t>(count + leading));
        for (int i = 0; i < leading; ++i)
            row.push_back(columnValue(statement, i, FieldType::Integer));
        for (int i = 0; i < count; ++i)
            row.push_back(
                columnValue(statement, i + leading, translation.columns[static_cast<size_t>(i)].kind));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Value> bindingValues(const Translation& translation, const Arguments& bound) {
    std::vector<Value> values;
    for (const Binding& binding : translation.bindings)
        values.push_back(valueOf(binding, bound));
    return values;
}

/// The translation of a SELECT, from the session's memory when it still holds.
std::shared_ptr<const Translation> translated(const QString& text, const Select& select,
                                              const Arguments& bound, std::vector<Value>& values) {
    auto& cache = statements().selects;
    if (const auto found = cache.find(text); found != cache.end()) {
        if (stillHolds(*found.value(), bound, values))
            return found.value();
        values.clear();
    }
    auto translation = std::make_shared<const Translation>(translateSelect(select, bound));
    values = bindingValues(*translation, bound);
    cache.insert(text, translation);
    return translation;
}

int wholeDigits(const Decimal& number) {
    const QString digits = number.truncated().abs().toString();
    return static_cast<int>(digits.size()) + (number.sign() < 0 ? 1 : 0);
}

/// A column's field as its values show it.
Field fieldOf(const ResultColumn& column, const std::vector<Row>& rows, size_t index) {
    Field field = column.field;
    std::optional<FieldType> kind = column.kind;
    bool nullable = false;
    for (const Row& row : rows) {
        const Value& value = row[index];
        if (value.isNull()) {
            nullable = true;
            continue;
        }
        if (!kind) {
            kind = value.isText()                          ? FieldType::Character
                   : value.type() == Value::Type::Currency ? FieldType::Currency
                   : value.isNumber()                      ? FieldType::Numeric
                   : value.isDate()                        ? FieldType::Date
                   : value.isDateTime()                    ? FieldType::DateTime
                                                           : FieldType::Logical;
            field.type = *kind;
            field.width = 0;
            field.decimals = 0;
        }
        if (field.type == FieldType::Character)
            field.width = std::max(field.width, static_cast<int>(value.text().size()));
        else if (field.type == FieldType::Numeric && value.isNumber()) {
            if (!column.exactDecimals)
                field.decimals = std::min(std::max(field.decimals, value.number().normalized().scale()), 18);
            field.width =
                std::max(field.width, wholeDigits(value.number()) + field.decimals + (field.decimals > 0));
        }
    }
    if (!kind)
        field.type = FieldType::Character;
    field.nullable = field.nullable || nullable;
    if (field.type == FieldType::Character && field.width > 254)
        field.type = FieldType::Memo;
    if (field.type == FieldType::Character)
        field.width = std::max(field.width, 1);
    if (field.type == FieldType::Numeric || field.type == FieldType::Float) {
        field.width = std::min(std::max({field.width, field.decimals + 2, 1}), 20);
        field.decimals = std::min(field.decimals, field.width - 2 < 0 ? 0 : field.width - 2);
    }
    return field;
}

tables::TablePtr resultTable(const Translation& translation, const std::vector<Row>& rows) {
    tables::Fields fields;
    for (size_t i = 0; i < translation.columns.size(); ++i)
        fields.push_back(fieldOf(translation.columns[i], rows, i));
    tables::TablePtr table = tables::Table::inMemory(fields);
    tables::FieldValues values;
    for (const Row& row : rows) {
        values.clear();
        for (size_t i = 0; i < row.size(); ++i)
            values.push_back({static_cast<int>(i), row[i]});
        table->append(values);
    }
    return table;
}

tables::TablePtr selectRows(const QString& text, const Select& select, const Arguments& bound) {
    std::vector<Value> values;
    const auto translation = translated(text, select, bound, values);
    return resultTable(*translation, run(*translation, values));
}

/// The field positions that an INSERT fills.
std::vector<int> insertedFields(const tables::Table& table, const QStringList& columns, size_t count) {
    std::vector<int> fields;
    if (columns.isEmpty()) {
        for (int i = 0; i < static_cast<int>(count) && i < table.layout().fieldCount(); ++i)
            fields.push_back(i);
    }
    for (const QString& column : columns) {
        const int field = table.layout().find(Name(column));
        if (field < 0)
            throw Error(1806, QString("SQL: stupac %1 nije pronađen.").arg(column));
        fields.push_back(field);
    }
    if (fields.size() != count)
        throw Error(1230, "SQL: broj vrijednosti ne odgovara broju stupaca.");
    return fields;
}

void lockTarget(tables::Table& table) {
    if (!table.path().isEmpty())
        table.lockForWriting();
}

int insert(const Insert& statement, const Arguments& bound) {
    const tables::TablePtr table = findTable(statement.table.database, statement.table.table);
    const Translation translation =
        statement.query ? translateSelect(*statement.query, bound) : translateValues(statement.values, bound);
    const std::vector<int> fields = insertedFields(*table, statement.columns, translation.columns.size());
    tables::Transaction transaction;
    const std::vector<Row> rows = run(translation, bindingValues(translation, bound));
    for (const Row& row : rows) {
        tables::FieldValues values;
        for (size_t i = 0; i < row.size(); ++i)
            values.push_back({fields[i], row[i]});
        table->append(values);
    }
    transaction.commit();
    return static_cast<int>(rows.size());
}

int update(const Update& statement, const Arguments& bound) {
    std::vector<Expr> values;
    for (const auto& [field, value] : statement.assignments)
        values.push_back(value);
    const Translation translation = translateChange(statement.table, values, statement.where, bound);
    const tables::TablePtr& table = translation.target;
    std::vector<int> fields;
    for (const auto& [field, value] : statement.assignments) {
        fields.push_back(table->layout().find(Name(field)));
        if (fields.back() < 0)
            throw Error(1806, QString("SQL: stupac %1 nije pronađen.").arg(field));
    }
    tables::Transaction transaction;
    lockTarget(*table);
    const std::vector<Row> rows = run(translation, bindingValues(translation, bound), 1);
    for (const Row& row : rows) {
        tables::FieldValues changes;
        for (size_t i = 0; i < fields.size(); ++i)
            changes.push_back({fields[i], row[i + 1]});
        table->update(row[0].toInt(), changes);
    }
    transaction.commit();
    return static_cast<int>(rows.size());
}

int remove(const Delete& statement, const Arguments& bound) {
    const Translation translation = translateChange(statement.table, {}, statement.where, bound);
    tables::Transaction transaction;
    lockTarget(*translation.target);
    const std::vector<Row> rows = run(translation, bindingValues(translation, bound), 1);
    for (const Row& row : rows)
        translation.target->setDeleted(row[0].toInt(), true);
    transaction.commit();
    return static_cast<int>(rows.size());
}

const Select& selectOf(const Statement& statement) {
    if (const auto* select = std::get_if<Select>(&statement))
        return *select;
    throw Error(errors::syntax, "SQL: očekuje se SELECT.");
}

} // namespace

int execute(const QString& text, const Arguments& bound) {
    const auto statement = parsed(text);
    return std::visit(
        [&](const auto& parsedStatement) -> int {
            using Kind = std::decay_t<decltype(parsedStatement)>;
            if constexpr (std::is_same_v<Kind, Select>) {
                if (!parsedStatement.intoCursor.isEmpty())
                    return selectInto(parsedStatement.intoCursor, text, bound);
                return selectRows(text, parsedStatement, bound)->recordCount();
            } else if constexpr (std::is_same_v<Kind, Insert>)
                return insert(parsedStatement, bound);
            else if constexpr (std::is_same_v<Kind, Update>)
                return update(parsedStatement, bound);
            else
                return remove(parsedStatement, bound);
        },
        *statement);
}

std::shared_ptr<tables::Table> select(const QString& text, const Arguments& bound) {
    const auto statement = parsed(text);
    return selectRows(text, selectOf(*statement), bound);
}

tables::Fields describe(const QString& text, const Arguments& bound) {
    const auto statement = parsed(text);
    std::vector<Value> values;
    const auto translation = translated(text, selectOf(*statement), bound, values);
    tables::Fields fields;
    for (size_t i = 0; i < translation->columns.size(); ++i)
        fields.push_back(fieldOf(translation->columns[i], {}, i));
    return fields;
}

} // namespace kelo::sql
