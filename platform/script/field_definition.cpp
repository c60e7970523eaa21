/*
 * Reads the field list of a table-making command and later applies the keys it asks for.
 * TableDefinition::parse takes the name and then, through parseList, one FieldDefinition per
 * entry, which fills a tables::Field and notes its key wishes in two flags beside it. fieldList
 * hands over the bare fields without those flags, so addKeys has to be called as well, with a
 * table in hand, to turn them into tags.
 */
#include "platform/script/field_definition.h"

#include "platform/expr/session.h"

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
    // A single letter is tried as a type code first. If it is none, the loop below cannot match it
    // either, since its words are all longer, and the name fails.
    if (name.size() == 1) {
        if (const std::optional<FieldType> type = tables::fieldTypeOf(name[0].toLatin1()))
            return *type;
    }
    for (const TypeName& each : typeNames) {
        if (name == QLatin1String(each.word))
            return each.type;
    }
    // The name was taken above; restoring the copy makes it the next token again when fail is
    // called.
    tokens = start;
    tokens.fail("nepoznata vrsta polja");
}

int parseWhole(Tokens& tokens) {
    const Token number = tokens.take();
    // Exactly one token is read, so a width or step has to be a literal number; a variable or a
    // text fails here.
    if (number.kind != Token::Kind::Literal || !number.value.isNumber())
        tokens.fail("očekuje se broj");
    return number.value.toInt();
}

} // namespace

FieldDefinition FieldDefinition::parse(Tokens& tokens) {
    FieldDefinition made;
    tables::Field& field = made.field;
    field.name = tokens.expectWord();
    field.type = parseType(tokens);
    // NUMERIC(10, 2) gives width 10 and decimals 2; CHAR(20) leaves the decimals at their default.
    if (tokens.accept("(")) {
        field.width = parseWhole(tokens);
        if (tokens.accept(","))
            field.decimals = parseWhole(tokens);
        tokens.expect(")");
    }
    // Options may come in any order, and a later one overrides an earlier: NULL NOT NULL ends as
    // not nullable. The loop stops before a comma or closing bracket, because those belong to the
    // list around this field.
    while (!tokens.at(",") && !tokens.at(")") && !tokens.atEnd()) {
        if (tokens.accept("NULL"))
            field.nullable = true;
        else if (tokens.accept("NOT")) {
            tokens.expect("NULL");
            field.nullable = false;
        } else if (tokens.accept("AUTOINC")) {
            field.autoIncrement = true;
            // The order is fixed here: NEXTVALUE 10 STEP 5 is read, but after STEP 5 a NEXTVALUE
            // is an unknown option and fails.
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

TableDefinition TableDefinition::parse(Tokens& tokens) {
    TableDefinition made{NameOperand::parse(tokens, u"(")};
    // FREE is taken and leaves no trace in the result.
    tokens.accept("FREE");
    tokens.expect("(");
    made.fields = parseList(tokens, FieldDefinition::parse);
    tokens.expect(")");
    return made;
}

tables::Fields TableDefinition::fieldList() const {
    tables::Fields list;
    for (const FieldDefinition& each : fields)
        list.push_back(each.field);
    return list;
}

void TableDefinition::addKeys(tables::Table& table) const {
    for (const FieldDefinition& each : fields) {
        // A field with both flags still gets one tag. PRIMARY KEY makes the tag primary only in a
        // table that has a container; elsewhere it becomes a plain candidate tag.
        if (each.primary || each.unique)
            table.createTag({.name = each.field.name,
                             .key = each.field.name,
                             .candidate = true,
                             .primary = each.primary && table.container() != nullptr});
    }
}

} // namespace kelo::script
