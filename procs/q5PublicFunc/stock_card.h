#pragma once

#include "platform/core/decimal.h"

#include <QDate>
#include <QString>

#include <optional>

// The arithmetic of a stock card, apart from any table: one goods-movement line of `merka!robprom` with
// the attributes joined to it, the running state that the card carries from line to line, and the step
// that books one line. The members keep the names of the fields that they come from and go to, so that
// the code reads like the accountant's description of the card.
//
// Terms:
//   price-setting line  a line of class "15" (receipts and price documents); it sets the average cost
//   closed line         a line dated on or before the lock date; it is counted, never rewritten
//   old price           the sales price in force before a line
//
// Invariants:
//   1. Quantity and cost value are always summed from the movements, closed lines included.
//   2. The running sales value and the average cost follow the stored card across closed lines.
//   3. A value is rounded only where the rules say so and where a field stores it, to that field's
//      decimals; the running state carries the stored values.
//   4. A cancelled line changes no balance and keeps its values, but for its empty partner account.

namespace kelo::stockcard {

/// The decimals of the fields that the card writes, as the table stores them.
struct FieldDecimals {
    int stanje = 3;
    int saldon = 2;
    int saldop = 2;
    int nabavna_ = 4;
    int prosnab_ = 4;
    int ulaz_nav = 2;
    int izlaz_nav = 2;
    int porez = 2;
    int porez_iz = 2;
    int cbez_por = 2;
    int stara_ = 2;
    int ulaz_vrijbp = 2;
    int izlaz_vrijbp = 2;
    int pppv_ulaz = 2;
    int pppv_izlaz = 2;
    int kor_cijene = 2;
    int kor_porez = 2;
    int cijena = 4;
    int iznos = 2;
    int mar_vrij = 2;
    int mar_iz = 4;
    int marza_p = 2;
};

/// One line of the card: its stored fields and what the warehouse, the register and the product add.
struct CardLine {
    qint64 robpromID = 0;
    QString sifrasklad;
    QString ozndok;
    QString brojdok;
    QString godina_obr;
    QDate datdok;
    QString tipdok;
    QString barkod;
    QString akonto;
    QString status;

    Decimal ulaz, izlaz;
    Decimal nabavna_, ulaz_nav, izlaz_nav, prosnab_, cijena, iznos;
    Decimal cijena_, stara_, cbez_por, porez, porez_iz;
    Decimal ulaz_vrij, izlaz_vrij, ulaz_vrijbp, izlaz_vrijbp, pppv_ulaz, pppv_izlaz;
    Decimal kor_cijene, kor_porez;
    Decimal rabat_p, carina_p, zavistro_p;
    Decimal mar_vrij, mar_iz, marza_p;
    Decimal stanje, saldon, saldop;

    // Joined from the warehouse; a warehouse without a row has no price kind.
    std::optional<QString> vrcijene;
    int malop_ = 0;
    int cijenakat_ = 0;
    // Joined from the register of the warehouse, document type and year.
    int kor_cij = 0;
    int cijenazu_ = 0;
    int dvostk_ = 0;
    QString sifskl1;
    QString ozndok1;
    int malop_1 = 0;
    // Joined from the product.
    Decimal pr_porez;

    bool isPriceSetting() const { return tipdok == QLatin1String("15"); }
    bool isCancelled() const { return status == QLatin1String("X"); }
    bool isRetail() const { return malop_ == 1; }
    /// Price corrections are booked by the register and the price kind is a sales price.
    bool booksPriceCorrections() const;
    /// The register books the document again in a paired warehouse.
    bool isTransfer() const {
        return dvostk_ == 1 && !sifskl1.trimmed().isEmpty() && !ozndok1.trimmed().isEmpty();
    }
};

/// What the current-stock row takes from the last price-setting line.
struct PriceSetting {
    QString sifrasklad, ozndok, brojdok;
    QDate datdok;
    Decimal cijena, nabavna_, prosnab_, cijena_, cbez_por, rabat_p, carina_p, zavistro_p;
    QString akonto;
};

/// The product prices that a price list sets for the current-stock row.
struct ProductPrices {
    Decimal prvp_cijena; ///< wholesale
    Decimal prmp_cijena; ///< retail
};

/// The running state of one recomputation.
struct CardState {
    Decimal quantity;
    Decimal costValue;
    Decimal salesValue;
    Decimal oldPrice;
    Decimal averageCost;
    bool retail = false;
    std::optional<PriceSetting> lastPriceSetting;
    std::optional<ProductPrices> productPrices;
};

/// The rules of one run: the lock date and the decimals of the average cost.
struct CardRules {
    QDate lockDate;
    int averageDecimals = 2;
    FieldDecimals decimals;

    bool isOpen(const CardLine& line) const { return line.datdok > lockDate; }
};

/// The balances that a card carries in from its last earlier line, and the average cost in force.
CardState openingState(const std::optional<CardLine>& carried, const Decimal& averageCost);

/// Books one line: updates the running state and, when the line is open, the line's computed fields.
/// The line's warehouse must have a row.
void bookLine(CardState& state, CardLine& line, const CardRules& rules);

} // namespace kelo::stockcard
