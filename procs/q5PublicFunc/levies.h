#pragma once

#include "procs/q5PublicFunc/rate_text.h"

#include <optional>

// The agricultural levy of a customs line. A rate with a specific amount in euro per quantity gives the
// levy on the net weight; a rate with a maximum ad valorem rate gives the supplement up to that maximum on
// the customs base. The smaller of the two is charged.

namespace kelo::tariffs {

/// One candidate: the rate, its description, the amount and the rate as it was computed.
struct Levy {
    Decimal rate;
    QString description;
    Decimal amount;
    Decimal rawRate;

    /// Four lines joined by CR: the rate in 10 places with 2 decimals, the description in 20, the amount in
    /// 10 places with 2 decimals, the raw rate in 12 with 6; every point is a comma.
    QString text() const;
};

/// Whether a rate text charges a levy at all: only a specific amount does.
bool hasSpecificAmount(const RateText& rate);

/// The levy that applies, for a rate text with a specific amount and the euro's exchange rate. On equal
/// amounts the levy by weight wins over the supplement. Zeros and a blank description when neither is
/// above 0.
Levy levyOf(const RateText& rate, const Decimal& netWeight, const Decimal& customsBase,
            const Decimal& euroRate);

} // namespace kelo::tariffs

namespace kelo {

/// The four-line levy text of a six-line rate text, for a net weight and a customs base; "" for a rate
/// without a specific amount, and after a message when the euro's first row in `korvel!tecaj` is missing or
/// holds no rate.
QString DAJPRELEVMAN(const QString& cpodtarifa, const Decimal& nnetotezina, const Decimal& ncarosn);

} // namespace kelo
