#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <optional>

namespace kelo {

/// An exact decimal number: `units` / 10^`scale`, with up to 37 significant digits.
///
/// Sums and products are exact while they fit; beyond that the last decimals are rounded, and a whole part
/// that does not fit is error 39. A quotient that does not end is carried to 20 decimals. All rounding is
/// half away from zero. The scale is how the number was written (2.50 has scale 2); comparison ignores it.
class Decimal {
public:
    __extension__ using Units = __int128;
    static constexpr int maxScale = 30;
    static constexpr int quotientScale = 20;

    constexpr Decimal() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T whole) : units_(whole) {}

    static constexpr Decimal fromUnits(Units units, int scale) {
        Decimal number;
        number.units_ = units;
        number.scale_ = scale;
        return number;
    }
    /// The shortest decimal that reads back as this double. Infinity and NaN are error 39.
    static Decimal fromDouble(double number);
    /// Reads "-12.5" or "1e3" with blanks around it; nothing when the text holds anything else.
    static std::optional<Decimal> parse(QStringView text, QChar point = u'.');
    /// Reads the number with which the text begins; 0 when there is none.
    static Decimal parseLeading(QStringView text, QChar point = u'.');

    Units units() const { return units_; }
    int scale() const { return scale_; }
    int sign() const { return (units_ > 0) - (units_ < 0); }
    bool isZero() const { return units_ == 0; }
    bool isWhole() const;

    /// The result has exactly this scale. Negative decimals round to tens, hundreds and so on.
    Decimal rounded(int decimals) const;
    Decimal truncated() const;
    Decimal floor() const;
    Decimal abs() const { return units_ < 0 ? -*this : *this; }
    /// Without trailing zero decimals.
    Decimal normalized() const;
    Decimal power(const Decimal& exponent) const;

    /// The whole part; error 39 when it does not fit.
    qint64 toInt64() const;
    int toInt() const;
    double toDouble() const;
    /// All digits of the scale, with a point and no grouping: "-1234.50".
    QString toString() const;

    Decimal operator-() const { return fromUnits(-units_, scale_); }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    /// Error 1307 when `b` is 0.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    /// The remainder has the sign of `b`.
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return std::is_eq(a <=> b); }

private:
    Units units_ = 0;
    int scale_ = 0;
};

/// An exact literal: `12.50_d`.
Decimal operator""_d(const char* digits);

} // namespace kelo
