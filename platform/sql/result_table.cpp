/*
 * Builds the in-memory table of a query in two ways. One takes rows that are already collected:
 * fieldOf() runs over a whole column of them to settle its field, and only then can the table be
 * made and the rows appended. The other is given its fields, so it needs no look ahead and writes
 * each row into the table as SQLite delivers it. Both match values to fields by position alone.
 */
#include "platform/sql/execution.h"

// The table of a query's result: a column's width and decimals are what its expression lets us expect, or
// more when its values need them.

namespace kelo::sql {
namespace {

using tables::Field;
using tables::FieldType;

// Counts the characters before the decimal point, the minus sign included: -123.45 gives 4, and
// 0.5 gives 1 because its zero is counted.
int wholeDigits(const Decimal& number) {
    const QString digits = number.truncated().abs().toString();
    return static_cast<int>(digits.size()) + (number.sign() < 0 ? 1 : 0);
}

} // namespace

Field fieldOf(const ResultColumn& column, const std::vector<Row>& rows, size_t index) {
    Field field = column.field;
    std::optional<FieldType> kind = column.kind;
    bool nullable = false;
    for (const Row& row : rows) {
        const Value& value = row[index];
        // A null tells nothing of type or width, only that the field must accept nulls.
        if (value.isNull()) {
            nullable = true;
            continue;
        }
        // When the kind was not known beforehand, the first value that is not null decides it for
        // the whole column. Width and decimals restart at 0 so that they grow from the values
        // alone.
        if (!kind) {
            kind = value.isText()                          ? FieldType::Character
                   : value.type() == Value::Type::Currency ? FieldType::Currency
                   : value.isNumber()                      ? FieldType::Numeric
                   : value.isDate()                        ? FieldType::Date
                   : value.isDateTime()                    ? FieldType::DateTime
                                                           : FieldType::Logical;
            field.type = *kind;
            field.width = 0;
            field.decimals = 0;
        }
        if (field.type == FieldType::Character)
            field.width = std::max(field.width, static_cast<int>(value.text().size()));
        else if (field.type == FieldType::Numeric && value.isNumber()) {
            if (!column.exactDecimals)
                field.decimals = std::min(std::max(field.decimals, value.number().normalized().scale()), 18);
            // The last term is the decimal point: -12.5 with one decimal needs 3 + 1 + 1 = 5.
            field.width =
                std::max(field.width, wholeDigits(value.number()) + field.decimals + (field.decimals > 0));
        }
    }
    // Reached without a kind only when no row held a value; the width is then raised to 1 below.
    if (!kind)
        field.type = FieldType::Character;
    field.nullable = field.nullable || nullable;
    // One text of 255 characters is enough to turn the whole column into a memo.
    if (field.type == FieldType::Character && field.width > 254)
        field.type = FieldType::Memo;
    if (field.type == FieldType::Character)
        field.width = std::max(field.width, 1);
    if (field.type == FieldType::Numeric || field.type == FieldType::Float) {
        // Leaves room for a digit and a point even without decimals: a computed 3 measures 1 above
        // and ends with max(1, 0 + 2, 1) = 2.
        field.width = std::min(std::max({field.width, field.decimals + 2, 1}), 20);
        field.decimals = std::min(field.decimals, field.width - 2 < 0 ? 0 : field.width - 2);
    }
    return field;
}

tables::TablePtr resultTable(const Translation& translation, const std::vector<Row>& rows) {
    tables::Fields fields;
    for (size_t i = 0; i < translation.columns.size(); ++i)
        fields.push_back(fieldOf(translation.columns[i], rows, i));
    tables::TablePtr table = tables::Table::inMemory(fields);
    tables::FieldValues values;
    for (const Row& row : rows) {
        // Without this, each record would be given the values of the rows before it as well.
        values.clear();
        for (size_t i = 0; i < row.size(); ++i)
            values.push_back({static_cast<int>(i), row[i]});
        table->append(values);
    }
    return table;
}

tables::TablePtr resultTable(const Translation& translation, const std::vector<Value>& values,
                             const tables::Fields& fields) {
    // Checked before the query runs, since the loop below indexes columns and fields with one
    // counter.
    if (translation.columns.size() != fields.size())
        throw Error(errors::valueCountMismatch, QString("Shema ima %1 stupaca, a rezultat %2.")
                                                    .arg(fields.size())
                                                    .arg(translation.columns.size()));
    tables::TablePtr table = tables::Table::inMemory(fields);
    const tables::RecordLayout& layout = table->layout();
    QByteArray record = layout.blankRecord();
    eachRow(translation, values, [&](sqlite3_stmt* statement) {
        // One buffer serves all rows, so it goes back to blank before each; nothing of the
        // previous row can stay in it.
        std::copy(layout.blankRecord().begin(), layout.blankRecord().end(), record.begin());
        for (size_t i = 0; i < fields.size(); ++i)
            layout.write(record.data(), static_cast<int>(i),
                         columnValue(statement, static_cast<int>(i), translation.columns[i].kind),
                         table.get());
        table->appendRecord(record.constData());
    });
    return table;
}

} // namespace kelo::sql
