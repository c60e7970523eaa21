/*
 * Fills the two tables that the SQL tests share and turns query results into texts that are easy
 * to compare. The constructor makes robprom with five rows and two tags, and artikli with four
 * codes that robprom refers to. rows runs a statement and renders each field of each record, while
 * columns does the same for a result's layout. Expected ids, sums and plans in the tests rest on
 * these rows and their order, so a change here reaches all of them.
 */
#include "tests/platform/sql/sql_support.h"

namespace kelo::sql {

using tables::FieldType;

SqlTest::SqlTest() {
    robprom = tables::Table::create("robprom",
                                    {{.name = "id", .type = FieldType::Integer, .autoIncrement = true},
                                     {.name = "sifrasklad", .width = 3},
                                     {.name = "artikl", .width = 6},
                                     {.name = "datdok", .type = FieldType::Date},
                                     {.name = "ulaz", .type = FieldType::Numeric, .width = 12, .decimals = 3},
                                     {.name = "cijena", .type = FieldType::Currency},
                                     {.name = "opis", .type = FieldType::Memo, .nullable = true}});
    // The order of the two tags matters: the tests of index use expect this one in place 1 and id
    // in place 2.
    robprom->createTag({.name = "kartica", .key = "sifrasklad + DTOS(datdok)"});
    robprom->createTag({.name = "id", .key = "id", .candidate = true});
    const auto add = [&](const char* warehouse, const char* article, QDate day, const char* quantity,
                         const char* price, const Value& note) {
        // The numbers are field positions. Position 0, the id, is left out so that the table
        // counts it up itself, which gives the rows the ids 1 to 5.
        robprom->append({{1, Value(warehouse)},
                         {2, Value(article)},
                         {3, Value(day)},
                         {4, Value(*Decimal::parse(QString(quantity)))},
                         {5, Value::currency(*Decimal::parse(QString(price)))},
                         {6, note}});
    };
    add("001", "A1", QDate(2024, 3, 7), "2.5", "10.10", "prvi");
    add("001", "B2", QDate(2024, 3, 8), "1.125", "0.05", Value::null());
    add("002", "A1", QDate(2024, 3, 7), "10", "10.10", "Čćž");
    // An empty text, next to the nulls of rows 2 and 5, lets tests tell the two apart.
    add("002", "Č3", QDate(2024, 4, 1), "0.1", "99.99", "");
    add("003", "B2", QDate(2024, 2, 29), "-3", "1.00", Value::null());
    artikli =
        tables::Table::create("artikli", {{.name = "sifra", .width = 6}, {.name = "naziv", .width = 20}});
    // No row of robprom uses D4, which gives outer joins an article without a match.
    for (const auto& [code, name] :
         {std::pair{"A1", "Brašno"}, {"B2", "šećer"}, {"Č3", "Ulje"}, {"D4", "Sol"}})
        artikli->append({{0, Value(code)}, {1, Value(name)}});
}

namespace {

QString render(const Value& value) {
    switch (value.type()) {
    case Value::Type::Null: return "NULL";
    // The blanks that fill a field to its width are cut off here, so a test about padding has to
    // look at the value itself.
    case Value::Type::Text: return value.text().trimmed();
    case Value::Type::Logical: return value.logical() ? "T" : "F";
    case Value::Type::Date: return value.date().isValid() ? value.date().toString(Qt::ISODate) : "-";
    case Value::Type::DateTime: {
        const DateTime moment = value.dateTime();
        return moment.isEmpty() ? "-"
                                : QDateTime(moment.date(), moment.time()).toString("yyyy-MM-dd HH:mm:ss");
    }
    // Numbers keep the decimals of their column, as in 10.000 for three.
    default: return value.number().toString();
    }
}

} // namespace

QStringList SqlTest::rows(const QString& statement, const Arguments& bound) {
    const tables::TablePtr result = select(statement, bound);
    QStringList rows;
    // Records count from 1, fields from 0.
    for (int record = 1; record <= result->recordCount(); ++record) {
        const QByteArray bytes = result->record(record);
        QStringList values;
        for (int field = 0; field < result->layout().fieldCount(); ++field) {
            values << render(result->value(bytes.constData(), field));
        }
        rows << values.join('|');
    }
    return rows;
}

QStringList SqlTest::columns(const tables::Table& result) {
    QStringList columns;
    for (const tables::Field& field : result.layout().fields())
        columns << QString("%1 %2(%3,%4)")
                       .arg(field.name)
                       .arg(QChar(static_cast<char>(field.type)))
                       .arg(field.width)
                       .arg(field.decimals);
    return columns;
}

} // namespace kelo::sql
