/*
 * Carries the cost of a transfer from the issuing stock card line to the receiving one.
 * `transferEntryOf` and `takeCost` copy a line's identity and cost into an entry, `isSameTransfer`
 * recognises that entry later, and `handOverCost` writes its cost into the receiving line and
 * derives the margin again.
 */
#include "procs/q5PublicFunc/transfer_cascade.h"

#include "platform/core/text.h"

namespace kelo::stockcard {

TransferEntry transferEntryOf(const CardLine& line) {
    TransferEntry entry{.barkod = line.barkod,
                        .sifrasklad = line.sifrasklad,
                        .ozndok = line.ozndok,
                        .brojdok = line.brojdok,
                        .malop_ = line.malop_,
                        .sifskl1 = line.sifskl1,
                        .ozndok1 = line.ozndok1,
                        .malop_1 = line.malop_1,
                        .datdok = line.datdok,
                        .godina_obr = line.godina_obr};
    takeCost(entry, line);
    return entry;
}

bool isSameTransfer(const TransferEntry& entry, const CardLine& line) {
    return equalsExactly(entry.barkod, line.barkod) && equalsExactly(entry.sifrasklad, line.sifrasklad) &&
           equalsExactly(entry.ozndok, line.ozndok) && equalsExactly(entry.brojdok, line.brojdok) &&
           equalsExactly(entry.godina_obr, line.godina_obr);
}

void takeCost(TransferEntry& entry, const CardLine& line) {
    entry.nabavna_ = line.nabavna_.rounded(transferDecimals);
    // Adding both directions gives the quantity whichever of the two the line fills; the value
    // below works the same way.
    entry.kolicina = (line.ulaz + line.izlaz).rounded(transferDecimals);
    entry.iznosnab = (line.ulaz_nav + line.izlaz_nav).rounded(transferDecimals);
}

void handOverCost(CardLine& receiving, const TransferEntry& entry, const FieldDecimals& d) {
    receiving.cijena = entry.nabavna_.rounded(d.cijena);
    receiving.iznos = entry.iznosnab.rounded(d.iznos);
    receiving.nabavna_ = entry.nabavna_.rounded(d.nabavna_);
    receiving.ulaz_nav = entry.iznosnab.rounded(d.ulaz_nav);
    // The margins start from the cost just rounded and stored, so this order matters. The line's
    // sales values must already be set: with `ulaz_vrijbp` 100 and `ulaz_nav` 80 the margin is 20,
    // and with `cbez_por` 10 and `nabavna_` 8 it is 2 a unit, or 25 percent.
    receiving.mar_vrij = (receiving.ulaz_vrijbp - receiving.ulaz_nav).rounded(d.mar_vrij);
    receiving.mar_iz = (receiving.cbez_por - receiving.nabavna_).rounded(d.mar_iz);
    receiving.marza_p = receiving.nabavna_.isZero()
                            ? Decimal().rounded(d.marza_p)
                            : (receiving.mar_iz * 100 / receiving.nabavna_).rounded(d.marza_p);
}

} // namespace kelo::stockcard
