#pragma once

#include <QString>

// Bringing older tables of the current database up to the present layout. Each change is all or nothing:
// the table keeps its old structure and rows, or gets the new ones with every row converted. The tables
// are closed in this session's work areas first and afterwards, so that the next use opens them again;
// no other workstation may have them open.

namespace kelo {

/// Adds a column of 38 characters whose default is a new GUID, unless the table has the field.
void addguid(const QString& table, const QString& field);
/// While the public `suport_auto_inc` is true, adds an auto-increment integer column unless the table has
/// the field. Every row, deleted ones included, gets its record number, and the counter goes on after the
/// last. With `candidate` a unique tag, named by the field's first 10 characters, goes on the column.
void addautoinc(const QString& table, const QString& field, bool candidate);
/// Turns each logical field of the ";"-separated list into a numeric one of width 1 under the same name,
/// placed last: 1 where it was true, else 0. Rows that deleted rows' hiding leaves out get 0. A field that
/// the table lacks is named in a wait message; other fields stay as they are.
void logictonum(const QString& table, const QString& fieldList);

} // namespace kelo
