// Product-range premiums and options, the price update of the placed components and its notice.
#include "costing/product_ranges.h"
#include "costing_tables.h"

#include <gtest/gtest.h>

namespace {

// Holds a catalogue with two component types, of which only type 10 is given a standard rate of
// 100. Each test adds its own bill-of-materials lines through line(), so what a premium is made of
// can be read from the test body.
class ProductRanges : public ::testing::Test {
protected:
    void SetUp() override {
        t.addType(10, "Double Socket");
        // The rate must be set before the next addType: the edit goes to the current catalogue
        // row, which here is still type 10.
        t.components.edit();
        t.components.setValue("StandardRate", QVariant::fromValue(Currency::fromInt(100)));
        t.components.post();
        t.addType(20, "Fan");
    }
    // Adds a line of quantity 1 and writes its marked-up cost by hand, so a premium can be checked
    // without first calculating a bill of materials. It relies on addLine leaving the cursor on
    // the new line.
    void line(int type, const QString& range, double markedUpCost) {
        t.addLine(type, "TPS25", 1, range);
        t.bom.edit();
        t.bom.setValue("MarkedUpCost", QVariant::fromValue(Currency::fromDouble(markedUpCost)));
        t.bom.post();
    }
    double premium(int type, const QString& range, const QString& defaultRange = "A") {
        return productRangePremium(t.components, t.bom, type, range, defaultRange).toDouble();
    }
    CostingTables t;
};

// For type 10, range B sums to 14 and the default A to 10, so the premium is 4. A compare range
// without lines for the type gives 0, not 0 - 10 = -10, whereas a missing default range just
// subtracts nothing: 7.5 - 0 for type 20.
TEST_F(ProductRanges, PremiumIsTheRangeSumLessTheDefaultSum) {
    line(10, "A", 10);
    line(10, "B", 14);
    line(20, "B", 7.5); // no line in the default range: the whole sum
    struct Case {
        const char* name;
        int type;
        QString range;
        QString defaultRange;
        double expected;
    } cases[] = {
        {"compare range B", 10, "B", "A", 4},
        {"the default range itself", 10, "A", "A", 0},
        {"a range without lines", 10, "C", "A", 0},
        {"ranges compared exactly", 10, "b", "A", 0},
        {"only lines in the compare range", 20, "B", "A", 7.5},
        {"no compare range", 10, "", "A", 0},
        {"no default range", 10, "B", "", 0},
        {"a type not in the catalogue", 30, "B", "A", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(premium(c.type, c.range, c.defaultRange), c.expected);
    }
}

// Both functions have to look past the caller's filter, which hides the very type they are asked
// about, and then put back the filter switch and the catalogue cursor. Callers may be showing
// these tables, so a lost position or filter would be visible there.
TEST_F(ProductRanges, TheFunctionsLeaveTheFilterSwitchAndTheCatalogueRow) {
    line(10, "ECO", 10);
    line(10, "PRO", 12);
    line(10, "ECO", 1);
    line(20, "PR", 3);
    line(10, "PR", 4); // its name is part of an earlier range's name
    t.bom.setFilter("ComponentTypeID = 20");
    t.bom.setFiltered(true);
    // Row 2 is type 20 while the calls below ask for type 10, so a function that moves the cursor
    // and leaves it there is caught.
    t.components.setRecNo(2);

    // Names are collected in line order, each after a blank. The second ECO is not repeated, and
    // PR is left out too, because the text gathered so far already contains it inside PRO.
    EXPECT_EQ(productRangeOptions(t.components, t.bom, 10, "ECO"), " ECO PRO");
    EXPECT_TRUE(t.bom.filtered());
    EXPECT_EQ(t.bom.recordCount(), 1);
    EXPECT_EQ(t.components.recNo(), 2);
    // Both ECO lines count towards the default sum: 12 - (10 + 1) = 1.
    EXPECT_DOUBLE_EQ(premium(10, "PRO", "ECO"), 12 - 11);
    EXPECT_TRUE(t.bom.filtered());
    EXPECT_EQ(t.components.recNo(), 2);

    // Without a default range, or for a type not in the catalogue, there are no options at all.
    EXPECT_EQ(productRangeOptions(t.components, t.bom, 10, ""), "");
    EXPECT_EQ(productRangeOptions(t.components, t.bom, 99, "ECO"), "");
}

// An empty name still gets its separating blank, and the check for repeats does not stop it. The
// text grows from " " to "  ECO" and then to "  ECO ".
TEST_F(ProductRanges, LinesWithoutARangeAddALoneBlankEach) {
    line(10, "", 1);
    line(10, "ECO", 1);
    line(10, "", 1);
    EXPECT_EQ(productRangeOptions(t.components, t.bom, 10, "ECO"), "  ECO ");
}

TEST_F(ProductRanges, TheNoticeIsInEnglishWithItsTrailingBlank) {
    // The default locale belongs to the whole process, so it is kept here and restored at the end;
    // otherwise later tests would run in German. The EXPECT checks in between do not return early,
    // so the restoring line is reached even when one fails.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The seconds are dropped from the notice, not rounded: 14:07:31 shows as 14:07.
    const QDateTime at(QDate(2025, 3, 5), QTime(14, 7, 31));
    EXPECT_EQ(priceUpdateNotice("B", at), "Component Prices updated to B at 05-Mar-25 14:07 ");
    EXPECT_EQ(priceUpdateNotice("", QDateTime(QDate(2025, 12, 1), QTime(9, 5))),
              "Component Prices updated at 01-Dec-25 09:05 ");
    QLocale::setDefault(before);
}

// Runs the price update on the placed components with a premium chosen by the test: type 10 gets
// the given amount, other types get zero and so do not need the markup factor.
class PriceUpdate : public ProductRanges {
protected:
    PriceUpdateResult update(const QString& markup, bool clearSpecial, double premiumOf10) {
        PriceUpdateInput in;
        in.markupText = markup;
        in.clearSpecialPrices = clearSpecial;
        in.premium = [premiumOf10](int type) {
            return type == 10 ? Currency::fromDouble(premiumOf10) : Currency();
        };
        return updatePlacedComponentPrices(in, t);
    }
    // Moves the cursor of the placed components to the row it reads.
    double rate(int row) {
        t.placed.setRecNo(row);
        return moneyOf(t.placed, "StandardRate");
    }
};

// The premium is 14 - 10 = 4 and is marked up before it is added: 100 + 4 * 1.5 = 106 replaces the
// old rate of 90.
TEST_F(PriceUpdate, TheRateIsTheCatalogueRatePlusTheMarkedUpPremium) {
    line(10, "A", 10);
    line(10, "B", 14);
    t.place(1, 10, 90);
    const PriceUpdateResult r = update("1.5", false, premium(10, "B"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.updatedPrices, 1);
    EXPECT_DOUBLE_EQ(rate(1), 106);

    // While B stays chosen the totals add its premium on top of the re-priced rate.
    ProjectTotalsInput in = t.totalsInput("1.5");
    in.compareRange = "B";
    in.productRangePremium = [this](int type, const QString& range) {
        return productRangePremium(t.components, t.bom, type, range, "A");
    };
    ASSERT_TRUE(t.totals(in).ok);
    t.sumByTypeAndPrice.first();
    // The new rate is marked up once more, 106 * 1.5 = 159, and the premium is reported separately
    // as 4 * 1.5 = 6.
    EXPECT_DOUBLE_EQ(moneyOf(t.sumByTypeAndPrice, "MarkedUpPrice"), 159);
    EXPECT_DOUBLE_EQ(moneyOf(t.sumTotalOnly, "ProductRangePremium"), 6);
}

TEST_F(PriceUpdate, CountsUpdatedRatesAndOverwrittenSpecialPrices) {
    t.place(1, 10, 100);     // already current
    t.place(1, 10, 100, 55); // current, with a special price
    t.place(1, 10, 80);      // out of date
    t.place(1, 99, 5, 3);    // a type not in the catalogue is skipped
    struct Case {
        const char* name;
        bool clearSpecial;
        int updated;
        int overwritten;
    } cases[] = {{"special prices kept", false, 1, 0}, {"special prices cleared", true, 0, 1}};
    // The cases share the same rows, so their order matters. The first run raises the third rate
    // from 80 to 100, which leaves the second run no rate to update, only the special price of 55
    // to clear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceUpdateResult r = update("1.0", c.clearSpecial, 0);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.updatedPrices, c.updated);
        EXPECT_EQ(r.overwrittenSpecialPrices, c.overwritten);
    }
    t.placed.setRecNo(2);
    EXPECT_DOUBLE_EQ(moneyOf(t.placed, "SpecialPrice"), 0);
    t.placed.setRecNo(4);
    EXPECT_DOUBLE_EQ(moneyOf(t.placed, "SpecialPrice"), 3);
    EXPECT_DOUBLE_EQ(rate(4), 5);
    // Nothing left to do.
    const PriceUpdateResult again = update("1.0", true, 0);
    EXPECT_EQ(again.updatedPrices + again.overwrittenSpecialPrices, 0);
}

// The first row could be re-priced without the factor, and the second cannot. Both must keep their
// rate of 1, so a failure on a later row may not leave earlier rows already changed.
TEST_F(PriceUpdate, ABadFactorChangesNothing) {
    t.place(1, 20, 1); // out of date, and its type has no premium
    t.place(1, 10, 1); // needs the factor
    for (const char* factor : {"", ".", "1..2"}) {
        SCOPED_TRACE(factor);
        const PriceUpdateResult r = update(factor, true, 4);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QString("'%1' is not a valid floating point value").arg(factor));
        EXPECT_DOUBLE_EQ(rate(1), 1);
        EXPECT_DOUBLE_EQ(rate(2), 1);
    }
    // Without a premium the factor is never read.
    EXPECT_TRUE(update("", false, 0).ok);
}

// The flag is raised while the object lives and lowered by its destructor, so it also comes down
// when an exception unwinds the block.
TEST(BusyFlagTest, ComesDownHoweverTheWorkEnds) {
    int tag = 0;
    try {
        const BusyFlag busy(tag);
        EXPECT_EQ(tag, 1);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(tag, 0);
}

} // namespace
