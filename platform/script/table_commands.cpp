#include "platform/core/paths.h"
#include "platform/cursors/cursor_errors.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/script/area_operand.h"
#include "platform/tables/container.h"

// Making databases, tables and cursors:
//
//     CREATE DATABASE merka
//     CREATE TABLE robprom (robpromID I AUTOINC, sifrasklad C(3), ulaz N(12,3), opis M NULL)
//     CREATE CURSOR curconf (upgscriptsrcpath C(200), copyonly L)

namespace kelo::script {
namespace {

using tables::FieldType;

struct TypeName {
    const char* word;
    FieldType type;
};

constexpr TypeName typeNames[] = {
    {"CHAR", FieldType::Character},    {"CHARACTER", FieldType::Character}, {"VARCHAR", FieldType::Varying},
    {"MEMO", FieldType::Memo},         {"GENERAL", FieldType::General},     {"NUMERIC", FieldType::Numeric},
    {"FLOAT", FieldType::Float},       {"INT", FieldType::Integer},         {"INTEGER", FieldType::Integer},
    {"DOUBLE", FieldType::Double},     {"CURRENCY", FieldType::Currency},   {"DATE", FieldType::Date},
    {"DATETIME", FieldType::DateTime}, {"LOGICAL", FieldType::Logical},
};

FieldType parseType(Tokens& tokens) {
    const Tokens start = tokens;
    const QString name = tokens.expectWord().toUpper();
    if (name.size() == 1) {
        if (const std::optional<FieldType> type = tables::fieldTypeOf(name[0].toLatin1()))
            return *type;
    }
    for (const TypeName& each : typeNames) {
        if (name == QLatin1String(each.word))
            return each.type;
    }
    tokens = start;
    tokens.fail("nepoznata vrsta polja");
}

int parseWhole(Tokens& tokens) {
    const Token number = tokens.take();
    if (number.kind != Token::Kind::Literal || !number.value.isNumber())
        tokens.fail("očekuje se broj");
    return number.value.toInt();
}

/// A field and what it asks of its table: `name type[(width[, decimals])] [NULL | NOT NULL]
/// [AUTOINC [NEXTVALUE n [STEP n]]] [DEFAULT expression] [PRIMARY KEY | UNIQUE]`.
struct FieldDefinition {
    tables::Field field;
    bool primary = false;
    bool unique = false;

    static FieldDefinition parse(Tokens& tokens) {
        FieldDefinition made;
        tables::Field& field = made.field;
        field.name = tokens.expectWord();
        field.type = parseType(tokens);
        if (tokens.accept("(")) {
            field.width = parseWhole(tokens);
            if (tokens.accept(","))
                field.decimals = parseWhole(tokens);
            tokens.expect(")");
        }
        while (!tokens.at(",") && !tokens.at(")") && !tokens.atEnd()) {
            if (tokens.accept("NULL"))
                field.nullable = true;
            else if (tokens.accept("NOT")) {
                tokens.expect("NULL");
                field.nullable = false;
            } else if (tokens.accept("AUTOINC")) {
                field.autoIncrement = true;
                if (tokens.accept("NEXTVALUE"))
                    field.nextValue = parseWhole(tokens);
                if (tokens.accept("STEP"))
                    field.step = parseWhole(tokens);
            } else if (tokens.accept("DEFAULT"))
                field.defaultValue = Expression::parse(tokens).text();
            else if (tokens.accept("PRIMARY")) {
                tokens.expect("KEY");
                made.primary = true;
            } else if (tokens.accept("UNIQUE") || tokens.accept("CANDIDATE"))
                made.unique = true;
            else
                tokens.fail();
        }
        return made;
    }
};

struct TableDefinition {
    NameOperand name;
    std::vector<FieldDefinition> fields;

    static TableDefinition parse(Tokens& tokens) {
        TableDefinition made{NameOperand::parse(tokens, u"(")};
        tokens.accept("FREE");
        tokens.expect("(");
        made.fields = parseList(tokens, FieldDefinition::parse);
        tokens.expect(")");
        return made;
    }

