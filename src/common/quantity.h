// A quantity of the catalogue (a bill-of-materials line's count of a cost item): a number of
// four decimals, held as a count of 1/10000 so that sums of many lines stay exact, as money's do.
#pragma once

#include "common/currency.h"

#include <QtGlobal>
#include <compare>

class Quantity {
public:
    constexpr Quantity() = default;
    // Rounds to four decimals, ties to even, as money does.
    static Quantity fromDouble(double value) {
        Quantity q;
        q.units_ = Currency::fromDouble(value).units();
        return q;
    }
    static constexpr Quantity fromInt(qint64 whole) {
        Quantity q;
        q.units_ = whole * 10000;
        return q;
    }

    double toDouble() const { return double(units_) / 10000.0; }

    Quantity operator+(Quantity o) const {
        Quantity q;
        q.units_ = units_ + o.units_;
        return q;
    }
    Quantity& operator+=(Quantity o) {
        units_ += o.units_;
        return *this;
    }
    auto operator<=>(const Quantity&) const = default;

private:
    qint64 units_ = 0;
};
