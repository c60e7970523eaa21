/*
 * Writes each row a cursor shows as one text line of padded fields, so that a field starts at the
 * same column in every line. The whole text is gathered in memory and encoded and written once,
 * after the last row.
 */
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/cursors/export/writers.h"
#include "platform/expr/session.h"

namespace kelo::cursors {
namespace {

using tables::FieldType;

/// A field at its full width, as fixed-width text shows it.
QString fixedWidth(const tables::Field& field, const Value& value) {
    // A null number becomes blanks of the same width, which keeps the later fields in their
    // columns.
    const auto number = [&](int width, int decimals) {
        return value.isNull() ? QString(width, u' ')
                              : formatNumber(value.number(), width, decimals, settings());
    };
    switch (field.type) {
    case FieldType::Numeric:
    case FieldType::Float: return number(field.width, field.decimals);
    // Eleven places hold any signed 32-bit integer: -2147483648 takes exactly 11.
    case FieldType::Integer: return number(11, 0);
    case FieldType::Currency: return number(20, 4);
    case FieldType::Double: return number(20, field.decimals);
    case FieldType::Date:
        return value.isNull() || !value.date().isValid() ? QString(8, u' ')
                                                         : value.date().toString("yyyyMMdd");
    case FieldType::DateTime: {
        const DateTime moment = value.isNull() ? DateTime() : value.dateTime();
        // Fourteen blanks match the filled form, eight digits of date and six of time.
        return moment.isEmpty() ? QString(14, u' ')
                                : moment.date().toString("yyyyMMdd") + moment.time().toString("HHmmss");
    }
    case FieldType::Logical: return value.isNull() ? " " : value.logical() ? "T" : "F";
    default:
        // The last argument also cuts longer text, so a value can't push the following fields
        // aside.
        return value.isNull() ? QString(field.width, u' ')
                              : value.text().leftJustified(field.width, u' ', true);
    }
}

} // namespace

int writeFixedWidth(Cursor& cursor, const QString& path) {
    QString text;
    int rows = 0;
    for (cursor.goTop(); !cursor.isPastLast(); cursor.skip(), ++rows) {
        for (int field = 0; field < cursor.fieldCount(); ++field) {
            if (!cursor.layout().field(field).isMemo())
                text += fixedWidth(cursor.layout().field(field), cursor.value(field));
        }
        text += "\r\n";
    }
    writeFile(path, CodePage::standard().encode(text));
    return rows;
}

} // namespace kelo::cursors
