/*
 * Checks a transfer line and works out the field values of its issue and receipt lines, without
 * touching any table. `refusalOf` decides whether the line may go; `issueValues` and
 * `receiptValues` then return field and value pairs for the caller to write. Both start with the
 * values common to every case and use `append` to add those that depend on whether a warehouse is
 * retail.
 */
#include "procs/q5PublicFunc/transfer_pricing.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "procs/kelofunc/tax_split.h"

#include <algorithm>

namespace kelo::transfer {
namespace {

LineValues untaxed() {
    return {{"pppv_ulaz", Decimal()}, {"porez", Decimal()}, {"porez_iz", Decimal()}, {"tarifa", emptyTariff}};
}

/// The tax of a retail warehouse's line: the rate, the tariff code, the tax a unit contains (c − b) and the
/// tax that the line's sales value contains, into the field named.
LineValues retailTax(const Line& line, const QString& valueField) {
    const Decimal taxPerUnit = line.price - line.priceWithoutTax;
    return {{"porez", line.taxRate},
            {"tarifa", line.tariff},
            {"porez_iz", taxPerUnit},
            {valueField, taxPerUnit * line.quantity}};
}

/// Sets the fields, each in place of an earlier value of the same field.
void append(LineValues& values, const LineValues& more) {
    for (const auto& [field, value] : more) {
        // Replacing in place keeps a field from appearing twice in the list. `receiptValues`
        // depends on this when its last case overrides the margins set at the start.
        const auto earlier = std::ranges::find(values, field, &LineValues::value_type::first);
        if (earlier == values.end())
            values.emplace_back(field, value);
        else
            earlier->second = value;
    }
}

} // namespace

std::optional<Refusal> refusalOf(const Check& check, const Line& line, const Settings& settings) {
    const Decimal after = check.newLine ? check.stock - line.quantity : check.stock + line.quantity;
    if (check.stockControl && after.sign() < 0)
        return Refusal{Refusal::Stock, "Prenos zabranjen,stanje skladišta je " + check.warehouse + "-" +
                                           check.barcode + " = " +
                                           displayText(check.stock - line.quantity, settings) + " !"};
    if (trimmed(check.barcode).isEmpty() || line.quantity.isZero())
        return Refusal{Refusal::BarcodeAndQuantity, "Prenos zabranjen,Obavezno unijeti barkod i količinu !"};
    // A cost of exactly 0 is refused as well, not just a negative one.
    if (line.cost.sign() <= 0)
        return Refusal{Refusal::Cost,
                       "Prenos zabranjen,nabavna cijena je :" + displayText(line.cost, settings) + " !"};
    return std::nullopt;
}

Margin marginOf(const Line& line) {
    Margin margin;
    margin.value = line.priceWithoutTax * line.quantity - line.cost * line.quantity;
    // A zero divisor leaves the member at its initial 0. With b 10, n 8 and q 4, the value is 8,
    // the margin per unit 2 and the percent 25.
    if (!line.quantity.isZero())
        margin.perUnit = margin.value / line.quantity;
    if (!line.cost.isZero())
        margin.percent = margin.perUnit / line.cost * 100;
    return margin;
}

LineValues issueValues(const Line& line) {
    const Decimal q = line.quantity;
    // Mind the underscore: `cijena_` is the sales price, while `cijena` holds the cost, the same
    // as `nabavna_`.
    LineValues values{{"izlaz_vrij", line.price * q}, {"izlaz_vrijbp", line.priceWithoutTax * q},
                      {"cijena_", line.price},        {"cbez_por", line.priceWithoutTax},
                      {"cijena", line.cost},          {"nabavna_", line.cost},
                      {"izlaz_nav", line.cost * q}};
    append(values, line.sendingRetail ? retailTax(line, "pppv_izlaz") : untaxed());
    return values;
}

LineValues receiptValues(const Line& line) {
    const Decimal q = line.quantity;
    const Decimal n = line.cost;
    const Margin margin = marginOf(line);
    LineValues values{{"ulaz", q},
                      {"cijena", n},
                      {"iznos", n * q},
                      {"nabavna_", n},
                      {"ulaz_nav", n * q},
                      {"mar_iz", margin.perUnit},
                      {"marza_p", margin.percent},
                      {"mar_vrij", margin.value}};
    // Warehouses of the same kind share the sending prices, so the margin from `marginOf` stands.
    if (line.sendingRetail == line.receivingRetail) {
        append(values, {{"ulaz_vrij", line.price * q},
                        {"ulaz_vrijbp", line.priceWithoutTax * q},
                        {"cijena_", line.price},
                        {"cbez_por", line.priceWithoutTax}});
        append(values, line.receivingRetail ? retailTax(line, "pppv_ulaz") : untaxed());
        return values;
    }
    if (line.sendingRetail) {
        // Retail to wholesale: the receiving price is the sending price without tax.
        const Decimal b = line.priceWithoutTax;
        // Both price fields become b, the price on which `marginOf` has already based the margin,
        // so that needs no change here.
        append(values, {{"cijena_", b}, {"cbez_por", b}, {"ulaz_vrij", b * q}, {"ulaz_vrijbp", b * q}});
        append(values, untaxed());
        return values;
    }
    // Wholesale to retail: the receiving warehouse's own price, else the price without tax with the tax on.
    const Decimal p = line.receivingPrice.isZero()
                          ? taxPart(TaxPart::GrossOfNet, line.priceWithoutTax, line.taxRate)
                          : line.receivingPrice;
    const Decimal salesValue = p * q;
    // The margin is measured against the receiving price less its tax, so the earlier one, based
    // on the sending price, no longer holds. With p 125, r 25, n 80 and q 4, the margin is 100 −
    // 80 = 20 a unit, or 25 percent, and 400 − 320 = 80 for the line.
    const Decimal perUnit = taxPart(TaxPart::NetOfGross, p, line.taxRate) - n;
    // `mar_vrij` takes the tax out of the whole sales value in one go; because the tax split
    // rounds, it can differ slightly from `mar_iz` times q.
    append(values, {{"porez", line.taxRate},
                    {"tarifa", line.tariff},
                    {"cijena_", p},
                    {"ulaz_vrij", salesValue},
                    {"mar_vrij", taxPart(TaxPart::NetOfGross, salesValue, line.taxRate) - n * q},
                    {"mar_iz", perUnit},
                    {"marza_p", n.isZero() ? Decimal() : perUnit * 100 / n}});
    return values;
}

} // namespace kelo::transfer
