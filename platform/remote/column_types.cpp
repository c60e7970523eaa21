#include "platform/remote/column_types.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

#include <sqlext.h>

namespace kelo::remote {
namespace {

using tables::Field;
using tables::FieldType;

constexpr int widestCharacter = 254;
constexpr int widestNumber = 20;

Field numericField(const QString& name, SQLULEN precision, SQLSMALLINT scale) {
    // Room for the digits, the sign and the point; a server's numeric of any precision still fits 20.
    const int decimals = std::clamp<int>(scale, 0, widestNumber - 2);
    const int digits = precision == 0 ? widestNumber : static_cast<int>(std::min<SQLULEN>(precision, 40));
    const int width = std::min(widestNumber, digits + 1 + (decimals > 0 ? 1 : 0));
    return {.name = name,
            .type = FieldType::Numeric,
            .width = std::max(width, decimals + 2),
            .decimals = decimals};
}

Field textField(const QString& name, SQLULEN size) {
    if (size == 0 || size > widestCharacter)
        return {.name = name, .type = FieldType::Memo};
    return {.name = name, .type = FieldType::Character, .width = static_cast<int>(size)};
}

} // namespace

tables::Field fieldFor(const ColumnDescription& column) {
    const QString& name = column.name;
    Field field;
    switch (column.sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR: field = textField(name, column.size); break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: field = {.name = name, .type = FieldType::Memo}; break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: field = {.name = name, .type = FieldType::Memo, .binary = true}; break;
    case SQL_DECIMAL:
    case SQL_NUMERIC: field = numericField(name, column.size, column.decimals); break;
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT: field = {.name = name, .type = FieldType::Integer}; break;
    case SQL_BIGINT: field = numericField(name, 19, 0); break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        field = {
            .name = name, .type = FieldType::Double, .decimals = std::clamp<int>(column.decimals, 0, 18)};
        break;
    case SQL_BIT: field = {.name = name, .type = FieldType::Logical}; break;
    case SQL_TYPE_DATE:
    case SQL_DATE: field = {.name = name, .type = FieldType::Date}; break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: field = {.name = name, .type = FieldType::DateTime}; break;
    case SQL_TYPE_TIME:
    case SQL_TIME: field = {.name = name, .type = FieldType::Character, .width = 8}; break;
    case SQL_GUID: field = {.name = name, .type = FieldType::Character, .width = 36}; break;
    default: field = textField(name, column.size); break;
    }
    field.nullable = true;
    return field;
}

QString schemaText(const tables::Fields& fields) {
    QStringList items;
    for (const Field& field : fields) {
        items << QString("%1 %2(%3,%4)")
                     .arg(field.name)
                     .arg(QChar(static_cast<char>(field.type)))
                     .arg(field.width)
                     .arg(field.decimals);
    }
    return items.join(',');
}

tables::Fields parseSchema(QStringView schema) {
    // Items are separated by the commas that stand outside the parentheses of their widths.
    QStringList items;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= schema.size(); ++at) {
        const QChar character = at < schema.size() ? schema[at] : u',';
        if (character == u'(')
            ++depth;
        else if (character == u')')
            --depth;
        else if (character == u',' && depth == 0) {
            items << schema.mid(start, at - start).trimmed().toString();
            start = at + 1;
        }
    }
    tables::Fields fields;
    for (const QString& item : items) {
        if (item.isEmpty())
            continue;
        const qsizetype blank = item.indexOf(u' ');
        const QString declaration = blank < 0 ? QString() : item.mid(blank + 1).trimmed();
        const std::optional<FieldType> type =
            declaration.isEmpty() ? std::nullopt : tables::fieldTypeOf(declaration[0].toUpper().toLatin1());
        if (!type)
            throw Error(errors::badArgument, "Neispravan opis stupca u shemi: " + item);
        Field field{.name = item.left(blank), .type = *type, .nullable = true};
        const qsizetype open = declaration.indexOf(u'(');
        if (open > 0) {
            const QStringList sizes = declaration.mid(open + 1).section(u')', 0, 0).split(u',');
            field.width = sizes.value(0).trimmed().toInt();
            field.decimals = sizes.value(1).trimmed().toInt();
        }
        if (field.type == FieldType::Memo || field.type == FieldType::General ||
            field.type == FieldType::Integer || field.type == FieldType::Date ||
            field.type == FieldType::DateTime || field.type == FieldType::Logical ||
            field.type == FieldType::Double || field.type == FieldType::Currency)
            field.width = 0; // the layout gives these their fixed widths
        fields.push_back(field);
    }
    return fields;
}

} // namespace kelo::remote
