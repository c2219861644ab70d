// The cable path summary over plain tables: rows per plan and path, per plan name and per cost
// item, and the money of each.
#include "cabling/cable_path_summary.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class CablePathSummary : public ::testing::Test {
protected:
    void addPlan(int number, const QString& caption) {
        test_rows::add(plans,
                       test_rows::Plan{.TabSheetNumber = number, .TabSheetCaption = caption});
    }
    void addItem(const QString& id, const QString& desc, double unitCost, double percent) {
        items.append();
        items.setValue("SubComponentID", id);
        items.setValue("SubComponentIDView", id);
        items.setValue("SubComponentDesc", desc);
        items.setValue("SubComponentCategory", "CABLE");
        items.setValue("SubComponentUnit", "m");
        items.setValue("SubComponentUnitCost", QVariant::fromValue(Currency::fromDouble(unitCost)));
        items.setValue("SubComponentMarkupPercent", percent);
        items.post();
    }
    // One end of a cable path; the tag grows with every end.
    void addEnd(int plan, const QString& path, double allowance, double run,
                const QString& item = QString(), int order = 0, int kind = 10) {
        // The tag climbs by one with each end, so ends of equal CablePathOrder still have a fixed
        // order, the one they were added in.
        test_rows::add(lines, test_rows::LineEnd{.TabLocationTag = plan,
                                                 .LineTag = nextTag++,
                                                 .LinePath = kind,
                                                 .CablePathID = path,
                                                 .CablePathOrder = order,
                                                 .CableLengthComponent = allowance,
                                                 .CableLengthRun = run,
                                                 .CableSubComponentID = item});
    }
    void compile() {
        // This local hides the fixture's member of the same name and hands over five tables only.
        // A test can call compile again after changing the rows.
        ProjectData data;
        data.vtPlacedLines = &lines;
        data.vtPlanDetails = &plans;
        data.vtSubComponents = &items;
        data.vtCablePathSummary = &summary;
        data.vtCablePathSummarybyCostItem = &byItem;
        compileCablePathSummary(data);
    }

    // The byItem row of a plan name or a cost item.
    bool atPlanRow(const QString& caption) {
        // A plan row has an empty SubComponentID and a cost item row an empty TabSheetCaption, so
        // it takes both fields to tell the two kinds apart.
        return byItem.locate("SubComponentID;TabSheetCaption", QVariantList{QString(), caption});
    }
    bool atItemRow(const QString& id) {
        return byItem.locate("SubComponentID;TabSheetCaption", QVariantList{id, QString()});
    }
    static double money(VirtualTable& t, const char* field) {
        return t.asCurrency(field).toDouble();
    }

    // Has to be declared before the references below, which bind to its tables: members are
    // initialised in the order of their declaration.
    ProjectDataFixture data;
    VirtualTable &lines = *data.vtPlacedLines, &plans = *data.vtPlanDetails,
                 &items = *data.vtSubComponents, &summary = *data.vtCablePathSummary,
                 &byItem = *data.vtCablePathSummarybyCostItem;
    int nextTag = 1000000;
};

TEST_F(CablePathSummary, NoCablePathsGiveOnlyTheBlankRow) {
    addPlan(1, "Ground");
    addEnd(1, QString(), 0, 0, QString(), 0, 2); // an ordinary line
    compile();
    EXPECT_EQ(summary.recordCount(), 0);
    ASSERT_EQ(byItem.recordCount(), 1);
    EXPECT_EQ(byItem.asString("SubComponentID"), "");
    EXPECT_EQ(byItem.asString("TabSheetCaption"), "");
    // Null and not 0, as no path added its length to this row.
    EXPECT_TRUE(byItem.isNull("TotalLength"));
}

