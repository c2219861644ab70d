#include "common/number_text.h"

#include <QVector>
#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

TEST(NumberText, FloatToStrIsGeneralWith15Digits) {
    struct Case {
        const char* name;
        double value;
        const char* text;
    };
    // Plain notation runs from 0.0001 up to fifteen digits before the point. 1E-5 and 1E15 lie
    // just outside that range and switch to exponent form, and negative zero loses its sign.
    const Case cases[] = {
        {"fraction", 2.75, "2.75"},
        {"whole number", 1250, "1250"},
        {"small number in exponent form", 1E-5, "1E-5"},
        {"smallest plain fraction", 0.0001, "0.0001"},
        {"large number in exponent form", 1.5E20, "1.5E20"},
        {"negative small number", -2.5E-7, "-2.5E-7"},
        {"sixteen digits in exponent form", 1E15, "1E15"},
        {"fifteen digits plain", 123456789012345.0, "123456789012345"},
        {"binary rounding hidden", 0.1 + 0.2, "0.3"},
        {"third cut at fifteen digits", 1.0 / 3, "0.333333333333333"},
        {"negative fraction", -0.5, "-0.5"},
        {"zero", 0, "0"},
        {"negative zero", -0.0, "0"},
        {"hundred", 100, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatToStr(c.value), c.text);
    }
}

// printf's "%.15G" in the C locale, in the program's form: the exponent without its sign when
// positive and without leading zeros ("1.5E+020" and "1E-05" become "1.5E20" and "1E-5").
// to_chars gives printf's digits with a point whatever locale the test runs under.
QString printfGeneral(double value) {
    // The longest result, such as -1.23456789012345e-308, has 22 characters, so the buffer
    // suffices and the error code of to_chars needs no look.
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer).toUpper();
    const qsizetype e = text.indexOf('E');
    if (e < 0)
        return text;
    // Going through toInt drops the plus sign and the leading zeros: "+20" becomes 20 and "-05"
    // becomes -5.
    return text.left(e + 1) + QString::number(text.mid(e + 1).toInt());
}

