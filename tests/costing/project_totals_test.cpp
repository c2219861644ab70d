// The project totals and the five price summaries, with no window.
#include "costing_tables.h"

#include <gtest/gtest.h>

namespace {

// Rebuilds the project totals over a small catalogue and reads back what the rebuild wrote to the
// price summaries and the totals row. A test places components, may add additional items, adjusts
// the input made by totalsInput, calls totals and then reads the tables. The tables belong to the
// fixture, so a second totals call in one test meets the rows of the first, and several tests
// depend on that. Field reads take the row the cursor is on, so a summary with more than one row
// needs rowWith or first before its figures are read.
class Totals : public ::testing::Test, public CostingTables {
protected:
    void SetUp() override {
        addType(10, "Double Socket", "Power");
        addType(20, "Downlight", "Lighting");
        // The fourth argument of types 30 and 40 is a flag of "0" and a blank one. Components of
        // both must stay out of the summaries, while types 10 and 20, added without that argument,
        // are counted.
        addType(30, "Hidden Type", "Power", "0");
        addType(40, "Blank Flag", "Power", "");
    }
    // The row of the table whose field has the value (the cursor moves there).
    bool rowWith(VirtualTable& t, const QString& field, const QVariant& value) {
        // The result tells whether a row was found. Callers assert on it, because after a failed
        // search the figures would be read from some other row.
        return t.locate(field, value);
    }
};

TEST_F(Totals, MarkedUpPricesRoundToCentsAndSpecialPricesFollowTheBox) {
    struct Case {
        const char* name;
        const char* markup;
        bool includeSpecials;
        double rate, special, price, marked;
    } cases[] = {
        {"markup rounded to the cent", "1.15", false, 19.99, 0, 19.99, 22.99}, // 22.9885
        {"special price unchanged", "1.2", false, 0, 50, 50, 50},
        {"special price marked up too", "1.2", true, 0, 50, 50, 60},
        {"markup of nothing", "0", false, 10, 0, 10, 0},
        {"except an unmarked special price", "0", false, 10, 7, 7, 7},
        {"tiny markup rounded down", "1.005", false, 0.5, 0, 0.5, 0.5}, // 0.5025 -> 0.50
        {"exact tie to the even cent, down", "0.5", false, 0.25, 0, 0.25, 0.12},
        {"exact tie to the even cent, up", "0.5", false, 0.75, 0, 0.75, 0.38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table of placed components. Without this the second case's 50 would
        // stand beside the first case's 19.99 and give two price rows.
        placed.emptyTable();
        place(1, 10, c.rate, c.special);
        ProjectTotalsInput in = totalsInput(c.markup);
        in.includeSpecialPrices = c.includeSpecials;
        // A premium is never given to a specially priced component.
        in.productRangePremium = [](int, const QString&) { return Currency::fromInt(5); };
        ASSERT_TRUE(totals(in).ok);
        ASSERT_EQ(sumByTypeAndPrice.recordCount(), 1);
        EXPECT_DOUBLE_EQ(moneyOf(sumByTypeAndPrice, "Price"), c.price);
        EXPECT_DOUBLE_EQ(moneyOf(sumByTypeAndPrice, "MarkedUpPrice"), c.marked);
        EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ComponentsTotal"), c.marked);
        // The condition is the special price and not the box, so the case where a special price is
        // marked up also checks that it gets no premium.
        if (c.special != 0) {
            EXPECT_EQ(sumByTypeAndPrice.asString("PremiumPrice"), "");
            EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ProductRangePremium"), 0);
        }
    }
}

// Three components of one type, plan and price make one price row, 3 x 12.50 = 37.50, whose
// Comments names each comment once. The list by comment splits the same three into A twice and B
// once, so its counts add up to the count of the price row.
TEST_F(Totals, CommentsAreMergedOnceAndCountedPerComment) {
    for (const char* comment : {"A", "B", "A"})
        place(1, 10, 12.5, 0, comment);
    ASSERT_TRUE(totals(totalsInput()).ok);

    ASSERT_EQ(sumByTabAndTypeAndPrice.recordCount(), 1);
    EXPECT_EQ(sumByTabAndTypeAndPrice.asInteger("Count"), 3);
    EXPECT_EQ(sumByTabAndTypeAndPrice.asString("Comments"), "A, B");
    EXPECT_DOUBLE_EQ(moneyOf(sumByTabAndTypeAndPrice, "MarkedUpTotal"), 37.5);
    EXPECT_EQ(sumByTypeAndPrice.asString("Comments"), "A, B");
    EXPECT_DOUBLE_EQ(moneyOf(sumByTypeAndPrice, "PriceTotal"), 37.5);

    ASSERT_EQ(listByTypeAndComment.recordCount(), 2);
    // The list is read in its display order, so A comes before B although the cursor may stand
    // elsewhere after the rebuild.
    listByTypeAndComment.first();
    EXPECT_EQ(listByTypeAndComment.asString("Comment"), "A");
    EXPECT_EQ(listByTypeAndComment.asInteger("Count"), 2);
    listByTypeAndComment.next();
    EXPECT_EQ(listByTypeAndComment.asString("Comment"), "B");
    EXPECT_EQ(listByTypeAndComment.asInteger("Count"), 1);
    EXPECT_EQ(listByTypeAndComment.asString("Category"), "Power");
}

// The two components without a comment form their own row with a count of 2, sorted ahead of
// Chrome. In the merged Comments they leave neither text nor a stray separator.
TEST_F(Totals, AnEmptyCommentIsAValueOfItsOwnButAddsNothingToComments) {
    place(1, 10, 1, 0, "");
    place(1, 10, 1, 0, "Chrome");
    place(1, 10, 1, 0, "");
    ASSERT_TRUE(totals(totalsInput()).ok);
    EXPECT_EQ(sumByTypeAndPrice.asString("Comments"), "Chrome");
    ASSERT_EQ(listByTypeAndComment.recordCount(), 2);
    listByTypeAndComment.first();
    EXPECT_EQ(listByTypeAndComment.asString("Comment"), "");
    EXPECT_EQ(listByTypeAndComment.asInteger("Count"), 2);
}

// The three components at 100 are left out for different reasons: two by their flag, one because
// its type is not in the catalogue. The one counted component costs 8, so a single wrong inclusion
// would show both as an extra row and in the total.
TEST_F(Totals, UnpricedAndUnknownTypesAreInNoTable) {
    place(1, 30, 100);
    place(1, 40, 100);
    place(1, 99, 100); // not in the catalogue
    place(2, 20, 8);
    ASSERT_TRUE(totals(totalsInput()).ok);
    for (VirtualTable* t : {&sumByTab, &sumByTabAndTypeAndPrice, &sumByTypeAndPrice, &sumByType,
                            &listByTypeAndComment}) {
        SCOPED_TRACE(t->name().toStdString());
        ASSERT_EQ(t->recordCount(), 1);
        // fieldIndex is negative for a field the table does not have, so the type is checked only
        // in the summaries that carry it.
        if (t->fieldIndex("ComponentTypeID") >= 0) {
            EXPECT_EQ(t->asInteger("ComponentTypeID"), 20);
        }
    }
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ComponentsTotal"), 8);
}

// The standard rate is marked up, 30 x 1.1 = 33, and the special price of 25 is left as it is,
// giving 58 in all. Price is part of the key of the price summaries, hence two rows there, but not
// of the summary by type, which joins both components in one row with a count of 2.
TEST_F(Totals, OneTypeAtTwoPricesGivesTwoPriceRowsAndOneTypeRow) {
    place(1, 10, 30);
    place(2, 10, 30, 25);
    ASSERT_TRUE(totals(totalsInput("1.1")).ok);
    EXPECT_EQ(sumByTypeAndPrice.recordCount(), 2);
    ASSERT_EQ(sumByType.recordCount(), 1);
    EXPECT_EQ(sumByType.asInteger("Count"), 2);
    EXPECT_EQ(sumByTabAndTypeAndPrice.recordCount(), 2);
    ASSERT_EQ(sumByTab.recordCount(), 2);
    ASSERT_TRUE(rowWith(sumByTab, "TabLocationTag", 1));
    EXPECT_DOUBLE_EQ(moneyOf(sumByTab, "Total"), 33);
    ASSERT_TRUE(rowWith(sumByTab, "TabLocationTag", 2));
    EXPECT_DOUBLE_EQ(moneyOf(sumByTab, "Total"), 25);
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ComponentsTotal"), 58);
}

// The additions are 100 + 40 + 7 = 147 in each case. An exempt amount moves from the taxable to
// the exempt figure and also leaves the project total: 1000 + 147 = 1147, less 100 gives 1047 in
// the first case.
TEST_F(Totals, AdditionalItemsAreExemptOnlyWithATaxTheBoxAndTheDesignatedText) {
    place(1, 10, 1000);
    addAdditional("Council fee EXEMPT", 100);
    addAdditional("Scaffolding", 40);
    addAdditional("Permit (exe", 7); // only the first half of the designated text
    // The first case meets the three conditions together and the others each break one. The rate
    // is judged by its value, so "0.00" is no tax, and a rate that is not a number counts as no
    // tax instead of failing the rebuild.
    struct Case {
        const char* name;
        const char* rate;
        bool box;
        const char* text;
        double exempt;
    } cases[] = {
        {"exempt text in any case", "15", true, "exempt", 100},
        {"box clear", "15", false, "exempt", 0},
        {"no tax", "0.00", true, "exempt", 0},
        {"tax rate not a number", "abc", true, "exempt", 0},
        {"an empty text exempts nothing", "15", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectTotalsInput in = totalsInput();
        in.taxRateText = c.rate;
        in.exemptAdditionalItems = c.box;
        in.exemptText = c.text;
        ASSERT_TRUE(totals(in).ok);
        EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "AdditionsTotal"), 147);
        EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "AdditionsExemptTotal"), c.exempt);
        EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "AdditionsTaxableTotal"), 147 - c.exempt);
        EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ProjectTotal"), 1147 - c.exempt);
        EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "TotalIncludingPremium"), 1147 - c.exempt);
    }
}

