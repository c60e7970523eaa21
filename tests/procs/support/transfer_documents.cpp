/*
 * Surrounds the goods tables with what a transfer finds in a running session. The base class makes
 * the tables first; the constructor then opens in-memory cursors in the current work areas and
 * replaces two procedures in the session's registry. Procedure calls through that registry are
 * logged in this object's lists, and the lines written by addPrices are what the wrapped price
 * procedure reads.
 */
#include "tests/procs/support/transfer_documents.h"

#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"

namespace kelo::test {
namespace {

using enum ColumnKind;

/// A goods-movement line as the screen keeps it, its key a plain number; prices, values and margins keep
/// six decimals, so that what the transfer leaves unrounded shows.
TableDefinition screenLine() {
    TableDefinition line = suiteTable("robprom");
    for (Column& column : line.columns) {
        // Rebuilding a Number column from its name and Rate alone drops its other attributes, so
        // they fall back to their defaults.
        if (column.kind == Key)
            column.kind = Count;
        else if (column.kind == Number)
            column = {column.name, Rate};
    }
    return line;
}

cursors::CursorPtr openScreenCursor(const TableDefinition& table, const QString& alias) {
    const cursors::CursorPtr rows =
        cursors::WorkAreas::current().open(tables::Table::inMemory(localFields(table)), alias);
    rows->setBuffering(cursors::Buffering::Table);
    return rows;
}

} // namespace

TransferDocuments::TransferDocuments(BackEnd backEnd)
    : SuiteTables(backEnd, "merka", suiteTables({"robprom", "skladist", "proizvod", "cjen_sta"})) {
    openScreenCursor(suiteTable("zaglavlj"), "vzaglavlj")->appendBlank();
    openScreenCursor(screenLine(), "vrobprom0");
    openScreenCursor(screenLine(), "vrobprom");
    const cursors::CursorPtr year = cursors::WorkAreas::current().open(
        tables::Table::inMemory(localFields(suiteTable("sektor"))), "sektor");
    year->append({{0, "2024"}});

    Registry& registry = session().registry;
    // Looked up before the name is defined anew, and captured by value: the wrapper below calls
    // the suite's procedure and not itself.
    const Procedure prices = registry.findProcedure("_cijene");
    // Both procedures capture this object, so they may be called only while it lives.
    registry.defineProcedure("_cijene", [this, prices](Arguments& arguments) -> Value {
        // The date is optional: warehouse 01 and code 55 are logged as "01:55", or with a date as
        // "01@2024-03-05:55".
        const bool dated = arguments.at(2).isDate();
        priceCalls << arguments.at(1).text() +
                          (dated ? "@" + arguments.at(2).date().toString(Qt::ISODate) : "") + ":" +
                          arguments.at(3).text();
        return prices(arguments);
    });
    registry.defineProcedure("_pstanje", [this](Arguments& arguments) -> Value {
        stockCalls << arguments.at(0).text() + "|" + arguments.at(1).text() + "|" +
                          arguments.at(2).date().toString(Qt::ISODate);
        return stock;
    });
}

void TransferDocuments::addPrices(const QString& warehouse, const QString& article, QDate day,
                                  const Decimal& averageCost, const Decimal& price, const Decimal& netPrice) {
    // Each call takes the next document number, padded to five digits ("00001", then "00002"), so
    // that lines of the same warehouse and year stay distinct.
    add("robprom", Row{{"sifrasklad", warehouse},
                       {"ozndok", "10"},
                       {"brojdok", QString::number(nextDocument_++).rightJustified(5, u'0')},
                       {"godina_obr", QString::number(day.year())},
                       {"datdok", day},
                       {"tipdok", "15"},
                       {"barkod", article},
                       {"nabavna_", averageCost},
                       {"prosnab_", averageCost},
                       {"cijena_", price},
                       {"cbez_por", netPrice}});
}

} // namespace kelo::test
