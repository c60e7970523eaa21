/*
 * Turns a cursor into tab-separated text by moving the cursor itself from `goTop` to past the last
 * row. Rows come out in their buffered state, and with row buffering `goTop` first writes a
 * pending change, so its error can come out of here.
 */
#include "platform/cursors/clipboard_text.h"

#include "platform/core/format.h"
#include "platform/expr/session.h"

namespace kelo::cursors {
namespace {

/// Numbers with the decimals of their field.
QString cellOf(const tables::Field& field, const Value& value) {
    // Currency shows four decimals whatever its field says.
    const int decimals = field.type == tables::FieldType::Currency ? 4 : field.decimals;
    QString text = value.isNumber() ? formatDecimals(value.number(), decimals, settings())
                                    : displayText(value, settings());
    while (text.endsWith(u' '))
        text.chop(1);
    // A tab or line end left in a value would split its cell or row; CR LF becomes two blanks.
    for (QChar& character : text) {
        if (character == u'\t' || character == u'\r' || character == u'\n')
            character = u' ';
    }
    return text;
}

} // namespace

QString clipboardText(Cursor& cursor) {
    QStringList cells;
    for (const tables::Field& field : cursor.layout().fields())
        cells << field.name.toUpper();
    QString text = cells.join(u'\t') + "\r\n";
    for (cursor.goTop(); !cursor.isPastLast(); cursor.skip()) {
        cells.clear();
        for (int field = 0; field < cursor.fieldCount(); ++field)
            cells << cellOf(cursor.layout().field(field), cursor.value(field));
        text += cells.join(u'\t') + "\r\n";
    }
    return text;
}

} // namespace kelo::cursors
