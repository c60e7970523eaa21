#pragma once

#include "platform/core/settings.h"
#include "platform/core/value.h"

#include <optional>
#include <utility>
#include <vector>

// The pricing of an inter-warehouse transfer: the issue line in the sending warehouse is valued at that
// warehouse's average cost and its prices, and the receipt line (document class "15") in the receiving
// warehouse takes the same cost, with the prices that fit the two warehouses' kinds. Nothing here reads or
// writes a table, and nothing is rounded but the tax split of a retail receiving price.

namespace kelo::transfer {

/// The tariff code of an article that bears no tax in a wholesale warehouse.
inline const QString emptyTariff = "  .  .  ";

/// The values of one transfer line.
struct Line {
    Decimal quantity;        ///< q, the issue line's `izlaz`
    Decimal cost;            ///< n, the sending warehouse's average cost at the document date
    Decimal price;           ///< c, its sales price
    Decimal priceWithoutTax; ///< b, its sales price without tax
    Decimal taxRate;         ///< r, the article's, in percent
    QString tariff;          ///< the article's tariff code
    bool sendingRetail = false;
    bool receivingRetail = false;
    /// The receiving warehouse's own latest price (0 for none); read only from wholesale to retail.
    Decimal receivingPrice;
};

/// What a check refuses a line for, before anything is written.
struct Check {
    bool stockControl = false;
    bool newLine = true;
    Decimal stock; ///< s, the sending warehouse's stock at the document date, the line counted when saved
    QString warehouse;
    QString barcode;
};

/// Why a line is refused, in the order in which it is checked, with the message; numbers appear in their
/// default text form.
struct Refusal {
    enum Reason { Stock, BarcodeAndQuantity, Cost } reason;
    QString message;
};
/// Nothing when the line may go.
std::optional<Refusal> refusalOf(const Check& check, const Line& line, const Settings& settings);

/// Margin of the line: value b·q − n·q, per unit value ÷ q, percent per unit ÷ n × 100 (0 for q or n of 0).
struct Margin {
    Decimal value;
    Decimal perUnit;
    Decimal percent;
};
Margin marginOf(const Line& line);

/// Field names of a goods-movement line with their new values.
using LineValues = std::vector<std::pair<QString, Value>>;

/// The prices and values of the issue line.
LineValues issueValues(const Line& line);

/// The cost, prices, tax and margin of the receipt line, by the two warehouses' kinds. From wholesale to
/// retail it leaves `cbez_por`, `ulaz_vrijbp`, `porez_iz` and `pppv_ulaz` as they are.
LineValues receiptValues(const Line& line);

} // namespace kelo::transfer