TEST_F(CablePathSummary, PricesEachPathFromItsLengthAndCostItem) {
    addPlan(1, "Ground");
    addItem("TPS25", "2.5 TPS", 2.0, 20);
    // 12.5 m over the ends: allowances and runs together.
    addEnd(1, "C1", 1.0, 5.0, "TPS25");
    addEnd(1, "C1", 0.5, 0.0, "TPS25");
    addEnd(1, "C1", 0.0, 6.0);
    addEnd(1, "C1", 0.0, 0.0, "TPS25");
    compile();
    ASSERT_EQ(summary.recordCount(), 1);
    EXPECT_EQ(summary.asString("TabSheetCaption"), "Ground");
    EXPECT_EQ(summary.asInteger("TabSheetNumber"), 1);
    EXPECT_DOUBLE_EQ(summary.asFloat("TotalLength"), 12.5);
    EXPECT_EQ(summary.asString("SubComponentDesc"), "2.5 TPS");
    EXPECT_EQ(summary.asString("SubComponentUnit"), "m");
    EXPECT_DOUBLE_EQ(money(summary, "SubComponentUnitCost"), 2.0);
    // 12.5 m at 2.00 cost 25.00, the 20 percent markup on that is 5.00, and both make the price of
    // 30.00. The third end names no cost item, but its 6 m are priced with the rest of the path.
    EXPECT_DOUBLE_EQ(money(summary, "TotalCost"), 25.0);
    EXPECT_DOUBLE_EQ(money(summary, "Margin"), 5.0);
    EXPECT_DOUBLE_EQ(money(summary, "TotalPrice"), 30.0);
    ASSERT_TRUE(atItemRow("TPS25"));
    EXPECT_DOUBLE_EQ(money(byItem, "TotalPrice"), 30.0);
    ASSERT_TRUE(atPlanRow("Ground"));
    EXPECT_DOUBLE_EQ(money(byItem, "TotalPrice"), 30.0);
    // The blank row, the plan row and the cost item row.
    EXPECT_EQ(byItem.recordCount(), 3);
}

TEST_F(CablePathSummary, RowsPerPlanAndPathAndTotalsPerPlanNameAndCostItem) {
    struct Expect {
        const char* name;
        bool plan; // a plan row, else a cost item row
        const char* key;
        double length;
        double cost;
    };
    addPlan(1, "Ground");
    addPlan(2, "Upper");
    addPlan(3, "Ground"); // a second plan of the same name
    addItem("A", "Cable A", 0.0004, 0);
    // One identifier on two plans; two paths with one cost item that round apart.
    addEnd(1, "Shared", 0.4, 0, "A");
    addEnd(2, "Shared", 0.25, 0, "A");
    addEnd(1, "Second", 0.4, 0, "A");
    addEnd(1, "Bare", 2.0, 1.0); // no cost item
    addEnd(3, "Far", 4.0, 0, "A");
    compile();

    // Shared is on two plans and gives two rows; Second, Bare and Far give one each.
    ASSERT_EQ(summary.recordCount(), 5);
    // In plan name, then identifier order.
    QStringList shown;
    for (summary.first(); !summary.eof(); summary.next())
        shown << summary.asString("TabSheetCaption") + "/" + summary.asString("CablePathID");
    // Far is on plan 3 but stands among the paths of plan 1, since the rows sort by the plan's
    // name and not by its number.
    EXPECT_EQ(shown, (QStringList{"Ground/Bare", "Ground/Far", "Ground/Second", "Ground/Shared",
                                  "Upper/Shared"}));
    ASSERT_TRUE(summary.locate("CablePathID", "Bare"));
    EXPECT_DOUBLE_EQ(summary.asFloat("TotalLength"), 3.0);
    // The path names no cost item, so there is no price to work out and the money stays null.
    for (const char* field :
         {"SubComponentUnitCost", "SubComponentMarkupPercent", "TotalCost", "Margin", "TotalPrice"})
        EXPECT_TRUE(summary.isNull(field)) << field;
    // 0.4 m costs 0.00016, held as 0.0002.
    ASSERT_TRUE(summary.locate("CablePathID", "Second"));
    EXPECT_DOUBLE_EQ(money(summary, "TotalCost"), 0.0002);

    // Ground takes in plans 1 and 3 by name: 0.4 + 0.4 + 3 + 4 = 7.8 m. Its cost adds up the
    // rounded path costs, 0.0002 + 0.0002 + 0.0016 = 0.0020. Row A first sums 0.4 + 0.25 + 0.4 + 4
    // = 5.05 m and rounds once, so the two kinds of row need not agree in the last decimal.
    const Expect expected[] = {
        {"plan row adds up its paths; the bare path adds its length only", true, "Ground",
         0.4 + 0.4 + 3.0 + 4.0, 0.0002 + 0.0002 + 0.0016},
        {"a plan of its own", true, "Upper", 0.25, 0.0001},
        // 5.05 m x 0.0004 = 0.00202, not the 0.0021 its paths add up to.
        {"cost item row from its summed length", false, "A", 5.05, 0.0020},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(e.plan ? atPlanRow(e.key) : atItemRow(e.key));
        EXPECT_DOUBLE_EQ(byItem.asFloat("TotalLength"), e.length);
        EXPECT_DOUBLE_EQ(money(byItem, "TotalCost"), e.cost);
        // Cable A has no markup, so the price equals the cost.
        EXPECT_DOUBLE_EQ(money(byItem, "TotalPrice"), e.cost);
    }
    ASSERT_TRUE(atItemRow("A"));
    EXPECT_EQ(byItem.asString("SubComponentDesc"), "Cable A");
    ASSERT_TRUE(atPlanRow("Ground"));
    // A plan row can add up paths of different cost items, so it has no single unit cost to show.
    EXPECT_TRUE(byItem.isNull("SubComponentUnitCost"));
    // The blank row, two plan rows and one cost item row, the blank row first.
    EXPECT_EQ(byItem.recordCount(), 4);
    byItem.first();
    EXPECT_EQ(byItem.asString("TabSheetCaption"), "");
    EXPECT_EQ(byItem.asString("SubComponentID"), "");
}

