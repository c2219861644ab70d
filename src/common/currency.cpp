// Currency arithmetic: conversions from floating point and rounding, ties to even throughout.
#include "common/currency.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr qint64 maxUnits = std::numeric_limits<qint64>::max();
constexpr qint64 minUnits = std::numeric_limits<qint64>::min();

// A long double count of units to a whole count, ties to even; out-of-range values saturate and
// NaN becomes 0 rather than undefined behaviour.
qint64 unitsFromLongDouble(long double units) {
    if (std::isnan(units))
        return 0;
    const long double rounded = std::nearbyintl(units); // default mode: nearest, ties to even
    if (rounded >= 9223372036854775807.0L)
        return maxUnits;
    if (rounded <= -9223372036854775808.0L)
        return minUnits;
    return qint64(rounded);
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

Currency Currency::fromDouble(double value) {
    if (std::isnan(value))
        return {};
    if (value >= 922337203685477.5807)
        return fromUnits(maxUnits);
    if (value <= -922337203685477.5808)
        return fromUnits(minUnits);
    // The fixed conversion rounds the exact binary value to four decimals, ties to even, without
    // the error a multiplication by 10000 would add before rounding.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    qint64 units = 0;
    bool negative = false;
    for (const char* p = buffer; p != result.ptr; ++p) {
        if (*p == '-')
            negative = true;
        else if (*p >= '0' && *p <= '9')
            units = units * 10 + (*p - '0');
    }
    return fromUnits(negative ? -units : units);
}

Currency Currency::operator*(double f) const {
    return fromUnits(unitsFromLongDouble(static_cast<long double>(units_) * f));
}

Currency Currency::operator/(double d) const {
    return fromUnits(unitsFromLongDouble(static_cast<long double>(units_) / d));
}

Currency RoundTo(Currency value, int decimals) {
    if (decimals >= 4)
        return value;
    if (decimals < -14)
        return {};
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const qint64 units = value.units();
    qint64 quotient = units / step;
    const qint64 remainder = units % step; // same sign as units
    const qint64 twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > step || (twice == step && quotient % 2 != 0))
        quotient += units < 0 ? -1 : 1;
    return Currency::fromUnits(quotient * step);
}

double RoundTo(double value, int decimals) {
    if (!std::isfinite(value) || value == 0)
        return value;
    // The shortest text that reads back as value: the decimal number the user meant.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const bool negative = text.front() == '-';
    const auto ePos = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (text[i] != '.')
            digits += text[i];
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    // value = digits * 10^lowExponent
    const int lowExponent = exponent - int(digits.size()) + 1;
    const int drop = -decimals - lowExponent;
    if (drop <= 0)
        return value;
    std::string kept;
    std::string dropped;
    if (drop >= int(digits.size())) {
        dropped = std::string(drop - digits.size(), '0') + digits;
    } else {
        kept = digits.substr(0, digits.size() - drop);
        dropped = digits.substr(digits.size() - drop);
    }
    bool up = false;
    if (dropped.front() > '5') {
        up = true;
    } else if (dropped.front() == '5') {
        const bool exactTie = dropped.find_first_not_of('0', 1) == std::string::npos;
        const int lastKept = kept.empty() ? 0 : kept.back() - '0';
        up = !exactTie || lastKept % 2 != 0;
    }
    if (kept.empty())
        kept = "0";
    if (up)
        incrementDigits(kept);
    const std::string rounded = (negative ? "-" : "") + kept + "e" + std::to_string(-decimals);
    const double back = std::strtod(rounded.c_str(), nullptr);
    return back == 0 ? 0.0 : back; // no negative zero from a small negative value
}
