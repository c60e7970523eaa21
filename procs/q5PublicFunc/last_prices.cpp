/*
 * Finds the prices in force for an article in a warehouse and sums the quantity reserved for it.
 * `_cijene` reads the latest price-setting line and the settings of warehouse, product and price
 * list, and `pricesInForce` merges them without touching the database. The merged set goes back as
 * an object or, when a code is given, as one value. Rows read are checked again for exact codes,
 * because local SQL can let a short code match longer ones.
 */
#include "procs/q5PublicFunc/last_prices.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/object.h"
#include "platform/expr/registration.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"
#include "procs/kelofunc/tax_split.h"
#include "procs/q5PublicFunc/suite_statements.h"

namespace kelo {
namespace prices {

PricesInForce pricesInForce(const std::optional<PriceSettingLine>& line, const PriceSources& sources) {
    PricesInForce prices;
    if (line) {
        // The values are matched to the fields by position, so their order must follow the struct.
        // The line's `cijena_` is passed twice; the branches below may replace `prices.cijena_`,
        // but leave `stara_` alone.
        prices = {line->cijena,   line->nabavna_, line->prosnab_, line->cijena_,    line->cijena_,
                  line->cbez_por, line->rabat_p,  line->carina_p, line->zavistro_p, line->sifrasklad,
                  line->ozndok,   line->brojdok,  line->datdok};
    } else {
        prices.sifrasklad = prices.ozndok = prices.brojdok = " ";
    }
    // With a line and no other price source, the line is the whole answer, its document included.
    // Without a line the code goes on, so that at least the product's price document and date are
    // returned.
    if (line && sources.priceSource <= 0)
        return prices;
    if (sources.priceSource == 1) {
        prices.cijena_ = sources.retail ? sources.retailPrice : sources.wholesalePrice;
        // A retail price includes tax, so the price without tax is worked out from it; a wholesale
        // price serves as both.
        prices.cbez_por = sources.retail ? taxPart(TaxPart::NetOfGross, sources.retailPrice, sources.taxRate)
                                         : sources.wholesalePrice;
    } else if (sources.priceSource == 2) {
        prices.cijena_ = sources.retail ? sources.listRetail : sources.listWholesale;
        prices.cbez_por = sources.retail ? taxPart(TaxPart::NetOfGross, sources.listRetail, sources.taxRate)
                                         : sources.listWholesale;
    }
    // Padding and cutting to 10 characters makes the three slices below full width: 0011500042
    // gives 001, 15 and 00042, and an empty document gives blanks. This document comes from the
    // product even when the price came from the price list.
    const QString document = sources.priceDocument.leftJustified(10, u' ', true);
    prices.sifrasklad = document.left(3);
    prices.ozndok = document.mid(3, 2);
    prices.brojdok = document.mid(5, 5);
    prices.datdok = sources.priceDate;
    return prices;
}

// Codes match exactly, upper case included. An unknown code gives the number 0, even where a text
// or a date might be expected.
Value priceNamed(const PricesInForce& prices, const QString& code) {
    if (code == "CC")
        return prices.cijena;
    if (code == "CP")
        return prices.cijena_;
    if (code == "CN")
        return prices.nabavna_;
    if (code == "CNP")
        return prices.prosnab_;
    if (code == "CPBP")
        return prices.cbez_por;
    if (code == "OD")
        return prices.ozndok;
    if (code == "BD")
        return prices.brojdok;
    if (code == "DD")
        return prices.datdok;
    return 0;
}

} // namespace prices

using namespace prices;

namespace {

/// The text at the width given; as it is stored without one.
QString textOf(const Value& value, qsizetype width = 0) {
    const QString text = value.isText() ? value.text() : QString();
    // Pads a short text and cuts a long one, so a width fixes the length exactly. A value that is
    // not text counts as empty.
    return width > 0 ? text.leftJustified(width, u' ', true) : text;
}

QDate dateOf(const Value& value) {
    return value.isDate() ? value.date() : value.isDateTime() ? value.dateTime().date() : QDate();
}

std::optional<PriceSettingLine> firstExactLine(const suite::Rows& rows, const QString& article,
                                               const QString& warehouse);

std::optional<PriceSettingLine> lastPriceSettingLine(const QString& article, const QString& warehouse,
                                                     const Value& date) {
    QString statement =
        "SELECT %1 robpromID, sifrasklad, barkod, ozndok, brojdok, datdok, cijena, nabavna_, prosnab_, "
        "cijena_, cbez_por, rabat_p, carina_p, zavistro_p FROM merka!robprom "
        "WHERE barkod = ? AND sifrasklad = ? AND tipdok = ?";
    Arguments bound{article, warehouse, "15"};
    // The bound includes the day itself. Any value that is not a plain date leaves it out, and the
    // latest line of all is taken.
    if (date.isDate()) {
        statement += " AND datdok <= ?";
        bound.push_back(date);
    }
    // Lines of the same day are ordered by `robpromID`, so the one with the highest number wins.
    statement += " ORDER BY datdok DESC, robpromID DESC";
    // The latest line is nearly always the one; only a shorter code that local SQL lets match longer ones
    // makes us read the others.
    std::optional<PriceSettingLine> found =
        firstExactLine(suite::selectRows(statement.arg("TOP 1"), bound), article, warehouse);
    // This runs the same statement without the row limit, as `arg` returns a new text and leaves
    // the template intact. An article that has no line at all therefore costs two queries.
    if (!found)
        found = firstExactLine(suite::selectRows(statement.arg(""), bound), article, warehouse);
    return found;
}

// Returns the first exact match in the order given, so the rows must arrive latest first for it to
// be the latest line.
std::optional<PriceSettingLine> firstExactLine(const suite::Rows& rows, const QString& article,
                                               const QString& warehouse) {
    for (size_t row = 0; row < rows.size(); ++row) {
        // Local SQL compares texts only as far as the shorter one reaches.
        if (!equalsExactly(textOf(rows.at(row, "barkod")), article) ||
            !equalsExactly(textOf(rows.at(row, "sifrasklad")), warehouse))
            continue;
        const auto number = [&](const char* field) { return rows.at(row, field).numberOrZero(); };
        // Filled by position in the order of the struct's fields. The text widths 3, 2 and 5 are
        // those that `pricesInForce` cuts from a price document, so both origins give texts of the
        // same length.
        return PriceSettingLine{number("cijena"),
                                number("nabavna_"),
                                number("prosnab_"),
                                number("cijena_"),
                                number("cbez_por"),
                                number("rabat_p"),
                                number("carina_p"),
                                number("zavistro_p"),
                                textOf(rows.at(row, "sifrasklad"), 3),
                                textOf(rows.at(row, "ozndok"), 2),
                                textOf(rows.at(row, "brojdok"), 5),
                                dateOf(rows.at(row, "datdok"))};
    }
    return std::nullopt;
}

/// The first row whose field holds the key exactly, or none.
std::optional<size_t> exactRow(const suite::Rows& rows, const QString& field, const QString& key) {
    for (size_t row = 0; row < rows.size(); ++row)
        if (equalsExactly(textOf(rows.at(row, field)), key))
            return row;
    return std::nullopt;
}

// Gathers the settings from three tables. A row that is missing leaves its fields at their
// defaults and does not stop the others from being read.
PriceSources priceSourcesOf(const QString& article, const QString& warehouse) {
    PriceSources sources;
    const suite::Rows warehouses = suite::selectRows(
        "SELECT sifrasklad, malop_, cijenakat_, SIFCJEN FROM merka!skladist WHERE sifrasklad = ?",
        {warehouse});
    QString priceList;
    if (const auto row = exactRow(warehouses, "sifrasklad", warehouse)) {
        // Exactly 1 marks a retail warehouse; any other number, or none, means wholesale.
        sources.retail = warehouses.at(*row, "malop_").numberOrZero() == Decimal(1);
        sources.priceSource = warehouses.at(*row, "cijenakat_").numberOrZero().toInt();
        // The price list belongs to the warehouse, so this must be read before the query on
        // `cjen_sta` below.
        priceList = textOf(warehouses.at(*row, "SIFCJEN"));
    }
    const suite::Rows products = suite::selectRows("SELECT barkod, porez, prvp_cijena, prmp_cijena, dat_cij, "
                                                   "dok_cij FROM merka!proizvod WHERE barkod = ?",
                                                   {article});
    if (const auto row = exactRow(products, "barkod", article)) {
        sources.wholesalePrice = products.at(*row, "prvp_cijena").numberOrZero();
        sources.retailPrice = products.at(*row, "prmp_cijena").numberOrZero();
        sources.taxRate = products.at(*row, "porez").numberOrZero();
        sources.priceDocument = textOf(products.at(*row, "dok_cij"));
        sources.priceDate = dateOf(products.at(*row, "dat_cij"));
    }
    const suite::Rows list = suite::selectRows(
        "SELECT SIFCJEN, barkod, vp_cijena, mp_cijena FROM cjen_sta WHERE SIFCJEN = ? AND barkod = ?",
        {priceList, article});
    // Both codes must match exactly; the first such row supplies both list prices.
    for (size_t row = 0; row < list.size(); ++row)
        if (equalsExactly(textOf(list.at(row, "SIFCJEN")), priceList) &&
            equalsExactly(textOf(list.at(row, "barkod")), article)) {
            sources.listWholesale = list.at(row, "vp_cijena").numberOrZero();
            sources.listRetail = list.at(row, "mp_cijena").numberOrZero();
            break;
        }
    return sources;
}

ObjectPtr priceObject(const PricesInForce& prices) {
    const ObjectPtr object = createObject("Empty");
    // Callers see these names as the object's properties, so renaming one here changes what they
    // can read.
    const std::pair<const char*, Value> properties[] = {
        {"cijena", prices.cijena},         {"nabavna_", prices.nabavna_}, {"prosnab_", prices.prosnab_},
        {"cijena_", prices.cijena_},       {"stara_", prices.stara_},     {"cbez_por", prices.cbez_por},
        {"rabat_p", prices.rabat_p},       {"carina_p", prices.carina_p}, {"zavistro_p", prices.zavistro_p},
        {"sifrasklad", prices.sifrasklad}, {"ozndok", prices.ozndok},     {"brojdok", prices.brojdok},
        {"datdok", prices.datdok},
    };
    for (const auto& [name, value] : properties)
        object->AddProperty(name, value);
    return object;
}

} // namespace

Value _cijene(const QString& sifart, const QString& skladiste, const Value& datum, const Value& vrati) {
    // The suite's programs have always run with near-match seeks from the first price lookup on.
    settings().nearSeek = true;
    // Remembers the selected work area before the queries run.
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    const std::optional<PriceSettingLine> line = lastPriceSettingLine(sifart, skladiste, datum);
    const PricesInForce prices = pricesInForce(line, priceSourcesOf(sifart, skladiste));
    // Any text selects a single value through `priceNamed`, even an unknown code; without a text
    // the caller gets all the prices as an object.
    if (vrati.isText())
        return priceNamed(prices, vrati.text());
    return priceObject(prices);
}

// Adds up `izlaz` over the article's lines in `predsta` whose header in `predzag` is still valid
// on the date. Lines of 3 and 2 give 5, a missing quantity counts as 0, and no lines give 0.
Decimal _Rstanje(const QString& pcsifart, const QString& pcskladiste, const Value& pddatum) {
    // Unlike in `_cijene`, a value that is not a plain date does not lift the limit but stands for
    // today. A header whose `vrijdo` is that very day still counts.
    const QDate date = pddatum.isDate() ? pddatum.date() : QDate::currentDate();
    const suite::Rows rows =
        suite::selectRows("SELECT s.barkod, z.sifrasklad, s.izlaz FROM predsta s JOIN predzag z ON "
                          "s.sifrasklad = z.sifrasklad AND "
                          "s.ozndok = z.ozndok AND s.brojdok = z.brojdok AND s.godina_obr = z.godina_obr "
                          "WHERE s.barkod = ? AND z.sifrasklad = ? AND z.vrijdo >= ?",
                          {pcsifart, pcskladiste, date});
    Decimal reserved;
    // The sum is built here rather than in SQL, so that rows of longer codes matched by the query
    // can be left out of it.
    for (size_t row = 0; row < rows.size(); ++row)
        if (equalsExactly(textOf(rows.at(row, "barkod")), pcsifart) &&
            equalsExactly(textOf(rows.at(row, "sifrasklad")), pcskladiste))
            reserved += rows.at(row, "izlaz").numberOrZero();
    return reserved;
}

KELO_PROCEDURE(_cijene);
KELO_PROCEDURE(_Rstanje);

} // namespace kelo
