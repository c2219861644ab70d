#include "common/currency.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(CurrencyTest, FromDoubleRoundsToFourDecimalsTiesToEven) {
    struct Case {
        double value;
        qint64 units;
    };
    const Case cases[] = {
        {12.5, 125000},   {0.0125, 125},
        {-3, -30000},     {0.1 + 0.2, 3000},
        {1.23456, 12346}, {0.03125, 312},
        {0.09375, 938},   {-0.03125, -312},
        {19.99, 199900},  {1305, 13050000},
        {0, 0},           {0.00004, 0},
        {-0.00006, -1},   {123456789.1234, 1234567891234},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).units(), c.units) << c.value;
}

TEST(CurrencyTest, FromDoubleSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(Currency::fromDouble(1e300).units(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Currency::fromDouble(-1e300).units(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()).units(), 0);
}

TEST(CurrencyTest, RoundsToDecimalsTiesToEven) {
    struct Case {
        double value;
        int decimals;
        qint64 units;
    };
    const Case cases[] = {
        {10.125, 2, 101200},   {10.375, 2, 103800},   {10.135, 2, 101400}, {10.1251, 2, 101300},
        {-10.125, 2, -101200}, {-10.375, 2, -103800}, {2.5, 0, 20000},     {3.5, 0, 40000},
        {12.34, 4, 123400},    {125, -1, 1200000},    {0.005, 2, 0},       {0.015, 2, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTo(Currency::fromDouble(c.value), c.decimals).units(), c.units)
            << c.value << " at " << c.decimals;
}

TEST(CurrencyTest, RoundsDoublesOnTheirShortestDecimalText) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    const Case cases[] = {
        {10.125, 2, 10.12}, {10.375, 2, 10.38}, {2.675, 2, 2.68},   {1.005, 2, 1.0},
        {1.015, 2, 1.02},   {-2.675, 2, -2.68}, {12.25, 1, 12.2},   {12.35, 1, 12.4},
        {0.5, 0, 0},        {1.5, 0, 2},        {999.995, 2, 1000}, {0.004, 2, 0},
        {1234.5, -1, 1230}, {1235, -1, 1240},   {7.1, 3, 7.1},      {1e-20, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTo(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
}

TEST(CurrencyTest, ArithmeticRoundsBackToFourDecimals) {
    const Currency price = Currency::fromDouble(10.5);
    EXPECT_EQ((price + Currency::fromInt(2)).units(), 125000);
    EXPECT_EQ((price - Currency::fromInt(20)).units(), -95000);
    EXPECT_EQ((price * 1.1).units(), 115500);
    EXPECT_EQ((price / 3).units(), 35000);
    EXPECT_EQ((Currency::fromUnits(1) / 3).units(), 0);
    EXPECT_EQ((Currency::fromUnits(5) * 0.5).units(), 2) << "2.5 units tie goes to even";
    EXPECT_EQ((Currency::fromUnits(7) * 0.5).units(), 4);
    EXPECT_LT(Currency::fromInt(-1), Currency());
}

} // namespace
