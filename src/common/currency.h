// Money as a signed 64-bit count of 1/10000: exact sums, four decimals, ties rounded to even.
#pragma once

#include <QtGlobal>
#include <compare>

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

    Currency operator+(Currency o) const { return fromUnits(units_ + o.units_); }
    Currency operator-(Currency o) const { return fromUnits(units_ - o.units_); }
    Currency operator-() const { return fromUnits(-units_); }
    Currency& operator+=(Currency o) {
        units_ += o.units_;
        return *this;
    }
    Currency& operator-=(Currency o) {
        units_ -= o.units_;
        return *this;
    }
    // Products and quotients with plain numbers round back to four decimals, ties to even.
    Currency operator*(double f) const;
    Currency operator/(double d) const;
    auto operator<=>(const Currency&) const = default;

private:
    qint64 units_ = 0;
};

// Rounds to the given number of decimals with ties to even (RoundTo(x, 2): cents).
Currency RoundTo(Currency value, int decimals);
double RoundTo(double value, int decimals);
