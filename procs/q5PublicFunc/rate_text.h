#pragma once

#include "platform/core/decimal.h"

#include <QString>

#include <functional>
#include <optional>

// Duty rates as the customs screens pass them: the six-line rate text, its lines separated by CR alone.
//
//     line 1  ad valorem rate in percent          line 4  maximum specific amount in euro
//     line 2  specific amount in euro             line 5  quantity of the specific amount (100 for 100 kg)
//     line 3  maximum ad valorem rate in percent  line 6  unit of that quantity
//
// The tariff stores rates as short texts such as "10+20E/100 KG", "5 MAX 10+3E/100 KG", "SL" (free of duty),
// "PRILOG 3" (the rate of an annex), "10 (3)" (a rate, or within the quota the annex's), "MFN" (the rate that
// applies to every country) and "50% MFN". Numbers are written with a point in the tariff and with a comma
// in a rate text, the environment's decimal separator; both read the same here.

namespace kelo::tariffs {

/// The six lines; any of them may be empty.
struct RateText {
    QString adValorem;
    QString specific;
    QString maxAdValorem;
    QString maxSpecific;
    QString quantity;
    QString unit;

    /// The six lines joined by CR.
    QString text() const;
    /// Reads a six-line text; missing lines are empty.
    static RateText of(const QString& text);
};

/// A number of a rate text or of the tariff, its point or comma as the decimal separator; 0 when the line
/// holds none.
Decimal rateNumber(QStringView line);

/// A number right-aligned in `width` places with `decimals` decimals and a decimal comma, as the rate and
/// levy texts write it. A number that needs more places is written whole, wider than `width`, so that no
/// rate is lost.
QString fixedNumber(const Decimal& number, int width, int decimals);

/// A rate of the tariff without annex or "MFN": a normal part, optionally followed by "MAX" and a maximum
/// part ("5 MAX 10+3E/100 KG"). The quantity and unit come from the normal part alone.
RateText parseRateParts(QStringView stored);

/// Lines 1 to 4 times the coefficient, each rounded to one decimal and written in six places with two;
/// empty lines stay empty, lines 5 and 6 are copied.
RateText scaledRateText(const RateText& rate, const Decimal& coefficient);

/// Where the rules of a stored rate text find what it refers to.
struct RateSources {
    /// The stored rate text of an annex ("PRILOG 3") for the tariff number, within the quota or not; ""
    /// when the annex has none.
    std::function<QString(const QString& annexCode, bool quota)> annexRate;
    /// The stored rate that applies to every country, which "MFN" means.
    std::function<QString()> worldRate;
};

/// The rate text of a stored rate; nothing for an empty rate. An annex takes the place of the text once;
/// "MFN" is read from the world rate without the quota; "MFN" with no number before a "%" is nought
/// percent of it. A world rate that leads to "MFN" again is an error.
std::optional<RateText> rateTextOf(const QString& stored, bool quota, const RateSources& sources);

} // namespace kelo::tariffs
