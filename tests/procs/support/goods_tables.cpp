/*
 * Prepares the goods tables for tests and reads them back. The constructor creates the tables and
 * then opens `sektor` with the business year; the add methods all pass through `addNamed` to the
 * inherited `addRows`, and `rows` runs a query and returns its result as rows keyed by field name.
 */
#include "tests/procs/support/goods_tables.h"

#include "platform/cursors/work_areas.h"
#include "procs/kelofunc/data_access.h"

namespace kelo::test {
namespace {

/// The one open table of the business year, as the suite's start-up leaves it.
void openSektor(const QString& businessYear) {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    // Holds the area selected on entry until the function returns, after `sektor` has been opened
    // in another one.
    const cursors::SelectedArea kept(areas.selected());
    const tables::TablePtr sektor = tables::Table::inMemory(localFields(suiteTable("sektor")));
    sektor->append({{0, businessYear}});
    areas.open(sektor, Name("sektor"), areas.lowestFree())->goTop();
}

} // namespace

GoodsTables::GoodsTables(BackEnd backEnd, const QString& businessYear)
    : SuiteTables(backEnd, "merka",
                  suiteTables({"robprom", "gstanje", "rsetup", "skladist", "proizvod", "cjen_sta"})) {
    openSektor(businessYear);
}

// Copies each keyed row into the base class's row type and hands over the whole batch in one call.
void GoodsTables::addNamed(const QString& table, const std::vector<Row>& rows) {
    std::vector<SuiteTables::Row> named;
    named.reserve(rows.size());
    for (const Row& row : rows)
        named.emplace_back(row.begin(), row.end());
    addRows(table, named);
}

void GoodsTables::addWarehouse(const QString& code, int retail, const QString& priceKind, int priceSource) {
    addNamed(
        "skladist",
        {{{"sifrasklad", code}, {"malop_", retail}, {"cijenakat_", priceSource}, {"vrcijene", priceKind}}});
}

void GoodsTables::addRegister(const Row& row) {
    addNamed("rsetup", {row});
}

// The rate must be text that parses as a decimal, since the result is dereferenced directly.
void GoodsTables::addProduct(const QString& barcode, const char* taxRate) {
    addNamed("proizvod", {{{"barkod", barcode}, {"porez", *Decimal::parse(QString(taxRate))}}});
}

void GoodsTables::addLine(const Row& row) {
    addNamed("robprom", {row});
}

void GoodsTables::addLines(const std::vector<Row>& rows) {
    addNamed("robprom", rows);
}

void GoodsTables::addCurrentStock(const Row& row) {
    addNamed("gstanje", {row});
}

std::vector<GoodsTables::Row> GoodsTables::rows(const QString& statement) {
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    const QString alias = "_goods_rows";
    crecursor(statement, alias, false);
    const cursors::CursorPtr result = cursors::cursorOf(Name(alias));
    std::vector<Row> rows;
    for (result->goTop(); !result->isPastLast(); result->skip()) {
        Row row;
        // Names are lowered so that callers can look fields up in one spelling. Two columns with
        // the same name leave only the later value.
        for (int field = 0; field < result->fieldCount(); ++field)
            row[result->layout().field(field).name.toLower()] = result->value(field);
        rows.push_back(row);
    }
    // The values are already in `rows`, so the temporary cursor is no longer needed.
    cursors::WorkAreas::current().close(Name(alias));
    return rows;
}

} // namespace kelo::test
