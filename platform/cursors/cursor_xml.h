#pragma once

#include "platform/cursors/cursor.h"

// Cursors to and from XML: a root element that holds one element per row, named after the cursor, with one
// child element per field, named after the field (element-centric). An inline XML schema before the rows
// gives each field's type and size. A null value is left out. Documents are written in code page 1250;
// characters outside it become character references.

namespace kelo::cursors {

/// The rows that the cursor shows, from its first, in its order; `rows` gets their number. The pointer ends
/// past the last row.
QByteArray cursorToXml(Cursor& cursor, int* rows = nullptr);

/// The text of an XML file, decoded as its declaration says: code page 1250 unless it names UTF-8.
QString decodeXml(const QByteArray& file);
/// A table in memory with the fields of the schema, or, when the document has none, with text fields as
/// wide as their longest value. Error 2090 ("not XML that holds rows") for anything else.
tables::TablePtr tableFromXml(const QString& document);
/// Appends the rows to the cursor, fields matched by name; other elements are passed over. Returns how
/// many rows it appended.
int appendXml(Cursor& cursor, const QString& document);
// Bytes are decoded first, by `decodeXml`, since their encoding is what the declaration says.
tables::TablePtr tableFromXml(const QByteArray&) = delete;
int appendXml(Cursor&, const QByteArray&) = delete;

} // namespace kelo::cursors
