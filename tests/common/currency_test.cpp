/*
 * Pins down the arithmetic of Currency, which counts ten-thousandths in a qint64, and of RoundTo
 * for both Currency and double. Ties go to the even digit, and results outside the range stop at
 * its ends instead of wrapping. Most checks compare units(), the raw integer, so no floating-point
 * tolerance can hide an error of one unit. The job limit is a separate, narrower bound applied
 * through heldToJobLimit().
 */
#include "common/currency.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(CurrencyTest, FromDoubleRoundsToFourDecimalsTiesToEven) {
    struct Case {
        const char* name;
        double value;
        qint64 units;
    };
    // 0.03125 and 0.09375 are exact in binary, so they make true ties: 312.5 units go to 312 and
    // 937.5 to 938. 0.1 + 0.2 is slightly above 0.3 as a double, yet must give exactly 3000.
    const Case cases[] = {
        {"one decimal", 12.5, 125000},
        {"four decimals", 0.0125, 125},
        {"negative whole", -3, -30000},
        {"binary rounding hidden", 0.1 + 0.2, 3000},
        {"fifth decimal rounds up", 1.23456, 12346},
        {"half unit to the even two", 0.03125, 312},
        {"half unit to the even eight", 0.09375, 938},
        {"negative half unit to the even two", -0.03125, -312},
        {"two decimals", 19.99, 199900},
        {"whole number", 1305, 13050000},
        {"zero", 0, 0},
        {"under half a unit", 0.00004, 0},
        {"negative over half a unit", -0.00006, -1},
        {"hundreds of millions", 123456789.1234, 1234567891234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Currency::fromDouble(c.value).units(), c.units) << c.value;
    }
}

