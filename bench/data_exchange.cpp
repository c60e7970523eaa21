// Importing a data-exchange file of 100,000 rows against one of 10,000: each row is looked up by its key
// among the rows before it and written at once, so the import should grow with the rows and no faster.

#include "kelo_class/kelo_class/data_exchange.h"
#include "bench/harness.h"
#include "kelo_class/kelo_class/row_import.h"
#include "platform/cursors/export/export.h"
#include "platform/cursors/work_areas.h"
#include "platform/tables/transaction.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

using cursors::CursorPtr;
using cursors::WorkAreas;
using tables::FieldType;

class DataExchange : public test::SessionTest {
protected:
    /// A data-exchange file of goods with `rows` rows, half of whose keys the local table holds already.
    static void makeFile(int rows) {
        const tables::TablePtr table = tables::Table::inMemory(
            {{.name = "sifra", .width = 10},
             {.name = "naziv", .width = 30},
             {.name = "cijena", .type = FieldType::Numeric, .width = 12, .decimals = 2},
             {.name = "idtable", .width = 10},
             {.name = "idkey", .width = 40}});
        for (int row = 1; row <= rows; ++row)
            table->append({{0, QString::number(row * 2)},
                           {1, QString("Artikl broj %1").arg(row)},
                           {2, row % 1000},
                           {3, "ROBA"},
                           {4, "ALLTRIM(SIFRA)"}});
        cursors::Cursor file(table, "izvoz");
        cursors::exportCursor(file, QString("uvoz%1.dbf").arg(rows), cursors::ExportFormat::Table);
    }

    /// The local table, fresh, with `rows` of its own.
    static CursorPtr localTable(int rows) {
        WorkAreas::current().closeAll();
        QFile::remove("roba.dbf");
        QFile::remove("roba.cdx");
        {
            const tables::TablePtr table = tables::Table::create(
                "roba", {{.name = "robaID", .type = FieldType::Integer, .autoIncrement = true},
                         {.name = "sifra", .width = 10},
                         {.name = "naziv", .width = 30},
                         {.name = "cijena", .type = FieldType::Numeric, .width = 12, .decimals = 2}});
            tables::Transaction transaction;
            for (int row = 1; row <= rows; ++row)
                table->append({{1, QString::number(row)}, {2, "lokalni"}});
            transaction.commit();
            table->createTag({.name = "sifra", .key = "sifra", .candidate = true});
        }
        return WorkAreas::current().use("roba", {.area = 0});
    }

    /// The seconds of one import of the file of `rows` rows into a fresh local table.
    static double importOnce(int rows) {
        const CursorPtr target = localTable(rows);
        int written = 0;
        const double taken = bench::seconds(
            [&] {
                const CursorPtr source = WorkAreas::current().use(QString("uvoz%1.dbf").arg(rows),
                                                                  {.area = 0, .alias = "inputdata"});
                const ImportKey key("ALLTRIM(SIFRA)", source->layout());
                written = importRows(*source, *target, key, "robaID", false, importProgressMessage()).written;
                WorkAreas::current().close("inputdata");
            },
            1);
        EXPECT_EQ(written, rows / 2 + rows % 2) << "the even codes up to the local count are there";
        EXPECT_EQ(target->recordCount(), rows + written);
        return taken;
    }
};

TEST_F(DataExchange, ImportGrowsWithItsRows) {
    makeFile(10'000);
    makeFile(100'000);
    // In turns, so that both sizes meet the same conditions of the machine.
    double small = std::numeric_limits<double>::max();
    double large = small;
    for (int turn = 0; turn < 5; ++turn) {
        small = std::min(small, importOnce(10'000));
        large = std::min(large, importOnce(100'000));
    }
    bench::report("data exchange: import of 100,000 rows, to 10,000", large, small, 12);
}

} // namespace
} // namespace kelo
