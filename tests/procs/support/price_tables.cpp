/*
 * Makes the tables that prices are read from by naming, for each, the columns that a test will
 * fill; their types and the columns not named come from the suite's catalogue.
 */
#include "tests/procs/support/price_tables.h"

namespace kelo::test {

// The order of the names matters, because `RuleTables::add` matches values to them by position:
// for `cjen_sta` the first value goes to `SIFCJEN` and the third to `vp_cijena`.
void createPriceTables(RuleTables& data) {
    data.create("robprom", {"sifrasklad", "ozndok", "brojdok", "godina_obr", "datdok", "tipdok", "barkod",
                            "status", "cijena", "nabavna_", "prosnab_", "cijena_", "cbez_por", "rabat_p",
                            "carina_p", "zavistro_p"});
    data.create("skladist", {"sifrasklad", "malop_", "cijenakat_", "SIFCJEN", "nazivsklad", "sifjt"});
    data.create("proizvod",
                {"barkod", "naziv", "porez", "prvp_cijena", "prmp_cijena", "dat_cij", "dok_cij", "grupa"});
    data.create("cjen_sta", {"SIFCJEN", "barkod", "vp_cijena", "mp_cijena"});
    data.create("grupa", {"grupa", "TreeKey", "nazivgrup"});
    data.create("jn_ugozag",
                {"ugovorguid", "akonto", "datump", "datumz", "datpotugo", "oj_txt", "Idpredmeta"});
    data.create("c_kupac", {"ugovorguid", "barkod", "grupa", "vp_cijena", "mp_cijena", "rabat", "sifcjen",
                            "akcijavpc", "akcijarabat", "akcijaod", "akcijado", "pom_naziv"});
    data.create("predzag", {"sifrasklad", "ozndok", "brojdok", "godina_obr", "vrijdo"});
    data.create("predsta", {"sifrasklad", "ozndok", "brojdok", "godina_obr", "barkod", "izlaz"});
}

} // namespace kelo::test
