#include "tests/procs/support/transfer_documents.h"

#include "platform/cursors/work_areas.h"

namespace kelo::test {
namespace {

using enum ColumnKind;

const std::vector<TableDefinition> goodsTables{
    {"proizvod", {{"barkod", Text, 13}, {"naziv", Text, 40}, {"porez", Amount}, {"tarifa", Text, 8}}},
};

/// A goods-movement line; prices, values and margins keep six decimals, so that what the transfer leaves
/// unrounded shows.
const TableDefinition goodsLine{
    "robprom",
    withAudit({{"robpromid", Count},    {"sifrasklad", Text, 3}, {"ozndok", Text, 2},    {"brojdok", Text, 5},
               {"godina_obr", Text, 4}, {"datdok", Date},        {"tipdok", Text, 2},    {"barkod", Text, 13},
               {"akonto", Text, 7},     {"status", Text, 1},     {"ulaz", Rate},         {"izlaz", Rate},
               {"nabavna_", Rate},      {"ulaz_nav", Rate},      {"izlaz_nav", Rate},    {"prosnab_", Rate},
               {"cijena", Rate},        {"iznos", Rate},         {"cijena_", Rate},      {"stara_", Rate},
               {"cbez_por", Rate},      {"porez", Rate},         {"porez_iz", Rate},     {"ulaz_vrij", Rate},
               {"izlaz_vrij", Rate},    {"ulaz_vrijbp", Rate},   {"izlaz_vrijbp", Rate}, {"pppv_ulaz", Rate},
               {"pppv_izlaz", Rate},    {"mar_vrij", Rate},      {"mar_iz", Rate},       {"marza_p", Rate},
               {"tarifa", Text, 8},     {"probpromid", Count}})};

const TableDefinition header{"zaglavlj",
                             {{"sifrasklad", Text, 3},
                              {"osifskl1", Text, 3},
                              {"oozndok1", Text, 2},
                              {"brojdok", Text, 5},
                              {"datdok", Date},
                              {"akonto", Text, 7},
                              {"kontkol_", Count},
                              {"malop_", Count},
                              {"malop_1", Count}}};

const TableDefinition company{"sektor", {{"godina_obr", Text, 4}}};

cursors::CursorPtr openScreenCursor(const TableDefinition& table, const QString& alias) {
    const cursors::CursorPtr rows =
        cursors::WorkAreas::current().open(tables::Table::inMemory(localFields(table)), alias);
    rows->setBuffering(cursors::Buffering::Table);
    return rows;
}

} // namespace

TransferDocuments::TransferDocuments(BackEnd backEnd) : SuiteTables(backEnd, "merka", goodsTables) {
    openScreenCursor(header, "vzaglavlj")->appendBlank();
    openScreenCursor(goodsLine, "vrobprom0");
    openScreenCursor(goodsLine, "vrobprom");
    const cursors::CursorPtr year =
        cursors::WorkAreas::current().open(tables::Table::inMemory(localFields(company)), "sektor");
    year->append({{0, "2024"}});
}

} // namespace kelo::test
