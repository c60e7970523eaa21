#include "platform/cursors/cursor_errors.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/script/field_definition.h"

// Changing tables that cursors may have open: their fields, their deleted rows, rows from another table.

namespace kelo::script {
namespace {

/// The cursors of a table, which must hold no changes: what a buffer holds has the old fields and numbers.
std::vector<cursors::CursorPtr> cursorsOf(const tables::TablePtr& table) {
    std::vector<cursors::CursorPtr> found;
    for (const cursors::CursorPtr& cursor : cursors::WorkAreas::current().cursors()) {
        if (cursor->table() != table)
            continue;
        if (cursor->hasChanges())
            throw Error(errors::uncommittedChanges,
                        QString("%1 ima nesnimljenih promjena.").arg(cursor->alias().upper()));
        // Not even an appended row that was deleted again may stay.
        cursor->revert(true);
        found.push_back(cursor);
    }
    return found;
}

/// ALTER TABLE name ADD [COLUMN] field | ALTER [COLUMN] field | DROP [COLUMN] name | RENAME [COLUMN] a TO b
struct AlterStatement {
    enum class Change { Add, Alter, Drop, Rename };
    NameOperand table;
    Change change = Change::Add;
    FieldDefinition definition;
    Name field;
    QString newName;

    static AlterStatement parse(Tokens& tokens) {
        AlterStatement made{NameOperand::parse(tokens)};
        if (tokens.accept("ADD"))
            made.change = Change::Add;
        else if (tokens.accept("ALTER"))
            made.change = Change::Alter;
        else if (tokens.accept("DROP"))
            made.change = Change::Drop;
        else if (tokens.accept("RENAME"))
            made.change = Change::Rename;
        else
            tokens.fail("očekuje se ADD, ALTER, DROP ili RENAME");
        tokens.accept("COLUMN");
        if (made.change == Change::Add || made.change == Change::Alter) {
            made.definition = FieldDefinition::parse(tokens);
            made.field = made.definition.field.name;
        } else {
            made.field = tokens.expectWord();
        }
        if (made.change == Change::Rename) {
            tokens.expect("TO");
            made.newName = tokens.expectWord();
        }
        return made;
    }

    void run() const {
        cursors::WorkAreas& areas = cursors::WorkAreas::current();
        const QString name = table.evaluate();
        tables::TablePtr altered = areas.tableOf(name);
        if (!altered)
            altered = areas.openTable(name, false);
        const std::vector<cursors::CursorPtr> cursors = cursorsOf(altered);
        std::vector<tables::AlteredField> fields = altered->unalteredFields();
        const auto found =
            std::ranges::find_if(fields, [&](const auto& each) { return Name(each.field.name) == field; });
        if (change != Change::Add && found == fields.end())
            throw Error(errors::unknownVariable, QString("Polje %1 ne postoji.").arg(field.upper()));
        switch (change) {
        case Change::Add: fields.push_back({definition.field}); break;
        case Change::Alter: found->field = definition.field; break;
        case Change::Drop: fields.erase(found); break;
        case Change::Rename: found->field.name = newName; break;
        }
        altered->alter(fields);
        if (change == Change::Add)
            TableDefinition{{}, {definition}}.addKeys(*altered);
        // Their orders start afresh, or go with their field.
        for (const cursors::CursorPtr& cursor : cursors) {
            const QString order = altered->findIndex(cursor->order()) ? cursor->order() : QString();
            cursor->setOrder(order, cursor->isDescending());
        }
    }
};

/// PACK and ZAP: the selected cursor's table loses its deleted rows, or all of them, for good. Record
/// numbers change, so its cursors go to their first rows.
template <void (tables::Table::*change)()>
Action parseRemoval(Tokens&) {
    return [] {
        const tables::TablePtr table = cursors::WorkAreas::current().get()->table();
        const std::vector<cursors::CursorPtr> cursors = cursorsOf(table);
        ((*table).*change)();
        for (const cursors::CursorPtr& cursor : cursors) {
            cursor->setOrder(cursor->order(), cursor->isDescending());
            cursor->goTop();
        }
    };
}

/// APPEND FROM name [FOR condition]: the visible rows of another table, fields matched by name.
Action parseAppendFrom(Tokens& tokens) {
    const NameOperand name = NameOperand::parse(tokens);
    const Expression condition = tokens.accept("FOR") ? Expression::parse(tokens) : Expression();
    return [name, condition] {
        const cursors::CursorPtr target = cursors::WorkAreas::current().get();
        cursors::Cursor source(cursors::WorkAreas::current().openTable(name.evaluate(), false), "source");
        std::vector<std::pair<int, int>> matched; // the source's field and the target's
        for (int field = 0; field < source.fieldCount(); ++field) {
            if (const int to = target->findField(source.layout().field(field).name); to >= 0)
                matched.emplace_back(field, to);
        }
        const int count =
            source.table()->recordCount(); // when the table is the target, its new rows stay out
        for (source.goTop(); !source.isPastLast() && source.recordNumber() <= count; source.skip()) {
            if (!condition.isNull() && !condition.holds(&source))
                continue;
            tables::FieldValues values;
            for (const auto& [from, to] : matched)
                values.push_back({to, source.value(from)});
            target->append(values);
        }
    };
}

} // namespace

/// Adds, changes or drops columns of a table, keeping its rows.
KELO_COMMAND("ALTER TABLE", [](Tokens& tokens) -> Action {
    return [statement = AlterStatement::parse(tokens)] { statement.run(); };
});
/// Removes the rows marked for deletion from the table and rebuilds its indexes.
KELO_COMMAND("PACK", parseRemoval<&tables::Table::pack>);
/// Removes every row of the table.
KELO_COMMAND("ZAP", parseRemoval<&tables::Table::zap>);
/// Appends the rows of another table or file to the area.
KELO_COMMAND("APPEND FROM", parseAppendFrom);

} // namespace kelo::script
