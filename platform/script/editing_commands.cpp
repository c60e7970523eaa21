#include "platform/cursors/cursor_errors.h"
#include "platform/expr/session.h"
#include "platform/script/area_operand.h"
#include "platform/tables/transaction.h"

// Adding, changing and deleting rows, and transactions.

namespace kelo::script {
namespace {

/// Which rows a command touches: the current one, or with ALL or FOR every visible one from the top.
struct Scope {
    bool all = false;
    Expression condition;
    AreaOperand area;

    /// Reads ALL, FOR and IN in any order.
    static Scope parse(Tokens& tokens) {
        Scope scope;
        while (!tokens.atEnd()) {
            if (tokens.accept("ALL"))
                scope.all = true;
            else if (tokens.accept("FOR"))
                scope.condition = Expression::parse(tokens);
            else if (tokens.at("IN"))
                scope.area = AreaOperand::parseIn(tokens);
            else
                tokens.fail();
        }
        return scope;
    }

    /// At the end of the file there is no current row, and nothing is done. The area is selected meanwhile,
    /// so that the condition and the values mean its cursor.
    void forEachRow(const std::function<void(cursors::Cursor&)>& step) const {
        const cursors::CursorPtr cursor = area.cursor();
        const cursors::SelectedArea selected(area.area());
        if (!all && condition.isNull()) {
            if (!cursor->isPastLast())
                step(*cursor);
            return;
        }
        for (cursor->goTop(); !cursor->isPastLast(); cursor->skip()) {
            if (condition.isNull() || condition.holds(cursor.get()))
                step(*cursor);
        }
    }
};

Action parseAppendBlank(Tokens& tokens) {
    const AreaOperand area = AreaOperand::parseIn(tokens);
    return [area] { area.cursor()->appendBlank(); };
}

struct Replacement {
    Name alias; ///< empty: the cursor of the scope
    Name field;
    Expression value;
};

Action parseReplace(Tokens& tokens) {
    std::vector<Replacement> replacements;
    do {
        Replacement replacement;
        replacement.field = tokens.expectWord();
        if (tokens.accept(".") || tokens.accept("->"))
            replacement.alias = std::exchange(replacement.field, tokens.expectWord());
        tokens.expect("WITH");
        replacement.value = Expression::parse(tokens);
        tokens.accept("ADDITIVE");
        replacements.push_back(std::move(replacement));
    } while (tokens.accept(","));
    const Scope scope = Scope::parse(tokens);
    return [replacements, scope] {
        scope.forEachRow([&](cursors::Cursor& cursor) {
            // All values are worked out before any is written, as they read the row as it was.
            std::vector<std::pair<cursors::CursorPtr, tables::FieldValue>> writes;
            for (const Replacement& replacement : replacements) {
                cursors::CursorPtr target = replacement.alias.isEmpty() || replacement.alias == cursor.alias()
                                                ? cursors::WorkAreas::current().find(cursor.alias())
                                                : cursors::WorkAreas::current().get(replacement.alias);
                const int field = target->field(replacement.field);
                writes.push_back({target, {field, replacement.value.evaluate(&cursor)}});
            }
            for (const auto& [target, write] : writes) {
                if (!target->isPastLast())
                    target->setValue(write.field, write.value);
            }
        });
    };
}

/// Declines DELETE FROM, which is a query's.
template <bool deleted>
Action parseDeletion(Tokens& tokens) {
    if (tokens.at("FROM"))
        return {};
    const Scope scope = Scope::parse(tokens);
    return [scope] { scope.forEachRow([](cursors::Cursor& cursor) { cursor.setDeleted(deleted); }); };
}

} // namespace

/// Appends an empty row to the area and moves to it.
KELO_COMMAND("APPEND BLANK", parseAppendBlank);
/// Sets fields of the current row, or of the rows in a scope, to values.
KELO_COMMAND("REPLACE", parseReplace);
/// Marks the current row, or the rows in a scope, for deletion.
KELO_COMMAND("DELETE", parseDeletion<true>);
/// Takes the deletion mark off the current row, or the rows in a scope.
KELO_COMMAND("RECALL", parseDeletion<false>);
/// Starts a transaction over the local tables.
KELO_COMMAND("BEGIN TRANSACTION", [](Tokens&) -> Action { return tables::beginTransaction; });
/// Commits the innermost transaction.
KELO_COMMAND("END TRANSACTION", [](Tokens&) -> Action { return tables::commitTransaction; });
/// Rolls the innermost transaction back.
KELO_COMMAND("ROLLBACK", [](Tokens&) -> Action { return tables::rollBackTransaction; });

} // namespace kelo::script
