/*
 * Creates the roba table before each test and gives the tests their ways to open it, walk it and
 * read it back. The walks go through the cursor and so see its order, filter and buffer; stored
 * opens the table itself and sees none of them.
 */
#include "tests/platform/cursors/cursor_support.h"

#include "platform/core/format.h"

namespace kelo::cursors {

using tables::FieldType;

CursorTest::CursorTest() {
    const tables::TablePtr table = tables::Table::create(
        "roba", {{.name = "sifra", .width = 10},
                 {.name = "naziv", .width = 20},
                 {.name = "kolicina", .type = FieldType::Numeric, .width = 10, .decimals = 2},
                 {.name = "opis", .type = FieldType::Memo, .nullable = true}});
    // Record order differs from key order, which is 2, 5, 4, 3, 1, so a test can tell which one a
    // cursor follows.
    const std::vector<std::pair<const char*, int>> rows{{"c", 3}, {"a", 1}, {"b", 2}, {"ab", 4}, {"aa", 5}};
    for (const auto& [code, amount] : rows)
        table->append({{0, code}, {1, QString("roba %1").arg(code)}, {2, amount}});
    table->setDeleted(5, true);
    table->createTag({.name = "sifra", .key = "sifra"});
}

CursorPtr CursorTest::useRoba(const QString& alias, bool again) {
    return WorkAreas::current().use("roba", {.area = 0, .alias = alias, .again = again});
}

std::vector<int> CursorTest::walk(Cursor& cursor) {
    std::vector<int> records;
    // This moves the cursor and leaves it past the last row.
    for (; !cursor.isPastLast(); cursor.skip())
        records.push_back(cursor.recordNumber());
    return records;
}

std::vector<int> CursorTest::walkBack(Cursor& cursor) {
    std::vector<int> records;
    for (; !cursor.isBeforeFirst(); cursor.skip(-1))
        records.push_back(cursor.recordNumber());
    return records;
}

QStringList CursorTest::stored(const QString& table, const QString& field) {
    const tables::TablePtr opened = tables::Table::open(table);
    QStringList values;
    const int position = opened->layout().find(field);
    for (int record = 1; record <= opened->recordCount(); ++record) {
        // The bytes must outlive the call below, which reads from them.
        const QByteArray bytes = opened->record(record);
        values << displayText(opened->value(bytes.constData(), position), settings()).trimmed();
    }
    return values;
}

} // namespace kelo::cursors
