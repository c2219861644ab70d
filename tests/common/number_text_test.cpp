#include "common/number_text.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(NumberText, FloatToStrIsGeneralWith15Digits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {2.75, "2.75"},     {1250, "1250"},
        {1E-5, "1E-5"},     {0.0001, "0.0001"},
        {1.5E20, "1.5E20"}, {-2.5E-7, "-2.5E-7"},
        {1E15, "1E15"},     {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
        {-0.5, "-0.5"},     {0, "0"},
        {-0.0, "0"},        {100, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

TEST(NumberText, CurrencyAndMoneyText) {
    struct Case {
        qint64 units;
        const char* shortest;
        const char* money;
    };
    const Case cases[] = {
        {125000, "12.5", "$12.50"},
        {12500000, "1250", "$1,250.00"},
        {125, "0.0125", "$0.01"},
        {-30000, "-3", "-$3.00"},
        {13050000, "1305", "$1,305.00"},
        {-13050000, "-1305", "-$1,305.00"},
        {0, "0", "$0.00"},
        {12345678901234, "1234567890.1234", "$1,234,567,890.12"},
        {1999950, "199.995", "$200.00"},
        {1050, "0.105", "$0.10"},
        {-50, "-0.005", "$0.00"},
        {std::numeric_limits<qint64>::min(), "-922337203685477.5808", "-$922,337,203,685,477.58"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CurrToStr(Currency::fromUnits(c.units)), c.shortest) << c.units;
        EXPECT_EQ(formatMoney(Currency::fromUnits(c.units)), c.money) << c.units;
    }
}

TEST(NumberText, ParsesNumbersWithAPoint) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"2.75", true, 2.75}, {" -12 ", true, -12}, {".5", true, 0.5},  {"5.", true, 5},
        {"1E-5", true, 1e-5}, {"+3e2", true, 300},  {"2,75", false, 0}, {"", false, 0},
        {"abc", false, 0},    {"1.2.3", false, 0},  {"inf", false, 0},  {"nan", false, 0},
        {"1 000", false, 0},  {"1e999", false, 0},
    };
    for (const auto& c : cases) {
        double value = -99;
        EXPECT_EQ(TryStrToFloat(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        EXPECT_EQ(StrToFloatDef(c.text, -1), c.ok ? c.value : -1) << c.text;
    }
}

TEST(NumberText, ParsesIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {{"42", true, 42},
                          {" -7 ", true, -7},
                          {"+3", true, 3},
                          {"2.5", false, 0},
                          {"", false, 0},
                          {"12a", false, 0},
                          {"2147483647", true, 2147483647},
                          {"2147483648", false, 0}};
    for (const auto& c : cases) {
        int value = -99;
        EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(StrToIntDef(c.text, -1), c.ok ? c.value : -1) << c.text;
    }
}

TEST(NumberText, ParsesCurrencyFromTheDigits) {
    struct Case {
        const char* text;
        bool ok;
        qint64 units;
    };
    const Case cases[] = {
        {"12.5", true, 125000},
        {"0.0125", true, 125},
        {"-3", true, -30000},
        {"0.00005", true, 0},
        {"0.00015", true, 2},
        {"0.000051", true, 1},
        {"1.5E2", true, 1500000},
        {"125e-4", true, 125},
        {" 7 ", true, 70000},
        {"922337203685477.5807", true, std::numeric_limits<qint64>::max()},
        {"922337203685477.5808", false, 0},
        {"1,5", false, 0},
        {"$5", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        Currency value = Currency::fromUnits(-99);
        EXPECT_EQ(TryStrToCurr(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value.units(), c.units) << c.text;
        }
    }
}

} // namespace
