/*
 * Turns a stored tariff rate into the six-line rate text and does the arithmetic on its lines. A
 * stored text first has its references resolved: free marks, annexes and parentheses are replaced,
 * and "MFN" leads to one nested pass over the world rate. What remains is split at "MAX", and each
 * half is read by its own function. Nothing is kept between calls; outside rates come in through
 * the callbacks of `RateSources`.
 */
#include "procs/q5PublicFunc/rate_text.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace kelo::tariffs {
namespace {

constexpr QChar lineEnd = u'\r';

/// The text before the first "E", which ends a specific amount ("20E/100 KG").
QString beforeEuro(QStringView text) {
    const qsizetype euro = text.indexOf(u'E');
    return trimmed(euro < 0 ? text : text.left(euro));
}

/// The normal part: the ad valorem rate, the specific amount, and the quantity and unit after "E/".
void readNormalPart(const QString& part, RateText& rate) {
    const qsizetype plus = part.indexOf(u'+');
    const qsizetype euro = part.indexOf(u'E');
    // "10+20E/100 KG" gives ad valorem 10 and specific 20, "20E/100 KG" only the specific 20, and
    // "10" only the ad valorem rate.
    if (plus >= 0) {
        rate.adValorem = trimmed(part.left(plus));
        rate.specific = beforeEuro(QStringView(part).mid(plus + 1));
    } else if (euro >= 0) {
        rate.specific = trimmed(part.left(euro));
    } else {
        rate.adValorem = part;
    }
    if (euro < 0)
        return;
    // From "10+20E/100 KG" this leaves "100 KG", which the first blank splits into quantity 100
    // and unit KG. Without a blank all of it is the quantity.
    const QString per = part.mid(euro + 2); // after the "E" and the "/"
    const qsizetype blank = per.indexOf(u' ');
    rate.quantity = trimmed(blank < 0 ? per : per.left(blank));
    rate.unit = blank < 0 ? QString() : trimmed(per.mid(blank + 1));
}

void readMaximumPart(const QString& part, RateText& rate) {
    const qsizetype plus = part.indexOf(u'+');
    if (plus >= 0) {
        rate.maxAdValorem = trimmed(part.left(plus));
        rate.maxSpecific = beforeEuro(QStringView(part).mid(plus + 1));
    } else if (part.contains(u'E')) {
        rate.maxSpecific = beforeEuro(part);
    } else {
        rate.maxAdValorem = part;
    }
}

/// The percentage written before the first "%" of "50% MFN", with its decimals; 0 when no number stands
/// there, so that the rate becomes a rate of nought.
Decimal percentageOfWorldRate(const QString& text) {
    const qsizetype percent = text.indexOf(u'%');
    return percent < 0 ? Decimal() : rateNumber(QStringView(text).left(percent));
}

std::optional<RateText> resolve(const QString& stored, bool quota, const RateSources& sources,
                                bool isWorldRate) {
    // Upper case comes first because the marks below are compared case-sensitively.
    QString text = upper(trimmed(stored));
    if (text.startsWith(u"SL")) {
        text = "0";
    } else if (text.startsWith(u"PRILOG")) {
        // Cutting off the 6 letters and rebuilding the code gives "PRILOG 3" however many blanks
        // stood before the 3.
        text = sources.annexRate("PRILOG " + trimmed(QStringView(text).mid(6)), quota);
    } else if (const qsizetype open = text.indexOf(u'('); open >= 0) {
        // "10 (3)" becomes "10" outside the quota; within it the annex code "PRILOG 3" is looked
        // up instead.
        text = quota ? sources.annexRate("PRILOG " + trimmed(text.mid(open + 1).remove(u')')), true)
                     : trimmed(text.left(open));
    }
    // Tested after the replacements, so a text delivered by an annex may itself refer to the world
    // rate.
    if (text.contains(u"MFN")) {
        // The nested call below passes true, so a second "MFN" ends here instead of recursing
        // without end.
        if (isWorldRate)
            throw Error(errors::badArgument, "Stopa MFN upućuje na samu sebe: \"" + trimmed(stored) + "\".");
        const std::optional<RateText> world = resolve(sources.worldRate(), false, sources, true);
        if (text.startsWith(u"MFN"))
            return world;
        // A part of an empty world rate is still a rate text, of six empty lines.
        return scaledRateText(world.value_or(RateText{}), percentageOfWorldRate(text) / 100);
    }
    // A free rate has become "0" by now and passes, which keeps it distinct from no rate at all.
    if (trimmed(text).isEmpty())
        return std::nullopt;
    return parseRateParts(text);
}

} // namespace

QString RateText::text() const {
    return QStringList{adValorem, specific, maxAdValorem, maxSpecific, quantity, unit}.join(lineEnd);
}

RateText RateText::of(const QString& text) {
    // Empty lines between separators are kept, so each value stays at its position; lines after
    // the sixth are ignored.
    QStringList lines = text.split(lineEnd);
    while (lines.size() < 6)
        lines << QString();
    return {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5]};
}

Decimal rateNumber(QStringView line) {
    return Decimal::parseLeading(trimmed(line).replace(u',', u'.'));
}

QString fixedNumber(const Decimal& number, int width, int decimals) {
    return number.rounded(decimals).toString().replace(u'.', u',').rightJustified(width, u' ');
}

RateText parseRateParts(QStringView stored) {
    const qsizetype max = stored.indexOf(u"MAX");
    RateText rate;
    // For "5 MAX 10+3E/100 KG" this half is just "5", so quantity and unit stay empty although the
    // maximum names them.
    readNormalPart(trimmed(max < 0 ? stored : stored.left(max)), rate);
    if (max >= 0)
        readMaximumPart(trimmed(stored.mid(max + 3)), rate);
    return rate;
}

RateText scaledRateText(const RateText& rate, const Decimal& coefficient) {
    const auto scaled = [&](const QString& line) {
        // With coefficient 0.33 a rate of 7 gives 2.31, rounded to 2.3 and written as "  2,30".
        return trimmed(line).isEmpty() ? QString()
                                       : fixedNumber((rateNumber(line) * coefficient).rounded(1), 6, 2);
    };
    return {scaled(rate.adValorem),   scaled(rate.specific), scaled(rate.maxAdValorem),
            scaled(rate.maxSpecific), rate.quantity,         rate.unit};
}

std::optional<RateText> rateTextOf(const QString& stored, bool quota, const RateSources& sources) {
    return resolve(stored, quota, sources, false);
}

} // namespace kelo::tariffs