TEST_F(CablePathSummary, CostItemOfAPathIsItsFirstEndInPathOrder) {
    struct Case {
        const char* name;
        int firstOrder;
        int secondOrder;
        const char* expected;
    };
    // In the first case A has the lower tag but order 2, so B with order 1 wins. With equal orders
    // the lower tag decides, and that is A's.
    const Case cases[] = {{"order decides", 2, 1, "B"},
                          {"equal order: the end added first", 0, 0, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the ends of the case before, which would otherwise join the same C1. The summary
        // is not cleared here: compile replaces its rows, or the count below would be 2 in the
        // second case.
        lines.emptyTable();
        items.emptyTable();
        addPlan(1, "Ground");
        addItem("A", "Cable A", 1, 0);
        addItem("B", "Cable B", 2, 0);
        addEnd(1, "C1", 1, 0, "A", c.firstOrder);
        addEnd(1, "C1", 1, 0, "B", c.secondOrder);
        compile();
        ASSERT_EQ(summary.recordCount(), 1);
        EXPECT_EQ(summary.asString("SubComponentID"), c.expected);
    }
}

TEST_F(CablePathSummary, UnknownCostItemCountsAtNoCostAndTheSourcesStayAsFound) {
    addPlan(1, "Ground");
    addPlan(2, "Upper");
    // GONE has no row in items, as this test adds none.
    addEnd(1, "C1", 1, 2, "GONE");
    addEnd(2, "C2", 1, 2, "GONE");
    addEnd(2, "Hidden", 5, 0, "GONE");
    // Only the rows the filter shows are summed.
    lines.setFilter("CablePathID <> 'Hidden'");
    lines.setFiltered(true);
    // With the filter on, row 2 is C2's end, and row 2 of the plans is Upper. The last checks
    // expect both cursors, the filter and the LineTag index as they were, so compile has to put
    // back what it changes while reading.
    lines.setRecNo(2);
    plans.setRecNo(2);
    compile();
    EXPECT_EQ(summary.recordCount(), 2);
    EXPECT_EQ(summary.asString("SubComponentDesc"), "");
    // The path does name a cost item, so its cost is 0 and not null as it is for a path without
    // one.
    EXPECT_FALSE(summary.isNull("TotalCost"));
    EXPECT_DOUBLE_EQ(money(summary, "TotalCost"), 0.0);
    ASSERT_TRUE(atItemRow("GONE"));
    // 3 m from C1 and 3 m from C2; Hidden's 5 m would make it 11.
    EXPECT_DOUBLE_EQ(byItem.asFloat("TotalLength"), 6.0);
    EXPECT_TRUE(lines.filtered());
    EXPECT_EQ(lines.indexFieldNames(), "LineTag");
    EXPECT_EQ(lines.asString("CablePathID"), "C2");
    EXPECT_EQ(plans.asInteger("TabSheetNumber"), 2);
}

TEST_F(CablePathSummary, AGoneOrNamelessPlanNeverBorrowsAnotherPlansName) {
    addPlan(1, "Ground");
    addPlan(2, QString());
    addEnd(1, "C1", 1, 0);
    addEnd(2, "C2", 2, 0);
    addEnd(7, "C7", 4, 0); // its plan row is gone
    // Puts the cursor on Ground, so a lookup that fails for plan 7 and then reads the current row
    // would show that name.
    plans.first();
    compile();
    ASSERT_TRUE(summary.locate("CablePathID", "C7"));
    EXPECT_EQ(summary.asString("TabSheetCaption"), "");
    // The nameless plans add up in the blank row, which has no name either.
    byItem.first();
    EXPECT_EQ(byItem.asString("TabSheetCaption"), "");
    // 2 m from plan 2 and 4 m from the missing plan 7; C1's 1 m is in Ground's row.
    EXPECT_DOUBLE_EQ(byItem.asFloat("TotalLength"), 6.0);
    EXPECT_EQ(byItem.recordCount(), 2);
}

} // namespace
