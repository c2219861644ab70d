// The project bill of materials, the stray components, the order list and the cable-path
// exclusions, with no window.
#include "costing/costing_text.h"
#include "costing_tables.h"
#include "platform/table/table_field.h"

#include <gtest/gtest.h>

namespace {

// Inherits the costing tables, so tests reach them as plain members. Each test places components,
// runs calculateBOM and reads the results from the project bill, the stray components, the order
// list and the totals row. Expected figures build on the catalogue set up here: one component of
// type 10 costs 27 without margin and 32 with it.
class Bom : public ::testing::Test, public CostingTables {
protected:
    void SetUp() override {
        addType(10, "Double Socket", "Power");
        // Type 20 gets no lines, so a placed fan ends up among the stray components.
        addType(20, "Fan", "Ventilation");
        addType(30, "Hidden Lamp", "Lighting", "0");
        addType(40, "Priced Only", "Power", "0");
        // The last two arguments are the unit cost and the margin in percent: 2.5 m at 10 cost 25,
        // and 30 with the 20 percent added.
        addItem("TPS25", "TPS 2.5mm", "Cable", "m", 10, 20);
        addItem("LAB", "Labour", "TIME", "hr", 60, 50);
        addItem("BOX", "Flush box", "Fittings", "each", 2, 0);
        addLine(10, "TPS25", 2.5);
        addLine(10, "BOX", 1);
        addLine(30, "BOX", 2); // a type not listed still counts its cost items
        // This cost item is never added, which gives type 40 a line that leads nowhere.
        addLine(40, "MISSING", 1);
    }
    // Locates the row of a cost item / stray type; the cursor moves there.
    bool costItem(const QString& view) { return projectBOM.locate("SubComponentIDView", view); }
    // Finds an order row by its full key of item type, item id and price flag. The filter that
    // calculateBOM puts on the list is switched off first, so rows with a zero quantity are found
    // as well, and it stays off until the next calculation.
    bool order(const QString& type, const QString& id, int flag = 0) {
        orders.setFiltered(false);
        const bool found =
            orders.locate("OrderItemType;OrderItemID;PriceFlag", QVariantList{type, id, flag});
        return found;
    }
    // Returns the texts in the table's current order, so a comparison checks the sorting and the
    // number of rows together.
    QStringList categories(VirtualTable& t, const QString& field) {
        QStringList out;
        for (int r = 0; r < t.recordCount(); ++r)
            out << TableField(t, field).textAt(t, r);
        return out;
    }
};

// Follows one component of type 10 through every table it reaches. The cable gives 2.5 * 10 = 25,
// with margin 30, and the box adds 2 without margin.
TEST_F(Bom, CostItemsAreMultipliedOutWithTheirMarginAndWrittenBack) {
    place(1, 10, 50);
    calculateBOM();

    ASSERT_TRUE(costItem("TPS25"));
    // The project bill puts a blank before the category so that item rows sort ahead of the fixed
    // rows; the order list below carries the same category without it.
    EXPECT_EQ(projectBOM.asString("SubComponentCategory"), " Cable");
    EXPECT_EQ(projectBOM.asString("SubComponentDesc"), "TPS 2.5mm");
    EXPECT_DOUBLE_EQ(projectBOM.asFloat("SubComponentTotalQty"), 2.5);
    EXPECT_DOUBLE_EQ(moneyOf(projectBOM, "SubComponentUnitCost"), 10);
    EXPECT_DOUBLE_EQ(moneyOf(projectBOM, "SubComponentCost"), 25);
    EXPECT_DOUBLE_EQ(moneyOf(projectBOM, "SubComponentTotalCost"), 30);
    EXPECT_DOUBLE_EQ(moneyOf(projectBOM, "SubComponentTotalMarkup"), 5);

    // The calculation also writes the costs, description and unit back into the source line, which
    // is where the product-range premiums get their marked-up costs.
    ASSERT_TRUE(bom.locate("SubComponentID", "TPS25"));
    EXPECT_DOUBLE_EQ(moneyOf(bom, "TotalCost"), 25);
    EXPECT_DOUBLE_EQ(moneyOf(bom, "MarkedUpCost"), 30);
    EXPECT_EQ(bom.asString("Description"), "TPS 2.5mm");
    EXPECT_EQ(bom.asString("Unit"), "m");

    ASSERT_TRUE(order("C", "TPS25"));
    EXPECT_DOUBLE_EQ(orders.asFloat("TotalQty"), 2.5);
    EXPECT_EQ(orders.asString("Description"), "TPS 2.5mm");
    EXPECT_EQ(orders.asString("Category"), "Cable");
    EXPECT_EQ(orders.asString("Unit"), "m");
    EXPECT_EQ(orders.asString("OrderListItemID"), "TPS25");

    // 25 + 2 without margin, 30 + 2 with it.
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ProjectBOMTotal"), 32);
    // The non-time total leaves the margin out, unlike the project total: 27 and the margin of 5
    // make up the 32.
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ProjectBOMNonTimeTotal"), 27);
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ProjectBOMTotalMarkup"), 5);
    ASSERT_TRUE(projectBOM.locate("SubComponentCategory", "TOTALS"));
    EXPECT_DOUBLE_EQ(moneyOf(projectBOM, "SubComponentCost"), 27);
    EXPECT_DOUBLE_EQ(moneyOf(projectBOM, "SubComponentTotalCost"), 32);
    EXPECT_DOUBLE_EQ(moneyOf(projectBOM, "SubComponentTotalMarkup"), 5);
    // Quantities are not added up across cost items, which may be in different units such as
    // metres and pieces, so the totals row leaves the field null.
    EXPECT_TRUE(projectBOM.isNull("SubComponentTotalQty"));
}

// The category TIME of the cost item decides this. 2.5 hours at 10 make 25, and the 20 percent
// margin brings it to 30. That margin is inside the time total and is not reported in the markup
// total, which stays 0.
TEST_F(Bom, TimeItemsGoToTheTimeTotalsAndNotToTheOrder) {
    addType(50, "Install", "Labour");
    addItem("LAB2", "Labour 2", "TIME", "hr", 10, 20);
    addLine(50, "LAB2", 2.5);
    place(1, 50, 0);
    calculateBOM();
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ProjectBOMTimeTotal"), 30);
    EXPECT_DOUBLE_EQ(sumTotalOnly.asFloat("ProjectBOMTimeTotalHours"), 2.5);
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ProjectBOMTotal"), 30);
    EXPECT_DOUBLE_EQ(moneyOf(sumTotalOnly, "ProjectBOMTotalMarkup"), 0);
    EXPECT_FALSE(order("C", "LAB2"));
    ASSERT_TRUE(costItem("LAB2"));
    EXPECT_DOUBLE_EQ(moneyOf(projectBOM, "SubComponentTotalCost"), 30);
}

// The returned figures must equal the stored ones exactly, as currency values. They also add up:
// 27 non-time without margin, 5 margin and 30 time, with its margin included, make 62.
TEST_F(Bom, TheReturnedFiguresAreTheFiveFieldsOfTheTotalsRow) {
    addType(50, "Install", "Labour");
    addItem("LAB2", "Labour 2", "TIME", "hr", 10, 20);
    addLine(50, "LAB2", 2.5);
    place(1, 10, 50);
    place(1, 50, 0);
    const ProjectBOMTotals bill = calculateBOM();
    // Cable and box 32 with a margin of 5, and labour 30.
    EXPECT_EQ(bill.total, Currency::fromInt(62));
    EXPECT_EQ(bill.nonTime, Currency::fromInt(27));
    EXPECT_EQ(bill.time, Currency::fromInt(30));
    EXPECT_EQ(bill.markup, Currency::fromInt(5));
    EXPECT_DOUBLE_EQ(bill.timeHours, 2.5);
    EXPECT_EQ(bill.total, sumTotalOnly.asCurrency("ProjectBOMTotal"));
    EXPECT_EQ(bill.nonTime, sumTotalOnly.asCurrency("ProjectBOMNonTimeTotal"));
    EXPECT_EQ(bill.time, sumTotalOnly.asCurrency("ProjectBOMTimeTotal"));
    EXPECT_EQ(bill.markup, sumTotalOnly.asCurrency("ProjectBOMTotalMarkup"));
    EXPECT_DOUBLE_EQ(bill.timeHours, sumTotalOnly.asFloat("ProjectBOMTimeTotalHours"));
}

TEST_F(Bom, StrayComponentsAreCountedPerPriceWithoutMarkup) {
    place(1, 20, 100);
    // The special price of 80 replaces the rate of 100 for this fan, so the two fans form separate
    // rows.
    place(1, 20, 100, 80);
    place(1, 30, 7); // not listed, but with a bill of materials: its boxes count
    calculateBOM();
    // The fixed rows follow the item rows.
    EXPECT_EQ(categories(stray, "ComponentCategory"),
              QStringList({" Ventilation", " Ventilation", "______", "TOTALS"}));
    // Rows of the same category and description follow each other by price, so the special price
    // of 80 comes before 100. The last row then adds both: 80 + 100 = 180.
    stray.first();
    EXPECT_DOUBLE_EQ(moneyOf(stray, "ComponentPrice"), 80);
    EXPECT_DOUBLE_EQ(stray.asFloat("ComponentTotalQty"), 1);
    EXPECT_EQ(stray.asString("ComponentDescription"), "Fan");
    stray.next();
    EXPECT_DOUBLE_EQ(moneyOf(stray, "ComponentPrice"), 100);
    EXPECT_DOUBLE_EQ(moneyOf(stray, "ComponentPriceTotal"), 100);
    stray.last();
    EXPECT_DOUBLE_EQ(moneyOf(stray, "ComponentPriceTotal"), 180);

    // Price flag 1 marks the row bought at a special price, which the asterisk after the
    // description shows to the reader. It is part of the key, so both fans keep their own order
    // row.
    ASSERT_TRUE(order("P", "20", 1));
    EXPECT_EQ(orders.asString("Description"), "Fan*");
    EXPECT_EQ(orders.asString("Unit"), "each");
    EXPECT_EQ(orders.asString("OrderListItemID"), "");
    ASSERT_TRUE(order("P", "20", 0));
    EXPECT_EQ(orders.asString("Description"), "Fan");
    EXPECT_EQ(orders.asString("Category"), "Ventilation");
    // The hidden lamp has a bill of materials: its boxes are counted, it is no stray.
    ASSERT_TRUE(costItem("BOX"));
    EXPECT_DOUBLE_EQ(projectBOM.asFloat("SubComponentTotalQty"), 2);
}

// Three ways for a component to count nowhere. Both tables then hold only their two fixed rows,
// and the order list is empty even with its filter off, so no row of zero quantity was added
// either.
TEST_F(Bom, AStrayTypeThatIsNotListedIsInNoTable) {
    addType(60, "Marker", "Power", "0");
    place(1, 60, 5);
    place(1, 99, 5); // missing from the catalogue
    place(1, 40, 5); // its one line names a missing cost item
    calculateBOM();
    EXPECT_EQ(stray.recordCount(), 2);
    EXPECT_EQ(projectBOM.recordCount(), 2);
    orders.setFiltered(false);
    EXPECT_TRUE(orders.isEmpty());
}

// The fixed rows and the single totals row are written even when nothing is placed, so a reader of
// the totals need not handle a missing row.
TEST_F(Bom, NoComponentsLeaveTheTwoFixedRowsAndZeroTotals) {
    calculateBOM();
    EXPECT_EQ(categories(projectBOM, "SubComponentCategory"), QStringList({"______", "TOTALS"}));
    EXPECT_EQ(categories(stray, "ComponentCategory"), QStringList({"______", "TOTALS"}));
    ASSERT_EQ(sumTotalOnly.recordCount(), 1);
    for (const char* f : {"ProjectBOMTotal", "ProjectBOMTotalMarkup", "ProjectBOMTimeTotal",
                          "ProjectBOMNonTimeTotal", "ProjectBOMTimeTotalHours"})
        EXPECT_EQ(sumTotalOnly.asFloat(f), 0) << f;
}

// Sorting ignores case and puts blanks before underscores and underscores before letters. A plain
// comparison of character codes would put "TOTALS" before "______", since capitals come before the
// underscore there, and "alarm" after "Zone".
TEST_F(Bom, RowsSortWithBlanksAndUnderscoresBeforeLetters) {
    addType(70, "Bell", "Signals");
    addItem("ZZ", "Zip", "alarm", "m", 1, 0);
    addItem("AA", "Arc", "Zone", "m", 1, 0);
    addLine(70, "ZZ", 1);
    addLine(70, "AA", 1);
    place(1, 10, 0);
    place(1, 70, 0);
    calculateBOM();
    EXPECT_EQ(categories(projectBOM, "SubComponentCategory"),
              QStringList({" alarm", " Cable", " Fittings", " Zone", "______", "TOTALS"}));
    EXPECT_LT(compareDisplayText(" x", "______"), 0);
    EXPECT_LT(compareDisplayText("______", "TOTALS"), 0);
    EXPECT_LT(compareDisplayText(" zz", "A"), 0);
    // Digits come before letters.
    EXPECT_LT(compareDisplayText("a1", "ab"), 0);
    EXPECT_LT(compareDisplayText("Ab", "ac"), 0);
    EXPECT_EQ(compareDisplayText("same", "same"), 0);
}

// With plans given, each table gains three fields per plan, their names starting with the sheet
// number. Sheet 3 holds one component of type 10, and sheet 5 holds two of them and a fan.
TEST_F(Bom, TwoPlansGivePerPlanFieldsThatGoAwayWithOnePlan) {
    place(3, 10, 0);
    place(5, 10, 0);
    place(5, 10, 0);
    place(5, 20, 40);
    ProjectBOMInput in = bomInput();
    // Only the sheet numbers go into the field names; the titles do not appear there.
    in.plans = {{3, "Ground"}, {5, "Upstairs"}};
    calculateBOM(in);
    EXPECT_EQ(perPlanFieldNames(projectBOM, "SubComponent"),
              QStringList({"3Desc", "3Qty", "3Total", "5Desc", "5Qty", "5Total"}));
    EXPECT_EQ(perPlanFieldNames(stray, "Component"),
              QStringList({"3Desc", "3Qty", "3Total", "5Desc", "5Qty", "5Total"}));
    ASSERT_TRUE(costItem("TPS25"));
    // The text joins the total with margin and the quantity with its unit. Sheet 5 has two
    // components, so 2 * 2.5 m = 5 m and 2 * 30 = 60.
    EXPECT_EQ(projectBOM.asString("3Desc"), "$30.00 (2.5 m)");
    EXPECT_EQ(projectBOM.asString("5Desc"), "$60.00 (5 m)");
    EXPECT_DOUBLE_EQ(projectBOM.asFloat("5Qty"), 5);
    EXPECT_DOUBLE_EQ(moneyOf(projectBOM, "5Total"), 60);
    ASSERT_TRUE(projectBOM.locate("SubComponentCategory", "TOTALS"));
    // The totals row sums money only, 30 + 2 for sheet 3 and twice that for sheet 5, so its text
    // has no quantity in brackets and its quantity stays null.
    EXPECT_EQ(projectBOM.asString("3Desc"), "$32.00");
    EXPECT_EQ(projectBOM.asString("5Desc"), "$64.00");
    EXPECT_TRUE(projectBOM.isNull("5Qty"));
    stray.first();
    EXPECT_EQ(stray.asString("5Desc"), "$40.00 (1)");
    // A plan without the item gets an empty text and a quantity of 0, not a "$0.00".
    EXPECT_EQ(stray.asString("3Desc"), "");
    EXPECT_DOUBLE_EQ(stray.asFloat("3Qty"), 0);
    stray.last();
    EXPECT_EQ(stray.asString("5Desc"), "$40.00");

    // Running again on the same tables must remove the fields of the earlier run, or old plan
    // columns would stay beside the new figures. The field counts check that only the permanent
    // fields remain.
    in.plans.clear();
    calculateBOM(in);
    EXPECT_TRUE(perPlanFieldNames(projectBOM, "SubComponent").isEmpty());
    EXPECT_TRUE(perPlanFieldNames(stray, "Component").isEmpty());
    EXPECT_EQ(projectBOM.fieldCount(), 10);
    EXPECT_EQ(stray.fieldCount(), 6);
}

// A comment typed by the user belongs to the order row, so the calculation updates rows in place
// and never rebuilds the list. An item no longer needed drops to quantity 0 and is hidden by the
// filter; when it is needed again, the same row returns with its comment.
TEST_F(Bom, OrderCommentsSurviveAndComeBackWithTheirItem) {
    place(1, 10, 0);
    calculateBOM();
    ASSERT_TRUE(order("C", "BOX"));
    orders.edit();
    orders.setValue("OrderComments", "White only");
    orders.post();

    place(1, 10, 0);
    calculateBOM();
    ASSERT_TRUE(order("C", "BOX"));
    EXPECT_DOUBLE_EQ(orders.asFloat("TotalQty"), 2);
    EXPECT_EQ(orders.asString("OrderComments"), "White only");

    // Removing all components takes both quantities to 0. The calculation also switches the filter
    // back on, which order() had turned off above.
    placed.emptyTable();
    calculateBOM();
    EXPECT_EQ(orders.filter(), "TotalQty <> 0");
    EXPECT_TRUE(orders.filtered());
    EXPECT_TRUE(orders.isEmpty()); // kept, but hidden
    orders.setFiltered(false);
    EXPECT_EQ(orders.recordCount(), 2);

    place(1, 10, 0);
    calculateBOM();
    // Both rows are counted with the filter on again, so the two old rows were reused and no
    // duplicates were added.
    EXPECT_EQ(orders.recordCount(), 2);
    ASSERT_TRUE(order("C", "BOX"));
    EXPECT_DOUBLE_EQ(orders.asFloat("TotalQty"), 1);
    EXPECT_EQ(orders.asString("OrderComments"), "White only");
    EXPECT_EQ(orders.indexFieldNames(), "Category;Description;PriceFlag");
}

// The row read from the file has the key P, 20, 1, which is what a fan with a special price
// produces. The calculation must recognise it and fill in the quantity despite the null, and not
// add a second row beside it.
TEST_F(Bom, OrderRowsReadFromAFileAreCompletedByTheCalculation) {
    orders.append();
    orders.setValue("OrderItemType", "P");
    orders.setValue("OrderItemID", "20");
    orders.setValue("PriceFlag", 1);
    orders.setValue("OrderComments", "Deliver Monday");
    orders.post(); // TotalQty is null, as the reader leaves an unknown item
    // The special price of 7 is what makes the price flag 1 and lets the component match the row.
    place(2, 20, 9, 7);
    calculateBOM();
    ASSERT_EQ(orders.recordCount(), 1);
    EXPECT_EQ(orders.asString("OrderComments"), "Deliver Monday");
    EXPECT_DOUBLE_EQ(orders.asFloat("TotalQty"), 1);
}

// The unit costs of 1, 10 and 100 make the total show which lines were counted: 101 is the ECO
// line with the rangeless one, 110 the PRO line with the rangeless one, and 111 all three.
TEST_F(Bom, TheRangeOfAComponentDecidesWhichLinesCount) {
    addType(80, "Switch", "Power");
    addItem("A1", "A part", "Parts", "each", 1, 0);
    addItem("B1", "B part", "Parts", "each", 10, 0);
    addItem("N1", "Any part", "Parts", "each", 100, 0);
    addLine(80, "A1", 1, "ECO");
    addLine(80, "B1", 1, "PRO");
    addLine(80, "N1", 1);
    place(1, 80, 0);
    // Calculates the total for a compare range, with the range table either filled or empty. With
    // an empty table ranges play no part, so every line counts, whatever the compare range is.
    auto totalFor = [&](const QString& compare, bool withRanges) {
        ranges.emptyTable();
        if (withRanges)
            for (const char* r : {"ECO", "PRO", "LUX"}) {
                ranges.append();
                ranges.setValue("ProductRange", r);
                ranges.post();
            }
        ProjectBOMInput in = bomInput();
        in.defaultRange = "ECO";
        in.compareRange = compare;
        // Has the same form as the result of productRangeOptions: a blank before each name.
        in.productRangeOptions = [](int type) { return type == 80 ? " ECO PRO" : ""; };
        calculateBOM(in);
        return moneyOf(sumTotalOnly, "ProjectBOMTotal");
    };
    EXPECT_DOUBLE_EQ(totalFor("", true), 101);
    EXPECT_DOUBLE_EQ(totalFor("ECO", true), 101);
    EXPECT_DOUBLE_EQ(totalFor("PRO", true), 110);
    EXPECT_DOUBLE_EQ(totalFor("LUX", true), 101); // not offered for this type
    EXPECT_DOUBLE_EQ(totalFor("PR", true), 101);  // whole names only
    EXPECT_DOUBLE_EQ(totalFor("PRO", false), 111);
}

// Three rules build on each other. A name matches only as a whole word in the options. A line
// counts if it has no range, if its range is the chosen one, or if the chosen one is "*". The
// chosen one is "*" without ranges, else the compare range if offered for the type, else the
// default range.
TEST(CostingText, RangeNamesMatchWhole) {
    EXPECT_TRUE(rangeNameIn(" ECO PRO", "PRO"));
    EXPECT_FALSE(rangeNameIn(" PRO", "PR"));
    EXPECT_FALSE(rangeNameIn(" PRO", ""));
    EXPECT_TRUE(lineCounts("*", "ANY"));
    EXPECT_TRUE(lineCounts("PRO", ""));
    EXPECT_TRUE(lineCounts("PRO", "PRO"));
    EXPECT_FALSE(lineCounts("PRO", "PR"));
    EXPECT_EQ(rangeForType(false, "PRO", "ECO", " PRO"), "*");
    // The default range is used even though the options do not contain it; only the compare range
    // is checked against them.
    EXPECT_EQ(rangeForType(true, "", "ECO", " PRO"), "ECO");
    EXPECT_EQ(rangeForType(true, "PRO", "ECO", " ECO PRO"), "PRO");
    EXPECT_EQ(rangeForType(true, "LUX", "ECO", " ECO PRO"), "ECO");
}

// The last argument of place is the cost item of the cable the component sits on. That item is
// left out for the first component, as the cable accounts for it, and the exclusion is noted in
// the cable table with the quantity of 2.5. The second component's cable matches none of its
// lines, so it keeps its 2.5 m and adds no note.
TEST_F(Bom, AComponentOnACablePathLeavesOutTheCablesCostItem) {
    place(4, 10, 0, 0, "", "TPS25");
    place(4, 10, 0, 0, "", "OTHER");
    calculateBOM();
    ASSERT_TRUE(costItem("TPS25"));
    EXPECT_DOUBLE_EQ(projectBOM.asFloat("SubComponentTotalQty"), 2.5); // the second only
    ASSERT_EQ(cable.recordCount(), 1);
    EXPECT_EQ(cable.asString("ComponentName"), "Comp1");
    EXPECT_EQ(cable.asInteger("TabSheetNumber"), 4);
    EXPECT_EQ(cable.asInteger("ComponentTypeID"), 10);
    EXPECT_EQ(cable.asString("CableSubComponentID"), "TPS25");
    EXPECT_DOUBLE_EQ(cable.asFloat("ComponentCalcQty"), 2.5);
}

// Writing a description into a table sorted by description moves the row at once, so a loop that
// simply stepped on from the cursor could skip lines or visit them twice. The new names turn the
// order round: the cable moves from last of the counted lines to first, and the boxes move behind
// it.
TEST_F(Bom, ChangedCostItemsReachEveryCountedLineWhileTheLinesReorder) {
    // The lines are in description order, which the written-back descriptions turn around.
    bom.setIndexFieldNames("Description");
    place(1, 10, 0);
    place(1, 30, 0);
    calculateBOM();
    // An ASSERT that fails in here leaves only the lambda, not the test.
    const auto rename = [&](const QString& id, const QString& description, double cost) {
        ASSERT_TRUE(subComponents.locate("SubComponentID", id));
        subComponents.edit();
        subComponents.setValue("SubComponentDesc", description);
        subComponents.setValue("SubComponentUnitCost",
                               QVariant::fromValue(Currency::fromDouble(cost)));
        subComponents.post();
    };
    rename("TPS25", "A cable", 12);
    rename("BOX", "Z box", 3);
    calculateBOM();

    EXPECT_EQ(bom.indexFieldNames(), "Description");
    // The cable now gives 2.5 * 12 = 30 and 36 with its margin. The boxes cost 1 * 3 and 2 * 3 and
    // have no margin. Type 40 is not placed, so its line stays empty.
    const struct {
        int type;
        const char* id;
        const char* description;
        double total, markedUp;
    } expected[] = {{10, "TPS25", "A cable", 30, 36},
                    {10, "BOX", "Z box", 3, 3},
                    {30, "BOX", "Z box", 6, 6},
                    {40, "MISSING", "", 0, 0}};
    ASSERT_EQ(bom.recordCount(), 4);
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(e.id) + " of " + std::to_string(e.type));
        // The type is needed in the key because two types have a line for BOX.
        ASSERT_TRUE(bom.locate("ComponentTypeID;SubComponentID", QVariantList{e.type, e.id}));
        EXPECT_EQ(bom.asString("Description"), e.description);
        EXPECT_DOUBLE_EQ(moneyOf(bom, "TotalCost"), e.total);
        EXPECT_DOUBLE_EQ(moneyOf(bom, "MarkedUpCost"), e.markedUp);
    }
    // In their order after the change: the line never counted has no description.
    EXPECT_EQ(categories(bom, "Description"), QStringList({"", "A cable", "Z box", "Z box"}));
}