// The exempt item still counts in AdditionsTotal, but the project total falls back to the
// components alone: 1000 + 100 - 100 = 1000.
TEST_F(Totals, AnExemptItemOfAHundredLeavesTheComponentsAsTheTaxableTotal) {
    place(1, 10, 1000);
    addAdditional("Exempt item", 100);
    ProjectTotalsInput in = totalsInput();
    in.exemptAdditionalItems = true;
    in.exemptText = "Exempt";
    ASSERT_TRUE(totals(in).ok);
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "AdditionsTotal"), 100);
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "AdditionsExemptTotal"), 100);
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ProjectTotal"), 1000);
}

TEST_F(Totals, NoComponentsGiveOneRowOfZerosAndEmptySummaries) {
    // A previous run's rows and bill-of-materials figures are all replaced.
    place(1, 10, 5);
    ASSERT_TRUE(totals(totalsInput()).ok);
    // A figure is put in by hand so that the row holds something besides what the first run
    // computed; the second run must bring this field back to zero too.
    sumTotalOnly.edit();
    sumTotalOnly.setValue("ProjectBOMTotal", QVariant::fromValue(Currency::fromInt(9)));
    sumTotalOnly.post();
    placed.emptyTable();
    ASSERT_TRUE(totals(totalsInput("")).ok); // the factor is not read
    ASSERT_EQ(sumTotalOnly.recordCount(), 1);
    // The loop goes over the field definitions and not a list of names, so a field added to the
    // totals row is checked as well. A field must hold a zero, not null.
    for (const FieldDef& f : sumTotalOnly.fieldDefs()) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_FALSE(sumTotalOnly.isNull(f.name));
        EXPECT_EQ(sumTotalOnly.asFloat(f.name), 0);
    }
    // A new field in the totals row changes this number, which must then be raised here.
    EXPECT_EQ(sumTotalOnly.fieldCount(), 13);
    for (VirtualTable* t : {&sumByTab, &sumByTabAndTypeAndPrice, &sumByTypeAndPrice, &sumByType,
                            &listByTypeAndComment})
        EXPECT_TRUE(t->isEmpty()) << t->name().toStdString();
}