TEST(NumberText, FloatToStrMatchesFifteenDigitRoundingForAnyValue) {
    // The fixed seed repeats the same values on each run of a build, so a mismatch can be
    // reproduced.
    std::mt19937_64 random(29);
    // Rounding to fifteen digits can carry a value across a change of notation: 999999999999999.5
    // becomes 1E15, and 0.00009999999999999999 becomes 0.0001.
    QVector<double> values = {
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(), std::numeric_limits<double>::epsilon(),
        std::nextafter(1E15, 0.0), 999999999999999.5, 9.999999999999995E-5, 0.00009999999999999999,
        0.1, 1.0 / 7, 2.0 / 3, 123456789012345.6, 1234567890123456.0, 5E-324, -1E-310,
        // Four decimals or fewer, up to where they stop being exact.
        123456789012.3456, 900719925474.0991, -99999999999.9999, 0.00015, 12.25};
    for (int i = 0; i < 200000; ++i) {
        // Any bit pattern (all exponents, subnormals too), and values as typed: a few decimals.
        const quint64 bits = random();
        double any;
        // memcpy reinterprets the 64 bits as a double without breaking the aliasing rules, as a
        // pointer cast would.
        std::memcpy(&any, &bits, sizeof any);
        // Patterns with all exponent bits set are infinities or NaN, which have no digits to
        // compare.
        if (std::isfinite(any))
            values << any;
        // The remainder is made signed before the subtraction, otherwise values below 1000000000
        // would wrap around. The range is -1000000000 to 999999999, divided by up to 10^11:
        // 250000000 over 10^8 gives 2.5.
        const double typed = double(qint64(random() % 2000000000) - 1000000000) /
                             std::pow(10.0, double(random() % 12));
        // The next double upwards carries a tiny binary excess, which has to vanish or round
        // exactly as in the reference.
        values << typed << typed * 1E10 << std::nextafter(typed, 1E300);
    }
    int mismatches = 0;
    for (double v : values) {
        // Zero is left out because the reference writes "-0" for negative zero where FloatToStr
        // writes "0". The counter stands last but one in the chain, so it rises only on a real
        // mismatch; five are printed and the total is checked below.
        if (FloatToStr(v) != printfGeneral(v) && v != 0 && ++mismatches <= 5)
            ADD_FAILURE() << qPrintable(FloatToStr(v)) << " for " << qPrintable(printfGeneral(v));
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, CurrencyAndMoneyText) {
    struct Case {
        const char* name;
        qint64 units;
        const char* shortest;
        const char* money;
    };
    // A cent is 100 units, and a tie goes to the even cent: 1050 units are 10.5 cents and show
    // $0.10, while 1999950 units are 19999.5 cents and show $200.00. The minus sign follows the
    // rounded amount, so -50 units show $0.00. The most negative qint64 has no positive
    // counterpart, so simply negating it before formatting would overflow.
    const Case cases[] = {
        {"one decimal", 125000, "12.5", "$12.50"},
        {"thousands separator", 12500000, "1250", "$1,250.00"},
        {"four decimals, a cent shown", 125, "0.0125", "$0.01"},
        {"negative whole", -30000, "-3", "-$3.00"},
        {"zero inside the thousands", 13050000, "1305", "$1,305.00"},
        {"negative with separator", -13050000, "-1305", "-$1,305.00"},
        {"zero", 0, "0", "$0.00"},
        {"billions", 12345678901234, "1234567890.1234", "$1,234,567,890.12"},
        {"half cent rounds up into the dollar", 1999950, "199.995", "$200.00"},
        {"half cent to the even cent", 1050, "0.105", "$0.10"},
        {"negative half cent to zero", -50, "-0.005", "$0.00"},
        {"most negative amount", std::numeric_limits<qint64>::min(), "-922337203685477.5808",
         "-$922,337,203,685,477.58"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // CurrToStr keeps up to four decimals and drops trailing zeros, where formatMoney shows
        // two: 125 units give 0.0125 and $0.01.
        EXPECT_EQ(CurrToStr(Currency::fromUnits(c.units)), c.shortest) << c.units;
        EXPECT_EQ(formatMoney(Currency::fromUnits(c.units)), c.money) << c.units;
    }
}

TEST(NumberText, ParsesNumbersWithAPoint) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        double value;
    };
    // Blanks are accepted around a number but not inside it. A value too large for a double is a
    // failure, not infinity, and the words for infinity and NaN are refused as well.
    const Case cases[] = {
        {"decimal point", "2.75", true, 2.75}, {"blanks around a negative", " -12 ", true, -12},
        {"no leading digit", ".5", true, 0.5}, {"no digit after the point", "5.", true, 5},
        {"exponent", "1E-5", true, 1e-5},      {"plus sign and small e", "+3e2", true, 300},
        {"decimal comma", "2,75", false, 0},   {"empty", "", false, 0},
        {"letters", "abc", false, 0},          {"two points", "1.2.3", false, 0},
        {"infinity", "inf", false, 0},         {"not a number", "nan", false, 0},
        {"blank inside", "1 000", false, 0},   {"out of range", "1e999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double value = -99;
        EXPECT_EQ(TryStrToFloat(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        // No row holds -1, so the default cannot be mistaken for a parsed number.
        EXPECT_EQ(StrToFloatDef(c.text, -1), c.ok ? c.value : -1) << c.text;
    }
}

// Whatever the decimal syntax lets through is read to the double Qt's own reader gives: the
// nearest one, long digit strings, the extremes and the tiniest values included.
TEST(NumberText, ReadsNumbersAsQtReadsThem) {
    // 9007199254740993 is 2^53 + 1, which no double can hold; it lies halfway between two doubles
    // and is read as the even one, 9007199254740992.
    for (const char* text :
         {"0", "-0", "+.5", "0.1", "0.30000000000000004", "123456789012345678901234567890",
          "0.1000000000000000055511151231257827021181583404541015625", "1.7976931348623157e308",
          "2.2250738585072014E-308", "4.9e-324", "1e-320", "9007199254740993", "-1.5e-7",
          "00012.50", "1234567890123456789012345678901234567890123456789012345678901234567890.5"}) {
        SCOPED_TRACE(text);
        bool ok = false;
        const double expected = QString(text).toDouble(&ok);
        double value = -99;
        EXPECT_EQ(TryStrToFloat(text, value), ok);
        if (ok) {
            EXPECT_EQ(value, expected);
            // 0 and -0 compare equal, so the sign of "-0" needs a check of its own.
            EXPECT_EQ(std::signbit(value), std::signbit(expected));
        }
    }
    // Some of these begin with a good number, as "1.5f" and "1e5.5" do. The whole text has to fit,
    // so a reader that stops at the first odd character would fail here.
    for (const char* text : {"1e", "e5", "--1", "+-1", "1e+", ".", "-.", "1.5f", "0x10", "1e5.5"}) {
        SCOPED_TRACE(text);
        double value = -99;
        EXPECT_FALSE(TryStrToFloat(text, value));
        EXPECT_EQ(value, -99);
    }
}

TEST(NumberText, ReadsMoneyAsUsersTypeOrSeeIt) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        qint64 units;
    };
    // One dollar sign may stand before the number, after the minus sign if there is one. Thousands
    // commas are accepted here, although TryStrToCurr and TryStrToFloat refuse a comma.
    const Case cases[] = {
        {"thousands comma", "1,250", true, 12500000},
        {"shown money", "$1,250.50", true, 12505000},
        {"blanks around", "  $ 7.25 ", true, 72500},
        {"negative as shown", "-$5.00", true, -50000},
        {"millions", "$1,234,567.89", true, 12345678900},
        {"empty", "", false, 0},
        {"sign only", "$", false, 0},
        {"two signs", "$$5", false, 0},
        {"sign after the number", "5$", false, 0},
        {"sign after the minus sign's number", "-5$", false, 0},
        {"blank inside", "1 000", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Currency value = Currency::fromUnits(-1);
        EXPECT_EQ(parseMoneyText(c.text, value), c.ok) << c.text;
        // A refused text must leave the amount as it was, here the preset -1.
        EXPECT_EQ(value.units(), c.ok ? c.units : -1) << c.text;
    }
    // What the program shows reads back as the same amount.
    for (const qint64 units : {0LL, 12505000LL, -50000LL, 99999999900LL}) {
        // The amounts in this loop are whole cents, because formatMoney drops the rest: 125 units
        // would show as $0.01 and read back as 100.
        Currency back;
        ASSERT_TRUE(parseMoneyText(formatMoney(Currency::fromUnits(units)), back));
        EXPECT_EQ(back.units(), units);
    }
}

TEST(NumberText, ParsesIntegers) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        int value;
    };
    // One above the largest int has to fail instead of wrapping to a negative number, and "2.5" is
    // refused, not cut to 2.
    const Case cases[] = {{"digits", "42", true, 42},
                          {"blanks around a negative", " -7 ", true, -7},
                          {"plus sign", "+3", true, 3},
                          {"fraction", "2.5", false, 0},
                          {"empty", "", false, 0},
                          {"trailing letter", "12a", false, 0},
                          {"largest", "2147483647", true, 2147483647},
                          {"beyond the largest", "2147483648", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int value = -99;
        EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(StrToIntDef(c.text, -1), c.ok ? c.value : -1) << c.text;
    }
}

TEST(NumberText, ParsesCurrencyFromTheDigits) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        qint64 units;
    };
    // Ties go to the even unit: 0.00015 is 1.5 units and becomes 2, -0.00035 is -3.5 units and
    // becomes -4, and 1.00005 is 10000.5 units and becomes 10000. The largest amount has nineteen
    // digits, more than a double can keep, so reading by way of a double would lose the last ones.
    // 1e15 means 10^19 units, which is beyond qint64.
    const Case cases[] = {
        {"one decimal", "12.5", true, 125000},
        {"four decimals", "0.0125", true, 125},
        {"negative whole", "-3", true, -30000},
        {"half unit to the even zero", "0.00005", true, 0},
        {"half unit to the even two", "0.00015", true, 2},
        {"just over half a unit", "0.000051", true, 1},
        {"exponent", "1.5E2", true, 1500000},
        {"negative exponent", "125e-4", true, 125},
        {"blanks around", " 7 ", true, 70000},
        {"largest amount", "922337203685477.5807", true, std::numeric_limits<qint64>::max()},
        {"beyond the largest amount", "922337203685477.5808", false, 0},
        {"leading zeros", "000000000000000000000012.5", true, 125000},
        {"zero with an exponent", "0e5", true, 0},
        {"twenty digits of units", "1e15", false, 0},
        {"many dropped digits", "0.000049999999999999999999", true, 0},
        {"half unit after many digits", "1.00005000000000000000", true, 10000},
        {"negative half unit to odd", "-0.00035", true, -4},
        {"decimal comma", "1,5", false, 0},
        {"currency sign", "$5", false, 0},
        {"empty", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Currency value = Currency::fromUnits(-99);
        EXPECT_EQ(TryStrToCurr(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value.units(), c.units) << c.text;
        }
    }
}

} // namespace
