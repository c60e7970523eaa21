#pragma once

#include "platform/tables/field.h"

#include <sql.h>

// How the driver's column types become the platform's fields, and the schema text that names them.

namespace kelo::remote {

/// A column as the driver describes it.
struct ColumnDescription {
    QString name;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN size = 0;
    SQLSMALLINT decimals = 0;
};

/// The field that holds the column's values. Every field of a result takes nulls, since a server's column
/// or expression may give one whatever it declares.
tables::Field fieldFor(const ColumnDescription& column);

/// "name C(10,0),price N(12,2)": each field's name, a blank, its type letter, its width and decimals.
QString schemaText(const tables::Fields& fields);

/// Reads a schema text; "name I" without width and "name C(10)" without decimals are read too.
/// Error 11 for an item that names no type, with the item in the message.
tables::Fields parseSchema(QStringView schema);

} // namespace kelo::remote