// The first rebuild gives 10 x 1.5 = 15 and additions of 3. While the markup cannot be read those
// figures stay, and the first good markup afterwards takes in both components: (10 + 4) x 2 = 28.
TEST_F(Totals, AMarkupThatIsNotANumberLeavesEveryTableAsItWas) {
    place(1, 10, 10, 0, "first");
    addAdditional("Fee", 3);
    ASSERT_TRUE(totals(totalsInput("1.5")).ok);
    // Makes the kept tables out of date on purpose. A rebuild that wrote anything before refusing
    // the markup would show a second type row for type 20.
    place(1, 20, 4);
    for (const char* markup : {"", ".", "1..2", "1.2.3"}) {
        SCOPED_TRACE(markup);
        const ProjectTotalsResult r = totals(totalsInput(markup));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "'" + QString(markup) + "' is not a valid floating point value");
        EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ComponentsTotal"), 15);
        EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "AdditionsTotal"), 3);
        EXPECT_EQ(sumByType.recordCount(), 1);
        EXPECT_EQ(listByTypeAndComment.recordCount(), 1);
    }
    ASSERT_TRUE(totals(totalsInput("2")).ok);
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ComponentsTotal"), 28);
}

// The figures a rebuild returns are those the totals row holds after it, also when it keeps the
// row because the markup is not a number.
TEST_F(Totals, TheReturnedFiguresAreThoseOfTheRowAfterTheRebuild) {
    // Compares the figures as Currency, so the returned struct and the row must agree exactly and
    // not just within a floating-point tolerance.
    const auto expectRowHolds = [this](const ProjectTotals& t) {
        const std::pair<Currency, const char*> figures[] = {
            {t.components, "ComponentsTotal"},
            {t.additions, "AdditionsTotal"},
            {t.additionsExempt, "AdditionsExemptTotal"},
            {t.additionsTaxable, "AdditionsTaxableTotal"},
            {t.project, "ProjectTotal"},
            {t.productRangePremium, "ProductRangePremium"},
            {t.totalIncludingPremium, "TotalIncludingPremium"},
        };
        for (const auto& [figure, field] : figures)
            EXPECT_EQ(figure, sumTotalOnly.asCurrency(field)) << field;
    };
    place(1, 10, 1000);
    addAdditional("Council fee EXEMPT", 100);
    addAdditional("Scaffolding", 40);
    ProjectTotalsInput in = totalsInput();
    in.exemptAdditionalItems = true;
    in.exemptText = "exempt";
    in.productRangePremium = [](int, const QString&) { return Currency::fromInt(5); };
    // Components 1000 and the taxable additions of 40 make the project 1040; the one component's
    // premium of 5 brings it to 1045. The exempt 100 is in additions only.
    const ProjectTotalsResult first = totals(in);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.totals.components, Currency::fromInt(1000));
    EXPECT_EQ(first.totals.additions, Currency::fromInt(140));
    EXPECT_EQ(first.totals.additionsExempt, Currency::fromInt(100));
    EXPECT_EQ(first.totals.additionsTaxable, Currency::fromInt(40));
    EXPECT_EQ(first.totals.project, Currency::fromInt(1040));
    EXPECT_EQ(first.totals.productRangePremium, Currency::fromInt(5));
    EXPECT_EQ(first.totals.totalIncludingPremium, Currency::fromInt(1045));
    expectRowHolds(first.totals);

    // Had the next rebuild gone through, the components would be 1500 and the exempt additions
    // 160. The refused markup must return the old 1040 and 100 instead.
    place(1, 10, 500);
    addAdditional("Permit EXEMPT", 60);
    in.markupText = "1..2";
    const ProjectTotalsResult kept = totals(in);
    ASSERT_FALSE(kept.ok);
    EXPECT_EQ(kept.totals.project, Currency::fromInt(1040));
    EXPECT_EQ(kept.totals.additionsExempt, Currency::fromInt(100));
    expectRowHolds(kept.totals);

    // A row not yet written holds no figures.
    sumTotalOnly.emptyTable();
    // The markup is still the unreadable one. With no row to keep, the returned figures are zero,
    // and the failed rebuild does not add a row to carry them.
    const ProjectTotalsResult none = totals(in);
    ASSERT_FALSE(none.ok);
    EXPECT_EQ(none.totals.project, Currency());
    EXPECT_EQ(none.totals.totalIncludingPremium, Currency());
    EXPECT_TRUE(sumTotalOnly.isEmpty());
}

