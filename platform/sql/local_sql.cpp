/*
 * Takes the text of a statement through parsing, translation and running, and returns a row count,
 * a table or one row at a time. Parsed statements and translated SELECTs are kept per session
 * under their exact text. A parsed statement depends on its text alone and is reused as it is, but
 * a translation also depends on tables and on the kinds of values, so it is checked before each
 * reuse. `PreparedChange` keeps its own translation of an UPDATE or DELETE between runs.
 */
#include "platform/sql/local_sql.h"

#include "platform/expr/session.h"
#include "platform/sql/connection.h"
#include "platform/sql/execution.h"
#include "platform/sql/keyed_update.h"
#include "platform/sql/sqlite_values.h"

// Runs statements: parsed and translated once for each text, prepared once for each translation.

namespace kelo::sql {
namespace {

/// What the session remembers of the statements it has run. Statements whose texts hold their values are
/// many, so it forgets them all now and then.
struct Statements {
    // The limit applies to each of the two maps separately.
    static constexpr qsizetype kept = 1024;
    QHash<QString, std::shared_ptr<const Statement>> parsed;
    QHash<QString, std::shared_ptr<const Translation>> selects;
};

template <typename Cache>
void keep(Cache& cache, const QString& text, const typename Cache::mapped_type& item) {
    // The whole map is emptied when full, so the 1025th text starts a new one. Statements in use
    // survive this, because their users hold shared pointers.
    if (cache.size() >= Statements::kept)
        cache.clear();
    cache.insert(text, item);
}

Statements& statements() {
    return session().service<Statements>();
}

std::shared_ptr<const Statement> parsed(const QString& text) {
    auto& cache = statements().parsed;
    if (const auto found = cache.find(text); found != cache.end())
        return found.value();
    // A text that does not parse throws here, before anything is kept.
    auto statement = std::make_shared<const Statement>(parseStatement(text));
    keep(cache, text, statement);
    return statement;
}

/// A translation with the tables that it reads, open, and the values of its parameters.
struct Ready {
    std::shared_ptr<const Translation> translation;
    std::vector<tables::TablePtr> held;
    std::vector<Value> values;
};

/// Whether a kept translation still means what it meant: its names find tables of the same fields, and its
/// variables hold values of the same kinds.
bool stillHolds(Ready& ready, const Arguments& bound) {
    // Fills `ready` while it checks, with one open table for each use and then the values. After a
    // false answer it may be half filled and must be thrown away, as `translated` does.
    const Translation& translation = *ready.translation;
    for (const Translation::TableUse& use : translation.uses) {
        ready.held.push_back(findTable(use.database, use.name, use.buffered));
        if (connection().virtualTable(ready.held.back()) != use.virtualTable)
            return false;
    }
    ready.values = bindingValues(translation, bound);
    return sameKinds(translation, ready.values);
}

/// The translation of a SELECT, from the session's memory when it still holds.
Ready translated(const QString& text, const Select& select, const Arguments& bound) {
    auto& cache = statements().selects;
    if (const auto found = cache.find(text); found != cache.end()) {
        Ready ready{found.value()};
        if (stillHolds(ready, bound))
            return ready;
    }
    Translation translation = translateSelect(select, bound);
    // The open tables are moved out before the translation is kept, so that the session's memory
    // does not hold them open. They belong to this run and are released with `Ready`; a later run
    // finds them again by name.
    Ready ready{nullptr, std::exchange(translation.held, {})};
    ready.translation = std::make_shared<const Translation>(std::move(translation));
    ready.values = bindingValues(*ready.translation, bound);
    // Replaces a kept translation of the same text that no longer holds.
    keep(cache, text, ready.translation);
    return ready;
}

tables::TablePtr selectRows(const QString& text, const Select& select, const Arguments& bound) {
    // `ready` has to live until the result table is built, since it holds the tables that the
    // query reads.
    const Ready ready = translated(text, select, bound);
    return resultTable(*ready.translation, run(*ready.translation, ready.values));
}

// The reference points into the statement, so callers keep their shared pointer to it while they
// use the result.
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
                // The target functions get the text again and pass it to `select`, which ignores
                // the INTO part, so this does not go round in a circle. The parsed statement comes
                // from the cache.
                if (!parsedStatement.intoCursor.isEmpty())
                    return selectInto(parsedStatement.intoCursor, text, bound);
                if (!parsedStatement.intoArray.isEmpty())
                    return selectIntoArray(parsedStatement.intoArray, text, bound);
                // Without a target the query still runs in full, and just its row count is
                // returned.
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

std::shared_ptr<tables::Table> select(const QString& text, const tables::Fields& fields,
                                      const Arguments& bound) {
    const auto statement = parsed(text);
    const Ready ready = translated(text, selectOf(*statement), bound);
    return resultTable(*ready.translation, ready.values, fields);
}

// Stops after the translation: the fields come from the translated columns, and the query itself
// is not run.
tables::Fields describe(const QString& text, const Arguments& bound) {
    const auto statement = parsed(text);
    const Ready ready = translated(text, selectOf(*statement), bound);
    tables::Fields fields;
    for (size_t i = 0; i < ready.translation->columns.size(); ++i)
        fields.push_back(fieldOf(ready.translation->columns[i], {}, i));
    return fields;
}

namespace {

/// A value as a field of a table in memory would hold it: a number with the field's decimals, a text
/// filled out to the field's width.
Value heldAs(Value value, const tables::Field& field) {
    // With 2 decimals 3.14159 becomes 3.14, and "AB" in a field of width 5 gets three blanks. A
    // text longer than the field is not cut, and other values pass unchanged.
    if (value.isNumber() &&
        (field.type == tables::FieldType::Numeric || field.type == tables::FieldType::Float))
        return value.number().rounded(field.decimals);
    if (value.isText() && field.type == tables::FieldType::Character && value.text().size() < field.width)
        return value.text().leftJustified(field.width, u' ');
    return value;
}

} // namespace

void eachRow(const QString& text, const std::function<void(const Arguments&)>& visit,
             const Arguments& bound) {
    const auto statement = parsed(text);
    const Ready ready = translated(text, selectOf(*statement), bound);
    const std::vector<ResultColumn>& columns = ready.translation->columns;
    tables::Fields fields;
    for (size_t i = 0; i < columns.size(); ++i)
        fields.push_back(fieldOf(columns[i], {}, i));
    // One row is reused for all steps, so a visitor that wants to keep values must copy them
    // before it returns.
    Arguments row(columns.size());
    eachRow(*ready.translation, ready.values, [&](sqlite3_stmt* step) {
        for (size_t i = 0; i < columns.size(); ++i)
            row[i] = heldAs(columnValue(step, static_cast<int>(i), columns[i].kind), fields[i]);
        visit(row);
    });
}

struct PreparedChange::State {
    std::shared_ptr<const Statement> statement;
    // Empty until the first run. Unlike a kept SELECT it keeps its tables in `held`, so they stay
    // referenced between runs.
    std::optional<Translation> translation;
    std::vector<QString> virtualTables; ///< of the held tables when it was translated
    std::vector<int> fields;            ///< that an UPDATE assigns
    std::optional<KeyedUpdate> keyed;   ///< when an UPDATE names its row by a key of an index

