/*
 * Exports the visible rows by walking the cursor from `goTop` to past the last, either into a new
 * table or into fixed-width text. Both ways read through `value`, so changes still in the buffer
 * are exported as shown. With row buffering, `goTop` first writes a pending change, whose error
 * stops the copy.
 */
#include "platform/cursors/cursor_copy.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/paths.h"
#include "platform/expr/session.h"
#include "platform/tables/transaction.h"

namespace kelo::cursors {
namespace {

using tables::FieldType;

int copyToTable(Cursor& cursor, const QString& path, tables::TableFormat format) {
    tables::Fields fields;
    for (const tables::Field& field : cursor.layout().fields())
        fields.push_back({.name = field.name,
                          .type = field.type,
                          .width = field.width,
                          .decimals = field.decimals,
                          .nullable = field.nullable && format == tables::TableFormat::Native,
                          .binary = field.binary});
    // The target is created before the first row is read, unlike the text copy, which writes its
    // file last.
    const tables::TablePtr copy = tables::Table::create(path, fields, format);
    int rows = 0;
    tables::Transaction transaction;
    for (cursor.goTop(); !cursor.isPastLast(); cursor.skip(), ++rows) {
        tables::FieldValues values;
        for (int field = 0; field < cursor.fieldCount(); ++field) {
            // Whether null may stay is asked of the copy's layout, since the older format takes no
            // nullable fields even where the cursor has them.
            const Value value = cursor.value(field);
            values.push_back({field, value.isNull() && !copy->layout().field(field).nullable
                                         ? Value::emptyOf(copy->layout().field(field).valueType())
                                         : value});
        }
        // The deletion mark goes along: with `hideDeleted` off, deleted rows are visible and
        // arrive still marked.
        copy->append(values, cursor.isDeleted());
    }
    // Reached only when every row has been appended; an error on the way leaves before the commit.
    transaction.commit();
    return rows;
}

/// A field at its full width, as fixed-width text shows it.
QString fixedWidth(const tables::Field& field, const Value& value) {
    // Null becomes blanks of the same width, because without separators a reader finds a field
    // only by its position.
    const auto number = [&](int width, int decimals) {
        return value.isNull() ? QString(width, u' ')
                              : formatNumber(value.number(), width, decimals, settings());
    };
    switch (field.type) {
    case FieldType::Numeric:
    case FieldType::Float: return number(field.width, field.decimals);
    case FieldType::Integer: return number(11, 0);
    case FieldType::Currency: return number(20, 4);
    case FieldType::Double: return number(20, field.decimals);
    case FieldType::Date:
        // 8 blanks stand in for yyyyMMdd, and 14 below for yyyyMMddHHmmss.
        return value.isNull() || !value.date().isValid() ? QString(8, u' ')
                                                         : value.date().toString("yyyyMMdd");
    case FieldType::DateTime: {
        const DateTime moment = value.isNull() ? DateTime() : value.dateTime();
        return moment.isEmpty() ? QString(14, u' ')
                                : moment.date().toString("yyyyMMdd") + moment.time().toString("HHmmss");
    }
    case FieldType::Logical: return value.isNull() ? " " : value.logical() ? "T" : "F";
    default:
        // The last argument also cuts longer text: at width 5, "AB" gets three blanks and
        // "ABCDEFG" becomes "ABCDE".
        return value.isNull() ? QString(field.width, u' ')
                              : value.text().leftJustified(field.width, u' ', true);
    }
}

int copyToText(Cursor& cursor, const QString& path) {
    QString text;
    int rows = 0;
    for (cursor.goTop(); !cursor.isPastLast(); cursor.skip(), ++rows) {
        for (int field = 0; field < cursor.fieldCount(); ++field) {
            if (!cursor.layout().field(field).isMemo())
                text += fixedWidth(cursor.layout().field(field), cursor.value(field));
        }
        text += "\r\n";
    }
    // The file is written in one go after the walk, so an error while reading rows leaves an
    // earlier file as it was; the whole text is held in memory until then.
    writeFile(withDefaultExtension(path, "txt"), CodePage::standard().encode(text));
    return rows;
}

} // namespace

int copyCursor(Cursor& cursor, const QString& path, CopyFormat format) {
    switch (format) {
    case CopyFormat::Table: return copyToTable(cursor, path, tables::TableFormat::Native);
    case CopyFormat::OlderTable: return copyToTable(cursor, path, tables::TableFormat::Older);
    case CopyFormat::FixedWidth: return copyToText(cursor, path);
    }
    return 0;
}

} // namespace kelo::cursors