// The premium is rounded per component before it is multiplied. The sockets of plan 1 give 2 x
// 1.38 = 2.76 and its fan -2.75, leaving 0.01, where rounding only the sum would have left
// nothing. Plan 2 adds -2.75, so the project's premium is -2.74, and the components at 100 x 1.1 =
// 110 become 107.26 with it.
TEST_F(Totals, PremiumsAreMarkedUpSummedAndShownAsMoney) {
    addType(50, "Fan", "Power");
    place(1, 10, 20);
    place(1, 10, 20);
    place(1, 50, 30);
    place(2, 50, 30);
    ProjectTotalsInput in = totalsInput("1.1");
    in.compareRange = "PRO";
    // +2.50 for the sockets, -2.50 for the fans: plan 1 ends at exactly 0.
    in.productRangePremium = [](int type, const QString& range) {
        // Proves that compareRange is handed on to the callback. It has to be an EXPECT, since an
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(range, "PRO");
        return type == 10 ? Currency::fromDouble(1.25) : Currency::fromDouble(-2.5);
    };
    ASSERT_TRUE(totals(in).ok);
    // 1.25 x 1.1 = 1.375 (a little over in floating point) -> 1.38; -2.5 x 1.1 -> -2.75.
    ASSERT_TRUE(rowWith(sumByTab, "TabLocationTag", 1));
    EXPECT_NEAR(moneyOf(sumByTab, "PremiumTotalSum"), 0.01, 1e-9);
    EXPECT_EQ(sumByTab.asString("PremiumTotal"), "$0.01");
    ASSERT_TRUE(rowWith(sumByTab, "TabLocationTag", 2));
    EXPECT_EQ(sumByTab.asString("PremiumTotal"), "-$2.75");
    ASSERT_TRUE(rowWith(sumByTypeAndPrice, "ComponentTypeID", 10));
    EXPECT_EQ(sumByTypeAndPrice.asString("PremiumPrice"), "$1.38");
    EXPECT_EQ(sumByTypeAndPrice.asString("PremiumTotal"), "$2.76");
    ASSERT_TRUE(rowWith(sumByTypeAndPrice, "ComponentTypeID", 50));
    EXPECT_EQ(sumByTypeAndPrice.asString("PremiumPrice"), "-$2.75");
    EXPECT_EQ(sumByTypeAndPrice.asString("PremiumTotal"), "-$5.50");
    EXPECT_NEAR(moneyOf(sumTotalOnly, "ProductRangePremium"), -2.74, 1e-9);
    EXPECT_NEAR(moneyOf(sumTotalOnly, "TotalIncludingPremium"), 107.26, 1e-9);
}