    /// Whether the translation still means what it meant, for parameters of these values.
    bool holds(const std::vector<Value>& values) const {
        // The names are not looked up again; the tables already held are compared, one by one,
        // with what was noted in `translate`.
        if (!sameKinds(*translation, values))
            return false;
        for (size_t i = 0; i < translation->held.size(); ++i)
            if (connection().virtualTable(translation->held[i]) != virtualTables[i])
                return false;
        return true;
    }

    // Sets all fields that depend on the translation together, since `apply` uses them as a set.
    // `removal` is used without a check because the constructor admits no statement but UPDATE and
    // DELETE.
    void translate(const Arguments& bound) {
        const auto* update = std::get_if<Update>(statement.get());
        const auto* removal = std::get_if<Delete>(statement.get());
        translation = update ? translateUpdate(*update, bound)
                             : translateChange(removal->table, {}, removal->where, bound);
        virtualTables.clear();
        for (const tables::TablePtr& table : translation->held)
            virtualTables.push_back(connection().virtualTable(table));
        fields = update ? assignedFields(*update, *translation->target) : std::vector<int>{};
        keyed = update ? KeyedUpdate::of(*update, *translation) : std::nullopt;
    }

    int apply(const std::vector<Value>& values) const {
        tables::Table& target = *translation->target;
        // The index is tried for each set of values; when it does not fit this time, the general
        // way through a query still works.
        if (keyed && keyed->fits(target, values))
            return writeUpdate(target, fields, [&] { return keyed->rows(target, values); });
        return std::holds_alternative<Update>(*statement) ? applyUpdate(*translation, fields, values)
                                                          : applyDelete(*translation, values);
    }
};

PreparedChange::PreparedChange(const QString& text) : state_(std::make_unique<State>()) {
    // Translation waits for the first run, because it needs the bound values.
    state_->statement = parsed(text);
    if (!std::holds_alternative<Update>(*state_->statement) &&
        !std::holds_alternative<Delete>(*state_->statement))
        throw Error(errors::syntax, "SQL: očekuje se UPDATE ili DELETE.");
}

// Defined here because the unique pointer needs the complete `State` to delete it.
PreparedChange::~PreparedChange() = default;

int PreparedChange::run(const Arguments& bound) {
    if (state_->translation) {
        // The values are read by the bindings of the old translation to see whether it still fits.
        // If a parameter was a number and is now a text, the statement is translated anew.
        const std::vector<Value> values = bindingValues(*state_->translation, bound);
        if (state_->holds(values))
            return state_->apply(values);
    }
    state_->translate(bound);
    // The values are computed again, since the new translation has its own bindings.
    return state_->apply(bindingValues(*state_->translation, bound));
}

} // namespace kelo::sql
