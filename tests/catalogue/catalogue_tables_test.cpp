// The catalogue tables' row rules, with no window.
#include "catalogue/catalogue_tables.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <gtest/gtest.h>

// Exercises the catalogue row rules directly on tables and plain values. Cost item codes come from
// a source object that remembers what it gave out, the cleaning rules run from BeforePost hooks,
// and the type number, choice list and symbol reuse rules are free functions. Where tables are
// needed, a local ProjectDataFixture supplies them, so each test starts with its own rows. Two
// functions act on what the caller passes in: the type number rule may raise the maximum, and the
// reuse search moves the table's cursor and has to put it back.
TEST(CatalogueTables, CostItemsAddedInTheSameSecondGetDifferentCodes) {
    CostItemCodeSource codes;
    const QDateTime at(QDate(2026, 3, 7), QTime(14, 5, 9));
    const QString first = codes.next(at);
    const QString second = codes.next(at);
    EXPECT_EQ(first, "260307140509");
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.startsWith(first));
    EXPECT_LE(second.size(), 20);
    EXPECT_EQ(codes.next(at.addSecs(1)), "260307140510");
}

TEST(CatalogueTables, NegativeOrEmptyCostsAndQuantitiesAreCleaned) {
    ProjectDataFixture data;
    VirtualTable &items = *data.vtSubComponents, &bom = *data.vtSubComponentsBOM;
    // The hook changes the row's fields before they are stored. It captures the table by
    // reference, which holds because data outlives the posts.
    items.BeforePost = [&] {
        cleanCostItemBeforePost(items);
        return true;
    };
    bom.BeforePost = [&] {
        cleanBOMRowBeforePost(bom);
        return true;
    };
    items.append();
    items.fieldByName("SubComponentUnitCost").setAsCurrency(Currency::fromInt(-5));
    items.setValue("SubComponentMarkupPercent", 12.5);
    items.post();
    EXPECT_EQ(items.asCurrency("SubComponentUnitCost"), Currency());
    EXPECT_DOUBLE_EQ(items.asFloat("SubComponentMarkupPercent"), 12.5);

    // Only a negative or missing quantity becomes 1; an explicit zero is a valid quantity and
    // stays 0.
    struct Case {
        const char* name;
        QVariant qty;
        double expected;
    } cases[] = {{"negative quantity", -2.0, 1.0},
                 {"no quantity", QVariant(), 1.0},
                 {"fraction", 0.25, 0.25},
                 {"zero", 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bom.append();
        // Leaves the field unset for the "no quantity" case, so the hook meets an empty value
        // rather than a zero.
        if (c.qty.isValid())
            bom.setValue("Qty", c.qty);
        bom.post();
        EXPECT_DOUBLE_EQ(bom.asFloat("Qty"), c.expected) << c.qty.toString().toStdString();
    }
}

// The next number is the maximum plus one, unless that falls in the reserved block. From 899 the
// next would be 900, so the maximum is lifted to 1000 and the result is 1001.
TEST(CatalogueTables, NewTypeNumbersKeepClearOfTheReservedBlock) {
    struct Case {
        const char* name;
        int maximum, expected, maximumAfter;
    } cases[] = {{"above the reserved block", 1005, 1006, 1005},
                 {"empty suite", 0, 1, 0},
                 {"below the reserved block", 899, 1001, 1000},
                 {"inside the reserved block", 902, 1001, 1000},
                 {"just below the first free number", 1000, 1001, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the function takes the maximum by reference and may change it, while the
        // case keeps the input for the failure message.
        int maximum = c.maximum;
        EXPECT_EQ(nextNewComponentTypeId(maximum), c.expected) << c.maximum;
        // The maximum is lifted to 1000 at most and does not take in the new number: 1005 gives
        // 1006 and stays 1005.
        EXPECT_EQ(maximum, c.maximumAfter) << c.maximum;
    }
}

// The result tells whether a row was added. Matching is case-sensitive, so "cable" joins "CABLE"
// as a second entry, while text of spaces alone is refused.
TEST(CatalogueTables, ChoiceIsAddedOnceAndNeverBlank) {
    ProjectDataFixture data;
    VirtualTable& categories = *data.vtSubComponentCategories;
    EXPECT_TRUE(addChoice(categories, "SubComponentCategory", "CABLE"));
    EXPECT_FALSE(addChoice(categories, "SubComponentCategory", "CABLE"));
    EXPECT_FALSE(addChoice(categories, "SubComponentCategory", "  "));
    EXPECT_TRUE(addChoice(categories, "SubComponentCategory", "cable"));
    EXPECT_EQ(categories.recordCount(), 2);
}

TEST(CatalogueTables, GlyphReuseListsEveryTypeAndRestoresTheCursor) {
    ProjectDataFixture data;
    VirtualTable& components = *data.vtComponents;
    auto add = [&](int id, const QString& description, const QString& file) {
        test_rows::add(components, test_rows::Type{.ComponentTypeID = id,
                                                   .ComponentDescription = description,
                                                   .GlyphImageFile = file});
    };
    add(1001, "Socket", "Socket.bmp");
    add(1002, "Switch", "Switch.bmp");
    add(1003, QString(), "Socket.bmp");
    add(1004, "Outdoor Socket", "Socket.bmp");

    // The last argument is the record the cursor must stand on afterwards, here the second row.
    const GlyphReuse once = findGlyphReuse(components, "Switch.bmp", 2);
    EXPECT_EQ(once.count, 1);

    const GlyphReuse three = findGlyphReuse(components, "Socket.bmp", 2);
    EXPECT_EQ(three.count, 3);
    EXPECT_EQ(three.text, "Image now used on Components: \n\n      Socket\n"
                          "      ... description not entered ...\n      Outdoor Socket\n");
    // The search must leave the row order as well as the position intact, since record 2 is type
    // 1002 only in type number order.
    EXPECT_EQ(components.indexFieldNames(), "ComponentTypeID");
    EXPECT_EQ(components.recNo(), 2);
    EXPECT_EQ(components.asInteger("ComponentTypeID"), 1002);
}
