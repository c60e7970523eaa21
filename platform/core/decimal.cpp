/*
 * Calculates with whole units and a decimal scale, so 1.25 is 125 units at scale 2. The arithmetic
 * operators first try the native integer; when that cannot hold the work, they repeat it in 512
 * bits, and `narrow` gives up decimals until the result fits. Decimals are thus lost before a
 * result is refused as too large. Texts and doubles come in through `NumberReader`, which leaves
 * what it cannot read to its caller.
 */
#include "platform/core/decimal.h"

#include "platform/core/error.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <charconv>
#include <cmath>

namespace kelo {
namespace {

using Units = Decimal::Units;
// Holds any product, and any dividend that is scaled for its quotient.
using Wide = boost::multiprecision::int512_t;

constexpr int maxDigits = 37;
constexpr auto powersOfTen = [] {
    std::array<Units, maxDigits + 2> powers{1};
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();
// Units stay below 10^37 in size, that is 37 digits. As the table reaches 10^38, the sum of two
// such numbers cannot overflow before `fits` looks at it.
constexpr Units unitLimit = powersOfTen[maxDigits];

[[noreturn]] void overflow() {
    throw Error(errors::numericOverflow, "Broj je prevelik.");
}

bool fits(Units units) {
    return units < unitLimit && units > -unitLimit;
}

Wide widePower(int exponent) {
    return boost::multiprecision::pow(Wide(10), static_cast<unsigned>(exponent));
}

/// `divisor` is positive.
template <typename Integer>
Integer divideRounding(const Integer& dividend, const Integer& divisor) {
    // Halves go away from zero: 25 / 10 becomes 30 / 10 = 3, and -25 / 10 becomes -30 / 10 = -3.
    const Integer half = divisor / 2;
    return dividend < 0 ? Integer((dividend - half) / divisor) : Integer((dividend + half) / divisor);
}

/// Gives up as many decimals as it must to fit, rounding once.
Decimal narrow(const Wide& units, int scale) {
    // Every attempt starts from the full units, because rounding step by step would turn 1.46 into
    // 1.5 and then 2 instead of 1. Rounding up may itself reach the limit, and then one more
    // decimal goes.
    for (int dropped = std::max(0, scale - Decimal::maxScale); dropped <= scale; ++dropped) {
        const Wide kept = dropped == 0 ? units : divideRounding(units, widePower(dropped));
        if (abs(kept) < Wide(unitLimit))
            return Decimal::fromUnits(static_cast<Units>(kept), scale - dropped);
    }
    overflow();
}

Wide wideAt(const Decimal& number, int scale) {
    return Wide(number.units()) * widePower(scale - number.scale());
}

/// The units at a larger scale; false when only a wide integer can hold them.
bool unitsAt(const Decimal& number, int scale, Units& units) {
    units = number.units();
    return scale == number.scale() ||
           (!__builtin_mul_overflow(number.units(), powersOfTen[scale - number.scale()], &units) &&
            fits(units));
}

Decimal withoutZerosBeyond(const Decimal& number, int leastScale) {
    Units units = number.units();
    int scale = number.scale();
    for (; scale > leastScale && units % 10 == 0; --scale)
        units /= 10;
    return Decimal::fromUnits(units, scale);
}

void checkDivisor(const Decimal& divisor) {
    if (divisor.isZero())
        throw Error(errors::divisionByZero, "Dijeljenje s nulom.");
}

Decimal timesPowerOfTen(Units units, qint64 exponent) {
    if (exponent <= 0 && exponent >= -Decimal::maxScale)
        return Decimal::fromUnits(units, static_cast<int>(-exponent));
    // A value this small rounds to 0, as its units have at most 37 digits. Zero is settled before
    // the overflow test, so 0e9999 is 0.
    if (units == 0 || exponent < -(Decimal::maxScale + maxDigits))
        return 0;
    if (exponent > maxDigits)
        overflow();
    return exponent < 0 ? narrow(units, static_cast<int>(-exponent))
                        : narrow(Wide(units) * widePower(static_cast<int>(exponent)), 0);
}

/// Reads a number from the start of a text and leaves the rest there.
class NumberReader {
public:
    explicit NumberReader(QStringView text) : rest(text.trimmed()) {}

    // Reads "12.50e1" as units 1250 with exponent -2, which the 1 raises to -1: the result is
    // 125.0. A text without a digit, such as "-" or ".", is no number.
    std::optional<Decimal> read(QChar point) {
        const int sign = takeSign();
        qsizetype digits = takeDigits(false);
        if (accept(point))
            digits += takeDigits(true);
        if (digits == 0)
            return std::nullopt;
        return timesPowerOfTen(sign * units_, exponent_ + takeExponent());
    }

    QStringView rest;

private:
    bool atDigit() const { return !rest.isEmpty() && rest.front() >= u'0' && rest.front() <= u'9'; }
    bool accept(QChar character) {
        const bool found = rest.startsWith(character);
        rest = rest.sliced(found);
        return found;
    }
    int takeDigit() {
        const int digit = rest.front().unicode() - u'0';
        rest = rest.sliced(1);
        return digit;
    }
    int takeSign() { return accept(u'+') || !accept(u'-') ? 1 : -1; }
    int takeExponent() {
        const QStringView before = rest;
        if (!accept(u'e') && !accept(u'E'))
            return 0;
        const int sign = takeSign();
        // An e without digits is not an exponent: "5em" gives 5 and leaves "em" to the caller.
        if (!atDigit())
            rest = before;
        int exponent = 0;
        // The cap keeps a long exponent from overflowing the int, while all its digits are still
        // consumed.
        while (atDigit())
            exponent = std::min(exponent * 10 + takeDigit(), 9999);
        return sign * exponent;
    }
    /// Digits beyond what a number holds are dropped.
    qsizetype takeDigits(bool ofFraction) {
        qsizetype count = 0;
        for (; atDigit(); ++count) {
            const int digit = takeDigit();
            // Below 10^36 there is room for one more digit. After that a whole digit only raises
            // the exponent, to keep the magnitude, and a fraction digit changes nothing.
            if (units_ < unitLimit / 10) {
                units_ = units_ * 10 + digit;
                exponent_ -= ofFraction;
            } else {
                exponent_ += !ofFraction;
            }
        }
        return count;
    }

    Units units_ = 0;
    qint64 exponent_ = 0;
};

} // namespace

Decimal Decimal::fromDouble(double number) {
    if (!std::isfinite(number))
        overflow();
    // The shortest text that reads back as the same double is parsed, so 0.1 becomes 0.1 and not
    // its long binary expansion. It may be in exponent form, which the reader takes.
    std::array<char, 32> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    std::array<char16_t, 32> text{};
    std::copy(static_cast<const char*>(digits.data()), end, text.begin());
    return parseLeading(QStringView(text.data(), end - digits.data()));
}

std::optional<Decimal> Decimal::parse(QStringView text, QChar point) {
    NumberReader reader(text);
    const std::optional<Decimal> number = reader.read(point);
    return reader.rest.isEmpty() ? number : std::nullopt;
}

Decimal Decimal::parseLeading(QStringView text, QChar point) {
    return NumberReader(text).read(point).value_or(0);
}

bool Decimal::isWhole() const {
    return scale_ == 0 || units_ % powersOfTen[scale_] == 0;
}

Decimal Decimal::rounded(int decimals) const {
    decimals = std::min(decimals, maxScale);
    if (decimals >= scale_) {
        Units units = 0;
        return unitsAt(*this, decimals, units) ? fromUnits(units, decimals) : *this;
    }
    // Dropping more than 37 digits leaves less than a tenth of a unit, which rounds to 0.
    if (decimals < scale_ - maxDigits)
        return 0;
    // Negative `decimals` round before the point: 1250 at -2 gives 13 units and then 1300.
    const Units kept = divideRounding(units_, powersOfTen[scale_ - decimals]);
    return timesPowerOfTen(kept, -decimals);
}

Decimal Decimal::truncated() const {
    return scale_ == 0 ? *this : fromUnits(units_ / powersOfTen[scale_], 0);
}

Decimal Decimal::floor() const {
    return units_ < 0 && !isWhole() ? truncated() - 1 : truncated();
}

Decimal Decimal::normalized() const {
    return withoutZerosBeyond(*this, 0);
}

Decimal Decimal::power(const Decimal& exponent) const {
    if (!exponent.isWhole())
        return fromDouble(std::pow(toDouble(), exponent.toDouble()));
    if (exponent < 0)
        return 1 / power(-exponent);
    Decimal result = 1;
    Decimal square = *this;
    // Squares its way through the bits of the exponent: 5 is binary 101, so the result takes x and
    // x^4.
    for (qint64 bits = exponent.toInt64(); bits != 0; bits >>= 1) {
        if (bits & 1)
            result *= square;
        // No square is made after the last bit, because it is not needed and could overflow.
        if (bits > 1)
            square *= square;
    }
    return result;
}

qint64 Decimal::toInt64() const {
    const Units whole = truncated().units_;
    if (whole != static_cast<qint64>(whole))
        overflow();
    return static_cast<qint64>(whole);
}

int Decimal::toInt() const {
    const qint64 whole = toInt64();
    if (!std::in_range<int>(whole))
        overflow();
    return static_cast<int>(whole);
}

double Decimal::toDouble() const {
    // One division of two exact doubles is correctly rounded; anything larger goes through its digits.
    if (abs().units_ < (Units(1) << 53) && scale_ <= 22)
        return static_cast<double>(static_cast<qint64>(units_)) / static_cast<double>(powersOfTen[scale_]);
    return toString().toDouble();
}

QString Decimal::toString() const {
    std::array<char, 48> buffer{};
    char* const end = buffer.data() + buffer.size();
    char* first = end;
    Units left = abs().units_;
    // Digits are written backwards from the end of the buffer. Going on until `written` passes the
    // scale supplies the leading zeros: 5 units at scale 2 give "0.05".
    for (int written = 0; left != 0 || written <= scale_; ++written) {
        if (written == scale_ && scale_ > 0)
            *--first = '.';
        const Units tenth = left >> 64 ? left / 10 : Units(static_cast<quint64>(left) / 10);
        *--first = static_cast<char>('0' + (left - tenth * 10));
        left = tenth;
    }
    if (units_ < 0)
        *--first = '-';
    return QString::fromLatin1(first, end - first);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale_, b.scale_);
    Units x = 0;
    Units y = 0;
    if (unitsAt(a, scale, x) && unitsAt(b, scale, y) && fits(x + y))
        return Decimal::fromUnits(x + y, scale);
    return narrow(wideAt(a, scale) + wideAt(b, scale), scale);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    const int scale = a.scale_ + b.scale_;
    Units product = 0;
    if (scale <= Decimal::maxScale && !__builtin_mul_overflow(a.units_, b.units_, &product) && fits(product))
        return Decimal::fromUnits(product, scale);
    return narrow(Wide(a.units_) * Wide(b.units_), scale);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    checkDivisor(b);
    // `divideRounding` needs a positive divisor, so its sign moves to the dividend.
    const Decimal dividend = b.units_ < 0 ? -a : a;
    const Units divisor = b.abs().units_;
    const int scale = std::max(Decimal::quotientScale, a.scale_);
    // The dividend is scaled so that the whole-number quotient has `scale` decimals: 1 / 0.4 at
    // scale 3 needs a shift of 4, and 10000 / 4 = 2500 is 2.500.
    const int shift = scale + b.scale_ - a.scale_;
    Units scaled = 0;
    const bool narrowEnough = shift <= maxDigits &&
                              !__builtin_mul_overflow(dividend.units_, powersOfTen[shift], &scaled) &&
                              fits(scaled);
    const Decimal quotient =
        narrowEnough ? Decimal::fromUnits(divideRounding(scaled, divisor), scale)
                     : narrow(divideRounding<Wide>(dividend.units_ * widePower(shift), divisor), scale);
    // Zeros are removed only down to the longer scale of the operands, or to two decimals: 2.500
    // becomes 2.50.
    return withoutZerosBeyond(quotient, std::max({a.scale_, b.scale_, 2}));
}

Decimal operator%(const Decimal& a, const Decimal& b) {
    checkDivisor(b);
    const int scale = std::max(a.scale_, b.scale_);
    Units x = 0;
    Units y = 0;
    const Decimal rest = unitsAt(a, scale, x) && unitsAt(b, scale, y)
                             ? Decimal::fromUnits(x % y, scale)
                             : narrow(wideAt(a, scale) % wideAt(b, scale), scale);
    // The rest takes the divisor's sign: -7 % 3 leaves -1 and becomes 2, 7 % -3 leaves 1 and
    // becomes -2.
    return rest.sign() * b.sign() < 0 ? rest + b : rest;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale_, b.scale_);
    Units x = 0;
    Units y = 0;
    if (unitsAt(a, scale, x) && unitsAt(b, scale, y))
        return x <=> y;
    return wideAt(a, scale).compare(wideAt(b, scale)) <=> 0;
}

// A raw literal gets its source text, so no double comes between; digit separators as in 1'000 are
// removed first.
Decimal operator""_d(const char* digits) {
    return Decimal::parseLeading(QString::fromLatin1(digits).remove(u'\''));
}

} // namespace kelo