    tables::Fields fieldList() const {
        tables::Fields list;
        for (const FieldDefinition& each : fields)
            list.push_back(each.field);
        return list;
    }

    /// A candidate tag for each field that asks for one, named after the field.
    void addKeys(tables::Table& table) const {
        for (const FieldDefinition& each : fields) {
            if (each.primary || each.unique)
                table.createTag({.name = each.field.name,
                                 .key = each.field.name,
                                 .candidate = true,
                                 .primary = each.primary && table.container() != nullptr});
        }
    }
};

/// In the current database when there is one, else a free table; it is then open in the selected area.
Action parseCreateTable(Tokens& tokens) {
    return [definition = TableDefinition::parse(tokens)] {
        cursors::WorkAreas& areas = cursors::WorkAreas::current();
        const QString name = definition.name.evaluate();
        areas.close(areas.selected());
        const tables::ContainerPtr database = areas.currentDatabase();
        {
            const tables::TablePtr made = database ? database->createTable(name, definition.fieldList())
                                                   : tables::Table::create(name, definition.fieldList());
            definition.addKeys(*made);
        }
        areas.use(database ? database->name() + "!" + name : name, {});
    };
}

/// A table in memory, open in the selected area under the alias.
Action parseCreateCursor(Tokens& tokens) {
    return [definition = TableDefinition::parse(tokens)] {
        const tables::TablePtr table = tables::Table::inMemory(definition.fieldList());
        definition.addKeys(*table);
        cursors::WorkAreas& areas = cursors::WorkAreas::current();
        areas.open(table, definition.name.evaluate(), areas.selected());
    };
}

Action parseCreateDatabase(Tokens& tokens) {
    return [name = NameOperand::parse(tokens)] {
        const QString path = withDefaultExtension(name.evaluate(), "dbc");
        tables::Container::create(path);
        cursors::WorkAreas::current().openDatabase(path);
    };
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
        for (const cursors::CursorPtr& cursor :
             cursors) { // their orders start afresh, or go with their field
            const QString order = altered->findIndex(cursor->order()) ? cursor->order() : QString();
            cursor->setOrder(order, cursor->isDescending());
        }
    }

    /// Its cursors, which must hold no changes of the old fields.
    static std::vector<cursors::CursorPtr> cursorsOf(const tables::TablePtr& table) {
        std::vector<cursors::CursorPtr> found;
        for (const cursors::CursorPtr& cursor : cursors::WorkAreas::current().cursors()) {
            if (cursor->table() != table)
                continue;
            if (cursor->hasChanges())
                throw Error(errors::uncommittedChanges,
                            QString("%1 ima nesnimljenih promjena.").arg(cursor->alias().upper()));
            cursor->revert(
                true); // nothing may be held back in the old fields, not even a row that changes nothing
            found.push_back(cursor);
        }
        return found;
    }
};

/// PACK and ZAP: the selected cursor's table loses its deleted rows, or all of them, for good. Record
/// numbers change, so its cursors go to their first rows.
template <void (tables::Table::*change)()>
Action parseRemoval(Tokens&) {
    return [] {
        const tables::TablePtr table = cursors::WorkAreas::current().get()->table();
        const std::vector<cursors::CursorPtr> cursors = AlterStatement::cursorsOf(table);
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

KELO_COMMAND("PACK", parseRemoval<&tables::Table::pack>);
KELO_COMMAND("ZAP", parseRemoval<&tables::Table::zap>);
KELO_COMMAND("APPEND FROM", parseAppendFrom);
KELO_COMMAND("ALTER TABLE", [](Tokens& tokens) -> Action {
    return [statement = AlterStatement::parse(tokens)] { statement.run(); };
});
KELO_COMMAND("CREATE TABLE", parseCreateTable);
KELO_COMMAND("CREATE CURSOR", parseCreateCursor);
KELO_COMMAND("CREATE DATABASE", parseCreateDatabase);

} // namespace kelo::script