// A price row is keyed by the unmarked price, so the 20.00 special and the 20.00 rate meet in one
// row although their marked-up prices differ. The price rows and the plan rows then reach their
// premiums in different ways, and the figures below hold both apart.
TEST_F(Totals, ASpecialPriceEqualToTheRateSharesThePriceRowOfItsPlanAndType) {
    // Standard and special at the same 20.00 on one plan, comments changing from row to row.
    const struct {
        double special;
        const char* comment;
    } rows[] = {{0, "B"}, {20, "A"}, {0, "C"}, {0, "B"}, {20, "A"}, {0, "A"}, {20, ""}};
    for (const auto& r : rows)
        place(1, 10, 20, r.special, r.comment);
    place(2, 10, 20, 0, "D");
    ProjectTotalsInput in = totalsInput("1.1");
    in.compareRange = "PRO";
    in.productRangePremium = [](int, const QString&) { return Currency::fromDouble(1.25); };
    ASSERT_TRUE(totals(in).ok);

    ASSERT_EQ(sumByTabAndTypeAndPrice.recordCount(), 2);
    ASSERT_TRUE(rowWith(sumByTabAndTypeAndPrice, "TabLocationTag", 1));
    EXPECT_EQ(sumByTabAndTypeAndPrice.asInteger("Count"), 7);
    // Comments in the order first met, whichever price they came with.
    EXPECT_EQ(sumByTabAndTypeAndPrice.asString("Comments"), "B, A, C");
    // The first row met sets the marked-up price: a standard rate, marked up.
    EXPECT_DOUBLE_EQ(moneyOf(sumByTabAndTypeAndPrice, "MarkedUpPrice"), 22);
    // The premium of a price row is 1.38 times the running count at its last standard component: 6
    // x 1.38 = 8.28 here. The seventh row is a special one and does not raise it.
    EXPECT_EQ(sumByTabAndTypeAndPrice.asString("PremiumPrice"), "$1.38");
    // The compare total is of the rows counted up to the last standard one (the sixth).
    EXPECT_EQ(sumByTabAndTypeAndPrice.asString("PremiumTotal"), "$8.28");

    ASSERT_EQ(sumByTypeAndPrice.recordCount(), 1);
    // Across both plans the component of plan 2 is the eighth and a standard one, so the compare
    // total takes in all of them: 8 x 1.38 = 11.04.
    EXPECT_EQ(sumByTypeAndPrice.asInteger("Count"), 8);
    EXPECT_EQ(sumByTypeAndPrice.asString("Comments"), "B, A, C, D");
    EXPECT_EQ(sumByTypeAndPrice.asString("PremiumTotal"), "$11.04");

    // Four standard rows of plan 1 at 22.00 and three special ones at 20.00; plan 2 one at 22.00.
    ASSERT_TRUE(rowWith(sumByTab, "TabLocationTag", 1));
    EXPECT_DOUBLE_EQ(moneyOf(sumByTab, "Total"), 148);
    // The plan adds up premiums of standard components only, 4 x 1.38 = 5.52. With the one of plan
    // 2 the project has 5 x 1.38 = 6.90.
    EXPECT_EQ(sumByTab.asString("PremiumTotal"), "$5.52");
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ComponentsTotal"), 170);
    EXPECT_NEAR(moneyOf(sumTotalOnly, "ProductRangePremium"), 6.9, 1e-9);

    // Per comment: A x3, B x2, C x1, D x1 and the empty comment x1, in their display order.
    const std::pair<const char*, int> perComment[] = {
        {"", 1}, {"A", 3}, {"B", 2}, {"C", 1}, {"D", 1}};
    ASSERT_EQ(listByTypeAndComment.recordCount(), 5);
    listByTypeAndComment.first();
    for (const auto& [comment, count] : perComment) {
        SCOPED_TRACE(comment);
        EXPECT_EQ(listByTypeAndComment.asString("Comment"), comment);
        EXPECT_EQ(listByTypeAndComment.asInteger("Count"), count);
        listByTypeAndComment.next();
    }
    ASSERT_EQ(sumByType.recordCount(), 1);
    EXPECT_EQ(sumByType.asInteger("Count"), 8);
}