// Converting an out-of-range double or a NaN to an integer is undefined in C++, so these inputs
// need handling before the conversion. NaN has no nearer end and becomes zero.
TEST(CurrencyTest, FromDoubleSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(Currency::fromDouble(1e300).units(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Currency::fromDouble(-1e300).units(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()).units(), 0);
}

TEST(CurrencyTest, RoundsToDecimalsTiesToEven) {
    struct Case {
        const char* name;
        double value;
        int decimals;
        qint64 units;
    };
    // Two decimals means steps of 100 units: 10.125 is 101250 units, or 1012.5 steps, which goes
    // to 1012 and so 101200. Negative decimals round left of the point: 125 at -1 is 12.5 tens,
    // giving 12 tens or 1200000 units.
    const Case cases[] = {
        {"half cent to the even two", 10.125, 2, 101200},
        {"half cent to the even eight", 10.375, 2, 103800},
        {"half cent to the even four", 10.135, 2, 101400},
        {"just over half a cent", 10.1251, 2, 101300},
        {"negative half cent to the even two", -10.125, 2, -101200},
        {"negative half cent to the even eight", -10.375, 2, -103800},
        {"half to the even two", 2.5, 0, 20000},
        {"half to the even four", 3.5, 0, 40000},
        {"four decimals kept", 12.34, 4, 123400},
        {"tens, half to the even two", 125, -1, 1200000},
        {"half cent to zero", 0.005, 2, 0},
        {"half cent up to the even two", 0.015, 2, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundTo(Currency::fromDouble(c.value), c.decimals).units(), c.units)
            << c.value << " at " << c.decimals;
    }
}

TEST(CurrencyTest, RoundsDoublesOnTheirShortestDecimalText) {
    struct Case {
        const char* name;
        double value;
        int decimals;
        double expected;
    };
    // The double nearest 2.675 lies just below it, so rounding its binary value would give 2.67.
    // Taken as the text "2.675" it is a tie, and goes to the even 2.68. In the same way 1.005 is a
    // tie that goes down to 1.00.
    const Case cases[] = {
        {"half to the even two", 10.125, 2, 10.12},
        {"half to the even eight", 10.375, 2, 10.38},
        {"shortest text 2.675 to the even eight", 2.675, 2, 2.68},
        {"shortest text 1.005 rounds to the even zero", 1.005, 2, 1.0},
        {"shortest text 1.015 rounds to the even two", 1.015, 2, 1.02},
        {"negative rounds away like positive", -2.675, 2, -2.68},
        {"one decimal to the even two", 12.25, 1, 12.2},
        {"one decimal to the even four", 12.35, 1, 12.4},
        {"half to the even zero", 0.5, 0, 0},
        {"half to the even two", 1.5, 0, 2},
        {"rounds up into the next thousand", 999.995, 2, 1000},
        {"under half", 0.004, 2, 0},
        {"tens, under half", 1234.5, -1, 1230},
        {"tens, half to the even four", 1235, -1, 1240},
        {"fewer decimals than asked", 7.1, 3, 7.1},
        {"tiny number", 1e-20, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, so the result must be the very double that the expected literal
        // gives, not merely one close to it.
        EXPECT_EQ(RoundTo(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
    }
}

TEST(CurrencyTest, ArithmeticRoundsBackToFourDecimals) {
    const Currency price = Currency::fromDouble(10.5);
    EXPECT_EQ((price + Currency::fromInt(2)).units(), 125000);
    EXPECT_EQ((price - Currency::fromInt(20)).units(), -95000);
    EXPECT_EQ((price * 1.1).units(), 115500);
    EXPECT_EQ((price / 3).units(), 35000);
    EXPECT_EQ((Currency::fromUnits(1) / 3).units(), 0);
    EXPECT_EQ((Currency::fromUnits(5) * 0.5).units(), 2) << "2.5 units tie goes to even";
    // 3.5 units go up to 4 while 2.5 go down to 2; together the two checks rule out both
    // truncation and always rounding halves up.
    EXPECT_EQ((Currency::fromUnits(7) * 0.5).units(), 4);
    EXPECT_LT(Currency::fromInt(-1), Currency());
}

// Sums saturate at the ends of the range, as products do: a total never wraps to the other sign.
TEST(CurrencyTest, SumsAndDifferencesSaturateInsteadOfWrapping) {
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    const Currency top = Currency::fromUnits(max), bottom = Currency::fromUnits(min);
    // max / 2 + 1 is 2^62, so two of them make 2^63, just one unit more than a qint64 can hold.
    const Currency half = Currency::fromUnits(max / 2 + 1);
    // The negative end reaches one unit further than the positive one, so negating the bottom has
    // no exact result and gives max, while top plus bottom is exactly -1 and must not be clamped.
    const struct {
        const char* name;
        Currency value;
        qint64 units;
    } cases[] = {
        {"two halves past the top", half + half, max},
        {"the top and one unit", top + Currency::fromUnits(1), max},
        {"the bottom less one unit", bottom - Currency::fromUnits(1), min},
        {"the bottom and the bottom", bottom + bottom, min},
        {"the top less the bottom", top - bottom, max},
        {"the bottom less the top", bottom - top, min},
        {"the negated bottom", -bottom, max},
        {"the top and the bottom", top + bottom, -1},
        {"an ordinary sum", Currency::fromInt(2) + Currency::fromInt(3), 50000},
        {"an ordinary difference", Currency::fromInt(2) - Currency::fromInt(3), -10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.units(), c.units);
    }
    // The second addition already reaches max and the third stays there. What was cut off is not
    // remembered: taking away top once gives 0, twice gives -max, and the third time passes the
    // end and stops at min.
    Currency total;
    for (int i = 0; i < 3; ++i)
        total += half;
    EXPECT_EQ(total.units(), max);
    total -= top;
    total -= top;
    EXPECT_EQ(total.units(), -max);
    total -= top;
    EXPECT_EQ(total.units(), min);
}

TEST(CurrencyTest, AJobsAmountsAreHeldToItsLimit) {
    EXPECT_EQ(JobAmountLimit, Currency::fromDouble(99999999.99));
    EXPECT_EQ(heldToJobLimit(Currency::fromDouble(12.5)), Currency::fromDouble(12.5));
    EXPECT_EQ(heldToJobLimit(JobAmountLimit), JobAmountLimit);
    // One unit is 0.0001, so this is 99999999.9901, the smallest amount above the limit.
    EXPECT_EQ(heldToJobLimit(JobAmountLimit + Currency::fromUnits(1)), JobAmountLimit);
    // The limit holds on both sides of zero, even for the lowest value, whose magnitude does not
    // fit in a qint64.
    EXPECT_EQ(heldToJobLimit(Currency::fromUnits(std::numeric_limits<qint64>::min())),
              -JobAmountLimit);
}

} // namespace
