/*
 * Recomputes a stock card line by line, without touching tables. openingState sets up the
 * balances, then bookLine takes the lines in card order and sends each to bookPriceSetting or
 * bookMovement, which advance the CardState and fill the open line's fields. The order of lines
 * matters, since each starts from the quantity, values, old price and average cost that the one
 * before left. Steps within a line matter too: later formulas read fields that earlier ones have
 * just rounded and stored.
 */
#include "procs/q5PublicFunc/stock_card.h"

#include "procs/kelofunc/tax_split.h"

namespace kelo::stockcard {
namespace {

const Decimal hundred = 100;

/// The value as a field of that many decimals stores it.
Decimal stored(const Decimal& value, int decimals) {
    return value.rounded(decimals);
}

Decimal cents(const Decimal& value) {
    return value.rounded(2);
}

/// Books the movement of a receipt or price document and sets the average cost from it.
void bookPriceSetting(CardState& state, CardLine& line, const CardRules& rules) {
    const FieldDecimals& d = rules.decimals;
    const bool open = rules.isOpen(line);
    state.quantity += line.ulaz - line.izlaz;
    state.costValue = cents(state.costValue + line.ulaz_nav - line.izlaz_nav);
    state.salesValue += line.ulaz_vrij - line.izlaz_vrij;
    if (open) {
        line.stanje = stored(state.quantity, d.stanje);
        line.saldon = stored(state.costValue, d.saldon);
        line.saldop = stored(state.salesValue, d.saldop);
        // The sign is dropped before the rate is used in the tax formulas below.
        line.porez = stored(line.porez.abs(), d.porez);
        if (line.isRetail()) {
            line.porez_iz = stored(taxPart(TaxPart::TaxInGross, line.cijena_, line.porez), d.porez_iz);
            line.cbez_por = stored(line.cijena_ - line.porez_iz, d.cbez_por);
            line.pppv_ulaz = stored(taxPart(TaxPart::TaxInGross, line.ulaz_vrij, line.porez), d.pppv_ulaz);
        } else {
            line.cbez_por = stored(line.cijena_, d.cbez_por);
        }
        line.ulaz_vrijbp = stored(cents(line.ulaz * line.cbez_por), d.ulaz_vrijbp);

        // The price change revalues the stock that was there before the receipt.
        if (state.oldPrice.isZero()) {
            // With no old price there is nothing to revalue: the new price also becomes the old
            // one and both corrections are zero.
            line.stara_ = stored(line.cijena_, d.stara_);
            line.kor_cijene = stored(0, d.kor_cijene);
            line.kor_porez = stored(0, d.kor_porez);
        } else {
            line.stara_ = stored(state.oldPrice, d.stara_);
            if (line.booksPriceCorrections() && line.stanje > 0 && line.ozndok != QLatin1String("33")) {
                const Decimal change = line.cijena_ - line.stara_;
                // With 10 in stock at 10.00 and 5 received at 12.00, this is (15 - 5) × 2.00 =
                // 20.00.
                line.kor_cijene = stored((line.stanje - line.ulaz) * change, d.kor_cijene);
                // Kept as the books have it: the tax of the correction is taken on the received quantity.
                if (line.isRetail())
                    line.kor_porez =
                        stored(line.ulaz * change * line.porez / (hundred + line.porez), d.kor_porez);
            } else {
                line.kor_cijene = stored(0, d.kor_cijene);
                line.kor_porez = stored(0, d.kor_porez);
            }
        }
        // Replaces the value stored above, now that the correction is known: 100.00 + 60.00 +
        // 20.00 = 180.00, which is 15 × 12.00.
        line.saldop = stored(state.salesValue + line.kor_cijene, d.saldop);
    }
    // For an open line this brings in the correction; for a closed one it replaces the sum above
    // by the stored balance.
    state.salesValue = line.saldop;

    // Dividing only above zero stock keeps the earlier average at zero or negative stock. With
    // saldon 100.00, stanje 3 and two average decimals the result is 33.33.
    if (open)
        line.prosnab_ = line.stanje > 0
                            ? stored((line.saldon / line.stanje).rounded(rules.averageDecimals), d.prosnab_)
                            : stored(state.averageCost, d.prosnab_);
    state.averageCost = line.prosnab_;
    state.oldPrice = line.cijena_;
    state.lastPriceSetting = PriceSetting{.sifrasklad = line.sifrasklad,
                                          .ozndok = line.ozndok,
                                          .brojdok = line.brojdok,
                                          .datdok = line.datdok,
                                          .cijena = line.cijena,
                                          .nabavna_ = line.nabavna_,
                                          .prosnab_ = line.prosnab_,
                                          .cijena_ = line.cijena_,
                                          .cbez_por = line.cbez_por,
                                          .rabat_p = line.rabat_p,
                                          .carina_p = line.carina_p,
                                          .zavistro_p = line.zavistro_p,
                                          .akonto = line.akonto};
    // Lines that miss this condition leave the prices of an earlier one standing. Retail lines
    // already hold both net and gross; others get the retail price from the product's rate, not
    // the line's.
    if (line.cijenakat_ == 2 && line.cijenazu_ == 1) {
        state.productPrices =
            line.isRetail()
                ? ProductPrices{line.cbez_por, line.cijena_}
                : ProductPrices{line.cijena_, taxPart(TaxPart::GrossOfNet, line.cijena_, line.pr_porez)};
    }
}

/// The correction of a sale or issue made at another price than the one in force.
Decimal movementCorrection(const CardLine& line) {
    const Decimal quantity = line.ulaz + line.izlaz;
    const Decimal value = line.ulaz_vrij + line.izlaz_vrij;
    const Decimal atOldPrice = cents(quantity * line.stara_);
    // An issue of 2 for 24.00 at an old price of 10.00 gives 24.00 - 20.00 = 4.00.
    if (value > 0)
        return value - atOldPrice;
    Decimal correction = line.kor_cijene;
    // Zero and negative values come here. A receipt of -2 worth -24.00 at old price 10.00 gives
    // 24.00 - 20.00 = 4.00, while the same figures as an issue give -4.00; when both quantities
    // are filled, the issue's result stands.
    if (!line.ulaz.isZero())
        correction = value.abs() - atOldPrice.abs();
    if (!line.izlaz.isZero())
        correction = value - atOldPrice;
    return correction;
}

/// Books any other line at the average cost in force.
void bookMovement(CardState& state, CardLine& line, const CardRules& rules) {
    const FieldDecimals& d = rules.decimals;
    const bool open = rules.isOpen(line);
    if (open) {
        // With no average cost yet, the line's own cost price stays in use.
        if (!state.averageCost.isZero()) {
            line.nabavna_ = stored(state.averageCost, d.nabavna_);
            line.prosnab_ = stored(state.averageCost, d.prosnab_);
        }
        // Must come before the running cost is summed, which reads both fields; a closed line
        // brings its stored amounts there.
        line.ulaz_nav = stored(cents(line.nabavna_ * line.ulaz), d.ulaz_nav);
        line.izlaz_nav = stored(cents(line.nabavna_ * line.izlaz), d.izlaz_nav);
        line.stara_ = stored(state.oldPrice, d.stara_);
    }
    state.quantity += line.ulaz - line.izlaz;
    state.costValue += line.ulaz_nav - line.izlaz_nav;
    if (open) {
        line.stanje = stored(state.quantity, d.stanje);
        if (line.isRetail()) {
            const auto taxIn = [&](const Decimal& gross) {
                return taxPart(TaxPart::TaxInGross, gross, line.porez);
            };
            const auto net = [&](const Decimal& gross) {
                return taxPart(TaxPart::NetOfGross, gross, line.porez);
            };
            line.pppv_ulaz = stored(taxIn(line.ulaz_vrij), d.pppv_ulaz);
            line.pppv_izlaz = stored(taxIn(line.izlaz_vrij), d.pppv_izlaz);
            line.porez_iz = stored(taxIn(line.cijena_), d.porez_iz);
            line.ulaz_vrijbp = stored(net(line.ulaz_vrij), d.ulaz_vrijbp);
            line.izlaz_vrijbp = stored(net(line.izlaz_vrij), d.izlaz_vrijbp);
            line.cbez_por = stored(net(line.cijena_), d.cbez_por);
        } else {
            line.cbez_por = stored(line.cijena_, d.cbez_por);
            line.ulaz_vrijbp = stored(line.ulaz.isZero() ? Decimal() : line.ulaz_vrij, d.ulaz_vrijbp);
            line.izlaz_vrijbp = stored(line.izlaz.isZero() ? Decimal() : line.izlaz_vrij, d.izlaz_vrijbp);
        }
        // Runs after stara_ and stanje are set. Zero stock still qualifies, so the sale of the
        // last piece gets its correction.
        if (line.stanje >= 0 && line.booksPriceCorrections() && line.cijena_ != line.stara_ &&
            !line.stara_.isZero()) {
            // 2 pieces raised from 10.00 to 12.50 at 25 % tax give 5.00 × 25 / 125 = 1.00.
            if (line.isRetail())
                line.kor_porez = stored((line.ulaz + line.izlaz) * (line.cijena_ - line.stara_) * line.porez /
                                            (hundred + line.porez),
                                        d.kor_porez);
            line.kor_cijene = stored(movementCorrection(line), d.kor_cijene);
        } else {
            line.kor_cijene = stored(0, d.kor_cijene);
        }
        line.saldon = stored(state.costValue, d.saldon);
        // state.salesValue is still the balance before this line, unlike in bookPriceSetting:
        // 100.00 - 24.00 + 4.00 = 80.00 for an issue of 2 worth 24.00 at old price 10.00.
        line.saldop = stored(state.salesValue + line.ulaz_vrij - line.izlaz_vrij + line.kor_cijene, d.saldop);
    }
    state.salesValue = line.saldop;
}

} // namespace

bool CardLine::booksPriceCorrections() const {
    // An absent price kind gives false; the match ignores outer blanks but not letter case.
    return kor_cij == 1 && vrcijene && vrcijene->trimmed().startsWith(QLatin1String("Prodajna"));
}

CardState openingState(const std::optional<CardLine>& carried, const Decimal& averageCost) {
    CardState state;
    state.averageCost = averageCost;
    if (carried) {
        state.quantity = carried->stanje;
        state.costValue = carried->saldon;
        state.salesValue = carried->saldop;
        // A price-setting line leaves its own price in force; another line holds the price in
        // force in stara_.
        state.oldPrice = carried->isPriceSetting() ? carried->cijena_ : carried->stara_;
    }
    return state;
}

void bookLine(CardState& state, CardLine& line, const CardRules& rules) {
    state.retail = line.isRetail();
    if (line.akonto.trimmed().isEmpty())
        line.akonto = QStringLiteral("0000000");
    if (line.isCancelled())
        return;
    if (line.isPriceSetting())
        bookPriceSetting(state, line, rules);
    else
        bookMovement(state, line, rules);
}

} // namespace kelo::stockcard
