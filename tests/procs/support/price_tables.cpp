#include "tests/procs/support/price_tables.h"

namespace kelo::test {
namespace {

using tables::Field;
using tables::FieldType;

Field text(const char* name, int width) {
    return {.name = name, .width = width};
}

Field number(const char* name, int width = 12, int decimals = 2) {
    return {.name = name, .type = FieldType::Numeric, .width = width, .decimals = decimals};
}

Field date(const char* name) {
    return {.name = name, .type = FieldType::Date};
}

} // namespace

void createPriceTables(RuleTables& data) {
    data.create("robprom", {text("sifrasklad", 3), text("ozndok", 2), text("brojdok", 5),
                            text("godina_obr", 4), date("datdok"), text("tipdok", 2), text("barkod", 13),
                            text("status", 1), number("cijena", 12, 4), number("nabavna_", 12, 4),
                            number("prosnab_", 12, 4), number("cijena_"), number("cbez_por"),
                            number("rabat_p", 6), number("carina_p", 6), number("zavistro_p", 6)});
    data.create("skladist", {text("sifrasklad", 3), number("malop_", 1, 0), number("cijenakat_", 1, 0),
                             text("SIFCJEN", 3), text("nazivsklad", 30), text("sifjt", 3)});
    data.create("proizvod", {text("barkod", 13), text("naziv", 40), number("porez", 5), number("prvp_cijena"),
                             number("prmp_cijena"), date("dat_cij"), text("dok_cij", 10), text("grupa", 10)});
    data.create("cjen_sta",
                {text("SIFCJEN", 3), text("barkod", 13), number("vp_cijena"), number("mp_cijena")});
    data.create("grupa", {text("grupa", 10), text("TreeKey", 20), text("nazivgrup", 30)});
    data.create("jn_ugozag", {text("ugovorguid", 36),
                              text("akonto", 7),
                              date("datump"),
                              date("datumz"),
                              date("datpotugo"),
                              {.name = "oj_txt", .type = FieldType::Memo},
                              text("Idpredmeta", 20)});
    data.create("c_kupac",
                {text("ugovorguid", 36), text("barkod", 13), text("grupa", 10), number("vp_cijena"),
                 number("mp_cijena"), number("rabat", 6), text("sifcjen", 3), number("akcijavpc"),
                 number("akcijarabat", 6), date("akcijaod"), date("akcijado"), text("pom_naziv", 40)});
    const Field reservationKey[] = {text("sifrasklad", 3), text("ozndok", 2), text("brojdok", 5),
                                    text("godina_obr", 4)};
    tables::Fields header(std::begin(reservationKey), std::end(reservationKey));
    header.push_back(date("vrijdo"));
    data.create("predzag", header);
    tables::Fields lines(std::begin(reservationKey), std::end(reservationKey));
    lines.push_back(text("barkod", 13));
    lines.push_back(number("izlaz", 12, 3));
    data.create("predsta", lines);
}

} // namespace kelo::test