TEST_F(Totals, ASpecialPriceMetFirstLeavesTheStandardRowsTheirPremium) {
    // The price row is made by the special one; the standard ones after it bring the premium.
    place(1, 10, 20, 20, "A");
    place(1, 10, 20, 0, "B");
    place(1, 10, 20, 0, "B");
    ProjectTotalsInput in = totalsInput("1.1");
    in.compareRange = "PRO";
    in.productRangePremium = [](int, const QString&) { return Currency::fromDouble(1.25); };
    ASSERT_TRUE(totals(in).ok);
    ASSERT_EQ(sumByTabAndTypeAndPrice.recordCount(), 1);
    sumByTabAndTypeAndPrice.first();
    EXPECT_EQ(sumByTabAndTypeAndPrice.asInteger("Count"), 3);
    EXPECT_EQ(sumByTabAndTypeAndPrice.asString("PremiumPrice"), "$1.38");
    EXPECT_EQ(sumByTabAndTypeAndPrice.asString("PremiumTotal"), "$4.14");
    sumByTypeAndPrice.first();
    EXPECT_EQ(sumByTypeAndPrice.asString("PremiumTotal"), "$4.14");
}

// A premium of 4 and one of -4 make a sum of 0. The number field keeps the 0 while the text field
// is left blank, so the text shows no "$0.00".
TEST_F(Totals, APlanWhosePremiumsCancelOutShowsNoPremiumText) {
    place(1, 10, 20);
    place(1, 20, 20);
    ProjectTotalsInput in = totalsInput("1");
    in.compareRange = "ECO";
    in.productRangePremium = [](int type, const QString&) {
        return Currency::fromInt(type == 10 ? 4 : -4);
    };
    ASSERT_TRUE(totals(in).ok);
    ASSERT_EQ(sumByTab.recordCount(), 1);
    EXPECT_DOUBLE_EQ(moneyOf(sumByTab, "PremiumTotalSum"), 0);
    EXPECT_EQ(sumByTab.asString("PremiumTotal"), "");
}