// The filter shows the one line of type 30 while the placed component is of type 10, so the
// calculation has to see lines the user's filter hides and still leave that filter in place. The
// Tag has to read 0 when it is done.
TEST_F(Bom, TheBillOfMaterialsTableKeepsItsFilter) {
    bom.setFilter("ComponentTypeID = 30");
    bom.setFiltered(true);
    place(1, 10, 0);
    calculateBOM();
    EXPECT_TRUE(bom.filtered());
    EXPECT_EQ(bom.recordCount(), 1);
    EXPECT_EQ(bom.Tag, 0);
    ASSERT_TRUE(costItem("TPS25")); // lines outside the filter counted all the same
}

// The panel's share follows its part of all the rows: 30 of 40 rows give 600 * 30 / 40 = 450. With
// 3 of 33 rows the share would be about 54, so the minimum of 600 / 3 = 200 applies. Fractions are
// cut off, not rounded: 100 * 10 / 13 = 76.9 gives 76.
TEST(CostingLayout, TheCostItemsPanelTakesItsShareButAtLeastAThird) {
    EXPECT_EQ(costItemsPanelHeight(6, 6, 600), 300);
    EXPECT_EQ(costItemsPanelHeight(30, 10, 600), 450);
    EXPECT_EQ(costItemsPanelHeight(3, 30, 600), 200);
    EXPECT_EQ(costItemsPanelHeight(10, 3, 100), 76);
}

} // namespace
