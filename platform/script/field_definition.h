#pragma once

#include "platform/script/command.h"
#include "platform/tables/table.h"

// The fields of CREATE TABLE, CREATE CURSOR and ALTER TABLE.

namespace kelo::script {

/// A field and what it asks of its table: `name type[(width[, decimals])] [NULL | NOT NULL]
/// [AUTOINC [NEXTVALUE n [STEP n]]] [DEFAULT expression] [PRIMARY KEY | UNIQUE]`. A type is a letter of
/// `tables::FieldType` or its word (CHARACTER, INTEGER, DATETIME...).
struct FieldDefinition {
    tables::Field field;
    bool primary = false;
    bool unique = false;

    static FieldDefinition parse(Tokens& tokens);
};

/// `name (field, ...)`
struct TableDefinition {
    NameOperand name;
    std::vector<FieldDefinition> fields;

    static TableDefinition parse(Tokens& tokens);
    tables::Fields fieldList() const;
    /// A candidate tag for each field that asks for one, named after the field.
    void addKeys(tables::Table& table) const;
};

} // namespace kelo::script
