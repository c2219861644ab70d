// Money as a signed 64-bit count of 1/10000: exact sums, four decimals, ties rounded to even.
#pragma once

#include <QtGlobal>
#include <compare>
#include <limits>

class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(qint64 units) {
        Currency c;
        c.units_ = units;
        return c;
    }
    // Rounds to four decimals, ties to even.
    static Currency fromDouble(double value);
    static constexpr Currency fromInt(qint64 whole) { return fromUnits(whole * 10000); }

    constexpr qint64 units() const { return units_; }
    double toDouble() const { return double(units_) / 10000.0; }

    // Sums and differences saturate at the ends of the range, as products do, so a total past
    // them stays at the end it passed instead of wrapping to the other sign.
    constexpr Currency operator+(Currency o) const {
        qint64 sum = 0;
        if (__builtin_add_overflow(units_, o.units_, &sum))
            sum = o.units_ > 0 ? MaxUnits : MinUnits;
        return fromUnits(sum);
    }
    constexpr Currency operator-(Currency o) const {
        qint64 difference = 0;
        if (__builtin_sub_overflow(units_, o.units_, &difference))
            difference = o.units_ < 0 ? MaxUnits : MinUnits;
        return fromUnits(difference);
    }
    constexpr Currency operator-() const {
        return fromUnits(units_ == MinUnits ? MaxUnits : -units_);
    }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    // Products and quotients with plain numbers round back to four decimals, ties to even.
    Currency operator*(double f) const;
    Currency operator/(double d) const;
    auto operator<=>(const Currency&) const = default;

private:
    static constexpr qint64 MaxUnits = std::numeric_limits<qint64>::max();
    static constexpr qint64 MinUnits = std::numeric_limits<qint64>::min();
    qint64 units_ = 0;
};

// The most money one amount of a job may be, either way: the documents print up to
// $99,999,999.99. Amounts read from files are held to it, so no sum of a job's amounts comes
// near the end of the range, and a file holding more still opens.
inline constexpr Currency JobAmountLimit = Currency::fromUnits(999'999'999'900);
constexpr Currency heldToJobLimit(Currency value) {
    return value > JobAmountLimit    ? JobAmountLimit
           : value < -JobAmountLimit ? -JobAmountLimit
                                     : value;
}

// Rounds to the given number of decimals with ties to even (RoundTo(x, 2): cents).
Currency RoundTo(Currency value, int decimals);
double RoundTo(double value, int decimals);
