#pragma once

#include "platform/core/value.h"

namespace kelo {

/// Upper-cases the text and writes its Croatian letters, found by the source table, by the target table.
/// A letter of the 7-bit or the 852 table keeps its case, since those bytes are no letters of 1250. The
/// tables are "437" (the 7-bit national variant), "852" and "1250"; any other name is error 11.
QString withLettersOf(const QString& sourceTable, const QString& targetTable, const QString& text);
/// The same for script arguments: table names may be numbers, and default to "437". False when `text`
/// is not a text.
Value concp(const Value& sourceTable, const Value& targetTable, const Value& text);

/// A text read as bytes of one code page, written as the same characters in another. A character that the
/// target lacks becomes "?". Code pages 1250, 1252, 852 and 437; any other is error 11.
QString convertedCodePage(const QString& text, int source, int target);

/// Converts every character field of the rows that the alias shows, rows marked for deletion left out,
/// from one code page to the other; a null becomes an empty text. All or nothing. The selected work area
/// stays what it was.
void CP_CONVERT_DATA(const QString& alias, int source, int target);

} // namespace kelo
