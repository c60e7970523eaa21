#include "platform/core/paths.h"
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

} // namespace

KELO_COMMAND("CREATE TABLE", parseCreateTable);
KELO_COMMAND("CREATE CURSOR", parseCreateCursor);
KELO_COMMAND("CREATE DATABASE", parseCreateDatabase);

} // namespace kelo::script
