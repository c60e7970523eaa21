#pragma once

#include "platform/core/decimal.h"
#include "platform/core/value.h"

#include <QDate>

#include <optional>

// The prices in force for an article in a warehouse, and the quantity that reservations hold.

namespace kelo {
namespace prices {

/// The prices of an article as `_cijene` hands them out, in the order of the price object's properties.
struct PricesInForce {
    Decimal cijena, nabavna_, prosnab_, cijena_, stara_, cbez_por, rabat_p, carina_p, zavistro_p;
    QString sifrasklad, ozndok, brojdok;
    QDate datdok;
};

/// The last price-setting line of the card, with what it says of the prices.
struct PriceSettingLine {
    Decimal cijena, nabavna_, prosnab_, cijena_, cbez_por, rabat_p, carina_p, zavistro_p;
    QString sifrasklad, ozndok, brojdok;
    QDate datdok;
};

/// What the warehouse and the product card say of the article's prices.
struct PriceSources {
    bool retail = false;    ///< `malop_` 1
    int priceSource = 0;    ///< `cijenakat_`: 0 the card's lines, 1 the product card, 2 the price list
    Decimal wholesalePrice; ///< `prvp_cijena` of the product card
    Decimal retailPrice;    ///< `prmp_cijena`
    Decimal taxRate;        ///< `porez`, percent
    Decimal listWholesale;  ///< `vp_cijena` of the warehouse's price list
    Decimal listRetail;     ///< `mp_cijena`
    QString priceDocument;  ///< `dok_cij`: warehouse, document type and number of the price document
    QDate priceDate;        ///< `dat_cij`
};

/// The prices of the line, or by the warehouse's price source when it has one or when there is no line.
PricesInForce pricesInForce(const std::optional<PriceSettingLine>& line, const PriceSources& sources);

/// The one value that a code of `vrati` names; the number 0 for any other code.
Value priceNamed(const PricesInForce& prices, const QString& code);

} // namespace prices

/// The prices in force for the article in the warehouse on the date (any date when it is none): the price
/// object, or the one value that `vrati` names.
Value _cijene(const QString& sifart, const QString& skladiste, const Value& datum, const Value& vrati);

/// The quantity of the article that reservations of the warehouse valid on the date (today when it is none)
/// still hold.
Decimal _Rstanje(const QString& pcsifart, const QString& pcskladiste, const Value& pddatum);

} // namespace kelo
