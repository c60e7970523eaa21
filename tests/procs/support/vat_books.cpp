#include "tests/procs/support/vat_books.h"

namespace kelo::test {
namespace {

/// The tables once, for both back ends.
const std::vector<TableDefinition>& definitions() {
    using enum ColumnKind;
    static const std::vector<TableDefinition> tables{
        {"ura",
         withAudit(
             {{"uraid", Key},        {"oz_nal", Text, 2},    {"br_nal", Text, 8},    {"rbr", Count},
              {"broj_rn", Text, 20}, {"datum", Date},        {"akonto", Text, 10},   {"nazivro1", Text, 40},
              {"matbr", Text, 13},   {"iznosb_pdv", Amount}, {"iznoss_pdv", Amount}, {"ukupno", Amount},
              {"odbitida", Amount},  {"odbitine", Amount},   {"datupl", Date},       {"iznosupl", Amount},
              {"veza_", Text, 20},   {"vrsta", Text, 20},    {"sifjt", Text, 4},     {"osn_0", Amount},
              {"osn1", Amount},      {"odbitida1", Amount},  {"odbitine1", Amount},  {"odbitida2", Amount},
              {"odbitine2", Amount}, {"iznosb_pdv2", Amount}})},
        {"ira",
         withAudit(
             {{"iraid", Key},         {"oz_nal", Text, 2},    {"br_nal", Text, 8},    {"rbr", Count},
              {"broj_rn", Text, 20},  {"datum", Date},        {"akonto", Text, 10},   {"nazivro1", Text, 40},
              {"matbr", Text, 13},    {"iznoss_pdv", Amount}, {"nepodlj", Amount},    {"izvoz", Amount},
              {"ostalo", Amount},     {"cl15_osn", Amount},   {"cl15_porez", Amount}, {"kpot_osn", Amount},
              {"kpot_porez", Amount}, {"datupl", Date},       {"iznosupl", Amount},   {"veza_", Text, 20},
              {"vrsta", Text, 20},    {"k_14", Amount},       {"k_15", Amount},       {"sifjt", Text, 4},
              {"osn_0", Amount},      {"utuzem", Amount},     {"osn1", Amount},       {"porez1", Amount},
              {"osn2", Amount},       {"porez2", Amount}})},
        {"korvel", {{"akonto", Text, 10}, {"nazivro1", Text, 40}, {"sifraro", Text, 10}, {"oib", Text, 11}}},
        {"jutrfil", {{"sifjt", Text, 4}, {"imejt", Text, 40}}},
        {"prometna",
         {{"broj_konta", Text, 10},
          {"akonto", Text, 10},
          {"brojdok", Text, 20},
          {"datknj", Date},
          {"duguje", Amount}}},
        {"pdv_zag", {{"pdv_zagid", Key}, {"pdv_zagguid", Text, 32}, {"datumod", Date}, {"datumdo", Date}}},
        {"pdv_sta", withAudit({{"pdv_staid", Key},
                               {"id", Text, 2},
                               {"opis", Memo},
                               {"pdv_zagguid", Text, 32},
                               {"oznaka", Count},
                               {"iznos1", Amount},
                               {"iznos2", Amount}})},
    };
    return tables;
}

} // namespace

VatBooks::VatBooks(BackEnd backEnd) : SuiteTables(backEnd, "pdv", definitions()) {}

} // namespace kelo::test
