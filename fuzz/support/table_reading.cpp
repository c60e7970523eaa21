/*
 * Builds a sound sample table, restores its three files on demand, and walks whatever table is
 * opened from them. A target writes the table and keeps its bytes once at the start; for each
 * input it restores the files, overwrites one of them and runs the open and the walk. The kept
 * bytes live in a list shared by the keep and restore steps, matched by position to the list of
 * file names.
 */
#include "fuzz/support/table_reading.h"

#include "fuzz/support/fuzz_support.h"

#include "platform/expr/error_handling.h"
#include "platform/tables/errors.h"
#include "platform/tables/index_cursor.h"
#include "platform/tables/record_reader.h"

namespace kelo::fuzz {

using namespace tables;

void writeSampleTable(const QString& name) {
    using enum FieldType;
    const TablePtr table =
        Table::create(name, {{.name = "sifra", .type = Integer},
                             {.name = "naziv", .type = Character, .width = 20},
                             {.name = "cijena", .type = Numeric, .width = 12, .decimals = 2},
                             {.name = "iznos", .type = Currency},
                             {.name = "datum", .type = Date},
                             {.name = "vrijeme", .type = DateTime, .nullable = true},
                             {.name = "aktivan", .type = Logical},
                             {.name = "tezina", .type = Double},
                             {.name = "opis", .type = Memo},
                             {.name = "oznaka", .type = Varying, .width = 10}});
    table->createTag({.name = "naziv", .key = "UPPER(naziv) + STR(cijena, 12, 2)"});
    table->createTag({.name = "sifra", .key = "sifra", .condition = "!DELETED()", .candidate = true});
    // The texts mix two-byte letters, an empty name and punctuation, so key and memo bytes differ
    // in length from the character count.
    const char* names[] = {"Čokolada", "kava", "ŠEĆER", "", "mlijeko 2,8%", "žito"};
    int number = 0;
    for (const char* each : names) {
        ++number;
        // Fields 3, 5 and 7 get no value here. Record 1 has the price 137.25 and 20 copies of its
        // name as memo; record 6 has 823.50 and 120 copies.
        table->append({{0, number},
                       {1, QString::fromUtf8(each)},
                       {2, Decimal::fromUnits(number * 13725, 2)},
                       {4, QDate(2026, 1, number)},
                       {6, number % 2 == 0},
                       {8, QString::fromUtf8(each).repeated(number * 20)},
                       {9, QString::number(number)}},
                      number == 4);
    }
}

namespace {
const QStringList sampleFiles = {"uzorak.dbf", "uzorak.fpt", "uzorak.cdx"};
std::vector<QByteArray> sampleBytes;
} // namespace

// Call it once: a second call would append three more entries, and restoring uses an entry's
// position to find its file name.
void keepSampleTable() {
    for (const QString& name : sampleFiles)
        sampleBytes.push_back(readFile(name));
}

void restoreSampleTable() {
    for (size_t each = 0; each < sampleBytes.size(); ++each)
        writeFile(sampleFiles[static_cast<qsizetype>(each)], sampleBytes[each]);
}

void readWholeTable(Table& table) {
    RecordReader reader(table);
    const int fields = static_cast<int>(table.layout().fields().size());
    for (RecordNumber number = 1; number <= table.recordCount(); ++number) {
        const char* record = reader.at(number);
        // Each value has an attempt of its own, so a field that is refused does not keep the rest
        // of the record from being read.
        for (int field = 0; field < fields; ++field)
            (void)attempt([&] { (void)table.value(record, field); });
    }
    for (const IndexPtr& index : table.indexes()) {
        if (!index->isUsable())
            continue;
        IndexCursor forward(table, index);
        for (bool more = forward.first(); more; more = forward.next())
            (void)forward.record();
        IndexCursor backward(table, index);
        for (bool more = backward.last(); more; more = backward.previous())
            (void)backward.key();
        (void)forward.seek("K");
    }
}

void openAndReadTable(const QString& path) {
    TablePtr table;
    // Only the missing index error leads to a second open. After any other error the table stays
    // null and the walk is left out.
    const std::optional<Error> error = attempt([&] { table = Table::open(path); });
    if (error && error->number == errors::indexNotFound)
        (void)attempt([&] { table = Table::open(path); });
    if (table)
        (void)attempt([&] { readWholeTable(*table); });
}

} // namespace kelo::fuzz
