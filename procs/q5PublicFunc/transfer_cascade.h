#pragma once

#include "procs/q5PublicFunc/stock_card.h"

// The hand-over of cost along an inter-warehouse transfer: the issuing line's cost goes into the
// receiving warehouse's line of the same document number, whose card is then recomputed in turn.

namespace kelo::stockcard {

/// One entry of the transfer list `cstack1`, in its field order.
struct TransferEntry {
    bool mark = false;
    QString barkod;
    QString sifrasklad;
    QString ozndok;
    QString brojdok;
    int malop_ = 0;
    QString sifskl1;
    QString ozndok1;
    int malop_1 = 0;
    QDate datdok;
    QString godina_obr;
    Decimal nabavna_;
    Decimal kolicina;
    Decimal iznosnab;
};

/// The decimals of the list's three amounts.
constexpr int transferDecimals = 4;

/// The entry that a transfer line lists, not yet cascaded.
TransferEntry transferEntryOf(const CardLine& line);

/// An entry is known by article, warehouse, document type, number and year, compared exactly.
bool isSameTransfer(const TransferEntry& entry, const CardLine& line);

/// Takes the line's current cost into its entry.
void takeCost(TransferEntry& entry, const CardLine& line);

/// Gives the receiving line the transfer's cost and the margin that follows from it. A cost price of 0
/// gives a margin percent of 0.
void handOverCost(CardLine& receiving, const TransferEntry& entry, const FieldDecimals& decimals);

} // namespace kelo::stockcard