TEST_F(Totals, SummariesEndInTheirDisplayOrderAndTheCursorsWhereTheyBelong) {
    place(2, 20, 1, 0, "", "", "Upstairs");
    place(1, 10, 1, 0, "", "", "Ground");
    place(3, 30, 1); // unpriced: the last type looked up all the same
    // Puts the cursor off the first row so that a rebuild which walks the table without returning
    // to its place is noticed.
    placed.setRecNo(2);
    ProjectTotalsInput in = totalsInput();
    in.productRangeOptions = [](int type) { return type == 10 ? QString(" ECO PRO") : QString(); };
    ASSERT_TRUE(totals(in).ok);
    EXPECT_EQ(sumByTab.indexFieldNames(), "TabDescription");
    sumByTab.first();
    EXPECT_EQ(sumByTab.asString("TabDescription"), "Ground");
    // The summary by type is read without moving its cursor: the rebuild must leave it on the
    // first row of the display order, which is Double Socket. Its ProductRanges text is kept as
    // the callback gave it, with the leading blank.
    EXPECT_EQ(sumByType.indexFieldNames(), "ComponentDescription");
    EXPECT_EQ(sumByType.asString("ComponentDescription"), "Double Socket");
    EXPECT_EQ(sumByType.asString("ProductRanges"), " ECO PRO");
    EXPECT_EQ(sumByTabAndTypeAndPrice.indexFieldNames(), "TabDescription;ComponentDescription");
    EXPECT_EQ(listByTypeAndComment.indexFieldNames(), "ComponentDescription;Comment");
    EXPECT_EQ(placed.recNo(), 2);
    // The catalogue's cursor is not put back as that of the placed components is. It stays on type
    // 30, the type of the last placed component, even though that type is left out of the
    // summaries.
    EXPECT_EQ(components.asInteger("ComponentTypeID"), 30);
}

} // namespace
